#include "printing/documents/U_ImprimeDocumento.h"

#include "platform/ui/StdCtrls.h"

TF_ImprimeDocumento::TF_ImprimeDocumento(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_ImprimeDocumento")) {
    SetCaption(QStringLiteral("Impressão de Documentos"));
    B_Visualiza = new ui::SpeedButton(this, QStringLiteral("B_Visualiza"), this);
    B_Visualiza->SetCaption(QStringLiteral("Visualiza"));
    B_Visualiza->SetBounds(8, 40, 75, 25);
    Create();
}

std::vector<TImpressaoDocumentoRegistrada>& TF_ImprimeDocumento::Impressoes() {
    static std::vector<TImpressaoDocumentoRegistrada> registro;
    return registro;
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(const QList<QPair<QString, QString>>& parametros,
                                                  ui::Component* sender, double documento) {
    Impressoes().push_back({documento, sender ? sender->Name() : QString(), parametros});
}
