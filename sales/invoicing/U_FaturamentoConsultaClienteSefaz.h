#pragma once
// "Consulta Cliente Sefaz" before invoicing: the customers and remittance customers of the orders of a
// loading list and of the lists it is master of; the order's customer situation goes to
// SITUACAO_SEFAZ_FATURAMENTO.

#include "sales/invoicing/U_ConsultaClienteSefaz.h"

class TF_FaturamentoConsultaClienteSefaz : public TF_ConsultaClienteSefaz {
    Q_OBJECT
  public:
    explicit TF_FaturamentoConsultaClienteSefaz(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_FaturamentoConsultaClienteSefaz"); }

  protected:
    QString SqlClientes() const override;
    QString ColunaSituacaoCliente() const override { return QStringLiteral("SITUACAO_SEFAZ_FATURAMENTO"); }
    QString LinhaPessoaFisica() const override { return QStringLiteral(" HABILITADO      |     NAO    |"); }
};
