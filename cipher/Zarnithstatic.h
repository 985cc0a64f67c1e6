#pragma once
// The file cipher: turns any file (or byte buffer) into the suite's two-layer encrypted-file format
// and back. One object serves one operation or one batch of encryptions under one key.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cipher/Dna.h"

// What the caller hands an operation. The progress word (0..100) and the abort byte are shared with
// a monitor thread, so they are atomics. Any pointer may be null.
struct CipherControl {
    std::atomic<int32_t>* progress = nullptr;
    std::atomic<bool>* abort = nullptr;
    // Receives the file name recorded in an encrypted file, cut to name_capacity - 1 bytes and
    // NUL-terminated. Not used when encrypting.
    char* name = nullptr;
    size_t name_capacity = 0;
};

namespace filecipher {

// Result codes of EncryptFile / DecryptFile (0 is success).
enum Code : int32_t {
    kOk = 0,
    kCannotOpenInput = 3,  // a layer's input cannot be opened
    kNoSignature = 4,      // the outer header lacks the signature
    kBadCheckCode = 5,     // the outer header's check code is wrong
    kBadDna = 6,           // wrong DNA or password
    kWriteFailed = 7,
    kCannotOpenOutput = 9,  // the decryption's destination cannot be created
    kDecryptAborted = 10,
    kCannotOpenWorkDecrypt = 12,
    kCannotOpenTarget = 14,  // the encryption's destination cannot be created
    kCannotReadInput = 16,   // the source could not be read to the end
    kEncryptAborted = 17,
    kCannotOpenWorkEncrypt = 19,
    kCannotOpenSource = 21,
    kTooShort = 22,       // 999 bytes or fewer: cannot be an encrypted file
    kNotCipherFile = 23,  // does not begin with the signature
    kUnusableDna = 24,    // the DNA holds a zero divisor or a word out of range
    kDamagedHeader = 25,  // a header value out of its range
    kTruncated = 26,      // fewer bytes than the header announces
    kNotKeyed = 27,       // EncryptFile without SetKey
};

inline constexpr int64_t kBlockSize = 20000000;  // plaintext bytes per full chunk
inline constexpr int kHeaderCapacity = 10000;    // a header is always shorter
inline constexpr int kOuterFillerLength = 234;
inline constexpr const char kSignature[] = "VELMORANT";
inline constexpr const char kWorkFileName[] = "salida";  // the name the outer header records

// Chunk rule shared by both directions: the plaintext length of the next chunk when r bytes remain.
int64_t ChunkLength(int64_t r);
// Cipher bytes of a chunk of m plaintext bytes: each 500-byte block becomes 512 bytes.
int64_t CipherLength(int64_t m);
// Chunks of a layer of `size` plaintext bytes (an empty layer is one empty chunk).
int64_t ChunkCount(int64_t size);
// Cipher length of a whole layer body of `size` plaintext bytes.
int64_t BodyCipherLength(int64_t size);

// Fills bytes from a random source. The default is the OS CSPRNG; tests inject a fixed stream.
using RandomFill = std::function<void(std::span<uint8_t>)>;

// The normalisation the file cipher applies to an aleatorian number (in the caller's array).
int32_t NormaliseNumber(int32_t v);

// True when the DNA can key the file cipher: both makers' ranges, no zero divisor.
bool DnaUsable(const DNA& dna);

}  // namespace filecipher

class FileCipher {
  public:
    FileCipher();
    ~FileCipher();
    FileCipher(const FileCipher&) = delete;
    FileCipher& operator=(const FileCipher&) = delete;

    // Keys the object for EncryptFile. password may be null (none); numbers points to the caller's
    // ten aleatorian numbers, normalised in place and read again by each EncryptFile, so they must
    // outlive the object's last encryption. The DNA is copied.
    void SetKey(const char* password, int32_t* numbers, const DNA* dna);

    [[nodiscard]] int32_t EncryptFile(const std::filesystem::path& source,
                                      const std::filesystem::path& target, const CipherControl* control);
    [[nodiscard]] int32_t DecryptFile(const char* password, const std::filesystem::path& source,
                                      const std::filesystem::path& target, const DNA* dna,
                                      const CipherControl* control);

    // The same operations on memory. `name` is what the inner header records as the file name.
    // `out` is replaced only on success.
    [[nodiscard]] int32_t EncryptMemory(std::span<const uint8_t> in, const std::string& name,
                                        std::vector<uint8_t>& out, const CipherControl* control);
    [[nodiscard]] int32_t DecryptMemory(const char* password, std::span<const uint8_t> in,
                                        std::vector<uint8_t>& out, const DNA* dna,
                                        const CipherControl* control);

    // Test seam: where filler, per-file numbers and background bits come from.
    void SetRandomSource(filecipher::RandomFill fill);
    // Worker threads for the per-block work (0 = as many as the machine has). The output does
    // not depend on it.
    void SetThreads(unsigned n) { threads_ = n; }

    // --- the key schedule and generators, exposed for tests that freeze their outputs ---
    static void DigestDna(const DNA* dna, uint8_t out[129]);
    void BuildModularTable();
    void SeedModular(uint32_t x);
    int32_t NextModular();
    void ShuffleIndices(int32_t* out, int32_t n, int32_t a, int32_t seed);
    void ShufflePrefix(int32_t* out, int32_t n, int32_t m, int32_t a, int32_t seed);
    // Keyed mode only: the random mode fills bytes that nobody reproduces (see FillRandom).
    void MaskBytesKeyed(uint32_t seed, int n);
    const uint8_t* MaskBuffer() const { return mask_bytes_; }
    uint32_t WalkerDraw(uint32_t n);
    void WalkerPermutation(int32_t* out, int32_t n, int32_t* pool);
    // Number and text blocks (125-byte block in/out).
    void Perforing(int64_t v, uint32_t key, uint8_t out[125]);
    int64_t Reperforing(uint32_t key, const uint8_t in[125]);

    static void UnpackBits(const uint8_t* src, uint8_t* dst, size_t n);
    static void PackBits(const uint8_t* src, uint8_t* dst, size_t n);
    static uint32_t BitsToWord(const int32_t* entries);

    const std::vector<int32_t>& ModularTable() const { return modular_table_; }
    const uint8_t* KeyTable() const { return key_table_; }
    const int32_t* RowParams() const { return row_params_; }
    // Drawn on first use (a small file needs a few of the 1,024).
    const int16_t* BitPermutation(int t) const;
    const int16_t* BlockOrder() const { return block_order_; }
    int32_t BlockCursor() const { return block_cursor_; }
    const DNA& WorkingDna() const { return dna_; }

    // Opaque I/O endpoints of the engine (defined in the body's unit).
    class Source;
    class Sink;

  private:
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
    void BuildBitPermutations();
    void BuildKeyTable();
    void BuildDerivedTables();
    uint32_t WalkerWord();
    void SmallWalkerPermutation(int32_t* out, int32_t n, int32_t* pool);

    // The walker stream's moving part. A copy taken where a permutation starts lets that
    // permutation be drawn later, on any thread, without drawing the ones before it.
    struct WalkerState {
        int32_t pos[25];
        int32_t step[25];
        int32_t acc;
        int32_t param_index;
        int32_t counter;
    };
    void PlaceWalkersIn(WalkerState& s, int32_t a, const int32_t* params) const;
    void AdvanceWalkersIn(WalkerState& s, const int32_t* params) const;
    uint32_t WalkerWordIn(WalkerState& s, const int32_t* params) const;
    // Moves the stream on by `count` words without reading them.
    void SkipWords(WalkerState& s, int64_t count, const int32_t* params) const;
    void DrawSmallPermutation(WalkerState& s, const int32_t* params, int16_t* out, int32_t n) const;
    // A permutation of n drawn from the stream at `start` (its counter at 0), leaving nothing changed.
    // `draws` is scratch of DrawScratch(n) entries.
    static constexpr int32_t kPermutationBatch = 1 << 21;
    static constexpr int32_t DrawScratch(int32_t n) {
        return n <= kPermutationBatch ? n : 2 * kPermutationBatch;
    }
    void DrawPermutation(const WalkerState& start, const int32_t* params, int32_t* out, int32_t n,
                         int32_t* draws) const;
    const int16_t* EnsureBitPermutation(int t) const;
    void SetPassword(const char* password);

    // header
    int32_t PrefixLength() const;
    int32_t FillerLength() const;
    void KeysOfNumberBlocks(uint32_t& kA, uint32_t& kB);
    void HeaderRoutine(bool outer);
    void WriteHeaderTail(bool outer, int64_t size, const std::string& name);
    void WriteTextBlock(const std::string& text, uint32_t key);
    int32_t ReadHeader(bool outer, const uint8_t* data, int64_t available);
    int32_t ReadHeaderTail(bool outer, int64_t& size);
    int32_t ReadTextBlock(uint32_t key, std::string& text);
    uint8_t CheckByte(int i) const;

    // body
    // Which of an operation's chunk permutations serve a layer: one for all its full chunks, then
    // one for each other chunk, in order.
    struct LayerPerms {
        int full = -1;
        int rest = -1;
        int inUse = -1;  // the one the layer's last chunk took
    };
    class PermutationSupply;
    // A layer's place in the block order of its transposition.
    struct LayerCursor {
        int16_t order[1024];
        int32_t cursor;
    };
    LayerCursor CurrentCursor() const;
    int32_t EncryptRun(Source& src, const std::string& name, Sink& dst, const CipherControl* control);
    int32_t DecryptRun(Source& src, Sink& dst, const CipherControl* control);
    int32_t ReadInnerHeader(const uint8_t* data, int64_t available, int64_t innerLength, int64_t& innerSize);
    void AllocateBuffers(int64_t s);
    class AsyncWrite;
    void PermuteForward(const int32_t* perm, int64_t n, const uint8_t* src, uint8_t* dst) const;
    void PermuteBackward(const int32_t* inv, int64_t n, const uint8_t* src, uint8_t* dst) const;
    int64_t TransposeChunk(int64_t n, const uint8_t* src, uint8_t* dst, LayerCursor& layer,
                           const uint8_t filler[12]);
    int64_t UntransposeChunk(int64_t c, const uint8_t* src, uint8_t* dst, LayerCursor& layer);
    void XorKeyTable(uint8_t* buf, int64_t n, int64_t at) const;
    void ForEachBlockByPermutation(int64_t q, LayerCursor& layer,
                                   const std::function<void(int, int64_t, int64_t)>& fn);
    void Report(int64_t innerDone, int64_t innerCount, int64_t outerDone, int64_t outerCount);
    bool Aborted() const;
    void FillRandom(std::span<uint8_t> out);
    void ParallelFor(int64_t n, int64_t grain, const std::function<void(int64_t, int64_t)>& fn) const;
    int32_t PrepareDecrypt(const char* password, const DNA* dna);

    // key material
    int32_t* numbers_ = nullptr;
    DNA dna_{};
    uint8_t digest_[129]{};
    char password_[8]{};
    bool keyed_ = false;
    bool dna_ok_ = false;
    int32_t params_[5]{};

    // generators
    std::vector<int32_t> key_sums_;
    std::vector<uint32_t> modular_values_;
    std::vector<int32_t> modular_table_;
    int32_t modular_seed_ = 0;
    uint8_t mask_bytes_[1000]{};

    // walker stream
    std::vector<uint32_t> master_words_;
    uint32_t table_shift_[25]{};
    WalkerState walker_{};
    int32_t row_offset_[25]{};
    int32_t row_params_[25]{};
    int32_t walker_inc_ = 0;
    // Where each bit permutation starts in the stream, and the numbers the stream ran under.
    std::vector<WalkerState> bit_starts_;
    int32_t bit_params_[5]{};
    mutable std::vector<uint8_t> bit_ready_;
    std::vector<uint8_t> rows_;  // 25 rows of 2000 bytes
    uint8_t key_table_[20000]{};
    uint8_t xor_pad_[19999]{};
    std::vector<uint8_t> inverse_ready_;
    int16_t block_order_[1024]{};
    int32_t block_cursor_ = 0;
    uint8_t tail_flip_[500]{};  // bit flips of a chunk's last partial block

    // header image
    uint8_t header_[filecipher::kHeaderCapacity]{};
    int32_t header_length_ = 0;
    int64_t header_available_ = 0;

    // chunk buffers
    // Anonymous mappings on huge pages where the system allows: the chunk loop reads them at random.
    class Region {
      public:
        Region() = default;
        Region(const Region&) = delete;
        Region& operator=(const Region&) = delete;
        ~Region() { Reset(0); }
        void Reset(size_t bytes);
        void Swap(Region& o) noexcept {
            std::swap(p_, o.p_);
            std::swap(bytes_, o.bytes_);
            std::swap(cleared_, o.cleared_);
        }
        // The owner has cleared what it wrote; releasing need not clear the whole region.
        void MarkCleared() { cleared_ = true; }
        size_t size() const { return bytes_; }
        template <typename T>
        T* as() const {
            return static_cast<T*>(p_);
        }

      private:
        void* p_ = nullptr;
        size_t bytes_ = 0;
        bool cleared_ = false;
    };
    Region chunk_work_;
    // Chunk buffers of chunk_capacity_ bytes, kept for the next chunk or file of this object; and the
    // one being written.
    std::unique_ptr<Region> AcquireBuffer();
    void ReleaseBuffer(std::unique_ptr<Region> r);
    void WriteChunk(AsyncWrite& writer, Sink& dst, std::unique_ptr<Region>& out, int64_t n, bool last);
    std::vector<std::unique_ptr<Region>> spare_buffers_;
    std::unique_ptr<Region> writing_;
    // 1024 x 4096 each; every entry is written before it is read.
    Region bit_perms_;
    Region bit_perms_inv_;  // inverses, built as a decryption needs them
    // The walker permutations' pool (160,000 entries) and the key table's scratch.
    Region work_tables_;
    int32_t* PermPool() const { return work_tables_.as<int32_t>(); }
    int64_t chunk_capacity_ = 0;

    const CipherControl* control_ = nullptr;
    filecipher::RandomFill random_;
    unsigned threads_ = 0;
};
