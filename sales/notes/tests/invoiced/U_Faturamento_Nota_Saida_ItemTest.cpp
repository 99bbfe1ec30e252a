// Invoiced-note items: adding an item through the category lookup (its ICMS group, audit lines and
// totals), the item total, the weighings and their check against the quantity, the weight block of
// METODO_B and the deletion that gives distributed order batches back.

#include <QDir>

#include "core/C_DetailGrid2.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida_Item.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

// Note 22 (5012, order 78, 250,00) of the "FRIG" list 123 is open for changes; its client 1001 lives in
// "MS" (region "CO"). Product 101 belongs to ICMS group 3, whose rule for category 1 and region "CO"
// gives 12 % and nature 5101; product 102 ("ACEM") belongs to group 4, which has no rule. Order 78
// sells product 101.
class ItemNotaSaida : public NotaFaturadaTeste {
  protected:
    // Runs after the base fixture's own SetUp, since the statements here change rows that it has
    // already put in place (note 22, product 101). The commit at the end closes the extra data
    // before any window is opened.
    void SetUp() override {
        NotaFaturadaTeste::SetUp();
        // The lookup form is created without an owner and held by the fixture; the global only
        // points at it. It has to be set before a test clicks a button that opens a lookup.
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal = pesquisa.get();
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 'CO')");
        Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (3, 30, 'CARNES')");
        Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (4, 40, 'OSSOS')");
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, ALIQUOTA, "
            "REDUCAO, CODIGO_NATUREZA_OPERACAO) VALUES (3, 'CO', 1, 12, NULL, 5101)");
        Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 3, CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 101");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS) "
            "VALUES (102, '102', 'ACEM', 4)");
        // This order item limits the product lookup to 101, and it is also the parent to which the
        // deletion test attaches its distributed batch.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1, 78, 101)");
        conexao->commit();
    }
    // The base fixture is taken down while the lookup form still exists. The global is then
    // cleared before the form is destroyed, so it is not left pointing at a deleted object.
    void TearDown() override {
        NotaFaturadaTeste::TearDown();
        F_PesquisaGlobal = nullptr;
        pesquisa.reset();
    }
    // Answers the next lookup with the row whose column `coluna` reads `valor` (the rows offered are
    // kept in `oferecidas`).
    void EscolheNaPesquisa(const QString& coluna, const QString& valor) {
        // Registers a handler that runs when the lookup opens, so it has to be called before the
        // click or key that opens it. Column and value are captured by copy because the handler
        // outlives this call.
        dialogs.OnModal("TF_PesquisaGlobal", [this, coluna, valor](ui::Form&) {
            data::Query& q = *pesquisa->Query;
            oferecidas.clear();
            // Reading every row leaves the query at its end; the Locate that follows puts it on
            // the wanted row. A value that was not offered becomes a cancel, so the test goes on
            // with nothing chosen instead of with a wrong row.
            for (q.First(); !q.Eof(); q.Next()) oferecidas << q.FieldByName(coluna)->AsString();
            return q.Locate(coluna, valor) ? int(ui::mrOk) : int(ui::mrCancel);
        });
    }
    // Leaves the edit with the text typed, as Tab would.
    static void Digita(ui::DBEdit* edit, ui::Control* proximo, const QString& texto) {
        // Selecting everything first makes the typed text replace the old value. Moving the focus
        // to the other control is what makes the edit lose it, so `proximo` must be a different
        // control that can take the focus.
        ui::testing::UserFocus(*edit);
        edit->SelectAll();
        ui::testing::UserType(*edit, texto);
        ui::testing::UserFocus(*proximo);
    }
    // The end of the event a button ran in: a close it asked for happens (or its check keeps the dialog).
    static void FimDoEvento(ui::Form& f) {
        // A button's click sets the modal result but does not end the dialog here. With mrNone
        // nothing asked to close, and the form is left alone; otherwise the close check runs and
        // may keep the dialog open, which callers read afterwards through Modal().
        if (f.Modal() && f.ModalResult() != ui::mrNone) ui::Application::Instance().Guard([&] { f.CheckModalClose(); });
    }
    // The item dialog's next opening runs `corpo`; a dialog it did not close is left without saving.
    void NoItem(const std::function<void(TF_Faturamento_Nota_Saida_Item&)>& corpo) {
        // Must be registered before the click that opens the item dialog. The body may finish with
        // a click on a closing button without completing the close itself: the FimDoEvento after
        // it does that, and does nothing if the body already did.
        dialogs.OnModal("TF_Faturamento_Nota_Saida_Item", [this, corpo](ui::Form& f) {
            auto& item = static_cast<TF_Faturamento_Nota_Saida_Item&>(f);
            corpo(item);
            FimDoEvento(item);
            if (item.Modal()) {
                // A changed record makes the close ask whether to save, so a "No" is queued just
                // for that case. Queued without need, the answer could be taken by a later
                // question.
                if (item.MainTable->UpdatesPending() || RegistroAlterado(item.MainTable)) dialogs.Answer(ui::mrNo);
                ui::testing::UserClick(*item.B_Sair);
                FimDoEvento(item);
            }
            // Reached when the close check refused, for example because the weighings disagree
            // with the quantity. Cancelling the edit and aborting ends the dialog anyway, so a
            // refused item cannot leave the test stuck in a modal form.
            if (item.Modal()) {
                detalhe::CancelaEdicao(item.MainTable);
                item.AbortModal(ui::mrCancel);
            }
            return int(ui::mrNone);
        });
    }
    // Joins action and text with a blank, so the expected lines begin with "insert ", "update " or
    // "delete ". Tests that loop over cases empty the log first, otherwise index 0 would show an
    // earlier case's line.
    QStringList Auditoria() {
        QStringList linhas;
        auto q = AbreConsulta(QStringLiteral("SELECT ACTION || ' ' || OBSERVACAO LINHA FROM VELDA.LOG_VELDA "
                                             "WHERE FORM = 'F_Faturamento_Nota_Saida' ORDER BY ROWID"));
        for (; !q->Eof(); q->Next()) linhas << q->FieldByName(QStringLiteral("LINHA"))->AsString();
        return linhas;
    }
    // An invalid or null value converts to 0, so a count that could not be read looks the same as
    // no rows.
    int Contagem(const QString& sql) { return Valor(sql).toInt(); }
    // Reads the note's open dataset, not the table, so it shows what the screen holds at that
    // moment. Use it while the note's dialog is open.
    QString CampoNota(const char* campo) { return F_Nota_Faturada->Q_Nota_Fiscal.FieldByName(QLatin1String(campo))->AsString(); }

    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    // Holds the values of the searched column from the latest lookup; each lookup handled by
    // EscolheNaPesquisa empties it first.
    QStringList oferecidas;
};

// Choosing the category on the note leads straight into the item dialog, so both handlers are set
// before the one click on b_categoria. Product 101 finds the rule of group 3 and is stored with 12
// % and nature 5101. Product 102 is refused on saving, and its dialog stays open in insert state.
TEST_F(ItemNotaSaida, AnItemChosenThroughTheCategoryTakesItsIcmsGroupOrIsRefused) {
    struct Caso {
        const char* nome;
        const char* produto;
        const char* mensagem;  // nullptr: stored
    };
    const Caso casos[] = {
        {"grupo com regra", "101", nullptr},
        {"grupo sem regra para a categoria e a região", "102", "Grupo Icms não encontrado para o produto!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Items created by the dialog have ids from 100000 up, while the seeded ones are below.
        // Deleting that range and the log returns the note to its single seeded item before each
        // case.
        Sql("DELETE FROM VELDA.LOG_VELDA");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO >= 100000");
        conexao->commit();
        // A zizevidi list without distributed batches: the header is changed through its lookups.
        if (!faturamento) Faturamento(123, 1, 1);
        // Declared outside the callbacks because the results are judged after both dialogs are
        // gone.
        std::vector<ui::DialogCall> mensagens;
        bool fechou = false;
        AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
            EXPECT_TRUE(d.b_categoria->Enabled());
            EscolheNaPesquisa(QStringLiteral("Código"), QStringLiteral("1"));
            NoItem([&](TF_Faturamento_Nota_Saida_Item& item) {
                EXPECT_EQ(item.Caption(), "Detalhes Item");
                EXPECT_TRUE(item.DBE_Codigo_Produto->Enabled());
                EXPECT_FALSE(item.DBE_Desconto->Visible());
                Digita(item.DBE_Codigo_Produto, item.DBE_Quantidade, QString::fromUtf8(c.produto));
                Digita(item.DBE_Quantidade, item.DBE_Valor_Unitario, QStringLiteral("3"));
                Digita(item.DBE_Valor_Unitario, item.DBE_Peso, QStringLiteral("20"));
                // The weight is the last field, so the focus goes back to the quantity; without
                // that move the weight edit would still hold the focus when the save is clicked.
                Digita(item.DBE_Peso, item.DBE_Quantidade, QStringLiteral("30"));
                // Drops whatever was shown while typing, so that the list read after the click
                // holds the messages of the save alone.
                dialogs.ClearCalls();
                ui::testing::UserClick(*item.B_Grava);
                // Copied before the close is carried out, so a question asked by the close itself
                // would not be counted as a message of the save.
                mensagens = dialogs.CallsOf(ui::DialogKind::MessageDlg);
                FimDoEvento(item);
                fechou = !item.Modal();
                if (!fechou) {
                    EXPECT_EQ(d.Q_Item_Saida.State(), data::dsInsert);
                }
            });
            ui::testing::UserClick(*d.b_categoria);
            EXPECT_EQ(CampoNota("DESCRICAO_CATEGORIA"), "VENDA");
        });
        if (c.mensagem) {
            // An ASSERT, because the next checks index the first message and would read past an
            // empty list.
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(mensagens[0].type, ui::mtInformation);
            EXPECT_FALSE(fechou);
            // The one row left is the note's seeded item: the refused one did not reach the table.
            EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 22"), 1);
        } else {
            EXPECT_TRUE(mensagens.empty());
            EXPECT_TRUE(fechou);
            auto q = AbreConsulta(QStringLiteral("SELECT * FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 22 "
                                                 "AND ID_ITEM_SAIDA_PRODUTO >= 100000"));
            ASSERT_EQ(q->RecordCount(), 1);
            // The rate and the nature come from the rule, the other values from typing. The rule's
            // REDUCAO is NULL and the item's reduction is expected to read as 0.
            const std::pair<const char*, double> esperados[] = {
                {"SEQUENCIAL_PRODUTO", 101}, {"QUANTIDADE", 3},          {"VALOR_UNITARIO", 20},
                {"PESO", 30},                {"ALIQUOTA_ICMS", 12},      {"ALIQUOTA_REDUCAO", 0},
                {"CODIGO_NATUREZA_OPERACAO", 5101}, {"VALOR_UNITARIO_PAUTA", 0}};
            for (const auto& [campo, valor] : esperados)
                EXPECT_DOUBLE_EQ(q->FieldByName(QLatin1String(campo))->AsFloat(), valor) << campo;
            EXPECT_EQ(q->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString(), "P");
        }
        // The insert line is expected in both cases, the refused one included, so it does not
        // depend on the item being stored. The update line marked "[Gravação]" appears only for
        // the stored item.
        const QStringList auditoria = Auditoria();
        ASSERT_FALSE(auditoria.isEmpty());
        EXPECT_EQ(auditoria[0],
                  "insert (Inclusão - Itens NF) - Nota Saída: 5012 - Valor Total: 250 - Usuário: FATURISTA - Data: 02/03/2026");
        EXPECT_EQ(auditoria.size(), c.mensagem ? 1 : 2);
        if (!c.mensagem) {
            // Ids start at 100000, so "1000" fixes the beginning and leaves the last digits open:
            // the case does not depend on how many ids were used before it.
            EXPECT_TRUE(auditoria[1].startsWith("update (Alteração - Itens NF [Gravação]) - ID Item Saida Produto: 1000"))
                << auditoria[1].toStdString();
        }
    }
}

// All cases have price 10, quantity 3, typed weight 12,5 and a 10 % discount. By weight in the
// "FRIG" company the total is 12,5 x 10 = 125 less 12,50, giving 112,50. By unit, or in the "OUTR"
// company even with type "P", it is 3 x 10 = 30 less 3, giving 27,00.
TEST_F(ItemNotaSaida, TheItemTotalUsesTheWeightOnlyForFrigItemsByWeight) {
    struct Caso {
        const char* nome;
        int romaneio, empresa, nota, item;
        const char* tipo;
        int escolhaRadio;  // -1: untouched
        const char* total;
    };
    const Caso casos[] = {
        {"FRIG, por peso", 123, 1, 22, 2, "P", -1, "112,50"},
        {"FRIG, unidade escolhida", 123, 1, 22, 2, "P", 1, "27,00"},
        {"OUTR, por peso", 124, 2, 12, 8, "P", -1, "27,00"},
    };
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) "
        "VALUES (8, 12, 101)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The stored weight of 1 differs from the 12,5 typed later, so a total still based on the
        // old weight (9,00) would be noticed.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 3, PESO = 1, VALOR_UNITARIO = 10, "
                           "DESCONTO = 10, TIPO_UNIDADE_MEDIDA = '%1' WHERE ID_ITEM_SAIDA_PRODUTO = %2")
                .arg(QLatin1String(c.tipo))
                .arg(c.item));
        conexao->commit();
        // A window left open by an earlier case still shows that case's list, so it is moved to
        // the list and company of this one.
        if (faturamento) EscolheRomaneio(c.romaneio, c.empresa);
        QString total;
        AbreNota(c.romaneio, c.empresa, c.nota, [&](TF_Faturamento_Nota_Saida& d) {
            NoItem([&](TF_Faturamento_Nota_Saida_Item& item) {
                // "FRIG" items leave the weighings out of sight and let the weight be typed as any field.
                const bool frig = c.empresa == 1;
                // Compares two conditions: the height must be 218 for "FRIG" and must be something
                // else for the other company.
                EXPECT_EQ(item.ClientHeight() == 218, frig);
                EXPECT_EQ(item.DBE_Peso->Color(), frig ? ui::clWindow : ui::clSilver);
                // An existing item keeps its product.
                EXPECT_FALSE(item.DBE_Codigo_Produto->Enabled());
                EXPECT_FALSE(item.b_produto->Enabled());
                Digita(item.DBE_Peso, item.DBE_Quantidade, QStringLiteral("12,5"));
                // Index 1 of the radio group is the unit choice. It is made after the weight is
                // typed, which shows that changing the type takes the weight out of the total
                // again.
                if (c.escolhaRadio >= 0) ui::testing::UserChooseItem(*item.DBRG_Tipo_Unidade, c.escolhaRadio);
                // Typed last, so the caption is read once weight, type and quantity have all been
                // entered.
                Digita(item.DBE_Quantidade, item.DBE_Valor_Unitario, QStringLiteral("3"));
                total = item.DBT_Valor_Total->Caption();
            });
            d.B_Modifica->Click();
        });
        EXPECT_EQ(total, QString::fromUtf8(c.total));
    }
}

// By unit the check counts the weighings: three of them fit a quantity of 3, whatever they weigh.
// By weight it adds them up: 6 + 4,0004 differs from 10 by 0,0004 and passes, while 6 + 4,001 is
// off by 0,001 and is refused. An item without weighings closes even with a quantity of 7.
TEST_F(ItemNotaSaida, WeighingsThatDoNotMatchTheQuantityKeepTheDialogOpen) {
    struct Caso {
        const char* nome;
        const char* tipo;
        double quantidade;
        std::vector<double> pesos;
        const char* mensagem;  // nullptr: closes
    };
    const Caso casos[] = {
        {"unidade, três pesagens, quantidade 2", "U", 2, {5, 5, 5},
         "O total de pesagens ( 3 ), não confere com a quantidade do item ( 2 ) !"},
        {"unidade, três pesagens, quantidade 3", "U", 3, {5, 5, 5}, nullptr},
        {"peso, 10,0004 contra 10", "P", 10, {6, 4.0004}, nullptr},
        {"peso, 10,001 contra 10", "P", 10, {6, 4.001},
         "O total de pesagens ( 10,001 ), não confere com a quantidade do item ( 10,000 ) !"},
        {"sem pesagens", "P", 7, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse the weighing ids from 1 up, so the previous rows have to go first.
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = %1, TIPO_UNIDADE_MEDIDA = '%2' "
                           "WHERE ID_ITEM_SAIDA_PRODUTO = 2")
                .arg(c.quantidade)
                .arg(QLatin1String(c.tipo)));
        // Serves as both the weighing's id and its lot, since %1 appears twice in the statement.
        int n = 0;
        for (double peso : c.pesos)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                               "ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (%1, 2, %1, %2)")
                    .arg(++n)
                    .arg(peso, 0, 'f', 4));
        conexao->commit();
        std::vector<ui::DialogCall> mensagens;
        bool fechou = false;
        data::TDataSetState estado = data::dsInactive;
        AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
            NoItem([&](TF_Faturamento_Nota_Saida_Item& item) {
                dialogs.ClearCalls();
                // The unit choice recomputes the total as the dialog opens: the close asks first.
                if (RegistroAlterado(&d.Q_Item_Saida)) dialogs.Answer(ui::mrNo);
                ui::testing::UserClick(*item.B_Sair);
                FimDoEvento(item);
                // The question about saving is a confirmation and may or may not appear, so it is
                // left out; what remains are the messages of the weighing check.
                for (const ui::DialogCall& m : dialogs.CallsOf(ui::DialogKind::MessageDlg))
                    if (m.type != ui::mtConfirmation) mensagens.push_back(m);
                // Result and state are taken inside the body, because NoItem afterwards forces a
                // refused dialog shut and cancels its edit.
                fechou = !item.Modal();
                estado = d.Q_Item_Saida.State();
            });
            d.B_Modifica->Click();
        });
        if (c.mensagem) {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(mensagens[0].type, ui::mtError);
            EXPECT_FALSE(fechou);
            EXPECT_EQ(estado, data::dsEdit);
        } else {
            // The text after << is evaluated only when the check fails, so the first message is
            // not read from an empty list.
            EXPECT_TRUE(mensagens.empty()) << mensagens[0].text.toStdString();
            EXPECT_TRUE(fechou);
        }
    }
}

// Follows the net weight from 100: correcting 10 to 12 adds the difference, 102; a new weighing of
// 7 gives 109; deleting the one of 12 leaves 97. Only the change counts, not the sum of the
// weighings, which is why the note may start at a weight unrelated to its 10 + 5.
TEST_F(ItemNotaSaida, AWeighingMovesTheNotesNetWeightByWhatItChanged) {
    // Company 2's note 12 (net weight 100) with an item weighed twice, 10 and 5.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = 100 WHERE SEQUENCIAL_NOTA_SAIDA = 12");
    // Quantity and weight are 15, the sum of the two weighings, so the item opens with weighings
    // that agree.
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (8, 12, 101, 15, 15, 10, 'P')");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) "
        "VALUES (801, 8, 1, 10)");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) "
        "VALUES (802, 8, 2, 5)");
    conexao->commit();
    // The net weight is read from the note's open dataset and the weighing from the table, which
    // tells apart a total changed on screen and a row already stored.
    auto liquido = [] { return F_Nota_Faturada->Q_Nota_Fiscal.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(); };
    auto pesoNoBanco = [this](int chave) {
        return Valor(QStringLiteral("SELECT PESO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = %1")
                         .arg(chave));
    };
    AbreNota(124, 2, 12, [&](TF_Faturamento_Nota_Saida& d) {
        NoItem([&](TF_Faturamento_Nota_Saida_Item& item) {
            // Rows and columns count from 0 and column 1 holds the weight, so cell (0, 1) is the
            // weight of the first weighing, 801.
            ui::GridCore& grade = *item.DBGrid_Lote->Core();
            EXPECT_TRUE(item.GB_Pesagens->Visible());
            EXPECT_EQ(item.Q_Item_Lote.RecordCount(), 2);
            EXPECT_TRUE(item.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Nota_Saida_Item.png")));
            // 10 corrected to 12: the note gains 2, and the weighing is stored at once.
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 0, 1));
            ui::testing::UserClick(*item.B_Modifica);
            ASSERT_TRUE(ui::testing::UserTypeInCell(grade, 0, 1, QStringLiteral("12")));
            // Moving to another row is what posts the edited one; the checks below would be too
            // early without it.
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 1, 1));
            EXPECT_DOUBLE_EQ(liquido(), 102);
            EXPECT_DOUBLE_EQ(pesoNoBanco(801).toDouble(), 12);
            // A new weighing of 7 adds its weight.
            ui::testing::UserClick(*item.B_Adiciona);
            // A failed ASSERT leaves this lambda only, so NoItem still gets to close the dialog.
            ASSERT_EQ(item.Q_Item_Lote.State(), data::dsInsert);
            ASSERT_TRUE(ui::testing::UserTypeInCell(grade, 2, 1, QStringLiteral("7")));
            // Has two effects: it posts the new row, and it makes the weighing of 12 current
            // again, the one the delete button then acts on.
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 0, 1));
            EXPECT_DOUBLE_EQ(liquido(), 109);
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = 8 "
                            "AND PESO = 7").toInt(),
                      1);
            // Deleting the weighing of 12 takes its weight away; "No" keeps it.
            dialogs.Answer(ui::mrNo);
            ui::testing::UserClick(*item.B_Exclui);
            EXPECT_DOUBLE_EQ(liquido(), 109);
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*item.B_Exclui);
            EXPECT_EQ(dialogs.LastMessage()->text, "Deseja excluir registro?");
            EXPECT_DOUBLE_EQ(liquido(), 97);
            // An invalid value means the query found no row: the weighing is gone from the table,
            // not merely from the grid.
            EXPECT_FALSE(pesoNoBanco(801).isValid());
            ui::testing::UserClick(*item.B_Sair);
        });
        d.B_Modifica->Click();
    });
}

// The item is deleted in every case; what differs is its batch. It is released on a "C" list of
// the "FRIG" company and on a "SOAP" list with zizevidi sales, but stays marked on a "C" list of
// an "OUTR" company and on a common "FRIG" list.
TEST_F(ItemNotaSaida, DeletingAnItemGivesBackItsDistributedBatchesOnZizevidiOrDistributedLists) {
    struct Caso {
        const char* nome;
        // Written to company 2 in every case, but it bears on the result only where `empresa` is
        // 2; the cases of company 1 are "FRIG" regardless.
        const char* ramo;  // of company 2
        int romaneio, empresa, nota, item, zizevidi;
        const char* distribuir;
        bool devolve;
    };
    const Caso casos[] = {
        {"FRIG, lista C", "OUTR", 123, 1, 22, 2, 0, "C", true},
        {"SOAP, lista com vendas zizevidi", "SOAP", 124, 2, 12, 8, 1, "N", true},
        {"OUTR, lista C", "OUTR", 124, 2, 12, 8, 0, "C", false},
        {"FRIG, lista comum", "OUTR", 123, 1, 22, 2, 0, "N", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("DELETE FROM VELDA.LOG_VELDA");
        // The batch rows refer to the items, so they are removed before the items.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO IN (2, 8)");
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1' WHERE CODIGO_EMPRESA = 2").arg(QLatin1String(c.ramo)));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (%1, %2, 101, 5, 5, 10)")
                .arg(c.item)
                .arg(c.nota));
        // Starts as distributed (1) and tied to the item. It is the table's only row, so the query
        // at the end of the case can read it without a filter.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_ITEM_PEDIDO_LOTE, DISTRIBUIDO, "
                           "ID_ITEM_SAIDA_PRODUTO) VALUES (1, 1, 1, %1)")
                .arg(c.item));
        conexao->commit();
        if (faturamento)
            EscolheRomaneio(c.romaneio, c.empresa, c.zizevidi, QLatin1String(c.distribuir));
        else
            Faturamento(c.romaneio, c.empresa, c.zizevidi, QLatin1String(c.distribuir));
        AbreNota(c.romaneio, c.empresa, c.nota, [&](TF_Faturamento_Nota_Saida& d) {
            // The confirmation is answered in advance, because the click does not return before
            // the question has been dealt with.
            dialogs.Answer(ui::mrYes);
            d.B_Exclui->Click();
        });
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = %1")
                            .arg(c.item))
                      .toInt(),
                  0);
        // Reads both columns as one text, with "-" for a null item: "0/-" is a released batch,
        // while "1/2" or "1/8" is one still tied to the item that was deleted.
        EXPECT_EQ(ValorTexto("SELECT DISTRIBUIDO || '/' || NVL(TO_CHAR(ID_ITEM_SAIDA_PRODUTO), '-') FROM VELDA_VEN.ITEM_PEDIDO_LOTE"),
                  c.devolve ? QStringLiteral("0/-") : QStringLiteral("1/%1").arg(c.item));
        const QStringList auditoria = Auditoria();
        ASSERT_FALSE(auditoria.isEmpty());
        // The "[Antes]" line carries the item's own quantity and weight. The comparison stops at
        // "Total: ", so the total's value is not checked.
        EXPECT_TRUE(auditoria[0].startsWith(QStringLiteral("delete (Exclusão - Itens NF [Antes]) - ID Item Saida Produto: %1 - "
                                                           "Quantidade: 5 - Peso: 5 - Total: ")
                                                .arg(c.item)))
            << auditoria[0].toStdString();
    }
}

// Under METODO_B a new item opens by unit with weight 0, and storing it fills the note's weights
// in the database. The 4 units typed add 4 x 26 = 104 kg to the gross weight, which makes 234 with
// the item already there. Under METODO_A the item opens by weight and both note weights stay null.
TEST_F(ItemNotaSaida, UnderMethodBANewItemStartsByUnitAndTheDatabaseWeighsTheNote) {
    struct Caso {
        const char* nome;
        const char* metodo;
        const char* tipoInicial;
        bool pesoZero;
        // An invalid QVariant marks the method that must leave the weights alone, and it also
        // selects which checks run.
        QVariant liquido, bruto;  // in the database afterwards
    };
    const Caso casos[] = {
        {"METODO_B", "METODO_B", "U", true, 480.0, 234.0},
        {"outro método", "METODO_A", "P", false, QVariant(), QVariant()},
    };
    Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_BRUTO = 26 WHERE SEQUENCIAL_PRODUTO = 101");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // From the second case on the window is already open, so the new method has to take effect
        // without it being opened again.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(QLatin1String(c.metodo)));
        // Cleared for each case, otherwise the weights computed under METODO_B would still be
        // there when METODO_A is checked for null.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = NULL, PESO_BRUTO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO >= 100000");
        conexao->commit();
        if (!faturamento) Faturamento(123, 1, 1);
        QString tipo;
        QVariant peso;
        AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
            EscolheNaPesquisa(QStringLiteral("Código"), QStringLiteral("1"));
            NoItem([&](TF_Faturamento_Nota_Saida_Item& item) {
                // Type and weight are taken before anything is typed, so they are the values the
                // dialog itself gave the new item.
                tipo = d.Q_Item_Saida.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString();
                peso = d.Q_Item_Saida.FieldByName(QStringLiteral("PESO"))->Value();
                Digita(item.DBE_Codigo_Produto, item.DBE_Quantidade, QStringLiteral("101"));
                Digita(item.DBE_Quantidade, item.DBE_Valor_Unitario, QStringLiteral("4"));
                Digita(item.DBE_Valor_Unitario, item.DBE_Quantidade, QStringLiteral("10"));
                ui::testing::UserClick(*item.B_Grava);
            });
            ui::testing::UserClick(*d.b_categoria);
            if (c.liquido.isValid()) {
                // Checked before the note's dialog closes: the open dataset must already show the
                // gross weight, not just the table.
                EXPECT_DOUBLE_EQ(F_Nota_Faturada->Q_Nota_Fiscal.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat(),
                                 c.bruto.toDouble());
            }
        });
        EXPECT_EQ(tipo, QString::fromUtf8(c.tipoInicial));
        // A null weight does not count as zero, so METODO_B must really have set 0 and not left
        // the field empty.
        EXPECT_EQ(peso.isValid() && !peso.isNull() && peso.toDouble() == 0, c.pesoZero);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO >= 100000").toInt(), 1);
        const QVariant liquido = Valor("SELECT PESO_LIQUIDO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        const QVariant bruto = Valor("SELECT PESO_BRUTO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        if (c.liquido.isValid()) {
            EXPECT_DOUBLE_EQ(liquido.toDouble(), c.liquido.toDouble());
            EXPECT_DOUBLE_EQ(bruto.toDouble(), c.bruto.toDouble());
        } else {
            EXPECT_TRUE(!liquido.isValid() || liquido.isNull());
            EXPECT_TRUE(!bruto.isValid() || bruto.isNull());
        }
        // Deleting the new item weighs the note again without it (4 x 26 kg less gross weight).
        AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
            // The new item is expected in the second row, after the seeded one. The id check that
            // follows stops the test before the delete if the seeded item is current instead.
            ASSERT_TRUE(ui::testing::UserClickCell(*d.DBGrid_Itens->Core(), 1, 0));
            ASSERT_GE(d.Q_Item_Saida.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsInteger(), 100000);
            dialogs.Answer(ui::mrYes);
            d.B_Exclui->Click();
        });
        const QVariant brutoDepois = Valor("SELECT PESO_BRUTO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        if (c.liquido.isValid()) {
            // 234 less the 104 kg of the deleted item.
            EXPECT_DOUBLE_EQ(brutoDepois.toDouble(), 130);
        } else {
            EXPECT_TRUE(!brutoDepois.isValid() || brutoDepois.isNull());
        }
    }
}

// Order 78 sells product 101 alone, so METODO_A offers just that one, while METODO_C also offers
// 102. In both cases 101 is picked, and its code and description must reach the item.
TEST_F(ItemNotaSaida, TheProductLookupOffersTheOrdersProductsUnlessMethodC) {
    struct Caso {
        const char* nome;
        const char* metodo;
        QStringList oferecidos;
    };
    const Caso casos[] = {
        {"produtos do pedido", "METODO_A", {"101"}},
        {"METODO_C: todos os produtos", "METODO_C", {"101", "102"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(QLatin1String(c.metodo)));
        conexao->commit();
        if (!faturamento) Faturamento(123, 1, 1);
        QString codigo, descricao;
        AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
            EscolheNaPesquisa(QStringLiteral("Código"), QStringLiteral("1"));
            NoItem([&](TF_Faturamento_Nota_Saida_Item& item) {
                // Registered once the item dialog is open, when the category lookup has already
                // used the first handler. This second lookup also replaces the categories kept in
                // `oferecidas` with the product codes checked below.
                EscolheNaPesquisa(QStringLiteral("Código"), QStringLiteral("101"));
                // F3 in the product code runs the lookup.
                ui::testing::UserFocus(*item.DBE_Codigo_Produto);
                ui::testing::PressKey(*item.DBE_Codigo_Produto, Qt::Key_F3);
                codigo = d.Q_Item_Saida.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
                descricao = item.DBT_Descricao_Produto->Caption();
            });
            ui::testing::UserClick(*d.b_categoria);
        });
        QStringList oferecidos = oferecidas;
        // Sorted so that the order of the lookup's rows does not matter; the expected lists must
        // therefore be written in sorted order.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, c.oferecidos);
        EXPECT_EQ(codigo, "101");
        EXPECT_EQ(descricao, "TRASEIRO C/ OSSO");
    }
}

// Clicks B_Novo twice. The first finds 2 weighings against 3 units and changes nothing; the second
// comes after a third weighing has been typed and must post it before counting, or it would be
// refused as well.
TEST_F(ItemNotaSaida, NovoStoresTheItemAfterItsWeighingsAgreeAndStartsAnother) {
    // Item 2 of note 22, by unit, has two weighings for a quantity of 3.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 3, TIPO_UNIDADE_MEDIDA = 'U', CODIGO_NATUREZA_OPERACAO = 5101, "
        "ALIQUOTA_ICMS = 12, ALIQUOTA_REDUCAO = 0 WHERE ID_ITEM_SAIDA_PRODUTO = 2");
    for (int n : {1, 2})
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
                           "ID_LOTE, PESO) VALUES (%1, 2, %1, 5)")
                .arg(n));
    conexao->commit();
    std::vector<ui::DialogCall> recusa;
    data::TDataSetState depois = data::dsInactive;
    QVariant novoId;
    AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
        NoItem([&](TF_Faturamento_Nota_Saida_Item& item) {
            // Two weighings against 3 units: refused, the item stays in edit.
            dialogs.ClearCalls();
            ui::testing::UserClick(*item.B_Novo);
            // Copied now, because the second click must not add to the messages judged as the
            // refusal.
            recusa = dialogs.CallsOf(ui::DialogKind::MessageDlg);
            EXPECT_EQ(d.Q_Item_Saida.State(), data::dsEdit);
            // The third weighing, typed and still unposted, is posted first; then the item is stored
            // and a new one starts.
            ui::testing::UserClick(*item.B_Adiciona);
            ASSERT_TRUE(ui::testing::UserTypeInCell(*item.DBGrid_Lote->Core(), 2, 1, QStringLiteral("5")));
            ui::testing::UserClick(*item.B_Novo);
            depois = d.Q_Item_Saida.State();
            // The new item already has its id when the insert starts, before anything is saved.
            novoId = d.Q_Item_Saida.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->Value();
        });
        d.B_Modifica->Click();
    });
    ASSERT_EQ(recusa.size(), 1u);
    EXPECT_EQ(recusa[0].text, "O total de pesagens ( 2 ), não confere com a quantidade do item ( 3 ) !");
    EXPECT_EQ(depois, data::dsInsert);
    EXPECT_GE(novoId.toInt(), 100000);
    // Three rows show that the weighing still being typed was posted and not dropped.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = 2").toInt(), 3);
    // NoItem leaves the newly started item without saving, so no row with a generated id may
    // remain.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO >= 100000").toInt(), 0);
}

}  // namespace
