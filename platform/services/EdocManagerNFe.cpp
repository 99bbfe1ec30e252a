// The NF-e the document-manager stand-in issues with the company's certificate: the same fiscal
// component the component back end uses converts the note's TX2 into the layout 4.00, signs it and
// validates it, so that both back ends store the same note.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/edocs/EventoNFe.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/EdocManagerTexto.h"
#include "platform/rtl/Relogio.h"

namespace services {

namespace {

}  // namespace

void EdocManagerServer::SetCertificadoNFe(const QString& arquivoPkcs12, const QString& senha,
                                          const QString& pastaEsquemas) {
    AdicionaCertificadoNFe(QString(), arquivoPkcs12, senha, pastaEsquemas);
}

void EdocManagerServer::AdicionaCertificadoNFe(const QString& cnpj, const QString& arquivoPkcs12,
                                               const QString& senha, const QString& pastaEsquemas) {
    std::lock_guard lock(mutex_);
    certificadosNFe_[cnpj] = CertificadoNFe{arquivoPkcs12, senha, pastaEsquemas};
}

void EdocManagerServer::AdicionaCertificadosDemo(const QString& pasta,
                                                 const std::vector<std::pair<QString, QString>>& empresas,
                                                 const QString& pastaEsquemas) {
    const QDir dir(pasta);
    if (!dir.mkpath(QStringLiteral(".")))
        throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta dos certificados: ") + pasta);
    for (const auto& [cnpj, razao] : empresas) {
        QFile arquivoSenha(dir.filePath(cnpj + QStringLiteral(".senha")));
        QString senha;
        if (arquivoSenha.open(QIODevice::ReadOnly)) senha = QString::fromUtf8(arquivoSenha.readAll()).trimmed();
        arquivoSenha.close();
        if (senha.isEmpty()) {
            for (int i = 0; i < 4; ++i)
                senha += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
            // Created empty and closed to its owner before the password goes in.
            if (!arquivoSenha.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                !arquivoSenha.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
                arquivoSenha.write(senha.toUtf8()) < 0 || !arquivoSenha.flush())
                throw rtl::Exception(QStringLiteral("Não foi possível gravar a senha do certificado em ") +
                                     arquivoSenha.fileName());
            arquivoSenha.close();
        }
        // The certificate as ICP-Brasil names it: "NAME:CNPJ".
        // Kept from the last start while it opens and stays valid for another day: the notes signed with
        // it before still verify against the same certificate.
        const QString certificado = dir.filePath(cnpj + QStringLiteral(".pfx"));
        edocs::MantemCertificadoPkcs12(certificado, senha, rtl::AgoraLocal().addYears(1),
                                       razao.left(40) + QLatin1Char(':') + cnpj, rtl::AgoraLocal().addDays(1));
        AdicionaCertificadoNFe(cnpj, certificado, senha, pastaEsquemas);
    }
}

void EdocManagerServer::SetAutoridadeNFe(const QString& configuracao) {
    std::lock_guard lock(mutex_);
    autoridadeNFe_ = configuracao;
}

void EdocManagerServer::SetPastaImpressao(const QString& pasta) {
    std::lock_guard lock(mutex_);
    pastaImpressao_ = pasta;
    pastaImpressaoDefinida_ = true;
}

namespace {

using edocmanager::DataConsulta;
using edocmanager::Entre;
using edocmanager::UfDoCodigo;

}  // namespace

// Called with the mutex held: the component configured for the authority, the batch of the one signed
// note sent and its receipt consulted once.
void EdocManagerServer::TransmiteAutoridade(edocs::TspdNFe& componente, const QString& assinado, const QString& chave,
                                            Documento& d) const {
    QTemporaryDir pasta;
    if (!pasta.isValid()) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta de transmissão."));
    {
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(autoridadeNFe_.toUtf8()) < 0)
            throw rtl::Exception(QStringLiteral("Não foi possível gravar a configuração de transmissão."));
    }
    const QString caminho = componente.CaminhoCertificado, senha = componente.SenhaCertificado;
    const QString esquemas = componente.DiretorioEsquemas;
    componente.LoadConfig(pasta.filePath(QStringLiteral("nfeConfig.ini")));
    componente.CaminhoCertificado = caminho;
    componente.SenhaCertificado = senha;
    componente.DiretorioEsquemas = esquemas;
    componente.CNPJ = chave.mid(6, 14);
    componente.UF = UfDoCodigo(chave.left(2));
    QDir(pasta.path()).mkpath(QStringLiteral("xml"));
    componente.DiretorioXmlDestinatario = pasta.filePath(QStringLiteral("xml")) + QLatin1Char('/');
    const auto resultado = [&](const QString& situacao, const QString& cstat, const QString& motivo) {
        QString m = motivo;
        m.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral("; "));
        m.replace(delimitador_, QStringLiteral(" "));
        d.campos["situacao"] = situacao;
        d.campos["cstat"] = cstat;
        d.campos["xmotivo"] = m;
        for (const char* campo : {"nprotenvio", "dtautorizacao", "xml", "xmldestinatario", "xmlcteautorizado"})
            d.campos.erase(QString::fromLatin1(campo));
    };
    QString envio;
    try {
        envio = componente.EnviarNF(QStringLiteral("1"), assinado);
    } catch (const edocs::EspdNFe& e) {
        // No answer from the authority: the note waits for a resolve.
        resultado(QStringLiteral("ENVIADA"), QStringLiteral("103"), e.Message());
        return;
    }
    if (Entre(envio, QStringLiteral("cStat")) != QLatin1String("103")) {
        resultado(QStringLiteral("REJEITADA"), Entre(envio, QStringLiteral("cStat")), Entre(envio, QStringLiteral("xMotivo")));
        return;
    }
    QString recibo;
    try {
        recibo = componente.ConsultarRecibo(Entre(envio, QStringLiteral("nRec")));
    } catch (const edocs::EspdNFe& e) {
        resultado(QStringLiteral("ENVIADA"), QStringLiteral("103"), e.Message());
        return;
    }
    const qsizetype inicio = recibo.indexOf(QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>"));
    if (inicio < 0) {
        resultado(QStringLiteral("ENVIADA"), Entre(recibo, QStringLiteral("cStat")), Entre(recibo, QStringLiteral("xMotivo")));
        return;
    }
    const qsizetype abre = recibo.lastIndexOf(QStringLiteral("<infProt"), inicio);
    const QString prot = recibo.mid(abre, recibo.indexOf(QStringLiteral("</infProt>"), inicio) - abre);
    const QString cstat = Entre(prot, QStringLiteral("cStat"));
    if (cstat != QLatin1String("100")) {
        const int codigo = cstat.toInt();
        const bool denegada = codigo == 110 || codigo == 301 || codigo == 302 || codigo == 303;
        resultado(denegada ? QStringLiteral("DENEGADA") : QStringLiteral("REJEITADA"), cstat,
                  Entre(prot, QStringLiteral("xMotivo")));
        return;
    }
    // The nfeProc the component wrote from the authority's protNFe.
    QFile proc(componente.DiretorioXmlDestinatario + chave + QStringLiteral("-nfe.xml"));
    if (!proc.open(QIODevice::ReadOnly)) {
        resultado(QStringLiteral("ENVIADA"), cstat, QStringLiteral("nfeProc não gravado pelo componente"));
        return;
    }
    const QString xml = QString::fromUtf8(proc.readAll());
    d.campos["situacao"] = QStringLiteral("AUTORIZADA");
    d.campos["cstat"] = cstat;
    d.campos["xmotivo"] = Entre(prot, QStringLiteral("xMotivo"));
    d.campos["nprotenvio"] = Entre(prot, QStringLiteral("nProt"));
    d.campos["dtautorizacao"] = DataConsulta(Entre(prot, QStringLiteral("dhRecbto")));
    d.campos["xml"] = xml;
    d.campos["xmldestinatario"] = QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>");
    d.campos["xmlcteautorizado"] = d.campos["xmldestinatario"];
}

void EdocManagerServer::SetCSCNFCe(const QString& idCsc, const QString& csc) {
    std::lock_guard lock(mutex_);
    idCscNFCe_ = idCsc;
    cscNFCe_ = csc;
}

// Called with the mutex held.
void EdocManagerServer::EmiteNFe(const QString& tx2Nota, const QString& protocolo, Documento& d) const {
    // The emitter's own certificate, else the one for every company.
    static const QRegularExpression emitente(QStringLiteral("^CNPJ_C02=([0-9]*)\\s*$"),
                                             QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QString cnpjEmitente = emitente.match(tx2Nota).captured(1);
    static const QRegularExpression cpfEmitente(QStringLiteral("^CPF_C02a=([0-9]+)\\s*$"),
                                                QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    if (cnpjEmitente.isEmpty() && !cpfEmitente.match(tx2Nota).hasMatch()) {
        // A note that names no issuer is refused as the layout refuses it, not as a certificate failure of
        // the whole batch.
        d.campos["situacao"] = QStringLiteral("REJEITADA");
        d.campos["cstat"] = QStringLiteral("225");
        d.campos["xmotivo"] = QStringLiteral("Rejeição: Falha no Schema XML da NFe: CNPJ ou CPF do emitente (CNPJ_C02, CPF_C02a) não informado");
        for (const char* campo : {"nprotenvio", "dtautorizacao", "xml", "xmldestinatario", "xmlcteautorizado"})
            d.campos.erase(QString::fromLatin1(campo));
        return;
    }
    auto certificado = certificadosNFe_.find(cnpjEmitente);
    if (certificado == certificadosNFe_.end()) certificado = certificadosNFe_.find(QString());
    if (certificado == certificadosNFe_.end())
        throw edocs::EspdNFe(QStringLiteral("Certificado digital não configurado para o CNPJ ") +
                             emitente.match(tx2Nota).captured(1));
    edocs::TspdNFe componente;
    componente.CaminhoCertificado = certificado->second.arquivo;
    componente.SenhaCertificado = certificado->second.senha;
    componente.DiretorioEsquemas = certificado->second.esquemas;
    // An NFC-e's QR code is made with the installation's CSC.
    componente.IdCSC = idCscNFCe_;
    componente.CSC = cscNFCe_;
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
    if (!autoridadeNFe_.isEmpty()) {
        TransmiteAutoridade(componente, assinado, chave, d);
        return;
    }
    const QString prot =
        QStringLiteral(
            "<protNFe versao=\"4.00\"><infProt><tpAmb>%1</tpAmb><verAplic>MANAGER-EDOC</verAplic><chNFe>%2</chNFe>"
            "<dhRecbto>%3</dhRecbto><nProt>%4</nProt><digVal>%5</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
            .arg(tpAmb.match(nota).captured(1), chave, AgoraNaUF(chave), protocolo, digest.match(nota).captured(1));
    // The nfeProc as the component back end writes it.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                       "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                        nota + prot + QStringLiteral("</nfeProc>");
    d.campos["xml"] = xml;
    d.campos["xmldestinatario"] = QStringLiteral("<![CDATA[") + xml + QStringLiteral("]]>");
    d.campos["xmlcteautorizado"] = d.campos["xmldestinatario"];
}

}  // namespace services
