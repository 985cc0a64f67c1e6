// Chat files between two clients through the loopback service and its file channel: what is sent
// arrives byte-identical, names from the service stay inside the chosen folder, failures and cancels
// leave the folder as it was, and nothing moves without the key shared with the contact.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "cipher/Zarnithstatic.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/FileChannel.h"
#include "data/Usqlite.h"
#include "messaging/Ufiletransfer.h"
#include "platform/DayCount.h"
#include "platform/SafeName.h"
#include "tests/data/ExchangeFixture.h"
#include "tests/messaging/EngineFixture.h"
#include "tests/messaging/FileSendHelpers.h"
#include "tests/support/FileChannelService.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using filetransfer::Outcome;
using filetransfer::Phase;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Every file left below a folder, relative to it (folders that are empty count as nothing).
std::vector<std::string> FilesBelow(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_directory()) out.push_back(fs::relative(it->path(), dir).string());
    return out;
}

class FileTransferTest : public exchangetest::ExchangeTest {
  protected:
    FileTransferTest() {
        // The private work folder follows XDG_RUNTIME_DIR: this test's own, so that what it leaves
        // can be counted while other test programs run.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old != nullptr) oldTmp_ = old;
        ::setenv("XDG_RUNTIME_DIR", tmp.path().c_str(), 1);

        testsupport::InstallFileChannelMethods(service, channel);
        fileChannel.host = "127.0.0.1";
        fileChannel.port = channel.port();
        fileChannel.limits.connectTimeoutMs = 2000;
        fileChannel.limits.pollSliceMs = 10;
        fileChannel.limits.stallLimitMs = 5000;
        alice = NewClient("alice");
        bob = NewClient("bob");
        MakeContacts(*alice, *bob);
    }
    ~FileTransferTest() override {
        if (oldTmp_.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", oldTmp_.c_str(), 1);
    }

    filetransfer::SendResult Send(exchangetest::Client& from, const QString& to, const fs::path& source) {
        FileCipher cipher;
        filetransfer::Progress progress;
        return filetransfer::SendFile(*from.dm, cipher, to, source, platform::NowDayCount(), progress);
    }
    filetransfer::ReceiveResult Receive(exchangetest::Client& c, const QString& contact, int32_t id,
                                        const QString& name, const fs::path& folder) {
        FileCipher cipher;
        filetransfer::Progress progress;
        return filetransfer::ReceiveFile(*c.dm, cipher, contact, id, name, folder, progress);
    }
    // Runs the operation on a worker, as the screen does, while this (GUI) thread serves the key
    // look-up's hand-over; once watch(progress) holds, act(progress) runs (by default: cancel). The
    // limits are for a sanitizer build on a busy machine, where 20 MiB take seconds to encrypt.
    template <class R>
    R RunCancelling(const std::function<R(filetransfer::Progress&)>& op,
                    const std::function<bool(const filetransfer::Progress&)>& watch,
                    const std::function<void(filetransfer::Progress&)>& act = {}) {
        filetransfer::Progress progress;
        std::atomic<bool> done{false};
        R result;
        std::thread worker([&] {
            result = op(progress);
            done = true;
        });
        EXPECT_TRUE(enginetest::PumpUntil([&] { return done.load() || watch(progress); }, 60s));
        if (act)
            act(progress);
        else
            progress.cancel = true;
        enginetest::PumpUntil([&] { return done.load(); }, 60s);
        worker.join();
        return result;
    }
    // The channel's sessions that ended since `from` of them had.
    std::vector<testsupport::ChannelSession> SessionsSince(size_t from) {
        const auto all = channel.Sessions();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    // The user's stored file messages with a contact.
    std::vector<KXMessage> StoredFiles(exchangetest::Client& c, int32_t contactId) {
        std::vector<KXMessage> out;
        for (const KXMessage& m : c.dm->Messages().GetConversationPage(contactId, 1000, 1 << 30))
            if (m.type == 0) out.push_back(m);
        return out;
    }
    // The type-0 messages the service hands the client now.
    std::vector<KXMessage> PendingFiles(exchangetest::Client& c) {
        std::vector<KXMessage> out;
        for (const auto& r : c.dm->Messages().GetPendingMessages().messages)
            if (r.message.type == 0) out.push_back(r.message);
        return out;
    }
    std::vector<std::string> WorkLeft() {
        // The run's own lock and notes are not work files.
        std::vector<std::string> left;
        for (auto& f : FilesBelow(tmp.path() / "velmorant")) {
            const std::string name = fs::path(f).filename().string();
            if (name != "lock" && name != "places") left.push_back(f);
        }
        return left;
    }
    void RawSql(exchangetest::Client& c, const std::string& sql) {
        try {
            SqlDatabase db;
            db.Open(c.dm->DatabasePath());
            db.ExecScript(sql);
        } catch (const SqlError& e) {
            ADD_FAILURE() << e.what() << " (" << sql << ")";
        }
    }

    testsupport::TempDir tmp;
    testsupport::FileChannelService channel;
    testsupport::TempDir files;
    std::unique_ptr<exchangetest::Client> alice, bob;

  private:
    std::string oldTmp_;
};

TEST_F(FileTransferTest, FilesArriveByteIdenticalAndAreRecordedAsFileMessages) {
    const fs::path inbox = files / "inbox";
    fs::create_directory(inbox);
    for (const size_t size : {size_t{0}, size_t{1}, size_t{64000}, size_t{64001}, size_t{5} << 20}) {
        SCOPED_TRACE(size);
        const QString name = QString("report-%1.bin").arg(size);
        const auto plain = PatternBytes(size, static_cast<uint32_t>(size) + 7);
        WriteFile(files / name.toStdString(), plain);

        const auto sent = Send(*alice, "bob", files / name.toStdString());
        ASSERT_EQ(sent.outcome, Outcome::Done) << sent.code;
        const KXMessage& m = sent.message;
        EXPECT_GT(m.id_message, 0);
        EXPECT_EQ(m.type, 0);
        EXPECT_EQ(m.status, MessageStatus::Sent);
        EXPECT_EQ(m.content, name);
        EXPECT_EQ(m.sender, "alice");
        EXPECT_EQ(m.receiver, "bob");
        EXPECT_GT(m.id_msg, 0);

        // The service got the encrypted copy under the file's own name, never the plain bytes.
        const auto stored = channel.Stored(m.id_message);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->fileName, name);
        ASSERT_GE(stored->bytes.size(), 9u);
        EXPECT_EQ(std::memcmp(stored->bytes.data(), "VELMORANT", 9), 0);

        // The sender's row: a sent file message under the server's id, no local path.
        const auto rows = StoredFiles(*alice, bob->id);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().id_message, m.id_message);
        EXPECT_EQ(rows.front().status, MessageStatus::Sent);
        EXPECT_EQ(rows.front().content, name);
        EXPECT_TRUE(rows.front().path_file.isEmpty());

        // The recipient learns of it as a file message and saves it.
        const auto pending = PendingFiles(*bob);
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].id_message, m.id_message);
        EXPECT_EQ(pending[0].content, name);
        const auto got = Receive(*bob, "alice", pending[0].id_message, pending[0].content, inbox);
        ASSERT_EQ(got.outcome, Outcome::Done) << got.code;
        EXPECT_EQ(got.saved, inbox / name.toStdString());
        EXPECT_TRUE(ReadFile(got.saved) == plain);

        EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());
    }
    EXPECT_EQ(ListDir(inbox).size(), 5u);

    // The sender can save its own sent file too: the pair's key serves both directions.
    const fs::path own = files / "own";
    fs::create_directory(own);
    const auto back = Receive(*alice, "bob", StoredFiles(*alice, bob->id).front().id_message,
                              StoredFiles(*alice, bob->id).front().content, own);
    ASSERT_EQ(back.outcome, Outcome::Done);
    EXPECT_TRUE(ReadFile(back.saved) == ReadFile(files / back.saved.filename().string()));
}

TEST_F(FileTransferTest, NamesFromTheServiceLandInsideTheChosenFolder) {
    // A name another client lets through travels as it is, and the receiver reduces it.
    const fs::path source = files / "plain.bin";
    const auto plain = PatternBytes(3000, 5);
    WriteFile(source, plain);
    fs::create_directory(files / "work");
    filetransfer::SendResult sent;
    sent.message.id_message = testsupport::ForeignSend(*alice->dm, "bob", source, "a\\..\\b", files / "work");
    ASSERT_GT(sent.message.id_message, 0);
    const auto pending = PendingFiles(*bob);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].content, "a\\..\\b");

    // An absolute name points into this test's own folder: a fault would write there, not into
    // the system's folders.
    const QString absolute = QString::fromStdString((files / "outside" / "x").string());
    fs::create_directory(files / "outside");
    struct Case {
        QString name;
        const char* lands;  // nullptr: refused
    };
    const Case cases[] = {
        {"a\\..\\b", "b"},     {"../x", "x"},   {absolute, "x"}, {"..\\..\\.bashrc", ".bashrc"},
        {"dir/sub/", nullptr}, {"..", nullptr}, {"", nullptr},   {"bad\nname", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const fs::path base = files / ("case" + std::to_string(n++));
        const fs::path folder = base / "chosen";
        fs::create_directories(folder);
        const auto got = Receive(*bob, "alice", sent.message.id_message, c.name, folder);
        if (c.lands == nullptr) {
            EXPECT_EQ(got.outcome, Outcome::BadName);
            EXPECT_TRUE(ListDir(folder).empty());
        } else {
            ASSERT_EQ(got.outcome, Outcome::Done);
            EXPECT_EQ(got.saved, folder / c.lands);
            EXPECT_EQ(FilesBelow(base), (std::vector<std::string>{"chosen/" + std::string(c.lands)}));
            EXPECT_TRUE(ReadFile(got.saved) == plain);
        }
    }
    EXPECT_TRUE(ListDir(files / "outside").empty());
    EXPECT_TRUE(WorkLeft().empty());
}

TEST_F(FileTransferTest, AFileMessageGetsItsDeliveredAndReadMarksToTheSender) {
    WriteFile(files / "marks.bin", PatternBytes(1000, 4));
    const auto sent = Send(*alice, "bob", files / "marks.bin");
    ASSERT_EQ(sent.outcome, Outcome::Done);
    const qint64 id = sent.message.id_message;
    // The recipient acknowledges the message and reads it, as for a text.
    ASSERT_EQ(PendingFiles(*bob).size(), 1u);
    EXPECT_EQ(bob->dm->Messages().MessagesReceived(QString::number(id)), 0);
    EXPECT_EQ(bob->dm->Messages().MarkMessageAsReaded(QString::number(id)), 0);
    std::vector<QString> marks;  // the notification types that name this message, for the sender
    service.WithState([&](testsupport::ServiceState& s) {
        for (const QJsonObject& n : s.FindUser("alice")->notifications)
            if (n.value("Data").toObject().value("ID").toInteger() == id)
                marks.push_back(n.value("Type").toString());
        return 0;
    });
    EXPECT_EQ(marks, std::vector<QString>({"2", "3"}));
}

TEST_F(FileTransferTest, FailedOrCancelledDownloadLeavesTheExistingFileAlone) {
    const auto plain = PatternBytes(8 << 20, 9);
    WriteFile(files / "report.pdf", plain);
    const auto sent = Send(*alice, "bob", files / "report.pdf");
    ASSERT_EQ(sent.outcome, Outcome::Done);
    const int32_t id = sent.message.id_message;
    // The same file as the service would hand it out damaged: its header's check code altered.
    const auto stored = channel.Stored(id);
    ASSERT_TRUE(stored.has_value());
    const size_t size = stored->bytes.size();
    testsupport::StoredFile damaged = *stored;
    damaged.id = id + 1;
    damaged.bytes[83] ^= 0x5A;
    channel.Store(damaged);

    const fs::path folder = files / "chosen";
    fs::create_directory(folder);
    const std::vector<uint8_t> old = {'o', 'l', 'd'};

    using Faults = testsupport::FileChannelService::Faults;
    using filechannel::DownloadResult;
    struct Case {
        const char* what;
        int32_t id;
        Faults faults;
        bool cancel;
        Outcome outcome;
        int32_t code;                        // the channel's, or the cipher's for a decryption that failed
        std::optional<bool> downloadsWhole;  // every byte leaves the service (nullopt: either)
    };
    Faults drop;
    drop.dropAfterBytes = 100000;
    // The plaintext has all come by then: only the end of the stream tells the cut.
    Faults dropAtTheEnd;
    dropAtTheEnd.dropAfterBytes = size - 100;
    Faults slow;
    slow.dripAfterBytes = 64000;
    slow.dripBytes = 32000;
    slow.dripIntervalMs = 20;
    const auto code = [](DownloadResult r) { return static_cast<int32_t>(r); };
    const Case cases[] = {
        {"no such file message",
         id + 1000,
         {},
         false,
         Outcome::DownloadFailed,
         code(DownloadResult::Unavailable),
         std::nullopt},
        {"connection dropped mid-way", id, drop, false, Outcome::DownloadFailed, code(DownloadResult::Failed),
         false},
        {"connection dropped in the last bytes", id, dropAtTheEnd, false, Outcome::DownloadFailed,
         code(DownloadResult::Failed), false},
        {"cancelled while the bytes arrive", id, slow, true, Outcome::Cancelled,
         code(DownloadResult::Cancelled), false},
        {"damaged", id + 1, {}, false, Outcome::DecryptFailed, filecipher::kBadCheckCode, std::nullopt},
        // The decryption refuses it at once: the rest is never fetched.
        {"damaged, arriving slowly", id + 1, slow, false, Outcome::DecryptFailed, filecipher::kBadCheckCode,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(folder / "report.pdf", old);
        channel.SetFaults(c.faults);
        const size_t sessionsBefore = channel.Sessions().size();
        filetransfer::ReceiveResult got;
        if (c.cancel) {
            got = RunCancelling<filetransfer::ReceiveResult>(
                [&](filetransfer::Progress& p) {
                    FileCipher cipher;
                    return filetransfer::ReceiveFile(*bob->dm, cipher, "alice", c.id, "report.pdf", folder,
                                                     p);
                },
                [](const filetransfer::Progress& p) {
                    return p.CurrentPhase() == Phase::Downloading && p.percent.load() > 0;
                });
        } else {
            got = Receive(*bob, "alice", c.id, "report.pdf", folder);
        }
        EXPECT_EQ(got.outcome, c.outcome);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(ListDir(folder), (std::vector<std::string>{"report.pdf"}));
        EXPECT_TRUE(ReadFile(folder / "report.pdf") == old);
        EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());
        if (c.downloadsWhole) {
            ASSERT_TRUE(channel.WaitSessions(sessionsBefore + 1, 10000));
            const auto ended = SessionsSince(sessionsBefore);
            ASSERT_EQ(ended.size(), 1u);
            EXPECT_EQ(ended[0].payloadBytes == size, *c.downloadsWhole) << ended[0].payloadBytes;
        }
    }

    // With the channel well again the file is saved beside the user's own, under the next free name,
    // and the one that was there is neither replaced nor changed (its bytes, mode and time stay).
    channel.SetFaults({});
    ASSERT_EQ(::chmod((folder / "report.pdf").c_str(), 0640), 0);
    const auto mtime = fs::last_write_time(folder / "report.pdf");
    WriteFile(folder / "report (2).pdf", {'t', 'w', 'o'});
    const auto got = Receive(*bob, "alice", id, "report.pdf", folder);
    ASSERT_EQ(got.outcome, Outcome::Done);
    EXPECT_EQ(got.saved, folder / "report (3).pdf");
    EXPECT_TRUE(ReadFile(got.saved) == plain);
    EXPECT_TRUE(ReadFile(folder / "report.pdf") == old);
    EXPECT_TRUE(ReadFile(folder / "report (2).pdf") == (std::vector<uint8_t>{'t', 'w', 'o'}));
    EXPECT_EQ(fs::status(folder / "report.pdf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::last_write_time(folder / "report.pdf"), mtime);
    EXPECT_EQ(ListDir(folder), (std::vector<std::string>{"report (2).pdf", "report (3).pdf", "report.pdf"}));
    EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());

    // A name without an extension, as a dot file is, gets its number at the end; a folder of the
    // name is not in the way either.
    WriteFile(folder / ".profile", {'m', 'i', 'n', 'e'});
    fs::create_directory(folder / "notes");
    for (const char* name : {".profile", "notes"}) {
        SCOPED_TRACE(name);
        const auto again = Receive(*bob, "alice", id, name, folder);
        ASSERT_EQ(again.outcome, Outcome::Done);
        EXPECT_EQ(again.saved, folder / (std::string(name) + " (2)"));
        EXPECT_TRUE(ReadFile(again.saved) == plain);
    }
    EXPECT_TRUE(ReadFile(folder / ".profile") == (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_TRUE(fs::is_directory(folder / "notes"));
}

TEST_F(FileTransferTest, NothingMovesWithoutTheRightKey) {
    auto carol = NewClient("carol");
    MakeContacts(*alice, *carol);
    const auto plain = PatternBytes(70000, 3);
    WriteFile(files / "notes.txt", plain);
    const fs::path folder = files / "chosen";
    fs::create_directory(folder);
    WriteFile(folder / "notes.txt", {'k', 'e', 'e', 'p'});

    // A file for carol, opened with the key alice shares with bob: downloaded, refused, nothing
    // written.
    const auto toCarol = Send(*alice, "carol", files / "notes.txt");
    ASSERT_EQ(toCarol.outcome, Outcome::Done);
    const auto wrong = Receive(*alice, "bob", toCarol.message.id_message, "notes.txt", folder);
    EXPECT_EQ(wrong.outcome, Outcome::DecryptFailed);
    EXPECT_EQ(wrong.code, filecipher::kBadDna);
    EXPECT_EQ(ListDir(folder), (std::vector<std::string>{"notes.txt"}));
    EXPECT_TRUE(ReadFile(folder / "notes.txt") == (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));

    // No row for the contact, or a row whose key is not a usable one: nothing is encrypted, reserved,
    // uploaded, downloaded or stored.
    RawSql(*alice, "UPDATE contacts SET dna = zeroblob(25036) WHERE contact = 'carol'");
    service.ClearReceived();
    const size_t storedBefore = channel.StoredCount();
    for (const char* contact : {"nobody", "carol"}) {
        SCOPED_TRACE(contact);
        EXPECT_EQ(filetransfer::ContactDna(*alice->dm, contact), std::nullopt);
        EXPECT_EQ(Send(*alice, contact, files / "notes.txt").outcome, Outcome::NoKey);
        EXPECT_EQ(Receive(*alice, contact, toCarol.message.id_message, "notes.txt", folder).outcome,
                  Outcome::NoKey);
    }
    EXPECT_TRUE(service.ReceivedFor("ReserveSend").empty());
    EXPECT_TRUE(service.ReceivedFor("ReserveFile").empty());
    EXPECT_EQ(channel.StoredCount(), storedBefore);
    EXPECT_EQ(StoredFiles(*alice, carol->id).size(), 1u);
    EXPECT_TRUE(ReadFile(folder / "notes.txt") == (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(WorkLeft().empty());
}

// The service refuses a file for a contact who has deleted the user: told apart from a broken
// connection, and nothing is sent or stored.
TEST_F(FileTransferTest, ASendToAContactWhoDeletedTheUserIsRefusedAsNotConnected) {
    WriteFile(files / "five.bin", PatternBytes(5 << 20, 12));
    ASSERT_TRUE(bob->dm->Contacts().DeleteContact("alice", false));
    const size_t headersBefore = channel.HeadersReceived();
    const auto sent = Send(*alice, "bob", files / "five.bin");
    EXPECT_EQ(sent.outcome, Outcome::NotConnected);
    EXPECT_EQ(sent.code, filechannel::kNotConnected);
    EXPECT_EQ(channel.HeadersReceived(), headersBefore);
    EXPECT_EQ(channel.StoredCount(), 0u);
    EXPECT_TRUE(StoredFiles(*alice, bob->id).empty());
    EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());
}

// The contact deletes the user and adds them again, and the user accepts, just before a file's last
// byte goes: the upload is cut short and the file goes again under the new key, readable.
TEST_F(FileTransferTest, AKeyChangedDuringTheUploadSendsTheFileAgainUnderTheNewKey) {
    const auto plain = PatternBytes(8 << 20, 13);
    WriteFile(files / "big.bin", plain);
    const DNA oldKey = *RowDna(*alice, "bob");
    std::mutex keyChanges;  // the chat's lock of key changes
    int asked = 0;
    const auto sent = RunCancelling<filetransfer::SendResult>(
        [&](filetransfer::Progress& p) {
            FileCipher cipher;
            filetransfer::KeyGuard guard;
            guard.hold = [&] {
                // The first time: the change comes first, on this worker, as the chat accepts on one.
                if (asked++ == 0) {
                    std::lock_guard lk(keyChanges);
                    EXPECT_GT(channel.HeadersReceived(), 0u);  // the upload is under way
                    EXPECT_TRUE(bob->dm->Contacts().DeleteContact("alice", false));
                    EXPECT_EQ(bob->dm->Contacts().AddContact("alice"), 0);
                    EXPECT_EQ(alice->dm->Contacts().AcceptContact("bob", "B", bob->email, QImage(), bob->id),
                              0);
                }
                return std::unique_lock(keyChanges);
            };
            guard.current = [&] { return RowDna(*alice, "bob"); };
            return filetransfer::SendFile(*alice->dm, cipher, "bob", files / "big.bin", 0.0, p, guard);
        },
        [](const filetransfer::Progress&) { return false; }, [](filetransfer::Progress&) {});
    ASSERT_EQ(sent.outcome, Outcome::Done) << sent.code;
    EXPECT_EQ(asked, 2);
    ASSERT_NE(dna::ToBytes(*RowDna(*alice, "bob")), dna::ToBytes(oldKey));
    EXPECT_EQ(channel.StoredCount(), 1u);
    const auto pending = PendingFiles(*bob);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id_message, sent.message.id_message);
    const auto got = Receive(*bob, "alice", pending[0].id_message, pending[0].content, files.path());
    ASSERT_EQ(got.outcome, Outcome::Done) << got.code;
    EXPECT_TRUE(ReadFile(got.saved) == plain);
    EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());
}

TEST_F(FileTransferTest, UploadThatFailsOrIsCancelledStoresNothing) {
    WriteFile(files / "big.bin", PatternBytes(8 << 20, 11));
    using Faults = testsupport::FileChannelService::Faults;
    Faults refused;
    refused.goAheadJson = "\"-5\"";
    Faults drop;
    drop.dropAfterBytes = 100000;
    Faults slow;
    slow.dripAfterBytes = 64000;
    slow.dripBytes = 32000;
    slow.dripIntervalMs = 20;
    struct Case {
        const char* what;
        Faults faults;
        std::function<bool(const filetransfer::Progress&)> cancelWhen;  // empty: never
        Outcome outcome;
        int32_t code;   // the channel's (0: never called)
        bool connects;  // the channel saw a header
    };
    const Case cases[] = {
        {"go-ahead refused", refused, {}, Outcome::UploadFailed, filechannel::kUploadFailed, true},
        {"connection dropped mid-way", drop, {}, Outcome::UploadFailed, filechannel::kUploadFailed, true},
        {"cancelled before it starts",
         {},
         [](const filetransfer::Progress&) { return true; },
         Outcome::Cancelled,
         0,
         false},
        {"cancelled during the upload", slow,
         [this](const filetransfer::Progress& p) {
             return p.CurrentPhase() == Phase::Sending && channel.HeadersReceived() > 0 &&
                    p.percent.load() > 0;
         },
         Outcome::Cancelled, filechannel::kCancelled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        channel.SetFaults(c.faults);
        const size_t headersBefore = channel.HeadersReceived();
        filetransfer::SendResult sent;
        if (c.cancelWhen) {
            sent = RunCancelling<filetransfer::SendResult>(
                [&](filetransfer::Progress& p) {
                    FileCipher cipher;
                    return filetransfer::SendFile(*alice->dm, cipher, "bob", files / "big.bin", 0.0, p);
                },
                c.cancelWhen);
        } else {
            sent = Send(*alice, "bob", files / "big.bin");
        }
        EXPECT_EQ(sent.outcome, c.outcome);
        EXPECT_EQ(sent.code, c.code);
        EXPECT_TRUE(StoredFiles(*alice, bob->id).empty());
        EXPECT_TRUE(PendingFiles(*bob).empty());
        EXPECT_EQ(channel.StoredCount(), 0u);
        EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());
        EXPECT_EQ(channel.HeadersReceived() > headersBefore, c.connects);
    }

    // The ticket is asked for while the encryption runs: refused, the encryption stops at its next
    // hand-over and the channel is never called; granted late, the bytes wait for it.
    channel.SetFaults({});
    const size_t headersBefore = channel.HeadersReceived();
    service.InjectFault("ReserveSend", testsupport::Fault::Raw(200, R"({"CodError":"-2"})"));
    const auto refusedTicket = Send(*alice, "bob", files / "big.bin");
    EXPECT_EQ(refusedTicket.outcome, Outcome::UploadFailed);
    EXPECT_EQ(refusedTicket.code, filechannel::kUnavailable);
    EXPECT_EQ(channel.HeadersReceived(), headersBefore);
    EXPECT_EQ(channel.StoredCount(), 0u);
    EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());
    service.InjectFault("ReserveSend", testsupport::Fault::Delay(std::chrono::milliseconds(400)));
    const auto lateTicket = Send(*alice, "bob", files / "big.bin");
    EXPECT_EQ(lateTicket.outcome, Outcome::Done);
    EXPECT_EQ(channel.StoredCount(), 1u);

    // An unreadable choice, or one whose encrypted copy would pass the channel's 2 GiB size count
    // (its plain size still below it), never reaches the service either.
    fs::create_directory(files / "folder");
    WriteFile(files / "huge.bin", {});
    ASSERT_EQ(::truncate((files / "huge.bin").c_str(), (int64_t{1} << 31) - (20 << 20)), 0);
    service.ClearReceived();
    for (const char* name : {"missing.bin", "folder"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Send(*alice, "bob", files / name).outcome, Outcome::Unreadable);
    }
    // Too large is told apart, against a limit that holds exactly at its edge.
    EXPECT_EQ(Send(*alice, "bob", files / "huge.bin").outcome, Outcome::TooLarge);
    const int64_t limit = filetransfer::LargestSendableFile();
    EXPECT_GT(limit, int64_t{1} << 30);
    EXPECT_LT(limit, (int64_t{1} << 31) - (20 << 20));
    ASSERT_EQ(::truncate((files / "huge.bin").c_str(), limit + 1), 0);
    EXPECT_EQ(Send(*alice, "bob", files / "huge.bin").outcome, Outcome::TooLarge);
    EXPECT_TRUE(service.ReceivedFor("ReserveSend").empty());
}

// A name the contact could not save as it stands is refused before anything is encrypted or asked of
// the service (the rule the protect jobs apply to the names they carry); a foreign name of that kind
// is still refused on receipt, and its safe form is what the receiver is offered.
TEST_F(FileTransferTest, NamesThatCannotBeSavedAsTheyStandNeverLeave) {
    struct Case {
        const char* what;
        std::string name;
        bool sendable;
        std::optional<QString> offered;  // for a foreign file of that name
    };
    const Case cases[] = {
        {"plain", "report 2026.pdf", true, std::nullopt},
        {"right-to-left text and emoji", "\xd7\x93\xd7\x95\xd7\x97 \xf0\x9f\x93\x8e.txt", true, std::nullopt},
        {"a line break", "report\n2026.pdf", false, QString("report_2026.pdf")},
        {"a tab and a carriage return", "a\tb\r.txt", false, QString("a_b_.txt")},
        {"a C1 control", "menu\xc2\x85.txt", false, std::nullopt},
        {"a right-to-left override",
         "bidi\xe2\x80\xae"
         "fdp.sh",
         false, std::nullopt},
        {"not UTF-8", "caf\xe9.txt", false, std::nullopt},
        {"the work files' prefix", ".velmorant-job", false, std::nullopt},
    };
    service.ClearReceived();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromStdString(c.name);
        // (A name that is not UTF-8 has no QString form of its own: only its send is tried.)
        if (platform::IsUtf8(c.name)) {
            EXPECT_EQ(filetransfer::SendableName(name), c.sendable);
        }
        EXPECT_EQ(filetransfer::OfferedName(name), c.offered);
        if (c.offered) {
            // The offer is a name the receiver keeps as it is.
            EXPECT_TRUE(filetransfer::SendableName(*c.offered));
            EXPECT_FALSE(filetransfer::ReceivedFilePath(files.path(), name).has_value());
        }
        if (c.sendable) continue;
        WriteFile(files / c.name, PatternBytes(1000, 5));
        const auto sent = Send(*alice, "bob", files / c.name);
        EXPECT_EQ(sent.outcome, Outcome::BadName);
    }
    EXPECT_TRUE(service.ReceivedFor("ReserveSend").empty());
    EXPECT_EQ(channel.StoredCount(), 0u);
    EXPECT_TRUE(StoredFiles(*alice, bob->id).empty());
}

// A cancel at each step of a send, with what both sides end up with: before the ticket and while the
// bytes go, nothing reaches the contact and the sender keeps nothing; once the service has the whole
// file it keeps it and hands it on, so the sender is shown it as sent, never "cancelled".
TEST_F(FileTransferTest, ACancelAtEachStepOfASendLeavesBothSidesAgreeing) {
    const auto plain = PatternBytes(8 << 20, 21);
    WriteFile(files / "film.bin", plain);
    using Faults = testsupport::FileChannelService::Faults;
    // Slow enough for each step to be caught while it lasts.
    Faults slow;
    slow.dripAfterBytes = 0;
    slow.dripBytes = 256 << 10;
    slow.dripIntervalMs = 20;
    // A stored upload waits under the service's held state before it is handed on and answered.
    testsupport::ServiceHold hold(service);
    struct Step {
        const char* what;
        std::function<bool(const filetransfer::Progress&)> when;
        std::function<void(filetransfer::Progress&)> act;  // empty: cancel
        Outcome outcome;
        bool asked;  // the service was asked for a ticket
    };
    const Step steps[] = {
        {"before the ticket",
         [](const filetransfer::Progress&) { return true; },
         {},
         Outcome::Cancelled,
         false},
        {"while the bytes go",
         [this](const filetransfer::Progress& p) {
             return p.CurrentPhase() == Phase::Sending && channel.HeadersReceived() > 0 &&
                    p.percent.load() > 0;
         },
         {},
         Outcome::Cancelled,
         true},
        {"after the service took the whole file",
         [this](const filetransfer::Progress& p) {
             return p.CurrentPhase() == Phase::Sending && channel.HeadersReceived() > 0;
         },
         [&](filetransfer::Progress& p) {
             hold.Hold();
             EXPECT_TRUE(enginetest::PumpUntil([&] { return channel.StoredCount() == 1; }, 60s));
             p.cancel = true;
             // Long enough for the sender to see the cancel while the service's answer is held.
             std::this_thread::sleep_for(200ms);
             hold.Release();
         },
         Outcome::Done, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        channel.SetFaults(slow);
        service.ClearReceived();
        const size_t storedBefore = channel.StoredCount();
        const auto sent = RunCancelling<filetransfer::SendResult>(
            [&](filetransfer::Progress& p) {
                FileCipher cipher;
                return filetransfer::SendFile(*alice->dm, cipher, "bob", files / "film.bin", 0.0, p);
            },
            step.when, step.act);
        channel.SetFaults({});
        EXPECT_EQ(sent.outcome, step.outcome) << sent.code;
        EXPECT_EQ(service.ReceivedFor("ReserveSend").empty(), !step.asked);
        const auto rows = StoredFiles(*alice, bob->id);
        const auto pending = PendingFiles(*bob);
        EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());
        if (step.outcome != Outcome::Done) {
            EXPECT_TRUE(rows.empty());
            EXPECT_TRUE(pending.empty());
            EXPECT_EQ(channel.StoredCount(), storedBefore);
            continue;
        }
        // Sent on both sides: the sender's row and the contact's message are the same file message,
        // and it opens under the shared key.
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(rows[0].id_message, sent.message.id_message);
        EXPECT_EQ(pending[0].id_message, sent.message.id_message);
        const fs::path inbox = files / "inbox";
        fs::create_directories(inbox);
        const auto got = Receive(*bob, "alice", pending[0].id_message, pending[0].content, inbox);
        ASSERT_EQ(got.outcome, Outcome::Done) << got.code;
        EXPECT_TRUE(ReadFile(got.saved) == plain);
    }
}

// The encryption and the upload run side by side: a failure or cancel on either side ends both, and
// the service keeps nothing of an upload cut short of its reserved length.
TEST_F(FileTransferTest, StreamedSendEndsBothHalvesWhenEitherFails) {
    // Four chunks: the encryption still reads its source long after the first bytes have gone.
    const fs::path source = files / "film.mkv";
    WriteFile(source, PatternBytes(65 << 20, 12));
    using Faults = testsupport::FileChannelService::Faults;
    // Slow enough for the encryption to wait for the upload, so that its last read comes well after
    // the first bytes went.
    Faults slow;
    slow.dripAfterBytes = 0;
    slow.dripBytes = 512 << 10;
    slow.dripIntervalMs = 10;
    struct Case {
        const char* what;
        Faults faults;
        std::function<bool(const filetransfer::Progress&)> when;
        std::function<void(filetransfer::Progress&)> act;  // empty: cancel
        Outcome outcome;
        int32_t code;
    };
    size_t headersBefore = 0;
    // The connection is made only once there are bytes to send: the service never waits on one
    // while the first chunks are still being encrypted.
    std::optional<Phase> phaseAtHeader;
    const Case cases[] = {
        {"the source cut while its first chunks go", slow,
         [](const filetransfer::Progress& p) { return p.CurrentPhase() == Phase::Sending; },
         [&](filetransfer::Progress&) { ASSERT_EQ(::truncate(source.c_str(), 0), 0); }, Outcome::Unreadable,
         filecipher::kCannotReadInput},
        {"cancelled once the upload has begun, most of the file still to encrypt",
         {},
         [&](const filetransfer::Progress& p) {
             if (channel.HeadersReceived() == headersBefore) return false;
             phaseAtHeader = p.CurrentPhase();
             return true;
         },
         {},
         Outcome::Cancelled,
         filechannel::kCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(source, PatternBytes(65 << 20, 12));
        channel.SetFaults(c.faults);
        headersBefore = channel.HeadersReceived();
        const size_t sessionsBefore = channel.Sessions().size();
        const auto sent = RunCancelling<filetransfer::SendResult>(
            [&](filetransfer::Progress& p) {
                FileCipher cipher;
                return filetransfer::SendFile(*alice->dm, cipher, "bob", source, 0.0, p);
            },
            c.when, c.act);
        EXPECT_EQ(sent.outcome, c.outcome);
        EXPECT_EQ(sent.code, c.code);
        EXPECT_TRUE(StoredFiles(*alice, bob->id).empty());
        EXPECT_TRUE(PendingFiles(*bob).empty());
        EXPECT_EQ(channel.StoredCount(), 0u);
        EXPECT_TRUE(WorkLeft().empty()) << testing::PrintToString(WorkLeft());
        ASSERT_TRUE(channel.WaitSessions(sessionsBefore + 1, 10000));
        const auto ended = SessionsSince(sessionsBefore);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_TRUE(ended[0].ticketAccepted);
        EXPECT_FALSE(ended[0].completed);
    }
    EXPECT_EQ(phaseAtHeader, Phase::Sending);
}

}  // namespace
