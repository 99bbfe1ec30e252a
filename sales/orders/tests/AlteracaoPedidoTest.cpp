// Changing an order from the list: the rights an order in shipping or approved needs, and which orders
// the tax-authority registry check applies to.

#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Drives the change of an order from the list and checks when it is refused, when the detail opens
// and which buttons the focused order leaves enabled. The tests alter the demo rows by SQL first,
// then open the list with AbreLista and Localiza and place it on an order. Altera stands in for
// the double click and tells whether the detail came up. The parameterized suite shows no detail:
// it builds one over the list and asks ativaConsultaSEFAZ directly.
class AlteraPedido : public PedidoTeste {
  protected:
    // Opens the order for change as a double click would; the detail, when it is to show, is left at once.
    bool Altera(const QString& pedido, bool mostra) {
        // A missing order is reported here, but the double click still runs on the record then
        // focused.
        EXPECT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", pedido));
        bool mostrou = false;
        // Without mostra no answer is set up for the detail and the result is false either way, so
        // tests of a refusal must look at the message, not at the result.
        if (mostra)
            dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form&) {
                mostrou = true;
                return int(ui::mrCancel);
            });
        lista->view_Pedido->OnDblClick(*lista->view_Pedido);
        return mostrou;
    }
};

TEST_F(AlteraPedido, AShippedOrderNeedsTheRightToChangeShippedOrders) {
    // This touches the existing rows only. Row 300 is inserted afterwards without naming EXPEDIDO
    // and takes the column's default.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET EXPEDIDO = 0");
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (300, 1)");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 300 WHERE SEQUENCIAL_PEDIDO = 1005");
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'DEMO'");
    AbreLista();
    Localiza();
    Altera("1005", false);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QString::fromUtf8("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões "
                                "do funcionário!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    EXPECT_FALSE(lista->B_Altera->Enabled());
    // The right is granted with the list still open, so the second double click passes only if the
    // right is looked up again.
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1 WHERE USERNAME = 'DEMO'");
    // Without this the refusal above would still be among the texts expected to be empty below.
    dialogs.ClearCalls();
    EXPECT_TRUE(Altera("1005", true)) << "the double click runs the change whatever the button's state";
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(AlteraPedido, AnApprovedOrderOfACategoryNeedingApprovalNeedsItsRight) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 3 WHERE SEQUENCIAL_PEDIDO = 1005");
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET ALTERA_PEDIDO_APROVADO = 0 WHERE USERNAME = 'DEMO'");
    AbreLista();
    Localiza();
    Altera("1005", false);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QString::fromUtf8("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões "
                                "do funcionário!"));
    dialogs.ClearCalls();
    // ALTERA_PEDIDO_APROVADO is still 0 here, so the missing right alone does not block a change.
    EXPECT_TRUE(Altera("1002", true)) << "an incomplete order of an ordinary category opens";
}

TEST_F(AlteraPedido, ContractOrdersDisableTheChangeButtonAndCancelledOrdersTheCancelButton) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_CONTRATO = 9 WHERE SEQUENCIAL_PEDIDO = 1004");
    AbreLista();
    Localiza();
    // Moves the dataset, then calls the focus handler by hand so that the buttons are worked out
    // for the new record.
    auto foca = [&](const char* pedido) {
        lista->MainTable->Locate("NUMERO_PEDIDO", pedido);
        lista->view_PedidoFocusedRecordChanged(*lista->view_Pedido);
    };
    foca("1004");
    EXPECT_FALSE(lista->B_Altera->Enabled());
    // Going from the contract order to this one shows that the button is enabled again, not just
    // switched off once.
    foca("1005");
    EXPECT_TRUE(lista->B_Altera->Enabled());
    EXPECT_TRUE(lista->B_Cancela->Enabled());
    foca("1006");
    EXPECT_FALSE(lista->B_Cancela->Enabled());
    EXPECT_FALSE(lista->B_Carregamento->Enabled());
}

struct ConsultaCaso {
    // Becomes part of the test's name, so it takes only letters, digits and underscores and must
    // be unique in the suite.
    const char* nome;
    // Run as one statement, without splitting; "" runs nothing.
    const char* preparo;
    double categoria;
    bool ativa;
};

class AtivaConsultaSefaz : public PedidoTeste, public ::testing::WithParamInterface<ConsultaCaso> {};

TEST_P(AtivaConsultaSefaz, FollowsTheCompanySwitchTheEntityAndTheCategory) {
    const ConsultaCaso& c = GetParam();
    if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
    AbreLista();
    Localiza();
    ASSERT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", "1005"));
    // The detail sees the order through the list's data source, so the list has to stand on 1005
    // before it is attached.
    auto* detalhe = new TF_DigitacaoPedidoDetalhe(lista);
    detalhe->LigaPedido(lista->DS_MainTable);
    EXPECT_EQ(detalhe->ativaConsultaSEFAZ(c.categoria), c.ativa);
    detalhe->Free();
}

// Category 0 and a NULL flag count as asking; category 3 gives false only while its flag says so.
// The company switch and the entity come before the category: 0 gives true with the switch on and
// false with it off, and 1 gives true until the entity skips the check.
INSTANTIATE_TEST_SUITE_P(
    Regras, AtivaConsultaSefaz,
    ::testing::Values(ConsultaCaso{"SwitchOnCategoryZero", "", 0, true},
                      ConsultaCaso{"SwitchOnCategoryAsking", "", 1, true},
                      ConsultaCaso{"CategoryNotAsking", "", 3, false},
                      ConsultaCaso{"CategoryUnset",
                                   "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = NULL WHERE "
                                   "SEQUENCIAL_CATEGORIA_PEDIDO = 3",
                                   3, true},
                      ConsultaCaso{"SwitchOff",
                                   "UPDATE VELDA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 0 WHERE CODIGO_EMPRESA = 1",
                                   0, false},
                      ConsultaCaso{"EntitySkipsTheCheck",
                                   "UPDATE VELDA_VEN.ENTIDADE SET IGNORAR_CONSULTA_SEFAZ = 1 WHERE ID_ENTIDADE = 1", 1,
                                   false}),
    [](const ::testing::TestParamInfo<ConsultaCaso>& i) { return std::string(i.param.nome); });

}  // namespace
