// The local service's request heads: what any local process can send its HTTPS port once the TLS
// hand-shake is done. The bytes go through the service's strict parser (Beast's request parser with
// the head checks it lets pass, the body it reads into, the limits the server sets) twice: whole, and
// arriving in two pieces split where the first byte says, as a connection delivers them. A request
// read one way is read the same the other way, and so is a head; an accepted head passes the strict line
// checks and holds no line break in a field; a body is never longer than the limit or than what was sent; the
// decoded path is never longer than the target.
#include <boost/beast/http/error.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "localservice/HttpHead.h"

namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using fuzzsupport::Check;

// The server's limits (HttpLimits' defaults), cut down for the body so that a run stays quick.
constexpr size_t kMaxHead = 16 * 1024;
constexpr size_t kMaxBody = 64 * 1024;

struct Outcome {
    bool headDone = false;
    bool done = false;
    beast::error_code error;
    std::string method, target, headText, body;
    std::vector<std::pair<std::string, std::string>> fields;

    bool operator==(const Outcome& o) const {
        return headDone == o.headDone && done == o.done && error == o.error && method == o.method &&
               target == o.target && body == o.body && fields == o.fields;
    }
};

// Feeds the pieces in order into one buffer, as the server's reads append to it; the parser takes
// what it can after each piece.
Outcome Parse(const std::vector<std::string_view>& pieces) {
    beast::flat_buffer in;
    localservice::StrictParser parser(in);
    parser.header_limit(static_cast<std::uint32_t>(kMaxHead + 4));
    parser.body_limit(kMaxBody);
    Outcome out;
    for (const std::string_view piece : pieces) {
        const auto room = in.prepare(piece.size());
        std::copy(piece.begin(), piece.end(), static_cast<char*>(room.data()));
        in.commit(piece.size());
        while (in.size() > 0 && !parser.is_done()) {
            beast::error_code ec;
            const size_t used = parser.put(in.data(), ec);
            in.consume(used);
            if (ec == http::error::need_more) break;
            if (ec) {
                out.error = ec;
                return out;
            }
            if (used == 0) break;
        }
        if (parser.is_done()) break;
    }
    out.headDone = parser.is_header_done();
    out.done = parser.is_done();
    if (!out.headDone) return out;
    const auto& req = parser.get();
    out.method = std::string(req.method_string());
    out.target = std::string(req.target());
    for (const auto& f : req) out.fields.emplace_back(std::string(f.name_string()), std::string(f.value()));
    out.body = req.body();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = bytes.empty() ? 0 : (data[0] * bytes.size()) / 256;

    const Outcome whole = Parse({bytes});
    const Outcome pieces = Parse({bytes.substr(0, split), bytes.substr(split)});
    fuzzsupport::Trace("head %s, request %s, error %s, %zu fields, body %zu",
                       whole.headDone ? "read" : "not read", whole.done ? "whole" : "not whole",
                       whole.error.message().c_str(), whole.fields.size(), whole.body.size());
    fuzzsupport::Trace("in two pieces at %zu: head %s, request %s, error %s, %zu fields, body %zu", split,
                       pieces.headDone ? "read" : "not read", pieces.done ? "whole" : "not whole",
                       pieces.error.message().c_str(), pieces.fields.size(), pieces.body.size());
    // A head that is still incomplete may be refused at once when whole and only wait for more when
    // split (the parser looks for its end first then); a request read, or a head, is the same either way.
    const bool wholeRead = whole.done && !whole.error, piecesRead = pieces.done && !pieces.error;
    Check(wholeRead == piecesRead && (!wholeRead || whole == pieces),
          "a request was read differently when its bytes came in two pieces");
    if (whole.headDone && pieces.headDone)
        Check(whole.method == pieces.method && whole.target == pieces.target && whole.fields == pieces.fields,
              "a head was read differently when its bytes came in two pieces");

    const size_t headEnd = bytes.find("\r\n\r\n");
    if (whole.headDone && !whole.fields.empty()) {
        Check(
            headEnd != std::string_view::npos && localservice::CheckHeadLines(bytes.substr(0, headEnd)) == 0,
            "a head the strict line checks refuse was accepted");
        for (const auto& [name, value] : whole.fields)
            Check(value.find_first_of("\r\n") == std::string::npos && !name.empty(),
                  "an accepted field holds a line break or has no name");
    }
    Check(whole.body.size() <= kMaxBody && whole.body.size() <= bytes.size(),
          "a body longer than allowed or sent");
    if (whole.headDone) {
        const std::string path = localservice::DecodePath(whole.target);
        Check(path.size() <= whole.target.size(), "the decoded path is longer than the target");
        if (whole.target.find('%') == std::string::npos)
            Check(path == whole.target.substr(0, whole.target.find('?')), "a path without escapes changed");
    }
    // The line checks on their own, over any text: a verdict and nothing else.
    const int verdict = localservice::CheckHeadLines(bytes);
    Check(verdict == 0 || verdict == 400, "the line checks gave another verdict");
    return 0;
}
