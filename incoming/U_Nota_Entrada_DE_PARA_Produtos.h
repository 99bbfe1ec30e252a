#pragma once
// "Importação de XML": the first-generation import screen (NF-e 2.00, CT-e 1.04). It works with the entry
// dialog that opened it: the dialog's document type tells how to bind the document, and the recipient CNPJ
// goes straight into the dialog. For now what the dialog hands over and reads back.

#include <QString>

#include "core/C_DetailGrid5.h"
#include "incoming/U_LeitorXML.h"

class TF_Dados_XML_Novo;

class TF_Nota_Entrada_DE_PARA_Produtos : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"); }

    TXMLDocument XMLDocument1;
    double codigo_fornecedor = 0;
    QString CNPJEmitente;
    QString ChaveNFe;

    // Binds the document as the dialog's type says and reads emitter and recipient.
    virtual void ExecutaWS();

  private:
    TF_Dados_XML_Novo* Dialogo() const;
};
