#include "shell/MainToolMenu.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/Habits.h"
#include "ui/Style.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

MainToolMenu::MainToolMenu(QWidget* page, QObject* owner) : QObject(owner) {
    panel_ = new QWidget(page);
    panel_->setObjectName("lyMainOptions");
    panel_->setFixedWidth(250);
    SetStyleLookup(panel_, "leftmenustyle");
    imgAbout_ = new TClickLabel(panel_);
    imgAbout_->setObjectName("imgAbout");
    imgAbout_->setPixmap(ScaledPicture(QImage(":/img/logo.png"), QSize(72, 72)));
    imgAbout_->setAlignment(Qt::AlignCenter);
    imgAbout_->setCursor(Qt::PointingHandCursor);
    lang::SetLangHint(imgAbout_, ":hint_about_velmorant:");
    lang::SetLangName(imgAbout_, ":hint_about_velmorant:");
    connect(imgAbout_, &TClickLabel::clicked, this, &MainToolMenu::aboutClicked);
    auto* product = new QLabel(QStringLiteral("VELMORANT"), panel_);
    product->setObjectName("lblProduct");
    product->setAlignment(Qt::AlignCenter);
    SetStyleLookup(product, "productlabelstyle");

    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(imgAbout_);
    layout->addWidget(product);
    layout->addSpacing(18);
    MakeEntry("rctOptionEncrypt", kEncrypt, ":encrypt:");
    MakeEntry("rctOptionDecrypt", kDecrypt, ":decrypt:");
    MakeEntry("rctOptionSteganoHide", kSteganoHide, ":stegano_hide:");
    MakeEntry("rctOptionSteganoExtract", kSteganoExtract, ":stegano_extract:");
    MakeEntry("rctOptionVirtualUnit", kVirtualUnits, ":virtual_units:");
    MakeEntry("rctOptionContacts", kContacts, ":contacts:");
    MakeEntry("rctOptionConfig", kConfig, ":configuration:");
    for (QFrame* entry : entries_) layout->addWidget(entry);
    layout->addStretch();
    // Tab follows the eye: the logo, then the menu (one stop; the arrows move inside it).
    QWidget::setTabOrder(imgAbout_, entries_.front());
    for (size_t i = 1; i < entries_.size(); ++i) QWidget::setTabOrder(entries_[i - 1], entries_[i]);
    QList<QWidget*> list;
    for (QFrame* entry : entries_) list.append(entry);
    ui::MenuKeys(panel_, list);
}

QFrame* MainToolMenu::MakeEntry(const char* name, int tag, const char* key) {
    auto* entry = new TMenuEntry(panel_);
    entry->setObjectName(name);
    entry->setProperty("tag", tag);
    entry->setFixedHeight(44);
    SetStyleLookup(entry, "menuoptionstyle");
    entry->setProperty("hover", false);
    lang::SetLangName(entry, key);
    auto* label = new QLabel(entry);
    label->setObjectName(QString::fromLatin1(name) + "Label");
    label->setProperty("tag", 101);
    SetStyleLookup(label, "menuoptionlabelstyle");
    lang::SetLangText(label, key);
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(18, 0, 8, 0);
    layout->addWidget(label);
    entry->installEventFilter(this);
    connect(entry, &TMenuEntry::clicked, this, [this, entry] { Choose(entry); });
    entries_.push_back(entry);
    Paint(entry, false);
    return entry;
}

void MainToolMenu::Paint(QFrame* entry, bool selected) {
    // The look is the style sheet's (menuoptionstyle, by "selected" and "hover"); "fill" and
    // "fontColor" say the colours it gives, for tests.
    const QColor blue(0x01, 0x3C, 0xA6);
    const QColor white(0xFF, 0xFF, 0xFF);
    entry->setProperty("fill", selected ? blue : white);
    const bool was = entry->property("selected").toBool();
    entry->setProperty("selected", selected);
    if (was != selected) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(entry, changed);
        QAccessible::updateAccessibility(&event);
    }
    Repolish(entry);  // "hover" may have changed too
    for (QLabel* label : entry->findChildren<QLabel*>()) {
        if (label->property("tag").toInt() != 101) continue;
        label->setProperty("fontColor", selected ? white : blue);
        SetStyleState(label, "selected", selected);
        break;
    }
}

void MainToolMenu::Choose(QFrame* entry) {
    if (entry == nullptr || entry == chosen_) return;
    Paint(entry, true);
    if (chosen_ != nullptr) Paint(chosen_, false);
    chosen_ = entry;
    if (auto* menuEntry = qobject_cast<TMenuEntry*>(entry)) menuEntry->MakeTabStop();
    emit chosen(static_cast<Tool>(entry->property("tag").toInt()), entry);
}

void MainToolMenu::Reset() {
    for (QFrame* entry : entries_) Paint(entry, entry == entries_.front());
    chosen_ = entries_.front();
    static_cast<TMenuEntry*>(chosen_)->MakeTabStop();
}

bool MainToolMenu::eventFilter(QObject* watched, QEvent* event) {
    auto* entry = qobject_cast<QFrame*>(watched);
    if (entry == nullptr || entry->parentWidget() != panel_) return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        Choose(entry);
        return true;
    }
    if (type == QEvent::Enter || type == QEvent::Leave) {
        entry->setProperty("hover", type == QEvent::Enter);
        Paint(entry, entry == chosen_);
    }
    return false;
}
