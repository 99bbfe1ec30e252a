// VELDA_VEN.PKG_NOTA_SAIDA: the date a company bills on (the server's date, without time), and the undo
// of an order's invoicing on a loading list.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", {in("P_CODIGO_EMPRESA")},
             [](Connection& c, RoutineArgs&) -> QVariant {
                 return c.selectValue(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL"));
             }),
    // Deletes the order's notes of the loading list (outgoing notes and their electronic notes); an order
    // the invoicing rules hold raises ORA-20001 with their message. No commit: the caller's.
    procedure("VELDA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO", {in("P_SEQ_ROMANEIO"), in("P_SEQUENCIAL_PEDIDO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("ROMANEIO"), a[0]}, {QStringLiteral("PEDIDO"), a[1]}};
                  const QVariant bloqueio = c.selectValue(
                      QStringLiteral("SELECT MAX(NVL(MENSAGEM, 'Faturamento do pedido não pode ser desfeito.')) "
                                     "FROM VELDA_VEN.PEDIDO_BLOQUEIO_DESFAZER WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                      b);
                  if (bloqueio.isValid() && !bloqueio.isNull()) RaiseApplicationError(-20001, bloqueio.toString());
                  const QString notas = QStringLiteral(
                      "SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
                      "AND SEQUENCIAL_PEDIDO = :PEDIDO");
                  c.execute(QStringLiteral("DELETE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (") + notas +
                                QStringLiteral(")"),
                            b);
                  c.execute(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
                                           "AND SEQUENCIAL_PEDIDO = :PEDIDO"),
                            b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
