#pragma once
// The chat message record: built by the data module from the messages table and from service
// replies, kept by the conversation engine and shown as a bubble.
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The stored values of a message's status (the messages table and the service use these numbers).
// A message only moves forward along sending -> sent -> delivered -> read.
enum class MessageStatus : int32_t { Sending = 4, Sent = 0, Delivered = 1, Read = 2 };

constexpr std::array<MessageStatus, 4> kMessageStatusOrder{MessageStatus::Sending, MessageStatus::Sent,
                                                           MessageStatus::Delivered, MessageStatus::Read};
// A stored value that is none of the four (the service's value is kept as received).
constexpr int kUnrankedStatus = -1;

// Place of a stored status along kMessageStatusOrder; kUnrankedStatus for any other value.
constexpr int MessageStatusRank(int32_t stored) {
    for (std::size_t i = 0; i < kMessageStatusOrder.size(); ++i)
        if (static_cast<int32_t>(kMessageStatusOrder[i]) == stored) return static_cast<int>(i);
    return kUnrankedStatus;
}
constexpr int32_t StoredValue(MessageStatus s) {
    return static_cast<int32_t>(s);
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
    QString sender;          // user name of the author
    QString receiver;        // user name of the addressee
    QString owner;           // user name of the account that keeps this copy
    QString textLabel;       // the service's spare text; empty when read from the store
    QString content;         // plain text, or the file name of a file message
    QString path_file;       // local path of a file message; empty for text
    double date = 0.0;       // day-count date-time, local time
    int32_t id_message = 0;  // server id; negative while unsent
    int32_t id_msg = 0;      // local id (primary key of the row)
    int32_t type = 0;        // 1 text, 0 file
    int32_t status = 0;  // a MessageStatus value, as stored (4 sending, 0 sent, 1 delivered / unread, 2 read)
    uint8_t flag = 1;
    TMessageRect* bubble = nullptr;  // not owned; null outside the open conversation
};
