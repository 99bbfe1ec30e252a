#pragma once
// "Adição": one addition of the item's import declaration (number, manufacturer, discount), edited on
// the item screen's Q_Adicao through its DS_Adicao. The item screen owns the dataset and its post
// checks; this dialog only finds the manufacturer from the typed supplier code.

#include "core/C_DetailGrid5.h"

namespace data {
class DataSource;
}
namespace ui {
class DBEdit;
class DBText;
class Label;
}  // namespace ui

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // ds: the item screen's DS_Adicao.
    TF_NotaEntradaDetalheItemAdicao_Novo(ui::Component* owner, data::DataSource* ds);
    QString ClassName() const override { return QStringLiteral("TF_NotaEntradaDetalheItemAdicao_Novo"); }

    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::Label* Label2;
    ui::DBEdit* DBEdtCodFabricante;
    ui::SpeedButton* B_CodFabricante;
    ui::DBText* DBTxtEsportador;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;

    void B_CodFabricanteClick(ui::Component& sender);
    void DBEdtCodFabricanteExit(ui::Component& sender);
    void DBEdtCodFabricanteKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);

  private:
    data::DataSource* ds_;
};
