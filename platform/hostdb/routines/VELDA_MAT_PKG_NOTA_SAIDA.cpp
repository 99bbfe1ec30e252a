// VELDA_MAT.PKG_NOTA_SAIDA: opening and closing a company's billing date. One control row per company
// and date in VELDA_FIS.CONTROLE_DATA_FATURAMENTO: "A" with who opened it and when, "F" with who closed
// it and when. Opening a date that is open, or closing one that is not, is refused (ORA-20001).

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb::routines {
namespace {

[[noreturn]] void Recusa(const QString& texto) {
    throw rtl::EDBEngineError(20001, QStringLiteral("ORA-20001: ") + texto);
}

QVariant Situacao(Connection& c, const QVariant& empresa, const QVariant& data) {
    Binds b{{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("DATA"), data}};
    return c.selectValue(QStringLiteral("SELECT NVL(SITUACAO, 'P') FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO "
                                        "WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = TRUNC(:DATA)"),
                         b);
}

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO", {in("P_CODIGO_EMPRESA"), in("P_DATA_FATURAMENTO")},
              [](Connection& c, RoutineArgs& a) {
                  if (!a[0].isValid() || !a[1].isValid()) Recusa(QStringLiteral("Empresa e data devem ser informadas."));
                  const QVariant situacao = Situacao(c, a[0], a[1]);
                  if (situacao.toString() == QLatin1String("A"))
                      Recusa(QStringLiteral("A data de faturamento já está aberta."));
                  Binds b{{QStringLiteral("EMPRESA"), a[0]}, {QStringLiteral("DATA"), a[1]}};
                  if (situacao.isValid())
                      c.execute(QStringLiteral("UPDATE VELDA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'A', "
                                               "USUARIO_ABERTURA = USER, DATA_ABERTURA = SYSDATE "
                                               "WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = TRUNC(:DATA)"),
                                b);
                  else
                      c.execute(QStringLiteral("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO "
                                               "(ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO, "
                                               "USUARIO_ABERTURA, DATA_ABERTURA, SITUACAO) VALUES "
                                               "(VELDA_FIS.SQ_CONTROLE_DATA_FATURAMENTO.NEXTVAL, :EMPRESA, "
                                               "TRUNC(:DATA), USER, SYSDATE, 'A')"),
                                b);
              }),
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO", {in("P_CODIGO_EMPRESA"), in("P_DATA_FATURAMENTO")},
              [](Connection& c, RoutineArgs& a) {
                  if (!a[0].isValid() || !a[1].isValid()) Recusa(QStringLiteral("Empresa e data devem ser informadas."));
                  if (Situacao(c, a[0], a[1]).toString() != QLatin1String("A"))
                      Recusa(QStringLiteral("A data de faturamento não está aberta."));
                  Binds b{{QStringLiteral("EMPRESA"), a[0]}, {QStringLiteral("DATA"), a[1]}};
                  c.execute(QStringLiteral("UPDATE VELDA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F', "
                                           "USUARIO_FECHAMENTO = USER, DATA_FECHAMENTO = SYSDATE "
                                           "WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = TRUNC(:DATA)"),
                            b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
