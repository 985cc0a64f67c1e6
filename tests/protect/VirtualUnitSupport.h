#pragma once
// What the virtual-unit tests share: keys, making and opening a unit in each mode, a fill, an
// extraction.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <vector>

#include "protect/vault/VirtualUnit.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace vunittest {
namespace fs = std::filesystem;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

inline const DNA& Key() {
    static const DNA d = testsupport::MakeDna(4107);
    return d;
}
inline const DNA& OtherKey() {
    static const DNA d = testsupport::MakeDna(9999);
    return d;
}

// Creates a unit in the given mode (3 through the selector nothing else sets).
inline bool Create(const fs::path& p, int mode, const QString& password = {}) {
    TVirtualUnit u;
    u.modeThree = mode == 3;
    const DNA* key = mode == 0 ? nullptr : &Key();
    const QString pw = mode >= 2 ? (password.isEmpty() ? QStringLiteral("s3cret") : password) : QString();
    return u.CreateUnitFile(p, "Unit", false, 1000, pw, key, nullptr);
}

inline QString PasswordFor(int mode) {
    return mode >= 2 ? QStringLiteral("s3cret") : QString();
}

inline TVirtualUnit Open(const fs::path& p, int mode) {
    return TVirtualUnit(p, PasswordFor(mode), mode == 0 ? nullptr : &Key());
}

inline int32_t Update(TVirtualUnit& u, EncDecOperation& op) {
    op.done = false;
    op.result = -1;
    u.UpdateUnit(&op);
    EXPECT_TRUE(op.done.load());
    return op.result.load();
}

inline std::vector<uint8_t> Extract(TVirtualUnit& u, const TVirtualFile& e, QString* name = nullptr) {
    TempDir out;
    QString got;
    std::atomic<int32_t> percent{0};
    std::atomic<bool> cancel{false};
    if (!u.ExtractFile(&e, out / "x", got, &percent, &cancel)) return {0xEE};
    if (name) *name = got;
    return ReadFile(out / "x");
}

// name -> stored file bytes, for every entry under root (path-qualified).
inline void Describe(const TVirtualFileTree& f, const QString& prefix, std::map<QString, int64_t>& out) {
    for (const auto& c : f.folders) Describe(c, prefix + c.name + "/", out);
    for (const auto& e : f.files) out[prefix + e.name] = e.size;
}

}  // namespace vunittest
