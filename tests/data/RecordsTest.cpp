// The contact and message records, day-count date-times and the settings-file reader.
#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <fstream>

#include "data/ContactBook.h"
#include "data/ResultCodes.h"
#include "data/Ucontactrecord.h"
#include "data/Udatamodule.h"
#include "data/Umessagerecord.h"
#include "data/UserAccounts.h"
#include "platform/DayCount.h"
#include "platform/IniFile.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

TEST(ContactRecord, DefaultsAndDeepCopies) {
    const Contact empty;
    EXPECT_EQ(empty.id_server, -1);
    EXPECT_EQ(empty.statuscon, -1);
    EXPECT_TRUE(empty.nick.isEmpty() && empty.contact.isEmpty() && empty.email.isEmpty() &&
                empty.name.isEmpty());
    EXPECT_TRUE(dna::IsZero(empty.dna));
    EXPECT_EQ(empty.image.width(), 0);
    EXPECT_EQ(empty.interaction, 0.0);

    Contact src;
    src.id_server = 5;
    src.nick = "bob";
    src.dna.key_bytes[3] = 9;
    src.image = QImage(2, 2, QImage::Format_RGB32);
    src.image.fill(Qt::red);
    src.interaction = 45000.5;

    Contact copy(src);
    copy.image.setPixel(0, 0, qRgb(0, 0, 255));
    EXPECT_EQ(QColor(src.image.pixel(0, 0)), QColor(Qt::red)) << "the copy has a picture of its own";
    EXPECT_NE(copy.image.constBits(), src.image.constBits());
    EXPECT_EQ(copy.id_server, 5);
    EXPECT_EQ(copy.nick, "bob");
    EXPECT_EQ(copy.dna.key_bytes[3], 9);
    EXPECT_EQ(copy.interaction, 45000.5);

    Contact assigned;
    assigned = src;
    assigned.image.fill(Qt::green);
    EXPECT_EQ(QColor(src.image.pixel(1, 1)), QColor(Qt::red));

    // Copying a record without a picture gives another record without one.
    const Contact noPicture(empty);
    EXPECT_EQ(noPicture.image.width(), 0);
}

TEST(ContactRecord, FreeContactOnHeapAndNullSlots) {
    FreeContact(nullptr);
    Contact* none = nullptr;
    FreeContact(&none);
    Contact* heap = new Contact();
    heap->image = QImage(8, 8, QImage::Format_ARGB32);
    FreeContact(&heap);  // the sanitizer build reports a leak or double free here
}

TEST(MessageRecord, DefaultRecord) {
    const KXMessage m;
    EXPECT_TRUE(m.sender.isEmpty() && m.receiver.isEmpty() && m.owner.isEmpty() && m.textLabel.isEmpty() &&
                m.content.isEmpty() && m.path_file.isEmpty());
    EXPECT_EQ(m.date, 0.0);
    EXPECT_EQ(m.id_message, 0);
    EXPECT_EQ(m.id_msg, 0);
    EXPECT_EQ(m.type, 0);
    EXPECT_EQ(m.status, MessageStatus::Sent);
    EXPECT_EQ(m.flag, 1);
    EXPECT_EQ(m.bubble, nullptr);
}

TEST(DayCount, KnownValuesAndRoundTrips) {
    struct Case {
        QDateTime local;
        double days;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
        {QDateTime(QDate(2026, 12, 12), QTime(18, 0)), 46368.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(platform::ToDayCount(c.local), c.days)
            << c.local.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(platform::FromDayCount(c.days), c.local) << c.days;
    }
    // A fraction that rounds up to a whole day moves forward to the next midnight, before the epoch
    // too, where the whole part is negative but the fraction still counts forward.
    const Case roundedUp[] = {
        {QDateTime(QDate(2023, 3, 16), QTime(0, 0)), 45000.9999999999},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), -1.9999999999},
        {QDateTime(QDate(1899, 12, 31), QTime(0, 0)), -0.9999999999},
    };
    for (const Case& c : roundedUp) EXPECT_EQ(platform::FromDayCount(c.days), c.local) << c.days;
    // Milliseconds survive the trip.
    const QDateTime t(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    EXPECT_EQ(platform::FromDayCount(platform::ToDayCount(t)), t);
    EXPECT_EQ(platform::ToDayCount(QDateTime()), 0.0);
    for (const double bad : {std::nan(""), double(INFINITY), -double(INFINITY), 1e300})
        EXPECT_FALSE(platform::FromDayCount(bad).isValid()) << bad;
    const double now = platform::NowDayCount();
    EXPECT_GT(now, 45000.0);
}

TEST(IniFile, WritesKeepTheRestOfTheFile) {
    testsupport::TempDir dir;
    const fs::path p = dir / "settings.ini";
    platform::IniFile ini(p);
    EXPECT_EQ(ini.ReadString("A", "k", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("A", "k", 7), 7);
    ASSERT_TRUE(ini.WriteString("A", "k", "1"));
    ASSERT_TRUE(ini.WriteString("B", "x", "hello world"));
    ASSERT_TRUE(ini.WriteString("A", "second", "2"));
    ASSERT_TRUE(ini.WriteString("a", "K", "3"));
    const auto bytes = testsupport::ReadFile(p);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[A]\nk=3\nsecond=2\n\n[B]\nx=hello world\n");
    EXPECT_EQ(ini.ReadInteger("A", "K", 0), 3);
    EXPECT_EQ(ini.ReadString("B", "x", ""), "hello world");
    EXPECT_EQ(ini.ReadString("B", "k", "none"), "none") << "keys belong to their section";

    // Comments and unknown lines stay; a key with an empty value is present, not missing.
    std::ofstream(p) << "; comment\n[A]\nnot a key line\nk=\n";
    ASSERT_TRUE(ini.WriteString("A", "other", "1"));
    EXPECT_EQ(ini.ReadString("A", "k", "def"), "");
    EXPECT_FALSE(ini.ReadBool("A", "k", false));
    const auto after = testsupport::ReadFile(p);
    EXPECT_EQ(std::string(after.begin(), after.end()), "; comment\n[A]\nnot a key line\nk=\nother=1\n");

    // A file far larger than any settings file is neither read nor replaced.
    std::ofstream(p) << "[A]\nk=5\n" << std::string(2 << 20, ';') << "\n";
    EXPECT_EQ(ini.ReadInteger("A", "k", -1), -1);
    const auto size = fs::file_size(p);
    EXPECT_FALSE(ini.WriteString("A", "k", "6"));
    EXPECT_EQ(fs::file_size(p), size);
}

// The user record wipes its own copies of the password and keys, never a buffer it shares.
TEST(CurrentUserRecord, WipingLeavesSharedTextsToTheirOtherHolders) {
    QString typed = QStringLiteral("clave-ana");
    typed.detach();
    const std::vector<uint8_t> prv(64, 0x5A);
    {
        CurrentUser user;
        user.password = typed;
        user.prv = platform::SecureBuffer(prv);
        user.dna = dna::Zero();
        const CurrentUser copy = user;
        EXPECT_EQ(copy.password, typed);
    }
    EXPECT_EQ(typed, "clave-ana");
    EXPECT_EQ(prv, std::vector<uint8_t>(64, 0x5A));
    // Digests take copies of the password and wipe only those.
    const QString digest = UserAccounts::PasswordDigest(typed);
    EXPECT_EQ(UserAccounts::PasswordDigest(typed), digest);
    EXPECT_EQ(ContactBook::OwnerKey(QStringLiteral("ana"), typed),
              ContactBook::OwnerKey(QStringLiteral("ANA"), typed));
    EXPECT_EQ(typed, "clave-ana");
}

// The status order, in C++ and as the store's SQL, and the codes made on this side apart.
TEST(MessageStatusRank, OneOrderForCodeAndStore) {
    EXPECT_EQ(MessageStatusRank(MessageStatus::Sending), 0);
    EXPECT_EQ(MessageStatusRank(MessageStatus::Sent), 1);
    EXPECT_EQ(MessageStatusRank(MessageStatus::Delivered), 2);
    EXPECT_EQ(MessageStatusRank(MessageStatus::Read), 3);
    for (const int32_t other : {-2, -1, 3, 5, 1000})
        EXPECT_EQ(MessageStatusRank(MessageStatusFromStored(other)), kUnrankedStatus) << other;
    EXPECT_EQ(MessageStatusRankSql("status", 4),
              "(CASE status WHEN 4 THEN 0 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3 ELSE 4 END)");
    const int32_t codes[] = {resultcodes::kNoReply,           resultcodes::kOffline,
                             resultcodes::kSessionBadReply,   resultcodes::kSessionKeysUndecryptable,
                             resultcodes::kSessionNotStored,  resultcodes::kContactBadReply,
                             resultcodes::kContactKeyFailure, resultcodes::kContactNotStored,
                             resultcodes::kOwnContact,        resultcodes::kKeysNotSealed};
    for (size_t i = 0; i < std::size(codes); ++i)
        for (size_t j = i + 1; j < std::size(codes); ++j) EXPECT_NE(codes[i], codes[j]) << i << " " << j;
}
