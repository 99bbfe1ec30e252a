#pragma once
// TF_Instrucao_Titulo_Detalhe ("Detalhes Instrução"): date, complement and observation of the
// instruction row being added on the collection instruction screen (F_Instrucao_Titulo).

#include "core/C_Filter.h"

class TF_Instrucao_Titulo;
namespace ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class Label;
}  // namespace ui

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Instrucao_Titulo_Detalhe(TF_Instrucao_Titulo* owner);
    QString ClassName() const override { return QStringLiteral("TF_Instrucao_Titulo_Detalhe"); }

    ui::DBDateEdit* DBDateEdit1;
    ui::DBEdit* DBEdit_Complemento;
    ui::DBMemo* DBMemo1;

    void FormShow(ui::Component& sender);
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;

  private:
    TF_Instrucao_Titulo* tela;
};
