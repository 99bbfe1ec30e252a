// Return reasons: the list by active state, a new reason's defaults, the weight-break lock and
// inactivating a reason.

#include <QDir>
#include <memory>

#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_MotivoDevolucao.h"
#include "sales/notes/returns/U_MotivoDevolucaoDetalhe.h"

// After the controls: the test driver's declarations name them.
#include "core/tests/SessaoTeste.h"

namespace {

// Drives the return-reason list and its detail form through simulated clicks and typing, then
// compares the list's rows with the stored table. SetUp stores three reasons and opens the list,
// so the tests begin with codes 1 and 2 active and code 3 inactive. A handler for the detail form
// is given to dialogs.OnModal before the click that opens it, because that click runs the whole
// dialog; the handler reaches the form through lista and copies out what must be checked
// afterwards. Linhas gives what the user sees, Linha what was written.
class MotivoTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The sector ids run against the alphabet: 'Expedição' is 1 and 'Comercial' is 2. A test
        // that picks the first entry of the sorted lookup must therefore find 2 in the stored
        // reason, not 1.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.SETOR_OCORRENCIA_DEVOLUCAO VALUES (1, 'Expedição')"));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.SETOR_OCORRENCIA_DEVOLUCAO VALUES (2, 'Comercial')"));
        // The codes come from the sequence in the order of these inserts, giving 1, 2 and 3. The
        // tests quote them as literals and expect 4 for the first new reason, so another insert
        // here would shift those numbers.
        Sql(QStringLiteral(
            "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, "
            "QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) "
            "VALUES (VELDA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA.NEXTVAL, 'Avaria', 0, 1, 1, 1)"));
        Sql(QStringLiteral(
            "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, "
            "QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) "
            "VALUES (VELDA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA.NEXTVAL, 'Quebra', 1, 0, 2, 1)"));
        Sql(QStringLiteral(
            "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, "
            "QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) "
            "VALUES (VELDA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA.NEXTVAL, 'Antigo', 0, 1, 2, 0)"));
        // Ends the transaction of the setup rows before the form exists, so leaving a form without
        // saving cannot take them back.
        Sql(QStringLiteral("COMMIT"));
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        lista.reset(CriaForm<TF_MotivoDevolucao>(nullptr));
        lista->ShowForm();
    }
    void TearDown() override {
        // The form goes before the base class takes the session down. Left to the member's own
        // destructor, it would outlive TearDown.
        lista.reset();
        SessaoTeste::TearDown();
    }
    // The list's rows as "code description quebra confirmar".
    QStringList Linhas() {
        QStringList r;
        // Reads the query behind the grid, not the table, so a list that was not reloaded after a
        // save shows up as a difference.
        data::Query& q = lista->Q_MotivoDevolucao;
        // The walk ends past the last row. A test that acts on a particular reason places the
        // cursor with Locate first.
        for (q.First(); !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"))->AsString(),
                          q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                          q.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO"))->AsString(),
                          q.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))->AsString());
        return r;
    }
    // The stored row as description/QUEBRA_PESO/CONFIRMAR_MOTIVO/ATIVO/sector, read from the table
    // and independent of the list's filter. Reason 1 starts as "Avaria/0/1/1/1".
    QString Linha(int codigo) {
        return conexao
            ->selectValue(
                QStringLiteral("SELECT DESCRICAO || '/' || QUEBRA_PESO || '/' || CONFIRMAR_MOTIVO || '/' || "
                               "ATIVO || '/' || ID_SETOR_OCORRENCIA_DEVOLUCAO FROM "
                               "VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = %1")
                    .arg(codigo))
            .toString();
    }
    std::unique_ptr<TF_MotivoDevolucao> lista;
};

}  // namespace

TEST_F(MotivoTeste, TheListShowsTheActiveReasonsFirstAndTheChoiceSwitches) {
    EXPECT_EQ(lista->Caption(), QStringLiteral("Motivo Devolução"));
    // The order of the items matters as well as their texts: the tests choose by index, 0 for
    // active and 1 for inactive.
    EXPECT_EQ(lista->rdgAtivos->Items(), QStringList({QStringLiteral("Ativo"), QStringLiteral("Inativo")}));
    EXPECT_EQ(Linhas(),
              QStringList({QStringLiteral("1 Avaria Não Sim"), QStringLiteral("2 Quebra Sim Não")}));
    ASSERT_TRUE(ui::testing::UserChooseItem(*lista->rdgAtivos, 1));
    EXPECT_EQ(Linhas(), QStringList({QStringLiteral("3 Antigo Não Sim")}));
    EXPECT_TRUE(lista->DBGrid1->Focused());
    ASSERT_TRUE(ui::testing::UserChooseItem(*lista->rdgAtivos, 0));
    EXPECT_EQ(Linhas().size(), 2);
    EXPECT_TRUE(lista->RenderToPng(
        QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MotivoDevolucao.png"))));
}

TEST_F(MotivoTeste, ANewReasonTakesTheNextSequenceAndTheDefaults) {
    struct Caso {
        const char* nome;
        bool marcaQuebra;
        QString gravado, naLista;
    };
    // The cases share one list and one sequence, so their order fixes the codes: 4 for the first,
    // 5 for the second. In "Falta de produto/0/1/1/2" the figures are no weight break,
    // confirmation on, active, and sector 2.
    const Caso casos[] = {
        {"defaults kept", false, QStringLiteral("Falta de produto/0/1/1/2"),
         QStringLiteral("4 Falta de produto Não Sim")},
        {"a new reason may be a weight break", true, QStringLiteral("Falta de produto/1/1/1/2"),
         QStringLiteral("5 Falta de produto Sim Sim")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts as false so that a dialog that never opened fails the check after the click.
        bool quebraLivre = false;
        QString codigoMostrado;
        dialogs.OnModal(QStringLiteral("TF_MotivoDevolucaoDetalhe"), [&](ui::Form&) {
            TF_MotivoDevolucaoDetalhe* f = lista->F_MotivoDevolucaoDetalhe;
            // Taken before anything is typed or saved: the new code is already on the form while
            // the user fills it in, and must be the one stored later.
            codigoMostrado = f->DBEdit1->Text();
            quebraLivre = !f->DBCheckBox1->ReadOnly();
            EXPECT_TRUE(f->DBCheckBox2->Checked());
            EXPECT_TRUE(f->DBCheckBox3->Checked());
            EXPECT_FALSE(f->DBCheckBox1->Checked());
            ui::testing::UserType(*f->DBEdit2, QStringLiteral("Falta de produto"));
            if (c.marcaQuebra) ui::testing::UserClick(*f->DBCheckBox1);
            EXPECT_TRUE(ui::testing::UserSelectItem(*f->DBLookupComboBox1, 0));  // "Comercial" comes first
            // The picture is taken in the first case alone, since the second would write over the
            // same file name.
            if (!c.marcaQuebra) {
                EXPECT_TRUE(f->RenderToPng(QDir(ui::testing::OutputDir())
                                               .filePath(QStringLiteral("TF_MotivoDevolucaoDetalhe.png"))));
            }
            ui::testing::UserClick(*f->B_Grava);
            return ui::mrNone;
        });
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Novo));
        const int codigo = c.marcaQuebra ? 5 : 4;
        EXPECT_EQ(codigoMostrado, QString::number(codigo));
        EXPECT_TRUE(quebraLivre);
        EXPECT_EQ(Linha(codigo), c.gravado);
        // Looks for one row instead of comparing the whole list, because the second case still
        // finds the reason saved by the first.
        EXPECT_TRUE(Linhas().contains(c.naLista));
        EXPECT_FALSE(Data_Base().InTransaction());
    }
}

TEST_F(MotivoTeste, ASavedWeightBreakCannotBeSwitchedBack) {
    // The detail form opens on the list's current row, so the cursor must stand on reason 2, the
    // stored weight break.
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 2));
    bool travada = false;
    dialogs.OnModal(QStringLiteral("TF_MotivoDevolucaoDetalhe"), [&](ui::Form&) {
        TF_MotivoDevolucaoDetalhe* f = lista->F_MotivoDevolucaoDetalhe;
        travada = f->DBCheckBox1->ReadOnly();
        // The click falls on a read-only box and the save follows it. The stored 1 in QUEBRA_PESO
        // must survive both.
        ui::testing::UserClick(*f->DBCheckBox1);
        ui::testing::UserClick(*f->B_Grava);
        return ui::mrNone;
    });
    // This half opens the record by double click on the grid and the next one by the change
    // button, so both ways in are exercised.
    ASSERT_TRUE(ui::testing::UserDblClick(*lista->DBGrid1));
    EXPECT_TRUE(travada);
    EXPECT_EQ(Linha(2), QStringLiteral("Quebra/1/0/1/2"));

    // A reason that is not a weight break can become one.
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 1));
    dialogs.OnModal(QStringLiteral("TF_MotivoDevolucaoDetalhe"), [&](ui::Form&) {
        TF_MotivoDevolucaoDetalhe* f = lista->F_MotivoDevolucaoDetalhe;
        // travada still holds true from the first half. The later EXPECT_FALSE can pass only if
        // this handler ran and found the box open.
        travada = f->DBCheckBox1->ReadOnly();
        ui::testing::UserClick(*f->DBCheckBox1);
        ui::testing::UserClick(*f->B_Grava);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Altera));
    EXPECT_FALSE(travada);
    // Only the second part has changed, from 0 to 1; confirmation, active state and sector stay as
    // SetUp wrote them.
    EXPECT_EQ(Linha(1), QStringLiteral("Avaria/1/1/1/1"));
    EXPECT_TRUE(Linhas().contains(QStringLiteral("1 Avaria Sim Sim")));
}

TEST_F(MotivoTeste, AnInactivatedReasonLeavesTheActiveListWhenTheRecordCloses) {
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 1));
    dialogs.OnModal(QStringLiteral("TF_MotivoDevolucaoDetalhe"), [&](ui::Form&) {
        TF_MotivoDevolucaoDetalhe* f = lista->F_MotivoDevolucaoDetalhe;
        ui::testing::UserClick(*f->DBCheckBox3);
        ui::testing::UserClick(*f->B_Grava);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Altera));
    EXPECT_EQ(Linha(1), QStringLiteral("Avaria/0/1/0/1"));
    // The test asks for no refresh: the list must have been read again by the time the change
    // button's click returns.
    EXPECT_EQ(Linhas(), QStringList({QStringLiteral("2 Quebra Sim Não")}));
    ASSERT_TRUE(ui::testing::UserChooseItem(*lista->rdgAtivos, 1));
    // The rows come by code, 1 before 3, although "Antigo" would precede "Avaria" by description.
    EXPECT_EQ(Linhas(),
              QStringList({QStringLiteral("1 Avaria Não Sim"), QStringLiteral("3 Antigo Não Sim")}));
}

TEST_F(MotivoTeste, LeavingWithoutSavingWritesNothing) {
    dialogs.OnModal(QStringLiteral("TF_MotivoDevolucaoDetalhe"), [&](ui::Form&) {
        TF_MotivoDevolucaoDetalhe* f = lista->F_MotivoDevolucaoDetalhe;
        ui::testing::UserType(*f->DBEdit2, QStringLiteral("Descartado"));
        // The answer has to be waiting before the exit button is clicked, since the question comes
        // up inside that click.
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*f->B_Sair);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Novo));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA")).toInt(), 3);
    EXPECT_EQ(dialogs.Texts(), QStringList({QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
    EXPECT_EQ(Linhas().size(), 2);
}

TEST_F(MotivoTeste, DeletingAsksFirst) {
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 2));
    dialogs.Answer(ui::mrNo);
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Exclui));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA")).toInt(), 3);
    dialogs.Answer(ui::mrYes);
    // There is no new Locate here: after the refused deletion the cursor must still be on reason
    // 2, or another reason would go.
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Exclui));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE "
                                   "CODIGO_MOTIVO_DEVOLUCAO_VENDA = 2"))
                  .toInt(),
              0);
    EXPECT_EQ(dialogs.Texts(), QStringList({QStringLiteral("Deseja excluir registro?"),
                                            QStringLiteral("Deseja excluir registro?")}));
}
