// The freight-bill detail opened from the list: the save rules in their order with the page of the
// refused field, the numbering and series of a new bill, the parties, the vehicle and the address
// kept with a stored bill.

#include "logistics/freight/tests/FreteTeste.h"

namespace {

// Opens the freight-bill detail from the list, fills it in as a user would and checks its
// messages, its focus and the stored row. NovoFrete starts a new bill and AbreFrete opens a stored
// one; both run the given steps while the screen is open, so saved results are checked after they
// return. The detail edits the list's own query, Q_Fretes, which is why the tests read derived
// fields through lista. Many checks run when a field is left, so the order of typing and of moving
// the focus with Sai is part of each test.
class FreteDetalhe : public FreteTeste {};

}  // namespace

TEST_F(FreteDetalhe, SaveRulesRefuseInOrderOnTheFieldsPageAndWriteNothing) {
    Lista(1);
    // The count before the first attempt is the measure for every refusal below and for the one
    // successful save at the end.
    const int antes = Fretes();
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Fretes"));
        // One refused save: the click must give exactly this one message, open the page of the
        // refused field, focus that field, write no bill and leave the screen open.
        auto grava = [&](const QString& mensagem, ui::TMsgDlgType tipo, ui::TabSheet* pagina,
                         ui::Control* campo) {
            dialogs.ClearCalls();
            ui::testing::UserClick(*f.B_Grava);
            EXPECT_EQ(dialogs.Texts(), QStringList{mensagem});
            // LastMessage may be null when no message came. The text check has then already
            // failed, and this test keeps the helper from reading through a null pointer.
            if (dialogs.LastMessage()) {
                EXPECT_EQ(dialogs.LastMessage()->type, tipo) << mensagem.toStdString();
            }
            EXPECT_EQ(f.PageControl1->ActivePage(), pagina) << mensagem.toStdString();
            EXPECT_TRUE(campo->Focused()) << mensagem.toStdString();
            EXPECT_EQ(Fretes(), antes);
            EXPECT_TRUE(f.Visible());
        };
        // A new bill opens with a proposed number, so it has to be cleared to reach the first
        // rule.
        Digita(*f.DBEdit_NumeroCTRC, QString());
        grava(QStringLiteral("É necessário Informar o número CTRC!"), ui::mtInformation, f.TabSheet1,
              f.DBEdit_NumeroCTRC);
        Digita(*f.DBEdit_NumeroCTRC, QStringLiteral("9"));
        // With the number given, the next rule to refuse is the pick-up place, which is on another
        // page. The save has to switch pages by itself.
        grava(QStringLiteral("É necessário Informar o Local de Coleta!"), ui::mtInformation, f.TabSheet3,
              f.DBEdit_Coleta);
        Digita(*f.DBEdit_Coleta, QStringLiteral("1"));
        Digita(*f.DBEdit_Entrega, QStringLiteral("3"));
        // The city's name is filled in from the typed code 1.
        EXPECT_EQ(f.L_CidadeColeta->Caption(), QStringLiteral("CAMPO GRANDE"));
        grava(QStringLiteral("É necessário Informar o Valor da Fatura!"), ui::mtInformation, f.TabSheet2,
              f.DBEdit_ValorMercadoria);
        Digita(*f.DBEdit_ValorMercadoria, QStringLiteral("5000"));
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet1);
        Digita(*f.DBEdit_Remetente, QStringLiteral("1"));
        Digita(*f.DBEdit_Destinatario, QStringLiteral("2"));
        // Moves the focus to the tax situation and so leaves the recipient, with the tax situation
        // still empty for the next rule.
        Sai(*f.DBEdit_Situacao);
        grava(QStringLiteral("É necessário Informar a Situação Tributária do ICMS!"), ui::mtInformation,
              f.TabSheet1, f.DBEdit_Situacao);
        // Code 999 does not exist. It is refused with an error, while a missing code was refused
        // with an information message.
        Digita(*f.DBEdit_Situacao, QStringLiteral("999"));
        Digita(*f.DBEdit_CFOP, QStringLiteral("6353"));
        // Vehicle 101 is typed now but is not refused yet: its registry number is checked after
        // the tax situation and the cargo nature.
        Digita(*f.DBEdit_Veiculo, QStringLiteral("101"));
        Sai(*f.DBEdit_Total);
        grava(QStringLiteral("Situação Tributária ICMS inexistente !"), ui::mtError, f.TabSheet1,
              f.DBEdit_Situacao);
        Digita(*f.DBEdit_Situacao, QStringLiteral("000"));
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet2);
        Digita(*f.DBEdit_NaturezaCarga, QStringLiteral("1"));
        Sai(*f.DBEdit_Quantidade);
        EXPECT_EQ(f.L_NaturezaCarga->Caption(), QStringLiteral("CARNE BOVINA"));
        // The vehicle has no carriers' registry number.
        dialogs.ClearCalls();
        // Clicked directly and not through the helper, because neither the page nor the focused
        // field is checked for this refusal.
        ui::testing::UserClick(*f.B_Grava);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("É necessário cadastrar Registro Nacional de "
                                             "Transportadores(RNTRC) no cadastro de Bens!")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(Fretes(), antes);
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet1);
        // Vehicle 100 passes the registry rule. Trip 70 with driver 51 then brings up the last
        // obstacle, a question and not a refusal.
        Digita(*f.DBEdit_Veiculo, QStringLiteral("100"));
        Digita(*f.DBEdit_Viagem, QStringLiteral("70"));
        Digita(*f.DBEdit_Motorista, QStringLiteral("51"));
        Sai(*f.DBEdit_Total);
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet3);
        ui::testing::UserType(*f.DBMemo_Observacao, QStringLiteral("fragil"));
        // The trip's driver differs: Yes goes on and the bill is saved, closing the screen.
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*f.B_Grava);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Esta viagem não possui a mesma placa e motorista "
                                             "informados no CTRC. Deseja Continuar? ")});
    });
    // Asserted, because the query below takes the highest key as the new bill, which holds only if
    // a bill was added.
    ASSERT_EQ(Fretes(), antes + 1);
    const QString id =
        Valor(QStringLiteral("SELECT MAX(ID_FRETE_CTRC) FROM VELDA_PEC.FRETE_CTRC")).toString();
    // Joins the columns with slashes. The date brings two slashes of its own, so
    // 1/9/P/0/D/FRAGIL/10/12/2026/3 reads as company 1, number 9, pending, not released, CT-e
    // state D, the note, 10/12/2026 and price type 3. The note was typed in small letters and is
    // stored in capitals.
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "SELECT CODIGO_EMPRESA || '/' || NUMERO_CTRC || '/' || SITUACAO || '/' || LIBERADO "
                  "|| '/' || SITUACAO_CTE || '/' || OBSERVACAO || '/' || TO_CHAR(DATA_RETORNO, "
                  "'DD/MM/YYYY') || '/' || TIPO_PRECO FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = ") +
              id)
            .toString(),
        QStringLiteral("1/9/P/0/D/FRAGIL/10/12/2026/3"));
    EXPECT_FALSE(Data_Base().InTransaction());
}

TEST_F(FreteDetalhe, ANewBillIsNumberedAndGivenItsSeriesByTheCompanysParameters) {
    // A company sharing the numbering with company 2.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, FORNECEDOR_FRETE, CONTROLA_CTRC_EMPRESA) "
        "VALUES (4, 10, 0)"));
    // Number 10 of company 4 is the highest among the companies that share the numbering, so a
    // shared number becomes 11. Company 2 alone stops at 4 and goes on with 5.
    Bill(4, 10, "P", "2026-12-01");
    Sql(QStringLiteral("COMMIT"));
    struct Caso {
        const char* nome;
        const char* parametros;
        const char* numero;
        const char* serie;
    };
    // Each case gives the parameters that differ from the base setting, then the expected number
    // and series. The last case changes the category alone, so its number stays the shared 11 and
    // the series turns to U.
    const Caso casos[] = {
        {"numbering shared by the companies that do not number alone", "CONTROLA_CTRC_EMPRESA = 0", "11",
         "F"},
        {"numbering of the company alone", "CONTROLA_CTRC_EMPRESA = 1", "5", "F"},
        {"no environment gives 1", "IDENTIFICACAO_AMBIENTE_CTE = NULL", "1", "F"},
        {"production without CT-e gives 1", "IDENTIFICACAO_AMBIENTE_CTE = 1", "1", "F"},
        {"CT-e in production takes the CT-e number and series",
         "UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1, SERIE_CTE = '7'", "5", "7"},
        {"no freight-output category gives series U", "CATEGORIA_FRETE_SAIDA = NULL", "11", "U"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the company back to the base setting first. Otherwise a case would inherit what the
        // one before it set, such as the production environment or series 7.
        Sql(
            QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_CTE = 0, IDENTIFICACAO_AMBIENTE_CTE = 2, "
                           "CONTROLA_CTRC_EMPRESA = 0, SERIE_CTE = NULL, CATEGORIA_FRETE_SAIDA = 7 WHERE "
                           "CODIGO_EMPRESA = 2"));
        // Lays the case's own settings over the base. A column that is not named keeps its base
        // value.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET ") + QString::fromLatin1(c.parametros) +
            QStringLiteral(" WHERE CODIGO_EMPRESA = 2"));
        Sql(QStringLiteral("COMMIT"));
        Lista(2);
        NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
            // The number and series are already there when the screen opens, before anything is
            // typed.
            EXPECT_EQ(f.DBEdit_NumeroCTRC->Text(), QString::fromLatin1(c.numero));
            EXPECT_EQ(f.DBEdit_Serie->Text(), QString::fromLatin1(c.serie));
            EXPECT_EQ(f.DBEdit_DataEmissao->Date(), QDate(2026, 12, 10));
            EXPECT_EQ(f.rgFrete->Value(), QStringLiteral("0"));
            EXPECT_EQ(f.rgTipoFrete->Value(), QStringLiteral("3"));
            EXPECT_FALSE(f.DBEdit_Chave->Text().isEmpty());
        });
        // Drops any answer still queued, so that it cannot reply to a dialog of the next case.
        dialogs.DiscardAnswers();
    }
    // The four starting bills and the one added for company 4. Opening six new bills and leaving
    // them unsaved stored nothing.
    EXPECT_EQ(Fretes(), 5);
}

TEST_F(FreteDetalhe, ABillStillOnItsProposedNumberTakesTheNumberCurrentAtItsFirstSave) {
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        // Company 2 has bills 1 to 4, so 5 is proposed. It is a proposal and does not reserve the
        // number.
        EXPECT_EQ(f.DBEdit_NumeroCTRC->Text(), QStringLiteral("5"));
        // Another clerk saves number 5 meanwhile.
        Bill(2, 5, "P", "2026-12-10");
        // Committed while the detail is still open, so number 5 is taken between the proposal and
        // the save.
        Sql(QStringLiteral("COMMIT"));
        // Fills in the parties, operation code, cargo nature, pick-up and delivery. The number is
        // left alone, because the test is about a bill that keeps its proposal.
        Digita(*f.DBEdit_Remetente, QStringLiteral("1"));
        Digita(*f.DBEdit_Destinatario, QStringLiteral("2"));
        Digita(*f.DBEdit_CFOP, QStringLiteral("6353"));
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet2);
        Digita(*f.DBEdit_NaturezaCarga, QStringLiteral("1"));
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet3);
        Digita(*f.DBEdit_Coleta, QStringLiteral("1"));
        Digita(*f.DBEdit_Entrega, QStringLiteral("3"));
        ui::testing::UserClick(*f.B_Grava);
        // The change of number is silent: the save gives no message to the user.
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    });
    // The count must be exactly 1: the bill was stored once, under 6 and not under the taken 5.
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 2 AND NUMERO_CTRC = 6"))
            .toInt(),
        1);
}

TEST_F(FreteDetalhe, TheVehicleComesFromTheFleetOrIsRefused) {
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        // Vehicle 999 is not in the fleet. The lookup runs when the field is left, so the move to
        // the brand field triggers it.
        Digita(*f.DBEdit_Veiculo, QStringLiteral("999"));
        Sai(*f.DBEdit_Marca);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("O veículo informado não existe cadastrado no módulo "
                                             "patrimonial!")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // The focus is back on the vehicle, and the brand can still be typed by hand since no
        // vehicle was found.
        EXPECT_TRUE(f.DBEdit_Veiculo->Focused());
        EXPECT_TRUE(f.DBEdit_Marca->Enabled());

        Digita(*f.DBEdit_Veiculo, QStringLiteral("100"));
        Sai(*f.DBEdit_Marca);
        // The vehicle's data goes into the list's query, which the detail shares, so the fields
        // are read there.
        data::Query& q = lista->Q_Fretes;
        EXPECT_EQ(q.FieldByName(QStringLiteral("MARCA_VEICULO"))->AsString(),
                  QStringLiteral("SCANIA DO BRASI"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("PLACA"))->AsString(), QStringLiteral("ABC1D23"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("UF_PLACA_V"))->AsString(), QStringLiteral("MS"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("PLACA_CARRETA"))->AsString(), QStringLiteral("XYZ9K87"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_VEICULO"))->AsString(),
                  QStringLiteral("CAVALO MECANICO - ABC1D23"));
        // With a vehicle from the fleet, the fields it fills are locked so that they cannot be
        // made to differ from it.
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 f.DBEdit_Marca, f.DBEdit_Placa, f.DBEdit_UFPlaca, f.DBEdit_PlacaCarreta, f.SpeedButton3})
            EXPECT_FALSE(c->Enabled()) << c->objectName().toStdString();
        EXPECT_TRUE(f.DBEdit_CidadePlaca->Enabled());
        // The focus was sent to the brand, which the lookup has just disabled, so it comes to rest
        // on the plate's city, which is still open.
        EXPECT_TRUE(f.DBEdit_CidadePlaca->Focused());
        EXPECT_TRUE(f.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Fretes_CTRC_Detalhe.png"))));

        // Clearing the vehicle frees the manual fields again.
        Digita(*f.DBEdit_Veiculo, QString());
        Sai(*f.DBEdit_CidadePlaca);
        EXPECT_TRUE(f.DBEdit_Marca->Enabled());
        // A plate state that does not exist cannot be left.
        dialogs.ClearCalls();
        Digita(*f.DBEdit_UFPlaca, QStringLiteral("XX"));
        // The state is checked on leaving. XX sends the focus back, while SP below lets it go on
        // to the trailer's plate.
        Sai(*f.DBEdit_PlacaCarreta);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Unidade de Federação não localizada! Verifique se foi "
                                             "informada corretamente.")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        EXPECT_TRUE(f.DBEdit_UFPlaca->Focused());
        Digita(*f.DBEdit_UFPlaca, QStringLiteral("SP"));
        Sai(*f.DBEdit_PlacaCarreta);
        EXPECT_TRUE(f.DBEdit_PlacaCarreta->Focused());
    });
}

TEST_F(FreteDetalhe, PartiesShowTheirDataAndAStoredBillKeepsItsRecipientAddress) {
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        // The property field stays hidden until the rural box is ticked.
        EXPECT_FALSE(f.DBEdit_PropriedadeRemetente->Visible());
        Digita(*f.DBEdit_Remetente, QStringLiteral("1"));
        Sai(*f.DBEdit_Destinatario);
        EXPECT_EQ(f.L_NomeRemetente->Caption(), QStringLiteral("FAZENDA BOA VISTA LTDA"));
        EXPECT_EQ(f.L_EnderecoRemetente->Caption(), QStringLiteral("RUA A 10"));
        EXPECT_EQ(f.L_UFRemetente->Caption(), QStringLiteral("MS"));
        // A sender on a rural property shows the property's state.
        ui::testing::UserClick(*f.cbRuralRemetente);
        ASSERT_TRUE(f.DBEdit_PropriedadeRemetente->Visible());
        Digita(*f.DBEdit_PropriedadeRemetente, QStringLiteral("5"));
        Sai(*f.DBEdit_Destinatario);
        // The property replaces what came from the sender: the address was RUA A 10 in MS and is
        // now that of the property in SP, with its own registration.
        EXPECT_EQ(f.L_EnderecoRemetente->Caption(), QStringLiteral("SITIO SAO JOSE"));
        EXPECT_EQ(f.L_UFRemetente->Caption(), QStringLiteral("SP"));
        EXPECT_EQ(f.L_IERemetente->Caption(), QStringLiteral("PR-777"));
        // Clearing the box drops the property.
        ui::testing::UserClick(*f.cbRuralRemetente);
        EXPECT_FALSE(f.DBEdit_PropriedadeRemetente->Visible());
        // Hiding the field is not enough. The stored property must be emptied too, or the bill
        // would keep a property that the screen no longer shows.
        EXPECT_TRUE(lista->Q_Fretes.FieldByName(QStringLiteral("ID_PROPRIEDADE_REMETENTE"))->IsNull());
        // A recipient of type E may have its address edited.
        Digita(*f.DBEdit_Destinatario, QStringLiteral("3"));
        Sai(*f.DBEdit_Remetente);
        EXPECT_EQ(f.DBEdit_EnderecoDestinatario->Text(), QStringLiteral("RUA B 5"));
        EXPECT_FALSE(f.DBEdit_EnderecoDestinatario->ReadOnly());
        // The consignee brings its name, address and tax numbers.
        Digita(*f.DBEdit_Consignatario, QStringLiteral("3"));
        Sai(*f.DBEdit_EnderecoConsignatario);
        data::Query& q = lista->Q_Fretes;
        // The consignee uses the same code 3 as the recipient. Its name and tax numbers are read
        // from the query, its address and city from the screen.
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOME_CONSIGNATARIO"))->AsString(),
                  QStringLiteral("ACOUGUE DOURADOS ME"));
        EXPECT_EQ(f.DBEdit_EnderecoConsignatario->Text(), QStringLiteral("RUA B 5"));
        EXPECT_EQ(f.DBEdit_CidadeConsignatario->Text(), QStringLiteral("DOURADOS"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CPF_CNPJ_CONSIGNATARIO"))->AsString(),
                  QStringLiteral("33333333000133"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("RG_INSC_CONSIGNATARIO"))->AsString(),
                  QStringLiteral("2820033"));
    });
    AbreFrete(1, [&](TF_Fretes_CTRC_Detalhe& f) {
        EXPECT_EQ(f.L_NomeDestinatario->Caption(), QStringLiteral("MERCADO PAULISTA SA"));
        // The address written on the bill is shown, not the recipient's present one, so an old
        // bill does not change when the recipient moves.
        EXPECT_EQ(f.DBEdit_EnderecoDestinatario->Text(), QStringLiteral("ENDERECO GRAVADO 1"));
        EXPECT_EQ(f.DBEdit_CidadeDestinatario->Text(), QStringLiteral("CIDADE GRAVADA"));
        // The recipient of bill 1 leaves the address read-only, unlike the type E recipient above.
        EXPECT_TRUE(f.DBEdit_EnderecoDestinatario->ReadOnly());
        // Choosing another recipient replaces it.
        Digita(*f.DBEdit_Destinatario, QStringLiteral("3"));
        Sai(*f.DBEdit_Remetente);
        // Once the recipient changes, the stored address no longer belongs to it and gives way to
        // the new recipient's own.
        EXPECT_EQ(f.DBEdit_EnderecoDestinatario->Text(), QStringLiteral("RUA B 5"));
        EXPECT_EQ(f.DBEdit_CidadeDestinatario->Text(), QStringLiteral("DOURADOS"));
    });
}

// The operation code is looked up by the states of sender and recipient when the changed cargo
// nature is left, so both parties have to be filled in before it.
TEST_F(FreteDetalhe, ChangingTheCargoNatureDerivesTheOperationCodeFromTheCompanysRowFirst) {
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        Digita(*f.DBEdit_Remetente, QStringLiteral("1"));
        Digita(*f.DBEdit_Destinatario, QStringLiteral("2"));
        Sai(*f.DBEdit_Remetente);
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet2);
        Digita(*f.DBEdit_NaturezaCarga, QStringLiteral("1"));
        Sai(*f.DBEdit_Quantidade);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // Company 1's MS-SP row has the lower key; company 2's own row wins.
        EXPECT_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsInteger(), 6353);
    });
    // Without a sender its state is missing and the changed nature cannot be left.
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        dialogs.ClearCalls();
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet2);
        Digita(*f.DBEdit_NaturezaCarga, QStringLiteral("1"));
        Sai(*f.DBEdit_Quantidade);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("U.F. do Remetente inexistente ou não Informado!")});
        // The focus stays on the nature, and no operation code was written from half of the data.
        EXPECT_TRUE(f.DBEdit_NaturezaCarga->Focused());
        EXPECT_TRUE(lista->Q_Fretes.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->IsNull());
    });
    // An empty nature cannot be left either.
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        dialogs.ClearCalls();
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet2);
        // Nothing is typed here. Entering the empty field and leaving it is enough to be refused.
        ui::testing::UserFocus(*f.DBEdit_NaturezaCarga);
        Sai(*f.DBEdit_Quantidade);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("A Natureza da Carga é de preenchimento Obrigatório!")});
        EXPECT_TRUE(f.DBEdit_NaturezaCarga->Focused());
    });
}

TEST_F(FreteDetalhe, AReleasedBillOpensWithItsPagesLockedAndItsNotesListed) {
    Sql(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET LIBERADO = 1 WHERE ID_FRETE_CTRC = 1"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, "
                       "NOTA_FISCAL_PROPRIA, NUMERO_DOCUMENTO) VALUES (1, 1, '55', 0, 321)"));
    Sql(QStringLiteral("COMMIT"));
    Lista(2);
    AbreFrete(1, [&](TF_Fretes_CTRC_Detalhe& f) {
        // Two pages, the goods group and the three note buttons are checked one by one, and a
        // failure names the control.
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 f.TabSheet1, f.TabSheet3, f.GroupBox_Mercadoria, f.B_Adiciona, f.B_Altera, f.B_Exclui})
            EXPECT_FALSE(c->Enabled()) << c->objectName().toStdString();
        // The notes of a released bill can still be read: the grid is visible and holds the one
        // note inserted above, though the buttons that change notes are off.
        EXPECT_TRUE(f.DBGrid_Notas->Visible());
        EXPECT_EQ(f.Q_FreteCTRCNota.RecordCount(), 1);
    });
    // A bill not released opens them.
    Sql(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET LIBERADO = 0 WHERE ID_FRETE_CTRC = 1"));
    Sql(QStringLiteral("COMMIT"));
    // LIBERADO was changed directly in the table, so the list is read again before the bill is
    // opened from it.
    lista->FiltrarTipo();
    AbreFrete(1, [&](TF_Fretes_CTRC_Detalhe& f) {
        EXPECT_TRUE(f.TabSheet1->Enabled());
        EXPECT_TRUE(f.B_Adiciona->Enabled());
    });
}

TEST_F(FreteDetalhe, NoToTheTripOrTheSintegraQuestionKeepsTheBillUnsaved) {
    // Category 7 is the freight-output category of company 2. Setting REGISTRO_70 on it makes the
    // save ask about the missing Sintegra fields.
    Sql(QStringLiteral(
        "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET REGISTRO_70 = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7"));
    Sql(QStringLiteral("COMMIT"));
    Lista(2);
    // Both questions are compared in full, including the blank at their end.
    const QString viagem = QStringLiteral(
        "Esta viagem não possui a mesma placa e motorista informados no CTRC. "
        "Deseja Continuar? ");
    const QString sintegra = QStringLiteral(
        "A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para "
        "gerar o "
        "arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal transportada, "
        "essas "
        "informações são necessárias para geração do Sintegra. Deseja Continuar? ");
    // The first pass has trip 70 and meets the trip question; the second has no trip and goes on
    // to the Sintegra one. Since one text is expected in each pass, No to the trip must end the
    // save before Sintegra is asked about.
    for (bool comViagem : {true, false}) {
        SCOPED_TRACE(comViagem);
        NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
            PreencheMinimo(f);
            ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet1);
            if (comViagem) Digita(*f.DBEdit_Viagem, QStringLiteral("70"));
            Sai(*f.DBEdit_Total);
            dialogs.ClearCalls();
            dialogs.Answer(ui::mrNo);
            ui::testing::UserClick(*f.B_Grava);
            EXPECT_EQ(dialogs.Texts(), QStringList{comViagem ? viagem : sintegra});
            EXPECT_EQ(Fretes(), 4);
            // The query is still in edit mode, so the user can correct the bill and save again
            // without losing what was typed.
            EXPECT_TRUE(detalhe::EmEdicao(&lista->Q_Fretes));
        });
    }
}

TEST_F(FreteDetalhe, SavingAStoredBillMarksItChangedByTheUser) {
    Lista(2);
    AbreFrete(1, [&](TF_Fretes_CTRC_Detalhe& f) {
        // Typing the vehicle also fills in the plate and its state, which are checked in the
        // stored row below.
        Digita(*f.DBEdit_Veiculo, QStringLiteral("100"));
        Sai(*f.DBEdit_CidadePlaca);
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet3);
        Digita(*f.DBMemo_Observacao, QStringLiteral("entregar pela manha"));
        ui::testing::UserClick(*f.B_Grava);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    });
    // Read together: changed, by user FRETE1, the note in capitals, state MS and plate ABC1D23
    // from vehicle 100, and still company 2.
    EXPECT_EQ(NaBase(QStringLiteral("ALTERADO || '/' || USUARIO_ALTERACAO || '/' || OBSERVACAO || '/' || UF_PLACA || "
                                    "'/' || PLACA || '/' || CODIGO_EMPRESA"),
                     1)
                  .toString(),
              QStringLiteral("1/FRETE1/ENTREGAR PELA MANHA/MS/ABC1D23/2"));
    EXPECT_FALSE(Data_Base().InTransaction());
}

// A new bill's plate takes three letters, a blank, a digit, a letter or digit and two digits, in capitals.
TEST_F(FreteDetalhe, ANewBillsPlateIsTypedThroughItsMask) {
    // The two plates differ in their fifth character, a letter in one and a digit in the other,
    // and the mask must take both.
    Lista(1);
    const struct {
        const char* digitado;
        const char* placa;
    } casos[] = {{"abc1d23", "ABC 1D23"}, {"hto4512", "HTO 4512"}};
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            ui::testing::UserFocus(*f.DBEdit_Placa);
            // Puts the caret on the first position of the mask, so that the typed characters fall
            // into their places from the left.
            ui::testing::PressKey(*f.DBEdit_Placa, Qt::Key_Home);
            ui::testing::UserType(*f.DBEdit_Placa, QString::fromLatin1(c.digitado));
            EXPECT_EQ(f.DBEdit_Placa->EditMaskText(), QStringLiteral("lll 9a99"));
            // Seven characters are typed and the mask adds the blank: abc1d23 becomes ABC 1D23.
            EXPECT_EQ(f.DBEdit_Placa->Text().trimmed(), QString::fromLatin1(c.placa));
            // Empties the field, so the next plate does not start on top of this one.
            f.DBEdit_Placa->SetText(QString());
        }
    });
}
