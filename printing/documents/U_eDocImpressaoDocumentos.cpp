#include "printing/documents/U_eDocImpressaoDocumentos.h"

#include "edoc/manager/U_eDoc.h"
#include "platform/ui/StdCtrls.h"

namespace {

ui::SpeedButton* Botao(ui::Form* form, const char* nome, const QString& titulo, int x, int y) {
    auto* b = new ui::SpeedButton(form, QString::fromLatin1(nome), form);
    b->SetCaption(titulo);
    b->SetBounds(x, y, 150, 25);
    return b;
}

}  // namespace

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_eDocImpressaoDocumentos")) {
    SetCaption(QStringLiteral("Impressão de Documentos"));
    SetClientWidth(330);
    SetClientHeight(110);
    btnImprimeCartaFrete = Botao(this, "btnImprimeCartaFrete", QStringLiteral("Imprime Carta Frete"), 8, 40);
    btnVisualizaCartaFrete = Botao(this, "btnVisualizaCartaFrete", QStringLiteral("Visualiza Carta Frete"), 170, 40);
    btnImprimeAbastecimento = Botao(this, "btnImprimeAbastecimento", QStringLiteral("Imprime Abastecimento"), 8, 72);
    btnVisualizaAbastecimento =
        Botao(this, "btnVisualizaAbastecimento", QStringLiteral("Visualiza Abastecimento"), 170, 72);
    btnImprimeCartaFrete->OnClick = [this](ui::Component&) {
        if (auto* g = gerenciador()) g->imprimeCartaFrete(true);
    };
    btnVisualizaCartaFrete->OnClick = [this](ui::Component&) {
        if (auto* g = gerenciador()) g->imprimeCartaFrete(false);
    };
    btnImprimeAbastecimento->OnClick = [this](ui::Component&) {
        if (auto* g = gerenciador()) g->previewAbastecimentoViagem(true);
    };
    btnVisualizaAbastecimento->OnClick = [this](ui::Component&) {
        if (auto* g = gerenciador()) g->previewAbastecimentoViagem(false);
    };
    Create();
}

TF_eDoc* TF_eDocImpressaoDocumentos::gerenciador() const {
    if (auto* t = dynamic_cast<TF_eDoc*>(Owner())) return t;
    return F_eDoc;
}
