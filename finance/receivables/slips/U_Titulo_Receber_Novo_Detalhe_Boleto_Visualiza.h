#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza ("Detalhes Título Receber"): the title a
// complementary or substitute slip generated, read-only.

#include "core/C_Single_Form5.h"

namespace data {
class DataSource;
}
namespace ui {
class DBGrid;
}

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Single_Form5 {
    Q_OBJECT
  public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(ui::Component* owner, data::DataSource* titulo);
    QString ClassName() const override {
        return QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");
    }

    ui::DBGrid* grdTitulo;
};
