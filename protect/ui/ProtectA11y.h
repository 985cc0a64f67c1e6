#pragma once
// What the protected-files screens share for dark desktops: the light palette their style sheet
// assumes. (Their accessible names come from lang::SetLangName and ui::SetGroupedLangName.)
#include <QString>

class QWidget;

namespace protecta11y {

// Gives the widget and everything under it now the toolkit's standard light palette, every role of
// it, so that a dark desktop scheme leaves their look (text and backgrounds the style sheet does not
// set) as it is on a light one.
void UseLightPalette(QWidget* widget);

}  // namespace protecta11y
