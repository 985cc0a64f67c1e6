#pragma once
// The modal dialogs the screens and the shell open: file and folder choosers, the yes/no question
// window, the password prompt, the language chooser and the forms a screen runs
// modally (RunModal), and the one test seam for all of them. While a ScriptedAnswers object lives, no
// dialog waits for a user: each takes the next answer queued for its kind (none queued: cancelled,
// "no", "" or the preset; a form is played by the test) and is
// recorded, so a test can both steer a screen and check what it asked.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;
class ScreenHost;

namespace dialogs {

enum class Kind { kOpenFiles, kOpenFile, kSave, kFolder };

struct Request {
    Kind kind = Kind::kOpenFile;
    QString title;
    QString filter;         // e.g. "DNA (*.dna)"; empty: every file
    QString defaultSuffix;  // added to a saved name without one
    // A save whose writer never replaces a file (it takes the next free name beside it): the dialog
    // does not ask before an existing name.
    bool keepsExisting = false;
};

// The chosen paths (at most one except for kOpenFiles); empty when cancelled. The save dialog asks
// before it overwrites a file (unless keepsExisting); every dialog starts in the user's documents
// folder. GUI thread only.
QStringList AskFiles(QWidget* owner, const Request& request);
// The first chosen path, or "" when cancelled.
QString AskFile(QWidget* owner, const Request& request);
// The folder chooser titled with the translation of ":select_folder:"; "" when cancelled.
QString AskFolder(QWidget* owner);
// The yes/no question window (TfrmConfirmDialog); true for yes. GUI thread only.
bool AskYesNo(QWidget* owner, const QString& question);
// Runs a form modally (QDialog::exec) and returns its result (QDialog::Accepted or Rejected). With
// ScriptedAnswers installed the form is shown without a loop of its own and the test plays it
// (NextDialog); none queued: rejected without being shown. GUI thread only.
int RunModal(QDialog& dialog);
// Waits until the host's message overlay is closed (at once when none is shown); meanwhile the GUI
// thread serves every event, timer and queued call, so the user can close it. GUI thread only.
void WaitMessageClosed(const ScreenHost& host);

// The test seam. One at a time; installed for its lifetime.
class ScriptedAnswers {
  public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // The answer of the next file or folder dialog (an empty list: cancelled).
    void NextFiles(QStringList paths);
    void NextFile(const QString& path) { NextFiles(path.isEmpty() ? QStringList() : QStringList{path}); }
    // The answer of the next yes/no question.
    void NextAnswer(bool yes);
    // Answers every file dialog whose queue is empty by this function instead of cancelling.
    void AnswerFilesWith(std::function<QStringList(const Request&)> answer);
    // Answers every question whose queue is empty by this function instead of "no".
    void AnswerQuestionsWith(std::function<bool(const QString& question)> answer);
    // The answer of the next password prompt (TPasswordPrompt); "" gives up, as Escape does.
    void NextPassword(const QString& password);
    // Answers every password prompt whose queue is empty by this function instead of "". It gets
    // the prompt, shown over its owner with an empty field (a test may type into it or photograph it).
    void AnswerPasswordsWith(std::function<QString(QWidget& prompt)> answer);
    // The answer of the next language chooser (TfrmLang::ChooseLanguage): a language code.
    void NextLanguage(const QString& code);
    // Answers every language chooser whose queue is empty by this function instead of its preset
    // code. It gets the chooser (a TfrmLang), shown, with its preset checked.
    void AnswerLanguagesWith(std::function<QString(QDialog& chooser)> answer);
    // Plays the next form run through RunModal as a user would (its fields and buttons); the form's
    // result is what the player left it with.
    void NextDialog(std::function<void(QDialog& dialog)> player);

    // What was asked so far, in order.
    const std::vector<Request>& FileRequests() const { return fileRequests_; }
    const QStringList& Questions() const { return questions_; }
    // How many password prompts and language choosers were answered.
    int PasswordPrompts() const { return passwordPrompts_; }
    int LanguageChoosers() const { return languageChoosers_; }
    // The object names of the forms run through RunModal, in order (played or not).
    const QStringList& Forms() const { return forms_; }
    // Answers queued but not taken.
    size_t UnusedAnswers() const {
        return files_.size() + answers_.size() + passwords_.size() + languages_.size() + players_.size();
    }

    // The installed one, or null (for the dialogs themselves).
    static ScriptedAnswers* Current();
    QStringList TakeFiles(const Request& request);
    bool TakeAnswer(const QString& question);
    QString TakePassword(QWidget& prompt);
    QString TakeLanguage(QDialog& chooser, const QString& preset);
    int PlayDialog(QDialog& dialog);

  private:
    std::deque<QStringList> files_;
    std::deque<bool> answers_;
    std::function<QStringList(const Request&)> fileAnswer_;
    std::function<bool(const QString&)> questionAnswer_;
    std::deque<QString> passwords_;
    std::function<QString(QWidget&)> passwordAnswer_;
    std::deque<QString> languages_;
    std::function<QString(QDialog&)> languageAnswer_;
    std::deque<std::function<void(QDialog&)>> players_;
    int passwordPrompts_ = 0;
    int languageChoosers_ = 0;
    QStringList forms_;
    std::vector<Request> fileRequests_;
    QStringList questions_;
};

}  // namespace dialogs
