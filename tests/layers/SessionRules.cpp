#include "tests/layers/SessionRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <system_error>

#include "tests/layers/ThreadRules.h"

namespace layers {
namespace fs = std::filesystem;

namespace {

// Whether the code declares a `data` of its own (a variable, parameter or member): a type name, a
// closing template bracket or a pointer or reference mark, then the name. "return data;" and the
// like are not declarations.
bool DeclaresOwnData(const std::string& code) {
    static const std::regex declaration(R"((\w+|>|[*&])\s*[*&]*\s+data\s*[=;{(\[,):])");
    static const std::regex pointerDeclaration(R"((\w+|>)\s*[*&]+data\s*[=;{(\[,):])");
    static const std::set<std::string> notTypes{"return", "delete", "throw", "case",   "co_return",
                                                "else",   "do",     "new",   "sizeof", "co_await"};
    for (const std::regex* re : {&declaration, &pointerDeclaration}) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), *re); it != std::sregex_iterator();
             ++it)
            if (!notTypes.count((*it)[1].str())) return true;
    }
    return false;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::vector<int> GlobalDataLines(const std::string& text) {
    const std::string code = CodeOnly(text);
    // "::data", unless a name comes before the "::" (std::data, Job::data).
    static const std::regex qualified(R"((^|[^\w>.:])::\s*data\b)");
    // A bare "data" that is no member (.data, ->data), no qualified name and no call.
    static const std::regex bare(R"((^|[^\w>.:])data\b(?!\s*\())");
    std::vector<int> lines;
    auto add = [&](const std::regex& re) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), re); it != std::sregex_iterator(); ++it)
            lines.push_back(LineOf(code, static_cast<size_t>(it->position(0) + it->length(0) - 1)));
    };
    add(qualified);
    if (!DeclaresOwnData(code)) add(bare);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::string EnclosingFunction(const std::string& text, int line) {
    // A definition starts at the line's start with its return type or its qualified name, and the
    // line is no declaration (those end with ";").
    static const std::regex definition(R"(^(?:[A-Za-z_][^;=]*?[\s*&])?(\w+(?:::~?\w+)+)\s*\()");
    std::stringstream in(CodeOnly(text));
    std::string current;
    std::string l;
    for (int n = 1; n <= line && std::getline(in, l); ++n) {
        std::smatch m;
        const size_t end = l.find_last_not_of(" \t\r");
        if (std::regex_search(l, m, definition) && (end == std::string::npos || l[end] != ';'))
            current = m[1].str();
    }
    return current;
}

std::vector<std::string> CheckGlobalDataNamed(const fs::path& root, const std::string& folder,
                                              const std::vector<GlobalDataPlace>& allowed) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root / folder, ec)) {
        if (!e.is_regular_file() || !IsSourceFile(e.path())) continue;
        const std::string name = e.path().lexically_relative(root).generic_string();
        const std::string text = ReadFile(e.path());
        const auto place = std::find_if(allowed.begin(), allowed.end(),
                                        [&](const GlobalDataPlace& p) { return p.file == name; });
        for (const int line : GlobalDataLines(text)) {
            const std::string function = EnclosingFunction(text, line);
            if (place != allowed.end() &&
                (place->functions.empty() || std::find(place->functions.begin(), place->functions.end(),
                                                       function) != place->functions.end()))
                continue;
            out.push_back(name + ":" + std::to_string(line) + ": names the global data" +
                          (function.empty() ? std::string() : " (in " + function + ")"));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace layers
