// The data module on a full disk: a download from the file channel, a store write and a settings
// write each fail with their result, keep the old file as it was and leave nothing beside it.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "data/ContactBook.h"
#include "data/FileChannel.h"
#include "data/Udatamodule.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/failure/ChildRun.h"
#include "tests/support/FileChannelService.h"
#include "tests/support/LoopbackEndpoint.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using failtest::ChildLimits;
using failtest::ChildResult;
using failtest::RunInChild;
using testsupport::ListDir;
using testsupport::PatternBytes;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

enum : int { kGood = 0, kWrongResult = 1, kLeftovers = 2, kOldChanged = 3 };

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};

struct DiskFull {
    const char* name;
    uint64_t fileSize;  // 0: none
    uint64_t tmpfs;     // 0: none; else a tmpfs of that size over the folder written to
};

// Runs body in a child under the case's limit; body returns one of the codes above.
ChildResult UnderDiskFull(const DiskFull& c, const fs::path& folder, const std::function<int()>& prepare,
                          const std::function<int()>& body) {
    ChildLimits limits;
    limits.fileSize = c.fileSize;
    limits.armedByCall = true;
    return RunInChild(
        [&] {
            if (c.tmpfs > 0) {
                // The folder's files are staged into the tmpfs mounted over it.
                std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
                for (const auto& name : ListDir(folder))
                    if (fs::is_regular_file(folder / name)) files.emplace_back(name, ReadFile(folder / name));
                if (!failtest::EnterPrivateMountNamespace() || !failtest::MountSmallTmpfs(folder, c.tmpfs))
                    return failtest::kChildUnsupported;
                for (const auto& f : files) WriteFile(folder / f.first, f.second);
            }
            const int ready = prepare();
            if (ready != kGood) return ready;
            failtest::ApplyLimits();
            return body();
        },
        limits);
}

void ExpectGood(const ChildResult& r) {
    if (r.exited && r.code == failtest::kChildUnsupported) return;  // no private mounts here
    EXPECT_TRUE(r.exited && r.code == kGood)
        << r.describe() << " (1: wrong result, 2: something left beside the file, 3: old file changed)";
}

TEST(DataFailure, FileChannelDownloadOnAFullDisk) {
    TempDir dir;
    testsupport::FileChannelService channel;
    const std::vector<uint8_t> payload = PatternBytes(300000, 61);
    channel.Store(testsupport::StoredFile{7, "bob", "alice", "f.kxp", payload});
    const DiskFull cases[] = {{"file-size limit", 100000, 0}, {"small tmpfs", 0, 128 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / "downloads";
        fs::create_directories(folder);
        WriteFile(folder / "f.kxp", kOld);
        const auto ticket = channel.TicketForDownload("alice", 7);
        ASSERT_TRUE(ticket.has_value());
        const filechannel::Endpoint e = testsupport::LoopbackEndpoint(channel.port());
        const auto r = UnderDiskFull(
            c, folder, [] { return int{kGood}; },
            [&] {
                const auto code = filechannel::Download(e, "alice", QString::fromStdString(*ticket),
                                                        folder / "f.kxp", nullptr, nullptr);
                failtest::LiftLimits();
                if (code == filechannel::DownloadResult::Done) return int{kWrongResult};
                if (ReadFile(folder / "f.kxp") != kOld) return int{kOldChanged};
                if (ListDir(folder) != std::vector<std::string>{"f.kxp"}) return int{kLeftovers};
                return int{kGood};
            });
        ExpectGood(r);
    }
}

TEST(DataFailure, StoreWriteOnAFullDisk) {
    const DiskFull cases[] = {{"file-size limit", 1, 0}, {"small tmpfs", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir docs;
        TdataOptions options;
        options.documentsDir = docs.path();
        options.machineIdPath = docs / "machine-id";
        // A store with one contact, made by an earlier run.
        auto addContact = [](Tdata& module, const QString& nick, size_t pictureBytes) {
            Contact contact;
            contact.id_server = 10;
            contact.statuscon = 1;
            contact.nick = contact.contact = contact.name = nick;
            contact.dna = testsupport::MakeDna(71);
            const std::vector<uint8_t> picture = PatternBytes(pictureBytes, 72);
            const std::vector<uint8_t> pub(64, 7);
            return module.Contacts().InsertContactInDb(contact, picture, pub);
        };
        auto logIn = [](Tdata& module) {
            TdataTestPeer::User(module).id_user = 5;
            TdataTestPeer::User(module).username = "alice";
            TdataTestPeer::User(module).password = "secret";
        };
        const ChildResult made = RunInChild([&] {
            Tdata module(options);
            if (!module.OpenDatabase("")) return 1;
            logIn(module);
            return addContact(module, "first", 1000) == 0 ? 0 : 2;
        });
        ASSERT_TRUE(made.exited && made.code == 0) << made.describe();
        const fs::path config = docs / "Velmorant" / "config";
        const auto before = ListDir(config);
        const uint64_t storeSize = fs::file_size(config / "kxdbdesktop.data");
        DiskFull limit = c;
        if (c.fileSize > 0) limit.fileSize = storeSize + 4096;
        if (std::string(c.name) == "small tmpfs") limit.tmpfs = storeSize + 64 * 1024;
        const auto r = UnderDiskFull(
            limit, config, [] { return int{kGood}; },
            [&] {
                int result = kGood;
                {
                    Tdata module(options);
                    if (!module.OpenDatabase("")) return int{kWrongResult};
                    logIn(module);
                    // A contact with a picture far larger than the room left.
                    if (addContact(module, "second", 1 << 20) != -1) result = kWrongResult;
                }
                failtest::LiftLimits();
                if (result != kGood) return result;
                if (ListDir(config) != before) return int{kLeftovers};
                Tdata module(options);
                if (!module.OpenDatabase("")) return int{kOldChanged};
                logIn(module);
                std::vector<Contact> list;
                module.Contacts().GetContactsFromDb(list);
                if (list.size() != 1 || list[0].nick != "first") return int{kOldChanged};
                return int{kGood};
            });
        ExpectGood(r);
    }
}

TEST(DataFailure, SettingsWriteOnAFullDisk) {
    const DiskFull cases[] = {{"file-size limit", 16, 0}, {"small tmpfs", 0, 12 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir docs;
        TdataOptions options;
        options.documentsDir = docs.path();
        options.machineIdPath = docs / "machine-id";
        const fs::path folder = docs / "Velmorant";
        fs::create_directories(folder);
        // An existing settings file bigger than the room left.
        std::string text = "[SERVICE]\nHOST=127.0.0.1\n[CHAT]\nSENDWITHENTER=1\n[NOTES]\n";
        for (int i = 0; i < 200; ++i) text += "KEY" + std::to_string(i) + "=" + std::string(20, 'v') + "\n";
        WriteFile(folder / "Configuration.ini", std::vector<uint8_t>(text.begin(), text.end()));
        const auto before = ListDir(folder);
        const auto old = ReadFile(folder / "Configuration.ini");
        const auto r = UnderDiskFull(
            c, folder, [] { return int{kGood}; },
            [&] {
                bool saved = true;
                {
                    Tdata module(options);
                    module.sendWithEnter = false;
                    failtest::ApplyLimits();
                    saved = module.SaveSendWithEnter();
                }
                failtest::LiftLimits();
                if (saved) return int{kWrongResult};
                if (ReadFile(folder / "Configuration.ini") != old) return int{kOldChanged};
                // The module makes its store folder; nothing else may appear.
                auto after = ListDir(folder);
                std::erase(after, "config");
                if (after != before) return int{kLeftovers};
                return int{kGood};
            });
        ExpectGood(r);
    }
}

}  // namespace
