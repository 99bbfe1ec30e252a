// Item detail of a typed note: ICMS relief, ISS, manual bases, rounding, monophasic fuel ICMS and DIFAL.

#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

namespace {

// Seeds tax rows, drives the item screen as a user would and compares the result with amounts
// worked out by hand. A test prepares the note, client and group rule with Sql, stores an item
// with ItemGravado, and passes NoItem a lambda that acts on the open screen. Lambdas that click
// B_Grava have their result read back from the database through Gravado; those that return
// Descarta() check the screen itself, mostly through No. Looping tests share one database and the
// inherited tela pointer, so a pass must undo what the previous one left before it opens the
// screen again.
class ItemImpostos : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        // The base fixture goes first because the statements below already need its connection and
        // the company 1 row that the UPDATE changes.
        ItemNotaAvulsaTeste::SetUp();
        // Company 1 requires the relief benefit and holds it for situation 000; the group's rule for CO
        // and category 10 carries an "ID" benefit under resolution 33.
        Sql("UPDATE VELDA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 1");
        // Situation 020 is the one the relief tests store on their items, so this row is what
        // entitles the company there. ABenefitThatStopsQualifyingClearsTheRelief deletes it to
        // take the entitlement away.
        Sql("INSERT INTO VELDA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO) "
            "VALUES (1, '020', 'MS800001')");
        // The adjustment code given here is the one the relief cases expect to find copied to the
        // saved item, so changing it means changing those cases too.
        Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, BENEFICIO_FISCAL, "
            "POSSUI_RESOLUCAO_SEFAZ_33, ALIQUOTA_BENEFICIO_FISCAL, CODIGO_AJUSTE) VALUES (1, 'ID', 1, 7, 'MS051234')");
        // Once committed, the seed rows survive a rollback made later on this connection.
        conexao->commit();
    }
    // The fuel 500 under a monophasic situation, in litres taxed in litres.
    void Combustivel(int chave, const QString& situacao, const QString& extras) {
        // The extras come last and may name a column already listed, as the unit test does with
        // CODIGO_UNIDADE_MEDIDA and a monophasic case with CODIGO_PRODUTO_ANP; the later value is
        // the one those tests count on. The comma is added only when there are extras, so an empty
        // string leaves no dangling separator.
        ItemGravado(chave, QStringLiteral("CODIGO_PRODUTO = '500', SEQUENCIAL_PRODUTO = 1, CODIGO_MATERIAL = 500, "
                                          "CODIGO_UNIDADE_MEDIDA = 'LT', CODIGO_PRODUTO_ANP = 420105001, VALOR_UNITARIO = 5, "
                                          "CODIGO_SITUACAO_TRIBUTARIA = '%1'%2")
                               .arg(situacao, extras.isEmpty() ? QString() : QStringLiteral(", ") + extras));
    }
};

TEST_F(ItemImpostos, ReliefIsDirectForAnEntitledCustomerAndByTheBenefitOtherwise) {
    // Category 20 exists only for the case where a still valid SUFRAMA registration must not give
    // direct relief, because the operation is 'B'.
    Categoria(20, "VENDA B", "OPERACAO = 'B'");
    struct Caso {
        const char* nome;
        const char* cliente;  // client columns
        int categoria;
        // Taxation type 2 leads to relief without any reduction; type 1 yields relief only in the
        // case that also has reduction type 1.
        int tipoTributacao;
        int tipoReducao;
        const char* item;     // extra item columns
        double valor;
        // The reason and the adjustment code are filled only when relief comes through the
        // benefit. Direct relief has an amount but leaves both empty.
        QVariant motivo;
        QVariant ajuste;
    };
    // An invalid QVariant converts to an empty string, as a NULL column does, so the string
    // comparisons below treat the two as equal.
    const QVariant nulo;
    // The item total is 10 x 100 = 1000. Direct relief is 7% of it, 70. Relief by the benefit
    // first puts the tax back into the price: 1000 / 0.93 x 0.07 = 75.27. With rate 12 and a 40%
    // reduction only 60% of the base is taxed, so 1000 x (1 - 0.072) / 0.88 - 1000 = 54.55. The
    // two SUFRAMA dates one day apart pin the limit: valid until 02/03 still counts, until 01/03
    // does not.
    const std::vector<Caso> casos{
        {"suframa valida na saida", "SUFRAMA = '200123', DATA_VALIDADE_SUFRAMA = TO_DATE('02/03/2026', 'DD/MM/YYYY')", 10, 2, 0,
         "", 70.0, nulo, nulo},
        {"suframa vencida", "SUFRAMA = '200123', DATA_VALIDADE_SUFRAMA = TO_DATE('01/03/2026', 'DD/MM/YYYY')", 10, 2, 0, "",
         1000 / 0.93 * 0.07, 9, "MS051234"},
        {"suframa em operacao B", "SUFRAMA = '200123', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2026', 'DD/MM/YYYY')", 20, 2, 0,
         "", 1000 / 0.93 * 0.07, 9, "MS051234"},
        {"orgao publico", "ORGAO_PUBLICO = 1", 10, 2, 0, "", 70.0, nulo, nulo},
        {"tributada com reducao", "", 10, 1, 1, "ALIQUOTA_DESONERACAO = 12, REDUCAO_BASE_ICMS = 40",
         1000 * (1 - 0.12 * 0.6) / 0.88 - 1000, 9, "MS051234"},
        {"tributada sem diferimento nem reducao", "", 10, 1, 0,
         "CODIGO_SITUACAO_TRIBUTARIA = '020', VALOR_DESONERACAO = 5, MOTIVO_DESONERACAO_ICMS = 9, "
         "COD_AJUSTE_ICMS_DESONERADO = 'MS051234'",
         0.0, nulo, nulo},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // Client columns set by the previous case would otherwise carry over, and a SUFRAMA
        // registration would give direct relief to a case that expects the benefit.
        Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = NULL, DATA_VALIDADE_SUFRAMA = NULL, ORGAO_PUBLICO = 0");
        if (*c.cliente) Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET %1 WHERE CODIGO_CLIENTE = 1001").arg(QLatin1String(c.cliente)));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        // The group rule moves along with the note's category. If it stayed on category 10, the
        // operation 'B' case would find no rule for category 20 and so no benefit.
        Sql("UPDATE VELDA_VEN.ITEM_GRUPO_ICMS SET SEQUENCIAL_CATEGORIA_PEDIDO = " + QString::number(c.categoria));
        // The common columns include a relief rate of 7, which the reduction case replaces with 12
        // through its extra columns. The last case starts with relief already stored, so its zero
        // proves that old values are cleared and not just left unfilled.
        ItemGravado(1, QStringLiteral("CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2, CODIGO_SITUACAO_TRIBUTARIA = '020', "
                                      "VALOR_UNITARIO = 100, ICMS = 12, ALIQUOTA_DESONERACAO = 7, POSSUI_RESOLUCAO_ICMS_SEFAZ = 1") +
                           (*c.item ? QStringLiteral(", ") + QLatin1String(c.item) : QString()));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_TRUE(i.DBE_Valor_Desoneracao->Visible()) << c.nome;
            // The situation's taxation type, as its edit reads it.
            i.V_CodigoSituacaoTributaria = QStringLiteral("020");
            i.V_CodigoTipoTributacao = c.tipoTributacao;
            i.V_CodigoTipoReducao = c.tipoReducao;
            // Typing alone is not enough: the amounts are worked out when the edit loses focus,
            // which the next call brings about.
            Digita(*i.DBE_Quantidade, "10");
            Sai(*i.DBE_Peso);
            ui::testing::UserClick(*i.B_Grava);
            return ui::mrOk;
        });
        EXPECT_NEAR(Gravado(1, "VALOR_DESONERACAO").toDouble(), c.valor, 1e-9) << c.nome;
        EXPECT_EQ(Gravado(1, "MOTIVO_DESONERACAO_ICMS").toString(), c.motivo.toString()) << c.nome;
        EXPECT_EQ(Gravado(1, "COD_AJUSTE_ICMS_DESONERADO").toString(), c.ajuste.toString()) << c.nome;
        // The saved row has been checked by now, so the screen can go. Clearing the pointer keeps
        // the next pass and the fixture's teardown from reaching a destroyed form.
        tela->Free();
        tela = nullptr;
    }
}

// Covers the way back: an item saved with relief loses it once the company no longer holds the
// benefit and something on the item is recalculated.
TEST_F(ItemImpostos, ABenefitThatStopsQualifyingClearsTheRelief) {
    Sql("DELETE FROM VELDA_FIS.EMPRESA_BENEFICIO_ICMS");
    // The stored relief is the rounded result of the benefit formula for a total of 1000 at 7%,
    // together with its reason and adjustment code, so there are three values to clear.
    ItemGravado(1, "CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2, CODIGO_SITUACAO_TRIBUTARIA = '020', VALOR_UNITARIO = 100, "
                   "QUANTIDADE = 10, VALOR_TOTAL = 1000, ALIQUOTA_DESONERACAO = 7, POSSUI_RESOLUCAO_ICMS_SEFAZ = 1, "
                   "VALOR_DESONERACAO = 75.27, MOTIVO_DESONERACAO_ICMS = 9, COD_AJUSTE_ICMS_DESONERADO = 'MS051234'");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        i.V_CodigoSituacaoTributaria = QStringLiteral("020");
        i.V_CodigoTipoTributacao = 2;
        // Changing the ICMS reduction and leaving the edit is what triggers the new calculation;
        // quantity and price stay as stored.
        Digita(*i.DBE_Reducao_ICMS, "10");
        Sai(*i.DBE_Quantidade);
        ui::testing::UserClick(*i.B_Grava);
        return ui::mrOk;
    });
    // A NULL column also converts to 0.0, so this accepts either form of "no relief". The reason
    // and the adjustment code are held to the stricter rule and must be NULL.
    EXPECT_EQ(Gravado(1, "VALOR_DESONERACAO").toDouble(), 0.0);
    EXPECT_TRUE(Gravado(1, "MOTIVO_DESONERACAO_ICMS").isNull());
    EXPECT_TRUE(Gravado(1, "COD_AJUSTE_ICMS_DESONERADO").isNull());
}

TEST_F(ItemImpostos, ACompanyThatDoesNotRequireTheBenefitHidesTheReliefFields) {
    Sql("UPDATE VELDA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 0 WHERE CODIGO_EMPRESA = 1");
    NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{i.DBE_Aliquota_Desoneracao, i.DBE_Valor_Desoneracao,
                                                                  i.Label_Aliquota_Desoneracao, i.DBE_Aliquota_Desoneracao2,
                                                                  i.DBE_Valor_Desoneracao2})
            EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
        return Descarta();
    });
}

// The ISS base is filled only when the note's category is an electronic service one. There the
// base is the item total even at a zero rate; in category 10 both base and value stay 0 although a
// rate of 5 is typed.
TEST_F(ItemImpostos, TheIssOfAServiceNoteFollowsItsTotal) {
    Categoria(11, "SERVICO", "NOTA_SERVICO_ELETRONICA = 1");
    struct Caso {
        int categoria;
        const char* aliquota;
        double base;
        double valor;
    };
    // The item is 2 x 50 = 100, so 5% gives 5.
    for (const Caso& c : {Caso{11, "5", 100, 5}, Caso{11, "0", 100, 0}, Caso{10, "5", 0, 0}}) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        ItemGravado(1, "TIPO = 'S', VALOR_UNITARIO = 50, QUANTIDADE = 2, VALOR_TOTAL = 100, BASE_CALCULO_ISS = 0, VALOR_ISS = 0");
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            // The rate has a separate edit for each kind of note. The ordinary one sits on a tab
            // that must be selected before a user could type in it.
            ui::DBEdit* iss = c.categoria == 11 ? i.DBE_ISS_NFSE : i.DBE_ISS;
            if (c.categoria != 11) ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet3);
            Digita(*iss, c.aliquota);
            Sai(*i.DBE_Quantidade);
            ui::testing::UserClick(*i.B_Grava);
            return ui::mrOk;
        });
        EXPECT_NEAR(Gravado(1, "BASE_CALCULO_ISS").toDouble(), c.base, 1e-9) << c.categoria << " " << c.aliquota;
        EXPECT_NEAR(Gravado(1, "VALOR_ISS").toDouble(), c.valor, 1e-9) << c.categoria << " " << c.aliquota;
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemImpostos, RoundingToCentsIsToEvenOnTheScreenAndAwayFromZeroInTheDatabase) {
    // The tie goes to the even cent: 0.125 lies between 0.12 and 0.13 and gives 0.12, while 0.375
    // gives 0.38 because 8 is the even digit.
    EXPECT_DOUBLE_EQ(TF_Nota_Avulsa_Detalhe_Item::RedondaValores(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(TF_Nota_Avulsa_Detalhe_Item::RedondaValores(2, 0.375), 0.38);
    Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')");
    struct Caso {
        int pais;
        int moeda;  // the note's currency
        double valor;
        double esperado;
    };
    // Country 5860 with currency 1 rounds to whole units: 2.5 becomes 3, where rounding to even
    // would give 2, and 1234.49 drops to 1234. The same country with currency 2 goes back to two
    // decimals, so country and currency decide together. The negative sample shows that ties move
    // away from zero and not simply upwards.
    for (const Caso& c : {Caso{1058, 1, 0.125, 0.13}, Caso{1058, 1, -0.125, -0.13}, Caso{5860, 1, 2.5, 3},
                          Caso{5860, 1, 1234.49, 1234}, Caso{5860, 2, 0.125, 0.13}}) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = %1").arg(c.pais));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_INDICE = %1").arg(c.moeda));
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_DOUBLE_EQ(i.ArredondaMoedaNota(c.valor), c.esperado) << c.pais << " " << c.moeda << " " << c.valor;
            return Descarta();
        });
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemImpostos, ManualBaseBoxesFollowTheNoteAndFreeTheirBase) {
    ItemGravado(1, "");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        // The PIS and COFINS boxes then follow their situations (none here).
        for (ui::DBCheckBox* c : {i.chkLiberadaBaseICMS, i.chkLiberadaBaseICMS2}) {
            EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
            EXPECT_EQ(c->Hint(), "Alterar o valor da base de cálculo");
        }
        // The box works as a switch: the first click opens the base for typing and the second
        // locks it again. The colour is checked with the enabled state because the two have to
        // change together.
        ui::testing::UserClick(*i.chkLiberadaBaseICMS);
        EXPECT_TRUE(i.DBE_Base_ICMS->Enabled());
        EXPECT_EQ(i.DBE_Base_ICMS->Color(), ui::clWindow);
        ui::testing::UserClick(*i.chkLiberadaBaseICMS);
        EXPECT_FALSE(i.DBE_Base_ICMS->Enabled());
        EXPECT_EQ(i.DBE_Base_ICMS->Color(), ui::clInactiveBorder);
        return Descarta();
    });
}

// Loads the rates from the group rule that matches the item's situation, and checks that columns
// the situation does not use are reset.
TEST_F(ItemImpostos, TheGroupsAdRemRatesFillAFuelItemBySituation) {
    // The rule also has a 0.9 ADREMICMSRET that situation 015 must not take over: the item is
    // expected to end with 0 there.
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, MOTREDADREM, ICMS_DIFERIDO, ADREMICMSRET, "
        "ALIQUOTA_DESTINO) VALUES (2, 1, 'CO', 10, '015', 1.2, 10, 1, 40, 0.9, 50)");
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, ICMS_DIFERIDO, ADREMICMSRET) "
        "VALUES (3, 1, 'CO', 10, '053', 1.5, 5, 100, 0)");
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ADREMICMSRET) VALUES (4, 1, 'CO', 10, '061', 0, 0.8)");
    struct Caso {
        const char* situacao;
        std::map<QString, double> esperado;
    };
    // For 015 the own rate is reduced, 1.2 x (1 - 10%) = 1.08, while the retained rate keeps the
    // full 1.2. For 053 the 5% reduction is only recorded and the rate stays 1.5. MOTREDADREM
    // falls back to 9 where the rule gives no reason. No rule is added here for 002, and its rates
    // are expected to be 0.
    const std::vector<Caso> casos{
        {"015", {{"ICMS", 1.08}, {"ADREMICMSRETEN", 1.2}, {"REDUCAO_BASE_ICMS", 10}, {"MOTREDADREM", 1},
                 {"PERCENTUAL_INDICE_MISTURA", 12}, {"PERCENTUAL_DESTINO", 50}, {"ADREMICMSRET", 0}}},
        {"053", {{"ICMS", 1.5}, {"REDUCAO_BASE_ICMS", 5}, {"ICMS_DIFERIDO", 100}, {"MOTREDADREM", 9}, {"ADREMICMSRETEN", 0},
                 {"PERCENTUAL_INDICE_MISTURA", 0}}},
        {"061", {{"ICMS", 0}, {"ADREMICMSRET", 0.8}, {"MOTREDADREM", 9}, {"ADREMICMSRETEN", 0}}},
        {"002", {{"ICMS", 0}, {"MOTREDADREM", 9}, {"ADREMICMSRETEN", 0}, {"PERCENTUAL_DESTINO", 0}}},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // The item starts with rates that none of the cases expects, so a column the loading
        // forgets to overwrite shows up as 7, 3, 2 or 9.
        Combustivel(1, QLatin1String(c.situacao), "ICMS = 7, ADREMICMSRETEN = 3, ADREMICMSRET = 2, PERCENTUAL_DESTINO = 9");
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            i.CarregaTributacaoAdRem();
            EXPECT_TRUE(i.Pn_TributacaoMonofasica->Visible()) << c.situacao;
            for (const auto& [coluna, valor] : c.esperado)
                EXPECT_NEAR(No(i, coluna.toLatin1().constData()), valor, 1e-9) << c.situacao << " " << coluna.toStdString();
            return Descarta();
        });
        tela->Free();
        tela = nullptr;
    }
}

// Takes a typed quantity of 1000 through to the saved amounts. In these situations the rate is
// money per unit, so the bases are quantities and not values.
TEST_F(ItemImpostos, MonophasicValuesComeFromTheTaxableQuantity) {
    struct Caso {
        const char* nome;
        const char* situacao;
        const char* item;
        std::map<QString, double> esperado;
    };
    const char* quinze = "ICMS = 1.08, ADREMICMSRETEN = 1.2, PERCENTUAL_INDICE_MISTURA = 12";
    // In 015 the mixture index of 12 splits 1000 litres into 880 of its own, x 1.08 = 950.4, and
    // 120 retained, x 1.2 = 144. A destination share of 50 halves the 144 to 72, and 0.5 is read
    // as the same share; with the other ANP code the share is ignored. In 053 the full 1500 is
    // deferred, leaving nothing due. In 061 even a manual base of 77 gives way to 0, and the tax
    // is 1000 x 0.8 = 800.
    const std::vector<Caso> casos{
        {"015", "015", quinze,
         {{"BASE_CALCULO_ICMS", 880}, {"VALOR_ICMS_NFE", 950.4}, {"QBCMONORETEN", 120}, {"VICMSMONORETEN", 144}}},
        {"015 destino 50", "015", "ICMS = 1.08, ADREMICMSRETEN = 1.2, PERCENTUAL_INDICE_MISTURA = 12, PERCENTUAL_DESTINO = 50",
         {{"QBCMONORETEN", 120}, {"VICMSMONORETEN", 72}}},
        {"015 destino 0,5", "015", "ICMS = 1.08, ADREMICMSRETEN = 1.2, PERCENTUAL_INDICE_MISTURA = 12, PERCENTUAL_DESTINO = 0.5",
         {{"VICMSMONORETEN", 72}}},
        {"015 destino de outro produto ANP", "015",
         "ICMS = 1.08, ADREMICMSRETEN = 1.2, PERCENTUAL_INDICE_MISTURA = 12, PERCENTUAL_DESTINO = 50, "
         "CODIGO_PRODUTO_ANP = 320101001",
         {{"VICMSMONORETEN", 144}}},
        {"053 diferido", "053", "ICMS = 1.5, ICMS_DIFERIDO = 100",
         {{"BASE_CALCULO_ICMS", 1000}, {"VICMSMONOOP", 1500}, {"VICMSMONODIF", 1500}, {"VALOR_ICMS_NFE", 0}}},
        {"061 com base manual", "061", "ADREMICMSRET = 0.8, BASE_ICMS_MANUAL = 1, BASE_CALCULO_ICMS = 77",
         {{"BASE_CALCULO_ICMS", 0}, {"VALOR_ICMS_NFE", 0}, {"QBCMONORET", 1000}, {"VICMSMONORET", 800}}},
        {"002", "002", "ICMS = 1.17", {{"BASE_CALCULO_ICMS", 1000}, {"VALOR_ICMS_NFE", 1170}}},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        Combustivel(1, QLatin1String(c.situacao), QLatin1String(c.item));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            // Captions are checked before anything is typed, so they must already suit the stored
            // situation when the screen opens.
            EXPECT_EQ(i.Label_Aliquota_ICMS->Caption(), "Valor ad rem") << c.nome;
            EXPECT_EQ(i.Label_Base_ICMS->Caption(), "Base ICMS Monofásico") << c.nome;
            EXPECT_EQ(i.Label_Valor_ICMS->Caption(), "Valor ICMS") << c.nome;
            EXPECT_EQ(i.Label_Percentual_ICMS->Caption(), "") << c.nome;
            Digita(*i.DBE_Quantidade, "1000");
            Sai(*i.DBE_Peso);
            ui::testing::UserClick(*i.B_Grava);
            return ui::mrOk;
        });
        for (const auto& [coluna, valor] : c.esperado)
            EXPECT_NEAR(Gravado(1, coluna.toLatin1().constData()).toDouble(), valor, 1e-9) << c.nome << " " << coluna.toStdString();
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemImpostos, TheTaxableQuantityConvertsKilogramsOnly) {
    struct Caso {
        const char* unidade;
        const char* tributavel;
        const char* quantidade;
        double base;
    };
    // Kilograms are converted to the taxable unit: 25000 KG are 25 TON and 2 KG are 2000 G. LT to
    // LT and UN to LT pass the quantity through unchanged, while MC against KG yields 0.
    for (const Caso& c : {Caso{"KG", "TON", "25000", 25}, Caso{"KG", "G", "2", 2000}, Caso{"LT", "LT", "1000", 1000},
                          Caso{"MC", "KG", "3", 0}, Caso{"UN", "LT", "40", 40}}) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // The taxable unit belongs to the fiscal classification and not to the item, so it has to
        // be in place before the screen opens.
        Sql(QStringLiteral("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = '%1' WHERE ID_CLASSIFICACAO_FISCAL = 1")
                .arg(QLatin1String(c.tributavel)));
        // Situation 002 has no mixture split, so the ICMS base is the taxable quantity itself.
        Combustivel(1, QStringLiteral("002"), QStringLiteral("ICMS = 1, CODIGO_UNIDADE_MEDIDA = '%1'").arg(QLatin1String(c.unidade)));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBE_Quantidade, c.quantidade);
            Sai(*i.DBE_Peso);
            EXPECT_NEAR(No(i, "BASE_CALCULO_ICMS"), c.base, 1e-9) << c.unidade << "/" << c.tributavel;
            return Descarta();
        });
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemImpostos, AnAdRemRateRecalculatesOnlyWhenChanged) {
    // The stored 999 fits no rate and quantity used here, so any recalculation is visible at once.
    Combustivel(1, "015", "QUANTIDADE = 1000, ICMS = 1.08, ADREMICMSRETEN = 3.5, PERCENTUAL_INDICE_MISTURA = 12, "
                          "QBCMONORETEN = 120, VICMSMONORETEN = 999");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        // Leaving the product recalculates the fuel: 3.5 x 120.
        Sai(*i.DBM_Descricao);
        EXPECT_NEAR(No(i, "VICMSMONORETEN"), 420, 1e-9);
        // A quantity written without its edit's exit shows whether the rate's exit recalculates.
        i.Campo("QUANTIDADE")->SetAsFloat(2000);
        // Entering and leaving the rate without typing must not count as a change.
        ui::testing::UserFocus(*i.DBE_AdRemICMSReten);
        Sai(*i.DBM_Descricao);
        EXPECT_NEAR(No(i, "VICMSMONORETEN"), 420, 1e-9) << "left unchanged";
        Digita(*i.DBE_AdRemICMSReten, "2");
        Sai(*i.DBM_Descricao);
        EXPECT_NEAR(No(i, "VICMSMONORETEN"), 480, 1e-9) << "2 x 240";
        // An emptied rate counts as a change to zero, so the old amount may not stay behind.
        Digita(*i.DBE_AdRemICMSReten, "");
        Sai(*i.DBM_Descricao);
        EXPECT_EQ(No(i, "VICMSMONORETEN"), 0) << "emptied";
        return Descarta();
    });
}

TEST_F(ItemImpostos, TheDifalPageShowsForInterstateNaturesOnly) {
    struct Caso {
        const char* cfop;
        bool mostra;
    };
    // The page follows the leading digit of the nature: 5102 hides it, 6102 and 7101 show it.
    // "NULL" goes into the SQL without quotes, so that case stores an item with no nature at all,
    // which also hides the page.
    for (const Caso& c : {Caso{"5102", false}, Caso{"6102", true}, Caso{"7101", true}, Caso{"NULL", false}}) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        ItemGravado(1, QStringLiteral("CODIGO_NATUREZA_OPERACAO = %1").arg(QLatin1String(c.cfop)));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.TabDIFAL->TabVisible(), c.mostra) << c.cfop;
            EXPECT_EQ(i.TabDIFAL->Enabled(), c.mostra) << c.cfop;
            return Descarta();
        });
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemImpostos, DifalBySingleOrDoubleBaseOrNone) {
    struct Caso {
        const char* nome;
        const char* entidade;  // entity columns of the client
        int consumidorFinal;
        // The letter carries its own quotes because it is pasted into the UPDATE as it stands,
        // which also lets a case pass a bare NULL.
        const char* regra;     // the group's rule letter (SQL)
        const char* partilha;  // the item's destination share (SQL)
        std::map<QString, double> valores;
        QString forma;
        bool mensagem;
    };
    // Single base: 1000 x (18% - 12%) = 60, plus 2% = 20 for the poverty fund; a share of 60
    // splits the 60 into 36 and 24, and a missing share becomes 100. Double base: (1000 - 120) /
    // (1 - 20%) = 1100, and 1100 x 20% - 120 = 100, the sum of the expected 80 and 20. The first
    // case shows that rule 'N' does not stop the calculation for a non-contributor; it does for a
    // contributor who is a final consumer.
    const std::vector<Caso> casos{
        {"nao contribuinte", "NAO_CONTRIBUINTE_ICMS = 1", 0, "'N'", "NULL",
         {{"BASE_CALCULO_ICMS_UF_DESTINO", 1000}, {"VALOR_ICMS_INTER_UF_DESTINO", 60}, {"VALOR_ICMS_INTER_UF_REM", 0},
          {"VALOR_COMBATE_POBREZA", 20}, {"PERCENTUAL_ICMS_INTER_PART", 100}, {"ALIQUOTA_ICMS_INTER", 12}},
         "U", false},
        {"contribuinte consumidor final, base unica", "TIPO_PESSOA = 'J', RG_INSCRICAO = '283456789'", 1, "'U'", "100",
         {{"VALOR_ICMS_INTER_UF_DESTINO", 60}, {"VALOR_ICMS_INTER_UF_REM", 0}, {"VALOR_COMBATE_POBREZA", 20}}, "U", false},
        {"base unica com partilha 60", "NAO_CONTRIBUINTE_ICMS = 1", 0, "NULL", "60",
         {{"VALOR_ICMS_INTER_UF_DESTINO", 36}, {"VALOR_ICMS_INTER_UF_REM", 24}}, "U", false},
        {"contribuinte consumidor final, base dupla", "TIPO_PESSOA = 'J', RG_INSCRICAO = '283456789'", 1, "'D'", "100",
         {{"BASE_CALCULO_ICMS_UF_DESTINO", 1100}, {"VALOR_ICMS_INTER_UF_DESTINO", 80}, {"VALOR_ICMS_INTER_UF_REM", 0},
          {"VALOR_COMBATE_POBREZA", 20}},
         "D", false},
        {"contribuinte consumidor final, sem difal", "TIPO_PESSOA = 'J', RG_INSCRICAO = '283456789'", 1, "'N'", "100",
         {{"BASE_CALCULO_ICMS_UF_DESTINO", 0}, {"VALOR_ICMS_INTER_UF_DESTINO", 0}, {"VALOR_ICMS_INTER_UF_REM", 0},
          {"VALOR_COMBATE_POBREZA", 0}},
         "N", true},
    };
    // The interstate nature 6102 is stored on a note bound outside the company's state.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = 'SP' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        // Taxpayer status decides which way the calculation goes, so the columns used by earlier
        // cases are put back first.
        Sql("UPDATE VELDA_VEN.ENTIDADE SET NAO_CONTRIBUINTE_ICMS = 0, TIPO_PESSOA = NULL, RG_INSCRICAO = NULL WHERE ID_ENTIDADE = 1");
        Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET %1 WHERE ID_ENTIDADE = 1").arg(QLatin1String(c.entidade)));
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET CONSUMIDOR_FINAL = %1 WHERE CODIGO_CLIENTE = 1001").arg(c.consumidorFinal));
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_GRUPO_ICMS SET FORMA_DIFAL_CONSUMIDOR_FINAL = %1").arg(QLatin1String(c.regra)));
        // No DIFAL amount is stored here, so the button has nothing to replace;
        // CalcularAsksBeforeReplacingDifalValues covers an item that already has one.
        ItemGravado(1, QStringLiteral("CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2, CODIGO_NATUREZA_OPERACAO = 6102, "
                                      "QUANTIDADE = 1, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, ICMS = 12, "
                                      "BASE_CALCULO_ICMS = 1000, VALOR_ICMS_NFE = 120, ALIQ_ICMS_INTERNA_UF_DESTINO = 18, "
                                      "PERCENTUAL_COMBATE_POBREZA = 2, PERCENTUAL_ICMS_INTER_PART = %1")
                           .arg(QLatin1String(c.partilha)));
        // Forgets dialogs from earlier passes, since the check below looks for the notice among
        // the recorded texts.
        dialogs.ClearCalls();
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabDIFAL);
            ui::testing::UserClick(*i.btnCalcularDifal);
            ui::testing::UserClick(*i.B_Grava);
            return ui::mrOk;
        });
        for (const auto& [coluna, valor] : c.valores)
            EXPECT_NEAR(Gravado(1, coluna.toLatin1().constData()).toDouble(), valor, 1e-9) << c.nome << " " << coluna.toStdString();
        EXPECT_EQ(Gravado(1, "FORMA_CALCULO_DIFAL").toString(), c.forma) << c.nome;
        const QString aviso = QStringLiteral("Não é possível realizar esta operação porque o Grupo de ICMS está configurado "
                                             "para não calcular DIFAL para cliente Consumidor Final Contribuinte de ICMS!");
        // Comparing with the flag also makes the test fail if the notice appears in a case that
        // does calculate.
        EXPECT_EQ(dialogs.Texts().contains(aviso), c.mensagem) << c.nome;
        if (c.mensagem) {
            EXPECT_EQ(Chamada(aviso.toUtf8().constData()).type, ui::mtInformation);
        }
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemImpostos, CalcularAsksBeforeReplacingDifalValues) {
    Sql("UPDATE VELDA_VEN.ENTIDADE SET NAO_CONTRIBUINTE_ICMS = 1 WHERE ID_ENTIDADE = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = 'SP' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // Both answers start from the same stored 5, which differs from the calculated 60, so keeping
    // and replacing cannot be confused.
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        ItemGravado(1, "CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2, CODIGO_NATUREZA_OPERACAO = 6102, QUANTIDADE = 1, "
                       "VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, ICMS = 12, BASE_CALCULO_ICMS = 1000, VALOR_ICMS_NFE = 120, "
                       "ALIQ_ICMS_INTERNA_UF_DESTINO = 18, PERCENTUAL_COMBATE_POBREZA = 2, PERCENTUAL_ICMS_INTER_PART = 100, "
                       "VALOR_ICMS_INTER_UF_DESTINO = 5, FORMA_CALCULO_DIFAL = 'U'");
        dialogs.ClearCalls();
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabDIFAL);
            // The answer is queued before the click because the question opens, and has to be
            // answered, while the click is still being handled.
            dialogs.Answer(resposta);
            ui::testing::UserClick(*i.btnCalcularDifal);
            ui::testing::UserClick(*i.B_Grava);
            return ui::mrOk;
        });
        const ui::DialogCall pergunta = Chamada("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados.");
        EXPECT_EQ(pergunta.caption, "");
        EXPECT_EQ(pergunta.type, ui::mtConfirmation);
        EXPECT_NEAR(Gravado(1, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), resposta == ui::mrYes ? 60 : 5, 1e-9);
        // No poverty fund amount is stored with the item, so refusing leaves it empty, which reads
        // as 0; accepting gives 2% of 1000 = 20.
        EXPECT_NEAR(Gravado(1, "VALOR_COMBATE_POBREZA").toDouble(), resposta == ui::mrYes ? 20 : 0, 1e-9);
        tela->Free();
        tela = nullptr;
    }
}

}  // namespace
