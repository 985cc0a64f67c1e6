#pragma once
// What the chat screen's source files share beyond the screen's own header.
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class ChatHost;
class FileCipher;
class FileTransfer;
class TframeContactos;
class QFrame;
class QListWidget;
class QListWidgetItem;
class QObject;
class QPlainTextEdit;
class QWidget;
namespace ui {
struct ProgressReading;
}

namespace contactos {

// The picture of a contact without one: the first letter on a colour taken from the name.
QImage InitialsPicture(const QString& nick, const QString& name);

// Sizes the message editor to the most whole lines of its text that fit in the strip as the strip's
// height now stands. The editor scrolls by lines: with a height that is a whole number of lines no
// line shows cut at its lower edge, whichever line is scrolled to the top. Its scroll bar shows only
// while lines of the text are out of view.
void FitEditorToLines(QFrame* strip, QPlainTextEdit* editor);

// The screen's file transfers, one at a time: the transfer in hand (shown on the host's progress
// overlay, whose cancel button asks it to stop) and one cipher object for the screen's life. GUI
// thread only; a worker reaches nothing but its own FileTransfer.
class FileTransfers {
  public:
    // What the transfers need of the screen's own parts.
    struct ScreenAccess {
        // Runs work off the GUI thread, then finish on it while the screen lives.
        std::function<void(std::function<void()> work, std::function<void(bool ok)> finish)> runJob;
        std::function<void(const QString& key, const QString& arg, const QString& arg2)> showMessage;
        // The conversation's editor, which takes the keyboard back once a transfer ends.
        QWidget* editor = nullptr;
    };

    FileTransfers(TframeContactos& screen, ChatHost& host, ScreenAccess access);
    ~FileTransfers();
    FileTransfers(const FileTransfers&) = delete;
    FileTransfers& operator=(const FileTransfers&) = delete;

    // True from a transfer's start until its end has been handled.
    bool Running() const { return current_ != nullptr; }
    FileCipher& Cipher() { return *cipher_; }
    // Shows the overlay, starts its monitor and the worker (work), and returns at once.
    void Start(const std::shared_ptr<FileTransfer>& ft, std::function<void(FileTransfer&)> work);

  private:
    // What the monitor shows of the transfer in hand.
    void Read(ui::ProgressReading& r);
    void Finish(const std::shared_ptr<FileTransfer>& ft);

    TframeContactos& screen_;
    ChatHost& host_;
    ScreenAccess access_;
    std::unique_ptr<FileCipher> cipher_;
    std::shared_ptr<FileTransfer> current_;
    bool cancel_ = false;  // the overlay's cancel pressed for the transfer in hand
};

}  // namespace contactos
