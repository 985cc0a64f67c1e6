#include "tests/layers/HabitRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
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

// Lines of the matches of pattern in text whose first character is code: a literal's opening quote
// stays in CodeOnly's text, a comment's does not.
std::vector<int> MatchingLinesWithLiterals(const std::string& text, const std::regex& pattern) {
    const std::string code = CodeOnly(text);
    std::vector<int> lines;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it) {
        const auto at = static_cast<size_t>(it->position(0));
        if (code[at] == text[at]) lines.push_back(LineOf(text, at));
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::set<std::string> CalledNames(const std::string& text) {
    static const std::regex call(R"(\b([A-Z]\w*)\s*\()");
    const std::string code = CodeOnly(text);
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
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

std::vector<int> RunJobLines(const std::string& text) {
    static const std::vector<std::regex> patterns = {std::regex(R"(\bRunJob\b)")};
    return MatchingLines(text, patterns);
}

std::vector<int> NewPushButtonLines(const std::string& text) {
    static const std::vector<std::regex> patterns = {std::regex(R"(\bnew\s+QPushButton\b)")};
    return MatchingLines(text, patterns);
}

std::vector<int> MessageBoxLines(const std::string& text) {
    static const std::vector<std::regex> patterns = {std::regex(R"(\bQMessageBox\b)")};
    return MatchingLines(text, patterns);
}

std::vector<int> OverlayControlNameLines(const std::string& text) {
    static const std::regex names(
        R"re("(rctGeneralMessage|rctMessagePanel|lblPublicMessage|btnCloseOwnMessage|rctLoading|imgGeneralLoading|pbLoadingPerc)")re");
    return MatchingLinesWithLiterals(text, names);
}

std::vector<std::string> ForwardedTopicCalls(const std::string& moduleHeader,
                                             const std::string& topicHeader) {
    const std::set<std::string> module = CalledNames(moduleHeader);
    std::vector<std::string> both;
    for (const std::string& name : CalledNames(topicHeader))
        if (module.count(name) != 0) both.push_back(name);
    return both;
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

std::vector<std::string> CheckRunJobOnlyIn(const fs::path& root, const std::string& folder,
                                           const std::vector<std::string>& allowed) {
    return CheckFolder(root, folder, allowed, "a job started beside the screen's job runner", RunJobLines);
}

std::vector<std::string> CheckNewPushButtonOnlyIn(const fs::path& root, const std::string& folder,
                                                  const std::vector<std::string>& allowed) {
    return CheckFolder(root, folder, allowed, "a push button made beside the form helpers",
                       NewPushButtonLines);
}

std::vector<std::string> CheckMessageBoxOnlyIn(const fs::path& root, const std::string& folder,
                                               const std::vector<std::string>& allowed) {
    return CheckFolder(root, folder, allowed, "a message box beside the message overlay", MessageBoxLines);
}

std::vector<std::string> CheckOverlayControlsOnlyIn(const fs::path& root, const std::string& folder,
                                                    const std::vector<std::string>& allowed) {
    return CheckFolder(root, folder, allowed, "an overlay's control made beside its shared part",
                       OverlayControlNameLines);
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
