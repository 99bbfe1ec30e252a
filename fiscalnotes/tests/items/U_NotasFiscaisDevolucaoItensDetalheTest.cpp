// Return-item form: what opening applies from the situations, the DIFAL tab and the DIEF list by the CFOP,
// the refusals of situations and natures, the PIS/COFINS bases of a supplier with the injunction, the
// returned-goods percentage, the return DIFAL through the incoming-item rules and the monophasic ICMS; the
// database rounds halves away from zero.

#include "fiscalnotes/items/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "fiscalnotes/tests/items/ItensNotaTeste.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Return 71 of note 7 (in-state, company 1 and the note both "MS"; supplier 501): item 91 of 30 kg of
// cardboard at 10.00 out of 90 kg received on incoming note 1; item 92, 1000 litres of diesel (ANP
// 420102004, blend 14 %, ad rem 1.20); item 93 of a fuel taxed by the ton.
class ItemDevolucao : public ItensNotaTeste {
  protected:
    // Runs the base fixture first, because the rows added here build on it: the updates touch
    // order categories that must already exist, and later statements point at its suppliers and
    // company. A test changes these rows afterwards through Item or Sql.
    void SetUp() override {
        ItensNotaTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, VALIDA_CFOP) "
            "VALUES (1, '55', 0)");
        // With no WHERE, every order category gets document model 1, so its VALIDA_CFOP flag
        // governs all notes. It starts at 0; a test that wants the in-state check of natures turns
        // it on itself.
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET ID_MODELO_DOCUMENTO_EFD = 1");
        // Each string holds the two quoted column values and is spliced whole into the VALUES
        // list, so the quotes and the comma inside it are part of the SQL.
        for (const char* u : {"'KG', 'QUILO'", "'L', 'LITRO'", "'MC', 'METRO CUBICO'"})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES (%1)")
                    .arg(QLatin1String(u)));
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "SUBSTITUICAO_TRIBUTARIA, DIFERIMENTO, CODIGO_TIPO_REDUCAO) VALUES ('020', 'COM REDUCAO', 1, 0, 0, 1)");
        // Each string fills the first four columns: code, description, tax type and DIFERIMENTO.
        // The fixed tail "0, 0, 1" sets no substitution, no reduction and the monophasic flag, so
        // 053 differs from the others by its DIFERIMENTO of 1.
        for (const char* s : {"'002', 'MONOFASICA PROPRIA', 1, 0", "'015', 'MONOFASICA RETENCAO', 1, 0",
                              "'053', 'MONOFASICA DIFERIDA', 1, 1", "'061', 'MONOFASICA RETIDA', 1, 0"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                               "CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, "
                               "TRIBUTACAO_MONOFASICA) VALUES (%1, 0, 0, 1)")
                    .arg(QLatin1String(s)));
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (3001, 'KG', "
            "'CAIXA PAPELAO')");
        // The fuels: diesel in litres, and a product taxed by the ton.
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, UNIDADE_TRIBUTAVEL) "
            "VALUES (2, '2710.19.21', 'L')");
        // The taxable unit here is TON while product 4 is kept in KG, so an item of this class
        // needs a conversion before the ad rem rate can be applied.
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, UNIDADE_TRIBUTAVEL) "
            "VALUES (3, '2711.19.10', 'TON')");
        Sql("INSERT INTO VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, DESCRICAO, ADREM_ICMS) "
            "VALUES ('420102004', 'OLEO DIESEL B S10', 1.2)");
        // With no WHERE, this dates the fuels present at this moment, 420102004 among them. It has
        // to stay ahead of the next insert: 210203001 is added afterwards and does not receive
        // this start date.
        Sql("UPDATE VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC SET INICIO_VIGENCIA = TO_DATE('01/01/2026', 'DD/MM/YYYY')");
        Sql("INSERT INTO VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, DESCRICAO, ADREM_ICMS) "
            "VALUES ('210203001', 'GLP', 1.4)");
        // Product 3 names material 300 and the material row further down names product 3 back;
        // both ids must change together. INDICE_MISTURA 14 is the blend percentage that splits
        // 1000 litres into 860 and 140.
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_PRODUTO_ANP, "
            "INDICE_MISTURA, CODIGO_MATERIAL, ID_CLASSIFICACAO_FISCAL, UNIDADE_MEDIDA, CODIGO_UNIDADE_MEDIDA) "
            "VALUES (3, 30, 'DIESEL S10', '420102004', 14, 300, 2, 'L', 'L')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_PRODUTO_ANP, "
            "CODIGO_MATERIAL, ID_CLASSIFICACAO_FISCAL, UNIDADE_MEDIDA, CODIGO_UNIDADE_MEDIDA) "
            "VALUES (4, 40, 'GLP GRANEL', '210203001', 301, 3, 'KG', 'KG')");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
            "VALUES (300, 'L', 'OLEO DIESEL', 3)");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
            "VALUES (301, 'KG', 'GLP', 4)");
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, DATA_ENTRADA) "
            "VALUES (1, 4455, TO_DATE('20/02/2026', 'DD/MM/YYYY'))");
        // These 90 kg are the denominator of the returned-goods percentage: item 91 returns 30 of
        // them, 33.33 %. This received item covers material 3001, the one that item 91 returns.
        Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
            "QUANTIDADE, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 1, 3001, 90, 1101, '000')");
        // Link 81 joins return 71 to incoming note 1. The three return items hang on this link and
        // not on the return itself.
        Sql("INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (81, 71, 1)");
        // The taxes agree with the base of 1000 (12 % = 120, 1.65 % = 16.5, 7.6 % = 76), which is
        // set by hand and is not the 30 x 10.00 = 300 of the goods. The reduction of 5 contradicts
        // situation 000 on purpose: opening the form has to bring it to 0.
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
            "CODIGO_MATERIAL, CODIGO_UNIDADE_DIGITADA, QUANTIDADE_DIGITADA, QUANTIDADE, VALOR_UNITARIO, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_NCM, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_PIS, "
            "SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, REDUCAO_BASE_ICMS, VALOR_ICMS_NFE, "
            "ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_PIS_NFE, VALOR_COFINS_NFE, "
            "BASE_CALCULO_PIS, BASE_CALCULO_COFINS) "
            "VALUES (91, 81, 3001, 'KG', 30, 30, 10, 5101, '0201.30.00', '000', '01', '01', 1000, 12, 5, 120, "
            "1.65, 7.6, 16.5, 76, 1000, 1000)");
        // The stored base already has the blend taken out: 1000 - 14 % = 860. PERCENTUAL_DESTINO
        // starts at 0, which matters to the test that types 0 into it.
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
            "CODIGO_MATERIAL, CODIGO_UNIDADE_DIGITADA, QUANTIDADE_DIGITADA, QUANTIDADE, VALOR_UNITARIO, "
            "CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_ICMS, "
            "ALIQUOTA_ICMS_NFE, PERCENTUAL_INDICE_MISTURA, ADREMICMSRETEN, PERCENTUAL_DESTINO, MOTREDADREM) "
            "VALUES (92, 81, 300, 'L', 1000, 1000, 6, 5101, '015', '01', 860, 1.2, 14, 1.2, 0, 9)");
        // No base is stored for this item, so a base seen in the form has been computed there from
        // the quantity and the units.
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
            "CODIGO_MATERIAL, CODIGO_UNIDADE_DIGITADA, QUANTIDADE_DIGITADA, QUANTIDADE, VALOR_UNITARIO, "
            "CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_PIS, ALIQUOTA_ICMS_NFE) "
            "VALUES (93, 81, 301, 'KG', 2500, 2500, 4, 5101, '002', '01', 1.4)");
        conexao->commit();
    }
    // Takes a raw SET list, so text values need their own quotes and NULL is written as such. The
    // commit also covers any Sql call made just before on the same connection; several tests rely
    // on that and do not commit themselves.
    void Item(int id, const QString& atribuicoes) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_DEVOLUCAO SET %1 WHERE ID_ITEM_NOTA_DEVOLUCAO = %2")
                .arg(atribuicoes)
                .arg(id));
        conexao->commit();
    }
    // Item id of return 71 in its form; gravar saves it with "Grava".
    void NoFormulario(int id, const std::function<void(data::Query&, TF_NotasFiscaisDevolucaoItensDetalhe&)>& acao,
                      bool gravar = false) {
        // Walks the whole path a user takes: search the notes, pick the row of return 71, open the
        // note, go to the return items and modify one. Everything in acao runs while the item form
        // is open, so checks on stored data belong after this call.
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmitidas});
        data::Query& q = *tela->MainTable;
        // Note 7 may appear on several rows, and Clica picks a row by note number and occurrence.
        // The loop counts the rows of note 7 that come before return 71; if return 71 is the first
        // of them, the occurrence is 0.
        int ocorrencia = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() != 7) continue;
            if (q.FieldByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->AsInteger() == 71) break;
            ++ocorrencia;
        }
        Clica(7, ocorrencia);
        // A modal handler has to be registered before the click that opens its form, so the
        // registrations stand above the clicks and the inner one is made inside the outer one.
        // They capture id, acao and gravar by reference and therefore must run before this method
        // returns.
        dialogs.OnModal("TF_NotasFiscaisDetalhe", [&](ui::Form& fd) {
            auto& d = static_cast<TF_NotasFiscaisDetalhe&>(fd);
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensDevolucao);
            // The button below modifies the current record, so the dataset must stand on the
            // wanted item first.
            EXPECT_TRUE(d.Q_Item_Devolucao.Locate(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"), id));
            dialogs.OnModal("TF_NotasFiscaisDevolucaoItensDetalhe", [&](ui::Form& f) {
                auto& item = static_cast<TF_NotasFiscaisDevolucaoItensDetalhe&>(f);
                acao(d.Q_Item_Devolucao, item);
                // With gravar the values go through the form's own save button, along with
                // whatever that button checks or fills in. Without it the edit is abandoned, the
                // stored item stays as it was and a loop can open it again from the same start.
                if (gravar) {
                    ui::testing::UserClick(*item.B_Grava);
                    return int(ui::mrOk);
                }
                return Abandona(d, d.Q_Item_Devolucao);
            });
            ui::testing::UserClick(*d.b_modifica_item_devolucao);
            // Leaving a changed note raises a question, so the "No" is queued before mrCancel
            // closes the form. It is queued only when the record did change; an answer nobody asks
            // for would remain for the next dialog.
            if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*tela->B_Altera);
        // The screen is destroyed and the pointer cleared, so the next call starts from a new one
        // through Tela(). Loops that call NoFormulario once per case depend on this.
        tela->Free();
        tela = nullptr;
    }
    static double V(data::Query& q, const char* c) { return q.FieldByName(QLatin1String(c))->AsFloat(); }
    static QString S(data::Query& q, const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); }
    // Reads the column back from the table and not from the form's dataset, so it proves what was
    // really stored.
    QVariant Gravado(int id, const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = %2")
                         .arg(QLatin1String(coluna))
                         .arg(id));
    }
};

// Nothing is typed here: the form is opened and saved, so each difference between the planted row
// and the stored one comes from the opening or from "Grava".
TEST_F(ItemDevolucao, OpeningZeroesWhatTheSituationsExcludeAndGravaStoresIt) {
    struct Caso {
        const char* icms;
        const char* pis;
        double aliquota, valor, aliquotaPis, valorPis;
    };
    // 040 is exempt and 04 has no rate; 000 is taxed without a reduction, 01 taxed.
    const Caso casos[] = {{"040", "04", 0, 0, 0, 0}, {"000", "01", 12, 120, 1.65, 16.5}};
    for (const Caso& c : casos) {
        // Both cases start from the same non-zero rates and values. A 0 seen afterwards was
        // therefore put there by the form, and the 12 and 120 of situation 000 were left alone and
        // not recomputed from nothing.
        Item(91, QStringLiteral("SITUACAO_TRIBUTARIA_ICMS = '%1', SITUACAO_TRIBUTARIA_PIS = '%2', ALIQUOTA_ICMS_NFE = 12, "
                                "REDUCAO_BASE_ICMS = 5, VALOR_ICMS_NFE = 120, ALIQUOTA_PERCENTUAL_PIS = 1.65, "
                                "VALOR_PIS_NFE = 16.5, ALIQUOTA_PERCENTUAL_COFINS = 7.6, VALOR_COFINS_NFE = 76")
                     .arg(QLatin1String(c.icms), QLatin1String(c.pis)));
        NoFormulario(
            91,
            [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
                EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Itens Devolução - Faturamento"));
                EXPECT_DOUBLE_EQ(V(q, "ALIQUOTA_ICMS_NFE"), c.aliquota) << c.icms;
                // Expected 0 in both cases, for neither situation has a reduction: 040 is exempt
                // and 000 is taxed in full. The planted value was 5.
                EXPECT_DOUBLE_EQ(V(q, "REDUCAO_BASE_ICMS"), 0) << c.icms;
                EXPECT_DOUBLE_EQ(V(q, "VALOR_ICMS_NFE"), c.valor) << c.icms;
                EXPECT_EQ(f.DBEdit21->Enabled(), c.aliquota > 0) << c.icms;
                EXPECT_FALSE(f.DBEdit30->Enabled());
                // The ICMS destacado is typed only when the situation is not taxed.
                EXPECT_EQ(f.Edt_ValorIcmsDestacadoNfe->Enabled(), c.aliquota == 0) << c.icms;
                EXPECT_DOUBLE_EQ(V(q, "ALIQUOTA_PERCENTUAL_PIS"), c.aliquotaPis);
                EXPECT_DOUBLE_EQ(V(q, "VALOR_PIS_NFE"), c.valorPis);
                // The COFINS value follows the PIS situation, as the form keeps one situation for
                // both taxes. The braces keep the macro's own if/else from pairing with this if.
                if (c.aliquotaPis == 0) { EXPECT_DOUBLE_EQ(V(q, "VALOR_COFINS_NFE"), 0); }
                EXPECT_EQ(f.DBEdit32->Enabled(), c.aliquotaPis > 0);
                if (c.aliquota == 0) {
                    ui::testing::ExpectCleanLayout(f);
                    SalvaPng(f, QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe.png"));
                }
            },
            true);
        // A dialog text here would mean that the form questioned or refused a plain open and save.
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_DOUBLE_EQ(Gravado(91, "ALIQUOTA_ICMS_NFE").toDouble(), c.aliquota) << c.icms;
        EXPECT_DOUBLE_EQ(Gravado(91, "REDUCAO_BASE_ICMS").toDouble(), 0) << c.icms;
        EXPECT_DOUBLE_EQ(Gravado(91, "VALOR_ICMS_NFE").toDouble(), c.valor) << c.icms;
        EXPECT_DOUBLE_EQ(Gravado(91, "VALOR_PIS_NFE").toDouble(), c.valorPis) << c.icms;
        EXPECT_DOUBLE_EQ(Gravado(91, "ALIQUOTA_PERCENTUAL_COFINS").toDouble(), c.aliquotaPis == 0 ? 0 : 7.6);
        // Empty flags are written as 0, the one PIS/COFINS situation to both.
        EXPECT_EQ(Gravado(91, "GERA_ESTORNO_DEBITO_INDEVIDO").toInt(), 0);
        // The item was planted with COFINS situation 01, so in the 04 case this shows the PIS code
        // being copied over it.
        EXPECT_EQ(Gravado(91, "SITUACAO_TRIBUTARIA_COFINS").toString(), QLatin1String(c.pis));
    }
}

// What the form computes on leaving a field is what "Grava" stores, all its decimals kept: ICMS
// 777.77 x 3 % = 23.3331; ST 1234.56 x 12 % less that ICMS = 148.1472 - 23.3331 = 124.8141; PIS
// 333.33 x 1.65 % = 5.499945.
TEST_F(ItemDevolucao, GravaStoresTheComputedValuesWithAllTheirDecimals) {
    // The three rates begin at 0 so that typing them is a real change; the form computes on
    // leaving a field whose value changed.
    Item(91, QStringLiteral("SITUACAO_TRIBUTARIA_ICMS = '010', BASE_CALCULO_ICMS = 777.77, ALIQUOTA_ICMS_NFE = 0, "
                            "VALOR_ICMS_NFE = 0, REDUCAO_BASE_ICMS = 0, BASE_CALCULO_ICMS_ST = 1234.56, "
                            "ALIQUOTA_ICMS_ST = 0, BASE_CALCULO_PIS = 333.33, ALIQUOTA_PERCENTUAL_PIS = 0"));
    NoFormulario(
        91,
        [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
            ui::testing::UserSelectTab(*f.PageControl1, *f.TabICMS);
            Digita(*f.DBEdit21, QStringLiteral("3"));
            // Selecting the next tab takes the focus out of the rate just typed and so triggers
            // its calculation. ICMS comes before ST because the ST value subtracts the ICMS value,
            // which would still be 0 the other way round.
            ui::testing::UserSelectTab(*f.PageControl1, *f.TabICMSST);
            Digita(*f.DBEdit41, QStringLiteral("12"));
            ui::testing::UserSelectTab(*f.PageControl1, *f.TabPISCOFINS);
            Digita(*f.DBEdit32, QStringLiteral("1,65"));
            // The PIS rate is the last one typed, so the focus is moved away explicitly; until
            // then its value has not been computed.
            ui::testing::UserFocus(*f.DBEdit31);
            // The tolerance of 1e-9 only absorbs binary floating-point noise. A value cut to
            // cents, 23.33 in place of 23.3331, would miss by 0.0031 and fail.
            EXPECT_NEAR(V(q, "VALOR_ICMS_NFE"), 23.3331, 1e-9);
            EXPECT_NEAR(V(q, "VALOR_ICMS_ST"), 124.8141, 1e-9);
            EXPECT_NEAR(V(q, "VALOR_PIS_NFE"), 5.499945, 1e-9);
        },
        true);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_NEAR(Gravado(91, "VALOR_ICMS_NFE").toDouble(), 23.3331, 1e-9);
    EXPECT_NEAR(Gravado(91, "VALOR_ICMS_ST").toDouble(), 124.8141, 1e-9);
    EXPECT_NEAR(Gravado(91, "VALOR_PIS_NFE").toDouble(), 5.499945, 1e-9);
}

TEST_F(ItemDevolucao, TheCfopShowsTheDifalTabAndTheNatureTheDiefList) {
    // The item opens without a nature, so the DIFAL tab must start hidden, and with a DIEF
    // operation of '2', so that its clearing by the first out-of-state code can be seen.
    Item(91, QStringLiteral("CODIGO_NATUREZA_OPERACAO = NULL, OPERACAO_ST_DIEF = '2'"));
    NoFormulario(91, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
        EXPECT_FALSE(f.TabDIFAL->TabVisible());
        struct Caso {
            const char* cfop;
            bool difal, dief;
        };
        // The codes are typed one after another in the same open form, so 5101 has to undo what
        // 6101 switched on, and 7101 has to switch it on again. The order also makes 7101 the last
        // nature, whose description is checked after the loop.
        for (const Caso& c : {Caso{"6101", true, false}, Caso{"5101", false, true}, Caso{"7101", true, false}}) {
            Digita(*f.DBEdit15, QLatin1String(c.cfop));
            ui::testing::UserFocus(*f.Edt_ValorIPIDevolvido);
            EXPECT_EQ(f.TabDIFAL->TabVisible(), c.difal) << c.cfop;
            EXPECT_EQ(f.TabDIFAL->Enabled(), c.difal) << c.cfop;
            EXPECT_EQ(f.lkpcb_Dief->Enabled(), c.dief) << c.cfop;
            // Checked only where the list is disabled: a disabled list must not keep an old choice
            // in the field. For 5101 the field is left unchecked, since 6101 has already emptied
            // it.
            if (!c.dief) { EXPECT_TRUE(q.FieldByName(QStringLiteral("OPERACAO_ST_DIEF"))->IsNull()) << c.cfop; }
        }
        EXPECT_EQ(S(q, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("EXPORTACAO"));
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    });
}

// Each case types a bad code, tries to leave, checks the message and the focus, then types a good
// code and leaves. The good code matters as much as the bad one: it shows that the refusal does
// not trap the user.
TEST_F(ItemDevolucao, RefusalsPutTheFocusBackAndAbortTheExit) {
    struct Caso {
        // 1 turns on the check of the nature against the state. With 0 the code 6101 is accepted
        // for this in-state note, so the last case needs 1 to be refused.
        int validaCfop;
        const char* edit;  // "icms", "pis", "cfop"
        const char* digitado;
        const char* mensagem;
        const char* corrigido;
    };
    const Caso casos[] = {
        {0, "icms", "999", "É necessário informar a situação tributária do ICMS!", "000"},
        {0, "pis", "99", "Situação Tributária Inválida.", "01"},
        {0, "cfop", "1101", "Natureza de Operação inexistente !", "5101"},
        {1, "cfop", "6101", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!", "5102"},
    };
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_FIS.MODELO_DOCUMENTO_EFD SET VALIDA_CFOP = %1").arg(c.validaCfop));
        conexao->commit();
        dialogs.ClearCalls();
        NoFormulario(91, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
            const QString edit = QLatin1String(c.edit);
            ui::DBEdit* e = edit == QLatin1String("icms") ? f.DBEdit25 : edit == QLatin1String("pis") ? f.DBEdit29 : f.DBEdit15;
            // The nature field lies outside the tabs, so it has no tab to select; the other two
            // fields must have theirs shown before they can take the focus.
            ui::TabSheet* aba = edit == QLatin1String("icms") ? f.TabICMS : edit == QLatin1String("pis") ? f.TabPISCOFINS : nullptr;
            if (aba) ui::testing::UserSelectTab(*f.PageControl1, *aba);
            Digita(*e, QLatin1String(c.digitado));
            ui::testing::UserFocus(*f.Edt_ValorIPIDevolvido);
            // ASSERT leaves only this lambda, not the test: the item is still abandoned and the
            // next case still runs. It guards the front() below, which would be invalid on an
            // empty list.
            ASSERT_EQ(dialogs.Texts().size(), 1u) << c.digitado;
            EXPECT_EQ(dialogs.Texts().front(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).front().type, ui::mtError);
            EXPECT_TRUE(e->Focused()) << c.digitado;
            // A refused PIS code empties both fields, because one typed situation feeds PIS and
            // COFINS. Leaving one of them filled would let the two drift apart.
            if (edit == QLatin1String("pis")) {
                EXPECT_TRUE(q.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->IsNull());
                EXPECT_TRUE(q.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"))->IsNull());
            }
            // The description still belongs to the stored 5101: a refused code must not leave its
            // own description, or an empty one, beside the field.
            if (edit == QLatin1String("cfop")) {
                EXPECT_EQ(S(q, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("VENDA DENTRO"));
            }
            // A valid code lets the user on.
            Digita(*e, QLatin1String(c.corrigido));
            ui::testing::UserFocus(*f.Edt_ValorIPIDevolvido);
            // Still one text, the one from the bad code: the accepted code adds no message.
            EXPECT_EQ(dialogs.Texts().size(), 1u) << c.corrigido;
            EXPECT_TRUE(f.Edt_ValorIPIDevolvido->Focused()) << c.corrigido;
        });
    }
}

// Two conditions have to meet: the company's deduction flags and the supplier's injunction. The
// flags are on in both passes, so the supplier alone decides between 1000 - 120 - 20 = 860 and
// 1000.
TEST_F(ItemDevolucao, TheInjunctionTakesTheIcmsAndTheFundOutOfThePisCofinsBases) {
    Sql("UPDATE VELDA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1, DEDUZ_FECP_BASE_PIS = 1, "
        "DEDUZ_FECP_BASE_COFINS = 1 WHERE CODIGO_EMPRESA = 1");
    // Situation 040 is chosen because the highlighted ICMS can be typed only when the situation is
    // not taxed. The value starts at 0 so that typing 120 counts as a change; the fund of 20 is
    // already on the item.
    Item(91, QStringLiteral("SITUACAO_TRIBUTARIA_ICMS = '040', DIFAL_VALOR_COMBATE_POBREZA = 20, "
                            "VALOR_ICMS_DESTACADO_NFE = 0"));
    for (int liminar : {1, 0}) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = %1").arg(liminar));
        conexao->commit();
        NoFormulario(91, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
            EXPECT_EQ(f.FornecedorComLiminar(501), liminar);
            // An unknown supplier counts as having no injunction.
            EXPECT_EQ(f.FornecedorComLiminar(99999), 0);
            Digita(*f.Edt_ValorIcmsDestacadoNfe, QStringLiteral("120"));
            ui::testing::UserFocus(*f.DBEdit25);
            const double base = liminar ? 860 : 1000;
            EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_PIS"), base) << liminar;
            EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_COFINS"), base) << liminar;
            if (liminar) {
                EXPECT_NEAR(V(q, "VALOR_PIS_NFE"), 860 * 1.65 / 100, 1e-9);
                EXPECT_NEAR(V(q, "VALOR_COFINS_NFE"), 860 * 7.6 / 100, 1e-9);
                // Without the deductions a changed value would give 1000; an unchanged one computes nothing.
                Sql("UPDATE VELDA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 0, DEDUZ_ICMS_COFINS = 0, DEDUZ_FECP_BASE_PIS = 0, "
                    "DEDUZ_FECP_BASE_COFINS = 0 WHERE CODIGO_EMPRESA = 1");
                conexao->commit();  // the company's settings, as their own screen stores them
                // Enters and leaves the field without typing. The company's flags are off by now,
                // so a recalculation would show 1000; the 860 that remains proves that none took
                // place.
                ui::testing::UserFocus(*f.Edt_ValorIcmsDestacadoNfe);
                ui::testing::UserFocus(*f.DBEdit25);
                EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_PIS"), 860);
                // A real change recalculates with the flags as they are now in the database, not
                // as they were when the form opened. Were they still on, 100 would give 1000 - 100
                // - 20 = 880.
                Digita(*f.Edt_ValorIcmsDestacadoNfe, QStringLiteral("100"));
                ui::testing::UserFocus(*f.DBEdit25);
                EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_PIS"), 1000);
                // Puts the flags back for the second pass; otherwise its 1000 could come from the
                // company's settings and would say nothing about the supplier.
                Sql("UPDATE VELDA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1, DEDUZ_FECP_BASE_PIS = 1, "
                    "DEDUZ_FECP_BASE_COFINS = 1 WHERE CODIGO_EMPRESA = 1");
                conexao->commit();
            } else {
                EXPECT_DOUBLE_EQ(V(q, "VALOR_PIS_NFE"), 16.5);
            }
        });
    }
}

// The percentage comes from the quantities, 30 of 90 kg, and not from the IPI amount, so 5 and 7
// give the same 33.33. An amount of 0 means no returned IPI and takes the percentage back to 0.
TEST_F(ItemDevolucao, TheReturnedIpiGivesTheReturnedShareOnce) {
    NoFormulario(91, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
        Digita(*f.Edt_ValorIPIDevolvido, QStringLiteral("5"));
        ui::testing::UserFocus(*f.DBEdit1);
        EXPECT_DOUBLE_EQ(V(q, "PERC_MERCADORIA_DEVOLVIDA"), 33.33);
        Digita(*f.Edt_ValorIPIDevolvido, QStringLiteral("7"));
        ui::testing::UserFocus(*f.DBEdit1);
        EXPECT_DOUBLE_EQ(V(q, "PERC_MERCADORIA_DEVOLVIDA"), 33.33);
        Digita(*f.Edt_ValorIPIDevolvido, QStringLiteral("0"));
        ui::testing::UserFocus(*f.DBEdit1);
        EXPECT_DOUBLE_EQ(V(q, "PERC_MERCADORIA_DEVOLVIDA"), 0);
        // The database rounds halves away from zero.
        EXPECT_DOUBLE_EQ(f.ArredondaValor(2, 0.125), 0.13);
        // 0.125 has an exact binary form, so it is a true half and shows the rounding rule
        // plainly; rounding halves to even would give 0.12. The negative value shows that the half
        // moves away from zero and not upwards.
        EXPECT_DOUBLE_EQ(f.ArredondaValor(2, -0.125), -0.13);
    });
    // 1 kg of 800 received: 0.125 % rounded by the database.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET QUANTIDADE = 800");
    // Only the typed quantity changes, QUANTIDADE stays at 30. The expected 0.13 therefore shows
    // that the share uses QUANTIDADE_DIGITADA: 1 / 800 = 0.125 %, whereas 30 / 800 would be 3.75
    // %. The commit in Item covers the update above as well.
    Item(91, QStringLiteral("QUANTIDADE_DIGITADA = 1"));
    NoFormulario(91, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
        Digita(*f.Edt_ValorIPIDevolvido, QStringLiteral("5"));
        ui::testing::UserFocus(*f.DBEdit1);
        EXPECT_DOUBLE_EQ(V(q, "PERC_MERCADORIA_DEVOLVIDA"), 0.13);
    }, true);
    EXPECT_DOUBLE_EQ(Gravado(91, "PERC_MERCADORIA_DEVOLVIDA").toDouble(), 0.13);
    EXPECT_DOUBLE_EQ(Gravado(91, "VALOR_IPI_DEVOLVIDO").toDouble(), 5);
}

TEST_F(ItemDevolucao, TheReturnDifalByTheIncomingItemRules) {
    struct Caso {
        const char* nome;
        const char* formaFornecedor;  // the supplier's form, the item's own empty
        // A negative share or fund percentage stands for NULL in the row. A NULL share is read
        // back as 100, meaning that the whole value goes to the destination.
        double base, destino, interestadual, partilha, pobreza;
        double baseDestino, valorDestino, valorInicio, valorPobreza;
        const char* forma;
    };
    // U takes the plain difference: 1000 x (18 - 12) % = 60. The numbers of D fit a base rebuilt
    // from the inside, (1000 - 120) / (1 - 0.20) = 1100, then 1100 x 20 % - 120 = 100, of which 20
    // is the fund and 80 is split 40 and 40. In the last three cases a rate is unusable, the form
    // becomes N and the base keeps its planted 555; a destination rate of 100 % would leave 1 - 1
    // = 0 to divide by.
    const Caso casos[] = {
        {"U", "U", 1000, 18, 12, -1, -1, 1000, 60, 0, 0, "U"},
        {"D", "D", 1000, 18, 12, 50, 2, 1100, 40, 40, 20, "D"},
        // Half a cent: 0.25 split in two halves, rounded away from zero by the database.
        {"U meio centavo", "U", 25, 13, 12, 50, -1, 25, 0.13, 0.13, 0, "U"},
        {"sem aliquota destino", "U", 1000, 0, 12, 100, 0, 555, 0, 0, 0, "N"},
        {"sem interestadual", "D", 1000, 18, 0, 100, 0, 555, 0, 0, 0, "N"},
        {"destino 100", "D", 1000, 100, 12, 100, 0, 555, 0, 0, 0, "N"},
    };
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = '%1'").arg(QLatin1String(c.formaFornecedor)));
        auto n = [](double v) { return v < 0 ? QStringLiteral("NULL") : QString::number(v); };
        // Nature 6101 is needed to make the DIFAL tab visible, and the empty form lets the
        // supplier's one apply. 555 is a marker that shows whether the base was rewritten. The
        // DIFAL values start at 0 because a positive one would bring up the question before
        // calculating.
        Item(91, QStringLiteral("CODIGO_NATUREZA_OPERACAO = 6101, FORMA_CALCULO_DIFAL = NULL, BASE_CALCULO_ICMS = %1, "
                                "DIFAL_ALIQUOTA_ICMS_DESTINO = %2, DIFAL_ALIQUOTA_INTERESTADUAL = %3, "
                                "DIFAL_PERCENTUAL_PARTILHA = %4, DIFAL_PERCENTUAL_POBREZA = %5, "
                                "DIFAL_BASE_ICMS_DESTINO = 555, DIFAL_VALOR_ICMS_DESTINO = 0, "
                                "DIFAL_VALOR_ICMS_INICIO = 0, DIFAL_VALOR_COMBATE_POBREZA = 0")
                     .arg(c.base)
                     .arg(c.destino)
                     .arg(c.interestadual)
                     .arg(n(c.partilha), n(c.pobreza)));
        dialogs.ClearCalls();
        NoFormulario(
            91,
            [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
                ui::testing::UserSelectTab(*f.PageControl1, *f.TabDIFAL);
                EXPECT_TRUE(f.DB_BaseCalcUFTermino->Focused()) << c.nome;
                ui::testing::UserClick(*f.btnCalculaDifal);
                EXPECT_DOUBLE_EQ(V(q, "DIFAL_BASE_ICMS_DESTINO"), c.baseDestino) << c.nome;
                EXPECT_DOUBLE_EQ(V(q, "DIFAL_VALOR_ICMS_DESTINO"), c.valorDestino) << c.nome;
                EXPECT_DOUBLE_EQ(V(q, "DIFAL_VALOR_ICMS_INICIO"), c.valorInicio) << c.nome;
                EXPECT_DOUBLE_EQ(V(q, "DIFAL_VALOR_COMBATE_POBREZA"), c.valorPobreza) << c.nome;
                // In the N cases the stored share of 100 is unchanged; in the U cases planted with
                // NULL the calculation has filled in 100.
                EXPECT_DOUBLE_EQ(V(q, "DIFAL_PERCENTUAL_PARTILHA"), c.partilha < 0 ? 100 : c.partilha) << c.nome;
                EXPECT_EQ(S(q, "FORMA_CALCULO_DIFAL"), QLatin1String(c.forma)) << c.nome;
                // Compares pointers, not text. It works because c refers to the array element
                // itself, so the picture is taken once, for the D case.
                if (c.nome == casos[1].nome) {
                    ui::testing::ExpectCleanLayout(f);
                    SalvaPng(f, QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe_DIFAL.png"));
                }
            },
            true);
        // Nothing was positive before: no question.
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << c.nome << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Gravado(91, "FORMA_CALCULO_DIFAL").toString(), QLatin1String(c.forma)) << c.nome;
        // After the half-cent case this is 0.13: each half of 0.25 is rounded by itself, so the
        // two stored parts add up to 0.26.
        EXPECT_DOUBLE_EQ(Gravado(91, "DIFAL_VALOR_ICMS_DESTINO").toDouble(), c.valorDestino) << c.nome;
    }
    // A positive value asks first; "No" keeps the values.
    Item(91, QStringLiteral("DIFAL_VALOR_ICMS_DESTINO = 5, DIFAL_ALIQUOTA_ICMS_DESTINO = 18, "
                            "DIFAL_ALIQUOTA_INTERESTADUAL = 12, FORMA_CALCULO_DIFAL = 'U'"));
    // Item 91 still holds what the last case of the loop saved, among it the base of 1000, nature
    // 6101, a share of 100 and a fund of 0. The 60 expected below depends on these values, so
    // changing the last case can change it.
    dialogs.ClearCalls();
    NoFormulario(91, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabDIFAL);
        // The answer is queued before the click, since the question appears while the click is
        // being handled.
        dialogs.Answer(ui::IDNO);
        ui::testing::UserClick(*f.btnCalculaDifal);
        ASSERT_EQ(dialogs.Texts().size(), 1u);
        EXPECT_EQ(dialogs.Texts().front(),
                  QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."));
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageBox).front().caption, QString());
        EXPECT_DOUBLE_EQ(V(q, "DIFAL_VALOR_ICMS_DESTINO"), 5);
        // Same form and same values, now with "Yes": 1000 x (18 - 12) % = 60 at a share of 100
        // replaces the 5. This shows that the earlier 5 was kept because of the answer and not for
        // lack of a calculation.
        dialogs.Answer(ui::IDYES);
        ui::testing::UserClick(*f.btnCalculaDifal);
        EXPECT_DOUBLE_EQ(V(q, "DIFAL_VALOR_ICMS_DESTINO"), 60);
    });
}

const QString kOutroTipo = QStringLiteral(
    "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica e não pode ser "
    "modificada para outra que não seja do mesmo tipo!");
// Used when the change would affect the note's total, even between two monophasic situations, as
// from 015 to 053.
const QString kTotalNota =
    QStringLiteral("Não é permitido alterar a situação Tributária do item quando ela reflete no Valor Total da Nota!.");

TEST_F(ItemDevolucao, AMonophasicItemStaysOnItsSide) {
    struct Caso {
        const char* aberto;
        const char* digitado;
        // Points at one of the constants above, which outlive the test; a null pointer selects the
        // branch that checks the computed values.
        const QString* mensagem;  // null: accepted
    };
    // 015 and 053 are both monophasic, yet that change is refused for the total. From 002 the same
    // 053 is accepted, while 000 is refused because it lacks the monophasic flag.
    const Caso casos[] = {{"015", "053", &kTotalNota}, {"002", "053", nullptr}, {"002", "000", &kOutroTipo}};
    for (const Caso& c : casos) {
        Item(92, QStringLiteral("SITUACAO_TRIBUTARIA_ICMS = '%1'").arg(QLatin1String(c.aberto)));
        dialogs.ClearCalls();
        NoFormulario(92, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
            EXPECT_TRUE(f.Pn_TributacaoMonofasica->Visible());
            EXPECT_EQ(f.ClientWidth(), 781);
            Digita(*f.DBEdit25, QLatin1String(c.digitado));
            ui::testing::UserFocus(*f.Edt_ValorIPIDevolvido);
            if (c.mensagem) {
                ASSERT_EQ(dialogs.Texts().size(), 1u) << c.aberto << c.digitado;
                EXPECT_EQ(dialogs.Texts().front(), *c.mensagem);
                // These refusals come as information, unlike the error dialogs for unknown codes,
                // but they hold the focus in the field just the same.
                EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).front().type, ui::mtInformation);
                EXPECT_TRUE(f.DBEdit25->Focused());
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
                // 053 of 1000 litres at the fuel's ad rem 1.20.
                EXPECT_DOUBLE_EQ(V(q, "ALIQUOTA_ICMS_NFE"), 1.2);
                // The stored base was 860. Under 053 it is computed again on the whole 1000
                // litres, with no blend taken out, so 1000 x 1.20 = 1200.
                EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_ICMS"), 1000);
                EXPECT_DOUBLE_EQ(V(q, "VICMSMONOOP"), 1200);
                EXPECT_DOUBLE_EQ(V(q, "VALOR_ICMS_NFE"), 1200);
                // The tax of 053 is kept as the operation's value while the highlighted ICMS stays
                // at 0: the situation is deferred.
                EXPECT_DOUBLE_EQ(V(q, "VALOR_ICMS_DESTACADO_NFE"), 0);
                EXPECT_EQ(f.LabelAliquota->Caption(), QStringLiteral("Valor ad rem"));
                ui::testing::ExpectCleanLayout(f);
                SalvaPng(f, QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe_Monofasico.png"));
            }
        });
    }
}

TEST_F(ItemDevolucao, TheDestinationShareOfDieselCutsTheRetention) {
    // 1000 l under 015 with a 14 % blend: 860 l taxed, 140 l retained at 1.20.
    for (const char* destino : {"0", "50", "0,5"}) {
        // The full retention is 140 x 1.20 = 168. Both "50" and "0,5" halve it to 84, so a typed
        // 0.5 counts as one half and not as half a percent, which would give 167.16.
        const double esperado = QString::fromLatin1(destino) == QLatin1String("0") ? 168 : 84;
        NoFormulario(92, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
            EXPECT_TRUE(f.Edt_PercentualDestino->Enabled());
            // The stored share is 0, so typing 0 straight away would be no change and compute
            // nothing. Typing 9 and leaving first makes each of the three values a real change.
            Digita(*f.Edt_PercentualDestino, QStringLiteral("9"));
            ui::testing::UserFocus(*f.BEdt_adRemICMSReten);
            Digita(*f.Edt_PercentualDestino, QLatin1String(destino));
            ui::testing::UserFocus(*f.BEdt_adRemICMSReten);
            // The destination share touches only the retained value; the split of the litres, 860
            // taxed and 140 retained, stays the same for each share.
            EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_ICMS"), 860) << destino;
            EXPECT_DOUBLE_EQ(V(q, "QBCMONORETEN"), 140) << destino;
            EXPECT_DOUBLE_EQ(V(q, "VICMSMONORETEN"), esperado) << destino;
        });
    }
}

TEST_F(ItemDevolucao, TheTaxableQuantityInTheProductsUnit) {
    struct Caso {
        const char* unidadeItem;
        const char* tributavel;
        double quantidade, esperado;
    };
    // KG to TON divides by 1000, so 2500 becomes 2.5. MC to KG has no conversion here and the
    // quantity passes unchanged, as it does for equal units. A quantity of 0 gives a base of 0.
    for (const Caso& c : {Caso{"KG", "TON", 2500, 2.5}, Caso{"MC", "KG", 40, 40}, Caso{"KG", "KG", 30, 30},
                          Caso{"KG", "TON", 0, 0}}) {
        // The unit is changed in the material and in the product together so that the two agree,
        // whichever one the form reads. The commit comes with Item below.
        Sql(QStringLiteral("UPDATE VELDA_MAT.MATERIAL SET UNIDADE_MEDIDA = '%1' WHERE CODIGO_MATERIAL = 301")
                .arg(QLatin1String(c.unidadeItem)));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET UNIDADE_MEDIDA = '%1', CODIGO_UNIDADE_MEDIDA = '%1' "
                           "WHERE SEQUENCIAL_PRODUTO = 4")
                .arg(QLatin1String(c.unidadeItem)));
        Sql(QStringLiteral("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = '%1' "
                           "WHERE ID_CLASSIFICACAO_FISCAL = 3")
                .arg(QLatin1String(c.tributavel)));
        // Only QUANTIDADE is set; the typed quantity and its unit remain 2500 KG. The 40 expected
        // for MC thus shows that the base follows QUANTIDADE.
        Item(93, QStringLiteral("QUANTIDADE = %1").arg(c.quantidade));
        NoFormulario(93, [&](data::Query& q, TF_NotasFiscaisDevolucaoItensDetalhe& f) {
            // The stored rate is 1.4, so 2 is a change and leaving the field computes the base and
            // the value: 2.5 x 2 = 5.00 in the first case.
            Digita(*f.DBEdit21, QStringLiteral("2"));
            ui::testing::UserFocus(*f.DBEdit1);
            EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_ICMS"), c.esperado) << c.unidadeItem << c.tributavel;
            EXPECT_DOUBLE_EQ(V(q, "VALOR_ICMS_NFE"), f.ArredondaValor(2, 2 * c.esperado));
        });
    }
}

}  // namespace

namespace {

// The form of the return DIFAL: the incoming ICMS rules (with automatic incoming taxes), the fiscal class's
// exception, the supplier's form, "U" without any.
TEST_F(ItemDevolucao, TheDifalFormComesFromTheRulesTheClassOrTheSupplier) {
    // The date lies after the end of rule 3, 28/02/2026, and after the start of the automatic
    // incoming taxes set further down. Moving it across either date changes which rules count.
    const QDateTime dia(QDate(2026, 3, 5), QTime());
    // Fixes the route from GO to MS, material 3001, category 40 and the rest, so that each call
    // varies only the supplier, the establishment nature and the fiscal class.
    auto forma = [&](double fornecedor, double naturezaEstabelecimento, double classe) {
        return RetornaFormaCalculoDifal(QStringLiteral("000"), QStringLiteral("GO"), QStringLiteral("MS"), fornecedor,
                                        3001, 40, naturezaEstabelecimento, 0, classe, 1101, dia);
    };
    Sql("UPDATE VELDA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'S' WHERE CODIGO_FORNECEDOR = 501");
    conexao->commit();
    EXPECT_EQ(forma(501, 0, 0), QStringLiteral("S"));
    // Without a supplier the answer is U. A supplier that exists but has no form gives an empty
    // string instead, as the check after the next update shows, so a caller must be ready for
    // both.
    EXPECT_EQ(forma(0, 0, 0), QStringLiteral("U"));
    Sql("UPDATE VELDA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = NULL WHERE CODIGO_FORNECEDOR = 501");
    conexao->commit();
    EXPECT_EQ(forma(501, 0, 0), QString());
    // The fiscal class's exception comes before the supplier.
    Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, POSSUI_EXCECAO_REGRA_DIFAL, "
        "FORMA_CALCULO_DIFAL) VALUES (4, '2815.11.00', 1, 'D')");
    // The exception is looked up by the class, 4 in the calls below; the material is tied to the
    // same class so that both ways of reaching it agree.
    Sql("UPDATE VELDA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 4 WHERE CODIGO_MATERIAL = 3001");
    // Rules of category 40 from GO to MS: any nature (7), establishment nature 1 (4), one out of date (0), one
    // of another fiscal class (5).
    for (const char* r : {"1, 0, 0, 'X', NULL", "2, 1, 0, 'Y', NULL", "3, 1, 9, 'Z', TO_DATE('28/02/2026', 'DD/MM/YYYY')",
                          "4, 0, 7, 'W', NULL"})
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, "
                           "NATUREZA_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, DIFAL_FORMA_CALCULO, DATA_FINAL, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, ENQUADRAMENTO_ESTABELECIMENTO) "
                           "VALUES (%1, 40, 'GO', 'MS', 9)")
                    .arg(QLatin1String(r)));
    // Rule 3 keeps the value 9 and the others get 0. Rule 3 names both an establishment nature and
    // a class, so it would be the closest match for a call that passes 0 for both, were it not out
    // of date.
    Sql("UPDATE VELDA_FIS.PARAMETRO_IMP_ENT_ICMS SET ENQUADRAMENTO_ESTABELECIMENTO = 0 WHERE ID_PARAMETRO_IMP_ENT_ICMS <> 3");
    conexao->commit();
    // Without automatic incoming taxes the rules do not count.
    EXPECT_EQ(forma(501, 1, 4), QStringLiteral("D"));
    // Both settings are made together, with a start date before the day asked about. From here on
    // the rules take precedence, and the same call that gave D from the class exception now gives
    // Y.
    Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/01/2026', 'DD/MM/YYYY'), "
        "ATIVA_NOTA_ENTRADA_UNIFICADA = 1");
    conexao->commit();
    EXPECT_EQ(forma(501, 1, 4), QStringLiteral("Y"));
    // Nature 2 matches no rule that names a nature, so the general rule 1 answers. With nature 1,
    // rule 1 matched too but gave way to the more specific rule 2.
    EXPECT_EQ(forma(501, 2, 4), QStringLiteral("X"));
    // A given value of 0 matches every rule value.
    EXPECT_EQ(forma(501, 0, 0), QStringLiteral("Y"));
    // Rules 1 and 4 both match and the one naming class 7 wins. In the call before, with 0 for
    // both values, rule 2 beat rule 4, so a rule naming the establishment nature ranks above one
    // naming the class.
    EXPECT_EQ(forma(501, 2, 7), QStringLiteral("W"));
}

}  // namespace
