// The contact key exchange and the contact list between two clients and the loopback service.
#include <QBuffer>
#include <QImage>
#include <thread>

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/Unotifications.h"
#include "data/UserAccounts.h"
#include "tests/data/ExchangeFixture.h"
#include "tests/data/TdataTestPeer.h"
#include "tests/support/TestDna.h"

namespace exchangetest {
namespace {

std::vector<uint8_t> Bytes(const DNA& d) {
    return testsupport::DnaBytes(d);
}

QString ServiceDnaOf(testsupport::TestService& s, const QString& user, const QString& contact) {
    return s.WithState([&](testsupport::ServiceState& st) {
        return st.FindUser(user)->contacts[contact.toLower()].value("dna").toString();
    });
}

void SetServiceDna(testsupport::TestService& s, const QString& user, const QString& contact,
                   const QString& dna) {
    s.WithState(
        [&](testsupport::ServiceState& st) { st.FindUser(user)->contacts[contact.toLower()]["dna"] = dna; });
}

TEST_F(ExchangeTest, RequestAndAcceptLeaveBothSidesWithTheSameDna) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");
    const QString tokenBefore = ana->dm->SessionToken();

    service.ClearReceived();
    ASSERT_EQ(ana->dm->Contacts().AddContact("BOB"), 0);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetUserPub", "AddContact"}));
    const QJsonObject pubRequest = service.ReceivedFor("GetUserPub")[0].json;
    EXPECT_EQ(pubRequest.value("User").toString(), "Ana");   // the asking user
    EXPECT_EQ(pubRequest.value("Owner").toString(), "BOB");  // the user whose key is wanted
    EXPECT_NE(ana->dm->SessionToken(), tokenBefore);
    EXPECT_EQ(ana->dm->SessionToken(), service.User("Ana")->tokens.front());

    const auto anaRow = ana->dm->Contacts().GetContactFromDb("bob");
    EXPECT_EQ(anaRow->contact, "bob");
    EXPECT_EQ(anaRow->id_server, bob->id);
    EXPECT_EQ(anaRow->statuscon, 0);
    EXPECT_EQ(anaRow->email, "bob@example.test");
    EXPECT_EQ(anaRow->name, "Bob Display");
    const auto anaDna = RowDna(*ana, "bob");
    ASSERT_TRUE(anaDna.has_value());

    // Bob sees the request, with Ana's picture, and accepts it.
    const std::vector<Contact> pending = bob->dm->Contacts().GetPendingContacts();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].nick, "Ana");
    EXPECT_EQ(pending[0].id_server, ana->id);
    EXPECT_EQ(pending[0].name, "Ana Display");
    EXPECT_GT(pending[0].image.width(), 0);
    EXPECT_EQ(bob->dm->Contacts().AcceptContact(pending[0].nick, pending[0].name, pending[0].email,
                                                pending[0].image, pending[0].id_server),
              0);
    const auto bobDna = RowDna(*bob, "ana");
    ASSERT_TRUE(bobDna.has_value());
    EXPECT_EQ(Bytes(*bobDna), Bytes(*anaDna));
    EXPECT_GT(bob->dm->Contacts().GetContactImageFromDb("ana").width(), 0);
    EXPECT_TRUE(bob->dm->Contacts().GetPendingContacts().empty());

    // The pair DNA on the service is sealed: it is not the plain record.
    const auto sealed = CoderUtility::DecodeBase64(ServiceDnaOf(service, "Ana", "Bob"));
    EXPECT_NE(sealed, Bytes(*anaDna));

    // Ana hears of the acceptance; both fetch the same DNA again later.
    const auto notes = ana->dm->Messages().GetPendingNotifications();
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(notes[0]->GetType(), AcceptContactNotification::kType);
    EXPECT_EQ(static_cast<AcceptContactNotification&>(*notes[0]).Id, bob->id);
    std::vector<uint8_t> pub;
    const auto fetched = bob->dm->Contacts().GetContactDNA("Ana", &pub);
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(Bytes(*fetched), Bytes(*anaDna));
    EXPECT_EQ(pub.size(), 64u);

    // Asking again once accepted is refused by the service; nothing changes.
    EXPECT_EQ(ana->dm->Contacts().AddContact("bob"), -10);
    EXPECT_EQ(CountContactRows(*ana), 1);
}

TEST_F(ExchangeTest, AskingBackCompletesThePairWithTheDnaTheServiceHeld) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");
    ASSERT_EQ(ana->dm->Contacts().AddContact("bob"), 0);
    // Bob asks Ana instead of accepting: the service keeps Ana's DNA ("Existent"), Bob fetches it.
    service.ClearReceived();
    ASSERT_EQ(bob->dm->Contacts().AddContact("ana"), 0);
    EXPECT_EQ(Methods(),
              (std::vector<std::string>{"GetUserPub", "AddContact", "GetContactDNA", "GetUserPub"}));
    EXPECT_EQ(Bytes(*RowDna(*bob, "ana")), Bytes(*RowDna(*ana, "bob")));
}

// The add-contact dialog takes a user name or an e-mail address: whichever was typed, the service
// finds the user, and everything after its reply (the held DNA's fetch, the stored row, the other
// side's request) names the user by user name.
TEST_F(ExchangeTest, AContactIsAddedByUserNameOrEmailAddress) {
    // Each case has its own two users, Ana<n> and Bob<n>; "%1" in the typed text is n.
    struct Case {
        const char* what;
        const char* typed;   // what Ana types for Bob
        bool bobAskedFirst;  // Bob asked Ana before: the service keeps his DNA ("Existent")
        int32_t code;
    } cases[] = {
        {"user name", "bob%1", false, 0},
        {"address", "bob%1@example.test", false, 0},
        {"address, other case", "Bob%1@Example.TEST", false, 0},
        {"address of someone who asked first", "bob%1@example.test", true, 0},
        {"user name of someone who asked first", "BOB%1", true, 0},
        {"address nobody has", "nobody%1@example.test", false, -8},
        {"part of an address", "example.test", false, -8},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString num = QString::number(++n);
        const QString typed = QString::fromLatin1(c.typed).replace("%1", num);
        const QString bobName = "Bob" + num, bobLower = bobName.toLower();
        auto ana = NewClient("Ana" + num);
        auto bob = NewClient(bobName);
        if (c.bobAskedFirst) {
            ASSERT_EQ(bob->dm->Contacts().AddContact(ana->name), 0) << c.what;
        }
        service.ClearReceived();
        ASSERT_EQ(ana->dm->Contacts().AddContact(typed), c.code) << c.what;
        if (c.code != 0) {
            EXPECT_EQ(Methods(), (std::vector<std::string>{"GetUserPub"})) << c.what;
            EXPECT_EQ(CountContactRows(*ana), 0) << c.what;
            continue;
        }
        // The key request and the contact request carry the text as typed; the held DNA is asked for
        // by user name.
        EXPECT_EQ(service.ReceivedFor("GetUserPub")[0].json.value("Owner").toString().toStdString(),
                  typed.toStdString())
            << c.what;
        EXPECT_EQ(service.ReceivedFor("AddContact")[0].json.value("Contacto").toString().toStdString(),
                  typed.toStdString())
            << c.what;
        EXPECT_EQ(service.ReceivedFor("GetContactDNA").size(), c.bobAskedFirst ? 1u : 0u) << c.what;
        for (const auto& r : service.ReceivedFor("GetContactDNA"))
            EXPECT_EQ(r.json.value("Contacto").toString().toStdString(), bobName.toStdString()) << c.what;
        // One row, under Bob's user name, found by either spelling.
        EXPECT_EQ(CountContactRows(*ana), 1) << c.what;
        const auto row = ana->dm->Contacts().GetContactFromDb(typed);
        EXPECT_EQ(row->contact, bobLower) << c.what;
        EXPECT_EQ(row->id_server, bob->id) << c.what;
        EXPECT_EQ(row->email, bob->email) << c.what;
        ASSERT_TRUE(RowDna(*ana, bobLower).has_value()) << c.what;
        const QString anaLower = ana->name.toLower();
        if (c.bobAskedFirst) {
            // Asking back completed the pair with Bob's DNA.
            EXPECT_EQ(Bytes(*RowDna(*ana, bobLower)), Bytes(*RowDna(*bob, anaLower))) << c.what;
            EXPECT_TRUE(bob->dm->Contacts().GetPendingContacts().empty()) << c.what;
            continue;
        }
        // Bob's request names Ana by user name; accepting it gives both the same DNA.
        const std::vector<Contact> pending = bob->dm->Contacts().GetPendingContacts();
        ASSERT_EQ(pending.size(), 1u) << c.what;
        EXPECT_EQ(pending[0].nick, ana->name) << c.what;
        ASSERT_EQ(bob->dm->Contacts().AcceptContact(pending[0].nick, pending[0].name, pending[0].email,
                                                    pending[0].image, pending[0].id_server),
                  0)
            << c.what;
        EXPECT_EQ(Bytes(*RowDna(*bob, anaLower)), Bytes(*RowDna(*ana, bobLower))) << c.what;
        // Asking again by the other spelling is refused as a contact already, and stores nothing more.
        EXPECT_EQ(ana->dm->Contacts().AddContact(typed.contains('@') ? bobLower : bob->email), -10) << c.what;
        EXPECT_EQ(CountContactRows(*ana), 1) << c.what;
    }
}

TEST_F(ExchangeTest, AddContactFailuresSendNothingFurtherAndStoreNothing) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");

    service.ClearReceived();
    EXPECT_EQ(ana->dm->Contacts().AddContact("nobody"), -8);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetUserPub"}));

    struct Case {
        const char* what;
        QString pub;
        int32_t code;
    } cases[] = {
        {"short key", CoderUtility::EncodeBase64(std::vector<uint8_t>(63, 7)), Tdata::kContactBadReply},
        {"not Base64", "!!!!", Tdata::kContactBadReply},
        {"oversized text", QString(5000, 'A'), Tdata::kContactBadReply},
        {"not a curve point", CoderUtility::EncodeBase64(std::vector<uint8_t>(64, 0)),
         Tdata::kContactKeyFailure},
    };
    for (const auto& c : cases) {
        service.Handle("GetUserPub", [&](testsupport::ServiceCall&) {
            QJsonObject r = testsupport::ServiceReply(0);
            r["Pub"] = c.pub;
            return r;
        });
        service.ClearReceived();
        EXPECT_EQ(ana->dm->Contacts().AddContact("bob"), c.code) << c.what;
        EXPECT_EQ(Methods(), (std::vector<std::string>{"GetUserPub"})) << c.what;
    }
    EXPECT_EQ(CountContactRows(*ana), 0);
    EXPECT_TRUE(bob->dm->Contacts().GetPendingContacts().empty());

    // A private key that does not decode gives no transport DNA either.
    testsupport::TestService& svcRef = service;
    auto carol = NewClient("Carol");
    svcRef.Handle("GetUserPub", [&](testsupport::ServiceCall& call) {
        QJsonObject r = testsupport::ServiceReply(0);
        r["Pub"] = call.state.FindUser(call.Str("Owner"))->pub;
        return r;
    });
    const platform::SecureBuffer prv = carol->dm->CurrentUser().prv;
    TdataTestPeer::User(*carol->dm).prv = platform::SecureBuffer(3);
    service.ClearReceived();
    EXPECT_EQ(carol->dm->Contacts().AddContact("bob"), Tdata::kContactKeyFailure);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetUserPub"}));
    TdataTestPeer::User(*carol->dm).prv = prv;
    EXPECT_EQ(carol->dm->Contacts().AddContact("bob"), 0);
}

TEST_F(ExchangeTest, GrantedExchangesThatCannotBeCompletedStoreNothing) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");
    const auto reply = [](std::initializer_list<std::pair<const char*, const char*>> members) {
        QJsonObject r = testsupport::ServiceReply(0);
        for (auto [k, v] : members) r[k] = v;
        return r;
    };
    struct Case {
        const char* what;
        QJsonObject addReply;
        int32_t code;
    } cases[] = {
        {"existent but the held DNA cannot be fetched",
         reply({{"Existent", "true"}, {"PreReg", "false"}, {"ID", "7"}, {"Nick", "bob"}}),
         Tdata::kContactKeyFailure},
        {"no id", reply({{"Existent", "false"}, {"Nick", "bob"}}), Tdata::kContactBadReply},
        {"id not a number", reply({{"Existent", "false"}, {"ID", "7x"}, {"Nick", "bob"}}),
         Tdata::kContactBadReply},
        {"no name", reply({{"Existent", "false"}, {"ID", "7"}}), Tdata::kContactBadReply},
    };
    service.Handle("GetContactDNA", [](testsupport::ServiceCall&) { return testsupport::ServiceReply(-1); });
    for (const auto& c : cases) {
        service.Handle("AddContact", [&](testsupport::ServiceCall& call) {
            QJsonObject r = c.addReply;
            r["Token"] = call.state.IssueToken(*call.state.FindUser("Ana"));
            return r;
        });
        EXPECT_EQ(ana->dm->Contacts().AddContact("bob"), c.code) << c.what;
        EXPECT_EQ(CountContactRows(*ana), 0) << c.what;
    }
    EXPECT_EQ(ana->dm->SessionToken(), service.User("Ana")->tokens.front());  // renewed all the same

    // A record without a valid DNA is never written.
    Contact c;
    c.nick = "zed";
    c.id_server = 9;
    EXPECT_EQ(ana->dm->Contacts().InsertContactInDb(c, {}, std::vector<uint8_t>(64, 1)), -1);
    EXPECT_EQ(CountContactRows(*ana), 0);
    GenerateDNA(&c.dna);
    EXPECT_EQ(ana->dm->Contacts().InsertContactInDb(c, {}, std::vector<uint8_t>(64, 1)), 0);
    EXPECT_EQ(CountContactRows(*ana), 1);
}

TEST_F(ExchangeTest, ADnaThatDoesNotOpenIsNeverStoredAndTheListRefreshRetries) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");
    ASSERT_EQ(ana->dm->Contacts().AddContact("bob"), 0);
    const QString good = ServiceDnaOf(service, "Bob", "Ana");
    const std::vector<uint8_t> sealed = CoderUtility::DecodeBase64(good);

    // The pair's transport DNA, as both sides derive it.
    std::vector<uint8_t> secret;
    ComputeSharedSecret(bob->dm->CurrentUser().prv, CoderUtility::DecodeBase64(service.User("Ana")->pub),
                        secret);
    DNA transport;
    DeriveDnaFromStream(&transport, secret);
    auto sealedUnder = [](const std::vector<uint8_t>& plain, const DNA& key) {
        std::vector<uint8_t> out;
        EXPECT_EQ(EncryptBytes(plain, key, out), 0);
        return CoderUtility::EncodeBase64(out);
    };
    DNA other;
    GenerateDNA(&other);
    std::vector<uint8_t> zeroKeyByte = Bytes(other);
    zeroKeyByte[100] = 0;
    struct Case {
        const char* what;
        QString dna;
    } cases[] = {
        {"sealed under another key", sealedUnder(Bytes(other), other)},
        {"cut short", CoderUtility::EncodeBase64(std::span(sealed).first(sealed.size() / 2))},
        {"not a DNA inside", sealedUnder(std::vector<uint8_t>(100, 7), transport)},
        {"a zero key byte inside", sealedUnder(zeroKeyByte, transport)},
        {"empty", ""},
        {"not Base64", "#####"},
    };
    for (const auto& c : cases) {
        SetServiceDna(service, "Bob", "Ana", c.dna);
        EXPECT_FALSE(bob->dm->Contacts().GetContactDNA("ana").has_value()) << c.what;
    }

    // Accepting with a DNA that does not open stores nothing.
    SetServiceDna(service, "Bob", "Ana", cases[0].dna);
    EXPECT_EQ(bob->dm->Contacts().AcceptContact("ana", "Ana Display", "ana@example.test", QImage(), ana->id),
              Tdata::kContactKeyFailure);
    EXPECT_EQ(CountContactRows(*bob), 0);

    // The service has recorded the acceptance; the list refresh skips the contact while its DNA
    // does not open, and stores it once it does.
    for (const auto& c : cases) {
        SetServiceDna(service, "Bob", "Ana", c.dna);
        const Tdata::ContactListResult r = bob->dm->Contacts().GetContacts();
        EXPECT_EQ(r.code, 0) << c.what;
        EXPECT_TRUE(r.contacts.empty()) << c.what;
        EXPECT_EQ(CountContactRows(*bob), 0) << c.what;
    }
    SetServiceDna(service, "Bob", "Ana", good);
    const Tdata::ContactListResult r = bob->dm->Contacts().GetContacts();
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.contacts.size(), 1u);
    EXPECT_EQ(Bytes(*RowDna(*bob, "ana")), Bytes(*RowDna(*ana, "bob")));
}

TEST_F(ExchangeTest, ContactListRefreshStoresWhatAnotherMachineAccepted) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");
    auto dan = NewClient("Dan");
    ASSERT_EQ(ana->dm->Contacts().AddContact("bob"), 0);
    auto bobElsewhere = SecondMachine(*bob);
    ASSERT_EQ(bobElsewhere->dm->Contacts().AcceptContact("ana", "Ana Display", "ana@example.test", QImage(),
                                                         ana->id),
              0);
    // Dan asked Bob too (Bob has not answered) and then removed him: "deleted" on Bob's side.
    ASSERT_EQ(dan->dm->Contacts().AddContact("bob"), 0);
    ASSERT_EQ(bob->dm->Contacts().AddContact("dan"), 0);
    ASSERT_TRUE(dan->dm->Contacts().DeleteContact("bob", false));

    const QString tokenBefore = bob->dm->SessionToken();
    const Tdata::ContactListResult r = bob->dm->Contacts().GetContacts();
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(bob->dm->SessionToken(), tokenBefore);
    ASSERT_EQ(r.contacts.size(), 1u);  // Dan is listed with status 3 and left out
    EXPECT_EQ(r.contacts[0].nick, "Ana");
    EXPECT_EQ(r.contacts[0].statuscon, 1);
    EXPECT_GT(r.contacts[0].interaction, 0.0);
    EXPECT_EQ(Bytes(r.contacts[0].dna), Bytes(*RowDna(*ana, "bob")));
    EXPECT_EQ(Bytes(*RowDna(*bob, "ana")), Bytes(*RowDna(*ana, "bob")));
    // The stored row takes the last message's date: none yet.
    EXPECT_EQ(bob->dm->Contacts().GetContactFromDb("ana")->interaction, 0.0);

    // Stored contacts are neither stored again nor returned.
    service.ClearReceived();
    const Tdata::ContactListResult again = bob->dm->Contacts().GetContacts();
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.contacts.empty());
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetContacts"}));
    EXPECT_EQ(CountContactRows(*bob), 2);  // Ana, and Dan from Bob's own request
}

TEST_F(ExchangeTest, DeleteThenAddAgainGivesBothSidesTheNewDna) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");
    MakeContacts(*ana, *bob);
    const auto oldDna = RowDna(*bob, "ana");
    ASSERT_TRUE(oldDna.has_value());

    ASSERT_TRUE(ana->dm->Contacts().DeleteContact("bob", false));
    EXPECT_EQ(CountContactRows(*ana), 0);
    const auto notes = bob->dm->Messages().GetPendingNotifications();
    ASSERT_EQ(notes.size(), 1u);
    ASSERT_EQ(notes[0]->GetType(), DeleteContactNotification::kType);
    EXPECT_EQ(static_cast<DeleteContactNotification&>(*notes[0]).Id, ana->id);
    const auto [statuses, code] = bob->dm->Contacts().GetStatusContacts();
    ASSERT_EQ(code, 0);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].id_server, ana->id);
    EXPECT_EQ(statuses[0].statuscon, 3);
    EXPECT_EQ(service.ReceivedFor("GetStatusContacts").back().json.value("Usuario").toString(), "BOB");

    // Ana asks again with a new DNA; Bob still holds his row and accepts: the row gets the new DNA.
    ASSERT_EQ(ana->dm->Contacts().AddContact("bob"), 0);
    ASSERT_EQ(bob->dm->Contacts().AcceptContact("ana", "Ana Display", "ana@example.test", QImage(), ana->id),
              0);
    const auto newDna = RowDna(*bob, "ana");
    ASSERT_TRUE(newDna.has_value());
    EXPECT_NE(Bytes(*newDna), Bytes(*oldDna));
    EXPECT_EQ(Bytes(*newDna), Bytes(*RowDna(*ana, "bob")));
    EXPECT_EQ(CountContactRows(*bob), 1);

    // A delete that the service refuses leaves the row; serverOnly leaves it too.
    EXPECT_FALSE(bob->dm->Contacts().DeleteContact("nobody", false));
    EXPECT_TRUE(bob->dm->Contacts().DeleteContact("ana", true));
    EXPECT_EQ(CountContactRows(*bob), 1);
}

TEST_F(ExchangeTest, DeleteRemovesOnlyTheNamedRowWhateverItsWildcards) {
    auto me = NewClient("Me");
    auto a = NewClient("a_c");
    auto b = NewClient("abc");
    MakeContacts(*me, *a);
    MakeContacts(*me, *b);
    ASSERT_EQ(CountContactRows(*me), 2);
    ASSERT_TRUE(me->dm->Contacts().DeleteContact("a_c", false));
    EXPECT_FALSE(RowDna(*me, "a_c").has_value());
    EXPECT_TRUE(RowDna(*me, "abc").has_value());
}

TEST_F(ExchangeTest, ListRepliesAreBoundedAndStopAtTheFirstMissingItem) {
    auto ana = NewClient("Ana");
    const QString pictureText = UserAccounts::ImageToBase64(QImage(8, 8, QImage::Format_RGB32));
    service.Handle("GetContactData", [&](testsupport::ServiceCall&) {
        QJsonObject r = testsupport::ServiceReply(0);
        r["Imagen"] = pictureText;
        return r;
    });
    struct Case {
        const char* what;
        QJsonObject reply;
        std::vector<int32_t> ids;
    } cases[] = {
        {"count larger than the items",
         {{"CodError", "0"},
          {"ncontacts", "999999999"},
          {"0", QJsonObject{{"id", "5"}, {"nick", "x"}}},
          {"1", QJsonObject{{"id", 6}, {"nick", "y"}}},
          {"3", QJsonObject{{"id", "8"}, {"nick", "z"}}}},
         {5, 6}},
        {"negative count",
         {{"CodError", "0"}, {"ncontacts", "-2"}, {"0", QJsonObject{{"id", "5"}, {"nick", "x"}}}},
         {}},
        {"unreadable item skipped",
         {{"CodError", "0"},
          {"ncontacts", "3"},
          {"0", QJsonObject{{"id", "abc"}, {"nick", "x"}}},
          {"1", QJsonObject{{"id", "6"}, {"nick", "y"}}},
          {"2", "not an object"}},
         {6}},
        {"refused",
         {{"CodError", "-2"}, {"ncontacts", "1"}, {"0", QJsonObject{{"id", "5"}, {"nick", "x"}}}},
         {}},
        {"no count", {{"CodError", "0"}}, {}},
    };
    for (const auto& c : cases) {
        service.Handle("GetPendingContacts", [&](testsupport::ServiceCall&) { return c.reply; });
        const auto list = ana->dm->Contacts().GetPendingContacts();
        std::vector<int32_t> ids;
        for (const auto& contact : list) {
            ids.push_back(contact.id_server);
            EXPECT_EQ(contact.image.width(), 8) << c.what;
        }
        EXPECT_EQ(ids, c.ids) << c.what;
    }

    // The status list: any status is passed on, 3 included.
    service.Handle("GetStatusContacts", [](testsupport::ServiceCall&) {
        return QJsonObject{{"CodError", 0},
                           {"ncontacts", "2"},
                           {"0", QJsonObject{{"ID", "5"}, {"Status", "3"}}},
                           {"1", QJsonObject{{"ID", "6"}, {"Status", 7}}}};
    });
    const auto [statuses, code] = ana->dm->Contacts().GetStatusContacts();
    EXPECT_EQ(code, 0);
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[0].statuscon, 3);
    EXPECT_EQ(statuses[1].statuscon, 7);
    EXPECT_EQ(statuses[1].nick, "");
    service.Handle("GetStatusContacts",
                   [](testsupport::ServiceCall&) { return testsupport::ServiceReply(-4); });
    EXPECT_EQ(ana->dm->Contacts().GetStatusContacts().second, -4);
}

TEST_F(ExchangeTest, ContactPicturesAreBoundedBeforeDecoding) {
    auto ana = NewClient("Ana");
    auto pngOf = [](int w, int h) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage(w, h, QImage::Format_RGB32).save(&buffer, "PNG");
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    // A PNG whose (well-formed) header claims 20000 x 20000 pixels: refused from its header alone.
    std::vector<uint8_t> huge = pngOf(2, 2);
    huge[16] = 0, huge[17] = 0, huge[18] = 0x4e, huge[19] = 0x20;
    huge[20] = 0, huge[21] = 0, huge[22] = 0x4e, huge[23] = 0x20;
    uint32_t crc = 0xffffffffu;
    for (size_t i = 12; i < 29; ++i) {  // chunk type and data of IHDR
        crc ^= huge[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    for (int k = 0; k < 4; ++k) huge[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    struct Case {
        const char* what;
        QJsonObject reply;
        bool some;
        int width;
    } cases[] = {
        {"a picture", {{"CodError", "0"}, {"Imagen", CoderUtility::EncodeBase64(pngOf(30, 20))}}, true, 30},
        {"no picture", {{"CodError", "0"}, {"Imagen", ""}}, true, 0},
        {"huge dimensions", {{"CodError", "0"}, {"Imagen", CoderUtility::EncodeBase64(huge)}}, false, 0},
        {"not Base64", {{"CodError", "0"}, {"Imagen", "%%%%"}}, false, 0},
        {"not a picture",
         {{"CodError", "0"}, {"Imagen", CoderUtility::EncodeBase64(std::vector<uint8_t>(40, 1))}},
         false,
         0},
        {"oversized text", {{"CodError", "0"}, {"Imagen", QString(9 * 1024 * 1024, 'A')}}, false, 0},
        {"refused", {{"CodError", "-1"}, {"Imagen", CoderUtility::EncodeBase64(pngOf(30, 20))}}, false, 0},
        {"no member", {{"CodError", "0"}}, false, 0},
    };
    for (const auto& c : cases) {
        service.Handle("GetContactData", [&](testsupport::ServiceCall&) { return c.reply; });
        const auto picture = ana->dm->Contacts().GetContactData("bob");
        ASSERT_EQ(picture.has_value(), c.some) << c.what;
        if (picture) {
            EXPECT_EQ(picture->width(), c.width) << c.what;
        }
    }
}

TEST_F(ExchangeTest, AnInvitedUserAsksTheInviterOnFirstLogIn) {
    auto ana = NewClient("Ana");
    ASSERT_EQ(ana->dm->Contacts().InviteUser("carol@example.test"), 0);
    auto carol = NewClient("Carol");  // registers with the invited address, then logs in
    ASSERT_TRUE(RowDna(*carol, "ana").has_value());
    const auto pending = ana->dm->Contacts().GetPendingContacts();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].nick, "Carol");
    ASSERT_EQ(ana->dm->Contacts().AcceptContact("Carol", pending[0].name, pending[0].email, pending[0].image,
                                                carol->id),
              0);
    EXPECT_EQ(Bytes(*RowDna(*ana, "carol")), Bytes(*RowDna(*carol, "ana")));
}

TEST_F(ExchangeTest, ConcurrentRefreshesStoreAContactOnce) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");
    ASSERT_EQ(ana->dm->Contacts().AddContact("bob"), 0);
    ASSERT_EQ(SecondMachine(*bob)->dm->Contacts().AcceptContact("ana", "Ana Display", "ana@example.test",
                                                                QImage(), ana->id),
              0);
    // Each refresh renews the token; keep enough of them valid for calls that started together.
    service.WithState([](testsupport::ServiceState& s) { s.tokensKept = 16; });
    std::vector<Tdata::ContactListResult> results(3);
    std::vector<std::thread> threads;
    for (auto& r : results) threads.emplace_back([&] { r = bob->dm->Contacts().GetContacts(); });
    for (auto& t : threads) t.join();
    size_t returned = 0;
    for (const auto& r : results) {
        EXPECT_EQ(r.code, 0);
        returned += r.contacts.size();
    }
    EXPECT_EQ(returned, 1u);  // only the call that stored the row returns it
    EXPECT_EQ(CountContactRows(*bob), 1);
}

TEST_F(ExchangeTest, InvitationCodesPassThrough) {
    auto ana = NewClient("Ana");
    auto bob = NewClient("Bob");
    EXPECT_EQ(ana->dm->Contacts().InviteUser("new.friend@example.test"), 0);
    EXPECT_EQ(service.ReceivedFor("InviteUser").back().json.value("Email").toString(),
              "new.friend@example.test");
    EXPECT_EQ(ana->dm->Contacts().InviteUser(bob->email), -7);  // already registered
    service.Handle("InviteUser", [](testsupport::ServiceCall&) { return testsupport::ServiceReply(12); });
    EXPECT_EQ(ana->dm->Contacts().InviteUser("x@example.test"), 12);
}

}  // namespace
}  // namespace exchangetest
