// The item's values not withheld because of a process, as the item screen opens the dialog for one
// kind: the rows of the company's group, adding through the process lookup, the withheld-value check,
// deleting, and the total the item screen reads afterwards.

#include <QDate>
#include <QDir>
#include <memory>

// The controls before the test driver, whose declarations name them.
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"

using namespace ui::testing;

namespace {

// Fixture with one item, 28650, whose three stored rows differ by kind and by the company that
// owns the process. Company 28651 is entered as a branch of 28650, while 28652 stands alone. Each
// test opens the dialog through Abre and does its work in the callback that runs while the form is
// shown.
class ProcessosItem : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Each process comes before its suspensions and each suspension before the item rows that
        // name it. Both suspensions 28650 and 28651 hang on the process of company 28650;
        // suspension 28652 hangs on that of company 28652. The same numbers serve as keys in
        // several tables, so 28650 is a company, a process, a suspension, an item and an item row.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (28650, 'MATRIZ')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (28651, 'FILIAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (28652, 'OUTRA')",
                 "INSERT INTO VELDA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_FILIAL, CODIGO_EMPRESA_FILIAL, COLIGADA) "
                 "VALUES (28650, 1, 28651, 0)",
                 "INSERT INTO VELDA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, "
                 "CODIGO_TIPO_PROCESSO) VALUES (28650, 28650, '12345678901234567890', 2)",
                 "INSERT INTO VELDA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, "
                 "CODIGO_TIPO_PROCESSO) VALUES (28651, 28652, '99999999999999999999', 1)",
                 "INSERT INTO VELDA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, "
                 "CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO, DATA_DECISAO) VALUES (28650, 28650, '1001', '01', "
                 "DATE '2024-02-01')",
                 "INSERT INTO VELDA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, "
                 "CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO, DATA_DECISAO) VALUES (28651, 28650, '1002', '92', "
                 "DATE '2024-03-01')",
                 "INSERT INTO VELDA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, "
                 "CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO) VALUES (28652, 28651, '2001', '01')",
                 "INSERT INTO VELDA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, "
                 "ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (28650, 28650, 'P', 28650, 100)",
                 "INSERT INTO VELDA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, "
                 "ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (28651, 28650, 'A', 28651, 50)",
                 "INSERT INTO VELDA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, "
                 "ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (28652, 28650, 'P', 28652, 70)",
             })
            Sql(QString::fromUtf8(s));
        // Committed before any dialog opens, so a later rollback cannot take the seeded rows away.
        conexao->commit();
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        // The global only borrows the form; the fixture's unique_ptr owns it.
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        // Cleared before the form is destroyed, so the global never points to a dead object.
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    // As the item screen does: created with the application as owner, shown, total read, freed.
    double Abre(const QString& tipo, double empresa,
                const std::function<void(TF_Nota_Entrada_Detalhe_Item_Processos&)>& passos) {
        auto* d = new TF_Nota_Entrada_Detalhe_Item_Processos(&ui::Application::Instance(), 28650, tipo, empresa);
        // Registered before ShowModal, since the steps run from inside that call. The cast relies
        // on the class name given here matching the form.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Processos"), [&](ui::Form& f) {
            passos(static_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f));
            // Steps that leave the dialog open get mrCancel, so the modal call can end. Steps that
            // already closed it, as a successful exit click does, keep the result the form set
            // itself.
            return f.Visible() && f.ModalResult() == ui::mrNone ? int(ui::mrCancel) : int(ui::mrNone);
        });
        d->ShowModal();
        // The total has to be read between the closing and Free, because it comes from the form
        // object.
        const double total = d->valorTotalDosProcessos();
        d->Free();
        return total;
    }
    // Gives one text per row in the order of the query, and an empty list for no rows. It leaves
    // the cursor at the end. AsString yields the process number as bare digits, without the
    // display mask.
    static QStringList Linhas(data::Query& q) {
        QStringList v;
        for (q.First(); !q.Eof(); q.Next())
            v << q.FieldByName(QStringLiteral("NUMERO_PROCESSO"))->AsString() + QLatin1Char('|') +
                     q.FieldByName(QStringLiteral("DESCRICAO_TIPO_PROCESSO"))->AsString() + QLatin1Char('|') +
                     q.FieldByName(QStringLiteral("CODIGO_SUSPENSAO"))->AsString() + QLatin1Char('|') +
                     q.FieldByName(QStringLiteral("DESCRICAO_INDICATIVO_SUSPENSAO"))->AsString();
        return v;
    }
    // The lookup answers the suspension with that key, or is cancelled with 0.
    void EscolheSuspensao(int chave) {
        // The key is captured by value because the handler runs later, when the add button opens
        // the lookup and this function has returned. It must therefore be called before the click.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [this, chave](ui::Form&) {
            if (chave == 0) return int(ui::mrCancel);
            data::Query& q = *pesquisa->Query;
            // The loop stops on the row whose first field is the key, and the cursor stays there
            // as the chosen row. A key the lookup does not list ends in a cancel, not in some
            // other row being taken.
            for (q.First(); !q.Eof(); q.Next())
                if (q.Fields(0)->AsInteger() == chave) return int(ui::mrOk);
            return int(ui::mrCancel);
        });
    }
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
};

TEST_F(ProcessosItem, ShowsTheRowsOfTheKindAndOfTheCompanysGroupAndReturnsTheirTotal) {
    struct Caso {
        const char* tipo;
        double empresa;
        QStringList linhas;
        double total;
    };
    // The branch 28651 and its parent 28650 both see the parent's process, so each gets the 100 of
    // kind P but not the 70 of company 28652. Kind A under 28652 has no row, since the only A row
    // belongs to the other group, and its total is 0.
    const Caso casos[] = {
        {"P", 28651, {"12345678901234567890|Judicial|1001|Liminar em Mandado de Segurança"}, 100},
        {"P", 28650, {"12345678901234567890|Judicial|1001|Liminar em Mandado de Segurança"}, 100},
        {"A", 28651, {"12345678901234567890|Judicial|1002|Sem suspensão da exigibilidade"}, 50},
        {"P", 28652, {"99999999999999999999|Administrativo|2001|Liminar em Mandado de Segurança"}, 70},
        {"A", 28652, {}, 0},
    };
    for (const Caso& c : casos) {
        QStringList vistas;
        const double total = Abre(QString::fromLatin1(c.tipo), c.empresa, [&](TF_Nota_Entrada_Detalhe_Item_Processos& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
            // Copied as texts while the form lives, because the query is part of the form freed
            // before the comparison below.
            vistas = Linhas(d.qryItemProcesso);
        });
        EXPECT_EQ(vistas, c.linhas) << c.tipo << c.empresa;
        EXPECT_DOUBLE_EQ(total, c.total) << c.tipo << c.empresa;
    }
}

TEST_F(ProcessosItem, AddingTakesTheChosenSuspensionAndRefusesAProcessWithoutValue) {
    const double total = Abre(QStringLiteral("P"), 28651, [&](TF_Nota_Entrada_Detalhe_Item_Processos& d) {
        EscolheSuspensao(28651);
        // A failed ASSERT leaves only this callback; Abre still closes the dialog and the checks
        // after it still run.
        ASSERT_TRUE(UserClick(*d.b_add_obj_custo_empenho));
        data::Query& q = d.qryItemProcesso;
        EXPECT_EQ(q.State(), data::dsInsert);
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID_REINF_PROCESSO_SUSPENSAO"))->AsInteger(), 28651);
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_SUSPENSAO"))->AsString(), QStringLiteral("1002"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_PROCESSO"))->AsString(), QStringLiteral("12345678901234567890"));
        // The mask groups the 20 stored digits as 7, 2, 4, 1, 2 and 4, while AsString above stays
        // unmasked.
        EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_PROCESSO"))->DisplayText(),
                  QStringLiteral("1234567.89.0123.4.56.7890"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_TIPO_PROCESSO"))->AsString(), QStringLiteral("Judicial"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_DECISAO"))->AsDateTime().date(), QDate(2024, 3, 1));
        // Leaving without a value is refused; the row stays being edited.
        UserClick(*d.B_Sair);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("O valor retido não foi informado")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(q.State(), data::dsInsert);
        // Still the three seeded rows: the refused one exists only in the dataset.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_PROCESSO")).toInt(), 3);
        const int linha = 1;  // appended after the one row of the kind
        // A typed 0 is no value either.
        dialogs.ClearCalls();
        EXPECT_TRUE(UserTypeInCell(*d.grdProcessosItemEntradaDBTableView1->Core(), linha, 5, QStringLiteral("0")));
        UserClick(*d.B_Sair);
        // A single text is expected because the earlier refusal was cleared from the record first.
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("O valor retido não foi informado")});
        EXPECT_EQ(q.State(), data::dsInsert);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_PROCESSO")).toInt(), 3);
        // The decimal sign is typed as a comma; the stored value checked below is 25.5.
        EXPECT_TRUE(UserTypeInCell(*d.grdProcessosItemEntradaDBTableView1->Core(), linha, 5, QStringLiteral("25,5")));
        // The picture and the layout check run only when this variable names a folder; otherwise
        // both are skipped.
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            EXPECT_TRUE(d.RenderToPng(saida + QStringLiteral("/incoming_item_processos.png")));
            ExpectCleanLayout(d);
        }
        // "&Sair" posts the typed value, which is written at once, and closes.
        UserClick(*d.B_Sair);
        EXPECT_EQ(q.State(), data::dsBrowse);
        EXPECT_NE(d.ModalResult(), ui::mrNone);
        // The kind is needed in the condition, because the seeded A row uses suspension 28651 too,
        // with the value 50.
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT VALOR FROM VELDA_MAT.ITEM_ENTRADA_PROCESSO WHERE "
                                              "ID_REINF_PROCESSO_SUSPENSAO = 28651 AND TIPO = 'P'"))
                             .toDouble(),
                         25.5);
    });
    // The seeded 100 plus the new 25.5.
    EXPECT_DOUBLE_EQ(total, 125.5);
    // Item and kind were never typed or chosen in the lookup; the new row must carry the ones the
    // dialog was opened with. Joining them checks both in one query.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_ITEM_ENTRADA || TIPO FROM VELDA_MAT.ITEM_ENTRADA_PROCESSO WHERE "
                                   "ID_REINF_PROCESSO_SUSPENSAO = 28651 AND TIPO = 'P'"))
                  .toString(),
              QStringLiteral("28650P"));
}

TEST_F(ProcessosItem, CancellingTheLookupLeavesNoRowAndDeletingWritesAtOnce) {
    const double total = Abre(QStringLiteral("P"), 28651, [&](TF_Nota_Entrada_Detalhe_Item_Processos& d) {
        EscolheSuspensao(0);
        UserClick(*d.b_add_obj_custo_empenho);
        // Only the seeded row remains and no insert is pending, so the delete that follows acts on
        // that row.
        EXPECT_EQ(d.qryItemProcesso.RecordCount(), 1);
        EXPECT_EQ(d.qryItemProcesso.State(), data::dsBrowse);
        UserClick(*d.b_exc_obj_custo_empenho);
        EXPECT_TRUE(dialogs.Texts().isEmpty());  // no question
        EXPECT_EQ(d.ActiveControl(), d.grdProcessosItemEntrada) << "the grid takes the focus after deleting";
        // Checked while the dialog is still open, which shows the delete does not wait for the
        // closing.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_PROCESSO WHERE "
                                       "ID_ITEM_ENTRADA_PROCESSO = 28650"))
                      .toInt(),
                  0);
    });
    EXPECT_DOUBLE_EQ(total, 0);
    // The A row and the P row of company 28652 stay, though both belong to the same item.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_PROCESSO")).toInt(), 2);
}

}  // namespace
