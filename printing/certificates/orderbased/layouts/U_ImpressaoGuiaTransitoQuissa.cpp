/*
 * Prints a transit guide through the shared running layout, which fills the product rows and calls
 * back for the totals block. One state object carries the current row, page totals, consignee and
 * destination between the two. The block is placed relative to that row, so it moves with the
 * product area.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoQuissa.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"

using namespace certificados;
using textprint::normal;

namespace {

// One row below the area; the row it leaves is the one "CONTINUA..." takes.
void ImprimeTotaisGuiaTransitoPedidoQuissa(EstadoLayoutPedido& e) {
    TF_CertificadoInspecao& f = e.f;
    // The increment also moves the row kept in the state, and r then stays fixed for the whole
    // block. Entered with row 25, the totals go on row 26 and the date on row 36.
    const int r = ++e.linha;
    e.Imp(r, 20, e.Notas());
    e.Imp(r, 53, f.edSerie->Text());
    e.Imp(r, 77, FormataPeso(e.peso));
    e.Imp(r, 97, FormataQuantidade(e.quantidade, 9, 3));
    e.Imp(r, 114, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    e.Imp(r + 2, 34, e.Split(f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")));
    e.Imp(r + 2, 90, e.Split(f.edtRemetente, e.Campo("REMETENTE")));
    e.Imp(r + 3, 34, e.Split(f.edtMarca, e.Campo("MARCA")));
    e.Imp(r + 3, 90, e.Consignatario());
    e.Imp(r + 4, 34, e.Origem());
    e.Imp(r + 4, 90, e.Split(f.edtEmbarcador, e.Campo("EMBARCADOR")));
    e.Imp(r + 5, 34, QStringLiteral("RODOVIARIO - ") + e.Campo("PLACA_VEICULO"));
    e.Imp(r + 5, 90, e.Destino());
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(r + 6, 34, hora);
    e.Imp(r + 6, 90, e.Campo("NUMERO_LACRE"));
    e.Imp(r + 8, 70, FormataVias(f.edVias->Value()));
    // This form is always dated the day it is printed.
    const QDate hoje = Hoje();
    // Day, month and year come from one reading of the clock, so they agree even when printing
    // runs past midnight.
    e.Imp(r + 10, 95, FormataDia(hoje), normal);
    e.Imp(r + 10, 108, MesPorExtenso(hoje.month()), normal);
    e.Imp(r + 10, 131, FormataAno(hoje, true), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoQuissa(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    static const LayoutPedidoCorrido kQuissa{15, 10, 10, false, 5, 77, 15, 97, 9, 114,
                                             132, 5, true, false, 125, false, false, QString()};
    VerificacaoProdutosSelecao(QStringLiteral("/*PRG#8637*/"));
    EstadoLayoutPedido e{f};
    // The cursor goes to the first record before the start values are read, since Campo takes them
    // from the report.
    f.Q_Relatorio->First();
    // The report's consignee, whatever is typed.
    if (!f.Q_Relatorio->IsEmpty()) {
        // With an empty report both values keep what the state was created with.
        e.consignatario = e.Campo("CONSIGNATARIO");
        e.destino = e.Campo("DESTINO");
    }
    // The callback holds the state by reference, so it sees the totals and row as the layout has
    // left them at the moment of the call.
    ImprimeLayoutPedidoCorrido(e, kQuissa, [&e] { ImprimeTotaisGuiaTransitoPedidoQuissa(e); });
}
