#pragma once
// The component back end "Gerenciador e-Doc" of companies whose MENSAGEIRO is not "M": the same screen
// with its NF-e, CT-e and MDF-e operations done in-process by the fiscal components. Here, the least the
// factory and the voiding dialog need: the three components the factory configures and the number-range
// voiding, which answers what a test scripts (its own step replaces it).

#include <functional>

#include "edoc/manager/U_eDoc.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdNFe.h"

class TF_eDoc_Nativo : public TF_eDoc {
    Q_OBJECT
  public:
    explicit TF_eDoc_Nativo(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_eDoc_Nativo"); }

    edocs::TspdNFe spdNFe;
    edocs::TspdCTe spdCTe;
    edocs::TspdMDFe spdMDFe;

    // The component back end keeps the issuer it was given.
    void fncSetEmitenteCTe(double pEmitente) override { vEmitenteCTe = pEmitente; }
    double vEmitenteCTe = 0;

    // Voids a number range through the NF-e component; the authority's "102" accepts it.
    virtual TRetornoManager InutilizarNFe(const QString& ano, const QString& cnpj, const QString& justificativa,
                                          int numeroFinal, int numeroInicial, const QString& serie,
                                          const QString& modelo);
    // What InutilizarNFe answers (or raises) until the component back end is built.
    static std::function<TRetornoManager(const QString& ano, const QString& cnpj, const QString& justificativa,
                                         int numeroFinal, int numeroInicial, const QString& serie,
                                         const QString& modelo)>
        RespostaInutilizacao;
};
