#include "data/Udatamodule_rows.h"

#include "data/Pictures.h"
#include "data/Usqlite.h"

namespace rows {

KXMessage ReadMessage(const SqlStatement& q, bool withPath) {
    KXMessage m;
    m.id_message = q.Int("id_message");
    m.id_msg = q.Int("id_msg");
    m.type = q.Int("type");
    m.status = MessageStatusFromStored(q.Int("status"));
    m.content = q.Text("content");
    if (withPath) m.path_file = q.Text("path_file");
    m.date = q.Double("date");
    m.sender = QString::number(q.Int("sender"));
    m.receiver = QString::number(q.Int("receiver"));
    m.owner = QString::number(q.Int("owner"));
    return m;
}

std::optional<DNA> DnaFromBlob(std::span<const uint8_t> blob) {
    auto d = dna::FromBytes(blob);
    if (!d || !dna::HasValidKeyBytes(*d)) return std::nullopt;
    return d;
}

std::vector<uint8_t> EncodePicture(const QImage& picture) {
    if (picture.isNull()) return {};
    return pictures::Encode(picture, "PNG");
}

QImage DecodePicture(std::span<const uint8_t> bytes) {
    return pictures::Decode(bytes);
}

}  // namespace rows
