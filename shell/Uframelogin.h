#pragma once
// TframeLogin: the screen a user sees before a session exists. Two pages: the log-in (user name, then
// password) and the registration (display and user name, e-mail and password, the mailed code, then
// the first session). Like every screen it is given its host (the data module, the message and
// "loading" overlays) and reaches nothing else of the window; once a session is open it says so through
// its "logged in" callback and the window takes over.
// Every service call is a job of the screen's ui::JobRunner; the job gets the texts it needs, taken on
// the GUI thread when it starts, and its result comes back to the GUI thread, which alone changes
// controls and the frame's state. One job at a time: `busy` is set on the GUI thread before a job
// starts and cleared when its result comes back, which always happens while the frame exists (a job
// that throws comes back empty and is told as ":connection_timeout:"). The frame's end waits for a
// job still running, as every screen's does.
#include <QElapsedTimer>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "cipher/Dna.h"
#include "ui/JobRunner.h"

class ScreenHost;
class TClickLabel;
class TCircleImage;
class Tdata;

class TframeLogin : public QWidget {
    Q_OBJECT
  public:
    // Runs on the GUI thread when a session has been opened; offline: the service could not be reached
    // and the account stored here was opened instead.
    using LoggedInFn = std::function<void(bool offline)>;
    TframeLogin(ScreenHost& host, LoggedInFn onLoggedIn, QWidget* parent = nullptr);
    ~TframeLogin() override;

    // Returns the screen to its first step with empty fields and the default picture.
    void Reset();

    // What a user does on the screen, and the field timers' ticks (a test runs a tick at once).
    // --- log-in ---
    void btnLoginClick();
    void timerValidateLoginFieldsTimer();
    void btnBackClick();
    void lblNewAccountClick();

    // --- registration ---
    void timerValidateFieldTimer();
    void btnRegisterClick();
    void cirUserProfilePhotoClick();
    void imgTakePhotoFromCameraClick();

    // "host:port" of the service the data module talks to, as the user is told it.
    static QString ServiceAddress(const Tdata& dm);

    // The e-mail rule (the service still judges the address).
    static bool IsValidEmail(const QString& email);
    // Characters each edit accepts. The log-in edit accepts every character that a registered user
    // name or e-mail address may hold, so every account can log in.
    static const QString kLoginUserChars;
    static const QString kShowNameChars;
    static const QString kUserNameChars;
    static const QString kEmailChars;

    // A failed check of a user name is not repeated sooner than this.
    static constexpr int kUserCheckRetryMs = 2000;
    // Test seam: the encryption of the key blobs at registration.
    using EncryptFn = std::function<int(std::span<const uint8_t>, const DNA&, std::vector<uint8_t>&)>;
    static void SetEncryptBytesForTesting(EncryptFn encrypt);

    // Whether a service call is running (one at a time).
    bool IsBusy() const { return busy; }
    // The user name whose availability was last asked of the service.
    const QString& QueriedUserName() const { return queriedUserName; }

  private:
    // --- controls (found by their object names from outside) ---
    QLabel* lblTitle;
    QPushButton* btnBack;
    QStackedWidget* tcLoginMain;
    QWidget* tiLogin;
    QWidget* tiRegister;
    QStackedWidget* tcLoginFields;
    QWidget* tiLoginUser;
    QWidget* tiLoginPassword;
    QLineEdit* txtLoginUsername;
    QLineEdit* txtLoginPassword;
    QPushButton* btnLogin;
    TClickLabel* lblNewAccount;

    QWidget* lyPhotoContainer;
    TCircleImage* cirUserProfilePhoto;
    TCircleImage* imgTakePhotoFromCamera;
    QStackedWidget* tcRegister;
    QWidget* tiRegisterUsername;
    QWidget* tiRegisterAccount;
    QWidget* tiValidationCode;
    QWidget* tiRegisterFinish;
    QLabel* lblWhoAreYou;
    QLineEdit* txtRegisterShowName;
    QLineEdit* txtRegisterUsername;
    QLabel* imgShowNameValidator;
    QLabel* imgUsernameValidator;
    QLabel* lblAccount;
    QLineEdit* txtTegisterNewEmail;
    QLineEdit* txtRegisterPassword;
    QLineEdit* txtRegisterRepeatPassword;
    QLabel* imgNewEmailValidator;
    QLabel* imgNewPasswordValidator;
    QLabel* imgRepeatPasswordValidator;
    QLineEdit* txtCode;
    QPushButton* btnRegister;

    QImage imgCheck;
    QImage imgCancel;
    QImage imgUserTemplate;

    QTimer* timerValidateLoginFields;
    QTimer* timerValidateField;

    // Return in the user-name edit: the log-in button's click when it is enabled.
    void txtLoginUsernameReturn();
    void StartSessionThread();
    void CreateValidateUserThread();
    void StartSendCodeThread();
    void ValidateCodeThread();
    void StartRegisterSessionThread();

    struct CodeResult;
    void LoginFinished(const std::optional<QJsonObject>& reply, const QString& user, const QString& password);
    void CodeFinished(const std::optional<CodeResult>& result);
    void RegisterSessionFinished(const std::optional<QJsonObject>& reply, const QString& user,
                                 const QString& password);
    void UserCheckFinished(const std::optional<int32_t>& code, const QString& name);
    // The session is open (offline or not): the timers stop and the host's window takes over.
    void EnterSession(bool offline);
    // Shows the tick ("check"), the cross ("cancel", for the reason the key says) or nothing ("")
    // beside a field; with the cross, the reason is shown under the field and told to a screen reader.
    void SetValidator(QLabel* validator, const char* state, const char* reasonKey = nullptr);
    void SetPicture(const QImage& picture);
    // Gives the focus to the first field of the page shown, or to the step's button when it has no
    // field (never to a hidden control).
    void FocusCurrentStep();
    void BuildLoginPage();
    void BuildRegisterPage();

    ScreenHost& host_;
    LoggedInFn onLoggedIn_;
    bool busy = false;
    bool userNameAvailable = false;
    QString queriedUserName;
    // A user name whose check failed (no usable reply), and when; it is asked again after a pause.
    QString failedUserName;
    QElapsedTimer failedUserCheck;
    QJsonObject sessionReply;
    QJsonObject registerSessionReply;
    // The service calls; the screen's end waits for the one still running.
    ui::JobRunner jobs_{this};
};
