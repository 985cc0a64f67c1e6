#include "tests/shell/LoginFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include "shell/Ufrmlang.h"
#include "ui/Ugeneralthread.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

QImage FakeCamera::Frame(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QPainter p(&img);
    const int w = size.width(), h = size.height();
    const int side = std::min(w, h);
    p.fillRect(QRect((w - side) / 2, (h - side) / 2, side, side), QColor(30, 170, 60));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(std::max(12, side / 10));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QStringLiteral("FAKE CAMERA\n%1 x %2").arg(w).arg(h));
    return img;
}

void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void LoginTest::SetUp() {
    NewWindow();
}

void LoginTest::TearDown() {
    SetCameraSourceFactoryForTesting(nullptr);
    TframeLogin::SetEncryptBytesForTesting(nullptr);
    window.reset();
}

void LoginTest::NewWindow(const std::string& baseUrl) {
    window.reset();
    TfrmMain::Options options;
    options.dataOptions.documentsDir = docs.path();
    options.dataOptions.service.baseUrl = baseUrl.empty() ? service.BaseUrl() : baseUrl;
    options.dataOptions.service.caFile = service.CaFile().string();
    options.dataOptions.service.connectTimeoutMs = 3000;
    options.dataOptions.service.totalTimeoutMs = 8000;
    window = std::make_unique<TfrmMain>(system, std::move(options));
    ASSERT_TRUE(FormCreateInEnglish(*window));
    window->show();
}

bool LoginTest::WaitIdle(std::chrono::milliseconds limit) {
    const bool idle = WaitServingGui([this] { return !login()->IsBusy(); }, limit);
    Pump(10);
    return idle;
}

void LoginTest::LogIn(const QString& user, const QString& password) {
    TframeLogin* f = login();
    Control<QLineEdit>(f, "txtLoginUsername")->setText(user);
    f->timerValidateLoginFieldsTimer();
    ASSERT_TRUE(Control<QPushButton>(f, "btnLogin")->isEnabled());
    f->btnLoginClick();
    Control<QLineEdit>(f, "txtLoginPassword")->setText(password);
    f->timerValidateLoginFieldsTimer();
    ASSERT_TRUE(Control<QPushButton>(f, "btnLogin")->isEnabled());
    f->btnLoginClick();
    ASSERT_TRUE(WaitIdle());
}

void LoginTest::FieldTick() {
    login()->timerValidateFieldTimer();
    ASSERT_TRUE(WaitIdle());
    login()->timerValidateFieldTimer();
}

void LoginTest::Register(const QString& showName, const QString& user, const QString& email,
                         const QString& password) {
    TframeLogin* f = login();
    f->lblNewAccountClick();
    Type(Control<QLineEdit>(f, "txtRegisterShowName"), showName);
    Type(Control<QLineEdit>(f, "txtRegisterUsername"), user);
    FieldTick();
    ASSERT_TRUE(Control<QPushButton>(f, "btnRegister")->isEnabled());
    f->btnRegisterClick();
    ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiRegisterAccount"));
    Type(Control<QLineEdit>(f, "txtTegisterNewEmail"), email);
    Control<QLineEdit>(f, "txtRegisterPassword")->setText(password);
    Control<QLineEdit>(f, "txtRegisterRepeatPassword")->setText(password);
    FieldTick();
    ASSERT_TRUE(Control<QPushButton>(f, "btnRegister")->isEnabled());
    f->btnRegisterClick();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiValidationCode"))
        << Message().toStdString();
    Type(Control<QLineEdit>(f, "txtCode"), service.LastCode(email));
    f->btnRegisterClick();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Control<QStackedWidget>(f, "tcRegister")->currentWidget(),
              Control<QWidget>(f, "tiRegisterFinish"))
        << Message().toStdString();
    f->btnRegisterClick();
    ASSERT_TRUE(WaitIdle());
}

QString LoginTest::Message() const {
    return Part<TOverlay>(window.get(), "rctGeneralMessage")->isVisible()
               ? Part<QLabel>(window.get(), "lblPublicMessage")->text()
               : QString();
}

void LoginTest::CloseMessage() {
    window->btnCloseOwnMessageClick();
}

bool LoginTest::LoggedIn() const {
    return Part<QStackedWidget>(window.get(), "tcProgramModules")->currentWidget() ==
           Part<QWidget>(window.get(), "tiModuleMain");
}
