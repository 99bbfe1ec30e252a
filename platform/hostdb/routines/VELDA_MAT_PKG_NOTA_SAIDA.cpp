// VELDA_MAT.PKG_NOTA_SAIDA: opening and closing a company's billing date. One control row per company
// and date in VELDA_FIS.CONTROLE_DATA_FATURAMENTO: "A" with who opened it and when, "F" with who closed
// it and when. Opening a date that is open, or closing one that is not, is refused (ORA-20001).
// Typed notes: whether a note is printed on paper (its NOTA_MANUAL flag) and the database's part of
// cancelling one (who and when; an unknown or cancelled note is refused). Nothing here commits.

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
    function("VELDA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL", {in("P_SEQUENCIAL_NOTA_SAIDA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("NOTA"), a[0]}};
                 const QVariant v = c.selectValue(
                     QStringLiteral("SELECT NVL(NOTA_MANUAL, 0) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
                 return qlonglong(v.isValid() && v.toLongLong() == 1 ? 1 : 0);
             }),
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.CANCELA_NOTA_SAIDA_AVULSA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  const QVariant situacao = c.selectValue(
                      QStringLiteral("SELECT NVL(SITUACAO, 'P') FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
                  if (!situacao.isValid()) Recusa(QStringLiteral("Nota de saída não encontrada."));
                  if (situacao.toString() == QLatin1String("C")) Recusa(QStringLiteral("A nota de saída já está cancelada."));
                  c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET DATA_CANCELAMENTO = SYSDATE, "
                                           "USUARIO_CANCELAMENTO = USER WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                            b);
              }),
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
