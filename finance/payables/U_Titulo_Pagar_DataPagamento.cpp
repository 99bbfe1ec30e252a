/*
 * Runs the payment-date dialog and holds the queries and six report layouts that print payment
 * receipts. The constructor writes the SQL and builds each layout once; later, every receipt row
 * or payee triggers a BeforePrint hook that queries its payments and stores total, wording and
 * lists in members, which the printed fields read through callbacks as they are drawn. The receipt
 * queries find their titles through VELDA.CLAUSULA_IN rows with CHAVE = 0, so that selection has
 * to be in place before they open. Q_Recibo drives the layouts B to F and its current row gives
 * the payee to the payment queries, so it has to be open and positioned first.
 */
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

namespace {

// Two sections, positive and negative: both group thousands and keep two decimals, and the second
// puts the minus sign in front. The AfterOpen hooks apply it to amount columns, so it affects
// fields bound directly to a dataset; amounts computed in code go through Valor instead.
const QString FormatoBanco = QStringLiteral("#,0.00;-#,0.00");

// A date's month in capitals, as the receipts write it.
QString MesPorExtenso(const QString& data) {
    // The argument is an SQL expression, not a date value, and the result is a CASE expression to
    // be pasted into a larger statement. The month names are literals, so they do not depend on
    // the language of the database session. There is no ELSE, so a null date gives a null month.
    QString r = QStringLiteral("CASE TO_CHAR(%1, 'MM')").arg(data);
    const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                 "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // The number is padded to two digits because TO_CHAR with 'MM' returns two: i = 0 yields WHEN
    // '01' THEN 'JANEIRO'. Without the padding the first nine months would match no branch.
    for (int i = 0; i < 12; ++i) r += QStringLiteral(" WHEN '%1' THEN '%2'").arg(i + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(meses[i]));
    return r + QStringLiteral(" END");
}

// A column of the title's payee: its customer when it has one, else its supplier.
QString Pagador(const char* coluna) {
    // Works only inside a statement that aliases the title as T, the customer as C and the
    // supplier as F. The choice depends on the title's customer code alone, so a customer whose
    // column is null gives null and does not fall back to the supplier's value.
    return QStringLiteral("CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.%1 ELSE F.%1 END").arg(QLatin1String(coluna));
}

// The selected titles of the payee :codigo_fornecedor.
const char* const TitulosDoPagador =
    "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :codigo_fornecedor";

// Every payment line of the payee: payments, invoice payments, reversed payments, their reversals and
// the occurrences that paid an amount.
QString LinhasPagamento() {
    // Five SELECTs share one filter: the single arg call fills every %1, and the filter names only
    // T, so each branch must alias the title as T even where F means an invoice payment. UNION ALL
    // matters, because a plain UNION would merge two equal payments of the same day into one and
    // lower the total. The column names come from the first SELECT. There is no date condition, so
    // the layouts using these lines (B, E and F) cover all payments of the selected titles,
    // whatever date was typed.
    const QString titulos = QLatin1String(TitulosDoPagador);
    return QStringLiteral(
               "SELECT P.DATA, TB.DESCRICAO, '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0') DOCUMENTO,\n"
               "       NVL(P.VALOR_LIQUIDO, P.VALOR) VALOR\n"
               "  FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
               "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\n"
               "  LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO = P.SEQUENCIAL_MOVIMENTO\n"
               " WHERE %1\n"
               "UNION ALL\n"
               "SELECT F.DATA, TB.DESCRICAO, '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, NVL(F.VALOR_LIQUIDO, F.VALOR)\n"
               "  FROM VELDA_FIN.PAGAMENTO_FATURA F\n"
               "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
               " WHERE %1\n"
               "UNION ALL\n"
               "SELECT M.DATA, TB.DESCRICAO, '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0'), ET.VALOR_LIQUIDO\n"
               "  FROM VELDA_FIN.ESTORNO_PAGAMENTO E\n"
               "  JOIN VELDA_FIN.ESTORNO_PAGAMENTO_TITULO ET ON ET.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO\n"
               "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = ET.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = ET.CODIGO_TIPO_BAIXA\n"
               "  LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO = E.ID_MOVIMENTO_ESTORNADO\n"
               " WHERE %1\n"
               "UNION ALL\n"
               "SELECT E.DATA, TB.DESCRICAO, '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0'), ET.VALOR_LIQUIDO\n"
               "  FROM VELDA_FIN.ESTORNO_PAGAMENTO E\n"
               "  JOIN VELDA_FIN.ESTORNO_PAGAMENTO_TITULO ET ON ET.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO\n"
               "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = ET.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = ET.CODIGO_TIPO_BAIXA\n"
               "  LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO = E.ID_MOVIMENTO_GERADO\n"
               " WHERE %1\n"
               "UNION ALL\n"
               "SELECT H.DATA, O.DESCRICAO, '(OCOR.)', TO_NUMBER(H.COMPLEMENTO)\n"
               "  FROM VELDA_FIN.HISTORICO_OCORRENCIA H\n"
               "  JOIN VELDA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
               "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR\n"
               " WHERE O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A'\n"
               "   AND %1")
        .arg(titulos);
}

}  // namespace

// Nothing is opened here; the queries only receive their text and hooks. The layouts are built
// last and keep callbacks that capture this object and references to its queries, so the object
// must outlive any printing of its reports.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_Titulo_Pagar_DataPagamento")),
      Q_Empresa_Report(&Data_Base(), "Q_Empresa_Report"),
      Q_Firma(&Data_Base(), "Q_Firma"),
      Q_Recibo(&Data_Base(), "Q_Recibo"),
      Q_HistoricoPagamento(&Data_Base(), "Q_HistoricoPagamento"),
      Q_FormaPagamento(&Data_Base(), "Q_FormaPagamento"),
      Q_Pagamento(&Data_Base(), "Q_Pagamento"),
      Q_Recibo_layoutA(&Data_Base(), "Q_Recibo_layoutA"),
      ppReport1(QStringLiteral("ppReport1")),
      ppReport2(QStringLiteral("ppReport2")),
      ppReport3(QStringLiteral("ppReport3")),
      ppReport4(QStringLiteral("ppReport4")),
      ppReport5(QStringLiteral("ppReport5")),
      ppRLayout_F(QStringLiteral("ppRLayout_F")) {
    SetCaption(QStringLiteral("Informe a data"));
    SetClientWidth(260);
    SetClientHeight(100);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Data Pagamento"));
    Label1->SetBounds(16, 48, 120, 15);
    data_pagamento = new ui::DateEdit(this, QStringLiteral("data_pagamento"), this);
    data_pagamento->SetBounds(16, 66, 110, 21);
    // The four names go in the order unit singular, unit plural, cent singular, cent plural.
    // PorExtenso relies on this setting for every layout.
    Extenso1.SetCurrency({QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"), QStringLiteral("centavos")});

    // Several aliases hold something other than their name: FILIAL is street and number, ENDERECO
    // is city and postal code, FAX is a phone. The layouts print them by alias, so a change here
    // moves text under another label. No method of this class opens this query or Q_Firma, so the
    // caller must set their company parameter and open them before printing; while they are
    // closed, Texto leaves those fields blank.
    Q_Empresa_Report.SQL().SetText(QStringLiteral(
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.ENDERECO || ' ' || E.NUMERO FILIAL, E.CIDADE || '-' || E.CEP ENDERECO,\n"
        "       NVL(E.FONE, E.TELEFONE) FAX, E.CGC,\n"
        "       CASE WHEN E.TIPO_PESSOA = 'J' THEN VELDA.FORMATA_CNPJ(E.CGC) ELSE VELDA.FORMATA_CPF(E.CGC) END CGC_FORMATADO,\n"
        "       E.INSCRICAO_ESTADUAL, VELDA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, E.TIPO_PESSOA, E.UF) INSCRICAO_ESTADUAL_FORMATADO,\n"
        "       E.UF, E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF\n"
        "  FROM VELDA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Firma.SQL().SetText(QStringLiteral(
        "SELECT RAZAO_SOCIAL, CIDADE, CIDADE || ' - ' || UF CIDADE_UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa"));

    // One row per company, payee and settlement state; the layouts of one day's payments take only the
    // titles paid on the date.
    const QString data = QStringLiteral("NVL(:data, TRUNC(SYSDATE))");
    // The inner SELECT groups by company, payee and settled or not; the outer one adds the payee's
    // total to each row. A payee with 100.00 settled and 50.00 open in one company gives two rows,
    // both with VALOR_TITULO 150.00. The NVL around the configured layout is needed because a null
    // NOT IN (...) is unknown and would leave only titles paid on the date. Sorting by payee first
    // keeps each payee's rows together, which layout D's group depends on. The tenth expression
    // goes in through a second arg call, which fills the %10 the first one leaves.
    Q_Recibo.SQL().SetText(
        QStringLiteral("SELECT /*PRG #4043*/ R.*,\n"
                       "       CASE WHEN R.TIPO_PESSOA = 'J' THEN VELDA.FORMATA_CNPJ(R.CGC_NUMERO) ELSE VELDA.FORMATA_CPF(R.CGC_NUMERO) END CGC,\n"
                       "       TO_CHAR(%1, 'DD') || ' de ' || TRIM(%2) || ' de ' || TO_CHAR(%1, 'YYYY') ATUAL_EMISSAO,\n"
                       "       VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(R.CODIGO_FORNECEDOR, :data) NUMERO_TITULO,\n"
                       "       TRIM(VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(R.CODIGO_FORNECEDOR, :data)) EMISSAO,\n"
                       "       VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(R.CODIGO_FORNECEDOR, :data) VENCIMENTO,\n"
                       "       TRIM(VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(R.CODIGO_FORNECEDOR, :data)) OBSERVACAO,\n"
                       "       SUM(R.VALOR_GRUPO) OVER (PARTITION BY R.CODIGO_FORNECEDOR) VALOR_TITULO,\n"
                       "       :LISTA_VALOR_LIQUIDADO LISTA_VALOR_LIQUIDADO\n"
                       "  FROM (\n"
                       "SELECT T.CODIGO_EMPRESA, NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR,\n"
                       "       %3 RAZAO_SOCIAL_FORNECEDOR, %4 || ' ' || %5 ENDERECO_FORNECEDOR, %6 CIDADE_FORNECEDOR, %7 UF,\n"
                       "       %8 FONE, %9 TIPO_PESSOA, %10 CGC_NUMERO,\n"
                       "       CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END BAIXA_LIQUIDADA, SUM(T.VALOR) VALOR_GRUPO\n"
                       "  FROM VELDA_FIN.TITULO_PAGAR T\n"
                       "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
                       "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                       "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
                       "   AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS)\n"
                       "   AND (NVL((SELECT MAX(IMPRIME_RECIBO_PAGAR) FROM VELDA.CONFIG_VELDA), ' ') NOT IN ('LAYOUT_C', 'LAYOUT_D')\n"
                       "        OR EXISTS (SELECT 1 FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
                       "                    WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = :data))\n"
                       " GROUP BY T.CODIGO_EMPRESA, NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR), %3, %4, %5, %6, %7, %8, %9, %10,\n"
                       "          CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END\n"
                       ") R\n"
                       " ORDER BY R.CODIGO_FORNECEDOR, R.CODIGO_EMPRESA, R.BAIXA_LIQUIDADA DESC")
            .arg(data, MesPorExtenso(data), Pagador("RAZAO_SOCIAL"), Pagador("ENDERECO"), Pagador("NUMERO"),
                 Pagador("CIDADE"), Pagador("UF"), Pagador("FONE"), Pagador("TIPO_PESSOA"))
            .arg(Pagador("CGC")));
    // Binding in BeforeOpen means each opening picks up the date and list held at that moment, so
    // callers need not set these parameters themselves.
    Q_Recibo.BeforeOpen = [this](data::Dataset&) { Q_ReciboBeforeOpen(); };
    Q_Recibo.AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR_TITULO"))) f->SetDisplayFormat(FormatoBanco);
    };

    // One payee's payments on one date, with the bank and, when the title was paid more than once that
    // day (and always for an invoice payment), the amount.
    const QString titulos = QStringLiteral(
        "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')");
    // K separates title payments (1) from invoice payments (2), which have no bank movement and so
    // get bank 0 and the title number as document. QTD_BAIXAS counts the title's payments on every
    // date, while the test that adds "no valor de" counts only those of the chosen day: a title
    // paid once last month and once today has QTD_BAIXAS 2 but no amount in its description.
    // TOTAL_VALOR_LIQUIDO is a window sum repeated on each row. TRUNC drops the time, so :Data
    // must be a midnight value.
    Q_HistoricoPagamento.SQL().SetText(
        QStringLiteral(
            "SELECT /*PRG #4044*/ X.DATA_PAGAMENTO, X.DATA_BAIXA, X.SEQUENCIAL_TITULO_PAGAR, X.OBSERVACAO, X.VALOR_LIQUIDO,\n"
            "       'Título No. ' || X.NUMERO || ': ' NUMERO_TITULO,\n"
            "       SUM(X.VALOR_LIQUIDO) OVER () TOTAL_VALOR_LIQUIDO,\n"
            "       (SELECT COUNT(*) FROM (SELECT P2.SEQUENCIAL_TITULO_PAGAR S, P2.CODIGO_TIPO_BAIXA B FROM VELDA_FIN.PAGAMENTO_TITULO P2\n"
            "                              UNION ALL\n"
            "                              SELECT F2.SEQUENCIAL_TITULO_PAGAR, F2.CODIGO_TIPO_BAIXA FROM VELDA_FIN.PAGAMENTO_FATURA F2) Q\n"
            "          JOIN VELDA_FIN.TIPO_BAIXA B2 ON B2.CODIGO_TIPO_BAIXA = Q.B\n"
            "         WHERE Q.S = X.SEQUENCIAL_TITULO_PAGAR AND B2.PAGAR = 1 AND B2.TIPO IN ('B', 'C', 'D')) QTD_BAIXAS,\n"
            "       X.TIPO_DESCRICAO || CASE WHEN X.CODIGO_TIPO_BAIXA <> 29 THEN ' Nº ' || X.DOCUMENTO ELSE '' END\n"
            "         || ' do Banco ' || X.CODIGO_BANCO || ' - ' || X.NOME_BANCO\n"
            "         || CASE WHEN X.K = 2 OR SUM(CASE WHEN X.K = 1 THEN 1 ELSE 0 END) OVER (PARTITION BY X.SEQUENCIAL_TITULO_PAGAR) > 1\n"
            "                 THEN ' no valor de ' || X.CIFRA || TO_CHAR(X.VALOR_LIQUIDO, 'FM99G999G990D00') ELSE '' END DESCRICAO\n"
            "  FROM (\n"
            "SELECT 1 K, P.DATA DATA_PAGAMENTO, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO NUMERO, P.OBSERVACAO,\n"
            "       NVL(P.VALOR_LIQUIDO, P.VALOR) VALOR_LIQUIDO, P.CODIGO_TIPO_BAIXA, TB.DESCRICAO TIPO_DESCRICAO,\n"
            "       NVL(M.DOCUMENTO, '0') DOCUMENTO, NVL(CC.CODIGO_BANCO, 0) CODIGO_BANCO, B.NOME NOME_BANCO, I.CIFRA\n"
            "  FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
            "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
            "  JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\n"
            "  LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO = P.SEQUENCIAL_MOVIMENTO\n"
            "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
            "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO\n"
            "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = P.MOEDA_PAGAMENTO\n"
            " WHERE %1 AND TRUNC(P.DATA) = :Data\n"
            "UNION ALL\n"
            "SELECT 2, F.DATA, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.OBSERVACAO, NVL(F.VALOR_LIQUIDO, F.VALOR),\n"
            "       F.CODIGO_TIPO_BAIXA, TB.DESCRICAO, T.NUMERO_TITULO, 0, '',\n"
            "       (SELECT I.CIFRA FROM VELDA_FIN.INDICE I, VELDA.CONFIG_VELDA C\n"
            "         WHERE I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN C.MOEDA_ESTRANGEIRA1\n"
            "                                      ELSE C.MOEDA_NACIONAL END)\n"
            "  FROM VELDA_FIN.PAGAMENTO_FATURA F\n"
            "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
            "  JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
            " WHERE %1 AND TRUNC(F.DATA) = :Data\n"
            ") X")
            .arg(titulos));

    // Each column is already a finished text with its label, so layout F prints it unchanged. NVL
    // supplies a blank because RPAD of a null stays null and would lose the padding. The order
    // uses L.DATA, the real date; sorting by the DATA text would go by day first and put 02/03
    // before 15/01.
    Q_FormaPagamento.SQL().SetText(QStringLiteral(
                                       "SELECT /*PRG #4043*/ 'Tipo: ' || RPAD(NVL(L.DESCRICAO, ' '), 30) TIPO,\n"
                                       "       'Documento: ' || RPAD(NVL(L.DOCUMENTO, ' '), 35) DOCUMENTO,\n"
                                       "       'Data: ' || TO_CHAR(L.DATA, 'DD/MM/YYYY') DATA,\n"
                                       "       'Valor : ' || TO_CHAR(L.VALOR, 'FM99G999G990D00') VALOR,\n"
                                       "       :lista_valor_liquidado LISTA_VALOR_LIQUIDADO\n"
                                       "  FROM (%1) L\n"
                                       " ORDER BY L.DATA")
                                       .arg(LinhasPagamento()));
    Q_FormaPagamento.BeforeOpen = [this](data::Dataset&) { Q_FormaPagamentoBeforeOpen(); };
    // An aggregate without GROUP BY returns one row even when no payment matches, and NVL turns
    // its null sum into 0. The print hooks depend on this, as they read VALOR_PAGO without testing
    // for an empty result. Unlike Q_FormaPagamento it has no BeforeOpen hook; AbrePagamento sets
    // its parameters.
    Q_Pagamento.SQL().SetText(QStringLiteral("SELECT /*PRG #4043*/ NVL(SUM(L.VALOR), 0) VALOR_PAGO, :lista_valor_liquidado LISTA_VALOR_LIQUIDADO\n"
                                             "  FROM (%1) L")
                                  .arg(LinhasPagamento()));
    Q_Pagamento.AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR_PAGO"))) f->SetDisplayFormat(FormatoBanco);
    };

    // One row per selected title, its late charges and deductions counted up to now: the fine once when
    // it is late, the stored discount once.
    Q_Recibo_layoutA.SQL().SetText(
        QStringLiteral(
            "SELECT /*PRG #4043*/ Z.*, Z.MULTA_ATRASO + Z.MORA + NVL(Z.VALOR_JUROS, 0) ACRESCIMOS,\n"
            "       Z.DESCONTO_UNICO + NVL(Z.ABATIMENTO, 0) + Z.DESCONTO_DIA DESCONTOS\n"
            "  FROM (\n"
            "SELECT V.SEQUENCIAL_TITULO_PAGAR, V.VALOR, V.VALOR_LIQUIDO, V.NUMERO_TITULO, V.VALOR_JUROS, V.ABATIMENTO,\n"
            "       %1 RAZAO_SOCIAL, %2 || ' ' || %3 ENDERECO, %4 CIDADE, %5 UF, %6 FONE,\n"
            "       CASE WHEN %7 = 'J' THEN VELDA.FORMATA_CNPJ(%8) ELSE VELDA.FORMATA_CPF(%8) END CGC,\n"
            "       CASE WHEN V.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END CODIGO_BANCO,\n"
            "       CASE WHEN V.CODIGO_CLIENTE IS NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,\n"
            "       CASE WHEN V.CODIGO_CLIENTE IS NULL THEN F.CONTA_CORRENTE || '-' || F.DIGITO_CONTA_CORRENTE END CONTA_CORRENTE_FORNECEDOR,\n"
            "       CASE WHEN TRUNC(SYSDATE) - TRUNC(V.DATA_VENCIMENTO_ORIGINAL) > 0\n"
            "            THEN (TRUNC(SYSDATE) - TRUNC(V.DATA_VENCIMENTO_ORIGINAL)) * NVL(V.MORA_DIARIA, 0) ELSE 0 END MORA,\n"
            "       CASE WHEN V.VALOR = V.VALOR_LIQUIDO THEN 0\n"
            "            WHEN NVL(V.DATA_BAIXA, SYSDATE) - V.DATA_VENCIMENTO > 0 THEN NVL(V.MULTA, 0) ELSE 0 END MULTA_ATRASO,\n"
            "       CASE WHEN V.VALOR = V.VALOR_LIQUIDO THEN 0\n"
            "            WHEN V.TIPO_DESCONTO = 'P' THEN NVL(V.DESCONTO, 0) / 100 * V.VALOR ELSE NVL(V.DESCONTO, 0) END DESCONTO_UNICO,\n"
            "       CASE WHEN TRUNC(V.DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE) > 0\n"
            "            THEN NVL(V.DESCONTO_DIARIO, 0) * (TRUNC(V.DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE)) ELSE 0 END DESCONTO_DIA,\n"
            "       UPPER(E.CIDADE) || ', ' || TO_CHAR(V.DATA_VENCIMENTO, 'DD') || ' de ' || RPAD(%9, 9) || ' de '\n"
            "         || TO_CHAR(V.DATA_VENCIMENTO, 'YYYY') DATA_VENCIMENTO_DESC,\n"
            "       'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE\n"
            "  FROM VELDA_FIN.V_TITULO_PAGAR V\n"
            "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
            "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = V.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = V.CODIGO_CLIENTE\n"
            " WHERE V.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
            ") Z\n"
            " ORDER BY Z.NUMERO_TITULO, Z.SEQUENCIAL_TITULO_PAGAR")
            .arg(QString(Pagador("RAZAO_SOCIAL")).replace(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("V.CODIGO_CLIENTE")),
                 QString(Pagador("ENDERECO")).replace(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("V.CODIGO_CLIENTE")),
                 QString(Pagador("NUMERO")).replace(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("V.CODIGO_CLIENTE")),
                 QString(Pagador("CIDADE")).replace(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("V.CODIGO_CLIENTE")),
                 QString(Pagador("UF")).replace(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("V.CODIGO_CLIENTE")),
                 QString(Pagador("FONE")).replace(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("V.CODIGO_CLIENTE")),
                 QString(Pagador("TIPO_PESSOA")).replace(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("V.CODIGO_CLIENTE")),
                 QString(Pagador("CGC")).replace(QStringLiteral("T.CODIGO_CLIENTE"), QStringLiteral("V.CODIGO_CLIENTE")),
                 MesPorExtenso(QStringLiteral("V.DATA_VENCIMENTO"))));
    // The format is set on the fields, so layout A can bind its amounts directly to the columns
    // and needs no formatting callback.
    Q_Recibo_layoutA.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_LIQUIDO", "ACRESCIMOS", "DESCONTOS"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(FormatoBanco);
    };

    // The report names do not follow the layout letters: ppReport5 holds layout E, and layout A is
    // built into ppReport4 by MontaLayoutA. The letter passed here decides the date mode, the
    // number of copies and the extra lines, so it has to match the report a caller picks for that
    // layout.
    MontaRecibo(ppReport1, QStringLiteral("LAYOUT_B"));
    MontaRecibo(ppReport2, QStringLiteral("LAYOUT_C"));
    MontaRecibo(ppReport3, QStringLiteral("LAYOUT_D"));
    MontaRecibo(ppReport5, QStringLiteral("LAYOUT_E"));
    MontaLayoutF();
    MontaLayoutA();
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() {
    // The global is cleared only when it points at this instance, so destroying a second dialog
    // does not drop the pointer to one still in use.
    if (F_Titulo_Pagar_DataPagamento == this) F_Titulo_Pagar_DataPagamento = nullptr;
}

QString TF_Titulo_Pagar_DataPagamento::PorExtenso(double valor) {
    // The converter keeps the last value given, so setting and reading belong together; callers
    // store the returned text in extenso_ before anything else uses the converter.
    Extenso1.SetValue(valor);
    return QStringLiteral("(") + Extenso1.Text() + QStringLiteral(")");
}

namespace {
// The dialog's range: 01/01/1970 to the workstation's today plus ten years.
bool DataAceita(const QDate& d) {
    // RelogioLocal is used when it is set, and the system clock otherwise. The upper limit is 3650
    // days, counted without leap days. B_OKClick and Q_ReciboBeforeOpen share this test, so a date
    // the dialog accepts is also one the query receives.
    const QDate hoje = (RelogioLocal ? RelogioLocal() : rtl::Now()).date();
    return d.isValid() && d >= QDate(1970, 1, 1) && d <= hoje.addDays(3650);
}
}  // namespace

void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen() {
    const QDate d = data_pagamento->Date();
    data::Param* p = Q_Recibo.ParamByName(QStringLiteral("data"));
    // The type is set before the value so that a cleared parameter is still a date parameter. When
    // the date is not accepted the parameter stays null: the printed issue date then falls back to
    // the database's current day, and with layout C or D configured the comparison with null
    // matches no payment, so no receipt row is returned.
    p->SetDataType(data::ftDateTime);
    if (DataAceita(d))
        p->SetAsDateTime(QDateTime(d, QTime(0, 0)));
    else
        p->Clear();
    // The list is only echoed back as a column of the result; it takes no part in choosing the
    // titles.
    Q_Recibo.ParamByName(QStringLiteral("LISTA_VALOR_LIQUIDADO"))->SetAsString(v_lista_valor_liquidado);
}

void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen() {
    // The payee comes from the receipt row being printed, so the query must be reopened after
    // Q_Recibo moves. With Q_Recibo closed or empty a null is bound, and an equality with null
    // returns no lines.
    Q_FormaPagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
        ->SetValue(Q_Recibo.Active() && !Q_Recibo.IsEmpty() ? Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()
                                                            : QVariant());
    Q_FormaPagamento.ParamByName(QStringLiteral("lista_valor_liquidado"))->SetAsString(v_lista_valor_liquidado);
}

void TF_Titulo_Pagar_DataPagamento::AbreRecibo() {
    // Closing first forces a new execution, so a date changed since the last opening takes effect
    // through the BeforeOpen hook.
    Q_Recibo.Close();
    Q_Recibo.Open();
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(ui::Component&) {
    // A date the receipts cannot take is refused like an empty one: the layouts of one day's payments
    // would print nothing for it.
    if (!DataAceita(data_pagamento->Date())) {
        ui::MessageDlg(QStringLiteral("Informe uma data válida !"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (data_pagamento->CanFocus()) data_pagamento->SetFocus();
        // Leaving without a modal result keeps the dialog on screen, with the focus back on the
        // date where the control can take it.
        return;
    }
    SetModalResult(ui::mrOk);
}

void TF_Titulo_Pagar_DataPagamento::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}

void TF_Titulo_Pagar_DataPagamento::AbrePagamento() {
    // Called from the BeforePrint hooks of layouts B, E and F for each receipt row, because the
    // total belongs to the payee of the current Q_Recibo row. It has to run before VALOR_PAGO is
    // read; otherwise the amount of the previous payee would be printed.
    Q_Pagamento.Close();
    Q_Pagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
        ->SetValue(Q_Recibo.Active() && !Q_Recibo.IsEmpty() ? Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()
                                                            : QVariant());
    Q_Pagamento.ParamByName(QStringLiteral("lista_valor_liquidado"))->SetAsString(v_lista_valor_liquidado);
    Q_Pagamento.Open();
}

void TF_Titulo_Pagar_DataPagamento::CarregaLogotipo(report::Report& r) {
    if (!logotipoLido_) {
        // The flag is set before the attempt, so a failed load is not repeated for each report;
        // the receipts then print with an empty picture. Layout F shares this flag and image
        // through its own hook.
        logotipoLido_ = true;
        try {
            logotipo_ = LogotipoEmpresa();
        } catch (...) {
            logotipo_ = QImage();
        }
    }
    // Logos sit in the detail band for layouts B, C and E and in the payee group's header for D,
    // so both places are searched. Tag 0 marks a visible image not yet filled and becomes 1 once
    // it has its picture, which avoids assigning it again on the next print. An image placed in a
    // footer would not be reached.
    for (report::Band* b : {&r.Detail, &r.TitleBand})
        for (const auto& e : b->Elements())
            if (auto* i = dynamic_cast<report::Image*>(e.get()); i && i->Visible && i->Tag == 0) {
                i->Tag = 1;
                i->Picture = logotipo_;
            }
    for (const auto& g : r.Groups)
        if (g->Header)
            for (const auto& e : g->Header->Elements())
                if (auto* i = dynamic_cast<report::Image*>(e.get()); i && i->Visible && i->Tag == 0) {
                    i->Tag = 1;
                    i->Picture = logotipo_;
                }
}

void TF_Titulo_Pagar_DataPagamento::PagamentosDaData(bool todasDescricoes, bool observacoes) {
    // All results are emptied first because the members outlive each receipt: a payee without
    // payments on the date must get blank lists and a zero amount, not those of the payee printed
    // before.
    descricoes_.clear();
    numerosObs_.clear();
    observacoes_.clear();
    v_valor_titulo = 0;
    cabecalho_.clear();
    Q_HistoricoPagamento.Close();
    Q_HistoricoPagamento.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(Q_Recibo.Active() && !Q_Recibo.IsEmpty() ? Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()
                                                            : QVariant());
    data::Param* p = Q_HistoricoPagamento.ParamByName(QStringLiteral("Data"));
    p->SetDataType(data::ftDateTime);
    // The date goes in without the DataAceita test, so this relies on the dialog having been
    // confirmed. The time is midnight because the query compares it with truncated dates.
    p->SetAsDateTime(QDateTime(data_pagamento->Date(), QTime(0, 0)));
    Q_HistoricoPagamento.Open();
    data::Query& h = Q_HistoricoPagamento;
    if (!h.IsEmpty()) {
        h.First();
        const data::Field* baixa = h.FieldByName(QStringLiteral("DATA_BAIXA"));
        const QDate pagamento = h.FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDateTime().date();
        // The heading is decided from the first row. A title settled on the payment date with one
        // payment in its history reads "pagamento total", with two or more it reads "pagamento
        // final", and one not settled that day reads "pagamento parcial" in either case. The count
        // is at least 1, since the row itself meets the conditions being counted.
        const bool quitou = !baixa->IsNull() && baixa->AsDateTime().date() == pagamento;
        const int baixas = h.FieldByName(QStringLiteral("QTD_BAIXAS"))->AsInteger();
        if (baixas == 1)
            cabecalho_ = quitou ? QStringLiteral("referente ao pagamento total do(s):") : QStringLiteral("referente ao pagamento parcial do(s):");
        else if (baixas > 1)
            cabecalho_ = quitou ? QStringLiteral("referente ao pagamento final do(s):") : QStringLiteral("referente ao pagamento parcial do(s):");
        // The total is read from the first row alone because every row carries the full sum. With
        // payments of 100.00 and 50.00 both rows say 150.00, and adding them up in a loop would
        // give 300.00.
        v_valor_titulo += h.FieldByName(QStringLiteral("TOTAL_VALOR_LIQUIDO"))->AsFloat();
        // The descriptions: the first four, or all of them.
        for (h.First(); !h.Eof() && (todasDescricoes || descricoes_.size() < 4); h.Next())
            descricoes_ << h.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        // Up to four observations, each title's number written once beside its first one.
        if (observacoes) {
            // Starts invalid so that the first observation always writes its title number. Rows
            // with an empty observation are skipped before the comparison and do not use up one of
            // the four places.
            QVariant anterior;
            for (h.First(); !h.Eof() && observacoes_.size() < 4; h.Next()) {
                const QString obs = h.FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
                if (obs.isEmpty()) continue;
                const QVariant titulo = h.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
                if (!anterior.isValid() || anterior != titulo) {
                    numerosObs_ << h.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
                    anterior = titulo;
                } else {
                    // The blank entry keeps the two lists the same length, because they print side
                    // by side in separate memos. Two observations of one title followed by one of
                    // another give the number, a blank and the second number, each level with its
                    // text.
                    numerosObs_ << QStringLiteral(" ");
                }
                observacoes_ << obs;
            }
        }
        h.First();
    }
    extenso_ = PorExtenso(v_valor_titulo);
}

namespace {

// A text of a query's current row ("" when it has none).
std::function<QString()> Texto(data::Query& q, const char* campo) {
    // The returned function reads the field when the report draws it, not when the layout is
    // built, so it follows the query's current row. It keeps a reference to the query and the bare
    // pointer to the column name, so the name must be a string literal or otherwise outlive the
    // report. A closed query, an empty one or an unknown column gives empty text, not an error.
    return [&q, campo]() -> QString {
        if (!q.Active() || q.IsEmpty()) return QString();
        data::Field* f = q.FindField(QLatin1String(campo));
        return f ? f->AsString() : QString();
    };
}

QString Valor(double v) {
    return rtl::FormatFloat(QStringLiteral(",0.00"), v);
}

}  // namespace

// Layouts B to E: per receipt row, one or two copies of the receipt in the detail band (D: its
// parts in the payee group's header and footer).
void TF_Titulo_Pagar_DataPagamento::MontaRecibo(report::Report& r, const QString& leiaute) {
    // Layouts C and D print the payments of the chosen date; B and E print all payments of the
    // payee's selected titles. Every later difference in source, heading and memos follows from
    // this flag.
    const bool porData = leiaute == QLatin1String("LAYOUT_C") || leiaute == QLatin1String("LAYOUT_D");
    const bool d = leiaute == QLatin1String("LAYOUT_D");
    r.Title = QStringLiteral("Recibo");
    r.Page.LeftMargin = r.Page.RightMargin = r.Page.TopMargin = r.Page.BottomMargin = 6.35;
    r.SetDataPipeline(report::PipelineDe(Q_Recibo));
    // Evaluated as the field prints, after the BeforePrint hook has stored the amount. Each mode
    // reads its own member: v_valor_titulo is filled by PagamentosDaData and valorPago_ by the
    // hook for B and E.
    auto montante = [this, porData]() { return Valor(porData ? v_valor_titulo : valorPago_); };
    const int vias = d ? 1 : 2;
    report::Band* cabeca = &r.Detail;
    report::Band* pe = &r.Detail;
    if (d) {
        // Layout D prints the receipt's top once per payee, then one detail row per company and
        // settlement state, then the closing and signature. The group breaks when the payee code
        // changes, so it needs Q_Recibo's ordering by that code. The header hook loads all payment
        // descriptions and no observations, since D has no memo for them.
        report::Group& g = r.AddGroup(QStringLiteral("ppGroup2"), QStringLiteral("CODIGO_FORNECEDOR"));
        cabeca = g.Header.get();
        pe = g.Footer.get();
        cabeca->Height = 98;
        r.Detail.Height = 30;
        pe->Height = 44;
        cabeca->BeforePrint = [this](report::Band&) { PagamentosDaData(true, false); };
    } else {
        // Each copy takes 140 of height, so two need 280. The second copy repeats the same
        // elements with y = 140 added to each position, and the one hook loads the data for both.
        r.Detail.Height = 140 * vias;
        r.Detail.BeforePrint = [this, leiaute, porData](report::Band&) {
            if (porData) {
                PagamentosDaData(false, true);
                return;
            }
            // The receipt's payee: its paid total, spelled as printed.
            AbrePagamento();
            valorPago_ = Q_Pagamento.FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat();
            extenso_ = PorExtenso(valorPago_);
        };
    }
    for (int via = 0; via < vias; ++via) {
        const double y = via * 140.0;
        const QString n = QString::number(via + 1);
        report::Band& c = *cabeca;
        c.Add<report::Image>(QStringLiteral("ppImage") + n, 0.0, y, 40.0, 14.0);
        c.Add<report::Label>(QString(), QStringLiteral("  Recibo"), 60, y + 2, 50, 8)->Font.setPointSize(16);
        c.Add<report::Label>(QString(), QStringLiteral("Valor Recebido"), 130, y + 2, 40, 5);
        c.Add<report::Label>(QString(), QStringLiteral("R$"), 130, y + 8, 8, 5);
        c.Add<report::CalcText>(QStringLiteral("ppValorRecebido") + n, montante, 140, y + 8, 55, 5)->Alignment = report::TAlignment::Right;
        const struct {
            const char* rotulo;
            const char* campo;
            double topo;
        } empresa[] = {{"Empresa", "RAZAO_SOCIAL", 18}, {"Filial", "FILIAL", 23}, {"", "ENDERECO", 28},
                       {"Fone/Fax", "FAX", 33},         {"Inscr. Est.", "INSCRICAO_ESTADUAL", 38}, {"CNPJ", "CGC", 43}};
        // The array is local to the loop, but its members point to string literals, so the
        // callbacks made by Texto stay valid after the method returns.
        for (const auto& e : empresa) {
            c.Add<report::Label>(QString(), QString::fromUtf8(e.rotulo), 0, y + e.topo, 24, 5);
            c.Add<report::CalcText>(QString(), Texto(Q_Empresa_Report, e.campo), 25, y + e.topo, 120, 5);
        }
        c.Add<report::Label>(QString(), QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"), 0,
                             y + 50, 110, 5);
        c.Add<report::CalcText>(QString(), Texto(Q_Firma, "RAZAO_SOCIAL"), 111, y + 50, 86, 5);
        c.Add<report::Label>(QString(), QStringLiteral("a importância líquida de R$"), 0, y + 55, 45, 5);
        c.Add<report::CalcText>(QStringLiteral("ppValorLiquido") + n, montante, 46, y + 55, 40, 5);
        c.Add<report::CalcText>(QStringLiteral("ppExtenso") + n, [this]() { return extenso_; }, 0, y + 60, 197, 5);
        c.Add<report::CalcText>(QStringLiteral("ppReferente") + n, [this, porData]() {
            return porData ? cabecalho_ : QStringLiteral("referente ao pagamento do(s):");
        }, 0, y + 67, 120, 5);
        // D: the titles and the day's payments once per receipt row, in the detail band.
        report::Band& t = d ? r.Detail : c;
        // Positions are written as if the receipt were one tall band, and in layout D the offset
        // moves them to the top of the detail band: 72 becomes 0 and the payments memo at 89
        // becomes 17, inside the height of 30.
        const double ty = d ? -72.0 : y;
        t.Add<report::Label>(QString(), QStringLiteral("Título(s):"), 0, ty + 72, 30, 5);
        t.Add<report::DBText>(QString(), QStringLiteral("NUMERO_TITULO"), 31, ty + 72, 166, 5);
        t.Add<report::Label>(QString(), QStringLiteral("Emissão(ões):"), 0, ty + 77, 30, 5);
        t.Add<report::DBText>(QString(), QStringLiteral("EMISSAO"), 31, ty + 77, 166, 5);
        // The due dates occupy 82 to 87, which would overlap the payment heading at 84. The two
        // never meet because layout E does not print by date.
        if (leiaute == QLatin1String("LAYOUT_E")) {
            t.Add<report::Label>(QString(), QStringLiteral("Vencimento(s):"), 0, ty + 82, 30, 5);
            t.Add<report::DBText>(QString(), QStringLiteral("VENCIMENTO"), 31, ty + 82, 166, 5);
        }
        if (porData) {
            t.Add<report::Label>(QString(), QStringLiteral("Através das formas de pagamento:"), 0, ty + 84, 80, 5);
            auto* formas = t.Add<report::Memo>(QStringLiteral("ppMemoFormas") + n, 0.0, ty + 89, 197.0, 5.0);
            // Layout D loads all descriptions, so its memo has to grow. Layout C keeps a fixed
            // height of 20, enough for the four lines of 5 that PagamentosDaData allows, and so
            // ends at 109, just above the observations heading at 110.
            formas->Stretch = d;
            if (!d) {
                t.Add<report::Label>(QString(), QStringLiteral("Observações:"), 0, ty + 110, 40, 5);
                auto* numeros = t.Add<report::Memo>(QStringLiteral("ppMemoNumeros") + n, 0.0, ty + 115, 50.0, 5.0);
                numeros->Alignment = report::TAlignment::Right;
                numeros->Stretch = false;
                auto* obs = t.Add<report::Memo>(QStringLiteral("ppMemoObservacoes") + n, 52.0, ty + 115, 145.0, 5.0);
                obs->Stretch = false;
                formas->Height = 20;
                numeros->Height = obs->Height = 20;
            }
        }
        report::Band& p = *pe;
        // The same shift for layout D's group footer: the closing sentence at 100 lands at 2, and
        // the last line at 133 lands at 35 and ends at 40, within the footer's 44.
        const double py = d ? -98.0 : y;
        p.Add<report::Label>(QString(), QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. "),
                             0, py + 100, 197, 5);
        p.Add<report::CalcText>(QString(), [this]() {
            return Texto(Q_Firma, "CIDADE")() + QStringLiteral(",") + Texto(Q_Recibo, "ATUAL_EMISSAO")();
        }, 0, py + 106, 120, 5);
        p.Add<report::Label>(QString(), QStringLiteral("Assinatura"), 120, py + 112, 40, 5);
        const struct {
            const char* rotulo;
            const char* campo;
            double topo;
        } pagador[] = {{"Nome", "RAZAO_SOCIAL_FORNECEDOR", 118}, {"Endereço", "ENDERECO_FORNECEDOR", 123},
                       {"Cidade", "CIDADE_FORNECEDOR", 128},    {"CPF/CNPJ:", "CGC", 133}};
        for (const auto& e : pagador) {
            p.Add<report::Label>(QString(), QString::fromUtf8(e.rotulo), 0, py + e.topo, 20, 5);
            p.Add<report::CalcText>(QString(), Texto(Q_Recibo, e.campo), 21, py + e.topo, 140, 5);
        }
        p.Add<report::Label>(QString(), via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"), 170, py + 133, 27, 5);
    }
    // The memos of the day's payments, filled for every copy.
    auto preencheMemos = [this, &r](report::Band& b) {
        // The memos are found by name prefix because each copy adds its number to the name;
        // ppMemoFormas1 and ppMemoFormas2 get the same lines. Renaming a memo without changing the
        // prefix here would leave it empty.
        for (const auto& e : b.Elements()) {
            auto* m = dynamic_cast<report::Memo*>(e.get());
            if (!m) continue;
            if (m->Name.startsWith(QLatin1String("ppMemoFormas"))) m->Lines = descricoes_;
            if (m->Name.startsWith(QLatin1String("ppMemoNumeros"))) m->Lines = numerosObs_;
            if (m->Name.startsWith(QLatin1String("ppMemoObservacoes"))) m->Lines = observacoes_;
        }
        (void)r;
    };
    if (porData) {
        // The earlier hook is copied before being replaced and runs first, because for layout C it
        // is what loads the lists the memos take. Layout D has no earlier detail hook: its group
        // header has already loaded them, so the test for an empty function is needed.
        auto anterior = r.Detail.BeforePrint;
        r.Detail.BeforePrint = [anterior, preencheMemos](report::Band& b) {
            if (anterior) anterior(b);
            preencheMemos(b);
        };
    }
    r.BeforePrint = [this](report::Report& rel) { CarregaLogotipo(rel); };
}

// Layout F: per receipt row, on its own page, two copies each listing the payee's payment lines.
void TF_Titulo_Pagar_DataPagamento::MontaLayoutF() {
    report::Report& r = ppRLayout_F;
    r.Title = QStringLiteral("Recibo");
    r.Page.LeftMargin = r.Page.RightMargin = r.Page.TopMargin = r.Page.BottomMargin = 6.35;
    r.SetDataPipeline(report::PipelineDe(Q_Recibo));
    // The detail band is only a carrier for the two subreports, so it is given almost no height.
    // The page break starts each receipt row on a new page.
    r.Detail.Height = 0.1;
    r.Detail.NewPage = true;
    r.Detail.BeforePrint = [this](report::Band&) {
        // ppDetailBand6BeforePrint: the words, the closing sentence, the lines and the paid total.
        AbrePagamento();
        valorPago_ = Q_Pagamento.FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat();
        extenso_ = PorExtenso(valorPago_);
        // A row whose titles are settled (BAIXA_LIQUIDADA 1) prints the full discharge sentence; a
        // row of unsettled titles (0) prints only the plain confirmation, so a partial payment
        // does not sign away the remaining debt.
        fechamento_ = Q_Recibo.FieldByName(QStringLiteral("BAIXA_LIQUIDADA"))->AsString() != QLatin1String("0")
                          ? QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ")
                          : QStringLiteral("Por ser verdade, firmo o presente recibo. ");
        // Reopening runs the BeforeOpen hook, which binds the payee of the current receipt row.
        // Both subreports read this one result, so the two copies list the same payments.
        Q_FormaPagamento.Close();
        Q_FormaPagamento.Open();
    };
    for (int via = 0; via < 2; ++via) {
        const QString n = QString::number(via + 1);
        report::SubReport& s = r.Detail.AddSubReport(QStringLiteral("ppSubReport") + n);
        s.SetDataPipeline(report::PipelineDe(Q_FormaPagamento));
        report::Band& c = s.Header;
        c.Height = 86;
        c.Add<report::Image>(QStringLiteral("ppImageF") + n, 0.0, 0.0, 40.0, 14.0);
        c.Add<report::Label>(QString(), QStringLiteral("  Recibo"), 60, 2, 50, 8)->Font.setPointSize(16);
        c.Add<report::Label>(QString(), QStringLiteral("Valor Recebido"), 130, 2, 40, 5);
        c.Add<report::Label>(QString(), QStringLiteral("R$"), 130, 8, 8, 5);
        c.Add<report::CalcText>(QStringLiteral("ppValorRecebido") + n, [this]() { return Valor(valorPago_); }, 140, 8, 55, 5)->Alignment =
            report::TAlignment::Right;
        const struct {
            const char* rotulo;
            const char* campo;
            double topo;
        } empresa[] = {{"Empresa", "RAZAO_SOCIAL", 18}, {"Endereço", "FILIAL", 23}, {"", "ENDERECO", 28},
                       {"Fone/Fax", "FAX", 33},         {"Inscrição Estadual", "INSCRICAO_ESTADUAL_FORMATADO", 38},
                       {"CNPJ", "CGC_FORMATADO", 43}};
        for (const auto& e : empresa) {
            c.Add<report::Label>(QString(), QString::fromUtf8(e.rotulo), 0, e.topo, 32, 5);
            c.Add<report::CalcText>(QString(), Texto(Q_Empresa_Report, e.campo), 33, e.topo, 120, 5);
        }
        c.Add<report::Label>(QString(), QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa "), 0, 50, 112, 5);
        c.Add<report::CalcText>(QString(), Texto(Q_Firma, "RAZAO_SOCIAL"), 113, 50, 84, 5);
        c.Add<report::Label>(QString(), QStringLiteral("a importância líquida de R$"), 0, 55, 45, 5);
        c.Add<report::CalcText>(QStringLiteral("ppValorLiquido") + n, [this]() { return Valor(valorPago_); }, 46, 55, 40, 5);
        c.Add<report::CalcText>(QStringLiteral("ppExtenso") + n, [this]() { return extenso_; }, 0, 60, 197, 5);
        c.Add<report::Label>(QString(), QStringLiteral("referente ao pagamento do(s):"), 0, 66, 80, 5);
        c.Add<report::Label>(QString(), QStringLiteral("Título(s):"), 0, 71, 30, 5);
        // Inside the subreport the bound data is Q_FormaPagamento, so receipt columns cannot be
        // bound fields here; they are read from Q_Recibo's current row through Texto.
        c.Add<report::CalcText>(QString(), Texto(Q_Recibo, "NUMERO_TITULO"), 31, 71, 166, 5);
        c.Add<report::Label>(QString(), QStringLiteral("Data de Emissão:"), 0, 76, 30, 5);
        c.Add<report::CalcText>(QString(), Texto(Q_Recibo, "EMISSAO"), 31, 76, 166, 5);
        c.Add<report::Label>(QString(), QStringLiteral("Observação:"), 0, 81, 30, 5);
        c.Add<report::CalcText>(QString(), Texto(Q_Recibo, "OBSERVACAO"), 31, 81, 166, 5);
        s.Detail.Height = 5;
        // This height replaces the 86 set above and makes room for the payment heading, which runs
        // from 86 to 91 just over the first line of the detail.
        c.Height = 92;
        c.Add<report::Label>(QString(), QStringLiteral("Através das formas de Pagamento:"), 0, 86, 80, 5);
        s.Detail.Add<report::DBText>(QString(), QStringLiteral("TIPO"), 0, 0, 60, 5);
        s.Detail.Add<report::DBText>(QString(), QStringLiteral("DOCUMENTO"), 60, 0, 70, 5);
        s.Detail.Add<report::DBText>(QString(), QStringLiteral("DATA"), 130, 0, 30, 5);
        s.Detail.Add<report::DBText>(QString(), QStringLiteral("VALOR"), 160, 0, 37, 5);
        report::Band& p = s.Footer;
        p.Height = 40;
        p.Add<report::CalcText>(QStringLiteral("ppFechamento") + n, [this]() { return fechamento_; }, 0, 2, 197, 5);
        // City and date are joined as the footer prints, which comes after the payment lines;
        // Q_Recibo stays on the same row meanwhile, since the subreport moves only
        // Q_FormaPagamento.
        p.Add<report::CalcText>(QString(), [this]() {
            return Texto(Q_Firma, "CIDADE_UF")() + QStringLiteral(",") + Texto(Q_Recibo, "ATUAL_EMISSAO")();
        }, 0, 8, 120, 5);
        p.Add<report::Label>(QString(), QStringLiteral("Assinatura"), 120, 14, 40, 5);
        const struct {
            const char* rotulo;
            const char* campo;
            double topo;
        } pagador[] = {{"Nome", "RAZAO_SOCIAL_FORNECEDOR", 20}, {"Endereço", "ENDERECO_FORNECEDOR", 25},
                       {"Cidade", "CIDADE_FORNECEDOR", 30},    {"CPF/CNPJ:", "CGC", 35}};
        for (const auto& e : pagador) {
            p.Add<report::Label>(QString(), QString::fromUtf8(e.rotulo), 0, e.topo, 20, 5);
            p.Add<report::CalcText>(QString(), Texto(Q_Recibo, e.campo), 21, e.topo, 140, 5);
        }
        p.Add<report::Label>(QString(), via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"), 170, 35, 27, 5);
    }
    // Layout F needs its own hook because its logos are in the subreport headers, which
    // CarregaLogotipo does not visit. It uses the same cached image and the same Tag rule, so the
    // logo is loaded at most once for all layouts of the dialog.
    r.BeforePrint = [this](report::Report& rel) {
        if (!logotipoLido_) {
            logotipoLido_ = true;
            try {
                logotipo_ = LogotipoEmpresa();
            } catch (...) {
                logotipo_ = QImage();
            }
        }
        for (const auto& s : rel.Detail.SubReports())
            for (const auto& e : s->Header.Elements())
                if (auto* i = dynamic_cast<report::Image*>(e.get()); i && i->Visible && i->Tag == 0) {
                    i->Tag = 1;
                    i->Picture = logotipo_;
                }
    };
}

// Layout A: one receipt per selected title, with its value, additions, deductions and net value.
void TF_Titulo_Pagar_DataPagamento::MontaLayoutA() {
    report::Report& r = ppReport4;
    r.Title = QStringLiteral("Recibo");
    r.Page.LeftMargin = r.Page.RightMargin = r.Page.TopMargin = r.Page.BottomMargin = 6.35;
    // The amounts come ready from the query. A title of 1000.00 with discount type P and discount
    // 5 has 5 / 100 * 1000.00 = 50.00 deducted; with any other type the stored discount is taken
    // as an amount. Ten days past the original due date at a daily charge of 2.00 add 20.00. The
    // fine and the stored discount are both 0 when value and net value are equal.
    r.SetDataPipeline(report::PipelineDe(Q_Recibo_layoutA));
    report::Group& g = r.AddGroup(QStringLiteral("ppGroup4"), QStringLiteral("NUMERO_TITULO"));
    report::Band& b = *g.Header;
    b.Height = 110;
    // The whole receipt is in the group header, so the detail band takes no space.
    r.Detail.Height = 0;
    // The words spell VALOR, the title's value before additions and deductions. They are prepared
    // here because extenso_ is shared by all layouts and has to be set for each receipt before
    // ppExtensoA prints.
    b.BeforePrint = [this](report::Band&) {
        // ppGroupHeaderBand4BeforePrint
        extenso_ = PorExtenso(Q_Recibo_layoutA.FieldByName(QStringLiteral("VALOR"))->AsFloat());
    };
    b.Add<report::Label>(QString(), QStringLiteral("R E C I B O"), 70, 0, 60, 8)->Font.setPointSize(16);
    const struct {
        const char* rotulo;
        const char* campo;
        double topo;
    } linhas[] = {{"VALOR .....................", "VALOR", 12}, {"ACRÉSCIMOS..........", "ACRESCIMOS", 17},
                  {"DESCONTOS...........", "DESCONTOS", 22}, {"LÍQUIDO...................", "VALOR_LIQUIDO", 27}};
    for (const auto& l : linhas) {
        b.Add<report::Label>(QString(), QString::fromUtf8(l.rotulo), 120, l.topo, 40, 5);
        b.Add<report::Label>(QString(), QStringLiteral("R$"), 160, l.topo, 8, 5);
        // Bound directly to the column, so the number format comes from the field's display format
        // set when the query opened. The element's name is built from the column, as in
        // ppVALOR_LIQUIDO.
        auto* v = b.Add<report::DBText>(QStringLiteral("pp") + QLatin1String(l.campo), QLatin1String(l.campo), 168, l.topo, 29, 5);
        v->Alignment = report::TAlignment::Right;
    }
    b.Add<report::DBText>(QString(), QStringLiteral("RECEBEMOS_DE"), 0, 36, 197, 5);
    b.Add<report::Label>(QString(), QStringLiteral("A Importância de :"), 0, 42, 32, 5);
    b.Add<report::CalcText>(QStringLiteral("ppExtensoA"), [this]() { return extenso_; }, 33, 42, 164, 5);
    b.Add<report::Label>(QString(), QStringLiteral("Referente a:"), 0, 48, 32, 5);
    b.Add<report::DBText>(QString(), QStringLiteral("NUMERO_TITULO"), 33, 48, 164, 5);
    b.Add<report::DBText>(QString(), QStringLiteral("DATA_VENCIMENTO_DESC"), 0, 56, 197, 5);
    const struct {
        const char* rotulo;
        const char* campo;
        double x;
    } banco[] = {{"BANCO", "CODIGO_BANCO", 0}, {"AGENCIA", "CODIGO_AGENCIA", 60}, {"C/ CORRENTE", "CONTA_CORRENTE_FORNECEDOR", 120}};
    // The bank columns come from the supplier and are null for a title that has a customer, so
    // these three values print blank there while the labels remain. Each value starts 24 after its
    // label: the last one runs from 144 to 178.
    for (const auto& c : banco) {
        b.Add<report::Label>(QString(), QString::fromUtf8(c.rotulo), c.x, 64, 24, 5);
        b.Add<report::DBText>(QStringLiteral("pp") + QLatin1String(c.campo), QLatin1String(c.campo), c.x + 24, 64, 34, 5);
    }
    b.Add<report::DBText>(QString(), QStringLiteral("RAZAO_SOCIAL"), 0, 80, 197, 5);
    b.Add<report::DBText>(QString(), QStringLiteral("ENDERECO"), 0, 85, 197, 5);
    b.Add<report::DBText>(QString(), QStringLiteral("CIDADE"), 0, 90, 120, 5);
    b.Add<report::DBText>(QString(), QStringLiteral("UF"), 122, 90, 20, 5);
    b.Add<report::Label>(QString(), QStringLiteral("CNPJ/CPF:"), 0, 95, 20, 5);
    b.Add<report::DBText>(QString(), QStringLiteral("CGC"), 21, 95, 70, 5);
    b.Add<report::Label>(QString(), QStringLiteral("FONE:"), 100, 95, 14, 5);
    b.Add<report::DBText>(QString(), QStringLiteral("FONE"), 115, 95, 60, 5);
}
