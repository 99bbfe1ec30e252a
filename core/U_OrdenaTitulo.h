#pragma once
// Column-title ordering through the two marker lines of a list query: the filter builders write
// their conditions after "/* Clausula WHERE */" and a title click replaces everything from
// "/* Clausula ORDER BY */" to the end of the text. Both are comments, so the statement runs as is.

#include <QString>
#include <QStringList>

namespace data {
class Dataset;
class Query;
}
namespace ui {
class DBGridColumn;
}

inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The field name as a quoted SQL identifier ("NOME", a '"' inside doubled).
QString CampoEntreAspas(const QString& fieldName);

// The bound LIKE value of the lookups' and filters' text searches.
enum class Semelhanca { Iniciado, Finalizado, Contendo };
QString PadraoLike(Semelhanca semelhanca, const QString& texto);

// The text cut at the ORDER BY marker, or wrapped as "SELECT * FROM (" + text + ") X" when it has
// none, followed by the marker and "ORDER BY " + quoted field + suffix.
QString SqlOrdenadoMarcador(const QString& sql, const QString& quotedField, const QString& suffix = QString());

// By lines: the last line holding the ORDER BY marker and every line after it go; the WHERE marker
// line is added when the text has none (whereWhenNoOrderBy: whenever no ORDER BY marker line was
// found), then the ORDER BY marker and "ORDER BY " + quoted field + suffix. Never wrapped.
QStringList SqlOrdenadoPorLinhas(const QStringList& lines, const QString& quotedField, const QString& suffix,
                                 bool whereWhenNoOrderBy);

// The query behind a data-grid column; nullptr when the grid shows no query.
data::Query* QueryDaColuna(const ui::DBGridColumn* column);

// Replaces the SQL of the query and reopens it under the hourglass (restored also on failure).
void ReabreOrdenado(data::Query& query, const QStringList& lines);

// Title click ordering ascending, by lines. Detail and consultation screens add the WHERE marker
// whenever the text had no ORDER BY marker; the generation 5 list only when the text has none
// (whereWhenNoOrderBy false).
void CliqueTituloPorLinhas(const ui::DBGridColumn* column, bool whereWhenNoOrderBy = true);
