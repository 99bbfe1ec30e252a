/*
 * Prints a transit guide through the shared memo-line printer, which is given a row layout and
 * hooks for start values, observation lines and the closing block. The start hook fills in only
 * the consignee and issue date. The closing therefore reads sender and shipper straight from the
 * report, and typed values replace them only through the split box.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoQuintrel.h"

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

// The transfer split: the edit when ticked and holding any character (blanks too), else the value.
QString Desdobramento(const TF_CertificadoInspecao& f, const ui::Edit* edit, const QString& valor) {
    return f.CheckBox2->Checked() && !edit->Text().isEmpty() ? edit->Text() : valor;
}

void Fechamento(EstadoLinhasMemo& e) {
    TF_CertificadoInspecao& f = e.f;
    e.Imp(24, 25, e.Campo("NOTAS"));
    e.Imp(24, 52, f.edSerie->Text());
    e.Imp(24, 70, FormataPeso(e.peso));
    e.Imp(24, 90, FormataQuantidade(e.quantidade, 9));
    e.Imp(24, 110, QStringLiteral("Temp.: ") + f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
    // The cut to 21 characters applies to the typed text as well as to the report's value.
    e.Imp(27, 31, Desdobramento(f, f.edtPontoEmbarque, e.Campo("PONTO_EMBARQUE")).left(21));
    e.Imp(27, 90, Desdobramento(f, f.edtRemetente, e.Campo("REMETENTE")));
    // The fallback is built before the choice is made, so the plant's number is looked up even
    // when a typed brand replaces it.
    e.Imp(28, 25, Desdobramento(f, f.edtMarca, QStringLiteral("QUINTREL - S.I.F.: ") + NumeroSifPlanta("SifQuintrel")));
    e.Imp(28, 90, e.Diversos(e.consignatario));
    e.Imp(29, 35, Desdobramento(f, f.edtEstabelecimentoOrigem, e.Campo("ESTABELECIMENTO_ORIGEM")));
    e.Imp(29, 90, Desdobramento(f, f.edtEmbarcador, e.Campo("EMBARCADOR")));
    e.Imp(30, 50, e.Campo("PLACA_VEICULO"));
    e.Imp(30, 90, e.Diversos(e.Campo("DESTINO")));
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    // An empty sealing time leaves its place on row 31 blank, while the seal number beside it is
    // still printed.
    if (!hora.isEmpty()) e.Imp(31, 39, hora);
    e.Imp(31, 90, e.Campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + e.Campo("SIF"));
    e.Imp(32, 80, f.edVias->Text());
    e.Imp(35, 33, AlinhaDireita(f.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString(), 30), normal);
    e.Imp(35, 88, DiaLinhasMemo(e.dataEmissao), normal);
    e.Imp(35, 99, MesLinhasMemo(e.dataEmissao), normal);
    e.Imp(35, 126, AnoLinhasMemo(e.dataEmissao, true), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoQuintrel(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    textprint::TRDprint& rd = *f.RDprint2;
    rd.FonteTamanhoPadrao = textprint::S17cpp;
    // The 10 rows from 14 end on row 23 and the closing starts on row 24, so one more product row
    // would print over the totals. Columns 70, 90 and 110 match the closing's weight, quantity and
    // temperature.
    static const LayoutPedidoLinhasMemo kQuintrel{
        14, 10, 6, 70, 90, 110, "QUANTIDADE", "NATUREZA_VOLUME", 6, 74, 6, 12, comp17, true, false};
    GanchosLinhasMemo g;
    g.valoresIniciais = [](EstadoLinhasMemo& e) {
        // No typed value overrides the consignee, and the typed issue date is not read.
        e.consignatario = e.Campo("CONSIGNATARIO");
        // Read as a date rather than through Campo, which gives text; the time of day is dropped.
        e.dataEmissao = e.f.Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    };
    g.fechamento = Fechamento;
    // Text past 72 characters is cut, not carried to the next line, and the leading space comes on
    // top of the 72.
    g.textoLinha = [](const QString& linha) { return QLatin1Char(' ') + linha.left(72); };
    ImprimeLayoutPedidoLinhasMemo(f, rd, kQuintrel, g);
}
