// Pictures of the chat screen for people to look at (build/screenshots/chat_*.png): the list with
// pictures, a badge and a typing notice; a conversation with both sides, day separators and the
// delivery marks; the first-message notice; the add and invite panels; the contact menu and profile.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QPainter>

#include "cipher/ZarnithtramasText.h"
#include "data/ChatMessages.h"
#include "data/UserAccounts.h"
#include "platform/DayCount.h"
#include "tests/messaging/ui/ChatScreenFixture.h"
#include "ui/Slide.h"

namespace chatscreen {
namespace {

// A portrait-like picture: a soft gradient with a head and shoulders.
QImage Portrait(QColor a, QColor b) {
    QImage img(128, 128, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 128, 128);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(64, 50), 24, 24);
    p.drawEllipse(QPointF(64, 128), 46, 40);
    return img;
}

class ChatScreenshots : public ChatScreenTest {
  protected:
    void SetUp() override {
        alice = NewClient("alice");
        bob = NewClient("bob");
        MakeContacts(*alice, *bob);
        ASSERT_EQ(bob->dm->Accounts().ChangeProfileData(
                      Portrait(QColor(0x4C, 0x8D, 0xFF), QColor(0x8E, 0x5B, 0xD6))),
                  0);
    }
    void Save(const std::string& name) {
        PumpFor(120ms);
        SaveScreenshot(shell->window.get(), name);
    }
    // A text from one client to another, sent through the service as the engine sends it.
    void Send(exchangetest::Client& from, exchangetest::Client& to, const QString& text) {
        const auto dna = from.dm->GetDNA(false, to.name, from.name, from.password);
        ASSERT_TRUE(dna.has_value());
        int32_t id = 0;
        ASSERT_EQ(from.dm->Messages().SendMessage(to.name, EncryptMessageText(text, &*dna), &id), 0);
    }
    void Store(exchangetest::Client& owner, const QString& from, const QString& to, const QString& text,
               const QDateTime& when, int serverId, MessageStatus status) {
        KXMessage m;
        m.sender = from;
        m.receiver = to;
        m.owner = owner.name;
        m.content = text;
        m.date = platform::ToDayCount(when);
        m.id_message = serverId;
        m.type = 1;
        m.status = status;
        ASSERT_GT(owner.dm->Messages().SaveMessageInDb(m), 0);
    }
};

TEST_F(ChatScreenshots, ListConversationAndPanels) {
    auto carol = NewClient("carol");
    auto dave = NewClient("dave");
    MakeContacts(*alice, *carol);
    MakeContacts(*alice, *dave);
    ASSERT_EQ(
        carol->dm->Accounts().ChangeProfileData(Portrait(QColor(0x2E, 0xA0, 0x6B), QColor(0xA8, 0xD8, 0x6B))),
        0);

    const QDate today = QDate::currentDate();
    Store(*alice, "bob", "alice", QStringLiteral("Did you get the files for the audit?"),
          QDateTime(today.addDays(-1), QTime(18, 2)), 11, MessageStatus::Read);
    Store(*alice, "alice", "bob", QStringLiteral("Yes, all three. The vault opened fine with the new key."),
          QDateTime(today.addDays(-1), QTime(18, 5)), 12, MessageStatus::Read);
    Store(*alice, "bob", "alice",
          QStringLiteral("Great. I will send the signed copy tomorrow morning, encrypted as usual, so keep "
                         "an eye on the chat."),
          QDateTime(today.addDays(-1), QTime(18, 9)), 13, MessageStatus::Read);
    Store(*alice, "alice", "bob", QStringLiteral("Perfect, thanks!"), QDateTime(today, QTime(8, 30)), 14,
          MessageStatus::Read);
    Store(*alice, "alice", "bob", QStringLiteral("Here it is?"), QDateTime(today, QTime(9, 41)), 15,
          MessageStatus::Delivered);
    Store(*alice, "alice", "bob", QStringLiteral("Still waiting for the reply"),
          QDateTime(today, QTime(9, 42)), 16, MessageStatus::Sent);
    Store(*alice, "alice", "bob", QStringLiteral("On its way"), QDateTime(today, QTime(9, 43)), 17,
          MessageStatus::Sent);

    StartScreenInWindow(*alice);
    StartPeer(*bob);
    ASSERT_TRUE(WaitListed(*screen, dave->id));
    // Unread messages from carol, and bob typing.
    Send(*carol, *alice, QStringLiteral("Lunch at one?"));
    Send(*carol, *alice, QStringLiteral("I booked the usual place"));
    peer->btnBackClick();
    Open(*peer, alice->id);
    Type(*peer, QStringLiteral("t"));
    ASSERT_TRUE(PumpUntil([&] { return ItemLine(*screen, bob->id) == QStringLiteral("Writing ..."); }));
    ASSERT_TRUE(PumpUntil(
        [&] { return ItemBadge(*screen, carol->id) && !ItemBadge(*screen, carol->id)->isHidden(); }));
    Save("chat_list");

    Open(*screen, bob->id);
    // The four marks side by side on the own messages of today.
    std::vector<TMessageRect*> own;
    for (TMessageRect* b : MessageBubbles(*screen))
        if (b->AlignedRight()) own.push_back(b);
    ASSERT_GE(own.size(), 4u);
    const MessageStatus marks[] = {MessageStatus::Read, MessageStatus::Delivered, MessageStatus::Sent,
                                   MessageStatus::Sending};
    for (size_t i = 0; i < 4; ++i) screen->SetStatus(own[own.size() - 4 + i], marks[i]);
    Save("chat_conversation");

    Open(*screen, dave->id);
    Save("chat_first_message");

    screen->btnBackClick();
    screen->btnAddContactClick();
    Control<QLineEdit>(screen, "txtAddContactNick")->setText(QStringLiteral("erin"));
    Save("chat_add_contact");
    screen->lblInviteFriendClick();
    Control<QLineEdit>(screen, "Edit1")->setText(QStringLiteral("erin@example.test"));
    Save("chat_invite");
    screen->Button1Click();
    screen->ResetAddContactModal();

    Open(*screen, bob->id);
    screen->btnContactMenuClick();
    Save("chat_contact_menu");
    screen->rctShowProfileMouseDown();
    Save("chat_profile");
    screen->btnCloseContactInfoClick();
}

}  // namespace
}  // namespace chatscreen

namespace chatscreen {

// With slides on: opening a conversation slides the panels, going back mid-slide ends on the list,
// and a picture of the slide at mid-point.
TEST_F(ChatScreenshots, PanelsSlideAndABackMidSlideEndsOnTheList) {
    StartScreenInWindow(*alice);
    auto* pages = Control<QStackedWidget>(screen, "tcMain");
    auto* listPage = Control<QWidget>(screen, "tiContactList");
    ASSERT_TRUE(WaitListed(*screen, bob->id));
    slide::SetEnabled(true);
    struct Off {
        ~Off() { slide::SetEnabled(false); }
    } off;
    Open(*screen, bob->id);
    slide::Slide* s = slide::Running(pages);
    ASSERT_NE(s, nullptr);
    s->SetProgress(0.5);
    SaveScreenshot(shell->window.get(), "slide_chat_midpoint_EN");
    screen->btnBackClick();
    EXPECT_EQ(pages->currentWidget(), listPage);
    ASSERT_TRUE(PumpUntil([&] { return slide::Running(pages) == nullptr; }, 2s));
    EXPECT_TRUE(listPage->isVisible());
    EXPECT_FALSE(Control<QWidget>(screen, "tiInbox")->isVisible());
    EXPECT_EQ(listPage->geometry(), pages->contentsRect());
    for (QWidget* child : pages->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pages->indexOf(child) < 0) {
            EXPECT_FALSE(child->isVisible());
        }
    }
}

}  // namespace chatscreen
