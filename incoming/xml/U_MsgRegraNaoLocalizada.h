#pragma once
// "ATENÇÃO": tells which entry tax rules (ICMS, IPI, PIS/COFINS) were not found for the item being
// typed, with the item's and the invoice's data those rules are looked up by. Read-only; "OK" closes.

#include "platform/data/DataSource.h"
#include "platform/ui/Form.h"

namespace ui {
class Button;
class DBEdit;
class Edit;
class GroupBox;
class Image;
class Label;
class Panel;
}  // namespace ui

class TF_MsgRegraNaoLocalizada : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_MsgRegraNaoLocalizada(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_MsgRegraNaoLocalizada"); }

    ui::Panel* pnlCabecalho;
    ui::Image* Image1;
    ui::Label* lblMensagem;
    ui::GroupBox* gbItem;
    ui::DBEdit* edtCodigoMaterial;
    ui::DBEdit* edtNomeMaterial;
    ui::DBEdit* edtCategoria;
    ui::DBEdit* edtNomeCategoria;
    ui::Edit* edtDataEntrada;  // the date only
    ui::GroupBox* gbICMS;
    ui::DBEdit* edtUFOrigem;
    ui::DBEdit* edtUFDestino;
    ui::Edit* DBEdit6;
    ui::Edit* DBEdit7;
    ui::DBEdit* edtNCMICMS;
    ui::GroupBox* gbIPI;
    ui::DBEdit* edtFornecedorIPI;
    ui::DBEdit* edtRazaoIPI;
    ui::DBEdit* edtNCMIPI;
    ui::GroupBox* gbPISCOFINS;
    ui::DBEdit* edtFornecedorPIS;
    ui::DBEdit* edtRazaoPIS;
    ui::DBEdit* edtNCMPIS;
    ui::Edit* DBEdit15;
    ui::Button* cxButton1;

    // Shows the groups of the missing rules, stacked from the top, and waits until it is closed.
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);
    void cxButton1Click(ui::Component& sender);

    // The item (the item screen's row) and the invoice (the register's row) shown; ChamaTela takes the
    // current ones when they are not set.
    data::DataSource dsItem;
    data::DataSource dsNota;

    static QString TextoNatureza(int natureza);
    static QString TextoEnquadramento(int enquadramento);
};
