// The virtual-unit registry: registration, the list with 64-bit capacities, deletion and the lock
// state that the password prompt keeps per unit file name.
#include <fstream>

#include "data/UnitRegistry.h"
#include "tests/data/StoreFixture.h"
#include "tests/data/TdataTestPeer.h"

namespace fs = std::filesystem;
using storetest::StoreTest;

class UnitsTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        fs::create_directories(docs / "a");
        fs::create_directories(docs / "b");
        LogIn(1, "ana", "pw");
    }
    QString MakeUnit(const std::string& rel) {
        const fs::path p = docs.path() / rel;
        std::ofstream(p) << "unit";
        return QString::fromStdString(p.string());
    }
};

TEST_F(UnitsTest, RegistrationListAndDeletionPerUser) {
    const QString one = MakeUnit("a/one.kxvu");
    const QString big = MakeUnit("a/big_unit.kxvu");
    const QString missing = QString::fromStdString((docs.path() / "a/none.kxvu").string());

    EXPECT_TRUE(module->Units().RegisterVU(one, "One", 1024));
    EXPECT_TRUE(module->Units().RegisterVU(big, "", 5000000000LL));
    EXPECT_FALSE(module->Units().RegisterVU(missing, "Missing", 1));
    // A folder at the path is no unit file; a link to a unit file is.
    EXPECT_FALSE(module->Units().RegisterVU(QString::fromStdString((docs / "b").string()), "Folder", 1));
    fs::create_symlink(docs / "a" / "one.kxvu", docs / "b" / "link.kxvu");
    EXPECT_TRUE(
        module->Units().RegisterVU(QString::fromStdString((docs / "b" / "link.kxvu").string()), "Link", 1));
    raw.ExecScript("DELETE FROM vus WHERE name = 'Link'");
    EXPECT_TRUE(module->Units().RegisterVU(one, "Again", 1)) << "already registered: nothing written";
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus"), 2);

    // Another local user gets rows of its own, even for the same file.
    LogIn(2, "eve", "pw");
    EXPECT_TRUE(module->Units().GetVUList().empty());
    EXPECT_TRUE(module->Units().RegisterVU(one, "Eve's", 2147483648LL));
    ASSERT_EQ(module->Units().GetVUList().size(), 1u);
    EXPECT_EQ(module->Units().GetVUList()[0].size, -2147483647 - 1);
    LogIn(1, "ana", "pw");

    const auto list = module->Units().GetVUList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "One");
    EXPECT_EQ(list[0].path, one);
    EXPECT_EQ(list[0].size, 1024);
    EXPECT_EQ(list[0].currsize, 0);
    EXPECT_EQ(list[1].name, "") << "an empty name is listed";
    EXPECT_EQ(list[1].size, 705032704) << "the low 32 bits of 5,000,000,000";
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus WHERE size = '5000000000'"), 1);

    // A unit marked deleted is hidden; a stored size that is not a number spoils the whole list.
    raw.ExecScript("UPDATE vus SET isdelete = 1 WHERE name = 'One'");
    ASSERT_EQ(module->Units().GetVUList().size(), 1u);
    raw.ExecScript("UPDATE vus SET currsize = '12ab' WHERE name = ''");
    EXPECT_TRUE(module->Units().GetVUList().empty());
    raw.ExecScript("UPDATE vus SET isdelete = 0, currsize = '0'");

    // Deletion: only this user's rows of exactly this path (ASCII case aside); "_" is no wildcard.
    const QString lookalike = MakeUnit("a/bigXunit.kxvu");
    ASSERT_TRUE(module->Units().RegisterVU(lookalike, "Lookalike", 1));
    EXPECT_TRUE(
        TdataTestPeer::DeleteVU(*module, QString::fromStdString((docs.path() / "a/nothing.kxvu").string())));
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus"), 4);
    EXPECT_TRUE(TdataTestPeer::DeleteVU(*module, QString(big).replace("big_unit", "BIG_UNIT")));
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus WHERE user = 1 AND name = 'Lookalike'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus WHERE user = 1"), 2);
    EXPECT_TRUE(TdataTestPeer::DeleteVU(*module, one));
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus WHERE user = 1"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus WHERE user = 2"), 1) << "eve's row of the same file stays";
}

TEST_F(UnitsTest, PathSpelledInAnotherCaseIsAnotherRegistration) {
    const QString one = MakeUnit("a/Vault.kxvu");
    const QString upper = MakeUnit("a/VAULT.kxvu");
    EXPECT_TRUE(module->Units().RegisterVU(one, "v", 1));
    EXPECT_TRUE(module->Units().RegisterVU(upper, "V", 1));
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus"), 2);
    fs::remove(docs.path() / "a/Vault.kxvu");
    EXPECT_TRUE(module->Units().RegisterVU(one, "v", 1)) << "registered before: no existence test";
}

TEST_F(UnitsTest, LockStateFollowsTheFileNameTheVaultScreenPasses) {
    const QString a = MakeUnit("a/safe.kxvu");
    const QString b = MakeUnit("b/safe.kxvu");
    const QString other = MakeUnit("b/other.kxvu");
    ASSERT_TRUE(module->Units().RegisterVU(a, "A", 10));
    ASSERT_TRUE(module->Units().RegisterVU(other, "O", 10));

    // The vault screens and the registry derive the key with the same helper.
    const QString key = UnitRegistry::VUNameFile(a);
    EXPECT_EQ(key, "safe.kxvu");
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus WHERE namefile = 'safe.kxvu'"), 1);

    EXPECT_EQ(module->Units().GetVUAttempts(key), 0);
    EXPECT_EQ(module->Units().GetVULockTime(key), 0.0);
    EXPECT_EQ(module->Units().GetVUDeleted(key), 0);

    EXPECT_TRUE(module->Units().SetVUAttempts(key, 5));
    EXPECT_TRUE(module->Units().SetVULocked(key, true));
    EXPECT_TRUE(module->Units().SetVULockTime(key, 45123.75));
    EXPECT_EQ(module->Units().GetVUAttempts(key), 5);
    EXPECT_EQ(module->Units().GetVULockTime(key), 45123.75);
    EXPECT_EQ(module->Units().GetVUAttempts(UnitRegistry::VUNameFile(other)), 0)
        << "another unit keeps its own state";
    EXPECT_TRUE(module->Units().SetVUAttempts(key, 65535));
    EXPECT_EQ(module->Units().GetVUAttempts(key), 65535);

    // Two units with the same file name share one lock state.
    ASSERT_TRUE(module->Units().RegisterVU(b, "B", 10));
    EXPECT_TRUE(module->Units().SetVUAttempts(key, 2));
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM vus WHERE namefile = 'safe.kxvu' AND attempt = 2"), 2);

    // Another user's state is separate.
    LogIn(2, "eve", "pw");
    EXPECT_EQ(module->Units().GetVUAttempts(key), 0);
    EXPECT_TRUE(module->Units().SetVUAttempts(key, 9)) << "no row: the statement ran";
    LogIn(1, "ana", "pw");
    EXPECT_EQ(module->Units().GetVUAttempts(key), 2);

    raw.ExecScript("UPDATE vus SET isdelete = 1 WHERE name = 'O'");
    EXPECT_EQ(module->Units().GetVUDeleted("other.kxvu"), 1);
    EXPECT_EQ(module->Units().GetVUDeleted("none.kxvu"), 0);
}

TEST_F(UnitsTest, FailuresAreTellableFromZero) {
    raw.ExecScript("DROP TABLE vus");
    EXPECT_EQ(module->Units().GetVUAttempts("x.kxvu"), -1);
    EXPECT_EQ(module->Units().GetVUDeleted("x.kxvu"), -1);
    EXPECT_EQ(module->Units().GetVULockTime("x.kxvu"), 0.0);
    EXPECT_FALSE(module->Units().SetVULockTime("x.kxvu", 1.0));
    EXPECT_FALSE(module->Units().SetVUAttempts("x.kxvu", 1));
    EXPECT_FALSE(module->Units().SetVULocked("x.kxvu", true));
    EXPECT_FALSE(TdataTestPeer::DeleteVU(*module, "/x.kxvu"));
    EXPECT_TRUE(module->Units().GetVUList().empty());
    EXPECT_FALSE(module->Units().RegisterVU(MakeUnit("a/x.kxvu"), "x", 1));
}

TEST(UnitFileName, FileNamePartOfAPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ana/units/safe.kxvu", "safe.kxvu"},
        {"safe.kxvu", "safe.kxvu"},
        {"/home/ana/units/", ""},
        {"rel/dir/x y.kxvu", "x y.kxvu"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(UnitRegistry::VUNameFile(path), name) << path;
}
