// VELDA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(sequencial_item, codigo_material): proposes the lots of an
// incoming item that has none yet: one lot of the material's first product, quantity 0 for the clerk to
// fill in; nothing when the material has no product or the item already has lots.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE", {in("SEQUENCIAL_ITEM"), in("CODIGO_MATERIAL")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("ITEM"), a[0]}, {QStringLiteral("MAT"), a[1]}};
                  const QVariant lotes = c.selectValue(
                      QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"), b);
                  if (lotes.toInt() > 0) return;
                  const QVariant produto = c.selectValue(
                      QStringLiteral("SELECT MIN(SEQUENCIAL_PRODUTO) FROM VELDA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :MAT"), b);
                  if (!produto.isValid() || produto.isNull()) return;
                  Binds l{{QStringLiteral("ITEM"), a[0]}, {QStringLiteral("PROD"), produto}};
                  c.execute(QStringLiteral(
                                "INSERT INTO VELDA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, "
                                "SEQUENCIAL_PRODUTO, QUANTIDADE)\n"
                                "VALUES (VELDA_MAT.SQ_LOTE_VALIDADE.NEXTVAL, :ITEM, :PROD, 0)"),
                            l);
              }),
};

}  // namespace
}  // namespace hostdb::routines
