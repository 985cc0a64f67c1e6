#include "shell/MainOverlays.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FormHelpers.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace mainwindow {

QFrame* CentredPanel(TOverlay* overlay, const char* name, int width, int height) {
    auto* panel = new QFrame(overlay);
    panel->setObjectName(name);
    panel->setFixedSize(width, height);
    SetStyleLookup(panel, "panelstyle");
    auto* layout = new QVBoxLayout(overlay);
    layout->addWidget(panel, 0, Qt::AlignCenter);
    return panel;
}

QLabel* OverlayLabel(QWidget* parent, const char* name, const char* key) {
    QLabel* label = forms::MakeLabel(parent, name, key);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace mainwindow

QuestionBox::QuestionBox(QWidget* window) : QObject(window) {
    rctConfirmDialog_ = new TOverlay(window, "rctConfirmDialog");
    QFrame* panel = mainwindow::CentredPanel(rctConfirmDialog_, "rctConfirmPanel", 440, 190);
    lblConfirmMessage_ = mainwindow::OverlayLabel(panel, "lblConfirmMessage");
    btnConfirmYes_ = forms::MakeButton(panel, "btnConfirmYes", ":yes:");
    SetStyleLookup(btnConfirmYes_, "buttonstyleEncrypt");
    btnConfirmNo_ = forms::MakeButton(panel, "btnConfirmNo", ":no:");
    SetStyleLookup(btnConfirmNo_, "buttonstyleDecrypt");
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(lblConfirmMessage_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnConfirmYes_);
    buttons->addWidget(btnConfirmNo_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnConfirmYes_, &QPushButton::clicked, this, &QuestionBox::Yes);
    connect(btnConfirmNo_, &QPushButton::clicked, this, &QuestionBox::No);
    // The question holds the focus on "Yes", so Return answers yes; Escape always answers no.
    rctConfirmDialog_->SetKeyButtons(btnConfirmYes_, btnConfirmNo_);
}

void QuestionBox::Ask(const QString& question, std::function<void()> onYes, bool destroys) {
    destroys_ = destroys;
    lblConfirmMessage_->setText(question);
    rctConfirmDialog_->setAccessibleName(question);
    action_ = std::move(onYes);
    AskAgain();
}

void QuestionBox::AskAgain() {
    // It opens on "no" when "yes" destroys something. Return presses the focused answer, and that
    // one while the focus is on neither; Escape answers "no".
    QPushButton* first = destroys_ ? btnConfirmNo_ : btnConfirmYes_;
    rctConfirmDialog_->SetKeyButtons(first, btnConfirmNo_);
    rctConfirmDialog_->ShowOver(first);
}

void QuestionBox::Hide() {
    rctConfirmDialog_->hide();
}

void QuestionBox::Yes() {
    rctConfirmDialog_->hide();
    // The action may bind and ask a new question; it runs from a copy.
    const std::function<void()> action = action_;
    if (action) action();
}

void QuestionBox::No() {
    rctConfirmDialog_->hide();
}

AboutBox::AboutBox(QWidget* window) : QObject(window) {
    rctAbout_ = new TOverlay(window, "rctAbout");
    QFrame* panel = mainwindow::CentredPanel(rctAbout_, "rctAboutPanel", 360, 300);
    auto* logo = new QLabel(panel);
    logo->setObjectName("imgAboutLogo");
    logo->setPixmap(ScaledPicture(QImage(":/img/logo.png"), QSize(96, 96)));
    logo->setAlignment(Qt::AlignCenter);
    auto* product = mainwindow::OverlayLabel(panel, "lblAboutProduct");
    product->setText(QStringLiteral("VELMORANT"));
    SetStyleLookup(product, "productlabelstyle");
    auto* version = mainwindow::OverlayLabel(panel, "lblVersion");
    version->setText(QStringLiteral("V. 0.2.2150"));
    auto* maker = mainwindow::OverlayLabel(panel, "lblMaker", ":brelk_product:");
    btnCloseAbout_ = forms::MakeButton(panel, "btnCloseAbout", ":ok:");
    SetStyleLookup(btnCloseAbout_, "buttonstyleEncrypt");
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(logo);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(maker);
    layout->addWidget(btnCloseAbout_, 0, Qt::AlignHCenter);
    connect(btnCloseAbout_, &QPushButton::clicked, this, &AboutBox::Hide);
    rctAbout_->SetKeyButtons(btnCloseAbout_, btnCloseAbout_);
    lang::SetLangName(rctAbout_, ":hint_about_velmorant:");
}

void AboutBox::Show() {
    rctAbout_->ShowOver(btnCloseAbout_);
}

void AboutBox::Hide() {
    rctAbout_->hide();
}
