#pragma once
// A small blocking IPv4 TCP client for the update exchange. Every wait is bounded: the connect by its
// own time-out, each read call by the read time-out, so a stalled endpoint ends the exchange.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

class TcpClient {
  public:
    enum class ReadStatus { Ok, Closed, TimedOut, TooLong, Error };

    TcpClient() = default;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;
    ~TcpClient();

    // host is a dotted IPv4 address. False when no connection was made within the time-out.
    [[nodiscard]] bool Connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout);
    bool Connected() const { return fd_ >= 0; }
    void Close();

    void SetReadTimeout(std::chrono::milliseconds timeout) { readTimeout_ = timeout; }

    // Sends text followed by CR LF.
    [[nodiscard]] bool WriteLine(std::string_view text);

    // Reads up to LF; the LF and a CR right before it are dropped. A line of more than maxBytes
    // before its LF is TooLong. The whole line has to arrive within one read time-out.
    [[nodiscard]] ReadStatus ReadLine(std::string& line, size_t maxBytes);

    // Reads exactly out.size() bytes (first those already buffered) within one read time-out.
    [[nodiscard]] ReadStatus ReadExact(std::span<uint8_t> out);

  private:
    // Appends what the socket has to buffer_, waiting until the deadline at most.
    ReadStatus Fill(std::chrono::steady_clock::time_point deadline);
    // Waits until fd_ is readable (or writable); false on time-out or error.
    bool WaitFor(short events, std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::chrono::milliseconds readTimeout_{30000};
    std::vector<uint8_t> buffer_;
    size_t start_ = 0;  // first unread byte in buffer_
};

}  // namespace updater
