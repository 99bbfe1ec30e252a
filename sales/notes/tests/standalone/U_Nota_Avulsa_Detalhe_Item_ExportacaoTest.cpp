// Item detail of a typed note: the export page, its ties to incoming notes (indirect export) and to
// remittance notes (batch export), their two dialogs and the check that the ties add up to the item.

#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

#include "core/U_PesquisaGlobal5.h"
#include "sales/notes/standalone/item/U_NotaAvulsaDetalheItemExportacaoRemessa.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_item_exportacao.h"

namespace {

// %1 takes the sum of the ties and %2 what the item has to reach, its quantity or, for an item in
// KG, its weight. The tests compare the whole text, so the double space before the last sentence
// counts too.
const QString kMenor = QStringLiteral(
    "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do item da Nota! "
    "Quantidade exportada:%1, Quantidade do item:%2.  Por Favor verifique!");
// Used when the ties go over the item: ties of 6 and 6.5 on a quantity of 10 give "12,5" and "10",
// with a decimal comma.
const QString kMaior = QStringLiteral(
    "Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a quantidade do item da Nota! "
    "Quantidade exportada:%1, Quantidade do item:%2.  Por Favor verifique!");
const char* const kSemRE = "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!";
const char* const kSemQuantidade = "Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!";
const char* const kAcimaDoLote =
    "Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por favor verifique!";
// One text for several refusals: an incoming note with no balance left, a key that does not exist,
// and a remittance note that another tie already holds.
const char* const kSemSaldo =
    "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!";

// Puts the note in category 20, which allows both indirect and batch export, so the item screen
// shows the export page with its two lists. Ties are either stored beforehand with Vinculo or made
// through the dialogs. The dialog handlers are registered before NoItem, because the click that
// opens a dialog happens while the item screen is running. A screen whose ties do not match its
// item is left through Fecha. The two derived fixtures add the incoming and the remittance notes
// to choose from.
class ItemExportacao : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        ItemNotaAvulsaTeste::SetUp();
        Categoria(20, "EXPORTACAO", "SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1, VENDA_EXPORTACAO_LOTE = 1");
        // An export note leaves through its port.
        Sql("INSERT INTO VELDA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (1, 'PORTO DE PARANAGUA', 'PR')");
        // Without a WHERE this reaches the notes present now; those the derived fixtures insert
        // later with Nota are not touched by it.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 20, SEQUENCIAL_PORTO = 1");
        // The flag works the other way round from its name: 0 shows the export page and 1 hides
        // it, as the cases of the first test state.
        Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EXPORTACAO = 0");
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, CODIGO_NATUREZA_OPERACAO) "
            "VALUES (2, 1, 'CO', 20, '000', 0, 0, 5102)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (9, 909, 'COOPERATIVA SUL', 1)");
        // The supplier's code and name make the text the dialogs and the list show,
        // "300-COOPERATIVA SUL".
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (300, 9, 'COOPERATIVA SUL')");
        conexao->commit();
        pesquisa = std::make_unique<TF_PesquisaGlobal5>();
        // The screens find the lookup through this global, and so do the handlers of the tests
        // when they read the rows it offers.
        F_PesquisaGlobal5 = pesquisa.get();
    }
    // The global is cleared first so that nothing reaches the form through it during the teardown,
    // and the form itself is destroyed last, after the base class has finished.
    void TearDown() override {
        F_PesquisaGlobal5 = nullptr;
        ItemNotaAvulsaTeste::TearDown();
        pesquisa.reset();
    }
    // A tie of the item stored earlier: to an incoming note (entrada) or a remittance note (saida).
    void Vinculo(int chave, int item, const QString& entrada, const QString& saida, double quantidade) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO, "
                           "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) "
                           "VALUES (%1, %2, %3, %4, 600, %5, '26/0001234-001')")
                .arg(chave)
                .arg(item)
                .arg(entrada.isEmpty() ? QStringLiteral("NULL") : entrada, saida.isEmpty() ? QStringLiteral("NULL") : saida)
                .arg(quantidade));
    }
    // An incoming note of the supplier with one item of the box's material.
    void NotaEntrada(int chave, const char* entrada, double cfop, double quantidade) {
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (%1, 'A')").arg(1000 + chave));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, NOTA_ENTRADA, "
                           "ESPECIE, SERIE, CODIGO_FORNECEDOR, ID_NOTA_FISCAL) "
                           "VALUES (%1, 1, TO_DATE('%2', 'DD/MM/YYYY'), %3, 'NFE', '1', 300, %4)")
                .arg(chave)
                .arg(QLatin1String(entrada))
                .arg(7000 + chave)
                .arg(1000 + chave));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                           "UNIDADE_MEDIDA, QUANTIDADE, CODIGO_NATUREZA_OPERACAO) VALUES (%1, %1, 600, 'UN', %2, %3)")
                .arg(chave)
                .arg(quantidade)
                .arg(cfop));
    }
    // Goes to the export page's list (incoming or remittance notes) of the item screen.
    static void NaLista(TF_Nota_Avulsa_Detalhe_Item& i, bool remessa) {
        // The two lists are tabs inside the export page, so that page is brought up before one of
        // them is chosen.
        ui::testing::UserSelectTab(*i.PageControl1, *i.TabSheetExport);
        ui::testing::UserSelectTab(*i.pgExportacao, remessa ? *i.tbNotaSaidaRef : *i.tbNotaEntrada);
    }
    // The first column of every row the lookup offered; the row chosen (or cancelled with 0).
    std::function<int(ui::Form&)> Oferece(QStringList& oferecidos, int escolha) {
        return [&oferecidos, escolha](ui::Form&) {
            data::Query& q = *F_PesquisaGlobal5->Query;
            for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString();
            if (escolha == 0) return int(ui::mrCancel);
            // The loop above has left the query at its end, and the dialog takes the row the query
            // stands on, so the chosen key has to be located before mrOk.
            q.Locate(q.Fields(0)->FieldName(), escolha);
            return int(ui::mrOk);
        };
    }
    // Leaves the item screen dropping its changes: the screen does not close while the ties do not
    // add up, so the user first types the quantity (or weight) they make.
    int Fecha(TF_Nota_Avulsa_Detalhe_Item& i) {
        // The sum is read from the table, so it counts the ties as stored, and NVL turns an item
        // without ties into 0. The point becomes a comma because the result is typed into an edit:
        // ties of 6 and 6.5 are typed as "12,5".
        const QString total = Texto(QStringLiteral("SELECT NVL(SUM(QUANTIDADE_EXPORTADA), 0) FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO "
                                                   "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %1")
                                        .arg(i.Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->AsInteger()))
                                  .replace('.', ',');
        // The same choice the screen makes: an item in KG, in capitals or not, is matched by
        // weight, so the total goes into the weight edit. With a tie of 3 on a weight of 25,
        // typing 3 as the quantity would leave the mismatch as it was.
        const bool peso = i.Campo("CODIGO_UNIDADE_MEDIDA")->AsString().toUpper() == QLatin1String("KG");
        Digita(peso ? *i.DBE_Peso : *i.DBE_Quantidade, total);
        // Moves the focus off the edit so that the typed total is taken before the screen is asked
        // to close.
        Sai(*i.DBE_Valor_Unitario);
        return Descarta();
    }
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
};

// The page needs the configuration flag at 0 and a category whose SUB_OPERACAO is EXP. Within it,
// the indirect flag brings the list of incoming notes and the batch flag that of remittance notes;
// with both off, the page stays but its lists are hidden.
TEST_F(ItemExportacao, ThePageFollowsTheConfigurationAndTheCategorysExportFlags) {
    struct Caso {
        const char* nome;
        int utiliza;
        const char* categoria;
        bool aba;
        bool listas;
        bool entrada;
        bool saida;
    };
    const std::vector<Caso> casos{
        {"configuracao desligada", 1, "SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1", false, false, false, false},
        {"categoria sem exportacao", 0, "SUB_OPERACAO = 'VEN', VENDA_EXPORTACAO_INDIRETA = 1", false, false, false, false},
        {"so o drawback", 0, "SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 0, VENDA_EXPORTACAO_LOTE = NULL", true, false,
         false, false},
        {"exportacao indireta", 0, "SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1, VENDA_EXPORTACAO_LOTE = 0", true, true,
         true, false},
        {"formacao de lote", 0, "SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 0, VENDA_EXPORTACAO_LOTE = 1", true, true,
         false, true},
    };
    // Nothing to export: the item saves without ties.
    ItemGravado(1, "QUANTIDADE = 0");
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EXPORTACAO = %1").arg(c.utiliza));
        Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = 1, %1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 20")
                .arg(QLatin1String(c.categoria)));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.TabSheetExport->TabVisible(), c.aba) << c.nome;
            // The lists are looked at when the page is shown, and their tabs when the lists are,
            // since the state of a control inside a hidden one says nothing to the user.
            if (c.aba) {
                EXPECT_EQ(i.pgExportacao->Visible(), c.listas) << c.nome;
            }
            if (c.listas) {
                EXPECT_EQ(i.tbNotaEntrada->TabVisible(), c.entrada) << c.nome;
                EXPECT_EQ(i.tbNotaSaidaRef->TabVisible(), c.saida) << c.nome;
                // The query of a list is open exactly when its tab is shown, so code that reads
                // one of them has to respect the category's flags.
                EXPECT_EQ(i.Q_ItemExportacao.Active(), c.entrada) << c.nome;
                EXPECT_EQ(i.Q_ItemExportacaoSaida.Active(), c.saida) << c.nome;
            }
            ui::testing::UserClick(*i.B_Grava);
            return ui::mrOk;
        });
        // With a quantity of 0 and no ties both sides are 0, so saving must pass without the
        // mismatch message, whether the page is shown or not.
        EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("aba exportação")).isEmpty()) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemExportacao, TheTiesMustAddUpToTheItemsQuantityOrItsWeightWhenWeighed) {
    struct Caso {
        const char* nome;
        const char* unidade;
        std::vector<double> vinculos;
        QString mensagem;  // empty: saved
    };
    // The item has a quantity of 10 and a weight of 25, so each case shows which one was compared.
    // 25 tied in "kg" is saved although the quantity is 10, and 3 tied in "KG" is reported against
    // 25. 3.3333 and 6.6667 have to add up to 10 and not be refused over a fraction.
    const std::vector<Caso> casos{
        {"4 + 6", "UN", {4, 6}, ""},
        {"4 + 5", "UN", {4, 5}, kMenor.arg("9", "10")},
        {"sem vinculo", "UN", {}, kMenor.arg("0", "10")},
        {"tres decimais", "UN", {3.3333, 6.6667}, ""},
        {"acima", "UN", {6, 6.5}, kMaior.arg("12,5", "10")},
        {"KG pelo peso", "KG", {3}, kMenor.arg("3", "25")},
        {"kg minusculo pelo peso", "kg", {25}, ""},
    };
    for (const Caso& c : casos) {
        // Ties go before the items they refer to, and both go because each case uses the keys from
        // 1 again.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO");
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // The description is the witness of the save: ANTES is stored here, and DEPOIS reaches the
        // table when the screen really writes the item.
        ItemGravado(1, QStringLiteral("QUANTIDADE = 10, PESO = 25, CODIGO_UNIDADE_MEDIDA = '%1', DESCRICAO = 'ANTES'")
                           .arg(QLatin1String(c.unidade)));
        int chave = 0;
        for (double q : c.vinculos) Vinculo(++chave, 1, "50", "", q);
        dialogs.ClearCalls();
        bool aberta = true;
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBM_Descricao, "DEPOIS");
            ui::testing::UserClick(*i.B_Grava);
            // Read right after the click: a refused save leaves the item in edit, and then the
            // screen has to be left through Fecha. After an accepted one there is nothing to drop.
            aberta = i.Editando();
            if (aberta) return Fecha(i);
            return int(ui::mrOk);
        });
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("aba exportação")).isEmpty()) << c.nome;
            EXPECT_EQ(Gravado(1, "DESCRICAO").toString(), "DEPOIS") << c.nome;
        } else {
            // The refusal must come with its exact numbers and as an error; the type alone would
            // not tell a shortage from an excess.
            EXPECT_EQ(Chamada(c.mensagem.toUtf8().constData()).type, ui::mtError) << c.nome;
            EXPECT_TRUE(aberta) << c.nome;
            EXPECT_EQ(Gravado(1, "DESCRICAO").toString(), "ANTES") << c.nome;
        }
        tela->Free();
        tela = nullptr;
    }
}

// Starting another item first has to save the current one, so its 4 tied out of 10 stops the user
// there and the screen stays on item 1.
TEST_F(ItemExportacao, ANewItemIsStoppedByTheSameCheck) {
    ItemGravado(1, "QUANTIDADE = 10");
    Vinculo(1, 1, "50", "", 4);
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        ui::testing::UserClick(*i.B_Novo);
        // Compares the whole list of texts, so a second message after the first would fail as
        // well.
        EXPECT_EQ(dialogs.Texts(), QStringList{kMenor.arg("4", "10")});
        EXPECT_EQ(i.Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->AsInteger(), 1) << "no new item was started";
        EXPECT_TRUE(i.Editando());
        return Fecha(i);
    });
    EXPECT_EQ(itens, 1);
}

TEST_F(ItemExportacao, AnIncomingNoteTieIsTypedForTheSavedItemAndListed) {
    NotaEntrada(50, "01/02/2026", 1501, 20);
    // The PIS/COFINS situation is typed on the item.
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
    QVariant chaveItem;
    QStringList documentos;
    // This runs inside the click on btnincluiNEEXP further down, while the item screen waits for
    // the dialog to close.
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe_item_exportacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe_item_exportacao&>(f);
        EXPECT_EQ(d.Caption(), "Detalhes Serviços Exportação");
        Digita(*d.DBE_NumeroRE, "26/0001234-001");
        Digita(*d.DBE_ChaveNota, "50");
        Digita(*d.DBE_Quantidade_Exportada, "10");
        // Supplier and number are filled from the typed key alone: note 50 belongs to supplier 300
        // and has the number 7000 + 50.
        EXPECT_EQ(d.DBE_Fornecedor->Text(), "300-COOPERATIVA SUL");
        EXPECT_EQ(d.DBE_Nota->Text(), "7050");
        SalvaPng(d, "TF_Nota_Avulsa_Detalhe_item_exportacao.png");
        ui::testing::UserClick(*d.B_Grava);
        return int(ui::mrOk);
    });
    NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        Digita(*i.DBE_Codigo, "600");
        Digita(*i.DBE_Quantidade, "10");
        Digita(*i.DBE_Valor_Unitario, "3");
        Sai(*i.DBE_Desconto_Percentual);
        // An item is stored with its PIS/COFINS situation.
        ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
        Digita(*i.DBE_CST_PIS, "01");
        Sai(*i.DBE_Quantidade);
        EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), "01");
        NaLista(i, false);
        // A tie stores the key of its item, so the screen has to save the new item before the
        // dialog can write one. The typed quantity, price and PIS situation above are what that
        // save needs.
        ui::testing::UserClick(*i.btnincluiNEEXP);
        // Kept in a variable of the test because the checks on the tables come after the screen
        // has closed.
        chaveItem = i.Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value();
        EXPECT_TRUE(i.Editando()) << "the item goes back to edit once saved";
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        data::Query& q = i.Q_ItemExportacao;
        // Uses the display text of the quantities, so the format is checked too: 20 units on the
        // incoming note show as "20,000" and the 10 that were tied as "10,000".
        for (q.First(); !q.Eof(); q.Next())
            documentos << q.FieldByName("NOTA_ENTRADA")->AsString() + "/" + q.FieldByName("FORNECEDOR")->AsString() + "/" +
                              q.FieldByName("QUANTIDADE")->DisplayText() + "/" + q.FieldByName("QUANTIDADE_EXPORTADA")->DisplayText();
        SalvaPng(i, "TF_Nota_Avulsa_Detalhe_Item_Exportacao.png");
        ui::testing::UserClick(*i.B_Grava);
        return int(ui::mrOk);
    });
    // The checks below look the rows up by this key, so the test stops here if the item was not
    // saved.
    ASSERT_TRUE(chaveItem.isValid()) << dialogs.Texts().join('|').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %1")
                        .arg(chaveItem.toInt())),
              1);
    // Joins the columns of the tie into one text, so that a single comparison covers the item, the
    // incoming note, the material, the quantity and the registration number.
    EXPECT_EQ(Texto("SELECT ID_ITEM_NOTA_EXPORTACAO || '/' || SEQUENCIAL_ITEM_NOTA_SERVICO || '/' || SEQUENCIAL_NOTA_ENTRADA || '/' || "
                    "CODIGO_MATERIAL || '/' || QUANTIDADE_EXPORTADA || '/' || NUMERO_RE FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO"),
              QStringLiteral("1/%1/50/600/10/26/0001234-001").arg(chaveItem.toInt()));
    EXPECT_EQ(documentos, QStringList{"7050/300-COOPERATIVA SUL/20,000/10,000"});
}

TEST_F(ItemExportacao, ATieWithoutRegistrationOrQuantityIsRefusedAndNothingIsWritten) {
    NotaEntrada(50, "01/02/2026", 1501, 20);
    ItemGravado(1, "QUANTIDADE = 10");
    struct Caso {
        const char* re;
        const char* quantidade;
        const char* mensagem;
        bool focoNoRE;
    };
    // Each case breaks one rule and keeps the other: a missing registration with a good quantity
    // of 10, then a registration with a quantity of 0. The focus must go to the edit at fault.
    for (const Caso& c : {Caso{"", "10", kSemRE, true}, Caso{"RE-1", "0", kSemQuantidade, false}}) {
        dialogs.ClearCalls();
        bool focoCerto = false;
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_item_exportacao", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe_item_exportacao&>(f);
            Digita(*d.DBE_ChaveNota, "50");
            Digita(*d.DBE_Quantidade_Exportada, c.quantidade);
            Digita(*d.DBE_NumeroRE, c.re);
            ui::testing::UserClick(*d.B_Grava);
            // The focus is read while the dialog is still open; once it has closed there is no
            // active control to ask.
            focoCerto = d.ActiveControl() == (c.focoNoRE ? d.DBE_NumeroRE : d.DBE_Quantidade_Exportada);
            // The dialog still holds typed changes and asks about them on closing, which happens
            // after this handler returns, so the answer has to be waiting already.
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            NaLista(i, false);
            ui::testing::UserClick(*i.btnincluiNEEXP);
            EXPECT_TRUE(i.Q_ItemExportacao.IsEmpty()) << c.mensagem;
            // No tie was written, so Fecha finds a sum of 0 and types 0 as the quantity to be let
            // out.
            return Fecha(i);
        });
        EXPECT_EQ(Chamada(c.mensagem).type, ui::mtError);
        EXPECT_TRUE(focoCerto) << c.mensagem;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO"), 0) << c.mensagem;
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemExportacao, ATieIsDeletedFromItsListAfterTheQuestion) {
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES (5504, 'Remessa', 'DE', 'S')");
    Nota(60, 3060, "I", "10/02/2026");
    struct Caso {
        const char* nome;
        bool remessa;
        int resposta;
        int restantes;
    };
    // A yes removes one of the two ties and a no keeps both. The third case repeats the yes on the
    // list of remittance notes, which has its own button and its own query.
    for (const Caso& c : {Caso{"entrada, sim", false, ui::mrYes, 1}, Caso{"entrada, nao", false, ui::mrNo, 2},
                          Caso{"remessa, sim", true, ui::mrYes, 1}}) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO");
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
        // Ties of 4 and 6 on an item of 11: leaving always asks about the quantity typed.
        ItemGravado(1, "QUANTIDADE = 11");
        // The total left is 4 or 6 after a deletion and 10 without one. None of them is 11, so the
        // quantity Fecha types is a change in every case.
        Vinculo(1, 1, c.remessa ? "" : "50", c.remessa ? "60" : "", 4);
        Vinculo(2, 1, c.remessa ? "" : "50", c.remessa ? "60" : "", 6);
        dialogs.ClearCalls();
        // Starts at a count no list can have, so a screen that did not run cannot pass for one
        // with the expected rows.
        int listadas = -1;
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            NaLista(i, c.remessa);
            // Queued before the click because the question appears during it.
            dialogs.Answer(c.resposta);
            ui::testing::UserClick(c.remessa ? *i.btnExcluirRemessaLote : *i.btnexcluiItemExp);
            // Counted right after the click: the list on the screen must already follow the table,
            // without being opened again.
            listadas = (c.remessa ? i.Q_ItemExportacaoSaida : i.Q_ItemExportacao).RecordCount();
            return Fecha(i);
        });
        // The next line takes the first text, which an empty list does not have. That text is the
        // question about the deletion, since the texts were cleared before the screen opened and
        // those about leaving come later.
        ASSERT_FALSE(dialogs.Texts().isEmpty()) << c.nome;
        EXPECT_EQ(Chamada(dialogs.Texts().first().toUtf8().constData()).type, ui::mtConfirmation) << c.nome;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO"), c.restantes) << c.nome;
        EXPECT_EQ(listadas, c.restantes) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

// Incoming notes: 50 untouched; 51 used up by a printed typed note (6) and an open order (4); 52 already
// tied to this item; 53 not bought for export; 54 used only by a cancelled order; 55 only by a typed
// note not printed yet.
class ItemExportacaoEntradas : public ItemExportacao {
  protected:
    void SetUp() override {
        ItemExportacao::SetUp();
        NotaEntrada(50, "01/02/2026", 1501, 20);
        NotaEntrada(51, "02/02/2026", 1501, 10);
        // 2 of the 10 units are tied to item 1 below, so 8 are left. The note stays out of the
        // lookup because it is already tied, not for lack of balance.
        NotaEntrada(52, "04/02/2026", 2501.1, 10);
        NotaEntrada(53, "06/02/2026", 5102, 10);
        NotaEntrada(54, "03/02/2026", 1501, 10);
        // The entry dates do not follow the keys: 55 is of the 5th, 54 of the 3rd and 50 of the
        // 1st. A list sorted by date, latest first, is therefore 55, 54, 50.
        NotaEntrada(55, "05/02/2026", 1501, 10);
        Nota(2, 90, "I");
        // The empty third argument is what makes note 3 a note that is not printed; note 2 has
        // "I".
        Nota(3, 91, "");
        for (int nota : {2, 3})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                               "CODIGO_PRODUTO, CODIGO_MATERIAL, QUANTIDADE) VALUES (%1, %1, 'P', '600', 600, 10)")
                    .arg(nota));
        // Takes 6 of the 10 units of note 51; the open order below takes the other 4, which leaves
        // 10 - 6 - 4 = 0.
        Vinculo(11, 2, "51", "", 6);
        // Ties all 10 units of note 55. If a note that is not printed counted, its balance would
        // be 0 and the lookup would not offer it.
        Vinculo(12, 3, "55", "", 10);
        ItemGravado(1, "QUANTIDADE = 10");
        Vinculo(13, 1, "52", "", 2);
        for (const auto& [pedido, situacao, entrada] : {std::tuple{70, "A", 51}, std::tuple{71, "C", 54}}) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (%1, 1, '%2')")
                    .arg(pedido)
                    .arg(QLatin1String(situacao)));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (%1, %1)").arg(pedido));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
                               "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA) VALUES (%1, %1, %2, 600, %3)")
                    .arg(pedido)
                    .arg(entrada)
                    .arg(situacao[0] == 'A' ? 4 : 10));
        }
    }
};

// Of the six notes, 51 has no balance, 52 is already tied to the item and 53 has the operation
// 5102, which is no purchase for export. The remaining three come by entry date, latest first.
TEST_F(ItemExportacaoEntradas, TheLookupOffersTheProductsExportPurchasesWithBalanceNotTiedYetLatestFirst) {
    QStringList oferecidos;
    QString fornecedor;
    // Two dialogs, one inside the other: the lookup is opened by the button of the tie dialog, and
    // choosing 54 there must fill the key, the number 7054 and the supplier.
    dialogs.OnModal("TF_PesquisaGlobal5", Oferece(oferecidos, 54));
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe_item_exportacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe_item_exportacao&>(f);
        ui::testing::UserClick(*d.SB_ChaveNota);
        fornecedor = d.DBE_Fornecedor->Text();
        EXPECT_EQ(d.DBE_ChaveNota->Text(), "54");
        EXPECT_EQ(d.DBE_Nota->Text(), "7054");
        dialogs.Answer(ui::mrNo);
        return int(ui::mrCancel);
    });
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        NaLista(i, false);
        ui::testing::UserClick(*i.btnincluiNEEXP);
        return Fecha(i);
    });
    EXPECT_EQ(oferecidos, (QStringList{"55", "54", "50"}));
    EXPECT_EQ(fornecedor, "300-COOPERATIVA SUL");
}

// Typing a key is less strict than the lookup: 52, already tied, and 53, not bought for export,
// are accepted though the lookup leaves them out. What is refused is 51, whose balance is 0, and
// 99, which does not exist.
TEST_F(ItemExportacaoEntradas, ATypedIncomingNoteIsCheckedOnlyForItsBalance) {
    struct Caso {
        const char* nota;
        bool aceita;
    };
    for (const Caso& c : {Caso{"51", false}, Caso{"99", false}, Caso{"52", true}, Caso{"53", true}, Caso{"50", true}}) {
        dialogs.ClearCalls();
        QString foco, data;
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_item_exportacao", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe_item_exportacao&>(f);
            Digita(*d.DBE_ChaveNota, c.nota);
            Sai(*d.DBE_Quantidade_Exportada);
            // Taken after the focus was sent to the quantity: an accepted key lets it arrive
            // there, a refused one brings it back to the key.
            foco = d.ActiveControl() ? d.ActiveControl()->Name() : QString();
            // The date is filled from the note that was found, so a text here shows that the data
            // of the note was loaded.
            data = d.DBE_Data->Text();
            // A refused key keeps the dialog until it is corrected.
            if (!c.aceita) Digita(*d.DBE_ChaveNota, "");
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            NaLista(i, false);
            ui::testing::UserClick(*i.btnincluiNEEXP);
            return Fecha(i);
        });
        if (c.aceita) {
            EXPECT_EQ(foco, "DBE_Quantidade_Exportada") << c.nota;
            EXPECT_FALSE(data.isEmpty()) << c.nota;
            EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("nota não encontrada")).isEmpty()) << c.nota;
        } else {
            EXPECT_EQ(foco, "DBE_ChaveNota") << c.nota;
            EXPECT_EQ(Chamada(kSemSaldo).type, ui::mtWarning) << c.nota;
        }
        tela->Free();
        tela = nullptr;
    }
}

// Remittance notes of the batch: 60 authorised with 8 of the material; 61 not authorised; 62 of a
// nature that forms no batch; 63 already tied to another item.
class ItemExportacaoRemessas : public ItemExportacao {
  protected:
    void SetUp() override {
        ItemExportacao::SetUp();
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO, "
            "REMESSA_FORMACAO_LOTE) VALUES (5504, 'Remessa para formacao de lote', 'DE', 'S', 1)");
        // 61 differs from 60 in its situation and 62 in its nature, so each shows one rule of the
        // lookup by itself; 63 is like 60 until the tie below.
        for (const auto& [nota, situacao, cfop] :
             {std::tuple{60, "A", 5504}, std::tuple{61, "G", 5504}, std::tuple{62, "A", 5102}, std::tuple{63, "A", 5504}}) {
            Nota(nota, 3000 + nota, "I", "10/02/2026");
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, "
                               "ESPECIE, ID_ENTIDADE_DEST) VALUES (%1, '%2', %3, '1', TO_DATE('10/02/2026', 'DD/MM/YYYY'), 'NFE', 1)")
                    .arg(100 + nota)
                    .arg(QLatin1String(situacao))
                    .arg(3000 + nota));
            // Links the typed note to its fiscal note, which holds the situation and the items
            // with their operation: note 60 goes with fiscal note 160 and number 3060.
            Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(100 + nota).arg(nota));
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, CODIGO_MATERIAL, CFOP, "
                               "UNIDADE_MEDIDA) VALUES (%1, %2, '600', 600, %3, 'UN')")
                    .arg(nota)
                    .arg(100 + nota)
                    .arg(cfop));
            // These 8 units are the size of the batch, the figure the dialog shows as
            // QUANTIDADE_LOTE and holds the exported quantity against.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                               "CODIGO_PRODUTO, CODIGO_MATERIAL, QUANTIDADE) VALUES (%1, %1, 'P', '600', 600, 8)")
                    .arg(nota));
        }
        // Item 61 is simply an item other than the one under test. It takes 3 of the 8 units of
        // note 63, and yet that note is not offered with the 5 left: one tie is enough to hold a
        // remittance note.
        Vinculo(20, 61, "", "63", 3);
        ItemGravado(1, "QUANTIDADE = 10");
    }
};

TEST_F(ItemExportacaoRemessas, TheLookupOffersAuthorisedBatchRemittancesNotTiedYet) {
    struct Caso {
        const char* nome;
        int natureza;
        QStringList oferecidas;
    };
    // The second case switches off the flag of nature 5504, so even note 60 drops out. The list is
    // then empty and there is no row to choose, which is why Oferece gets 0 and cancels.
    for (const Caso& c : {Caso{"natureza de lote", 1, {"60"}}, Caso{"nenhuma natureza de lote", 0, {}}}) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NATUREZA_OPERACAO SET REMESSA_FORMACAO_LOTE = %1 WHERE CODIGO_NATUREZA_OPERACAO = 5504")
                .arg(c.natureza));
        QStringList oferecidos;
        QString cliente, lote;
        dialogs.OnModal("TF_PesquisaGlobal5", Oferece(oferecidos, c.natureza ? 60 : 0));
        dialogs.OnModal("TF_NotaAvulsaDetalheItemExportacaoRemessa", [&](ui::Form& f) {
            auto& d = static_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa&>(f);
            ui::testing::UserClick(*d.SB_ChaveNota);
            cliente = d.DBE_Cliente->Text();
            // Read from the table behind the dialog rather than from an edit; for note 60 it must
            // be the 8 units of its item.
            lote = d.MainTable->FieldByName("QUANTIDADE_LOTE")->AsString();
            if (c.natureza) SalvaPng(d, "TF_NotaAvulsaDetalheItemExportacaoRemessa.png");
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            NaLista(i, true);
            ui::testing::UserClick(*i.btnAddNFRemessaLote);
            return Fecha(i);
        });
        EXPECT_EQ(oferecidos, c.oferecidas) << c.nome;
        if (c.natureza) {
            EXPECT_EQ(cliente, "MERCADO BOM") << c.nome;
            EXPECT_EQ(lote, "8") << c.nome;
        }
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemExportacaoRemessas, ARemittanceTieMayNotExceedTheBatchBalance) {
    struct Caso {
        const char* quantidade;
        bool grava;
    };
    // The limit includes the balance itself: 9 on a batch of 8 is refused, and 8 is saved.
    for (const Caso& c : {Caso{"9", false}, Caso{"8", true}}) {
        // Clears the ties of item 1 and leaves tie 20 on the other item.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
        dialogs.ClearCalls();
        dialogs.OnModal("TF_NotaAvulsaDetalheItemExportacaoRemessa", [&](ui::Form& f) {
            auto& d = static_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa&>(f);
            Digita(*d.DBE_NumeroRE, "26/0005555-001");
            Digita(*d.DBE_ChaveNota, "60");
            Digita(*d.DBE_Quantidade_Exportada, c.quantidade);
            EXPECT_EQ(d.DBE_Nota->Text(), "3060");
            ui::testing::UserClick(*d.B_Grava);
            // A record still being inserted after the click means the save was refused. The dialog
            // is then cancelled, which brings the question about the changes; after a real save
            // there is nothing to ask about.
            if (!d.MainTable->IsEmpty() && d.MainTable->State() == data::dsInsert) {
                dialogs.Answer(ui::mrNo);
                return int(ui::mrCancel);
            }
            return int(ui::mrOk);
        });
        QStringList lista;
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            NaLista(i, true);
            ui::testing::UserClick(*i.btnAddNFRemessaLote);
            data::Query& q = i.Q_ItemExportacaoSaida;
            // Read before Fecha, while the item screen and its query are still open; after the
            // refused quantity the list is not looked at.
            for (q.First(); !q.Eof(); q.Next())
                lista << q.FieldByName("NOTA_SAIDA")->AsString() + "/" + q.FieldByName("CLIENTE")->AsString() + "/" +
                             q.FieldByName("QUANTIDADE_LOTE")->AsString() + "/" + q.FieldByName("QUANTIDADE_EXPORTADA")->AsString();
            return Fecha(i);
        });
        if (c.grava) {
            EXPECT_EQ(Texto("SELECT SEQUENCIAL_NOTA_SAIDA || '/' || QUANTIDADE_EXPORTADA || '/' || NUMERO_RE FROM "
                            "VELDA_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1"),
                      "60/8/26/0005555-001");
            // The list shows what the batch still has for this tie: all of it, less nothing else.
            EXPECT_EQ(lista, QStringList{"3060/1001-MERCADO BOM LTDA/8/8"});
        } else {
            EXPECT_EQ(Chamada(kAcimaDoLote).type, ui::mtError);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1"), 0);
        }
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemExportacaoRemessas, ATiedRemittanceIsRefusedExceptTheOneTheTieHeldAndClearingEmptiesItsNote) {
    // Hands tie 20 to item 1, so the screen lists a tie that holds note 63 and the test can open
    // it.
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_EXPORTACAO SET SEQUENCIAL_ITEM_NOTA_SERVICO = 1 WHERE ID_ITEM_NOTA_EXPORTACAO = 20");
    struct Caso {
        const char* nome;
        const char* chave;
        bool recusa;
    };
    // 63 typed into the tie that already holds it is accepted; the same 63 typed into a new tie is
    // refused, because tie 20 holds it. An emptied key is no error: it blanks the number, series,
    // date and customer.
    for (const Caso& c : {Caso{"a mesma nota", "63", false}, Caso{"outra nota ja vinculada", "63", true}, Caso{"limpa", "", false}}) {
        // The second case starts from a new tie, which held no note.
        const bool novo = QLatin1String(c.nome) == QLatin1String("outra nota ja vinculada");
        dialogs.ClearCalls();
        QStringList campos;
        dialogs.OnModal("TF_NotaAvulsaDetalheItemExportacaoRemessa", [&](ui::Form& f) {
            auto& d = static_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa&>(f);
            Digita(*d.DBE_ChaveNota, c.chave);
            Sai(*d.DBE_Quantidade_Exportada);
            // The order matters to the checks below: number, series, date and customer first, and
            // the name of the focused control last.
            campos << d.DBE_Nota->Text() << d.DBE_Serie->Text() << d.DBE_Data->Text() << d.DBE_Cliente->Text();
            campos << (d.ActiveControl() ? d.ActiveControl()->Name() : QString());
            // A refused key keeps the focus in its edit, so it is emptied before the dialog is
            // asked to close.
            if (c.recusa) Digita(*d.DBE_ChaveNota, "");
            // Keeping the note the tie held changes nothing, so closing asks nothing.
            if (novo || !*c.chave) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            NaLista(i, true);
            if (novo) {
                ui::testing::UserClick(*i.btnAddNFRemessaLote);
            } else {
                // A double click opens the tie the list stands on, while the button starts a new
                // one.
                ui::testing::UserDblClick(*i.DBGrid_ItemExportacaoSaida);
            }
            return Fecha(i);
        });
        if (c.recusa) {
            EXPECT_EQ(Chamada(kSemSaldo).type, ui::mtWarning) << c.nome;
            EXPECT_EQ(campos.last(), "DBE_ChaveNota") << c.nome;
        } else if (*c.chave) {
            EXPECT_EQ(campos, (QStringList{"3063", "1", "10/02/2026", "1001-MERCADO BOM LTDA", "DBE_Quantidade_Exportada"})) << c.nome;
        } else {
            EXPECT_EQ(campos, (QStringList{"", "", "", "", "DBE_Quantidade_Exportada"})) << c.nome;
        }
        tela->Free();
        tela = nullptr;
    }
}

// Incoming note 50 starts with 20 units and an open order ties 15. If that tie is of material 600,
// the product's own, 20 - 15 = 5 are left; if it is of material 999, the whole 20 stay available.
// 55 and 54 keep their 10 in both cases.
TEST_F(ItemExportacaoEntradas, TheLookupSubtractsOnlyTheOrderTiesOfTheProductsMaterial) {
    struct Caso {
        const char* nome;
        int material;  // of an open order's tie of 15 on the incoming note 50
        QStringList oferecidos;  // key and balance
    };
    for (const Caso& c : {Caso{"outro material", 999, {"55|10", "54|10", "50|20"}},
                          Caso{"material do produto", 600, {"55|10", "54|10", "50|5"}}}) {
        // From the tie up to the order, so that no row is left pointing to a deleted one. The
        // first case finds nothing to delete; the second needs key 72 free again.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = 72");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 72");
        Sql("DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 72");
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (72, 1, 'A')");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (72, 72)");
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
                           "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA) VALUES (72, 72, 50, %1, 15)")
                .arg(c.material));
        QStringList oferecidos;
        dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form&) {
            data::Query& q = *F_PesquisaGlobal5->Query;
            // The balance is read by its column title, so the query must keep the name "Saldo".
            for (q.First(); !q.Eof(); q.Next())
                oferecidos << q.Fields(0)->AsString() + "|" + q.FieldByName(QStringLiteral("Saldo"))->AsString();
            // The list is all this test needs, so the lookup is cancelled and the tie dialog goes
            // on without a note.
            return int(ui::mrCancel);
        });
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_item_exportacao", [&](ui::Form& f) {
            ui::testing::UserClick(*static_cast<TF_Nota_Avulsa_Detalhe_item_exportacao&>(f).SB_ChaveNota);
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            NaLista(i, false);
            ui::testing::UserClick(*i.btnincluiNEEXP);
            return Fecha(i);
        });
        EXPECT_EQ(oferecidos, c.oferecidos) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

}  // namespace
