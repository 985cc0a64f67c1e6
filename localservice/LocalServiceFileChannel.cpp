#include <QDateTime>
#include <QJsonObject>
#include <QLocale>

#include "cipher/Zarnithstatic.h"
#include "localservice/FileChannelService.h"
#include "localservice/LocalService.h"

namespace localservice {

namespace {

QString GmtNow() {
    return QLocale::c().toString(QDateTime::currentDateTimeUtc(), "ddd, dd MMM yyyy hh:mm:ss") + " GMT";
}

std::optional<int64_t> Decimal(const QString& text, int64_t max) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < 0 || v > max || text.startsWith(u'+') || text.trimmed() != text) return std::nullopt;
    return v;
}

}  // namespace

// The encrypted copy has two layers, each a header and a body; the largest file the chat sends is
// the largest whose copy still fits the channel's signed 32-bit count.
int64_t LargestReservation() {
    const auto copy = [](int64_t size) {
        const int64_t inner = filecipher::BodyCipherLength(size) + filecipher::kHeaderCapacity;
        return filecipher::BodyCipherLength(inner) + filecipher::kHeaderCapacity;
    };
    int64_t low = 0;
    int64_t high = INT32_MAX;
    while (high - low > 1) {
        const int64_t mid = low + (high - low) / 2;
        (copy(mid) <= INT32_MAX ? low : high) = mid;
    }
    return copy(low);
}

void InstallFileChannelMethods(LocalService& service, FileChannelService& channel) {
    service.Handle("ReserveSend", [&channel](ServiceCall& call) {
        if (!call.HasAll({"User", "Contact", "Size", "Token", "Type", "FileName"}))
            return ServiceReply(svc::kBadRequest);
        ServiceUser* user = call.Authenticated("User");
        if (user == nullptr) return ServiceReply(svc::kBadToken);
        ServiceUser* contact = call.state.FindUser(call.Str("Contact"));
        static const int64_t kLargest = LargestReservation();
        const auto size = Decimal(call.Str("Size"), kLargest);
        // As for a text message: only to an accepted contact.
        if (contact == nullptr || !size || ContactState(*user, contact->username) != "accepted")
            return ServiceReply(svc::kRefused);
        const int64_t id = call.state.nextItemId++;
        QJsonObject r = ServiceReply(svc::kOk);
        r["Token"] = QString::fromStdString(
            channel.TicketForUpload(user->username, contact->username, *size, call.Str("FileName"), id));
        return r;
    });
    service.Handle("ReserveFile", [&channel](ServiceCall& call) {
        if (!call.HasAll({"User", "Token", "ID"})) return ServiceReply(svc::kBadRequest);
        ServiceUser* user = call.Authenticated("User");
        if (user == nullptr) return ServiceReply(svc::kBadToken);
        const auto id = Decimal(call.Str("ID"), INT64_MAX);
        const auto ticket = id ? channel.TicketForDownload(user->username, *id) : std::nullopt;
        if (!ticket) return ServiceReply(svc::kRefused);
        QJsonObject r = ServiceReply(svc::kOk);
        r["Token"] = QString::fromStdString(*ticket);
        return r;
    });
    channel.SetOnStored([&service](const StoredFile& f) {
        service.WithState([&](ServiceState& state) {
            ServiceUser* to = state.FindUser(f.recipient);
            if (to == nullptr) return;
            QJsonObject m;
            m["Sender"] = f.sender;
            m["Recipient"] = f.recipient;
            m["TextLabel"] = f.fileName;
            m["Content"] = f.fileName;
            m["Date"] = GmtNow();
            m["ID"] = QString::number(f.id);
            m["MsgType"] = "0";
            m["Status"] = "0";
            // A chat message like a text: in the histories, and its delivered and read marks reach
            // the sender.
            state.chatMessages[f.id] = m;
            m["Owner"] = f.recipient;
            to->messages.push_back(m);
        });
    });
}

}  // namespace localservice
