// The first run's language question: asked in the desktop's language where the program has it (else
// in the stored one), and asked again at the next start when the chooser was closed without a choice.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <map>
#include <optional>
#include <string>

#include "data/Udatamodule.h"
#include "shell/LangList.h"
#include "shell/Ufrmlang.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "ui/Ulang.h"

namespace {

using testsupport::Control;
using Env = std::map<std::string, std::string>;

// The desktop's locale variables for one test, put back as they were afterwards.
class DesktopLocale {
  public:
    explicit DesktopLocale(const Env& set) {
        for (const char* name : kNames) {
            if (qEnvironmentVariableIsSet(name)) saved_[name] = qgetenv(name).toStdString();
            qunsetenv(name);
        }
        for (const auto& [name, value] : set) qputenv(name.c_str(), QByteArray::fromStdString(value));
    }
    ~DesktopLocale() {
        for (const char* name : kNames) {
            qunsetenv(name);
            if (const auto it = saved_.find(name); it != saved_.end())
                qputenv(name, QByteArray::fromStdString(it->second));
        }
    }
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;

  private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

}  // namespace

TEST(FirstRunLanguage, TheDesktopsLanguageIsPresetAndTheQuestionAskedInIt) {
    const struct {
        Env env;
        QString preset;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "GR"},
        {{{"LANG", "ja_JP.UTF-8"}}, "JP"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "sv_SE.UTF-8"}}, "SC"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, "FR"},
        {{{"LANG", "pt_BR.UTF-8"}, {"LANGUAGE", "ru:pt"}}, "RU"},
        {{{"LANG", "zh_CN.UTF-8"}}, "MD"},
        {{{"LANG", "en_GB.UTF-8"}}, "EN"},
        {{{"LANG", "es_MX"}}, "ES"},
        // Not one of the eleven, or no language at all: the stored one (a new store holds "ES").
        {{{"LANG", "it_IT.UTF-8"}}, "ES"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "ES"},
        {{}, "ES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset.toStdString() + " from " +
                     (c.env.count("LANG") ? c.env.at("LANG") : std::string("nothing")));
        DesktopLocale locale(c.env);
        testsupport::TempDir docs;
        ShellWindow w(docs.path(), c.preset);  // OK on the preset
        QString okText, titleText;
        w.onChooser = [&](TfrmLang& chooser) {
            okText = Control<QPushButton>(&chooser, "btnOK")->text();
            titleText = Control<QLabel>(&chooser, "lblLangTitle")->text();
            if (c.preset == "JP" || c.preset == "GR")
                SaveScreenshot(&chooser, "first_run_chooser_" + c.preset.toLower().toStdString());
        };
        ASSERT_TRUE(w.FormCreate());
        EXPECT_EQ(w.chooserRuns, 1);
        EXPECT_EQ(w.chooserPreset, c.preset);
        EXPECT_EQ(w.chooserChecked, c.preset);
        EXPECT_EQ(w.chooserCaption, lang::Lookup(c.preset, ":language_change:"));
        EXPECT_EQ(okText, lang::Lookup(c.preset, ":ok:"));
        EXPECT_EQ(titleText, lang::Lookup(c.preset, ":language:"));
        EXPECT_EQ(::data->GetLanguage(), c.preset);
        EXPECT_EQ(lang::ActiveLanguage(), c.preset);
    }
}

// Closed without a choice, the chooser leaves this run in the language it was asked in, stores none,
// and the next start asks again, until a language is chosen; then it is not asked any more.
TEST(FirstRunLanguage, AChooserClosedWithoutAChoiceAsksAgainAtTheNextStart) {
    DesktopLocale locale(Env{{"LANG", "de_DE.UTF-8"}});
    testsupport::TempDir docs;
    {
        ShellWindow first(docs.path(), "");
        ASSERT_TRUE(first.FormCreate());
        EXPECT_EQ(first.chooserRuns, 1);
        EXPECT_EQ(lang::ActiveLanguage(), "GR");
        EXPECT_EQ(Part<QLabel>(first.window.get(), "lblWindowTitle")->text(),
                  lang::Lookup("GR", ":hint_encrypt_file:"));
        EXPECT_EQ(::data->GetLanguage(), "");
    }
    lang::SetActiveLanguage("EN");
    {
        ShellWindow second(docs.path(), "FR");
        ASSERT_TRUE(second.FormCreate());
        EXPECT_EQ(second.chooserRuns, 1);
        EXPECT_EQ(second.chooserPreset, "GR");
        EXPECT_EQ(second.chooserCaption, lang::Lookup("GR", ":language_change:"));
        EXPECT_EQ(::data->GetLanguage(), "FR");
        EXPECT_EQ(lang::ActiveLanguage(), "FR");
    }
    ShellWindow third(docs.path(), "JP");
    ASSERT_TRUE(third.FormCreate());
    EXPECT_EQ(third.chooserRuns, 0);
    EXPECT_EQ(lang::ActiveLanguage(), "FR");
}

// Without a desktop language of the eleven, a question closed once is asked again in Spanish (no
// language is stored to ask it in).
TEST(FirstRunLanguage, AskedAgainInSpanishWhenTheDesktopHasNoLanguageOfTheEleven) {
    DesktopLocale locale(Env{{"LANG", "it_IT.UTF-8"}});
    testsupport::TempDir docs;
    {
        ShellWindow first(docs.path(), "");
        ASSERT_TRUE(first.FormCreate());
        EXPECT_EQ(lang::ActiveLanguage(), "ES");
    }
    ShellWindow second(docs.path(), "EN");
    ASSERT_TRUE(second.FormCreate());
    EXPECT_EQ(second.chooserRuns, 1);
    EXPECT_EQ(second.chooserPreset, "ES");
    EXPECT_EQ(second.chooserCaption, "Cambio de idioma");
    EXPECT_EQ(::data->GetLanguage(), "EN");
}

TEST(FirstRunLanguage, TheDesktopLanguageCodeTable) {
    const struct {
        Env env;
        QString code;
    } cases[] = {
        {{{"LANG", "hi_IN"}}, "ID"},
        {{{"LANG", "ko_KR.UTF-8"}}, "KR"},
        {{{"LANG", "ru_RU.KOI8-R"}}, "RU"},
        {{{"LANG", "de_AT@euro"}}, "GR"},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", "C"}, {"LANGUAGE", "fr"}}, ""},
        {{{"LANG", "nl_NL.UTF-8"}}, ""},
        {{{"LANG", "xx_YY"}}, ""},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, ""},
    };
    for (const auto& c : cases) {
        DesktopLocale locale(c.env);
        EXPECT_EQ(DesktopLanguageCode(), c.code)
            << (c.env.count("LANG") ? c.env.at("LANG") : c.env.begin()->second);
    }
}
