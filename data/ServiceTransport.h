#pragma once
// The seam between the data module and the service: one POST of a JSON body to a method and one
// reply body back. The module makes an HTTPS transport to its endpoint unless its options bring
// another one (tests, fuzz targets).
#include <cstddef>
#include <optional>
#include <string>

struct ServiceEndpoint {
    // "https://<host>:<port>/", to which the method name is appended. Empty: the settings file's
    // host on the service port.
    std::string baseUrl;
    // PEM file of the only trusted CAs. Empty: the settings file's, else the system's store.
    std::string caFile;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 60000;  // the whole exchange, redirects included
};

class ServiceTransport {
  public:
    ServiceTransport() = default;
    virtual ~ServiceTransport() = default;
    ServiceTransport(const ServiceTransport&) = delete;
    ServiceTransport& operator=(const ServiceTransport&) = delete;

    // POSTs body (JSON, UTF-8) to the method and returns the reply body once the whole reply has
    // arrived, whatever its HTTP status. nullopt when there is none: no connection, TLS refused,
    // time-out, cancelled, or a body longer than maxReplyBytes (reading stops there). The data
    // module calls it under its server lock, one exchange at a time.
    virtual std::optional<std::string> Post(const std::string& method, const std::string& body,
                                            std::size_t maxReplyBytes) = 0;
    // Cuts the exchange in flight and fails every later one at once. Any thread, any time.
    virtual void Cancel() = 0;
};
