#include "shell/Ufrmmain.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

#include "messaging/ui/Uframecontactos.h"
#include "platform/GuiThread.h"
#include "protect/ui/Uframeencdec.h"
#include "protect/ui/Uframesteganography.h"
#include "protect/ui/Uframevirtualunits.h"
#include "shell/DesktopMain.h"
#include "shell/LangList.h"
#include "shell/Uframeconfig.h"
#include "shell/Uframelogin.h"
#include "shell/Ufrmlang.h"
#include "ui/BusyImage.h"
#include "ui/FormHelpers.h"
#include "ui/Habits.h"
#include "ui/ShellPlatform.h"
#include "ui/Style.h"
#include "ui/Ugeneralthread.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

TfrmMain::TfrmMain(ShellPlatform& platform, Options options, QWidget* parent)
    : QWidget(parent), platform_(platform), options_(std::move(options)) {
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Velmorant"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(950, 650);
    SetStyleLookup(this, "mainformstyle");
    lang::SetActiveLanguage(QStringLiteral("EN"));

    tcProgramModules = new QStackedWidget(this);
    tcProgramModules->setObjectName("tcProgramModules");
    tiModuleLogin = new QWidget;
    tiModuleLogin->setObjectName("tiModuleLogin");
    tiModuleMain = new QWidget;
    tiModuleMain->setObjectName("tiModuleMain");
    frameLogin = new TframeLogin(
        *this, [this](bool offline) { EnterSession(offline); }, tiModuleLogin);
    auto* loginLayout = new QVBoxLayout(tiModuleLogin);
    loginLayout->setContentsMargins(0, 0, 0, 0);
    loginLayout->addWidget(frameLogin);
    tcProgramModules->addWidget(tiModuleLogin);
    tcProgramModules->addWidget(tiModuleMain);
    tcProgramModules->setCurrentWidget(tiModuleMain);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tcProgramModules);

    auto* mainLayout = new QHBoxLayout(tiModuleMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    BuildLeftMenu(tiModuleMain);
    BuildMainContainer(tiModuleMain);
    mainLayout->addWidget(lyMainOptions);
    mainLayout->addWidget(rctMainContainer);

    BuildDrawer();
    BuildOverlays();

    qApp->installEventFilter(this);
    InstallReturnPressesButtons();
    ConnectSuspendSignal();
    // A help page or a file that nothing could open: the user is told, and where it is, so it can
    // be opened by hand.
    platform_.SetOpenFailureHandler([this](const QString& url) {
        const QUrl link(url);
        ShowMessage(lang::Translate(":open_failed:") + "\n" +
                    (link.isLocalFile() ? link.toLocalFile() : url));
    });
}

TfrmMain::~TfrmMain() {
    // The screens' destructors below wait for their jobs while serving the GUI thread's events: no
    // busy image turns meanwhile, nor while the window's children go.
    ui::busy::StopTurningWithin(this);
    platform_.SetOpenFailureHandler({});
    delete notificationsWatch_;
    notificationsWatch_ = nullptr;
    qApp->removeEventFilter(this);
    animated_.clear();
    jobs_.Close();
    TGeneralThread::RequestStopAll();
    (void)TGeneralThread::WaitAll(std::chrono::milliseconds(options_.exitWaitMs));
    // The chat screen's jobs and its engine's threads use the data module: they are joined while it
    // still serves them, so none finds it shut down or freed.
    if (frameContactos != nullptr) frameContactos->Stop();
    if (dataModule_) dataModule_->Shutdown();
    if (::data == dataModule_.get()) ::data = nullptr;
    moduleInUse_ = nullptr;
    dataModule_.reset();
}

QFrame* TfrmMain::MakeOption(const char* name, int tag, const char* key) {
    auto* option = new TMenuEntry(lyMainOptions);
    option->setObjectName(name);
    option->setProperty("tag", tag);
    option->setFixedHeight(44);
    SetStyleLookup(option, "menuoptionstyle");
    option->setProperty("hover", false);
    lang::SetLangName(option, key);
    auto* label = new QLabel(option);
    label->setObjectName(QString::fromLatin1(name) + "Label");
    label->setProperty("tag", 101);
    SetStyleLookup(label, "menuoptionlabelstyle");
    lang::SetLangText(label, key);
    auto* layout = new QHBoxLayout(option);
    layout->setContentsMargins(18, 0, 8, 0);
    layout->addWidget(label);
    option->installEventFilter(this);
    connect(option, &TMenuEntry::clicked, this, [this, option] { rctOptionMouseDown(option); });
    options_list_.push_back(option);
    PaintOption(option, false);
    return option;
}

void TfrmMain::PaintOption(QFrame* option, bool selected) {
    // The look is the style sheet's (menuoptionstyle, by "selected" and "hover"); "fill" and
    // "fontColor" say the colours it gives, for tests.
    const QColor blue(0x01, 0x3C, 0xA6);
    const QColor white(0xFF, 0xFF, 0xFF);
    option->setProperty("fill", selected ? blue : white);
    const bool was = option->property("selected").toBool();
    option->setProperty("selected", selected);
    if (was != selected) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(option, changed);
        QAccessible::updateAccessibility(&event);
    }
    Repolish(option);  // "hover" may have changed too
    for (QLabel* label : option->findChildren<QLabel*>()) {
        if (label->property("tag").toInt() != 101) continue;
        label->setProperty("fontColor", selected ? white : blue);
        SetStyleState(label, "selected", selected);
        break;
    }
}

void TfrmMain::BuildLeftMenu(QWidget* page) {
    lyMainOptions = new QWidget(page);
    lyMainOptions->setObjectName("lyMainOptions");
    lyMainOptions->setFixedWidth(250);
    SetStyleLookup(lyMainOptions, "leftmenustyle");
    imgAbout = new TClickLabel(lyMainOptions);
    imgAbout->setObjectName("imgAbout");
    imgAbout->setPixmap(ScaledPicture(QImage(":/img/logo.png"), QSize(72, 72)));
    imgAbout->setAlignment(Qt::AlignCenter);
    imgAbout->setCursor(Qt::PointingHandCursor);
    lang::SetLangHint(imgAbout, ":hint_about_velmorant:");
    lang::SetLangName(imgAbout, ":hint_about_velmorant:");
    connect(imgAbout, &TClickLabel::clicked, this, &TfrmMain::imgAboutClick);
    auto* product = new QLabel(QStringLiteral("VELMORANT"), lyMainOptions);
    product->setObjectName("lblProduct");
    product->setAlignment(Qt::AlignCenter);
    SetStyleLookup(product, "productlabelstyle");

    auto* layout = new QVBoxLayout(lyMainOptions);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(imgAbout);
    layout->addWidget(product);
    layout->addSpacing(18);
    rctOptionEncrypt = MakeOption("rctOptionEncrypt", 0, ":encrypt:");
    rctOptionDecrypt = MakeOption("rctOptionDecrypt", 1, ":decrypt:");
    rctOptionSteganoHide = MakeOption("rctOptionSteganoHide", 2, ":stegano_hide:");
    rctOptionSteganoExtract = MakeOption("rctOptionSteganoExtract", 3, ":stegano_extract:");
    rctOptionVirtualUnit = MakeOption("rctOptionVirtualUnit", 4, ":virtual_units:");
    rctOptionContacts = MakeOption("rctOptionContacts", 5, ":contacts:");
    rctOptionConfig = MakeOption("rctOptionConfig", 6, ":configuration:");
    for (QFrame* option : options_list_) layout->addWidget(option);
    layout->addStretch();
    // Tab follows the eye: the logo, then the menu (one stop; the arrows move inside it).
    QWidget::setTabOrder(imgAbout, rctOptionEncrypt);
    for (size_t i = 1; i < options_list_.size(); ++i)
        QWidget::setTabOrder(options_list_[i - 1], options_list_[i]);
    QList<QWidget*> entries;
    for (QFrame* option : options_list_) entries.append(option);
    ui::MenuKeys(lyMainOptions, entries);
}

void TfrmMain::BuildMainContainer(QWidget* page) {
    rctMainContainer = new QFrame(page);
    rctMainContainer->setObjectName("rctMainContainer");
    rctMainContainer->setFixedWidth(700);
    SetStyleLookup(rctMainContainer, "maincontainerstyle");

    lyTop = new QWidget(rctMainContainer);
    lyTop->setObjectName("lyTop");
    lyTop->setFixedHeight(56);
    lblWindowTitle = forms::MakeLabel(lyTop, "lblWindowTitle");
    SetStyleLookup(lblWindowTitle, "windowtitlestyle");

    lyNotificationContainer = new QWidget(lyTop);
    lyNotificationContainer->setObjectName("lyNotificationContainer");
    lyNotificationContainer->setFixedSize(44, 44);
    btnNotifications = forms::MakePlainButton(lyNotificationContainer, "btnNotifications");
    btnNotifications->setIcon(QIcon(":/img/bell.png"));
    btnNotifications->setIconSize(QSize(24, 24));
    btnNotifications->setGeometry(4, 6, 34, 34);
    SetStyleLookup(btnNotifications, "transparentcirclebuttonstyle");
    btnNotifications->setCursor(Qt::PointingHandCursor);
    lang::SetLangHint(btnNotifications, ":notifications:");
    lang::SetLangName(btnNotifications, ":notifications:");
    crcNotif = new QFrame(lyNotificationContainer);
    crcNotif->setObjectName("crcNotif");
    crcNotif->setGeometry(26, 2, 18, 18);
    SetStyleLookup(crcNotif, "badgestyle");
    lblNotifCount = new QLabel(QStringLiteral("0"), crcNotif);
    lblNotifCount->setObjectName("lblNotifCount");
    lblNotifCount->setAlignment(Qt::AlignCenter);
    lblNotifCount->setGeometry(0, 0, 18, 18);
    crcNotif->hide();

    lyUser = new QWidget(lyTop);
    lyUser->setObjectName("lyUser");
    lyUser->setCursor(Qt::PointingHandCursor);
    crcUserPhoto = new TCircleImage(lyUser);
    crcUserPhoto->setObjectName("crcUserPhoto");
    crcUserPhoto->setFixedSize(36, 36);
    lblUsername = new TClickLabel(lyUser);
    lblUsername->setObjectName("lblUsername");
    SetStyleLookup(lblUsername, "headerusernamestyle");
    auto* userLayout = new QHBoxLayout(lyUser);
    userLayout->setContentsMargins(0, 0, 0, 0);
    userLayout->addWidget(crcUserPhoto);
    userLayout->addWidget(lblUsername);
    lyUser->installEventFilter(this);

    auto* top = new QHBoxLayout(lyTop);
    top->setContentsMargins(20, 6, 16, 6);
    top->addWidget(lblWindowTitle, 1);
    top->addWidget(lyNotificationContainer);
    top->addSpacing(8);
    top->addWidget(lyUser);

    tcMainModules = new QStackedWidget(rctMainContainer);
    tcMainModules->setObjectName("tcMainModules");
    auto addPage = [this](const char* name, QWidget* frame) {
        auto* tab = new QWidget;
        tab->setObjectName(name);
        auto* l = new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
        frame->setParent(tab);
        l->addWidget(frame);
        tcMainModules->addWidget(tab);
        return tab;
    };
    frameEncDec = new TframeEncDec(*this);
    frameSteganography = new TframeSteganography(*this);
    frameVirtualUnits = new TframeVirtualUnits(*this);
    frameConfig = new TframeConfig(*this);
    frameContactos = new TframeContactos(*this);
    tiEncDec = addPage("tiEncDec", frameEncDec);
    tiSteganography = addPage("tiSteganography", frameSteganography);
    tiVirtualUnits = addPage("tiVirtualUnits", frameVirtualUnits);
    tiConfig = addPage("tiConfig", frameConfig);
    tiContacts = addPage("tiContacts", frameContactos);
    tcMainModules->setCurrentWidget(tiEncDec);

    auto* layout = new QVBoxLayout(rctMainContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lyTop);
    layout->addWidget(tcMainModules, 1);

    connect(btnNotifications, &QPushButton::clicked, this, &TfrmMain::btnNotificationsClick);
    connect(lblUsername, &TClickLabel::clicked, this, &TfrmMain::lyUserClick);
    connect(crcUserPhoto, &TCircleImage::clicked, this, &TfrmMain::lyUserClick);
    // The picture and the name open the same panel: the name is the one stop for the keyboard.
    crcUserPhoto->setFocusPolicy(Qt::NoFocus);
    lang::SetLangName(crcUserPhoto, ":show_profile:");
    QWidget::setTabOrder(btnNotifications, lblUsername);
}

void TfrmMain::BuildDrawer() {
    mvUsuario = new TDrawer(this);
    mvUsuario->setObjectName("mvUsuario");
    cirUserProfilePhoto = new TCircleImage(mvUsuario);
    cirUserProfilePhoto->setObjectName("cirUserProfilePhoto");
    cirUserProfilePhoto->setFixedSize(96, 96);
    crcChangeUserPhoto = new TCircleImage(mvUsuario);
    crcChangeUserPhoto->setObjectName("crcChangeUserPhoto");
    crcChangeUserPhoto->setFixedSize(28, 28);
    crcChangeUserPhoto->SetPicture(QImage(":/img/camera.png"));
    lang::SetLangName(cirUserProfilePhoto, ":select_image:");
    lang::SetLangName(crcChangeUserPhoto, ":take_photo:");
    lang::SetLangHint(cirUserProfilePhoto, ":select_image:");
    lang::SetLangHint(crcChangeUserPhoto, ":take_photo:");
    lblFullName = forms::MakeLabel(mvUsuario, "lblFullName");
    SetStyleLookup(lblFullName, "drawernamestyle");
    lblShortName = forms::MakeLabel(mvUsuario, "lblShortName");
    btnCloseSession = forms::MakeButton(mvUsuario, "btnCloseSession", ":close_session:");
    SetStyleLookup(btnCloseSession, "buttonstyleDecrypt");
    lblInfoEmail = forms::MakeLabel(mvUsuario, "lblInfoEmail");
    SetStyleLookup(lblInfoEmail, "drawertextstyle");
    SetStyleLookup(lblShortName, "drawertextstyle");
    auto* support = forms::MakeLabel(mvUsuario, "lblSupport", ":support:");
    SetStyleLookup(support, "drawerheadingstyle");
    lblPrivacyPolicy = new TClickLabel(mvUsuario);
    lblPrivacyPolicy->setObjectName("lblPrivacyPolicy");
    lang::SetLangText(lblPrivacyPolicy, ":privacy_policy:");
    lblFaqs = new TClickLabel(mvUsuario);
    lblFaqs->setObjectName("lblFaqs");
    lang::SetLangText(lblFaqs, ":faqs:");
    lblAbout = new TClickLabel(mvUsuario);
    lblAbout->setObjectName("lblAbout");
    lang::SetLangText(lblAbout, ":hint_about_velmorant:");
    for (TClickLabel* link : {lblPrivacyPolicy, lblFaqs, lblAbout}) {
        SetStyleLookup(link, "linklabelstyle");
        link->setCursor(Qt::PointingHandCursor);
    }
    // Reading order: the picture, its camera, the sign-off button, the help links.
    QWidget::setTabOrder(cirUserProfilePhoto, crcChangeUserPhoto);
    QWidget::setTabOrder(crcChangeUserPhoto, btnCloseSession);
    QWidget::setTabOrder(btnCloseSession, lblPrivacyPolicy);
    QWidget::setTabOrder(lblPrivacyPolicy, lblFaqs);
    QWidget::setTabOrder(lblFaqs, lblAbout);

    auto* layout = new QVBoxLayout(mvUsuario);
    layout->setContentsMargins(24, 28, 24, 24);
    auto* photoRow = new QHBoxLayout;
    photoRow->addStretch();
    photoRow->addWidget(cirUserProfilePhoto);
    photoRow->addWidget(crcChangeUserPhoto, 0, Qt::AlignBottom);
    photoRow->addStretch();
    layout->addLayout(photoRow);
    layout->addWidget(lblFullName, 0, Qt::AlignHCenter);
    layout->addWidget(lblShortName, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(btnCloseSession);
    layout->addWidget(lblInfoEmail, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(support);
    layout->addWidget(lblPrivacyPolicy);
    layout->addWidget(lblFaqs);
    layout->addWidget(lblAbout);
    layout->addStretch();

    connect(mvUsuario, &TDrawer::hidden, this, &TfrmMain::mvUsuarioHidden);
    connect(btnCloseSession, &QPushButton::clicked, this, &TfrmMain::btnCloseSessionClick);
    connect(lblPrivacyPolicy, &TClickLabel::clicked, this, &TfrmMain::lblPrivacyPolicyClick);
    connect(lblFaqs, &TClickLabel::clicked, this, &TfrmMain::lblFaqsClick);
    connect(lblAbout, &TClickLabel::clicked, this, &TfrmMain::lblAboutClick);
    connect(cirUserProfilePhoto, &TCircleImage::clicked, this, &TfrmMain::cirUserProfilePhotoClick);
    connect(crcChangeUserPhoto, &TCircleImage::clicked, this, &TfrmMain::btnTakePhotoClick);
    cirUserProfilePhoto->setCursor(Qt::PointingHandCursor);
    crcChangeUserPhoto->setCursor(Qt::PointingHandCursor);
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

bool TfrmMain::FormCreate() {
    CreateDataModule();
    frameLogin->Reset();
    tcProgramModules->setCurrentWidget(tiModuleLogin);
    firstRun = !dataModule_->DatabaseExists();
    if (!dataModule_->OpenDatabase(QString())) {
        platform_.SystemMessage(QString::fromUtf8(kStoreFailureText));
        return false;
    }
    // The first run asks for the language, and so does every start after a chooser that was closed
    // without a choice (it stored no code): asked in the desktop's language where the program has
    // it, else in the stored one (a new store holds "ES").
    const QString stored = dataModule_->GetLanguage();
    if (firstRun || !lang::Codes().contains(stored)) {
        QString preset = DesktopLanguageCode();
        if (preset.isEmpty()) preset = lang::Codes().contains(stored) ? stored : QStringLiteral("ES");
        TfrmLang chooser(this);
        lang::SetActiveLanguage(preset);
        chooser.Preselect(preset);
        lang::SetLangText(&chooser, ":language_change:");
        const QString code = chooser.ChooseLanguage();
        (void)dataModule_->SetLanguage(code);
        // Closed without a choice: this run goes on in the preset language.
        if (code.isEmpty()) lang::SetActiveLanguage(preset);
    }
    lang::SetActiveLanguage(dataModule_->GetLanguage());
    frameConfig->LoadSendWithEnter();
    CheckScreenSize();
    return true;
}

void TfrmMain::CreateDataModule() {
    for (QFrame* option : options_list_) PaintOption(option, option == rctOptionEncrypt);
    selectedOption = rctOptionEncrypt;
    static_cast<TMenuEntry*>(rctOptionEncrypt)->MakeTabStop();
    if (dataModule_) {
        dataModule_->Shutdown();
        if (::data == dataModule_.get()) ::data = nullptr;
        moduleInUse_ = nullptr;
        dataModule_.reset();
    }
    dataModule_ = std::make_unique<Tdata>(options_.dataOptions);
    ::data = dataModule_.get();
    moduleInUse_ = dataModule_.get();
    // The module's messages may be raised on any thread; they are shown in the window's message
    // overlay, on the GUI thread, as every message of a running window is.
    dataModule_->SetNotifier(
        [this](const QString& text) { platform::PostToGui(this, [this, text] { ShowMessage(text); }); });
    offlineSession = true;
    tcMainModules->setCurrentWidget(tiEncDec);
    lang::SetLangText(lblWindowTitle, ":hint_encrypt_file:");
}

void TfrmMain::CheckScreenSize() {
    const std::optional<QSize> size = platform_.ScreenSize();
    if (size && size->width() > 800 && size->height() >= 600) return;
    platform_.SystemMessage(lang::Translate(":warn_resolution:") + "\n" +
                            lang::Translate(":warn_resolution2:") + "\n" +
                            lang::Translate(":warn_resolution3:"));
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    event->ignore();
    FormCloseQuery();
}
