#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <cassert>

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

void Inform(QWidget* owner, const QString& text) {
    if (ScriptedAnswers* scripted = ScriptedAnswers::Current()) {
        scripted->TakeMessage(text);
        return;
    }
    QMessageBox::information(owner, owner != nullptr ? owner->windowTitle() : QString(), text);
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

QStringList ScriptedAnswers::TakeFiles(const Request& request) {
    fileRequests_.push_back(request);
    if (!files_.empty()) {
        QStringList next = std::move(files_.front());
        files_.pop_front();
        return next;
    }
    return fileAnswer_ ? fileAnswer_(request) : QStringList();
}

bool ScriptedAnswers::TakeAnswer(const QString& question) {
    questions_.push_back(question);
    if (!answers_.empty()) {
        const bool next = answers_.front();
        answers_.pop_front();
        return next;
    }
    return questionAnswer_ ? questionAnswer_(question) : false;
}

}  // namespace dialogs
