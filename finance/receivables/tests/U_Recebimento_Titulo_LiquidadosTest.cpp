// The settled receipts of the settlement screen: the four kinds of settlement of a period with their
// totals and details, the cancel right, the cancellation of a movement, a title taken out of a
// movement, and the promissory notes of a conversion.

#include <QDate>
#include <QDir>
#include <QImage>

#include "core/U_Biblioteca.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/report/Document.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Drives the settlement screen through its settled tab against a freshly seeded database and
// checks what the screen shows and what it leaves in the tables. SetUp commits the seed and pins
// both clocks. Most tests then go through Mostra, which opens the screen and hands it to a lambda,
// and through Vai, which puts the list on the row that the buttons act on. Results are read back
// by SQL, often after a rollback, so that only committed work counts. Errors raised in the screen
// are gathered in erros and fail nothing until a test looks there.
class Liquidados : public SessaoTeste {
  protected:
    // The base set-up comes first because everything after it uses the connection. Server and
    // workstation clocks get the same moment, 12 March 2026 at 9:00, so the seeded receipts of 10
    // and 11 March lie in the past whichever clock is read.
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName(QStringLiteral("FINANC1"));
        conexao->setServerClock(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
        // The clock in force is kept before it is replaced on the next line. In the reverse order
        // TearDown would put the fixed date back and later tests would run on it.
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 12), QTime(9, 0)); };
        // The statements run in array order, and some read what earlier ones wrote: the grants in
        // TIPO_BAIXA_USUARIO are selected from TIPO_BAIXA, so a type added below them would belong
        // to no user. The amounts are tied together too: the generated titles are worth 100 * N,
        // so 16602 and 16603 hold 200 and 300 and their movement 500, while receipt 16601 has 90
        // gross plus 10 surcharge for 100 net. Changing one figure means changing its partners and
        // the expected totals.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) "
            "VALUES (1, 'MATRIZ', '11.222.333/0001-44', 'LAGES', 'SC')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC1', 1)",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC2', 1)",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, CANCELAR_LIQUIDACAO) VALUES (16601, 'FINANC1', 1)",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, CANCELAR_LIQUIDACAO) VALUES (16602, 'FINANC2', 0)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
            "CIDADE, UF) VALUES (16601, 'MERCADO BOM PRECO LTDA', '55.666.777/0001-88', '254.111.222', 'RUA DAS FLORES', '120', "
            "'CENTRO', 'LAGES', 'SC')",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'A VISTA', 'D', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (2, 'BANCO', 'B', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (4, 'CONVERSAO', 'V', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'CHEQUE PRE', 'C', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) SELECT CODIGO_TIPO_BAIXA, 'FINANC1' FROM VELDA_FIN.TIPO_BAIXA",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) SELECT CODIGO_TIPO_BAIXA, 'FINANC2' FROM VELDA_FIN.TIPO_BAIXA",
            "INSERT INTO VELDA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
            "VALUES (16601, 'RECEBIMENTO DE TITULOS', 'DEP')",
            // Titles: 16601 at sight, 16602 and 16603 in one movement, 16604 by cheque, 16605 converted into 16606 and 16607.
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "CODIGO_ESPECIE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) "
            "SELECT 16600 + N, 1, 1, 16601, 'DM', '100-' || N, DATE '2026-02-10', DATE '2026-03-05', 100 * N "
            "FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL UNION ALL "
            "SELECT 4 FROM DUAL UNION ALL SELECT 5 FROM DUAL)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "CODIGO_ESPECIE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (16606, 1, 1, 16601, 'NP', '900-1', "
            "DATE '2026-03-11', DATE '2026-03-25', 1234.56)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "CODIGO_ESPECIE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (16607, 1, 1, 16601, 'NP', '900-2', "
            "DATE '2026-03-11', DATE '2026-04-25', 300)",
            "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
            "DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1) VALUES (16601, 16601, 1, DATE '2026-03-10', 90, 100, 10)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
            "VALUES (16641, 1, 3101, 'MULTAS RECEBIDAS')",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1_PERMITE_CONTA, REC_ACRESCIMO1_PERMITE_VALOR) "
            "VALUES (1, 1, 1)",
            "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO, DATA, VALOR, "
            "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, ORIGEM, CODIGO_EMPRESA) "
            "VALUES (16610, 1, 'DIVERSOS', DATE '2026-03-10', 500, 16601, 'DEP', 'R', 1)",
            "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
            "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (16611, 16610, 16602, 2, DATE '2026-03-10', 200, 200)",
            "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
            "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (16612, 16610, 16603, 2, DATE '2026-03-10', 300, 300)",
            "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = VALOR, DATA_BAIXA = DATE '2026-03-10', CODIGO_TIPO_BAIXA = 2 "
            "WHERE SEQUENCIAL_TITULO_RECEBER IN (16602, 16603)",
            "INSERT INTO VELDA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, NUMERO_CHEQUE, DATA, VALOR) "
            "VALUES (16620, 1, '123456', DATE '2026-03-11', 400)",
            "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
            "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (16621, 16604, 6, DATE '2026-03-11', 400, 400)",
            "INSERT INTO VELDA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (16621, 16620)",
            "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
            "DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (16602, 16605, 4, DATE '2026-03-11', 500, 500)",
            "INSERT INTO VELDA_FIN.CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO_RECEBER, CODIGO_EMPRESA, DATA_CONVERSAO) "
            "VALUES (16630, 1, DATE '2026-03-11')",
            "INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_RECEBER, TIPO_ITEM, "
            "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (16631, 16630, 'D', 16605, 16606, 1234.56)",
            "INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_RECEBER, TIPO_ITEM, "
            "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (16632, 16630, 'D', 16605, 16607, 300)",
            // The promissory note 900-1 stands for the receipts of the movement.
            "INSERT INTO VELDA_FIN.LINK_RECEBIMENTO_NOTA (SEQUENCIAL_TITULO_RECEBER, ID_RECEBIMENTO_TITULO) VALUES (16606, 16611)",
            "INSERT INTO VELDA_FIN.LINK_RECEBIMENTO_NOTA (SEQUENCIAL_TITULO_RECEBER, ID_RECEBIMENTO_TITULO) VALUES (16606, 16612)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // The seed must be committed here. Several tests end with a rollback and then count rows;
        // with a pending seed the rollback would remove it, and a count of 0 would prove nothing
        // about the cancellation.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The handler captures this fixture, so it may not outlive it; TearDown clears it before
        // the object goes away.
        ui::Application::Instance().OnException = [this](const std::exception& e) { erros << QString::fromUtf8(e.what()); };
    }
    // Undoes the process-wide settings before the base class tears down. The preview presenter is
    // cleared even for tests that set none, because the conversion test installs one that refers
    // to a local variable of its own.
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        report::DefinePreviewPresenter(nullptr);
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // Opens the screen stand-alone, goes to the settled tab with the period of March and runs passo.
    void Mostra(const std::function<void(TF_Recebimento_Titulo&)>& passo) {
        // The handler is registered before ShowModal because it runs while the screen is modal,
        // and its return value ends that. It may capture locals by reference since ShowModal
        // returns before Mostra does. A failed ASSERT inside passo leaves only that lambda, so the
        // checks after Mostra still run.
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            TF_Recebimento_Titulo& t = *tela;
            // Company and local company are both 1, as on all the seeded titles.
            t.DBLookupComboBox1->SetKeyValue(1);
            t.DBLookupComboBox3->SetKeyValue(1);
            // The first tab on "Período": entering the settled tab copies the period and searches.
            t.ComboBox1->SetItemIndex(3);
            // The handler is called by hand after the index is set in code, so the switch to the
            // period search does not depend on SetItemIndex raising the event.
            t.ComboBox1Change(*t.ComboBox1);
            // The dates have to be in place before the tab changes, since that is when they are
            // copied. March as a whole takes in the receipts of the 10th and the 11th.
            t.DateEdit1->SetDate(QDate(2026, 3, 1));
            t.DateEdit2->SetDate(QDate(2026, 3, 31));
            t.PageControl1->UserSelectTab(t.TabSheet2);
            passo(t);
            return int(ui::mrOk);
        });
        tela->ShowModal();
    }
    // Moves the cursor as well as answering: on true the list stands on the first row of that
    // kind, and the detail and buttons follow that row. On false, also for an empty list, the
    // cursor has run to the end, so call it again before clicking anything. The kind is compared
    // exactly, spaces and full stop included.
    static bool Vai(TF_Recebimento_Titulo& t, const QString& especie) {
        data::Query& q = t.Q_Baixa;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("ESPECIE"))->AsString() == especie) return true;
        return false;
    }
    std::function<QDateTime()> relogio;
    // Messages of the exceptions that reached the application's handler. A test that expects the
    // screen to work must check that this is empty, or a failure inside a click could pass unseen.
    QStringList erros;
};

// Checks the list as a whole first, then each kind on its own row, and last the filter by type.
// The kinds are sorted before comparing, so the order of the list is not part of this test.
TEST_F(Liquidados, TheFourKindsOfSettlementAreListedWithTotalsAndDetails) {
    Mostra([&](TF_Recebimento_Titulo& t) {
        EXPECT_EQ(t.DateEdit3->Date(), QDate(2026, 3, 1));
        ASSERT_TRUE(t.Q_Baixa.Active());
        QStringList especies;
        for (t.Q_Baixa.First(); !t.Q_Baixa.Eof(); t.Q_Baixa.Next()) especies << t.Q_Baixa.FieldByName("ESPECIE")->AsString();
        especies.sort();
        EXPECT_EQ(especies, (QStringList{"CONV.", "DEP", "P R E", "T I T"}));
        // Counts list rows, not receipts: the seed holds five receipts, but the two of movement
        // 16610 share one row, which gives 4.
        EXPECT_EQ(t.Q_Baixa.FieldByName("QUANTIDADE_TOTAL")->AsInteger(), 4);
        // 100 at sight, the movement's 500, the cheque's 400, the conversion's new titles 1534.56.
        EXPECT_EQ(t.Label_ValorTotal->Caption(), QStringLiteral("2.534,56"));
        EXPECT_TRUE(t.b_cancelar->Enabled());
        // One row for each kind: the titles in its detail, then whether its accounts can be
        // modified, a single title can be taken out, and notes can be printed. Only the movement
        // holds several titles, so only it allows taking one out; only the conversion prints, and
        // it cannot be modified. The description comes from the bank history for the movement and
        // from the settlement type for "T I T" and "P R E", while the conversion shows a text of
        // its own instead of its type's "CONVERSAO".
        struct Caso {
            const char* especie;
            QStringList titulos;
            bool modifica, cancelaTitulo, imprime;
            const char* historico;
        } casos[] = {
            {"T I T", {"100-1"}, true, false, false, "A VISTA"},
            {"DEP", {"100-2", "100-3"}, true, true, false, "RECEBIMENTO DE TITULOS"},
            {"P R E", {"100-4"}, true, false, false, "CHEQUE PRE"},
            {"CONV.", {"100-5"}, false, false, true, "CONVERSÃO DE TÍTULOS"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.especie);
            ASSERT_TRUE(Vai(t, QString::fromUtf8(c.especie)));
            EXPECT_EQ(t.Q_Baixa.FieldByName("DESCRICAO_HISTORICO")->AsString(), QString::fromUtf8(c.historico));
            QStringList titulos;
            // The dataset is asked for after Vai has moved the row, so the loop reads whatever the
            // source shows for that kind rather than one kept from the kind before.
            data::Dataset* d = t.DS_Detalhe.DataSet();
            for (d->First(); !d->Eof(); d->Next()) titulos << d->FieldByName("NUMERO_TITULO")->AsString();
            EXPECT_EQ(titulos, c.titulos);
            EXPECT_EQ(t.b_modifica->Enabled(), c.modifica);
            EXPECT_EQ(t.SpeedButton2->Enabled(), c.cancelaTitulo);
            EXPECT_EQ(t.B_Imprime->Visible(), c.imprime);
            if (QLatin1String(c.especie) == QLatin1String("DEP")) {
                EXPECT_TRUE(t.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Liquidados.png")));
                ExpectCleanLayout(t);
            }
        }
        // The type box narrows the list.
        t.DBLookupComboBox2->SetKeyValue(2);
        // The new type takes effect through the search button. Type 2 has two receipts, 16611 and
        // 16612, but both belong to movement 16610, so a single row remains.
        UserClick(*t.SpeedButton1);
        EXPECT_EQ(t.Q_Baixa.RecordCount(), 1);
    });
}

TEST_F(Liquidados, WithoutTheCancelRightNothingIsCancelled) {
    // The user is changed before Mostra creates the screen. FINANC2 has the same company and
    // settlement types as FINANC1 and differs in the seed by CANCELAR_LIQUIDACAO = 0, so a
    // difference in the buttons comes from that right.
    conexao->setUserName(QStringLiteral("FINANC2"));
    Mostra([&](TF_Recebimento_Titulo& t) {
        EXPECT_EQ(t.permite_cancelar, 0);
        EXPECT_FALSE(t.b_cancelar->Enabled());
        ASSERT_TRUE(Vai(t, QStringLiteral("DEP")));
        EXPECT_FALSE(t.SpeedButton2->Enabled());
        // The right governs cancelling only; modifying the accounts stays open to this user.
        EXPECT_TRUE(t.b_modifica->Enabled());
        // Even reached past the disabled buttons, the handlers cancel nothing and ask nothing.
        const int antes = dialogs.Texts().size();
        // Calling the handlers directly goes round the disabled buttons and shows that they test
        // the right themselves. An unchanged number of dialog texts means that not even the
        // confirmation was asked.
        t.b_cancelarClick(*t.b_cancelar);
        t.SpeedButton2Click(*t.SpeedButton2);
        EXPECT_EQ(dialogs.Texts().size(), antes);
    });
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")), 2);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 1);
}

// Refuses the confirmation first and accepts it afterwards, so that both the question and its
// effect are covered. Each answer is queued before the click because the question is asked, and
// answered, inside it.
TEST_F(Liquidados, CancellingAMovementDeletesItsRowsAndTheMovement) {
    Mostra([&](TF_Recebimento_Titulo& t) {
        ASSERT_TRUE(Vai(t, QStringLiteral("DEP")));
        dialogs.Answer(ui::mrNo);
        UserClick(*t.b_cancelar);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtConfirmation);
        // After the refusal both receipts of the movement are still there.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")), 2);
        ASSERT_TRUE(Vai(t, QStringLiteral("DEP")));
        dialogs.Answer(ui::mrYes);
        UserClick(*t.b_cancelar);
        // The list runs again without it.
        EXPECT_FALSE(Vai(t, QStringLiteral("DEP")));
        // The four rows less the cancelled movement. Its two receipts went with it, which the
        // count after the rollback confirms.
        EXPECT_EQ(t.Q_Baixa.RecordCount(), 3);
        // A title settlement goes the same way.
        ASSERT_TRUE(Vai(t, QStringLiteral("T I T")));
        dialogs.Answer(ui::mrYes);
        UserClick(*t.b_cancelar);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Committed: a rollback brings nothing back.
    conexao->rollback();
    // Only the movement's receipts were in this table, so it is empty. The settlement at sight
    // lives in RECEBIMENTO_FATURA, where the conversion's row 16602 also stands; that is why the
    // last check names 16601.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 16601")), 0);
}

// Builds the screen by hand instead of through Mostra, because the goods-return flag, the company
// list and the client search have to be set before it is shown. It then cancels the movement and
// checks the state of the transaction.
TEST_F(Liquidados, InAGoodsReturnACancellationStandsOnItsOwn) {
    // The return's own earlier work, which stood on its own (the wizard opens no transaction).
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (16642, 'PENDENTE')"));
    // Commits the client row so that it stands as finished earlier work. Left pending, it would be
    // lost in the rollback below and would also keep a transaction open around the screen.
    conexao->commit();
    std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
    tela->devolucao = true;
    tela->Q_Local.Close();
    // The local-company list takes over the text of the company query; the query is closed before
    // its SQL changes and opened again afterwards.
    tela->Q_Local.SQL().SetText(tela->Q_Empresa.SQL().Text());
    tela->Q_Local.Open();
    tela->DBLookupComboBox1->SetKeyValue(0);
    tela->DBLookupComboBox3->SetKeyValue(0);
    tela->DataBase->SetDate(QDate(2026, 3, 12));
    tela->ComboBox1->SetItemIndex(2);
    tela->ComboBox1Change(*tela->ComboBox1);
    // The client's open titles: the new promissory notes, of local company 1.
    tela->Edit2->SetText(QStringLiteral("16601"));
    dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
        TF_Recebimento_Titulo& t = *tela;
        EXPECT_FALSE(t.Q_Titulo_Aberto.IsEmpty());
        t.PageControl1->UserSelectTab(t.TabSheet2);
        // The first tab is on the client search here, so the period is entered on the settled tab
        // itself and searched with the button.
        t.DateEdit3->SetDate(QDate(2026, 3, 1));
        t.DateEdit4->SetDate(QDate(2026, 3, 31));
        UserClick(*t.SpeedButton1);
        EXPECT_TRUE(Vai(t, QStringLiteral("DEP")));
        dialogs.Answer(ui::mrYes);
        UserClick(*t.b_cancelar);
        EXPECT_FALSE(Vai(t, QStringLiteral("DEP")));
        return int(ui::mrOk);
    });
    tela->ShowModal();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // No transaction was open around the screen: the cancellation was committed as one, nothing is
    // left pending.
    EXPECT_FALSE(conexao->inTransaction());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 16642")), 1);
    // A later rollback brings no movement back and keeps the return's earlier work.
    conexao->rollback();
    // The movement stays deleted and the client stays stored, which shows that the cancellation
    // was committed by itself and took no earlier work back.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 16642")),
              1);
}

TEST_F(Liquidados, TakingTitlesOutOfAMovementLowersItThenDeletesIt) {
    Mostra([&](TF_Recebimento_Titulo& t) {
        ASSERT_TRUE(Vai(t, QStringLiteral("DEP")));
        t.Q_Recebimento.First();  // 100-2, net 200
        // Takes out the title under the detail cursor, here 100-2. The movement falls by its net
        // value, 500 - 200 = 300. No answer is queued for this button, unlike b_cancelar.
        UserClick(*t.SpeedButton2);
        EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM VELDA_FIN.MOVIMENTO_BANCARIO")).toDouble(), 300);
        // The title is open again: nothing received, no settlement date and no type. NVL turns the
        // two nulls into "-" and 0, giving "0:-:0".
        EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR_RECEBIDO || ':' || NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') || ':' || "
                                       "NVL(CODIGO_TIPO_BAIXA, 0) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 16602"))
                      .toString(),
                  QStringLiteral("0:-:0"));
        EXPECT_EQ(t.Q_Recebimento.RecordCount(), 1);
        // The last one takes the movement with it and the list runs again.
        UserClick(*t.SpeedButton2);
        // Taking out 100-3 would leave 300 - 300 = 0, so the movement itself is deleted instead of
        // staying with no titles.
        EXPECT_FALSE(Vai(t, QStringLiteral("DEP")));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    conexao->rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")), 0);
}

TEST_F(Liquidados, OnlyTheAccountsOfASettledTitleChange) {
    Mostra([&](TF_Recebimento_Titulo& t) {
        ASSERT_TRUE(Vai(t, QStringLiteral("T I T")));
        // The handler for the detail window is registered before the click on b_modifica, since
        // that click opens it. The window works on the receipt at sight, the one seeded with a
        // surcharge.
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
            // The amounts are the settlement's: read-only even where the company lets them change.
            for (ui::DBEdit* e : {d.DBEdit1, d.DBEdit6, d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit10})
                EXPECT_TRUE(e->ReadOnly()) << e->Name().toStdString();
            // The seed allows both the account and the value of this surcharge to change, so the
            // read-only amounts above come from editing a finished settlement and not from the
            // company's parameters.
            EXPECT_TRUE(d.DBEdit2->Enabled());
            UserType(*d.DBEdit2, QStringLiteral("3101"));
            // Leaving the account box lets the typed number be taken up before B_Grava saves.
            UserFocus(*d.DBMemo1);
            UserClick(*d.B_Grava);
            return int(ui::mrOk);
        });
        UserClick(*t.b_modifica);
        // The work query is the settlement screen's again.
        EXPECT_TRUE(t.Q_Recebimento_Titulo.SQL().Text().contains(QStringLiteral("FROM WORK_RECEBIMENTO\n")));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // The clerk types the account number 3101, but the row stores its key, 16641. Gross 90 and net
    // 100 are as seeded, so only the account was written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONTA_ACRESCIMO1 || ':' || VALOR_BRUTO || ':' || VALOR_LIQUIDO FROM "
                                   "VELDA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 16601"))
                  .toString(),
              QStringLiteral("16641:90:100"));
}

TEST_F(Liquidados, AConversionPrintsThePromissoryNotesOfItsNewTitles) {
    report::Document documento;
    // Stands in for the preview window: the report is generated and kept for inspection. Both this
    // lambda and the checks below use documento, so it is declared outside Mostra.
    report::DefinePreviewPresenter([&](report::Report& r, report::PreviewWindow&) { documento = r.Generate(); });
    Mostra([&](TF_Recebimento_Titulo& t) {
        ASSERT_TRUE(Vai(t, QStringLiteral("CONV.")));
        UserClick(*t.B_Imprime);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ASSERT_GE(documento.PageCount(), 1);
    QStringList textos;
    for (int i = 0; i < documento.PageCount(); ++i) textos += documento.PageTexts(i);
    // The joined text serves searches for part of a sentence. The list is kept beside it for whole
    // texts, since its count and contains match complete entries only.
    const QString tudo = textos.join(u'\n');
    EXPECT_EQ(textos.count(QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA")), 2);
    // The amount with cents in words, then the fill.
    EXPECT_TRUE(tudo.contains(QStringLiteral("mil duzentos e trinta e quatro reais e cinquenta e seis centavos * *")))
        << tudo.toStdString();
    // The due date of 900-1, 25 March 2026, written out in words.
    EXPECT_TRUE(tudo.contains(QStringLiteral("dia(s) do mês de março do ano de dois mil e vinte e seis")))
        << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("R$1.234,56")));
    // The date is the issue date of the new titles, 11 March, not the due date and not the pinned
    // 12 March.
    EXPECT_TRUE(tudo.contains(QStringLiteral("LAGES/SC, 11/03/2026")));
    // The number after "RG:" is the client's INSCRICAO_ESTADUAL from the seed.
    EXPECT_TRUE(tudo.contains(QStringLiteral("RG: 254.111.222")));
    // 900-1 stands for the movement's two receipts, 900-2 for none: its header alone.
    EXPECT_EQ(textos.count(QStringLiteral("Número Título")), 2);
    // The sentence appears once for two notes because only 16606 has rows in
    // LINK_RECEBIMENTO_NOTA.
    EXPECT_EQ(textos.count(QStringLiteral("Nota Promissória referente ao(s) Título(s) :")), 1);
    EXPECT_TRUE(textos.contains(QStringLiteral("100-2")) && textos.contains(QStringLiteral("100-3")));
}

TEST_F(Liquidados, ThreeTitlesPrintThreeNotesInOrderAndAnEmptySelectionStillPrints) {
    LimpaClausulaIn(0);
    // The keys go in with the latest due date first, the reverse of the order expected on paper,
    // so the right order cannot come from the order of insertion. Title 16601 is of species DM and
    // is printed all the same: the selection decides, not the species.
    for (int t : {16607, 16606, 16601}) InsereClausulaIn(0, t);
    conexao->commit();
    {
        TF_RRelatorioNotaPromissoria nota;
        nota.Q_Relatorio.Open();
        const report::Document d = nota.Generate();
        QStringList numeros;
        // Picks out the title numbers by their prefix, page by page. The receipts listed under
        // 900-1 have the same form, so they are removed before the order is compared.
        for (int i = 0; i < d.PageCount(); ++i)
            for (const QString& s : d.PageTexts(i))
                if (s.startsWith(QLatin1String("100-")) || s.startsWith(QLatin1String("900-"))) numeros << s;
        // Due dates 05/03 (100-1), 25/03 (900-1), 25/04 (900-2); 900-1's receipts list 100-2 and 100-3.
        numeros.removeAll(QStringLiteral("100-2"));
        numeros.removeAll(QStringLiteral("100-3"));
        EXPECT_EQ(numeros, (QStringList{"100-1", "900-1", "900-2"}));
        // Pages count from 0, so this saves the second one and needs the report to have at least
        // two.
        EXPECT_TRUE(d.PageImage(1, 110).save(QDir(OutputDir()).filePath("TF_RRelatorioNotaPromissoria.png")));
        EXPECT_NEAR(d.PageSize.width(), 210.08, 0.01);
        EXPECT_NEAR(d.PageSize.height(), 137.58, 0.01);
        // The amount in words is spread over two lines and the free room filled with "* ". A short
        // text such as "cinco " fits in the first line, so the second is filling from its start.
        const auto [linha1, linha2] = TF_RRelatorioNotaPromissoria::Preenche(QStringLiteral("cinco "), *nota.QRLabelValor1);
        EXPECT_TRUE(linha1.startsWith(QStringLiteral("cinco * *")));
        EXPECT_TRUE(linha2.startsWith(QStringLiteral("* *")));
    }
    // The selection list is emptied so that the second report finds no title at all; it must still
    // give at least one page.
    LimpaClausulaIn(0);
    conexao->commit();
    TF_RRelatorioNotaPromissoria vazia;
    vazia.Q_Relatorio.Open();
    EXPECT_GE(vazia.Generate().PageCount(), 1);
}

}  // namespace
