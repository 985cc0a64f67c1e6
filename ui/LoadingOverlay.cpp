#include "ui/LoadingOverlay.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/BusyImage.h"
#include "ui/FormHelpers.h"
#include "ui/Ulang.h"

LoadingOverlay::LoadingOverlay(QWidget* window, const char* textName, Bar bar)
    : TOverlay(window, QStringLiteral("rctLoading")) {
    text_ = forms::MakeLabel(this, textName, ":loading:");
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    SetStyleLookup(text_, "overlaytextstyle");
    imgGeneralLoading = new TRotatingImage(this);
    imgGeneralLoading->setObjectName("imgGeneralLoading");
    imgGeneralLoading->setFixedSize(64, 64);
    imgGeneralLoading->SetPicture(QPixmap(":/img/spinner.png"));
    if (bar == Bar::Percent) {
        pbLoadingPerc = new QProgressBar(this);
        pbLoadingPerc->setObjectName("pbLoadingPerc");
        pbLoadingPerc->setRange(0, 100);
        pbLoadingPerc->setTextVisible(false);
        pbLoadingPerc->setFixedWidth(360);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(imgGeneralLoading, 0, Qt::AlignHCenter);
    layout->addWidget(text_);
    if (pbLoadingPerc != nullptr) layout->addWidget(pbLoadingPerc, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void LoadingOverlay::Show(const QString& text) {
    text_->setText(text);
    setAccessibleName(text);
    ShowTurning();
}

void LoadingOverlay::ShowKey(const char* key) {
    lang::SetLangText(text_, key);
    ShowTurning();
}

void LoadingOverlay::ShowTurning() {
    ui::busy::StartTurning(imgGeneralLoading);
    ShowOver();
}

void LoadingOverlay::Hide() {
    ui::busy::StopTurning(imgGeneralLoading);
    hide();
}

void LoadingOverlay::SetText(const QString& text) {
    forms::SetPlainText(text_, text);
}

void LoadingOverlay::SetPercent(int percent) {
    if (pbLoadingPerc != nullptr) pbLoadingPerc->setValue(std::clamp(percent, 0, 100));
}

int LoadingOverlay::Percent() const {
    return pbLoadingPerc != nullptr ? pbLoadingPerc->value() : 0;
}
