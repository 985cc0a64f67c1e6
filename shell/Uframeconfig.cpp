#include "shell/Uframeconfig.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Udatamodule.h"
#include "shell/LangList.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

TframeConfig::TframeConfig(ScreenHost& host, QWidget* parent)
    : QWidget(parent),
      tcConfig(new QTabWidget(this)),
      Label1(new QLabel),
      ListBox1(new QListWidget),
      Label2(new QLabel),
      swchatKeyEnter(new QCheckBox),
      host_(host) {
    setObjectName("frameConfig");
    tcConfig->setObjectName("tcConfig");
    lang::SetLangName(tcConfig, ":configuration:");
    auto* general = new QWidget;
    general->setObjectName("tiGeneral");
    Label1->setObjectName("Label1");
    lang::SetLangText(Label1, ":language:");
    ListBox1->setObjectName("ListBox1");
    // All eleven rows at once, no scrolling.
    constexpr int kRowHeight = 40;
    ListBox1->setFixedHeight(kRowHeight * 11 + 4);
    BuildLanguageRows(ListBox1, &group_, kRowHeight);
    group_.setExclusive(true);
    Label2->setObjectName("Label2");
    lang::SetLangText(Label2, ":chat_sett_enter:");
    swchatKeyEnter->setObjectName("swchatKeyEnter");
    SetStyleLookup(swchatKeyEnter, "switchstyle");
    swchatKeyEnter->setChecked(true);
    // The switch shows no text of its own: it is named after the label beside it.
    lang::SetLangName(swchatKeyEnter, ":chat_sett_enter:");
    Label2->setBuddy(swchatKeyEnter);

    auto* layout = new QVBoxLayout(general);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1);
    auto* enterRow = new QHBoxLayout;
    enterRow->addWidget(Label2, 1);
    enterRow->addWidget(swchatKeyEnter);
    layout->addLayout(enterRow);
    layout->addStretch();
    tcConfig->addTab(general, QString());
    lang::SetLangTabs(tcConfig, {":general:"});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 8, 16, 16);
    outer->addWidget(tcConfig);
    QWidget::setTabOrder(ListBox1, swchatKeyEnter);

    for (QAbstractButton* radio : group_.buttons())
        connect(radio, &QAbstractButton::clicked, this, [this, radio] { rbENClick(radio); });
    connect(swchatKeyEnter, &QCheckBox::toggled, this, [this] { swchatKeyEnterSwitch(); });
}

void TframeConfig::LoadLanguageSelection() {
    Tdata* dm = host_.Data();
    if (dm == nullptr) return;
    const QString code = dm->GetLanguage();
    if (!lang::Codes().contains(code)) return;
    CheckLanguageRow(ListBox1, code);
}

void TframeConfig::LoadSendWithEnter() {
    Tdata* dm = host_.Data();
    if (dm == nullptr) return;
    const QSignalBlocker block(swchatKeyEnter);
    swchatKeyEnter->setChecked(dm->sendWithEnter);
}

void TframeConfig::rbENClick(QObject* sender) {
    const QString code = sender->objectName().mid(2);
    if (!lang::SetActiveLanguage(code)) return;
    if (Tdata* dm = host_.Data()) (void)dm->SetLanguage(code);
}

void TframeConfig::swchatKeyEnterSwitch() {
    Tdata* dm = host_.Data();
    if (dm == nullptr) return;
    dm->sendWithEnter = swchatKeyEnter->isChecked();
    (void)dm->SaveSendWithEnter();
}
