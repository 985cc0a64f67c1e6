#pragma once
// TfrmMain: the main window. It owns the data module and the screens (the log-in and the seven tools
// of its left menu), switches between them, and is their host (ScreenHost, ChatHost): the overlays
// every screen uses (message, question, busy, progress) are shown through those calls only. What the
// user sees around the screens is made of parts, each owning its controls and state: the left menu
// (shell/MainToolMenu.h), the notifications (shell/NotificationsMenu.h), the user's header and drawer
// (shell/UserDrawer.h), the question and the about box (shell/MainOverlays.h). The window makes them,
// wires them and keeps the page stacks, the screens, the top bar's title and the shared overlays. All
// of it runs on the GUI thread. Tests find the controls by object name.
//
// Exit paths (window close, close session, system suspend) first stop every worker loop and wait for
// them (bounded, serving GUI hand-overs meanwhile), then shut the data module down, then relaunch
// or end the process.
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "data/Udatamodule.h"
#include "messaging/ui/ChatHost.h"
#include "shell/MainToolMenu.h"
#include "shell/UserDrawer.h"
#include "ui/JobRunner.h"
#include "ui/ProgressOverlay.h"

class LoadingOverlay;
class MessageOverlay;
class ShellPlatform;
class AboutBox;
class NotificationsMenu;
class QuestionBox;
class TOverlay;
class ProgressOverlay;
class TRotatingImage;
class TframeLogin;
class TframeConfig;
class TframeEncDec;
class TframeSteganography;
class TframeVirtualUnits;
class TframeContactos;

class TfrmMain : public QWidget, public ChatHost {
    Q_OBJECT
  public:
    struct Options {
        TdataOptions dataOptions;
        // How long an exit path waits for worker loops before it shuts the data module down anyway.
        int exitWaitMs = 3000;
    };

    TfrmMain(ShellPlatform& platform, Options options, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The start-up: data module, login page, store, first-run language, stored language, screen
    // size. false when the store could not be opened (the store-failure box has been shown).
    bool FormCreate();
    void CreateDataModule();

    // --- navigation and logged-in state ---
    // A session is open (the log-in's callback): the tools are filled for the user and shown.
    void EnterSession(bool offline);
    // Whether the open session is offline (nothing reaches the service until the next log-in).
    bool OfflineSession() const { return offlineSession; }
    void SetLoggedInState();
    void rctOptionMouseDown(QFrame* sender);
    QFrame* SelectedOption() const { return menu_->Chosen(); }
    void lyUserClick();
    void mvUsuarioHidden();
    void imgAboutClick();
    void lblAboutClick();
    void btnCloseAboutClick();
    void lblFaqsClick();
    void lblPrivacyPolicyClick();
    void btnNotificationsClick();
    // Places the notifications panel under the bell (also run by SetLoggedInState).
    void PlaceNotificationPanel();
    // A new contact-request row for lbNotifications (not yet in it): the caller adds it as the item
    // widget of a new item and owns it from then on.
    QWidget* AddFriendRequestItem(const Contact& contact);

    // --- profile picture ---
    // A new picture from the camera (the drawer's camera circle) or from a file (the drawer's
    // picture). Refused while offline. The picture is sent first and stored and shown only when the
    // service took it; a failure leaves the stored and shown pictures as they were.
    void btnTakePhotoClick();
    void cirUserProfilePhotoClick();
    // true while a new picture is on its way to the service.
    bool ProfilePictureBusy() const { return profilePictureBusy_; }

    // --- overlays (shown through the ScreenHost calls below) ---
    void btnCloseOwnMessageClick();
    // Hides the question, then runs the action of the question asked last (only that one).
    void btnConfirmYesClick();
    void btnConfirmNoClick();
    void ShowLoading(const QString& text) override;
    void HideLoading() override;
    // Turns a busy image (ui/BusyImage.h) until StopLoadingAnimation, which stops every image it
    // turned and hides the busy overlay.
    void StartLoadingAnimation(QWidget* image);
    void StopLoadingAnimation();
    // Busy images of the window that turn (for tests).
    size_t RunningAnimations() const;

    // --- exit paths ---
    void FormCloseQuery();
    void btnCloseSessionClick();
    // logind's PrepareForSleep signal: true when the machine is about to sleep.
    void PrepareForSleep(bool start);

    // --- what the screens ask of the window (ScreenHost, ChatHost) ---
    Tdata* Data() override { return moduleInUse_; }
    // The data module the screens use from now on: the window's own unless a test hands it one
    // that is logged in elsewhere (the window's own stays its own and goes with it).
    void UseDataModule(Tdata* module) { moduleInUse_ = module; }
    QWidget* DialogOwner() override { return this; }
    void ShowMessage(const QString& text) override;
    bool MessageShown() const override;
    void SetMessageText(const QString& text) override;
    void HideMessage() override;
    void Ask(const QString& question, std::function<void()> onYes) override;
    void AskToDestroy(const QString& question, std::function<void()> onYes) override;
    void AskAgain() override;
    void HideQuestion() override;
    ProgressOverlay& Progress() override { return *rctProgress; }
    void ShowProgress() override;
    void HideProgress() override;
    // The system seams (the screens open files with the desktop's program through it).
    ShellPlatform& Platform() override { return platform_; }
    bool IsShown(const QWidget* screen) const override;
    QListWidget* NotificationList() override;
    QWidget* NewFriendRequestRow(const Contact& contact) override { return AddFriendRequestItem(contact); }
    void ChangeNotificationCount(int delta) override;
    void HideNotifications() override;

  private slots:
    void onPrepareForSleep(bool start);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // --- the window's own controls (names as the style sheet and the tests know them) ---
    QStackedWidget* tcProgramModules = nullptr;  // the log-in page or the tools
    QWidget* tiModuleLogin = nullptr;
    TframeLogin* frameLogin = nullptr;
    QWidget* tiModuleMain = nullptr;
    QWidget* lyTop = nullptr;  // the top bar: the title, the bell, the user
    QLabel* lblWindowTitle = nullptr;
    QStackedWidget* tcMainModules = nullptr;  // the tools' screens
    QWidget* tiEncDec = nullptr;
    QWidget* tiSteganography = nullptr;
    QWidget* tiVirtualUnits = nullptr;
    QWidget* tiConfig = nullptr;
    QWidget* tiContacts = nullptr;
    TframeEncDec* frameEncDec = nullptr;
    TframeSteganography* frameSteganography = nullptr;
    TframeVirtualUnits* frameVirtualUnits = nullptr;
    TframeConfig* frameConfig = nullptr;
    TframeContactos* frameContactos = nullptr;
    // The overlays every screen uses (shared parts of ui/).
    MessageOverlay* rctGeneralMessage = nullptr;
    LoadingOverlay* rctLoading = nullptr;
    ProgressOverlay* rctProgress = nullptr;

    // --- its parts (children of the window) ---
    MainToolMenu* menu_ = nullptr;
    NotificationsMenu* notifications_ = nullptr;
    UserDrawer* user_ = nullptr;
    QuestionBox* question_ = nullptr;
    AboutBox* about_ = nullptr;

    QWidget* BuildMainContainer(QWidget* page);
    void BuildOverlays();
    // Shows the screen of the tool chosen in the left menu.
    void ShowTool(MainToolMenu::Tool tool, QFrame* entry);
    void CheckScreenSize();
    // Stops worker loops and animations, waits for them, shuts the data module down.
    void StopEverything();
    void ConnectSuspendSignal();
    TOverlay* TopOverlay() const;

    ShellPlatform& platform_;
    Options options_;
    std::unique_ptr<Tdata> dataModule_;
    Tdata* moduleInUse_ = nullptr;  // what Data() gives the screens
    bool offlineSession = true;
    // The images StartLoadingAnimation turns, until StopLoadingAnimation.
    std::vector<QPointer<TRotatingImage>> animated_;
    bool firstRun = false;
    bool exiting_ = false;
    bool profilePictureBusy_ = false;
    // The window's own jobs (the profile picture's sending); its end waits for them.
    ui::JobRunner jobs_{this};
    // Sends a prepared picture; fromCamera: shown in both circles and a refusal says nothing.
    void SendProfilePicture(const QImage& picture, bool fromCamera);
};
