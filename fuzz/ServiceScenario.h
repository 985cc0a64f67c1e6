#pragma once
// What the service target and the seed maker share: the logged-in user, the contact already in the
// store, the calls a run can drive, and how an input is laid out (a selector byte, then the reply
// bodies separated by kReplySeparator).
#include <QString>
#include <cstdint>
#include <deque>
#include <span>
#include <string>

#include "cipher/Dna.h"
#include "fuzz/FuzzSupport.h"

namespace fuzzsupport {

inline constexpr char kReplySeparator = '\x1e';

inline const QString kUserName = QStringLiteral("fuzzer");
inline const QString kUserPassword = QStringLiteral("clave-fuzzer");
inline const QString kUserEmail = QStringLiteral("fuzzer@example.test");
inline constexpr int32_t kUserId = 7;
// The contact whose messages and DNA are in the store before every run.
inline const QString kStoredContact = QStringLiteral("alice");
inline constexpr int32_t kStoredContactId = 11;
inline DNA StoredContactDna() {
    return MakeDna(11);
}

enum class ServiceCall : uint8_t {
    GetContacts,
    GetPendingContacts,
    GetContactData,
    GetStatusContacts,
    GetPendingMessages,
    GetMessages,
    GetPendingNotifications,
    SendMessage,
    StartSession,
    AddContact,
    AcceptContact,
    GetContactDNA,
    RenewSession,
    UserExists,
    Count
};

std::string JoinReplies(ServiceCall call, const std::deque<std::string>& replies);
std::deque<std::string> SplitReplies(std::span<const uint8_t> bytes);

}  // namespace fuzzsupport
