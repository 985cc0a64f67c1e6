#include "protect/ui/ProtectDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cipher/Dna.h"
#include "data/Udatamodule.h"
#include "platform/SecretWipe.h"
#include "protect/encdec/DnaFile.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/FormHelpers.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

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

QString ReasonText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return lang::Translate(":job_reason_no_space:");
        case EROFS:
            return lang::Translate(":job_reason_read_only:");
        case EACCES:
        case EPERM:
            return lang::Translate(":job_reason_permission:");
        case ENOENT:
            return lang::Translate(":job_reason_not_found:");
        case ENODEV:
        case EISDIR:
            return lang::Translate(":job_reason_not_regular:");
        case ENAMETOOLONG:
            return lang::Translate(":job_reason_name_too_long:");
        default:
            // Rare enough to go untranslated: the system's own words.
            return QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO));
    }
}

QString NameLists(const QString& lead, const std::vector<NamedList>& lists, const QString& tail) {
    constexpr int kNameWidth = 300;
    const QFontMetrics metrics(QApplication::font());
    QString text = lead;
    for (const auto& list : lists) {
        if (list.paths.isEmpty()) continue;
        QStringList lines{list.heading};
        for (int i = 0; i < list.paths.size() && i < kNamesShown; ++i) {
            QString path = list.paths[i];
            while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
            QString name =
                display::ElidedName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), metrics, kNameWidth);
            if (i < list.notes.size() && !list.notes[i].isEmpty())
                name += QStringLiteral(" (") + list.notes[i] + QStringLiteral(")");
            lines << name;
        }
        if (list.paths.size() > kNamesShown)
            lines << lang::Translate(":job_and_more:").arg(list.paths.size() - kNamesShown);
        if (!text.isEmpty()) text += QStringLiteral("\n\n");
        text += lines.join(QLatin1Char('\n'));
    }
    if (!tail.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + tail;
    return text;
}

}  // namespace protectdialogs

namespace protectdialogs {

OwnerKeyBox MakeOwnerKeyBox(QWidget* parent, const char* otherName, const char* pathName) {
    OwnerKeyBox b{};
    b.box = new QGroupBox(parent);
    b.box->setObjectName("gbOwner");
    lang::SetLangText(b.box, ":encrypted_file_owner:");
    SetStyleLookup(b.box, "groupboxstylecustom");
    b.me = new QRadioButton(b.box);
    b.me->setObjectName("rbYo");
    // The main window puts the user's name beside it after each log-in.
    b.me->setText(lang::Translate(":me:"));
    lang::SetLangHint(b.me, ":hint_to_me:");
    b.other = new QRadioButton(b.box);
    b.other->setObjectName(otherName);
    lang::SetLangText(b.other, ":stand_alone_dna:");
    lang::SetLangHint(b.other, ":hint_to_other:");
    auto* group = new QButtonGroup(b.box);
    group->setObjectName("GroupED");
    group->addButton(b.me);
    group->addButton(b.other);
    b.me->setChecked(true);
    b.browse = forms::IconButton(b.box, "btnExaminarDNA", "system-search", QStyle::SP_DialogOpenButton,
                                 ":look_for_dna:");
    b.create =
        forms::IconButton(b.box, "btnNewDNA", "document-new", QStyle::SP_FileDialogNewFolder, ":create_dna:");
    b.path = forms::PathLabel(b.box, pathName, ":unselected_dna:");
    b.browse->setEnabled(false);
    b.create->setEnabled(false);
    b.path->setEnabled(false);
    auto* row = new QHBoxLayout(b.box);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(b.me);
    row->addSpacing(18);
    row->addWidget(b.other);
    row->addSpacing(6);
    row->addWidget(b.browse);
    row->addWidget(b.create);
    row->addWidget(b.path, 1);
    return b;
}

}  // namespace protectdialogs
