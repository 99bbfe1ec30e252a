// The automatic incoming tax rules as the import screens ask for them: the switch and its start date,
// the most specific rule of each tax in force at the entry date, and the viewer of an item's rules.

#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/ui/GridDBVertical.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// The entry falls late in the day on purpose. A rule that ends on 15/03 at 00:00 must still cover
// 16:45, and one that starts on 16/03 must not, so lookups at this moment show whether days or
// exact times are compared.
const QDateTime kEntrada(QDate(2024, 3, 15), QTime(16, 45));

// Each test gets the base session plus the master rows that the rules point to; the rules
// themselves are inserted by the tests, so every case decides which ones compete. Category 5,
// classification 7 and entity 10 recur as lookup arguments below, so changing a key here means
// changing those calls too.
class RegraImposto : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES "
            "(5, 'COMPRA REVENDA')");
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (7, "
            "'02013000')");
        // The two codes differ in the flag: 015 carries 1 and 000 carries 0. The viewer test
        // relies on this to see "Sim" for one rule and "Não" for the other.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "TRIBUTACAO_MONOFASICA) VALUES ('015', 'MONOFASICO', 1)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "TRIBUTACAO_MONOFASICA) VALUES ('000', 'TRIBUTADA', 0)");
        // Entity 10 is what the IPI and PIS/COFINS lookups are given, not supplier code 500.
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
            "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000199')");
        conexao->commit();
    }
    // An ICMS rule of category 5 from MG to SP.
    void Icms(int id, const char* nat, const char* enq, const char* cla, const char* cst = "000",
              const char* origem = "MG", const char* inicio = "NULL", const char* fim = "NULL") {
        // The nature, framing, classification and both dates go into the statement unquoted, so
        // callers pass SQL text: "7", "NULL" or "DATE '2024-03-16'". Origin and CST are quoted
        // here and are passed bare. The first arg call uses up %1, then the seven strings fill %2
        // to %8 in order, so the argument order must follow the placeholders.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, "
                           "UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, "
                           "ID_CLASSIFICACAO_FISCAL, "
                           "DATA_INICIAL, DATA_FINAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
                           "ALIQUOTA, ALIQUOTA_REDUCAO, "
                           "FORMATO_ICMS_ST_RETIDO, ALIQUOTA_AD_REM_ICMS_RET_ANT, ALIQUOTA_DESTINO, "
                           "MOTIVO_REDUCAO_AD_REM) VALUES "
                           "(%1, 5, '%2', 'SP', %3, %4, %5, %6, %7, 2102, '%8', 12, 0, 1, 1.5, 18, 9)")
                .arg(id)
                .arg(QString::fromLatin1(origem), QString::fromLatin1(nat), QString::fromLatin1(enq),
                     QString::fromLatin1(cla), QString::fromLatin1(inicio), QString::fromLatin1(fim),
                     QString::fromLatin1(cst)));
        conexao->commit();
    }
};

// Three states are walked through: no configuration row, a row with a null date, and a row with a
// date. The switch is on only in the last, so the date itself is what turns it on.
TEST_F(RegraImposto, TheSwitchNeedsTheConfigurationRowAndAStartDate) {
    Sql("DELETE VELDA.CONFIG_VELDA");
    conexao->commit();
    EXPECT_FALSE(ImpostoEntradaAutomaticoAtivo());
    EXPECT_FALSE(RetornaInicioImpostoEntradaAuto().isValid());
    Sql("INSERT INTO VELDA.CONFIG_VELDA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (NULL)");
    conexao->commit();
    EXPECT_FALSE(ImpostoEntradaAutomaticoAtivo());
    Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('15/03/2024 08:10', 'DD/MM/YYYY "
        "HH24:MI')");
    conexao->commit();
    EXPECT_TRUE(ImpostoEntradaAutomaticoAtivo());
    const QVariant inicio = RetornaInicioImpostoEntradaAuto();
    // Stops the test here if no date came back, since the checks below convert the value.
    ASSERT_TRUE(inicio.isValid());
    // The rules apply from the start date's day, whatever the times.
    EXPECT_EQ(inicio.toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(8, 10)));
    EXPECT_GE(kEntrada.date(), inicio.toDateTime().date());
}

// Every lookup asks for nature 2, framing 1 and classification 7, and the cases vary only the
// stored rules. In the two-rule cases the expected winner is inserted last, so taking the first
// row inserted would fail.
TEST_F(RegraImposto, TheMostSpecificIcmsRuleWins) {
    const struct {
        const char* caso;
        std::vector<int> regras;  // keys inserted, see below
        // Zero stands for "no rule", which the lookup reports as a single element holding 0 rather
        // than as an empty result.
        int esperado;
    } casos[] = {
        {"level 1 beats level 2", {12, 11}, 11},
        {"level 4 beats level 5", {15, 14}, 14},
        {"another origin state never matches", {16}, 0},
        {"two rules of one level: the lower key", {22, 21}, 21},
        {"no rule", {}, 0},
    };
    for (const auto& c : casos) {
        // Rules from the previous case are committed, so without this delete they would compete in
        // the next one.
        Sql("DELETE VELDA_FIS.PARAMETRO_IMP_ENT_ICMS");
        conexao->commit();
        for (int id : c.regras) {
            // A key listed in the table above needs a case here; an unknown key inserts nothing
            // and the lookup would then run without that rule.
            switch (id) {
                case 11:
                    Icms(11, "2", "1", "7");
                    break;  // nature, framing and classification
                case 12:
                    Icms(12, "2", "1", "NULL");
                    break;  // nature and framing
                case 14:
                    // The item's nature is 2, yet this rule with nature 0 is expected to match:
                    // zero acts as "not specified", not as a value to compare.
                    Icms(14, "0", "1", "7");
                    break;  // framing and classification
                case 15:
                    Icms(15, "2", "0", "0");
                    break;  // nature only
                case 16:
                    // Identical to rule 11 except for the origin RJ. The lookup asks for MG, so
                    // even a full match on the other three keys must give no rule.
                    Icms(16, "2", "1", "7", "000", "RJ");
                    break;
                case 21:
                    Icms(21, "2", "1", "7");
                    break;
                case 22:
                    Icms(22, "2", "1", "7");
                    break;
            }
        }
        const TRetornaRegra r =
            BuscaRegraImpostoEntradaICMS(5, QStringLiteral("MG"), QStringLiteral("SP"), 2, 1, 7, kEntrada);
        if (c.esperado == 0) {
            // The size is asserted before r[0] is read. A failed ASSERT leaves the whole test, so
            // later cases do not run; the case text tells which one stopped it.
            ASSERT_EQ(r.size(), 1u) << c.caso;
            EXPECT_EQ(r[0].toInt(), 0) << c.caso;
        } else {
            ASSERT_EQ(r.size(), 32u) << c.caso;
            EXPECT_EQ(r[0].toInt(), c.esperado) << c.caso;
        }
    }
}

// The result is read by position, so a column added or moved in the query shifts what callers get.
// The stored values mostly differ from one another (2102, 1.5, 18, 9), so a shift shows up as a
// wrong number.
TEST_F(RegraImposto, TheIcmsResultKeepsItsColumnOrder) {
    Icms(31, "2", "1", "7", "015");
    TRetornaRegra r =
        BuscaRegraImpostoEntradaICMS(5, QStringLiteral("MG"), QStringLiteral("SP"), 2, 1, 7, kEntrada);
    ASSERT_EQ(r.size(), 32u);
    EXPECT_EQ(r[0].toInt(), 31);
    EXPECT_EQ(r[1].toInt(), 5);
    EXPECT_EQ(r[2].toString(), QStringLiteral("MG"));
    EXPECT_EQ(r[3].toString(), QStringLiteral("SP"));
    EXPECT_EQ(r[4].toInt(), 2);
    EXPECT_EQ(r[5].toInt(), 1);
    EXPECT_FALSE(r[6].isValid());  // no start: Null stays Null
    EXPECT_EQ(r[8].toInt(), 2102);
    EXPECT_EQ(r[9].toString(), QStringLiteral("015"));
    EXPECT_DOUBLE_EQ(r[10].toDouble(), 12);
    EXPECT_EQ(r[20].toInt(), 7);
    EXPECT_EQ(r[25].toInt(), 1);
    EXPECT_EQ(r[28].toInt(), 9);
    EXPECT_DOUBLE_EQ(r[29].toDouble(), 12);  // the rate, for CST 015
    EXPECT_DOUBLE_EQ(r[30].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(r[31].toDouble(), 18);
    // Rule 31 is the only row, so no WHERE is needed. Only the CST changes, and position 29 drops
    // from the rate 12 to 0.
    Sql("UPDATE VELDA_FIS.PARAMETRO_IMP_ENT_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '000'");
    conexao->commit();
    r = BuscaRegraImpostoEntradaICMS(5, QStringLiteral("MG"), QStringLiteral("SP"), 2, 1, 7, kEntrada);
    EXPECT_DOUBLE_EQ(r[29].toDouble(), 0);
}

TEST_F(RegraImposto, ValidityCountsWholeDaysAndAFailedLookupIsNoRule) {
    // The end is midnight at the start of the entry day. Compared as exact times, 16:45 would
    // already be past it; compared by day, the rule still holds.
    Icms(41, "2", "1", "7", "000", "MG", "NULL", "TO_DATE('15/03/2024 00:00', 'DD/MM/YYYY HH24:MI')");
    EXPECT_EQ(
        BuscaRegraImpostoEntradaICMS(5, QStringLiteral("MG"), QStringLiteral("SP"), 2, 1, 7, kEntrada)[0]
            .toInt(),
        41);
    // Not committed here; the commit inside the Icms call that follows covers both statements.
    Sql("DELETE VELDA_FIS.PARAMETRO_IMP_ENT_ICMS");
    Icms(42, "2", "1", "7", "000", "MG", "DATE '2024-03-16'", "NULL");
    EXPECT_EQ(BuscaRegraImpostoEntradaICMS(5, QStringLiteral("MG"), QStringLiteral("SP"), 2, 1, 7, kEntrada),
              TRetornaRegra{QVariant(0)});
    // Without its table the IPI query cannot succeed, and the lookup must answer with the same
    // single zero as "nothing found" instead of throwing. A caller therefore cannot tell the two
    // apart from the result. The next test inserts into this table, so it needs it to exist again.
    Sql("DROP TABLE VELDA_FIS.PARAMETRO_IMP_ENT_IPI");
    const TRetornaRegra r = BuscaRegraImpostoEntradaIPI(5, 7, 10, kEntrada);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].toInt(), 0);
}

// Rule 52 belongs to entity 99 while the lookup is for entity 10. It still beats rule 51, which
// names no entity, because it has the item's classification 7: here the classification outweighs
// the entity.
TEST_F(RegraImposto, IpiOfAnotherSupplierWithTheClassificationIsChosen) {
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, "
        "ID_ENTIDADE, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI, DEBITA_IPI) VALUES (51, 5, 0, NULL, "
        "'49', 0, 0, 0)");
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, "
        "ID_ENTIDADE, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI, DEBITA_IPI) VALUES (52, 5, 7, 99, "
        "'00', 5, 1, 0)");
    conexao->commit();
    const TRetornaRegra r = BuscaRegraImpostoEntradaIPI(5, 7, 10, kEntrada);
    ASSERT_EQ(r.size(), 14u);
    EXPECT_EQ(r[0].toInt(), 52);
    EXPECT_EQ(r[2].toInt(), 99);
    EXPECT_EQ(r[5].toString(), QStringLiteral("00"));
    EXPECT_DOUBLE_EQ(r[6].toDouble(), 5);
    EXPECT_EQ(r[11].toInt(), 7);
    EXPECT_EQ(r[12].toInt(), 1);
    // Without the classification: the blank-classification rule.
    EXPECT_EQ(BuscaRegraImpostoEntradaIPI(5, 8, 10, kEntrada)[0].toInt(), 51);
}

TEST_F(RegraImposto, PisCofinsOfBlankFramingAndEntityByTheLevelItMeets) {
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, "
        "ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA, "
        "ALIQUOTA_PIS, ALIQUOTA_COFINS) "
        "VALUES (61, 5, NULL, NULL, 7, '50', 1.65, 7.6)");
    conexao->commit();
    // A blank-classification rule of the item's framing and entity, to show which level answered.
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, "
        "ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA) "
        "VALUES (62, 5, 1, 10, NULL, '70')");
    conexao->commit();
    // For 1/10, rule 62 matches both framing and entity and 61 names neither, yet 61 must win by
    // its classification. The pairs with 0 check that it also answers when the item's framing, or
    // framing and entity, are unknown.
    const struct { int enquadramento, entidade; } casos[] = {{0, 0}, {0, 10}, {1, 10}};
    for (const auto& c : casos) {
        const TRetornaRegra r =
            BuscaRegraImpostoEntradaPisCofins(5, 7, c.enquadramento, c.entidade, kEntrada);
        ASSERT_EQ(r.size(), 19u);
        EXPECT_EQ(r[0].toInt(), 61) << c.enquadramento << "/" << c.entidade;
        EXPECT_EQ(r[8].toString(), QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(r[9].toDouble(), 1.65);
        EXPECT_DOUBLE_EQ(r[10].toDouble(), 7.6);
    }
    // With classification 8 rule 61 no longer fits, so the blank classification of 62 answers.
    EXPECT_EQ(BuscaRegraImpostoEntradaPisCofins(5, 8, 1, 10, kEntrada)[0].toInt(), 62);
}

TEST_F(RegraImposto, TheViewerShowsTheItemsRules) {
    Icms(71, "2", "1", "7", "015");
    // Runs before rule 72 is inserted, so the missing WHERE touches only 71. The null reason and
    // the 'D' are there for the descriptions checked below.
    Sql("UPDATE VELDA_FIS.PARAMETRO_IMP_ENT_ICMS SET DATA_INICIAL = TO_DATE('01/03/2024 08:30', 'DD/MM/YYYY "
        "HH24:MI'), "
        "MOTIVO_REDUCAO_AD_REM = NULL, DIFAL_FORMA_CALCULO = 'D'");
    Icms(72, "2", "1", "7", "000");
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, "
        "ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA, "
        "ALIQUOTA_PIS, ALIQUOTA_COFINS) "
        "VALUES (7, 5, 1, 10, 7, '50', 1.65, 7.6)");
    conexao->commit();
    TF_Nota_Entrada_Detalhe_Item_RegrasImposto tela(nullptr);
    EXPECT_EQ(tela.Caption(), QStringLiteral("Regras de Impostos de Entrada"));
    EXPECT_EQ(tela.B_Sair->Caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(tela.B_Sair->Hint(), QStringLiteral("Fechar a janela"));
    QStringList icms, ipi, pis;
    QString monofasico, forma, motivo, aliquota, inicio, ncm, pisAliquota, enquadramento;
    // Registered before ChamaTela because the handler runs while that call has the window open.
    // The grid values are copied into the locals there and compared after the window has closed.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(f);
        icms = t.cxDBVerticalGridICMS->Values();
        ipi = t.cxDBVerticalGridIPI->Values();
        pis = t.cxDBVerticalGridPISCOFINS->Values();
        monofasico = t.cxDBVerticalGridICMS->ValueOf(QStringLiteral("TRIBUTACAO_MONOFASICA"));
        forma = t.cxDBVerticalGridICMS->ValueOf(QStringLiteral("DESCRICAO_DIFAL_FORMA_CALCULO"));
        motivo = t.cxDBVerticalGridICMS->ValueOf(QStringLiteral("DESC_MOTIVO_REDUCAO_AD_REM"));
        aliquota = t.cxDBVerticalGridICMS->ValueOf(QStringLiteral("ALIQUOTA"));
        inicio = t.cxDBVerticalGridICMS->ValueOf(QStringLiteral("DATA_INICIAL"));
        ncm = t.cxDBVerticalGridICMS->ValueOf(QStringLiteral("CODIGO_NCM"));
        pisAliquota = t.cxDBVerticalGridPISCOFINS->ValueOf(QStringLiteral("ALIQUOTA_PIS"));
        enquadramento = t.cxDBVerticalGridPISCOFINS->ValueOf(QStringLiteral("DESCRICAO_ENQUADRAMENTO"));
        EXPECT_TRUE(f.RenderToPng(OutputDir() + QStringLiteral("/incoming_regras_imposto.png")));
        UserClick(*t.B_Sair);
        return f.ModalResult();
    });
    // The arguments are the ICMS, IPI and PIS/COFINS rule keys. The 0 for IPI means no rule: that
    // grid keeps its 15 captions but shows no values.
    tela.ChamaTela(71, 0, 7);
    EXPECT_EQ(tela.cxDBVerticalGridICMS->Captions().value(0), QStringLiteral("Código Regra"));
    EXPECT_EQ(tela.cxDBVerticalGridICMS->Captions().size(), 30);
    EXPECT_EQ(tela.cxDBVerticalGridIPI->Captions().size(), 15);
    EXPECT_EQ(tela.cxDBVerticalGridPISCOFINS->Captions().size(), 20);
    // value(0) gives an empty string on an empty list, so a grid without data fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(icms.value(0), QStringLiteral("71"));
    EXPECT_EQ(icms.value(2), QStringLiteral("COMPRA REVENDA"));
    EXPECT_EQ(monofasico, QStringLiteral("Sim"));
    EXPECT_EQ(forma, QStringLiteral("Base Dupla (Por Dentro)"));
    EXPECT_EQ(motivo, QStringLiteral("Outros"));
    EXPECT_EQ(aliquota, QStringLiteral("12,0000"));
    EXPECT_EQ(inicio, QStringLiteral("01/03/2024 08:30"));
    EXPECT_EQ(ncm, QStringLiteral("02013000"));
    for (const QString& v : ipi) EXPECT_TRUE(v.isEmpty()) << v.toStdString();
    EXPECT_EQ(pis.value(0), QStringLiteral("7"));
    EXPECT_EQ(pisAliquota, QStringLiteral("1,65"));
    EXPECT_EQ(enquadramento, QStringLiteral("Pessoa Jurídica"));

    // Shown again for another rule: reopened on the show.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](ui::Form& f) {
        monofasico =
            static_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(f).cxDBVerticalGridICMS->ValueOf(
                QStringLiteral("TRIBUTACAO_MONOFASICA"));
        return int(ui::mrCancel);
    });
    // The same window object is used again, so data kept from rule 71 would still read "Sim".
    tela.ChamaTela(72, 0, 0);
    EXPECT_EQ(monofasico, QStringLiteral("Não"));
}

TEST_F(RegraImposto, ANarrowViewerGivesNoNegativeWidth) {
    TF_Nota_Entrada_Detalhe_Item_RegrasImposto tela(nullptr);
    // At the initial width of 1128: 1028 / 3 is 342 in whole numbers, less 30 gives 312. The ICMS
    // box gets 50 more, 362.
    EXPECT_EQ(tela.GB_IPI->Width(), (1128 - 100) / 3 - 30);
    EXPECT_EQ(tela.GB_ICMS->Width(), (1128 - 100) / 3 - 30 + 50);
    tela.SetWidth(150);
    // The handler is called directly, as the window is never shown in this test.
    tela.FormResize(tela);
    for (ui::GroupBox* g : {tela.GB_ICMS, tela.GB_IPI, tela.GB_PISCOFINS}) {
        EXPECT_GE(g->Width(), 0);
        EXPECT_LT(g->Width(), 150);
    }
    // At width 150 the formula gives 50 / 3 = 16, less 30, which is -14, so the width is held at
    // 0. ICMS adds its 50 after that limit; adding it before would give 36.
    EXPECT_EQ(tela.GB_IPI->Width(), 0);
    EXPECT_EQ(tela.GB_ICMS->Width(), 50);
}

}  // namespace
