// Seeds of the protected-files targets, made by the engine itself: packed folders, and units of
// every mode cut into the compact form fuzz_vu_open takes.
#include <atomic>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "protect/vault/PackedFolder.h"
#include "protect/vault/VirtualUnit.h"

namespace {
namespace fs = std::filesystem;
using namespace fuzzsupport;

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::vector<uint8_t> b(fs::file_size(p));
    FILE* f = std::fopen(p.c_str(), "rb");
    Check(f && std::fread(b.data(), 1, b.size(), f) == b.size(), "cannot read a seed");
    std::fclose(f);
    return b;
}

void Put(const fs::path& root, const std::string& target, const std::string& name,
         std::span<const uint8_t> b) {
    fs::create_directories(root / target);
    WriteFileOrDie(root / target / name, b);
}

// A small tree of real files under dir.
TVirtualFileTree SampleTree(const fs::path& dir) {
    fs::create_directories(dir);
    const std::vector<std::pair<std::string, size_t>> files = {{"a.txt", 40}, {"empty", 0}, {"b.bin", 300}};
    for (const auto& [name, n] : files) {
        std::vector<uint8_t> b(n);
        for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 13 + name.size());
        WriteFileOrDie(dir / name, b);
    }
    TVirtualFileTree root;
    root.AddFolder("Docs");
    root.folders[0].AddFolder("deeper");
    TVirtualFile e;
    e.name = "b.bin";
    e.sourcePath = dir / "b.bin";
    root.folders[0].folders[0].AddFile(&e);
    e.name = "a.txt";
    e.sourcePath = dir / "a.txt";
    root.folders[0].AddFile(&e);
    e.name = "empty";
    e.sourcePath = dir / "empty";
    root.AddFile(&e);
    return root;
}

}  // namespace

void ProtectSeeds(const fs::path& root) {
    const fs::path work = ScratchDir() / "protect-seeds";
    fs::create_directories(work);
    TVirtualFileTree tree = SampleTree(work / "src");
    std::atomic<bool> cancel{false};
    std::atomic<int32_t> percent{0};
    Check(PackFolder(work / "p.kxf", &tree, nullptr, &cancel, &percent, 3), "PackFolder failed");
    Put(root, "fuzz_kxf_unpack", "tree", ReadAll(work / "p.kxf"));
    TVirtualFileTree empty;
    Check(PackFolder(work / "e.kxf", &empty, nullptr, &cancel, &percent, 0), "PackFolder failed");
    Put(root, "fuzz_kxf_unpack", "empty", ReadAll(work / "e.kxf"));

    const DNA key = FixedDna();
    for (int mode = 0; mode <= 3; ++mode) {
        const fs::path p = work / ("u" + std::to_string(mode) + ".kxvu");
        TVirtualUnit made;
        made.modeThree = mode == 3;
        Check(made.CreateUnitFile(p, "seed", false, 100, mode >= 2 ? QStringLiteral("fuzz") : QString(),
                                  mode == 0 ? nullptr : &key, nullptr),
              "unit creation failed");
        TVirtualUnit u(p, mode >= 2 ? QStringLiteral("fuzz") : QString(), mode == 0 ? nullptr : &key);
        Check(u.ready, "unit did not open");
        vault::AddNewFile(u.GetRoot(), work / "src/a.txt");
        vault::AddNewFolder(u.GetRoot(), "Docs");
        vault::AddNewFile(&u.root.folders[0], work / "src/b.bin");
        EncDecOperation op;
        u.UpdateUnit(&op);
        Check(op.result.load() == 0, "unit update failed");
        const auto bytes = ReadAll(p);
        int32_t l = 0;
        const int64_t regionStart = u.dataOffset - vault::kDirectoryRegion;
        std::memcpy(&l, bytes.data() + regionStart, 4);
        const uint32_t head = static_cast<uint32_t>(regionStart + 4 + l);
        std::vector<uint8_t> seed(4);
        std::memcpy(seed.data(), &head, 4);
        seed.insert(seed.end(), bytes.begin(), bytes.begin() + head);
        seed.insert(seed.end(), bytes.begin() + u.dataOffset, bytes.end());
        Put(root, "fuzz_vu_open", "mode" + std::to_string(mode), seed);
        if (mode == 0) {
            std::vector<uint8_t> stream = {'D'};
            stream.insert(stream.end(), bytes.begin() + regionStart + 4, bytes.begin() + head);
            Put(root, "fuzz_vu_open", "directory", stream);
        }
    }
    fs::remove_all(work);
}
