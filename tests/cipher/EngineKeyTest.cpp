// What the message cipher and the steganography engine do with a DNA that is no key: the all-zero
// record (the "no key yet" value of contacts and users) and a record with one zero key byte are
// refused at every entry point before anything is written; and the engines' own key copies are
// wiped before their memory goes back to the allocator.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Zarnithbmp.h"
#include "cipher/Zarnithtramas.h"
#include "cipher/ZarnithtramasText.h"
#include "tests/cipher/MessageReference.h"
#include "tests/support/BmpPicture.h"
#include "tests/support/ReleaseWatch.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

// Every heap block of this program passes through here, so a test can look at what a block still
// holds when it is given back.
namespace {
std::atomic<const DNA*> g_watchedKey{nullptr};
std::atomic<int> g_blocksFreedHoldingKey{0};
// Blocks of at least this size (only an engine's work tables are that large here) are looked at
// whole while watched.
constexpr size_t kLargeBlock = 200000;
std::atomic<bool> g_watchLargeBlocks{false};
std::atomic<int> g_largeBlocksFreed{0};
std::atomic<int> g_largeBlocksFreedDirty{0};
// A run of plaintext bytes looked for in every block given back while watched.
std::atomic<const std::vector<uint8_t>*> g_watchedText{nullptr};
std::atomic<int> g_blocksFreedHoldingText{0};
}  // namespace

void testsupport::NoteRelease(void* p) noexcept {
    if (p != nullptr && g_watchLargeBlocks.load() && malloc_usable_size(p) >= kLargeBlock) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        const size_t n = malloc_usable_size(p);
        ++g_largeBlocksFreed;
        for (size_t i = 0; i < n; ++i) {
            if (bytes[i] != 0) {
                ++g_largeBlocksFreedDirty;
                break;
            }
        }
    }
    if (const std::vector<uint8_t>* text = g_watchedText.load();
        p != nullptr && text != nullptr &&
        memmem(p, malloc_usable_size(p), text->data(), text->size()) != nullptr)
        ++g_blocksFreedHoldingText;
    const DNA* key = g_watchedKey.load();
    if (p == nullptr || key == nullptr || malloc_usable_size(p) < sizeof(DNA)) return;
    if (std::memcmp(p, key->key_bytes, 256) == 0) ++g_blocksFreedHoldingKey;
}

namespace {

using testsupport::ListDir;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

struct BadKey {
    const char* what;
    DNA dna;
};

std::vector<BadKey> BadKeys() {
    DNA oneZero = testsupport::MakeDna(5);
    oneZero.key_bytes[12345] = 0;
    return {{"all-zero record", dna::Zero()}, {"one zero key byte", oneZero}};
}

std::vector<uint8_t> Utf16(const std::u16string& s) {
    std::vector<uint8_t> v;
    for (char16_t u : s) {
        v.push_back(static_cast<uint8_t>(u & 0xFF));
        v.push_back(static_cast<uint8_t>(u >> 8));
    }
    return v;
}

}  // namespace

TEST(EngineKeys, EveryEntryPointRefusesADnaThatIsNoKey) {
    TempDir dir;
    const DNA good = testsupport::MakeDna(77);
    const auto plain = Utf16(u"no key, no message");

    // A picture with a file hidden under a good key, and a plain one to hide into.
    WriteFile(dir / "secret.txt", testsupport::PatternBytes(300, 3));
    WriteFile(dir / "holder.bmp", testsupport::MakeBmp(40000, 256, 5));
    {
        int32_t numbers[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        ASSERT_EQ(HideInBmp(nullptr, (dir / "secret.txt").c_str(), nullptr, (dir / "holder.bmp").c_str(),
                            numbers, &good, nullptr),
                  kStegoOk);
    }
    WriteFile(dir / "plain.bmp", testsupport::MakeBmp(40000, 256, 6));

    struct Entry {
        const char* name;
        std::function<void(const DNA&)> check;
    };
    const Entry entries[] = {
        {"EncryptMessage",
         [&](const DNA& key) {
             std::vector<uint8_t> out(kMessageMaxCipherBytes, 0xAB);
             int length = static_cast<int>(plain.size());
             int32_t numbers[10] = {1234, 5678};
             EXPECT_EQ(EncryptMessage(plain.data(), out.data(), &length, numbers, &key), kMessageBadDna);
             EXPECT_EQ(length, static_cast<int>(plain.size()));
             EXPECT_EQ(out, std::vector<uint8_t>(kMessageMaxCipherBytes, 0xAB));
         }},
        {"DecryptMessage of a text made under that record",
         [&](const DNA& key) {
             const auto text = msgref::Encrypt(plain, 1234, 5678, key);
             std::vector<uint8_t> out(text.size(), 0xAB);
             int length = static_cast<int>(text.size());
             EXPECT_EQ(DecryptMessage(text.data(), out.data(), &length, &key), kMessageBadDna);
             EXPECT_EQ(length, static_cast<int>(text.size()));
             EXPECT_EQ(out, std::vector<uint8_t>(text.size(), 0xAB));
         }},
        {"message texts",
         [&](const DNA& key) {
             EXPECT_THROW(EncryptMessageText(QStringLiteral("hola"), &key), MessageTextError);
             const auto text = msgref::Encrypt(plain, 1234, 5678, key);
             const QString base64 = QString::fromLatin1(
                 QByteArray(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()))
                     .toBase64());
             EXPECT_EQ(DecryptMessageText(base64, &key), kInvalidMessageText);
         }},
        {"HideInBmp",
         [&](const DNA& key) {
             const auto before = ReadFile(dir / "plain.bmp");
             int32_t numbers[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
             EXPECT_EQ(HideInBmp(nullptr, (dir / "secret.txt").c_str(), nullptr, (dir / "plain.bmp").c_str(),
                                 numbers, &key, nullptr),
                       kStegoBadDna);
             EXPECT_EQ(HideInBmp("pass", (dir / "secret.txt").c_str(), nullptr, (dir / "plain.bmp").c_str(),
                                 numbers, &key, nullptr),
                       kStegoBadDna);
             EXPECT_EQ(ReadFile(dir / "plain.bmp"), before);
         }},
        {"ExtractFromBmp",
         [&](const DNA& key) {
             EXPECT_EQ(ExtractFromBmp(nullptr, nullptr, (dir / "out.bin").c_str(),
                                      (dir / "holder.bmp").c_str(), &key, nullptr),
                       kStegoBadDna);
             EXPECT_EQ(ExtractFromBmp("pass", nullptr, (dir / "out.bin").c_str(),
                                      (dir / "holder.bmp").c_str(), &key, nullptr),
                       kStegoBadDna);
         }},
    };
    const auto filesBefore = ListDir(dir.path());
    for (const BadKey& bad : BadKeys()) {
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::string(e.name) + " under " + bad.what);
            e.check(bad.dna);
            EXPECT_EQ(ListDir(dir.path()), filesBefore);
        }
    }

    // The same calls under the good key still work.
    std::vector<uint8_t> out(kMessageMaxCipherBytes);
    int length = static_cast<int>(plain.size());
    int32_t numbers[10] = {1234, 5678};
    EXPECT_EQ(EncryptMessage(plain.data(), out.data(), &length, numbers, &good), kMessageOk);
    EXPECT_EQ(ExtractFromBmp(nullptr, nullptr, (dir / "out.bin").c_str(), (dir / "holder.bmp").c_str(), &good,
                             nullptr),
              kStegoOk);
    EXPECT_EQ(ReadFile(dir / "out.bin"), ReadFile(dir / "secret.txt"));
}

// The steganography engine copies the caller's DNA for each call; no block it frees may still hold it.
TEST(EngineKeys, SteganographyWipesItsKeyCopy) {
    TempDir dir;
    const DNA key = testsupport::MakeDna(91);
    WriteFile(dir / "secret.txt", testsupport::PatternBytes(500, 1));
    WriteFile(dir / "p.bmp", testsupport::MakeBmp(40000, 256, 2));

    g_blocksFreedHoldingKey = 0;
    g_watchedKey = &key;
    int32_t numbers[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const int32_t hidden = HideInBmp(nullptr, (dir / "secret.txt").c_str(), nullptr, (dir / "p.bmp").c_str(),
                                     numbers, &key, nullptr);
    const int32_t extracted =
        ExtractFromBmp(nullptr, nullptr, (dir / "out").c_str(), (dir / "p.bmp").c_str(), &key, nullptr);
    // A refused call frees its copy too.
    const int32_t refused =
        ExtractFromBmp(nullptr, nullptr, (dir / "out2").c_str(), (dir / "secret.txt").c_str(), &key, nullptr);
    g_watchedKey = nullptr;

    EXPECT_EQ(hidden, kStegoOk);
    EXPECT_EQ(extracted, kStegoOk);
    EXPECT_NE(refused, kStegoOk);
    EXPECT_EQ(g_blocksFreedHoldingKey.load(), 0);
}

// The message cipher keeps its large work tables (the key's bytes rearranged, what is left of its
// permutations) with the thread between operations; whatever of them goes back to the allocator,
// when a longer text needs larger ones or when the thread ends, has been wiped.
TEST(EngineKeys, MessageCipherWorkTablesGoBackWiped) {
    const DNA key = testsupport::MakeDna(92);
    g_largeBlocksFreed = 0;
    g_largeBlocksFreedDirty = 0;
    g_watchLargeBlocks = true;
    std::thread([&key] {
        for (const int L : {14000, 40000}) {
            const auto plain = testsupport::PatternBytes(static_cast<size_t>(L), 3);
            std::vector<uint8_t> sealed(static_cast<size_t>(MessageCipherTextBound(L)));
            int length = L;
            int32_t numbers[10] = {4321, 8765};
            ASSERT_EQ(EncryptMessage(plain.data(), sealed.data(), &length, numbers, &key), kMessageOk);
            std::vector<uint8_t> opened(static_cast<size_t>(length));
            ASSERT_EQ(DecryptMessage(sealed.data(), opened.data(), &length, &key), kMessageOk);
            opened.resize(static_cast<size_t>(length));
            EXPECT_EQ(opened, plain);
        }
    }).join();
    g_watchLargeBlocks = false;
    EXPECT_GE(g_largeBlocksFreed.load(), 4);  // the tables were seen going back
    EXPECT_EQ(g_largeBlocksFreedDirty.load(), 0);
}

// Neither the byte entry points nor the text ones leave a message's plaintext in memory they give
// back: the padded bits before encoding, the decoded bits, and the text's UTF-16 bytes on both ways.
TEST(EngineKeys, MessagePlaintextIsWipedBeforeItsMemoryGoesBack) {
    const DNA key = testsupport::MakeDna(93);
    const QString text =
        QStringLiteral("A line no freed block may still hold: the meeting is at nine, gate 7.");
    const auto plain = testsupport::PatternBytes(3000, 5);
    // A stretch of each plaintext long enough not to turn up by chance.
    const std::vector<uint8_t> textBytes(
        reinterpret_cast<const uint8_t*>(text.constData()),
        reinterpret_cast<const uint8_t*>(text.constData()) + 2 * text.size());
    const std::vector<uint8_t> plainRun(plain.begin() + 1000, plain.begin() + 1064);

    for (const std::vector<uint8_t>* watched : {&textBytes, &plainRun}) {
        SCOPED_TRACE(watched == &textBytes ? "text" : "bytes");
        g_blocksFreedHoldingText = 0;
        std::thread([&] {
            g_watchedText = watched;
            if (watched == &textBytes) {
                const QString sealed = EncryptMessageText(text, &key);
                const QString opened = DecryptMessageText(sealed, &key);
                g_watchedText = nullptr;  // the returned string holds the text, as it should
                EXPECT_EQ(opened, text);
            } else {
                std::vector<uint8_t> sealed(static_cast<size_t>(MessageCipherTextBound(3000)));
                int length = 3000;
                int32_t numbers[10] = {1234, 5678};
                ASSERT_EQ(EncryptMessage(plain.data(), sealed.data(), &length, numbers, &key), kMessageOk);
                std::vector<uint8_t> opened(static_cast<size_t>(length));
                ASSERT_EQ(DecryptMessage(sealed.data(), opened.data(), &length, &key), kMessageOk);
                g_watchedText = nullptr;
                opened.resize(static_cast<size_t>(length));
                EXPECT_EQ(opened, plain);
            }
        }).join();
        g_watchedText = nullptr;
        EXPECT_EQ(g_blocksFreedHoldingText.load(), 0);
    }
}

// The record travels by value (contact and user records, engine copies, lists of them); each copy
// wipes itself when it goes, and a move leaves its source all zero instead of a second copy of the
// key. After a round of copies, moves and swaps through heap blocks, no freed block holds the key.
TEST(EngineKeys, DnaCopiesLeaveNoKeyInFreedMemory) {
    const DNA key = testsupport::MakeDna(94);
    const DNA other = testsupport::MakeDna(95);
    // A stretch of key bytes long enough not to turn up by chance, looked for anywhere in a block.
    const std::vector<uint8_t> keyRun(key.key_bytes + 5000, key.key_bytes + 5064);
    g_blocksFreedHoldingText = 0;
    std::thread([&] {
        g_watchedText = &keyRun;
        {
            auto held = std::make_unique<DNA>(key);
            std::vector<DNA> list;
            for (int i = 0; i < 5; ++i) list.push_back(*held);  // grows: the old blocks go back
            std::vector<std::optional<DNA>> maybe(3);
            maybe[1] = list[2];
            maybe[1].reset();
            maybe[2] = std::move(list[3]);
            EXPECT_TRUE(dna::IsZero(list[3]));  // the moved-from record holds no key
            EXPECT_EQ(std::memcmp(&*maybe[2], &key, sizeof key), 0);
            DNA assigned = other;
            assigned = std::move(list[4]);
            EXPECT_TRUE(dna::IsZero(list[4]));
            EXPECT_EQ(std::memcmp(&assigned, &key, sizeof key), 0);
            std::swap(list[0], list[1]);
            list.erase(list.begin());
            const std::optional<DNA> parsed =
                dna::FromBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&key), sizeof key));
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(std::memcmp(&*parsed, &key, sizeof key), 0);
            auto boxed = std::make_unique<std::optional<DNA>>(*parsed);
            boxed.reset();
        }
        g_watchedText = nullptr;
    }).join();
    EXPECT_EQ(g_blocksFreedHoldingText.load(), 0);
}
