#include "messaging/ui/Uframecontactos.h"

TframeContactos::TframeContactos(QWidget* parent) : QWidget(parent) {
    setObjectName("frameContactos");
}

void TframeContactos::ResetChatPanel() {}

void TframeContactos::Init() {}
