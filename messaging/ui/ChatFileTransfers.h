#pragma once
// The chat screen's file transfers, one at a time: sending a file from the open conversation and
// saving the file of a file bubble. The transfer in hand is shown on the host's progress overlay, whose
// cancel button asks it to stop; one cipher object serves the screen's life. GUI thread only; a worker
// reaches nothing but its own FileTransfer.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "messaging/ui/Uframecontactos_parts.h"

class FileCipher;
class FileTransfer;
namespace ui {
struct ProgressReading;
}

class ChatFileTransfers : public QObject {
    Q_OBJECT
  public:
    // screen: the chat screen, which the progress monitor lives with.
    ChatFileTransfers(contactos::ChatServices& services, QWidget* screen);
    ~ChatFileTransfers() override;

    // True from a transfer's start until its end has been handled.
    bool Running() const { return current_ != nullptr; }
    // Asks for a file and sends it to the open conversation's contact.
    void SendFile();
    // A click on a file bubble of the open conversation: the message's server id and the name as the
    // bubble shows it. Asks for a folder and saves the file there.
    void Receive(int messageId, const QString& shownName);

  signals:
    // A transfer ended (its overlay gone), before its outcome is told.
    void ended();
    // A file was sent to the contact (or failed to be).
    void sendEnded(int contactId);

  private:
    // Shows the overlay, starts its monitor and the worker (work), and returns at once.
    void Start(const std::shared_ptr<FileTransfer>& ft, std::function<void(FileTransfer&)> work);
    // What the monitor shows of the transfer in hand.
    void Read(ui::ProgressReading& r);
    void Finish(const std::shared_ptr<FileTransfer>& ft);

    contactos::ChatServices& services_;
    QWidget* screen_;
    std::unique_ptr<FileCipher> cipher_;
    std::shared_ptr<FileTransfer> current_;
    bool cancel_ = false;  // the overlay's cancel pressed for the transfer in hand
};
