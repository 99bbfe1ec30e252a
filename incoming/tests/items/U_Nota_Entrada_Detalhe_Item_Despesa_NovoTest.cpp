// The expense distribution dialog as the item screen opens it: the free trip expenses of the
// invoice's supplier, the search bar with its bound value, the selection buttons with the chosen total,
// and the save that turns the chosen expenses into the item's cost lines in one go.

#include <QDir>
#include <memory>

// The controls before the test driver, whose declarations name them.
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"

using namespace ui::testing;

namespace {

// The eight seeded expenses let each reason for leaving one out be seen alone, and the item row
// supplies the note, material and warehouse that the cost lines are expected to carry.
class DespesaItem : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Account 28652 repeats number 3101 in company 2, so only the company tells it from 28650.
        // Account 28651 has no commitment row, and the second vehicle's name holds an apostrophe
        // for the search test.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
                 "VALUES (28650, 1, 3101, 'COMBUSTIVEIS')",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
                 "VALUES (28651, 1, 3102, 'PEDAGIOS')",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
                 "VALUES (28652, 2, 3101, 'COMBUSTIVEIS FILIAL')",
                 "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_CONTA_CONTABIL) VALUES (28650, "
                 "'DESPESAS COM FROTA', 28650)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (28650, 'FROTA PROPRIA')",
                 "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (28650, 'V1', 'CAMINHAO VOLVO')",
                 "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (28651, 'V2', 'CAMINHAO D''ORO')",
                 "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (28650, 28650, 28650, 3)",
             })
            Sql(QString::fromUtf8(s));
        // Five free expenses of the supplier in company 1, then one already booked, one in another
        // company's account and one of another supplier.
        const char* despesas[] = {
            "28650, 28612, 28650, 40, 10, 28650, 28650, 28650, NULL",
            "28651, 28120, 28650, 0, 20, 28651, 28651, 28650, NULL",
            "28652, 28633, 28650, 0, 30, 28650, 28650, NULL, NULL",
            "28653, 28641, 28650, 0, 40, 28651, 28651, NULL, NULL",
            "28654, 28655, 28650, 0, 50, 28650, 28650, 28650, NULL",
            "28655, 28612, 28650, 0, 60, 28650, 28650, 28650, 999",
            "28656, 28612, 28650, 0, 70, 28650, 28652, 28650, NULL",
            "28657, 28612, 28699, 0, 80, 28650, 28650, 28650, NULL",
        };
        // The values follow the column list: expense, trip, supplier, quantity, value, vehicle,
        // account, cost object, cost line. The first string is thus expense 28650 of trip 28612,
        // with quantity 40 and value 10, not tied to a cost line yet.
        for (const char* d : despesas)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, "
                               "CODIGO_FORNECEDOR, QUANTIDADE, DESPESA_VALOR, ID_BEM, CODIGO_CONTA_CONTABIL, "
                               "CODIGO_OBJETO_CUSTO, ID_OBJETO_CUSTO_ITEM_ENTRADA) VALUES (%1)")
                    .arg(QLatin1String(d)));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = item.get();
        qItem = std::make_unique<data::Query>(&Data_Base());
        // The saved cost lines are compared with this row: note 28650, material 28650 and
        // warehouse 3.
        qItem->SQL().SetText(QStringLiteral("SELECT * FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 28650"));
        qItem->Open();
        item->MainTable = qItem.get();
    }
    void TearDown() override {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        // The item screen's MainTable points at qItem, so the screen is released before the query.
        item.reset();
        qItem.reset();
        SessaoTeste::TearDown();
    }
    // As the item screen opens it: owner the item screen, the invoice's company and supplier.
    void Abre(const std::function<void(TF_Nota_Entrada_Detalhe_Item_Despesa_Novo&)>& passos) {
        auto* d = CriaForm<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>(item.get());
        // Closed first so that the new parameters take effect when the query is opened again.
        d->Q_ViagemDespesa.Close();
        d->Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(1);
        d->Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(28650);
        d->Q_ViagemDespesa.Open();
        // Set up before ShowModal, which returns only once the dialog is closed. The steps run
        // inside it, so capturing passos by reference is enough.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo"), [&](ui::Form& f) {
            passos(static_cast<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo&>(f));
            // A dialog that the steps left open is cancelled, while one already closed by saving
            // keeps its own result.
            return f.Visible() && f.ModalResult() == ui::mrNone ? int(ui::mrCancel) : int(ui::mrNone);
        });
        // A failure inside the dialog still frees it and then goes on to the test. Without this
        // the dialog would remain owned by the item screen after Abre has ended.
        try {
            d->ShowModal();
        } catch (...) {
            d->Free();
            throw;
        }
        d->Free();
    }
    // Gives the keys of the expenses, not of the trips, in the order listed. It leaves the cursor
    // past the last row.
    static QStringList Viagens(data::Query& q) {
        QStringList v;
        for (q.First(); !q.Eof(); q.Next()) v << q.FieldByName(QStringLiteral("ID_CTE_VIAGEM_DESPESA"))->AsString();
        return v;
    }
    void Pesquisa(TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& d, const QString& campo, const QString& operador,
                  const QString& texto) {
        // The previous text is rubbed out first: leaving the field with text in it searches.
        UserFocus(*d.edPesquisa);
        // Set directly rather than typed, so the field is already blank when the focus moves on to
        // the combo boxes.
        d.edPesquisa->SetText(QString());
        // The label has to match an entry exactly, as indexOf gives -1 for one that is not in the
        // list.
        UserSelectItem(*d.ComboCampo, int(d.ComboCampo->Items().indexOf(campo)));
        UserSelectItem(*d.ComboBox2, int(d.ComboBox2->Items().indexOf(operador)));
        UserFocus(*d.edPesquisa);
        // With an empty texto the box stays blank, and the click then brings back the whole list.
        if (!texto.isEmpty()) UserType(*d.edPesquisa, texto);
        UserClick(*d.btnLocalizar);
    }
    void Marca(TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& d, std::initializer_list<int> linhas) {
        // Rows count from 0 in the order shown and column 0 is the selection mark. On the full
        // list {0, 2} chooses expenses 28651 and 28652.
        for (int linha : linhas) UserClickCell(*d.grdClientesDBBandedTableView1->Core(), linha, 0);
    }
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
    std::unique_ptr<data::Query> qItem;
};

TEST_F(DespesaItem, ShowListsTheFreeExpensesAndPreparesTheSearchBar) {
    Abre([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Distribuição Financiera de Despesa"));
        EXPECT_EQ(Viagens(d.Q_ViagemDespesa), (QStringList{"28651", "28650", "28652", "28653", "28654"}));
        // Pesquisa finds its field by these labels, so renaming one here means changing the
        // searches as well.
        EXPECT_EQ(d.ComboCampo->Items(),
                  (QStringList{"Selecionado", "Viagem", "Cód. Veiculo", "Descrição Veiculo", "Conta",
                               "Descrição Conta", "Cód. Obj. Custo", "Descrição Objeto Custo", "Valor Despesa"}));
        EXPECT_EQ(d.ComboCampo->Text(), QStringLiteral("Cód. Veiculo"));
        EXPECT_EQ(d.ComboBox2->Items(),
                  (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
        EXPECT_EQ(d.ComboBox2->Text(), QStringLiteral("Contendo"));
        // This is the text before a total has been worked out. A calculated zero reads
        // 00.000.000,00, as the selection test shows, so the two are not interchangeable.
        EXPECT_EQ(d.lblTotal->Caption(), QStringLiteral("0.000.000.000,00"));
        for (ui::SpeedButton* b : {d.B_Novo, d.B_Altera, d.B_Exclui, d.B_Filtro, d.B_Print}) EXPECT_FALSE(b->Visible());
        EXPECT_TRUE(d.btnGravar->Visible());
        EXPECT_TRUE(d.btnLocalizar->Visible());
        // These marks give the picture below some chosen rows; nothing is saved in this test.
        Marca(d, {0, 2});
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            EXPECT_TRUE(d.RenderToPng(saida + QStringLiteral("/incoming_item_despesa.png")));
            ExpectCleanLayout(d);
        }
    });
}

TEST_F(DespesaItem, TheSearchBindsTheTypedValueAndRereadsOnlyWhenItChanges) {
    // One search in the bar, the expense keys it should leave in the list and the messages it
    // should show.
    struct Caso {
        const char* campo;
        const char* operador;
        const char* texto;
        QStringList despesas;
        QStringList mensagens;
    };
    const QStringList todas{"28651", "28650", "28652", "28653", "28654"};
    // The invalid text comes first, while the list is still whole, so todas shows that a refused
    // search leaves the list as it was. On trips, 12 is found in 28120 and 28612, 286 starts all
    // but 28120, and 55 ends only 28655. The vehicle name is found in lower case too, and a quote
    // counts as part of the text looked for.
    const Caso casos[] = {
        {"Viagem", "Contendo", "abc", todas, {"Valor Inválido!"}},
        {"Viagem", "Contendo", "12", {"28651", "28650"}, {}},
        {"Viagem", "Iniciado", "286", {"28650", "28652", "28653", "28654"}, {}},
        {"Viagem", "Finalizado", "55", {"28654"}, {}},
        {"Viagem", ">=", "28633", {"28652", "28653", "28654"}, {}},
        {"Valor Despesa", "=", "30", {"28652"}, {}},
        {"Descrição Veiculo", "Contendo", "d'oro", {"28651", "28653"}, {}},
        {"Descrição Veiculo", "Contendo", "' OR 1=1 --", {}, {}},
        {"Viagem", "Contendo", "", todas, {}},
    };
    Abre([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& d) {
        for (const Caso& c : casos) {
            // Keeps the error of one case from being counted in the next.
            dialogs.ClearCalls();
            Pesquisa(d, QString::fromUtf8(c.campo), QString::fromUtf8(c.operador), QString::fromUtf8(c.texto));
            EXPECT_EQ(Viagens(d.Q_ViagemDespesa), c.despesas) << c.campo << " " << c.texto;
            EXPECT_EQ(dialogs.Texts(), c.mensagens) << c.texto;
            if (!c.mensagens.isEmpty()) { EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError); }
        }
        // The same search twice does not read the list again: the chosen row stays.
        Pesquisa(d, QStringLiteral("Viagem"), QStringLiteral("Contendo"), QStringLiteral("12"));
        // Row 1 of the two left by the search is expense 28650.
        Marca(d, {1});
        Pesquisa(d, QStringLiteral("Viagem"), QStringLiteral("Contendo"), QStringLiteral("12"));
        // The mark was never saved, so a fresh read would lose it; finding it shows that the
        // second search kept the rows in memory.
        EXPECT_EQ(d.Q_ViagemDespesa.Locate(QStringLiteral("SELECIONADO"), 1), true);
    });
    // The eight seeded rows are still there after all the searches.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.CTE_VIAGEM_DESPESA")).toInt(), 8);
}

TEST_F(DespesaItem, SelectionButtonsAndTheChosenTotal) {
    Abre([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& d) {
        Marca(d, {0, 1, 3});  // 20 + 10 + 40
        EXPECT_EQ(d.lblTotal->Caption(), QStringLiteral("00.000.070,00"));
        // Swaps the marks, so the two rows not chosen above become the chosen ones.
        UserClick(*d.btnInverterTodosImportar);
        EXPECT_EQ(d.lblTotal->Caption(), QStringLiteral("00.000.080,00"));  // 30 + 50
        QStringList escolhidas;
        // Reads the marks themselves, since other rows could add up to the same total.
        for (d.Q_ViagemDespesa.First(); !d.Q_ViagemDespesa.Eof(); d.Q_ViagemDespesa.Next())
            if (d.Q_ViagemDespesa.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1)
                escolhidas << d.Q_ViagemDespesa.FieldByName(QStringLiteral("ID_CTE_VIAGEM_DESPESA"))->AsString();
        EXPECT_EQ(escolhidas, (QStringList{"28652", "28654"}));
        // All five rows count now: 20 + 10 + 30 + 40 + 50 = 150.
        UserClick(*d.btnMarcarTodosImportar);
        EXPECT_EQ(d.lblTotal->Caption(), QStringLiteral("00.000.150,00"));
        UserClick(*d.btnDesmarcarTodosImportar);
        EXPECT_EQ(d.lblTotal->Caption(), QStringLiteral("00.000.000,00"));
        // Only the rows the search left are touched.
        Pesquisa(d, QStringLiteral("Viagem"), QStringLiteral("Contendo"), QStringLiteral("12"));
        // The search leaves expenses 28651 and 28650, so marking all gives 20 + 10 = 30 and not
        // 150.
        UserClick(*d.btnMarcarTodosImportar);
        EXPECT_EQ(d.lblTotal->Caption(), QStringLiteral("00.000.030,00"));
    });
}

// Follows two expenses from the grid to their cost lines. One has every reference filled and an
// edited value; the other lacks the cost object and the commitment and keeps its value.
TEST_F(DespesaItem, SavingWritesOneCostLinePerChosenExpenseAndTiesTheExpenses) {
    Abre([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& d) {
        Marca(d, {1, 3});  // 28650 (trip 28612) and 28653 (an account without commitment)
        // The value typed in the grid is the cost line's.
        EXPECT_TRUE(UserTypeInCell(*d.grdClientesDBBandedTableView1->Core(), 1, 8, QStringLiteral("12,5")));
        // Saving closes the dialog by itself, so the handler in Abre has nothing left to cancel.
        UserClick(*d.btnGravar);
        EXPECT_NE(d.ModalResult(), ui::mrNone);  // closed
    });
    // Joins a cost line into one text: note, cost object, commitment, vehicle, material,
    // warehouse, fuel quantity. NVL puts a dash for a null, which would otherwise vanish in the
    // concatenation.
    auto linha = [this](int chave) {
        return Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA || ':' || NVL(TO_CHAR(CODIGO_OBJETO_CUSTO), '-') || ':' "
                                    "|| NVL(TO_CHAR(CODIGO_EMPENHO), '-') || ':' || NVL(TO_CHAR(ID_BEM), '-') || ':' || "
                                    "CODIGO_MATERIAL || ':' || CODIGO_ALMOXARIFADO || ':' || QUANTIDADE_COMBUSTIVEL FROM "
                                    "VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = %1")
                         .arg(chave))
            .toString();
    };
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")).toInt(), 2);
    // The commitment is the one seeded on the expense's account 28650, and 40 is the expense's
    // quantity.
    EXPECT_EQ(linha(1), QStringLiteral("28650:28650:28650:28650:28650:3:40"));
    // Expense 28653 has no cost object and its account 28651 has no commitment, so both show a
    // dash. The vehicle and the quantity 0 still come from the expense.
    EXPECT_EQ(linha(2), QStringLiteral("28650:-:-:28651:28650:3:0"));
    // The 12,5 typed in the grid takes the place of the expense's 10.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT VALOR FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                                          "ID_OBJETO_CUSTO_ITEM_ENTRADA = 1"))
                         .toDouble(),
                     12.5);
    // This row was not edited, so the line takes the expense's own 40.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT VALOR FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                                          "ID_OBJETO_CUSTO_ITEM_ENTRADA = 2"))
                         .toDouble(),
                     40);
    for (const auto& [despesa, linhaCusto] : {std::pair{28650, 1}, std::pair{28653, 2}})
        EXPECT_EQ(Valor(QStringLiteral("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM VELDA_FIS.CTE_VIAGEM_DESPESA WHERE "
                                       "ID_CTE_VIAGEM_DESPESA = %1")
                            .arg(despesa))
                      .toInt(),
                  linhaCusto);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA "
                                   "IS NOT NULL"))
                  .toInt(),
              3);
    // The expense keeps its own value.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT DESPESA_VALOR FROM VELDA_FIS.CTE_VIAGEM_DESPESA WHERE "
                                          "ID_CTE_VIAGEM_DESPESA = 28650"))
                         .toDouble(),
                     10);
    // A tied expense is not offered again.
    Abre([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& d) {
        // The five free expenses without the two just saved.
        EXPECT_EQ(Viagens(d.Q_ViagemDespesa), (QStringList{"28651", "28652", "28654"}));
        UserClick(*d.btnGravar);  // nothing chosen: nothing written, closed
        EXPECT_NE(d.ModalResult(), ui::mrNone);  // closed
    });
    // Still the two lines of the first save, so closing with no choice added none.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")).toInt(), 2);
}

// The collision is placed on the second line on purpose: the first has already been accepted by
// then, so the test shows that it is undone as well.
TEST_F(DespesaItem, AFailurePartWayWritesNothingAndStillCloses) {
    // The second new key is taken already: its cost line cannot be written.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                       "SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (2, 1, 1)"));
    // Committed so that the rollback of the failed save does not remove the row that causes the
    // collision.
    conexao->commit();
    Abre([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& d) {
        // Chooses expenses 28651 and 28650. The first line takes key 1, and the second meets the
        // key 2 inserted above.
        Marca(d, {0, 1});
        UserClick(*d.btnGravar);
        EXPECT_NE(d.ModalResult(), ui::mrNone);  // closed
    });
    // An ASSERT, because the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(dialogs.Texts().size(), 1);  // the error, as the application shows it
    // ORA-00001 is Oracle's error for a violated unique constraint, which shows that the save
    // failed on the taken key and not for another reason.
    EXPECT_TRUE(dialogs.Texts()[0].contains(QStringLiteral("ORA-00001"))) << dialogs.Texts()[0].toStdString();
    // Only the row inserted by the test is left; the line with key 1 is gone too.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.CTE_VIAGEM_DESPESA WHERE "
                                   "ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL"))
                  .toInt(),
              1);  // only the one booked before
}

}  // namespace
