// The accounting-inconsistency report as the error dialog opens it: the rows in the grid with their
// count, the report's header with the company and the period, printing.

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/U_Erro.h"
#include "core/U_ProcessarContabilizacaoInconsistencia.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/GridCx.h"
#include "platform/rtl/Relogio.h"

namespace {

// Replaces two globals for each test: the function that creates the inconsistency screen and the
// error dialog F_Erro. With both in place an error given to F_Erro can open the real screen.
class InconsistenciaTeste : public SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The earlier creator is kept so that TearDown can put it back; otherwise later tests
        // would go on using this one.
        anterior = CriaProcessarContabilizacaoInconsistencia;
        CriaProcessarContabilizacaoInconsistencia = &CriaF_ProcessarContabilizacaoInconsistencia;
        F_Erro = new TF_Erro();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the session last, since the dialog was
        // created while the session was up.
        F_Erro->Free();
        F_Erro = nullptr;
        CriaProcessarContabilizacaoInconsistencia = anterior;
        SessaoTeste::TearDown();
    }
    // Queues one inconsistency for company 1 on the test's connection. The row is only pending: it
    // still has to be written to the table before a query can show it.
    void Pendente(const QString& documento, const QString& erro) {
        hostdb::routines::InconsistenciaContabil linha;
        linha.codigoEmpresa = 1;
        linha.data = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
        linha.especie = QStringLiteral("NFS");
        linha.documento = documento;
        linha.descricaoErro = erro;
        hostdb::routines::addPendingInconsistency(*conexao, linha);
    }
    TCriaProcessarContabilizacaoInconsistencia anterior = nullptr;
};

}  // namespace

TEST_F(InconsistenciaTeste, TheErrorDialogShowsTheRowsAndTheReportCarriesCompanyAndPeriod) {
    // At 300 characters this text is longer than the description keeps; the check below expects
    // 250.
    const QString longa = QString(300, QLatin1Char('x'));
    Pendente(QStringLiteral("123"), QStringLiteral("Conta contábil não informada"));
    Pendente(QStringLiteral("124"), longa);
    // Starts at -1 so that a dialog that did not open can be told from one that opened with no
    // rows.
    int linhas = -1;
    QString rodape, descricao;
    QStringList paginas;
    // The results are copied into outer variables, because the screen is up only during Translate
    // and the checks come after it.
    dialogs.OnModal(QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"), [&](ui::Form& f) {
        auto& tela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        linhas = tela.Q_Inconsistencia().RecordCount();
        rodape = tela.cxGrid1DBTableView1->FooterText(tela.cxGrid1DBTableView1->Columns(0));
        // The long text was queued second, so the last record is the one that shows the cut.
        tela.Q_Inconsistencia().Last();
        descricao = tela.Q_Inconsistencia().FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_ProcessarContabilizacaoInconsistencia.png")));
        // The pages are built in memory, so their texts can be read without a printer or a file.
        report::Document doc = tela.Relatorio->Generate();
        for (size_t i = 0; i < doc.Pages.size(); ++i) paginas << doc.PageTexts(int(i));
        return ui::mrOk;
    });
    // The error carries both the code 20001 and the text CTB_ONLINE, and handing it to the dialog
    // is what opens the inconsistency screen.
    F_Erro->Translate(nullptr, rtl::EDBEngineError(20001, QStringLiteral("ORA-20001: CTB_ONLINE inconsistências")));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(rodape, QStringLiteral("Total:2"));
    EXPECT_EQ(descricao.size(), 250);
    const QString hoje = rtl::DateToStr(rtl::HojeNaMaquina());
    const QString texto = paginas.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    // The period runs from today to today, although the queued rows carry a fixed date of their
    // own.
    EXPECT_TRUE(texto.contains(hoje + QStringLiteral(" a ") + hoje)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Conta contábil não informada")));
    // The dialog showed two rows, yet the table holds none afterwards: they do not outlast the
    // dialog.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt(), 0);
}

TEST_F(InconsistenciaTeste, ImprimeSendsTheReportToThePrinter) {
    Pendente(QStringLiteral("123"), QStringLiteral("Conta contábil não informada"));
    // No error dialog takes part here, so the test itself has the package write the pending row
    // and commits it before the screen's query is opened.
    Sql(QStringLiteral("BEGIN VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    conexao->commit();
    std::unique_ptr<ui::Form> f(CriaF_ProcessarContabilizacaoInconsistencia(nullptr));
    auto& tela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(*f);
    tela.Q_Inconsistencia().Open();
    QTemporaryDir pasta;
    textprint::DefinePastaSaida(pasta.path());  // the printer's pages land here as a PDF
    int dialogos = 0;
    // Stands in for the print dialog and accepts at once. It refers to a local counter, so it has
    // to be removed before the test ends.
    report::DefinePrintDialog([&](report::Report&, QString&) {
        ++dialogos;
        return true;
    });
    f->ShowForm();
    EXPECT_TRUE(ui::testing::UserClick(*tela.B_Imprime));
    // Both settings are global and are reset before the checks.
    report::DefinePrintDialog(nullptr);
    textprint::DefinePastaSaida(QString());
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*.pdf")}).size(), 1);
    EXPECT_EQ(tela.Relatorio->DeviceType, report::TDeviceType::Printer);
    EXPECT_TRUE(tela.pplbPeriodo->Caption.contains(QStringLiteral(" a ")));
    EXPECT_EQ(tela.B_Imprime->Caption(), QStringLiteral("&Imprime"));
    EXPECT_EQ(tela.B_Imprime->Hint(), QStringLiteral("Imprimir o relatório"));
}
