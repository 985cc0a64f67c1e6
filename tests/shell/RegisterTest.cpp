// Registration through the screen: the field rules and the user-name check, the e-mail code, the
// account creation (blobs that open with the credential DNA), the first session, and the new
// account logging in again online and offline.
#include <QTest>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "cipher/Ucorezarnith.h"
#include "cipher/Uincompatible.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "platform/Log.h"
#include "tests/shell/LoginFixture.h"
#include "tests/support/Announced.h"
#include "ui/Ulang.h"

namespace {

using testsupport::Fault;

// The opt-in log switched on for its lifetime, and the lines it wrote (from any thread).
class LogLines {
  public:
    LogLines() {
        ::setenv("VELMORANT_LOG", "1", 1);
        vlog::testing::RereadEnvironment();
        previous_ = qInstallMessageHandler(Keep);
    }
    ~LogLines() {
        qInstallMessageHandler(previous_);
        ::unsetenv("VELMORANT_LOG");
        vlog::testing::RereadEnvironment();
        std::lock_guard lk(Lock());
        Kept().clear();
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    QStringList Lines() const {
        std::lock_guard lk(Lock());
        return Kept();
    }

  private:
    static std::mutex& Lock() {
        static std::mutex m;
        return m;
    }
    static QStringList& Kept() {
        static QStringList lines;
        return lines;
    }
    static void Keep(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (QString::fromLatin1(context.category) != QLatin1String("velmorant")) return;
        std::lock_guard lk(Lock());
        Kept() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

std::vector<uint8_t> Bytes(const QString& base64) {
    return CoderUtility::DecodeBase64(base64);
}

TEST_F(LoginTest, UserNameStepNeedsAFreeNameAndADisplayNameOfFive) {
    testsupport::ServiceUser taken;
    taken.username = "ocupado";
    taken.email = "ocupado@example.test";
    service.AddUser(taken);
    TframeLogin* f = login();
    f->lblNewAccountClick();
    EXPECT_TRUE(Control<QTimer>(f, "timerValidateField")->isActive());
    EXPECT_FALSE(Control<QTimer>(f, "timerValidateLoginFields")->isActive());

    struct Case {
        const char* show;
        const char* user;
        const char* showState;
        const char* userState;
        bool enabled;
    };
    const Case cases[] = {
        {"", "libre01", "", "check", false},          {"Ana", "libre01", "cancel", "check", false},
        {"Anita", "libre01", "check", "check", true}, {"Anita", "ocupado", "check", "cancel", false},
        {"Anita", "x", "check", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.show) + " / " + c.user);
        Control<QLineEdit>(f, "txtRegisterShowName")->setText(QString::fromUtf8(c.show));
        Control<QLineEdit>(f, "txtRegisterUsername")->setText(c.user);
        FieldTick();
        EXPECT_EQ(Control<QLabel>(f, "imgShowNameValidator")->property("validState").toString(), c.showState);
        EXPECT_EQ(Control<QLabel>(f, "imgUsernameValidator")->property("validState").toString(), c.userState);
        EXPECT_EQ(Control<QPushButton>(f, "btnRegister")->isEnabled(), c.enabled);
    }
    // A name typed after a free one disables the button until it is reported free.
    Control<QLineEdit>(f, "txtRegisterUsername")->setText("libre01");
    FieldTick();
    ASSERT_TRUE(Control<QPushButton>(f, "btnRegister")->isEnabled());
    Control<QLineEdit>(f, "txtRegisterUsername")->setText("libre02");
    service.InjectFault("UserExists", Fault::Delay(std::chrono::milliseconds(200)));
    f->timerValidateFieldTimer();
    EXPECT_FALSE(Control<QPushButton>(f, "btnRegister")->isEnabled());
    ASSERT_TRUE(WaitIdle());
    f->timerValidateFieldTimer();
    EXPECT_TRUE(Control<QPushButton>(f, "btnRegister")->isEnabled());
}

TEST_F(LoginTest, ANameCheckWithoutAnswerIsNotTakenAndIsAskedAgain) {
    TframeLogin* f = login();
    f->lblNewAccountClick();
    Control<QLineEdit>(f, "txtRegisterShowName")->setText("Anita");
    Control<QLineEdit>(f, "txtRegisterUsername")->setText("anita");
    service.InjectFault("UserExists", Fault::Raw(200, "no json here"));
    FieldTick();
    EXPECT_EQ(Control<QLabel>(f, "imgUsernameValidator")->property("validState").toString(), "");
    EXPECT_FALSE(Control<QPushButton>(f, "btnRegister")->isEnabled());
    EXPECT_NE(f->QueriedUserName(), "anita");
    // Not on every tick: a pause first, then the same name once more.
    f->timerValidateFieldTimer();
    EXPECT_FALSE(f->IsBusy());
    EXPECT_EQ(Requests("UserExists"), 1u);
    Pump(TframeLogin::kUserCheckRetryMs + 100);
    FieldTick();
    EXPECT_EQ(Requests("UserExists"), 2u);
    EXPECT_EQ(Control<QLabel>(f, "imgUsernameValidator")->property("validState").toString(), "check");
    EXPECT_TRUE(Control<QPushButton>(f, "btnRegister")->isEnabled());
}

TEST_F(LoginTest, AccountStepRules) {
    TframeLogin* f = login();
    f->lblNewAccountClick();
    Control<QStackedWidget>(f, "tcRegister")->setCurrentWidget(Control<QWidget>(f, "tiRegisterAccount"));
    struct Case {
        const char* email;
        const char* password;
        const char* repeat;
        const char* emailState;
        const char* passwordState;
        const char* repeatState;
    };
    const Case cases[] = {
        {"ana@example.com", "12345678", "12345678", "check", "check", "check"},
        {"a@bcom", "12345678", "12345678", "cancel", "check", "check"},
        {"a@b.co", "1234567", "1234567", "check", "cancel", "check"},
        {"ana@example", "Clave-Larga", "clave-larga", "cancel", "check", "cancel"},
        {"ana.example.com", "", "", "cancel", "", ""},
        {"", "12345678", "", "", "check", ""},
        {"x_y-z.w@sub-d.example.info", "12345678", "123456789", "check", "check", "cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        Control<QLineEdit>(f, "txtTegisterNewEmail")->setText(c.email);
        Control<QLineEdit>(f, "txtRegisterPassword")->setText(c.password);
        Control<QLineEdit>(f, "txtRegisterRepeatPassword")->setText(c.repeat);
        f->timerValidateFieldTimer();
        EXPECT_EQ(Control<QLabel>(f, "imgNewEmailValidator")->property("validState").toString(),
                  c.emailState);
        EXPECT_EQ(Control<QLabel>(f, "imgNewPasswordValidator")->property("validState").toString(),
                  c.passwordState);
        EXPECT_EQ(Control<QLabel>(f, "imgRepeatPasswordValidator")->property("validState").toString(),
                  c.repeatState);
        const bool all = std::string(c.emailState) == "check" && std::string(c.passwordState) == "check" &&
                         std::string(c.repeatState) == "check";
        EXPECT_EQ(Control<QPushButton>(f, "btnRegister")->isEnabled(), all);
    }
    // The e-mail edit refuses what no address may hold.
    Control<QLineEdit>(f, "txtTegisterNewEmail")->clear();
    Type(Control<QLineEdit>(f, "txtTegisterNewEmail"), "a b'c@d.es");
    EXPECT_EQ(Control<QLineEdit>(f, "txtTegisterNewEmail")->text(), "abc@d.es");
}

TEST_F(LoginTest, RegistrationEndToEndThenLogInOnlineAndOffline) {
    const QString email = "nuria@example.test";
    const QString password = "Clave-De-Nuria-1";
    Register(QString::fromUtf8("Nuria Peña"), QString::fromUtf8("nuña"), email, password);
    ASSERT_TRUE(LoggedIn()) << Message().toStdString();
    EXPECT_FALSE(window->OfflineSession());
    EXPECT_FALSE(Control<QTimer>(login(), "timerValidateField")->isActive());
    EXPECT_FALSE(Control<QTimer>(login(), "timerValidateLoginFields")->isActive());
    EXPECT_EQ(::data->CurrentUser().username, QString::fromUtf8("nuña"));
    EXPECT_EQ(Part<TClickLabel>(window.get(), "lblUsername")->text(), QString::fromUtf8("Nuria Peña"));

    // What the service keeps opens with the credential DNA, and matches what this machine restored.
    const auto user = service.User(QString::fromUtf8("nuña"));
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(Bytes(user->pub).size(), 64u);
    const DNA credential = UserAccounts::CredentialDna(email.toUpper(), password);
    std::vector<uint8_t> prv, ownDna;
    ASSERT_EQ(DecryptBytes(Bytes(user->prv), credential, prv), 0);
    ASSERT_EQ(DecryptBytes(Bytes(user->dna), credential, ownDna), 0);
    EXPECT_EQ(prv.size(), 64u);
    EXPECT_TRUE(std::equal(prv.begin(), prv.begin() + 32, prv.begin() + 32));
    const auto own = dna::FromBytes(ownDna);
    ASSERT_TRUE(own.has_value());
    EXPECT_TRUE(dna::HasValidKeyBytes(*own));
    EXPECT_EQ(dna::ToBytes(::data->CurrentUser().dna), ownDna);
    EXPECT_EQ(user->clave, UserAccounts::PasswordDigest(password));
    EXPECT_EQ(Requests("RegisterUser"), 1u);

    // The new account logs in again online, and with the service out of reach, offline.
    NewWindow();
    LogIn(QString::fromUtf8("nuña"), password);
    EXPECT_TRUE(LoggedIn());
    EXPECT_FALSE(window->OfflineSession());
    NewWindow("https://127.0.0.1:1/");
    LogIn(QString::fromUtf8("NUñA"), password);
    EXPECT_TRUE(LoggedIn()) << Message().toStdString();
    EXPECT_TRUE(window->OfflineSession());
    EXPECT_EQ(dna::ToBytes(::data->CurrentUser().dna), ownDna);
}

TEST_F(LoginTest, CodeStepOutcomes) {
    TframeLogin* f = login();
    f->lblNewAccountClick();
    Control<QLineEdit>(f, "txtRegisterShowName")->setText("Carmen");
    Control<QLineEdit>(f, "txtRegisterUsername")->setText("carmen");
    Control<QLineEdit>(f, "txtTegisterNewEmail")->setText("carmen@example.test");
    Control<QLineEdit>(f, "txtRegisterPassword")->setText("clave-de-carmen");
    Control<QLineEdit>(f, "txtRegisterRepeatPassword")->setText("clave-de-carmen");
    Control<QStackedWidget>(f, "tcRegister")->setCurrentWidget(Control<QWidget>(f, "tiRegisterAccount"));
    f->btnRegisterClick();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiValidationCode"));
    QString code = service.LastCode("carmen@example.test");
    ASSERT_EQ(code.size(), 6);
    // A code the service accepted is used up: a new one is asked for from the account step.
    const auto newCode = [&] {
        f->btnBackClick();
        ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
                  Control<QWidget>(f, "tiRegisterAccount"));
        f->btnRegisterClick();
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
                  Control<QWidget>(f, "tiValidationCode"));
        code = service.LastCode("carmen@example.test");
        Control<QLineEdit>(f, "txtCode")->setText(code);
    };

    // Five digits: nothing happens at all.
    const size_t before = service.Received().size();
    Type(Control<QLineEdit>(f, "txtCode"), code.left(5));
    f->btnRegisterClick();
    EXPECT_FALSE(f->IsBusy());
    EXPECT_EQ(service.Received().size(), before);
    EXPECT_TRUE(Message().isEmpty());

    const QString wrong = code == "000000" ? "111111" : "000000";
    struct Case {
        const char* name;
        std::optional<std::string> reply;
        QString typed;
        const char* message;
        QString left;  // the code edit afterwards
    };
    const Case cases[] = {
        {"wrong (-3) keeps the code", {}, wrong, ":invalid_code:", wrong},
        {"expired (-4) empties it", R"({"CodError":"-4"})", code, ":expired_code:", ""},
        {"no reply (-999)", "garbage", code, ":connection_timeout:", code},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control<QLineEdit>(f, "txtCode")->setText(c.typed);
        if (c.reply) service.InjectFault("ValidateCode", Fault::Raw(200, *c.reply));
        f->btnRegisterClick();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Message(), lang::Translate(c.message));
        EXPECT_EQ(Control<QLineEdit>(f, "txtCode")->text(), c.left);
        EXPECT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
                  Control<QWidget>(f, "tiValidationCode"));
        EXPECT_FALSE(Part<TOverlay>(window.get(), "rctLoading")->isVisible());
        CloseMessage();
    }
    EXPECT_EQ(Requests("RegisterUser"), 0u);

    // Key blobs that cannot be sealed, by a failure code or an exception: nothing is registered, a
    // message says so, and the opt-in log says where, never whose.
    const std::function<int()> sealFailures[] = {
        [] { return -5; },
        []() -> int { throw std::runtime_error("carmen@example.test clave-de-carmen"); },
    };
    for (const std::function<int()>& fail : sealFailures) {
        TframeLogin::SetEncryptBytesForTesting(
            [fail](std::span<const uint8_t>, const DNA&, std::vector<uint8_t>&) { return fail(); });
        const LogLines log;
        Control<QLineEdit>(f, "txtCode")->setText(code);
        f->btnRegisterClick();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Message(), lang::Translate(":key_generation_failed:"));
        EXPECT_EQ(Requests("RegisterUser"), 0u);
        EXPECT_FALSE(service.User("carmen").has_value());
        const QStringList lines = log.Lines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.back().startsWith("Uframelogin_account.cpp:")) << lines.back().toStdString();
        EXPECT_TRUE(lines.back().endsWith(" failed code -1100")) << lines.back().toStdString();
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains("carmen") || line.contains("clave")) << line.toStdString();
        CloseMessage();
        TframeLogin::SetEncryptBytesForTesting(nullptr);
        newCode();
    }

    // Registration refused: the code step stays; the next try sends fresh key material.
    service.InjectFault("RegisterUser", Fault::Raw(200, R"({"CodError":"-1"})"));
    f->btnRegisterClick();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Message(), lang::Translate(":connection_timeout:"));
    EXPECT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiValidationCode"));
    CloseMessage();
    newCode();
    f->btnRegisterClick();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiRegisterFinish"))
        << Message().toStdString();
    // The focus goes to the finish page's button; what the page says is said to a screen reader.
    EXPECT_EQ(testsupport::TakeAnnouncement(f), lang::Translate(":user_created_successfully:"));
    const auto sent = service.ReceivedFor("RegisterUser");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].json.value("Pub"), sent[1].json.value("Pub"));
    EXPECT_NE(sent[0].json.value("DNA"), sent[1].json.value("DNA"));
    EXPECT_FALSE(Control<QPushButton>(f, "btnBack")->isVisibleTo(f));
    EXPECT_FALSE(Control<QWidget>(f, "lyPhotoContainer")->isVisibleTo(f));

    // The first session fails: refused credentials and no reply say different things; no offline try.
    struct SessionCase {
        std::string reply;
        const char* message;
    };
    for (const SessionCase& c : {SessionCase{R"({"CodError":"-9"})", ":invalid_user_password:"},
                                 SessionCase{R"({"CodError":"-8"})", ":invalid_user_password:"},
                                 SessionCase{"garbage", ":connection_timeout:"}}) {
        SCOPED_TRACE(c.reply);
        service.InjectFault("StartSession", Fault::Raw(200, c.reply));
        f->btnRegisterClick();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Message(), lang::Translate(c.message));
        EXPECT_FALSE(LoggedIn());
        EXPECT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
                  Control<QWidget>(f, "tiRegisterFinish"));
        CloseMessage();
    }
    f->btnRegisterClick();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(LoggedIn()) << Message().toStdString();
}

TEST_F(LoginTest, ACodeRequestThatFailsKeepsTheStep) {
    TframeLogin* f = login();
    f->lblNewAccountClick();
    Control<QStackedWidget>(f, "tcRegister")->setCurrentWidget(Control<QWidget>(f, "tiRegisterAccount"));
    Control<QLineEdit>(f, "txtTegisterNewEmail")->setText("pepe@example.test");
    Control<QLineEdit>(f, "txtRegisterPassword")->setText("clave-de-pepe");
    Control<QLineEdit>(f, "txtRegisterRepeatPassword")->setText("clave-de-pepe");
    service.InjectFault("SendValidationCode", Fault::Raw(200, R"({"CodError":"-1"})"));
    f->btnRegisterClick();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Message(), lang::Translate(":error_sending_code:"));
    EXPECT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiRegisterAccount"));
    EXPECT_EQ(Control<QLineEdit>(f, "txtTegisterNewEmail")->text(), "pepe@example.test");
    f->timerValidateFieldTimer();
    EXPECT_EQ(Control<QLabel>(f, "imgNewEmailValidator")->property("validState").toString(), "check");
    EXPECT_TRUE(Control<QPushButton>(f, "btnRegister")->isEnabled());
}

}  // namespace
