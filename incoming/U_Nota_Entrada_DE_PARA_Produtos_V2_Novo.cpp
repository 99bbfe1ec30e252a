/*
 * Import screen that activates its XML document and keeps emitter and recipient in its own fields,
 * with the kind of document passed in by the caller.
 */
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo")) {
    SetCaption(QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
    SetWindowState(ui::wsMaximized);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ExecutaWS(const QString& sEspecie) {
    XMLDocument1.SetActive(true);
    const TNoXML raiz = XMLDocument1.Documento().Raiz();
    // The match is exact: "NFE" reads NFe/infNFe, while any other word, even "nfe", reads
    // CTe/infCte.
    const bool nfe = sEspecie == QLatin1String("NFE");
    const TNoXML inf = nfe ? raiz.No(QStringLiteral("NFe/infNFe")) : raiz.No(QStringLiteral("CTe/infCte"));
    CNPJDestinatario = inf.Texto(QStringLiteral("dest/CNPJ"));
    if (CNPJDestinatario.isEmpty()) CNPJDestinatario = inf.Texto(QStringLiteral("dest/CPF"));
    CNPJEmitente = inf.Texto(QStringLiteral("emit/CNPJ"));
    // Only an NF-e falls back to the emitter's CPF.
    if (nfe && CNPJEmitente.isEmpty()) CNPJEmitente = inf.Texto(QStringLiteral("emit/CPF"));
}
