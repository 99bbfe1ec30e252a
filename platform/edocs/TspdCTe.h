#pragma once
// The CT-e and MDF-e components as far as the electronic-document screens set them up: configured from
// "cteConfig.ini" or "mdfeConfig.ini" beside the host program, then given the issuer's CNPJ, state and
// certificate (TspdComponente.h); the operations of the component back end are added by the steps that
// use them.

#include <QString>

#include "platform/edocs/TspdNFe.h"

namespace edocs {

struct TDacteSettings {
    QString LogotipoEmitente;
};

struct TDamdfeSettings {
    QString LogotipoEmitente;
};

class TspdCTe : public TspdComponenteConfiguravel {
  public:
    TDacteSettings DacteSettings;
    // The service status of the authority for the mode set: the reply XML unchanged.
    QString StatusDoServico();
    // The cancellation event of an authorised CT-e (aDataHoraEvento with its zone); the authority's
    // reply XML unchanged.
    QString CancelarCTEvento(const QString& aChaveCTe, const QString& aNumProtocolo,
                             const QString& aJustificativa, const QString& aDataHoraEvento,
                             const QString& aSequenciaEvento);

  protected:
    QString TipoDocumento() const override { return QStringLiteral("cte"); }
};

class TspdMDFe : public TspdComponenteConfiguravel {
  public:
    TDamdfeSettings DamdfeSettings;
    // The service status of the authority for the mode set (normal or contingency): the reply XML.
    QString StatusDoServicoMDFe();

  protected:
    QString TipoDocumento() const override { return QStringLiteral("mdfe"); }
};

}  // namespace edocs
