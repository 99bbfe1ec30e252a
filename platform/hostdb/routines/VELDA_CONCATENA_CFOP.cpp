// VELDA_VEN.CONCATENA_CFOP_SAIDA(note): the operation description of an outgoing note: the distinct
// natures of its items in code order, "code - description" joined by " / ";
// VELDA_MAT.CONCATENA_CFOP_ENTRADA(note): the same of an incoming note.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Builds one routine for both note directions: the caller names the item table and its note key
// column, and the rest is shared. The SQL text is put together once, at registration; each call
// then binds only the note number, walks the rows and joins them into one text.
Routine Concatena(const char* nome, const char* itens, const char* chave) {
    const QString sql = QStringLiteral(
                            "SELECT DISTINCT I.CODIGO_NATUREZA_OPERACAO, N.DESCRICAO FROM %1 I "
                            "LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO "
                            "WHERE I.%2 = :NOTA ORDER BY I.CODIGO_NATUREZA_OPERACAO")
                            .arg(QLatin1String(itens), QLatin1String(chave));
    // The lambda outlives this call, so it holds its own copy of sql.
    return function(nome, {in("P_SEQUENCIAL_NOTA")}, [sql](Connection& c, RoutineArgs& a) -> QVariant {
        if (!a[0].isValid() || a[0].isNull()) return {};
        auto st = c.prepare(sql);
        st->bind(QStringLiteral("NOTA"), a[0]);
        st->execute();
        QStringList partes;
        while (st->next()) {
            const QString codigo = QString::number(qint64(st->value(0).toDouble()));
            const QString descricao = st->value(1).toString().trimmed();
            // The LEFT JOIN keeps an item whose code has no row in NATUREZA_OPERACAO, and it shows
            // as the bare code: 5102 named VENDA and 5405 without a name give "5102 - VENDA /
            // 5405".
            partes << (descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + descricao);
        }
        // A note without items gives Null, not an empty text.
        if (partes.isEmpty()) return {};
        return partes.join(QStringLiteral(" / "));
    });
}

const RoutineRegistrar registrar{
    Concatena("VELDA_VEN.CONCATENA_CFOP_SAIDA", "VELDA_VEN.ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA"),
    Concatena("VELDA_MAT.CONCATENA_CFOP_ENTRADA", "VELDA_MAT.ITEM_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"),
};

}  // namespace
}  // namespace hostdb::routines
