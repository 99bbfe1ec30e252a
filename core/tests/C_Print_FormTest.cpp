// Report parameter screens: the preview/print guard, the spreadsheet and PDF exports and the export
// dialog, read back from the files written.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/C_Print_Form.h"
#include "core/C_Print_Form5.h"
#include "core/U_RelatorioExportar.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"

namespace {

using PrintFormTest = ui::testing::UiTest;

// A parameter screen whose preview handler the test writes.
template <class Base>
class TelaRelatorio : public Base {
  public:
    // The button's handler forwards to visualiza when clicked, so a test can swap the report on a
    // form that already exists. While visualiza is empty, a click does nothing here. B_Visualiza
    // needs this-> because Base is a template parameter and its members are not looked up
    // otherwise.
    TelaRelatorio() {
        Edit1 = new ui::Edit(this, QStringLiteral("Edit1"), this);
        Edit1->SetBounds(8, 60, 100, 21);
        this->B_Visualiza->OnClick = [this](ui::Component& s) {
            if (visualiza) visualiza(s);
        };
    }
    // The same name for either Base, so the two instantiations cannot be told apart by ClassName.
    QString ClassName() const override { return QStringLiteral("TelaRelatorio"); }
    ui::Edit* Edit1;
    std::function<void(ui::Component&)> visualiza;
};

struct CasoForma {
    const char* nome;
    std::function<ui::Form*()> cria;
};

// Base must be the one the form was created with: the static_cast is not checked at run time.
template <class Base>
void VerificaGuarda(ui::Form* form) {
    auto* f = static_cast<TelaRelatorio<Base>*>(form);
    f->ShowForm();
    QStringList ordem;
    f->Edit1->OnExit = [&](ui::Component&) { ordem << QStringLiteral("saida"); };
    // Counts across both halves of the check: one run for the good report, then two for the
    // failing one, 3 in all.
    int vezes = 0;
    f->visualiza = [&](ui::Component& sender) {
        ++vezes;
        ordem << QStringLiteral("relatorio");
        EXPECT_EQ(&sender, f->B_Visualiza);
        // The flag is up while the handler runs; that is what makes the nested clicks below do
        // nothing.
        EXPECT_TRUE(f->BotaoClicado);
        // A second click while the report runs (a double-click) is ignored.
        f->B_Visualiza->Click();
        // Print is under the same guard as preview, so this click must not start a report either.
        f->B_Imprime->Click();
    };
    // The focus has to be in the edit, or there would be no exit to record in ordem.
    ui::testing::UserFocus(*f->Edit1);
    f->B_Visualiza->Click();
    // Without the guard the handler would click its own button again and recurse; 1 means both
    // nested clicks were dropped.
    EXPECT_EQ(vezes, 1);
    EXPECT_FALSE(f->BotaoClicado);
    // The focused edit's exit handler runs before the report.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("saida"), QStringLiteral("relatorio")}));

    // A failing report clears the flag, so the next click runs again.
    f->visualiza = [&](ui::Component&) {
        ++vezes;
        throw rtl::Exception(QStringLiteral("falhou"));
    };
    // The exception must reach the caller of Click, not be swallowed, and the flag must still come
    // down on the way out.
    EXPECT_THROW(f->B_Visualiza->Click(), rtl::Exception);
    EXPECT_FALSE(f->BotaoClicado);
    // The second failure is the real proof: with the flag left up, this click would be ignored and
    // nothing thrown.
    EXPECT_THROW(f->B_Visualiza->Click(), rtl::Exception);
    EXPECT_EQ(vezes, 3);
}

}  // namespace

// The two screens are separate base classes, so the same check is instantiated for each, with the
// scope's trace telling which one failed.
TEST_F(PrintFormTest, PreviewRunsOnceWhileRunningAndAgainAfterAFailure) {
    {
        SCOPED_TRACE("TF_Print_Form");
        std::unique_ptr<ui::Form> f(CriaForm<TelaRelatorio<TF_Print_Form>>());
        VerificaGuarda<TF_Print_Form>(f.get());
    }
    {
        SCOPED_TRACE("TF_Print_Form5");
        std::unique_ptr<ui::Form> f(CriaForm<TelaRelatorio<TF_Print_Form5>>());
        VerificaGuarda<TF_Print_Form5>(f.get());
    }
}

TEST_F(PrintFormTest, ButtonsMenusAndScreenshots) {
    std::unique_ptr<TF_Print_Form> f1(CriaForm<TF_Print_Form>());
    // Disabled before showing, so that finding it enabled afterwards can be put down to ShowForm.
    f1->B_Visualiza->SetEnabled(false);
    f1->ShowForm();
    EXPECT_EQ(f1->Caption(), QStringLiteral("Relatorio"));
    EXPECT_TRUE(f1->B_Visualiza->Enabled());  // showing enables both
    EXPECT_EQ(f1->B_Visualiza->Hint(), QStringLiteral("Exibe o relatório no vídeo"));
    EXPECT_EQ(f1->B_Sair->Hint(), QStringLiteral("Fecha a tela"));
    const ui::MenuItem& itens = f1->PopupMenu3->Items();
    // Stops the test if the count is off, since the items are then read by index: two commands, a
    // separator and the exit item.
    ASSERT_EQ(itens.Count(), 4);
    EXPECT_EQ(itens.Items(0), f1->Visualiza1);
    EXPECT_EQ(ui::ShortCutToText(f1->Visualiza1->ShortCut()), QStringLiteral("Ctrl+L"));
    EXPECT_EQ(ui::ShortCutToText(f1->Imprime1->ShortCut()), QStringLiteral("Ctrl+P"));
    EXPECT_TRUE(itens.Items(2)->IsLine());
    EXPECT_EQ(itens.Items(3), f1->Sair1);
    EXPECT_TRUE(f1->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_Print_Form.png")));

    std::unique_ptr<TF_Print_Form5> f5(CriaForm<TF_Print_Form5>());
    f5->ShowForm();
    EXPECT_EQ(f5->B_Exportar->Caption(), QStringLiteral("E&xportar"));
    EXPECT_EQ(f5->B_Envia->Hint(), QStringLiteral("Enviar E-mail"));
    EXPECT_EQ(f5->B_Sair->Hint(), QStringLiteral("Fechar a janela"));
    // The exit button stays last on the bar.
    EXPECT_GT(f5->B_Sair->Left(), f5->B_Envia->Left());
    // The answer is queued before the click, because the print dialog is answered while the click
    // is being handled.
    dialogs.AnswerPrint();
    ui::testing::UserClick(*f5->B_Configura);
    // One click must open exactly one printer dialog.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_TRUE(f5->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_Print_Form5.png")));
}

TEST_F(PrintFormTest, ToolBarButtonsShowTheirHintsWithTheGlyphOnTop) {
    std::unique_ptr<TF_Print_Form> f1(CriaForm<TF_Print_Form>());
    std::unique_ptr<TF_Print_Form5> f5(CriaForm<TF_Print_Form5>());
    // The buttons belong to f1 and f5, which are declared first and so outlive these pointers. The
    // first screen has two buttons to check, the second adds export, e-mail and setup.
    const std::pair<const char*, std::vector<ui::SpeedButton*>> casos[] = {
        {"TF_Print_Form", {f1->B_Visualiza, f1->B_Imprime}},
        {"TF_Print_Form5", {f5->B_Visualiza, f5->B_Imprime, f5->B_Exportar, f5->B_Envia, f5->B_Configura}},
    };
    for (const auto& [forma, botoes] : casos) {
        SCOPED_TRACE(forma);
        for (ui::SpeedButton* b : botoes) {
            // Names the button in a failure message, as the inner loop would otherwise report only
            // the screen.
            SCOPED_TRACE(b->Name().toStdString());
            EXPECT_TRUE(b->ShowHint());
            EXPECT_FALSE(b->Hint().isEmpty());
            EXPECT_EQ(b->Layout(), ui::blGlyphTop);
        }
    }
}

namespace {

// A file read back through the command-line unzip.
QString LeDoZip(const QString& zip, const QString& membro) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, membro});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    // The final "-" sends the text to standard output instead of a file, and -layout keeps the
    // arrangement of the page. As with unzip, a tool that does not start gives an empty text.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Celula {
    // True when the cell refers to a shared text, false for a number.
    bool texto = false;
    // True when the cell carries a style index; a date needs one to be displayed as a date and not
    // as a plain number.
    bool comEstilo = false;
    // The resolved text, or the number exactly as written in the sheet, with a point as decimal
    // separator.
    QString valor;
};

// &amp; must be undone last. For "&amp;lt;", which stands for the literal text "&lt;", doing it
// first would produce "&lt;" and then wrongly "<".
QString DesfazEntidades(QString s) {
    return s.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The cells of the first sheet by reference ("A1"), shared texts resolved.
std::map<QString, Celula> Celulas(const QString& xlsx) {
    // A text cell stores a position in this list, so the entries have to stay in file order,
    // repeated texts included.
    QStringList compartilhados;
    // Expects plain entries with a single <t> each. An entry of another shape would not be
    // collected, and the positions after it would shift.
    static const QRegularExpression reSi(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"));
    for (auto m = reSi.globalMatch(LeDoZip(xlsx, QStringLiteral("xl/sharedStrings.xml"))); m.hasNext();)
        compartilhados << DesfazEntidades(m.next().captured(1));
    std::map<QString, Celula> celulas;
    // Group 1 is the reference, 2 the remaining attributes and 3 the value; a formula in front of
    // the value is skipped. A cell without a value does not match, so an empty cell is missing
    // from the map instead of being present with an empty text.
    static const QRegularExpression reC(
        QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<f>[^<]*</f>)?<v>([^<]*)</v></c>"));
    for (auto m = reC.globalMatch(LeDoZip(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"))); m.hasNext();) {
        const auto c = m.next();
        Celula cel;
        cel.texto = c.captured(2).contains(QStringLiteral("t=\"s\""));
        // The leading space makes this match the attribute s itself and not the end of a longer
        // attribute name.
        cel.comEstilo = c.captured(2).contains(QStringLiteral(" s=\""));
        // For a text cell the value is an index: a cell with t="s" and value 0 takes the first
        // shared text. An index out of range gives an empty string.
        cel.valor = cel.texto ? compartilhados.value(c.captured(3).toInt()) : c.captured(3);
        celulas[c.captured(1)] = cel;
    }
    return celulas;
}

// Code, name, price, weighing date and a Null price on the second row.
struct Dados {
    data::MemoryDataset M{QStringLiteral("Q_Registro")};
    Dados() {
        M.FieldDefs().Add(QStringLiteral("CODIGO"), data::ftInteger);
        M.FieldDefs().Add(QStringLiteral("NOME"), data::ftString, 40);
        M.FieldDefs().Add(QStringLiteral("PRECO"), data::ftFloat);
        M.FieldDefs().Add(QStringLiteral("DATA"), data::ftDate);
        M.CreateDataSet();
        // Two fields get a label and two do not, so the header row can show both cases: "Código"
        // for CODIGO, but the field name itself for PRECO.
        M.FieldByName(QStringLiteral("CODIGO"))->SetDisplayLabel(QStringLiteral("Código"));
        M.FieldByName(QStringLiteral("NOME"))->SetDisplayLabel(QStringLiteral("Razão Social"));
        // The ampersand here and the angle brackets in the next row have to be escaped in the
        // sheet's XML, and the accents test the encoding. The time is left out, so the date
        // exports as a whole day number.
        M.AppendRecord(
            {12, QStringLiteral("Frigorífico A & B"), 10.5, QDateTime(QDate(2024, 3, 5), QTime())});
        M.AppendRecord({7, QStringLiteral("<Açougue>"), QVariant(), QDateTime(QDate(2024, 3, 6), QTime())});
    }
};

class ExportacaoTest : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The opener is a setting that outlasts the fixture, and this one captures this. The
        // previous one is kept so that TearDown can put it back before the fixture is gone.
        anterior = DefineAbridorArquivo([this](const QString& c) {
            abertos << c;
            // Read when the opener is called, so a test can change the reply halfway through.
            return abreResponde;
        });
        form.reset(CriaForm<TF_Print_Form5>());
    }
    void TearDown() override {
        // Members are destroyed in reverse order, which would take dados away before form.
        // Releasing the form here keeps the rows alive for as long as the form exists.
        form.reset();
        DefineAbridorArquivo(anterior);
        ui::testing::UiTest::TearDown();
    }
    QString Arquivo(const QString& nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
    TAbridorArquivo anterior;
    // The paths the form asked to open, in order; empty when nothing was opened.
    QStringList abertos;
    bool abreResponde = true;
    std::unique_ptr<TF_Print_Form5> form;
    Dados dados;
};

}  // namespace

// Exports all four fields and reads the file back: headers in row 1, the records from row 2 on.
// Numbers must arrive as numbers, not as text that looks like them.
TEST_F(ExportacaoTest, SpreadsheetWithoutExcelTypesEachFieldOnTheSheetRelatorio) {
    const QString xlsx = Arquivo(QStringLiteral("clientes.xlsx"));
    dialogs.Answer(ui::mrYes);  // "Deseja visualizar a planilha?"
    form->exportar_excel2(&dados.M, xlsx);

    EXPECT_TRUE(
        LeDoZip(xlsx, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Relatório\"")));
    const auto c = Celulas(xlsx);
    EXPECT_EQ(c.at(QStringLiteral("A1")).valor, QStringLiteral("Código"));
    EXPECT_EQ(c.at(QStringLiteral("B1")).valor, QStringLiteral("Razão Social"));
    EXPECT_EQ(c.at(QStringLiteral("C1")).valor, QStringLiteral("PRECO"));
    EXPECT_EQ(c.at(QStringLiteral("A2")).valor, QStringLiteral("12"));
    EXPECT_FALSE(c.at(QStringLiteral("A2")).texto);
    EXPECT_EQ(c.at(QStringLiteral("B2")).valor, QStringLiteral("Frigorífico A & B"));
    EXPECT_EQ(c.at(QStringLiteral("C2")).valor, QStringLiteral("10.5"));
    EXPECT_FALSE(c.at(QStringLiteral("C2")).texto);
    // A date is a serial day number with a date format: 5 March 2024.
    EXPECT_EQ(c.at(QStringLiteral("D2")).valor, QStringLiteral("45356"));
    EXPECT_TRUE(c.at(QStringLiteral("D2")).comEstilo);
    EXPECT_EQ(c.at(QStringLiteral("B3")).valor, QStringLiteral("<Açougue>"));
    EXPECT_EQ(c.count(QStringLiteral("C3")), 0u);  // the Null price stays empty

    const ui::DialogCall* pergunta = dialogs.LastMessage();
    // Checked first because the lines below read through the pointer.
    ASSERT_NE(pergunta, nullptr);
    EXPECT_EQ(pergunta->text, QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"));
    EXPECT_EQ(pergunta->caption, QStringLiteral(".:: Processo Concluído ::."));
    // Yes to the question opens the exported file once, under the very path that was passed in.
    EXPECT_EQ(abertos, QStringList{xlsx});
}

// Three exports on one form: the user declines to open, the opener reports failure, and the file
// cannot be written. Names differ so that no run meets the file of an earlier one.
TEST_F(ExportacaoTest, SpreadsheetOpeningAndFailures) {
    // No: nothing is opened.
    dialogs.Answer(ui::mrNo);
    form->exportar_excel2(&dados.M, Arquivo(QStringLiteral("a.xlsx")));
    EXPECT_TRUE(abertos.isEmpty());

    // Nothing can open it: the warning and nothing else.
    abreResponde = false;
    dialogs.Answer(ui::mrYes);
    // Forgets the recorded calls of the first export, so that index 0 is the question and index 1
    // the warning. The answer queued just above is not affected.
    dialogs.ClearCalls();
    form->exportar_excel2(&dados.M, Arquivo(QStringLiteral("b.xlsx")));
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.Calls()[1].text,
              QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                             "Verifique se algum destes softwares estão instalado!"));
    EXPECT_EQ(dialogs.Calls()[1].type, ui::mtWarning);

    // A folder that does not exist: the message, no question and no file.
    dialogs.ClearCalls();
    const QString invalido = Arquivo(QStringLiteral("nao/existe/c.xlsx"));
    // No answer is queued, because a failed export must stop at its message and never reach the
    // question about viewing.
    form->exportar_excel2(&dados.M, invalido);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado "
                                         "o programa: Office ou OpenOffice.")});
    EXPECT_FALSE(QFile::exists(invalido));
}

TEST_F(ExportacaoTest, SpreadsheetByTextAsksBeforeOverwritingAndKeepsTheLeadingColumns) {
    const QString xlsx = Arquivo(QStringLiteral("rel.xlsx"));
    {
        // The inner scope closes the file, so its contents are on disk before the export looks at
        // it.
        QFile f(xlsx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    dialogs.Answer(ui::mrNo);
    // The 2 limits the export to the first two fields, CODIGO and NOME.
    form->exportar_excel(&dados.M, xlsx, 2);
    QFile f(xlsx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // After No, the old bytes must be intact, not merely a file of that name present.
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));
    // Closed before the next export, which writes to the same path.
    f.close();
    EXPECT_EQ(dialogs.Calls().back().text,
              QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"));

    dialogs.Answer(ui::mrYes);
    form->exportar_excel(&dados.M, xlsx, 2);
    // The old contents were not a spreadsheet, so finding cells at all shows that Yes replaced the
    // file.
    const auto c = Celulas(xlsx);
    EXPECT_EQ(c.at(QStringLiteral("A1")).valor, QStringLiteral("Código"));
    EXPECT_EQ(c.at(QStringLiteral("A2")).valor, QStringLiteral("12"));
    EXPECT_FALSE(c.at(QStringLiteral("A2")).texto);
    EXPECT_EQ(c.at(QStringLiteral("B3")).valor, QStringLiteral("<Açougue>"));
    EXPECT_EQ(c.count(QStringLiteral("C1")), 0u);  // only the first two fields
    EXPECT_EQ(dialogs.Texts().back(), QStringLiteral("Relatório exportado com sucesso"));
    // The cursor has to be back to normal once the export is over.
    EXPECT_EQ(form->Cursor(), ui::crDefault);
}

namespace {
// A one-line report over the test's rows.
struct RelatorioSimples {
    report::Report r{QStringLiteral("ppRelatorio")};
    // The header band carries a fixed title and the detail band prints NOME for each row. Each
    // band is taller than its element, 10 over 8 and 6 over 5, so neither is cut.
    explicit RelatorioSimples(data::MemoryDataset& m) {
        r.PageHeader.Height = 10;
        r.PageHeader.Add<report::Label>(QStringLiteral("Titulo"), QStringLiteral("Relação de Clientes"), 0.0,
                                        0.0, 100.0, 8.0);
        r.Detail.Height = 6;
        r.Detail.Add<report::DBText>(QStringLiteral("Nome"), QStringLiteral("NOME"), 0.0, 0.0, 100.0, 5.0);
        r.SetDataPipeline(report::PipelineDe(m));
    }
};
}  // namespace

TEST_F(ExportacaoTest, PdfThroughTheReportEngine) {
    RelatorioSimples rel(dados.M);
    const QString pdf = Arquivo(QStringLiteral("clientes.pdf"));
    form->exportar_pdf(&rel.r, pdf);
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação de Clientes"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<Açougue>")));
    // A new file brings no overwrite question: the success message is the only dialog.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Relatório exportado com sucesso")});

    // An existing file: No writes nothing.
    QFile::resize(pdf, 10);
    dialogs.Answer(ui::mrNo);
    form->exportar_pdf(&rel.r, pdf);
    EXPECT_EQ(QFileInfo(pdf).size(), 10);
}

TEST_F(ExportacaoTest, ExportDialogWritesTheChosenFormatUnderThePathTyped) {
    // The format picked, the name typed and the name expected on disk.
    struct Caso {
        const char* formato;
        const char* digitado;
        const char* escrito;
    };
    // The extension is added only when it is missing, and the comparison ignores case: "listagem"
    // becomes "listagem.pdf", while "listagem3.PDF" stays as typed and does not turn into
    // "listagem3.PDF.pdf".
    const Caso casos[] = {
        {"PDF", "listagem", "listagem.pdf"},
        {"PDF", "listagem2.pdf", "listagem2.pdf"},
        {"PDF", "listagem3.PDF", "listagem3.PDF"},
        {"Excel", "planilha.xlsx", "planilha.xlsx"},
    };
    RelatorioSimples rel(dados.M);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        dialogs.OnModal(QStringLiteral("TF_RelatorioExportar"), [&](ui::Form& f) {
            auto& e = static_cast<TF_RelatorioExportar&>(f);
            EXPECT_EQ(e.cxComboFormaExportar->Text(), QStringLiteral("Excel"));  // showing selects it
            // Item 0 is Excel and item 1 is PDF.
            ui::testing::UserSelectItem(*e.cxComboFormaExportar,
                                        QString::fromLatin1(caso.formato) == QLatin1String("PDF") ? 1 : 0);
            ui::testing::UserType(*e.caminho, Arquivo(QString::fromLatin1(caso.digitado)));
            ui::testing::UserClick(*e.B_Localiza);
            return ui::mrOk;
        });
        // The spreadsheet export ends by asking whether to view the file, so that case needs an
        // answer; the PDF export of a new file asks nothing.
        if (QString::fromLatin1(caso.formato) == QLatin1String("Excel")) dialogs.Answer(ui::mrNo);
        form->exportar_relatorio(&dados.M, &rel.r, 0);
        EXPECT_TRUE(QFile::exists(Arquivo(QString::fromLatin1(caso.escrito))));
        // Looks for a stray second file. The filter matches any name containing the part before
        // the first dot, so "listagem" has to stay the first case: run later, it would also count
        // listagem2.pdf and listagem3.PDF.
        EXPECT_EQ(QDir(pasta.path())
                      .entryList(QDir::Files)
                      .filter(QString::fromLatin1(caso.digitado).section('.', 0, 0))
                      .size(),
                  1);
    }
    // Every queued answer must have been used; one left over would mean an expected question was
    // never asked.
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(ExportacaoTest, ExportDialogWithoutPathAsksForItAndWritesNothing) {
    std::unique_ptr<TF_RelatorioExportar> e(CriaForm<TF_RelatorioExportar>());
    // The dialog is opened directly here, not through exportar_relatorio, so the test hands it the
    // rows itself.
    e->Q_Registro = &dados.M;
    e->ShowForm();
    // The focus starts away from the path box, so finding it there afterwards shows that the
    // refusal moved it.
    ui::testing::UserFocus(*e->cxComboFormaExportar);
    ui::testing::UserClick(*e->B_Localiza);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral(
                  "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")});
    EXPECT_EQ(e->ActiveControl(), e->caminho);
    // The detail button is hidden on this dialog, and the locate button serves as the save button
    // under another caption.
    EXPECT_FALSE(e->b_detalhe->Visible());
    EXPECT_EQ(e->B_Localiza->Caption(), QStringLiteral("&Salvar"));

    // The browse button fills the path from the save dialog.
    dialogs.AnswerFile(Arquivo(QStringLiteral("escolhido.xlsx")));
    ui::testing::UserClick(*e->b_arquivo);
    EXPECT_EQ(e->caminho->Text(), Arquivo(QStringLiteral("escolhido.xlsx")));
    // The suggested extension fits Excel, the format that is selected when the dialog is shown and
    // was not changed here.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::SaveFile).at(0).defaultExt, QStringLiteral("xlsx"));
    EXPECT_TRUE(e->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_RelatorioExportar.png")));
}
