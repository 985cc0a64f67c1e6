#include "ui/Ufrmconfirmdialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/FormHelpers.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

TfrmConfirmDialog::TfrmConfirmDialog(QWidget* owner, const QString& message)
    : QDialog(owner),
      lblMsg(new QLabel(message, this)),
      btnNo(forms::MakeButton(this, "btnNo", ":yes:")),
      btnSi(forms::MakeButton(this, "btnSi", ":no:")) {
    setObjectName("frmConfirmDialog");
    lang::SetLangText(this, ":confirmation:");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(568, 131);
    lblMsg->setObjectName("lblMsg");
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    btnNo->setDefault(true);
    btnNo->setAutoDefault(true);
    btnSi->setAutoDefault(false);

    auto* bar = new QFrame(this);
    bar->setObjectName("Rectangle1");
    SetStyleLookup(bar, "dialogbarstyle");
    auto* buttons = new QHBoxLayout(bar);
    buttons->addStretch();
    buttons->addWidget(btnNo);
    buttons->addWidget(btnSi);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblMsg, 1);
    layout->addWidget(bar);

    connect(btnNo, &QPushButton::clicked, this, &TfrmConfirmDialog::btnNoClick);
    connect(btnSi, &QPushButton::clicked, this, &TfrmConfirmDialog::btnSiClick);
}

int32_t TfrmConfirmDialog::Ask() {
    answer_ = kNoValue;
    exec();
    return answer_;
}

void TfrmConfirmDialog::btnNoClick() {
    answer_ = kYesValue;
    accept();
}

void TfrmConfirmDialog::btnSiClick() {
    answer_ = kNoValue;
    reject();
}
