#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <set>

#include "shell/LangList.h"
#include "shell/Uframeconfig.h"
#include "shell/Ufrmlang.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "ui/Ufrmconfirmdialog.h"
#include "ui/Ulang.h"

using testsupport::Control;

namespace {

// Every ":key:" literal in the sources of the screens (shell, protected files, messaging).
std::set<QString> KeysUsedByTheCode() {
    std::set<QString> keys;
    const QRegularExpression literal(R"re("(:[a-z0-9_]+:)")re");
    for (const char* folder : {"shell", "protect", "messaging"}) {
        QDirIterator it(QString(VELMORANT_SOURCE_DIR) + "/" + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = literal.globalMatch(text); m.hasNext();) keys.insert(m.next().captured(1));
        }
    }
    return keys;
}

}  // namespace

TEST(LanguageTables, EveryKeyTheCodeUsesIsInAllElevenTables) {
    const std::set<QString> keys = KeysUsedByTheCode();
    ASSERT_GT(keys.size(), 25u);  // the scan found the shell's own keys
    for (const QString& code : lang::Codes())
        for (const QString& key : keys)
            EXPECT_FALSE(lang::Lookup(code, key).isEmpty())
                << code.toStdString() << " lacks " << key.toStdString();
}

// Each table is written in its own script: a text pasted into the wrong table (Hindi under the
// Chinese code, say) shows a language the user never chose.
TEST(LanguageTables, EachTableIsWrittenInItsOwnScript) {
    struct Script {
        const char* code;
        char32_t first;
        char32_t last;
    } scripts[] = {
        {"ID", 0x0900, 0x097F},  // Devanagari (Hindi)
        {"MD", 0x4E00, 0x9FFF},  // CJK ideographs (simplified Chinese)
        {"JP", 0x3040, 0x9FFF},  // kana and kanji
        {"KR", 0xAC00, 0xD7AF},  // Hangul
        {"RU", 0x0400, 0x04FF},  // Cyrillic
    };
    for (const Script& script : scripts)
        for (const QString& key : KeysUsedByTheCode()) {
            const QString text = lang::Lookup(script.code, key);
            bool ascii = true;  // "OK", names and symbols stay as they are
            for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
            if (ascii) continue;
            bool found = false;
            for (const char32_t c : text.toUcs4()) found = found || (c >= script.first && c <= script.last);
            EXPECT_TRUE(found) << script.code << " " << key.toStdString() << ": " << text.toStdString();
        }
}

TEST(LanguageTables, SpanishAndEnglishAreTheSystemsOwnTexts) {
    struct Case {
        const char* key;
        const char* es;
        const char* en;
    } cases[] = {
        {":ok:", "Aceptar", "To accept"},
        {":contacts:", "Contactos", "Share"},
        {":close_session:", "Cerrar sesión", "Sign off"},
        {":encrypt:", "Cifrar", "Code"},
        {":decrypt:", "Descifrar", "Decipher"},
        {":me:", "Yo", "I"},
        {":loading:", "Cargando...", "Loading..."},
        {":language_change:", "Cambio de idioma", "Change of language"},
        {":warn_resolution2:", "Velmorant intentará ejecutarse. Pero para obtener resultados óptimos, ",
         nullptr},
        {":verify_connection_msg:", "Verifique su conexión para realizar esta operación.",
         "Verify your connection to perform this operation."},
        {":select_folder:", nullptr, "Browse by folders"},
        {":decrypting:", nullptr, "Deciphering"},
        {":hint_insert_files_vu:", nullptr, "Adding files to the virtual drive ..."},
    };
    for (const Case& c : cases) {
        if (c.es) {
            EXPECT_EQ(lang::Lookup("ES", c.key), QString::fromUtf8(c.es)) << c.key;
        }
        if (c.en) {
            EXPECT_EQ(lang::Lookup("EN", c.key), QString::fromUtf8(c.en)) << c.key;
        }
    }
}

TEST(LanguageTables, TranslateFallsBackToTheKeyAndUnknownCodesChangeNothing) {
    ASSERT_TRUE(lang::SetActiveLanguage("FR"));
    EXPECT_EQ(lang::Translate(":no_such_key:"), ":no_such_key:");
    EXPECT_EQ(lang::Translate(":cancel:"), "Annuler");
    EXPECT_FALSE(lang::SetActiveLanguage("XX"));
    EXPECT_FALSE(lang::SetActiveLanguage(""));
    EXPECT_EQ(lang::ActiveLanguage(), "FR");
    EXPECT_EQ(lang::Translate(":cancel:"), "Annuler");
}

TEST(LanguageTables, SwitchingReTranslatesOpenForms) {
    testsupport::TempDir docs;
    ShellWindow w(docs.path(), "EN");
    ASSERT_TRUE(w.FormCreate());
    TfrmConfirmDialog question(w.window.get(), "¿Convertir?");
    TfrmLang chooser(w.window.get());
    ASSERT_TRUE(lang::SetActiveLanguage("GR"));
    EXPECT_EQ(Control<QPushButton>(&question, "btnNo")->text(), "Ja");
    EXPECT_EQ(Control<QPushButton>(&question, "btnSi")->text(), "Nein");
    EXPECT_EQ(question.windowTitle(), "Bestätigung");
    EXPECT_EQ(Control<QPushButton>(&chooser, "btnOK")->text(), "OK");
    EXPECT_EQ(chooser.windowTitle(), "Sprachauswahl");
    EXPECT_EQ(Control<QPushButton>(&w.window->Progress(), "btnProgressCancel")->text(), "Abbrechen");
    EXPECT_EQ(Part<QLabel>(w.window.get(), "rctOptionContactsLabel")->text(), "Kontakte");
    EXPECT_EQ(Part<QTabWidget>(w.window.get(), "frameConfig/tcConfig")->tabText(0), "Allgemein");
    ASSERT_TRUE(lang::SetActiveLanguage("JP"));
    EXPECT_EQ(Control<QPushButton>(&question, "btnNo")->text(), "はい");
    EXPECT_EQ(Part<QLabel>(w.window.get(), "lblWindowTitle")->text(), "ファイルとフォルダーを暗号化");
}

TEST(LanguageChooser, ReturnsTheClickedRowOrThePreset) {
    TfrmLang chooser(nullptr);
    chooser.Preselect("ES");
    QTimer::singleShot(0, &chooser, [&] { chooser.btnOKClick(); });
    EXPECT_EQ(chooser.ChooseLanguage(), "ES");  // OK without a click

    QTimer::singleShot(0, &chooser, [&] {
        chooser.ItemMouseClick(
            Control<QListWidget>(&chooser, "ListBox1")->item(static_cast<int>(lang::Codes().indexOf("GR"))));
        chooser.btnOKClick();
    });
    EXPECT_EQ(chooser.ChooseLanguage(), "GR");
    EXPECT_TRUE(LanguageRadio(Control<QListWidget>(&chooser, "ListBox1"), "GR")->isChecked());
    EXPECT_FALSE(LanguageRadio(Control<QListWidget>(&chooser, "ListBox1"), "ES")->isChecked());

    // Closed with a row chosen (by its frame): the choice stands.
    QTimer::singleShot(0, &chooser, [&] {
        chooser.ItemMouseClick(
            Control<QListWidget>(&chooser, "ListBox1")->item(static_cast<int>(lang::Codes().indexOf("RU"))));
        chooser.close();
    });
    EXPECT_EQ(chooser.ChooseLanguage(), "RU");
}

// Closed without a choice (Escape, its frame's close button), the chooser answers nothing: the start-up
// then stores no language and asks again at the next start.
TEST(LanguageChooser, ClosedWithoutAChoiceAnswersNothing) {
    const struct {
        const char* how;
        std::function<void(TfrmLang&)> close;
    } cases[] = {
        {"Escape", [](TfrmLang& c) { QTest::keyClick(&c, Qt::Key_Escape); }},
        {"its frame", [](TfrmLang& c) { c.close(); }},
        {"Escape on the list",
         [](TfrmLang& c) { QTest::keyClick(Control<QListWidget>(&c, "ListBox1"), Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TfrmLang chooser(nullptr);
        chooser.Preselect("GR");
        QTimer::singleShot(0, &chooser, [&] { c.close(chooser); });
        EXPECT_EQ(chooser.ChooseLanguage(), "");
        EXPECT_TRUE(LanguageRadio(Control<QListWidget>(&chooser, "ListBox1"), "GR")->isChecked());
    }
}

// A click on a row beside its radio button only makes the row current, so that a stray click in the
// settings switches no language; the keys choose it (Keyboard.TheSettingsLanguageList... has them all).
TEST(LanguageList, AClickBesideTheRadioButtonOnlyMakesTheRowCurrent) {
    QWidget window;
    auto* list = new QListWidget(&window);
    QButtonGroup group;
    BuildLanguageRows(list, &group);
    list->resize(220, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList chosen;
    QObject::connect(&group, &QButtonGroup::buttonClicked,
                     [&](QAbstractButton* radio) { chosen << radio->objectName().mid(2); });

    QLabel* name = Control<QLabel>(list, "lblLangFR");
    QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, name->rect().center());
    const bool singleClickActivates =
        list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list);
    EXPECT_EQ(chosen, singleClickActivates ? QStringList{"FR"} : QStringList());
    EXPECT_EQ(list->currentRow(), lang::Codes().indexOf("FR"));

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(chosen.value(chosen.size() - 1), "FR");
    EXPECT_TRUE(LanguageRadio(list, "FR")->isChecked());
}

TEST(LanguageChooser, NamesEachLanguageAsItsSpeakersDo) {
    const std::pair<const char*, const char*> names[] = {
        {"EN", "English"}, {"ES", "Español"},  {"GR", "Deutsch"}, {"JP", "日本語"},
        {"KR", "한국어"},  {"MD", "简体中文"}, {"RU", "русский"},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(lang::DisplayName(code), QString::fromUtf8(name)) << code;
}

TEST(LanguageChooser, TheEnglishFlagHasItsDiagonals) {
    // 72 x 48 with a one-pixel frame, in the middle of a 74 x 74 square.
    const QImage flag = QImage(":/img/flag_en.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(flag.isNull());
    const QPoint origin(1, 13);
    const QColor field(0x1F, 0x3C, 0x88);
    // Points on the two diagonals, clear of the upright cross.
    for (const QPoint p : {QPoint(9, 6), QPoint(63, 6), QPoint(9, 42), QPoint(63, 42)}) {
        const QColor c = flag.pixelColor(origin + p);
        EXPECT_GT(std::abs(c.red() - field.red()) + std::abs(c.green() - field.green()) +
                      std::abs(c.blue() - field.blue()),
                  120)
            << "no diagonal at " << p.x() << "," << p.y();
    }
    // And the blue field between them.
    EXPECT_EQ(flag.pixelColor(origin + QPoint(16, 3)), field);
}

TEST(ConfirmDialog, AnswersYesOnlyToTheYesButtonOrEnter) {
    struct Case {
        const char* how;
        std::function<void(TfrmConfirmDialog&)> act;
        int32_t answer;
    } cases[] = {
        {"Enter", [](TfrmConfirmDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 0},
        {"yes button", [](TfrmConfirmDialog& d) { Control<QPushButton>(&d, "btnNo")->click(); }, 0},
        {"no button", [](TfrmConfirmDialog& d) { Control<QPushButton>(&d, "btnSi")->click(); }, 1},
        {"Escape", [](TfrmConfirmDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 1},
        {"frame", [](TfrmConfirmDialog& d) { d.close(); }, 1},
    };
    lang::SetActiveLanguage("EN");
    for (const Case& c : cases) {
        TfrmConfirmDialog dialog(nullptr, "Convert the picture to BMP?");
        EXPECT_EQ(Control<QPushButton>(&dialog, "btnNo")->text(), "Yes");
        EXPECT_EQ(Control<QPushButton>(&dialog, "btnSi")->text(), "No");
        QTimer::singleShot(0, &dialog, [&] { c.act(dialog); });
        EXPECT_EQ(dialog.Ask(), c.answer) << c.how;
    }
}

// Every language's name and every table's texts are drawn with a font that shapes their script: no
// font is tried for a script it has no OpenType support for. Each such try is a warning on standard
// error ("OpenType support missing for ...", a line per font and size) that buried what the run
// command prints. Hindi's name in the language lists is the one text whose script the style's first
// fonts do not shape.
TEST(LanguageFonts, EachScriptIsDrawnWithAFontThatShapesIt) {
    static QStringList said;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { said << message; });
    const struct {
        const char* what;
        QString code;
        bool wholeWindow;
    } cases[] = {
        {"the first run's chooser, in Spanish", "ES", false},
        {"the main window and its settings, in English", "EN", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        if (c.wholeWindow) {
            testsupport::TempDir docs;
            ShellWindow w(docs.path(), c.code);
            ASSERT_TRUE(w.FormCreate());
            w.window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
            (void)w.window->grab();
            ShowMainPage(w.window.get());
            w.window->rctOptionMouseDown(Part<QFrame>(w.window.get(), "rctOptionConfig"));
            (void)w.window->grab();
        } else {
            lang::SetActiveLanguage(c.code);
            TfrmLang chooser(nullptr);
            chooser.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
            (void)chooser.grab();
        }
        EXPECT_TRUE(said.filter("OpenType support missing").isEmpty()) << said.join('\n').toStdString();
    }
    qInstallMessageHandler(previous);
}
