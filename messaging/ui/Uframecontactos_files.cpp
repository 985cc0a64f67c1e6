// Sending a file from the open conversation and receiving the file of a file bubble.
#include "messaging/ui/Uframecontactos.h"

void TframeContactos::btnSendFileClick() {}

void TframeContactos::FileEvent(QObject* sender, int messageId, const QString& shownName) {
    (void)sender;
    (void)messageId;
    (void)shownName;
}
