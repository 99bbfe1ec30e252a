// The printed slip of the components: the bank field's check digit, the typed line in its five groups,
// and the slip of each route read back as a bank's reader and a clerk would: the interleaved 2 of 5 bars
// decoded from the page at 150 dpi, the typed line found in the page's text and agreeing with them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/cobranca/CampoLivre.h"
#include "platform/cobranca/CobreBemX.h"
#include "platform/cobranca/FichaCompensacao.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/report/tests/Leitura.h"
#include "platform/textprint/Saida.h"

namespace {

// The bank field: modulo 11 of the code, weights 2, 3, 4 from the right, 11 less the remainder.
TEST(FichaCompensacao, TheBankFieldCarriesTheCodesCheckDigit) {
    const std::pair<const char*, const char*> casos[] = {
        {"341", "7"},  // 1x2 + 4x3 + 3x4 = 26, remainder 4
        {"001", "9"},  // 1x2 = 2, remainder 2
        {"237", "2"},  // 7x2 + 3x3 + 2x4 = 31, remainder 9
        {"033", "7"},  // 3x2 + 3x3 = 15, remainder 4
        {"041", "8"},  // 1x2 + 4x3 = 14, remainder 3
        {"399", "9"},  // 9x2 + 9x3 + 3x4 = 57, remainder 2
        {"422", "7"},  // 2x2 + 2x3 + 4x4 = 26, remainder 4
        {"756", "0"},  // 6x2 + 5x3 + 7x4 = 55, remainder 0: 11 prints 0
        {"748", "X"},  // 8x2 + 4x3 + 7x4 = 56, remainder 1: 10 prints X
        {"104", "0"},  // 10 as well, but the register gave Caixa its 0
        {"707", "2"},  // 7x2 + 7x4 = 42, remainder 9
        {"224", "0"},  // 4x2 + 2x3 + 2x4 = 22, remainder 0: 11 prints 0
        {"246", "1"},  // 6x2 + 4x3 + 2x4 = 32, remainder 10
        {"604", "1"},  // 4x2 + 0x3 + 6x4 = 32, remainder 10
        {"643", "2"},  // 3x2 + 4x3 + 6x4 = 42, remainder 9
    };
    for (const auto& [banco, digito] : casos)
        EXPECT_EQ(cobranca::DigitoBanco(QLatin1String(banco)), QLatin1String(digito)) << banco;
}

// Fields 1 to 3 with their modulo-10 digits, the general check digit, the due factor and the value.
TEST(FichaCompensacao, TheTypedLineIsTheBarCodeInItsFiveGroups) {
    const std::pair<const char*, const char*> casos[] = {
        // The published pair of bank 001, factor 1000, R$ 100,00.
        {"00199100000000100000000001234567890123456789",
         "00190.00009 01234.567897 01234.567897 9 10000000010000"},
        // Bank 341, factor 1403 (01/04/2026, after the restart at 1000), R$ 1.234,50: field 1 is
        // 341915501 (sum 31, digit 9), field 2 0900000005 (sum 20, digit 0), field 3 0100401230 (sum 14,
        // digit 6).
        {"34191140300001234501550109000000050100401230",
         "34191.55019 09000.000050 01004.012306 1 14030000123450"},
        // Not 44 digits: nothing to print.
        {"3419114030000123450155010900000005010040123", ""},
    };
    for (const auto& [codigo, linha] : casos)
        EXPECT_EQ(cobranca::LinhaDigitavelImpressa(QLatin1String(codigo)), QString::fromLatin1(linha))
            << codigo;
}

// ---- Reading the slip back --------------------------------------------------------------------------

QString TextoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    // The PDF's text keeps the fonts' ligatures ("ﬁ"); a reader sees the letters.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QString::fromUtf8("ﬁ"), QStringLiteral("fi"))
        .replace(QString::fromUtf8("ﬂ"), QStringLiteral("fl"));
}

QString PastaImagens(const QTemporaryDir& reserva) {
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (saida.isEmpty()) return reserva.path();
    QDir().mkpath(saida);
    return saida;
}

int Modulo10(const QString& d) {
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i, peso = 3 - peso) {
        const int p = d[i].digitValue() * peso;
        soma += p / 10 + p % 10;
    }
    return (10 - soma % 10) % 10;
}

// A typed line agrees with a bar code: the same digits in the standard's places, each field's modulo-10
// digit right, and the bar code's general digit the modulo 11 of the other 43.
void ConfereLinha(const QString& impressa, const QString& codigo, const std::string& caso) {
    const QString l = QString(impressa).remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    ASSERT_EQ(l.size(), 47) << caso << " " << impressa.toStdString();
    ASSERT_EQ(codigo.size(), 44) << caso;
    EXPECT_EQ(l.left(4) + l.mid(32, 15) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10), codigo) << caso;
    EXPECT_EQ(l[9].digitValue(), Modulo10(l.left(9))) << caso;
    EXPECT_EQ(l[20].digitValue(), Modulo10(l.mid(10, 10))) << caso;
    EXPECT_EQ(l[31].digitValue(), Modulo10(l.mid(21, 10))) << caso;
    const QString semDv = codigo.left(4) + codigo.mid(5);
    int soma = 0, peso = 2;
    for (qsizetype i = semDv.size() - 1; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
        soma += semDv[i].digitValue() * peso;
    const int dv = 11 - soma % 11;
    EXPECT_EQ(codigo[4].digitValue(), dv >= 10 ? 1 : dv) << caso;
}

struct CasoBanco {
    const char* banco;
    const char* campo;  // as the bank field prints it
    const char* nome;
    const char* agencia;
    const char* conta;
    const char* carteira;
    const char* digitoConta;
    const char* convenio;
    const char* nossoNumero;  // as the bank prints it; none where the bank has no bar-code layout here
};

// The slip of one title of each bank below, through GerarPDF as the generation run calls it:
// its picture in the test output, its bars decoded equal to the title's bar code, its typed line printed
// and agreeing with them, and every box of the standard in its text.
TEST(FichaCompensacao, EachDemoBanksSlipIsReadBackFromItsPage) {
    // Every title's sequence is 4711.
    const CasoBanco casos[] = {
        // A 7-digit agreement: the agreement and a sequence of 10, printed without a check digit.
        {"001", "001-9", "Banco do Brasil", "3064", "12345", "17", "5", "1234567", "12345670000004711"},
        // Portfolio/number of 11-digit; the digit modulo 11 of 09 00000004711 with weights 2..7 from the right:
        // 1x2 + 1x3 + 7x4 + 4x5 + 9x7 = 116, remainder 6, digit 11 - 6 = 5.
        {"237", "237-2", "Bradesco", "1234", "98765", "09", "5", nullptr, "09/00000004711-5"},
        // Portfolio/number of 8-DAC, modulo 10 of 1550 40123 109 00004711 times 1,2,1,2... from the left,
        // products over 9 by their digits: 1+1+5+0+4+0+1+4+3+2+0+9+0+0+0+0+4+5+1+2 = 42, remainder 2,
        // DAC 8. The account's DAC, modulo 10 of 155040123 times 2,1,2... from the left:
        // 2+5+1+0+8+0+2+2+6 = 26, remainder 6, DAC 4.
        {"341", "341-7", "Itaú", "1550", "40123", "109", "4", nullptr, "109/00004711-8"},
        // CSB: account and digit within 7 positions; the number of 10 and its digit, modulo 11 of
        // 0000004711 with weights 2..7 from the right: 1x2 + 1x3 + 7x4 + 4x5 = 53, remainder 9, 11 - 9 = 2.
        {"399", "399-9", "HSBC", "0123", "123456", "CSB", "5", nullptr, "00000047112"},
        // Agency, portfolio, operation and number of 10 with its digit, modulo 10 of agency, portfolio and
        // number times 2, 1 from the right, products over 9 by their digits. 0019 121 0000004711:
        // 1x2 + 1x1 + 7x2(5) + 4x1 + 1x2 + 2x1 + 1x2 + 9x1 + 1x2 = 29, digit 1.
        {"707", "707-2", "Banco Daycoval", "0019", "7788", "121", "5", "1234567", "121/0000004711-1"},
        // 0001 110 0000004711: 2 + 1 + 5 + 4 + 1x1 + 1x2 + 1x1 = 16, digit 4.
        {"224", "224-0", "Banco Fibra", "0001", "7788", "110", "5", "7654321", "110/0000004711-4"},
        // 0001 121 0000004711: 2 + 1 + 5 + 4 + 1x2 + 2x1 + 1x2 + 1x1 = 19, digit 1.
        {"246", "246-1", "Banco ABC Brasil", "0001", "7788", "121", "5", "1111111", "121/0000004711-1"},
        // 0002 121 0000004711: 2 + 1 + 5 + 4 + 1x2 + 2x1 + 1x2 + 2x1 = 20, digit 0.
        {"604", "604-1", "Banco Industrial", "0002", "7788", "121", "5", "2222222", "121/0000004711-0"},
        // 0002 112 0000004711: 2 + 1 + 5 + 4 + 2x2 + 1x1 + 1x2 + 2x1 = 21, digit 9.
        {"643", "643-2", "Banco Pine", "0002", "7788", "112", "5", "3333333", "112/0000004711-9"},
        // No bar-code layout for Banco Rural: its slip is refused, nothing is written.
        {"453", "453-7", "Banco Rural", "0045", "7788", "CS-46", "5", nullptr, nullptr},
    };
    QTemporaryDir pasta, reserva;
    const QString imagens = PastaImagens(reserva);
    cobranca::TgbTitulo::PastaGeracao() = pasta.path();
    for (const CasoBanco& c : casos) {
        const std::string caso = c.banco;
        cobranca::TgbTitulo gb;
        gb.Cedente.Nome = QStringLiteral("FRIGORIFICO CORVANA LTDA");
        gb.Cedente.EnderecoCedente = QStringLiteral("RODOVIA BR 163, KM 12 - CAMPO GRANDE/MS");
        gb.Cedente.ContaBancaria.Banco.Codigo = QLatin1String(c.banco);
        gb.Cedente.ContaBancaria.CodigoAgencia = QLatin1String(c.agencia);
        gb.Cedente.ContaBancaria.NumeroConta = QLatin1String(c.conta);
        gb.Cedente.ContaBancaria.DigitoConta = QLatin1String(c.digitoConta);
        gb.Cedente.CodigoConvenio = QLatin1String(c.convenio);
        gb.Carteira = QLatin1String(c.carteira);
        gb.NossoNumero = QStringLiteral("00000004711");
        gb.NumeroDocumento = QStringLiteral("8301-1");
        gb.EspecieDocumento = cobranca::edDuplicataMercantil;
        gb.DataDocumento = QDateTime(QDate(2026, 3, 2), QTime());
        gb.DataProcessamento = QDateTime(QDate(2026, 3, 2), QTime());
        gb.DataVencimento = QDateTime(QDate(2026, 4, 1), QTime());
        gb.ValorDocumento = 1234.5;
        gb.Sacado.Nome = QStringLiteral("MERCADO BOM LTDA");
        gb.Sacado.TipoInscricao = cobranca::tiPessoaJuridica;
        gb.Sacado.NumeroCPFCGC = QStringLiteral("012345678000195");
        gb.Sacado.Endereco = {QStringLiteral("RUA DAS FLORES"),
                              QStringLiteral("100"),
                              QString(),
                              QStringLiteral("CENTRO"),
                              QStringLiteral("CAMPO GRANDE"),
                              QStringLiteral("MS"),
                              QStringLiteral("79000000"),
                              QString()};
        gb.SacadoAvalista.Nome = QStringLiteral("FOMENTO MERCANTIL S.A.");
        gb.SacadoAvalista.NumeroCPFCGC = QStringLiteral("98765432000110");
        gb.Instrucoes << QStringLiteral("  ") << QStringLiteral("NF 101")
                      << QStringLiteral("APOS O VENCIMENTO COBRAR MULTA DE 2%")
                      << QStringLiteral("SUJEITO A PROTESTO APOS 05 DIAS DO VENCIMENTO");
        QString arquivo;
        QStringList linhas;
        if (!c.nossoNumero) {
            const QStringList antes = QDir(pasta.path()).entryList(QDir::Files);
            const QString motivo = QStringLiteral("banco %1 sem leiaute de código de barras").arg(QLatin1String(c.banco));
            try {
                gb.GerarPDF(QStringLiteral("X"), QStringLiteral("M"), arquivo, linhas);
                ADD_FAILURE() << caso << ": slip written";
            } catch (const cobranca::EBoletoRecusado& e) {
                EXPECT_EQ(e.Message(), motivo) << caso;
            }
            EXPECT_TRUE(arquivo.isEmpty()) << caso;
            EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), antes) << caso;
            continue;
        }
        const cobranca::TgbCodigoBarra codigo = gb.CodigoBarra();
        EXPECT_EQ(codigo.NossoNumero, QLatin1String(c.nossoNumero)) << caso;
        gb.GerarPDF(QStringLiteral("X"), QStringLiteral("M"), arquivo, linhas);
        const QStringList lidos = leitura::CodigosDaPagina(
            arquivo, 1, QDir(imagens).filePath(QStringLiteral("boleto-%1.png").arg(QLatin1String(c.banco))));
        EXPECT_EQ(lidos, QStringList{codigo.Codigo}) << caso;
        const QString texto = TextoPdf(arquivo);
        EXPECT_EQ(texto.count(QLatin1Char('\f')), 1) << caso;
        const QString impressa = cobranca::LinhaDigitavelImpressa(codigo.Codigo);
        EXPECT_TRUE(texto.contains(impressa)) << caso << "\n" << texto.toStdString();
        EXPECT_EQ(QString(impressa).remove(QLatin1Char('.')).remove(QLatin1Char(' ')), codigo.LinhaDigitavel);
        ConfereLinha(impressa, lidos.value(0), caso);
        for (const char* t : {c.campo,
                              c.nome,
                              "Recibo do Pagador",
                              "Local de Pagamento",
                              "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO",
                              "Vencimento",
                              "01/04/2026",
                              "Beneficiário",
                              "FRIGORIFICO CORVANA LTDA - RODOVIA BR 163",
                              "Agência/Código do Beneficiário",
                              "Data do Documento",
                              "02/03/2026",
                              "Nº do Documento",
                              "8301-1",
                              "Espécie Doc.",
                              "DM",
                              "Aceite",
                              "Data do Processamento",
                              "Nosso Número",
                              c.nossoNumero,
                              "Uso do Banco",
                              "Carteira",
                              c.carteira,
                              "Espécie",
                              "R$",
                              "Quantidade",
                              "Valor",
                              "(=) Valor do Documento",
                              "1.234,50",
                              "Instruções",
                              "APOS O VENCIMENTO COBRAR MULTA DE 2%",
                              "SUJEITO A PROTESTO APOS 05 DIAS DO VENCIMENTO",
                              "(-) Desconto / Abatimento",
                              "(+) Mora / Multa",
                              "(=) Valor Cobrado",
                              "Pagador",
                              "MERCADO BOM LTDA CNPJ: 12.345.678/0001-95",
                              "RUA DAS FLORES, 100, CENTRO, CEP 79000000 CAMPO GRANDE - MS",
                              "Sacador/Avalista",
                              "FOMENTO MERCANTIL S.A. 98765432000110",
                              "Autenticação Mecânica - Ficha de Compensação"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << caso << ": " << t << "\n"
                                                              << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Comprovante de Entrega"))) << caso;
        // The bank field prints the bank's code with its digit on the receipt and on the form.
        // (A CNPJ ending in 0001-9x holds no bank field "001-9".)
        EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("(?<![\\d./])") +
                                                 QRegularExpression::escape(QString::fromLatin1(c.campo)) +
                                                 QStringLiteral("(?!\\d)"))),
                  2)
            << caso;
    }
    cobranca::TgbTitulo::PastaGeracao().clear();
}

// The COM component prints its document on the same slip: the bank and portfolio of the workstation's
// licence, the account's agency and account, the document's payer, value and due date.
TEST(FichaCompensacao, TheComComponentsSlipIsTheSameSlip) {
    QTemporaryDir pasta;
    textprint::DefinePastaSaida(pasta.path());
    cobranca::ContaCorrente::Licenca() = {QStringLiteral("341"), QStringLiteral("109"),
                                          QStringLiteral("FRIGORIFICO CORVANA LTDA")};
    auto conta = cobranca::CriaCobreBemX();
    conta->CodigoAgencia = QStringLiteral("1550-3");
    conta->NumeroContaCorrente = QStringLiteral("40123-9");
    conta->CodigoCedente = QStringLiteral("1234567");
    conta->PadroesBoleto.InstrucoesCaixa = QStringLiteral("NF 101 - NAO RECEBER APOS 30 DIAS");
    cobranca::DocumentoCobranca& d = conta->DocumentosCobranca.Add();
    d.NumeroDocumento = QStringLiteral("101-1");
    d.NomeSacado = QStringLiteral("MERCADO BOM LTDA");
    d.CNPJSacado = QStringLiteral("12.345.678/0001-95");
    d.CidadeSacado = QStringLiteral("CAMPO GRANDE");
    d.EstadoSacado = QStringLiteral("MS");
    d.DataDocumento = d.DataProcessamento = QStringLiteral("02/03/2026");
    d.DataVencimento = QStringLiteral("01/04/2026");
    d.ValorDocumento = 475;
    d.NossoNumero = QStringLiteral("501");
    conta->ImprimeBoletosSemPreview();
    const cobranca::TgbCodigoBarra codigo = conta->Titulo(d).CodigoBarra();
    cobranca::ContaCorrente::Licenca() = {};
    textprint::DefinePastaSaida(QString());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"cobrebemx-0001.pdf", "cobrebemx-0001.txt"}));
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("cobrebemx-0001.pdf"));
    const QStringList lidos =
        leitura::CodigosDaPagina(pdf, 1, QDir(pasta.path()).filePath(QStringLiteral("com.png")));
    ASSERT_EQ(lidos.size(), 1);
    EXPECT_EQ(lidos[0], codigo.Codigo);
    // Bank 341, currency 9, factor 1403 of 01/04/2026, R$ 475,00.
    EXPECT_EQ(lidos[0].left(4), QStringLiteral("3419"));
    EXPECT_EQ(lidos[0].mid(5, 14), QStringLiteral("14030000047500"));
    const QString texto = TextoPdf(pdf);
    const QString impressa = cobranca::LinhaDigitavelImpressa(codigo.Codigo);
    EXPECT_TRUE(texto.contains(impressa)) << texto.toStdString();
    ConfereLinha(impressa, lidos[0], "COM");
    for (const char* t : {"341-7", "FRIGORIFICO CORVANA LTDA", "1550-3 / 1234567", "109",
                          "MERCADO BOM LTDA CNPJ: 12.345.678/0001-95", "NF 101 - NAO RECEBER APOS 30 DIAS",
                          "475,00", "01/04/2026", "101-1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// The beneficiary field names the company that issues the title, with its CNPJ (a producer's CPF), as
// the banks' layout has it; the account's own name prints only where no company was given.
TEST(FichaCompensacao, TheBeneficiaryIsTheCompanyWithItsDocument) {
    const struct {
        const char* razao;
        const char* documento;
        const char* cedente;
    } casos[] = {
        {"FRIGORIFICO CORVANA LTDA", "11.222.333/0001-81",
         "FRIGORIFICO CORVANA LTDA  CNPJ: 11.222.333/0001-81"},
        {"FRIGORIFICO CORVANA LTDA", "011222333000181", "FRIGORIFICO CORVANA LTDA  CNPJ: 11.222.333/0001-81"},
        {"JOAO DA SILVA", "123.456.789-09", "JOAO DA SILVA  CPF: 123.456.789-09"},
        {"FRIGORIFICO CORVANA LTDA", "", "FRIGORIFICO CORVANA LTDA"},
        {"", "", "COBRANCA ITAU"},
    };
    for (const auto& c : casos) {
        cobranca::TgbTitulo gb;
        gb.Cedente.Nome = QStringLiteral("COBRANCA ITAU");
        cobranca::BeneficiarioEmpresa(gb.Cedente, QString::fromUtf8(c.razao), QString::fromUtf8(c.documento));
        gb.Cedente.ContaBancaria.Banco.Codigo = QStringLiteral("341");
        gb.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1550");
        gb.Cedente.ContaBancaria.NumeroConta = QStringLiteral("40123");
        gb.Cedente.ContaBancaria.DigitoConta = QStringLiteral("4");
        gb.Carteira = QStringLiteral("109");
        gb.NossoNumero = QStringLiteral("496");
        gb.DataVencimento = QDateTime(QDate(2027, 1, 30), QTime());
        gb.ValorDocumento = 614.6;
        const QVariantMap dados = cobranca::DadosBoleto(gb);
        EXPECT_EQ(dados.value(QStringLiteral("CEDENTE")).toString(), QString::fromUtf8(c.cedente))
            << c.documento;
        gb.Cedente.EnderecoCedente = QStringLiteral("RODOVIA BR 163, KM 12");
        EXPECT_EQ(cobranca::DadosBoleto(gb).value(QStringLiteral("CEDENTE_COMPLETO")).toString(),
                  QString::fromUtf8(c.cedente) + QStringLiteral(" - RODOVIA BR 163, KM 12"))
            << c.documento;
    }
}

}  // namespace
