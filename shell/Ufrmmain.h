#pragma once
// TfrmMain: the main window. It owns the data module and the screens (the log-in and the seven tools
// of its left menu), switches between them, and is their host (ScreenHost, ChatHost): the overlays
// every screen uses (message, question, busy, progress) are shown through those calls only. It also
// has the about box, the notifications menu and the user drawer. All of it runs on the GUI thread.
// Its controls are its own; tests find them by object name.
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
#include "ui/JobRunner.h"
#include "ui/ProgressOverlay.h"

class LoadingOverlay;
class MessageOverlay;
class ShellPlatform;
class TClickLabel;
class TCircleImage;
class TOverlay;
class ProgressOverlay;
class TRotatingImage;
class TframeLogin;
class TframeConfig;
class TframeEncDec;
class TframeSteganography;
class TframeVirtualUnits;
class TframeContactos;

// The user drawer: a panel that slides in from the right over the window. While it is open, Tab goes
// round its own controls.
class TDrawer : public QFrame {
    Q_OBJECT
  public:
    explicit TDrawer(QWidget* window);
    void ShowMaster();
    void HideMaster();
    bool IsShowed() const { return isVisible(); }
    // Whether the keyboard focus was inside the panel when it was last hidden.
    bool HadFocusWhenHidden() const { return hadFocus_; }
  signals:
    void hidden();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    QWidget* shade_;
    bool hadFocus_ = false;
};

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
    QFrame* SelectedOption() const { return selectedOption; }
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
    QListWidget* NotificationList() override { return lbNotifications; }
    QWidget* NewFriendRequestRow(const Contact& contact) override { return AddFriendRequestItem(contact); }
    void ChangeNotificationCount(int delta) override;
    void HideNotifications() override;

  private slots:
    void onPrepareForSleep(bool start);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // --- controls (names as the style sheet and the tests know them) ---
    QStackedWidget* tcProgramModules = nullptr;
    QWidget* tiModuleMain = nullptr;
    QStackedWidget* tcMainModules = nullptr;
    QWidget* tiEncDec = nullptr;
    QWidget* tiContacts = nullptr;
    TframeEncDec* frameEncDec = nullptr;
    TframeSteganography* frameSteganography = nullptr;
    TframeVirtualUnits* frameVirtualUnits = nullptr;
    TframeContactos* frameContactos = nullptr;
    QFrame* rctOptionEncrypt = nullptr;
    QFrame* rctOptionDecrypt = nullptr;
    QFrame* rctOptionSteganoHide = nullptr;
    QFrame* rctOptionVirtualUnit = nullptr;
    QFrame* rctOptionContacts = nullptr;
    QWidget* lyUser = nullptr;
    TCircleImage* crcUserPhoto = nullptr;
    TClickLabel* lblUsername = nullptr;
    MessageOverlay* rctGeneralMessage = nullptr;
    TOverlay* rctConfirmDialog = nullptr;
    QLabel* lblConfirmMessage = nullptr;
    LoadingOverlay* rctLoading = nullptr;
    ProgressOverlay* rctProgress = nullptr;
    TOverlay* lyNotifMenu = nullptr;
    QListWidget* lbNotifications = nullptr;
    QObject* notificationsWatch_ = nullptr;  // context of the list's empty-state watchers
    QFrame* crcNotif = nullptr;
    QLabel* lblNotifCount = nullptr;
    QWidget* tiModuleLogin = nullptr;
    TframeLogin* frameLogin = nullptr;
    QWidget* lyMainOptions = nullptr;
    TClickLabel* imgAbout = nullptr;
    QFrame* rctOptionSteganoExtract = nullptr;
    QFrame* rctOptionConfig = nullptr;
    QFrame* rctMainContainer = nullptr;
    QWidget* lyTop = nullptr;
    QLabel* lblWindowTitle = nullptr;
    QWidget* lyNotificationContainer = nullptr;
    QPushButton* btnNotifications = nullptr;
    QWidget* tiSteganography = nullptr;
    QWidget* tiVirtualUnits = nullptr;
    QWidget* tiConfig = nullptr;
    TframeConfig* frameConfig = nullptr;

    QPushButton* btnConfirmYes = nullptr;
    QPushButton* btnConfirmNo = nullptr;
    TOverlay* rctAbout = nullptr;
    QPushButton* btnCloseAbout = nullptr;
    QFrame* rctNotifs = nullptr;

    TDrawer* mvUsuario = nullptr;
    TCircleImage* cirUserProfilePhoto = nullptr;
    TCircleImage* crcChangeUserPhoto = nullptr;
    QLabel* lblFullName = nullptr;
    QLabel* lblShortName = nullptr;
    QPushButton* btnCloseSession = nullptr;
    QLabel* lblInfoEmail = nullptr;
    TClickLabel* lblPrivacyPolicy = nullptr;
    TClickLabel* lblFaqs = nullptr;
    TClickLabel* lblAbout = nullptr;

    // The callout's offset along the panel's top edge (0: pointing at the panel's own anchor).
    int notifCalloutOffset = 0;

    void BuildLeftMenu(QWidget* page);
    void BuildMainContainer(QWidget* page);
    void BuildOverlays();
    void BuildDrawer();
    QFrame* MakeOption(const char* name, int tag, const char* key);
    void PaintOption(QFrame* option, bool selected);
    void CheckScreenSize();
    // Stops worker loops and animations, waits for them, shuts the data module down.
    void StopEverything();
    void ConnectSuspendSignal();
    TOverlay* TopOverlay() const;
    // The question overlay with its text and action; destroys: the focus opens on "no".
    void ShowQuestion(const QString& question, std::function<void()> onYes, bool destroys);

    ShellPlatform& platform_;
    Options options_;
    std::unique_ptr<Tdata> dataModule_;
    Tdata* moduleInUse_ = nullptr;  // what Data() gives the screens
    QFrame* selectedOption = nullptr;
    std::vector<QFrame*> options_list_;
    std::function<void()> confirmAction_;
    bool confirmDestroys_ = false;  // the question shown answers "no" to a plain Return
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
