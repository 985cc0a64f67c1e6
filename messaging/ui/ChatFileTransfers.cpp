// Sending a file from the open conversation and saving the file of a file bubble. Each transfer runs
// on a worker; a 30 ms timer on the GUI thread shows its progress in the host's progress overlay, which
// covers the window (so only one transfer runs at a time) and whose cancel button stops it. The click that
// starts a transfer returns at once; its end is handled in a queued call, so nothing of the clicked bubble is
// used once the conversation may have been rebuilt.
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "cipher/Zarnithstatic.h"
#include "data/Udatamodule.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/Ufiletransfer.h"
#include "messaging/ui/ChatFileTransfers.h"
#include "messaging/ui/ChatHost.h"
#include "platform/DayCount.h"
#include "platform/GuiThread.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/ProgressMonitor.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ugeneralthread.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

// One transfer: what the worker needs and reports, shared by the worker, the monitor and the end.
class FileTransfer {
  public:
    bool sending = true;
    int contactId = -1;
    QString contact;               // the contact's user name: whose key
    QString name;                  // the file's name as its message holds it
    std::filesystem::path source;  // sending: the chosen file
    std::filesystem::path folder;  // receiving: the chosen folder
    int32_t messageId = 0;         // receiving: the file message's server id

    filetransfer::Progress progress;
    ui::ProgressMonitor* monitor = nullptr;  // GUI thread
    // Written by the worker before it hands the end to the GUI thread.
    filetransfer::SendResult sent;
    filetransfer::ReceiveResult received;
};

namespace {

const char* PhaseKey(filetransfer::Phase phase) {
    switch (phase) {
        case filetransfer::Phase::Sending:
            return ":sending:";
        case filetransfer::Phase::Downloading:
            return ":downloading:";
        case filetransfer::Phase::Decrypting:
            return ":decrypting:";
        case filetransfer::Phase::Idle:
        case filetransfer::Phase::Encrypting:
            break;
    }
    return ":encrypting:";
}

// The message for a transfer that did not end well; "" for none (done, or cancelled by the user).
// code is the cipher's or the channel's own code of the failure.
QString OutcomeKey(bool sending, filetransfer::Outcome outcome, int32_t code) {
    using filetransfer::Outcome;
    switch (outcome) {
        case Outcome::Done:
        case Outcome::Cancelled:
            return {};
        case Outcome::UploadFailed:
        case Outcome::DownloadFailed:
            return QStringLiteral(":connection_timeout:");
        case Outcome::NotConnected:
            return QStringLiteral(":file_not_sent_not_connected:");
        case Outcome::NoKey:
            return sending ? QStringLiteral(":send_file_error:") : QStringLiteral(":decrypt_error_dna:");
        case Outcome::DecryptFailed:
            // A key that does not open the file is told apart from a file that is not whole.
            if (sending) return QStringLiteral(":send_file_error:");
            return code == filecipher::kBadDna ? QStringLiteral(":file_not_decrypted_key:")
                                               : QStringLiteral(":file_not_decrypted_damaged:");
        case Outcome::BadName:
            return sending ? QStringLiteral(":file_not_sent_bad_name:")
                           : QStringLiteral(":invalid_file_name:");
        case Outcome::WriteFailed:
            return sending ? QStringLiteral(":send_file_error:") : QStringLiteral(":save_file_error:");
        case Outcome::TooLarge:
            return QStringLiteral(":file_too_large:");
        case Outcome::Unreadable:
        case Outcome::EncryptFailed:
            break;
    }
    return QStringLiteral(":send_file_error:");
}

// Messages about one file name it with "%1".
bool NamesTheFile(const QString& key) {
    return key == QLatin1String(":file_not_sent_bad_name:") ||
           key == QLatin1String(":file_not_sent_not_connected:") ||
           key == QLatin1String(":file_not_decrypted_key:") ||
           key == QLatin1String(":file_not_decrypted_damaged:");
}

}  // namespace

ChatFileTransfers::ChatFileTransfers(contactos::ChatServices& services, QWidget* screen)
    : services_(services), screen_(screen), cipher_(std::make_unique<FileCipher>()) {}

ChatFileTransfers::~ChatFileTransfers() = default;

void ChatFileTransfers::Read(ui::ProgressReading& r) {
    const std::shared_ptr<FileTransfer> ft = current_;
    if (!ft) return;
    if (cancel_) ft->progress.cancel = true;
    const QString key = QString::fromLatin1(PhaseKey(ft->progress.CurrentPhase()));
    r.titleKey = key;
    if (ft->sending) r.item = QString();
    r.percent = std::clamp(ft->progress.percent.load(), 0, 100);
}

void ChatFileTransfers::Finish(const std::shared_ptr<FileTransfer>& ft) {
    if (ft->monitor != nullptr) {
        ft->monitor->Stop();
        ft->monitor->deleteLater();
        ft->monitor = nullptr;
    }
    services_.Host().Progress().ClearCancelAction();
    services_.Host().HideProgress();
    // The keyboard goes back to the editor, also through the message that may follow: the overlay
    // came up after a dialog, when nothing in the window had the focus to return to.
    emit ended();
    if (current_ == ft) current_.reset();

    if (ft->sending) {
        if (ft->sent.outcome == filetransfer::Outcome::Done) {
            if (KXConversations* conversations = services_.conversationsEngine())
                conversations->FileMessageSent(ft->contactId, ft->sent.message);
        }
        const QString key = OutcomeKey(true, ft->sent.outcome, ft->sent.code);
        // A file too large is told with the limit, in the user's own units; a refusal names the file
        // (and the contact who is no longer connected).
        QString arg;
        QString arg2;
        if (ft->sent.outcome == filetransfer::Outcome::TooLarge) {
            arg = QLocale().formattedDataSize(filetransfer::LargestSendableFile(), 1,
                                              QLocale::DataSizeTraditionalFormat);
        } else if (NamesTheFile(key)) {
            arg = display::MessageName(ft->name);
            if (ft->sent.outcome == filetransfer::Outcome::NotConnected) arg2 = ft->contact;
        }
        if (!key.isEmpty()) services_.ShowMessage(key, arg, arg2);
        emit sendEnded(ft->contactId);
    } else {
        const QString key = OutcomeKey(false, ft->received.outcome, ft->received.code);
        if (!key.isEmpty())
            services_.ShowMessage(key, NamesTheFile(key) ? display::MessageName(ft->name) : QString(),
                                  QString());
        // A saved file says where it went: the name may differ from the bubble's, and the folder
        // was chosen a while ago.
        if (ft->received.outcome == filetransfer::Outcome::Done) {
            const std::filesystem::path& saved = ft->received.saved;
            services_.ShowMessage(QStringLiteral(":file_saved_in:"),
                                  display::MessageName(QString::fromStdString(saved.filename().string())),
                                  display::MessageName(QString::fromStdString(saved.parent_path().string())));
        }
    }
}

void ChatFileTransfers::Start(const std::shared_ptr<FileTransfer>& ft,
                              std::function<void(FileTransfer&)> work) {
    current_ = ft;
    cancel_ = false;
    ProgressOverlay& overlay = services_.Host().Progress();
    overlay.Reset();
    overlay.SetTitle(lang::Translate(QString::fromLatin1(PhaseKey(ft->progress.CurrentPhase()))));
    overlay.SetItem(ft->sending ? QString() : ft->name);
    ft->monitor = new ui::ProgressMonitor(
        screen_, [this] { return &services_.Host().Progress(); },
        [this](ui::ProgressReading& r) { Read(r); });
    overlay.SetCancelAction(screen_, [this, monitor = QPointer<ui::ProgressMonitor>(ft->monitor)] {
        cancel_ = true;
        if (monitor) monitor->Tick();
    });
    services_.Host().ShowProgress();
    ft->monitor->Start();

    services_.RunCountedWork([ft, work = std::move(work)] { work(*ft); }, [this, ft](bool) { Finish(ft); });
}

void ChatFileTransfers::SendFile() {
    if (services_.serverOffline()) {
        services_.ShowMessage(QStringLiteral(":verify_connection_msg:"));
        return;
    }
    if (Running()) return;
    KXConversations* conversations = services_.conversationsEngine();
    if (conversations == nullptr || conversations->CurrentContact().id_server == -1) return;

    dialogs::Request request;
    request.kind = dialogs::Kind::kOpenFile;
    request.title = lang::Translate(QStringLiteral(":select_file:"));
    request.filter = lang::Translate(QStringLiteral(":all_files:")) + QStringLiteral(" (*)");
    const QString chosen = dialogs::AskFile(services_.Host().DialogOwner(), request);
    Tdata* dm = services_.Dm();
    if (chosen.isEmpty() || dm == nullptr) return;

    auto ft = std::make_shared<FileTransfer>();
    ft->sending = true;
    ft->contactId = conversations->CurrentContact().id_server;
    ft->contact = conversations->CurrentContact().nick;
    ft->source = std::filesystem::path(chosen.toStdString());
    ft->name = QString::fromStdString(ft->source.filename().string());
    // A name the contact could not save as it stands is refused before anything is encrypted.
    if (!filetransfer::SendableName(ft->name)) {
        services_.ShowMessage(QStringLiteral(":file_not_sent_bad_name:"), display::MessageName(ft->name));
        return;
    }
    FileCipher* cipher = cipher_.get();
    // The file's last byte goes under the lock of key changes, as a text does.
    filetransfer::KeyGuard guard;
    if (KXContacts* contacts = services_.contactsEngine()) {
        guard.hold = [contacts] { return contacts->HoldKeys(); };
        guard.current = [contacts, nick = ft->contact] { return contacts->GetContactDna(nick); };
    }
    Start(ft, [dm, cipher, guard](FileTransfer& t) {
        t.sent = filetransfer::SendFile(*dm, *cipher, t.contact, t.source, platform::NowDayCount(),
                                        t.progress, guard);
    });
}

void ChatFileTransfers::Receive(int messageId, const QString& shownName) {
    // Nothing of the bubble is kept: it may be gone by the time the transfer ends.
    if (services_.serverOffline()) {
        services_.ShowMessage(QStringLiteral(":verify_connection_msg:"));
        return;
    }
    if (Running()) return;
    KXConversations* conversations = services_.conversationsEngine();
    if (conversations == nullptr || conversations->CurrentContact().id_server == -1) return;
    const int contactId = conversations->CurrentContact().id_server;

    // The name comes from the message itself: the bubble's text carries the spaces of its layout.
    QString name = shownName;
    for (const KXMessage& m : conversations->Messages())
        if (m.type == 0 && static_cast<int>(static_cast<uint32_t>(m.id_message)) == messageId) {
            name = m.content;
            break;
        }

    // Asks for the folder and saves the file there under `as`, while the conversation is still open.
    const auto save = [this, contactId, messageId](const QString& as) {
        KXConversations* engine = services_.conversationsEngine();
        if (Running() || engine == nullptr || engine->CurrentContact().id_server != contactId) return;
        const QString folder = dialogs::AskFolder(services_.Host().DialogOwner());
        Tdata* dm = services_.Dm();
        if (folder.isEmpty() || dm == nullptr) return;

        auto ft = std::make_shared<FileTransfer>();
        ft->sending = false;
        ft->contactId = contactId;
        ft->contact = engine->CurrentContact().nick;
        ft->name = as;
        ft->folder = std::filesystem::path(folder.toStdString());
        ft->messageId = messageId;
        FileCipher* cipher = cipher_.get();
        Start(ft, [dm, cipher](FileTransfer& t) {
            t.received =
                filetransfer::ReceiveFile(*dm, *cipher, t.contact, t.messageId, t.name, t.folder, t.progress);
        });
    };
    // A name from the contact that cannot be saved as it stands is still refused; its safe form is
    // offered instead, and taken only when the user says so.
    if (const std::optional<QString> offered = filetransfer::OfferedName(name)) {
        const QString question = lang::Translate(QStringLiteral(":invalid_file_name:")) +
                                 QStringLiteral("\n\n") + lang::Translate(QStringLiteral(":new_name:")) +
                                 QStringLiteral(": ") + display::MessageName(*offered);
        services_.Host().Ask(question, [save, as = *offered, self = QPointer<ChatFileTransfers>(this)] {
            if (self) save(as);
        });
        return;
    }
    save(name);
}
