// The users table: the local users of this machine, their keys and their session tokens.
#include "data/Udatamodule.h"
#include "data/Udatamodule_rows.h"
#include "data/Udatamodule_store.h"
#include "data/UserAccounts.h"
#include "data/Usqlite.h"
#include "platform/Log.h"
#include "platform/SecretWipe.h"

// The row of the user named :usr, by user name or, when the text has an "@" (names have none), by
// e-mail address: the log-in field takes either.
#define USERS_ROW_MATCH \
    "(username = :usr COLLATE NOCASE OR (instr(:usr, '@') > 0 AND email = :usr COLLATE NOCASE))"

bool UserAccounts::IsUserInDb(const QString& userName) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        SqlStatement q(store(), "SELECT id_user FROM users WHERE " USERS_ROW_MATCH);
        q.Bind(":usr", userName);
        return q.Step();
    });
}

bool UserAccounts::InsertUserInDb(const ::CurrentUser& record, std::span<const uint8_t> pub,
                                  std::span<const uint8_t> prv, std::span<const uint8_t> dna) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const QString digest = PasswordDigest(record.password);
        const std::vector<uint8_t> picture = rows::EncodePicture(record.image);
        SqlStatement q(
            store(),
            "INSERT INTO users (id_user, username, email, showname, password, dna, token, image, pub, prv) "
            "VALUES (:id, :usr, :email, :show, :pw, :dna, :tok, :img, :pub, :prv)");
        q.Bind(":id", record.id_user)
            .Bind(":usr", record.username)
            .Bind(":email", record.email)
            .Bind(":show", record.showname)
            .Bind(":pw", digest)
            .BindBlob(":dna", dna)
            .Bind(":tok", record.token)
            .BindBlob(":img", picture)
            .BindBlob(":pub", pub)
            .BindBlob(":prv", prv);
        q.Execute();
        return true;
    });
}

bool UserAccounts::LoadUserFromDb(const QString& userName, const QString& password) {
    ::CurrentUser& user = dm_.currentUser_;
    user.password = password;
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        // Read the whole row first, so that a failure leaves CurrentUser as it was.
        SqlStatement q(store(), "SELECT * FROM users WHERE " USERS_ROW_MATCH);
        q.Bind(":usr", userName);
        if (!q.Step()) return false;
        ::CurrentUser row;
        row.id_user = q.Int("id_user");
        row.username = q.Text("username");
        row.token = q.Text("token");
        row.email = q.Text("email");
        row.showname = q.Text("showname");
        std::vector<uint8_t> dnaBlob = q.Blob("dna");
        std::vector<uint8_t> prvBlob = q.Blob("prv");
        const secrets::WipedOnExit wiped(dnaBlob, prvBlob);
        row.dna = rows::DnaFromBlob(dnaBlob).value_or(dna::Zero());
        row.prv = platform::SecureBuffer(prvBlob);
        row.image = rows::DecodePicture(q.Blob("image"));
        user.id_user = row.id_user;
        user.username = row.username;
        {
            std::lock_guard tk(dm_.tokenLock);
            user.token = row.token;
        }
        user.email = row.email;
        user.showname = row.showname;
        user.dna = row.dna;
        user.prv = std::move(row.prv);
        user.image = row.image;
        return true;
    });
}

int32_t UserAccounts::UpdateTokenInDb(const QString& userName, const QString& token) {
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        SqlStatement q(store(), "UPDATE users SET token = :tok WHERE " USERS_ROW_MATCH);
        q.Bind(":tok", token).Bind(":usr", userName).Execute();
        return 0;
    });
}

bool UserAccounts::CheckUserInDb(const QString& userName, const QString& password) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const QString digest = PasswordDigest(password);
        SqlStatement q(store(), "SELECT id_user FROM users WHERE " USERS_ROW_MATCH " AND password = :pw");
        q.Bind(":usr", userName).Bind(":pw", digest);
        return q.Step();
    });
}

int32_t UserAccounts::UpdateOwnImageInDb(const QImage& picture) {
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        const std::vector<uint8_t> bytes = rows::EncodePicture(picture);
        const QString user = dm_.CurrentUser().username;
        SqlDatabase& db = store();
        SqlTransaction tx(db);
        {
            SqlStatement q(db, "UPDATE users SET image = :img WHERE username = :usr COLLATE NOCASE");
            q.BindBlob(":img", bytes).Bind(":usr", user).Execute();
        }
        {
            SqlStatement q(db, "UPDATE contacts SET image = :img WHERE contact = :usr COLLATE NOCASE");
            q.BindBlob(":img", bytes).Bind(":usr", user).Execute();
        }
        tx.Commit();
        return 0;
    });
}
