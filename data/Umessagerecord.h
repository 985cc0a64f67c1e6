#pragma once
// The chat message record: built by the data module from the messages table and from service
// replies, kept by the conversation engine and shown as a bubble.
#include <QString>
#include <cstdint>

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
    int32_t status = 0;      // 4 sending, 0 sent, 1 delivered / unread, 2 read
    uint8_t flag = 1;
    TMessageRect* bubble = nullptr;  // not owned; null outside the open conversation
};
