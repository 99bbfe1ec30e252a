#pragma once
// The Tolmar plant's order-based sanitary certificate on the screen's second printer, with its own
// closing block; TolmarNorte and Dramor follow it. The plant's "ARRAVINDA" sender rule is shared with
// the plant's transit guides.

#include <QString>

class TF_CertificadoInspecao;

// A first report row sent by this sender prints company 3's legal name and the plant's fixed shipper.
inline constexpr const char* kRemetenteArravinda = "ARRAVINDA";
inline constexpr int kEmpresaArravinda = 3;
inline constexpr const char* kEmbarcadorArravinda = "FRIGORIFICO TOLMAR LTDA";

// The legal name of the sender's company (empty when the company is missing).
QString RazaoSocialEmpresaArravinda();

// The report statement of the layouts that print one certificate per note, on the orders in
// VELDA.CLAUSULA_IN key 0; comObservacao adds the note's row count and the order's observation.
QString RelatorioPorNotaTolmar(bool comObservacao);

// The Tolmar page on the report as it stands; norte: TolmarNorte's sender, shipper and quantity column,
// one certificate per note.
void ImprimeCertificadoTolmarPedido(TF_CertificadoInspecao& f, bool norte);

void ImprimeCertificadoSanitarioPedidoTolmar(TF_CertificadoInspecao** formulario);
