#pragma once
// What a screen asks of the window it lives in: the data module, the overlays (a message, a question,
// "loading", a job's progress) and the system seams. The main window implements it; a screen receives
// it when it is made and never reaches the window otherwise. What only the chat asks (the
// notifications panel) is messaging/ui/ChatHost.h.
// Tests give a screen a small host of their own (tests/support/TestScreenHost.h).
//
// Modal dialogs are not here: they are dialogs::AskFiles and dialogs::AskYesNo (ui/Dialogs.h),
// owned by DialogOwner().
#include <QString>
#include <functional>

class ProgressOverlay;
class QWidget;
class ShellPlatform;
class Tdata;

class ScreenHost {
  public:
    virtual ~ScreenHost() = default;

    // The data module the screen works with; null only where none is open (some tests).
    virtual Tdata* Data() = 0;

    // The window that owns dialogs opened for the screen.
    virtual QWidget* DialogOwner() = 0;

    // --- the message overlay: one text, closed by the user ---
    virtual void ShowMessage(const QString& text) = 0;
    virtual bool MessageShown() const = 0;
    // Replaces the text of the message shown (a running count, for example).
    virtual void SetMessageText(const QString& text) = 0;
    virtual void HideMessage() = 0;

    // --- the question overlay ---
    // Shows the question; "yes" hides the overlay and then runs onYes. Only the question asked last
    // is answered: a new question replaces the earlier one and its action.
    virtual void Ask(const QString& question, std::function<void()> onYes) = 0;
    // The same for a question whose "yes" destroys something (a conversation, a contact): it opens
    // with the focus on "no", so a Return pressed without a choice keeps what is there.
    virtual void AskToDestroy(const QString& question, std::function<void()> onYes) = 0;
    // Shows the last question again, with its action and its focus (after a refusal the user may try
    // again).
    virtual void AskAgain() = 0;
    virtual void HideQuestion() = 0;

    // --- the "loading" overlay ---
    virtual void ShowLoading(const QString& text) = 0;
    virtual void HideLoading() = 0;

    // --- the progress overlay of a long job ---
    virtual ProgressOverlay& Progress() = 0;
    // Shows the overlay over everything and turns its busy image until HideProgress().
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;

    // --- the system: opening files and pages with the desktop, starting programs ---
    virtual ShellPlatform& Platform() = 0;

    // Whether the screen is the page the user sees now (it is in the window and its page is chosen).
    virtual bool IsShown(const QWidget* screen) const = 0;
};
