#pragma once
// The language tables: one compiled table per language code, embedded in the program. Translate()
// looks a key up in the active table; a widget whose design text is a key keeps it in the dynamic
// property "langKey" (and a hint key in "langHintKey"), so that switching the table re-translates
// every open form.
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;

namespace lang {

// The eleven codes in the order the language lists show them.
const QStringList& Codes();
// The name each code's row shows ("English", "Español", ...).
QString DisplayName(const QString& code);

// Makes the code's table active for the whole process and re-translates every widget that carries
// a key. false (and the previous table stays active) when the code names no table.
bool SetActiveLanguage(const QString& code);
// The code of the active table; "" before the first one is set.
QString ActiveLanguage();
// The active table's text for key, or key itself when the table has none.
QString Translate(const QString& key);
// The text of key in the code's table, without making it active; "" when it has none.
QString Lookup(const QString& code, const QString& key);

// Gives the widget its key and shows the key's translation (label, button, line edit placeholder,
// group box title or window title, whichever the widget has). A suffix (a name, say) follows the
// translation and stays when the language changes.
void SetLangText(QWidget* widget, const QString& key, const QString& suffix = QString());
// The same for the widget's hint (tool tip).
void SetLangHint(QWidget* widget, const QString& key);
// The same for the widget's accessible name (what a screen reader says the control is); a suffix (a
// count, a name) follows the translation.
void SetLangName(QWidget* widget, const QString& key, const QString& suffix = QString());
// The same for the texts of a tab widget's tabs, in order.
void SetLangTabs(QTabWidget* tabs, const QStringList& keys);
// Re-translates every widget of the application that carries a key.
void RetranslateAll();

}  // namespace lang
