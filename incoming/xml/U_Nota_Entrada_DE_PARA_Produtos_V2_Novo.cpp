/*
 * Turns the third-generation screen into the second-generation one, mostly by hiding and moving
 * what the base constructor built. It passes the base the second-generation flag, which the shared
 * code tests for its older rules, and puts the purchase order list on the header with its own two
 * buttons. Those stay hidden until the shared load shows them for an NF-e.
 */
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

#include <initializer_list>

#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* owner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(owner, QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"), false) {
    SetCaption(QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
}

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* owner, const QString& nome,
                                                                                   bool primeiraGeracao)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(owner, nome, true) {
    // Set once the base constructor is done, so the base's handlers see it only when they run
    // later.
    primeiraGeracao_ = primeiraGeracao;
    // The order list lives on the header; the category boxes on the right do not exist here.
    for (ui::Control* c : std::initializer_list<ui::Control*>{GBOrdemCompra, GBBoletimOcorrencia, GBRegraFinanceira,
                                                              GBOrdemCompraAnimais, GBContratoDespesas, pnlContrato})
        if (c) c->SetVisible(false);
    // CarregaDadosNotaFiscal looks this label and the two buttons up by name to show or hide them,
    // so the names have to stay as they are.
    Label2 = new ui::Label(this, QStringLiteral("Label2"), Panel_Dados);
    Label2->SetCaption(QStringLiteral("Ordem Compra"));
    Label2->SetBounds(800, 4, 90, 15);
    Memo_OrdemCompra->SetBounds(800, 20, 90, 56);
    Memo_OrdemCompra->SetReadOnly(true);
    // The base creates the list hidden and disabled, because there it only carries the orders for
    // other code to read.
    Memo_OrdemCompra->SetEnabled(true);
    B_OrdemCompra = new ui::SpeedButton(this, QStringLiteral("B_OrdemCompra"), Panel_Dados);
    B_OrdemCompra->SetBounds(800, 80, 44, 23);
    B_OrdemCompra->SetCaption(QStringLiteral("+"));
    B_OrdemCompra->OnClick = [this](ui::Component& s) { B_OrdemCompraClick(s); };
    B_LimpaOC = new ui::SpeedButton(this, QStringLiteral("B_LimpaOC"), Panel_Dados);
    B_LimpaOC->SetBounds(846, 80, 44, 23);
    B_LimpaOC->SetCaption(QStringLiteral("X"));
    B_LimpaOC->SetHint(QStringLiteral("Limpar"));
    B_LimpaOC->SetShowHint(true);
    B_LimpaOC->OnClick = [this](ui::Component& s) { B_LimpaOCClick(s); };
    for (ui::Control* c : std::initializer_list<ui::Control*>{Label2, Memo_OrdemCompra, B_OrdemCompra, B_LimpaOC})
        c->SetVisible(false);
    // The order rows hold references only; posting or deleting one leaves the list as it is.
    RxMemoryOrdemCompra.AfterPost = nullptr;
    // Without these handlers the order rows no longer rebuild the list, so lines the user added
    // are not overwritten.
    RxMemoryOrdemCompra.AfterDelete = nullptr;
    // No advances: the titles have no observation column.
    for (int i = 0; i < cxGrid2DBTableView1->Columns.Count(); ++i)
        if (QString(cxGrid2DBTableView1->Columns[i]->FieldName) == QLatin1String("AdiantamentoDescricao"))
            cxGrid2DBTableView1->Columns[i]->Visible = false;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_OrdemCompraClick(ui::Component&) {
    const QVariant documento = PesquisaOrdemCompra();
    if (documento.isNull() || !documento.isValid()) return;
    Memo_OrdemCompra->Lines().Add(documento.toString());
    // The materials are read again because the longer order list can change what is found for
    // them.
    atualizaDadosMateriais();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_LimpaOCClick(ui::Component&) { Memo_OrdemCompra->Lines().Clear(); }
