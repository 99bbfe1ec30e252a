#include "platform/cobranca/gbCobranca.h"

#include <QFile>

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"

namespace cobranca {

QString Nome(TgbTipoOcorrencia v) {
    static const char* const nomes[] = {"toRemessaRegistrar", "toRemessaBaixar", "toRemessaAlterarVencimento"};
    return QString::fromLatin1(nomes[v]);
}
QString Nome(TgbAceiteDocumento v) {
    return v == adSim ? QStringLiteral("adSim") : QStringLiteral("adNao");
}
QString Nome(TgbAceite v) {
    return v == aSim ? QStringLiteral("aSim") : QStringLiteral("aNao");
}
QString Nome(TgbTipoCadastro v) {
    return v == tSim ? QStringLiteral("tSim") : QStringLiteral("tNao");
}
QString Nome(TgbEspecieDocumento v) {
    static const char* const nomes[] = {"edRecibo", "edDuplicataMercantil", "edDuplicataMercantialIndicacao",
                                        "edFatura", "edNotaPromissoria",    "edOutros"};
    return QString::fromLatin1(nomes[v]);
}
QString Nome(TgbEmissaoBoleto v) {
    return v == ebClienteEmite ? QStringLiteral("ebClienteEmite") : QStringLiteral("ebBancoEmite");
}
QString Nome(TgbTipoInscricao v) {
    static const char* const nomes[] = {"tiPessoaFisica", "tiPessoaJuridica", "tiOutro"};
    return QString::fromLatin1(nomes[v]);
}

namespace {

QString Data(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
QString Numero(double v) {
    return QString::number(v, 'f', 2);
}

void Endereco(QMap<QString, QString>& p, const QString& base, const TgbEndereco& e) {
    p[base + QStringLiteral(".Rua")] = e.Rua;
    p[base + QStringLiteral(".Numero")] = e.Numero;
    p[base + QStringLiteral(".Complemento")] = e.Complemento;
    p[base + QStringLiteral(".Bairro")] = e.Bairro;
    p[base + QStringLiteral(".Cidade")] = e.Cidade;
    p[base + QStringLiteral(".Estado")] = e.Estado;
    p[base + QStringLiteral(".CEP")] = e.CEP;
    p[base + QStringLiteral(".Email")] = e.Email;
}

void Pessoa(QMap<QString, QString>& p, const QString& base, const TgbPessoa& pessoa) {
    p[base + QStringLiteral(".Nome")] = pessoa.Nome;
    p[base + QStringLiteral(".NumeroCPFCGC")] = pessoa.NumeroCPFCGC;
    p[base + QStringLiteral(".TipoInscricao")] = Nome(pessoa.TipoInscricao);
    Endereco(p, base + QStringLiteral(".Endereco"), pessoa.Endereco);
}

}  // namespace

TgbTitulo::TgbTitulo() {
    RestauraProjeto();
}

void TgbTitulo::RestauraProjeto() {
    TipoOcorrencia = toRemessaRegistrar;
    LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    Cedente = TgbCedente{};
    Sacado = TgbPessoa{};
    SacadoAvalista = TgbPessoa{};
    Cedente.TipoInscricao = Sacado.TipoInscricao = SacadoAvalista.TipoInscricao = tiPessoaFisica;
    DataVencimento = DataDocumento = DataProcessamento = DataDesconto = DataAbatimento = QDateTime();
    DataJuliana.clear();
    Parcela.clear();
    NumeroDocumento.clear();
    NossoNumero.clear();
    Carteira.clear();
    TipoIdentificadorBoleto = 4;
    CobrancaRegistrada = 1;
    ImprimeDigitoVerificador = 0;
    RegraNossoNumeroPadrao = 0;
    ValorDocumento = ValorDesconto = ValorAbatimento = ValorMoraJuros = DescontoAbatimento = 0;
    AceiteDocumento = adNao;
    ImprimeComprovanteEntrega = aNao;
    FormaCadastramento = tNao;
    EspecieDocumento = edRecibo;
    EmissaoBoleto = ebClienteEmite;
    Instrucoes.clear();
}

QMap<QString, QString> TgbTitulo::Propriedades() const {
    QMap<QString, QString> p;
    p[QStringLiteral("TipoOcorrencia")] = Nome(TipoOcorrencia);
    p[QStringLiteral("LocalPagamento")] = LocalPagamento;
    Pessoa(p, QStringLiteral("Cedente"), Cedente);
    p[QStringLiteral("Cedente.EnderecoCedente")] = Cedente.EnderecoCedente;
    p[QStringLiteral("Cedente.CodigoCedente")] = Cedente.CodigoCedente;
    p[QStringLiteral("Cedente.DigitoCodigoCedente")] = Cedente.DigitoCodigoCedente;
    p[QStringLiteral("Cedente.IdentificacaoEmpresa")] = Cedente.IdentificacaoEmpresa;
    p[QStringLiteral("Cedente.CodigoConvenio")] = Cedente.CodigoConvenio;
    p[QStringLiteral("Cedente.RazaoSocial")] = Cedente.RazaoSocial;
    const TgbContaBancaria& c = Cedente.ContaBancaria;
    const QString cb = QStringLiteral("Cedente.ContaBancaria.");
    p[cb + QStringLiteral("Banco.Codigo")] = c.Banco.Codigo;
    p[cb + QStringLiteral("CodigoAgencia")] = c.CodigoAgencia;
    p[cb + QStringLiteral("DigitoAgencia")] = c.DigitoAgencia;
    p[cb + QStringLiteral("NumeroConta")] = c.NumeroConta;
    p[cb + QStringLiteral("DigitoConta")] = c.DigitoConta;
    p[cb + QStringLiteral("TipoConta")] = c.TipoConta;
    p[cb + QStringLiteral("BancoCorrespondente")] = c.BancoCorrespondente;
    p[cb + QStringLiteral("UsoBanco")] = c.UsoBanco;
    p[cb + QStringLiteral("CIP")] = c.CIP;
    p[cb + QStringLiteral("ImprimirDigitoBoleto")] = QString::number(c.ImprimirDigitoBoleto);
    p[cb + QStringLiteral("CodigoAgenciaCorrespondente")] = c.CodigoAgenciaCorrespondente;
    p[cb + QStringLiteral("DigitoAgenciaCorrespondente")] = c.DigitoAgenciaCorrespondente;
    p[cb + QStringLiteral("NumeroContaCorrespondente")] = c.NumeroContaCorrespondente;
    p[cb + QStringLiteral("DigitoContaCorrespondente")] = c.DigitoContaCorrespondente;
    p[cb + QStringLiteral("TipoContrato")] = c.TipoContrato;
    p[cb + QStringLiteral("NumeroContrato")] = c.NumeroContrato;
    p[cb + QStringLiteral("DigitoContrato")] = c.DigitoContrato;
    Pessoa(p, QStringLiteral("Sacado"), Sacado);
    Pessoa(p, QStringLiteral("SacadoAvalista"), SacadoAvalista);
    p[QStringLiteral("DataVencimento")] = Data(DataVencimento);
    p[QStringLiteral("DataDocumento")] = Data(DataDocumento);
    p[QStringLiteral("DataProcessamento")] = Data(DataProcessamento);
    p[QStringLiteral("DataDesconto")] = Data(DataDesconto);
    p[QStringLiteral("DataAbatimento")] = Data(DataAbatimento);
    p[QStringLiteral("DataJuliana")] = DataJuliana;
    p[QStringLiteral("Parcela")] = Parcela;
    p[QStringLiteral("NumeroDocumento")] = NumeroDocumento;
    p[QStringLiteral("NossoNumero")] = NossoNumero;
    p[QStringLiteral("Carteira")] = Carteira;
    p[QStringLiteral("TipoIdentificadorBoleto")] = QString::number(TipoIdentificadorBoleto);
    p[QStringLiteral("CobrancaRegistrada")] = QString::number(CobrancaRegistrada);
    p[QStringLiteral("ImprimeDigitoVerificador")] = QString::number(ImprimeDigitoVerificador);
    p[QStringLiteral("RegraNossoNumeroPadrao")] = QString::number(RegraNossoNumeroPadrao);
    p[QStringLiteral("ValorDocumento")] = Numero(ValorDocumento);
    p[QStringLiteral("ValorDesconto")] = Numero(ValorDesconto);
    p[QStringLiteral("ValorAbatimento")] = Numero(ValorAbatimento);
    p[QStringLiteral("ValorMoraJuros")] = Numero(ValorMoraJuros);
    p[QStringLiteral("DescontoAbatimento")] = Numero(DescontoAbatimento);
    p[QStringLiteral("AceiteDocumento")] = Nome(AceiteDocumento);
    p[QStringLiteral("ImprimeComprovanteEntrega")] = Nome(ImprimeComprovanteEntrega);
    p[QStringLiteral("FormaCadastramento")] = Nome(FormaCadastramento);
    p[QStringLiteral("EspecieDocumento")] = Nome(EspecieDocumento);
    p[QStringLiteral("EmissaoBoleto")] = Nome(EmissaoBoleto);
    p[QStringLiteral("Instrucoes")] = Instrucoes.join(QStringLiteral("\r\n"));
    return p;
}

void TgbTitulo::Imprimir() {
    QMap<QString, QString> p = Propriedades();
    impressos_.push_back(p);
    QStringList linhas;
    for (auto it = p.cbegin(); it != p.cend(); ++it) linhas << it.key() + QLatin1Char('=') + it.value();
    const QString texto = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (Saida()) {
        Saida()(texto);
        return;
    }
    // The slip goes to the print output folder; without one there is no printer to reach here.
    if (textprint::PastaSaida().isEmpty()) return;
    QFile f(textprint::ProximoNomeSaida(QStringLiteral("boleto")) + QStringLiteral(".txt"));
    if (!f.open(QIODevice::WriteOnly))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o boleto em %1").arg(f.fileName()));
    f.write(texto.toUtf8());
}

std::function<void(const QString&)>& TgbTitulo::Saida() {
    static std::function<void(const QString&)> saida;
    return saida;
}

}  // namespace cobranca
