#include "shell/Ufrmlang.h"

#include <QEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/LangList.h"
#include "ui/Dialogs.h"
#include "ui/FormHelpers.h"
#include "ui/Ulang.h"

TfrmLang::TfrmLang(QWidget* owner)
    : QDialog(owner),
      lblLangTitle(new QLabel(this)),
      ListBox1(new QListWidget(this)),
      btnOK(forms::MakeButton(this, "btnOK", ":ok:")) {
    setObjectName("frmLang");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lang::SetLangText(this, ":language_selection:");
    setFixedSize(206, 364);
    lblLangTitle->setObjectName("lblLangTitle");
    lang::SetLangText(lblLangTitle, ":language:");
    lblLangTitle->setAlignment(Qt::AlignCenter);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMouseTracking(true);
    ListBox1->viewport()->installEventFilter(this);
    BuildLanguageRows(ListBox1, &group_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lblLangTitle);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(btnOK);

    connect(ListBox1, &QListWidget::itemClicked, this, &TfrmLang::ItemMouseClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmLang::btnOKClick);
    // A click on the radio button itself chooses its row too.
    for (QAbstractButton* radio : group_.buttons()) {
        connect(radio, &QAbstractButton::clicked, this, [this, radio] {
            chosenCode_ = radio->objectName().mid(2);
            picked_ = true;
        });
    }
}

QString TfrmLang::ChooseLanguage() {
    if (dialogs::ScriptedAnswers* scripted = dialogs::ScriptedAnswers::Current()) {
        show();
        chosenCode_ = scripted->TakeLanguage(*this, chosenCode_);
        hide();
        return chosenCode_;
    }
    picked_ = false;
    const bool confirmed = exec() == QDialog::Accepted;
    return confirmed || picked_ ? chosenCode_ : QString();
}

void TfrmLang::Preselect(const QString& code) {
    chosenCode_ = code;
    CheckLanguageRow(ListBox1, code);
}

void TfrmLang::ItemMouseClick(QListWidgetItem* item) {
    QWidget* row = ListBox1->itemWidget(item);
    if (row == nullptr) return;
    auto* radio = row->findChild<QRadioButton*>();
    if (radio == nullptr) return;
    radio->setChecked(true);
    chosenCode_ = radio->objectName().mid(2);
    picked_ = true;
}

void TfrmLang::btnOKClick() {
    accept();
}

bool TfrmLang::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (QListWidgetItem* item = ListBox1->itemAt(move->position().toPoint()))
                ListBox1->setCurrentItem(item);
        } else if (event->type() == QEvent::Leave) {
            ListBox1->setCurrentRow(-1);
        }
    }
    return QDialog::eventFilter(watched, event);
}
