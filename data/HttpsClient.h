#pragma once
// The small HTTPS client under the service transport: one POST with a JSON body, TLS always
// verified, redirects followed only to HTTPS and only a few times, every wait bounded.
// One object serves one thread at a time (the data module uses it under its server lock).
#include <cstddef>
#include <string>

struct HttpsOptions {
    std::string caFile;  // PEM file of the only trusted CAs; "" uses the system's store
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 60000;  // the whole exchange, redirects included
    long maxRedirects = 5;
    size_t maxReplyBytes = 64u << 20;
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

  private:
    void* handle_ = nullptr;  // the connection-keeping easy handle
};
