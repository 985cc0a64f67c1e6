#pragma once
// Reading the service's JSON replies defensively: every value is taken through its text (a string's
// characters or a number's digits), numbers are decimal 32-bit, lists stop at their first missing
// item, and counts and blob sizes are bounded before anything is allocated or decoded.
#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>
#include "data/ResultCodes.h"

namespace replies {

// Upper bounds for what a reply may carry.
constexpr int32_t kMaxListItems = 10000;
constexpr qsizetype kMaxPubText = 256;             // a 64-byte key is 88 characters
constexpr qsizetype kMaxKeyBlobText = 512 * 1024;  // an encrypted DNA is some 40 KB
constexpr qsizetype kMaxPictureText = 8 * 1024 * 1024;
constexpr int kMaxPictureSide = 4096;

// The largest reply body taken for a method, enforced while it arrives: a few KB for most, room
// for a picture or the key blobs where a reply carries them, and the most for the message lists,
// which the service sends whole.
constexpr std::size_t kSmallReplyBytes = 256u << 10;
constexpr std::size_t kListReplyBytes = 4u << 20;
constexpr std::size_t kKeyReplyBytes = 2u << 20;
constexpr std::size_t kPictureReplyBytes = 12u << 20;
constexpr std::size_t kMessageListReplyBytes = 64u << 20;
std::size_t ReplyByteCap(const QString& method);

// The code that stands for "no usable reply".
constexpr int32_t kNoReply = resultcodes::kNoReply;

// The member as text; nullopt when it is missing or neither a string nor a number.
std::optional<QString> Text(const QJsonObject& object, const QString& key);
// Decimal text to int32 (optional sign, nothing else, no overflow).
std::optional<int32_t> ParseInt32(const QString& text);
std::optional<int32_t> Int32(const QJsonObject& object, const QString& key);

// "CodError" as an integer; kNoReply when it is missing or unreadable.
int32_t Code(const QJsonObject& reply);
// true only when the text of "CodError" is exactly "0" (the pending fetches test the text).
bool CodeTextIsZero(const QJsonObject& reply);

// A string member; nullopt when it is missing, not a string, or longer than maxChars.
std::optional<QString> String(const QJsonObject& object, const QString& key, qsizetype maxChars);
// A Base64 string member decoded; nullopt when it is missing, not a string, longer than maxChars or
// not Base64.
std::optional<std::vector<uint8_t>> Blob(const QJsonObject& object, const QString& key, qsizetype maxChars);

// The items "0", "1", ... of a list reply, at most min(count, kMaxListItems) of them, stopping at
// the first index that is missing or not an object. A missing or unreadable count gives none.
std::vector<QJsonObject> ListItems(const QJsonObject& reply, const QString& countKey);

}  // namespace replies
