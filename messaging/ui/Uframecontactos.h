#pragma once
// The contacts-and-chat screen. For now only what the main window calls; the screen itself is still
// to be built.
#include <QWidget>

class TframeContactos : public QWidget {
    Q_OBJECT
  public:
    explicit TframeContactos(QWidget* parent = nullptr);

    // Returns the screen to its first pages and clears the message editor.
    void ResetChatPanel();
    // Starts the messaging engine on its own thread and returns at once.
    void Init();
};
