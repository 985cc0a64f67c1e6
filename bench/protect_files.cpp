// The protected-files engine timed from the shell (bench/sections/protect.sh compares it with tar, age
// and cp on the same inputs in the same run):
//   protect_files pack-encrypt <folder> <out.kxf>      one ".kxf" of a folder's files
//   protect_files unpack-decrypt <in.kxf> <folder>     and back
//   protect_files encrypt-each <folder> <outfolder>    one ".kxp" per file, mirrored into outfolder
//   protect_files decrypt-each <kxpfolder> <outfolder> back, flat into outfolder
//   protect_files vu-add <mode> <unit> <file>          a new unit of that mode holding the file
//   protect_files vu-many <unit> <entries>             a mode-1 unit whose directory has that many entries
//   protect_files vu-open <unit>                       opens it; prints the seconds the open took
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/ScanTree.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/vault/VirtualFileTree.h"
#include "protect/vault/VirtualUnit.h"
#include "tests/support/TestDna.h"

namespace {
namespace fs = std::filesystem;

const DNA& Key() {
    static const DNA d = testsupport::MakeDna(20261212);
    return d;
}

int RunJob(int mode, bool unique, const fs::path& selection, const fs::path& dest, bool scanFolder) {
    EncDecOperation op;
    TVirtualFileTree tree;
    if (scanFolder)
        benchsupport::ScanTree(selection, tree);
    else {
        TVirtualFile f;
        f.name = QString::fromStdString(selection.filename().string());
        f.sourcePath = selection;
        tree.AddFile(&f);
    }
    op.dna = Key();
    op.mode = mode;
    op.tree = &tree;
    op.uniqueFile = unique;
    op.keepOriginals = true;
    if (!unique) op.destinationFolder = dest;
    EncDecModule module(&op);
    module.SetQuestions([&] { return std::optional<fs::path>(dest); },
                        [&] { return std::optional<fs::path>(dest); });
    module.Do();
    module.Wait();
    return module.Result();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: see the top of protect_files.cpp\n");
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "pack-encrypt" && argc == 4) return RunJob(0, true, argv[2], argv[3], true);
    if (cmd == "unpack-decrypt" && argc == 4) return RunJob(1, false, argv[2], argv[3], false);
    if (cmd == "encrypt-each" && argc == 4) return RunJob(0, false, argv[2], argv[3], true);
    if (cmd == "decrypt-each" && argc == 4) return RunJob(1, false, argv[2], argv[3], true);
    if (cmd == "vu-add" && argc == 5) {
        const int mode = std::atoi(argv[2]);
        const QString pw = mode >= 2 ? QStringLiteral("bench") : QString();
        {
            TVirtualUnit made;
            made.modeThree = mode == 3;
            if (!made.CreateUnitFile(argv[3], "bench", false, 0, pw, mode == 0 ? nullptr : &Key(), nullptr))
                return 1;
        }
        TVirtualUnit u(argv[3], pw, mode == 0 ? nullptr : &Key());
        if (!u.ready || vault::AddNewFile(u.GetRoot(), argv[4]) != 0) return 1;
        EncDecOperation op;
        u.UpdateUnit(&op);
        return op.result.load();
    }
    if (cmd == "vu-many" && argc == 4) {
        TVirtualUnit made;
        if (!made.CreateUnitFile(argv[2], "bench", false, 0, {}, &Key(), nullptr)) return 1;
        const int n = std::atoi(argv[3]);
        TVirtualFileTree* folder = made.GetRoot();
        for (int i = 0; i < n; ++i) {
            if (i % 1000 == 0) folder = made.GetRoot()->AddFolder(QStringLiteral("folder %1").arg(i / 1000));
            TVirtualFile e;
            e.name = QStringLiteral("doc %1.txt").arg(i, 6, 10, QLatin1Char('0'));
            e.offset = made.dataOffset;
            folder->files.push_back(e);
        }
        return made.SaveTree() ? 0 : 1;
    }
    if (cmd == "vu-open" && argc == 3) {
        const auto t0 = std::chrono::steady_clock::now();
        TVirtualUnit u(argv[2], {}, &Key());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%.3f %lld\n", s, static_cast<long long>(TVirtualFileTree::CountFiles(u.GetRoot())));
        return u.ready ? 0 : 1;
    }
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
