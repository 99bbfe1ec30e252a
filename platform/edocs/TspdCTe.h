#pragma once
// The CT-e and MDF-e components as far as the electronic-document screens set them up: configured from
// "cteConfig.ini" or "mdfeConfig.ini" beside the host program, then given the issuer's CNPJ, state and
// certificate. They keep what they were given (a missing configuration file raises EspdNFe, as the NF-e
// component does); the operations of the component back end are added by the steps that use them.

#include <QString>

#include "platform/edocs/TspdNFe.h"

namespace edocs {

struct TDacteSettings {
    QString LogotipoEmitente;
};

struct TDamdfeSettings {
    QString LogotipoEmitente;
};

// What the CT-e and MDF-e components share of their set-up.
class TspdComponenteConfiguravel {
  public:
    TspdComponenteConfiguravel() = default;
    TspdComponenteConfiguravel(const TspdComponenteConfiguravel&) = delete;
    TspdComponenteConfiguravel& operator=(const TspdComponenteConfiguravel&) = delete;
    virtual ~TspdComponenteConfiguravel() = default;

    bool DiagnosticMode = true;
    bool AtualizarArquivoServidores = true;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    QString SenhaCertificado;

    // Reads the configuration; a missing file raises.
    void LoadConfig(const QString& arquivo);
    bool Configurado() const { return !arquivoConfig_.isEmpty(); }
    QString ArquivoConfig() const { return arquivoConfig_; }

  private:
    QString arquivoConfig_;
};

class TspdCTe : public TspdComponenteConfiguravel {
  public:
    TDacteSettings DacteSettings;
};

class TspdMDFe : public TspdComponenteConfiguravel {
  public:
    TDamdfeSettings DamdfeSettings;
};

}  // namespace edocs
