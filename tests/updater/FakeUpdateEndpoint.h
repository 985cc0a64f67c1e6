#pragma once
// A stand-in update endpoint on 127.0.0.1 and an ephemeral port. It serves one connection following
// a script and records every byte the client sends. Every wait is bounded in time.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace updatertest {

struct EndpointScript {
    // Sent as is after the request line has arrived; include the line end.
    std::string reply;
    std::vector<uint8_t> payload;
    // Paced: waits for the two "OK" lines, then sends 64000-byte chunks, each after the previous "OK".
    // Eager: sends the reply, the payload and the trailer at once.
    bool paced = true;
    // Payload bytes actually sent before the endpoint stops sending.
    size_t sendOnly = std::numeric_limits<size_t>::max();
    // Bytes after the payload (eager only).
    std::vector<uint8_t> trailer;
    // Never answer the request (until the endpoint is destroyed).
    bool stallBeforeReply = false;
    // After sendOnly bytes keep the connection open without sending instead of closing it.
    bool stallAfterSending = false;
    // Eager only: send the reply and the payload one byte at a time, this many ms apart, never
    // silent long enough to look stalled.
    int dripEveryMs = 0;
};

class FakeUpdateEndpoint {
  public:
    explicit FakeUpdateEndpoint(EndpointScript script);
    ~FakeUpdateEndpoint();
    FakeUpdateEndpoint(const FakeUpdateEndpoint&) = delete;
    FakeUpdateEndpoint& operator=(const FakeUpdateEndpoint&) = delete;

    uint16_t port() const { return port_; }
    // Waits (bounded) until the session is over and returns all the client sent.
    std::string Received();

    static std::string RequestLine() { return "{\"Resource\":\"GetVelmorantUpdate\",\"Arch\":\"x86\"}\r\n"; }

  private:
    void Serve();
    bool ReadUntilLines(int fd, size_t lines);
    void Drain(int fd);
    bool SendAll(int fd, const uint8_t* data, size_t n);
    void WaitForStop();

    EndpointScript script_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable stopCv_;
    std::string received_;
    std::thread thread_;
};

// A loopback port on which nothing listens.
uint16_t ClosedPort();

}  // namespace updatertest
