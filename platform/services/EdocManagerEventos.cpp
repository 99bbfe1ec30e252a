// The document-manager stand-in's NF-e events: the cancellation of an authorised note (through the tax
// authority when one is set, else registered by the manager itself) and the events it lists in its event
// view (TspdVWEventos), the cancellation and the correction letters.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/edocs/EventoNFe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/EdocManagerTexto.h"

namespace services {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

using edocmanager::DataConsulta;
using edocmanager::Entre;
using edocmanager::UfDoCodigo;

}  // namespace

// The fiscal component that transmits a note's events to the authority the notes went to, signing with
// the certificate of the key's issuer (its files in the folder given); none without an authority or a
// certificate. Called with the mutex held.
std::unique_ptr<edocs::TspdNFe> EdocManagerServer::ComponenteAutoridade(const QString& chave,
                                                                        QTemporaryDir& pasta) const {
    auto certificado = certificadosNFe_.find(chave.mid(6, 14));
    if (certificado == certificadosNFe_.end()) certificado = certificadosNFe_.find(QString());
    if (autoridadeNFe_.isEmpty() || certificado == certificadosNFe_.end()) return nullptr;
    if (!pasta.isValid())
        throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta de transmissão."));
    {
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(autoridadeNFe_.toUtf8()) < 0)
            throw rtl::Exception(QStringLiteral("Não foi possível gravar a configuração de transmissão."));
    }
    auto componente = std::make_unique<edocs::TspdNFe>();
    componente->LoadConfig(pasta.filePath(QStringLiteral("nfeConfig.ini")));
    componente->CaminhoCertificado = certificado->second.arquivo;
    componente->SenhaCertificado = certificado->second.senha;
    componente->DiretorioEsquemas = certificado->second.esquemas;
    componente->CNPJ = chave.mid(6, 14);
    componente->UF = UfDoCodigo(chave.left(2));
    QDir(pasta.path()).mkpath(QStringLiteral("xml"));
    componente->DiretorioXmlDestinatario = pasta.filePath(QStringLiteral("xml")) + QLatin1Char('/');
    return componente;
}

// Called with the mutex held.
void EdocManagerServer::RegistraEvento(const QString& tipo, const QString& chave, const QString& tipoEvento,
                                       const QString& protocolo, const QString& dhRegEvento, const QString& motivo,
                                       const QString& xml) {
    Documento evento;
    evento.campos = {{QStringLiteral("chavenota"), chave},
                     {QStringLiteral("handle"), QString::number(++handlesEventos_)},
                     {QStringLiteral("datahoraevento"), dhRegEvento.left(10) + QLatin1Char(' ') + dhRegEvento.mid(11, 8)},
                     {QStringLiteral("tipo"), tipoEvento},
                     {QStringLiteral("protocolo"), protocolo},
                     {QStringLiteral("situacao"), QStringLiteral("135")},
                     {QStringLiteral("motivo"), motivo},
                     {QStringLiteral("xmldestinatario"), QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>")}};
    documentos_[tipo + QStringLiteral("-eventos")].push_back(evento);
}

// Called with the mutex held.
QString EdocManagerServer::RespostaCancelamentoNFe(const QString& tipo, const HttpExchange& exchange) {
    const QString chave = Q(exchange.FormField("ChaveNota"));
    Documento* d = DocumentoAtivo(tipo, chave);
    if (!d) return NaoEncontrado(chave);
    const auto recusa = [this](const QString& cstat, QString motivo) {
        motivo.replace(delimitador_, QStringLiteral(" "));
        return Linha({QString(), cstat, motivo});
    };
    if (d->Campo(QStringLiteral("situacao")) == QLatin1String("CANCELADA"))
        return recusa(QStringLiteral("218"), QStringLiteral("Rejeição: NF-e já está cancelada na base de dados da SEFAZ"));
    if (d->Campo(QStringLiteral("situacao")) != QLatin1String("AUTORIZADA"))
        return recusa(QStringLiteral("217"), QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"));
    const QString justificativa = Q(exchange.FormField("Justificativa"));
    const QString motivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    // The event's moment: now on the clock of the issuer's state (the key's), in its offset.
    const QString fuso = rtl::FusoDaUF(UfDoCodigo(chave.left(2)));
    const QString agora = rtl::DataHoraNoFuso(fuso);
    QString protocolo, dhRegEvento, xml;
    QTemporaryDir pasta;
    if (auto componente = ComponenteAutoridade(chave, pasta)) {
        QString resposta;
        try {
            resposta = componente->CancelarNFeEvento(chave, d->Campo(QStringLiteral("nprotenvio")),
                                                     justificativa, agora, 1, fuso, QStringLiteral("1"));
        } catch (const std::exception& e) {
            QString texto = QString::fromUtf8(e.what());
            texto.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral("; "));
            texto.replace(delimitador_, QStringLiteral(" "));
            return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManCancelamentoException"), texto});
        }
        const qsizetype inicio = resposta.indexOf(QLatin1String("<retEvento"));
        const QString ret = inicio < 0 ? QString() : resposta.mid(inicio);
        const QString cstat = Entre(ret, QStringLiteral("cStat"));
        if (cstat != QLatin1String("135") && cstat != QLatin1String("155"))
            return recusa(cstat.isEmpty() ? Entre(resposta, QStringLiteral("cStat")) : cstat,
                          cstat.isEmpty() ? Entre(resposta, QStringLiteral("xMotivo")) : Entre(ret, QStringLiteral("xMotivo")));
        protocolo = Entre(ret, QStringLiteral("nProt"));
        dhRegEvento = Entre(ret, QStringLiteral("dhRegEvento"));
        QFile proc(componente->DiretorioXmlDestinatario + chave + QStringLiteral("-caneve.xml"));
        if (proc.open(QIODevice::ReadOnly)) xml = QString::fromUtf8(proc.readAll());
    } else {
        // Without the authority the manager registers the event itself and keeps its own copy, unsigned.
        protocolo = Protocolo("135");
        dhRegEvento = agora + fuso;
        edocs::EventoNFe e;
        e.tpEvento = QStringLiteral("110111");
        e.chave = chave;
        e.cOrgao = chave.left(2);
        e.tpAmb = QStringLiteral("2");
        e.cnpj = chave.mid(6, 14);
        e.dhEvento = dhRegEvento;
        e.detalhe = QStringLiteral("<descEvento>Cancelamento</descEvento><nProt>%1</nProt><xJust>%2</xJust>")
                        .arg(d->Campo(QStringLiteral("nprotenvio")).toHtmlEscaped(), justificativa.toHtmlEscaped());
        xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
                             "xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1<retEvento versao=\"1.00\"><infEvento>"
                             "<tpAmb>2</tpAmb><verAplic>MANAGER-EDOC</verAplic><cOrgao>%2</cOrgao><cStat>135</cStat>"
                             "<xMotivo>%3</xMotivo><chNFe>%4</chNFe><tpEvento>110111</tpEvento>"
                             "<xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento>"
                             "<dhRegEvento>%5</dhRegEvento><nProt>%6</nProt></infEvento></retEvento></procEventoNFe>")
                  .arg(edocs::XmlEventoNFe(e), e.cOrgao, motivo, chave, dhRegEvento, protocolo);
    }
    d->campos["situacao"] = QStringLiteral("CANCELADA");
    d->campos["cstat"] = QStringLiteral("135");
    d->campos["xmotivo"] = motivo;
    d->campos["nprotcanc"] = protocolo;
    d->campos["dtcancelamento"] = DataConsulta(dhRegEvento);
    // A document given with its cancellation XML (a test's script, even an empty one) keeps it.
    if (!d->campos.count(QStringLiteral("xmlcancdestinatario")))
        d->campos["xmlcancdestinatario"] = QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>");
    RegistraEvento(tipo, chave, QStringLiteral("Cancelamento"), protocolo, dhRegEvento, motivo, xml);
    return Linha({protocolo, QStringLiteral("135"), motivo});
}

// Called with the mutex held.
QString EdocManagerServer::RespostaCartaCorrecaoNFe(const HttpExchange& exchange) {
    const QString chave = Q(exchange.FormField("chavenota"));
    QTemporaryDir pasta;
    auto componente = ComponenteAutoridade(chave, pasta);
    if (!componente) {
        // Without the authority the manager registers the letter itself (its own copy, unsigned).
        // The answer ends with the registration moment, as after the authority's.
        const QString protocolo = Protocolo("135");
        const QString motivo = QStringLiteral("Evento registrado e vinculado a NF-e");
        return Linha(
            {QStringLiteral("AUTORIZADA"), protocolo, motivo, RegistraCartaCorrecao(exchange, protocolo)});
    }
    // The letter as the component builds, signs and sends it; the authority's refusal in the layout of a
    // refused send ("REJEITADA", a field the screens skip, the authority's code, its reason).
    const auto recusa = [this](const QString& cstat, QString motivo) {
        motivo.replace(delimitador_, QStringLiteral(" "));
        return Linha({QStringLiteral("REJEITADA"), QString(), cstat, motivo});
    };
    QString resposta;
    try {
        resposta =
            componente->EnviarCCe(chave, Q(exchange.FormField("correcao")), Q(exchange.FormField("dhEvento")),
                                  Q(exchange.FormField("orgao")), QStringLiteral("0"),
                                  Q(exchange.FormField("SeqEvento")).toInt(), Q(exchange.FormField("fuso")));
    } catch (const std::exception& e) {
        QString texto = QString::fromUtf8(e.what());
        texto.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral("; "));
        texto.replace(delimitador_, QStringLiteral(" "));
        return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManCCeException"), texto});
    }
    const qsizetype inicio = resposta.indexOf(QLatin1String("<retEvento"));
    const QString ret = inicio < 0 ? QString() : resposta.mid(inicio);
    const QString cstat = Entre(ret, QStringLiteral("cStat"));
    if (cstat != QLatin1String("135"))
        return recusa(cstat.isEmpty() ? Entre(resposta, QStringLiteral("cStat")) : cstat,
                      cstat.isEmpty() ? Entre(resposta, QStringLiteral("xMotivo"))
                                      : Entre(ret, QStringLiteral("xMotivo")));
    const QString protocolo = Entre(ret, QStringLiteral("nProt"));
    const QString motivo = Entre(ret, QStringLiteral("xMotivo"));
    QString xml;
    QFile proc(componente->DiretorioXmlDestinatario + chave + QStringLiteral("-cce.xml"));
    if (proc.open(QIODevice::ReadOnly)) xml = QString::fromUtf8(proc.readAll());
    cartasRegistradas_[chave] = xml;
    RegistraEvento(QStringLiteral("nfe"), chave, QStringLiteral("Carta de Correção"), protocolo,
                   Entre(ret, QStringLiteral("dhRegEvento")), motivo, xml);
    return Linha(
        {QStringLiteral("AUTORIZADA"), protocolo, motivo, Entre(ret, QStringLiteral("dhRegEvento"))});
}

}  // namespace services
