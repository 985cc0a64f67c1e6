// Pictures of every log-in and registration step, in Spanish, English and Japanese, for people to
// look at: <build>/screenshots/login_<code>_<step>.png.
#include "shell/Ufrmcamerapreview.h"
#include "tests/shell/LoginFixture.h"
#include "ui/Ulang.h"

namespace {

TEST_F(LoginTest, ScreenshotsOfEveryStep) {
    testsupport::ServiceUser taken;
    taken.username = "ocupado";
    taken.email = "ocupado@example.test";
    service.AddUser(taken);
    for (const char* code : {"ES", "EN", "JP"}) {
        SCOPED_TRACE(code);
        NewWindow();
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        TframeLogin* f = login();
        const auto shot = [&](const char* step) {
            Pump(30);
            SaveScreenshot(window.get(), std::string("login_") + code + "_" + step);
        };
        Type(Control<QLineEdit>(f, "txtLoginUsername"), QString::fromUtf8("nuña"));
        f->timerValidateLoginFieldsTimer();
        shot("1_user");
        f->btnLoginClick();
        Type(Control<QLineEdit>(f, "txtLoginPassword"), "clave-de-prueba");
        f->timerValidateLoginFieldsTimer();
        shot("2_password");
        f->btnLoginClick();
        ASSERT_TRUE(WaitIdle());
        shot("3_refused");
        CloseMessage();

        f->lblNewAccountClick();
        Type(Control<QLineEdit>(f, "txtRegisterShowName"), "Ana");
        Type(Control<QLineEdit>(f, "txtRegisterUsername"), "ocupado");
        FieldTick();
        shot("4_register_name_crosses");
        Control<QLineEdit>(f, "txtRegisterShowName")->setText(QString::fromUtf8("Ana María Peña"));
        Control<QLineEdit>(f, "txtRegisterUsername")
            ->setText(code == std::string("ES")   ? "anamaria"
                      : code == std::string("EN") ? "annmarie"
                                                  : "hanako");
        FieldTick();
        shot("5_register_name_ticks");
        f->btnRegisterClick();
        Type(Control<QLineEdit>(f, "txtTegisterNewEmail"), "a@bcom");
        Type(Control<QLineEdit>(f, "txtRegisterPassword"), "corta");
        Type(Control<QLineEdit>(f, "txtRegisterRepeatPassword"), "otra");
        f->timerValidateFieldTimer();
        shot("6_register_account_crosses");
        const QString email = QString::fromLatin1(code).toLower() + "@example.test";
        Control<QLineEdit>(f, "txtTegisterNewEmail")->setText(email);
        Control<QLineEdit>(f, "txtRegisterPassword")->setText("clave-de-prueba");
        Control<QLineEdit>(f, "txtRegisterRepeatPassword")->setText("clave-de-prueba");
        f->timerValidateFieldTimer();
        shot("7_register_account_ticks");
        f->btnRegisterClick();
        ASSERT_TRUE(WaitIdle());
        Type(Control<QLineEdit>(f, "txtCode"), service.LastCode(email));
        shot("8_register_code");
        f->btnRegisterClick();
        ASSERT_TRUE(WaitIdle());
        shot("9_register_finished");
        f->btnRegisterClick();
        ASSERT_TRUE(WaitIdle());
        shot("10_logged_in");
    }

    lang::SetActiveLanguage("EN");
    auto source = std::make_unique<FakeCamera>(QSize(640, 480));
    FakeCamera* camera = source.get();
    TfrmCameraPreview form(window.get(), std::move(source));
    form.setFixedSize(TfrmCameraPreview::PreviewSize(QSize(640, 480)));
    form.SetCameraActive(true);
    form.show();
    camera->Push(FakeCamera::Frame(QSize(640, 480)));
    Pump(50);
    SaveScreenshot(&form, "camera_form_live");
}

}  // namespace
