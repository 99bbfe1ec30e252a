/*
 * Prints a transit guide by handing a row layout and three hooks to the shared memo-line printer.
 * The hooks supply the start values, shape each observation line and write the closing block. That
 * block takes its totals, parties and issue date from the printer's state and the rest from report
 * fields and the form's edits.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoMarveskDorvaz.h"

#include "core/U_Utilitarios.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_LayoutPedidoLinhasMemo.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

void Fechamento(EstadoLinhasMemo& e) {
    TF_CertificadoInspecao& f = e.f;
    const QString sifEmpresa = e.Campo("SIF_EMPRESA");
    const bool naObservacao = e.onde == FechamentoLinhasMemo::Observacao;
    // A page closed by the observation has the note numbers at column 27 and the series at 50;
    // otherwise they stand at 23 and 53.
    e.Imp(30, naObservacao ? 27 : 23, e.Campo("NOTAS"));
    e.Imp(30, naObservacao ? 50 : 53, f.edSerie->Text());
    e.Imp(30, 108, QStringLiteral("Temp.: ") + f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
    e.Imp(30, 66, FormataPeso(e.peso));
    e.Imp(30, 85, FormataQuantidade(e.quantidade, 10));
    // The ticked box takes the typed text even when it is blank; the S.I.F. number goes only
    // before the state's own sender and shipper.
    e.Imp(32, 88, f.CheckBox2->Checked() ? f.edtRemetente->Text() : sifEmpresa + QStringLiteral(" - ") + e.remetente);
    e.Imp(33, 88, e.Diversos(e.consignatario));
    e.Imp(34, 90,
          f.CheckBox2->Checked() ? f.edtEmbarcador->Text() : sifEmpresa + QStringLiteral(" - ") + e.embarcador);
    e.Imp(35, 50, e.Campo("PLACA_VEICULO"));
    e.Imp(35, 88, e.Diversos(e.Campo("DESTINO")));
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(36, 35, hora);
    e.Imp(36, 88, e.Campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + e.Campo("SIF"));
    e.Imp(40, 75, DiaLinhasMemo(e.dataEmissao), normal);
    e.Imp(40, 98, MesLinhasMemo(e.dataEmissao), normal);
    e.Imp(40, 125, AnoLinhasMemo(e.dataEmissao, false), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoMarveskDorvaz(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    textprint::TRDprint& rd = *f.RDprint2;
    rd.FonteTamanhoPadrao = textprint::S17cpp;
    // Product rows run from 15 to 28, as 14 are allowed, which leaves row 29 free above the
    // closing. Columns 66, 85 and 108 are those the closing uses for weight, quantity and
    // temperature, so change both together.
    static const LayoutPedidoLinhasMemo kDorvaz{
        15, 14, 4, 66, 85, 108, "QUANTIDADE", "NATUREZA_VOLUME", 4, 74, 4, 10, normal, true, true};
    GanchosLinhasMemo g;
    g.valoresIniciais = ValoresIniciaisLinhasMemo;
    g.fechamento = Fechamento;
    g.textoLinha = [](const QString& linha) { return QLatin1Char(' ') + JustificaTexto(linha, 72); };
    ImprimeLayoutPedidoLinhasMemo(f, rd, kDorvaz, g);
}
