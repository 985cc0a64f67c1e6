// The encrypt/decrypt screen: the job (key, start, progress, result, abort).
#include "protect/ui/Uframeencdec.h"

#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>

#include "data/Udatamodule.h"
#include "platform/FileProbe.h"
#include "platform/GuiThread.h"
#include "platform/Log.h"
#include "platform/SecretWipe.h"
#include "protect/encdec/LeftOut.h"
#include "protect/ui/ProtectDialogs.h"
#include "protect/ui/Uframeencdec_parts.h"
#include "protect/ui/Uvftviewer.h"
#include "ui/Dialogs.h"
#include "ui/ProgressMonitor.h"
#include "ui/ProgressOverlay.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"

namespace fs = std::filesystem;
using namespace encdecscreen;

namespace {

// What the message says of an entry left out of a job's folders.
QString LeftOutWhy(const encdec::LeftOutEntry& e) {
    using Kind = encdec::LeftOutEntry::Kind;
    switch (e.kind) {
        case Kind::kPipe:
            return lang::Translate(":job_reason_pipe:");
        case Kind::kSocket:
            return lang::Translate(":job_reason_socket:");
        case Kind::kLinkLoop:
            return lang::Translate(":job_reason_link_loop:");
        case Kind::kLinkDangling:
            return lang::Translate(":job_reason_link_dangling:");
        case Kind::kFolderUnread:
            return lang::Translate(":job_reason_folder:").arg(protectdialogs::ReasonText(e.error));
        case Kind::kEntryUnread:
            return protectdialogs::ReasonText(e.error);
        case Kind::kOther:
            break;
    }
    return lang::Translate(":job_reason_not_regular:");
}

// The folder every path is in, or empty when they are not all in one.
fs::path OneFolderOf(const std::vector<fs::path>& paths) {
    fs::path folder;
    for (const auto& p : paths) {
        const fs::path here = p.parent_path();
        if (folder.empty())
            folder = here;
        else if (here != folder)
            return {};
    }
    return folder;
}

}  // namespace

void TframeEncDec::ResetOperation() {
    operation.percent.store(0);
    operation.totalCount.store(0);
    operation.currentCount.store(0);
    operation.result.store(0);
    operation.mode = 0;
    operation.title.Set(QString());
    operation.currentFile.Set(QString());
    operation.destinationFolder.clear();
    operation.abort.store(false);
    operation.done.store(false);
    operation.keepOriginals = false;
    operation.replaceOriginals = false;
    operation.uniqueFile = false;
    operation.reserved = false;
    operation.showCounts.store(false);
    operation.tree = nullptr;
    operation.dna = dna::Zero();
    operation.failures.store(0);
    operation.refused.Set(QString());
    module.operation = &operation;
}

bool TframeEncDec::TakeKey() {
    const QString refusal = protectdialogs::TakeKey(host_, rbDNAIndependiente->isChecked(), ChosenDnaPath(),
                                                    kDnaKeyBytes, operation.dna);
    if (refusal.isEmpty()) return true;
    ShowMessage(lang::Translate(refusal));
    return false;
}

void TframeEncDec::NoteItemsLeftAlone(const std::vector<fs::path>& sources) {
    lastSkipped.clear();
    lastSkippedWhy.clear();
    lastNotReached.clear();
    const bool decrypting = encryptMode == 0;
    // Per-file encryption beside the sources and decryption pass over what cannot be read; a
    // decryption ends with the first packed file it unpacks.
    const bool skipsUnreadable =
        decrypting || (!swArchivoUnico->isChecked() && operation.destinationFolder.empty());
    bool packedSeen = false;
    for (const auto& source : sources) {
        const QString name = FromPath(source);
        if (packedSeen) {
            lastNotReached << name;
            continue;
        }
        if (!Readable(source)) {
            if (skipsUnreadable) {
                lastSkipped << name;
                lastSkippedWhy << protectdialogs::ReasonText(platform::ReadFailureReason(source));
            }
            continue;
        }
        if (decrypting && QString::fromStdString(source.extension().string()).toUpper() == ".KXF")
            packedSeen = true;
    }
}

void TframeEncDec::btnOperarClick() {
    if (running_) return;
    // The job works on the disk as it is now: a name fixed on disk since it was added is taken fixed.
    viewer->Reread();
    lastLeftOut.clear();
    lastLeftOutWhy.clear();
    std::vector<encdec::LeftOutEntry> leftOut;
    for (const auto& folder : tree.folders)
        if (const auto dir = TVFTViewer::DiskFolderOf(folder)) encdec::CollectLeftOut(*dir, leftOut);
    for (const auto& link : viewer->DanglingLinks())
        if (std::none_of(leftOut.begin(), leftOut.end(), [&](const auto& e) { return e.path == link; }))
            leftOut.push_back({link, encdec::LeftOutEntry::Kind::kLinkDangling, ENOENT});
    for (const auto& entry : leftOut) {
        lastLeftOut << FromPath(entry.path);
        lastLeftOutWhy << LeftOutWhy(entry);
    }
    std::vector<TVirtualFile*> all;
    TVirtualFileTree::GetAllFiles(&tree, all);
    if (all.empty()) {
        ShowMessage(lang::Translate(":no_file_error:"));
        return;
    }
    if (destination_.specificFolder->isChecked() && destinationFolder.isEmpty()) {
        ShowMessage(lang::Translate(":error_folder_not_selected:"));
        return;
    }
    ResetOperation();
    if (!TakeKey()) {
        operation.dna = dna::Zero();
        return;
    }
    operation.mode = encryptMode == 1 ? 0 : 1;
    if (destination_.specificFolder->isChecked()) operation.destinationFolder = ToPath(destinationFolder);
    operation.keepOriginals = swConservarArchivos->isChecked();
    operation.replaceOriginals = swReemplazarOriginales->isChecked();
    operation.uniqueFile = swArchivoUnico->isChecked();
    operation.tree = &tree;
    std::vector<fs::path> sources;
    TVirtualFileTree::CollectSourcePaths(&tree, sources);
    NoteItemsLeftAlone(sources);

    // The job's questions are asked on the GUI thread while the worker waits.
    QPointer<TframeEncDec> self(this);
    module.SetQuestions(
        [self]() -> std::optional<fs::path> {
            std::optional<fs::path> answer;
            platform::RunOnGuiThread([&] {
                if (!self || self->jobs_.Closing()) return;
                // The packed file goes to the next free name beside one that exists: nothing to ask.
                const QString chosen = dialogs::AskFile(
                    self->host_.DialogOwner(), {dialogs::Kind::kSave, lang::Translate(":create_unique_file:"),
                                                lang::Translate(":velmorant_encrypted_folder:") + " (*.kxf)",
                                                QStringLiteral("kxf"), true});
                if (!chosen.isEmpty()) answer = ToPath(chosen);
            });
            return answer;
        },
        [self]() -> std::optional<fs::path> {
            std::optional<fs::path> answer;
            platform::RunOnGuiThread([&] {
                if (!self || self->jobs_.Closing()) return;
                const QString folder = dialogs::AskFolder(self->host_.DialogOwner());
                if (!folder.isEmpty()) answer = ToPath(folder);
            });
            return answer;
        });
    running_ = true;
    module.Do();
    // Ended at its last write, or once its end was taken (the record is made anew for the next job).
    jobs_.Follow([this] { return !running_ || operation.done.load(); },
                 [this] { operation.abort.store(true); });
    ProgressOverlay& progress = host_.Progress();
    progress.Reset();
    progress.SetCancelAction(this, [this] { AbortOperationClick(); });
    host_.ShowProgress();
    monitor_->Start([this] { ResultStep(); });
}

void TframeEncDec::ReadProgress(ui::ProgressReading& r) const {
    r.showCounts = operation.showCounts.load();
    r.titleKey = operation.title.Get();
    r.item = LastComponent(operation.currentFile.Get());
    r.percent = operation.percent.load();
    r.current = operation.currentCount.load();
    r.total = operation.totalCount.load();
    r.done = operation.done.load();
}

void TframeEncDec::ProgressUpdate() {
    monitor_->Tick();
}

void TframeEncDec::ResultStep() {
    monitor_->Stop();
    // done is the worker's last write: the thread is ending and the join is immediate.
    module.Wait();
    running_ = false;
    secrets::Wipe(operation.dna);
    operation.dna = dna::Zero();
    host_.Progress().ClearCancelAction();
    host_.HideProgress();
    const int32_t result = module.Result();
    if (result != jobresult::kDone && result != jobresult::kCancelled) VLOG_FAILED(result);
    ShowMessage(ResultText(result));
}

QString TframeEncDec::ResultText(int32_t result) const {
    using protectdialogs::NamedList;
    const EncDecModule::Outcome& report = module.Report();
    // Where the outputs went: the one folder of a packed file or an unpacking, the destination, or
    // the sources' folder when they share one.
    fs::path folder = report.where;
    if (folder.empty()) folder = operation.destinationFolder;
    if (folder.empty()) {
        std::vector<fs::path> sources;
        TVirtualFileTree::CollectSourcePaths(operation.tree, sources);
        folder = OneFolderOf(sources);
    }
    const QString written = folder.empty() ? lang::Translate(":job_outputs_beside:").arg(report.written)
                                           : lang::Translate(":job_outputs_in:")
                                                 .arg(report.written)
                                                 .arg(display::MessageName(FromPath(folder)));
    // What was never part of the job, or left out of it on the way: said whatever the outcome.
    std::vector<NamedList> lists;
    NamedList missed{lang::Translate(":job_missed_files:"), {}, {}};
    for (const auto& [path, error] : report.missed) {
        if (lastSkipped.contains(FromPath(path))) continue;
        missed.paths << FromPath(path);
        missed.notes << protectdialogs::ReasonText(error);
    }
    if (result == jobresult::kDone) {
        lists.push_back({lang::Translate(":skipped_items:"), lastSkipped, lastSkippedWhy});
        lists.push_back(missed);
        lists.push_back({lang::Translate(":not_decrypted_items:"), lastNotReached, {}});
    }
    lists.push_back({lang::Translate(":job_not_carried:"), lastLeftOut, lastLeftOutWhy});
    // The outputs that took the next free name, and which.
    NamedList renamed{lang::Translate(":job_renamed_outputs:").arg(report.renamed), {}, {}};
    for (const auto& p : report.renamedTo) renamed.paths << FromPath(p);
    if (result == jobresult::kCancelled) {
        lists.push_back(renamed);
        return protectdialogs::NameLists(lang::Translate(":operation_aborted:"), lists,
                                         report.written > 0 ? written : QString());
    }
    if (result == jobresult::kDone) {
        lists.push_back(renamed);
        return protectdialogs::NameLists(
            lang::Translate(encryptMode == 1 ? ":successful_encryption:" : ":successful_decrypt:") + "\n" +
                written,
            lists);
    }
    if (!module.Refused().empty()) {
        QStringList names;
        for (const auto& p : module.Refused()) names << FromPath(p);
        lists.insert(lists.begin(), NamedList{lang::Translate(":names_not_carried:"), names, {}});
        return protectdialogs::NameLists(QString(), lists);
    }
    if (const QString refused = operation.refused.Get(); !refused.isEmpty())
        return lang::Translate(":invalid_file_name:") + "\n\n" + display::MessageName(LastComponent(refused));
    // A failure: what it is known to be about leads (the file and the system's reason); the general
    // sentence only when nothing is known. Then the sources that changed while they were read, and
    // what was written before.
    QString lead;
    if (!report.failure.file.empty()) {
        lead = lang::Translate(":job_stopped_at:")
                   .arg(display::MessageName(LastComponent(FromPath(report.failure.file))))
                   .arg(protectdialogs::ReasonText(report.failure.error));
    } else if (report.changed.empty()) {
        lead = lang::Translate(":unknown_error:");
    }
    if (!report.changed.empty()) {
        QStringList changed;
        for (const auto& p : report.changed) changed << FromPath(p);
        lists.insert(lists.begin(), NamedList{lang::Translate(":job_changed_sources:"), changed, {}});
    }
    lists.push_back(missed);
    lists.push_back(renamed);
    return protectdialogs::NameLists(lead, lists, written);
}

void TframeEncDec::AbortOperationClick() {
    operation.abort.store(true);
    // Asked once: the button goes dim until the job has ended.
    host_.Progress().ClearCancelAction();
}
