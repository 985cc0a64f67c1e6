#pragma once
// Checks of a screen as a keyboard user, a screen reader and a dark desktop theme meet it.
//
//   UnnamedControls(root)   every control under root that a person can focus or click (shown and
//                           enabled or not) must expose an accessible name that says something: not
//                           empty, not only symbols ("+", "…"), not an object name ("btnSend") and not
//                           a language key (":send:"); a clickable widget that is no button must say it
//                           is a link or a button; the rows of a list (and the items of a list of
//                           drawn items, as a reader finds them) must have names.
//   LowContrastTexts(root)  every shown, enabled text (labels, buttons, check boxes, edits) must stand
//                           out from what is drawn behind it by at least `minimum` (WCAG's ratio); the
//                           text's pixels are found by drawing the window with and without the text.
//   DarkPalette             a dark system colour scheme, set on the application while it lives.
//
// Each returns one line per problem, naming the widget by its object names from the window down.
#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

namespace a11y {

QStringList UnnamedControls(QWidget* root);
QStringList LowContrastTexts(QWidget* root, double minimum = 4.5);

// WCAG contrast ratio of two opaque colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// A dark colour scheme as desktops set it: light text on dark windows, bases and buttons.
QPalette DarkSystemPalette();

// Sets the dark scheme on the application (and re-applies the style sheet over it, as a theme
// change does) while it lives; the palette before comes back when it ends.
class DarkPalette {
  public:
    DarkPalette();
    ~DarkPalette();
    DarkPalette(const DarkPalette&) = delete;
    DarkPalette& operator=(const DarkPalette&) = delete;

  private:
    QPalette before_;
};

// The problems joined one to a line, for a test's failure message.
QString Report(const QStringList& problems);

}  // namespace a11y
