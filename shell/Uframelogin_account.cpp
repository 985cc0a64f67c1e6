// TframeLogin: the registration's last steps: the mailed code checked, the account's keys made and
// sealed, the account registered, and its first session.
#include <mutex>

#include "cipher/Ucorezarnith.h"
#include "data/ResultCodes.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "platform/Log.h"
#include "shell/Uframelogin.h"
#include "ui/AccessibleWidgets.h"
#include "ui/JobRunner.h"
#include "ui/Jobs.h"
#include "ui/ScreenHost.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

std::mutex& EncryptLock() {
    static std::mutex m;
    return m;
}

TframeLogin::EncryptFn& EncryptHook() {
    static TframeLogin::EncryptFn hook;
    return hook;
}

int EncryptKeyBlob(std::span<const uint8_t> in, const DNA& key, std::vector<uint8_t>& out) {
    TframeLogin::EncryptFn hook;
    {
        std::lock_guard lk(EncryptLock());
        hook = EncryptHook();
    }
    return hook ? hook(in, key, out) : EncryptBytes(in, key, out);
}

}  // namespace

struct TframeLogin::CodeResult {
    int32_t validation = Tdata::kNoReply;
    int32_t registration = Tdata::kNoReply;  // only when validation is 0
};

void TframeLogin::SetEncryptBytesForTesting(EncryptFn encrypt) {
    std::lock_guard lk(EncryptLock());
    EncryptHook() = std::move(encrypt);
}

void TframeLogin::btnRegisterClick() {
    if (busy) return;
    QWidget* step = tcRegister->currentWidget();
    if (step == tiRegisterUsername) {
        btnRegister->setEnabled(false);
        slide::ToPage(tcRegister, tiRegisterAccount, slide::Direction::Normal);
        txtTegisterNewEmail->setFocus();
    } else if (step == tiRegisterAccount) {
        StartSendCodeThread();
    } else if (step == tiValidationCode) {
        ValidateCodeThread();
    } else if (step == tiRegisterFinish) {
        StartRegisterSessionThread();
    }
}

void TframeLogin::ValidateCodeThread() {
    const QString code = txtCode->text();
    const QString email = txtTegisterNewEmail->text();
    Tdata* dm = host_.Data();
    if (code.size() != 6 || email.size() < 3 || busy || dm == nullptr) return;
    const QString user = txtRegisterUsername->text();
    const QString showName = txtRegisterShowName->text();
    const QString password = txtRegisterPassword->text();
    const QImage picture = cirUserProfilePhoto->Picture().copy();
    busy = true;
    btnRegister->setEnabled(false);
    host_.ShowLoading(lang::Translate(":validating_code:"));
    jobs_.Run(
        [=] {
            CodeResult r;
            r.validation = dm->Accounts().ValidateCode(email, code);
            if (r.validation != 0) return r;
            // The account: a fresh key pair and own DNA, the private key and the DNA sealed under
            // the credential DNA. Nothing is registered unless both seal.
            const std::optional<NewAccountKeys> keys =
                UserAccounts::MakeAccountKeys(email, password, EncryptKeyBlob);
            if (!keys) {
                r.registration = resultcodes::kKeysNotSealed;
                VLOG_FAILED(r.registration);
                return r;
            }
            r.registration = dm->Accounts().RegisterUser(user, showName, email, password, picture, keys->pub,
                                                         keys->sealedPrv, keys->sealedDna);
            return r;
        },
        [this](std::optional<CodeResult> result) { CodeFinished(result); });
}

void TframeLogin::CodeFinished(const std::optional<CodeResult>& result) {
    busy = false;
    host_.HideLoading();
    // The focus goes back to the code before any message is shown, so closing the message leaves it
    // there; once the account exists, it goes to the button.
    FocusCurrentStep();
    const auto say = [this](const char* key) { host_.ShowMessage(lang::Translate(key)); };
    if (!result) {
        say(":connection_timeout:");
        btnRegister->setEnabled(true);
        return;
    }
    switch (result->validation) {
        case 0:
            if (result->registration == 0) {
                slide::ToPage(tcRegister, tiRegisterFinish, slide::Direction::Normal);
                lyPhotoContainer->hide();
                btnBack->hide();
                btnRegister->setEnabled(true);
                FocusCurrentStep();
                // The page says it in a label, which the focus on its button does not read.
                Announce(this, lang::Translate(":user_created_successfully:"));
                return;
            }
            say(result->registration == resultcodes::kKeysNotSealed ? ":key_generation_failed:"
                                                                    : ":connection_timeout:");
            btnRegister->setEnabled(true);
            return;
        case -4:
            say(":expired_code:");
            btnRegister->setEnabled(true);
            txtCode->clear();
            return;
        case -3:
            say(":invalid_code:");
            btnRegister->setEnabled(true);
            return;
        default:
            say(":connection_timeout:");
            btnRegister->setEnabled(false);
            return;
    }
}

void TframeLogin::StartRegisterSessionThread() {
    Tdata* dm = host_.Data();
    if (busy || dm == nullptr) return;
    const QString user = txtRegisterUsername->text();
    const QString password = txtRegisterPassword->text();
    busy = true;
    btnRegister->setEnabled(false);
    host_.ShowLoading(lang::Translate(":hint_start_session:"));
    jobs_.Run([dm, user, password] { return dm->Accounts().StartSession(user, password); },
              [this, user, password](std::optional<QJsonObject> reply) {
                  RegisterSessionFinished(reply, user, password);
              });
}

void TframeLogin::RegisterSessionFinished(const std::optional<QJsonObject>& reply, const QString& user,
                                          const QString& password) {
    busy = false;
    host_.HideLoading();
    FocusCurrentStep();
    const int32_t code = reply ? Tdata::ReplyCode(*reply) : Tdata::kNoReply;
    if (reply) registerSessionReply = *reply;
    Tdata* dm = host_.Data();
    if (code == 0 && dm != nullptr && dm->Accounts().LoadUserFromDb(user, password))
        return EnterSession(false);
    const char* key = (code == -8 || code == -9) ? ":invalid_user_password:" : ":connection_timeout:";
    host_.ShowMessage(lang::Translate(key));
    btnRegister->setEnabled(true);
}
