#pragma once
// The Nevasco family of order-based sanitary certificates: one edible and one non-edible form (the
// product check of the first report row's order chooses), products row by row with the page totals,
// the observation reserved at the foot of the band, filler rows, and the family's closing block. The
// members (Nevasco, NevascoOmbrela, NevascoBorvala, NevascoTorbel) are parameter sets of it.
//
// The lots of each printed product are marked with the document once the last closing block went out.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_CertificadoInspecao;

struct MembroNevasco {
    certificados::DuasFormas formas;
    bool placaVeiculo = false;  // transport "ROD: " PLACA_VEICULO (else PLACAS)
    bool dataHoje = false;      // without a typed issue date, today's (else the first row's DATA_EMISSAO)
    bool borvala = false;       // the Borvala texts: consignee cut to 36, "XXXXXX", year "YY", column 115
};

// The members' forms.
MembroNevasco MembroNevascoPedido();
MembroNevasco MembroNevascoOmbrelaPedido();
MembroNevasco MembroNevascoBorvalaPedido();
MembroNevasco MembroNevascoTorbelPedido();

void ImprimeCertificadoNevascoPedido(TF_CertificadoInspecao& f, const MembroNevasco& membro);
