#pragma once
// Calls against a local service with a state folder, for the tests of its folder: a request on a
// connection of its own, two signed-in contacts, a send, the pending queue, an upload over the file
// channel, and a small file system of the test's own (tmpfs, as root) to fill up and empty.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "localservice/LocalService.h"
#include "tests/localservice/TlsProbe.h"
#include "tests/support/TestSupport.h"

namespace statefolder {
namespace fs = std::filesystem;

struct Reply {
    int status = 0;
    QJsonObject body;
    QString Code() const { return body.value("CodError").toString(); }
};

inline Reply Post(const localservice::LocalService& service, const std::string& method,
                  const QJsonObject& body) {
    const std::string text = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
    tlsprobe::TlsClient client(service.port());
    if (!client.ok() || !client.Send(tlsprobe::PostHead(method, text.size()) + text)) return {};
    std::string replyBody;
    Reply r;
    r.status = client.ReadReply(&replyBody);
    r.body = QJsonDocument::fromJson(QByteArray::fromStdString(replyBody)).object();
    return r;
}

// Two accounts that are each other's contacts, signed in with fixed tokens ("token-<name>").
inline void AddPair(localservice::LocalService& service, const QString& a = "Ana", const QString& b = "Bob") {
    for (const auto& [name, other] : {std::pair{a, b}, std::pair{b, a}}) {
        localservice::ServiceUser u;
        u.username = name;
        u.email = name.toLower() + "@example.test";
        u.tokens.push_back("token-" + name);
        u.contacts[other.toLower()] = QJsonObject{{"state", "accepted"}, {"dna", "QUFB"}};
        service.AddUser(u);
    }
}

inline QJsonObject SendBody(const QString& from, const QString& to, const QString& content) {
    return {{"Usuario", from}, {"Token", "token-" + from}, {"Contacto", to}, {"Content", content}};
}

inline Reply Send(const localservice::LocalService& service, const QString& content) {
    return Post(service, "SendMessage", SendBody("Ana", "Bob", content));
}

inline std::vector<QString> Pending(const localservice::LocalService& service) {
    const Reply r = Post(service, "GetPendingMessages", {{"Usuario", "Bob"}, {"Token", "token-Bob"}});
    std::vector<QString> out;
    for (int i = 0; i < r.body.value("nmessages").toString().toInt(); ++i)
        out.push_back(r.body.value(QString::number(i)).toObject().value("Content").toString());
    return out;
}

inline std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (::recv(fd, &c, 1, 0) == 1 && c != '\n')
        if (c != '\r') line += c;
    return line;
}

// One upload over the file channel: the reply line that follows the bytes ("" when none came), or
// the go-ahead line when it was not "0".
inline std::string Upload(uint16_t port, const std::string& ticket, const std::vector<uint8_t>& bytes) {
    const int fd = tlsprobe::Connect(port);
    if (fd < 0) return {};
    const std::string header =
        R"({"User":"Ana","Token":")" + ticket + R"(","Resource":"SendMsgFile"})" + "\r\n";
    std::string reply;
    if (::send(fd, header.data(), header.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(header.size())) {
        const std::string goAhead = ReadLine(fd);
        if (goAhead.find("\"0\"") == std::string::npos)
            reply = goAhead;
        else if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()))
            reply = ReadLine(fd);
    }
    ::close(fd);
    return reply;
}

// An upload ticket of Ana's for a file of `size` bytes to Bob ("" when refused).
inline std::string UploadTicket(const localservice::LocalService& service, size_t size) {
    return Post(service, "ReserveSend",
                {{"User", "Ana"},
                 {"Contact", "Bob"},
                 {"Size", QString::number(size)},
                 {"Token", "token-Ana"},
                 {"Type", "0"},
                 {"FileName", "f.kxp"}})
        .body.value("Token")
        .toString()
        .toStdString();
}

inline size_t FilesIn(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// A small file system of its own (tmpfs, as root), filled up and emptied on demand.
class SmallDisk : public ::testing::Test {
  protected:
    virtual const char* Size() const { return "3m"; }
    void SetUp() override {
        mnt_ = dir_ / "disk";
        fs::create_directories(mnt_);
        const std::string options = std::string("size=") + Size() + ",mode=0700";
        if (::mount("tmpfs", mnt_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a small file system here";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(mnt_.c_str(), MNT_DETACH);
    }
    void Fill() {
        std::ofstream out(mnt_ / "filler", std::ios::binary | std::ios::app);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    void Empty() { fs::remove(mnt_ / "filler"); }
    // The whole file system read-only (true) or writable again.
    bool ReadOnly(bool on) {
        return ::mount(nullptr, mnt_.c_str(), nullptr, MS_REMOUNT | (on ? MS_RDONLY : 0), nullptr) == 0;
    }

    testsupport::TempDir dir_;
    fs::path mnt_;
    bool mounted_ = false;
};

}  // namespace statefolder
