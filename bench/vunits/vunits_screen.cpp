// The virtual-units screen timed on the offscreen platform (bench/sections/vunits.sh prints the figures):
//   vunits_screen open <work> <entries> <flat|spread>
//       a mode-1 unit with that many entries (flat: all in the top folder; spread: 1,000 per folder);
//       prints the seconds of the engine's bare open and of the screen's open-and-show of the root
//   vunits_screen fill <work> <MiB>
//       fills an open unit with one file of that size through the screen; prints the longest gap
//       between two refreshes of the progress overlay and between two changes of what it shows (ms),
//       then starts again, cancels after 300 ms and prints the ms until the overlay has closed
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Uvftviewer.h"
#include "protect/vault/VirtualUnit.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/support/Controls.h"
#include "tests/support/TestDna.h"
#include "tests/support/TestScreenHost.h"
#include "ui/ProgressMonitor.h"
#include "ui/ProgressOverlay.h"

namespace {
namespace fs = std::filesystem;

const DNA& Key() {
    static const DNA d = testsupport::MakeDna(20261212);
    return d;
}

bool MakeUnit(const fs::path& unit, int entries, bool flat) {
    TVirtualUnit made;
    if (!made.CreateUnitFile(unit, "bench", false, 0, {}, &Key(), nullptr)) return false;
    TVirtualFileTree* folder = made.GetRoot();
    for (int i = 0; i < entries; ++i) {
        if (!flat && i % 1000 == 0)
            folder = made.GetRoot()->AddFolder(QStringLiteral("folder %1").arg(i / 1000));
        TVirtualFile e;
        e.name = QStringLiteral("doc %1.txt").arg(i, 6, 10, QLatin1Char('0'));
        e.offset = made.dataOffset;
        e.parent = folder;
        folder->files.push_back(e);
    }
    return made.SaveTree();
}

double Seconds(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A data module over work/docs with a signed-in user whose own DNA is Key(); null when it fails.
std::unique_ptr<Tdata> KeyModule(const fs::path& work) {
    TdataOptions options;
    options.documentsDir = work / "docs";
    auto dm = std::make_unique<Tdata>(options);
    if (!dm->OpenDatabase(QString())) return nullptr;
    ::CurrentUser record;
    record.id_user = 1;
    record.username = QStringLiteral("bench");
    record.password = QStringLiteral("bench-password");
    const std::vector<uint8_t> pub(64, 3), prv(64, 4);
    if (!dm->Accounts().IsUserInDb(record.username) &&
        !dm->Accounts().InsertUserInDb(record, pub, prv, dna::ToBytes(Key())))
        return nullptr;
    TdataTestPeer::User(*dm).username = record.username;
    TdataTestPeer::User(*dm).password = record.password;
    return dm;
}

// The screen fills its host's window, which holds its overlays; the host hands dm.
void Frame(TestScreenHost& host, TframeVirtualUnits& frame, Tdata* dm) {
    host.dataModule = dm;
    host.window.resize(700, 560);
    frame.resize(700, 560);
    host.window.show();
}

// The screen's own progress overlay: the one over the host's window that is not the host's.
const ProgressOverlay* ScreenProgress(TestScreenHost& host) {
    for (auto* overlay : host.window.findChildren<ProgressOverlay*>(QStringLiteral("rctProgress")))
        if (overlay != &host.Progress()) return overlay;
    return nullptr;
}

int Open(const fs::path& work, int entries, bool flat) {
    const fs::path unit = work / (flat ? "flat.kxvu" : "spread.kxvu");
    if (!MakeUnit(unit, entries, flat)) return 1;
    auto t0 = std::chrono::steady_clock::now();
    {
        const TVirtualUnit bare(unit, {}, &Key());
        if (!bare.ready) return 1;
    }
    const double engine = Seconds(t0);
    const std::unique_ptr<Tdata> dm = KeyModule(work);
    if (!dm) return 1;
    TestScreenHost host;
    TframeVirtualUnits frame(host, &host.window);
    Frame(host, frame, dm.get());
    t0 = std::chrono::steady_clock::now();
    frame.OpenAndShow(QString::fromStdString(unit.string()));
    QCoreApplication::processEvents();  // the first paint of the list
    const double screen = Seconds(t0);
    if (!frame.Unit().ready) return 1;
    std::printf("%.3f %.3f %d\n", engine, screen,
                testsupport::Control<TVFTViewer>(&frame, "viewer")->count());
    return 0;
}

int Fill(const fs::path& work, int mib) {
    const fs::path source = work / "fill.bin";
    {
        std::ofstream out(source, std::ios::binary);
        std::mt19937_64 rng(7);
        std::string block(1 << 20, '\0');
        for (int i = 0; i < mib; ++i) {
            for (auto& c : block) c = static_cast<char>(rng());
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    double worstTick = 0, worstChange = 0, cancelMs = 0;
    const std::unique_ptr<Tdata> dm = KeyModule(work);
    if (!dm) return 1;
    for (int round = 0; round < 2; ++round) {
        const fs::path unit = work / ("fill" + std::to_string(round) + ".kxvu");
        if (!MakeUnit(unit, 0, true)) return 1;
        TestScreenHost host;
        TframeVirtualUnits frame(host, &host.window);
        Frame(host, frame, dm.get());
        frame.OpenAndShow(QString::fromStdString(unit.string()));
        if (!frame.Unit().ready) return 1;
        testsupport::Control<TVFTViewer>(&frame, "viewer")
            ->AddFile({QString::fromStdString(source.string())});
        QElapsedTimer clock;
        clock.start();
        frame.VUUpdate();
        qint64 lastTick = 0, lastChange = 0;
        QString shown;
        int ticks = 0;
        // The screen's monitor drives the overlay every 30 ms; this loop only watches what it shows.
        auto* monitor = testsupport::HasControl(&frame, "progressMonitor")
                            ? testsupport::Control<ui::ProgressMonitor>(&frame, "progressMonitor")
                            : nullptr;
        const ProgressOverlay* overlay = ScreenProgress(host);
        if (monitor == nullptr || overlay == nullptr) return 1;
        // What a user reads on the overlay: found once, outside the timed passes.
        const QLabel* percentShown = testsupport::Control<QLabel>(overlay, "lblProgressPerc");
        const QLabel* countShown = testsupport::Control<QLabel>(overlay, "lblProgressCurrentCount");
        const QLabel* titleShown = testsupport::Control<QLabel>(overlay, "lblProgressTitle");
        QObject::connect(monitor, &ui::ProgressMonitor::ticked, &frame, [&] {
            const qint64 now = clock.elapsed();
            if (ticks++ > 0) worstTick = std::max(worstTick, static_cast<double>(now - lastTick));
            lastTick = now;
            const QString state = percentShown->text() + countShown->text() + titleShown->text();
            if (state != shown) {
                if (!shown.isEmpty() && round == 0)
                    worstChange = std::max(worstChange, static_cast<double>(now - lastChange));
                shown = state;
                lastChange = now;
            }
        });
        qint64 cancelledAt = -1;
        while (frame.Busy()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (round == 1 && cancelledAt < 0 && clock.elapsed() >= 300) {
                frame.btnProgressCancelMouseUp();
                cancelledAt = clock.elapsed();
            }
        }
        if (round == 1) {
            if (cancelledAt < 0 || frame.Operation().result.load() != 1) {
                std::fprintf(stderr, "the update ended before the cancel (make the file larger)\n");
                return 1;
            }
            cancelMs = static_cast<double>(clock.elapsed() - cancelledAt);
        } else if (frame.Operation().result.load() != 0) {
            return 1;
        }
    }
    std::printf("%.0f %.0f %.0f\n", worstTick, worstChange, cancelMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "open" && argc == 5) return Open(argv[2], std::atoi(argv[3]), std::string(argv[4]) == "flat");
    if (cmd == "fill" && argc == 4) return Fill(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: vunits_screen open <work> <entries> <flat|spread> | fill <work> <MiB>\n");
    return 2;
}
