// VELDA_VEN.CODIGO_NATUREZA and VELDA_VEN.DESCRICAO_NATUREZA: the CFOP code and name of a note's first
// item (by item key), as the invoiced-notes list shows them; a stand-alone note's from its first typed
// item (VELDA_MAT.ITEM_NOTA_SERVICO); Null for a note without items.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Reads one column for a note's first item, trying the product items first and the typed service
// items when that yields nothing. Both routines below share this lookup and differ in the column
// they ask for and in how they hand back the result. The column name is spliced into the SQL,
// since a bind can't stand for a column, so it must be a literal from this code; the note itself
// is bound.
QVariant naturezaDoPrimeiroItem(Connection& c, const QVariant& nota, const char* coluna) {
    Binds b{{QStringLiteral("NOTA"), nota}};
    const QVariant v = c.selectValue(QStringLiteral("SELECT %1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I "
                                        "LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N "
                                        "ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO "
                                        "WHERE I.ID_ITEM_SAIDA_PRODUTO = (SELECT MIN(ID_ITEM_SAIDA_PRODUTO) "
                                        "FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA)")
                             .arg(QLatin1String(coluna)),
                         b);
    // An absent row and a Null column count alike here, so a product item whose nature has no
    // description also leads to the second query.
    if (v.isValid() && !v.isNull()) return v;
    // With no typed items MIN is Null, the comparison matches no row and the result is empty.
    return c.selectValue(QStringLiteral("SELECT %1 FROM VELDA_MAT.ITEM_NOTA_SERVICO I "
                                        "LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N "
                                        "ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO "
                                        "WHERE I.SEQUENCIAL_ITEM_NOTA_SERVICO = (SELECT MIN(SEQUENCIAL_ITEM_NOTA_SERVICO) "
                                        "FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA)")
                             .arg(QLatin1String(coluna)),
                         b);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.CODIGO_NATUREZA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 const QVariant v = naturezaDoPrimeiroItem(c, a[0], "I.CODIGO_NATUREZA_OPERACAO");
                 // The code is given as text; the check keeps a missing one Null, where toString
                 // alone would make it an empty text.
                 return v.isValid() ? QVariant(v.toString()) : QVariant();
             }),
    function("VELDA_VEN.DESCRICAO_NATUREZA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 return naturezaDoPrimeiroItem(c, a[0], "N.DESCRICAO");
             }),
};

}  // namespace
}  // namespace hostdb::routines
