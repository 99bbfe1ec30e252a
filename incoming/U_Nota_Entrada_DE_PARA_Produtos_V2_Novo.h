#pragma once
// "Importação de XML CTe 2.00 e NFe 3.10": the second-generation import screen (NF-e 3.10 and the CT-e
// layouts the other generations do not take). For now what the entry dialog hands over and reads back:
// the document, the emitter and recipient CNPJ, the company, the key, the kind and the supplier code.

#include <QString>

#include "core/C_DetailGrid5.h"
#include "incoming/U_LeitorXML.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"); }

    TXMLDocument XMLDocument1;
    double CodigoEmpresa = 0;
    QString UfEmpresa;
    QString nChaveAcesso;
    QString nEspecie;
    double codigo_fornecedor = 0;
    QString CNPJEmitente;
    QString CNPJDestinatario;

    // Binds the document ("NFE", or another word for a CT-e) and reads emitter and recipient.
    virtual void ExecutaWS(const QString& sEspecie);
};
