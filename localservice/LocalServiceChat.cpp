// Contact and chat methods of the test service: public keys, contact requests with the pair's
// encrypted DNA, the contact and status lists, pictures, messages (pending queue, history, delivered
// and read marks), typing notices and notifications.
//
// A user's `contacts` map holds one entry per other user, keyed by the lower-cased name:
// {"state": "requested" (asked, not yet accepted) | "pending" (asked by the other side) |
//  "accepted" | "deleted" (removed by the other side), "dna": the encrypted pair DNA as received}.
// Statuses listed to clients: 1 accepted, 0 awaiting the other side, 3 removed by the other side.
// The person being added is named by user name or e-mail address in "GetUserPub", "AddContact" and
// "GetContactDNA" (the add-contact dialog takes either); every other method takes user names.
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <set>

#include "localservice/LocalService.h"
#include "localservice/LocalServiceWire.h"

namespace localservice {
namespace {

const QString kState = QStringLiteral("state");
const QString kDna = QStringLiteral("dna");

QString StateOf(const ServiceUser& u, const QString& other) {
    auto it = u.contacts.find(other.toLower());
    return it == u.contacts.end() ? QString() : it->second.value(kState).toString();
}

void SetState(ServiceUser& u, const QString& other, const QString& state, const QString& dna) {
    QJsonObject& entry = u.contacts[other.toLower()];
    entry[kState] = state;
    if (!dna.isNull()) entry[kDna] = dna;
}

QString StatusText(const QString& state) {
    if (state == "accepted") return "1";
    if (state == "deleted") return "3";
    return "0";
}

void Notify(ServiceState& state, ServiceUser& to, int type, const QJsonObject& data) {
    // Ids go out as JSON numbers (the client reads every value through its text form).
    state.Enqueue(to, kQueueNotifications,
                  QJsonObject{{"Type", QString::number(type)},
                              {"ID", static_cast<qint64>(state.nextItemId++)},
                              {"Data", data}});
}

// The item as the given user sees it: "Owner" is that user.
QJsonObject MessageItem(const QJsonObject& message, const QString& owner) {
    QJsonObject item = message;
    item["Owner"] = owner;
    return item;
}

// `"Owner":"<name>"`, escaped as JSON.
QByteArray OwnerMember(const QString& owner) {
    QByteArray member = QJsonDocument(QJsonObject{{"Owner", owner}}).toJson(QJsonDocument::Compact);
    return member.mid(1, member.size() - 2);
}

// A stored message's text with "Owner" put in as the first member (without parsing it, when it has
// members and no "Owner" of its own).
void AppendOwned(std::string& out, const QString& text, const QByteArray& owner, const QString& name) {
    if (text.size() > 2 && text.startsWith(u'{') && !text.contains(QLatin1String("\"Owner\""))) {
        out += '{';
        out.append(owner.constData(), static_cast<size_t>(owner.size()));
        out += ',';
        const QByteArray rest = text.mid(1).toUtf8();
        out.append(rest.constData(), static_cast<size_t>(rest.size()));
        return;
    }
    const QByteArray whole = QJsonDocument(MessageItem(QJsonDocument::fromJson(text.toUtf8()).object(), name))
                                 .toJson(QJsonDocument::Compact);
    out.append(whole.constData(), static_cast<size_t>(whole.size()));
}

QJsonObject ListReply(const char* countKey, const std::vector<QJsonObject>& items) {
    QJsonObject r = ServiceReply(svc::kOk);
    r[countKey] = QString::number(items.size());
    for (size_t i = 0; i < items.size(); ++i) r[QString::number(i)] = items[i];
    return r;
}

std::vector<int64_t> IdList(const QString& text) {
    std::vector<int64_t> ids;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = part.trimmed().toLongLong(&ok);
        if (ok) ids.push_back(id);
    }
    return ids;
}

}  // namespace

QString ContactState(const ServiceUser& user, const QString& other) {
    return StateOf(user, other);
}

namespace {

// The person to add: the key, the request, the acceptance and the pair's DNA.
void InstallContactRequestMethods(LocalService& service) {
    service.Handle("GetUserPub", [](ServiceCall& c) {
        if (!c.Authenticated("User")) return ServiceReply(svc::kBadToken);
        // The person to add may be typed as a user name or an e-mail address.
        ServiceUser* owner = c.state.FindAccount(c.Str("Owner"));
        if (!owner) return ServiceReply(svc::kUnknownUser);
        QJsonObject r = ServiceReply(svc::kOk);
        r["Pub"] = owner->pub;
        return r;
    });

    service.Handle("AddContact", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        if (!c.HasAll({"Contacto", "DNA"})) return ServiceReply(svc::kBadRequest);
        // The same lookup as "GetUserPub": the key the DNA was sealed for is this user's.
        ServiceUser* other = c.state.FindAccount(c.Str("Contacto"));
        if (!other || other == u) return ServiceReply(svc::kUnknownUser);
        const QString mine = StateOf(*u, other->username);
        if (mine == "accepted") return ServiceReply(-10);
        // A DNA the service already holds for the pair (either side asked before) stays the pair's.
        const QString held = mine == "requested" || mine == "pending"
                                 ? u->contacts[other->username.toLower()].value(kDna).toString()
                                 : "";
        const bool existent = !held.isEmpty();
        const QString dna = existent ? held : c.Str("DNA");
        if (mine == "pending") {
            // The other side asked first: asking back completes the pair.
            SetState(*u, other->username, "accepted", dna);
            SetState(*other, u->username, "accepted", dna);
            Notify(c.state, *other, 5, QJsonObject{{"ID", static_cast<qint64>(u->id)}});
        } else {
            SetState(*u, other->username, "requested", dna);
            SetState(*other, u->username, "pending", dna);
        }
        QJsonObject r = ServiceReply(svc::kOk);
        r["Token"] = c.RenewToken(*u);
        r["Existent"] = existent ? "true" : "false";
        r["PreReg"] = "false";
        r["ID"] = QString::number(other->id);
        r["Nick"] = other->username;
        r["Nombre"] = other->name;
        // The request makes the two a pending pair, whose rows carry each other's address.
        r["Email"] = other->email;
        return r;
    });

    service.Handle("GetPendingContacts", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        std::vector<QJsonObject> items;
        for (const auto& [key, entry] : u->contacts) {
            if (entry.value(kState).toString() != "pending") continue;
            const ServiceUser* other = c.state.FindUser(key);
            if (!other) continue;
            items.push_back(QJsonObject{{"id", QString::number(other->id)},
                                        {"nick", other->username},
                                        {"email", other->email},
                                        {"showname", other->name}});
        }
        return ListReply("ncontacts", items);
    });

    service.Handle("AcceptContact", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        ServiceUser* other = c.state.FindUser(c.Str("Contacto"));
        if (!other || StateOf(*u, other->username) != "pending") return ServiceReply(svc::kRefused);
        const QString dna = u->contacts[other->username.toLower()].value(kDna).toString();
        SetState(*u, other->username, "accepted", dna);
        SetState(*other, u->username, "accepted", dna);
        Notify(c.state, *other, 5, QJsonObject{{"ID", static_cast<qint64>(u->id)}});
        QJsonObject r = ServiceReply(svc::kOk);
        r["Token"] = c.RenewToken(*u);
        r["DNA"] = dna;
        return r;
    });

    service.Handle("GetContactDNA", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        const ServiceUser* other = c.state.FindAccount(c.Str("Contacto"));
        const QString state = other ? StateOf(*u, other->username) : QString();
        if (state.isEmpty() || state == "deleted") return ServiceReply(svc::kRefused);
        QJsonObject r = ServiceReply(svc::kOk);
        r["DNA"] = u->contacts[other->username.toLower()].value(kDna).toString();
        return r;
    });
}

// The contact list: contacts with their statuses, pictures and deleting one.
void InstallContactListMethods(LocalService& service) {
    service.Handle("GetContacts", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        std::vector<QJsonObject> items;
        for (const auto& [key, entry] : u->contacts) {
            const QString state = entry.value(kState).toString();
            const ServiceUser* other = c.state.FindUser(key);
            if (state == "pending" || !other) continue;
            items.push_back(QJsonObject{{"id", QString::number(other->id)},
                                        {"nick", other->username},
                                        {"email", other->email},
                                        {"showname", other->name},
                                        {"status", StatusText(state)}});
        }
        QJsonObject r = ListReply("ncontacts", items);
        r["Token"] = c.RenewToken(*u);
        return r;
    });

    service.Handle("GetStatusContacts", [](ServiceCall& c) {
        // The client sends its name upper-cased here; names are matched without case.
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        std::vector<QJsonObject> items;
        for (const auto& [key, entry] : u->contacts) {
            const QString state = entry.value(kState).toString();
            const ServiceUser* other = c.state.FindUser(key);
            if (state == "pending" || !other) continue;
            items.push_back(QJsonObject{{"ID", QString::number(other->id)}, {"Status", StatusText(state)}});
        }
        return ListReply("ncontacts", items);
    });

    service.Handle("GetContactData", [](ServiceCall& c) {
        const ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        ServiceUser* other = c.state.FindUser(c.Str("Contacto"));
        // Pictures go to the user's contacts and requests only; a stranger is answered as unknown.
        if (!other || ContactState(*u, other->username).isEmpty()) return ServiceReply(svc::kUnknownUser);
        QJsonObject r = ServiceReply(svc::kOk);
        r["Imagen"] = c.state.PictureOf(*other);
        return r;
    });

    service.Handle("DeleteContact", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        ServiceUser* other = c.state.FindUser(c.Str("Contacto"));
        if (!other || StateOf(*u, other->username).isEmpty()) return ServiceReply(svc::kRefused);
        u->contacts.erase(other->username.toLower());
        if (!StateOf(*other, u->username).isEmpty()) {
            SetState(*other, u->username, "deleted", QString());
            Notify(c.state, *other, 6, QJsonObject{{"ID", static_cast<qint64>(u->id)}});
        }
        return ServiceReply(svc::kOk);
    });
}

// The Base64 text of the message cipher's largest output (128,000 bytes).
constexpr qsizetype kMaxContent = (128000 + 2) / 3 * 4;

// Messages: sending, the pending queue, the delivered and read marks and the history.
void InstallMessageMethods(LocalService& service) {
    service.Handle("SendMessage", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        if (!c.HasAll({"Contacto", "Content"})) return ServiceReply(svc::kBadRequest);
        // No client makes more: the message cipher's output is at most 128,000 bytes.
        if (c.Str("Content").size() > kMaxContent) return ServiceReply(svc::kBadRequest);
        ServiceUser* other = c.state.FindUser(c.Str("Contacto"));
        if (!other || StateOf(*u, other->username) != "accepted") return ServiceReply(svc::kRefused);
        const int64_t id = c.state.nextItemId++;
        const QJsonObject message{{"Sender", u->username}, {"Recipient", other->username},
                                  {"TextLabel", ""},       {"Content", c.Str("Content")},
                                  {"Date", GmtNow()},      {"ID", QString::number(id)},
                                  {"MsgType", "1"},        {"Status", "0"}};
        c.state.PutHistory(id, message);
        c.state.Enqueue(*other, kQueueMessages, MessageItem(message, other->username));
        QJsonObject r = ServiceReply(svc::kOk);
        r["ID"] = QString::number(id);
        return r;
    });

    service.Handle("GetPendingMessages", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        // The oldest first, at most a page at a time; the rest follows once these are acknowledged.
        // The page is written as text an item at a time, never held as objects.
        std::string& out = c.rawReply;
        out = R"({"CodError":"0")";
        size_t n = 0;
        size_t bytes = 0;
        c.state.QueuedTexts(*u, kQueueMessages, c.state.pendingPageItems, [&](const QString& text) {
            const QByteArray utf8 = text.toUtf8();
            const size_t size = static_cast<size_t>(
                QJsonDocument::fromJson(utf8).object().value("Content").toString().size());
            if (n > 0 && (n >= c.state.pendingPageItems || bytes + size > c.state.pendingPageBytes))
                return false;
            out += ",\"" + std::to_string(n++) + "\":";
            out.append(utf8.constData(), static_cast<size_t>(utf8.size()));
            bytes += size;
            return true;
        });
        out += R"(,"nmessages":")" + std::to_string(n) + "\"}";
        return ServiceReply(svc::kOk);
    });

    service.Handle("MessagesReceived", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        const std::vector<int64_t> ids = IdList(c.Str("Mensajes"));
        c.state.Dequeue(*u, kQueueMessages, ids);
        for (const int64_t id : ids) {
            std::optional<QJsonObject> m = c.state.HistoryItem(id);
            if (!m || m->value("Recipient").toString().compare(u->username, Qt::CaseInsensitive) != 0)
                continue;
            if (m->value("Status").toString() == "0") {
                (*m)["Status"] = "1";
                c.state.PutHistory(id, *m);
                if (ServiceUser* sender = c.state.FindUser(m->value("Sender").toString()))
                    Notify(c.state, *sender, 2, QJsonObject{{"ID", static_cast<qint64>(id)}});
            }
        }
        return ServiceReply(svc::kOk);
    });

    service.Handle("MarkMessageAsReaded", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("User");
        if (!u) return ServiceReply(svc::kBadToken);
        for (const int64_t id : IdList(c.Str("IDS"))) {
            std::optional<QJsonObject> m = c.state.HistoryItem(id);
            if (!m || m->value("Recipient").toString().compare(u->username, Qt::CaseInsensitive) != 0 ||
                m->value("Status").toString() == "2")
                continue;
            (*m)["Status"] = "2";
            c.state.PutHistory(id, *m);
            if (ServiceUser* sender = c.state.FindUser(m->value("Sender").toString()))
                Notify(c.state, *sender, 3, QJsonObject{{"ID", static_cast<qint64>(id)}});
        }
        return ServiceReply(svc::kOk);
    });

    service.Handle("GetMessages", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("Usuario");
        if (!u) return ServiceReply(svc::kBadToken);
        const ServiceUser* other = c.state.FindUser(c.Str("Contacto"));
        if (!other) return ServiceReply(svc::kRefused);
        bool ok = false;
        const qlonglong after = c.Str("ID").toLongLong(&ok);
        if (!ok) return ServiceReply(svc::kBadRequest);
        // Newest first: the client puts them in order itself. A long conversation is written as
        // text a message at a time, never held whole as objects.
        std::string& out = c.rawReply;
        out = R"({"CodError":"0")";
        const QByteArray owner = OwnerMember(u->username);
        size_t n = 0;
        c.state.HistoryTexts(*u, *other, after, [&](const QString& text) {
            out += ",\"" + std::to_string(n++) + "\":";
            AppendOwned(out, text, owner, u->username);
        });
        out += R"(,"nmessages":")" + std::to_string(n) + "\"}";
        return ServiceReply(svc::kOk);
    });
}

// Typing notices and the notification queue.
void InstallNotificationMethods(LocalService& service) {
    service.Handle("ImWritting", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("User");
        if (!u) return ServiceReply(svc::kBadToken);
        ServiceUser* other = c.state.FindUser(c.Str("Contact"));
        if (!other || StateOf(*u, other->username) != "accepted") return ServiceReply(svc::kRefused);
        Notify(c.state, *other, 1, QJsonObject{{"Contact", u->username}, {"Date", GmtNow()}});
        return ServiceReply(svc::kOk);
    });

    service.Handle("GetPendingNotifications", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("User");
        if (!u) return ServiceReply(svc::kBadToken);
        return ListReply("nnotifications", c.state.Queued(*u, kQueueNotifications));
    });

    service.Handle("MarkNotificationAsReceived", [](ServiceCall& c) {
        ServiceUser* u = c.Authenticated("User");
        if (!u) return ServiceReply(svc::kBadToken);
        c.state.Dequeue(*u, kQueueNotifications, IdList(c.Str("IDS")));
        return ServiceReply(svc::kOk);
    });
}

}  // namespace

void InstallChatMethods(LocalService& service) {
    InstallContactRequestMethods(service);
    InstallContactListMethods(service);
    InstallMessageMethods(service);
    InstallNotificationMethods(service);
}

}  // namespace localservice
