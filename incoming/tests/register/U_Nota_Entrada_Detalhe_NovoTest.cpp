// The incoming-invoice detail screen: the locks by the note's situation, the company, participant and
// rural property of the header, the entry category's rules, the save with its requester check and the
// audit of a number change, and the close questions.

#include "incoming/tests/register/DetalheEntradaTeste.h"

namespace {

// Checks the detail screen against small sets of rows that the tests add with SQL. Those rows are
// committed before Abre opens the register, then Altera opens an existing note by its number or
// Novo a new one, and the checks run in the callback while the screen is open. Campo reads the
// record being edited, whereas Valor queries the database, which tells a pending change from a
// saved one. A typed code takes effect when the focus leaves its edit, hence the UserFocus after
// the typing. Notes 101, 102 and 106 are the rows with keys 20001, 20002 and 20006.
TEST_F(DetalheEntrada, TheNotesSituationLocksTheScreen) {
    Abre();
    const struct {
        int nota;
        const char* legenda;
        bool fechar, protocolo, grava, cabecalho;
    } casos[] = {
        {101, "&Fechar Nota", true, false, true, true},    {103, "&Reabrir Nota", true, true, true, false},
        {104, "&Reabrir Nota", false, false, true, false}, {105, "&Reabrir Nota", false, false, true, false},
        {106, "&Fechar Nota", false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        Altera(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.b_conferir_nota->Caption(), QLatin1String(c.legenda));
            EXPECT_EQ(d.b_conferir_nota->Enabled(), c.fechar);
            EXPECT_EQ(d.btnProtocolo->Enabled(), c.protocolo);
            EXPECT_EQ(d.B_Grava->Enabled(), c.grava);
            EXPECT_EQ(d.pnTopoEsquerdo->Enabled(), c.cabecalho);
            EXPECT_TRUE(d.TabSheetItens->Enabled());
            // Under analysis only the items and the purchase divergences stay open.
            const bool analise = c.nota == 106;
            EXPECT_EQ(d.TabSheetImpostos->Enabled(), !analise);
            EXPECT_EQ(d.TabSheetCusto->Enabled(), !analise);
            EXPECT_EQ(d.GroupBox5->Enabled(), !analise);
            EXPECT_TRUE(d.TabSheetConferencia->Enabled());
            EXPECT_TRUE(d.tbsDivergenciaCompra->Enabled());
            if (c.nota == 101) Renderiza(d, QStringLiteral("nota_entrada_detalhe_aberta.png"));
            if (c.nota == 103) Renderiza(d, QStringLiteral("nota_entrada_detalhe_fechada.png"));
        });
    }
}

TEST_F(DetalheEntrada, TheParticipantIsFoundByCnpjAndChosenAmongThoseSharingIt) {
    // The steps build on one another within a single new note: each starts from the participant
    // fields as the step before left them.
    Abre();
    Novo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A CNPJ typed with an empty code finds the supplier.
        Digita(*d.DBEdtCNPJPessoa, QStringLiteral("44555666000343"));
        UserFocus(*d.DBEdit4);
        // The lookup ran when the focus left the CNPJ, and filled the code, name and state
        // together.
        EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->AsInteger(), 20001);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
        EXPECT_EQ(Campo("UF_CLIENTE_FORNECEDOR")->AsString(), QStringLiteral("SP"));
        // Its farm shows the property panel.
        EXPECT_TRUE(d.panel_propriedade->Visible());

        // Emptying the code empties the CNPJ; two suppliers of a CNPJ open the chooser, cancelled.
        Digita(*d.DBEdit1, QString());
        UserFocus(*d.DBEdit4);
        EXPECT_TRUE(Campo("CGC_FORNECEDOR")->IsNull());
        // The chooser is answered before the CNPJ is left, since leaving it is what opens the
        // chooser.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [](ui::Form&) { return int(ui::mrCancel); });
        Digita(*d.DBEdtCNPJPessoa, QStringLiteral("12312312000155"));
        UserFocus(*d.DBEdit4);
        // A cancelled choice leaves code, name and state empty but keeps the typed CNPJ, so the
        // user need not type it again.
        EXPECT_TRUE(Campo("CODIGO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(Campo("RAZAO_SOCIAL_FORNECEDOR")->IsNull());
        EXPECT_TRUE(Campo("UF_CLIENTE_FORNECEDOR")->IsNull());
        EXPECT_EQ(Campo("CGC_FORNECEDOR")->AsString(), QStringLiteral("12312312000155"));

        // An inactive supplier.
        dialogs.ClearCalls();
        // The CNPJ left over from the cancelled choice is emptied first; what follows then depends
        // on the typed code alone.
        Digita(*d.DBEdtCNPJPessoa, QString());
        UserFocus(*d.DBEdit4);
        Digita(*d.DBEdit1, QStringLiteral("20002"));
        UserFocus(*d.DBEdit4);
        // LastMessage is null when nothing was shown, so this check has to stop the test before
        // the pointer is used.
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // The refused code does not stay in the record: after the message the field is null again.
        EXPECT_TRUE(Campo("CODIGO_FORNECEDOR")->IsNull());

        // A company the user may not work for.
        dialogs.ClearCalls();
        // Company 9 is refused in the same way as the inactive supplier, with an error and an
        // emptied field.
        Digita(*d.DBEdit5, QStringLiteral("9"));
        UserFocus(*d.DBEdit4);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Empresa não permitida ou não cadastrada!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_TRUE(Campo("CODIGO_EMPRESA")->IsNull());
    });
}

TEST_F(DetalheEntrada, APropertyOfAnotherProducerIsCleared) {
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The property edit is usable only with its panel showing, so the test stops here if the
        // supplier had no farm.
        ASSERT_TRUE(d.panel_propriedade->Visible());
        dialogs.ClearCalls();
        Digita(*d.DBEdit32, QStringLiteral("20002"));
        UserFocus(*d.DBEdit4);
        EXPECT_TRUE(Campo("ID_PROPRIEDADE_RURAL")->IsNull());
        EXPECT_TRUE(Campo("DESC_PROPRIEDADE_RURAL")->IsNull());
        // A property of another producer is emptied without a message, code and description alike.
        EXPECT_EQ(dialogs.LastMessage(), nullptr);
        // The supplier's own property is accepted right after, so the clearing above did not leave
        // the edit unusable.
        Digita(*d.DBEdit32, QStringLiteral("20001"));
        UserFocus(*d.DBEdit4);
        EXPECT_EQ(Campo("ID_PROPRIEDADE_RURAL")->AsInteger(), 20001);
        EXPECT_EQ(Campo("DESC_PROPRIEDADE_RURAL")->AsString(), QStringLiteral("FAZENDA BOA VISTA"));
    });
}

TEST_F(DetalheEntrada, TheCategorySetsParticipantNumberingAndValues) {
    // The counter holds the last number used: from 20400 the next note has to be 20401.
    Sql("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'DS', 20400)");
    Abre();
    Novo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // An own-issued return: client mode, "DS" number, origin "D", number edits locked.
        Digita(*d.DBEdit1, QStringLiteral("20001"));
        Digita(*d.DBEdit28, QStringLiteral("20002"));
        UserFocus(*d.DBEdtCNPJPessoa);
        EXPECT_EQ(d.Label1->Caption(), QStringLiteral("Cliente"));
        // The same edit serves both kinds of participant; the category changes the column it is
        // bound to as well as its label.
        EXPECT_EQ(d.DBEdit1->DataField(), QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_TRUE(Campo("CODIGO_FORNECEDOR")->IsNull());
        EXPECT_EQ(Campo("NOTA_ENTRADA")->AsInteger(), 20401);
        EXPECT_EQ(Campo("ORIGEM")->AsString(), QStringLiteral("D"));
        EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("3"));
        // The number was assigned, not typed, so the number, species and series edits are among
        // the five that are locked.
        for (ui::DBEdit* e : {d.DBEdit2, d.DBEdit3, d.DBEdit4, d.DBEdit25, d.DBEdit30}) EXPECT_FALSE(e->Enabled());

        // An ordinary category of model "55": supplier mode, client emptied, species "NFe", series "001".
        Digita(*d.DBEdit1, QStringLiteral("20001"));
        // The way back is tested in the same note: the code typed above went to the client column
        // and must be gone once the category asks for a supplier.
        Digita(*d.DBEdit28, QStringLiteral("20001"));
        UserFocus(*d.DBEdtCNPJPessoa);
        EXPECT_EQ(d.Label1->Caption(), QStringLiteral("Fornecedor"));
        EXPECT_TRUE(Campo("CODIGO_CLIENTE")->IsNull());
        EXPECT_EQ(Campo("ESPECIE")->AsString(), QStringLiteral("NFe"));
        EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("001"));
        // The origin returns from "D" to "M", so a category change also withdraws the mark of an
        // own-issued note.
        EXPECT_EQ(Campo("ORIGEM")->AsString(), QStringLiteral("M"));

        // Fixed-asset ICMS credit: the five values zeroed and locked.
        Campo("TOTAL_PRODUTOS")->SetAsFloat(50);
        Campo("VALOR_TOTAL")->SetAsFloat(50);
        Digita(*d.DBEdit28, QStringLiteral("20003"));
        UserFocus(*d.DBEdtCNPJPessoa);
        for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
            EXPECT_EQ(Campo(c)->AsFloat(), 0.0) << c;
        // The edits of the five values are locked too, so they cannot be filled again while this
        // category stands.
        for (ui::DBEdit* e : {d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit29, d.DBEdit10}) EXPECT_FALSE(e->Enabled());
    });
}

TEST_F(DetalheEntrada, ARuralProducersOwnNoteIsNumberedAsSuch) {
    // Both counters exist with distant numbers, so the result tells which one was used: 20301 from
    // the producer's, 20201 from the ordinary one.
    Sql("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'NEP', 20300)");
    Sql("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'NE', 20200)");
    // Two pairs of series and species are configured as well, 7 / NFE and 8 / NFP, and the checks
    // below expect the first.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET SERIE_MATERIA_PRIMA = '7', ESPECIE_MATERIA_PRIMA = 'NFE', "
        "SERIE_NFE_ENT_PRODUTOR_RURAL = '8', ESPECIE_NFE_ENT_PRODUTOR_RURAL = 'NFP' WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
        "ID_MODELO_DOCUMENTO_EFD, NFE_PRODUTOR_RURAL, IMPRIME_NOTA_DEVOLUCAO) VALUES (20117, 'PRODUTOR', 1, 20002, 1, 1)");
    conexao->commit();
    Abre();
    Novo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Digita(*d.DBEdit28, QStringLiteral("20117"));
        UserFocus(*d.DBEdtCNPJPessoa);
        // The category's flag has to reach the form's own member too, not just the fields of the
        // note.
        EXPECT_EQ(d.vNFE_Produtor_Rural, 1);
        // The producer's counter, the own-issued series and species.
        EXPECT_EQ(Campo("NOTA_ENTRADA")->AsInteger(), 20301);
        EXPECT_EQ(Campo("ORIGEM")->AsString(), QStringLiteral("D"));
        EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("7"));
        EXPECT_EQ(Campo("ESPECIE")->AsString(), QStringLiteral("NFE"));
        for (ui::DBEdit* e : {d.DBEdit2, d.DBEdit3, d.DBEdit4, d.DBEdit25, d.DBEdit30}) EXPECT_FALSE(e->Enabled());
    });
    // The ordinary counter must still be at 20200, since numbering a producer's note may not use
    // up one of its numbers.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE TIPO = 'NE'")).toInt(), 20200);
}

TEST_F(DetalheEntrada, OpeningAnExistingNoteKeepsTheSuppliersSeries) {
    // Both of model "55", whose default series is "1" in the format "000".
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 20001 WHERE SEQUENCIAL_NOTA_ENTRADA IN (20001, 20002)");
    // Only note 102 loses its series; 101 keeps the "2" it has, so the two show the stored and the
    // missing case side by side.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET SERIE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 20002");
    conexao->commit();
    Abre();
    // The model's default may fill an empty series but not replace one that came with the
    // supplier's note.
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo&) { EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("2")); });
    // The default "1" in the format "000" becomes "001".
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo&) { EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("001")); });
}

TEST_F(DetalheEntrada, SavingAsksForTheRequesterAndAuditsANumberChangeOnceSaved) {
    // The number change is audited with this switch at 0 as well, as the count of 1 further down
    // shows.
    Sql("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = 0");
    Sql("INSERT INTO VELDA_GER.GRUPO_WORKFLOW (ID_GRUPO_WORKFLOW, ID_TABELA_BASE, ATIVO) VALUES (20001, 1, 1)");
    conexao->commit();
    // This is a global flag that outlives the fixture's form, so the test puts it back to false at
    // its end.
    FormListaCriado = true;
    Abre();
    // Workflow on and no purchase order required: the requester is asked for.
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Without the requester panel the save would not ask for anything, so its presence is a
        // condition for the step.
        ASSERT_TRUE(d.panel_Solicitante->Visible());
        dialogs.ClearCalls();
        Digita(*d.DBEdit4, QStringLiteral("150"));
        UserClick(*d.B_Grava);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Informe o solicitante da ordem de compra!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // The refused save leaves the window open with the typed number still pending.
        EXPECT_TRUE(d.Visible());
    });
    // The table still holds 101: the 150 typed above never got past the requester check.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA WHERE "
                                   "SEQUENCIAL_NOTA_ENTRADA = 20001")).toInt(),
              101);
    EXPECT_EQ(Auditorias(), 0);

    // With the workflow group inactive the requester is no longer asked for, so the next saves get
    // past that check.
    Sql("UPDATE VELDA_GER.GRUPO_WORKFLOW SET ATIVO = 0");
    conexao->commit();
    // A refused save writes no audit entry.
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Digita(*d.DBEdit4, QStringLiteral("160"));
        // A negative total makes the save fail after the number was changed, which is the case
        // where an audit entry written too early would remain.
        Campo("VALOR_TOTAL")->SetAsFloat(-1);
        UserClick(*d.B_Grava);
        EXPECT_TRUE(d.Visible());
    });
    EXPECT_EQ(Auditorias(), 0);
    // 101 to 150: one entry naming both numbers.
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.ClearCalls();
        Digita(*d.DBEdit4, QStringLiteral("150"));
        UserClick(*d.B_Grava);
        // The accepted save is silent; if a message does appear, its text is printed with the
        // failure.
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA WHERE "
                                   "SEQUENCIAL_NOTA_ENTRADA = 20001")).toInt(),
              150);
    // The count starts from the 0 checked above, so 1 means that this save alone wrote an entry.
    EXPECT_EQ(Auditorias(), 1);
    // The entry is picked by its prefix and compared in full: old number, new number, user and
    // date.
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO FROM VELDA.LOG_VELDA WHERE OBSERVACAO LIKE '(Alteração)%'"))
                  .toString(),
              QStringLiteral("(Alteração) Numero Antigo da Nota: 101 - Numero Novo da Nota: 150 - Usuário: DEMO - "
                             "Data: 11/03/2024"));
    // The register shows the same note again.
    EXPECT_EQ(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 20001);
    // Saving without a number change writes none.
    Altera(150, [&](TF_Nota_Entrada_Detalhe_Novo& d) { UserClick(*d.B_Grava); });
    EXPECT_EQ(Auditorias(), 1);
    FormListaCriado = false;
}

TEST_F(DetalheEntrada, LeavingANoteWithDivergencesAsksFirst) {
    Abre();
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.ClearCalls();
        // The answer is queued first because the question comes up while the close is being
        // checked.
        dialogs.Answer(ui::mrNo);
        // The user closes the window.
        d.SetModalResult(ui::mrCancel);
        // The check of the modal result is run by hand here, so the close question is asked while
        // the callback can still inspect the form.
        d.CheckModalClose();
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"));
        // No keeps the screen modal, and the record stays in edit, so nothing typed is lost.
        EXPECT_TRUE(d.Modal());
        EXPECT_EQ(registro->Q_Nota_Entrada.State(), data::dsEdit);
    });
}

TEST_F(DetalheEntrada, LeavingWithInvoicesApartFromTheTotalOrCancellingTheSaveKeepsTheScreen) {
    // The category uses invoices, which brings up the invoice tab and with it the comparison
    // against the note's total.
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
        "ID_MODELO_DOCUMENTO_EFD, UTILIZA_INVOICE, LIVRO_FISCAL) VALUES (20116, 'INVOICES', 1, 20002, 1, 1)");
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = 20116 WHERE SEQUENCIAL_NOTA_ENTRADA = 20001");
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.TabInvoice->TabVisible());
        // Invoices of 60 on a note of 100: No stops the close, nothing else is asked.
        d.valor_total_invoice = 60;
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrNo);
        d.SetModalResult(ui::mrCancel);
        d.CheckModalClose();
        // Exactly one question: after No, the one about saving the changed data must not follow.
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja "
                                 "continuar?"));
        EXPECT_TRUE(d.Modal());
        // Invoices matching the total: the base question, whose Cancel keeps the screen.
        d.valor_total_invoice = 100;
        // A field is changed so that there is something to save; the matching sum of 100 lets the
        // close get as far as that question.
        Campo("OBSERVACOES")->SetAsString(QStringLiteral("ALTERADA"));
        dialogs.ClearCalls();
        // Cancel means neither saving nor discarding, so the form stays modal and the record stays
        // in edit.
        dialogs.Answer(ui::mrCancel);
        d.SetModalResult(ui::mrCancel);
        d.CheckModalClose();
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_TRUE(d.Modal());
        EXPECT_EQ(registro->Q_Nota_Entrada.State(), data::dsEdit);
    });
}

TEST_F(DetalheEntrada, OwnNumberingWithoutElectronicNotesFollowsTheHighestNumber) {
    // With electronic notes off and own numbering on, the number no longer comes from a counter
    // table but from the notes that exist.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 0, CONTROLA_NUMERACAO_NOTA = 1, SERIE_MATERIA_PRIMA = '5', "
        "ESPECIE_MATERIA_PRIMA = 'NF' WHERE CODIGO_EMPRESA = 1");
    // The highest of the outgoing notes and of the own-issued incoming ones of that species and series;
    // other series and typed notes do not count.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) "
        "VALUES (20001, 1, 20410, '5', 'NF')");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) "
        "VALUES (20002, 1, 20490, '6', 'NF')");
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
        "ORIGEM, SITUACAO) VALUES (20010, 1, 20420, '5', 'NF', 'D', 'F')");
    // The typed note has the right series and species and differs only by its origin "M", so it
    // tests that condition alone.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
        "ORIGEM, SITUACAO) VALUES (20011, 1, 20480, '5', 'NF', 'M', 'F')");
    conexao->commit();
    Abre();
    Novo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Digita(*d.DBEdit28, QStringLiteral("20002"));
        UserFocus(*d.DBEdtCNPJPessoa);
        EXPECT_EQ(Campo("NOTA_ENTRADA")->AsInteger(), 20421);
        EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("5"));
        EXPECT_EQ(Campo("ESPECIE")->AsString(), QStringLiteral("NF"));
        // A number already there is kept.
        Campo("NOTA_ENTRADA")->SetAsInteger(20450);
        Digita(*d.DBEdit28, QStringLiteral("20002"));
        UserFocus(*d.DBEdtCNPJPessoa);
        EXPECT_EQ(Campo("NOTA_ENTRADA")->AsInteger(), 20450);
    });
}

TEST_F(DetalheEntrada, ANoteWithItemsOrTitlesLocksItsKeyFields) {
    // One item is enough for the lock; no title is added in this test.
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) "
        "VALUES (20001, 20001, 1)");
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The list type is spelled out because the edits and date edits have different pointer
        // types, from which a plain braced list could not deduce one.
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.DBEdit4, d.DBEdit25, d.DBEdit30, d.DBEdit1,
                                                                  d.DBEdtCNPJPessoa, d.DBEdit2, d.DBEdit3,
                                                                  d.DBDateEdit1, d.dbDataEmissao})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        // The last item removed, the next tab change unlocks them.
        Sql("DELETE FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 20001");
        conexao->commit();
        // Changing the tab is what makes the screen count items and titles again; without it the
        // fields would still be locked.
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.DBEdit25, d.DBEdit30, d.DBEdit1, d.DBEdtCNPJPessoa,
                                                                  d.DBEdit2, d.DBEdit3})
            EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    });
    // Note 102 has neither items nor titles, so its fields are open from the start.
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.DBEdit25, d.DBEdit30, d.DBEdit1,
                                                                  d.DBEdtCNPJPessoa, d.DBEdit2, d.DBEdit3})
            EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    });
}

TEST_F(DetalheEntrada, ActivatingItemsOrTaxesGeneratesWhatIsMissing) {
    // The switch has to be on before the note is opened; the last part of the test turns it off
    // and expects no further call.
    Sql("UPDATE VELDA.CONFIG_VELDA SET GERAR_ITEM_ENTRADA = 1");
    // This row ties the purchase order to the note, and the item of 3 units added next is what the
    // generation can draw from.
    Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_ORDEM_COMPRA, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (20001, 20001, 20001)");
    Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
        "VALOR_UNITARIO) VALUES (20001, 20001, 20001, 3, 10)");
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Items: the header is saved, the order's item generated and listed.
        Campo("OBSERVACOES")->SetAsString(QStringLiteral("ANTES DOS ITENS"));
        // The items tab is left first, so that selecting it is a real change of page and runs its
        // activation.
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetItens));
        // The routine records the notes it was called for. The list holds 20001 once, so the
        // activation called it for this note and did not repeat it.
        EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraItemEntradaChamadas).toList(),
                  QVariantList{QVariant(20001)});
        // The remark is already in the table although the user has not saved: activating the items
        // stored the header first.
        EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACOES FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                       "20001")).toString(),
                  QStringLiteral("ANTES DOS ITENS"));
        EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 1);
        // The quantity of 3 comes from the purchase order's item, since the note itself had none.
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 3.0);
        // The first visit to the taxes generated the lines once; the second calls nothing.
        EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas).toList().size(), 1);
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetItens));
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        // The taxes are generated again at this visit, which is the first one after the order's
        // item was added, and the count goes from 1 to 2.
        EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas).toList().size(), 2);
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetItens));
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        // Another visit with nothing changed keeps the count at 2, so merely moving between the
        // tabs does not repeat the work.
        EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas).toList().size(), 2);
        // One item now locks the key fields.
        EXPECT_FALSE(d.DBEdit3->Enabled());
    });
    // Without the switch nothing is generated.
    Sql("UPDATE VELDA.CONFIG_VELDA SET GERAR_ITEM_ENTRADA = 0");
    conexao->commit();
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetCusto));
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetItens));
        // The list still holds just the call made for note 101; opening the items of 102 added
        // none.
        EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraItemEntradaChamadas).toList().size(), 1);
        EXPECT_TRUE(d.Q_Item_Entrada.IsEmpty());
    });
    // These lists grow with each call and are kept in the connection's state, so they are emptied
    // at the end.
    conexao->packageState(hostdb::routines::kGeraItemEntradaChamadas) = QVariant();
    conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas) = QVariant();
}

TEST_F(DetalheEntrada, TheCostDistributionFollowsTheConfiguredStartAndTheCountryNamesTheTax) {
    // The register lists the last sixty days: the start falls inside them.
    Sql("UPDATE VELDA.CONFIG_VELDA SET DATA_SISTEMA_CUSTO_NE = DATE '2024-03-06', CODIGO_PAIS_EMPRESA = 5860");
    // Note 106 is dated on the very day the distribution starts, to test that the first day
    // counts.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = DATE '2024-03-06' WHERE SEQUENCIAL_NOTA_ENTRADA = 20006");
    conexao->commit();
    Abre();
    Novo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A new note falls under the distribution as well, not just stored notes with an entry
        // date.
        EXPECT_TRUE(d.GrCusto->Visible());
        // The titles come from the distribution: the due-date buttons are closed.
        for (ui::SpeedButton* b : {d.b_add_vencimento, d.b_modifica_vencimento, d.b_exclui_vencimento})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        // The menu entries have to be locked together with the buttons, or the titles could still
        // be changed from the menu.
        for (ui::MenuItem* m : {d.Adiciona2, d.Modifica2, d.Exclui2}) EXPECT_FALSE(m->Enabled());
        EXPECT_EQ(d.GrIcmsIpi->Caption(), QStringLiteral("IVA"));
    });
    // Note 102 shows no distribution, while 106, dated on the start day itself, does.
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) { EXPECT_FALSE(d.GrCusto->Visible()); });
    Altera(106, [&](TF_Nota_Entrada_Detalhe_Novo& d) { EXPECT_TRUE(d.GrCusto->Visible()); });
}

TEST_F(DetalheEntrada, F3OpensTheParticipantLookupAndSaveAndNewStartsANote) {
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // F2 does nothing; F3 opens the lookup, whose choice fills the supplier.
        UserFocus(*d.DBEdit4);
        // The number is changed here so that the save further down has something to be recognised
        // by.
        Digita(*d.DBEdit4, QStringLiteral("170"));
        UserFocus(*d.DBEdit1);
        PressKey(*d.DBEdit1, Qt::Key_F2);
        bool aberta = false;
        // The lookup is cancelled at once: the flag records that F3 opened it, and the supplier
        // stays as it was.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            aberta = true;
            return int(ui::mrCancel);
        });
        PressKey(*d.DBEdit1, Qt::Key_F3);
        EXPECT_TRUE(aberta);
        // Save and new: the note is saved and a new one is on the screen.
        UserClick(*d.B_Novo);
        // The window stays open after saving, and the register's query is already inserting the
        // next note.
        EXPECT_EQ(registro->Q_Nota_Entrada.State(), data::dsInsert);
        // The category of the new note can be typed at once, so the locks of the saved note do not
        // carry over.
        EXPECT_TRUE(d.DBEdit28->Enabled());
    });
    // The 170 is read from the table, which shows that the first note was stored before the new
    // one began.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 20001"))
                  .toInt(),
              170);
}

// Whether a is drawn over its sibling b.
bool NaFrente(ui::Control& a, ui::Control& b) {
    // Qt keeps the child widgets of a parent in stacking order, the topmost last, so the higher
    // index is drawn in front. Both controls must have the same parent: one that is not found has
    // index -1 and would count as behind.
    const QObjectList irmaos = a.Widget()->parentWidget()->children();
    return irmaos.indexOf(a.Widget()) > irmaos.indexOf(b.Widget());
}

TEST_F(DetalheEntrada, TheCategoryShowsTheGroupsAndTabsItUses) {
    // This document model shares the number 20103 with a category below, but they are keys of
    // different tables.
    Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) VALUES (20103, '57', 1)");
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME) VALUES ('SP', 'SAO PAULO')");
    // Each row names the columns that a category switches on and the values for them, in the same
    // order and number, since both go unchanged into the INSERT.
    const struct {
        int codigo;
        const char* colunas;
        const char* valores;
    } categorias[] = {
        {20101, "FRETE", "1"},
        {20102, "IMPORTACAO, LIVRO_FISCAL", "1, 1"},
        {20103, "CONTA_DEBITO, INFORMAR_EQUIPAMENTO_ITEM, UTILIZA_INVOICE, RELACIONAR_DOCUMENTOS", "1, 1, 1, 1"},
        {20104, "SOLICITAR_BOLETIM_OCORRENCIA", "1"},
        {20105, "EXIGE_ORDEM_ABASTECIMENTO", "1"},
        {20106, "CONTRATO_DESPESA", "1"},
        {20107, "EXIGE_ORDEM_COMPRA_ANIMAIS, SOLICITAR_BOLETIM_OCORRENCIA", "1, 1"},
        {20108, "NOTA_COMPLEMENTO, NOTA_TRANSFERENCIA_ICMS, SOLICITA_NUMERO_RECEPCAO", "1, 1, 1"},
        {20109, "VALIDA_COMISSAO_COMPRA", "1"},
        {20110, "VALIDA_FECHAMENTO_FRETE_COMPRA", "1"},
        {20111, "VALIDA_COMISSAO", "1"},
        {20113, "CREDITO_ICMS_ATIVO_PERMANENTE", "2"},
    };
    // The first arg replaces both places of %1 with the code; the second then fills %2 with the
    // column names and %3 with their values.
    for (const auto& c : categorias)
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                           "ID_MODELO_DOCUMENTO_EFD, %2) VALUES (%1, 'CATEGORIA %1', 1, 20002, %3)")
                .arg(c.codigo)
                .arg(QLatin1String(c.colunas), QLatin1String(c.valores)));
    // This category sets no switch at all and differs by its document model, so whatever it shows
    // comes from the model.
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
        "ID_MODELO_DOCUMENTO_EFD) VALUES (20112, 'CONHECIMENTO', 1, 20103)");
    conexao->commit();
    Abre();
    // The categories follow one another in a single note, so each step also checks that what the
    // previous one showed is hidden again where it should be. Changing their order changes what is
    // tested.
    Novo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Types the category and leaves its edit, which is the moment the screen applies it.
        auto escolhe = [&](int categoria) {
            Digita(*d.DBEdit28, QString::number(categoria));
            UserFocus(*d.DBEdtCNPJPessoa);
        };
        // Freight: the destination state, the cost bar, only the freight modality; no tax book, no taxes tab.
        escolhe(20101);
        EXPECT_TRUE(d.Label63->Visible());
        EXPECT_TRUE(d.DBLookupComboBox1->Visible());
        // The state list must be open as well as visible, otherwise the combo would have nothing
        // to offer.
        EXPECT_TRUE(d.Q_UF.Active());
        EXPECT_TRUE(d.pnDistribuicaoFinanceiraTopo->Visible());
        EXPECT_FALSE(d.TabSheetImpostos->TabVisible());
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        EXPECT_FALSE(d.DBEdit14->Visible());
        EXPECT_FALSE(d.DBEdit13->Visible());
        EXPECT_TRUE(d.DBLookupComboBox2->Visible());
        // A destination state is entered so that the next category, which has none, can be seen to
        // empty it.
        Campo("UF_DESTINO")->SetAsString(QStringLiteral("SP"));
        // Import: the transport tab with the plate mask and the volumes; no destination state.
        escolhe(20102);
        EXPECT_TRUE(Campo("UF_DESTINO")->IsNull());
        EXPECT_FALSE(d.DBLookupComboBox1->Visible());
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_TRUE(d.pnlPageControl2->Visible());
        EXPECT_TRUE(d.PnlQuantVol->Visible());
        EXPECT_TRUE(d.DBEdit14->Visible());
        // The plate mask comes with the transport tab and is taken away again by the next
        // category.
        EXPECT_EQ(Campo("PLACA_VEICULO")->EditMask(), QStringLiteral("LLL 0A00"));
        EXPECT_TRUE(d.TabSheetImpostos->TabVisible());
        EXPECT_TRUE(d.GrIcmsIpi->Visible());
        // Debit account only: other taxes; equipment, invoices and related documents.
        escolhe(20103);
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        EXPECT_FALSE(d.pnlPageControl2->Visible());
        EXPECT_EQ(Campo("PLACA_VEICULO")->EditMask(), QString());
        EXPECT_TRUE(d.TabSheetImpostos->TabVisible());
        // With a debit account and no fiscal book the taxes tab stays, but only the group of other
        // taxes is shown on it.
        EXPECT_FALSE(d.GrIcmsIpi->Visible());
        EXPECT_TRUE(d.GrOutrosImpostos->Visible());
        for (ui::TabSheet* t : {d.TabSheetEquipamento, d.TabInvoice, d.tsDocumentosRelacionados})
            EXPECT_TRUE(t->TabVisible()) << t->Name().toStdString();
        // The order groups, one at a time.
        escolhe(20104);
        EXPECT_FALSE(d.tsDocumentosRelacionados->TabVisible());
        EXPECT_TRUE(d.GroupBox6->Visible());
        EXPECT_FALSE(d.GroupBox1->Visible());
        // The form keeps the chosen kind of order in members besides the visible groups, so both
        // have to agree.
        EXPECT_EQ(d.solicita_boletim_ocorrencia, 1);
        EXPECT_TRUE(d.SpeedButton8->Enabled());
        EXPECT_TRUE(d.SpeedButton9->Enabled());
        escolhe(20105);
        EXPECT_TRUE(d.gbOrdemAbastecimento->Visible());
        EXPECT_FALSE(d.GroupBox6->Visible());
        EXPECT_EQ(d.exige_ordem_abastecimento, 1);
        // The report buttons close again as soon as another kind of order is required.
        EXPECT_FALSE(d.SpeedButton8->Enabled());
        escolhe(20106);
        EXPECT_TRUE(d.grbContratoDespesas->Visible());
        EXPECT_FALSE(d.GroupBox1->Visible());
        EXPECT_FALSE(d.gbOrdemAbastecimento->Visible());
        EXPECT_EQ(d.contrato_despesa, 1);
        // The contract group needs a taller panel: 320 here, and 220 again once it is hidden.
        EXPECT_EQ(d.Panel1->Height(), 320);
        // Livestock orders win over occurrence reports, whose case leaves the contract group as it was.
        escolhe(20107);
        // The contract group is still there from the category before, so this check depends on
        // 20106 having been chosen just before 20107.
        EXPECT_TRUE(d.grbContratoDespesas->Visible());
        EXPECT_EQ(d.contrato_despesa, 1);
        EXPECT_TRUE(d.groupOrdemCompraAnimais->Visible());
        EXPECT_FALSE(d.GroupBox6->Visible());
        EXPECT_FALSE(d.GroupBox1->Visible());
        // This category asks for occurrence reports too, yet the member is 0 because the livestock
        // order took precedence.
        EXPECT_EQ(d.solicita_boletim_ocorrencia, 0);
        // Complement with an ICMS transfer and a product reception.
        escolhe(20108);
        EXPECT_FALSE(d.grbContratoDespesas->Visible());
        EXPECT_EQ(d.Panel1->Height(), 220);
        EXPECT_TRUE(d.GroupBox1->Visible());
        EXPECT_FALSE(d.groupOrdemCompraAnimais->Visible());
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.LblNFOrigem, d.dbNFOrigem, d.b_NF_Origem,
                                                                    d.LblSerieComplemento, d.dbSerieOrigem,
                                                                    d.grpInformacoesfisco, d.PnRecepcao})
            EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
        // The information takes half of the observation's width.
        EXPECT_NEAR(d.grpInformacoesfisco->Width(), d.GroupBox4->Width(), 2);
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_complemento.png"));
        // The origin note and its series are filled in so that the check after the commission
        // categories can see them emptied.
        Campo("NOTA_COMPLEMENTO")->SetAsInteger(55);
        Campo("SERIE_COMPLEMENTO")->SetAsString(QStringLiteral("1"));
        // Commission and freight closings; leaving the complement empties its origin note.
        const struct {
            int categoria;
            bool contaCorrente, entidade;
            const char* legenda;
        } comissoes[] = {{20109, false, true, "Fechamento Comissão Compra"},
                         {20110, false, true, "Fechamento Frete Compra"},
                         {20111, true, false, nullptr}};
        for (const auto& c : comissoes) {
            SCOPED_TRACE(c.categoria);
            escolhe(c.categoria);
            EXPECT_EQ(d.PnlContaCorrente->Visible(), c.contaCorrente);
            EXPECT_EQ(d.Pnl_FechamentoComissaEntidade->Visible(), c.entidade);
            // The caption has accented letters stored as UTF-8, which a Latin-1 conversion would
            // turn into other characters.
            if (c.legenda) { EXPECT_EQ(d.Lb_ComissaoEntidade->Caption(), QString::fromUtf8(c.legenda)); }
        }
        EXPECT_FALSE(d.dbNFOrigem->Visible());
        EXPECT_TRUE(Campo("NOTA_COMPLEMENTO")->IsNull());
        EXPECT_TRUE(Campo("SERIE_COMPLEMENTO")->IsNull());
        EXPECT_FALSE(d.grpInformacoesfisco->Visible());
        EXPECT_FALSE(d.PnRecepcao->Visible());
        // A transport document model shows the transport tab by itself.
        escolhe(20112);
        // The category switched nothing on, so the tab appears because its document model has the
        // code '57'.
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_FALSE(d.PnlContaCorrente->Visible());
        // Fixed-asset ICMS 2: values open, titles locked.
        escolhe(20113);
        // Value 2 of the fixed-asset credit leaves the amounts editable, unlike the earlier
        // category that zeroes and locks them.
        for (ui::DBEdit* e : {d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit29, d.DBEdit10}) EXPECT_TRUE(e->Enabled());
        for (ui::SpeedButton* b : {d.b_add_vencimento, d.b_modifica_vencimento, d.b_exclui_vencimento})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        for (ui::MenuItem* m : {d.Adiciona2, d.Modifica2, d.Exclui2}) EXPECT_FALSE(m->Enabled());
    });
}

TEST_F(DetalheEntrada, TheShowFollowsTheInstallationAndTheNote) {
    // Four installation switches are turned on together. The second half of the test turns three
    // of them off and opens the same note again.
    Sql("UPDATE VELDA.CONFIG_VELDA SET VISUALIZA_NUMERO_COMPLEMENTO = 1, DOCUMENTO_NOTA_ENTRADA = 1, "
        "UTILIZA_OBJETO_CUSTO_ENTRADA = 1, PLANO_CONTAS_UNIFICADO = 1");
    // The freight letter is given to note 102 and the discounted item to 101, so each note serves
    // as the counterexample for the other.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CARTA_FRETE = 20101 WHERE SEQUENCIAL_NOTA_ENTRADA = 20002");
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE, "
        "VALOR_DESCONTO_ITEM) VALUES (20101, 20001, 1, 5)");
    Sql("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (1, 1)");
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.DBEdit25->Visible());
        EXPECT_TRUE(d.DBEdit30->Visible());
        EXPECT_TRUE(d.Label29->Visible());
        // With both edits showing, the first stands at 240 and the second at 316; alone, the
        // second moves to 240.
        EXPECT_EQ(d.DBEdit25->Left(), 240);
        EXPECT_EQ(d.DBEdit30->Left(), 316);
        // The tab order has to follow the positions, so that the keyboard goes from the left edit
        // to the right one.
        EXPECT_LT(d.DBEdit25->TabOrder(), d.DBEdit30->TabOrder());
        EXPECT_TRUE(d.tbsContabil->TabVisible());
        EXPECT_TRUE(d.pnlPageControl2->Visible());
        EXPECT_EQ(d.L_Empenho->Caption(), QStringLiteral("Conta Contábil"));
        EXPECT_FALSE(d.gbCartaFrete->Visible());
        // The items carry a discount: the note's discount is not typed.
        EXPECT_FALSE(d.DBEdit8->Enabled());
        // The form remembers the product total as it was on opening.
        EXPECT_EQ(d.old_total_produtos, Campo("TOTAL_PRODUTOS")->AsFloat());
        // Compensated receivables beside the payable titles.
        EXPECT_TRUE(d.tbsTituloReceber->TabVisible());
        EXPECT_TRUE(d.pgcTitulos->Visible());
        // The titles group is moved into a page of its own when receivables are shown beside it,
        // and loses its caption there.
        EXPECT_EQ(d.GrTitulo->Parent(), d.tbsTituloPagar);
        EXPECT_EQ(d.GrTitulo->Caption(), QString());
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_contabil.png"));
    });
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.gbCartaFrete->Visible());
        // Note 102 has no discounted item, so its discount can still be typed.
        EXPECT_TRUE(d.DBEdit8->Enabled());
    });
    // The switch for the complement number stays on; the edit it shares the row with is the one
    // that goes away.
    Sql("UPDATE VELDA.CONFIG_VELDA SET DOCUMENTO_NOTA_ENTRADA = 0, UTILIZA_OBJETO_CUSTO_ENTRADA = 0, "
        "PLANO_CONTAS_UNIFICADO = 0");
    Sql("UPDATE VELDA_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = 0");
    conexao->commit();
    // The same note is opened again in the same register, so the settings must be read at each
    // opening and the moved controls put back.
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.DBEdit25->Visible());
        EXPECT_TRUE(d.DBEdit30->Visible());
        EXPECT_EQ(d.DBEdit30->Left(), 240);
        EXPECT_FALSE(d.tbsContabil->TabVisible());
        EXPECT_FALSE(d.pnlPageControl2->Visible());
        EXPECT_EQ(d.L_Empenho->Caption(), QStringLiteral("Empenho"));
        EXPECT_FALSE(d.tbsTituloReceber->TabVisible());
        // The group returns to the costs tab and gets its caption back.
        EXPECT_EQ(d.GrTitulo->Parent(), d.TabSheetCusto);
        EXPECT_EQ(d.GrTitulo->Caption(), QStringLiteral(" Títulos a Pagar "));
    });
}

TEST_F(DetalheEntrada, ThePlaceholdersAndMasksFollowTheParticipant) {
    // Supplier 20001 is placed in Brazil, and 20003 is marked as the other kind of entity, so one
    // note can go from the masked case to the unmasked one.
    Sql("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (2, 55, 'BRASIL')");
    Sql("UPDATE VELDA_VEN.ENTIDADE SET ID_PAIS = 2 WHERE ID_ENTIDADE = 20001");
    Sql("UPDATE VELDA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'E' WHERE ID_ENTIDADE = 20003");
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) VALUES (1, "
        "'999999999;0;_')");
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
        "ID_MODELO_DOCUMENTO_EFD, VALIDA_COMISSAO, VALIDA_COMISSAO_COMPRA) VALUES (20111, 'COMISSAO', 1, 20002, 1, 1)");
    conexao->commit();
    Abre();
    Novo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // An empty participant shows "Código" and "CNPJ" over its edits.
        EXPECT_TRUE(NaFrente(*d.edtCodTransparente, *d.DBEdit1));
        EXPECT_TRUE(NaFrente(*d.edtCNPJTransparente, *d.DBEdtCNPJPessoa));
        EXPECT_EQ(d.edtCodTransparente->Text(), QStringLiteral("Código"));
        // The placeholder must not be a stop for the Tab key, or the keyboard would reach the same
        // field twice.
        EXPECT_FALSE(d.edtCodTransparente->TabStop());
        // Leaving the category moves to the CNPJ, the placeholders step back; leaving it empty they return.
        UserFocus(*d.DBEdit4);
        // The focus was sent to the number edit but ends on the CNPJ, because leaving the category
        // moves it there.
        EXPECT_TRUE(d.DBEdtCNPJPessoa->Focused());
        EXPECT_TRUE(NaFrente(*d.DBEdtCNPJPessoa, *d.edtCNPJTransparente));
        // The second attempt does leave the CNPJ, so the same call now has a different effect from
        // the one above.
        UserFocus(*d.DBEdit4);
        EXPECT_TRUE(NaFrente(*d.edtCNPJTransparente, *d.DBEdtCNPJPessoa));
        // Entering the placeholder hands the focus to the code edit.
        UserFocus(*d.edtCodTransparente);
        EXPECT_TRUE(d.DBEdit1->Focused());
        EXPECT_TRUE(NaFrente(*d.DBEdit1, *d.edtCodTransparente));
        UserType(*d.DBEdit1, QStringLiteral("20001"));
        UserFocus(*d.DBEdit4);
        // With a code entered, the real edits stay in front even after the focus has gone.
        EXPECT_TRUE(NaFrente(*d.DBEdit1, *d.edtCodTransparente));
        EXPECT_TRUE(NaFrente(*d.DBEdtCNPJPessoa, *d.edtCNPJTransparente));
        // A Brazilian supplier: plate mask, the company's number mask.
        EXPECT_EQ(Campo("PLACA_VEICULO")->EditMask(), QStringLiteral("LLL 0A00"));
        EXPECT_EQ(Campo("NOTA_ENTRADA")->EditMask(), QStringLiteral("999999999;0;_"));
        // A foreign one: neither.
        Digita(*d.DBEdit1, QStringLiteral("20003"));
        UserFocus(*d.DBEdit4);
        EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->AsInteger(), 20003);
        // The masks belong to the participant, so they are removed when a foreign supplier
        // replaces the Brazilian one in the same note.
        EXPECT_EQ(Campo("PLACA_VEICULO")->EditMask(), QString());
        EXPECT_EQ(Campo("NOTA_ENTRADA")->EditMask(), QString());
        EXPECT_EQ(Campo("NOTA_ENTRADA")->DisplayFormat(), QString());
        // Emptying the code brings the placeholders back once the focus is elsewhere.
        Digita(*d.DBEdit1, QString());
        // While the edit has the focus it stays in front even when empty; the placeholder returns
        // only after the focus moves on.
        EXPECT_TRUE(NaFrente(*d.DBEdit1, *d.edtCodTransparente));
        UserFocus(*d.DBEdit4);
        EXPECT_TRUE(NaFrente(*d.edtCodTransparente, *d.DBEdit1));
        EXPECT_TRUE(NaFrente(*d.edtCNPJTransparente, *d.DBEdtCNPJPessoa));

        // Typing another participant drops the closings chosen for the previous one.
        Digita(*d.DBEdit28, QStringLiteral("20111"));
        UserFocus(*d.DBEdit4);
        // Both closings get values, so that one keystroke can be seen to empty the two of them.
        Campo("ID_CONTA_CORRENTE_AGENTE")->SetAsInteger(7);
        Campo("ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(8);
        UserFocus(*d.DBEdit1);
        // A single digit is typed and the focus stays in the edit: the closings are dropped on the
        // change itself, not on leaving.
        UserType(*d.DBEdit1, QStringLiteral("2"));
        EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_AGENTE")->IsNull());
        EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
    });
}

TEST_F(DetalheEntrada, TheCompanyCategoryAndPropertyLookupsOpenWithF3) {
    // Neither category may be offered: one is inactive, and the other needs a permission that the
    // user was not given.
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA) VALUES "
        "(20114, 'INATIVA', 0)");
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
        "UTILIZA_PERMISSAO_USUARIO) VALUES (20115, 'RESTRITA', 1, 1)");
    conexao->commit();
    // The company and category lookups use this form, whereas the property lookup uses another.
    // The test owns it and the global only points at it.
    auto antiga = std::make_unique<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal = antiga.get();
    // The rows a dialog offers ("first|second column") and the choice (empty: cancelled).
    auto oferece = [](data::Query* q, QStringList& linhas, const QString& escolha) {
        // The handler runs later, so the choice is copied, while the list is held by reference and
        // must outlive the dialog in the caller.
        return [q, &linhas, escolha](ui::Form& f) {
            for (q->First(); !q->Eof(); q->Next()) linhas << q->Fields(0)->AsString() + "|" + q->Fields(1)->AsString();
            // A choice that is not among the rows cancels the dialog, so the fields stay unset and
            // the checks after it fail.
            if (escolha.isEmpty() || !q->Locate(q->Fields(0)->FieldName(), escolha)) return int(ui::mrCancel);
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        };
    };
    Abre();
    Novo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // F2 opens nothing; F3 offers the active categories the user may use.
        Campo("CODIGO_FUNCIONARIO")->SetAsInteger(5);
        QStringList categorias;
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), oferece(antiga->Query, categorias, QStringLiteral("COMPRA")));
        UserFocus(*d.DBEdit28);
        PressKey(*d.DBEdit28, Qt::Key_F2);
        // The handler is already waiting, so if F2 had opened the lookup the list would not be
        // empty.
        EXPECT_TRUE(categorias.isEmpty());
        PressKey(*d.DBEdit28, Qt::Key_F3);
        EXPECT_TRUE(categorias.contains(QStringLiteral("COMPRA|20001")));
        EXPECT_FALSE(categorias.contains(QStringLiteral("INATIVA|20114")));
        EXPECT_FALSE(categorias.contains(QStringLiteral("RESTRITA|20115")));
        EXPECT_EQ(Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger(), 20001);
        EXPECT_EQ(Campo("NOME_CATEGORIA")->AsString(), QStringLiteral("COMPRA"));
        EXPECT_TRUE(Campo("CODIGO_FUNCIONARIO")->IsNull());
        // Chosen in the lookup, the focus stays on the category.
        EXPECT_TRUE(d.DBEdit28->Focused());

        // The company lookup offers the companies the user may work for.
        QStringList empresas;
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), oferece(antiga->Query, empresas, QStringLiteral("1")));
        UserFocus(*d.DBEdit5);
        PressKey(*d.DBEdit5, Qt::Key_F3);
        // The whole list is compared, so a company outside the user's permission would make the
        // check fail.
        EXPECT_EQ(empresas, QStringList{QStringLiteral("1|MATRIZ")});
        EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 1);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA")->AsString(), QStringLiteral("MATRIZ"));
    });
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Only the supplier's own farms.
        QStringList propriedades;
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                propriedades << p.Query->Fields(0)->AsString() + "|" + p.Query->Fields(2)->AsString();
            p.Query->Locate(p.Query->Fields(0)->FieldName(), 20001);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        UserFocus(*d.DBEdit32);
        PressKey(*d.DBEdit32, Qt::Key_F3);
        // One row only: farms of other producers, such as 20002, may not be offered for this
        // supplier.
        EXPECT_EQ(propriedades, QStringList{QStringLiteral("20001|FAZENDA BOA VISTA")});
        EXPECT_EQ(Campo("ID_PROPRIEDADE_RURAL")->AsInteger(), 20001);
        EXPECT_EQ(Campo("DESC_PROPRIEDADE_RURAL")->AsString(), QStringLiteral("FAZENDA BOA VISTA"));
    });
    // The global is cleared while the form still exists, before the local owner destroys it on
    // return.
    F_PesquisaGlobal = nullptr;
}

TEST_F(DetalheEntrada, TheCloseEntryAndTheProtocolFollowTheSituation) {
    Abre();
    // The closed note 103 is the only one of the three whose protocol can be printed; settling
    // divergences is open for none of them.
    const struct {
        int nota;
        const char* entrada;
        bool protocolo, baixar;
    } casos[] = {{101, "Fechar Nota", false, false}, {103, "Reabrir Nota", true, false}, {106, "Fechar Nota", false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        Altera(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The count is checked first because the next line takes the entry at index 5, which
            // needs at least six.
            ASSERT_GE(d.PopupMenu1->Items().Count(), 6);
            EXPECT_EQ(d.PopupMenu1->Items().Items(5), d.FecharNota1);
            EXPECT_EQ(d.FecharNota1->Caption(), QString::fromUtf8(c.entrada));
            EXPECT_EQ(d.Protocolo1->Enabled(), c.protocolo);
            EXPECT_EQ(d.BaixarDivergncias1->Enabled(), c.baixar);
            // Reopening divergences is disabled in all three situations, so it is not a column of
            // the table.
            EXPECT_FALSE(d.ReabrirDivergncias1->Enabled());
        });
    }
}

TEST_F(DetalheEntrada, TheTitlesEntriesTestTheirButtonsTheItemsEntriesDoNot) {
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        int titulos = 0, itens = 0;
        // The buttons' own handlers are replaced by counters, so a click on the menu entry shows
        // whether it was passed on, and no dialog opens.
        d.b_add_vencimento->OnClick = [&](ui::Component&) { ++titulos; };
        d.b_add_item->OnClick = [&](ui::Component&) { ++itens; };
        d.b_add_vencimento->SetEnabled(false);
        d.b_add_item->SetEnabled(false);
        d.Adiciona2->Click();
        d.Adiciona3->Click();
        EXPECT_EQ(titulos, 0);
        // The items entry runs the handler although its button is disabled; the titles entry above
        // did not.
        EXPECT_EQ(itens, 1);
        d.b_add_vencimento->SetEnabled(true);
        d.Adiciona2->Click();
        // With the button enabled the same entry does pass the click on, so the 0 above was due to
        // the disabled button.
        EXPECT_EQ(titulos, 1);
        EXPECT_EQ(d.Adiciona2->ShortCut(), ui::TextToShortCut(QStringLiteral("Ins")));
        EXPECT_EQ(d.Exclui3->ShortCut(), ui::TextToShortCut(QStringLiteral("Ctrl+Del")));
    });
}

TEST_F(DetalheEntrada, ANoteReceivedBackFromAReturnKeepsItsOrders) {
    // Only note 101 gets the origin "R"; note 102 keeps its own and shows that the same controls
    // are otherwise open.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET ORIGEM = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 20001");
    conexao->commit();
    Abre();
    // Its orders, titles and items stay as they came; the titles can still be viewed.
    for (int nota : {101, 102}) {
        SCOPED_TRACE(nota);
        Altera(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // One flag gives the expected state for both notes: false for the returned one, true
            // for the other.
            const bool livre = nota == 102;
            EXPECT_EQ(d.GroupBox1->Enabled(), livre);
            for (ui::SpeedButton* b : {d.b_add_vencimento, d.b_modifica_vencimento, d.b_exclui_vencimento, d.b_add_item,
                                       d.b_exclui_item})
                EXPECT_EQ(b->Enabled(), livre) << b->Name().toStdString();
            for (ui::MenuItem* m : {d.Adiciona2, d.Modifica2, d.Exclui2}) EXPECT_EQ(m->Enabled(), livre);
            // The group itself stays enabled in both cases, which is what lets the titles be
            // viewed while their buttons are closed.
            EXPECT_TRUE(d.GrTitulo->Enabled());
        });
    }
}

TEST_F(DetalheEntrada, TheScreenCreatesItsSideDialogsAndReleasesThem) {
    Abre();
    // The globals are read after Abre has run, because the list copies their values at this
    // moment.
    const std::pair<ui::Form*, const char*> criados[] = {
            {F_Nota_Entrada_Frete_Novo, "Rateio de Frete"},
            {F_Nota_Entrada_Detalhe_Ordem_Novo, "Detalhes Ordem Compra"},
            {F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo, "Detalhes Imposto"},
            {F_Consulta_Divergencia_Detalhe_Novo, "Detalhes Divergências"},
            {F_Nota_Entrada_Detalhe_Custo_Novo, "Detalhes Distribuição Financeira"},
            {F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo, "Detalhes Histórico do Equipamento"},
            {F_Nota_Entrada_Detalhe_Tributacao_Novo, "Nota Entrada Tributação Detalhe "},
            {F_Nota_Entrada_Detalhe_Anexos_Novo, "Detalhes Anexos"},
    };
    for (const auto& [f, legenda] : criados) {
        ASSERT_NE(f, nullptr) << legenda;
        EXPECT_EQ(f->Caption(), QString::fromUtf8(legenda));
        // The dialogs have no owner that would destroy them, so the register has to release them
        // itself.
        EXPECT_EQ(f->Owner(), nullptr);
    }
    // The register is destroyed here instead of in the teardown, so that its effect on the globals
    // can be checked.
    registro.reset();
    F_Nota_Entrada_Novo = nullptr;
    // Each global must be null again after the release; otherwise it would still point at a
    // destroyed form.
    EXPECT_EQ(F_Nota_Entrada_Frete_Novo, nullptr);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Ordem_Novo, nullptr);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo, nullptr);
    EXPECT_EQ(F_Consulta_Divergencia_Detalhe_Novo, nullptr);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Custo_Novo, nullptr);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo, nullptr);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Tributacao_Novo, nullptr);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Anexos_Novo, nullptr);
}

}  // namespace
