#include "shell/UserDrawer.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Udatamodule.h"
#include "ui/FormHelpers.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

UserDrawer::UserDrawer(QWidget* window) : QObject(window), window_(window) {}

QWidget* UserDrawer::MakeHeader(QWidget* bar) {
    lyUser_ = new QWidget(bar);
    lyUser_->setObjectName("lyUser");
    lyUser_->setCursor(Qt::PointingHandCursor);
    crcUserPhoto_ = new TCircleImage(lyUser_);
    crcUserPhoto_->setObjectName("crcUserPhoto");
    crcUserPhoto_->setFixedSize(36, 36);
    lblUsername_ = new TClickLabel(lyUser_);
    lblUsername_->setObjectName("lblUsername");
    SetStyleLookup(lblUsername_, "headerusernamestyle");
    auto* layout = new QHBoxLayout(lyUser_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(crcUserPhoto_);
    layout->addWidget(lblUsername_);
    lyUser_->installEventFilter(this);
    connect(lblUsername_, &TClickLabel::clicked, this, &UserDrawer::Open);
    connect(crcUserPhoto_, &TCircleImage::clicked, this, &UserDrawer::Open);
    // The picture and the name open the same panel: the name is the one stop for the keyboard.
    crcUserPhoto_->setFocusPolicy(Qt::NoFocus);
    lang::SetLangName(crcUserPhoto_, ":show_profile:");
    return lyUser_;
}

QWidget* UserDrawer::HeaderStop() const {
    return lblUsername_;
}

QWidget* UserDrawer::Panel() const {
    return mvUsuario_;
}

void UserDrawer::MakeDrawer() {
    mvUsuario_ = new TDrawer(window_);
    mvUsuario_->setObjectName("mvUsuario");
    cirUserProfilePhoto_ = new TCircleImage(mvUsuario_);
    cirUserProfilePhoto_->setObjectName("cirUserProfilePhoto");
    cirUserProfilePhoto_->setFixedSize(96, 96);
    crcChangeUserPhoto_ = new TCircleImage(mvUsuario_);
    crcChangeUserPhoto_->setObjectName("crcChangeUserPhoto");
    crcChangeUserPhoto_->setFixedSize(28, 28);
    crcChangeUserPhoto_->SetPicture(QImage(":/img/camera.png"));
    lang::SetLangName(cirUserProfilePhoto_, ":select_image:");
    lang::SetLangName(crcChangeUserPhoto_, ":take_photo:");
    lang::SetLangHint(cirUserProfilePhoto_, ":select_image:");
    lang::SetLangHint(crcChangeUserPhoto_, ":take_photo:");
    lblFullName_ = forms::MakeLabel(mvUsuario_, "lblFullName");
    SetStyleLookup(lblFullName_, "drawernamestyle");
    lblShortName_ = forms::MakeLabel(mvUsuario_, "lblShortName");
    btnCloseSession_ = forms::MakeButton(mvUsuario_, "btnCloseSession", ":close_session:");
    SetStyleLookup(btnCloseSession_, "buttonstyleDecrypt");
    lblInfoEmail_ = forms::MakeLabel(mvUsuario_, "lblInfoEmail");
    SetStyleLookup(lblInfoEmail_, "drawertextstyle");
    SetStyleLookup(lblShortName_, "drawertextstyle");
    auto* support = forms::MakeLabel(mvUsuario_, "lblSupport", ":support:");
    SetStyleLookup(support, "drawerheadingstyle");
    lblPrivacyPolicy_ = new TClickLabel(mvUsuario_);
    lblPrivacyPolicy_->setObjectName("lblPrivacyPolicy");
    lang::SetLangText(lblPrivacyPolicy_, ":privacy_policy:");
    lblFaqs_ = new TClickLabel(mvUsuario_);
    lblFaqs_->setObjectName("lblFaqs");
    lang::SetLangText(lblFaqs_, ":faqs:");
    lblAbout_ = new TClickLabel(mvUsuario_);
    lblAbout_->setObjectName("lblAbout");
    lang::SetLangText(lblAbout_, ":hint_about_velmorant:");
    for (TClickLabel* link : {lblPrivacyPolicy_, lblFaqs_, lblAbout_}) {
        SetStyleLookup(link, "linklabelstyle");
        link->setCursor(Qt::PointingHandCursor);
    }
    // Reading order: the picture, its camera, the sign-off button, the help links.
    QWidget::setTabOrder(cirUserProfilePhoto_, crcChangeUserPhoto_);
    QWidget::setTabOrder(crcChangeUserPhoto_, btnCloseSession_);
    QWidget::setTabOrder(btnCloseSession_, lblPrivacyPolicy_);
    QWidget::setTabOrder(lblPrivacyPolicy_, lblFaqs_);
    QWidget::setTabOrder(lblFaqs_, lblAbout_);

    auto* layout = new QVBoxLayout(mvUsuario_);
    layout->setContentsMargins(24, 28, 24, 24);
    auto* photoRow = new QHBoxLayout;
    photoRow->addStretch();
    photoRow->addWidget(cirUserProfilePhoto_);
    photoRow->addWidget(crcChangeUserPhoto_, 0, Qt::AlignBottom);
    photoRow->addStretch();
    layout->addLayout(photoRow);
    layout->addWidget(lblFullName_, 0, Qt::AlignHCenter);
    layout->addWidget(lblShortName_, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(btnCloseSession_);
    layout->addWidget(lblInfoEmail_, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(support);
    layout->addWidget(lblPrivacyPolicy_);
    layout->addWidget(lblFaqs_);
    layout->addWidget(lblAbout_);
    layout->addStretch();

    connect(mvUsuario_, &TDrawer::hidden, this, &UserDrawer::hidden);
    connect(btnCloseSession_, &QPushButton::clicked, this, &UserDrawer::closeSessionClicked);
    connect(lblPrivacyPolicy_, &TClickLabel::clicked, this, &UserDrawer::privacyPolicyClicked);
    connect(lblFaqs_, &TClickLabel::clicked, this, &UserDrawer::faqsClicked);
    connect(lblAbout_, &TClickLabel::clicked, this, &UserDrawer::aboutClicked);
    connect(cirUserProfilePhoto_, &TCircleImage::clicked, this, &UserDrawer::pictureClicked);
    connect(crcChangeUserPhoto_, &TCircleImage::clicked, this, &UserDrawer::cameraClicked);
    cirUserProfilePhoto_->setCursor(Qt::PointingHandCursor);
    crcChangeUserPhoto_->setCursor(Qt::PointingHandCursor);
}

void UserDrawer::ShowUser(const CurrentUser& user) {
    crcUserPhoto_->SetPicture(user.image.copy());
    cirUserProfilePhoto_->SetPicture(user.image.copy());
    lblUsername_->setText(user.showname);
    lblFullName_->setText(user.showname);
    lblShortName_->setText("@" + user.username.toLower());
    lblInfoEmail_->setText(user.email.toLower());
    lblUsername_->adjustSize();
    lyUser_->setFixedWidth(lblUsername_->sizeHint().width() + crcUserPhoto_->width() + 6);
}

void UserDrawer::ShowPicture(const QImage& picture, bool alsoHeader) {
    cirUserProfilePhoto_->SetPicture(picture.copy());
    if (alsoHeader) crcUserPhoto_->SetPicture(picture.copy());
}

void UserDrawer::Open() {
    mvUsuario_->setEnabled(true);
    mvUsuario_->ShowMaster();
    // The keyboard goes with the eye: into the panel, on its first control.
    cirUserProfilePhoto_->setFocus(Qt::OtherFocusReason);
}

void UserDrawer::Close() {
    mvUsuario_->HideMaster();
}

bool UserDrawer::IsOpen() const {
    return mvUsuario_->isVisible();
}

void UserDrawer::Settle(bool overlayShown) {
    const bool focusWasInside = mvUsuario_->HadFocusWhenHidden();
    mvUsuario_->setEnabled(false);
    // Back to what opened it, unless an overlay shown since has taken the keyboard.
    if (focusWasInside && !overlayShown && lblUsername_->isVisible())
        lblUsername_->setFocus(Qt::OtherFocusReason);
}

bool UserDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lyUser_ && event->type() == QEvent::MouseButtonRelease) {
        Open();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

TDrawer::TDrawer(QWidget* window) : QFrame(window), shade_(new QWidget(window)) {
    SetStyleLookup(this, "drawerstyle");
    shade_->setObjectName("mvUsuarioShade");
    shade_->setGeometry(window->rect());
    shade_->hide();
    shade_->installEventFilter(this);
    setGeometry(window->width() - 300, 0, 300, window->height());
    setEnabled(false);
    hide();
}

void TDrawer::ShowMaster() {
    QWidget* window = parentWidget();
    shade_->setGeometry(window->rect());
    setGeometry(window->width() - 300, 0, 300, window->height());
    shade_->raise();
    shade_->show();
    raise();
    show();
}

void TDrawer::HideMaster() {
    if (!isVisible()) return;
    QWidget* focus = QApplication::focusWidget();
    hadFocus_ = focus == nullptr || isAncestorOf(focus);
    hide();
    shade_->hide();
    emit hidden();
}

bool TDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == shade_ && event->type() == QEvent::MouseButtonPress) {
        HideMaster();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool TDrawer::focusNextPrevChild(bool next) {
    if (!isVisible()) return QFrame::focusNextPrevChild(next);
    CycleFocusWithin(this, next);
    return true;
}
