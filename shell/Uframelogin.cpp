#include "shell/Uframelogin.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <mutex>

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "data/Udatamodule.h"
#include "platform/GuiThread.h"
#include "platform/SecureWipe.h"
#include "shell/Ucamerasource.h"
#include "shell/Ufrmcamerapreview.h"
#include "shell/Ufrmmain.h"
#include "shell/Uprofilepicture.h"
#include "shell/base/Ugeneralthread.h"
#include "shell/base/Ulang.h"
#include "shell/base/Uslide.h"
#include "shell/base/Uwidgets.h"

const QString TframeLogin::kShowNameChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzñABCDEFGHIJKLMNOPQRSTUVWXYZÑáéíóúÁÉÍÓÚ '.");
const QString TframeLogin::kUserNameChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzñABCDEFGHIJKLMNOPQRSTUVWXYZÑáéíóúÁÉÍÓÚ_0123456789'.");
const QString TframeLogin::kEmailChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzñABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.@");
const QString TframeLogin::kLoginUserChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzñABCDEFGHIJKLMNOPQRSTUVWXYZÑáéíóúÁÉÍÓÚ0123456789-_.@'");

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

// An edit that accepts only the given characters, at most maxLength of them.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* promptKey, int maxLength,
                    const QString& accepted, const char* style) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    lang::SetLangText(edit, promptKey);
    if (!accepted.isEmpty()) {
        const QRegularExpression rule("[" + QRegularExpression::escape(accepted) + "]*");
        edit->setValidator(new QRegularExpressionValidator(rule, edit));
    }
    SetStyleLookup(edit, style);
    edit->setMinimumHeight(40);
    // Return leaves the edit.
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit] { edit->clearFocus(); });
    return edit;
}

QLabel* MakeValidator(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(24, 24);
    label->setScaledContents(true);
    label->setProperty("validState", QString());
    label->hide();
    return label;
}

// An edit with its validator beside it.
QWidget* Row(QWidget* parent, QLineEdit* edit, QLabel* validator) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    edit->setParent(row);
    layout->addWidget(edit, 1);
    auto* holder = new QWidget(row);
    holder->setFixedSize(24, 24);
    validator->setParent(holder);
    layout->addWidget(holder);
    return row;
}

QImage Tick(bool good) {
    QImage img(36, 36, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(good ? QColor(0x1E, 0x9E, 0x5A) : QColor(0xD9, 0x30, 0x25));
    p.drawEllipse(QRectF(1, 1, 34, 34));
    QPen pen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (good) {
        p.drawPolyline(QPolygonF({QPointF(10, 18.5), QPointF(15.5, 24), QPointF(26, 12.5)}));
    } else {
        p.drawLine(QPointF(12, 12), QPointF(24, 24));
        p.drawLine(QPointF(24, 12), QPointF(12, 24));
    }
    return img;
}

// The default profile picture: a grey silhouette on a light disc, 80 x 80.
QImage DefaultUserPicture() {
    QImage img(80, 80, QImage::Format_RGB32);
    img.fill(QColor(0xDD, 0xE4, 0xF0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x97, 0xB0));
    p.drawEllipse(QRectF(26, 14, 28, 28));
    QPainterPath body;
    body.addEllipse(QRectF(12, 46, 56, 50));
    p.drawPath(body);
    return img;
}

QLabel* MakeText(QWidget* parent, const char* name, const char* key, const char* style) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    lang::SetLangText(label, key);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    SetStyleLookup(label, style);
    return label;
}

QWidget* Page(QStackedWidget* stack, const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    stack->addWidget(page);
    return page;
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

bool TframeLogin::IsValidEmail(const QString& email) {
    static const QRegularExpression rule(
        QStringLiteral("^([a-zA-Z0-9_\\-.]+)@([a-zA-Z0-9_\\-.]+)\\.([a-zA-Z]{2,10})$"));
    return rule.match(email).hasMatch();
}

TframeLogin::TframeLogin(QWidget* parent) : QWidget(parent) {
    setObjectName("frameLogin");
    SetStyleLookup(this, "loginframestyle");
    setAttribute(Qt::WA_StyledBackground);
    imgCheck = Tick(true);
    imgCancel = Tick(false);
    imgUserTemplate = DefaultUserPicture();

    btnBack = new QPushButton(this);
    btnBack->setObjectName("btnBack");
    lang::SetLangText(btnBack, ":go_back:");
    SetStyleLookup(btnBack, "btnMinimBack");
    btnBack->setCursor(Qt::PointingHandCursor);
    btnBack->hide();
    lblTitle = MakeText(this, "lblTitle", ":velmorant_login_title:", "logintitlestyle");

    auto* card = new QFrame(this);
    card->setObjectName("rctLoginCard");
    SetStyleLookup(card, "logincardstyle");
    card->setFixedWidth(440);
    tcLoginMain = new QStackedWidget(card);
    tcLoginMain->setObjectName("tcLoginMain");
    tiLogin = Page(tcLoginMain, "tiLogin");
    tiRegister = Page(tcLoginMain, "tiRegister");
    BuildLoginPage();
    BuildRegisterPage();
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(32, 28, 32, 28);
    cardLayout->addWidget(tcLoginMain);

    auto* logo = new QLabel(this);
    logo->setObjectName("imgLoginLogo");
    logo->setPixmap(QPixmap(":/img/logo.png").scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* product = new QLabel(QStringLiteral("VELMORANT"), this);
    product->setObjectName("lblLoginProduct");
    SetStyleLookup(product, "productlabelstyle");

    // The back button's row keeps its height while the button is hidden, so nothing below moves.
    auto* topRow = new QWidget(this);
    topRow->setObjectName("lyLoginTop");
    topRow->setFixedHeight(34);
    btnBack->setParent(topRow);
    auto* top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(btnBack, 0, Qt::AlignLeft);
    top->addStretch();
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(logo);
    footer->addWidget(product);
    footer->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    outer->addWidget(topRow);
    outer->addWidget(lblTitle);
    outer->addSpacing(10);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();
    outer->addLayout(footer);

    timerValidateLoginFields = new QTimer(this);
    timerValidateLoginFields->setObjectName("timerValidateLoginFields");
    timerValidateLoginFields->setInterval(100);
    timerValidateField = new QTimer(this);
    timerValidateField->setObjectName("timerValidateField");
    timerValidateField->setInterval(100);
    connect(timerValidateLoginFields, &QTimer::timeout, this, &TframeLogin::timerValidateLoginFieldsTimer);
    connect(timerValidateField, &QTimer::timeout, this, &TframeLogin::timerValidateFieldTimer);
    timerValidateLoginFields->start();

    connect(btnBack, &QPushButton::clicked, this, &TframeLogin::btnBackClick);
    connect(btnLogin, &QPushButton::clicked, this, &TframeLogin::btnLoginClick);
    connect(lblNewAccount, &TClickLabel::clicked, this, &TframeLogin::lblNewAccountClick);
    connect(txtLoginUsername, &QLineEdit::returnPressed, this, &TframeLogin::txtLoginUsernameReturn);
    connect(txtLoginPassword, &QLineEdit::returnPressed, this, &TframeLogin::txtLoginUsernameReturn);
    connect(btnRegister, &QPushButton::clicked, this, &TframeLogin::btnRegisterClick);
    connect(cirUserProfilePhoto, &TCircleImage::clicked, this, &TframeLogin::cirUserProfilePhotoClick);
    connect(imgTakePhotoFromCamera, &TCircleImage::clicked, this, &TframeLogin::imgTakePhotoFromCameraClick);
    SetPicture(imgUserTemplate);
}

TframeLogin::~TframeLogin() = default;

void TframeLogin::BuildLoginPage() {
    tcLoginFields = new QStackedWidget(tiLogin);
    tcLoginFields->setObjectName("tcLoginFields");
    tiLoginUser = Page(tcLoginFields, "tiLoginUser");
    tiLoginPassword = Page(tcLoginFields, "tiLoginPassword");
    txtLoginUsername = MakeEdit(tiLoginUser, "txtLoginUsername", ":user_or_email:", 64, kLoginUserChars,
                                "editUserNameStyle");
    txtLoginPassword =
        MakeEdit(tiLoginPassword, "txtLoginPassword", ":password:", 64, {}, "editPasswordStyle");
    txtLoginPassword->setEchoMode(QLineEdit::Password);
    // Return in either log-in field is the log-in button's (txtLoginUsernameReturn), not a focus move.
    disconnect(txtLoginUsername, &QLineEdit::returnPressed, txtLoginUsername, nullptr);
    disconnect(txtLoginPassword, &QLineEdit::returnPressed, txtLoginPassword, nullptr);
    for (auto [page, edit] :
         {std::pair{tiLoginUser, txtLoginUsername}, std::pair{tiLoginPassword, txtLoginPassword}}) {
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(edit);
        l->addStretch();
    }
    tcLoginFields->setFixedHeight(48);
    btnLogin = new QPushButton(tiLogin);
    btnLogin->setObjectName("btnLogin");
    lang::SetLangText(btnLogin, ":next:");
    SetStyleLookup(btnLogin, "btnLogginStyle");
    btnLogin->setEnabled(false);
    btnLogin->setCursor(Qt::PointingHandCursor);
    lblNewAccount = new TClickLabel(tiLogin);
    lblNewAccount->setObjectName("lblNewAccount");
    lang::SetLangText(lblNewAccount, ":no_account_yet:");
    SetStyleLookup(lblNewAccount, "linklabelstyle");
    lblNewAccount->setAlignment(Qt::AlignCenter);
    lblNewAccount->setCursor(Qt::PointingHandCursor);

    auto* mark = new QLabel(tiLogin);
    mark->setObjectName("imgLoginMark");
    mark->setPixmap(
        QPixmap(":/img/logo.png").scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    mark->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(tiLogin);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(mark);
    layout->addSpacing(8);
    layout->addWidget(tcLoginFields);
    layout->addWidget(btnLogin);
    layout->addSpacing(6);
    layout->addWidget(lblNewAccount);
    layout->addStretch();
}

void TframeLogin::BuildRegisterPage() {
    lyPhotoContainer = new QWidget(tiRegister);
    lyPhotoContainer->setObjectName("lyPhotoContainer");
    cirUserProfilePhoto = new TCircleImage(lyPhotoContainer);
    cirUserProfilePhoto->setObjectName("cirUserProfilePhoto");
    cirUserProfilePhoto->setFixedSize(80, 80);
    cirUserProfilePhoto->setCursor(Qt::PointingHandCursor);
    imgTakePhotoFromCamera = new TCircleImage(lyPhotoContainer);
    imgTakePhotoFromCamera->setObjectName("imgTakePhotoFromCamera");
    imgTakePhotoFromCamera->setFixedSize(30, 30);
    imgTakePhotoFromCamera->SetPicture(QImage(":/img/camera.png"));
    imgTakePhotoFromCamera->setCursor(Qt::PointingHandCursor);
    // Hidden once the account exists; it keeps its place so the wizard's button does not move.
    QSizePolicy keep = lyPhotoContainer->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lyPhotoContainer->setSizePolicy(keep);
    auto* photoRow = new QHBoxLayout(lyPhotoContainer);
    photoRow->setContentsMargins(0, 0, 0, 0);
    photoRow->addStretch();
    photoRow->addWidget(cirUserProfilePhoto);
    photoRow->addWidget(imgTakePhotoFromCamera, 0, Qt::AlignBottom);
    photoRow->addStretch();

    tcRegister = new QStackedWidget(tiRegister);
    tcRegister->setObjectName("tcRegister");
    tiRegisterUsername = Page(tcRegister, "tiRegisterUsername");
    tiRegisterAccount = Page(tcRegister, "tiRegisterAccount");
    tiValidationCode = Page(tcRegister, "tiValidationCode");
    tiRegisterFinish = Page(tcRegister, "tiRegisterFinish");

    lblWhoAreYou = MakeText(tiRegisterUsername, "lblWhoAreYou", ":who_are_you:", "loginheadingstyle");
    txtRegisterShowName = MakeEdit(tiRegisterUsername, "txtRegisterShowName", ":show_name:", 64,
                                   kShowNameChars, "editNameStyle");
    txtRegisterUsername = MakeEdit(tiRegisterUsername, "txtRegisterUsername", ":username:", 16,
                                   kUserNameChars, "editUserNameStyle");
    imgShowNameValidator = MakeValidator(tiRegisterUsername, "imgShowNameValidator");
    imgUsernameValidator = MakeValidator(tiRegisterUsername, "imgUsernameValidator");
    {
        auto* l = new QVBoxLayout(tiRegisterUsername);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        l->addWidget(lblWhoAreYou);
        l->addWidget(Row(tiRegisterUsername, txtRegisterShowName, imgShowNameValidator));
        l->addWidget(Row(tiRegisterUsername, txtRegisterUsername, imgUsernameValidator));
        l->addStretch();
    }

    lblAccount = MakeText(tiRegisterAccount, "lblAccount", ":account:", "loginheadingstyle");
    txtTegisterNewEmail =
        MakeEdit(tiRegisterAccount, "txtTegisterNewEmail", ":email:", 64, kEmailChars, "editEmailStyle");
    txtRegisterPassword =
        MakeEdit(tiRegisterAccount, "txtRegisterPassword", ":password:", 64, {}, "editPasswordStyle");
    txtRegisterRepeatPassword = MakeEdit(tiRegisterAccount, "txtRegisterRepeatPassword",
                                         ":repeat_password:", 64, {}, "editPasswordStyle");
    txtRegisterPassword->setEchoMode(QLineEdit::Password);
    txtRegisterRepeatPassword->setEchoMode(QLineEdit::Password);
    imgNewEmailValidator = MakeValidator(tiRegisterAccount, "imgNewEmailValidator");
    imgNewPasswordValidator = MakeValidator(tiRegisterAccount, "imgNewPasswordValidator");
    imgRepeatPasswordValidator = MakeValidator(tiRegisterAccount, "imgRepeatPasswordValidator");
    {
        auto* l = new QVBoxLayout(tiRegisterAccount);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        l->addWidget(lblAccount);
        l->addWidget(Row(tiRegisterAccount, txtTegisterNewEmail, imgNewEmailValidator));
        l->addWidget(Row(tiRegisterAccount, txtRegisterPassword, imgNewPasswordValidator));
        l->addWidget(Row(tiRegisterAccount, txtRegisterRepeatPassword, imgRepeatPasswordValidator));
        l->addStretch();
    }

    txtCode = MakeEdit(tiValidationCode, "txtCode", "", 6, QStringLiteral("0123456789"), "txtCodeStyle");
    txtCode->setPlaceholderText(QString());
    txtCode->setAlignment(Qt::AlignCenter);
    {
        auto* l = new QVBoxLayout(tiValidationCode);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        l->addWidget(MakeText(tiValidationCode, "lblValidationFriendly",
                              ":validation_friendly:", "loginheadingstyle"));
        l->addWidget(
            MakeText(tiValidationCode, "lblValidationCodeSent", ":validation_code_sent:", "logintextstyle"));
        l->addWidget(txtCode);
        l->addStretch();
    }
    {
        auto* l = new QVBoxLayout(tiRegisterFinish);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        auto* done = new QLabel(tiRegisterFinish);
        done->setObjectName("imgFinishTick");
        done->setPixmap(
            QPixmap::fromImage(imgCheck.scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        done->setAlignment(Qt::AlignCenter);
        l->addSpacing(10);
        l->addWidget(done);
        l->addWidget(
            MakeText(tiRegisterFinish, "lblFinishRegister", ":finish_register:", "loginheadingstyle"));
        l->addWidget(
            MakeText(tiRegisterFinish, "lblUserCreated", ":user_created_successfully:", "logintextstyle"));
        l->addStretch();
    }
    tcRegister->setFixedHeight(190);

    btnRegister = new QPushButton(tiRegister);
    btnRegister->setObjectName("btnRegister");
    lang::SetLangText(btnRegister, ":next:");
    SetStyleLookup(btnRegister, "btnLogginStyle");
    btnRegister->setEnabled(false);
    btnRegister->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(tiRegister);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(lyPhotoContainer);
    layout->addWidget(tcRegister);
    layout->addWidget(btnRegister);
    layout->addStretch();
}

template <class T>
void TframeLogin::RunWorker(std::function<T()> work, std::function<void(std::optional<T>)> done) {
    QPointer<TframeLogin> self(this);
    TGeneralThread::Start([self, work = std::move(work), done = std::move(done)]() mutable {
        std::optional<T> result;
        try {
            result = work();
        } catch (...) {
            result.reset();
        }
        // The last hand-over always runs, while the frame exists; it never waits for the GUI thread.
        platform::PostToGui(qApp, [self, done = std::move(done), result = std::move(result)] {
            if (self) done(result);
        });
    });
}

void TframeLogin::SetValidator(QLabel* validator, const char* state) {
    const QString s = QString::fromLatin1(state);
    if (validator->property("validState").toString() != s) {
        validator->setProperty("validState", s);
        if (s == "check")
            validator->setPixmap(QPixmap::fromImage(imgCheck));
        else if (s == "cancel")
            validator->setPixmap(QPixmap::fromImage(imgCancel));
        else
            validator->clear();
    }
    validator->setVisible(!s.isEmpty());
}

void TframeLogin::SetPicture(const QImage& picture) {
    cirUserProfilePhoto->SetPicture(picture.copy());
}

void TframeLogin::Reset() {
    btnBack->hide();
    timerValidateField->stop();
    timerValidateLoginFields->start();
    busy = false;
    userNameAvailable = false;
    queriedUserName.clear();
    failedUserName.clear();
    for (QLineEdit* edit : {txtLoginUsername, txtLoginPassword, txtRegisterUsername, txtRegisterShowName,
                            txtTegisterNewEmail, txtRegisterRepeatPassword, txtRegisterPassword, txtCode})
        edit->clear();
    lang::SetLangText(btnRegister, ":next:");
    tcLoginMain->setCurrentWidget(tiLogin);
    tcLoginFields->setCurrentWidget(tiLoginUser);
    tcRegister->setCurrentWidget(tiRegisterUsername);
    SetPicture(imgUserTemplate);
    txtLoginUsername->setFocus();
}

// --- log-in ---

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
    if (busy || ::data == nullptr) return;
    // Taken here, on the GUI thread: what the worker sends and what the success hand-over loads.
    const QString user = txtLoginUsername->text();
    const QString password = txtLoginPassword->text();
    busy = true;
    btnLogin->setEnabled(false);
    if (frmMain) frmMain->ShowLoading(lang::Translate(":hint_start_session:"));
    Tdata* dm = ::data;
    RunWorker<QJsonObject>(
        [dm, user, password] { return dm->StartSession(user, password); },
        [this, user, password](std::optional<QJsonObject> reply) { LoginFinished(reply, user, password); });
}

void TframeLogin::LoginFinished(const std::optional<QJsonObject>& reply, const QString& user,
                                const QString& password) {
    busy = false;
    if (frmMain) frmMain->HideLoading();
    const auto refuse = [this](const char* key) {
        if (frmMain) frmMain->ShowGeneralMessage(lang::Translate(key));
        btnBack->show();
        timerValidateLoginFieldsTimer();
    };
    if (!reply) return refuse(":connection_timeout:");
    sessionReply = *reply;
    const int32_t code = Tdata::ReplyCode(*reply);
    if (code == -8 || code == -9) return refuse(":invalid_user_password:");
    if (code == 0) {
        if (!::data->LoadUserFromDb(user, password)) return refuse(":connection_timeout:");
        return EnterMainWindow(false);
    }
    if (code == Tdata::kNoReply) {
        // The service cannot be reached: a user who logged in online here before may work offline.
        if (::data->CheckUserInDb(user, password) && ::data->LoadUserFromDb(user, password)) {
            EnterMainWindow(true);
            // Nothing reaches the service until the next log-in: the user must know.
            if (frmMain) frmMain->ShowGeneralMessage(lang::Translate(":offline_session_notice:"));
            return;
        }
        // A user known here typed a wrong password; only an unknown one needs an online log-in first.
        return refuse(::data->IsUserInDb(user) ? ":invalid_user_password:" : ":off_msg_init_session:");
    }
    refuse(":connection_timeout:");
}

void TframeLogin::EnterMainWindow(bool offline) {
    timerValidateField->stop();
    timerValidateLoginFields->stop();
    if (frmMain == nullptr) return;
    frmMain->offlineSession = offline;
    frmMain->SetLoggedInState();
    frmMain->HideLoading();
    frmMain->tcProgramModules->setCurrentWidget(frmMain->tiModuleMain);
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

// --- registration: fields, user-name check, e-mail code ---

void TframeLogin::timerValidateFieldTimer() {
    if (tcRegister->currentWidget() == tiRegisterAccount) {
        int valid = 0;
        const QString email = txtTegisterNewEmail->text();
        const QString password = txtRegisterPassword->text();
        const QString repeat = txtRegisterRepeatPassword->text();
        const auto judge = [&](QLabel* validator, const QString& text, bool good) {
            if (text.isEmpty()) return SetValidator(validator, "");
            SetValidator(validator, good ? "check" : "cancel");
            if (good) ++valid;
        };
        judge(imgNewEmailValidator, email, IsValidEmail(email));
        judge(imgNewPasswordValidator, password, password.size() >= 8);
        judge(imgRepeatPasswordValidator, repeat, repeat == password);
        if (!busy) btnRegister->setEnabled(valid == 3);
        return;
    }
    const QString name = txtRegisterUsername->text();
    const QString showName = txtRegisterShowName->text();
    if (!busy)
        btnRegister->setEnabled(userNameAvailable && showName.size() >= 5 && queriedUserName == name &&
                                tcRegister->currentWidget() != tiRegisterFinish);
    if (showName.isEmpty())
        SetValidator(imgShowNameValidator, "");
    else
        SetValidator(imgShowNameValidator, showName.size() >= 5 ? "check" : "cancel");
    if (tcRegister->currentWidget() == tiRegisterFinish) btnRegister->setEnabled(!busy);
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
    if (busy || ::data == nullptr) return;
    busy = true;
    Tdata* dm = ::data;
    RunWorker<int32_t>([dm, name] { return dm->UserExists(name); },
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
    if (current) SetValidator(imgUsernameValidator, userNameAvailable ? "check" : "cancel");
    timerValidateFieldTimer();
}

void TframeLogin::StartSendCodeThread() {
    if (busy || ::data == nullptr) return;
    const QString email = txtTegisterNewEmail->text();
    busy = true;
    btnRegister->setEnabled(false);
    if (frmMain) frmMain->ShowLoading(lang::Translate(":sending_code:"));
    Tdata* dm = ::data;
    RunWorker<int32_t>([dm, email] { return dm->SendValidationCode(email); },
                       [this](std::optional<int32_t> code) {
                           busy = false;
                           if (frmMain) frmMain->HideLoading();
                           if (!code || *code != 0) {
                               if (frmMain)
                                   frmMain->ShowGeneralMessage(lang::Translate(":error_sending_code:"));
                               btnRegister->setEnabled(true);
                               return;
                           }
                           slide::ToPage(tcRegister, tiValidationCode, slide::Direction::Normal);
                           txtCode->setFocus();
                       });
}

// --- registration: code, account, first session ---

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
    if (code.size() != 6 || email.size() < 3 || busy || ::data == nullptr) return;
    const QString user = txtRegisterUsername->text();
    const QString showName = txtRegisterShowName->text();
    const QString password = txtRegisterPassword->text();
    const QImage picture = cirUserProfilePhoto->Picture().copy();
    busy = true;
    btnRegister->setEnabled(false);
    if (frmMain) frmMain->ShowLoading(lang::Translate(":validating_code:"));
    Tdata* dm = ::data;
    RunWorker<CodeResult>(
        [=] {
            CodeResult r;
            r.validation = dm->ValidateCode(email, code);
            if (r.validation != 0) return r;
            // The account: a fresh key pair and own DNA, the private key and the DNA sealed under
            // the credential DNA. Nothing is registered unless both seal.
            DNA own;
            GenerateDNA(&own);
            std::vector<uint8_t> pub, prv;
            std::vector<uint8_t> ownBytes = dna::ToBytes(own);
            platform::SecureWipeObject(own);
            DNA credential = Tdata::CredentialDna(email, password);
            std::vector<uint8_t> sealedDna, sealedPrv;
            int sealed = -1;
            try {
                GenerateKeyPair(pub, prv);
                sealed = EncryptKeyBlob(ownBytes, credential, sealedDna);
                if (sealed == 0) sealed = EncryptKeyBlob(prv, credential, sealedPrv);
            } catch (...) {
                sealed = -1;
            }
            platform::SecureWipeObject(credential);
            platform::SecureWipe(ownBytes);
            platform::SecureWipe(prv);
            if (sealed != 0 || sealedDna.empty() || sealedPrv.empty() || pub.size() != kPublicKeyBytes) {
                r.registration = kKeysNotSealed;
                return r;
            }
            r.registration =
                dm->RegisterUser(user, showName, email, password, picture, pub, sealedPrv, sealedDna);
            return r;
        },
        [this](std::optional<CodeResult> result) { CodeFinished(result); });
}

void TframeLogin::CodeFinished(const std::optional<CodeResult>& result) {
    busy = false;
    if (frmMain) frmMain->HideLoading();
    const auto say = [](const char* key) {
        if (frmMain) frmMain->ShowGeneralMessage(lang::Translate(key));
    };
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
                return;
            }
            say(result->registration == kKeysNotSealed ? ":key_generation_failed:" : ":connection_timeout:");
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
    if (busy || ::data == nullptr) return;
    const QString user = txtRegisterUsername->text();
    const QString password = txtRegisterPassword->text();
    busy = true;
    btnRegister->setEnabled(false);
    if (frmMain) frmMain->ShowLoading(lang::Translate(":hint_start_session:"));
    Tdata* dm = ::data;
    RunWorker<QJsonObject>([dm, user, password] { return dm->StartSession(user, password); },
                           [this, user, password](std::optional<QJsonObject> reply) {
                               RegisterSessionFinished(reply, user, password);
                           });
}

void TframeLogin::RegisterSessionFinished(const std::optional<QJsonObject>& reply, const QString& user,
                                          const QString& password) {
    busy = false;
    if (frmMain) frmMain->HideLoading();
    const int32_t code = reply ? Tdata::ReplyCode(*reply) : Tdata::kNoReply;
    if (reply) registerSessionReply = *reply;
    if (code == 0 && ::data->LoadUserFromDb(user, password)) return EnterMainWindow(false);
    const char* key = (code == -8 || code == -9) ? ":invalid_user_password:" : ":connection_timeout:";
    if (frmMain) frmMain->ShowGeneralMessage(lang::Translate(key));
    btnRegister->setEnabled(true);
}

// --- the new account's picture ---

void TframeLogin::cirUserProfilePhotoClick() {
    if (busy) return;
    const QString file = OpenPictureDialog(this);
    if (file.isEmpty()) return;
    const std::optional<QImage> picture = PrepareProfilePicture(LoadPictureFile(file));
    if (!picture) {
        if (frmMain) frmMain->ShowGeneralMessage(lang::Translate(":invalid_picture:"));
        return;
    }
    SetPicture(*picture);
}

void TframeLogin::imgTakePhotoFromCameraClick() {
    if (busy) return;
    std::unique_ptr<CameraFrameSource> source = MakeCameraFrameSource();
    if (!source || !source->Available()) {
        if (frmMain) frmMain->ShowGeneralMessage(lang::Translate(":no_camera:"));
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
