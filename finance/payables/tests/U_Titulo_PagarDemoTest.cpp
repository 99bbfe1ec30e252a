// The payables list on the demo installation: the open titles with their modalities, payments and the
// PagFor mark, and the editor on one of them.

#include <QDir>
#include <QMap>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

// Runs the payables list and its modal editor against an in-memory database held by the fixture. A
// test creates the list, moves the list's query to a title by its key, registers a handler under
// the editor's form name and then opens the editor. The expectations about the editor sit in that
// handler, since the call that opens it returns only after the handler has closed it; registration
// must therefore come first. The last two tests skip the list's search: they set the query's
// parameters themselves and call the global editor directly. The fixture tears down in a fixed
// order: the list first, the data module after it.
class TituloPagarDemo : public ui::testing::UiTest {
  protected:
    // GoogleTest builds a new fixture for each test, so every test gets its own database and its
    // own data module. The module is a global pointer, which is why constructor and destructor
    // handle it as a pair.
    TituloPagarDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // Runs after TearDown, when the list is already gone. The pointer is set to null so that no
    // stale address stays in the global between two tests.
    ~TituloPagarDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    // The rights and the current company are state of this connection, so they are set again for
    // each test, before the test body creates a form.
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    }
    // The list is released here and not left to the member's own destruction, which would come
    // after the destructor's body has deleted the data module.
    void TearDown() override {
        lista.reset();
        ui::testing::UiTest::TearDown();
    }
    // Shared with the data module's database, so a test can also read with plain SQL what the
    // forms work on. Declared before the list, it is also destroyed after it.
    std::shared_ptr<hostdb::Connection> conexao;
    // Empty until a test body creates the form. Resetting it with a new form destroys the previous
    // one.
    std::unique_ptr<TF_Titulo_Pagar> lista;
};

TEST_F(TituloPagarDemo, TheListShowsTheDemoTitlesAndTheEditorOpensOne) {
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    lista->ShowForm();
    TF_Titulo_Pagar& f = *lista;
    // Clicked before the search, because the rows compared below are those the query holds once
    // B_Pesquisa has run. The other tests that search leave this box alone.
    ui::testing::UserClick(*f.CheckBox3);
    ui::testing::UserClick(*f.B_Pesquisa);
    data::Query& q = f.Q_TituloPagar;
    QStringList chaves;
    // Collects the keys of all rows and leaves the query at its end, so every later check has to
    // position it again.
    for (q.First(); !q.Eof(); q.Next())
        chaves << q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString();
    // Checks membership, not the whole list: further demo titles may appear without breaking the
    // test, and a failure prints the missing key beside the keys found.
    for (const char* c : {"17001", "17002", "17004", "17005", "17006", "17007"})
        EXPECT_TRUE(chaves.contains(QLatin1String(c)))
            << c << " in " << chaves.join(QStringLiteral(",")).toStdString();
    EXPECT_FALSE(chaves.contains(QStringLiteral("17003"))) << "settled";
    // An ASSERT, because the fields below are read from the current row; if the key is absent the
    // test stops here instead of comparing another title's values.
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17005));
    // This title shows a collective word in place of one modality and one bank. The two literals
    // differ in gender, DIVERSAS for the modality and DIVERSOS for the bank, and cannot be
    // swapped.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_MODALIDADE_PAGAMENTO"))->AsString(),
              QStringLiteral("DIVERSAS"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BANCO_PAGAMENTO"))->AsString(),
              QStringLiteral("DIVERSOS"));
    EXPECT_TRUE(f.B_Recibo->Visible());
    // Back to the first row, so that the picture does not depend on where the Locate above left
    // the cursor.
    q.First();
    EXPECT_TRUE(
        f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_demo.png"))));
    // B_Altera opens the title under the list's cursor, so the row is chosen before the click; the
    // number NF-17001 in the handler confirms that the right one arrived.
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17001));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        // The cast is unchecked and relies on the form name given to OnModal; name and class have
        // to be changed together.
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        EXPECT_EQ(e.DBE_Numero_Titulo->Text(), QStringLiteral("NF-17001"));
        EXPECT_EQ(e.DBT_Razao_Social->Caption(), QStringLiteral("Embalagens Pantanal Ltda"));
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_demo.png"))));
        ui::testing::UserClick(*e.B_Sair);
        // mrNone adds no result of its own: the click on B_Sair is what ends the dialog.
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    // A message box shown on the way would have left its text here; joining the texts puts them
    // into the failure output.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
    // An incoming invoice's title with fine and interest, its collection place the one set for DEMO.
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17101));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        // Origin M goes with a locked DBEdit13 and at least one row in the invoice query; the
        // title checked before it is not tested for these.
        EXPECT_EQ(e.RG_Origem->Value(), QStringLiteral("M"));
        EXPECT_FALSE(e.DBEdit13->Enabled());
        EXPECT_FALSE(e.Q_Notas.IsEmpty());
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_nota_demo.png"))));
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
}

// A title of the species that requires its distribution: the tab "Distribuição Financeira" lists its two
// lines and nothing is left to distribute; the editor closes without the apportionment message.
TEST_F(TituloPagarDemo, TheDistributedTitleShowsItsCostLines) {
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    lista->ShowForm();
    TF_Titulo_Pagar& f = *lista;
    ui::testing::UserClick(*f.B_Pesquisa);
    data::Query& q = f.Q_TituloPagar;
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17301));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        ui::testing::UserSelectTab(*e.PageControl1, *e.tsDistribuicao);
        // The two lines together make 1.000,00 and leave 0,00, so the amount to distribute is
        // 1.000,00 as well. The captions are compared as text, which also fixes the Brazilian
        // format with a point for thousands and a comma for decimals.
        EXPECT_EQ(e.Q_Custo_Titulo_Pagar.RecordCount(), 2);
        EXPECT_EQ(e.lblDistribuido->Caption(), QStringLiteral("1.000,00"));
        EXPECT_EQ(e.lblADistribuir->Caption(), QStringLiteral("0,00"));
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_distribuicao_demo.png"))));
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
}

// Title 17005's payment history: two payments, a payment reversed two days later, an invoice payment and
// one awaiting approval; the liquidated sum leaves the pending one and the reversed pair out.
TEST_F(TituloPagarDemo, TheTitlesPaymentHistoryShowsEachKind) {
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    lista->ShowForm();
    TF_Titulo_Pagar& f = *lista;
    ui::testing::UserClick(*f.B_Pesquisa);
    data::Query& q = f.Q_TituloPagar;
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17005));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        ui::testing::UserSelectTab(*e.PageControl1, *e.TabSheet3);
        // Six rows: the two payments, the reversed payment and its reversal, the invoice payment
        // and the pending one (2 + 2 + 1 + 1). Rows that do not count towards the sum are still
        // listed.
        EXPECT_EQ(e.Q_Baixa.RecordCount(), 6);
        // Only three of the six rows enter this sum, the two payments and the invoice payment.
        // DisplayText is used so that the formatting is checked along with the value.
        EXPECT_EQ(e.Q_Baixa.FieldByName(QStringLiteral("VALOR_LIQUIDADO"))->DisplayText(), QStringLiteral("1.080,00"));
        EXPECT_TRUE(e.b_imprimir->Enabled());
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_historico_demo.png"))));
        ui::testing::ExpectCleanLayout(d);
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
}

// The occurrences and approval history of the distributed title, the incoming invoice of title 17401
// with its attachments, and the conversion that made title 17402.
TEST_F(TituloPagarDemo, TheTitlesShowTheirOccurrencesAndTheInvoicesAttachments) {
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    lista->ShowForm();
    TF_Titulo_Pagar& f = *lista;
    ui::testing::UserClick(*f.B_Pesquisa);
    data::Query& q = f.Q_TituloPagar;
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17301));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        ui::testing::UserSelectTab(*e.PageControl1, *e.tsOcorrencias);
        EXPECT_EQ(e.Q_HistoricoOcorrencia.RecordCount(), 2);
        EXPECT_EQ(e.Q_TituloPagarAnexos.RecordCount(), 1);
        // The approval tab shows and the conversion tab stays hidden for this title; title 17402
        // at the end of the test is the opposite case for the conversion tab.
        EXPECT_TRUE(e.tbsHistoricoAprovacao->TabVisible()) << "two approvals";
        EXPECT_FALSE(e.tbs_Conversao->TabVisible());
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_ocorrencias_demo.png"))));
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17401));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        ui::testing::UserSelectTab(*e.PageControl1, *e.TabSheet6);
        EXPECT_EQ(e.Q_NotaEntrada.RecordCount(), 1);
        int anexos = 0;
        // A handler within a handler: the attachments form opens on top of the editor, so its
        // handler has to be in place before the button is clicked. The counter starts at 0, so a
        // form that never opens fails the comparison with 2.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](ui::Form& a) {
            // The grid is found by its object name, so the form's class is not needed here;
            // renaming the grid breaks this lookup.
            anexos = a.findChild<ui::DBGrid*>(QStringLiteral("cxGridAnexos"))->DataSource()->DataSet()->RecordCount();
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*e.B_AnexosNotaEntrada);
        EXPECT_EQ(anexos, 2) << "the invoice's own and its title's";
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17402));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        EXPECT_TRUE(e.tbs_Conversao->TabVisible());
        EXPECT_EQ(e.Q_ConversaoOrigem.RecordCount(), 1);
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
}

// A new title of Pantanal: the favoured-party lookup lists the factoring company its account favours,
// and choosing it fills the tab "Favorecido".
TEST_F(TituloPagarDemo, TheFavouredLookupOfANewTitleListsTheSuppliersAccounts) {
    // The lookup form is a global that the editor opens, so the test puts its own in place and
    // keeps the previous pointer. The test uses only EXPECT checks: an ASSERT would return before
    // the last line and leave the global pointing to a destroyed form.
    auto pesquisa = std::make_unique<TF_PesquisaGlobal5>();
    TF_PesquisaGlobal5* anterior = std::exchange(F_PesquisaGlobal5, pesquisa.get());
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    lista->ShowForm();
    QStringList linhas;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        ui::testing::UserSelectTab(*e.PageControl1, *e.tsFavorecido);
        // The supplier goes in before the lookup is opened, since the accounts offered depend on
        // it. It is written straight to the table's field, without typing in the form.
        e.MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsInteger(17001);
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& p) {
            data::Query& q = *pesquisa->Query;
            // Takes the first three columns by position, so their order in the lookup is part of
            // what the test fixes. One row becomes "17201|Fomento Mercantil Sul Ltda|172010-4".
            for (q.First(); !q.Eof(); q.Next())
                linhas << q.Fields(0)->AsString() + "|" + q.Fields(1)->AsString() + "|" + q.Fields(2)->AsString();
            EXPECT_TRUE(p.RenderToPng(QDir(ui::testing::OutputDir())
                                          .filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_favorecido_pesquisa_demo.png"))));
            ui::testing::ExpectCleanLayout(p);
            // The loop has run past the last row; the cursor must be on a row again before the
            // choice is confirmed.
            q.First();
            p.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*e.btnFavorecido);
        EXPECT_EQ(e.txtFavorecido->Caption(), QStringLiteral("Fomento Mercantil Sul Ltda"));
        EXPECT_EQ(e.txtConta->Caption(), QStringLiteral("172010-4"));
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_favorecido_demo.png"))));
        ui::testing::ExpectCleanLayout(d);
        // The new title exists only as an edit in progress, so it is cancelled before the editor
        // is left.
        e.Cancela();
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*lista->B_Novo);
    // Compared as a whole list: a second account or none at all fails, not just a wrong one.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("17201|Fomento Mercantil Sul Ltda|172010-4")});
    // Restored before the local lookup form is destroyed at the end of the body.
    F_PesquisaGlobal5 = anterior;
}

}  // namespace

namespace {

// The demo advance's compensation and the demo title paid in euros and pounds.
TEST_F(TituloPagarDemo, TheAdvanceShowsItsCompensationAndTheForeignTitleItsCurrencies) {
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    lista->ShowForm();
    TF_Titulo_Pagar& f = *lista;
    ui::testing::UserClick(*f.B_Pesquisa);
    data::Query& q = f.Q_TituloPagar;
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17600));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        ui::testing::UserSelectTab(*e.PageControl1, *e.TabSheet6);
        // The same tab held the incoming invoice for title 17401; for an advance it carries this
        // caption, so the caption is checked before the totals.
        EXPECT_EQ(e.TabSheet6->Caption(), QStringLiteral("Compensação"));
        // The three figures come from one totals row: 300,00 compensated, 200,00 reimbursed and a
        // balance of 500,00, together 1.000,00.
        EXPECT_EQ(e.Q_Total.FieldByName(QStringLiteral("T_COMPENSADO"))->DisplayText(), QStringLiteral("300,00"));
        EXPECT_EQ(e.Q_Total.FieldByName(QStringLiteral("T_RESARCIDO"))->DisplayText(), QStringLiteral("200,00"));
        EXPECT_EQ(e.Q_Total.FieldByName(QStringLiteral("SALDO"))->DisplayText(), QStringLiteral("500,00"));
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_compensacao_demo.png"))));
        ui::testing::ExpectCleanLayout(d);
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 17601));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        ui::testing::UserSelectTab(*e.PageControl1, *e.TabSheet3);
        // The captions end in a space and the comparison is exact. Euro belongs to the first label
        // and pound to the second, so a change in the order of the currencies fails here.
        EXPECT_EQ(e.LbEstrangeira1->Caption(), QStringLiteral("Liquidado (€) "));
        EXPECT_EQ(e.LbEstrangeira2->Caption(), QStringLiteral("Liquidado (£) "));
        // The return entry is expected as the last row. The number in its document text is the
        // same as the key of the advance opened in the first half.
        e.Q_Baixa.Last();
        EXPECT_EQ(e.Q_Baixa.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(), QStringLiteral("(DEV-NF: 17600)"));
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_moedas_demo.png"))));
        ui::testing::ExpectCleanLayout(d);
        ui::testing::UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*f.B_Altera);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
}

}  // namespace

// The demo titles paid through modalities: a paid TED, a PIX by key and a bank slip leave 500.00 in the
// wallet of the first; the second's transfer was rejected, so all of it is back in its wallet.
TEST_F(TituloPagarDemo, TheModalityTabShowsTheWalletOfTheDemoModalities) {
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    data::Query& q = lista->Q_TituloPagar;
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
    // Set on the global editor before it is opened, because this test bypasses the list's buttons.
    // The editor is not created here; it is used once the list exists.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    // Each entry gives the title's key, the number of modality rows, the amount in the wallet and
    // whether SpeedButton1 is enabled. For example, 25400 expects 3 rows and 500.0, while 25401
    // expects its single row and the full 800.0.
    for (const auto& [chave, linhas, carteira, adiciona] :
         {std::tuple{25400, 3, 500.0, true}, std::tuple{25401, 1, 800.0, true}}) {
        SCOPED_TRACE(chave);
        // Closed before the parameter changes and opened again after it, so that the rows belong
        // to the key of this pass.
        q.Close();
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(chave);
        q.Open();
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        int vistas = 0;
        // Starts as the opposite of the expected value, and the row count starts at 0, so both
        // checks fail if the handler never runs.
        bool aberto = !adiciona;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            ui::testing::UserSelectTab(*e.PageControl1, *e.TabSheet4);
            vistas = e.Q_Titulo_Modalidade.RecordCount();
            aberto = e.SpeedButton1->Enabled();
            EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir())
                                          .filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_modalidades_demo_%1.png").arg(chave))));
            e.Cancela();
            ui::testing::UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        // Returns after the editor has closed; only then are the values noted by the handler
        // compared.
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        EXPECT_EQ(vistas, linhas);
        EXPECT_EQ(aberto, adiciona);
        // Read from the table and not from the screen, after the editor was cancelled: the amount
        // must be the stored one, untouched by opening the title.
        EXPECT_DOUBLE_EQ(conexao->selectValue(QStringLiteral("SELECT VALOR_CARTEIRA FROM VELDA_FIN.TITULO_PAGAR "
                                                             "WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                                                  .arg(chave))
                             .toDouble(),
                         carteira);
    }
}

// Opens every listed modality from its title and notes which bank page is active and which page is
// active inside it. The notes are compared with the table in one go.
TEST_F(TituloPagarDemo, TheDemoModalitiesShowTheSubTabOfTheirBankAndForma) {
    // Title 26800: five banks of the lookup and fixed lists; 28300: Itaú's PIX (its sub-tab shown beside the
    // credit, which stays the active page) and Unibanco's GPS.
    const QMap<int, QList<std::tuple<int, QString, QString>>> esperadas{
        {26800,
         {{26800, QStringLiteral("TabSantander"), QStringLiteral("TabCreditoCCSantander")},
          {26801, QStringLiteral("TabReal"), QStringLiteral("TabIpvaReal")},
          {26802, QStringLiteral("tabBanrisul"), QStringLiteral("tabBanrisulContaCorrente")},
          {26803, QStringLiteral("tabSofisa"), QStringLiteral("tabSofisaContaCorrente")},
          {26804, QStringLiteral("TbSSicoob"), QStringLiteral("TbSDupBancariaSicoob")}}},
        {28300,
         {{28300, QStringLiteral("TabItau"), QStringLiteral("TabCreditoCCItau")},
          {28301, QStringLiteral("TabUnibanco"), QStringLiteral("TabTributoUnb")}}},
    };
    for (auto t = esperadas.cbegin(); t != esperadas.cend(); ++t) {
        const int titulo = t.key();
        SCOPED_TRACE(titulo);
        // The new list is built before reset destroys the old one, so two exist for a moment. The
        // parameters and the editor's flag are set again for each title.
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(titulo);
        q.Open();
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo));
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        QList<std::tuple<int, QString, QString>> vistas;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            ui::testing::UserSelectTab(*e.PageControl1, *e.TabSheet4);
            for (const auto& [id, aba, sub] : t.value()) {
                // A modality that is not found adds nothing to the notes, so the final comparison
                // fails on the shorter list while the others are still checked.
                if (!e.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id)) continue;
                // The id is copied by name because C++17 does not let a lambda capture a
                // structured binding directly.
                dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&, id = id](ui::Form& f) {
                    auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                    ui::TabSheet* a = m.PageControl1->ActivePage();
                    // Not every page need have an inner page control in the map. Without one, or
                    // without an active page, the name is noted as empty instead of a null pointer
                    // being followed.
                    ui::TabSheet* s = a && m.PaginasBanco.count(a) ? m.PaginasBanco.at(a)->ActivePage() : nullptr;
                    vistas << std::tuple{id, a ? a->Name() : QString(), s ? s->Name() : QString()};
                    EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir())
                                                  .filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_demo_%1.png").arg(id))));
                    ui::testing::ExpectCleanLayout(f);
                    m.Cancela();
                    ui::testing::UserClick(*m.B_Sair);
                    return int(ui::mrNone);
                });
                ui::testing::UserClick(*e.SpeedButton2);
            }
            e.Cancela();
            ui::testing::UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        // Order and number count too: five entries for 26800 and two for 28300, in the order in
        // which they were opened.
        EXPECT_EQ(vistas, t.value());
    }
}
