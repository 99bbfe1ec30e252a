// VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(note): one item of the note per item of its delivered
// purchase orders (VELDA_MAT.ORDEM_COMPRA_ENTREGUE of the note, the orders' VELDA_MAT.ITEM_COMPRA rows):
// material, quantity and unit value. Each call is recorded (kGeraItemEntradaChamadas).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kGeraItemEntradaChamadas).toList();
                  chamadas << a[0];
                  c.packageState(kGeraItemEntradaChamadas) = chamadas;
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral(
                                "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL)\n"
                                "SELECT (SELECT NVL(MAX(SEQUENCIAL_ITEM_ENTRADA), 0) FROM VELDA_MAT.ITEM_ENTRADA) + "
                                "ROW_NUMBER() OVER (ORDER BY I.ID_ITEM_COMPRA), :NOTA, I.CODIGO_MATERIAL, I.QUANTIDADE, "
                                "I.VALOR_UNITARIO, I.QUANTIDADE * I.VALOR_UNITARIO\n"
                                "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                                "  JOIN VELDA_MAT.ITEM_COMPRA I ON I.NUMERO_ORDEM_COMPRA = E.SEQUENCIAL_ORDEM_COMPRA\n"
                                " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                            b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
