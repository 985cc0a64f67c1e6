#include "tests/support/TestScreenHost.h"

#include <algorithm>

#include "data/Ucontactrecord.h"
#include "data/Udatamodule.h"

namespace {

// Records what the screen asks of the system; nothing is started or opened.
class RecordingPlatform : public ShellPlatform {
  public:
    std::optional<QSize> ScreenSize() override { return QSize(1920, 1080); }
    void SystemMessage(const QString&) override {}
    QString ExecutablePath() override { return QStringLiteral("/nonexistent/VelmorantDesktop"); }
    bool StartDetached(const QString&, const QStringList&) override { return false; }
    void ExitProcess(int) override {}
    void OpenUrl(const QString&) override {}
};

}  // namespace

TestScreenHost::TestScreenHost(ShellPlatform* platform)
    : ownPlatform_(platform == nullptr ? std::make_unique<RecordingPlatform>() : nullptr),
      platform_(platform == nullptr ? ownPlatform_.get() : platform),
      progress(new ProgressOverlay(&window)) {
    window.resize(1000, 700);
}

TestScreenHost::~TestScreenHost() = default;

void TestScreenHost::ShowMessage(const QString& text) {
    messages.push_back(text);
    messageShown = true;
}

void TestScreenHost::SetMessageText(const QString& text) {
    if (messages.isEmpty())
        messages.push_back(text);
    else
        messages.back() = text;
}

void TestScreenHost::Ask(const QString& question, std::function<void()> onYes) {
    questions.push_back(question);
    questionShown = true;
    onYes_ = std::move(onYes);
}

void TestScreenHost::AskToDestroy(const QString& question, std::function<void()> onYes) {
    Ask(question, std::move(onYes));
    questionsToDestroy.push_back(question);
}

void TestScreenHost::AnswerQuestion(bool yes) {
    questionShown = false;
    if (!yes) return;
    const std::function<void()> action = onYes_;  // the action may ask again
    if (action) action();
}

void TestScreenHost::ShowLoading(const QString& text) {
    loadingTexts.push_back(text);
    loadingShown = true;
}

void TestScreenHost::ShowProgress() {
    ++progressShown;
    progressVisible = true;
    progress->ShowOverWindow();
}

void TestScreenHost::HideProgress() {
    progressVisible = false;
    progress->hide();
}

Tdata* TestScreenHost::Data() {
    return dataModule != nullptr ? dataModule : ::data;
}

QWidget* TestScreenHost::NewFriendRequestRow(const Contact& contact) {
    if (makeRequestRow) return makeRequestRow(contact);
    auto* row = new QWidget;
    row->setObjectName(contact.nick);
    return row;
}

void TestScreenHost::ChangeNotificationCount(int delta) {
    notificationCount = std::max(0, notificationCount + delta);
}
