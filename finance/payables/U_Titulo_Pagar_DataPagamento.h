#pragma once
// TF_Titulo_Pagar_DataPagamento ("Informe a data"): the payment date dialog and the payment receipts of
// the payables list. The list fills selection 0 of VELDA.CLAUSULA_IN with the chosen titles, opens the
// company queries, asks the payment date here for the layouts that print one day's payments, and
// previews or prints one of the six receipt layouts.

#include "core/C_Filter.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/Extenso.h"

namespace ui {
class DateEdit;
class Button;
class Label;
}  // namespace ui

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_DataPagamento(ui::Component* owner);
    ~TF_Titulo_Pagar_DataPagamento() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_DataPagamento"); }

    // "N" on creation: every payment of the selected titles counts.
    QString v_lista_valor_liquidado = QStringLiteral("N");
    // The amount of the receipt being printed in the layouts of one day's payments (C and D).
    double v_valor_titulo = 0;

    ui::Label* Label1;
    ui::DateEdit* data_pagamento;
    rtl::TExtenso Extenso1;

    data::Query Q_Empresa_Report;
    data::Query Q_Firma;
    // One row per payee, company and settlement state of the selected titles.
    data::Query Q_Recibo;
    // The payments of one payee on one date.
    data::Query Q_HistoricoPagamento;
    // The payment lines of one payee, and their sum.
    data::Query Q_FormaPagamento;
    data::Query Q_Pagamento;
    // One row per selected title (layout A).
    data::Query Q_Recibo_layoutA;

    report::Report ppReport1;    // LAYOUT_B
    report::Report ppReport2;    // LAYOUT_C
    report::Report ppReport3;    // LAYOUT_D
    report::Report ppReport4;    // layout A
    report::Report ppReport5;    // LAYOUT_E
    report::Report ppRLayout_F;  // LAYOUT_F

    // The configured layout (IMPRIME_RECIBO_PAGAR), read by the list before the receipts open.
    QString Layout;

    // Re-opens the receipt rows for the dialog's date.
    void AbreRecibo();
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;

    // "(" + the amount in words + ")".
    QString PorExtenso(double valor);

  private:
    void Q_ReciboBeforeOpen();
    void Q_FormaPagamentoBeforeOpen();
    void AbrePagamento();
    void CarregaLogotipo(report::Report& r);
    // The payments of the receipt row's payee on the dialog's date: heading, amount, descriptions and
    // observations of layouts C and D.
    void PagamentosDaData(bool todasDescricoes, bool observacoes);
    void MontaRecibo(report::Report& r, const QString& leiaute);
    void MontaLayoutF();
    void MontaLayoutA();

    QImage logotipo_;
    bool logotipoLido_ = false;
    // Per receipt of layouts B to F: the heading, amount and words, the closing sentence, the memos.
    QString cabecalho_;
    QString fechamento_;
    double valorPago_ = 0;
    QString extenso_;
    QStringList descricoes_;
    QStringList numerosObs_;
    QStringList observacoes_;
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;
