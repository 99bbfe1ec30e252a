// Item detail of a typed note: the product entry with the ICMS group's proposal, the nature of operation
// and its check, the tax situations and the PIS/COFINS of method B.

#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

#include "core/U_PesquisaGlobal.h"

namespace {

// Types codes into the item screen, leaves the field and checks what the screen then proposes,
// clears, enables or refuses. SetUp gives box 600 a complete configuration (group rule, IPI,
// classification, depot), and the tests change the note, client, company or rule rows around it.
// New items go through NovoComProduto; saved ones are written with ItemGravado and reopened with
// NoItem(false). Field checks run inside the callback while the screen is open, and dialogs are
// mostly looked up afterwards with Chamada. Looped tests must reset what the previous case changed
// and free tela before the next pass.
class ItemProduto : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        ItemNotaAvulsaTeste::SetUp();
        // The box 600 gets its own rule row with the Simples and final-consumer columns; the fuel keeps the group's.
        Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (2, 12, 'MERCADORIAS')");
        // Product 2 is the box with code 600. Moving it to group 2 is what makes rule 5 below
        // apply to it.
        Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 2, NATUREZA = 'P', TRIBUTA_IPI = 1 WHERE SEQUENCIAL_PRODUTO = 2");
        // The box's IPI comes from its classification: this 5 and 50 are what the product entry is
        // expected to propose.
        Sql("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET ALIQUOTA_IPI = 5, CODIGO_SITUACAO_IPI = '50' WHERE ID_CLASSIFICACAO_FISCAL = 2");
        // One row carries three alternatives: 090 at 4 for a Simples client, 000 with a Null rate
        // and reduction for a final consumer, and 020 at 17 with reduction 40 for the rest. It is
        // found by group 2, destination CO and category 10, so a note in another category needs a
        // rule of its own.
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, ICMS_DIFERIDO, CODIGO_NATUREZA_OPERACAO, "
            "POSSUI_EXCEC_SIMPLES_NACIONAL, CST_SIMPLES_NACIONAL, ALIQUOTA_SIMPLES_NACIONAL, REDUCAO_SIMPLES_NACIONAL, "
            "CST_CONSUMIDOR_FINAL, ALIQUOTA_CONSUMIDOR_FINAL, REDUCAO_CONSUMIDOR_FINAL, ALIQUOTA_INTERNA_DEST_DIFAL, "
            "REDUCAO_SUBSTITUICAO, ICMS_INTERNO) "
            "VALUES (5, 2, 'CO', 10, '020', 17, 40, 0, 5102, 1, '090', 4, 0, '000', NULL, NULL, 18, 30, 19)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'SAIDA TRIBUTADA', 'S', 1, 0)");
        // The Simples alternative of the rule proposes 090, so that code is registered as a
        // situation too.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('090', 'OUTRAS', 1)");
        // The materials leave from the company's depot (without it the product has no classification here).
        Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'DEPOSITO', 1)");
        Sql("UPDATE VELDA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1");
        // Committed so that a rollback during a test leaves this configuration in place.
        conexao->commit();
    }
    // A new item with the product typed and left.
    void NovoComProduto(const QString& produto, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& depois) {
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBE_Codigo, produto);
            // Leaving the code for the quantity is what sets off the product entry, so the
            // callback sees the item after the proposals or the refusal.
            Sai(*i.DBE_Quantidade);
            depois(i);
            return Descarta();
        });
    }
};

// The client's two flags decide which of the rule's three alternatives is proposed; the other
// expected values are the same in all three cases.
TEST_F(ItemProduto, TheGroupsRuleIsChosenByTheCustomersSimplesAndFinalConsumerFlags) {
    struct Caso {
        const char* nome;
        int simples;
        int consumidorFinal;
        const char* situacao;
        double icms;
        double reducao;
    };
    // Simples takes 090, 4 and 0 from its own columns. The final consumer takes 000, whose rate is
    // Null, so the rule's general 17 is used, while the general reduction of 40 is not carried
    // over. The plain contributor gets 020, 17 and 40.
    for (const Caso& c : {Caso{"simples com excecao", 1, 0, "090", 4, 0}, Caso{"consumidor final, sem reducao na situacao", 0, 1, "000", 17, 0},
                          Caso{"contribuinte", 0, 0, "020", 17, 40}}) {
        // The Simples flag sits on the entity and the final-consumer flag on the client. Both are
        // written in every pass, so neither survives from the case before.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET SIMPLES_NACIONAL = %1 WHERE ID_ENTIDADE = 1").arg(c.simples));
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET CONSUMIDOR_FINAL = %1 WHERE CODIGO_CLIENTE = 1001").arg(c.consumidorFinal));
        NovoComProduto("600", [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), c.situacao) << c.nome;
            EXPECT_DOUBLE_EQ(No(i, "ICMS"), c.icms) << c.nome;
            EXPECT_DOUBLE_EQ(No(i, "REDUCAO_BASE_ICMS"), c.reducao) << c.nome;
            EXPECT_EQ(i.Campo("DESCRICAO")->AsString(), "CAIXA PAPELAO") << c.nome;
            EXPECT_EQ(i.Campo("CODIGO_UNIDADE_MEDIDA")->AsString(), "UN") << c.nome;
            EXPECT_EQ(No(i, "CODIGO_NATUREZA_OPERACAO"), 5102) << c.nome;
            // The rule's ST rates are proposed, then cleared: none of these situations has substitution.
            EXPECT_EQ(No(i, "ALIQUOTA_ICMS_ST"), 0) << c.nome;
            EXPECT_EQ(No(i, "REDUCAO_BASE_ICMS_ST"), 0) << c.nome;
            // This is the rule's ALIQUOTA_INTERNA_DEST_DIFAL; its ICMS_INTERNO is 19, so a mix-up
            // of the two columns would show.
            EXPECT_EQ(No(i, "ALIQ_ICMS_INTERNA_UF_DESTINO"), 18) << c.nome;
            EXPECT_EQ(No(i, "PERCENTUAL_ICMS_INTER_PART"), 100) << c.nome;
            // From the classification (ALIQUOTA_IPI 5), not from the ICMS rule.
            EXPECT_EQ(No(i, "IPI"), 5) << c.nome;
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), "50") << c.nome;
            EXPECT_EQ(i.Campo("CODIGO_NCM")->AsString(), "48191000") << c.nome;
            EXPECT_EQ(No(i, "SEQUENCIAL_PRODUTO"), 2) << c.nome;
            // The stock location is reached through the product's material, which SetUp placed in
            // depot 1.
            EXPECT_EQ(i.Campo("DESCRICAO_ALMOXARIFADO")->AsString(), "DEPOSITO") << c.nome;
        });
        tela->Free();
        tela = nullptr;
    }
}

// For a monophasic situation the rule's columns change roles on their way into the item, so the
// values differ from those of the rule row.
TEST_F(ItemProduto, AFuelUnderSituation015TakesTheRetentionRate) {
    // A rule for the fuel's group 1 in category 11, kept apart from category 10. Its numbers
    // differ from one another, so each target field shows which column it came from.
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ADREMICMSRETEN, ALIQUOTA_DESTINO, ICMS_DIFERIDO) "
        "VALUES (6, 1, 'CO', 11, '015', 1.2, 10, 50, 30)");
    Categoria(11, "VENDA DE COMBUSTIVEL");
    // Moves the note to category 11; otherwise the rule above would not match.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 11");
    NovoComProduto("500", [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_EQ(i.Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "015");
        // The rule's ADREMICMSRETEN of 10 works as a percentage that lowers its ALIQUOTA: 1.2 * (1
        // - 0.10) = 1.08.
        EXPECT_NEAR(No(i, "ICMS"), 1.2 * (1 - 10.0 / 100), 1e-9);
        // The item's ADREMICMSRETEN receives the rule's ALIQUOTA, 1.2, and not the rule column of
        // the same name, which holds 10.
        EXPECT_NEAR(No(i, "ADREMICMSRETEN"), 1.2, 1e-9);
        EXPECT_NEAR(No(i, "PERCENTUAL_INDICE_MISTURA"), 12, 1e-9);
        // Taken from the rule's ALIQUOTA_DESTINO.
        EXPECT_NEAR(No(i, "PERCENTUAL_DESTINO"), 50, 1e-9);
        EXPECT_NEAR(No(i, "ICMS_DIFERIDO"), 30, 1e-9) << "a monophasic situation takes the rule's own deferral";
        EXPECT_TRUE(i.Pn_TributacaoMonofasica->Visible());
    });
}

// On a saved item the ICMS situation, rate and nature belong to the note as recorded. Changing the
// product refreshes the description and the IPI but must leave those three alone.
TEST_F(ItemProduto, AnExistingItemsProductChangeProposesNoIcmsNorNature) {
    // The stored 000, 7 and 6102 all differ from what rule 5 would give for the box (020, 17,
    // 5102), so any proposal would be noticed.
    ItemGravado(1, "CODIGO_PRODUTO = '500', SEQUENCIAL_PRODUTO = 1, CODIGO_SITUACAO_TRIBUTARIA = '000', ICMS = 7, "
                   "CODIGO_NATUREZA_OPERACAO = 6102");
    // The argument false opens the saved item; NovoComProduto passes true, and there the same
    // typing does bring the rule's values.
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        Digita(*i.DBE_Codigo, "600");
        Sai(*i.DBE_Quantidade);
        EXPECT_EQ(i.Campo("DESCRICAO")->AsString(), "CAIXA PAPELAO");
        EXPECT_EQ(i.Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000");
        EXPECT_EQ(No(i, "ICMS"), 7);
        EXPECT_EQ(No(i, "CODIGO_NATUREZA_OPERACAO"), 6102);
        EXPECT_EQ(No(i, "IPI"), 5) << "the product's IPI rate is still proposed";
        return Descarta();
    });
}

// Method C stops the nature and the IPI, although the rule has 5102 and the classification has 5,
// while the ICMS proposal still runs.
TEST_F(ItemProduto, MethodCProposesNoNatureTypeOrIpi) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
    NovoComProduto("600", [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        // Both Null and zero count as no nature proposed.
        EXPECT_TRUE(i.Campo("CODIGO_NATUREZA_OPERACAO")->IsNull() || No(i, "CODIGO_NATUREZA_OPERACAO") == 0);
        EXPECT_EQ(No(i, "IPI"), 0);
        EXPECT_EQ(i.Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "020") << "the ICMS is still proposed";
    });
}

// Three entries that cannot be completed: a product without unit, one without a matching ICMS rule
// and an unknown code. Each must give its own message and bring the focus back to the code.
TEST_F(ItemProduto, TheProductEntryRefusesWhatItCannotComplete) {
    // Product 700 lacks only CODIGO_UNIDADE_MEDIDA; it has the same group as the box.
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS, CODIGO_MATERIAL, "
        "QUANTIDADE_CAIXA) VALUES (3, '700', 'SEM UNIDADE', 2, 700, 1)");
    // Product 800 has its unit and a material, so the missing rule is the one thing that can stop
    // it.
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, "
        "CODIGO_MATERIAL, QUANTIDADE_CAIXA) VALUES (4, '800', 'OUTRA CATEGORIA', 'UN', 2, 800, 1)");
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (800, 'UN', 'OUTRA CATEGORIA')");
    // PR belongs to region 3, while the box's rule is for destination CO. The region's code is
    // what the message shows as the destination.
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', '3')");
    Categoria(7, "VENDA ESPECIAL");
    struct Caso {
        const char* nome;
        const char* produto;
        // Only whether it is empty counts: any text moves the client to PR and the note to
        // category 7.
        const char* ajuste;  // note and client changes
        const char* mensagem;
        ui::TMsgDlgType tipo;
    };
    // In the second message, 12 is the CODIGO_GRUPO_ICMS of group 2, 3 the region of PR and 7 the
    // note's category.
    const std::vector<Caso> casos{
        {"sem unidade", "700", "",
         "ATENÇÃO: O produto informado não possui unidade de medida cadastrado. Por favor verifique no cadastro de produtos!",
         ui::mtWarning},
        {"sem regra", "800", "PR",
         "Verifique o Grupo de ICMS: 12. Não localizado Item para o Destino: 3 e Categoria: 7", ui::mtWarning},
        {"inexistente", "999", "", "Código de produto inexistente. Por favor informe um produto válido!", ui::mtError},
    };
    for (const Caso& c : casos) {
        // Client and note go back to MS and category 10 first. Without this the unknown code would
        // be tried with the PR and category 7 of the case before.
        Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'MS' WHERE CODIGO_CLIENTE = 1001");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 10");
        if (*c.ajuste) {
            Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'PR' WHERE CODIGO_CLIENTE = 1001");
            Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 7");
        }
        dialogs.ClearCalls();
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBE_Codigo, c.produto);
            Sai(*i.DBE_Quantidade);
            EXPECT_EQ(i.ActiveControl(), i.DBE_Codigo) << c.nome;
            return Descarta();
        });
        EXPECT_EQ(Chamada(c.mensagem).type, c.tipo) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

// The refusal comes after part of the proposal has been written, and the test records that this
// part is not undone.
TEST_F(ItemProduto, APresumedCreditWithoutItsAdjustmentCodeIsRefused) {
    // The benefit is tied to rule 5, company 1 and state MS with a rate of 3.
    // CODIGO_AJUSTE_APURACAO is filled and the refusal is still expected, so that column alone
    // does not satisfy the check.
    Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, BENEFICIO_FISCAL, CODIGO_EMPRESA, UF, "
        "ALIQUOTA_CREDITO_PRESUMIDO, CODIGO_AJUSTE_APURACAO, ID_HISTORICO_ICMS, OBSERVACAO) "
        "VALUES (5, 'CP', 1, 'MS', 3, 'MS020001', 7, 'Credito presumido')");
    NovoComProduto("600", [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_EQ(i.ActiveControl(), i.DBE_Codigo);
        EXPECT_EQ(No(i, "ALIQUOTA_CREDITO_PRESUMIDO"), 3) << "the values proposed before the refusal stay";
    });
    EXPECT_EQ(Chamada("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de MS, porém não "
                      "foi informado o Código Ajuste Doc. Fiscal da Apuração e EFDPor favor, corrija a parametrização ou contacte o "
                      "Suporte!")
                  .type,
              ui::mtWarning);
}

// With the check on, the nature must suit the note's state compared with the company's: inside the
// state, outside it, or abroad. Whether the nature exists at all is checked in either mode.
TEST_F(ItemProduto, TheNatureOfOperationMustFitTheStates) {
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) "
        "VALUES (7101, 'Exportacao', 'EI', 'S')");
    struct Caso {
        int validaCfop;
        const char* ufNota;
        const char* cfop;
        const char* mensagem;  // empty: accepted
    };
    // The company is in MS. A note to MS takes 5102 and refuses 6102, one to SP the reverse, and
    // EX takes 7101 but not 6102. With valida_cfop at 0 the pair MS and 6102 passes, yet 9999 is
    // still refused because it is not registered.
    const std::vector<Caso> casos{
        {1, "MS", "5102", ""},
        {1, "MS", "6102", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {1, "EX", "6102", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {1, "EX", "7101", ""},
        {1, "SP", "5102", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {1, "SP", "6102", ""},
        {0, "MS", "6102", ""},
        {0, "MS", "9999", "Natureza de Operação inexistente !"},
    };
    // Fixes the state that the notes' MS, SP and EX are compared with.
    Sql("UPDATE VELDA_FIS.EMPRESA SET UF = 'MS'");
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = '%1'").arg(QLatin1String(c.ufNota)));
        ItemGravado(1, "CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2");
        dialogs.ClearCalls();
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            // Set once the screen is open and before the nature is typed, so the check made on
            // leaving the field already finds it.
            F_Nota_Avulsa_Detalhe->valida_cfop = c.validaCfop;
            Digita(*i.DBE_CFOP, c.cfop);
            Sai(*i.DBE_Quantidade);
            if (*c.mensagem) {
                EXPECT_EQ(i.ActiveControl(), i.DBE_CFOP) << c.ufNota << " " << c.cfop;
            } else {
                // An accepted nature shows its name beside the field, so a caption that is not
                // empty proves the nature was found.
                EXPECT_EQ(i.DBT_CFOP->Caption().isEmpty(), false) << c.ufNota << " " << c.cfop;
            }
            return Descarta();
        });
        if (*c.mensagem) {
            EXPECT_EQ(Chamada(c.mensagem).type, ui::mtError) << c.ufNota << " " << c.cfop;
        } else {
            // All the refusal texts contain the word Natureza, so its absence from the dialogs
            // means that none of them was shown.
            EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("Natureza")).isEmpty()) << c.ufNota << " " << c.cfop;
        }
        tela->Free();
        tela = nullptr;
    }
}

// Leaving the ICMS situation decides which groups of fields are open and which stored values are
// emptied. The cases pair a value that must be cleared with one that must be enabled or filled.
TEST_F(ItemProduto, TheIcmsSituationSetsDeferralSubstitutionAndMonophasicFields) {
    struct Caso {
        const char* nome;
        const char* item;
        const char* situacao;
        // The check of each case, run after the situation field has been left and before the
        // screen is closed.
        std::function<void(TF_Nota_Avulsa_Detalhe_Item&)> confere;
    };
    const std::vector<Caso> casos{
        {"sem diferimento zera o diferido", "CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2, ICMS_DIFERIDO = 33", "000",
         [](TF_Nota_Avulsa_Detalhe_Item& i) {
             // The stored 33 must go, because 000 has no deferral; the field is then closed as
             // well.
             EXPECT_EQ(No(i, "ICMS_DIFERIDO"), 0);
             EXPECT_FALSE(i.DBE_ICMS_Diferido->Enabled());
             EXPECT_EQ(i.Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), "TRIBUTADA INTEGRALMENTE");
         }},
        {"com diferimento toma o do grupo", "CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2, ICMS_DIFERIDO = 0", "051",
         [](TF_Nota_Avulsa_Detalhe_Item& i) {
             EXPECT_TRUE(i.DBE_ICMS_Diferido->Enabled());
             // The 25 is the value the loop below puts into vicmsDiferidoGrupoICMS; the item
             // itself was stored with 0.
             EXPECT_EQ(No(i, "ICMS_DIFERIDO"), 25);
         }},
        {"sem substituicao zera o ST", "CODIGO_SITUACAO_TRIBUTARIA = '010', ALIQUOTA_ICMS_ST = 18, "
                                       "BASE_CALCULO_ICMS_ST = 100, VALOR_ICMS_ST = 18",
         "000",
         [](TF_Nota_Avulsa_Detalhe_Item& i) {
             // The item was stored with 18, 100 and 18 under 010, so moving to 000 has to empty
             // all three and not just close the fields.
             for (const char* c : {"ALIQUOTA_ICMS_ST", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST"}) EXPECT_EQ(No(i, c), 0) << c;
             EXPECT_FALSE(i.DBE_Aliquota_ICMS_ST->Enabled());
         }},
        {"com substituicao libera o ST", "CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2", "010",
         [](TF_Nota_Avulsa_Detalhe_Item& i) {
             EXPECT_TRUE(i.DBE_Aliquota_ICMS_ST->Enabled());
             EXPECT_TRUE(i.DBE_Base_ICMS_ST->Enabled());
             EXPECT_EQ(No(i, "MODALIDADE_ICMS_ST"), 3) << "the ST modality follows the ICMS one";
         }},
        {"061 so libera a aliquota retida", "CODIGO_PRODUTO = '500', SEQUENCIAL_PRODUTO = 1, CODIGO_UNIDADE_MEDIDA = 'LT'", "061",
         [](TF_Nota_Avulsa_Detalhe_Item& i) {
             EXPECT_FALSE(i.DBE_ICMS->Enabled());
             // DBE_AdRemICMSRet is the one that opens; DBE_AdRemICMSReten, with nearly the same
             // name, is among those that stay closed. Take care not to swap them.
             EXPECT_TRUE(i.DBE_AdRemICMSRet->Enabled());
             for (ui::DBEdit* e : {i.DBE_QBCMonoReten, i.DBE_AdRemICMSReten, i.DBE_VICMSMonoReten, i.DBE_QBCMonoRet, i.DBE_VICMSMonoRet})
                 EXPECT_FALSE(e->Enabled()) << e->Name().toStdString();
         }},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        ItemGravado(1, QLatin1String(c.item));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            // The group's deferral is given by hand, because on a saved item the ICMS rule is not
            // proposed. It must be set before the situation is left, which is when it is used.
            i.vicmsDiferidoGrupoICMS = 25;
            Digita(*i.DBE_CST, c.situacao);
            Sai(*i.DBE_Quantidade);
            c.confere(i);
            return Descarta();
        });
        tela->Free();
        tela = nullptr;
    }
}

// Under method A, one PIS situation of type 4 empties both taxes although only the PIS field is
// typed.
TEST_F(ItemProduto, UnderMethodAAnOtherPisTypeClearsPisAndTheCofinsItDecides) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
    // Type 4 is what sets 49 apart from 01, which has type 1 and is the item's situation at the
    // start.
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('49', 'OUTRAS', 'S', 4, 0)");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'TRIBUTAVEL', 'S', 1, 0)");
    // Both taxes start with a full set of values on a base of 1000 (1.65 % is 16.5 and 7.6 % is
    // 76), so the zeros expected below are the result of the clearing.
    ItemGravado(1, "CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2, SITUACAO_TRIBUTARIA_PIS = '01', "
                   "SITUACAO_TRIBUTARIA_COFINS = '01', ALIQUOTA_PERCENTUAL_PIS = 1.65, VALOR_PIS_NFE = 16.5, BASE_CALCULO_PIS = 1000, "
                   "ALIQUOTA_PERCENTUAL_COFINS = 7.6, VALOR_COFINS_NFE = 76, BASE_CALCULO_COFINS = 1000");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
        Digita(*i.DBE_CST_PIS, "49");
        Sai(*i.DBE_Quantidade);
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                              "VALOR_COFINS_NFE", "BASE_CALCULO_COFINS"})
            EXPECT_EQ(No(i, c), 0) << c;
        EXPECT_FALSE(i.DBE_Aliquota_PIS->Enabled());
        EXPECT_FALSE(i.DBE_Aliquota_COFINS->Enabled());
        return Descarta();
    });
}

// Three levels hold a PIS/COFINS rule for the box, and the most specific one present must win: the
// client's row, then the nature's row, then the classification.
TEST_F(ItemProduto, MethodBProposesThePisCofinsOfTheFirstRule) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_B'");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'TRIBUTAVEL', 'S', 1, 0)");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('06', 'ALIQUOTA ZERO', 'S', 1, 1)");
    // The least specific level has 06 with zero rates, so falling through to it would show in both
    // the situation and the rates.
    Sql("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PIS_COFINS = '06', ALIQUOTA_PIS = 0, ALIQUOTA_COFINS = 0 "
        "WHERE ID_CLASSIFICACAO_FISCAL = 2");
    Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL_PC (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (2, 5102, '01', 0.65, 3)");
    struct Caso {
        const char* nome;
        bool regraCliente;
        const char* situacao;
        double pis;
        double cofins;
    };
    // The first pass has no client row, so the row of nature 5102 gives 0.65 and 3. The second
    // adds the client's row, which wins with 1.65 and 7.6. Both use situation 01, so the rates
    // tell them apart.
    for (const Caso& c : {Caso{"regra do cfop", false, "01", 0.65, 3}, Caso{"regra do cliente", true, "01", 1.65, 7.6}}) {
        // Removed before the condition, so a case without a client rule really has none.
        Sql("DELETE FROM VELDA_FIS.CLASSIFICACAO_FISCAL_CLIENTE");
        if (c.regraCliente)
            Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL_CLIENTE (ID_CLASSIFICACAO_FISCAL, CODIGO_CLIENTE, "
                "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (2, 1001, '01', 1.65, 7.6)");
        NovoComProduto("600", [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), c.situacao) << c.nome;
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), c.situacao) << c.nome;
            EXPECT_NEAR(No(i, "ALIQUOTA_PERCENTUAL_PIS"), c.pis, 1e-9) << c.nome;
            EXPECT_NEAR(No(i, "ALIQUOTA_PERCENTUAL_COFINS"), c.cofins, 1e-9) << c.nome;
        });
        tela->Free();
        tela = nullptr;
    }
}

// Unlike a classification without a situation, here there is no classification at all. The tax
// fields are emptied and the remembered product goes back to 0.
TEST_F(ItemProduto, MethodBWithoutClassificationClearsAndStops) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_B'");
    Sql("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = NULL WHERE SEQUENCIAL_PRODUTO = 2");
    NovoComProduto("600", [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_TRUE(i.Campo("SITUACAO_TRIBUTARIA_PIS")->IsNull());
        EXPECT_TRUE(i.Campo("ALIQUOTA_PERCENTUAL_PIS")->IsNull());
        EXPECT_EQ(i.old_produto, "0");
    });
    EXPECT_EQ(Chamada("Classificação Fiscal não informada para o produto selecionado, deve ser informada no Cadastro do "
                      "produto! Verifique também se o almoxarifado padrão está preenchido!")
                  .type,
              ui::mtInformation);
}

// A situation code that is not in the register is refused when the field is left, and the focus
// returns to it.
TEST_F(ItemProduto, AnUnregisteredPisSituationOnTheMainPageIsRefused) {
    // Method A is needed because method B disables this field on the main page, and nothing could
    // be typed.
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
    ItemGravado(1, "CODIGO_PRODUTO = '600', SEQUENCIAL_PRODUTO = 2");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
        Digita(*i.DBE_CST_PIS, "77");
        Sai(*i.DBE_Quantidade);
        EXPECT_EQ(i.ActiveControl(), i.DBE_CST_PIS);
        return Descarta();
    });
    EXPECT_EQ(Chamada("Situação Tributária não cadastrada!").type, ui::mtError);
}

// On a service note the typed code is looked up among the materials of type S instead of the
// products.
TEST_F(ItemProduto, AServiceCodeMustBeAServiceMaterial) {
    // Materials 900 and 901 differ in type and description only, so the refusal of 900 is due to
    // its type P.
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, TIPO_MATERIAL) VALUES (900, 'UN', 'PECA', 'P')");
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, TIPO_MATERIAL) VALUES (901, 'UN', 'FRETE', 'S')");
    struct Caso {
        const char* codigo;
        const char* descricao;  // empty: refused
    };
    // A service note makes every item a service.
    Categoria(11, "SERVICO", "NOTA_SERVICO_ELETRONICA = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 11");
    for (const Caso& c : {Caso{"900", ""}, Caso{"901", "FRETE"}}) {
        dialogs.ClearCalls();
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBE_Codigo, c.codigo);
            Sai(*i.DBE_Quantidade);
            EXPECT_EQ(i.Campo("DESCRICAO")->AsString(), c.descricao) << c.codigo;
            // This holds for the accepted service too: it is a material and has no product behind
            // it.
            EXPECT_TRUE(i.Campo("SEQUENCIAL_PRODUTO")->IsNull()) << c.codigo;
            return Descarta();
        });
        if (!*c.descricao) {
            EXPECT_EQ(Chamada("Código de serviço inexistente. Por favor informe um serviço válido!").type, ui::mtError);
        }
        tela->Free();
        tela = nullptr;
    }
}

// A stock location is accepted only if it belongs to the note's company and has a stock row for
// the item's material; both failures give the same message.
TEST_F(ItemProduto, TheStockLocationMustBeTheCompanysAndHoldTheMaterial) {
    // Location 2 belongs to another company but does hold material 600, so the company is its only
    // obstacle. Location 3 belongs to company 1 and has no stock row.
    Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (2, 'FILIAL', 2)");
    Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'VAZIO', 1)");
    Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 600)");
    Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 600)");
    struct Caso {
        const char* codigo;
        const char* descricao;  // empty: refused, both fields emptied
    };
    // Location 1 passes both conditions, 2 fails on the company and 3 on the stock.
    for (const Caso& c : {Caso{"1", "DEPOSITO"}, Caso{"2", ""}, Caso{"3", ""}}) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        ItemGravado(1, "");
        dialogs.ClearCalls();
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBE_Almoxarifado, c.codigo);
            Sai(*i.DBE_Quantidade);
            EXPECT_EQ(i.Campo("DESCRICAO_ALMOXARIFADO")->AsString(), c.descricao) << c.codigo;
            // A refused code is not left in the field: the code becomes Null together with the
            // empty description.
            if (!*c.descricao) {
                EXPECT_TRUE(i.Campo("CODIGO_ALMOXARIFADO")->IsNull()) << c.codigo;
            }
            return Descarta();
        });
        if (!*c.descricao) {
            const ui::DialogCall aviso =
                Chamada("Almoxarifado não localizado ou inativo!\nVerifique se o código foi digitado corretamente.");
            EXPECT_EQ(aviso.caption, " Atenção ") << c.codigo;
            EXPECT_EQ(aviso.type, ui::mtWarning) << c.codigo;
        }
        tela->Free();
        tela = nullptr;
    }
}

// Assets are linked one by one through the lookup, which leaves out those already linked or
// written off, and no more can be linked than the item's quantity.
TEST_F(ItemProduto, GoodsAreOfferedUnlinkedAndNotWrittenOffUpToTheQuantity) {
    Categoria(14, "BAIXA DE BEM", "CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'B'");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 14");
    Sql("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (1, 'PAT-1', 'TRATOR')");
    Sql("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (2, 'PAT-2', 'BALANCA')");
    // The DATA_BAIXA marks this asset as written off, so it must not appear in either list.
    Sql("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, DATA_BAIXA) VALUES (3, 'PAT-3', 'CAMINHAO', "
        "TO_DATE('01/01/2026', 'DD/MM/YYYY'))");
    // The quantity of 2 is the limit: with two assets available and three clicks, the third must
    // be stopped.
    ItemGravado(1, "QUANTIDADE = 2, VALOR_UNITARIO = 10, VALOR_TOTAL = 20");
    // The host's lookup dialog; each time the first asset offered is chosen.
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal = pesquisa.get();
    std::vector<QStringList> oferecidos;
    // Answers every opening of the lookup, since it comes up more than once while the screen is
    // open.
    dialogs.OnEveryModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        data::Query& q = *pesquisa->Query;
        QStringList ids;
        // The third column of this lookup holds the asset's id, which identifies it without
        // depending on the text shown.
        for (q.First(); !q.Eof(); q.Next()) ids << q.Fields(2)->AsString();
        oferecidos.push_back(ids);
        // The loop has run past the last row, so the cursor goes back to the first one, which is
        // the row being chosen.
        q.First();
        f.SetModalResult(ui::mrOk);
        return int(ui::mrOk);
    });
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        ui::testing::UserSelectTab(*i.PageControl1, *i.tsPatrimonio);
        // The first click links BALANCA (2) and the second TRATOR (1). The third finds two links
        // for a quantity of 2 and gives the warning without opening the lookup, hence only two
        // recorded lists.
        ui::testing::UserClick(*i.B_AdicionaAdiantamento);
        ui::testing::UserClick(*i.B_AdicionaAdiantamento);
        ui::testing::UserClick(*i.B_AdicionaAdiantamento);
        return ui::mrCancel;
    });
    // ASSERT rather than EXPECT, because the next checks index both lists and would read out of
    // range if one were missing.
    ASSERT_EQ(oferecidos.size(), 2u);
    EXPECT_EQ(oferecidos[0], (QStringList{"2", "1"}));  // by description: BALANCA, TRATOR; the written-off one is not offered
    EXPECT_EQ(oferecidos[1], (QStringList{"1"}));
    // The screen was left with cancel and the two links are still there: they are written when
    // added, not with the item.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO_BEM WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1"), 2);
    EXPECT_EQ(Chamada("A quantidade de bens não pode ser maior que a quantidade total de itens!").type, ui::mtWarning);
    // The form belongs to this function, so the global is emptied while the form still exists.
    F_PesquisaGlobal = nullptr;
}

// The classification of a service's material is used only if the material has a stock location;
// otherwise the service is accepted without one and without a warning.
TEST_F(ItemProduto, AServiceTakesItsMaterialsClassificationOnlyWhenTheMaterialLeavesFromAStockLocation) {
    Categoria(11, "SERVICO", "NOTA_SERVICO_ELETRONICA = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 11");
    // Both services have classification 2. Only 901 has a stock location, so that is the one
    // difference that can decide the outcome.
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, TIPO_MATERIAL, ID_CLASSIFICACAO_FISCAL, "
        "CODIGO_ALMOXARIFADO) VALUES (901, 'UN', 'FRETE', 'S', 2, 1)");
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, TIPO_MATERIAL, ID_CLASSIFICACAO_FISCAL) "
        "VALUES (902, 'UN', 'ARMAZENAGEM', 'S', 2)");
    struct Caso {
        const char* codigo;
        const char* descricao;
        const char* ncm;  // empty: Null, with the classification
    };
    // 901 receives the NCM 48191000 and classification 2, while 902 has both left Null although
    // its material names the same classification.
    for (const Caso& c : {Caso{"901", "FRETE", "48191000"}, Caso{"902", "ARMAZENAGEM", ""}}) {
        dialogs.ClearCalls();
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBE_Codigo, c.codigo);
            Sai(*i.DBE_Quantidade);
            EXPECT_EQ(i.Campo("DESCRICAO")->AsString(), c.descricao) << c.codigo;
            EXPECT_EQ(i.Campo("CODIGO_UNIDADE_MEDIDA")->AsString(), "UN") << c.codigo;
            if (*c.ncm) {
                EXPECT_EQ(i.Campo("CODIGO_NCM")->AsString(), c.ncm) << c.codigo;
                EXPECT_EQ(No(i, "ID_CLASSIFICACAO_FISCAL"), 2) << c.codigo;
            } else {
                EXPECT_TRUE(i.Campo("CODIGO_NCM")->IsNull()) << c.codigo;
                EXPECT_TRUE(i.Campo("ID_CLASSIFICACAO_FISCAL")->IsNull()) << c.codigo;
            }
            return Descarta();
        });
        // A missing classification must not raise a warning for a service, unlike for a product
        // under method B.
        EXPECT_TRUE(dialogs.Texts().filter(QStringLiteral("ATENÇÃO")).isEmpty()) << c.codigo;
        tela->Free();
        tela = nullptr;
    }
}

// Covers the choice between the two nature tables by the client's entity type, and the two
// situations where nothing is proposed: another method, or a complement note.
TEST_F(ItemProduto, MethodBTakesTheFinalConsumerNatureRuleForANaturalPersonAndLeavesOtherMethodsAndComplementsAlone) {
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('06', 'ALIQUOTA ZERO', 'S', 1, 1)");
    // The classification itself has 06 and zero rates in both its general and its Física columns,
    // so a result of 01 can only come from one of the nature rows.
    Sql("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PIS_COFINS = '06', ALIQUOTA_PIS = 0, ALIQUOTA_COFINS = 0, "
        "CODIGO_SITUACAO_PC_FISICA = '06', ALIQUOTA_PIS_FISICA = 0, ALIQUOTA_COFINS_FISICA = 0 WHERE ID_CLASSIFICACAO_FISCAL = 2");
    Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL_PC (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (2, 5102, '01', 0.65, 3)");
    // The same nature as in the general table, but with 1.1 and 5.5 in place of 0.65 and 3, so the
    // rates show which table was read.
    Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (2, 5102, '01', 1.1, 5.5)");
    Categoria(12, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
    // The complement's category 12 needs its own ICMS rule for the box. Without it the product
    // entry would stop at the missing rule and the PIS/COFINS step would not be what is tested.
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, CODIGO_NATUREZA_OPERACAO) "
        "VALUES (7, 2, 'CO', 12, '000', 17, 0, 5102)");
    struct Caso {
        const char* nome;
        const char* metodo;
        int categoria;
        const char* pessoa;  // the client's entity type
        const char* situacao;  // empty: left empty
        double pis;
        double cofins;
    };
    // Type F reads the Física row (1.1 and 5.5) and type J the general one (0.65 and 3). Method A
    // and the complement note leave the situations empty and the rates at zero, although the
    // client is again of type F.
    for (const Caso& c : {Caso{"pessoa fisica", "METODO_B", 10, "F", "01", 1.1, 5.5},
                          Caso{"pessoa juridica", "METODO_B", 10, "J", "01", 0.65, 3},
                          Caso{"metodo A", "METODO_A", 10, "F", "", 0, 0},
                          Caso{"nota complementar", "METODO_B", 12, "F", "", 0, 0}}) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = '%1'").arg(QLatin1String(c.metodo)));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        // Only the entity type is changed here, so the choice of the Física row does not need the
        // client's final-consumer flag to be set by the test.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET TIPO_ENTIDADE = '%1' WHERE ID_ENTIDADE = 1").arg(QLatin1String(c.pessoa)));
        NovoComProduto("600", [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), c.situacao) << c.nome;
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), c.situacao) << c.nome;
            EXPECT_NEAR(No(i, "ALIQUOTA_PERCENTUAL_PIS"), c.pis, 1e-9) << c.nome;
            EXPECT_NEAR(No(i, "ALIQUOTA_PERCENTUAL_COFINS"), c.cofins, 1e-9) << c.nome;
            // Under method B the situations are the method's: typed on the complement layout only.
            if (QLatin1String(c.metodo) == QLatin1String("METODO_B")) {
                const bool complemento = c.categoria == 12;
                if (!complemento) {
                    EXPECT_FALSE(i.SB_CST_PIS->Enabled()) << c.nome;
                    EXPECT_FALSE(i.DBE_CST_PIS->Enabled()) << c.nome;
                }
                // The complement page's controls are open exactly when the note is a complement,
                // so under method B they are closed on an ordinary note.
                EXPECT_EQ(i.SB_CST_PIS2->Enabled(), complemento) << c.nome;
                EXPECT_EQ(i.SB_CST_COFINS2->Enabled(), complemento) << c.nome;
                EXPECT_EQ(i.DBE_CST_COFINS2->Enabled(), complemento) << c.nome;
            }
        });
        tela->Free();
        tela = nullptr;
    }
}

// The ICMS value may be taken out of the PIS base and out of the COFINS base independently. The
// rule's own flags decide when it has the exception, the company's flags otherwise.
TEST_F(ItemProduto, TheIcmsLeavesThePisAndCofinsBasesByTheGroupsExceptionOrElseByTheCompany) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
    struct Caso {
        const char* nome;
        const char* empresa;  // the company's deductions
        const char* grupo;    // the rule's exception and deductions
        double basePis, valorPis, baseCofins, valorCofins;
    };
    // With quantity 10 at 100 the total is 1000 and ICMS at 12 % is 120, so a reduced base is 880:
    // PIS 880 * 1.65 % = 14.52 and COFINS 880 * 7.6 % = 66.88. In the second case the rule keeps
    // PIS whole although the company deducts it. In the third the rule's flag is 1 but has no
    // effect without the exception.
    const std::vector<Caso> casos{
        {"empresa deduz do PIS", "DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 0", "POSSUI_EXCECAO_BASE_PIS_COFINS = 0, DEDUZ_ICMS_BASE_PIS = 0",
         880, 14.52, 1000, 76},
        {"excecao do grupo", "DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1",
         "POSSUI_EXCECAO_BASE_PIS_COFINS = 1, DEDUZ_ICMS_BASE_PIS = 0, DEDUZ_ICMS_BASE_COFINS = 1", 1000, 16.5, 880, 66.88},
        {"nenhuma deducao", "DEDUZ_ICMS_PIS = 0, DEDUZ_ICMS_COFINS = 0", "POSSUI_EXCECAO_BASE_PIS_COFINS = 0, DEDUZ_ICMS_BASE_PIS = 1",
         1000, 16.5, 1000, 76},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET %1 WHERE CODIGO_EMPRESA = 1").arg(QLatin1String(c.empresa)));
        // Rule 5 is the box's, and the exception and its flags are read from there when the item
        // is recalculated.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_GRUPO_ICMS SET %1 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 5").arg(QLatin1String(c.grupo)));
        ItemGravado(1, "CODIGO_SITUACAO_TRIBUTARIA = '000', ICMS = 12, REDUCAO_BASE_ICMS = 0, QUANTIDADE = 5, VALOR_UNITARIO = 100, "
                       "VALOR_TOTAL = 500, ALIQUOTA_PERCENTUAL_PIS = 1.65, ALIQUOTA_PERCENTUAL_COFINS = 7.6");
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            // The item is stored with 5 units and 500; changing the quantity is what makes the
            // screen recalculate the total, the ICMS and both bases.
            Digita(*i.DBE_Quantidade, "10");
            Sai(*i.DBE_Peso);
            EXPECT_NEAR(No(i, "VALOR_ICMS_NFE"), 120, 1e-9) << c.nome;
            EXPECT_NEAR(No(i, "BASE_CALCULO_PIS"), c.basePis, 1e-9) << c.nome;
            EXPECT_NEAR(No(i, "VALOR_PIS_NFE"), c.valorPis, 1e-9) << c.nome;
            EXPECT_NEAR(No(i, "BASE_CALCULO_COFINS"), c.baseCofins, 1e-9) << c.nome;
            EXPECT_NEAR(No(i, "VALOR_COFINS_NFE"), c.valorCofins, 1e-9) << c.nome;
            return Descarta();
        });
        tela->Free();
        tela = nullptr;
    }
}

// The untaxed situation empties the ICMS only when its field is left, not when the item is shown,
// so a transfer note keeps its recorded value when it is merely opened.
TEST_F(ItemProduto, OnAnIcmsTransferNoteLeavingTheSituationZeroesTheIcmsWhichIsKeptOtherwise) {
    Categoria(13, "TRANSFERENCIA DE ICMS", "NOTA_TRANSFERENCIA_ICMS = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 13");
    // Situation 040 has type 2, against the type 1 that SetUp gives to 090.
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
        "VALUES ('040', 'ISENTA', 2)");
    ItemGravado(1, "CODIGO_SITUACAO_TRIBUTARIA = '040', ICMS = 12, VALOR_ICMS_NFE = 60");
    NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        // Shown again, the transfer's ICMS stays although the situation is not taxed.
        EXPECT_EQ(No(i, "ICMS"), 12);
        EXPECT_EQ(No(i, "VALOR_ICMS_NFE"), 60);
        // Nothing is typed: entering the situation field and leaving it is enough to zero the rate
        // and the value.
        ui::testing::UserFocus(*i.DBE_CST);
        Sai(*i.DBE_Quantidade);
        EXPECT_EQ(No(i, "ICMS"), 0);
        EXPECT_EQ(No(i, "VALOR_ICMS_NFE"), 0);
        return Descarta();
    });
}

// The removal waits for the answer to the question and is then final, whatever happens to the item
// afterwards.
TEST_F(ItemProduto, AGoodIsUnlinkedAtOnceAfterTheQuestion) {
    Categoria(14, "BAIXA DE BEM", "CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'B'");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 14");
    Sql("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (1, 'PAT-1', 'TRATOR')");
    Sql("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (2, 'PAT-2', 'BALANCA')");
    struct Caso {
        int resposta;
        QStringList restantes;
    };
    // Answering No keeps both links; Yes removes asset 1, the row the list stands on, and leaves
    // asset 2.
    for (const Caso& c : {Caso{ui::mrNo, {"1", "2"}}, Caso{ui::mrYes, {"2"}}}) {
        // The links go before the items, since they refer to them.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO_BEM");
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        ItemGravado(1, "QUANTIDADE = 2, VALOR_UNITARIO = 10, VALOR_TOTAL = 20");
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) VALUES (1, 1, 1)");
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) VALUES (2, 1, 2)");
        dialogs.ClearCalls();
        QStringList listados;
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            ui::testing::UserSelectTab(*i.PageControl1, *i.tsPatrimonio);
            // Confirms which row the list stands on, because that is the one the delete button
            // acts on.
            EXPECT_EQ(i.Q_Bens.FieldByName("CODIGO_BEM")->AsString(), "PAT-1");
            // The answer must be given before the click, as the question appears and is answered
            // during it.
            dialogs.Answer(c.resposta);
            ui::testing::UserClick(*i.B_ExcluiAdiantamento);
            for (i.Q_Bens.First(); !i.Q_Bens.Eof(); i.Q_Bens.Next()) listados << i.Q_Bens.FieldByName("ID_BEM")->AsString();
            return Descarta();
        });
        EXPECT_EQ(Chamada("Deseja excluir registro?").type, ui::mtConfirmation);
        EXPECT_EQ(listados, c.restantes) << c.resposta;
        // Committed at once: the item screen was left without saving.
        conexao->rollback();
        // Read with a new query after the rollback, so only what was committed counts and not what
        // the screen's own list still shows.
        QStringList gravados;
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText("SELECT ID_BEM FROM VELDA_MAT.ITEM_NOTA_SERVICO_BEM ORDER BY ID_BEM");
        for (Q->Open(); !Q->Eof(); Q->Next()) gravados << Q->Fields(0)->AsString();
        EXPECT_EQ(gravados, c.restantes) << c.resposta;
        tela->Free();
        tela = nullptr;
    }
}

// When the product's rule has no nature, an item that already has one keeps it, and an empty one
// takes the highest nature found for the region and category.
TEST_F(ItemProduto, WithoutANatureForTheProductANewItemKeepsItsNatureOrTakesTheCategorysHighest) {
    // The box's group has no nature for the region and category; the fuel's has 5102, and a third
    // group the category's highest, 5405.
    Sql("UPDATE VELDA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = NULL WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 5");
    Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (3, 13, 'OUTROS')");
    // Group 3 is not the box's group; its row only supplies a nature higher than the fuel's 5102
    // for the same destination CO and category 10.
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, CODIGO_NATUREZA_OPERACAO) "
        "VALUES (9, 3, 'CO', 10, '000', 12, 0, 5405)");
    struct Caso {
        const char* antes;  // a product entered first; empty: none
        int natureza;
    };
    // With 500 entered first, the item already has 5102 and the box leaves it there. With no
    // earlier product, the highest of 5102 and 5405 is taken, which is 5405.
    for (const Caso& c : {Caso{"500", 5102}, Caso{"", 5405}}) {
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            if (*c.antes) {
                Digita(*i.DBE_Codigo, c.antes);
                Sai(*i.DBE_Quantidade);
                // Makes sure the first product really set the nature; otherwise the check after
                // the second could not show that it was kept.
                EXPECT_EQ(No(i, "CODIGO_NATUREZA_OPERACAO"), 5102) << c.antes;
            }
            Digita(*i.DBE_Codigo, "600");
            Sai(*i.DBE_Quantidade);
            EXPECT_EQ(No(i, "CODIGO_NATUREZA_OPERACAO"), c.natureza) << c.antes;
            return Descarta();
        });
        tela->Free();
        tela = nullptr;
    }
}

}  // namespace
