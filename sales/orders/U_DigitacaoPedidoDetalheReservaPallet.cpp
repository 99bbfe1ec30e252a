/*
 * Lets the user tick whole pallets of one product and reserves them for an order item, oldest
 * production first. The constructor defines the grid columns and hands the candidate query to the
 * selection base class; IncluiReservaPallet then opens the candidates for one product and runs the
 * form modally. On confirmation B_GravaClick walks the same Q_Selecao rows, inserting and
 * committing one reservation per ticked pallet until the item's missing quantity is covered. The
 * global pointer refers to the dialog while it lives, and both the release path and the destructor
 * reset it.
 */
#include "sales/orders/U_DigitacaoPedidoDetalheReservaPallet.h"

#include <cmath>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet = nullptr;

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(ui::Component* owner,
                                                                               const QString& name)
    : TF_DigitacaoPedidoDetalheReservaSelecao(owner, name) {
    SetCaption(QStringLiteral("Detalhe - Seleção de Pallet"));
    btnPesquisar->SetCaption(QStringLiteral("&Pesquisar Pallet"));
    Coluna(QStringLiteral("ID_PALLET"), QStringLiteral("Pallet"), 80);
    Coluna(QStringLiteral("DESCRICAO_CAMARA"), QStringLiteral("Câmara"), 170);
    auto* endereco = Coluna(QStringLiteral("DESCRICAO_ENDERECO"), QStringLiteral("Endereço"), 120);
    auto* producao = Coluna(QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Menor Data Produção"), 130);
    producao->Properties.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    Coluna(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Menor Data Validade"), 130)->Properties.DisplayFormat =
        QStringLiteral("dd/mm/yyyy");
    Coluna(QStringLiteral("QUANTIDADE"), QStringLiteral("Disponível"), 80);
    // Production date and then address repeat the leading keys of the query's ORDER BY, so the
    // grid opens in the order in which B_GravaClick consumes the rows.
    producao->SortIndex = 0;
    producao->SortOrder = ui::soAscending;
    endereco->SortIndex = 1;
    endereco->SortOrder = ui::soAscending;
    // One row per pallet: the earliest dates of its batches and what it holds of the product (the batches'
    // quantities for a product moved by quantity, else one per box).
    DefineSelecao(
        QStringLiteral(
            "SELECT 0 SELECIONADO, T.*\n"
            "  FROM (SELECT X.ID_PALLET, X.SEQUENCIAL_PRODUTO, X.ID_CAMARA, X.DESCRICAO_CAMARA,\n"
            "               X.ID_ENDERECO_ALMOXARIFADO, X.DESCRICAO_ENDERECO, MIN(X.DATA_PRODUCAO) DATA_PRODUCAO,\n"
            "               MIN(X.DATA_VALIDADE) DATA_VALIDADE,\n"
            "               SUM(CASE WHEN X.FORMA_MOVIMENTACAO = 'L' THEN X.QUANTIDADE ELSE 1 END) QUANTIDADE\n"
            "          FROM (%1) X\n"
            "         GROUP BY X.ID_PALLET, X.SEQUENCIAL_PRODUTO, X.ID_CAMARA, X.DESCRICAO_CAMARA,\n"
            "                  X.ID_ENDERECO_ALMOXARIFADO, X.DESCRICAO_ENDERECO) T")
            .arg(SqlLotesReservaveis()),
        QStringLiteral(" WHERE TO_CHAR(T.ID_PALLET) LIKE :PESQUISA"),
        QStringLiteral(" ORDER BY T.DATA_PRODUCAO, T.DESCRICAO_ENDERECO, T.ID_PALLET"), QStringLiteral("ID_PALLET"));
}

// The comparison with this keeps the destruction of one dialog from erasing a pointer that already
// refers to another.
TF_DigitacaoPedidoDetalheReservaPallet::~TF_DigitacaoPedidoDetalheReservaPallet() {
    if (F_DigitacaoPedidoDetalheReservaPallet == this) F_DigitacaoPedidoDetalheReservaPallet = nullptr;
}

// With 100 still missing and ticked pallets of 60, 30 and 40, it writes 60, 30 and 10; the
// remainder then falls to -30 and the loop stops at the next row.
void TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick(ui::Component&) {
    if (ui::MessageDlg(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    TItemReserva* item = Item();
    if (!item) return;
    // Whatever was written stays (each pallet at once); the item's totals are refreshed and the dialog
    // closes also when an insert fails, whose error then reaches the error dialog.
    auto termina = [this, item] {
        item->AtualizaDadosReserva();
        Close();
    };
    // When the item is already covered, the result is zero or less: the loop ends on its first
    // row, nothing is inserted, and the dialog still refreshes the item and closes.
    double restante =
        TruncaDecimais(0, item->QuantidadeItemReserva()) - TruncaDecimais(0, item->TotalReserva());
    data::Query insere(&Data_Base());
    insere.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.ITEM_RESERVA_PALLET\n"
        "  (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, DATA_RESERVA, USUARIO_RESERVA, QUANTIDADE_RESERVADA)\n"
        "VALUES (:SEQUENCIAL_ITEM_PEDIDO, :ID_PALLET, SYSDATE, USER, :QUANTIDADE_RESERVADA)"));
    // The loop moves the cursor the grid is bound to, so the controls are detached meanwhile; both
    // the normal and the failing path must attach them again.
    Q_Selecao->DisableControls();
    try {
        // In the candidates' own order; the last pallet reserved covers only what is still missing.
        for (Q_Selecao->First(); !Q_Selecao->Eof(); Q_Selecao->Next()) {
            if (restante <= 0) break;
            if (Q_Selecao->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1) continue;
            const double quantidade = Q_Selecao->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            insere.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetValue(item->ItemReserva());
            insere.ParamByName(QStringLiteral("ID_PALLET"))
                ->SetValue(Q_Selecao->FieldByName(QStringLiteral("ID_PALLET"))->Value());
            // The comparison uses three decimals, so a difference beyond them counts as equal and
            // the pallet's own quantity is written.
            insere.ParamByName(QStringLiteral("QUANTIDADE_RESERVADA"))
                ->SetAsFloat(ComparaDecimais(3, quantidade, restante) <= 0 ? quantidade : restante);
            insere.ExecSQL();
            Data_Base().CommitAtOnce();
            // The pallet's whole quantity is deducted even when only part of it was reserved,
            // which takes the remainder to zero or below and ends the loop.
            restante -= TruncaDecimais(0, quantidade);
        }
    } catch (...) {
        // The refused pallet wrote nothing; as the rows written at once, it leaves no transaction behind.
        Data_Base().CommitAtOnce();
        Q_Selecao->EnableControls();
        termina();
        throw;
    }
    Q_Selecao->EnableControls();
    termina();
}

void IncluiReservaPallet(ui::Component* itemDialog, const QVariant& sequencialProduto) {
    auto* f = CriaForm<TF_DigitacaoPedidoDetalheReservaPallet>(itemDialog);
    F_DigitacaoPedidoDetalheReservaPallet = f;
    // Shared by the normal and the failing exit. The global is reset before Free, so it does not
    // refer to a form that is being released.
    auto libera = [f] {
        if (F_DigitacaoPedidoDetalheReservaPallet == f) F_DigitacaoPedidoDetalheReservaPallet = nullptr;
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
