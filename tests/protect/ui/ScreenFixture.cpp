#include "tests/protect/ui/ScreenFixture.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "data/Udatamodule.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/SeededAccount.h"
#include "ui/Ulang.h"

void ScreenFixture::SetUp() {
    lang::SetActiveLanguage("EN");
    GenerateDNA(&ownDna);
    if (onMainWindow)
        OpenMainWindow();
    else
        OpenHost();
    if (HasFatalFailure()) return;
    const QString me = lang::Translate(":me:") + " (ana)";
    testsupport::Control<QRadioButton>(EncDec(), "rbYo")->setText(me);
    testsupport::Control<QRadioButton>(Stego(), "rbYo")->setText(me);
    // The layouts take the new texts before anything is looked at.
    testsupport::PumpFor(std::chrono::milliseconds(50));

    if (!scripted) scripted = std::make_unique<dialogs::ScriptedAnswers>();
    scripted->AnswerFilesWith([this](const dialogs::Request& r) {
        if (r.kind == dialogs::Kind::kFolder) {
            if (folderAnswers.empty()) return QStringList();
            const QString a = folderAnswers.front();
            folderAnswers.pop_front();
            return a.isEmpty() ? QStringList() : QStringList{a};
        }
        dialogRequests.push_back(r);
        if (dialogAnswers.empty()) return QStringList();
        QStringList a = dialogAnswers.front();
        dialogAnswers.pop_front();
        return a;
    });
}

void ScreenFixture::OpenMainWindow() {
    w = std::make_unique<ShellWindow>(docs.path(), "EN");
    ASSERT_TRUE(w->FormCreate());
    win()->show();
    lang::SetActiveLanguage("EN");
    LogIn(*::data);
    if (HasFatalFailure()) return;
    // The logged-in look without the rest of the log-in (the chat engine has no part here).
    ShowMainPage(win());
    auto* name = Part<TClickLabel>(win(), "lblUsername");
    name->setText("Ana");
    Part<QWidget>(win(), "lyUser")
        ->setFixedWidth(name->sizeHint().width() + Part<TCircleImage>(win(), "crcUserPhoto")->width() + 6);
}

void ScreenFixture::OpenHost() {
    TdataOptions options;
    options.documentsDir = docs.path();
    dataModule = std::make_unique<Tdata>(options);
    ASSERT_TRUE(dataModule->OpenDatabase(QString()));
    LogIn(*dataModule);
    if (HasFatalFailure()) return;
    screenHost = std::make_unique<TestScreenHost>();
    screenHost->dataModule = dataModule.get();
    pages = new QStackedWidget(&screenHost->window);
    auto* layout = new QVBoxLayout(&screenHost->window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    encDec = new TframeEncDec(*screenHost);
    stego = new TframeSteganography(*screenHost);
    pages->addWidget(encDec);
    pages->addWidget(stego);
    // About the place the screens have in the main window.
    screenHost->window.resize(700, 600);
    screenHost->window.show();
}

void ScreenFixture::LogIn(Tdata& dm) {
    ASSERT_TRUE(testsupport::LogInStored(dm, testsupport::AnaAccount(5, ownDna)));
}

void ScreenFixture::TearDown() {
    w.reset();
    // The screens go first: each waits for its job, which still reaches the host and the data.
    delete pages;
    pages = nullptr;
    screenHost.reset();
    dataModule.reset();
    scripted.reset();
}

TframeEncDec* ScreenFixture::EncDec() const {
    return onMainWindow ? Part<TframeEncDec>(win(), "frameEncDec") : encDec;
}

TframeSteganography* ScreenFixture::Stego() const {
    return onMainWindow ? Part<TframeSteganography>(win(), "frameSteganography") : stego;
}

QWidget* ScreenFixture::Window() const {
    return onMainWindow ? static_cast<QWidget*>(win()) : &screenHost->window;
}

Tdata* ScreenFixture::Data() const {
    return onMainWindow ? win()->Data() : dataModule.get();
}

ProgressOverlay& ScreenFixture::Progress() const {
    return onMainWindow ? win()->Progress() : screenHost->Progress();
}

void ScreenFixture::ShowScreen(QWidget* screen, const char* menuOption) {
    if (onMainWindow)
        QTest::mouseClick(Part<QFrame>(win(), menuOption), Qt::LeftButton);
    else
        pages->setCurrentWidget(screen);
}

QString ScreenFixture::TakeMessage() {
    if (onMainWindow) {
        if (!Part<TOverlay>(win(), "rctGeneralMessage")->isVisible()) return QString();
        const QString text = Part<QLabel>(win(), "lblPublicMessage")->text();
        win()->btnCloseOwnMessageClick();
        return text;
    }
    if (!screenHost->messageShown) return QString();
    const QString text = screenHost->messages.isEmpty() ? QString() : screenHost->messages.back();
    screenHost->HideMessage();
    return text;
}

QString ScreenFixture::T(const char* key) {
    return lang::Translate(key);
}

std::filesystem::path ScreenFixture::MakeFile(const std::filesystem::path& p, size_t n, uint32_t seed) {
    std::filesystem::create_directories(p.parent_path());
    testsupport::WriteFile(p, testsupport::PatternBytes(n, seed));
    return p;
}

std::filesystem::path ScreenFixture::MakeDnaFile(const std::filesystem::path& p, size_t recordBytes,
                                                 const DNA& key, uint8_t headerFill, size_t extra) {
    std::vector<uint8_t> bytes(64, headerFill);
    const auto record = dna::ToBytes(key);
    bytes.insert(bytes.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(recordBytes));
    bytes.insert(bytes.end(), extra, 0xAB);
    testsupport::WriteFile(p, bytes);
    return p;
}
