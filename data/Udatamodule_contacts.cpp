// Single rows of the contacts table, and the user's whole contact list.
// Names compare exactly apart from ASCII case: a "_" or "%" in a name matches only itself.
#include "data/ContactBook.h"
#include "data/Udatamodule.h"
#include "data/Udatamodule_rows.h"
#include "data/Udatamodule_store.h"
#include "data/Usqlite.h"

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

int32_t ContactBook::GetContactIDByNick(const QString& nick) {
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        SqlStatement q(store(), "SELECT id_server FROM contacts WHERE contact = :name COLLATE NOCASE");
        q.Bind(":name", nick);
        return q.Step() ? q.Int("id_server") : -1;
    });
}

std::unique_ptr<Contact> ContactBook::GetContactFromDb(const QString& nameOrEmail) {
    return dm_.InStore<std::unique_ptr<Contact>>(
        std::make_unique<Contact>(), [&](StoreScope& store) -> std::unique_ptr<Contact> {
            const QString owner = dm_.CurrentOwnerKey();
            auto c = std::make_unique<Contact>();
            SqlStatement q(store(),
                           "SELECT * FROM contacts WHERE user = :owner COLLATE NOCASE AND "
                           "(contact = :cnt COLLATE NOCASE OR email = :cnt COLLATE NOCASE)");
            q.Bind(":owner", owner).Bind(":cnt", nameOrEmail);
            if (q.Step()) FillContact(*c, q);
            return c;
        });
}

QImage ContactBook::GetContactImageFromDb(const QString& nick) {
    return dm_.InStore<QImage>(QImage(), [&](StoreScope& store) -> QImage {
        const QString owner = dm_.CurrentOwnerKey();
        SqlStatement q(store(),
                       "SELECT image FROM contacts WHERE user = :owned COLLATE NOCASE AND contact = :nm_c "
                       "COLLATE NOCASE");
        q.Bind(":owned", owner).Bind(":nm_c", nick);
        if (!q.Step()) return QImage();
        return rows::DecodePicture(q.Blob("image"));
    });
}

int32_t ContactBook::UpdateContactImageInDb(const QImage& picture, const QString& nick) {
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        const std::vector<uint8_t> bytes = rows::EncodePicture(picture);
        SqlStatement q(store(), "UPDATE contacts SET image = :img WHERE contact = :contact COLLATE NOCASE");
        q.BindBlob(":img", bytes).Bind(":contact", nick).Execute();
        return 0;
    });
}

void ContactBook::GetContactsFromDb(std::vector<Contact>& list) {
    QString failure;
    const bool read = dm_.InStore<bool>(
        false,
        [&](StoreScope& store) -> bool {
            const QString owner = dm_.CurrentOwnerKey();
            const QString self = dm_.CurrentUser().username;
            SqlStatement q(store(),
                           "SELECT * FROM contacts WHERE user = :owner COLLATE NOCASE AND contact <> :usern "
                           "COLLATE NOCASE");
            q.Bind(":owner", owner).Bind(":usern", self);
            while (q.Step()) {
                Contact c;
                FillContact(c, q);
                list.push_back(std::move(c));
            }
            return true;
        },
        &failure);
    // Shown after the lock is released: the message box may need the GUI thread. After shutdown
    // the closed store is no failure to show.
    if (read || dm_.shutDown_) return;
    dm_.Notify(QStringLiteral("Problema obteniendo datos.\n\n") + failure);
}
