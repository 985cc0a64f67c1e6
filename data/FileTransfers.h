#pragma once
// Chat file transfers: a one-use ticket reserved through the service ("ReserveSend" /
// "ReserveFile"), then one TCP connection to the service host's channel port (19198), through
// data/FileChannel.h. Part of the data module (Tdata::Files()). Both directions run wholly on the
// caller's thread and hold no lock of the module while the connection is in use. percent gets the
// share moved before each chunk; cancel is only read, at every wait and before each mebibyte.
// Either pointer may be null.
#include <QString>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "data/FileChannel.h"
#include "data/Udatamodule.h"

class FileTransfers {
  public:
    explicit FileTransfers(Tdata& dm) : dm_(dm) {}
    FileTransfers(const FileTransfers&) = delete;
    FileTransfers& operator=(const FileTransfers&) = delete;

    // Returns the new file message's server id (> 0). Failures are never positive, so none can be
    // taken for a stored message: -999 the file is missing, unreadable or 2 GiB or more, or no
    // ticket was granted; -5 the service refused it: the contact is not (or no longer) connected
    // with the user; -3 cancelled; -1 no connection, go-ahead refused, or the exchange failed.
    int32_t SendMsgFile(const QString& contact, const std::filesystem::path& path, std::atomic<int>* percent,
                        std::atomic<bool>* cancel);
    // Done when every byte has been written to destination, which is replaced only then; on any
    // other result destination is as it was and no partial file is left. Unavailable: no ticket
    // granted; Failed: no connection, an unusable size line, or the exchange failed;
    // DestinationRefused: destination cannot be written, or cancelled before the bytes; Cancelled:
    // cancelled during the bytes.
    filechannel::DownloadResult GetMsgFile(const std::filesystem::path& destination, int32_t id,
                                           std::atomic<int>* percent, std::atomic<bool>* cancel);
    // The same into fd, an empty private work file the caller made and removes on failure: written
    // with no sync and no rename, since nothing but this process ever reads it. The same results.
    filechannel::DownloadResult GetMsgFileInto(int fd, int32_t id, std::atomic<int>* percent,
                                               std::atomic<bool>* cancel);

    // For bytes that are made or taken while they move. halt (may be null) is the other side's own
    // end: once set, the transfer stops at its next wait as for a cancel.
    // SendMsgFile of `length` bytes pulled from read as they are made (see filechannel::ReadBytes),
    // reserved under `name`. The same results. ready (may be empty) is called once the ticket is
    // granted and before the connection is made, so that the reservation is done while the first
    // bytes are still being made: it waits for them, and false gives up without connecting
    // (kCancelled).
    int32_t SendMsgStream(const QString& contact, const QString& name, int64_t length,
                          const filechannel::ReadBytes& read, std::atomic<int>* percent,
                          std::atomic<bool>* cancel, const std::atomic<bool>* halt,
                          const std::function<bool()>& ready = {});
    // GetMsgFile into sink as the bytes arrive (see filechannel::ByteSink). The same results.
    filechannel::DownloadResult GetMsgStream(int32_t id, const filechannel::ByteSink& sink,
                                             std::atomic<int>* percent, std::atomic<bool>* cancel,
                                             const std::atomic<bool>* halt);

  private:
    filechannel::Endpoint FileChannelEndpoint() const;
    // The ticket for uploading `length` bytes to contact under name; empty when none is granted.
    // code (may be null) gets the reply's code.
    QString ReserveUpload(const QString& contact, const QString& name, int64_t length, int32_t* code);
    // The ticket for downloading file message id; empty when none is granted.
    QString ReserveDownload(int32_t id);

    Tdata& dm_;
};
