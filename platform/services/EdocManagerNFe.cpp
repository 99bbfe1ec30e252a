// The NF-e the document-manager stand-in issues with the company's certificate: the same fiscal
// component the component back end uses converts the note's TX2 into the layout 4.00, signs it and
// validates it, so that both back ends store the same note.

#include <QDateTime>
#include <QRegularExpression>

#include "platform/edocs/TspdNFe.h"
#include "platform/services/EdocManagerServer.h"

namespace services {

namespace {

// "2026-03-10T09:31:00-03:00": the authority's receipt time with the local offset.
QString AgoraComFuso() {
    const QDateTime agora = QDateTime::currentDateTime();
    const int minutos = agora.offsetFromUtc() / 60;
    return agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (minutos < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

void EdocManagerServer::SetCertificadoNFe(const QString& arquivoPkcs12, const QString& senha,
                                          const QString& pastaEsquemas) {
    std::lock_guard lock(mutex_);
    certificadoNFe_ = arquivoPkcs12;
    senhaNFe_ = senha;
    esquemasNFe_ = pastaEsquemas;
}

// Called with the mutex held.
void EdocManagerServer::EmiteNFe(const QString& tx2Nota, const QString& protocolo, Documento& d) const {
    edocs::TspdNFe componente;
    componente.CaminhoCertificado = certificadoNFe_;
    componente.SenhaCertificado = senhaNFe_;
    componente.DiretorioEsquemas = esquemasNFe_;
    const auto recusa = [&](const QString& mensagens) {
        // The manager's own line carries no delimiter and no line break inside a field.
        QString motivo = QStringLiteral("Rejeição: Falha no Schema XML da NFe: ") + mensagens;
        motivo.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral("; "));
        motivo.replace(delimitador_, QStringLiteral(" "));
        d.campos["situacao"] = QStringLiteral("REJEITADA");
        d.campos["cstat"] = QStringLiteral("225");
        d.campos["xmotivo"] = motivo;
        for (const char* campo : {"nprotenvio", "dtautorizacao", "xml", "xmldestinatario", "xmlcteautorizado"})
            d.campos.erase(QString::fromLatin1(campo));
    };
    QString lote;
    try {
        lote = componente.ConverterLoteParaXml(tx2Nota, edocs::TspdNFe::lkTXTDataSet, QStringLiteral("pl_009"));
    } catch (const edocs::EspdNFe& e) {
        recusa(e.Message());
        return;
    }
    // A certificate that does not open, has expired or is of another company raises: the batch stops.
    const QString assinado = componente.AssinarNota(lote);
    static const QRegularExpression nfe(QStringLiteral("<NFe[ >].*</NFe>"), QRegularExpression::DotMatchesEverythingOption);
    const QString nota = nfe.match(assinado).captured(0);
    const QString erros = componente.ValidaEsquema(QStringLiteral("nfe_v4.00.xsd"), nota);
    if (!erros.isEmpty()) {
        recusa(erros);
        return;
    }
    static const QRegularExpression tpAmb(QStringLiteral("<tpAmb>([12])</tpAmb>"));
    static const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
    const QString chave = d.Campo(QStringLiteral("chave"));
    const QString prot =
        QStringLiteral(
            "<protNFe versao=\"4.00\"><infProt><tpAmb>%1</tpAmb><verAplic>MANAGER-EDOC</verAplic><chNFe>%2</chNFe>"
            "<dhRecbto>%3</dhRecbto><nProt>%4</nProt><digVal>%5</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
            .arg(tpAmb.match(nota).captured(1), chave, AgoraComFuso(), protocolo, digest.match(nota).captured(1));
    // The nfeProc as the component back end writes it.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                       "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                        nota + prot + QStringLiteral("</nfeProc>");
    d.campos["xml"] = xml;
    d.campos["xmldestinatario"] = QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>");
    d.campos["xmlcteautorizado"] = d.campos["xmldestinatario"];
}

}  // namespace services
