// "Remessa Formação Lote" of the detail screen: the links of the list's export items sold by lot to
// the lot NF-e their goods came from, by order and note; inserted through TF_FaturamentoRemessaFormacaoLote.

#include "core/U_DataModule_Library.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_FaturamentoRemessaFormacaoLote.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

// Prepares the query, its delete statement and its data source without opening anything;
// AbreRemessaFormacaoLote sets the parameter and opens it. It has to run before
// CriaPaginaRemessaFormacaoLote, which binds the grid to the source made here.
void TF_Faturamento_Detalhe_Romaneio::CriaConsultaRemessaFormacaoLote() {
    // QUANTIDADE_ENVIADA is the note's quantity of the material less what other order items
    // exported from it; the row's own export is not deducted. With 100 on the note, 30 taken by
    // others and 20 by this row, it shows 70, not 50. The left joins keep a link in the list even
    // when its customer, note or recipient is not found, so it can still be deleted.
    Q_ItemPedidoExportacao = NovaConsulta(QStringLiteral("Q_ItemPedidoExportacao"));
    // What each order item exported of a lot note, and what the note still holds for it.
    Q_ItemPedidoExportacao->SQL().SetText(QStringLiteral(
        "SELECT X.ID_ITEM_PEDIDO_EXPORTACAO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, "
        "(SELECT NVL(SUM(INF.QUANTIDADE), 0) FROM VELDA_NFE.ITEM_NOTA INF WHERE INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
        "  AND INF.CODIGO_MATERIAL = X.CODIGO_MATERIAL) - (SELECT NVL(SUM(O.QUANTIDADE_EXPORTADA), 0) "
        "  FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO O WHERE O.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA "
        "  AND O.CODIGO_MATERIAL = X.CODIGO_MATERIAL AND O.SEQUENCIAL_ITEM_PEDIDO <> X.SEQUENCIAL_ITEM_PEDIDO) "
        "QUANTIDADE_ENVIADA, X.QUANTIDADE_EXPORTADA, "
        "P.NUMERO_PEDIDO || ' - ' || C.RAZAO_SOCIAL QUEBRA_1_PEDIDO, "
        "'Formação Lote ' || ' - ' || NF.NUMERO_DOCUMENTO || ' - Série: ' || NF.SERIE || ' - Emissão: ' || "
        "TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') || ' -  Cliente:' || E.RAZAO_SOCIAL GRUPO_2_NOTA "
        "FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO X "
        "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = X.SEQUENCIAL_ITEM_PEDIDO "
        "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "LEFT JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = X.SEQUENCIAL_NOTA_SAIDA "
        "LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.SEQUENCIAL_PEDIDO, NF.NUMERO_DOCUMENTO, "
        "PR.CODIGO_PRODUTO"));
    // The form's atualizacoes_ list owns the object, and the member is just a plain pointer to it,
    // not to be deleted.
    upd_ItemPedidoExportacao =
        atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("upd_ItemPedidoExportacao"))).get();
    // Deleting is the one change this query can write back, as no insert or modify statement is
    // set. The OLD_ prefix takes the key as it was read.
    upd_ItemPedidoExportacao->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO"));
    // With cached updates a deletion stays in memory until ApplyUpdates sends it, which the delete
    // button does explicitly.
    Q_ItemPedidoExportacao->SetCachedUpdates(true);
    Q_ItemPedidoExportacao->SetUpdateObject(upd_ItemPedidoExportacao);
    // Set at each opening, when the fields are sure to exist.
    Q_ItemPedidoExportacao->AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"QUANTIDADE_ENVIADA", "QUANTIDADE_EXPORTADA"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.000"));
    };
    DS_ItemPedidoExportacao = NovaFonte(Q_ItemPedidoExportacao, QStringLiteral("DS_ItemPedidoExportacao"));
}

// The order matters here: the columns are created before the grouping looks them up by field name,
// and the click handlers are attached once the page is complete.
void TF_Faturamento_Detalhe_Romaneio::CriaPaginaRemessaFormacaoLote() {
    auto* botoes = new ui::Panel(this, QStringLiteral("pnlBotoesRemessaFormacaoLote"), tabRemessaFormacaoLote);
    botoes->SetAlign(ui::alRight);
    botoes->SetWidth(40);
    botoes->SetCaption(QString());
    // The owner is the form and the parent is the button panel, so both buttons share a size and
    // differ in their vertical position: 8 + 24 high + a gap of 4 gives the second one its 36.
    auto botao = [this, botoes](const QString& nome, const QString& texto, const QString& dica, int y) {
        auto* b = new ui::SpeedButton(this, nome, botoes);
        b->SetCaption(texto);
        b->SetHint(dica);
        b->SetBounds(8, y, 24, 24);
        return b;
    };
    btnInserirRemessaFormacaoLote = botao(QStringLiteral("btnInserirRemessaFormacaoLote"), QStringLiteral("+"),
                                          QStringLiteral("Inclui Remessa Formação Lote"), 8);
    btnExcluirRemessaFormacaoLote = botao(QStringLiteral("btnExcluirRemessaFormacaoLote"), QStringLiteral("-"),
                                          QStringLiteral("Exclui Remessa Formação Lote"), 36);
    grdRemessaFormacao = new ui::cxGrid(this, QStringLiteral("grdRemessaFormacao"), tabRemessaFormacaoLote);
    grdRemessaFormacao->SetAlign(ui::alClient);
    grdRemessaFormacaoDBTableView = new ui::GridTableView(this, QStringLiteral("grdRemessaFormacaoDBTableView"));
    auto& view = *grdRemessaFormacaoDBTableView;
    // The grid is for viewing only; links are added and removed through the two buttons.
    view.OptionsData.Editing = false;
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    // The first two fields become the group levels, and their titles are read as UTF-8 because of
    // the accents.
    const std::pair<const char*, const char*> colunas[] = {{"QUEBRA_1_PEDIDO", "Pedido:"},
                                                           {"GRUPO_2_NOTA", "NFe"},
                                                           {"CODIGO_PRODUTO", "Produto"},
                                                           {"DESCRICAO_PRODUTO", "Descrição"},
                                                           {"QUANTIDADE_ENVIADA", "Qtde Lote"},
                                                           {"QUANTIDADE_EXPORTADA", "Quantidade Exportado"}};
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn* col = view.CreateColumn(QStringLiteral("grdRemessaFormacao") + QString::fromLatin1(campo));
        col->DataBinding.FieldName = QString::fromLatin1(campo);
        col->Caption = QString::fromUtf8(titulo);
        // The QByteArray makes this a comparison of text; two plain char pointers would be
        // compared by address.
        col->Width = QByteArray(campo) == "DESCRICAO_PRODUTO" ? 260 : 120;
    }
    view.DataController.SetDataSource(DS_ItemPedidoExportacao);
    grdRemessaFormacao->Levels()->Add(QStringLiteral("grdRemessaFormacaoLevel1"))->SetGridView(grdRemessaFormacaoDBTableView);
    AgrupaRemessaFormacaoLote();
    btnInserirRemessaFormacaoLote->OnClick = [this](ui::Component& s) { btnInserirRemessaFormacaoLoteClick(s); };
    btnExcluirRemessaFormacaoLote->OnClick = [this](ui::Component& s) { btnExcluirRemessaFormacaoLoteClick(s); };
}

// By order, then by note, the group-by box hidden and every group open.
void TF_Faturamento_Detalhe_Romaneio::AgrupaRemessaFormacaoLote() {
    // The index is the nesting level, order outside and note inside. Expanding comes last, since
    // the groups have to exist before they can be opened.
    auto& view = *grdRemessaFormacaoDBTableView;
    view.OptionsView.GroupByBox = false;
    view.SetGroupIndex(view.GetColumnByFieldName(QStringLiteral("QUEBRA_1_PEDIDO")), 0);
    view.SetGroupIndex(view.GetColumnByFieldName(QStringLiteral("GRUPO_2_NOTA")), 1);
    view.ViewData.Expand(true);
}

void TF_Faturamento_Detalhe_Romaneio::AbreRemessaFormacaoLote() {
    // The query is closed first so that reopening reads the rows of the list now on screen. The
    // grouping is then applied again to the fresh rows.
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_ItemPedidoExportacao->Open();
    AgrupaRemessaFormacaoLote();
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick(ui::Component&) {
    auto* f = new TF_FaturamentoRemessaFormacaoLote(this);
    // The destructor runs however the method ends, even if ShowModal throws. It frees the dialog
    // first and then reads the links again, so whatever was inserted shows up.
    struct Libera {
        TF_Faturamento_Detalhe_Romaneio* tela;
        ui::Form* f;
        ~Libera() {
            f->Free();
            tela->AbreRemessaFormacaoLote();
        }
    } libera{this, f};
    // The dialog must know its list before it is shown, as ShowModal returns only after it has
    // been closed.
    f->FSequencialRomaneio = NumeroRomaneio();
    f->ShowModal();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick(ui::Component&) {
    // With the query closed or without rows there is nothing to delete, so the question is not
    // even asked.
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir o registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Three steps in this order: the row is marked as deleted, the DELETE is sent to the database,
    // and the transaction is committed. Stopping after the first would remove the row from the
    // screen alone.
    Q_ItemPedidoExportacao->Delete();
    Q_ItemPedidoExportacao->ApplyUpdates();
    Data_Base().CommitAtOnce({Q_ItemPedidoExportacao});
    AgrupaRemessaFormacaoLote();
}
