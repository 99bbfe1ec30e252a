// The payable-title editor's tab "Histórico Pagamento": what was paid of the title (payments, invoice
// payments, invoice payments awaiting approval, reversed payments and their reversals), what is left in
// the national currency, and the printed history.

#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Builds a tab once and then refills it for each title. CriaHistoricoPagamento writes the query
// texts and creates the grid, the summary labels and the report, but opens no query.
// AbreHistoricoPagamento then reads the title from MainTable, opens Q_Baixa, Q_ConfigVelda and
// Q_Resumo in that order, and hands the visibility of the foreign rows to MostraResumoMoeda.
// Screen and report share these queries, and printing also copies the state of the screen's
// labels. The summary labels are mostly reached by name and row number, so names, row order and
// LinhasResumo have to change together.
const QString FormatoValor = QStringLiteral("##,###,##0.00");
// The second section gives negative amounts their own pattern, so a reversal of 1234.5 prints as
// -1,234.50 where the separators are comma and point.
const QString FormatoRelatorio = QStringLiteral("#,0.00;-#,0.00");
// Rows are numbered 0 original, 1 updated, 2 liquidated in the national currency, 3 and 4
// liquidated in foreign ones, 5 open. Every array of this size follows that order.
constexpr int LinhasResumo = 6;

// The national column's value of a row ("" for a title column the list does not carry).
QString ValorTitulo(data::Dataset* t, const char* campo) {
    // A missing, closed or incomplete list gives a null string, not "0.00". MostraResumoMoeda
    // relies on the difference when it decides whether to write a quote.
    if (!t || !t->Active()) return QString();
    data::Field* f = t->FindField(QLatin1String(campo));
    return f ? rtl::FormatFloat(QStringLiteral(",0.00"), f->AsFloat()) : QString();
}

QString ValorTexto(data::Dataset* t, const char* campo) {
    if (!t || !t->Active()) return QString();
    data::Field* f = t->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

}  // namespace

// VALOR_ABERTO and VALOR_LIQUIDADO repeat on every row of Q_Baixa, so they can be read from
// whichever row is current. For a title in another currency, the open amount is what remains in
// that currency times today's quote: 1,000 less 400 liquidated, at 5.00, gives 600 * 5.00 = 3,000.
// Rows awaiting approval are listed but add 0 to VALOR_LIQUIDADO. A reversed payment of 100
// appears twice, as +100 from the reversed movement and -100 from the generated one.
void TF_Titulo_Pagar_Detalhe::CriaHistoricoPagamento(ui::TabSheet* aba) {
    // Payments carry their bank movement's species, document, account and reconciliation; a reversal
    // gives back the payment's amounts with the opposite sign, so the two cancel in the liquidated sum.
    Q_Baixa.SQL().SetText(QStringLiteral(
        "SELECT B.*,\n"
        "       CASE WHEN X.CODIGO_INDICE IS NOT NULL AND X.CODIGO_INDICE <> NVL(X.MOEDA_NACIONAL, -1) THEN\n"
        "         (X.VALOR - ROUND(VELDA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(X.SEQUENCIAL_TITULO_PAGAR, :HOJE, X.CODIGO_INDICE), 2))\n"
        "         * VELDA_FIN.VALOR_INDICE(X.CODIGO_INDICE, :HOJE)\n"
        "       ELSE VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(X.SEQUENCIAL_TITULO_PAGAR, :HOJE) END VALOR_ABERTO,\n"
        "       SUM(CASE WHEN B.SITUACAO = 'Aprovado' THEN NVL(B.VALOR_LIQUIDO, 0) ELSE 0 END) OVER () VALOR_LIQUIDADO\n"
        "  FROM (\n"
        "SELECT 0 ESTORNO, 'Aprovado' SITUACAO, P.DATA, P.DATA_CRIACAO, P.CODIGO_TIPO_BAIXA, P.USUARIO,\n"
        "       NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0) ACRESCIMOS, NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0) DESCONTOS,\n"
        "       NVL(P.VALOR_LIQUIDO, P.VALOR) VALOR_LIQUIDO, NVL(P.VALOR_BRUTO, P.VALOR) VALOR_BRUTO,\n"
        "       NVL(P.VALOR_COTACAO, 0) VALOR_COTACAO, P.OBSERVACAO, P.ORIGEM_LANCAMENTO,\n"
        "       '(' || NVL(M.ESPECIE, '0') || ') ' || NVL(M.DOCUMENTO, '0') DOCUMENTO,\n"
        "       NVL(CC.CODIGO_BANCO, 0) CODIGO_BANCO, CC.AGENCIA CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA,\n"
        "       CASE WHEN M.SITUACAO = 'C' THEN '*' ELSE '' END CONCILIADO, I.CIFRA, 'Pagar' DESCRICAO_ORIGEM_LANCAMENTO\n"
        "  FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
        "  LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO = P.SEQUENCIAL_MOVIMENTO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = P.MOEDA_PAGAMENTO\n"
        " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial /*FILTRO*/\n"
        "UNION ALL\n"
        "SELECT 0, 'Aprovado', F.DATA, F.DATA_CRIACAO, F.CODIGO_TIPO_BAIXA, F.USUARIO,\n"
        "       NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0),\n"
        "       NVL(F.VALOR_LIQUIDO, F.VALOR), NVL(F.VALOR_BRUTO, F.VALOR), 0, F.OBSERVACAO, F.ORIGEM_LANCAMENTO,\n"
        "       NVL((SELECT MIN('(DEV-NF: ' || NS.NOTA_SAIDA || ')') FROM VELDA_MAT.NOTA_DEVOLUCAO_ABATIMENTO A\n"
        "              JOIN VELDA_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = A.ID_NOTA_DEVOLUCAO\n"
        "              LEFT JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA\n"
        "             WHERE A.ID_PAGAMENTO_FATURA = F.SEQUENCIAL_PAGAMENTO_FATURA),\n"
        "           '(' || F.CODIGO_ESPECIE || ') ' || F.NUMERO_TITULO), 0, NULL, '0', '',\n"
        "       (SELECT I.CIFRA FROM VELDA_FIN.INDICE I, VELDA.CONFIG_VELDA C\n"
        "         WHERE I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN C.MOEDA_ESTRANGEIRA1\n"
        "                                      ELSE C.MOEDA_NACIONAL END),\n"
        "       CASE WHEN F.ORIGEM_LANCAMENTO = 'LTR' THEN 'Receber' ELSE 'Pagar' END\n"
        "  FROM VELDA_FIN.PAGAMENTO_FATURA F\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
        "UNION ALL\n"
        "SELECT 0, 'Aguardando Aprovação', W.DATA, W.DATA_CRIACAO, W.CODIGO_TIPO_BAIXA, W.USUARIO,\n"
        "       NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0), NVL(W.DESCONTO1, 0) + NVL(W.DESCONTO2, 0),\n"
        "       W.VALOR_LIQUIDO, W.VALOR_BRUTO, 0, W.OBSERVACAO, NULL,\n"
        "       '(' || W.CODIGO_ESPECIE || ') ' || W.NUMERO_TITULO, 0, NULL, '0', '',\n"
        "       (SELECT I.CIFRA FROM VELDA_FIN.INDICE I, VELDA.CONFIG_VELDA C\n"
        "         WHERE I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN C.MOEDA_ESTRANGEIRA1\n"
        "                                      ELSE C.MOEDA_NACIONAL END),\n"
        "       'Pagar'\n"
        "  FROM VELDA_GER.PAGAMENTO_FATURA_WF W\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE W.SEQUENCIAL_TITULO_PAGAR = :sequencial AND W.SITUACAO = 'P'\n"
        "UNION ALL\n"
        "SELECT 0, 'Aprovado', M.DATA, M.DATA, ET.CODIGO_TIPO_BAIXA, M.USUARIO,\n"
        "       NVL(ET.ACRESCIMO1, 0) + NVL(ET.ACRESCIMO2, 0), NVL(ET.DESCONTO1, 0) + NVL(ET.DESCONTO2, 0),\n"
        "       ET.VALOR_LIQUIDO, ET.VALOR_BRUTO, NVL(ET.VALOR_COTACAO, 0), NULL, NULL,\n"
        "       '(' || NVL(M.ESPECIE, '0') || ') ' || NVL(M.DOCUMENTO, '0'),\n"
        "       NVL(CC.CODIGO_BANCO, 0), CC.AGENCIA, NVL(CC.NUMERO_CONTA, '0'), '', I.CIFRA, 'Pagar'\n"
        "  FROM VELDA_FIN.ESTORNO_PAGAMENTO E\n"
        "  JOIN VELDA_FIN.ESTORNO_PAGAMENTO_TITULO ET ON ET.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO\n"
        "  LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO = E.ID_MOVIMENTO_ESTORNADO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = ET.MOEDA_PAGAMENTO\n"
        " WHERE ET.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
        "UNION ALL\n"
        "SELECT 1, 'Aprovado', E.DATA, E.DATA_CRIACAO, ET.CODIGO_TIPO_BAIXA, E.USUARIO_CRIACAO,\n"
        "       -(NVL(ET.ACRESCIMO1, 0) + NVL(ET.ACRESCIMO2, 0)), -(NVL(ET.DESCONTO1, 0) + NVL(ET.DESCONTO2, 0)),\n"
        "       -ET.VALOR_LIQUIDO, -ET.VALOR_BRUTO, NVL(ET.VALOR_COTACAO, 0), NULL, NULL,\n"
        "       '(' || NVL(M.ESPECIE, '0') || ') ' || NVL(M.DOCUMENTO, '0'),\n"
        "       NVL(CC.CODIGO_BANCO, 0), CC.AGENCIA, NVL(CC.NUMERO_CONTA, '0'), '', I.CIFRA, 'Pagar'\n"
        "  FROM VELDA_FIN.ESTORNO_PAGAMENTO E\n"
        "  JOIN VELDA_FIN.ESTORNO_PAGAMENTO_TITULO ET ON ET.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO\n"
        "  LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO = E.ID_MOVIMENTO_GERADO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = ET.MOEDA_PAGAMENTO\n"
        " WHERE ET.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
        ") B,\n"
        "(SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, T.CODIGO_INDICE, C.MOEDA_NACIONAL\n"
        "   FROM VELDA_FIN.TITULO_PAGAR T LEFT JOIN VELDA.CONFIG_VELDA C ON 1 = 1\n"
        "  WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial) X\n"
        " ORDER BY B.DATA, B.DATA_CRIACAO"));
    // The title's foreign payment currencies: those of its payments outside the national currency, in the
    // order of their bank movements.
    Q_ConfigVelda.SQL().SetText(QStringLiteral(
        "SELECT NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL,\n"
        "       (SELECT X.MOEDA_PAGAMENTO FROM (SELECT P.MOEDA_PAGAMENTO, ROW_NUMBER() OVER (ORDER BY MIN(P.SEQUENCIAL_MOVIMENTO)) N\n"
        "                                       FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
        "                                      WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar AND P.MOEDA_PAGAMENTO <>\n"
        "                                            NVL((SELECT MOEDA_NACIONAL FROM VELDA.CONFIG_VELDA), -1)\n"
        "                                      GROUP BY P.MOEDA_PAGAMENTO) X WHERE X.N = 1) MOEDA_INTERNACIONAL1,\n"
        "       (SELECT X.MOEDA_PAGAMENTO FROM (SELECT P.MOEDA_PAGAMENTO, ROW_NUMBER() OVER (ORDER BY MIN(P.SEQUENCIAL_MOVIMENTO)) N\n"
        "                                       FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
        "                                      WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar AND P.MOEDA_PAGAMENTO <>\n"
        "                                            NVL((SELECT MOEDA_NACIONAL FROM VELDA.CONFIG_VELDA), -1)\n"
        "                                      GROUP BY P.MOEDA_PAGAMENTO) X WHERE X.N = 2) MOEDA_INTERNACIONAL2\n"
        "  FROM VELDA.CONFIG_VELDA C"));
    // What was liquidated per currency: payments by their currency, invoice payments by the title's.
    Q_Resumo.SQL().SetText(QStringLiteral(
        "SELECT R.N VALOR_LIQUIDADO_N,\n"
        "       CASE WHEN R.CONTA = 0 AND R.E1 <> 0 THEN R.E1 ELSE R.I1 END VALOR_LIQUIDADO1_E,\n"
        "       CASE WHEN R.CONTA = 0 AND R.E2 <> 0 THEN R.E2 ELSE R.I2 END VALOR_LIQUIDADO2_E\n"
        "  FROM (\n"
        "SELECT NVL(MAX(C.CONTA_MOEDA_INTERNACIONAL), 0) CONTA,\n"
        "       NVL(SUM(CASE WHEN (X.K = 'P' AND X.MOEDA = C.MOEDA_NACIONAL)\n"
        "                      OR (X.K = 'F' AND NVL(T.CODIGO_INDICE, -1) <> NVL(C.MOEDA_ESTRANGEIRA1, -1)) THEN X.VALOR END), 0) N,\n"
        "       NVL(SUM(CASE WHEN (X.K = 'P' AND X.MOEDA = C.MOEDA_ESTRANGEIRA1)\n"
        "                      OR (X.K = 'F' AND T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) THEN X.VALOR END), 0) E1,\n"
        "       NVL(SUM(CASE WHEN (X.K = 'P' AND X.MOEDA = C.MOEDA_ESTRANGEIRA2)\n"
        "                      OR (X.K = 'F' AND T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA2) THEN X.VALOR END), 0) E2,\n"
        "       NVL(SUM(CASE WHEN (X.K = 'P' AND X.MOEDA = :moeda_internacional1)\n"
        "                      OR (X.K = 'F' AND T.CODIGO_INDICE = :moeda_internacional1) THEN X.VALOR END), 0) I1,\n"
        "       NVL(SUM(CASE WHEN (X.K = 'P' AND X.MOEDA = :moeda_internacional2)\n"
        "                      OR (X.K = 'F' AND T.CODIGO_INDICE = :moeda_internacional2) THEN X.VALOR END), 0) I2\n"
        "  FROM (SELECT 'P' K, NVL(P.MOEDA_PAGAMENTO, (SELECT MOEDA_NACIONAL FROM VELDA.CONFIG_VELDA)) MOEDA,\n"
        "               NVL(P.VALOR_LIQUIDO, P.VALOR) VALOR, P.SEQUENCIAL_TITULO_PAGAR\n"
        "          FROM VELDA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
        "        UNION ALL\n"
        "        SELECT 'F', NULL, NVL(F.VALOR_LIQUIDO, F.VALOR), F.SEQUENCIAL_TITULO_PAGAR\n"
        "          FROM VELDA_FIN.PAGAMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial) X\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN VELDA.CONFIG_VELDA C ON 1 = 1\n"
        "HAVING COUNT(*) > 0) R"));
    // The formats are set again after each opening, and a column the result does not carry is
    // skipped. The query gives one row at most, and none when the title has neither payments nor
    // invoice payments, because of its HAVING COUNT(*) > 0.
    Q_Resumo.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    // This format serves the grid only. The report's columns and summary set FormatoRelatorio for
    // themselves.
    Q_Baixa.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "VALOR_ABERTO",
                              "VALOR_COTACAO", "VALOR_LIQUIDADO"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(FormatoValor);
    };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), aba);
    DBGrid1->SetBounds(8, 8, 740, 196);
    DBGrid1->SetDataSource(&DSQ_Baixa);
    DBGrid1->SetReadOnly(true);
    // The order of this list is the order of the columns on screen. The field names must match the
    // aliases of the first SELECT in Q_Baixa, since a UNION takes its column names from there.
    // Titles go through fromUtf8 because they carry accents.
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"CONCILIADO", "Conc.", 42}, std::tuple{"DATA", "Data", 74},
          std::tuple{"CODIGO_TIPO_BAIXA", "Tipo", 40}, std::tuple{"CIFRA", "Moeda", 46},
          std::tuple{"VALOR_BRUTO", "Bruto", 80}, std::tuple{"ACRESCIMOS", "Acréscimos", 76},
          std::tuple{"DESCONTOS", "Descontos", 74}, std::tuple{"VALOR_LIQUIDO", "Líquido", 80},
          std::tuple{"VALOR_COTACAO", "Cotação", 64}, std::tuple{"CODIGO_BANCO", "Banco", 46},
          std::tuple{"CODIGO_AGENCIA", "Agência", 56}, std::tuple{"NUMERO_CONTA", "Conta", 70},
          std::tuple{"SITUACAO", "Situação", 130}, std::tuple{"DOCUMENTO", "Documento", 120},
          std::tuple{"OBSERVACAO", "Observações", 160}, std::tuple{"USUARIO", "Usuário", 90},
          std::tuple{"DATA_CRIACAO", "Data Criação", 120},
          std::tuple{"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", 70}}) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    // Reversals in red; the selected cell of the focused grid in white.
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) {
        // Both conditions are needed: once the grid loses the focus, its selected cell goes back
        // to red or black. ESTORNO is read from the row being drawn although no column shows it;
        // it is 1 only in the last branch of the query's UNION.
        if ((a.State & ui::gdSelected) && DBGrid1->Focused())
            a.Canvas.Font.Color = ui::clWhite;
        else
            a.Canvas.Font.Color = a.FieldValue(QStringLiteral("ESTORNO")).toInt() == 1 ? ui::clRed : ui::clBlack;
    };

    // Creates a label of fixed size under the name by which it is found later. Automatic sizing is
    // off so that the given width holds, which right alignment needs and which MostraPaineisMoeda
    // changes afterwards.
    auto rotulo = [this, aba](const char* nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, QLatin1String(nome), aba);
        l->SetAutoSize(false);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    // The legend explains the grid's two text colours, so its colours must stay the same as those
    // in OnDrawColumnCell.
    rotulo("Label43", QStringLiteral("Legenda"), 8, 212, 60);
    rotulo("Label44", QStringLiteral("Liquidação"), 8, 230, 80)->SetFontColor(ui::clBlack);
    rotulo("Label45", QStringLiteral("Estorno"), 8, 248, 80)->SetFontColor(ui::clRed);

    lbMoedaNacional = rotulo("lbMoedaNacional", QStringLiteral("Moeda Nacional"), 210, 212, 160);
    lbMoedaNacional->SetAlignment(ui::taRightJustify);
    // Original, updated, liquidated in the national currency and in up to two foreign ones, open; a hidden
    // foreign row gives its place to the rows below it.
    const struct {
        // The position in this list is the row number that ends up in the label names. Moving an
        // entry means moving it in the arrays of MostraResumoMoeda and in the index tests below as
        // well.
        const char* nome;
        const char* texto;
    } linhas[] = {{"Label38", "Original"},      {"Label39", "Atualizado"},     {"LbNacional", "Liquidado"},
                  {"LbEstrangeira1", "Liquidado"}, {"LbEstrangeira2", "Liquidado"}, {"Label42", "Em Aberto"}};
    // The quote and foreign headings are kept as members because MostraPaineisMoeda shows and
    // hides them. The visibility of lbCotacao also tells MostraResumoMoeda whether the foreign
    // columns are in use.
    lbCotacao = rotulo("lbCotacao", QStringLiteral("Cotação"), 380, 212, 100);
    lbCotacao->SetAlignment(ui::taRightJustify);
    lbMoedaEstrangeira = rotulo("lbMoedaEstrangeira", QStringLiteral("U$"), 490, 212, 140);
    lbMoedaEstrangeira->SetAlignment(ui::taRightJustify);
    // Rows start at 230 and are 18 apart, so row 5 begins at 230 + 18 * 5 = 320. MostraResumoMoeda
    // lays them out again from the same start and step when rows are hidden.
    for (int i = 0; i < LinhasResumo; ++i) {
        auto* l = rotulo(linhas[i].nome, QString::fromUtf8(linhas[i].texto), 110, 230 + 18 * i, 96);
        // Only the legends that other methods change or read are kept as members. Label38 and
        // Label39 are found by name when they are needed.
        if (i == 2) LbNacional = l;
        if (i == 3) LbEstrangeira1 = l;
        if (i == 4) LbEstrangeira2 = l;
        if (i == 5) Label42 = l;
        // The pointer from constData() belongs to a temporary that lives until the end of this
        // whole expression, which covers the call to rotulo. Storing the pointer in a variable
        // first would leave it dangling.
        auto* v = rotulo(QStringLiteral("lblValorNacional%1").arg(i).toLatin1().constData(), QString(), 210,
                         230 + 18 * i, 160);
        v->SetAlignment(ui::taRightJustify);
        if (i == 5) lblEmAbertoNacional = v;
        // "Liquidado" has no quote.
        if (i < 2 || i == 5)
            rotulo(QStringLiteral("lblValorCotacao%1").arg(i).toLatin1().constData(), QString(), 380, 230 + 18 * i, 100)
                ->SetAlignment(ui::taRightJustify);
        // All six rows get a label for the foreign amount, whereas quote labels exist for rows 0,
        // 1 and 5 only. Code that looks a label up by row must therefore expect null for
        // lblValorCotacao2 to lblValorCotacao4.
        rotulo(QStringLiteral("lblValorEstrangeira%1").arg(i).toLatin1().constData(), QString(), 490, 230 + 18 * i, 140)
            ->SetAlignment(ui::taRightJustify);
    }

    b_imprimir = new ui::Button(this, QStringLiteral("b_imprimir"), aba);
    b_imprimir->SetCaption(QStringLiteral("Im&prime"));
    b_imprimir->SetBounds(652, 212, 96, 25);
    // Stays disabled until AbreHistoricoPagamento finds at least one row to print.
    b_imprimir->SetEnabled(false);
    b_imprimir->OnClick = [this](ui::Component&) { b_imprimirClick(); };
    auto* menu = new ui::PopupMenu(this, QStringLiteral("PopupHistorico"));
    ui::MenuItem* item = menu->AddItem(QStringLiteral("MenuItem6"), QStringLiteral("Imprime"), QStringLiteral("Ctrl+P"));
    item->OnClick = [this](ui::Component&) {
        // The menu item and its shortcut do not pass through the button, so they have to respect
        // its enabled state themselves.
        if (b_imprimir->Enabled()) b_imprimirClick();
    };
    DBGrid1->SetPopupMenu(menu);

    // The printed history: the title's header, one line per row, the national summary.
    report::Report& r = RB_Relatorio;
    r.Title = QStringLiteral("Histórico Pagamento");
    // Has to hold the column titles, which start at 38 and are 5 high, and so end at 43.
    r.PageHeader.Height = 44;
    r.PageHeader.Add<report::Image>(QStringLiteral("ppImage1"))->SetBounds(0, 0, 30, 14);
    r.PageHeader.Add<report::Label>(QStringLiteral("ppLabel1"), QStringLiteral("Histórico Pagamento"), 60, 2, 80, 7);
    // Returns a function that is run when the report asks for the text, so it reads the title
    // current at that moment and not the one present when the tab was built. Capturing the bare
    // pointer works because the callers pass string literals, which live as long as the program.
    auto titulo = [this](const char* campo) {
        return [this, campo]() -> QString {
            if (!MainTable || !MainTable->Active()) return QString();
            data::Field* f = MainTable->FindField(QLatin1String(campo));
            if (!f) return QString();
            // VALOR is the one header field forced into the report's number format; the others
            // print as their field displays them.
            if (QLatin1String(campo) == QLatin1String("VALOR")) return rtl::FormatFloat(FormatoRelatorio, f->AsFloat());
            return f->DisplayText();
        };
    };
    const struct {
        const char* rotulo;
        const char* campo;
        double x, y;
    } cabecalho[] = {{"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 16}, {"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 0, 22},
                     {"Vencimento:", "DATA_VENCIMENTO", 0, 28}, {"N° Título:", "NUMERO_TITULO", 70, 28},
                     {"Valor:", "VALOR", 140, 28}};
    // Each value starts 22 after its label, which is exactly the label's width, so the pair sits
    // side by side: "Valor:" at 140 and its amount at 162.
    for (const auto& c : cabecalho) {
        r.PageHeader.Add<report::Label>(QString(), QString::fromUtf8(c.rotulo), c.x, c.y, 22.0, 5.0);
        r.PageHeader.Add<report::CalcText>(QLatin1String(c.campo), titulo(c.campo), c.x + 22, c.y, 46.0, 5.0);
    }
    // Positions and widths are fixed by hand. The last column ends at 178 + 19 = 197, the right
    // edge that the page number (170 + 27) and the summary values (152 + 45) share. Widening one
    // column means shifting those to its right within that limit.
    const struct {
        const char* titulo;
        const char* campo;
        double x, largura;
        bool valor;
    } colunas[] = {{"Conc.", "CONCILIADO", 0, 9, false},       {"Data", "DATA", 9, 18, false},
                   {"Tipo", "CODIGO_TIPO_BAIXA", 27, 9, false}, {"Moeda", "CIFRA", 36, 10, false},
                   {"Bruto", "VALOR_BRUTO", 46, 18, true},      {"Acréscimos", "ACRESCIMOS", 64, 18, true},
                   {"Descontos", "DESCONTOS", 82, 17, true},    {"Líquido", "VALOR_LIQUIDO", 99, 18, true},
                   {"Banco", "CODIGO_BANCO", 118, 10, false},   {"Agência", "CODIGO_AGENCIA", 128, 12, false},
                   {"Conta", "NUMERO_CONTA", 140, 16, false},   {"Documento", "DOCUMENTO", 156, 22, false},
                   {"Usuário", "USUARIO", 178, 19, false}};
    r.Detail.Height = 5;
    // One entry yields both the title in the page header and the field in the detail band, with
    // the same position and width, so the two cannot drift apart.
    for (const auto& c : colunas) {
        auto* l = r.PageHeader.Add<report::Label>(QString(), QString::fromUtf8(c.titulo), c.x, 38.0, c.largura, 5.0);
        auto* d = r.Detail.Add<report::DBText>(QLatin1String(c.campo), QString::fromLatin1(c.campo), c.x, 0.0, c.largura, 5.0);
        if (c.valor) {
            // Title and amount are aligned together, otherwise the heading would stand at the left
            // of a right-aligned column.
            l->Alignment = d->Alignment = report::TAlignment::Right;
            d->DisplayFormat = FormatoRelatorio;
        }
    }
    r.PageFooter.Height = 8;
    r.PageFooter.Add<report::Label>(QStringLiteral("ppLabelSistema"), QStringLiteral("Velda - Sistemas Corporativos (RB)"), 0.0,
                                    1.0, 70.0, 5.0);
    auto* agora = r.PageFooter.Add<report::SysData>(QStringLiteral("ppSystemVariable1"), 80.0, 1.0, 60.0, 5.0);
    agora->Kind = report::TSysDataKind::DateTime;
    agora->Text = QStringLiteral("Emissão : ");
    auto* pagina = r.PageFooter.Add<report::SysData>(QStringLiteral("ppSystemVariable2"), 170.0, 1.0, 27.0, 5.0);
    pagina->Kind = report::TSysDataKind::PageNumber;
    // The summary, right-aligned at its fixed heights; "Em Aberto" is the history's.
    r.Summary.Height = 32;
    // Falls back to 0.00 when Q_Resumo is closed or has no row, which is the normal result for a
    // title that only has invoice payments awaiting approval.
    auto resumo = [this](const char* campo) {
        return [this, campo]() -> QString {
            return rtl::FormatFloat(FormatoRelatorio, Q_Resumo.Active() && !Q_Resumo.IsEmpty()
                                                          ? Q_Resumo.FieldByName(QLatin1String(campo))->AsFloat()
                                                          : 0.0);
        };
    };
    // Unlike the function above, this one leaves the text empty when there is no history. The
    // position of Q_Baixa at the time the summary prints does not matter for VALOR_ABERTO, which
    // is equal on all rows.
    auto baixa = [this](const char* campo) {
        return [this, campo]() -> QString {
            if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) return QString();
            return rtl::FormatFloat(FormatoRelatorio, Q_Baixa.FieldByName(QLatin1String(campo))->AsFloat());
        };
    };
    // The names are used again in b_imprimirClick, which finds the foreign and open lines by their
    // prefix. The heights 21.96 and 26.19 are repeated there too and must change in both places.
    const struct {
        const char* nome;
        const char* texto;
        double topo;
        std::function<QString()> valor;
    } resumo_[] = {{"ppOriginal", "Original", 9.26, titulo("VALOR")},
                  {"ppAtualizado", "Atualizado", 13.49, [this]() -> QString {
                       if (!MainTable || !MainTable->Active()) return QString();
                       data::Field* f = MainTable->FindField(QStringLiteral("VALOR_LIQUIDO"));
                       return f ? rtl::FormatFloat(FormatoRelatorio, f->AsFloat()) : QString();
                   }},
                  {"ppLiquidadoNacional", "Liquidado", 17.73, resumo("VALOR_LIQUIDADO_N")},
                  {"ppLiquidadoEstrangeira", "Liquidado", 21.96, resumo("VALOR_LIQUIDADO1_E")},
                  {"ppEmAberto", "Em Aberto", 26.19, baixa("VALOR_ABERTO")}};
    for (const auto& l : resumo_) {
        // The caption takes the value's name plus "Rotulo", so a prefix test catches both elements
        // of a line, while the full name with the suffix picks the caption alone.
        auto* rot = r.Summary.Add<report::Label>(QLatin1String(l.nome) + QStringLiteral("Rotulo"), QString::fromUtf8(l.texto),
                                                 120.0, l.topo, 30.0, 4.2);
        rot->Alignment = report::TAlignment::Right;
        auto* v = r.Summary.Add<report::CalcText>(QLatin1String(l.nome), l.valor, 152.0, l.topo, 45.0, 4.2);
        v->Alignment = report::TAlignment::Right;
    }
    // The detail band prints one line per row of Q_Baixa, in the query's order by date and then
    // creation date.
    r.SetDataPipeline(report::PipelineDe(Q_Baixa));
    r.BeforePrint = [this](report::Report& rel) { RB_RelatorioBeforePrint(rel); };
}

// Call it after CriaHistoricoPagamento, and again whenever another title is shown. Its steps
// depend on one another: the history gives the open amount, Q_ConfigVelda gives the currencies
// that Q_Resumo takes as parameters, and the labels are filled last from all of them.
void TF_Titulo_Pagar_Detalhe::AbreHistoricoPagamento() {
    // The text is kept the first time only and put back at every opening, so a change made to the
    // query's SQL in between does not carry over to the next title.
    if (sql_baixa.isEmpty()) sql_baixa = Q_Baixa.SQL().Text();
    Q_Baixa.Close();
    Q_Baixa.SQL().SetText(sql_baixa);
    // The history is already closed at this point, so without an open title the grid does not go
    // on showing the previous title's payments.
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    Q_Baixa.ParamByName(QStringLiteral("sequencial"))->SetValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    data::Param* hoje = Q_Baixa.ParamByName(QStringLiteral("HOJE"));
    hoje->SetDataType(data::ftDateTime);
    // The date comes from the server, not from the workstation's clock, and the time is cut to
    // midnight. Openings at 09:00 and at 17:30 of the same day thus ask for the same quote and
    // open amount.
    hoje->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    Q_Baixa.Open();
    b_imprimir->SetEnabled(!Q_Baixa.IsEmpty());

    // The heading carries the national currency's symbol, rebuilt from its base text on every show.
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const QString cifra =
        BuscaValorCampo(QStringLiteral("VELDA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), nacional)
            .toString();
    lbMoedaNacional->SetCaption(QStringLiteral("Moeda Nacional") + QStringLiteral(" (") + cifra + QStringLiteral(") "));
    // The title's own currency: its symbol heads the foreign column, shown only when it is not the national.
    lbMoedaEstrangeira->SetCaption(ValorTexto(&t, "CIFRA"));
    const QVariant moeda = t.FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
    // A title without a currency counts as national. An unset national currency reads as 0 here,
    // so a title with any other currency code is then treated as foreign.
    const bool estrangeira = !moeda.isNull() && moeda.toInt() != nacional.toInt();
    // Must come before MostraResumoMoeda, which reads the visibility set here to decide on the
    // quote and foreign columns of each row.
    MostraPaineisMoeda(estrangeira);
    if (estrangeira) lbMoedaEstrangeira->SetCaption(CifraMoeda(moeda));

    // The foreign currencies the title was paid in, and what was liquidated in each.
    const QVariant chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    Q_ConfigVelda.Close();
    Q_ConfigVelda.ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetValue(chave);
    Q_ConfigVelda.Open();
    // Without a configuration row both currencies stay null and the account flag is 0, and the
    // first branch below then hides both foreign rows.
    const bool semConfiguracao = Q_ConfigVelda.IsEmpty();
    // The two currencies are ranked by their lowest bank movement. With movement 10 in currency B,
    // 12 in A and 15 in B again, the first is B and the second A; a third currency would get no
    // row. Payments without a currency are left out, since a comparison with NULL never holds in
    // SQL.
    const QVariant internacional1 = semConfiguracao ? QVariant() : Q_ConfigVelda.FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1"))->Value();
    const QVariant internacional2 = semConfiguracao ? QVariant() : Q_ConfigVelda.FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2"))->Value();
    const int contaInternacional =
        semConfiguracao ? 0 : Q_ConfigVelda.FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL"))->AsInteger();
    Q_Resumo.Close();
    Q_Resumo.ParamByName(QStringLiteral("sequencial"))->SetValue(chave);
    // A null currency matches no payment, so its sum is 0. The query prefers the configured
    // foreign currency's sum when the account flag is 0 and that sum is not 0; otherwise it gives
    // the sum for the currency passed here.
    Q_Resumo.ParamByName(QStringLiteral("moeda_internacional1"))->SetValue(internacional1);
    Q_Resumo.ParamByName(QStringLiteral("moeda_internacional2"))->SetValue(internacional2);
    Q_Resumo.Open();

    const QString estrangeira1 = CifraMoeda(LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")));
    const QString cifra1 = internacional1.isNull() ? QString() : CifraMoeda(internacional1);
    const QString cifra2 = internacional2.isNull() ? QString() : CifraMoeda(internacional2);
    // Looks at direct payments only, as Q_ConfigVelda does not read invoice payments. A foreign
    // title settled by invoice can therefore be true here and still have a foreign amount in
    // Q_Resumo.
    const bool semPagamentoEstrangeiro = internacional1.isNull() && internacional2.isNull();
    bool linha1 = false, linha2 = false;
    // Reset first, so that the symbol of the title shown before does not stay in the caption.
    LbEstrangeira1->SetCaption(QStringLiteral("Liquidado"));
    LbEstrangeira2->SetCaption(QStringLiteral("Liquidado"));
    // Three cases. With no configuration, or nothing foreign at all, both rows stay hidden. With
    // no foreign payment and a flag other than 1, the first row appears under the configured
    // currency, even if it reads 0.00. Otherwise the rows follow the payments: one foreign
    // currency shows row 3 alone, two show rows 3 and 4.
    if (semConfiguracao || (estrangeira1.isEmpty() && contaInternacional == 0 && semPagamentoEstrangeiro)) {
    } else if (contaInternacional != 1 && semPagamentoEstrangeiro) {
        linha1 = true;
        LbEstrangeira1->SetCaption(QStringLiteral("Liquidado (") + estrangeira1 + QStringLiteral(") "));
    } else {
        // Appending does not pile up over several openings, because the caption was set afresh
        // earlier in this same call.
        lbMoedaEstrangeira->SetCaption(lbMoedaEstrangeira->Caption() + QStringLiteral(" (") + cifra1 + QStringLiteral(") "));
        linha1 = !internacional1.isNull();
        if (linha1) LbEstrangeira1->SetCaption(QStringLiteral("Liquidado (") + cifra1 + QStringLiteral(") "));
        linha2 = !internacional2.isNull();
        if (linha2) LbEstrangeira2->SetCaption(QStringLiteral("Liquidado (") + cifra2 + QStringLiteral(") "));
    }
    MostraResumoMoeda(linha1, linha2);
}

// Fills the six rows and stacks the visible ones. It expects Q_Baixa and Q_Resumo to have been
// opened for the current title and MostraPaineisMoeda to have run.
void TF_Titulo_Pagar_Detalhe::MostraResumoMoeda(bool linha1, bool linha2) {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    // Gives null for a name that was never created, such as the quote label of a "Liquidado" row.
    // The callers below skip it.
    auto rotulo = [this](const char* nome, int linha) {
        return qobject_cast<ui::Label*>(FindComponent(QLatin1String(nome) + QString::number(linha)));
    };
    auto coluna = [&](const char* nome, int linha, const QString& texto) {
        if (auto* l = rotulo(nome, linha)) l->SetCaption(texto);
    };
    // Nothing open: today's quote is of no use and reads 0.
    data::Field* aberto = t.FindField(QStringLiteral("VALOR_ABERTO"));
    // Only a real 0 counts as settled. A null or absent VALOR_ABERTO leaves the quote on display.
    const bool quitado = aberto && !aberto->IsNull() && aberto->AsFloat() == 0;
    auto cotacaoHoje = [&]() { return quitado ? rtl::FormatFloat(QStringLiteral(",0.00"), 0) : ValorTitulo(&t, "COTACAO_HOJE"); };
    // The empty entries are null strings on purpose: the loop below uses that to pass over the
    // rows that have no quote.
    const QString cotacao[LinhasResumo] = {ValorTitulo(&t, "VALOR_CAMBIO"), cotacaoHoje(), QString(), QString(), QString(), cotacaoHoje()};
    const char* const estrangeira[LinhasResumo] = {"VALOR_TOTAL", "VALOR_ATUALIZADO_DOLAR", "VALOR_LIQUIDO_DOLAR",
                                                   "VALOR_LIQUIDO_DOLAR", "VALOR_LIQUIDO_DOLAR", "VALOR_ATUALIZADO_DOLAR"};
    auto resumo = [this](const char* campo) {
        return rtl::FormatFloat(QStringLiteral(",0.00"),
                                Q_Resumo.Active() && !Q_Resumo.IsEmpty() ? Q_Resumo.FieldByName(QLatin1String(campo))->AsFloat() : 0.0);
    };
    const QString nacional[LinhasResumo] = {
        ValorTitulo(&t, "VALOR_TITULO"), ValorTitulo(&t, "VALOR_ATUALIZADO"), resumo("VALOR_LIQUIDADO_N"),
        resumo("VALOR_LIQUIDADO1_E"), resumo("VALOR_LIQUIDADO2_E"),
        // Without history what is open is the title's updated value.
        Q_Baixa.Active() && !Q_Baixa.IsEmpty()
            ? rtl::FormatFloat(QStringLiteral(",0.00"), Q_Baixa.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat())
            : ValorTitulo(&t, "VALOR_ATUALIZADO")};
    const bool visivel[LinhasResumo] = {true, true, true, linha1, linha2, true};
    ui::Label* const legendas[LinhasResumo] = {qobject_cast<ui::Label*>(FindComponent(QStringLiteral("Label38"))),
                                               qobject_cast<ui::Label*>(FindComponent(QStringLiteral("Label39"))),
                                               LbNacional, LbEstrangeira1, LbEstrangeira2, Label42};
    // Read once before the loop, from the state MostraPaineisMoeda left for this title.
    const bool colunasEstrangeiras = lbCotacao->Visible();
    // A hidden row gives its place to the rows below it.
    int topo = 230;
    // With both foreign rows hidden, the tops run 230, 248, 266, and "Em Aberto" lands at 284.
    // With only the second hidden it lands at 302, and with none hidden at 320.
    for (int i = 0; i < LinhasResumo; ++i) {
        coluna("lblValorNacional", i, nacional[i]);
        // Rows 1 and 5 are written even when the quote is null, which clears the text left by the
        // title shown before.
        if (!cotacao[i].isNull() || i == 1 || i == 5) coluna("lblValorCotacao", i, cotacao[i]);
        coluna("lblValorEstrangeira", i, ValorTitulo(&t, estrangeira[i]));
        for (ui::Label* l : {legendas[i], rotulo("lblValorNacional", i), rotulo("lblValorCotacao", i), rotulo("lblValorEstrangeira", i)}) {
            if (!l) continue;
            // Quote and foreign amount need both their row and the foreign columns to be visible.
            // The legend and the national amount depend on the row alone.
            const bool porColuna = l->Name().startsWith(QLatin1String("lblValorCotacao")) ||
                                   l->Name().startsWith(QLatin1String("lblValorEstrangeira"));
            l->SetVisible(visivel[i] && (!porColuna || colunasEstrangeiras));
            l->SetTop(topo);
        }
        // A hidden row is given a top like the others but does not advance it, so the next visible
        // row takes the same place.
        if (visivel[i]) topo += 18;
    }
}

// A code without a symbol must come out as an empty string, because AbreHistoricoPagamento takes
// an empty symbol for the configured currency as a sign that there is none.
QString TF_Titulo_Pagar_Detalhe::CifraMoeda(const QVariant& codigo) {
    return BuscaValorCampo(QStringLiteral("VELDA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), codigo)
        .toString();
}

// Sets the columns, while MostraResumoMoeda sets the rows. At 160 wide the national column ends at
// 210 + 160 = 370, just before the quotes at 380; at 260 it reaches 470, which overlaps them and
// so is only used when they are hidden. Heading and amounts get the same width to keep their right
// edges in line.
void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool estrangeira) {
    // With the foreign columns the national one narrows to make room.
    const int largura = estrangeira ? 160 : 260;
    lbMoedaNacional->SetWidth(largura);
    for (int i = 0; i < LinhasResumo; ++i)
        if (auto* l = qobject_cast<ui::Label*>(FindComponent(QStringLiteral("lblValorNacional%1").arg(i)))) l->SetWidth(largura);
    // The cast relies on both entries being labels, and so controls; a plain component must not be
    // added to this list.
    for (ui::Component* c : QList<ui::Component*>{lbCotacao, lbMoedaEstrangeira})
        static_cast<ui::Control*>(c)->SetVisible(estrangeira);
    // The foreign rows keep their own visibility.
    const ui::Label* const legendas[LinhasResumo] = {nullptr, nullptr, nullptr, LbEstrangeira1, LbEstrangeira2, nullptr};
    // The visibility of rows 3 and 4 is still that of the previous display here. MostraResumoMoeda
    // settles it for the current title right afterwards.
    for (int i = 0; i < LinhasResumo; ++i)
        for (const char* nome : {"lblValorCotacao", "lblValorEstrangeira"})
            if (auto* l = qobject_cast<ui::Label*>(FindComponent(QLatin1String(nome) + QString::number(i))))
                l->SetVisible(estrangeira && (!legendas[i] || legendas[i]->Visible()));
}

void TF_Titulo_Pagar_Detalhe::b_imprimirClick() {
    // Checks the data itself and does not rely on the button, whose state is only updated when a
    // history is opened.
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há Dados para Imprimir! "), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // Without the screen's first foreign row the report drops its own and "Em Aberto" moves up.
    const bool semEstrangeira = !LbEstrangeira1->Visible();
    // The report object is built once and reused, so each print sets visibility and height in both
    // directions. A title with a foreign row gets back the line that the previous print may have
    // dropped.
    for (const auto& e : RB_Relatorio.Summary.Elements()) {
        if (e->Name.startsWith(QLatin1String("ppLiquidadoEstrangeira"))) e->Visible = !semEstrangeira;
        // 21.96 is the place of the dropped foreign line and 26.19 the original one, so no gap is
        // left above "Em Aberto".
        if (e->Name.startsWith(QLatin1String("ppEmAberto"))) e->Top = semEstrangeira ? 21.96 : 26.19;
        // The test is on the full name because only the caption may be changed; its value element
        // starts with the same prefix but is a calculated text, for which the cast to Label would
        // be wrong.
        if (e->Name == QLatin1String("ppLiquidadoNacionalRotulo") && semEstrangeira)
            static_cast<report::Label*>(e.get())->Caption = LbNacional->Caption();
    }
    RB_Relatorio.DeviceType = report::TDeviceType::Screen;
    auto* preview = new TF_Preview(this);
    // The preview is released on failure as well as on success, and the exception goes on to the
    // caller, so an error while printing is still reported.
    try {
        preview->Execute(&RB_Relatorio);
    } catch (...) {
        preview->Release();
        throw;
    }
    preview->Release();
}

// Runs at each print through the report's BeforePrint, so the logo is fetched at that time and not
// when the tab is built.
void TF_Titulo_Pagar_Detalhe::RB_RelatorioBeforePrint(report::Report& r) {
    for (const auto& e : r.PageHeader.Elements()) {
        // Only the element created as ppImage1 is an image here, which is what makes the cast
        // below valid. A hidden image, or one with a Tag other than 0, is left as it is.
        if (e->Name != QLatin1String("ppImage1") || !e->Visible || e->Tag != 0) continue;
        try {
            static_cast<report::Image*>(e.get())->Picture = LogotipoEmpresa();
        } catch (...) {
            // The history prints without the logo.
        }
    }
}
