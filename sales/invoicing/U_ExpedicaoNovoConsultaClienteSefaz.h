#pragma once
// "Consulta Cliente Sefaz" before shipping: only the list's own orders, customers whose entity is not
// marked to skip the check, and the orders that leave from this list's shipping place; the order's
// customer situation goes to SITUACAO_SEFAZ_EXPEDICAO.

#include "sales/invoicing/U_ConsultaClienteSefaz.h"

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_ConsultaClienteSefaz {
    Q_OBJECT
  public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_ExpedicaoNovoConsultaClienteSefaz"); }

  protected:
    QString SqlClientes() const override;
    QString ColunaSituacaoCliente() const override { return QStringLiteral("SITUACAO_SEFAZ_EXPEDICAO"); }
    QString LinhaPessoaFisica() const override { return QStringLiteral(" HABILITADO      |     NÃO    |"); }
};
