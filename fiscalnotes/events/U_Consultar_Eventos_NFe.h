#pragma once
// TF_Consultar_Eventos_NFe ("Consultar Eventos NF-e"): the events of one NF-e. For now it records the
// note it was asked for; the event list and the fetching are not built yet.

#include <vector>

#include "platform/ui/Form.h"

// The notes ConsultaEventosNFe was called with since the last clearing (tests clear it).
std::vector<double>& ChamadasConsultaEventosNFe();

class TF_Consultar_Eventos_NFe : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Consultar_Eventos_NFe(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Consultar_Eventos_NFe"); }

    void ConsultaEventosNFe(double id_nota_fiscal);
};
