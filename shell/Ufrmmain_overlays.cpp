// The overlays of the main window (message, question, busy, progress, about box and notifications
// menu) as its screens reach them, and the busy animations.
#include <algorithm>

#include "shell/MainOverlays.h"
#include "shell/NotificationsMenu.h"
#include "shell/Ufrmmain.h"
#include "ui/BusyImage.h"
#include "ui/LoadingOverlay.h"
#include "ui/MessageOverlay.h"
#include "ui/ProgressOverlay.h"
#include "ui/Uwidgets.h"

void TfrmMain::BuildOverlays() {
    // In this order, each over the ones before: message, question, busy, progress, about box,
    // notifications menu.
    rctGeneralMessage = new MessageOverlay(this, {QSize(440, 190), std::nullopt});
    question_ = new QuestionBox(this);
    rctLoading = new LoadingOverlay(this, "lblLoading", LoadingOverlay::Bar::None);
    // Filled and shown by the screens that run long operations.
    rctProgress = new ProgressOverlay(this);
    about_ = new AboutBox(this);
    notifications_->MakeMenu();
}

void TfrmMain::btnCloseOwnMessageClick() {
    rctGeneralMessage->hide();
}

void TfrmMain::btnConfirmYesClick() {
    question_->Yes();
}

void TfrmMain::btnConfirmNoClick() {
    question_->No();
}

void TfrmMain::ShowLoading(const QString& text) {
    rctLoading->Show(text);
}

void TfrmMain::HideLoading() {
    rctLoading->Hide();
}

void TfrmMain::StartLoadingAnimation(QWidget* image) {
    auto* turned = qobject_cast<TRotatingImage*>(image);
    if (exiting_ || turned == nullptr) return;
    std::erase_if(animated_, [](const QPointer<TRotatingImage>& a) { return a.isNull(); });
    ui::busy::StartTurning(turned);
    animated_.emplace_back(turned);
}

void TfrmMain::StopLoadingAnimation() {
    for (const QPointer<TRotatingImage>& image : animated_) ui::busy::StopTurning(image.data());
    animated_.clear();
    HideLoading();
}

size_t TfrmMain::RunningAnimations() const {
    return static_cast<size_t>(ui::busy::TurningWithin(this));
}

// --- ScreenHost ---

void TfrmMain::ShowMessage(const QString& text) {
    rctGeneralMessage->Show(text);
}

bool TfrmMain::MessageShown() const {
    return rctGeneralMessage->isVisible();
}

void TfrmMain::SetMessageText(const QString& text) {
    rctGeneralMessage->SetText(text);
}

void TfrmMain::HideMessage() {
    rctGeneralMessage->hide();
}

void TfrmMain::Ask(const QString& question, std::function<void()> onYes) {
    question_->Ask(question, std::move(onYes), false);
}

void TfrmMain::AskToDestroy(const QString& question, std::function<void()> onYes) {
    question_->Ask(question, std::move(onYes), true);
}

void TfrmMain::AskAgain() {
    question_->AskAgain();
}

void TfrmMain::HideQuestion() {
    question_->Hide();
}

void TfrmMain::ShowProgress() {
    StartLoadingAnimation(rctProgress->BusyImage());
    rctProgress->ShowOverWindow();
}

void TfrmMain::HideProgress() {
    rctProgress->hide();
    StopLoadingAnimation();
}

bool TfrmMain::IsShown(const QWidget* screen) const {
    if (screen == nullptr || !isAncestorOf(screen)) return false;
    const QWidget* page = tcMainModules->currentWidget();
    return page != nullptr && (page == screen || page->isAncestorOf(screen));
}

QListWidget* TfrmMain::NotificationList() {
    return notifications_->List();
}

void TfrmMain::ChangeNotificationCount(int delta) {
    notifications_->ChangeCount(delta);
}

void TfrmMain::HideNotifications() {
    notifications_->Close();
}
