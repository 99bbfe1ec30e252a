#pragma once
// TF_FaturamentoAntecipadoContainer ("Faturamento Antecipado"): chooses the note issued in advance
// against which a container loading list is invoiced.

#include "core/C_Single_Form5.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"

class TF_FaturamentoAntecipadoContainer : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_FaturamentoAntecipadoContainer(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_FaturamentoAntecipadoContainer"); }

    // The chosen note's SEQUENCIAL_NOTA_SAIDA; 0 = none.
    double SequencialNotaFiscalAntecipada = 0;

    ui::DBText* txtEmpresa;
    ui::CheckBox* ckbPeriodo;
    ui::DateEdit* edtDataInicial;
    ui::DateEdit* edtDataFinal;
    ui::Edit* edtNotaFiscal;
    ui::SpeedButton* btnNotaFiscal;
    ui::Label* txtNotaFiscal;
    ui::SpeedButton* B_Confirma;

    void FormShow(ui::Component& sender) override;
    void B_SairClick(ui::Component& sender) override;
    void B_ConfirmaClick(ui::Component& sender);
    void ckbPeriodoClick(ui::Component& sender);
    void btnNotaFiscalClick(ui::Component& sender);
    // From the lookup button the chosen note is read by its key, else by the typed number.
    void NotaFiscalExit(bool doBotao);

  private:
    QString NotasElegiveis() const;
};
