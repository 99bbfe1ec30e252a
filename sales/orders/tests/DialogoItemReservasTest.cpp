// The item dialog's group " Reservas ", reached as the user does: "Altera" on item 5101 of order 1051 (10 units
// of COSTELA, pallet 2302 with 4 boxes already reserved, 07_reservas_itens.sql), the "Critério Expedição" tab,
// its totals, the pallet and box buttons with their selection dialogs, and the exclusions.

#include <QFile>

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/orders/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "sales/orders/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

// The tests drive the dialog through user clicks and check each step twice: on the screen
// (captions, datasets) and in the stored rows, which are read straight from the tables.
class DialogoItemReservas : public DialogoItemTeste {
  protected:
    // The base constructor has already run its own script, so these rows are added to that data.
    // Everything must be in place before a test opens the dialog, and so must the user setting,
    // because each test starts on the tab named after it.
    DialogoItemReservas() {
        QFile f(hostdb::Connection::dataDirectory() + QLatin1String("/demo/07_reservas_itens.sql"));
        f.open(QIODevice::ReadOnly);
        conexao->runScript(QString::fromUtf8(f.readAll()));
        conexao->commit();
        Usuario("VISUALIZA_CRITERIO_EXPEDICAO = 1");
    }
    // Ticks the candidates whose key is among `chaves` and reserves them, answering the question Yes.
    void Reserva(TF_DigitacaoPedidoDetalheReservaSelecao& s, const QString& chave, const QList<int>& chaves) {
        auto* v = s.cxGridSelecaoDBTV;
        // A row's place in the view can differ from its place in the data: the key is looked up
        // through RecordIndex, while the click takes the view position i.
        for (int i = 0; i < v->ViewData.RecordCount(); ++i)
            if (chaves.contains(v->Core()->Rows()->Value(v->ViewData.Records(i).RecordIndex(), chave).toInt())) {
                // A key that matches no candidate is skipped without a failure here, so the caller
                // has to check the stored rows afterwards.
                EXPECT_TRUE(ui::testing::UserClickCell(*v->Core(), i, 0));
            }
        // The answer is prepared before the click, because the question comes up while the click
        // is still being handled.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*s.B_Grava);
    }
    // Gives the item's rows as one text, columns joined by ':' and rows by a space, as in
    // "1201:3:DEMO 1202:3:DEMO". Sorting by the first column keeps the text the same from run to
    // run; no rows give "".
    QString Reservas(const char* tabela, const char* colunas) {
        auto st = conexao->prepare(QStringLiteral("SELECT %1 FROM VELDA_VEN.%2 WHERE SEQUENCIAL_ITEM_PEDIDO = 5101 "
                                                  "ORDER BY 1")
                                       .arg(QLatin1String(colunas), QLatin1String(tabela)));
        st->execute();
        QStringList l;
        while (st->next()) {
            QStringList c;
            for (int i = 0; i < st->columnCount(); ++i) c << st->value(i).toString();
            l << c.join(u':');
        }
        return l.join(u' ');
    }
};

TEST_F(DialogoItemReservas, PalletsAndBoxesAreReservedFromTheItemsGroupAndItsTotalsFollow) {
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao));
        EXPECT_EQ(p.gbReserva->Caption(), " Reservas ");
        EXPECT_EQ(p.lblTotalItem->Caption(), "10");
        // 10 units less the 4 on pallet 2302 leave 6, shown with two digits; when nothing is
        // missing the caption is a single "0".
        EXPECT_EQ(p.lblFaltam->Caption(), "06");
        EXPECT_EQ(p.Q_ReservaPallet->RecordCount(), 1);
        EXPECT_EQ(p.B_IncluiReservaPallet->Hint(), "Inclui Itens Pedido");
        EXPECT_EQ(p.B_ExcluiReservaPallet->Hint(), "Exclui Itens Pedido");
        // Pallets of 3 and 5 for the 6 still missing: 3 and 3.
        bool mostrou = false;
        // The handler is registered before the click that opens the selection, and its
        // expectations run only if that dialog appears. The flag makes a dialog that never opened
        // fail the test.
        dialogs.OnModal("TF_DigitacaoPedidoDetalheReservaPallet", [&](ui::Form& f) {
            mostrou = true;
            EXPECT_EQ(f.Owner(), &p);
            Reserva(static_cast<TF_DigitacaoPedidoDetalheReservaSelecao&>(f), "ID_PALLET", {1201, 1202});
            return int(f.ModalResult());
        });
        ASSERT_TRUE(ui::testing::UserClick(*p.B_IncluiReservaPallet));
        EXPECT_TRUE(mostrou);
        // 1201 brings the missing 6 down to 3, so 1202 gives only 3 of its 5, and 4 + 3 + 3 fills
        // the 10 units.
        EXPECT_EQ(Reservas("ITEM_RESERVA_PALLET", "ID_PALLET, QUANTIDADE_RESERVADA, USUARIO_RESERVA"),
                  "1201:3:DEMO 1202:3:DEMO 2302:4:DEMO");
        EXPECT_EQ(p.lblFaltam->Caption(), "0");
        EXPECT_EQ(p.Q_ReservaPallet->RecordCount(), 3);
        // Two boxes more, whatever the item misses.
        dialogs.OnModal("TF_DigitacaoPedidoDetalheReservaCaixa", [&](ui::Form& f) {
            EXPECT_EQ(f.Owner(), &p);
            Reserva(static_cast<TF_DigitacaoPedidoDetalheReservaSelecao&>(f), "ID_LOTE_ENTRADA", {91009, 91010});
            return int(f.ModalResult());
        });
        ASSERT_TRUE(ui::testing::UserClick(*p.B_IncluiReservaCaixa));
        EXPECT_EQ(Reservas("ITEM_RESERVA_CAIXA", "ID_LOTE_ENTRADA"), "91009 91010");
        EXPECT_EQ(p.Q_ReservaCaixa->RecordCount(), 2);
        // Now 10 on pallets and 2 in boxes are reserved for 10 units; the surplus still shows as
        // "0", not as a negative number.
        EXPECT_EQ(p.lblFaltam->Caption(), "0");
        EXPECT_TRUE(p.RenderToPng(Png("TF_DigitacaoPedidoDetalheProduto_Reservas")));

        // "Deseja excluir o Pallet da reserva?": No keeps it, Yes takes the current one out.
        ASSERT_TRUE(p.Q_ReservaPallet->Locate("ID_PALLET", 2302));
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*p.B_ExcluiReservaPallet);
        EXPECT_EQ(dialogs.LastMessage()->text, "Deseja excluir o Pallet da reserva?");
        EXPECT_EQ(p.Q_ReservaPallet->RecordCount(), 3);
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*p.B_ExcluiReservaPallet);
        EXPECT_EQ(p.Q_ReservaPallet->RecordCount(), 2);
        // 6 of the pallets and 2 boxes: 2 missing.
        EXPECT_EQ(p.lblFaltam->Caption(), "02");
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*p.B_ExcluiReservaCaixa);
        EXPECT_EQ(dialogs.LastMessage()->text, "Deseja excluir a Caixa da reserva?");
        // One box went with the confirmed question: 10 - 6 - 1 leaves 3.
        EXPECT_EQ(p.lblFaltam->Caption(), "03");
    });
    // The reservations stay although the item was left without saving.
    EXPECT_EQ(Reservas("ITEM_RESERVA_PALLET", "ID_PALLET"), "1201 1202");
    // COUNT(*) always returns one row, so the text is just the number: two boxes added, one taken
    // out.
    EXPECT_EQ(Reservas("ITEM_RESERVA_CAIXA", "COUNT(*)"), "1");
}

TEST_F(DialogoItemReservas, AFullyReservedItemReservesNothingMore) {
    // Pallet 2302 alone now covers the 10 units, so nothing is missing when the dialog opens.
    Sql("UPDATE VELDA_VEN.ITEM_RESERVA_PALLET SET QUANTIDADE_RESERVADA = 10 WHERE ID_PALLET = 2302");
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao));
        EXPECT_EQ(p.lblFaltam->Caption(), "0");
        dialogs.OnModal("TF_DigitacaoPedidoDetalheReservaPallet", [&](ui::Form& f) {
            Reserva(static_cast<TF_DigitacaoPedidoDetalheReservaSelecao&>(f), "ID_PALLET", {1201});
            // The selection has to close with a result even though it had nothing to reserve.
            EXPECT_NE(f.ModalResult(), ui::mrNone);
            return int(f.ModalResult());
        });
        ASSERT_TRUE(ui::testing::UserClick(*p.B_IncluiReservaPallet));
    });
    EXPECT_EQ(Reservas("ITEM_RESERVA_PALLET", "ID_PALLET"), "2302");
}

}  // namespace
