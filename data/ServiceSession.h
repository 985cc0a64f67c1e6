#pragma once
// The data module's side of the service session: the transport, the server lock that makes one
// exchange at a time, the order in which exchanges were made (so that a token from an older reply
// never replaces a newer one), and the close that the module's shutdown uses.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "data/ServiceTransport.h"

class ServiceSession {
  public:
    explicit ServiceSession(std::shared_ptr<ServiceTransport> transport) : transport_(std::move(transport)) {}

    // One exchange under the server lock; order gets its place among all exchanges. nullopt when
    // the transport had no reply, and at once once the session is closed.
    std::optional<std::string> Exchange(const std::string& method, const std::string& body,
                                        std::size_t maxReplyBytes, uint64_t& order);
    // Refuses every later exchange and cuts the one in flight. Idempotent; any thread.
    void Close();
    bool IsClosed() const { return closed_; }

    // Runs store (which keeps a token) only when no later exchange's token was kept before, and
    // holds the ordering lock while it runs, so that memory and the store get tokens in the same
    // order. true when it ran.
    bool KeepTokenInOrder(uint64_t order, const std::function<void()>& store);

  private:
    const std::shared_ptr<ServiceTransport> transport_;
    std::atomic<bool> closed_{false};
    std::mutex serverLock_;
    uint64_t exchanges_ = 0;  // under serverLock_
    std::mutex renewLock_;    // taken before any other lock of the module
    uint64_t keptTokenOrder_ = 0;
};
