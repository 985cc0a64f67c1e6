#pragma once
// The text of a message panel that may be long (a job's result naming many files): the panel grows
// with its text from its designed height up to what its window leaves, and the text scrolls beyond
// that, so no line is ever cut off or hidden behind the panel's button.
class QLabel;
class QWidget;

namespace messagetext {

// Puts label (the panel's message label) in a scrolling area of panel and returns the area, for the
// panel's layout to hold where the label stood. The panel keeps its designed width and at least its
// designed height.
QWidget* ScrollingArea(QWidget* panel, QLabel* label);

}  // namespace messagetext
