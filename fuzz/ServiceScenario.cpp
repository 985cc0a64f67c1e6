#include "fuzz/ServiceScenario.h"

namespace fuzzsupport {

std::string JoinReplies(ServiceCall call, const std::deque<std::string>& replies) {
    std::string out(1, static_cast<char>(call));
    for (size_t i = 0; i < replies.size(); ++i) {
        if (i > 0) out += kReplySeparator;
        out += replies[i];
    }
    return out;
}

std::deque<std::string> SplitReplies(std::span<const uint8_t> bytes) {
    std::deque<std::string> out;
    std::string current;
    for (const uint8_t b : bytes) {
        if (b == static_cast<uint8_t>(kReplySeparator)) {
            out.push_back(std::move(current));
            current.clear();
        } else {
            current += static_cast<char>(b);
        }
    }
    out.push_back(std::move(current));
    return out;
}

}  // namespace fuzzsupport
