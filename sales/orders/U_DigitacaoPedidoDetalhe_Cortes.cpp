// The order detail's cut buttons: "Cortar Produto do Pedido" on the current item, unless it is already
// being shipped, and "Lista de Cortes de Produtos", whose recovery adds items to this order.

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/SemSegundoClique.h"
#include "sales/orders/U_DigitacaoPedidoCorteProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoListaCortesProdutos.h"

// Wires the two cut buttons and lets their menu twins press the buttons, so one handler serves
// both ways in. Each handler shows a modal form held in a global pointer, and a local guard object
// frees that form and reads the items again however the dialog ends. The product cut first asks
// PermiteCortarItem, while the list of cuts also brings the order's total and the credit figures
// up to date through TotalDosItens and AtualizaSituacaoCliente.
void TF_DigitacaoPedidoDetalhe::LigaCortes() {
    btnCortarProdutoPedido->OnClick = [this](ui::Component& s) { btnCortarProdutoPedidoClick(s); };
    btnListaCortesProdutos->OnClick = [this](ui::Component& s) { btnListaCortesProdutosClick(s); };
    CortarProduto1->OnClick = [this](ui::Component&) { btnCortarProdutoPedido->Click(); };
    ListaCortesProdutos1->OnClick = [this](ui::Component&) { btnListaCortesProdutos->Click(); };
}

// The left join keeps an item without lots as one row, and COUNT over the lot's column ignores its
// null, giving LOTES = 0 and permission to cut. An item with three lot rows comes back as one row
// with LOTES = 3 and is refused with a message. An item the query does not find is allowed too.
bool TF_DigitacaoPedidoDetalhe::PermiteCortarItem(const QString&, const QVariant& sequencialItemPedido) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO, COUNT(L.SEQUENCIAL_ITEM_PEDIDO) LOTES\n"
        "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN VELDA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
        " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
        " GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(sequencialItemPedido);
    Q.Open();
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("LOTES"))->AsInteger() == 0) return true;
    ui::MessageDlg(QStringLiteral("ATENÇÃO: O produto ") + Q.FieldByName(QStringLiteral("PRODUTO"))->AsString() +
                       QStringLiteral(" encontra-se em expedição! Não será possível realizar o corte de produtos."),
                   ui::mtInformation, {ui::mbOK});
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(ui::Component&) {
    if (!btnCortarProdutoPedido->Enabled() || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    if (!PermiteCortarItem(Q_Item_Pedido->FieldByName(QStringLiteral("NOME"))->AsString(),
                           Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value()))
        return;
    SemSegundoClique(*btnCortarProdutoPedido, [this] {
        struct Libera {
            TF_DigitacaoPedidoDetalhe* d;
            ~Libera() {
                if (F_DigitacaoPedidoCorteProduto) F_DigitacaoPedidoCorteProduto->Free();
                F_DigitacaoPedidoCorteProduto = nullptr;
                // A destructor that lets an exception out ends the program, so a failed reload is
                // swallowed here.
                try {
                    d->ReabreItens();
                } catch (...) {
                }
            }
        } libera{this};
        F_DigitacaoPedidoCorteProduto = CriaForm<TF_DigitacaoPedidoCorteProduto>(this);
        F_DigitacaoPedidoCorteProduto->ShowModal();
    });
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(ui::Component&) {
    if (!btnListaCortesProdutos->Enabled()) return;
    SemSegundoClique(*btnListaCortesProdutos, [this] {
        // The items are read again whatever the list did; the order's total follows the items a recovery
        // changed or added.
        struct Libera {
            TF_DigitacaoPedidoDetalhe* d;
            ~Libera() {
                if (F_DigitacaoPedidoListaCortesProdutos) F_DigitacaoPedidoListaCortesProdutos->Free();
                F_DigitacaoPedidoListaCortesProdutos = nullptr;
                try {
                    // The reload comes first because TotalDosItens takes its figure from the
                    // reopened items. If it fails, the total and the credit refresh are skipped
                    // with it.
                    d->ReabreItens();
                    d->TotalDosItens();
                    d->AtualizaSituacaoCliente();
                } catch (...) {
                }
            }
        } libera{this};
        F_DigitacaoPedidoListaCortesProdutos = CriaForm<TF_DigitacaoPedidoListaCortesProdutos>(this);
        F_DigitacaoPedidoListaCortesProdutos->ShowModal();
    });
}

// Copies the total carried by the current item row into the order's VALOR_TOTAL, or 0 when there
// are no items. It does not post: the new value waits in the order's edit buffer.
void TF_DigitacaoPedidoDetalhe::TotalDosItens() {
    if (!MainTable || !MainTable->Active()) return;
    const double total = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()
                             ? Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->AsFloat()
                             : 0;
    // An unchanged total returns before Edit, so merely looking at the list does not put the order
    // into edit state.
    if (F("VALOR_TOTAL")->AsFloat() == total) return;
    // An order already being edited or inserted keeps its state; only a browsing one has to be
    // opened for editing.
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    F("VALOR_TOTAL")->SetAsFloat(total);
}
