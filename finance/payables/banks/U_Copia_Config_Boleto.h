#pragma once
// TF_Copia_Config_Boleto ("Copiar Configuração do Boleto de um Banco para Outro"): copies a barcode layout
// with its field rows to another bank (or to the same one) as a new, non-default layout.

#include <QVariant>

#include "core/C_Filter.h"

namespace ui {
class Edit;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Copia_Config_Boleto : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Copia_Config_Boleto(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Copia_Config_Boleto"); }

    QVariant codigoBancoOrigem;
    QVariant idTipoCodBarOrigem;
    ui::Label* lblBancoOrigem;
    ui::Label* lblTipoOrigem;
    ui::Edit* edtBanco;
    ui::SpeedButton* b_banco;
    ui::Label* lblNomeBanco;

    void B_OKClick(ui::Component& sender) override;
    void b_bancoClick();
    void edtBancoExit();
};
