#include <gtest/gtest.h>

#include <QJsonDocument>

#include "cipher/Dna.h"
#include "cipher/Uincompatible.h"
#include "tests/support/TestSupport.h"

TEST(Base64, KnownLengthsAndRoundTrips) {
    struct Case {
        size_t n;
        qsizetype len;
        const char* tail;
    } cases[] = {{0, 0, ""},     {1, 4, "=="},    {2, 4, "="},
                 {64, 88, "=="}, {128, 172, "="}, {kDnaSize, 33384, "=="}};
    for (const auto& c : cases) {
        const auto bytes = testsupport::PatternBytes(c.n, 7);
        const QString text = CoderUtility::EncodeBase64(bytes);
        EXPECT_EQ(text.size(), c.len) << c.n;
        EXPECT_TRUE(text.endsWith(QString::fromLatin1(c.tail))) << c.n;
        EXPECT_EQ(CoderUtility::DecodeBase64(text), bytes) << c.n;
        EXPECT_EQ(CoderUtility::EncodeBase64(CoderUtility::DecodeBase64(text)), text);
        EXPECT_LE(bytes.size(), CoderUtility::DecodedSizeBound(text));
    }
    EXPECT_EQ(CoderUtility::EncodeBase64(std::vector<uint8_t>{'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(CoderUtility::DecodeBase64("TW\r\nFu"), (std::vector<uint8_t>{'M', 'a', 'n'}));
}

TEST(Base64, RejectsMalformedText) {
    for (const char* bad : {"TWF", "T===", "TW=u", "TWFu=", "TW==TWFu", "TW!u", "TWFu\x01", "=AAA", "TQ==="})
        EXPECT_THROW(CoderUtility::DecodeBase64(QString::fromLatin1(bad)), CoderError) << bad;
    EXPECT_THROW(CoderUtility::DecodeBase64(QString::fromUtf8("TWFñ")), CoderError);
}

TEST(JsonBridge, NestedObjectOrError) {
    const auto doc = QJsonDocument::fromJson(R"({"Data":{"A":"1"},"Text":"x","Arr":[1]})");
    const QJsonValue root(doc.object());
    EXPECT_EQ(TCodeBridge::GetJSONObjectValue(root, "Data").value("A").toString(), "1");
    EXPECT_THROW(TCodeBridge::GetJSONObjectValue(root, "Missing"), CoderError);
    EXPECT_THROW(TCodeBridge::GetJSONObjectValue(root, "Text"), CoderError);
    EXPECT_THROW(TCodeBridge::GetJSONObjectValue(root, "Arr"), CoderError);
    EXPECT_THROW(TCodeBridge::GetJSONObjectValue(QJsonValue("str"), "Data"), CoderError);
}
