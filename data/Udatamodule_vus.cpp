// The virtual-unit registry: each user's unit files and the lock state the password prompt keeps.
#include <system_error>

#include "data/Udatamodule.h"
#include "data/Udatamodule_store.h"
#include "data/UnitRegistry.h"
#include "data/Usqlite.h"

namespace {

// A stored size: decimal text of a signed 64-bit number, handed out as its low 32 bits.
int32_t LowBitsOfDecimal(const QString& text) {
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok) throw SqlError("a stored size is not a decimal number");
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

}  // namespace

QString UnitRegistry::VUNameFile(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

bool UnitRegistry::RegisterVU(const QString& path, const QString& name, int64_t capacity) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const int32_t user = dm_.CurrentUser().id_user;
        SqlDatabase& db = store();
        {
            // The exact text, letter case included: another spelling of the path is another row.
            SqlStatement q(db, "SELECT path FROM vus WHERE user = :user");
            q.Bind(":user", user);
            while (q.Step())
                if (q.Text("path") == path) return true;
        }
        // A unit is a file: a folder (or anything else) at the path is no unit to register.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(path.toStdString()), ec)) return false;
        SqlStatement ins(db,
                         "INSERT INTO vus (path, user, name, namefile, locktime, attempt, islocked, "
                         "isdelete, size, currsize) "
                         "VALUES (:ruta, :usuario, :nombre, :nf, :lt, :at, :ilock, :idel, :size, :currsize)");
        ins.Bind(":usuario", user)
            .Bind(":ruta", path)
            .Bind(":nombre", name)
            .Bind(":nf", VUNameFile(path))
            .Bind(":lt", 0.0)
            .Bind(":at", 0)
            .Bind(":size", QString::number(capacity))
            .Bind(":currsize", QStringLiteral("0"))
            .Bind(":ilock", false)
            .Bind(":idel", false);
        ins.Execute();
        return true;
    });
}

std::vector<VUEntry> UnitRegistry::GetVUList() {
    return dm_.InStore<std::vector<VUEntry>>({}, [&](StoreScope& store) -> std::vector<VUEntry> {
        const int32_t user = dm_.CurrentUser().id_user;
        SqlStatement q(store(), "SELECT * FROM vus WHERE user = :user");
        q.Bind(":user", user);
        std::vector<VUEntry> list;
        while (q.Step()) {
            if (q.Int("isdelete") != 0) continue;
            VUEntry e;
            e.name = q.Text("name");
            e.path = q.Text("path");
            e.size = LowBitsOfDecimal(q.Text("size"));
            e.currsize = LowBitsOfDecimal(q.Text("currsize"));
            list.push_back(std::move(e));
        }
        return list;
    });
}

double UnitRegistry::GetVULockTime(const QString& fileName) {
    return dm_.InStore<double>(0.0, [&](StoreScope& store) -> double {
        const int32_t user = dm_.CurrentUser().id_user;
        SqlStatement q(store(), "SELECT locktime FROM vus WHERE user = :usr AND namefile = :nf");
        q.Bind(":usr", user).Bind(":nf", fileName);
        return q.Step() ? q.Double("locktime") : 0.0;
    });
}

bool UnitRegistry::SetVULockTime(const QString& fileName, double lockTime) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const int32_t user = dm_.CurrentUser().id_user;
        SqlStatement q(store(), "UPDATE vus SET locktime = :lt WHERE user = :usr AND namefile = :nf");
        q.Bind(":lt", lockTime).Bind(":usr", user).Bind(":nf", fileName).Execute();
        return true;
    });
}

int32_t UnitRegistry::GetVUAttempts(const QString& fileName) {
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        const int32_t user = dm_.CurrentUser().id_user;
        SqlStatement q(store(), "SELECT attempt FROM vus WHERE user = :usr AND namefile = :nf");
        q.Bind(":usr", user).Bind(":nf", fileName);
        return q.Step() ? q.Int("attempt") : 0;
    });
}

bool UnitRegistry::SetVUAttempts(const QString& fileName, uint16_t count) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const int32_t user = dm_.CurrentUser().id_user;
        SqlStatement q(store(), "UPDATE vus SET attempt = :at WHERE user = :usr AND namefile = :nf");
        q.Bind(":at", static_cast<int32_t>(count)).Bind(":usr", user).Bind(":nf", fileName).Execute();
        return true;
    });
}

bool UnitRegistry::SetVULocked(const QString& fileName, bool locked) {
    return dm_.InStore<bool>(false, [&](StoreScope& store) -> bool {
        const int32_t user = dm_.CurrentUser().id_user;
        SqlStatement q(store(), "UPDATE vus SET islocked = :islock WHERE user = :usr AND namefile = :nf");
        q.Bind(":islock", locked).Bind(":usr", user).Bind(":nf", fileName).Execute();
        return true;
    });
}

int32_t UnitRegistry::GetVUDeleted(const QString& fileName) {
    return dm_.InStore<int32_t>(-1, [&](StoreScope& store) -> int32_t {
        const int32_t user = dm_.CurrentUser().id_user;
        SqlStatement q(store(), "SELECT isdelete FROM vus WHERE user = :usr AND namefile = :nf");
        q.Bind(":usr", user).Bind(":nf", fileName);
        return q.Step() && q.Int("isdelete") != 0 ? 1 : 0;
    });
}
