#pragma once
// Chat texts to the Base64 cipher text that travels through the service, and back.
#include <QString>
#include <stdexcept>

#include "cipher/Dna.h"

// What DecryptMessageText returns for anything it cannot decode or decrypt; callers store and show
// it like any other message text.
inline const QString kInvalidMessageText = QStringLiteral("INALIDMESSAGE");

// Longest text (UTF-16 code units) whose cipher text fits the engine's buffers.
constexpr qsizetype kMessageMaxTextUnits = 62499;

// Raised by EncryptMessageText for a text it refuses (empty or too long) and for an engine failure.
class MessageTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text's UTF-16LE bytes encrypted under dna with fresh per-message numbers, as Base64.
QString EncryptMessageText(const QString& text, const DNA* dna);

// The plaintext of a Base64 cipher text, or kInvalidMessageText. Never throws.
QString DecryptMessageText(const QString& cipherText, const DNA* dna);
