#pragma once
// How binary values cross the service's JSON: Base64 text for byte buffers, and nested objects
// fetched out of a reply.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// Raised for text that is not Base64, and for a JSON member that is missing or not an object.
class CoderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CoderUtility {
  public:
    // Standard alphabet with "=" padding, one continuous line; empty input gives "".
    static QString EncodeBase64(std::span<const uint8_t> bytes);
    // Accepts what EncodeBase64 writes, with line breaks and spaces ignored. Throws CoderError for
    // any other character, misplaced padding or a length that is not a whole number of quads.
    static std::vector<uint8_t> DecodeBase64(const QString& text);
    // Upper bound of the decoded size, for checking a length before decoding.
    static size_t DecodedSizeBound(const QString& text) {
        return static_cast<size_t>(text.size()) / 4 * 3 + 3;
    }
};

class TCodeBridge {
  public:
    // The object under key in value. Throws CoderError when value is not an object, or the key is
    // missing or holds something other than an object.
    static QJsonObject GetJSONObjectValue(const QJsonValue& value, const QString& key);
};
