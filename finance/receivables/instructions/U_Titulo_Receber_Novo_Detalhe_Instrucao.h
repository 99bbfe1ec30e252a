#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Instrucao ("Detalhes Instrução"): one collection instruction of the
// title shown by the title detail screen, entered or changed through the record-form operations on
// that screen's instruction rows (DSQ_Instrucao_Titulo). Only instructions visible on the title detail
// are offered and accepted; an existing row leaves only its observation editable.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

namespace ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    // instrucoes: the title detail's instruction rows; titulo: the title itself (its state tells a new
    // title from one being edited).
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(ui::Component* owner, data::DataSource* instrucoes, data::Dataset* titulo);
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao"); }

    ui::DBDateEdit* DBDateEdit1;
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* b_instrucao;
    ui::DBText* DBText3;
    ui::DBEdit* DBEdit2;
    ui::DBMemo* DBMemo1;

    void FormShow(ui::Component& sender) override;
    void Novo() override;
    void B_NovoClick(ui::Component& sender) override;
    void DBEdit1Exit(ui::Component& sender);
    void b_instrucaoClick(ui::Component& sender);

  private:
    data::DataSource* instrucoes_;
    data::Dataset* titulo_;
};
