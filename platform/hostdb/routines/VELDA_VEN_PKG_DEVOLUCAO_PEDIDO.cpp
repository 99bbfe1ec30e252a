// VELDA_VEN.PKG_DEVOLUCAO_PEDIDO: recording a goods return. INCLUI_DEVOLUCAO writes the return row and
// gives its id (an order without outgoing notes is refused with ORA-20001); ATUALIZA_PEDIDO puts what
// was returned of one product on the order's items (a product the order lacks: ORA-20001);
// RELACIONA_INSTRUCAO links a collection instruction to the return. Nothing here commits.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb::routines {
namespace {

// Registers three procedures that record a return step by step: the first creates the return and
// hands out its id, which the third needs to link an instruction, while the second updates the
// order's items. Refusals go through Recusa, which throws and so ends the procedure on the spot.
// Since the writes stay in the caller's transaction, the caller decides whether the steps stand or
// fall together.
[[noreturn]] void Recusa(const QString& texto) {
    throw rtl::EDBEngineError(20001, QStringLiteral("ORA-20001: ") + texto);
}

const RoutineRegistrar registrar{
    procedure("VELDA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO",
              {in("P_SEQUENCIAL_PEDIDO"), in("P_SEQUENCIAL_NOTA_SAIDA"), in("P_CODIGO_MOTIVO_DEVOLUCAO"),
               in("P_SEQUENCIAL_PEDIDO_ABATIMENTO"), in("P_TIPO_DEVOLUCAO"), out("P_ID_DEVOLUCAO_PEDIDO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds p{{QStringLiteral("PEDIDO"), a[0]}};
                  // Checked before an id is drawn or a row written, so a refused order leaves no
                  // trace.
                  if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :PEDIDO"), p)
                          .toInt() == 0)
                      Recusa(QStringLiteral("O pedido não possui nota fiscal de saída."));
                  // Drawn ahead of the insert because the same id goes into the row and back to
                  // the caller.
                  const QVariant id = c.selectValue(QStringLiteral("SELECT VELDA_VEN.SQ_DEVOLUCAO_PEDIDO.NEXTVAL FROM DUAL"));
                  Binds b{{QStringLiteral("ID"), id},
                          {QStringLiteral("PEDIDO"), a[0]},
                          {QStringLiteral("NOTA"), a[1]},
                          {QStringLiteral("MOTIVO"), a[2]},
                          {QStringLiteral("ABATIMENTO"), a[3]},
                          {QStringLiteral("TIPO"), a[4]}};
                  // The date and the user come from the database session, not from the arguments.
                  c.execute(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, "
                                           "SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO, "
                                           "TIPO_DEVOLUCAO, DATA, USUARIO) VALUES (:ID, :PEDIDO, :NOTA, :MOTIVO, :ABATIMENTO, "
                                           ":TIPO, SYSDATE, USER)"),
                            b);
                  // The output is filled only once the row is in, so a failed insert hands out no
                  // id.
                  a[5] = id;
              }),
    procedure("VELDA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO",
              {in("P_ID_DEVOLUCAO_PEDIDO"), in("P_SEQUENCIAL_PEDIDO"), in("P_CODIGO_MOTIVO_DEVOLUCAO"),
               in("P_SEQUENCIAL_PRODUTO"), in("P_TIPO_DEVOLUCAO"), in("P_DESCONTO"), in("P_QUANTIDADE_DEVOLVIDA"),
               in("P_SEQUENCIAL_PEDIDO_ABATIMENTO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("PEDIDO"), a[1]},   {QStringLiteral("MOTIVO"), a[2]},
                          {QStringLiteral("PRODUTO"), a[3]},  {QStringLiteral("TIPO"), a[4]},
                          {QStringLiteral("DESCONTO"), a[5]}, {QStringLiteral("QUANTIDADE"), a[6]}};
                  // The row count doubles as the membership test: 0 updated rows means that the
                  // order has no item of this product. The quantity replaces the stored one and
                  // isn't added to it: 5 followed by 3 leaves 3, so the caller must pass the full
                  // figure. Each item row of the product in the order gets the same values.
                  if (c.execute(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = :QUANTIDADE, "
                                               "DESCONTO = :DESCONTO, CODIGO_MOTIVO_DEVOLUCAO = :MOTIVO, TIPO_DEVOLUCAO = :TIPO "
                                               "WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_PRODUTO = :PRODUTO"),
                                b) == 0)
                      Recusa(QStringLiteral("O produto devolvido não pertence ao pedido."));
              }),
    procedure("VELDA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO",
              {in("P_ID_DEVOLUCAO_PEDIDO"), in("P_SEQUENCIAL_INSTRUCAO_RECEBER")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("ID"), a[0]}, {QStringLiteral("INSTRUCAO"), a[1]}};
                  // Neither id is looked up first; whatever the database rejects surfaces as its
                  // own error, not as ORA-20001.
                  c.execute(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, "
                                           "SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (:ID, :INSTRUCAO)"),
                            b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
