// The chat screen for keyboard and screen-reader users: the names its parts' controls are read by (in
// the chosen language), the Tab order across the parts, their lists opened from the keyboard and the
// keys of their overlays, each through the shared helpers (ui/Habits.h).

#include <QPainter>
#include <utility>

#include "messaging/ui/ChatComposer.h"
#include "messaging/ui/ChatContactList.h"
#include "messaging/ui/ChatConversation.h"
#include "messaging/ui/ChatRequests.h"
#include "messaging/ui/Uframecontactos.h"
#include "ui/Habits.h"
#include "ui/Uwidgets.h"

namespace {

// The focus mark of a control whose own edge cannot take one without moving what it shows: a ring
// drawn over host's edge while watched has the keyboard focus.
class FocusRing : public QWidget {
  public:
    FocusRing(QWidget* host, QWidget* watched) : QWidget(host), host_(host) {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        host->installEventFilter(this);
        if (watched != host) watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == host_ && event->type() == QEvent::Resize) setGeometry(host_->rect());
        if (watched != host_ || event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (event->type() == QEvent::FocusIn) {
                setGeometry(host_->rect());
                raise();
                show();
            } else if (event->type() == QEvent::FocusOut) {
                hide();
            }
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0x4C, 0x8D, 0xFF), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

  private:
    QWidget* host_;
};

}  // namespace

void contactos::AddFocusRing(QWidget* host, QWidget* watched) {
    new FocusRing(host, watched);
}

bool contactos::FocusIsOn(const QWidget* anywhere, std::initializer_list<QWidget*> pages) {
    QWidget* focus = anywhere->window()->focusWidget();
    if (focus == nullptr) return false;
    for (QWidget* page : pages)
        if (page == focus || page->isAncestorOf(focus)) return true;
    return false;
}

void TframeContactos::SetUpKeyboardAndNames() {
    contactList_->NameControls();
    conversation_->NameControls();
    composer_->NameControls();
    contactList_->NameCardControls();
    conversation_->NameOverlays();

    // Reading order: the header, then the page under it; then inside each overlay.
    contactList_->OrderTabs();
    QWidget::setTabOrder(contactList_->LastTab(), conversation_->FirstTab());
    conversation_->OrderTabs();
    composer_->OrderTabsAfter(conversation_->LastTab());
    contactList_->OrderCardTabs();
    conversation_->OrderOverlayTabs();

    InstallReturnPressesButtons();

    conversation_->AddFocusRing();
    composer_->AddFocusRing();

    // Return, Escape and the arrows in the lists and the overlays.
    contactList_->SetUpKeys();
    conversation_->SetUpKeys();

    // The controls are named again by the language switch; the list items, which no widget carries,
    // by the parts.
    ui::WhenLanguageChanges(this, [this] {
        contactList_->NameItems();
        requests_->NameRequestItems();
    });
}
