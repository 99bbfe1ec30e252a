// The register on the demo installation, as the host opens it: today's notes of company 1.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "core/U_Arquivos.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"
#include "fiscalnotes/items/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisGadoItensDetalhe.h"
#include "fiscalnotes/items/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "platform/data/Field.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

// Runs the register and the forms it opens against an in-memory database that already holds the
// demo data; no test adds rows, so the expected keys, counts and amounts depend on that data. The
// register tests publish the form in the global F_NotasFiscais, choose situations and company,
// search, put the cursor on a note and then click a button that works on that row. Handlers for
// the modal forms are registered before the click and are nested when one form opens another. The
// test of letters and events calls its two forms directly. Forms are freed and the globals cleared
// at the end of a test.
class NotasFiscaisDemo : public ui::testing::UiTest {
  protected:
    NotasFiscaisDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        // The forms are never handed a connection; they reach the database through Data_Base(), so
        // this must be set before any of them is created.
        Data_Base().SetHandle(conexao);
        // The session the host opens: DEMO on company 1.
        conexao->setUserName("DEMO");
        // The company is session state inside the database, so it has to be set on the same
        // connection the forms will use.
        conexao->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
    }
    ~NotasFiscaisDemo() override {
        // The connection is a member and outlives this body, so it still exists while the data
        // module is deleted. Clearing the global keeps the next test from seeing a dead pointer.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(NotasFiscaisDemo, TodaysNotesOfEachSituationAndTheReturnAreListed) {
    auto* t = new TF_NotasFiscais(&ui::Application::Instance());
    F_NotasFiscais = t;
    t->ShowForm();
    // A click toggles a box, so all four must start clear to end up ticked.
    for (ui::CheckBox* b : {t->CkbEmEmissao, t->CkbEmitidas, t->CkbCanceladas, t->CkbDenegadas})
        ui::testing::UserClick(*b);
    ui::testing::UserClick(*t->B_Localiza);
    QStringList demo;
    for (t->MainTable->First(); !t->MainTable->Eof(); t->MainTable->Next()) {
        const int chave = t->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger();
        // Only this range of keys is compared; other notes that the demo lists for the day do not
        // disturb the result.
        if (chave >= 950001 && chave <= 950008)
            demo << QString::number(chave) + QLatin1Char(' ') +
                        t->MainTable->FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString();
    }
    // Makes the comparison independent of the order of the search. All keys have six digits, so
    // sorting as text also sorts by number.
    demo.sort();
    // Keys 950005 and 950006 are inside the range but must not be listed. A note listed twice
    // would fail as well, since each row adds an entry.
    EXPECT_EQ(demo, (QStringList{"950001 I", "950002 G", "950003 C", "950004 R", "950007 I", "950008 I"}));
    EXPECT_TRUE(
        t->RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_NotasFiscais_demo.png"))));
    t->Free();
    F_NotasFiscais = nullptr;
    // Browsing alone must not leave a detail form behind.
    EXPECT_EQ(F_NotasFiscaisDetalhe, nullptr);
}

TEST_F(NotasFiscaisDemo, TheInvoicedNoteShowsItsTaxLinesDiscountsAndTotals) {
    auto* t = new TF_NotasFiscais(&ui::Application::Instance());
    F_NotasFiscais = t;
    t->ShowForm();
    // Clicked only when clear, because a click on a ticked box would take the issued notes out of
    // the search.
    if (!t->CkbEmitidas->Checked()) ui::testing::UserClick(*t->CkbEmitidas);
    ui::testing::UserClick(*t->B_Localiza);
    // B_Altera opens the note under the cursor, so the cursor has to be placed after the search
    // and before the click.
    ASSERT_TRUE(t->MainTable->Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 950001));
    dialogs.OnModal("TF_NotasFiscaisDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_NotasFiscaisDetalhe&>(f);
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbValores);
        EXPECT_EQ(d.Q_Tributacao_Saida.RecordCount(), 3);
        // Six discounts are listed, but the total below adds up only five of them.
        EXPECT_EQ(d.Q_Desconto_Nota.RecordCount(), 6);
        // 125 + 30 + 20 + 15 + 10,50: the special discount is left out.
        EXPECT_EQ(d.DBEditDescontos->Text(), QStringLiteral("200,50"));
        // Company 1 issues NF-e: the note's tax lines are its NF-e's, not typed here.
        EXPECT_FALSE(d.btnAdicionaTributacao->Enabled());
        // The lock concerns tax lines alone: discounts of the same note can still be changed.
        EXPECT_TRUE(d.b_modifica_desconto->Enabled());
        EXPECT_TRUE(d.TabDocumentosReferenciados->TabVisible());
        EXPECT_EQ(d.Q_NotaSaidaDocumentos.RecordCount(), 2);
        EXPECT_TRUE(
            d.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_NotasFiscaisDetalhe_Valores_demo.png"))));
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*t->B_Altera);
    t->Free();
    F_NotasFiscais = nullptr;
}

TEST_F(NotasFiscaisDemo, TheNotesShowTheItemsOfTheirOrigin) {
    auto* t = new TF_NotasFiscais(&ui::Application::Instance());
    F_NotasFiscais = t;
    t->ShowForm();
    for (ui::CheckBox* b : {t->CkbEmEmissao, t->CkbEmitidas})
        if (!b->Checked()) ui::testing::UserClick(*b);
    ui::testing::UserClick(*t->B_Localiza);
    // Opens a listed note and runs acao on its detail. A devolucao other than 0 must match the
    // row's ID_NOTA_DEVOLUCAO too; with 0 the first row of the note is taken.
    auto abre = [&](int nota, int devolucao, const std::function<void(TF_NotasFiscaisDetalhe&)>& acao) {
        bool achou = false;
        for (t->MainTable->First(); !t->MainTable->Eof() && !achou; t->MainTable->Next())
            achou = t->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() == nota &&
                    (devolucao == 0 || t->MainTable->FieldByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->AsInteger() == devolucao);
        // A failed assertion returns from this lambda only, so the test goes on with the next
        // note.
        ASSERT_TRUE(achou) << nota;
        // The match stops the loop only after its own Next has run, so Prior undoes that extra
        // step.
        t->MainTable->Prior();
        dialogs.OnModal("TF_NotasFiscaisDetalhe", [&](ui::Form& f) {
            acao(static_cast<TF_NotasFiscaisDetalhe&>(f));
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t->B_Altera);
    };
    // Renders to the test output folder under the given name; a picture that cannot be written
    // fails the test without stopping it.
    auto png = [](ui::Form& f, const char* nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QLatin1String(nome))));
    };
    abre(950001, 0, [&](TF_NotasFiscaisDetalhe& d) {
        // Each origin has its own page, its own query and its own change button; the blocks below
        // go through them one by one.
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensFaturamento);
        EXPECT_EQ(d.Q_Item_Saida.RecordCount(), 3);
        EXPECT_TRUE(d.B_Modifica->Enabled());
        png(d, "TF_NotasFiscaisDetalhe_Itens_demo.png");
        // The change button opens the current item, so the wanted one is located first.
        ASSERT_TRUE(d.Q_Item_Saida.Locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 15002));
        dialogs.OnModal("TF_NotasFiscaisFaturamentoItensDetalhe", [&](ui::Form& f) {
            auto& item = static_cast<TF_NotasFiscaisFaturamentoItensDetalhe&>(f);
            EXPECT_TRUE(item.lkpcb_Dief->Enabled());
            png(item, "TF_NotasFiscaisFaturamentoItensDetalhe_demo.png");
            ui::testing::UserSelectTab(*item.PageControl3, *item.TabICMSST);
            png(item, "TF_NotasFiscaisFaturamentoItensDetalhe_ST_demo.png");
            // Opening the item or switching its pages may already have altered the record. The
            // question on cancelling is then answered No, so the demo row stays as it was.
            if (RegistroAlterado(&d.Q_Item_Saida)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_Modifica);
        // The fuel item shows its monophasic panel with the stored retention.
        ASSERT_TRUE(d.Q_Item_Saida.Locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 15101));
        dialogs.OnModal("TF_NotasFiscaisFaturamentoItensDetalhe", [&](ui::Form& f) {
            auto& item = static_cast<TF_NotasFiscaisFaturamentoItensDetalhe&>(f);
            EXPECT_TRUE(item.Pn_TributacaoMonofasica->Visible());
            // Text is the formatted content, so the amount and its format are checked together.
            EXPECT_EQ(item.Edt_vICMSMonoReten->Text(), QStringLiteral("84,00"));
            EXPECT_EQ(item.DBEdit20->Text(), QStringLiteral("1.032,00"));
            png(item, "TF_NotasFiscaisFaturamentoItensDetalhe_Monofasico_demo.png");
            if (RegistroAlterado(&d.Q_Item_Saida)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_Modifica);
        // The note's own record may have changed as well. Its question comes when the detail
        // closes, after those of the items, so this answer is queued last.
        if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
    });
    abre(950002, 0, [&](TF_NotasFiscaisDetalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensAvulsa);
        // The items of a stand-alone note live in Q_Item_Servico and are opened with
        // b_modifica_item.
        EXPECT_EQ(d.Q_Item_Servico.RecordCount(), 3);
        png(d, "TF_NotasFiscaisDetalhe_ItensAvulsa_demo.png");
        // The stand-alone diesel shows its monophasic panel.
        ASSERT_TRUE(d.Q_Item_Servico.Locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), 15111));
        dialogs.OnModal("TF_NotasFiscaisAvulsasItensDetalhe", [&](ui::Form& f) {
            auto& item = static_cast<TF_NotasFiscaisAvulsasItensDetalhe&>(f);
            EXPECT_TRUE(item.Pn_TributacaoMonofasica->Visible());
            EXPECT_EQ(item.Label27->Caption(), QStringLiteral("Base ICMS Monofásico"));
            EXPECT_EQ(item.DBEdit20->Text(), QStringLiteral("1.200,00"));
            png(item, "TF_NotasFiscaisAvulsasItensDetalhe_demo.png");
            if (RegistroAlterado(&d.Q_Item_Servico)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.b_modifica_item);
        if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
    });
    // The note is opened through the row of return 95071, which brings up the page of returned
    // items.
    abre(950008, 95071, [&](TF_NotasFiscaisDetalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensDevolucao);
        EXPECT_EQ(d.Q_Item_Devolucao.RecordCount(), 1);
        png(d, "TF_NotasFiscaisDetalhe_ItensDevolucao_demo.png");
        if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
    });
    // Also opened through a return, but this one has its items on the cattle page, with their own
    // query and form.
    abre(950007, 95072, [&](TF_NotasFiscaisDetalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensGado);
        EXPECT_EQ(d.Q_Item_Gado.RecordCount(), 2);
        png(d, "TF_NotasFiscaisDetalhe_ItensGado_demo.png");
        dialogs.OnModal("TF_NotasFiscaisGadoItensDetalhe", [&](ui::Form& f) {
            auto& item = static_cast<TF_NotasFiscaisGadoItensDetalhe&>(f);
            // Only checks that the field is filled; no amount is fixed here.
            EXPECT_FALSE(item.DBEdit8->Text().isEmpty());
            png(item, "TF_NotasFiscaisGadoItensDetalhe_demo.png");
            if (RegistroAlterado(&d.Q_Item_Gado)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.b_modifica_item_gado);
        if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
    });
    // Only the question on leaving an item whose ST modality took the ICMS one.
    QStringList mensagens = dialogs.Texts();
    // Removes every copy of the save question. Whatever remains is an unexpected message and is
    // printed with the failure.
    mensagens.removeAll(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    t->Free();
    F_NotasFiscais = nullptr;
}

TEST_F(NotasFiscaisDemo, TheReturnsOfTheSoapCompanyOpenTheirItems) {
    auto* t = new TF_NotasFiscais(&ui::Application::Instance());
    F_NotasFiscais = t;
    t->ShowForm();
    // Stops here if company 2 is not offered, instead of failing later on an empty list.
    ASSERT_TRUE(t->Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), 2));
    // The session belongs to company 1, so the company has to be switched before the search.
    t->combo_empresas->SetKeyValue(2);
    if (!t->CkbEmitidas->Checked()) ui::testing::UserClick(*t->CkbEmitidas);
    ui::testing::UserClick(*t->B_Localiza);
    // Opens the only item of a return and hands acao both the item form and the query behind it,
    // so tests can compare stored values as well as what is shown.
    auto item = [&](int devolucao, const std::function<void(TF_NotasFiscaisDevolucaoItensDetalhe&, data::Query&)>& acao) {
        ASSERT_TRUE(t->MainTable->Locate(QStringLiteral("ID_NOTA_DEVOLUCAO"), devolucao)) << devolucao;
        dialogs.OnModal("TF_NotasFiscaisDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_NotasFiscaisDetalhe&>(f);
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensDevolucao);
            EXPECT_EQ(d.Q_Item_Devolucao.RecordCount(), 1) << devolucao;
            // Registered from inside the detail's handler, because the item form opens only when
            // the detail's button is clicked.
            dialogs.OnModal("TF_NotasFiscaisDevolucaoItensDetalhe", [&](ui::Form& fi) {
                acao(static_cast<TF_NotasFiscaisDevolucaoItensDetalhe&>(fi), d.Q_Item_Devolucao);
                // Checked after acao, so changes made by the test itself, such as a DIFAL
                // calculation, are dropped too.
                if (RegistroAlterado(&d.Q_Item_Devolucao)) dialogs.Answer(ui::mrNo);
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*d.b_modifica_item_devolucao);
            // Closing the item does not settle the note: the detail can ask its own question about
            // its own record.
            if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t->B_Altera);
    };
    auto png = [](ui::Form& f, const char* nome) {
        // Besides taking the picture, each form pictured here has its layout checked.
        ui::testing::ExpectCleanLayout(f);
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QLatin1String(nome))));
    };
    // Reads the amount from the record as a number, so display formats play no part in the
    // comparison.
    auto v = [](data::Query& q, const char* c) { return q.FieldByName(QLatin1String(c))->AsFloat(); };
    // The injunction takes the ICMS on the supplier's note out of both bases.
    item(15211, [&](TF_NotasFiscaisDevolucaoItensDetalhe& f, data::Query& q) {
        EXPECT_DOUBLE_EQ(v(q, "BASE_CALCULO_PIS"), 880);
        EXPECT_DOUBLE_EQ(v(q, "BASE_CALCULO_COFINS"), 880);
        // This return has no DIFAL page, while the interstate one, 15213, shows it and uses it.
        EXPECT_FALSE(f.TabDIFAL->TabVisible());
        EXPECT_EQ(f.DBTextAlmoxarifado->Caption(), QStringLiteral("Almoxarifado de insumos"));
        png(f, "TF_NotasFiscaisDevolucaoItensDetalhe_demo.png");
    });
    // The form itself is not needed here, only the base in the record.
    item(15212, [&](TF_NotasFiscaisDevolucaoItensDetalhe&, data::Query& q) {
        EXPECT_DOUBLE_EQ(v(q, "BASE_CALCULO_PIS"), 850);
    });
    // The interstate diesel: the monophasic panel and the DIFAL of the single-base form.
    item(15213, [&](TF_NotasFiscaisDevolucaoItensDetalhe& f, data::Query& q) {
        EXPECT_TRUE(f.Pn_TributacaoMonofasica->Visible());
        EXPECT_EQ(f.Edt_vICMSMonoReten->Text(), QStringLiteral("168,00"));
        png(f, "TF_NotasFiscaisDevolucaoItensDetalhe_Monofasico_demo.png");
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabDIFAL);
        // The amount is read only after this click, which runs the calculation on the open record.
        ui::testing::UserClick(*f.btnCalculaDifal);
        // 860.00 at 18 % against 12 %: 51.60 to the destination.
        EXPECT_DOUBLE_EQ(v(q, "DIFAL_VALOR_ICMS_DESTINO"), 51.6);
        png(f, "TF_NotasFiscaisDevolucaoItensDetalhe_DIFAL_demo.png");
    });
    QStringList mensagens = dialogs.Texts();
    mensagens.removeAll(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    t->Free();
    F_NotasFiscais = nullptr;
}


TEST_F(NotasFiscaisDemo, TheAuthorisedNoteShowsItsLettersAndItsStoredEvent) {
    auto* cartas = new TF_CartaCorrecaoEletronica(&ui::Application::Instance());
    // Kept outside the handler so that the results can still be compared after the form is freed.
    int linhas = 0;
    QString email;
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronica"), [&](ui::Form& f) {
        auto& t = static_cast<TF_CartaCorrecaoEletronica&>(f);
        linhas = t.MainTable->RecordCount();
        email = t.MainTable->FieldByName(QStringLiteral("USUARIO_ULTIMO_EMAIL"))->AsString();
        EXPECT_TRUE(t.B_Pesquisa_Principal->Enabled());
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("Demo_TF_CartaCorrecaoEletronica.png"))));
        return int(ui::mrCancel);
    });
    // Filled by gerenciarCCE through a reference with the number of letters. Starting from 0, it
    // shows that the call really set it.
    std::int16_t quantidade = 0;
    // Does not return until the handler above has answered, so linhas and email are filled by the
    // next line.
    cartas->gerenciarCCE(95001, quantidade);
    cartas->Free();
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(email, QStringLiteral("DEMO"));
    EXPECT_EQ(quantidade, 2);

    auto* eventos = new TF_Consultar_Eventos_NFe(&ui::Application::Instance());
    dialogs.OnModal(QStringLiteral("TF_Consultar_Eventos_NFe"), [&](ui::Form& f) {
        // Reuses linhas, which still holds 2 from the letters; if this handler did not run, the
        // final check for 1 would fail.
        linhas = static_cast<TF_Consultar_Eventos_NFe&>(f).Q_Eventos->RecordCount();
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("Demo_TF_Consultar_Eventos_NFe.png"))));
        return int(ui::mrCancel);
    });
    eventos->ConsultaEventosNFe(95001);
    eventos->Free();
    EXPECT_EQ(linhas, 1);
}

TEST_F(NotasFiscaisDemo, TheComponentCompanysNoteOpensItsLettersThroughTheComponent) {
    auto* t = new TF_NotasFiscais(&ui::Application::Instance());
    F_NotasFiscais = t;
    t->ShowForm();
    // Set before the search, because the note belongs to company 4 and the session was opened on
    // company 1.
    t->combo_empresas->SetKeyValue(4);
    ui::testing::UserClick(*t->CkbEmitidas);
    ui::testing::UserClick(*t->B_Localiza);
    // On failure the message gives the number of rows and the selected company, which tells an
    // empty search from a wrong company.
    ASSERT_TRUE(t->MainTable->Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 15700))
        << t->MainTable->RecordCount() << " " << t->combo_empresas->KeyValue().toString().toStdString();
    int linhas = 0;
    QStringList abertos;
    // Takes the place of the program's file opener: the path is recorded and no viewer is started.
    AbridorArquivo = [&](const QString& c) { abertos << c; };
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), [&](ui::Form& f) {
        auto& c = static_cast<TF_CartaCorrecaoEletronicaComponente&>(f);
        linhas = c.MainTable->RecordCount();
        EXPECT_TRUE(f.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("Demo_TF_CartaCorrecaoEletronicaComponente.png"))));
        // This button prints the letter under the cursor, which ends in one call to the file
        // opener.
        ui::testing::UserClick(*c.B_Filtro);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*t->btnCartaCorrecao);
    // Cleared at once, because the function refers to abertos, which dies with the test.
    AbridorArquivo = nullptr;
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(abertos.size(), 1);
    // Read after the letters form has closed: the register's row must show the same number of
    // letters as the form listed.
    EXPECT_EQ(t->MainTable->FieldByName(QStringLiteral("CCE"))->AsInteger(), 2);
    t->Free();
    F_NotasFiscais = nullptr;
}

// The component company's correction letter printed as the clerk prints it from the register: the PDF
// drawn from the demo's stored signed event of the current letter, with the note's key in groups, its
// model, series and number, the issuer, the event, its sequence, the environment (company 4 issues in
// production), the protocol and the text.
TEST_F(NotasFiscaisDemo, TheComponentCompanysLetterPrintsFromItsStoredSignedEvent) {
    auto* t = new TF_NotasFiscais(&ui::Application::Instance());
    F_NotasFiscais = t;
    t->ShowForm();
    t->combo_empresas->SetKeyValue(4);
    ui::testing::UserClick(*t->CkbEmitidas);
    ui::testing::UserClick(*t->B_Localiza);
    ASSERT_TRUE(t->MainTable->Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 15700));
    QStringList abertos;
    int sequencia = 0;
    QString texto;  // the opened PDF's, read while the clerk has it
    AbridorArquivo = [&](const QString& c) {
        abertos << c;
        QProcess p;
        // Needs pdftotext on the machine running the test; the final "-" sends the text to
        // standard output instead of a file.
        p.start("pdftotext", {"-layout", c, "-"});
        // -1 waits without a time limit. If the program cannot start, texto stays empty and the
        // comparisons below fail.
        p.waitForFinished(-1);
        // The layout option pads columns with spaces; simplified() turns each run of spaces and
        // line breaks into one space, so the expected strings can be searched for plainly.
        texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    };
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), [&](ui::Form& f) {
        auto& c = static_cast<TF_CartaCorrecaoEletronicaComponente&>(f);
        // The letter printed is the one under the cursor, so its sequence is noted before the
        // click to know which text and protocol to expect.
        sequencia = c.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_EVENTO"))->AsInteger();
        ui::testing::UserClick(*c.B_Filtro);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*t->btnCartaCorrecao);
    AbridorArquivo = nullptr;
    t->Free();
    F_NotasFiscais = nullptr;
    // Asserted only after the form is freed and the globals are cleared, so a failure here leaves
    // nothing behind for the next test.
    ASSERT_EQ(abertos.size(), 1);
    // Both letters are described because the test does not assume which one the form opens on.
    const struct {
        int sequencia;
        QString correcao, protocolo;
    } cartas[] = {{1, "Correção da placa do veículo: ABC1D23", "135260000015701"},
                  {2, "Correção do peso líquido: 980 kg", "135260000015702"}};
    // Guards against a loop that compares nothing: a sequence other than 1 or 2 would skip both
    // entries and the test would pass unnoticed.
    bool achada = false;
    for (const auto& c : cartas) {
        if (c.sequencia != sequencia) continue;
        achada = true;
        // The strings join values that stand next to each other on the page, such as the grouped
        // key followed by model, series and number. The month comes from the state's current date,
        // so the expectation moves along with the demo's notes.
        for (const QString& e : {QString("CARTA DE CORREÇÃO ELETRÔNICA"),
                                 nfeteste::ChaveEmGrupos(nfeteste::ChaveDaDemo(
                                     "50260377888999000181550010000157001000157000")) + " 55 1 15700",
                                 "77.888.999/0001-81 " + nfeteste::HojeNoEstado("50").toString("MM/yyyy"),
                                 QString("110110 - Carta de Correção %1").arg(c.sequencia), QString("1 - Produção"),
                                 QString("135 - Evento registrado e vinculado a NF-e"), c.protocolo, c.correcao})
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    }
    EXPECT_TRUE(achada) << sequencia;
}

}  // namespace
