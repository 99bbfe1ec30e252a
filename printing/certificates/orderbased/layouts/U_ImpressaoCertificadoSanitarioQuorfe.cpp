/*
 * Prints the certificate through the shared running layout, which gets a fixed parameter set and a
 * callback for the closing block. Both work on one EstadoLayoutPedido, whose row, sums and issue
 * date the block reads. The product check comes first, and the starting values must be set before
 * the layout runs.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioQuorfe.h"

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

// The first line on the row after the area, the rest from two rows further.
void ImprimeTotaisCertificadoSanitarioPedidoQuorfe(EstadoLayoutPedido& e) {
    TF_CertificadoInspecao& f = e.f;
    // The block is placed relative to the current row, not at fixed rows. With linha at 24, the
    // totals go on row 24, L becomes 25, the next line prints on 26 and the date on 33. The
    // increment stays in e, so the caller sees linha one row further.
    const int S = e.linha;
    e.Imp(S, 20, e.Notas());
    e.Imp(S, 54, f.edSerie->Text());
    e.Imp(S, 78, FormataPeso(e.peso));
    e.Imp(S, 95, FormataQuantidade(e.quantidade, 9, 3));
    e.Imp(S, 111, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    const int L = ++e.linha;
    e.Imp(L + 1, 25, e.Split(f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")));
    e.Imp(L + 1, 93, e.Split(f.edtRemetente, e.remetente));
    e.Imp(L + 2, 24, e.Split(f.edtMarca, e.Campo("MARCA")));
    e.Imp(L + 2, 94, e.Consignatario());
    e.Imp(L + 3, 28, e.Origem());
    e.Imp(L + 3, 93, e.Split(f.edtEmbarcador, e.embarcador));
    e.Imp(L + 4, 25, QStringLiteral("RODOVIARIO - ") + e.Campo("PLACA_VEICULO"));
    e.Imp(L + 4, 92, e.Destino());
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(L + 5, 29, hora);
    e.Imp(L + 5, 93, e.Campo("NUMERO_LACRE"));
    const QString vias = e.Vias();
    if (!vias.isEmpty()) e.Imp(L + 6, 61, vias);
    e.Imp(L + 8, 95, FormataDia(e.dataEmissao), normal);
    e.Imp(L + 8, 105, MesPorExtenso(e.dataEmissao.month()), normal);
    e.Imp(L + 8, 134, FormataAno(e.dataEmissao, true), normal);
}

}  // namespace

void ImprimeCertificadoSanitarioPedidoQuorfe(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    // Built once, on the first call. The 78, 95 and 111 are also the columns where the closing
    // block prints weight, quantity and degrees, so change them together.
    static const LayoutPedidoCorrido kQuorfe{14, 10, 10, false, 5, 78, 15, 95, 9, 111,
                                             132, 5, true, true, 125, false, false, QString()};
    VerificacaoProdutosSelecao(QStringLiteral("/*PRG#8936*/"));
    EstadoLayoutPedido e{f};
    f.Q_Relatorio->First();
    if (!f.Q_Relatorio->IsEmpty()) ValoresIniciaisPedido(e);
    else e.dataEmissao = DataEmissaoPedido(f);
    ImprimeLayoutPedidoCorrido(e, kQuorfe, [&e] { ImprimeTotaisCertificadoSanitarioPedidoQuorfe(e); });
}
