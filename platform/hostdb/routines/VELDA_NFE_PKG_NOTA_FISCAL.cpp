// VELDA_NFE.PKG_NOTA_FISCAL: what the e-Doc manager calls when it writes
// a note's result back, and the slips' digitable line invoicing puts on the list's notes. None of them commits: the calling block does.

#include <vector>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/FusoHorario.h"

namespace hostdb::routines {
namespace {

void exigeNota(Connection& c, const QVariant& nota) {
    Binds b{{QStringLiteral("NOTA"), nota}};
    if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"), b)
            .toLongLong() == 0)
        RaiseApplicationError(-20001, QStringLiteral("Nota fiscal %1 não encontrada.").arg(nota.toString()));
}

// The application user the session works for (SET_USUARIO), the database user without one.
QString usuarioSessao(Connection& c) {
    const QVariant usuario = c.packageState(kUsuarioAtual);
    if (usuario.isValid() && !usuario.toString().trimmed().isEmpty()) return usuario.toString().trimmed();
    return c.selectValue(QStringLiteral("SELECT USER FROM DUAL")).toString();
}

// A title settled by a cancellation: a settlement row of the cancellation kind ("N", or of a settlement
// type of that kind) refers to it.
const QString kCancelamentoDoTitulo = QStringLiteral(
    "EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_FATURA F LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = "
    "F.CODIGO_TIPO_BAIXA WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND (NVL(F.TIPO, ' ') = 'N' "
    "OR NVL(TB.TIPO, ' ') = 'N'))");

// A cancelled note's title is cancelled, not received: what was open of it is settled by the receivables'
// cancellation settlement type (TIPO "N", the "Cancelamento" of the settlement screen) with a settlement
// row of that type in the title's history, and the title's settlement columns name the date, the type
// and the user; VALOR_RECEBIDO keeps what was received before (nothing, for an untouched title). The
// company's bank-withdrawal instruction (CODIGO_INSTRUCAO_CANCELAMENTO of its sales parameters) goes
// onto the title (origin "C"), with the date and the user, so that the slip registered at the bank is
// withdrawn with the next remittance. A company without that instruction still gets the row, without
// code, for the collection department to complete.
void cancelaTitulo(Connection& c, const QVariant& titulo, const QVariant& empresa, double valor, const QVariant& data,
                   const QString& observacao) {
    const QString usuario = usuarioSessao(c);
    const QVariant tipo = c.selectValue(QStringLiteral("SELECT MIN(CODIGO_TIPO_BAIXA) FROM VELDA_FIN.TIPO_BAIXA "
                                                       "WHERE TIPO = 'N' AND NVL(RECEBER, 0) = 1"));
    Binds b{{QStringLiteral("TITULO"), titulo},
            {QStringLiteral("TIPO"), tipo},
            {QStringLiteral("DATA"), data},
            {QStringLiteral("VALOR"), qRound64(valor * 100) / 100.0},
            {QStringLiteral("USUARIO"), usuario},
            {QStringLiteral("OBSERVACAO"), observacao}};
    c.execute(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
                             "SEQUENCIAL_TITULO_RECEBER, TIPO, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, "
                             "ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, USUARIO, OBSERVACAO, ORIGEM_LANCAMENTO, "
                             "DATA_CRIACAO) VALUES (VELDA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :TITULO, 'N', :TIPO, "
                             "TRUNC(NVL(:DATA, SYSDATE)), :VALOR, :VALOR, 0, 0, 0, 0, :USUARIO, :OBSERVACAO, 'LTR', SYSDATE)"),
              b);
    c.execute(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(NVL(:DATA, SYSDATE)), "
                             "CODIGO_TIPO_BAIXA = :TIPO, USUARIO_BAIXA = :USUARIO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
              b);
    Binds e{{QStringLiteral("TITULO"), titulo}, {QStringLiteral("EMPRESA"), empresa}};
    const QVariant instrucao = c.selectValue(
        QStringLiteral("SELECT MIN(P.CODIGO_INSTRUCAO_CANCELAMENTO) FROM VELDA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
                       "NVL(:EMPRESA, (SELECT T.CODIGO_EMPRESA FROM VELDA_FIN.TITULO_RECEBER T WHERE "
                       "T.SEQUENCIAL_TITULO_RECEBER = :TITULO))"),
        e);
    // An instruction whose complement the system fills ("V") carries "." as the instruction screen writes.
    Binds i{{QStringLiteral("CODIGO"), instrucao}};
    const QVariant complemento = c.selectValue(
        QStringLiteral("SELECT CASE WHEN TIPO_COMPLEMENTO = 'V' THEN '.' END FROM VELDA_FIN.INSTRUCAO_COBRANCA "
                       "WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO"),
        i);
    b.set(QStringLiteral("CODIGO"), instrucao);
    b.set(QStringLiteral("COMPLEMENTO"), complemento.isValid() ? complemento : QVariant());
    c.execute(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                             "ORIGEM, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, DATA, USUARIO, USUARIO_CRIACAO, DATA_CRIACAO, "
                             "OBSERVACAO) VALUES (VELDA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, :TITULO, 'C', :CODIGO, "
                             ":COMPLEMENTO, TRUNC(NVL(:DATA, SYSDATE)), UID, :USUARIO, SYSDATE, :OBSERVACAO)"),
              b);
}

// The text the cancellation leaves on a title's settlement and instruction: the note it came from.
QString observacaoCancelamento(Connection& c, const QVariant& titulo) {
    Binds b{{QStringLiteral("TITULO"), titulo}};
    const QVariant nota = c.selectValue(
        QStringLiteral("SELECT MIN(S.NOTA_SAIDA) FROM VELDA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA IN ("
                       "SELECT R.SEQUENCIAL_NOTA_SAIDA FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE "
                       "R.SEQUENCIAL_TITULO_RECEBER = :TITULO UNION ALL SELECT T.SEQUENCIAL_NOTA_SAIDA FROM "
                       "VELDA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO)"),
        b);
    if (!nota.isValid() || nota.isNull()) return QStringLiteral("CANCELAMENTO DA NOTA FISCAL");
    return QStringLiteral("CANCELAMENTO DA NOTA FISCAL %1").arg(qRound64(nota.toDouble()));
}

const RoutineRegistrar registrar{
    // A cancelled note's title: its open value (the value given as settled) is cancelled, as above; a title
    // settled already, or with nothing open, is refused.
    procedure("VELDA_NFE.PKG_NOTA_FISCAL.GERA_CANCELAMENTO_TITULO",
              {in("P_SEQUENCIAL_TITULO_RECEBER"), in("P_CODIGO_EMPRESA"), in("P_VALOR_ATUALIZADO"), in("P_VALOR_BAIXADO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("TITULO"), a[0]}};
                  const QVariant aberto = c.selectValue(
                      QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO "
                                     "AND DATA_BAIXA IS NULL"),
                      b);
                  if (aberto.toLongLong() == 0 || qRound64(a[3].toDouble() * 100) <= 0)
                      RaiseApplicationError(-20001, QStringLiteral("Título %1 sem valor em aberto.").arg(a[0].toString()));
                  cancelaTitulo(c, a[0], a[1], a[3].toDouble(), QVariant(), observacaoCancelamento(c, a[0]));
              }),
    // The database side of a note's cancellation: records the call and its arguments and cancels the NF-e
    // record ("C", the justification, the date and the user SET_USUARIO named) and what depends on it:
    // its outgoing note ("C") and that note's open titles, each cancelled at its open value on the
    // cancellation date (cancelaTitulo). A note marked as refused, or one with a title received (in whole
    // or in part), raises, as the package refuses a cancellation it does not allow. A title the
    // cancellation settled already (the call runs again when the write-back finds the note cancelled) is
    // left as it is. The screens run it inside the transaction the authority's answer ends, so a refused
    // event leaves all of it undone.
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
                  // What depends on the NF-e: its outgoing note and that note's titles. A title with money received
                  // on it (its received value, a bank, cheque or single-title settlement other than a
                  // cancellation, or a settlement date without a cancellation) is money the company holds:
                  // refused, the receipt is reversed first.
                  const QString daNota = QStringLiteral(
                      "T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
                      "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_MAT.NOTA_SAIDA S ON "
                      "S.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE S.ID_NOTA_FISCAL = :NOTA)");
                  if (c.selectValue(
                           QStringLiteral(
                               "SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER T WHERE ") +
                               daNota +
                               QStringLiteral(
                                   " AND (NVL(T.VALOR_RECEBIDO, 0) > 0\n"
                                   "   OR EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_TITULO R\n"
                                   "               WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
                                   "   OR EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE H\n"
                                   "               WHERE H.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
                                   "   OR EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
                                   "                LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
                                   "               WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                                   "                 AND NVL(F.TIPO, ' ') <> 'N' AND NVL(TB.TIPO, ' ') <> 'N')\n"
                                   "   OR (T.DATA_BAIXA IS NOT NULL AND NOT ") +
                               kCancelamentoDoTitulo + QStringLiteral("))"),
                           b)
                          .toLongLong() > 0)
                      RaiseApplicationError(
                          -20001, QStringLiteral("Nota fiscal %1 possui título recebido: estorne o recebimento antes de "
                                                 "cancelar.")
                                      .arg(a[0].toString()));
                  // The NF-e record is cancelled with the justification given, by the session's user.
                  b.set(QStringLiteral("USUARIO"), usuarioSessao(c));
                  c.execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'C', JUSTIFICATIVA_CANCELAMENTO = "
                                           ":JUSTIFICATIVA, DATA_CANCELAMENTO = :DATA, USUARIO_CANCELAMENTO = :USUARIO "
                                           "WHERE ID_NOTA_FISCAL = :NOTA"),
                            b);
                  // The open titles are cancelled at their open value; then the outgoing note is cancelled.
                  struct Aberto {
                      QVariant titulo, empresa;
                      double valor;
                  };
                  std::vector<Aberto> abertos;
                  {
                      auto q = c.prepare(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, "
                                                        "VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) "
                                                        "FROM VELDA_FIN.TITULO_RECEBER T WHERE ") +
                                         daNota +
                                         QStringLiteral(" AND T.DATA_BAIXA IS NULL ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
                      q->bind(QStringLiteral("NOTA"), a[0]);
                      q->execute();
                      while (q->next()) abertos.push_back({q->value(0), q->value(1), q->value(2).toDouble()});
                  }
                  for (const Aberto& t : abertos)
                      if (qRound64(t.valor * 100) > 0)
                          cancelaTitulo(c, t.titulo, t.empresa, t.valor, a[3], observacaoCancelamento(c, t.titulo));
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
                  if (a[1].isValid() && a[1].toInt() != 1) {
                      // The contingency's entry: now on the clock of the note's company's state.
                      auto q =
                          c.prepare(QStringLiteral("SELECT ES.FUSO_HORARIO, E.UF FROM VELDA_NFE.NOTA_FISCAL "
                                                   "N LEFT JOIN VELDA_FIS.EMPRESA E "
                                                   "ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA LEFT JOIN "
                                                   "VELDA_MAT.ESTADO ES ON ES.UF = E.UF "
                                                   "WHERE N.ID_NOTA_FISCAL = :NOTA"));
                      q->bind(QStringLiteral("NOTA"), a[0]);
                      q->execute();
                      QString fuso;
                      if (q->next()) {
                          fuso = q->value(0).toString().trimmed();
                          if (fuso.isEmpty()) fuso = rtl::FusoDaUF(q->value(1).toString());
                      }
                      const QDateTime agora = rtl::AgoraNoFuso(fuso);
                      b.set(QStringLiteral("AGORA"), QDateTime(agora.date(), agora.time()));
                      c.execute(
                          QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA, "
                                         "CONTINGENCIA_DATA = :AGORA, CONTINGENCIA_JUSTIFICATIVA = :MOTIVO "
                                         "WHERE ID_NOTA_FISCAL = :NOTA"),
                          b);
                  } else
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
