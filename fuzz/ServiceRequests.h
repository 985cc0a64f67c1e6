#pragma once
// What the local service's method target and the seed maker share: the methods an input can call
// (picked by its first byte), the content types (its second byte), and the accounts the service
// holds before every run, with the session tokens, password digest and validation code that the
// seeds' requests carry.
#include <array>
#include <cstdint>
#include <string_view>

namespace fuzzsupport {

inline constexpr std::array<std::string_view, 29> kServiceMethods = {"ServerStatus",
                                                                     "UserExists",
                                                                     "SendValidationCode",
                                                                     "ValidateCode",
                                                                     "RegisterUser",
                                                                     "StartSession",
                                                                     "GetOwnData",
                                                                     "GetOwnKeys",
                                                                     "ChangeProfileData",
                                                                     "InviteUser",
                                                                     "GetUserPub",
                                                                     "AddContact",
                                                                     "GetPendingContacts",
                                                                     "AcceptContact",
                                                                     "GetContactDNA",
                                                                     "GetContacts",
                                                                     "GetStatusContacts",
                                                                     "GetContactData",
                                                                     "DeleteContact",
                                                                     "SendMessage",
                                                                     "GetPendingMessages",
                                                                     "MessagesReceived",
                                                                     "MarkMessageAsReaded",
                                                                     "GetMessages",
                                                                     "ImWritting",
                                                                     "GetPendingNotifications",
                                                                     "MarkNotificationAsReceived",
                                                                     "ReserveSend",
                                                                     "ReserveFile"};

inline constexpr std::array<std::string_view, 4> kServiceContentTypes = {
    "application/json", "application/json; charset=utf-8", "text/plain", ""};

// The input's first two bytes for a method and a content type.
inline uint8_t ServiceMethodByte(std::string_view method) {
    for (size_t i = 0; i < kServiceMethods.size(); ++i)
        if (kServiceMethods[i] == method) return static_cast<uint8_t>(i);
    return 0;
}

// Accounts: "ana" and "bob", contacts of each other with a message between them; "carol" has asked
// ana to be her contact. Each has one session with the token "tok-<name>" and the password digest
// below; "dan@example.test" has an outstanding validation code and "erin@example.test" a validated
// one, so that "erin" can register.
inline constexpr const char* kServicePasswordDigest =
    "6b3a55e0261b0304143f805a24924d0c1c44524821305f31d9277843b8a10f4e"
    "0c4c5a0c1bd4b53d30a1e1c8e6e3f8b0ae5fe4bd50c8f37b2d5f4d3c2e1f0a99";
inline constexpr const char* kServiceCodeEmail = "dan@example.test";
inline constexpr const char* kServiceCode = "481516";

}  // namespace fuzzsupport
