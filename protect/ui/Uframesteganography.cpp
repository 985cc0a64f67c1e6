#include "protect/ui/Uframesteganography.h"

TframeSteganography::TframeSteganography(QWidget* parent) : QWidget(parent), rbYo(new QRadioButton(this)) {
    setObjectName("frameSteganography");
    rbYo->setObjectName("rbYo");
    rbYo->hide();
}

void TframeSteganography::SetHideMode() {
    hideMode = 1;
}

void TframeSteganography::SetExtractMode() {
    hideMode = 0;
}
