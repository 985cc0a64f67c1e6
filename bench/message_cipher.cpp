// Chat-text round trips (encrypt then decrypt, Base64 included) against AES-256-GCM over the same
// UTF-16 bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/ZarnithtramasText.h"
#include "cipher/internal/SelectIfAtLeast.h"

namespace {

using zarnith::SelectIfAtLeast;

QString SampleText(int units) {
    static const char16_t alphabet[] = u"Hola, ¿qué tal? Привет 你好 ";
    QString text;
    text.reserve(units);
    const int n = static_cast<int>(sizeof alphabet / sizeof alphabet[0]) - 1;
    for (int i = 0; i < units; ++i) text += QChar(alphabet[(i * 7) % n]);
    return text;
}

void MessageRoundTrip(benchmark::State& state) {
    DNA dna;
    GenerateDNA(&dna);
    const QString text = SampleText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QString back = DecryptMessageText(EncryptMessageText(text, &dna), &dna);
        if (back.size() != text.size()) state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(back.constData());
    }
    state.SetItemsProcessed(state.iterations());
}

void AesGcmRoundTrip(benchmark::State& state) {
    const QString text = SampleText(static_cast<int>(state.range(0)));
    const auto* plain = reinterpret_cast<const unsigned char*>(text.constData());
    const int len = static_cast<int>(text.size() * 2);
    unsigned char key[32];
    RAND_bytes(key, sizeof key);
    std::vector<unsigned char> sealed(static_cast<size_t>(len)), opened(static_cast<size_t>(len));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        unsigned char iv[12], tag[16];
        RAND_bytes(iv, sizeof iv);
        int n = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, iv);
        EVP_EncryptUpdate(ctx, sealed.data(), &n, plain, len);
        EVP_EncryptFinal_ex(ctx, sealed.data() + n, &n);
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, sizeof tag, tag);
        EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, iv);
        EVP_DecryptUpdate(ctx, opened.data(), &n, sealed.data(), len);
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, sizeof tag, tag);
        if (EVP_DecryptFinal_ex(ctx, opened.data() + n, &n) != 1) state.SkipWithError("tag mismatch");
        benchmark::DoNotOptimize(opened.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetItemsProcessed(state.iterations());
}

// What this machine allows for the two passes a 10,000-character text cannot do without, timed apart
// from the cipher on data of the same sizes. The bits of its cipher text (a 21,952-byte body, the
// largest filler and header) are the count.
constexpr int kLongTextBits = 8 * (21952 + 1 + 46 + 56 + 45);

// The text's table permutation walks a chain of dependent reads: each step reads an 8-byte entry
// of a 32,768-entry table at a place made from the entry before it. This is that chain alone, with
// the least arithmetic a step needs, as the cipher makes it: the next place is (next × sum) +
// (next × drawn, read) + (next, when the sum wraps), the wrap one comparison and a conditional move.
void ChainOfStepReads(benchmark::State& state) {
    struct Entry {
        uint16_t next, nextTimesDrawn, drawn, block;
    };
    std::mt19937 random(7);
    std::vector<Entry> table(32768);
    for (Entry& e : table) {
        const auto next = static_cast<uint16_t>(random() & 32767),
                   drawn = static_cast<uint16_t>(random() & 32767);
        e = {next, static_cast<uint16_t>((next * drawn) & 32767), drawn,
             static_cast<uint16_t>(random() & 32767)};
    }
    std::vector<int32_t> picks(kLongTextBits);
    for (auto _ : state) {
        uint32_t at = 12345, sum = 777;
        for (int32_t i = 0; i < kLongTextBits; ++i) {
            const Entry& e = table[at];
            const uint32_t room = 32767 - sum;
            at =
                (e.next * sum + SelectIfAtLeast(e.drawn, room, e.nextTimesDrawn + e.next, e.nextTimesDrawn)) &
                32767;
            sum = SelectIfAtLeast(e.drawn, room, e.drawn - room, sum + e.drawn);
            picks[static_cast<size_t>(i)] = e.drawn;
        }
        benchmark::DoNotOptimize(picks.data());
    }
}

// A text's bit permutation applied as a plain gather: each bit of the result read from a random
// place of the input along a stored permutation, eight into a byte.
void PlainBitGather(benchmark::State& state) {
    std::mt19937 random(11);
    std::vector<uint32_t> perm(kLongTextBits);
    for (int32_t i = 0; i < kLongTextBits; ++i) perm[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
    std::shuffle(perm.begin(), perm.end(), random);
    std::vector<uint8_t> in(kLongTextBits / 8), out(kLongTextBits / 8);
    for (uint8_t& b : in) b = static_cast<uint8_t>(random());
    for (auto _ : state) {
        for (size_t at = 0; at < out.size(); ++at) {
            const uint32_t* p = perm.data() + 8 * at;
            uint32_t acc = 0;
            for (int b = 0; b < 8; ++b) acc = acc << 1 | ((in[p[b] >> 3] >> (7 - (p[b] & 7))) & 1u);
            out[at] = static_cast<uint8_t>(acc);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

// A pass of draws along stored places, as the walkers' draws over a body's bits (and their undoing)
// make them: a pool of the bits a byte each, each draw taking the bit at its place (below the pool's
// size) and moving the pool's last bit there, eight drawn bits to a byte.
void BitDrawsAlongPlaces(benchmark::State& state) {
    std::mt19937 random(13);
    const int32_t count = 8 * 21953;  // a 10,000-character text's keystream bits
    std::vector<uint32_t> places(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        places[static_cast<size_t>(i)] = random() % static_cast<uint32_t>(count - i);
    std::vector<uint8_t> bits(static_cast<size_t>(count)), pool(bits.size()), out(bits.size() / 8);
    for (uint8_t& b : bits) b = static_cast<uint8_t>(random() & 1);
    for (auto _ : state) {
        state.PauseTiming();
        pool = bits;
        state.ResumeTiming();
        for (int32_t at = 0; at < count; at += 8) {
            const uint8_t* last = pool.data() + (count - 1 - at);
            uint32_t acc = 0;
            for (int b = 0; b < 8; ++b) {
                const uint32_t q = places[static_cast<size_t>(at + b)];
                acc = acc << 1 | pool[q];
                pool[q] = last[-b];
            }
            out[static_cast<size_t>(at / 8)] = static_cast<uint8_t>(acc);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

BENCHMARK(ChainOfStepReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainBitGather)->Unit(benchmark::kMicrosecond);
BENCHMARK(BitDrawsAlongPlaces)->Unit(benchmark::kMicrosecond);
BENCHMARK(MessageRoundTrip)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AesGcmRoundTrip)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
