#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "cipher/Dna.h"
#include "cipher/Uincompatible.h"
#include "cipher/Zarnithtramas.h"
#include "cipher/ZarnithtramasText.h"

namespace {

DNA Derived(uint8_t salt) {
    uint8_t secret[32];
    for (int i = 0; i < 32; ++i) secret[i] = static_cast<uint8_t>(3 * i + salt);
    DNA d;
    DeriveDnaFromSecret(&d, secret, 32);
    return d;
}

}  // namespace

TEST(MessageText, RoundTripsAnyUtf16Text) {
    DNA dna;
    GenerateDNA(&dna);
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("x");
    const QString withNul = QString::fromUtf16(u"a\0b", 3);
    const QString texts[] = {
        QStringLiteral("a"),
        QStringLiteral("Hola, ¿qué tal? ñandú"),
        QStringLiteral("Привет, мир"),
        QStringLiteral("你好，世界。こんにちは"),
        QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"),  // outside the BMP: pairs
        loneSurrogate,
        withNul,
        QString(kMessageMaxTextUnits, QChar(0x4E2D)),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.size());
        const QString cipher = EncryptMessageText(text, &dna);
        EXPECT_FALSE(cipher.isEmpty());
        const QString back = DecryptMessageText(cipher, &dna);
        EXPECT_EQ(back.size(), text.size());
        EXPECT_TRUE(back == text);
    }
}

TEST(MessageText, FreshNumbersForEveryMessage) {
    const DNA dna = Derived(1);
    const QString a = EncryptMessageText(QStringLiteral("same text"), &dna);
    const QString b = EncryptMessageText(QStringLiteral("same text"), &dna);
    EXPECT_NE(a, b);
    EXPECT_EQ(DecryptMessageText(a, &dna), QStringLiteral("same text"));
    EXPECT_EQ(DecryptMessageText(b, &dna), QStringLiteral("same text"));
}

TEST(MessageText, RefusesEmptyAndOverlongTexts) {
    const DNA dna = Derived(2);
    EXPECT_THROW(EncryptMessageText(QString(), &dna), MessageTextError);
    EXPECT_THROW(EncryptMessageText(QString(kMessageMaxTextUnits + 1, QChar('a')), &dna), MessageTextError);
    EXPECT_THROW(EncryptMessageText(QStringLiteral("x"), nullptr), MessageTextError);
}

TEST(MessageText, UnreadableTextsGiveTheInvalidMarker) {
    const DNA dna = Derived(3);
    const QString good = EncryptMessageText(QStringLiteral("secreto"), &dna);
    std::vector<uint8_t> bytes = CoderUtility::DecodeBase64(good);
    for (auto& b : bytes) b ^= 0x5A;
    const QString damaged = CoderUtility::EncodeBase64(bytes);
    const std::vector<uint8_t> overLimit(kMessageMaxCipherBytes + 1, 0x5A);

    struct Case {
        const char* name;
        QString text;
        DNA key;
    };
    const Case cases[] = {
        {"wrong key", good, Derived(4)},
        {"damaged", damaged, dna},
        {"truncated", good.left(good.size() - 4), dna},
        {"cut mid-quad", good.left(good.size() - 1), dna},
        {"not Base64", QStringLiteral("**not base64**"), dna},
        {"empty", QString(), dna},
        {"tiny", QStringLiteral("AAAA"), dna},
        {"decodes past the limit", CoderUtility::EncodeBase64(overLimit), dna},
        {"far too long", QString(2000000, QChar('A')), dna},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecryptMessageText(c.text, &c.key), kInvalidMessageText);
    }
    EXPECT_EQ(DecryptMessageText(good, nullptr), kInvalidMessageText);
}
