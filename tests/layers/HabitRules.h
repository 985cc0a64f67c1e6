#pragma once
// Rules that keep one way of doing a thing the screens all do, checked on the sources:
// - a menu's arrow keys have one handler, ui::MenuKeys (ui/Habits.cpp): no other source answers Up or
//   Down (in a keyPressEvent or a filter of its own), so every menu moves the same way;
// - the UI base starts no thread of its own but the screens' one-off job worker (ui/Ugeneralthread.*):
//   a busy image turns on a timer of the GUI thread, never on a thread per spinner;
// - tests and benchmarks reach a store through the project's wrapper (data/Usqlite.h), which checks
//   every return code, never through the sqlite3 C calls, and find a control by its name through the
//   one finder (tests/support/Controls.h), never through findChild of their own.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// The lines (1-based) of text, C++ source, that name the Up or Down key. Comments and literals are
// not read.
std::vector<int> ArrowKeyLines(const std::string& text);

// The lines (1-based) of text, C++ source, that make or name a thread: QThread, QThreadPool,
// QtConcurrent, std::thread or std::jthread, pthread_create, and the platform toolkit's Thread,
// LoopThread and SerialWorker. Comments and literals are not read.
std::vector<int> ThreadLines(const std::string& text);

// The lines of text, C++ source, that call the sqlite3 C API (sqlite3_*), and that call findChild (one
// object; findChildren, which lists, is not counted). Comments and literals are not read.
std::vector<int> RawSqliteLines(const std::string& text);
std::vector<int> FindChildLines(const std::string& text);

// Over every source file under root/folder (when that folder exists) but those under root of the
// names in allowed ("ui/Habits.cpp"), one line per finding ("file:line: what").
std::vector<std::string> CheckArrowKeysOnlyIn(const std::filesystem::path& root, const std::string& folder,
                                              const std::vector<std::string>& allowed);
std::vector<std::string> CheckThreadsOnlyIn(const std::filesystem::path& root, const std::string& folder,
                                            const std::vector<std::string>& allowed);
std::vector<std::string> CheckRawSqliteOnlyIn(const std::filesystem::path& root, const std::string& folder,
                                              const std::vector<std::string>& allowed);
std::vector<std::string> CheckFindChildOnlyIn(const std::filesystem::path& root, const std::string& folder,
                                              const std::vector<std::string>& allowed);

}  // namespace layers
