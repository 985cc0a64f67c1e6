// A layer's header: number blocks (a value drawn as holes in a 5x10x20 cube), text blocks, the
// table block that carries the layer's five numbers, the DNA digest block, and their reading back.
#include <algorithm>
#include <cstring>
#include <vector>

#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticMath.h"
#include "platform/SafeName.h"
#include "platform/SecureWipe.h"

using namespace zmath;

namespace {

// The check code that marks a header written by this engine: byte i is the low byte of
// kCheckOperands[2i] - kCheckSubtrahends[i]. Odd operands are never read.
constexpr int32_t kCheckOperands[16] = {5113, 911,  7411, 4027, 2939, 613,  6047, 8779,
                                        3371, 1297, 9173, 5531, 4481, 3089, 8219, 6661};
constexpr int32_t kCheckSubtrahends[8] = {4937, 7240, 2702, 5861, 3288, 9001, 4254, 8110};

constexpr int kTableBlock = 1000;
constexpr int kDigestBlock = 129;
constexpr int kNumberBlock = 125;
constexpr int kMaxName = 4095;

uint8_t Reverse8(uint8_t u) {
    u = static_cast<uint8_t>((u & 0xF0) >> 4 | (u & 0x0F) << 4);
    u = static_cast<uint8_t>((u & 0xCC) >> 2 | (u & 0x33) << 2);
    return static_cast<uint8_t>((u & 0xAA) >> 1 | (u & 0x55) << 1);
}

}  // namespace

uint8_t FileCipher::Engine::CheckByte(int i) const {
    return static_cast<uint8_t>(kCheckOperands[2 * i] - kCheckSubtrahends[i]);
}

int32_t FileCipher::Engine::PrefixLength() const {
    const int32_t fp0 = static_cast<int32_t>(dna_.first_params[0]);
    const int32_t sp1 = static_cast<int32_t>(dna_.second_params[1]);
    return Mod(Mod(fp0, sp1), 300) + 100;
}

int32_t FileCipher::Engine::InnerHeaderFloor() const {
    // Fixed part, filler, the length block and an empty name's length block.
    return PrefixLength() + 2 * kNumberBlock + kTableBlock + FillerLength() + 2 * kNumberBlock;
}

int32_t FileCipher::Engine::FillerLength() const {
    return static_cast<int32_t>(ModU(row_params_[2], dna_.second_params[2]) % 200) + 100;
}

void FileCipher::Engine::KeysOfNumberBlocks(uint32_t& kA, uint32_t& kB) {
    SeedModular(dna_.first_params[1] & 0x7FFF);
    kA = static_cast<uint32_t>(NextModular() % 32768);
    uint64_t s = 0;
    for (uint32_t v : dna_.first_params) s += v;
    SeedModular(static_cast<uint32_t>(s / 7));
    kB = static_cast<uint32_t>(NextModular() % 32768);
}

void FileCipher::Engine::Perforing(int64_t v, uint32_t key, uint8_t out[125]) {
    // The cube is 5 layers of 10 rows of 20 columns; each cell's five holes are kept as the five low
    // bits of one byte (bit l: layer l), so that the passes below test and move whole cells without a
    // branch on a random hole.
    const int rotation = Mod(static_cast<int32_t>(dna_.first_params[key % 5]), 7);
    int digits[19];
    int n = 0;
    for (int64_t x = v; x > 0 && n < 17; x /= 10) digits[n++] = static_cast<int>(x % 10);
    std::reverse(digits, digits + n);

    platform::SecureArray<uint8_t, 125> coins;
    FillRandom(coins);
    // Hole j of the cube (layer j / 200, cell j % 200) is coin bit j, the low bit of each byte first.
    uint8_t cell[200];
    for (int k = 0; k < 200; ++k) {
        uint8_t c = 0;
        for (int l = 0; l < 5; ++l) {
            const int j = 200 * l + k;
            c = static_cast<uint8_t>(c | ((coins[j >> 3] >> (j & 7)) & 1) << l);
        }
        cell[k] = c;
    }
    // A digit d at place i marks cell (d, i + 2); an unmarked cell of columns 1..19 with no hole gets
    // one in layer 0; a marked cell (in columns 2..18) loses all of its holes.
    uint8_t marked[200] = {};
    for (int i = 0; i < n; ++i) marked[digits[i] * 20 + i + 2] = 1;
    for (int r = 0; r < 10; ++r)
        for (int c = 1; c < 20; ++c) {
            const int k = 20 * r + c;
            cell[k] = marked[k] ? 0 : static_cast<uint8_t>(cell[k] | (cell[k] == 0));
        }
    // Layers 1 and 3 move one column on in each row; column 0 takes what column 7 had.
    constexpr uint8_t kMoved = 0x0A;
    for (int r = 0; r < 10; ++r) {
        uint8_t* row = cell + 20 * r;
        const uint8_t seventh = row[7] & kMoved;
        for (int c = 19; c >= 1; --c)
            row[c] = static_cast<uint8_t>((row[c] & ~kMoved) | (row[c - 1] & kMoved));
        row[0] = static_cast<uint8_t>((row[0] & ~kMoved) | seventh);
    }
    // Hole (cell k, layer l) goes to place 5k + l + rotation of the serial string, past its end from
    // its start again.
    uint8_t serial[1000 + 8];
    for (int k = 0; k < 200; ++k)
        for (int l = 0; l < 5; ++l) serial[5 * k + l + rotation] = (cell[k] >> l) & 1;
    for (int p = 0; p < rotation; ++p) serial[p] = serial[1000 + p];
    uint8_t packed[125];
    PackBits(serial, packed, 125);
    const uint8_t* mask = NumberBlockMask(key);
    for (int i = 0; i < 125; ++i) out[i] = packed[i] ^ (i % 2 == 0 ? 0xFF : mask[i]);
}

int64_t FileCipher::Engine::Reperforing(uint32_t key, const uint8_t in[125]) {
    // The cube's cells as Perforing keeps them: bit l of cell k is the hole of layer l.
    const int rotation = Mod(static_cast<int32_t>(dna_.first_params[key % 5]), 7);
    const uint8_t* mask = NumberBlockMask(key);
    uint8_t packed[125];
    for (int i = 0; i < 125; ++i) packed[i] = in[i] ^ (i % 2 == 0 ? 0xFF : mask[i]);
    // The serial string twice over, so that place 5k + l + rotation needs no wrap.
    uint8_t serial[2000];
    UnpackBits(packed, serial, 125);
    std::memcpy(serial + 1000, serial, 1000);
    uint8_t cell[200];
    for (int k = 0; k < 200; ++k) {
        const uint8_t* at = serial + 5 * k + rotation;
        cell[k] = static_cast<uint8_t>(at[0] | at[1] << 1 | at[2] << 2 | at[3] << 3 | at[4] << 4);
    }
    // Layers 1 and 3 move back one column in each row (column 19 keeps its own).
    constexpr uint8_t kMoved = 0x0A;
    for (int r = 0; r < 10; ++r) {
        uint8_t* row = cell + 20 * r;
        for (int c = 0; c < 19; ++c)
            row[c] = static_cast<uint8_t>((row[c] & ~kMoved) | (row[c + 1] & kMoved));
    }
    int64_t v = 0, f = 1;
    for (int c = 18; c >= 2; --c) {
        int d = -1;
        for (int r = 0; r < 10 && d < 0; ++r)
            if (cell[20 * r + c] == 0) d = r;
        if (d >= 0) {
            v += d * f;
            f *= 10;
        }
    }
    return v;
}

void FileCipher::Engine::HeaderRoutine(bool outer) {
    uint8_t table[kTableBlock];
    FillRandom(table);
    std::vector<uint8_t> bits(8000);
    UnpackBits(table, bits.data(), kTableBlock);

    const int32_t P = PrefixLength();
    FillRandom({header_.data(), static_cast<size_t>(P)});
    if (outer) {
        std::memcpy(header_.data(), filecipher::kSignature, 9);
        header_[9] = 0x01;
        for (int i = 0; i < 8; ++i) header_[11 + 7 * i] = header_[83 + i] ^ CheckByte(i);
    }
    uint8_t rnd[4];
    FillRandom(rnd);
    const int32_t r1 = (rnd[0] | rnd[1] << 8) & 0x7FFF;
    const int32_t r2 = (rnd[2] | rnd[3] << 8) & 0x7FFF;
    uint32_t kA, kB;
    KeysOfNumberBlocks(kA, kB);
    Perforing(r1, kB, header_.data() + P);
    Perforing(r2, kA, header_.data() + P + kNumberBlock);

    int32_t pos[160];
    ShufflePrefix(pos, 8000, 160, r1, r2);
    for (int p = 0; p < 5; ++p)
        for (int j = 0; j < 32; ++j) bits[pos[32 * p + j]] = (static_cast<uint32_t>(params_[p]) >> j) & 1;
    uint8_t* tableOut = header_.data() + P + 2 * kNumberBlock;
    PackBits(bits.data(), tableOut, kTableBlock);
    header_length_ = P + 2 * kNumberBlock + kTableBlock;

    if (outer) {
        int32_t perm[kDigestBlock];
        ShuffleIndices(perm, kDigestBlock, r2, r1);
        const int o = (r1 + r2) % 371 + 37;
        for (int i = 0; i < kDigestBlock; ++i)
            header_[header_length_ + i] = digest_[perm[i]] ^ tableOut[o + i];
        header_length_ += kDigestBlock;
    }
    const int32_t F = FillerLength();
    FillRandom({header_.data() + header_length_, static_cast<size_t>(F)});
    header_length_ += F;
}

void FileCipher::Engine::WriteTextBlock(const std::string& text, uint32_t key) {
    const int32_t L = static_cast<int32_t>(text.size());
    Perforing(L, key, header_.data() + header_length_);
    header_length_ += kNumberBlock;
    const uint8_t k = TextKey();
    for (int32_t i = 0; i < L; ++i)
        header_[header_length_ + i] = Reverse8(static_cast<uint8_t>(text[i]) ^ k) ^ 0xAA;
    header_length_ += L;
}

void FileCipher::Engine::WriteHeaderTail(bool outer, int64_t size, const std::string& name) {
    const uint32_t sp2 = dna_.second_params[2];
    Perforing(size, ModU(row_params_[7], sp2), header_.data() + header_length_);
    header_length_ += kNumberBlock;
    WriteTextBlock(name, ModU(row_params_[6], sp2));
    if (outer) WriteTextBlock("P", static_cast<uint32_t>(row_params_[3]) & 0x7FFF);
}

int32_t FileCipher::Engine::ReadHeader(bool outer, const uint8_t* data, int64_t available) {
    header_available_ = std::clamp<int64_t>(available, 0, filecipher::kHeaderCapacity);
    std::memset(header_.data(), 0, sizeof header_);
    if (header_available_ > 0) std::memcpy(header_.data(), data, static_cast<size_t>(header_available_));

    const int32_t P = PrefixLength();
    if (outer) {
        if (header_available_ < 9 || std::memcmp(header_.data(), filecipher::kSignature, 9) != 0)
            return filecipher::kNoSignature;
        if (header_available_ < 91) return filecipher::kTruncated;
        for (int i = 0; i < 8; ++i)
            if ((header_[11 + 7 * i] ^ header_[83 + i]) != CheckByte(i)) return filecipher::kBadCheckCode;
    }
    const int32_t fixed = P + 2 * kNumberBlock + kTableBlock + (outer ? kDigestBlock : 0);
    if (header_available_ < fixed) return filecipher::kTruncated;

    uint32_t kA, kB;
    KeysOfNumberBlocks(kA, kB);
    const int64_t r1 = Reperforing(kB, header_.data() + P);
    const int64_t r2 = Reperforing(kA, header_.data() + P + kNumberBlock);
    // Under another DNA the number blocks decode to noise; on the outer layer that is a wrong key.
    if (r1 > 32767 || r2 > 32767) return outer ? filecipher::kBadDna : filecipher::kDamagedHeader;

    int32_t pos[160];
    ShufflePrefix(pos, 8000, 160, static_cast<int32_t>(r1), static_cast<int32_t>(r2));
    const uint8_t* table = header_.data() + P + 2 * kNumberBlock;
    if (outer) {
        int32_t perm[kDigestBlock];
        ShuffleIndices(perm, kDigestBlock, static_cast<int32_t>(r2), static_cast<int32_t>(r1));
        const int o = static_cast<int>((r1 + r2) % 371 + 37);
        int differ = 0;
        for (int i = 0; i < kDigestBlock; ++i)
            if ((digest_[perm[i]] ^ table[o + i]) != table[kTableBlock + i]) ++differ;
        if (differ != 0) return filecipher::kBadDna;
    }
    std::vector<int32_t> tableBits(8000);
    for (int i = 0; i < 8000; ++i) tableBits[i] = (table[i / 8] >> (7 - i % 8)) & 1;
    for (int p = 0; p < 5; ++p) {
        int32_t entries[32];
        for (int j = 0; j < 32; ++j) entries[j] = tableBits[pos[32 * p + j]];
        params_[p] = static_cast<int32_t>(BitsToWord(entries));
        if (params_[p] < 0) return filecipher::kDamagedHeader;
    }
    header_length_ = fixed;
    return filecipher::kOk;
}

int32_t FileCipher::Engine::ReadTextBlock(uint32_t key, std::string& text, bool decode) {
    if (header_length_ + kNumberBlock > header_available_) return filecipher::kTruncated;
    const int64_t L = Reperforing(key, header_.data() + header_length_);
    header_length_ += kNumberBlock;
    if (L > kMaxName || header_length_ + L > filecipher::kHeaderCapacity) return filecipher::kDamagedHeader;
    if (header_length_ + L > header_available_) return filecipher::kTruncated;
    if (decode) {
        const uint8_t k = TextKey();
        text.resize(static_cast<size_t>(L));
        for (int64_t i = 0; i < L; ++i)
            text[i] = static_cast<char>(Reverse8(header_[header_length_ + i] ^ 0xAA) ^ k);
    }
    header_length_ += static_cast<int32_t>(L);
    return filecipher::kOk;
}

int32_t FileCipher::Engine::ReadHeaderTail(bool outer, int64_t& size) {
    header_length_ += FillerLength();
    if (header_length_ + kNumberBlock > header_available_) return filecipher::kTruncated;
    const uint32_t sp2 = dna_.second_params[2];
    size = Reperforing(ModU(row_params_[7], sp2), header_.data() + header_length_);
    header_length_ += kNumberBlock;
    // The name is decoded only for a caller that asks for it; the marker is never read.
    const bool wanted = control_ && control_->name && control_->name_capacity > 0;
    std::string name;
    if (int32_t rc = ReadTextBlock(ModU(row_params_[6], sp2), name, wanted); rc != filecipher::kOk) return rc;
    if (wanted) {
        // The name comes from the file: one harmless component, or nothing ("../x", control
        // characters and the like).
        const std::string safe = platform::SafeComponent(name).value_or(std::string());
        size_t n = std::min(safe.size(), control_->name_capacity - 1);
        // Never cut a UTF-8 sequence in half.
        while (n > 0 && n < safe.size() && (static_cast<uint8_t>(safe[n]) & 0xC0) == 0x80) --n;
        std::memcpy(control_->name, safe.data(), n);
        control_->name[n] = '\0';
    }
    if (outer) {
        std::string marker;
        if (int32_t rc = ReadTextBlock(static_cast<uint32_t>(row_params_[3]) & 0x7FFF, marker, false);
            rc != filecipher::kOk)
            return rc;
    }
    return filecipher::kOk;
}
