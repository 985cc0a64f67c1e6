// The message cipher's stages (encode, wrap, unwrap, decode) and its entry points, with the
// per-thread cache of key tables.
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cipher/Zarnithtramas.h"
#include "cipher/internal/ZarnithtramasParts.h"
#include "platform/SecureWipe.h"

using namespace zarnithtramas_parts;

namespace {

// This thread's key tables, the most recently used first; they wipe themselves when they go (one
// pushed out, or the thread ending).
constexpr int kCachedKeys = 4;
template <class T>
std::array<std::unique_ptr<T>, kCachedKeys>& ThreadKeyTables() {
    thread_local std::array<std::unique_ptr<T>, kCachedKeys> cache;
    return cache;
}

// This thread's text permutations, the most recently used first. A reply as long as the message it
// answers, a text decrypted again, or the decryption of a text this thread encrypted finds its
// permutation here instead of walking the chain again. Like the key tables they are derived from
// the DNA alone; they are wiped whenever they are let go, and their room is bounded.
constexpr int kKeptPermutations = 12;
constexpr size_t kKeptPermutationBytes = size_t{4} << 20;  // 4 MiB
constexpr size_t kKeptPermutationGrain = 4096;             // slots are made in steps of 512 text bytes
// An entry is below 2^20 (a text has at most 1,024,000 bits): 16 bits, then 4 in a shared byte.
constexpr size_t PackedBytes(size_t entries) {
    return 2 * entries + (entries + 1) / 2;
}
static_assert(8 * size_t{kMessageMaxCipherBytes} <= size_t{1} << 20);
static_assert(PackedBytes(8 * size_t{kMessageMaxCipherBytes} + kKeptPermutationGrain) <=
              kKeptPermutationBytes);

struct KeptPermutation {
    uint64_t keySerial = 0;  // 0: empty
    int32_t bits = 0;
    size_t capacity = 0;                      // entries
    platform::SecureHeapArray<uint8_t> perm;  // wipes itself when it goes

    uint16_t* Low() const { return reinterpret_cast<uint16_t*>(perm.get()); }
    uint8_t* High() const { return perm.get() + 2 * capacity; }
    void Drop() noexcept {
        perm = {};
        capacity = 0;
        keySerial = 0;
        bits = 0;
    }
};

struct KeptPermutations {
    std::array<KeptPermutation, kKeptPermutations> kept;
    KeptPermutations() = default;
    KeptPermutations(const KeptPermutations&) = delete;
    KeptPermutations& operator=(const KeptPermutations&) = delete;
    ~KeptPermutations() {
        for (KeptPermutation& k : kept) k.Drop();
    }
    void DropKey(uint64_t serial) noexcept {
        for (KeptPermutation& k : kept)
            if (k.keySerial == serial) k.Drop();
    }
};

KeptPermutations& ThreadPermutations() {
    thread_local KeptPermutations kept;
    return kept;
}

}  // namespace

MessageCipher::PackedPermutation MessageCipher::TextPermutation(int32_t bits, uint8_t* drawFrom) {
    auto& kept = ThreadPermutations().kept;
    const uint64_t serial = keys_->serial[0];
    int found = 0;
    while (found < kKeptPermutations && !(kept[found].keySerial == serial && kept[found].bits == bits))
        ++found;
    if (found < kKeptPermutations) {
        std::rotate(kept.begin(), kept.begin() + found, kept.begin() + found + 1);
        return {kept[0].Low(), kept[0].High(), false};
    }
    // The least recently used slot takes it, and older ones make room while the bound is passed.
    std::rotate(kept.begin(), kept.end() - 1, kept.end());
    KeptPermutation& slot = kept[0];
    const auto need = static_cast<size_t>(bits);
    slot.keySerial = 0;  // kept only once whole
    if (slot.capacity < need) {
        slot.Drop();
        // Room for the lengths around this one too: the cipher texts of one plaintext length differ by
        // their filler's few dozen bytes, and a slot made to measure was made again for most of them.
        const size_t room =
            (need + kKeptPermutationGrain - 1) / kKeptPermutationGrain * kKeptPermutationGrain;
        size_t held = 0;
        for (int i = 1; i < kKeptPermutations; ++i) held += PackedBytes(kept[i].capacity);
        // A permutation pushed out to make room lends its memory when it is large enough: fresh pages
        // cost more than the wipe the overwrite saves.
        for (int i = kKeptPermutations - 1; i > 0 && held + PackedBytes(need) > kKeptPermutationBytes; --i) {
            held -= PackedBytes(kept[i].capacity);
            if (!slot.perm && kept[i].capacity >= room) {
                slot.perm = std::move(kept[i].perm);
                slot.capacity = kept[i].capacity;
                kept[i].capacity = 0;
                kept[i].keySerial = 0;
                kept[i].bits = 0;
            } else {
                kept[i].Drop();
            }
        }
        if (!slot.perm) {
            slot.perm = platform::SecureHeapArray<uint8_t>(PackedBytes(room));
            slot.capacity = room;
        }
    }
    uint16_t* low = slot.Low();
    uint8_t* high = slot.High();
    // The places' high bits (and the drawn bits) a byte a place, after the pool of the text's bits:
    // both hold the text's bits, so they are wiped when the operation ends.
    const int32_t bytes = bits / 8;
    const int32_t words = (bytes + 7) / 8;
    uint8_t* work = DrawnBits(8 * words + bits);
    auto* pool = reinterpret_cast<uint64_t*>(work);
    uint8_t* tops = work + 8 * static_cast<ptrdiff_t>(words);
    if (drawFrom != nullptr) {
        for (int32_t k = 0; k < words; ++k) {
            uint8_t eight[8] = {};
            std::memcpy(eight, drawFrom + 8 * static_cast<ptrdiff_t>(k),
                        static_cast<size_t>(std::min(8, bytes - 8 * k)));
            uint64_t word = 0;
            for (const uint8_t b : eight) word = word << 8 | b;
            pool[k] = word;
        }
        TextPlaces<true> sink{low, tops, pool};
        TablePicks(bits, keys_->outerSums[0], keys_->outerSums[1], sink);
        for (int32_t at = 0; at < bytes; ++at) {
            uint32_t acc = 0;
            for (int b = 0; b < 8; ++b) acc = acc << 1 | tops[8 * at + b] >> 7;
            drawFrom[at] = static_cast<uint8_t>(acc);
        }
    } else {
        TextPlaces<false> sink{low, tops, nullptr};
        TablePicks(bits, keys_->outerSums[0], keys_->outerSums[1], sink);
    }
    // A place is below 2^20.
    const int32_t pairs = bits / 2;
    for (int32_t j = 0; j < pairs; ++j)
        high[j] = static_cast<uint8_t>((tops[2 * j] & 15u) | (tops[2 * j + 1] & 15u) << 4);
    if (bits % 2 != 0) high[pairs] = static_cast<uint8_t>(tops[bits - 1] & 15u);
    slot.bits = bits;
    slot.keySerial = serial;
    return {low, high, drawFrom != nullptr};
}

// ---- stages ----

// The filler's length that the walkers' draw after `draws` more draws gives, the walkers left where
// they are.
int32_t MessageCipher::FillerAhead(int32_t draws) {
    WalkerCheckpoint start;
    SaveWalkers(start, 0);
    int c = 0;
    SkipWalkerDraws(draws, c);
    LocatePeriod();
    drawCounter_ = c;
    const auto k = static_cast<int32_t>(WalkerDraw(40)) + 7;
    RestoreWalkers(start);
    platform::SecureWipeObject(start);
    return k;
}

void MessageCipher::DrawPadding(PaddingDraws& padding) {
    // Set without a branch: the draws are as good as random.
    for (; padding.at < padding.end; ++padding.at) {
        const uint32_t step = padding.steps[padding.state];
        padding.bits[padding.at >> 3] |= static_cast<uint8_t>((step >> 15) << (7 - (padding.at & 7)));
        padding.state = step & (kTableSize - 1);
    }
}

std::vector<uint8_t> MessageCipher::EncodeBody(int32_t plainLength, const uint8_t* plain) {
    ComputeCubeSize(plainLength);
    PrepareNumbers();
    BuildWalkers();
    const int32_t keystreamBytes = bodyBytes_ + 1;
    // The filler's length is the walkers' draw after the keystream's, and the padding bits follow
    // from it. It is found ahead by moving the walkers through the keystream's draws alone, so that
    // the padding bits (a chain of dependent reads) are drawn in the shadow of the keystream's draws
    // (a pass bound by how many reads the processor can issue) instead of after them.
    const int32_t k = FillerAhead(8 * keystreamBytes);

    // Room for the header in front, which WrapBody writes there.
    const int32_t H = HeaderPrefix() + kHeaderFields;
    std::vector<uint8_t> out(static_cast<size_t>(H + k + bodyBytes_));
    uint8_t* filler = out.data() + H;
    SeedTable(1345);
    for (int32_t i = 0; i < k; ++i) filler[i] = static_cast<uint8_t>(NextTable() % 256);
    SeedTable(1764);
    for (int32_t i = 0; i < k; ++i) filler[i] ^= static_cast<uint8_t>(NextTable() % 256);

    // The plaintext bits, then padding bits from the table generator: a draw of at least 50 mod 100
    // sets the bit, one read of the DNA's table of padding steps each.
    platform::SecureBuffer bits(static_cast<size_t>(bodyBytes_));
    std::memcpy(bits.data(), plain, static_cast<size_t>(plainLength));
    const uint32_t nbits = static_cast<uint32_t>(bodyBytes_) * 8;
    PaddingDraws padding{keys_->paddingSteps.data(), tableState_, bits.data(),
                         static_cast<uint32_t>(plainLength) * 8, nbits};
    if (padding.end - padding.at > 1024) FetchTable(padding.steps, sizeof keys_->paddingSteps);
    BuildKeystream(keystreamBytes, &padding);
    DrawPadding(padding);  // what the keystream's draws left
    tableState_ = padding.state;
    [[maybe_unused]] const auto drawnK = static_cast<int32_t>(WalkerDraw(40)) + 7;
    assert(drawnK == k);

    // Bit n²x+ny+z of the body is bits[perm[n²z+ny+x]]: the permutation, then a transposition of
    // the cube. The draws are kept a byte each in their order, then set in the body's bits through
    // the transposition.
    uint8_t* body = filler + k;
    uint8_t* drawn = DrawnBits(static_cast<int32_t>(nbits));
    WalkerBitDraws(static_cast<int32_t>(nbits), bits.data(), drawn, false);
    CubeBytesToBits(drawn, static_cast<uint32_t>(cubeSide_), body);
    XorKeystream(body);
    return out;
}

std::vector<uint8_t> MessageCipher::WrapBody(std::vector<uint8_t> text, int32_t plainLength) {
    const int h = HeaderPrefix();
    const int H = h + kHeaderFields;
    uint8_t* hdr = text.data();
    SeedTable(1398);
    for (int i = 0; i < h; ++i) hdr[i] = static_cast<uint8_t>(NextTable() % 256);
    for (int i = 0; i < 3; ++i) hdr[3 * i + 1] = static_cast<uint8_t>(hdr[13 + i] ^ CheckValue(i));
    WriteDecimalField(hdr + h, N_[0]);
    WriteDecimalField(hdr + h + kFieldBytes, N_[1]);
    WriteDecimalField(hdr + h + 2 * kFieldBytes, plainLength);

    PermuteHeader(hdr, false);
    XorKeyRun(hdr, static_cast<size_t>(H), K_, 7311, 11, 735);

    PermuteBits(text.data(), static_cast<int32_t>(text.size()), false);
    XorKeyRun(text.data(), text.size(), K_, 3475, 21, 581);
    return text;
}

void MessageCipher::UnwrapText(std::vector<uint8_t>& text) {
    const int h = HeaderPrefix();
    const int H = h + kHeaderFields;
    const int32_t T = static_cast<int32_t>(text.size());
    if (T < H) throw Failure{kMessageBadSize, "Message too short"};
    XorKeyRun(text.data(), text.size(), K_, 3475, 21, 581);
    PermuteBits(text.data(), T, true);

    uint8_t* hdr = text.data();
    XorKeyRun(hdr, static_cast<size_t>(H), K_, 7311, 11, 735);
    PermuteHeader(hdr, true);

    for (int i = 0; i < 3; ++i) {
        const int32_t seen = static_cast<int8_t>(hdr[3 * i + 1]) ^ static_cast<int8_t>(hdr[13 + i]);
        if (seen != CheckValue(i)) throw Failure{kMessageBadDna, "Unable to use DNA....Bad DNA"};
    }
    const int32_t n0 = ReadDecimalField(hdr + h);
    const int32_t n1 = ReadDecimalField(hdr + h + kFieldBytes);
    const int32_t len = ReadDecimalField(hdr + h + 2 * kFieldBytes);
    if (n0 < 1 || n0 > kNumberCeiling)
        throw Failure{kMessageBadFirstNumber, "Invalid parameter... first aleatorian number"};
    if (n1 < 1 || n1 > kNumberCeiling)
        throw Failure{kMessageBadSecondNumber, "Invalid parameter... second aleatorian number"};
    if (len < 1 || len > kMessageMaxCipherBytes) throw Failure{kMessageBadLength, "Invalid message lenght"};
    N_[0] = n0;
    N_[1] = n1;
    carriedLength_ = len;
}

platform::SecureBuffer MessageCipher::DecodeBody(const std::vector<uint8_t>& text) {
    const int32_t H = HeaderPrefix() + kHeaderFields;
    const int32_t L = carriedLength_;
    ComputeCubeSize(L);
    const int32_t region = static_cast<int32_t>(text.size()) - H;
    // The smallest filler is 7 bytes: refuse before any walker work when the body cannot fit.
    if (region < 7 + bodyBytes_) throw Failure{kMessageBadSize, "Message too short"};
    PrepareNumbers();
    BuildWalkers();
    BuildKeystream(bodyBytes_ + 1);
    const int32_t k = static_cast<int32_t>(WalkerDraw(40)) + 7;
    if (region < k + bodyBytes_) throw Failure{kMessageBadSize, "Message too short"};

    // One byte more, which the transposition reads past the last bit. Once the keystream is off,
    // it holds the plaintext's bits rearranged, so it is wiped when it goes, as are the bits.
    platform::SecureBuffer body(static_cast<size_t>(bodyBytes_) + 1);
    std::memcpy(body.data(), text.data() + H + k, static_cast<size_t>(bodyBytes_));
    XorKeystream(body.data());

    // Bit perm[n²x+ny+z] of the result is bit n²z+ny+x of the body: the body's bits in the order the
    // encoder drew them, then its draws undone.
    const int32_t nbits = 8 * bodyBytes_;
    uint8_t* drawn = DrawnBits(nbits);
    CubeBitsToBytes(body.data(), static_cast<uint32_t>(cubeSide_), drawn);
    platform::SecureBuffer bits(static_cast<size_t>(bodyBytes_));
    UndoWalkerBitDraws(nbits, drawn, bits.data());
    bits.resize(static_cast<size_t>(L));
    return bits;
}

// ---- entry points ----

// Points the operation at the DNA's tables, made and put first in this thread's cache when they are
// not there. Only a DNA that passed the check below is ever cached.
void MessageCipher::UseKeyTables(const DNA* dna) {
    auto& cache = ThreadKeyTables<KeyTables>();
    if (dna == nullptr) throw Failure{kMessageBadDna, "Unable to use DNA....Bad DNA"};
    int found = 0;
    while (found < kCachedKeys && cache[found] && std::memcmp(&cache[found]->dna, dna, sizeof(DNA)) != 0)
        ++found;
    if (found == kCachedKeys || !cache[found]) {
        // The all-zero record stands for "no key yet"; a key byte of 0 never comes from a maker, and
        // encrypting under such a record would send a text anyone could read.
        if (!dna::HasValidKeyBytes(*dna)) throw Failure{kMessageBadDna, "Unable to use DNA....Bad DNA"};
        // Made aside and cached only once whole: a failure halfway leaves nothing behind.
        auto made = std::make_unique<KeyTables>();
        made->dna = *dna;
        BuildKeyTables(*made);
        thread_local uint64_t serials = 0;
        made->serial[0] = ++serials;
        found = std::min(found, kCachedKeys - 1);
        if (cache[found]) ThreadPermutations().DropKey(cache[found]->serial[0]);
        cache[found] = std::move(made);  // the least recently used goes, wiped
    }
    std::rotate(cache.begin(), cache.begin() + found, cache.begin() + found + 1);
    keys_ = cache[0].get();
    grev_ = keys_->grev.data();
    K_ = keys_->dna.key_bytes;
    FP_ = keys_->dna.first_params;
    SP_ = keys_->dna.second_params;
}

void MessageCipher::BuildKeyTables(KeyTables& keys) {
    keys_ = &keys;
    grev_ = keys.grev.data();
    K_ = keys.dna.key_bytes;
    FP_ = keys.dna.first_params;
    SP_ = keys.dna.second_params;
    BuildTableGenerator();
    BuildSeedSteps();
    keys.headerSums[0] = KeyWindowSum(K_, 371);
    keys.headerSums[1] = KeyWindowSum(K_, 1173);
    keys.outerSums[0] = KeyWindowSum(K_, 951);
    keys.outerSums[1] = KeyWindowSum(K_, 3711);
    const int bits = 8 * (HeaderPrefix() + kHeaderFields);
    TablePermutation(bits, keys.headerSums[0], keys.headerSums[1],
                     [&](int32_t i, int32_t p) { keys.headerPerm[i] = static_cast<uint16_t>(p); });
}

int MessageCipher::Sending(const uint8_t* in, uint8_t* out, int* length, const int32_t numbers[10],
                           const DNA* dna) {
    try {
        const int32_t L = *length;
        if (L < 1 || L > kMessageMaxPlainBytes) throw Failure{kMessageBadSize, "Invalid message lenght"};
        TakeScratch();
        UseKeyTables(dna);
        N_[0] = numbers[0];
        N_[1] = numbers[1];
        std::vector<uint8_t> body = EncodeBody(L, in);
        const std::vector<uint8_t> text = WrapBody(std::move(body), L);
        std::memcpy(out, text.data(), text.size());
        *length = static_cast<int>(text.size());
        return kMessageOk;
    } catch (const Failure& f) {
        return f.code;
    } catch (const std::bad_alloc&) {
        return kMessageNoMemory;
    }
}

int MessageCipher::Receiving(const uint8_t* in, uint8_t* out, int* length, const DNA* dna) {
    try {
        const int32_t T = *length;
        if (T < 1 || T > kMessageMaxCipherBytes) throw Failure{kMessageBadSize, "Message too long"};
        TakeScratch();
        UseKeyTables(dna);
        std::vector<uint8_t> text(in, in + T);
        UnwrapText(text);
        const platform::SecureBuffer plain = DecodeBody(text);
        std::memcpy(out, plain.data(), plain.size());
        *length = static_cast<int>(plain.size());
        return kMessageOk;
    } catch (const Failure& f) {
        return f.code;
    } catch (const std::bad_alloc&) {
        return kMessageNoMemory;
    }
}

int EncryptMessage(const uint8_t* in, uint8_t* out, int* length, const int32_t numbers[10], const DNA* dna) {
    MessageCipher cipher;
    return cipher.Sending(in, out, length, numbers, dna);
}

int DecryptMessage(const uint8_t* in, uint8_t* out, int* length, const DNA* dna) {
    MessageCipher cipher;
    return cipher.Receiving(in, out, length, dna);
}
