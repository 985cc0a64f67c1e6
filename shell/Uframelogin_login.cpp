// TframeLogin: the log-in page (user name, then password) and the way back from either page.
#include <QUrl>

#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "shell/Uframelogin.h"
#include "ui/JobRunner.h"
#include "ui/ScreenHost.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"

void TframeLogin::timerValidateLoginFieldsTimer() {
    if (busy) return;
    if (tcLoginFields->currentWidget() == tiLoginUser)
        btnLogin->setEnabled(txtLoginUsername->text().size() >= 2);
    else
        btnLogin->setEnabled(txtLoginPassword->text().size() >= 8);
}

void TframeLogin::btnLoginClick() {
    if (busy) return;
    if (tcLoginFields->currentWidget() == tiLoginUser) {
        lang::SetLangText(btnLogin, ":login:");
        slide::ToPage(tcLoginFields, tiLoginPassword, slide::Direction::Normal);
        btnBack->show();
        txtLoginPassword->setFocus();
        btnLogin->setEnabled(txtLoginPassword->text().size() >= 8);
        return;
    }
    btnBack->hide();
    StartSessionThread();
}

void TframeLogin::txtLoginUsernameReturn() {
    if (btnLogin->isEnabled()) btnLoginClick();
}

void TframeLogin::StartSessionThread() {
    Tdata* dm = host_.Data();
    if (busy || dm == nullptr) return;
    // Taken here, on the GUI thread: what the job sends and what the success hand-over loads.
    const QString user = txtLoginUsername->text();
    const QString password = txtLoginPassword->text();
    busy = true;
    btnLogin->setEnabled(false);
    host_.ShowLoading(lang::Translate(":hint_start_session:"));
    jobs_.Run(
        [dm, user, password] { return dm->Accounts().StartSession(user, password); },
        [this, user, password](std::optional<QJsonObject> reply) { LoginFinished(reply, user, password); });
}

void TframeLogin::LoginFinished(const std::optional<QJsonObject>& reply, const QString& user,
                                const QString& password) {
    busy = false;
    host_.HideLoading();
    FocusCurrentStep();
    const auto refuseWith = [this](const QString& text) {
        host_.ShowMessage(text);
        btnBack->show();
        timerValidateLoginFieldsTimer();
    };
    const auto refuse = [&](const char* key) { refuseWith(lang::Translate(key)); };
    // A refused password is emptied, and the field has the focus again once the message is closed:
    // the next try is typed at once.
    const auto refusePassword = [&] {
        txtLoginPassword->clear();
        txtLoginPassword->setFocus(Qt::OtherFocusReason);
        refuse(":invalid_user_password:");
    };
    Tdata* dm = host_.Data();
    if (!reply || dm == nullptr) return refuse(":connection_timeout:");
    sessionReply = *reply;
    const int32_t code = Tdata::ReplyCode(*reply);
    if (code == -8 || code == -9) return refusePassword();
    if (code == 0) {
        if (!dm->Accounts().LoadUserFromDb(user, password)) return refuse(":connection_timeout:");
        return EnterSession(false);
    }
    if (code == Tdata::kNoReply) {
        // The service cannot be reached: a user who logged in online here before may work offline.
        if (dm->Accounts().CheckUserInDb(user, password) && dm->Accounts().LoadUserFromDb(user, password)) {
            EnterSession(true);
            // Nothing reaches the service until the next log-in: the user must know.
            host_.ShowMessage(lang::Translate(":offline_session_notice:"));
            return;
        }
        // A user known here typed a wrong password.
        if (dm->Accounts().IsUserInDb(user)) return refusePassword();
        // A user never seen here needs the service: say which one could not be reached.
        return refuseWith(lang::Translate(":service_unreachable:").arg(ServiceAddress(*dm)) + "\n" +
                          lang::Translate(":off_msg_init_session:"));
    }
    refuse(":connection_timeout:");
}

QString TframeLogin::ServiceAddress(const Tdata& dm) {
    const QUrl url(dm.ServiceBaseUrl());
    QString host = url.host();
    if (host.contains(QLatin1Char(':'))) host = "[" + host + "]";  // an IPv6 address
    return host + ":" + QString::number(url.port(Tdata::kServicePort));
}

void TframeLogin::EnterSession(bool offline) {
    timerValidateField->stop();
    timerValidateLoginFields->stop();
    if (onLoggedIn_) onLoggedIn_(offline);
}

void TframeLogin::btnBackClick() {
    if (tcLoginMain->currentWidget() == tiLogin) {
        btnBack->hide();
        slide::ToPage(tcLoginFields, tiLoginUser, slide::Direction::Reversed);
        txtLoginUsername->setFocus();
        return;
    }
    QWidget* step = tcRegister->currentWidget();
    if (step == tiRegisterUsername) {
        timerValidateField->stop();
        timerValidateLoginFields->start();
        tcLoginFields->setCurrentWidget(tiLoginUser);
        btnBack->hide();
        lang::SetLangText(lblTitle, ":velmorant_login_title:");
        slide::ToPage(tcLoginMain, tiLogin, slide::Direction::Reversed);
        FocusCurrentStep();
    } else if (step == tiRegisterAccount) {
        slide::ToPage(tcRegister, tiRegisterUsername, slide::Direction::Reversed);
    } else {
        slide::ToPage(tcRegister, tiRegisterAccount, slide::Direction::Reversed);
    }
}

void TframeLogin::lblNewAccountClick() {
    if (busy) return;
    btnBack->show();
    lang::SetLangText(lblTitle, ":velmorant_register_title:");
    timerValidateLoginFields->stop();
    timerValidateField->start();
    slide::ToPage(tcLoginMain, tiRegister, slide::Direction::Normal);
    txtRegisterShowName->setFocus();
}
