// A crafted virtual unit opened the way the virtual-units screen opens one, and a crafted directory
// stream read on its own. A unit input is [u32 length of the head][head][data]: the head (mode,
// header region, directory length and directory) starts the file, zeros fill the directory region
// and the data follows at the data area, so that inputs stay small while the file has its real
// 5,000,000-byte region. Whatever the bytes: no crash, every entry read lies inside the file, and
// extraction writes only inside its destination.
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "fuzz/FuzzSupport.h"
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
    uint32_t headLength = 0;
    std::memcpy(&headLength, data, 4);
    const size_t head = std::min<size_t>(headLength, size - 4);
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

    const auto dir = ScratchDir();
    EmptyDir(dir);
    const auto unit = dir / "u.kxvu";
    {
        std::vector<uint8_t> headBytes(h, h + head);
        WriteFileOrDie(unit, headBytes);
        FILE* f = std::fopen(unit.c_str(), "r+b");
        Check(f != nullptr, "cannot reopen the unit");
        Check(::ftruncate(::fileno(f), dataStart) == 0, "cannot size the unit");
        std::fseek(f, static_cast<long>(dataStart), SEEK_SET);
        std::fwrite(data + 4 + head, 1, size - 4 - head, f);
        std::fclose(f);
    }
    const DNA key = FixedDna();
    vault::UnitHeader header;
    vault::ReadUnitHeader(unit, &key, header);
    TVirtualUnit u(unit, QStringLiteral("fuzz"), &key);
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
