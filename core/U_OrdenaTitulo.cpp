#include "core/U_OrdenaTitulo.h"

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridDBGrid.h"

QString CampoEntreAspas(const QString& fieldName) {
    QString name = fieldName;
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString PadraoLike(Semelhanca semelhanca, const QString& texto) {
    switch (semelhanca) {
        case Semelhanca::Iniciado:
            return texto + QLatin1Char('%');
        case Semelhanca::Finalizado:
            return QLatin1Char('%') + texto;
        case Semelhanca::Contendo:
            break;
    }
    return QLatin1Char('%') + texto + QLatin1Char('%');
}

QString SqlOrdenadoMarcador(const QString& sql, const QString& quotedField, const QString& suffix) {
    QString text = sql;
    const int pos = text.indexOf(MarcadorOrderBy);
    if (pos >= 0)
        text.truncate(pos);
    else
        text = QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X");
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    return text + MarcadorOrderBy + QLatin1Char('\n') + QStringLiteral("ORDER BY ") + quotedField + suffix +
           QLatin1Char('\n');
}

QStringList SqlOrdenadoPorLinhas(const QStringList& lines, const QString& quotedField, const QString& suffix,
                                 bool whereWhenNoOrderBy) {
    QStringList result = lines;
    int last = -1;
    for (int i = result.size() - 1; i >= 0; --i)
        if (result[i].contains(MarcadorOrderBy)) {
            last = i;
            break;
        }
    if (last >= 0) result.erase(result.begin() + last, result.end());
    const bool hasWhere = result.join(QLatin1Char('\n')).contains(MarcadorWhere);
    if (whereWhenNoOrderBy ? last < 0 : !hasWhere) result.append(MarcadorWhere);
    result.append(MarcadorOrderBy);
    result.append(QStringLiteral("ORDER BY ") + quotedField + suffix);
    return result;
}

data::Query* QueryDaColuna(const ui::DBGridColumn* column) {
    if (!column || !column->Grid() || !column->Grid()->DataSource()) return nullptr;
    return dynamic_cast<data::Query*>(column->Grid()->DataSource()->DataSet());
}

void ReabreOrdenado(data::Query& query, const QStringList& lines) {
    ui::ScreenCursorGuard cursor(ui::crHourGlass);
    query.Close();
    query.SQL().Assign(lines);
    query.Open();
}

void CliqueTituloPorLinhas(const ui::DBGridColumn* column, bool whereWhenNoOrderBy) {
    data::Query* query = QueryDaColuna(column);
    if (!query) return;
    ReabreOrdenado(*query, SqlOrdenadoPorLinhas(query->SQL().Lines(), CampoEntreAspas(column->FieldName),
                                                QString(), whereWhenNoOrderBy));
}
