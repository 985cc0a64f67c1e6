#pragma once
// The record of one long file job (an encryption or decryption job, a unit update, an extraction):
// filled by the screen that starts the job, written by its worker, read on the GUI thread to show its
// progress. Every field that crosses threads is an atomic or a text guarded by its own lock.
#include <QString>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "cipher/Dna.h"
#include "cipher/Zarnithstatic.h"

class TVirtualFileTree;

// A text that one thread replaces while another reads it: readers take a copy under the lock.
class SharedText {
  public:
    void Set(const QString& text) {
        std::lock_guard<std::mutex> guard(lock_);
        text_ = text;
    }
    QString Get() const {
        std::lock_guard<std::mutex> guard(lock_);
        return text_;
    }

  private:
    mutable std::mutex lock_;
    QString text_;
};

struct EncDecOperation {
    std::atomic<int32_t> percent{0};       // of the current step
    std::atomic<int32_t> totalCount{0};    // files of the job
    std::atomic<int32_t> currentCount{0};  // 1-based number of the file in hand
    std::atomic<int32_t> result{0};        // vault jobs: 0 done, 1 cancelled, 2 failed
    int32_t mode = 0;                      // 0 encrypt, anything else decrypt
    SharedText title;                      // language key of the current phase
    SharedText currentFile;
    std::filesystem::path destinationFolder;  // empty: beside each source
    std::atomic<bool> abort{false};
    std::atomic<bool> done{false};
    bool keepOriginals = false;
    bool replaceOriginals = false;
    bool uniqueFile = false;
    bool reserved = false;
    std::atomic<bool> showCounts{false};
    TVirtualFileTree* tree = nullptr;
    DNA dna{};
    // What failed inside a job that went on (folder extraction, entries left out of a save).
    std::atomic<int32_t> failures{0};
    // Files a folder extraction put in place.
    std::atomic<int32_t> written{0};
    // The entry a job refused before writing or removing anything (a name or a depth its output
    // could not carry as it is); set only when the job ends failed for that reason.
    SharedText refused;

    // The progress block the file cipher reports through.
    CipherControl Control(char* nameBuffer = nullptr, size_t nameCapacity = 0) {
        CipherControl c;
        c.progress = &percent;
        c.abort = &abort;
        c.name = nameBuffer;
        c.name_capacity = nameCapacity;
        return c;
    }
};

// Result words of a long file job.
namespace jobresult {
inline constexpr int32_t kDone = 0;
inline constexpr int32_t kCancelled = 1;
inline constexpr int32_t kFailed = 2;
}  // namespace jobresult
