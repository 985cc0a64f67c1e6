// The file cipher's two passes and chunk loop: each layer's body is cut into chunks, and each chunk
// is permuted byte-wise, transposed bit-wise in 500 -> 512-byte blocks and XORed with the key table.
// Both layers run side by side, the bytes of one handed to the other in memory.
#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include "cipher/internal/ChunkAssembly.h"
#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticPermutations.h"
#include "platform/SecureWipe.h"

using zarnith::ChunkAssembly;
using zarnith::CipherFailure;
using zarnith::LayerPerms;
using zarnith::PermutationSupply;
using zarnith::Region;
using zarnith::Sink;
using zarnith::Source;
namespace fc = filecipher;

namespace filecipher {

int64_t ChunkLength(int64_t r) {
    if (r >= kBlockSize + 30000) return kBlockSize;
    if (r >= kBlockSize - 30000) return kBlockSize - 60000;
    return r;
}

int64_t CipherLength(int64_t m) {
    return m / 500 * 512 + m % 500;
}

namespace {

// Full chunks are counted at once, so that a length read from a damaged header costs nothing.
int64_t FullChunks(int64_t r) {
    return r >= kBlockSize + 30000 ? (r - kBlockSize - 30000) / kBlockSize + 1 : 0;
}

}  // namespace

int64_t ChunkCount(int64_t size) {
    const int64_t full = FullChunks(size);
    int64_t n = full;
    for (int64_t r = size - full * kBlockSize; r > 0; r -= ChunkLength(r)) ++n;
    return std::max<int64_t>(n, 1);
}

int64_t BodyCipherLength(int64_t size) {
    const int64_t full = FullChunks(size);
    int64_t total = full * CipherLength(kBlockSize);
    for (int64_t r = size - full * kBlockSize; r > 0;) {
        const int64_t m = ChunkLength(r);
        total += CipherLength(m);
        r -= m;
    }
    return total;
}

}  // namespace filecipher

namespace {

[[noreturn]] void Fail(int32_t code) {
    throw CipherFailure{code};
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

}  // namespace

void FileCipher::Engine::AllocateBuffers(int64_t s) {
    // Room for a chunk's output with both headers and the outer filler, even when the inner layer
    // of a source just under one chunk is enciphered again.
    // No chunk is longer than kBlockSize whatever the source, so the room of the longest enciphered
    // chunk bounds it (a few hundred KiB under 20 MiB, huge pages counted).
    constexpr int64_t kLongest =
        fc::kBlockSize / 500 * 512 + fc::kBlockSize % 500 + fc::kOuterFillerLength + 2 * fc::kHeaderCapacity;
    int64_t S = std::min<int64_t>(s + (s / 500 + 1) * 49 + 40000, kLongest);
    S = std::max<int64_t>(S, 160000);
    // A batch of files under one object keeps the buffers of the largest so far: fresh pages cost
    // more than the work done in them.
    if (chunk_work_.size() < static_cast<size_t>(S)) {
        chunk_work_.Reset(static_cast<size_t>(S));
        spare_buffers_.clear();
    }
    chunk_capacity_ = static_cast<int64_t>(chunk_work_.size());
}

std::unique_ptr<Region> FileCipher::Engine::FreeBuffer(zarnith::AsyncWrite& writer) {
    if (spare_buffers_.empty() && writing_) {
        if (!writer.Wait()) Fail(fc::kWriteFailed);
        return std::move(writing_);
    }
    return AcquireBuffer();
}

std::unique_ptr<Region> FileCipher::Engine::AcquireBuffer() {
    if (!spare_buffers_.empty()) {
        auto r = std::move(spare_buffers_.back());
        spare_buffers_.pop_back();
        return r;
    }
    auto r = std::make_unique<Region>();
    r->Reset(static_cast<size_t>(chunk_capacity_));
    return r;
}

void FileCipher::Engine::ReleaseBuffer(std::unique_ptr<Region> r) {
    if (!r || r->size() != static_cast<size_t>(chunk_capacity_)) return;
    // Called while an operation unwinds too: with no room to keep it, the buffer goes.
    try {
        spare_buffers_.push_back(std::move(r));
    } catch (const std::bad_alloc&) {
    }
}

void FileCipher::Engine::Report(int64_t innerDone, int64_t innerCount, int64_t outerDone,
                                int64_t outerCount) {
    if (!control_ || !control_->progress) return;
    // Each layer is half of the work; the layers run side by side.
    const int64_t p =
        innerDone * 50 / std::max<int64_t>(innerCount, 1) + outerDone * 50 / std::max<int64_t>(outerCount, 1);
    control_->progress->store(static_cast<int32_t>(std::min<int64_t>(100, p)));
}

bool FileCipher::Engine::Aborted() const {
    return control_ && control_->abort && control_->abort->load();
}

FileCipher::Engine::LayerCursor FileCipher::Engine::CurrentCursor() const {
    LayerCursor c;
    std::copy_n(block_order_, 1024, c.order);
    c.cursor = block_cursor_;
    return c;
}

// A chunk's bytes at `data` in `buffer` go to the destination: the last one here and now, after the
// one before it; any other on the writer's thread while the next chunk is worked on, its buffer then
// held in writing_ (the one written before goes back to the spares).
void FileCipher::Engine::WriteChunk(zarnith::AsyncWrite& writer, Sink& dst, std::unique_ptr<Region> buffer,
                                    const uint8_t* data, int64_t n, bool last) {
    if (last) {
        if (!writer.Wait() || !dst.Write(data, n)) Fail(fc::kWriteFailed);
        ReleaseBuffer(std::move(buffer));
        return;
    }
    if (!writer.Start(dst, data, n)) Fail(fc::kWriteFailed);
    ReleaseBuffer(std::move(writing_));
    writing_ = std::move(buffer);
}

// Both layers run side by side: the inner layer's chunks are enciphered as the outer layer needs
// their bytes, which go from one to the other in memory. The random bytes (headers, the filler bits
// of every chunk, the outer filler) are drawn in the order of one layer after the other.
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
    try {
        MapBitPermutations();
        AllocateBuffers(size);
        // Inner layer: the source, keyed by the active numbers.
        StartLayer();
        LayerCursor innerCursor = CurrentCursor();
        WalkerState innerStart = walker_;
        innerStart.counter = 0;
        int32_t innerParams[5];
        std::copy_n(params_, 5, innerParams);
        HeaderRoutine(false);
        WriteHeaderTail(false, size, name);
        // It carries the inner layer's numbers in the clear.
        const platform::SecureBuffer innerHeader(header_, static_cast<size_t>(header_length_));
        const int64_t innerCount = fc::ChunkCount(size);
        std::vector<uint8_t> innerFiller(static_cast<size_t>(12 * innerCount));
        FillRandom(innerFiller);
        const int64_t innerLength = static_cast<int64_t>(innerHeader.size()) + fc::BodyCipherLength(size);

        // Outer layer: the whole inner layer, keyed by the first set, signed.
        const int32_t* n = numbers_;
        params_[0] = n[1], params_[1] = n[8], params_[2] = n[2], params_[3] = n[5], params_[4] = n[0];
        StartLayer();
        LayerCursor outerCursor = CurrentCursor();
        WalkerState outerStart = walker_;
        outerStart.counter = 0;
        HeaderRoutine(true);
        WriteHeaderTail(true, innerLength, fc::kWorkFileName);
        const int64_t outerCount = fc::ChunkCount(innerLength);
        std::vector<uint8_t> outerFiller(static_cast<size_t>(12 * outerCount));
        FillRandom(outerFiller);
        uint8_t ending[fc::kOuterFillerLength];
        FillRandom(ending);

        // Two are drawn ahead, each layer's current one: every other costs a permutation (about 80 MB
        // at the largest chunk) of peak memory.
        PermutationSupply perms(*this, false, 2);
        // The inner layer's other permutations wait until the outer layer's first is listed: the
        // supply's second thread would otherwise take the room the outer one needs, and the caller
        // would draw that one beside them.
        LayerPerms innerPerms = perms.AddLayer(innerStart, innerParams, size, true);
        LayerPerms outerPerms = perms.AddLayer(outerStart, params_, innerLength);
        perms.DrawHeld();

        dst.Expect(header_length_ + fc::BodyCipherLength(innerLength) + fc::kOuterFillerLength);
        if (!dst.Open()) Fail(fc::kCannotOpenTarget);
        if (!dst.Write(header_, header_length_)) Fail(fc::kWriteFailed);
        header_length_ = 0;

        // Four chunk buffers at most: the source's chunk, chunk_work_, and the two outer chunks that
        // an inner chunk's bytes fall into (one of them, once enciphered, with the writer until its
        // room is needed again).
        zarnith::AsyncWrite writer;
        auto freeBuffer = [&] { return FreeBuffer(writer); };
        ChunkAssembly chunks(innerLength, 0, false, fc::kWriteFailed, freeBuffer,
                             [this](std::unique_ptr<Region> r) { ReleaseBuffer(std::move(r)); });
        // A whole chunk's bytes are copied on all threads: one thread alone takes a few milliseconds
        // a chunk, in the chunk loop's path.
        const auto copyFrom = [&](const uint8_t* from) {
            return [this, from](int64_t off, uint8_t* to, int64_t len) {
                ParallelFor(len, 1 << 20, [&](int64_t b, int64_t e) {
                    std::memcpy(to + b, from + off + b, static_cast<size_t>(e - b));
                });
            };
        };
        chunks.Place(0, static_cast<int64_t>(innerHeader.size()), copyFrom(innerHeader.data()));
        int64_t placed = static_cast<int64_t>(innerHeader.size());
        // The inner layer, one chunk at a time as the outer layer asks for more. The source's next
        // chunk is read into the buffer of the one before once that one's bytes are handed over.
        int64_t innerLeft = size, innerDone = 0, offset = 0, outerDone = 0;
        std::unique_ptr<Region> read = AcquireBuffer();
        int64_t readLength = fc::ChunkLength(size);
        zarnith::ReadAhead reader;
        bool reading = false;
        if (src.ReadAt(0, read->as<uint8_t>(), readLength) != readLength) Fail(fc::kCannotReadInput);
        auto innerChunk = [&] {
            if (reading && reader.Join() != readLength) Fail(fc::kCannotReadInput);
            reading = false;
            const int64_t m = readLength;
            offset += m;
            innerLeft -= m;
            PermuteForward(perms.ForChunk(innerPerms, m), m, read->as<uint8_t>(), chunk_work_.as<uint8_t>());
            perms.Finished(innerPerms, innerLeft > 0 ? fc::ChunkLength(innerLeft) : 0);
            // The source's buffer is free once gathered: the next chunk is read into it meanwhile.
            if (innerLeft > 0) {
                readLength = fc::ChunkLength(innerLeft);
                reader.Start(src, offset, read->as<uint8_t>(), readLength);
                reading = true;
            }
            // The chunk is transposed straight into the outer chunks its bytes fall into.
            const int64_t out = fc::CipherLength(m);
            std::vector<OutPiece> pieces;
            chunks.Place(placed, out, [&](int64_t, uint8_t* to, int64_t len) {
                pieces.push_back({to, len});
            });
            TransposeChunk(m, chunk_work_.as<uint8_t>(), pieces, innerCursor,
                           &innerFiller[static_cast<size_t>(12 * innerDone)]);
            placed += out;
            Report(++innerDone, innerCount, outerDone, outerCount);
            if (Aborted()) Fail(fc::kEncryptAborted);
        };
        // The first chunk permutation is still being drawn: the bit permutations that a large first
        // chunk uses throughout are drawn meanwhile.
        if (fc::ChunkLength(size) / 500 >= 1024)
            ParallelFor(1024, 1, [this](int64_t b, int64_t e) {
                for (int64_t t = b; t < e; ++t) EnsureBitPermutation(static_cast<int>(t));
            });
        // The outer layer's first permutation is needed right after the inner layer's: it is drawn
        // here meanwhile.
        perms.Get(outerPerms.full >= 0 ? outerPerms.full : outerPerms.rest);
        int64_t outerLeft = innerLength;
        do {
            const int64_t m = fc::ChunkLength(outerLeft);
            // The last outer chunk comes after the whole inner layer (an empty source still has one chunk).
            while (innerDone < innerCount &&
                   (chunks.Front().filled < chunks.Front().length || m == outerLeft))
                innerChunk();
            ChunkAssembly::Chunk c = chunks.Pop();
            if (c.filled < c.length || c.length != m) Fail(fc::kWriteFailed);
            outerLeft -= m;
            PermuteForward(perms.ForChunk(outerPerms, m), m, c.data, chunk_work_.as<uint8_t>());
            perms.Finished(outerPerms, outerLeft > 0 ? fc::ChunkLength(outerLeft) : 0);
            int64_t length = TransposeChunk(m, chunk_work_.as<uint8_t>(), c.data, outerCursor,
                                            &outerFiller[static_cast<size_t>(12 * outerDone)]);
            Report(innerDone, innerCount, ++outerDone, outerCount);
            if (Aborted()) Fail(fc::kEncryptAborted);
            if (outerLeft == 0) {
                if (length + fc::kOuterFillerLength > chunk_capacity_) Fail(fc::kWriteFailed);
                std::memcpy(c.data + length, ending, sizeof ending);
                length += fc::kOuterFillerLength;
            }
            WriteChunk(writer, dst, std::move(c.buffer), c.data, length, outerLeft == 0);
        } while (outerLeft > 0);
        ReleaseBuffer(std::move(read));
        ReleaseBuffer(std::move(writing_));
        if (!dst.Commit()) Fail(fc::kWriteFailed);
    } catch (const CipherFailure& f) {
        writing_.reset();
        return f.code;
    } catch (...) {
        // Out of memory (or threads) anywhere in the operation: a code, and nothing committed.
        writing_.reset();
        return fc::kInternalError;
    }
    return fc::kOk;
}

bool FileCipher::Engine::KeyStateFrom(const char* password, const DNA* dna) const {
    if (!key_ready_ || (password != nullptr) != source_has_password_) return false;
    if (password) {
        // Only the first seven characters key the engine.
        char seven[8] = {};
        for (int i = 0; i < 7 && password[i]; ++i) seven[i] = password[i];
        if (std::memcmp(seven, source_password_, sizeof seven) != 0) return false;
    }
    return std::memcmp(dna, &source_dna_, sizeof(DNA)) == 0;
}

void FileCipher::Engine::RememberKeySource(const char* password, const DNA* dna) {
    source_dna_ = *dna;
    platform::SecureWipeObject(source_password_);
    source_has_password_ = password != nullptr;
    for (int i = 0; password && i < 7 && password[i]; ++i) source_password_[i] = password[i];
}

int32_t FileCipher::Engine::PrepareDecrypt(const char* password, const DNA* dna) {
    // The key state changed here is what an idle release takes from: none comes meanwhile.
    const zarnith::OperationScope busy;
    keyed_ = false;
    // The files of one job share their key: its state is made once.
    key_reused_ = dna_ok_ && KeyStateFrom(password, dna);
    if (key_reused_) return fc::kOk;
    key_ready_ = false;
    tables_ready_ = false;
    tables_deferred_ = false;
    DigestDna(dna, digest_);
    dna_ = *dna;
    ForgetShuffleTables();
    dna_ok_ = fc::DnaUsable(dna_);
    if (!dna_ok_) return fc::kUnusableDna;
    SetPassword(password);
    RememberKeySource(password, dna);
    return fc::kOk;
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
    if (!tables_ready_ || !std::equal(params_, params_ + 5, tables_params_)) {
        BuildTables();
        std::copy_n(params_, 5, tables_params_);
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

// Both layers run side by side: the outer layer's chunks are deciphered as the inner layer needs
// their bytes.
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
    try {
        MapBitPermutations();
        AllocateBuffers(size);
        if (!key_reused_) {
            BuildModularTable();
            key_ready_ = true;
        }

        // Outer layer. A small file is all in these bytes: its first chunk is taken from them too.
        std::vector<uint8_t> head;
        LayerCursor outerCursor;
        const int64_t outerSize = ReadOuterHeader(src, size, head, outerCursor);
        // Two are drawn ahead, each layer's current one: every other costs a permutation (about 80 MB
        // at the largest chunk) of peak memory.
        PermutationSupply perms(*this, true, 2);
        WalkerState outerStart = walker_;
        outerStart.counter = 0;
        // The inner layer's first permutation is needed soon after the outer layer's, and long before
        // the outer layer's last chunk.
        LayerPerms outerPerms = perms.AddLayer(outerStart, params_, outerSize, true);
        const int64_t outerCount = fc::ChunkCount(outerSize);

        // Four chunk buffers at most: the outer layer's chunk being read, chunk_work_, and the two
        // inner chunks that an outer chunk's plaintext falls into (one of them, once deciphered, with
        // the writer until its room is needed again).
        int64_t outerLeft = outerSize, outerDone = 0, offset = header_length_;
        // The source's next chunk, read into the buffer of the one before once that one is untransposed.
        std::unique_ptr<Region> read = AcquireBuffer();
        zarnith::ReadAhead reader;
        int64_t readLength = fc::CipherLength(fc::ChunkLength(outerLeft));
        // A body shorter than the length checked above was cut (or failed) while it was read.
        auto readFailure = [](int64_t n) { return n < 0 ? fc::kCannotReadInput : fc::kTruncated; };
        if (offset + readLength <= static_cast<int64_t>(head.size()))
            std::memcpy(read->as<uint8_t>(), head.data() + offset, static_cast<size_t>(readLength));
        else if (const int64_t first = src.ReadAt(offset, read->as<uint8_t>(), readLength);
                 first != readLength)
            Fail(readFailure(first));
        zarnith::AsyncWrite writer;
        auto freeBuffer = [&] { return FreeBuffer(writer); };
        // Filled once the inner header is read.
        int64_t innerCount = 1, innerDone = 0;
        // The read of the outer layer's next chunk is waited for only when that chunk is needed: it
        // runs beside the gathers of both layers and the inner chunk's untransposition.
        bool reading = false;
        auto outerJoin = [&] {
            if (!reading) return;
            reading = false;
            if (const int64_t more = reader.Join(); more != readLength) Fail(readFailure(more));
        };
        // Untransposes the outer layer's next chunk into chunk_work_ and starts reading the one after;
        // its plaintext is then gathered to where the inner layer needs it. Returns its length.
        auto outerUntranspose = [&]() -> int64_t {
            outerJoin();
            const int64_t m = fc::ChunkLength(outerLeft);
            UntransposeChunk(fc::CipherLength(m), read->as<uint8_t>(), chunk_work_.as<uint8_t>(),
                             outerCursor);
            offset += readLength;
            outerLeft -= m;
            if (outerLeft > 0) {
                readLength = fc::CipherLength(fc::ChunkLength(outerLeft));
                reader.Start(src, offset, read->as<uint8_t>(), readLength);
                reading = true;
            }
            Report(innerDone, innerCount, ++outerDone, outerCount);
            if (Aborted()) Fail(fc::kDecryptAborted);
            return m;
        };

        // Inner layer: its header comes with the first outer chunk, deciphered into a buffer that then
        // holds the inner layer's first chunk after the header.
        const int64_t innerLength = outerSize;
        const int64_t headSize = std::min<int64_t>(innerLength, fc::kHeaderCapacity);
        std::unique_ptr<Region> firstBuffer = freeBuffer();
        const int64_t firstLength = outerUntranspose();
        if (firstLength < headSize) Fail(fc::kDamagedHeader);
        // The inner header's bytes are gathered first: the inner layer's first permutation, drawn from
        // its numbers, is then under way while the rest of the chunk is gathered.
        const int32_t* firstInverse = perms.ForChunk(outerPerms, firstLength);
        PermuteBackward(firstInverse, headSize, chunk_work_.as<uint8_t>(), firstBuffer->as<uint8_t>());
        int64_t innerSize = 0;
        if (int32_t rc = ReadInnerHeader(firstBuffer->as<uint8_t>(), headSize, innerLength, innerSize); rc)
            Fail(rc);
        if (firstLength < header_length_) Fail(fc::kDamagedHeader);
        StartLayer();
        LayerCursor innerCursor = CurrentCursor();
        WalkerState innerStart = walker_;
        innerStart.counter = 0;
        LayerPerms innerPerms = perms.AddLayer(innerStart, params_, innerSize);
        perms.DrawHeld();
        PermuteBackward(firstInverse + headSize, firstLength - headSize, chunk_work_.as<uint8_t>(),
                        firstBuffer->as<uint8_t>() + headSize);
        perms.Finished(outerPerms, outerLeft > 0 ? fc::ChunkLength(outerLeft) : 0);
        // A source that failed is told before anything else of the body is worked on.
        outerJoin();
        innerCount = fc::ChunkCount(innerSize);

        ChunkAssembly chunks(innerSize, header_length_, true, fc::kDamagedHeader, freeBuffer,
                             [this](std::unique_ptr<Region> r) { ReleaseBuffer(std::move(r)); });
        AddFirstInnerChunk(chunks, std::move(firstBuffer), header_length_, firstLength);
        int64_t placed = firstLength;  // the inner layer's bytes the outer layer has given so far
        auto outerChunk = [&] {
            const int64_t m = outerUntranspose();
            const int32_t* inv = perms.ForChunk(outerPerms, m);
            chunks.Place(placed, m, [&](int64_t off, uint8_t* to, int64_t len) {
                PermuteBackward(inv + off, len, chunk_work_.as<uint8_t>(), to);
            });
            perms.Finished(outerPerms, outerLeft > 0 ? fc::ChunkLength(outerLeft) : 0);
            placed += m;
        };

        dst.Expect(innerSize);
        // Decryption's passes take longer than its output's writes: past the page cache, they cost
        // less system time and no more wall time. Encryption's output is written no faster than the
        // disk takes it, and the page cache's write-back keeps more writes in flight.
        dst.PreferDirect();
        if (!dst.Open()) Fail(fc::kCannotOpenOutput);
        int64_t innerLeft = innerSize;
        do {
            const int64_t m = fc::ChunkLength(innerLeft);
            // The last inner chunk comes after the whole outer layer.
            while (outerDone < outerCount &&
                   (chunks.Front().filled < chunks.Front().length || m == innerLeft))
                outerChunk();
            ChunkAssembly::Chunk c = chunks.Pop();
            if (c.filled < c.length || c.length != fc::CipherLength(m)) Fail(fc::kDamagedHeader);
            innerLeft -= m;
            UntransposeChunk(c.length, c.data, chunk_work_.as<uint8_t>(), innerCursor);
            Report(++innerDone, innerCount, outerDone, outerCount);
            if (Aborted()) Fail(fc::kDecryptAborted);
            // The plaintext goes back into the chunk's own buffer, which the writer then takes.
            PermuteBackward(perms.ForChunk(innerPerms, m), m, chunk_work_.as<uint8_t>(), c.data);
            perms.Finished(innerPerms, innerLeft > 0 ? fc::ChunkLength(innerLeft) : 0);
            WriteChunk(writer, dst, std::move(c.buffer), c.data, m, innerLeft == 0);
        } while (innerLeft > 0);
        ReleaseBuffer(std::move(read));
        ReleaseBuffer(std::move(writing_));
        if (!dst.Commit()) Fail(fc::kWriteFailed);
    } catch (const CipherFailure& f) {
        writing_.reset();
        return f.code;
    } catch (...) {
        // Out of memory (or threads) anywhere in the operation: a code, and nothing committed.
        writing_.reset();
        return fc::kInternalError;
    }
    return fc::kOk;
}

int32_t FileCipher::Engine::EncryptFile(const std::filesystem::path& source,
                                        const std::filesystem::path& target, const CipherControl* control,
                                        const zarnith::DeviceFilter& filter) {
    if (key_failed_) return fc::kInternalError;
    if (!keyed_) return fc::kNotKeyed;
    if (!dna_ok_) return fc::kUnusableDna;
    std::unique_ptr<Source> src = zarnith::OpenFileSource(source);
    if (!src) return fc::kCannotOpenSource;
    std::unique_ptr<Sink> dst =
        control && control->caller_commits ? zarnith::PlainFileSink(target) : zarnith::AtomicFileSink(target);
    if (filter.source) src = filter.source(std::move(src));
    if (filter.sink) dst = filter.sink(std::move(dst));
    return EncryptRun(*src, source.filename().string(), *dst, control);
}

int32_t FileCipher::Engine::EncryptStreamToFile(int64_t size,
                                                const std::function<int64_t(uint8_t*, int64_t)>& read,
                                                const std::string& name, const std::filesystem::path& target,
                                                const CipherControl* control,
                                                const zarnith::DeviceFilter& filter) {
    if (key_failed_) return fc::kInternalError;
    if (!keyed_) return fc::kNotKeyed;
    if (!dna_ok_) return fc::kUnusableDna;
    if (size < 0 || !read) return fc::kCannotOpenSource;
    std::unique_ptr<Source> src = zarnith::StreamSource(size, read);
    std::unique_ptr<Sink> dst =
        control && control->caller_commits ? zarnith::PlainFileSink(target) : zarnith::AtomicFileSink(target);
    if (filter.source) src = filter.source(std::move(src));
    if (filter.sink) dst = filter.sink(std::move(dst));
    return EncryptRun(*src, name, *dst, control);
}

int32_t FileCipher::Engine::EncryptFileInto(const std::filesystem::path& source, int fd, int64_t offset,
                                            const CipherControl* control, int64_t* written) {
    if (written) *written = 0;
    if (key_failed_) return fc::kInternalError;
    if (!keyed_) return fc::kNotKeyed;
    if (!dna_ok_) return fc::kUnusableDna;
    if (fd < 0 || offset < 0) return fc::kCannotOpenTarget;
    std::unique_ptr<Source> src = zarnith::OpenFileSource(source);
    if (!src) return fc::kCannotOpenSource;
    const auto dst = zarnith::DescriptorRangeSink(fd, offset, written);
    return EncryptRun(*src, source.filename().string(), *dst, control);
}

int32_t FileCipher::Engine::DecryptFile(const char* password, const std::filesystem::path& source,
                                        const std::filesystem::path& target, const DNA* dna,
                                        const CipherControl* control, const zarnith::DeviceFilter& filter) {
    PrepareDecrypt(password, dna);
    std::unique_ptr<Source> src = zarnith::OpenFileSource(source);
    if (!src) return fc::kCannotOpenSource;
    std::unique_ptr<Sink> dst =
        control && control->caller_commits ? zarnith::PlainFileSink(target) : zarnith::AtomicFileSink(target);
    if (filter.source) src = filter.source(std::move(src));
    if (filter.sink) dst = filter.sink(std::move(dst));
    return DecryptRun(*src, *dst, control);
}

int32_t FileCipher::Engine::DecryptFileToStream(const char* password, const std::filesystem::path& source,
                                                const std::function<bool(const uint8_t*, int64_t)>& write,
                                                const DNA* dna, const CipherControl* control) {
    PrepareDecrypt(password, dna);
    std::unique_ptr<Source> src = zarnith::OpenFileSource(source);
    if (!src) return fc::kCannotOpenSource;
    return DecryptRun(*src, *zarnith::CallbackSink(write), control);
}

int32_t FileCipher::Engine::EncryptMemory(std::span<const uint8_t> in, const std::string& name,
                                          std::vector<uint8_t>& out, const CipherControl* control) {
    if (key_failed_) return fc::kInternalError;
    return EncryptRun(*zarnith::MemorySource(in), name, *zarnith::VectorSink(out), control);
}

int32_t FileCipher::Engine::DecryptMemory(const char* password, std::span<const uint8_t> in,
                                          std::vector<uint8_t>& out, const DNA* dna,
                                          const CipherControl* control) {
    PrepareDecrypt(password, dna);
    return DecryptRun(*zarnith::MemorySource(in), *zarnith::VectorSink(out), control);
}
