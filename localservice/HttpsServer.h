#pragma once
// The local service's HTTPS server: HTTP/1.1 over TLS on 127.0.0.1, POST requests with bodies.
//
// One reading thread takes every connection through its TLS hand-shake, its request head and its
// body without ever blocking on one of them: each connection has a deadline for the hand-shake and
// head together, one for the wait between two reads of a body, and one for an idle kept-alive
// connection, so a client that sends a byte now and then holds nothing but its socket. Only a request
// read whole goes to a worker, which runs the handler and writes the reply; a kept-alive connection
// then returns to the reading thread.
//
// Every body is capped (by its Content-Length, or counted as its chunks arrive), and the bodies of
// all requests in flight together are bounded (small ones always pass): a request past either bound
// is answered 413 or 503 and its connection closed.
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
    std::chrono::milliseconds keepAliveIdle{5000};
    std::chrono::milliseconds writeDeadline{30000};  // a whole reply
    size_t workers = 32;
    size_t maxConnections = 4096;  // beyond them, new connections wait in the listen queue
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

    int port() const { return port_; }
    void Start(Handler handler);
    // Closes every connection and joins every thread; a handler running finishes first.
    void Stop();

    // Body bytes held by requests in flight (for tests).
    size_t BodiesInFlight() const { return inFlight_.load(); }

  private:
    struct Conn;
    void ReadLoop();
    void WorkLoop();
    // Moves the connection on as far as its bytes allow; false when it is to be closed.
    bool Advance(Conn& c);
    bool ParseHead(Conn& c);
    bool TakeBody(Conn& c);
    // A short reply from the reading thread, after which the connection closes.
    void Refuse(Conn& c, int status);
    void Close(std::unique_ptr<Conn> c);
    bool WriteAll(Conn& c, const std::string& data);
    void Release(Conn& c);

    SSL_CTX* ctx_;
    HttpLimits limits_;
    Handler handler_;
    int listen_ = -1;
    int wake_ = -1;  // eventfd that wakes the reading thread
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> inFlight_{0};

    std::mutex mu_;
    std::condition_variable ready_;
    std::deque<std::unique_ptr<Conn>> work_;       // read whole, waiting for a worker
    std::vector<std::unique_ptr<Conn>> returned_;  // kept alive, back to the reading thread

    // Owned and joined here rather than listed with the program's threads: a program's exit path
    // waits for every listed thread, and tests run this service inside the program they test.
    std::thread reader_;
    std::vector<std::thread> workers_;
};

}  // namespace localservice
