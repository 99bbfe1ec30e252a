// VELDA_PEC.PKG_FRETE_CTRC: what the freight-bill list asks of the freight package. Cancelling marks
// the bill cancelled by the session's user; generating its notes records the title data handed over
// (the notes and titles themselves are the package's); undoing its notes drops the outgoing freight
// note the package generated for the bill, the bill's link to it and the recorded title data. The
// calling blocks commit.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

void CancelaFrete(Connection& c, const QVariant& id) {
    Binds b{{QStringLiteral("ID"), id}};
    c.execute(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER "
                             "WHERE ID_FRETE_CTRC = :ID"),
              b);
}

void DesfazerNota(Connection& c, const QVariant& id) {
    Binds b{{QStringLiteral("ID"), id}};
    c.execute(QStringLiteral(
                  "DELETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = "
                  "(SELECT SEQUENCIAL_NOTA_SAIDA_FRETE FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID)"),
              b);
    c.execute(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA_FRETE = NULL "
                             "WHERE ID_FRETE_CTRC = :ID"),
              b);
    c.execute(QStringLiteral("DELETE FROM VELDA_PEC.FRETE_CTRC_GERA_NOTA WHERE ID_FRETE_CTRC = :ID"), b);
}

void GeraNota(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("ID"), a[0]},          {QStringLiteral("OCP"), a[1]}, {QStringLiteral("OBS"), a[2]},
            {QStringLiteral("VP"), a[3]},          {QStringLiteral("OCR"), a[4]}, {QStringLiteral("ESP"), a[5]},
            {QStringLiteral("VR"), a[6]},          {QStringLiteral("OBSR"), a[7]}, {QStringLiteral("ER"), a[8]},
            {QStringLiteral("EP"), a[9]}};
    c.execute(QStringLiteral(
                  "INSERT INTO VELDA_PEC.FRETE_CTRC_GERA_NOTA (ID_FRETE_CTRC, OBJETO_CUSTO_PAGAR, OBSERVACAO, "
                  "VENCIMENTO_PAGAR, OBJETO_CUSTO_RECEBER, ESPECIE_COBRANCA_RECEBER, VENCIMENTO_RECEBER, "
                  "OBSERVACAO_RECEBER, EMPENHO_RECEBER, EMPENHO_PAGAR) "
                  "VALUES (:ID, :OCP, :OBS, :VP, :OCR, :ESP, :VR, :OBSR, :ER, :EP)"),
              b);
}

const RoutineRegistrar registrar{
    procedure("VELDA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", {in("P_ID_FRETE_CTRC")},
              [](Connection& c, RoutineArgs& a) { CancelaFrete(c, a[0]); }),
    procedure("VELDA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", {in("P_ID_FRETE_CTRC")},
              [](Connection& c, RoutineArgs& a) { DesfazerNota(c, a[0]); }),
    procedure("VELDA_PEC.PKG_FRETE_CTRC.GERA_NOTA",
              {in("P_ID_FRETE_CTRC"), in("P_OBJETO_CUSTO_PAGAR"), in("P_OBSERVACAO"), in("P_VENCIMENTO_PAGAR"),
               in("P_OBJETO_CUSTO_RECEBER"), in("P_ESPECIE_COBRANCA_RECEBER"), in("P_VENCIMENTO_RECEBER"),
               in("P_OBSERVACAO_RECEBER"), in("P_EMPENHO_RECEBER"), in("P_EMPENHO_PAGAR")},
              [](Connection& c, RoutineArgs& a) { GeraNota(c, a); }),
};

}  // namespace
}  // namespace hostdb::routines
