#include "ui/MessageOverlay.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FormHelpers.h"
#include "ui/MessageText.h"

MessageOverlay::MessageOverlay(QWidget* window, const Look& look)
    : TOverlay(window, QStringLiteral("rctGeneralMessage")) {
    rctMessagePanel = new QFrame(this);
    rctMessagePanel->setObjectName("rctMessagePanel");
    rctMessagePanel->setFixedSize(look.panel);
    SetStyleLookup(rctMessagePanel, "panelstyle");
    auto* centre = new QVBoxLayout(this);
    centre->addWidget(rctMessagePanel, 0, Qt::AlignCenter);
    lblPublicMessage = forms::MakeLabel(rctMessagePanel, "lblPublicMessage");
    lblPublicMessage->setAlignment(Qt::AlignCenter);
    lblPublicMessage->setWordWrap(true);
    btnCloseOwnMessage = forms::MakeButton(rctMessagePanel, "btnCloseOwnMessage", ":ok:");
    SetStyleLookup(btnCloseOwnMessage, "buttonstyleEncrypt");
    auto* layout = new QVBoxLayout(rctMessagePanel);
    if (look.margins) layout->setContentsMargins(*look.margins);
    layout->addWidget(messagetext::ScrollingArea(rctMessagePanel, lblPublicMessage), 1);
    layout->addWidget(btnCloseOwnMessage, 0, Qt::AlignHCenter);
    connect(btnCloseOwnMessage, &QPushButton::clicked, this, &QWidget::hide);
    SetKeyButtons(btnCloseOwnMessage, btnCloseOwnMessage);
}

void MessageOverlay::Show(const QString& text) {
    SetText(text);
    ShowOver(btnCloseOwnMessage);
}

void MessageOverlay::SetText(const QString& text) {
    lblPublicMessage->setText(text);
    // A screen reader announces the layer by what it says.
    setAccessibleName(text);
}

QString MessageOverlay::Text() const {
    return lblPublicMessage->text();
}
