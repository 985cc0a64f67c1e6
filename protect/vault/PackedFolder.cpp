#include "protect/vault/PackedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileIo.h"
#include "platform/FileProbe.h"
#include "platform/FileSizes.h"
#include "platform/Log.h"
#include "platform/SafeName.h"
#include "platform/TextCodec.h"
#include "platform/Threads.h"
#include "protect/vault/BatchCommit.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kChunk = size_t{4} << 20;

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// A name the reader restores byte for byte: it is one safe component as it stands.
bool Packable(const std::string& name) {
    if (name.empty() || static_cast<int64_t>(name.size()) > kxf::kMaxNameBytes || !platform::IsUtf8(name) ||
        name.find_first_of("/\\") != std::string::npos)
        return false;
    const auto safe = platform::SafeComponent(name);
    return safe && *safe == name;
}

// Every entry of folder's tree a packed file cannot carry, in the order the pack meets them; a
// folder refused for itself is not looked into. At most limit entries.
void CollectUnpackable(const TVirtualFileTree& folder, const QString& where, int depth, size_t limit,
                       std::vector<fs::path>& out) {
    for (const auto& entry : folder.unstorable) {
        if (out.size() >= limit) return;
        out.push_back(entry);
    }
    if (folder.folders.size() > INT32_MAX || folder.files.size() > INT32_MAX) {
        if (out.size() < limit) out.emplace_back(where.toStdString());
        return;
    }
    for (const auto& child : folder.folders) {
        if (out.size() >= limit) return;
        const QString path = where.isEmpty() ? child.name : where + u'/' + child.name;
        // The reader takes the root's content at depth 0 and refuses a folder deeper than kMaxDepth.
        if (depth + 1 > kxf::kMaxDepth || !Packable(platform::ToEightBit(child.name)))
            out.emplace_back(path.toStdString());
        else
            CollectUnpackable(child, path, depth + 1, limit, out);
    }
    for (const auto& f : folder.files) {
        if (out.size() >= limit) return;
        if ((!f.sourcePath.empty() && !platform::IsUtf8(f.sourcePath.filename().string())) ||
            !Packable(platform::ToEightBit(f.name)))
            out.push_back(f.sourcePath.empty()
                              ? fs::path((where.isEmpty() ? f.name : where + u'/' + f.name).toStdString())
                              : f.sourcePath);
    }
}

template <typename T>
void AppendLe(std::string& out, T v) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>(static_cast<uint64_t>(v) >> (8 * i)));
}

void AppendName(std::string& out, const std::string& name) {
    AppendLe<int64_t>(out, static_cast<int64_t>(name.size()));
    out += name;
}

// Reads a packed file through one buffer, never past the bytes the file holds.
class Reader {
  public:
    Reader(int fd, int64_t size) : fd_(fd), size_(size) {}
    int64_t remaining() const { return size_ - pos_; }
    bool Get(void* p, size_t n) {
        if (static_cast<int64_t>(n) > remaining()) return false;
        auto* dst = static_cast<uint8_t*>(p);
        while (n > 0) {
            if (at_ == buf_.size()) {
                if (!Fill()) return false;
            }
            const size_t k = std::min(n, buf_.size() - at_);
            std::memcpy(dst, buf_.data() + at_, k);
            at_ += k;
            dst += k;
            n -= k;
            pos_ += static_cast<int64_t>(k);
        }
        return true;
    }
    template <typename T>
    bool GetLe(T& v) {
        uint8_t b[sizeof(T)];
        if (!Get(b, sizeof b)) return false;
        uint64_t x = 0;
        for (size_t i = 0; i < sizeof(T); ++i) x |= uint64_t{b[i]} << (8 * i);
        v = static_cast<T>(x);
        return true;
    }

  private:
    bool Fill() {
        // Never more than the file still holds: small packed files take small buffers.
        const size_t want = static_cast<size_t>(std::min<int64_t>(kChunk, std::max<int64_t>(remaining(), 1)));
        buf_.resize(want);
        const int64_t got = platform::ReadFull(fd_, buf_.data(), want);
        if (got <= 0) {
            buf_.clear();
            at_ = 0;
            return false;
        }
        buf_.resize(static_cast<size_t>(got));
        at_ = 0;
        return true;
    }
    int fd_;
    int64_t size_;
    int64_t pos_ = 0;
    std::vector<uint8_t> buf_;
    size_t at_ = 0;
};

// Small files are written by a few threads of their own while the stream is read on: a file's
// create, write and close cost far more than its bytes, and one after another they would hold the
// whole unpack (and the decryption feeding it) up. They are handed to the batch in stream order, so
// a failure keeps exactly the files before it, as writing them one by one would.
constexpr int64_t kSmallFile = int64_t{256} << 10;
constexpr unsigned kWriters = 3;
constexpr size_t kInFlightFiles = 128;
constexpr int64_t kInFlightBytes = int64_t{4} << 20;

class SmallFileWriters {
  public:
    explicit SmallFileWriters(vault::BatchCommit& commit) : commit_(commit) {}
    SmallFileWriters(const SmallFileWriters&) = delete;
    SmallFileWriters& operator=(const SmallFileWriters&) = delete;
    ~SmallFileWriters() {
        try {
            (void)Drain();
        } catch (...) {
            // Out of memory for the batch's books: what was not passed on is dropped.
            VLOG_CAUGHT();
        }
        {
            std::lock_guard<std::mutex> guard(lock_);
            stopping_ = true;
        }
        work_.notify_all();
        for (auto& t : threads_) (void)t.Join();
    }

    // Hands a whole file over; false when it cannot be taken (a file before it failed).
    bool Submit(fs::path target, fs::path workAt, std::vector<uint8_t> data) {
        if (!TakeDone(false)) return false;
        auto job = std::make_unique<Job>();
        job->target = std::move(target);
        job->workAt = std::move(workAt);
        job->bytes = static_cast<int64_t>(data.size());
        job->data = std::move(data);
        Job* inlineJob = nullptr;
        for (;;) {
            std::unique_lock<std::mutex> guard(lock_);
            if (failed_) return false;
            if (order_.size() < kInFlightFiles && inFlightBytes_ < kInFlightBytes) {
                AddLocked(std::move(job), inlineJob);
                break;
            }
            // Bounded: the stream waits rather than holding a folder's worth of files in memory.
            done_.wait(guard, [&] { return failed_ || order_.front()->done; });
            guard.unlock();
            if (!TakeDone(false)) return false;
        }
        if (inlineJob) {
            const bool ok = Write(*inlineJob);
            std::lock_guard<std::mutex> guard(lock_);
            Finished(*inlineJob, ok);
        } else {
            work_.notify_one();
        }
        return TakeDone(false);
    }

    // Waits for every file handed over and passes those that are complete, in order, to the batch.
    // False when any failed.
    bool Drain() { return TakeDone(true); }

  private:
    struct Job {
        fs::path target;
        fs::path workAt;  // the work file is made in this path's folder
        int64_t bytes = 0;
        std::vector<uint8_t> data;
        std::optional<platform::WorkFile> work;
        bool done = false;
        bool ok = false;
        int error = 0;
    };

    // With lock_ held: queues job for a writer, or gives it back in inlineJob when there is none.
    void AddLocked(std::unique_ptr<Job> job, Job*& inlineJob) {
        inFlightBytes_ += job->bytes;
        order_.push_back(std::move(job));
        Job* j = order_.back().get();
        if (threads_.size() < kWriters && threads_.size() < queue_.size() + 1 + busy_) StartWriter();
        if (threads_.empty()) {
            // No thread could be started: written here.
            inlineJob = j;
        } else {
            queue_.push_back(j);
        }
    }

    // With lock_ held. A thread that cannot be started is done without: those running, or the
    // caller itself, write the files.
    void StartWriter() {
        try {
            threads_.push_back(platform::Thread::Start("kxf-write", [this] { Run(); }));
        } catch (...) {
            VLOG_CAUGHT();
        }
    }

    static bool Write(Job& job) {
        try {
            job.work = vault::BatchCommit::OpenSibling(job.workAt);
            const bool ok = job.work &&
                            platform::WriteAll(job.work->fd(), job.data.data(), job.data.size()) &&
                            job.work->CloseFd();
            if (!ok) job.error = errno;
            return ok;
        } catch (...) {
            VLOG_CAUGHT();
            return false;
        }
    }

    // With lock_ held.
    void Finished(Job& job, bool ok) {
        job.ok = ok;
        job.done = true;
        inFlightBytes_ -= job.bytes;
        std::vector<uint8_t>().swap(job.data);
        if (!ok) failed_ = true;
        done_.notify_all();
    }

    void Run() {
        std::unique_lock<std::mutex> guard(lock_);
        for (;;) {
            work_.wait(guard, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job* job = queue_.front();
            queue_.pop_front();
            ++busy_;
            guard.unlock();
            const bool ok = Write(*job);
            guard.lock();
            --busy_;
            Finished(*job, ok);
        }
    }

    // Passes the finished files at the front of the order to the batch; with all, waits for every
    // file handed over. A failed file ends the batch's share: it and everything after it are dropped
    // (their work files go with them).
    bool TakeDone(bool all) {
        std::unique_lock<std::mutex> guard(lock_);
        for (;;) {
            if (order_.empty()) return !failed_;
            if (!order_.front()->done) {
                if (!all) return !failed_;
                done_.wait(guard, [&] { return order_.front()->done; });
                continue;
            }
            std::unique_ptr<Job> job = std::move(order_.front());
            order_.pop_front();
            if (!job->ok || failed_) {
                if (!job->ok) failure_.Note(job->target, job->error);
                failed_ = true;
                continue;
            }
            guard.unlock();
            const bool added = commit_.Add(std::move(*job->work), job->target, job->bytes);
            job.reset();
            guard.lock();
            if (!added) failed_ = true;
            done_.notify_all();
        }
    }

  public:
    // The first file that could not be written; read after Drain.
    const vault::Failure& LastFailure() const { return failure_; }

  private:
    vault::BatchCommit& commit_;
    vault::Failure failure_;
    std::mutex lock_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<Job*> queue_;                  // not yet taken by a writer
    std::deque<std::unique_ptr<Job>> order_;  // handed over and not yet passed on, in stream order
    int64_t inFlightBytes_ = 0;
    size_t busy_ = 0;
    bool failed_ = false;
    bool stopping_ = false;
    std::vector<platform::Thread> threads_;
};

struct UnpackState {
    fs::path top;  // the destination: the unpack's shallowest folder
    Reader& in;
    const std::atomic<bool>* cancel;
    std::atomic<int32_t>* percent;
    int64_t total = 0;
    int64_t done = 0;
    vault::BatchCommit commit;
    std::vector<uint8_t> buffer;
    std::optional<SmallFileWriters> writers;
    vault::Failure failure;
    // Entries left out because their path is too long; the rest is unpacked all the same.
    bool partial = false;
    // The folders this unpack made, in the order made.
    std::vector<fs::path> made;
};

// The smallest record a folder or file can take: a name length, one name byte, two counts or a length.
constexpr int64_t kMinRecord = 8 + 1 + 8;

bool ReadName(Reader& in, std::string& name) {
    int64_t n = 0;
    if (!in.GetLe(n) || n < 1 || n > kxf::kMaxNameBytes || n > in.remaining()) return false;
    name.resize(static_cast<size_t>(n));
    return in.Get(name.data(), name.size());
}

// An existing folder is reused only when it is a real folder (not a link to somewhere else). 0, or
// why the folder cannot be had; created says whether this call made it.
int EnsureFolder(const fs::path& dir, bool& created) {
    created = false;
    if (dir.native().size() >= PATH_MAX) return ENAMETOOLONG;
    std::error_code ec;
    const auto st = fs::symlink_status(dir, ec);
    if (!ec && fs::exists(st)) return fs::is_directory(st) ? 0 : ENOTDIR;
    if (::mkdir(dir.c_str(), 0777) != 0) return errno ? errno : EIO;
    created = true;
    return 0;
}

// Where a file's work file is made: beside it, unless the work file's longer name would make a path
// too long where the file's own does not; then in the unpack's top folder, on the same filesystem
// (the rename that puts it in place moves it down).
constexpr size_t kWorkNameRoom = 96;
fs::path WorkPlace(const fs::path& target, const fs::path& top) {
    if (target.parent_path().native().size() + kWorkNameRoom < PATH_MAX) return target;
    return top / "x";
}

// Reads past n bytes of a file's data without writing them.
bool SkipBytes(UnpackState& st, int64_t n) {
    while (n > 0) {
        if (Cancelled(st.cancel)) return false;
        const size_t chunk = static_cast<size_t>(std::min<int64_t>(n, kChunk));
        if (st.buffer.size() < chunk) st.buffer.resize(chunk);
        if (!st.in.Get(st.buffer.data(), chunk)) return false;
        n -= static_cast<int64_t>(chunk);
    }
    return true;
}

// A folder record's counts of subfolders and files, checked against the depth and the bytes left.
bool ReadCounts(UnpackState& st, int depth, int32_t& children, int32_t& fileCount) {
    if (depth > kxf::kMaxDepth) return false;
    if (!st.in.GetLe(children) || !st.in.GetLe(fileCount)) return false;
    if (children < 0 || fileCount < 0) return false;
    if ((int64_t{children} + fileCount) * kMinRecord > st.in.remaining()) return false;
    st.total += fileCount;
    return true;
}

// Reads past one folder's content (a folder whose path is too long to be made): nothing is written,
// every length is checked as when it is.
bool SkipNode(UnpackState& st, int depth) {
    int32_t children = 0, fileCount = 0;
    if (!ReadCounts(st, depth, children, fileCount)) return false;
    std::string name;
    for (int32_t i = 0; i < children; ++i)
        if (!ReadName(st.in, name) || !SkipNode(st, depth + 1)) return false;
    for (int32_t i = 0; i < fileCount; ++i) {
        ++st.done;
        int64_t length = 0;
        if (!ReadName(st.in, name) || !st.in.GetLe(length) || length < 0 || length > st.in.remaining() ||
            !SkipBytes(st, length))
            return false;
    }
    return true;
}

// The safe form of a stored name, made unique among the names this folder has taken in this unpack:
// two stored names that reduce to one ("a\\b" and "b") both come out, the second as "b (2)".
std::optional<std::string> Unique(const std::string& stored, std::set<std::string>& taken) {
    const auto safe = platform::SafeComponent(stored);
    if (!safe) return std::nullopt;
    std::string name = *safe;
    if (taken.count(name)) {
        const size_t dot = name.rfind('.');
        const std::string ext = dot != std::string::npos && dot > 0 ? name.substr(dot) : std::string();
        std::string stem = name.substr(0, name.size() - ext.size());
        for (int k = 2;; ++k) {
            const std::string suffix = " (" + std::to_string(k) + ")" + ext;
            // Room for the suffix within one component, cut on a UTF-8 boundary.
            size_t keep = std::min(stem.size(), suffix.size() < 255 ? 255 - suffix.size() : 0);
            while (keep > 0 && keep < stem.size() && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80)
                --keep;
            const auto candidate = platform::SafeComponent(stem.substr(0, keep) + suffix);
            if (candidate && !taken.count(*candidate)) {
                name = *candidate;
                break;
            }
        }
    }
    taken.insert(name);
    return name;
}

bool UnpackNode(const fs::path& folder, UnpackState& st, int depth) {
    int32_t children = 0, fileCount = 0;
    if (!ReadCounts(st, depth, children, fileCount)) return false;
    std::string name;
    std::set<std::string> taken;
    for (int32_t i = 0; i < children; ++i) {
        if (Cancelled(st.cancel)) return false;
        if (!ReadName(st.in, name)) return false;
        const auto unique = Unique(name, taken);
        if (!unique) return false;
        const fs::path dir = folder / *unique;
        bool created = false;
        if (const int why = EnsureFolder(dir, created); why != 0) {
            st.failure.Note(dir, why);
            // A path too long for the system: that folder is left out, named, and the rest unpacked.
            if (why != ENAMETOOLONG) return false;
            st.partial = true;
            if (!SkipNode(st, depth + 1)) return false;
            continue;
        }
        if (created) st.made.push_back(dir);
        if (!UnpackNode(dir, st, depth + 1)) return false;
    }
    for (int32_t i = 0; i < fileCount; ++i) {
        if (Cancelled(st.cancel)) return false;
        ++st.done;
        if (st.percent && st.total > 0) st.percent->store(static_cast<int32_t>(st.done * 100 / st.total));
        int64_t length = 0;
        if (!ReadName(st.in, name) || !st.in.GetLe(length) || length < 0 || length > st.in.remaining())
            return false;
        const auto unique = Unique(name, taken);
        if (!unique) return false;
        const auto target = std::optional<fs::path>(folder / *unique);
        if (target->native().size() >= PATH_MAX) {
            st.failure.Note(*target, ENAMETOOLONG);
            st.partial = true;
            if (!SkipBytes(st, length)) return false;
            continue;
        }
        // A file or folder in the way is not looked for here: the rename that puts the file in place
        // never replaces one, and takes the next free name.
        if (length <= kSmallFile) {
            std::vector<uint8_t> data(static_cast<size_t>(length));
            if (!st.in.Get(data.data(), data.size())) return false;
            if (!st.writers->Submit(*target, WorkPlace(*target, st.top), std::move(data))) return false;
            continue;
        }
        // A large file is written here, after the small ones before it have gone to the batch.
        if (!st.writers->Drain()) return false;
        auto work = vault::BatchCommit::OpenSibling(WorkPlace(*target, st.top));
        if (!work) {
            st.failure.Note(*target, errno);
            return false;
        }
        int64_t remaining = length;
        if (st.buffer.size() < static_cast<size_t>(std::min<int64_t>(length, kChunk)))
            st.buffer.resize(static_cast<size_t>(std::min<int64_t>(length, kChunk)));
        while (remaining > 0) {
            if (Cancelled(st.cancel)) return false;
            const size_t chunk = static_cast<size_t>(std::min<int64_t>(remaining, kChunk));
            if (!st.in.Get(st.buffer.data(), chunk)) return false;
            if (!platform::WriteAll(work->fd(), st.buffer.data(), chunk)) {
                st.failure.Note(*target, errno);
                return false;
            }
            remaining -= static_cast<int64_t>(chunk);
        }
        if (!work->CloseFd()) {
            st.failure.Note(*target, errno);
            return false;
        }
        if (!st.commit.Add(std::move(*work), *target, length)) return false;
    }
    return true;
}

}  // namespace

std::optional<QString> UnpackableEntry(const TVirtualFileTree* root) {
    const std::vector<fs::path> found = UnpackableEntries(root, 1);
    if (found.empty()) return std::nullopt;
    return QString::fromStdString(found.front().string());
}

std::vector<fs::path> UnpackableEntries(const TVirtualFileTree* root, size_t limit) {
    std::vector<fs::path> found;
    if (root) CollectUnpackable(*root, QString(), 0, limit, found);
    return found;
}

PackStream::PackStream(const TVirtualFileTree* root, SharedText* currentName, const std::atomic<bool>* cancel,
                       std::atomic<int32_t>* percent, int32_t totalFiles)
    : root_(root), currentName_(currentName), cancel_(cancel), percent_(percent), total_(totalFiles) {}

PackStream::~PackStream() {
    if (fd_ >= 0) ::close(fd_);
}

bool PackStream::Measure() {
    sources_.clear();
    pieces_.clear();
    size_ = 0;
    if (!root_ || UnpackableEntry(root_)) return false;
    // The files in the reader's order, looked at on several cores: one look is cheap, ten thousand in
    // a row hold the encryption up.
    std::vector<const TVirtualFile*> files;
    const std::function<void(const TVirtualFileTree&)> list = [&](const TVirtualFileTree& folder) {
        for (const auto& child : folder.folders) list(child);
        for (const auto& f : folder.files) files.push_back(&f);
    };
    list(*root_);
    const std::vector<int64_t> sizes = platform::RegularFileSizes(
        files.size(), [&](size_t k) -> const fs::path& { return files[k]->sourcePath; });
    std::string layout(kxf::kMagic, sizeof kxf::kMagic);
    bool ok = true;
    size_t next = 0;
    // The same walk as the reader's: a folder's counts, its child folders' subtrees, then its files.
    const std::function<void(const TVirtualFileTree&)> walk = [&](const TVirtualFileTree& folder) {
        AppendLe<int32_t>(layout, static_cast<int32_t>(folder.folders.size()));
        AppendLe<int32_t>(layout, static_cast<int32_t>(folder.files.size()));
        for (const auto& child : folder.folders) {
            if (!ok) return;
            AppendName(layout, platform::ToEightBit(child.name));
            walk(child);
        }
        for (const auto& f : folder.files) {
            const int64_t size = sizes[next++];
            if (!ok || size < 0) {
                if (ok) failure_.Note(f.sourcePath, platform::ReadFailureReason(f.sourcePath));
                ok = false;
                return;
            }
            AppendName(layout, platform::ToEightBit(f.name));
            AppendLe<int64_t>(layout, size);
            pieces_.push_back(Piece{std::move(layout), static_cast<int64_t>(sources_.size())});
            layout.clear();
            sources_.push_back(Source{f.sourcePath, size});
        }
    };
    walk(*root_);
    if (!layout.empty()) pieces_.push_back(Piece{std::move(layout), -1});
    for (const auto& piece : pieces_) {
        const int64_t data = piece.source < 0 ? 0 : sources_[static_cast<size_t>(piece.source)].size;
        if (__builtin_add_overflow(size_, static_cast<int64_t>(piece.layout.size()), &size_) ||
            __builtin_add_overflow(size_, data, &size_))
            ok = false;
    }
    if (!ok) {
        sources_.clear();
        pieces_.clear();
        size_ = 0;
    }
    return ok;
}

bool PackStream::Open(const Source& s) {
    fd_ = ::open(s.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        failure_.Note(s.path, errno);
        return false;
    }
    // Another file under the same name, or the same one grown or shrunk, would not match the layout
    // already handed over.
    struct stat sb {};
    if (::fstat(fd_, &sb) != 0 || !S_ISREG(sb.st_mode) || static_cast<int64_t>(sb.st_size) != s.size) {
        changed_ = s.path;
        return false;
    }
    opened_ = sb;
    if (currentName_) currentName_->Set(QString::fromStdString(s.path.filename().string()));
    ++done_;
    if (percent_ && total_ > 0) percent_->store(static_cast<int32_t>(int64_t{done_} * 100 / total_));
    left_ = s.size;
    return true;
}

bool PackStream::StillSame() {
    struct stat now {};
    if (::fstat(fd_, &now) != 0 || now.st_size != opened_.st_size ||
        now.st_mtim.tv_sec != opened_.st_mtim.tv_sec || now.st_mtim.tv_nsec != opened_.st_mtim.tv_nsec)
        return false;
    // Still under its name: one replaced meanwhile was not the file the user left there.
    const auto& path = sources_[static_cast<size_t>(pieces_[piece_].source)].path;
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && named.st_dev == now.st_dev && named.st_ino == now.st_ino;
}

int64_t PackStream::Read(uint8_t* p, int64_t n) {
    if (failed_ || n < 0) return -1;
    const auto fail = [this] {
        failed_ = true;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return int64_t{-1};
    };
    // Called on a thread of the cipher's: nothing may escape.
    try {
        int64_t got = 0;
        while (piece_ < pieces_.size()) {
            const Piece& piece = pieces_[piece_];
            // An empty file is still opened and checked when the bytes before it end the request.
            const bool emptyRest =
                at_ >= piece.layout.size() &&
                (piece.source < 0 ||
                 (inData_ ? left_ : sources_[static_cast<size_t>(piece.source)].size) == 0);
            if (got == n && !emptyRest) break;
            if (Cancelled(cancel_)) return fail();
            if (!inData_) {
                if (at_ < piece.layout.size()) {
                    const size_t k = std::min(piece.layout.size() - at_, static_cast<size_t>(n - got));
                    std::memcpy(p + got, piece.layout.data() + at_, k);
                    at_ += k;
                    got += static_cast<int64_t>(k);
                    continue;
                }
                if (piece.source >= 0 && !Open(sources_[static_cast<size_t>(piece.source)])) return fail();
                inData_ = piece.source >= 0;
                if (inData_) continue;
            } else if (left_ > 0) {
                const size_t k = static_cast<size_t>(std::min<int64_t>({n - got, left_, int64_t{kChunk}}));
                if (platform::ReadFull(fd_, p + got, k) != static_cast<int64_t>(k)) {
                    // Cut short: the file shrank while it was read, or the read failed.
                    const fs::path& path = sources_[static_cast<size_t>(piece.source)].path;
                    if (StillSame())
                        failure_.Note(path, errno ? errno : EIO);
                    else
                        changed_ = path;
                    return fail();
                }
                left_ -= static_cast<int64_t>(k);
                got += static_cast<int64_t>(k);
                continue;
            } else {
                if (!StillSame()) {
                    changed_ = sources_[static_cast<size_t>(piece.source)].path;
                    return fail();
                }
                ::close(fd_);
                fd_ = -1;
                inData_ = false;
            }
            ++piece_;
            at_ = 0;
        }
        return got;
    } catch (...) {
        VLOG_CAUGHT();
        return fail();
    }
}

bool PackFolder(const fs::path& target, const TVirtualFileTree* root, SharedText* currentName,
                std::atomic<bool>* cancel, std::atomic<int32_t>* percent, int32_t totalFiles) {
    PackStream pack(root, currentName, cancel, percent, totalFiles);
    if (!pack.Measure()) return false;
    platform::FileHandle fd(platform::OpenByMode(target, "wb+"));
    if (!fd.valid()) return false;
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(pack.Size(), kChunk)));
    for (int64_t left = pack.Size(); left > 0;) {
        const int64_t got = pack.Read(buffer.data(), std::min<int64_t>(left, kChunk));
        if (got <= 0 || !platform::WriteAll(fd.get(), buffer.data(), static_cast<size_t>(got))) return false;
        left -= got;
    }
    return fd.reset();
}

bool UnpackFolderFrom(int fd, int64_t bound, const fs::path& destination, const std::atomic<bool>* cancel,
                      std::atomic<int32_t>* percent, UnpackReport* report) {
    UnpackReport ignored;
    UnpackReport& out = report ? *report : ignored;
    out = UnpackReport{};
    if (bound < 4) return false;
    Reader in(fd, bound);
    char magic[4];
    if (!in.Get(magic, sizeof magic) || std::memcmp(magic, kxf::kMagic, sizeof magic) != 0) return false;
    std::error_code ec;
    // The folders above the files that this unpack makes, so that a failed one leaves none empty.
    std::vector<fs::path> missing;
    for (fs::path p = destination; !p.empty() && !fs::exists(fs::symlink_status(p, ec));
         p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(destination, ec);
    if (!fs::is_directory(destination, ec)) {
        out.failure.Note(destination, ec ? ec.value() : ENOTDIR);
        return false;
    }
    UnpackState st{destination,          in, cancel,       percent, 0,     0,
                   vault::BatchCommit(), {}, std::nullopt, {},      false, {}};
    // A full batch is made durable and put in place while the next files are written; nothing the
    // user already has is replaced.
    st.commit.KeepExisting();
    st.commit.CommitInBackground();
    st.writers.emplace(st.commit);
    bool ok = UnpackNode(destination, st, 0);
    // The small files handed over before a failure are finished and kept too.
    ok = st.writers->Drain() && ok;
    const vault::Failure small = st.writers->LastFailure();
    st.writers.reset();
    // Files completed before a failure are kept, complete.
    const bool flushed = st.commit.Flush();
    out.written = st.commit.Committed();
    out.renamed = st.commit.Renamed();
    out.renamedTo = st.commit.RenamedTo();
    // The first failure in stream order: a small file handed over before a large one failed.
    out.failure = small;
    out.failure.Note(st.failure.file, st.failure.error);
    out.failure.Note(st.commit.LastFailure().file, st.commit.LastFailure().error);
    if (ok && flushed && !st.partial) return true;
    // Failed: the folders it made that hold nothing are removed, deepest first.
    for (auto it = st.made.rbegin(); it != st.made.rend(); ++it) (void)::rmdir(it->c_str());
    for (const auto& dir : missing) (void)::rmdir(dir.c_str());
    return false;
}

bool UnpackFolder(const fs::path& packed, const fs::path& destination, std::atomic<bool>* cancel,
                  std::atomic<int32_t>* percent, UnpackReport* report) {
    if (!cancel || !percent) return false;
    platform::FileHandle fd(platform::OpenByMode(packed, "rb"));
    if (!fd.valid()) return false;
    const int64_t size = platform::FileSize(fd.get());
    if (size < 4) return false;
    cancel->store(false);
    percent->store(0);
    return UnpackFolderFrom(fd.get(), size, destination, cancel, percent, report);
}
