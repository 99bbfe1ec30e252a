/*
 * Import screen that activates its XML document and reads emitter and recipient from it, steered
 * by the entry dialog found through Dialogo().
 */
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos.h"

#include "incoming/U_Dados_XML_Novo.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos")) {
    SetCaption(QStringLiteral("Importação de XML"));
    SetWindowState(ui::wsMaximized);
}

TF_Dados_XML_Novo* TF_Nota_Entrada_DE_PARA_Produtos::Dialogo() const {
    // An owner of the right type wins over the global dialog; the result can still be null.
    if (auto* d = dynamic_cast<TF_Dados_XML_Novo*>(Owner())) return d;
    return F_Dados_XML_Novo;
}

void TF_Nota_Entrada_DE_PARA_Produtos::ExecutaWS() {
    XMLDocument1.SetActive(true);
    TF_Dados_XML_Novo* dialogo = Dialogo();
    const TNoXML raiz = XMLDocument1.Documento().Raiz();
    // Index 1 means CT-e; any other index, or no dialog at all, reads the document as an NF-e.
    const bool cte = dialogo && dialogo->RGPTIPO->ItemIndex() == 1;
    const TNoXML inf = cte ? raiz.No(QStringLiteral("CTe/infCte")) : raiz.No(QStringLiteral("NFe/infNFe"));
    QString destinatario = inf.Texto(QStringLiteral("dest/CNPJ"));
    if (destinatario.isEmpty()) destinatario = inf.Texto(QStringLiteral("dest/CPF"));
    if (dialogo) dialogo->CNPJDestinatario = destinatario;
    CNPJEmitente = inf.Texto(QStringLiteral("emit/CNPJ"));
}
