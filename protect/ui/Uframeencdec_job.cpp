// The encrypt/decrypt screen: the job (key, start, progress, result, abort).
#include "protect/ui/Uframeencdec.h"

#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <set>

#include "data/Udatamodule.h"
#include "platform/GuiThread.h"
#include "platform/Log.h"
#include "platform/SecretWipe.h"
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

// The entries of dir's tree that a scan of it leaves out without a word: pipes, sockets and devices,
// and links to a folder that leads back to one being walked (a link that leads nowhere is said
// apart). Walked as the scan walks: links to other folders are followed.
void CollectLeftOut(const fs::path& dir, std::set<fs::path>& active, QStringList& out) {
    std::error_code ec;
    const fs::path real = fs::canonical(dir, ec);
    if (ec || !active.insert(real).second) return;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        const auto st = it->status(kind);
        if (kind) continue;  // leads nowhere, or cannot be looked at
        if (fs::is_directory(st)) {
            if (it->is_symlink(kind) && active.count(fs::canonical(it->path(), kind)))
                out << FromPath(it->path());
            else
                CollectLeftOut(it->path(), active, out);
        } else if (!fs::is_regular_file(st)) {
            out << FromPath(it->path());
        }
    }
    active.erase(real);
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
            if (skipsUnreadable) lastSkipped << name;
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
    lastDangling.clear();
    for (const auto& link : viewer->DanglingLinks()) lastDangling << FromPath(link);
    lastLeftOut.clear();
    for (const auto& folder : tree.folders) {
        std::set<fs::path> active;
        if (const auto dir = TVFTViewer::DiskFolderOf(folder)) CollectLeftOut(*dir, active, lastLeftOut);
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
                const QString chosen = dialogs::AskFile(
                    self->host_.DialogOwner(),
                    {dialogs::Kind::kSave, lang::Translate(":create_unique_file:"),
                     lang::Translate(":velmorant_encrypted_folder:") + " (*.kxf)", QStringLiteral("kxf")});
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
    QString where = FromPath(report.where);
    if (where.isEmpty() && !operation.destinationFolder.empty())
        where = FromPath(operation.destinationFolder);
    const QString written = where.isEmpty() ? lang::Translate(":job_outputs_beside:").arg(report.written)
                                            : lang::Translate(":job_outputs_in:")
                                                  .arg(report.written)
                                                  .arg(display::MessageName(LastComponent(where)));
    // What was never part of the job, or left out of it on the way: said whatever the outcome.
    std::vector<NamedList> lists;
    NamedList missed{lang::Translate(":job_missed_files:"), {}, {}};
    for (const auto& [path, error] : report.missed) {
        if (lastSkipped.contains(FromPath(path))) continue;
        missed.paths << FromPath(path);
        missed.notes << protectdialogs::ReasonText(error);
    }
    if (result == jobresult::kDone) {
        lists.push_back({lang::Translate(":skipped_items:"), lastSkipped, {}});
        lists.push_back(missed);
        lists.push_back({lang::Translate(":not_decrypted_items:"), lastNotReached, {}});
    }
    lists.push_back({lang::Translate(":job_not_carried:"), lastLeftOut, {}});
    if (!lastDangling.isEmpty())
        lists.push_back({lang::Translate(":links_left_out:") + QStringLiteral(" %1").arg(lastDangling.size()),
                         lastDangling,
                         {}});
    const QString renamed =
        report.renamed > 0 ? lang::Translate(":job_renamed_outputs:").arg(report.renamed) : QString();
    if (result == jobresult::kCancelled) {
        return protectdialogs::FitLists(lang::Translate(":operation_aborted:"), lists,
                                        report.written > 0 ? written : QString());
    }
    if (result == jobresult::kDone) {
        return protectdialogs::FitLists(
            lang::Translate(encryptMode == 1 ? ":successful_encryption:" : ":successful_decrypt:"), lists,
            renamed);
    }
    if (!module.Refused().empty()) {
        QStringList names;
        for (const auto& p : module.Refused()) names << FromPath(p);
        lists.insert(lists.begin(), NamedList{lang::Translate(":names_not_carried:"), names, {}});
        return protectdialogs::FitLists(QString(), lists);
    }
    if (const QString refused = operation.refused.Get(); !refused.isEmpty())
        return lang::Translate(":invalid_file_name:") + "\n\n" + display::MessageName(LastComponent(refused));
    // A failure: the file it failed on and the system's reason, the sources that changed while they
    // were read, and what was written before.
    QString lead;
    if (!report.changed.empty()) {
        QStringList changed;
        for (const auto& p : report.changed) changed << FromPath(p);
        lists.insert(lists.begin(), NamedList{lang::Translate(":job_changed_sources:"), changed, {}});
    }
    if (!report.failure.file.empty() || report.changed.empty()) lead = lang::Translate(":unknown_error:");
    if (!report.failure.file.empty())
        lead += "\n" + display::MessageName(LastComponent(FromPath(report.failure.file))) + ": " +
                protectdialogs::ReasonText(report.failure.error);
    lists.push_back(missed);
    QString tail = written;
    if (!renamed.isEmpty()) tail += "\n" + renamed;
    return protectdialogs::FitLists(lead, lists, tail);
}

void TframeEncDec::AbortOperationClick() {
    operation.abort.store(true);
    // Asked once: the button goes dim until the job has ended.
    host_.Progress().ClearCancelAction();
}
