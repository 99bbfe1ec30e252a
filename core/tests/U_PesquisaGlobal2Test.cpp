// The generation 2 lookup drawing its grid's cells the caller's way while it is open: rows of inactive
// entries in red, the chosen value as usual, and the grid back to its own drawing for the next caller.

#include "core/U_PesquisaGlobal2.h"
#include "core/tests/SessaoTeste.h"

namespace {

class PesquisaGlobal2Desenho : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("CREATE TABLE VELDA.TESTE_DESENHO (ID NUMBER(10), NOME VARCHAR2(40), SITUACAO VARCHAR2(12))");
        Sql("INSERT INTO VELDA.TESTE_DESENHO VALUES (1, 'ALFA', 'Ativo')");
        Sql("INSERT INTO VELDA.TESTE_DESENHO VALUES (2, 'BETA', 'Bloqueado')");
        Sql("INSERT INTO VELDA.TESTE_DESENHO VALUES (3, 'GAMA', 'Ativo')");
        conexao->commit();
    }
    static void Bloqueados(ui::DBGridDrawArgs& a) {
        if (a.FieldValue(QStringLiteral("SITUACAO")).toString() == QLatin1String("Bloqueado"))
            a.Canvas.Font.Color = ui::clRed;
    }
};

TEST_F(PesquisaGlobal2Desenho, BlockedRowsAreRedWhileOpenAndTheGridDrawsOnItsOwnAfterwards) {
    TF_PesquisaGlobal2 g2;
    std::vector<std::vector<ui::TColor>> cores;
    dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
        for (int linha = 0; linha < 3; ++linha)
            cores.push_back({g2.DBGrid1->CellCanvas(linha, 0).Font.Color, g2.DBGrid1->CellCanvas(linha, 2).Font.Color});
        EXPECT_TRUE(g2.Query->Locate(QStringLiteral("ID"), 2));
        ui::testing::UserClick(*g2.B_OK);
        return ui::mrNone;
    });
    QVariant escolhido;
    g2.Open(QStringLiteral("SELECT ID, NOME, SITUACAO FROM VELDA.TESTE_DESENHO WHERE ID <= :ultimo ORDER BY ID"),
            ValoresPesquisa{{QStringLiteral("ultimo"), 3}}, 1, escolhido, pgWordSearch, 1, 2, &Bloqueados);
    // The current first row keeps the selection's white; the blocked one is red in every column.
    const std::vector<std::vector<ui::TColor>> esperado{
        {ui::clWhite, ui::clWhite}, {ui::clRed, ui::clRed}, {ui::clBlack, ui::clBlack}};
    EXPECT_EQ(cores, esperado);
    // A blocked row may still be chosen: the colour only warns.
    EXPECT_EQ(escolhido.toInt(), 2);
    EXPECT_FALSE(g2.DBGrid1->OnDrawColumnCell);

    // The next opening without a drawing paints every row alike.
    ui::TColor depois = ui::clRed;
    dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
        depois = g2.DBGrid1->CellCanvas(1, 0).Font.Color;
        return ui::mrCancel;
    });
    g2.Open(QStringLiteral("SELECT ID, NOME, SITUACAO FROM VELDA.TESTE_DESENHO ORDER BY ID"), 1, escolhido, pgWordSearch,
            1, 2);
    EXPECT_EQ(depois, ui::clBlack);
    EXPECT_TRUE(escolhido.isNull());
}

}  // namespace
