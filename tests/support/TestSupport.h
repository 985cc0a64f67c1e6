#pragma once
// Helpers shared by every test program.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder of this test program's own as XDG_RUNTIME_DIR, where the private work folder then
// lives: made on the first call (call it before anything asks for the private folder), removed when the
// process that made it exits, so that what a test leaves there can be counted. The same on every call.
const std::filesystem::path& OwnRuntimeDir();

// A fresh folder for one test, removed with everything in it when the object goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::vector<uint8_t> ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);
// Deterministic pseudo-random bytes for test inputs (not for keys).
std::vector<uint8_t> PatternBytes(size_t n, uint32_t seed = 1);
// The folder of checked-in fixtures.
std::filesystem::path FixturesDir();
// Files directly inside a folder (names only), sorted.
std::vector<std::string> ListDir(const std::filesystem::path& dir);
// Leaves a Unix socket at path (bound, then closed: the entry stays); false when it could not.
bool MakeSocket(const std::filesystem::path& path);

// How far past its own limit a bounded wait may end on a machine however loaded. A test of a wait
// that a limit ends checks first what ended it (timed out, cancelled, closed); where only the time
// can tell that, it checks that the wait ended within LoadProofBound(limit): the limit many times
// over, as a loaded machine slows every step but none fifty-fold past the limit it waits on. The
// stand-in that would end a wait otherwise (a silent peer's own end, a drip's last byte) is further
// away still. This machine's speed is never asserted: speed goals are measured in bench/.
inline constexpr int kLoadMargin = 50;
template <class Rep, class Period>
constexpr std::chrono::milliseconds LoadProofBound(std::chrono::duration<Rep, Period> limit) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(limit) * kLoadMargin;
}
constexpr int64_t LoadProofBoundMs(int64_t limitMs) {
    return limitMs * kLoadMargin;
}

// Milliseconds of the steady clock since t0.
inline int64_t MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
        .count();
}

}  // namespace testsupport
