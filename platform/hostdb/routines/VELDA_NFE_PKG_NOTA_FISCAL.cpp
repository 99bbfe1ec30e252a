// VELDA_NFE.PKG_NOTA_FISCAL: what the e-Doc manager calls when it writes
// a note's result back, and the slips' digitable line invoicing puts on the list's notes. None of them commits: the calling block does.

#include <vector>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

void exigeNota(Connection& c, const QVariant& nota) {
    Binds b{{QStringLiteral("NOTA"), nota}};
    if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"), b)
            .toLongLong() == 0)
        RaiseApplicationError(-20001, QStringLiteral("Nota fiscal %1 não encontrada.").arg(nota.toString()));
}

const RoutineRegistrar registrar{
    // A cancelled note's title: settled at the value given, with a cancellation instruction ("C"); a title
    // with nothing open is refused.
    procedure("VELDA_NFE.PKG_NOTA_FISCAL.GERA_CANCELAMENTO_TITULO",
              {in("P_SEQUENCIAL_TITULO_RECEBER"), in("P_CODIGO_EMPRESA"), in("P_VALOR_ATUALIZADO"), in("P_VALOR_BAIXADO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("TITULO"), a[0]}, {QStringLiteral("VALOR"), a[3]}};
                  const QVariant aberto = c.selectValue(
                      QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO "
                                     "AND DATA_BAIXA IS NULL"),
                      b);
                  if (aberto.toLongLong() == 0 || a[3].toDouble() <= 0)
                      RaiseApplicationError(-20001, QStringLiteral("Título %1 sem valor em aberto.").arg(a[0].toString()));
                  c.execute(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE, VALOR_RECEBIDO = :VALOR "
                                           "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                            b);
                  c.execute(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                                           "ORIGEM) SELECT NVL(MAX(SEQUENCIAL_INSTRUCAO_RECEBER), 0) + 1, :TITULO, 'C' "
                                           "FROM VELDA_FIN.INSTRUCAO_TITULO"),
                            b);
              }),
    // The database side of a note's cancellation: records the call and its arguments and cancels the NF-e
    // record ("C", the justification, the date and the user SET_USUARIO named) and what depends on it:
    // its outgoing note ("C") and that note's open titles (settled with a cancellation instruction). A
    // note marked as refused, or one with a title received, raises, as the package refuses a
    // cancellation it does not allow. The screens run it inside the transaction the authority's answer
    // ends, so a refused event leaves all of it undone.
    procedure("VELDA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE",
              {in("P_ID_NOTA_FISCAL"), in("P_REIMPRIME_NOTA"), in("P_JUSTIFICATIVA"), in("P_DATA_CANCELAMENTO"),
               in("P_MOTIVO_CANCELAMENTO"), in("P_ID_RECEPCAO_FISICA"), in("P_SEQUENCIA_PEDIDO_DESTINO")},
              [](Connection& c, RoutineArgs& a) {
                  exigeNota(c, a[0]);
                  Binds b{{QStringLiteral("NOTA"), a[0]}, {QStringLiteral("REIMPRIME"), a[1]},
                          {QStringLiteral("JUSTIFICATIVA"), a[2]}, {QStringLiteral("DATA"), a[3]},
                          {QStringLiteral("MOTIVO"), a[4]}, {QStringLiteral("RECEPCAO"), a[5]},
                          {QStringLiteral("DESTINO"), a[6]}};
                  c.execute(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA (ID_NOTA_FISCAL, REIMPRIME_NOTA, "
                                           "JUSTIFICATIVA, DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO, ID_RECEPCAO_FISICA, "
                                           "SEQUENCIAL_PEDIDO_DESTINO) VALUES (:NOTA, :REIMPRIME, :JUSTIFICATIVA, :DATA, "
                                           ":MOTIVO, :RECEPCAO, :DESTINO)"),
                            b);
                  if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_RECUSADO "
                                                   "WHERE ID_NOTA_FISCAL = :NOTA"),
                                    b)
                          .toLongLong() > 0)
                      RaiseApplicationError(-20001,
                                            QStringLiteral("Nota fiscal %1 não pode ser cancelada.").arg(a[0].toString()));
                  // What depends on the NF-e: its outgoing note and that note's titles. A title settled already
                  // (received, or settled by an earlier cancellation) is money the company holds: refused.
                  const QString titulos = QStringLiteral(
                      "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER T WHERE "
                      "T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
                      "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_MAT.NOTA_SAIDA S ON "
                      "S.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE S.ID_NOTA_FISCAL = :NOTA)");
                  if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE "
                                                   "SEQUENCIAL_TITULO_RECEBER IN (") +
                                        titulos + QStringLiteral(") AND (DATA_BAIXA IS NOT NULL OR NVL(VALOR_RECEBIDO, 0) > 0)"),
                                    b)
                          .toLongLong() > 0)
                      RaiseApplicationError(
                          -20001, QStringLiteral("Nota fiscal %1 possui título recebido: estorne o recebimento antes de "
                                                 "cancelar.")
                                      .arg(a[0].toString()));
                  // The NF-e record is cancelled with the justification given, by the session's user.
                  b.set(QStringLiteral("USUARIO"), c.packageState(kUsuarioAtual).isValid() &&
                                                           !c.packageState(kUsuarioAtual).toString().trimmed().isEmpty()
                                                       ? c.packageState(kUsuarioAtual).toString().trimmed()
                                                       : c.selectValue(QStringLiteral("SELECT USER FROM DUAL")).toString());
                  c.execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'C', JUSTIFICATIVA_CANCELAMENTO = "
                                           ":JUSTIFICATIVA, DATA_CANCELAMENTO = :DATA, USUARIO_CANCELAMENTO = :USUARIO "
                                           "WHERE ID_NOTA_FISCAL = :NOTA"),
                            b);
                  // The open titles are settled by the cancellation, as a cancelled note's titles are (a
                  // cancellation instruction each); then the outgoing note is cancelled.
                  std::vector<QVariant> abertos;
                  {
                      auto q = c.prepare(titulos);
                      q->bind(QStringLiteral("NOTA"), a[0]);
                      q->execute();
                      while (q->next()) abertos.push_back(q->value(0));
                  }
                  for (const QVariant& titulo : abertos) {
                      Binds t{{QStringLiteral("TITULO"), titulo}, {QStringLiteral("DATA"), a[3]}};
                      c.execute(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = NVL(:DATA, SYSDATE), "
                                               "VALOR_RECEBIDO = VALOR WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                t);
                      c.execute(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, "
                                               "SEQUENCIAL_TITULO_RECEBER, ORIGEM) SELECT NVL(MAX(SEQUENCIAL_INSTRUCAO_RECEBER), "
                                               "0) + 1, :TITULO, 'C' FROM VELDA_FIN.INSTRUCAO_TITULO"),
                                t);
                  }
                  c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :NOTA"), b);
              }),
    // Rebuilds a note's NF-e data from its source document: recorded.
    procedure("VELDA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", {in("P_SEQUENCIAL"), in("P_ORIGEM"), in("P_REGERAR")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("ID"), a[0]}, {QStringLiteral("ORIGEM"), a[1]}};
                  c.execute(QStringLiteral("INSERT INTO VELDA_NFE.GERACAO_NFE_CHAMADA (ROTINA, ID, ORIGEM) VALUES "
                                           "('GERAR_NFE', :ID, :ORIGEM)"),
                            b);
              }),
    // Use denied: the note goes to G.
    procedure("VELDA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", {in("P_ID_NOTA_FISCAL")},
              [](Connection& c, RoutineArgs& a) {
                  exigeNota(c, a[0]);
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :NOTA"), b);
              }),
    // The emission mode; a contingency (any mode but 1) also records when and why.
    procedure("VELDA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO",
              {in("P_ID_NOTA_FISCAL"), in("P_FORMA_EMISSAO"), inDefault("P_MOTIVO", QVariant())},
              [](Connection& c, RoutineArgs& a) {
                  exigeNota(c, a[0]);
                  Binds b{{QStringLiteral("NOTA"), a[0]}, {QStringLiteral("FORMA"), a[1]}, {QStringLiteral("MOTIVO"), a[2]}};
                  if (a[1].isValid() && a[1].toInt() != 1)
                      c.execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA, "
                                               "CONTINGENCIA_DATA = SYSDATE, CONTINGENCIA_JUSTIFICATIVA = :MOTIVO "
                                               "WHERE ID_NOTA_FISCAL = :NOTA"),
                                b);
                  else
                      c.execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA "
                                               "WHERE ID_NOTA_FISCAL = :NOTA"),
                                b);
              }),
    // A note whose carrier the rule refuses raises the rule's message.
    procedure("VELDA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", {in("P_ID_NOTA_FISCAL")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  const QVariant mensagem = c.selectValue(
                      QStringLiteral("SELECT NVL(R.MENSAGEM, 'Transportadora não permitida para esta nota.') "
                                     "FROM VELDA_NFE.NOTA_FISCAL N, VELDA_NFE.REGRA_TRANSPORTADORA R "
                                     "WHERE N.ID_NOTA_FISCAL = :NOTA AND R.ID_TRANSPORTADORA = N.ID_TRANSPORTADORA"),
                      b);
                  if (mensagem.isValid()) RaiseApplicationError(-20001, mensagem.toString());
              }),
    // The typed line of the first bank slip of the note (by its SEQUENCIAL_NOTA), empty when none.
    function("VELDA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", {in("P_SEQUENCIAL_NOTA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("SEQ"), a[0]}};
                 const QVariant linha = c.selectValue(
                     QStringLiteral("SELECT T.LINHA_DIGITAVEL FROM VELDA_FIN.TITULO_RECEBER T "
                                    "WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQ AND T.LINHA_DIGITAVEL IS NOT NULL "
                                    "ORDER BY T.DATA_VENCIMENTO, T.PARCELA, T.SEQUENCIAL_TITULO_RECEBER"),
                     b);
                 return linha.isValid() && !linha.isNull() ? linha : QVariant(QString());
             }),
    // The digitable line of each note's receivable title goes onto the list's electronic notes.
    procedure("VELDA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL", {in("P_SEQUENCIAL_ROMANEIO"), in("P_CODIGO_EMPRESA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("R"), a[0]}, {QStringLiteral("E"), a[1]}};
                  c.execute(QStringLiteral(
                                "UPDATE VELDA_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = (SELECT MAX(T.LINHA_DIGITAVEL) "
                                "FROM VELDA_MAT.NOTA_SAIDA N, VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, "
                                "VELDA_FIN.TITULO_RECEBER T WHERE N.ID_NOTA_FISCAL = VELDA_NFE.NOTA_FISCAL.ID_NOTA_FISCAL "
                                "AND RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                                "AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER) "
                                "WHERE ID_NOTA_FISCAL IN (SELECT N.ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA N, "
                                "VELDA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO "
                                "AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :R "
                                "AND N.CODIGO_EMPRESA = :E)"),
                            b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
