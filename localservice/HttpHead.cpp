#include "localservice/HttpHead.h"

namespace localservice {
namespace {

const char* Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

int CheckHeadLines(std::string_view head) {
    size_t at = head.find("\r\n");
    while (at != std::string_view::npos) {
        const size_t from = at + 2;
        at = head.find("\r\n", from);
        const std::string_view line = head.substr(from, at == std::string_view::npos ? at : at - from);
        // The parser would join a folded line to the one before it.
        if (line.empty() || line[0] == ' ' || line[0] == '\t') return 400;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return 400;
        // "Content-Length : 2" is not a Content-Length.
        if (line[colon - 1] == ' ' || line[colon - 1] == '\t') return 400;
    }
    return 0;
}

std::string DecodePath(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && HexDigit(path[i + 1]) >= 0 &&
            HexDigit(path[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2])));
            i += 2;
        } else {
            out.push_back(path[i]);
        }
    }
    return out;
}

std::string ReplyHead(int status, const std::string& type, size_t length, const std::string& location,
                      bool close) {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    h += "Content-Type: " + type + "\r\n";
    h += "Content-Length: " + std::to_string(length) + "\r\n";
    if (!location.empty()) h += "Location: " + location + "\r\n";
    h += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    h += "\r\n";
    return h;
}

}  // namespace localservice
