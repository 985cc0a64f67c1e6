#include "protect/ui/ProtectDialogs.h"

#include <QLabel>
#include <filesystem>
#include <optional>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"
#include "platform/SecretWipe.h"
#include "protect/encdec/DnaFile.h"
#include "ui/Dialogs.h"
#include "ui/FormHelpers.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"

namespace protectdialogs {
namespace {

void ShowChosen(QLabel* label, const QString& path) {
    forms::SetPlainText(label, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    label->setToolTip(path);
}

}  // namespace

void BrowseDnaFile(ScreenHost& host, QLabel* label) {
    const QString chosen =
        dialogs::AskFile(host.DialogOwner(), {dialogs::Kind::kOpenFile, lang::Translate(":open_dna_title:"),
                                              QStringLiteral("DNA (*.dna)"), QStringLiteral("dna")});
    if (!chosen.isEmpty()) ShowChosen(label, chosen);
}

void CreateDnaFile(ScreenHost& host, QLabel* label, const QString& title, const QString& filter) {
    const QString chosen =
        dialogs::AskFile(host.DialogOwner(), {dialogs::Kind::kSave, title, filter, QStringLiteral("dna")});
    if (chosen.isEmpty()) return;
    DNA fresh;
    secrets::WipedOnExit wipeFresh(fresh);
    GenerateDNA(&fresh);
    if (!dnafile::Write(std::filesystem::path(chosen.toStdString()), fresh)) {
        host.ShowMessage(lang::Translate(":create_dna_error:"));
        return;
    }
    ShowChosen(label, chosen);
}

QString TakeKey(ScreenHost& host, bool fromFile, const QString& dnaPath, size_t keyBytes, DNA& key) {
    if (fromFile) {
        const auto status = dnafile::Read(std::filesystem::path(dnaPath.toStdString()), keyBytes, key);
        if (status == dnafile::ReadStatus::kOk) return {};
        return QString::fromLatin1(status == dnafile::ReadStatus::kUnreachable ? ":unreached_dna:"
                                                                               : ":invalid_dna:");
    }
    std::optional<DNA> own;
    secrets::WipedOnExit wipeOwn(own);
    if (Tdata* dm = host.Data()) own = dm->OwnDna();
    if (!own) return QStringLiteral(":unreached_dna:");
    if (!dna::HasValidKeyBytes(*own)) return QStringLiteral(":invalid_dna:");
    key = *own;
    return {};
}

}  // namespace protectdialogs
