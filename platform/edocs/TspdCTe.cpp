#include "platform/edocs/TspdCTe.h"

#include <QFileInfo>

namespace edocs {

void TspdComponenteConfiguravel::LoadConfig(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile())
        throw EspdNFe(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(arquivo));
    arquivoConfig_ = arquivo;
}

}  // namespace edocs
