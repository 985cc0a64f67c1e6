#include "platform/IniFile.h"

#include <QStringList>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/FileIo.h"

namespace platform {
namespace {

// A settings file is a few lines; anything larger is not ours and reads as missing.
constexpr std::uintmax_t kMaxIniBytes = 1u << 20;

std::optional<QStringList> ReadLines(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxIniBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    QStringList lines = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r')) l.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// "[name]" -> name; nullopt for any other line.
std::optional<QString> SectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']') return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

bool IsKeyLine(const QString& line, const QString& key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.front() == u';' || t.front() == u'#') return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0) return false;
    if (t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) return false;
    if (value) *value = t.mid(eq + 1).trimmed();
    return true;
}

}  // namespace

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const auto lines = ReadLines(file_);
    if (!lines) return def;
    bool inSection = false;
    for (const QString& line : *lines) {
        if (const auto s = SectionOf(line)) {
            inSection = s->compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && IsKeyLine(line, key, &value)) return value;
    }
    return def;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v != 0 : def;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A file that is there but cannot be read (too large, no permission) is not ours to replace.
    std::error_code ec;
    const bool present = std::filesystem::exists(file_, ec) || ec;
    auto existing = ReadLines(file_);
    if (present && !existing) return false;
    QStringList lines = existing.value_or(QStringList());
    const QString entry = key + u'=' + value;
    qsizetype sectionStart = -1;  // index of the section's header line
    qsizetype insertAt = -1;      // after the section's last non-empty line
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        if (const auto s = SectionOf(lines[i])) {
            if (sectionStart >= 0) break;  // left our section
            if (s->compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0) continue;
        if (IsKeyLine(lines[i], key, nullptr)) {
            // Keep the key as the file spells it.
            const QString t = lines[i].trimmed();
            lines[i] = t.left(t.indexOf(u'=')).trimmed() + u'=' + value;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (sectionStart >= 0) {
            lines.insert(insertAt, entry);
        } else {
            if (!lines.isEmpty() && !lines.back().trimmed().isEmpty()) lines.append(QString());
            lines.append(u'[' + section + u']');
            lines.append(entry);
        }
    }

    const QByteArray bytes = (lines.join(u'\n') + u'\n').toUtf8();
    AtomicOutput out(file_);
    if (!out.ok()) return false;
    {
        FileHandle fh(OpenByMode(out.tempPath(), "rb+"));
        if (!fh.valid() || !WriteAll(fh.get(), bytes.constData(), static_cast<size_t>(bytes.size())))
            return false;
        if (!fh.reset()) return false;
    }
    return out.Commit();
}

}  // namespace platform
