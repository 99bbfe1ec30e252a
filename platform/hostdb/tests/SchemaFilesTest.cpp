// The schema files declare each table whole, and the installation's tables and views keep the columns,
// in the order, that the screens' and routines' SELECT * and positional INSERTs were written against.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

const QString kHostdbDir = QStringLiteral(CORVANA_HOSTDB_TEST_SOURCE_DIR);

// One line per column: kind, object, column; a table's also its declared type, NOT NULL and default.
QStringList installationColumns(sqlite3* db) {
    QStringList lines;
    sqlite3_stmt* objects = nullptr;
    // The session's own tables (global temporary tables, made again in every session) count as well.
    sqlite3_prepare_v2(db,
                       "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') UNION ALL "
                       "SELECT type, name FROM sqlite_temp_master WHERE type = 'table' ORDER BY 2",
                       -1, &objects, nullptr);
    while (objects && sqlite3_step(objects) == SQLITE_ROW) {
        const QString kind = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objects, 0)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objects, 1)));
        const QString quoted = u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
        // The columns SELECT * gives, as a caller sees them.
        QStringList names;
        sqlite3_stmt* all = nullptr;
        const QByteArray select = (QStringLiteral("SELECT * FROM ") + quoted).toUtf8();
        if (sqlite3_prepare_v2(db, select.constData(), -1, &all, nullptr) != SQLITE_OK) {
            lines << kind + u'\t' + name + QStringLiteral("\t<") + QString::fromUtf8(sqlite3_errmsg(db)) + u'>';
            sqlite3_finalize(all);
            continue;
        }
        for (int i = 0; i < sqlite3_column_count(all); ++i) names << QString::fromUtf8(sqlite3_column_name(all, i));
        sqlite3_finalize(all);
        if (kind == QLatin1String("view")) {
            for (const QString& n : names) lines << kind + u'\t' + name + u'\t' + n;
            continue;
        }
        sqlite3_stmt* info = nullptr;
        const QByteArray pragma = (QStringLiteral("PRAGMA table_info(") + quoted + u')').toUtf8();
        sqlite3_prepare_v2(db, pragma.constData(), -1, &info, nullptr);
        int i = 0;
        auto text = [&info](int c) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(info, c));
            return t ? QString::fromUtf8(t) : QString();
        };
        while (info && sqlite3_step(info) == SQLITE_ROW) {
            const QString column = text(1);
            // SELECT * and the declaration agree (a mismatch shows as the declared name in brackets).
            const QString shown = i < names.size() && names[i] == column ? column : u'[' + column + u']';
            ++i;
            lines << QStringList{kind, name, shown, text(2), sqlite3_column_int(info, 3) ? QStringLiteral("NOT NULL") : QString(),
                                 text(4)}
                         .join(u'\t');
        }
        sqlite3_finalize(info);
    }
    sqlite3_finalize(objects);
    return lines;
}

QHash<QString, QStringList> byObject(const QStringList& lines) {
    QHash<QString, QStringList> objects;
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    for (QString line : lines) {
        line.remove(trailing);  // a column without default ends in its last tab
        if (!line.isEmpty() && !line.startsWith(u'#')) objects[line.section(u'\t', 0, 1)] << line;
    }
    return objects;
}

// Every table and view the installation had when the schema files were folded into whole tables keeps
// its columns first, in the same order, with the same types, NOT NULLs and defaults. Columns declared
// since then come after them; tables and views declared since then are not in the list.
TEST(SchemaFiles, EveryTableAndViewKeepsItsColumnsInOrder) {
    QFile kept(kHostdbDir + QStringLiteral("/tests/installation_columns.tsv"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
    const QHash<QString, QStringList> expected = byObject(QString::fromUtf8(kept.readAll()).split(u'\n'));
    ASSERT_GT(expected.size(), 300);

    auto c = Connection::openMemory(true);
    const QHash<QString, QStringList> actual = byObject(installationColumns(c->handle()));
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const QStringList now = actual.value(it.key());
        for (qsizetype i = 0; i < it->size(); ++i)
            if (i >= now.size() || now[i] != it->at(i)) {
                ADD_FAILURE() << it.key().toStdString() << " column " << i + 1 << ": kept \""
                              << it->at(i).toStdString() << "\", now \""
                              << (i < now.size() ? now[i].toStdString() : std::string("(none)")) << '"';
                break;
            }
    }
}

// A table's columns are read in one place, its CREATE TABLE: no script adds one afterwards.
TEST(SchemaFiles, NoScriptAddsToATableAfterCreatingIt) {
    const QRegularExpression alterAdd(QStringLiteral(R"(\bALTER\s+TABLE\s+\S+\s+ADD\b)"),
                                      QRegularExpression::CaseInsensitiveOption);
    int files = 0;
    for (const QString& folder : {QStringLiteral("schema"), QStringLiteral("demo")}) {
        const QDir dir(kHostdbDir + u'/' + folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            ++files;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = alterAdd.globalMatch(text); m.hasNext();) {
                const auto hit = m.next();
                const int line = int(text.left(hit.capturedStart()).count(u'\n')) + 1;
                ADD_FAILURE() << (folder + u'/' + name).toStdString() << ':' << line << ": "
                              << text.mid(hit.capturedStart()).section(u'\n', 0, 0).toStdString();
            }
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
