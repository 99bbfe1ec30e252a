/*
 * Shows the orders of one loading list in a grid, lets the user correct the pallet count of each,
 * and writes the result back. The query fills the grid, a typed count passes through
 * ValidaQuantidade, and B_GravaClick reads the counts from the grid's records and sends them with
 * UPDATE statements of its own, not through the query's cached edits. The sum goes to the list's
 * row and then to the callback. The constructor leaves q_pedidos closed: p_romaneio must be set
 * and the query opened by whoever creates the dialog.
 */
#include "sales/invoicing/U_ControlePallet.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

TF_ControlePallet::TF_ControlePallet(ui::Component* owner) : TF_Single_Form5(owner, QStringLiteral("F_ControlePallet")) {
    SetCaption(QStringLiteral("Controle Pallet's"));
    SetClientWidth(700);
    SetClientHeight(360);
    pedidos_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("q_pedidos"));
    q_pedidos = pedidos_.get();
    // The stored count, else the distinct expedition pallets holding the order's boneless boxes.
    q_pedidos->SQL().SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, SUBSTR(C.RAZAO_SOCIAL, 1, 60) RAZAO_SOCIAL, "
        "SUBSTR(C.CIDADE, 1, 30) CIDADE, "
        "CASE WHEN NVL(P.QUANTIDADE_PALLET, 0) <> 0 THEN P.QUANTIDADE_PALLET ELSE "
        "  (SELECT COUNT(DISTINCT LE.ID_PALLET_EXPEDICAO) FROM VELDA_VEN.ITEM_PEDIDO I "
        "     JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "     JOIN VELDA_VEN.ITEM_PEDIDO_LOTE IL ON IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
        "     JOIN VELDA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE "
        "    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.TIPO_CLASSIFICACAO = 'CSO') END QUANTIDADE_PALLET "
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "WHERE P.SEQUENCIAL_ROMANEIO = :p_romaneio ORDER BY P.SEQUENCIAL_PEDIDO"));
    // Edits stay in memory; only "Grava" writes.
    q_pedidos->SetCachedUpdates(true);
    // fonte_ is declared after pedidos_ in the class, so it is destroyed first and the source is
    // gone before the query it points to. Keep that order in the header.
    fonte_ = std::make_unique<data::DataSource>(q_pedidos, QStringLiteral("ds_pedidos"));
    ds_pedidos = fonte_.get();

    B_Grava = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar"));
    B_Grava->OnClick = [this](ui::Component& s) { B_GravaClick(s); };
    ToolBar1->Arrange();

    grdPedidos = new ui::cxGrid(this, QStringLiteral("grdPedidos"), this);
    grdPedidos->SetAlign(ui::alClient);
    grdPedidosDBTableView1 = new ui::GridTableView(this, QStringLiteral("grdPedidosDBTableView1"));
    auto& view = *grdPedidosDBTableView1;
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    view.OptionsView.GroupByBox = false;
    view.OptionsView.Footer = true;
    const std::pair<const char*, const char*> colunas[] = {{"SEQUENCIAL_PEDIDO", "Pedido"}, {"CODIGO_CLIENTE", "Cliente"},
                                                           {"RAZAO_SOCIAL", "Razão Social"}, {"CIDADE", "Cidade"},
                                                           {"QUANTIDADE_PALLET", "Qtde. Pallet"}};
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn* col = view.CreateColumn(QStringLiteral("grdPedidosDBTableView1") + QString::fromLatin1(campo));
        col->DataBinding.FieldName = QString::fromLatin1(campo);
        col->Caption = QString::fromUtf8(titulo);
        // The QByteArray makes this a comparison of text; two plain char pointers would be
        // compared by address.
        col->Width = QByteArray(campo) == "RAZAO_SOCIAL" ? 250 : 90;
        col->Options.Editing = QByteArray(campo) == "QUANTIDADE_PALLET";
    }
    ui::GridColumn* pallets = view.GetColumnByFieldName(QStringLiteral("QUANTIDADE_PALLET"));
    // The typed value arrives by reference, so ValidaQuantidade can replace it. The error text and
    // the flag are left untouched, which means nothing is refused through them.
    pallets->Properties.OnValidate = [this](ui::GridColumnCore*, QVariant& valor, QString&, bool&) {
        ValidaQuantidade(valor);
    };
    view.DataController.Summary.AddFooterItem(pallets, ui::skSum, QStringLiteral("##,##00"));
    // Selection is tested first, so a selected cell of the pallet column takes the selection
    // colours and not the column's own.
    view.OnCustomDrawCell = [pallets](ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
        if (a.ViewInfo.Selected) {
            a.Canvas.Brush.Color = ui::RGB(10, 36, 106);
            a.Canvas.Font.Color = ui::clWhite;
        } else if (a.ViewInfo.Column == pallets) {
            a.Canvas.Brush.Color = ui::clInfoBk;
        }
    };
    view.DataController.SetDataSource(ds_pedidos);
    grdPedidos->Levels()->Add(QStringLiteral("grdPedidosLevel1"))->SetGridView(grdPedidosDBTableView1);
    Create();
}

TF_ControlePallet::~TF_ControlePallet() = default;

// With the grid active, Enter skips the base handler and key keeps its value; other keys, and
// Enter in other controls, go on to the base form.
void TF_ControlePallet::FormKeyPress(ui::Control& sender, QChar& key) {
    if (key == QChar(13) && ActiveControl() == grdPedidos) return;
    TF_Single_Form5::FormKeyPress(sender, key);
}

// Counts the current order's item rows by product class. The left joins repeat an item for each of
// its lots, so the two sums tell only whether a class is present, not how many items there are.
void TF_ControlePallet::ValidaQuantidade(QVariant& valor) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Classificacao"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(DECODE(PR.TIPO_CLASSIFICACAO, 'CSO', 1, 0)), 0) QTDE_CSO, "
        "NVL(SUM(DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 1, 0)), 0) QTDE_CCO FROM VELDA_VEN.ITEM_PEDIDO I "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "LEFT JOIN VELDA_VEN.ITEM_PEDIDO_LOTE IL ON IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
        "LEFT JOIN VELDA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE "
        "WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(q_pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    q.Open();
    // One bone-in item with three lots gives QTDE_CSO 0 and QTDE_CCO 3, and the count is turned to
    // zero. A single CSO row is enough to let the typed count through, and an order without items
    // gives 0 and 0 and passes as well.
    if (q.FieldByName(QStringLiteral("QTDE_CSO"))->AsInteger() == 0 &&
        q.FieldByName(QStringLiteral("QTDE_CCO"))->AsInteger() > 0) {
        valor = QStringLiteral("0");
        ui::MessageDlg(QStringLiteral("Atenção! Não é permitido informar quantidade de pallets em pedidos que possuam "
                                      "apenas Produtos Carne com Osso!"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // Asked, not refused: "Grava" skips the order.
    if (valor.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() <= 0)
        ui::MessageDlg(QStringLiteral("Informe um valor maior que zero!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

// The orders' counts and the list's total in one transaction: a failure stores none of them and
// leaves the dialog open.
void TF_ControlePallet::B_GravaClick(ui::Component& sender) {
    data::Query& q = *q_pedidos;
    // A row still being edited is posted to the cache first, so its count is part of what is
    // saved.
    if (q.State() == data::dsEdit || q.State() == data::dsInsert) q.Post();
    data::Database& banco = Data_Base();
    // Only a transaction started here is committed or rolled back here. Inside one that was
    // already open the updates join it, and the rethrown exception leaves the decision to its
    // owner.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    int total = 0;
    try {
        data::Query pedido(&banco, QStringLiteral("Q_AtualizaPedido"));
        pedido.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PALLET = :QUANTIDADE WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
        auto& linhas = grdPedidosDBTableView1->DataController;
        const int colPedido = grdPedidosDBTableView1->GetColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
        const int colPallet = grdPedidosDBTableView1->GetColumnByFieldName(QStringLiteral("QUANTIDADE_PALLET"))->Index();
        // The loop runs over the filtered records, so an order hidden by a grid filter is neither
        // updated nor summed.
        for (int i = 0; i < linhas.FilteredRecordCount(); ++i) {
            const int registro = linhas.FilteredRecordIndex(i);
            const int quantidade = linhas.Values(registro, colPallet).toInt();
            // Counts of 4, 0 and 3 update two orders and give a total of 7; the order with 0 keeps
            // the count it has in the table. An empty cell converts to 0 and is skipped too.
            if (quantidade <= 0) continue;
            total += quantidade;
            pedido.ParamByName(QStringLiteral("QUANTIDADE"))->SetAsInteger(quantidade);
            pedido.ParamByName(QStringLiteral("PEDIDO"))->SetValue(linhas.Values(registro, colPedido));
            pedido.ExecSQL();
        }
        if (total > 0) {
            data::Query romaneio(&banco, QStringLiteral("Q_AtualizaRomaneio"));
            romaneio.SQL().SetText(QStringLiteral(
                "UPDATE VELDA_VEN.ROMANEIO SET QUANTIDADE_PALLET = :QUANTIDADE WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
            romaneio.ParamByName(QStringLiteral("QUANTIDADE"))->SetAsInteger(total);
            // Every row comes from the same list, because the query selects by p_romaneio, so the
            // current row serves whichever it is.
            romaneio.ParamByName(QStringLiteral("ROMANEIO"))
                ->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
            romaneio.ExecSQL();
        }
        if (propria && banco.InTransaction()) banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
    // Runs after the commit, so a failed save does not reach the callback. The test on
    // vAtualizaQtde is needed because calling an empty std::function throws. With a total of zero
    // the dialog closes without telling the caller.
    if (total > 0 && vAtualizaQtde) vAtualizaQtde(sender, total);
    B_Sair->Click();
}
