// VELDA_FIS.PKG_CTE: finishing a CT-e's cancellation or denial, undoing its invoicing on a trip, the
// display texts of its situation and emission mode, and the incoming notes of its freight letters.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

QVariant Descricao(Connection& c, const char* tipo, const QVariant& codigo) {
    if (!codigo.isValid() || codigo.isNull()) return QVariant();
    Binds b{{QStringLiteral("T"), QString::fromLatin1(tipo)}, {QStringLiteral("C"), codigo.toString()}};
    return c.selectValue(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIS.CTE_DESCRICAO WHERE TIPO = :T AND CODIGO = :C"), b);
}

// The trip-order link of the CT-e goes; the caller's block does not commit for it.
void Desfatura(Connection& c, const QVariant& id_cte) {
    Binds b{{QStringLiteral("ID"), id_cte}};
    c.execute(QStringLiteral("UPDATE VELDA_FIS.CTE_VIAGEM_PEDIDO SET ID_CTE = NULL WHERE ID_CTE = :ID"), b);
    c.execute(QStringLiteral("UPDATE VELDA_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = NULL WHERE ID_CTE = :ID"), b);
    c.commit();
}

// Each freight letter of the CT-e books the carrier's payment as an incoming note that keeps the
// letter's number; the calling block commits.
void GeraNotaEntradaCartaFrete(Connection& c, const QVariant& id_cte) {
    Binds b{{QStringLiteral("ID"), id_cte}};
    // Each letter of the CT-e takes the next incoming-note numbers, in letter order.
    c.execute(QStringLiteral(
                  "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, NOTA_ENTRADA,\n"
                  "       VALOR_TOTAL, SEQUENCIAL_CARTA_FRETE)\n"
                  "SELECT (SELECT NVL(MAX(SEQUENCIAL_NOTA_ENTRADA), 0) FROM VELDA_MAT.NOTA_ENTRADA) + F.SEQUENCIAL_CARTA_FRETE\n"
                  "       - (SELECT MIN(F2.SEQUENCIAL_CARTA_FRETE) FROM VELDA_FIS.CTE_CARTA_FRETE F2 WHERE F2.ID_CTE = :ID) + 1,\n"
                  "       C.CODIGO_EMPRESA, TRUNC(SYSDATE), F.NUMERO_CARTA_FRETE, F.VALOR_ADIANTAMENTO, F.SEQUENCIAL_CARTA_FRETE\n"
                  "  FROM VELDA_FIS.CTE_CARTA_FRETE F JOIN VELDA_FIS.CTE C ON C.ID_CTE = F.ID_CTE WHERE F.ID_CTE = :ID"),
              b);
}

const RoutineRegistrar registrar{
    procedure("VELDA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE", {in("P_ID_CTE")},
              [](Connection& c, RoutineArgs& a) { GeraNotaEntradaCartaFrete(c, a[0]); }),
    procedure("VELDA_FIS.PKG_CTE.CANCELAR_CTE", {in("P_ID_CTE"), in("P_DATA"), in("P_TIPO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("ID"), a[0]}, {QStringLiteral("DATA"), a[1]}, {QStringLiteral("TIPO"), a[2]}};
                  c.execute(QStringLiteral("INSERT INTO VELDA_FIS.CTE_CANCELAMENTO_CHAMADA (ID_CTE, DATA, TIPO) "
                                           "VALUES (:ID, :DATA, :TIPO)"),
                            b);
                  if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.CTE_CANCELAMENTO_RECUSADO "
                                                   "WHERE ID_CTE = :ID"),
                                    b)
                          .toLongLong() > 0)
                      RaiseApplicationError(-20001,
                                            QStringLiteral("CTe %1 não pode ser cancelado.").arg(a[0].toString()));
                  // A cancellation ('C') leaves the CT-e cancelled in the database; the authority's protocol is
                  // the caller's. A denial ('G') keeps the situation its caller wrote.
                  c.execute(QStringLiteral("UPDATE VELDA_FIS.CTE SET SITUACAO = CASE WHEN :TIPO = 'C' THEN 'C' ELSE "
                                           "SITUACAO END, DATA_CANCELAMENTO = NVL(DATA_CANCELAMENTO, :DATA) WHERE "
                                           "ID_CTE = :ID"),
                            b);
              }),
    procedure("VELDA_FIS.PKG_CTE.DESFATURAR_CTE", {in("P_ID_CTE_VIAGEM"), in("P_ID_CTE")},
              [](Connection& c, RoutineArgs& a) { Desfatura(c, a[1]); }),
    procedure("VELDA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO", {in("P_SEQUENCIAL_ROMANEIO"), in("P_ID_CTE")},
              [](Connection& c, RoutineArgs& a) { Desfatura(c, a[1]); }),
    function("VELDA_FIS.PKG_CTE.DESCRICAO_SITUACAO", {in("P_SITUACAO")},
             [](Connection& c, RoutineArgs& a) -> QVariant { return Descricao(c, "S", a[0]); }),
    function("VELDA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO", {in("P_FORMA_EMISSAO")},
             [](Connection& c, RoutineArgs& a) -> QVariant { return Descricao(c, "F", a[0]); }),
};

}  // namespace
}  // namespace hostdb::routines
