#pragma once
// TF_Titulo_Pagar_DataPagamento ("Informe a data"): the payment receipts of the payables list. The list
// fills selection 0 of VELDA.CLAUSULA_IN with the chosen titles, reopens the company queries, asks the
// payment date here for the layouts that print one day's payments, and prints one of the reports.

#include "core/C_Global_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"

namespace ui {
class DateEdit;
class Button;
}  // namespace ui

class TF_Titulo_Pagar_DataPagamento : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_DataPagamento(ui::Component* owner);
    ~TF_Titulo_Pagar_DataPagamento() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_DataPagamento"); }

    // "S": the receipts list what was liquidated; "N" on creation.
    QString v_lista_valor_liquidado = QStringLiteral("N");

    ui::DateEdit* data_pagamento;
    ui::Button* B_OK;
    ui::Button* B_Cancelar;

    data::Query Q_Empresa_Report;
    data::Query Q_Firma;
    // The receipt rows of the titles of selection 0, by supplier; the date binds only from 1970 to ten
    // years ahead (Null otherwise).
    data::Query Q_Recibo;
    data::Query Q_Pagamento;
    data::Query Q_Recibo_layoutA;

    report::Report ppReport1;
    report::Report ppReport2;
    report::Report ppReport3;
    report::Report ppReport4;
    report::Report ppReport5;
    report::Report ppRLayout_F;

    // The layouts "LAYOUT_C" and "LAYOUT_D" print only the titles paid on the chosen date.
    QString Layout;

    void AbreRecibo();
    void B_OKClick(ui::Component& sender);

  private:
    void MontaRelatorio(report::Report& r, const QString& titulo, data::Query& dados);
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;
