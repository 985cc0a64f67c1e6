#pragma once
// The chat message record: built by the data module from the messages table and from service
// replies, kept by the conversation engine and shown as a bubble.
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A message's status. The first four are the stored values (the messages table and the service
// use these numbers); a message only moves forward along sending -> sent -> delivered -> read. The
// negative three are only shown on a bubble and never stored: NotStored, the store refused the row
// (the message will never be sent); NoKey, it waits for the contact's key (missing or not valid;
// the stored status stays sending); NotConnected, the service refused it because the contact is
// no longer connected with the user (it stays queued, sending, and goes if they connect again). A value read
// from the store or sent by the service that is none of these is kept as it came (the type holds any 32-bit
// number): it is stored back as it was, ranks below every known status, and a bubble keeps the picture it
// had.
enum class MessageStatus : int32_t {
    Sending = 4,
    Sent = 0,
    Delivered = 1,
    Read = 2,
    NotStored = -1,
    NoKey = -2,
    NotConnected = -3
};

constexpr std::array<MessageStatus, 4> kMessageStatusOrder{MessageStatus::Sending, MessageStatus::Sent,
                                                           MessageStatus::Delivered, MessageStatus::Read};
// The rank of a status outside the order.
constexpr int kUnrankedStatus = -1;

// Place of a status along kMessageStatusOrder; kUnrankedStatus for any other value.
constexpr int MessageStatusRank(MessageStatus status) {
    for (std::size_t i = 0; i < kMessageStatusOrder.size(); ++i)
        if (kMessageStatusOrder[i] == status) return static_cast<int>(i);
    return kUnrankedStatus;
}
// The number the store and the service use.
constexpr int32_t StoredValue(MessageStatus s) {
    return static_cast<int32_t>(s);
}
// A number read from the store or the service, kept as it is even when it names no known status.
constexpr MessageStatus MessageStatusFromStored(int32_t stored) {
    return static_cast<MessageStatus>(stored);
}

// The same ranking as an SQL expression over a column; any other value ranks as unrankedRank.
inline std::string MessageStatusRankSql(std::string_view column, int unrankedRank) {
    std::string sql = "(CASE " + std::string(column);
    for (std::size_t i = 0; i < kMessageStatusOrder.size(); ++i)
        sql += " WHEN " + std::to_string(StoredValue(kMessageStatusOrder[i])) + " THEN " + std::to_string(i);
    return sql + " ELSE " + std::to_string(unrankedRank) + " END)";
}

class TMessageRect;  // the bubble widget; the data module never touches it

struct KXMessage {
    QString sender;                              // user name of the author
    QString receiver;                            // user name of the addressee
    QString owner;                               // user name of the account that keeps this copy
    QString textLabel;                           // the service's spare text; empty when read from the store
    QString content;                             // plain text, or the file name of a file message
    QString path_file;                           // local path of a file message; empty for text
    double date = 0.0;                           // day-count date-time, local time
    int32_t id_message = 0;                      // server id; negative while unsent
    int32_t id_msg = 0;                          // local id (primary key of the row)
    int32_t type = 0;                            // 1 text, 0 file
    MessageStatus status = MessageStatus::Sent;  // as stored (delivered also means unread)
    uint8_t flag = 1;
    TMessageRect* bubble = nullptr;  // not owned; null outside the open conversation
};
