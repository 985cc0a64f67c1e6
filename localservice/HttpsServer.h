#pragma once
// The local service's HTTPS server: HTTP/1.1 over TLS on 127.0.0.1, POST requests with bodies, served
// by Boost.Asio (one event loop thread, every read and write asynchronous) with Boost.Beast parsing
// the requests.
//
// Each connection is a session that owns its reads and writes. Nothing a client does holds a thread:
// the hand-shake and the request head share one deadline, a body has one for the wait between two
// reads and the request as a whole one more, a kept-alive connection one for its idle time, a reply
// is written under a deadline of its own, and a connection the service ends gets a TLS close under a
// short one. Only a request read whole goes to the handler pool; its reply is written by the event
// loop.
//
// Every body is capped (by its Content-Length, or counted as its chunks arrive), and the bodies of
// all requests in flight together are bounded (small ones always pass): a request past either bound
// is answered 413 or 503 and its connection closed. Replies waiting for their readers are bounded
// together too: past the bound, the readers that stalled longest are dropped, and new requests wait
// (or are answered 503) until replies have gone out.
//
// Connections are bounded in all and per client address; at either bound a new connection takes the
// place of the one that has waited longest on its client (an idle one first).
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace localservice {

struct HttpRequest {
    std::string method;  // "POST", "GET", ...
    std::string path;    // decoded, without the query
    std::string contentType;
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::string location;  // sent as Location when not empty
    // A cut reply: this length is promised, the body sent, and the connection closed.
    std::optional<size_t> promisedLength;
};

struct HttpLimits {
    size_t maxHead = 16 * 1024;
    size_t maxBody = 4u << 20;
    size_t bodiesInFlight = 32u << 20;             // all bodies being read or served, together...
    size_t smallBody = 64 * 1024;                  // ...except that a body this small is always taken
    std::chrono::milliseconds headDeadline{5000};  // from the connection (or its next request's first byte)
    std::chrono::milliseconds readIdle{5000};      // longest wait for more of a body
    std::chrono::milliseconds requestDeadline{30000};  // a request's head and body together
    std::chrono::milliseconds keepAliveIdle{5000};
    std::chrono::milliseconds writeDeadline{30000};  // a whole reply
    std::chrono::milliseconds writeIdle{5000};       // longest wait for the client to take more of it
    size_t repliesHeld = 32u << 20;                  // reply bytes not yet taken by their clients, together
    std::chrono::milliseconds stallGrace{1000};  // a reader this long without progress makes way for others
    size_t workers = 32;
    size_t maxConnections = 4096;  // lowered to what the process's open-files limit allows
    size_t maxPerAddress = 512;    // connections of one client address
};

class HttpsServer {
  public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    // Takes ownership of ctx (the certificate and key loaded). Binds 127.0.0.1:port (0: an ephemeral
    // one); throws std::runtime_error when it cannot.
    HttpsServer(SSL_CTX* ctx, int port, HttpLimits limits);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    int port() const;
    void Start(Handler handler);
    // Closes every connection and joins every thread; a handler running finishes first.
    void Stop();

    // Body bytes held by requests in flight (for tests).
    size_t BodiesInFlight() const;
    // Connections open now (for tests).
    size_t Connections() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// Raises the process's soft open-files limit to its hard one, so that a connection flood meets the
// service's own bounds before the system's; returns the soft limit in force afterwards.
size_t RaiseOpenFilesLimit();

}  // namespace localservice
