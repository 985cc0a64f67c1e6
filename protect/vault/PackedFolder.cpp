#include "protect/vault/PackedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileIo.h"
#include "platform/SafeName.h"
#include "platform/TextCodec.h"
#include "protect/vault/BatchCommit.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kChunk = size_t{4} << 20;

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Buffered, checked output: every byte either reaches the file or the writer reports failure.
class Writer {
  public:
    explicit Writer(int fd) : fd_(fd) { buf_.reserve(kChunk); }
    bool Put(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        if (buf_.size() + n > kChunk) {
            if (!Flush()) return false;
            if (n >= kChunk) return Write(b, n);
        }
        buf_.insert(buf_.end(), b, b + n);
        return true;
    }
    template <typename T>
    bool PutLe(T v) {
        uint8_t b[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            b[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
        return Put(b, sizeof b);
    }
    bool Flush() {
        if (buf_.empty()) return true;
        const bool ok = Write(buf_.data(), buf_.size());
        buf_.clear();
        return ok;
    }
    int64_t written() const { return written_ + static_cast<int64_t>(buf_.size()); }

  private:
    bool Write(const uint8_t* p, size_t n) {
        if (!platform::WriteAll(fd_, p, n)) return false;
        written_ += static_cast<int64_t>(n);
        return true;
    }
    int fd_;
    std::vector<uint8_t> buf_;
    int64_t written_ = 0;
};

// A name the reader restores byte for byte: it is one safe component as it stands.
bool Packable(const std::string& name) {
    if (name.empty() || static_cast<int64_t>(name.size()) > kxf::kMaxNameBytes || !platform::IsUtf8(name) ||
        name.find_first_of("/\\") != std::string::npos)
        return false;
    const auto safe = platform::SafeComponent(name);
    return safe && *safe == name;
}

std::optional<QString> FirstUnpackable(const TVirtualFileTree& folder, const QString& where, int depth) {
    if (!folder.unstorable.empty()) return QString::fromStdString(folder.unstorable.front().string());
    if (folder.folders.size() > INT32_MAX || folder.files.size() > INT32_MAX) return where;
    for (const auto& child : folder.folders) {
        const QString path = where.isEmpty() ? child.name : where + u'/' + child.name;
        // The reader takes the root's content at depth 0 and refuses a folder deeper than kMaxDepth.
        if (depth + 1 > kxf::kMaxDepth || !Packable(platform::ToEightBit(child.name))) return path;
        if (auto found = FirstUnpackable(child, path, depth + 1)) return found;
    }
    for (const auto& f : folder.files) {
        const QString shown = f.sourcePath.empty() ? (where.isEmpty() ? f.name : where + u'/' + f.name)
                                                   : QString::fromStdString(f.sourcePath.string());
        if (!f.sourcePath.empty() && !platform::IsUtf8(f.sourcePath.filename().string())) return shown;
        if (!Packable(platform::ToEightBit(f.name))) return shown;
    }
    return std::nullopt;
}

struct PackState {
    Writer& out;
    SharedText* currentName;
    std::atomic<bool>* cancel;
    std::atomic<int32_t>* percent;
    int32_t total;
    int32_t done = 0;
    std::vector<uint8_t> buffer;
};

bool PutName(Writer& out, const std::string& name) {
    return out.PutLe<int64_t>(static_cast<int64_t>(name.size())) && out.Put(name.data(), name.size());
}

bool PackNode(const TVirtualFileTree& folder, PackState& st) {
    if (Cancelled(st.cancel)) return false;
    if (!st.out.PutLe<int32_t>(static_cast<int32_t>(folder.folders.size())) ||
        !st.out.PutLe<int32_t>(static_cast<int32_t>(folder.files.size())))
        return false;
    for (const auto& child : folder.folders) {
        if (Cancelled(st.cancel)) return false;
        if (!PutName(st.out, platform::ToEightBit(child.name))) return false;
        if (!PackNode(child, st)) return false;
    }
    for (const auto& f : folder.files) {
        if (Cancelled(st.cancel)) return false;
        platform::FileHandle in(platform::OpenByMode(f.sourcePath, "rb"));
        if (!in.valid()) return false;
        struct stat sb {};
        if (::fstat(in.get(), &sb) != 0 || !S_ISREG(sb.st_mode)) return false;
        if (st.currentName) st.currentName->Set(QString::fromStdString(f.sourcePath.filename().string()));
        ++st.done;
        if (st.percent && st.total > 0)
            st.percent->store(static_cast<int32_t>(int64_t{st.done} * 100 / st.total));
        const int64_t length = sb.st_size;
        if (!PutName(st.out, platform::ToEightBit(f.name)) || !st.out.PutLe<int64_t>(length)) return false;
        int64_t remaining = length;
        while (remaining > 0) {
            if (Cancelled(st.cancel)) return false;
            const size_t chunk = static_cast<size_t>(std::min<int64_t>(remaining, kChunk));
            if (platform::ReadFull(in.get(), st.buffer.data(), chunk) != static_cast<int64_t>(chunk))
                return false;
            if (!st.out.Put(st.buffer.data(), chunk)) return false;
            remaining -= static_cast<int64_t>(chunk);
        }
    }
    return true;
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

struct UnpackState {
    Reader& in;
    const std::atomic<bool>* cancel;
    std::atomic<int32_t>* percent;
    int64_t total = 0;
    int64_t done = 0;
    vault::BatchCommit commit;
    std::vector<uint8_t> buffer;
};

// The smallest record a folder or file can take: a name length, one name byte, two counts or a length.
constexpr int64_t kMinRecord = 8 + 1 + 8;

bool ReadName(Reader& in, std::string& name) {
    int64_t n = 0;
    if (!in.GetLe(n) || n < 1 || n > kxf::kMaxNameBytes || n > in.remaining()) return false;
    name.resize(static_cast<size_t>(n));
    return in.Get(name.data(), name.size());
}

// An existing folder is reused only when it is a real folder (not a link to somewhere else).
bool EnsureFolder(const fs::path& dir) {
    std::error_code ec;
    const auto st = fs::symlink_status(dir, ec);
    if (!ec && fs::exists(st)) return fs::is_directory(st);
    return fs::create_directory(dir, ec) && !ec;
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
    if (depth > kxf::kMaxDepth) return false;
    int32_t children = 0, fileCount = 0;
    if (!st.in.GetLe(children) || !st.in.GetLe(fileCount)) return false;
    if (children < 0 || fileCount < 0) return false;
    if ((int64_t{children} + fileCount) * kMinRecord > st.in.remaining()) return false;
    st.total += fileCount;
    std::string name;
    std::set<std::string> taken;
    for (int32_t i = 0; i < children; ++i) {
        if (Cancelled(st.cancel)) return false;
        if (!ReadName(st.in, name)) return false;
        const auto unique = Unique(name, taken);
        if (!unique) return false;
        const fs::path dir = folder / *unique;
        if (!EnsureFolder(dir)) return false;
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
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(*target, ec))) return false;
        auto work = vault::BatchCommit::OpenSibling(*target);
        if (!work) return false;
        int64_t remaining = length;
        if (st.buffer.size() < static_cast<size_t>(std::min<int64_t>(length, kChunk)))
            st.buffer.resize(static_cast<size_t>(std::min<int64_t>(length, kChunk)));
        while (remaining > 0) {
            if (Cancelled(st.cancel)) return false;
            const size_t chunk = static_cast<size_t>(std::min<int64_t>(remaining, kChunk));
            if (!st.in.Get(st.buffer.data(), chunk)) return false;
            if (!platform::WriteAll(work->fd(), st.buffer.data(), chunk)) return false;
            remaining -= static_cast<int64_t>(chunk);
        }
        if (!work->CloseFd()) return false;
        if (!st.commit.Add(std::move(*work), *target, length)) return false;
    }
    return true;
}

}  // namespace

std::optional<QString> UnpackableEntry(const TVirtualFileTree* root) {
    if (!root) return std::nullopt;
    return FirstUnpackable(*root, QString(), 0);
}

bool PackFolder(const fs::path& target, const TVirtualFileTree* root, SharedText* currentName,
                std::atomic<bool>* cancel, std::atomic<int32_t>* percent, int32_t totalFiles) {
    if (!root || UnpackableEntry(root)) return false;
    platform::FileHandle fd(platform::OpenByMode(target, "wb+"));
    if (!fd.valid()) return false;
    Writer out(fd.get());
    PackState st{out, currentName, cancel, percent, totalFiles, 0, std::vector<uint8_t>(kChunk)};
    if (!out.Put(kxf::kMagic, sizeof kxf::kMagic)) return false;
    if (!PackNode(*root, st) || !out.Flush()) return false;
    return fd.reset();
}

bool UnpackFolderFrom(int fd, int64_t bound, const fs::path& destination, const std::atomic<bool>* cancel,
                      std::atomic<int32_t>* percent) {
    if (bound < 4) return false;
    Reader in(fd, bound);
    char magic[4];
    if (!in.Get(magic, sizeof magic) || std::memcmp(magic, kxf::kMagic, sizeof magic) != 0) return false;
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (!fs::is_directory(destination, ec)) return false;
    UnpackState st{in, cancel, percent, 0, 0, vault::BatchCommit(), {}};
    // A full batch is made durable and put in place while the next files are written.
    st.commit.CommitInBackground();
    const bool ok = UnpackNode(destination, st, 0);
    // Files completed before a failure are kept, complete.
    const bool flushed = st.commit.Flush();
    return ok && flushed;
}

bool UnpackFolder(const fs::path& packed, const fs::path& destination, std::atomic<bool>* cancel,
                  std::atomic<int32_t>* percent) {
    if (!cancel || !percent) return false;
    platform::FileHandle fd(platform::OpenByMode(packed, "rb"));
    if (!fd.valid()) return false;
    const int64_t size = platform::FileSize(fd.get());
    if (size < 4) return false;
    cancel->store(false);
    percent->store(0);
    return UnpackFolderFrom(fd.get(), size, destination, cancel, percent);
}
