// The incoming item's tax core on the demo installation: what the tax-situation routine recomputes for
// each kind of category and note, the CFOP exit's refusals and credit fields, the fuel-class guard of
// the ICMS CST entry, the digits-only CST and an emptied base entry.

#include <functional>
#include <memory>

#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/ItemEntradaTeste.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace ui::testing;

namespace {

// Notes and items of the demo (same state, transfer from SP, import, closed).
constexpr int kNotaEstado = 28880, kNotaTransferencia = 28881, kNotaImportacao = 28882, kNotaFechada = 28883;
// These keys must match rows that the demo installation already holds, because no test here
// inserts a note or an item. An item only makes sense together with its own note: Abre locates the
// item among the rows of the note it is given, so a wrong pair fails at the Locate.
constexpr int kItemTributado = 28880, kItemCombustivel = 28882, kItem090 = 28883, kItemImportado = 28884,
              kItemFechado = 28885;

// Drives the item screen's handlers directly, without showing the screen. The register owns the
// notes, the header owns the item rows, and the item object works on the header's query. What the
// show would have set is therefore filled in by Abre.
class SituacaoItem : public RegistroEntradaDemo {
  protected:
    // The item keeps pointers to the header's item query, so it is released before the base class
    // takes the register down. The global pointer is cleared first, so that it does not point at a
    // destroyed object.
    void TearDown() override {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        item.reset();
        RegistroEntradaDemo::TearDown();
    }
    // The statement is committed at once. Call it before Abre: the register and the item rows are
    // read while opening, and a later change to the note's category would not be in the rows
    // already loaded.
    void Sql(const QString& sql) {
        conexao->execute(sql);
        conexao->commit();
    }
    // The register on the note, the header's item list open and the item in edit, as the header hands it
    // to the item screen; `antes` runs on the database first.
    void Abre(int nota, int sequencialItem, bool edita = true) {
        AbreRegistroTodasSituacoes(registro);
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        ASSERT_NE(F_Nota_Entrada_Detalhe_Novo, nullptr);
        data::Query& itens = F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada;
        // The query is closed before its parameter changes and opened again after it, so the rows
        // are those of the requested note and not of the one the header held before.
        itens.Close();
        itens.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
        itens.Open();
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        // The global pointer only refers to the item and does not own it. It is replaced at each
        // Abre, since a test that loops over cases builds a new item each time.
        F_Nota_Entrada_Detalhe_Item_Novo = item.get();
        // Both the table and the data source point at the header's own query, so a value set
        // through Campo is in the very row that the header later posts.
        item->MainTable = &itens;
        item->DS_Item.SetDataSet(&itens);
        // The show sets it once the row is loaded.
        item->executaVerificaSituacao = true;
        // A sequencialItem of 0 means that no stored item is wanted: the rows are open, but the
        // remembered CST, fuel class and rate keep the values of a newly built item. The new-item
        // test relies on this.
        if (sequencialItem) {
            ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencialItem));
            // What the show keeps from the row.
            item->sit_trib_Old = item->sit_trib_New = Texto("CODIGO_SITUACAO_TRIBUTARIA");
            // The class comes from the stored CST, before anything is typed: 002, 015, 053 and 061
            // count as monophasic, everything else does not. The CST exit is later tested against
            // this remembered class, so it has to be taken here and not after the entry.
            const QString cst = item->sit_trib_Old;
            item->V_SituacaoTributariaIcmsOrigemMonofasica =
                cst == "002" || cst == "015" || cst == "053" || cst == "061";
            item->aliq_New = Numero("ICMS");
        }
        // Edit comes last, once the cursor is on the item and the remembered state has been read
        // from the stored values. Pass false for edita when the test appends a row of its own.
        if (edita) itens.Edit();
    }
    // The name must be a column of the item query. Numero and Texto read through here, so they
    // show the row as it stands in memory, including changes not yet posted.
    data::Field* Campo(const char* nome) { return item->MainTable->FieldByName(QLatin1String(nome)); }
    double Numero(const char* nome) { return Campo(nome)->AsFloat(); }
    QString Texto(const char* nome) { return Campo(nome)->AsString(); }
    // Enter, the typed value, exit: as the clerk leaves an entry. True when the exit refused.
    bool Sai(void (TF_Nota_Entrada_Detalhe_Item_Novo::*entra)(ui::Component&),
             void (TF_Nota_Entrada_Detalhe_Item_Novo::*sai)(ui::Component&), const char* campo,
             const QVariant& valor) {
        (item.get()->*entra)(*item);
        // The value is set between the two handlers, so the field still holds its previous content
        // while the enter handler runs and the new one when the exit handler runs. Setting it
        // earlier would hide the change from an exit that compares the two.
        Campo(campo)->SetValue(valor);
        try {
            (item.get()->*sai)(*item);
        } catch (const rtl::EAbort&) {
            // EAbort is the silent exception by which an exit handler refuses. Other exceptions
            // are not caught and fail the test. The typed value is not taken back here, which lets
            // the tests check what a refusal leaves in the row.
            return true;
        }
        return false;
    }
    // Takes a QVariant, so that an empty one can stand for an entry the clerk has cleared, which
    // is a different case from an unknown code such as 9999.
    bool SaiCfop(const QVariant& cfop) {
        return Sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Enter, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit,
                   "CODIGO_NATUREZA_OPERACAO", cfop);
    }
    bool SaiCst(const QString& cst) {
        return Sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Enter, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit,
                   "CODIGO_SITUACAO_TRIBUTARIA", cst);
    }
    bool SaiAliquota(double aliquota) {
        return Sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Enter, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Exit,
                   "ICMS", aliquota);
    }
    // A null QVariant here is an emptied base. SaiAliquota takes a plain double instead, so it can
    // type 0 but cannot leave the rate null.
    bool SaiBase(const QVariant& base) {
        return Sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Enter, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Exit,
                   "BASE_CALCULO_ICMS", base);
    }
    // Turns on all ten switches, so whatever still stays unchanged afterwards was held back by the
    // routine's own rules for the note or category, not by the caller.
    void TodasAsChaves() {
        item->verifica_situacao(true, true, true, true, true, true, true, true, true, true);
    }
    // Texts pile up in the order shown. A loop that opens several items clears the recorded calls
    // after Abre, so that each comparison sees only the messages of its own entry.
    QStringList Mensagens() { return dialogs.Texts(); }

    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
};

// ---- verifica_situacao ----

TEST_F(SituacaoItem, AnExemptCstZeroesRateAndReductionAndTheValue) {
    Abre(kNotaEstado, kItemTributado);
    EXPECT_FALSE(SaiCst(QStringLiteral("040")));
    EXPECT_EQ(Texto("DESCRICAO_SITUACAO_TRIBUTARIA"), QStringLiteral("Isenta"));
    EXPECT_DOUBLE_EQ(Numero("ICMS"), 0);
    EXPECT_DOUBLE_EQ(Numero("REDUCAO_ICMS"), 0);
    EXPECT_DOUBLE_EQ(Numero("VALOR_ICMS_NFE"), 0);
    // The exempt CST also moves the item to taxation type 2, together with its description. The
    // save test further down checks the same pair without going through the CST exit.
    EXPECT_EQ(Numero("CODIGO_TIPO_TRIBUTACAO"), 2);
    // The shares of the note's 40 discount and 20 expenses by 1200 of 2000 in goods.
    EXPECT_DOUBLE_EQ(Numero("DESCONTO_NOTA"), 24);
    // The item holds 1200 / 2000 = 0.6 of the goods, so it takes 40 × 0.6 = 24 of the discount and
    // 20 × 0.6 = 12 of the expenses. An exempt item still gets its shares.
    EXPECT_DOUBLE_EQ(Numero("DESPESAS_ACESSORIAS"), 12);
    EXPECT_TRUE(Mensagens().isEmpty());
}

// The same item and typed rate are tried under two categories. Under the transfer one 15 % stays
// and gives 600 × 15 / 100 = 90. Under the purchase one the rate goes back to 0, and so does the
// value, while the base of 600 is kept in both.
TEST_F(SituacaoItem, Cst090KeepsTheTypedRateOnlyInATransferCategory) {
    struct Caso {
        const char* nome;
        bool transferencia;
        double icms, valor;
    };
    for (const Caso& c : {Caso{"transfer", true, 15, 90}, Caso{"purchase", false, 0, 0}}) {
        SCOPED_TRACE(c.nome);
        // The category is what decides here, so it is switched in the database before the note is
        // opened: 28880 is the transfer category and 28884 the purchase one. The item row itself
        // is not touched.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = %1 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(c.transferencia ? 28880 : 28884)
                .arg(kNotaTransferencia));
        Abre(kNotaTransferencia, kItem090);
        EXPECT_FALSE(SaiAliquota(15));
        EXPECT_DOUBLE_EQ(Numero("ICMS"), c.icms);
        EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_ICMS"), 600);
        EXPECT_DOUBLE_EQ(Numero("VALOR_ICMS_NFE"), c.valor);
        // Cancel drops the typed values, so the next case starts from the stored row. The item
        // goes before the register because its table belongs to the header that the register
        // brings with it.
        F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.Cancel();
        item.reset();
        registro.reset();
    }
}

TEST_F(SituacaoItem, AnImportCategoryKeepsATypedBaseAndFillsAnEmptyOne) {
    Abre(kNotaImportacao, kItemImportado);
    // The rate exit recalculates the value on the stored base: 1460.50 × 18 / 100 = 262.89. The
    // base itself differs from the 1000 that the routine would build, which is how the test can
    // tell a kept base from a rebuilt one.
    EXPECT_FALSE(SaiAliquota(18));
    EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_ICMS"), 1460.5);
    EXPECT_DOUBLE_EQ(Numero("VALOR_ICMS_NFE"), 262.89);
    // Even when the caller asks for the base again.
    item->verifica_situacao(true, true, false, false, false, false, false, false, false, false);
    EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_ICMS"), 1460.5);
    // A base of 0 counts as empty. The next call leaves the first switch off, the one that asks
    // for the base, and the routine still fills in 1000, from which the value becomes 1000 × 18 /
    // 100 = 180.
    Campo("BASE_CALCULO_ICMS")->SetValue(0);
    item->verifica_situacao(false, true, false, false, false, false, false, false, false, false);
    EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_ICMS"), 1000);
    EXPECT_DOUBLE_EQ(Numero("VALOR_ICMS_NFE"), 180);
}

TEST_F(SituacaoItem, ACiapNoteRecomputesNoIcmsAndBuildsTheOtherBasesWithoutShares) {
    // For CIAP the ICMS value stays at the stored 213.84, which is 18 % of 1188, and the other
    // bases are the bare 1200 of goods. For the plain category ICMS is recalculated as 1188 × 15 /
    // 100 = 178.20, and the bases are 1200 + 12 - 24 = 1188.
    struct Caso {
        const char* nome;
        int categoria;
        double valorIcms, base;
    };
    // Without CIAP the bases take 12 of expenses and lose 24 of discount.
    for (const Caso& c : {Caso{"CIAP", 28883, 213.84, 1200}, Caso{"plain", 28884, 178.2, 1188}}) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = %1 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(c.categoria)
                .arg(kNotaEstado));
        Abre(kNotaEstado, kItemTributado);
        // A rate of 15 instead of the stored 18 makes a recalculation visible: if the rate were
        // left as it is, both categories would end with 213.84 and the case would prove nothing.
        Campo("ICMS")->SetValue(15);
        Campo("DESPESAS_ACESSORIAS")->SetValue(12);
        Campo("DESCONTO_NOTA")->SetValue(24);
        Campo("ALIQUOTA_ISS")->SetValue(2);
        TodasAsChaves();
        EXPECT_NEAR(Numero("VALOR_ICMS_NFE"), c.valorIcms, 1e-9);
        // The shares stay in the row for both categories. A CIAP note only leaves them out of the
        // bases, so do not read the plain 1200 as a sign that the shares were cleared.
        EXPECT_DOUBLE_EQ(Numero("DESPESAS_ACESSORIAS"), 12);
        EXPECT_DOUBLE_EQ(Numero("DESCONTO_NOTA"), 24);
        // IPI situation "00" is taxed; "56" for PIS/COFINS too.
        EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_IPI"), c.base);
        EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_PIS"), c.base);
        EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_COFINS"), c.base);
        EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_ISS"), c.base);
        // The expected amounts are not rounded, hence the small tolerance: 1.65 % gives 19.80 on
        // 1200 and 19.602 on 1188. The COFINS and ISS checks below work the same way.
        EXPECT_NEAR(Numero("VALOR_PIS_NFE"), 1.65 * c.base / 100, 1e-9);
        EXPECT_NEAR(Numero("VALOR_COFINS_NFE"), 7.6 * c.base / 100, 1e-9);
        EXPECT_NEAR(Numero("VALOR_ISS"), 2 * c.base / 100, 1e-9);
        F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.Cancel();
        item.reset();
        registro.reset();
    }
}

TEST_F(SituacaoItem, AReleasedValueIsNeverOverwritten) {
    Abre(kNotaEstado, kItemTributado);
    Campo("ICMS")->SetValue(12);
    // Both amounts are chosen so that no calculation yields them: 12 % of 1188 would be 142.56 and
    // 1.65 % of 1188 would be 19.602. If either appears, a switch that was off has been ignored.
    Campo("VALOR_ICMS_NFE")->SetValue(99.99);
    Campo("VALOR_PIS_NFE")->SetValue(1.11);
    // The callers pass "not released" for each value switch.
    item->verifica_situacao(false, false, false, false, true, false, false, true, false, false);
    EXPECT_DOUBLE_EQ(Numero("VALOR_ICMS_NFE"), 99.99);
    EXPECT_DOUBLE_EQ(Numero("VALOR_PIS_NFE"), 1.11);
    // The COFINS value is the counterpart: its switch is on, so 7.6 % of 1188, or 90.288, is
    // written in the same call that leaves ICMS and PIS alone.
    EXPECT_NEAR(Numero("VALOR_COFINS_NFE"), 7.6 * 1188 / 100, 1e-9);
}

TEST_F(SituacaoItem, AClosedNoteRecomputesNothing) {
    Abre(kNotaFechada, kItemFechado);
    // All switches are on and the row is in edit, so only the closed note can hold the routine
    // back. The stored figures agree with each other, 400 × 7 / 100 = 28, and the PIS base stays
    // null instead of becoming 0.
    TodasAsChaves();
    EXPECT_DOUBLE_EQ(Numero("ICMS"), 7);
    EXPECT_DOUBLE_EQ(Numero("VALOR_ICMS_NFE"), 28);
    EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_ICMS"), 400);
    EXPECT_TRUE(Campo("BASE_CALCULO_PIS")->IsNull());
}

TEST_F(SituacaoItem, TheHeadersItemSaveRunsTheRoutineWithNoSwitch) {
    Abre(kNotaEstado, kItemTributado);
    Campo("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("040"));
    Campo("VALOR_ICMS_NFE")->SetValue(50);
    // Nothing here calls verifica_situacao directly: posting the header's row is what runs it. The
    // description, type and rate that follow from the CST are settled even with no switch on,
    // which is why 50 can remain beside a rate of 0.
    F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.Post();
    EXPECT_TRUE(Mensagens().isEmpty());
    // The rate goes with the exempt situation; the value is left to its own switch.
    EXPECT_DOUBLE_EQ(Numero("ICMS"), 0);
    EXPECT_DOUBLE_EQ(Numero("VALOR_ICMS_NFE"), 50);
    EXPECT_EQ(Numero("CODIGO_TIPO_TRIBUTACAO"), 2);
}

// ---- CFOP exit ----

TEST_F(SituacaoItem, TheCfopExitRefusesWhatTheNoteCannotUse) {
    // The text has a place for the CFOP, filled per case. The exit gives the same message whether
    // both credit codes or just one of them are missing from the CFOP's record.
    const QString semCredito = QStringLiteral(
        "É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de Operação, "
        "para o CFOP %1! Por favor, verifique!");
    // limpaCreditos tells whether the refusal also empties the item's two credit codes. That
    // happens only when the CFOP fits the note but lacks its credit setup; the other refusals
    // leave the stored codes in place.
    struct Caso {
        const char* nome;
        int nota, item, cfop;
        QString mensagem;
        bool limpaCreditos;
    };
    // The first digit of an entry CFOP gives the origin: 1 for the same state, 2 for another
    // state, 3 for abroad. So 2102 is wrong both for the same-state note and for the import, and
    // 1102 for the transfer. 1556 and 1407 pass that check and fail on their credit codes.
    const Caso casos[] = {
        {"not of the state", kNotaEstado, kItemTributado, 2102,
         QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!"), false},
        {"not of another state", kNotaTransferencia, kItem090, 1102,
         QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!"), false},
        {"not from abroad", kNotaImportacao, kItemImportado, 2102,
         QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !"), false},
        {"neither base nor type", kNotaEstado, kItemTributado, 1556, semCredito.arg(1556), true},
        {"a base only", kNotaEstado, kItemTributado, 1407, semCredito.arg(1407), true},
        {"unknown", kNotaEstado, kItemTributado, 9999,
         QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Abre(c.nota, c.item);
        dialogs.ClearCalls();
        EXPECT_TRUE(SaiCfop(c.cfop));
        // This has to be an ASSERT: the next check dereferences the last message, and there is
        // none if the exit stayed silent.
        ASSERT_EQ(Mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // The row keeps what was typed.
        EXPECT_EQ(Numero("CODIGO_NATUREZA_OPERACAO"), c.cfop);
        // One comparison covers both outcomes: the codes must be null where the case clears them
        // and must still be there where it does not. This needs demo items that start with both
        // codes filled.
        EXPECT_EQ(Campo("CODIGO_BASE_CREDITO")->IsNull(), c.limpaCreditos);
        EXPECT_EQ(Campo("CODIGO_TIPO_CREDITO")->IsNull(), c.limpaCreditos);
        F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.Cancel();
        item.reset();
        registro.reset();
    }
}

TEST_F(SituacaoItem, ACompanyAbroadOnlyLearnsOfAnUnknownCfop) {
    // With this country in the configuration the origin of the CFOP is no longer checked: 2102
    // passes on the very item where the test above sees it refused. An unknown code is still
    // refused, with a shorter message of its own.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860"));
    Abre(kNotaEstado, kItemTributado);
    EXPECT_FALSE(SaiCfop(2102));
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_TRUE(SaiCfop(9999));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("CFOP inexistente !")});
}

TEST_F(SituacaoItem, AFreightNoteTakesAnyEntryCfop) {
    // The flag sits on the category, so it is set there and not on the note. 2556 is a CFOP for
    // another state, which a same-state note would otherwise refuse.
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28884"));
    Abre(kNotaEstado, kItemTributado);
    EXPECT_FALSE(SaiCfop(2556));
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(Numero("CODIGO_NATUREZA_OPERACAO"), 2556);
    // The description stays the previous CFOP's.
    EXPECT_EQ(Texto("DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("Compra para comercializacao"));
}

TEST_F(SituacaoItem, AChangedCfopTakesItsCreditsAndTheSameOneKeepsTheItem) {
    Abre(kNotaTransferencia, kItem090);
    // 20500 differs from what either CFOP would bring, so it shows whether the exit has
    // overwritten the item's codes. The item already has CFOP 2556: typing it again is no change
    // and keeps them, while 2102 replaces them with 1 and 101.
    Campo("CODIGO_BASE_CREDITO")->SetValue(20500);
    Campo("CODIGO_TIPO_CREDITO")->SetValue(20500);
    EXPECT_FALSE(SaiCfop(2556));
    EXPECT_EQ(Numero("CODIGO_BASE_CREDITO"), 20500);
    EXPECT_EQ(Numero("CODIGO_TIPO_CREDITO"), 20500);
    EXPECT_FALSE(SaiCfop(2102));
    EXPECT_EQ(Numero("CODIGO_BASE_CREDITO"), 1);
    EXPECT_EQ(Texto("DESCRICAO_BASE_CREDITO"), QStringLiteral("Aquisicao de bens para revenda"));
    EXPECT_EQ(Numero("CODIGO_TIPO_CREDITO"), 101);
    EXPECT_EQ(Texto("DESCRICAO_TIPO_CREDITO"), QStringLiteral("Aliquota basica"));
    EXPECT_EQ(Texto("DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("Compra para comercializacao"));
    EXPECT_TRUE(Mensagens().isEmpty());
    // The unit cost follows each accepted CFOP.
    EXPECT_EQ(item->Chamadas.size(), 2);
}

TEST_F(SituacaoItem, AnEmptiedCfopIsClearedWithoutAMessage) {
    Abre(kNotaEstado, kItemTributado);
    // The exit aborts as it does for a refusal, but says nothing and does not ask for the unit
    // cost. A caller cannot tell the two apart by the exception alone, only by the missing
    // message.
    EXPECT_TRUE(SaiCfop(QVariant()));
    EXPECT_TRUE(Campo("CODIGO_NATUREZA_OPERACAO")->IsNull());
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_TRUE(item->Chamadas.isEmpty());
}

// ---- ICMS CST entry ----

TEST_F(SituacaoItem, AStoredItemKeepsItsFuelClass) {
    // The two directions have different texts. What counts is the class of the stored CST against
    // that of the typed one, so a change within the same class is not covered by either message.
    const QString deMonofasica = QStringLiteral(
        "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica e não pode ser "
        "modificada para outra que não seja do mesmo tipo!");
    const QString paraMonofasica = QStringLiteral(
        "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação Monofásica e não pode ser "
        "modificada para uma que seja do tipo Monofásico. A alteração deve ser feita para uma situação tributária do "
        "mesmo tipo.");
    struct Caso {
        const char* nome;
        int nota, item;
        const char* cst;
        QString mensagem;
    };
    // 061 is in the monophasic set that Abre tests and 090 is not, so the two cases cross the line
    // once in each direction.
    const Caso casos[] = {{"061 to 090", kNotaEstado, kItemCombustivel, "090", deMonofasica},
                          {"090 to 061", kNotaTransferencia, kItem090, "061", paraMonofasica}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Abre(c.nota, c.item);
        dialogs.ClearCalls();
        EXPECT_TRUE(SaiCst(QLatin1String(c.cst)));
        ASSERT_EQ(Mensagens(), QStringList{c.mensagem});
        // This refusal is shown as information, whereas those of the CFOP exit are errors. The
        // typed CST stays in the row here too, so cancelling the edit is what brings the stored
        // one back.
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        EXPECT_EQ(Texto("CODIGO_SITUACAO_TRIBUTARIA"), QLatin1String(c.cst));
        F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.Cancel();
        item.reset();
        registro.reset();
    }
}

TEST_F(SituacaoItem, ANewItemTakesEitherClass) {
    // No item is located and no edit is begun, so there is no stored class to protect. The three
    // CSTs then go from monophasic to not monophasic within one row, and none is refused.
    Abre(kNotaEstado, 0, false);
    item->MainTable->Append();
    Campo("SEQUENCIAL_NOTA_ENTRADA")->SetValue(kNotaEstado);
    for (const char* cst : {"061", "090", "000"}) {
        SCOPED_TRACE(cst);
        EXPECT_FALSE(SaiCst(QLatin1String(cst)));
    }
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(SituacaoItem, TheCstTakesDigitsOnly) {
    Abre(kNotaEstado, kItemTributado);
    for (QChar c : QStringLiteral("a0Z9-")) {
        // The handler takes the key by reference and swallows it by setting it to 0, so each
        // character is passed in a copy and compared with the original afterwards.
        QChar tecla = c;
        item->DBEdit20KeyPress(*item, tecla);
        EXPECT_EQ(tecla, c.isDigit() ? c : QChar(0)) << QString(c).toStdString();
    }
    // Character 8 is Backspace. It is not a digit but has to get through, or the clerk could not
    // correct a CST.
    QChar apaga(8);
    item->DBEdit20KeyPress(*item, apaga);
    EXPECT_EQ(apaga, QChar(8));
}

// ---- Base entry ----

TEST_F(SituacaoItem, AnEmptiedBaseCountsAsZero) {
    // An emptied base is compared as 0. Coming from 1188 it is a change, so the PIS base is
    // rebuilt from 500 to 1188. Coming from 0 it is no change, and the PIS base stays at 500.
    struct Caso {
        const char* nome;
        double baseAnterior, basePis;
    };
    // Only a changed base builds the PIS/COFINS bases again; the new ICMS value refreshes their values.
    for (const Caso& c : {Caso{"from a base", 1188, 1188}, Caso{"from zero", 0, 500}}) {
        SCOPED_TRACE(c.nome);
        Abre(kNotaEstado, kItemTributado);
        // A new value runs the shown-ICMS routine at once: typed first.
        Campo("VALOR_ICMS_NFE")->SetValue(1);
        Campo("BASE_CALCULO_ICMS")->SetValue(c.baseAnterior);
        Campo("BASE_CALCULO_PIS")->SetValue(500);
        EXPECT_FALSE(SaiBase(QVariant()));
        // The base is built again from the goods, the expense share and the discount share.
        EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_ICMS"), 1188);
        // The ICMS side ends the same in both cases: 1200 + 12 - 24 = 1188, and 18 % of it is
        // 213.84. Only the PIS base tells them apart, giving a PIS value of 19.602 or 8.25.
        EXPECT_DOUBLE_EQ(Numero("VALOR_ICMS_NFE"), 213.84);
        EXPECT_DOUBLE_EQ(Numero("BASE_CALCULO_PIS"), c.basePis);
        EXPECT_NEAR(Numero("VALOR_PIS_NFE"), 1.65 * c.basePis / 100, 1e-9);
        F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada.Cancel();
        item.reset();
        registro.reset();
    }
}

// ---- On the shown screen ----

class SituacaoItemTela : public ItemEntradaDemo {
  protected:
    // The item of the note, shown for edit; the tax state loaded as the show leaves it.
    void NoItem(double nota, double sequencial, const std::function<void(TF_Nota_Entrada_Detalhe_Item_Novo&)>& corpo) {
        // The body runs inside two nested callbacks, first on the header of the note and then on
        // the item screen. The number returned from the inner one is the result the item screen
        // closes with.
        NaNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, sequencial, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                t.executaVerificaSituacao = true;
                t.sit_trib_Old = t.sit_trib_New = t.MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString();
                corpo(t);
                // The answer is queued after the body, ready for a question on closing with
                // changes in the row. If no question comes, it is thrown away outside, so that it
                // cannot answer a later dialog.
                dialogs.Answer(ui::mrNo);
                return int(ui::mrCancel);
            });
            dialogs.DiscardAnswers();
        });
    }
    // Selects and deletes the old text before typing, since typed characters would otherwise join
    // it. An empty text just clears the entry. The keys go through the control's own key handling,
    // unlike the values that Sai puts straight into the field.
    static void Digita(ui::Control& c, const QString& texto) {
        UserFocus(c);
        PressKey(c, Qt::Key_A, Qt::ControlModifier);
        PressKey(c, Qt::Key_Backspace);
        if (!texto.isEmpty()) UserType(c, texto);
    }
};

TEST_F(SituacaoItemTela, TypingAnExemptCstClosesTheReductionAndZeroesTheRate) {
    NoItem(kNotaEstado, kItemTributado, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        // The ICMS page is brought to the front first, because the CST and rate entries are used
        // through real focus and keys.
        t.PageControl4->SetActivePage(t.tsICMS);
        Digita(*t.DBEdit20, QStringLiteral("040"));
        // Moving the focus to another entry is what fires the CST's exit; until then the typed
        // text has not been through the tax routine.
        UserFocus(*t.DBEdit4);
        EXPECT_DOUBLE_EQ(t.MainTable->FieldByName(QStringLiteral("ICMS"))->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(t.MainTable->FieldByName(QStringLiteral("REDUCAO_ICMS"))->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(t.MainTable->FieldByName(QStringLiteral("VALOR_ICMS_NFE"))->AsFloat(), 0);
        EXPECT_FALSE(t.DBEdit16->Enabled());
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        Renderiza(t, QStringLiteral("incoming_item_icms_cst_isento.png"));
        // Letters never reach the CST.
        Digita(*t.DBEdit20, QStringLiteral("0a4b0"));
        // Of the five keys, a and b are swallowed and 0, 4 and 0 remain, so the entry shows 040
        // again.
        EXPECT_EQ(t.DBEdit20->Text(), QStringLiteral("040"));
    });
}

TEST_F(SituacaoItemTela, ACfopOfAnotherStateIsRefusedAndTheFocusStays) {
    NoItem(kNotaEstado, kItemTributado, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        Digita(*t.DBEdit18, QStringLiteral("2102"));
        // The focus is sent on to the CST entry, which runs the CFOP exit. The refusal brings it
        // back to the CFOP, and the row still holds the refused 2102 for the clerk to correct.
        UserFocus(*t.DBEdit20);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!")});
        EXPECT_TRUE(t.DBEdit18->Focused());
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsInteger(), 2102);
    });
}

TEST_F(SituacaoItemTela, TheDifalTabFollowsTheCfop) {
    NoItem(kNotaTransferencia, kItem090, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        struct Caso {
            const char* cfop;
            bool mostra;
        };
        // The order matters: the empty CFOP hides the tab between two that show it, so both
        // changes are seen. The last case must leave the tab visible, because its page is opened
        // for the picture right after the loop.
        for (const Caso& c : {Caso{"2102", true}, Caso{"", false}, Caso{"2556", true}}) {
            SCOPED_TRACE(c.cfop);
            Digita(*t.DBEdit18, QLatin1String(c.cfop));
            UserFocus(*t.DBEdit20);
            EXPECT_EQ(t.tbDifal->TabVisible(), c.mostra);
        }
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        t.PageControl4->SetActivePage(t.tbDifal);
        Renderiza(t, QStringLiteral("incoming_item_difal_transferencia.png"));
    });
}

}  // namespace
