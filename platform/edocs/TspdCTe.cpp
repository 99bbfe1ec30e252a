#include "platform/edocs/TspdCTe.h"

namespace edocs {

QString TspdCTe::StatusDoServico() {
    return PedeStatus(QStringLiteral("StatusDoServico"));
}

QString TspdMDFe::StatusDoServicoMDFe() {
    return PedeStatus(QStringLiteral("StatusDoServicoMDFe"));
}

}  // namespace edocs
