// The main window after a log-in: the left menu, the logged-in state, the drawer, the about box and
// the notifications menu.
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
    if (selectedOption != nullptr) selectedOption->setFocus(Qt::OtherFocusReason);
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
    crcUserPhoto->SetPicture(user.image.copy());
    cirUserProfilePhoto->SetPicture(user.image.copy());
    lblUsername->setText(user.showname);
    lblFullName->setText(user.showname);
    lblShortName->setText("@" + user.username.toLower());
    lblInfoEmail->setText(user.email.toLower());
    lblUsername->adjustSize();
    lyUser->setFixedWidth(lblUsername->sizeHint().width() + crcUserPhoto->width() + 6);
    lyTop->layout()->activate();
    PlaceNotificationPanel();
}

void TfrmMain::PlaceNotificationPanel() {
    // The overlays may be built before the top bar.
    if (lyNotificationContainer == nullptr || btnNotifications == nullptr || rctNotifs == nullptr ||
        lyNotifMenu == nullptr) {
        return;
    }
    // p: the bell's middle in the window. The top bar starts 255 into the window by design; once
    // laid out, where it really is counts.
    const double x = lyNotificationContainer->pos().x();
    const double w = lyNotificationContainer->width();
    QWidget* bar = lyNotificationContainer->parentWidget();
    const double barX = bar != nullptr && bar->isVisible() ? bar->mapTo(this, QPoint(0, 0)).x() : 255.0;
    const int p = static_cast<int>(x + barX + 0.5 * w);
    // Its anchor 145 in from its left edge sits under the bell, as far as the window allows: the
    // whole panel stays inside the window, a small margin from its edges.
    constexpr int kMargin = 8;
    const int panelWidth = rctNotifs->width();
    const int left = std::clamp(p - 145, kMargin, std::max(kMargin, width() - panelWidth - kMargin));
    rctNotifs->move(left, rctNotifs->y());
    notifCalloutOffset = p - left - 145;
    rctNotifs->setProperty("calloutOffset", notifCalloutOffset);
    // The tip points at the bell itself, kept on the panel's straight top edge.
    const QPoint bell = btnNotifications->mapTo(this, btnNotifications->rect().center());
    const int tip = lyNotifMenu->mapFrom(this, bell).x() - rctNotifs->x();
    rctNotifs->setProperty("calloutTip", std::clamp(tip, 20, std::max(20, rctNotifs->width() - 20)));
    rctNotifs->update();
}

void TfrmMain::rctOptionMouseDown(QFrame* sender) {
    if (sender == nullptr || sender == selectedOption) return;
    PaintOption(sender, true);
    if (selectedOption != nullptr) PaintOption(selectedOption, false);
    selectedOption = sender;
    if (auto* entry = qobject_cast<TMenuEntry*>(sender)) entry->MakeTabStop();
    switch (sender->property("tag").toInt()) {
        case 0:
            frameEncDec->SetEncryptMode();
            tcMainModules->setCurrentWidget(tiEncDec);
            lang::SetLangText(lblWindowTitle, ":hint_encrypt_file:");
            break;
        case 1:
            frameEncDec->SetDecryptMode();
            tcMainModules->setCurrentWidget(tiEncDec);
            lang::SetLangText(lblWindowTitle, ":hint_decrypt_file:");
            break;
        case 2:
            frameSteganography->SetHideMode();
            tcMainModules->setCurrentWidget(tiSteganography);
            lang::SetLangText(lblWindowTitle, ":steganography:");
            break;
        case 3:
            frameSteganography->SetExtractMode();
            tcMainModules->setCurrentWidget(tiSteganography);
            lang::SetLangText(lblWindowTitle, ":steganography:");
            break;
        case 4:
            tcMainModules->setCurrentWidget(tiVirtualUnits);
            lang::SetLangText(lblWindowTitle, ":virtual_units:");
            break;
        case 5:
            tcMainModules->setCurrentWidget(tiContacts);
            lang::SetLangText(lblWindowTitle, ":contacts:");
            break;
        case 6:
            tcMainModules->setCurrentWidget(tiConfig);
            lang::SetLangText(lblWindowTitle, ":configuration:");
            break;
        default:
            break;
    }
    // The focus stays on the menu entry: the screen that opened is said, by its title (the two picture
    // screens share theirs: by the entry's name).
    const int tag = sender->property("tag").toInt();
    Announce(this, tag == 2 || tag == 3 ? sender->accessibleName() : lblWindowTitle->text());
}

void TfrmMain::lyUserClick() {
    mvUsuario->setEnabled(true);
    mvUsuario->ShowMaster();
    // The keyboard goes with the eye: into the panel, on its first control.
    cirUserProfilePhoto->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::mvUsuarioHidden() {
    const bool focusWasInside = mvUsuario->HadFocusWhenHidden();
    mvUsuario->setEnabled(false);
    // Back to what opened it, unless an overlay shown since has taken the keyboard.
    if (focusWasInside && TopOverlay() == nullptr && lblUsername->isVisible())
        lblUsername->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::imgAboutClick() {
    rctAbout->ShowOver(btnCloseAbout);
}

void TfrmMain::lblAboutClick() {
    mvUsuario->HideMaster();
    rctAbout->ShowOver(btnCloseAbout);
}

void TfrmMain::btnCloseAboutClick() {
    rctAbout->hide();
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
    // Placed now: the window may have changed size since the last time.
    if (auto* l = lyTop->layout()) l->activate();
    PlaceNotificationPanel();
    // In the language of now: an empty list says it is empty as it takes the focus.
    lbNotifications->setAccessibleDescription(
        lbNotifications->count() == 0 ? lang::Translate(":no_notifications:") : QString());
    lyNotifMenu->ShowOver(lbNotifications);
}

QWidget* TfrmMain::AddFriendRequestItem(const Contact& contact) {
    auto* item = new QWidget;
    item->setObjectName("lbiNotification");
    auto* picture = new TCircleImage(item);
    picture->setProperty("tag", 101);
    picture->setFixedSize(36, 36);
    picture->SetPicture(contact.image.copy());
    picture->setAccessibleName(contact.name);
    auto* text = new QLabel(contact.name + " " + lang::Translate(":wants_to_be_your_friend:"), item);
    SetStyleLookup(text, "notiftextstyle");
    item->setAccessibleName(text->text());
    Announce(this, text->text());  // a request arrived
    text->setProperty("tag", 102);
    text->setWordWrap(true);
    auto* time = new QLabel(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat), item);
    time->setProperty("tag", 103);
    time->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetStyleLookup(time, "notiftimestyle");
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(picture);
    layout->addWidget(text, 1);
    layout->addWidget(time);
    return item;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (auto* option = qobject_cast<QFrame*>(watched);
        option != nullptr && option->parentWidget() == lyMainOptions && option->property("tag").isValid()) {
        if (type == QEvent::MouseButtonPress) {
            rctOptionMouseDown(option);
            return true;
        }
        if (type == QEvent::Enter || type == QEvent::Leave) {
            option->setProperty("hover", type == QEvent::Enter);
            PaintOption(option, option == selectedOption);
        }
        return false;
    }
    if (watched == lyUser && type == QEvent::MouseButtonRelease) {
        lyUserClick();
        return true;
    }
    if (watched == lyNotifMenu && type == QEvent::Resize) {
        // The window changed size: once its layouts have followed, the panel follows the bell.
        QTimer::singleShot(0, this, [this] { PlaceNotificationPanel(); });
    }
    if (watched == lyNotifMenu && type == QEvent::MouseButtonPress) {
        lyNotifMenu->hide();
        return true;
    }
    // Escape closes the user drawer while no overlay lies over it, wherever the focus is.
    if (type == QEvent::KeyPress && mvUsuario->isVisible() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* target = qobject_cast<QWidget*>(watched);
        const TOverlay* top = TopOverlay();
        const QObjectList& kids = children();
        if (target != nullptr && target->window() == this &&
            (top == nullptr || kids.indexOf(mvUsuario) > kids.indexOf(top))) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) mvUsuario->HideMaster();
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
