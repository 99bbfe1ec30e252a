#pragma once
// TF_CartaCorrecaoEletronicaComponente: the correction letters of one note through the NF-e component.
// For now it answers the register's count of letters only, as the service screen does.

#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"

class TF_CartaCorrecaoEletronicaComponente : public ui::Form, public IImplementsCCe {
    Q_OBJECT
  public:
    explicit TF_CartaCorrecaoEletronicaComponente(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_CartaCorrecaoEletronicaComponente"); }

    void gerenciarCCE(int id_nota_fiscal, std::int16_t& qtdeCCe) override;
    void enviarCCE(ui::Component*) override {}
    void enviarCCE(double, QString&, bool&) override {}
    void EnviarXMLCCeDestinatario(bool) override {}
    void SetParametroMensageiro(const QString&) override {}
};

// The component screen open for a note (none while the component's letters are not built).
extern TF_CartaCorrecaoEletronicaComponente* F_CartaCorrecaoEletronicaComponente;
