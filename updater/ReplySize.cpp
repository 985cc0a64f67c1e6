#include "updater/ReplySize.h"

#include <string>

namespace updater {
namespace {

// Nesting deeper than this is no reply of an update endpoint; the bound keeps the recursion small.
constexpr int kMaxDepth = 32;

class JsonScanner {
  public:
    explicit JsonScanner(std::string_view text) : s_(text) {}

    // Parses one top-level object and notes the text of its first "Size" member.
    bool ParseTopObject() {
        SkipSpace();
        if (!Peek('{')) return false;
        if (!ParseObject(0, true)) return false;
        SkipSpace();
        return pos_ == s_.size();
    }

    bool haveSize() const { return haveSize_; }
    const std::string& sizeText() const { return sizeText_; }

  private:
    bool Peek(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
    void SkipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n'))
            ++pos_;
    }

    static int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A string at pos_; its decoded text goes to out. Characters outside ASCII become 0x01, which can
    // equal none of the names and digits that matter here.
    bool ParseString(std::string& out) {
        out.clear();
        if (!Peek('"')) return false;
        ++pos_;
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (static_cast<unsigned char>(c) >= 0x80) {
                out += '\x01';
                continue;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) return false;
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    if (s_.size() - pos_ < 4) return false;
                    int v = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int h = HexValue(s_[pos_++]);
                        if (h < 0) return false;
                        v = v * 16 + h;
                    }
                    out += v < 0x80 ? static_cast<char>(v) : '\x01';
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    bool Digits() {
        const size_t from = pos_;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        return pos_ > from;
    }

    bool ParseNumber(std::string& text) {
        const size_t from = pos_;
        if (Peek('-')) ++pos_;
        if (Peek('0')) {
            ++pos_;
        } else if (!Digits()) {
            return false;
        }
        if (Peek('.')) {
            ++pos_;
            if (!Digits()) return false;
        }
        if (Peek('e') || Peek('E')) {
            ++pos_;
            if (Peek('+') || Peek('-')) ++pos_;
            if (!Digits()) return false;
        }
        text.assign(s_.substr(from, pos_ - from));
        return true;
    }

    bool ParseLiteral(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // A value at pos_. When capture is set its text is kept as the size.
    bool ParseValue(int depth, bool capture) {
        SkipSpace();
        if (pos_ >= s_.size()) return false;
        const char c = s_[pos_];
        std::string text;
        bool ok = false;
        if (c == '{') {
            ok = ParseObject(depth + 1, false);
        } else if (c == '[') {
            ok = ParseArray(depth + 1);
        } else if (c == '"') {
            ok = ParseString(text);
        } else if (c == 't') {
            ok = ParseLiteral("true");
        } else if (c == 'f') {
            ok = ParseLiteral("false");
        } else if (c == 'n') {
            ok = ParseLiteral("null");
        } else {
            ok = ParseNumber(text);
        }
        if (ok && capture) {
            haveSize_ = true;
            sizeText_ = std::move(text);  // empty for objects, arrays and literals: no usable size
        }
        return ok;
    }

    bool ParseArray(int depth) {
        if (depth > kMaxDepth) return false;
        ++pos_;  // '['
        SkipSpace();
        if (Peek(']')) {
            ++pos_;
            return true;
        }
        for (;;) {
            if (!ParseValue(depth, false)) return false;
            SkipSpace();
            if (Peek(']')) {
                ++pos_;
                return true;
            }
            if (!Peek(',')) return false;
            ++pos_;
        }
    }

    bool ParseObject(int depth, bool top) {
        if (depth > kMaxDepth) return false;
        ++pos_;  // '{'
        SkipSpace();
        if (Peek('}')) {
            ++pos_;
            return true;
        }
        std::string name;
        for (;;) {
            SkipSpace();
            if (!ParseString(name)) return false;
            SkipSpace();
            if (!Peek(':')) return false;
            ++pos_;
            // Only the first member of that exact name counts.
            const bool capture = top && !haveSize_ && name == "Size";
            if (!ParseValue(depth, capture)) return false;
            SkipSpace();
            if (Peek('}')) {
                ++pos_;
                return true;
            }
            if (!Peek(',')) return false;
            ++pos_;
        }
    }

    std::string_view s_;
    size_t pos_ = 0;
    bool haveSize_ = false;
    std::string sizeText_;
};

}  // namespace

std::optional<int64_t> ParseReplySize(std::string_view line) {
    JsonScanner scanner(line);
    if (!scanner.ParseTopObject() || !scanner.haveSize()) return std::nullopt;
    const std::string& text = scanner.sizeText();
    // Digits only: no sign, fraction, exponent or blanks. Leading zeros are fine in the string form.
    if (text.empty() || text.size() > 12) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxDownloadSize) return std::nullopt;
    return value;
}

}  // namespace updater
