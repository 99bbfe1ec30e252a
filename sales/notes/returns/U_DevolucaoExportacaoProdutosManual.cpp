/*
 * Loads the items of one order into a grid and stores the shipped quantity and weight typed for
 * each of them. The constructor builds the controls and wires the dataset events; FormShow and
 * b_pedidoClick only choose an order number and then call EditPedidoExit, which does all the
 * loading. Both offer the orders of selection 0 in velda.clausula_in, so that selection has to be
 * filled before the screen is shown. A typed row goes from the grid into the query's cache, and
 * AfterPost sends it through Upd_Item and commits it.
 */
#include "sales/notes/returns/U_DevolucaoExportacaoProdutosManual.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Lookup columns: order, issue date, customer; the chosen order is column 1.
constexpr int ColunaPedido = 1;
constexpr int OperadorPadrao = 4;

}  // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_DevolucaoExportacaoProdutosManual")),
      Q_Item_Pedido(&Data_Base(), "Q_Item_Pedido"),
      Upd_Item("Upd_Item"),
      DS_Item_Pedido(&Q_Item_Pedido) {
    SetCaption(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    SetClientWidth(640);
    SetClientHeight(400);

    // SEQUENCIAL_ITEM_PEDIDO has no grid column but must stay in the select list: the update
    // statement finds its row by the OLD_ value of that field.
    Q_Item_Pedido.SQL().SetText(QStringLiteral(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO, "
        "I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR\n"
        "  FROM VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PRODUTO P\n"
        " WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
        "   AND I.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        " ORDER BY P.CODIGO_PRODUTO"));
    // The select joins items and products, so writing is left to Upd_Item, which touches
    // ITEM_PEDIDO alone. With cached updates a Post changes only memory until ApplyUpdates runs.
    Q_Item_Pedido.SetCachedUpdates(true);
    // The quantity to invoice follows the shipped quantity typed.
    Upd_Item.ModifySQL().SetText(
        QStringLiteral("update velda_ven.item_pedido\n"
                       "   set QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\n"
                       "       QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
                       "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO\n"
                       " where SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido.SetUpdateObject(&Upd_Item);
    Q_Item_Pedido.AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    // Only the order's own items are typed: a row the grid inserts goes away at once.
    Q_Item_Pedido.AfterInsert = [](data::Dataset& d) { d.Cancel(); };
    // Each row typed is stored at once.
    Q_Item_Pedido.AfterPost = [](data::Dataset& d) {
        // The cached row has to reach the database before the commit; in the other order the
        // commit would end without it.
        d.ApplyUpdates();
        Data_Base().CommitAtOnce({&d});
    };

    auto* topo = new ui::Panel(this, QStringLiteral("Panel1"), this);
    topo->SetAlign(ui::alTop);
    topo->SetHeight(40);
    topo->SetCaption(QString());
    Label1 = new ui::Label(this, QStringLiteral("Label1"), topo);
    Label1->SetCaption(QStringLiteral("Pedido"));
    Label1->SetBounds(12, 12, 40, 15);
    EditPedido = new ui::NumEdit(this, QStringLiteral("EditPedido"), topo);
    EditPedido->SetDecimals(0);
    EditPedido->SetDisplayFormat(QStringLiteral("0"));
    EditPedido->SetBounds(56, 8, 90, 23);
    // Leaving the number field is what loads an order typed by hand.
    EditPedido->OnExit = [this](ui::Component& s) { EditPedidoExit(s); };
    b_pedido = new ui::SpeedButton(this, QStringLiteral("b_pedido"), topo);
    b_pedido->SetBounds(148, 8, 23, 23);
    b_pedido->SetHint(QStringLiteral("Pesquisa (F3)"));
    b_pedido->OnClick = [this](ui::Component& s) { b_pedidoClick(s); };
    lblCliente = new ui::Label(this, QStringLiteral("lblCliente"), topo);
    lblCliente->SetCaption(QStringLiteral("-"));
    lblCliente->SetBounds(180, 12, 440, 15);
    lblCliente->SetFontStyle(ui::fsBold);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Item_Pedido);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool somenteLeitura;
    };
    const Coluna colunas[] = {
        {"CODIGO_PRODUTO", "Código", 70, true},
        {"DESCRICAO", "Produto", 300, true},
        {"QUANTIDADE_EXPEDIDO", "Quantidade", 100, false},
        {"QUANTIDADE_PESO", "Peso", 100, false},
    };
    // Only quantity and weight are open for typing. Titles are read as UTF-8 because of their
    // accents: read as Latin-1, the two bytes of "ó" in "Código" would show as two characters. The
    // field names are plain ASCII, so either reading gives the same text.
    for (const Coluna& c : colunas) {
        ui::DBGridColumn* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->ReadOnly = c.somenteLeitura;
    }

    // What is being typed is written when the screen closes.
    OnClose = [this](ui::Component&, ui::TCloseAction&) { PostaItem(); };
    Create();
}

// Opens with the first order the selection returns; any others stay reachable through the search
// button. EditPedidoExit is called directly so the items appear without the user having to enter
// and leave the number field.
void TF_DevolucaoExportacaoProdutosManual::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO ") +
        QStringLiteral(
            " WHERE SEQUENCIAL_PEDIDO IN (SELECT numero FROM velda.clausula_in WHERE chave = 0) "));
    q.Open();
    if (q.IsEmpty()) {
        // 0 stands for "no order": EditPedidoExit returns at once on it.
        EditPedido->SetValue(0);
        return;
    }
    EditPedido->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    EditPedidoExit(*EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick(ui::Component&) {
    if (EditPedido->CanFocus()) EditPedido->SetFocus();
    QVariant valor;
    F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", "
            "C.RAZAO_SOCIAL \"Cliente\"\n"
            "  FROM VELDA_VEN.PEDIDO P, VELDA_FIN.CLIENTE C\n"
            " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            "   AND P.SEQUENCIAL_PEDIDO IN (SELECT numero FROM velda.clausula_in WHERE chave = 0)"),
        ColunaPedido, valor, pgWordSearch, OperadorPadrao, ColunaPedido);
    // The search hands its choice back in valor. An invalid or null value means nothing was
    // chosen, and the order already on screen stays as it is.
    if (!valor.isValid() || valor.isNull()) return;
    EditPedido->SetValue(valor.toDouble());
    EditPedidoExit(*EditPedido);
}

// Post is called only while a row is being edited or inserted, so callers need not know the state
// of the query. It fires AfterPost, which does the actual writing.
void TF_DevolucaoExportacaoProdutosManual::PostaItem() {
    const data::TDataSetState estado = Q_Item_Pedido.State();
    if (estado == data::dsEdit || estado == data::dsInsert) Q_Item_Pedido.Post();
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit(ui::Component&) {
    // The pending row is posted first because it belongs to the order still loaded; the Close
    // further down would otherwise discard what was typed.
    PostaItem();
    const double pedido = EditPedido->Value();
    // With 0 the method stops before the Close, so the grid and the customer name keep the
    // previous order.
    if (pedido == 0) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT c.razao_social FROM velda_ven.pedido p, velda_fin.cliente c ") +
        QStringLiteral(" WHERE p.sequencial_pedido = :pedido AND c.codigo_cliente = p.codigo_cliente"));
    q.ParamByName(QStringLiteral("pedido"))->SetAsFloat(pedido);
    q.Open();
    // Closed before the result is tested, so both outcomes start from an empty grid and the query
    // can be opened again with the new order number.
    Q_Item_Pedido.Close();
    if (q.IsEmpty()) {
        // An order that is not there shows nothing rather than another order's items.
        lblCliente->SetCaption(QString());
        return;
    }
    lblCliente->SetCaption(q.FieldByName(QStringLiteral("razao_social"))->AsString());
    Q_Item_Pedido.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    Q_Item_Pedido.Open();
}
