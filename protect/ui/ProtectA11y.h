#pragma once
// What the protected-files screens share for screen-reader users and dark desktops: accessible names
// taken from the language tables (kept in the active language, heard with their group), and the
// light palette their style sheet assumes.
#include <QString>

class QWidget;

namespace protecta11y {

// Names the control by the key's text in the active language, and again on every language switch.
// With a group key the name is "<group>: <text>", so that a control whose own text says little alone
// ("Size") is heard with the group it belongs to.
void SetLangName(QWidget* widget, const char* key, const char* groupKey = nullptr);

// The name SetLangName gives in the active language (tests compare with it).
QString LangName(const char* key, const char* groupKey = nullptr);

// Gives the widget and everything under it now the toolkit's standard light palette, every role of
// it, so that a dark desktop scheme leaves their look (text and backgrounds the style sheet does not
// set) as it is on a light one.
void UseLightPalette(QWidget* widget);

}  // namespace protecta11y
