#pragma once
// TF_Faturamento_Impressao_Parametros ("Impressão"): the range of loading lists, the first bank-slip
// number, the bank, the print type and the base date the invoicing screen's print buttons ask for. Made
// hidden with the invoicing screen and kept until it is freed.

#include "core/C_Filter.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/Editors.h"

class TF_Faturamento_Impressao_Parametros : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Impressao_Parametros(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Impressao_Parametros"); }

    QString Metodo_Impressao = QStringLiteral("M");  // "M" dot-matrix, "L" laser
    double Banco = 0;                                 // 0 = every bank

    ui::Label *Label1, *Label2, *Label6, *Label3, *Label4, *Label5, *Label7;
    ui::CurrencyEdit* Romaneio_Inicial;
    ui::CurrencyEdit* Romaneio_Final;
    ui::CurrencyEdit* boleto_1;
    ui::CurrencyEdit* boleto_2;
    ui::CurrencyEdit* CurrencyEdit1;
    ui::SpeedButton* b_banco;
    ui::RadioGroup* rgTipoImpressao;
    ui::DateEdit* edtDataBase;

    void FormShow(ui::Component& sender);
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    void rgTipoImpressaoClick(ui::Component& sender);
    void CurrencyEdit1Exit(ui::Component& sender);
    void b_bancoClick(ui::Component& sender);
    void Romaneio_FinalExit(ui::Component& sender);
};

extern TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros;
