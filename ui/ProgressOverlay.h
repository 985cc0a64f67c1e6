#pragma once
// The progress overlay of a long job: a title, a turning busy image, the current file with its bar
// and percentage, an optional "n / total" block with its own bar, and a cancel button. One class
// for every window that shows one; the controls keep the names tests and the style sheet know.
#include <QString>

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

  protected:
    void showEvent(QShowEvent* event) override;
};
