#pragma once
// Helpers of the chat file tests: a file sent as another client would send it, and the service
// held still at a chosen moment.
#include <array>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "cipher/Zarnithstatic.h"
#include "data/FileTransfers.h"
#include "data/Udatamodule.h"
#include "messaging/Ufiletransfer.h"

namespace testsupport {

// A file sent the way a client without this program's name rule would send it: encrypted under the
// key shared with the contact and uploaded under the name as it stands.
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

// Holds the service's state on a thread of its own from Hold() until Release() (or the end): what
// the service does under it waits meanwhile, such as handing a stored upload on and answering it.
template <class Service>
class ServiceHold {
  public:
    explicit ServiceHold(Service& service) : service_(service) {}
    ~ServiceHold() { Release(); }
    ServiceHold(const ServiceHold&) = delete;
    ServiceHold& operator=(const ServiceHold&) = delete;

    // Returns once the state is held.
    void Hold() {
        thread_ = std::thread([this] {
            service_.WithState([this](auto&) {
                std::unique_lock lk(mu_);
                held_ = true;
                changed_.notify_all();
                changed_.wait(lk, [this] { return release_; });
            });
        });
        std::unique_lock lk(mu_);
        changed_.wait(lk, [this] { return held_; });
    }
    void Release() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lk(mu_);
            release_ = true;
        }
        changed_.notify_all();
        thread_.join();
        held_ = release_ = false;
    }

  private:
    Service& service_;
    std::mutex mu_;
    std::condition_variable changed_;
    bool held_ = false, release_ = false;
    std::thread thread_;
};

}  // namespace testsupport
