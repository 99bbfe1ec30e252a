/*
 * Opens the detail form on loading list 5001 and checks which orders it lists and when an order
 * can go back to expedition. The fixture writes lists and orders, commits them, then creates the
 * form, gives its query the list number, opens it and shows the form. The tests move through that
 * same query, since the row it stands on decides whether the button is enabled. What a click did
 * is read back from the order table.
 */
#include "sales/invoicing/U_Faturamento_Detalhe.h"
#include "sales/invoicing/tests/GeraNotaTeste.h"

using ui::testing::UserClick;

namespace {

class PedidosDoRomaneio : public GeraNotaTeste {
  protected:
    void SetUp() override {
        GeraNotaTeste::SetUp();
        // Orders of every situation on list 5001 and on its child list 5003, loaded before it.
        Romaneio(5003, 1, "02/03/2026 09:00", "ABC1D23", "L3", 0, "SEQUENCIAL_ROMANEIO_MESTRE", "5001");
        Romaneio(5004, 1, "02/03/2026 09:00", "ABC1D23", "L4");
        // The first arg fills both %1 marks, so order 701 also gets the number 'P701'. Client 2001
        // and representative 900 are fixed, which is why the inserted orders show the same two
        // names.
        auto pedido = [this](int numero, int romaneio, const char* situacao, int expedido, int ordem) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                               "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, SITUACAO, EXPEDIDO, "
                               "ORDEM_CARREGAMENTO) VALUES (%1, 'P%1', 1, 2001, 900, %2, '%3', %4, %5)")
                    .arg(numero)
                    .arg(romaneio)
                    .arg(QLatin1String(situacao))
                    .arg(expedido)
                    .arg(ordem));
        };
        pedido(701, 5001, "A", 1, 2);
        pedido(702, 5001, "E", 1, 3);
        pedido(703, 5001, "C", 1, 4);
        // Situation X yields an empty description, hence the two spaces after 704 in the expected
        // rows; loading order 0 puts it ahead of 701 with its 2.
        pedido(704, 5003, "X", 1, 0);
        pedido(705, 5004, "A", 1, 1);  // another list
        // Commits before the form exists, so that the rollback in a later test can undo only what
        // the screen itself left uncommitted.
        conexao->commit();
        detalhe = CriaForm<TF_Faturamento_Detalhe>(&ui::Application::Instance());
        detalhe->Q_Pedido.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(5001);
        detalhe->Q_Pedido.Open();
        detalhe->ShowForm();
    }
    void TearDown() override {
        detalhe->Free();
        GeraNotaTeste::TearDown();
    }
    TF_Faturamento_Detalhe* detalhe = nullptr;
};

}  // namespace

TEST_F(PedidosDoRomaneio, ListsTheOrdersOfTheListAndItsChildrenWithTheirSituationsInLoadingOrder) {
    QStringList linhas;
    data::Query& q = detalhe->Q_Pedido;
    for (q.First(); !q.Eof(); q.Next())
        linhas << q.FieldByName("SEQUENCIAL_PEDIDO")->AsString() + " " + q.FieldByName("DESCRICAO_SITUACAO")->AsString() + " " +
                      q.FieldByName("RAZAO_SOCIAL")->AsString() + " / " +
                      q.FieldByName("RAZAO_SOCIAL_REPRESENTANTE")->AsString();
    EXPECT_EQ(linhas, QStringList({"704  MERCADO CENTRAL LTDA / ACOUGUE DO ZE", "700 FATURADO ACOUGUE DO ZE LTDA / ACOUGUE DO ZE",
                                   "701 ABERTO MERCADO CENTRAL LTDA / ACOUGUE DO ZE",
                                   "702 EXPEDIDO MERCADO CENTRAL LTDA / ACOUGUE DO ZE",
                                   "703 CANCELADO MERCADO CENTRAL LTDA / ACOUGUE DO ZE"}));
    EXPECT_TRUE(detalhe->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe.png")));
}

TEST_F(PedidosDoRomaneio, BackToExpeditionIsRefusedForAnInvoicedOrderAndOffForACancelledOne) {
    EXPECT_TRUE(detalhe->b_volta_expedicao->Visible());
    struct Caso {
        int pedido;
        bool habilitado;
    };
    // Locate moves the current row, and the button follows it. Invoiced order 700 keeps the button
    // enabled because its refusal comes as a message on the click; cancelled order 703 disables
    // it.
    for (const Caso& c : {Caso{700, true}, Caso{701, true}, Caso{703, false}}) {
        detalhe->Q_Pedido.Locate("SEQUENCIAL_PEDIDO", c.pedido);
        EXPECT_EQ(detalhe->b_volta_expedicao->Enabled(), c.habilitado) << c.pedido;
    }
    detalhe->Q_Pedido.Locate("SEQUENCIAL_PEDIDO", 700);
    UserClick(*detalhe->b_volta_expedicao);
    EXPECT_EQ(dialogs.Texts(), QStringList("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para "
                                           "expedição.!"));
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtInformation);
    EXPECT_EQ(Valor("SELECT EXPEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700").toInt(), 1);

    // Another order goes back to expedition, committed; the list stays on it, now switched off.
    detalhe->Q_Pedido.Locate("SEQUENCIAL_PEDIDO", 702);
    UserClick(*detalhe->b_volta_expedicao);
    // Drops anything not committed, so the 0 read next, where the fixture wrote 1, proves that the
    // click committed its update.
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT EXPEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 702").toInt(), 0);
    EXPECT_EQ(detalhe->Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 702);
    EXPECT_FALSE(detalhe->b_volta_expedicao->Enabled());
}

TEST_F(PedidosDoRomaneio, BackToExpeditionShowsOnlyWhenInvoicingIsByOrder) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET FORMA_FATURAMENTO = 'R'");
    // The form is already on screen, so it is hidden and shown again for the changed setting to
    // reach the button.
    detalhe->Hide();
    detalhe->ShowForm();
    EXPECT_FALSE(detalhe->b_volta_expedicao->Visible());
}
