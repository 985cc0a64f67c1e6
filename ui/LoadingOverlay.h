#pragma once
// The "loading" overlay: a turning busy image and a white text on the dark layer, and, where a window
// shows how far a job is, a percentage bar under the text. The main window's is the host's
// ("loading", ScreenHost::ShowLoading); the new-unit wizard has one of its own with the bar. The
// controls keep the names the tests and the style sheet know: the layer rctLoading, the image
// imgGeneralLoading, the text (its name given by the window: lblLoading, lblLoadingPerc) and the bar
// pbLoadingPerc. The image turns while the layer is shown by Show and until Hide (ui/BusyImage.h).
#include <QString>

#include "ui/Uwidgets.h"

class QLabel;
class QProgressBar;

class LoadingOverlay : public TOverlay {
    Q_OBJECT
  public:
    enum class Bar { None, Percent };
    // Covers the whole of window; made hidden, its text the translation of ":loading:".
    LoadingOverlay(QWidget* window, const char* textName, Bar bar);

    // Shows text (final, translated), names the layer by it for a screen reader, turns the image and
    // shows the layer over everything.
    void Show(const QString& text);
    // As Show, with a language key's text that follows a change of language; the layer keeps the name
    // it was given (lang::SetLangName).
    void ShowKey(const char* key);
    // Stops the image where it stands and hides the layer.
    void Hide();
    // Replaces the text (plain: a later change of language leaves it alone).
    void SetText(const QString& text);
    // The bar, clamped to 0..100 (nothing without one).
    void SetPercent(int percent);
    int Percent() const;

  private:
    void ShowTurning();

    TRotatingImage* imgGeneralLoading;
    QLabel* text_;
    QProgressBar* pbLoadingPerc = nullptr;
};
