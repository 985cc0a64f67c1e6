// The file cipher against hostile files and a hostile machine: a damaged header that announces an
// empty inner layer, recorded names that try to leave the folder, memory that runs out inside the
// engine's threads, and key material left behind in released memory.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <sstream>

#include "cipher/Ucorezarnith.h"
#include "cipher/Zarnithstatic.h"
#include "platform/WorkerPool.h"
#include "tests/cipher/FileCipherTestPeer.h"
#include "tests/cipher/FileCipherTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// An encrypted file whose outer header is sound but announces an inner layer of 0 bytes, followed by
// the outer filler: what a damaged (or crafted) file can hold.
std::vector<uint8_t> EmptyInnerLayer(const DNA& dna) {
    auto nums = fctest::Numbers();
    FileCipher c;
    c.SetRandomSource(fctest::SeededFill(4));
    c.SetKey(nullptr, nums.data(), &dna);
    auto& e = FileCipherTestPeer::Of(c);
    const int32_t* n = nums.data();
    const int32_t outer[5] = {n[1], n[8], n[2], n[5], n[0]};
    std::copy(outer, outer + 5, e.params_.data());
    e.StartLayer();
    e.HeaderRoutine(true);
    e.WriteHeaderTail(true, 0, filecipher::kWorkFileName);
    std::vector<uint8_t> bytes(e.HeaderImage(), e.HeaderImage() + e.HeaderLength());
    const auto filler = PatternBytes(filecipher::kOuterFillerLength, 9);
    bytes.insert(bytes.end(), filler.begin(), filler.end());
    return bytes;
}

TEST(FileCipherHardening, EmptyInnerLayerIsADamagedHeader) {
    const DNA a = fctest::DnaA();
    const auto crafted = EmptyInnerLayer(a);
    ASSERT_GT(crafted.size(), 999u);
    // Kept as a regression input beside the golden files (and as a fuzz seed).
    EXPECT_EQ(ReadFile(testsupport::FixturesDir() / "filecipher" / "empty-inner-layer.kxp"), crafted)
        << "the fixture no longer matches the crafted file";
    FileCipher d;
    std::vector<uint8_t> out = {1};
    EXPECT_EQ(d.DecryptMemory(nullptr, crafted, out, &a, nullptr), filecipher::kDamagedHeader);
    EXPECT_EQ(out, std::vector<uint8_t>{1});
    TempDir dir;
    WriteFile(dir / "in.kxp", crafted);
    FileCipher f;
    EXPECT_EQ(f.DecryptFile(nullptr, dir / "in.kxp", dir / "out", &a, nullptr), filecipher::kDamagedHeader);
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"in.kxp"});
}

TEST(FileCipherHardening, RecordedNamesAreReducedToOneSafeComponent) {
    const DNA a = fctest::DnaA();
    const std::string utf8 = "\xc3\xa9\xc3\xa9\xc3\xa9";  // three two-byte letters
    const struct {
        std::string recorded;
        size_t capacity;
        std::string handed;
    } cases[] = {
        {"../../.config/autostart/x.desktop", 64, "x.desktop"},
        {"/x", 64, "x"},
        {"/etc/", 64, ""},
        {"..\\..\\win.ini", 64, "win.ini"},
        {"..", 64, ""},
        {".", 64, ""},
        {"", 64, ""},
        {"bell\x07.txt", 64, ""},
        {"line\nfeed", 64, ""},
        {"del\x7f", 64, ""},
        {std::string(300, 'n'), 4096, std::string(255, 'n')},
        {utf8, 4, "\xc3\xa9"},  // never half a letter
        {utf8, 64, utf8},
        {"report.pdf", 64, "report.pdf"},
    };
    for (const auto& c : cases) {
        auto nums = fctest::Numbers();
        FileCipher enc;
        enc.SetKey(nullptr, nums.data(), &a);
        std::vector<uint8_t> cipher;
        ASSERT_EQ(enc.EncryptMemory(PatternBytes(10, 1), c.recorded, cipher, nullptr), 0);
        std::vector<char> name(c.capacity, '#');
        CipherControl control{nullptr, nullptr, name.data(), name.size()};
        FileCipher dec;
        std::vector<uint8_t> out;
        ASSERT_EQ(dec.DecryptMemory(nullptr, cipher, out, &a, &control), 0) << c.recorded;
        EXPECT_EQ(std::string(name.data()), c.handed) << c.recorded;
        EXPECT_EQ(out, PatternBytes(10, 1));
    }
}

TEST(FileCipherHardening, LongestNamesAreWritten) {
    // A name of 255 bytes is the longest a folder takes; the work file beside it must still fit.
    TempDir dir;
    const DNA a = fctest::DnaA();
    const std::string source(255, 's'), encrypted(255, 'e'), decrypted(255, 'd');
    const auto plain = PatternBytes(4321, 8);
    WriteFile(dir / source, plain);
    auto nums = fctest::Numbers();
    FileCipher enc;
    enc.SetKey(nullptr, nums.data(), &a);
    ASSERT_EQ(enc.EncryptFile(dir / source, dir / encrypted, nullptr), 0);
    fctest::Control control;
    FileCipher dec;
    ASSERT_EQ(dec.DecryptFile(nullptr, dir / encrypted, dir / decrypted, &a, &control.record), 0);
    EXPECT_EQ(ReadFile(dir / decrypted), plain);
    EXPECT_EQ(std::string(control.name), source);
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{decrypted, encrypted, source}));
}

TEST(FileCipherHardening, ReleasedEngineLeavesNoKeyMaterial) {
    // The engine is built in memory the test owns, so that what its release leaves can be read.
    std::vector<unsigned char> storage(sizeof(FileCipher::Engine) + alignof(FileCipher::Engine));
    void* at = storage.data();
    size_t room = storage.size();
    ASSERT_NE(std::align(alignof(FileCipher::Engine), sizeof(FileCipher::Engine), at, room), nullptr);
    auto* e = new (at) FileCipher::Engine;
    const DNA a = fctest::DnaA();
    auto nums = fctest::Numbers();
    e->SetKey("secret", nums.data(), &a);
    e->BitPermutation(0);
    const auto* base = static_cast<const unsigned char*>(at);
    const struct {
        const char* what;
        size_t offset, size;
    } secrets[] = {
        {"key table", static_cast<size_t>(e->KeyTable() - base), 20000},
        {"DNA copy", static_cast<size_t>(reinterpret_cast<const unsigned char*>(&e->WorkingDna()) - base),
         sizeof(DNA)},
        {"row numbers", static_cast<size_t>(reinterpret_cast<const unsigned char*>(e->RowParams()) - base),
         25 * sizeof(int32_t)},
        {"password", static_cast<size_t>(reinterpret_cast<const unsigned char*>(e->password_.data()) - base),
         8},
        {"DNA digest", static_cast<size_t>(e->digest_.data() - base), 129},
        {"XOR pad", static_cast<size_t>(e->xor_pad_.data() - base), 19999},
        {"walker state", static_cast<size_t>(reinterpret_cast<const unsigned char*>(&e->walker_) - base),
         sizeof e->walker_},
        {"key table's walk",
         static_cast<size_t>(reinterpret_cast<const unsigned char*>(&e->key_walk_) - base),
         sizeof e->key_walk_},
        {"block order", static_cast<size_t>(reinterpret_cast<const unsigned char*>(e->BlockOrder()) - base),
         sizeof e->block_order_},
    };
    for (const auto& s : secrets) {
        bool any = false;
        for (size_t i = 0; i < s.size; ++i) any = any || base[s.offset + i] != 0;
        ASSERT_TRUE(any) << s.what << " was never filled";
    }
    e->~Engine();
    for (const auto& s : secrets) {
        size_t left = 0;
        for (size_t i = 0; i < s.size; ++i) left += base[s.offset + i] != 0;
        EXPECT_EQ(left, 0u) << s.what << " survived the release";
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The out-of-memory child: a fresh process of this program (no memory cached by earlier operations)
// that runs one engine call with its address space allowed to grow by a budget, checks what the call
// left, and ends with the call's code (-1 as 255): 100 when the engine object itself could not be
// made, 96 when something was raised through a call, 97 when a failure left a file or changed the
// target, 98/99 when bytes came out wrong.
constexpr char kChildVariable[] = "VELMORANT_FILECIPHER_OOM_CHILD";
// What a child's call reads and writes in memory, made before its limit is set: the test's own
// allocations must not be what runs short.
struct ChildBytes {
    std::vector<uint8_t> small = PatternBytes(64, 5);
    std::vector<uint8_t> sealed;
    std::vector<uint8_t> out = {7};
};

int ChildCall(const std::string& call, const fs::path& dir, ChildBytes& bytes) {
    const DNA a = fctest::DnaA();
    const std::vector<uint8_t>& small = bytes.small;
    if (call == "EncryptFile" || call == "DecryptFile") {
        auto nums = fctest::Numbers();
        std::unique_ptr<FileCipher> c;
        try {
            c = std::make_unique<FileCipher>();
        } catch (const std::bad_alloc&) {
            return 100;
        }
        int32_t rc;
        if (call == "EncryptFile") {
            c->SetKey(nullptr, nums.data(), &a);
            rc = c->EncryptFile(dir / "plain", dir / "target", nullptr);
        } else {
            rc = c->DecryptFile(nullptr, dir / "cipher", dir / "target", &a, nullptr);
        }
        if (rc != 0 && (ReadFile(dir / "target") != fctest::kOld ||
                        ListDir(dir) != std::vector<std::string>{"cipher", "plain", "sealed", "target"}))
            return 97;
        return rc;
    }
    std::vector<uint8_t>& out = bytes.out;
    const int rc = call == "EncryptBytes" ? EncryptBytes(small, a, out) : DecryptBytes(bytes.sealed, a, out);
    if (rc != 0 && out != std::vector<uint8_t>{7}) return 99;
    if (rc == 0 && call == "DecryptBytes" && out != small) return 98;
    return rc;
}

// The child's side: runs only in a process started by RunLimited.
TEST(FileCipherHardening, OutOfMemoryChild) {
    const char* spec = std::getenv(kChildVariable);
    if (!spec) GTEST_SKIP() << "runs in the children of OutOfMemoryIsACodeAndLeavesNothing";
    std::istringstream in(spec);
    std::string call, dir;
    size_t budget = 0;
    if (!(in >> call >> budget >> dir)) ::_exit(101);
    // A real program has its workers running before it runs short.
    platform::WorkerCount();
    // Every thread that first allocates would otherwise reserve an allocator arena of its own, 64 MiB
    // of address space each, and how many threads get there first (or find a dead thread's arena to
    // take over) depends on the scheduler: on a loaded machine that alone ate the budget. One arena
    // for all threads leaves the budget to what the engine asks for.
    if (::mallopt(M_ARENA_MAX, 1) != 1) ::_exit(101);
    ChildBytes bytes;
    if (call == "DecryptBytes") bytes.sealed = ReadFile(fs::path(dir) / "sealed");
    size_t pages = 0;
    if (std::ifstream statm("/proc/self/statm"); !(statm >> pages)) ::_exit(101);
    const rlim_t limit = pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + budget;
    const rlimit r{limit, limit};
    if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(102);
    int rc;
    try {
        rc = ChildCall(call, dir, bytes);
    } catch (...) {
        rc = 96;  // raised through an engine call
    }
    ::_exit(rc & 0xff);
}

// Starts a child running `call` under `budget` bytes on the files in `dir`.
pid_t StartLimited(const std::string& call, size_t budget, const fs::path& dir) {
    const std::string spec = call + " " + std::to_string(budget) + " " + dir.string();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(kChildVariable, spec.c_str(), 1);
        ::execl("/proc/self/exe", "child", "--gtest_filter=FileCipherHardening.OutOfMemoryChild",
                static_cast<char*>(nullptr));
        ::_exit(103);
    }
    return pid;
}

TEST(FileCipherHardening, OutOfMemoryIsACodeAndLeavesNothing) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than any limit allows";
    TempDir dir;
    const DNA a = fctest::DnaA();
    // Large enough that its permutations are drawn on the supply's thread.
    const auto plain = PatternBytes(1500000, 3);
    std::vector<uint8_t> cipher, sealed;
    {
        auto nums = fctest::Numbers();
        FileCipher c;
        c.SetKey(nullptr, nums.data(), &a);
        ASSERT_EQ(c.EncryptMemory(plain, "plain", cipher, nullptr), 0);
        ASSERT_EQ(EncryptBytes(PatternBytes(64, 5), a, sealed), 0);
    }
    const struct {
        const char* call;
        std::set<int> codes;       // what a child may end with
        std::vector<size_t> mibs;  // the budgets, from failure to success
        bool mustFailInside;       // some budget fails inside the operation (not in making the object)
    } calls[] = {
        {"EncryptFile",
         {0, filecipher::kInternalError, 100},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 96, 256},
         true},
        {"DecryptFile",
         {0, filecipher::kInternalError, 100},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 96, 256},
         true},
        {"EncryptBytes", {0, filecipher::kInternalError, 255}, {0, 8, 10, 12, 14, 16, 24, 64}, false},
        {"DecryptBytes", {0, filecipher::kInternalError, 255}, {0, 8, 10, 12, 14, 16, 24, 64}, false},
    };
    for (const auto& c : calls) {
        // Each child has its own folder; all of one call's children run at once.
        std::vector<std::pair<size_t, pid_t>> children;
        for (size_t mib : c.mibs) {
            const fs::path own = dir / (std::string(c.call) + "-" + std::to_string(mib));
            fs::create_directory(own);
            WriteFile(own / "plain", plain);
            WriteFile(own / "cipher", cipher);
            WriteFile(own / "sealed", sealed);
            WriteFile(own / "target", fctest::kOld);
            children.emplace_back(mib, StartLimited(c.call, mib << 20, own));
        }
        std::set<int> seen;
        std::string results;  // budget=code (or sN for a signal), for the messages
        for (const auto& [mib, pid] : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            results += " " + std::to_string(mib) + "=" +
                       (WIFEXITED(status) ? std::to_string(WEXITSTATUS(status))
                                          : "s" + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0));
            if (WIFEXITED(status)) seen.insert(WEXITSTATUS(status));
        }
        SCOPED_TRACE(std::string(c.call) + " under MiB=code:" + results);
        EXPECT_EQ(results.find("=s"), std::string::npos) << "a child was ended by a signal";
        for (int code : seen) EXPECT_TRUE(c.codes.count(code)) << "unexpected code " << code;
        EXPECT_TRUE(seen.count(0)) << "never succeeded";
        if (c.mustFailInside) {
            EXPECT_TRUE(seen.count(filecipher::kInternalError)) << "never failed inside";
        }
    }
}

}  // namespace
