#pragma once
// The result codes made on this side, beside the service's own "CodError" values (0 success, small
// negatives refusals). Each value means one thing; the ranges keep them apart from the service's.
#include <cstdint>

namespace resultcodes {

// -999: no usable reply (connection, TLS, time-out, size cap, unreadable body).
constexpr int32_t kNoReply = -999;
// -1000: the contacts screen's own outcome when the service is not reachable (nothing was sent).
constexpr int32_t kOffline = -1000;

// -1001 .. -1009: a session start the service granted but that could not be completed here.
constexpr int32_t kSessionBadReply = -1001;           // a member missing, mistyped or a bad key size
constexpr int32_t kSessionKeysUndecryptable = -1002;  // the key blobs do not open with these credentials
constexpr int32_t kSessionNotStored = -1003;          // the users row could not be written or read back

// -1011 .. -1019: a contact exchange the service granted but that could not be completed here.
constexpr int32_t kContactBadReply = -1011;    // a member missing or mistyped, a key of the wrong size
constexpr int32_t kContactKeyFailure = -1012;  // the pair's DNA could not be sealed or opened
constexpr int32_t kContactNotStored = -1013;   // the contacts row could not be written

// -1021 ..: outcomes decided on this side before anything is sent.
constexpr int32_t kOwnContact = -1021;  // the user tried to add or invite themself

// -1100: the registration's key blobs could not be encrypted (nothing was sent).
constexpr int32_t kKeysNotSealed = -1100;

}  // namespace resultcodes
