#pragma once
// The file cipher's working state behind FileCipher: the key schedule and its generators, the
// header routines and the chunk loop. Internal to the engine's units (and to tests through their
// peer); callers use cipher/Zarnithstatic.h.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Zarnithstatic.h"
#include "cipher/internal/ZarnithstaticIo.h"
#include "cipher/internal/ZarnithstaticRegion.h"
#include "platform/SecureWipe.h"

namespace zarnith {

// The failure that unwinds an operation to its entry point with its code.
struct CipherFailure {
    int32_t code;
};

[[noreturn]] inline void Fail(int32_t code) {
    throw CipherFailure{code};
}

// Where an operation's bytes come from and go to. The file calls open a file source and an atomic
// sink; a filter, when given, wraps them (tests put a failing device in between).
struct DeviceFilter {
    std::function<std::unique_ptr<Source>(std::unique_ptr<Source>)> source;
    std::function<std::unique_ptr<Sink>(std::unique_ptr<Sink>)> sink;
};

}  // namespace zarnith

class FileCipher::Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void SetKey(const char* password, int32_t* numbers, const DNA* dna);
    int32_t EncryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                        const CipherControl* control, const zarnith::DeviceFilter& filter = {});
    int32_t EncryptStreamToFile(int64_t size, const std::function<int64_t(uint8_t*, int64_t)>& read,
                                const std::string& name, const std::filesystem::path& target,
                                const CipherControl* control, const zarnith::DeviceFilter& filter = {});
    int32_t EncryptFileInto(const std::filesystem::path& source, int fd, int64_t offset,
                            const CipherControl* control, int64_t* written);
    int32_t DecryptFile(const char* password, const std::filesystem::path& source,
                        const std::filesystem::path& target, const DNA* dna, const CipherControl* control,
                        const zarnith::DeviceFilter& filter = {});
    int32_t DecryptFileToStream(const char* password, const std::filesystem::path& source,
                                const std::function<bool(const uint8_t*, int64_t)>& write, const DNA* dna,
                                const CipherControl* control);
    int32_t EncryptMemory(std::span<const uint8_t> in, const std::string& name, std::vector<uint8_t>& out,
                          const CipherControl* control);
    int32_t DecryptMemory(const char* password, std::span<const uint8_t> in, std::vector<uint8_t>& out,
                          const DNA* dna, const CipherControl* control);
    void SetRandomSource(filecipher::RandomFill fill) { random_ = std::move(fill); }
    void SetThreads(unsigned n) { threads_ = n; }

    // --- the key schedule and generators ---
    static void DigestDna(const DNA* dna, uint8_t out[129]);
    void BuildModularTable();
    void SeedModular(uint32_t x);
    int32_t NextModular();
    void ShuffleIndices(int32_t* out, int32_t n, int32_t a, int32_t seed);
    void ShufflePrefix(int32_t* out, int32_t n, int32_t m, int32_t a, int32_t seed);
    // Keyed mode only: the random mode fills bytes that nobody reproduces (see FillRandom).
    void MaskBytesKeyed(uint32_t seed, int n);
    // MaskBytesKeyed(key, 125) as a number block takes it, kept for the few keys a job uses.
    const uint8_t* NumberBlockMask(uint32_t key);
    void ForgetNumberBlockMasks();
    const uint8_t* MaskBuffer() const { return mask_bytes_.data(); }
    uint32_t WalkerDraw(uint32_t n);
    void WalkerPermutation(int32_t* out, int32_t n, int32_t* pool);
    // Number and text blocks (125-byte block in/out).
    void Perforing(int64_t v, uint32_t key, uint8_t out[125]);
    int64_t Reperforing(uint32_t key, const uint8_t in[125]);

    static void UnpackBits(const uint8_t* src, uint8_t* dst, size_t n);
    static void PackBits(const uint8_t* src, uint8_t* dst, size_t n);
    static uint32_t BitsToWord(const int32_t* entries);

    std::span<const int32_t> ModularTable() const { return {modular_table_, 32768}; }
    // KeyTable and BitPermutation first finish what the key schedule left for first use.
    const uint8_t* KeyTable() {
        FinishTables();
        return key_table_.data();
    }
    const int32_t* RowParams() const { return row_params_.data(); }
    // Drawn on first use (a small file needs a few of the 1,024).
    const int16_t* BitPermutation(int t);
    const int16_t* BlockOrder() const { return block_order_.data(); }
    int32_t BlockCursor() const { return block_cursor_; }
    const DNA& WorkingDna() const { return dna_; }

    // key schedule
    void MixPassword();
    void BuildTables();
    void StartLayer();
    void BuildWalkers();
    void BuildRows(int32_t o);
    void RowOffsets(int32_t w);
    void BuildWalkerTables();
    void StartAccumulator();
    void PlaceWalkers(int32_t a);
    void ReplaceWalkers();
    void AdvanceWalkers();
    void BuildBlockOrder();
    // The tables that BuildTables leaves for their first use: the key table and the tables made from
    // it, as far as its first `bytes` bytes (and the pad's first bytes - 1). Its shuffle is drawn
    // from the front and carries on where the last call stopped: a small file reads a few thousand
    // of the 20,000 bytes.
    static constexpr int32_t kKeyTableBytes = 20000;
    void FinishTables(int32_t bytes = kKeyTableBytes);
    void BuildDerivedTables();
    // The byte a header's text blocks are XORed with (two bytes of the key table).
    uint8_t TextKey();
    // The first r (< 500) bytes of the flips of a chunk's partial last block.
    const uint8_t* TailFlip(int64_t r);
    uint32_t WalkerWord();
    void SmallWalkerPermutation(int32_t* out, int32_t n, int32_t* pool);

    // The walker stream's moving part. A copy taken where a permutation starts lets that
    // permutation be drawn later, on any thread, without drawing the ones before it.
    // It is key material: every copy wipes itself when it goes.
    struct WalkerState {
        int32_t pos[25];
        int32_t step[25];
        int32_t acc;
        int32_t param_index;
        int32_t counter;

        WalkerState() = default;
        WalkerState(const WalkerState&) = default;
        WalkerState& operator=(const WalkerState&) = default;
        ~WalkerState() { Wipe(); }
        void Wipe() noexcept { platform::SecureWipe(this, sizeof *this); }
    };
    void PlaceWalkersIn(WalkerState& s, int32_t a, const int32_t* params) const;
    void AdvanceWalkersIn(WalkerState& s, const int32_t* params) const;
    uint32_t WalkerWordIn(WalkerState& s, const int32_t* params) const;
    // The next `count` words of the stream, as WalkerWordIn gives them one at a time.
    void WalkerWords(WalkerState& s, const int32_t* params, uint32_t* out, int32_t count) const;
    // r[i] = w[i] % (top - i) for i < count, with top - count >= 1.
    static void DrawRemainders(const uint32_t* w, uint32_t* r, int32_t count, int32_t top);
    // Draws from..from + count - 1 (count <= kDrawRun) of a shuffle of n entries from the stream at
    // s: word % (n - i) for draw i.
    static constexpr int32_t kDrawRun = 4096;
    void DrawRun(WalkerState& s, const int32_t* params, uint32_t* out, int64_t from, int32_t count,
                 int64_t n) const;
    // Where bit permutation t starts in the stream (t = 1024: where the key table's starts).
    WalkerState BitStart(int t) const;
    // Draws the key table on to its first `bytes` bytes (a multiple of 512, or all of it).
    void BuildKeyTable(int32_t bytes);
    // Moves the stream on by `count` words without reading them.
    void SkipWords(WalkerState& s, int64_t count, const int32_t* params) const;
    // n <= kDrawRun; with `inverse`, the permutation's inverse (out[perm[i]] == i).
    void DrawSmallPermutation(WalkerState& s, const int32_t* params, int16_t* out, int32_t n,
                              bool inverse = false) const;
    // A permutation of n drawn from the stream at `start` (its counter at 0), leaving nothing changed;
    // with `inverse`, its inverse (out[perm[i]] == i) at the same cost. `draws` is scratch of
    // DrawScratch(n) entries.
    // The batch sets the scratch (two batches, 2 MiB), which is alive beside the permutations.
    static constexpr int32_t kPermutationBatch = 1 << 18;
    static constexpr int32_t DrawScratch(int32_t n) {
        return n <= kPermutationBatch ? n : 2 * kPermutationBatch;
    }
    void DrawPermutation(const WalkerState& start, const int32_t* params, int32_t* out, int32_t n,
                         int32_t* draws, bool inverse = false) const;
    // DrawPermutation with its swaps made one after another on the calling thread (the draws on all
    // threads): the same permutation, drawn the way every permutation was before the swaps were
    // shared out.
    void DrawPermutationOneByOne(const WalkerState& start, const int32_t* params, int32_t* out, int32_t n,
                                 int32_t* draws, bool inverse = false) const;
    // DrawPermutation with its swaps shared out among the threads (ZarnithstaticShuffle.cpp): the
    // same permutation. A window of the next swaps is made in rounds; each swap reserves its two
    // slots, and those that hold both are made side by side while the others wait for the next round.
    // Windows are a sixteenth of the pool, at most kWidestWindow swaps; once a window would be
    // narrower than `narrowest` swaps the pool is small enough to stay in the caches, and those swaps
    // are made one by one. `draws` is scratch of DrawScratch(kPermutationBatch + 1) entries.
    static constexpr int32_t kWidestWindow = 1 << 16;
    static constexpr int32_t kNarrowestWindow = 4096;
    void DrawPermutationSideBySide(const WalkerState& start, const int32_t* params, int32_t* out, int32_t n,
                                   int32_t* draws, bool inverse = false,
                                   int32_t narrowest = kNarrowestWindow) const;
    // The first h entries of the inverse DrawPermutation draws from `start` (out[v] for v < h), from
    // the draws alone: no pool of n entries is shuffled. A decryption reads the inner header with it
    // while the outer layer's first permutation is still being drawn.
    void DrawInversePrefix(const WalkerState& start, const int32_t* params, int32_t n, int32_t h,
                           int32_t* out) const;
    // The chunk permutation drawn from `start` (as DrawPermutation draws it), kept for this object's
    // later files when it has at most kKeptEntries entries: the files of a batch under one key have a
    // few chunk lengths, and so the same few permutations. Null when it cannot be kept now (every
    // slot serves the operation under way): the caller draws it itself. Called on the operation's
    // thread only; what it returns stays until the operation ends.
    static constexpr int32_t kKeptEntries = 1 << 18;
    const int32_t* KeptChunkPermutation(const WalkerState& start, const int32_t* params, int32_t n,
                                        bool inverse);
    void ForgetKeptPermutations();
    const int16_t* EnsureBitPermutation(int t) const;
    // The bit permutations' regions are mapped when an operation first needs them: an idle release
    // takes them (they are drawn again from the key schedule, the same bytes).
    static constexpr size_t kBitPermutationBytes = size_t{1024} * 4096 * sizeof(int16_t);
    void MapBitPermutations() {
        if (bit_perms_.size() == 0) bit_perms_.Reset(kBitPermutationBytes, false);
    }
    // Gives back what the object keeps of its key state besides the schedule's own tables (the bit
    // permutations and their inverses, the scratch's pool of bits, the generator's step tables): each
    // is made again, the same, when an operation needs it. Called by the idle release, under its lock,
    // while the object runs no operation; the regions go into `out` to be wiped and unmapped there.
    void TakeKeyState(std::vector<std::unique_ptr<zarnith::Region>>& out);
    // The inverse of bit permutation t, in bit_perms_inv_.
    const int16_t* EnsureInverse(int t) const;
    void SetPassword(const char* password);
    void ParallelFor(int64_t n, int64_t grain, const std::function<void(int64_t, int64_t)>& fn) const;

    // header
    int32_t PrefixLength() const;
    int32_t FillerLength() const;
    // The shortest inner header this key can give (its name empty).
    int32_t InnerHeaderFloor() const;
    void KeysOfNumberBlocks(uint32_t& kA, uint32_t& kB);
    void HeaderRoutine(bool outer);
    void WriteHeaderTail(bool outer, int64_t size, const std::string& name);
    void WriteTextBlock(const std::string& text, uint32_t key);
    int32_t ReadHeader(bool outer, const uint8_t* data, int64_t available);
    int32_t ReadHeaderTail(bool outer, int64_t& size);
    // The text is decoded only when `decode` (a block nobody reads is only stepped over).
    int32_t ReadTextBlock(uint32_t key, std::string& text, bool decode = true);
    uint8_t CheckByte(int i) const;
    const uint8_t* HeaderImage() const { return header_.data(); }
    int32_t HeaderLength() const { return header_length_; }

    // A layer's place in the block order of its transposition.
    struct LayerCursor {
        int16_t order[1024];
        int32_t cursor;
    };
    LayerCursor CurrentCursor() const;

    // chunk kernels
    // The bit transposition's kernels take the processor's vector instructions where it has them
    // (same bytes); tests turn them off to check the plain ones too. Process-wide.
    static void UseVectorKernels(bool on);
    // out[j] = at[place[j]] for j < count (place[j] < 32): the walker words between two moves.
    static void PickWords(const uint32_t at[32], const uint8_t* place, uint32_t* out, int32_t count);
    // The bit permutations (or their inverses) that a chunk of q blocks needs and nobody has drawn
    // yet, drawn side by side when there are many.
    void DrawChunkPermutations(int64_t q, const LayerCursor& layer, bool inverse);
    // From this many blocks in a chunk on, the bit permutations' regions take huge pages.
    static constexpr int64_t kHugePermutationBlocks = 256;
    void PermuteForward(const int32_t* perm, int64_t n, const uint8_t* src, uint8_t* dst) const;
    void PermuteBackward(const int32_t* inv, int64_t n, const uint8_t* src, uint8_t* dst) const;
    // Where a chunk's enciphered bytes go: pieces, in order, whose lengths add up to its cipher
    // length (the other layer's chunks an inner chunk falls into).
    struct OutPiece {
        uint8_t* to;
        int64_t len;
    };
    int64_t TransposeChunk(int64_t n, const uint8_t* src, uint8_t* dst, LayerCursor& layer,
                           const uint8_t filler[12]);
    int64_t TransposeChunk(int64_t n, const uint8_t* src, std::span<const OutPiece> dst, LayerCursor& layer,
                           const uint8_t filler[12]);
    int64_t UntransposeChunk(int64_t c, const uint8_t* src, uint8_t* dst, LayerCursor& layer);
    void XorKeyTable(uint8_t* buf, int64_t n, int64_t at) const;
    void ForEachBlockByPermutation(int64_t q, LayerCursor& layer,
                                   const std::function<void(int, int64_t, int64_t)>& fn);

    // chunk loop
    int32_t EncryptRun(zarnith::Source& src, const std::string& name, zarnith::Sink& dst,
                       const CipherControl* control);
    int32_t DecryptRun(zarnith::Source& src, zarnith::Sink& dst, const CipherControl* control);
    int64_t ReadOuterHeader(zarnith::Source& src, int64_t size, std::vector<uint8_t>& head,
                            LayerCursor& outerCursor);
    int32_t ReadInnerHeader(const uint8_t* data, int64_t available, int64_t innerLength, int64_t& innerSize);
    void AllocateBuffers(int64_t s);
    void Report(int64_t innerDone, int64_t innerCount, int64_t outerDone, int64_t outerCount);
    bool Aborted() const;
    void FillRandom(std::span<uint8_t> out);
    int32_t PrepareDecrypt(const char* password, const DNA* dna);
    // Whether the key state (dna_, digest_, the keyed generator) was made from this DNA and password.
    bool KeyStateFrom(const char* password, const DNA* dna) const;
    void RememberKeySource(const char* password, const DNA* dna);
    // Chunk buffers of chunk_capacity_ bytes, kept for the next chunk or file of this object; and the
    // one being written.
    std::unique_ptr<zarnith::Region> AcquireBuffer();
    // A free chunk buffer: a spare, else the one the writer holds once its write is done.
    std::unique_ptr<zarnith::Region> FreeBuffer(zarnith::AsyncWrite& writer);
    void ReleaseBuffer(std::unique_ptr<zarnith::Region> r);
    void WriteChunk(zarnith::AsyncWrite& writer, zarnith::Sink& dst, std::unique_ptr<zarnith::Region> buffer,
                    const uint8_t* data, int64_t n, bool last);
    int32_t* PermPool() { return reinterpret_cast<int32_t*>(Scratch(4096 * sizeof(int32_t))); }

    // key material
    // A run of decryptions under one key (the files of one job) makes the key state once, and the
    // tables once for each set of outer numbers: what they were made from is kept here.
    DNA source_dna_{};
    platform::SecureArray<char, 8> source_password_{};
    bool source_has_password_ = false;
    bool key_ready_ = false;     // dna_, digest_ and the keyed generator come from the source above
    bool key_reused_ = false;    // the decryption under way found them made
    bool tables_ready_ = false;  // the tables (BuildTables, BuildDerivedTables) come from tables_params_
    platform::SecureArray<int32_t, 5> tables_params_{};
    // A key serves a file or a batch of files, and SetKey is called for each: the part of its tables
    // that costs the most is drawn from tables_start_ when a file first needs it (FinishTables).
    bool tables_deferred_ = false;
    WalkerState tables_start_{};
    // The key table's bytes drawn so far, and where its shuffle goes on: its stream, and its pool of
    // bits in the scratch from kKeyPoolAt (a scratch user reaching that far makes the draw start over).
    int32_t key_bytes_ = 0;
    WalkerState key_walk_{};
    static constexpr size_t kKeyPoolAt = 4096 * sizeof(int32_t);
    static constexpr size_t kKeyPoolBits = 160000;
    int32_t* numbers_ = nullptr;
    DNA dna_{};
    platform::SecureArray<uint8_t, 129> digest_{};
    platform::SecureArray<char, 8> password_{};
    bool keyed_ = false;
    bool dna_ok_ = false;
    // SetKey ran out of memory: the next encryption reports it.
    bool key_failed_ = false;
    platform::SecureArray<int32_t, 5> params_{};

    // The key schedule's tables and its scratch share one region, which a later object of the
    // process takes over with its pages in place: a batch of small files makes an object (and a key)
    // for each, and fresh pages cost more than the tables. The release clears what was written.
    // Room for the keyed generator's values and draws; the key table's pool of 160,000 bits.
    static constexpr size_t kScheduleScratch = 2 * 32768 * sizeof(uint32_t);
    zarnith::Region schedule_;
    uint32_t* master_words_ = nullptr;  // kWalkerSpan words
    int32_t* modular_table_ = nullptr;  // 32,768 entries
    // The keyed generator's steps: for each seed s (always 0..32,767), the value it gives in the low
    // half and the seed after it in the high half. A step is then one read of a 128 KiB table, not a
    // chain of two table reads and two divisions; the headers' shuffles take some thousand steps a file.
    // A shuffle's round (ShuffleIndices, ShufflePrefix of at most 32,768 entries) reseeds the
    // generator at y and takes three steps: for each y, the value of its third step in the low half
    // and the value the next round's first step reads in the high half. A round is then one read.
    // Both are made (BuildShuffleRounds) once an object has shuffled a few times under the table (a
    // batch's headers), not for one file or for a key alone. 32,768 entries each.
    uint32_t* modular_steps_ = nullptr;
    bool modular_steps_ready_ = false;
    uint32_t* shuffle_rounds_ = nullptr;
    bool shuffle_rounds_ready_ = false;
    int32_t shuffles_under_table_ = 0;
    static constexpr int32_t kShufflesBeforeRounds = 8;
    void BuildShuffleRounds();
    // Both tables are made from the key bytes and the keyed generator's table: unusable once either
    // changes.
    void ForgetShuffleTables() { modular_steps_ready_ = shuffle_rounds_ready_ = false; }
    void ShuffleByRounds(int32_t* out, int32_t n, int32_t m, int32_t a, int32_t seed);
    // The rows, the keyed generator's draws and the key table's pool, one step at a time; the bytes
    // of it ever written, which are all the release has to clear.
    uint8_t* scratch_ = nullptr;
    size_t scratch_used_ = 0;
    uint8_t* Scratch(size_t bytes) {
        scratch_used_ = std::max(scratch_used_, bytes);
        if (bytes > kKeyPoolAt && key_bytes_ < kKeyTableBytes) key_bytes_ = 0;
        return scratch_;
    }

    // generators
    int32_t modular_seed_ = 0;
    std::vector<int32_t> shuffle_pool_;  // 0, 1, 2, ... between two shuffles
    platform::SecureArray<uint8_t, 1000> mask_bytes_{};
    // The two keys of every header's number blocks come back with each file, the three of its tail
    // with each file's tables: the one used longest ago gives way.
    struct NumberMask {
        uint32_t key = 0;
        bool valid = false;
        uint64_t used = 0;
        uint8_t bytes[125]{};
    };
    platform::SecureArray<NumberMask, 8> number_masks_{};
    uint64_t number_mask_clock_ = 0;

    // walker stream
    platform::SecureArray<uint32_t, 25> table_shift_{};
    WalkerState walker_{};
    platform::SecureArray<int32_t, 25> row_offset_{};
    platform::SecureArray<int32_t, 25> row_params_{};
    int32_t walker_inc_ = 0;
    // The numbers the bit permutations' stream runs under.
    platform::SecureArray<int32_t, 5> bit_params_{};
    mutable std::vector<uint8_t> bit_ready_;
    platform::SecureArray<uint8_t, 20000> key_table_{};
    platform::SecureArray<uint8_t, 19999> xor_pad_{};
    mutable std::vector<uint8_t> inverse_ready_;
    platform::SecureArray<int16_t, 1024> block_order_{};
    int32_t block_cursor_ = 0;
    platform::SecureArray<uint8_t, 500> tail_flip_{};  // bit flips of a chunk's last partial block
    int64_t tail_done_ = 0;                            // bytes of it drawn
    int32_t tail_seed_ = 0;                            // the keyed generator where they stopped

    // header image
    platform::SecureArray<uint8_t, filecipher::kHeaderCapacity> header_{};
    int32_t header_length_ = 0;
    int64_t header_available_ = 0;

    // Kept chunk permutations (KeptChunkPermutation) and their draws' scratch; a release of an idle
    // object takes their regions with its chunk buffers.
    struct KeptPermutation {
        WalkerState start{};
        int32_t params[5]{};
        int32_t n = 0;  // 0: nothing kept here
        bool inverse = false;
        uint64_t used = 0;
        uint64_t operation = 0;  // the last operation that took it
        zarnith::Region perm;
    };
    KeptPermutation kept_perms_[4];
    zarnith::Region kept_draws_;
    uint64_t kept_clock_ = 0;
    uint64_t operation_serial_ = 0;  // counts this object's chunk loops

    // chunk buffers
    zarnith::Region chunk_work_;
    std::vector<std::unique_ptr<zarnith::Region>> spare_buffers_;
    std::unique_ptr<zarnith::Region> writing_;
    // 1024 x 4096 each; every entry is written before it is read.
    zarnith::Region bit_perms_;
    zarnith::Region bit_perms_inv_;  // inverses, built as a decryption needs them
    int64_t chunk_capacity_ = 0;

    const CipherControl* control_ = nullptr;
    filecipher::RandomFill random_;
    // The system's random bytes, fetched a few KiB at a time: a small file asks for them some twenty
    // times, and each system call costs more than the bytes. Used from the front; wiped as used.
    platform::SecureArray<uint8_t, 16384> random_pool_{};
    size_t random_used_ = sizeof random_pool_;
    unsigned threads_ = 0;
};
