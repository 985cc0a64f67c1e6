#pragma once
// The data module's own parts that its tests reach, and the store calls only tests make (kept here,
// beside the tests, rather than in the module).
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <utility>

#include "data/Udatamodule.h"
#include "data/Udatamodule_store.h"
#include "data/UserAccounts.h"
#include "data/Usqlite.h"
#include "platform/GuiThread.h"

struct TdataTestPeer {
    // The session record, writable: how tests and bench programs put a user in place without a
    // log-in (outside the module the record is read-only).
    static ::CurrentUser& User(Tdata& dm) { return dm.currentUser_; }
    static bool IsShutDown(const Tdata& dm) { return dm.shutDown_; }
    static QString GetServiceHost(const Tdata& dm) { return dm.GetServiceHost(); }
    static QString GetServiceCaFile(const Tdata& dm) { return dm.GetServiceCaFile(); }
    static QString GetHardwareId(const Tdata& dm) { return dm.GetHardwareId(); }
    static int32_t UpdateTokenInDb(Tdata& dm, const QString& userName, const QString& token) {
        return dm.Accounts().UpdateTokenInDb(userName, token);
    }
    static bool RenewTokenFromReply(Tdata& dm, const QString& method, const QJsonObject& reply,
                                    uint64_t order) {
        return dm.RenewTokenFromReply(method, reply, order);
    }
    static QJsonObject PostJson(Tdata& dm, const QJsonObject& body, const QString& method, uint64_t& order) {
        return dm.PostJson(body, method, order);
    }
    static KXMessage GetLastTimeMessage(Tdata& dm, int32_t serverId) {
        return dm.GetLastTimeMessage(serverId);
    }

    // The contact name of the first contacts row with this server id, read on the GUI thread as the
    // module's queries that run there; "" when none, on error or after shutdown.
    static QString GetContactNickByID(Tdata& dm, int32_t serverId) {
        QString result;
        if (dm.shutDown_) return result;
        platform::RunOnGuiThread([&] { result = dm.LookupContactNick(serverId); });
        return result;
    }
    // (contact, name) of the first row with this server id; two empty texts when none or on error.
    static std::pair<QString, QString> GetContactNamesByID(Tdata& dm, int32_t serverId) {
        return dm.InStore<std::pair<QString, QString>>(
            {}, [&](StoreScope& store) -> std::pair<QString, QString> {
                SqlStatement q(store(), "SELECT contact, name FROM contacts WHERE id_server = :id");
                q.Bind(":id", serverId);
                if (!q.Step()) return {};
                return {q.Text("contact"), q.Text("name")};
            });
    }
    // Marks the contact's unread messages to the user read; false on error.
    static bool MarkConversationReadInDb(Tdata& dm, int32_t contactId) {
        return dm.InStore<bool>(false, [&](StoreScope& store) -> bool {
            SqlStatement q(
                store(),
                "UPDATE messages SET status = :read WHERE owner = :ow AND (sender = :cnt AND status = "
                ":unread)");
            q.Bind(":read", StoredValue(MessageStatus::Read))
                .Bind(":unread", StoredValue(MessageStatus::Delivered))
                .Bind(":ow", dm.CurrentUser().id_user)
                .Bind(":cnt", contactId)
                .Execute();
            return true;
        });
    }
    // Removes the user's unit rows of this path (ASCII case aside); false on error.
    static bool DeleteVU(Tdata& dm, const QString& path) {
        return dm.InStore<bool>(false, [&](StoreScope& store) -> bool {
            SqlStatement q(store(), "DELETE FROM vus WHERE user = :user AND path = :path COLLATE NOCASE");
            q.Bind(":user", dm.CurrentUser().id_user).Bind(":path", path).Execute();
            return true;
        });
    }
};
