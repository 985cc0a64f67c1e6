#pragma once
// The encrypt/decrypt screen. For now only what the main window calls; the screen itself is still to
// be built.
#include <QRadioButton>
#include <QWidget>
#include <cstdint>

class TframeEncDec : public QWidget {
    Q_OBJECT
  public:
    explicit TframeEncDec(QWidget* parent = nullptr);

    void SetEncryptMode();
    void SetDecryptMode();

    QRadioButton* rbYo;       // encrypt with the user's own DNA; its text is set after a log-in
    uint8_t encryptMode = 1;  // 1 encrypt, 0 decrypt
};
