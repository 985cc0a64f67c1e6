// The chat screen as a screen reader and a dark desktop scheme meet it, in each state a user meets
// (the list empty and filled, a search without result, a conversation, each overlay, a transfer's
// progress), in English and in Russian: every control it can focus or click has a name that says
// something, and under a dark scheme every text stands out from what is behind it.
// Screenshots: build/screenshots/chat_access_<state>_<language>[_dark].png.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QProgressBar>

#include "data/ChatMessages.h"
#include "platform/DayCount.h"
#include "shell/Ufrmmain.h"
#include "tests/messaging/ui/ChatScreenFixture.h"
#include "tests/support/A11yAudit.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"

namespace chatscreen {
namespace {

class ChatAccess : public ChatScreenTest {
  protected:
    void SetUp() override {
        alice = NewClient("alice");
        bob = NewClient("bob");
    }
    void TearDown() override { lang::SetActiveLanguage(QStringLiteral("EN")); }
    void Store(int serverId, const QString& from, const QString& to, int type, const QString& content) {
        KXMessage m;
        m.sender = from;
        m.receiver = to;
        m.owner = alice->name;
        m.content = content;
        m.date = platform::ToDayCount(QDateTime::currentDateTime().addSecs(-600 + serverId));
        m.id_message = serverId;
        m.type = type;
        m.status = MessageStatus::Read;
        ASSERT_GT(alice->dm->Messages().SaveMessageInDb(m), 0);
    }
    // What the audit reads: the screen, or the overlay that covers it (what is under a veil is
    // neither reached nor meant to be read).
    std::vector<QWidget*> Roots() {
        for (QWidget* overlay :
             {static_cast<QWidget*>(Control<TOverlay>(screen, "rctAddContact")),
              static_cast<QWidget*>(Control<TOverlay>(screen, "rctInviteFriend")),
              static_cast<QWidget*>(Control<TOverlay>(OverlayOwner(screen), "lyContactMenu")),
              static_cast<QWidget*>(Control<TOverlay>(OverlayOwner(screen), "rctContactInfo")),
              static_cast<QWidget*>(&shell->window->Progress())})
            if (overlay->isVisible()) return {overlay};
        return {screen};
    }
    void Audit(const std::string& state) {
        PumpFor(60ms);
        const std::string language = lang::ActiveLanguage().toStdString();
        SaveScreenshot(shell->window.get(), "chat_access_" + state + "_" + language);
        QStringList unnamed;
        QStringList low;
        for (QWidget* root : Roots()) {
            unnamed += a11y::UnnamedControls(root);
            low += a11y::LowContrastTexts(root);
        }
        EXPECT_TRUE(unnamed.isEmpty()) << a11y::Report(unnamed).toStdString();
        EXPECT_TRUE(low.isEmpty()) << "light scheme:\n" << a11y::Report(low).toStdString();
        {
            const a11y::DarkPalette dark;
            PumpFor(60ms);
            SaveScreenshot(shell->window.get(), "chat_access_" + state + "_" + language + "_dark");
            QStringList darkLow;
            for (QWidget* root : Roots()) darkLow += a11y::LowContrastTexts(root);
            EXPECT_TRUE(darkLow.isEmpty()) << "dark scheme:\n" << a11y::Report(darkLow).toStdString();
        }
    }
};

TEST_F(ChatAccess, AnEmptyListHasNamedControlsInEachLanguage) {
    StartScreenInWindow(*alice);
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        lang::SetActiveLanguage(QString::fromLatin1(language));
        Audit("empty_list");
    }
}

TEST_F(ChatAccess, EveryStateHasNamedControlsAndReadableTextsInEachLanguage) {
    MakeContacts(*alice, *bob);
    auto carol = NewClient("carol");
    MakeContacts(*alice, *carol);
    Store(900001, bob->name, alice->name, 1, QStringLiteral("Here is the report"));
    Store(900002, bob->name, alice->name, 0, QStringLiteral("report-2026.pdf"));
    Store(900003, alice->name, bob->name, 1, QStringLiteral("Thanks, reading it now"));
    StartScreenInWindow(*alice);
    ASSERT_TRUE(WaitListed(*screen, bob->id));
    ASSERT_TRUE(WaitListed(*screen, carol->id));

    struct State {
        const char* name;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    ProgressOverlay& progress = shell->window->Progress();
    const State states[] = {
        {"list", [&] { screen->PendingCount(carol->id, 3); }, [] {}},
        {"search_without_result",
         [&] { Control<QLineEdit>(screen, "txtSearchEngine")->setText(QStringLiteral("zzzz")); },
         [&] { Control<QLineEdit>(screen, "txtSearchEngine")->clear(); }},
        {"add_contact", [&] { screen->btnAddContactClick(); }, [&] { screen->ResetAddContactModal(); }},
        {"invite", [&] { screen->lblInviteFriendClick(); },
         [&] { Control<TOverlay>(screen, "rctInviteFriend")->hide(); }},
        {"conversation", [&] { Open(*screen, bob->id); }, [] {}},
        {"conversation_typing", [&] { Type(*screen, QStringLiteral("A reply being written")); },
         [&] { Type(*screen, QString()); }},
        {"contact_menu", [&] { screen->btnContactMenuClick(); },
         [&] { Control<TOverlay>(OverlayOwner(screen), "lyContactMenu")->hide(); }},
        {"profile", [&] { screen->rctShowProfileMouseDown(); },
         [&] { Control<TOverlay>(OverlayOwner(screen), "rctContactInfo")->hide(); }},
        {"progress",
         [&] {
             progress.Reset();
             progress.SetTitle(lang::Translate(QStringLiteral(":sending:")));
             progress.SetItem(QStringLiteral("report-2026.pdf"));
             progress.SetPercent(40);
             shell->window->ShowProgress();
         },
         [&] { shell->window->HideProgress(); }},
        {"back_on_the_list", [&] { screen->btnBackClick(); }, [] {}},
    };
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        lang::SetActiveLanguage(QString::fromLatin1(language));
        for (const State& s : states) {
            SCOPED_TRACE(s.name);
            s.enter();
            Audit(s.name);
            s.leave();
        }
    }
    // The contact items read as the contact, the last line and the unread count, in the language
    // chosen last.
    QListWidgetItem* carolItem = screen->FindContactItem(carol->id);
    ASSERT_NE(carolItem, nullptr);
    EXPECT_EQ(carolItem->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("carol Display, @carol, непрочитанных: 3"));
    lang::SetActiveLanguage(QStringLiteral("EN"));
    EXPECT_EQ(carolItem->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("carol Display, @carol, 3 unread"));
    EXPECT_EQ(Control<QPushButton>(screen, "btnSendMessage")->accessibleName(),
              QStringLiteral("Send the message"));
}

}  // namespace
}  // namespace chatscreen
