#pragma once
// "Inutilização": voids a range of never-issued NF-e (kind 0) or NFS-e (any other kind) numbers of a
// series at the authority. Until the voiding itself is built this is its shell: the manager screen
// creates it, tells it the kind and shows it modal.

#include "core/C_DetailGrid5.h"

class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Inutilizacao_eDoc(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Inutilizacao_eDoc"); }

    // 0 NF-e, any other value NFS-e; set before the dialog is shown.
    void setarTipoInutilizacao(double tipo) { nota_servico_eletronica = tipo; }
    double tipoInutilizacao() const { return nota_servico_eletronica; }

  private:
    double nota_servico_eletronica = 0;
};
