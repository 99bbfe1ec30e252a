#include "platform/hostdb/plsql/ScriptRunner.h"

#include <QDateTime>
#include <cmath>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/plsql/Plsql.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb::plsql {

std::vector<ScriptUnit> splitScript(const QString& script) {
    std::vector<ScriptUnit> units;
    const QStringList lines = script.split(u'\n');
    QString buffer;
    int startLine = 0;
    auto flush = [&](QString text) {
        if (!text.trimmed().isEmpty()) units.push_back(ScriptUnit{text, startLine});
        buffer.clear();
    };
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        if (buffer.trimmed().isEmpty()) {
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))) continue;
            buffer.clear();
            startLine = i + 1;
        }
        if (trimmed == QLatin1String("/")) {
            flush(buffer);
            continue;
        }
        buffer += line;
        buffer += u'\n';
        if (!isBlock(buffer) && trimmed.endsWith(u';')) {
            QString text = buffer.trimmed();
            text.chop(1);
            flush(text.trimmed());
        }
    }
    flush(buffer);
    return units;
}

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
        connection.commit();
        out.flush();
        return 0;
    } catch (const rtl::Exception& e) {
        out.flush();
        err << e.Message() << '\n';
        err.flush();
        try {
            connection.rollback();
        } catch (const rtl::Exception&) {
        }
        return 1;
    }
}

}  // namespace hostdb::plsql
