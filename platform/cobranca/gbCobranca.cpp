/*
 * Fills, prints and encodes a bank slip title. The title's public fields are its whole input:
 * Propriedades flattens them into text by dotted name, and CodigoBarra derives the bar code, the
 * printed nosso número and the typed line from them. Imprimir keeps a snapshot and then feeds the
 * Saida hook or writes a PDF to the print output folder, while GerarPDF writes to PastaGeracao and
 * records the call; both PDF routes go through DadosBoleto and GravaBoletos. Fields keep their
 * values between slips until RestauraProjeto runs. The hook and PastaGeracao are static, so every
 * title shares them.
 */
#include "platform/cobranca/gbCobranca.h"

#include <QFileInfo>

#include "platform/cobranca/CampoLivre.h"
#include "platform/cobranca/FichaCompensacao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/Saida.h"
#include "platform/rtl/Relogio.h"

namespace cobranca {

// The enum value is the index into the table, so the strings must stand in the order of the enum's
// declaration; a value added to the enum needs its string at the same position. The same holds for
// the other tables below.
QString Nome(TgbTipoOcorrencia v) {
    static const char* const nomes[] = {"toRemessaRegistrar", "toRemessaBaixar",
                                        "toRemessaAlterarVencimento"};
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

// A date that was never set is an invalid QDateTime and gives an empty text, so its property is
// still listed, with no value.
QString Data(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
// QString::number ignores the locale: the decimal mark is a point and there is no thousands
// separator, so 1250.5 gives "1250.50".
QString Numero(double v) {
    return QString::number(v, 'f', 2);
}

// The keys hang from base, so Pessoa's call for the payer yields "Sacado.Endereco.Rua" and so on.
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

// Sees only the TgbPessoa part of what it is given; for the Cedente, Propriedades has to add the
// fields of TgbCedente itself.
void Pessoa(QMap<QString, QString>& p, const QString& base, const TgbPessoa& pessoa) {
    p[base + QStringLiteral(".Nome")] = pessoa.Nome;
    p[base + QStringLiteral(".NumeroCPFCGC")] = pessoa.NumeroCPFCGC;
    p[base + QStringLiteral(".TipoInscricao")] = Nome(pessoa.TipoInscricao);
    Endereco(p, base + QStringLiteral(".Endereco"), pessoa.Endereco);
}

}  // namespace

// A new title and a restored one start from the same values because both go through
// RestauraProjeto.
TgbTitulo::TgbTitulo() {
    RestauraProjeto();
}

// Resets the slip's fields but not the lists of printed and generated slips, which go on growing.
// A field added to the class must be reset here too, or its value would carry over into the next
// slip.
void TgbTitulo::RestauraProjeto() {
    TipoOcorrencia = toRemessaRegistrar;
    LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    // Replacing the whole structure also clears the nested bank account and brings back its own
    // defaults, such as BoletoResponsabilidade "B".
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
    GeraObsevacaoPadraoVariaveis = 0;
}

// The map orders itself by key, so the order of these assignments has no effect on the text
// Imprimir sends out.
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
    p[cb + QStringLiteral("NossoNumeroRegraPadrao")] = QString::number(c.NossoNumeroRegraPadrao);
    p[cb + QStringLiteral("PostoAgencia")] = c.PostoAgencia;
    p[cb + QStringLiteral("BoletoResponsabilidade")] = c.BoletoResponsabilidade;
    p[QStringLiteral("Cedente.CodigoEmpresaBanco")] = Cedente.CodigoEmpresaBanco;
    p[QStringLiteral("Cedente.LinhaDigitavelRecibPagador")] = Cedente.LinhaDigitavelRecibPagador;
    p[QStringLiteral("Cedente.Cedente7posicoes")] =
        Cedente.Cedente7posicoes ? QStringLiteral("True") : QStringLiteral("False");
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
    // All instruction lines share one value, joined by line breaks; in the hook's text the lines
    // after the first therefore appear without a key.
    p[QStringLiteral("Instrucoes")] = Instrucoes.join(QStringLiteral("\r\n"));
    p[QStringLiteral("GeraObsevacaoPadraoVariaveis")] = QString::number(GeraObsevacaoPadraoVariaveis);
    return p;
}

// The hook comes before the PDF: when it is set, no file is written and DadosBoleto is not called.
void TgbTitulo::Imprimir() {
    QMap<QString, QString> p = Propriedades();
    // Kept before any output, so the snapshot exists even with no output folder or when making the
    // PDF raises.
    impressos_.push_back(p);
    if (Saida()) {
        QStringList linhas;
        for (auto it = p.cbegin(); it != p.cend(); ++it) linhas << it.key() + QLatin1Char('=') + it.value();
        Saida()(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        return;
    }
    // Each slip is one A4 page in the print output folder; without one there is no printer to reach here.
    if (textprint::PastaSaida().isEmpty()) return;
    // The slip's data first: a title that cannot make one takes no name in the folder.
    const QVariantMap dados = DadosBoleto(*this);
    const QString caminho = textprint::NovoArquivoSaida(QStringLiteral("boleto"), QStringLiteral(".pdf"));
    GravaBoletos({dados}, caminho, QStringLiteral("Boleto ") + NossoNumero);
}

// Handed out by reference so that callers assign to it; it starts empty, and GerarPDF refuses to
// run until it is set.
QString& TgbTitulo::PastaGeracao() {
    static QString pasta;
    return pasta;
}

namespace {


// Right-aligned in n digits, zeros on the left, the leftmost digits dropped when longer.
QString Campo(const QString& texto, int n) {
    const QString d = Digitos(texto);
    // With n = 4, "17" becomes "0017" and "12345" becomes "2345"; a text without digits becomes n
    // zeros.
    return d.size() >= n ? d.right(n) : QString(n - d.size(), QLatin1Char('0')) + d;
}

// Check digit of each of the typed line's first three groups: weights 2, 1, 2... from the right.
// "12345" gives 1 + 4 + 6 + 2 + 2 = 15, so the digit is 5. The input must be digits only, since
// digitValue answers -1 for anything else.
int Modulo10(const QString& digitos) {
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        const int produto = digitos[i].digitValue() * peso;
        // A product above 9 counts as the sum of its digits: 7 x 2 = 14 adds 5.
        soma += produto > 9 ? produto / 10 + produto % 10 : produto;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - soma % 10) % 10;
}

}  // namespace

// Leaves the account's own Nome as it is. The document is padded to 15 digits, so a CNPJ of 14
// gains one zero and a CPF of 11 gains four; an empty one stays empty instead of becoming fifteen
// zeros.
void BeneficiarioEmpresa(TgbCedente& cedente, const QString& razaoSocial, const QString& documento) {
    const QString digitos = Digitos(documento);
    cedente.RazaoSocial = razaoSocial.trimmed();
    cedente.NumeroCPFCGC = digitos.isEmpty() ? QString() : Campo(digitos, 15);
    // Decided on the length before padding; anything but 11 digits, an empty document included,
    // counts as a company.
    cedente.TipoInscricao = digitos.size() == 11 ? tiPessoaFisica : tiPessoaJuridica;
}

// 21/02/2025 is day 9999 and keeps that factor; 22/02/2025 is day 10000 and gets 1000, the same as
// 03/07/2000. A factor alone therefore does not tell the date. No due date gives 0.
int TgbTitulo::FatorVencimento(const QDate& vencimento) {
    if (!vencimento.isValid()) return 0;
    // Days from 07/10/1997; after 9999 the factor starts again at 1000.
    qint64 fator = QDate(1997, 10, 7).daysTo(vencimento);
    // A date before the base gives the same 0 as a missing one.
    if (fator < 0) return 0;
    while (fator > 9999) fator -= 9000;
    return int(fator);
}

// Campo cuts an overlong value down to its rightmost digits without a warning, so the caller must
// already have checked that each value fits its field.
QString TgbTitulo::MontaCodigoBarras(const QString& banco, const QString& moeda, int fator, qint64 centavos,
                                     const QString& campoLivre) {
    // 3 + 1 + 4 + 10 + 25 = 43 digits, in the order of the final code but without the check digit,
    // which is computed over exactly these.
    const QString semDV = Campo(banco, 3) + Campo(moeda, 1) + Campo(QString::number(fator), 4) +
                          Campo(QString::number(centavos), 10) + Campo(campoLivre, 25);
    // General check digit, modulo 11 over the 43 digits with weights 2 to 9 from the right.
    int soma = 0, peso = 2;
    for (int i = semDV.size() - 1; i >= 0; --i) {
        soma += semDV[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so they become 1; the
    // result is always 1 to 9. A sum of 368 leaves 5 and gives 6.
    const int dv = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    // The check digit goes in as the fifth digit, after bank and currency; LinhaDigitavelDoCodigo
    // reads it back from that position.
    return semDV.left(4) + QString::number(dv) + semDV.mid(4);
}

// Reorders the code: the free field moves forward into three groups, each with its modulo 10
// digit, and the general check digit, factor and value close the line: 10 + 11 + 11 + 1 + 14 = 47
// digits. Only the length is checked; a wrong one gives an empty text.
QString TgbTitulo::LinhaDigitavelDoCodigo(const QString& codigo) {
    if (codigo.size() != 44) return QString();
    const QString livre = codigo.mid(19, 25);
    // Bank, currency and the first five digits of the free field: "0019" + "00000" sums to 11, so
    // its check digit is 9 and the group reads "0019000009".
    const QString c1 = codigo.left(4) + livre.left(5);
    const QString c2 = livre.mid(5, 10);
    const QString c3 = livre.mid(15, 10);
    return c1 + QString::number(Modulo10(c1)) + c2 + QString::number(Modulo10(c2)) + c3 +
           QString::number(Modulo10(c3)) + codigo.mid(4, 1) + codigo.mid(5, 14);
}

// Code and nosso número come from one calculation and the typed line from that code, so the three
// agree. Nothing is cached: a changed field shows in the next call.
TgbCodigoBarra TgbTitulo::CodigoBarra() const {
    const CodigoBarrasBanco banco = CodigoBarrasDoTitulo(*this);
    TgbCodigoBarra r;
    r.Codigo = banco.Codigo;
    r.NossoNumero = banco.NossoNumeroImpresso;
    r.LinhaDigitavel = LinhaDigitavelDoCodigo(r.Codigo);
    return r;
}

// Operacao and OrigemGeracao only go into the record of the call; nothing here branches on them.
void TgbTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QString& Arquivo,
                         QStringList& MensagemInstrucao) {
    // Both answers are emptied first, so a call that raises does not leave the previous slip's
    // path and instructions in the caller's variables.
    Arquivo.clear();
    MensagemInstrucao.clear();
    const QString pasta = PastaGeracao();
    if (pasta.isEmpty()) throw rtl::Exception(QStringLiteral("Pasta de geração do boleto não definida"));
    QString nome = QStringLiteral("Tit") + NossoNumero + NumeroDocumento +
                   Digitos(rtl::AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))) +
                   QStringLiteral(".pdf");
    // A document number such as "123/1" would otherwise make the path point into a subfolder; it
    // becomes "123-1". This runs before the folder is joined, whose own separators must stay.
    for (QChar& ch : nome)
        if (QStringView(u"\\/:*?\"<>|").contains(ch)) ch = u'-';
    const QString caminho = pasta + QLatin1Char('/') + nome;
    // DadosBoleto runs before GravaBoletos is entered, so a title whose data raises never reaches
    // the writing.
    GravaBoletos({DadosBoleto(*this)}, caminho, QStringLiteral("Boleto ") + NossoNumero);
    if (!QFileInfo::exists(caminho))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o boleto em %1").arg(caminho));
    // Set only once the file is known to exist; the record below therefore lists finished slips
    // only.
    Arquivo = caminho;
    MensagemInstrucao = Instrucoes;
    geracoes_.push_back({Operacao, OrigemGeracao, caminho, NossoNumero});
}

// Starts as an empty function, which tests false and leaves Imprimir on the PDF route. Once
// assigned it serves all titles until an empty function is assigned again.
std::function<void(const QString&)>& TgbTitulo::Saida() {
    static std::function<void(const QString&)> saida;
    return saida;
}

}  // namespace cobranca
