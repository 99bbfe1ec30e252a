/*
 * Prints the ZorvicAlimentos transit guide through the shared running layout, with a closing block
 * that floats instead of sitting at fixed rows. The layout moves the state's current row as it
 * prints, and the block hangs its cells off that row. Before the layout runs, the printer is
 * widened and the state seeded from the first report row, or with the issue date alone when the
 * report is empty.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoZorvicAlimentos.h"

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

// From the row after the area; the row stays where it is.
void ImprimeTotaisGuiaTransitoPedidoZorvicAlimentos(EstadoLayoutPedido& e) {
    TF_CertificadoInspecao& f = e.f;
    // Anchor of the whole block: if the area ends with the state on row 24, the weights print on
    // row 24, the seal on 29 and the date on 33.
    const int E = e.linha;
    e.Imp(E, 33, e.Notas());
    e.Imp(E, 64, f.edSerie->Text());
    e.Imp(E, 75, FormataPeso(e.peso));
    e.Imp(E, 95, FormataQuantidade(e.quantidade, 9, 3));
    e.Imp(E, 119, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    e.Imp(E + 1, 36, e.Split(f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")));
    e.Imp(E + 1, 100, e.Split(f.edtRemetente, e.remetente));
    // The typed brand starts four columns left of the report's brand, so the two cases need their
    // own cells.
    if (f.CheckBox2->Checked())
        e.Imp(E + 2, 30, f.edtMarca->Text());
    else
        e.Imp(E + 2, 34, e.Campo("MARCA"));
    e.Imp(E + 2, 104, e.Consignatario(34));
    e.Imp(E + 3, 44, e.Origem());
    e.Imp(E + 3, 102, e.Split(f.edtEmbarcador, e.embarcador));
    // The prefix is printed even when the plate is blank.
    e.Imp(E + 4, 36, QStringLiteral("RODOVIARIO - ") + e.Campo("PLACA_VEICULO"));
    e.Imp(E + 4, 97, e.Destino());
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(E + 5, 45, hora);
    e.Imp(E + 5, 101, e.Campo("NUMERO_LACRE"));
    const QString vias = e.Vias();
    if (!vias.isEmpty()) e.Imp(E + 6, 87, vias);
    e.Imp(E + 9, 38, FormataLocal(e.Campo("CIDADE"), 24, true), normal);
    e.Imp(E + 9, 84, FormataDia(e.dataEmissao), normal);
    e.Imp(E + 9, 95, MesPorExtenso(e.dataEmissao.month()), normal);
    e.Imp(E + 9, 132, FormataAno(e.dataEmissao, true), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoZorvicAlimentos(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    // Both variants of the form are the same.
    static const LayoutPedidoCorrido kZorvic{12, 12, 12, false, 13, 75, 15, 95, 9, 119,
                                             125, 13, true, false, 125, false, false, QString()};
    // The consignee cell reaches column 137.
    f.RDprint1->TamanhoQteColunas = std::max(f.RDprint1->TamanhoQteColunas, 137);
    // The closing callback holds this local by reference, so it is valid only while this function
    // runs.
    EstadoLayoutPedido e{f};
    f.Q_Relatorio->First();
    if (!f.Q_Relatorio->IsEmpty()) ValoresIniciaisPedido(e);
    else e.dataEmissao = DataEmissaoPedido(f);
    ImprimeLayoutPedidoCorrido(e, kZorvic, [&e] { ImprimeTotaisGuiaTransitoPedidoZorvicAlimentos(e); });
}
