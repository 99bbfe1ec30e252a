/*
 * Offers the free boxes of a product and turns the ticked ones into reservation rows.
 * IncluiReservaCaixa creates the form, opens its candidates, shows it modally and releases it; in
 * between, B_GravaClick walks Q_Selecao, inserts one row per tick, has the owner reload and
 * closes. The owner must implement TItemReserva, since the item's key comes from it.
 */
#include "sales/orders/U_DigitacaoPedidoDetalheReservaCaixa.h"

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa = nullptr;

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(ui::Component* owner,
                                                                             const QString& name)
    : TF_DigitacaoPedidoDetalheReservaSelecao(owner, name) {
    SetCaption(QStringLiteral("Detalhe - Seleção de Caixas"));
    btnPesquisar->SetCaption(QStringLiteral("&Pesquisar Caixa"));
    Coluna(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Caixa"), 100);
    Coluna(QStringLiteral("ID_PALLET"), QStringLiteral("Pallet"), 80);
    Coluna(QStringLiteral("DESCRICAO_CAMARA"), QStringLiteral("Câmara"), 170);
    auto* endereco = Coluna(QStringLiteral("DESCRICAO_ENDERECO"), QStringLiteral("Endereço"), 120);
    auto* producao = Coluna(QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Data Produção"), 110);
    producao->Properties.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    Coluna(QStringLiteral("DATA_VALIDADE"), QStringLiteral(" Data Validade"), 110)->Properties.DisplayFormat =
        QStringLiteral("dd/mm/yyyy");
    // Oldest production first, then address, the same order as the statement's ORDER BY.
    producao->SortIndex = 0;
    producao->SortOrder = ui::soAscending;
    endereco->SortIndex = 1;
    endereco->SortOrder = ui::soAscending;
    // The constant 0 makes each opening start with nothing ticked. The candidates are wrapped as X
    // so that the search can simply add its own WHERE.
    DefineSelecao(QStringLiteral("SELECT 0 SELECIONADO, X.*\n  FROM (%1) X").arg(SqlLotesReservaveis()),
                  QStringLiteral(" WHERE X.NUMERO_CAIXA LIKE :PESQUISA"),
                  QStringLiteral(" ORDER BY X.DATA_PRODUCAO, X.DESCRICAO_ENDERECO, X.ID_LOTE_ENTRADA"),
                  QStringLiteral("ID_LOTE_ENTRADA"));
}

// Cleared only if it still points here; a later dialog may have taken the variable over.
TF_DigitacaoPedidoDetalheReservaCaixa::~TF_DigitacaoPedidoDetalheReservaCaixa() {
    if (F_DigitacaoPedidoDetalheReservaCaixa == this) F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
}

// The question comes even with nothing ticked; "Yes" then inserts nothing, refreshes and closes.
void TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick(ui::Component&) {
    if (ui::MessageDlg(QStringLiteral("Deseja incluir as Caixas selecionados na reserva?"), ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    TItemReserva* item = Item();
    if (!item) return;
    // One statement serves all boxes with new values; date and user come from the database.
    data::Query insere(&Data_Base());
    insere.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.ITEM_RESERVA_CAIXA\n"
        "  (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA, DATA_RESERVA, USUARIO_RESERVA)\n"
        "VALUES (:SEQUENCIAL_ITEM_PEDIDO, :ID_LOTE_ENTRADA, SYSDATE, USER)"));
    Q_Selecao->DisableControls();
    try {
        // Every ticked box, however many the item needs; each is written at once. A failure leaves the
        // dialog open on what is still ticked.
        for (Q_Selecao->First(); !Q_Selecao->Eof(); Q_Selecao->Next()) {
            if (Q_Selecao->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1) continue;
            insere.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(item->ItemReserva());
            insere.ParamByName(QStringLiteral("ID_LOTE_ENTRADA"))
                ->SetValue(Q_Selecao->FieldByName(QStringLiteral("ID_LOTE_ENTRADA"))->Value());
            insere.ExecSQL();
            // Each box stands alone: if the third of five is refused, the first two stay reserved.
            Data_Base().CommitAtOnce();
        }
    } catch (...) {
        // The refused box wrote nothing; as the rows written at once, it leaves no transaction behind.
        Data_Base().CommitAtOnce();
        Q_Selecao->EnableControls();
        throw;
    }
    Q_Selecao->EnableControls();
    // After the commits, so the owner's queries read the new rows.
    item->AtualizaDadosReserva();
    Close();
}

void IncluiReservaCaixa(ui::Component* itemDialog, const QVariant& sequencialProduto) {
    auto* f = CriaForm<TF_DigitacaoPedidoDetalheReservaCaixa>(itemDialog);
    F_DigitacaoPedidoDetalheReservaCaixa = f;
    // Both ways out run this: the normal return after the modal loop and an exception while
    // opening or showing. The variable is reset before the form it points to is released.
    auto libera = [f] {
        if (F_DigitacaoPedidoDetalheReservaCaixa == f) F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
        f->Free();
    };
    try {
        f->AbreSelecao(sequencialProduto);
        f->ShowModal();
    } catch (...) {
        libera();
        throw;
    }
    libera();
}
