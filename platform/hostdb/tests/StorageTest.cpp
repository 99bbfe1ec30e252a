// The installation's file on its disk: a file that is not an installation is refused untouched, a new
// installation is made whole or not at all (a kill -9 at any moment of it), and a failure of the storage
// (a full disk, a read-only file or folder, a journal, a damaged file) is told in the clerk's words,
// naming the file, the session left outside any transaction with nothing of the save written.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/OutsideDatabase.h"
#include "platform/hostdb/StorageFailures.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

QByteArray sha256(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// The message of what `action` threw, empty when it threw nothing.
QString failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const rtl::EDBEngineError& e) {
        return e.Message();
    }
    return {};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// An installation of the schema alone, made and closed.
void makeInstallation(const QString& path) {
    Connection::open(path, false);
}

int tablesDescribed(Connection& c) {
    return c.selectValue("SELECT COUNT(*) FROM ALL_TAB_COLUMNS").toInt();
}

// The files of a folder, hidden ones too.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// An empty file, a folder, another program's database and random bytes are refused before anything
// writes to them: ORA-01122 naming the file and what it is, the file byte for byte as it was and
// nothing made beside it.
TEST(InstallationFile, WhatIsNoInstallationIsRefusedUntouched) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* cause;
    };
    const Case cases[] = {
        {"empty", [](const QString& p) { writeFile(p, {}); }, "o arquivo está vazio"},
        {"folder", [](const QString& p) { QDir().mkpath(p); }, "é uma pasta"},
        {"other program's database",
         [](const QString& p) {
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &db);
             sqlite3_exec(db, "CREATE TABLE agenda (nome TEXT, telefone TEXT); INSERT INTO agenda VALUES ('Ana', '1234')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "é um banco de dados de outro programa"},
        {"random bytes",
         [](const QString& p) {
             QByteArray bytes(8192, '\0');
             QRandomGenerator gen(164);
             for (char& b : bytes) b = char(gen.bounded(256));
             writeFile(p, bytes);
         },
         "o conteúdo não é um banco de dados"},
        {"a text file", [](const QString& p) { writeFile(p, "CODIGO;NOME\n1;Ana\n"); }, "o conteúdo não é um banco de dados"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString path = dir.filePath(QString::fromLatin1(k.name).replace(u' ', u'_') + ".db");
        k.make(path);
        const QByteArray before = QFileInfo(path).isDir() ? QByteArray("<folder>") : sha256(path);
        for (const bool withDemo : {true, false}) {
            const QString text = failure([&] { Connection::open(path, withDemo); });
            EXPECT_TRUE(text.startsWith("ORA-01122: ")) << text.toStdString();
            EXPECT_TRUE(text.contains(path)) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(k.cause))) << text.toStdString();
        }
        EXPECT_TRUE(failure([&] { Connection::logon(path, "DEMO", "x"); }).startsWith("ORA-"));
        EXPECT_EQ(QFileInfo(path).isDir() ? QByteArray("<folder>") : sha256(path), before);
        const QString base = QFileInfo(path).fileName();
        for (const QString& f : filesIn(dir.path()))
            EXPECT_FALSE(f.startsWith(base + "-") || f.startsWith("." + base)) << "made beside it: " << f.toStdString();
    }
}

// A damaged installation (its first page overwritten) is refused as damaged, naming the file, untouched.
TEST(InstallationFile, ADamagedFileIsToldAsDamaged) {
    QTemporaryDir dir;
    const QString path = dir.filePath("danificada.db");
    makeInstallation(path);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);
        f.write(QByteArray(3000, '\x5a'));
    }
    const QByteArray before = sha256(path);
    const QString text = failure([&] { Connection::open(path, false); });
    EXPECT_TRUE(text.startsWith("ORA-01578: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(path) && text.contains("danificado")) << text.toStdString();
    EXPECT_EQ(sha256(path), before);
}

namespace {

// Another program's database in write-ahead-log mode, closed: its file says so, no log beside it.
void makeOtherProgramsLogged(const QString& p) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(p).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE agenda (nome TEXT); INSERT INTO agenda VALUES ('Ana')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// An installation damaged past its dictionary: the check reads it, the first statement over the rest
// meets the damage.
void makeDamagedPastTheDictionary(const QString& p) {
    makeInstallation(p);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    for (qint64 at = 8 * 4096; at + 4096 <= size; at += 4 * 4096) {
        f.seek(at);
        f.write(QByteArray(4096, '\x5a'));
    }
}

}  // namespace

// A file that is refused (damaged, or another program's database, in either journal mode) leaves its
// folder as it was: no log, no shared-memory index, nothing else made beside it; and a refused file its
// own program has open keeps the journals that program made.
TEST(InstallationFile, ARefusedFileLeavesNothingBesideIt) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* code;
    };
    const Case cases[] = {
        {"damaged at its first page",
         [](const QString& p) {
             makeInstallation(p);
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(100);
             f.write(QByteArray(3000, '\x5a'));
         },
         "ORA-01578: "},
        {"damaged past its dictionary", makeDamagedPastTheDictionary, "ORA-01578: "},
        {"other program's logged database", makeOtherProgramsLogged, "ORA-01122: "},
        {"other program's database",
         [](const QString& p) {
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &db);
             sqlite3_exec(db, "CREATE TABLE agenda (nome TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "ORA-01122: "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("arquivo.db");
        k.make(path);
        const QStringList listing = filesIn(dir.path());
        const QByteArray before = sha256(path);
        for (const bool withDemo : {false, true}) {
            const QString text = failure([&] {
                auto c = Connection::open(path, withDemo);
                c->selectValue("SELECT COUNT(*) FROM ALL_TAB_COLUMNS");
                c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO");
            });
            EXPECT_TRUE(text.startsWith(QString::fromLatin1(k.code)) && text.contains(path)) << text.toStdString();
        }
        EXPECT_TRUE(failure([&] { Connection::logon(path, "DEMO", "x"); }).startsWith("ORA-"));
        EXPECT_EQ(filesIn(dir.path()).join(u' '), listing.join(u' '));
        EXPECT_EQ(sha256(path), before);
    }

    // The other program at work on its database: its log and index stay where it has them.
    QTemporaryDir dir;
    const QString path = dir.filePath("agenda.db");
    makeOtherProgramsLogged(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO agenda VALUES ('Bia')", nullptr, nullptr, nullptr), SQLITE_OK);
    const QStringList listing = filesIn(dir.path());
    ASSERT_TRUE(listing.contains("agenda.db-wal") && listing.contains("agenda.db-shm")) << listing.join(u' ').toStdString();
    EXPECT_TRUE(failure([&] { Connection::open(path, false); }).startsWith("ORA-01122: "));
    EXPECT_EQ(filesIn(dir.path()).join(u' '), listing.join(u' '));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM agenda", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A journal beside the file that SQLite cannot open (a folder where its log goes) or that is damaged is
// named, the file and the journal left as they were; a shared-memory
// index overwritten with rubbish is rebuilt by SQLite from the log, and the installation reads as it was.
TEST(InstallationFile, AJournalThatCannotBeOpenedIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("diario.db");
    makeInstallation(path);
    ASSERT_TRUE(QDir().mkpath(path + "-wal"));
    const QString text = failure([&] { Connection::open(path, false)->selectValue("SELECT COUNT(*) FROM DUAL"); });
    EXPECT_TRUE(text.startsWith("ORA-00313: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(path + "-wal")) << text.toStdString();
    QDir(path + "-wal").removeRecursively();

    // A log whose header is no log's: SQLite would take it for empty and write over it.
    QByteArray rubbish(4096, '\0');
    QRandomGenerator gen(313);
    for (char& b : rubbish) b = char(gen.bounded(256));
    writeFile(path + "-wal", rubbish);
    const QByteArray file = sha256(path), log = sha256(path + "-wal");
    const QString damaged = failure([&] { Connection::open(path, false); });
    EXPECT_TRUE(damaged.startsWith("ORA-00313: ") && damaged.contains(path + "-wal") && damaged.contains("danificado"))
        << damaged.toStdString();
    EXPECT_EQ(sha256(path), file);
    EXPECT_EQ(sha256(path + "-wal"), log);
    QFile::remove(path + "-wal");

    auto c = Connection::open(path, false);
    const int described = tablesDescribed(*c);
    c->execute("CREATE TABLE VELDA_VEN.TESTE_DIARIO (ID NUMBER(10))");
    c->execute("INSERT INTO VELDA_VEN.TESTE_DIARIO (ID) VALUES (7)");
    c->commit();
    writeFile(path + "-shm", QByteArray(32768, '\x33'));
    EXPECT_EQ(c->selectValue("SELECT ID FROM VELDA_VEN.TESTE_DIARIO").toInt(), 7);
    c.reset();
    auto again = Connection::open(path, false);
    EXPECT_EQ(again->selectValue("SELECT ID FROM VELDA_VEN.TESTE_DIARIO").toInt(), 7);
    EXPECT_EQ(tablesDescribed(*again), described + 1);
}

// A new installation is made whole or not at all: a kill -9 at 30 moments of its making, spread over
// the growth of the file being made, leaves either no installation or a whole one, and the next session
// makes it (or opens it) whole, the creation's leftovers cleared away.
TEST(InstallationFile, AKillHalfWayThroughTheMakingLeavesNoHalfInstallation) {
    QTemporaryDir dir;
    const QString clean = dir.filePath("inteira.db");
    makeInstallation(clean);
    const qint64 size = QFileInfo(clean).size();
    int whole = 0;
    {
        auto c = Connection::open(clean, false);
        whole = tablesDescribed(*c);
    }
    ASSERT_GT(whole, 0);
    QRandomGenerator gen(4164);
    int none = 0, made = 0;
    for (int attempt = 0; attempt < 30; ++attempt) {
        SCOPED_TRACE(attempt);
        const QString path = dir.filePath(QStringLiteral("nova%1.db").arg(attempt));
        const QString building = dir.filePath(QStringLiteral(".nova%1.db.criando.").arg(attempt));
        // The moment: when the file being made has reached a point of its growth, or at once.
        const qint64 at = attempt == 0 ? 0 : gen.bounded(size + size / 4);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                Connection::open(path, false);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        int status = 0;
        for (;;) {
            if (::waitpid(child, &status, WNOHANG) == child) break;
            QFileInfo f(building + QString::number(child));
            if (f.exists() && f.size() >= at && at < size) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            if (at >= size && QFileInfo::exists(path)) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
        }
        // The next session opens the installation the kill left, whole, or makes it whole.
        (QFileInfo::exists(path) ? made : none) += 1;
        auto next = Connection::open(path, false);
        EXPECT_EQ(tablesDescribed(*next), whole) << "a half-made installation";
        next.reset();
        for (const QString& f : filesIn(dir.path()))
            EXPECT_FALSE(f.startsWith(QStringLiteral(".nova%1.db").arg(attempt))) << "left beside: " << f.toStdString();
    }
    EXPECT_EQ(none + made, 30);
    EXPECT_GT(none, 0) << "no kill came before the installation was in place";
}

// A save of three writes and its commit, on an installation file whose disk fills up at each of them:
// the clerk reads the disk-full message naming the file; nothing of the save is there; the session is
// outside any transaction, its datasets told of the undo; the clerk's next try goes through.
TEST(StorageFailure, TheDiskFullAtEachWriteOfASave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cheia.db");
    auto c = Connection::open(path, false);
    c->execute("CREATE TABLE VELDA_VEN.TESTE_NOTA (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(15,2))");
    c->execute("CREATE SEQUENCE VELDA_VEN.SEQ_TESTE_NOTA START WITH 1");
    c->execute("INSERT INTO VELDA_VEN.TESTE_NOTA (ID, VALOR) VALUES (100, 1)");
    c->commit();
    const auto rows = [&] {
        return c->selectValue("SELECT COUNT(*) || '/' || SUM(VALOR) FROM VELDA_VEN.TESTE_NOTA").toString();
    };
    const QString before = rows();
    const auto save = [&] {
        c->execute("INSERT INTO VELDA_VEN.TESTE_NOTA (ID, VALOR) SELECT VELDA_VEN.SEQ_TESTE_NOTA.NEXTVAL, 10 FROM DUAL");
        c->execute("BEGIN UPDATE VELDA_VEN.TESTE_NOTA SET VALOR = VALOR + 1 WHERE ID = 100; "
                   "INSERT INTO VELDA_VEN.TESTE_NOTA (ID, VALOR) VALUES (200, 5); END;");
        c->commit();
    };
    setDiskFullAt(*c, 0);
    save();
    const int writes = writesSince(*c);
    const QString after = rows();
    EXPECT_EQ(writes, 4);  // the insert, the block's update and insert, the commit
    EXPECT_EQ(after, "3/17");  // 100 raised to 2, the number drawn with 10, 200 with 5
    int undone = 0;
    const int listener = c->addTransactionListener([&](bool committed) { undone += committed ? 0 : 1; });
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        c->execute("DELETE FROM VELDA_VEN.TESTE_NOTA WHERE ID <> 100");
        c->execute("UPDATE VELDA_VEN.TESTE_NOTA SET VALOR = 1");
        c->commit();
        undone = 0;
        setDiskFullAt(*c, n);
        const QString text = failure(save);
        EXPECT_TRUE(text.startsWith("ORA-01114: ")) << text.toStdString();
        EXPECT_TRUE(text.contains(path) && text.contains("o disco está cheio")) << text.toStdString();
        EXPECT_FALSE(c->inTransaction());
        EXPECT_EQ(undone, n == 1 ? 0 : 1) << "the datasets were not told of the undo";
        // The screen's rollback has nothing left to do and says nothing.
        EXPECT_EQ(failure([&] { c->rollback(); }), QString());
        setDiskFullAt(*c, 0);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(failure(save), QString());
        EXPECT_EQ(rows(), after);
        EXPECT_FALSE(c->inTransaction());
    }
    c->removeTransactionListener(listener);
}

// A commit the storage refuses outright (SQLite's own failure, not the tests' full disk): a statement
// that runs while a file beside the installation is missing its room... stands for a real full disk in
// bench/run_falhas' hand run. Here: the transaction a commit found undone under it is told, not
// "cannot commit".
TEST(StorageFailure, ATransactionUndoneUnderTheSessionIsToldAtCommit) {
    QTemporaryDir dir;
    const QString path = dir.filePath("desfeita.db");
    auto c = Connection::open(path, false);
    c->execute("CREATE TABLE VELDA_VEN.TESTE_NOTA (ID NUMBER(10) PRIMARY KEY)");
    c->execute("INSERT INTO VELDA_VEN.TESTE_NOTA (ID) VALUES (1)");
    ASSERT_TRUE(c->inTransaction());
    // SQLite ends the transaction behind the session's back, as it does on some I/O errors.
    sqlite3_exec(c->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    const QString text = failure([&] { c->commit(); });
    EXPECT_TRUE(text.startsWith("ORA-")) << text.toStdString();
    EXPECT_FALSE(text.contains("cannot commit")) << text.toStdString();
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.TESTE_NOTA").toInt(), 0);
    c->execute("INSERT INTO VELDA_VEN.TESTE_NOTA (ID) VALUES (2)");
    c->commit();
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.TESTE_NOTA").toInt(), 1);
}

namespace {

// Runs `body` as a clerk without the administrator's rights (root writes read-only files regardless):
// as user nobody in a process of its own when the tests run as root. Returns what body returned, its
// lines joined.
QStringList asClerk(const QString& folder, const std::function<QStringList()>& body) {
    if (::geteuid() != 0) return body();
    ::chown(QFile::encodeName(folder).constData(), 65534, 65534);
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        ::chown(QFile::encodeName(QDir(folder).filePath(f)).constData(), 65534, 65534);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {"<no pipe>"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        QStringList out;
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            out << "<no clerk>";
        } else {
            try {
                out = body();
            } catch (const std::exception& e) {
                out << QStringLiteral("<threw %1>").arg(QString::fromLocal8Bit(e.what()));
            } catch (...) {
                out << "<threw>";
            }
        }
        const QByteArray bytes = out.join(u'\n').toUtf8();
        if (::write(pipeFds[1], bytes.constData(), bytes.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(bytes).split(u'\n');
}

// What a clerk's session does on the installation: opens it, reads, then tries a save; one line each.
QStringList readThenSave(const QString& path) {
    QStringList out;
    std::shared_ptr<Connection> c;
    out << failure([&] { c = Connection::open(path, false); });
    if (!c) return out;
    out << failure([&] { out << c->selectValue("SELECT NOME FROM VELDA_VEN.TESTE_LEITURA").toString(); });
    out << failure([&] {
        c->execute("UPDATE VELDA_VEN.TESTE_LEITURA SET NOME = 'mudou'");
        c->commit();
    });
    out << (c->inTransaction() ? "in a transaction" : "outside");
    return out;
}

void makeWithARow(const QString& path) {
    auto c = Connection::open(path, false);
    c->execute("CREATE TABLE VELDA_VEN.TESTE_LEITURA (NOME VARCHAR2(20))");
    c->execute("INSERT INTO VELDA_VEN.TESTE_LEITURA (NOME) VALUES ('lido')");
    c->commit();
}

}  // namespace

// A read-only installation file, or one in a read-only folder: what only reads goes on; a save is
// refused with ORA-00372 naming the file and what is read-only, nothing of it written, the session
// outside any transaction, the file as it was.
TEST(StorageFailure, AReadOnlyFileOrFolderReadsAndRefusesTheSave) {
    struct Case {
        const char* name;
        mode_t file, folder;
        const char* cause;
    };
    const Case cases[] = {
        {"read-only file", 0444, 0755, "o arquivo é somente leitura"},
        {"read-only folder", 0644, 0555, "é somente leitura (os diários da instalação não podem ser criados nela)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("instalacao.db");
        makeWithARow(path);
        const QByteArray before = sha256(path);
        ::chmod(QFile::encodeName(path).constData(), k.file);
        const QStringList got = asClerk(dir.path(), [&] {
            ::chmod(QFile::encodeName(dir.path()).constData(), k.folder);
            return readThenSave(path);
        });
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        ASSERT_EQ(got.size(), 5) << got.join(u'\n').toStdString();
        EXPECT_EQ(got[0], QString()) << "the open";
        EXPECT_EQ(got[1], "lido");
        EXPECT_EQ(got[2], QString()) << "the read";
        EXPECT_TRUE(got[3].startsWith("ORA-00372: ") && got[3].contains(path)) << got[3].toStdString();
        EXPECT_TRUE(got[3].contains(QString::fromUtf8(k.cause))) << got[3].toStdString();
        EXPECT_EQ(got[4], "outside");
        EXPECT_EQ(sha256(path), before);
    }
}

// A file made writable again after sessions used it read-only saves at once, whatever journals those
// sessions left beside it read-only.
TEST(StorageFailure, AFileMadeWritableAgainSavesDespiteReadOnlyLeftovers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("instalacao.db");
    makeWithARow(path);
    ::chmod(QFile::encodeName(path).constData(), 0444);
    // The leftovers a read-only time leaves, read-only as their file was.
    writeFile(path + "-shm", {});
    ::chmod(QFile::encodeName(path + "-shm").constData(), 0444);
    const QStringList got = asClerk(dir.path(), [&] {
        QStringList out = readThenSave(path);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        out << readThenSave(path);
        return out;
    });
    ASSERT_EQ(got.size(), 10) << got.join(u'\n').toStdString();
    EXPECT_TRUE(got[3].startsWith("ORA-00372: ")) << got[3].toStdString();
    EXPECT_EQ(got[5], QString()) << "the open made writable";
    EXPECT_EQ(got[8], QString()) << "the save made writable";
    EXPECT_EQ(got[9], "outside");
    auto c = Connection::open(path, false);
    EXPECT_EQ(c->selectValue("SELECT NOME FROM VELDA_VEN.TESTE_LEITURA").toString(), "mudou");
}

// A new installation where no file can be made: the clerk reads which folder refuses it (a read-only
// one, one that is not there), not that the file does not exist; nothing is made, the folder as it was.
TEST(StorageFailure, AnInstallationAFolderRefusesNamesTheFolder) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString path = QDir(folder).filePath("nova.db");
    const QStringList got = asClerk(folder, [&] {
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        QStringList out;
        for (const bool withDemo : {false, true}) out << failure([&] { Connection::open(path, withDemo); });
        return out;
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ASSERT_EQ(got.size(), 2) << got.join(u'\n').toStdString();
    for (const QString& text : got) {
        EXPECT_TRUE(text.startsWith("ORA-00372: ")) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("a pasta \"%1\" é somente leitura").arg(folder))) << text.toStdString();
        EXPECT_TRUE(text.contains(path) && text.contains("A instalação não foi criada.")) << text.toStdString();
        EXPECT_FALSE(text.contains("não existe")) << text.toStdString();
    }
    EXPECT_EQ(filesIn(folder), QStringList());

    const QString missing = dir.filePath("nao-ha/nova.db");
    const QString text = failure([&] { Connection::open(missing, false); });
    EXPECT_TRUE(text.startsWith("ORA-01157: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("a pasta \"%1\" não existe").arg(dir.filePath("nao-ha"))) &&
                text.contains("A instalação não foi criada."))
        << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nao-ha")));
}

// Another program's database the system writes into through its own SQL (the document manager's NFS-e
// table) is opened as what it is: used, its journal left as its program keeps it; a missing one is not made.
TEST(InstallationFile, AnOutsideDatabaseIsOpenedAsOneAndNeverMade) {
    QTemporaryDir dir;
    const QString path = dir.filePath("edocnfse.db");
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "CREATE TABLE \"TspdNFSe\" (\"nrps\" TEXT, \"situacao\" TEXT); INSERT INTO \"TspdNFSe\" VALUES ('31', "
                     "'REJEITADA')", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_TRUE(failure([&] { Connection::open(path, false); }).startsWith("ORA-01122: "));
    {
        auto c = openOutsideDatabase(path);
        c->execute("UPDATE \"TspdNFSe\" SET \"situacao\" = 'ENVIADA' WHERE \"nrps\" = '31'");
        c->commit();
        EXPECT_EQ(c->selectValue("SELECT \"situacao\" FROM \"TspdNFSe\"").toString(), "ENVIADA");
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(c->handle(), "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
        sqlite3_finalize(st);
    }
    const QString missing = dir.filePath("nenhum.db");
    EXPECT_TRUE(failure([&] { openOutsideDatabase(missing); }).startsWith("ORA-12154: "));
    EXPECT_FALSE(QFileInfo::exists(missing));
}
