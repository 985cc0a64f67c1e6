// Single rows of the contacts table, and the user's whole contact list.
// Names compare exactly apart from ASCII case: a "_" or "%" in a name matches only itself.
#include "data/Udatamodule.h"
#include "data/Udatamodule_rows.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"
#include "platform/Log.h"

namespace {

void FillContact(Contact& c, const SqlStatement& q) {
    c.id_server = q.Int("id_server");
    c.statuscon = q.Int("statuscon");
    c.contact = q.Text("contact");
    c.nick = c.contact;
    c.name = q.Text("name");
    c.email = q.Text("email");
    c.interaction = q.Double("interaction");
    c.image = rows::DecodePicture(q.Blob("image"));
    c.dna = rows::DnaFromBlob(q.Blob("dna")).value_or(dna::Zero());
}

}  // namespace

int32_t Tdata::GetContactIDByNick(const QString& nick) {
    return InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        SqlStatement q(store(), "SELECT id_server FROM contacts WHERE contact = :name COLLATE NOCASE");
        q.Bind(":name", nick);
        return q.Step() ? q.Int("id_server") : -1;
    });
}

std::pair<QString, QString> Tdata::GetContactNamesByID(int32_t serverId) {
    return InStore<std::pair<QString, QString>>({}, [&](StoreScope& store) -> std::pair<QString, QString> {
        SqlStatement q(store(), "SELECT contact, name FROM contacts WHERE id_server = :id");
        q.Bind(":id", serverId);
        if (!q.Step()) return {};
        return {q.Text("contact"), q.Text("name")};
    });
}

std::unique_ptr<Contact> Tdata::GetContactFromDb(const QString& nameOrEmail) {
    auto result = std::make_unique<Contact>();
    try {
        const QString owner = CurrentOwnerKey();
        Contact c;
        {
            std::lock_guard lk(dbLock);
            SqlStatement q(Db(),
                           "SELECT * FROM contacts WHERE user = :owner COLLATE NOCASE AND "
                           "(contact = :cnt COLLATE NOCASE OR email = :cnt COLLATE NOCASE)");
            q.Bind(":owner", owner).Bind(":cnt", nameOrEmail);
            if (!q.Step()) return result;
            FillContact(c, q);
        }
        *result = std::move(c);
    } catch (...) {
        VLOG_CAUGHT();
        *result = Contact();
    }
    return result;
}

QImage Tdata::GetContactImageFromDb(const QString& nick) {
    return InStore<QImage>(QImage(), [&](StoreScope& store) -> QImage {
        const QString owner = CurrentOwnerKey();
        SqlStatement q(store(),
                       "SELECT image FROM contacts WHERE user = :owned COLLATE NOCASE AND contact = :nm_c "
                       "COLLATE NOCASE");
        q.Bind(":owned", owner).Bind(":nm_c", nick);
        if (!q.Step()) return QImage();
        return rows::DecodePicture(q.Blob("image"));
    });
}

int32_t Tdata::UpdateContactImageInDb(const QImage& picture, const QString& nick) {
    return InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        const std::vector<uint8_t> bytes = rows::EncodePicture(picture);
        SqlStatement q(store(), "UPDATE contacts SET image = :img WHERE contact = :contact COLLATE NOCASE");
        q.BindBlob(":img", bytes).Bind(":contact", nick).Execute();
        return 0;
    });
}

void Tdata::GetContactsFromDb(std::vector<Contact>& list) {
    QString failure;
    try {
        const QString owner = CurrentOwnerKey();
        const QString self = CurrentUser.username;
        std::lock_guard lk(dbLock);
        SqlStatement q(
            Db(),
            "SELECT * FROM contacts WHERE user = :owner COLLATE NOCASE AND contact <> :usern COLLATE NOCASE");
        q.Bind(":owner", owner).Bind(":usern", self);
        while (q.Step()) {
            Contact c;
            FillContact(c, q);
            list.push_back(std::move(c));
        }
        return;
    } catch (const std::exception& e) {
        VLOG_CAUGHT();
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        VLOG_CAUGHT();
        failure = QStringLiteral("unknown error");
    }
    // Shown after the lock is released: the message box may need the GUI thread. After shutdown
    // the closed store is no failure to show.
    if (shutDown_) return;
    Notify(QStringLiteral("Problema obteniendo datos.\n\n") + failure);
}
