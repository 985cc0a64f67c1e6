#include "shell/LangList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include "ui/Ulang.h"

void BuildLanguageRows(QListWidget* list, QButtonGroup* group, int rowHeight) {
    for (const QString& code : lang::Codes()) {
        auto* row = new QWidget;
        row->setObjectName("lbi" + code);
        row->setProperty("langCode", code);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(6, 2, 6, 2);
        auto* flag = new QLabel(row);
        flag->setObjectName("imgFlag" + code);
        flag->setFixedSize(36, 36);
        flag->setPixmap(QPixmap(":/img/flag_" + code.toLower() + ".png")
                            .scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto* radio = new QRadioButton(row);
        radio->setObjectName("rb" + code);
        auto* name = new QLabel(lang::DisplayName(code), row);
        name->setObjectName("lblLang" + code);
        layout->addWidget(flag);
        layout->addWidget(radio);
        layout->addWidget(name, 1);
        group->addButton(radio);
        auto* item = new QListWidgetItem(list);
        item->setSizeHint(QSize(0, rowHeight));
        list->setItemWidget(item, row);
    }
}

QRadioButton* LanguageRadio(QListWidget* list, const QString& code) {
    return list->findChild<QRadioButton*>("rb" + code);
}
