#include "cipher/internal/ZarnithstaticIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/FileIo.h"

namespace zarnith {
namespace {

// A chunk goes to the file in pieces of at most 4 MiB: one write of a whole 20 MB chunk spent several
// times the system time of the same bytes in pieces copying them into the page cache.
constexpr int64_t kWritePiece = int64_t{4} << 20;

bool WriteInPieces(int fd, const uint8_t* p, int64_t n) {
    for (int64_t at = 0; at < n;) {
        const int64_t k = std::min(n - at, kWritePiece);
        if (!platform::WriteAll(fd, p + at, static_cast<size_t>(k))) return false;
        at += k;
    }
    return true;
}

bool WriteAllAt(int fd, const uint8_t* p, int64_t n, int64_t at) {
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, static_cast<size_t>(n), static_cast<off_t>(at));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= w;
        at += w;
    }
    return true;
}

class FdSource final : public Source {
  public:
    explicit FdSource(platform::FileHandle fd) : fd_(std::move(fd)), size_(platform::FileSize(fd_.get())) {}
    int64_t Size() const override { return size_; }
    int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) override {
        return platform::ReadFullAt(fd_.get(), off, dst, static_cast<size_t>(n));
    }
    bool ReadsAnywhere() const override { return true; }

  private:
    platform::FileHandle fd_;
    int64_t size_;
};

class MemSource final : public Source {
  public:
    explicit MemSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
    int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) override {
        const int64_t size = Size();
        if (off < 0 || off > size) return -1;
        const int64_t k = std::min(n, size - off);
        if (k > 0) std::memcpy(dst, bytes_.data() + off, static_cast<size_t>(k));
        return k;
    }
    bool ReadsAnywhere() const override { return true; }

  private:
    std::span<const uint8_t> bytes_;
};

class PullSource final : public Source {
  public:
    PullSource(int64_t size, std::function<int64_t(uint8_t*, int64_t)> read)
        : size_(size), read_(std::move(read)) {}
    int64_t Size() const override { return size_; }
    int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) override {
        if (failed_ || off != at_ || n < 0) return -1;
        n = std::min(n, size_ - off);
        int64_t got = 0;
        while (got < n) {
            const int64_t k = read_(dst + got, n - got);
            if (k <= 0 || k > n - got) {
                failed_ = true;
                return -1;
            }
            got += k;
        }
        at_ += got;
        return got;
    }

  private:
    int64_t size_;
    std::function<int64_t(uint8_t*, int64_t)> read_;
    int64_t at_ = 0;
    bool failed_ = false;
};

// A large output whose writer asks for it goes to the disk past the page cache, from a small
// aligned buffer the bytes are gathered in: copying them into the page cache took a large share of
// the system time (every page fresh on this kind of machine), and the disk then wrote them back
// anyway. The last bytes short of a whole block go through the page cache. Direct writes go one at
// a time, from the writer's thread: a 2 MiB one took a third or less of the time the same bytes
// took to be copied into the page cache, so the chunk loop does not wait for them. Otherwise, where
// the file system refuses direct writes, and for small outputs, large pieces are written through
// the page cache and made durable as they come, on a thread of their own: the disk works while the
// next piece is copied in and the next chunks are enciphered, and the sync before the rename has
// little left to wait for.
class FileSink final : public Sink {
  public:
    explicit FileSink(std::filesystem::path target) : target_(std::move(target)) {}
    ~FileSink() override { StopSyncing(); }
    void Expect(int64_t length) override { expected_ = length; }
    void PreferDirect() override { direct_wanted_ = true; }
    bool Open() override {
        out_.emplace(target_);
        if (!out_->ok()) return false;
        // A handle of our own on the output, whose close reports a lost write before the commit.
        fd_.reset(::fcntl(out_->fd(), F_DUPFD_CLOEXEC, 0));
        if (!fd_.valid()) return false;
        if (direct_wanted_ && expected_ >= kDirectOutput) OpenDirect();
        return true;
    }
    bool Write(const uint8_t* p, int64_t n) override {
        if (n < (int64_t{1} << 20))
            return direct_.valid() ? Gather(p, n) : platform::WriteAll(fd_.get(), p, static_cast<size_t>(n));
        {
            // No more than one large piece waits to be synced while the next is written. Direct
            // writes too: they may rest in the device's cache, which the sync empties.
            std::unique_lock<std::mutex> lk(lock_);
            changed_.wait(lk, [&] { return synced_ + 1 >= written_ || failed_; });
            if (failed_) return false;
        }
        if (!(direct_.valid() ? Gather(p, n) : WriteInPieces(fd_.get(), p, n))) return false;
        if (!syncer_.joinable()) syncer_ = std::thread([this] { Sync(); });
        std::lock_guard<std::mutex> guard(lock_);
        ++written_;
        changed_.notify_all();
        return true;
    }
    bool Commit() override { return FlushDirect() && StopSyncing() && out_ && fd_.reset() && out_->Commit(); }

  private:
    static constexpr int64_t kDirectOutput = int64_t{8} << 20;
    static constexpr int64_t kBlock = 4096;               // the alignment direct writes need
    static constexpr int64_t kGather = int64_t{2} << 20;  // written at once

    struct Free {
        void operator()(uint8_t* p) const noexcept { std::free(p); }
    };

    void OpenDirect() {
        platform::FileHandle direct(::open(out_->tempPath().c_str(), O_WRONLY | O_DIRECT | O_CLOEXEC));
        if (!direct.valid()) return;
        gather_.reset(static_cast<uint8_t*>(std::aligned_alloc(kBlock, kGather)));
        if (gather_) direct_ = std::move(direct);
    }
    // Whole blocks of the gathered bytes go to the file at at_; what is left short of a block stays.
    bool WriteGathered(int64_t n) {
        const int64_t whole = n / kBlock * kBlock;
        for (int64_t done = 0; done < whole;) {
            const ssize_t w = ::pwrite(direct_.get(), gather_.get() + done, static_cast<size_t>(whole - done),
                                       static_cast<off_t>(at_ + done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0 && errno == EINVAL && at_ + done == 0) {
                // Direct writes refused (the file system or its device): the page cache takes it all.
                direct_.reset();
                return platform::WriteAll(fd_.get(), gather_.get(), static_cast<size_t>(n)) &&
                       (held_ = 0, at_ = n, true);
            }
            if (w <= 0 || w % kBlock != 0) return false;
            done += w;
        }
        std::memmove(gather_.get(), gather_.get() + whole, static_cast<size_t>(n - whole));
        at_ += whole;
        held_ = n - whole;
        return true;
    }
    bool Gather(const uint8_t* p, int64_t n) {
        while (n > 0) {
            const int64_t k = std::min(n, kGather - held_);
            std::memcpy(gather_.get() + held_, p, static_cast<size_t>(k));
            p += k;
            n -= k;
            if (held_ + k < kGather) {
                held_ += k;
                return true;
            }
            if (!WriteGathered(kGather)) return false;
            if (!direct_.valid()) return WriteInPieces(fd_.get(), p, n);
        }
        return true;
    }
    // The last bytes: whole blocks directly, the rest through the page cache (the file's last page).
    bool FlushDirect() {
        if (!direct_.valid()) return true;
        if (!WriteGathered(held_)) return false;
        const int64_t rest = held_;
        if (direct_.valid() && rest > 0 && !WriteAllAt(fd_.get(), gather_.get(), rest, at_)) return false;
        held_ = 0;
        // Its close reports a write the device lost.
        return !direct_.valid() || direct_.reset();
    }

    void Sync() noexcept {
        std::unique_lock<std::mutex> lk(lock_);
        for (;;) {
            changed_.wait(lk, [&] { return synced_ < written_ || stop_; });
            if (synced_ == written_) return;
            const int64_t upTo = written_;
            lk.unlock();
            const bool ok = ::fdatasync(fd_.get()) == 0;
            lk.lock();
            synced_ = upTo;
            failed_ = failed_ || !ok;
            changed_.notify_all();
        }
    }
    // Waits for the pieces written so far; false when one of them could not be synced.
    bool StopSyncing() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        if (syncer_.joinable()) syncer_.join();
        return !failed_;
    }

    std::filesystem::path target_;
    std::optional<platform::AtomicOutput> out_;
    platform::FileHandle fd_;
    int64_t expected_ = -1;
    bool direct_wanted_ = false;
    platform::FileHandle direct_;  // the output again, for direct writes
    std::unique_ptr<uint8_t, Free> gather_;
    int64_t held_ = 0;  // bytes gathered and not yet written
    int64_t at_ = 0;    // where gather_ starts in the file
    std::mutex lock_;
    std::condition_variable changed_;
    int64_t written_ = 0, synced_ = 0;  // large pieces
    bool stop_ = false, failed_ = false;
    std::thread syncer_;
};

class PlainSink final : public Sink {
  public:
    explicit PlainSink(std::filesystem::path target) : target_(std::move(target)) {}
    bool Open() override {
        // Truncated only when it holds bytes: on ext4 a truncation to zero makes the close start the
        // file's write-back on the spot, which costs a small file more than its encryption. The
        // caller syncs many files at once instead.
        fd_.reset(::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd_.valid()) return false;
        const int64_t size = platform::FileSize(fd_.get());
        return size == 0 || (size > 0 && ::ftruncate(fd_.get(), 0) == 0);
    }
    bool Write(const uint8_t* p, int64_t n) override { return WriteInPieces(fd_.get(), p, n); }
    // The close reports a write the filesystem lost on the way.
    bool Commit() override { return fd_.valid() && fd_.reset(); }

  private:
    std::filesystem::path target_;
    platform::FileHandle fd_;
};

class RangeSink final : public Sink {
  public:
    RangeSink(int fd, int64_t offset, int64_t* written) : fd_(fd), at_(offset), written_(written) {
        if (written_) *written_ = 0;
    }
    bool Open() override { return fd_ >= 0; }
    bool Write(const uint8_t* p, int64_t n) override {
        const int64_t from = at_, length = n;
        while (n > 0) {
            const ssize_t w = ::pwrite(fd_, p, static_cast<size_t>(std::min(n, kWritePiece)), at_);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            p += w;
            n -= w;
            at_ += w;
            if (written_) *written_ += w;
        }
        // A large piece starts on its way to the disk now (this runs on the writer's thread), so that
        // the caller's sync at the end has little left to wait for.
        if (length >= (int64_t{1} << 20)) ::sync_file_range(fd_, from, length, SYNC_FILE_RANGE_WRITE);
        return true;
    }

  private:
    int fd_;
    int64_t at_;
    int64_t* written_;
};

class BytesSink final : public Sink {
  public:
    explicit BytesSink(std::vector<uint8_t>& out) : out_(out) {}
    bool Open() override { return true; }
    bool Write(const uint8_t* p, int64_t n) override {
        bytes_.insert(bytes_.end(), p, p + n);
        return true;
    }
    bool Commit() override {
        out_.swap(bytes_);
        return true;
    }

  private:
    std::vector<uint8_t>& out_;
    std::vector<uint8_t> bytes_;
};

class CallbackSinkImpl final : public Sink {
  public:
    explicit CallbackSinkImpl(std::function<bool(const uint8_t*, int64_t)> write)
        : write_(std::move(write)) {}
    bool Open() override { return true; }
    bool Write(const uint8_t* p, int64_t n) override { return write_(p, n); }

  private:
    std::function<bool(const uint8_t*, int64_t)> write_;
};

}  // namespace

std::unique_ptr<Sink> CallbackSink(std::function<bool(const uint8_t*, int64_t)> write) {
    return std::make_unique<CallbackSinkImpl>(std::move(write));
}

std::unique_ptr<Source> OpenFileSource(const std::filesystem::path& path) {
    platform::FileHandle fd(platform::OpenByMode(path, "rb"));
    if (!fd.valid()) return nullptr;
    return std::make_unique<FdSource>(std::move(fd));
}

std::unique_ptr<Source> MemorySource(std::span<const uint8_t> bytes) {
    return std::make_unique<MemSource>(bytes);
}

std::unique_ptr<Source> StreamSource(int64_t size, std::function<int64_t(uint8_t*, int64_t)> read) {
    return std::make_unique<PullSource>(size, std::move(read));
}

std::unique_ptr<Sink> AtomicFileSink(const std::filesystem::path& target) {
    return std::make_unique<FileSink>(target);
}

std::unique_ptr<Sink> PlainFileSink(const std::filesystem::path& target) {
    return std::make_unique<PlainSink>(target);
}

std::unique_ptr<Sink> DescriptorRangeSink(int fd, int64_t offset, int64_t* written) {
    return std::make_unique<RangeSink>(fd, offset, written);
}

std::unique_ptr<Sink> VectorSink(std::vector<uint8_t>& out) {
    return std::make_unique<BytesSink>(out);
}

AsyncWrite::~AsyncWrite() {
    if (thread_.joinable()) thread_.join();
}

bool AsyncWrite::Start(Sink& out, const uint8_t* p, int64_t n) {
    if (!Wait()) return false;
    // Nothing may escape a thread's entry: a raise there would end the process.
    thread_ = std::thread([this, &out, p, n] {
        try {
            failed_ = !out.Write(p, n);
        } catch (...) {
            failed_ = true;
            error_ = std::current_exception();
        }
    });
    return true;
}

bool AsyncWrite::Wait() {
    if (thread_.joinable()) thread_.join();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return !failed_;
}

ReadAhead::~ReadAhead() {
    Finish();
}

void ReadAhead::Finish() {
    for (auto& p : pieces_)
        if (p.thread.joinable()) p.thread.join();
}

void ReadAhead::Start(Source& in, int64_t off, uint8_t* dst, int64_t n) {
    Finish();
    // Pieces of at least 4 MiB: a thread's start costs about what a smaller piece's copy saves.
    constexpr int64_t kLeast = int64_t{4} << 20;
    const int64_t parts = in.ReadsAnywhere() ? std::clamp<int64_t>(n / kLeast, 1, kPieces) : 1;
    const int64_t step = (n + parts - 1) / parts;
    for (int64_t i = 0; i < kPieces; ++i) {
        Piece& p = pieces_[i];
        const int64_t from = std::min(n, i * step);
        p.want = i < parts ? std::min(n, from + step) - from : 0;
        p.got = p.want == 0 ? 0 : -1;
        p.error = nullptr;
        if (p.want == 0) continue;
        // Nothing may escape a thread's entry: a raise there would end the process.
        p.thread = std::thread([&p, &in, at = off + from, to = dst + from] {
            try {
                p.got = in.ReadAt(at, to, p.want);
            } catch (...) {
                p.got = -1;
                p.error = std::current_exception();
            }
        });
    }
}

int64_t ReadAhead::Join() {
    Finish();
    int64_t got = 0;
    for (auto& p : pieces_) {
        if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
        if (p.got < 0) return -1;
        got += p.got;
        // A piece cut short is where the source ended: what follows it was read past the end.
        if (p.got < p.want) break;
    }
    return got;
}

}  // namespace zarnith
