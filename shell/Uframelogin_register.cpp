// TframeLogin: the registration's first steps (the names, the account fields with the check of the
// user name, the mailed code) and the new account's picture.
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "shell/CameraSource.h"
#include "shell/ProfilePicture.h"
#include "shell/Uframelogin.h"
#include "shell/Ufrmcamerapreview.h"
#include "ui/JobRunner.h"
#include "ui/ScreenHost.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

void TframeLogin::timerValidateFieldTimer() {
    if (tcRegister->currentWidget() == tiRegisterAccount) {
        int valid = 0;
        const QString email = txtTegisterNewEmail->text();
        const QString password = txtRegisterPassword->text();
        const QString repeat = txtRegisterRepeatPassword->text();
        const auto judge = [&](QLabel* validator, const QString& text, bool good, const char* reason) {
            if (text.isEmpty()) return SetValidator(validator, "");
            SetValidator(validator, good ? "check" : "cancel", reason);
            if (good) ++valid;
        };
        judge(imgNewEmailValidator, email, IsValidEmail(email), ":email_not_valid:");
        judge(imgNewPasswordValidator, password, password.size() >= 8, ":password_too_short:");
        judge(imgRepeatPasswordValidator, repeat, repeat == password, ":passwords_differ:");
        if (!busy) btnRegister->setEnabled(valid == 3);
        return;
    }
    const QString name = txtRegisterUsername->text();
    const QString showName = txtRegisterShowName->text();
    // Set once per tick: a button switched off and on again would drop the keyboard focus it has.
    if (tcRegister->currentWidget() == tiRegisterFinish)
        btnRegister->setEnabled(!busy);
    else if (!busy)
        btnRegister->setEnabled(userNameAvailable && showName.size() >= 5 && queriedUserName == name);
    if (showName.isEmpty())
        SetValidator(imgShowNameValidator, "");
    else
        SetValidator(imgShowNameValidator, showName.size() >= 5 ? "check" : "cancel",
                     ":show_name_too_short:");
    // The name can change only on its own step; later steps never start a check that would hold
    // their button up.
    if (!busy && queriedUserName != name && tcRegister->currentWidget() == tiRegisterUsername)
        CreateValidateUserThread();
}

void TframeLogin::CreateValidateUserThread() {
    userNameAvailable = false;
    const QString name = txtRegisterUsername->text();
    if (name.size() < 2) {
        SetValidator(imgUsernameValidator, "");
        return;
    }
    // A check that got no usable reply is repeated, but not on every tick.
    if (name == failedUserName && failedUserCheck.isValid() && failedUserCheck.elapsed() < kUserCheckRetryMs)
        return;
    Tdata* dm = host_.Data();
    if (busy || dm == nullptr) return;
    busy = true;
    jobs_.Run([dm, name] { return dm->Accounts().UserExists(name); },
              [this, name](std::optional<int32_t> code) { UserCheckFinished(code, name); });
}

void TframeLogin::UserCheckFinished(const std::optional<int32_t>& code, const QString& name) {
    busy = false;
    const bool current = name == txtRegisterUsername->text();
    if (!code || *code == Tdata::kNoReply) {
        // No answer says nothing about the name: it stays unqueried and is asked again later.
        userNameAvailable = false;
        failedUserName = name;
        failedUserCheck.start();
        if (current) SetValidator(imgUsernameValidator, "");
        return;
    }
    failedUserName.clear();
    userNameAvailable = *code == 0;
    queriedUserName = name;
    if (current)
        SetValidator(imgUsernameValidator, userNameAvailable ? "check" : "cancel", ":user_name_taken:");
    timerValidateFieldTimer();
}

void TframeLogin::StartSendCodeThread() {
    Tdata* dm = host_.Data();
    if (busy || dm == nullptr) return;
    const QString email = txtTegisterNewEmail->text();
    busy = true;
    btnRegister->setEnabled(false);
    host_.ShowLoading(lang::Translate(":sending_code:"));
    jobs_.Run([dm, email] { return dm->Accounts().SendValidationCode(email); },
              [this](std::optional<int32_t> code) {
                  busy = false;
                  host_.HideLoading();
                  if (!code || *code != 0) {
                      btnRegister->setEnabled(true);
                      FocusCurrentStep();
                      host_.ShowMessage(lang::Translate(":error_sending_code:"));
                      return;
                  }
                  slide::ToPage(tcRegister, tiValidationCode, slide::Direction::Normal);
                  FocusCurrentStep();
              });
}

// --- the new account's picture ---

void TframeLogin::cirUserProfilePhotoClick() {
    if (busy) return;
    const QString file = OpenPictureDialog(this);
    if (file.isEmpty()) return;
    const std::optional<QImage> picture = PrepareProfilePicture(LoadPictureFile(file));
    if (!picture) {
        host_.ShowMessage(lang::Translate(":invalid_picture:"));
        return;
    }
    SetPicture(*picture);
}

void TframeLogin::imgTakePhotoFromCameraClick() {
    if (busy) return;
    std::unique_ptr<CameraFrameSource> source = MakeCameraFrameSource();
    if (!source || !source->Available()) {
        host_.ShowMessage(lang::Translate(":no_camera:"));
        return;
    }
    const QSize size = TfrmCameraPreview::PreviewSize(source->CaptureSize());
    TfrmCameraPreview preview(this, std::move(source));
    preview.setFixedSize(size);
    preview.SetCameraActive(true);
    preview.exec();
    if (!preview.PhotoTaken()) return;
    const std::optional<QImage> picture = PrepareProfilePicture(preview.ResultPicture());
    if (picture) SetPicture(*picture);
}
