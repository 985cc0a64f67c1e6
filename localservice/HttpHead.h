#pragma once
// The parts of HTTP/1.1 the local service handles itself around Beast's parser: the strict checks of
// a request head that the parser lets pass, the path's decoding, and the reply head, which stays
// byte for byte what clients of the service have always received.
#include <cstddef>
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

}  // namespace localservice
