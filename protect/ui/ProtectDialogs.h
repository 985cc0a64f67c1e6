#pragma once
// The choice the protected-files screens share: the independent key's ".dna" file
// (browsed for, or created). A chosen key file is shown on its label by name, with the whole path
// as the label's hint, which is where the screens read it back.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <tuple>
#include <vector>

#include "cipher/Dna.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class ScreenHost;

namespace protectdialogs {

// The key's box of a screen: "Me" (chosen) or an independent key, whose file is browsed for or
// created with the two buttons (dimmed until it is chosen) and shown on the path label.
struct OwnerKeyBox {
    QGroupBox* box;
    QRadioButton* me;
    QRadioButton* other;
    QPushButton* browse;
    QPushButton* create;
    QLabel* path;
    // Into a screen's own members, in the order above: std::tie(gbOwner, rbYo, ...) = box.Parts().
    std::tuple<QGroupBox*, QRadioButton*, QRadioButton*, QPushButton*, QPushButton*, QLabel*> Parts() const {
        return {box, me, other, browse, create, path};
    }
};
// Made in parent with the screen's object names for the independent choice and the path label.
OwnerKeyBox MakeOwnerKeyBox(QWidget* parent, const char* otherName, const char* pathName);

// Asks for an existing ".dna" file and shows it on label; a cancel changes nothing.
void BrowseDnaFile(ScreenHost& host, QLabel* label);

// Asks where to save (title and filter of the save dialog), writes a fresh DNA there whole or not at
// all, and shows it on label. A failed write says so and leaves the earlier choice.
void CreateDnaFile(ScreenHost& host, QLabel* label, const QString& title, const QString& filter);

// The key a job of these screens runs under, into key: the first keyBytes of the chosen ".dna" file
// when fromFile, else the user's own DNA from the host's data module (never the empty key). On a
// refusal, the language key of the message to show (":unreached_dna:" or ":invalid_dna:"); empty
// when key was filled.
QString TakeKey(ScreenHost& host, bool fromFile, const QString& dnaPath, size_t keyBytes, DNA& key);

// The system's reason for a failed read or write (an error number), in the chosen language.
QString ReasonText(int error);

// One part of a job's result message: a heading and the files it is about.
struct NamedList {
    QString heading;
    QStringList paths;
    QStringList notes;  // when given, one per path, shown after its name (a reason)
};
// lead, then each list's heading with its names, one a line (the last component of each path, drawn
// safe and elided in its middle, with its note), then tail. A list of more than kNamesShown names
// shows that many and ends with "… and N more". The message panel scrolls a text that does not fit.
inline constexpr int kNamesShown = 200;
QString NameLists(const QString& lead, const std::vector<NamedList>& lists, const QString& tail = QString());

}  // namespace protectdialogs
