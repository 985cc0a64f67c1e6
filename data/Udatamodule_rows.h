#pragma once
// Row and picture conversions shared by the store files of the data module.
#include <QImage>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "cipher/Dna.h"
#include "data/Umessagerecord.h"

class SqlStatement;

namespace rows {

// A messages row as a KXMessage: the three users still as the decimal text of their ids (the
// caller turns them into names once the database lock is released).
KXMessage ReadMessage(const SqlStatement& q, bool withPath);

// A DNA only from a blob that is a whole record with no zero key byte.
std::optional<DNA> DnaFromBlob(std::span<const uint8_t> blob);

// PNG bytes of a picture; empty for a null picture. Throws std::runtime_error when encoding fails.
std::vector<uint8_t> EncodePicture(const QImage& picture);
// The picture in the bytes, whatever its format; a null QImage for empty or unreadable bytes.
QImage DecodePicture(std::span<const uint8_t> bytes);

}  // namespace rows
