// No detached thread in the production sources, and the rule shown to catch each form of one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/layers/LayerSources.h"
#include "tests/layers/ThreadRules.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using layers::SourceRoot;

TEST(ThreadRules, NoProductionSourceDetachesAThread) {
    const fs::path root = SourceRoot();
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(fs::is_directory(root / "platform"));
    for (const char* folder :
         {"cipher", "data", "platform", "shell", "protect", "messaging", "updater", "localservice"}) {
        SCOPED_TRACE(folder);
        std::string found;
        for (const auto& f : layers::CheckNoDetachedThreads(root, folder)) found += f + "\n";
        EXPECT_TRUE(found.empty()) << found;
    }
}

TEST(ThreadRules, TheRuleCatchesEachFormOfADetachedThread) {
    const struct {
        const char* what;
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"detach on a temporary", "void f() {\n    std::thread([] {}).detach();\n}\n", {2}},
        {"detach on a member", "void f() {\n  worker_\n    .detach();\n  p->detach( );\n}\n", {3, 4}},
        {"pthread_detach", "void f() { pthread_detach(pthread_self()); }\n", {1}},
        {"a dropped temporary",
         "void f() {\n    std::thread{[] {}};\n    (void)std::thread(g);\n}\n",
         {2, 3}},
        {"after a condition", "void f() {\n    if (x) ::std::thread(g);\n}\n", {2}},
        // Not detached: named, owned, joined, returned, or only mentioned.
        {"a named thread", "void f() {\n    std::thread t([] {});\n    t.join();\n}\n", {}},
        {"owned",
         "std::vector<std::thread> v;\nvoid f() { v.emplace_back(g); v.push_back(std::thread(g)); }\n",
         {}},
        {"assigned and returned",
         "std::thread a = std::thread(g);\nstd::thread h() { return std::thread(g); }\nvoid k() { a = "
         "std::thread(g); }\n",
         {}},
        {"a type only", "unsigned n = std::thread::hardware_concurrency();\nstd::thread::id id;\n", {}},
        {"comments and literals",
         "// std::thread(g).detach();\n/* t.detach();\n std::thread(g); */\nconst char* s = \"x.detach()\";\n"
         "auto r = R\"(std::thread(g);)\";\nchar c = '\\'';\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(layers::DetachedThreadLines(c.text), c.lines);
    }

    // The folder scan reports file and line.
    testsupport::TempDir temp;
    const fs::path dir = temp.path();
    fs::create_directories(dir / "platform" / "deep");
    std::ofstream(dir / "platform" / "deep" / "Bad.cpp")
        << "#include <thread>\nvoid f() {\n    std::thread(f).detach();\n}\n";
    std::ofstream(dir / "platform" / "Good.h") << "#pragma once\n";
    const auto found = layers::CheckNoDetachedThreads(dir, "platform");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "platform/deep/Bad.cpp:3: a detached thread");
    EXPECT_TRUE(layers::CheckNoDetachedThreads(dir, "absent").empty());
}

}  // namespace
