#include "data/ServiceSession.h"

std::optional<std::string> ServiceSession::Exchange(const std::string& method, const std::string& body,
                                                    std::size_t maxReplyBytes, uint64_t& order) {
    if (closed_) return std::nullopt;
    std::lock_guard lk(serverLock_);
    order = ++exchanges_;
    // Checked again under the lock: a close that came while this caller waited its turn wins.
    if (closed_) return std::nullopt;
    return transport_->Post(method, body, maxReplyBytes);
}

void ServiceSession::Close() {
    closed_ = true;
    transport_->Cancel();
}

bool ServiceSession::KeepTokenInOrder(uint64_t order, const std::function<void()>& store) {
    std::lock_guard lk(renewLock_);
    if (order <= keptTokenOrder_) return false;
    keptTokenOrder_ = order;
    store();
    return true;
}
