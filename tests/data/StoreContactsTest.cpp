// Contacts rows, the users table and the key look-ups. Names are matched exactly apart from ASCII
// case, so a "_" or "%" in a name never reaches another user's rows.
#include <QColor>
#include <cstring>

#include "cipher/Uincompatible.h"

#include "data/ContactBook.h"
#include "data/Udatamodule_rows.h"
#include "data/UserAccounts.h"
#include "tests/data/StoreFixture.h"
#include "tests/data/TdataTestPeer.h"

using storetest::MakeDna;
using storetest::StoreTest;

namespace {

QImage Picture(QColor color, int w = 4, int h = 3) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    return img;
}

bool SameDna(const std::optional<DNA>& a, const DNA& b) {
    return a.has_value() && std::memcmp(&*a, &b, sizeof(DNA)) == 0;
}

}  // namespace

class ContactsTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Two local users of one machine; "bob" is a contact of both with different keys.
        AddContact("ana", "pw1", "bob", 20, MakeDna(1));
        AddContact("ana", "pw1", "c_rl", 21, MakeDna(2));
        AddContact("ana", "pw1", "100%", 22, MakeDna(3));
        AddContact("eve", "pw2", "bob", 20, MakeDna(4));
        AddContact("eve", "pw2", "carl", 23, MakeDna(5));
        AddContact("eve", "pw2", "1000", 24, MakeDna(6));
        LogIn(1, "ana", "pw1");
    }
};

TEST_F(ContactsTest, ContactDnaLookupIsExactPerOwnerAndCaseInsensitive) {
    struct Case {
        const char* contact;
        const char* user;
        const char* password;
        int dnaSeed;  // 0: not found
    };
    const Case cases[] = {
        {"bob", "ana", "pw1", 1},   {"BOB", "Ana", "pw1", 1},  // ASCII case does not matter
        {"bob", "eve", "pw2", 4},  // the other local user's own key for the same contact
        {"bob", "ana", "wrong", 0}, {"carl", "ana", "pw1", 0},  // eve's contact only
        {"c_rl", "ana", "pw1", 2},  {"c%", "ana", "pw1", 0},    // a pattern is only a name
        {"_ob", "ana", "pw1", 0},   {"c_rl", "eve", "pw2", 0},  // "_" does not reach eve's "carl"
        {"100_", "eve", "pw2", 0},  {"100%", "ana", "pw1", 3}, {"", "ana", "pw1", 0},
    };
    for (const Case& c : cases) {
        const auto got = module->GetDNA(false, c.contact, c.user, c.password);
        if (c.dnaSeed == 0)
            EXPECT_FALSE(got.has_value()) << c.contact << " / " << c.user;
        else
            EXPECT_TRUE(SameDna(got, MakeDna(static_cast<uint8_t>(c.dnaSeed))))
                << c.contact << " / " << c.user;
    }
}

TEST_F(ContactsTest, DnaLookupRefusesAmbiguousShortAndDamagedKeys) {
    AddContact("ana", "pw1", "twice", 30, MakeDna(7));
    AddContact("ana", "pw1", "TWICE", 31, MakeDna(8));
    EXPECT_FALSE(module->GetDNA(false, "twice", "ana", "pw1").has_value()) << "two rows match";

    AddContact("ana", "pw1", "short", 32, MakeDna(9));
    raw.ExecScript("UPDATE contacts SET dna = substr(dna, 1, 100) WHERE contact = 'short'");
    EXPECT_FALSE(module->GetDNA(false, "short", "ana", "pw1").has_value());

    DNA zeroKey = MakeDna(10);
    zeroKey.key_bytes[500] = 0;
    AddContact("ana", "pw1", "zeroed", 33, zeroKey);
    EXPECT_FALSE(module->GetDNA(false, "zeroed", "ana", "pw1").has_value());

    // A record built from such a row carries no key at all rather than a partial one.
    const auto c = module->Contacts().GetContactFromDb("short");
    EXPECT_EQ(c->id_server, 32);
    EXPECT_TRUE(dna::IsZero(c->dna));
}

TEST_F(ContactsTest, NameAndIdLookups) {
    EXPECT_EQ(module->Contacts().GetContactIDByNick("BOB"), 20);
    EXPECT_EQ(module->Contacts().GetContactIDByNick("c_rl"), 21);
    EXPECT_EQ(module->Contacts().GetContactIDByNick("c%"), -1);
    EXPECT_EQ(module->Contacts().GetContactIDByNick("cxrl"), -1);
    EXPECT_EQ(module->Contacts().GetContactIDByNick("nobody"), -1);
    EXPECT_EQ(module->Contacts().GetContactIDByNick("carl"), 23)
        << "server ids are global: any local user's row serves";

    EXPECT_EQ(TdataTestPeer::GetContactNickByID(*module, 21), "c_rl");
    EXPECT_EQ(TdataTestPeer::GetContactNickByID(*module, 999), "");
    EXPECT_EQ(TdataTestPeer::GetContactNamesByID(*module, 22),
              std::make_pair(QString("100%"), QString("Name of 100%")));
    EXPECT_EQ(TdataTestPeer::GetContactNamesByID(*module, 999), std::make_pair(QString(), QString()));
}

TEST_F(ContactsTest, FullRecordByNameOrEmailForTheCurrentUserOnly) {
    raw.ExecScript("UPDATE contacts SET interaction = 45000.5, statuscon = 2 WHERE contact = 'c_rl'");
    auto c = module->Contacts().GetContactFromDb("C_RL");
    EXPECT_EQ(c->id_server, 21);
    EXPECT_EQ(c->statuscon, 2);
    EXPECT_EQ(c->nick, "c_rl");
    EXPECT_EQ(c->contact, "c_rl");
    EXPECT_EQ(c->name, "Name of c_rl");
    EXPECT_EQ(c->email, "c_rl@example.org");
    EXPECT_DOUBLE_EQ(c->interaction, 45000.5);
    EXPECT_TRUE(SameDna(c->dna, MakeDna(2)));
    EXPECT_TRUE(c->image.isNull());

    EXPECT_EQ(module->Contacts().GetContactFromDb("bob@example.org")->id_server, 20);
    // Not found, or found only under eve: the default record.
    for (const char* who : {"carl", "c%", "nobody", "carl@example.org"}) {
        const auto d = module->Contacts().GetContactFromDb(who);
        EXPECT_EQ(d->id_server, -1) << who;
        EXPECT_EQ(d->statuscon, -1) << who;
        EXPECT_TRUE(dna::IsZero(d->dna)) << who;
    }
}

TEST_F(ContactsTest, StatusUpdateTouchesOnlyTheCurrentUsersRow) {
    EXPECT_TRUE(module->Contacts().UpdateStatusContactInDb(20, 5));
    EXPECT_EQ(Count("SELECT statuscon AS n FROM contacts WHERE id_server = 20 AND id_contact = 1"), 5);
    EXPECT_EQ(Count("SELECT statuscon AS n FROM contacts WHERE id_server = 20 AND id_contact = 4"), 0);
    EXPECT_TRUE(module->Contacts().UpdateStatusContactInDb(999, 5)) << "no row: the statement still ran";
}

TEST_F(ContactsTest, PicturesRoundTripAndUnreadableBytesGiveNoPicture) {
    EXPECT_TRUE(module->Contacts().GetContactImageFromDb("bob").isNull());
    EXPECT_EQ(module->Contacts().UpdateContactImageInDb(Picture(Qt::red), "BOB"), 0);
    const QImage got = module->Contacts().GetContactImageFromDb("bob");
    ASSERT_EQ(got.size(), QSize(4, 3));
    EXPECT_EQ(QColor(got.pixel(1, 1)), QColor(Qt::red));
    // The contact's picture reaches every local row of that contact name.
    LogIn(2, "eve", "pw2");
    EXPECT_EQ(module->Contacts().GetContactImageFromDb("bob").size(), QSize(4, 3));
    EXPECT_TRUE(module->Contacts().GetContactImageFromDb("c_rl").isNull()) << "not eve's contact";

    raw.ExecScript("UPDATE contacts SET image = x'00112233' WHERE contact = 'carl'");
    EXPECT_TRUE(module->Contacts().GetContactImageFromDb("carl").isNull());
    EXPECT_EQ(module->Contacts().GetContactFromDb("carl")->id_server, 23)
        << "a bad picture does not lose the record";
}

TEST_F(ContactsTest, ContactListOfTheCurrentUserAndItsFailureMessage) {
    AddContact("ana", "pw1", "ana", 1, MakeDna(11));  // the own name is left out
    std::vector<Contact> list;
    module->Contacts().GetContactsFromDb(list);
    std::vector<int32_t> ids;
    for (const Contact& c : list) ids.push_back(c.id_server);
    EXPECT_EQ(ids, (std::vector<int32_t>{20, 21, 22}));

    std::vector<QString> shown;
    module->SetNotifier([&](const QString& t) { shown.push_back(t); });
    raw.ExecScript("DROP TABLE contacts");
    std::vector<Contact> kept(1);
    module->Contacts().GetContactsFromDb(kept);
    EXPECT_EQ(kept.size(), 1u) << "the list is not cleared";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith("Problema obteniendo datos.\n\n")) << shown[0].toStdString();
    EXPECT_GT(shown[0].size(), 28);
    // The failure left the lock free for the next call.
    EXPECT_EQ(module->Contacts().GetContactIDByNick("bob"), -1);
    EXPECT_EQ(module->GetLanguage(), "ES");
}

TEST_F(StoreTest, UsersRowInsertLoadAndOfflineCheck) {
    ::CurrentUser rec;
    rec.id_user = 42;
    rec.username = "Ana";
    rec.email = "ana@example.org";
    rec.showname = "Ana A.";
    rec.password = "s3cret";
    rec.token = "tok-1";
    rec.image = QImage(2, 2, QImage::Format_RGB32);
    rec.image.fill(Qt::blue);
    const DNA own = MakeDna(12);
    const auto ownBytes = dna::ToBytes(own);
    const std::vector<uint8_t> pub(64, 1), prv(64, 2);
    ASSERT_TRUE(module->Accounts().InsertUserInDb(rec, pub, prv, ownBytes));
    EXPECT_FALSE(module->Accounts().InsertUserInDb(rec, pub, prv, ownBytes)) << "the same id and name again";
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM users"), 1);

    // A user name with a wildcard must not stand for "Ana".
    EXPECT_TRUE(module->Accounts().IsUserInDb("ana"));
    EXPECT_FALSE(module->Accounts().IsUserInDb("A_a"));
    EXPECT_FALSE(module->Accounts().IsUserInDb("%"));

    struct Check {
        const char* user;
        const char* password;
        bool ok;
    };
    for (const Check& c :
         {Check{"Ana", "s3cret", true}, Check{"ANA", "s3cret", true}, Check{"Ana", "S3cret", false},
          Check{"A_a", "s3cret", false}, Check{"%", "s3cret", false}, Check{"bob", "s3cret", false},
          Check{"Ana", "", false}})
        EXPECT_EQ(module->Accounts().CheckUserInDb(c.user, c.password), c.ok)
            << c.user << " / " << c.password;

    EXPECT_FALSE(module->Accounts().LoadUserFromDb("A%", "s3cret"));
    EXPECT_EQ(module->CurrentUser().id_user, 0) << "a failed load leaves the user as it was";
    ASSERT_TRUE(module->Accounts().LoadUserFromDb("ana", "s3cret"));
    const ::CurrentUser& u = module->CurrentUser();
    EXPECT_EQ(u.id_user, 42);
    EXPECT_EQ(u.username, "Ana");
    EXPECT_EQ(u.password, "s3cret");
    EXPECT_EQ(u.token, "tok-1");
    EXPECT_EQ(u.email, "ana@example.org");
    EXPECT_EQ(u.showname, "Ana A.");
    EXPECT_EQ(u.prv, prv);
    EXPECT_EQ(std::memcmp(&u.dna, &own, sizeof(DNA)), 0);
    EXPECT_EQ(QColor(u.image.pixel(0, 0)), QColor(Qt::blue));
    EXPECT_TRUE(SameDna(module->GetDNA(true, "", "ANA", ""), own));
    EXPECT_FALSE(module->GetDNA(true, "", "A_a", "").has_value());

    EXPECT_EQ(TdataTestPeer::UpdateTokenInDb(*module, "A_a", "stolen"), 0);
    EXPECT_EQ(TdataTestPeer::UpdateTokenInDb(*module, "ana", "tok-2"), 0);
    SqlStatement q(raw, "SELECT token FROM users");
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.Text("token"), "tok-2");
}

TEST_F(StoreTest, OwnPictureGoesToTheUsersRowAndWhereverTheUserIsAContact) {
    ::CurrentUser rec;
    rec.id_user = 7;
    rec.username = "ana";
    rec.email = "a@x";
    const std::vector<uint8_t> key(64, 1);
    ASSERT_TRUE(module->Accounts().InsertUserInDb(rec, key, key, dna::ToBytes(MakeDna(1))));
    AddContact("eve", "pw", "ana", 7, MakeDna(2));
    AddContact("eve", "pw", "a_a", 8, MakeDna(3));
    LogIn(7, "ana", "pw");
    EXPECT_EQ(module->Accounts().UpdateOwnImageInDb(Picture(Qt::green, 5, 5)), 0);
    LogIn(9, "eve", "pw");
    EXPECT_EQ(module->Contacts().GetContactImageFromDb("ana").size(), QSize(5, 5));
    EXPECT_TRUE(module->Contacts().GetContactImageFromDb("a_a").isNull());
    ASSERT_TRUE(module->Accounts().LoadUserFromDb("ana", "pw"));
    EXPECT_EQ(module->CurrentUser().image.size(), QSize(5, 5));
}
