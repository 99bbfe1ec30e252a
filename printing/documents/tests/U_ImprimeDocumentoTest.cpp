// The document model screen: which models a user sees, the parameter panel, the values a run binds and
// stores, the word-processor merge and print, report models, and the no-screen entry points.

#include "printing/documents/U_ImprimeDocumento.h"

#include "core/U_Biblioteca.h"
#include "platform/office/Office.h"
#include "platform/rtl/Exceptions.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/Editors.h"
#include "printing/documents/models/U_ModeloDocumento.h"
#include "printing/documents/tests/ModeloDocumentoTeste.h"

using ui::testing::PressKey;
using ui::testing::UserClick;
using ui::testing::UserFocus;
using ui::testing::UserType;

namespace {

// A document text with three marks. The query CLIENTES delivers NOME and CIDADE but no OUTRO, so
// each merge also shows what happens to a mark without a field.
const QString kRtf = QStringLiteral("{\\rtf1 Cliente <<NOME>> de <<CIDADE>> <<OUTRO>>}");

}  // namespace

// Sets up two models in different groups and a fixed clock, then drives the real screen: a code
// and Enter build the parameter panel, and the buttons run the model with what the panel holds.
// Queries take their values from panel fields of the same name. Results are read from the files in
// the run's folder, the documents opened, the printed output and the messages shown.
class ImprimeDocumento : public ModeloDocumentoTeste {
  protected:
    void SetUp() override {
        ModeloDocumentoTeste::SetUp();
        // Model 10: the customers of the typed city, a search on the city, a date and a list.
        Modelo(10, "D", "X.doc", kRtf, 1, "CARTA AOS CLIENTES");
        // The query that feeds the merge: each record becomes one document, and ORDER BY fixes
        // which record gets which file. It is limited by both the city and the date, so a test can
        // change the number of documents through either field.
        Consulta(101, 10, "CLIENTES",
                 "SELECT NOME, CIDADE FROM VELDA.TESTE_CLIENTE WHERE CIDADE = :CIDADE AND DATA_CADASTRO <= :DATA_BASE "
                 "ORDER BY NOME");
        // A search query: its first column goes into the field and its second is the description
        // shown beside it. The closing 1 is given to the search queries of these tests and not to
        // those that make documents.
        Consulta(102, 10, "PESQ_CIDADE", "SELECT DISTINCT CIDADE, 'CIDADE DE ' || CIDADE DESCRICAO FROM VELDA.TESTE_CLIENTE",
                 0, 1);
        // This search itself needs the city, so it can run only with the current value of another
        // field on the panel.
        Consulta(103, 10, "PESQ_CLIENTE",
                 "SELECT CODIGO, NOME FROM VELDA.TESTE_CLIENTE WHERE CIDADE = :CIDADE ORDER BY CODIGO", 0, 1);
        Parametro(10, "CIDADE", "Cidade", "Caracter", 120, 1, 1, 102, "MARINGA");
        // No default is given, so the field starts with the date of the fixed clock.
        Parametro(10, "DATA_BASE", "Data base", "Data", 90, 2);
        // The 7 is the key under which the lines of the list are stored in CLAUSULA_IN, where
        // Caracteres(7) reads them back.
        Parametro(10, "CLIENTES", "Clientes", "Lista de Valores", 150, 7, 1, 103);
        // Model 11 lies in the other group's folder.
        Modelo(11, "D", "Y.doc", kRtf, 2);
        // Fixes today as 15 March 2026, so that the default date and the customers it lets through
        // do not depend on the day of the test run.
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 15), QTime(8, 0)); };
    }
    void TearDown() override {
        // The clock is a hook outside the fixture; left set, it would carry the fixed date into
        // tests of other fixtures.
        RelogioLocal = nullptr;
        ModeloDocumentoTeste::TearDown();
    }

    // The code typed and Enter, as the user loads a model.
    void Carrega(TF_ImprimeDocumento& f, const QString& codigo) {
        // Typing alone does not load a model; the Enter that follows does. The text is typed into
        // what the field already holds, so a test clears the field before it loads a second code.
        UserType(*f.edtDocumento, codigo);
        PressKey(*f.edtDocumento, Qt::Key_Return);
    }
    template <class T>
    static T* Controle(TF_ImprimeDocumento& f, const QString& nome) {
        // Controls are found by the parameter's name, with lbl, psq or lblPsq in front for the
        // label, the search button and the description. The result is null if the control is
        // missing or of another class, so a test can also check that a control does not exist. The
        // panel exists only after a model has been loaded.
        return dynamic_cast<T*>(f.gbParametros->FindComponent(nome));
    }
};

// ---------------------------------------------------------------- visibility

TEST_F(ImprimeDocumento, AUserSeesOnlyTheModelsOfHisGroupsNamedExactly) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    EXPECT_EQ(f.lblDocumento->Caption(), "CARTA AOS CLIENTES");
    EXPECT_TRUE(dialogs.Texts().isEmpty());

    // "VENDAX1" would match the name as a pattern.
    f.edtDocumento->SetText(QString());
    Carrega(f, "11");
    ASSERT_EQ(dialogs.Texts(), QStringList{"Atenção! Documento não localizado. Por favor verifique."});
    EXPECT_EQ(dialogs.Calls().back().type, ui::mtWarning);
    // The panel of model 10 must go when the next code is not found; otherwise its fields would
    // stand under a code they do not belong to.
    EXPECT_EQ(f.gbParametros->ControlCount(), 0);
}

TEST_F(ImprimeDocumento, TheSearchListsTheVisibleModelsAndLoadsTheChosenOne) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    // Starts at -1 so that a search that never opens fails the check instead of passing for an
    // empty list.
    int linhas = -1;
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
        auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
        linhas = pesquisa.Query->RecordCount();
        UserType(*pesquisa.Word_Search, "10");
        UserClick(*pesquisa.B_Localiza);
        return ui::mrNone;
    });
    UserClick(*f.btnDocumento);
    // Model 11 exists too but belongs to the other group, so one row is the proof that the list is
    // filtered like the typed code.
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(f.edtDocumento->Text(), "10");
    EXPECT_EQ(f.lblDocumento->Caption(), "CARTA AOS CLIENTES");
}

TEST_F(ImprimeDocumento, RunningWithoutACodeAsksForOne) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    UserClick(*f.B_Visualiza);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "Informe um modelo antes !!!");
    EXPECT_EQ(dialogs.Calls()[0].caption, ".:: Advertência ::.");
    // The flags can carry more than the icon, so the icon's bits are masked out before the
    // comparison.
    EXPECT_EQ(dialogs.Calls()[0].flags & ui::MB_ICONWARNING, unsigned(ui::MB_ICONWARNING));
}

// ---------------------------------------------------------------- panel

TEST_F(ImprimeDocumento, ThePanelHasOneRowPerParameterWithItsSearchAndDescription) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    auto* cidade = Controle<ui::Edit>(f, "CIDADE");
    ASSERT_TRUE(cidade);
    EXPECT_EQ(cidade->Text(), "MARINGA");
    EXPECT_EQ(cidade->Left(), 104);
    EXPECT_EQ(cidade->Top(), 25);
    EXPECT_EQ(Controle<ui::Label>(f, "lblCIDADE")->Left(), 2);
    EXPECT_EQ(Controle<ui::Label>(f, "lblCIDADE")->Caption(), "Cidade");
    // The button stands 2 to the right of the field, at 104 + 120 + 2 = 226, and the description
    // 27 to the right, at 251. The 120 is the width given to the parameter, so both move with it.
    EXPECT_EQ(Controle<ui::SpeedButton>(f, "psqCIDADE")->Left(), 104 + 120 + 2);
    EXPECT_EQ(Controle<ui::Label>(f, "lblPsqCIDADE")->Left(), 104 + 120 + 27);
    auto* data = Controle<ui::DateEdit>(f, "DATA_BASE");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Top(), 50);
    EXPECT_EQ(data->Date(), QDate(2026, 3, 15));
    auto* lista = Controle<ui::Memo>(f, "CLIENTES");
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->Top(), 75);
    // A list takes the height of two rows, and its search button sits on the second of them, at 75
    // + 25 = 100.
    EXPECT_EQ(lista->Height(), 50);
    EXPECT_EQ(lista->Hint(), "Pressione Ctrl+ENTER para adicionar itens");
    EXPECT_EQ(lista->Tag(), 7);
    EXPECT_EQ(Controle<ui::SpeedButton>(f, "psqCLIENTES")->Top(), 100);
    // A list holds many keys, so there is no single description to show.
    EXPECT_FALSE(Controle<ui::Label>(f, "lblPsqCLIENTES"));
    // Four rows of 25, the list counting as two, plus 28 make 128.
    EXPECT_EQ(f.gbParametros->Height(), 25 + 25 + 25 + 25 + 28);
    f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_ImprimeDocumento.png"));

    // Leaving the code unchanged keeps what was typed; a description follows the typed key.
    cidade->SetText(QString());
    UserType(*cidade, "DOURADOS");
    // Leaving the city field is what looks up the description. The Enter that follows finds the
    // same code as before and must not build the panel again, which would bring MARINGA back.
    UserFocus(*f.edtDocumento);
    PressKey(*f.edtDocumento, Qt::Key_Return);
    EXPECT_EQ(Controle<ui::Edit>(f, "CIDADE")->Text(), "DOURADOS");
    EXPECT_EQ(Controle<ui::Label>(f, "lblPsqCIDADE")->Caption(), "CIDADE DE DOURADOS");
}

TEST_F(ImprimeDocumento, F3InASearchableFieldOpensItsSearch) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    auto* cidade = Controle<ui::Edit>(f, "CIDADE");
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
        auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
        // "ADOS" is found inside DOURADOS, so the search matches within the text and not just at
        // its start. The key found replaces the default MARINGA.
        UserType(*pesquisa.Word_Search, "ADOS");
        UserClick(*pesquisa.B_Localiza);
        return ui::mrNone;
    });
    UserFocus(*cidade);
    PressKey(*cidade, Qt::Key_F3);
    EXPECT_EQ(cidade->Text(), "DOURADOS");
    EXPECT_EQ(Controle<ui::Label>(f, "lblPsqCIDADE")->Caption(), "CIDADE DE DOURADOS");
}

TEST_F(ImprimeDocumento, AListSearchReadsTheOtherFieldsAndStoresTheLists) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    Controle<ui::Edit>(f, "CIDADE")->SetText("DOURADOS");
    auto* lista = Controle<ui::Memo>(f, "CLIENTES");
    // The order 9, 8, 7 is not sorted, so the checks also show that lines are stored and kept in
    // the order in which they were typed.
    lista->SetText("9\r\n8\r\n7");
    int linhas = -1;
    QStringList armazenadas;
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
        auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
        // Read while the search is open: the lists are already in the table by then, so a search
        // query can use them.
        armazenadas = Caracteres(7);
        linhas = pesquisa.Query->RecordCount();
        UserType(*pesquisa.Word_Search, "BRU");
        UserClick(*pesquisa.B_Localiza);
        return ui::mrNone;
    });
    UserClick(*Controle<ui::SpeedButton>(f, "psqCLIENTES"));
    EXPECT_EQ(linhas, 3);  // the three customers of DOURADOS
    EXPECT_EQ(armazenadas, (QStringList{"9", "8", "7"}));
    // A chosen key is added after the existing lines and does not replace them. BRUNO has code 2.
    EXPECT_EQ(lista->LineList(), (QStringList{"9", "8", "7", "2"}));
}

// ---------------------------------------------------------------- runs and the Word merge

TEST_F(ImprimeDocumento, APreviewMergesOneWordDocumentPerRecord) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    Controle<ui::Edit>(f, "CIDADE")->SetText("DOURADOS");
    Controle<ui::Memo>(f, "CLIENTES")->SetText("1\r\n2\r\n3");
    UserClick(*f.B_Visualiza);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
    EXPECT_EQ(dialogs.Calls().back().caption, ".:: Aviso ::.");
    EXPECT_EQ(Caracteres(7), (QStringList{"1", "2", "3"}));
    // The path is taken while the screen lives, because a later run or closing the screen removes
    // the folder.
    const QString pasta = f.Modelo().PastaDocumentos();
    ASSERT_FALSE(pasta.isEmpty());
    EXPECT_TRUE(pasta.startsWith(f.DiretorioTemp));
    // The folder holds customer data, so neither the group nor other users may have any access to
    // it.
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // The unknown placeholder stays.
    EXPECT_EQ(Le(pasta + "/X.doc0.doc"), "{\\rtf1 Cliente ANA de DOURADOS <<OUTRO>>}");
    EXPECT_EQ(Le(pasta + "/X.doc1.doc"), "{\\rtf1 Cliente BRUNO de DOURADOS <<OUTRO>>}");
    // The last record takes the model's own file name; those before it get the name with a running
    // number from 0 and a second extension. Three records therefore give X.doc0.doc, X.doc1.doc
    // and X.doc.
    EXPECT_EQ(Le(pasta + "/X.doc"), "{\\rtf1 Cliente CARLA de DOURADOS <<OUTRO>>}");
    EXPECT_EQ(abertos, (QStringList{"X.doc0.doc", "X.doc1.doc", "X.doc"}));
    // The date editor's date is bound as a date: the customer of March 10 is in, on March 9 it is not.
    Controle<ui::DateEdit>(f, "DATA_BASE")->SetDate(QDate(2026, 3, 9));
    abertos.clear();
    UserClick(*f.B_Visualiza);
    // With one customer fewer, the second record is the last and so gets the plain name X.doc.
    EXPECT_EQ(abertos, (QStringList{"X.doc0.doc", "X.doc"}));
    // A new run works in a new folder; closing the screen closes Word and removes it.
    EXPECT_FALSE(QFileInfo::exists(pasta));
    const QString segunda = f.Modelo().PastaDocumentos();
    EXPECT_TRUE(QFileInfo::exists(segunda));
    f.Close();
    EXPECT_FALSE(QFileInfo::exists(segunda));
    // Closing also drops the reference to Word, so no later call can reach an instance that has
    // ended.
    EXPECT_FALSE(f.Modelo().MSWord);
}

// Each case writes its own model 20, previews it on a new screen and compares the documents in the
// order in which they were opened.
TEST_F(ImprimeDocumento, MergeEdgeCases) {
    struct Caso {
        const char* nome;
        std::function<void()> monta;
        // Name of the document opened last, which is the model's own file name.
        QString arquivo;
        QStringList esperados;
    };
    const std::vector<Caso> casos = {
        {"a value holding its own placeholder is put in once",
         [&] {
             // The result is "A<<NOME>>!", so text that has been put in is not searched again. If
             // it were, this value would be replaced without end.
             Modelo(20, "D", "V.doc", "<<NOME>>!");
             Consulta(201, 20, "Q", "SELECT 'A<<NOME>>' NOME FROM DUAL");
         },
         "V.doc", {"A<<NOME>>!"}},
        {"two top-level queries of 2 and 1 records give three documents",
         [&] {
             // The records of the queries are added up and not combined: 2 + 1 = 3 documents,
             // where each pair would give 2 x 1 = 2.
             Modelo(20, "D", "V.doc", "<<NOME>>");
             Consulta(201, 20, "Q1", "SELECT NOME FROM VELDA.TESTE_CLIENTE WHERE CODIGO <= 2 ORDER BY CODIGO");
             Consulta(202, 20, "Q2", "SELECT NOME FROM VELDA.TESTE_CLIENTE WHERE CODIGO = 4");
         },
         "V.doc", {"ANA", "BRUNO", "DAVI"}},
        {"no top-level query opens the document once, unchanged",
         [&] { Modelo(20, "D", "V.doc", "<<NOME>>"); }, "V.doc", {"<<NOME>>"}},
        {"a stored path keeps only its name, in the run's folder",
         [&] {
             // In the C++ source each backslash is doubled; the stored name is ..\..\x.doc. The
             // folders in it are dropped, so the file cannot land outside the run's folder.
             Modelo(20, "D", "..\\..\\x.doc", "<<NOME>>");
             Consulta(201, 20, "Q", "SELECT 'ANA' NOME FROM DUAL");
         },
         "x.doc", {"ANA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("DELETE VELDA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = 20");
        // The queries are deleted along with the model. One left over from the case before would
        // add documents, and the case without a query would no longer be one.
        Sql("DELETE VELDA.MODELO_DOCUMENTO_QUERY WHERE ID_MODELO_DOCUMENTO = 20");
        c.monta();
        abertos.clear();
        dialogs.ClearCalls();
        TF_ImprimeDocumento f;
        f.ShowForm();
        Carrega(f, "20");
        UserClick(*f.B_Visualiza);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
        QStringList textos;
        const QString pasta = f.Modelo().PastaDocumentos();
        // The files must be read while the screen exists, since its end removes the folder.
        for (const QString& a : abertos) textos << Le(pasta + "/" + a);
        EXPECT_EQ(abertos.value(abertos.size() - 1), c.arquivo);
        EXPECT_EQ(textos, c.esperados);
        // The number of files equals the number of documents, so no working copy of the model is
        // left among them.
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), c.esperados.size());
    }
}

TEST_F(ImprimeDocumento, AModelQueryThatWritesStopsTheRunAndNothingRuns) {
    Modelo(20, "D", "V.doc", "<<NOME>>");
    // A permitted query stands before the one that writes. That nothing is opened shows that the
    // queries are checked together before the first result is used.
    Consulta(201, 20, "A_LISTA", "SELECT 1 NOME FROM DUAL");
    Consulta(202, 20, "APAGA", "DELETE VELDA.CLAUSULA_IN");
    // This row is what the second query would delete, so finding it afterwards proves that the
    // statement did not run.
    InsereClausulaIn(5, QStringLiteral("fica"));
    conexao->commit();
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "20");
    UserClick(*f.B_Visualiza);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Consulta do modelo não permitida: APAGA"});
    EXPECT_EQ(Caracteres(5), QStringList{"fica"});
    EXPECT_TRUE(abertos.isEmpty());
    // The refused run leaves no query registered, not even the permitted one.
    EXPECT_TRUE(f.Modelo().NomesConsultas().isEmpty());
}

// ---------------------------------------------------------------- printing

TEST_F(ImprimeDocumento, WordPrintsTheDialogsCopiesAndWaitsForTheQueue) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    Controle<ui::Edit>(f, "CIDADE")->SetText("MARINGA");
    QList<int> esperas;
    // Takes the place of the real wait for as long as the object lives, so the test records the
    // pauses without sleeping. It must exist before the click.
    rtl::EsperaSubstituida gravador([&](int ms) { esperas << ms; });
    filaRestante = 2;  // two counts still see a job queued
    ui::PrintChoice escolha;
    escolha.printerName = "Laser Vendas";
    escolha.copies = 2;
    dialogs.AnswerPrint(escolha);
    UserClick(*f.B_Imprime);
    // One record and two copies give the same text twice.
    EXPECT_EQ(TextosSaida(), (QStringList{"{\\rtf1 Cliente DAVI de MARINGA <<OUTRO>>}",
                                          "{\\rtf1 Cliente DAVI de MARINGA <<OUTRO>>}"}));
    // The routine waits once before the first count and again after each count that still finds a
    // job: wait, busy, wait, busy, wait, empty. That makes three waits and three counts.
    EXPECT_EQ(esperas, (QList<int>{500, 500, 500}));
    EXPECT_EQ(contagens, 3);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
    // Printing closes Word and removes the run's folder.
    EXPECT_FALSE(f.Modelo().MSWord);
    EXPECT_TRUE(f.Modelo().PastaDocumentos().isEmpty());
}

TEST_F(ImprimeDocumento, TheQueueWaitEndsAfterOneHundredTwentyWaits) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    int esperas = 0;
    rtl::EsperaSubstituida gravador([&](int) { ++esperas; });
    filaRestante = 1000000;  // another program's job never leaves
    dialogs.AnswerPrint();
    UserClick(*f.B_Imprime);
    // One wait before the first count and 120 more while the queue stays busy; at 500 ms each this
    // is about a minute. After that the run ends with its usual message, so a job that stays in
    // the queue cannot hold the screen.
    EXPECT_EQ(esperas, 1 + 120);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
}

TEST_F(ImprimeDocumento, ACancelledPrintDialogPrintsAndSaysNothing) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    dialogs.CancelPrint();
    UserClick(*f.B_Imprime);
    EXPECT_TRUE(Saidas().isEmpty());
    // The closing message is missing too, since it would tell the user that something was printed.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(ImprimeDocumento, OpenOfficeWithZeroCopiesPrintsOneHiddenDocumentPerRecord) {
    Editor("OPENOFFICE");
    // The mark is in lower case while the field is NOME, and it touches the tags on both sides, so
    // only the mark itself may be replaced.
    Modelo(20, "O", "V.fodt", "<text><<nome>></text>");
    Consulta(201, 20, "Q", "SELECT NOME FROM VELDA.TESTE_CLIENTE WHERE CODIGO <= 2 ORDER BY CODIGO");
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "20");
    rtl::EsperaSubstituida gravador([](int) {});
    ui::PrintChoice escolha;
    // Zero copies in the dialog still print each document once.
    escolha.copies = 0;
    dialogs.AnswerPrint(escolha);
    UserClick(*f.B_Imprime);
    // The search ignores case; printing loads the documents hidden.
    EXPECT_EQ(TextosSaida(), (QStringList{"<text>ANA</text>", "<text>BRUNO</text>"}));
    // This list records the documents shown to the user, and hidden ones do not count.
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
}

TEST_F(ImprimeDocumento, WithoutAWordProcessorOnlyTheInstallationIsPointedAt) {
    Editor("");
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    UserClick(*f.B_Visualiza);
    // A single message: the run stops here and does not go on to report that it has finished.
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "Não existe nenhum Software necessário para visualizar o documento!\r"
                                       "Verifique a instalação do Microsoft Office ou OpenOffice");
    EXPECT_EQ(dialogs.Calls()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(dialogs.Calls()[0].flags & ui::MB_ICONERROR, unsigned(ui::MB_ICONERROR));
}

// ---------------------------------------------------------------- report models

TEST_F(ImprimeDocumento, AReportModelPreviewsAndPrintsThePipelinesRows) {
    // A report model stores the layout itself in place of a document. Its pipeline is named RBpp_
    // plus the query's name, so RBpp_CLIENTES receives the rows of the query CLIENTES below.
    Modelo(30, "R", "", "REPORT Name=\"LISTA\" Title=\"Lista\" Pipeline=\"RBpp_CLIENTES\"\n"
                        "PAGE Width=210 Height=297 Left=10 Top=10 Right=10 Bottom=10\n"
                        "BAND Kind=Detail Height=6\n"
                        "DBTEXT Name=\"dbNome\" Left=0 Top=0 Width=80 Height=5 Field=\"NOME\"\n",
           1, "LISTA DE CLIENTES");
    Consulta(301, 30, "CLIENTES", "SELECT NOME FROM VELDA.TESTE_CLIENTE WHERE CIDADE = :CIDADE ORDER BY NOME");
    Parametro(30, "CIDADE", "Cidade", "Caracter", 120, 1, 0, 0, "DOURADOS");
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "30");
    QStringList textos;
    QString titulo;
    // The report is generated while the preview is open, when the run's queries hold their data.
    dialogs.OnModal("TF_Preview", [&](ui::Form& p) {
        titulo = p.Caption();
        textos = f.Modelo().CurrentReport->Generate().PageTexts(0);
        return ui::mrOk;
    });
    UserClick(*f.B_Visualiza);
    EXPECT_EQ(titulo, "Visualização");
    EXPECT_EQ(textos, (QStringList{"ANA", "BRUNO", "CARLA"}));

    UserClick(*f.B_Imprime);
    // The output is a PDF whose content is not compared, just that there is one and that it is not
    // empty; the rows were checked in the preview.
    const QStringList pdfs = Saidas().filter(".pdf");
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_GT(QFileInfo(QDir(saida.path()).filePath(pdfs[0])).size(), 0);
}

// ---------------------------------------------------------------- without the screen

TEST_F(ImprimeDocumento, WithoutTheScreenAListParameterTakesOneRowPerLine) {
    Modelo(40, "D", "T.doc", "Romaneio <<SEQUENCIAL_ROMANEIO>>");
    Consulta(401, 40, "ROMANEIOS",
             "SELECT CARACTER SEQUENCIAL_ROMANEIO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 4 ORDER BY CARACTER");
    // The type is written in capitals here and in mixed case in the fixture, and both count as a
    // list. Key 4 must match the CHAVE = 4 in the query, which reads the lines back from the
    // table.
    Parametro(40, "SEQUENCIAL_ROMANEIO", "Romaneios", "LISTA DE VALORES", 100, 4);
    dialogs.AnswerPrint();
    {
        TF_ImprimeDocumento f;
        // The button passed last chooses between preview and print. The two lines become two rows,
        // and so two documents, T.doc0.doc and T.doc.
        f.ImprimeDocumentoSemTela(40, {{"SEQUENCIAL_ROMANEIO", "101\r\n102"}}, f.B_Visualiza);
        EXPECT_FALSE(f.Visible());
    }
    // The screen is gone by now, yet the stored lines are still in the table.
    EXPECT_EQ(Caracteres(4), (QStringList{"101", "102"}));
    EXPECT_EQ(QStringList(TextosSaida().mid(0)).size(), 2);
    EXPECT_EQ(abertos, (QStringList{"T.doc0.doc", "T.doc"}));
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
}

TEST_F(ImprimeDocumento, WithoutTheScreenATextParameterTakesTheWholeText) {
    Modelo(40, "D", "T.doc", "Romaneios <<R>>");
    Consulta(401, 40, "Q", "SELECT :SEQUENCIAL_ROMANEIO R FROM DUAL");
    // The same text as in the test before, but for a parameter of type Caracter: the line break
    // stays part of one value, and one document results.
    Parametro(40, "SEQUENCIAL_ROMANEIO", "Romaneios", "Caracter", 100, 1);
    dialogs.AnswerPrint();
    TF_ImprimeDocumento f;
    f.ImprimeDocumentoSemTela(40, {{"SEQUENCIAL_ROMANEIO", "101\r\n102"}}, f.B_Imprime);
    EXPECT_EQ(TextosSaida(), QStringList{"Romaneios 101\r\n102"});
}

TEST_F(ImprimeDocumento, WithoutTheScreenAnInvisibleModelEndsTheCallersAction) {
    TF_ImprimeDocumento f;
    // Model 11 belongs to the other group. The message is the same as on the screen, but here
    // EAbort follows, so the action that asked for the document does not carry on as if it had
    // been printed.
    EXPECT_THROW(f.ImprimeDocumentoSemTela(11, {}, f.B_Visualiza), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Documento não localizado. Por favor verifique."});
    EXPECT_TRUE(Saidas().isEmpty());
}

TEST_F(ImprimeDocumento, AModelRowThatCannotBeReadStopsTheClick) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "10");
    // The row goes after the panel has been built, so the failure shows that the click reads the
    // model again and does not rely on what was loaded.
    Sql("DELETE VELDA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = 10");
    conexao->commit();
    UserClick(*f.B_Imprime);
    ASSERT_EQ(dialogs.Texts(), QStringList{"Problemas ao buscar o modelo. Verifique o cadastro de modelos!"});
    EXPECT_EQ(dialogs.LastMessage()->caption, ".:: Advertência ::.");
    EXPECT_EQ(dialogs.LastMessage()->flags & ui::MB_ICONERROR, unsigned(ui::MB_ICONERROR));
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(Saidas().isEmpty());
}

TEST_F(ImprimeDocumento, ASearchableDateTakesItsDescriptionAndTheSearchResult) {
    Modelo(20, "D", "V.doc", "<<NOME>>");
    // The date is delivered as text in the form DD/MM/YYYY, which lets the user search for a part
    // of it such as a month. The second column again serves as the description.
    Consulta(201, 20, "PESQ_DATA", "SELECT TO_CHAR(DATA_CADASTRO, 'DD/MM/YYYY') DATA, NOME FROM VELDA.TESTE_CLIENTE", 0, 1);
    Parametro(20, "DATA_CADASTRO", "Cadastro", "Data", 90, 1, 1, 201);
    TF_ImprimeDocumento f;
    f.ShowForm();
    Carrega(f, "20");
    auto* data = Controle<ui::DateEdit>(f, "DATA_CADASTRO");
    ASSERT_TRUE(data);
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
        auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
        UserType(*pesquisa.Word_Search, "02/2026");
        UserClick(*pesquisa.B_Localiza);
        return ui::mrNone;
    });
    UserFocus(*data);
    PressKey(*data, Qt::Key_F3);
    // "02/2026" finds 10/02/2026, and that text is turned back into a date for the editor.
    EXPECT_EQ(data->Date(), QDate(2026, 2, 10));
    EXPECT_EQ(Controle<ui::Label>(f, "lblPsqDATA_CADASTRO")->Caption(), "BRUNO");
}
