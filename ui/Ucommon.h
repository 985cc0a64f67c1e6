#pragma once
// Small helpers every screen shares: fresh work files, the folder chooser and the password score.
#include <QString>
#include <functional>

class QWidget;

// Creates a new, empty, closed file "<file date><random><ticks>.tmp" in "kxpfiles" inside the private
// temp folder (0600, created exclusively, so an existing file is never reused or emptied) and returns
// its full path; "" when no file could be created. Safe from any thread.
QString CreateUniqueTempFile();

// Where file dialogs start: the user's documents folder, else the home folder when there is none.
QString DocumentsFolder();

// 0..10: 0 for at most 3 characters; otherwise 2 x (has upper case + has lower case + has digit + has
// another character + longer than 16 characters). Classes are ASCII; other bytes count as "another".
int PasswordStrength(const QString& password);

class QImage;
// target := source encoded as JPEG and decoded again (same size, lossy pixels): 0. -1 when the
// picture cannot be encoded (a null picture included); target is then unchanged.
int ReencodeAsJpeg(QImage& target, const QImage& source);
