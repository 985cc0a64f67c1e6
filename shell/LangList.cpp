#include "shell/LangList.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPixmap>

#include "ui/Habits.h"
#include "ui/Style.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

void BuildLanguageRows(QListWidget* list, QButtonGroup* group, int rowHeight) {
    for (const QString& code : lang::Codes()) {
        auto* row = new QWidget;
        row->setObjectName("lbi" + code);
        row->setProperty("langCode", code);
        // Drawn on the list's white whatever the desktop's colours: the radio button's circle too.
        row->setPalette(DesignPalette());
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(6, 2, 6, 2);
        auto* flag = new QLabel(row);
        flag->setObjectName("imgFlag" + code);
        flag->setFixedSize(36, 36);
        flag->setPixmap(ScaledPicture(QImage(":/img/flag_" + code.toLower() + ".png"), QSize(36, 36)));
        auto* radio = new QRadioButton(row);
        radio->setObjectName("rb" + code);
        radio->setFocusPolicy(Qt::NoFocus);
        radio->setAccessibleName(lang::DisplayName(code));
        auto* name = new QLabel(lang::DisplayName(code), row);
        name->setObjectName("lblLang" + code);
        layout->addWidget(flag);
        layout->addWidget(radio);
        layout->addWidget(name, 1);
        group->addButton(radio);
        auto* item = new QListWidgetItem(list);
        QObject::connect(radio, &QAbstractButton::clicked, list,
                         [list, item] { list->setCurrentItem(item); });
        item->setSizeHint(QSize(0, rowHeight));
        item->setData(Qt::AccessibleTextRole, lang::DisplayName(code));
        list->setItemWidget(item, row);
    }
    SetStyleLookup(list, "languageliststyle");

    lang::SetLangName(list, ":language:");
    // A screen reader hears which language is chosen with the list (the circles show it). Queued:
    // a choice may switch the language first, and the words follow it.
    QObject::connect(
        group, &QButtonGroup::buttonToggled, list,
        [list](QAbstractButton* button, bool checked) {
            if (!checked) return;
            // Before any table is active (the first start), in the chosen language's words.
            const QString code = button->parentWidget()->property("langCode").toString();
            const QString words = lang::ActiveLanguage().isEmpty() ? lang::Lookup(code, ":language_chosen:")
                                                                   : lang::Translate(":language_chosen:");
            list->setAccessibleDescription(words + QLatin1Char(' ') + button->accessibleName());
        },
        Qt::QueuedConnection);
    if (list->currentRow() < 0 && list->count() > 0) list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Return, Enter, Space and a double click choose the current row. A single click on a row is
    // left to the screen (the first-run chooser takes it as the choice; elsewhere the radio button
    // takes the click that chooses, so a stray click does not switch the language).
    ui::OpenItemsOfList(
        list, list,
        [list](QListWidgetItem* item) {
            if (QWidget* row = list->itemWidget(item)) {
                if (auto* radio = row->findChild<QRadioButton*>()) radio->click();
            }
        },
        ui::ListOpening::kChoice);
}

bool CheckLanguageRow(QListWidget* list, const QString& code) {
    QRadioButton* radio = LanguageRadio(list, code);
    if (radio == nullptr) return false;
    radio->setChecked(true);
    for (int row = 0; row < list->count(); ++row) {
        if (list->itemWidget(list->item(row)) == radio->parentWidget()) list->setCurrentRow(row);
    }
    return true;
}

QRadioButton* LanguageRadio(QListWidget* list, const QString& code) {
    return list->findChild<QRadioButton*>("rb" + code);
}

QString DesktopLanguageCode() {
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty()) break;
    }
    // The C locale has no language of its own, and then LANGUAGE does not count either.
    if (locale.isEmpty() || locale == QLatin1String("C") || locale.startsWith(QLatin1String("C.")) ||
        locale == QLatin1String("POSIX"))
        return {};
    const QString first = qEnvironmentVariable("LANGUAGE").section(QLatin1Char(':'), 0, 0);
    if (!first.isEmpty()) locale = first;
    locale = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    static const QHash<QLocale::Language, QString> codes{
        {QLocale::English, "EN"}, {QLocale::Spanish, "ES"}, {QLocale::French, "FR"},
        {QLocale::German, "GR"},  {QLocale::Hindi, "ID"},   {QLocale::Japanese, "JP"},
        {QLocale::Korean, "KR"},  {QLocale::Chinese, "MD"}, {QLocale::Portuguese, "PR"},
        {QLocale::Russian, "RU"}, {QLocale::Swedish, "SC"}};
    return codes.value(QLocale(locale).language());
}
