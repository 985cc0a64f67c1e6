#pragma once
// The small constructors every form uses: each control gets its object name (tests and the style
// sheet find it by that name) and, where given, a language key whose text follows language changes.
#include <QString>
#include <QStyle>

class QLabel;
class QPushButton;
class QWidget;

namespace forms {

// A label; with a key, its text is that key's translation.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* key = nullptr);
// A push button whose text is the key's translation.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* key);
// A push button whose text is no language key (a sign such as "+", or none: the form sets it later).
QPushButton* MakePlainButton(QWidget* parent, const char* name, const QString& text = {});
// A push button drawn by a style name, with a pointing-hand cursor and no text.
QPushButton* MakeStyledButton(QWidget* parent, const char* name, const char* styleName);
// A round 36 px tool button showing the desktop theme's icon (the toolkit's own when the theme has
// none), with the key's translation as its hint and accessible name (none when hintKey is null).
QPushButton* IconButton(QWidget* parent, const char* name, const char* theme, QStyle::StandardPixmap fallback,
                        const char* hintKey);
// The label beside a tool button that shows a chosen path. A long path never widens the form.
QLabel* PathLabel(QWidget* parent, const char* name, const char* key = nullptr);
// A text that is no language key: a later change of language leaves it alone.
void SetPlainText(QLabel* label, const QString& text);

}  // namespace forms
