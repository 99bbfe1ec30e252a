#pragma once
// TF_Relatorio_Solicitacao_Cheque: the cheque request of the payables list, one line per title of its
// Q_Relatorio (the list sets the statement), printed with Imprime.

#include <QString>

#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Component.h"

class TF_Relatorio_Solicitacao_Cheque : public ui::Component {
    Q_OBJECT
  public:
    explicit TF_Relatorio_Solicitacao_Cheque(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Relatorio_Solicitacao_Cheque"); }

    data::Query Q_Relatorio;
    report::Report QuickRep1;

    // Opens Q_Relatorio and prints it on the printer chosen (empty: the default one).
    void Imprime(const QString& impressora);
};
