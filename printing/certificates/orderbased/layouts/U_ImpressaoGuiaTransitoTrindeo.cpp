/*
 * Prints the Trindeo transit guide: the page is enlarged, a layout state is seeded from the first
 * report row, and the shared running layout gets that state, a static geometry and the closing
 * block as a callback. The closing block writes at fixed rows 38 to 51 and takes its values from
 * the state and the screen's edits, so another certificate can reuse it with its own state. The
 * state has to be seeded before the layout starts, since the block reads the issue date, sender
 * and weight from it.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoTrindeo.h"

#include <algorithm>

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

void PaginaTrindeo(TF_CertificadoInspecao& f) {
    textprint::TRDprint& rd = *f.RDprint1;
    // The size is raised and not lowered: a printer set to 60 rows keeps 60, one set to 48 gets
    // 51.
    rd.TamanhoQteLinhas = std::max(rd.TamanhoQteLinhas, 51);
    rd.TamanhoQteColunas = std::max(rd.TamanhoQteColunas, 156);
}

void ImprimeTotaisGuiaTransitoPedidoTrindeo(EstadoLayoutPedido& e) {
    TF_CertificadoInspecao& f = e.f;
    e.Imp(38, 20, e.Notas());
    e.Imp(38, 78, f.edSerie->Text());
    e.Imp(38, 93, FormataPeso(e.peso));
    e.Imp(38, 130, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
    e.Imp(41, 29, e.Split(f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")));
    e.Imp(41, 96, e.Split(f.edtRemetente, e.remetente));
    e.Imp(42, 28, e.Split(f.edtMarca, e.Campo("MARCA")));
    e.Imp(42, 98, e.Consignatario());
    if (f.CheckBox2->Checked() || MetodoCPedido()) e.Imp(43, 35, e.Origem());
    e.Imp(43, 95, e.Split(f.edtEmbarcador, e.embarcador));
    e.Imp(44, 28, e.Campo("MEIO_TRANSPORTE"));
    e.Imp(44, 93, e.Destino());
    // An unset time can format to nothing, and then the cell is left unwritten.
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(45, 43, hora);
    e.Imp(46, 25, e.Campo("NUMERO_LACRE"));
    const QString vias = e.Vias();
    if (!vias.isEmpty()) e.Imp(47, 94, vias);
    e.Imp(51, 67, AlinhaDireita(e.Campo("CIDADE"), 24), normal);
    e.Imp(51, 115, FormataDia(e.dataEmissao), normal);
    e.Imp(51, 124, MesPorExtenso(e.dataEmissao.month()), normal);
    e.Imp(51, 152, FormataAno(e.dataEmissao), normal);
}

void ImprimeGuiaTransitoPedidoTrindeo(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    // Products up to row 35 (a validity line may take row 36), observation pieces and asterisks to 36.
    static const LayoutPedidoCorrido kTrindeo{15, 21, 22, true, 7, 93, 15, 113, 9, 130,
                                              150, 7, false, false, 135, false, true, QString()};
    PaginaTrindeo(f);
    EstadoLayoutPedido e{f};
    f.Q_Relatorio->First();
    // An empty report has no row to seed from, yet the closing block still splits the issue date
    // into day, month and year, so the date is filled on its own.
    if (!f.Q_Relatorio->IsEmpty()) ValoresIniciaisPedido(e);
    else e.dataEmissao = DataEmissaoPedido(f);
    ImprimeLayoutPedidoCorrido(e, kTrindeo, [&e] { ImprimeTotaisGuiaTransitoPedidoTrindeo(e); });
}
