#pragma once
// Chat file transfers. A file sent to a contact is encrypted under the DNA shared with that contact
// and uploaded through the data module's file channel under the chosen file's own name, each chunk
// going as soon as the encryption has finished it; only an upload the service confirmed becomes a
// stored file message. A received file is decrypted as it arrives beside its place in the chosen
// folder, and takes its name (or the next free one) only once every byte has come and the whole
// decryption succeeded.
// The send writes no work file; the receive only its sibling work file, removed on any failure.
//
// Both run on the caller's (worker) thread, with the transfer on a second thread for the call's
// length. The key is read through the data module, whose query runs on the GUI thread: the GUI
// thread must keep serving its event loop meanwhile.
#include <QString>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "cipher/Dna.h"
#include "data/Umessagerecord.h"

class FileCipher;
class Tdata;

namespace filetransfer {

enum class Phase : int { Idle = 0, Encrypting = 1, Sending = 2, Downloading = 3, Decrypting = 4 };

// Shared between the worker and whoever watches it: the worker writes phase and percent (0..100 per
// phase), the watcher may set cancel at any time. As the two halves of a transfer overlap, a send
// is Encrypting until its first bytes go and Sending from then on (the share sent); a receive is
// Downloading until its last byte has come and Decrypting for what is left of the decryption.
struct Progress {
    std::atomic<int> phase{static_cast<int>(Phase::Idle)};
    std::atomic<int> percent{0};
    std::atomic<bool> cancel{false};
    Phase CurrentPhase() const { return static_cast<Phase>(phase.load()); }
};

enum class Outcome {
    Done,            // sent (the message is filled) or saved (the path is filled)
    NoKey,           // no usable DNA shared with the contact: nothing encrypted, sent or decrypted
    Unreadable,      // send: the chosen file is not a readable regular file
    TooLarge,        // send: the file is larger than LargestSendableFile()
    EncryptFailed,   // send: the cipher refused the file
    UploadFailed,    // send: the service or the channel refused or broke the upload
    NotConnected,    // send: the service refused it: the contact is no longer connected with the user
    BadName,         // send: the name would not be kept as it is; receive: nothing safe is left of it
    DownloadFailed,  // receive: the service or the channel refused or broke the download
    DecryptFailed,   // receive: wrong key, not an encrypted file, or damaged content
    WriteFailed,     // receive (or a work file): the folder refused the output
    Cancelled,
};

struct SendResult {
    Outcome outcome = Outcome::UploadFailed;
    int32_t code = 0;  // the cipher's or the channel's own code when one failed
    // Done: the file message as sent (type 0, status 0, the server's id); id_msg is its stored row,
    // or -1 when the store refused it (the file has gone all the same).
    KXMessage message;
};

struct ReceiveResult {
    Outcome outcome = Outcome::DownloadFailed;
    int32_t code = 0;  // the cipher's code, or the channel's DownloadResult as its number, when one failed
    std::filesystem::path saved;  // Done: where the file now is
};

// The DNA shared with the contact as the user's store holds it; nullopt when there is none or it
// cannot key the file cipher.
std::optional<DNA> ContactDna(Tdata& dm, const QString& contact);

// The largest file (bytes) whose encrypted copy the file channel still carries.
int64_t LargestSendableFile();

// Whether a file may be sent under this name (its own, without the folder): one component that any
// receiver keeps as it is, under the rule the protect jobs apply to names they carry (well-formed
// UTF-8, no control or format character, not "." or ".." nor a work file's name).
bool SendableName(const QString& name);

// The name to offer for a foreign file whose name cannot be saved as it is (a control character,
// for one): each control character becomes "_", then the safe reduction applies. nullopt when the
// name is fine as it is, or when nothing safe is left of it.
std::optional<QString> OfferedName(const QString& name);

// Where a received file goes: its name reduced to one safe component, joined inside folder;
// nullopt when nothing safe is left.
std::optional<std::filesystem::path> ReceivedFilePath(const std::filesystem::path& folder,
                                                      const QString& name);

// What a send asks of the chat before the last byte of its upload goes (empty: nothing): the lock
// under which the pair's key changes (KXContacts::HoldKeys), held from then until the service has
// answered, and the key shared with the contact as it stands under that lock (nullopt: unknown).
struct KeyGuard {
    std::function<std::unique_lock<std::mutex>()> hold;
    std::function<std::optional<DNA>()> current;
};

// Encrypts source for the contact, uploads it and stores the file message (date: now, a day-count).
// A failure or cancel on either side ends the other; the service keeps nothing of an upload cut short.
// With a guard, the last byte waits until the key has been looked at again: when the pair's key
// changed meanwhile (the contact added the user again and the user accepted), the contact could not
// read the file, so the upload is cut short and the file sent again under the new key.
SendResult SendFile(Tdata& dm, FileCipher& cipher, const QString& contact,
                    const std::filesystem::path& source, double now, Progress& progress,
                    const KeyGuard& guard = {});

// Downloads the file message messageId and decrypts it under the contact's DNA into folder, under
// name reduced to one safe component, or the next free "name (2).ext" when that name is taken: a
// file already there is never replaced or changed. saved tells the name used. On any failure no
// partial or work file is left.
ReceiveResult ReceiveFile(Tdata& dm, FileCipher& cipher, const QString& contact, int32_t messageId,
                          const QString& name, const std::filesystem::path& folder, Progress& progress);

}  // namespace filetransfer
