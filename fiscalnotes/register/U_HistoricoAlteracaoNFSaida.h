#pragma once
// TF_HistoricoAlteracaoNFSaida ("Histórico de alterações Efetuadas..."): the changes recorded for one
// outgoing note, opened from the fiscal-notes browse.

#include "core/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}

class TF_HistoricoAlteracaoNFSaida : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_HistoricoAlteracaoNFSaida(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_HistoricoAlteracaoNFSaida"); }

    // The note's SEQUENCIAL_NOTA_SAIDA.
    double SequencialNota = 0;

    data::Query Q_Historico;
    data::DataSource DS_Historico;
    ui::DBGrid* DBGrid1;

    void FormShow(ui::Component& sender) override;
};
