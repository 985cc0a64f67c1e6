// The virtual-units screen: opening a unit from the list, the password loop and the lock-out with its
// countdown. The count of wrong answers, the lock and its release are the vault's lock rules over the
// store; the countdown is a GUI-thread timer, so nothing but the GUI thread reads the overlay.
#include <QApplication>
#include <QFileInfo>

#include "data/Udatamodule.h"
#include "data/UnitRegistry.h"
#include "platform/Log.h"
#include "platform/SecureWipe.h"
#include "platform/TempFiles.h"
#include "protect/ui/Uframevirtualunits.h"
#include "protect/ui/Upasswordprompt.h"
#include "protect/ui/Uvftviewer.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/ScreenHost.h"
#include "ui/Slide.h"
#include "ui/Ulang.h"

void TframeVirtualUnits::lstUnidadesItemClick(QListWidgetItem* item) {
    if (item == nullptr) return;
    OpenAndShow(item->data(Qt::UserRole).toString());
}

void TframeVirtualUnits::OpenAndShow(const QString& path) {
    if (Busy()) return;
    QWidget* focus = QApplication::focusWidget();
    const bool focusOnList = focus == nullptr || tiUVList->isAncestorOf(focus);
    OpenVU(path);
    if (!vu.ready) return;
    viewer->SetRoot(vu.GetRoot());
    viewer->Clear();
    viewer->Refresh();
    slide::ToPage(tcUVContainer, tiUV, slide::Direction::Normal);
    btnBack->show();
    lblUVList->hide();
    lblUVName->SetName(vu.name);
    // The list is gone from view: the keyboard goes on in the unit's files.
    if (focusOnList || QApplication::focusWidget() == nullptr) viewer->setFocus(Qt::OtherFocusReason);
}

void TframeVirtualUnits::OpenVU(const QString& path) {
    // Whatever was loaded is no longer, whatever the outcome; the viewer must not keep its nodes, nor
    // the work folder the plain copies of the files opened from it.
    viewer->SetRoot(nullptr);
    vu = TVirtualUnit();
    RemoveOpenedFiles();
    unitPath = path;
    // Every way an open ends short of the unit says why.
    const auto fail = [this, &path](vault::UnitError why) {
        host_.ShowMessage(UnitFailureText(":uv_fail_open:", why, path));
    };
    if (!QFileInfo(path).isFile())
        return fail(QFileInfo::exists(path) ? vault::UnitError::kNotAUnit : vault::UnitError::kMissing);
    // A unit is opened to be written: one that cannot be (read-only, in use) says so before any
    // password is asked.
    {
        vault::UnitFile probe;
        if (!probe.Open(std::filesystem::path(path.toStdString()), true))
            return fail(vault::ErrorFromErrno(probe.error()));
    }
    const QString fileName = UnitRegistry::VUNameFile(path);
    const int32_t mode = ReadUnitMode(path);
    if (mode < 0 || mode > 3) return fail(vault::UnitError::kNotAUnit);
    // Files opened from the unit need the private work folder: without it the unit is not opened.
    std::filesystem::path workFolder;
    try {
        workFolder = platform::KxpFilesDir();
    } catch (const std::exception&) {
        VLOG_CAUGHT();
        host_.ShowMessage(lang::Translate(":unknown_error:"));
        return;
    }

    std::optional<DNA> key;
    if (mode != 0) {
        key = OwnDna();
        if (!key) return;
    }
    QString password;
    if (mode == 2 || mode == 3) {
        vault::UnitHeader header;
        if (ReadUnitHeader(path, header, true) != vault::HeaderResult::kOk) return;
        const int64_t remaining = vault::CheckLock(*lockStore, fileName, now());
        if (remaining > 0) {
            key.reset();  // wiped as it goes
            lockTime = lockStore->GetLockTime(fileName);
            // A store that cannot give the moment back still shows a whole lock.
            if (vault::LockRemaining(lockTime, now()) == 0) lockTime = now() - (300 - remaining) / 86400.0;
            countdownFile_ = fileName;
            ShowMsgBlockVU();
            return;
        }
        const std::optional<QString> accepted = AskUnitPassword(fileName, header.digest);
        if (!accepted) return;
        password = *accepted;
    }
    vu.tempFolder = workFolder;
    vu.ready = vu.OpenUnitFile(std::filesystem::path(path.toStdString()), password, key ? &*key : nullptr);
    key.reset();  // wiped as it goes
    // A journal at the unit's journal name that is not this unit's own was neither used nor removed,
    // and the unit takes no changes while it lies there: say so.
    if (vu.journalFound == vault::JournalFound::kLeftAlone)
        host_.ShowMessage(lang::Translate(vault::kJournalLeftKey));
    else if (!vu.ready)
        fail(vu.error);
    if (!vu.ready) vu = TVirtualUnit();
}

std::optional<QString> TframeVirtualUnits::AskUnitPassword(const QString& fileName,
                                                           const std::string& digest) {
    int32_t run = 0;
    for (;;) {
        TPasswordPrompt prompt(host_.DialogOwner());
        const QString answer = prompt.Prompt();
        if (answer.isEmpty()) return std::nullopt;
        if (vault::PasswordDigest(answer) == digest) {
            vault::RecordRightPassword(*lockStore, fileName);
            return answer;
        }
        host_.ShowMessage(lang::Translate(":wrong_password:"));
        dialogs::WaitMessageClosed(host_);
        const double moment = now();
        const vault::WrongAnswer wrong = vault::RecordWrongPassword(*lockStore, fileName, run, moment);
        run = wrong.attempts;
        if (wrong.locked) {
            lockTime = lockStore->GetLockTime(fileName);
            if (vault::LockRemaining(lockTime, moment) == 0) lockTime = moment;  // the store failed
            countdownFile_ = fileName;
            ShowMsgBlockVU();
            return std::nullopt;
        }
    }
}

void TframeVirtualUnits::ShowMsgBlockVU() {
    if (lockTime == 0.0) return;
    const int64_t remaining = vault::LockRemaining(lockTime, now());
    if (remaining <= 0) return;
    lockMinutes = static_cast<uint16_t>(remaining / 60);
    lockSeconds = static_cast<uint16_t>(remaining % 60);
    host_.ShowMessage(lang::Translate(":uv_locking:") + vault::LockMessageTail(remaining));
    CountdownTick();
    if (host_.MessageShown()) tmrCountdown->start();
}

void TframeVirtualUnits::CountdownTick() {
    // A closed message ends the countdown; the lock itself stays as stored.
    if (!host_.MessageShown()) {
        tmrCountdown->stop();
        return;
    }
    const int64_t remaining = vault::LockRemaining(lockTime, now());
    if (remaining <= 0) {
        tmrCountdown->stop();
        vault::ReleaseLock(*lockStore, countdownFile_);
        lockTime = 0.0;
        host_.HideMessage();
        return;
    }
    lockText = lang::Translate(":uv_locking:") + vault::LockCountdownTail(remaining);
    host_.SetMessageText(lockText);
}
