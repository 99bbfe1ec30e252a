// A note print whose job cannot be handed over (no print manager, an output folder that cannot be made)
// leaves every row it would mark as it was: the notes' situation and number, the company's sequence, the
// titles' numbers, the NF-e records; the clerk reads why, once. The same print into a folder that takes
// the job marks the notes as it always did. One table a route: the stand-alone-note frame (Pedralva),
// the text-file form (Vexagraf), the outgoing-note frame (Pedralva, from the invoiced-notes list).

#include <ostream>

#include "platform/rtl/Exceptions.h"
#include "printing/notes/tests/DestinoTeste.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

namespace {

const QString kSemLp = QStringLiteral("Não foi possível acionar o gerenciador de impressão (lp).");

// --- Stand-alone notes: the host's call of a print export ---

struct CasoAvulsa {
    const char* nome;
    const char* exportacao;
    Destino destino;
    QString mensagem;     // the start of the one message; empty: printed
    QStringList depois;   // the rows after a print; empty: as they were
};

void PrintTo(const CasoAvulsa& c, std::ostream* os) {
    *os << c.nome;
}

// Notes 501 (number 123) and 502 (124), not printed yet, with titles "77-1" and "78-1"; company 1's
// sequence at 100; the forms' numbers not controlled.
class AvulsaSemDestino : public NotaAvulsaImpressaoTeste, public ::testing::WithParamInterface<CasoAvulsa> {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0");
        Nota(501, 123, "N");
        Nota(502, 124, "N");
        Item(1, 501, "10", "TRASEIRO BOVINO", 2, 10);
        Item(2, 502, "11", "COSTELA", 1, 5);
        Titulo(601, 501, "77-1", 20, 1);
        Titulo(602, 502, "78-1", 5, 2);
        conexao->commit();
    }
    QStringList Linhas() {
        return {QStringLiteral("501 ") + Estado(501), QStringLiteral("502 ") + Estado(502),
                QStringLiteral("sequencia %1").arg(Sequencia()), QStringLiteral("601 ") + NumeroTitulo(601),
                QStringLiteral("602 ") + NumeroTitulo(602)};
    }
};

TEST_P(AvulsaSemDestino, AJobThatCannotBeHandedOverMarksNothing) {
    const CasoAvulsa& c = GetParam();
    const QStringList antes = Linhas();
    TDestinoTeste destino(c.destino);
    QString mensagem;
    try {
        Imprime(c.exportacao, {501, 502});
    } catch (const rtl::Exception& e) {
        mensagem = e.Message();
    }
    if (c.mensagem.isEmpty()) {
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        EXPECT_EQ(Linhas(), c.depois);
        EXPECT_FALSE(destino.Arquivos().isEmpty());
    } else {
        EXPECT_TRUE(mensagem.startsWith(c.mensagem)) << mensagem.toStdString();
        EXPECT_EQ(Linhas(), antes);
        EXPECT_TRUE(destino.Arquivos().isEmpty()) << destino.Arquivos().join(u' ').toStdString();
    }
    // The error is the one thing the clerk reads: the form showed nothing of its own.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_FALSE(conexao->inTransaction());
}

const QStringList kPedralvaImpressa{"501 I/123/1", "502 I/124/1", "sequencia 124", "601 123-1", "602 124-1"};
// The text-file form prints the first note of the selection and writes its situation alone.
const QStringList kVexagrafImpressa{"501 I/123/1", "502 N/124/1", "sequencia 100", "601 77-1", "602 78-1"};

INSTANTIATE_TEST_SUITE_P(
    Rotas, AvulsaSemDestino,
    ::testing::Values(
        CasoAvulsa{"frameWithoutPrintManager", "ex_ImpressaoNotaAvulsaPedralva", Destino::SemGerenciador, kSemLp, {}},
        CasoAvulsa{"frameFolderCannotBeMade", "ex_ImpressaoNotaAvulsaPedralva", Destino::PastaImpossivel,
                   QStringLiteral("Não foi possível gravar na pasta de impressão "), {}},
        CasoAvulsa{"frameLpRefusesTheJob", "ex_ImpressaoNotaAvulsaPedralva", Destino::LpRecusa,
                   QStringLiteral("Falha ao enviar a impressão para a impressora padrão: lp: Error"), {}},
        CasoAvulsa{"frameDiskFillsWhileWriting", "ex_ImpressaoNotaAvulsaPedralva", Destino::PastaCheia,
                   QStringLiteral("Não foi possível gravar o arquivo "), {}},
        CasoAvulsa{"framePrintsIntoAFolder", "ex_ImpressaoNotaAvulsaPedralva", Destino::Pasta, QString(),
                   kPedralvaImpressa},
        // No folder: the stream goes to the PRN port, which this machine has not.
        CasoAvulsa{"textFileWithoutPort", "ex_impressao_nota_avulsa_vexagraf", Destino::SemGerenciador,
                   QStringLiteral("Não foi possível imprimir na porta PRN"), {}},
        CasoAvulsa{"textFileFolderCannotBeMade", "ex_impressao_nota_avulsa_vexagraf", Destino::PastaImpossivel,
                   QStringLiteral("Não foi possível gravar "), {}},
        CasoAvulsa{"textFileIntoAFolder", "ex_impressao_nota_avulsa_vexagraf", Destino::Pasta, QString(),
                   kVexagrafImpressa}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Outgoing notes: the invoiced-notes list's "&Nota Fiscal" with the Pedralva form (its export is the
// one the Pedralva form's own tests register) ---

struct CasoSaida {
    const char* nome;
    Destino destino;
    QString mensagem;
};

void PrintTo(const CasoSaida& c, std::ostream* os) {
    *os << c.nome;
}

class SaidaSemDestino : public NotaSaidaTeste, public ::testing::WithParamInterface<CasoSaida> {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_ImpressaoNotaSaidaPedralva"));
        conexao->commit();
    }
    QStringList Linhas() {
        return {QStringLiteral("101 ") + Estado(101), QStringLiteral("102 ") + Estado(102),
                QStringLiteral("sequencia %1").arg(Sequencia()), QStringLiteral("601 ") + Titulo(601),
                QStringLiteral("602 ") + Titulo(602)};
    }
};

TEST_P(SaidaSemDestino, AJobThatCannotBeHandedOverMarksNothing) {
    const CasoSaida& c = GetParam();
    const QStringList antes = Linhas();
    TDestinoTeste destino(c.destino);
    Imprime({101, 102});
    if (c.mensagem.isEmpty()) {
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        // Each note takes the next form number (1233 + 1, + 2) and its titles follow it.
        EXPECT_EQ(Linhas(), (QStringList{"101 I/1234/1/NF", "102 I/1235/1/NF", "sequencia 1235", "601 1234-1",
                                         "602 1234-2"}));
        EXPECT_FALSE(destino.Arquivos().isEmpty());
    } else {
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_TRUE(dialogs.Texts().at(0).startsWith(c.mensagem)) << dialogs.Texts().at(0).toStdString();
        EXPECT_EQ(Linhas(), antes);
        EXPECT_TRUE(destino.Arquivos().isEmpty()) << destino.Arquivos().join(u' ').toStdString();
    }
    EXPECT_FALSE(conexao->inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Rotas, SaidaSemDestino,
    ::testing::Values(CasoSaida{"withoutPrintManager", Destino::SemGerenciador, kSemLp},
                      CasoSaida{"folderCannotBeMade", Destino::PastaImpossivel,
                                QStringLiteral("Não foi possível gravar na pasta de impressão ")},
                      CasoSaida{"lpRefusesTheJob", Destino::LpRecusa,
                                QStringLiteral("Falha ao enviar a impressão para a impressora padrão: lp: Error")},
                      CasoSaida{"diskFillsWhileWriting", Destino::PastaCheia,
                                QStringLiteral("Não foi possível gravar o arquivo ")},
                      CasoSaida{"intoAFolder", Destino::Pasta, QString()}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
