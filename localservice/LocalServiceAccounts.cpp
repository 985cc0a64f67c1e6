// Account and session methods of the test service: names, validation codes, registration,
// session start with its tokens, own data and keys, profile picture, invitations, status.
#include <QByteArray>

#include "localservice/LocalService.h"
#include "localservice/LocalServiceWire.h"
#include "platform/Random.h"

namespace localservice {
namespace {

// A profile picture's bytes at most: the client sends a JPEG or PNG of at most 512 x 512 pixels,
// about 1 MiB even for a PNG of noise.
constexpr qsizetype kMaxPictureBytes = qsizetype{2} << 20;

std::optional<QByteArray> Base64Bytes(const QString& text) {
    auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return *r;
}

// A picture's Base64 text that decodes and is not larger than kMaxPictureBytes.
bool PictureFits(const QString& text) {
    return text.size() <= (kMaxPictureBytes + 2) / 3 * 4 && Base64Bytes(text).has_value();
}

// Names, validation codes and registration.
void InstallRegistrationMethods(LocalService& service) {
    service.Handle("ServerStatus", [](ServiceCall&) { return ServiceReply(svc::kOk); });

    service.Handle("UserExists", [](ServiceCall& c) {
        if (!c.HasAll({"Usuario"})) return ServiceReply(svc::kBadRequest);
        return ServiceReply(c.state.FindUser(c.Str("Usuario")) ? svc::kRefused : svc::kOk);
    });

    service.Handle("SendValidationCode", [](ServiceCall& c) {
        const QString email = c.Str("Email");
        if (!email.contains('@')) return ServiceReply(svc::kBadRequest);
        const auto now = std::chrono::steady_clock::now();
        AddressGuard& guard = c.state.GuardOf(email, now);
        // A held address, or one that was sent its share of codes lately, gets none.
        if (now < guard.heldUntil || guard.codesSent.size() >= static_cast<size_t>(c.state.codesPerWindow))
            return ServiceReply(svc::kRefused);
        guard.codesSent.push_back(now);
        const QString code = QString::number(platform::RandomUniform(0, 999999)).rightJustified(6, '0');
        c.state.codes[AddressKey(email)] = {code, now + c.state.codeLifetime};
        if (c.state.codeSent) c.state.codeSent(email, code);
        return ServiceReply(svc::kOk);
    });

    service.Handle("ValidateCode", [](ServiceCall& c) {
        if (!c.HasAll({"Email", "Code"})) return ServiceReply(svc::kBadRequest);
        const QString email = AddressKey(c.Str("Email"));
        const auto now = std::chrono::steady_clock::now();
        AddressGuard& guard = c.state.GuardOf(email, now);
        // A held address has no code: even the right one is answered as expired.
        if (now < guard.heldUntil) return ServiceReply(svc::kExpiredCode);
        auto it = c.state.codes.find(email);
        if (it == c.state.codes.end()) return ServiceReply(svc::kWrongCode);
        if (now >= it->second.expires) return ServiceReply(svc::kExpiredCode);
        if (it->second.code != c.Str("Code")) {
            // Too many wrong tries end the code: guessing it needs a new one per few tries; too many
            // for the address over its codes hold the address.
            const ValidationCode before = it->second;
            c.state.undo.push_back([&state = c.state, email, before] { state.codes[email] = before; });
            if (++it->second.wrongTries >= c.state.codeTriesAllowed) it->second.expires = {};
            guard.wrongCodes.push_back(now);
            if (guard.wrongCodes.size() >= static_cast<size_t>(c.state.wrongCodesPerWindow)) {
                guard.heldUntil = now + c.state.codeHold;
                guard.wrongCodes.clear();
                c.state.codes.erase(it);
            }
            return ServiceReply(svc::kWrongCode);
        }
        // Should the address's row not be kept, the code stays as it was.
        c.state.undo.push_back([&state = c.state, email, code = it->second] { state.codes[email] = code; });
        c.state.codes.erase(it);
        guard.wrongCodes.clear();
        c.state.SetValidated(email, true);
        return ServiceReply(svc::kOk);
    });

    service.Handle("RegisterUser", [](ServiceCall& c) {
        if (!c.HasAll({"Usuario", "Nombre", "Email", "Clave", "Imagen", "Pub", "Prv", "DNA"}))
            return ServiceReply(svc::kBadRequest);
        const QString name = c.Str("Usuario");
        const QString email = c.Str("Email");
        if (name.isEmpty() || c.state.FindUser(name) || c.state.FindUserByEmail(email))
            return ServiceReply(svc::kRefused);
        if (!c.state.IsValidated(AddressKey(email))) return ServiceReply(svc::kNotValidated);
        const auto pub = Base64Bytes(c.Str("Pub"));
        const auto prv = Base64Bytes(c.Str("Prv"));
        const auto dna = Base64Bytes(c.Str("DNA"));
        if (!pub || pub->size() != 64 || !prv || prv->isEmpty() || !dna || dna->isEmpty() ||
            !PictureFits(c.Str("Imagen")))
            return ServiceReply(svc::kBadRequest);

        ServiceUser u;
        u.id = c.state.nextUserId++;
        u.username = name;
        u.name = c.Str("Nombre");
        u.email = email;
        u.clave = c.Str("Clave");
        u.picture = c.Str("Imagen");
        u.pub = c.Str("Pub");
        u.prv = c.Str("Prv");
        u.dna = c.Str("DNA");
        u.registeredGmt = GmtNow();
        if (const std::optional<QString> inviter = c.state.InvitationFor(email.toLower())) {
            u.invitee = *inviter;
            c.state.SetInvitation(email.toLower(), std::nullopt);
        }
        c.state.SetValidated(AddressKey(email), false);
        c.state.users[name.toLower()] = std::move(u);
        return ServiceReply(svc::kOk);
    });
}

}  // namespace

void InstallAccountMethods(LocalService& service) {
    InstallRegistrationMethods(service);
    service.Handle("StartSession", [](ServiceCall& c) {
        if (!c.HasAll({"Usuario", "Clave", "HWID", "Plataforma"})) return ServiceReply(svc::kBadRequest);
        ServiceUser* u = c.state.FindAccount(c.Str("Usuario"));
        if (!u) return ServiceReply(svc::kUnknownUser);
        const auto now = std::chrono::steady_clock::now();
        PasswordFailures& failures = c.state.passwordFailures[u->username.toLower()];
        if (failures.count >= c.state.passwordTriesAllowed && now - failures.last >= c.state.passwordLockout)
            failures.count = 0;
        // While locked, even the right password is answered as wrong: a guess learns nothing.
        if (failures.count >= c.state.passwordTriesAllowed || u->clave != c.Str("Clave")) {
            if (failures.count < c.state.passwordTriesAllowed) ++failures.count;
            failures.last = now;
            return ServiceReply(svc::kWrongPassword);
        }
        if (const auto f = c.state.passwordFailures.find(u->username.toLower());
            f != c.state.passwordFailures.end()) {
            c.state.undo.push_back(
                [&state = c.state, key = f->first, was = f->second] { state.passwordFailures[key] = was; });
            c.state.passwordFailures.erase(f);
        }
        u->hwid = c.Str("HWID");
        QJsonObject r = ServiceReply(svc::kOk);
        r["Token"] = c.state.IssueToken(*u);
        if (!u->invitee.isEmpty()) r["Invitee"] = u->invitee;
        return r;
    });

    service.Handle("GetOwnData", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        QJsonObject r = ServiceReply(svc::kOk);
        r["Imagen"] = c.state.PictureOf(*u);
        r["ID"] = QString::number(u->id);
        r["Usuario"] = u->username;
        r["Email"] = u->email;
        r["Name"] = u->name;
        r["FechaReg"] = u->registeredGmt;
        return r;
    });

    service.Handle("GetOwnKeys", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        QJsonObject r = ServiceReply(svc::kOk);
        r["Pub"] = u->pub;
        r["Prv"] = u->prv;
        r["DNA"] = u->dna;
        return r;
    });

    service.Handle("ChangeProfileData", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        if (!c.HasAll({"Foto"}) || !PictureFits(c.Str("Foto"))) return ServiceReply(svc::kBadRequest);
        u->picture = c.Str("Foto");
        u->pictureUnread = false;
        return ServiceReply(svc::kOk);
    });

    service.Handle("InviteUser", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("User");
        if (!u) return ServiceReply(svc::kBadToken);
        const QString email = c.Str("Email");
        if (!email.contains('@') || c.state.FindUserByEmail(email)) return ServiceReply(svc::kInviteRefused);
        c.state.SetInvitation(email.toLower(), u->username);
        return ServiceReply(svc::kOk);
    });
}

}  // namespace localservice
