// The file cipher's two chunk loops. Both layers run side by side, the bytes of one handed to the
// other in memory: an encryption enciphers the inner layer's chunks as the outer layer needs their
// bytes, a decryption deciphers the outer layer's chunks as the inner layer needs theirs. Each run is
// a pass object whose steps are its methods and whose state is its members.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cipher/internal/ChunkAssembly.h"
#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticPermutations.h"
#include "platform/SecureWipe.h"

using zarnith::ChunkAssembly;
using zarnith::CipherFailure;
using zarnith::Fail;
using zarnith::LayerPerms;
using zarnith::PermutationSupply;
using zarnith::Region;
using zarnith::Sink;
using zarnith::Source;
namespace fc = filecipher;

namespace {

using Engine = FileCipher::Engine;

// One encryption. The random bytes (headers, the filler bits of every chunk, the outer filler) are
// drawn in the order of one layer after the other, before any chunk is worked on.
class EncryptPass {
  public:
    EncryptPass(Engine& e, Source& src, Sink& dst) : e_(e), src_(src), dst_(dst) {}

    void Run(int64_t size, const std::string& name) {
        DrawLayers(size, name);
        StartPermutations();
        StartOutput();
        ChunkLoop();
    }

  private:
    void DrawLayers(int64_t size, const std::string& name);
    void StartPermutations();
    void StartOutput();
    void InnerChunk();
    // Enciphers the outer layer's next chunk once the inner layer has filled it, and hands it to
    // the writer. Returns what is left of the outer layer.
    int64_t OuterChunk(int64_t outerLeft);
    void ChunkLoop();

    Engine& e_;
    Source& src_;
    Sink& dst_;
    int64_t size_ = 0;
    // Inner layer: the source, keyed by the active numbers.
    Engine::LayerCursor innerCursor_{};
    Engine::WalkerState innerStart_{};
    int32_t innerParams_[5]{};
    platform::SecureBuffer innerHeader_;  // it carries the inner layer's numbers in the clear
    int64_t innerCount_ = 0;
    int64_t innerLength_ = 0;
    std::vector<uint8_t> innerFiller_;
    // Outer layer: the whole inner layer, keyed by the first set, signed.
    Engine::LayerCursor outerCursor_{};
    Engine::WalkerState outerStart_{};
    int64_t outerCount_ = 0;
    std::vector<uint8_t> outerFiller_;
    uint8_t ending_[fc::kOuterFillerLength]{};

    std::optional<PermutationSupply> perms_;
    LayerPerms innerPerms_, outerPerms_;
    // Four chunk buffers at most: the source's chunk, chunk_work_, and the two outer chunks that an
    // inner chunk's bytes fall into (one of them, once enciphered, with the writer until its room is
    // needed again).
    zarnith::AsyncWrite writer_;
    std::optional<ChunkAssembly> chunks_;
    int64_t placed_ = 0;  // the outer layer's bytes the inner layer has given so far
    int64_t innerLeft_ = 0, innerDone_ = 0, offset_ = 0, outerDone_ = 0;
    // The source's next chunk is read into the buffer of the one before once that one's bytes are
    // handed over.
    std::unique_ptr<Region> read_;
    int64_t readLength_ = 0;
    zarnith::ReadAhead reader_;
    bool reading_ = false;
};

void EncryptPass::DrawLayers(int64_t size, const std::string& name) {
    size_ = size;
    e_.StartLayer();
    innerCursor_ = e_.CurrentCursor();
    innerStart_ = e_.walker_;
    innerStart_.counter = 0;
    std::copy_n(e_.params_.data(), 5, innerParams_);
    e_.HeaderRoutine(false);
    e_.WriteHeaderTail(false, size, name);
    innerHeader_ = platform::SecureBuffer(e_.header_.data(), static_cast<size_t>(e_.header_length_));
    innerCount_ = fc::ChunkCount(size);
    innerFiller_.resize(static_cast<size_t>(12 * innerCount_));
    e_.FillRandom(innerFiller_);
    innerLength_ = static_cast<int64_t>(innerHeader_.size()) + fc::BodyCipherLength(size);

    const int32_t* n = e_.numbers_;
    int32_t* params = e_.params_.data();
    params[0] = n[1], params[1] = n[8], params[2] = n[2], params[3] = n[5], params[4] = n[0];
    e_.StartLayer();
    outerCursor_ = e_.CurrentCursor();
    outerStart_ = e_.walker_;
    outerStart_.counter = 0;
    e_.HeaderRoutine(true);
    e_.WriteHeaderTail(true, innerLength_, fc::kWorkFileName);
    outerCount_ = fc::ChunkCount(innerLength_);
    outerFiller_.resize(static_cast<size_t>(12 * outerCount_));
    e_.FillRandom(outerFiller_);
    e_.FillRandom(ending_);
}

void EncryptPass::StartPermutations() {
    // Two are drawn ahead, each layer's current one: every other costs a permutation (about 80 MB at
    // the largest chunk) of peak memory.
    perms_.emplace(e_, false, 2);
    // The inner layer's other permutations wait until the outer layer's first is listed: the
    // supply's second thread would otherwise take the room the outer one needs, and the caller would
    // draw that one beside them.
    innerPerms_ = perms_->AddLayer(innerStart_, innerParams_, size_, true);
    outerPerms_ = perms_->AddLayer(outerStart_, e_.params_.data(), innerLength_);
    perms_->DrawHeld();
}

void EncryptPass::StartOutput() {
    dst_.Expect(e_.header_length_ + fc::BodyCipherLength(innerLength_) + fc::kOuterFillerLength);
    // Past the page cache: copying 270 MB into it was most of the encryption's system time, and the
    // writer thread's direct writes keep up with the chunk loop.
    dst_.PreferDirect();
    if (!dst_.Open()) Fail(fc::kCannotOpenTarget);
    if (!dst_.Write(e_.header_.data(), e_.header_length_)) Fail(fc::kWriteFailed);
    e_.header_length_ = 0;

    chunks_.emplace(
        innerLength_, 0, false, fc::kWriteFailed, [this] { return e_.FreeBuffer(writer_); },
        [this](std::unique_ptr<Region> r) { e_.ReleaseBuffer(std::move(r)); });
    // A whole chunk's bytes are copied on all threads: one thread alone takes a few milliseconds a
    // chunk, in the chunk loop's path.
    const uint8_t* header = innerHeader_.data();
    chunks_->Place(0, static_cast<int64_t>(innerHeader_.size()), [&](int64_t off, uint8_t* to, int64_t len) {
        e_.ParallelFor(len, 1 << 20, [&](int64_t b, int64_t end) {
            std::memcpy(to + b, header + off + b, static_cast<size_t>(end - b));
        });
    });
    placed_ = static_cast<int64_t>(innerHeader_.size());

    innerLeft_ = size_;
    read_ = e_.AcquireBuffer();
    readLength_ = fc::ChunkLength(size_);
    if (src_.ReadAt(0, read_->as<uint8_t>(), readLength_) != readLength_) Fail(fc::kCannotReadInput);
}

// The inner layer's next chunk, as the outer layer asks for more.
void EncryptPass::InnerChunk() {
    if (reading_ && reader_.Join() != readLength_) Fail(fc::kCannotReadInput);
    reading_ = false;
    const int64_t m = readLength_;
    offset_ += m;
    innerLeft_ -= m;
    e_.PermuteForward(perms_->ForChunk(innerPerms_, m), m, read_->as<uint8_t>(),
                      e_.chunk_work_.as<uint8_t>());
    perms_->Finished(innerPerms_, innerLeft_ > 0 ? fc::ChunkLength(innerLeft_) : 0);
    // The source's buffer is free once gathered: the next chunk is read into it meanwhile.
    if (innerLeft_ > 0) {
        readLength_ = fc::ChunkLength(innerLeft_);
        reader_.Start(src_, offset_, read_->as<uint8_t>(), readLength_);
        reading_ = true;
    }
    // The chunk is transposed straight into the outer chunks its bytes fall into.
    const int64_t out = fc::CipherLength(m);
    std::vector<Engine::OutPiece> pieces;
    chunks_->Place(placed_, out, [&](int64_t, uint8_t* to, int64_t len) { pieces.push_back({to, len}); });
    e_.TransposeChunk(m, e_.chunk_work_.as<uint8_t>(), pieces, innerCursor_,
                      &innerFiller_[static_cast<size_t>(12 * innerDone_)]);
    placed_ += out;
    e_.Report(++innerDone_, innerCount_, outerDone_, outerCount_);
    if (e_.Aborted()) Fail(fc::kEncryptAborted);
}

int64_t EncryptPass::OuterChunk(int64_t outerLeft) {
    const int64_t m = fc::ChunkLength(outerLeft);
    // The last outer chunk comes after the whole inner layer (an empty source still has one chunk).
    while (innerDone_ < innerCount_ && (chunks_->Front().filled < chunks_->Front().length || m == outerLeft))
        InnerChunk();
    ChunkAssembly::Chunk c = chunks_->Pop();
    if (c.filled < c.length || c.length != m) Fail(fc::kWriteFailed);
    outerLeft -= m;
    e_.PermuteForward(perms_->ForChunk(outerPerms_, m), m, c.data, e_.chunk_work_.as<uint8_t>());
    perms_->Finished(outerPerms_, outerLeft > 0 ? fc::ChunkLength(outerLeft) : 0);
    int64_t length = e_.TransposeChunk(m, e_.chunk_work_.as<uint8_t>(), c.data, outerCursor_,
                                       &outerFiller_[static_cast<size_t>(12 * outerDone_)]);
    e_.Report(innerDone_, innerCount_, ++outerDone_, outerCount_);
    if (e_.Aborted()) Fail(fc::kEncryptAborted);
    if (outerLeft == 0) {
        if (length + fc::kOuterFillerLength > e_.chunk_capacity_) Fail(fc::kWriteFailed);
        std::memcpy(c.data + length, ending_, sizeof ending_);
        length += fc::kOuterFillerLength;
    }
    e_.WriteChunk(writer_, dst_, std::move(c.buffer), c.data, length, outerLeft == 0);
    return outerLeft;
}

void EncryptPass::ChunkLoop() {
    // The first chunk permutation is still being drawn: the bit permutations that a large first chunk
    // uses throughout are drawn meanwhile.
    if (fc::ChunkLength(size_) / 500 >= 1024)
        e_.ParallelFor(1024, 1, [this](int64_t b, int64_t end) {
            for (int64_t t = b; t < end; ++t) e_.EnsureBitPermutation(static_cast<int>(t));
        });
    // The outer layer's first permutation is needed right after the inner layer's: it is drawn here
    // meanwhile.
    perms_->Get(outerPerms_.full >= 0 ? outerPerms_.full : outerPerms_.rest);
    int64_t outerLeft = innerLength_;
    do outerLeft = OuterChunk(outerLeft);
    while (outerLeft > 0);
    e_.ReleaseBuffer(std::move(read_));
    e_.ReleaseBuffer(std::move(e_.writing_));
}

// The inner layer's first chunk is the buffer the first outer chunk was deciphered into, past the
// inner header (headerLength bytes); what the outer chunk holds past that inner chunk (a layer this
// short has none) is placed in the chunks after it.
void AddFirstInnerChunk(ChunkAssembly& chunks, std::unique_ptr<Region> first, int64_t headerLength,
                        int64_t firstLength) {
    uint8_t* data = first->as<uint8_t>() + headerLength;
    chunks.Add(std::move(first), data);
    ChunkAssembly::Chunk& c0 = chunks.Front();
    const int64_t inFirst = std::min(firstLength - headerLength, c0.length);
    c0.filled = inFirst;
    const uint8_t* rest = c0.data + inFirst;
    chunks.Place(headerLength + inFirst, firstLength - headerLength - inFirst,
                 [&](int64_t off, uint8_t* to, int64_t len) { std::memcpy(to, rest + off, size_t(len)); });
}

// One decryption. The outer layer's header is read from the file's first bytes, the inner layer's
// from the first outer chunk.
class DecryptPass {
  public:
    DecryptPass(Engine& e, Source& src, Sink& dst) : e_(e), src_(src), dst_(dst) {}

    void Run(int64_t size) {
        StartOuterLayer(size);
        StartInnerLayer();
        StartOutput();
        ChunkLoop();
    }

  private:
    void StartOuterLayer(int64_t size);
    // Deciphers the first outer chunk: the inner header it begins with, then the inner layer's
    // first chunk.
    void StartInnerLayer();
    void StartOutput();
    void OuterJoin();
    // Untransposes the outer layer's next chunk into chunk_work_ and starts reading the one after;
    // its plaintext is then gathered to where the inner layer needs it. Returns its length.
    int64_t OuterUntranspose();
    void OuterChunk();
    // Deciphers the inner layer's next chunk once the outer layer has filled it, and hands it to
    // the writer. Returns what is left of the inner layer.
    int64_t InnerChunk(int64_t innerLeft);
    void ChunkLoop();

    Engine& e_;
    Source& src_;
    Sink& dst_;
    // Outer layer. A small file is all in `head_`: its first chunk is taken from there too.
    std::vector<uint8_t> head_;
    Engine::LayerCursor outerCursor_{};
    int64_t outerSize_ = 0;
    // Where the outer layer's first permutation starts in the walker stream, and its numbers.
    Engine::WalkerState outerStart_{};
    int32_t outerParams_[5]{};
    std::optional<PermutationSupply> perms_;
    LayerPerms outerPerms_, innerPerms_;
    int64_t outerCount_ = 0;
    // Four chunk buffers at most: the outer layer's chunk being read, chunk_work_, and the two inner
    // chunks that an outer chunk's plaintext falls into (one of them, once deciphered, with the writer
    // until its room is needed again).
    int64_t outerLeft_ = 0, outerDone_ = 0, offset_ = 0;
    // The source's next chunk, read into the buffer of the one before once that one is untransposed.
    std::unique_ptr<Region> read_;
    zarnith::ReadAhead reader_;
    int64_t readLength_ = 0;
    zarnith::AsyncWrite writer_;
    // Filled once the inner header is read.
    int64_t innerCount_ = 1, innerDone_ = 0;
    // The read of the outer layer's next chunk is waited for only when that chunk is needed: it runs
    // beside the gathers of both layers and the inner chunk's untransposition.
    bool reading_ = false;
    // Inner layer: its header comes with the first outer chunk.
    Engine::LayerCursor innerCursor_{};
    int64_t innerSize_ = 0;
    std::unique_ptr<Region> firstBuffer_;
    int64_t firstLength_ = 0;
    std::optional<ChunkAssembly> chunks_;
    int64_t placed_ = 0;  // the inner layer's bytes the outer layer has given so far
};

// A decryption whose first outer chunk is a full one finds the inner header's entries ahead of the
// outer permutation: that permutation's shuffle (some 100 ms) is then no longer waited for twice.
// Finding them costs the draws of a permutation once more, on all threads (about a tenth of a
// one-chunk file's processor time, a few hundredths of a large file's): smaller files, which a job
// decrypts many at a time, do without.
constexpr int64_t kHeaderAhead = fc::kBlockSize;

// A body shorter than the length checked from its header was cut (or failed) while it was read.
int32_t ReadFailure(int64_t n) {
    return n < 0 ? fc::kCannotReadInput : fc::kTruncated;
}

void DecryptPass::StartOuterLayer(int64_t size) {
    outerSize_ = e_.ReadOuterHeader(src_, size, head_, outerCursor_);
    // Two are drawn ahead, each layer's current one: every other costs a permutation (about 80 MB at
    // the largest chunk) of peak memory.
    perms_.emplace(e_, true, 2);
    outerStart_ = e_.walker_;
    outerStart_.counter = 0;
    std::copy_n(e_.params_.data(), 5, outerParams_);
    // The inner layer's first permutation is needed soon after the outer layer's, and long before the
    // outer layer's last chunk.
    outerPerms_ = perms_->AddLayer(outerStart_, outerParams_, outerSize_, true);
    outerCount_ = fc::ChunkCount(outerSize_);

    outerLeft_ = outerSize_;
    offset_ = e_.header_length_;
    read_ = e_.AcquireBuffer();
    readLength_ = fc::CipherLength(fc::ChunkLength(outerLeft_));
    if (offset_ + readLength_ <= static_cast<int64_t>(head_.size()))
        std::memcpy(read_->as<uint8_t>(), head_.data() + offset_, static_cast<size_t>(readLength_));
    else if (const int64_t first = src_.ReadAt(offset_, read_->as<uint8_t>(), readLength_);
             first != readLength_)
        Fail(ReadFailure(first));
}

void DecryptPass::OuterJoin() {
    if (!reading_) return;
    reading_ = false;
    if (const int64_t more = reader_.Join(); more != readLength_) Fail(ReadFailure(more));
}

int64_t DecryptPass::OuterUntranspose() {
    OuterJoin();
    const int64_t m = fc::ChunkLength(outerLeft_);
    e_.UntransposeChunk(fc::CipherLength(m), read_->as<uint8_t>(), e_.chunk_work_.as<uint8_t>(),
                        outerCursor_);
    offset_ += readLength_;
    outerLeft_ -= m;
    if (outerLeft_ > 0) {
        readLength_ = fc::CipherLength(fc::ChunkLength(outerLeft_));
        reader_.Start(src_, offset_, read_->as<uint8_t>(), readLength_);
        reading_ = true;
    }
    e_.Report(innerDone_, innerCount_, ++outerDone_, outerCount_);
    if (e_.Aborted()) Fail(fc::kDecryptAborted);
    return m;
}

void DecryptPass::StartInnerLayer() {
    // The inner layer's header comes with the first outer chunk, deciphered into a buffer that then
    // holds the inner layer's first chunk after the header.
    const int64_t innerLength = outerSize_;
    const int64_t headSize = std::min<int64_t>(innerLength, fc::kHeaderCapacity);
    firstBuffer_ = e_.FreeBuffer(writer_);
    firstLength_ = OuterUntranspose();
    if (firstLength_ < headSize) Fail(fc::kDamagedHeader);
    // The inner header's bytes are gathered first: the inner layer's first permutation, drawn from
    // its numbers, is then under way while the rest of the chunk is gathered.
    const int32_t* firstInverse = nullptr;
    uint8_t* first = firstBuffer_->as<uint8_t>();
    if (firstLength_ >= kHeaderAhead) {
        // The outer layer's first permutation is still being drawn: the header's bytes are gathered
        // through the few entries they need, found from its draws alone, so that the inner layer's
        // first permutation is drawn beside it rather than after it.
        platform::SecureArray<int32_t, fc::kHeaderCapacity> prefix;
        e_.DrawInversePrefix(outerStart_, outerParams_, static_cast<int32_t>(firstLength_),
                             static_cast<int32_t>(headSize), prefix.data());
        e_.PermuteBackward(prefix.data(), headSize, e_.chunk_work_.as<uint8_t>(), first);
    } else {
        firstInverse = perms_->ForChunk(outerPerms_, firstLength_);
        e_.PermuteBackward(firstInverse, headSize, e_.chunk_work_.as<uint8_t>(), first);
    }
    if (int32_t rc = e_.ReadInnerHeader(first, headSize, innerLength, innerSize_); rc) Fail(rc);
    if (firstLength_ < e_.header_length_) Fail(fc::kDamagedHeader);
    e_.StartLayer();
    innerCursor_ = e_.CurrentCursor();
    Engine::WalkerState innerStart = e_.walker_;
    innerStart.counter = 0;
    innerPerms_ = perms_->AddLayer(innerStart, e_.params_.data(), innerSize_);
    perms_->DrawHeld();
    if (!firstInverse) firstInverse = perms_->ForChunk(outerPerms_, firstLength_);
    e_.PermuteBackward(firstInverse + headSize, firstLength_ - headSize, e_.chunk_work_.as<uint8_t>(),
                       first + headSize);
    perms_->Finished(outerPerms_, outerLeft_ > 0 ? fc::ChunkLength(outerLeft_) : 0);
    // A source that failed is told before anything else of the body is worked on.
    OuterJoin();
    innerCount_ = fc::ChunkCount(innerSize_);
}

void DecryptPass::StartOutput() {
    chunks_.emplace(
        innerSize_, e_.header_length_, true, fc::kDamagedHeader, [this] { return e_.FreeBuffer(writer_); },
        [this](std::unique_ptr<Region> r) { e_.ReleaseBuffer(std::move(r)); });
    AddFirstInnerChunk(*chunks_, std::move(firstBuffer_), e_.header_length_, firstLength_);
    placed_ = firstLength_;

    dst_.Expect(innerSize_);
    // Past the page cache, as encryption's: less system time and no more wall time.
    dst_.PreferDirect();
    if (!dst_.Open()) Fail(fc::kCannotOpenOutput);
}

void DecryptPass::OuterChunk() {
    const int64_t m = OuterUntranspose();
    const int32_t* inv = perms_->ForChunk(outerPerms_, m);
    chunks_->Place(placed_, m, [&](int64_t off, uint8_t* to, int64_t len) {
        e_.PermuteBackward(inv + off, len, e_.chunk_work_.as<uint8_t>(), to);
    });
    perms_->Finished(outerPerms_, outerLeft_ > 0 ? fc::ChunkLength(outerLeft_) : 0);
    placed_ += m;
}

int64_t DecryptPass::InnerChunk(int64_t innerLeft) {
    const int64_t m = fc::ChunkLength(innerLeft);
    // The last inner chunk comes after the whole outer layer.
    while (outerDone_ < outerCount_ && (chunks_->Front().filled < chunks_->Front().length || m == innerLeft))
        OuterChunk();
    ChunkAssembly::Chunk c = chunks_->Pop();
    if (c.filled < c.length || c.length != fc::CipherLength(m)) Fail(fc::kDamagedHeader);
    innerLeft -= m;
    e_.UntransposeChunk(c.length, c.data, e_.chunk_work_.as<uint8_t>(), innerCursor_);
    e_.Report(++innerDone_, innerCount_, outerDone_, outerCount_);
    if (e_.Aborted()) Fail(fc::kDecryptAborted);
    // The plaintext goes back into the chunk's own buffer, which the writer then takes.
    e_.PermuteBackward(perms_->ForChunk(innerPerms_, m), m, e_.chunk_work_.as<uint8_t>(), c.data);
    perms_->Finished(innerPerms_, innerLeft > 0 ? fc::ChunkLength(innerLeft) : 0);
    e_.WriteChunk(writer_, dst_, std::move(c.buffer), c.data, m, innerLeft == 0);
    return innerLeft;
}

void DecryptPass::ChunkLoop() {
    int64_t innerLeft = innerSize_;
    do innerLeft = InnerChunk(innerLeft);
    while (innerLeft > 0);
    e_.ReleaseBuffer(std::move(read_));
    e_.ReleaseBuffer(std::move(e_.writing_));
}

// Runs an operation's passes: a failure anywhere ends in its code, out of memory (or threads) in
// an internal error, and either way the buffer being written is dropped and nothing committed.
template <class Passes>
int32_t RunPasses(std::unique_ptr<zarnith::Region>& writing, Passes&& passes) {
    try {
        passes();
    } catch (const CipherFailure& f) {
        writing.reset();
        return f.code;
    } catch (...) {
        writing.reset();
        return fc::kInternalError;
    }
    return fc::kOk;
}

}  // namespace

int32_t FileCipher::Engine::EncryptRun(Source& src, const std::string& name, Sink& dst,
                                       const CipherControl* control) {
    const zarnith::OperationScope busy(this);  // its buffers are given back once the process is idle
    ++operation_serial_;
    if (!keyed_) return fc::kNotKeyed;
    if (!dna_ok_) return fc::kUnusableDna;
    control_ = control;
    const int64_t size = src.Size();
    if (size < 0) return fc::kCannotOpenSource;
    if (name.size() > 4095) return fc::kCannotOpenTarget;
    return RunPasses(writing_, [&] {
        MapBitPermutations();
        AllocateBuffers(size);
        EncryptPass pass(*this, src, dst);
        pass.Run(size, name);
        if (!dst.Commit()) Fail(fc::kWriteFailed);
    });
}

// The inner layer's header from the layer's first bytes: its numbers (into params_) and its
// plaintext length, which must fit the layer's length exactly.
int32_t FileCipher::Engine::ReadInnerHeader(const uint8_t* data, int64_t available, int64_t innerLength,
                                            int64_t& innerSize) {
    if (int32_t rc = ReadHeader(false, data, available); rc) return rc;
    if (int32_t rc = ReadHeaderTail(false, innerSize); rc) return rc;
    if (innerSize < 0 || innerSize > innerLength ||
        header_length_ + fc::BodyCipherLength(innerSize) != innerLength)
        return fc::kDamagedHeader;
    return fc::kOk;
}

// The outer layer's header from the file's first bytes, which stay in `head`: the tables for its
// numbers, the layer's place in its block order, and the length of the layer it carries, checked
// against the file's size. A failure raises its code.
int64_t FileCipher::Engine::ReadOuterHeader(Source& src, int64_t size, std::vector<uint8_t>& head,
                                            LayerCursor& outerCursor) {
    head.resize(static_cast<size_t>(std::min<int64_t>(size, fc::kHeaderCapacity)));
    if (src.ReadAt(0, head.data(), static_cast<int64_t>(head.size())) != static_cast<int64_t>(head.size()))
        Fail(fc::kCannotOpenInput);
    if (int32_t rc = ReadHeader(true, head.data(), static_cast<int64_t>(head.size())); rc) Fail(rc);
    // The files of one job were encrypted under the same outer numbers: their tables are made once.
    if (!tables_ready_ || !std::equal(params_.data(), params_.data() + 5, tables_params_.data())) {
        BuildTables();
        std::copy_n(params_.data(), 5, tables_params_.data());
        tables_ready_ = true;
    }
    StartLayer();
    outerCursor = CurrentCursor();
    int64_t outerSize = 0;
    if (int32_t rc = ReadHeaderTail(true, outerSize); rc) Fail(rc);
    // The inner layer is never shorter than its own header: a length below that is damage, and
    // nothing of the body is read for it.
    if (outerSize < InnerHeaderFloor()) Fail(fc::kDamagedHeader);
    // A body is never shorter than its plaintext, which bounds the length before it is used.
    if (outerSize < 0 || outerSize > size ||
        size - header_length_ < fc::BodyCipherLength(outerSize) + fc::kOuterFillerLength)
        Fail(fc::kTruncated);
    return outerSize;
}

int32_t FileCipher::Engine::DecryptRun(Source& src, Sink& dst, const CipherControl* control) {
    const zarnith::OperationScope busy(this);  // its buffers are given back once the process is idle
    ++operation_serial_;
    control_ = control;
    const int64_t size = src.Size();
    if (size < 0) return fc::kCannotOpenSource;
    if (size <= 999) return fc::kTooShort;
    uint8_t sig[9];
    const int64_t sigRead = src.ReadAt(0, sig, 9);
    if (sigRead < 0) return fc::kCannotOpenInput;
    if (sigRead != 9 || std::memcmp(sig, fc::kSignature, 9) != 0) return fc::kNotCipherFile;
    if (!dna_ok_) return fc::kUnusableDna;
    return RunPasses(writing_, [&] {
        MapBitPermutations();
        AllocateBuffers(size);
        if (!key_reused_) {
            BuildModularTable();
            key_ready_ = true;
        }
        DecryptPass pass(*this, src, dst);
        pass.Run(size);
        if (!dst.Commit()) Fail(fc::kWriteFailed);
    });
}
