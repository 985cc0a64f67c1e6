#pragma once
// The login and registration screen. For now only what the main window calls; the screen itself is
// still to be built.
#include <QWidget>

class TframeLogin : public QWidget {
    Q_OBJECT
  public:
    explicit TframeLogin(QWidget* parent = nullptr);

    // Returns the screen to its first step with empty fields.
    void Reset();
};
