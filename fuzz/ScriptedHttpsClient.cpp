// Linked into the service target in place of the real HTTPS client, so that every reply-handling
// path of the data module runs on crafted bodies without a network.
#include "fuzz/ScriptedHttpsClient.h"
#include "data/HttpsClient.h"

namespace fuzzsupport {
namespace {
std::deque<std::string> g_replies;
std::vector<std::string> g_methods;
}  // namespace

void ScriptReplies(std::deque<std::string> bodies) {
    g_replies = std::move(bodies);
    g_methods.clear();
}

const std::vector<std::string>& ScriptedMethods() {
    return g_methods;
}

}  // namespace fuzzsupport

HttpsClient::HttpsClient() {
    handle_ = nullptr;
}
HttpsClient::~HttpsClient() = default;

HttpsResult HttpsClient::PostJson(const std::string& url, const std::string& /*body*/,
                                  const HttpsOptions& /*options*/) {
    using namespace fuzzsupport;
    g_methods.push_back(url.substr(url.rfind('/') + 1));
    HttpsResult r;
    if (g_replies.empty()) {
        r.error = "no connection";
        return r;
    }
    r.ok = true;
    r.status = 200;
    r.body = std::move(g_replies.front());
    g_replies.pop_front();
    return r;
}
