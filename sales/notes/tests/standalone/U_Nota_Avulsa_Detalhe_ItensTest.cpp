// Stand-alone note detail: the rules that store or refuse an item of the note, in their order, and the
// note recomputed inside the item's transaction (which a failure there undoes).

#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

namespace {

// Works the item form of a stand-alone note by simulated typing and clicks, then reads the
// database back to see what the save did. Tests seed rows by SQL and hand a callback to a fixture
// helper; the callback works the controls while the form is open and returns the modal result that
// ends it. Messages come from the recorded dialogs and the focus is copied out of the callback, so
// both can be checked after the form closes. Tests that loop over cases share one database and the
// form pointer tela, so each pass deletes the old items first and frees the form last.
class NotaAvulsaItens : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        // The base set-up has to run first: the two updates below change nature 5102 and material
        // 500, which are not inserted here, and an UPDATE that matches no row changes nothing and
        // raises no error.
        ItemNotaAvulsaTeste::SetUp();
        // A fuel nature inside the state, and the DIEF operation of the sale nature.
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, TIPO_NATUREZA, OPERACAO, "
            "CFOP_COMBUSTIVEL) VALUES (5656, 'COMBUSTIVEL', 'Venda de combustivel', 'DE', 'S', 1)");
        // The two DIEF columns get different values so that a test can tell which one was taken:
        // the tests below expect 1.10, the value of OPERACAO_ST_DIEF_SEM.
        Sql("UPDATE VELDA_MAT.NATUREZA_OPERACAO SET OPERACAO_ST_DIEF = '2.10', OPERACAO_ST_DIEF_SEM = '1.10' "
            "WHERE CODIGO_NATUREZA_OPERACAO = 5102");
        // Material 500 is given an ANP code so that an item using it can pass under fuel nature
        // 5656, while the refused fuel case leaves the material of the stored item as it is.
        Sql("UPDATE VELDA_MAT.MATERIAL SET CODIGO_PRODUTO_ANP = 420105001, DESCRICAO_PRODUTO_ANP = 'OLEO DIESEL B S10' "
            "WHERE CODIGO_MATERIAL = 500");
        // Committed so that a later rollback on this connection cannot take the seed rows away
        // with it.
        conexao->commit();
    }
};

// Each case stores an item with one thing wrong, edits its description and tries to save. The
// refusal is proved three ways: the expected message, the focus on the field to correct, and a row
// that still reads as before.
TEST_F(NotaAvulsaItens, EachRuleRefusesTheItemOnItsPageAndWritesNothing) {
    struct Caso {
        const char* nome;
        const char* item;      // columns of the stored item 1
        const char* mensagem;
        ui::TMsgDlgType tipo;
        const char* campo;     // the control that takes the focus
    };
    // The values sit just past their limits where there is one: 101 and -1 for a percentage that
    // must lie between 0 and 100, and a quantity of 1 against the two assets inserted in the loop.
    const Caso casos[] = {
        {"diferido acima de 100", "ICMS_DIFERIDO = 101",
         "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!", ui::mtWarning,
         "DBE_ICMS_Diferido"},
        {"diferido negativo", "ICMS_DIFERIDO = -1",
         "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!", ui::mtWarning,
         "DBE_ICMS_Diferido"},
        {"situacao do ICMS", "CODIGO_SITUACAO_TRIBUTARIA = '999'", "Situação tributária do ICMS não informada ou inválida!",
         ui::mtError, "DBE_CST"},
        {"situacao do IPI", "SITUACAO_TRIBUTARIA_IPI = '99'", "Situação tributária do IPI não informada ou inválida!",
         ui::mtError, "DBE_CST_IPI"},
        {"natureza de fora", "CODIGO_NATUREZA_OPERACAO = 6102",
         "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!", ui::mtError, "DBE_CFOP"},
        {"PIS/COFINS sem situacao", "SITUACAO_TRIBUTARIA_PIS = NULL, SITUACAO_TRIBUTARIA_COFINS = NULL",
         "É necessário informar a situação tributária de PIS/COFINS!", ui::mtError, "DBE_CST_PIS"},
        {"combustivel sem ANP", "CODIGO_NATUREZA_OPERACAO = 5656",
         "A natureza de operação informada é de notas fiscais de combustível e o produto informado não possui um código ANP "
         "cadastrado. Por favor verifique!",
         ui::mtError, "DBE_CFOP"},
        {"bens acima da quantidade", "QUANTIDADE = 1", "A quantidade de bens não pode ser maior que a quantidade total de itens!",
         ui::mtWarning, "DBE_Quantidade"},
    };
    // Method A: the PIS/COFINS situation is typed on the item, so its edit can take the focus.
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
    for (const Caso& c : casos) {
        // Asset rows carry the number of their item, so they are deleted before the items.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO_BEM");
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // The case's columns come after the common ones, so a column may be given twice, such as
        // QUANTIDADE = 2 followed by QUANTIDADE = 1. The case relies on the later value being the
        // one stored.
        ItemGravado(1, QStringLiteral("CODIGO_NATUREZA_OPERACAO = 5102, QUANTIDADE = 2, VALOR_UNITARIO = 10, VALOR_TOTAL = 20, "
                                      "ICMS = 12, %1")
                           .arg(QLatin1String(c.item)));
        // The case name steers the test here: only a name starting with "bens" gets the two
        // assets. Renaming that case would leave item 1 without assets, and nothing would exceed
        // its quantity of 1.
        if (QString(c.nome).startsWith("bens"))
            for (int bem : {1, 2})
                Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, "
                                   "SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) VALUES (%1, 1, %1)")
                        .arg(bem));
        // Total and description are taken as one string before the edit; a total of 20 with no
        // description reads "20/-".
        const QString antes = Texto("SELECT VALOR_TOTAL || '/' || NVL(DESCRICAO, '-') FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // Dialogs of the previous case are dropped so that the message found below belongs to this
        // pass.
        dialogs.ClearCalls();
        QString foco;
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            // The edit gives a wrongly accepted save something to show: "ALTERADO" would then
            // appear in the string compared with the one taken before.
            Digita(*i.DBM_Descricao, "ALTERADO");
            Sai(*i.DBE_Valor_Unitario);
            ui::testing::UserClick(*i.B_Grava);
            // The focus is read right after the refused save, while the form still exists. With no
            // active control foco stays empty and the comparison below fails.
            if (ui::Control* f = i.ActiveControl()) foco = f->Name();
            return Descarta();
        });
        const ui::DialogCall chamada = Chamada(c.mensagem);
        // Both conditions are needed: the asset case is a warning too, but it belongs in the other
        // branch, where the dialog type is compared.
        if (c.tipo == ui::mtWarning && QString(c.nome).startsWith("diferido")) {
            // A box of its own, titled "Atenção".
            EXPECT_EQ(chamada.kind, ui::DialogKind::MessageBox) << c.nome;
            EXPECT_EQ(chamada.caption, "Atenção") << c.nome;
        } else {
            EXPECT_EQ(chamada.type, c.tipo) << c.nome;
        }
        EXPECT_EQ(foco, QLatin1String(c.campo)) << c.nome;
        EXPECT_EQ(Texto("SELECT VALOR_TOTAL || '/' || NVL(DESCRICAO, '-') FROM VELDA_MAT.ITEM_NOTA_SERVICO"), antes) << c.nome;
        // The form is freed and the pointer cleared at the end of each pass, so the next case
        // neither reuses this form nor keeps a dangling pointer to it.
        tela->Free();
        tela = nullptr;
    }
}

// The accepted side of the rules: each item is saved and the columns worked out by the save are
// compared as one string. A stored DIFAL of -5, for example, must come back as 0.
TEST_F(NotaAvulsaItens, AnItemPassingEveryRuleIsStoredWithItsDerivedColumns) {
    struct Caso {
        const char* nome;
        const char* item;
        const char* esperado;  // TIPO / ANP / UF_CONSUMO / DIEF / ALIQUOTA_ICMS_NFE / DIFAL rem.
    };
    // In the fuel case the ANP code comes from material 500 and the consumption state is filled
    // with MS. Its DIEF part is "-": nature 5656 is seeded without DIEF operations.
    const Caso casos[] = {
        {"bens dentro da quantidade", "QUANTIDADE = 3", "P/-/-/1.10/12/0"},
        {"combustivel com ANP", "CODIGO_PRODUTO = '500', SEQUENCIAL_PRODUTO = 1, CODIGO_MATERIAL = 500, "
                                "CODIGO_NATUREZA_OPERACAO = 5656",
         "P/420105001/MS/-/12/0"},
        {"DIFAL negativo zerado", "VALOR_ICMS_INTER_UF_REM = -5", "P/-/-/1.10/12/0"},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO_BEM");
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // The nature is chosen in this edit: the DIEF operation follows it.
        ItemGravado(1, QStringLiteral("QUANTIDADE = 2, VALOR_UNITARIO = 10, VALOR_TOTAL = 20, ICMS = 12, %1").arg(QLatin1String(c.item)));
        // Every case gets two assets, with quantities of 3, 2 and 2, so a quantity equal to the
        // number of assets is shown to pass as well.
        for (int bem : {1, 2})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, "
                               "ID_BEM) VALUES (%1, 1, %1)")
                    .arg(bem));
        // Only the fuel case names a nature in its columns and keeps it. The other cases type 5102
        // in the form, which is what brings in the expected 1.10.
        const bool naturezaDigitada = !QString(c.item).contains("NATUREZA");
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            if (naturezaDigitada) {
                Digita(*i.DBE_CFOP, "5102");
                Sai(*i.DBE_NCM);
            }
            ui::testing::UserClick(*i.B_Grava);
            return int(ui::mrOk);
        });
        // ALIQUOTA_ICMS_NFE is the one nullable-looking part read without NVL, so a missing rate
        // would leave a gap between two slashes and fail the comparison.
        EXPECT_EQ(Texto("SELECT TIPO || '/' || NVL(TO_CHAR(CODIGO_PRODUTO_ANP), '-') || '/' || NVL(UF_CONSUMO, '-') || '/' || "
                        "NVL(OPERACAO_ST_DIEF, '-') || '/' || ALIQUOTA_ICMS_NFE || '/' || NVL(VALOR_ICMS_INTER_UF_REM, 0) "
                        "FROM VELDA_MAT.ITEM_NOTA_SERVICO"),
                  c.esperado)
            << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

// ICMS situation 999 is refused on an ordinary note in the first test. Here the same value, with
// no IPI or PIS situation either, must not stop the save, because the note's category marks it as
// an electronic service note.
TEST_F(NotaAvulsaItens, AnElectronicServiceNoteStoresItsItemsAsServicesWithoutSituationChecks) {
    // The category is created before the note is pointed at it, and both are in place before the
    // form opens.
    Categoria(40, "SERVICO", "NOTA_SERVICO_ELETRONICA = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 40 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // A service (material 600) with situations no product could be stored with.
    ItemGravado(1, "TIPO = 'S', CODIGO_PRODUTO = NULL, SEQUENCIAL_PRODUTO = NULL, CODIGO_SITUACAO_TRIBUTARIA = '999', "
                   "SITUACAO_TRIBUTARIA_IPI = NULL, SITUACAO_TRIBUTARIA_PIS = NULL, QUANTIDADE = 1, VALOR_UNITARIO = 50, "
                   "VALOR_TOTAL = 50");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        Digita(*i.DBM_Descricao, "MANUTENCAO");
        Sai(*i.DBE_Quantidade);
        ui::testing::UserClick(*i.B_Grava);
        return int(ui::mrOk);
    });
    // The type must stay S, where the product items of the test above are stored as P.
    EXPECT_EQ(Texto("SELECT TIPO || '/' || DESCRICAO FROM VELDA_MAT.ITEM_NOTA_SERVICO"), "S/MANUTENCAO");
}

// No item is stored beforehand and no nature is typed, so the expected 5102 has to be supplied by
// the form, and its DIEF operation 1.10 has to follow from it.
TEST_F(NotaAvulsaItens, ANewItemStoresItsDiefOperation) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
    NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        Digita(*i.DBE_Codigo, "600");
        Digita(*i.DBE_Quantidade, "2");
        Digita(*i.DBE_Valor_Unitario, "10");
        Sai(*i.DBE_Desconto_Percentual);
        // The tab is selected before the PIS situation is typed, as a user would have to do.
        ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
        Digita(*i.DBE_CST_PIS, "01");
        Sai(*i.DBE_Quantidade);
        ui::testing::UserClick(*i.B_Grava);
        return int(ui::mrOk);
    });
    EXPECT_EQ(Texto("SELECT CODIGO_NATUREZA_OPERACAO || '/' || OPERACAO_ST_DIEF FROM VELDA_MAT.ITEM_NOTA_SERVICO"), "5102/1.10");
    // The note was recomputed inside the item's save: its tax lines hold the new item.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE ORIGEM = 'A'"), 1);
}

TEST_F(NotaAvulsaItens, AFailureWhileRecomputingTheNoteUndoesTheItemOperation) {
    // Item 2 carries a nature the tax generation does not know: deleting item 1 fails there.
    ItemGravado(1, "CODIGO_NATUREZA_OPERACAO = 5102, QUANTIDADE = 1, VALOR_UNITARIO = 10, VALOR_TOTAL = 10");
    // Item 2 is the one that stays after the deletion, so the recomputation still has to go
    // through its nature 5999.
    ItemGravado(2, "CODIGO_NATUREZA_OPERACAO = 5999, QUANTIDADE = 1, VALOR_UNITARIO = 10, VALOR_TOTAL = 10");
    TF_Nota_Avulsa& t = Tela();
    Clica(1);
    // The handler is registered before the click on B_Altera, since the note form opens and closes
    // within that click.
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Itens);
        // The answer is queued first because the confirmation is asked during the click on
        // B_Exclui.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.B_Exclui);
        return FechaNota();
    });
    ui::testing::UserClick(*t.B_Altera);
    // Exactly one message may name nature 5999. That nature belongs to item 2, which shows that
    // the failure came from the recomputation and not from item 1 itself.
    EXPECT_TRUE(dialogs.Texts().filter("Natureza de operação 5999 do item não cadastrada.").size() == 1)
        << dialogs.Texts().join('|').toStdString();
    // Had the deletion been kept despite the failure, one item would be left instead of two.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO"), 2);
}

// The same item is saved twice with only the rubro changed, 999 refused and 000 accepted. The IPI,
// PIS and COFINS situations are null both times, so the accepted pass shows that they are not
// required here.
TEST_F(NotaAvulsaItens, AnIvaItemNeedsItsRubroButNoIpiOrPisSituation) {
    // The company's country decides whether the item form shows its IVA page, so it is set before
    // any form opens; PaginaIVA is checked inside the callback.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860");
    struct Caso {
        const char* rubro;
        bool grava;
    };
    for (const Caso& c : {Caso{"999", false}, Caso{"000", true}}) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // The rubro is stored in CODIGO_SITUACAO_TRIBUTARIA, the column that holds the ICMS
        // situation in the other tests.
        ItemGravado(1, QStringLiteral("CODIGO_NATUREZA_OPERACAO = 5102, QUANTIDADE = 2, VALOR_UNITARIO = 10, VALOR_TOTAL = 20, "
                                      "ICMS = 10, CODIGO_SITUACAO_TRIBUTARIA = '%1', SITUACAO_TRIBUTARIA_IPI = NULL, "
                                      "SITUACAO_TRIBUTARIA_PIS = NULL, SITUACAO_TRIBUTARIA_COFINS = NULL")
                           .arg(QLatin1String(c.rubro)));
        dialogs.ClearCalls();
        QString foco;
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_TRUE(i.PaginaIVA());
            Digita(*i.DBM_Descricao, "ALTERADO");
            Sai(*i.DBE_Quantidade);
            ui::testing::UserClick(*i.B_Grava);
            if (ui::Control* f = i.ActiveControl()) foco = f->Name();
            // The accepted pass ends with mrOk, while the refused one still has an unsaved edit to
            // discard.
            return c.grava ? int(ui::mrOk) : Descarta();
        });
        if (c.grava) {
            // No dialog may mention a "Situação" at all; if one does, the failure prints every
            // text that was shown.
            EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("Situação")).isEmpty()) << dialogs.Texts().join('|').toStdString();
            EXPECT_EQ(Texto("SELECT DESCRICAO FROM VELDA_MAT.ITEM_NOTA_SERVICO"), "ALTERADO");
        } else {
            EXPECT_EQ(Chamada("Rubro não informado ou inválido!").type, ui::mtError);
            EXPECT_EQ(foco, "edtRubro");
            EXPECT_NE(Texto("SELECT DESCRICAO FROM VELDA_MAT.ITEM_NOTA_SERVICO"), "ALTERADO");
        }
        tela->Free();
        tela = nullptr;
    }
}

// Rules that depend on the kind of note: each case first moves the note to its category, 10, 12 or
// 14, and then tries to save an item that breaks one rule of it.
TEST_F(NotaAvulsaItens, TheSituationAssetAndWarehouseRulesRefuseTheItemOnTheirPages) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
    Categoria(12, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
    Categoria(14, "TRANSFERENCIA DE BEM", "CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'T'");
    // Cost object 2 and write-off type 1 do exist, so they are refused for what they are, one
    // inactive and the other classified V, and not for being missing.
    Sql("INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (2, 'FAZENDA VENDIDA', 0)");
    Sql("INSERT INTO VELDA_FIS.TIPO_BAIXA_BEM (ID_TIPO_BAIXA_BEM, DESCRICAO, CLASSIFICACAO) VALUES (1, 'VENDA', 'V')");
    struct Caso {
        const char* nome;
        int categoria;
        const char* item;  // columns of the stored item 1
        const char* mensagem;
        ui::TMsgDlgType tipo;
        const char* campo;  // the control that takes the focus
    };
    // Situation 999 gives the same message as in the first test, but on a complement note the
    // focus must go to DBE_CST2 instead of DBE_CST.
    const Caso casos[] = {
        {"PIS nao cadastrado", 10, "SITUACAO_TRIBUTARIA_PIS = '77'", "Situação Tributária do PIS/COFINS não cadastrada!", ui::mtError,
         "DBE_CST_PIS"},
        {"almoxarifado sem o material", 10, "CODIGO_ALMOXARIFADO = 5",
         "Almoxarifado não cadastrado para este material, verifique o cadastro de Materiais na Aba Estoque.", ui::mtWarning,
         "DBE_Almoxarifado"},
        {"objeto de custo inativo", 14, "CODIGO_OBJETO_CUSTO_BEM = 2", "Objeto de Custo não está ativo! ", ui::mtError,
         "DBE_Objeto_Custo"},
        {"baixa que nao transfere", 14, "ID_TIPO_BAIXA_BEM = 1", "É necessário informar um Tipo de Baixa de Transferência! ",
         ui::mtError, "DBE_Tipo_Baixa"},
        {"complemento sem situacao", 12, "CODIGO_SITUACAO_TRIBUTARIA = '999'", "Situação tributária do ICMS não informada ou inválida!",
         ui::mtError, "DBE_CST2"},
        {"complemento com COFINS diferente", 12, "SITUACAO_TRIBUTARIA_COFINS = '06'",
         "Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!", ui::mtWarning, "DBE_CST_COFINS2"},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // The category is changed before the item form opens, because it decides which rules and
        // which controls apply.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        ItemGravado(1, QStringLiteral("CODIGO_NATUREZA_OPERACAO = 5102, QUANTIDADE = 2, VALOR_UNITARIO = 10, VALOR_TOTAL = 20, "
                                      "ICMS = 12, %1")
                           .arg(QLatin1String(c.item)));
        const QString antes = Texto("SELECT NVL(DESCRICAO, '-') FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        dialogs.ClearCalls();
        QString foco;
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBM_Descricao, "ALTERADO");
            Sai(*i.DBE_Valor_Unitario);
            ui::testing::UserClick(*i.B_Grava);
            if (ui::Control* f = i.ActiveControl()) foco = f->Name();
            return Descarta();
        });
        EXPECT_EQ(Chamada(c.mensagem).type, c.tipo) << c.nome;
        EXPECT_EQ(foco, QLatin1String(c.campo)) << c.nome;
        EXPECT_EQ(Texto("SELECT NVL(DESCRICAO, '-') FROM VELDA_MAT.ITEM_NOTA_SERVICO"), antes) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

// A reference price only fills a gap: with a reference of 9, an empty price becomes 9 and a stored
// 7 stays 7. With no reference price at all, even the stored 7 is saved as 0.
TEST_F(NotaAvulsaItens, TheReferencePriceFillsAnEmptyPriceListPriceAndIsZeroWithoutOne) {
    // TABELA_PAUTA names price table 1, the same table the loop inserts its reference price into.
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A', TABELA_PAUTA = 1");
    struct Caso {
        const char* nome;
        double preco;        // of the box in the reference table; 0: none
        // Kept as text because it goes into the SQL as it stands, which lets a case pass NULL.
        const char* pauta;   // stored on the item before
        double gravada;
    };
    for (const Caso& c : {Caso{"sem preco de referencia", 0, "7", 0}, Caso{"vazia toma a referencia", 9, "NULL", 9},
                          Caso{"digitada fica", 9, "7", 7}}) {
        // The price of the previous pass is removed first. A preco of 0 then inserts no row, so
        // that case tests a missing price and not a price of zero.
        Sql("DELETE FROM VELDA_VEN.ITEM_PRECO");
        if (c.preco > 0)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 2, %1)")
                    .arg(c.preco));
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        ItemGravado(1, QStringLiteral("CODIGO_NATUREZA_OPERACAO = 5102, QUANTIDADE = 2, VALOR_UNITARIO = 10, VALOR_TOTAL = 20, "
                                      "ICMS = 12, VALOR_UNITARIO_PAUTA = %1")
                           .arg(QLatin1String(c.pauta)));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBM_Descricao, "ALTERADO");
            Sai(*i.DBE_Valor_Unitario);
            ui::testing::UserClick(*i.B_Grava);
            return int(ui::mrOk);
        });
        EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_UNITARIO_PAUTA FROM VELDA_MAT.ITEM_NOTA_SERVICO").toDouble(), c.gravada) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

// Checks the text shown for each field, not the stored number: 1234.5 appears as "1.234,50". The
// same value can look different by column, as 10 reads "10,00" for IPI and "10,0000" for the base
// reduction.
TEST_F(NotaAvulsaItens, TheItemsAreListedInTheirFormats) {
    ItemGravado(1, "CODIGO_NATUREZA_OPERACAO = 5102, QUANTIDADE = 1234.5, PESO = 2, VALOR_UNITARIO = 4.005, VALOR_TOTAL = 4944.17, "
                   "ICMS = 12, REDUCAO_BASE_ICMS = 10, IPI = 10, ALIQUOTA_PERCENTUAL_PIS = 1.65, VALOR_ICMS_NFE = 51");
    // Declared outside the callback so that the texts outlive the form they are read from.
    QStringList textos;
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Itens);
        // The order of these columns must match the expected list below, which is compared
        // position by position.
        for (const char* c : {"CONTADOR", "CODIGO_NATUREZA_OPERACAO", "QUANTIDADE", "VALOR_TOTAL", "VALOR_UNITARIO", "PESO", "IPI",
                              "ICMS", "REDUCAO_BASE_ICMS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_ICMS_NFE"})
            textos << d.Q_Item_Servico.FieldByName(QLatin1String(c))->DisplayText();
        SalvaPng(d, "TF_Nota_Avulsa_Detalhe_Itens.png");
    });
    EXPECT_EQ(textos, (QStringList{"1", "5102", "1.234,50", "4.944,17", "4,00500000", "2,0000", "10,00", "12,0000", "10,0000", "1,6500",
                                   "51,00"}));
}

}  // namespace
