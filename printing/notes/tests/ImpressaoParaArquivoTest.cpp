// The forms' printer dialog (PrintDialog1) and printing to a file. Where the jobs go to the print output
// folder the dialog offers "Imprimir para arquivo (PDF)", and the clerk who chooses it gets the note as a
// PDF in that folder, named as the folder's other jobs, the note marked as printed as on paper; where
// there is no such folder the dialog offers only the printers, and a job that cannot be handed over marks
// nothing. The outgoing route (Valdrino, from the invoiced-notes list) and the stand-alone one (Amblor,
// from the stand-alone-notes screen).

#include <QProcess>
#include <QRegularExpression>

#include "core/U_Exportacoes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CommonDialogs.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Amblor.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaValdrino.h"
#include "printing/notes/tests/DestinoTeste.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"
#include "printing/notes/tests/NotaSaidaTeste.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"

EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_valdrino_arquivo, ImprimeNotaSaidaValdrino)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_amblor_arquivo, ImprimeNotaAvulsaAmblor)

namespace {

const QString kSemLp = QStringLiteral("Não foi possível acionar o gerenciador de impressão (lp).");

QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return QStringLiteral("<pdftotext did not end>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One case of a route: where the jobs go, and whether the clerk picks printing to a file (offered or not).
struct Caso {
    const char* nome;
    Destino destino;
    bool ofertaArquivo;  // the dialog offers printing to a file
    bool paraArquivo;    // the clerk's answer picks it
    QString mensagem;    // empty: printed as a PDF into the folder
};

const Caso kCasos[] = {
    {"folderAndFile", Destino::Pasta, true, true, QString()},
    // A choice of printing to a file left from an earlier run is not one where it is not offered.
    {"noFolderOffersOnlyPrinters", Destino::SemGerenciador, false, true, kSemLp},
};

// What the route printed: one PDF of the note in the folder, holding its texts, and nothing else.
void ConfereArquivo(const TDestinoTeste& destino, const QStringList& textos) {
    const QStringList arquivos = destino.Arquivos();
    ASSERT_EQ(arquivos.size(), 1) << arquivos.join(u' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+-0001\\.pdf$")).match(arquivos[0]).hasMatch())
        << arquivos[0].toStdString();
    const QString texto = TextoDoPdf(QDir(destino.Pasta()).filePath(arquivos[0]));
    for (const QString& t : textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << " in " << texto.toStdString();
}

class SaidaParaArquivo : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_valdrino_arquivo"));
        conexao->commit();
    }
};

TEST_F(SaidaParaArquivo, TheDialogOffersAFileOnlyWhereThePdfHasAFolder) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        const QString antes = Estado(102);
        TDestinoTeste destino(c.destino);
        ui::PrintChoice escolha;
        escolha.printToFile = c.paraArquivo;
        dialogs.AnswerPrint(escolha);
        TF_Nota_Faturada& lista = Imprime({102});
        const auto chamadas = dialogs.CallsOf(ui::DialogKind::Print);
        ASSERT_EQ(chamadas.size(), 1u);
        EXPECT_EQ(chamadas[0].printToFile, c.ofertaArquivo);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
            ConfereArquivo(destino, {QStringLiteral("MERCADO BOM"), QStringLiteral("001234")});
            // Printed as on paper: the note takes the form's next number.
            EXPECT_TRUE(Estado(102).startsWith(QStringLiteral("I/1234/"))) << Estado(102).toStdString();
        } else {
            ASSERT_EQ(dialogs.Texts().size(), 1);
            EXPECT_EQ(dialogs.Texts().at(0), c.mensagem);
            EXPECT_EQ(Estado(102), antes);
        }
        // The choice was the run's: the list's printers print to paper again.
        for (const textprint::TRDprint* rd : {&lista.RDprint, &lista.RDprint1, &lista.RDprint2, &lista.RDprint3, &lista.RDprint4})
            EXPECT_FALSE(rd->ArquivoPdf);
        EXPECT_FALSE(conexao->inTransaction());
        // Back as it was for the next case.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
        dialogs.ClearCalls();
        lista.Close();
    }
}

class AvulsaParaArquivo : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Sql("UPDATE VELDA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 3");
        Nota(701, 4321, "N", "02/03/2026", "SEQUENCIAL_TRANSPORTADORA = 7");
        conexao->commit();
    }
};

TEST_F(AvulsaParaArquivo, TheDialogOffersAFileOnlyWhereThePdfHasAFolder) {
    TF_Nota_Avulsa& tela = Tela();
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        const QString antes = Estado(701);
        TDestinoTeste destino(c.destino);
        ui::PrintChoice escolha;
        escolha.printToFile = c.paraArquivo;
        dialogs.AnswerPrint(escolha);
        QString mensagem;
        try {
            Imprime("ex_impressao_nota_avulsa_amblor_arquivo", {701});
        } catch (const rtl::Exception& e) {
            mensagem = e.Message();
        }
        const auto chamadas = dialogs.CallsOf(ui::DialogKind::Print);
        ASSERT_EQ(chamadas.size(), 1u);
        EXPECT_EQ(chamadas[0].printToFile, c.ofertaArquivo);
        EXPECT_EQ(mensagem, c.mensagem);
        if (c.mensagem.isEmpty()) {
            ConfereArquivo(destino, {QStringLiteral("MERCADO BOM"), QStringLiteral("4321")});
            EXPECT_TRUE(Estado(701).startsWith(QStringLiteral("I/"))) << Estado(701).toStdString();
        } else {
            EXPECT_EQ(Estado(701), antes);
        }
        EXPECT_TRUE(tela.PrintDialog1->PrintToFile == (c.ofertaArquivo && c.paraArquivo));
        EXPECT_FALSE(impressora.ArquivoPdf);
        EXPECT_FALSE(conexao->inTransaction());
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 701");
        conexao->commit();
        dialogs.ClearCalls();
    }
}

}  // namespace
