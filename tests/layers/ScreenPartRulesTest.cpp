// The chat's bubbles keep their state private; the chat screen, the main window and the new-unit wizard
// hold none of their parts' controls; the rules shown to catch what they forbid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/layers/LayerSources.h"
#include "tests/layers/ScreenPartRules.h"

namespace {

namespace fs = std::filesystem;
using layers::ReadText;
using layers::SourceRoot;

// The widget classes the screens' parts make their controls of.
const std::vector<std::string> kControlClasses = {
    "QWidget",     "QFrame",       "QLabel",        "QLineEdit",    "QPlainTextEdit", "QPushButton",
    "QListWidget", "QProgressBar", "TReadableList", "TOverlay",     "TClickLabel",    "TCircleImage",
    "QCheckBox",   "QComboBox",    "QGroupBox",     "QRadioButton", "TDrawer",        "TMenuEntry"};

TEST(ScreenPartRules, TheBubblesKeepTheirStatePrivate) {
    const std::string header = ReadText(SourceRoot() / "messaging" / "ui" / "Umessagerect.h");
    ASSERT_FALSE(layers::DataMembers(header, "TMessageRect").empty()) << "the bubble has its state";
    for (const char* bubble : {"TMessageRect", "TStdMessageRect", "TFileMessageRect", "TDateRect"}) {
        SCOPED_TRACE(bubble);
        EXPECT_EQ(layers::PublicDataMembers(header, bubble), std::vector<std::string>());
    }
}

TEST(ScreenPartRules, TheChatScreenHoldsNoControlOfItsParts) {
    const std::string header = ReadText(SourceRoot() / "messaging" / "ui" / "Uframecontactos.h");
    ASSERT_FALSE(layers::DataMembers(header, "TframeContactos").empty()) << "the screen has its members";
    EXPECT_EQ(layers::ControlMembers(header, "TframeContactos", kControlClasses), std::vector<std::string>());
    // Each part holds its own.
    const std::string list = ReadText(SourceRoot() / "messaging" / "ui" / "ChatContactList.h");
    EXPECT_FALSE(layers::ControlMembers(list, "ChatContactList", kControlClasses).empty());
}

// The main window keeps its pages, its top bar and the bar's title; the left menu, the notifications,
// the user's drawer, the question and the about box hold their own controls. The wizard keeps its side
// picture and the buttons that move through its pages; each page holds its own.
TEST(ScreenPartRules, TheMainWindowAndTheWizardHoldOnlyTheirOwnControls) {
    const struct {
        const char* header;
        const char* className;
        std::vector<std::string> own;
        std::vector<std::pair<const char*, const char*>> parts;  // header, class
    } screens[] = {
        {"shell/Ufrmmain.h",
         "TfrmMain",
         {"tiModuleLogin", "tiModuleMain", "lyTop", "lblWindowTitle", "tiEncDec", "tiSteganography",
          "tiVirtualUnits", "tiConfig", "tiContacts"},
         {{"shell/MainToolMenu.h", "MainToolMenu"},
          {"shell/NotificationsMenu.h", "NotificationsMenu"},
          {"shell/UserDrawer.h", "UserDrawer"},
          {"shell/MainOverlays.h", "QuestionBox"},
          {"shell/MainOverlays.h", "AboutBox"}}},
        {"protect/ui/Ufrmnewvirtualunit.h",
         "TfrmNewVirtualUnit",
         {"imgSide", "btnAnterior", "btnSiguiente", "btnCancelar"},
         {{"protect/ui/NewUnitPages.h", "NewUnitWelcomePage"},
          {"protect/ui/NewUnitPages.h", "NewUnitDataPage"},
          {"protect/ui/NewUnitPages.h", "NewUnitSecurityPage"},
          {"protect/ui/NewUnitPages.h", "NewUnitSuccessPage"}}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.className);
        const std::string header = ReadText(SourceRoot() / screen.header);
        ASSERT_FALSE(layers::DataMembers(header, screen.className).empty()) << "the screen has its members";
        EXPECT_EQ(layers::ControlMembers(header, screen.className, kControlClasses, screen.own),
                  std::vector<std::string>());
        for (const auto& [partHeader, part] : screen.parts) {
            SCOPED_TRACE(part);
            EXPECT_FALSE(
                layers::ControlMembers(ReadText(SourceRoot() / partHeader), part, kControlClasses).empty());
        }
    }
}

TEST(ScreenPartRules, TheRulesCatchWhatTheyForbid) {
    const char* const bubble =
        "class QFontMetricsF;\n"
        "// class TMessageRect { public: int Commented; };\n"
        "class TMessageRect : public TReadableItem {\n"
        "    Q_OBJECT\n"
        "  public:\n"
        "    explicit TMessageRect(QWidget* messageArea);\n"
        "    int64_t MessageId() const { return messageId_; }\n"
        "    void SetStatus(MessageStatus status);\n"
        "    static constexpr int kSlack = 25;\n"
        "    struct Size { int width; };\n"
        "    using Handler = std::function<void(QObject*, int)>;\n"
        "    TMessageRect& operator=(const TMessageRect&) = delete;\n"
        "    MessageStatus Status = MessageStatus::Sending;\n"
        "    std::function<void(int)> OnEvent;\n"
        "    QMargins Margins{10, 10, 10, 3};\n"
        "    QLabel* TextLabel = nullptr;\n"
        "  signals:\n"
        "    void clicked(int id);\n"
        "  protected:\n"
        "    bool alignRight_ = false;\n"
        "  private:\n"
        "    int64_t messageId_ = 0;\n"
        "};\n"
        "struct Plain { int shown; };\n";
    std::vector<std::string> names;
    for (const auto& m : layers::DataMembers(bubble, "TMessageRect"))
        names.push_back(m.access + " " + m.name);
    EXPECT_EQ(names,
              std::vector<std::string>({"public Status", "public OnEvent", "public Margins",
                                        "public TextLabel", "protected alignRight_", "private messageId_"}));
    EXPECT_EQ(layers::PublicDataMembers(bubble, "TMessageRect").size(), 4U);
    EXPECT_EQ(layers::PublicDataMembers(bubble, "Plain"),
              std::vector<std::string>({"Plain::shown: a public data member"}));
    EXPECT_TRUE(layers::DataMembers(bubble, "Absent").empty());

    const char* const screen =
        "class TframeContactos : public QWidget, public ChatView {\n"
        "  public:\n"
        "    QListWidgetItem* FindContactItem(int id) const;\n"
        "  private:\n"
        "    QStackedWidget* tcMain;\n"
        "    TReadableList* vsbInbox;  // the list a screen reader reads\n"
        "    QWidget* inboxContent;\n"
        "    std::unique_ptr<ChatComposer> composer_;\n"
        "    ChatHost& host_;\n"
        "};\n";
    EXPECT_EQ(layers::ControlMembers(screen, "TframeContactos", kControlClasses),
              std::vector<std::string>({"TframeContactos::vsbInbox: a control of a part",
                                        "TframeContactos::inboxContent: a control of a part"}));
    // A control named as the screen's own is no finding; the others still are.
    EXPECT_EQ(layers::ControlMembers(screen, "TframeContactos", kControlClasses, {"inboxContent", "tcMain"}),
              std::vector<std::string>({"TframeContactos::vsbInbox: a control of a part"}));
}

}  // namespace
