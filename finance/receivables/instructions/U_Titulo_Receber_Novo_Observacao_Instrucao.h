#pragma once
// TF_Titulo_Receber_Novo_Observacao_Instrucao ("Observação Instrução"): the full observation of the
// current instruction row of the title detail, with a vertical scroll bar only past 500 characters.

#include "core/C_Filter.h"

namespace data {
class DataSource;
}
namespace ui {
class DBMemo;
}

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
  public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(ui::Component* owner, data::DataSource* instrucoes);
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Receber_Novo_Observacao_Instrucao"); }

    ui::DBMemo* DBMemo1;

    void FormShow(ui::Component& sender);
};
