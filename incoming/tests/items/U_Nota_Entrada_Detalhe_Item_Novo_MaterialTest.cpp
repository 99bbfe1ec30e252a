// The material of an incoming item as the clerk enters it on the demo note 28940: the code typed into
// "Código Produto" with its checks and the defaults it brings, the automatic incoming tax rules applied on
// leaving it, the supplier's own code in "Código Fabricante", the material lookup with blocked rows in red,
// and the copy of the purchase orders' size grid.

#include <QDate>
#include <memory>

#include "core/U_PesquisaGlobal2.h"
#include "incoming/xml/U_MsgRegraNaoLocalizada.h"
#include "core/U_VELDA.h"
#include "incoming/tests/items/ItemImpostosEntradaTeste.h"
#include "incoming/tests/ItemNotaDemoTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Fixture for tests that enter a material on a new item. Table rows are changed by SQL first, then
// NovoNaNota opens the screen and runs the test's body inside it, so the screen's controls and the
// item dataset may be used only within that body. The size grid test is the exception: it works on
// a stored item through NoItem.
class MaterialItemEntrada : public ItemNotaDemo {
  protected:
    void SetUp() override {
        ItemNotaDemo::SetUp();
        // The note's supplier is from another state: its items were bought under the out-of-state CFOP, which
        // a new item copies from the item saved last.
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 2102 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 28940"));
        // The application reaches this lookup through the global F_PesquisaGlobal2. The fixture
        // owns the form and the global only borrows it, so a test can read the same instance the
        // screen opens.
        pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        // The global is cleared before the form is destroyed, so it never points at a freed form,
        // and both steps come before the base fixture takes its own state down.
        F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
        ItemNotaDemo::TearDown();
    }
    // A new item of the demo note on the item screen, left without saving.
    void NovoNaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, TF_Nota_Entrada_Detalhe_Item_Novo&)>& corpo) {
        // The register is opened again on each call, so a test may change tables by SQL between
        // two calls and start the next item from a fresh register.
        ReabreRegistro();
        // The expectations live in nested callbacks. If the item screen never opened, none of them
        // would run and the test would pass empty; this flag, checked at the end, turns that into
        // a failure.
        bool mostrada = false;
        NaNota(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& tela) {
                mostrada = true;
                // Messages shown while the screen was opening are dropped here, so that
                // dialogs.Texts() in the body holds only what the body itself caused.
                dialogs.ClearCalls();
                corpo(d, tela);
                // Queued for the question that cancelling a changed item may raise. It is set
                // after the body, so it cannot answer a dialog the body is testing.
                dialogs.Answer(ui::mrNo);
                return int(ui::mrCancel);
            });
        });
        // If no question was asked on the way out, the queued "No" is still waiting. It is thrown
        // away so that it does not answer a dialog of the next call.
        dialogs.DiscardAnswers();
        EXPECT_TRUE(mostrada);
    }
    // Types the code into "Código Produto" and goes on to "Quantidade Compra".
    void DigitaMaterial(const QString& codigo) {
        // Typing alone triggers nothing. Entering DBEdit13 takes the focus out of DBEdit1, and its
        // exit runs the checks and brings the defaults. A refused code sends the focus back, so
        // Foco() afterwards tells a refusal (DBEdit1) from an accepted code (DBEdit13).
        Digita(C("DBEdit1"), codigo);
        Entra(C("DBEdit13"));
    }
    // Gives an empty string when no control is active. The item screen must be open, as item
    // itself is not tested.
    QString Foco() { return item->ActiveControl() ? item->ActiveControl()->Name() : QString(); }
    // Returns the raw value, so toInt() gives 0 and toString() an empty string for a null field as
    // well. Tests that must tell null from zero ask the field's IsNull() instead.
    QVariant Campo(TF_Nota_Entrada_Detalhe_Novo& d, const char* nome) { return Item(d, nome)->Value(); }

    // The automatic rules in force since the first of the year, for the note's category and states.
    void RegrasAtivas() {
        // Call this before RegraIcms, which needs the two states read below. The start date is the
        // same 2000-01-01 the rules carry as DATA_INICIAL.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = DATE '2000-01-01'"));
        // The states are read from the note's own row instead of being written into the tests, so
        // the ICMS rule matches the note whatever states the demo data holds.
        registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), kNota);
        ufOrigem = registro->Q_Nota_Entrada.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
        ufDestino = registro->Q_Nota_Entrada.FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
    }
    // valores is raw SQL for the last six columns in their order: CFOP, CST, rate, reduction, ST
    // MVA, ICMS credit. Text values need their own quotes, as in "2102, '000', 12, 0, 0, '1'". The
    // id is fixed at 29000, which the tests look for on the item, so a test adds one such rule at
    // most.
    void RegraIcms(const QString& valores) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, "
                           "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, PERC_ST_MVA, CREDITA_ICMS) "
                           "VALUES (29000, 18000, '%1', '%2', DATE '2000-01-01', %3)")
                .arg(ufOrigem, ufDestino, valores));
    }
    // Takes CST, rate and credit as SQL text, in that order. Unlike the ICMS rule it has no
    // states, so it does not depend on RegrasAtivas having read them. Its id is 29001.
    void RegraIpi(const QString& valores) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI) "
                           "VALUES (29001, 18000, DATE '2000-01-01', %1)")
                .arg(valores));
    }
    // Takes CST, PIS rate, COFINS rate, PIS credit and COFINS credit as SQL text. One rule serves
    // both taxes, so the item keeps a single id for them, 29002.
    void RegraPisCofins(const QString& valores) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, "
                           "ALIQUOTA_COFINS, CREDITA_PIS, CREDITA_COFINS) VALUES (29002, 18000, DATE '2000-01-01', %1)")
                .arg(valores));
    }

    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    // Empty until RegrasAtivas fills them; an ICMS rule inserted before that would carry empty
    // states.
    QString ufOrigem, ufDestino;
};

// Not every message stops the entry. An unknown code and a material without a warehouse send the
// clerk back to the code, while a blocked material only brings a notice and the entry goes on with
// its defaults filled in.
TEST_F(MaterialItemEntrada, TheTypedCodeIsCheckedAndBringsTheMaterialsDefaults) {
    const struct Caso {
        const char* codigo;
        QStringList mensagens;
        // Compared only when a message is expected; in the rows without messages the value is a
        // filler.
        ui::TMsgDlgType tipo;
        const char* foco;     // where the clerk is after leaving the code
        // The name is filled before the warehouse is checked: 29002 is refused for lack of one,
        // yet "COLA DE CONTATO" is already on the item. Only the unknown code leaves the name
        // empty.
        const char* nome;     // NOME_MATERIAL
        int almoxarifado;     // 0: none
        bool aplicacaoDireta;
    } casos[] = {
        {"99999", {QStringLiteral("Código Informado não é um material cadastrado!")}, ui::mtError, "DBEdit1", "", 0, false},
        {"29001", {QStringLiteral("Código informado pertence a um material Bloqueado, verifique!")}, ui::mtInformation,
         "DBEdit13", "TINTA ESMALTE AZUL", 9750, false},
        {"29002", {QStringLiteral("Este material não possui almoxarifado !")}, ui::mtError, "DBEdit1", "COLA DE CONTATO", 0,
         false},
        // Its own warehouse is company 2's: the lowest active one of the note's company.
        {"29004", {}, ui::mtError, "DBEdit13", "FILTRO DE OLEO", 29001, false},
        {"29003", {}, ui::mtError, "DBEdit13", "SERVICO DE MANUTENCAO", 9750, true},
    };
    // Each code gets a new item of its own, so the defaults one material brought cannot show up in
    // the next case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            DigitaMaterial(QLatin1String(c.codigo));
            EXPECT_EQ(dialogs.Texts(), c.mensagens);
            if (!c.mensagens.isEmpty()) { EXPECT_EQ(dialogs.LastMessage()->type, c.tipo); }
            EXPECT_EQ(Foco(), QLatin1String(c.foco));
            EXPECT_EQ(Campo(d, "NOME_MATERIAL").toString(), QString::fromUtf8(c.nome));
            EXPECT_EQ(Campo(d, "CODIGO_ALMOXARIFADO").toInt(), c.almoxarifado);
            // Compared with 1, so a null and a 0 both count as "not direct".
            EXPECT_EQ(Campo(d, "APLICACAO_DIRETA").toInt() == 1, c.aplicacaoDireta);
            // A material applied directly fixes the kind of application, so the clerk can no
            // longer choose it. For an ordinary material the control stays enabled, which the next
            // test checks.
            if (c.aplicacaoDireta) { EXPECT_FALSE(t.cbTipoAplicacao->Enabled()); }
        });
    }
}

TEST_F(MaterialItemEntrada, AMaterialOfTheRegisterFillsUnitsFiscalClassAndBoxFormat) {
    NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        DigitaMaterial(QStringLiteral("29000"));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Campo(d, "NOME_MATERIAL").toString(), QStringLiteral("PARAFUSO SEXTAVADO 10MM"));
        EXPECT_EQ(Campo(d, "UNIDADE_ENTRADA").toString(), QStringLiteral("UN"));
        EXPECT_EQ(Campo(d, "DESC_UNIDADE_ENTRADA").toString(), QStringLiteral("UNIDADE"));
        // The purchase unit was empty: the material's default purchase unit.
        EXPECT_EQ(Campo(d, "CODIGO_UNIDADE_MEDIDA").toString(), QStringLiteral("UN"));
        EXPECT_EQ(Campo(d, "ID_CLASSIFICACAO_FISCAL").toInt(), 28940);
        EXPECT_EQ(Campo(d, "CODIGO_NCM").toString(), QStringLiteral("17019900"));
        EXPECT_EQ(Campo(d, "NCM").toString(), QStringLiteral("17019900"));
        EXPECT_EQ(Campo(d, "CODIGO_ALMOXARIFADO").toInt(), 9750);
        EXPECT_EQ(Campo(d, "NOME_ALMOXARIFADO").toString(), QStringLiteral("Camara fria expedicao"));
        // A material with a composition counts its boxes with two decimals.
        EXPECT_EQ(Campo(d, "POSSUI_COMPOSICAO").toInt(), 1);
        // The format is set on the dataset's field at run time, depending on the material, so the
        // test reads the format and not a displayed value.
        EXPECT_EQ(Item(d, "QUANTIDADE_CAIXA")->DisplayFormat(), QStringLiteral(",0.00"));
        EXPECT_TRUE(t.cbTipoAplicacao->Enabled());
        Renderiza(t, QStringLiteral("nota_entrada_item_material.png"));
    });
}

TEST_F(MaterialItemEntrada, TheCompanysAutomaticCostDiscountGoesToANewItem) {
    // This inserts a row only when company 1 has none, and the UPDATE after it covers a row that
    // was already there. Together they leave 3.5 in force whatever the demo data holds.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DESCONTO_AUTOMATICO_CUSTO, "
                       "PERCENTUAL_DESCONTO_CUSTO) SELECT 1, 1, 3.5 FROM DUAL WHERE NOT EXISTS "
                       "(SELECT 1 FROM VELDA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1)"));
    Sql(QStringLiteral("UPDATE VELDA_MAT.PARAMETRO_MATERIAIS SET DESCONTO_AUTOMATICO_CUSTO = 1, "
                       "PERCENTUAL_DESCONTO_CUSTO = 3.5 WHERE CODIGO_EMPRESA = 1"));
    // A product under PIS/COFINS substitution takes none.
    for (const auto& [substituicao, esperado] : {std::pair{0, 3.5}, std::pair{1, 0.0}}) {
        SCOPED_TRACE(substituicao);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET SUBSTITUICAO_PIS_COFINS = %1 WHERE SEQUENCIAL_PRODUTO = 29000")
                .arg(substituicao));
        NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
            DigitaMaterial(QStringLiteral("29000"));
            EXPECT_DOUBLE_EQ(Item(d, "PERCENTUAL_DESCONTO")->AsFloat(), esperado);
        });
    }
}

TEST_F(MaterialItemEntrada, UnderTheIvaRegimeTheMaterialsParametersAreCopiedAndLockedOrMissing) {
    // This setting is what puts the company under the IVA regime, and it is changed before either
    // item screen opens.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860"));
    // All five parameters are given here: CFOP, rubro, inciso, caixa and rate. The copy is all or
    // nothing, so the two materials of this test differ in the rate alone.
    Sql(QStringLiteral("UPDATE VELDA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 2102, IVA_RUBRO = '000', IVA_INCISO = 'A', "
                       "IVA_CAIXA = '10', IVA_ALIQUOTA = 10 WHERE CODIGO_MATERIAL = 29004"));
    // The screw lacks one of the five.
    Sql(QStringLiteral("UPDATE VELDA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 2102, IVA_RUBRO = '000', IVA_INCISO = 'A', "
                       "IVA_CAIXA = '10' WHERE CODIGO_MATERIAL = 29000"));
    NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        DigitaMaterial(QStringLiteral("29000"));
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("ATENÇÃO! \r\nO Produto informado 29000 - PARAFUSO SEXTAVADO "
                                                              "10MM\r\n não possui Parametros IVA cadastrado para o mesmo! "
                                                              "Por favor, verifique!")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // The entry went on: the warehouse is there.
        EXPECT_EQ(Campo(d, "CODIGO_ALMOXARIFADO").toInt(), 9750);
        // The material does have inciso 'A'. Its absence from the item shows that an incomplete
        // set is not copied in part.
        EXPECT_NE(Campo(d, "IVA_INCISO").toString(), QStringLiteral("A"));
    });
    NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        DigitaMaterial(QStringLiteral("29004"));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Campo(d, "CODIGO_NATUREZA_OPERACAO").toInt(), 2102);
        // The material's IVA_RUBRO goes into the item's tax situation field, just as
        // IVA_CODIGO_CFOP goes into its operation field. The inciso and the caixa have fields of
        // their own.
        EXPECT_EQ(Campo(d, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("000"));
        EXPECT_EQ(Campo(d, "IVA_INCISO").toString(), QStringLiteral("A"));
        EXPECT_EQ(Campo(d, "IVA_CAIXA").toString(), QStringLiteral("10"));
        // The list type is spelled out because the members are of different control classes; a
        // bare braced list could not deduce ui::Control* as their common type.
        for (ui::Control* c : std::initializer_list<ui::Control*>{t.DBEdit18, t.b_cfop, t.DBEditRubro, t.B_Rubro, t.DBEditInciso,
                                                                   t.DBEditCasilla, t.DBEditBaseIVA, t.DBEditAliquotaIVA,
                                                                   t.DBEditImpostoIVA})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    });
}

// Locking is decided field by field. What the rule gives is copied and closed to the clerk; what
// it leaves at zero stays open to be typed.
TEST_F(MaterialItemEntrada, WithAutomaticRulesTheRuleValuesLockTheirFieldsAndZeroesLeaveThemOpen) {
    RegrasAtivas();
    // CFOP, CST and rate given, no reduction nor ST rate; the ICMS credited.
    RegraIcms(QStringLiteral("2102, '000', 12, 0, 0, '1'"));
    // IPI CST and a rate of 5, no credit.
    RegraIpi(QStringLiteral("'00', 5, 0"));
    // PIS/COFINS CST 50 with the PIS rate only.
    RegraPisCofins(QStringLiteral("'50', 1.65, 0, 1, 0"));
    NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        DigitaMaterial(QStringLiteral("29000"));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        // No modal window means that all three searches found a rule; one missing rule would have
        // opened TF_MsgRegraNaoLocalizada.
        EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
        EXPECT_EQ(Campo(d, "ID_PARAMETRO_IMP_ENT_ICMS").toInt(), 29000);
        EXPECT_EQ(Campo(d, "ID_PARAMETRO_IMP_ENT_IPI").toInt(), 29001);
        EXPECT_EQ(Campo(d, "ID_PARAMETRO_IMP_ENT_PISCOFINS").toInt(), 29002);
        EXPECT_EQ(Campo(d, "CODIGO_NATUREZA_OPERACAO").toInt(), 2102);
        EXPECT_EQ(Campo(d, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("000"));
        EXPECT_DOUBLE_EQ(Campo(d, "ICMS").toDouble(), 12);
        EXPECT_DOUBLE_EQ(Campo(d, "IPI").toDouble(), 5);
        EXPECT_EQ(Campo(d, "SITUACAO_TRIBUTARIA_PIS").toString(), QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(Campo(d, "ALIQUOTA_PERCENTUAL_PIS").toDouble(), 1.65);
        EXPECT_EQ(Campo(d, "CREDITA_ICMS").toInt(), 1);
        EXPECT_EQ(Campo(d, "CREDITA_PIS").toInt(), 1);
        // The pairs show the rule at work: the PIS rate of 1.65 locks DBEdit53, the COFINS rate of
        // 0 leaves DBEdit54 open; the ICMS credit of 1 locks cbIcms, the IPI credit of 0 leaves
        // cbIpi open. A CST is a code and not an amount, so '000' counts as given and locks
        // DBEdit20.
        const struct {
            const char* controle;
            bool editavel;
        } campos[] = {
            {"DBEdit18", false}, {"b_cfop", false}, {"DBEdit20", false}, {"b_STributaria", false}, {"DBEdit4", false},
            {"DBEdit16", true},  {"DbEdtAliquotaAproveitamentoICMSST", true}, {"cbIcms", false},
            {"DBEdit38", false}, {"SpeedButton11", false}, {"DBEdit5", false}, {"cbIpi", true},
            {"DBEdit51", false}, {"b_sit_pis_cofins", false}, {"DBEdit53", false}, {"DBEdit54", true},
            {"cbPis", false},    {"cbCofins", true},
        };
        for (const auto& c : campos) EXPECT_EQ(t.Controle<ui::Control>(c.controle)->Enabled(), c.editavel) << c.controle;
        EXPECT_TRUE(t.btnVisualizaRegrasImpostos->Visible());
    });
}

TEST_F(MaterialItemEntrada, WithoutAnIcmsRuleTheOtherSearchesRunAndTheWindowListsWhatIsMissing) {
    RegrasAtivas();
    // Only the IPI rule exists, so the ICMS and the PIS/COFINS searches must both fail.
    RegraIpi(QStringLiteral("'50', 5, 1"));
    // Each flag starts at the opposite of what is expected, so the test fails if the window never
    // opens and the handler never fills them.
    bool icms = false, ipi = true, pisCofins = false;
    QString legenda, titulo;
    // The window's state is copied out while it is shown, because the expectations run only after
    // the code's exit has returned and the window has been answered.
    dialogs.OnModal(QStringLiteral("TF_MsgRegraNaoLocalizada"), [&](ui::Form& f) {
        auto& janela = static_cast<TF_MsgRegraNaoLocalizada&>(f);
        titulo = janela.Caption();
        icms = janela.gbICMS->Visible();
        ipi = janela.gbIPI->Visible();
        pisCofins = janela.gbPISCOFINS->Visible();
        legenda = janela.gbICMS->Caption();
        Renderiza(janela, QStringLiteral("nota_entrada_item_regras_nao_localizadas.png"));
        return int(ui::mrOk);
    });
    NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        DigitaMaterial(QStringLiteral("29000"));
        EXPECT_EQ(titulo, QStringLiteral("ATENÇÃO"));
        EXPECT_TRUE(icms);
        EXPECT_FALSE(ipi);
        EXPECT_TRUE(pisCofins);
        EXPECT_EQ(legenda, QStringLiteral(" Regra de ICMS não localizada "));
        // The IPI rule was searched and found, then every tax field cleared and locked.
        EXPECT_EQ(Campo(d, "ID_PARAMETRO_IMP_ENT_IPI").toInt(), 29001);
        // IsNull() is asked of the field, since a cleared rate and a rate of 0 would both read as
        // 0 through Campo. IPI is the telling one: its rule gave 5, and the field is emptied all
        // the same.
        for (const char* campo : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "ICMS", "SITUACAO_TRIBUTARIA_IPI",
                                  "IPI", "SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS"})
            EXPECT_TRUE(Item(d, campo)->IsNull()) << campo;
        for (const char* c : {"DBEdit18", "DBEdit20", "DBEdit4", "DBEdit38", "DBEdit5", "DBEdit51", "DBEdit53", "DBEdit54"})
            EXPECT_FALSE(t.Controle<ui::Control>(c)->Enabled()) << c;
        EXPECT_EQ(Foco(), QStringLiteral("DBEdit1"));
    });
}

// The item handed over in edit and not touched yet (the show is left out: it brings the figures up to date).
class MaterialItemIntacto : public ItemImpostosEntrada {};

TEST_F(MaterialItemIntacto, LeavingAnUnchangedCodeAppliesTheRulesAgainOnly) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = DATE '2000-01-01'"));
    // The item is opened before the rules are inserted, so the rule ids found on it later can only
    // come from the exit called below. Opening also places the register on the note whose states
    // are read next.
    AbreItem(28940, 28940);
    const QString ufOrigem = registro->Q_Nota_Entrada.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
    const QString ufDestino = registro->Q_Nota_Entrada.FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                       "UF_ORIGEM, UF_DESTINO, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) "
                       "VALUES (29000, 18000, '%1', '%2', DATE '2000-01-01', '000', 7)")
            .arg(ufOrigem, ufDestino));
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
                       "DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA) VALUES (29001, 18000, DATE '2000-01-01', '00')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
                       "SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
                       "VALUES (29002, 18000, DATE '2000-01-01', '50', 1.65, 7.6)"));
    // The precondition of the whole test: with a changed record, the exit would read the material
    // again and the expectations below would say nothing about the unchanged case.
    ASSERT_FALSE(RegistroAlterado(itens.get()));
    // The handler is called directly, because typing into the field to move the focus would mark
    // the record as changed.
    tela->DBEdit1Exit(*tela->DBEdit1);
    // The material's unit and description were not read again.
    EXPECT_TRUE(Item("UNIDADE_ENTRADA")->IsNull());
    EXPECT_EQ(ValorItem("ID_PARAMETRO_IMP_ENT_ICMS"), 29000);
    EXPECT_DOUBLE_EQ(ValorItem("ICMS"), 7);
    EXPECT_EQ(ValorItem("ID_PARAMETRO_IMP_ENT_IPI"), 29001);
    EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_IPI")->AsString(), QStringLiteral("00"));
    EXPECT_EQ(ValorItem("ID_PARAMETRO_IMP_ENT_PISCOFINS"), 29002);
    EXPECT_DOUBLE_EQ(ValorItem("ALIQUOTA_PERCENTUAL_COFINS"), 7.6);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
}

// The supplier's code is a second way in to the same result as typing the material's code: a hit
// fills name, units and warehouse just as "Código Produto" does.
TEST_F(MaterialItemEntrada, TheSuppliersOwnCodeFindsTheMaterialOrKeepsNothing) {
    const struct Caso {
        const char* codigo;
        QStringList mensagens;
        int material;  // 0: none
        const char* nome;
        const char* unidade;
        int almoxarifado;
        const char* foco;
    } casos[] = {
        {"XYZ-1", {QStringLiteral("Código Material Fornecedor não Cadastrado !")}, 0, "", "", 0, "DBEdit1"},
        {"PRF-10", {}, 29000, "PARAFUSO SEXTAVADO 10MM", "UN", 9750, "DBEdit13"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            Digita(*t.Edit1, QLatin1String(c.codigo));
            // DBEdit9 is entered only to leave Edit1. Neither case ends there: a miss moves the
            // focus to DBEdit1 and a hit moves it on to DBEdit13.
            Entra(C("DBEdit9"));
            EXPECT_EQ(dialogs.Texts(), c.mensagens);
            if (!c.mensagens.isEmpty()) { EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError); }
            EXPECT_EQ(Campo(d, "CODIGO_MATERIAL").toInt(), c.material);
            EXPECT_EQ(Campo(d, "NOME_MATERIAL").toString(), QString::fromUtf8(c.nome));
            EXPECT_EQ(Campo(d, "UNIDADE_ENTRADA").toString(), QLatin1String(c.unidade));
            EXPECT_EQ(Campo(d, "CODIGO_UNIDADE_MEDIDA").toString(), QLatin1String(c.unidade));
            EXPECT_EQ(Campo(d, "CODIGO_ALMOXARIFADO").toInt(), c.almoxarifado);
            // The typed code is kept on the item only when it led to a material. "PRF-10" stays
            // beside 29000; "XYZ-1" leaves the field empty.
            EXPECT_EQ(Campo(d, "CODIGO_MATERIAL_FORNECEDOR").toString(), c.material ? QLatin1String(c.codigo) : QString());
            EXPECT_EQ(Foco(), QLatin1String(c.foco));
        });
    }
}

TEST_F(MaterialItemEntrada, TheLookupListsTheSuppliersCodesPaintsBlockedRowsRedAndTakesTheChoice) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_MATERIAL_FORNECEDOR = 1"));
    // Another supplier's code keeps the service out of this supplier's list.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
                       "CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (29002, 9950, 29003, 'SRV-1')"));
    QStringList colunas;
    QMap<int, QString> codigosFornecedor;
    // These start at the wrong answers, the two colours swapped, so that a lookup that never
    // opened cannot pass the checks.
    bool listaServico = true;
    ui::TColor corBloqueado = ui::clBlack, corLivre = ui::clRed;
    // The handler works on pesquisa instead of its parameter, since that is the form the global
    // points at. All it learns is kept in the locals above, as the screen is only examined after
    // the key press returns.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
        data::Query& q = *pesquisa->Query;
        for (int i = 0; i < q.FieldCount(); ++i) colunas << q.Fields(i)->FieldName();
        listaServico = q.Locate(QStringLiteral("Código"), 29003);
        // A material without a supplier's code still gets an entry, with an empty text. That is
        // why 29002 is later tested with contains(): value() would give the same empty text for a
        // row that was not listed.
        for (q.First(); !q.Eof(); q.Next())
            codigosFornecedor[q.FieldByName(QStringLiteral("Código"))->AsInteger()] =
                q.FieldByName(QStringLiteral("Código Fornecedor"))->AsString();
        EXPECT_TRUE(q.Locate(QStringLiteral("Código"), 29001));
        q.First();
        // CellCanvas wants a row number, not a key, so the rows are counted from the first one
        // until the code matches; -1 means it is not in the list. The count moves the query's
        // cursor, hence the First() before each of the two counts.
        const int linhaBloqueado = [&] {
            for (int linha = 0; !q.Eof(); q.Next(), ++linha)
                if (q.FieldByName(QStringLiteral("Código"))->AsInteger() == 29001) return linha;
            return -1;
        }();
        q.First();
        const int linhaLivre = [&] {
            for (int linha = 0; !q.Eof(); q.Next(), ++linha)
                if (q.FieldByName(QStringLiteral("Código"))->AsInteger() == 29004) return linha;
            return -1;
        }();
        // The counts left the cursor elsewhere, and OK takes the current row, so 29000 must be
        // located again before the click. It is also neither of the two rows whose colours are
        // compared.
        EXPECT_TRUE(q.Locate(QStringLiteral("Código"), 29000));
        // The colours must be read while the dialog is open, because the item screen's drawing
        // handler is attached to the grid only for this call.
        corBloqueado = pesquisa->DBGrid1->CellCanvas(linhaBloqueado, 0).Font.Color;
        corLivre = pesquisa->DBGrid1->CellCanvas(linhaLivre, 0).Font.Color;
        Renderiza(*pesquisa, QStringLiteral("nota_entrada_item_pesquisa_material.png"));
        UserClick(*pesquisa->B_OK);
        // The click on B_OK has already answered the dialog, so the handler gives no result of its
        // own.
        return int(ui::mrNone);
    });
    NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        Entra(C("DBEdit1"));
        // The key press returns only when the lookup is closed and its choice taken over, so
        // everything the handler collected is ready on the next line.
        PressKey(*t.DBEdit1, Qt::Key_F3);
        EXPECT_EQ(colunas, (QStringList{QStringLiteral("Nome"), QStringLiteral("Código"), QStringLiteral("Código Fornecedor"),
                                        QStringLiteral("Código Produto"), QStringLiteral("Situação")}));
        EXPECT_FALSE(listaServico);
        EXPECT_EQ(codigosFornecedor.value(29000), QStringLiteral("PRF-10"));
        EXPECT_EQ(codigosFornecedor.value(29004), QStringLiteral("FO-77"));
        // A material without any supplier's code is listed.
        EXPECT_TRUE(codigosFornecedor.contains(29002));
        EXPECT_EQ(corBloqueado, ui::clRed);
        EXPECT_EQ(corLivre, ui::clBlack);
        // The chosen material went through the code's exit.
        EXPECT_EQ(Campo(d, "CODIGO_MATERIAL").toInt(), 29000);
        EXPECT_EQ(Campo(d, "NOME_MATERIAL").toString(), QStringLiteral("PARAFUSO SEXTAVADO 10MM"));
        EXPECT_EQ(Campo(d, "CODIGO_ALMOXARIFADO").toInt(), 9750);
    });
    // The dialog draws on its own again for its next caller.
    EXPECT_FALSE(pesquisa->DBGrid1->OnDrawColumnCell);
}

TEST_F(MaterialItemEntrada, F3OpensTheLookupOnlyWhileItsButtonIsEnabled) {
    int aberturas = 0;
    // Registered for every opening and not just one, so a second window would be counted too.
    // Cancelling leaves the item as it was.
    dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
        ++aberturas;
        return int(ui::mrCancel);
    });
    NovoNaNota([&](TF_Nota_Entrada_Detalhe_Novo&, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        Entra(C("DBEdit1"));
        PressKey(*t.DBEdit1, Qt::Key_F3);
        // Shows that the key does open the lookup; without this, the unchanged count after the
        // button is disabled would prove nothing.
        EXPECT_EQ(aberturas, 1);
        t.b_material->SetEnabled(false);
        PressKey(*t.DBEdit1, Qt::Key_F3);
        EXPECT_EQ(aberturas, 1);
    });
}

TEST_F(MaterialItemEntrada, TheSizeGridOfTheDeliveredOrdersIsCopiedIntoTheStoredItem) {
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                       "CODIGO_MATERIAL, QUANTIDADE, APROVADO) VALUES (29000, 2026, 29000, 28940, 30, 1)"));
    // An order of the same material not delivered on this note.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                       "CODIGO_MATERIAL, QUANTIDADE, APROVADO) VALUES (29001, 2026, 29001, 28940, 9, 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_COMPRA_GRADE (ID_ITEM_COMPRA_GRADE, ID_ITEM_COMPRA, T1, T2, T10, DESTINO, "
                       "TIPO) VALUES (29000, 29000, 10, 5, 1, 'LOJA', 'P')"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_COMPRA_GRADE (ID_ITEM_COMPRA_GRADE, ID_ITEM_COMPRA, T1, T2, T10, DESTINO, "
                       "TIPO) VALUES (29001, 29000, 0, 7, 8, 'CD', 'G')"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_COMPRA_GRADE (ID_ITEM_COMPRA_GRADE, ID_ITEM_COMPRA, T1, DESTINO, TIPO) "
                       "VALUES (29002, 29001, 9, 'LOJA', 'P')"));
    // This row ties the grid to the note: note 28940 delivered order 29000 of 2026. Order 29001
    // has no such row, so its grid with T1 = 9 must stay out although the material is the same.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, "
                       "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (29000, 28940, 2026, 29000)"));
    // Run as the stored item's save runs it, which commits it with the item.
    NoItem(28940, [&](TF_Nota_Entrada_Detalhe_Novo&, TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        // Called on its own, the copy does not commit, so the test does it in place of the save.
        t.Verifica_Insercao_Automatica();
        Data_Base().Commit();
    });
    data::Query q(&Data_Base());
    // The table is read without a filter, so a line copied from the other order would appear as a
    // third row. Sorting by DESTINO puts CD before LOJA, the reverse of the order in which the
    // rows were inserted.
    q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_ITEM_ENTRADA, T1, T2, T10, DESTINO, TIPO FROM VELDA_MAT.ITEM_ENTRADA_GRADE "
                                   "ORDER BY DESTINO"));
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList l;
        for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i)->AsString();
        // Each row becomes one text to compare: the order's line with sizes 0, 7, 8 for CD and
        // type G reads "28940 0 7 8 CD G", with the item's key in front in place of the order
        // item's.
        linhas << l.join(QLatin1Char(' '));
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("28940 0 7 8 CD G"), QStringLiteral("28940 10 5 1 LOJA P")}));
}

}  // namespace
