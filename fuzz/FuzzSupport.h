#pragma once
// Shared pieces of the fuzz targets: fixed keys that the seed maker uses too, a private scratch
// folder per process, and a check that stops the run with a message when an invariant breaks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "cipher/Dna.h"
#include "tests/support/TestDna.h"

namespace fuzzsupport {

// A DNA in the makers' ranges from a small linear congruential sequence; the targets and the seed
// maker agree on it through the seed value.
using testsupport::MakeDna;
// The DNA that keys every target that decrypts under a fixed key.
inline DNA FixedDna() {
    return MakeDna(20261212);
}

// The own private-key blob of the service target (a valid secp256k1 scalar, twice).
std::vector<uint8_t> FixedPrivateKeyBlob();

// A folder of this process under the private temporary folder, emptied at first use.
const std::filesystem::path& ScratchDir();
// The same on the memory file system where there is one (for targets that sync what they write:
// a disk makes each input slow), else ScratchDir().
const std::filesystem::path& MemoryScratchDir();
// Writes bytes to path (replacing it); aborts when that is impossible, since nothing can run then.
void WriteFileOrDie(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// Everything below dir is removed; dir stays.
void EmptyDir(const std::filesystem::path& dir);
// The entries directly inside dir.
std::vector<std::string> Entries(const std::filesystem::path& dir);

// The ".dna" file form of a record: 64 zero bytes, then the record. (Targets read such files with
// dnafile::Parse, as the screens do.)
std::vector<uint8_t> DnaFileBytes(const DNA& d);

// With VELMORANT_FUZZ_TRACE set, prints what a run came to (for checking that seeds reach the
// paths they are meant for); silent otherwise.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

[[noreturn]] void Fail(const char* what);
inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

}  // namespace fuzzsupport
