/*
 * Prints a transit guide on one of two forms, chosen by the host's layout variant. The shared
 * running layout fills the product rows and calls back for the totals, and both work on one state
 * object that holds the current row, totals, parties and issue date. Each form has its own layout
 * and its own totals routine, and the two must be chosen together because their rows and columns
 * fit each other.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoQuorfe.h"

#include <algorithm>

#include "core/U_Utilitarios.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"

using namespace certificados;
using textprint::normal;

namespace {

// Both forms start their block one row below the area and the rest one row further.
void ImprimeTotaisGuiaTransitoPedidoQuorfe(EstadoLayoutPedido& e) {
    TF_CertificadoInspecao& f = e.f;
    // The state's row is moved twice, here for the totals and again for R, so it ends two rows
    // further down. Entered with row 24, the first row after the 9 from row 15, S is 25, R is 26
    // and the date falls on row 35.
    const int S = ++e.linha;
    e.Imp(S, 25, e.Notas());
    e.Imp(S, 57, f.edSerie->Text());
    e.Imp(S, 70, FormataPeso(e.peso));
    e.Imp(S, 90, FormataQuantidade(e.quantidade, 9, 3));
    e.Imp(S, 110, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    const int R = ++e.linha;
    e.Imp(R + 1, 32, e.Split(f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")));
    e.Imp(R + 1, 92, e.Split(f.edtRemetente, e.remetente));
    e.Imp(R + 2, 30, e.Split(f.edtMarca, e.Campo("MARCA")));
    e.Imp(R + 2, 97, e.Consignatario());
    e.Imp(R + 3, 37, e.Origem());
    // The shipper twice: the report's beside the origin, the start value on the transport row.
    e.Imp(R + 3, 95, e.Split(f.edtEmbarcador, e.Campo("EMBARCADOR")));
    e.Imp(R + 4, 30, QStringLiteral("RODOVIARIO"));
    e.Imp(R + 4, 55, e.embarcador);
    e.Imp(R + 4, 90, e.Destino());
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(R + 5, 39, hora);
    e.Imp(R + 5, 92, e.Campo("NUMERO_LACRE"));
    const QString vias = e.Vias();
    // Without a copies text, row R + 7 stays blank.
    if (!vias.isEmpty()) e.Imp(R + 7, 78, vias);
    e.Imp(R + 9, 50, FormataLocal(e.Campo("CIDADE"), 24, true), normal);
    e.Imp(R + 9, 95, FormataDia(e.dataEmissao), normal);
    e.Imp(R + 9, 108, MesPorExtenso(e.dataEmissao.month()), normal);
    e.Imp(R + 9, 134, FormataAno(e.dataEmissao, true), normal);
}

// Prints mostly the same values as the other form, but the address rows stand two apart and the
// date is 19 rows below R. Entered with row 28, the first after the 12 from row 16, S is 29, R is
// 30 and the date falls on row 49. That is the page length the caller ensures, so moving the block
// down needs a longer page.
void ImprimeTotaisGuiaTransitoPedidoQuorfeComestivel(EstadoLayoutPedido& e) {
    TF_CertificadoInspecao& f = e.f;
    const int S = ++e.linha;
    e.Imp(S, 32, e.Notas());
    e.Imp(S, 63, f.edSerie->Text());
    e.Imp(S, 70, FormataPeso(e.peso));
    e.Imp(S, 90, FormataQuantidade(e.quantidade, 9, 3));
    e.Imp(S, 114, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    const int R = ++e.linha;
    e.Imp(R + 1, 27, e.Split(f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")));
    e.Imp(R + 1, 98, e.Split(f.edtRemetente, e.remetente));
    e.Imp(R + 3, 26, e.Split(f.edtMarca, e.Campo("MARCA")));
    e.Imp(R + 3, 103, e.Consignatario());
    e.Imp(R + 5, 35, e.Origem());
    // The shipper's fallback here is the start value, where the other form takes the report's
    // field.
    e.Imp(R + 5, 102, e.Split(f.edtEmbarcador, e.embarcador));
    e.Imp(R + 7, 28, QStringLiteral("RODOVIARIO - ") + e.Campo("PLACA_VEICULO"));
    e.Imp(R + 7, 97, e.Destino());
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(R + 9, 36, hora);
    e.Imp(R + 9, 100, e.Campo("NUMERO_LACRE"));
    const QString vias = e.Vias();
    if (!vias.isEmpty()) e.Imp(R + 11, 75, vias);
    e.Imp(R + 19, 50, FormataLocal(e.Campo("CIDADE"), 24, true), normal);
    e.Imp(R + 19, 92, FormataDia(e.dataEmissao), normal);
    e.Imp(R + 19, 103, MesPorExtenso(e.dataEmissao.month()), normal);
    e.Imp(R + 19, 134, FormataAno(e.dataEmissao, true), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoQuorfe(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    static const LayoutPedidoCorrido kComestivel{16, 12, 12, false, 8, 70, 15, 90, 9, 114,
                                                 128, 8, true, false, 125, false, false, QString()};
    // The last column differs between the layouts, 114 and 110, because each matches the
    // temperature column of its own totals routine.
    static const LayoutPedidoCorrido kNaoComestivel{15, 9, 9, false, 8, 70, 15, 90, 9, 110,
                                                    128, 8, true, false, 125, false, false, QString()};
    const bool comestivel = f.Variante_Layout != 0;
    if (comestivel) {
        // The edible form's date line is on row 49.
        f.RDprint1->TamanhoQteLinhas = std::max(f.RDprint1->TamanhoQteLinhas, 49);
    }
    EstadoLayoutPedido e{f};
    f.Q_Relatorio->First();
    // An empty report has no record to take start values from, so only the issue date is set; the
    // totals routines need it for day, month and year.
    if (!f.Q_Relatorio->IsEmpty()) ValoresIniciaisPedido(e);
    else e.dataEmissao = DataEmissaoPedido(f);
    // The same flag picks the layout and the totals, so the columns of one form are never paired
    // with the block of the other.
    ImprimeLayoutPedidoCorrido(e, comestivel ? kComestivel : kNaoComestivel, [&e, comestivel] {
        if (comestivel)
            ImprimeTotaisGuiaTransitoPedidoQuorfeComestivel(e);
        else
            ImprimeTotaisGuiaTransitoPedidoQuorfe(e);
    });
}
