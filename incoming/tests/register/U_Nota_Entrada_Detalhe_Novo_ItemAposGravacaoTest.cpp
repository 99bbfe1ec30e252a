// After an item of the demo's three-item note (20500) is saved on the item screen: its automatic tax lines
// (ICMS, and IPI, PIS and COFINS where the items carry them) are booked again from the items, the line typed
// by hand stays, the note's totals follow a priced item, and no transaction is left open. A tick of the
// selection alone books nothing.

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
    // The second and third items (100,00 each) with IPI 10 % (10,00), PIS 1,65 % (1,65) and COFINS 7,6 %
    // (7,60) on their 100,00, under the entry CSTs that credit them (IPI "00", PIS/COFINS "50").
    void TributaIpiPisCofins() {
        Sql(QStringLiteral(
            "UPDATE VELDA_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_IPI = '00', IPI = 10, BASE_CALCULO_IPI = 100,\n"
            "       VALOR_IPI_NFE = 10, SITUACAO_TRIBUTARIA_PIS = '50', ALIQUOTA_PERCENTUAL_PIS = 1.65,\n"
            "       BASE_CALCULO_PIS = 100, VALOR_PIS_NFE = 1.65, SITUACAO_TRIBUTARIA_COFINS = '50',\n"
            "       ALIQUOTA_PERCENTUAL_COFINS = 7.6, BASE_CALCULO_COFINS = 100, VALOR_COFINS_NFE = 7.6\n"
            " WHERE SEQUENCIAL_ITEM_ENTRADA IN (20501, 20502)"));
    }
    // The note's ICMS, IPI, PIS and COFINS lines as "tax|CFOP|taxation|base|rate|value|origin" (a missing
    // origin reads 'A').
    QStringList Linhas() {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA,\n"
            "       IMPOSTO_CREDITADO, NVL(ORIGEM, 'A') ORIGEM\n"
            "  FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 20500 AND CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4)\n"
            " ORDER BY CODIGO_TIPO_IMPOSTO, BASE_CALCULO"));
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << QStringList{q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                             QString::number(q.Fields(3)->AsFloat(), 'f', 2), QString::number(q.Fields(4)->AsFloat(), 'f', 2),
                             QString::number(q.Fields(5)->AsFloat(), 'f', 2), q.Fields(6)->AsString()}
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
//   priced (10 x 10,00 = 100,00): the row is written first, so the note's ICMS line sums 76,66 + 100 + 50 =
//   226,66 and 13,80 + 18 + 9 = 40,80; the note's freight becomes 10,00 and its total 300 + 10 - 100 = 210,00.
//   no unit price: the line is booked from the items as stored before the save, 100 + 100 + 50 = 250,00
//   and 18 + 18 + 9 = 45,00, replacing the stale 200,00 / 36,00; the note's totals stay (200,00, no freight).
// The saved priced item has no IPI or PIS/COFINS situation: its save sets its IPI base to the net value
// 100 + 10 - 33,34 = 76,66 and its PIS and COFINS bases to the same 76,66, with no rate and no value, so each
// of these taxes also gets an "Outras" line (taxation 3) of 76,66 at 0 % booking 0,00.
// With IPI, PIS and COFINS on the other two items, each tax gets its taxed line of their sums: IPI 200,00 at
// 10 % = 20,00, PIS 200,00 at 1,65 % = 3,30, COFINS 200,00 at 7,6 % = 15,20 (the note had none before).
// Either way the row itself is stored and the withheld tax typed by hand (20601) stays.
struct CasoGravacao {
    const char* caso;
    const char* unitario;
    bool ipiPisCofins;
    QStringList linhas;
    double frete, total;
};

const QString kIpiPisCofins[] = {QStringLiteral("2|1102|1|200.00|10.00|20.00|A"), QStringLiteral("3|1102|1|200.00|1.65|3.30|A"),
                                 QStringLiteral("4|1102|1|200.00|7.60|15.20|A")};
const QString kOutras[] = {QStringLiteral("2|1102|3|76.66|0.00|0.00|A"), QStringLiteral("3|1102|3|76.66|0.00|0.00|A"),
                           QStringLiteral("4|1102|3|76.66|0.00|0.00|A")};

class ItemAposGravacaoCaso : public ItemAposGravacao, public ::testing::WithParamInterface<CasoGravacao> {};

TEST_P(ItemAposGravacaoCaso, TheItemSaveBooksTheNotesTaxesAgainFromItsItems) {
    const CasoGravacao& c = GetParam();
    if (c.ipiPisCofins) TributaIpiPisCofins();
    ASSERT_EQ(Linhas(), QStringList{QStringLiteral("1|1102|1|200.00|18.00|36.00|A")});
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
    EXPECT_EQ(Linhas(), c.linhas);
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
    ::testing::Values(
        CasoGravacao{"priced", "10", false,
                     {QStringLiteral("1|1102|1|226.66|18.00|40.80|A"), kOutras[0], kOutras[1], kOutras[2]}, 10, 210},
        CasoGravacao{"no_unit_price", nullptr, false, {QStringLiteral("1|1102|1|250.00|18.00|45.00|A")}, 0, 200},
        CasoGravacao{"priced_with_ipi_pis_cofins", "10", true,
                     {QStringLiteral("1|1102|1|226.66|18.00|40.80|A"), kOutras[0], kIpiPisCofins[0], kOutras[1],
                      kIpiPisCofins[1], kOutras[2], kIpiPisCofins[2]},
                     10, 210},
        CasoGravacao{"no_unit_price_with_ipi_pis_cofins", nullptr, true,
                     {QStringLiteral("1|1102|1|250.00|18.00|45.00|A"), kIpiPisCofins[0], kIpiPisCofins[1], kIpiPisCofins[2]},
                     0, 200}),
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
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("1|1102|1|200.00|18.00|36.00|A")});
    EXPECT_FALSE(conexao->inTransaction());
}

}  // namespace
