#include <gtest/gtest.h>

#include <string>

#include "updater/ReplySize.h"

namespace {

using updater::ParseReplySize;

TEST(ReplySize, ReadsTheFirstTopLevelSizeAsNumberOrString) {
    const struct {
        std::string line;
        int64_t size;
    } cases[] = {
        {R"({"Size":64001})", 64001},
        {R"({"Size":"64001"})", 64001},
        {R"({"Size":0})", 0},
        {R"({"Size":"007"})", 7},
        {R"( { "Name" : "kx" , "Size" : 12 , "Hash" : [1, {"Size": 9}], "ok": true } )", 12},
        {R"({"Meta":{"Size":9},"Size":5})", 5},  // a nested "Size" is not the member
        {R"({"Size":5,"Size":7})", 5},           // the first of two counts
        {R"({"Si\u007ae":3})", 3},               // names compare after unescaping
        {R"({"Note":"a \"quoted\" \\ text \u00e9","Size":4})", 4},
        {R"({"Size":1073741824})", int64_t{1} << 30},  // the cap itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto size = ParseReplySize(c.line);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, c.size);
    }
}

TEST(ReplySize, RefusesRepliesWithoutAUsableSize) {
    const std::string cases[] = {
        "",
        "Size: 10",
        "[10]",
        R"("10")",
        R"({"size":10})",  // names are case-sensitive
        R"({"Sizes":10})",
        R"({"Size":-1})",
        R"({"Size":"-1"})",
        R"({"Size":1.0})",
        R"({"Size":1e3})",
        R"({"Size":"1e3"})",
        R"({"Size":" 10"})",
        R"({"Size":"0x10"})",
        R"({"Size":""})",
        R"({"Size":null})",
        R"({"Size":true})",
        R"({"Size":[10]})",
        R"({"Size":{"v":10}})",
        R"({"Size":1073741825})",  // above the cap
        R"({"Size":99999999999999999999})",
        R"({"Size":"4294967306"})",  // 2^32 + 10 must not wrap to 10
        R"({"Size":010})",           // no JSON number
        R"({"Size":10)",             // unterminated
        R"({"Size":10}x)",           // trailing text
        R"({"Size":10,})",
        R"({"A":"unterminated,"Size":10})",
        "{\"Size\":\"1\n0\"}",  // raw control character in a string
    };
    for (const auto& line : cases) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseReplySize(line).has_value());
    }
}

TEST(ReplySize, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep = R"({"A":)";
    for (int i = 0; i < 5000; ++i) deep += "[";
    for (int i = 0; i < 5000; ++i) deep += "]";
    deep += R"(,"Size":1})";
    EXPECT_FALSE(ParseReplySize(deep).has_value());
    // Moderate nesting is fine.
    EXPECT_EQ(ParseReplySize(R"({"A":[[[{"B":[1]}]]],"Size":2})"), 2);
}

}  // namespace
