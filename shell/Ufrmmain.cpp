#include "shell/Ufrmmain.h"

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
#include "shell/NotificationsMenu.h"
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
    menu_ = new MainToolMenu(tiModuleMain, this);
    connect(menu_, &MainToolMenu::chosen, this, &TfrmMain::ShowTool);
    connect(menu_, &MainToolMenu::aboutClicked, this, &TfrmMain::imgAboutClick);
    QWidget* container = BuildMainContainer(tiModuleMain);
    mainLayout->addWidget(menu_->Panel());
    mainLayout->addWidget(container);

    user_->MakeDrawer();
    connect(user_, &UserDrawer::hidden, this, &TfrmMain::mvUsuarioHidden);
    connect(user_, &UserDrawer::closeSessionClicked, this, &TfrmMain::btnCloseSessionClick);
    connect(user_, &UserDrawer::privacyPolicyClicked, this, &TfrmMain::lblPrivacyPolicyClick);
    connect(user_, &UserDrawer::faqsClicked, this, &TfrmMain::lblFaqsClick);
    connect(user_, &UserDrawer::aboutClicked, this, &TfrmMain::lblAboutClick);
    connect(user_, &UserDrawer::pictureClicked, this, &TfrmMain::cirUserProfilePhotoClick);
    connect(user_, &UserDrawer::cameraClicked, this, &TfrmMain::btnTakePhotoClick);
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
    notifications_->StopWatching();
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

QWidget* TfrmMain::BuildMainContainer(QWidget* page) {
    auto* container = new QFrame(page);
    container->setObjectName("rctMainContainer");
    container->setFixedWidth(700);
    SetStyleLookup(container, "maincontainerstyle");

    lyTop = new QWidget(container);
    lyTop->setObjectName("lyTop");
    lyTop->setFixedHeight(56);
    lblWindowTitle = forms::MakeLabel(lyTop, "lblWindowTitle");
    SetStyleLookup(lblWindowTitle, "windowtitlestyle");
    notifications_ = new NotificationsMenu(this);
    QWidget* bell = notifications_->MakeBell(lyTop);
    user_ = new UserDrawer(this);
    QWidget* userHeader = user_->MakeHeader(lyTop);

    auto* top = new QHBoxLayout(lyTop);
    top->setContentsMargins(20, 6, 16, 6);
    top->addWidget(lblWindowTitle, 1);
    top->addWidget(bell);
    top->addSpacing(8);
    top->addWidget(userHeader);

    tcMainModules = new QStackedWidget(container);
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

    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lyTop);
    layout->addWidget(tcMainModules, 1);

    QWidget::setTabOrder(notifications_->Bell(), user_->HeaderStop());
    return container;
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
    menu_->Reset();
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
