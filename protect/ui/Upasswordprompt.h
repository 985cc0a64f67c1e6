#pragma once
// TPasswordPrompt: asks for a password inside a window instead of a system dialog. A dimmed layer
// over the whole owner holds a white panel with a title, a masked field and an OK button.
// Prompt() shows it and waits on the GUI thread, which keeps serving events, timers and queued
// calls, until OK is pressed; it returns the text typed (possibly empty). Return (or Enter) presses
// OK; Escape gives up, which returns "" like an empty OK: an empty answer is the caller's "give up".
// While dialogs::ScriptedAnswers is installed, the shown prompt takes its answer from there instead
// of waiting. Tab stays inside the prompt while it shows; once hidden, the focus goes back where it
// was. GUI thread only, one Prompt() at a time.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QEventLoop;

class TPasswordPrompt : public QFrame {
    Q_OBJECT
  public:
    // Texts are translated here, in the language active now.
    explicit TPasswordPrompt(QWidget* owner);
    ~TPasswordPrompt() override;

    // Shows the panel with an empty field holding the focus, waits for OK, hides it and returns
    // the field's text. Returns "" at once when the owner goes away during the wait.
    QString Prompt();
    // True while Prompt() waits.
    bool Waiting() const { return !Done; }

    void OkButtonClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // While it is up, the window below is covered: Tab goes round the field and OK only.
    bool focusNextPrevChild(bool next) override;

  private:
    // Hides the prompt; the focus it took goes back to where it was before the prompt showed.
    void HideAndGiveBackFocus();

    QWidget* OwnerControl;
    QFrame* Panel;
    QLabel* TitleLabel;
    QLineEdit* PasswordEdit;
    QPushButton* OkButton;
    QWidget* ButtonRow;
    bool Done = true;
    QPointer<QWidget> returnFocus_;
    QPointer<QEventLoop> loop_;
};
