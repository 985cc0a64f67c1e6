#include <QJsonObject>

#include "cipher/Zarnithstatic.h"
#include "localservice/FileChannelService.h"
#include "localservice/LocalService.h"
#include "localservice/LocalServiceStore.h"
#include "localservice/LocalServiceWire.h"

namespace localservice {

namespace {

std::optional<int64_t> Decimal(const QString& text, int64_t max) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < 0 || v > max || text.startsWith(u'+') || text.trimmed() != text) return std::nullopt;
    return v;
}

// A kept upload as a chat message like a text: in the histories, queued to its recipient, and its
// delivered and read marks reach the sender. Once only.
void QueueFileMessage(ServiceState& state, const StoredFile& f) {
    ServiceUser* to = state.FindUser(f.recipient);
    if (to == nullptr || state.HistoryItem(f.id)) return;
    QJsonObject m;
    m["Sender"] = f.sender;
    m["Recipient"] = f.recipient;
    m["TextLabel"] = f.fileName;
    m["Content"] = f.fileName;
    m["Date"] = GmtNow();
    m["ID"] = QString::number(f.id);
    m["MsgType"] = "0";
    m["Status"] = "0";
    state.PutHistory(f.id, m);
    m["Owner"] = f.recipient;
    state.Enqueue(*to, kQueueMessages, m);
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
    // With a state folder the file message is queued in the transaction that keeps the upload's
    // description; the channel's own call afterwards then finds it there (and a channel that keeps
    // its payloads in memory queues it through that call alone).
    if (const std::shared_ptr<StateStore> store = service.Store()) {
        store->SetOnKept([](StateRows& rows, const StoredFile& f) {
            ServiceState state;
            state.rows = &rows;
            QueueFileMessage(state, f);
        });
    }
    channel.SetOnStored([&service](const StoredFile& f) {
        service.Transact([&](ServiceState& state) { QueueFileMessage(state, f); });
    });
}

}  // namespace localservice
