#pragma once
// The message overlay: one text over a window, closed by the user (its OK button, Return or Escape).
// The main window's is the host's message (ScreenHost::ShowMessage); a modal form that shows its
// messages in its own window (the new-unit wizard, the file destination form) has one of its own,
// since the window under a modal form takes no input. The controls keep the names the tests and the
// style sheet know: the layer rctGeneralMessage, its panel rctMessagePanel, the text
// lblPublicMessage and the button btnCloseOwnMessage. A long text scrolls inside the panel.
//
// A screen reader hears a message as it is shown: the layer is a dialog named by the text, and the
// focus goes onto its button. Showing it again while it is up only changes the text.
#include <QMargins>
#include <QSize>
#include <QString>
#include <optional>

#include "ui/Uwidgets.h"

class QFrame;
class QLabel;
class QPushButton;

class MessageOverlay : public TOverlay {
    Q_OBJECT
  public:
    // How the panel is laid out in its window.
    struct Look {
        QSize panel;                      // its designed size (it grows with a long text)
        std::optional<QMargins> margins;  // around the text and the button; none: the style's
    };
    // Covers the whole of window; made hidden.
    MessageOverlay(QWidget* window, const Look& look);

    // Shows text exactly as given (final, translated), over everything, the focus on the button.
    void Show(const QString& text);
    // Replaces the text shown (a running count, for example).
    void SetText(const QString& text);
    QString Text() const;

  private:
    QFrame* rctMessagePanel;
    QLabel* lblPublicMessage;
    QPushButton* btnCloseOwnMessage;
};
