// The tax checks of an incoming item as the item save runs them (messages on) and as the item screen runs
// them (messages off, locking and clearing its controls), the ICMS relief and the DIFAL base and value.

#include "core/tests/SessaoTeste.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"

namespace {


// Binds real edits and check boxes to one in-memory row, so a check can be judged by its result,
// by the messages it shows and by what it did to the controls and their fields. The lookup tables
// get one row for each case that the tests tell apart.
class ValidacaoImposto : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The fields must be defined before CreateDataSet builds the row layout, and the controls
        // can use them only after that.
        for (const char* campo : {"ICMS", "VALOR_ICMS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE",
                                  "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "BASE_CALCULO_ISS",
                                  "ALIQUOTA_ISS", "VALOR_ISS"})
            item.FieldDefs().Add(QString::fromLatin1(campo), data::ftFloat);
        for (const char* campo : {"LIBERADO_VALOR_ICMS_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1",
                                  "LIBERADO_VALOR_ISS1"})
            item.FieldDefs().Add(QString::fromLatin1(campo), data::ftString, 1);
        item.FieldDefs().Add(QStringLiteral("DESCRICAO_TIPO_CREDITO"), data::ftString, 200);
        item.CreateDataSet();
        // Leaves one new row in insert state for the whole test, so that fields can be written
        // without calling Edit first.
        item.Append();
        for (auto* e : {&icms, &valorIcms, &pis, &valorPis, &cofins, &valorCofins, &baseIss, &iss, &valorIss,
                        &descricao})
            e->SetDataSource(&fonte);
        icms.SetDataField(QStringLiteral("ICMS"));
        valorIcms.SetDataField(QStringLiteral("VALOR_ICMS_NFE"));
        pis.SetDataField(QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"));
        valorPis.SetDataField(QStringLiteral("VALOR_PIS_NFE"));
        cofins.SetDataField(QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"));
        valorCofins.SetDataField(QStringLiteral("VALOR_COFINS_NFE"));
        baseIss.SetDataField(QStringLiteral("BASE_CALCULO_ISS"));
        iss.SetDataField(QStringLiteral("ALIQUOTA_ISS"));
        valorIss.SetDataField(QStringLiteral("VALOR_ISS"));
        descricao.SetDataField(QStringLiteral("DESCRICAO_TIPO_CREDITO"));
        for (auto [caixa, campo] : std::initializer_list<std::pair<ui::DBCheckBox*, const char*>>{
                 {&liberaIcms, "LIBERADO_VALOR_ICMS_NFE1"}, {&liberaPis, "LIBERADO_VALOR_PIS_NFE1"},
                 {&liberaCofins, "LIBERADO_VALOR_COFINS_NFE1"}, {&liberaIss, "LIBERADO_VALOR_ISS1"}}) {
            // The boxes store "S" or "N", which fits the one-character fields defined above.
            caixa->SetValueChecked(QStringLiteral("S"));
            caixa->SetValueUnchecked(QStringLiteral("N"));
            caixa->Bind(&fonte, QString::fromLatin1(campo));
        }

        // The two categories differ in RESSARCIMENTO_ST alone: 20501 lets the ICMS messages
        // through, 20502 silences them.
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, RESSARCIMENTO_ST) "
            "VALUES (20501, 'COMPRA', 0)");
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, RESSARCIMENTO_ST) "
            "VALUES (20502, 'RESSARCIMENTO ST', 1)");
        // CODIGO_TIPO_TRIBUTACAO 1 is what the checks treat as taxed. "000" and "051" are both
        // type 1 and differ in deferral, which excuses an ICMS value of 0.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "DIFERIMENTO) VALUES ('000', 'TRIBUTADA', 1, 0)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "DIFERIMENTO) VALUES ('051', 'DIFERIMENTO', 1, 1)");
        // "040" and "090" are both non-taxed, with types 2 and 3. They are told apart on an
        // ICMS-transfer note, where "090" stays editable and "040" is locked.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "DIFERIMENTO) VALUES ('040', 'ISENTA', 2, 0)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "DIFERIMENTO) VALUES ('090', 'OUTRAS', 3, 0)");
        // "00" and "01" are both taxed entry codes; the zero-rate flag on "01" is what exempts it
        // from the rate and value checks.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('00', 'E', 1, 0)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'E', 1, 1)");
        // An exit code, present in the table, so it is refused for its OPERACAO and not as
        // unknown.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'S', 1, 0)");
        // The one entry code here that is closed to natural persons, which the supplier test
        // relies on.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES ('50', 'E', 1, 0, 0)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES ('70', 'E', 2, 0, 1)");
        // "73" has the taxed type 1 but is flagged as zero-rated, so its amounts are cleared like
        // those of "70", while its release box stays available.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES ('73', 'E', 1, 1, 1)");
        // Type 4 is there to reach the branch for a type that the check does not handle.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES ('75', 'E', 4, 0, 1)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES ('01', 'S', 1, 0, 1)");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES "
            "(1102, 'COMPRA PARA COMERCIALIZACAO', 'E')");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES "
            "(5102, 'VENDA DE MERCADORIA', 'S')");
        Sql("INSERT INTO VELDA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO) VALUES (101, "
            "'ALIQUOTA BASICA')");
        // Credit type 102 exists but is not linked to CFOP 1102 below, so refusing it tests the
        // link and not the existence of the code.
        Sql("INSERT INTO VELDA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO) VALUES (102, "
            "'ALIQUOTAS DIFERENCIADAS')");
        Sql("INSERT INTO VELDA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1102, 101)");
        Sql("INSERT INTO VELDA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, "
            "'AQUISICAO DE BENS PARA REVENDA')");
        Sql("INSERT INTO VELDA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1102, 1)");
        // TIPO_ENTIDADE decides whether a supplier is a natural person: 'F' is one, 'J' is a
        // company. The suppliers below reach it through ID_ENTIDADE.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TIPO_ENTIDADE) VALUES (20501, 'JOAO PRODUTOR', 'F')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TIPO_ENTIDADE) VALUES (20502, 'AGRO LTDA', 'J')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (20501, 20501, "
            "'JOAO PRODUTOR')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (20502, 20502, "
            "'AGRO LTDA')");
        conexao->commit();
    }
    // Sets the rate and value behind the two ICMS edits. The IPI test uses it as well, because it
    // passes these same edits to the IPI check.
    void Valores(double aliquota, double valor) {
        item.FieldByName(QStringLiteral("ICMS"))->SetAsFloat(aliquota);
        item.FieldByName(QStringLiteral("VALOR_ICMS_NFE"))->SetAsFloat(valor);
    }
    // Gives PIS and COFINS the same rate and the same value, since one check covers both taxes.
    void PisCofins(double aliquota, double valor) {
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            item.FieldByName(QString::fromLatin1(c))->SetAsFloat(aliquota);
        for (const char* c : {"VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
            item.FieldByName(QString::fromLatin1(c))->SetAsFloat(valor);
    }
    double F(const char* campo) { return item.FieldByName(QString::fromLatin1(campo))->AsFloat(); }
    QStringList Textos() { return dialogs.Texts(); }

    // Declaration order counts: the source takes the address of the dataset, and the controls
    // point to the source. Members are destroyed in reverse, so the controls go first and the
    // dataset last.
    data::MemoryDataset item{QStringLiteral("Q_Item_Entrada")};
    data::DataSource fonte{&item};
    ui::DBEdit icms{nullptr, QStringLiteral("DBEditIcms")}, valorIcms{nullptr, QStringLiteral("DBEditValorIcms")};
    ui::DBEdit pis{nullptr, QStringLiteral("DBEditPis")}, valorPis{nullptr, QStringLiteral("DBEditValorPis")};
    ui::DBEdit cofins{nullptr, QStringLiteral("DBEditCofins")},
        valorCofins{nullptr, QStringLiteral("DBEditValorCofins")};
    ui::DBEdit baseIss{nullptr, QStringLiteral("DBEditBaseIss")}, iss{nullptr, QStringLiteral("DBEditIss")},
        valorIss{nullptr, QStringLiteral("DBEditValorIss")};
    ui::DBEdit descricao{nullptr, QStringLiteral("DBEditDescricaoCredito")};
    ui::DBCheckBox liberaIcms{nullptr, QStringLiteral("cbLiberaIcms")}, liberaPis{nullptr, QStringLiteral("cbLiberaPis")},
        liberaCofins{nullptr, QStringLiteral("cbLiberaCofins")}, liberaIss{nullptr, QStringLiteral("cbLiberaIss")};
};

const QString kAliquotaIcms = QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
const QString kValorIcms = QStringLiteral("O valor de ICMS deve ser maior que zero. Por favor verifique!");

// For ICMS a zero rate or value brings up a message but does not refuse the item; an unknown CST
// does refuse it. The IPI and PIS/Cofins checks are stricter and return false for the same zeros.
TEST_F(ValidacaoImposto, IcmsCstMessagesWarnOnlyAndNeverTwice) {
    const struct {
        const char* caso;
        const char* cst;
        const char* categoria;
        double aliquota, valor;
        QStringList mensagens;
    } casos[] = {
        {"taxed, rate 0: the rate message alone", "000", "20501", 0, 0, {kAliquotaIcms}},
        {"taxed, value 0", "000", "20501", 18, 0, {kValorIcms}},
        {"taxed, value 0 with deferral: silent", "051", "20501", 18, 0, {}},
        {"ST refund category: silent", "000", "20502", 0, 0, {}},
        {"category not a number counts as none", "000", "x", 18, 0, {kValorIcms}},
        {"taxed and filled", "000", "20501", 18, 180, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.ClearCalls();
        Valores(c.aliquota, c.valor);
        // Expected true in each case, also where an error message is due, so the save is not
        // stopped by it.
        EXPECT_TRUE(ValidaCSTICMSEntrada(QString::fromLatin1(c.cst), true, &icms, 0, &valorIcms, nullptr,
                                         QString::fromLatin1(c.categoria), 0));
        // Compares the whole list. In the first case both rate and value are 0, so a second
        // message about the value would fail here.
        EXPECT_EQ(Textos(), c.mensagens);
        if (!c.mensagens.isEmpty()) { EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError); }
    }
    dialogs.ClearCalls();
    Valores(18, 180);
    EXPECT_FALSE(ValidaCSTICMSEntrada(QStringLiteral("999"), false, &icms, 0, &valorIcms, &liberaIcms,
                                      QStringLiteral("20501"), 0));
    // The message appears although messages were passed as off: that switch silences the rate and
    // value warnings, not an unknown code.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!")});
    // A refused code must leave the amounts alone, so the 18 set above is still there.
    EXPECT_EQ(F("ICMS"), 18);
}

// The fourth argument marks an ICMS-transfer note. With 0, the messages switch decides whether a
// non-taxed CST locks the controls; with 1, the CST decides, and the same "040" locks even with
// messages on.
TEST_F(ValidacaoImposto, IcmsNonTaxedCstLocksFromTheScreenOnlyAndOpensTheTransferCst) {
    Valores(18, 180);
    // From the save the rate stays and nothing is zeroed.
    ASSERT_TRUE(ValidaCSTICMSEntrada(QStringLiteral("040"), true, &icms, 0, &valorIcms, nullptr,
                                     QStringLiteral("20501"), 0));
    EXPECT_TRUE(icms.Enabled());
    EXPECT_EQ(F("ICMS"), 18);
    // From the screen the tax does not apply.
    ASSERT_TRUE(ValidaCSTICMSEntrada(QStringLiteral("040"), false, &icms, 0, &valorIcms, &liberaIcms,
                                     QStringLiteral("20501"), 0));
    // Locking goes together with zeroing: the edit is disabled and coloured as a menu, and both
    // the rate 18 and the value 180 are cleared, so no tax stays behind in a field that can no
    // longer be edited.
    EXPECT_FALSE(icms.Enabled());
    EXPECT_EQ(icms.Color(), ui::clMenu);
    EXPECT_EQ(F("ICMS"), 0);
    EXPECT_EQ(F("VALOR_ICMS_NFE"), 0);
    EXPECT_FALSE(liberaIcms.Enabled());

    // An ICMS-transfer note: "090" stays open with its release box, other non-taxed CSTs lock.
    Valores(12, 120);
    // Checked in advance for two reasons: the value edit opens only through a checked box, and the
    // later "040" call can then be seen to uncheck it.
    liberaIcms.SetChecked(true);
    // The previous step left the rate edit and the box disabled, so this call has to enable them
    // again, not merely leave them as they are.
    ASSERT_TRUE(ValidaCSTICMSEntrada(QStringLiteral("090"), true, &icms, 1, &valorIcms, &liberaIcms,
                                     QStringLiteral("20501"), 0));
    EXPECT_TRUE(icms.Enabled());
    EXPECT_EQ(icms.Color(), ui::clWindow);
    EXPECT_TRUE(liberaIcms.Enabled());
    EXPECT_FALSE(valorIcms.ReadOnly());
    EXPECT_EQ(valorIcms.Color(), ui::TColor(0x00AEFFFF));
    // The arguments are those of the call above except for the CST, so the different outcome comes
    // from the code alone.
    ASSERT_TRUE(ValidaCSTICMSEntrada(QStringLiteral("040"), true, &icms, 1, &valorIcms, &liberaIcms,
                                     QStringLiteral("20501"), 0));
    EXPECT_FALSE(icms.Enabled());
    EXPECT_FALSE(liberaIcms.Enabled());
    // Disabling the box is not enough: if it stayed checked, the row would still say that the
    // value was released by hand.
    EXPECT_FALSE(liberaIcms.Checked());
    EXPECT_TRUE(valorIcms.ReadOnly());
    EXPECT_EQ(valorIcms.Color(), ui::clBtnFace);
    EXPECT_EQ(valorIcms.Font().Color, ui::TColor(0x00808080));
    // The rate was 12 when the "090" call was made, so the zero comes from this second call.
    EXPECT_EQ(F("ICMS"), 0);
}

// The code must exist, then be an entry code, and only then do rate and value count. With messages
// on, a zero in either returns false; with messages off, a taxed code with both at 0 passes in
// silence.
TEST_F(ValidacaoImposto, IpiCstChecksInOrder) {
    const struct {
        const char* caso;
        const char* cst;
        bool mostra;
        double aliquota, valor;
        bool resultado;
        QString mensagem;
        bool aliquotaHabilitada;
    } casos[] = {
        {"unknown", "99", false, 10, 10, false,
         QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"), true},
        {"exit CST", "50", true, 10, 10, false,
         QStringLiteral("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor "
                        "verifique!"),
         true},
        {"rate 0", "00", true, 0, 10, false, QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"),
         true},
        {"value 0", "00", true, 10, 0, false, QStringLiteral("O valor de IPI deve ser maior que zero. Por favor verifique!"),
         true},
        {"zero-rated skips the checks", "01", true, 0, 0, true, QString(), true},
        {"zero-rated from the screen locks", "01", false, 5, 5, true, QString(), false},
        {"taxed from the screen", "00", false, 0, 0, true, QString(), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.ClearCalls();
        // One case ends with the edit locked and the next expects it enabled, so each case starts
        // from an enabled edit.
        icms.SetEnabled(true);
        Valores(c.aliquota, c.valor);
        EXPECT_EQ(ValidaCSTIPIEntrada(QString::fromLatin1(c.cst), c.mostra, &icms, &valorIcms, nullptr), c.resultado);
        // The list must match exactly: one message for a refusal and none for a pass, so a check
        // that went on after its first failure would be caught.
        EXPECT_EQ(Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(icms.Enabled(), c.aliquotaHabilitada);
    }
}

// A zeroed tax, locked edits and a disabled release box are three separate outcomes. Code "70"
// gives all three, "73" clears and locks but keeps the box, and "75" disables the box and leaves
// amounts and edits alone.
TEST_F(ValidacaoImposto, PisCofinsCst) {
    const struct {
        const char* caso;
        const char* cst;
        double aliquota, valor;
        bool resultado;
        QString mensagem;
        bool zerado, editsHabilitados, caixaPermitida;
    } casos[] = {
        {"unknown", "99", 1.65, 10, false,
         QStringLiteral("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"), false, true,
         true},
        {"exit CST", "01", 1.65, 10, false,
         QStringLiteral("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor "
                        "verifique!"),
         false, true, true},
        {"rate 0", "50", 0, 10, false,
         QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"), false, true, true},
        {"value 0", "50", 1.65, 0, false,
         QStringLiteral("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!"), false, true, true},
        {"type 2 zeroes and locks the four edits", "70", 1.65, 10, true, QString(), true, false, false},
        {"zero-rated zeroes as well", "73", 1.65, 10, true, QString(), true, false, true},
        {"unexpected type: false without a message", "75", 1.65, 10, false, QString(), false, true, false},
        {"taxed and filled", "50", 1.65, 10, true, QString(), false, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.ClearCalls();
        // Codes "70" and "73" lock these edits; without the reset, the cases after them would
        // inherit the lock.
        for (ui::Control* e : {(ui::Control*)&pis, (ui::Control*)&valorPis, (ui::Control*)&cofins,
                               (ui::Control*)&valorCofins})
            e->SetEnabled(true);
        // Reset for the same reason, as this box is read back at the end of each case.
        liberaPis.SetEnabled(true);
        PisCofins(c.aliquota, c.valor);
        EXPECT_EQ(ValidaCSTPisCofinsEntrada(QString::fromLatin1(c.cst), true, &pis, &valorPis, &cofins, &valorCofins,
                                            &liberaPis, &liberaCofins),
                  c.resultado);
        EXPECT_EQ(Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // True needs all four amounts at 0. The "rate 0" case still has values of 10, and the
        // "value 0" case still has rates of 1.65, so neither counts as cleared.
        EXPECT_EQ(F("VALOR_PIS_NFE") == 0 && F("ALIQUOTA_PERCENTUAL_COFINS") == 0 && F("VALOR_COFINS_NFE") == 0 &&
                      F("ALIQUOTA_PERCENTUAL_PIS") == 0,
                  c.zerado);
        // One locked edit is enough to make this false, so the cases that expect true prove that
        // none of the four was touched.
        EXPECT_EQ(pis.Enabled() && valorPis.Enabled() && cofins.Enabled() && valorCofins.Enabled(),
                  c.editsHabilitados);
        // The box follows the tax type and not the edits: type 1 keeps it even when zero-rated,
        // types 2 and 4 lose it. A code refused earlier, as unknown or as an exit code, leaves it
        // enabled.
        EXPECT_EQ(liberaPis.Enabled(), c.caixaPermitida);
    }
}

TEST_F(ValidacaoImposto, CfopAndCreditCodes) {
    // 1999 has no row, while 5102 below exists as an exit operation, so the two refusals carry
    // different messages.
    EXPECT_FALSE(ValidaCFOPEntrada(1999));
    EXPECT_FALSE(ValidaCFOPEntrada(5102));
    EXPECT_TRUE(ValidaCFOPEntrada(1102));
    // Two texts for three calls, in call order: the accepted CFOP 1102 adds none.
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!"),
                                     QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! ")}));

    dialogs.ClearCalls();
    // Besides the answer, the check writes the description it found into the field that the edit
    // is bound to.
    EXPECT_TRUE(ValidaTipoCreditoPisCofins(&descricao, 1102, 101));
    EXPECT_EQ(item.FieldByName(QStringLiteral("DESCRICAO_TIPO_CREDITO"))->AsString(), QStringLiteral("ALIQUOTA BASICA"));
    // A code the CFOP does not allow, and an item without a code (checked as 0).
    EXPECT_FALSE(ValidaTipoCreditoPisCofins(&descricao, 1102, 102));
    // The refusal also clears the description left by code 101; otherwise the item would show the
    // text of a credit type it does not have.
    EXPECT_TRUE(item.FieldByName(QStringLiteral("DESCRICAO_TIPO_CREDITO"))->IsNull());
    EXPECT_FALSE(ValidaTipoCreditoPisCofins(&descricao, 1102, 0));
    // The credit base is written through the same edit, so the text expected next replaces the
    // null left by the refusals.
    EXPECT_TRUE(ValidaBaseCreditoPisCofins(&descricao, 1102, 1));
    EXPECT_EQ(item.FieldByName(QStringLiteral("DESCRICAO_TIPO_CREDITO"))->AsString(),
              QStringLiteral("AQUISICAO DE BENS PARA REVENDA"));
    // CFOP 2102 has no link to any base, so base 1 is refused here although 1102 accepts it.
    EXPECT_FALSE(ValidaBaseCreditoPisCofins(&descricao, 2102, 1));
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Tipo de Crédito não permitido para o CFOP 1102! "),
                                     QStringLiteral("Tipo de Crédito não permitido para o CFOP 1102! "),
                                     QStringLiteral("Base de Crédito não permitido para o CFOP 2102! ")}));
}

// The refusal needs a supplier whose entity is of type 'F' together with a CST that does not
// permit natural persons. Each of the first three calls breaks one of these conditions and must
// pass without a dialog.
TEST_F(ValidacaoImposto, NaturalPersonSupplierWithAForbiddenCst) {
    EXPECT_TRUE(ValidaPessoaFisicaPisCofins(QStringLiteral("50"), 20502));  // a company
    EXPECT_TRUE(ValidaPessoaFisicaPisCofins(QStringLiteral("70"), 20501));  // allowed
    EXPECT_TRUE(ValidaPessoaFisicaPisCofins(QStringLiteral("50"), 99999));  // no supplier
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_FALSE(ValidaPessoaFisicaPisCofins(QStringLiteral("50"), 20501));
    // An ASSERT because front() below needs an element.
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const ui::DialogCall& c = dialogs.Calls().front();
    EXPECT_EQ(c.caption, QStringLiteral("..:: Atenção ::.."));
    EXPECT_EQ(c.text, QStringLiteral("Situação Tributária 50 de Pis/Cofins não permitida para pessoa física!\r"
                                     "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de "
                                     "Situação Tributária de Pis/Cofins."));
    // Masked, because the flags may also carry button or default bits that this test does not fix.
    EXPECT_EQ(c.flags & ui::MB_ICONWARNING, unsigned(ui::MB_ICONWARNING));
}

TEST_F(ValidacaoImposto, ReleaseBoxes) {
    // Without a box nothing changes.
    valorIss.SetReadOnly(true);
    // Returns true with a null box and leaves the edit read-only, so a caller without a release
    // box can make the same call.
    EXPECT_TRUE(HabilitaEdicaoPorCheckBox(&valorIss, nullptr));
    EXPECT_TRUE(valorIss.ReadOnly());
    // With a box the edit follows it: checked means the value may be typed, so the read-only state
    // set above is lifted.
    liberaIss.SetChecked(true);
    EXPECT_TRUE(HabilitaEdicaoPorCheckBox(&valorIss, &liberaIss));
    EXPECT_FALSE(valorIss.ReadOnly());
    EXPECT_EQ(valorIss.Font().Color, ui::clBlack);

    // ISS: the box needs both base and rate.
    item.FieldByName(QStringLiteral("BASE_CALCULO_ISS"))->SetAsFloat(500);
    // The base is 500 but the rate is null, and one missing figure is enough to close the box and
    // the value, even though the box was checked a moment ago.
    item.FieldByName(QStringLiteral("ALIQUOTA_ISS"))->Clear();
    EXPECT_TRUE(HabilitaEdicaoPorValores(&baseIss, &iss, &valorIss, &liberaIss));
    EXPECT_FALSE(liberaIss.Enabled());
    EXPECT_TRUE(valorIss.ReadOnly());
    item.FieldByName(QStringLiteral("ALIQUOTA_ISS"))->SetAsFloat(5);
    // Checked again, so the result does not depend on what the refused call did to the box. With
    // base 500 and rate 5 both present, the box is enabled and opens the value.
    liberaIss.SetChecked(true);
    EXPECT_TRUE(HabilitaEdicaoPorValores(&baseIss, &iss, &valorIss, &liberaIss));
    EXPECT_TRUE(liberaIss.Enabled());
    EXPECT_FALSE(valorIss.ReadOnly());
    EXPECT_EQ(valorIss.Color(), ui::TColor(0x00AEFFFF));
}

// The full tax is split into a part due and a part relieved, each in whole cents. 1000 at 18% is
// 180.00; relief of 33.33% takes 59.994, rounded to 59.99, and leaves 120.01, so the two still add
// up to 180.00.
TEST_F(ValidacaoImposto, IcmsReliefRoundsHalvesToEven) {
    const struct {
        double desoneracao, imposto, desonerado;
    } casos[] = {{33.33, 120.01, 59.99}, {100, 0.00, 180.00}, {0, 180.00, 0.00}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desoneracao);
        // Both start at -1, so that an expected 0.00 proves the function wrote the result and did
        // not leave it untouched.
        double imposto = -1, desonerado = -1;
        CalculaImpostoBaseReduzida(1000, 18, c.desoneracao, imposto, desonerado);
        EXPECT_DOUBLE_EQ(imposto, c.imposto);
        EXPECT_DOUBLE_EQ(desonerado, c.desonerado);
    }
    double imposto = 0, desonerado = 0;
    // 0.125 of tax: the half goes to the even cent.
    CalculaImpostoBaseReduzida(1.25, 10, 0, imposto, desonerado);
    // Rounding halves up would give 0.13. The amount 0.125 is exact in binary, so this is a real
    // tie and not a value that merely prints like one.
    EXPECT_DOUBLE_EQ(imposto, 0.12);
}

TEST_F(ValidacaoImposto, DifalBaseAndValue) {
    // The difference is the second rate less the first, 18 - 7.
    EXPECT_DOUBLE_EQ(CalculaDiferencialAliquota(7, 18), 11);
    // Again -1, so that both results are seen to be written by the call.
    double valor = -1, base = -1;
    CalculaBaseValorDifal(QStringLiteral("U"), 1000, 11, 7, 18, 0, 0, valor, base);
    // With "U" the item's amount is the base as it stands, and the value is the rate difference on
    // it: 1000 x 11% = 110.
    EXPECT_DOUBLE_EQ(base, 1000);
    EXPECT_DOUBLE_EQ(valor, 110);
    // Double base: 1000 x 0.93 / 0.82 = 1134.15; 1134.15 x 18% - 1000 x 7% = 134.15.
    CalculaBaseValorDifal(QStringLiteral("D"), 1000, 11, 7, 18, 0, 0, valor, base);
    EXPECT_DOUBLE_EQ(base, 1134.15);
    // The difference of 11 passed in is not what gives this value: 11% of 1134.15 would be 124.76.
    // The double base needs both rates.
    EXPECT_DOUBLE_EQ(valor, 134.15);
    // With no kind given, both results are set to 0, replacing the 1134.15 and 134.15 that the
    // variables still held from the call before.
    CalculaBaseValorDifal(QString(), 1000, 11, 7, 18, 0, 0, valor, base);
    EXPECT_DOUBLE_EQ(base, 0);
    EXPECT_DOUBLE_EQ(valor, 0);
    // With the flag at 1 the last amount replaces the item's as the base: 800 instead of 1000, and
    // 800 x 11% = 88. The calls above pass 0 for both and keep the base worked out from 1000.
    CalculaBaseValorDifal(QStringLiteral("U"), 1000, 11, 7, 18, 1, 800, valor, base);
    EXPECT_DOUBLE_EQ(base, 800);
    EXPECT_DOUBLE_EQ(valor, 88);
}

}  // namespace
