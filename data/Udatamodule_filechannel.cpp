// Chat file transfers: a one-use ticket reserved through the service, then the bytes over the
// channel's own TCP connection. No lock of the module is held while the connection is in use.
#include <fcntl.h>
#include <sys/stat.h>

#include <QJsonObject>
#include <exception>

#include "data/ChatMessages.h"
#include "data/FileChannel.h"
#include "data/FileTransfers.h"
#include "data/Udatamodule.h"
#include "platform/FileIo.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// The ticket of a granted reservation; empty when the reply grants none.
QString TicketOf(const QJsonObject& reply) {
    if (Tdata::ReplyCode(reply) != 0) return {};
    const QJsonValue t = reply.value("Token");
    return t.isString() ? t.toString() : QString();
}

// An upload without a ticket: refused because the receiver is no connected contact, or for want of
// a usable grant.
int32_t Unreserved(int32_t code) {
    return code == ChatMessages::kNotConnected ? filechannel::kNotConnected : filechannel::kUnavailable;
}

}  // namespace

filechannel::Endpoint FileTransfers::FileChannelEndpoint() const {
    filechannel::Endpoint e;
    e.host = (dm_.fileChannel_.host.isEmpty() ? dm_.GetServiceHost() : dm_.fileChannel_.host).toStdString();
    if (dm_.fileChannel_.port != 0) e.port = dm_.fileChannel_.port;
    e.limits = dm_.fileChannel_.limits;
    return e;
}

int32_t FileTransfers::SendMsgFile(const QString& contact, const fs::path& path, std::atomic<int>* percent,
                                   std::atomic<bool>* cancel) {
    try {
        // One descriptor from the size check to the last chunk, so what is sent is what was measured.
        platform::FileHandle file(platform::OpenByMode(path, "rb"));
        struct stat st {};
        if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
            return filechannel::kUnavailable;
        const int64_t length = st.st_size;
        // The channel carries sizes as signed 32-bit counts; a larger file would travel with a wrong one.
        if (length > filechannel::kMaxFileBytes) return filechannel::kUnavailable;

        int32_t refusal = 0;
        const QString ticket =
            ReserveUpload(contact, QString::fromStdString(path.filename().string()), length, &refusal);
        if (ticket.isEmpty()) return Unreserved(refusal);

        return filechannel::Upload(FileChannelEndpoint(), dm_.CurrentUser().username, ticket, file.get(),
                                   length, percent, cancel);
    } catch (const std::exception&) {
        VLOG_CAUGHT();
        return filechannel::kUploadFailed;
    }
}

QString FileTransfers::ReserveUpload(const QString& contact, const QString& name, int64_t length,
                                     int32_t* code) {
    QJsonObject request;
    request["User"] = dm_.CurrentUser().username;
    request["Contact"] = contact;
    request["Size"] = QString::number(length);
    request["Token"] = dm_.SessionToken();
    request["Type"] = "0";
    request["FileName"] = name;
    const QJsonObject reply = dm_.PostJson(request, "ReserveSend");
    if (code != nullptr) *code = Tdata::ReplyCode(reply);
    return TicketOf(reply);
}

int32_t FileTransfers::SendMsgStream(const QString& contact, const QString& name, int64_t length,
                                     const filechannel::ReadBytes& read, std::atomic<int>* percent,
                                     std::atomic<bool>* cancel, const std::atomic<bool>* halt,
                                     const std::function<bool()>& ready) {
    try {
        // The channel carries sizes as signed 32-bit counts; a larger file would travel with a wrong one.
        if (length < 0 || length > filechannel::kMaxFileBytes || !read) return filechannel::kUnavailable;
        // Cancelled before the ticket: the service is not even asked.
        if (cancel != nullptr && cancel->load()) return filechannel::kCancelled;
        int32_t refusal = 0;
        const QString ticket = ReserveUpload(contact, name, length, &refusal);
        if (ticket.isEmpty()) return Unreserved(refusal);
        if (ready && !ready()) return filechannel::kCancelled;
        return filechannel::UploadStream(FileChannelEndpoint(), dm_.CurrentUser().username, ticket, read,
                                         length, percent, cancel, halt);
    } catch (const std::exception&) {
        VLOG_CAUGHT();
        return filechannel::kUploadFailed;
    }
}

QString FileTransfers::ReserveDownload(int32_t id) {
    QJsonObject request;
    request["User"] = dm_.CurrentUser().username;
    request["Token"] = dm_.SessionToken();
    request["ID"] = QString::number(id);
    return TicketOf(dm_.PostJson(request, "ReserveFile"));
}

filechannel::DownloadResult FileTransfers::GetMsgFile(const fs::path& destination, int32_t id,
                                                      std::atomic<int>* percent, std::atomic<bool>* cancel) {
    try {
        const QString ticket = ReserveDownload(id);
        if (ticket.isEmpty()) return filechannel::DownloadResult::Unavailable;
        return filechannel::Download(FileChannelEndpoint(), dm_.CurrentUser().username, ticket, destination,
                                     percent, cancel);
    } catch (const std::exception&) {
        VLOG_CAUGHT();
        return filechannel::DownloadResult::Failed;
    }
}

filechannel::DownloadResult FileTransfers::GetMsgFileInto(int fd, int32_t id, std::atomic<int>* percent,
                                                          std::atomic<bool>* cancel) {
    try {
        const QString ticket = ReserveDownload(id);
        if (ticket.isEmpty()) return filechannel::DownloadResult::Unavailable;
        return filechannel::DownloadInto(FileChannelEndpoint(), dm_.CurrentUser().username, ticket, fd,
                                         percent, cancel);
    } catch (const std::exception&) {
        VLOG_CAUGHT();
        return filechannel::DownloadResult::Failed;
    }
}

filechannel::DownloadResult FileTransfers::GetMsgStream(int32_t id, const filechannel::ByteSink& sink,
                                                        std::atomic<int>* percent, std::atomic<bool>* cancel,
                                                        const std::atomic<bool>* halt) {
    try {
        const QString ticket = ReserveDownload(id);
        if (ticket.isEmpty()) return filechannel::DownloadResult::Unavailable;
        return filechannel::DownloadStream(FileChannelEndpoint(), dm_.CurrentUser().username, ticket, sink,
                                           percent, cancel, halt);
    } catch (const std::exception&) {
        VLOG_CAUGHT();
        return filechannel::DownloadResult::Failed;
    }
}
