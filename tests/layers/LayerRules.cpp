#include "tests/layers/LayerRules.h"

#include <stdio.h>

#include <fstream>
#include <regex>
#include <system_error>

#include "tests/layers/ThreadRules.h"

namespace layers {
namespace fs = std::filesystem;

namespace {

// A quoted include is looked up from the top folder first (the build's include root), then beside
// the including file. Empty when it is not a file of the project.
fs::path Resolve(const fs::path& root, const fs::path& from, const std::string& name) {
    std::error_code ec;
    for (const fs::path& base : {root, from.parent_path()}) {
        const fs::path p = (base / name).lexically_normal();
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::string Where(const fs::path& root, const fs::path& file, const Include& inc) {
    return file.lexically_relative(root).string() + ":" + std::to_string(inc.line) + ": " +
           (inc.angle ? "<" + inc.name + ">" : "\"" + inc.name + "\"");
}

bool IsQtHeader(const std::string& name) {
    return name.starts_with("Q") || name.starts_with("qt") || name.starts_with("qglobal");
}

std::vector<std::string> RunLines(const std::string& command) {
    std::vector<std::string> lines;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return {"cannot run: " + command};
    char buf[4096];
    std::string line;
    while (::fgets(buf, sizeof buf, p)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    if (::pclose(p) != 0) lines.push_back("failed: " + command);
    return lines;
}

std::string Quoted(const fs::path& p) {
    std::string out = "'";
    for (const char c : p.string()) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

std::vector<Include> ReadIncludes(const fs::path& file) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        std::smatch m;
        if (std::regex_search(text, m, kInclude)) out.push_back({m[2].str(), m[1].str() == "<", n});
    }
    return out;
}

std::vector<std::string> CheckFolder(const fs::path& root, const std::string& folder,
                                     const std::vector<std::string>& allowed,
                                     const std::vector<std::string>& skip) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir, ec)) return out;
    auto under = [](const std::string& path, const std::string& prefix) {
        return path == prefix || path.starts_with(prefix + "/");
    };
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = it->path().lexically_relative(root).generic_string();
        bool skipped = false;
        for (const auto& s : skip) skipped = skipped || under(rel, folder + "/" + s);
        if (skipped) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) || !IsSourceFile(it->path())) continue;
        for (const Include& inc : ReadIncludes(it->path())) {
            if (inc.angle) continue;
            const size_t slash = inc.name.find('/');
            if (slash == std::string::npos) continue;  // beside the including file
            const std::string top = inc.name.substr(0, slash);
            if (!fs::is_directory(root / top, ec)) continue;  // not a folder of ours
            bool ok = false;
            for (const auto& a : allowed) ok = ok || (!a.starts_with("!") && under(inc.name, a));
            for (const auto& a : allowed) ok = ok && !(a.starts_with("!") && under(inc.name, a.substr(1)));
            if (!ok)
                out.push_back(Where(root, it->path(), inc) + " — " + folder +
                              "/ may include only its layer and below");
        }
    }
    return out;
}

std::vector<std::string> CheckPrivateHeaders(const fs::path& root, const std::string& prefix,
                                             const std::vector<std::string>& owners) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path privateDir = (root / prefix).lexically_normal();
    auto underPrivate = [&](const fs::path& p) {
        const fs::path rel = p.lexically_relative(privateDir);
        return !rel.empty() && *rel.begin() != "..";
    };
    for (const auto& top : fs::directory_iterator(root, ec)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory(ec) || name.starts_with(".") || name.starts_with("build")) continue;
        for (auto it = fs::recursive_directory_iterator(top.path(), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !IsSourceFile(it->path())) continue;
            const std::string rel = it->path().lexically_relative(root).generic_string();
            bool owner = false;
            for (const auto& o : owners) owner = owner || rel.starts_with(o + "/");
            if (owner) continue;
            for (const Include& inc : ReadIncludes(it->path())) {
                if (inc.angle) continue;
                // By its written name, or by the file it reaches (a path relative to the includer).
                const fs::path p = Resolve(root, it->path(), inc.name);
                if (inc.name.starts_with(prefix) || (!p.empty() && underPrivate(p)))
                    out.push_back(Where(root, it->path(), inc) + " — " + prefix +
                                  " is private to its folder");
            }
        }
    }
    return out;
}

std::set<fs::path> IncludeClosure(const fs::path& root, const Library& lib) {
    std::set<fs::path> seen;
    std::vector<fs::path> todo;
    std::error_code ec;
    for (const fs::path& s : lib.sources) {
        if (!IsSourceFile(s)) continue;
        todo.push_back(s.lexically_normal());
        fs::path header = s;
        header.replace_extension(".h");
        if (fs::is_regular_file(header, ec)) todo.push_back(header.lexically_normal());
    }
    while (!todo.empty()) {
        const fs::path f = todo.back();
        todo.pop_back();
        if (!seen.insert(f).second) continue;
        for (const Include& inc : ReadIncludes(f)) {
            if (inc.angle) continue;
            const fs::path p = Resolve(root, f, inc.name);
            if (!p.empty() && !seen.contains(p)) todo.push_back(p);
        }
    }
    return seen;
}

std::vector<std::string> CheckQtFree(const fs::path& root, const Library& lib,
                                     const std::set<fs::path>& qtFreeSources) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const fs::path& f : IncludeClosure(root, lib)) {
        for (const Include& inc : ReadIncludes(f)) {
            if (inc.angle) {
                if (IsQtHeader(inc.name)) out.push_back(Where(root, f, inc) + " — Qt in " + lib.name);
                continue;
            }
            const fs::path p = Resolve(root, f, inc.name);
            if (p.empty()) continue;
            fs::path source = p;
            source.replace_extension(".cpp");
            if (source != p && fs::is_regular_file(source, ec) && !qtFreeSources.contains(source))
                out.push_back(Where(root, f, inc) + " — a header of a Qt library in " + lib.name);
        }
    }
    return out;
}

std::vector<std::string> CheckNoWidgets(const fs::path& root, const Library& lib,
                                        const std::set<std::string>& widgetHeaders) {
    std::vector<std::string> out;
    for (const fs::path& f : IncludeClosure(root, lib)) {
        for (const Include& inc : ReadIncludes(f)) {
            if (inc.angle && (inc.name.starts_with("QtWidgets/") || widgetHeaders.contains(inc.name)))
                out.push_back(Where(root, f, inc) + " — widgets in " + lib.name);
        }
    }
    return out;
}

std::vector<std::string> QtSymbols(const fs::path& binary) {
    // Demangled: Qt's classes (QString::, QObject<...), its free functions (qBadAlloc) and its C names.
    static const std::regex kQt(R"((^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z0-9_]*(::|<)|q[A-Z][A-Za-z]*\(|qt_[a-z]))");
    std::vector<std::string> out;
    for (const std::string& line : RunLines("nm -C " + Quoted(binary) + " 2>&1")) {
        if (line.starts_with("failed: ") || line.starts_with("cannot run: ") || std::regex_search(line, kQt))
            out.push_back(line);
    }
    return out;
}

std::vector<std::string> QtLibrariesLoaded(const fs::path& program) {
    std::vector<std::string> out;
    for (const std::string& line : RunLines("ldd " + Quoted(program) + " 2>&1")) {
        if (line.starts_with("failed: ") || line.starts_with("cannot run: ") ||
            line.find("libQt") != std::string::npos)
            out.push_back(line);
    }
    return out;
}

}  // namespace layers
