// The file cipher's body: each layer's body is cut into chunks, and each chunk is permuted
// byte-wise, transposed bit-wise in 500 -> 512-byte blocks and XORed with the key table. Here the
// chunk lengths, the chunk buffers and the entry points; the two chunk loops are in
// ZarnithstaticPasses.cpp.
#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include "cipher/internal/ZarnithstaticEngine.h"
#include "platform/SecureWipe.h"

using zarnith::Fail;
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
    std::copy_n(block_order_.data(), 1024, c.order);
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

bool FileCipher::Engine::KeyStateFrom(const char* password, const DNA* dna) const {
    if (!key_ready_ || (password != nullptr) != source_has_password_) return false;
    if (password) {
        // Only the first seven characters key the engine.
        char seven[8] = {};
        for (int i = 0; i < 7 && password[i]; ++i) seven[i] = password[i];
        if (std::memcmp(seven, source_password_.data(), sizeof seven) != 0) return false;
    }
    return std::memcmp(dna, &source_dna_, sizeof(DNA)) == 0;
}

void FileCipher::Engine::RememberKeySource(const char* password, const DNA* dna) {
    source_dna_ = *dna;
    platform::SecureWipe(source_password_.data(), sizeof source_password_);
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
    DigestDna(dna, digest_.data());
    dna_ = *dna;
    ForgetShuffleTables();
    dna_ok_ = fc::DnaUsable(dna_);
    if (!dna_ok_) return fc::kUnusableDna;
    SetPassword(password);
    RememberKeySource(password, dna);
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
