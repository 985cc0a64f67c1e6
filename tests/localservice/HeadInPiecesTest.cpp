// A request head that reaches the service in several pieces (each its own TLS record, as a client
// that writes its head line by line sends it) is read as the same head arriving whole: a good one
// is served, and what HTTP/1.1 forbids is still refused wherever the pieces break.
#include <string>
#include <vector>

#include "tests/data/ServiceTestFixture.h"
#include "tests/localservice/TlsProbe.h"

namespace servicetest {
namespace {

using tlsprobe::TlsClient;

class HeadInPiecesTest : public ServiceTest {};

TEST_F(HeadInPiecesTest, AHeadInPiecesIsReadAsTheWholeHeadWouldBe) {
    const std::string good =
        "POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
        "2\r\n\r\n{}";
    const std::string folded =
        "POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nX-Note: a\r\n"
        " Content-Length: 2\r\n\r\n{}";
    const std::string blankBeforeColon =
        "POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type : application/json\r\nContent-Length: "
        "2\r\n\r\n{}";
    struct Case {
        const char* what;
        const std::string& request;
        std::vector<size_t> breaks;  // where the pieces end
        int status;
    } cases[] = {
        {"after the request line", good, {29}, 200},
        {"after the first field", good, {38}, 200},
        {"inside a field", good, {50}, 200},
        {"after every line", good, {29, 38, 70, 89}, 200},
        {"a fold in the second piece", folded, {81}, 400},
        {"a fold after every line", folded, {29, 38, 70, 81, 101}, 400},
        {"a blank before a colon in the second piece", blankBeforeColon, {38}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TlsClient client(service.port());
        ASSERT_TRUE(client.ok());
        size_t from = 0;
        for (const size_t to : c.breaks) {
            ASSERT_TRUE(client.Send(c.request.substr(from, to - from)));
            from = to;
        }
        ASSERT_TRUE(client.Send(c.request.substr(from)));
        EXPECT_EQ(client.ReadReply(), c.status);
    }
}

}  // namespace
}  // namespace servicetest
