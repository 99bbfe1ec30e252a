/*
 * Cuts a script into statements and blocks, runs them in order in a session and prints their
 * results as escaped, tab-separated text. runScript splits the whole script before it runs the
 * first unit, so where units begin and end depends on the text alone. The units share the caller's
 * binds: each takes them by name, and what a block outputs is stored back for those after it.
 * runScript commits once, after the last unit; an rtl::Exception on the way leads to a rollback
 * instead.
 */
#include "platform/hostdb/plsql/ScriptRunner.h"

#include <QDateTime>
#include <cmath>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/plsql/Plsql.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb::plsql {

// Works line by line: buffer holds the unit read so far, startLine and dentro describe it.
// Statements are scanned character by character, while a block's lines are collected whole.
std::vector<ScriptUnit> splitScript(const QString& script) {
    std::vector<ScriptUnit> units;
    const QStringList lines = script.split(u'\n');
    QString buffer;
    int startLine = 0;
    // Where the statement being read stands, carried from one line to the next: in its code, inside a
    // quoted text, a quoted name or a /* */ comment. A ";" ends the statement only in its code.
    enum class Dentro { Codigo, Texto, Nome, Comentario };
    Dentro dentro = Dentro::Codigo;
    // Blank text makes no unit, so ";;" or a second "/" adds nothing. Going back to Codigo keeps a
    // comment left open before a "/" from swallowing the next unit.
    auto flush = [&](QString text) {
        if (!text.trimmed().isEmpty()) units.push_back(ScriptUnit{text, startLine});
        buffer.clear();
        dentro = Dentro::Codigo;
    };
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        // Blank and "--" lines are dropped only between units, so startLine is the first line
        // after them; within a unit they stay in its text.
        if (buffer.trimmed().isEmpty() && dentro == Dentro::Codigo) {
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))) continue;
            buffer.clear();
            startLine = i + 1;
        }
        if (trimmed == QLatin1String("/") && dentro != Dentro::Texto && dentro != Dentro::Nome) {
            flush(buffer);
            continue;
        }
        // A block keeps its semicolons up to the "/" line; a statement ends at each ";" of its code, so
        // that several statements on one line run one after the other, as on several lines.
        int desde = 0;
        // A block is known by its first word, so the buffer must be tested too: after "DECLARE",
        // the line "n NUMBER;" still belongs to the block.
        bool bloco = isBlock(buffer + line);
        for (int k = 0; k < line.size() && !bloco; ++k) {
            const QChar c = line[k];
            const QChar seguinte = k + 1 < line.size() ? line[k + 1] : QChar();
            if (dentro == Dentro::Texto) {
                if (c == u'\'') dentro = Dentro::Codigo;  // a doubled quote leaves and enters again
            } else if (dentro == Dentro::Nome) {
                if (c == u'"') dentro = Dentro::Codigo;
            } else if (dentro == Dentro::Comentario) {
                if (c == u'*' && seguinte == u'/') {
                    dentro = Dentro::Codigo;
                    ++k;
                }
            } else if (c == u'\'') {
                dentro = Dentro::Texto;
            } else if (c == u'"') {
                dentro = Dentro::Nome;
            } else if (c == u'-' && seguinte == u'-') {
                break;  // the rest of the line is a comment
            } else if (c == u'/' && seguinte == u'*') {
                dentro = Dentro::Comentario;
                ++k;
            } else if (c == u';') {
                // In "SELECT 1; SELECT 2;" the first ";" is at 8: desde moves to 9, then past the
                // blank to 10, and k becomes 9 so that the loop's ++k resumes at 10.
                flush((buffer + line.mid(desde, k - desde)).trimmed());
                desde = k + 1;
                while (desde < line.size() && line[desde].isSpace()) ++desde;
                // A comment trailing the ";" is dropped, or it would open the next unit and give
                // it this line's number.
                if (desde == line.size() || line.mid(desde).startsWith(QLatin1String("--"))) {
                    desde = line.size();
                    break;
                }
                startLine = i + 1;
                k = desde - 1;
                // A block may follow a statement on the same line; the scan then stops and the
                // rest waits in the buffer for its "/".
                bloco = isBlock(line.mid(desde));
            }
        }
        // The line break is put back so that a "--" comment ends where it did and a quoted text
        // keeps its lines.
        buffer += line.mid(desde);
        buffer += u'\n';
    }
    // The last unit counts even without a closing ";" or "/".
    flush(buffer);
    return units;
}

// Integers are tried before doubles, so large ones keep all their digits: 007 gives 7, 1.5 a
// double, '007' the text 007. "nan" and "inf" parse as doubles but are not finite, so they stay
// text.
QVariant bindValueFromText(const QString& text) {
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        return text.mid(1, text.size() - 2);
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (ok) return n;
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d)) return d;
    return text;
}

namespace {

QString cellText(const QVariant& v, QChar decimal) {
    if (!v.isValid()) return {};
    QString s;
    switch (v.typeId()) {
        case QMetaType::Double: {
            const double d = v.toDouble();
            // Whole numbers below 1e15 print without point or exponent; others get 15 significant
            // digits, so 0.1 + 0.2 shows as 0.3.
            if (d == std::floor(d) && std::fabs(d) < 1e15)
                s = QString::number(qlonglong(d));
            else
                s = QString::number(d, 'g', 15).replace(u'.', decimal);
            break;
        }
        case QMetaType::QDateTime:
            s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            break;
        case QMetaType::QByteArray:
            s = QString::fromUtf8(v.toByteArray());
            break;
        case QMetaType::Bool:
            s = v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            break;
        default:
            s = v.toString();
    }
    // Backslashes go first, or those added for tabs and line breaks would be doubled. Each cell
    // thus stays in its column and on its line.
    s.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'\t', QLatin1String("\\t"))
        .replace(u'\n', QLatin1String("\\n"));
    s.remove(u'\r');
    return s;
}

}  // namespace

int runScript(Connection& connection, const QString& script, Binds& binds, QTextStream& out,
              QTextStream& err) {
    const QString nls = connection.numericCharacters();
    const QChar decimal = nls.isEmpty() ? QChar(u'.') : nls[0];
    try {
        for (const ScriptUnit& unit : splitScript(script)) {
            auto st = connection.prepare(unit.text);
            for (const QString& name : st->paramNames()) {
                const Bind* b = binds.find(name);
                if (b) st->bind(name, b->value, b->type);
            }
            st->execute();
            if (st->isBlock()) {
                QStringList header, row;
                for (const Bind& b : st->binds().all()) {
                    if (!b.output) continue;
                    // Writing back to the caller's binds is what lets the next unit read this
                    // block's results.
                    binds.set(b.name, b.value, b.type);
                    header << b.name;
                    row << cellText(b.value, decimal);
                }
                if (!header.isEmpty()) out << header.join(u'\t') << '\n' << row.join(u'\t') << '\n';
            } else if (st->isQuery()) {
                QStringList header;
                for (int i = 0; i < st->columnCount(); ++i) header << st->column(i).name;
                out << header.join(u'\t') << '\n';
                while (st->next()) {
                    QStringList row;
                    for (int i = 0; i < st->columnCount(); ++i) row << cellText(st->value(i), decimal);
                    out << row.join(u'\t') << '\n';
                }
            }
        }
        // Inside the try, so a failing commit is also reported and rolled back.
        connection.commit();
        out.flush();
        return 0;
    } catch (const rtl::Exception& e) {
        out.flush();
        err << e.Message() << '\n';
        err.flush();
        try {
            // A failing rollback is ignored: the first error is already printed and the result is
            // 1 either way.
            connection.rollback();
        } catch (const rtl::Exception&) {
        }
        return 1;
    }
}

}  // namespace hostdb::plsql
