#pragma once
// A scripted peer on 127.0.0.1 for the targets that drive a client over TCP: for each exchange it
// accepts one connection, reads the client's first line, sends the scripted bytes, closes its
// sending side and reads whatever the client still sends until it closes too (bounded in time).
// One thread serves every exchange of the process: starting a thread for each input would cost
// more than the exchange.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace fuzzsupport {

class LoopbackPeer {
  public:
    LoopbackPeer();  // listens on an ephemeral port; aborts when it cannot
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    uint16_t port() const { return port_; }
    // Serves the next connection with these bytes; Finish() waits for that exchange to end.
    void Serve(std::span<const uint8_t> script);
    void Finish();

  private:
    void Run();
    void Exchange();
    int listen_ = -1;
    uint16_t port_ = 0;
    std::vector<uint8_t> script_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool pending_ = false;  // an exchange is asked for or under way
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace fuzzsupport
