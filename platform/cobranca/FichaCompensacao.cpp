/*
 * Turns a bank title into the named texts of a payment slip and prints one or more such slips to a
 * PDF. DadosBoleto gets the bar code and nosso número through CalculaBanco, derives the typed line
 * and bank digit, and formats the rest into a map. GravaBoletos then presents a list of these maps
 * to the report as the records of the "Boleto" pipeline, using the layout that LayoutBoleto loads.
 * The maps' keys are the names by which the report looks values up, so a key and its use in the
 * layout must change together.
 */
#include "platform/cobranca/FichaCompensacao.h"

#include <QFile>
#include <map>

#include "platform/cobranca/CampoLivre.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace cobranca {

namespace {


// A missing date prints as a blank field instead of stopping the slip.
QString Data(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// For people to read, with grouped thousands and two decimals, unlike the plain number written to
// the text record.
QString Valor(double v) {
    return rtl::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// The payer's document as people read it (12.345.678/0001-95, 123.456.789-09): the slip components take
// it in the 15 digits of the remittance files, zeros on the left; one that is no such number goes as given.
QString Documento(const TgbPessoa& p) {
    if (p.NumeroCPFCGC.isEmpty()) return QString();
    const bool juridica = p.TipoInscricao == tiPessoaJuridica;
    QString digitos;
    for (QChar c : p.NumeroCPFCGC)
        if (c.isDigit()) digitos += c;
    // Zeros are dropped only down to the expected length, so a CPF that itself begins with zero
    // keeps it: "000001234567890" becomes "01234567890".
    const qsizetype tamanho = juridica ? 14 : 11;
    while (digitos.size() > tamanho && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    // The given text stays in place unless the digit count fits exactly; a shorter number is not
    // padded.
    QString numero = p.NumeroCPFCGC;
    if (digitos.size() == tamanho)
        numero = juridica ? QStringLiteral("%1.%2.%3/%4-%5")
                                .arg(digitos.mid(0, 2), digitos.mid(2, 3), digitos.mid(5, 3), digitos.mid(8, 4),
                                     digitos.mid(12, 2))
                          : QStringLiteral("%1.%2.%3-%4")
                                .arg(digitos.mid(0, 3), digitos.mid(3, 3), digitos.mid(6, 3), digitos.mid(9, 2));
    return (juridica ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) + numero;
}

QString Beneficiario(const TgbCedente& c) {
    const QString nome = c.RazaoSocial.trimmed().isEmpty() ? c.Nome.trimmed() : c.RazaoSocial.trimmed();
    const QString documento = Documento(c);
    return documento.isEmpty() ? nome : nome + QStringLiteral("  ") + documento;
}

QString Endereco(const TgbEndereco& e) {
    QStringList partes;
    // Blank parts are skipped, so no empty pair of commas appears in the joined address.
    for (const QString& s : {e.Rua, e.Numero, e.Complemento, e.Bairro})
        if (!s.trimmed().isEmpty()) partes << s.trimmed();
    QString cidade = e.Cidade.trimmed();
    if (!e.Estado.trimmed().isEmpty()) cidade += QStringLiteral(" - ") + e.Estado.trimmed();
    if (!e.CEP.trimmed().isEmpty())
        cidade = QStringLiteral("CEP ") + e.CEP.trimmed() + QStringLiteral(" ") + cidade;
    // City, state and postcode form a single part. Trimming removes the space left after the
    // postcode when there is no city.
    if (!cidade.trimmed().isEmpty()) partes << cidade.trimmed();
    return partes.join(QStringLiteral(", "));
}

// "1234" and "5" give "1234-5"; a blank digit gives the number alone, without a trailing hyphen.
QString ComDigito(const QString& numero, const QString& digito) {
    return numero + (digito.trimmed().isEmpty() ? QString() : QStringLiteral("-") + digito.trimmed());
}

// Kinds without an abbreviation of their own here print as "OU".
QString Especie(TgbEspecieDocumento e) {
    switch (e) {
        case edDuplicataMercantil:
            return QStringLiteral("DM");
        case edDuplicataMercantialIndicacao:
            return QStringLiteral("DMI");
        case edFatura:
            return QStringLiteral("FAT");
        case edNotaPromissoria:
            return QStringLiteral("NP");
        case edRecibo:
            return QStringLiteral("RC");
        default:
            return QStringLiteral("OU");
    }
}

// The slips of one PDF, one record each.
class Registros : public report::Pipeline {
  public:
    // Keeps a reference, not a copy: the vector must outlive this object and stay unchanged while
    // the report runs.
    explicit Registros(const std::vector<QVariantMap>& r) : r_(r) {}
    void First() override { i_ = 0; }
    // Stops one past the last record, the position Eof reports; Prior from there returns to the
    // last record.
    void Next() override {
        if (i_ < r_.size()) ++i_;
    }
    bool Eof() const override { return i_ >= r_.size(); }
    void Prior() override {
        if (i_ > 0) --i_;
    }
    // Past the end, or for a name the record lacks, the answer is an invalid QVariant, which
    // DisplayText turns into an empty text.
    QVariant Value(const QString& f) const override { return i_ < r_.size() ? r_[i_].value(f) : QVariant(); }
    QString DisplayText(const QString& f) const override { return Value(f).toString(); }

  private:
    const std::vector<QVariantMap>& r_;
    size_t i_ = 0;
};

}  // namespace

QString DigitoBanco(const QString& banco) {
    // Brings the code to exactly three digits: "1" becomes "001" and "0237" becomes "237".
    const QString d = Digitos(banco).rightJustified(3, QLatin1Char('0')).right(3);
    // Caixa's code came from the register before the rule: its 10 prints as "0".
    if (d == QLatin1String("104")) return QStringLiteral("0");
    // Modulo 11 with weights 2, 3 and 4 from the right. For 237: 7*2 + 3*3 + 2*4 = 31, remainder
    // 9, digit 2.
    int soma = 0, peso = 2;
    for (int i = d.size() - 1; i >= 0; --i, ++peso) soma += d[i].digitValue() * peso;
    // Remainder 0 gives 11, printed as "0"; remainder 1 gives 10, printed as "X". For 748 the sum
    // is 56, remainder 1, hence "X".
    const int dv = 11 - soma % 11;
    return dv == 11 ? QStringLiteral("0") : dv == 10 ? QStringLiteral("X") : QString::number(dv);
}

QString LinhaDigitavelImpressa(const QString& codigo) {
    const QString l = TgbTitulo::LinhaDigitavelDoCodigo(codigo);
    // The cuts below assume 47 digits, so any other length gives an empty text rather than a
    // partly filled line.
    if (l.size() != 47) return QString();
    // Groups of 5.5, 5.6 and 5.6 digits, then 1 and the last 14: 10 + 11 + 11 + 1 + 14 = 47.
    return l.mid(0, 5) + QLatin1Char('.') + l.mid(5, 5) + QLatin1Char(' ') + l.mid(10, 5) + QLatin1Char('.') +
           l.mid(15, 6) + QLatin1Char(' ') + l.mid(21, 5) + QLatin1Char('.') + l.mid(26, 6) +
           QLatin1Char(' ') + l.mid(32, 1) + QLatin1Char(' ') + l.mid(33);
}

QString NomeBanco(const QString& banco) {
    static const std::map<QString, QString> nomes = {
        {QStringLiteral("001"), QStringLiteral("Banco do Brasil")},
        {QStringLiteral("033"), QStringLiteral("Santander")},
        {QStringLiteral("041"), QStringLiteral("Banrisul")},
        {QStringLiteral("104"), QStringLiteral("CAIXA")},
        {QStringLiteral("224"), QStringLiteral("Banco Fibra")},
        {QStringLiteral("237"), QStringLiteral("Bradesco")},
        {QStringLiteral("246"), QStringLiteral("Banco ABC Brasil")},
        {QStringLiteral("320"), QStringLiteral("China Construction Bank")},
        {QStringLiteral("341"), QStringLiteral("Itaú")},
        {QStringLiteral("399"), QStringLiteral("HSBC")},
        {QStringLiteral("422"), QStringLiteral("Banco Safra")},
        {QStringLiteral("453"), QStringLiteral("Banco Rural")},
        {QStringLiteral("604"), QStringLiteral("Banco Industrial")},
        {QStringLiteral("643"), QStringLiteral("Banco Pine")},
        {QStringLiteral("707"), QStringLiteral("Banco Daycoval")},
        {QStringLiteral("748"), QStringLiteral("Sicredi")},
        {QStringLiteral("756"), QStringLiteral("Sicoob")},
    };
    // The map's keys have three digits, so the code is padded before the search. An unknown bank
    // prints its number, as in "Banco 999".
    const QString d = Digitos(banco).rightJustified(3, QLatin1Char('0')).right(3);
    const auto it = nomes.find(d);
    return it != nomes.end() ? it->second : QStringLiteral("Banco ") + d;
}

CalculoBanco CalculaBanco(const TgbTitulo& t) {
    // Both values come from one CodigoBarra call, so the printed nosso número belongs to the bar
    // code beside it.
    const TgbCodigoBarra c = t.CodigoBarra();
    return {c.Codigo, c.NossoNumero};
}

QVariantMap DadosBoleto(const TgbTitulo& t) {
    const TgbContaBancaria& c = t.Cedente.ContaBancaria;
    const CalculoBanco calculo = CalculaBanco(t);
    const QString banco = Digitos(c.Banco.Codigo).rightJustified(3, QLatin1Char('0')).right(3);
    const QString codigoCedente = ComDigito(t.Cedente.CodigoCedente, t.Cedente.DigitoCodigoCedente);
    // The beneficiary code follows the agency, as in "1234-5 / 98765-0"; the account number takes
    // its place only when that code is empty.
    const QString agenciaCodigo =
        ComDigito(c.CodigoAgencia, c.DigitoAgencia) + QStringLiteral(" / ") +
        (codigoCedente.isEmpty() ? ComDigito(c.NumeroConta, c.DigitoConta) : codigoCedente);
    const QString sacado =
        t.Sacado.Nome +
        (Documento(t.Sacado).isEmpty() ? QString() : QStringLiteral("  ") + Documento(t.Sacado));
    // The slip has one discount field, so the three reductions are added: 10.00, 5.00 and 0 print
    // as 15.00. A total of zero leaves the field blank for DESCONTO below.
    const double desconto = t.ValorDesconto + t.ValorAbatimento + t.DescontoAbatimento;
    QVariantMap m;
    m[QStringLiteral("NOME_BANCO")] = NomeBanco(banco);
    m[QStringLiteral("CODIGO_BANCO")] = banco + QLatin1Char('-') + DigitoBanco(banco);
    m[QStringLiteral("CODIGO_BARRAS")] = calculo.CodigoBarras;
    // Derived from the bar code just stored, so the typed line and the bars carry the same payment
    // data.
    m[QStringLiteral("LINHA_DIGITAVEL")] = LinhaDigitavelImpressa(calculo.CodigoBarras);
    m[QStringLiteral("LOCAL_PAGAMENTO")] = t.LocalPagamento;
    m[QStringLiteral("VENCIMENTO")] = Data(t.DataVencimento);
    // The beneficiary as the banks' layout has it: the company's name and its CNPJ (or CPF); the account's
    // own name only where no company was given.
    const QString beneficiario = Beneficiario(t.Cedente);
    m[QStringLiteral("CEDENTE")] = beneficiario;
    m[QStringLiteral("CEDENTE_COMPLETO")] =
        beneficiario +
        (t.Cedente.EnderecoCedente.isEmpty() ? QString() : QStringLiteral(" - ") + t.Cedente.EnderecoCedente);
    m[QStringLiteral("AGENCIA_CODIGO")] = agenciaCodigo;
    m[QStringLiteral("DATA_DOCUMENTO")] = Data(t.DataDocumento);
    m[QStringLiteral("NUMERO_DOCUMENTO")] = t.NumeroDocumento;
    m[QStringLiteral("ESPECIE_DOC")] = Especie(t.EspecieDocumento);
    m[QStringLiteral("ACEITE")] = t.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
    m[QStringLiteral("DATA_PROCESSAMENTO")] = Data(t.DataProcessamento);
    m[QStringLiteral("NOSSO_NUMERO")] = calculo.NossoNumero;
    m[QStringLiteral("USO_BANCO")] = c.UsoBanco;
    m[QStringLiteral("CARTEIRA")] = t.Carteira;
    m[QStringLiteral("MOEDA")] = QStringLiteral("R$");
    // Quantity and currency value are set to empty texts, so their keys exist and the fields print
    // blank.
    m[QStringLiteral("QUANTIDADE")] = QString();
    m[QStringLiteral("VALOR_MOEDA")] = QString();
    m[QStringLiteral("VALOR_DOCUMENTO")] = Valor(t.ValorDocumento);
    m[QStringLiteral("INSTRUCOES")] = t.Instrucoes.join(QLatin1Char('\n'));
    m[QStringLiteral("DESCONTO")] = desconto > 0 ? Valor(desconto) : QString();
    m[QStringLiteral("SACADO")] = sacado;
    m[QStringLiteral("SACADO_ENDERECO")] = Endereco(t.Sacado.Endereco);
    // The guarantor's number goes as given, without the punctuation and label that Documento adds
    // for the payer.
    m[QStringLiteral("SACADOR_AVALISTA")] =
        t.SacadoAvalista.Nome + (t.SacadoAvalista.NumeroCPFCGC.isEmpty()
                                     ? QString()
                                     : QStringLiteral("  ") + t.SacadoAvalista.NumeroCPFCGC);
    // Stored as a boolean, not a text: GravaBoletos reads it back to show or hide the delivery
    // receipt.
    m[QStringLiteral("COMPROVANTE")] = t.ImprimeComprovanteEntrega == aSim;
    return m;
}

QString LayoutBoleto() {
    // The layout is a Qt resource inside the program, read as UTF-8 on each call; a build without
    // it fails here instead of printing an empty page.
    QFile f(QStringLiteral(":/cobranca/FichaCompensacao.txt"));
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Leiaute do boleto não encontrado"));
    return QString::fromUtf8(f.readAll());
}

void GravaBoletos(const std::vector<QVariantMap>& boletos, const QString& caminho, const QString& titulo) {
    // Declared before the report, so it is destroyed after it: the template and the BeforePrint
    // handler both refer to this object.
    Registros registros(boletos);
    report::Report r;
    report::CarregaTemplate(r, LayoutBoleto(), {{QStringLiteral("Boleto"), &registros}});
    r.Title = titulo;
    // The delivery receipt only where the title asks for it.
    r.Detail.BeforePrint = [&registros](report::Band& b) {
        // Runs during the export, when registros stands on the slip being printed.
        const bool comprovante = registros.Value(QStringLiteral("COMPROVANTE")).toBool();
        // Visible is set both ways for each slip, because the elements are reused: a slip with a
        // receipt would otherwise leave it showing on the next one without. Elements of the detail
        // band belong to the receipt by the "cmp" prefix of their names.
        for (const auto& e : b.Elements())
            if (e->Name.startsWith(QLatin1String("cmp"))) e->Visible = comprovante;
    };
    // The export reads the records, so boletos must stay alive until it returns.
    r.ExportToPdf(caminho);
}

}  // namespace cobranca
