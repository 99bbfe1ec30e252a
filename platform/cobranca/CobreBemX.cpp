#include "platform/cobranca/CobreBemX.h"

#include <QDir>
#include <QFile>

#include "platform/cobranca/CampoLivre.h"
#include "platform/textprint/Saida.h"

namespace cobranca {

namespace {

QString Valor(double v) {
    return QString::number(v, 'f', 2);
}

}  // namespace

QString& ContaCorrente::Mascara() {
    static QString mascara = QStringLiteral("10");
    return mascara;
}

bool& ContaCorrente::Registrado() {
    static bool registrado = true;
    return registrado;
}

QString ContaCorrente::MascaraNossoNumero() const {
    return Mascara();
}

QString ContaCorrente::Texto(const DocumentoCobranca& d) const {
    const auto& email = PadroesBoleto.PadroesBoletoEmail;
    const auto& impresso = PadroesBoleto.PadroesBoletoImpresso;
    QStringList l;
    auto linha = [&l](const char* nome, const QString& valor) { l << QString::fromLatin1(nome) + QLatin1Char('=') + valor; };
    linha("CodigoAgencia", CodigoAgencia);
    linha("NumeroContaCorrente", NumeroContaCorrente);
    linha("CodigoCedente", CodigoCedente);
    linha("InicioNossoNumero", InicioNossoNumero);
    linha("FimNossoNumero", FimNossoNumero);
    linha("ProximoNossoNumero", ProximoNossoNumero);
    linha("PadroesBoletoEmail.SMTP.Servidor", email.SMTP.Servidor);
    linha("PadroesBoletoEmail.SMTP.Porta", QString::number(email.SMTP.Porta));
    // The e-mail login is the installation's secret: its presence only.
    linha("PadroesBoletoEmail.SMTP.Usuario", email.SMTP.Usuario.isEmpty() ? QString() : QStringLiteral("***"));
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
    QStringList emails;
    for (const EnderecoEmail& e : d.EnderecosEmailSacado) emails << e.Nome + QLatin1Char('<') + e.Endereco + QLatin1Char('>');
    linha("EnderecosEmailSacado", emails.join(QLatin1Char(';')));
    linha("ControleProcessamentoDocumento.Imprime", QString::number(d.ControleProcessamentoDocumento.Imprime));
    linha("ControleProcessamentoDocumento.EnviaEmail", QString::number(d.ControleProcessamentoDocumento.EnviaEmail));
    linha("ControleProcessamentoDocumento.GravaRemessa", QString::number(d.ControleProcessamentoDocumento.GravaRemessa));
    linha("NossoNumero", d.NossoNumero);
    linha("CalculaDacNossoNumero", d.CalculaDacNossoNumero ? QStringLiteral("True") : QStringLiteral("False"));
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void ContaCorrente::ImprimeBoletosSemPreview() {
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
    if (textprint::PastaSaida().isEmpty()) return;
    for (const QString& texto : textos) {
        QFile f(textprint::ProximoNomeSaida(QStringLiteral("cobrebemx")) + QStringLiteral(".txt"));
        if (!f.open(QIODevice::WriteOnly))
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o boleto em %1").arg(f.fileName()));
        f.write(texto.toUtf8());
    }
}

std::unique_ptr<ContaCorrente> CriaCobreBemX(const QString& programa) {
    if (programa != QLatin1String("CobreBemX.ContaCorrente") || !ContaCorrente::Registrado())
        throw ECobreBemX(QStringLiteral("Classe não registrada"));
    return std::make_unique<ContaCorrente>();
}

}  // namespace cobranca
