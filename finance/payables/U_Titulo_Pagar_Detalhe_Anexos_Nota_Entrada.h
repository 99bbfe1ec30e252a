#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada ("Titulo Pagar Detalhe Anexos Nota Entrada"): the files
// attached to an incoming invoice and to the payable titles that pay it; a click on a file opens it.

#include "core/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"); }

    // TIPO "N" the invoice's own, "T" a title's; ID_ANEXO, ORIGEM, DESCRICAO, NOME_ARQUIVO (parameter NOTA).
    data::Query Q_Anexos;
    data::DataSource DS_Anexos;
    ui::DBGrid* cxGridAnexos;

    // Opens the attachments of the invoice; false when it has none.
    bool Abre(const QVariant& sequencialNotaEntrada);
    void AbreArquivo();
};
