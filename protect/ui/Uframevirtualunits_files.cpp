// The virtual-units screen's work on an open unit: filling it, deleting entries, the item menu,
// extracting files and folders and opening a file, each long step a job (ui::JobRunner) whose progress
// the shared monitor shows on the overlay.
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/Log.h"
#include "platform/SafeName.h"
#include "platform/TempFiles.h"
#include "platform/TextCodec.h"
#include "protect/ui/ProtectDialogs.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Uvftviewer.h"
#include "protect/vault/BatchCommit.h"
#include "ui/AccessibleWidgets.h"
#include "ui/BusyImage.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/ProgressMonitor.h"
#include "ui/ProgressOverlay.h"
#include "ui/ScreenHost.h"
#include "ui/ShellPlatform.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

// What is said once the unit has taken in or let go of entries: the key's text with their names (the
// first six, then how many more).
QString Outcome(const char* key, const QStringList& names) {
    QStringList said;
    for (qsizetype i = 0; i < names.size() && i < 6; ++i) said << display::SafeName(names[i]);
    if (names.size() > 6) said << QStringLiteral("\u2026 (+%1)").arg(names.size() - 6);
    return lang::Translate(key).arg(said.join(QStringLiteral(", ")));
}

QStringList FileNames(const QStringList& paths) {
    QStringList names;
    for (const QString& p : paths) names << QFileInfo(p).fileName();
    return names;
}

}  // namespace

void TframeVirtualUnits::ResetOperation() {
    operation.percent = 0;
    operation.totalCount = 0;
    operation.currentCount = 0;
    operation.result = 0;
    operation.title.Set(QString());
    operation.currentFile.Set(QString());
    operation.abort = false;
    operation.done = false;
    operation.showCounts = false;
    operation.failures = 0;
    operation.written = 0;
    operation.refused.Set(QString());
}

void TframeVirtualUnits::StartJob(Job job, std::function<void()> work) {
    job_ = job;
    stopLoading = false;
    rctProgress->ResetBusyImage();
    ui::busy::StartTurning(rctProgress->BusyImage());
    rctProgress->ShowOverWindow();
    monitor_->Start();
    try {
        // The work reaches vu and operation: the destructor stops it and waits for it, so they
        // outlive it. A work that threw (logged) ends the same way: what it did not do stays undone.
        jobs_.Run(
            std::move(work), [this](bool) { FinishJob(); }, [this] { btnProgressCancelMouseUp(); });
    } catch (...) {
        VLOG_CAUGHT();  // no thread could be started: nothing ran
        FinishJob();
    }
}

void TframeVirtualUnits::MonitorTick() {
    if (Busy()) monitor_->Tick();
}

void TframeVirtualUnits::ReadProgress(ui::ProgressReading& r) const {
    if (job_ == Job::kNone) return;
    if (job_ == Job::kExtractFile) {
        if (!extractCancel)
            r.percent = extractPercent.load();
        else
            r.titleKey = QStringLiteral(":stoping:");
        return;
    }
    r.showCounts = operation.showCounts.load();
    if (job_ == Job::kUpdate) r.titleKey = operation.title.Get();
    r.item = operation.currentFile.Get();
    r.percent = operation.percent.load();
    r.current = operation.currentCount.load();
    r.total = operation.totalCount.load();
}

void TframeVirtualUnits::FinishJob() {
    monitor_->Stop();
    const Job finished = job_;
    job_ = Job::kNone;
    stopLoading = true;
    ui::busy::StopTurning(rctProgress->BusyImage());
    rctProgress->hide();
    const QString outcome = std::exchange(updateOutcome_, QString());
    if (finished == Job::kUpdate) {
        // The unit's tree now holds what the unit holds (after a fill that stopped, the tree saved
        // before it): the viewer goes back to the folder it showed, as far as that still exists.
        const auto links = viewer->TakeDanglingLinks();
        viewer->ShowPath(updateShownPath_);
        // A list of names after a headline, six at most.
        const auto named = [](const QString& head, const std::vector<std::filesystem::path>& paths) {
            QString text = head + QStringLiteral(" %1").arg(paths.size());
            for (size_t i = 0; i < paths.size() && i < 6; ++i)
                text += "\n" + display::MessageName(QString::fromStdString(paths[i].filename().string()));
            if (paths.size() > 6) text += QStringLiteral("\n… (+%1)").arg(paths.size() - 6);
            return text;
        };
        // An entry the unit could not hold as it is stopped the update before anything was written.
        if (const QString refused = operation.refused.Get(); !refused.isEmpty()) {
            host_.ShowMessage(lang::Translate(":invalid_file_name:") + "\n" + display::MessageName(refused));
        } else if (operation.result.load() == jobresult::kFailed) {
            host_.ShowMessage(
                UnitFailureText(":uv_fail_save:", vu.error, QString::fromStdString(vu.path.string())));
        } else {
            // Files that could not be read, and links that lead nowhere, were left out of what the
            // unit took in.
            QStringList parts;
            if (operation.result.load() == jobresult::kDone && !vu.notAdded.empty())
                parts << named(lang::Translate(":uv_fail_add:"), vu.notAdded);
            if (!links.empty()) parts << named(lang::Translate(":links_left_out:"), links);
            if (!parts.isEmpty())
                host_.ShowMessage(parts.join(QStringLiteral("\n\n")));
            else if (operation.result.load() == jobresult::kDone)
                Announce(this, outcome);  // nothing else tells that the unit now holds it
        }
    } else if (finished == Job::kExtractFile && openAfterExtract && extractOk_ && !extractCancel) {
        host_.Platform().OpenUrl(QUrl::fromLocalFile(extractPath).toString());
    } else if (finished == Job::kExtractFile && extractOk_ && !extractCancel) {
        // Where the file went: under its own name, or the next free one beside the user's file.
        const QFileInfo placed(extractPath);
        QString text = lang::Translate(":successfull_extraction:") + "\n" +
                       lang::Translate(":job_outputs_in:").arg(1).arg(display::MessageName(placed.path()));
        if (extractEntry != nullptr && placed.fileName() != extractEntry->name)
            text += "\n\n" + lang::Translate(":job_renamed_outputs:").arg(1) + "\n" +
                    display::MessageName(placed.fileName());
        host_.ShowMessage(text);
    } else if (finished == Job::kExtractFolder && operation.result.load() == jobresult::kDone) {
        host_.ShowMessage(lang::Translate(":successfull_extraction:") + "\n" +
                          lang::Translate(":job_outputs_in:")
                              .arg(operation.written.load())
                              .arg(display::MessageName(extractPath)));
    }
}

void TframeVirtualUnits::VUUpdate() {
    if (!vu.ready || Busy()) return;
    ResetOperation();
    updateShownPath_ = viewer->ShownPath();
    rctProgress->SetTitle(lang::Translate(":hint_insert_files_vu:"));
    rctProgress->SetItem(QStringLiteral("..."));
    rctProgress->SetCountShown(false);
    StartJob(Job::kUpdate, [unit = &vu, op = &operation] { unit->UpdateUnit(op); });
}

void TframeVirtualUnits::ExtractFile(TVirtualFile* entry, const QString& folder, bool open) {
    if (entry == nullptr || !vu.ready || Busy()) return;
    const auto destination =
        platform::JoinInside(std::filesystem::path(folder.toStdString()), entry->name.toStdString());
    if (!destination) return;
    rctProgress->SetCountShown(false);
    rctProgress->SetTitle(lang::Translate(":extracting:"));
    rctProgress->SetItem(entry->name);
    rctProgress->SetPercent(0);
    extractEntry = entry;
    extractCancel = false;
    extractOk_ = false;
    openAfterExtract = open;
    extractPercent = 0;
    extractPath = QString::fromStdString(destination->string());
    // Written to a work file beside its target, then put in place without replacing anything: a file
    // of that name the user has stays, and the extracted one takes the next free name (extractPath).
    StartJob(Job::kExtractFile, [unit = &vu, entry, target = *destination, percent = &extractPercent,
                                 cancel = &extractCancel, ok = &extractOk_, path = &extractPath] {
        QString ignored;
        auto work = vault::BatchCommit::Sibling(target);
        std::filesystem::path placed;
        const bool done =
            work && unit->ExtractFile(entry, work->path(), ignored, percent, cancel) &&
            vault::RenameNoReplace(work->path(), target.parent_path(), target.filename().string(), placed);
        if (done) {
            work->Keep();
            *path = QString::fromStdString(placed.string());
        }
        *ok = done;
    });
}

void TframeVirtualUnits::ExtractFolder(TVirtualFileTree* node, const QString& folder) {
    if (node == nullptr || !vu.ready || Busy()) return;
    rctProgress->SetTitle(lang::Translate(":extracting:"));
    rctProgress->SetItem(QStringLiteral("..."));
    // The folder the files go to: the node's own folder inside the chosen one (the unit's root goes
    // straight into it).
    extractPath = folder;
    if (node->parent != nullptr)
        if (const auto own = platform::JoinInside(std::filesystem::path(folder.toStdString()),
                                                  platform::ToEightBit(node->name)))
            extractPath = QString::fromStdString(own->string());
    extractNode = node;
    ResetOperation();
    operation.totalCount = static_cast<int32_t>(TVirtualFileTree::CountFiles(node));
    operation.showCounts = true;
    rctProgress->SetCountShown(true);
    StartJob(Job::kExtractFolder, [unit = &vu, node, target = std::filesystem::path(folder.toStdString()),
                                   op = &operation] {
        const bool whole = unit->ExtractFolder(node, target, op);
        op->result = whole ? jobresult::kDone : op->abort.load() ? jobresult::kCancelled : jobresult::kFailed;
        op->done = true;
    });
}

void TframeVirtualUnits::btnProgressCancelMouseUp() {
    extractCancel = true;
    operation.abort = true;
}

// --- filling and deleting ---

void TframeVirtualUnits::btnAbrirArchivosMouseUp() {
    if (!vu.ready || Busy()) return;
    const QStringList files = dialogs::AskFiles(
        host_.DialogOwner(),
        {dialogs::Kind::kOpenFiles, lang::Translate(QStringLiteral(":open_file_title:")),
         lang::Translate(QStringLiteral(":all_files:")) + QStringLiteral(" (*)"), QString()});
    if (files.isEmpty()) return;
    viewer->AddFile(files);
    updateOutcome_ = Outcome(":uv_added:", FileNames(files));
    VUUpdate();
}

void TframeVirtualUnits::btnAbrirDirectorioMouseUp() {
    if (!vu.ready || Busy()) return;
    const QString folder = dialogs::AskFolder(host_.DialogOwner());
    if (folder.isEmpty()) return;
    viewer->AddPath(folder);
    updateOutcome_ = Outcome(":uv_added:", FileNames({folder}));
    VUUpdate();
}

void TframeVirtualUnits::ViewerDropFiles(const QStringList& paths) {
    if (!vu.ready || Busy()) return;
    std::vector<QString> files;
    QStringList folders;
    for (const QString& p : paths) {
        if (QFileInfo(p).isFile())
            files.push_back(p);
        else
            folders << p;
    }
    for (const QString& f : files) {
        QFile probe(f);
        if (!probe.open(QIODevice::ReadOnly)) {
            host_.ShowMessage(lang::Translate(":file_read_error:") + "\n" +
                              display::MessageName(QFileInfo(f).fileName()));
            return;
        }
    }
    if (!files.empty()) viewer->AddEntry(files);
    for (const QString& d : folders) viewer->AddPath(d);
    updateOutcome_ = Outcome(":uv_added:", FileNames(paths));
    VUUpdate();
}

void TframeVirtualUnits::btnEliminarItemMouseUp() {
    if (!vu.ready || Busy()) return;
    const QListWidgetItem* item = viewer->currentItem();
    const QString name = item != nullptr ? TVFTViewer::ItemName(item) : QString();
    if (!viewer->DeleteSelected()) return;
    updateOutcome_ = Outcome(":uv_deleted:", {name});
    VUUpdate();
}

void TframeVirtualUnits::btnFileBackMouseUp() {
    viewer->GoUp();
}

// --- item menu ---

QPoint TframeVirtualUnits::ItemMenuPosition(int x, int y, int w, int h) {
    const int left = x + 200 <= w - 10 ? x : x - 200;
    const int top = y + 250 <= h - 30 ? y : y - 250;
    return {left, top};
}

void TframeVirtualUnits::ViewerItemMenu(QListWidgetItem* item, int x, int y) {
    menuItem = item;
    if (item == nullptr) return;
    menuItemIsFolder = item->data(Qt::UserRole).toInt() == TVFTViewer::kFolderTag;
    QWidget* host = lyItemMenu->parentWidget();
    rctItemMenu->move(ItemMenuPosition(x, y, host->width(), host->height()));
    // A screen reader hears which entry the menu is for.
    lyItemMenu->setAccessibleName(item->text());
    lyItemMenu->ShowOver(rctOpen);
}

void TframeVirtualUnits::lyItemMenuMouseDown() {
    lyItemMenu->hide();
}

void TframeVirtualUnits::rctOpenMouseDown() {
    lyItemMenu->hide();
    if (menuItem == nullptr) return;
    if (menuItemIsFolder) {
        viewer->OpenSelected();
        return;
    }
    ViewerOpenItem(nullptr);
}

void TframeVirtualUnits::rctExtractMouseDown() {
    lyItemMenu->hide();
    if (menuItem == nullptr) return;
    const QString folder = dialogs::AskFolder(host_.DialogOwner());
    if (folder.isEmpty()) return;
    if (!menuItemIsFolder) {
        if (TVirtualFile* entry = viewer->GetSelectedFile()) ExtractFile(entry, folder, false);
    } else if (TVirtualFileTree* node = viewer->GetSelectedFolder()) {
        ExtractFolder(node, folder);
    }
}

void TframeVirtualUnits::rctDeleteMouseDown() {
    lyItemMenu->hide();
    btnEliminarItemMouseUp();
}

void TframeVirtualUnits::ViewerOpenItem(QListWidgetItem*) {
    TVirtualFile* entry = viewer->GetSelectedFile();
    if (entry == nullptr) return;
    // Never anywhere but the private folder: without it, the file is not opened.
    const std::filesystem::path dir = OpenedFilesDir();
    if (dir.empty()) {
        host_.ShowMessage(lang::Translate(":unknown_error:"));
        return;
    }
    ExtractFile(entry, QString::fromStdString(dir.string()), true);
}

void TframeVirtualUnits::RemoveStaleOpenedDirs(const std::filesystem::path& privateDir) {
    // A run that ended without its exit path (a crash, a kill) left its folder: the process named in
    // it is gone, so nobody can still be using the files.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(privateDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("opened-", 0) != 0 || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        const long pid = std::strtol(name.c_str() + 7, nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;  // alive, or not ours to judge
        std::filesystem::remove_all(entry.path(), ec);
    }
}

std::filesystem::path TframeVirtualUnits::OpenedFilesDir() {
    // One private folder per run, and a fresh one inside it per opened file, so that a file still
    // open in another program is never overwritten and no name can be guessed by others.
    try {
        if (openedDir_.empty()) {
            RemoveStaleOpenedDirs(platform::PrivateTempDir());
            std::string pattern =
                (platform::RunDir() / ("opened-" + std::to_string(::getpid()) + "-XXXXXX")).string();
            if (::mkdtemp(pattern.data()) == nullptr) return {};
            openedDir_ = pattern;
        }
        std::string one = (openedDir_ / "f-XXXXXX").string();
        if (::mkdtemp(one.data()) == nullptr) return {};
        return one;
    } catch (...) {
        VLOG_CAUGHT();
        return {};
    }
}
