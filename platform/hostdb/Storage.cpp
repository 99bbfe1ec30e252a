#include "platform/hostdb/Storage.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/rtl/Exceptions.h"

namespace hostdb::storage {

namespace {

[[noreturn]] void raise(const QString& oraText) {
    throw rtl::EDBEngineError(oraText.mid(4, 5).toInt(), oraText);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

bool canWrite(const QString& path) {
    return ::access(native(path).constData(), W_OK) == 0;
}

bool exists(const QString& path) {
    struct stat st{};
    return ::lstat(native(path).constData(), &st) == 0;
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

bool readOnlyMount(const QString& folder) {
    struct statvfs v{};
    return ::statvfs(native(folder).constData(), &v) == 0 && (v.f_flag & ST_RDONLY);
}

QString systemText(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("o disco está cheio");
        case EACCES:
        case EPERM:
            return QStringLiteral("acesso negado");
        case EROFS:
            return QStringLiteral("o sistema de arquivos é somente leitura");
        case ENOENT:
            return QStringLiteral("o arquivo não existe");
        case EISDIR:
            return QStringLiteral("é uma pasta");
        case EIO:
            return QStringLiteral("falha de leitura ou gravação no dispositivo");
        default:
            return err ? QString::fromLocal8Bit(std::strerror(err)) : QStringLiteral("causa não informada pelo sistema");
    }
}

// Why the installation cannot be written: the first of its file system, the file, its folder (where
// SQLite makes the journals) and the journals beside it that refuses writes.
QString readOnlyCause(const QString& path) {
    const QString folder = folderOf(path);
    if (readOnlyMount(folder))
        return QStringLiteral("o sistema de arquivos da pasta \"%1\" está montado somente para leitura").arg(folder);
    if (exists(path) && !canWrite(path)) return QStringLiteral("o arquivo é somente leitura");
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString journal = path + QLatin1String(suffix);
        if (exists(journal) && !canWrite(journal))
            return QStringLiteral("o diário \"%1\" ao lado dele é somente leitura").arg(journal);
    }
    if (!canWrite(folder))
        return QStringLiteral("a pasta \"%1\" é somente leitura (os diários da instalação não podem ser criados nela)")
            .arg(folder);
    return QStringLiteral("a gravação foi recusada pelo sistema");
}

// A journal beside the file that is not what SQLite can use: a folder, a file it cannot read.
QString brokenJournal(const QString& path) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString journal = path + QLatin1String(suffix);
        if (!exists(journal)) continue;
        const QFileInfo info(journal);
        if (!info.isFile()) return QStringLiteral("\"%1\" não é um arquivo").arg(journal);
        if (::access(native(journal).constData(), R_OK) != 0)
            return QStringLiteral("o diário \"%1\" não pode ser lido (%2)").arg(journal, systemText(errno));
    }
    return {};
}

quint32 bigEndian(const uchar* b) {
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

// A log beside the file whose header is not a write-ahead log's (its magic, version and checksum):
// SQLite would take it for an empty log and write over it, losing without a word the commits it held.
bool damagedHeader(const QByteArray& head) {
    if (head.size() < 32) return true;
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    const quint32 magic = bigEndian(b);
    if ((magic & 0xfffffffe) != 0x377f0682 || bigEndian(b + 4) != 3007000) return true;
    const bool big = magic & 1;
    quint32 s0 = 0, s1 = 0;
    for (int i = 0; i < 24; i += 8) {
        const auto word = [&](int at) {
            return big ? bigEndian(b + at) : quint32(b[at]) | quint32(b[at + 1]) << 8 | quint32(b[at + 2]) << 16 | quint32(b[at + 3]) << 24;
        };
        s0 += word(i) + s1;
        s1 += word(i + 4) + s0;
    }
    return s0 != bigEndian(b + 24) || s1 != bigEndian(b + 28);
}

bool damagedLog(const QString& log) {
    QFile f(log);
    if (!f.exists() || f.size() == 0 || !f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(32);
    if (!damagedHeader(head)) return false;
    // A header another session is writing at this moment (a log begun again) reads differently the
    // second time: that log is alive, not damaged.
    f.seek(0);
    return f.read(32) == head;
}

QString notInstallation(const QString& path, const QString& cause) {
    return QStringLiteral("ORA-01122: o arquivo \"%1\" não é uma instalação deste sistema: %2. Nada foi alterado nele.")
        .arg(path, cause);
}

QString damaged(const QString& path) {
    return QStringLiteral("ORA-01578: o arquivo da instalação \"%1\" está danificado (blocos de dados corrompidos). "
                          "Restaure a última cópia de segurança.")
        .arg(path);
}

}  // namespace

QString diskFullText(const QString& path) {
    return QStringLiteral("ORA-01114: erro de E/S ao gravar no arquivo da instalação \"%1\": o disco está cheio "
                          "(não há espaço livre). A gravação não foi feita: libere espaço e tente novamente.")
        .arg(path);
}

QString failureText(const QString& path, sqlite3* db, const QString& message) {
    // Judged by SQLite's message, which belongs to the failure at hand (its codes may be of an earlier
    // call); the extended code and the system's errno only tell its cause.
    const int ext = db ? sqlite3_extended_errcode(db) : 0;
    const int err = db ? sqlite3_system_errno(db) : 0;
    const bool full = message.contains(QLatin1String("database or disk is full"));
    const bool io = message.contains(QLatin1String("disk I/O error"));
    const bool readOnly = message.contains(QLatin1String("attempt to write a readonly database"));
    const bool corrupt = message.contains(QLatin1String("database disk image is malformed"));
    const bool notDb = message.contains(QLatin1String("file is not a database"));
    const bool cantOpen = message.contains(QLatin1String("unable to open database file"));
    if (!full && !io && !readOnly && !corrupt && !notDb && !cantOpen) return {};
    if (full || ((io || cantOpen) && (err == ENOSPC || err == EDQUOT))) return diskFullText(path);
    // A file being made where no file can be made: the folder is the cause, not the file that is not
    // there yet (SQLite, refused, tries the file for reading and is left with "no such file").
    if (cantOpen && !exists(path)) {
        const QString folder = folderOf(path);
        if (!QFileInfo(folder).isDir())
            return QStringLiteral("ORA-01157: não é possível criar o arquivo da instalação \"%1\": a pasta \"%2\" não existe.")
                .arg(path, folder);
        if (readOnlyMount(folder))
            return QStringLiteral("ORA-00372: o arquivo da instalação \"%1\" não pode ser criado: o sistema de arquivos da "
                                  "pasta \"%2\" está montado somente para leitura.")
                .arg(path, folder);
        if (!canWrite(folder))
            return QStringLiteral("ORA-00372: o arquivo da instalação \"%1\" não pode ser criado: a pasta \"%2\" é somente "
                                  "leitura (%3).")
                .arg(path, folder, systemText(errno));
    }
    if (readOnly || ((io || cantOpen) && (err == EROFS || err == EACCES || err == EPERM)))
        return QStringLiteral("ORA-00372: o arquivo da instalação \"%1\" não pode ser alterado neste momento: %2.")
            .arg(path, readOnlyCause(path));
    if (corrupt) return damaged(path);
    if (notDb) return notInstallation(path, QStringLiteral("não é um banco de dados"));
    const QString journal = brokenJournal(path);
    if (!journal.isEmpty())
        return QStringLiteral("ORA-00313: falha ao abrir o diário da instalação \"%1\": %2.").arg(path, journal);
    const bool shm = ext == SQLITE_IOERR_SHMOPEN || ext == SQLITE_IOERR_SHMSIZE || ext == SQLITE_IOERR_SHMMAP ||
                     ext == SQLITE_IOERR_SHMLOCK;
    if (shm)
        return QStringLiteral("ORA-00313: falha ao abrir o diário da instalação \"%1-shm\": %2.").arg(path, systemText(err));
    if (cantOpen)
        return QStringLiteral("ORA-01157: não é possível abrir o arquivo da instalação \"%1\": %2.").arg(path, systemText(err));
    const bool reading = ext == SQLITE_IOERR_READ || ext == SQLITE_IOERR_SHORT_READ;
    return QStringLiteral("ORA-%1: erro de E/S ao %2 o arquivo da instalação \"%3\": %4.")
        .arg(reading ? QStringLiteral("01115") : QStringLiteral("01114"),
             reading ? QStringLiteral("ler") : QStringLiteral("gravar"), path, systemText(err));
}

void checkInstallation(const QString& path) {
    struct stat st{};
    // A file that cannot even be looked at (a folder on its way that the clerk may not enter).
    if (::stat(native(path).constData(), &st) != 0)
        raise(QStringLiteral("ORA-01157: não é possível abrir o arquivo da instalação \"%1\": %2.").arg(path, systemText(errno)));
    const QFileInfo info(path);
    if (info.isDir()) raise(notInstallation(path, QStringLiteral("é uma pasta")));
    if (!info.isFile()) raise(notInstallation(path, QStringLiteral("não é um arquivo comum")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raise(QStringLiteral("ORA-01157: não é possível abrir o arquivo da instalação \"%1\": %2.")
                  .arg(path, systemText(::access(native(path).constData(), R_OK) == 0 ? 0 : errno)));
    const QByteArray head = file.read(100);
    file.close();
    if (head.isEmpty()) raise(notInstallation(path, QStringLiteral("o arquivo está vazio")));
    if (!head.startsWith(QByteArrayView("SQLite format 3\0", 16)) || head.size() < 100)
        raise(notInstallation(path, QStringLiteral("o conteúdo não é um banco de dados")));
    if (damagedLog(path + QStringLiteral("-wal")))
        raise(QStringLiteral("ORA-00313: o diário da instalação \"%1-wal\" está danificado (não é um diário que o banco de "
                             "dados reconheça): as gravações que ele guardava se perderiam. Nada foi alterado.")
                  .arg(path));
    // The dictionary every installation of this system holds; read through a handle that writes
    // nothing (a read-only handle never checkpoints another program's log into its file). Without a log
    // beside the file the file is all there is to read, and it is read as it lies: a read-only handle on
    // a file in write-ahead-log mode would still make an empty log and a shared-memory index beside it,
    // left there when the file is refused.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray uri = exists(absolute + QStringLiteral("-wal"))
                               ? readingUri(path)
                               : "file:" + QUrl::toPercentEncoding(absolute, "/") + "?immutable=1";
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    int found = -1;
    QString failure;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('DUAL', "
                               "'ORA_SEQUENCES', 'ORA_TEMPORARY_TABLES', 'ORA_CONSTRAINTS', 'ALL_TAB_COLUMNS')",
                               -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            found = sqlite3_column_int(st, 0);
        else
            failure = failureText(path, db, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_finalize(st);
    } else {
        failure = failureText(path, db, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    sqlite3_close_v2(db);
    if (!failure.isEmpty()) raise(failure);
    if (found < 0) raise(notInstallation(path, QStringLiteral("o conteúdo não é um banco de dados")));
    if (found != 5) raise(notInstallation(path, QStringLiteral("é um banco de dados de outro programa")));
}

QByteArray readingUri(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    QByteArray uri = "file:" + QUrl::toPercentEncoding(file, "/");
    // In a folder that takes no new files, with no log beside the file, no session can write it (a
    // write needs the log): it is read as it lies, SQLite's shared-memory index being impossible there.
    if (!canWrite(folderOf(file)) && !exists(file + QStringLiteral("-wal"))) return uri + "?immutable=1";
    return uri + "?mode=ro";
}

bool writable(const QString& path) {
    if (!canWrite(path)) return false;
    const QString folder = folderOf(path);
    if (canWrite(folder)) return true;
    // In a folder that takes no new files the journals must be there already, and writable.
    for (const char* suffix : {"-wal", "-shm"})
        if (!canWrite(path + QLatin1String(suffix))) return false;
    return true;
}

void mendLeftovers(const QString& path) {
    struct stat st{};
    if (::stat(native(path).constData(), &st) != 0 || !canWrite(path)) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QByteArray journal = native(path + QLatin1String(suffix));
        struct stat js{};
        if (::lstat(journal.constData(), &js) != 0 || !S_ISREG(js.st_mode)) continue;
        if (::access(journal.constData(), W_OK) == 0) continue;
        // The file's own permissions, as SQLite gives a journal it makes; failing, the write that
        // needs it names it.
        ::chmod(journal.constData(), (js.st_mode & 07777) | (st.st_mode & 0666));
    }
}

void clearDeadCreations(const QString& path) {
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString prefix = QStringLiteral(".%1.criando.").arg(target.fileName());
    for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).section(u'-', 0, 0).toLongLong(&ok);
        if (!ok || pid <= 0) continue;
        if (pid == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
            for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(folder.filePath(name + QLatin1String(suffix)));
    }
}

QString creationFile(const QString& path) {
    // Creations that died half-way leave their file: nothing takes it for an installation, and the
    // next creation clears it away.
    clearDeadCreations(path);
    const QFileInfo target(path);
    return target.absoluteDir().filePath(QStringLiteral(".%1.criando.").arg(target.fileName()) + QString::number(::getpid()));
}

bool putInPlace(const QString& built, const QString& path) {
    const QByteArray from = native(built), to = native(path);
    const auto fail = [&](int err) {
        QFile::remove(built);
        raise(QStringLiteral("ORA-01114: erro de E/S ao gravar no arquivo da instalação \"%1\": %2. A instalação não "
                             "foi criada.")
                  .arg(path, systemText(err)));
    };
    const int fd = ::open(from.constData(), O_RDONLY);
    if (fd < 0) fail(errno);
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        fail(err);
    }
    ::close(fd);
    // A link makes the name only where none is: an installation another process made meanwhile stays.
    bool placed = ::link(from.constData(), to.constData()) == 0;
    if (!placed && errno == EEXIST) {
        QFile::remove(built);
        return false;
    }
    if (!placed && (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK)) {
        // A file system without links: the rename that keeps another's file, then the plain one.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) {
            QFile::remove(built);
            return false;
        }
        if (::rename(from.constData(), to.constData()) == 0) return true;
    }
    if (!placed) fail(errno);
    ::unlink(from.constData());
    const int dir = ::open(native(folderOf(path)).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace hostdb::storage
