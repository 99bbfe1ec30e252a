#include "platform/edocs/TspdCTe.h"

namespace edocs {

QString TspdCTe::StatusDoServico() {
    return PedeStatus(QStringLiteral("StatusDoServico"));
}

QString TspdCTe::CancelarCTEvento(const QString& aChaveCTe, const QString& aNumProtocolo,
                                  const QString& aJustificativa, const QString& aDataHoraEvento,
                                  const QString& aSequenciaEvento) {
    Registra(QStringLiteral("CancelarCTEvento"),
             {aChaveCTe, aNumProtocolo, aJustificativa, aDataHoraEvento, aSequenciaEvento});
    const auto x = [](const QString& v) { return v.toHtmlEscaped(); };
    return ChamaSefaz(
        QStringLiteral("evento"),
        QStringLiteral(
            "<eventoCTe versao=\"4.00\"><infEvento Id=\"ID110111%1%2\"><cOrgao>%3</cOrgao>"
            "<tpAmb>%4</tpAmb><CNPJ>%5</CNPJ><chCTe>%1</chCTe><dhEvento>%6</dhEvento>"
            "<tpEvento>110111</tpEvento><nSeqEvento>%2</nSeqEvento><detEvento versaoEvento=\"4.00\">"
            "<evCancCTe><descEvento>Cancelamento</descEvento><nProt>%7</nProt><xJust>%8</xJust>"
            "</evCancCTe></detEvento></infEvento></eventoCTe>")
            .arg(x(aChaveCTe), x(aSequenciaEvento), x(UF))
            .arg(Ambiente == akProducao ? 1 : 2)
            .arg(x(CNPJ), x(aDataHoraEvento), x(aNumProtocolo), x(aJustificativa)));
}

QString TspdMDFe::StatusDoServicoMDFe() {
    return PedeStatus(QStringLiteral("StatusDoServicoMDFe"));
}

}  // namespace edocs
