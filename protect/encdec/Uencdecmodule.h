#pragma once
// The engine behind encrypting and decrypting files and folders: each file to its own ".kxp" (beside
// its source or mirrored into a destination folder), or the whole selection packed and encrypted
// into one ".kxf"; and back. One job at a time runs on the module's own worker thread; the record
// (EncDecOperation) carries the options in and the progress out. The questions a job asks are
// callbacks that the screen answers on its GUI thread.
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cipher/Zarnithstatic.h"
#include "platform/FileProbe.h"
#include "platform/TempFiles.h"
#include "platform/Threads.h"
#include "protect/vault/BatchCommit.h"
#include "protect/vault/Uencdecoperation.h"

class EncDecModule {
  public:
    // The path of the ".kxf" file to create; nullopt when the user cancelled.
    using SavePathQuestion = std::function<std::optional<std::filesystem::path>()>;
    // The folder to unpack a ".kxf" file into; nullopt (or empty) when the user cancelled.
    using FolderQuestion = std::function<std::optional<std::filesystem::path>()>;

    EncDecModule();
    explicit EncDecModule(EncDecOperation* op);
    EncDecModule(const EncDecModule&) = delete;
    // Binds the record (and the DNA buffer) of other; keeps this module's cipher and result.
    EncDecModule& operator=(const EncDecModule& other);
    // Waits for a running job to end.
    ~EncDecModule();

    void SetQuestions(SavePathQuestion savePath, FolderQuestion folder);

    // Starts the job the bound record describes on the worker thread and returns at once. The record
    // must be filled, with abort and done cleared. A job still running is waited for first.
    void Do();
    // Waits until the job has ended (tests and shutdown). On the GUI thread it serves the GUI
    // thread's queued calls meanwhile, so a job waiting for an answer there can finish.
    void Wait();

    // The job steps, run on the worker thread.
    void Encrypt();
    void UniqueFileEncrypt();
    void IndEncrypt();
    void EncryptIntoFolder();
    void Decrypt();
    // Encrypts node's subtree into the mirror of node under folder; false on the first failure.
    // Outputs are handed to batch, which commits them (the caller flushes it at the end).
    bool EncryptFolder(const TVirtualFileTree* node, const std::filesystem::path& folder, bool isRoot,
                       vault::BatchCommit& batch);

    // What the last job did besides its result, read once it is done.
    struct Outcome {
        int64_t written = 0;  // outputs put in place
        int64_t renamed = 0;  // of them, put under "name (2).ext" because the name was taken
        // The names those took (the first vault::BatchCommit::kRenamedKept of each commit).
        std::vector<std::filesystem::path> renamedTo;
        // The first file a failed job could not read or write, and the system's reason.
        vault::Failure failure;
        // Files of the selection left out when their turn came (gone, or not readable), with why.
        std::vector<std::pair<std::filesystem::path, int>> missed;
        // Sources that changed while they were read: kept as they are, their outputs dropped.
        std::vector<std::filesystem::path> changed;
        // The folder the outputs went to when it is one place (a packed file's, an unpacked
        // folder); else empty.
        std::filesystem::path where;
    };
    const Outcome& Report() const { return outcome_; }

    int32_t Result() const { return result.load(); }
    // The entries the last encryption refused before writing anything (names its outputs, or the
    // packed file, could not carry as they are); read once the job is done.
    const std::vector<std::filesystem::path>& Refused() const { return refused_; }

    EncDecOperation* operation = nullptr;
    std::atomic<int32_t> result{0};
    DNA dnaBuffer{};
    std::filesystem::path outputPath;

  private:
    void Finish(int32_t r);
    int32_t FailureResult() const;
    // Runs work(i, cipher) for every i below sizes.size() and then consume(i) in order on this
    // thread, stopping when consume returns false (then false). Runs of small files are worked on by
    // several cipher objects at once, a window at a time; a large file goes alone, on cipher_, whose
    // own loops use every core.
    bool RunInOrder(const std::vector<int64_t>& sizes, const std::function<void(size_t, FileCipher&)>& work,
                    const std::function<bool(size_t)>& consume);
    // A free cipher object, keyed like cipher_ for an encryption job; and back.
    FileCipher* TakeCipher();
    void GiveCipher(FileCipher* cipher);
    // Drops the further cipher objects (all free between windows); a later window makes them again.
    void ReleaseMoreCiphers();
    // One ".kxf" item; the job's result.
    int32_t DecryptPacked(const std::filesystem::path& source);

    // The output of a source that changed after it was read: the source stays, the output goes.
    void DropChanged(const std::filesystem::path& source, const std::filesystem::path& output);

    std::vector<std::filesystem::path> refused_;
    Outcome outcome_;
    // What the decryption's commits did, folded into the report when the job ends.
    int64_t commitWritten_ = 0;
    int64_t commitRenamed_ = 0;
    std::vector<std::filesystem::path> commitRenamedTo_;
    // Notes what batch put under a free name because the name was taken; once it has been flushed.
    void NoteRenamed(const vault::BatchCommit& batch);

    std::unique_ptr<FileCipher> cipher_;
    int32_t aleatorians_[10]{};
    // The job's further cipher objects (made as the work needs them, gone with the job), the free
    // ones, and the numbers each encrypting one was keyed with.
    std::mutex ciphersLock_;
    std::vector<std::unique_ptr<FileCipher>> moreCiphers_;
    std::vector<FileCipher*> freeCiphers_;
    std::deque<std::array<int32_t, 10>> moreNumbers_;
    SavePathQuestion askSavePath_;
    FolderQuestion askFolder_;
    platform::Thread worker_;
    // The outputs this job put in place, as absolute paths: a source that is one of them is never
    // removed.
    std::set<std::filesystem::path> outputs_;
};
