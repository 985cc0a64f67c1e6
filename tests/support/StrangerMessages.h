#pragma once
// Messages in a user's pending queue from someone the user never accepted (the service lets anyone
// send file messages to anyone), put there directly so that no service method has to allow it.
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "localservice/LocalService.h"

namespace testsupport {

// Appends count items from sender to recipient's queue, behind what is there; their ids.
inline std::vector<int64_t> QueueStrangerMessages(localservice::LocalService& service, const QString& sender,
                                                  const QString& recipient, int count,
                                                  const QString& type = QStringLiteral("0")) {
    return service.WithState([&](localservice::ServiceState& state) {
        std::vector<int64_t> ids;
        localservice::ServiceUser* to = state.FindUser(recipient);
        if (to == nullptr) return ids;
        for (int i = 0; i < count; ++i) {
            const int64_t id = state.nextItemId++;
            to->messages.push_back(QJsonObject{{"Sender", sender},
                                               {"Recipient", to->username},
                                               {"Owner", to->username},
                                               {"TextLabel", ""},
                                               {"Content", QStringLiteral("file-%1.bin").arg(i)},
                                               {"Date", "Sat, 12 Dec 2026 07:30:53 GMT"},
                                               {"ID", QString::number(id)},
                                               {"MsgType", type},
                                               {"Status", "0"}});
            ids.push_back(id);
        }
        return ids;
    });
}

}  // namespace testsupport
