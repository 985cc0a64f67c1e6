#pragma once
// What the chat screen's source files share beyond the screen's own header.
#include <QImage>
#include <QString>
#include <functional>

class QFrame;
class QListWidget;
class QListWidgetItem;
class QObject;
class QPlainTextEdit;

namespace contactos {

// The picture of a contact without one: the first letter on a colour taken from the name.
QImage InitialsPicture(const QString& nick, const QString& name);

// Sizes the message editor to the most whole lines of its text that fit in the strip as the strip's
// height now stands. The editor scrolls by lines: with a height that is a whole number of lines no
// line shows cut at its lower edge, whichever line is scrolled to the top. Its scroll bar shows only
// while lines of the text are out of view.
void FitEditorToLines(QFrame* strip, QPlainTextEdit* editor);

}  // namespace contactos
