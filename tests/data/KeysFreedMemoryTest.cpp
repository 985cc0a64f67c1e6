// Key material the data module stores and seals leaves no copy in memory it gives back: while an
// account's keys are made and sealed, restored at a first log-in, and while a contact pair's DNA is
// made, sealed, opened and stored, every heap block given back is copied aside as it goes, and
// afterwards the copies are searched for the keys (the own DNA, the pair DNA, the private key).
#include <gtest/gtest.h>
#include <malloc.h>

#include <QImage>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cipher/Ucorezarnith.h"
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "tests/data/ServiceTestFixture.h"
#include "tests/support/ReleaseWatch.h"
#include "tests/support/SeededAccount.h"
#include "tests/support/TestService.h"
#include "tests/support/TestSupport.h"

// Every C++ heap block of this program passes through here; while watching, the bytes of each block
// given back are copied into a fixed arena (not the heap) before the block goes.
namespace {
constexpr size_t kArenaBytes = size_t{96} << 20;
char g_arena[kArenaBytes];
std::atomic<size_t> g_arenaUsed{0};
std::atomic<bool> g_watching{false};
std::atomic<bool> g_arenaFull{false};
}  // namespace

void testsupport::NoteRelease(void* p) noexcept {
    if (p == nullptr || !g_watching.load()) return;
    const size_t n = malloc_usable_size(p);
    const size_t at = g_arenaUsed.fetch_add(n);
    if (at + n > kArenaBytes) {
        g_arenaFull = true;
        return;
    }
    std::memcpy(g_arena + at, p, n);
}

namespace {

// A run of key bytes to look for: the first 256 key bytes of a DNA, or a private key.
struct Needle {
    std::string what;
    std::vector<uint8_t> bytes;
};
Needle DnaNeedle(std::string what, const DNA& d) {
    return {std::move(what), std::vector<uint8_t>(d.key_bytes, d.key_bytes + 256)};
}
Needle KeyNeedle(std::string what, std::span<const uint8_t> blob) {
    return {std::move(what), std::vector<uint8_t>(blob.begin(), blob.begin() + 32)};
}

// Runs f with every block given back copied aside; then says which needles those copies hold.
template <class F>
std::vector<std::string> FreedCopies(F&& f, const std::vector<Needle>& needles) {
    g_arenaUsed = 0;
    g_arenaFull = false;
    g_watching = true;
    f();
    g_watching = false;
    EXPECT_FALSE(g_arenaFull.load()) << "more was given back than the arena holds";
    const size_t used = std::min(g_arenaUsed.load(), kArenaBytes);
    std::vector<std::string> found;
    for (const Needle& n : needles)
        if (memmem(g_arena, used, n.bytes.data(), n.bytes.size()) != nullptr) found.push_back(n.what);
    return found;
}

using Found = std::vector<std::string>;

class KeysInFreedMemory : public ::testing::Test {
  protected:
    testsupport::TestService service;
};

TEST_F(KeysInFreedMemory, MakingAndSealingAnAccountsKeysLeavesNoCopy) {
    // The plain parts are seen only as they are sealed: the seal keeps their first bytes aside.
    std::array<uint8_t, 256> ownSeen{};
    std::array<uint8_t, 32> prvSeen{};
    int sealed = 0;
    const SealBytesFn seal = [&](std::span<const uint8_t> in, const DNA& key, std::vector<uint8_t>& out) {
        if (in.size() == kDnaSize) std::memcpy(ownSeen.data(), in.data(), ownSeen.size());
        if (in.size() == 64) std::memcpy(prvSeen.data(), in.data(), prvSeen.size());
        ++sealed;
        return EncryptBytes(in, key, out);
    };
    std::optional<NewAccountKeys> keys;
    std::vector<Needle> needles;
    // The needles are made once the call has shown them; the copies are searched after it.
    g_arenaUsed = 0;
    g_arenaFull = false;
    g_watching = true;
    keys = UserAccounts::MakeAccountKeys("nuria@example.test", "clave", seal);
    g_watching = false;
    ASSERT_TRUE(keys.has_value());
    ASSERT_EQ(sealed, 2);
    needles.push_back({"own DNA", {ownSeen.begin(), ownSeen.end()}});
    needles.push_back({"private key", {prvSeen.begin(), prvSeen.end()}});
    const size_t used = std::min(g_arenaUsed.load(), kArenaBytes);
    for (const Needle& n : needles)
        EXPECT_EQ(memmem(g_arena, used, n.bytes.data(), n.bytes.size()), nullptr) << n.what;

    // What was sealed opens under the credential DNA to the keys that were seen.
    const DNA credential = UserAccounts::CredentialDna("nuria@example.test", "clave");
    std::vector<uint8_t> own, prv;
    ASSERT_EQ(DecryptBytes(keys->sealedDna, credential, own), 0);
    ASSERT_EQ(DecryptBytes(keys->sealedPrv, credential, prv), 0);
    ASSERT_EQ(own.size(), kDnaSize);
    EXPECT_EQ(std::memcmp(own.data(), ownSeen.data(), ownSeen.size()), 0);
    EXPECT_EQ(std::memcmp(prv.data(), prvSeen.data(), prvSeen.size()), 0);
    EXPECT_EQ(keys->pub.size(), 64u);
}

TEST_F(KeysInFreedMemory, RestoringStoringAndSealingKeysLeavesNoCopy) {
    const QString anaEmail = testsupport::AccountEmail("Ana"),
                  anaPassword = testsupport::AccountPassword("Ana");
    const testsupport::SealedKeys anaKeys = testsupport::MakeSealedKeys(anaEmail, anaPassword);
    ASSERT_TRUE(anaKeys.sealed);
    const int32_t anaId = service.AddUser(testsupport::AccountRecord("Ana", anaEmail, anaPassword, anaKeys));
    testsupport::TempDir bobDocs, anaDocs;
    testsupport::SeededAccount bob =
        testsupport::SeedAndLogIn(service, "Bob", testsupport::ClientOptions(service, bobDocs.path()));
    ASSERT_NE(bob.dm, nullptr);

    // Ana's first log-in on this machine: her key blobs are opened and stored, and loaded again.
    std::unique_ptr<Tdata> ana;
    const std::vector<Needle> anaOwn = {DnaNeedle("Ana's own DNA", anaKeys.plainDna),
                                        KeyNeedle("Ana's private key", anaKeys.plainPrv)};
    EXPECT_EQ(FreedCopies(
                  [&] {
                      ana = testsupport::LogIn(testsupport::ClientOptions(service, anaDocs.path()), "Ana",
                                               anaPassword);
                  },
                  anaOwn),
              Found{});
    ASSERT_NE(ana, nullptr);

    // Ana asks Bob: the pair DNA is made, sealed for the service and stored in her contacts row. It is
    // known only afterwards, from the row, so the copies are searched then.
    std::vector<Needle> pairNeedles = anaOwn;
    int32_t added = -1;
    g_arenaUsed = 0;
    g_arenaFull = false;
    g_watching = true;
    added = ana->Contacts().AddContact("Bob");
    g_watching = false;
    ASSERT_EQ(added, 0);
    const auto pair = ana->GetDNA(false, "bob", ana->CurrentUser().username, ana->CurrentUser().password);
    ASSERT_TRUE(pair.has_value());
    pairNeedles.push_back(DnaNeedle("the pair DNA", *pair));
    {
        const size_t used = std::min(g_arenaUsed.load(), kArenaBytes);
        for (const Needle& n : pairNeedles)
            EXPECT_EQ(memmem(g_arena, used, n.bytes.data(), n.bytes.size()), nullptr)
                << "after asking: " << n.what;
    }

    // Bob accepts: the sealed pair DNA is opened and stored in his row.
    const std::vector<Needle> bobSide = {DnaNeedle("the pair DNA", *pair),
                                         KeyNeedle("Bob's private key", bob.dm->CurrentUser().prv)};
    int32_t accepted = -1;
    EXPECT_EQ(
        FreedCopies(
            [&] { accepted = bob.dm->Contacts().AcceptContact("Ana", "Ana", anaEmail, QImage(), anaId); },
            bobSide),
        Found{});
    EXPECT_EQ(accepted, 0);
    const auto bobPair =
        bob.dm->GetDNA(false, "ana", bob.dm->CurrentUser().username, bob.dm->CurrentUser().password);
    ASSERT_TRUE(bobPair.has_value());
    EXPECT_EQ(dna::ToBytes(*bobPair), dna::ToBytes(*pair));
}

}  // namespace
