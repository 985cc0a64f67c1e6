// The log-in wizard: the button rules, the session start's outcomes online and offline, one session
// for a double click, and the characters the user-name edit takes.
#include <QApplication>
#include <QTest>

#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/shell/LoginFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestScreenHost.h"
#include "ui/Ulang.h"

namespace {

using testsupport::Fault;

// What a user never seen on this machine is told when the service at "host:port" cannot be reached.
QString UnreachableMessage(const QString& address) {
    return lang::Translate(":service_unreachable:").arg(address) + "\n" +
           lang::Translate(":off_msg_init_session:");
}

// Puts an account with real key material straight into the service.
void Seed(testsupport::TestService& service, const QString& name, const QString& email,
          const QString& password) {
    const servicetest::SealedKeys keys = servicetest::MakeSealedKeys(email, password);
    testsupport::ServiceUser u =
        testsupport::AccountRecord(name, email, password, keys, servicetest::SamplePicture());
    u.name = name + " Shown";
    service.AddUser(u);
}

TEST_F(LoginTest, ButtonFollowsTheLengthsOfTheStepAndStaysOffWhileBusy) {
    TframeLogin* f = login();
    struct Case {
        const char* user;
        const char* password;  // nullptr: still on the user step
        bool busy;
        bool enabled;
    };
    const Case cases[] = {
        {"a", nullptr, false, false},    {"ab", nullptr, false, true}, {"ab", "1234567", false, false},
        {"ab", "12345678", false, true}, {"ab", "", false, false},     {"ab", "12345678", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + (c.password ? c.password : "(user step)"));
        f->Reset();
        Control<QLineEdit>(f, "txtLoginUsername")->setText(c.user);
        f->timerValidateLoginFieldsTimer();
        if (c.password != nullptr) {
            f->btnLoginClick();
            ASSERT_EQ(Control<QStackedWidget>(f, "tcLoginFields")->currentWidget(),
                      Control<QWidget>(f, "tiLoginPassword"));
            Control<QLineEdit>(f, "txtLoginPassword")->setText(c.password);
            Control<QPushButton>(f, "btnLogin")->setEnabled(false);
        }
        if (c.busy) {
            // A log-in is running: the service answers late.
            service.InjectFault("StartSession", Fault::Delay(std::chrono::milliseconds(300)));
            f->btnLoginClick();
            ASSERT_TRUE(f->IsBusy());
        }
        f->timerValidateLoginFieldsTimer();
        EXPECT_EQ(Control<QPushButton>(f, "btnLogin")->isEnabled(), c.enabled);
        if (c.busy) {
            ASSERT_TRUE(WaitIdle());
            CloseMessage();
        }
    }
}

TEST_F(LoginTest, ReturnAndBackMoveBetweenTheSteps) {
    TframeLogin* f = login();
    Type(Control<QLineEdit>(f, "txtLoginUsername"), "a");
    f->timerValidateLoginFieldsTimer();
    QTest::keyClick(Control<QLineEdit>(f, "txtLoginUsername"), Qt::Key_Return);
    EXPECT_EQ(Control<QStackedWidget>(f, "tcLoginFields")->currentWidget(),
              Control<QWidget>(f, "tiLoginUser"));
    Type(Control<QLineEdit>(f, "txtLoginUsername"), "b");
    f->timerValidateLoginFieldsTimer();
    QTest::keyClick(Control<QLineEdit>(f, "txtLoginUsername"), Qt::Key_Return);
    EXPECT_EQ(Control<QStackedWidget>(f, "tcLoginFields")->currentWidget(),
              Control<QWidget>(f, "tiLoginPassword"));
    EXPECT_TRUE(Control<QPushButton>(f, "btnBack")->isVisibleTo(f));
    EXPECT_EQ(Control<QPushButton>(f, "btnLogin")->text(), lang::Translate(":login:"));
    f->btnBackClick();
    EXPECT_EQ(Control<QStackedWidget>(f, "tcLoginFields")->currentWidget(),
              Control<QWidget>(f, "tiLoginUser"));
    EXPECT_EQ(Control<QLineEdit>(f, "txtLoginUsername")->text(), "ab");
    EXPECT_EQ(Control<QPushButton>(f, "btnLogin")->text(), lang::Translate(":login:"));
    EXPECT_FALSE(Control<QPushButton>(f, "btnBack")->isVisibleTo(f));
}

TEST_F(LoginTest, UserEditTakesEveryCharacterARegisteredNameOrAddressMayHold) {
    TframeLogin* f = login();
    const QString typed = QString::fromUtf8("Ñandú_O'Brien.áéíóú-9@x");
    Type(Control<QLineEdit>(f, "txtLoginUsername"), typed);
    EXPECT_EQ(Control<QLineEdit>(f, "txtLoginUsername")->text(), typed);
    for (QChar c : TframeLogin::kUserNameChars + TframeLogin::kEmailChars)
        EXPECT_TRUE(TframeLogin::kLoginUserChars.contains(c)) << QString(c).toStdString();
    Control<QLineEdit>(f, "txtLoginUsername")->clear();
    Type(Control<QLineEdit>(f, "txtLoginUsername"), "a b/c");
    EXPECT_EQ(Control<QLineEdit>(f, "txtLoginUsername")->text(), "abc");
}

TEST_F(LoginTest, OutcomesOfTheSessionStart) {
    Seed(service, "lucia", "lucia@example.test", "clave-de-lucia");
    struct Case {
        const char* name;
        std::optional<std::string> reply;  // a forced reply body; none: the service's own
        const char* user;
        const char* password;
        const char* message;           // key of the message shown; nullptr: logged in
        bool passwordRefused = false;  // the field is emptied for the next try
    };
    const Case cases[] = {
        {"unknown user (-8)", {}, "nadie", "clave-de-lucia", ":invalid_user_password:", true},
        {"wrong password (-9)", {}, "lucia", "otra-clave-mal", ":invalid_user_password:", true},
        {"code -7", R"({"CodError":"-7"})", "lucia", "clave-de-lucia", ":connection_timeout:"},
        {"code 1", R"({"CodError":"1"})", "lucia", "clave-de-lucia", ":connection_timeout:"},
        {"keys undecryptable (-1002)", R"({"CodError":"-1002"})", "lucia", "clave-de-lucia",
         ":connection_timeout:"},
        {"no usable reply, no stored user", "not json", "lucia", "clave-de-lucia", ":service_unreachable:"},
        {"granted", {}, "lucia", "clave-de-lucia", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow();
        if (c.reply) service.InjectFault("StartSession", Fault::Raw(200, *c.reply));
        LogIn(c.user, c.password);
        if (c.message == nullptr) {
            EXPECT_TRUE(LoggedIn());
            EXPECT_FALSE(window->OfflineSession());
            EXPECT_EQ(::data->CurrentUser().username, "lucia");
            EXPECT_FALSE(Part<TOverlay>(window.get(), "rctLoading")->isVisible());
            EXPECT_FALSE(Control<QTimer>(login(), "timerValidateLoginFields")->isActive());
            continue;
        }
        if (std::string(c.message) == ":service_unreachable:")
            EXPECT_EQ(Message(), UnreachableMessage("127.0.0.1:" + QString::number(service.port())));
        else
            EXPECT_EQ(Message(), lang::Translate(c.message));
        EXPECT_FALSE(LoggedIn());
        EXPECT_FALSE(Part<TOverlay>(window.get(), "rctLoading")->isVisible());
        EXPECT_TRUE(Control<QPushButton>(login(), "btnBack")->isVisibleTo(login()));
        EXPECT_EQ(Control<QStackedWidget>(login(), "tcLoginFields")->currentWidget(),
                  Control<QWidget>(login(), "tiLoginPassword"));
        EXPECT_EQ(Control<QLineEdit>(login(), "txtLoginPassword")->text(),
                  c.passwordRefused ? "" : c.password);
        login()->timerValidateLoginFieldsTimer();
        EXPECT_EQ(Control<QPushButton>(login(), "btnLogin")->isEnabled(), !c.passwordRefused);
        EXPECT_TRUE(::data->CurrentUser().username.isEmpty());
    }
}

TEST_F(LoginTest, OfflineLogInNeedsAnEarlierOnlineOneOnThisMachine) {
    Seed(service, "marta", "marta@example.test", "clave-de-marta");
    LogIn("marta", "clave-de-marta");
    ASSERT_TRUE(LoggedIn());

    // The service cannot be reached: a stored user with a wrong password is told so, a user never
    // seen here needs an online log-in first.
    NewWindow("https://127.0.0.1:1/");
    LogIn("marta", "clave-equivocada");
    EXPECT_EQ(Message(), lang::Translate(":invalid_user_password:"));
    EXPECT_EQ(Control<QLineEdit>(login(), "txtLoginPassword")->text(), "");
    EXPECT_FALSE(LoggedIn());
    CloseMessage();
    // A user never seen here is told which service could not be reached, and why it matters.
    const std::pair<const char*, const char*> addresses[] = {{"https://127.0.0.1:1/", "127.0.0.1:1"},
                                                             {"https://[::1]:1/", "[::1]:1"}};
    for (const auto& [url, shown] : addresses) {
        SCOPED_TRACE(url);
        NewWindow(url);
        LogIn("nadie", "clave-de-marta");
        EXPECT_EQ(Message(), UnreachableMessage(shown));
        EXPECT_EQ(Control<QLineEdit>(login(), "txtLoginPassword")->text(), "clave-de-marta");
        EXPECT_FALSE(LoggedIn());
        SaveScreenshot(window.get(), "login_service_unreachable");
        CloseMessage();
    }

    // The right password logs in offline, by name or by e-mail address, and says it is offline.
    for (const char* typed : {"marta", "Marta@Example.test"}) {
        SCOPED_TRACE(typed);
        NewWindow("https://127.0.0.1:1/");
        LogIn(typed, "clave-de-marta");
        EXPECT_TRUE(LoggedIn());
        EXPECT_TRUE(window->OfflineSession());
        EXPECT_EQ(Message(), lang::Translate(":offline_session_notice:"));
        EXPECT_EQ(::data->CurrentUser().username, "marta");
        EXPECT_EQ(Part<QLabel>(window.get(), "lblShortName")->text(), "@marta");
        CloseMessage();
    }
}

TEST_F(LoginTest, ALogInByEmailAddressIsOnline) {
    Seed(service, "nuria", "nuria@example.test", "clave-de-nuria");
    // The first log-in on this machine and a later one, both by address.
    for (int i = 0; i < 2; ++i) {
        NewWindow();
        LogIn("nuria@example.test", "clave-de-nuria");
        ASSERT_TRUE(LoggedIn()) << i;
        EXPECT_FALSE(window->OfflineSession());
        EXPECT_EQ(::data->CurrentUser().username, "nuria");
        EXPECT_EQ(Part<QLabel>(window.get(), "lblShortName")->text(), "@nuria");
        EXPECT_TRUE(::data->Accounts().IsUserInDb("nuria"));
    }
}

TEST_F(LoginTest, ADoubleClickStartsOneSession) {
    Seed(service, "pablo", "pablo@example.test", "clave-de-pablo");
    TframeLogin* f = login();
    Control<QLineEdit>(f, "txtLoginUsername")->setText("pablo");
    f->timerValidateLoginFieldsTimer();
    f->btnLoginClick();
    Control<QLineEdit>(f, "txtLoginPassword")->setText("clave-de-pablo");
    f->timerValidateLoginFieldsTimer();
    service.InjectFault("StartSession", Fault::Delay(std::chrono::milliseconds(300)));
    QTest::mouseClick(Control<QPushButton>(f, "btnLogin"), Qt::LeftButton);
    EXPECT_FALSE(Control<QPushButton>(f, "btnLogin")->isEnabled());
    f->btnLoginClick();
    QTest::mouseClick(Control<QPushButton>(f, "btnLogin"), Qt::LeftButton);
    // Text typed after the click changes nothing of the log-in under way.
    Control<QLineEdit>(f, "txtLoginPassword")->setText("cambiada-despues");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(LoggedIn());
    EXPECT_EQ(Requests("StartSession"), 1u);
    EXPECT_EQ(::data->CurrentUser().password, "clave-de-pablo");
}

TEST_F(LoginTest, AStoppedDataModuleStillEndsTheLogInWithAMessage) {
    TframeLogin* f = login();
    Control<QLineEdit>(f, "txtLoginUsername")->setText("quien");
    f->timerValidateLoginFieldsTimer();
    f->btnLoginClick();
    Control<QLineEdit>(f, "txtLoginPassword")->setText("12345678");
    f->timerValidateLoginFieldsTimer();
    // A data module that has been shut down refuses the call; the worker's end must still come.
    ::data->Shutdown();
    f->btnLoginClick();
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(Part<TOverlay>(window.get(), "rctLoading")->isVisible());
    EXPECT_FALSE(Message().isEmpty());
    EXPECT_FALSE(LoggedIn());
}

}  // namespace

TEST_F(LoginTest, ReturnInThePasswordFieldLogsInOnceTheButtonAllowsIt) {
    Seed(service, "tomas", "tomas@example.test", "clave-de-tomas");
    NewWindow();
    TframeLogin* f = login();
    Type(Control<QLineEdit>(f, "txtLoginUsername"), "tomas");
    f->timerValidateLoginFieldsTimer();
    QTest::keyClick(Control<QLineEdit>(f, "txtLoginUsername"), Qt::Key_Return);
    ASSERT_EQ(Control<QStackedWidget>(f, "tcLoginFields")->currentWidget(),
              Control<QWidget>(f, "tiLoginPassword"));
    // Too short: the button is off, so Return does nothing and the field keeps its focus.
    Type(Control<QLineEdit>(f, "txtLoginPassword"), "clave");
    f->timerValidateLoginFieldsTimer();
    QTest::keyClick(Control<QLineEdit>(f, "txtLoginPassword"), Qt::Key_Return);
    EXPECT_EQ(Requests("StartSession"), 0u);
    EXPECT_EQ(Control<QStackedWidget>(f, "tcLoginFields")->currentWidget(),
              Control<QWidget>(f, "tiLoginPassword"));
    Type(Control<QLineEdit>(f, "txtLoginPassword"), "-de-tomas");
    f->timerValidateLoginFieldsTimer();
    QTest::keyClick(Control<QLineEdit>(f, "txtLoginPassword"), Qt::Key_Return);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Requests("StartSession"), 1u);
    EXPECT_TRUE(LoggedIn());
    EXPECT_EQ(::data->CurrentUser().username, "tomas");
}

TEST_F(LoginTest, AKeyboardUserGetsPastAWrongPassword) {
    Seed(service, "ines", "ines@example.test", "clave-de-ines");
    NewWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TframeLogin* f = login();
    // Every key goes where a keyboard user's key goes: to the widget with the focus.
    const auto press = [&](Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
    };
    const auto type = [&](const QString& text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        Type(target, text);
        f->timerValidateLoginFieldsTimer();
    };
    Control<QLineEdit>(f, "txtLoginUsername")->setFocus();
    type("ines");
    press(Qt::Key_Return);
    type("clave-equivocada");
    press(Qt::Key_Return);
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Message(), lang::Translate(":invalid_user_password:"));
    EXPECT_TRUE(Control<QLineEdit>(f, "txtLoginPassword")->text().isEmpty());
    SaveScreenshot(window.get(), "login_wrong_password_message");

    // Return closes the message; the emptied password field has the focus for the next try.
    press(Qt::Key_Return);
    EXPECT_TRUE(Message().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(f, "txtLoginPassword"));
    type("clave-de-ines");
    press(Qt::Key_Return);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(LoggedIn());
    EXPECT_EQ(Requests("StartSession"), 2u);
}

// The log-in is hosted like any screen: it works with the host's data module, shows "loading" and its
// messages through the host, and reports a session only when one opened.
TEST(LoginScreen, HostedByATestHostItUsesOnlyTheHost) {
    lang::SetActiveLanguage(QStringLiteral("EN"));
    testsupport::TempDir docs;
    TdataOptions options;
    options.documentsDir = docs.path();
    options.service.baseUrl = "https://127.0.0.1:1/";
    options.service.connectTimeoutMs = 3000;
    options.service.totalTimeoutMs = 8000;
    Tdata dm(options);
    ASSERT_TRUE(dm.OpenDatabase(QString()));
    TestScreenHost host;
    host.dataModule = &dm;
    std::vector<bool> sessions;
    TframeLogin login(
        host, [&](bool offline) { sessions.push_back(offline); }, &host.window);
    Control<QLineEdit>(&login, "txtLoginUsername")->setText("lucia");
    login.timerValidateLoginFieldsTimer();
    login.btnLoginClick();
    Control<QLineEdit>(&login, "txtLoginPassword")->setText("clave-de-lucia");
    login.timerValidateLoginFieldsTimer();
    login.btnLoginClick();
    EXPECT_TRUE(host.loadingShown);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !login.IsBusy(); }));
    EXPECT_FALSE(host.loadingShown);
    EXPECT_EQ(host.loadingTexts, QStringList{lang::Translate(":hint_start_session:")});
    EXPECT_EQ(host.messages, QStringList{UnreachableMessage("127.0.0.1:1")});
    EXPECT_TRUE(sessions.empty());
    dm.Shutdown();
}
