#include "tests/layers/ThreadRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

namespace layers {
namespace fs = std::filesystem;

std::string CodeOnly(const std::string& text) {
    std::string out = text;
    const size_t n = text.size();
    size_t i = 0;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            const size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 ||
                    !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            blank(i + 1, stop);
            i = stop;
        } else if (c == '"' || c == '\'') {
            size_t k = i + 1;
            while (k < n && text[k] != c && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

int LineOf(const std::string& text, size_t pos) {
    int line = 1;
    for (size_t k = 0; k < pos && k < text.size(); ++k)
        if (text[k] == '\n') ++line;
    return line;
}

bool IsSourceFile(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

std::vector<int> DetachedThreadLines(const std::string& text) {
    const std::string code = CodeOnly(text);
    // A detach() call with no argument (a thread's), pthread_detach, and a std::thread temporary at
    // the start of a statement (a declaration names its variable before the parenthesis).
    static const std::regex patterns[] = {
        std::regex(R"((\.|->)\s*detach\s*\(\s*\))"),
        std::regex(R"(\bpthread_detach\s*\()"),
        std::regex(R"((^|\n|[;{}]|\))\s*(\(\s*void\s*\)\s*)?(::)?std\s*::\s*thread\s*[({])"),
    };
    std::vector<int> lines;
    for (const auto& re : patterns) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), re); it != std::sregex_iterator();
             ++it) {
            const int line = LineOf(code, static_cast<size_t>(it->position(0) + it->length(0) - 1));
            lines.push_back(line);
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::vector<std::string> CheckNoDetachedThreads(const fs::path& root, const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root / folder, ec)) {
        if (!e.is_regular_file() || !IsSourceFile(e.path())) continue;
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        for (const int line : DetachedThreadLines(s.str()))
            out.push_back(e.path().lexically_relative(root).string() + ":" + std::to_string(line) +
                          ": a detached thread");
    }
    return out;
}

}  // namespace layers
