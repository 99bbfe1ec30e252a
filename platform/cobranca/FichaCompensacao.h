#pragma once
// The printed bank slip of the components (the gbCobranca title, the CobreBemX account and the slip
// service stand-in): the payer's receipt and the compensation form of the banks' standard, laid out by
// the one template layout/FichaCompensacao.txt, with the typed line in the header and the bar code of
// the 44 digits as interleaved 2 of 5.
//
//     cobranca::GravaBoletos({cobranca::DadosBoleto(gb)}, "/tmp/boleto.pdf");

#include <QString>
#include <QVariantMap>
#include <vector>

namespace cobranca {

class TgbTitulo;

// The check digit printed after the bank's code in the bank field ("341" -> "7"): modulo 11 with weights
// 2, 3, 4 from the right, 11 less the remainder; 11 gives "0" and 10 "X", except where the banks'
// register fixed another digit.
QString DigitoBanco(const QString& banco);
// The typed line of a 44-digit bar code as printed, in its five groups:
// "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV"; empty when the code is not 44 digits.
QString LinhaDigitavelImpressa(const QString& codigo);
// The bank's name in the bank field.
QString NomeBanco(const QString& banco);

// What the bank's rules give a title: the 44 digits of its bar code and its nosso número as the bank
// prints it (with its check digit where the bank has one).
struct CalculoBanco {
    QString CodigoBarras, NossoNumero;
};
CalculoBanco CalculaBanco(const TgbTitulo& t);

// One slip's texts by the template's field names.
QVariantMap DadosBoleto(const TgbTitulo& t);
// Writes the slips, one page each, as a PDF; throws rtl::Exception when it cannot be written.
void GravaBoletos(const std::vector<QVariantMap>& boletos, const QString& caminho,
                  const QString& titulo = QStringLiteral("Boleto"));
// The template's text.
QString LayoutBoleto();

}  // namespace cobranca
