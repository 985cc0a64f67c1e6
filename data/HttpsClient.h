#pragma once
// The small HTTPS client under the service transport: one POST with a JSON body, TLS always
// verified, redirects followed only to HTTPS and only a few times, every wait bounded, and a cancel
// that cuts an exchange in flight from another thread. One object serves one thread at a time
// (the data module uses it under its server lock); Cancel may come from any thread.
#include <atomic>
#include <cstddef>
#include <string>

#include "data/ServiceTransport.h"

struct HttpsOptions {
    std::string caFile;  // PEM file of the only trusted CAs; "" uses the system's store
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 60000;  // the whole exchange, redirects included
    long maxRedirects = 5;
    size_t maxReplyBytes = 64u << 20;  // enforced while the body arrives
};

struct HttpsResult {
    bool ok = false;  // a complete HTTP reply arrived (any status)
    long status = 0;
    std::string body;
    std::string error;  // why not, for logs and tests; never shown to users
};

class HttpsClient {
  public:
    HttpsClient();
    ~HttpsClient();
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    // POST of body (JSON, UTF-8) to url, which must be an https address. Never raises.
    HttpsResult PostJson(const std::string& url, const std::string& body, const HttpsOptions& options);
    // Cuts the exchange in flight and fails every later one at once. Any thread.
    void Cancel();

  private:
    void* handle_ = nullptr;  // the easy handle of the exchanges
    void* multi_ = nullptr;   // runs it, keeps the open connections, and can be woken by Cancel
    std::atomic<bool> cancelled_{false};
};

// The service transport over HTTPS to one endpoint.
class HttpsTransport final : public ServiceTransport {
  public:
    explicit HttpsTransport(ServiceEndpoint endpoint) : endpoint_(std::move(endpoint)) {}
    std::optional<std::string> Post(const std::string& method, const std::string& body,
                                    std::size_t maxReplyBytes) override;
    void Cancel() override { client_.Cancel(); }

  private:
    const ServiceEndpoint endpoint_;
    HttpsClient client_;
};
