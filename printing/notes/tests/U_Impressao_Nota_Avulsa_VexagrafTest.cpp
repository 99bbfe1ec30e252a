// Vexagraf's stand-alone note byte for byte: the raw stream (CP1252, CR LF, the printer's ESC codes)
// handed to the output folder, the page break after twelve rows with its carry and brought-forward
// lines, the write-back after a successful hand-over only, only the first selected note, and an empty
// file sent for an empty selection.

#include <QDir>
#include <QFile>

#include "platform/rtl/Exceptions.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Vexagraf.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

// The first argument is the name that the tests pass to Imprime, so a change here must be repeated
// in the Imprime calls below.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_vexagraf, ImprimeNotaAvulsaVexagraf)

namespace {

// Kept apart from the command letter because a hexadecimal escape swallows the hex digits after
// it: ESC and "0" written in one literal would be read as a single larger character code.
const QString kEsc = QStringLiteral("\x1b");

// Blanks are written as counts so that a field's width can be read off as text length plus
// padding.
QString B(int n) {
    return QString(n, QLatin1Char(' '));
}

class VexagrafAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    // The base SetUp runs first because Sql and Nota need its connection. The commit at the end
    // keeps these rows in place even when the routine under test rolls back.
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        // One folder per test name, emptied before the run: a file left from an earlier run would
        // break the checks that exactly one file was handed over.
        pasta = QDir(ui::testing::OutputDir()).filePath(
            QStringLiteral("vexagraf-") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir(pasta).removeRecursively();
        textprint::DefinePastaSaida(pasta);
        Sql("UPDATE VELDA_FIN.CLIENTE SET ENDERECO = 'RUA DAS FLORES', NUMERO = '120', BAIRRO = 'CENTRO', "
            "CIDADE = 'CAMPO GRANDE', CEP = '79000-000', INSCRICAO = '283001234' WHERE CODIGO_CLIENTE = 1001");
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0");
        Nota(501, 123, "N");
        conexao->commit();
    }
    // The files the form handed over, in name order.
    QStringList Arquivos() {
        return QDir(pasta).entryList({QStringLiteral("ImprimeNotaAvulsaVexagraf-*.txt")}, QDir::Files, QDir::Name);
    }
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    QByteArray Bytes(const QString& nome) {
        QFile f(QDir(pasta).filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The 16 header lines of note 123.
    QStringList Cabecalho() {
        // Text plus padding gives the field width: "MERCADO BOM LTDA" has 16 characters and 28
        // blanks, so 44 columns, and "RUA DAS FLORES 120" has 18 and 17, so 35. The address,
        // district, city, postal code and registration come from the UPDATE in SetUp.
        return {kEsc + "0",
                kEsc + "2",
                kEsc + "G",
                kEsc + QChar(0x12) + B(69) + B(5) + "123",
                kEsc + "H",
                "",
                B(60) + "5101   ",
                B(60) + "02/03/2026",
                "",
                "",
                B(8) + "MERCADO BOM LTDA" + B(28) + B(4) + "79000-000",
                B(8) + "RUA DAS FLORES 120" + B(17) + B(13) + "CENTRO" + B(11),
                B(8) + "CAMPO GRANDE" + B(15) + B(21) + "MS",
                B(8) + "11.222.333/0001-81" + B(5) + B(24) + "283001234" + B(7),
                "",
                ""};
    }
    // The last line gets its CR LF too, so the size of the list equals the number of printed
    // lines. The expected texts are plain ASCII, where Latin-1 and CP1252 give the same bytes.
    static QByteArray Junta(const QStringList& linhas) {
        QByteArray b;
        for (const QString& l : linhas) b += l.toLatin1() + "\r\n";
        return b;
    }
    QString pasta;
};

TEST_F(VexagrafAvulsa, OneItemAndTwoInstalmentsMakeThirtySixLines) {
    Item(1, 501, "10", "TRASEIRO", 2, 10);
    // The second instalment is inserted first, so the expected order of due dates cannot come from
    // the order of insertion.
    Titulo(602, 501, "123-2", 8, 2);
    Titulo(601, 501, "123-1", 12, 1);
    Imprime("ex_impressao_nota_avulsa_vexagraf", {501});
    EXPECT_TRUE(trabalhos.empty());
    ASSERT_EQ(Arquivos().size(), 1);
    QStringList esperadas = Cabecalho();
    esperadas << B(1) + B(7) + "2" + B(1) + "TRASEIRO" + B(30) + B(1) + "  10,0000" + B(2) + "     20,00"
              << B(12) + "VENCIMENTO(s):"
              << B(13) + "01/04/2026" + "  -  " + "       12,00"
              << B(13) + "02/04/2026" + "  -  " + "        8,00";
    // The body has 14 lines: one item, three lines of due dates and these ten blanks.
    for (int i = 0; i < 10; ++i) esperadas << "";
    esperadas << "" << "" << B(58) + "      100,00";
    for (int i = 0; i < 3; ++i) esperadas << "";
    ASSERT_EQ(esperadas.size(), 36);
    EXPECT_EQ(Bytes(Arquivos()[0]), Junta(esperadas));
    EXPECT_EQ(Estado(501), "I/123/1");
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(VexagrafAvulsa, ThirteenItemsBreakAfterTwelveWithTheCarriedAmount) {
    Itens(501, 13);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MERCADORIA ENTREGUE NO DEPOSITO' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Imprime("ex_impressao_nota_avulsa_vexagraf", {501});
    ASSERT_EQ(Arquivos().size(), 1);
    const auto item = [](int i) {
        const QString d = QStringLiteral("PRODUTO %1").arg(i);
        return B(1) + B(7) + "1" + B(1) + d + B(38 - int(d.size())) + B(1) + "   1,0000" + B(2) + "      1,00";
    };
    QStringList esperadas = Cabecalho();
    for (int i = 1; i <= 12; ++i) esperadas << item(i);
    // Twelve items of 1,00 give the carried 12,00. The first page is 16 header lines, 12 items,
    // this line and 7 blanks, which makes 36.
    esperadas << kEsc + QChar(0x12) + B(5) + "A TRANSPORTAR" + B(40) + "       12,00";
    for (int i = 0; i < 7; ++i) esperadas << "";
    esperadas << Cabecalho();
    esperadas << B(7) + "DE TRANSPORTE" + B(40) + "       12,00" << item(13);
    // Brought-forward line, one item and 12 blanks fill the same 14 body lines as on a single
    // page. With 16 lines above and 6 below, this page also has 36.
    for (int i = 0; i < 12; ++i) esperadas << "";
    esperadas << " MERCADORIA ENTREGUE NO DEPOSITO" << B(56) << B(56) + " " + "      100,00";
    for (int i = 0; i < 3; ++i) esperadas << "";
    EXPECT_EQ(Bytes(Arquivos()[0]), Junta(esperadas));
}

TEST_F(VexagrafAvulsa, AFailedHandOverRaisesAndLeavesTheNoteUnchanged) {
    Item(1, 501, "10", "TRASEIRO", 2, 10);
    // The output folder cannot be made: a file stands where its parent should be.
    QDir().mkpath(pasta);
    QFile bloqueio(QDir(pasta).filePath("arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    textprint::DefinePastaSaida(QDir(pasta).filePath("arquivo/saida"));
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_vexagraf", {501}), rtl::Exception);
    // The write-back must come after the hand-over, or the exception would leave the note marked
    // as printed.
    EXPECT_EQ(Estado(501), "N/123/1");
}

TEST_F(VexagrafAvulsa, OnlyTheFirstSelectedNoteIsPrintedAndWritten) {
    Nota(502, 122, "N");
    Item(1, 501, "10", "TRASEIRO", 2, 10);
    Item(2, 502, "11", "COSTELA", 1, 5);
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
        "VALUES (1, 502, 'CO', 5, 3.5)");
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1");
    // Note 502 is printed although 501 stands first in the argument, so the order of the keys
    // passed in does not decide which note is first; 502 has the lower number, 122 against 123.
    Imprime("ex_impressao_nota_avulsa_vexagraf", {501, 502});
    ASSERT_EQ(Arquivos().size(), 1);
    // Splitting at LF leaves the CR at the end of each piece, hence the "\r" in the expected
    // discount line. Index 16 is the first line after the 16 header lines.
    const QList<QByteArray> linhas = Bytes(Arquivos()[0]).split('\n');
    ASSERT_GT(linhas.size(), 18);
    EXPECT_TRUE(linhas[16].contains("COSTELA"));
    // The discount after the items.
    EXPECT_EQ(linhas[17], QString("  " + QStringLiteral("DESCONTO CONCEDIDO (  5,00% )") + B(11) + B(16) + "        3,50\r").toLatin1());
    // With the form numbers controlled the stored number stays and the series becomes "U".
    EXPECT_EQ(Estado(502), "I/122/U");
    EXPECT_EQ(Estado(501), "N/123/1");
}

// Nothing selected: the file, empty, is still handed to the printer; no note is written back.
TEST_F(VexagrafAvulsa, AnEmptySelectionStillSendsItsEmptyFile) {
    Item(1, 501, "10", "TRASEIRO", 2, 10);
    Imprime("ex_impressao_nota_avulsa_vexagraf", {});
    ASSERT_EQ(Arquivos().size(), 1);
    EXPECT_EQ(Bytes(Arquivos()[0]), QByteArray());
    EXPECT_EQ(Estado(501), "N/123/1");
    EXPECT_TRUE(trabalhos.empty());
}

}  // namespace
