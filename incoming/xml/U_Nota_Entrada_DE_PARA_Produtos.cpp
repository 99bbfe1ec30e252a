/*
 * Adapts the inherited import screen to the dialog that opened it. LeDialogo copies the document
 * type, company and key from that dialog, and it has to run before the inherited steps that read
 * them. The constructor swaps the item columns, moves the item grid onto a tab and adds a second
 * grid with the items of the listed purchase orders. That second grid selects its orders through a
 * database table, so the buttons that change the list call atualizaItensCompra to rewrite the
 * selection and read the items again.
 */
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos.h"

#include "core/U_VELDA.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// The inherited constructors have already built the tables and the item grid, so this one only
// rearranges them. The last argument turns on the first-generation differences.
TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* owner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(owner, QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos"), true),
      qryItensCompra(&Data_Base(), "qryItensCompra") {
    SetCaption(QStringLiteral("Importação de XML"));
    if (btnVisualizaRegrasImpostos) btnVisualizaRegrasImpostos->SetVisible(false);
    // The item grid lies on the first tab; the second shows the listed orders' items.
    pgcItens = new ui::PageControl(this, QStringLiteral("pgcItens"), this);
    // The tabs take over the place of the item grid. Its bounds have to be read here, before the
    // grid is moved into a tab and aligned to it.
    pgcItens->SetBounds(cxGrid1DBBandedTableView1->Left(), cxGrid1DBBandedTableView1->Top(),
                        cxGrid1DBBandedTableView1->Width(), 347);
    tabItensNota = new ui::TabSheet(this, QStringLiteral("tabItensNota"), pgcItens);
    tabItensNota->SetCaption(QStringLiteral("Itens Nota"));
    tabItensCompra = new ui::TabSheet(this, QStringLiteral("tabItensCompra"), pgcItens);
    tabItensCompra->SetCaption(QStringLiteral("Itens Compra"));
    // This generation's columns: the unit value and the direct application shown, no rates.
    cxGrid1DBBandedTableView1->Columns.Clear();
    static const std::pair<const char*, const char*> kItens[] = {
        {"ProdutoDe", "Código"},      {"ProdutoDescricao", "Descrição"},       {"ProdutoQtde", "Qtde"},
        {"ProdutoUnitario", "Unitário"}, {"ProdutoValor", "Valor"},            {"UnidadeMedida", "Und"},
        {"ProdutoPara", "Código"},    {"DescricaoProdutoPara", "Descrição"},   {"UnidadeMaterial", "Und"},
        {"FatorConversao", "Fator"},  {"QuantidadeConvertida", "Quantidade"},  {"AplicacaoDireta", "Ap.D"},
        {"CodigoAlmoxarifado", "Almox"}, {"CfopDe", "CFOP DE"},                {"CfopPara", "CFOP PARA"},
        {"IcmsDe", "ICMS DE"},        {"IcmsPara", "ICMS PARA"},               {"IpiDe", "IPI DE"},
        {"IpiPara", "IPI PARA"},      {"CofinsDe", "PIS/COFINS DE"},           {"CofinsPara", "PIS/COFINS PARA"},
    };
    for (const auto& [campo, titulo] : kItens) {
        ui::DBGridColumn* c = cxGrid1DBBandedTableView1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        // The two description columns, ProdutoDescricao and DescricaoProdutoPara, get 110; the
        // others get 62.
        c->Width = std::string_view(campo).find("Descricao") != std::string_view::npos ? 110 : 62;
    }
    // Clearing the columns also dropped their lookup buttons and checks, so they are attached
    // again to the new ones.
    LigaColunasItens();
    cxGrid1DBBandedTableView1->SetParent(tabItensNota);
    cxGrid1DBBandedTableView1->SetAlign(ui::alClient);
    // An order is matched as one text, year, slash and number, such as 2020/15. The lines of the
    // order list have to be written the same way to be found. An empty selection gives an empty
    // tab.
    qryItensCompra.SQL().SetText(QStringLiteral(
        "SELECT I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA ORDEM, I.CODIGO_MATERIAL, M.NOME, I.QUANTIDADE,\n"
        "       I.CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.VALOR_TOTAL\n"
        "  FROM VELDA_MAT.ITEM_COMPRA I, VELDA_MAT.V_MATERIAL M\n"
        " WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
        "   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (SELECT C.CARACTER FROM VELDA.CLAUSULA_IN C WHERE C.CHAVE = 0)\n"
        " ORDER BY I.ANO_ORDEM_COMPRA, I.NUMERO_ORDEM_COMPRA, I.CODIGO_MATERIAL"));
    // The formats are set after each opening, when the query's fields are there to be found by
    // name.
    qryItensCompra.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral(",0.00"));
        for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            d.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    DS_ItensCompra.SetDataSet(&qryItensCompra);
    cxGridItensCompra = new ui::DBGrid(this, QStringLiteral("cxGridItensCompra"), tabItensCompra);
    cxGridItensCompra->SetAlign(ui::alClient);
    static const std::pair<const char*, const char*> kColunas[] = {
        {"ORDEM", "Ordem"}, {"CODIGO_MATERIAL", "Material"}, {"NOME", "Descrição"}, {"QUANTIDADE", "Quantidade"},
        {"CODIGO_UNIDADE_MEDIDA", "Und"}, {"VALOR_UNITARIO", "Unitário"}, {"VALOR_TOTAL", "Total"}};
    for (const auto& [campo, titulo] : kColunas) {
        ui::DBGridColumn* c = cxGridItensCompra->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = std::string_view(campo) == "NOME" ? 260 : 90;
    }
    cxGridItensCompra->SetReadOnly(true);
    cxGridItensCompra->SetDataSource(&DS_ItensCompra);
    // All four rates with two decimals.
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
        RxMemoryData.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",00.00"));
}

// The owner is preferred, then the global dialog. The result is null when neither exists, and the
// callers here test for that.
TF_Dados_XML_Novo* TF_Nota_Entrada_DE_PARA_Produtos::Dialogo() const {
    if (auto* d = dynamic_cast<TF_Dados_XML_Novo*>(Owner())) return d;
    return F_Dados_XML_Novo;
}

void TF_Nota_Entrada_DE_PARA_Produtos::LeDialogo() {
    TF_Dados_XML_Novo* dialogo = Dialogo();
    if (!dialogo) {
        // Driven without the dialog (the register's batch import): what the caller set stays.
        if (nEspecie.isEmpty()) nEspecie = QStringLiteral("NFE");
        return;
    }
    // Only the second choice means CT-e. The first one, and no choice at all, count as NF-e.
    nEspecie = dialogo->RGPTIPO->ItemIndex() == 1 ? QStringLiteral("CTE") : QStringLiteral("NFE");
    CodigoEmpresa = dialogo->codEmpresa.toDouble();
    nChaveAcesso = dialogo->edt_ChaveAcesso->Text().trimmed();
}

// The dialog gets the recipient back only after the inherited overload has parsed the document and
// filled CNPJDestinatario.
void TF_Nota_Entrada_DE_PARA_Produtos::ExecutaWS() {
    LeDialogo();
    ExecutaWS(nEspecie);
    if (TF_Dados_XML_Novo* dialogo = Dialogo()) dialogo->CNPJDestinatario = CNPJDestinatario;
}

void TF_Nota_Entrada_DE_PARA_Produtos::HabilitaDesabilitaImpostoEntradaAutomatico() {
    vImpostoEntradaAutomatico = false;
    // Runs after the flag is off, so that the columns are arranged for an import without rules.
    HabilitaDesabilitaColunasImpostoAuto();
}

// The dialog is read first because the inherited FormShow loads the document by nEspecie. The
// boxes are placed after it, as that load positions them below the item grid, which here lies
// inside a tab.
void TF_Nota_Entrada_DE_PARA_Produtos::FormShow(ui::Component& sender) {
    LeDialogo();
    const bool cte = nEspecie == QLatin1String("CTE");
    pgcItens->SetHeight(cte ? 135 : 347);
    tabItensCompra->SetTabVisible(!cte);
    pgcItens->SetActivePage(tabItensNota);
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormShow(sender);
    // The CT-e's boxes below the shorter tabs.
    const int topo = pgcItens->Top() + pgcItens->Height() + 5;
    pTituloPagar->SetTop(topo);
    grpDocReferenciados->SetTop(topo + 4);
    GBDistribuicao->SetVisible(false);
    if (edt_DataEmi->CanFocus())
        edt_DataEmi->SetFocus();
    else if (edt_Data->CanFocus())
        edt_Data->SetFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // Calls the grandparent directly: the third generation's FormClose would set caFree and
    // destroy a screen its caller still holds.
    TF_DetailGrid5::FormClose(sender, action);
}

// The order matters: the old selection is emptied, the listed orders are inserted and committed,
// and only then is the query reopened to read them.
void TF_Nota_Entrada_DE_PARA_Produtos::atualizaItensCompra() {
    LimpaClausulaIn(0);
    for (const QString& ordem : OrdensListadas()) InsereClausulaIn(0, ordem);
    // The listed orders' selection is all the lookup writes: committed at once.
    Data_Base().CommitAtOnce();
    qryItensCompra.Close();
    qryItensCompra.Open();
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_OrdemCompraClick(ui::Component&) {
    const QVariant documento = PesquisaOrdemCompra();
    // A lookup closed without a choice adds no line; an empty line would otherwise count as an
    // order.
    if (documento.isNull() || !documento.isValid() || documento.toString().isEmpty()) return;
    Memo_OrdemCompra->Lines().Add(documento.toString());
    // Only the current row's material is read again under the longer list.
    if (RxMemoryData.Active() && !RxMemoryData.IsEmpty())
        rxmDataProdutoChange(*RxMemoryData.FieldByName(QStringLiteral("ProdutoPara")));
    atualizaItensCompra();
}

TIdHTTPManager* TF_Nota_Entrada_DE_PARA_Produtos::ClienteDocumentos(QString& servidor) const {
    TF_Dados_XML_Novo* dialogo = Dialogo();
    // Without a dialog there is no client, and the inherited preview then ends without asking for
    // anything.
    if (!dialogo) return nullptr;
    servidor = dialogo->ServerURL;
    return &dialogo->IdHTTP1;
}

void TF_Nota_Entrada_DE_PARA_Produtos::btnPreviewClick(ui::Component& sender) {
    // The key is read again at the click, as it may have been changed in the dialog since the
    // screen loaded.
    if (TF_Dados_XML_Novo* dialogo = Dialogo()) nChaveAcesso = dialogo->edt_ChaveAcesso->Text().trimmed();
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::btnPreviewClick(sender);
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_LimpaOCClick(ui::Component& sender) {
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_LimpaOCClick(sender);
    // The inherited click only empties the list; this brings the tab into line with it.
    atualizaItensCompra();
}
