#include "ui/Dialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QTimer>
#include <cassert>

#include "ui/ScreenHost.h"
#include "ui/Ucommon.h"
#include "ui/Ufrmconfirmdialog.h"
#include "ui/Ulang.h"

namespace dialogs {
namespace {
ScriptedAnswers* installed = nullptr;  // GUI thread only
}  // namespace

QStringList AskFiles(QWidget* owner, const Request& request) {
    if (ScriptedAnswers* scripted = ScriptedAnswers::Current()) return scripted->TakeFiles(request);
    QFileDialog dialog(owner, request.title, DocumentsFolder(), request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    switch (request.kind) {
        case Kind::kOpenFiles:
            dialog.setFileMode(QFileDialog::ExistingFiles);
            break;
        case Kind::kOpenFile:
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case Kind::kSave:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, request.keepsExisting);
            break;
        case Kind::kFolder:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            break;
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString AskFile(QWidget* owner, const Request& request) {
    const QStringList chosen = AskFiles(owner, request);
    return chosen.isEmpty() ? QString() : chosen.front();
}

QString AskFolder(QWidget* owner) {
    return AskFile(owner,
                   {Kind::kFolder, lang::Translate(QStringLiteral(":select_folder:")), QString(), QString()});
}

bool AskYesNo(QWidget* owner, const QString& question) {
    if (ScriptedAnswers* scripted = ScriptedAnswers::Current()) return scripted->TakeAnswer(question);
    TfrmConfirmDialog window(owner, question);
    return window.Ask() == TfrmConfirmDialog::kYesValue;
}

int RunModal(QDialog& dialog) {
    if (ScriptedAnswers* scripted = ScriptedAnswers::Current()) return scripted->PlayDialog(dialog);
    return dialog.exec();
}

void WaitMessageClosed(const ScreenHost& host) {
    if (!host.MessageShown()) return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (!host.MessageShown()) loop.quit();
    });
    check.start(20);
    loop.exec();
}

ScriptedAnswers::ScriptedAnswers() {
    assert(installed == nullptr);
    installed = this;
}

ScriptedAnswers::~ScriptedAnswers() {
    if (installed == this) installed = nullptr;
}

ScriptedAnswers* ScriptedAnswers::Current() {
    return installed;
}

void ScriptedAnswers::NextFiles(QStringList paths) {
    files_.push_back(std::move(paths));
}
void ScriptedAnswers::NextAnswer(bool yes) {
    answers_.push_back(yes);
}
void ScriptedAnswers::AnswerFilesWith(std::function<QStringList(const Request&)> answer) {
    fileAnswer_ = std::move(answer);
}
void ScriptedAnswers::AnswerQuestionsWith(std::function<bool(const QString&)> answer) {
    questionAnswer_ = std::move(answer);
}

void ScriptedAnswers::NextPassword(const QString& password) {
    passwords_.push_back(password);
}
void ScriptedAnswers::AnswerPasswordsWith(std::function<QString(QWidget&)> answer) {
    passwordAnswer_ = std::move(answer);
}
void ScriptedAnswers::NextLanguage(const QString& code) {
    languages_.push_back(code);
}
void ScriptedAnswers::AnswerLanguagesWith(std::function<QString(QDialog&)> answer) {
    languageAnswer_ = std::move(answer);
}
void ScriptedAnswers::NextDialog(std::function<void(QDialog&)> player) {
    players_.push_back(std::move(player));
}

namespace {

// The next queued answer; none queued: the answering function's, or `otherwise` without one.
template <class T, class Asked>
T TakeNext(std::deque<T>& queue, const std::function<T(Asked&)>& answer, Asked& asked, T otherwise) {
    if (!queue.empty()) {
        T next = std::move(queue.front());
        queue.pop_front();
        return next;
    }
    return answer ? answer(asked) : otherwise;
}

}  // namespace

QStringList ScriptedAnswers::TakeFiles(const Request& request) {
    fileRequests_.push_back(request);
    return TakeNext(files_, fileAnswer_, request, QStringList());
}

bool ScriptedAnswers::TakeAnswer(const QString& question) {
    questions_.push_back(question);
    return TakeNext(answers_, questionAnswer_, question, false);
}

QString ScriptedAnswers::TakePassword(QWidget& prompt) {
    ++passwordPrompts_;
    return TakeNext(passwords_, passwordAnswer_, prompt, QString());
}

QString ScriptedAnswers::TakeLanguage(QDialog& chooser, const QString& preset) {
    ++languageChoosers_;
    return TakeNext(languages_, languageAnswer_, chooser, preset);
}

int ScriptedAnswers::PlayDialog(QDialog& dialog) {
    forms_.push_back(dialog.objectName());
    dialog.setResult(QDialog::Rejected);
    if (players_.empty()) return QDialog::Rejected;
    const std::function<void(QDialog&)> player = std::move(players_.front());
    players_.pop_front();
    dialog.show();
    player(dialog);
    dialog.hide();
    return dialog.result();
}

}  // namespace dialogs
