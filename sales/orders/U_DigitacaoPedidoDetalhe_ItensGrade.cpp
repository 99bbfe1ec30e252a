// The order detail's item grid and its buttons: columns, footer, colours and the "Nº Itens" hint; adding,
// changing and deleting an item through the item dialog; the rule that enables the buttons row by row; the
// grid's minimum prices and the negotiated mix quantity with its "Calcular".

#include <QDateTime>
#include <QWidget>
#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/SemSegundoClique.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {

// The text is held as UTF-8 bytes, so it goes through QString::fromUtf8 before it is shown; read
// as Latin-1, its accented letters would come out wrong.
const char* const kDicaItens = "Base de calculo para variação de preços por unidade vendida";

// Holds the item dialog for the length of one click. The form sits in the global
// F_DigitacaoPedidoDetalheProduto and not in a member, so the arrow operator reads the global, and
// two of these objects must not be alive together: the second would overwrite the pointer of the
// first. The destructor frees the form after a normal end, an early return or an exception alike.
struct DialogoItem {
    explicit DialogoItem(TF_DigitacaoPedidoDetalhe* dono) {
        F_DigitacaoPedidoDetalheProduto = CriaForm<TF_DigitacaoPedidoDetalheProduto>(dono);
    }
    ~DialogoItem() {
        if (F_DigitacaoPedidoDetalheProduto) F_DigitacaoPedidoDetalheProduto->Free();
        F_DigitacaoPedidoDetalheProduto = nullptr;
    }
    TF_DigitacaoPedidoDetalheProduto* operator->() const { return F_DigitacaoPedidoDetalheProduto; }
};

}  // namespace

// Needs Tab_Pedido, PopupMenuItens, DSQ_Item_Pedido, gbQtdeNegociadaMixProduto and
// edtQuantidadePrevista to be set up beforehand. The field names given to the columns serve as
// keys: other methods look columns up with GetColumnByFieldName and use the result without a null
// test, so a column renamed or dropped here breaks them.
void TF_DigitacaoPedidoDetalhe::CriaGradeItens() {
    pnlMensagemGrid = new ui::Panel(this, QStringLiteral("pnlMensagemGrid"), Tab_Pedido);
    pnlMensagemGrid->SetAlign(ui::alBottom);
    pnlMensagemGrid->SetHeight(20);
    pnlMensagemGrid->SetCaption(QStringLiteral("* Preço unitário venda menor que o preço mínimo permitido"));
    pnlMensagemGrid->SetFontColor(ui::clRed);
    // Starts hidden. The cell drawing shows it on meeting a price below the minimum, and
    // AtualizaPrecoMinimoGrade hides it again.
    pnlMensagemGrid->SetVisible(false);
    cxGridItens = new ui::cxGrid(this, QStringLiteral("cxGridItens"), Tab_Pedido);
    cxGridItens->SetAlign(ui::alClient);
    cxGridItens->SetPopupMenu(PopupMenuItens);
    cxGridItensDBTV = new ui::GridTableView(this, QStringLiteral("cxGridItensDBTV"));
    cxGridItens->Levels()->Add(QStringLiteral("cxGridItensLevel1"))->SetGridView(cxGridItensDBTV);
    // Returns the column so that the ones with a footer sum can be kept in a variable and handed
    // to the summary further down.
    auto coluna = [this](const char* campo, const QString& titulo, int largura, bool visivel = true) {
        auto* c = cxGridItensDBTV->CreateColumn(QStringLiteral("cxGridItensDBTV") + QLatin1String(campo));
        c->Caption = titulo;
        c->DataBinding.FieldName = QLatin1String(campo);
        c->Width = largura;
        c->Visible = visivel;
        return c;
    };
    coluna("CODIGO_PRODUTO", QStringLiteral("Produto"), 60);
    coluna("NOME", QStringLiteral("Descrição"), 240);
    coluna("DATA_VALIDADE", QStringLiteral("Validade"), 75);
    // Created hidden, as is PRECO_MINIMO; MostraColunasVariacao switches the two.
    auto* itens = coluna("QUANTIDADE_ITEM_FATOR", QStringLiteral("Nº Itens"), 60, false);
    auto* quantidade = coluna("QUANTIDADE_ITEM", QStringLiteral("Quantidade"), 75);
    auto* peso = coluna("PESO_ITEM", QStringLiteral("Peso"), 80);
    coluna("TIPO_UNIDADE_MEDIDA", QStringLiteral("Und"), 45);
    coluna("VALOR_UNITARIO", QStringLiteral("Unitário"), 80);
    coluna("PRECO_MINIMO", QStringLiteral("Preço Mínimo"), 80, false);
    auto* total = coluna("VALOR_TOTAL", QStringLiteral("Total"), 90);
    auto* original = coluna("QUANTIDADE_ORIGINAL", QStringLiteral("Qtde Original"), 80);
    coluna("QUANTIDADE_EXPEDIDO", QStringLiteral("Unidade"), 60, false);
    // Hidden but needed: AtualizaPrecoMinimoGrade reads these values through the grid, row by row,
    // as the arguments of its price lookup.
    for (const char* oculta : {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "TOTAL_QUANTIDADE_ITEM", "SEQUENCIAL_LINHA",
                               "ID_CAMPANHA_FIFO", "SEQUENCIAL_TABELA_PRECO"})
        coluna(oculta, QString(), 40, false);
    coluna("NUMERO_TABELA", QStringLiteral("Código"), 50);
    coluna("DESCRICAO_TABELA", QStringLiteral("Tabela de Preço"), 140);
    cxGridItensDBTV->OptionsData.Editing = false;
    cxGridItensDBTV->OptionsData.Inserting = false;
    cxGridItensDBTV->OptionsData.Deleting = false;
    cxGridItensDBTV->OptionsView.Footer = true;
    cxGridItensDBTV->OptionsView.GroupByBox = false;
    auto& sumario = cxGridItensDBTV->DataController.Summary;
    sumario.AddFooterItem(itens, ui::skSum, QStringLiteral(",##0"));
    sumario.AddFooterItem(peso, ui::skSum, QStringLiteral("###,##0.000"));
    sumario.AddFooterItem(total, ui::skSum, QStringLiteral("###,##0.00"));
    sumario.AddFooterItem(original, ui::skSum, QStringLiteral("###,##0.000"));
    sumario.AddFooterItem(quantidade, ui::skSum, QStringLiteral("###,##0"));
    cxGridItensDBTV->OnCustomDrawCell = [this](ui::GridTableView& v, ui::GridTableView::CustomDrawArgs& a) {
        cxGridItensDBTVCustomDrawCell(v, a);
    };
    // A double click calls the handler directly and does not pass through the button, so the
    // Enabled test inside B_AlteraClick is what stops it while the button is disabled.
    cxGridItensDBTV->OnDblClick = [this](ui::GridTableView&) { B_AlteraClick(*B_Altera); };
    cxGridItensDBTV->OnMouseMove = [this](ui::GridTableView& v, ui::GridColumn* c, int registro, const QPoint& tela) {
        cxGridItensDBTVMouseMove(v, c, registro, tela);
    };
    cxGridItensDBTV->OnMouseLeave = [this](ui::GridTableView& v) { cxGridItensDBTVMouseLeave(v); };
    cxGridItensDBTV->DataController.SetDataSource(DSQ_Item_Pedido);
    cxHintStyleController1 = new ui::HintStyleController(this, QStringLiteral("cxHintStyleController1"));

    // The negotiated mix: the remaining quantity and "Calcular".
    auto* rotulo = new ui::Label(this, QString(), gbQtdeNegociadaMixProduto);
    rotulo->SetCaption(QStringLiteral("Restante"));
    rotulo->SetBounds(110, 16, 60, 17);
    txtRestanteMix = new ui::DBText(this, QStringLiteral("txtRestanteMix"), gbQtdeNegociadaMixProduto);
    txtRestanteMix->SetBounds(110, 34, 80, 17);
    txtRestanteMix->SetFontColor(ui::clNavy);
    txtRestanteMix->SetFontStyle(ui::fsBold);
    btnCalcular = new ui::Button(this, QStringLiteral("btnCalcular"), gbQtdeNegociadaMixProduto);
    btnCalcular->SetCaption(QStringLiteral("&Calcular"));
    btnCalcular->SetHint(QStringLiteral("Calcula Preço Mínimo para os itens do pedido"));
    btnCalcular->SetBounds(200, 28, 80, 24);
    btnCalcular->OnClick = [this](ui::Component& s) { btnCalcularClick(s); };
    edtQuantidadePrevista->OnExit = [this](ui::Component& s) { edtQuantidadePrevistaExit(s); };
}

void TF_DigitacaoPedidoDetalhe::MostraColunasVariacao(bool varia) {
    cxGridItensDBTV->GetColumnByFieldName(QStringLiteral("QUANTIDADE_ITEM_FATOR"))->Visible = varia;
    cxGridItensDBTV->GetColumnByFieldName(QStringLiteral("PRECO_MINIMO"))->Visible = varia;
}

// ---- Buttons --------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(ui::Component&) {
    // With the negotiated mix in use, the planned quantity must be filled in before an item is
    // added, since the minimum price is looked up with it. The refusal comes before anything is
    // saved or opened.
    auto* lista = Lista();
    if (lista && lista->vExibirQtdeNegociadaMixProduto) {
        const QString prevista = edtQuantidadePrevista->Text().trimmed();
        if (prevista.isEmpty() || prevista == QLatin1String("0")) {
            ui::MessageDlg(QStringLiteral("Por favor Informe a Quantidade Prevista, não pode ser 0"), ui::mtInformation,
                           {ui::mbOK});
            return;
        }
    }
    Visualiza_Descontos();
    SemSegundoClique(*B_Adiciona, [this] {
        // Reopens the items and then settles the representative and client locks, however the
        // lambda ends. The order matters, because the lock rule looks at whether the items query
        // has rows. Exceptions are swallowed since one leaving a destructor during unwinding would
        // end the program. Being declared after the dialog, this object is destroyed first, so the
        // items are reopened while the dialog still exists.
        struct Reabre {
            TF_DigitacaoPedidoDetalhe* d;
            ~Reabre() {
                try {
                    d->ReabreItens();
                    d->TravaRepresentanteCliente();
                } catch (...) {
                }
            }
        };
        DialogoItem dialogo(this);
        Reabre reabre{this};
        if (!B_Adiciona->Enabled()) return;
        // An order header still being typed is saved before the item dialog opens and is then put
        // back into edit, so the user can go on with it. modifica_item is set before Grava: false
        // when adding, true when changing an item.
        if (EmEdicaoOuInsercao()) {
            modifica_item = false;
            Grava();
            MainTable->Edit();
        }
        // Drops pending cached changes of the items query, so the new record does not start on top
        // of leftovers.
        Q_Item_Pedido->CancelUpdates();
        dialogo->NovoRegistro(Q_Item_Pedido);
    });
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick(ui::Component&) {
    // With the query closed or without rows there is no current item to hand to the dialog.
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    SemSegundoClique(*B_Altera, [this] {
        DialogoItem dialogo(this);
        if (!B_Altera->Enabled()) return;
        if (EmEdicaoOuInsercao()) {
            modifica_item = true;
            // alterarPedido decides whether the pending header changes are saved or thrown away.
            // Both ways end in Edit, so the header is editable again before the dialog opens.
            if (alterarPedido())
                Grava();
            else
                MainTable->Cancel();
            MainTable->Edit();
        }
        // The key is taken before the dialog runs, because reopening the query loses the current
        // row; Locate then returns the grid to the item just changed.
        const QVariant item = Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
        try {
            dialogo->AlteraRegistro(Q_Item_Pedido);
        } catch (...) {
            // After a failure the rows are read again too, so the grid does not keep half-made
            // changes, and the error still travels on to the caller.
            ReabreItens();
            throw;
        }
        ReabreItens();
        Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
    });
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(ui::Component&) {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    SemSegundoClique(*B_Exclui, [this] {
        DialogoItem dialogo(this);
        if (!B_Exclui->Enabled()) return;
        // Here the header is saved without asking alterarPedido, unlike in B_AlteraClick.
        if (EmEdicaoOuInsercao()) {
            Grava();
            MainTable->Edit();
        }
        try {
            dialogo->ExcluiRegistro(Q_Item_Pedido, true, 0);
        } catch (...) {
            ReabreItens();
            throw;
        }
        // No Locate follows, as the row that was current may be the one just deleted.
        ReabreItens();
    });
}

// While the order has items its representative and client stay.
void TF_DigitacaoPedidoDetalhe::TravaRepresentanteCliente() {
    // A closed query counts as having no items, which leaves the fields unlocked.
    const bool temItens = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty();
    Trava(DBEdit1, nullptr, temItens);
    Trava(DBEdit4, B_Cliente, temItens);
    // Items take precedence over the rest: with at least one row the button is off whoever is
    // typing. Without items, filter "E" together with vRepresentanteDigitando leaves it on for
    // types "S" and "G" alone; in the other cases it is on.
    if (temItens)
        b_representante->SetEnabled(false);
    else if (vFiltro_digitacao_pedido == QLatin1String("E") && vRepresentanteDigitando)
        b_representante->SetEnabled(vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G"));
    else
        b_representante->SetEnabled(true);
}

// ---- The enabling rule ----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(data::Dataset&) {
    // Runs when the current item changes and tests the cases from the strictest down, the first
    // match deciding. A branch that does not mention a button leaves it as the previous row set
    // it, so a new branch should set each button it depends on.
    if (!MainTable || !MainTable->Active()) return;
    auto cortes = [this](bool liga) {
        btnCortarProdutoPedido->SetEnabled(liga);
        btnListaCortesProdutos->SetEnabled(liga);
    };
    // True when the current item has a positive EXPEDIDO: 3 gives true, 0 or an empty query gives
    // false. Such an item can still be opened with B_Altera, but it cannot be deleted or cut.
    const bool comLotes = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() &&
                          Q_Item_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() > 0;
    // A closed order, or one that came from another order, accepts no new, deleted or cut items.
    // B_Altera stays on, so the item can still be opened. The return also skips the btnCalcular
    // rule at the end.
    if (F("FECHADO")->AsInteger() == 1 || !F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
        B_Adiciona->SetEnabled(false);
        B_Exclui->SetEnabled(false);
        B_Altera->SetEnabled(true);
        cortes(false);
        HabilitaControles(*cxGridItens, false);
        return;
    }
    // Under this setting the method leaves the buttons untouched, btnCalcular included.
    if (rtl::VarToStr(LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO"))) == QLatin1String("METODO_C")) return;
    if (rtl::VarToStr(LeConfiguracao(QStringLiteral("forma_faturamento"))) == QLatin1String("R")) {
        // Items stay open to change while NUMERO_LACRE is null. Once it is filled, all three of
        // the other conditions must hold: a positive MODO_EMBARQUE, a situation other than
        // "Faturado" and no re-invoicing. With MODO_EMBARQUE 0 and a filled NUMERO_LACRE the outer
        // else applies, which only turns on B_Altera and the cut buttons.
        if (F("NUMERO_LACRE")->IsNull() ||
            (F("MODO_EMBARQUE")->AsFloat() > 0 && F("SITUACAO_PED")->AsString() != QLatin1String("Faturado") &&
             F("PEDIDO_REFATURADO")->AsInteger() != 1)) {
            B_Adiciona->SetEnabled(true);
            if (!comLotes) {
                HabilitaControles(*Panel2, true);
                HabilitaControles(*cxGridItens, true);
            } else {
                B_Altera->SetEnabled(true);
                B_Exclui->SetEnabled(false);
                HabilitaControles(*cxGridItens, false);
                cortes(false);
            }
        } else {
            B_Altera->SetEnabled(true);
            cortes(true);
        }
    } else if (F("CONDICAO_PEDIDO")->AsString() == QLatin1String("FATURADO") || F("PEDIDO_REFATURADO")->AsInteger() == 1) {
        B_Adiciona->SetEnabled(false);
        B_Exclui->SetEnabled(false);
        cortes(false);
        HabilitaControles(*cxGridItens, false);
    } else if (comLotes) {
        // B_Adiciona is not touched here: a shipped row limits what can be done to itself, not the
        // adding of another item.
        B_Altera->SetEnabled(true);
        B_Exclui->SetEnabled(false);
        cortes(false);
    } else {
        HabilitaControles(*Panel2, true);
        HabilitaControles(*cxGridItens, true);
    }
    // Set after the branches and independent of them: what counts is that the mix is in use and
    // there is at least one item to price.
    if (auto* lista = Lista(); lista && lista->vExibirQtdeNegociadaMixProduto)
        btnCalcular->SetEnabled(Q_Item_Pedido->Active() && Q_Item_Pedido->RecordCount() > 0);
}

// ---- Drawing and hint -----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVCustomDrawCell(ui::GridTableView& sender, ui::GridTableView::CustomDrawArgs& a) {
    // The colours are layered, a later rule overriding an earlier one: black, then red for a
    // cancelled item or green for one cut down to zero, then white for the selected row, and last
    // red for a price below the minimum.
    a.Canvas.Font.Color = ui::clBlack;
    if (a.FieldValue(QStringLiteral("ROTULO")).toString() == QLatin1String("CANCELADO"))
        a.Canvas.Font.Color = ui::clRed;
    else if (a.FieldValue(QStringLiteral("QUANTIDADE")).toDouble() == 0 && a.FieldValue(QStringLiteral("QUANTIDADE_CORTE")).toDouble() > 0)
        a.Canvas.Font.Color = ui::clGreen;
    if (a.ViewInfo.Selected) {
        a.Canvas.Font.Color = ui::clWhite;
        a.Canvas.Brush.Color = ui::TColor(6956042);
    }
    // While the items query is being inserted into or edited, the price comparison is left out, so
    // a value still being typed does not raise the warning.
    if (vPERMITE_LIBERAR_PRECO_VENDA && Q_Item_Pedido->State() != data::dsInsert && Q_Item_Pedido->State() != data::dsEdit) {
        auto* minimo = sender.GetColumnByFieldName(QStringLiteral("PRECO_MINIMO"));
        auto* unitario = sender.GetColumnByFieldName(QStringLiteral("VALOR_UNITARIO"));
        double vMinimo = 0, vUnitario = 0;
        // The comparison works on the displayed texts. A blank or non-numeric text fails the
        // conversion and the cell keeps its colour. With a minimum of 12.50, a unit price of 12.00
        // turns red and one of 12.50 does not. On a selected row the red replaces the white, but
        // the selection background stays.
        if (rtl::TryStrToFloat(a.DisplayTexts(minimo->Index()), vMinimo) &&
            rtl::TryStrToFloat(a.DisplayTexts(unitario->Index()), vUnitario) && vUnitario < vMinimo) {
            a.Canvas.Font.Color = ui::clRed;
            pnlMensagemGrid->SetVisible(true);
        }
    }
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseMove(ui::GridTableView&, ui::GridColumn* coluna, int registro,
                                                          const QPoint& tela) {
    if (coluna && registro >= 0 && coluna->DataBinding.FieldName() == QLatin1String("QUANTIDADE_ITEM_FATOR")) {
        // linhaDica_ is the row whose hint is on screen. Without this return the hint would be
        // shown again at each mouse move within the same cell.
        if (registro == linhaDica_) return;
        linhaDica_ = registro;
        cxHintStyleController1->ShowHint(tela.x(), tela.y(), QString::fromUtf8(kDicaItens));
        return;
    }
    cxHintStyleController1->HideHint();
    linhaDica_ = -1;
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseLeave(ui::GridTableView&) {
    // Forgetting the row matters as much as hiding the hint: if linhaDica_ kept its value, coming
    // back to the same row would show nothing.
    cxHintStyleController1->HideHint();
    linhaDica_ = -1;
}

// ---- Minimum prices and the mix quantity ----------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoGrade() {
    // Rebuilds the minimum price of each row in view, keyed by item, in precosMinimos_, and then
    // repaints the grid. Both queries must be open.
    if (!MainTable || !MainTable->Active() || !Q_Item_Pedido->Active()) return;
    // For a closed order the method leaves before the clear below, so prices already held are
    // kept.
    if (F("FECHADO")->AsFloat() > 0) return;
    // Hidden first; the repaint at the end shows it again if some row is still below its minimum.
    if (F("VARIACAO_UNIDADE_VENDIDA")->AsFloat() > 0) pnlMensagemGrid->SetVisible(false);
    auto* lista = Lista();
    const bool mix = lista && lista->vExibirQtdeNegociadaMixProduto;
    auto& dados = cxGridItensDBTV->DataController;
    // Null, blank or non-numeric cells count as 0.
    auto valor = [&](int registro, const char* campo) {
        return rtl::StrToFloatDef(
            rtl::VarToStr(dados.Values(registro, cxGridItensDBTV->GetColumnByFieldName(QLatin1String(campo))->Index())), 0);
    };
    precosMinimos_.clear();
    // Walks the rows that pass the grid's filter; the position in the filtered list must be turned
    // into a record index before Values can be read.
    for (int i = 0; i < dados.FilteredRecordCount(); ++i) {
        const int r = dados.FilteredRecordIndex(i);
        const QVariant tabelaDaLinha = dados.Values(r, cxGridItensDBTV->GetColumnByFieldName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Index());
        // A price table on the item itself wins over the one on the order header.
        const double tabela = pedido_detalhe::vazio(tabelaDaLinha) ? F("SEQUENCIAL_TABELA_PRECO")->AsFloat() : tabelaDaLinha.toDouble();
        // In a mix the larger quantity counts: planned 100 with a total of 140 looks up the price
        // for 140, and with a total of 60 the price for 100. Outside a mix the row's own number of
        // items is used.
        const double prevista = mix ? std::max(F("QUANTIDADE_PREVISTA")->AsFloat(), valor(r, "TOTAL_QUANTIDADE_ITEM"))
                                    : valor(r, "QUANTIDADE_ITEM_FATOR");
        ConsultaPrecosDoPedido(F("CODIGO_EMPRESA")->AsFloat(), tabela, valor(r, "SEQUENCIAL_PRODUTO"), valor(r, "SEQUENCIAL_LINHA"),
                               prevista, valor(r, "SEQUENCIAL_ITEM_PEDIDO"), valor(r, "ID_CAMPANHA_FIFO"));
        // ConsultaPrecosDoPedido leaves its answer in Q_PPL_TABELA_PRECO, so it has to be read
        // before the next row's lookup. When no price is found, 0 is stored.
        precosMinimos_.insert(qint64(valor(r, "SEQUENCIAL_ITEM_PEDIDO")),
                              Q_PPL_TABELA_PRECO->IsEmpty() ? 0 : Q_PPL_TABELA_PRECO->FieldByName(QStringLiteral("PRECO_MINIMO"))->AsFloat());
    }
    if (auto* w = cxGridItens->Widget()) w->update();
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(ui::Component&) {
    auto* lista = Lista();
    if (!lista || !lista->vExibirQtdeNegociadaMixProduto || !MainTable || !MainTable->Active()) return;
    // The header goes into edit before the remaining quantity is worked out; a header already in
    // insert or edit is left as it is.
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    RecalculaRestanteMix();
    QuantidadePrevista_OK = F("QUANTIDADE_PREVISTA")->AsFloat() > 0;
    // On a new order, once all the other required fields are accepted, leaving this box goes
    // straight on to adding the first item. One flag still false is enough to prevent it.
    if (Inserindo() && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK &&
        EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK)
        B_Adiciona->Click();
    // Comes last so that the prices reflect the new planned quantity and an item that may just
    // have been added.
    AtualizaPrecoMinimoGrade();
}

void TF_DigitacaoPedidoDetalhe::btnCalcularClick(ui::Component&) {
    if (!btnCalcular->Enabled()) return;
    // Saves or discards the pending header changes and ends in Edit in both cases. The code below
    // relies on that final state.
    auto salva = [this] {
        if (alterarPedido())
            Grava();
        else
            MainTable->Cancel();
        MainTable->Edit();
    };
    // A positive remainder means the negotiated quantity was not reached. Any answer but Yes
    // leaves the order and its prices as they were.
    if (F("RESTANTE_MIX_PRODUTO")->AsFloat() > 0) {
        if (ui::MessageDlg(QStringLiteral("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a "
                                          "quantidade prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado "
                                          "com base na nova quantidade prevista)."),
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            return;
        if (EmEdicaoOuInsercao()) {
            // The first salva settles what was pending and leaves the header in edit, which the
            // two assignments need. With a TOTAL_QUANTIDADE_ITEM of 80 on the current item, the
            // planned quantity becomes 80 and the remainder 0; the next block then runs salva
            // again for these new values.
            modifica_item = true;
            salva();
            F("QUANTIDADE_PREVISTA")
                ->SetAsFloat(ArredondaDecimais(
                    0, Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat()));
            F("RESTANTE_MIX_PRODUTO")->SetAsFloat(0);
        }
    }
    if (EmEdicaoOuInsercao()) {
        modifica_item = false;
        salva();
    }
    if (cxGridItens->CanFocus()) cxGridItens->SetFocus();
    Q_Item_Pedido->CancelUpdates();
    cxGridItensDBTV->BeginUpdate();
    // Pairs with BeginUpdate. As a destructor it also runs when a lookup or update throws;
    // otherwise the grid would stay frozen.
    struct Libera {
        TF_DigitacaoPedidoDetalhe* d;
        ~Libera() { d->cxGridItensDBTV->EndUpdate(); }
    } libera{this};
    auto* lista = Lista();
    // The company selected in the order list is preferred, and the order's own is used when there
    // is no list or its company query is closed.
    const double empresa = lista && lista->Q_Empresa->Active() ? lista->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                                                               : F("CODIGO_EMPRESA")->AsFloat();
    auto campo = [this](const char* nome) { return Q_Item_Pedido->FieldByName(QLatin1String(nome)); };
    for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
        // Unlike AtualizaPrecoMinimoGrade, this lookup takes the price table from the order header
        // for every item and passes the item's total quantity, not the planned one.
        ConsultaPrecosDoPedido(empresa, F("SEQUENCIAL_TABELA_PRECO")->AsFloat(), campo("SEQUENCIAL_PRODUTO")->AsFloat(),
                               campo("SEQUENCIAL_LINHA")->AsFloat(), campo("TOTAL_QUANTIDADE_ITEM")->AsFloat(),
                               campo("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), campo("ID_CAMPANHA_FIFO")->AsFloat());
        auto preco = [this](const char* nome) { return Q_PPL_TABELA_PRECO->FieldByName(QLatin1String(nome))->Value(); };
        // An item without a positive minimum price keeps its current unit price; it is not set to
        // zero.
        if (!Q_PPL_TABELA_PRECO->IsEmpty() && preco("PRECO_MINIMO").toDouble() > 0) {
            // The statement writes straight to the table, past the items query, and replaces the
            // unit price itself with the minimum. PRECO_MINIMO stands twice in the text but is set
            // once by name.
            data::Query atualiza(&Data_Base());
            atualiza.SQL().SetText(QStringLiteral(
                "UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :PRECO_MINIMO, VALOR_UNITARIO_MINIMO = :PRECO_MINIMO,\n"
                "       PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA\n"
                " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"));
            atualiza.ParamByName(QStringLiteral("PRECO_MINIMO"))->SetValue(preco("PRECO_MINIMO"));
            atualiza.ParamByName(QStringLiteral("PESO_MINIMO_NEGOCIADO"))->SetValue(preco("PESO_MINIMO_NEGOCIADO"));
            atualiza.ParamByName(QStringLiteral("PRECO_MINIMO_TABELA"))->SetValue(preco("PRECO_MINIMO_TABELA"));
            atualiza.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(campo("SEQUENCIAL_ITEM_PEDIDO")->Value());
            atualiza.ExecSQL();
        }
        Q_Item_Pedido->CancelUpdates();
    }
    // The updates did not go through this query, so it must be read again to show them. It happens
    // before EndUpdate, and the grid redraws with the new prices.
    ReabreItens();
}
