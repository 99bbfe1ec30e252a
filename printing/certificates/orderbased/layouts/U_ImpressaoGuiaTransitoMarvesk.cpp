/*
 * Prints the report's orders on the second printer through the memo-lines layout, with the shared
 * starting values and its own foot. In the foot CheckBox2 switches sender, brand, origin, shipper
 * and place of shipment together from report values to the typed fields.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoMarvesk.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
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

// The transfer split: the edit, even empty, when ticked; else the value.
QString Desdobramento(const TF_CertificadoInspecao& f, const ui::Edit* edit, const QString& valor) {
    return f.CheckBox2->Checked() ? edit->Text() : valor;
}

void Fechamento(EstadoLinhasMemo& e) {
    TF_CertificadoInspecao& f = e.f;
    const QString sifEmpresa = e.Campo("SIF_EMPRESA");
    e.Imp(25, 22, e.Campo("NOTAS"));
    e.Imp(25, 52, f.edSerie->Text());
    e.Imp(25, 70, FormataPeso(e.peso));
    e.Imp(25, 90, FormataQuantidade(e.quantidade, 9));
    e.Imp(25, 110, QStringLiteral("Temp.: ") + f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
    // The S.I.F. prefix belongs to the report value only: a typed sender replaces it too, so the
    // number must be typed if it is wanted.
    e.Imp(27, 90, Desdobramento(f, f.edtRemetente, sifEmpresa + QStringLiteral(" - ") + e.remetente));
    e.Imp(28, 25, Desdobramento(f, f.edtMarca, e.Campo("NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + sifEmpresa));
    // Consignee and destination are not part of the split; the tick does not change them.
    e.Imp(28, 90, e.Diversos(e.consignatario));
    e.Imp(29, 35, Desdobramento(f, f.edtEstabelecimentoOrigem, e.Campo("ESTABELECIMENTO_ORIGEM")));
    e.Imp(29, 90, Desdobramento(f, f.edtEmbarcador, sifEmpresa + QStringLiteral(" - ") + e.embarcador));
    e.Imp(30, 50, e.Campo("PLACA_VEICULO"));
    e.Imp(30, 90, e.Diversos(e.Campo("DESTINO")));
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    // An empty time prints nothing.
    if (!hora.isEmpty()) e.Imp(31, 35, hora);
    e.Imp(31, 90, e.Campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + e.Campo("SIF"));
    // Cut after the choice, so a typed place is held to 21 characters as well.
    e.Imp(35, 54, Desdobramento(f, f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")).left(21), normal);
    e.Imp(35, 91, DiaLinhasMemo(e.dataEmissao), normal);
    e.Imp(35, 103, MesLinhasMemo(e.dataEmissao), normal);
    e.Imp(35, 132, AnoLinhasMemo(e.dataEmissao, true), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoMarvesk(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    textprint::TRDprint& rd = *f.RDprint2;
    // The default pitch for the form; the place and date line asks for normal on its own.
    rd.FonteTamanhoPadrao = textprint::S17cpp;
    static const LayoutPedidoLinhasMemo kMarvesk{
        15, 10, 6, 70, 90, 110, "QUANTIDADE", "NATUREZA_VOLUME", 6, 74, 6, 12, comp17, true, false};
    GanchosLinhasMemo g;
    g.valoresIniciais = ValoresIniciaisLinhasMemo;
    g.fechamento = Fechamento;
    // Justified to 72 and moved one column right, so a full line takes 73.
    g.textoLinha = [](const QString& linha) { return QLatin1Char(' ') + JustificaTexto(linha, 72); };
    ImprimeLayoutPedidoLinhasMemo(f, rd, kMarvesk, g);
}
