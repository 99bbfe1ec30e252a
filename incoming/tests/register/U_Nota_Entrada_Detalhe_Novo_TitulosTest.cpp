// The payable titles of an incoming note on its "Fin&anceiro" tab: what adding refuses, the carrier's
// freight plan (shares, due dates, numbers, all or nothing) and removing it as a whole.

#include <QDir>
#include <tuple>

#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/DBCtrls.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Drives the incoming note's detail screen through simulated clicks, typing and modal answers, and
// checks the resulting payable titles both in the database and on the form. SetUp commits one
// freight note, key 25601, number 126, with its supplier, carrier plan and user rights. A test
// then changes rows with Sql, commits, registers handlers for the modals it expects and calls
// NaNota, which opens the screen and runs the test's step inside it. A handler must be registered
// before the click that opens its modal. The register form is kept between NaNota calls, so a test
// that changes the note's own row drops it first.
class TitulosEntrada : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The clock reads six days after the note's entry and issue (2024-03-05). Expected dates
        // count from the note, so a date counted from today would differ: 10 days give 2024-03-15
        // from the note but 2024-03-21 from this clock.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // These rows form one chain: supplier, entity and carrier share key 20001 and are joined
        // through ID_ENTIDADE, and the carrier points to the rule that owns the three
        // installments. The entity's CODIGO_CLIENTE, also 20001, is the customer the compensation
        // test bills. FRETE = 1 on the category selects the carrier's plan; tests that want the
        // title editor set it to 0.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', 35)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (20002, '01', 0)",
                 // A freight category whose titles are of species 7, allowed to the user.
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, FRETE, "
                 "SEQUENCIAL_ESPECIE_TITULO) VALUES (20001, 'FRETE', 1, 20002, 'N', 0, 1, 7)",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (7, 'DUP', "
                 "'DUPLICATA')",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (7, 'DEMO')",
                 "INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 7)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ, CODIGO_CLIENTE) VALUES (20001, "
                 "'TRANSPORTES RIO CLARO LTDA', 1, '44555666000343', 20001)",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (20001, 20001, 'TRANSPORTES RIO CLARO LTDA', '44555666000343', 'SP', 'A')",
                 // The carrier's plan: 30 % in 10 days, 30 % in 20, 40 % in 30.
                 "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                 "ID_TRANSP_PARAMETROS_REGRAS) VALUES (20001, 20001, 'TRANSPORTES RIO CLARO LTDA', 20001)",
                 "INSERT INTO VELDA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, "
                 "DIAS_VENCIMENTO) VALUES (20001, 1, 30, 10)",
                 "INSERT INTO VELDA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, "
                 "DIAS_VENCIMENTO) VALUES (20001, 2, 30, 20)",
                 "INSERT INTO VELDA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, "
                 "DIAS_VENCIMENTO) VALUES (20001, 3, 40, 30)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)",
                 "INSERT INTO VELDA.CONFIG_VELDA (VALIDA_SITUACAO_NE_FECHAMENTO, APROVACAO_PAGAMENTO, "
                 "UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (0, 0, 1)",
                 // A withholding with no title of its own.
                 "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) "
                 "VALUES (20, 'INSS RETIDO', 1, 0)",
             })
            Sql(QString::fromUtf8(s));
        // 100.01 does not split evenly into 30, 30 and 40 %, so the expected installments show
        // where the odd cent goes. Entry and issue fall on the same day, so the due dates expected
        // here do not tell which of the two they count from. Most tests rely on this exact total
        // and date.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                           "SERIE, ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, "
                           "SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, TOTAL_PRODUTOS, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                           "VALUES (25601, 1, 126, '1', 'NF', DATE '2024-03-05', DATE '2024-03-05', 20001, 'A', 'M', 1, "
                           "20001, 100.01, 100.01, 0, 20002)"));
        // A rollback reaches back to the last commit, so committing here keeps the seed rows when
        // an add fails and is undone. Tests commit their own rows for the same reason before they
        // open the note.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The current company has to be 1, the company of the note, the parameters and the user's
        // permission seeded above.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        // The global search form is a plain pointer to the object that pesquisa owns, so it is
        // valid just as long as pesquisa is.
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        // The register form goes first, while the search form and the session still exist. The
        // search form's global is cleared before its object is destroyed, so it does not point at
        // freed memory, and the base class ends the session last.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    void Abre() {
        AbreRegistroTodasSituacoes(registro);
    }
    // Opens the note on the detail screen at its financial tab, runs the step and leaves the screen.
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        // The register is opened on first use and then reused by later calls in the same test. Its
        // dataset keeps what it has read, so after changing the note's row directly a test must
        // reset registro to get a fresh one.
        if (!registro) Abre();
        // Number 126 belongs to the fixture's note; tests that need a second note give it 999. A
        // failed ASSERT leaves NaNota but not the test that called it, whose later checks still
        // run.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 126));
        // The handler takes the place of the user while the detail screen is modal, so it must be
        // in place before the click at the end. It holds passo by reference, which works because
        // the click runs it before NaNota returns.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetCusto));
            passo(d);
            // A step may leave the note in edit or insert, for instance after typing a total.
            // Cancelling drops that edit, so the stored note is unchanged for the next case and no
            // half-made change stays in the reused register.
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // The note's titles as "number value due-date" lines, by due date.
    QStringList Titulos() {
        QStringList r;
        // This reads the table, not the grid, so it shows what was really written. The lines go on
        // with issue date, origin and supplier, as in "126-1 30.00 2024-03-15 2024-03-05 M 20001".
        // A title that is tied to the note just by a VENCIMENTOS_NOTA row, like the advances in
        // some tests, does not appear, because the filter is on the title's own note key.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT NUMERO_TITULO, VALOR, DATA_VENCIMENTO, DATA_EMISSAO, ORIGEM, CODIGO_FORNECEDOR "
                                       "FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 25601 "
                                       "ORDER BY DATA_VENCIMENTO"));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(q.Fields(0)->AsString(), QString::number(q.Fields(1)->AsFloat(), 'f', 2),
                          q.Fields(2)->AsDateTime().date().toString(Qt::ISODate),
                          q.Fields(3)->AsDateTime().date().toString(Qt::ISODate), q.Fields(4)->AsString(),
                          q.Fields(5)->AsString());
        return r;
    }
    // With no dialog shown yet the result is an empty text, so comparing it with an expected
    // message fails cleanly instead of reading through a null pointer.
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    // Without CORVANA_TEST_OUTPUT this returns at once, which skips the layout check as well as
    // the picture. Tests may therefore call it freely, but a layout problem shows up just in runs
    // that set the variable.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }

    // Declared before registro, so that even without TearDown the register form would be destroyed
    // first and the search form after it.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// The first installments are rounded to the cent and the last takes what remains. For 100.01, 30 %
// is 30.003, so 30.00 twice, and the last gets 100.01 - 60.00 = 40.01, where 40 % alone would give
// 40.00. With 1.50 withheld the base is 98.51: 29.55 twice, then 39.41. The due dates are 10, 20
// and 30 days after 2024-03-05.
TEST_F(TitulosEntrada, TheCarriersPlanSplitsWhatIsLeftAfterTheWithholdingOnce) {
    // One amount withheld at source and the lines Titulos must then return, in due-date order.
    struct Caso {
        double retido;
        QStringList titulos;
    };
    const std::vector<Caso> casos{
        {0, {"126-1 30.00 2024-03-15 2024-03-05 M 20001", "126-2 30.00 2024-03-25 2024-03-05 M 20001",
             "126-3 40.01 2024-04-04 2024-03-05 M 20001"}},
        // 1,50 withheld: the shares split 98,51.
        {1.50, {"126-1 29.55 2024-03-15 2024-03-05 M 20001", "126-2 29.55 2024-03-25 2024-03-05 M 20001",
                "126-3 39.41 2024-04-04 2024-03-05 M 20001"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.retido);
        // Both cases work on the same note, so the titles and the withholding of the previous case
        // have to go first; titles left behind would count as already paid.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR"));
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA"));
        // With zero withheld no tax row is written at all, so the first case covers a note without
        // any withholding rather than one with a withholding of zero.
        if (c.retido > 0)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO, ORIGEM) VALUES (25601, 25601, 20, %1, 'M')")
                    .arg(c.retido));
        conexao->commit();
        // The package state keeps a list of calls to the cost routine. Emptying it for each case
        // makes the count of three after the click belong to that case alone.
        conexao->packageState(hostdb::routines::kGeraCustoTituloPagarChamadas) = QVariantList();
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_TRUE(d.b_add_vencimento->Enabled());
            EXPECT_TRUE(UserClick(*d.b_add_vencimento));
            // A freight plan needs no input: the three titles are created without the editor, a
            // question or a notice.
            EXPECT_EQ(dialogs.Texts().join(QLatin1Char('|')), QString()) << "nothing is asked or said";
            EXPECT_EQ(Titulos(), c.titulos);
            // The screen's own dataset must hold the new titles too, which shows that it was
            // refreshed after the insert and not just that the table was written.
            EXPECT_EQ(d.Q_Titulo_Pagar.RecordCount(), 3);
            // The footer sums the installments on the grid and so checks that the cents add up:
            // 29.55 + 29.55 + 39.41 = 98.51, shown with a decimal comma.
            EXPECT_EQ(d.view_Titulo_Pagar->FooterText(d.view_Titulo_Pagar->GetColumnByFieldName(QStringLiteral("VALOR_TITULO"))),
                      c.retido > 0 ? QStringLiteral("98,51") : QStringLiteral("100,01"));
            if (c.retido == 0) Renderiza(d, QStringLiteral("nota_entrada_titulos_frete.png"));
        });
        // The cost routine runs once for each installment, not once for the whole plan.
        EXPECT_EQ(conexao->packageState(hostdb::routines::kGeraCustoTituloPagarChamadas).toList().size(), 3);
    }
}

// In SQL a comparison of NULL with 'A' is neither true nor false, so a condition that looks for
// approvals different from 'A' does not select a new title. Both criteria must therefore leave the
// column NULL on all three installments.
TEST_F(TitulosEntrada, TheInstallmentApprovalLeavesANewTitlesEmptyApprovalAsItIs) {
    // The block only changes an approval that compares as different from "A"; a new title has none.
    for (const char* criterio : {"S", "T"}) {
        SCOPED_TRACE(criterio);
        // The three titles of the previous criterion must go, or they would cover the note's total
        // and the next add would create nothing.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR"));
        Sql(QStringLiteral("UPDATE VELDA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = '%1'").arg(QLatin1String(criterio)));
        conexao->commit();
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) { UserClick(*d.b_add_vencimento); });
        // This count guards the next check: together they show that three titles exist and that
        // all three lack an approval.
        EXPECT_EQ(Titulos().size(), 3);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 25601 "
                                       "AND SITUACAO_APROVACAO IS NULL")).toInt(),
                  3);
    }
}

// The plan is written as a unit and removed as a unit. In the first half the second installment
// hits a duplicate key, and the first, already written by then, has to disappear with it. In the
// second half the key is free, three titles are created, and deleting the middle one deletes the
// three.
TEST_F(TitulosEntrada, AFailingInstallmentLeavesNoTitleAndRemovingOneRemovesThePlan) {
    // Another note's title holds the key the second installment gets.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR) VALUES (2, 1, 5)"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserClick(*d.b_add_vencimento);
        // The message is checked for null before its type is read. This ASSERT leaves just the
        // step, so NaNota still closes the screen.
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError) << Ultima().toStdString();
        EXPECT_TRUE(Titulos().isEmpty());
        // The one title left is the row inserted by hand to occupy the key. The undo must reach
        // the plan's rows and not that one.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR")).toInt(), 1);
    });
    // Removing the row that occupied the key lets the same note go through the same add again,
    // this time to the end.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserClick(*d.b_add_vencimento);
        ASSERT_EQ(Titulos().size(), 3);
        // The cursor is moved to the second of the three rows, so the deletion starts from neither
        // the first nor the last installment.
        d.Q_Titulo_Pagar.First();
        d.Q_Titulo_Pagar.Next();
        EXPECT_TRUE(d.b_exclui_vencimento->Enabled());
        EXPECT_TRUE(UserClick(*d.b_exclui_vencimento));
        // Both the table and the screen's dataset must be empty; the dataset alone could be stale
        // after a deletion that reaches rows other than the current one.
        EXPECT_TRUE(Titulos().isEmpty());
        EXPECT_TRUE(d.Q_Titulo_Pagar.IsEmpty());
    });
}

// Adding can stop in two ways: with a warning, or silently when there is simply nothing left to
// bill. An empty mensagem in a case stands for the silent one. No title may be tied to the note in
// either.
TEST_F(TitulosEntrada, AddingRefusesOrSaysNothingAsTheNoteStands) {
    // A case is a name for the trace, the statements that bring the note into its state, and the
    // warning expected, empty if nothing may be said.
    struct Caso {
        const char* nome;
        std::vector<const char*> sql;
        QString mensagem;
    };
    // What counts against the total is the amount applied to the note, not the advance's own
    // value. The advance is worth 150 in two cases: with 100.02 applied it exceeds the total of
    // 100.01 and draws a warning, with 100.01 it covers the note exactly and the add ends in
    // silence. A withholding of 100.01 likewise leaves a balance of zero.
    const std::vector<Caso> casos{
        {"total zero", {"UPDATE VELDA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0, TOTAL_PRODUTOS = 0"},
         QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!")},
        {"above the total",
         {"INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, ORIGEM) VALUES (900, 1, 150, 'A')",
          "INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
          "VALOR_PAGO) VALUES (900, 25601, 900, 100.02)"},
         QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da "
                        "nota!")},
        {"covered",
         {"INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, ORIGEM) VALUES (900, 1, 150, 'A')",
          "INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
          "VALOR_PAGO) VALUES (900, 25601, 900, 100.01)"},
         QString()},
        {"withheld the whole balance",
         {"INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
          "CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO, ORIGEM) VALUES (25601, 25601, 20, 100.01, 'M')"},
         QString()},
        {"species not allowed", {"DELETE FROM VELDA_FIN.ESPECIE_TITULO_USUARIO"},
         QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* s : c.sql) Sql(QString::fromUtf8(s));
        conexao->commit();
        // One case changes the totals in the note's own row. Dropping the register makes NaNota
        // open a new one, which reads the row as it now stands.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        // The list of dialogs grows through the loop, so the silent cases compare its length with
        // this value instead of expecting an empty list.
        const auto antes = dialogs.Texts().size();
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) { UserClick(*d.b_add_vencimento); });
        EXPECT_TRUE(Titulos().isEmpty()) << Titulos().join(QLatin1Char(';')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 25601"))
                      .toInt(),
                  0);
        // For a silent case Ultima may still hold the warning of an earlier case, so the number of
        // messages is checked and not the last text.
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs.Texts().size(), antes) << Ultima().toStdString();
        } else {
            EXPECT_EQ(Ultima(), c.mensagem);
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        }
        // Back to the plain note.
        for (const char* s : {"DELETE FROM VELDA_MAT.VENCIMENTOS_NOTA", "DELETE FROM VELDA_FIN.TITULO_PAGAR",
                              "DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA",
                              "UPDATE VELDA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100.01, TOTAL_PRODUTOS = 100.01, "
                              "CODIGO_FORNECEDOR = 20001, CODIGO_CLIENTE = NULL"})
            Sql(QString::fromUtf8(s));
        // One case has already removed the permission and the others have not. Deleting before
        // inserting leaves exactly one row in both situations.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.ESPECIE_TITULO_USUARIO"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (7, 'DEMO')"));
        conexao->commit();
    }
}

// With FRETE = 0 the carrier's plan is not used and the add opens the title editor instead. The
// editor starts on an unsaved insert filled from the note, so leaving it without saving must write
// nothing.
TEST_F(TitulosEntrada, WithoutAPlanTheEditorProposesWhatIsLeftAndACancelledOneLeavesNoTitle) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                       "CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO, ORIGEM) VALUES (25601, 25601, 20, 1.50, 'M')"));
    conexao->commit();
    // The expectations inside the handler count for nothing if the editor does not open, so the
    // flag is checked at the end.
    bool abriu = false;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        abriu = true;
        data::Query& t = *e.MainTable;
        // The dataset is in insert, so no row exists yet. With the automatic insert of a later
        // test the same editor opens in edit on a row already written.
        EXPECT_EQ(t.State(), data::dsInsert);
        auto campo = [&t](const char* n) { return t.FieldByName(QLatin1String(n)); };
        // The proposal is the balance after the withholding: 100.01 - 1.50 = 98.51. The number is
        // the note's number with the sequence of the title, here 126-1.
        EXPECT_DOUBLE_EQ(campo("VALOR")->AsFloat(), 98.51);
        EXPECT_EQ(campo("NUMERO_TITULO")->AsString(), QStringLiteral("126-1"));
        EXPECT_EQ(campo("ORIGEM")->AsString(), QStringLiteral("M"));
        EXPECT_EQ(campo("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), 7);
        EXPECT_EQ(campo("CODIGO_FORNECEDOR")->AsInteger(), 20001);
        EXPECT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 25601);
        EXPECT_EQ(campo("NUMERO_TITULO_BANCO")->AsString(), QStringLiteral("."));
        EXPECT_EQ(campo("DATA_EMISSAO")->AsDateTime().date(), QDate(2024, 3, 5));
        // No proposal: the user types the due dates.
        EXPECT_TRUE(campo("DATA_VENCIMENTO")->IsNull());
        // Opened from the note, the editor handles this one title: starting another from inside it
        // and changing the origin are both closed off.
        EXPECT_FALSE(e.B_Novo->Visible());
        EXPECT_FALSE(e.RG_Origem->Enabled());
        Renderiza(e, QStringLiteral("nota_entrada_titulo_editor.png"));
        // The user leaves without saving.
        dialogs.Answer(ui::mrNo);
        return int(ui::mrCancel);
    });
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserClick(*d.b_add_vencimento);
        // The question comes from the editor, which sees the proposed values as unsaved changes.
        // The handler queued mrNo for it, so the insert is dropped.
        EXPECT_EQ(Ultima(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(d.flag, QStringLiteral("Adiciona"));
        // No due date was proposed, so the marker stays empty. In the test with the order's
        // schedule the same add sets it to "S".
        EXPECT_TRUE(d.InsereDataVencimentoTitulo.isEmpty());
        EXPECT_TRUE(d.Q_Titulo_Pagar.IsEmpty());
    });
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(Titulos().isEmpty());
}

// The note's total typed on the header and what its titles already pay are taken as the decimals they
// stand for: the editor proposes 918 + 64,18 as 982,18 and 100,3 - 30,1 as 70,2, and a note that titles
// of 918,00 and 64,18 already pay in full counts as paid (no order advance is linked to it).
TEST_F(TitulosEntrada, TheTypedTotalAndWhatIsPaidAreTakenAsTheirDecimals) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0"));
    // The amounts in produtos and ipi are typed as the user would type them, with a decimal comma.
    // The values in pagos become titles already paying the note, adiantamento adds a settled order
    // advance not yet linked, and editor tells whether a balance remains for which the editor must
    // open with proposto.
    const struct {
        const char* caso;
        const char* produtos;
        const char* ipi;
        std::vector<double> pagos;
        bool adiantamento;
        bool editor;
        double proposto;
    } casos[] = {
        {"918,00 + 64,18, nothing paid", "918", "64,18", {}, false, true, 982.18},
        {"100,3 with 30,1 paid", "100,3", "0", {30.1}, false, true, 70.2},
        {"918,00 + 64,18 paid by 918,00 and 64,18, an order's advance open", "918", "64,18", {918, 64.18}, true,
         false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Titles, payments and deliveries of the previous case all enter the balance or the search
        // for advances, so the three tables are emptied. The last case's rows are left in place on
        // purpose of the block after the loop, which works on them.
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.VENCIMENTOS_NOTA"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR"));
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE"));
        // The advance is reached through the order: the delivery row ties order 2024/15 to the
        // note, and the title carries the same year and number. Its note key is left out, hence
        // NULL, which later shows whether it was linked.
        if (c.adiantamento) {
            // Advance 88 of order 2024/15, delivered on the note, settled and not yet linked to it.
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                               "VALOR, CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM, DATA_BAIXA, ANO_ORDEM_COMPRA, "
                               "NUMERO_ORDEM_COMPRA) VALUES (27888, 1, '88', 918, 20001, DATE '2024-03-01', DATE "
                               "'2024-03-01', 'A', DATE '2024-03-02', 2024, 15)"));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, "
                               "SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (27801, 25601, 2024, 15)"));
        }
        // One counter serves as key and number of the title and as key of its payment row, so the
        // pairs stay distinct: 27900 for 918 and 27901 for 64.18.
        int chave = 27900;
        for (double pago : c.pagos) {
            // A paid amount needs two rows, the title tied to the note and the VENCIMENTOS_NOTA
            // row that says how much of it applies to the note.
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                               "VALOR, CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM) "
                               "VALUES (%1, 1, '%1', %2, 20001, 25601, DATE '2024-03-05', DATE '2024-04-05', 'M')")
                    .arg(chave)
                    .arg(pago));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, "
                               "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (%1, 25601, %1, %2)")
                    .arg(chave)
                    .arg(pago));
            ++chave;
        }
        conexao->commit();
        bool abriu = false;
        double proposto = 0;
        // The handler is registered where an editor is expected. In the last case the note is
        // fully paid, and the check on abriu requires that no editor was opened through this
        // case's handler.
        if (c.editor) dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            abriu = true;
            proposto = static_cast<TF_Titulo_Pagar_Detalhe&>(f).MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat();
            // The user leaves without saving.
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        // The check on the advance's message looks through all recorded dialogs, so those of
        // earlier cases are cleared first.
        dialogs.ClearCalls();
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Select all and Backspace empty the field before typing; otherwise the new digits
            // would join the stored total. The amounts are typed and not saved, so the add has to
            // work from the header as edited on the screen and not from the stored 100.01.
            for (const auto& [edit, texto] : {std::pair{d.DBEdit7, c.produtos}, std::pair{d.DBEdit27, c.ipi}}) {
                UserFocus(*edit);
                PressKey(*edit, Qt::Key_A, Qt::ControlModifier);
                PressKey(*edit, Qt::Key_Backspace);
                UserType(*edit, QString::fromUtf8(texto));
            }
            UserClick(*d.b_add_vencimento);
        });
        EXPECT_EQ(abriu, c.editor);
        // The comparison is exact and has no tolerance, because the last binary digit is the point
        // here: a proposal of 982.1800000000001 would pass EXPECT_DOUBLE_EQ but fails against
        // 982.18.
        if (c.editor) { EXPECT_EQ(proposto, c.proposto); }
        for (const QString& t : dialogs.Texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("Atenção! Adiantamento"))) << t.toStdString();
        // Title 27888 still has no note, so the paid note did not draw in the order's advance.
        if (c.adiantamento) {
            EXPECT_TRUE(Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_FIN.TITULO_PAGAR WHERE "
                                             "SEQUENCIAL_TITULO_PAGAR = 27888")).isNull());
        }
        // An answer that no question used up would be given to the first question of the next
        // case, so leftovers are dropped here.
        dialogs.DiscardAnswers();
    }
    // The title action hands the order advances a total summed in binary (982.1800000000001): what the
    // note's titles pay (918,00 + 64,18) still covers it.
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The advances form is created directly and not shown, so its linking method can be called
        // with an exact total, without the rounding or typing of the screen in between.
        TF_Nota_Entrada_Detalhe_Titulo_Adiantamento adiantamentos(&d, d);
        adiantamentos.AbreAdiantamentos(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("CGC_FORNECEDOR"))->Value(), 1);
        // An open advance must be on the list. With an empty list the silence checked next would
        // prove nothing.
        ASSERT_FALSE(adiantamentos.Q_Titulo_Adiantamento.IsEmpty());
        dialogs.ClearCalls();
        // In doubles 918 + 64.18 comes out slightly above 982.18, the sum of the titles paid.
        // Compared bit by bit the note would seem to owe a fraction of a cent, and the advance
        // would be linked to a note already settled.
        adiantamentos.IncluiAdiantamentosOrdemCompra(918 + 64.18, 25601);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_FIN.TITULO_PAGAR WHERE "
                                         "SEQUENCIAL_TITULO_PAGAR = 27888")).isNull());
        // One cent more than is paid: the order's advance is linked.
        adiantamentos.IncluiAdiantamentosOrdemCompra(982.19, 25601);
        // The compensated value is 0,00 because this advance has no VENCIMENTOS_NOTA row for the
        // note. Where such a row holds 50, in the test of settled advances, the same message says
        // 50,00.
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Atenção! Adiantamento gerado a partir da Ordem de Compra 2024/15 incluído "
                                             "automaticamente.\rTítulo: 88 Valor Compensado: 0,00")});
        EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_FIN.TITULO_PAGAR WHERE "
                                       "SEQUENCIAL_TITULO_PAGAR = 27888")).toInt(), 25601);
    });
}

// With INSERE_TITULO_AUTOMATICO_NF the order is reversed: the title is written first and the
// editor then changes it. Leaving the editor without saving must therefore delete a real row,
// where the ordinary add merely drops an insert.
TEST_F(TitulosEntrada, WithTheAutomaticInsertTheTitleIsWrittenFirstAndACancelledEditorRemovesIt) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0"));
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET INSERE_TITULO_AUTOMATICO_NF = 1"));
    conexao->commit();
    // grava tells whether the user saves in the editor, and titulos holds the lines expected
    // afterwards, none when the editor is left.
    struct Caso {
        const char* nome;
        bool grava;
        QStringList titulos;
    };
    for (const Caso& c : {Caso{"cancelled", false, {}},
                          Caso{"saved", true, {QStringLiteral("126-1 100.01 2024-03-05 2024-03-05 M 20001")}}}) {
        SCOPED_TRACE(c.nome);
        bool abriu = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            abriu = true;
            // Already written while the editor is open.
            EXPECT_EQ(Titulos().size(), 1);
            // Edit, not insert, because the row is already in the table.
            EXPECT_EQ(e.MainTable->State(), data::dsEdit);
            if (c.grava) {
                // Both due dates are filled before saving, the current one and the original. The
                // date typed, 2024-03-05, is the one expected back in the saved title.
                e.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime()));
                e.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))
                    ->SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime()));
                UserClick(*e.B_Grava);
            } else {
                // The editor cleared the proposed due dates; the clerk leaves without saving.
                dialogs.Answer(ui::mrNo);
            }
            // The handler returns mrCancel in the saved case too, and the title still has to stay.
            // What decides is whether the editor saved, not the modal result.
            return int(ui::mrCancel);
        });
        const auto antes = dialogs.Texts().size();
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            UserClick(*d.b_add_vencimento);
            // Checked on the open screen: after a cancelled editor the removed title must be gone
            // from the dataset as well as from the table.
            EXPECT_EQ(d.Q_Titulo_Pagar.RecordCount(), c.titulos.size());
        });
        EXPECT_TRUE(abriu);
        EXPECT_EQ(Titulos(), c.titulos);
        // Only the editor's own question when left unsaved; the removal asks nothing.
        EXPECT_EQ(dialogs.Texts().size(), antes + (c.grava ? 0 : 1)) << Ultima().toStdString();
        if (!c.grava) { EXPECT_EQ(Ultima(), QStringLiteral("Dados alterados. Deseja gravar o registro?")); }
        // The saved title covers the whole 100.01. A case added after it would find nothing left
        // to bill unless the title is removed here.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR"));
        conexao->commit();
    }
}

// The automatic title gets one cost line whose value comes from the order, not from the note:
// order total times quotation. With 40.00 at 1.5 that is 60.00, while a missing or zero quotation
// leaves 40.00. The line needs the cost system started by the entry date, a cost object on the
// company and a commitment on the order; without any one of them nothing is booked.
TEST_F(TitulosEntrada, TheAutomaticTitleIsBookedToTheCompanysCostObjectInTheOrdersShare) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0"));
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET INSERE_TITULO_AUTOMATICO_NF = 1"));
    // Order 2024/15 of 40.00 in index 3 under commitment 27850, delivered by the note of 100.01.
    for (const char* s : {
             "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "CODIGO_EMPENHO, VALOR_TOTAL, CODIGO_INDICE) VALUES (2024, 15, 1, 20001, 27850, 40, 3)",
             "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
             "NUMERO_ORDEM_COMPRA) VALUES (27850, 25601, 2024, 15)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // The fields marked SQL are pasted into statements as they stand, so "NULL" means an SQL null
    // and dates carry their DATE keyword.
    struct Caso {
        const char* nome;
        const char* inicio;    // the cost system's start, SQL
        const char* objeto;    // the company's cost object, SQL
        const char* empenho;   // the order's commitment, SQL
        const char* cotacao;   // index 3's quotation on the issue date, SQL; null: none
        QStringList linhas;    // "object commitment value"
        bool grava = true;     // the editor saves; otherwise the clerk leaves it unsaved
    };
    // The first key is the company's cost object, the second the order's commitment, in the order
    // in which the handler builds its lines.
    const QString base = QStringLiteral("27851 27850 ");
    // The two start dates around the entry of 2024-03-05 fix the limit: a start on 6 March books
    // nothing, a start on 5 March already books the line. The start day itself is included.
    for (const Caso& c : {
             Caso{"no cost system", "NULL", "27851", "27850", "NULL", {}},
             Caso{"entered before the start", "DATE '2024-03-06'", "27851", "27850", "NULL", {}},
             Caso{"entered on the start, no quotation", "DATE '2024-03-05'", "27851", "27850", "NULL", {base + "40.00"}},
             Caso{"quotation 1.5", "DATE '2024-03-01'", "27851", "27850", "1.5", {base + "60.00"}},
             Caso{"quotation 0", "DATE '2024-03-01'", "27851", "27850", "0", {base + "40.00"}},
             Caso{"editor left unsaved", "DATE '2024-03-01'", "27851", "27850", "NULL", {base + "40.00"}, false},
             Caso{"company without cost object", "DATE '2024-03-01'", "NULL", "27850", "NULL", {}},
             Caso{"order without commitment", "DATE '2024-03-01'", "27851", "NULL", "NULL", {}},
         }) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET DATA_SISTEMA_CUSTO_NE = %1").arg(QLatin1String(c.inicio)));
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET CODIGO_OBJETO_CUSTO = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(c.objeto)));
        Sql(QStringLiteral("UPDATE VELDA_MAT.ORDEM_COMPRA SET CODIGO_EMPENHO = %1").arg(QLatin1String(c.empenho)));
        // The wrapper makes this a comparison of text; two plain character pointers would be
        // compared by address. The quotation is dated 1 March, four days before the issue, and
        // still has to apply to it.
        if (QByteArray(c.cotacao) != "NULL")
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, DATE '2024-03-01', %1)")
                    .arg(QLatin1String(c.cotacao)));
        // The note is wholly distributed, so that its due dates may be added.
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO"));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_EMPENHO, VALOR, ORIGEM) SELECT 25601, 25601, 27850, VALOR_TOTAL, 'M' "
                           "FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 25601"));
        conexao->commit();
        // The handler fills this list while the editor is open, and it is compared after the
        // screen has closed. If the editor did not open, the cases that expect a line would fail
        // on an empty list.
        QStringList noEditor;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // The line is there while the editor is open.
            data::Query q(&Data_Base());
            // The cost line is found through the title's note key, so a line booked to some other
            // title would not be counted.
            q.SQL().SetText(QStringLiteral("SELECT C.CODIGO_OBJETO_CUSTO, C.CODIGO_EMPENHO, C.VALOR FROM VELDA_FIN.CUSTO_TITULO_PAGAR C "
                                           "JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR "
                                           "WHERE T.SEQUENCIAL_NOTA_ENTRADA = 25601"));
            q.Open();
            for (; !q.Eof(); q.Next())
                noEditor << QStringLiteral("%1 %2 %3").arg(q.Fields(0)->AsString(), q.Fields(1)->AsString(),
                                                           QString::number(q.Fields(2)->AsFloat(), 'f', 2));
            if (!c.grava) {
                dialogs.Answer(ui::mrNo);
                return int(ui::mrCancel);
            }
            e.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime()));
            e.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))
                ->SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime()));
            UserClick(*e.B_Grava);
            return int(ui::mrCancel);
        });
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) { UserClick(*d.b_add_vencimento); });
        EXPECT_EQ(noEditor, c.linhas);
        // The count has no filter. After an unsaved editor the cost line must disappear together
        // with its title, leaving no line without one; after a save it stays.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CUSTO_TITULO_PAGAR")).toInt(),
                  c.grava ? c.linhas.size() : 0);
        // The lines are cleared along with their titles, and the quotation too: the 1.5 of one
        // case would otherwise still be there beside the 0 of the next.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CUSTO_TITULO_PAGAR"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.COTACAO_INDICE"));
        conexao->commit();
    }
}

// The proposal is the later of two dates, both counted from 2024-03-05: the days of the schedule's
// first payment form and the minimum number of days. 30 days give 4 April, which stands against a
// minimum of 0; a minimum of 40 gives 14 April and wins. The form's days count, not the stored due
// date of 10 April.
TEST_F(TitulosEntrada, TheOrdersScheduleProposesTheDueDateUnlessTheMinimumIsLater) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0"));
    // Order 2024/15 of process 2024/7: dues in a 30-day and a 60-day form; the first due comes first.
    for (const char* s : {
             "INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "ANO_PROCESSO, NUMERO_PROCESSO) VALUES (2024, 15, 1, 20001, 2024, 7)",
             "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
             "NUMERO_ORDEM_COMPRA) VALUES (27801, 25601, 2024, 15)",
             "INSERT INTO VELDA_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (27801, '30 DIAS', 30)",
             "INSERT INTO VELDA_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (27802, '60 DIAS', 60)",
             "INSERT INTO VELDA_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, CODIGO_FORNECEDOR, ANO_PROCESSO, NUMERO_PROCESSO, "
             "ID_FORMA_PAGAMENTO, DATA_VENCIMENTO) VALUES (27802, 20001, 2024, 7, 27802, DATE '2024-05-10')",
             "INSERT INTO VELDA_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, CODIGO_FORNECEDOR, ANO_PROCESSO, NUMERO_PROCESSO, "
             "ID_FORMA_PAGAMENTO, DATA_VENCIMENTO) VALUES (27801, 20001, 2024, 7, 27801, DATE '2024-04-10')",
             "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (1, 0)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // comPrograma tells whether the order's payment schedule still exists in the case.
    struct Caso {
        int diasMinimo;
        bool comPrograma;
        QDate vencimento;
    };
    for (const Caso& c : {Caso{0, true, QDate(2024, 4, 4)}, Caso{40, true, QDate(2024, 4, 14)},
                          // Without a schedule the minimum days from the issue are the proposal.
                          Caso{10, false, QDate(2024, 3, 15)}}) {
        SCOPED_TRACE(c.diasMinimo);
        Sql(QStringLiteral("UPDATE VELDA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = %1").arg(c.diasMinimo));
        // The schedule is deleted and not put back, so a case without one has to come after those
        // that need it.
        if (!c.comPrograma) Sql(QStringLiteral("DELETE FROM VELDA_MAT.PAGAMENTO_COMPRA"));
        conexao->commit();
        // An invalid date to start with, so the comparison at the end fails if the editor does not
        // open.
        QDate proposto;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            proposto = e.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date();
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            UserClick(*d.b_add_vencimento);
            // "S" marks that a due date was proposed, the counterpart of the empty marker in the
            // test without a plan or schedule.
            EXPECT_EQ(d.InsereDataVencimentoTitulo, QStringLiteral("S"));
        });
        EXPECT_EQ(proposto, c.vencimento);
    }
}

// Three titles on one note take three paths: the typed one is deleted, the advance loses its link
// to the note, and the one from a withheld tax cannot be deleted from this screen. The step works
// through them in one opening, so the record count falls from 3 to 2 to 1.
TEST_F(TitulosEntrada, ATypedTitleGoesThroughThePayablesDeletionAnAdvanceIsOnlyUnlinkedAWithheldOneStays) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0"));
    // The markers stand for key, number, value, due date, origin and tax row. The first three are
    // filled one by one; the last call fills the remaining three together.
    const char* titulo =
        "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, CODIGO_FORNECEDOR, "
        "DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, USUARIO_CRIACAO, SEQUENCIAL_ESPECIE_TITULO, "
        "CODIGO_INDICE, SEQUENCIAL_TRIBUTACAO_ENTRADA, CODIGO_EMPRESA_LOCAL) VALUES (%1, 1, '%2', %3, 20001, DATE '2024-03-05', "
        "DATE '%4', '%5', "
        "25601, 'DEMO', 7, 1, %6, 1)";
    // Title 700 has origin M and no tax row, 701 is the advance with origin A, and 702 has origin
    // M but points to tax row 25601. That reference is what sets 702 apart from 700.
    Sql(QString::fromUtf8(titulo).arg(700).arg(QStringLiteral("126-1")).arg(40).arg(QStringLiteral("2024-03-20"),
                                                                                      QStringLiteral("M"), QStringLiteral("NULL")));
    Sql(QString::fromUtf8(titulo).arg(701).arg(QStringLiteral("AD-1")).arg(100).arg(QStringLiteral("2024-03-25"),
                                                                                     QStringLiteral("A"), QStringLiteral("NULL")));
    Sql(QString::fromUtf8(titulo).arg(702).arg(QStringLiteral("126-2")).arg(2).arg(QStringLiteral("2024-03-30"),
                                                                                   QStringLiteral("M"), QStringLiteral("25601")));
    // Just 30 of the advance's 100 applies to the note. The grid must show 30,00 for it, not the
    // title's own value.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, "
                       "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (701, 25601, 701, 30)"));
    conexao->commit();
    // Cleared so that the single call found after the deletion is the one the deletion made.
    conexao->packageState(hostdb::routines::kAtualizaImpostoTituloDataPgtoChamadas) = QVariantList();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& t = d.Q_Titulo_Pagar;
        ASSERT_EQ(t.RecordCount(), 3);
        // The advance shows the amount applied to the note.
        ASSERT_TRUE(t.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 701));
        EXPECT_EQ(t.FieldByName(QStringLiteral("VALOR_TITULO"))->DisplayText(), QStringLiteral("30,00"));
        // A withheld-tax title opens for change but is not removed from here.
        ASSERT_TRUE(t.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 702));
        EXPECT_TRUE(d.b_modifica_vencimento->Enabled());
        EXPECT_FALSE(d.b_exclui_vencimento->Enabled());
        ASSERT_TRUE(t.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 700));
        EXPECT_TRUE(d.b_exclui_vencimento->Enabled());
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        dialogs.Answer(ui::mrYes);
        UserClick(*d.b_exclui_vencimento);
        EXPECT_EQ(Ultima(), QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 700")).toInt(), 0);
        const QVariantList chamadas =
            conexao->packageState(hostdb::routines::kAtualizaImpostoTituloDataPgtoChamadas).toList();
        // The list is indexed next, so any other size has to end the step here.
        ASSERT_EQ(chamadas.size(), 1);
        // Deleting a typed title makes the tax routine run again for the note. The call is
        // recorded with the note's key first, a null second and 1 third.
        EXPECT_EQ(chamadas[0].toList().value(0).toInt(), 25601);
        EXPECT_TRUE(chamadas[0].toList().value(1).isNull());
        EXPECT_EQ(chamadas[0].toList().value(2).toInt(), 1);
        EXPECT_EQ(t.RecordCount(), 2);
        // The advance: asked, then only unlinked.
        ASSERT_TRUE(t.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 701));
        dialogs.Answer(ui::mrYes);
        UserClick(*d.b_exclui_vencimento);
        // An advance gets its own question, about unlinking and not about deleting, which tells
        // the user that the title itself is not what goes.
        EXPECT_EQ(Ultima(), QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT NVL(SEQUENCIAL_NOTA_ENTRADA, 0) FROM VELDA_FIN.TITULO_PAGAR "
                                       "WHERE SEQUENCIAL_TITULO_PAGAR = 701")).toInt(), 0);
        // Unlinking has two halves: the title's note key is cleared and the payment row with the
        // 30 applied is deleted. A row left behind would keep counting against the note's total.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.VENCIMENTOS_NOTA")).toInt(), 0);
        EXPECT_EQ(t.RecordCount(), 1);
    });
}

// The check runs when the user leaves the due-date field. The entry is on 2024-03-05: the day
// before is refused, the same day and later are accepted, and an empty date is refused like an
// early one.
TEST_F(TitulosEntrada, AContractInstallmentMayNotFallDueBeforeTheEntry) {
    // CONTRATO_DESPESA = 1 shows the contract group that holds the field, and FRETE = 0 takes the
    // note out of the carrier's plan.
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0, CONTRATO_DESPESA = 1"));
    conexao->commit();
    struct Caso {
        const char* vencimento;  // NULL: left empty
        bool recusa;
    };
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.grbContratoDespesas->Visible());
        data::Query& n = registro->Q_Nota_Entrada;
        for (const Caso& c : {Caso{nullptr, true}, Caso{"2024-03-04", true}, Caso{"2024-03-05", false},
                              Caso{"2024-04-05", false}}) {
            SCOPED_TRACE(c.vencimento ? c.vencimento : "empty");
            // Fields can be set just while the dataset is in edit or insert, so it is put into
            // edit if it is still browsing.
            if (n.State() == data::dsBrowse) n.Edit();
            if (c.vencimento)
                n.FieldByName(QStringLiteral("VENCIMENTO_PARCELA"))
                    ->SetAsDateTime(QDateTime(QDate::fromString(QLatin1String(c.vencimento), Qt::ISODate), QTime()));
            else
                n.FieldByName(QStringLiteral("VENCIMENTO_PARCELA"))->Clear();
            const auto antes = dialogs.Texts().size();
            if (c.recusa) {
                // The handler shows the message and then throws EAbort, which stops the exit from
                // the field. Both parts are needed: the message tells the user why, and the
                // exception keeps the value from being accepted.
                EXPECT_THROW(d.edtDataVencimento->OnExit(*d.edtDataVencimento), rtl::EAbort);
                EXPECT_EQ(Ultima(), QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de "
                                                   "vencimento da parcela do título do contrato!"));
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            } else {
                d.edtDataVencimento->OnExit(*d.edtDataVencimento);
                // An accepted date must pass without any message, so the count must equal the one
                // taken before the exit.
                EXPECT_EQ(dialogs.Texts().size(), antes);
            }
        }
    });
}

// The receivables are found through the supplier's entity, whose customer code is 20001. The note
// keeps its freight category, so the add creates the carrier's three titles, and the receivables
// chosen are tied to the last of them.
TEST_F(TitulosEntrada, OpenReceivablesOfTheSupplierMayBeCompensatedAgainstTheNewTitle) {
    // R-2 is inserted first but falls due on 25 March, R-1 on 20 March. The expected order R-1,
    // R-2 therefore comes from the due date and not from the order of insertion.
    for (const char* s : {
             "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (1, 1)",
             "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
             "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE) VALUES (27802, 1, 20001, 'R-2', DATE '2024-03-01', "
             "DATE '2024-03-25', 40, 1)",
             "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
             "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE) VALUES (27801, 1, 20001, 'R-1', DATE '2024-03-01', "
             "DATE '2024-03-20', 100, 1)",
             // Settled: not offered.
             "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
             "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, DATA_BAIXA) VALUES (27803, 1, 20001, 'R-3', "
             "DATE '2024-03-01', DATE '2024-03-02', 10, 1, DATE '2024-03-02')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    const QString pergunta = QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?");
    // marca tells whether the user ticks the receivables, and linhas is the number of compensation
    // rows expected afterwards.
    struct Caso {
        const char* nome;
        bool marca;
        int linhas;
    };
    for (const Caso& c : {Caso{"none ticked", false, 0}, Caso{"both ticked", true, 2}}) {
        SCOPED_TRACE(c.nome);
        QStringList oferecidos;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Titulos_Compensacao"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Titulos_Compensacao&>(f);
            data::Query& q = d.Q_Titulo_Compensacao;
            for (q.First(); !q.Eof(); q.Next()) oferecidos << q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
            Renderiza(f, QStringLiteral("nota_entrada_titulos_compensacao.png"));
            // Adding with nothing ticked warns and leaves the dialog open, so the handler still
            // has to press the cancel button itself.
            if (!c.marca) {
                UserClick(*d.btnAdiciona);
                EXPECT_EQ(Ultima(), QStringLiteral("Não há Títulos selecionados!"));
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                UserClick(*d.btnCancela);
                return int(ui::mrCancel);
            }
            // Select-all ticks exactly what is listed, so the two rows expected later also show
            // that the settled receivable was not taken along.
            UserClick(*d.btnSelecionarTodos);
            UserClick(*d.btnAdiciona);
            return int(ui::mrOk);
        });
        // Agrees to the question whether the open receivables should be used; the compensation
        // dialog follows from that answer.
        dialogs.Answer(ui::mrYes);
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            UserClick(*d.b_add_vencimento);
            // The flag follows what was really linked: agreeing to the question and then
            // cancelling the dialog leaves it false.
            EXPECT_EQ(d.InseriuCompensacao, c.marca);
            // The compensated list follows: R-1 then R-2, by due date.
            QStringList compensados;
            for (d.Q_Titulo_Compensacao.First(); !d.Q_Titulo_Compensacao.Eof(); d.Q_Titulo_Compensacao.Next())
                compensados << d.Q_Titulo_Compensacao.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
            EXPECT_EQ(compensados, c.marca ? (QStringList{QStringLiteral("R-1"), QStringLiteral("R-2")}) : QStringList());
            // Their value, open value and compensated value summed at the foot (nothing settled yet).
            if (c.marca) {
                ui::GridTableView* v = d.view_TitulosCompensados;
                // 40 + 100 = 140,00 in both the value and the open value, because neither
                // receivable has been settled yet.
                EXPECT_EQ(v->FooterText(v->GetColumnByFieldName(QStringLiteral("VALOR"))), QStringLiteral("140,00"));
                EXPECT_EQ(v->FooterText(v->GetColumnByFieldName(QStringLiteral("VALOR_ABERTO"))), QStringLiteral("140,00"));
                EXPECT_EQ(v->FooterText(v->GetColumnByFieldName(QStringLiteral("VALOR_COMPENSADO"))), QStringLiteral("0,00"));
            }
        });
        EXPECT_TRUE(dialogs.Texts().contains(pergunta));
        // The offer is the same in both cases, so the dialog was opened even in the one where
        // nothing was taken.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("R-1"), QStringLiteral("R-2")}));
        // The titles stay whether or not anything is compensated; declining the receivables does
        // not undo the add.
        ASSERT_EQ(Titulos().size(), 3);
        // Tied to the title this add created (the plan's last installment).
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_COMPENSACAO C\n"
                                       "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\n"
                                       " WHERE C.SEQUENCIAL_NOTA_ENTRADA = 25601 AND T.NUMERO_TITULO = '126-3'\n"
                                       "   AND C.SEQUENCIAL_TITULO_RECEBER IN (27801, 27802)"))
                      .toInt(),
                  c.linhas);
        // The same number without any filter: no compensation row may exist for another title,
        // note or receivable.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_COMPENSACAO")).toInt(), c.linhas);
        // The compensation rows are not deleted here by name. The case that creates them comes
        // last, and the one that expects none comes first.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR"));
        conexao->commit();
    }
}

// Advance 88 belongs to an order delivered on the note and is settled, so the add links it by
// itself. Advance 89 has no order and no settlement date; it can be picked by hand from the list
// but is refused until it is settled.
TEST_F(TitulosEntrada, AnOrdersSettledAdvanceIsLinkedAtOnceAnUnsettledOneIsRefused) {
    // The last three markers are settlement date, order year and order number. They are pasted in
    // as SQL, so NULL leaves the column empty.
    const char* titulo =
        "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, CODIGO_FORNECEDOR, "
        "DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM, DATA_BAIXA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (%1, 1, '%2', %3, "
        "20001, DATE '2024-03-01', DATE '2024-03-01', 'A', %4, %5, %6)";
    // Advance 88 of order 2024/15, settled, 50,00 of it recorded against the note; 89 not settled.
    Sql(QString::fromUtf8(titulo).arg(27888).arg(QStringLiteral("88")).arg(100).arg(QStringLiteral("DATE '2024-03-02'"),
                                                                                     QStringLiteral("2024"), QStringLiteral("15")));
    Sql(QString::fromUtf8(titulo).arg(27889).arg(QStringLiteral("89")).arg(20).arg(QStringLiteral("NULL"), QStringLiteral("NULL"),
                                                                                    QStringLiteral("NULL")));
    // 50 of the advance's 100 is applied to the note, and this is the amount the automatic message
    // quotes as compensated, not the 100.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, "
                       "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (27888, 25601, 27888, 50)"));
    // This row ties the order to the note. The automatic link finds advance 88 through it and
    // through the order's year and number on the title.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, "
                       "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (27801, 25601, 2024, 15)"));
    conexao->commit();
    QStringList listados;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento"), [&](ui::Form& f) {
        auto& a = static_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento&>(f);
        data::Query& q = a.Q_Titulo_Adiantamento;
        for (q.First(); !q.Eof(); q.Next()) listados << q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
        Renderiza(f, QStringLiteral("nota_entrada_titulo_adiantamento.png"));
        // First the button is pressed with no row selected, which must give an error and leave the
        // list open for the next attempt.
        UserClick(*a.btnAdicionaVencimento);
        EXPECT_EQ(Ultima(), QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_TRUE(q.Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("89")));
        // The button works on selected rows, so moving the cursor to 89 is not enough; the row has
        // to be marked as well.
        a.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        UserClick(*a.btnAdicionaVencimento);
        EXPECT_EQ(Ultima(), QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (89) para "
                                           "poder inclui-lo nos Vencimentos desta Nota!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        return int(ui::mrCancel);
    });
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) { UserClick(*d.b_add_vencimento); });
    EXPECT_TRUE(dialogs.Texts().contains(
        QStringLiteral("Atenção! Adiantamento gerado a partir da Ordem de Compra 2024/15 incluído automaticamente.\r"
                       "Título: 88 Valor Compensado: 50,00")))
        << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // The link itself is the title's note key, now set for 88. It must stay NULL for 89, whose
    // refusal the user has seen in the dialog.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
                                   "27888")).toInt(), 25601);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR "
                                     "= 27889")).isNull());
    // Still open after the link, the order's advance stays listed beside the unsettled one.
    EXPECT_TRUE(listados.contains(QStringLiteral("89")));
}

// The contract is picked first and limits the installments offered; the installment picked then
// fills number, value and due date. Once one is chosen, a number typed over it is put back, and
// without a contract the typed installment is rejected and cleared.
TEST_F(TitulosEntrada, TheContractsInstallmentComesFromTheLookupAndATypedNumberReturnsToIt) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0, CONTRATO_DESPESA = 1"));
    const char* parcela =
        "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, CODIGO_FORNECEDOR, "
        "DATA_VENCIMENTO, ORIGEM, ID_CONTRATO, DATA_BAIXA) VALUES (%1, 1, '%2', %3, 20001, DATE '%4', 'T', %5, %6)";
    for (const char* s : {
             "INSERT INTO VELDA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (27801, 'ALUGUEL')",
             "INSERT INTO VELDA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO) VALUES (27801, 27801, "
             "20001, 'Aluguel do galpão')",
             "INSERT INTO VELDA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO) VALUES (27802, 27801, "
             "20001, 'Locação já paga')",
         })
        Sql(QString::fromUtf8(s));
    // Contract 27801 has two open installments, of 40 and 60, and a settled one of 70 that must
    // not be offered. They are separate titles with origin T and are not tied to a note here.
    Sql(QString::fromUtf8(parcela).arg(27811).arg(QStringLiteral("1")).arg(40).arg(QStringLiteral("2024-03-20"), QStringLiteral("27801"),
                                                                                   QStringLiteral("NULL")));
    Sql(QString::fromUtf8(parcela).arg(27812).arg(QStringLiteral("2")).arg(60).arg(QStringLiteral("2024-04-20"), QStringLiteral("27801"),
                                                                                   QStringLiteral("NULL")));
    Sql(QString::fromUtf8(parcela).arg(27813).arg(QStringLiteral("3")).arg(70).arg(QStringLiteral("2024-05-20"), QStringLiteral("27801"),
                                                                                   QStringLiteral("DATE '2024-03-01'")));
    // Contract 27802's only installment is paid by another note.
    Sql(QString::fromUtf8(parcela).arg(27814).arg(QStringLiteral("1")).arg(80).arg(QStringLiteral("2024-03-20"), QStringLiteral("27802"),
                                                                                   QStringLiteral("NULL")));
    // The second note takes up title 27814 through its own SEQUENCIAL_TITULO_PAGAR. That title has
    // no settlement date, so being used by another note is what keeps contract 27802 off the list.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
                       "DATA_ENTRADA, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, "
                       "IMPORTADA, SEQUENCIAL_TITULO_PAGAR, ID_CONTRATO) VALUES (27899, 1, 999, '1', 'NF', DATE '2024-03-01', "
                       "20001, 'F', 'M', 20001, 80, 0, 27814, 27802)"));
    conexao->commit();
    QStringList oferecidos;
    // Prepares the next search: it empties the list of offered keys and registers a handler that
    // records the rows and picks the one wanted. The key is captured by value because the handler
    // runs after this function has returned, when a reference to the parameter would no longer be
    // valid.
    auto escolhe = [&](const QString& chave) {
        oferecidos.clear();
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&, chave](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos << p.Query->Fields(0)->AsString();
            // The first column holds the key. If the wanted row is not offered the search is
            // cancelled, so the expectations after the click fail and the list shows why.
            if (!p.Query->Locate(p.Query->Fields(0)->FieldName(), chave)) return int(ui::mrCancel);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
    };
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& n = registro->Q_Nota_Entrada;
        auto campo = [&n](const char* c) { return n.FieldByName(QLatin1String(c)); };
        // Has to come before the click, and again before the next one, because the contract and
        // the installment use the same search form with different keys.
        escolhe(QStringLiteral("27801"));
        UserClick(*d.btnContrato);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("27801")}) << "a contract with nothing left to pay is not offered";
        EXPECT_EQ(campo("DESCRICAO_CONTRATO")->AsString().trimmed(), QStringLiteral("Aluguel do galpão"));
        escolhe(QStringLiteral("27811"));
        UserClick(*d.btnParcela);
        // Settled installment 27813 is left out, and the two open ones come with the later due
        // date first: 20 April, then 20 March.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("27812"), QStringLiteral("27811")})) << "latest due first";
        EXPECT_EQ(campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 27811);
        EXPECT_EQ(campo("NUMERO_TITULO")->AsString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(campo("VALOR_TITULO")->AsFloat(), 40);
        EXPECT_EQ(campo("VENCIMENTO_PARCELA")->AsDateTime().date(), QDate(2024, 3, 20));
        // Typing another number after the choice returns to the chosen installment.
        campo("NUMERO_TITULO")->SetAsString(QStringLiteral("2"));
        // Number 2 does exist in this contract, as open installment 27812 of 60. Leaving the field
        // still restores number 1 and its 40 instead of switching to the other one.
        d.edtParcela->OnExit(*d.edtParcela);
        EXPECT_EQ(campo("NUMERO_TITULO")->AsString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(campo("VALOR_TITULO")->AsFloat(), 40);
        // Without a contract the installment is refused.
        campo("ID_CONTRATO")->Clear();
        EXPECT_THROW(d.edtParcela->OnExit(*d.edtParcela), rtl::EAbort);
        EXPECT_EQ(Ultima(), QStringLiteral("É necessário informar o contrato!"));
        // The refusal also clears the reference to the title, so the note does not keep an
        // installment without its contract.
        EXPECT_TRUE(campo("SEQUENCIAL_TITULO_PAGAR")->IsNull());
    });
}

// A reception can be used when it belongs to the note's entity and no other note holds it. The
// search and the typed key must apply the same rule, so the test tries both: 27801 is offered and
// accepted, 27802 (held by another note) and 27803 (entity 99999) are refused.
TEST_F(TitulosEntrada, AReceptionAnotherNoteUsesOrOfAnotherEntityIsRefused) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITA_NUMERO_RECEPCAO = 1"));
    // The first marker appears twice, so one value sets both the key and the packing-list number.
    const char* recepcao = "INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, DATA_RECEPCAO, "
                           "ID_ENTIDADE, NUMERO_ROMANEIO) VALUES (%1, 1, DATE '2024-03-04', %2, %1)";
    Sql(QString::fromUtf8(recepcao).arg(27801).arg(20001));
    Sql(QString::fromUtf8(recepcao).arg(27802).arg(20001));
    Sql(QString::fromUtf8(recepcao).arg(27803).arg(99999));
    // Another note holds 27802.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
                       "DATA_ENTRADA, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, "
                       "IMPORTADA, ID_RECEPCAO_PRODUTO) VALUES (27899, 1, 999, '1', 'NF', DATE '2024-03-01', 20001, 'F', 'M', "
                       "20001, 80, 0, 27802)"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& n = registro->Q_Nota_Entrada;
        QStringList oferecidos;
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos << p.Query->Fields(0)->AsString();
            if (!p.Query->Locate(p.Query->Fields(0)->FieldName(), 27801)) return int(ui::mrCancel);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        UserClick(*d.SpeedButton7);
        // Of the three receptions the search lists one, so the two that are refused below cannot
        // be chosen from it at all.
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("27801")});
        EXPECT_EQ(n.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsInteger(), 27801);
        for (int recusada : {27802, 27803}) {
            SCOPED_TRACE(recusada);
            // The key is set directly, as if typed without the search, and the check then runs on
            // leaving the field.
            n.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetAsInteger(recusada);
            EXPECT_THROW(d.DBEdit16->OnExit(*d.DBEdit16), rtl::EAbort);
            EXPECT_EQ(Ultima(), QStringLiteral("Recepção do Produto não informada no Sistema!"));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            // After the refusal the field is empty, so the reception chosen before does not come
            // back. This differs from the contract's installment, where the earlier choice is
            // restored.
            EXPECT_TRUE(n.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->IsNull());
        }
    });
}

// With OBRIGATORIO_TITULO_PAGAR = 2 the three title buttons are disabled as soon as the tab is
// shown, before any click. The note has no titles here, but adding would otherwise be enabled, as
// in the first test.
TEST_F(TitulosEntrada, ACategoryWithoutTitlesLocksTheButtons) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET OBRIGATORIO_TITULO_PAGAR = 2"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (ui::SpeedButton* b : {d.b_add_vencimento, d.b_modifica_vencimento, d.b_exclui_vencimento})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
    });
}

// The title has the same species, origin and company as typed title 700, which DEMO may delete,
// but it was created by OUTRO. The buttons are not locked for it: the refusal comes as a message
// after the click.
TEST_F(TitulosEntrada, ATitleTheUserMayNotSeeIsNeitherChangedNorRemoved) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
                       "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, USUARIO_CRIACAO, "
                       "SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, CODIGO_EMPRESA_LOCAL) VALUES (710, 1, '126-1', 100.01, 20001, "
                       "DATE '2024-03-05', DATE '2024-03-20', 'M', 25601, 'OUTRO', 7, 1, 1)"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.Q_Titulo_Pagar.RecordCount(), 1);
        UserClick(*d.b_modifica_vencimento);
        EXPECT_EQ(Ultima(), QStringLiteral("Usuário não possui direitos para alterar este vencimento !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        // The flag already says "Modifica" although the change was refused, so it records the
        // action asked for and not one that was carried out.
        EXPECT_EQ(d.flag, QStringLiteral("Modifica"));
        // The refusal takes the place of the usual deletion question, and the title must still be
        // in the table afterwards.
        UserClick(*d.b_exclui_vencimento);
        EXPECT_EQ(Ultima(), QStringLiteral("Usuário não possui direitos para excluir este vencimento !"));
        EXPECT_EQ(Titulos().size(), 1);
    });
}

}  // namespace
