#pragma once
// The one way a busy image turns: by kStepDegrees every kPeriodMs, on a timer of the GUI thread that
// the image owns ("tmrBusyImage"), from StartTurning until StopTurning or the image's end. No thread
// is involved: a busy GUI thread turns it less often, and nothing is left to join at the exit.
//
//   ui::busy::StartTurning(imgGeneralLoading);   // the overlay holding it is shown
//   ui::busy::StopTurning(imgGeneralLoading);    // ... and hidden
class QWidget;
class TRotatingImage;

namespace ui::busy {

inline constexpr double kStepDegrees = 10.0;
inline constexpr int kPeriodMs = 30;

// Turns image from now on (null: nothing). Started again while it turns, nothing changes.
void StartTurning(TRotatingImage* image);
// Stops it where it stands (null or not turning: nothing).
void StopTurning(TRotatingImage* image);
bool Turning(const TRotatingImage* image);
// One step now (what each period does).
void Step(TRotatingImage* image);

// Every busy image under root (root included) that turns: how many, and stopping them all.
int TurningWithin(const QWidget* root);
void StopTurningWithin(QWidget* root);

}  // namespace ui::busy
