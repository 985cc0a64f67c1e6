// Seeds of the protected-files targets, made by the engine itself: packed folders, and units of
// every mode cut into the compact form fuzz_vu_open takes (encrypted ones keyed); names and depths
// at the limits the formats share with their readers, and crafted names the readers must change or
// keep apart.
#include <atomic>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "fuzz/VuOpenSample.h"
#include "protect/encdec/DnaFile.h"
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

// Little-endian bytes of a crafted packed folder.
struct KxfBytes {
    std::vector<uint8_t> b{'K', 'X', 'F', 0};
    KxfBytes& le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    KxfBytes& counts(int32_t folders, int32_t files) {
        return le(static_cast<uint32_t>(folders), 4).le(static_cast<uint32_t>(files), 4);
    }
    KxfBytes& name(const std::string& s) {
        le(s.size(), 8);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    KxfBytes& file(const std::string& s, uint8_t byte) {
        name(s).le(1, 8);
        b.push_back(byte);
        return *this;
    }
};

// The unit at p in the compact form fuzz_vu_open takes: the head up to the end of the stored
// directory, then the data area.
std::vector<uint8_t> CompactUnit(const fs::path& p, TVirtualUnit& u, std::vector<uint8_t>* stream) {
    const auto bytes = ReadAll(p);
    int32_t l = 0;
    const int64_t regionStart = u.dataOffset - vault::kDirectoryRegion;
    std::memcpy(&l, bytes.data() + regionStart, 4);
    const uint32_t head = static_cast<uint32_t>(regionStart + 4 + l);
    // The top bit offers the opener the key: an encrypted unit's seed opens with it.
    const uint32_t word = head | (u.mode != 0 ? 0x80000000u : 0u);
    std::vector<uint8_t> seed(4);
    std::memcpy(seed.data(), &word, 4);
    seed.insert(seed.end(), bytes.begin(), bytes.begin() + head);
    seed.insert(seed.end(), bytes.begin() + u.dataOffset, bytes.end());
    if (stream) {
        stream->assign(1, 'D');
        stream->insert(stream->end(), bytes.begin() + regionStart + 4, bytes.begin() + head);
    }
    if (u.mode != 0) {
        // One byte past the data, chosen so that the target gives this seed the key.
        seed.push_back(0);
        while (!vault_fuzz::KeyedSample(seed)) ++seed.back();
    }
    return seed;
}

}  // namespace

void ProtectSeeds(const fs::path& root) {
    const fs::path work = ScratchDir() / "protect-seeds";
    fs::create_directories(work);
    // ".dna" key files: a whole one as written, one cut to the shortest record a screen takes.
    Check(dnafile::Write(work / "k.dna", FixedDna()), "dnafile::Write failed");
    auto keyFile = ReadAll(work / "k.dna");
    Put(root, "fuzz_dna_file", "whole", keyFile);
    keyFile.resize(dnafile::kHeaderBytes + 25000);
    Put(root, "fuzz_dna_file", "shortest", keyFile);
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
        std::vector<uint8_t> stream;
        Put(root, "fuzz_vu_open", "mode" + std::to_string(mode),
            CompactUnit(p, u, mode == 0 ? &stream : nullptr));
        if (mode == 0) Put(root, "fuzz_vu_open", "directory", stream);
    }

    // Names and depth at the limits both formats share with their readers: the deepest nesting,
    // the longest names, letters of several scripts.
    {
        TVirtualFileTree deep;
        TVirtualFileTree* node = &deep;
        for (int i = 0; i < kxf::kMaxDepth; ++i) node = node->AddFolder(QString::number(i));
        const std::string longName(255, 'n');
        const std::string letters = "fotograf\u00eda \u05d0\u05d1 \u65e5\u672c \U0001F600.txt";
        WriteFileOrDie(work / "src" / longName, std::vector<uint8_t>{1, 2, 3});
        WriteFileOrDie(work / "src" / letters, std::vector<uint8_t>{4, 5});
        TVirtualFile e;
        e.name = QString::fromStdString(longName);
        e.sourcePath = work / "src" / longName;
        node->AddFile(&e);
        e.name = QString::fromStdString(letters);
        e.sourcePath = work / "src" / letters;
        deep.AddFile(&e);
        Check(PackFolder(work / "d.kxf", &deep, nullptr, &cancel, &percent, 2), "PackFolder failed");
        Put(root, "fuzz_kxf_unpack", "deep-and-long", ReadAll(work / "d.kxf"));
    }
    // Stored names the reader changes or must keep apart: separators, format characters, names that
    // reduce to one, one level too deep.
    Put(root, "fuzz_kxf_unpack", "names-that-collide",
        KxfBytes()
            .counts(2, 4)
            .name("back\\dir")
            .counts(0, 1)
            .file("x", 1)
            .name("dir")
            .counts(0, 1)
            .file("x", 2)
            .file("back\\slash", 3)
            .file("slash", 4)
            .file("invoice\u202Efdp.sh", 5)
            .file("slash\u200B", 6)
            .b);
    {
        KxfBytes tooDeep;
        for (int i = 0; i <= kxf::kMaxDepth; ++i) tooDeep.counts(1, 0).name("d");
        Put(root, "fuzz_kxf_unpack", "one-level-too-deep", tooDeep.counts(0, 0).b);
    }
    {
        const fs::path p = work / "names.kxvu";
        TVirtualUnit made;
        Check(made.CreateUnitFile(p, "seed", false, 100, QString(), nullptr, nullptr),
              "unit creation failed");
        TVirtualUnit u(p, QString(), nullptr);
        Check(u.ready, "unit did not open");
        TVirtualFileTree* node = vault::AddNewFolder(u.GetRoot(), QString(vault::kMaxNameUnits, u'f'));
        for (int i = 1; node && i < vault::kMaxDepth; ++i)
            node = vault::AddNewFolder(node, QString::number(i));
        Check(node != nullptr, "folder refused");
        const std::string longName(vault::kMaxNameUnits, 'n');
        WriteFileOrDie(work / "src" / longName, std::vector<uint8_t>{7});
        Check(vault::AddNewFile(node, work / "src" / longName) == 0, "file refused");
        Check(
            vault::AddNewFile(u.GetRoot(),
                              work / "src" / "fotograf\u00eda \u05d0\u05d1 \u65e5\u672c \U0001F600.txt") == 0,
            "file refused");
        EncDecOperation op;
        u.UpdateUnit(&op);
        Check(op.result.load() == 0, "unit update failed");
        std::vector<uint8_t> stream;
        Put(root, "fuzz_vu_open", "deep-and-long", CompactUnit(p, u, &stream));
        Put(root, "fuzz_vu_open", "directory-deep-and-long", stream);
    }
    fs::remove_all(work);
}
