// The cost distribution of the third-generation import screen's items.

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Preview.h"
#include "platform/report/Report.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Comum.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using de_para_v3::BindOrdens;
using de_para_v3::Texto;

// ---- Cost distribution ----

namespace {

// Lets product codes be compared as numbers: "0012" and "12" are equal. Blank text, text that is
// no number and values outside the int range all become 0, so they equal each other.
int ComoInteiro(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

// Ties the distribution grid to the current item: a row is shown when its product equals that
// item's. Without a current item the comparison value is 0, which leaves the rows that have no
// product.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoFilterRecord(data::Dataset& d, bool& accept) {
    const QString item = RxMemoryData.Active() && !RxMemoryData.IsEmpty()
                             ? RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString()
                             : QString();
    accept = ComoInteiro(d.FieldByName(QStringLiteral("ProdutoPara"))->AsString()) == ComoInteiro(item);
}

// Same comparison against CodigoProdutoAux, whose fraction is cut off, so this filter does not
// depend on the current item row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoAuxFilterRecord(data::Dataset& d, bool& accept) {
    accept = ComoInteiro(d.FieldByName(QStringLiteral("ProdutoPara"))->AsString()) == static_cast<int>(CodigoProdutoAux);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(ui::Component&) {
    // The new row takes its item, product and store from the current item; the product is what the
    // filter above compares, so without it the row would not show under its item. Posting with a
    // zero Valor passes RxMDistribuicaoCustoBeforePost because no account is set yet.
    RxMDistribuicaoCusto.Append();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(0);
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoAlmoxarifado"))
        ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
    RxMDistribuicaoCusto.Post();
    // The second generation makes the account the grid's column without moving the keyboard into it.
    if (!segundaGeracao_ && cxGrid5DBTableView1->CanFocus()) cxGrid5DBTableView1->SetFocus();
    cxGrid5DBTableView1->SetSelectedIndex(0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(ui::Component&) {
    // Deleting needs a current row, so an empty grid ignores the button.
    if (!RxMDistribuicaoCusto.IsEmpty()) RxMDistribuicaoCusto.Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid5DBCodigoContaContabilPropertiesButtonClick(ui::Component&) {
    const QString codigo = abrePesquisaCodigo(8);
    // No choice leaves the row as it was, without even opening it for editing.
    if (codigo.isEmpty()) return;
    if (RxMDistribuicaoCusto.State() == data::dsBrowse) RxMDistribuicaoCusto.Edit();
    // Unlike the item grid's buttons, this one does not post: the row stays in edit so that Valor
    // can still be entered before the check in RxMDistribuicaoCustoBeforePost.
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid5DBCodObjetoCustoPropertiesButtonClick(ui::Component&) {
    const QString codigo = abrePesquisaCodigo(9);
    if (codigo.isEmpty()) return;
    if (RxMDistribuicaoCusto.State() == data::dsBrowse) RxMDistribuicaoCusto.Edit();
    // The cost object is kept as text and, like the account, left unposted.
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoCodigoContaContabilChange(data::Field& sender) {
    // A cleared code ends here, and the description already in the row is not changed.
    if (sender.AsString().isEmpty()) return;
    data::Query q(&Data_Base());
    // An account is accepted if it belongs to the current company or to a company that has the
    // current one registered as a branch in FILIAL. CODIGO_EMPRESA appears twice in the text but
    // is bound once by name.
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO FROM VELDA_FIS.CONTA_CONTABIL\n"
        " WHERE CONTA = :CONTA\n"
        "   AND (CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "        OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(sender.AsFloat());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    q.Open();
    // The refusal comes before the row is touched, so ContaContabil is not overwritten by the
    // empty result of an unknown account.
    if (q.IsEmpty()) Recusa(QStringLiteral("Conta Contábil não existe!"), QStringLiteral("Distribuição de Custo"));
    // The description can be written only while the row is being edited; a row already in edit or
    // insert is left in that state.
    if (RxMDistribuicaoCusto.State() == data::dsBrowse) RxMDistribuicaoCusto.Edit();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoCodigoObjetoCustoChange(data::Field& sender) {
    if (sender.AsString().isEmpty()) return;
    data::Query q(&Data_Base());
    // Cost objects are looked up by code alone, with no company condition, unlike the accounts
    // above.
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM VELDA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(sender.AsString());
    q.Open();
    if (q.IsEmpty()) Recusa(QStringLiteral("Objeto de Custo não existe!"), QStringLiteral("Distribuição de Custo"));
    if (RxMDistribuicaoCusto.State() == data::dsBrowse) RxMDistribuicaoCusto.Edit();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ObjetoCusto"))->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

// A value becomes required once an account is set. A row with zero value and no account passes,
// which is what lets BIncluirDistribuicaoClick post a fresh row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoBeforePost(data::Dataset& d) {
    if (d.FieldByName(QStringLiteral("Valor"))->AsFloat() == 0 && d.FieldByName(QStringLiteral("CodigoContaContabil"))->AsFloat() > 0) {
        ui::MessageDlg(QStringLiteral("É necessário informar o Valor! "), segundaGeracao_ ? ui::mtError : ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

// Gives the part of the current item's cost that falls to one share. It reads the current row of
// RxMemoryData, so the caller must already stand on the item. Each term is rounded to two decimals
// before it enters the sum.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::valorProporcional(double rateio) {
    auto termo = [this, rateio](const char* campo) {
        return rtl::RoundTo(rateio * RxMemoryData.FieldByName(QString::fromLatin1(campo))->AsFloat(), -2);
    };
    namespace dec = hostdb::decimal;
    // The discount is the one term subtracted. With a share of 0.25, product 100, discount 10, no
    // extra expenses and freight 5, this gives 25.00 - 2.50 + 0.00 + 1.25 = 23.75.
    const double base = dec::add(
        dec::add(dec::sub(termo("ProdutoValor"), termo("DescontoItem")), termo("DespesasAcessorias")),
        termo("ValorFrete"));
    // The second generation's share has no IPI and no retained-ST term.
    if (segundaGeracao_) return base;
    // Continuing that example, an IPI of 8 and no retained ST add 2.00 and make 25.75.
    return dec::add(dec::add(base, termo("ValorIPI")), termo("VALOR_ICMS_ST_RETIDO"));
}

namespace {

// The groups of a material over the listed orders: by purchase request (items) or by the direct
// orders' cost lines.
const QString kGruposSolicitacao = QStringLiteral(
    "SELECT I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, S.CODIGO_OBJETO_CUSTO,\n"
    "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) VALOR_TOTAL\n"
    "  FROM VELDA_MAT.ITEM_COMPRA I\n"
    "  LEFT JOIN VELDA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
    "  LEFT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = S.CODIGO_EMPENHO\n"
    "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = S.CODIGO_OBJETO_CUSTO\n"
    " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ");
// The cost lines are joined strictly, so an item without them yields no group, whereas the request
// text above keeps such an item with an empty account. Both texts end in "AND " and need the order
// condition appended.
const QString kGruposCusto = QStringLiteral(
    "SELECT I.CODIGO_MATERIAL, C.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
    "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, SUM(C.VALOR) VALOR_TOTAL\n"
    "  FROM VELDA_MAT.ITEM_COMPRA I\n"
    "  JOIN VELDA_MAT.ITEM_COMPRA_CUSTO C ON C.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
    "  LEFT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
    "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
    " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ");
// %1 stands for the alias that carries account and cost object, S for requests or C for cost
// lines, and must match the text it is joined to.
const QString kGruposFim = QStringLiteral(
    "\n GROUP BY I.CODIGO_MATERIAL, %1.CODIGO_EMPENHO, E.DESCRICAO, %1.CODIGO_OBJETO_CUSTO, OC.DESCRICAO\n"
    " ORDER BY %1.CODIGO_EMPENHO, %1.CODIGO_OBJETO_CUSTO");

}  // namespace

// Proposes a distribution for one material, but just when it has none, so rows entered earlier are
// not doubled. The filter set here is what makes the emptiness test look at this material alone,
// and it stays on afterwards.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::propoeDistribuicaoOrdemCompra(const QString& material) {
    RxMDistribuicaoCusto.SetFiltered(false);
    RxMDistribuicaoCusto.SetFilter(QStringLiteral("ProdutoPara = ") + material);
    RxMDistribuicaoCusto.SetFiltered(true);
    if (!RxMDistribuicaoCusto.IsEmpty()) return;
    ProporGrupos(material, false, false);
}

// Groups the listed orders' amounts for a material by account and cost object and adds one
// distribution row for each group. Item, store and amounts come from the current row of
// RxMemoryData, so the caller must be on the item that material belongs to.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ProporGrupos(const QString& material, bool custo, bool gravacao) {
    const QStringList ordens = OrdensListadas();
    data::Query q(&Data_Base());
    // Orders are matched as year/number text, for example "2024/15".
    q.SQL().SetText((custo ? kGruposCusto : kGruposSolicitacao) +
                    InOrdens(q, QStringLiteral("I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA")) +
                    kGruposFim.arg(custo ? QStringLiteral("C") : QStringLiteral("S")));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(material);
    // BindOrdens fills OC0, OC1 and so on by position in the list, so it has to follow SetText,
    // which creates the parameters.
    BindOrdens(q, ordens);
    q.Open();
    double total = 0;
    // The sum needs a pass of its own, because a group's share cannot be known before the total
    // is.
    for (q.First(); !q.Eof(); q.Next()) total += q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    for (q.First(); !q.Eof(); q.Next()) {
        // Groups of 300 and 100 give shares of 0.75 and 0.25. A zero total gives share 0 instead
        // of a division by zero.
        const double rateio = total != 0 ? q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat() / total : 0;
        RxMDistribuicaoCusto.Append();
        // The mark decides whether the row survives: removeDistribuicaoPropostaGravacao deletes
        // rows holding 1 and keeps those holding 0.
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("PropostaGravacao"))->SetAsInteger(gravacao ? 1 : 0);
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(material);
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoAlmoxarifado"))
            ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))
            ->SetAsFloat(q.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))
            ->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString());
        // A missing cost object leaves the field blank rather than holding the text "0".
        if (q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat() > 0)
            RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))
                ->SetAsString(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("ObjetoCusto"))
            ->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->AsString());
        // The order amounts set the proportion, but the money distributed is the value of the
        // imported item.
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valorProporcional(rateio));
        RxMDistribuicaoCusto.Post();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::propoeDistribuicaoAplicacaoDireta() {
    // The filter goes off first so that the emptiness test covers the rows of all items: one
    // existing row anywhere stops the whole proposal.
    RxMDistribuicaoCusto.SetFiltered(false);
    if (!RxMDistribuicaoCusto.IsEmpty() || OrdensListadas().isEmpty()) return;
    // Called ahead of the loop, which reads ordemCompraDireta to choose between cost lines and
    // purchase requests.
    verificaOrdemCompraDireta();
    const int linha = RxMemoryData.RecNo();
    // The cursor itself has to move, not just a copy of the values, since ProporGrupos and
    // valorProporcional read the current row.
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next()) {
        if (RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() != 1) continue;
        ProporGrupos(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString(), ordemCompraDireta == 1, false);
    }
    // Puts the user back on the row that was current before the loop. The bounds test covers an
    // empty dataset, where there is no row to return to.
    if (linha > 0 && linha <= RxMemoryData.RecordCount()) RxMemoryData.SetRecNo(linha);
    cxGrid5DBTableView1->SetSelectedIndex(0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::propoeDistribuicaoMultiCte() {
    // Outside an automatic import nothing is proposed.
    if (!ImportacaoAutomatica) return;
    RxMDistribuicaoCusto.SetFiltered(false);
    // The distribution is a single row, tied to the first item and carrying that item's full
    // product value.
    RxMemoryData.First();
    RxMDistribuicaoCusto.Append();
    // Marked as a proposal made for saving, so removeDistribuicaoPropostaGravacao can take it away
    // again.
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("PropostaGravacao"))->SetAsInteger(1);
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoAlmoxarifado"))
        ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))
        ->SetAsFloat(rtl::RoundTo(RxMemoryData.FieldByName(QStringLiteral("ProdutoValor"))->AsFloat(), -2));
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(MultiCte_CONTA);
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->SetAsString(MultiCte_DESCR_CONTA_CONTABIL_MC);
    // A zero cost object is not written, which leaves the code blank as in the other proposals.
    if (MultiCte_OBJETO_CUSTO > 0)
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(Texto(MultiCte_OBJETO_CUSTO));
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ObjetoCusto"))->SetAsString(MultiCte_DESCR_OBJETO_CUSTO_MC);
    RxMDistribuicaoCusto.Post();
}

// Distributes the net value of all items for an entry category flagged as freight. Depending on
// the category, the account comes from the referenced entry note's items or from the category
// itself.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::propoeDistribuicaoFrete() {
    const data::Query& c = q_CategoriaEntrada;
    if (!c.Active() || c.IsEmpty() || c.FieldByName(QStringLiteral("FRETE"))->AsInteger() != 1) return;
    double total = 0;
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next())
        total += RxMemoryData.FieldByName(QStringLiteral("ProdutoValorLiquido"))->AsFloat();
    RxMDistribuicaoCusto.SetFiltered(false);
    // The summing loop ends past the last row; the cursor returns to the first because linha
    // copies item, product and store from there.
    RxMemoryData.First();
    const double objeto = c.FieldByName(QStringLiteral("OBJETO_CUSTO_FRETE"))->AsFloat();
    // Adds one marked row on the first item. An account or cost object of zero is left blank.
    auto linha = [&](double conta, double valor) {
        RxMDistribuicaoCusto.Append();
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("PropostaGravacao"))->SetAsInteger(1);
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Value());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoAlmoxarifado"))
            ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
        if (conta > 0) RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(conta);
        if (objeto > 0) RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(Texto(objeto));
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
        RxMDistribuicaoCusto.Post();
    };
    if (c.FieldByName(QStringLiteral("OBTER_CONTA_DOC_REFERENCIADO"))->AsInteger() != 0) {
        // A category that takes its account from the referenced document needs one whose type
        // starts with E. Without it no row is added, and the category's own account is not used in
        // its place.
        if (RxMemoryDocRelacionados.IsEmpty() ||
            !RxMemoryDocRelacionados.FieldByName(QStringLiteral("tipo_doc"))->AsString().startsWith(QLatin1Char('E')))
            return;
        data::Query q(&Data_Base());
        // Each item of the referenced note brings the stock account of its material group and its
        // percentage of the note's total.
        q.SQL().SetText(QStringLiteral(
            "SELECT CC.CONTA, I.VALOR_TOTAL / N.VALOR_TOTAL * 100 PERC\n"
            "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
            "  JOIN VELDA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
            "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
            "  JOIN VELDA_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
            "       AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
            "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = G.CONTA_ESTOQUE\n"
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetAsFloat(RxMemoryDocRelacionados.FieldByName(QStringLiteral("sequencial_nota"))->AsFloat());
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q.Open();
        // One row is added per item of that note, even when two items share an account. An item of
        // 250 in a note of 1000 has PERC 25, so a freight total of 400 gives it 100.00.
        for (; !q.Eof(); q.Next())
            linha(q.FieldByName(QStringLiteral("CONTA"))->AsFloat(),
                  rtl::RoundTo(total * q.FieldByName(QStringLiteral("PERC"))->AsFloat() / 100, -2));
        return;
    }
    // Without the reference option the whole total goes to the category's freight account in a
    // single row.
    linha(c.FieldByName(QStringLiteral("EMPENHO_FRETE"))->AsFloat(), rtl::RoundTo(total, -2));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::removeDistribuicaoPropostaGravacao() {
    // A row still being edited or inserted is dropped before the cursor moves, so a half-filled
    // one is not carried into the loop.
    if (RxMDistribuicaoCusto.State() != data::dsBrowse) RxMDistribuicaoCusto.Cancel();
    // With the filter on, marked rows of other items would be out of reach.
    RxMDistribuicaoCusto.SetFiltered(false);
    RxMDistribuicaoCusto.First();
    while (!RxMDistribuicaoCusto.Eof()) {
        // Delete makes the following row current, so Next is called just for rows that are kept;
        // calling it after a deletion too would skip a row.
        if (RxMDistribuicaoCusto.FieldByName(QStringLiteral("PropostaGravacao"))->AsInteger() == 1)
            RxMDistribuicaoCusto.Delete();
        else
            RxMDistribuicaoCusto.Next();
    }
}

