// The local service's file channel as any local process can reach it: one connection per input that
// sends the input's first line as the header line and the rest as the bytes that follow, then closes
// its sending side and reads what the channel answers until it closes. "@T@" in the header line is
// replaced by a fresh ticket of the user "ana" (an upload's when the line names "SendMsgFile", else a
// download's of the one stored file), so that inputs reach past the ticket check. The channel must
// answer every header with a JSON line whose "CodError" is decimal text (or close at once on a line
// longer than it takes), refuse with {"CodError":"-2"} a header that names neither transfer, and keep
// serving.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "localservice/FileChannelService.h"

namespace {

using namespace fuzzsupport;

constexpr int64_t kStoredId = 1;
constexpr size_t kLargestUpload = 4096;
const std::string kTicketMark = "@T@";

// A channel of its own every so often: stored uploads and tickets of refused headers pile up in it.
std::unique_ptr<localservice::FileChannelService> NewChannel() {
    auto channel = std::make_unique<localservice::FileChannelService>();
    channel->Store({kStoredId, "ana", "bob", "note.txt", {'h', 'e', 'l', 'l', 'o'}});
    return channel;
}

// Sends everything, closes the sending side and reads until the channel closes (bounded).
std::string Exchange(uint16_t port, const std::string& out) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Check(fd >= 0, "no socket");
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // Each connection from another loopback address: the channel closes first, so each one it served
    // stays in TIME_WAIT for a minute, and one source address would run out of ports at this pace.
    static uint32_t sources = 0;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7F010000u | (sources++ % 0xFFFEu + 1));
    Check(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0,
          "no loopback address to connect from");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Check(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0,
          "the channel takes no connection");
    size_t sent = 0;
    while (sent < out.size()) {
        const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the channel may close before it has taken everything
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string in;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<localservice::FileChannelService> channel = NewChannel();
    static size_t runs = 0;
    if (++runs % 1024 == 0) channel = NewChannel();

    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lf = input.find('\n');
    std::string line = input.substr(0, lf);
    const std::string rest = lf == std::string::npos ? std::string() : input.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();

    const size_t mark = line.find(kTicketMark);
    const bool ticketed = mark != std::string::npos;
    if (ticketed) {
        const bool upload = line.find("SendMsgFile") != std::string::npos;
        const std::string ticket =
            upload ? channel->TicketForUpload("ana", "bob",
                                              static_cast<int64_t>(std::min(rest.size(), kLargestUpload)),
                                              "f.bin", 100 + static_cast<int64_t>(runs))
                   : channel->TicketForDownload("ana", kStoredId).value_or("");
        line.replace(mark, kTicketMark.size(), ticket);
    }

    const std::string reply = Exchange(channel->port(), line + "\r\n" + rest);
    Trace("header %s -> %s", line.substr(0, 120).c_str(), reply.substr(0, 120).c_str());
    if (reply.empty()) return 0;  // a line longer than the channel takes ends the connection
    const std::string first = reply.substr(0, reply.find("\r\n"));
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(first)).object();
    bool decimal = false;
    (void)answer.value("CodError").toString().toLongLong(&decimal);
    Check(answer.value("CodError").isString() && decimal, "the first answer is not a JSON line with a code");
    const QString resource =
        QJsonDocument::fromJson(QByteArray::fromStdString(line)).object().value("Resource").toString();
    if (resource != "SendMsgFile" && resource != "GetMsgFile")
        Check(first == R"({"CodError":"-2"})", "a header that names no transfer was not refused");
    return 0;
}
