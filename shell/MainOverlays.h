#pragma once
// The main window's own overlays: the question (yes or no) and the about box. Both are built over the
// window as its children, where its other overlays are.
#include <QObject>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class TOverlay;

namespace mainwindow {

// A white panel centred in an overlay.
QFrame* CentredPanel(TOverlay* overlay, const char* name, int width, int height);
// A centred, wrapping label of an overlay.
QLabel* OverlayLabel(QWidget* parent, const char* name, const char* key = nullptr);

}  // namespace mainwindow

// The question: a text, "yes" and "no". Yes runs the action of the question asked last (only that
// one); Escape answers no.
class QuestionBox : public QObject {
    Q_OBJECT
  public:
    explicit QuestionBox(QWidget* window);
    // Shows the question; destroys: "yes" destroys something, and the focus opens on "no".
    void Ask(const QString& question, std::function<void()> onYes, bool destroys);
    // Shows the question asked last again.
    void AskAgain();
    void Hide();
    // Hides the question, then runs its action.
    void Yes();
    void No();

  private:
    TOverlay* rctConfirmDialog_;
    QLabel* lblConfirmMessage_;
    QPushButton* btnConfirmYes_;
    QPushButton* btnConfirmNo_;
    std::function<void()> action_;
    bool destroys_ = false;  // the question shown answers "no" to a plain Return
};

// The about box: the logo, the product, its version and maker, and "OK".
class AboutBox : public QObject {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* window);
    void Show();
    void Hide();

  private:
    TOverlay* rctAbout_;
    QPushButton* btnCloseAbout_;
};
