// The item dialog's group " Reservas " on the "Critério Expedição" tab: the pallets and boxes the item
// reserved, how much of it is still missing, and the buttons that reserve more (the selection dialogs) or
// take one out. Reservations are written at once, apart from the item's save.

#include <functional>

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/SemSegundoClique.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "sales/orders/U_DigitacaoPedidoDetalheReservaPallet.h"

// Builds the reservation group inside the given tab and gives the selection dialogs their way back
// into the item. The query holder reservas_ comes first because the grids bind to its data
// sources, and nothing is opened here: grids and totals stay empty until AtualizaDadosReserva runs
// with an item. The box include button opens a modal dialog that refreshes this one itself, while
// the exclude buttons delete through reservas_ and refresh from here. TotalReserva and the exclude
// handlers use reservas_ unchecked, so CriaReservas must have run before them.
void TF_DigitacaoPedidoDetalheProduto::CriaReservas(ui::Control* aba) {
    reservas_ = std::make_unique<TReservasItemPedido>();
    // Borrowed pointers: reservas_ owns the queries, and these dangle once it is destroyed or
    // replaced.
    Q_ReservaPallet = reservas_->Q_ReservaPallet;
    Q_ReservaCaixa = reservas_->Q_ReservaCaixa;
    Q_Reserva = reservas_->Q_Reserva;

    gbReserva = new ui::GroupBox(this, QStringLiteral("gbReserva"), aba);
    gbReserva->SetCaption(QStringLiteral(" Reservas "));
    gbReserva->SetBounds(8, 298, 690, 194);  // ends inside its tab
    // The four buttons share a row 60 wide each: the pallet pair starts at 8 and the box pair at
    // 350, the left edges of their grids.
    auto botao = [this](const char* nome, const char* titulo, const char* dica, int x) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), gbReserva);
        b->SetCaption(QString::fromUtf8(titulo));
        b->SetHint(QString::fromUtf8(dica));
        b->SetBounds(x, 16, 60, 22);
        return b;
    };
    B_IncluiReservaPallet = botao("B_IncluiReservaPallet", "Pallet +", "Inclui Itens Pedido", 8);
    B_ExcluiReservaPallet = botao("B_ExcluiReservaPallet", "Pallet -", "Exclui Itens Pedido", 70);
    B_IncluiReservaCaixa = botao("B_IncluiReservaCaixa", "Caixa +", "Inclui Itens Pedido", 350);
    B_ExcluiReservaCaixa = botao("B_ExcluiReservaCaixa", "Caixa -", "Exclui Itens Pedido", 412);
    auto rotulo = [this](const char* nome, const char* texto, int x, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), gbReserva);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, 19, w, 17);
        return l;
    };
    rotulo("lblTituloTotalItem", "Total do Ítem:", 500, 80);
    // Starts empty; Atualiza writes the text through this pointer, whereas the title labels are
    // fixed and need no pointer.
    lblTotalItem = rotulo("lblTotalItem", "", 580, 30);
    rotulo("lblTituloFaltam", "Faltam:", 614, 44);
    lblFaltam = rotulo("lblFaltam", "", 658, 28);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    // Both grids are 330 wide: 8 + 330 = 338 clears the second at 350, which ends at 680 inside
    // the group's 690. They are read-only, so reservations change through the buttons alone.
    auto grade = [this](const char* nome, data::DataSource* fonte, int x, std::initializer_list<Coluna> colunas) {
        auto* g = new ui::DBGrid(this, QLatin1String(nome), gbReserva);
        g->SetBounds(x, 42, 330, 146);
        g->SetDataSource(fonte);
        g->SetReadOnly(true);
        for (const Coluna& col : colunas) {
            auto* c = g->Columns.Add();
            c->FieldName = QLatin1String(col.campo);
            c->Title.Caption = QString::fromUtf8(col.titulo);
            c->Width = col.largura;
        }
        return g;
    };
    DBGridReservaPallet = grade("DBGridReservaPallet", reservas_->DSQ_ReservaPallet, 8,
                                {{"ID_PALLET", "Pallet", 45}, {"DESCRICAO_CAMARA", "Câmara", 85},
                                 {"DESCRICAO_ENDERECO", "Endereço", 80}, {"QUANTIDADE", "Qtde.", 40},
                                 {"QUANTIDADE_RESERVADA", "Reserva", 50}});
    DBGridReservaCaixa = grade("DBGridReservaCaixa", reservas_->DSQ_ReservaCaixa, 350,
                               {{"ID_LOTE_ENTRADA", "Número Caixa", 80}, {"ID_PALLET", "Pallet", 45},
                                {"DESCRICAO_CAMARA", "Câmara", 85}, {"DESCRICAO_ENDERECO", "Endereço", 80}});
    B_IncluiReservaPallet->OnClick = [this](ui::Component& s) { B_IncluiReservaPalletClick(s); };
    B_ExcluiReservaPallet->OnClick = [this](ui::Component& s) { B_ExcluiReservaPalletClick(s); };
    B_IncluiReservaCaixa->OnClick = [this](ui::Component& s) { B_IncluiReservaCaixaClick(s); };
    B_ExcluiReservaCaixa->OnClick = [this](ui::Component& s) { B_ExcluiReservaCaixaClick(s); };
}

// Without an item this is an invalid QVariant, not a key of 0.
QVariant TF_DigitacaoPedidoDetalheProduto::ItemReserva() const {
    return Item() ? Item()->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value() : QVariant();
}

double TF_DigitacaoPedidoDetalheProduto::QuantidadeItemReserva() const {
    return Item() ? Item()->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() : 0;
}

// The total as of the last refresh, not a fresh count; 0 while Q_Reserva is closed.
double TF_DigitacaoPedidoDetalheProduto::TotalReserva() const {
    return reservas_->TotalReserva();
}

// Without an item the grids and labels keep what they last showed.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    if (!Item()) return;
    reservas_->Atualiza(ItemReserva(), QuantidadeItemReserva(), lblTotalItem, lblFaltam);
}

// The item is tested before the lambda, which dereferences it.
void TF_DigitacaoPedidoDetalheProduto::B_IncluiReservaPalletClick(ui::Component&) {
    if (!Item()) return;
    SemSegundoClique(*B_IncluiReservaPallet, [this] {
        IncluiReservaPallet(this, Item()->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    });
}

// False means an empty grid or a declined question; nothing changed then, so nothing is reloaded.
void TF_DigitacaoPedidoDetalheProduto::B_ExcluiReservaPalletClick(ui::Component&) {
    if (reservas_->ExcluiPallet()) AtualizaDadosReserva();
}

// Only the product is passed, to choose the candidates; the dialog asks its owner for the item's
// key through ItemReserva.
void TF_DigitacaoPedidoDetalheProduto::B_IncluiReservaCaixaClick(ui::Component&) {
    if (!Item()) return;
    SemSegundoClique(*B_IncluiReservaCaixa, [this] {
        IncluiReservaCaixa(this, Item()->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    });
}

// A live box counts as one, so deleting it lowers the reserved total by 1 at the refresh.
void TF_DigitacaoPedidoDetalheProduto::B_ExcluiReservaCaixaClick(ui::Component&) {
    if (reservas_->ExcluiCaixa()) AtualizaDadosReserva();
}
