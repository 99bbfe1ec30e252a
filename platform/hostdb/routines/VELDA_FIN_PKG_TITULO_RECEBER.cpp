// VELDA_FIN.PKG_TITULO_RECEBER: the number of a receivable title's installment, its open, received and
// cancelled values and its slip's nosso número.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Prefix, separator and installment: "1234-2". Without a separator the company's installment
// separator (VELDA_FIN.PARAMETROS.SEPARADOR_SUFIXO_PARCELA) is used, "-" when it has none. A format of
// zeros pads the installment to its length ("00" gives "1234-02").
QVariant formataNumeroTituloReceber(Connection& c, RoutineArgs& a) {
    const QVariant& empresa = a[0];
    const QVariant& numero = a[1];
    const QVariant& parcela = a[2];
    if (!numero.isValid() || !parcela.isValid()) return {};
    QString separador = a[3].toString();
    if (separador.isEmpty()) {
        Binds binds{{QStringLiteral("EMPRESA"), empresa}};
        separador =
            c.selectValue(QStringLiteral("SELECT MIN(SEPARADOR_SUFIXO_PARCELA) FROM VELDA_FIN.PARAMETROS "
                                         "WHERE CODIGO_EMPRESA = :EMPRESA"),
                          binds)
                .toString();
        if (separador.isEmpty()) separador = QStringLiteral("-");
    }
    QString textoParcela = QString::number(qRound64(parcela.toDouble()));
    const QString formato = a[4].toString();
    if (!formato.isEmpty() && formato.count(u'0') == formato.size())
        textoParcela = textoParcela.rightJustified(formato.size(), u'0');
    QString prefixo = numero.toString().trimmed();
    if (numero.typeId() == QMetaType::Double) prefixo = QString::number(qRound64(numero.toDouble()));
    return prefixo + separador + textoParcela;
}

// A receivable title's open value while it is not settled: its value less the gross of its settlement
// rows (single-title, bank-movement and cheque settlements). The title's VALOR_RECEBIDO is what its
// receiving rows settled (their trigger keeps it); a title no receiving row refers to may hold a value
// received before (brought settled from elsewhere), which counts as well. 0 once settled or for an
// unknown title.
QVariant valorAberto(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("TITULO"), a[0]}};
    const QVariant v = c.selectValue(
        QStringLiteral("SELECT NVL(SUM(X.VALOR - (X.BAIXADO - X.RECEBIDO) - GREATEST(X.ANTERIOR, X.RECEBIDO)), 0) FROM (\n"
                       " SELECT T.VALOR, NVL(T.VALOR_RECEBIDO, 0) ANTERIOR,\n"
                       "   NVL((SELECT SUM(F.VALOR_BRUTO) FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
                       "         WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0)\n"
                       "   + NVL((SELECT SUM(R.VALOR_BRUTO) FROM VELDA_FIN.RECEBIMENTO_TITULO R\n"
                       "           WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0)\n"
                       "   + NVL((SELECT SUM(H.VALOR_BRUTO) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE H\n"
                       "           WHERE H.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) BAIXADO,\n"
                       "   NVL((SELECT SUM(F.VALOR_BRUTO) FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
                       "          LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
                       "         WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                       "           AND NVL(F.TIPO, ' ') <> 'N' AND NVL(TB.TIPO, ' ') <> 'N'), 0)\n"
                       "   + NVL((SELECT SUM(R.VALOR_BRUTO) FROM VELDA_FIN.RECEBIMENTO_TITULO R\n"
                       "           WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0)\n"
                       "   + NVL((SELECT SUM(H.VALOR_BRUTO) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE H\n"
                       "           WHERE H.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) RECEBIDO\n"
                       "  FROM VELDA_FIN.TITULO_RECEBER T\n"
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO AND T.DATA_BAIXA IS NULL) X"),
        binds);
    return v.isValid() ? v : QVariant(0.0);
}

// The next slip number of the title's bank (numbering "B", the default) or of its account (numbering
// "C": the title's account, else the bank's default one) goes into the title's NUMERO_TITULO_BANCO. A
// title without bank, or an account numbering without account, is refused. The calling block commits.
void geraNossoNumero(Connection& c, RoutineArgs& a) {
    Binds t{{QStringLiteral("TITULO"), a[0]}};
    const QVariant banco = c.selectValue(
        QStringLiteral("SELECT B.CODIGO_BANCO FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIN.BANCO B "
                       "ON B.CODIGO_BANCO = T.CODIGO_BANCO WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
        t);
    if (!banco.isValid() || banco.isNull())
        RaiseApplicationError(-20001, QStringLiteral("Título %1 sem banco cadastrado.").arg(a[0].toString()));
    Binds b{{QStringLiteral("BANCO"), banco}};
    const QString tipo =
        c.selectValue(QStringLiteral("SELECT NVL(TIPO_NUMERACAO_BOLETO, 'B') FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"), b)
            .toString();
    QVariant proximo;
    if (tipo == QLatin1String("C")) {
        const QVariant conta = c.selectValue(
            QStringLiteral("SELECT NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) FROM VELDA_FIN.TITULO_RECEBER T "
                           "JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
                           "JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
                           "NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) "
                           "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
            t);
        if (!conta.isValid() || conta.isNull())
            RaiseApplicationError(-20001, QStringLiteral("Conta corrente do título %1 não cadastrada.").arg(a[0].toString()));
        Binds cb{{QStringLiteral("CONTA"), conta}};
        c.execute(QStringLiteral("UPDATE VELDA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = NVL(NUMERO_BOLETO, 0) + 1 "
                                 "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                  cb);
        proximo = c.selectValue(
            QStringLiteral("SELECT NUMERO_BOLETO FROM VELDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"), cb);
    } else {
        c.execute(QStringLiteral("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = NVL(NUMERO_BOLETO, 0) + 1 WHERE CODIGO_BANCO = :BANCO"),
                  b);
        proximo = c.selectValue(QStringLiteral("SELECT NUMERO_BOLETO FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"), b);
    }
    Binds u{{QStringLiteral("TITULO"), a[0]}, {QStringLiteral("NUMERO"), QString::number(proximo.toLongLong())}};
    c.execute(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :NUMERO "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
              u);
}

// Fine (MULTA %, once) and interest (MORA_DIARIA % a day) on the open value of a title past its due
// date at the given date (today without one).
struct Encargos {
    double aberto = 0, multa = 0, mora = 0;
};
Encargos encargos(Connection& c, RoutineArgs& a) {
    Encargos e;
    e.aberto = valorAberto(c, a).toDouble();
    Binds binds{{QStringLiteral("TITULO"), a[0]}, {QStringLiteral("DATA"), a[1]}};
    const QVariant dias = c.selectValue(
        QStringLiteral("SELECT TRUNC(NVL(:DATA, SYSDATE)) - TRUNC(DATA_VENCIMENTO) FROM VELDA_FIN.TITULO_RECEBER\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
        binds);
    const double atraso = dias.isValid() ? dias.toDouble() : 0;
    if (atraso <= 0 || e.aberto <= 0) return e;
    Binds t{{QStringLiteral("TITULO"), a[0]}};
    const double multa = c.selectValue(QStringLiteral("SELECT NVL(MULTA, 0) FROM VELDA_FIN.TITULO_RECEBER "
                                                      "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                       t)
                             .toDouble();
    const double mora = c.selectValue(QStringLiteral("SELECT NVL(MORA_DIARIA, 0) FROM VELDA_FIN.TITULO_RECEBER "
                                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                      t)
                            .toDouble();
    e.multa = qRound64(e.aberto * multa) / 100.0;
    e.mora = qRound64(e.aberto * mora * atraso) / 100.0;
    return e;
}

// The complementary (origin "C") or substitute ("S") title of a title: what is due on it ("VT"
// updated, "VA" open) becomes a new title on the account, species and due date given, tied to the
// source by a conversion with an item for each side. The calling block commits.
void geraTituloComplementar(Connection& c, RoutineArgs& a) {
    RoutineArgs valorArgs{a[0], QVariant()};
    const bool atualizado = a[8].toString() == QLatin1String("VT");
    double valor = 0;
    if (atualizado) {
        const Encargos e = encargos(c, valorArgs);
        valor = qRound64((e.aberto + e.multa + e.mora) * 100) / 100.0;
    } else {
        valor = valorAberto(c, valorArgs).toDouble();
    }
    if (valor <= 0)
        RaiseApplicationError(-20001, QStringLiteral("Título %1 sem valor a converter.").arg(a[0].toString()));
    const QVariant novo = c.selectValue(QStringLiteral("SELECT VELDA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
    Binds t{{QStringLiteral("NOVO"), novo},          {QStringLiteral("ORIGEM"), a[0]},
            {QStringLiteral("NUMERO"), a[1]},        {QStringLiteral("EMPENHO"), a[2]},
            {QStringLiteral("ESPECIE"), a[3]},       {QStringLiteral("BANCO"), a[4]},
            {QStringLiteral("CONTA"), a[5]},         {QStringLiteral("VENCIMENTO"), a[6]},
            {QStringLiteral("VALOR"), valor}};
    c.execute(QStringLiteral(
                  "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
                  "       CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,\n"
                  "       ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPENHO, CODIGO_REPRESENTANTE,\n"
                  "       SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, CODIGO_INDICE, MULTA, MORA_DIARIA, ORIGEM)\n"
                  "SELECT :NOVO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, :NUMERO, PARCELA, TRUNC(SYSDATE),\n"
                  "       :VENCIMENTO, :VENCIMENTO, :VALOR, :ESPECIE, :BANCO, :CONTA, :EMPENHO, CODIGO_REPRESENTANTE,\n"
                  "       SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, CODIGO_INDICE, MULTA, MORA_DIARIA, 'A'\n"
                  "  FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :ORIGEM"),
              t);
    const QVariant conversao = c.selectValue(QStringLiteral("SELECT VELDA_FIN.SQ_CONVERSAO_RECEBER.NEXTVAL FROM DUAL"));
    Binds v{{QStringLiteral("CONVERSAO"), conversao}, {QStringLiteral("ORIGEM"), a[0]},
            {QStringLiteral("PROCESSO"), a[7]},       {QStringLiteral("TIPO"), a[8]},
            {QStringLiteral("VALOR"), valor},         {QStringLiteral("NOVO"), novo}};
    c.execute(QStringLiteral("INSERT INTO VELDA_FIN.CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO_RECEBER, CODIGO_EMPRESA,\n"
                             "       DATA_CONVERSAO, ORIGEM_PROCESSO, TIPO_VALOR, VALOR, USUARIO_CRIACAO)\n"
                             "SELECT :CONVERSAO, CODIGO_EMPRESA, SYSDATE, :PROCESSO, :TIPO, :VALOR, USER\n"
                             "  FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :ORIGEM"),
              v);
    for (const char* tipo : {"O", "D"}) {
        Binds i{{QStringLiteral("CONVERSAO"), conversao}, {QStringLiteral("ORIGEM"), a[0]},
                {QStringLiteral("NOVO"), novo},           {QStringLiteral("VALOR"), valor},
                {QStringLiteral("TIPO"), QString::fromLatin1(tipo)}};
        c.execute(QStringLiteral("INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO,\n"
                                 "       SEQUENCIAL_CONVERSAO_RECEBER, TIPO_ITEM, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO,\n"
                                 "       VALOR)\n"
                                 "VALUES (VELDA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :CONVERSAO, :TIPO, :ORIGEM, :NOVO, :VALOR)"),
                  i);
    }
}

// Undoes the conversions of a title: the titles it became, their items and the conversions go.
void excluiTituloComplementar(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("ORIGEM"), a[0]}};
    c.execute(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN\n"
                             "  (SELECT SEQUENCIAL_TITULO_DESTINO FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER\n"
                             "    WHERE SEQUENCIAL_TITULO_ORIGEM = :ORIGEM)"),
              b);
    Binds b2{{QStringLiteral("ORIGEM"), a[0]}};
    c.execute(QStringLiteral("DELETE FROM VELDA_FIN.CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO_RECEBER IN\n"
                             "  (SELECT SEQUENCIAL_CONVERSAO_RECEBER FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER\n"
                             "    WHERE SEQUENCIAL_TITULO_ORIGEM = :ORIGEM)"),
              b2);
    Binds b3{{QStringLiteral("ORIGEM"), a[0]}};
    c.execute(QStringLiteral("DELETE FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :ORIGEM"), b3);
}

// What of a title was cancelled (a cancelled note's title, or a settlement of the cancellation type
// "N" on the settlement screen): the gross of its settlement rows of that kind; 0 when none.
QVariant valorCancelado(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("TITULO"), a[0]}};
    const QVariant v = c.selectValue(
        QStringLiteral("SELECT NVL(SUM(F.VALOR_BRUTO), 0) FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
                       "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
                       " WHERE F.SEQUENCIAL_TITULO_RECEBER = :TITULO AND (NVL(F.TIPO, ' ') = 'N' OR NVL(TB.TIPO, ' ') = 'N')"),
        binds);
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// What was received on a title up to a date (the index is the title's own; no conversion is kept here):
// its value less what is still open and what was cancelled, 0 for an unknown title.
QVariant valorLiquidado(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("TITULO"), a[0]}};
    const QVariant valor = c.selectValue(
        QStringLiteral("SELECT VALOR FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), binds);
    if (!valor.isValid() || valor.isNull()) return 0.0;
    RoutineArgs titulo{a[0], QVariant()};
    return qRound64((valor.toDouble() - valorAberto(c, titulo).toDouble() - valorCancelado(c, titulo).toDouble()) * 100) /
           100.0;
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", {in("P_SEQUENCIAL_TITULO_RECEBER")}, valorCancelado),
    function("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO",
             {in("P_SEQUENCIAL_TITULO_RECEBER"), inDefault("P_DATA", QVariant()), inDefault("P_CODIGO_INDICE", QVariant())},
             valorLiquidado),
    // The gain-or-loss value of a title at a date: its stored VALOR_LUCRO_PERDA.
    function("VELDA_FIN.VALOR_TITULO_LUCRO_PERDA", {in("P_SEQUENCIAL_TITULO_RECEBER"), inDefault("P_DATA", QVariant())},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("T"), a[0]}};
                 return c.selectValue(QStringLiteral("SELECT NVL(VALOR_LUCRO_PERDA, 0) FROM VELDA_FIN.TITULO_RECEBER "
                                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                                      b);
             }),
    procedure("VELDA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
              {in("P_SEQUENCIAL_TITULO_RECEBER"), in("P_NUMERO_TITULO"), in("P_CONTA_CONTABIL"), in("P_ESPECIE_COBRANCA"),
               in("P_BANCO"), in("P_CONTA_CORRENTE"), in("P_DATA_VENCIMENTO"), in("P_ORIGEM_PROCESSO"), in("P_TIPO_VALOR")},
              geraTituloComplementar),
    procedure("VELDA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", {in("P_SEQUENCIAL_TITULO_RECEBER")},
              excluiTituloComplementar),
    function("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {in("P_SEQUENCIAL_TITULO_RECEBER"), inDefault("P_DATA", QVariant())},
             [](Connection& c, RoutineArgs& a) -> QVariant { return encargos(c, a).multa; }),
    function("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {in("P_SEQUENCIAL_TITULO_RECEBER"), inDefault("P_DATA", QVariant())},
             [](Connection& c, RoutineArgs& a) -> QVariant { return encargos(c, a).mora; }),
    function("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO",
             {in("P_SEQUENCIAL_TITULO_RECEBER"), inDefault("P_DATA", QVariant())},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 const Encargos e = encargos(c, a);
                 return qRound64((e.aberto + e.multa + e.mora) * 100) / 100.0;
             }),
    // The settlement transaction of a title's bank or invoice receipts of a settlement kind (TIPO of the
    // settlement type): the transaction of the receipt's settlement type; Null when there is none.
    function("VELDA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", {in("P_SEQUENCIAL_TITULO_RECEBER"), in("P_TIPO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("T"), a[0]}, {QStringLiteral("TIPO"), a[1]}};
                 return c.selectValue(QStringLiteral(
                                          "SELECT MIN(X.ID_TRANSACAO) FROM VELDA_FIN.TRANSACAO_TIPO_BAIXA X\n"
                                          "  JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
                                          " WHERE TB.TIPO = :TIPO\n"
                                          "   AND X.CODIGO_TIPO_BAIXA IN (SELECT R.CODIGO_TIPO_BAIXA FROM VELDA_FIN.RECEBIMENTO_TITULO R\n"
                                          "                                WHERE R.SEQUENCIAL_TITULO_RECEBER = :T\n"
                                          "                               UNION ALL\n"
                                          "                               SELECT F.CODIGO_TIPO_BAIXA FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
                                          "                                WHERE F.SEQUENCIAL_TITULO_RECEBER = :T)"),
                                      b);
             }),
    // 1 when the title carries the company's bank-withdrawal instruction.
    function("VELDA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", {in("P_SEQUENCIAL_TITULO_RECEBER")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("T"), a[0]}};
                 const int n = c.selectValue(QStringLiteral(
                                                 "SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO I, VELDA_FIN.TITULO_RECEBER T,\n"
                                                 "       VELDA_VEN.PARAMETROS P\n"
                                                 " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T AND I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                                                 "   AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
                                                 "   AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO"),
                                             b)
                                 .toInt();
                 return n > 0 ? 1 : 0;
             }),
    procedure("VELDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {in("P_SEQUENCIAL_TITULO_RECEBER")}, geraNossoNumero),
    function("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
             {in("P_SEQUENCIAL_TITULO_RECEBER"), inDefault("P_DATA", QVariant())}, valorAberto),
    // What was received on a title, by every settlement.
    function("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS", {in("P_SEQUENCIAL_TITULO_RECEBER")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("T"), a[0]}};
                 return c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR_RECEBIDO), 0) FROM VELDA_FIN.TITULO_RECEBER "
                                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                                      b);
             }),
    function("VELDA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
             {in("P_CODIGO_EMPRESA"), in("P_NUMERO_TITULO"), in("P_PARCELA"), inDefault("P_SEPARADOR", {}),
              inDefault("P_FORMATO", {})},
             formataNumeroTituloReceber),
};

}  // namespace
}  // namespace hostdb::routines
