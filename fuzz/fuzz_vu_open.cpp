// A crafted virtual unit opened the way the virtual-units screen opens one, and a crafted directory
// stream read on its own. A unit input is [u32 head word][head][data]: the head (mode, header
// region, directory length and directory) starts the file, a sparse hole fills the directory region
// and the data follows at the data area, so that inputs stay small while the file has its real
// 5,000,000-byte region. The head word's low 31 bits are the head's length; its top bit asks for
// the key. A keyed open builds the cipher's tables two or three times (most of a second under the
// sanitizers), so the key is given to one in 64 of the inputs that ask for it (by a hash of the
// whole input: the same input always runs the same way; the seeds are made to pass): plain units,
// and the rest without a key, run the opener's whole path (header, journal, directory, every
// entry's bounds, extraction) at a hundred inputs a second and more. Whatever the bytes: no crash, every
// entry read lies inside the file, and extraction writes only inside its destination.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "fuzz/VuOpenSample.h"
#include "protect/vault/UnitLock.h"
#include "protect/vault/VirtualUnit.h"

namespace {
namespace fs = std::filesystem;
using namespace fuzzsupport;

void CheckInside(const TVirtualFileTree& f, int64_t lo, int64_t hi, int& files) {
    for (const auto& c : f.folders) CheckInside(c, lo, hi, files);
    for (const auto& e : f.files) {
        Check(e.offset >= lo && e.size >= 0 && e.offset + e.size <= hi,
              "an entry lies outside the data area");
        ++files;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (data[0] == 'D') {
        TVirtualFileTree root;
        const bool ok = vault::DecodeDirectory({data + 1, size - 1}, root, 0, int64_t{1} << 40);
        Trace("directory: %d", ok ? 1 : 0);
        if (ok) {
            int files = 0;
            CheckInside(root, 0, int64_t{1} << 40, files);
        }
        return 0;
    }
    if (size < 4) return 0;
    uint32_t headWord = 0;
    std::memcpy(&headWord, data, 4);
    const bool keyed = (headWord & 0x80000000u) != 0 && vault_fuzz::KeyedSample({data, size});
    const size_t head = std::min<size_t>(headWord & 0x7FFFFFFFu, size - 4);
    const uint8_t* h = data + 4;
    // Where the data area begins for this head, as the reader computes it for an empty directory.
    int64_t regionStart = 660;
    if (head >= 8) {
        int32_t mode = 0, n = 0;
        std::memcpy(&mode, h, 4);
        std::memcpy(&n, h + 4, 4);
        if (mode != 0 && n > 0 && n < (1 << 20)) regionStart = 8 + n;
    }
    const int64_t dataStart =
        std::max<int64_t>(regionStart + vault::kDirectoryRegion, static_cast<int64_t>(head));

    const auto& dir = MemoryScratchDir();
    EmptyDir(dir);
    const auto unit = dir / "u.kxvu";
    {
        const int fd = ::open(unit.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        Check(fd >= 0, "cannot make the unit");
        const size_t rest = size - 4 - head;
        Check(::pwrite(fd, h, head, 0) == static_cast<ssize_t>(head), "cannot write the head");
        Check(::ftruncate(fd, dataStart) == 0, "cannot size the unit");
        Check(::pwrite(fd, h + head, rest, dataStart) == static_cast<ssize_t>(rest), "cannot write the data");
        ::close(fd);
    }
    const DNA key = FixedDna();
    const DNA* offered = keyed ? &key : nullptr;
    vault::UnitHeader header;
    vault::ReadUnitHeader(unit, offered, header);
    TVirtualUnit u(unit, QStringLiteral("fuzz"), offered);
    Trace("open: %d", u.ready ? 1 : 0);
    if (!u.ready) return 0;
    int files = 0;
    CheckInside(u.root, u.dataOffset, static_cast<int64_t>(fs::file_size(unit)), files);
    if (files > 8) return 0;
    const auto out = dir / "out";
    fs::create_directories(out);
    EncDecOperation op;
    u.ExtractFolder(&u.root, out, &op);
    Check(Entries(dir) == std::vector<std::string>({"out", "u.kxvu"}), "extraction wrote outside its folder");
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        Check(!e.is_symlink(), "a link appeared in the destination");
        Check(e.path().filename().string().rfind(".velmorant-", 0) != 0, "a work file was left behind");
    }
    return 0;
}
