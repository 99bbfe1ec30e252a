#include "sales/notes/slips/U_MensagemNossoNumero.h"

#include "platform/ui/StdCtrls.h"

TF_MensagemNossoNumero::TF_MensagemNossoNumero(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_MensagemNossoNumero")) {
    SetCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    SetClientWidth(520);
    SetClientHeight(230);
    auto rotulo = [this](const QString& nome, int y, int altura) {
        auto* l = new ui::Label(this, nome, this);
        l->SetBounds(12, y, 496, altura);
        return l;
    };
    lblMensagem = rotulo(QStringLiteral("lblMensagem"), 48, 70);
    lblMensagem->SetWordWrap(true);
    lblObservacao1 = rotulo(QStringLiteral("lblObservacao1"), 130, 15);
    lblObservacao1->SetCaption(QStringLiteral("Observação: Caso não deseje visualizar esta mensagem até que se atualize "));
    lblObservacao2 = rotulo(QStringLiteral("lblObservacao2"), 146, 15);
    lblObservacao2->SetCaption(QStringLiteral("a Faixa de números válidos, acesse o cadastro de Contas Correntes "));
    lblObservacao3 = rotulo(QStringLiteral("lblObservacao3"), 162, 15);
    lblObservacao3->SetCaption(QStringLiteral("e desmarque a opção de \"Exibir aviso de término da faixa\"."));
    btnOk = new ui::Button(this, QStringLiteral("btnOk"), this);
    btnOk->SetCaption(QStringLiteral("&Ok"));
    btnOk->SetBounds(216, 192, 88, 28);
    btnOk->OnClick = [this](ui::Component&) { Close(); };
}
