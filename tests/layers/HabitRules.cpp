#include "tests/layers/HabitRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <system_error>

#include "tests/layers/ThreadRules.h"

namespace layers {
namespace fs = std::filesystem;

namespace {

std::vector<int> MatchingLines(const std::string& text, const std::vector<std::regex>& patterns) {
    const std::string code = CodeOnly(text);
    std::vector<int> lines;
    for (const auto& re : patterns)
        for (auto it = std::sregex_iterator(code.begin(), code.end(), re); it != std::sregex_iterator(); ++it)
            lines.push_back(LineOf(code, static_cast<size_t>(it->position(0))));
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::vector<std::string> CheckFolder(const fs::path& root, const std::string& folder,
                                     const std::vector<std::string>& allowed, const std::string& what,
                                     const std::function<std::vector<int>(const std::string&)>& lines) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root / folder, ec)) {
        if (!e.is_regular_file() || !IsSourceFile(e.path())) continue;
        const std::string name = e.path().lexically_relative(root).generic_string();
        if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        for (const int line : lines(s.str())) out.push_back(name + ":" + std::to_string(line) + ": " + what);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<int> ArrowKeyLines(const std::string& text) {
    static const std::vector<std::regex> patterns = {std::regex(R"(\bKey_(Up|Down)\b)")};
    return MatchingLines(text, patterns);
}

std::vector<int> ThreadLines(const std::string& text) {
    static const std::vector<std::regex> patterns = {
        std::regex(R"(\bQThread(Pool)?\b)"),         std::regex(R"(\bQtConcurrent\b)"),
        std::regex(R"(\bstd\s*::\s*j?thread\b)"),    std::regex(R"(\bpthread_create\b)"),
        std::regex(R"(\bplatform\s*::\s*Thread\b)"), std::regex(R"(\b(LoopThread|SerialWorker)\b)"),
    };
    return MatchingLines(text, patterns);
}

std::vector<int> RawSqliteLines(const std::string& text) {
    static const std::vector<std::regex> patterns = {std::regex(R"(\bsqlite3_\w+\s*\()")};
    return MatchingLines(text, patterns);
}

std::vector<int> FindChildLines(const std::string& text) {
    static const std::vector<std::regex> patterns = {std::regex(R"(\bfindChild\s*[<(])")};
    return MatchingLines(text, patterns);
}

std::vector<std::string> CheckArrowKeysOnlyIn(const fs::path& root, const std::string& folder,
                                              const std::vector<std::string>& allowed) {
    return CheckFolder(root, folder, allowed, "an arrow key answered outside the menu keys' helper",
                       ArrowKeyLines);
}

std::vector<std::string> CheckThreadsOnlyIn(const fs::path& root, const std::string& folder,
                                            const std::vector<std::string>& allowed) {
    return CheckFolder(root, folder, allowed, "a thread outside the screens' job worker", ThreadLines);
}

std::vector<std::string> CheckRawSqliteOnlyIn(const fs::path& root, const std::string& folder,
                                              const std::vector<std::string>& allowed) {
    return CheckFolder(root, folder, allowed, "a sqlite3 call outside the store's wrapper", RawSqliteLines);
}

std::vector<std::string> CheckFindChildOnlyIn(const fs::path& root, const std::string& folder,
                                              const std::vector<std::string>& allowed) {
    return CheckFolder(root, folder, allowed, "a findChild beside the one finder", FindChildLines);
}

}  // namespace layers
