#pragma once
// The service transport of the service target: it hands out scripted reply bodies, one per
// exchange, in order, so that every reply-handling path of the data module runs on crafted bodies
// without a network. When the script runs out every further exchange fails as an unreachable
// service would.
#include <deque>
#include <string>
#include <vector>

#include "data/ServiceTransport.h"

namespace fuzzsupport {

class ScriptedTransport final : public ServiceTransport {
  public:
    void Script(std::deque<std::string> bodies);
    // The methods asked for since the last Script.
    const std::vector<std::string>& Methods() const { return methods_; }

    std::optional<std::string> Post(const std::string& method, const std::string& body,
                                    std::size_t maxReplyBytes) override;
    void Cancel() override { cancelled_ = true; }

  private:
    std::deque<std::string> replies_;
    std::vector<std::string> methods_;
    bool cancelled_ = false;
};

}  // namespace fuzzsupport
