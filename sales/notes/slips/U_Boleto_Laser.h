#pragma once
// The numbering of a laser slip's title and the filling of the slip (the gbCobranca title) from one row of
// a laser slip selection, shared by the invoicing screen's "&Boletos" laser route and the slip dialog's
// "Impressão a &Laser". Each route opens the support queries, has the title numbered and reads the bank
// remark first; the filling itself reads no database.

#include <QString>
#include <QVariant>
#include <optional>

#include "platform/cobranca/gbCobranca.h"

namespace data {
class Query;
}

// What a slip is filled from besides its title row, and the rules in which the two routes differ.
struct DadosBoletoLaser {
    data::Query* DadosCedente = nullptr;   // Q_DadosCedente, open for the local company
    data::Query* AgenciaBoleto = nullptr;  // Q_AgenciaBoleto, open for the account and its correspondent
    // Q_ParametrosFinanceiro, open; no row leaves the delivery receipt as designed.
    data::Query* ParametrosFinanceiro = nullptr;
    QString NossoNumero;
    std::optional<QString> Observacao;  // the bank remark with its placeholders replaced, when there is one
    QString Metodo_Faturamento, Calculo_Mora;
    bool DescontoAbatimento = false;  // the title's instruction abatement goes on the slip
    QString CnpjAvalista;             // printed for the guarantor, padded to 15 digits
    // Where the routes differ:
    QString LinhaEmBranco;                       // the text of a blank instruction line
    bool MetodoBSubstituiObservacao = false;     // method B's lines replace the remark rather than follow it
    bool AbatimentoNoMetodoC = false;            // method C gives the discount as an abatement, as H and E do
    bool CpfComoGravado = false;                 // a natural person's CPF prints as stored, not padded to 15
    bool ConvenioDoNossoNumeroNoBanco1 = false;  // bank 1 takes its agreement code from the nosso número
};

// Has the database assign the title's nosso número (VELDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO) and answers
// it. Committed on its own, starting a transaction when none is open: a number handed out is never handed
// out again.
QString GeraNossoNumeroTitulo(const QVariant& titulo);

// Restores the title's design values, then fills every property of the slip for the row.
void PreencheBoletoLaser(cobranca::TgbTitulo& g, data::Query& t, const DadosBoletoLaser& d);

// Keeps the slip as filled as the title's current slip: its PDF as a new row of
// VELDA_FIN.TITULO_RECEBER_BOLETO (origin "A", the slip's value, its instruction lines) and its typed line
// on the title, committed at once. A laser print gives the title a new nosso número, and the slip of the
// old number is no longer the one the payer holds: the print keeps the new slip before it goes to the
// printer, so the stored number, typed line, bar code and PDF always describe the last slip printed.
// A slip whose bar code the bank's layout refuses keeps no slip and clears the title's typed line, which
// described its former number; the print reports the refusal.
void GuardaBoletoImpresso(const cobranca::TgbTitulo& g, const QVariant& titulo, const QVariant& valor,
                          const std::optional<QString>& observacao);
