#include "ui/ProgressOverlay.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/FormHelpers.h"
#include "ui/Ulang.h"

namespace {

QLabel* OverlayLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    SetStyleLookup(label, "overlaytextstyle");
    return label;
}

QProgressBar* Bar(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    bar->setFixedWidth(420);
    return bar;
}

}  // namespace

ProgressOverlay::ProgressOverlay(QWidget* window) : TOverlay(window, QStringLiteral("rctProgress")) {
    // The texts and bars sit on an opaque panel: through the veil alone, the screen's own texts and
    // pictures would show through them (a light picture under the bar's track reads as filled).
    rctProgressPanel = new QFrame(this);
    rctProgressPanel->setObjectName("rctProgressPanel");
    rctProgressPanel->setAttribute(Qt::WA_StyledBackground);
    QWidget* panel = rctProgressPanel;
    lblProgressTitle = OverlayLabel(panel, "lblProgressTitle");
    SetStyleLookup(lblProgressTitle, "overlaytitlestyle");
    imgProgressHolder = new TRotatingImage(panel);
    imgProgressHolder->setObjectName("imgProgressHolder");
    imgProgressHolder->setFixedSize(64, 64);
    imgProgressHolder->SetPicture(QPixmap(":/img/spinner.png"));
    pbProgressCurrentFile = Bar(panel, "pbProgressCurrentFile");
    lblProgressCurrentFile = new TNameLabel(panel);
    lblProgressCurrentFile->setObjectName("lblProgressCurrentFile");
    lblProgressCurrentFile->setAlignment(Qt::AlignCenter);
    // A little wider than the bars: a longer name is elided in its middle, never widening the window.
    lblProgressCurrentFile->setFixedWidth(560);
    SetStyleLookup(lblProgressCurrentFile, "overlaytextstyle");
    lyProgressBlock2 = new QWidget(panel);
    lyProgressBlock2->setObjectName("lyProgressBlock2");
    lblProgressCurrentCount = OverlayLabel(lyProgressBlock2, "lblProgressCurrentCount");
    pbProgressCount = Bar(lyProgressBlock2, "pbProgressCount");
    auto* countLayout = new QVBoxLayout(lyProgressBlock2);
    countLayout->addWidget(lblProgressCurrentCount);
    countLayout->addWidget(pbProgressCount, 0, Qt::AlignHCenter);
    lyProgressBlock2->hide();
    lblProgressPerc = OverlayLabel(panel, "lblProgressPerc");
    btnProgressCancel = forms::MakeButton(panel, "btnProgressCancel", ":cancel:");
    SetStyleLookup(btnProgressCancel, "buttonstyleDecrypt");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->addWidget(lblProgressTitle);
    layout->addWidget(imgProgressHolder, 0, Qt::AlignHCenter);
    layout->addWidget(pbProgressCurrentFile, 0, Qt::AlignHCenter);
    layout->addWidget(lblProgressCurrentFile, 0, Qt::AlignHCenter);
    layout->addWidget(lyProgressBlock2);
    layout->addWidget(lblProgressPerc);
    layout->addWidget(btnProgressCancel, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(rctProgressPanel, 0, Qt::AlignHCenter);
    outer->addStretch();
    connect(btnProgressCancel, &QPushButton::clicked, this, &ProgressOverlay::CancelPressed);
}

void ProgressOverlay::showEvent(QShowEvent* event) {
    // Named when shown, in the language chosen by then.
    setAccessibleName(lang::Translate(QStringLiteral(":loading:")));
    TOverlay::showEvent(event);
}

void ProgressOverlay::Reset() {
    lblProgressTitle->clear();
    lblProgressCurrentFile->SetName(QString());
    pbProgressCurrentFile->setValue(0);
    lblProgressPerc->setText(QStringLiteral("0%"));
    pbProgressCount->setValue(0);
    lyProgressBlock2->hide();
}

void ProgressOverlay::SetPercent(int percent) {
    percent = std::clamp(percent, 0, 100);
    pbProgressCurrentFile->setValue(percent);
    lblProgressPerc->setText(QString::number(percent) + QStringLiteral("%"));
}

void ProgressOverlay::SetCount(int current, int total) {
    total = std::max(total, 1);
    lyProgressBlock2->show();
    pbProgressCount->setMaximum(total);
    pbProgressCount->setValue(std::clamp(current, 0, total));
    lblProgressCurrentCount->setText(QString::number(current) + QStringLiteral(" / ") +
                                     QString::number(total));
}

void ProgressOverlay::SetTitle(const QString& text) {
    lblProgressTitle->setText(text);
}

void ProgressOverlay::SetItem(const QString& name) {
    lblProgressCurrentFile->SetName(name);
}

void ProgressOverlay::SetCountShown(bool shown) {
    lyProgressBlock2->setVisible(shown);
}

void ProgressOverlay::ResetBusyImage() {
    imgProgressHolder->SetRotationAngle(0);
}

void ProgressOverlay::SetCancelAction(QObject* context, std::function<void()> action, CancelPress press) {
    cancelContext_ = context;
    cancelAction_ = std::move(action);
    cancelPress_ = press;
    btnProgressCancel->setEnabled(context != nullptr && cancelAction_ != nullptr);
}

void ProgressOverlay::ClearCancelAction() {
    SetCancelAction(nullptr, {});
}

void ProgressOverlay::ShowOverWindow() {
    ShowOver(btnProgressCancel);
}

TRotatingImage* ProgressOverlay::BusyImage() const {
    return imgProgressHolder;
}

void ProgressOverlay::CancelPressed() {
    if (!cancelContext_ || !cancelAction_) return;
    if (cancelPress_ == CancelPress::Once) btnProgressCancel->setEnabled(false);
    // A copy: the action may set the next one.
    const std::function<void()> action = cancelAction_;
    action();
}
