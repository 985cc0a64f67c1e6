// Crafted service replies through the data module's own calls: the first byte picks the call, the
// rest are the reply bodies its exchanges get, in order (see ServiceScenario.h). The transport is
// a scripted stand-in, the store a real one in a fresh folder for every run: a copy of a store made
// once per process (the schema, and the stored contact for the logged-in runs), since making the
// schema anew would cost more than most runs. Every call must come back with a code or a value,
// never crash, and keep the store's invariants.
#include <QCoreApplication>

#include "cipher/Uincompatible.h"
#include "data/ChatMessages.h"
#include "data/ContactBook.h"
#include "data/ServiceReplies.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScriptedHttpsClient.h"
#include "fuzz/ServiceScenario.h"
#include "tests/data/TdataTestPeer.h"

namespace {

using namespace fuzzsupport;

namespace fs = std::filesystem;

TdataOptions Options(const fs::path& docs, const std::shared_ptr<ScriptedTransport>& transport) {
    TdataOptions options;
    options.documentsDir = docs;
    options.machineIdPath = docs / "machine-id";
    options.service.baseUrl = "https://127.0.0.1:1/";
    options.transport = transport;
    return options;
}

// The logged-in user of every run but the log-in itself.
void SetUser(Tdata& dm) {
    TdataTestPeer::User(dm).id_user = kUserId;
    TdataTestPeer::User(dm).username = kUserName;
    TdataTestPeer::User(dm).password = kUserPassword;
    TdataTestPeer::User(dm).email = kUserEmail;
    TdataTestPeer::User(dm).token = QStringLiteral("token-0");
    TdataTestPeer::User(dm).prv = platform::SecureBuffer(FixedPrivateKeyBlob());
    TdataTestPeer::User(dm).dna = FixedDna();
}

// The documents folder a run starts from, made once: an opened store, and with loggedIn the user's
// contact alice in it.
const fs::path& StartingDocs(bool loggedIn) {
    auto make = [](bool withContact) {
        const fs::path docs = MemoryScratchDir() / (withContact ? "start-in" : "start-out");
        std::error_code ec;
        fs::remove_all(docs, ec);
        fs::create_directories(docs);
        Tdata dm(Options(docs, std::make_shared<ScriptedTransport>()));
        Check(dm.OpenDatabase(QString()), "the store does not open");
        if (withContact) {
            SetUser(dm);
            Contact alice;
            alice.id_server = kStoredContactId;
            alice.statuscon = 0;
            alice.nick = kStoredContact;
            alice.contact = kStoredContact;
            alice.email = QStringLiteral("alice@example.test");
            alice.name = QStringLiteral("Alice");
            alice.dna = StoredContactDna();
            const std::vector<uint8_t> pub(64, 7);
            Check(dm.Contacts().InsertContactInDb(alice, {}, pub) == 0,
                  "the stored contact cannot be written");
        }
        return docs;
    };
    static const fs::path in = make(true), out = make(false);
    return loggedIn ? in : out;
}

std::unique_ptr<Tdata> FreshModule(const std::shared_ptr<ScriptedTransport>& transport, bool loggedIn) {
    const fs::path docs = MemoryScratchDir() / "docs";
    const fs::path& start = StartingDocs(loggedIn);
    std::error_code ec;
    fs::remove_all(docs, ec);
    fs::copy(start, docs, fs::copy_options::recursive);
    auto dm = std::make_unique<Tdata>(Options(docs, transport));
    Check(dm->OpenDatabase(QString()), "the store does not open");
    if (loggedIn) SetUser(*dm);
    return dm;
}

void CheckContactRows(Tdata& dm) {
    std::vector<Contact> list;
    dm.Contacts().GetContactsFromDb(list);
    for (const Contact& c : list)
        Check(dna::HasValidKeyBytes(c.dna), "a contacts row holds a DNA with a zero key byte");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Picture decoding looks for image plugins through the application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 1) return 0;
    const auto call = static_cast<ServiceCall>(bytes[0] % static_cast<uint8_t>(ServiceCall::Count));
    const auto transport = std::make_shared<ScriptedTransport>();
    auto dm = FreshModule(transport, call != ServiceCall::StartSession);
    transport->Script(SplitReplies({bytes + 1, size - 1}));

    const DNA aliceDna = StoredContactDna();
    switch (call) {
        case ServiceCall::GetContacts: {
            const auto r = dm->Contacts().GetContacts();
            Trace("GetContacts: %d, %zu new", r.code, r.contacts.size());
            for (const Contact& c : r.contacts)
                Check(dna::HasValidKeyBytes(c.dna), "a listed contact has a bad DNA");
            break;
        }
        case ServiceCall::GetPendingContacts:
            (void)dm->Contacts().GetPendingContacts();
            break;
        case ServiceCall::GetContactData:
            Trace("GetContactData: %s", dm->Contacts().GetContactData(kStoredContact) ? "picture" : "none");
            break;
        case ServiceCall::GetStatusContacts:
            (void)dm->Contacts().GetStatusContacts();
            break;
        case ServiceCall::GetPendingMessages: {
            const auto r = dm->Messages().GetPendingMessages();
            for (const auto& m : r.messages) Trace("message: %s", qUtf8Printable(m.message.content));
            for (const auto& m : r.messages)
                Check(m.message.id_msg >= 0, "a returned message was not stored");
            break;
        }
        case ServiceCall::GetMessages:
            (void)dm->Messages().GetMessages(kStoredContact, &aliceDna, 0);
            break;
        case ServiceCall::GetPendingNotifications:
            for (const auto& n : dm->Messages().GetPendingNotifications()) {
                Trace("notification: %d", n ? n->GetType() : 0);
                if (n)
                    Check(n->GetType() >= 1 && n->GetType() <= 6 && n->GetType() != 4,
                          "a notification of no kind");
            }
            break;
        case ServiceCall::SendMessage: {
            int32_t id = -12345;
            const int32_t code = dm->Messages().SendMessage(kStoredContact, QStringLiteral("hola"), &id);
            Check(code == 0 || id == -12345, "a failed send reported a server id");
            break;
        }
        case ServiceCall::StartSession: {
            const QJsonObject reply = dm->Accounts().StartSession(kUserName, kUserPassword);
            Trace("StartSession: %d", Tdata::ReplyCode(reply));
            if (Tdata::ReplyCode(reply) == 0 && !dm->CurrentUser().prv.empty()) {
                Check(dna::HasValidKeyBytes(dm->CurrentUser().dna), "a log-in loaded a bad own DNA");
                Check(dm->CurrentUser().prv.size() == 64, "a log-in loaded a bad private key");
            }
            break;
        }
        case ServiceCall::AddContact:
            Trace("AddContact: %d", dm->Contacts().AddContact(QStringLiteral("bob")));
            break;
        case ServiceCall::AcceptContact:
            Trace("AcceptContact: %d",
                  dm->Contacts().AcceptContact(QStringLiteral("bob"), QStringLiteral("Bob"),
                                               QStringLiteral("bob@example.test"), QImage(), 12));
            break;
        case ServiceCall::GetContactDNA: {
            std::vector<uint8_t> pub;
            const auto d = dm->Contacts().GetContactDNA(QStringLiteral("bob"), &pub);
            Trace("GetContactDNA: %s", d ? "opened" : "none");
            if (d)
                Check(dna::HasValidKeyBytes(*d) && pub.size() == 64, "an opened pair DNA or key is bad");
            else
                Check(pub.empty(), "a failed DNA fetch handed out a public key");
            break;
        }
        case ServiceCall::RenewSession:
            (void)dm->Accounts().RenewSession();
            Check(dm->SessionToken().size() <= 512, "an overlong token was kept");
            break;
        case ServiceCall::UserExists:
        case ServiceCall::Count: {
            const QJsonObject reply = dm->PostJson(QJsonObject{}, QStringLiteral("UserExists"));
            Check(reply.value(QStringLiteral("CodError")).isString() &&
                      replies::Int32(reply, QStringLiteral("CodError")).has_value(),
                  "a reply handed on without a readable code");
            break;
        }
    }
    CheckContactRows(*dm);
    if (std::getenv("VELMORANT_FUZZ_TRACE")) {
        std::string methods;
        for (const auto& m : transport->Methods()) methods += m + " ";
        std::vector<Contact> rows;
        dm->Contacts().GetContactsFromDb(rows);
        Trace("call %d: methods %s; contacts rows %zu; user prv %s; messages %d", static_cast<int>(call),
              methods.c_str(), rows.size(), dm->CurrentUser().prv.empty() ? "none" : "set",
              dm->Messages().GetLastMessageIds(kStoredContactId, true));
    }
    return 0;
}
