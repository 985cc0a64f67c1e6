#pragma once
// The request shapes the local service insists on (see LocalServiceWire.cpp).
#include <QJsonObject>
#include <QString>

#include <string>

namespace localservice {

// True for the methods of the protocol (whose requests are checked).
bool HasWireShape(const std::string& method);
// Why a request of a protocol method is refused; "" when it has the right shape. Methods outside
// the protocol (added by tests) are not checked.
std::string WireRefusal(const std::string& method, const std::string& path, const std::string& contentType,
                        bool isJsonObject, const QJsonObject& body);
// Now, as the service writes every date it sends: "Tue, 15 Dec 2026 20:14:58 GMT".
QString GmtNow();

}  // namespace localservice
