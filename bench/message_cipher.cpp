// Chat-text round trips (encrypt then decrypt, Base64 included) against AES-256-GCM over the same
// UTF-16 bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QString>
#include <cstdlib>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/ZarnithtramasText.h"

namespace {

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

}  // namespace

BENCHMARK(MessageRoundTrip)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AesGcmRoundTrip)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
