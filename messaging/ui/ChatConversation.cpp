// The open conversation: its header and page, and placing bubbles and day separators in the message
// area.

#include "messaging/ui/ChatConversation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "messaging/Uconversations.h"
#include "messaging/ui/Umessagerect.h"
#include "platform/Log.h"
#include "ui/DisplayName.h"
#include "ui/FormHelpers.h"
#include "ui/ReadableList.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

constexpr int kFirstRowY = 10;

}  // namespace

ChatConversation::ChatConversation(contactos::ChatServices& services, QWidget* screen)
    : services_(services), screen_(screen) {}

ChatConversation::~ChatConversation() {
    for (const QPointer<QWidget>& overlay : {menuGuard_, infoGuard_})
        if (!overlay.isNull() && overlay->parentWidget() != screen_) delete overlay.data();
}

// --- construction ---

void ChatConversation::BuildHeader(QStackedWidget* header) {
    header_ = new QWidget(header);
    header_->setObjectName("tiInboxHandler");
    auto* ih = new QHBoxLayout(header_);
    ih->setContentsMargins(8, 8, 12, 8);
    ih->setSpacing(10);
    btnBack = forms::MakeStyledButton(header_, "btnBack", "transparentcirclebuttonstyle");
    btnBack->setText(QStringLiteral("\u25C0"));
    btnBack->setFixedSize(36, 36);
    connect(btnBack, &QPushButton::clicked, this, [this] { emit backRequested(); });
    ih->addWidget(btnBack);
    crcContactPhoto = new TCircleImage(header_);
    crcContactPhoto->setObjectName("crcContactPhoto");
    crcContactPhoto->setFixedSize(42, 42);
    ih->addWidget(crcContactPhoto);
    lblContactNameTitle = forms::MakeLabel(header_, "lblContactNameTitle");
    ih->addWidget(lblContactNameTitle, 1);
    btnContactMenu = forms::MakeStyledButton(header_, "btnContactMenu", "transparentcirclebuttonstyle");
    btnContactMenu->setText(QStringLiteral("\u22EE"));
    btnContactMenu->setFixedSize(36, 36);
    connect(btnContactMenu, &QPushButton::clicked, this, [this] { btnContactMenuClick(); });
    ih->addWidget(btnContactMenu);
    header->addWidget(header_);
}

QVBoxLayout* ChatConversation::BuildPage(QStackedWidget* pages) {
    page_ = new QWidget(pages);
    page_->setObjectName("tiInbox");
    auto* col = new QVBoxLayout(page_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    lblWaitContact = forms::MakeLabel(page_, "lblWaitContact", ":hint_pending_contact:");
    lblWaitContact->setAlignment(Qt::AlignCenter);
    lblWaitContact->setWordWrap(true);
    lblWaitContact->hide();
    col->addWidget(lblWaitContact);

    vsbInbox = new TReadableList(page_);
    vsbInbox->setObjectName("vsbInbox");
    vsbInbox->setFrameShape(QFrame::NoFrame);
    vsbInbox->setWidgetResizable(false);
    vsbInbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inboxContent = new QWidget;
    inboxContent->setObjectName("inboxContent");
    inboxContent->setAttribute(Qt::WA_StyledBackground);
    vsbInbox->setWidget(inboxContent);
    vsbInbox->viewport()->installEventFilter(this);
    col->addWidget(vsbInbox, 1);

    rctFirstMessage = new QFrame(inboxContent);
    rctFirstMessage->setObjectName("rctFirstMessage");
    auto* fl = new QHBoxLayout(rctFirstMessage);
    fl->setContentsMargins(14, 8, 14, 8);
    Label21 = forms::MakeLabel(rctFirstMessage, "Label21", ":first_msg_security:");
    Label21->setWordWrap(true);
    Label21->setAlignment(Qt::AlignCenter);
    fl->addWidget(Label21);
    rctFirstMessage->hide();
    return col;
}

void ChatConversation::FinishPage(QStackedWidget* pages) {
    pages->addWidget(page_);
    // Last: the filter reads the page's other parts.
    page_->installEventFilter(this);  // shown again: catch up with what came meanwhile
}

// --- keyboard and names ---

void ChatConversation::NameControls() {
    lang::SetLangName(btnBack, ":back:");
    lang::SetLangName(btnContactMenu, ":a11y_contact_menu:");
    lang::SetLangName(vsbInbox, ":a11y_messages:");
}

QWidget* ChatConversation::FirstTab() const {
    return btnBack;
}

void ChatConversation::OrderTabs() {
    QWidget::setTabOrder(btnBack, btnContactMenu);
    QWidget::setTabOrder(btnContactMenu, vsbInbox);
}

QWidget* ChatConversation::LastTab() const {
    return vsbInbox;
}

void ChatConversation::AddFocusRing() {
    contactos::AddFocusRing(vsbInbox, vsbInbox);
}

bool ChatConversation::HasFocus() const {
    return contactos::FocusIsOn(page_, {page_, header_});
}

void ChatConversation::FocusBack() {
    btnBack->setFocus(Qt::OtherFocusReason);
}

void ChatConversation::OrderConversationTabs() {
    // The file bubbles come between the message area and the editor, in their order on the page.
    QWidget* previous = vsbInbox;
    for (TMessageRect* b : bubbles_) {
        auto* file = qobject_cast<TFileMessageRect*>(b);
        if (file == nullptr || file->TextLabel() == nullptr) continue;
        QWidget::setTabOrder(previous, file->TextLabel());
        previous = file->TextLabel();
    }
    emit fileTabsOrdered(previous);
}

// --- the contact and its page ---

void ChatConversation::ShowContact(const Contact& contact, const QImage& listPicture) {
    selectedContact_ = contact;
    lblContactNameTitle->setText(selectedContact_->name);
    crcContactPhoto->setAccessibleName(selectedContact_->name);
    crcContactPhoto->SetPicture(selectedContact_->image.width() != 0 ? selectedContact_->image : listPicture);
}

void ChatConversation::Open(int contactId) {
    if (auto* l = page_->layout()) l->activate();
    RelayoutBubbles();
    if (KXConversations* conv = services_.conversationsEngine()) conv->BuildInbox(contactId);
    ScrollToEnd();
}

void ChatConversation::ShowContactState(int contactStatus, bool emptyConversation, bool listed) {
    const bool accepted = contactStatus == 1;
    rctFirstMessage->setVisible(accepted && emptyConversation);
    if (rctFirstMessage->isVisibleTo(inboxContent)) PlaceFirstMessage();
    lang::SetLangText(lblWaitContact, contactStatus == 3 ? QStringLiteral(":hint_disabled_contact:")
                                                         : QStringLiteral(":hint_pending_contact:"));
    lblWaitContact->setVisible(listed && !accepted);
}

void ChatConversation::HideFirstMessage() {
    rctFirstMessage->hide();
}

// --- the message area ---

int ChatConversation::MessageAreaWidth() const {
    return inboxContent->width();
}

void ChatConversation::PlaceFirstMessage() {
    const int w = std::min(std::max(0, inboxContent->width() - 40), 480);
    rctFirstMessage->setFixedWidth(w);
    rctFirstMessage->adjustSize();
    rctFirstMessage->move((inboxContent->width() - w) / 2, 12);
    rctFirstMessage->raise();
}

void ChatConversation::UpdateContentHeight() {
    const int h = std::max(nextY_ + 12, vsbInbox->viewport()->height());
    if (inboxContent->height() != h) inboxContent->resize(inboxContent->width(), h);
}

void ChatConversation::RelayoutBubbles() {
    const int w = vsbInbox->viewport()->width();
    if (inboxContent->width() != w) {
        inboxContent->resize(w, inboxContent->height());
        for (TMessageRect* b : bubbles_) {
            if (qobject_cast<TDateRect*>(b) != nullptr) {
                b->setGeometry(0, b->y(), w, b->height());
            } else {
                b->setGeometry(b->x(), b->y(), std::max(0, w - 40), b->height());
            }
        }
    }
    if (rctFirstMessage->isVisibleTo(inboxContent)) PlaceFirstMessage();
    UpdateContentHeight();
}

void ChatConversation::ScrollToEnd() {
    UpdateContentHeight();
    QScrollBar* bar = vsbInbox->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void ChatConversation::AddDateRect(double date) {
    if (inboxContent->width() != vsbInbox->viewport()->width()) RelayoutBubbles();
    auto* sep = new TDateRect(inboxContent, date);
    sep->move(0, nextY_ + 5);
    nextY_ += 40;
    bubbles_.push_back(sep);
    sep->show();
    UpdateContentHeight();
}

TMessageRect* ChatConversation::AddMessageRect(const KXMessage& message) {
    if (inboxContent->width() != vsbInbox->viewport()->width()) RelayoutBubbles();
    TStdMessageRect* bubble = nullptr;
    if (message.type == 1) {
        bubble = new TStdMessageRect(inboxContent);
        bubble->SetMessageText(message.content);
    } else {
        auto* file = new TFileMessageRect(inboxContent);
        // The receive waits in its own event loop, where the view may be rebuilt: it runs after the
        // click has left the bubble, never inside the bubble's own event handling.
        file->SetFileEventHandler([this](QObject*, int id, const QString& name) {
            QMetaObject::invokeMethod(
                this,
                [this, id, name] {
                    try {
                        emit fileClicked(id, name);
                    } catch (...) {
                        VLOG_CAUGHT();
                    }
                },
                Qt::QueuedConnection);
        });
        // The name comes from the peer: drawn safe (the click takes the name from the message itself).
        file->SetMessageText(display::SafeName(message.content));
        file->SetFileId(message.id_message);
        // A screen reader reads the link by the file's name, not the layout's spaces.
        file->TextLabel()->setAccessibleName(display::SafeName(message.content));
        bubble = file;
    }
    bubble->SetStatus(message.status);
    bubble->SetMessageId(message.id_msg);
    bubble->SetMessageTime(message.date);
    // Own: the sender is the owner (rows read back from the store leave both names empty).
    const bool own = message.sender == message.owner;
    if (own) {
        bubble->SetSide(0);
    } else {
        bubble->SetSender(message.sender);
        bubble->SetTextBottomMargin(10);
    }
    bubble->move(20, nextY_);
    nextY_ += bubble->height();
    bubbles_.push_back(bubble);
    bubble->PlaceBubble();
    bubble->show();
    if (message.type != 1) OrderConversationTabs();
    ScrollToEnd();
    return bubble;
}

void ChatConversation::SetStatus(TMessageRect* bubble, MessageStatus status) {
    if (bubble == nullptr || std::find(bubbles_.begin(), bubbles_.end(), bubble) == bubbles_.end()) return;
    bubble->SetStatus(status);
    // The failed state says why on the bubble itself.
    const char* why = status == MessageStatus::NoKey          ? ":message_no_key:"
                      : status == MessageStatus::NotConnected ? ":message_not_connected:"
                                                              : nullptr;
    bubble->Bubble()->setToolTip(why != nullptr ? lang::Translate(QString::fromLatin1(why)) : QString());
    if (why != nullptr) bubble->SpokenChanged();
}

void ChatConversation::ClearView() {
    for (TMessageRect* b : bubbles_) delete b;
    bubbles_.clear();
    nextY_ = kFirstRowY;
    UpdateContentHeight();
}

bool ChatConversation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Show) {
        // After the show has finished (the window's state and current pages are settled by then).
        QTimer::singleShot(0, this, [this] {
            if (KXConversations* conv = services_.conversationsEngine()) conv->ConversationVisible();
        });
    } else if (watched == vsbInbox->viewport() && event->type() == QEvent::Resize) {
        RelayoutBubbles();
    } else if (MenuOrProfileEvent(watched, event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}
