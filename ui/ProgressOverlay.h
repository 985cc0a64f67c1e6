#pragma once
// The progress overlay of a long job: a title, a turning busy image, the current file with its bar
// and percentage, an optional "n / total" block with its own bar, and a cancel button. One class
// for every window that shows one; the controls keep the names tests and the style sheet know.
#include <QPointer>
#include <QString>
#include <functional>

#include "ui/DisplayName.h"
#include "ui/Uwidgets.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class ProgressOverlay : public TOverlay {
    Q_OBJECT
  public:
    // Covers the whole of window; made hidden.
    explicit ProgressOverlay(QWidget* window);

    // Empty title and file, both bars at 0, "0%", the count block hidden.
    void Reset();
    // The current file's bar and percentage (clamped to 0..100).
    void SetPercent(int percent);
    // Shows the count block with "current / total" (a total below 1 counts as 1).
    void SetCount(int current, int total);

    // --- what a job shows: screens go through these, never through the controls ---
    // The title line, shown as given (already translated).
    void SetTitle(const QString& text);
    // The item in hand, shown safe and elided.
    void SetItem(const QString& name);
    // Shows or hides the "current / total" block.
    void SetCountShown(bool shown);
    // The busy image back to upright.
    void ResetBusyImage();

    // What the cancel button does. action runs on a press while context exists; with Once the press
    // also disables the button (the job is asked to stop once). The button is enabled with an action
    // and disabled without one (a job that cannot stop). Replaces the action set before.
    enum class CancelPress { Repeat, Once };
    void SetCancelAction(QObject* context, std::function<void()> action,
                         CancelPress press = CancelPress::Repeat);
    // No action (a press does nothing) and the button disabled.
    void ClearCancelAction();
    // Shown over the window, the focus on the cancel button.
    void ShowOverWindow();
    // The busy image, turned while the overlay is up by whoever shows it (ui/BusyImage.h).
    TRotatingImage* BusyImage() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CancelPressed();

    // The opaque panel the texts, bars and button sit on, centred in the veil.
    QFrame* rctProgressPanel;
    QLabel* lblProgressTitle;
    TRotatingImage* imgProgressHolder;
    QProgressBar* pbProgressCurrentFile;
    // The name of the file in hand: shown safe and elided to the overlay's width (SetName).
    TNameLabel* lblProgressCurrentFile;
    QWidget* lyProgressBlock2;
    QLabel* lblProgressCurrentCount;
    QProgressBar* pbProgressCount;
    QLabel* lblProgressPerc;
    QPushButton* btnProgressCancel;

    QPointer<QObject> cancelContext_;
    std::function<void()> cancelAction_;
    CancelPress cancelPress_ = CancelPress::Repeat;
};
