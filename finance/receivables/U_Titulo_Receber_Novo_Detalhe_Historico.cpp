// TF_Titulo_Receber_Novo_Detalhe: the tab "Histórico", the title's settlements (bank, cheque and invoice
// receipts, or the settlement of the title itself when it has none) and the value received.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// Shows what was received for a title: the settlements grid, the totals per currency, the
// cancelled settlements and the conversions the title took part in. CriaHistorico creates the
// queries and controls and then hooks the tab change and the closing of the form. AbreHistoricos
// takes the key of the current title, reopens the queries in dependency order and ends with
// MontaPaineisMoeda, which writes the results into labels. CarregaAbaHistorico runs at each tab
// change and repeats that last step. CriaConversao and AbreConversao serve the conversion tab on
// their own, passing the chosen conversions through the table CLAUSULA_IN.
void TF_Titulo_Receber_Novo_Detalhe::CriaHistorico() {
    // The settlement tabs need the room of the totals below the grid.
    SetClientHeight(680);
    PageControl1->SetHeight(314);
    Q_Baixa = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Baixa"));
    // Bank receipts carry their movement's species, document, date and account; cheques their own bank
    // data; invoice receipts (also those awaiting approval) the title's number and the currency of the
    // title's bucket; a title settled without any receipt shows its own settlement.
    const QString cifraTitulo = QStringLiteral(
        "(SELECT I.CIFRA FROM VELDA_FIN.INDICE I, VELDA.CONFIG_VELDA CV\n"
        "         WHERE I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE IN (NVL(CV.MOEDA_ESTRANGEIRA2, -1), NVL(CV.MOEDA_ESTRANGEIRA1, -1))\n"
        "                                      THEN T.CODIGO_INDICE ELSE CV.MOEDA_NACIONAL END)");
    // UNION ALL matches columns by position and takes their names from the first branch, so a
    // column added to one branch must be added at the same place in all five. The CAST(NULL AS
    // ...) entries give a type to columns that only later branches fill. UNION ALL also keeps
    // equal rows: two receipts of the same date and value both appear, where UNION would merge
    // them. The last branch yields a row only when the title has a settlement date and none of the
    // three receipt tables knows it.
    Q_Baixa->SQL().SetText(QStringLiteral(
        "SELECT B.*, SUBSTR(B.DESCRICAO_BAIXA_C, 1, 30) DESCRICAO_BAIXA FROM (\n"
        "SELECT R.DATA, NVL(M.DATA, R.DATA) DATA_LIQUIDACAO, R.USUARIO, R.DATA_CRIACAO, R.CODIGO_TIPO_BAIXA TIPO_BAIXA,\n"
        "       TB.DESCRICAO DESCRICAO_BAIXA_C, SUBSTR(M.ESPECIE, 1, 3) ESPECIE, NVL(M.DOCUMENTO, '0') DOCUMENTO,\n"
        "       NVL(CC.CODIGO_BANCO, 0) BANCO, NVL(CC.AGENCIA, '0') AGENCIA, NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA,\n"
        "       R.VALOR_BRUTO VALOR, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
        "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO, IR.CIFRA, R.VALOR_COTACAO,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, TB.TIPO) ID_TRANSACAO_LIQUIDACAO,\n"
        "       'Aprovação' SITUACAO, CAST(NULL AS VARCHAR2(50)) NUMERO_COMPROVANTE_RETENCAO, CAST(NULL AS DATE) DATA_PAGAMENTO,\n"
        "       CAST(NULL AS VARCHAR2(30)) NUMERO_FATURA, CAST(NULL AS VARCHAR2(240)) OBSERVACAO,\n"
        "       CAST(NULL AS VARCHAR2(7)) DESCRICAO_ORIGEM_LANCAMENTO\n"
        "  FROM VELDA_FIN.RECEBIMENTO_TITULO R\n"
        "  LEFT JOIN VELDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO = R.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
        "  LEFT JOIN VELDA_FIN.INDICE IR ON IR.CODIGO_INDICE = R.MOEDA_RECEBIMENTO\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
        "UNION ALL\n"
        "SELECT C.DATA, NULL, C.USUARIO, C.DATA_CRIACAO, C.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'PRE', P.NUMERO_CHEQUE,\n"
        "       P.CODIGO_BANCO, P.CODIGO_AGENCIA, P.CONTA, C.VALOR_BRUTO, NVL(C.ACRESCIMO1, 0) + NVL(C.ACRESCIMO2, 0),\n"
        "       NVL(C.DESCONTO1, 0) + NVL(C.DESCONTO2, 0), C.VALOR_LIQUIDO, NULL, NULL,\n"
        "       (SELECT MIN(X.ID_TRANSACAO) FROM VELDA_FIN.TRANSACAO_BAIXAS_EFETUADAS E\n"
        "          JOIN VELDA_FIN.TRANSACAO_TIPO_BAIXA X ON X.ID_TRANSACAO = E.ID_TRANSACAO\n"
        "         WHERE E.ID_RECEBIMENTO_TITULO_CHEQUE = C.ID_RECEBIMENTO_TITULO_CHEQUE),\n"
        "       'Aprovação', NULL, NULL, NULL, NULL, NULL\n"
        "  FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE C\n"
        "  LEFT JOIN VELDA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = C.ID_RECEBIMENTO_TITULO_CHEQUE\n"
        "  LEFT JOIN VELDA_FIN.CHEQUE_PRE P ON P.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE\n"
        "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA\n"
        " WHERE C.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
        "UNION ALL\n"
        "SELECT F.DATA, NULL, F.USUARIO, F.DATA_CRIACAO, F.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'FAT', T.NUMERO_TITULO,\n"
        "       0, NULL, '0', F.VALOR_BRUTO, NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0),\n"
        "       NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0), F.VALOR_LIQUIDO, ") + cifraTitulo + QStringLiteral(",\n"
        "       F.VALOR_COTACAO, VELDA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(F.SEQUENCIAL_TITULO_RECEBER, TB.TIPO),\n"
        "       'Aprovação', F.NUMERO_COMPROVANTE_RETENCAO, F.DATA_PAGAMENTO, F.NUMERO_FATURA, SUBSTR(F.OBSERVACAO, 1, 240),\n"
        "       CASE WHEN NVL(F.ORIGEM_LANCAMENTO, 'LTR') = 'LTR' THEN 'Receber' ELSE 'Pagar' END\n"
        "  FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
        " WHERE F.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
        "UNION ALL\n"
        "SELECT W.DATA, NULL, W.USUARIO, W.DATA_CRIACAO, W.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'FAT', T.NUMERO_TITULO,\n"
        "       0, NULL, '0', W.VALOR_BRUTO, NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0),\n"
        "       NVL(W.DESCONTO1, 0) + NVL(W.DESCONTO2, 0), W.VALOR_LIQUIDO, ") + cifraTitulo + QStringLiteral(",\n"
        "       NULL, VELDA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(W.SEQUENCIAL_TITULO_RECEBER, TB.TIPO),\n"
        "       'Aguardando Aprovação', W.NUMERO_COMPROVANTE_RETENCAO, W.DATA_PAGAMENTO, W.NUMERO_FATURA,\n"
        "       SUBSTR(W.OBSERVACAO, 1, 240), 'Receber'\n"
        "  FROM VELDA_GER.RECEBIMENTO_FATURA_WF W\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = W.CODIGO_TIPO_BAIXA\n"
        " WHERE W.SEQUENCIAL_TITULO_RECEBER = :sequencial AND W.SITUACAO = 'P'\n"
        "UNION ALL\n"
        "SELECT T.DATA_BAIXA, NULL, T.USUARIO_BAIXA, NULL, T.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'BAI', T.NUMERO_TITULO,\n"
        "       0, NULL, '0', T.VALOR, 0, 0, T.VALOR_RECEBIDO, I.CIFRA, NULL,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, TB.TIPO),\n"
        "       'Aprovação', NULL, NULL, NULL, NULL, NULL\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA\n"
        "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial AND T.DATA_BAIXA IS NOT NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE C\n"
        "                    WHERE C.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        ") B ORDER BY B.DATA, B.BANCO"));
    // The formats are set again after each opening. A column that FindField does not find is
    // passed over, so dropping one from the select does not break the opening.
    Q_Baixa->AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    dsBaixas_ = std::make_unique<data::DataSource>(Q_Baixa.get(), QStringLiteral("DS_Baixa"));
    grdBaixas = new ui::DBGrid(this, QStringLiteral("grdBaixas"), tsHistorico);
    grdBaixas->SetBounds(4, 4, 806, 140);
    grdBaixas->SetDataSource(dsBaixas_.get());
    grdBaixas->SetReadOnly(true);
    // Captions hold accented letters and go through fromUtf8; field names are plain ASCII, for
    // which QLatin1String is enough. The order of this list is the order of the columns on screen.
    for (const auto& [titulo, campo, largura] :
         {std::tuple{"Recebimento", "DATA", 80}, std::tuple{"Crédito Conta", "DATA_LIQUIDACAO", 80},
          std::tuple{"Tipo Baixa", "TIPO_BAIXA", 60}, std::tuple{"Descrição", "DESCRICAO_BAIXA", 160},
          std::tuple{"Espécie", "ESPECIE", 50}, std::tuple{"Documento", "DOCUMENTO", 100}, std::tuple{"Banco", "BANCO", 50},
          std::tuple{"Agência", "AGENCIA", 60}, std::tuple{"Conta", "NUMERO_CONTA", 80}, std::tuple{"Moeda", "CIFRA", 40},
          std::tuple{"Valor", "VALOR", 90}, std::tuple{"Acréscimos", "ACRESCIMOS", 80}, std::tuple{"Descontos", "DESCONTOS", 80},
          std::tuple{"Valor Líquido", "VALOR_LIQUIDO", 90}, std::tuple{"Cotação", "VALOR_COTACAO", 70},
          std::tuple{"Transação", "ID_TRANSACAO_LIQUIDACAO", 70}, std::tuple{"Situação", "SITUACAO", 130},
          std::tuple{"Comprovante Retenção", "NUMERO_COMPROVANTE_RETENCAO", 120},
          std::tuple{"Pagamento", "DATA_PAGAMENTO", 80}, std::tuple{"Fatura", "NUMERO_FATURA", 90},
          std::tuple{"Observação", "OBSERVACAO", 200}, std::tuple{"Origem", "DESCRICAO_ORIGEM_LANCAMENTO", 60},
          std::tuple{"Usuário", "USUARIO", 90}, std::tuple{"Data Criação", "DATA_CRIACAO", 110}}) {
        auto* col = grdBaixas->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    LabelValorRecebido = new ui::Label(this, QStringLiteral("LabelValorRecebido"), tsHistorico);
    LabelValorRecebido->SetBounds(4, 150, 176, 15);
    // CriaTotais and CriaCancelamentos create queries and labels that AbreHistoricos,
    // MontaPaineisMoeda and the closing handler below use without a null check, so they run before
    // the events are hooked.
    CriaTotais();
    CriaCancelamentos();
    CriaNegociacao();
    CriaComissao();
    auto anterior = PageControl1->OnChange;
    // There is no test of the page here: CarregaAbaHistorico runs for whichever tab becomes active
    // and looks at the page itself.
    PageControl1->OnChange = [this, anterior](ui::Component& s) {
        if (anterior) anterior(s);
        CarregaAbaHistorico();
    };
    // Closing gives the captions back their plain texts.
    auto fecha = OnClose;
    // The earlier handler runs first because it may refuse the closing by setting caNone. The form
    // then stays open, and its captions have to keep the currency codes.
    OnClose = [this, fecha](ui::Component& s, ui::TCloseAction& a) {
        if (fecha) fecha(s, a);
        if (a == ui::caNone) return;
        lbMoedaNacional->SetCaption(QStringLiteral("Moeda Nacional"));
        for (ui::Label* l : {lbLiquidadoE1, lbLiquidadoE2}) l->SetCaption(QStringLiteral("Liquidado"));
    };
}

// Each kind of receipt is summed in a scalar subquery of its own. Joining the three tables instead
// would repeat rows: two bank receipts beside three invoice receipts would make six rows and
// inflate both sums. NVL turns the null of an empty sum into 0.
double TF_Titulo_Receber_Novo_Detalhe::ValorRecebido(double titulo) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT (SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM VELDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :titulo),\n"
        "       (SELECT NVL(SUM(F.VALOR_LIQUIDO), 0) FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
        "          LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
        "         WHERE F.SEQUENCIAL_TITULO_RECEBER = :titulo AND (:lucro_perda <> 0 OR TB.TIPO IN ('D', 'F'))),\n"
        "       (SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :titulo)\n"
        "  FROM DUAL"));
    q.ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    // With a setting other than 0 every invoice receipt counts; with 0, only those whose
    // settlement type is 'D' or 'F', which also leaves out receipts without a type. A setting that
    // is missing or not a number becomes 0 through toInt.
    q.ParamByName(QStringLiteral("lucro_perda"))->SetAsInteger(LeConfiguracao(QStringLiteral("controla_lucro_perda")).toInt());
    q.Open();
    const double fatura = q.Fields(1)->AsFloat();
    // A negative invoice sum counts as zero, while the other two sums enter with their sign. Bank
    // 100.00, invoices -30.00 and cheques 50.00 give 150.00, not 120.00. The terms are added with
    // hostdb::decimal because plain doubles leave residues, as in 0.1 + 0.2.
    return hostdb::decimal::add(hostdb::decimal::add(q.Fields(0)->AsFloat(), fatura > 0 ? fatura : 0),
                                q.Fields(2)->AsFloat());
}

void TF_Titulo_Receber_Novo_Detalhe::AbreHistoricos() {
    // The form's own dataset comes first; only without it is the title taken from the query of
    // F_Titulo_Receber_Novo. MontaPaineisMoeda repeats this choice, and the two must agree, or the
    // panels would mix one title's values with another's totals.
    data::Dataset* titulos = MainTable ? MainTable : F_Titulo_Receber_Novo ? &F_Titulo_Receber_Novo->Q_Titulo_Receber : nullptr;
    // Closing before the test empties the settlements grid even when there is no open title to
    // show. The other queries and the caption are left as they were in that case.
    Q_Baixa->Close();
    if (!titulos || !titulos->Active()) return;
    const QVariant chave = titulos->FieldByName(QStringLiteral("CHAVE"))->Value();
    Q_Baixa->ParamByName(QStringLiteral("sequencial"))->SetValue(chave);
    Q_Baixa->Open();
    LabelValorRecebido->SetCaption(QStringLiteral("Valor Recebido: ") +
                                   rtl::FormatFloat(QStringLiteral("##,###,##0.00"), ValorRecebido(chave.toDouble())));
    // The foreign currencies the title was received in feed the settled totals.
    Q_ConfigVelda->Close();
    // Q_ConfigVelda has to be reopened before Q_Resumo, since the two currencies it finds are
    // parameters of the totals. In the reverse order the totals would be summed for the previous
    // title's currencies.
    Q_ConfigVelda->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetValue(chave);
    Q_ConfigVelda->Open();
    Q_Resumo->Close();
    Q_Resumo->ParamByName(QStringLiteral("sequencial"))->SetValue(chave);
    // When the title has no foreign receipt the parameter is null. The comparison in the CASE is
    // then not true for any row, so the international sums are 0 rather than an error.
    Q_Resumo->ParamByName(QStringLiteral("moeda_internacional1"))
        ->SetValue(Q_ConfigVelda->IsEmpty() ? QVariant() : Q_ConfigVelda->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1"))->Value());
    Q_Resumo->ParamByName(QStringLiteral("moeda_internacional2"))
        ->SetValue(Q_ConfigVelda->IsEmpty() ? QVariant() : Q_ConfigVelda->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2"))->Value());
    Q_Resumo->Open();
    AbreNegociacao();
    AbreComissao();
    Q_HistCancelamentoBaixa->Close();
    Q_HistCancelamentoBaixa->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    Q_HistCancelamentoBaixa->Open();
    // This comes last because it reads both Q_ConfigVelda and Q_Resumo, which must already belong
    // to this title.
    MontaPaineisMoeda();
}

QString TF_Titulo_Receber_Novo_Detalhe::CifraIndice(const QVariant& indice) {
    // A currency that is not configured or not received gives an empty text without a trip to the
    // database.
    if (indice.isNull() || !indice.isValid()) return QString();
    return BuscaValorCampo(QStringLiteral("VELDA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), indice)
        .toString();
}

// ---- Settled totals and the currency panels ----

namespace {

// Rows of the national panel, in order; the two foreign "Liquidado" rows may be hidden.
constexpr int LinhasNacional = 6;
// The position gives the meaning: row 3 is the settlement in national currency, rows 4 and 5 the
// two foreign ones. The arrays nacionais and visivel in MontaPaineisMoeda follow the same order
// and must change together with this one.
const char* const RotulosNacional[LinhasNacional] = {"Original", "Atualizado", "Em Aberto", "Liquidado", "Liquidado", "Liquidado"};
constexpr int LinhasEstrangeira = 4;
// The three panels share this row height and the first row at 20, so values in the same row number
// stand side by side. A panel is 22 + 18 per row high: 130 for six rows, 94 for four.
constexpr int AlturaLinha = 18;

}  // namespace

// The value labels are not kept in members. They get numbered names such as lblValorNacional3, and
// MontaPaineisMoeda finds them again by name, so renaming one here would leave it blank without
// any error.
void TF_Titulo_Receber_Novo_Detalhe::CriaTotais() {
    Q_ConfigVelda = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ConfigVelda"));
    // Finds the foreign currency of rank %1 among the bank receipts, ranked by the smallest bank
    // movement number of each currency. Receipts in currency 5 with movements 900 and 800, and in
    // currency 7 with 850, rank 5 first (800) and 7 second (850). The national currency and
    // receipts without a currency are left out, and a third foreign currency is not reported.
    const QString moeda = QStringLiteral(
        "(SELECT X.MOEDA_RECEBIMENTO FROM (SELECT R.MOEDA_RECEBIMENTO,\n"
        "                                         ROW_NUMBER() OVER (ORDER BY MIN(R.SEQUENCIAL_MOVIMENTO_BANCARIO)) N\n"
        "                                    FROM VELDA_FIN.RECEBIMENTO_TITULO R\n"
        "                                   WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber\n"
        "                                     AND R.MOEDA_RECEBIMENTO <> NVL((SELECT MOEDA_NACIONAL FROM VELDA.CONFIG_VELDA), -1)\n"
        "                                   GROUP BY R.MOEDA_RECEBIMENTO) X WHERE X.N = %1)");
    // arg returns a new string and leaves the template alone, so the same text serves rank 1 and
    // rank 2. A rank that does not exist gives null, which MontaPaineisMoeda reads as no such
    // currency received.
    Q_ConfigVelda->SQL().SetText(QStringLiteral("SELECT NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL,\n       ") +
                                 moeda.arg(1) + QStringLiteral(" MOEDA_INTERNACIONAL1,\n       ") + moeda.arg(2) +
                                 QStringLiteral(" MOEDA_INTERNACIONAL2\n  FROM VELDA.CONFIG_VELDA C"));
    // Four groups (bank receipts, cheques, invoice receipts with and without an exchange contract), each
    // summed per currency bucket; the foreign buckets fall back to the international ones.
    const QString config = QStringLiteral(
        "(SELECT NVL(CONTA_MOEDA_INTERNACIONAL, 0) CONTA, MOEDA_NACIONAL MN, NVL(MOEDA_ESTRANGEIRA1, -1) ME1,\n"
        "        NVL(MOEDA_ESTRANGEIRA2, -1) ME2 FROM VELDA.CONFIG_VELDA) C");
    // The configuration is joined to each group without a condition, so the sums rely on
    // CONFIG_VELDA holding a single row; a second row with the same CONTA would double them. The
    // outer select aggregates without GROUP BY and so returns one row even for a title without
    // receipts, with zeros from NVL.
    Q_Resumo = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Resumo"));
    // Column N is the national bucket, E1 and E2 the configured foreign ones, I1 and I2 the
    // currencies found by Q_ConfigVelda. E1 wins only if CONTA is 0 and its sum is not 0: with no
    // foreign currency configured and 80.00 received in currency 7, E1 is 0 and I1 gives 80.00. A
    // cheque without currency becomes -2 so that it cannot match the -1 of an unset foreign
    // currency. Exchange movements of 100 at 5.1234 and 50 at 5.2 give 512.34 + 260.00 = 772.34 in
    // N but 150 in D. NULLIF keeps a zero quote from dividing by zero.
    Q_Resumo->SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(X.N), 0) VALOR_LIQUIDO_N,\n"
        "       CASE WHEN NVL(MAX(X.CONTA), 0) = 0 AND NVL(SUM(X.E1), 0) <> 0 THEN NVL(SUM(X.E1), 0) ELSE NVL(SUM(X.I1), 0) END\n"
        "         VALOR_LIQUIDO_E1,\n"
        "       CASE WHEN NVL(MAX(X.CONTA), 0) = 0 AND NVL(SUM(X.E2), 0) <> 0 THEN NVL(SUM(X.E2), 0) ELSE NVL(SUM(X.I2), 0) END\n"
        "         VALOR_LIQUIDO_E2,\n"
        "       NVL(SUM(X.D), 0) VALOR_LIQUIDO_DOLAR\n"
        "  FROM (\n"
        "SELECT C.CONTA,\n"
        "       SUM(CASE WHEN NVL(R.MOEDA_RECEBIMENTO, C.MN) = C.MN THEN R.VALOR_LIQUIDO ELSE 0 END) N,\n"
        "       SUM(CASE WHEN R.MOEDA_RECEBIMENTO = C.ME1 THEN R.VALOR_LIQUIDO ELSE 0 END) E1,\n"
        "       SUM(CASE WHEN R.MOEDA_RECEBIMENTO = C.ME2 THEN R.VALOR_LIQUIDO ELSE 0 END) E2,\n"
        "       SUM(CASE WHEN R.MOEDA_RECEBIMENTO = :moeda_internacional1 THEN R.VALOR_LIQUIDO ELSE 0 END) I1,\n"
        "       SUM(CASE WHEN R.MOEDA_RECEBIMENTO = :moeda_internacional2 THEN R.VALOR_LIQUIDO ELSE 0 END) I2,\n"
        "       SUM(CASE WHEN NVL(R.MOEDA_RECEBIMENTO, C.MN) = C.MN THEN R.VALOR_LIQUIDO ELSE 0 END) D\n"
        "  FROM VELDA_FIN.RECEBIMENTO_TITULO R, ") + config + QStringLiteral("\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
        " GROUP BY C.CONTA\n"
        "UNION ALL\n"
        "SELECT C.CONTA,\n"
        "       SUM(CASE WHEN NVL(H.MOEDA_RECEBIMENTO, -2) NOT IN (C.ME1, C.ME2) THEN H.VALOR_LIQUIDO ELSE 0 END),\n"
        "       SUM(CASE WHEN H.MOEDA_RECEBIMENTO = C.ME1 THEN H.VALOR_LIQUIDO ELSE 0 END),\n"
        "       SUM(CASE WHEN H.MOEDA_RECEBIMENTO = C.ME2 THEN H.VALOR_LIQUIDO ELSE 0 END), 0, 0,\n"
        "       SUM(CASE WHEN NVL(H.MOEDA_RECEBIMENTO, -2) NOT IN (C.ME1, C.ME2) THEN H.VALOR_LIQUIDO ELSE 0 END)\n"
        "  FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE H, ") + config + QStringLiteral("\n"
        " WHERE H.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
        " GROUP BY C.CONTA\n"
        "UNION ALL\n"
        "SELECT F.CONTA,\n"
        "       SUM(CASE WHEN F.IDX IN (F.ME1, F.ME2) THEN 0\n"
        "                WHEN F.CONTRATO = 1 AND F.IDX <> F.MN THEN F.PRODUTOS\n"
        "                ELSE F.VALOR_LIQUIDO END),\n"
        "       SUM(CASE WHEN F.IDX = F.ME1 THEN F.VALOR_LIQUIDO ELSE 0 END),\n"
        "       SUM(CASE WHEN F.IDX = F.ME2 THEN F.VALOR_LIQUIDO ELSE 0 END), 0, 0,\n"
        "       SUM(CASE WHEN F.IDX IN (F.ME1, F.ME2) THEN 0\n"
        "                WHEN NVL(F.INDICE, 1) = 1 THEN F.VALOR_LIQUIDO\n"
        "                WHEN F.CONTRATO = 1 THEN F.MOVIMENTO\n"
        "                ELSE F.VALOR_LIQUIDO / NULLIF(F.VALOR_COTACAO, 0) END)\n"
        "  FROM (SELECT C.CONTA, C.MN, C.ME1, C.ME2, RF.VALOR_LIQUIDO, RF.VALOR_COTACAO, T.CODIGO_INDICE INDICE,\n"
        "               NVL(T.CODIGO_INDICE, C.MN) IDX,\n"
        "               CASE WHEN EXISTS (SELECT 1 FROM VELDA_FIN.MOVIMENTO_CONTRATO_CAMBIO M\n"
        "                                  WHERE M.SEQUENCIAL_RECEBIMENTO_FATURA = RF.SEQUENCIAL_RECEBIMENTO_FATURA)\n"
        "                    THEN 1 ELSE 0 END CONTRATO,\n"
        "               (SELECT SUM(ROUND(M.VALOR * M.TAXA_CONVERSAO, 2)) FROM VELDA_FIN.MOVIMENTO_CONTRATO_CAMBIO M\n"
        "                 WHERE M.SEQUENCIAL_RECEBIMENTO_FATURA = RF.SEQUENCIAL_RECEBIMENTO_FATURA) PRODUTOS,\n"
        "               (SELECT SUM(M.VALOR) FROM VELDA_FIN.MOVIMENTO_CONTRATO_CAMBIO M\n"
        "                 WHERE M.SEQUENCIAL_RECEBIMENTO_FATURA = RF.SEQUENCIAL_RECEBIMENTO_FATURA) MOVIMENTO\n"
        "          FROM VELDA_FIN.RECEBIMENTO_FATURA RF\n"
        "          JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER, ") + config +
        QStringLiteral("\n"
        "         WHERE RF.SEQUENCIAL_TITULO_RECEBER = :sequencial) F\n"
        " GROUP BY F.CONTA\n"
        ") X"));
    Q_Resumo->AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };

    // The height follows the number of rows, so a longer row list needs no change here. The
    // national panel gets its final height in MontaPaineisMoeda, once the visible rows are known.
    auto painel = [this](const char* nome, int x, int largura, int linhas) {
        auto* p = new ui::Panel(this, QLatin1String(nome), tsHistorico);
        p->SetBounds(x, 148, largura, 22 + AlturaLinha * linhas);
        p->SetBevelOuter(ui::bvLowered);
        return p;
    };
    auto rotulo = [this](ui::Panel* p, const QString& nome, const QString& texto, int x, int y, int largura,
                         ui::TAlignment alinhamento = ui::taLeftJustify) {
        // Automatic sizing is off because a label that shrinks to its text has no spare width to
        // align in; the right-aligned values would not line up.
        auto* l = new ui::Label(this, nome, p);
        l->SetAutoSize(false);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        l->SetAlignment(alinhamento);
        return l;
    };
    pMoedaNacional = painel("pMoedaNacional", 185, 608, LinhasNacional);
    lbMoedaNacional = rotulo(pMoedaNacional, QStringLiteral("lbMoedaNacional"), QStringLiteral("Moeda Nacional"), 4, 3, 300);
    for (int i = 0; i < LinhasNacional; ++i) {
        auto* l = rotulo(pMoedaNacional, QStringLiteral("lbNacional%1").arg(i), QString::fromUtf8(RotulosNacional[i]), 4,
                         20 + AlturaLinha * i, 150);
        // These two are kept in members because their captions change with the currency of the
        // title; the captions of the other rows stay as they are built.
        if (i == 4) lbLiquidadoE1 = l;
        if (i == 5) lbLiquidadoE2 = l;
        rotulo(pMoedaNacional, QStringLiteral("lblValorNacional%1").arg(i), QString(), 160, 20 + AlturaLinha * i, 230,
               ui::taRightJustify);
    }
    pCotacao = painel("pCotacao", 602, 76, 2);
    rotulo(pCotacao, QStringLiteral("lbCotacao"), QStringLiteral("Cotação"), 4, 3, 68);
    // Row 0 takes the quote of the day and row 1 the title's own rate, in the order of the array
    // cotacoes in MontaPaineisMoeda.
    for (int i = 0; i < 2; ++i)
        rotulo(pCotacao, QStringLiteral("lblValorCotacao%1").arg(i), QString(), 4, 20 + AlturaLinha * i, 68, ui::taRightJustify);
    pMoedaEstrangeira = painel("pMoedaEstrangeira", 680, 130, LinhasEstrangeira);
    lbMoedaEstrangeira = rotulo(pMoedaEstrangeira, QStringLiteral("lbMoedaEstrangeira"), QStringLiteral("U$"), 4, 3, 122);
    for (int i = 0; i < LinhasEstrangeira; ++i)
        rotulo(pMoedaEstrangeira, QStringLiteral("lblValorEstrangeira%1").arg(i), QString(), 4, 20 + AlturaLinha * i, 122,
               ui::taRightJustify);
    // Both panels start hidden. MontaPaineisMoeda fills their labels all the same, but does not
    // show them.
    pCotacao->SetVisible(false);
    pMoedaEstrangeira->SetVisible(false);
}

// Runs after each loading of the title and again at each tab change, so it must be repeatable:
// captions, visibility and positions are worked out anew instead of being adjusted from their last
// state. Without an open title it returns early and the labels keep their former texts.
void TF_Titulo_Receber_Novo_Detalhe::MontaPaineisMoeda() {
    data::Dataset* t = MainTable ? MainTable : F_Titulo_Receber_Novo ? &F_Titulo_Receber_Novo->Q_Titulo_Receber : nullptr;
    if (!t || !t->Active()) return;
    // DisplayText brings the field's own format along, so these values look as they do elsewhere
    // for the same dataset. A dataset without the column gives an empty text.
    auto texto = [t](const char* campo) {
        data::Field* f = t->FindField(QLatin1String(campo));
        return f ? f->DisplayText() : QString();
    };
    // Here a missing column gives 0, so a dataset without VALOR_ABERTO counts as having nothing
    // open.
    auto numero = [t](const char* campo) {
        data::Field* f = t->FindField(QLatin1String(campo));
        return f ? f->AsFloat() : 0.0;
    };
    // If the totals were not loaded, the settled values show as 0,00 or 0.00, by the locale,
    // instead of failing on a closed query.
    const bool resumo = Q_Resumo->Active() && !Q_Resumo->IsEmpty();
    auto liquidado = [this, resumo](const char* campo) {
        return resumo ? Q_Resumo->FieldByName(QLatin1String(campo))->AsFloat() : 0.0;
    };
    auto valor = [](double v) { return rtl::FormatFloat(QStringLiteral(",0.00"), v); };
    // The cast gives null when the name is unknown or belongs to another kind of control, which is
    // why each use tests the result.
    auto label = [this](const QString& nome) { return qobject_cast<ui::Label*>(FindComponent(nome)); };

    // 1-2
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const QVariant estrangeira1 = LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    const QVariant estrangeira2 = LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA2"));
    const bool config = Q_ConfigVelda->Active() && !Q_ConfigVelda->IsEmpty();
    const int contaInternacional = config ? Q_ConfigVelda->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL"))->AsInteger() : 0;
    const QVariant recebida1 = config ? Q_ConfigVelda->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1"))->Value() : QVariant();
    const QVariant recebida2 = config ? Q_ConfigVelda->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2"))->Value() : QVariant();
    lbMoedaNacional->SetCaption(QStringLiteral("Moeda Nacional") + QStringLiteral(" (") + CifraIndice(nacional) +
                                QStringLiteral(") "));
    lbMoedaEstrangeira->SetCaption(texto("CIFRA"));
    // 9: with nothing open and something settled, today's quote is of no use.
    const bool quitado = numero("VALOR_ABERTO") == 0 &&
                         (liquidado("VALOR_LIQUIDO_N") > 0 || liquidado("VALOR_LIQUIDO_E2") > 0 || liquidado("VALOR_LIQUIDO_E1") > 0);
    // 3: the values; the panels' places are set with the title's currency.
    const QString nacionais[LinhasNacional] = {texto("VALOR_CONVERTIDO"), texto("VALOR_ATUALIZADO"), texto("VALOR_ABERTO"),
                                               valor(liquidado("VALOR_LIQUIDO_N")), valor(liquidado("VALOR_LIQUIDO_E1")),
                                               valor(liquidado("VALOR_LIQUIDO_E2"))};
    // Rows 4 and 5 are filled even if they end up hidden; whether they show is decided further
    // down and does not depend on their amounts.
    for (int i = 0; i < LinhasNacional; ++i)
        if (ui::Label* l = label(QStringLiteral("lblValorNacional%1").arg(i))) l->SetCaption(nacionais[i]);
    // With 0 open and 150.00 settled, the day's quote shows as a formatted zero. With 0 open and
    // nothing settled, COTACAO_HOJE is still shown, as is the case while any amount is open.
    const QString cotacoes[2] = {quitado ? rtl::FormatFloat(QStringLiteral(",0.0000"), 0) : texto("COTACAO_HOJE"),
                                 texto("VALOR_CAMBIO")};
    for (int i = 0; i < 2; ++i)
        if (ui::Label* l = label(QStringLiteral("lblValorCotacao%1").arg(i))) l->SetCaption(cotacoes[i]);
    const QString estrangeiros[LinhasEstrangeira] = {texto("VALOR_TOTAL_CONVERTIDO"), texto("VALOR_ATUALIZADO_DOLAR"),
                                                     texto("VALOR_ABERTO_DOLAR"), valor(liquidado("VALOR_LIQUIDO_DOLAR"))};
    for (int i = 0; i < LinhasEstrangeira; ++i)
        if (ui::Label* l = label(QStringLiteral("lblValorEstrangeira%1").arg(i))) l->SetCaption(estrangeiros[i]);
    // 4: the foreign "Liquidado" rows.
    const bool semRecebimentoEstrangeiro = recebida1.isNull() || !recebida1.isValid();
    bool linha1 = false, linha2 = false;
    // Both captions go back to the plain word first, because the branches below write a currency
    // code only into the rows they show. Otherwise the code of the previous title would remain.
    lbLiquidadoE1->SetCaption(QStringLiteral("Liquidado"));
    lbLiquidadoE2->SetCaption(QStringLiteral("Liquidado"));
    // A setting can be absent in three ways, as null, invalid or empty text, and each of them
    // means that no such currency is configured.
    const bool semEstrangeira1 = estrangeira1.isNull() || !estrangeira1.isValid() || estrangeira1.toString().isEmpty();
    const bool semEstrangeira2 = estrangeira2.isNull() || !estrangeira2.isValid() || estrangeira2.toString().isEmpty();
    // The empty branch is the case where both foreign rows stay hidden: no first foreign currency,
    // CONTA_MOEDA_INTERNACIONAL at 0 and nothing received abroad. It must be tested first, since
    // the next condition is true for it as well and would show row 5 if only the second currency
    // were configured.
    if (semEstrangeira1 && contaInternacional == 0 && semRecebimentoEstrangeiro) {
    } else if (contaInternacional != 1 && semRecebimentoEstrangeiro) {
        // Nothing foreign was received, so the rows stand for the configured currencies. With only
        // the first one set, row 4 appears with its code and row 5 stays hidden.
        linha1 = !semEstrangeira1;
        linha2 = !semEstrangeira2;
        if (linha1) lbLiquidadoE1->SetCaption(QStringLiteral("Liquidado (") + CifraIndice(estrangeira1) + QStringLiteral(") "));
        if (linha2) lbLiquidadoE2->SetCaption(QStringLiteral("Liquidado (") + CifraIndice(estrangeira2) + QStringLiteral(") "));
    } else {
        // Here the rows follow the currencies actually received, whatever is configured. If
        // CONTA_MOEDA_INTERNACIONAL is 1 and nothing foreign was received, both are hidden. The
        // second can exist only beside the first, because rank 2 needs a rank 1.
        linha1 = !semRecebimentoEstrangeiro;
        linha2 = !recebida2.isNull() && recebida2.isValid();
        if (linha1) lbLiquidadoE1->SetCaption(QStringLiteral("Liquidado (") + CifraIndice(recebida1) + QStringLiteral(") "));
        if (linha2) lbLiquidadoE2->SetCaption(QStringLiteral("Liquidado (") + CifraIndice(recebida2) + QStringLiteral(") "));
    }
    const bool visivel[LinhasNacional] = {true, true, true, true, linha1, linha2};
    // A hidden row takes no height, so the next one moves up into its place. Rows 0 to 3 stand at
    // 20, 38, 56 and 74; if row 4 is hidden and row 5 visible, both get 92 and the panel is 110 +
    // 4 = 114 high. With both visible it is 132, with neither 96.
    int topo = 20;
    for (int i = 0; i < LinhasNacional; ++i) {
        for (ui::Label* l : {label(QStringLiteral("lbNacional%1").arg(i)), label(QStringLiteral("lblValorNacional%1").arg(i))}) {
            if (!l) continue;
            l->SetVisible(visivel[i]);
            l->SetTop(topo);
        }
        if (visivel[i]) topo += AlturaLinha;
    }
    pMoedaNacional->SetHeight(topo + 4);
}

// ---- Cancelled settlements ----

void TF_Titulo_Receber_Novo_Detalhe::CriaCancelamentos() {
    tsHistCancelamentoBaixa = new ui::TabSheet(this, QStringLiteral("tsHistCancelamentoBaixa"), PageControl1);
    tsHistCancelamentoBaixa->SetCaption(QStringLiteral("Hist. Cancelamento Baixa"));
    Q_HistCancelamentoBaixa = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_HistCancelamentoBaixa"));
    // The rows are loaded by AbreHistoricos together with the rest of the title, not when this tab
    // is opened, so the page needs no tab-change code of its own.
    Q_HistCancelamentoBaixa->SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR\n"
        "  FROM VELDA_FIN.V_CANCELAMENTO_TIT_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
        " ORDER BY DATA_CANCELAMENTO"));
    Q_HistCancelamentoBaixa->AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    dsCancelamentos_ = std::make_unique<data::DataSource>(Q_HistCancelamentoBaixa.get(), QStringLiteral("DS_HistCancelamentoBaixa"));
    grdHistCancelamentoBaixa = new ui::DBGrid(this, QStringLiteral("grdHistCancelamentoBaixa"), tsHistCancelamentoBaixa);
    grdHistCancelamentoBaixa->SetBounds(4, 4, 806, 270);
    grdHistCancelamentoBaixa->SetDataSource(dsCancelamentos_.get());
    grdHistCancelamentoBaixa->SetReadOnly(true);
    for (const auto& [titulo, campo, largura] :
         {std::tuple{"Título", "SEQUENCIAL_TITULO_RECEBER", 60}, std::tuple{"Cancelamento", "DATA_CANCELAMENTO", 130},
          std::tuple{"Usuário", "USUARIO", 120}, std::tuple{"Baixa", "DATA_BAIXA", 90}, std::tuple{"Valor", "VALOR", 100}}) {
        auto* col = grdHistCancelamentoBaixa->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
        // The title's number is the same in each row because the query filters by it, so its
        // column exists but is not shown.
        col->Visible = QLatin1String(campo) != QLatin1String("SEQUENCIAL_TITULO_RECEBER");
    }
}

// ---- Tab loader ----

void TF_Titulo_Receber_Novo_Detalhe::CarregaAbaHistorico() {
    // 1
    PanelComissao->SetHeight(0);
    // The commission page goes back to its grid before anything else. Step 6 below may cover it
    // with the list of transfers, and without this reset the list of one title would still be
    // there for the next.
    grdComissao->SetVisible(true);
    // 3
    AbreTabs();
    ui::TabSheet* pagina = PageControl1->ActivePage();
    // 5
    if (pagina == tsSerasa) AbreSerasa();
    // 6
    if (pagina == tsComissao && MainTable && MainTable->Active()) {
        // The query is closed first so that the new key takes effect; the title may have changed
        // since this tab was last active.
        Q_Comissao_Transferida->Close();
        Q_Comissao_Transferida->ParamByName(QStringLiteral("p_sequencial_titulo_origem"))
            ->SetValue(MainTable->FieldByName(QStringLiteral("CHAVE"))->Value());
        Q_Comissao_Transferida->Open();
        if (!Q_Comissao_Transferida->IsEmpty()) {
            QString linhas;
            // Each transfer becomes one line of the label, made of the first two columns: values A
            // and 123 give "A, chave 123" followed by a carriage return.
            for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
                linhas += Q_Comissao_Transferida->Fields(0)->AsString() + QStringLiteral(", chave ") +
                          Q_Comissao_Transferida->Fields(1)->AsString() + QLatin1Char('\r');
            LabelComissaoTransferida->SetCaption(linhas);
            // The grid is hidden and the panel, set to height 0 at the start, takes the page's
            // current size. A title without transfers keeps the grid.
            grdComissao->SetVisible(false);
            PanelComissao->SetBounds(0, 0, tsComissao->Width(), tsComissao->Height());
        }
    }
    // 7
    if (pagina == tsNegociacao && MainTable && MainTable->Active())
        if (data::Field* f = MainTable->FindField(QStringLiteral("RETORNADO_CARTEIRA_COBRANC")))
            cbRetornadoCarteira->SetChecked(f->AsInteger() == 1);
    // 8: the slip buttons just enabled give way to the instruction, supplier and viewer locks.
    if (PossuiInstrucaoCampo(QStringLiteral("T"))) HabilitaDesconto(false);
    if (PossuiInstrucaoCampo(QStringLiteral("L"))) HabilitaLocal(false);
    // The two locks exclude each other. In viewer mode the whole screen is locked, and the
    // location with it, whether or not there is an instruction "L"; the supplier lock on the slip
    // buttons is applied only outside that mode.
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->ConsultaParametrosCobranca) {
        BloqueiaTelaConsulta();
        HabilitaLocal(false);
    } else {
        BloqueiaBotoesBoletoSupplier();
    }
    // 9
    MontaPaineisMoeda();
}

// ---- Conversions ----

void TF_Titulo_Receber_Novo_Detalhe::CriaConversao() {
    tsConversao = new ui::TabSheet(this, QStringLiteral("tsConversao"), PageControl1);
    tsConversao->SetCaption(QStringLiteral("Conversão"));
    Q_Conversao = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Conversao"));
    // A title may have been the source of one conversion and the result of another, so both sides
    // are searched, and UNION drops a conversion found on both. A source in 12 and 15 and a result
    // in 9 gives 9, 12, 15. The ascending order matters: AbreConversao takes the last row as the
    // highest number.
    Q_Conversao->SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_CONVERSAO_RECEBER SEQUENCIAL_CONVERSAO FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem\n"
        "UNION\n"
        "SELECT SEQUENCIAL_CONVERSAO_RECEBER FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_DESTINO = :p_sequencial_titulo_origem\n"
        " ORDER BY 1"));
    // Both title queries share this list, so each of them has to name its tables IC, T and I.
    // VALOR comes from the conversion item, not from the title.
    const QString colunas = QStringLiteral(
        "T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER CHAVE, I.DESCRICAO INDICE, T.CODIGO_ESPECIE, T.NUMERO_TITULO,\n"
        "       T.DATA_VENCIMENTO, IC.VALOR, I.MASCARA, T.CODIGO_EMPRESA_LOCAL\n");
    Q_Origem = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Origem"));
    // This query has no parameter. It reads the conversions stored in CLAUSULA_IN under key 50, so
    // AbreConversao must write that list before opening it. All conversions of the list are shown
    // together.
    Q_Origem->SQL().SetText(QStringLiteral("SELECT ") + colunas +
                            QStringLiteral("  FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER IC\n"
                                           "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_ORIGEM\n"
                                           "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
                                           " WHERE IC.SEQUENCIAL_CONVERSAO_RECEBER IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 50)\n"
                                           " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    Q_Destino = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Destino"));
    // Unlike the source titles, the resulting titles are read for a single conversion, given as a
    // parameter.
    Q_Destino->SQL().SetText(QStringLiteral("SELECT ") + colunas +
                             QStringLiteral("  FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER IC\n"
                                            "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_DESTINO\n"
                                            "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
                                            " WHERE IC.SEQUENCIAL_CONVERSAO_RECEBER = :sequencial_conversao\n"
                                            " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    for (data::Query* q : {Q_Origem.get(), Q_Destino.get()})
        q->AfterOpen = [](data::Dataset& d) {
            if (data::Field* f = d.FindField(QStringLiteral("VALOR"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
        };
    dsOrigem_ = std::make_unique<data::DataSource>(Q_Origem.get(), QStringLiteral("DS_Origem"));
    dsDestino_ = std::make_unique<data::DataSource>(Q_Destino.get(), QStringLiteral("DS_Destino"));
    // Builds either of the two grids; they differ only in the leading column "Local", which the
    // destination grid alone receives.
    auto grade = [this](const QString& nome, data::DataSource* fonte, int x, bool local) {
        auto* g = new ui::DBGrid(this, nome, tsConversao);
        g->SetBounds(x, 4, 400, 156);
        g->SetDataSource(fonte);
        g->SetReadOnly(true);
        std::vector<std::tuple<const char*, const char*, int>> colunas;
        if (local) colunas.emplace_back("Local", "CODIGO_EMPRESA_LOCAL", 40);
        for (const auto& c : {std::tuple{"Empresa", "CODIGO_EMPRESA", 50}, std::tuple{"Chave", "CHAVE", 60},
                              std::tuple{"Índice", "INDICE", 60}, std::tuple{"Espécie", "CODIGO_ESPECIE", 50},
                              std::tuple{"Número Título", "NUMERO_TITULO", 80}, std::tuple{"Vencimento", "DATA_VENCIMENTO", 70},
                              std::tuple{"Valor", "VALOR", 70}})
            colunas.push_back(c);
        for (const auto& [titulo, campo, largura] : colunas) {
            auto* col = g->Columns.Add();
            col->FieldName = QLatin1String(campo);
            col->Title.Caption = QString::fromUtf8(titulo);
            col->Width = largura;
        }
        return g;
    };
    grdOrigem = grade(QStringLiteral("grdOrigem"), dsOrigem_.get(), 4, false);
    grdDestino = grade(QStringLiteral("grdDestino"), dsDestino_.get(), 410, true);
    auto anterior = PageControl1->OnChange;
    // The conversions are read only when their own tab becomes active, so the selection table is
    // not written at other tab changes.
    PageControl1->OnChange = [this, anterior](ui::Component& s) {
        if (anterior) anterior(s);
        if (PageControl1->ActivePage() == tsConversao) AbreConversao();
    };
}

// The steps depend on one another: find the conversions, store their numbers, read the source
// titles through them, then read the resulting titles of the last one. Without an open MainTable
// nothing is touched; there is no fallback to F_Titulo_Receber_Novo as in AbreHistoricos.
void TF_Titulo_Receber_Novo_Detalhe::AbreConversao() {
    if (!MainTable || !MainTable->Active()) return;
    Q_Conversao->Close();
    Q_Conversao->ParamByName(QStringLiteral("p_sequencial_titulo_origem"))->SetValue(MainTable->FieldByName(QStringLiteral("CHAVE"))->Value());
    Q_Conversao->Open();
    // The conversions' selection is committed at once unless it joins work the session already holds
    // (a goods return's title).
    const bool sessaoLivre = !Data_Base().Connection().inTransaction();
    // The session's state was noted before this call on purpose: the writes that follow may open a
    // transaction themselves, and a later test could no longer tell it from one that was already
    // there.
    LimpaClausulaIn(50);
    // Clearing first and then inserting leaves exactly this title's conversions under key 50. With
    // none, the list stays empty and so does the source grid.
    for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next())
        InsereClausulaIn(50, Q_Conversao->Fields(0)->Value());
    // If a transaction was already open, the list stays part of it; a commit here would also make
    // the caller's unfinished work permanent.
    if (sessaoLivre) Data_Base().CommitAtOnce();
    // The query text does not change between titles, only the stored list does, so it has to be
    // closed and opened again to see the new rows.
    Q_Origem->Close();
    Q_Origem->Open();
    // Moves to the highest conversion number. For 9, 12 and 15 the destination grid shows the
    // titles of 15, while the source grid shows those of all three.
    Q_Conversao->Last();
    Q_Destino->Close();
    // Without conversions the parameter is null and matches nothing, so the grid is emptied
    // instead of keeping the previous title's rows.
    Q_Destino->ParamByName(QStringLiteral("sequencial_conversao"))
        ->SetValue(Q_Conversao->IsEmpty() ? QVariant() : Q_Conversao->Fields(0)->Value());
    Q_Destino->Open();
}
