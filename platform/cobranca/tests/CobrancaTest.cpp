// The bank-slip component stand-ins: the gbCobranca title's design values, its snapshots per slip, the
// values it keeps and its PDF page per slip; the CobreBemX account's documents written to the print
// output, and its registration.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/cobranca/CobreBemX.h"
#include "platform/cobranca/FichaCompensacao.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"

namespace {

// Propriedades() gives the slip as a map of names to text. The map read before any change serves
// twice: its values are checked against the table, and at the end it is the reference that
// RestauraProjeto() has to reproduce in full.
TEST(gbTitulo, StartsWithItsDesignValuesAndPrintsASnapshotPerSlip) {
    cobranca::TgbTitulo gb;
    const QMap<QString, QString> inicio = gb.Propriedades();
    const std::pair<const char*, const char*> projeto[] = {
        {"TipoOcorrencia", "toRemessaRegistrar"},
        {"LocalPagamento", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
        {"Cedente.TipoInscricao", "tiPessoaFisica"},
        {"Sacado.TipoInscricao", "tiPessoaFisica"},
        {"SacadoAvalista.TipoInscricao", "tiPessoaFisica"},
        {"ImprimeDigitoVerificador", "0"},
        {"RegraNossoNumeroPadrao", "0"},
        {"AceiteDocumento", "adNao"},
        {"ImprimeComprovanteEntrega", "aNao"},
        {"FormaCadastramento", "tNao"},
        {"EspecieDocumento", "edRecibo"},
        {"EmissaoBoleto", "ebClienteEmite"},
        {"TipoIdentificadorBoleto", "4"},
        {"CobrancaRegistrada", "1"},
    };
    // A name missing from the map reads as an empty string, and since no expected value is empty,
    // a lost property fails here just as a changed one does.
    for (const auto& [nome, valor] : projeto) EXPECT_EQ(inicio.value(QLatin1String(nome)), QString::fromUtf8(valor)) << nome;

    gb.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("237");
    gb.Sacado.Nome = QStringLiteral("MERCADO BOM");
    gb.EspecieDocumento = cobranca::edDuplicataMercantil;
    // The blank first line has to survive: the snapshot joins the instructions with CRLF and keeps
    // the two spaces, giving "  \r\nPROTESTAR...".
    gb.Instrucoes << QStringLiteral("  ") << QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO");
    gb.ValorDocumento = 300.01;
    gb.Imprimir();
    // The next slip keeps what it is not given.
    gb.Sacado.Nome = QStringLiteral("MERCADO FECHADO");
    gb.Imprimir();
    // ASSERT rather than EXPECT, because the lines below index entries 0 and 1 and must not run on
    // a shorter list.
    ASSERT_EQ(gb.Impressos().size(), 2u);
    const QMap<QString, QString>& primeiro = gb.Impressos()[0];
    EXPECT_EQ(primeiro.value("Cedente.ContaBancaria.Banco.Codigo"), "237");
    EXPECT_EQ(primeiro.value("Sacado.Nome"), "MERCADO BOM");
    EXPECT_EQ(primeiro.value("EspecieDocumento"), "edDuplicataMercantil");
    EXPECT_EQ(primeiro.value("Instrucoes"), "  \r\nPROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO");
    EXPECT_EQ(primeiro.value("ValorDocumento"), "300.01");
    EXPECT_EQ(gb.Impressos()[1].value("Sacado.Nome"), "MERCADO FECHADO");
    // The kind of document was set only before the first Imprimir(), so finding it here shows that
    // printing does not reset the title.
    EXPECT_EQ(gb.Impressos()[1].value("EspecieDocumento"), "edDuplicataMercantil");
    // Back to the design values; what was printed stays.
    gb.RestauraProjeto();
    EXPECT_EQ(gb.Propriedades(), inicio);
    EXPECT_EQ(gb.Impressos().size(), 2u);
}

// The text of a PDF, as pdftotext reads it.
QString TextoPdf(const QString& arquivo) {
    QProcess p;
    // -layout keeps what stands side by side on the page on one text line, which the checks for a
    // name followed by its document number depend on; the final "-" sends the text to standard
    // output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // The read below needs the finished output, so this blocks for up to 30 seconds. If the tool
    // cannot start, the text comes back empty and the checks for expected words fail.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An Itau slip of agency 1550, account 40123, wallet 109 and nosso-numero 501 to MERCADO BOM, due 01/04/2026.
void SlipItau(cobranca::TgbTitulo& gb) {
    // The amount is left to the caller, as are the payer's document and the instructions. The due
    // date is built with a null time, which QDateTime turns into midnight.
    gb.Cedente.Nome = QStringLiteral("FRIGORIFICO TESTE");
    gb.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("341");
    gb.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1550");
    gb.Cedente.ContaBancaria.NumeroConta = QStringLiteral("40123");
    gb.Carteira = QStringLiteral("109");
    gb.Sacado.Nome = QStringLiteral("MERCADO BOM");
    gb.NossoNumero = QStringLiteral("00000000501");
    gb.DataVencimento = QDateTime(QDate(2026, 4, 1), QTime());
}

TEST(gbTitulo, EachSlipIsAPdfPageOfThePrintFolderOrGoesToTheOutputHook) {
    QTemporaryDir pasta;
    // The print folder is shared by the whole process, so it is set back to empty further down;
    // otherwise later tests would go on printing into this temporary folder, which is deleted when
    // the test ends.
    textprint::DefinePastaSaida(pasta.path());
    cobranca::TgbTitulo gb;
    SlipItau(gb);
    // With a CodigoCedente present the slip prints "1550 / 001234567", the assignor code in the
    // place where account 40123 might be expected. The check digit is still worked out from 40123.
    gb.Cedente.CodigoCedente = QStringLiteral("001234567");
    gb.Sacado.NumeroCPFCGC = QStringLiteral("012345678000195");
    gb.Sacado.TipoInscricao = cobranca::tiPessoaJuridica;
    gb.NumeroDocumento = QStringLiteral("8301-1");
    gb.ValorDocumento = 1234.5;
    gb.Instrucoes << QString() << QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO");
    gb.Imprimir();
    // Everything else carries over from the first slip, so the second page differs only in its
    // number, the check digit that follows from it, and the delivery receipt.
    gb.NossoNumero = QStringLiteral("00000000502");
    gb.ImprimeComprovanteEntrega = cobranca::aSim;
    gb.Imprimir();
    // Sorted by name, which is also the print order because the numbers are padded with zeros.
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(arquivos, (QStringList{"boleto-0001.pdf", "boleto-0002.pdf"}));
    const QString primeiro = TextoPdf(QDir(pasta.path()).filePath(arquivos[0]));
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(primeiro.count(QLatin1Char('\f')), 1) << primeiro.toStdString();
    // Itaú prints portfolio/nosso número of 8-DAC, the DAC modulo 10 of agency, account, portfolio and
    // number: 1550 40123 109 00000501 times 1,2,1,2... from the left (2 on the rightmost digit), products
    // over 9 by their digits: 1+1+5+0+4+0+1+4+3+2+0+9+0+0+0+0+0+1+0+2 = 33, remainder 3, DAC 10 - 3 = 7.
    for (const char* t :
         {"341", "FRIGORIFICO TESTE", "1550 / 001234567", "MERCADO BOM", "CNPJ: 12.345.678/0001-95",
          "109/00000501-7", "8301-1", "01/04/2026", "1.234,50", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"})
        EXPECT_TRUE(primeiro.contains(QString::fromUtf8(t))) << t << "\n" << primeiro.toStdString();
    EXPECT_FALSE(primeiro.contains(QStringLiteral("Comprovante de Entrega")));
    const QString segundo = TextoPdf(QDir(pasta.path()).filePath(arquivos[1]));
    // 502: the last product 2x2 = 4 instead of 1x2 = 2, sum 35, remainder 5, DAC 5.
    EXPECT_TRUE(segundo.contains(QStringLiteral("109/00000502-5"))) << segundo.toStdString();
    EXPECT_TRUE(segundo.contains(QStringLiteral("Comprovante de Entrega"))) << segundo.toStdString();
    // The hook takes the slip's property text instead.
    QStringList recebidos;
    // The hook is static and this lambda holds a reference to a local list, so it has to be
    // cleared before the list goes out of scope. No ASSERT stands between setting and clearing it,
    // as that could leave the test early.
    cobranca::TgbTitulo::Saida() = [&](const QString& t) { recebidos << t; };
    gb.Imprimir();
    cobranca::TgbTitulo::Saida() = nullptr;
    textprint::DefinePastaSaida(QString());
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_TRUE(recebidos[0].contains("NossoNumero=00000000502\r\n"));
    // Still the two files from before: the hook replaces the PDF. The snapshot is taken all the
    // same, which is why the next line expects three.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(gb.Impressos().size(), 3u);
}

// The payer's document comes in the remittance files' 15 digits; the slip prints it as people read it,
// and a number that is no CNPJ or CPF as it came.
TEST(gbTitulo, ThePayersDocumentIsPrintedAsPeopleReadIt) {
    struct Caso {
        cobranca::TgbTipoInscricao tipo;
        const char* numero;
        const char* impresso;
    };
    // For a company the last 14 digits count: 031222333000150 loses its leading zero and becomes
    // 31.222.333/0001-50. For a person the last 11 count: 000012345678909 loses four zeros. Input
    // that already has punctuation gives the same result, and 1234 fits neither form, so only the
    // label is added.
    const Caso casos[] = {
        {cobranca::tiPessoaJuridica, "031222333000150", "CNPJ: 31.222.333/0001-50"},
        {cobranca::tiPessoaJuridica, "31.222.333/0001-50", "CNPJ: 31.222.333/0001-50"},
        {cobranca::tiPessoaFisica, "000012345678909", "CPF: 123.456.789-09"},
        {cobranca::tiPessoaFisica, "12345678909", "CPF: 123.456.789-09"},
        {cobranca::tiPessoaJuridica, "1234", "CNPJ: 1234"},
    };
    for (const Caso& c : casos) {
        // A new folder for each case, since each one expects its page under the name
        // boleto-0001.pdf.
        QTemporaryDir pasta;
        textprint::DefinePastaSaida(pasta.path());
        cobranca::TgbTitulo gb;
        SlipItau(gb);
        gb.Sacado.NumeroCPFCGC = QLatin1String(c.numero);
        gb.Sacado.TipoInscricao = c.tipo;
        gb.ValorDocumento = 100;
        gb.Imprimir();
        textprint::DefinePastaSaida(QString());
        const QString texto = TextoPdf(QDir(pasta.path()).filePath(QStringLiteral("boleto-0001.pdf")));
        EXPECT_TRUE(texto.contains(QStringLiteral("MERCADO BOM ") + QLatin1String(c.impresso)))
            << c.numero << "\n" << texto.toStdString();
    }
}

TEST(CobreBemX, AnUnregisteredComponentCannotBeCreated) {
    // The registration flag is shared by all accounts, so it is put back to true below.
    // ADD_FAILURE does not leave the test, so the flag is restored even when the creation wrongly
    // succeeds.
    cobranca::ContaCorrente::Registrado() = false;
    try {
        cobranca::CriaCobreBemX();
        ADD_FAILURE() << "created";
    } catch (const cobranca::ECobreBemX& e) {
        EXPECT_EQ(e.Message(), "Classe não registrada");
    }
    cobranca::ContaCorrente::Registrado() = true;
    // Being registered is not enough: a class name the factory does not know raises the same
    // exception type.
    EXPECT_THROW(cobranca::CriaCobreBemX(QStringLiteral("Outro.Componente")), cobranca::ECobreBemX);
    EXPECT_NE(cobranca::CriaCobreBemX(), nullptr);
}

TEST(CobreBemX, EachDocumentIsWrittenToThePrintFolderWithoutTheEmailLogin) {
    QTemporaryDir pasta;
    auto conta = cobranca::CriaCobreBemX();
    conta->CodigoAgencia = QStringLiteral("1550");
    conta->PadroesBoleto.PadroesBoletoEmail.SMTP.Usuario = QStringLiteral("cobranca@empresa");
    conta->PadroesBoleto.PadroesBoletoEmail.SMTP.Senha = QStringLiteral("segredo");
    // Add() returns a reference to the document held by the account, so the fields filled in
    // afterwards are what gets printed.
    cobranca::DocumentoCobranca& d = conta->DocumentosCobranca.Add();
    d.NossoNumero = QStringLiteral("501");
    d.ValorDocumento = 475;
    // Without a print folder nothing is written.
    conta->ImprimeBoletosSemPreview();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    textprint::DefinePastaSaida(pasta.path());
    // The same document is printed again: the call without a folder neither removed it from the
    // account nor used up file number 0001.
    conta->ImprimeBoletosSemPreview();
    textprint::DefinePastaSaida(QString());
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
    ASSERT_EQ(arquivos, QStringList{"cobrebemx-0001.txt"});
    QFile f(QDir(pasta.path()).filePath(arquivos.first()));
    // Opened without QIODevice::Text so that the CRLF line ends reach the comparisons unchanged.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // A property that was not set still gets its line, with nothing after the equals sign.
    EXPECT_TRUE(texto.startsWith("CodigoAgencia=1550\r\nNumeroContaCorrente=\r\n"));
    EXPECT_TRUE(texto.contains("\r\nPadroesBoletoEmail.SMTP.Usuario=***\r\nPadroesBoletoEmail.SMTP.Senha=***\r\n"));
    EXPECT_FALSE(texto.contains("segredo"));
    EXPECT_TRUE(texto.contains("\r\nValorDocumento=475.00\r\n"));
    EXPECT_TRUE(texto.endsWith("NossoNumero=501\r\nCalculaDacNossoNumero=False\r\n"));
}

}  // namespace

TEST(gbTitulo, TheTypedLineFollowsTheBarCode) {
    // A published pair: bank 001, factor 1000, R$ 100,00, free field 0000001234567890123456789.
    const QString codigo = QStringLiteral("00199100000000100000000001234567890123456789");
    // The free field is cut into 5, 10 and 10 digits. Group one is 0019 + 00000 + check digit 9,
    // groups two and three are both 0123456789 + 7, and then come the bar code's own check digit
    // 9, the factor 1000 and the amount 0000010000.
    EXPECT_EQ(cobranca::TgbTitulo::LinhaDigitavelDoCodigo(codigo),
              QStringLiteral("00190000090123456789701234567897910000000010000"));
    // The amount is passed in cents. The fifth digit is not an argument but is calculated modulo
    // 11, with weights 2 to 9 repeating from the right: the sum is 552, the remainder 2, and 11 -
    // 2 = 9.
    EXPECT_EQ(cobranca::TgbTitulo::MontaCodigoBarras("001", "9", 1000, 10000, "0000001234567890123456789"), codigo);
    // A code that is not 44 digits long gives an empty line, not an error.
    EXPECT_TRUE(cobranca::TgbTitulo::LinhaDigitavelDoCodigo(QStringLiteral("123")).isEmpty());
    // The factor counts days from 07/10/1997 and starts again at 1000 after 9999.
    EXPECT_EQ(cobranca::TgbTitulo::FatorVencimento(QDate(2000, 7, 3)), 1000);
    EXPECT_EQ(cobranca::TgbTitulo::FatorVencimento(QDate(2025, 2, 21)), 9999);
    // This is day 10000 from the base date, and 10000 - 9000 = 1000.
    EXPECT_EQ(cobranca::TgbTitulo::FatorVencimento(QDate(2025, 2, 22)), 1000);
}

TEST(gbTitulo, GerarPDFWritesOneNamedPageIntoTheRunFolder) {
    QTemporaryDir pasta;
    // GerarPDF takes its folder from this static setting, not from the print folder that
    // Imprimir() uses.
    cobranca::TgbTitulo::PastaGeracao() = pasta.path();
    cobranca::TgbTitulo gb;
    gb.Cedente.Nome = QStringLiteral("FRIGORIFICO TESTE");
    gb.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("237");
    gb.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    gb.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    gb.Carteira = QStringLiteral("09");
    gb.NossoNumero = QStringLiteral("00000000777");
    gb.NumeroDocumento = QStringLiteral("8301-1");
    gb.DataVencimento = QDateTime(QDate(2026, 4, 1), QTime());
    gb.ValorDocumento = 250.75;
    gb.Instrucoes << QStringLiteral("  ") << QStringLiteral("NAO RECEBER APOS 30 DIAS");
    const cobranca::TgbCodigoBarra cb = gb.CodigoBarra();
    ASSERT_EQ(cb.Codigo.size(), 44);
    EXPECT_EQ(cb.Codigo.left(4), QStringLiteral("2379"));
    // 250.75 in cents, padded to ten digits.
    EXPECT_EQ(cb.Codigo.mid(9, 10), QStringLiteral("0000025075"));
    // Bank 237's free field: agency 1234, wallet 09, the 11 digits 00000000777, the account padded
    // to seven digits as 0098765, and a closing 0, 25 digits in all.
    EXPECT_EQ(cb.Codigo.mid(19), QStringLiteral("1234090000000077700987650"));
    EXPECT_EQ(cb.LinhaDigitavel, cobranca::TgbTitulo::LinhaDigitavelDoCodigo(cb.Codigo));
    QString arquivo;
    QStringList linhas;
    gb.GerarPDF(QStringLiteral("X"), QStringLiteral("M"), arquivo, linhas);
    // Cleared once the page is written, so that the setting does not reach other tests and the
    // last check below finds no folder.
    cobranca::TgbTitulo::PastaGeracao().clear();
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QFileInfo(pasta.path()).absoluteFilePath());
    // The name starts with Tit, then the nosso-numero 00000000777, then the document number
    // 8301-1.
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("Tit000000007778301-1"))) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(linhas, gb.Instrucoes);
    const QString texto = TextoPdf(arquivo);
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 1);
    // The typed line is printed in its five groups.
    const QString impressa = cobranca::LinhaDigitavelImpressa(cb.Codigo);
    // The dots and spaces are only for reading: without them the printed line must equal the typed
    // line digit for digit. The removal works on a copy because the printed form is searched for
    // in the page below.
    EXPECT_EQ(QString(impressa).remove(QLatin1Char('.')).remove(QLatin1Char(' ')), cb.LinhaDigitavel);
    for (const QString& t : {impressa, QStringLiteral("NAO RECEBER APOS 30 DIAS"), QStringLiteral("250,75")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    ASSERT_EQ(gb.Geracoes().size(), 1u);
    EXPECT_EQ(gb.Geracoes()[0].Origem, QStringLiteral("M"));
    // Without a run folder nothing is written.
    EXPECT_THROW(gb.GerarPDF(QStringLiteral("X"), QStringLiteral("M"), arquivo, linhas), rtl::Exception);
}
