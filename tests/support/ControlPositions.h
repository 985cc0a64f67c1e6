#pragma once
// Where a harness's controls are, for the real-window scenarios that click them: every shown control
// with an object name, of the main window first and then of every other shown window, as
// "name x y" lines (its centre; the mark of a radio button or a switch, which take clicks there
// only), and each row of a list as "list:i" and, for a file list's entry whose name has no space,
// "list@name". The scenarios read the first line of a name.
#include <QString>

class QWidget;

namespace testsupport {

// Writes the lines to file whole (a reader never sees half of them). origin: the window whose
// coordinates the points are in; null: the screen's.
void WriteControlPositions(const QString& file, const QWidget& window, const QWidget* origin);

}  // namespace testsupport
