// What reaches a screen reader beyond names: the roles a reader needs to follow the focus inside a
// window, no typed password character in any accessibility event, arrivals and outcomes announced.
// The toolkit raises accessibility events only while its bridge to a screen reader's bus is on: the
// program runs on a virtual display with that bus (run_on_a11y_bus.sh), not on the offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "protect/ui/Ufrmnewvirtualunit.h"
#include "tests/support/Controls.h"
#include "tests/support/TestSupport.h"
#include "ui/AccessibleWidgets.h"
#include "ui/Dialogs.h"
#include "ui/ReadableList.h"
#include "ui/Uwidgets.h"

namespace {

struct Recorded {
    QAccessible::Event type;
    QAccessible::Role role;
    QString texts;  // everything the event and its object's interface say in words
};
std::vector<Recorded>* g_events = nullptr;

void Record(QAccessibleEvent* event) {
    if (g_events == nullptr) return;
    QString texts;
    switch (event->type()) {
        case QAccessible::TextInserted:
            texts += static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
            break;
        case QAccessible::TextRemoved:
            texts += static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
            break;
        case QAccessible::TextUpdated: {
            const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
            texts += e->textRemoved() + QLatin1Char('|') + e->textInserted();
            break;
        }
        case QAccessible::ValueChanged:
            texts += static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
            break;
        default:
            break;
    }
    QAccessible::Role role = QAccessible::NoRole;
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
        role = iface->role();
        for (auto t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            texts += QLatin1Char('|') + iface->text(t);
        if (QAccessibleTextInterface* text = iface->textInterface()) {
            texts += QLatin1Char('|') + text->text(0, text->characterCount());
            int start = 0;
            int end = 0;
            texts += QLatin1Char('|') + text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        }
    }
    g_events->push_back({event->type(), role, texts});
}

// Records every accessibility event while alive, under what the program installed.
class EventRecorder {
  public:
    EventRecorder() {
        EXPECT_TRUE(QAccessible::isActive()) << "no accessibility bus: run it with run_on_a11y_bus.sh";
        g_events = &events;
        previous_ = QAccessible::installUpdateHandler(Record);
        // As at the program's start: what the program puts over the bridge goes over this recorder.
        InstallAccessibleWidgets();
    }
    ~EventRecorder() {
        g_events = nullptr;
        QAccessible::installUpdateHandler(previous_);
        InstallAccessibleWidgets();
    }
    std::vector<Recorded> events;

    // The names of what was shown with role (a notification, a dialog), in order.
    QStringList Shown(QAccessible::Role role) const {
        QStringList texts;
        for (const Recorded& event : events)
            if (event.type == QAccessible::ObjectShow && event.role == role)
                texts += event.texts.section(QLatin1Char('|'), 1, 1);
        return texts;
    }

  private:
    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST(PasswordField, NoAccessibilityEventOrTextCarriesATypedCharacter) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit(&window);
    auto* password = new QLineEdit(&window);
    password->setEchoMode(QLineEdit::Password);
    auto* hidden = new QLineEdit(&window);
    hidden->setEchoMode(QLineEdit::NoEcho);
    layout->addWidget(plain);
    layout->addWidget(password);
    layout->addWidget(hidden);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EventRecorder recorder;
    const QString secret = QStringLiteral("Kq7xZw9v");
    for (QLineEdit* edit : {password, hidden}) {
        edit->setFocus();
        QTest::keyClicks(edit, secret);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Jy"));  // typed over a selection
        edit->setText(secret);
        edit->insert(QStringLiteral("Vu"));
    }
    ASSERT_EQ(password->text(), secret + QStringLiteral("Vu"));
    int textEvents = 0;
    for (const Recorded& event : recorder.events) {
        if (event.type == QAccessible::TextInserted || event.type == QAccessible::TextUpdated) ++textEvents;
        for (QChar c : secret + QStringLiteral("JyVu"))
            ASSERT_FALSE(event.texts.contains(c))
                << "event 0x" << std::hex << event.type << " says \"" << event.texts.toStdString() << '"';
    }
    EXPECT_GT(textEvents, 10) << "the field still tells a reader that its text changes";

    // A plain field is read as it stands.
    recorder.events.clear();
    plain->setFocus();
    QTest::keyClicks(plain, QStringLiteral("hello"));
    bool heard = false;
    for (const Recorded& event : recorder.events)
        heard =
            heard || (event.type == QAccessible::TextInserted && event.texts.startsWith(QLatin1Char('o')));
    EXPECT_TRUE(heard) << "a plain field's typed characters reach the reader";
}

TEST(FocusEvents, AFieldThatTakesTheFocusSaysSoBeforeItsCaretMoves) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(QStringLiteral("first"), &window);
    auto* second = new QLineEdit(QStringLiteral("second"), &window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QTest::qWait(20);
    EventRecorder recorder;
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Home);
    std::vector<QAccessible::Event> seen;
    for (const Recorded& event : recorder.events) {
        if (event.role == QAccessible::EditableText && event.texts.contains(QStringLiteral("|second|")) &&
            (event.type == QAccessible::Focus || event.type == QAccessible::TextCaretMoved ||
             event.type == QAccessible::TextSelectionChanged))
            seen.push_back(event.type);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), QAccessible::Focus) << "a reader takes a caret's move before it for the focus";
    EXPECT_NE(std::find(seen.begin(), seen.end(), QAccessible::TextCaretMoved), seen.end())
        << "once it has the focus, its caret's moves are told";
}

TEST(Roles, AGroupingFrameIsAGroupingAndAWindowOfOurOwnAWindow) {
    QFrame window;  // a top-level frame: a window
    auto* card = new QFrame(&window);
    auto* box = new QWidget(&window);
    auto* entry = new TMenuEntry(&window);
    auto* overlay = new TOverlay(&window, QStringLiteral("rctTest"));
    auto* pages = new QStackedWidget(&window);
    pages->addWidget(new QWidget(pages));
    QWidget plainWindow;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        QObject* object;
        QAccessible::Role role;
    } cases[] = {{&window, QAccessible::Window}, {&plainWindow, QAccessible::Window},
                 {card, QAccessible::Grouping},  {box, QAccessible::Client},
                 {entry, QAccessible::PageTab},  {overlay, QAccessible::Dialog},
                 {pages, QAccessible::Grouping}};
    for (const auto& c : cases) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.object);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role) << c.object->metaObject()->className();
    }
    window.activateWindow();
    QTest::qWait(50);
    if (window.isActiveWindow()) {
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(&window)->state().active)
            << "a reader follows the focus only inside the active window";
    }
}

// Tab into a list: what a reader hears last is the item the arrows start from, not "list with 1 item".
TEST(FocusEvents, AListThatTakesTheFocusSaysItsCurrentItem) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"), &window);
    auto* one = new QListWidget(&window);
    one->addItem(QStringLiteral("report.pdf"));
    auto* three = new QListWidget(&window);
    three->addItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    three->setCurrentRow(1);
    auto* hiddenFirst = new QListWidget(&window);
    hiddenFirst->addItems({QStringLiteral("hidden"), QStringLiteral("shown")});
    hiddenFirst->setRowHidden(0, true);
    auto* empty = new QListWidget(&window);
    empty->setAccessibleName(QStringLiteral("Nothing here"));
    for (QWidget* w : std::initializer_list<QWidget*>{before, one, three, hiddenFirst, empty})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        QListWidget* list;
        QString heard;
        QAccessible::Role role;
    } cases[] = {{one, QStringLiteral("report.pdf"), QAccessible::ListItem},
                 {three, QStringLiteral("second"), QAccessible::ListItem},
                 {hiddenFirst, QStringLiteral("shown"), QAccessible::ListItem},
                 {empty, QStringLiteral("Nothing here"), QAccessible::List}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard.toStdString());
        before->setFocus(Qt::OtherFocusReason);
        QWidget::setTabOrder(before, c.list);
        QTest::qWait(10);
        EventRecorder recorder;
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(c.list->hasFocus());
        QTest::qWait(20);
        const Recorded* last = nullptr;
        for (const Recorded& event : recorder.events)
            if (event.type == QAccessible::Focus) last = &event;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->role, c.role);
        EXPECT_TRUE(last->texts.startsWith(QLatin1Char('|') + c.heard)) << last->texts.toStdString();
        if (c.role == QAccessible::ListItem) {
            EXPECT_EQ(c.list->currentItem()->text(), c.heard) << "the arrows go on from the item said";
        }
    }
}

TEST(Announce, ShowsANotificationNamedByTheTextEachTime) {
    QWidget window;
    auto* inner = new QWidget(&window);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EventRecorder recorder;
    const auto said = [&] { return recorder.Shown(QAccessible::Notification); };
    Announce(inner, QStringLiteral("New message from Ana"));
    QTest::qWait(20);
    Announce(inner, QStringLiteral("New message from Ana"));
    QTest::qWait(20);
    EXPECT_EQ(said(), QStringList(2, QStringLiteral("New message from Ana")))
        << "the same text twice is said twice";
    // What arrives together is said together: one would cut the other short.
    recorder.events.clear();
    Announce(inner, QStringLiteral("Ana wants to be your friend."));
    Announce(&window, QStringLiteral("Notifications (1)"));
    QTest::qWait(20);
    EXPECT_EQ(said(), QStringList{QStringLiteral("Ana wants to be your friend. Notifications (1)")});
    EXPECT_EQ(window.findChildren<TAnnouncement*>().size(), 1);
    EXPECT_EQ(window.childAt(0, 0), inner) << "nothing of it is drawn or clicked";
}

// The new-unit wizard's messages are its own message part's, heard as the host's are (a dialog named
// by the text, shown); the unit's creation, which ends on a page rather than a message, is said as the
// page appears.
TEST(Announce, TheNewUnitWizardsMessagesAndItsSuccessAreSaid) {
    testsupport::TempDir work;
    dialogs::ScriptedAnswers scripted;
    scripted.AnswerFilesWith([&](const dialogs::Request&) {
        return QStringList{QString::fromStdString((work / "unit.kxvu").string())};
    });
    TfrmNewVirtualUnit wizard;  // no data module: only a unit without a key can be made
    wizard.MeasureSpaceWith([](const QString&) { return TfrmNewVirtualUnit::DiskSpace{1 << 30, 1 << 29}; });
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    const auto control = [&](const char* name) { return testsupport::Control<QWidget>(&wizard, name); };
    wizard.btnSiguienteClick();
    testsupport::Control<QLineEdit>(&wizard, "txtNombreUnidad")->setText("Travel");
    wizard.btnGuardarUnidadClick();

    EventRecorder recorder;
    testsupport::Control<QRadioButton>(&wizard, "rbAlmacenamientoEstatico")->setChecked(true);
    testsupport::Control<QLineEdit>(&wizard, "txtTamUnidad")->setText("900");
    testsupport::Control<QComboBox>(&wizard, "cmbTamUnidad")->setCurrentIndex(1);
    wizard.btnSiguienteClick();  // more than the free space
    ASSERT_TRUE(control("rctGeneralMessage")->isVisible());
    const QString oversize = testsupport::Control<QLabel>(&wizard, "lblPublicMessage")->text();
    EXPECT_FALSE(oversize.isEmpty());
    EXPECT_EQ(recorder.Shown(QAccessible::Dialog), QStringList{oversize});
    wizard.btnCloseOwnMessageClick();

    testsupport::Control<QRadioButton>(&wizard, "rbAlmacenamientoDinamico")->setChecked(true);
    wizard.btnSiguienteClick();
    testsupport::Control<QRadioButton>(&wizard, "rbSinCifrar")->setChecked(true);
    recorder.events.clear();
    wizard.btnSiguienteClick();  // create
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.Creating(); }, 60000));
    ASSERT_TRUE(wizard.CreatedUnit().has_value());
    const QString created = testsupport::Control<QLabel>(&wizard, "Label8")->text();
    EXPECT_FALSE(created.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.Shown(QAccessible::Notification).isEmpty(); }, 2000));
    EXPECT_EQ(recorder.Shown(QAccessible::Notification), QStringList{created});
}

// A drawn row of a readable list, named by its text.
class Row : public TReadableItem {
  public:
    Row(QWidget* parent, QString name) : TReadableItem(parent), name_(std::move(name)) {}
    QString SpokenName() const override { return name_; }

  private:
    QString name_;
};

TEST(ReadableList, TabAndTheArrowsTellTheReaderTheItemTheyReachAfterTheList) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* list = new TReadableList(&window);
    list->setAccessibleName(QStringLiteral("Messages"));
    auto* content = new QWidget;
    content->resize(200, 600);
    for (int i = 0; i < 6; ++i) new Row(content, QStringLiteral("row %1").arg(i));
    for (TReadableItem* row : content->findChildren<TReadableItem*>()) {
        const int i = row->SpokenName().mid(4).toInt();
        row->setGeometry(0, 100 * i, 200, 100);
    }
    list->setWidget(content);
    list->setFixedHeight(250);
    layout->addWidget(before);
    layout->addWidget(list);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    before->setFocus();
    QTest::qWait(20);

    EventRecorder recorder;
    // The items the reader was told have the focus, and whether the list's own focus came first.
    const auto told = [&] {
        QStringList names;
        for (const Recorded& event : recorder.events)
            if (event.type == QAccessible::Focus && event.role == QAccessible::ListItem)
                names << event.texts.section(QLatin1Char('|'), 1, 1);
        return names;
    };
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told().isEmpty(); }, 2000));
    EXPECT_EQ(told(), QStringList{QStringLiteral("row 5")}) << "the list starts at its last item";
    const auto listFocus = std::find_if(
        recorder.events.begin(), recorder.events.end(),
        [](const Recorded& e) { return e.type == QAccessible::Focus && e.role == QAccessible::List; });
    const auto itemFocus = std::find_if(
        recorder.events.begin(), recorder.events.end(),
        [](const Recorded& e) { return e.type == QAccessible::Focus && e.role == QAccessible::ListItem; });
    EXPECT_LT(listFocus, itemFocus) << "the item's focus follows the list's, or the reader stays on the list";

    const struct {
        Qt::Key key;
        const char* heard;
    } keys[] = {{Qt::Key_Up, "row 4"},       {Qt::Key_Home, "row 0"}, {Qt::Key_Up, "row 0"},
                {Qt::Key_PageDown, "row 2"}, {Qt::Key_End, "row 5"},  {Qt::Key_Down, "row 5"},
                {Qt::Key_PageUp, "row 3"},   {Qt::Key_Down, "row 4"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.heard);
        recorder.events.clear();
        QTest::keyClick(list, k.key);
        EXPECT_EQ(told(), QStringList{QString::fromLatin1(k.heard)}) << "once, at once, for each key";
        const QWidget* current = list->Current();
        const int top = current->mapTo(list->viewport(), QPoint(0, 0)).y();
        EXPECT_TRUE(top >= 0 && top + current->height() <= list->viewport()->height())
            << "scrolled into view";
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The bridge comes on once it has found the bus, which can take a moment after the start.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        std::fprintf(stderr, "the accessibility bridge did not come on\n");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
