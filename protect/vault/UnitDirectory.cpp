// The directory stream of a virtual unit: folder records (child count, file count, name) and file
// records (offset, size, name), depth first; names UTF-16LE with their terminating zero.
#include <QCryptographicHash>
#include <QSet>
#include <cstring>

#include "platform/SafeName.h"
#include "protect/vault/VirtualUnit.h"

namespace vault {
namespace {

void PutLe(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutName(std::vector<uint8_t>& out, const QString& name) {
    out.push_back(static_cast<uint8_t>(2 * name.size() + 2));
    for (const QChar c : name) PutLe(out, c.unicode(), 2);
    PutLe(out, 0, 2);
}

bool EncodeFolder(TVirtualFileTree& folder, std::vector<uint8_t>& out, EncodeReport& report, int depth) {
    if (depth > kMaxDepth) {
        ++report.badNames;
        return false;
    }
    if (folder.name.isEmpty()) folder.name = QStringLiteral("/");
    if (folder.name.size() > kMaxNameUnits) {
        ++report.badNames;
        return false;
    }
    int32_t stored = 0;
    for (const auto& f : folder.files) {
        if (f.state != 0) {
            ++report.leftOut;
            continue;
        }
        if (f.name.size() > kMaxNameUnits) {
            ++report.badNames;
            return false;
        }
        ++stored;
    }
    PutLe(out, static_cast<uint32_t>(folder.folders.size()), 4);
    PutLe(out, static_cast<uint32_t>(stored), 4);
    PutName(out, folder.name);
    for (auto& child : folder.folders) {
        if (!EncodeFolder(child, out, report, depth + 1)) return false;
    }
    for (const auto& f : folder.files) {
        if (f.state != 0) continue;
        PutLe(out, static_cast<uint64_t>(f.offset), 8);
        PutLe(out, static_cast<uint64_t>(f.size), 8);
        PutName(out, f.name);
    }
    return true;
}

class StreamReader {
  public:
    explicit StreamReader(std::span<const uint8_t> b) : b_(b) {}
    size_t remaining() const { return b_.size() - pos_; }
    bool Le(uint64_t& v, int bytes) {
        if (remaining() < static_cast<size_t>(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint64_t{b_[pos_ + static_cast<size_t>(i)]} << (8 * i);
        pos_ += static_cast<size_t>(bytes);
        return true;
    }
    bool Name(QString& name) {
        if (remaining() < 1) return false;
        const size_t n = b_[pos_++];
        if (remaining() < n) return false;
        name.clear();
        for (size_t i = 0; i + 1 < n; i += 2) {
            const char16_t u = static_cast<char16_t>(b_[pos_ + i] | (b_[pos_ + i + 1] << 8));
            if (u == 0) break;
            name.append(QChar(u));
        }
        pos_ += n;
        return true;
    }

  private:
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
};

// Smallest records: a folder's two counts and a name length; a file's offset, size and name length.
constexpr size_t kMinFolder = 9, kMinFile = 17;

bool DecodeFolder(StreamReader& in, TVirtualFileTree& folder, int64_t dataOffset, int64_t fileSize,
                  int depth) {
    if (depth > kMaxDepth) return false;
    uint64_t children = 0, files = 0;
    if (!in.Le(children, 4) || !in.Le(files, 4) || !in.Name(folder.name)) return false;
    const auto c = static_cast<int32_t>(static_cast<uint32_t>(children));
    const auto f = static_cast<int32_t>(static_cast<uint32_t>(files));
    if (c < 0 || f < 0) return false;
    if (static_cast<uint64_t>(c) * kMinFolder + static_cast<uint64_t>(f) * kMinFile > in.remaining())
        return false;
    folder.folders.reserve(static_cast<size_t>(c));
    for (int32_t i = 0; i < c; ++i) {
        folder.folders.emplace_back();
        if (!DecodeFolder(in, folder.folders.back(), dataOffset, fileSize, depth + 1)) return false;
    }
    for (auto& child : folder.folders) child.parent = &folder;
    folder.files.reserve(static_cast<size_t>(f));
    QSet<QString> names;
    names.reserve(f);
    for (int32_t i = 0; i < f; ++i) {
        uint64_t off = 0, size = 0;
        TVirtualFile e;
        if (!in.Le(off, 8) || !in.Le(size, 8) || !in.Name(e.name)) return false;
        e.offset = static_cast<int64_t>(off);
        e.size = static_cast<int64_t>(size);
        if (e.offset < dataOffset || e.size < 0 || e.offset > fileSize || e.size > fileSize - e.offset)
            return false;
        e.state = 0;
        if (names.contains(e.name)) continue;  // the first of two equal names wins
        names.insert(e.name);
        e.parent = &folder;
        folder.files.push_back(std::move(e));
    }
    return true;
}

}  // namespace

std::function<bool(int)> g_saveStepHook;

std::string PasswordDigest(const QString& password) {
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha512).toHex().toStdString();
}

std::filesystem::path JournalPath(const std::filesystem::path& unit) {
    std::filesystem::path p = unit;
    p += ".journal";
    return p;
}

bool StorableName(const QString& name) {
    if (name.isEmpty() || name.size() > kMaxNameUnits) return false;
    for (const QChar c : name)
        if (c.unicode() == 0 || c == u'/' || c == u'\\') return false;
    return true;
}

int32_t AddNewFile(TVirtualFileTree* folder, const std::filesystem::path& source) {
    if (!folder) return -2;
    TVirtualFile e;
    e.name = QString::fromStdString(source.filename().string());
    if (!StorableName(e.name)) return -3;
    e.sourcePath = source;
    e.state = 1;
    return folder->AddFile(&e);
}

TVirtualFileTree* AddNewFolder(TVirtualFileTree* folder, const QString& folderName) {
    if (!folder || !StorableName(folderName)) return nullptr;
    return folder->AddFolder(folderName);
}

namespace {

// A name the directory stream carries: 1..kMaxNameUnits units without a zero one.
bool Carried(const QString& name) {
    return !name.isEmpty() && name.size() <= kMaxNameUnits && !name.contains(QChar(u'\0'));
}

std::optional<QString> FirstUnfit(const TVirtualFileTree& folder, const QString& where, int depth) {
    if (!folder.unstorable.empty()) return QString::fromStdString(folder.unstorable.front().string());
    for (const auto& child : folder.folders) {
        const QString path = where + u'/' + child.name;
        if (depth + 1 > kMaxDepth || !Carried(child.name)) return path;
        if (auto found = FirstUnfit(child, path, depth + 1)) return found;
    }
    for (const auto& f : folder.files) {
        if (f.state == 0) {
            if (!Carried(f.name)) return where + u'/' + f.name;
            continue;
        }
        const QString shown =
            f.sourcePath.empty() ? where + u'/' + f.name : QString::fromStdString(f.sourcePath.string());
        if (!StorableName(f.name)) return shown;
        if (!f.sourcePath.empty() && !platform::IsUtf8(f.sourcePath.filename().string())) return shown;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> UnstorableEntry(const TVirtualFileTree& root) {
    if (root.name.size() > kMaxNameUnits) return root.name;
    return FirstUnfit(root, QString(), 0);
}

bool EncodeDirectory(TVirtualFileTree& root, std::vector<uint8_t>& out, EncodeReport& report) {
    out.clear();
    return EncodeFolder(root, out, report, 0);
}

bool DecodeDirectory(std::span<const uint8_t> bytes, TVirtualFileTree& root, int64_t dataOffset,
                     int64_t fileSize) {
    StreamReader in(bytes);
    TVirtualFileTree read;
    if (!DecodeFolder(in, read, dataOffset, fileSize, 0)) return false;
    read.parent = nullptr;
    root = std::move(read);
    return true;
}

}  // namespace vault
