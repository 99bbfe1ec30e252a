/*
 * Sets the second printer's page, then prints the report's orders through the memo-lines layout
 * with hooks for the starting values, the foot, the observation text and the end of the print.
 * Fechamento takes sender, consignee, shipper and date from the state that valoresIniciais filled,
 * and the other report values from the current row.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoLorvane.h"

#include "core/U_Utilitarios.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"
#include "printing/certificates/orderbased/U_LayoutPedidoLinhasMemo.h"

using namespace certificados;
using textprint::comp17;
using textprint::comp20;

namespace {

void Fechamento(EstadoLinhasMemo& e) {
    TF_CertificadoInspecao& f = e.f;
    e.Imp(39, 19, e.Campo("NOTAS"));
    e.Imp(39, 56, f.edSerie->Text());
    e.Imp(39, 73, FormataPeso(e.peso));
    e.Imp(39, 95, FormataQuantidade(e.quantidade, 10));
    e.Imp(42, 23, e.Campo("PONTO_EMBARQUE"), comp20);
    e.Imp(42, 84, e.remetente, comp20);
    e.Imp(44, 23, QStringLiteral("LORVANE"), comp20);
    e.Imp(44, 88, e.Diversos(e.consignatario), comp20);
    // The number comes from the plant's own entry, not from the report row as on the seal line.
    e.Imp(46, 33, QStringLiteral("S.I.F.: ") + NumeroSifPlanta("SifLorvane"), comp20);
    e.Imp(46, 88, e.embarcador, comp20);
    e.Imp(48, 26, e.Campo("MEIO_TRANSPORTE"), comp20);
    e.Imp(48, 84, e.Diversos(e.Campo("DESTINO")), comp20);
    const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
    if (!hora.isEmpty()) e.Imp(50, 23, hora, comp20);
    const QString lacre = e.Campo("NUMERO_LACRE");
    // Without a seal number the S.I.F. suffix is dropped too.
    if (!lacre.isEmpty()) e.Imp(50, 84, lacre + QStringLiteral(" / S.I.F ") + e.Campo("SIF"), comp20);
    e.Imp(51, 71, FormataVias(f.edVias->Value()));
    e.Imp(54, 66, e.Campo("CIDADE").left(20));
    e.Imp(54, 97, DiaLinhasMemo(e.dataEmissao));
    e.Imp(54, 107, MesLinhasMemo(e.dataEmissao));
    e.Imp(54, 127, AnoLinhasMemo(e.dataEmissao, false));
}

}  // namespace

void ImprimeGuiaTransitoPedidoLorvane(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    textprint::TRDprint& rd = *f.RDprint2;
    // 68 lines at 8 to the inch make a page of 8.5 inches.
    rd.TamanhoQteLinhas = 68;
    rd.TamanhoQteLPP = textprint::Oito;
    rd.FonteTamanhoPadrao = textprint::S17cpp;
    static const LayoutPedidoLinhasMemo kLorvane{
        19, 19, 4, 73, 95, 115, "NUMERO_VOLUMES", "EMBALAGEM", 2, 78, 4, 8, comp17, false, true};
    GanchosLinhasMemo g;
    g.valoresIniciais = [](EstadoLinhasMemo& e) {
        ValoresDigitadosLinhasMemo(e);
        const QDate digitada = e.f.edit_data_emissao->Date();
        // Set last, so it stands over any date filled in above: a valid typed date wins, otherwise
        // the billing date of the row's company is used.
        e.dataEmissao = digitada.isValid() ? digitada : DataFaturamentoPedido(e.Campo("CODIGO_EMPRESA").toInt());
    };
    g.fechamento = Fechamento;
    g.textoLinha = [](const QString& linha) { return QLatin1Char(' ') + JustificaTexto(linha, 74); };
    g.aoTerminar = [](EstadoLinhasMemo& e) {
        // Both flags live on the form and would carry over to the next print.
        e.f.ChecouDiversos = false;
        e.f.ImprimeDiversos = false;
    };
    ImprimeLayoutPedidoLinhasMemo(f, rd, kLorvane, g);
}
