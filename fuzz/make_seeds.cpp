// Writes a small seed corpus for every fuzz target into <folder>/<target>/, each input made by our
// own engines: real encrypted files, a real picture with a hidden file, real message texts and
// well-formed service, channel and endpoint replies.
//   fuzz_make_seeds <folder>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <fstream>
#include <string>

#include "cipher/Ucorezarnith.h"
#include "cipher/Udnatransmissionroutines.h"
#include "cipher/Uincompatible.h"
#include "cipher/Zarnithbmp.h"
#include "cipher/Zarnithtramas.h"
#include "cipher/ZarnithtramasText.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ServiceScenario.h"
#include "tests/support/BmpPicture.h"

// Protected-files seeds (protect_seeds.cpp).
void ProtectSeeds(const std::filesystem::path& root);
// The local service's request side (request_seeds.cpp).
void RequestSeeds(const std::filesystem::path& root);

namespace {

namespace fs = std::filesystem;
using namespace fuzzsupport;
using Bytes = std::vector<uint8_t>;

fs::path g_root;

void Put(const std::string& target, const std::string& name, std::span<const uint8_t> bytes) {
    const fs::path dir = g_root / target;
    fs::create_directories(dir);
    WriteFileOrDie(dir / name, bytes);
}
void Put(const std::string& target, const std::string& name, const std::string& text) {
    Put(target, name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

Bytes Pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
    return b;
}

Bytes Seal(std::span<const uint8_t> plain, const DNA& key) {
    Bytes out;
    Check(EncryptBytes(plain, key, out) == 0, "EncryptBytes failed");
    return out;
}

Bytes Concat(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    Bytes out(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

std::string Json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}
QString B64(std::span<const uint8_t> b) {
    return CoderUtility::EncodeBase64(b);
}

void FileCipherSeeds() {
    const DNA key = FixedDna();
    for (const size_t n : {size_t{1}, size_t{37}, size_t{500}, size_t{1500}})
        Put("fuzz_file_decrypt", "plain-" + std::to_string(n), Seal(Pattern(n, 3), key));
    Put("fuzz_file_decrypt", "empty", Seal({}, key));

    for (const uint32_t seed : {5u, 6u}) {
        const DNA d = MakeDna(seed);
        Put("fuzz_file_decrypt_dna", "dna-" + std::to_string(seed),
            Concat(DnaFileBytes(d), Seal(Pattern(200, 9), d)));
    }
    uint8_t secret[32];
    for (int i = 0; i < 32; ++i) secret[i] = static_cast<uint8_t>(i * 9 + 1);
    DNA derived;
    DeriveDnaFromSecret(&derived, secret, 32);
    Put("fuzz_file_decrypt_dna", "derived", Concat(DnaFileBytes(derived), Seal(Pattern(20, 1), derived)));

    Put("fuzz_decrypt_bytes", "private-key-blob", Seal(FixedPrivateKeyBlob(), key));
    Put("fuzz_decrypt_bytes", "dna-blob", Seal(dna::ToBytes(MakeDna(77)), key));
    Put("fuzz_decrypt_bytes", "short", Seal(Pattern(5, 1), key));
}

void KeyAgreementSeeds() {
    Bytes pub, prv;
    GenerateKeyPair(pub, prv);
    const Bytes own = FixedPrivateKeyBlob();
    Bytes in{64};
    in.insert(in.end(), prv.begin(), prv.end());
    in.insert(in.end(), pub.begin(), pub.end());
    Put("fuzz_key_agreement", "pair", in);
    Bytes shortPrv{32};
    shortPrv.insert(shortPrv.end(), own.begin(), own.begin() + 32);
    shortPrv.insert(shortPrv.end(), pub.begin(), pub.end());
    Put("fuzz_key_agreement", "scalar", shortPrv);
}

void MessageSeeds() {
    const DNA key = FixedDna();
    int i = 0;
    for (const QString& text :
         {QStringLiteral("hola"), QStringLiteral("¿Qué tal? ñ €"), QString(300, QChar(u'x'))}) {
        const QString b64 = EncryptMessageText(text, &key);
        const Bytes raw = CoderUtility::DecodeBase64(b64);
        Put("fuzz_message_text", "raw-" + std::to_string(i), Concat(Bytes{0}, raw));
        const std::string b64utf8 = b64.toStdString();
        Put("fuzz_message_text", "text-" + std::to_string(i),
            Concat(Bytes{1}, {reinterpret_cast<const uint8_t*>(b64utf8.data()), b64utf8.size()}));
        Put("fuzz_message_text", "engine-" + std::to_string(i), Concat(Bytes{2}, raw));
        ++i;
    }
}

// A 24-bit noise BMP of at least minBytes.
Bytes MakeBmp(int64_t minBytes) {
    return testsupport::MakeBmp(minBytes, 64, 99);
}

void StegoSeeds() {
    const DNA key = FixedDna();
    const fs::path work = ScratchDir() / "stego";
    fs::create_directories(work);
    int made = 0;
    for (const size_t hidden : {size_t{1}, size_t{40}, size_t{700}}) {
        const fs::path source = work / "note.txt";
        WriteFileOrDie(source, Pattern(hidden, 5));
        for (int64_t bytes = 4096; bytes <= (int64_t{1} << 22); bytes *= 2) {
            const fs::path picture = work / "picture.bmp";
            WriteFileOrDie(picture, MakeBmp(bytes));
            int32_t numbers[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
            if (HideInBmp(nullptr, source.c_str(), nullptr, picture.c_str(), numbers, &key, nullptr) !=
                kStegoOk)
                continue;
            std::ifstream f(picture, std::ios::binary);
            const Bytes b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            Put("fuzz_stego_extract", "hidden-" + std::to_string(hidden), b);
            if (hidden == 40) {
                // The same picture made under another DNA, carried in that DNA's file form.
                const DNA other = MakeDna(31);
                WriteFileOrDie(picture, MakeBmp(bytes));
                int32_t more[10] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
                Check(HideInBmp(nullptr, source.c_str(), nullptr, picture.c_str(), more, &other, nullptr) ==
                          kStegoOk,
                      "a picture under the second DNA");
                std::ifstream g(picture, std::ios::binary);
                const Bytes p((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>());
                Put("fuzz_crafted_dna", "picture", Concat(Concat(DnaFileBytes(other), Bytes{0}), p));
                const Bytes text =
                    CoderUtility::DecodeBase64(EncryptMessageText(QStringLiteral("hola"), &other));
                Put("fuzz_crafted_dna", "message", Concat(Concat(DnaFileBytes(other), Bytes{1}), text));
            }
            ++made;
            break;
        }
    }
    Check(made > 0, "no stego seed could be made");
}

void ServiceSeeds() {
    auto put = [](const std::string& name, ServiceCall call, const std::deque<std::string>& replies) {
        Put("fuzz_service_replies", name, JoinReplies(call, replies));
    };
    const std::string ok = Json({{"CodError", "0"}});

    // A contact whose pair DNA is sealed under the transport DNA of the fixed key and bob's key.
    Bytes bobPub, bobPrv;
    GenerateKeyPair(bobPub, bobPrv);
    Bytes secret;
    ComputeSharedSecret(FixedPrivateKeyBlob(), bobPub, secret);
    DNA transport;
    DeriveDnaFromStream(&transport, secret);
    const Bytes sealedPair = Seal(dna::ToBytes(MakeDna(42)), transport);
    const std::string dnaReply = Json({{"CodError", "0"}, {"DNA", B64(sealedPair)}});
    const std::string pubReply = Json({{"CodError", "0"}, {"Pub", B64(bobPub)}});

    QJsonObject bob{
        {"id", "12"}, {"nick", "bob"}, {"status", "1"}, {"email", "bob@example.test"}, {"showname", "Bob"}};
    QJsonObject carol{
        {"id", 13}, {"nick", "carol"}, {"status", 3}, {"email", "c@example.test"}, {"showname", "C"}};
    put("contacts", ServiceCall::GetContacts,
        {Json({{"CodError", "0"}, {"Token", "token-1"}, {"ncontacts", "2"}, {"0", bob}, {"1", carol}}),
         dnaReply, pubReply});
    put("contact-dna", ServiceCall::GetContactDNA, {dnaReply, pubReply});
    put("add-contact", ServiceCall::AddContact,
        {pubReply, Json({{"CodError", "0"},
                         {"Token", "token-2"},
                         {"ID", "12"},
                         {"Nick", "Bob"},
                         {"Nombre", "Bob"},
                         {"Email", "bob@example.test"},
                         {"PreReg", "false"},
                         {"Existent", "false"}})});
    put("accept-contact", ServiceCall::AcceptContact,
        {Json({{"CodError", "0"}, {"Token", "token-3"}, {"DNA", B64(sealedPair)}}), pubReply});

    // A 2 x 2 PNG as a contact picture.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString pictureText = UserAccounts::ImageToBase64(picture);
    put("pending-contacts", ServiceCall::GetPendingContacts,
        {Json({{"CodError", "0"}, {"ncontacts", "1"}, {"0", bob}}),
         Json({{"CodError", "0"}, {"Imagen", pictureText}})});
    put("contact-data", ServiceCall::GetContactData, {Json({{"CodError", "0"}, {"Imagen", pictureText}})});
    put("status", ServiceCall::GetStatusContacts,
        {Json({{"CodError", "0"},
               {"ncontacts", "2"},
               {"0", QJsonObject{{"ID", "11"}, {"Status", "1"}}},
               {"1", QJsonObject{{"ID", 12}, {"Status", 0}}}})});

    const DNA alice = StoredContactDna();
    auto message = [&](int id, const QString& text, int type) {
        return QJsonObject{{"ID", QString::number(id)},
                           {"MsgType", QString::number(type)},
                           {"Status", "0"},
                           {"Sender", kStoredContact},
                           {"Recipient", kUserName},
                           {"Owner", kUserName},
                           {"TextLabel", ""},
                           {"Content", type == 1 ? EncryptMessageText(text, &alice) : text},
                           {"Date", "Sat, 12 Dec 2026 07:30:00 GMT"}};
    };
    put("pending-messages", ServiceCall::GetPendingMessages,
        {Json({{"CodError", "0"},
               {"nmessages", "3"},
               {"0", message(100, "hola", 1)},
               {"1", message(101, "file.bin", 2)},
               {"2", message(100, "hola", 1)}}),
         ok, ok, ok});
    put("messages", ServiceCall::GetMessages,
        {Json({{"CodError", "0"},
               {"nmessages", "2"},
               {"0", message(201, "uno", 1)},
               {"1", message(200, "dos", 1)}})});
    put("send", ServiceCall::SendMessage, {Json({{"CodError", "0"}, {"ID", "555"}})});

    auto note = [](int id, int type, const QJsonObject& d) {
        return QJsonObject{{"ID", QString::number(id)}, {"Type", QString::number(type)}, {"Data", d}};
    };
    put("notifications", ServiceCall::GetPendingNotifications,
        {Json({{"CodError", "0"},
               {"nnotifications", "6"},
               {"0", note(1, 1, {{"Contact", "alice"}, {"Date", "Sat, 12 Dec 2026 07:30:00 GMT"}})},
               {"1", note(2, 2, {{"ID", "100"}})},
               {"2", note(3, 3, {{"ID", 101}})},
               {"3", note(4, 4, {})},
               {"4", note(5, 5, {{"ID", "12"}})},
               {"5", note(6, 6, {{"ID", "12"}})}}),
         ok});

    // A first log-in: the profile, then the key blobs sealed under the credential DNA.
    const DNA credential = UserAccounts::CredentialDna(kUserEmail, kUserPassword);
    Bytes ownPub, ownPrv;
    GenerateKeyPair(ownPub, ownPrv);
    put("start-session", ServiceCall::StartSession,
        {Json({{"CodError", "0"}, {"Token", "token-9"}, {"Invitee", ""}}),
         Json({{"CodError", "0"},
               {"ID", QString::number(kUserId)},
               {"Usuario", kUserName},
               {"Email", kUserEmail},
               {"Name", "Fuzzer"},
               {"Imagen", pictureText}}),
         Json({{"CodError", "0"},
               {"Pub", B64(ownPub)},
               {"Prv", B64(Seal(ownPrv, credential))},
               {"DNA", B64(Seal(dna::ToBytes(MakeDna(8)), credential))}})});
    put("renew", ServiceCall::RenewSession, {Json({{"CodError", 0}, {"Token", "token-10"}})});
    put("plain", ServiceCall::UserExists, {Json({{"CodError", "-8"}})});
}

void ChannelSeeds() {
    auto put = [](const std::string& name, uint8_t mode, const std::string& script) {
        std::string in(1, static_cast<char>(mode));
        Put("fuzz_file_channel", name, in + script);
    };
    put("download-small", 0, "{\"Size\":\"10\"}\r\n0123456789");
    put("download-number", 0, "{\"Size\":3}\r\nabc");
    put("download-empty", 0, "{\"Size\":\"0\"}\r\n");
    put("download-chunks", 0, "{\"Size\":\"70000\"}\r\n" + std::string(70000, 'k'));
    put("upload", 1, "{\"CodError\":\"0\"}\r\n{\"CodError\":\"0\",\"ID\":\"55\"}\r\n");
    put("upload-refused", 1, "{\"CodError\":\"-5\"}\r\n");

    auto putUpdater = [](const std::string& name, uint8_t mode, const std::string& script) {
        Put("fuzz_updater_reply", name, std::string(1, static_cast<char>(mode)) + script);
    };
    putUpdater("line-string", 0, "{\"Size\":\"123\"}");
    putUpdater("line-number", 0, "{\"Other\":[1,{\"a\":null}],\"Size\":77,\"Size\":1}");
    putUpdater("exchange", 1, "{\"Size\":\"5\"}\r\nhello");
    putUpdater("exchange-chunks", 1, "{\"Size\":64001}\r\n" + std::string(64001, 'u'));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    FileCipherSeeds();
    KeyAgreementSeeds();
    MessageSeeds();
    StegoSeeds();
    ServiceSeeds();
    ChannelSeeds();
    ProtectSeeds(g_root);
    RequestSeeds(g_root);
    std::printf("seeds written to %s\n", g_root.c_str());
    return 0;
}
