#pragma once
// The parts of HTTP/1.1 the local service handles itself around Beast's parser: the strict checks of
// a request head that the parser lets pass (and the parser that applies them), the body it reads
// into, the path's decoding, and the reply head, which stays byte for byte what clients of the
// service have always received.
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace localservice {

// The head of a request (its request line and header lines, without the blank line that ends it):
// 0 when its header lines are well formed, else 400. A folded line (one that starts with a blank), a
// line without a colon, or a blank before the colon is refused, as HTTP/1.1 requires of a server.
int CheckHeadLines(std::string_view head);

// The target's path without the query, with %XX escapes decoded.
std::string DecodePath(std::string_view target);

// "HTTP/1.1 <status> <reason>" with Content-Type, Content-Length, Location (when not empty) and
// Connection, and the blank line.
std::string ReplyHead(int status, const std::string& type, size_t length, const std::string& location,
                      bool close);

// A request body kept as a string that grows as it arrives. Beast's own string body reserves a
// declared length before a byte of it has come; this one reserves it only once the body proves large,
// so that it is still not grown by doubling.
struct GrowingBody {
    using value_type = std::string;
    static std::uint64_t size(const value_type& body) { return body.size(); }

    class reader {
      public:
        template <bool isRequest, class Fields>
        reader(boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}
        void init(const boost::optional<std::uint64_t>& length, boost::beast::error_code& ec) {
            declared_ = length ? static_cast<size_t>(*length) : 0;
            ec = {};
        }
        template <class Buffers>
        std::size_t put(const Buffers& buffers, boost::beast::error_code& ec) {
            const size_t extra = boost::asio::buffer_size(buffers);
            if (declared_ > kReserveFrom && body_.size() + extra > kReserveFrom &&
                body_.capacity() < declared_)
                body_.reserve(declared_);
            for (const auto piece : boost::beast::buffers_range_ref(buffers))
                body_.append(static_cast<const char*>(piece.data()), piece.size());
            ec = {};
            return extra;
        }
        void finish(boost::beast::error_code& ec) { ec = {}; }

      private:
        static constexpr size_t kReserveFrom = 64 * 1024;
        value_type& body_;
        size_t declared_ = 0;
    };
};

// Beast's request parser, refusing as well what HTTP/1.1 forbids in a head and the parser lets pass
// (a folded line). The parser hands each field over as soon as its line (and the next one's first
// byte) has come, so a head that arrives in pieces is checked as far as it has come at each field:
// the whole lines in the buffer the parser reads from, which starts at the request line or, once the
// parser has taken the lines before, at the first line it has not handed over.
class StrictParser : public boost::beast::http::request_parser<GrowingBody> {
  public:
    explicit StrictParser(const boost::beast::flat_buffer& in) : in_(in) {}

  private:
    void on_field_impl(boost::beast::http::field name, boost::beast::string_view nameString,
                       boost::beast::string_view value, boost::beast::error_code& ec) override {
        if (!headChecked_ && !CheckLinesSoFar()) {
            ec = boost::beast::http::error::bad_field;
            return;
        }
        get().insert(name, nameString, value);
        ec = {};
    }

    bool CheckLinesSoFar() {
        const std::string_view data(static_cast<const char*>(in_.data().data()), in_.size());
        const size_t end = data.find("\r\n\r\n");
        const size_t upTo = end != std::string_view::npos ? end : data.rfind("\r\n");
        if (upTo == std::string_view::npos) return false;
        const std::string_view lines = data.substr(0, upTo);
        const auto& request = get();
        const auto method = request.method_string();
        const auto target = request.target();
        std::string requestLine(method.data(), method.size());
        requestLine.append(" ").append(target.data(), target.size()).append(" ");
        // Without its request line in front, every line is a header line.
        const bool fromStart = lines.starts_with(requestLine);
        if (CheckHeadLines(fromStart ? lines : "\r\n" + std::string(lines)) != 0) return false;
        headChecked_ = end != std::string_view::npos;
        return true;
    }

    const boost::beast::flat_buffer& in_;
    bool headChecked_ = false;
};

}  // namespace localservice
