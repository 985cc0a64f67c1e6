#include "tests/layers/ScreenPartRules.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "tests/layers/ThreadRules.h"

namespace layers {

namespace {

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\n\r");
    return s.substr(first, last - first + 1);
}

// s with the contents of its template brackets dropped (std::function<void(int)> -> std::function<>),
// and white space folded to single spaces.
std::string Flattened(const std::string& s) {
    std::string out;
    int angle = 0;
    for (const char c : s) {
        if (c == '<') {
            if (angle++ == 0) out += c;
        } else if (c == '>' && angle > 0) {
            if (--angle == 0) out += c;
        } else if (angle == 0) {
            out += std::isspace(static_cast<unsigned char>(c)) != 0 ? ' ' : c;
        }
    }
    std::string folded;
    for (const char c : out)
        if (c != ' ' || (!folded.empty() && folded.back() != ' ')) folded += c;
    return Trimmed(folded);
}

bool StartsWithWord(const std::string& s, const char* word) {
    const std::string w = word;
    return s.rfind(w, 0) == 0 &&
           (s.size() == w.size() ||
            !(std::isalnum(static_cast<unsigned char>(s[w.size()])) || s[w.size()] == '_'));
}

// A statement of a class body, read as a data member when it is one.
bool ReadMember(const std::string& statement, const std::string& access, DataMember& member) {
    const std::string s = Flattened(statement);
    if (s.empty()) return false;
    for (const char* skip : {"using", "typedef", "friend", "static", "enum", "struct", "class", "template",
                             "Q_OBJECT", "Q_PROPERTY", "Q_DISABLE_COPY"})
        if (StartsWithWord(s, skip)) return false;
    const auto paren = s.find('(');
    const auto assign = s.find('=');
    const auto brace = s.find('{');
    if (s.find("operator") != std::string::npos) return false;
    if (paren != std::string::npos && (assign == std::string::npos || paren < assign) &&
        (brace == std::string::npos || paren < brace))
        return false;  // a function
    std::string head = s.substr(0, std::min({assign, brace, s.size()}));
    head = Trimmed(head);
    static const std::regex last(R"(^(.*[^A-Za-z0-9_])?([A-Za-z_][A-Za-z0-9_]*)$)");
    std::smatch m;
    if (!std::regex_match(head, m, last) || !m[1].matched) return false;
    member.access = access;
    member.type = Trimmed(m[1].str());
    member.type.erase(std::remove(member.type.begin(), member.type.end(), ' '), member.type.end());
    member.name = m[2].str();
    return true;
}

}  // namespace

std::vector<DataMember> DataMembers(const std::string& text, const std::string& className) {
    const std::string code = CodeOnly(text);
    const std::regex head("(class|struct)\\s+" + className + "\\b[^;{]*\\{");
    std::smatch m;
    std::vector<DataMember> out;
    if (!std::regex_search(code, m, head)) return out;
    std::string access = m[1].str() == "class" ? "private" : "public";
    std::string statement;
    size_t i = static_cast<size_t>(m.position(0) + m.length(0));
    // Skips from an opening brace to the one that closes it; returns the position after it.
    auto skipBlock = [&](size_t open) {
        int depth = 0;
        for (size_t k = open; k < code.size(); ++k) {
            if (code[k] == '{') ++depth;
            if (code[k] == '}' && --depth == 0) return k + 1;
        }
        return code.size();
    };
    static const std::regex accessLabel(R"(^(public|protected|private)(\s+slots)?$|^(signals|Q_SIGNALS)$)");
    while (i < code.size()) {
        const char c = code[i];
        if (c == '}') break;  // the class's end
        if (c == '{') {
            const std::string flat = Flattened(statement);
            const auto paren = flat.find('(');
            const bool function = paren != std::string::npos && paren < flat.find('=');
            const size_t after = skipBlock(i);
            if (function) {
                statement.clear();  // an inline body ends the statement
            } else {
                statement += "{}";
            }
            i = after;
            continue;
        }
        if (c == ':' && (i + 1 >= code.size() || code[i + 1] != ':') && (i == 0 || code[i - 1] != ':')) {
            std::smatch label;
            const std::string t = Trimmed(statement);
            if (std::regex_match(t, label, accessLabel)) {
                access = label[1].matched ? label[1].str() : "protected";
                statement.clear();
                ++i;
                continue;
            }
        }
        if (c == ';') {
            DataMember member;
            if (ReadMember(statement, access, member)) out.push_back(member);
            statement.clear();
            ++i;
            continue;
        }
        statement += c;
        // Q_OBJECT and its kin end without a semicolon.
        const std::string t = Trimmed(statement);
        if (t == "Q_OBJECT" || t == "Q_GADGET") statement.clear();
        ++i;
    }
    return out;
}

std::vector<std::string> PublicDataMembers(const std::string& text, const std::string& className) {
    std::vector<std::string> out;
    for (const DataMember& m : DataMembers(text, className))
        if (m.access == "public") out.push_back(className + "::" + m.name + ": a public data member");
    return out;
}

std::vector<std::string> ControlMembers(const std::string& text, const std::string& className,
                                        const std::vector<std::string>& widgetClasses,
                                        const std::vector<std::string>& own) {
    std::vector<std::string> out;
    for (const DataMember& m : DataMembers(text, className)) {
        if (std::find(own.begin(), own.end(), m.name) != own.end()) continue;
        std::string type = m.type;
        type.erase(std::remove(type.begin(), type.end(), '*'), type.end());
        if (m.type.find('*') == std::string::npos) continue;
        if (std::find(widgetClasses.begin(), widgetClasses.end(), type) != widgetClasses.end())
            out.push_back(className + "::" + m.name + ": a control of a part");
    }
    return out;
}

}  // namespace layers
