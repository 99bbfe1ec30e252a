/*
 * Prints a transit guide through the shared memo-line printer, given a row layout and hooks for
 * the consignee, the observation lines and the closing block. The observation hook borrows the
 * form's memo to break the text into lines and then puts the typed text back. The closing takes
 * totals and consignee from the printer's state, the other parties from the report and the date
 * from the clock.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoTolmarNorte.h"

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
    e.Imp(24, 22, e.Campo("NOTAS"));
    e.Imp(24, 52, f.edSerie->Text());
    e.Imp(24, 76, FormataPeso(e.peso));
    e.Imp(24, 96, FormataQuantidade(e.quantidade, 10));
    e.Imp(24, 116, f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
    e.Imp(26, 86, e.Campo("REMETENTE"));
    e.Imp(27, 86, e.Diversos(e.consignatario));
    // The form's origin box sits further left on a page the products filled.
    const QString origem = e.Campo("ESTABELECIMENTO_ORIGEM");
    // An empty origin prints nothing. Otherwise it starts at column 24 after a page closed by
    // products and at 30 in the other cases.
    if (!origem.isEmpty()) e.Imp(28, e.onde == FechamentoLinhasMemo::Produtos ? 24 : 30, origem);
    e.Imp(28, 86, e.Campo("EMBARCADOR"));
    e.Imp(29, 28, e.Campo("MEIO_TRANSPORTE"));
    e.Imp(29, 86, e.Diversos(e.Campo("DESTINO")));
    e.Imp(30, 30, FormataHoraLacre(f.edHoraLacre->Time()));
    e.Imp(30, 86, e.Campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + e.Campo("SIF"));
    e.Imp(31, 61, FormataVias(f.edVias->Value()));
    // Taken once, so that day, month and year belong to the same date; the report's issue date is
    // not used.
    const QDate hoje = Hoje();
    e.Imp(34, 78, DiaLinhasMemo(hoje), normal);
    e.Imp(34, 88, MesLinhasMemo(hoje), normal);
    e.Imp(34, 128, AnoLinhasMemo(hoje, true), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoTolmarNorte(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    // The 12 rows from row 11 end on row 22, one free row above the closing on row 24.
    static const LayoutPedidoLinhasMemo kTolmarNorte{
        11, 12, 9, 76, 97, 110, "QUANTIDADE", "NATUREZA_VOLUME", 9, 74, 9, 9, normal, false, false, false};
    GanchosLinhasMemo g;
    // Only the consignee is set, as the closing uses no other start value.
    g.valoresIniciais = [](EstadoLinhasMemo& e) { e.consignatario = e.Campo("CONSIGNATARIO"); };
    g.fechamento = Fechamento;
    // The form's box holds 8 lines: the text filled up with " X" and cut there. The filling is done on a
    // copy so that what the clerk typed past those lines stays in the memo.
    g.linhasObservacao = [](EstadoLinhasMemo& e) {
        ui::Memo& memo = *e.f.Memo1;
        // Kept untrimmed, so the memo gets back exactly what was typed.
        const QString digitado = memo.Text();
        memo.SetText(digitado.trimmed() + RepeteTexto(QStringLiteral(" X"), 584));
        // Must be read while the memo holds the filled text; the list is a copy and stays as it is
        // when the memo is restored.
        const QStringList linhas = memo.LineList().mid(0, 8);
        memo.SetText(digitado);
        return linhas;
    };
    g.textoLinha = [](const QString& linha) { return QLatin1Char(' ') + JustificaTexto(linha, 74); };
    ImprimeLayoutPedidoLinhasMemo(f, *f.RDprint2, kTolmarNorte, g);
}
