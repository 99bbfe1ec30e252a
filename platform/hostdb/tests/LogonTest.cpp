// Database users: a session of one's own only with the right password on an open account, the same
// refusal for an unknown user and a wrong password, and passwords kept only as salted hashes.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Users.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Few iterations: these tests log on many times. The count is the row's, the check the same.
constexpr int kFast = 1000;

// An installation file with the host's session open on it and two users, one of them locked.
class Logon : public ::testing::Test {
  protected:
    // Names are stored in capitals whatever the caller writes, so joao is looked up as JOAO below.
    // The ids 201 and 203 leave a gap that a later test relies on.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("instalacao.db");
        host = Connection::open(path, false);
        createUser(*host, "joao", "Segredo1", 201, kFast);
        createUser(*host, "PEDRO", "segredo3", 203, kFast);
        // Set directly in the table, because ALTER USER with ACCOUNT LOCK is not accepted, as a
        // test below shows.
        host->execute("UPDATE SYS.USUARIO_BANCO SET ACCOUNT_LOCKED = 1 WHERE USERNAME = 'PEDRO'");
        // The lock comes from a plain UPDATE and has to be committed before other sessions log on.
        host->commit();
    }
    // The name goes into the SQL text, since a column cannot be a bind, which also allows
    // expressions such as LENGTH(PASSWORD_HASH). The user is bound and must be given as stored, in
    // capitals.
    QVariant column(const QString& user, const QString& name) {
        Binds b{{"U", user}};
        return host->selectValue("SELECT " + name + " FROM SYS.USUARIO_BANCO WHERE USERNAME = :U", b);
    }
    // Logs on; the ORA code of the refusal, 0 on success. No refusal may show the password.
    int attempt(const QString& server, const QString& user, const QString& password,
                std::shared_ptr<Connection>* session = nullptr) {
        try {
            auto c = Connection::logon(server, user, password);
            // Without a place to keep it, the new session is released as soon as the attempt
            // returns.
            if (session) *session = c;
            return 0;
        } catch (const rtl::EDBEngineError& e) {
            // Every text contains the empty string, so the check would fail for an empty password.
            if (!password.isEmpty()) {
                EXPECT_FALSE(e.Message().contains(password)) << e.Message().toStdString();
            }
            // Changes only on a refusal; after a success it still holds the message of an earlier
            // one.
            lastMessage = e.Message();
            return e.ErrorCode();
        }
    }
    // Declared first and so destroyed last, after the host's connection on the file inside it.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<Connection> host;
    QString lastMessage;
};

struct LogonCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* user;
    const char* password;
    int code;  // 0: the session opens
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LogonCase. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const LogonCase& c, std::ostream* os) {
    *os << c.name;
}

class LogonCases : public Logon, public ::testing::WithParamInterface<LogonCase> {};

TEST_P(LogonCases, OpenOnlyForTheRightPasswordOfAnOpenAccount) {
    const LogonCase& c = GetParam();
    std::shared_ptr<Connection> session;
    EXPECT_EQ(attempt(path, c.user, c.password, &session), c.code);
    if (c.code == 1017) {
        // The whole text is compared, so an unknown user, a wrong password and a locked account
        // with a wrong password all read alike.
        EXPECT_EQ(lastMessage, "ORA-01017: invalid username/password; logon denied");
    }
    if (c.code == 28000) {
        EXPECT_EQ(lastMessage, "ORA-28000: the account is locked");
    }
    // Refused cases end here; what follows needs an open session.
    if (c.code != 0) return;
    ASSERT_TRUE(session);
    auto st = session->prepare("SELECT USER, UID FROM DUAL");
    st->execute();
    ASSERT_TRUE(st->next());
    // Fixed values are enough, since each case that succeeds logs on as JOAO.
    EXPECT_EQ(st->value(0).toString(), "JOAO");
    EXPECT_EQ(st->value(1).toInt(), 201);
    // The host's session keeps its own identity.
    EXPECT_EQ(host->userName(), "DEMO");
    // The host's connection was opened without a logon and is DEMO with id 101, though this table
    // has no such user.
    EXPECT_EQ(host->uid(), 101);
}

// The user name is trimmed and put in capitals, so " joao " is JOAO, while the password counts
// exactly, down to case and a trailing blank. The lock is reported only once the password is
// right: PEDRO gets 28000 with segredo3 but 1017 with errada.
INSTANTIATE_TEST_SUITE_P(Table, LogonCases,
                         ::testing::Values(LogonCase{"RightPassword", "JOAO", "Segredo1", 0},
                                           LogonCase{"UserInSmallLetters", " joao ", "Segredo1", 0},
                                           LogonCase{"WrongPassword", "JOAO", "segredo2", 1017},
                                           LogonCase{"PasswordInOtherCase", "JOAO", "segredo1", 1017},
                                           LogonCase{"PasswordWithABlankMore", "JOAO", "Segredo1 ", 1017},
                                           LogonCase{"EmptyPassword", "JOAO", "", 1017},
                                           LogonCase{"UnknownUser", "MARIA", "Segredo1", 1017},
                                           LogonCase{"EmptyUser", "", "Segredo1", 1017},
                                           LogonCase{"LockedRightPassword", "PEDRO", "segredo3", 28000},
                                           // A locked account is not told apart from a wrong guess.
                                           LogonCase{"LockedWrongPassword", "PEDRO", "errada", 1017}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Logon, OnlyAnExistingInstallationFileIsReached) {
    EXPECT_EQ(attempt(dir.filePath("outra.db"), "JOAO", "Segredo1"), 12154);
    // Connection::open creates a missing file, but a logon must not leave one behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("outra.db")));
    EXPECT_EQ(attempt(":memory:", "JOAO", "Segredo1"), 12154);
    EXPECT_EQ(attempt("", "JOAO", "Segredo1"), 12154);
}

TEST_F(Logon, ASessionOfItsOwnWhenTheHostHasTheFileClosed) {
    host.reset();
    std::shared_ptr<Connection> session;
    ASSERT_EQ(attempt(path, "joao", "Segredo1", &session), 0);
    // With the host's connection gone, the logon opens the file by itself and is not a second
    // session beside another.
    EXPECT_FALSE(session->isSecond());
    EXPECT_EQ(session->selectValue("SELECT USER FROM DUAL").toString(), "JOAO");
    EXPECT_EQ(attempt(path, "JOAO", "x"), 1017);
}

TEST_F(Logon, OnlySaltedHashesAreStored) {
    createUser(*host, "MARIA", "Segredo1", 202, kFast);  // the same password as JOAO's
    for (const char* user : {"JOAO", "MARIA"}) {
        SCOPED_TRACE(user);
        // Reads the full row, so a column added to the table later is searched too.
        auto st = host->prepare("SELECT * FROM SYS.USUARIO_BANCO WHERE USERNAME = :U");
        st->bind("U", QString::fromLatin1(user));
        st->execute();
        ASSERT_TRUE(st->next());
        for (int i = 0; i < st->columnCount(); ++i)
            EXPECT_FALSE(st->value(i).toString().contains("egredo", Qt::CaseInsensitive))
                << st->column(i).name.toStdString();
        EXPECT_EQ(column(user, "LENGTH(PASSWORD_HASH)").toInt(), 64);
        EXPECT_EQ(column(user, "LENGTH(PASSWORD_SALT)").toInt(), 32);
    }
    // A salt per user makes equal passwords give different hashes, so the table does not show that
    // JOAO and MARIA share one.
    EXPECT_NE(column("JOAO", "PASSWORD_SALT"), column("MARIA", "PASSWORD_SALT"));
    EXPECT_NE(column("JOAO", "PASSWORD_HASH"), column("MARIA", "PASSWORD_HASH"));
    // Nothing is committed here after createUser, so a new user has to be able to log on at once.
    EXPECT_EQ(attempt(path, "MARIA", "Segredo1"), 0);
}

TEST_F(Logon, AChangedPasswordReplacesTheOldOne) {
    const QVariant oldHash = column("JOAO", "PASSWORD_HASH");
    // The name may be written in small letters here too; the row changed is JOAO's.
    setUserPassword(*host, "joao", "Novo2", kFast);
    EXPECT_NE(column("JOAO", "PASSWORD_HASH"), oldHash);
    EXPECT_EQ(attempt(path, "JOAO", "Segredo1"), 1017);
    EXPECT_EQ(attempt(path, "JOAO", "Novo2"), 0);
    try {
        setUserPassword(*host, "NINGUEM", "Novo2", kFast);
        FAIL() << "a password was set for a user that does not exist";
    } catch (const rtl::EDBEngineError& e) {
        // Setting a password never creates the user: an unknown name is refused with ORA-01918.
        EXPECT_EQ(e.ErrorCode(), 1918);
    }
}

TEST_F(Logon, CreatingAUserThatExistsOrWithoutPasswordFails) {
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        int uid;
        int code;
    };
    // Each row breaks a single rule. Joao becomes JOAO and is taken, 201 is JOAO's id, and a name
    // of one blank is empty after trimming. The other values in the row are valid, so the code can
    // only come from that rule.
    const Case cases[] = {
        {"NameTaken", "Joao", "outra1", 300, 1920},
        {"UidTaken", "ANA", "outra1", 201, 1},
        {"NoPassword", "ANA", "", 300, 988},
        {"NoName", " ", "outra1", 300, 1935},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            createUser(*host, c.user, c.password, c.uid, kFast);
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "created";
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains("outra1"));
        }
    }
    // Still the two users of SetUp: no failed call left a row behind.
    EXPECT_EQ(host->selectValue("SELECT COUNT(*) FROM SYS.USUARIO_BANCO").toInt(), 2);
    // The refused call for Joao must not have replaced the existing password by outra1.
    EXPECT_EQ(attempt(path, "JOAO", "Segredo1"), 0);
}

TEST_F(Logon, CreateAndAlterUserStatementsSetThePassword) {
    // The unquoted name is stored as ANA, while the quoted password keeps its blank and its
    // capitals.
    host->execute("CREATE USER ana IDENTIFIED BY \"Senha Longa\"");
    // One above the highest id, 203; the free 202 is not filled.
    EXPECT_EQ(column("ANA", "USER_ID").toInt(), 204);  // the next id
    // The statement has no way to pass a count, so it takes the standard one instead of kFast.
    EXPECT_EQ(column("ANA", "PASSWORD_ITERATIONS").toInt(), kPasswordIterations);
    std::shared_ptr<Connection> session;
    ASSERT_EQ(attempt(path, "ANA", "Senha Longa", &session), 0);
    EXPECT_EQ(session->uid(), 204);
    EXPECT_EQ(attempt(path, "ANA", "senha longa"), 1017);

    host->execute("ALTER USER ANA IDENTIFIED BY Outra9");  // unquoted: kept as written
    EXPECT_EQ(attempt(path, "ANA", "Senha Longa"), 1017);
    EXPECT_EQ(attempt(path, "ANA", "Outra9"), 0);

    struct Bad {
        const char* sql;
        int code;
    };
    // The incomplete statements matter as much as the wrong names: a missing password gives 988
    // and a missing user name 1935, the same codes as createUser gives for empty values.
    const Bad bad[] = {
        {"CREATE USER ANA IDENTIFIED BY Terceira3", 1920},
        {"ALTER USER NINGUEM IDENTIFIED BY Terceira3", 1918},
        {"CREATE USER BIA IDENTIFIED BY", 988},
        {"ALTER USER ANA ACCOUNT LOCK", 3001},
        {"CREATE USER", 1935},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.sql);
        try {
            host->execute(b.sql);
            ADD_FAILURE() << "ran";
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), b.code) << e.Message().toStdString();
            // The password is part of the statement's text, so an error that quoted the statement
            // would reveal it.
            EXPECT_FALSE(e.Message().contains("Terceira3"));
        }
    }
    // None of the failed statements touched the password set before them.
    EXPECT_EQ(attempt(path, "ANA", "Outra9"), 0);
}

TEST(LogonDemo, TheDemoUsersHaveLogons) {
    auto demo = Connection::openMemory(true);
    // The join keeps only users that also have an employee row and are not locked. Ordering by id
    // makes the list below comparable as a whole.
    auto st = demo->prepare(
        "SELECT U.USERNAME, U.USER_ID, U.PASSWORD_ITERATIONS, F.CODIGO_FUNCIONARIO FROM SYS.USUARIO_BANCO U, "
        "VELDA_RH.FUNCIONARIO F WHERE F.USERNAME = U.USERNAME AND U.ACCOUNT_LOCKED = 0 ORDER BY U.USER_ID");
    st->execute();
    QStringList users;
    while (st->next()) {
        users << st->value(0).toString();
        // Demo users must carry at least the standard count; the small kFast is for rows made by
        // these tests.
        EXPECT_GE(st->value(2).toInt(), kPasswordIterations);
    }
    EXPECT_EQ(users, QStringList({"DEMO", "SUPERVISOR", "VENDAS1"}));
    // USER is the session's own name, so this ties the id in the table to the one the connection
    // reports. A missing row would give 0 and fail.
    EXPECT_EQ(demo->selectValue("SELECT USER_ID FROM SYS.USUARIO_BANCO WHERE USERNAME = USER").toInt(),
              demo->uid());
}

}  // namespace
