// Item detail of a typed note: the lookups of the product or service code and of the IPI, PIS and
// COFINS situations, and the method-B messages of a classification rule without a situation.

#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"

namespace {

// Drives the item screen's lookups and the method-B refusals with scripted dialogs in place of a
// user. SetUp seeds outgoing and incoming tax situations and puts the two lookup forms into the
// globals F_PesquisaGlobal and F_PesquisaGlobal5. Oferece builds the dialog handler that records
// the offered rows and then chooses one or cancels. The tests loop over a case table: SQL puts the
// note and rules into the wanted state, NoItem opens the screen and runs the checks, and tela is
// freed before the next case. A handler has to be registered before NoItem, because the lookup
// opens inside its callback.
class ItemPesquisas : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        ItemNotaAvulsaTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('53', 'SAIDA NAO TRIBUTADA', 'S', 2, 0)");
        // An incoming situation (OPERACAO 'E') that must not be offered. The IPI test expects
        // exactly 50 and 53, so a lookup without its filter on the operation would also list 00
        // and fail.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('00', 'ENTRADA COM CREDITO', 'E', 1, 0)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('06', 'ALIQUOTA ZERO', 'S', 1, 1)");
        // The incoming counterpart for PIS and COFINS: those lookups are expected to list 01 and
        // 06 but not this 50.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'ENTRADA COM CREDITO', 'E', 1, 0)");
        // Method A leaves the PIS and COFINS situations open to manual choice; under method B the
        // main page's button is disabled. The last test switches to method B itself.
        Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_A'");
        // Committed so that a later rollback on this connection does not take the seed rows away.
        conexao->commit();
        // The fixture owns both forms through unique_ptr; the globals only borrow the raw
        // pointers.
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal = pesquisa.get();
        pesquisa5 = std::make_unique<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5 = pesquisa5.get();
    }
    void TearDown() override {
        // The order matters: the globals are emptied before the base teardown runs, and the forms
        // are destroyed after it, so no global ever points to a destroyed form.
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal5 = nullptr;
        ItemNotaAvulsaTeste::TearDown();
        pesquisa.reset();
        pesquisa5.reset();
    }
    // The rows a lookup offered ("first column|second column") and the one chosen (none: cancelled).
    std::function<int(ui::Form&)> Oferece(data::Query* const& q, QStringList& linhas, const QString& escolha) {
        // The query pointer and the list are captured by reference, so both must outlive the
        // handler. The choice is copied, because callers pass a temporary string.
        return [&q, &linhas, escolha](ui::Form& f) {
            // Walks the whole result, which leaves the cursor past the last row; choosing a row
            // therefore needs the Locate below.
            for (q->First(); !q->Eof(); q->Next()) linhas << q->Fields(0)->AsString() + "|" + q->Fields(1)->AsString();
            if (escolha.isEmpty()) return int(ui::mrCancel);
            // The choice is matched against the first column, whichever that is: the description
            // for products ("CAIXA PAPELAO"), the code for services ("901").
            q->Locate(q->Fields(0)->FieldName(), escolha);
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        };
    }
    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5;
};

// Products are offered with the description first and services with the code first. The lists are
// compared in order, so the sorting by that first column is checked as well.
TEST_F(ItemPesquisas, TheCodeLookupOffersProductsOrServicesAndCompletesTheItem) {
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, TIPO_MATERIAL) VALUES (901, 'UN', 'FRETE', 'S')");
    // A service note's items are services.
    Categoria(11, "SERVICO", "NOTA_SERVICO_ELETRONICA = 1");
    struct Caso {
        const char* nome;
        int categoria;
        QStringList oferecidas;
        const char* escolha;
        const char* descricao;
    };
    // The first two cases pick a row and expect its description in the item. The third cancels:
    // the same two products are offered, but DESCRICAO stays empty.
    for (const Caso& c : {Caso{"produto", 10, {"CAIXA PAPELAO|600", "OLEO DIESEL S10|500"}, "CAIXA PAPELAO", "CAIXA PAPELAO"},
                          Caso{"servico", 11, {"600|CAIXA PAPELAO", "901|FRETE"}, "901", "FRETE"},
                          Caso{"cancelado", 10, {"CAIXA PAPELAO|600", "OLEO DIESEL S10|500"}, "", ""}}) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        QStringList linhas;
        // Registered again for each case, because the handler writes into the linhas of this pass,
        // which is gone when the pass ends.
        dialogs.OnModal("TF_PesquisaGlobal", Oferece(pesquisa->Query, linhas, QString::fromLatin1(c.escolha)));
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            ui::testing::PressKey(*i.DBE_Codigo, Qt::Key_F3);
            EXPECT_EQ(i.Campo("DESCRICAO")->AsString(), c.descricao) << c.nome;
            return Descarta();
        });
        EXPECT_EQ(linhas, c.oferecidas) << c.nome;
        // The screen is still held in tela after NoItem returns. It is freed and the pointer
        // emptied, so that neither the next pass nor the teardown meets a destroyed form.
        tela->Free();
        tela = nullptr;
    }
}

// The main and the complement layout have their own edit for the same SITUACAO_TRIBUTARIA_IPI
// field, so both are driven through one table. The cancelled case expects 50 to stay as the item
// had it.
TEST_F(ItemPesquisas, TheIpiLookupOfEitherLayoutOffersOutgoingSituations) {
    Categoria(12, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
    struct Caso {
        const char* nome;
        int categoria;
        const char* escolha;
        const char* situacao;
        const char* descricao;
    };
    for (const Caso& c : {Caso{"principal", 10, "53", "53", "SAIDA NAO TRIBUTADA"}, Caso{"complemento", 12, "53", "53", "SAIDA NAO TRIBUTADA"},
                          Caso{"cancelado", 10, "", "50", "SAIDA TRIBUTADA"}}) {
        // The item is written anew for each case, so a situation chosen in one pass cannot serve
        // as the starting value of the next.
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        ItemGravado(1, "");
        QStringList linhas;
        dialogs.OnModal("TF_PesquisaGlobal", Oferece(pesquisa->Query, linhas, QString::fromLatin1(c.escolha)));
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            const bool principal = c.categoria == 10;
            // The tab is opened first, since an edit on a hidden page cannot take the focus.
            if (principal) {
                ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet1);
            } else {
                ui::testing::UserSelectTab(*i.pcImpostosComplemento, *i.tsIPI);
            }
            ui::DBEdit* edit = principal ? i.DBE_CST_IPI : i.DBE_CST_IPI2;
            // Focus is given explicitly so that the later ActiveControl check proves the lookup
            // hands it back to the same edit, also after a cancel.
            ui::testing::UserFocus(*edit);
            ui::testing::PressKey(*edit, Qt::Key_F3);
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), c.situacao) << c.nome;
            EXPECT_EQ(i.Campo("DESCRICAO_SITUACAO_IPI")->AsString(), c.descricao) << c.nome;
            EXPECT_EQ(i.ActiveControl(), edit) << c.nome;
            return Descarta();
        });
        EXPECT_EQ(linhas, (QStringList{"50|SAIDA TRIBUTADA", "53|SAIDA NAO TRIBUTADA"})) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

// The main page has one button that fills both taxes, while the complement page has one for each
// tax, which must leave the other alone.
TEST_F(ItemPesquisas, ThePisLookupsOfferOutgoingSituationsAndFillTheirColumns) {
    Categoria(12, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
    struct Caso {
        const char* nome;
        int categoria;
        const char* botao;  // SB_CST_PIS (main page, both taxes), SB_CST_PIS2 or SB_CST_COFINS2
        const char* pis;
        const char* cofins;
    };
    // On the complement layout, choosing 06 for PIS gives 06 and 01, and choosing it for COFINS
    // gives 01 and 06: the 01 is the item's own value, untouched. On the main page both become 06.
    for (const Caso& c : {Caso{"principal", 10, "SB_CST_PIS", "06", "06"}, Caso{"complemento PIS", 12, "SB_CST_PIS2", "06", "01"},
                          Caso{"complemento COFINS", 12, "SB_CST_COFINS2", "01", "06"}}) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        ItemGravado(1, "");
        QStringList linhas;
        const bool principal = c.categoria == 10;
        // The main page looks up through TF_PesquisaGlobal5 and the complement page through
        // TF_PesquisaGlobal, so the handler must be registered under the matching form name and
        // read that form's query.
        if (principal) {
            dialogs.OnModal("TF_PesquisaGlobal5", Oferece(pesquisa5->Query, linhas, "06"));
        } else {
            dialogs.OnModal("TF_PesquisaGlobal", Oferece(pesquisa->Query, linhas, "06"));
        }
        NoItem(false, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            if (principal) ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
            if (QLatin1String(c.botao) == QLatin1String("SB_CST_PIS2")) ui::testing::UserSelectTab(*i.pcImpostosComplemento, *i.tsPIS);
            if (QLatin1String(c.botao) == QLatin1String("SB_CST_COFINS2"))
                ui::testing::UserSelectTab(*i.pcImpostosComplemento, *i.tsCOFINS);
            // The button is found by object name, and the result is dereferenced at once, so the
            // names in the table must match those on the form.
            ui::testing::UserClick(*i.findChild<ui::SpeedButton*>(QString::fromLatin1(c.botao)));
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), c.pis) << c.nome;
            EXPECT_EQ(i.Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), c.cofins) << c.nome;
            // Selects the description the choice has filled. Only the pair PIS 01 with COFINS 06
            // reads the COFINS column; 06 with 06 and 06 with 01 read the PIS one.
            const char* descricao = QLatin1String(c.cofins) == QLatin1String("06") && QLatin1String(c.pis) != QLatin1String("06")
                                        ? "DESCRICAO_SITUACAO_COFINS"
                                        : "DESCRICAO_SITUACAO_PIS";
            EXPECT_EQ(i.Campo(descricao)->AsString(), "ALIQUOTA ZERO") << c.nome;
            return Descarta();
        });
        // Sorted before comparing, so this test fixes which rows are offered but not their order.
        linhas.sort();
        EXPECT_EQ(linhas, (QStringList{"01|OPERACAO TRIBUTAVEL", "06|ALIQUOTA ZERO"})) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

// Method B looks for the PIS/COFINS situation at five levels. When the level that applies has
// none, the screen names the register to correct, empties the tax fields and returns to the
// product code.
TEST_F(ItemPesquisas, AMethodBRuleWithoutSituationNamesItsRegisterAndClears) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET METODO_PIS_COFINS = 'METODO_B'");
    // The box's materials leave from the company's depot (its classification comes with it).
    Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'DEPOSITO', 1)");
    Sql("UPDATE VELDA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1");
    struct Caso {
        const char* nome;
        const char* regra;  // the rows of the rule, without situation
        int final;          // the client's final-consumer flag
        const char* mensagem;
        ui::TMsgDlgType tipo;
    };
    // The cases go from the client's row through the nature's rows to the classification itself.
    // The final-consumer flag of 1 selects the Pessoa Física variant at the nature and
    // classification levels. The dialog type belongs to the expectation: the first two inform, the
    // other three warn.
    const std::vector<Caso> casos{
        {"cliente",
         "INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL_CLIENTE (ID_CLASSIFICACAO_FISCAL, CODIGO_CLIENTE, ALIQUOTA_PIS) VALUES (2, 1001, 1)",
         0,
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro classificação fiscal: 2na Aba \"Clientes\" "
         "para o cliente: 1001",
         ui::mtInformation},
        {"cfop consumidor final",
         "INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO) VALUES (2, 5102)", 1,
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro classificação fiscal: 2na Aba (PIS/COFINS - "
         "Consumidor Final/Pessoa Física) para variação por cfop: 5102",
         ui::mtInformation},
        {"cfop", "INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL_PC (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO) VALUES (2, 5102)", 0,
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: 2 para variação por "
         "cfop: 5102",
         ui::mtWarning},
        {"classificacao consumidor final", "UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PC_FISICA = NULL", 1,
         "O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser preenchido no cadastro de "
         "classificação fiscal: 2",
         ui::mtWarning},
        {"classificacao", "UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PIS_COFINS = NULL", 0,
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: 2", ui::mtWarning},
    };
    for (const Caso& c : casos) {
        // Every pass starts with no rule rows and both classification situations at 01, so the
        // statement in regra is the only gap. A client row left from the first case would
        // otherwise still be found in the second.
        Sql("DELETE FROM VELDA_FIS.CLASSIFICACAO_FISCAL_CLIENTE");
        Sql("DELETE FROM VELDA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA");
        Sql("DELETE FROM VELDA_FIS.CLASSIFICACAO_FISCAL_PC");
        Sql("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PIS_COFINS = '01', CODIGO_SITUACAO_PC_FISICA = '01'");
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET CONSUMIDOR_FINAL = %1 WHERE CODIGO_CLIENTE = 1001").arg(c.final));
        Sql(QString::fromUtf8(c.regra));
        // Forgets the dialogs of the earlier cases, so the message found after NoItem comes from
        // this one.
        dialogs.ClearCalls();
        NoItem(true, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            Digita(*i.DBE_Codigo, "600");
            Sai(*i.DBE_Quantidade);
            // These are expected to be Null, not zero, so no half-filled tax data stays in the
            // item.
            for (const char* coluna : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
                                       "ALIQUOTA_PERCENTUAL_COFINS", "DESCRICAO_SITUACAO_PIS", "ID_NATUREZA_RECEITA_PIS_COFINS"})
                EXPECT_TRUE(i.Campo(coluna)->IsNull()) << c.nome << " " << coluna;
            // Neither product 600 nor its nature may stay remembered after the refusal: both go
            // back to the text 0.
            EXPECT_EQ(i.old_produto, "0") << c.nome;
            EXPECT_EQ(i.old_cfop, "0") << c.nome;
            EXPECT_EQ(i.ActiveControl(), i.DBE_Codigo) << c.nome;
            return Descarta();
        });
        EXPECT_EQ(Chamada(c.mensagem).type, c.tipo) << c.nome;
        tela->Free();
        tela = nullptr;
    }
}

}  // namespace
