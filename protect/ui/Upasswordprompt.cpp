#include "protect/ui/Upasswordprompt.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "protect/ui/ProtectA11y.h"
#include "ui/Dialogs.h"
#include "ui/FormHelpers.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

// "PASSWORD" and "password" both become "Password".
QString TitleCase(const QString& text) {
    QString s = text.toLower();
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

}  // namespace

TPasswordPrompt::TPasswordPrompt(QWidget* owner)
    : QFrame(owner),
      OwnerControl(owner),
      Panel(new QFrame(this)),
      TitleLabel(new QLabel(Panel)),
      PasswordEdit(new QLineEdit(Panel)),
      OkButton(nullptr),
      ButtonRow(new QWidget(Panel)) {
    setObjectName("PasswordPrompt");
    setAttribute(Qt::WA_StyledBackground);
    hide();

    Panel->setObjectName("Panel");
    Panel->setFixedSize(400, 250);

    TitleLabel->setObjectName("TitleLabel");
    TitleLabel->setAlignment(Qt::AlignCenter);
    TitleLabel->setText(TitleCase(lang::Translate(QStringLiteral(":password:"))));
    TitleLabel->setFixedHeight(TitleLabel->sizeHint().height() + 8);

    PasswordEdit->setObjectName("PasswordEdit");
    PasswordEdit->setProperty("styleLookup", "editPasswordStyle");
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setPlaceholderText(lang::Translate(QStringLiteral(":password:")));
    PasswordEdit->setFixedHeight(35);
    PasswordEdit->setAccessibleName(lang::Translate(QStringLiteral(":password:")));

    ButtonRow->setObjectName("ButtonRow");
    ButtonRow->setFixedHeight(38);
    OkButton = forms::MakePlainButton(ButtonRow, "OkButton");
    OkButton->setProperty("styleLookup", "buttonstyleEncrypt");
    OkButton->setFixedSize(150, 38);
    OkButton->setText(lang::Translate(QStringLiteral(":ok:")));
    // Return is handled by the prompt itself (keyPressEvent), wherever the focus is in it.
    OkButton->setAutoDefault(false);
    OkButton->setDefault(false);
    auto* row = new QHBoxLayout(ButtonRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(OkButton, 0, Qt::AlignCenter);
    connect(OkButton, &QPushButton::clicked, this, &TPasswordPrompt::OkButtonClick);

    auto* panelLayout = new QVBoxLayout(Panel);
    panelLayout->setContentsMargins(0, 20, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(TitleLabel);
    panelLayout->addSpacing(50);
    auto* field = new QHBoxLayout;
    field->setContentsMargins(100, 0, 100, 0);
    field->addWidget(PasswordEdit);
    panelLayout->addLayout(field);
    panelLayout->addSpacing(40);
    panelLayout->addWidget(ButtonRow);
    panelLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel, 0, Qt::AlignCenter);

    if (OwnerControl) {
        setGeometry(OwnerControl->rect());
        OwnerControl->installEventFilter(this);
    }
    protecta11y::UseLightPalette(this);
}

TPasswordPrompt::~TPasswordPrompt() {
    if (loop_) loop_->quit();
}

void TPasswordPrompt::OkButtonClick() {
    Done = true;
    if (loop_) loop_->quit();
}

void TPasswordPrompt::HideAndGiveBackFocus() {
    const bool focusWasHere =
        QApplication::focusWidget() == nullptr || isAncestorOf(QApplication::focusWidget());
    hide();
    if (focusWasHere && returnFocus_ != nullptr && returnFocus_->isVisible() && returnFocus_->isEnabled())
        returnFocus_->setFocus(Qt::OtherFocusReason);
}

QString TPasswordPrompt::Prompt() {
    Done = false;
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && !isAncestorOf(focus))
        returnFocus_ = focus;
    if (OwnerControl) setGeometry(OwnerControl->rect());
    show();
    raise();
    PasswordEdit->clear();
    PasswordEdit->setFocus(Qt::OtherFocusReason);
    if (dialogs::ScriptedAnswers* scripted = dialogs::ScriptedAnswers::Current()) {
        const QString answer = scripted->TakePassword(*this);
        Done = true;
        HideAndGiveBackFocus();
        return answer;
    }
    QPointer<TPasswordPrompt> self(this);
    QEventLoop loop;
    loop_ = &loop;
    while (self && !Done) loop.exec();
    if (!self) return QString();
    loop_ = nullptr;
    HideAndGiveBackFocus();
    return PasswordEdit->text();
}

bool TPasswordPrompt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OwnerControl && event->type() == QEvent::Resize) setGeometry(OwnerControl->rect());
    return QFrame::eventFilter(watched, event);
}

// Presses on the dimmed layer stop here: nothing below it is reached while the panel waits.
void TPasswordPrompt::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TPasswordPrompt::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

bool TPasswordPrompt::focusNextPrevChild(bool next) {
    if (!isVisible()) return QFrame::focusNextPrevChild(next);
    CycleFocusWithin(this, next);
    return true;
}

void TPasswordPrompt::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((!isReturn && key != Qt::Key_Escape) || Done) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key repeats: only its first press answers, so it cannot also answer the next prompt.
    if (event->isAutoRepeat()) return;
    if (!isReturn) PasswordEdit->clear();
    OkButtonClick();
}
