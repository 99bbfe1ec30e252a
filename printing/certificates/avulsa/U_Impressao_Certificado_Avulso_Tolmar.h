#pragma once
// The Tolmar sanitary certificate of a stand-alone note: 12 product rows a page from row 11, a line of
// 73 asterisks and up to three observation lines of 126 characters, its own block on rows 24 to 34.
// Its sender rule, product row and block serve the TolmarNorte and Dramor certificates and the Tolmar
// guide too.

#include <QString>
#include <vector>

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
namespace data {
class Dataset;
}

// Sender and shipper of the print, from the first report row: REMETENTE "SOVERINA" gives company 3's
// legal name and "FRIGORIFICO TOLMAR LTDA", any other the row's REMETENTE and EMBARCADOR.
struct RemetenteTolmar {
    QString remetente;
    QString embarcador;
};
RemetenteTolmar RegraRemetenteTolmar(data::Dataset& relatorio);

// TolmarNorte: no page totals, "VALDRINO DISTRIBUIDORA LTDA" as the sender, the row's shipper.
std::vector<certificados::ItemFolha> ProdutoTolmar(data::Dataset& relatorio);
void ImprimeTotaisCertificadoSanitarioTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                             const certificados::ContextoImpressao& c, const RemetenteTolmar& s,
                                             bool norte = false);

void ImprimeCertificadoSanitarioTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
// The sheet and frame of Tolmar's, for TolmarNorte.
void ImprimeCertificadoTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t, bool norte);
