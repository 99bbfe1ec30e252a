// VELDA_VEN.CONCATENA_CFOP_SAIDA(note): the operation description of an outgoing note: the distinct
// natures of its items in code order, "code - description" joined by " / ".

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Runs one query for a note's distinct operation codes with their descriptions and folds the rows
// into a single text.
const RoutineRegistrar registrar{
    function("VELDA_VEN.CONCATENA_CFOP_SAIDA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 // The left join keeps items whose code has no entry in the nature table; they
                 // come back with a Null description.
                 auto st = c.prepare(QStringLiteral(
                     "SELECT DISTINCT I.CODIGO_NATUREZA_OPERACAO, N.DESCRICAO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I "
                     "LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO "
                     "WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY I.CODIGO_NATUREZA_OPERACAO"));
                 st->bind(QStringLiteral("NOTA"), a[0]);
                 st->execute();
                 QStringList partes;
                 while (st->next()) {
                     // Goes through a whole number so that the code prints without decimals: 5102,
                     // not 5102.0.
                     const QString codigo = QString::number(qint64(st->value(0).toDouble()));
                     const QString descricao = st->value(1).toString().trimmed();
                     // A code without a description stands alone, with no dangling dash: "5102 -
                     // Venda / 6102".
                     partes << (descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + descricao);
                 }
                 // No items gives Null, not an empty text.
                 if (partes.isEmpty()) return {};
                 return partes.join(QStringLiteral(" / "));
             }),
};

}  // namespace
}  // namespace hostdb::routines
