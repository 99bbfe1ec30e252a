// The incoming item's ICMS relief: the relieved amount, reason and adjustment code by invoicing method,
// SUFRAMA and public-body notes, fiscal benefit and tax type; and when the relief entries are open.

#include <QDate>

#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/tests/items/ItemImpostosEntradaTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Opens one item and drives CalculaDesoneracao and HabilitaDesoneracao directly. The tests set the
// inputs in three places: configuration tables through Sql, note and item fields, and the V_
// members of the screen.
class DesoneracaoItem : public ItemImpostosEntrada {
  protected:
    // The base SetUp comes first because AbreItem works on the screen and register it prepares.
    void SetUp() override {
        ItemImpostosEntrada::SetUp();
        // The part of note 28960 (company 1, MS, purchase category): ICMS base 1000, goods 1000.
        AbreItem(28960, 28961);
    }
    // There is no WHERE, so the method changes for the whole configuration table. It has to be set
    // before CalculaDesoneracao is called.
    void Metodo(const char* metodo) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(QLatin1String(metodo)));
    }
    // Makes company 1 require a fiscal benefit and registers one for the given CST. That CST has
    // to be the one put in V_CodigoSituacaoTributaria. Each call inserts another row, so a loop
    // must delete the old ones first.
    void BeneficioEmpresa1(const char* cst) {
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 1"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, "
                           "CODIGO_BENEFICIO) VALUES (1, '%1', 'MS800000')")
                .arg(QLatin1String(cst)));
    }
};

// Two calculations on the same item: first the gross-up from the goods value, then, after the tax
// type and reduction are changed, the one over a reduced base.
TEST_F(DesoneracaoItem, GrossedUpReliefFromTheGoodsValueAndOfAReducedBaseStayUnrounded) {
    // Method H, benefit, resolution: a non-taxed CST grosses up from the goods value; a taxed CST with
    // a reduction type and no deferral grosses up over the reduced base.
    Metodo("METODO_H");
    BeneficioEmpresa1("020");
    Item("VALOR_MERCADORIA")->SetAsFloat(1000);
    Item("ALIQUOTA_DESONERACAO")->SetAsFloat(10);
    Item("POSSUI_RESOLUCAO_ICMS_SEFAZ")->SetAsInteger(1);
    tela->V_CodigoSituacaoTributaria = QStringLiteral("020");
    tela->V_CodigoTipoTributacao = 2;
    tela->CalculaDesoneracao();
    // With a rate of 10 %, 1000 / 0.9 is 1111.11... and a tenth of that is 111.111...
    EXPECT_NEAR(ValorItem("VALOR_DESONERACAO"), 1000.0 / 0.9 * 0.1, 1e-9);
    // Guards against rounding to cents: 111.1111 lies about 0.0011 away from 111.11, well beyond
    // the 0.0001 allowed here.
    EXPECT_GT(std::abs(ValorItem("VALOR_DESONERACAO") - 111.11), 1e-4);
    EXPECT_EQ(Item("MOTIVO_DESONERACAO_ICMS")->AsInteger(), 9);
    EXPECT_EQ(Item("COD_AJUSTE_ICMS_DESONERADO")->AsString(), QStringLiteral("MS020007"));

    tela->V_CodigoTipoTributacao = 1;
    tela->V_CodigoTipoReducao = 1;
    tela->V_Diferimento = 0;
    Item("REDUCAO_ICMS")->SetAsFloat(20);
    tela->CalculaDesoneracao();
    // The 20 % reduction turns the 10 % rate into 8 %: 1000 x 0.92 = 920, 920 / 0.9 = 1022.22...,
    // less 1000 leaves 22.22...
    EXPECT_NEAR(ValorItem("VALOR_DESONERACAO"), (1 - 0.1 * 0.8) * 1000 / 0.9 - 1000, 1e-9);
    // The same result as a plain number, so a slip in the formula above cannot go unnoticed. The
    // tolerance is wider because the literal has only seven decimals.
    EXPECT_NEAR(ValorItem("VALOR_DESONERACAO"), 22.2222222, 1e-6);
}

// Each round starts from a relief of 50 with reason 3 and code OLD. An expected 50, 3 and OLD
// therefore means "left alone", while 0, a null reason and an empty code mean "cleared".
TEST_F(DesoneracaoItem, MethodsSpecialNotesBenefitAndResolution) {
    struct Caso {
        const char* caso;
        const char* metodo;
        const char* suframa;
        // 10 keeps the SUFRAMA registration valid past the entry date; -1 makes it expire the day
        // before.
        int diasValidade;  // from the entry date
        int orgaoPublico;
        bool beneficio;
        int tipo;
        int resolucao;
        int diferimento;
        double valor;
        QVariant motivo;
        QString codigo;
    };
    // B 1000, V 1000, R 10: F1 = 100, F2 = 111.11...
    const double F2 = 1000.0 / 0.9 * 0.1;
    // The expected reason shows which rule decided: 7 for SUFRAMA, 8 for the public body, 9 for
    // the tax type. The first case sets both SUFRAMA and public body, so its 7 proves the order of
    // precedence.
    const Caso casos[] = {
        {"M, valid SUFRAMA and a public body: SUFRAMA wins", "METODO_M", "123456789", 10, 1, false, 1, 0, 0, 100, 7,
         "OLD"},
        {"M, a public body alone", "METODO_M", "", 0, 1, false, 1, 0, 0, 100, 8, "OLD"},
        {"M, expired SUFRAMA goes on to the tax-type rule (no benefit clears)", "METODO_M", "123456789", -1, 0, false,
         1, 0, 0, 0, QVariant(), ""},
        {"M, taxed CST, RES 0: R % of the base, code untouched", "METODO_M", "", 0, 0, true, 1, 0, 0, 100, 9, "OLD"},
        {"M, exempt CST, RES 1: grossed up with the code", "METODO_M", "", 0, 0, true, 2, 1, 0, F2, 9, "OLD"},
        {"H, exempt CST, RES 0: nothing", "METODO_H", "", 0, 0, true, 2, 0, 0, 50, 3, "OLD"},
        {"E, taxed CST with deferral flag 1 grosses up", "METODO_E", "", 0, 0, true, 1, 1, 1, F2, 9, "OLD"},
        {"E, taxed CST with deferral flag 2 clears", "METODO_E", "", 0, 0, true, 1, 1, 2, 0, QVariant(), ""},
        {"O with SUFRAMA touches nothing", "METODO_O", "123456789", 10, 0, true, 2, 1, 0, 50, 3, "OLD"},
        {"P without SUFRAMA: the tax-type rule", "METODO_P", "", 0, 0, true, 2, 1, 0, F2, 9, "OLD"},
        {"another method: nothing", "METODO_X", "", 0, 0, true, 2, 1, 0, 50, 3, "OLD"},
    };
    // Validity is counted from the note's entry date and not from today, so the valid and expired
    // cases do not change as time passes.
    const QDate entrada = registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Benefit and requirement are taken back before every case. Without this, the benefit of
        // an earlier round would reach the cases that expect none, and repeated inserts would pile
        // up.
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.EMPRESA_BENEFICIO_ICMS"));
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 0 WHERE CODIGO_EMPRESA = 1"));
        if (c.beneficio) BeneficioEmpresa1("000");
        Metodo(c.metodo);
        Nota("SUFRAMA", QString::fromLatin1(c.suframa));
        Nota("DATA_VALIDADE_SUFRAMA", QDateTime(entrada.addDays(c.diasValidade), QTime(0, 0)));
        Nota("ORGAO_PUBLICO", c.orgaoPublico);
        tela->V_CodigoSituacaoTributaria = QStringLiteral("000");
        tela->V_CodigoTipoTributacao = c.tipo;
        tela->V_Diferimento = c.diferimento;
        // No reduction type, so the reduced-base formula tested above stays out of this table.
        tela->V_CodigoTipoReducao = 0;
        Item("ALIQUOTA_DESONERACAO")->SetAsFloat(10);
        Item("POSSUI_RESOLUCAO_ICMS_SEFAZ")->SetAsInteger(c.resolucao);
        // A relief already on the item: its amount, reason 3 and an adjustment code of its own.
        Item("VALOR_DESONERACAO")->SetAsFloat(50);
        Item("MOTIVO_DESONERACAO_ICMS")->SetAsInteger(3);
        Item("COD_AJUSTE_ICMS_DESONERADO")->SetAsString(QStringLiteral("OLD"));
        tela->CalculaDesoneracao();
        EXPECT_NEAR(ValorItem("VALOR_DESONERACAO"), c.valor, 1e-9);
        // Null is compared on its own, because a null reason read as an integer could not be told
        // from a stored 0.
        EXPECT_EQ(Item("MOTIVO_DESONERACAO_ICMS")->Value().isNull(), c.motivo.isNull());
        if (!c.motivo.isNull()) { EXPECT_EQ(Item("MOTIVO_DESONERACAO_ICMS")->AsInteger(), c.motivo.toInt()); }
        EXPECT_EQ(Item("COD_AJUSTE_ICMS_DESONERADO")->AsString(), c.codigo);
    }
}

// Unlike the table above, no code is put on the item here, so MS020007 can only come from the
// category. Type 2 with the resolution under method H is a route that does write a code.
TEST_F(DesoneracaoItem, TheCategorysAdjustmentCodeIsTakenWhenTheItemHasNone) {
    Metodo("METODO_H");
    BeneficioEmpresa1("000");
    tela->V_CodigoSituacaoTributaria = QStringLiteral("000");
    tela->V_CodigoTipoTributacao = 2;
    Item("ALIQUOTA_DESONERACAO")->SetAsFloat(10);
    Item("POSSUI_RESOLUCAO_ICMS_SEFAZ")->SetAsInteger(1);
    tela->CalculaDesoneracao();
    EXPECT_EQ(Item("COD_AJUSTE_ICMS_DESONERADO")->AsString(), QStringLiteral("MS020007"));
}

// Three calls on one item, each building on the state left by the one before, so their order
// matters.
TEST_F(DesoneracaoItem, ARateOfZeroWithoutBenefitClearsAPositiveAmountAndAFullReliefDividesByNothing) {
    Metodo("METODO_E");
    tela->V_CodigoSituacaoTributaria = QStringLiteral("000");
    Item("ALIQUOTA_DESONERACAO")->SetAsFloat(0);
    Item("VALOR_DESONERACAO")->SetAsFloat(35);
    Item("MOTIVO_DESONERACAO_ICMS")->SetAsInteger(9);
    Item("COD_AJUSTE_ICMS_DESONERADO")->SetAsString(QStringLiteral("MS020007"));
    tela->CalculaDesoneracao();
    EXPECT_EQ(ValorItem("VALOR_DESONERACAO"), 0);
    EXPECT_TRUE(Item("MOTIVO_DESONERACAO_ICMS")->IsNull());
    EXPECT_TRUE(Item("COD_AJUSTE_ICMS_DESONERADO")->IsNull());
    // Amount already 0: nothing changes.
    Item("MOTIVO_DESONERACAO_ICMS")->SetAsInteger(7);
    // The previous call left the amount at 0. Clearing applies only to a positive amount, so the
    // reason 7 written just now has to survive.
    tela->CalculaDesoneracao();
    EXPECT_EQ(Item("MOTIVO_DESONERACAO_ICMS")->AsInteger(), 7);

    // R 100 grosses up to nothing instead of dividing by zero.
    BeneficioEmpresa1("000");
    tela->V_CodigoTipoTributacao = 2;
    // At 100 % the divisor 1 - 100 / 100 is 0; the expected result is an amount of 0.
    Item("ALIQUOTA_DESONERACAO")->SetAsFloat(100);
    Item("POSSUI_RESOLUCAO_ICMS_SEFAZ")->SetAsInteger(1);
    tela->CalculaDesoneracao();
    EXPECT_EQ(ValorItem("VALOR_DESONERACAO"), 0);
    // A relief that comes to nothing does not write reason 9 either: the 7 from before stays.
    EXPECT_EQ(Item("MOTIVO_DESONERACAO_ICMS")->AsInteger(), 7);
}

// HabilitaDesoneracao receives its controls as arguments, so a bare form with three of them is
// enough and the item's own entries are not involved.
TEST_F(DesoneracaoItem, TheReliefEntriesOpenForTheCategory) {
    ui::Form f(nullptr, QStringLiteral("F_Entradas"));
    auto* aliquota = new ui::Edit(&f, QStringLiteral("Edt_AliquotaDesoneracao"), &f);
    auto* valor = new ui::Edit(&f, QStringLiteral("Edt_ValorDesoneracao"), &f);
    auto* libera = new ui::DBCheckBox(&f, QStringLiteral("chkLiberadaValorDesoneracao"), &f);
    // A category with special regime opens the rate and the box; the amount follows the box.
    Item("ALIQUOTA_DESONERACAO")->SetAsFloat(10);
    Item("VALOR_DESONERACAO")->SetAsFloat(25);
    tela->HabilitaDesoneracao(aliquota, valor, libera, 1);
    EXPECT_TRUE(aliquota->Enabled());
    EXPECT_EQ(aliquota->Color(), ui::clWindow);
    EXPECT_TRUE(libera->Enabled());
    EXPECT_FALSE(valor->Enabled());
    EXPECT_EQ(valor->Color(), ui::clSilver);
    EXPECT_EQ(ValorItem("VALOR_DESONERACAO"), 25);
    // Neither occurrence report nor special regime, no reason: everything closed and zeroed.
    tela->HabilitaDesoneracao(aliquota, valor, libera, 0);
    EXPECT_FALSE(aliquota->Enabled());
    EXPECT_FALSE(libera->Enabled());
    // The item held an amount of 25 and a rate of 10 until this call, so these zeros are its doing
    // and not the starting state.
    for (const char* campo : {"VALOR_DESONERACAO", "ALIQUOTA_DESONERACAO", "LIBERA_VALOR_DESONERACAO1"})
        EXPECT_EQ(ValorItem(campo), 0) << campo;
    // A monophasic CST leaves the entries as they are.
    aliquota->SetEnabled(true);
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("015"));
    Item("ALIQUOTA_DESONERACAO")->SetAsFloat(10);
    // The same arguments closed and zeroed everything a moment ago; only the CST differs now. The
    // rate entry was opened by hand beforehand so that closing it again would show.
    tela->HabilitaDesoneracao(aliquota, valor, libera, 0);
    EXPECT_TRUE(aliquota->Enabled());
    EXPECT_EQ(ValorItem("ALIQUOTA_DESONERACAO"), 10);
}

TEST_F(DesoneracaoItem, UnderAnOccurrenceReportTheRateOpensWithAReasonOrARequiredBenefit) {
    TF_Nota_Entrada_Detalhe_Novo detalhe(nullptr);
    // The global points at an object on the stack and is reset on the last line. Keep fatal
    // assertions out of the stretch between: an early return would skip the reset and leave the
    // pointer dangling.
    F_Nota_Entrada_Detalhe_Novo = &detalhe;
    detalhe.solicita_boletim_ocorrencia = 1;
    ui::Form f(nullptr, QStringLiteral("F_Entradas"));
    auto* aliquota = new ui::Edit(&f, QStringLiteral("Edt_AliquotaDesoneracao"), &f);
    auto* valor = new ui::Edit(&f, QStringLiteral("Edt_ValorDesoneracao"), &f);
    auto* libera = new ui::DBCheckBox(&f, QStringLiteral("chkLiberadaValorDesoneracao"), &f);
    struct Caso {
        const char* caso;
        QVariant motivo;
        int exige;
        bool aberta;
    };
    const Caso casos[] = {
        {"neither reason nor required benefit", QVariant(), 0, false},
        {"a reason", 8, 0, true},
        {"the company requires a benefit", QVariant(), 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(c.exige));
        // An empty QVariant writes a null reason, which also removes the one left by the round
        // before.
        Item("MOTIVO_DESONERACAO_ICMS")->SetValue(c.motivo);
        Item("ALIQUOTA_DESONERACAO")->SetAsFloat(5);
        // The last argument is 0, so no special regime opens the entries and only the reason or
        // the required benefit can.
        tela->HabilitaDesoneracao(aliquota, valor, libera, 0);
        EXPECT_EQ(aliquota->Enabled(), c.aberta);
        EXPECT_EQ(libera->Enabled(), c.aberta);
        // Under an occurrence report nothing is zeroed.
        EXPECT_EQ(ValorItem("ALIQUOTA_DESONERACAO"), 5);
    }
    F_Nota_Entrada_Detalhe_Novo = nullptr;
}

}  // namespace
