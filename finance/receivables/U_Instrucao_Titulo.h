#pragma once
// TF_Instrucao_Titulo ("Instruções"): the collection-instruction screen, as far as the goods-return
// wizard uses it. The caller replaces the statement of Q_Titulo (the titles to instruct, with their
// SEQUENCIAL_TITULO_RECEBER; one parameter SEQUENCIAL_PEDIDO), fills the instruction code Edit_Instrucao
// and its description Lb_Instrucao and shows it modally. "&Confirmar" gives the instruction to the
// current title; with `devolucao` the instruction is linked to the return `id_devolucao_pedido` and the
// screen commits nothing (the return's flow does).

#include <QVariant>

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class ComboBox;
class DBGrid;
class DBLookupComboBox;
class Edit;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Instrucao_Titulo(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Instrucao_Titulo"); }

    bool devolucao = false;
    // The return the instructions given in return mode are linked to.
    QVariant id_devolucao_pedido;

    data::Query Q_Titulo;
    data::DataSource DS_Titulo;
    ui::DBGrid* DBGrid1;
    ui::Edit* Edit_Instrucao;
    ui::Label* Lb_Instrucao;
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    ui::CheckBox* CheckBox1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::SpeedButton* B_Pesquisa;
    ui::SpeedButton* b_seleciona;
    ui::SpeedButton* b_confirmar;

    void b_confirmarClick(ui::Component& sender);
};
