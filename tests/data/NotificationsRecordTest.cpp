#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <ctime>
#include <functional>
#include <memory>

#include "data/GmtDate.h"
#include "data/Unotifications.h"
#include "platform/DayCount.h"

namespace {

// The local day-count of a UTC moment, computed independently of the parser.
double LocalDayCount(int y, int mo, int d, int h, int mi, int s) {
    const QDateTime local = QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toLocalTime();
    return static_cast<double>(local.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay()) +
           local.time().msecsSinceStartOfDay() / 86400000.0;
}

std::string ErrorOf(const std::function<void()>& make) {
    try {
        make();
    } catch (const NotificationError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(NotificationRecords, IdKindsKeepTheDataIdApartFromTheItemId) {
    struct Case {
        std::function<std::unique_ptr<BaseNotification>(int64_t, QString)> make;
        int type;
    } cases[] = {
        {[](int64_t n, QString d) { return std::make_unique<MessageDeliveredNotification>(n, d); }, 2},
        {[](int64_t n, QString d) { return std::make_unique<MessageReadedNotification>(n, d); }, 3},
        {[](int64_t n, QString d) { return std::make_unique<AcceptContactNotification>(n, d); }, 5},
        {[](int64_t n, QString d) { return std::make_unique<DeleteContactNotification>(n, d); }, 6},
    };
    for (const auto& c : cases) {
        for (const char* data : {R"({"ID":42})", R"({"ID":"42"})", R"({"ID":42,"Extra":"x"})"}) {
            const auto record = c.make(-7, QString::fromLatin1(data));
            EXPECT_EQ(record->GetType(), c.type);
            EXPECT_EQ(record->NotificationId, -7);
            EXPECT_EQ(record->Reserved, 0);
            EXPECT_EQ(record->Data, QString::fromLatin1(data));
            int64_t id = -1;
            if (auto* r = dynamic_cast<MessageDeliveredNotification*>(record.get())) id = r->Id;
            if (auto* r = dynamic_cast<MessageReadedNotification*>(record.get())) id = r->Id;
            if (auto* r = dynamic_cast<AcceptContactNotification*>(record.get())) id = r->Id;
            if (auto* r = dynamic_cast<DeleteContactNotification*>(record.get())) id = r->Id;
            EXPECT_EQ(id, 42) << data;
        }
        // Ids beyond 32 bits survive both ways of writing them.
        const auto big = c.make(1, QStringLiteral(R"({"ID":"8589934593"})"));
        EXPECT_EQ(big->GetType(), c.type);
    }
    EXPECT_EQ(MessageReadedNotification(1, R"({"ID":8589934593})").Id, 8589934593LL);
    EXPECT_EQ(MessageReadedNotification(1, R"({"ID":"-5"})").Id, -5);
}

TEST(NotificationRecords, RejectedDataCarriesTheExactMessage) {
    struct Case {
        const char* data;
        const char* idKindError;
        const char* typingError;
    } cases[] = {
        {"not json", "Unable to parse JSON", "Invalid JSON"},
        {"", "Unable to parse JSON", "Invalid JSON"},
        {"[1,2]", "Unable to parse JSON", "Invalid JSON"},
        {"{}", "Invalid data in JSON", "Invalid JSON"},
        {R"({"ID":"abc"})", "Invalid data in JSON", "Invalid JSON"},
        {R"({"ID":4.5})", "Invalid data in JSON", "Invalid JSON"},
        {R"({"ID":null})", "Invalid data in JSON", "Invalid JSON"},
        {R"({"ID":{"x":1}})", "Invalid data in JSON", "Invalid JSON"},
        {R"({"Contact":"bob"})", "Invalid data in JSON", "Invalid JSON"},
        {R"({"Date":"Sat, 12 Dec 2026 07:30:53 GMT"})", "Invalid data in JSON", "Invalid JSON"},
    };
    for (const auto& c : cases) {
        const QString data = QString::fromLatin1(c.data);
        EXPECT_EQ(ErrorOf([&] { MessageDeliveredNotification(1, data); }), c.idKindError) << c.data;
        EXPECT_EQ(ErrorOf([&] { MessageReadedNotification(1, data); }), c.idKindError) << c.data;
        EXPECT_EQ(ErrorOf([&] { AcceptContactNotification(1, data); }), c.idKindError) << c.data;
        EXPECT_EQ(ErrorOf([&] { DeleteContactNotification(1, data); }), c.idKindError) << c.data;
        EXPECT_EQ(ErrorOf([&] { ImWritingNotification(1, data); }), c.typingError) << c.data;
    }
}

TEST(NotificationRecords, TypingNoticeReadsContactAndConvertsTheGmtDate) {
    const ImWritingNotification n(9, R"({"Contact":"bob","Date":"Sat, 12 Dec 2026 07:30:53 GMT","ID":3})");
    EXPECT_EQ(n.GetType(), 1);
    EXPECT_EQ(n.NotificationId, 9);
    EXPECT_EQ(n.ContactName, "bob");
    EXPECT_NEAR(n.Date, LocalDayCount(2026, 12, 12, 7, 30, 53), 1e-8);

    // An unreadable date does not reject the notice; it leaves the empty date.
    const ImWritingNotification unreadable(9, R"({"Contact":"ana","Date":"yesterday"})");
    EXPECT_EQ(unreadable.ContactName, "ana");
    EXPECT_EQ(unreadable.Date, 0.0);
}

TEST(GmtDate, AcceptedFormsAndOffsets) {
    const double expected = LocalDayCount(2026, 12, 12, 7, 30, 53);
    for (const char* text :
         {"Sat, 12 Dec 2026 07:30:53 GMT", "12 Dec 2026 07:30:53 GMT", "Sat, 12 dec 2026 07:30:53",
          "Sat, 12 Dec 2026 09:30:53 +0200", "Sat, 12 Dec 2026 02:30:53 -0500", "2026-12-12T07:30:53Z",
          "2026-12-12 07:30:53", "2026-12-12T08:30:53+01:00", "  2026-12-12T07:30:53.000Z  "}) {
        const auto v = ParseGmtDateTime(QString::fromLatin1(text));
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_NEAR(*v, expected, 1e-8) << text;
    }
    EXPECT_NEAR(*ParseGmtDateTime("1899-12-30 12:00:00"), LocalDayCount(1899, 12, 30, 12, 0, 0), 1e-8);
    for (const char* text :
         {"", "yesterday", "32 Dec 2026 07:30:53 GMT", "12 Foo 2026 07:30:53 GMT", "2026-02-30 10:00:00",
          "2026-12-12 25:00:00", "Sat, 12 Dec 2026 07:30:53 XYZ", "2026-12-12T07:30:53+99:00"}) {
        EXPECT_FALSE(ParseGmtDateTime(QString::fromLatin1(text)).has_value()) << text;
        EXPECT_EQ(GMTToLocalDateTime(QString::fromLatin1(text)), 0.0) << text;
    }
}

// Before 1899-12-30 a day count's whole part is negative while its fraction still counts forward:
// the service's dates must read back through the store's conversion as the moment they name.
TEST(GmtDate, DatesBeforeTheEpochReadBackAsTheSameMoment) {
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    struct Case {
        const char* text;
        QDateTime moment;  // in UTC
    };
    const Case cases[] = {
        {"Fri, 29 Dec 1899 06:00:00 GMT", QDateTime(QDate(1899, 12, 29), QTime(6, 0), QTimeZone::utc())},
        {"1899-12-29T06:00:00Z", QDateTime(QDate(1899, 12, 29), QTime(6, 0), QTimeZone::utc())},
        {"Thu, 28 Dec 1899 18:00:00 GMT", QDateTime(QDate(1899, 12, 28), QTime(18, 0), QTimeZone::utc())},
        {"1899-12-30T00:00:00Z", QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc())},
        {"1899-12-30T18:00:00Z", QDateTime(QDate(1899, 12, 30), QTime(18, 0), QTimeZone::utc())},
        {"1850-07-01 12:30:00", QDateTime(QDate(1850, 7, 1), QTime(12, 30), QTimeZone::utc())},
    };
    for (const auto& c : cases) {
        const auto v = ParseGmtDateTime(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, platform::ToDayCount(c.moment.toLocalTime())) << c.text;
        EXPECT_EQ(platform::FromDayCount(*v), c.moment.toLocalTime()) << c.text;
    }
    EXPECT_EQ(*ParseGmtDateTime("Fri, 29 Dec 1899 06:00:00 GMT"), -1.25);
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}
