#pragma once
// TF_Frete_CTRC_Nota ("Frete CTRC - Notas Fiscais Transportadas"): one transported note of a freight
// bill, a row of the detail's Q_FreteCTRCNota: the company's own NF-e chosen from its authorised notes,
// another issuer's NF-e by its access key, or a paper note of model 1A with its header values.

#include "core/C_DetailGrid2.h"

namespace ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBRadioGroup;
class Label;
class Panel;
}  // namespace ui
class TF_Fretes_CTRC_Detalhe;

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe* detalhe);
    QString ClassName() const override { return QStringLiteral("TF_Frete_CTRC_Nota"); }

    ui::Panel* Panel_Corpo;
    ui::Panel* panelTipoNota;
    ui::DBRadioGroup* cxRadioEspecie;
    ui::Panel* panelNFe;
    ui::DBCheckBox* checkNotaPropria;
    ui::Panel* panelPropria;
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* b_nota_saida;
    ui::Label* Label46;
    ui::Panel* panelTerceiro;
    ui::DBEdit* DBEdit2;
    ui::Panel* panelNF;
    ui::DBDateEdit* cxDBDateEdit1;
    ui::DBEdit* DBEdit12;
    ui::DBEdit* DBEdit3;
    ui::DBEdit* DBEdit4;
    ui::DBEdit* DBEdit6;
    ui::DBEdit* DBEdit7;
    ui::DBEdit* DBEdit8;
    ui::DBEdit* DBEdit9;
    ui::DBEdit* DBEdit10;
    ui::DBEdit* DBEdit11;

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void cxDBRadioGroup1PropertiesChange(ui::Component& sender);
    void checkNotaPropriaPropertiesChange(ui::Component& sender);
    void b_nota_saidaClick(ui::Component& sender);
    void DBEdit1Exit(ui::Component& sender);
    void LimparCampos();

  private:
    // The panels of the model shown and of the own-note box.
    void Dispoe(bool modelo1A);
    void DispoePropria();
    TF_Fretes_CTRC_Detalhe* detalhe_;
};
