#pragma once
// Rules that keep one way of doing a thing the screens all do, checked on the sources:
// - a menu's arrow keys have one handler, ui::MenuKeys (ui/Habits.cpp): no other source answers Up or
//   Down (in a keyPressEvent or a filter of its own), so every menu moves the same way;
// - the UI base starts no thread of its own but the screens' one-off job worker (ui/Ugeneralthread.*):
//   a busy image turns on a timer of the GUI thread, never on a thread per spinner;
// - a screen runs its jobs through its ui::JobRunner (ui/JobRunner.h), never through ui::RunJob itself,
//   so every screen's close waits for its jobs the same way;
// - a push button is made by the form helpers (ui/FormHelpers.cpp) only, a system message box only
//   where the program starts (ui/ShellPlatform.cpp: before its window is shown), and the message and
//   "loading" overlays' controls only by their shared parts (ui/MessageOverlay.cpp,
//   ui/LoadingOverlay.cpp), so no window builds its own copy under the same names;
// - the data module's header forwards no call of its topics (UserAccounts, ContactBook, ...): a
//   caller asks the topic, dm->Accounts().StartSession(...);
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

// The lines (1-based) of text, C++ source, that name RunJob (a call or a use of it). Comments and
// literals are not read.
std::vector<int> RunJobLines(const std::string& text);

// The lines (1-based) of text, C++ source, that make a push button (new QPushButton), that name the
// toolkit's message box (QMessageBox), and that name one of the message or "loading" overlays'
// controls by its object name in a string literal ("rctGeneralMessage", "lblPublicMessage", ...).
// Comments are not read.
std::vector<int> NewPushButtonLines(const std::string& text);
std::vector<int> MessageBoxLines(const std::string& text);
std::vector<int> OverlayControlNameLines(const std::string& text);

// The names of the functions a topic's header (topicHeader) declares that the data module's header
// (moduleHeader) declares too: each a forwarder of a topic's call. Only names that start with a
// capital letter are looked at (the house style of methods); comments and literals are not read.
std::vector<std::string> ForwardedTopicCalls(const std::string& moduleHeader, const std::string& topicHeader);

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
std::vector<std::string> CheckRunJobOnlyIn(const std::filesystem::path& root, const std::string& folder,
                                           const std::vector<std::string>& allowed);
std::vector<std::string> CheckNewPushButtonOnlyIn(const std::filesystem::path& root,
                                                  const std::string& folder,
                                                  const std::vector<std::string>& allowed);
std::vector<std::string> CheckMessageBoxOnlyIn(const std::filesystem::path& root, const std::string& folder,
                                               const std::vector<std::string>& allowed);
std::vector<std::string> CheckOverlayControlsOnlyIn(const std::filesystem::path& root,
                                                    const std::string& folder,
                                                    const std::vector<std::string>& allowed);
std::vector<std::string> CheckRawSqliteOnlyIn(const std::filesystem::path& root, const std::string& folder,
                                              const std::vector<std::string>& allowed);
std::vector<std::string> CheckFindChildOnlyIn(const std::filesystem::path& root, const std::string& folder,
                                              const std::vector<std::string>& allowed);

}  // namespace layers
