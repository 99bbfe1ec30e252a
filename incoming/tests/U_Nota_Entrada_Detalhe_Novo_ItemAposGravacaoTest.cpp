// After an item of the demo's three-item note (20500) is saved on the item screen: its automatic ICMS line
// is booked again from the items, the line typed by hand stays, the note's totals follow a priced item,
// and no transaction is left open. A tick of the selection alone books nothing.

#include "incoming/tests/ItemEntradaTeste.h"
#include "incoming/tests/ItemNotaDemoTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

constexpr double kNota = 20500;

class ItemAposGravacao : public ItemEntradaDemo {
  protected:
    void SetUp() override {
        ItemEntradaDemo::SetUp();
        // The note's items carry the taxation type of their taxed CST, as the item screen books it: the
        // screen keeps their 18 %.
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_TIPO_TRIBUTACAO = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 20500"));
    }
    // The note's ICMS lines as "CFOP|base|rate|value|origin" (a missing origin reads 'A').
    QStringList LinhasIcms() {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, NVL(ORIGEM, 'A') ORIGEM\n"
            "  FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 20500 AND CODIGO_TIPO_IMPOSTO = 1 ORDER BY BASE_CALCULO"));
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << QStringList{q.Fields(0)->AsString(), QString::number(q.Fields(1)->AsFloat(), 'f', 2),
                             QString::number(q.Fields(2)->AsFloat(), 'f', 2),
                             QString::number(q.Fields(3)->AsFloat(), 'f', 2), q.Fields(4)->AsString()}
                     .join(QLatin1Char('|'));
        return r;
    }
    double DaNota(const char* coluna) {
        return Valor(QStringLiteral("SELECT NVL(%1, 0) FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 20500")
                         .arg(QLatin1String(coluna)))
            .toDouble();
    }
    double DoItem(const char* coluna) {
        return Valor(QStringLiteral("SELECT NVL(%1, 0) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 20500")
                         .arg(QLatin1String(coluna)))
            .toDouble();
    }
    int Geracoes() { return conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas).toList().size(); }
    ui::Control& C(const char* nome) { return *item->Controle<ui::Control>(nome); }
};

// The clerk opens the first item (100,00 of screws, its share 33,34 of the note's discount of 100,00, ICMS
// 18 % on 100,00 = 18,00), types a freight of 10,00, with or without a unit price, and saves. The item's
// ICMS base becomes 100 + 10 - 33,34 = 76,66, its ICMS 18 % of it = 13,80.
//   priced (10 x 10,00 = 100,00): the row is written first, so the note's line sums 76,66 + 100 + 50 =
//   226,66 and 13,80 + 18 + 9 = 40,80; the note's freight becomes 10,00 and its total 300 + 10 - 100 = 210,00.
//   no unit price: the line is booked from the items as stored before the save, 100 + 100 + 50 = 250,00
//   and 18 + 18 + 9 = 45,00, replacing the stale 200,00 / 36,00; the note's totals stay (200,00, no freight).
// Either way the row itself is stored and the withheld tax typed by hand (20601) stays.
struct CasoGravacao {
    const char* caso;
    const char* unitario;
    QStringList icms;
    double frete, total;
};

class ItemAposGravacaoCaso : public ItemAposGravacao, public ::testing::WithParamInterface<CasoGravacao> {};

TEST_P(ItemAposGravacaoCaso, TheItemSaveBooksTheNotesIcmsAgainFromItsItems) {
    const CasoGravacao& c = GetParam();
    ASSERT_EQ(LinhasIcms(), QStringList{QStringLiteral("1102|200.00|18.00|36.00|A")});
    bool gravou = false;
    NaNota(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 20500, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            if (c.unitario) Digita(C("DBEdit3"), QLatin1String(c.unitario));
            Digita(C("DBEdit46"), QStringLiteral("10"));
            dialogs.ClearCalls();
            Clica(*t.B_Grava);
            t.CheckModalClose();
            gravou = !t.Modal();
            EXPECT_TRUE(gravou) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
            if (!gravou && t.MainTable->State() != data::dsBrowse) t.MainTable->Cancel();
            return int(ui::mrOk);
        });
    });
    EXPECT_TRUE(gravou);
    EXPECT_EQ(LinhasIcms(), c.icms);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ORIGEM FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 20601"))
                  .toString(),
              QStringLiteral("M"));
    EXPECT_EQ(QString::number(DoItem("BASE_CALCULO_ICMS"), 'f', 2), QStringLiteral("76.66"));
    EXPECT_EQ(QString::number(DoItem("VALOR_ICMS_NFE"), 'f', 2), QStringLiteral("13.80"));
    EXPECT_EQ(DoItem("VALOR_FRETE"), 10.0);
    EXPECT_EQ(DaNota("FRETE"), c.frete);
    EXPECT_EQ(DaNota("VALOR_TOTAL"), c.total);
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_FALSE(conexao->inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ItemAposGravacaoCaso,
    ::testing::Values(CasoGravacao{"priced", "10", {QStringLiteral("1102|226.66|18.00|40.80|A")}, 10, 210},
                      CasoGravacao{"no_unit_price", nullptr, {QStringLiteral("1102|250.00|18.00|45.00|A")}, 0, 200}),
    [](const ::testing::TestParamInfo<CasoGravacao>& i) { return std::string(i.param.caso); });

// "Marcar todos" ticks every row: no row is written and the booked line stays as it was.
TEST_F(ItemAposGravacao, TickingTheItemsBooksNothing) {
    NaNota(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        const int antes = Geracoes();
        EXPECT_TRUE(UserClick(*d.b_MarcarTodos));
        EXPECT_EQ(Geracoes(), antes);
        d.Q_Item_Entrada.First();
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger(), 1);
        d.Q_Item_Entrada.CancelUpdates();
    });
    EXPECT_EQ(LinhasIcms(), QStringList{QStringLiteral("1102|200.00|18.00|36.00|A")});
    EXPECT_FALSE(conexao->inTransaction());
}

}  // namespace
