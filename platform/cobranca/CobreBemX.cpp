/*
 * Turns each collection document of an account into a text record and, when a bank is known, a PDF
 * slip beside it. ImprimeBoletosSemPreview drives the work: Texto builds the record,
 * CodigoBarrasDoDocumento adds the bar code for an account with its own bank, and Titulo converts
 * the same document into the title that DadosBoleto and GravaBoletos lay out. The mask, the
 * licence and the registration flag are static and shared by all accounts in the process, so they
 * must be set before the calls that read them.
 */
#include "platform/cobranca/CobreBemX.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <tuple>

#include "platform/cobranca/CampoLivre.h"
#include "platform/cobranca/FichaCompensacao.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/textprint/Saida.h"

namespace cobranca {

namespace {

// Fixed notation with a decimal point and no thousands separator, whatever the locale: 1234.5 is
// recorded as 1234.50.
QString Valor(double v) {
    return QString::number(v, 'f', 2);
}

}  // namespace

// Hands out a reference to a single value, created on the first call; assigning through it also
// changes the answer of accounts that already exist.
QString& ContaCorrente::Mascara() {
    static QString mascara = QStringLiteral("10");
    return mascara;
}

// Starts with three empty texts. Until a bank is set here, an account without its own CodigoBanco
// gets text records but no PDF.
LicencaCobreBemX& ContaCorrente::Licenca() {
    static LicencaCobreBemX licenca;
    return licenca;
}

bool& ContaCorrente::Registrado() {
    static bool registrado = true;
    return registrado;
}

QString ContaCorrente::MascaraNossoNumero() const {
    return Mascara();
}

// Copies properties only and calculates no bar code, so it also works for a document that the
// bank's layout would refuse.
QString ContaCorrente::Texto(const DocumentoCobranca& d) const {
    const auto& email = PadroesBoleto.PadroesBoletoEmail;
    const auto& impresso = PadroesBoleto.PadroesBoletoImpresso;
    QStringList l;
    // The order of the calls below is the order of the lines in the record. An empty value still
    // gets its line, as in "CPFSacado=".
    auto linha = [&l](const char* nome, const QString& valor) {
        l << QString::fromLatin1(nome) + QLatin1Char('=') + valor;
    };
    linha("CodigoAgencia", CodigoAgencia);
    linha("NumeroContaCorrente", NumeroContaCorrente);
    linha("CodigoCedente", CodigoCedente);
    linha("InicioNossoNumero", InicioNossoNumero);
    linha("FimNossoNumero", FimNossoNumero);
    linha("ProximoNossoNumero", ProximoNossoNumero);
    linha("PadroesBoletoEmail.SMTP.Servidor", email.SMTP.Servidor);
    linha("PadroesBoletoEmail.SMTP.Porta", QString::number(email.SMTP.Porta));
    // The e-mail login is the installation's secret: its presence only.
    linha("PadroesBoletoEmail.SMTP.Usuario",
          email.SMTP.Usuario.isEmpty() ? QString() : QStringLiteral("***"));
    linha("PadroesBoletoEmail.SMTP.Senha", email.SMTP.Senha.isEmpty() ? QString() : QStringLiteral("***"));
    linha("PadroesBoletoEmail.URLImagensCodigoBarras", email.URLImagensCodigoBarras);
    linha("PadroesBoletoEmail.URLLogotipo", email.URLLogotipo);
    linha("PadroesBoletoEmail.PadroesEmail.Assunto", email.PadroesEmail.Assunto);
    linha("PadroesBoletoEmail.PadroesEmail.EmailFrom.Endereco", email.PadroesEmail.EmailFrom.Endereco);
    linha("PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome", email.PadroesEmail.EmailFrom.Nome);
    linha("PadroesBoletoEmail.PadroesEmail.FormaEnvio", QString::number(email.PadroesEmail.FormaEnvio));
    linha("PadroesBoletoImpresso.CaminhoImagensCodigoBarras", impresso.CaminhoImagensCodigoBarras);
    linha("PadroesBoletoImpresso.ArquivoLogotipo", impresso.ArquivoLogotipo);
    linha("PadroesBoletoImpresso.MargemSuperior", QString::number(impresso.MargemSuperior));
    linha("PadroesBoletoImpresso.LayoutBoleto", impresso.LayoutBoleto);
    linha("PadroesBoletoImpresso.HTMLReciboPersonalizado", impresso.HTMLReciboPersonalizado);
    linha("Demonstrativo", PadroesBoleto.Demonstrativo);
    linha("InstrucoesCaixa", PadroesBoleto.InstrucoesCaixa);
    linha("NumeroDocumento", d.NumeroDocumento);
    linha("NomeSacado", d.NomeSacado);
    linha("CNPJSacado", d.CNPJSacado);
    linha("CPFSacado", d.CPFSacado);
    linha("EnderecoSacado", d.EnderecoSacado);
    linha("BairroSacado", d.BairroSacado);
    linha("CidadeSacado", d.CidadeSacado);
    linha("EstadoSacado", d.EstadoSacado);
    linha("CepSacado", d.CepSacado);
    linha("DataDocumento", d.DataDocumento);
    linha("DataVencimento", d.DataVencimento);
    linha("DataProcessamento", d.DataProcessamento);
    linha("ValorDocumento", Valor(d.ValorDocumento));
    linha("ValorJurosDiaAtraso", Valor(d.ValorJurosDiaAtraso));
    linha("PercentualJurosDiaAtraso", Valor(d.PercentualJurosDiaAtraso));
    linha("valorMultaAtraso", Valor(d.valorMultaAtraso));
    linha("PercentualMultaAtraso", Valor(d.PercentualMultaAtraso));
    linha("ValorDesconto", Valor(d.ValorDesconto));
    linha("ValorOutrosAcrescimos", Valor(d.ValorOutrosAcrescimos));
    // All recipients share one line, as Nome<Endereco> joined by semicolons; without recipients
    // the line ends at the equals sign.
    QStringList emails;
    for (const EnderecoEmail& e : d.EnderecosEmailSacado)
        emails << e.Nome + QLatin1Char('<') + e.Endereco + QLatin1Char('>');
    linha("EnderecosEmailSacado", emails.join(QLatin1Char(';')));
    linha("ControleProcessamentoDocumento.Imprime",
          QString::number(d.ControleProcessamentoDocumento.Imprime));
    linha("ControleProcessamentoDocumento.EnviaEmail",
          QString::number(d.ControleProcessamentoDocumento.EnviaEmail));
    linha("ControleProcessamentoDocumento.GravaRemessa",
          QString::number(d.ControleProcessamentoDocumento.GravaRemessa));
    linha("NossoNumero", d.NossoNumero);
    linha("CalculaDacNossoNumero",
          d.CalculaDacNossoNumero ? QStringLiteral("True") : QStringLiteral("False"));
    // join puts line ends only between entries, so the last one is added here.
    // ImprimeBoletosSemPreview relies on it when it appends "CodigoBarras=" directly to this text.
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

namespace {

// "1234-5" as number and digit.
std::pair<QString, QString> NumeroEDigito(const QString& texto) {
    // The last hyphen separates the digit, so "12-34-5" gives "12-34" and "5". Without a hyphen
    // the whole text is the number and the digit stays empty.
    const qsizetype traco = texto.lastIndexOf(QLatin1Char('-'));
    if (traco < 0) return {texto.trimmed(), QString()};
    return {texto.left(traco).trimmed(), texto.mid(traco + 1).trimmed()};
}

QDateTime Data(const QString& texto) {
    // Text that is no real day in this form, such as "31/02/2026", becomes a null QDateTime, which
    // the slip's date fields show as blank.
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QDateTime(d, QTime()) : QDateTime();
}

}  // namespace

// Builds a new title on each call. Interest, fines and other additions of the document are not
// carried over: they stand only in the text record.
TgbTitulo ContaCorrente::Titulo(const DocumentoCobranca& d) const {
    TgbTitulo t;
    TgbContaBancaria& c = t.Cedente.ContaBancaria;
    std::tie(c.CodigoAgencia, c.DigitoAgencia) = NumeroEDigito(CodigoAgencia);
    std::tie(c.NumeroConta, c.DigitoConta) = NumeroEDigito(NumeroContaCorrente);
    t.Cedente.Nome = Licenca().Cedente;
    if (!CodigoBanco.isEmpty()) {
        // The account's own bank and agreement, read as the bar code of its text record reads them, so the
        // slip and the record carry the same digits.
        c.Banco.Codigo = CodigoBanco;
        // The beneficiary code arrives with its check digit last, so the final digit is split off
        // once punctuation is gone: "12345-6" gives code 12345 and digit 6. An empty code leaves
        // both empty.
        const QString cedente = Digitos(CodigoCedente);
        t.Cedente.CodigoCedente = cedente.left(cedente.size() - 1);
        t.Cedente.DigitoCodigoCedente = cedente.right(1);
        t.Cedente.CodigoConvenio = CodigoConvenio;
        t.Cedente.Cedente7posicoes = Cedente7posicoes;
        t.Carteira = Carteira;
    } else {
        // Here the beneficiary code is passed on whole, its digit not split off. An empty licence
        // leaves the bank code empty, which ImprimeBoletosSemPreview tests before laying out a
        // slip.
        c.Banco.Codigo = Licenca().Banco;
        t.Cedente.CodigoCedente = CodigoCedente;
        t.Carteira = Licenca().Carteira;
    }
    t.NossoNumero = d.NossoNumero;
    t.NumeroDocumento = d.NumeroDocumento;
    t.Sacado.Nome = d.NomeSacado;
    // The CPF counts only when the CNPJ is blank; with both filled, or both blank, the payer is
    // treated as a company.
    const bool fisica = d.CNPJSacado.trimmed().isEmpty() && !d.CPFSacado.trimmed().isEmpty();
    t.Sacado.TipoInscricao = fisica ? tiPessoaFisica : tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = fisica ? d.CPFSacado : d.CNPJSacado;
    t.Sacado.Endereco.Rua = d.EnderecoSacado;
    t.Sacado.Endereco.Bairro = d.BairroSacado;
    t.Sacado.Endereco.Cidade = d.CidadeSacado;
    t.Sacado.Endereco.Estado = d.EstadoSacado;
    t.Sacado.Endereco.CEP = d.CepSacado;
    t.DataDocumento = Data(d.DataDocumento);
    t.DataVencimento = Data(d.DataVencimento);
    t.DataProcessamento = Data(d.DataProcessamento);
    t.ValorDocumento = d.ValorDocumento;
    t.ValorDesconto = d.ValorDesconto;
    // Splitting an empty text would give a list with one empty instruction, so the title's own
    // list is left alone in that case.
    if (!PadroesBoleto.InstrucoesCaixa.isEmpty())
        t.Instrucoes = PadroesBoleto.InstrucoesCaixa.split(QLatin1Char('\n'));
    return t;
}

void ContaCorrente::ImprimeBoletosSemPreview() {
    // The first pass builds the records in memory, bar codes included, before a file is opened.
    // Writing inside this loop would leave files of earlier documents behind when a later bar code
    // is refused.
    QStringList textos;
    for (const DocumentoCobranca& d : DocumentosCobranca.itens) {
        QString texto = Texto(d);
        if (!CodigoBanco.isEmpty()) {
            const CodigoBarrasBanco c = CodigoBarrasDoDocumento(*this, d);
            texto += QStringLiteral("CodigoBarras=") + c.Codigo + QStringLiteral("\r\nNossoNumeroImpresso=") +
                     c.NossoNumeroImpresso + QStringLiteral("\r\n");
        }
        textos << texto;
    }
    // Tested only after the records are built, so a refused bar code raises its exception even
    // when there is no folder to write to.
    if (textprint::PastaSaida().isEmpty()) return;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        // textos was filled in the order of itens, one entry per document, so the same index pairs
        // a record with its document.
        const DocumentoCobranca& d = DocumentosCobranca.itens[i];
        // Drawn once per document and used for both files, so that the .txt and the .pdf keep the
        // same number.
        const QString base = textprint::ProximoNomeSaida(QStringLiteral("cobrebemx"), QStringLiteral(".txt"));
        QFile f(base + QStringLiteral(".txt"));
        if (!f.open(QIODevice::WriteOnly))
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o boleto em %1").arg(f.fileName()));
        f.write(textos[i].toUtf8());
        f.close();
        // Without a bank the component has no slip to lay out.
        if (!Titulo(d).Cedente.ContaBancaria.Banco.Codigo.isEmpty())
            GravaBoletos({DadosBoleto(Titulo(d))}, base + QStringLiteral(".pdf"),
                         QStringLiteral("Boleto ") + d.NossoNumero);
    }
}

std::unique_ptr<ContaCorrente> CriaCobreBemX(const QString& programa) {
    // The name must match exactly, case included. A wrong name and an unregistered component raise
    // the same error.
    if (programa != QLatin1String("CobreBemX.ContaCorrente") || !ContaCorrente::Registrado())
        throw ECobreBemX(QStringLiteral("Classe não registrada"));
    return std::make_unique<ContaCorrente>();
}

}  // namespace cobranca
