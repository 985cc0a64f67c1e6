#pragma once
// TfrmMain: the main window. It owns the data module and the embedded screens, switches between the
// seven tools of its left menu, and hosts the overlays every screen uses (message, question, busy,
// progress, about box, notifications menu) and the user drawer. All of it runs on the GUI thread.
//
// Exit paths (window close, close session, system suspend) first stop every worker loop and wait for
// them (bounded, serving GUI hand-overs meanwhile), then shut the data module down, then relaunch
// or end the process.
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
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
#include "ui/ProgressOverlay.h"

class ShellPlatform;
class TClickLabel;
class TCircleImage;
class TOverlay;
class ProgressOverlay;
class TRotatingImage;
class TLoadingAnimation;
class TStopFlag;
class TfrmLang;
class TframeLogin;
class TframeConfig;
class TframeEncDec;
class TframeSteganography;
class TframeVirtualUnits;
class TframeContactos;

// The user drawer: a panel that slides in from the right over the window.
class TDrawer : public QFrame {
    Q_OBJECT
  public:
    explicit TDrawer(QWidget* window);
    void ShowMaster();
    void HideMaster();
    bool IsShowed() const { return isVisible(); }
  signals:
    void hidden();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* shade_;
};

class TfrmMain : public QWidget, public ChatHost {
    Q_OBJECT
  public:
    struct Options {
        TdataOptions dataOptions;
        // Runs the first-run language chooser and returns its answer; the default shows it modally.
        std::function<QString(TfrmLang&)> runLanguageChooser;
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

    // --- overlays ---
    void ShowGeneralMessage(const QString& text);
    void btnCloseOwnMessageClick();
    // Shows confirmText; "Yes" runs the action bound last by BindConfirmYes (only that one).
    void ShowConfirmDialog();
    // Replaces the question's action. The overlay is hidden before the action runs.
    void BindConfirmYes(std::function<void()> action);
    void btnConfirmYesClick();
    void btnConfirmNoClick();
    void ShowLoading(const QString& text) override;
    void HideLoading() override;
    void timerHolderTimer();
    void StartLoadingAnimation(QWidget* image);
    void StopLoadingAnimation();
    // Running busy animations (for tests).
    size_t RunningAnimations() const;

    // --- exit paths ---
    void FormCloseQuery();
    void btnCloseSessionClick();
    // logind's PrepareForSleep signal: true when the machine is about to sleep.
    void PrepareForSleep(bool start);

    // --- what the screens ask of the window (ScreenHost, ChatHost) ---
    Tdata* Data() override { return ::data; }
    QWidget* DialogOwner() override { return this; }
    void ShowMessage(const QString& text) override { ShowGeneralMessage(text); }
    bool MessageShown() const override;
    void SetMessageText(const QString& text) override;
    void HideMessage() override;
    void Ask(const QString& question, std::function<void()> onYes) override;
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

    bool offlineSession = true;
    QString confirmText;

    // --- controls (names as the screens know them) ---
    QStackedWidget* tcProgramModules;
    QWidget* tiModuleLogin;
    QWidget* tiModuleMain;
    TframeLogin* frameLogin;
    QWidget* lyMainOptions;
    QLabel* imgAbout;
    QFrame* rctOptionEncrypt;
    QFrame* rctOptionDecrypt;
    QFrame* rctOptionSteganoHide;
    QFrame* rctOptionSteganoExtract;
    QFrame* rctOptionVirtualUnit;
    QFrame* rctOptionContacts;
    QFrame* rctOptionConfig;
    QFrame* rctMainContainer;
    QWidget* lyTop;
    QLabel* lblWindowTitle;
    QWidget* lyUser;
    TCircleImage* crcUserPhoto;
    TClickLabel* lblUsername;
    QWidget* lyNotificationContainer;
    QPushButton* btnNotifications;
    QFrame* crcNotif;
    QLabel* lblNotifCount;
    QStackedWidget* tcMainModules;
    QWidget* tiEncDec;
    QWidget* tiSteganography;
    QWidget* tiVirtualUnits;
    QWidget* tiConfig;
    QWidget* tiContacts;
    TframeEncDec* frameEncDec;
    TframeSteganography* frameSteganography;
    TframeVirtualUnits* frameVirtualUnits;
    TframeConfig* frameConfig;
    TframeContactos* frameContactos;

    TOverlay* rctGeneralMessage;
    QLabel* lblPublicMessage;
    QPushButton* btnCloseOwnMessage;
    TOverlay* rctConfirmDialog;
    QLabel* lblConfirmMessage;
    QPushButton* btnConfirmYes;
    QPushButton* btnConfirmNo;
    TOverlay* rctLoading;
    QLabel* lblLoading;
    TRotatingImage* imgGeneralLoading;
    ProgressOverlay* rctProgress;
    TOverlay* rctAbout;
    QPushButton* btnCloseAbout;
    TOverlay* lyNotifMenu;
    QFrame* rctNotifs;
    QListWidget* lbNotifications;

    TDrawer* mvUsuario;
    TCircleImage* cirUserProfilePhoto;
    TCircleImage* crcChangeUserPhoto;
    QLabel* lblFullName;
    QLabel* lblShortName;
    QPushButton* btnCloseSession;
    QLabel* lblInfoEmail;
    TClickLabel* lblPrivacyPolicy;
    TClickLabel* lblFaqs;
    TClickLabel* lblAbout;

    QTimer* timerHolder;

    // The callout's offset along the panel's top edge (0: pointing at the panel's own anchor).
    int notifCalloutOffset = 0;

  private slots:
    void onPrepareForSleep(bool start);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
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

    ShellPlatform& platform_;
    Options options_;
    std::unique_ptr<Tdata> dataModule_;
    QFrame* selectedOption = nullptr;
    std::vector<QFrame*> options_list_;
    std::function<void()> confirmAction_;
    std::shared_ptr<TStopFlag> stopLoading;
    std::vector<std::unique_ptr<TLoadingAnimation>> animations_;
    bool firstRun = false;
    bool exiting_ = false;
    bool profilePictureBusy_ = false;
    // Sends a prepared picture; fromCamera: shown in both circles and a refusal says nothing.
    void SendProfilePicture(const QImage& picture, bool fromCamera);
};

// The main window; every screen reaches the overlays through it.
extern TfrmMain* frmMain;
