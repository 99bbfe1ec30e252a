// Box and pallet reservations of an order item: the selection dialogs "Detalhe - Seleção de Pallet" and
// "Detalhe - Seleção de Caixas" opened as the item dialog's include buttons open them, the candidates they
// offer, the search, the ticks, "&Reservar" with its question, the reservation rows and the item's
// "Faltam:", a second reservation refused by the database, and the exclude buttons of the item's group.
//
// The demo's cold stock (07_reservas_itens.sql) with the server clock fixed: item 5101 of order 1051,
// 10 units of COSTELA (103), already has pallet 2302 (4 boxes) reserved. Offered pallets of 103: 1201
// (3 boxes, 3 days old, R01-N01-P01), 1202 (5, 2 days, R01-N01-P02), 2300 (4, 2 days, chamber 02) and
// 2301 (3, 1.5 days, chamber 02, one of them printed an hour ago and still incubating); 4120 (open picking
// occurrence), 3001 (quarantine chamber) and 4001 (picking chamber) are never offered.

#include <QDir>
#include <QFile>

#include "core/U_Erro.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "sales/orders/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// The part of the item dialog the selection dialogs talk to: the item's key and quantity, its group
// " Reservas " (queries and the two totals) and the refresh they call.
class TF_ItemReservaTeste : public ui::Form, public TItemReserva {
  public:
    // The labels must exist before the refresh at the end writes their captions. That refresh
    // already counts as one, so a new form starts with atualizacoes at 1.
    TF_ItemReservaTeste(const QVariant& item, double quantidade)
        : ui::Form(nullptr, QStringLiteral("F_ItemReservaTeste")), item_(item), quantidade_(quantidade) {
        lblTotalItem = new ui::Label(this, QStringLiteral("lblTotalItem"), this);
        lblFaltam = new ui::Label(this, QStringLiteral("lblFaltam"), this);
        AtualizaDadosReserva();
    }
    QVariant ItemReserva() const override { return item_; }
    double QuantidadeItemReserva() const override { return quantidade_; }
    // Taken from the same object that fills the labels, so the dialogs and the captions work from
    // one source.
    double TotalReserva() const override { return reservas.TotalReserva(); }
    // Counts the call before refilling the queries and both labels, which lets a test tell whether
    // a dialog asked for a refresh at all.
    void AtualizaDadosReserva() override {
        ++atualizacoes;
        reservas.Atualiza(item_, quantidade_, lblTotalItem, lblFaltam);
    }

    // Public so that tests can read the two reservation queries and call the exclude actions
    // directly.
    TReservasItemPedido reservas;
    ui::Label* lblTotalItem;
    ui::Label* lblFaltam;
    int atualizacoes = 0;

  private:
    QVariant item_;
    double quantidade_;
};

// Fixture for everything below. A dialog is modal, so a test passes its actions as a lambda to
// NoPallet or NaCaixa, which run it while the dialog is shown and return after it has closed.
// Inside the lambda the helpers click and type as a user would; afterwards the tests read the
// reservation rows, the item's captions and the trapped errors.
class Reservas : public PedidoTeste {
  protected:
    // The order matters: the item form queries its reservations in its constructor, so the demo
    // rows must be loaded and the error trap set before it is created.
    void SetUp() override {
        PedidoTeste::SetUp();
        CarregaDemo({"/demo/03_itens_pedido.sql", "/demo/07_reservas_itens.sql"});
        CapturaErros();
        item = std::make_unique<TF_ItemReservaTeste>(5101, 10);
    }
    // The item form goes first, while the error trap and the base fixture its queries rely on are
    // still in place.
    void TearDown() override {
        item.reset();
        LiberaErros();
        PedidoTeste::TearDown();
    }

    // The rows the grid shows, in its order: the fields asked for of each, ":"-joined, blank-separated.
    static QString Linhas(TF_DigitacaoPedidoDetalheReservaSelecao& d, const QStringList& campos) {
        QStringList linhas;
        auto* v = d.cxGridSelecaoDBTV;
        // Goes through the records of the view and not the dataset, so a column filter shortens
        // the result. RecordIndex leads from the shown position back to the data row.
        for (int i = 0; i < v->ViewData.RecordCount(); ++i) {
            QStringList valores;
            for (const QString& campo : campos)
                valores << v->Core()->Rows()->Value(v->ViewData.Records(i).RecordIndex(), campo).toString();
            linhas << valores.join(u':');
        }
        return linhas.join(u' ');
    }
    // Ticks (or unticks) the row whose `campo` is `valor` with a click in its check cell.
    static void Marca(TF_DigitacaoPedidoDetalheReservaSelecao& d, const QString& campo, const QVariant& valor) {
        auto* v = d.cxGridSelecaoDBTV;
        // Values are compared as text, so an integer such as 1202 matches whatever numeric type
        // the field has. Only shown rows are searched.
        for (int i = 0; i < v->ViewData.RecordCount(); ++i)
            if (v->Core()->Rows()->Value(v->ViewData.Records(i).RecordIndex(), campo).toString() == valor.toString()) {
                // Cell 0 is the check column. The click uses the shown position i, not the record
                // index.
                EXPECT_TRUE(ui::testing::UserClickCell(*v->Core(), i, 0));
                return;
            }
        // A missing row fails the test here; otherwise a later check on an empty selection could
        // pass for the wrong reason.
        ADD_FAILURE() << "no row " << campo.toStdString() << " = " << valor.toString().toStdString();
    }
    // Reads the ticks from the dataset, so rows hidden by a grid filter are included. The result
    // follows the query's order, not the order of the clicks, and the cursor is left at the end.
    static QString Marcados(TF_DigitacaoPedidoDetalheReservaSelecao& d, const QString& campo) {
        QStringList l;
        data::Query& q = *d.Q_Selecao;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1) l << q.FieldByName(campo)->AsString();
        return l.join(u' ');
    }
    // The pallet dialog opened as the include button opens it, `usa` acting on it while it is shown.
    bool NoPallet(const std::function<void(TF_DigitacaoPedidoDetalheReservaPallet&)>& usa, int produto = 103) {
        // Tells whether the dialog appeared. If it never did, the checks inside the lambda would
        // not run, so callers expect true.
        bool mostrou = false;
        // The handler has to be registered before the dialog is opened, because it runs during the
        // modal call.
        dialogs.OnModal(QStringLiteral("TF_DigitacaoPedidoDetalheReservaPallet"), [&](ui::Form& f) {
            mostrou = true;
            // The global pointer must name the dialog while it is shown and be null again once the
            // include call returns.
            EXPECT_EQ(F_DigitacaoPedidoDetalheReservaPallet, &f);
            EXPECT_EQ(f.Owner(), item.get());
            usa(static_cast<TF_DigitacaoPedidoDetalheReservaPallet&>(f));
            // A dialog that is still open without a result is cancelled so the modal call can end.
            // One that has already closed or set its result gets mrNone, which adds no result of
            // its own.
            return f.Visible() && f.ModalResult() == ui::mrNone ? int(ui::mrCancel) : int(ui::mrNone);
        });
        IncluiReservaPallet(item.get(), produto);
        EXPECT_EQ(F_DigitacaoPedidoDetalheReservaPallet, nullptr);
        return mostrou;
    }
    // The counterpart of NoPallet for boxes, with the product fixed at 103.
    bool NaCaixa(const std::function<void(TF_DigitacaoPedidoDetalheReservaCaixa&)>& usa) {
        bool mostrou = false;
        dialogs.OnModal(QStringLiteral("TF_DigitacaoPedidoDetalheReservaCaixa"), [&](ui::Form& f) {
            mostrou = true;
            EXPECT_EQ(F_DigitacaoPedidoDetalheReservaCaixa, &f);
            usa(static_cast<TF_DigitacaoPedidoDetalheReservaCaixa&>(f));
            return f.Visible() && f.ModalResult() == ui::mrNone ? int(ui::mrCancel) : int(ui::mrNone);
        });
        IncluiReservaCaixa(item.get(), 103);
        EXPECT_EQ(F_DigitacaoPedidoDetalheReservaCaixa, nullptr);
        return mostrou;
    }
    // "&Reservar" with the answer to its question; whether the dialog closed.
    static bool Reserva(TF_DigitacaoPedidoDetalheReservaSelecao& d, ui::testing::ScriptedDialogs& dialogs,
                        int resposta = ui::mrYes) {
        // The answer is queued before the click, since the question is asked while the click is
        // being handled.
        dialogs.Answer(resposta);
        EXPECT_TRUE(ui::testing::UserClick(*d.B_Grava));
        // A result other than mrNone means the dialog is closing; mrNone means it stays open.
        return d.ModalResult() != ui::mrNone;
    }
    static void Pesquisa(TF_DigitacaoPedidoDetalheReservaSelecao& d, const QString& texto) {
        ui::testing::UserFocus(*d.edtPesquisa);
        // Emptied first so that the new text does not join that of an earlier search. With an
        // empty texto the click searches for nothing in particular.
        d.edtPesquisa->SetText(QString());
        ui::testing::UserType(*d.edtPesquisa, texto);
        ui::testing::UserClick(*d.btnPesquisar);
    }
    // The item's pallet reservations as "pallet:reserved:date:user", by key.
    QString ReservasPallet(int itemPedido = 5101) {
        QStringList l;
        // Asks the database and not the item's own query, so it shows what was stored even when
        // the form was not refreshed. Cancelled reservations are not filtered out.
        auto st = conexao->prepare(QStringLiteral(
            "SELECT ID_PALLET || ':' || QUANTIDADE_RESERVADA || ':' || TO_CHAR(DATA_RESERVA, 'DD/MM/YYYY HH24:MI') "
            "|| ':' || USUARIO_RESERVA FROM VELDA_VEN.ITEM_RESERVA_PALLET WHERE SEQUENCIAL_ITEM_PEDIDO = %1 "
            "ORDER BY ID_ITEM_RESERVA_PALLET").arg(itemPedido));
        st->execute();
        while (st->next()) l << st->value(0).toString();
        return l.join(u' ');
    }
    QString ReservasCaixa(int itemPedido = 5101) {
        QStringList l;
        // There is no quantity to list here: a reserved box counts as one unit.
        auto st = conexao->prepare(QStringLiteral(
            "SELECT ID_LOTE_ENTRADA || ':' || TO_CHAR(DATA_RESERVA, 'DD/MM/YYYY HH24:MI') || ':' || USUARIO_RESERVA "
            "FROM VELDA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = %1 ORDER BY ID_ITEM_RESERVA_CAIXA")
                                       .arg(itemPedido));
        st->execute();
        while (st->next()) l << st->value(0).toString();
        return l.join(u' ');
    }
    // The two fields most pallet checks ask for; a row then reads as 1201:3.
    static const QStringList& Pallets() {
        static const QStringList campos{QStringLiteral("ID_PALLET"), QStringLiteral("QUANTIDADE")};
        return campos;
    }

    // Created in SetUp and released in TearDown, so it lives no longer than the data behind it.
    std::unique_ptr<TF_ItemReservaTeste> item;
};

TEST_F(Reservas, TheItemShowsItsReservationsAndWhatIsMissing) {
    EXPECT_EQ(item->lblTotalItem->Caption(), "10");
    // 10 units less the 4 reserved leave 6, shown with two digits. Nothing missing is shown as a
    // single 0.
    EXPECT_EQ(item->lblFaltam->Caption(), "06");
    data::Query& p = *item->reservas.Q_ReservaPallet;
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.FieldByName("ID_PALLET")->AsInteger(), 2302);
    EXPECT_EQ(p.FieldByName("DESCRICAO_CAMARA")->AsString(), "CAMARA 01 - RESFRIADOS");
    EXPECT_EQ(p.FieldByName("DESCRICAO_ENDERECO")->AsString(), "R01-N02-P01");
    EXPECT_EQ(p.FieldByName("QUANTIDADE")->AsFloat(), 4);
    // Equal to the pallet's quantity because the reservation takes all 4 boxes. The two can differ
    // when a pallet is reserved only in part.
    EXPECT_EQ(p.FieldByName("QUANTIDADE_RESERVADA")->AsFloat(), 4);
    EXPECT_TRUE(item->reservas.Q_ReservaCaixa->IsEmpty());
}

TEST_F(Reservas, ThePalletDialogOffersOnlyPalletsThatMayBeReserved) {
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) {
        EXPECT_EQ(d.Caption(), "Detalhe - Seleção de Pallet");
        EXPECT_EQ(d.B_Grava->Caption(), "&Reservar");
        EXPECT_FALSE(d.B_Novo->Visible());
        EXPECT_EQ(d.btnPesquisar->Caption(), "&Pesquisar Pallet");
        QStringList titulos;
        // Starts at 1 to pass over the check column, which the list of titles leaves out.
        for (int i = 1; i < d.cxGridSelecaoDBTV->VisibleColumnCount(); ++i)
            titulos << d.cxGridSelecaoDBTV->VisibleColumns(i)->Caption;
        EXPECT_EQ(titulos, (QStringList{"Pallet", "Câmara", "Endereço", "Menor Data Produção",
                                        "Menor Data Validade", "Disponível"}));
        // By production date, then address; the incubating box of 2301 is not counted.
        EXPECT_EQ(Linhas(d, Pallets()), "1201:3 1202:5 2300:4 2301:2");
        // Nothing may be ticked when the dialog opens.
        EXPECT_EQ(Marcados(d, "ID_PALLET"), "");
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoDetalheReservaPallet.png")));
    }));
    // A product moved by quantity counts the kilograms of its boxes.
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) { EXPECT_EQ(Linhas(d, Pallets()), "1210:19.6"); },
                         101));
}

// What keeps a batch (or its pallet) out of both dialogs.
struct Exclusao {
    // Also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* nome;
    // Run before the dialog opens, so that its first query already sees the change.
    const char* sql;
    const char* pallets;  // what the pallet dialog still offers
};

// Each case gets its own SetUp, which loads the demo rows again before the case's statement alters
// them.
class ReservasExclusao : public Reservas, public ::testing::WithParamInterface<Exclusao> {};

TEST_P(ReservasExclusao, IsNeverOffered) {
    Sql(QString::fromUtf8(GetParam().sql));
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) {
        EXPECT_EQ(Linhas(d, Pallets()), QString::fromUtf8(GetParam().pallets));
    }));
}

// Each expected list is compared with 1201:3 1202:5 2300:4 2301:2. A print 23 hours ago keeps 1201
// out and one 25 hours ago lets it in, though last, so its place follows the print date too. A
// condition on a box lowers the pallet's count: one reserved box takes 1202 from 5 to 4, and one
// shipped plus one cancelled take it to 3. A condition on the pallet or chamber removes the whole
// row. Reversing an occurrence brings 4120 back, and cancelling a reservation 2302.
INSTANTIATE_TEST_SUITE_P(
    Candidatos, ReservasExclusao,
    ::testing::Values(
        Exclusao{"incubating", "UPDATE VELDA_PCP.LOTE_ENTRADA SET DATA_IMPRESSA = SYSDATE - 23 / 24 WHERE ID_PALLET = 1201",
                 "1202:5 2300:4 2301:2"},
        Exclusao{"incubation_over", "UPDATE VELDA_PCP.LOTE_ENTRADA SET DATA_IMPRESSA = SYSDATE - 25 / 24 WHERE ID_PALLET = 1201",
                 "1202:5 2300:4 2301:2 1201:3"},
        Exclusao{"not_for_sale", "UPDATE VELDA_MAT.CAMARA SET NAO_DISPONIVEL_VENDA = 1 WHERE ID_CAMARA = 2",
                 "1201:3 1202:5"},
        // Chamber 02 becomes the picking chamber and chamber 04 an ordinary one.
        Exclusao{"picking_chamber", "UPDATE VELDA_VEN.PARAMETROS SET ID_CAMARA_SEPARACAO = 2 WHERE CODIGO_EMPRESA = 1",
                 "1201:3 4001:2 1202:5"},
        Exclusao{"open_occurrence",
                 "INSERT INTO VELDA_VEN.LOTE_SEPARACAO_OCORRENCIA (ID_PALLET, DATA_OCORRENCIA) VALUES (1202, SYSDATE)",
                 "1201:3 2300:4 2301:2"},
        Exclusao{"occurrence_reversed", "UPDATE VELDA_VEN.LOTE_SEPARACAO_OCORRENCIA SET DATA_ESTORNO = SYSDATE",
                 "1201:3 4120:2 1202:5 2300:4 2301:2"},
        Exclusao{"pallet_reserved",
                 "INSERT INTO VELDA_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, QUANTIDADE_RESERVADA) "
                 "VALUES (5301, 2300, 4)",
                 "1201:3 1202:5 2301:2"},
        Exclusao{"reservation_cancelled",
                 "UPDATE VELDA_VEN.ITEM_RESERVA_PALLET SET DATA_CANCELAMENTO = SYSDATE, USUARIO_CANCELAMENTO = 'DEMO'",
                 "2302:4 1201:3 1202:5 2300:4 2301:2"},
        Exclusao{"box_reserved",
                 "INSERT INTO VELDA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) VALUES (5301, 91004)",
                 "1201:3 1202:4 2300:4 2301:2"},
        Exclusao{"shipped_or_cancelled",
                 "UPDATE VELDA_PCP.LOTE_ENTRADA SET EXPEDIDO = DECODE(ID_LOTE_ENTRADA, 91004, 1, 0), "
                 "CANCELADO = DECODE(ID_LOTE_ENTRADA, 91005, 1, 0)",
                 "1201:3 1202:3 2300:4 2301:2"},
        Exclusao{"pallet_not_stored", "UPDATE VELDA_PCP.PALLET SET SITUACAO = 'E' WHERE ID_PALLET = 1202",
                 "1201:3 2300:4 2301:2"},
        Exclusao{"not_a_main_product", "UPDATE VELDA_VEN.PRODUTO SET PRINCIPAL = 0 WHERE SEQUENCIAL_PRODUTO = 103", ""}),
    [](const ::testing::TestParamInfo<Exclusao>& i) { return std::string(i.param.nome); });

TEST_F(Reservas, PalletsReserveWhatTheItemStillMissesAndTheRestOfTheLast) {
    // 10 units, 4 reserved: 1201 (3) and 1202 (5) ticked reserve 3 and 3.
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) {
        // Ticked in reverse on purpose: the reservation follows the list. 1201 comes first and
        // gives all of its 3, then 1202 gives the remaining 3 of its 5.
        Marca(d, "ID_PALLET", 1202);
        Marca(d, "ID_PALLET", 1201);
        EXPECT_EQ(Marcados(d, "ID_PALLET"), "1201 1202");
        EXPECT_TRUE(Reserva(d, dialogs));
    }));
    const ui::DialogCall* pergunta = dialogs.LastMessage();
    // Stops here if no question was asked, as the next lines use the pointer.
    ASSERT_NE(pergunta, nullptr);
    EXPECT_EQ(pergunta->text, "Deseja incluir os Pallet's selecionados na reserva?");
    EXPECT_EQ(pergunta->type, ui::mtConfirmation);
    // The row from the demo comes first and the new ones follow by key. Their time is exact
    // because the server clock is fixed.
    EXPECT_EQ(ReservasPallet(), "2302:4:10/03/2024 10:00:DEMO 1201:3:11/03/2024 10:00:DEMO 1202:3:11/03/2024 10:00:DEMO");
    // Three rows with three different keys: every new row received a key of its own.
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT ID_ITEM_RESERVA_PALLET) FROM VELDA_VEN.ITEM_RESERVA_PALLET").toInt(), 3);
    // 4 + 3 + 3 reach the 10 units ordered.
    EXPECT_EQ(item->lblFaltam->Caption(), "0");
    EXPECT_EQ(item->reservas.Q_ReservaPallet->RecordCount(), 3);
    // A trapped error does not fail a test by itself, so the list has to be checked.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(Reservas, AFullyReservedItemWritesNothingAndTheDialogCloses) {
    // The 10 reserved units cover the whole item, so a ticked pallet has nothing left to supply.
    Sql("UPDATE VELDA_VEN.ITEM_RESERVA_PALLET SET QUANTIDADE_RESERVADA = 10");
    // The statement above bypassed the form, so its totals are stale until this refresh.
    item->AtualizaDadosReserva();
    EXPECT_EQ(item->lblFaltam->Caption(), "0");
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) {
        Marca(d, "ID_PALLET", 1201);
        EXPECT_TRUE(Reserva(d, dialogs));
    }));
    // No row with a zero quantity is added for 1201; only the existing reservation remains.
    EXPECT_EQ(ReservasPallet(), "2302:10:10/03/2024 10:00:DEMO");
}

TEST_F(Reservas, NoToTheQuestionWritesNothingAndKeepsTheDialog) {
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) {
        Marca(d, "ID_PALLET", 1201);
        // The answer No leaves the dialog without a result, so it is still open and its tick can
        // be read. NoPallet cancels it afterwards.
        EXPECT_FALSE(Reserva(d, dialogs, ui::mrNo));
        EXPECT_EQ(Marcados(d, "ID_PALLET"), "1201");
    }));
    EXPECT_EQ(ReservasPallet(), "2302:4:10/03/2024 10:00:DEMO");
    EXPECT_EQ(item->lblFaltam->Caption(), "06");
}

TEST_F(Reservas, TheSearchKeepsThePalletsWhoseIdContainsTheTextAsABoundPattern) {
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) {
        Pesquisa(d, "12");
        EXPECT_EQ(Linhas(d, Pallets()), "1201:3 1202:5");
        // The text is wrapped in percent signs and travels as a parameter; the next check makes
        // sure it is not in the statement itself.
        EXPECT_EQ(d.Q_Selecao->ParamByName("PESQUISA")->AsString(), "%12%");
        EXPECT_FALSE(d.Q_Selecao->SQL().Text().contains("'%12%'"));
        // Enter in the search edit searches; a second search does not add to the first one's condition.
        d.edtPesquisa->SetText(QString());
        ui::testing::UserType(*d.edtPesquisa, "230");
        ui::testing::PressKey(*d.edtPesquisa, Qt::Key_Return);
        EXPECT_EQ(Linhas(d, Pallets()), "2300:4 2301:2");
        // One LIKE after two searches: the condition was replaced, not appended to the earlier
        // one.
        EXPECT_EQ(d.Q_Selecao->SQL().Text().count("LIKE"), 1);
        // A quote is only text to look for.
        Pesquisa(d, "1' OR '1' = '1");
        // Placed in the statement as it is, this text would make the condition true for every
        // pallet and list them all. As a parameter it is looked for literally, and no id contains
        // it.
        EXPECT_EQ(Linhas(d, Pallets()), "");
        // Blank: every candidate again.
        Pesquisa(d, "   ");
        EXPECT_EQ(Linhas(d, Pallets()), "1201:3 1202:5 2300:4 2301:2");
        // A search for blanks removes the condition altogether instead of looking for spaces.
        EXPECT_FALSE(d.Q_Selecao->SQL().Text().contains("LIKE"));
    }));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(Reservas, SelectAllTicksOnlyTheRowsTheGridShows) {
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) {
        auto& grade = *d.cxGridSelecaoDBTV->Core();
        // Column 2 is the chamber, after the check column and the pallet.
        ASSERT_TRUE(ui::testing::UserFilterColumn(grade, 2, "CAMARA 02 - CONGELADOS"));
        EXPECT_EQ(Linhas(d, Pallets()), "2300:4 2301:2");
        ui::testing::UserClick(*d.btnSelecionarTodos);
        EXPECT_EQ(Marcados(d, "ID_PALLET"), "2300 2301");
        // An empty value lifts the filter, so the next click reaches all four pallets.
        ASSERT_TRUE(ui::testing::UserFilterColumn(grade, 2, ""));
        ui::testing::UserClick(*d.btnSelecionarTodos);
        EXPECT_EQ(Marcados(d, "ID_PALLET"), "1201 1202 2300 2301");
        ASSERT_TRUE(ui::testing::UserFilterColumn(grade, 2, "CAMARA 01 - RESFRIADOS"));
        ui::testing::UserClick(*d.btnDesmarcarTodos);
        // Unticking under the filter for chamber 01 clears 1201 and 1202, while the hidden 2300
        // and 2301 keep their ticks.
        EXPECT_EQ(Marcados(d, "ID_PALLET"), "2300 2301");
    }));
    // Ticks alone write nothing; the reservation button was never pressed here.
    EXPECT_EQ(ReservasPallet(), "2302:4:10/03/2024 10:00:DEMO");
}

TEST_F(Reservas, APalletReservedMeanwhileFailsWithTheConstraintAndTheDialogStillRefreshesAndCloses) {
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) {
        Marca(d, "ID_PALLET", 1201);
        Marca(d, "ID_PALLET", 1202);
        // Another user reserves 1202 for another item after the dialog listed it.
        Sql("INSERT INTO VELDA_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, DATA_RESERVA, "
            "USUARIO_RESERVA, QUANTIDADE_RESERVADA) VALUES (5301, 1202, SYSDATE, 'OUTRO', 5)");
        // The dialog closes although its second insert fails, unlike the box dialog in the same
        // situation.
        EXPECT_TRUE(Reserva(d, dialogs));
    }));
    // Must hold before erros[0] is read.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("ORA-00001: unique constraint (VELDA_VEN.UK_ITEM_RESERVA_PALLET) violated"))
        << erros[0].toStdString();
    // 1201 was saved before 1202 hit the constraint, and the failure does not take it back.
    EXPECT_EQ(ReservasPallet(), "2302:4:10/03/2024 10:00:DEMO 1201:3:11/03/2024 10:00:DEMO");
    EXPECT_EQ(ReservasPallet(5301), "1202:5:11/03/2024 10:00:OUTRO");
    // The refresh still ran after the error: 10 less 4 less the 3 of 1201 leaves 3.
    EXPECT_EQ(item->lblFaltam->Caption(), "03");
    EXPECT_EQ(item->reservas.Q_ReservaPallet->RecordCount(), 2);
}

TEST_F(Reservas, TheBoxDialogOffersTheBoxesAndReservesEveryTickedOne) {
    // Six more boxes of 103 on a pallet of chamber 02: twenty boxes in all for an item of ten units.
    for (int i = 1; i <= 6; ++i)
        Sql(QStringLiteral("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                           "QUANTIDADE, DATA_PRODUCAO, DATA_IMPRESSA, ID_PALLET) VALUES (%1, '2303%2', 103, 1, "
                           "TRUNC(SYSDATE - 5), SYSDATE - 5, 2303)")
                .arg(92000 + i)
                .arg(i, 3, 10, QLatin1Char('0')));
    Sql("INSERT INTO VELDA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (2303, 'I', 21)");
    EXPECT_TRUE(NaCaixa([&](TF_DigitacaoPedidoDetalheReservaCaixa& d) {
        EXPECT_EQ(d.Caption(), "Detalhe - Seleção de Caixas");
        EXPECT_EQ(d.B_Grava->Caption(), "&Reservar");
        EXPECT_EQ(d.btnPesquisar->Caption(), "&Pesquisar Caixa");
        QStringList titulos;
        for (int i = 1; i < d.cxGridSelecaoDBTV->VisibleColumnCount(); ++i)
            titulos << d.cxGridSelecaoDBTV->VisibleColumns(i)->Caption;
        EXPECT_EQ(titulos, (QStringList{"Caixa", "Pallet", "Câmara", "Endereço", "Data Produção", " Data Validade"}));
        // 3 + 5 + 4 + 2 boxes from the four offered pallets and the 6 added above make 20.
        EXPECT_EQ(d.cxGridSelecaoDBTV->ViewData.RecordCount(), 20);
        // Looks at the first eight: the boxes produced five days ago come before those of 1201,
        // which are three days old.
        EXPECT_EQ(Linhas(d, {"NUMERO_CAIXA"}).section(u' ', 0, 7),
                  "2303001 2303002 2303003 2303004 2303005 2303006 1201001 1201002");
        Pesquisa(d, "1202");
        EXPECT_EQ(Linhas(d, {"NUMERO_CAIXA", "ID_PALLET"}),
                  "1202001:1202 1202002:1202 1202003:1202 1202004:1202 1202005:1202");
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoDetalheReservaCaixa.png")));
        // The search is lifted first; otherwise select-all would tick just the five boxes still
        // listed.
        Pesquisa(d, QString());
        ui::testing::UserClick(*d.btnSelecionarTodos);
        // Boxes are not capped by what the item misses, as pallets are: all 20 are reserved
        // although only 6 units were open.
        EXPECT_TRUE(Reserva(d, dialogs));
    }));
    EXPECT_EQ(dialogs.LastMessage()->text, "Deseja incluir as Caixas selecionados na reserva?");
    // Conta is given a table together with its condition, so one call checks the item, the user
    // and the fixed time of all the rows.
    EXPECT_EQ(Conta("VELDA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = 5101 AND USUARIO_RESERVA = 'DEMO' "
                    "AND DATA_RESERVA = TO_DATE('11/03/2024 10:00', 'DD/MM/YYYY HH24:MI')"),
              20);
    EXPECT_EQ(Conta("VELDA_VEN.ITEM_RESERVA_CAIXA WHERE ID_ITEM_RESERVA_CAIXA IS NOT NULL"), 20);
    // 4 + 20 reserved exceed the 10 ordered, and the caption stops at 0 instead of going negative.
    EXPECT_EQ(item->lblFaltam->Caption(), "0");
    EXPECT_EQ(item->reservas.Q_ReservaCaixa->RecordCount(), 20);
    // Reserved boxes are offered no more, neither as boxes nor on their pallets.
    EXPECT_TRUE(NaCaixa([&](TF_DigitacaoPedidoDetalheReservaCaixa& d) { EXPECT_EQ(Linhas(d, {"NUMERO_CAIXA"}), ""); }));
    // These pallets have no reservation of their own; they drop out because every box they could
    // offer is taken.
    EXPECT_TRUE(NoPallet([&](TF_DigitacaoPedidoDetalheReservaPallet& d) { EXPECT_EQ(Linhas(d, Pallets()), ""); }));
}

TEST_F(Reservas, ABoxReservedMeanwhileFailsAndTheBoxDialogStaysOpenWithoutRefreshing) {
    // Remembered because the constructor has already refreshed once; the check below needs the
    // difference, not a fixed number.
    const int antes = item->atualizacoes;
    EXPECT_TRUE(NaCaixa([&](TF_DigitacaoPedidoDetalheReservaCaixa& d) {
        Marca(d, "NUMERO_CAIXA", "1201001");
        Marca(d, "NUMERO_CAIXA", "1201002");
        // Takes the second ticked box for another item, so the first insert succeeds and the
        // second one breaks the constraint.
        Sql("INSERT INTO VELDA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA, USUARIO_RESERVA) "
            "VALUES (5301, 91002, 'OUTRO')");
        // The error leaves the dialog without a result, so it stays open, where the pallet dialog
        // would close.
        EXPECT_FALSE(Reserva(d, dialogs));
        EXPECT_TRUE(d.Visible());
    }));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("ORA-00001: unique constraint (VELDA_VEN.UK_ITEM_RESERVA_CAIXA) violated"))
        << erros[0].toStdString();
    // The first box was stored before the second failed, and it stays stored.
    EXPECT_EQ(ReservasCaixa(), "91001:11/03/2024 10:00:DEMO");
    EXPECT_EQ(item->atualizacoes, antes);
    // Still the figure from before: with the stored box counted it would be 05, but no refresh has
    // taken place.
    EXPECT_EQ(item->lblFaltam->Caption(), "06");
}

// The exclude buttons of the item's group, answered Yes or No.
struct Exclui {
    const char* nome;
    // Chooses the action under test: true removes the current pallet, false the current box.
    bool pallet;
    int resposta;
    const char* faltam;
    // Rows left in both reservation tables together.
    int restantes;
};

class ReservasExclui : public Reservas, public ::testing::WithParamInterface<Exclui> {};

TEST_P(ReservasExclui, AsksAndRemovesTheCurrentReservationOnYes) {
    const Exclui& c = GetParam();
    // Adds one box beside the demo's pallet, so that the item has one reservation of each kind: 10
    // less 4 less 1 gives 05.
    Sql("INSERT INTO VELDA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA, DATA_RESERVA, USUARIO_RESERVA) "
        "VALUES (5101, 91001, SYSDATE, 'DEMO')");
    item->AtualizaDadosReserva();
    EXPECT_EQ(item->lblFaltam->Caption(), "05");
    dialogs.Answer(c.resposta);
    auto& r = item->reservas;
    // The exclude actions report whether something was deleted, and refreshing is left to the
    // caller. After a No there is nothing to refresh.
    if (c.pallet ? r.ExcluiPallet() : r.ExcluiCaixa()) item->AtualizaDadosReserva();
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              c.pallet ? "Deseja excluir o Pallet da reserva?" : "Deseja excluir a Caixa da reserva?");
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtConfirmation);
    EXPECT_EQ(item->lblFaltam->Caption(), c.faltam);
    // Counts all rows, cancelled ones too, so a Yes must really delete the row and not just mark
    // it as cancelled.
    EXPECT_EQ(Conta("VELDA_VEN.ITEM_RESERVA_PALLET") + Conta("VELDA_VEN.ITEM_RESERVA_CAIXA"), c.restantes);
    EXPECT_EQ(r.Q_ReservaPallet->RecordCount() + r.Q_ReservaCaixa->RecordCount(), c.restantes);
    // With nothing left in the grid there is nothing to delete, and no question.
    dialogs.ClearCalls();
    Sql("DELETE FROM VELDA_VEN.ITEM_RESERVA_PALLET");
    Sql("DELETE FROM VELDA_VEN.ITEM_RESERVA_CAIXA");
    item->AtualizaDadosReserva();
    // With an empty query the action returns false before it asks anything.
    EXPECT_FALSE(r.ExcluiPallet());
    EXPECT_FALSE(r.ExcluiCaixa());
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_EQ(item->lblFaltam->Caption(), "10");
}

// Without the pallet only the box counts, 10 - 1 = 9; without the box only the pallet does, 10 - 4
// = 6. A No keeps both rows and the 05.
INSTANTIATE_TEST_SUITE_P(Botoes, ReservasExclui,
                         ::testing::Values(Exclui{"pallet_yes", true, ui::mrYes, "09", 1},
                                           Exclui{"pallet_no", true, ui::mrNo, "05", 2},
                                           Exclui{"box_yes", false, ui::mrYes, "06", 1},
                                           Exclui{"box_no", false, ui::mrNo, "05", 2}),
                         [](const ::testing::TestParamInfo<Exclui>& i) { return std::string(i.param.nome); });

// "Total do Ítem:" and "Faltam:" as whole numbers; a cancelled reservation holds nothing.
struct Totais {
    const char* nome;
    // Passed to the form as the item's quantity, without changing the order item in the database.
    double quantidade;
    const char* sql;
    const char* total;
    const char* faltam;
};

// A fixture type of its own, since the suite takes its parameters as Totais.
class ReservasTotais : public Reservas, public ::testing::WithParamInterface<Totais> {};

TEST_P(ReservasTotais, FollowTheReservations) {
    const Totais& c = GetParam();
    if (*c.sql) Sql(QString::fromUtf8(c.sql));
    // A second form is needed because the fixture's item read its totals before the statement ran
    // and has a fixed quantity of 10.
    TF_ItemReservaTeste outro(5101, c.quantidade);
    EXPECT_EQ(outro.lblTotalItem->Caption(), c.total);
    EXPECT_EQ(outro.lblFaltam->Caption(), c.faltam);
}

// Fractions are cut and not rounded: 10.9 shows as 10, and 10.9 - 3.5 = 7.4 as 07. With 2 units
// against 4 reserved the result would be -2 and shows as 0. The three boxes of 1201 count one
// each, so 10 - 4 - 3 gives 03. Once the pallet's reservation is cancelled, the full 10 are
// missing again.
INSTANTIATE_TEST_SUITE_P(
    Rotulos, ReservasTotais,
    ::testing::Values(Totais{"pallet", 10, "", "10", "06"},
                      Totais{"fractions_are_cut", 10.9, "UPDATE VELDA_VEN.ITEM_RESERVA_PALLET SET QUANTIDADE_RESERVADA = 3.5",
                             "10", "07"},
                      Totais{"exactly_reserved", 4, "", "04", "0"},
                      Totais{"over_reserved", 2, "", "02", "0"},
                      Totais{"cancelled", 10,
                             "UPDATE VELDA_VEN.ITEM_RESERVA_PALLET SET DATA_CANCELAMENTO = SYSDATE", "10", "10"},
                      Totais{"boxes_count_one_each", 10,
                             "INSERT INTO VELDA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) "
                             "SELECT 5101, ID_LOTE_ENTRADA FROM VELDA_PCP.LOTE_ENTRADA WHERE ID_PALLET = 1201",
                             "10", "03"}),
    [](const ::testing::TestParamInfo<Totais>& i) { return std::string(i.param.nome); });

}  // namespace
