#pragma once
// The steganography screen. For now only what the main window calls; the screen itself is still to be
// built.
#include <QRadioButton>
#include <QWidget>
#include <cstdint>

class TframeSteganography : public QWidget {
    Q_OBJECT
  public:
    explicit TframeSteganography(QWidget* parent = nullptr);

    void SetHideMode();
    void SetExtractMode();

    QRadioButton* rbYo;
    uint8_t hideMode = 1;  // 1 hide, 0 extract
};
