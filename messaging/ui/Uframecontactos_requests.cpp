// The friend-request panel: the main window's badge and list, and accepting a request.
#include "messaging/ui/Uframecontactos.h"

void TframeContactos::NotificationCallback(int action, const Contact& request) {
    (void)action;
    (void)request;
}

void TframeContactos::NotifyCountCallback(int up) {
    (void)up;
}

void TframeContactos::AcceptContactClick(QListWidgetItem* item) {
    (void)item;
}

void TframeContactos::AcceptContactConfirmed() {}
