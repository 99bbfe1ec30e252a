// Quantities of an incoming item on the demo note of cans bought by the box and sugar taxed by the ton:
// the stock quantity from the purchase unit's factor, the note's discount kept as the sum of the item
// discounts (locked edit, deleting the discounted item), the quantity in the taxable unit, and the
// material lookup's blocked rows.

#include <QDir>
#include <vector>
#include <functional>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/ItemNotaDemoTeste.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

class QuantidadesItemEntrada : public ItemNotaDemo {};

TEST_F(QuantidadesItemEntrada, TheStockQuantityFollowsThePurchaseUnitsFactor) {
    NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28940));
        d.Q_Item_Entrada.Edit();
        const struct {
            const char* unidade;
            double compra, estoque;
        } casos[] = {
            {"CX", 10, 120},  // a box holds 12 cans
            {"FD", 10, 240},  // only the unit changed: a bale holds 24
            {"cx", 3, 36},    // the unit list's code in any case
            {"UN", 7, 7},     // a unit the material does not convert: as bought
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.unidade);
            Item(d, "CODIGO_UNIDADE_MEDIDA")->SetAsString(QLatin1String(c.unidade));
            Item(d, "QUANTIDADE_CONVERSAO")->SetAsFloat(c.compra);
            item->CalculaQuantidadeEstoque();
            EXPECT_DOUBLE_EQ(Item(d, "QUANTIDADE_UND")->AsFloat(), c.estoque);
            EXPECT_DOUBLE_EQ(item->Qtde_Conv, c.estoque);
        }
        d.Q_Item_Entrada.Cancel();
    });
}

TEST_F(QuantidadesItemEntrada, TheNotesDiscountIsTheSumOfTheItemDiscounts) {
    NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The cans carry 15,00 off: the note's own discount is not typed.
        Renderiza(d, "nota_entrada_item_quantidades_demo.png");
        EXPECT_FALSE(d.DBEdit8->Enabled());
        EXPECT_EQ(d.DBEdit8->Color(), ui::clMenu);
        const struct {
            double item, desconto;
            const char* grava;
            double descontos;
            bool livre;
        } casos[] = {
            {0, 0, "S", 15, false},         // key 0: every item of the note
            {28940, 20, "S", 20, false},    // the cans' new discount replaces their stored one
            {28941, 5, "S", 20, false},     // the sugar's 5,00 beside the cans' 15,00
            {28940, 0, "S", 0, true},       // the only discount taken off
            {28941, 2.5, "N", 0, false},    // without "S" only the lock follows
            {0, -15, "S", 0, true},         // the cans' discount leaving with the item
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.item + c.desconto);
            item->configurarCampoDesconto(c.item, c.desconto, QLatin1String(c.grava));
            EXPECT_DOUBLE_EQ(Descontos(), c.descontos);
            EXPECT_EQ(d.DBEdit8->Enabled(), c.livre);
            EXPECT_EQ(d.DBEdit8->Color(), c.livre ? ui::clWindow : ui::clMenu);
        }
    });
}

TEST_F(QuantidadesItemEntrada, DeletingTheOnlyDiscountedItemFreesTheNotesDiscount) {
    NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_FALSE(d.DBEdit8->Enabled());
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28940));
        d.Q_Item_Entrada.Edit();
        Item(d, "SELECIONADO")->SetAsInteger(1);
        d.Q_Item_Entrada.Post();
        dialogs.Answer(ui::mrYes);
        d.b_exclui_itemClick(*d.b_exclui_item);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Deseja excluir todos os registros selecionados?"));
        EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(Descontos(), 0);
        EXPECT_TRUE(d.DBEdit8->Enabled());
        EXPECT_EQ(d.DBEdit8->Color(), ui::clWindow);
    });
}

TEST_F(QuantidadesItemEntrada, TheQuantityInTheTaxableUnit) {
    NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28941));
        d.Q_Item_Entrada.Edit();
        const struct {
            const char *unidade, *tributavel;
            double estoque, esperado;
        } casos[] = {
            {"kg", "TON", 500, 0.5},   {"KG", "G", 2, 2000},    {"MC", "KG", 40, 40},
            {"KG", "TON", 0, 0},       {"KG", "G", -3, 0},      {"MC", "KG", -1, 0},
            {"LT", "KG", -4, -4},      {"UN", "TON", 0, 0},     {"CX", "UN", 12, 12},
            {"KG", "KG", 500, 500},    {"ton", "TON", 3, 3},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(QLatin1String(c.unidade), QLatin1String(c.tributavel)).arg(c.estoque).toStdString());
            conexao->execute(QStringLiteral("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = '%1' "
                                            "WHERE ID_CLASSIFICACAO_FISCAL = 28940")
                                 .arg(QLatin1String(c.tributavel)));
            Item(d, "CODIGO_UNIDADE_MEDIDA")->SetAsString(QLatin1String(c.unidade));
            Item(d, "QUANTIDADE_UND")->SetAsFloat(c.estoque);
            EXPECT_DOUBLE_EQ(item->quantidadeTributavel(28941), c.esperado);
        }
        // A material without a product has no taxable unit: its quantity as it is.
        Item(d, "CODIGO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("KG"));
        Item(d, "QUANTIDADE_UND")->SetAsFloat(-2);
        EXPECT_DOUBLE_EQ(item->quantidadeTributavel(28940), -2);
        d.Q_Item_Entrada.Cancel();
    });
}

TEST_F(QuantidadesItemEntrada, TheMaterialLookupPaintsBlockedRowsRed) {
    // Painted by the item screen, which the open note owns.
    NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo&) {
        data::MemoryDataset materiais{"Q_Pesquisa"};
        materiais.FieldDefs().Add(QStringLiteral("Código"), data::ftInteger);
        materiais.FieldDefs().Add(QStringLiteral("Situação"), data::ftString, 20);
        materiais.CreateDataSet();
        materiais.AppendRecord({28940, QStringLiteral("Ativo")});
        materiais.AppendRecord({28941, QStringLiteral("Bloqueado")});
        materiais.AppendRecord({28942, QStringLiteral("Bloqueado")});
        materiais.First();
        data::DataSource fonte{&materiais, "DS_Pesquisa"};
        ui::Form tela{nullptr, QStringLiteral("F_PesquisaGlobal2")};
        auto& grade = *new ui::DBGrid(&tela, QStringLiteral("DBGrid1"), &tela);
        grade.SetBounds(0, 0, 400, 200);
        grade.SetDataSource(&fonte);
        tela.Show();
        grade.OnDrawColumnCell = [&](ui::DBGridDrawArgs& a) { item->CorGridPesquisa(a); };
        EXPECT_EQ(grade.CellCanvas(1, 0).Font.Color, ui::clRed);
        EXPECT_EQ(grade.CellCanvas(2, 1).Font.Color, ui::clRed);
        EXPECT_EQ(grade.CellCanvas(0, 1).Font.Color, ui::clBlack);
        // The current row of a focused grid is drawn white, blocked or not.
        materiais.Next();
        grade.SetFocus();
        ASSERT_TRUE(grade.Focused());
        EXPECT_EQ(grade.CellCanvas(1, 0).Font.Color, ui::clWhite);
        EXPECT_EQ(grade.CellCanvas(2, 0).Font.Color, ui::clRed);
    });
}

}  // namespace

namespace {

class EntradasItemEntrada : public ItemNotaDemo {
  protected:
};

TEST_F(EntradasItemEntrada, ThePurchaseQuantityAndUnitGiveTheStockQuantity) {
    NoItem(28940, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        item->vOperacaoControlePatrimonial = QStringLiteral("A");
        Digita(C("DBEdit13"), QStringLiteral("10"));
        Sai();
        EXPECT_DOUBLE_EQ(Item(d, "QUANTIDADE_UND")->AsFloat(), 120);
        Renderiza(*item, QStringLiteral("nota_entrada_item_quantidades.png"));
        // Only the unit changes, in the list: the bale's factor of 24.
        Item(d, "CODIGO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("FD"));
        PressKey(C("DBLookupComboBox1"), Qt::Key_Down);
        EXPECT_DOUBLE_EQ(Item(d, "QUANTIDADE_UND")->AsFloat(), 240);
        EXPECT_FALSE(item->Controle<ui::TabSheet>("TabSheet7")->TabVisible());
        // One unit bought in an "A" category: the asset to add it to.
        Digita(C("DBEdit13"), QStringLiteral("1"));
        Sai();
        EXPECT_TRUE(item->Controle<ui::TabSheet>("TabSheet7")->TabVisible());
        // A typed stock quantity is never overwritten.
        item->vCalculaQtdeEstoque = false;
        Item(d, "QUANTIDADE_UND")->SetAsFloat(7);
        Digita(C("DBEdit13"), QStringLiteral("3"));
        Sai();
        EXPECT_DOUBLE_EQ(Item(d, "QUANTIDADE_UND")->AsFloat(), 7);
        EXPECT_FALSE(item->Controle<ui::TabSheet>("TabSheet7")->TabVisible());
    });
}

TEST_F(EntradasItemEntrada, AChangedValueHandsTheReleasedTaxesBack) {
    const char* const seis[] = {"chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI",
                                "chkLiberadoCOFINS",   "chkLiberadoPIS",  "chkLiberadoISS"};
    const struct {
        const char *edit, *texto;
        bool desoneracao;  // the relief release goes too
    } casos[] = {{"DBEdit3", "31", true},  {"DBEdit12", "5", false}, {"DBEdit17", "20", false},
                 {"DBEdit14", "310", false}, {"DBEdit46", "12", false}, {"DBEdit13", "11", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        NoItem(28940, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
            LiberacoesPermitidas(d);
            for (const char* nome : seis) Caixa(nome).SetChecked(true);
            Caixa("chkLiberadaValorDesoneracao").SetChecked(true);
            for (const char* nome : seis) ASSERT_TRUE(Caixa(nome).Checked()) << nome;
            // Left as it was: the boxes stay, the bases are not asked for.
            Entra(C(c.edit));
            Sai();
            for (const char* nome : seis) EXPECT_TRUE(Caixa(nome).Checked()) << nome;
            EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("00000000000"));
            Digita(C(c.edit), QLatin1String(c.texto));
            Sai();
            for (const char* nome : seis) EXPECT_FALSE(Caixa(nome).Checked()) << nome;
            EXPECT_EQ(Caixa("chkLiberadaValorDesoneracao").Checked(), !c.desoneracao);
            EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("01111111110"));
            // Left again unchanged, nothing released: every value but the three bases.
            Entra(C(c.edit));
            Sai();
            EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("01101001110"));
        });
    }
}

TEST_F(EntradasItemEntrada, TheFirstItemDiscountLocksTheNotesDiscount) {
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 0 "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = 28940"));
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET DESCONTOS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 28940"));
    conexao->commit();
    NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        EXPECT_TRUE(d.DBEdit8->Enabled());
        EXPECT_EQ(d.DBEdit8->Color(), ui::clWindow);
        Digita(C("DBEdit17"), QStringLiteral("12,5"));
        Sai();
        EXPECT_DOUBLE_EQ(Descontos(), 12.5);
        EXPECT_FALSE(d.DBEdit8->Enabled());
        EXPECT_EQ(d.DBEdit8->Color(), ui::clMenu);
        // An emptied discount reads 0.
        Digita(C("DBEdit17"), QString());
        Sai();
        EXPECT_DOUBLE_EQ(Descontos(), 0);
        EXPECT_TRUE(d.DBEdit8->Enabled());
    });
}

TEST_F(EntradasItemEntrada, NotConsideringTheDiscountActsOnlyOnAnItemBeingEdited) {
    NoItem(28940, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        Caixa("chkLiberadoPIS").SetChecked(true);
        Caixa("chkLiberadaValorDesoneracao").SetChecked(true);
        item->Chamadas.clear();
        UserClick(Caixa("cbNaoConsideraDesconto"));
        EXPECT_FALSE(Caixa("chkLiberadoPIS").Checked());
        EXPECT_TRUE(Caixa("chkLiberadaValorDesoneracao").Checked());
        EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("11111111110"));
        d.Q_Item_Entrada.Post();
        item->Chamadas.clear();
        item->cbNaoConsideraDescontoClick(Caixa("cbNaoConsideraDesconto"));
        EXPECT_EQ(UltimaVerificacao(item->Chamadas), QString());
    });
}

}  // namespace
