#pragma once
// The thread rule, checked on the sources: no thread is ever detached. A detached thread cannot be
// waited for by the exit paths and may outlive what it uses; every thread is joined by its owner or
// by the thread registry (platform/Threads.h).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// text with comments and the contents of string and character literals blanked (line breaks kept),
// so that only code is matched. Raw strings are blanked up to their closing delimiter.
std::string CodeOnly(const std::string& text);
// The line (1-based) of a position in text.
int LineOf(const std::string& text, size_t pos);
// A C++ source or header, by its name.
bool IsSourceFile(const std::filesystem::path& p);

// The lines (1-based) of text, C++ source, that detach a thread: a detach() call (on a std::thread,
// or pthread_detach), or a std::thread made as a temporary and dropped at once. Comments and
// literals are not read.
std::vector<int> DetachedThreadLines(const std::string& text);

// The same over every source file under root/folder (when that folder exists), one line per finding
// ("file:line: a detached thread").
std::vector<std::string> CheckNoDetachedThreads(const std::filesystem::path& root, const std::string& folder);

}  // namespace layers
