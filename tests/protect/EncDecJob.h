#pragma once
// What the encryption module's tests share: one key, a decryption to bytes, a file added to a
// selection, and a job run to its end (with a change made while it reads, where a test wants one).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "cipher/Ucorezarnith.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/vault/VirtualFileTree.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace encdectest {

inline const DNA& Key() {
    static const DNA d = testsupport::MakeDna(4103);
    return d;
}

// The plaintext of a ".kxp" under Key(), or {0xEE} when it does not decrypt.
inline std::vector<uint8_t> Decrypted(const std::filesystem::path& kxp) {
    testsupport::TempDir out;
    if (DecryptFileWithKey(kxp, out / "plain", Key()) != 0) return {0xEE};
    return testsupport::ReadFile(out / "plain");
}

inline void AddFile(TVirtualFileTree* folder, const std::filesystem::path& disk) {
    TVirtualFile e;
    e.name = QString::fromStdString(disk.filename().string());
    e.sourcePath = disk;
    ASSERT_EQ(folder->AddFile(&e), 0);
}

struct Job {
    EncDecOperation op;
    TVirtualFileTree tree;
    EncDecModule module;
    Job() {
        op.dna = Key();
        EncDecModule bound(&op);
        module = bound;
    }
    // Runs the job to its end; once its progress shows it is reading, calls change (if any).
    int32_t Run(int mode, const std::function<void()>& change = {}) {
        op.mode = mode;
        op.tree = &tree;
        op.abort = false;
        op.done = false;
        module.Do();
        if (change) {
            while (op.percent.load() == 0 && !op.done.load()) std::this_thread::yield();
            EXPECT_FALSE(op.done.load()) << "the job ended before the source could be changed";
            change();
        }
        module.Wait();
        EXPECT_TRUE(op.done.load());
        return module.Result();
    }
};

}  // namespace encdectest
