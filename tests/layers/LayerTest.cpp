// The layer table as a build fact: includes that cross a layer, Qt in a Qt-free library or program,
// widgets in an engine library fail here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "tests/layers/LayerRules.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Built {
    layers::Library lib;
    fs::path file;
};

struct Manifest {
    fs::path root;
    std::vector<Built> qtFree;
    std::vector<Built> noWidgets;
    std::set<std::string> widgetHeaders;
    std::set<fs::path> qtFreeSources;
    fs::path qtProgram;
    std::map<std::string, std::vector<std::string>> links;  // what each library links directly
};

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

const Manifest& TheManifest() {
    static const Manifest m = [] {
        Manifest out;
        std::ifstream in(VELMORANT_LAYER_MANIFEST);
        std::string line;
        while (std::getline(in, line)) {
            const auto f = Split(line, '\t');
            if (f.size() == 2 && f[0] == "root") out.root = f[1];
            if (f.size() == 2 && f[0] == "qt-program") out.qtProgram = f[1];
            if (f.size() == 3 && f[0] == "links") out.links[f[1]] = Split(f[2], ';');
            if (f.size() == 2 && f[0] == "widgets-include" && fs::path(f[1]).filename() == "QtWidgets") {
                std::error_code ec;
                for (const auto& e : fs::directory_iterator(f[1], ec))
                    out.widgetHeaders.insert(e.path().filename());
            }
            if (f.size() != 5) continue;
            Built b{{f[1], {}}, f[4]};
            for (const auto& s : Split(f[3], ';')) {
                const fs::path p = fs::path(s).is_absolute() ? fs::path(s) : fs::path(f[2]) / s;
                b.lib.sources.push_back(p.lexically_normal());
            }
            if (f[0] == "qt_free") {
                out.qtFreeSources.insert(b.lib.sources.begin(), b.lib.sources.end());
                out.qtFree.push_back(b);
            } else if (f[0] == "no_widgets") {
                out.noWidgets.push_back(b);
            }
        }
        return out;
    }();
    return m;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

TEST(Layers, ManifestNamesTheQtFreeLibraries) {
    const Manifest& m = TheManifest();
    ASSERT_FALSE(m.root.empty());
    std::set<std::string> names;
    for (const auto& b : m.qtFree) names.insert(b.lib.name);
    for (const char* must : {"velmorant_os", "velmorant_cipher_core", "velmorant_cipher_file",
                             "velmorant_cipher_message", "velmorant_cipher_stego", "VelmorantUpdater"})
        EXPECT_TRUE(names.contains(must)) << must;
    EXPECT_TRUE(m.widgetHeaders.contains("QWidget"));
}

TEST(Layers, FoldersIncludeOnlyTheirLayerAndBelow) {
    const struct {
        const char* folder;
        std::vector<std::string> allowed;
        std::vector<std::string> skip;
    } rules[] = {
        {"platform", {"platform"}, {}},
        {"cipher", {"cipher", "platform"}, {}},
        {"updater", {"updater", "platform"}, {}},
        {"data", {"data", "cipher", "platform"}, {}},
        // The engines: no screen, no shell.
        {"protect", {"protect", "!protect/ui", "cipher", "platform"}, {"ui"}},
        {"messaging", {"messaging", "!messaging/ui", "data", "cipher", "platform"}, {"ui"}},
        // The UI base: nothing of a screen or of the main window.
        {"ui", {"ui", "platform"}, {}},
        // The screens: their engines and the UI base, never the shell above them.
        {"protect/ui", {"protect", "data", "cipher", "platform", "ui"}, {}},
        {"messaging/ui", {"messaging", "data", "cipher", "platform", "ui"}, {}},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.folder);
        EXPECT_EQ(Lines(layers::CheckFolder(TheManifest().root, r.folder, r.allowed, r.skip)), "");
    }
}

// The file cipher's and the steganography's working parts are reached only through the public
// headers; the cipher's own tests may look inside, and so may the benches that time one pass alone.
TEST(Layers, CipherInternalsStayInsideTheCipher) {
    EXPECT_EQ(Lines(layers::CheckPrivateHeaders(TheManifest().root, "cipher/internal/",
                                                {"cipher", "tests/cipher", "bench"})),
              "");
}

TEST(Layers, QtFreeLibrariesIncludeNoQt) {
    const Manifest& m = TheManifest();
    for (const auto& b : m.qtFree) {
        SCOPED_TRACE(b.lib.name);
        EXPECT_EQ(Lines(layers::CheckQtFree(m.root, b.lib, m.qtFreeSources)), "");
    }
}

TEST(Layers, EngineLibrariesIncludeNoWidgets) {
    const Manifest& m = TheManifest();
    for (const auto& b : m.noWidgets) {
        SCOPED_TRACE(b.lib.name);
        EXPECT_EQ(Lines(layers::CheckNoWidgets(m.root, b.lib, m.widgetHeaders)), "");
    }
}

// The link lines say the same: a Qt-free library links no Qt and no library above it, and the
// updater links the OS layer and nothing else of ours.
TEST(Layers, QtFreeLibrariesLinkNothingAbove) {
    const Manifest& m = TheManifest();
    const std::set<std::string> above = {"velmorant_platform",  "velmorant_cipher_text",
                                         "velmorant_data",      "velmorant_protect",
                                         "velmorant_messaging", "velmorant_localservice"};
    for (const auto& b : m.qtFree) {
        SCOPED_TRACE(b.lib.name);
        const auto it = m.links.find(b.lib.name);
        if (it == m.links.end()) continue;
        for (const std::string& l : it->second) {
            EXPECT_FALSE(l.starts_with("Qt") || l.find("Qt6") != std::string::npos || above.contains(l)) << l;
            if (b.lib.name == "VelmorantUpdater" || b.lib.name == "velmorant_updater_core") {
                EXPECT_TRUE(l == "velmorant_os" || l == "velmorant_updater_core" || l == "Threads::Threads")
                    << l;
            }
        }
    }
}

// The screens link the UI base below them, never the shell that embeds them; the UI base links
// no screen, no engine and no shell.
TEST(Layers, ScreensLinkNothingAbove) {
    const Manifest& m = TheManifest();
    const std::map<std::string, std::set<std::string>> forbidden = {
        {"velmorant_uibase",
         {"velmorant_shell", "velmorant_protect_ui", "velmorant_messaging_ui", "velmorant_protect",
          "velmorant_messaging", "velmorant_data"}},
        {"velmorant_protect_ui", {"velmorant_shell", "velmorant_messaging_ui"}},
        {"velmorant_messaging_ui", {"velmorant_shell", "velmorant_protect_ui"}},
    };
    for (const auto& [lib, above] : forbidden) {
        SCOPED_TRACE(lib);
        const auto it = m.links.find(lib);
        ASSERT_NE(it, m.links.end()) << "not in the manifest";
        for (const std::string& l : it->second) EXPECT_FALSE(above.contains(l)) << l;
    }
}

TEST(Layers, QtFreeBinariesHoldNoQtSymbols) {
    for (const auto& b : TheManifest().qtFree) {
        SCOPED_TRACE(b.file.string());
        EXPECT_EQ(Lines(layers::QtSymbols(b.file)), "");
    }
}

TEST(Layers, UpdaterLoadsNoQt) {
    for (const auto& b : TheManifest().qtFree) {
        if (b.lib.name != "VelmorantUpdater") continue;
        EXPECT_EQ(Lines(layers::QtLibrariesLoaded(b.file)), "");
        return;
    }
    FAIL() << "VelmorantUpdater is not in the manifest";
}

// The checks themselves, on a small tree with one crossing of each kind.
TEST(Layers, RulesCatchEachKindOfCrossing) {
    testsupport::TempDir dir;
    const fs::path root = dir.path();
    auto put = [&](const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    };
    put("data/Store.h", "#pragma once\n");
    put("data/Store.cpp", "#include \"data/Store.h\"\n");
    put("cipher/Good.h", "#pragma once\n#include <vector>\n#include \"platform/Os.h\"\n");
    put("cipher/Good.cpp", "#include \"cipher/Good.h\"\n#include \"Local.h\"\n");
    put("cipher/Local.h", "#pragma once\n");
    put("cipher/Bad.cpp", "#include \"cipher/Good.h\"\n  #  include \"data/Store.h\"\n");
    put("platform/Os.h", "#pragma once\n#include \"platform/Deep.h\"\n");
    put("platform/Os.cpp", "#include \"platform/Os.h\"\n");
    put("platform/Deep.h", "#pragma once\n#include <QtCore/QString>\n");
    put("platform/Text.h", "#pragma once\nclass QString;\n");
    put("platform/Text.cpp", "#include \"platform/Text.h\"\n#include <QString>\n");
    put("platform/Uses.cpp", "#include \"platform/Text.h\"\n");
    put("protect/Engine.cpp", "#include \"protect/Engine.h\"\n");
    put("protect/Engine.h", "#pragma once\n#include <QImage>\n#include \"protect/Ui.h\"\n");
    put("protect/Ui.h", "#pragma once\n#include <QPushButton>\n");

    const auto folder = layers::CheckFolder(root, "cipher", {"cipher", "platform"});
    ASSERT_EQ(folder.size(), 1u) << Lines(folder);
    EXPECT_NE(folder[0].find("cipher/Bad.cpp:2"), std::string::npos) << folder[0];
    EXPECT_TRUE(layers::CheckFolder(root, "screens", {"screens"}).empty());  // a folder still to come

    // The screens and the UI base: a screen reaching the main window, a UI-base file reaching a
    // screen or the window; the screen's own engine and the UI base are fine, and the engine's rule
    // leaves its screens to theirs.
    put("shell/Ufrmmain.h", "#pragma once\n");
    put("ui/Ulang.h", "#pragma once\n#include \"platform/Os.h\"\n");
    put("ui/Bad.cpp",
        "#include \"ui/Ulang.h\"\n#include \"protect/ui/Screen.h\"\n"
        "#include \"shell/Ufrmmain.h\"\n");
    put("protect/ui/Screen.h", "#pragma once\n#include \"ui/Ulang.h\"\n#include \"protect/Engine.h\"\n");
    put("protect/ui/Screen.cpp", "#include \"protect/ui/Screen.h\"\n#include \"shell/Ufrmmain.h\"\n");
    const auto screen = layers::CheckFolder(root, "protect/ui", {"protect", "platform", "ui"});
    ASSERT_EQ(screen.size(), 1u) << Lines(screen);
    EXPECT_NE(screen[0].find("protect/ui/Screen.cpp:2: \"shell/Ufrmmain.h\""), std::string::npos)
        << screen[0];
    const auto base = layers::CheckFolder(root, "ui", {"ui", "platform"});
    ASSERT_EQ(base.size(), 2u) << Lines(base);
    EXPECT_NE(Lines(base).find("ui/Bad.cpp:2: \"protect/ui/Screen.h\""), std::string::npos);
    EXPECT_NE(Lines(base).find("ui/Bad.cpp:3: \"shell/Ufrmmain.h\""), std::string::npos);
    put("protect/Wrong.cpp", "#include \"protect/Engine.h\"\n#include \"protect/ui/Screen.h\"\n");
    const auto engineRule =
        layers::CheckFolder(root, "protect", {"protect", "!protect/ui", "platform"}, {"ui"});
    ASSERT_EQ(engineRule.size(), 1u) << Lines(engineRule);
    EXPECT_NE(engineRule[0].find("protect/Wrong.cpp:2"), std::string::npos) << engineRule[0];
    EXPECT_EQ(layers::CheckFolder(root, "protect", {"protect", "platform"}).size(), 2u);  // the screen's own

    // A private header reached from outside its owners, by its name and by a relative path; the
    // owners themselves and a build folder are not reported.
    put("cipher/internal/Parts.h", "#pragma once\n");
    put("cipher/Inside.cpp", "#include \"cipher/internal/Parts.h\"\n#include \"internal/Parts.h\"\n");
    put("tests/cipher/PartsTest.cpp", "#include \"cipher/internal/Parts.h\"\n");
    put("tests/other/Peek.cpp", "#include \"cipher/Good.h\"\n#include \"cipher/internal/Parts.h\"\n");
    put("protect/Sneak.cpp", "#include \"../cipher/internal/Parts.h\"\n");
    put("build/gen/Copy.cpp", "#include \"cipher/internal/Parts.h\"\n");
    const auto priv = layers::CheckPrivateHeaders(root, "cipher/internal/", {"cipher", "tests/cipher"});
    ASSERT_EQ(priv.size(), 2u) << Lines(priv);
    EXPECT_NE(Lines(priv).find("tests/other/Peek.cpp:2"), std::string::npos);
    EXPECT_NE(Lines(priv).find("protect/Sneak.cpp:1"), std::string::npos);
    EXPECT_EQ(Lines(layers::CheckPrivateHeaders(root, "cipher/internal/",
                                                {"cipher", "tests/cipher", "tests/other", "protect"})),
              "");

    const layers::Library good{"good", {root / "cipher/Good.cpp"}};
    const layers::Library os{"os", {root / "platform/Os.cpp", root / "platform/Uses.cpp"}};
    const std::set<fs::path> qtFree{root / "cipher/Good.cpp", root / "platform/Os.cpp",
                                    root / "platform/Uses.cpp"};
    // Qt reached through two headers, and a Qt library's header that only declares a Qt class.
    const auto qt = layers::CheckQtFree(root, os, qtFree);
    ASSERT_EQ(qt.size(), 2u) << Lines(qt);
    EXPECT_NE(Lines(qt).find("platform/Deep.h:2: <QtCore/QString>"), std::string::npos);
    EXPECT_NE(Lines(qt).find("platform/Uses.cpp:1: \"platform/Text.h\""), std::string::npos);
    const auto goodQt = layers::CheckQtFree(root, good, qtFree);
    ASSERT_EQ(goodQt.size(), 1u) << Lines(goodQt);  // through platform/Os.h
    EXPECT_NE(goodQt[0].find("platform/Deep.h"), std::string::npos);

    const layers::Library engine{"engine", {root / "protect/Engine.cpp"}};
    const auto widgets = layers::CheckNoWidgets(root, engine, {"QPushButton", "QWidget"});
    ASSERT_EQ(widgets.size(), 1u) << Lines(widgets);
    EXPECT_NE(widgets[0].find("protect/Ui.h:2"), std::string::npos);
}

TEST(Layers, SymbolAndLoaderChecksSeeQt) {
    const Manifest& m = TheManifest();
    // A library and a program that do use Qt must be reported, or the clean results above prove nothing.
    ASSERT_FALSE(m.qtProgram.empty());
    EXPECT_FALSE(layers::QtLibrariesLoaded(m.qtProgram).empty());
    for (const auto& b : m.noWidgets) {
        if (b.lib.name != "velmorant_platform") continue;
        EXPECT_FALSE(layers::QtSymbols(b.file).empty());
        return;
    }
    FAIL() << "velmorant_platform is not in the manifest";
}

}  // namespace
