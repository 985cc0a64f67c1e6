#pragma once
// The session rules, checked on the sources: the global data module pointer `data` is named only
// where the program starts and ends (the main window makes the module and frees it); every other
// part is handed the module (ScreenHost::Data(), a constructor's argument) and so can be given
// another one. The read-only session record is a compile-time fact (SessionRecordProbe.cpp).
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// The lines (1-based) of text, C++ source, that name the global `data`: "::data" not qualified by
// another name, and a bare `data` used as a value (not a member, not a qualified name, not a
// call) in a file that declares no `data` of its own. Comments and literals are not read.
std::vector<int> GlobalDataLines(const std::string& text);

// The function a line of text lies in: the qualified name ("TfrmMain::~TfrmMain") of the last
// definition that starts at the line's start before it; "" when none.
std::string EnclosingFunction(const std::string& text, int line);

// Where the global may be named: a file relative to the root, and the functions in it (all of the
// file when none are listed).
struct GlobalDataPlace {
    std::string file;
    std::vector<std::string> functions;
};

// Every source file under root/folder (when that folder exists) names the global only in the
// allowed places; one line per other mention ("file:line: names the global data (in function)").
std::vector<std::string> CheckGlobalDataNamed(const std::filesystem::path& root, const std::string& folder,
                                              const std::vector<GlobalDataPlace>& allowed);

}  // namespace layers
