#pragma once
// The 44 digits of a bank slip's bar code and the nosso número with its check digit, by each bank's own
// collection layout. Both slip components (the gbCobranca title and the CobreBemX account) hand their
// properties to MontaCodigoBarras here, so both print the same digits for the same title.
//
//     cobranca::DadosCodigoBarras d;
//     d.Banco = "237"; d.Agencia = "1234"; d.Conta = "98765"; d.Carteira = "09"; d.NossoNumero = "777";
//     d.Vencimento = QDate(2026, 4, 1); d.Valor = 250.75;
//     cobranca::CodigoBarrasBanco c = cobranca::MontaCodigoBarras(d);   // c.Codigo: 44 digits
//
// A slip the bar code cannot carry (amount, due date, a number longer than the bank's field, a bank
// without a layout here, a value the bank's layout needs and the title lacks) raises EBoletoRecusado with
// the reason; nothing is printed with a guessed value.

#include <QDate>
#include <QString>

#include "platform/rtl/Exceptions.h"

namespace cobranca {

class EBoletoRecusado : public rtl::Exception {
  public:
    explicit EBoletoRecusado(const QString& motivo) : rtl::Exception(motivo) {}
    QString ClassName() const override { return QStringLiteral("EBoletoRecusado"); }
};

// What the bank layouts read; every text may carry punctuation, only its digits count.
struct DadosCodigoBarras {
    QString Banco;  // the code the slip carries (107 and 741 already as 237)
    QDate Vencimento;
    double Valor = 0;
    QString Agencia, DigitoAgencia, Conta, DigitoConta, Posto;
    QString CodigoCedente, DigitoCedente, Convenio;
    bool Cedente7posicoes = false;
    QString Carteira;
    QString NossoNumero;  // the number the database drew, without check digit
    int CobrancaRegistrada = 1;
    int TipoIdentificador = 4;  // HSBC CNR: 4 with due date, 5 without
    QString Parcela;
    QDate Processamento;
};

struct CodigoBarrasBanco {
    QString Codigo;              // 44 digits
    QString NossoNumeroImpresso;  // as the bank prints it, with its check digit
};

CodigoBarrasBanco MontaCodigoBarras(const DadosCodigoBarras& dados);

class TgbTitulo;
class ContaCorrente;
struct DocumentoCobranca;
// The same computation from each component's own properties. The CobreBemX account takes its agency and
// account as "number-digit" and its beneficiary code followed by the code's digit, as the call site
// passes them; its bank, portfolio and agreement stand for what the real component reads from its licence.
CodigoBarrasBanco CodigoBarrasDoTitulo(const TgbTitulo& titulo);
CodigoBarrasBanco CodigoBarrasDoDocumento(const ContaCorrente& conta, const DocumentoCobranca& documento);

// Days since 07/10/1997, from 22/02/2025 counted again from 1000. Refuses a date before the first
// factor 1000 (03/07/2000) or after the last factor 9999 of the second count; no date gives 0.
int FatorVencimentoBoleto(const QDate& vencimento);
QDate UltimoVencimentoBoleto();

// The digits of a text, in their order (a tax id, an agency "1234-5").
QString Digitos(const QString& texto);

// Check digits of the published rules, over a text of digits.
int DvModulo10(const QString& digitos);
// Sum of the digits times weights 2, 3 ... ate, again from 2, from the right.
int SomaPesos(const QString& digitos, int ate);

}  // namespace cobranca
