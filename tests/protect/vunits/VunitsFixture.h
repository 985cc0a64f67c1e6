#pragma once
// What the virtual-units screen tests share: a main window over its own documents folder with a
// logged-in user whose own DNA is in the store, a data module of a test's own, and units made with the
// vault's own constructor. Waits are testsupport::PumpUntil.
#include <QFile>
#include <QListWidget>
#include <QStackedWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/vault/VirtualUnit.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/SeededAccount.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestSupport.h"

namespace vunitstest {

// How long a test waits for a screen's job (a unit made, filled or extracted).
constexpr std::chrono::milliseconds kJobLimit{60000};

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    QFile f(QString::fromStdString(p.string()));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& p) {
    QFile f(QString::fromStdString(p.string()));
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// A main window with user "alice" logged in (her DNA in the users table).
struct LoggedInWindow {
    explicit LoggedInWindow(const std::filesystem::path& docs, uint32_t dnaSeed = 7) {
        w = std::make_unique<ShellWindow>(docs, "EN");
        ok = w->FormCreate();
        if (!ok) return;
        ownDna = testsupport::MakeDna(dnaSeed);
        testsupport::StoredAccount alice;
        alice.id = 41;
        alice.name = QStringLiteral("alice");
        alice.password = QStringLiteral("alice-password");
        alice.ownDna = ownDna;
        ok = testsupport::LogInStored(*w->window->Data(), alice);
        // The main page without the chat's start-up (no service in these tests).
        ShowMainPage(w->window.get());
        w->window->show();
    }
    TfrmMain* win() const { return w->window.get(); }
    std::unique_ptr<ShellWindow> w;
    DNA ownDna{};
    bool ok = false;
};

// A data module of a test's own over a fresh documents folder with user "alice" signed in, whose own
// DNA in the store is key (none given: she has no DNA row, so OwnDna() finds none).
struct OwnKeyModule {
    explicit OwnKeyModule(const std::optional<DNA>& key) {
        TdataOptions options;
        options.documentsDir = docs.path();
        dm = std::make_unique<Tdata>(options);
        ok = dm->OpenDatabase(QString());
        TdataTestPeer::User(*dm).username = QStringLiteral("alice");
        TdataTestPeer::User(*dm).password = QStringLiteral("alice-password");
        if (!ok || !key) return;
        ::CurrentUser record;
        record.id_user = 41;
        record.username = dm->CurrentUser().username;
        record.password = dm->CurrentUser().password;
        const std::vector<uint8_t> pub(64, 3), prv(64, 4);
        ok = dm->Accounts().InsertUserInDb(record, pub, prv, dna::ToBytes(*key));
    }
    testsupport::TempDir docs;
    std::unique_ptr<Tdata> dm;
    bool ok = false;
};

// The row of the screen's unit list that stands for the unit at path; null when none.
inline QListWidgetItem* ItemFor(const TframeVirtualUnits& screen, const QString& path) {
    const auto* list = testsupport::Control<QListWidget>(&screen, "lstUnidades");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == path) return list->item(i);
    return nullptr;
}

// Creates a unit file: mode 0 with no key, 1 with a key, 2 with a key and a password.
inline bool MakeUnit(const std::filesystem::path& path, const QString& name, const DNA* key,
                     const QString& password = {}) {
    std::atomic<int32_t> progress{0};
    const TVirtualUnit unit(path, name, false, 0, password, key, &progress);
    return unit.ready;
}

}  // namespace vunitstest
