#pragma once
// TF_Recebimento_Titulo ("Liquidação de Títulos"): the settlement screen, as far as the goods-return
// wizard uses it. The caller fills the company list Q_Local, the keys of DBLookupComboBox1 and
// DBLookupComboBox3, the base date, the search choice ComboBox1 ("Cliente") and the customer (Edit2,
// Label2), and shows it modally; "&Baixa" settles the customer's open titles listed, on the base date.
// With `devolucao_integral` the settlement rows carry gross and net value 0. With `devolucao` the screen
// commits nothing (the return's flow does).

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class ComboBox;
class DBGrid;
class DBLookupComboBox;
class DateEdit;
class Edit;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo"); }

    bool devolucao = false;
    bool devolucao_integral = false;

    data::Query Q_Empresa;  // the companies with the row 0 for all of them
    data::Query Q_Local;
    data::DataSource DS_Local;
    data::Query Q_Titulos;  // the open titles of the search
    data::DataSource DS_Titulos;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBLookupComboBox* DBLookupComboBox3;
    ui::DateEdit* DataBase;
    ui::ComboBox* ComboBox1;
    ui::Edit* Edit2;
    ui::Label* Label2;
    ui::Edit* Edit_Mes;
    ui::SpeedButton* b_cliente;
    ui::SpeedButton* b_baixa;
    ui::DBGrid* DBGrid1;

    // A new search choice: the customer search lists the open titles of the customer in Edit2.
    void ComboBox1Change(ui::Component& sender);
    void b_baixaClick(ui::Component& sender);

  private:
    void AbreTitulos();
};
