#pragma once
// The list of the eleven languages that both the first-run chooser and the settings screen show:
// one row per code (lbi + code) with its flag, its radio button (rb + code) and its name.
#include <QButtonGroup>
#include <QListWidget>
#include <QRadioButton>

// Fills list with the eleven rows; their radio buttons join group. The list is the one stop of the
// keyboard (the arrows move the current row, marked while the list has the focus): Return, Enter,
// Space and a double-click choose the current row as a click on its radio button does. A screen
// reader hears each row by the language's name.
void BuildLanguageRows(QListWidget* list, QButtonGroup* group, int rowHeight = 44);
// Checks the radio button of a code's row and makes that row the current one; false when the list has
// no row for it.
bool CheckLanguageRow(QListWidget* list, const QString& code);
// The radio button of a code's row; null when the list has none.
QRadioButton* LanguageRadio(QListWidget* list, const QString& code);

// The code of the desktop's language when it is one of the eleven, else "". The desktop's language is
// that of its messages: LC_ALL, LC_MESSAGES or LANG, the first one set, unless that is the C locale;
// then LANGUAGE's first entry, where set, takes its place.
QString DesktopLanguageCode();
