#include "protect/ui/ProtectDialogs.h"

#include <QLabel>
#include <filesystem>

#include "cipher/Dna.h"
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

}  // namespace protectdialogs
