#pragma once
// The list of the eleven languages that both the first-run chooser and the settings screen show:
// one row per code (lbi + code) with its flag, its radio button (rb + code) and its name.
#include <QButtonGroup>
#include <QListWidget>
#include <QRadioButton>

// Fills list with the eleven rows; their radio buttons join group.
void BuildLanguageRows(QListWidget* list, QButtonGroup* group, int rowHeight = 44);
// The radio button of a code's row; null when the list has none.
QRadioButton* LanguageRadio(QListWidget* list, const QString& code);
