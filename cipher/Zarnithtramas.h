#pragma once
// The message cipher: one short byte string (a chat text as UTF-16LE bytes) under a DNA and two
// per-message numbers, to cipher text and back. The cipher text carries the numbers and the length
// in a scrambled header, so decryption needs nothing but the DNA.
//
// Each operation uses its own MessageCipher object; what it derives from the DNA alone is kept by
// the thread for the next operations under the same DNA. Nothing is shared between threads, so any
// number of operations may run at once on different threads.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cipher/Dna.h"
#include "platform/SecureWipe.h"

// Largest cipher text the decoder accepts, and largest plaintext whose cipher text stays below it.
constexpr int kMessageMaxCipherBytes = 128000;
constexpr int kMessageMaxPlainBytes = 124999;

// Result codes of EncryptMessage / DecryptMessage.
enum MessageCipherCode : int {
    kMessageOk = 0,
    kMessageBadDna = 1,           // a header check byte does not match (wrong DNA or damaged text), or
                                  // the DNA holds a zero key byte (the empty "no key" record)
    kMessageBadFirstNumber = 2,   // first carried number outside 1..1,000,000,000
    kMessageBadSecondNumber = 3,  // second carried number outside 1..1,000,000,000
    kMessageBadLength = 4,        // carried length outside 1..128,000
    kMessageBadSize = 5,          // cipher text too short for its header and body, or too long;
                                  // plaintext empty or too long
    kMessageNoMemory = 6,
};

// Room the cipher text of an L-byte plaintext needs at most (L in 1..kMessageMaxPlainBytes).
int MessageCipherTextBound(int plainLength);

class MessageCipher {
  public:
    MessageCipher();
    ~MessageCipher();
    MessageCipher(const MessageCipher&) = delete;
    MessageCipher& operator=(const MessageCipher&) = delete;

    // On entry *length is the plaintext length (1..kMessageMaxPlainBytes); on success it is the
    // cipher-text length T and out holds T bytes (out must have room for MessageCipherTextBound).
    // Only numbers[0] and numbers[1] are used.
    [[nodiscard]] int Sending(const uint8_t* in, uint8_t* out, int* length, const int32_t numbers[10],
                              const DNA* dna);
    // On entry *length is the cipher-text length; on success it is the plaintext length L and out
    // holds L bytes (L is always below the cipher-text length, so a buffer of that size suffices).
    // On failure out and *length are left as they were.
    [[nodiscard]] int Receiving(const uint8_t* in, uint8_t* out, int* length, const DNA* dna);

  private:
    struct Failure {
        int code;
        const char* text;
    };

    // Sizes and numbers.
    void ComputeCubeSize(int64_t x);
    void PrepareNumbers();

    // What depends on the DNA alone, kept per thread between operations (see KeyTables).
    struct KeyTables;
    void UseKeyTables(const DNA* dna);
    void BuildKeyTables(KeyTables& keys);

    // Table generator: a keyed permutation of 0..32767 walked as a small generator.
    void BuildTableGenerator();
    void SeedTable(int64_t x);
    uint32_t NextTable();
    // The pool places a permutation draws (in the picks' work table), and the permutation itself
    // handed to emit a pair (i, perm[i]) at a time as it is drawn, so that it is not stored whole.
    template <class Sink>
    void TablePicks(int32_t count, int64_t s, int64_t t, Sink& sink);
    template <class Emit>
    void TablePermutation(int32_t count, int64_t s, int64_t t, Emit&& emit);
    void BuildSeedSteps();
    // The pool places a table permutation of count elements draws (count - 1 of them), from the
    // first value drawn after seeding and the sum it starts with (below 32,767); the generator is
    // left where the steps one by one leave it.
    template <class Sink>
    void ShortTablePicks(int32_t count, uint32_t first, uint32_t w, Sink& sink);
    template <class Sink>
    void LongTablePicks(int32_t count, uint32_t first, uint32_t w, Sink& sink);
    void FinishTableSteps(uint32_t lastSeed);

    // Walkers over the master table.
    void BuildWalkers();
    void BuildMasterTable();
    uint8_t MasterByte(uint32_t j) const;
    uint32_t MasterWord(uint32_t i) const;
    uint32_t TableWord(int a, int b, int32_t position) const;
    void PlaceWalkers(int32_t x);
    void AdvanceWalkers();
    bool AdvanceWalkersWide();
    int WalkerPeriodsWide(uint32_t* places, int periods, bool words);
    void LocatePeriod();
    uint32_t PeriodWord(int c) const;
    uint32_t WalkerDraw(uint32_t m);
    void NextWalkerPlaces(uint32_t* places, int32_t n, uint32_t r, int& counter);
    void PeriodPlaces(uint32_t* places) const;
    void PeriodPlacesWide(uint32_t* places) const;
    // The padding bits' draws, one read of the DNA's table of padding steps each: bits [at, end) of
    // bits, from the generator's state.
    struct PaddingDraws {
        const uint16_t* steps;
        uint32_t state;
        uint8_t* bits;
        uint32_t at, end;
    };
    // The walkers' draws (as WalkerDraw makes them, the period's counter from 0) over the bits of
    // source, count a multiple of 8: drawn bit i is bit perm[i] of source, written to out eight a
    // byte (packed, the first the most significant) or a byte each.
    void WalkerBitDraws(int32_t count, const uint8_t* source, uint8_t* out, bool packed,
                        PaddingDraws* padding = nullptr);
    void UndoWalkerBitDraws(int32_t count, const uint8_t* drawn, uint8_t* source);
    void DrawPadding(PaddingDraws& padding);
    int32_t FillerAhead(int32_t draws);
    // With padding, draws of it are made alongside the keystream's, as many as fit.
    void BuildKeystream(int32_t count, PaddingDraws* padding = nullptr);
    void KeystreamBytes(uint32_t start, int32_t count, uint8_t* raw) const;
    void XorKeystream(uint8_t* body) const;
    // The text's bit permutation, which depends on the DNA and the text's length alone, as the pool
    // places it draws (the last one 0). Kept packed: the low 16 bits of each place, then its high four
    // bits two places a byte (the even place's in the low half), 2.5 bytes a place instead of 4, so
    // that a thread's room keeps more.
    // When it is walked now and drawFrom is given, the walk also draws drawFrom's bits (bits / 8
    // bytes) along it in place, and says so in drawn.
    struct PackedPermutation {
        const uint16_t* low;
        const uint8_t* high;
        bool drawn;
    };
    PackedPermutation TextPermutation(int32_t bits, uint8_t* drawFrom);
    void PermuteBits(uint8_t* bytes, int32_t count, bool inverse);
    void PermuteHeader(uint8_t* hdr, bool inverse) const;

    // Stages.
    std::vector<uint8_t> EncodeBody(int32_t plainLength, const uint8_t* plain);
    // EncodeBody leaves room for the header in front of the filler and body, where WrapBody writes it.
    std::vector<uint8_t> WrapBody(std::vector<uint8_t> text, int32_t plainLength);
    void UnwrapText(std::vector<uint8_t>& text);
    // The plaintext, in a buffer that wipes itself when it goes.
    platform::SecureBuffer DecodeBody(const std::vector<uint8_t>& text);

    int HeaderPrefix() const;

    const uint8_t* K_ = nullptr;  // key bytes of the DNA in use
    const uint32_t* FP_ = nullptr;
    const uint32_t* SP_ = nullptr;

    // Working numbers N0..N4.
    int64_t N_[5] = {};

    // The DNA's tables, owned by this thread's cache, and the table generator's G in them. G is stored
    // reversed: G[i] lives at index 32767 - i, which lets the permutation be drawn in place.
    KeyTables* keys_ = nullptr;
    uint16_t* grev_ = nullptr;
    uint32_t tableState_ = 0;

    // Walkers.
    int32_t V_[25] = {};
    int32_t W_[25] = {};
    int32_t O_[25] = {};
    int32_t P_[5][5] = {};
    int32_t D_[5][5] = {};
    int32_t X_ = 0;
    int32_t Z_ = 0;
    int E_ = 0;
    int drawCounter_ = -1;
    platform::SecureBuffer keystream_;
    // secret: whether what is written there comes from the message (its bits, its walkers) and is
    // wiped when the operation ends, or from the DNA alone.
    int32_t* Pool(int32_t count, bool secret = true);
    int32_t* Picks(int32_t count, bool secret = true);
    uint8_t* DrawnBits(int32_t count);
    static constexpr int32_t kWalkerStretch = 512;
    uint32_t* WalkerPlaces(int32_t count);  // room for count (at most kWalkerChunk)
    // Where the walkers stand at the start of a chunk of draws (their period's words follow from it),
    // so that chunks can be worked out again later, last first, without keeping all their places.
    static constexpr int32_t kWalkerChunk = 16 * kWalkerStretch;
    struct WalkerCheckpoint {
        int32_t P[25];
        int32_t D[25];
        int32_t X;
        int E;
        int counter;
    };
    WalkerCheckpoint* WalkerCheckpoints(int32_t count);
    void SaveWalkers(WalkerCheckpoint& at, int counter) const;
    int RestoreWalkers(const WalkerCheckpoint& at);
    void MoveWalkers();
    void SkipWalkerDraws(int32_t n, int& counter);
    const uint8_t* master_ = nullptr;     // the master table's bytes (in scratch_), for a long text
    alignas(64) uint32_t rowO_[32] = {};  // O and W by master table row, for the walkers' vector kernels
    alignas(64) uint32_t rowW_[32] = {};
    uint32_t tableOffset_[25] = {};  // 11 O[5a + b]: where each walker table starts in the master table
    // The words the draws of the current period read, by place (26; room for two vector loads).
    alignas(64) uint32_t periodWords_[32] = {};
    // The large work tables (the permutations' pool and picks, a long text's master table), kept by
    // the thread between operations: fresh ones cost more in page faults than the work.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    void TakeScratch();
    static std::unique_ptr<Scratch>& SpareScratch();  // this thread's, empty while one is in use

    // Sizes.
    int32_t cubeSide_ = 0;
    int32_t bodyBytes_ = 0;
    int32_t carriedLength_ = 0;
};

// Creates a MessageCipher for one operation. *length as for MessageCipher::Sending / Receiving.
[[nodiscard]] int EncryptMessage(const uint8_t* in, uint8_t* out, int* length, const int32_t numbers[10],
                                 const DNA* dna);
[[nodiscard]] int DecryptMessage(const uint8_t* in, uint8_t* out, int* length, const DNA* dna);
