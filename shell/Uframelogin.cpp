// TframeLogin's form: the two pages and their controls, the validators beside the fields and the
// return to the first step. The log-in, the registration steps and their jobs are in
// Uframelogin_*.cpp.
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <vector>

#include "shell/Uframelogin.h"
#include "ui/FormHelpers.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

const QString TframeLogin::kShowNameChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzñABCDEFGHIJKLMNOPQRSTUVWXYZÑáéíóúÁÉÍÓÚ '.");
const QString TframeLogin::kUserNameChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzñABCDEFGHIJKLMNOPQRSTUVWXYZÑáéíóúÁÉÍÓÚ_0123456789'.");
const QString TframeLogin::kEmailChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzñABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.@");
const QString TframeLogin::kLoginUserChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzñABCDEFGHIJKLMNOPQRSTUVWXYZÑáéíóúÁÉÍÓÚ0123456789-_.@'");

namespace {

// An edit that accepts only the given characters, at most maxLength of them.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* promptKey, int maxLength,
                    const QString& accepted, const char* style) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    lang::SetLangText(edit, promptKey);
    // A screen reader names the field by its prompt, which the edit no longer shows once typed in.
    if (promptKey != nullptr && *promptKey != '\0') lang::SetLangName(edit, promptKey);
    if (!accepted.isEmpty()) {
        const QRegularExpression rule("[" + QRegularExpression::escape(accepted) + "]*");
        edit->setValidator(new QRegularExpressionValidator(rule, edit));
    }
    SetStyleLookup(edit, style);
    edit->setMinimumHeight(40);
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

// An edit with its validator beside it, and under them the line that says in words why the field
// is refused while the validator shows its cross (its room is kept while it is empty, so the fields
// do not move as they are typed in).
QWidget* Row(QWidget* parent, QLineEdit* edit, QLabel* validator) {
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    edit->setParent(row);
    layout->addWidget(edit, 1);
    auto* holder = new QWidget(row);
    holder->setFixedSize(24, 24);
    validator->setParent(holder);
    // The mark tells its field why the field is refused (SetValidator).
    validator->setProperty("field", QVariant::fromValue<QObject*>(edit));
    layout->addWidget(holder);
    column->addLayout(layout);
    auto* reason = new QLabel(row);
    // "imgNewPasswordValidator" says its reason in "lblNewPasswordReason".
    reason->setObjectName(
        "lbl" + validator->objectName().mid(3).replace(QLatin1String("Validator"), QLatin1String("Reason")));
    SetStyleLookup(reason, "loginreasonstyle");
    reason->setTextFormat(Qt::PlainText);
    reason->setWordWrap(true);
    QSizePolicy keep = reason->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    reason->setSizePolicy(keep);
    reason->hide();
    column->addWidget(reason);
    validator->setProperty("reason", QVariant::fromValue<QObject*>(reason));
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
    QLabel* label = forms::MakeLabel(parent, name, key);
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

bool TframeLogin::IsValidEmail(const QString& email) {
    static const QRegularExpression rule(
        QStringLiteral("^([a-zA-Z0-9_\\-.]+)@([a-zA-Z0-9_\\-.]+)\\.([a-zA-Z]{2,10})$"));
    return rule.match(email).hasMatch();
}

TframeLogin::TframeLogin(ScreenHost& host, LoggedInFn onLoggedIn, QWidget* parent)
    : QWidget(parent), host_(host), onLoggedIn_(std::move(onLoggedIn)) {
    setObjectName("frameLogin");
    SetStyleLookup(this, "loginframestyle");
    setAttribute(Qt::WA_StyledBackground);
    imgCheck = Tick(true);
    imgCancel = Tick(false);
    imgUserTemplate = DefaultUserPicture();

    btnBack = forms::MakeButton(this, "btnBack", ":go_back:");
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
    logo->setPixmap(ScaledPicture(QImage(":/img/logo.png"), QSize(36, 36)));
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
    // Return in a registration field goes to the step's next field; in its last, it presses the
    // step's button when that is enabled.
    const std::vector<std::vector<QLineEdit*>> steps = {
        {txtRegisterShowName, txtRegisterUsername},
        {txtTegisterNewEmail, txtRegisterPassword, txtRegisterRepeatPassword},
        {txtCode},
    };
    for (const auto& fields : steps) {
        for (size_t i = 0; i < fields.size(); ++i) {
            QLineEdit* next = i + 1 < fields.size() ? fields[i + 1] : nullptr;
            connect(fields[i], &QLineEdit::returnPressed, this, [this, next] {
                if (next != nullptr) {
                    next->setFocus(Qt::TabFocusReason);
                } else if (btnRegister->isEnabled()) {
                    btnRegisterClick();
                }
            });
        }
    }
    // Tab follows the eye: the way back at the top, then the card from top to bottom.
    const QList<QWidget*> order = {btnBack,
                                   txtLoginUsername,
                                   txtLoginPassword,
                                   btnLogin,
                                   lblNewAccount,
                                   cirUserProfilePhoto,
                                   imgTakePhotoFromCamera,
                                   txtRegisterShowName,
                                   txtRegisterUsername,
                                   txtTegisterNewEmail,
                                   txtRegisterPassword,
                                   txtRegisterRepeatPassword,
                                   txtCode,
                                   btnRegister};
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    SetPicture(imgUserTemplate);
}

void TframeLogin::FocusCurrentStep() {
    QWidget* target = nullptr;
    if (tcLoginMain->currentWidget() == tiLogin) {
        target = tcLoginFields->currentWidget() == tiLoginUser ? txtLoginUsername : txtLoginPassword;
    } else {
        QWidget* step = tcRegister->currentWidget();
        if (step == tiRegisterUsername)
            target = txtRegisterShowName;
        else if (step == tiRegisterAccount)
            target = txtTegisterNewEmail;
        else if (step == tiValidationCode) {
            // The step's explanation goes with its one field: a reader says it as the step opens.
            txtCode->setAccessibleDescription(lang::Translate(":validation_friendly:") +
                                              QStringLiteral(". ") +
                                              lang::Translate(":validation_code_sent:"));
            target = txtCode;
        } else
            target = btnRegister;
    }
    target->setFocus(Qt::OtherFocusReason);
}

TframeLogin::~TframeLogin() {
    jobs_.Close();
}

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
    btnLogin = forms::MakeButton(tiLogin, "btnLogin", ":next:");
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
    mark->setPixmap(ScaledPicture(QImage(":/img/logo.png"), QSize(120, 120)));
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
    lang::SetLangName(cirUserProfilePhoto, ":select_image:");
    lang::SetLangHint(cirUserProfilePhoto, ":select_image:");
    lang::SetLangName(imgTakePhotoFromCamera, ":take_photo:");
    lang::SetLangHint(imgTakePhotoFromCamera, ":take_photo:");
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
    lang::SetLangName(txtCode, ":validation_code:");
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
        done->setPixmap(ScaledPicture(imgCheck, QSize(56, 56)));
        done->setAlignment(Qt::AlignCenter);
        l->addSpacing(10);
        l->addWidget(done);
        l->addWidget(
            MakeText(tiRegisterFinish, "lblFinishRegister", ":finish_register:", "loginheadingstyle"));
        l->addWidget(
            MakeText(tiRegisterFinish, "lblUserCreated", ":user_created_successfully:", "logintextstyle"));
        l->addStretch();
    }
    // Room for the account step: its heading and three fields, each with its reason line.
    tcRegister->setFixedHeight(240);

    btnRegister = forms::MakeButton(tiRegister, "btnRegister", ":next:");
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

void TframeLogin::SetValidator(QLabel* validator, const char* state, const char* reasonKey) {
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
    // What the tick or cross shows, in words: the mark's name, and the field's description while it
    // is refused (a reader says it with the field). Set on each check, so it follows the language.
    const QString reason = s == "cancel" && reasonKey != nullptr ? lang::Translate(reasonKey) : QString();
    const QString name = s == "check" ? lang::Translate(":valid_mark:") : reason;
    if (validator->accessibleName() != name) validator->setAccessibleName(name);
    auto* field = qobject_cast<QWidget*>(validator->property("field").value<QObject*>());
    if (field != nullptr && field->accessibleDescription() != reason) field->setAccessibleDescription(reason);
    // The same words shown under the field, and on the cross as its tip.
    if (validator->toolTip() != reason) validator->setToolTip(reason);
    if (auto* said = qobject_cast<QLabel*>(validator->property("reason").value<QObject*>())) {
        if (said->text() != reason) said->setText(reason);
        said->setVisible(!reason.isEmpty());
    }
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
