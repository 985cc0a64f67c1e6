#include "fuzz/ScriptedHttpsClient.h"

namespace fuzzsupport {

void ScriptedTransport::Script(std::deque<std::string> bodies) {
    replies_ = std::move(bodies);
    methods_.clear();
}

std::optional<std::string> ScriptedTransport::Post(const std::string& method, const std::string& /*body*/,
                                                   std::size_t maxReplyBytes) {
    methods_.push_back(method);
    if (cancelled_ || replies_.empty()) return std::nullopt;
    std::string reply = std::move(replies_.front());
    replies_.pop_front();
    // As the HTTPS transport does, a body over the method's cap is no reply.
    if (reply.size() > maxReplyBytes) return std::nullopt;
    return reply;
}

}  // namespace fuzzsupport
