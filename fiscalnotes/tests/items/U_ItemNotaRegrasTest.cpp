// The shared item tax rules over one item record: the monophasic change check, the taxable quantity, the
// fill and the bases and values of the monophasic situations; the DIFAL by recipient and group form; the
// invoiced item's relief by billing method.

#include <gtest/gtest.h>

#include <cmath>

#include "fiscalnotes/items/U_ItemNotaDesoneracao.h"
#include "fiscalnotes/items/U_ItemNotaDifal.h"
#include "fiscalnotes/items/U_ItemNotaMonofasico.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"

namespace {

// One item row in edit state with the columns the rules read and write.
struct Item {
    data::MemoryDataset d{QStringLiteral("Item")};
    // The names are split by type: texts of up to 20 characters, whole numbers, and floats for
    // amounts and rates. Append after CreateDataSet leaves one open record with nothing filled in.
    // A rule that starts to use another column needs it added here.
    Item() {
        for (const char* c :
             {"SITUACAO_TRIBUTARIA_ICMS", "CODIGO_PRODUTO_ANP", "COD_AJUSTE_ICMS_DESONERADO", "FORMA_CALCULO_DIFAL",
              "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA"})
            d.FieldDefs().Add(QString::fromLatin1(c), data::ftString, 20);
        for (const char* c : {"MOTREDADREM", "MOTIVO_DESONERACAO_ICMS"})
            d.FieldDefs().Add(QString::fromLatin1(c), data::ftInteger);
        for (const char* c :
             {"BASE_CALCULO_ICMS", "BASE_CALCULO", "ALIQUOTA_ICMS_NFE", "ALIQUOTA_ICMS", "VALOR_ICMS_NFE",
              "ALIQUOTA_REDUCAO", "ICMS_DIFERIDO", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN",
              "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF",
              "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "BASE_CALCULO_ICMS_UF_DESTINO",
              "ALIQ_ICMS_INTERNA_UF_DESTINO", "ALIQ_INT_REDUCAO_DEST_DIFAL", "ALIQUOTA_ICMS_INTER",
              "PERCENTUAL_ICMS_INTER_PART", "PERCENTUAL_COMBATE_POBREZA", "VALOR_ICMS_INTER_UF_DESTINO",
              "VALOR_ICMS_INTER_UF_REM", "VALOR_COMBATE_POBREZA", "VALOR_TOTAL", "ALIQUOTA_DESONERACAO",
              "VALOR_DESONERACAO_ICMS", "PRECO_NOTA_FISCAL", "VALOR_DESONERACAO", "REDUCAO_BASE_ICMS",
              "DESCONTO_VALOR", "PESO", "QUANTIDADE", "VALOR_UNITARIO", "BASE_ICMS_MANUAL"})
            d.FieldDefs().Add(QString::fromLatin1(c), data::ftFloat);
        d.CreateDataSet();
        d.Append();
    }
    data::Field* operator[](const char* c) { return d.FieldByName(QString::fromLatin1(c)); }
    // Empties the fields but keeps the same record open, so a fixture can start over without
    // building the dataset again.
    void Limpa() {
        for (int k = 0; k < d.FieldCount(); ++k) d.Fields(k)->Clear();
    }
    // Gives a plain number; where null and zero must be told apart, the tests ask the field with
    // IsNull.
    double v(const char* c) { return (*this)[c]->AsFloat(); }
};

// The refusal for leaving the monophasic side, as from 002 to 000.
const QString kMono = QStringLiteral(
    "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica e não pode ser "
    "modificada para outra que não seja do mesmo tipo!");
// The refusal for the opposite way, as from 000 to 002.
const QString kNaoMono = QStringLiteral(
    "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação Monofásica e não pode "
    "ser modificada para uma que seja do tipo Monofásico. A alteração deve ser feita para uma situação "
    "tributária do mesmo tipo.");
// The refusal between two monophasic situations when just one of them is 015, because that one
// changes the note's total.
const QString k015 =
    QStringLiteral("Não é permitido alterar a situação Tributária do item quando ela reflete no Valor Total da Nota!.");

TEST(ItemNotaMonofasico, AChangeOfSituationStaysOnTheSideTheItemWasOpenedOn) {
    // Opened situation, new situation and the refusal expected; an empty text means that the
    // change is allowed. The cases go both ways across the border, and both into and out of 015,
    // while 015 to 015 is no change and passes.
    struct Caso {
        const char* aberto;
        const char* novo;
        QString recusa;
    } casos[] = {
        {"002", "053", {}}, {"002", "061", {}},   {"002", "015", k015},   {"002", "000", kMono},
        {"015", "053", k015}, {"015", "015", {}}, {"000", "002", kNaoMono}, {"000", "040", {}},
    };
    for (const Caso& c : casos) {
        const QString aberto = QString::fromLatin1(c.aberto);
        // The side is fixed by the situation the item was opened with, passed as two flags, and
        // not by the value now in the record. Otherwise two changes in a row could cross the
        // border.
        EXPECT_EQ(RecusaTrocaSituacaoMonofasica(SituacaoMonofasica(aberto), aberto == QLatin1String("015"),
                                                QString::fromLatin1(c.novo)),
                  c.recusa)
            << c.aberto << " -> " << c.novo;
    }
    // The whole three-digit code is compared: 102 ends like 002, and 02 lacks its leading zero,
    // yet neither counts as monophasic.
    EXPECT_FALSE(SituacaoMonofasica(QStringLiteral("102")));
    EXPECT_FALSE(SituacaoMonofasica(QStringLiteral("02")));
}

// Converts between units of mass and leaves the rest alone. 2500 KG in TON is 2500 / 1000 = 2.5,
// and 2.5 kg in G is 2.5 x 1000 = 2500, in either letter case.
TEST(ItemNotaMonofasico, TheQuantityIsTakenInTheProductsTaxableUnit) {
    struct Caso {
        const char* tributavel;
        const char* unidade;
        double quantidade, esperado;
    } casos[] = {
        {"TON", "KG", 2500, 2.5}, {"G", "kg", 2.5, 2500}, {"KG", "MC", 3, 0},    {"L", "L", 1000, 1000},
        {"TON", "KG", -5, -5},    {"", "L", 12, 12},      {"TON", "L", 7, 7},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(QuantidadeUnidadeTributavel(QString::fromLatin1(c.tributavel),
                                                     QString::fromLatin1(c.unidade), c.quantidade),
                         c.esperado)
            << c.tributavel << "/" << c.unidade;
}

TEST(ItemNotaMonofasico, TheGroupFillsTheFieldsOfEachSituation) {
    // One group serves all the blocks below, with a different value in almost each field, so that
    // a value copied from the wrong field is noticed.
    GrupoIcmsMonofasico g;
    g.adRem = 1.2;
    g.reducao = 10;
    g.diferido = 30;
    g.destino = 50;
    g.adRemRetidoAnteriormente = 0.9;
    g.indiceMistura = 14;
    g.motivoReducao = 1;
    {
        Item i;
        // For 015 the reduction enters the item's own rate: 1.2 x (1 - 10 / 100) = 1.08, in the
        // new and the old rate column. The retention rate stays at the full 1.2, and the reason
        // comes from the group.
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("015"));
        PreencheCamposMonofasicos(i.d, true, g);
        EXPECT_DOUBLE_EQ(i.v("ALIQUOTA_ICMS_NFE"), 1.08);
        EXPECT_DOUBLE_EQ(i.v("ALIQUOTA_ICMS"), 1.08);
        EXPECT_DOUBLE_EQ(i.v("ADREMICMSRETEN"), 1.2);
        EXPECT_DOUBLE_EQ(i.v("ALIQUOTA_REDUCAO"), 10);
        EXPECT_EQ(i["MOTREDADREM"]->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(i.v("PERCENTUAL_INDICE_MISTURA"), 14);
        EXPECT_DOUBLE_EQ(i.v("PERCENTUAL_DESTINO"), 50);
    }
    {
        Item i;
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("053"));
        // A leftover from another situation: 053 has no retention, so the 5 must go to 0. Its rate
        // is the full 1.2, since the 10 % reduction does not apply here, and the reason falls back
        // to 9.
        i["ADREMICMSRETEN"]->SetAsFloat(5);
        PreencheCamposMonofasicos(i.d, true, g);
        EXPECT_DOUBLE_EQ(i.v("ALIQUOTA_ICMS_NFE"), 1.2);
        EXPECT_DOUBLE_EQ(i.v("ICMS_DIFERIDO"), 30);
        EXPECT_DOUBLE_EQ(i.v("ADREMICMSRETEN"), 0);
        EXPECT_EQ(i["MOTREDADREM"]->AsInteger(), 9);
    }
    {
        Item i;
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("061"));
        // 061 is about tax retained earlier, so the item's own rate of 3 is removed and the 0.9
        // goes to the field for the former retention.
        i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(3);
        PreencheCamposMonofasicos(i.d, true, g);
        EXPECT_DOUBLE_EQ(i.v("ALIQUOTA_ICMS_NFE"), 0);
        EXPECT_DOUBLE_EQ(i.v("ADREMICMSRET"), 0.9);
    }
    {
        // The database does not flag the situation: everything monophasic is zeroed.
        Item i;
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("002"));
        i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(3);
        i["VICMSMONOOP"]->SetAsFloat(3);
        // With the flag false the group is not used at all, even though 002 is a monophasic code:
        // the database's word wins over the code.
        PreencheCamposMonofasicos(i.d, false, g);
        EXPECT_DOUBLE_EQ(i.v("ALIQUOTA_ICMS_NFE"), 0);
        EXPECT_DOUBLE_EQ(i.v("VICMSMONOOP"), 0);
        EXPECT_EQ(i["MOTREDADREM"]->AsInteger(), 9);
    }
}

TEST(ItemNotaMonofasico, BasesAndValuesOfTheBlendedFuelRetention) {
    // Inputs first, then the four amounts expected for a taxable quantity of 1000 and a rate of
    // 1.2.
    struct Caso {
        const char* anp;
        double indice, destino;
        double base, icms, qRet, vRet;
    } casos[] = {
        {"000000000", 14, 0, 860.0, 1032.00, 140.00, 168.00},
        {"420102004", 14, 50, 860.0, 1032.00, 140.00, 84.00},
        {"420102004", 14, 0.5, 860.0, 1032.00, 140.00, 84.00},
        {"420105001", 14, 50, 860.0, 1032.00, 140.00, 84.00},
        {"320102001", 14, 50, 860.0, 1032.00, 140.00, 168.00},
        // Nothing is left to retain from a pure blend, and no division fails.
        {"420102004", 100, 50, 0.0, 0.00, 0.00, 0.00},
    };
    for (const Caso& c : casos) {
        Item i;
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("015"));
        i["CODIGO_PRODUTO_ANP"]->SetAsString(QString::fromLatin1(c.anp));
        i["PERCENTUAL_INDICE_MISTURA"]->SetAsFloat(c.indice);
        i["PERCENTUAL_DESTINO"]->SetAsFloat(c.destino);
        i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(1.2);
        i["ADREMICMSRETEN"]->SetAsFloat(1.2);
        // The quantity is handed in already converted to the taxable unit; the rule does not read
        // QUANTIDADE or PESO for it.
        CalculaIcmsMonofasico(i.d, true, 1000);
        EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS"), c.base) << c.anp << " " << c.destino;
        EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO"), c.base);
        EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_NFE"), c.icms);
        EXPECT_DOUBLE_EQ(i.v("QBCMONORETEN"), c.qRet);
        EXPECT_DOUBLE_EQ(i.v("VICMSMONORETEN"), c.vRet) << c.anp << " " << c.destino;
    }
}

TEST(ItemNotaMonofasico, TheOtherSituationsTakeTheTaxableQuantity) {
    {
        Item i;
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("002"));
        i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(1.2345);
        CalculaIcmsMonofasico(i.d, true, 100);
        EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS"), 100);
        EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_NFE"), 123.45);
    }
    // The tax of the operation is 1000 x 1.2 = 1200 whatever is deferred. At 40 % the deferred
    // part is 480 and 720 remain due; 100 % leaves 0 due, and 0 % defers nothing.
    for (double diferido : {100.0, 40.0, 0.0}) {
        Item i;
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("053"));
        i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(1.2);
        i["ICMS_DIFERIDO"]->SetAsFloat(diferido);
        CalculaIcmsMonofasico(i.d, true, 1000);
        EXPECT_DOUBLE_EQ(i.v("VICMSMONOOP"), 1200.00);
        EXPECT_DOUBLE_EQ(i.v("VICMSMONODIF"), 1200.00 * diferido / 100);
        EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_NFE"), 1200.00 - 1200.00 * diferido / 100) << diferido;
    }
    {
        Item i;
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("061"));
        i["ADREMICMSRET"]->SetAsFloat(0.9);
        // A base from before, which 061 has to clear: its quantity goes to QBCMONORET, and the
        // value is 2.5 x 0.9 = 2.25.
        i["BASE_CALCULO_ICMS"]->SetAsFloat(5);
        CalculaIcmsMonofasico(i.d, true, 2.5);
        EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS"), 0);
        EXPECT_DOUBLE_EQ(i.v("QBCMONORET"), 2.5);
        EXPECT_DOUBLE_EQ(i.v("VICMSMONORET"), 2.25);
    }
    {
        // Not flagged by the database: nothing is computed.
        Item i;
        i["SITUACAO_TRIBUTARIA_ICMS"]->SetAsString(QStringLiteral("002"));
        i["BASE_CALCULO_ICMS"]->SetAsFloat(5);
        // Unlike PreencheCamposMonofasicos, which zeroes the fields when the flag is false, the
        // calculation leaves the record as it found it: the base stays 5.
        CalculaIcmsMonofasico(i.d, false, 100);
        EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS"), 5);
    }
}

TEST(ItemNotaMonofasico, TheStandAloneItemKeepsAHandTypedBaseAndHasNoOldRateColumns) {
    // Maps the same rules onto a record with other columns: the situation and the reduction have
    // different names, the old rate and base columns are not written, and a base typed by hand is
    // respected.
    ColunasItemMonofasico avulsa;
    avulsa.situacao = "CODIGO_SITUACAO_TRIBUTARIA";
    avulsa.reducao = "REDUCAO_BASE_ICMS";
    avulsa.aliquotaEBaseAntigas = false;
    avulsa.baseManual = true;
    for (double manual : {1.0, 0.0}) {
        Item i;
        i["CODIGO_SITUACAO_TRIBUTARIA"]->SetAsString(QStringLiteral("002"));
        i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(1.2);
        i["BASE_CALCULO_ICMS"]->SetAsFloat(500);
        i["BASE_ICMS_MANUAL"]->SetAsFloat(manual);
        CalculaIcmsMonofasico(i.d, true, 1000, avulsa);
        // With the manual mark the base stays 500 and the tax follows it, 500 x 1.2 = 600. Without
        // the mark the quantity of 1000 replaces it and gives 1200.
        EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS"), manual != 0 ? 500 : 1000);
        EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_NFE"), manual != 0 ? 600.00 : 1200.00);
        // The record used here does have the old column, so null proves that the rule did not
        // write to it.
        EXPECT_TRUE(i["BASE_CALCULO"]->IsNull());
    }
    Item i;
    i["CODIGO_SITUACAO_TRIBUTARIA"]->SetAsString(QStringLiteral("015"));
    GrupoIcmsMonofasico g;
    g.adRem = 2;
    g.reducao = 10;
    PreencheCamposMonofasicos(i.d, true, g, avulsa);
    // 2 x (1 - 10 / 100) = 1.8. The percentage of the reduction goes to the renamed column, and
    // the default one has to stay null.
    EXPECT_DOUBLE_EQ(i.v("ALIQUOTA_ICMS_NFE"), 1.8);
    EXPECT_DOUBLE_EQ(i.v("REDUCAO_BASE_ICMS"), 10);
    EXPECT_TRUE(i["ALIQUOTA_ICMS"]->IsNull());
    EXPECT_TRUE(i["ALIQUOTA_REDUCAO"]->IsNull());
    // Its taxable quantity of a non-positive quantity is 0 for the converted pairs.
    EXPECT_DOUBLE_EQ(QuantidadeUnidadeTributavel(QStringLiteral("TON"), QStringLiteral("KG"), -5, true), 0);
    EXPECT_DOUBLE_EQ(QuantidadeUnidadeTributavel(QStringLiteral("L"), QStringLiteral("L"), -5, true), -5);
    EXPECT_DOUBLE_EQ(QuantidadeUnidadeTributavel(QStringLiteral("TON"), QStringLiteral("L"), -5, true), -5);
}

// ---- DIFAL ---------------------------------------------------------------------------------------------

struct Difal : ::testing::Test {
    Item i;
    // A sale of 1000 at an interstate rate of 12 %, with 120 of tax, an internal rate of 18 %, the
    // whole share for the destination and a poverty fund of 2 %. Tests call it again to start a
    // new case on the same record, so it clears the fields first.
    void SetUp() override {
        i.Limpa();
        i["BASE_CALCULO_ICMS"]->SetAsFloat(1000);
        i["VALOR_TOTAL"]->SetAsFloat(1000);
        i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(12);
        i["VALOR_ICMS_NFE"]->SetAsFloat(120);
        i["ALIQ_ICMS_INTERNA_UF_DESTINO"]->SetAsFloat(18);
        i["PERCENTUAL_ICMS_INTER_PART"]->SetAsFloat(100);
        i["PERCENTUAL_COMBATE_POBREZA"]->SetAsFloat(2);
    }
    QString forma() { return i["FORMA_CALCULO_DIFAL"]->AsString(); }
};

// The values of these three profiles are positional, so reordering the fields of the struct would
// change their meaning without a compile error.
PerfilIcmsDestinatario NaoContribuinte() { return {9, 1, 0}; }
PerfilIcmsDestinatario ConsumidorFinalContribuinte() { return {1, 0, 1}; }
PerfilIcmsDestinatario Contribuinte() { return {1, 0, 0}; }

// The single base is the item's own 1000: the destination gets 1000 x (18 - 12) % = 60 and the
// fund 1000 x 2 % = 20. The group's form "N" does not matter for this recipient, and "U" is what
// gets stored.
TEST_F(Difal, ANonContributorPaysOnTheSingleBase) {
    for (bool particaoVazia : {false, true}) {
        SetUp();
        // An empty share counts as 100, and the rule writes that back to the field.
        if (particaoVazia) i["PERCENTUAL_ICMS_INTER_PART"]->Clear();
        EXPECT_FALSE(CalcularDIFAL(i.d, QStringLiteral("N"), NaoContribuinte()));
        EXPECT_DOUBLE_EQ(i.v("PERCENTUAL_ICMS_INTER_PART"), 100);
        EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS_UF_DESTINO"), 1000.00);
        EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_INTER_UF_DESTINO"), 60.00);
        EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_INTER_UF_REM"), 0.00);
        EXPECT_DOUBLE_EQ(i.v("VALOR_COMBATE_POBREZA"), 20.00);
        EXPECT_DOUBLE_EQ(i.v("ALIQUOTA_ICMS_INTER"), 12);
        EXPECT_EQ(forma(), QStringLiteral("U"));
    }
}

// In the double base the tax is taken out and put back at the destination's rates: (1000 - 120) /
// (1 - 0.20) = 880 / 0.8 = 1100. The 80 agrees with 1100 x 20 % = 220, less the 120 already
// charged and the 20 of the fund, which is 2 % of 1000.
TEST_F(Difal, AFinalConsumerContributorFollowsTheGroupsForm) {
    EXPECT_FALSE(CalcularDIFAL(i.d, QStringLiteral("D"), ConsumidorFinalContribuinte()));
    EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS_UF_DESTINO"), 1100.00);
    EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_INTER_UF_DESTINO"), 80.00);
    EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_INTER_UF_REM"), 0.00);
    EXPECT_DOUBLE_EQ(i.v("VALOR_COMBATE_POBREZA"), 20.00);
    EXPECT_EQ(forma(), QStringLiteral("D"));

    // A destination rate and fund beyond 100 % keep the rate alone.
    SetUp();
    // 20 + 80 = 100 would make the divisor 1 - 1 = 0, so the fund is left out of it and 1 - 0.20 =
    // 0.8 remains.
    i["ALIQ_ICMS_INTERNA_UF_DESTINO"]->SetAsFloat(20);
    i["PERCENTUAL_COMBATE_POBREZA"]->SetAsFloat(80);
    CalcularDIFAL(i.d, QStringLiteral("D"), ConsumidorFinalContribuinte());
    EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS_UF_DESTINO"), 1100.00);  // 880 / 0.8

    SetUp();
    // The same recipient under the group's form "U" gets the single base again, and 60 instead of
    // 80.
    EXPECT_FALSE(CalcularDIFAL(i.d, QStringLiteral("U"), ConsumidorFinalContribuinte()));
    EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_INTER_UF_DESTINO"), 60.00);
    EXPECT_EQ(forma(), QStringLiteral("U"));
}

TEST_F(Difal, WhereNothingIsDueTheValuesAreZeroedAndTheFormIsN) {
    // aviso is the function's return value. It is true when the group has no form, be it "N" or
    // empty, even for a contributor who owes nothing; with form "U" or "D" a contributor gives
    // false.
    struct Caso {
        const char* forma;
        PerfilIcmsDestinatario perfil;
        bool aviso;
    } casos[] = {
        {"N", ConsumidorFinalContribuinte(), true},
        {"", ConsumidorFinalContribuinte(), true},
        {"U", Contribuinte(), false},
        {"D", Contribuinte(), false},
        {"N", Contribuinte(), true},
    };
    for (const Caso& c : casos) {
        SetUp();
        // Amounts from an earlier calculation; they start above zero so that the zeroing can be
        // seen.
        i["VALOR_ICMS_INTER_UF_DESTINO"]->SetAsFloat(0.01);
        i["VALOR_COMBATE_POBREZA"]->SetAsFloat(3);
        i["BASE_CALCULO_ICMS_UF_DESTINO"]->SetAsFloat(900);
        EXPECT_EQ(CalcularDIFAL(i.d, QString::fromLatin1(c.forma), c.perfil), c.aviso) << c.forma;
        for (const char* v : {"BASE_CALCULO_ICMS_UF_DESTINO", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM",
                              "VALOR_COMBATE_POBREZA"})
            EXPECT_DOUBLE_EQ(i.v(v), 0) << c.forma << " " << v;
        EXPECT_EQ(forma(), QStringLiteral("N"));
    }
    // No interstate rate: the base stays as it was.
    SetUp();
    // Here the calculation stops at the rates and not at the recipient: the amounts are zeroed and
    // the form becomes "N", but the old base of 900 is left alone.
    i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(0);
    i["BASE_CALCULO_ICMS_UF_DESTINO"]->SetAsFloat(900);
    i["VALOR_COMBATE_POBREZA"]->SetAsFloat(3);
    EXPECT_FALSE(CalcularDIFAL(i.d, QStringLiteral("U"), NaoContribuinte()));
    EXPECT_DOUBLE_EQ(i.v("BASE_CALCULO_ICMS_UF_DESTINO"), 900);
    EXPECT_DOUBLE_EQ(i.v("VALOR_COMBATE_POBREZA"), 0);
    EXPECT_EQ(forma(), QStringLiteral("N"));
    // The stand-alone item keeps the group's form when the rates stop the calculation.
    SetUp();
    i["ALIQUOTA_ICMS_NFE"]->SetAsFloat(0);
    // The last argument marks the stand-alone item. Its amounts are zeroed in the same way, but
    // the form stays "D".
    CalcularDIFAL(i.d, QStringLiteral("D"), NaoContribuinte(), true);
    EXPECT_EQ(forma(), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(i.v("VALOR_COMBATE_POBREZA"), 0);
    // A destination rate of 100 % in the double base computes nothing.
    SetUp();
    // The divisor 1 - 100 / 100 would be 0 or less, so nothing is divided and the form becomes
    // "N".
    i["ALIQ_ICMS_INTERNA_UF_DESTINO"]->SetAsFloat(100);
    EXPECT_FALSE(CalcularDIFAL(i.d, QStringLiteral("D"), ConsumidorFinalContribuinte()));
    EXPECT_DOUBLE_EQ(i.v("VALOR_ICMS_INTER_UF_DESTINO"), 0);
    EXPECT_DOUBLE_EQ(i.v("VALOR_COMBATE_POBREZA"), 0);
    EXPECT_EQ(forma(), QStringLiteral("N"));
    // A destination share of exactly 0.00 stores N.
    SetUp();
    // With both rates at 12 % the difference is 0, and the form is "N" although the fund still has
    // its 20: the form follows the destination's share alone.
    i["ALIQ_ICMS_INTERNA_UF_DESTINO"]->SetAsFloat(12);
    CalcularDIFAL(i.d, QStringLiteral("U"), NaoContribuinte());
    EXPECT_DOUBLE_EQ(i.v("VALOR_COMBATE_POBREZA"), 20.00);
    EXPECT_EQ(forma(), QStringLiteral("N"));
}

// ---- Relief --------------------------------------------------------------------------------------------

struct Desoneracao : ::testing::Test {
    Item i;
    ContextoDesoneracao c;
    // The price of 900 and the base of 800 differ so that a result shows which one was used: at 10
    // % the gross-up over the price gives 100, and the plain rate over the base gives 80.
    void SetUp() override {
        i.Limpa();
        i["ALIQUOTA_DESONERACAO"]->SetAsFloat(10);
        i["PRECO_NOTA_FISCAL"]->SetAsFloat(900);
        i["BASE_CALCULO_ICMS"]->SetAsFloat(800);
        c = {};
        c.metodo = QStringLiteral("METODO_M");
        c.tipoTributacao = 1;
        c.diferimento = 1;
        c.possuiResolucao = 1;
        c.codigoAjuste = QStringLiteral("MS020001");
        c.beneficio = true;
    }
    // Puts in the relief left by an earlier calculation, to see which of its three parts the rule
    // replaces, clears or keeps.
    void Existente(double valor, int motivo, const char* ajuste) {
        i["VALOR_DESONERACAO_ICMS"]->SetAsFloat(valor);
        i["MOTIVO_DESONERACAO_ICMS"]->SetAsInteger(motivo);
        i["COD_AJUSTE_ICMS_DESONERADO"]->SetAsString(QString::fromLatin1(ajuste));
    }
    // Puts value, reason and code in one text and writes an empty field as "null", so a reason
    // that was cleared differs from one set to 0.
    QString r() {
        const auto n = [](data::Field* f) { return f->IsNull() ? QStringLiteral("null") : f->AsString(); };
        return QStringLiteral("%1 %2 %3")
            .arg(QString::number(i.v("VALOR_DESONERACAO_ICMS"), 'f', 4), n(i["MOTIVO_DESONERACAO_ICMS"]),
                 n(i["COD_AJUSTE_ICMS_DESONERADO"]));
    }
};

TEST_F(Desoneracao, UnderTheResolutionTheValueIsGrossedUpOverThePrice) {
    // 900 / (1 - 0.10) x 0.10 = 1000 x 0.10 = 100.
    CalculaDesoneracaoFaturamento(i.d, c);
    EXPECT_EQ(r(), QStringLiteral("100.0000 9 MS020001"));

    SetUp();
    c.tipoReducao = 1;
    // With a reduction type, the relief covers just the reduced part: 100 x 40 % = 40.
    i["ALIQUOTA_REDUCAO"]->SetAsFloat(40);
    CalculaDesoneracaoFaturamento(i.d, c);
    EXPECT_EQ(r(), QStringLiteral("40.0000 9 MS020001"));

    SetUp();
    c.tipoReducao = 1;
    // The reduction type is set but its rate is empty, so there is nothing to relieve, and the old
    // value, reason and code are cleared together.
    Existente(12, 9, "X");
    CalculaDesoneracaoFaturamento(i.d, c);
    EXPECT_EQ(r(), QStringLiteral("0.0000 null null"));

    // Without the resolution METODO_M takes the rate over the base and keeps the code.
    SetUp();
    c.possuiResolucao = 0;
    // 800 x 10 % = 80. The reason is overwritten with 9, but the old code stays, because the
    // adjustment code comes with the resolution.
    Existente(0, 3, "ANTIGO");
    CalculaDesoneracaoFaturamento(i.d, c);
    EXPECT_EQ(r(), QStringLiteral("80.0000 9 ANTIGO"));

    // A relief rate of 100 % has no gross-up.
    SetUp();
    // 1 - 100 / 100 is 0, so the division is avoided and the value is 0.
    i["ALIQUOTA_DESONERACAO"]->SetAsFloat(100);
    CalculaDesoneracaoFaturamento(i.d, c);
    EXPECT_DOUBLE_EQ(i.v("VALOR_DESONERACAO_ICMS"), 0);
}

TEST_F(Desoneracao, SpecialRecipientsAndTheOtherMethods) {
    struct Caso {
        const char* metodo;
        bool suframa, suframaValido, orgao;
        int possuiResolucao;
        int tipo, diferimento;
        double digitado;
        bool beneficio;
        const char* esperado;
    } casos[] = {
        {"METODO_M", true, true, false, 1, 1, 1, 0, true, "80.0000 7 null"},
        {"METODO_O", true, true, false, 1, 1, 1, 0, true, "0.0000 null null"},
        {"METODO_H", false, false, true, 1, 1, 1, 0, true, "80.0000 8 null"},
        {"METODO_H", true, true, true, 1, 1, 1, 0, true, "80.0000 7 null"},
        // An expired registration is no special recipient.
        {"METODO_M", true, false, false, 0, 1, 1, 0, true, "80.0000 9 null"},
        {"METODO_E", false, false, false, 0, 1, 1, 33, true, "33.0000 null null"},
        {"METODO_H", false, false, false, 1, 1, 0, 50, true, "50.0000 9 MS020001"},
        {"METODO_E", false, false, false, 1, 2, 0, 12, false, "0.0000 null null"},
        {"METODO_E", false, false, false, 1, 2, 0, 0, true, "100.0000 9 MS020001"},
        {"METODO_X", false, false, true, 1, 1, 1, 12, true, "12.0000 null null"},
    };
    for (const Caso& k : casos) {
        SetUp();
        c.metodo = QString::fromLatin1(k.metodo);
        c.possuiSuframa = k.suframa;
        c.suframaValido = k.suframaValido;
        c.orgaoPublico = k.orgao;
        c.possuiResolucao = k.possuiResolucao;
        c.tipoTributacao = k.tipo;
        c.diferimento = k.diferimento;
        c.beneficio = k.beneficio;
        // A 0 in the table means that nothing was typed, so the field stays null instead of
        // holding a zero.
        if (k.digitado > 0) i["VALOR_DESONERACAO_ICMS"]->SetAsFloat(k.digitado);
        CalculaDesoneracaoFaturamento(i.d, c);
        EXPECT_EQ(r(), QString::fromLatin1(k.esperado)) << k.metodo << " " << k.tipo;
    }
}

// ---- Stand-alone item relief --------------------------------------------------------------------------

struct DesoneracaoAvulsa : ::testing::Test {
    Item i;
    ContextoDesoneracaoAvulsa c;
    bool leuValor = false;
    // At a rate of 12 % and an operation of 1000, the gross-up is 1000 / 0.88 x 0.12 = 136.363636,
    // and the plain rate gives 120.
    void SetUp() override {
        i.Limpa();
        i["ALIQUOTA_DESONERACAO"]->SetAsFloat(12);
        i["VALOR_TOTAL"]->SetAsFloat(1000);
        c = {};
        c.exigeBeneficio = true;
        c.possuiResolucao = 1;
        c.beneficioEmpresa = true;
        c.codigoAjuste = QStringLiteral("MS020001");
        leuValor = false;
    }
    // The value of the operation is passed as a function, so the rule itself decides if and when
    // it is read. It is given apart from VALOR_TOTAL, which the record holds on its own.
    void Calcula(double valorOperacao = 1000) {
        CalculaDesoneracaoAvulsa(i.d, c, [&] {
            leuValor = true;
            return valorOperacao;
        });
    }
    // Same layout as in the invoiced item's fixture, but with six decimals and the column
    // VALOR_DESONERACAO, as the amounts here are not rounded to cents.
    QString r() {
        const auto n = [](data::Field* f) { return f->IsNull() ? QStringLiteral("null") : f->AsString(); };
        return QStringLiteral("%1 %2 %3")
            .arg(QString::number(i.v("VALOR_DESONERACAO"), 'f', 6), n(i["MOTIVO_DESONERACAO_ICMS"]),
                 n(i["COD_AJUSTE_ICMS_DESONERADO"]));
    }
    void Existente(double valor) {
        i["VALOR_DESONERACAO"]->SetAsFloat(valor);
        i["MOTIVO_DESONERACAO_ICMS"]->SetAsInteger(3);
        i["COD_AJUSTE_ICMS_DESONERADO"]->SetAsString(QStringLiteral("ANTIGO"));
    }
};

TEST_F(DesoneracaoAvulsa, ByResolutionTaxationTypeDeferralAndReduction) {
    struct Caso {
        int resolucao, tipo, diferimento, tipoReducao;
        double reducaoBase;
        bool especial;
        double existente;
        const char* esperado;
    } casos[] = {
        // No resolution: the rate over the total, reason and code kept.
        {0, 1, 0, 0, 0, false, 5, "120.000000 3 ANTIGO"},
        {0, 1, 0, 0, 0, true, 5, "120.000000 3 ANTIGO"},
        {1, 2, 0, 0, 0, false, 0, "136.363636 9 MS020001"},
        {1, 1, 0, 1, 20, false, 0, "27.272727 9 MS020001"},
        {1, 1, 0, 1, 0, false, 5, "0.000000 null null"},
        // Deferral flag 0 and no reduction type: zeroed whatever was there.
        {1, 1, 0, 0, 0, false, 0, "0.000000 null null"},
        {1, 1, 1, 0, 0, false, 0, "136.363636 9 MS020001"},
        // A public body or a valid SUFRAMA recipient under the resolution: nothing computed.
        {1, 2, 0, 0, 0, true, 5, "5.000000 3 ANTIGO"},
    };
    for (const Caso& k : casos) {
        SetUp();
        c.possuiResolucao = k.resolucao;
        c.tipoTributacao = k.tipo;
        c.diferimento = k.diferimento;
        c.tipoReducao = k.tipoReducao;
        c.destinatarioEspecial = k.especial;
        i["REDUCAO_BASE_ICMS"]->SetAsFloat(k.reducaoBase);
        // Left out for 0, so those cases start with the three fields null.
        if (k.existente > 0) Existente(k.existente);
        Calcula();
        EXPECT_EQ(r(), QString::fromLatin1(k.esperado)) << k.resolucao << " " << k.tipo << " " << k.diferimento;
    }
    // The amounts under the resolution stay unrounded.
    SetUp();
    c.tipoTributacao = 2;
    Calcula();
    // Compares at full precision: a result rounded to 136.36 would fail here.
    EXPECT_DOUBLE_EQ(i.v("VALOR_DESONERACAO"), 1000.0 / (1 - 0.12) * 0.12);
}

// Under taxation type 1, a company without the required benefit loses what the item had. Under
// type 2, with the benefit not required, the old 7 with its reason and code is left alone.
TEST_F(DesoneracaoAvulsa, WithoutTheBenefitHeldTheValueIsClearedOrLeft) {
    c.tipoTributacao = 1;
    c.beneficioEmpresa = false;
    Existente(7);
    Calcula();
    EXPECT_EQ(r(), QStringLiteral("0.000000 null null"));
    SetUp();
    c.tipoTributacao = 2;
    c.exigeBeneficio = false;
    Existente(7);
    Calcula();
    EXPECT_EQ(r(), QStringLiteral("7.000000 3 ANTIGO"));
    // No total: nothing.
    SetUp();
    c.tipoTributacao = 2;
    // The function would still offer 1000, but a total of 0 stops the rule before it computes
    // anything.
    i["VALOR_TOTAL"]->SetAsFloat(0);
    Calcula();
    EXPECT_EQ(r(), QStringLiteral("0.000000 null null"));
}

// The total of 950 and the quantity times the price, 10 x 100 = 1000, differ, so each result tells
// which way was taken.
TEST_F(DesoneracaoAvulsa, TheOperationValueByTheNote) {
    i["VALOR_TOTAL"]->SetAsFloat(950);
    i["QUANTIDADE"]->SetAsFloat(10);
    i["PESO"]->SetAsFloat(4);
    i["VALOR_UNITARIO"]->SetAsFloat(100);
    i["CODIGO_UNIDADE_MEDIDA"]->SetAsString(QStringLiteral("UN"));
    // With the flags at their defaults no value is offered and the result is 0.
    EXPECT_DOUBLE_EQ(ValorOperacaoDesoneracao(i.d, {}), 0);
    EXPECT_DOUBLE_EQ(ValorOperacaoDesoneracao(i.d, {true, true, false, false}), 950);
    // The third flag leads to the total of 950 as long as there is no discount. Setting the fourth
    // as well, or entering a discount of 50 as below, moves the result to 1000.
    EXPECT_DOUBLE_EQ(ValorOperacaoDesoneracao(i.d, {true, false, true, false}), 950);
    EXPECT_DOUBLE_EQ(ValorOperacaoDesoneracao(i.d, {true, false, true, true}), 1000);
    EXPECT_DOUBLE_EQ(ValorOperacaoDesoneracao(i.d, {true, false, false, false}), 1000);
    i["DESCONTO_VALOR"]->SetAsFloat(50);
    EXPECT_DOUBLE_EQ(ValorOperacaoDesoneracao(i.d, {true, false, true, false}), 1000);
    // For kg the price is multiplied by the weight instead of the quantity, 4 x 100 = 400, and the
    // unit is recognised in lower case.
    i["CODIGO_UNIDADE_MEDIDA"]->SetAsString(QStringLiteral("kg"));
    EXPECT_DOUBLE_EQ(ValorOperacaoDesoneracao(i.d, {true, false, false, false}), 400);
}

}  // namespace
