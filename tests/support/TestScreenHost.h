#pragma once
// A host for a screen under test: the overlays are recorded instead of shown over a main window,
// questions wait for the test to answer them, and the progress overlay is a real one over the
// host's own window (so a test can press its cancel button). Dialogs are dialogs::ScriptedAnswers.
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "messaging/ui/ChatHost.h"
#include "ui/ProgressOverlay.h"
#include "ui/ShellPlatform.h"

class Tdata;

class TestScreenHost : public ChatHost {
  public:
    // platform: the system seams the screen reaches (none given: a recording stand-in).
    explicit TestScreenHost(ShellPlatform* platform = nullptr);
    ~TestScreenHost() override;

    Tdata* Data() override;
    QWidget* DialogOwner() override { return &window; }
    void ShowMessage(const QString& text) override;
    bool MessageShown() const override { return messageShown; }
    void SetMessageText(const QString& text) override;
    void HideMessage() override { messageShown = false; }
    void Ask(const QString& question, std::function<void()> onYes) override;
    void AskToDestroy(const QString& question, std::function<void()> onYes) override;
    void AskAgain() override { questionShown = true; }
    void HideQuestion() override { questionShown = false; }
    void ShowLoading(const QString& text) override;
    void HideLoading() override { loadingShown = false; }
    ProgressOverlay& Progress() override { return *progress; }
    void ShowProgress() override;
    void HideProgress() override;
    ShellPlatform& Platform() override { return *platform_; }
    bool IsShown(const QWidget* screen) const override {
        return shown && screen != nullptr && screen->isVisible();
    }
    QListWidget* NotificationList() override { return &notifications; }
    QWidget* NewFriendRequestRow(const Contact& contact) override;
    void ChangeNotificationCount(int delta) override;
    void HideNotifications() override { notificationsShown = false; }

    // Answers the question shown: yes runs its action (the overlay hidden first), no only hides it.
    void AnswerQuestion(bool yes);

    QWidget window;        // what dialogs and the progress overlay belong to
    QStringList messages;  // every message shown, in order (SetMessageText replaces the last)
    bool messageShown = false;
    QStringList questions;           // every question asked, in order
    QStringList questionsToDestroy;  // those of them asked as destroying something (AskToDestroy)
    bool questionShown = false;
    QStringList loadingTexts;
    bool loadingShown = false;
    int progressShown = 0;  // times ShowProgress ran
    bool progressVisible = false;
    bool shown = true;  // what IsShown answers for a visible screen
    QListWidget notifications;
    int notificationCount = 0;
    bool notificationsShown = true;
    std::function<QWidget*(const Contact&)> makeRequestRow;  // none: a plain widget named after the nick
    Tdata* dataModule = nullptr;  // what Data() answers; none: the program's open data module

  private:
    std::unique_ptr<ShellPlatform> ownPlatform_;
    ShellPlatform* platform_;
    ProgressOverlay* progress;
    std::function<void()> onYes_;
};
