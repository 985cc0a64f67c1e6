#pragma once
// A file sent the way a client without this program's name rule would send it: encrypted under the
// key shared with the contact and uploaded under the name as it stands.
#include <array>
#include <filesystem>
#include <string>

#include "cipher/Zarnithstatic.h"
#include "data/FileTransfers.h"
#include "data/Udatamodule.h"
#include "messaging/Ufiletransfer.h"

namespace testsupport {

// The server id of the file message (> 0), or the channel's failure. work is a folder of the
// caller's where the encrypted copy is made under `name`. Call it on the GUI thread (the key's
// query runs there).
inline int32_t ForeignSend(Tdata& from, const QString& to, const std::filesystem::path& source,
                           const std::string& name, const std::filesystem::path& work) {
    const auto key = filetransfer::ContactDna(from, to);
    if (!key) return -1;
    std::array<int32_t, 10> numbers{3, 14, 15, 92, 65, 35, 89, 79, 32, 38};
    FileCipher cipher;
    cipher.SetKey(nullptr, numbers.data(), &*key);
    const std::filesystem::path copy = work / name;
    if (cipher.EncryptFile(source, copy, nullptr) != 0) return -1;
    return from.Files().SendMsgFile(to, copy, nullptr, nullptr);
}

}  // namespace testsupport
