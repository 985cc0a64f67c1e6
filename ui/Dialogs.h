#pragma once
// The modal dialogs the screens and the shell open: file and folder choosers, the yes/no question
// window and the message window, and the one test seam for all of them. While a ScriptedAnswers
// object lives, no dialog is shown: each takes the next answer queued for its kind (none queued:
// cancelled, or "no"; a message is closed at once) and is recorded, so a test can both steer a screen
// and check what it asked.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace dialogs {

enum class Kind { kOpenFiles, kOpenFile, kSave, kFolder };

struct Request {
    Kind kind = Kind::kOpenFile;
    QString title;
    QString filter;         // e.g. "DNA (*.dna)"; empty: every file
    QString defaultSuffix;  // added to a saved name without one
};

// The chosen paths (at most one except for kOpenFiles); empty when cancelled. The save dialog asks
// before it overwrites a file; every dialog starts in the user's documents folder. GUI thread only.
QStringList AskFiles(QWidget* owner, const Request& request);
// The first chosen path, or "" when cancelled.
QString AskFile(QWidget* owner, const Request& request);
// The folder chooser titled with the translation of ":select_folder:"; "" when cancelled.
QString AskFolder(QWidget* owner);
// The yes/no question window (TfrmConfirmDialog); true for yes. GUI thread only.
bool AskYesNo(QWidget* owner, const QString& question);
// The message window over a modal form (the system's information box, titled as owner's window),
// closed by the user. GUI thread only.
void Inform(QWidget* owner, const QString& text);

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

    // What was asked so far, in order.
    const std::vector<Request>& FileRequests() const { return fileRequests_; }
    const QStringList& Questions() const { return questions_; }
    // The texts of the message windows shown so far (each closed at once).
    const QStringList& Informed() const { return informed_; }
    // Answers queued but not taken.
    size_t UnusedAnswers() const { return files_.size() + answers_.size(); }

    // The installed one, or null (for the dialogs themselves).
    static ScriptedAnswers* Current();
    QStringList TakeFiles(const Request& request);
    bool TakeAnswer(const QString& question);
    void TakeMessage(const QString& text) { informed_.push_back(text); }

  private:
    std::deque<QStringList> files_;
    std::deque<bool> answers_;
    std::function<QStringList(const Request&)> fileAnswer_;
    std::function<bool(const QString&)> questionAnswer_;
    std::vector<Request> fileRequests_;
    QStringList questions_;
    QStringList informed_;
};

}  // namespace dialogs
