#include "tests/shell/ShellFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>

#include "shell/LangList.h"
#include "shell/Ufrmlang.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "ui/Dialogs.h"
#include "ui/Ulang.h"

using testsupport::Control;

ShellWindow::ShellWindow(const std::filesystem::path& documents, QString chooserAnswer, int exitWaitMs)
    : chooserAnswer_(std::move(chooserAnswer)) {
    TfrmMain::Options options;
    options.dataOptions.documentsDir = documents;
    options.exitWaitMs = exitWaitMs;
    window = std::make_unique<TfrmMain>(system, std::move(options));
}

bool ShellWindow::FormCreate() {
    return FormCreateAnswering(*window, [this](QDialog& dialog) {
        auto& chooser = static_cast<TfrmLang&>(dialog);
        ++chooserRuns;
        chooserCaption = chooser.windowTitle();
        chooserPreset = chooser.ChosenCode();
        QRadioButton* es = LanguageRadio(Control<QListWidget>(&chooser, "ListBox1"), "ES");
        chooserEsChecked = es != nullptr && es->isChecked();
        chooserChecked.clear();
        for (const QString& code : lang::Codes()) {
            QRadioButton* radio = LanguageRadio(Control<QListWidget>(&chooser, "ListBox1"), code);
            if (radio != nullptr && radio->isChecked()) chooserChecked = code;
        }
        if (onChooser) onChooser(chooser);
        return chooserAnswer_;
    });
}

bool FormCreateAnswering(TfrmMain& window, std::function<QString(QDialog& chooser)> answer) {
    std::optional<dialogs::ScriptedAnswers> own;
    dialogs::ScriptedAnswers* answers = dialogs::ScriptedAnswers::Current();
    if (answers == nullptr) answers = &own.emplace();
    answers->AnswerLanguagesWith(std::move(answer));
    const bool created = window.FormCreate();
    answers->AnswerLanguagesWith(nullptr);
    return created;
}

bool FormCreateInEnglish(TfrmMain& window) {
    return FormCreateAnswering(window, [](QDialog&) { return QStringLiteral("EN"); });
}

ShellWindow::~ShellWindow() {
    window.reset();
}

void ShowMainPage(TfrmMain* window) {
    Part<QStackedWidget>(window, "tcProgramModules")->setCurrentWidget(Part<QWidget>(window, "tiModuleMain"));
}

std::filesystem::path SaveScreenshot(QWidget* widget, const std::string& name) {
    const std::filesystem::path dir = VELMORANT_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".png");
    widget->grab().save(QString::fromStdString(file.string()));
    return file;
}

void Pump(int ms) {
    testsupport::PumpFor(std::chrono::milliseconds(ms));
}
