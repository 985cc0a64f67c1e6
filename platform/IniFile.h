#pragma once
// A small settings-file reader and writer in the Windows profile form ("[SECTION]" lines and
// "KEY=value" lines). Every read looks at the file as it is now; every write reaches the file at
// once, through a sibling file renamed over it (mode 0600). Section and key names compare without
// regard to ASCII case.
#include <QString>
#include <filesystem>

namespace platform {

class IniFile {
  public:
    explicit IniFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& path() const { return file_; }

    // The value, or def when the file, the section or the key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The value read as a decimal integer; def when missing or not an integer.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any integer other than 0 is true; def when missing or not an integer.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Sets the value, adding the section or the key when missing. false when the file cannot be
    // written; the old file is then unchanged.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteBool(const QString& section, const QString& key, bool value) {
        return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
    }

  private:
    std::filesystem::path file_;
};

}  // namespace platform
