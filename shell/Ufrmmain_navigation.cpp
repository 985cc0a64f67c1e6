// The main window after a log-in: the logged-in state, the tool chosen in the left menu, and what the
// window does for its parts (the drawer, the about box, the notifications menu, the help links).
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "messaging/ui/Uframecontactos.h"
#include "protect/ui/Uframeencdec.h"
#include "protect/ui/Uframesteganography.h"
#include "protect/ui/Uframevirtualunits.h"
#include "shell/HelpPages.h"
#include "shell/MainOverlays.h"
#include "shell/NotificationsMenu.h"
#include "shell/Uframeconfig.h"
#include "shell/Ufrmmain.h"
#include "ui/AccessibleWidgets.h"
#include "ui/ShellPlatform.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

void TfrmMain::EnterSession(bool offline) {
    offlineSession = offline;
    SetLoggedInState();
    HideLoading();
    tcProgramModules->setCurrentWidget(tiModuleMain);
    // The keyboard starts where the eye does: on the chosen tool of the menu.
    if (QFrame* chosen = menu_->Chosen()) chosen->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::SetLoggedInState() {
    frameVirtualUnits->ShowVUList();
    frameContactos->ResetChatPanel();
    frameContactos->Init();
    frameConfig->LoadLanguageSelection();
    frameConfig->LoadSendWithEnter();
    const ::CurrentUser& user = Data()->CurrentUser();
    frameEncDec->ShowSignedInUser(user.username);
    frameSteganography->ShowUserName(user.username);
    user_->ShowUser(user);
    lyTop->layout()->activate();
    notifications_->Place();
}

void TfrmMain::PlaceNotificationPanel() {
    notifications_->Place();
}

void TfrmMain::rctOptionMouseDown(QFrame* sender) {
    menu_->Choose(sender);
}

void TfrmMain::ShowTool(MainToolMenu::Tool tool, QFrame* entry) {
    switch (tool) {
        case MainToolMenu::kEncrypt:
            frameEncDec->SetEncryptMode();
            tcMainModules->setCurrentWidget(tiEncDec);
            lang::SetLangText(lblWindowTitle, ":hint_encrypt_file:");
            break;
        case MainToolMenu::kDecrypt:
            frameEncDec->SetDecryptMode();
            tcMainModules->setCurrentWidget(tiEncDec);
            lang::SetLangText(lblWindowTitle, ":hint_decrypt_file:");
            break;
        case MainToolMenu::kSteganoHide:
            frameSteganography->SetHideMode();
            tcMainModules->setCurrentWidget(tiSteganography);
            lang::SetLangText(lblWindowTitle, ":steganography:");
            break;
        case MainToolMenu::kSteganoExtract:
            frameSteganography->SetExtractMode();
            tcMainModules->setCurrentWidget(tiSteganography);
            lang::SetLangText(lblWindowTitle, ":steganography:");
            break;
        case MainToolMenu::kVirtualUnits:
            tcMainModules->setCurrentWidget(tiVirtualUnits);
            lang::SetLangText(lblWindowTitle, ":virtual_units:");
            break;
        case MainToolMenu::kContacts:
            tcMainModules->setCurrentWidget(tiContacts);
            lang::SetLangText(lblWindowTitle, ":contacts:");
            break;
        case MainToolMenu::kConfig:
            tcMainModules->setCurrentWidget(tiConfig);
            lang::SetLangText(lblWindowTitle, ":configuration:");
            break;
    }
    // The focus stays on the menu entry: the screen that opened is said, by its title (the two picture
    // screens share theirs: by the entry's name).
    const bool picture = tool == MainToolMenu::kSteganoHide || tool == MainToolMenu::kSteganoExtract;
    Announce(this, picture ? entry->accessibleName() : lblWindowTitle->text());
}

void TfrmMain::lyUserClick() {
    user_->Open();
}

void TfrmMain::mvUsuarioHidden() {
    user_->Settle(TopOverlay() != nullptr);
}

void TfrmMain::imgAboutClick() {
    about_->Show();
}

void TfrmMain::lblAboutClick() {
    user_->Close();
    about_->Show();
}

void TfrmMain::btnCloseAboutClick() {
    about_->Hide();
}

void TfrmMain::lblFaqsClick() {
    const QString url = helppages::PageUrl(helppages::Page::kFaqs, lang::ActiveLanguage());
    if (!url.isEmpty()) platform_.OpenUrl(url);
}

void TfrmMain::lblPrivacyPolicyClick() {
    const QString url = helppages::PageUrl(helppages::Page::kPrivacy, lang::ActiveLanguage());
    if (!url.isEmpty()) platform_.OpenUrl(url);
}

void TfrmMain::btnNotificationsClick() {
    notifications_->Open();
}

QWidget* TfrmMain::AddFriendRequestItem(const Contact& contact) {
    return notifications_->NewRequestRow(contact);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Escape closes the user drawer while no overlay lies over it, wherever the focus is.
    if (type == QEvent::KeyPress && user_->IsOpen() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* target = qobject_cast<QWidget*>(watched);
        const TOverlay* top = TopOverlay();
        const QObjectList& kids = children();
        if (target != nullptr && target->window() == this &&
            (top == nullptr || kids.indexOf(user_->Panel()) > kids.indexOf(top))) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) user_->Close();
            return true;
        }
    }
    // While an overlay is up, keys and focus stay inside it: typing behind it reaches nothing.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
        type == QEvent::FocusIn) {
        auto* target = qobject_cast<QWidget*>(watched);
        TOverlay* top = TopOverlay();
        if (target != nullptr && top != nullptr && target->window() == this && target != top &&
            !top->isAncestorOf(target)) {
            if (type == QEvent::FocusIn) {
                top->setFocus(Qt::OtherFocusReason);
                return false;
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TOverlay* TfrmMain::TopOverlay() const {
    const QObjectList& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* overlay = qobject_cast<TOverlay*>(*it);
        if (overlay != nullptr && overlay->isVisible()) return overlay;
    }
    return nullptr;
}
