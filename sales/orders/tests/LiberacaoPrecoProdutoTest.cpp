// The release sheet and its default products: the header's choice (the client's representative and
// table proposed, a unit table without condition, an unknown condition), rows written by their own
// block (updating the release of the same choice, the chain's empty quantity, a released price of 0
// writing nothing), the grouped band check, default rows that cannot be deleted, an unknown product.

#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridCx.h"
#include "sales/orders/U_LiberacaoPrecoProduto.h"
#include "sales/orders/U_LiberacaoPrecoProdutoPadrao.h"
#include "sales/orders/tests/LiberacaoTeste.h"

namespace {

using ui::testing::UserClick;
using ui::testing::UserFocus;

// The fixture holds the sheet form and drives it as a user would: choose the header, type rows in
// the grid, then read the releases back from the database. Tests first give representative 702,
// typed as 602, a table of its own, as the header's proposal depends on it.
class LiberacaoPlanilhaTest : public LiberacaoTeste {
  protected:
    // Runs before the base class is torn down, so the sheet is freed while what the base fixture
    // set up still exists.
    ~LiberacaoPlanilhaTest() override {
        if (planilha) planilha->Free();
    }
    // Only creates and shows: the pointer is overwritten without freeing an earlier sheet. A test
    // that opens one per case must therefore call Free on the previous one first, as the loops
    // below do.
    TF_LiberacaoPrecoProduto* AbrePlanilha() {
        planilha = CriaForm<TF_LiberacaoPrecoProduto>(nullptr);
        planilha->ShowForm();
        return planilha;
    }
    // Client 502 of Marta (602) with table 100 (or the one given) and its first condition.
    void Escolhe(const QString& cliente = QStringLiteral("502")) {
        // Leaving the client's editor fills in representative, table and condition; Execute then
        // opens the grid for that choice. Clicking Execute needs those values in place, hence the
        // move of the focus first.
        Digita(*planilha->NumEdit2, cliente);
        UserFocus(*planilha->DataInicial);
        UserClick(*planilha->b_execute);
    }
    // A new row typed: code, then the released price (and the quantity when given); posted by Execute.
    void NovaLinha(const QString& codigo, const QString& liberado, const QString& quantidade = {}) {
        // Cells are addressed by column index: 0 is the code, 2 the quantity, 4 the released
        // price. A failed ASSERT in this helper leaves only the helper, so the calling test goes
        // on to its own checks.
        ui::GridCore& g = *planilha->DTVProduto->Core();
        ASSERT_TRUE(ui::testing::UserClickNewItemRow(g));
        const int linha = planilha->DTVProduto->Controller.FocusedRowIndex();
        ASSERT_TRUE(ui::testing::UserTypeInCell(g, linha, 0, codigo));
        // Pending messages are processed before the state is read, so that a row refused for its
        // product has already been dropped. Without that the helper would go on typing into a row
        // about to vanish.
        ui::Application::Instance().ProcessMessages();
        if (planilha->Q_Produtos.State() == data::dsBrowse) return;  // discarded
        if (!quantidade.isEmpty()) {
            ASSERT_TRUE(ui::testing::UserTypeInCell(g, linha, 2, quantidade));
        }
        ASSERT_TRUE(ui::testing::UserTypeInCell(g, linha, 4, liberado));
        UserClick(*planilha->b_execute);
    }
    // "product:previous/released/quantity/condition/out-of-band" of every release, by product.
    QStringList Liberacoes() {
        // Uses a query of its own, so it shows what was written and not what the grid holds. An
        // empty quantity or condition leaves nothing between its slashes, as in "31:100/94//11/0",
        // and a duplicate release would appear as one more entry.
        QStringList r;
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
            "SELECT SEQUENCIAL_PRODUTO || ':' || PRECO_ANTERIOR || '/' || PRECO_LIBERADO || '/' || PESO_MINIMO_LIBERACAO "
            "|| '/' || SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || LIBERADO_PRECO_FORA_ALCADA FROM VELDA_VEN.LIBERACAO_PRECO "
            "ORDER BY SEQUENCIAL_PRODUTO, ID_LIBERACAO_PRECO"));
        Q.Open();
        for (; !Q.Eof(); Q.Next()) r << Q.Fields(0)->AsString();
        return r;
    }
    TF_LiberacaoPrecoProduto* planilha = nullptr;
};

// The client decides the representative: 601 is typed first on purpose, and must be replaced by
// 602 once client 502 is entered. With one table for that representative, 100 and its condition 30
// follow, and grid and add button are enabled only after the choice is executed.
TEST_F(LiberacaoPlanilhaTest, ATypedClientBringsItsRepresentativeTableAndCondition) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 702)"));
    AbrePlanilha();
    EXPECT_EQ(planilha->Caption(), QStringLiteral("Planilha de Liberação"));
    EXPECT_FALSE(planilha->cxGrid1->Enabled());
    EXPECT_FALSE(planilha->B_Adiciona->Enabled());
    Digita(*planilha->NumEdit1, QStringLiteral("601"));
    Escolhe();
    EXPECT_EQ(planilha->NumEdit1->Text(), QStringLiteral("602"));
    EXPECT_EQ(planilha->lblRepresentante->Caption(), QStringLiteral("Marta"));
    EXPECT_EQ(planilha->lblCliente->Caption(), QStringLiteral("Mercado Beta"));
    EXPECT_EQ(planilha->NumEdit3->Text(), QStringLiteral("100"));
    EXPECT_EQ(planilha->lblTabela->Caption(), QStringLiteral("Tabela Atacado"));
    EXPECT_EQ(planilha->NumEdit4->Text(), QStringLiteral("30"));
    EXPECT_EQ(planilha->lblCondicao->Caption(), QStringLiteral("30 dias"));
    EXPECT_TRUE(planilha->cxGrid1->Enabled());
    EXPECT_TRUE(planilha->B_Adiciona->Enabled());
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();

    // A client without any representative.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 801"));
    Digita(*planilha->NumEdit2, QStringLiteral("501"));
    UserFocus(*planilha->DataInicial);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                   "Atenção! O cliente informado não está parametrizado em nenhum Representante. Por "
                                   "favor, verifique!")});
}

// A valid choice is made first, so the condition is the only thing wrong. After the message the
// focus must return to its editor for the user to correct it.
TEST_F(LiberacaoPlanilhaTest, AnUnknownConditionIsAnsweredInAWarningBox) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 702)"));
    AbrePlanilha();
    Escolhe();
    dialogs.ClearCalls();
    Digita(*planilha->NumEdit4, QStringLiteral("77"));
    UserFocus(*planilha->DataInicial);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].kind, ui::DialogKind::MessageBox);
    EXPECT_EQ(dialogs.Calls()[0].text, QStringLiteral("Condição não informada ou não cadastrada!"));
    EXPECT_EQ(dialogs.Calls()[0].caption, QStringLiteral("Atenção"));
    // The mask keeps the icon bits of the message box flags and drops the buttons, so the check
    // does not depend on which buttons are shown.
    EXPECT_EQ(dialogs.Calls()[0].flags & 0xF0u, unsigned(ui::MB_ICONWARNING));
    EXPECT_TRUE(planilha->NumEdit4->Focused());
}

// Each posted row writes its own release, and posting the same choice again must find and update
// it. The unit table is tested separately because its condition is empty, and an empty value has
// to match an existing release just as 11 does.
TEST_F(LiberacaoPlanilhaTest, RowsAreWrittenByTheirOwnBlockOncePerChoice) {
    struct Caso {
        const char* nome;
        int tabela;         // the representative's table
        bool rede;
        QString liberado1, liberado2;
        QStringList gravadas;
    };
    // The expected text carries the second price, and there is one entry: 94 or 93 has replaced
    // 95. With the band up to 10 %, discounts of 5 to 7 % pass without marking the release as out
    // of band.
    const Caso casos[] = {
        {"with condition, the second post updates", 21, false, QStringLiteral("95"), QStringLiteral("94"),
         {QStringLiteral("31:100/94//11/0")}},
        {"a unit table writes without condition and updates too", 22, false, QStringLiteral("95"), QStringLiteral("93"),
         {QStringLiteral("31:100/93///0")}},
        {"a released price of 0 writes nothing", 21, false, QStringLiteral("0"), {}, {}},
    };
    Faixa(1, 0, 10, "P");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.LIBERACAO_PRECO"));
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE"));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (%1, 702)").arg(c.tabela));
        // The old sheet goes before the next one opens, so that each case reads the
        // representative's new table and starts with no choice made.
        if (planilha) planilha->Free();
        AbrePlanilha();
        Escolhe();
        EXPECT_EQ(planilha->NumEdit4->Enabled(), c.tabela == 21);
        NovaLinha(QStringLiteral("1001"), c.liberado1);
        if (!c.liberado2.isEmpty()) NovaLinha(QStringLiteral("1001"), c.liberado2);
        EXPECT_EQ(Liberacoes(), c.gravadas);
        // The block must close its transaction in each case, including the one where a price of 0
        // leaves nothing to write.
        EXPECT_FALSE(Data_Base().InTransaction());
    }
}

// Quantity 25 gives a previous price of 93, stored together with the quantity. No band is set up
// here, so the release at 80 relies on the permission and is marked 1 as out of band.
TEST_F(LiberacaoPlanilhaTest, TheChainWritesTheQuantityEmpty) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (23, 702)"));
    Permissao(true);
    AbrePlanilha();
    Escolhe();
    EXPECT_EQ(planilha->DTVProdutoPESO_MINIMO->Caption(), QStringLiteral("Qtde Prevista"));
    NovaLinha(QStringLiteral("1003"), QStringLiteral("80"), QStringLiteral("25"));
    EXPECT_EQ(Liberacoes(), QStringList{QStringLiteral("33:93/80/25//1")});
    // With "Rede" the same release is written again, its quantity empty whatever was typed.
    UserClick(*planilha->CheckBox1);
    NovaLinha(QStringLiteral("1003"), QStringLiteral("85"), QStringLiteral("5"));
    // The quantity typed still does its work: 5 moves the previous price from 93 to 95, although
    // the stored quantity is empty. A single entry shows that the existing release was updated in
    // spite of the different quantity.
    EXPECT_EQ(Liberacoes(), QStringList{QStringLiteral("33:95/85///1")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT REDE FROM VELDA_VEN.LIBERACAO_PRECO")).toInt(), 1);
}

// With bands of type "P", in percent, and "V", in value, only the result of the last type counts.
// The cases are chosen so that the two types disagree, which makes it visible which one decides.
TEST_F(LiberacaoPlanilhaTest, TheGroupedBandsDecideOnTheLastTypeOnly) {
    Faixa(1, 0, 5, "P");
    Faixa(2, 0.1, 1, "V");
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (34, 1004, 'Cupim')"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (21, 34, 66.67)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (21, 33, 6.25)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 702)"));
    struct Caso {
        const char* nome;
        bool permite;
        QString codigo, liberado;
        QString mensagem;
        QStringList gravadas;
    };
    // From 66,67 to 64,67 is 3 %, inside the 5 % of "P", but 2,00 is above the limit of 1 of "V":
    // refused without the permission, marked 1 with it. From 6,25 to 5,75 is 8 %, beyond "P", but
    // 0,50 lies within "V": accepted and marked 0.
    const Caso casos[] = {
        {"3 % worth 2,00 without the permission", false, QStringLiteral("1004"), QStringLiteral("64,67"),
         QStringLiteral("Usuário não tem permissão de liberação de preço de R$ 64,6700"), {}},
        {"3 % worth 2,00 with it", true, QStringLiteral("1004"), QStringLiteral("64,67"), {},
         {QStringLiteral("34:66,67/64,67//11/1")}},
        {"8 % worth 0,50 passes", false, QStringLiteral("1003"), QStringLiteral("5,75"), {},
         {QStringLiteral("33:6,25/5,75//11/0")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.LIBERACAO_PRECO"));
        Permissao(c.permite);
        if (planilha) planilha->Free();
        AbrePlanilha();
        Escolhe();
        // The header may have recorded texts of its own; from here on the first one is the answer
        // to the posted row.
        dialogs.ClearCalls();
        NovaLinha(c.codigo, c.liberado);
        EXPECT_EQ(dialogs.Texts().mid(0, 1), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(Liberacoes(), c.gravadas);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs.Calls().front().type, ui::mtWarning);
            EXPECT_NE(planilha->Q_Produtos.State(), data::dsBrowse);  // the row stays in edit
            // The refused row is still being edited, so it is cancelled before the next case frees
            // the sheet.
            planilha->Q_Produtos.Cancel();
        }
    }
}

// Default products appear in the grid without being typed and cannot be removed there. The button
// follows the current row, so each check comes after moving to the row in question.
TEST_F(LiberacaoPlanilhaTest, DefaultRowsStayAndOtherRowsAreDeletedAfterTheQuestion) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 702)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.LIBERACAO_PRECO_PRODUTO VALUES (1, 32, 1002)"));
    // Releasing product 1001 at 90 instead of 100 is a discount of 10 % with no band set up, so
    // the permission is needed for the row to be written.
    Permissao(true);
    AbrePlanilha();
    Escolhe();
    NovaLinha(QStringLiteral("1001"), QStringLiteral("90"));
    // Rows: 1001 (released, not default), 1002 (default with its table price).
    data::Query& P = planilha->Q_Produtos;
    ASSERT_EQ(P.RecordCount(), 2);
    ASSERT_TRUE(P.Locate(QStringLiteral("CODIGO_PRODUTO"), 1002));
    EXPECT_EQ(P.FieldByName(QStringLiteral("PRECO_ANTERIOR"))->AsFloat(), 20);
    EXPECT_FALSE(planilha->B_Exclui->Enabled());
    EXPECT_TRUE(planilha->RenderToPng(Png(QStringLiteral("TF_LiberacaoPrecoProduto"))));
    ASSERT_TRUE(P.Locate(QStringLiteral("CODIGO_PRODUTO"), 1001));
    EXPECT_TRUE(planilha->B_Exclui->Enabled());
    // First "No", which must keep the release, then "Yes", which must delete it both from the
    // database and from the grid. What remains is the row of the default product.
    dialogs.Answer(ui::mrNo);
    ASSERT_TRUE(UserClick(*planilha->B_Exclui));
    EXPECT_EQ(Liberacoes().size(), 1);
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(UserClick(*planilha->B_Exclui));
    EXPECT_EQ(dialogs.Texts(), (QStringList{QStringLiteral("Deseja excluir registro?"), QStringLiteral("Deseja excluir registro?")}));
    EXPECT_TRUE(Liberacoes().isEmpty());
    EXPECT_EQ(P.RecordCount(), 1);
}

// The code is refused as soon as its cell is left, and the row goes with it. The sheet is then
// back in browse state, so NovaLinha returns before typing the price of 10.
TEST_F(LiberacaoPlanilhaTest, AnUnknownProductIsRefusedAndItsRowDiscarded) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 702)"));
    AbrePlanilha();
    Escolhe();
    dialogs.ClearCalls();
    NovaLinha(QStringLiteral("9999"), QStringLiteral("10"));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Produto não encontrado!")});
    EXPECT_EQ(dialogs.Calls().front().type, ui::mtError);
    EXPECT_EQ(planilha->Q_Produtos.State(), data::dsBrowse);
    EXPECT_EQ(planilha->Q_Produtos.RecordCount(), 0);
    EXPECT_TRUE(Liberacoes().isEmpty());
}

// The screen of default products is opened twice: once to add a product and refuse its deletion,
// once to confirm it. The check of the database between the two shows that "No" left the row in
// place.
TEST_F(LiberacaoPlanilhaTest, TheDefaultProductsScreenAddsAndDeletes) {
    AbrePlanilha();
    // Starts at -1, a count no screen can give, so a handler that did not run is noticed.
    int linhasVistas = -1;
    dialogs.OnModal(QStringLiteral("TF_LiberacaoPrecoProdutoPadrao"), [&](ui::Form& f) {
        auto& padrao = static_cast<TF_LiberacaoPrecoProdutoPadrao&>(f);
        EXPECT_EQ(padrao.Caption(), QStringLiteral("Produtos Padrão"));
        // The lookup opens from the add button of this screen, so its handler is registered here,
        // before the click. It accepts product 1002 as the current row.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            EXPECT_TRUE(F_PesquisaGlobal5->Query->Locate(QStringLiteral("Código"), 1002));
            return ui::mrOk;
        });
        UserClick(*padrao.B_Adiciona);
        linhasVistas = padrao.Q_Produtos.RecordCount();
        EXPECT_TRUE(padrao.RenderToPng(Png(QStringLiteral("TF_LiberacaoPrecoProdutoPadrao"))));
        dialogs.Answer(ui::mrNo);
        UserClick(*padrao.B_Exclui);
        return ui::mrOk;
    });
    ASSERT_TRUE(UserClick(*planilha->b_produtos));
    EXPECT_EQ(linhasVistas, 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ID_LIBERACAO_PRECO_PRODUTO || '/' || SEQUENCIAL_PRODUTO || '/' || CODIGO_PRODUTO "
                                   "FROM VELDA_VEN.LIBERACAO_PRECO_PRODUTO"))
                  .toString(),
              QStringLiteral("1/32/1002"));
    dialogs.OnModal(QStringLiteral("TF_LiberacaoPrecoProdutoPadrao"), [&](ui::Form& f) {
        dialogs.Answer(ui::mrYes);
        UserClick(*static_cast<TF_LiberacaoPrecoProdutoPadrao&>(f).B_Exclui);
        return ui::mrOk;
    });
    ASSERT_TRUE(UserClick(*planilha->b_produtos));
    EXPECT_EQ(Conta(QStringLiteral("VELDA_VEN.LIBERACAO_PRECO_PRODUTO")), 0);
    // One question for each attempt, the refused and the confirmed; an error message from adding
    // the product would make this list longer.
    EXPECT_EQ(dialogs.Texts(), (QStringList{QStringLiteral("Deseja excluir registro?"), QStringLiteral("Deseja excluir registro?")}));
}

// The default product supplies a row to click on without typing one. The text belongs to column 5
// alone and must disappear when the focus moves to column 4.
TEST_F(LiberacaoPlanilhaTest, TheBottomLineExplainsTheForcedSaleColumnWhileItIsFocused) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 702)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.LIBERACAO_PRECO_PRODUTO VALUES (1, 32, 1002)"));
    AbrePlanilha();
    Escolhe();
    EXPECT_TRUE(planilha->lblRodape->Caption().isEmpty());
    ui::GridCore& g = *planilha->DTVProduto->Core();
    ASSERT_TRUE(ui::testing::UserClickCell(g, 0, 5));
    EXPECT_EQ(planilha->lblRodape->Caption(),
              QStringLiteral("* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar "
                             "bloqueada na tabela de preço"));
    ASSERT_TRUE(ui::testing::UserClickCell(g, 0, 4));
    EXPECT_TRUE(planilha->lblRodape->Caption().isEmpty());
}

// Execute is not clicked here: Enter in the commission, column 7, must by itself post the row and
// open the next one, with the focus back on the code, so that rows can be typed one after the
// other.
TEST_F(LiberacaoPlanilhaTest, EnterAfterTheCommissionOfANewRowPostsItAndStartsTheNext) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (21, 702)"));
    Faixa(1, 0, 10, "P");
    AbrePlanilha();
    Escolhe();
    ui::GridCore& g = *planilha->DTVProduto->Core();
    ASSERT_TRUE(ui::testing::UserClickNewItemRow(g));
    const int linha = planilha->DTVProduto->Controller.FocusedRowIndex();
    ASSERT_TRUE(ui::testing::UserTypeInCell(g, linha, 0, QStringLiteral("1001")));
    ASSERT_TRUE(ui::testing::UserTypeInCell(g, linha, 4, QStringLiteral("95")));
    ASSERT_TRUE(ui::testing::UserTypeInCell(g, linha, 7, QStringLiteral("2,5")));  // ended by Enter
    // Gives the grid the chance to handle its pending messages before the results are read.
    ui::Application::Instance().ProcessMessages();
    EXPECT_EQ(Liberacoes(), QStringList{QStringLiteral("31:100/95//11/0")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COMISSAO FROM VELDA_VEN.LIBERACAO_PRECO")).toDouble(), 2.5);
    // The insert state belongs to the next, still empty row, as the typed one is already in the
    // database. That empty row is cancelled at the end, before the sheet is freed.
    EXPECT_EQ(planilha->Q_Produtos.State(), data::dsInsert);
    EXPECT_EQ(planilha->DTVProduto->Controller.FocusedColumn(), planilha->DTVProdutoCODIGO_PRODUTO);
    planilha->Q_Produtos.Cancel();
}

// An inactive entity must leave no trace of a choice: both internal codes stay 0, the focus
// returns to the editor, and the add button stays disabled.
TEST_F(LiberacaoPlanilhaTest, AnInactiveAgentOrClientIsRefusedAndNothingIsChosen) {
    struct Caso {
        const char* nome;
        int entidade;
        // A pointer to the member and not to the editor itself, because the sheet is created anew
        // for each case and its editors with it.
        ui::NumEdit* TF_LiberacaoPrecoProduto::*edit;
        QString codigo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"agent", 904, &TF_LiberacaoPrecoProduto::NumEdit1, QStringLiteral("602"),
         QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"client", 902, &TF_LiberacaoPrecoProduto::NumEdit2, QStringLiteral("502"),
         QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Sets every entity in one statement, so the one made inactive by the previous case is
        // active again and only the current one is refused.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET ATIVA = CASE WHEN ID_ENTIDADE = %1 THEN 0 ELSE 1 END").arg(c.entidade));
        if (planilha) planilha->Free();
        AbrePlanilha();
        dialogs.ClearCalls();
        Digita(*(planilha->*c.edit), c.codigo);
        UserFocus(*planilha->DataInicial);
        ASSERT_FALSE(dialogs.Calls().empty());
        EXPECT_EQ(dialogs.Calls().front().text, c.mensagem);
        EXPECT_EQ(dialogs.Calls().front().type, ui::mtError);
        EXPECT_EQ(planilha->v_codigo_representante, 0);
        EXPECT_EQ(planilha->v_codigo_cliente, 0);
        EXPECT_TRUE((planilha->*c.edit)->Focused());
        EXPECT_FALSE(planilha->B_Adiciona->Enabled());
    }
}

}  // namespace
