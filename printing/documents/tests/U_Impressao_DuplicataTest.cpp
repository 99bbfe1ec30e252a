// The text bills of Dramor, Valdrino and Demanta from the invoiced-notes list's "&Duplicata": the
// bytes handed to the printer, the amount in words cut into its lines and the printed state.

#include <gtest/gtest.h>

#include "core/U_Exportacoes.h"
#include "core/U_Utilitarios.h"
#include "platform/rtl/SysUtils.h"
#include "printing/documents/tests/DuplicataTeste.h"
#include "printing/documents/tradebills/U_Impressao_Duplicata.h"

// The first argument is the name a test passes to Imprime; the second is the function, whose name
// the test passes to Bytes to fetch the output.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_duplicata_dramor, ImprimeDuplicataDramor)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_duplicata_valdrino, ImprimeDuplicataValdrino)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_duplicata_demanta, ImprimeDuplicataDemanta)

namespace {

// Turns bytes into std::string so that a failed comparison prints readable text.
std::string S(const QByteArray& b) { return b.toStdString(); }

// Expected words in the printer's encoding. Windows-1252 has one byte per character, so left(90)
// and mid(90) on the result cut between characters, which UTF-8 would not guarantee.
QByteArray Maiusculas(const QString& s) { return CodificaWindows1252(duplicata::MaiusculasAZ(s)); }

class ImpressaoDuplicataTest : public DuplicataTeste {};

TEST_F(ImpressaoDuplicataTest, DramorDuasDuplicatasEmBlocosDe36LinhasEUmFechamento) {
    Imprime("ex_impressao_duplicata_dramor", {31});
    const QByteArray bytes = Bytes("ImprimeDuplicataDramor");
    ASSERT_FALSE(bytes.isEmpty());
    // No work file may be left behind in the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("Dup.txt")));
    const QList<QByteArray> l = Linhas(bytes);
    // Two blocks of 36 lines and one closing line: 2 * 36 + 1 = 73.
    ASSERT_EQ(l.size(), 73);
    for (const QByteArray& linha : l) EXPECT_TRUE(linha.endsWith('\r'));
    EXPECT_EQ(l[72], QByteArray("\x1B\x12\r"));
    const QByteArray palavras = Maiusculas(Palavras(1234.5));
    const char* numeros[] = {"123-1", "123-2"};
    for (int b = 0; b < 2; ++b) {
        const int o = b * 36;  // line n of block b is l[o + n - 1]
        auto linha = [&](int n) { return l[o + n - 1].chopped(1); };
        EXPECT_EQ(S(linha(1)), S(QByteArray("\x1B\x0F")));
        EXPECT_EQ(S(linha(6)), S(B(90) + "02/03/2026"));
        EXPECT_EQ(S(linha(10)), S(B(38) + "000123" + B(17) + "1.234,50" + B(17) + numeros[b] + B(9) + "01/04/2026"));
        EXPECT_EQ(S(linha(17)), S(B(47) + "MERCADO BOM LTDA"));
        EXPECT_EQ(S(linha(18)), S(B(47) + "RUA DAS PALMEIRAS 45"));
        EXPECT_EQ(S(linha(19)), S(B(47) + "DOURADOS" + B(54) + "MS"));
        EXPECT_EQ(S(linha(20)), S(B(47) + "  DOURADOS   - MS" + B(43) + "79800000"));
        EXPECT_EQ(S(linha(21)), S(B(47) + "RUA DAS PALMEIRAS 45"));
        EXPECT_EQ(S(linha(22)), S(B(47) + "11222333000181" + B(43) + "283001234"));
        EXPECT_EQ(S(linha(25)), S(B(47) + palavras.left(90)));
        // Lines that must be empty, not merely blank. Lines neither listed here nor compared
        // above, such as 12 or 26, are not checked.
        for (int n : {2, 3, 4, 5, 7, 8, 9, 11, 16, 23, 24, 28, 36}) EXPECT_EQ(linha(n), QByteArray()) << n;
    }
    // Printed: the generated title is "I" now, the one already printed stays so.
    EXPECT_EQ(Situacao(701), "I");
    EXPECT_EQ(Situacao(702), "I");
}

TEST_F(ImpressaoDuplicataTest, ExtensoDe95CaracteresOcupaDuasLinhasEATerceiraSoBrancos) {
    const double valor = 124464.54;  // its words take 95 characters
    // Guards the test's premise: were the wording to change length, the cut checked below would no
    // longer be exercised.
    ASSERT_EQ(Palavras(valor).size(), 95);
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 124464.54 WHERE SEQUENCIAL_TITULO_RECEBER = 701"));
    // Without its link title 702 is no longer part of note 31, so a single block remains: 36 + 1 =
    // 37 lines.
    Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 702");
    Imprime("ex_impressao_duplicata_demanta", {31});
    const QList<QByteArray> l = Linhas(Bytes("ImprimeDuplicataDemanta"));
    ASSERT_EQ(l.size(), 37);
    const QByteArray palavras = Maiusculas(Palavras(valor));
    // The words are cut at 90 characters whatever word is there: 95 gives 90 on this line and 5 on
    // the next.
    EXPECT_EQ(S(l[21].chopped(1)), S(B(47) + palavras.left(90)));
    EXPECT_EQ(S(l[22].chopped(1)), S(B(47) + palavras.mid(90)));
    EXPECT_EQ(palavras.mid(90).size(), 5);
    // The third line of the words is still written, with its indentation and nothing after it.
    EXPECT_EQ(S(l[23].chopped(1)), S(B(47)));
    EXPECT_EQ(S(l[7].chopped(1)), S(B(90) + "02/03/2026"));
    EXPECT_EQ(S(l[10].chopped(1)), S(B(38) + "000123" + B(17) + QByteArray(rtl::FormatFloat("###,###,##0.00", valor).toLatin1()) +
                                    B(17) + "123-1" + B(9) + "01/04/2026"));
    EXPECT_EQ(S(l[17].chopped(1)), S(B(47) + "DOURADOS" + B(11) + "MS" + B(8) + "79800000"));
    EXPECT_EQ(S(l[18].chopped(1)), S(B(47) + "  DOURADOS   - MS"));
    EXPECT_EQ(Situacao(701), "I");
}

TEST_F(ImpressaoDuplicataTest, AcentosDoExtensoSaemEmWindows1252SemMaiuscula) {
    // Two million brings an accented letter into the words, which the default amounts are not used
    // to prove.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 2000000 WHERE SEQUENCIAL_TITULO_RECEBER = 701");
    Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 702");
    Imprime("ex_impressao_duplicata_dramor", {31});
    const QList<QByteArray> l = Linhas(Bytes("ImprimeDuplicataDramor"));
    ASSERT_EQ(l.size(), 37);
    // The accented letter stays lower case because only A to Z are raised. The literal is split
    // because a hex escape takes every hex digit that follows, and the E would be read as part of
    // it.
    EXPECT_TRUE(l[24].contains("MILH\xF5" "ES")) << l[24].constData();
}

TEST_F(ImpressaoDuplicataTest, ValdrinoCortaOEnderecoEmSessentaESeisENaoMudaASituacao) {
    // Street and number joined by a blank make 70 characters, 4 more than the line takes, so
    // exactly the number "1234" falls off.
    Sql("UPDATE VELDA_FIN.CLIENTE SET ENDERECO = 'AVENIDA MARECHAL DEODORO DA FONSECA ESQUINA COM A RUA DAS ACACIAS', "
        "NUMERO = '1234' WHERE CODIGO_CLIENTE = 1001");
    Imprime("ex_impressao_duplicata_valdrino", {31});
    const QList<QByteArray> l = Linhas(Bytes("ImprimeDuplicataValdrino"));
    ASSERT_EQ(l.size(), 73);
    const QByteArray endereco = "AVENIDA MARECHAL DEODORO DA FONSECA ESQUINA COM A RUA DAS ACACIAS 1234";
    ASSERT_EQ(endereco.size(), 70);
    EXPECT_EQ(S(l[16].chopped(1)), S(B(39) + endereco.left(66) + B(10) + "CENTRO"));
    // The district keeps its column even when the address is cut: 39 + 66 + 10 = 115 characters
    // come before it, so it starts at 116.
    EXPECT_EQ(l[16].indexOf("CENTRO") + 1, 116);
    EXPECT_EQ(S(l[6].chopped(1)), S(B(98) + "02/03/2026"));
    EXPECT_EQ(S(l[10].chopped(1)), S(B(35) + "000123" + B(17) + "1.234,50" + B(17) + "123-1" + B(13) + "01/04/2026"));
    EXPECT_EQ(S(l[15].chopped(1)), S(B(39) + "MERCADO BOM LTDA"));
    // 701 still has the state it was seeded with, so this bill marks nothing; 702 was "I" before
    // the run.
    EXPECT_EQ(Situacao(701), "G");
    EXPECT_EQ(Situacao(702), "I");
}

// The installation's switch "O" prints each title's original due date, anything else the current one.
TEST_F(ImpressaoDuplicataTest, ValdrinoVencimentoOriginalComAChaveO) {
    // One setting of the switch and the due date expected from it. The quotes belong to the
    // literal, which lets NULL be written without them.
    struct Caso {
        const char* chave;  // IMPRESSAO_VENCIMENTO_FAT of the installation, SQL literal
        const char* vencimento;
    };
    // The original date differs from the current one, 01/04/2026, so the printed date shows which
    // of the two was taken.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = DATE '2026-03-20' "
        "WHERE SEQUENCIAL_TITULO_RECEBER = 701");
    Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 702");
    int n = 0;
    for (const Caso& c : {Caso{"'O'", "20/03/2026"}, Caso{"NULL", "01/04/2026"}, Caso{"'V'", "01/04/2026"}}) {
        SCOPED_TRACE(c.chave);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRESSAO_VENCIMENTO_FAT = %1").arg(QLatin1String(c.chave)));
        conexao->commit();
        // The list stays open with note 31 selected; the clerk prints it again after each change.
        if (n == 0)
            Imprime("ex_impressao_duplicata_valdrino", {31});
        else
            ui::testing::UserClick(*F_Nota_Faturada->b_imprime_duplicata);
        // Hand-overs are numbered from 1 and add up over the rounds, so n is raised before it is
        // used: round one reads number 1, round three number 3.
        const QList<QByteArray> l = Linhas(Bytes("ImprimeDuplicataValdrino", ++n));
        ASSERT_EQ(l.size(), 37);
        EXPECT_EQ(S(l[10].chopped(1)), S(B(35) + "000123" + B(17) + "1.234,50" + B(17) + "123-1" + B(13) + c.vencimento));
    }
}

TEST_F(ImpressaoDuplicataTest, ValdrinoNotaSemTituloDaUmaDuplicataPorParcelaComOValorDaNota) {
    Imprime("ex_impressao_duplicata_valdrino", {32});
    const QList<QByteArray> l = Linhas(Bytes("ImprimeDuplicataValdrino"));
    // Three instalments without a title behind them still give three full blocks: 3 * 36 + 1 = 109
    // lines.
    ASSERT_EQ(l.size(), 3 * 36 + 1);
    // The due dates lie 30 days apart. Each bill shows the whole 900,00 of the note, not a third,
    // and the plain note number without an instalment suffix.
    const char* vencimentos[] = {"01/04/2026", "01/05/2026", "31/05/2026"};
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(S(l[b * 36 + 10].chopped(1)), S(B(35) + "000124" + B(17) + "900,00" + B(17) + "124" + B(13) + vencimentos[b]));
}

TEST_F(ImpressaoDuplicataTest, DramorSemTitulosNaListaZizevidiImprimeAsParcelasDaNotaSemMarcarNada) {
    // These three statements are what this test adds to the data of the Valdrino test with the
    // same note.
    Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) VALUES (9, 'ZIZEVIDI', 3)");
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9 WHERE SEQUENCIAL_PEDIDO = 82");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 32");
    Imprime("ex_impressao_duplicata_dramor", {32});
    const QList<QByteArray> l = Linhas(Bytes("ImprimeDuplicataDramor"));
    ASSERT_EQ(l.size(), 3 * 36 + 1);
    const char* vencimentos[] = {"01/04/2026", "01/05/2026", "31/05/2026"};
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(S(l[b * 36 + 9].chopped(1)), S(B(38) + "000124" + B(17) + "900,00" + B(17) + "124" + B(9) + vencimentos[b]));
    // The list keeps the bills without titles for its later runs.
    EXPECT_EQ(F_Nota_Faturada->sql_impressao_duplicata, F_Nota_Faturada->Q_DuplicataSemTitulo.SQL().Text());
    // There was no title to mark, and a title of another note must not be touched either.
    EXPECT_EQ(Situacao(701), "G");
}

TEST_F(ImpressaoDuplicataTest, EntregaQueFalhaNaoMarcaNenhumTitulo) {
    // The output folder is a file: the hand-over cannot be made.
    QDir(pasta).removeRecursively();
    // An ordinary file now occupies the folder's path, so nothing can be created beneath it.
    QFile ocupa(pasta);
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    Imprime("ex_impressao_duplicata_dramor", {31});
    // The state may change only after the output has been delivered; marking first would leave "I"
    // here for a bill that was never printed.
    EXPECT_EQ(Situacao(701), "G");
    EXPECT_EQ(Situacao(702), "I");
    // Frees the path, which is no longer a folder.
    QFile::remove(pasta);
}

}  // namespace
