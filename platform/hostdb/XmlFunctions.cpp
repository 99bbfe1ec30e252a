// XMLTYPE and EXTRACTVALUE over a stored XML text: enough of Oracle's XML DB for a select that reads one
// element of a document kept in a CLOB, e.g.
//   EXTRACTVALUE(XMLTYPE(X.ARQUIVO_XML), '/cteProc/CTe/infCte/emit/CNPJ', 'xmlns="http://..."')
// The path is a plain child path (no predicates or axes); the optional namespace map gives the default
// namespace every step must be in. Text that is not XML, or a path that finds nothing, gives NULL.
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include "platform/hostdb/Internal.h"

namespace hostdb {
namespace {

QString valueText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// XMLTYPE(text): the document stays its text; EXTRACTVALUE parses it.
void fnXmlType(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, argv[0]);
}

void fnExtractValue(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QStringList passos = valueText(argv[1]).split(u'/', Qt::SkipEmptyParts);
    QString ns;
    bool comNs = false;
    if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        static const QRegularExpression re(QStringLiteral("xmlns\\s*=\\s*\"([^\"]*)\""));
        const auto m = re.match(valueText(argv[2]));
        if (m.hasMatch()) {
            ns = m.captured(1);
            comNs = true;
        }
    }
    if (passos.isEmpty()) return sqlite3_result_null(ctx);
    QXmlStreamReader xml(QByteArray(reinterpret_cast<const char*>(sqlite3_value_blob(argv[0])),
                                    sqlite3_value_bytes(argv[0])));
    // The depth reached along the path; an element off the path is skipped whole.
    int nivel = 0;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const bool confere = xml.name() == passos.at(nivel) && (!comNs || xml.namespaceUri() == ns);
            if (!confere) {
                xml.skipCurrentElement();
                continue;
            }
            if (++nivel == passos.size()) {
                const QString texto = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (xml.hasError()) break;
                const QByteArray u = texto.toUtf8();
                return sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
        } else if (t == QXmlStreamReader::EndElement) {
            // Left the element matched at this depth without finding the rest.
            return sqlite3_result_null(ctx);
        }
    }
    sqlite3_result_null(ctx);
}

}  // namespace

void registerXmlFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "XMLTYPE", 1, flags, nullptr, fnXmlType, nullptr, nullptr, nullptr);
    for (int n : {2, 3})
        sqlite3_create_function_v2(db, "EXTRACTVALUE", n, flags, nullptr, fnExtractValue, nullptr, nullptr,
                                   nullptr);
}

}  // namespace hostdb
