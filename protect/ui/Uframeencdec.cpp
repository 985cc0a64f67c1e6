#include "protect/ui/Uframeencdec.h"

TframeEncDec::TframeEncDec(QWidget* parent) : QWidget(parent), rbYo(new QRadioButton(this)) {
    setObjectName("frameEncDec");
    rbYo->setObjectName("rbYo");
    rbYo->hide();
}

void TframeEncDec::SetEncryptMode() {
    encryptMode = 1;
}

void TframeEncDec::SetDecryptMode() {
    encryptMode = 0;
}
