/*
 * Lists the open advance and contract titles of a supplier group and ties chosen ones to an
 * incoming note by writing the note's number into the title. AbreAdiantamentos has to open the
 * list first, and it keeps the tax id and company for later reopenings. A title is then linked
 * either automatically, through the purchase orders delivered with the note, or by the clerk's
 * selection in the grid. Both paths look at DATA_BAIXA, write through LigaTitulo and run the query
 * again afterwards. The grid, the filter and the loops share one cursor, so a method that moves it
 * also moves the grid's row.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include <algorithm>
#include <tuple>

#include "core/C_EntryGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Sums what VENCIMENTOS_NOTA records as paid for the note, or for one title within it. An invalid
// QVariant as titulo means the whole note; the SQL then has no :titulo, which is why the parameter
// is bound under the same test. A SUM without GROUP BY returns one row even when nothing matches,
// and NVL turns its null into 0, so the first field is read without an Eof check.
double SomaPago(const QVariant& nota, const QVariant& titulo) {
    data::Query q(&Data_Base());
    q.SQL().SetText(titulo.isValid() ? QStringLiteral("SELECT NVL(SUM(VALOR_PAGO), 0) FROM VELDA_MAT.VENCIMENTOS_NOTA\n"
                                                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND SEQUENCIAL_TITULO_PAGAR = :titulo")
                                     : QStringLiteral("SELECT NVL(SUM(VALOR_PAGO), 0) FROM VELDA_MAT.VENCIMENTOS_NOTA\n"
                                                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    if (titulo.isValid()) q.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
    q.Open();
    return q.Fields(0)->AsFloat();
}

// Commits at once, so each link stands by itself and is kept when a later title is refused. A
// title number that matches no row updates nothing and is not reported.
void LigaTitulo(const QVariant& titulo, const QVariant& nota) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                                   " WHERE SEQUENCIAL_TITULO_PAGAR = :titulo"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
    q.ExecSQL();
    Data_Base().CommitAtOnce();
}

}  // namespace

// Builds the button, the grid and the query text but leaves the query closed; AbreAdiantamentos
// supplies the parameters and opens it.
TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(ui::Component* owner,
                                                                                         TF_Nota_Entrada_Detalhe_Novo& tela)
    : TF_Single_Form(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento")),
      Q_Titulo_Adiantamento(&Data_Base(), "Q_Titulo_Adiantamento"),
      DS_Titulo_Adiantamento(&Q_Titulo_Adiantamento, QStringLiteral("DS_Titulo_Adiantamento")),
      tela_(tela) {
    SetCaption(QStringLiteral("Titulo Adiantamento"));
    SetClientWidth(1120);
    SetClientHeight(320);
    // VALOR_ABERTO is the title's value less the instalments paid and the results of two package
    // functions: 1000 - (300 + 100 + 50) = 550. Each part goes through NVL, because one null would
    // make the whole amount null and the outer test would drop the row. The outer SELECT is needed
    // since a WHERE cannot use a column alias of its own level. The supplier group covers the
    // given CGC, its head, and the suppliers under either. The company test likewise takes the
    // company, its head, its branches and the other branches of that head.
    Q_Titulo_Adiantamento.SQL().SetText(QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR,\n"
        "       T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, T.ORIGEM,\n"
        "       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos', 'P', 'Previsões') DESCRICAO_ORIGEM,\n"
        "       CASE WHEN NVL(T.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(T.NUMERO_ORDEM_COMPRA, 0) <> 0\n"
        "            THEN T.ANO_ORDEM_COMPRA || '/' || T.NUMERO_ORDEM_COMPRA END OC,\n"
        "       T.ANO_ORDEM_COMPRA, T.NUMERO_ORDEM_COMPRA,\n"
        "       T.VALOR - (NVL((SELECT SUM(V.VALOR_PAGO) FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "                + NVL(VELDA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "                + NVL(VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)) VALOR_ABERTO,\n"
        "       NVL((SELECT SUM(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))\n"
        "              FROM VELDA_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
        "             WHERE R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0) RESSARCIMENTO_ABERTO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T, VELDA_MAT.FORNECEDOR F\n"
        " WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "   AND T.ORIGEM IN ('A', 'T')\n"
        "   AND T.CODIGO_FORNECEDOR IN (\n"
        "       SELECT G.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR G\n"
        "        WHERE G.CGC = :CGC_FORNECEDOR OR G.CGC_MATRIZ = :CGC_FORNECEDOR\n"
        "           OR G.CGC_MATRIZ IN (SELECT M.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR M WHERE M.CGC = :CGC_FORNECEDOR)\n"
        "           OR G.CGC IN (SELECT M.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR M WHERE M.CGC = :CGC_FORNECEDOR))\n"
        "   AND ((NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)\n"
        "     OR T.VALOR > NVL((SELECT SUM(V.VALOR_PAGO) FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "                + NVL(VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0))\n"
        "   AND (T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "     OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)\n"
        "     OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA_FILIAL FROM VELDA_FIS.FILIAL FI\n"
        "                              WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "                                 OR FI.CODIGO_EMPRESA IN (SELECT FM.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FM\n"
        "                                                           WHERE FM.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))\n"
        ") X WHERE VALOR_ABERTO > 0\n"
        "ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA"));
    // Runs after each opening, so the two-decimal format is set again whenever AbreAdiantamentos
    // reopens the query.
    Q_Titulo_Adiantamento.AfterOpen = [this](data::Dataset&) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            Q_Titulo_Adiantamento.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    btnAdicionaVencimento = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnAdicionaVencimento"),
                                           QStringLiteral("Adiciona no Vencimento"), QStringLiteral("Adiciona no Vencimento"));
    btnAdicionaVencimento->OnClick = [this](ui::Component& s) { btnAdicionaVencimentoClick(s); };
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    // The flags are added to the grid's own options. dgMultiSelect is what lets SelectedRows hold
    // several titles for the click handler.
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgMultiSelect | ui::dgRowSelect);
    const std::tuple<const char*, const char*, int> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 60},        {"DATA_EMISSAO", "Data Emissão", 85},
        {"NUMERO_TITULO", "Número Título", 95},   {"OC", "Ordem Compra", 90},
        {"DESCRICAO_ORIGEM", "Origem", 90},       {"DATA_VENCIMENTO", "Vencimento", 80},
        {"VALOR", "Valor Título", 80},            {"VALOR_ABERTO", "Valor Aberto", 80},
        {"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto", 150}, {"DATA_BAIXA", "Data Liquidação", 100},
        {"CODIGO_FORNECEDOR", "Fornecedor", 75},  {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social", 100},
    };
    // Field names are plain ASCII, while captions carry accents and need fromUtf8: "Emissão" read
    // as Latin-1 would show broken characters.
    for (const auto& [campo, titulo, largura] : colunas) {
        ui::DBGridColumn* c = DBGrid1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* column) { OrdenaColunaMarcador(DBGrid1, column); };
    DBGrid1->SetDataSource(&DS_Titulo_Adiantamento);
}

// Keeps both values because IncluiAdiantamentosOrdemCompra reopens the list through this method
// with cgc_ and empresa_. When those members are passed in, the two assignments leave them
// unchanged.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::AbreAdiantamentos(const QVariant& cgcFornecedor, const QVariant& empresa) {
    cgc_ = cgcFornecedor;
    empresa_ = empresa;
    Q_Titulo_Adiantamento.Close();
    Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetValue(cgcFornecedor);
    Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    Q_Titulo_Adiantamento.Open();
}

// Narrows the list to one delivered order at a time and links the row found there if it has a
// settlement date. AbreAdiantamentos must have run before, since the list has to be open and cgc_
// and empresa_ filled. The clerk gets one message per link; an order that leads to no link passes
// silently.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::IncluiAdiantamentosOrdemCompra(double valorTotal, const QVariant& nota) {
    // The order's year and number come from the database, so the filter carries numbers only.
    data::Query ordens(&Data_Base());
    // The sequence of ID_ORDEM_COMPRA_ENTREGUE decides which order is served first when the note
    // is nearly covered. Rows without a year or number are left out, as they could not form a
    // filter.
    ordens.SQL().SetText(QStringLiteral("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE\n"
                                        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                                        "   AND ANO_ORDEM_COMPRA IS NOT NULL AND NUMERO_ORDEM_COMPRA IS NOT NULL\n"
                                        " ORDER BY ID_ORDEM_COMPRA_ENTREGUE"));
    ordens.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    ordens.Open();
    data::Query& q = Q_Titulo_Adiantamento;
    for (; !ordens.Eof(); ordens.Next()) {
        // The paid sum is read again in each round, so amounts recorded since the last link count.
        // With a total of 500.00, a sum of 499.99 still lets the order through, while 500.00 skips
        // it. The test stands before the filter is set, so continue leaves no filter behind.
        if (ComparaDecimais(2, SomaPago(nota, QVariant()), valorTotal) >= 0) continue;
        const qlonglong ano = ordens.Fields(0)->AsLargeInt();
        const qlonglong numero = ordens.Fields(1)->AsLargeInt();
        // Order 17 of 2024 gives "ano_ordem_compra = 2024 and numero_ordem_compra = 17".
        q.SetFilter(QStringLiteral("ano_ordem_compra = %1 and numero_ordem_compra = %2").arg(ano).arg(numero));
        q.SetFiltered(true);
        q.First();
        // IsEmpty comes first, because without a matching row there is no settlement date to read.
        if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()) {
            const QVariant titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
            const QString numeroTitulo = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
            LigaTitulo(titulo, nota);
            // Read back from VENCIMENTOS_NOTA after the link. LigaTitulo itself writes just the
            // title, so the message shows 0.00 if no instalment row exists for this pair.
            const double compensado = SomaPago(nota, titulo);
            ui::MessageDlg(QStringLiteral("Atenção! Adiantamento gerado a partir da Ordem de Compra %1/%2 incluído automaticamente.")
                                   .arg(ano)
                                   .arg(numero) +
                               QLatin1Char('\r') + QStringLiteral("Título: ") + numeroTitulo +
                               QStringLiteral(" Valor Compensado: ") + rtl::FormatFloat(QStringLiteral("0.00"), compensado),
                           ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        }
        // The filter is dropped before the reopening, so the next order searches the full list and
        // the grid does not stay narrowed after the last one. The new fetch brings current open
        // amounts: an advance with nothing left is no longer found in the next round.
        q.SetFiltered(false);
        q.SetFilter(QString());
        AbreAdiantamentos(cgc_, empresa_);
    }
}

// Shows the purchase order column if at least one title has an order. The query leaves OC null
// when the order's year or number is null or 0. The choice is made just here, so reopening the
// list while the form is on screen does not change it.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    data::Query& q = Q_Titulo_Adiantamento;
    bool comOC = false;
    for (q.First(); !q.Eof(); q.Next())
        if (!q.FieldByName(QStringLiteral("OC"))->AsString().trimmed().isEmpty()) comOC = true;
    for (int i = 0; i < DBGrid1->Columns.Count(); ++i)
        if (QString(DBGrid1->Columns[i]->FieldName) == QLatin1String("OC")) DBGrid1->Columns[i]->Visible = comOC;
    // The scan ends behind the last row, so the cursor is put back for the clerk.
    q.First();
}

// Works in two passes: the first collects the selected rows with their positions, the second links
// them. The note is the current record of F_Nota_Entrada_Novo, which must therefore exist and
// stand on the right note; tela_ is the screen refreshed at the end.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::btnAdicionaVencimentoClick(ui::Component&) {
    data::Query& q = Q_Titulo_Adiantamento;
    if (DBGrid1->SelectedRows.Count() == 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        rtl::Abort();
    }
    const QVariant nota = F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    // In the list's order; rows linked before a refusal stay linked.
    std::vector<std::pair<int, data::TBookmark>> selecionados;
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        // RecNo speaks for the current row, so the cursor has to visit each bookmark to learn its
        // position.
        q.GotoBookmark(DBGrid1->SelectedRows[i]);
        selecionados.emplace_back(q.RecNo(), DBGrid1->SelectedRows[i]);
    }
    // Comparing the position alone avoids asking for an order between bookmarks. Rows picked as 5,
    // 2, 4 are linked as 2, 4, 5.
    std::sort(selecionados.begin(), selecionados.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [ordem, marca] : selecionados) {
        Q_UNUSED(ordem);
        q.GotoBookmark(marca);
        // Tested row by row, right before the link: if row 4 of 2, 4, 5 is not settled, row 2 is
        // already committed and row 5 is not reached.
        if (q.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()) {
            ui::MessageDlg(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (") +
                               q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() +
                               QStringLiteral(") para poder inclui-lo nos Vencimentos desta Nota!"),
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
        LigaTitulo(q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value(), nota);
    }
    // Linking can change which titles still qualify, so the list is fetched again. Supplier and
    // company come from the note's current record, which also renews cgc_ and empresa_.
    AbreAdiantamentos(F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("CGC_FORNECEDOR"))->Value(),
                      F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    // Comes last, when the links are committed and can be seen by the screen's own queries.
    tela_.ReabreTitulosPagar();
}
