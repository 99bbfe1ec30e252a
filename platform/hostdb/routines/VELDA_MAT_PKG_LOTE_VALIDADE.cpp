// VELDA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(item, material): proposes the lot of an incoming item that
// has none: one lot of the material's product in the material's own unit (box quantity 1), or of its first
// product, holding the item's stock quantity when the product is in that unit and 0 otherwise; expiry and
// maker's lot are left for the clerk. An item that already has lots, or a material without products, is
// left as it is.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE", {in("SEQUENCIAL_ITEM"), in("CODIGO_MATERIAL")},
              [](Connection& c, RoutineArgs& a) {
                  Binds item{{QStringLiteral("ITEM"), a[0]}};
                  if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.LOTE_VALIDADE\n"
                                                   " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                                    item)
                          .toInt() > 0)
                      return;
                  Binds mat{{QStringLiteral("MAT"), a[1]}};
                  const QVariant unitario = c.selectValue(
                      QStringLiteral("SELECT MIN(P.SEQUENCIAL_PRODUTO) FROM VELDA_VEN.PRODUTO P\n"
                                     "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                     " WHERE P.CODIGO_MATERIAL = :MAT AND P.CODIGO_UNIDADE_MEDIDA = M.UNIDADE_MEDIDA\n"
                                     "   AND P.QUANTIDADE_CAIXA = 1"),
                      mat);
                  QVariant produto = unitario;
                  if (produto.isNull())
                      produto = c.selectValue(
                          QStringLiteral("SELECT MIN(SEQUENCIAL_PRODUTO) FROM VELDA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :MAT"),
                          mat);
                  if (!produto.isValid() || produto.isNull()) return;
                  const QVariant quantidade =
                      unitario.isNull()
                          ? QVariant(0.0)
                          : c.selectValue(QStringLiteral("SELECT NVL(QUANTIDADE_UND, 0) FROM VELDA_MAT.ITEM_ENTRADA\n"
                                                         " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                                          item);
                  Binds lote{{QStringLiteral("ITEM"), a[0]},
                             {QStringLiteral("PROD"), produto},
                             {QStringLiteral("QTDE"), quantidade}};
                  c.execute(QStringLiteral("INSERT INTO VELDA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,\n"
                                           "       SEQUENCIAL_PRODUTO, QUANTIDADE, ETIQUETA_IMPRESSA)\n"
                                           "VALUES (VELDA_MAT.SQ_LOTE_VALIDADE.NEXTVAL, :ITEM, :PROD, :QTDE, 0)"),
                            lote);
              }),
};

}  // namespace
}  // namespace hostdb::routines
