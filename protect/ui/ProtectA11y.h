#pragma once
// What the protected-files screens share for keyboard and screen-reader users: accessible names taken
// from the language tables (kept in the active language), and overlays that keep Tab inside.
#include <QString>

class QWidget;

namespace protecta11y {

// Names the control by the key's text in the active language. With a group key the name is
// "<group>: <text>", so that a control whose own text says little alone ("Size") is heard with the
// group it belongs to. The key stays on the widget ("langNameKey", "langNameGroupKey").
void SetLangName(QWidget* widget, const char* key, const char* groupKey = nullptr);

// The name SetLangName gives in the active language (tests compare with it).
QString LangName(const char* key, const char* groupKey = nullptr);

// Names every widget under root that carries a name key again whenever the language changes. Call
// once per root (a screen, or an overlay that lives on the window rather than in the screen).
void FollowLanguage(QWidget* root);

// While overlay is shown, Tab and Shift+Tab go round the controls inside it and never leave it.
void KeepTabInside(QWidget* overlay);

// Return and Enter press the push buttons under root that have the focus, as Space does (outside a
// dialog the toolkit's buttons answer only Space). Buttons made after the call are not reached.
void ReturnPressesButtons(QWidget* root);

// Gives the widget and everything under it now the toolkit's standard light palette, every role of
// it, so that a dark desktop scheme leaves their look (text and backgrounds the style sheet does not
// set) as it is on a light one.
void UseLightPalette(QWidget* widget);

}  // namespace protecta11y
