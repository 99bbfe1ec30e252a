#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoTorbel.h"

#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"
#include "printing/certificates/orderbased/U_TotaisCertificadoPedido.h"

void ImprimeGuiaTransitoPedidoTorbel(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    // Twelve rows between the band's head and the block (rows 15 to 26).
    static const LayoutPedidoEmLinhas kTorbel{15, 12, 7, 80, 101, 117, 6, 6, 73,
                                              LayoutPedidoEmLinhas::DigitadoAparado, 9};
    const QString copia = TextoEmUmaLinha(f.Memo1->Text());
    // The certificate observation ends the memo's last line while printing; the memo gets its own text
    // back, as one line, also when the print fails.
    struct Restaura {
        TF_CertificadoInspecao& f;
        const QString& copia;
        ~Restaura() { f.Memo1->SetText(TextoEmUmaLinha(copia)); }
    } restaura{f, copia};
    f.Q_Relatorio->First();
    const QString observacao = f.Q_Relatorio->IsEmpty()
                                   ? QString()
                                   : f.Q_Relatorio->FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString();
    if (!observacao.trimmed().isEmpty())
        f.Memo1->SetText((f.Memo1->Text().trimmed() + QLatin1Char(' ') + observacao).trimmed());
    ImprimeLayoutPedidoEmLinhas(f, kTorbel, [&f](double, double) { ImprimeTotaisGuiaTransitoPedidoTorbel(f); });
}
