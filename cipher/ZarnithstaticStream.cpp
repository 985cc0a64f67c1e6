// The file cipher's entry points for a transfer that moves an encrypted file while it is being made
// or while it arrives: the encryption hands its output over in order as each chunk becomes final,
// with the whole length told first; the decryption takes its input as it comes. The bytes are those
// of EncryptFile and DecryptFile.
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "cipher/Zarnithstatic.h"
#include "cipher/internal/ZarnithstaticEngine.h"
#include "cipher/internal/ZarnithstaticIo.h"

namespace fc = filecipher;

namespace {

using BeginFn = std::function<bool(int64_t)>;
using WriteFn = std::function<bool(const uint8_t*, int64_t)>;
using ReadFn = std::function<int64_t(uint8_t*, int64_t)>;

// The encryption's output handed over: its length first, then exactly that many bytes. A length
// that does not come out as told is a failure, never a short or long stream taken as whole.
class HandOverSink final : public zarnith::Sink {
  public:
    HandOverSink(const BeginFn& begin, const WriteFn& write) : begin_(begin), write_(write) {}
    void Expect(int64_t length) override { length_ = length; }
    bool Open() override { return length_ >= 0 && begin_(length_); }
    // Called on the engine's writer thread or its own, one call at a time.
    bool Write(const uint8_t* p, int64_t n) override {
        if (n < 0 || n > length_ - written_) return false;
        written_ += n;
        return n == 0 || write_(p, n);
    }
    bool Commit() override { return written_ == length_; }

  private:
    const BeginFn& begin_;
    const WriteFn& write_;
    int64_t length_ = -1;
    int64_t written_ = 0;
};

// An encrypted file pulled in order as it arrives. The decryption reads its first bytes more than
// once (the signature, the headers, then the first chunk from where the headers end): those are
// kept; past them each read starts where the last one ended.
class ArrivingSource final : public zarnith::Source {
  public:
    ArrivingSource(int64_t size, const ReadFn& read)
        : size_(size),
          read_(read),
          head_(static_cast<size_t>(std::min<int64_t>(size, fc::kHeaderCapacity))) {}
    int64_t Size() const override { return size_; }
    int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) override {
        if (off < 0 || n < 0 || off > size_) return -1;
        n = std::min(n, size_ - off);
        const int64_t end = off + n;
        const int64_t kept = static_cast<int64_t>(head_.size());
        // The kept bytes, pulled as far as this read reaches into them.
        if (const int64_t upTo = std::min(end, kept); upTo > at_ && !Pull(head_.data() + at_, upTo - at_))
            return -1;
        int64_t done = 0;
        if (off < kept) {
            done = std::min(end, kept) - off;
            std::memcpy(dst, head_.data() + off, static_cast<size_t>(done));
        }
        if (off + done < end) {
            // Past the kept bytes a read starts where the stream stands: what is behind is gone.
            if (off + done != at_ || !Pull(dst + done, end - at_)) return -1;
        }
        return n;
    }
    // Reads whatever is left (a filler nobody needs) so that every byte is known to have come.
    bool Drain() {
        uint8_t scratch[65536];
        while (at_ < size_)
            if (!Pull(scratch, std::min<int64_t>(size_ - at_, sizeof scratch))) return false;
        return true;
    }
    bool failed() const { return failed_; }

  private:
    // The stream's next n bytes into dst.
    bool Pull(uint8_t* dst, int64_t n) {
        if (failed_) return false;
        for (int64_t got = 0; got < n;) {
            const int64_t k = read_(dst + got, n - got);
            if (k <= 0 || k > n - got) {
                failed_ = true;
                return false;
            }
            got += k;
        }
        at_ += n;
        return true;
    }

    const int64_t size_;
    const ReadFn& read_;
    std::vector<uint8_t> head_;
    int64_t at_ = 0;  // bytes pulled so far
    bool failed_ = false;
};

// The output is committed only once the whole stream has come: a transfer cut in its last bytes
// leaves nothing, as a file cut there would.
class DrainingSink final : public zarnith::Sink {
  public:
    DrainingSink(std::unique_ptr<zarnith::Sink> out, ArrivingSource& src) : out_(std::move(out)), src_(src) {}
    bool Open() override { return out_->Open(); }
    bool Write(const uint8_t* p, int64_t n) override { return out_->Write(p, n); }
    bool Commit() override { return src_.Drain() && out_->Commit(); }

  private:
    std::unique_ptr<zarnith::Sink> out_;
    ArrivingSource& src_;
};

}  // namespace

int32_t FileCipher::EncryptFileToStream(const std::filesystem::path& source, const BeginFn& begin,
                                        const WriteFn& write, const CipherControl* control) {
    try {
        Engine& e = *engine_;
        if (e.key_failed_) return fc::kInternalError;
        if (!e.keyed_) return fc::kNotKeyed;
        if (!e.dna_ok_) return fc::kUnusableDna;
        if (!begin || !write) return fc::kCannotOpenTarget;
        const std::unique_ptr<zarnith::Source> src = zarnith::OpenFileSource(source);
        if (!src) return fc::kCannotOpenSource;
        HandOverSink dst(begin, write);
        return e.EncryptRun(*src, source.filename().string(), dst, control);
    } catch (...) {
        return fc::kInternalError;
    }
}

int32_t FileCipher::DecryptStreamToFile(const char* password, int64_t size, const ReadFn& read,
                                        const std::filesystem::path& target, const DNA* dna,
                                        const CipherControl* control) {
    try {
        Engine& e = *engine_;
        e.PrepareDecrypt(password, dna);
        if (size < 0 || !read) return fc::kCannotOpenSource;
        ArrivingSource src(size, read);
        DrainingSink dst(control && control->caller_commits ? zarnith::PlainFileSink(target)
                                                            : zarnith::AtomicFileSink(target),
                         src);
        const int32_t code = e.DecryptRun(src, dst, control);
        // The stream broke in the bytes after the last chunk: a read failure, as anywhere else.
        if (code == fc::kWriteFailed && src.failed()) return fc::kCannotReadInput;
        return code;
    } catch (...) {
        return fc::kInternalError;
    }
}
