// The order detail's delivery lines as the user meets them: the delivery date, the place (client 1002 of
// the demo has places 71 and 72), the re-delivery history (order 1003), the return note (open note 61101 of
// client 1002, closed 61102, 61103 of client 1001), the freight modality, the export port and the
// remittance client, and the customer order number of an order derived from another.

#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Opens an order's detail, types or clicks in its delivery, freight, export and remittance fields
// as a user would, and checks the record, the controls and the messages shown. Existing orders go
// through NoDetalhe, which runs the checks while the detail is open; new ones come from the list's
// B_Novo with a modal handler registered first, which cancels the record before it returns. Lookup
// answers are likewise set before the key or click that opens the lookup. A test that expects a
// write without a save reads the table back after the detail has gone.
class EntregaPedido : public PedidoTeste {
  protected:
    // Google Test runs the constructor before SetUp, so these rows exist before a list or detail
    // is opened; it relies on Sql being usable once the base is constructed.
    EntregaPedido() {
        // There is no WHERE, so the update also reaches company 2, which one of the tests uses.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
        // Each string is a ready value list pasted into the INSERT, so the quotes belong to the
        // SQL; codes 3 and 4 must be present for the layout test to show that they are left out.
        for (const char* m : {"0, 'Remetente (CIF)'", "1, 'Destinatario (FOB)'", "2, 'Terceiros'",
                              "3, 'Proprio do Remetente'", "4, 'Proprio do Destinatario'", "9, 'Sem Ocorrencia'"})
            Sql(QString("INSERT INTO VELDA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (%1)")
                    .arg(QLatin1String(m)));
    }
    // Reads the record, not the control, so a test can tell what would be stored from what is
    // displayed.
    static QString Campo(TF_DigitacaoPedidoDetalhe& d, const char* campo) {
        return d.MainTable->FieldByName(QLatin1String(campo))->AsString();
    }
    // Keeps the order of lblLocalEntrega: district, city, postal code, state. With no place chosen
    // the list is four empty texts, not an empty list.
    static QStringList Rotulos(TF_DigitacaoPedidoDetalhe& d) {
        QStringList r;
        for (ui::Label* l : d.lblLocalEntrega) r << l->Caption();
        return r;
    }
    // The modalities the list offers, by code.
    static QStringList Modalidades(TF_DigitacaoPedidoDetalhe& d) {
        QStringList r;
        auto* Q = d.Q_ModalidadePadrao;
        // Walks the screen's own dataset, so the codes come in the order offered and the cursor is
        // left at the end.
        for (Q->First(); !Q->Eof(); Q->Next()) r << Q->FieldByName("CODIGO_MODALIDADE_FRETE")->AsString();
        return r;
    }
};

TEST_F(EntregaPedido, UncheckingTheDeliveryDateClearsItAtOnceAndCheckingLeavesItEmpty) {
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.CheckBox1->Checked()) << "the order has its delivery date";
        EXPECT_TRUE(d.DBDataEntrega->Enabled());
        ASSERT_TRUE(ui::testing::UserClick(*d.CheckBox1));
        EXPECT_TRUE(d.MainTable->FieldByName("DATA_ENTREGA")->IsNull());
        EXPECT_FALSE(d.DBDataEntrega->Enabled());
        EXPECT_EQ(d.DBDataEntrega->Color(), ui::clMenu);
        ASSERT_TRUE(ui::testing::UserClick(*d.CheckBox1));
        // Checking the box again only reopens the field; the date cleared before does not come
        // back.
        EXPECT_TRUE(d.MainTable->FieldByName("DATA_ENTREGA")->IsNull());
        EXPECT_TRUE(d.DBDataEntrega->Enabled());
        EXPECT_EQ(d.DBDataEntrega->Color(), ui::clWhite);
    });
}

TEST_F(EntregaPedido, ThePlaceIsTheMainAddressOrAChosenPlaceWithItsLabels) {
    // Stored before the detail opens, so the first checks cover how a saved place is loaded, not
    // how one is chosen.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 72 WHERE SEQUENCIAL_PEDIDO = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Entrega));
        EXPECT_EQ(d.txtEnderecoCliente[0]->Caption(), "Endereço: Rua Hayel Bon Faker 1500");
        EXPECT_EQ(d.txtEnderecoCliente[2]->Caption(), "Cidade: Dourados");
        // The order's place.
        EXPECT_TRUE(d.check_outro->Checked());
        EXPECT_FALSE(d.check_enderecoprincipal->Checked());
        EXPECT_TRUE(d.B_Local_Entrega->Enabled());
        EXPECT_EQ(Rotulos(d), (QStringList{"Bairro: Centro", "Cidade: Dourados", "Cep: 79801-000", "UF: MS"}));
        // Back to the main address: no place and no labels.
        ASSERT_TRUE(ui::testing::UserClick(*d.check_enderecoprincipal));
        EXPECT_FALSE(d.check_outro->Checked());
        EXPECT_FALSE(d.B_Local_Entrega->Enabled());
        // LOCAL_ENTREGA is 0 for the main address and 1 for another place; going back to 0 must
        // also null the place's key, or the order would keep pointing at 72.
        EXPECT_EQ(d.LOCAL_ENTREGA, 0);
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull());
        EXPECT_EQ(Rotulos(d), (QStringList{"", "", "", ""}));
        // Another place, chosen from the client's places.
        ASSERT_TRUE(ui::testing::UserClick(*d.check_outro));
        EXPECT_EQ(d.LOCAL_ENTREGA, 1);
        QStringList locais;
        // Prepared before the click: the lookup's rows are collected in locais and the row with
        // key 71 is picked.
        Pesquisa(locais, 71);
        ASSERT_TRUE(ui::testing::UserClick(*d.B_Local_Entrega));
        EXPECT_EQ(locais, (QStringList{"71 Rodovia MS 156 KM 8 Zona Rural Dourados",
                                       "72 Avenida Marcelino Pires 4100 Centro Dourados"}));
        EXPECT_EQ(Campo(d, "SEQUENCIAL_LOCAL_ENTREGA"), "71");
        EXPECT_EQ(Rotulos(d), (QStringList{"Bairro: Zona Rural", "Cidade: Dourados", "Cep: 79800-000", "UF: MS"}));
    });
}

TEST_F(EntregaPedido, ThePlaceLookupWithoutClientAsksForTheClient) {
    AbreLista();
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        // EXPECT is used here because the handler returns an int: ASSERT leaves with a bare
        // return, which compiles only in a void function.
        EXPECT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Entrega));
        EXPECT_TRUE(ui::testing::UserClick(*d.check_outro));
        dialogs.ClearCalls();
        EXPECT_TRUE(ui::testing::UserClick(*d.B_Local_Entrega));
        EXPECT_EQ(dialogs.Texts(), QStringList{"É necessário informar o Cliente!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // The new record is cancelled before the screen is, so the incomplete order is not left in
        // edit.
        d.MainTable->Cancel();
        d.Cancela();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*lista->B_Novo);
}

TEST_F(EntregaPedido, TheRedeliveryHistoryShowsOnlyForAnOrderDeliveredAgainWithReports) {
    struct Caso {
        const char* pedido;
        bool mostra;
    };
    for (const Caso& c : {Caso{"1003", true}, Caso{"1002", false}}) {
        SCOPED_TRACE(c.pedido);
        NoDetalhe(c.pedido, [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.TabHistoricoReentrega->TabVisible(), c.mostra);
            // Holds in both cases: the history tab may be visible, but the delivery place stays in
            // front.
            EXPECT_EQ(d.PageControlEntrega->ActivePage(), d.TabLocalEntrega);
            // Leaves only the lambda, so the loop goes on to the next case.
            if (!c.mostra) return;
            auto* H = d.Q_HistoricoReentrega;
            ASSERT_EQ(H->RecordCount(), 1);
            EXPECT_EQ(H->FieldByName("ROMANEIO")->AsString(), "8802");
            EXPECT_EQ(H->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->AsString(), "501");
            EXPECT_EQ(H->FieldByName("MOTIVO_OCORRENCIA")->AsString(), "131 - CLIENTE AUSENTE");
            EXPECT_EQ(H->FieldByName("USUARIO")->AsString(), "SUPERVISOR");
        });
    }
}

// Category 21 asks for the note of the goods that were missing.
TEST_F(EntregaPedido, TheReturnNoteMustBeAnOpenNoteOfTheOrdersClient) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    const QString recusa = QStringLiteral(
        "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor Verifique!");
    struct Caso {
        const char* nome;
        const char* nota;
        bool aceita;
    };
    const Caso casos[] = {
        {"a note of another client", "61103", false},
        {"a closed note", "61102", false},
        {"the client's open note", "61101", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Each case opens the order anew, so the category has to be entered again to bring up
            // the note's panel.
            Digita(*d.DBEdit3, "21", *d.DBEdit5);
            ASSERT_TRUE(d.pnlNotaDevolucao->Visible());
            // Must start false, or the accepted case would pass even if the typed note were never
            // checked.
            ASSERT_FALSE(d.NotaDevolucao_Ok);
            dialogs.ClearCalls();
            Digita(*d.DBNotaDevolucao, QString::fromLatin1(c.nota), *d.DBEdit5);
            EXPECT_EQ(d.NotaDevolucao_Ok, c.aceita);
            if (c.aceita) {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" | ").toStdString();
                // 61101 is the note's key; the text and the number 4410 are filled in from the
                // note it identifies.
                EXPECT_EQ(Campo(d, "DESC_ENTRADA_DEV"), "Nota: 4410 Série: 1");
                EXPECT_EQ(Campo(d, "NRO_NOTA_DEV"), "4410");
            } else {
                EXPECT_EQ(dialogs.Texts(), QStringList{recusa});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                // A refusal keeps the focus in the note's field, so the user is left where the
                // number has to be corrected.
                EXPECT_EQ(d.ActiveControl(), d.DBNotaDevolucao);
            }
        });
    }
}

TEST_F(EntregaPedido, TheReturnNoteLookupOffersTheCompanysOpenReturns) {
    QStringList notas;
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // The order keeps its own category here, so the panel is shown by hand to let its field
        // take the key.
        d.pnlNotaDevolucao->SetVisible(true);
        Pesquisa(notas, 61101);
        ui::testing::PressKey(*d.DBNotaDevolucao, Qt::Key_F3);
        EXPECT_EQ(Campo(d, "NOTA_DEVOLUCAO"), "61101");
        EXPECT_EQ(Campo(d, "DESC_ENTRADA_DEV"), "Nota: 4410 Série: 1");
    });
    QStringList chaves;
    // The lookup's key is the part before the first space. Note 61103 belongs to client 1001 and
    // is still offered, so the lookup filters by company and open state; the client check seen in
    // the test above is not part of it.
    for (const QString& n : notas) chaves << n.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(chaves, (QStringList{"61103", "61101"})) << "the latest entry first; the closed note is left out";
}

TEST_F(EntregaPedido, ANewOrderTakesTheClientsModalityAndChargeAndModalityOneForbidsCharging) {
    AbreLista();
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        d.MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(1002);
        // Called after the client is in the record, because the order of the list and both
        // defaults depend on that client.
        d.CarregaModalidadeFrete();
        EXPECT_EQ(Modalidades(d), (QStringList{"0", "1", "2", "3", "4", "9"}))
            << "the client's own first, then the others by code";
        EXPECT_EQ(Campo(d, "CODIGO_MODALIDADE_FRETE"), "0");
        EXPECT_EQ(Campo(d, "COBRAR_FRETE_VENDA"), "1") << "the client pays its freight";
        EXPECT_TRUE(d.chkCobrarFrete->Enabled());
        EXPECT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Fretes));
        // Index 1 is the second row of the list above, modality 1.
        EXPECT_TRUE(ui::testing::UserSelectItem(*d.dblkModalidadeFrete, 1));
        EXPECT_EQ(Campo(d, "CODIGO_MODALIDADE_FRETE"), "1");
        // The 1 taken from the client is overwritten, and the box is locked so that it cannot be
        // set again under this modality.
        EXPECT_EQ(Campo(d, "COBRAR_FRETE_VENDA"), "0");
        EXPECT_FALSE(d.chkCobrarFrete->Checked());
        EXPECT_FALSE(d.chkCobrarFrete->Enabled());
        d.MainTable->Cancel();
        d.Cancela();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*lista->B_Novo);
}

// Company 2 writes its NF-e in layout 3.10, which has no modalities 3 and 4.
TEST_F(EntregaPedido, AnOlderNFeLayoutListsNoOwnTransportModalities) {
    // With 9 as the company's default the expected list is 9, then 0, 1 and 2 by code; 3 and 4 are
    // in the table but must not appear.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FRETE_PADRAO = 9 WHERE CODIGO_EMPRESA = 2");
    AbreLista();
    lista->Q_Empresa->Locate("CODIGO_EMPRESA", 2);
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        d.MainTable->FieldByName("CODIGO_EMPRESA")->SetAsInteger(2);
        d.MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(1001);
        d.CarregaModalidadeFrete();
        EXPECT_EQ(Modalidades(d), (QStringList{"9", "0", "1", "2"})) << "the company's default first";
        EXPECT_EQ(Campo(d, "CODIGO_MODALIDADE_FRETE"), "9");
        d.MainTable->Cancel();
        d.Cancela();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*lista->B_Novo);
}

TEST_F(EntregaPedido, ThePortLineNamesThePortOrNothing) {
    Sql("INSERT INTO VELDA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (61, 'Porto de Santos', 'SP')");
    Sql("INSERT INTO VELDA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (62, 'Porto de Paranagua', 'PR')");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    QStringList portos;
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.Tab_Exp->TabVisible()) << "an export category shows the export tab";
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Exp));
        Pesquisa(portos, 62);
        ui::testing::PressKey(*d.DBEdit14, Qt::Key_F3);
        EXPECT_EQ(Campo(d, "SEQUENCIAL_PORTO"), "62");
        EXPECT_EQ(Campo(d, "DESCRICAO_PORTO"), "Porto de Paranagua");
        dialogs.ClearCalls();
        // An unknown port is not refused: the name is emptied without a message, so the earlier
        // Porto de Paranagua cannot remain beside code 99.
        Digita(*d.DBEdit14, "99", *d.DBEdit12);
        EXPECT_EQ(Campo(d, "DESCRICAO_PORTO"), "");
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    });
    // 62 stands before 61, so the lookup does not list the ports by ascending key.
    EXPECT_EQ(portos, (QStringList{"62 Porto de Paranagua PR", "61 Porto de Santos SP"}));
}

// Category 23 sends a remittance note; agent 1 serves clients 1001 to 1004 and 1006, not 1005.
TEST_F(EntregaPedido, TheRemittanceClientMustBeOneOfTheAgentsClients) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(*d.DBEdit3, "23", *d.DBEdit5);
        ASSERT_TRUE(d.Tab_Remessa->TabVisible());
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Remessa));
        dialogs.ClearCalls();
        Digita(*d.DBEdit15, "1005", *d.DBMemoObsNotaRemessa);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Cliente não Encontrado"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // A refused client must leave neither its code nor a name in the record.
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_CLIENTE_REMESSA")->IsNull());
        EXPECT_EQ(Campo(d, "RAZAO_CLIENTE_REMESSA"), "");
        dialogs.ClearCalls();
        Digita(*d.DBEdit15, "1003", *d.DBMemoObsNotaRemessa);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_EQ(Campo(d, "RAZAO_CLIENTE_REMESSA"), "Joao da Silva");
    });
}

// Order 1002 made from order 1005, without an authorised note: its customer order number is written at
// once, even though the rest of the order is locked.
TEST_F(EntregaPedido, ADerivedOrdersCustomerNumberIsWrittenAtOnce) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 1005 WHERE SEQUENCIAL_PEDIDO = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.PermiteAlterarPedidoCliente());
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Entrega));
        EXPECT_TRUE(d.DBEdit12->Enabled());
        EXPECT_FALSE(d.DBEdit12->ReadOnly());
        // Nothing presses save after this, so a value found in the table below was written by the
        // field itself.
        Digita(*d.DBEdit12, "OC-7781", *d.DBObsCont);
    });
    EXPECT_EQ(Valor("SELECT PEDIDO_CLIENTE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toString(), "OC-7781")
        << "kept though the screen was left without saving";
    // With the note authorised the number stays as it is.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_PEDIDO) "
        "VALUES (9011, 1, 15330, '1', 1002)");
    // The authorisation reaches the order in two steps: SEQUENCIAL_NOTA 9011 is the outgoing note
    // inserted above, and that note carries order 1002.
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, SEQUENCIAL_NOTA, TIPO_DOCUMENTO) VALUES (7111, 'A', 9011, 1)");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_FALSE(d.PermiteAlterarPedidoCliente()); });
}

// A remittance client blocked as inactive at the tax authority (reason 7) shows its warning on the remittance tab
// of an order whose category sends remittance notes.
TEST_F(EntregaPedido, TheRemittanceTabWarnsOfAClientInactiveAtTheTaxAuthority) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, MOTIVO, TIPO, USUARIO, "
        "TIPO_MOTIVO) VALUES (9701, 1003, SYSDATE, 'INATIVO NA SEFAZ', 'B', 'SUPERVISOR', 7)");
    struct Caso {
        int remessa;
        bool aviso;
    };
    for (const Caso c : {Caso{1003, true}, Caso{1001, false}}) {
        SCOPED_TRACE(c.remessa);
        Sql(QString("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 23, CODIGO_CLIENTE_REMESSA = %1 "
                    "WHERE SEQUENCIAL_PEDIDO = 1002")
                .arg(c.remessa));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Remessa));
            EXPECT_EQ(Campo(d, "CODIGO_CLIENTE_REMESSA"), QString::number(c.remessa));
            EXPECT_EQ(d.tabRemessaContaOrdemPanelSituacaoSEFAZ->Visible(), c.aviso);
        });
    }
}

// The delivery date stays open on an order made from another; a change is saved at once.
TEST_F(EntregaPedido, TheDeliveryDateOfADerivedOrderIsSavedAtOnce) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 1005 WHERE SEQUENCIAL_PEDIDO = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_FALSE(d.B_FecharPedido->Enabled()) << "a derived order is not closed from here";
        ASSERT_TRUE(d.DBDataEntrega->Enabled());
        ui::testing::UserFocus(*d.DBDataEntrega);
        d.DBDataEntrega->SelectAll();
        // Day, month and year are typed as digits only: 20032024 becomes 20/03/2024. SelectAll
        // above makes them replace the date already there.
        ui::testing::UserType(*d.DBDataEntrega, "20032024");
        // Leaving the field is what triggers the save, so the state is read only after the focus
        // has moved.
        ui::testing::UserFocus(*d.CheckBox1);
        EXPECT_EQ(d.MainTable->State(), data::dsEdit) << "back in edit after the save";
    });
    EXPECT_EQ(Valor("SELECT TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY') FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toString(),
              "20/03/2024");
}

}  // namespace
