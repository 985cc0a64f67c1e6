#pragma once
// The byte endpoints of the file cipher: where a layer's bytes come from (a file or memory, read at
// absolute offsets) and where they go (a file written beside its target and renamed over it, or a
// byte vector), and the threads that read the next chunk and write the last one meanwhile.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace zarnith {

class Source {
  public:
    virtual ~Source() = default;
    virtual int64_t Size() const = 0;
    // Reads up to n bytes at off; fewer at the end, -1 on error.
    virtual int64_t ReadAt(int64_t off, uint8_t* dst, int64_t n) = 0;
    // Whether ReadAt may be called from several threads at once, at any offsets.
    virtual bool ReadsAnywhere() const { return false; }
};

// Open() is called before the first Write; Commit() makes the bytes final (an uncommitted
// destination leaves nothing behind).
class Sink {
  public:
    virtual ~Sink() = default;
    virtual bool Open() = 0;
    virtual bool Write(const uint8_t* p, int64_t n) = 0;
    virtual bool Commit() { return true; }
    // The whole length the operation is about to write, told before Open() where it is known.
    virtual void Expect(int64_t /*length*/) {}
    // Asks, before Open(), for a large output to go past the page cache where the sink can.
    virtual void PreferDirect() {}
};

// nullptr when the file cannot be opened for reading.
std::unique_ptr<Source> OpenFileSource(const std::filesystem::path& path);
std::unique_ptr<Source> MemorySource(std::span<const uint8_t> bytes);
// `size` bytes pulled from `read` in order: each ReadAt must start where the last one ended, and
// fails (-1) when `read` gives 0 or less, or more than it was asked for, before n bytes are in.
std::unique_ptr<Source> StreamSource(int64_t size, std::function<int64_t(uint8_t*, int64_t)> read);
// The target is replaced only by Commit(), whole.
std::unique_ptr<Sink> AtomicFileSink(const std::filesystem::path& target);
// Writes into an existing file (truncated first, symbolic links refused) with no sync: its caller
// makes it durable. Commit() only checks that every write reached the file.
std::unique_ptr<Sink> PlainFileSink(const std::filesystem::path& target);
// `out` is replaced only by Commit().
std::unique_ptr<Sink> VectorSink(std::vector<uint8_t>& out);
// Hands every piece, in order, to `write`; a false from it fails the write.
std::unique_ptr<Sink> CallbackSink(std::function<bool(const uint8_t*, int64_t)> write);
// Writes at offset, offset + 1, ... of the caller's open descriptor, with no sync (the caller makes
// the bytes durable); written counts the bytes that reached it.
std::unique_ptr<Sink> DescriptorRangeSink(int fd, int64_t offset, int64_t* written);

// Writes one chunk on its own thread while the next chunk is being enciphered.
class AsyncWrite {
  public:
    AsyncWrite() = default;
    AsyncWrite(const AsyncWrite&) = delete;
    AsyncWrite& operator=(const AsyncWrite&) = delete;
    ~AsyncWrite();
    // False, and nothing started, when the write before failed.
    bool Start(Sink& out, const uint8_t* p, int64_t n);
    // False when the last write failed; what it raised (out of memory) is raised again here.
    bool Wait();

  private:
    std::thread thread_;
    bool failed_ = false;
    std::exception_ptr error_;
};

// Reads the next chunk on threads of its own while the current one is enciphered: a large chunk from a
// source that allows it in a few pieces side by side (copying a chunk out of the page cache on one
// thread took longer than the passes it ran beside).
class ReadAhead {
  public:
    ReadAhead() = default;
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    ~ReadAhead();
    void Start(Source& in, int64_t off, uint8_t* dst, int64_t n);
    // The bytes read, -1 after an error; what the read raised is raised again here.
    int64_t Join();

  private:
    static constexpr int kPieces = 4;
    struct Piece {
        std::thread thread;
        int64_t want = 0;
        int64_t got = 0;
        std::exception_ptr error;
    };
    void Finish();
    Piece pieces_[kPieces];
};

}  // namespace zarnith
