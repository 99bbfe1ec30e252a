// The incoming-invoice detail screen's items and totals: the note total, the apportionment of a typed
// discount or expenses over the items with its rounding difference, the weights; the items tab's delete
// walk, selection, search and new-item defaults; the item save's row checks and the walks it supports.

#include <QDateTime>
#include <QDir>
#include <algorithm>

#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/CodigosTributacaoEntradaTeste.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"

using namespace ui::testing;

namespace {

// Replaces the whole content of a control as a user would: without Ctrl+A and Backspace the text
// would be typed into the value already there. The control keeps the focus afterwards, so a rule
// that runs when the field is left has not run yet; the callers move the focus to the next control
// to set it off.
void Digita(ui::Control& c, const QString& texto) {
    UserFocus(c);
    PressKey(c, Qt::Key_A, Qt::ControlModifier);
    PressKey(c, Qt::Key_Backspace);
    UserType(c, texto);
}

// Asked when the note has an item with TRIBUTACAO_ALTERADA_MANUAL = 1, before a new discount is
// spread over the items. The tests compare the whole sentence, so a change of wording on the
// screen must be repeated here.
const QString kManual = QStringLiteral(
    "Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações serão "
    "reprocessadas e as alterações manuais serão perdidas, deseja continuar?");

// Base fixture: one note, 20501, of 300.00 with three items of 100.00, opened through the
// register. An item and its material share the same number, 20501 to 20503, which lets the later
// statements use one number for both. The derived fixtures add rows on top of these, so a change
// of a value here moves the expected numbers of their tests too.
class TotaisEntrada : public SessaoTeste {
  protected:
    // The order matters: the session first, because the connection comes from it, then the rows
    // and their commit, and the register last, because it reads the note when it opens.
    void SetUp() override {
        SessaoTeste::SetUp();
        // Pins the server's clock a few days after the note's dates of 5 March, so the results do
        // not depend on the day the tests run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // Each row comes after the ones it refers to: country before company, document model
        // before category, entity before supplier, and the note at the end. The country code 55 of
        // company 1 makes the note Brazilian, which the tax code checks of the item save depend
        // on.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (20502, '01', 0)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, LIVRO_FISCAL) VALUES "
                 "(20501, 'COMPRA', 1, 20502, 'S', 0, 1)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (20501, "
                 "'DISTRIBUIDORA AURORA LTDA', 1, '44555666000343')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (20501, 20501, 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'SP', 'A')",
                 // Three equal items whose sum is the products value.
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                 "ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, "
                 "SEQUENCIAL_CATEGORIA_NOTA_ENT, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS, VALOR_SERVICO, "
                 "VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) VALUES (20501, 1, 20501, '2', 'NFE', DATE "
                 "'2024-03-05', DATE '2024-03-05', 20501, 'A', 'M', 1, 20501, 300, 0, 0, 0, 300, 0, 20502)",
             })
            Sql(QString::fromUtf8(s));
        // Quantity 10 at 10.00 gives the 100.00 of an item, and three of them give the note's
        // TOTAL_PRODUTOS of 300. That equality is a precondition for placing a rounding
        // difference; see ProductsUnequalToTheItemsPlaceNoDifference.
        for (int i = 1; i <= 3; ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND, VALOR_UNITARIO, "
                               "VALOR_TOTAL, VALOR_MERCADORIA, DESCONTO_NOTA, ACRESCIMO_NOTA, DESPESAS_ACESSORIAS, "
                               "TRIBUTACAO_ALTERADA_MANUAL, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE) VALUES (%1, 20501, "
                               "%2, 1, 10, 10, 10, 100, 100, 0, 0, 0, 0, 0, 0, 0)")
                    .arg(20500 + i)
                    .arg(20500 + i));
        // Two cost lines of the first item.
        Sql("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
            "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (20501, 20501, 1, 20501, 60)");
        // Together with the line before, 60 + 40 equals the item's 100.00, so the first item
        // starts without a cost divergence. A cost line is tied to its item by note, material and
        // warehouse and carries no item key, so the material numbers must stay distinct between
        // the items.
        Sql("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
            "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (20502, 20501, 1, 20501, 40)");
        // The session may already have a parameters row for company 1; the count avoids adding a
        // second one.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt() == 0)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
        // Settles the rows before the screens open, so that a rollback made by a screen under test
        // cannot take the fixture away.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // Makes company 1, the owner of the note, the current one of the session.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        // The global only borrows the form that the fixture owns; TearDown has to clear it when
        // the form goes.
        F_PesquisaGlobal5 = pesquisa.get();
        AbreRegistroTodasSituacoes(registro);
    }
    // Releases in the reverse order of SetUp: the register goes while the search form and the
    // connection still exist, and the session goes last. The globals are set to null so that the
    // next test does not find a pointer to a destroyed form.
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    // The note's header fields belong to the register's query, not to the detail screen, so they
    // are reached through the register's current row. Inside Altera that row is note 20501.
    data::Field* Campo(const char* nome) { return registro->Q_Nota_Entrada.FieldByName(QLatin1String(nome)); }
    // Opens the detail screen on note 20501 the way a user does and runs the steps while it is
    // open. The screen is then closed with Cancel and a pending header edit is dropped, so what a
    // test finds in the database afterwards was written by the steps themselves and not by a save
    // on closing.
    void Altera(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passos) {
        // In a helper that returns void, a failing ASSERT leaves the helper only; the test goes on
        // with its next statement.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 20501));
        // Must be registered before the click, because the click shows the screen modally and
        // returns after it has closed. The cast below relies on the class name given here.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            passos(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f));
            // The steps may have closed the screen themselves; then there is no modal result left
            // to give.
            if (!f.Visible()) return int(ui::mrNone);
            // Without this the register's query would stay in edit or insert state after the
            // screen is gone, and the next Altera of the same test would start from an unfinished
            // edit.
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // Does nothing unless CORVANA_TEST_OUTPUT names a folder. The layout check sits behind the
    // same condition, so an ordinary run checks neither the picture nor the layout.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // Reads one column of the items 20501 to 20503 straight from the database, in key order, as
    // text with two decimals. The rounding to text avoids comparing binary fractions: a unit value
    // of 6.667 is compared as "6.67".
    QStringList Coluna(const char* coluna) {
        QStringList v;
        for (int i = 1; i <= 3; ++i)
            v << QString::number(Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.ITEM_ENTRADA WHERE "
                                                      "SEQUENCIAL_ITEM_ENTRADA = %2")
                                           .arg(QLatin1String(coluna))
                                           .arg(20500 + i))
                                     .toDouble(),
                                 'f', 2);
        return v;
    }
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// A discount of 100.00 over three equal items gives 100 x 100 / 300 = 33.33 each, 99.99 in all.
// The missing 0.01 goes to one item, which makes it 33.34, and the cost lines of that item have to
// follow its new net value.
TEST_F(TotaisEntrada, ADiscountOverThreeEqualItemsPutsTheCentOnOneAndItsLastCostLine) {
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_totais.png"));
        Digita(*d.DBEdit8, QStringLiteral("100"));
        // Leaving the discount field is what sets off the apportionment and the new total, 300 -
        // 100 = 200; typing alone is not enough.
        UserFocus(*d.DBEdit9);
        EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL")->AsFloat(), 200);
    });
    // The screen was closed with Cancel, yet the shares are in the database: the items are written
    // when the field is left, not when the note is saved.
    EXPECT_EQ(Coluna("DESCONTO_NOTA"), (QStringList{"33.34", "33.33", "33.33"}));
    // The item's net is now 66.66; its last cost line takes the 33.34 its lines no longer match.
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                           "ID_OBJETO_CUSTO_ITEM_ENTRADA = 20501").toDouble(), 60);
    // The lines held 60 + 40 = 100 against a net of 100 - 33.34 = 66.66. The whole difference
    // comes off the last line, 40 - 33.34 = 6.66, and the first line keeps its 60, so the two add
    // up to 66.66 again.
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                           "ID_OBJETO_CUSTO_ITEM_ENTRADA = 20502").toDouble(), 6.66);
    // Each item's financial distribution hears of its new share, and the unit cost drops by it.
    const QVariantList chamadas =
        conexao->packageState(hostdb::routines::kAtualizarDistribuicaoFinancChamadas).toList();
    // One call per item and no fourth one for the item that gets the extra cent. Index 3 of a
    // recorded call holds the share; the first call carries the plain 33.33.
    ASSERT_EQ(chamadas.size(), 3);
    EXPECT_EQ(chamadas[0].toList()[3].toDouble(), 33.33);
    // The net value divided by the quantity of 10: 66.67 / 10 = 6.667 and 66.66 / 10 = 6.666. Both
    // round to 6.67, so the item with the extra cent does not stand out here.
    EXPECT_EQ(Coluna("VALOR_UNITARIO"), (QStringList{"6.67", "6.67", "6.67"}));
}

// With one item at 99.99 the items add up to 299.99 against products of 300.00. The shares still
// come to 33.33 each, but the cent that is left over is not placed on an item, because the gap may
// come from the items and not from rounding.
TEST_F(TotaisEntrada, ProductsUnequalToTheItemsPlaceNoDifference) {
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 99.99 WHERE SEQUENCIAL_ITEM_ENTRADA = 20503");
    conexao->commit();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Digita(*d.DBEdit8, QStringLiteral("100"));
        UserFocus(*d.DBEdit9);
    });
    EXPECT_EQ(Coluna("DESCONTO_NOTA"), (QStringList{"33.33", "33.33", "33.33"}));
}

// One hand-changed item among the three is enough for the question. Answering No has to bring back
// the discount, the products and the expenses together and leave the items untouched.
TEST_F(TotaisEntrada, HandChangedTaxesAskAndNoRestoresTheThreeValues) {
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 20502");
    conexao->commit();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Digita(*d.DBEdit8, QStringLiteral("100"));
        // Answers are queued ahead of the action: the question opens inside the focus change on
        // the next line, which does not return until it is answered.
        dialogs.Answer(ui::mrNo);
        UserFocus(*d.DBEdit9);
        EXPECT_EQ(dialogs.Texts(), QStringList{kManual});
        EXPECT_DOUBLE_EQ(Campo("DESCONTOS")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(Campo("TOTAL_PRODUTOS")->AsFloat(), 300);
        EXPECT_DOUBLE_EQ(Campo("DESPESAS_ACESSORIAS")->AsFloat(), 0);
        // The screen keeps its own copy of the discount beside the field. Both have to go back to
        // 0, or the screen and the row would disagree about the value in force.
        EXPECT_DOUBLE_EQ(d.new_descontos, 0);
    });
    EXPECT_EQ(Coluna("DESCONTO_NOTA"), (QStringList{"0.00", "0.00", "0.00"}));
}

// With products and services both at zero there is nothing to spread the expenses over. The screen
// says so, moves the focus to DBEdit7 and leaves the items' shares at 0.
TEST_F(TotaisEntrada, ExpensesNeedAProductsOrServiceValue) {
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 0, VALOR_SERVICO = 0");
    conexao->commit();
    // The register read the note during SetUp; without the refresh the screen would still see
    // products of 300 and the message would not come.
    registro->Q_Nota_Entrada.Refresh();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserFocus(*d.DBEdit9);
        Digita(*d.DBEdit9, QStringLiteral("50"));
        UserFocus(*d.DBEdit29);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                       "Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!")});
        // The typed 50 stays in the field: the rule holds back the apportionment, not the entry.
        EXPECT_DOUBLE_EQ(Campo("DESPESAS_ACESSORIAS")->AsFloat(), 50);
        EXPECT_EQ(d.ActiveControl(), d.DBEdit7);
    });
    EXPECT_EQ(Coluna("ACRESCIMO_NOTA"), (QStringList{"0.00", "0.00", "0.00"}));
}

// An error while the total is written must not leave Valor_Total. It is reported through the
// application, and the old total stays until a later call succeeds.
TEST_F(TotaisEntrada, AFailingTotalIsReportedAndKeepsTheTotal) {
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Stands in for a failing write: whatever value is assigned to VALOR_TOTAL, the handler
        // throws before the field takes it.
        Campo("VALOR_TOTAL")->OnValidate = [](data::Field&) { throw rtl::Exception(QStringLiteral("Valor inválido")); };
        // Taken before the freight changes, so the count also covers an error reported by that
        // assignment; one report is expected for both steps together.
        const int antes = ui::Application::Instance().HandledCount();
        Campo("FRETE")->SetAsFloat(10);
        d.Valor_Total(nullptr);
        EXPECT_EQ(ui::Application::Instance().HandledCount(), antes + 1);
        EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL")->AsFloat(), 300);
        // With the handler gone the same call adds the freight, 300 + 10 = 310, which shows that
        // the failed attempt left nothing behind that blocks the next one.
        Campo("VALOR_TOTAL")->OnValidate = nullptr;
        d.Valor_Total(nullptr);
        EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL")->AsFloat(), 310);
    });
}

// Only the first item has a unit of measure, KG, so its 12.5 is the net weight and the other two
// add nothing. The gross weight adds the product's packing of 0.2 once, 12.7; it is not multiplied
// by the kilos.
TEST_F(TotaisEntrada, WeightsAndCreditedIcms) {
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
        "EMBALAGEM_INDIVIDUAL) VALUES (20501, 20501, 'FARINHA', 20501, 0.2)");
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET UNIDADE_MEDIDA = 'KG', QUANTIDADE = 12.5 WHERE SEQUENCIAL_ITEM_ENTRADA = "
        "20501");
    // Four credited values of which one counts. The 99 has another taxation type, the 40 belongs
    // to another tax type and the -5 is negative. The expected 150 shows that the negative line is
    // left out and not subtracted, which would give 145.
    for (const char* s : {"(20501, 20501, 1, 0, 150)", "(20502, 20501, 1, 2, 99)", "(20503, 20501, 2, 0, 40)",
                          "(20504, 20501, 1, 0, -5)"})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                           "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) "
                           "VALUES ") +
            QLatin1String(s));
    conexao->commit();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PesoNota();
        EXPECT_DOUBLE_EQ(Campo("PESO_LIQUIDO")->AsFloat(), 12.5);
        EXPECT_DOUBLE_EQ(Campo("PESO_BRUTO")->AsFloat(), 12.7);
        EXPECT_DOUBLE_EQ(d.ValorNotaTransferenciaICMS(20501), 150);
        // A note number without lines gives 0 and not an error.
        EXPECT_DOUBLE_EQ(d.ValorNotaTransferenciaICMS(0), 0);
    });
}

}  // namespace

namespace {

// Shown as a warning, without a question, when an imported note has some but not all of its items
// ticked. The line breaks are part of the compared text.
const QString kImportada = QStringLiteral(
    "Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é permitido excluir itens individuais "
    "quando a Nota Fiscal for importada por XML");
// Asked for an item that has a lot in LOTE_VALIDADE with ETIQUETA_IMPRESSA = 1. No keeps that item
// and leaves the other ticked ones to be deleted.
const QString kEtiquetas = QStringLiteral(
    "Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as etiquetas deverão ser "
    "substituídas!Deseja continuar?");
// Asked for an item whose material has a stock adjustment on this note; Yes removes the adjustment
// together with the item.
const QString kAjuste = QStringLiteral(
    "Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será excluído também. "
    "Deseja Continuar?");
// The first question, put once for the whole selection; the questions about single items come
// after it.
const QString kConfirma = QStringLiteral("Deseja excluir todos os registros selecionados?");

// Gives each of the three items a different obstacle to its deletion, so that a test chooses the
// path through the delete walk by the items it ticks. It also adds the materials whose names the
// search tests look for.
class ItensEntrada : public TotaisEntrada {
  protected:
    void SetUp() override {
        TotaisEntrada::SetUp();
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (20501, 'UN', "
            "'PARAFUSO 10MM')");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (20502, 'UN', "
            "'PORCA 10MM')");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (20503, 'KG', "
            "'ARRUELA')");
        // The first item's children, the second's printed labels, the third's reception adjustment.
        Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO) "
            "VALUES (20501, 20501, 1)");
        Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (20501, 20501)");
        Sql("INSERT INTO VELDA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (20501, 20501)");
        Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, "
            "VALOR) VALUES (20501, 20501, 1, 10)");
        Sql("INSERT INTO VELDA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, ETIQUETA_IMPRESSA) "
            "VALUES (20501, 20502, 'L1', 1)");
        // The adjustment points at the note and the material, not at the item. It belongs to the
        // third item because that item's material is also numbered 20503.
        Sql("INSERT INTO VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (20501, 20501, 20503, 2)");
        conexao->commit();
    }
    int Itens() {
        return Valor("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 20501").toInt();
    }
    // Counts an item's rows in the four child tables. The fixture puts one row for item 20501 in
    // each, so 4 means untouched and 0 fully removed; a number in between would be a partial
    // deletion. Labels and adjustments are not counted here and need their own checks.
    int Filhos(int item) {
        int n = 0;
        for (const char* t : {"VELDA_MAT.ITEM_ENTRADA_ADICAO", "VELDA_MAT.ITEM_ENTRADA_BEM", "VELDA_FIS.LOCALIZACAO_BEM",
                              "VELDA_MAT.ITEM_ENTRADA_BEM_CIAP"})
            n += Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_ITEM_ENTRADA = %2")
                           .arg(QLatin1String(t))
                           .arg(item))
                     .toInt();
        return n;
    }
    // Ticks the rows of these items as a click on the check column does.
    void Marca(TF_Nota_Entrada_Detalhe_Novo& d, const std::vector<int>& itens) {
        for (int item : itens) {
            ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item));
            d.Q_Item_Entrada.Edit();
            d.Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
            // Set between the edit and the post, because the post has to find the flag already
            // raised; SelectAllAndSearch expects it to be down again once the ticking is over.
            d.vSelecao = true;
            d.Q_Item_Entrada.Post();
        }
    }
};

// Runs the delete button over one table of selections and answers. The texts are compared as a
// list, so a question that is missing, extra or out of order fails the case as well as a wrong
// number of remaining items.
TEST_F(ItensEntrada, DeleteWalk) {
    const struct {
        const char* caso;
        bool importada;
        std::vector<int> marcados;
        // Queued in the order the items raise their questions. An item without an obstacle uses
        // none: with 20501 and 20502 ticked, the one No goes to the labels of 20502.
        std::vector<int> respostas;  // to the questions after the first
        QStringList textos;
        int restantes;
    } casos[] = {
        {"nothing ticked", false, {}, {}, {QStringLiteral("Não há ítens selecionados!")}, 3},
        {"the first with its children", false, {20501}, {}, {kConfirma}, 2},
        {"labels answered No: the first deleted, the second kept", false, {20501, 20502}, {ui::mrNo},
         {kConfirma, kEtiquetas}, 2},
        {"the adjustment goes with its item", false, {20503}, {ui::mrYes}, {kConfirma, kAjuste}, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh fixture per case.
        Sql("DELETE VELDA_MAT.ITEM_ENTRADA");
        // Restores the three items that an earlier case may have deleted. The lot with printed
        // labels is not rebuilt, because the one case that ticks its item answers No and keeps it.
        for (int i = 1; i <= 3; ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_TOTAL) VALUES (%1, 20501, %1, 1, 100)")
                    .arg(20500 + i));
        // Child tables with the name of their key column, since that name differs from table to
        // table. Each one is emptied and given a single row for item 20501, which makes the 4 that
        // Filhos expects.
        for (const auto& [tabela, id] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"VELDA_MAT.ITEM_ENTRADA_ADICAO", "ID_ITEM_ENTRADA_ADICAO"},
                 {"VELDA_MAT.ITEM_ENTRADA_BEM", "ID_ITEM_ENTRADA_BEM"},
                 {"VELDA_FIS.LOCALIZACAO_BEM", "ID_LOCALIZACAO_BEM"},
                 {"VELDA_MAT.ITEM_ENTRADA_BEM_CIAP", "ID_ITEM_ENTRADA_BEM_CIAP"}}) {
            Sql(QStringLiteral("DELETE %1").arg(QLatin1String(tabela)));
            Sql(QStringLiteral("INSERT INTO %1 (%2, SEQUENCIAL_ITEM_ENTRADA) VALUES (20501, 20501)")
                    .arg(QLatin1String(tabela), QLatin1String(id)));
        }
        Sql("DELETE VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE");
        Sql("INSERT INTO VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (20501, 20501, 20503, 2)");
        // The flag is false in the four cases; an imported note follows another rule, covered by
        // AnImportedNoteDeletesAllItemsOrNone.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET IMPORTADA = %1").arg(c.importada ? 1 : 0));
        conexao->commit();
        registro->Q_Nota_Entrada.Refresh();
        // The dialog recorder keeps its texts between cases; without clearing it the list compared
        // below would start with those of the case before.
        dialogs.ClearCalls();
        Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Marca(d, c.marcados);
            // With nothing ticked a plain message takes the place of the confirmation, so no Yes
            // is queued that would be left over for a later question.
            if (!c.marcados.empty()) dialogs.Answer(ui::mrYes);
            for (int r : c.respostas) dialogs.Answer(r);
            UserClick(*d.b_exclui_item);
            EXPECT_EQ(dialogs.Texts(), c.textos);
        });
        EXPECT_EQ(Itens(), c.restantes);
        // The first item's children have to go with it, 4 to 0, and have to stay when it was not
        // ticked.
        const bool primeiro = std::find(c.marcados.begin(), c.marcados.end(), 20501) != c.marcados.end();
        EXPECT_EQ(Filhos(20501), primeiro ? 0 : 4);
        const bool terceiro = std::find(c.marcados.begin(), c.marcados.end(), 20503) != c.marcados.end();
        // The adjustment goes only in the case that ticks the third item; deleting other items of
        // the same note must not touch it.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE").toInt(), terceiro ? 0 : 1);
    }
}

// An imported note goes through two attempts: three of its four items ticked, which is refused as
// a whole, and then the four, which are deleted after a single confirmation.
TEST_F(ItensEntrada, AnImportedNoteDeletesAllItemsOrNone) {
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET IMPORTADA = 1");
    // Labels and adjustments are taken away because they would bring questions of their own, and
    // this test expects the confirmation alone.
    Sql("DELETE VELDA_MAT.LOTE_VALIDADE");
    Sql("DELETE VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE");
    // A fourth item with the first one's material and a value of 0. It has to count as well: with
    // it left unticked the selection is three of four and must be refused.
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "CODIGO_ALMOXARIFADO, VALOR_TOTAL) VALUES (20504, 20501, 20501, 1, 0)");
    conexao->commit();
    registro->Q_Nota_Entrada.Refresh();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Marca(d, {20501, 20502, 20503});
        UserClick(*d.b_exclui_item);
        EXPECT_EQ(dialogs.Texts(), QStringList{kImportada});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 4);
    });
    EXPECT_EQ(Itens(), 4);
    // Drops the warning of the first attempt, so that the second one is judged by its own texts.
    dialogs.ClearCalls();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserClick(*d.b_MarcarTodos);
        dialogs.Answer(ui::mrYes);
        UserClick(*d.b_exclui_item);
        EXPECT_EQ(dialogs.Texts(), QStringList{kConfirma});
        EXPECT_TRUE(d.Q_Item_Entrada.IsEmpty());
    });
    EXPECT_EQ(Itens(), 0);
}

// When the deletion of the item fails, the error is reported once through the application and the
// four child rows must still be there: an item is removed together with its children or not at
// all.
TEST_F(ItensEntrada, AFailingItemDeleteLeavesItsChildren) {
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Marca(d, {20501});
        // Someone else removed the row meanwhile: the item's delete writes nothing and fails.
        Sql("DELETE VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 20501");
        // Committed, so that a rollback made by the failing deletion cannot bring the removed row
        // back.
        conexao->commit();
        dialogs.Answer(ui::mrYes);
        const int antes = ui::Application::Instance().HandledCount();
        UserClick(*d.b_exclui_item);
        EXPECT_EQ(ui::Application::Instance().HandledCount(), antes + 1);
    });
    EXPECT_EQ(Filhos(20501), 4);
}

// Covers the tools of the items tab on one open screen: ticking and unticking the items, counting
// the ticked ones, and the search by description and by code. The steps build on each other, so
// their order is part of the test.
TEST_F(ItensEntrada, SelectAllAndSearch) {
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A row other than the first, so that it shows whether the walk over the items returns to
        // where the user was.
        d.Q_Item_Entrada.SetRecNo(2);
        UserClick(*d.b_MarcarTodos);
        EXPECT_EQ(d.Q_Item_Entrada.RecNo(), 2);
        EXPECT_FALSE(d.vSelecao);
        int marcados = 0;
        // Counts the ticks by walking the rows itself, which makes it an independent check of
        // QuantidadeItensSelecionados on the same selection.
        for (d.Q_Item_Entrada.First(); !d.Q_Item_Entrada.Eof(); d.Q_Item_Entrada.Next())
            marcados += d.Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger();
        EXPECT_EQ(marcados, 3);
        EXPECT_EQ(d.QuantidadeItensSelecionados(), 3);
        // Rows a filter hides are not counted.
        d.Q_Item_Entrada.SetFilter(QStringLiteral("CODIGO_MATERIAL = 20502"));
        d.Q_Item_Entrada.SetFiltered(true);
        EXPECT_EQ(d.QuantidadeItensSelecionados(), 1);
        // The filter is lifted before the unticking, so that the 0 afterwards speaks for the three
        // items and not for the visible one alone.
        d.Q_Item_Entrada.SetFiltered(false);
        UserClick(*d.b_DesmarcarTodos);
        EXPECT_EQ(d.QuantidadeItensSelecionados(), 0);

        // Entry 1 of the list searches by description and entry 0 by code. The search moves the
        // cursor while the user types and ignores case: "por" finds PORCA 10MM and "parafu" goes
        // back to PARAFUSO 10MM.
        ASSERT_TRUE(UserSelectItem(*d.cbCampoPesq, 1));
        UserType(*d.edtPesq, QStringLiteral("por"));
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName(QStringLiteral("NOME_MATERIAL"))->AsString(), QStringLiteral("PORCA 10MM"));
        // UserType adds to what the box holds, so the box has to be emptied first; otherwise the
        // search would look for "porparafu".
        d.edtPesq->SetText(QString());
        UserType(*d.edtPesq, QStringLiteral("parafu"));
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName(QStringLiteral("NOME_MATERIAL"))->AsString(),
                  QStringLiteral("PARAFUSO 10MM"));
        EXPECT_TRUE(dialogs.Texts().isEmpty());

        ASSERT_TRUE(UserSelectItem(*d.cbCampoPesq, 0));
        d.edtPesq->SetText(QString());
        UserType(*d.edtPesq, QStringLiteral("20503"));
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsInteger(), 20503);
        d.edtPesq->SetText(QString());
        // A letter while searching by code is answered with a message that points to the
        // description search. It is the only text recorded up to here, which also shows that the
        // search for 20503 gave none.
        UserType(*d.edtPesq, QStringLiteral("a"));
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("O valor inserido não é válido. Por favor, insira um número ou escolha a "
                                             "opção \"DESCRIÇÃO\" no campo de Pesquisa")});
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_itens.png"));
    });
}

}  // namespace

namespace {

// ValidaAlmoxarifado takes the warehouse, the company and the material, and returns the
// warehouse's description when the three fit. Otherwise it shows an error and returns an empty
// string, so a caller has to test the result for being empty.
TEST_F(ItensEntrada, TheWarehouseMustBeTheCompanysAndActiveForTheMaterial) {
    Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'DEPOSITO', 1)");
    Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 1001, 0)");
    Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 1002, 1)");
    conexao->commit();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.ValidaAlmoxarifado(3, 1, 1002), QStringLiteral("DEPOSITO"));
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // Same warehouse and company as the accepted call; the stock row of material 1001 is the
        // one with ATIVO = 0, so this gets the message about deactivation.
        EXPECT_EQ(d.ValidaAlmoxarifado(3, 1, 1001), QString());
        // Material 1002 is active in warehouse 3, but the warehouse belongs to company 1 and not
        // to 2, which brings the other message.
        EXPECT_EQ(d.ValidaAlmoxarifado(3, 2, 1002), QString());
        EXPECT_EQ(dialogs.Texts(),
                  (QStringList{QStringLiteral("Operação não permitida! Almoxarifado 3 desativado para o Material 1001! "
                                              "Verifique o cadastro de Materiais!"),
                               QStringLiteral("ATENÇÃO: O almoxarifado 3 não pertence a empresa 2, ou não pertence ao "
                                              "material 1002! Por favor, verifique! ")}));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    });
}

// One line of each origin: automatic, unmarked and typed by hand. Regeneration may replace the
// first two but not the third, and when it fails it has to put back what it had already removed.
TEST_F(ItensEntrada, TheRegenerationReplacesAutomaticLinesAndAFailureKeepsTheOldOnes) {
    for (const char* s : {"(20501, 20501, 'A', 1)", "(20502, 20501, NULL, 1)", "(20503, 20501, 'M', 1)"})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                           "SEQUENCIAL_NOTA_ENTRADA, ORIGEM, CODIGO_TIPO_IMPOSTO) VALUES ") +
            QLatin1String(s));
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 1102");
    conexao->commit();
    // Sums up the note's tax lines as text, for instance "A=1,M=1,-=1", where "-" stands for lines
    // without an origin. These need a query of their own, because a comparison with = does not
    // match NULL in SQL.
    auto linhas = [&] {
        QStringList origens;
        for (const char* o : {"A", "M"})
            origens << QStringLiteral("%1=%2").arg(QLatin1String(o)).arg(
                           Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                                "SEQUENCIAL_NOTA_ENTRADA = 20501 AND ORIGEM = '%1'")
                                     .arg(QLatin1String(o)))
                               .toInt());
        origens << QStringLiteral("-=%1").arg(Valor("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                                    "SEQUENCIAL_NOTA_ENTRADA = 20501 AND ORIGEM IS NULL")
                                                  .toInt());
        return origens.join(QLatin1Char(','));
    };
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Makes the generation of the tax lines fail with this text until the entry is emptied
        // again. Unlike a refused item save, the failure is passed on to the caller as an
        // exception.
        conexao->packageState(hostdb::routines::kFalhaGeraTributacaoItem) = QStringLiteral("Falha na tributação");
        EXPECT_THROW(d.RegeneraTributacaoAutomatica(), std::exception);
        // The session's next commit must not settle a half-done regeneration.
        conexao->commit();
        EXPECT_EQ(linhas(), QStringLiteral("A=1,M=1,-=1"));
        conexao->packageState(hostdb::routines::kFalhaGeraTributacaoItem) = QVariant();
        // The same call with the cause of the failure gone, on the same open screen: the failed
        // attempt must not prevent a new one.
        d.RegeneraTributacaoAutomatica();
    });
    // The typed line stays; the automatic and the unmarked ones give way to the generated line.
    EXPECT_EQ(linhas(), QStringLiteral("A=1,M=1,-=0"));
}

// Titles may be added once the cost lines of each item add up to its value. An item with a value
// and no lines diverges, and an item of 0 without lines does not, so at first only 20502 is named.
TEST_F(ItensEntrada, CostDivergenceHoldsBackTheTitles) {
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
    // The first item's lines match its 100.00; the second has none; the third is a bonus item of 0.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 20503");
    conexao->commit();
    const QString kTitulos = QStringLiteral(
        "Existem os itens (20502) com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos "
        "a pagar!");
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The message has already been shown when EAbort is raised; the exception only keeps the
        // caller from going on to the titles.
        EXPECT_THROW(d.verificaDivergenciaRateioItem(), rtl::EAbort);
        EXPECT_EQ(dialogs.Texts(), QStringList{kTitulos});
        // The check walks over the items, and the cursor has to be back on the first row although
        // the walk ended in an exception.
        EXPECT_EQ(d.Q_Item_Entrada.RecNo(), 1);
        // Distributing the second item clears the note; a cost line on the bonus item makes it diverge.
        Sql("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
            "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (20503, 20502, 1, 20501, 100)");
        // As the item's cost distribution keeps its lines: committed.
        conexao->commit();
        dialogs.ClearCalls();
        // Now the items stand at 60 + 40 = 100, 100 = 100 and 0 with no lines, so none diverges.
        EXPECT_NO_THROW(d.verificaDivergenciaRateioItem());
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        Sql("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
            "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (20504, 20503, 1, 20501, 5)");
        conexao->commit();
        // A line of 5 against an item value of 0 is a divergence too; an item of no value is
        // accepted only while it has no cost lines.
        EXPECT_THROW(d.verificaDivergenciaRateioItem(), rtl::EAbort);
        EXPECT_EQ(dialogs.Texts().last(), QString(kTitulos).replace(QStringLiteral("20502"), QStringLiteral("20503")));
    });
}

}  // namespace

namespace {

// A new item takes its credit switches from the note's category, and its CFOP and ICMS situation
// from the last saved item, so that a user entering similar items need not repeat them. The
// company's country decides whether an IPI situation is filled in at the start.
TEST_F(ItensEntrada, ANewItemStartsFromTheCategoryAndTheLastSavedItem) {
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 0, CREDITA_IPI = 1");
    // Item 20503 has the highest key and so counts as the last saved one. The other two have
    // neither code, so finding 1102 and 040 on the new row shows where they came from.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 1102, CODIGO_SITUACAO_TRIBUTARIA = '040' WHERE "
        "SEQUENCIAL_ITEM_ENTRADA = 20503");
    // An UPDATE on an empty table changes nothing, so the configuration row is created first when
    // the session has none.
    if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0) Sql("INSERT INTO VELDA.CONFIG_VELDA (CODIGO_PAIS_EMPRESA) VALUES (1058)");
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 1058");
    conexao->commit();
    // Returns the raw value and not a number or a text, because a field left null has to be told
    // apart from an empty one.
    auto campo = [](TF_Nota_Entrada_Detalhe_Novo& d, const char* nome) {
        return d.Q_Item_Entrada.FieldByName(QLatin1String(nome))->Value();
    };
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Q_Item_Entrada.Append();
        EXPECT_EQ(campo(d, "CREDITA_ICMS").toInt(), 0);
        EXPECT_EQ(campo(d, "CREDITA_IPI").toInt(), 1);
        EXPECT_EQ(campo(d, "SITUACAO_TRIBUTARIA_PIS").toString(), QStringLiteral("70"));
        EXPECT_EQ(campo(d, "SITUACAO_TRIBUTARIA_COFINS").toString(), QStringLiteral("70"));
        EXPECT_EQ(campo(d, "CODIGO_NATUREZA_OPERACAO").toInt(), 1102);
        EXPECT_EQ(campo(d, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("040"));
        EXPECT_EQ(campo(d, "SEQUENCIAL_NOTA_ENTRADA").toInt(), 20501);
        // The key is already there after Append and does not wait for the post.
        EXPECT_GT(campo(d, "SEQUENCIAL_ITEM_ENTRADA").toInt(), 0);
        EXPECT_EQ(campo(d, "DESCONTO_NOTA").toDouble(), 0);
        EXPECT_TRUE(campo(d, "SITUACAO_TRIBUTARIA_IPI").isNull());
        // The new row was needed for its defaults only; without the cancel it would still be
        // pending when the screen closes.
        d.Q_Item_Entrada.Cancel();
    });
    // Without a category row: ICMS credited, IPI not; a 5860 company starts with IPI CST "003".
    Sql("DELETE VELDA_MAT.CATEGORIA_NOTA_ENTRADA");
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860");
    conexao->commit();
    // The register keeps the configuration it has read. Closing the query makes the next use read
    // it again, with the country just written.
    registro->Q_ConfigVelda.Close();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Q_Item_Entrada.Append();
        EXPECT_EQ(campo(d, "CREDITA_ICMS").toInt(), 1);
        EXPECT_EQ(campo(d, "CREDITA_IPI").toInt(), 0);
        EXPECT_EQ(campo(d, "SITUACAO_TRIBUTARIA_IPI").toString(), QStringLiteral("003"));
        d.Q_Item_Entrada.Cancel();
    });
}

}  // namespace

namespace {

// Fixture of the item save. It makes item 20501 acceptable as it stands, with an active warehouse,
// a registered CFOP and valid tax codes, so that a test has to spoil just the value it is about.
class GravacaoItem : public ItensEntrada {
  protected:
    void SetUp() override {
        ItensEntrada::SetUp();
        Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'CENTRAL', 1)");
        Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'DEPOSITO', 1)");
        Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 20501, 1)");
        // The same material is active in warehouse 1 and deactivated in warehouse 3, so moving an
        // item to warehouse 3 is enough to have its save refused.
        Sql("INSERT INTO VELDA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 20501, 0)");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES (1102, "
            "'COMPRA', 'E')");
        Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 1102");
        conexao->commit();
        // The note is Brazilian: its items carry tax codes the save accepts for that CFOP.
        RegistraCodigosEntrada(*conexao, 1102);
        // kCodigosItemEntrada is a list of assignments for a SET clause. There is no WHERE, so the
        // three items receive the codes that were registered for CFOP 1102.
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET ") + kCodigosItemEntrada);
        // An ICMS situation with substitution.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, SUBSTITUICAO_TRIBUTARIA) VALUES "
            "('60', 1)");
        conexao->commit();
        // The save of an item calls the item screen through this global even though that screen is
        // not open, so the pointer has to be set before the first post.
        F_Nota_Entrada_Detalhe_Item_Novo = &itemTela;
    }
    void TearDown() override {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        // Also lowered here, because a test that is left early may not reach its own reset and
        // would pass the unattended mode on to the next test.
        ImportacaoAutomaticaMultiCTe = false;
        ItensEntrada::TearDown();
    }
    TF_Nota_Entrada_Detalhe_Item_Novo itemTela;
};

// Each case changes a few values of item 20501, posts it, and expects one text or none and a save
// or a refusal. The cases sit close to the limits: a deferral of 100 passes and 100.01 is refused;
// cost lines of 60 + 40 match an item of 100.00 and only warn at 120.00.
TEST_F(GravacaoItem, TheRowChecksInOrder) {
    // With fewer than 48 installments the original value has to be above the base, so 500 against
    // 500 is refused at 47 installments and accepted at 48.
    const QString kCiap = QStringLiteral(
        "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas é menor que "
        "48. Por Favor Verifique!");
    const struct {
        const char* caso;
        const char* sets;  // SET clause of the row's values
        // Passed to the item screen as vOperacaoControlePatrimonial; the two CIAP cases use "T"
        // and the others leave it empty.
        const char* operacao;
        QString texto;
        // Whether the post goes through. A case with a text and true here is a warning: the
        // message appears and the row is saved all the same.
        bool grava;
    } casos[] = {
        {"deferral 100 passes", "ICMS_DIFERIDO=100", "", QString(), true},
        {"deferral above 100", "ICMS_DIFERIDO=100.01", "",
         QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"), false},
        {"deferral below 0", "ICMS_DIFERIDO=-0.01", "",
         QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"),
         false},
        {"CIAP 47 installments", "GERAR_CIAP_BEM=1,NUMERO_PARCELA_CIAP_BEM=47,VALOR_BASE_CIAP_BEM=500,VALOR_ORIGINAL_CIAP_BEM=500",
         "T", kCiap, false},
        {"CIAP 48 installments", "GERAR_CIAP_BEM=1,NUMERO_PARCELA_CIAP_BEM=48,VALOR_BASE_CIAP_BEM=500,VALOR_ORIGINAL_CIAP_BEM=500",
         "T", QString(), true},
        {"customs state EX", "UF_DESEMBARACO=EX", "", QStringLiteral("UF do desembaraço deve ser diferente de EX!"), false},
        {"cost lines equal to the item", "APLICACAO_DIRETA=1", "", QString(), true},
        {"cost lines apart from the item warn", "APLICACAO_DIRETA=1,VALOR_TOTAL=120", "",
         QStringLiteral("O total do rateio custo ( 100,00 ) não confere com o \r\nvalor da nota ( 120,00 ) !"), true},
        {"ST CST without its value", "CODIGO_SITUACAO_TRIBUTARIA=60,BASE_CALCULO_ICMS_ST=100,ALIQUOTA_ICMS_ST=18", "",
         QStringLiteral("Informe Valor ICMS ST "), false},
        {"ST CST complete", "CODIGO_SITUACAO_TRIBUTARIA=60,BASE_CALCULO_ICMS_ST=100,ALIQUOTA_ICMS_ST=18,VALOR_ICMS_ST=18",
         "", QString(), true},
        {"retained ST without format", "VALOR_ICMS_ST=5", "",
         QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório "
                        "Informar o Formato!"),
         false},
        {"format 1 without retained value", "VALOR_ICMS_ST=5,FORMATO_ICMS_ST_RETIDO=1", "",
         QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar "
                        "o valor de ICMS ST!"),
         false},
        {"format 2 without base", "FORMATO_ICMS_ST_RETIDO=2,VALOR_ICMS_ST_RETIDO=3", "",
         QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no "
                        "Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!"),
         false},
        {"format 2 complete", "FORMATO_ICMS_ST_RETIDO=2,VALOR_ICMS_ST_RETIDO=3,BASE_CALCULO_ICMS_ST_RETIDO=20,"
         "ALIQUOTA_ICMS_ST_RETIDO=15", "", QString(), true},
        {"books remarks incomplete", "IMPRIME_OBS_LIVROS=1,IMPRIME_OBS_CST_ICMS_NOTA=000", "",
         QStringLiteral("Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos referente "
                        "ao ICMS da nota do fornecedor!"),
         false},
        {"books remarks complete", "IMPRIME_OBS_LIVROS=1,IMPRIME_OBS_CST_ICMS_NOTA=000,IMPRIME_OBS_ALIQUOTA_ICMS=12,"
         "IMPRIME_OBS_ALIQUOTA_REDUCAO=0,IMPRIME_OBS_BASE_CALCULO_ICMS=100,IMPRIME_OBS_VALOR_ICMS=12", "", QString(), true},
        {"deactivated warehouse", "CODIGO_ALMOXARIFADO=3", "",
         QStringLiteral("Operação não permitida! Almoxarifado 3 desativado para o Material 20501! Verifique o cadastro de "
                        "Materiais!"),
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.ClearCalls();
        // The item screen lives as long as the fixture, so both values are set again for each case
        // and nothing is carried over from the one before.
        itemTela.controle_patrimonial = 1;
        itemTela.vOperacaoControlePatrimonial = QString::fromLatin1(c.operacao);
        Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            data::Query& i = d.Q_Item_Entrada;
            ASSERT_TRUE(i.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 20501));
            i.Edit();
            // The values are separated by commas, so a value cannot contain one itself; decimals
            // are written with a point, as in 100.01.
            for (const QString& par : QString::fromLatin1(c.sets).split(QLatin1Char(','))) {
                const QString nome = par.section(QLatin1Char('='), 0, 0), valor = par.section(QLatin1Char('='), 1);
                bool numero = false;
                const double v = valor.toDouble(&numero);
                // Text that reads as a number goes in as a float, even for a code such as 60.
                // Codes whose leading zeros matter are better written as strings, as
                // TheTaxCodesOfABrazilianItemAreCheckedInOrder does.
                if (numero)
                    i.FieldByName(nome)->SetAsFloat(v);
                else
                    i.FieldByName(nome)->SetAsString(valor);
            }
            bool gravou = true;
            try {
                i.Post();
            } catch (const rtl::EAbort&) {
                gravou = false;
            }
            EXPECT_EQ(gravou, c.grava);
            EXPECT_EQ(dialogs.Texts(), c.texto.isEmpty() ? QStringList() : QStringList{c.texto});
            // Chosen by the beginning of the case's name, so renaming that case would drop these
            // two checks without a failure.
            if (QString::fromLatin1(c.caso).startsWith(QLatin1String("deferral above"))) {
                EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Atenção"));
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            }
            // After this refusal the row stays in edit and the original value is set to 0, so the
            // user has to type it again before the next attempt.
            if (c.texto == kCiap) {
                EXPECT_EQ(i.State(), data::dsEdit);
                EXPECT_DOUBLE_EQ(i.FieldByName(QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"))->AsFloat(), 0);
            }
            // Two steps are needed: Cancel drops an edit that was refused, and CancelUpdates drops
            // a post that is still held in the query. Without both, the next case would start from
            // the values of this one.
            if (i.State() != data::dsBrowse) i.Cancel();
            i.CancelUpdates();
        });
    }
}

// During the automatic import nobody can answer a dialog. The same value that shows a message in
// the "customs state EX" case has to raise an ordinary exception with a general text here, which
// the import can record.
TEST_F(GravacaoItem, AnUnattendedMultiCteSaveRaisesWithoutADialog) {
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& i = d.Q_Item_Entrada;
        ASSERT_TRUE(i.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 20501));
        i.Edit();
        i.FieldByName(QStringLiteral("UF_DESEMBARACO"))->SetAsString(QStringLiteral("EX"));
        ImportacaoAutomaticaMultiCTe = true;
        // The handler for EAbort comes first, so that a silent stop is told apart from the error
        // the import needs to see.
        try {
            i.Post();
            ADD_FAILURE() << "posted";
        } catch (const rtl::EAbort&) {
            ADD_FAILURE() << "silent abort";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Multi CTe importado com inconsistências."));
        }
        // Lowered as soon as the post is over, so that the cancel below runs in the ordinary
        // attended mode again.
        ImportacaoAutomaticaMultiCTe = false;
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        i.Cancel();
    });
}

}  // namespace

namespace {

// The walk posts the items one after the other and has to restore solicita_boletim_ocorrencia even
// when an item stops it halfway. The switch starts at 1, so finding 1 after the exception is the
// point of the test.
TEST_F(GravacaoItem, TheUnitCostWalkGivesBackTheOccurrenceReportSwitch) {
    // A taxed ICMS situation of the first item counts as creditable; the second item's deactivated warehouse stops
    // the walk.
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
        "VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 1)");
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '000', ICMS = 18, VALOR_ICMS_NFE = 18 WHERE "
        "SEQUENCIAL_ITEM_ENTRADA = 20501");
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 3 WHERE SEQUENCIAL_ITEM_ENTRADA = 20502");
    // The fixture has stock rows for material 20501 only. With that material on the three items,
    // the first passes in warehouse 1 and the second is refused in warehouse 3, which stops the
    // walk in the middle.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 20501");
    conexao->commit();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.solicita_boletim_ocorrencia = 1;
        EXPECT_THROW(d.atualizaDadosCustoMedioUnitario(), rtl::EAbort);
        EXPECT_TRUE(dialogs.Texts().join(QLatin1Char('|')).contains(QStringLiteral("Almoxarifado 3 desativado")))
            << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.solicita_boletim_ocorrencia, 1);
        // The refused item is still in edit and the one before it may hold an unsent post, so both
        // are dropped before the screen closes.
        d.Q_Item_Entrada.Cancel();
        d.Q_Item_Entrada.CancelUpdates();
    });
}

}  // namespace

namespace {

// Posts item 20501 with the values the test sets; true when the post went through.
bool PostaItem(TF_Nota_Entrada_Detalhe_Novo& d, const std::function<void(data::Query&)>& valores) {
    data::Query& i = d.Q_Item_Entrada;
    // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_TRUE(i.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 20501));
    i.Edit();
    valores(i);
    // Only EAbort becomes false; other exceptions reach the caller, which the unattended case of
    // AStockingItemNeedsAStockQuantity relies on. After false the row is still in edit, and the
    // caller has to cancel it before the next post.
    try {
        i.Post();
    } catch (const rtl::EAbort&) {
        return false;
    }
    return true;
}

// On saving, the stock quantity is derived from the entry unit, and the COFINS side takes over the
// situation and the base of PIS. The rates are not copied: PIS keeps 1.65 and COFINS 7.6.
TEST_F(GravacaoItem, TheCompletionConvertsTheQuantityAndCopiesPisToCofins) {
    Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES "
        "(20501, 'CX', 12)");
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'COM DIREITO A CREDITO', 'E', 3, 0)");
    conexao->commit();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        auto f = [&d](const char* c) { return d.Q_Item_Entrada.FieldByName(QLatin1String(c)); };
        // A box of twelve: the stock quantity is the converted one.
        ASSERT_TRUE(PostaItem(d, [](data::Query& i) {
            i.FieldByName(QStringLiteral("UNIDADE_ENTRADA"))->SetAsString(QStringLiteral("CX"));
            i.FieldByName(QStringLiteral("QUANTIDADE_UND"))->SetAsFloat(2);
            i.FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->SetAsFloat(2);
            i.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->SetAsString(QStringLiteral("50"));
            i.FieldByName(QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"))->SetAsFloat(1.65);
            i.FieldByName(QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"))->SetAsFloat(7.6);
            i.FieldByName(QStringLiteral("BASE_CALCULO_PIS"))->SetAsFloat(100);
            i.FieldByName(QStringLiteral("BASE_CALCULO_COFINS"))->SetAsFloat(90);
        })) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        // 2 boxes with a factor of 12 give 24.
        EXPECT_DOUBLE_EQ(f("QUANTIDADE")->AsFloat(), 24);
        EXPECT_EQ(f("SITUACAO_TRIBUTARIA_COFINS")->AsString(), QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(f("ALIQUOTA_PIS")->AsFloat(), 1.65);
        EXPECT_DOUBLE_EQ(f("ALIQUOTA_COFINS")->AsFloat(), 7.6);
        // The 90 typed for COFINS is overwritten by the PIS base of 100, so a different COFINS
        // base does not survive the save.
        EXPECT_DOUBLE_EQ(f("BASE_CALCULO_COFINS")->AsFloat(), 100);
        // A unit without conversion keeps the typed quantity.
        ASSERT_TRUE(PostaItem(d, [](data::Query& i) {
            i.FieldByName(QStringLiteral("UNIDADE_ENTRADA"))->SetAsString(QStringLiteral("UN"));
            i.FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->SetAsFloat(7);
        }));
        EXPECT_DOUBLE_EQ(f("QUANTIDADE")->AsFloat(), 7);
        // The item screen recomputed the values on each post.
        EXPECT_EQ(itemTela.Chamadas.filter(QStringLiteral("Valor_Unitario")).size(), 2);
        // The two posts were made for their derived values; dropping them leaves the stored item
        // as the fixture wrote it.
        d.Q_Item_Entrada.CancelUpdates();
    });
}

// Three saves of the same zero quantity: refused with a message when the category stocks, raised
// as an exception when the import runs unattended, and accepted when the category leaves the stock
// alone.
TEST_F(GravacaoItem, AStockingItemNeedsAStockQuantity) {
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A stocking category, an ordinary note.
        d.Estoque = 1;
        EXPECT_FALSE(PostaItem(d, [](data::Query& i) { i.FieldByName(QStringLiteral("QUANTIDADE_UND"))->SetAsFloat(0); }));
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                       "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra "
                                       "ou o fator de conversão(Cadastro do Material) da unidade de medida informada!")});
        d.Q_Item_Entrada.Cancel();
        // Unattended it raises for the Multi CT-e's log.
        ImportacaoAutomaticaMultiCTe = true;
        try {
            // The result is not looked at: a silent abort would return false and reach the failure
            // on the next line just as a successful post would. Only an exception passes.
            PostaItem(d, [](data::Query& i) { i.FieldByName(QStringLiteral("QUANTIDADE_UND"))->SetAsFloat(0); });
            ADD_FAILURE() << "posted";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Multi CTe importado com inconsistências."));
        }
        ImportacaoAutomaticaMultiCTe = false;
        d.Q_Item_Entrada.Cancel();
        // A stock-neutral category saves it.
        d.Estoque = 0;
        // The order and contract switches are lowered together with the stock one, so that their
        // own rules cannot decide the outcome of this post.
        d.obriga_ordem_compra = 0;
        d.contrato_despesa = 0;
        EXPECT_TRUE(PostaItem(d, [](data::Query& i) { i.FieldByName(QStringLiteral("QUANTIDADE_UND"))->SetAsFloat(0); }));
        d.Q_Item_Entrada.CancelUpdates();
    });
}

// When the category points returns at their remittance, the item has to name that note, and 0
// counts as not filled in. Without the switch the reference has no use and is cleared on saving,
// even when it holds a number such as 5.
TEST_F(GravacaoItem, AReturnPointedAtItsRemittanceNeedsTheRemittanceNote) {
    const QString kRemessa = QStringLiteral(
        "Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de Retorno por Nota "
        "de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!");
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.vRealizaApontamentoRetornoNotaRemessa = 1;
        EXPECT_FALSE(PostaItem(d, [](data::Query& i) { i.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(0); }));
        EXPECT_EQ(dialogs.Texts(), QStringList{kRemessa});
        // The refused row stays in edit, so the user can fill in the missing note without typing
        // the rest again.
        EXPECT_EQ(d.Q_Item_Entrada.State(), data::dsEdit);
        d.Q_Item_Entrada.Cancel();
        // Without the switch a remittance typed earlier is dropped.
        d.vRealizaApontamentoRetornoNotaRemessa = 0;
        EXPECT_TRUE(PostaItem(d, [](data::Query& i) { i.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(5); }));
        EXPECT_TRUE(d.Q_Item_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->IsNull());
        d.Q_Item_Entrada.CancelUpdates();
    });
}

// For a direct application the service order quantities of the cost lines are added up and
// compared with the item's quantity. Two lines of 4 give 8, so an item of 10 is refused and one of
// 8 is saved.
TEST_F(GravacaoItem, TheServiceOrderQuantityOfTheCostLinesMustMatchTheItem) {
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1");
    Sql("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET QUANTIDADE_OS_MANUTENCAO = 4");
    conexao->commit();
    // The category's switch is a column of the register's query, so the query is opened again to
    // pick up the new value; the first check inside the screen confirms that it arrived.
    registro->Q_Nota_Entrada.Close();
    registro->Q_Nota_Entrada.Open();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA"))->AsInteger(), 1);
        EXPECT_FALSE(PostaItem(d, [](data::Query& i) {
            i.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->SetAsFloat(1);
            i.FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->SetAsFloat(10);
        }));
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                       "A quantidade ( 8 ) da ordem de serviço na distribuição não confere com a \r\n"
                                       "quantidade do item ( 10 ) ! Por Favor verifique!")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        d.Q_Item_Entrada.Cancel();
        // Clears the refusal, so that the empty list after the next post shows that a matching
        // quantity brings no message at all.
        dialogs.ClearCalls();
        EXPECT_TRUE(PostaItem(d, [](data::Query& i) {
            i.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->SetAsFloat(1);
            i.FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->SetAsFloat(8);
        }));
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // A zero-value item accepts whatever its lines hold, after a warning.
        EXPECT_TRUE(PostaItem(d, [](data::Query& i) {
            i.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->SetAsFloat(1);
            // The cost lines still add up to 100.00 against an item of 0.00. That brings the
            // warning about the apportionment but does not stop the post, and the quantity keeps
            // the 8 of the post before.
            i.FieldByName(QStringLiteral("VALOR_MERCADORIA"))->SetAsFloat(0);
        }));
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                       "O total do rateio custo ( 100,00 ) não confere com o \r\nvalor da nota ( 0,00 ) !")});
        d.Q_Item_Entrada.CancelUpdates();
    });
}

}  // namespace

namespace {

// Two rules depend on each other here. With the occurrence report switch on, the material has to
// be on a report of this note, and the reason of that report then decides whether zero boxes are
// allowed; with the switch off, the category's box count alone requires them.
TEST_F(GravacaoItem, AReturnItemMustBeOnTheNotesOccurrenceReportAndCountItsBoxes) {
    const QString kBoletim = QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! ");
    const QString kCaixasBoletim = QStringLiteral(
        "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da Devolução informado neste "
        "Item do B.O. não estiver configurado como Quebra de Peso! ");
    const QString kCaixas = QStringLiteral("A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!");
    // Used for each post of this test, so the outcomes differ through the switches and the report
    // and not through the item.
    auto caixas = [](data::Query& i) { i.FieldByName(QStringLiteral("QUANTIDADE_CAIXA"))->SetAsFloat(0); };
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // No report of the note holds the material.
        d.solicita_boletim_ocorrencia = 1;
        EXPECT_FALSE(PostaItem(d, caixas));
        EXPECT_EQ(dialogs.Texts(), QStringList{kBoletim});
        d.Q_Item_Entrada.Cancel();
        dialogs.ClearCalls();
        // Without reports, boxes are required when the category counts them.
        d.solicita_boletim_ocorrencia = 0;
        // The same zero boxes now give the general message about the quantity; the longer one,
        // which mentions the reason, belongs to items found on a report.
        d.utilizaQuantidadeCaixa = 1;
        EXPECT_FALSE(PostaItem(d, caixas));
        EXPECT_EQ(dialogs.Texts(), QStringList{kCaixas});
        d.Q_Item_Entrada.Cancel();
        d.Q_Item_Entrada.CancelUpdates();
    });
    // A report of the note for the material's product: a weight loss needs no boxes, another reason does.
    for (const char* s : {
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES "
             "(20601, 20601, 'PARAFUSO 10MM', 20501)",
             "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO) "
             "VALUES (20601, 'QUEBRA DE PESO', 1)",
             "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO) "
             "VALUES (20602, 'AVARIA', 0)",
             "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_MOTIVO_DEVOLUCAO_VENDA, "
             "SEQUENCIAL_NOTA_ENTRADA) VALUES (20601, 20601, 20501)",
             "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
             "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO) VALUES (20601, 20601, 20601)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // The report leads to the item through its product: report 20601 of note 20501 holds product
    // 20601, whose material is 20501. The two runs change the reason only, first the one with
    // QUEBRA_PESO = 1 and then the one with 0.
    for (int motivo : {20601, 20602}) {
        SCOPED_TRACE(motivo);
        Sql(QStringLiteral("UPDATE VELDA_VEN.BOLETIM_OCORRENCIA_DEV SET CODIGO_MOTIVO_DEVOLUCAO_VENDA = %1").arg(motivo));
        conexao->commit();
        dialogs.ClearCalls();
        Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.solicita_boletim_ocorrencia = 1;
            d.utilizaQuantidadeCaixa = 1;
            const bool quebra = motivo == 20601;
            EXPECT_EQ(PostaItem(d, caixas), quebra);
            // The save leaves the reason's setting on the screen, and also sets it back to 0 when
            // the reason is not a weight loss.
            EXPECT_EQ(d.quebraPeso, quebra ? 1 : 0);
            EXPECT_EQ(dialogs.Texts(), quebra ? QStringList() : QStringList{kCaixasBoletim});
            // The row is in edit after the refusal and in browse after the accepted post, so the
            // cancel is made only where there is something to cancel.
            if (d.Q_Item_Entrada.State() != data::dsBrowse) d.Q_Item_Entrada.Cancel();
            d.Q_Item_Entrada.CancelUpdates();
        });
    }
}

// When the CFOP of an item changes and no operation is typed with it, the save fills in the one
// registered for the new CFOP. For 1403 this is STS, the value of OPERACAO_ST_DIEF_SEM, and not
// the STC of the other column.
TEST_F(GravacaoItem, ANewCfopTakesItsStDiefOperation) {
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO, TIPO_NATUREZA, "
        "OPERACAO_ST_DIEF, OPERACAO_ST_DIEF_SEM) VALUES (1403, 'COMPRA ST', 'E', 'DE', 'STC', 'STS')");
    Sql("UPDATE VELDA_MAT.NATUREZA_OPERACAO SET TIPO_NATUREZA = 'DE' WHERE CODIGO_NATUREZA_OPERACAO = 1102");
    // The fixture registers the credit codes for CFOP 1102 only. The item's own base and type of
    // credit are registered for 1403 as well, so that the change of CFOP does not meet a refusal
    // about them.
    Sql("INSERT INTO VELDA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1403, 13)");
    Sql("INSERT INTO VELDA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1403, 101)");
    conexao->commit();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(PostaItem(d, [](data::Query& i) {
            i.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(1403);
        })) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName(QStringLiteral("OPERACAO_ST_DIEF"))->AsString(), QStringLiteral("STS"));
        // An operation typed with the CFOP stays as typed.
        ASSERT_TRUE(PostaItem(d, [](data::Query& i) {
            // Going back to 1102 is again a change of CFOP, yet the typed MAN is kept: the
            // registered operation only fills in what the user did not type.
            i.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(1102);
            i.FieldByName(QStringLiteral("OPERACAO_ST_DIEF"))->SetAsString(QStringLiteral("MAN"));
        }));
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName(QStringLiteral("OPERACAO_ST_DIEF"))->AsString(), QStringLiteral("MAN"));
        d.Q_Item_Entrada.CancelUpdates();
    });
}

}  // namespace

namespace {

// The user types codes and the save looks up the keys. The model code X1 exists under both brands,
// so it has to be searched within the brand: CP is brand 20602, which gives model 20602, while the
// code alone could just as well give 20601.
TEST_F(GravacaoItem, TheAssetKeysComeFromTheirCodes) {
    for (const char* s : {
             "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (20601, 'TR-01', 'TRATOR AGRICOLA')",
             "INSERT INTO VELDA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (20601, 'AG', 'AGRIMAQ')",
             "INSERT INTO VELDA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (20602, 'CP', 'CAMPEIRA')",
             // The same model code under two brands.
             "INSERT INTO VELDA_FIS.MODELO_BEM (ID_MODELO_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM) VALUES (20601, 20601, 'X1')",
             "INSERT INTO VELDA_FIS.MODELO_BEM (ID_MODELO_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM) VALUES (20602, 20602, 'X1')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        auto f = [&d](const char* c) { return d.Q_Item_Entrada.FieldByName(QLatin1String(c)); };
        ASSERT_TRUE(PostaItem(d, [](data::Query& i) {
            i.FieldByName(QStringLiteral("CODIGO_AGREGADO"))->SetAsString(QStringLiteral("TR-01"));
            i.FieldByName(QStringLiteral("CODIGO_MARCA_BEM"))->SetAsString(QStringLiteral("CP"));
            i.FieldByName(QStringLiteral("CODIGO_MODELO_BEM"))->SetAsString(QStringLiteral("X1"));
        })) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f("DESC_AGREGADO")->AsString(), QStringLiteral("TRATOR AGRICOLA"));
        EXPECT_EQ(f("ID_AGREGADO")->AsInteger(), 20601);
        EXPECT_EQ(f("ID_MARCA_BEM")->AsInteger(), 20602);
        EXPECT_EQ(f("ID_MODELO_BEM")->AsInteger(), 20602);
        // No asset: the name is emptied and the key cleared; an unknown brand leaves no key.
        ASSERT_TRUE(PostaItem(d, [](data::Query& i) {
            i.FieldByName(QStringLiteral("CODIGO_AGREGADO"))->Clear();
            i.FieldByName(QStringLiteral("CODIGO_MARCA_BEM"))->SetAsString(QStringLiteral("ZZ"));
        }));
        EXPECT_EQ(f("DESC_AGREGADO")->AsString(), QString());
        EXPECT_TRUE(f("ID_AGREGADO")->IsNull());
        EXPECT_TRUE(f("ID_MARCA_BEM")->IsNull());
        // X1 is still on the row, but without a known brand there is nothing to search it in, so
        // the model key from the first post must be cleared and not kept.
        EXPECT_TRUE(f("ID_MODELO_BEM")->IsNull());
        d.Q_Item_Entrada.CancelUpdates();
    });
}

}  // namespace

namespace {

// The tax codes of an item of a Brazilian note, checked in order when the item screen's entry is saved; each
// refusal shows its own message and stops the save.
TEST_F(GravacaoItem, TheTaxCodesOfABrazilianItemAreCheckedInOrder) {
    // The messages name the CFOP of the row. The fixture's items use 1102, so the number here has
    // to change together with the fixture.
    const QString kBase = QStringLiteral("Base de Crédito não permitido para o CFOP 1102! ");
    const QString kTipo = QStringLiteral("Tipo de Crédito não permitido para o CFOP 1102! ");
    const QString kIcms = QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
    const QString kIpi = QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
    // Codes that exist in the registers but do not suit the item: credit base 14 and type 102 are
    // not tied to CFOP 1102, and IPI 53 and PIS/COFINS 01 are for exits. They bring other messages
    // than codes missing from the registers, such as 49 and 73.
    for (const char* s : {
             "INSERT INTO VELDA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (14, 'ATIVO IMOBILIZADO')",
             "INSERT INTO VELDA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO) VALUES (102, 'NAO TRIBUTADA')",
             "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 1)",
             "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
             "CODIGO_TIPO_TRIBUTACAO) VALUES ('53', 'SAIDA NAO TRIBUTADA', 'S', 2)",
             "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
             "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'TRIBUTAVEL', 'S', 1, 0)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // Where two codes are wrong at once, the case settles the order of the checks: base before
    // type and ICMS before IPI, with the first refusal as the only text. The last case breaks four
    // codes and still saves, because the note is of another country.
    const struct {
        const char* caso;
        const char* sets;     // the row's values, as NAME=value pairs
        // May hold several statements separated by semicolons; a change made here stays for the
        // following cases unless desfaz takes it back in full.
        const char* prepara;  // a change of the registers for this case, undone by desfaz
        const char* desfaz;
        QString texto;
        // Compared only when a text is expected; in the cases without a message the value is a
        // filler.
        ui::TMsgDlgType tipo;
        bool grava;
    } casos[] = {
        {"codes allowed", "", "", "", QString(), ui::mtError, true},
        {"credit base not allowed", "CODIGO_BASE_CREDITO=14", "", "", kBase, ui::mtError, false},
        {"credit type not allowed", "CODIGO_TIPO_CREDITO=102", "", "", kTipo, ui::mtError, false},
        {"no credit type is code 0", "CODIGO_TIPO_CREDITO=", "", "", kTipo, ui::mtError, false},
        {"base before type", "CODIGO_BASE_CREDITO=14,CODIGO_TIPO_CREDITO=102", "", "", kBase, ui::mtError, false},
        {"ICMS situation unknown", "CODIGO_SITUACAO_TRIBUTARIA=041", "", "", kIcms, ui::mtError, false},
        {"taxed ICMS without rate warns and saves", "CODIGO_SITUACAO_TRIBUTARIA=000,ICMS=0", "", "",
         QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"), ui::mtError, true},
        {"ICMS before IPI", "CODIGO_SITUACAO_TRIBUTARIA=041,SITUACAO_TRIBUTARIA_IPI=49", "", "", kIcms, ui::mtError, false},
        {"IPI situation unknown", "SITUACAO_TRIBUTARIA_IPI=49", "", "", kIpi, ui::mtError, false},
        {"IPI situation of exits", "SITUACAO_TRIBUTARIA_IPI=53", "", "",
         QStringLiteral("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"),
         ui::mtError, false},
        {"PIS/COFINS situation unknown", "SITUACAO_TRIBUTARIA_PIS=73", "", "",
         QStringLiteral("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"), ui::mtError, false},
        {"PIS/COFINS situation of exits", "SITUACAO_TRIBUTARIA_PIS=01", "", "",
         QStringLiteral("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor "
                        "verifique!"),
         ui::mtError, false},
        {"natural person with a situation that forbids it", "",
         "UPDATE VELDA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F' WHERE ID_ENTIDADE = 20501;"
         "UPDATE VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET PERMITE_PESSOA_FISICA = 0 WHERE CODIGO_SITUACAO_PIS_COFINS = '98'",
         "UPDATE VELDA_VEN.ENTIDADE SET TIPO_ENTIDADE = NULL WHERE ID_ENTIDADE = 20501;"
         "UPDATE VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET PERMITE_PESSOA_FISICA = 1 WHERE CODIGO_SITUACAO_PIS_COFINS = '98'",
         QStringLiteral("Situação Tributária 98 de Pis/Cofins não permitida para pessoa física!\rVerifique o parâmetro "
                        "\"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação Tributária de Pis/Cofins."),
         ui::mtWarning, false},
        {"a note of another country is not checked",
         "CODIGO_BASE_CREDITO=14,CODIGO_TIPO_CREDITO=102,SITUACAO_TRIBUTARIA_IPI=49,SITUACAO_TRIBUTARIA_PIS=73",
         "UPDATE VELDA_FIS.PAIS SET CODIGO_PAIS = 1058 WHERE ID_PAIS = 1", "UPDATE VELDA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1",
         QString(), ui::mtError, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The split is made at each semicolon, so none may stand inside a value. An empty string
        // gives no statements at all.
        for (const QString& s : QString::fromUtf8(c.prepara).split(QLatin1Char(';'), Qt::SkipEmptyParts)) Sql(s);
        conexao->commit();
        // Opens the note again after the registers have changed, so that the screen does not work
        // with the supplier and country data read for the case before.
        registro->Q_Nota_Entrada.Close();
        registro->Q_Nota_Entrada.Open();
        dialogs.ClearCalls();
        Altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The item screen on the header's row, as it saves its entry.
            itemTela.MainTable = &d.Q_Item_Entrada;
            // The item screen outlives the detail screen of a single case, so it is tied to this
            // query only for the post and released at the end of the steps.
            itemTela.DS_Item.SetDataSet(&d.Q_Item_Entrada);
            const bool gravou = PostaItem(d, [&](data::Query& i) {
                // The values go in as strings, which keeps the leading zeros of 041 and 000. A
                // pair with nothing after the sign clears the field, as in the case where a
                // missing credit type is treated as code 0.
                for (const QString& par : QString::fromLatin1(c.sets).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    const QString nome = par.section(QLatin1Char('='), 0, 0), valor = par.section(QLatin1Char('='), 1);
                    if (valor.isEmpty())
                        i.FieldByName(nome)->Clear();
                    else
                        i.FieldByName(nome)->SetAsString(valor);
                }
            });
            // The taxed situation with a rate of 0 is the case with both a message and a save: it
            // warns and lets the row through, while the other messages in the table stop it.
            EXPECT_EQ(gravou, c.grava);
            EXPECT_EQ(dialogs.Texts(), c.texto.isEmpty() ? QStringList() : QStringList{c.texto});
            if (!c.texto.isEmpty()) { EXPECT_EQ(dialogs.LastMessage()->type, c.tipo); }
            if (c.tipo == ui::mtWarning) { EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("..:: Atenção ::..")); }
            data::Query& i = d.Q_Item_Entrada;
            // The credit base's description follows the check: the allowed code's, cleared for a refused one.
            if (QString::fromLatin1(c.caso) == QLatin1String("codes allowed")) {
                EXPECT_EQ(i.FieldByName(QStringLiteral("DESCRICAO_BASE_CREDITO"))->AsString(),
                          QStringLiteral("OUTRAS OPERACOES COM DIREITO A CREDITO"));
            }
            // A refused base loses its description, so that the row does not show the name of the
            // earlier code beside the new one. The typed code itself stays and the row remains in
            // edit.
            if (c.texto == kBase) {
                EXPECT_TRUE(i.FieldByName(QStringLiteral("DESCRICAO_BASE_CREDITO"))->IsNull());
                EXPECT_EQ(i.State(), data::dsEdit) << "the row keeps what was typed";
            }
            if (i.State() != data::dsBrowse) i.Cancel();
            i.CancelUpdates();
            // Must come before the screen closes: the query belongs to it, and the item screen
            // would otherwise keep pointing at a destroyed one.
            itemTela.DS_Item.SetDataSet(nullptr);
            itemTela.MainTable = nullptr;
        });
        // Runs after the screen has closed and restores the registers, so that the next case
        // starts from a supplier, a situation and a country as the fixture left them.
        for (const QString& s : QString::fromUtf8(c.desfaz).split(QLatin1Char(';'), Qt::SkipEmptyParts)) Sql(s);
        conexao->commit();
    }
}

}  // namespace
