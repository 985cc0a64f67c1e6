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
    // Receives the file name recorded in an encrypted file, reduced to one safe path component
    // (empty when nothing safe is left), cut to name_capacity - 1 bytes on a UTF-8 boundary and
    // NUL-terminated. Not used when encrypting.
    char* name = nullptr;
    size_t name_capacity = 0;
    // The caller takes over durability (EncryptFile / DecryptFile): the output is written straight
    // into `target`, which must be an empty regular file the caller made (a work sibling of the real
    // destination), with no sync and no rename. The caller syncs it (one sync for many files), renames
    // it into place and removes it on failure, when it may hold partial bytes. The bytes written are
    // the same as without it.
    bool caller_commits = false;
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
    kInternalError = 28,  // out of memory (or of threads) inside the engine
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

// One job of a caller's, from start to end: its files' operations and the work around them (the
// commits, the unpacking). What the cipher keeps for its next operation is not given back while a job
// runs, and the idle release, which also gives the heap's free pages back, is timed from its end, so
// that what the job freed after its last operation goes back too.
class JobScope {
  public:
    JobScope() noexcept;
    ~JobScope();
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;
};

}  // namespace filecipher

// The engine object: SetKey, then EncryptFile (or EncryptMemory) once per file; or DecryptFile (or
// DecryptMemory) on its own. Every operation returns a code and never raises: out of memory gives
// kInternalError with no output left.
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
    // DecryptFile into a stream: `write` gets the plaintext in order, a piece at a time, on a thread
    // of the engine's, and nothing else is written. A false from it ends the decryption with
    // kWriteFailed. Nothing is handed over before the key is known to be right; after a later
    // failure (a read error, an abort) the pieces handed over are a prefix of the plaintext.
    [[nodiscard]] int32_t DecryptFileToStream(const char* password, const std::filesystem::path& source,
                                              const std::function<bool(const uint8_t*, int64_t)>& write,
                                              const DNA* dna, const CipherControl* control);
    // EncryptFile of `size` bytes that `read` hands over in order (it fills up to n bytes and
    // returns how many; 0 or less is a failure), as if they were a file whose name is `name`: the
    // same bytes in `target` and the same codes. It is called on a thread of the engine's, never two
    // calls at once; a failing or short read gives kCannotReadInput and leaves nothing in `target`.
    [[nodiscard]] int32_t EncryptStreamToFile(int64_t size,
                                              const std::function<int64_t(uint8_t*, int64_t)>& read,
                                              const std::string& name, const std::filesystem::path& target,
                                              const CipherControl* control);
    // For a transfer that moves an encrypted file while it is being made or while it arrives.
    // EncryptFile of `source` handed over instead of written: `begin` gets the encrypted file's whole
    // length once both headers are drawn, before any byte (a false from it gives kCannotOpenTarget);
    // then `write` gets exactly that many bytes, the same as EncryptFile writes, in order, a chunk at a
    // time as each becomes final, on the caller's thread or one of the engine's, never two calls at
    // once (a false gives kWriteFailed). After a failure what was handed over is a prefix, for the
    // caller to discard.
    [[nodiscard]] int32_t EncryptFileToStream(const std::filesystem::path& source,
                                              const std::function<bool(int64_t)>& begin,
                                              const std::function<bool(const uint8_t*, int64_t)>& write,
                                              const CipherControl* control);
    // DecryptFile of an encrypted file of `size` bytes that `read` hands over in order as they arrive
    // (it fills up to n bytes and returns how many, waiting for them; 0 or less is a failure), on the
    // caller's thread or one of the engine's, never two calls at once: the same plaintext in `target`
    // and the same codes, a failing read giving kCannotOpenInput or kCannotReadInput. Every one of the
    // `size` bytes is read before `target` is replaced, so a stream cut short never leaves an output.
    [[nodiscard]] int32_t DecryptStreamToFile(const char* password, int64_t size,
                                              const std::function<int64_t(uint8_t*, int64_t)>& read,
                                              const std::filesystem::path& target, const DNA* dna,
                                              const CipherControl* control);
    // EncryptFile into the caller's open descriptor from byte `offset` on (a container holding many
    // files), with no sync: the caller makes the bytes durable, and treats what lies past offset as
    // garbage on failure. written gets the bytes written (the encrypted file's length on success).
    [[nodiscard]] int32_t EncryptFileInto(const std::filesystem::path& source, int fd, int64_t offset,
                                          const CipherControl* control, int64_t* written);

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
    void SetThreads(unsigned n);

    // The key schedule, header routines and chunk loop: the engine's own units only.
    class Engine;

  private:
    // Tests freeze the key schedule's outputs and put failing devices in the engine's way.
    friend struct FileCipherTestPeer;
    std::unique_ptr<Engine> engine_;
};
