#include "platform/cobranca/CampoLivre.h"

#include <cmath>

#include "platform/cobranca/CobreBemX.h"
#include "platform/cobranca/gbCobranca.h"

namespace cobranca {

QString Digitos(const QString& texto) {
    QString r;
    for (QChar ch : texto)
        if (ch.isDigit()) r += ch;
    return r;
}

namespace {

// A field of n digits, zeros on the left. Leading zeros beyond n are dropped; a longer value is refused,
// and so is an empty one: the bank's layout needs it.
QString Campo(const QString& texto, int n, const QString& nome, const QString& banco) {
    QString d = Digitos(texto);
    if (d.isEmpty()) throw EBoletoRecusado(QStringLiteral("falta %1, exigido pelo banco %2").arg(nome, banco));
    while (d.size() > n && d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
    if (d.size() > n)
        throw EBoletoRecusado(QStringLiteral("%1 %2 passa das %3 posições do banco %4").arg(nome, d).arg(n).arg(banco));
    return d.rightJustified(n, QLatin1Char('0'));
}

QString NossoNumero(const DadosCodigoBarras& d, int n) {
    return Campo(d.NossoNumero, n, QStringLiteral("o nosso número"), d.Banco);
}

// Modulo 11 with weights 2..9 from the right: 11 - remainder, 10 and 11 giving zero.
int Modulo11Zero(const QString& digitos) {
    const int dv = 11 - SomaPesos(digitos, 9) % 11;
    return dv > 9 ? 0 : dv;
}

QString N(int v) {
    return QString::number(v);
}

// Banco do Brasil: the agreement's length decides the layout. 4 and 6 digits: nosso número of 11
// (agreement + sequence) with a check digit modulo 11, weights 9..2 from the right, the remainder
// itself, 10 as "X"; free field nosso número, agency, account of 8, portfolio. 7 digits: nosso número
// of 17 (agreement + sequence of 10) without check digit; free field six zeros, nosso número, portfolio.
// An agreement of 6 in the unregistered portfolios 16 and 18 may carry a free nosso número of 17
// without check digit instead, marked by service "21" at the end: agreement, nosso número, "21". The
// sequence longer than the 11-position number's five digits takes that layout; elsewhere it is refused.
CodigoBarrasBanco BancoDoBrasil(const DadosCodigoBarras& d) {
    const QString convenio = Digitos(d.Convenio);
    if (convenio.isEmpty()) throw EBoletoRecusado(QStringLiteral("falta o convênio, exigido pelo banco 001"));
    const QString carteira = Campo(d.Carteira, 2, QStringLiteral("a carteira"), d.Banco);
    CodigoBarrasBanco r;
    QString sequencia = Digitos(d.NossoNumero);
    while (sequencia.startsWith(QLatin1Char('0'))) sequencia.remove(0, 1);
    if (convenio.size() == 6 && sequencia.size() > 5 &&
        (carteira == QLatin1String("16") || carteira == QLatin1String("18"))) {
        const QString nn = NossoNumero(d, 17);
        r.Codigo = convenio + nn + QStringLiteral("21");
        r.NossoNumeroImpresso = nn;
    } else if (convenio.size() == 4 || convenio.size() == 6) {
        const QString nn = convenio + NossoNumero(d, 11 - convenio.size());
        int soma = 0, peso = 9;
        for (int i = nn.size() - 1; i >= 0; --i) {
            soma += nn[i].digitValue() * peso;
            peso = peso == 2 ? 9 : peso - 1;
        }
        const int resto = soma % 11;
        r.Codigo = nn + Campo(d.Agencia, 4, QStringLiteral("a agência"), d.Banco) +
                   Campo(d.Conta, 8, QStringLiteral("a conta"), d.Banco) + carteira;
        r.NossoNumeroImpresso = nn + QLatin1Char('-') + (resto == 10 ? QStringLiteral("X") : N(resto));
    } else if (convenio.size() == 7) {
        const QString nn = convenio + NossoNumero(d, 10);
        r.Codigo = QStringLiteral("000000") + nn + carteira;
        r.NossoNumeroImpresso = nn;
    } else {
        throw EBoletoRecusado(
            QStringLiteral("convênio %1 de %2 dígitos sem leiaute no banco 001").arg(convenio).arg(convenio.size()));
    }
    return r;
}

// Santander: "9", beneficiary code of 7, nosso número of 12 and its check digit (modulo 11, weights
// 2..9, remainder 10 gives 1, remainders 0 and 1 give 0), IOF "0", portfolio of 3.
CodigoBarrasBanco Santander(const DadosCodigoBarras& d) {
    const QString nn = NossoNumero(d, 12);
    const QString dv = N(Modulo11Zero(nn));
    CodigoBarrasBanco r;
    r.Codigo = QStringLiteral("9") + Campo(d.CodigoCedente, 7, QStringLiteral("o código do beneficiário"), d.Banco) + nn +
               dv + QStringLiteral("0") + Campo(d.Carteira, 3, QStringLiteral("a carteira"), d.Banco);
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + dv;
    return r;
}

// Banrisul's double check digit ("NC"): modulo 10, then modulo 11 with weights 2..7 over the digits and
// the first one; a remainder 1 makes the first digit one more (10 as 0) and the second is taken again.
QString DuploDigito(const QString& digitos) {
    int primeiro = DvModulo10(digitos);
    for (;;) {
        const int resto = SomaPesos(digitos + N(primeiro), 7) % 11;
        if (resto == 0) return N(primeiro) + QStringLiteral("0");
        if (resto != 1) return N(primeiro) + N(11 - resto);
        primeiro = (primeiro + 1) % 10;
    }
}

// Banrisul: product "2" (slip issued by the beneficiary), "1", agency of 4, beneficiary code of 7,
// nosso número of 8, "40", and the NC of those 23 digits.
CodigoBarrasBanco Banrisul(const DadosCodigoBarras& d) {
    const QString nn = NossoNumero(d, 8);
    const QString base = QStringLiteral("21") + Campo(d.Agencia, 4, QStringLiteral("a agência"), d.Banco) +
                         Campo(d.CodigoCedente, 7, QStringLiteral("o código do beneficiário"), d.Banco) + nn +
                         QStringLiteral("40");
    CodigoBarrasBanco r;
    r.Codigo = base + DuploDigito(base);
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + DuploDigito(nn);
    return r;
}

// Caixa (SIGCB): beneficiary code of 6 and its digit, or of 7 without one; the nosso número's 17
// digits are the kind ("1" registered, "2" not), the issuer ("4" the beneficiary) and 15 of sequence;
// the free field spreads the sequence 3/3/9 with the kind and the issuer between, and ends with its
// own check digit. Check digits modulo 11, weights 2..9, 10 and 11 giving 0.
CodigoBarrasBanco Caixa(const DadosCodigoBarras& d) {
    QString beneficiario;
    if (d.Cedente7posicoes) {
        beneficiario = Campo(d.CodigoCedente, 7, QStringLiteral("o código do beneficiário"), d.Banco);
    } else {
        beneficiario = Campo(d.CodigoCedente, 6, QStringLiteral("o código do beneficiário"), d.Banco);
        const QString dv = Digitos(d.DigitoCedente);
        if (dv.size() != 1)
            throw EBoletoRecusado(QStringLiteral("falta o dígito do código do beneficiário, exigido pelo banco 104"));
        beneficiario += dv;
    }
    const QString tipo = d.CobrancaRegistrada == 0 ? QStringLiteral("2") : QStringLiteral("1");
    const QString emissao = QStringLiteral("4");
    const QString seq = NossoNumero(d, 15);
    const QString livre = beneficiario + seq.left(3) + tipo + seq.mid(3, 3) + emissao + seq.mid(6);
    const QString nn = tipo + emissao + seq;
    CodigoBarrasBanco r;
    r.Codigo = livre + N(Modulo11Zero(livre));
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + N(Modulo11Zero(nn));
    return r;
}

// Bradesco: agency of 4, portfolio of 2, nosso número of 11, account of 7, "0". The nosso número's
// digit: modulo 11 over portfolio and number, weights 2..7; remainder 0 gives 0, 1 gives "P".
CodigoBarrasBanco Bradesco(const DadosCodigoBarras& d) {
    const QString carteira = Campo(d.Carteira, 2, QStringLiteral("a carteira"), d.Banco);
    const QString nn = NossoNumero(d, 11);
    const int resto = SomaPesos(carteira + nn, 7) % 11;
    CodigoBarrasBanco r;
    r.Codigo = Campo(d.Agencia, 4, QStringLiteral("a agência"), d.Banco) + carteira + nn +
               Campo(d.Conta, 7, QStringLiteral("a conta"), d.Banco) + QStringLiteral("0");
    r.NossoNumeroImpresso = carteira + QLatin1Char('/') + nn + QLatin1Char('-') +
                            (resto == 0 ? QStringLiteral("0") : resto == 1 ? QStringLiteral("P") : N(11 - resto));
    return r;
}

// Itaú: portfolio of 3, nosso número of 8, its DAC, agency of 4, account of 5, the account's DAC, "000".
// DACs modulo 10; the nosso número's takes agency and account, except in the portfolios that leave them
// out. The portfolios with the client's own number and code have a layout of their own.
CodigoBarrasBanco Itau(const DadosCodigoBarras& d) {
    const QString carteira = Campo(d.Carteira, 3, QStringLiteral("a carteira"), d.Banco);
    static const QStringList comSeuNumero{"106", "107", "122", "142", "143", "195", "196", "198"};
    if (comSeuNumero.contains(carteira))
        throw EBoletoRecusado(
            QStringLiteral("a carteira %1 do banco 341 exige seu número e código do cliente, que o título não traz")
                .arg(carteira));
    static const QStringList semAgenciaConta{"126", "131", "146", "150", "168"};
    const QString nn = NossoNumero(d, 8);
    const QString agencia = Campo(d.Agencia, 4, QStringLiteral("a agência"), d.Banco);
    const QString conta = Campo(d.Conta, 5, QStringLiteral("a conta"), d.Banco);
    const int dacNN = DvModulo10(semAgenciaConta.contains(carteira) ? carteira + nn : agencia + conta + carteira + nn);
    CodigoBarrasBanco r;
    r.Codigo = carteira + nn + N(dacNN) + agencia + conta + N(DvModulo10(agencia + conta)) + QStringLiteral("000");
    r.NossoNumeroImpresso = carteira + QLatin1Char('/') + nn + QLatin1Char('-') + N(dacNN);
    return r;
}

// HSBC. CNR (not registered): beneficiary code of 7, document code of 13, due date as day of the year
// and the year's last digit ("0000" without due date), application "2"; the printed number carries a
// first digit (modulo 11, weights 2..9, 10 and 11 as 0), the identifier kind and a second digit over the
// sum of the number so far, the beneficiary code and the due date as ddmmyy. CSB (registered): nosso
// número of 10 and its digit (modulo 11, weights 2..7, 10 and 11 as 0), agency of 4, account of 7,
// portfolio "00", application "1".
CodigoBarrasBanco Hsbc(const DadosCodigoBarras& d) {
    const QString carteira = d.Carteira.trimmed().toUpper();
    CodigoBarrasBanco r;
    if (carteira == QLatin1String("CNR")) {
        const QString cedente = Campo(d.CodigoCedente, 7, QStringLiteral("o código do beneficiário"), d.Banco);
        const QString doc = NossoNumero(d, 13);
        const bool comVencimento = d.TipoIdentificador != 5;
        if (comVencimento && !d.Vencimento.isValid())
            throw EBoletoRecusado(QStringLiteral("falta o vencimento, exigido pelo banco 399"));
        const QString juliana =
            comVencimento ? QStringLiteral("%1%2").arg(d.Vencimento.dayOfYear(), 3, 10, QLatin1Char('0')).arg(d.Vencimento.year() % 10)
                          : QStringLiteral("0000");
        r.Codigo = cedente + doc + juliana + QStringLiteral("2");
        const QString comDv1 = doc + N(Modulo11Zero(doc)) + (comVencimento ? QStringLiteral("4") : QStringLiteral("5"));
        qint64 soma = comDv1.toLongLong() + cedente.toLongLong();
        if (comVencimento) soma += d.Vencimento.toString(QStringLiteral("ddMMyy")).toLongLong();
        r.NossoNumeroImpresso = comDv1 + N(Modulo11Zero(QString::number(soma)));
    } else if (carteira == QLatin1String("CSB")) {
        const QString nn = NossoNumero(d, 10);
        const int dv = 11 - SomaPesos(nn, 7) % 11;
        const QString nnDv = nn + N(dv > 9 ? 0 : dv);
        r.Codigo = nnDv + Campo(d.Agencia, 4, QStringLiteral("a agência"), d.Banco) +
                   Campo(d.Conta + d.DigitoConta, 7, QStringLiteral("a conta"), d.Banco) + QStringLiteral("001");
        r.NossoNumeroImpresso = nnDv;
    } else {
        throw EBoletoRecusado(QStringLiteral("carteira %1 sem leiaute no banco 399 (CNR ou CSB)").arg(d.Carteira));
    }
    return r;
}

// Safra: "7", agency of 5, account of 9, nosso número of 8 and its digit (modulo 11, weights 2..9,
// remainder 0 gives 1, remainder 1 gives 0), kind "2" (registered).
CodigoBarrasBanco Safra(const DadosCodigoBarras& d) {
    const QString nn = NossoNumero(d, 8);
    const int resto = SomaPesos(nn, 9) % 11;
    const QString nnDv = nn + N(resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto);
    CodigoBarrasBanco r;
    r.Codigo = QStringLiteral("7") + Campo(d.Agencia + d.DigitoAgencia, 5, QStringLiteral("a agência"), d.Banco) +
               Campo(d.Conta + d.DigitoConta, 9, QStringLiteral("a conta"), d.Banco) + nnDv + QStringLiteral("2");
    r.NossoNumeroImpresso = nnDv;
    return r;
}

// Sicredi: kind ("1" registered, "3" not), portfolio "1", nosso número of 9 (year, byte "2" of the
// beneficiary, sequence of 5, digit modulo 11 over cooperative, post, beneficiary and number, 10 and 11
// as 0), cooperative of 4, post of 2, beneficiary of 5, "1" with an amount, "0", and the free field's
// digit (modulo 11, remainders 0 and 1 giving 0).
CodigoBarrasBanco Sicredi(const DadosCodigoBarras& d) {
    const QDate ano = d.Processamento.isValid() ? d.Processamento : QDate();
    if (!ano.isValid()) throw EBoletoRecusado(QStringLiteral("falta a data de processamento, exigida pelo banco 748"));
    const QString cooperativa = Campo(d.Agencia, 4, QStringLiteral("a cooperativa"), d.Banco);
    const QString posto = Campo(d.Posto, 2, QStringLiteral("o posto"), d.Banco);
    const QString beneficiario = Campo(d.CodigoCedente, 5, QStringLiteral("o código do beneficiário"), d.Banco);
    const QString nn = QStringLiteral("%1").arg(ano.year() % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("2") +
                       NossoNumero(d, 5);
    const QString nnDv = nn + N(Modulo11Zero(cooperativa + posto + beneficiario + nn));
    const QString livre = (d.CobrancaRegistrada == 0 ? QStringLiteral("3") : QStringLiteral("1")) + QStringLiteral("1") +
                          nnDv + cooperativa + posto + beneficiario + (d.Valor > 0 ? QStringLiteral("1") : QStringLiteral("0")) +
                          QStringLiteral("0");
    CodigoBarrasBanco r;
    r.Codigo = livre + N(Modulo11Zero(livre));
    r.NossoNumeroImpresso = nnDv.left(2) + QLatin1Char('/') + nnDv.mid(2, 6) + QLatin1Char('-') + nnDv.right(1);
    return r;
}

// Sicoob: portfolio of 1, cooperative of 4, modality of 2, client code of 7, nosso número of 7 and its
// digit, installment of 3. The digit: cooperative, client code of 10 and number times 3, 1, 9, 7 again
// from the left; 11 - remainder, remainders 0 and 1 giving 0. The portfolio is 1 (modality 01) or 3
// (modality 03), or given whole as portfolio and modality ("101").
CodigoBarrasBanco Sicoob(const DadosCodigoBarras& d) {
    const QString c = Digitos(d.Carteira);
    QString carteira, modalidade;
    if (c.size() == 1 && (c == QLatin1String("1") || c == QLatin1String("3"))) {
        carteira = c;
        modalidade = QStringLiteral("0") + c;
    } else if (c.size() == 3) {
        carteira = c.left(1);
        modalidade = c.mid(1);
    } else {
        throw EBoletoRecusado(QStringLiteral("carteira %1 sem modalidade no banco 756").arg(d.Carteira));
    }
    const QString cooperativa = Campo(d.Agencia, 4, QStringLiteral("a cooperativa"), d.Banco);
    const QString cliente = Campo(d.CodigoCedente, 7, QStringLiteral("o código do cliente"), d.Banco);
    const QString nn = NossoNumero(d, 7);
    const QString base = cooperativa + cliente.rightJustified(10, QLatin1Char('0')) + nn;
    static const int pesos[] = {3, 1, 9, 7};
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) soma += base[i].digitValue() * pesos[i % 4];
    const int resto = soma % 11;
    const QString nnDv = nn + N(resto <= 1 ? 0 : 11 - resto);
    const QString parcela = Digitos(d.Parcela).isEmpty() ? QStringLiteral("001")
                                                         : Campo(d.Parcela, 3, QStringLiteral("a parcela"), d.Banco);
    CodigoBarrasBanco r;
    r.Codigo = carteira + cooperativa + modalidade + cliente + nnDv + parcela;
    r.NossoNumeroImpresso = nn + QLatin1Char('-') + nnDv.right(1);
    return r;
}

// Daycoval (707), Fibra (224), ABC Brasil (246), Industrial (604) and Pine (643) share one layout:
// agency of 4, portfolio of 3, the beneficiary's operation of 7 (the agreement the slip form sets for
// these banks), nosso número of 10 and its digit, modulo 10 over agency, portfolio and number.
CodigoBarrasBanco PorOperacao(const DadosCodigoBarras& d) {
    const QString agencia = Campo(d.Agencia, 4, QStringLiteral("a agência"), d.Banco);
    const QString carteira = Campo(d.Carteira, 3, QStringLiteral("a carteira"), d.Banco);
    const QString operacao = Campo(d.Convenio, 7, QStringLiteral("o código da operação"), d.Banco);
    const QString nn = NossoNumero(d, 10);
    const QString dv = N(DvModulo10(agencia + carteira + nn));
    CodigoBarrasBanco r;
    r.Codigo = agencia + carteira + operacao + nn + dv;
    r.NossoNumeroImpresso = carteira + QLatin1Char('/') + nn + QLatin1Char('-') + dv;
    return r;
}

}  // namespace

int DvModulo10(const QString& digitos) {
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        const int produto = digitos[i].digitValue() * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

int SomaPesos(const QString& digitos, int ate) {
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos[i].digitValue() * peso;
        peso = peso == ate ? 2 : peso + 1;
    }
    return soma;
}

QDate UltimoVencimentoBoleto() {
    // Factor 9999 of the count that began again at 1000 on 22/02/2025.
    return QDate(2025, 2, 22).addDays(8999);
}

int FatorVencimentoBoleto(const QDate& vencimento) {
    if (!vencimento.isValid()) return 0;
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    if (dias < 1000 || vencimento > UltimoVencimentoBoleto())
        throw EBoletoRecusado(QStringLiteral("vencimento %1 fora do que o fator de vencimento expressa (%2 a %3)")
                                  .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                       QDate(2000, 7, 3).toString(QStringLiteral("dd/MM/yyyy")),
                                       UltimoVencimentoBoleto().toString(QStringLiteral("dd/MM/yyyy"))));
    return int(dias > 9999 ? dias - 9000 : dias);
}

CodigoBarrasBanco MontaCodigoBarras(const DadosCodigoBarras& dados) {
    const QString banco = Digitos(dados.Banco).rightJustified(3, QLatin1Char('0'));
    if (!std::isfinite(dados.Valor) || dados.Valor < 0 || std::llround(dados.Valor * 100) > 9999999999LL)
        throw EBoletoRecusado(QStringLiteral("valor %1 fora do que o código de barras comporta (até 99.999.999,99)")
                                  .arg(QString::number(dados.Valor, 'f', 2)));
    const qint64 centavos = std::llround(dados.Valor * 100);
    const int fator = FatorVencimentoBoleto(dados.Vencimento);
    DadosCodigoBarras d = dados;
    d.Banco = banco;
    CodigoBarrasBanco r;
    if (banco == QLatin1String("001"))
        r = BancoDoBrasil(d);
    else if (banco == QLatin1String("033"))
        r = Santander(d);
    else if (banco == QLatin1String("041"))
        r = Banrisul(d);
    else if (banco == QLatin1String("104"))
        r = Caixa(d);
    else if (banco == QLatin1String("237"))
        r = Bradesco(d);
    else if (banco == QLatin1String("341"))
        r = Itau(d);
    else if (banco == QLatin1String("399"))
        r = Hsbc(d);
    else if (banco == QLatin1String("422"))
        r = Safra(d);
    else if (banco == QLatin1String("748"))
        r = Sicredi(d);
    else if (banco == QLatin1String("756"))
        r = Sicoob(d);
    else if (banco == QLatin1String("707") || banco == QLatin1String("224") || banco == QLatin1String("246") ||
             banco == QLatin1String("604") || banco == QLatin1String("643"))
        r = PorOperacao(d);
    else
        throw EBoletoRecusado(QStringLiteral("banco %1 sem leiaute de código de barras").arg(banco));
    const QString semDv = banco + QStringLiteral("9") + QStringLiteral("%1").arg(fator, 4, 10, QLatin1Char('0')) +
                          QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0')) + r.Codigo;
    // General check digit: modulo 11, weights 2..9; 0, 10 and 11 give 1.
    const int dv = 11 - SomaPesos(semDv, 9) % 11;
    r.Codigo = semDv.left(4) + N(dv == 0 || dv > 9 ? 1 : dv) + semDv.mid(4);
    return r;
}

CodigoBarrasBanco CodigoBarrasDoTitulo(const TgbTitulo& t) {
    const TgbContaBancaria& c = t.Cedente.ContaBancaria;
    DadosCodigoBarras d;
    d.Banco = c.Banco.Codigo;
    d.Vencimento = t.DataVencimento.date();
    d.Valor = t.ValorDocumento;
    d.Agencia = c.CodigoAgencia;
    d.DigitoAgencia = c.DigitoAgencia;
    d.Conta = c.NumeroConta;
    d.DigitoConta = c.DigitoConta;
    d.Posto = c.PostoAgencia;
    d.CodigoCedente = t.Cedente.CodigoCedente;
    d.DigitoCedente = t.Cedente.DigitoCodigoCedente;
    d.Convenio = t.Cedente.CodigoConvenio;
    d.Cedente7posicoes = t.Cedente.Cedente7posicoes;
    d.Carteira = t.Carteira;
    d.NossoNumero = t.NossoNumero;
    d.CobrancaRegistrada = t.CobrancaRegistrada;
    d.TipoIdentificador = t.TipoIdentificadorBoleto;
    d.Parcela = t.Parcela;
    d.Processamento = t.DataProcessamento.date();
    return MontaCodigoBarras(d);
}

CodigoBarrasBanco CodigoBarrasDoDocumento(const ContaCorrente& conta, const DocumentoCobranca& doc) {
    auto numero = [](const QString& texto) { return texto.section(QLatin1Char('-'), 0, 0); };
    auto digito = [](const QString& texto) { return texto.contains(QLatin1Char('-')) ? texto.section(QLatin1Char('-'), 1) : QString(); };
    DadosCodigoBarras d;
    d.Banco = conta.CodigoBanco;
    d.Vencimento = QDate::fromString(doc.DataVencimento, QStringLiteral("dd/MM/yyyy"));
    d.Valor = doc.ValorDocumento;
    d.Agencia = numero(conta.CodigoAgencia);
    d.DigitoAgencia = digito(conta.CodigoAgencia);
    d.Conta = numero(conta.NumeroContaCorrente);
    d.DigitoConta = digito(conta.NumeroContaCorrente);
    const QString cedente = Digitos(conta.CodigoCedente);
    d.CodigoCedente = cedente.left(cedente.size() - 1);
    d.DigitoCedente = cedente.right(1);
    d.Convenio = conta.CodigoConvenio;
    d.Cedente7posicoes = conta.Cedente7posicoes;
    d.Carteira = conta.Carteira;
    d.NossoNumero = doc.NossoNumero;
    d.Processamento = QDate::fromString(doc.DataProcessamento, QStringLiteral("dd/MM/yyyy"));
    return MontaCodigoBarras(d);
}

}  // namespace cobranca
