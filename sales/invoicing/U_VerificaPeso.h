#pragma once
// TF_VerificaPeso ("Verificação de Pesos"): the truck-scale weighing of the loading list being invoiced
// against what every loading list of that weighing shipped, read from the invoicing screen's weighing
// datasets. OK lets the invoicing go on; "Liberar Divergência" lets an authorised user release the
// divergence with a justification.

#include <memory>

#include "core/C_Single_Form5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class DataSource;
}

class TF_VerificaPeso : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_VerificaPeso(ui::Component* owner);
    ~TF_VerificaPeso() override;
    QString ClassName() const override { return QStringLiteral("TF_VerificaPeso"); }

    ui::SpeedButton* btnLiberarDivergencia;
    ui::GroupBox* gbPesagem;
    ui::GroupBox* gbRomaneio;
    ui::GroupBox* gbRomaneios;
    ui::GroupBox* gbDiferenca;
    ui::Label* lblTituloDiferenca;
    ui::Label* lblDiferenca;
    ui::GroupBox* gbDiferencaLocal;
    ui::Label* lblDiferencaCaixaria;
    ui::Label* lblDiferencaTendal;
    ui::Label* lblDiferencaTotal;

    // The difference shown (weighed net weight - shipped gross weight), kept for the release.
    double Diferenca = 0;

    void FormShow(ui::Component& sender) override;
    void btnLiberarDivergenciaClick(ui::Component& sender);

  private:
    ui::DBText* Valor(ui::GroupBox* caixa, const QString& nome, const QString& titulo,
                      data::DataSource* fonte, const QString& campo, int linha, int coluna,
                      int largura = 100);
    std::unique_ptr<data::DataSource> ds_pesagem_, ds_peso_romaneios_;
};

extern TF_VerificaPeso* F_VerificaPeso;
