// The prints the document-manager stand-in links from `imprime?...&url=1`: the DANFE NFC-e of a coupon's
// authorised XML and the correction letter's print of the letter it registered, both drawn by the
// fiscal component's layouts from the XML the manager keeps.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/edocs/DanfeNFCe.h"
#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/EventoNFe.h"
#include "platform/edocs/ImpressaoEventoNFe.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/report/Document.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/EdocManagerTexto.h"

#include <QTemporaryFile>

namespace services {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString SemCData(QString xml) {
    xml = xml.trimmed();
    if (xml.startsWith(QLatin1String("<![CDATA[")) && xml.endsWith(QLatin1String("]]>"))) xml = xml.mid(9, xml.size() - 12);
    return xml;
}

QByteArray Pdf(const report::Document& documento) {
    QTemporaryFile arquivo;
    if (!arquivo.open()) throw rtl::Exception(QStringLiteral("Não foi possível gerar o PDF."));
    arquivo.close();
    documento.WritePdf(arquivo.fileName());
    arquivo.open();
    return arquivo.readAll();
}

}  // namespace

QString EdocManagerServer::XmlCartaRegistrada(const QString& chave, int sequencia, const QString& dhEvento,
                                              const QString& orgao, const QString& correcao, const QString& protocolo,
                                              const QString& dhRegEvento) {
    edocs::EventoNFe e;
    e.tpEvento = QStringLiteral("110110");
    e.chave = chave;
    e.cOrgao = edocs::CodigoUfIbge(orgao).isEmpty() ? orgao : edocs::CodigoUfIbge(orgao);
    e.tpAmb = QStringLiteral("2");
    e.cnpj = chave.mid(6, 14);
    e.dhEvento = dhEvento;
    e.nSeqEvento = sequencia;
    QString condicoes;
    try {
        condicoes = edocs::CondicaoUsoCCe(edocs::EsquemaNFe::PastaPadrao());
    } catch (const std::exception&) {
        // Without the schemas the letter keeps its correction; the print shows no conditions.
    }
    e.detalhe = QStringLiteral("<descEvento>Carta de Correção</descEvento><xCorrecao>%1</xCorrecao><xCondUso>%2</xCondUso>")
                    .arg(correcao.toHtmlEscaped(), condicoes.toHtmlEscaped());
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
                          "xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1<retEvento versao=\"1.00\"><infEvento>"
                          "<tpAmb>2</tpAmb><verAplic>MANAGER-EDOC</verAplic><cOrgao>%2</cOrgao><cStat>135</cStat>"
                          "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%3</chNFe><tpEvento>110110"
                          "</tpEvento><xEvento>Carta de Correção registrada</xEvento><nSeqEvento>%4</nSeqEvento>"
                          "<dhRegEvento>%5</dhRegEvento><nProt>%6</nProt></infEvento></retEvento></procEventoNFe>")
        .arg(edocs::XmlEventoNFe(e), e.cOrgao.toHtmlEscaped(), chave.toHtmlEscaped(), QString::number(sequencia),
             dhRegEvento.toHtmlEscaped(), protocolo.toHtmlEscaped());
}

// Called with the mutex held.
QString EdocManagerServer::RegistraCartaCorrecao(const HttpExchange& exchange, const QString& protocolo) {
    const QString chave = Q(exchange.FormField("chavenota"));
    const QString fuso = Q(exchange.FormField("fuso"));
    // Registered now, on the clock of the issuer's state (the offset the letter names, else its key's).
    const QString agora =
        rtl::DataHoraComFuso(fuso.isEmpty() ? rtl::FusoDaUF(edocmanager::UfDoCodigo(chave.left(2))) : fuso);
    cartasRegistradas_[chave] =
        XmlCartaRegistrada(chave, Q(exchange.FormField("SeqEvento")).toInt(), Q(exchange.FormField("dhEvento")) + fuso,
                           Q(exchange.FormField("orgao")), Q(exchange.FormField("correcao")), protocolo, agora);
    // The letter is one of the note's events the event view lists.
    RegistraEvento(QStringLiteral("nfe"), chave, QStringLiteral("Carta de Correção"), protocolo, agora,
                   QStringLiteral("Evento registrado e vinculado a NF-e"), cartasRegistradas_[chave]);
    return agora;
}

// Called with the mutex held.
QString EdocManagerServer::ImprimeNaImpressora(const QString& chave, bool carta) {
    const Documento* d = DocumentoAtivo(QStringLiteral("nfe"), chave);
    // A letter printed where no folder stands for the printer is taken as a printer takes it.
    if (carta && (pastaImpressaoDefinida_ ? pastaImpressao_ : qEnvironmentVariable("CORVANA_PRINT_DIR")).isEmpty())
        return QStringLiteral("Impressão enviada para a impressora");
    if (!d && !carta) return NaoEncontrado(chave);
    const auto falha = [this](const QString& mensagem) {
        return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManImpressaoException"),
                      QString(mensagem).replace(delimitador_, QStringLiteral(" "))});
    };
    QByteArray pdf;
    try {
        if (carta) {
            // The newest letter the manager registered for the note, as its print link serves it.
            const auto registrada = cartasRegistradas_.find(chave);
            if (registrada == cartasRegistradas_.end())
                return falha(QStringLiteral("Nenhuma carta de correção registrada para a NF-e ") + chave);
            pdf = Pdf(edocs::DocumentoEventoNFe(registrada->second));
        } else {
            pdf = DanfeDoDocumento(*d);
        }
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
    const QString pasta = pastaImpressaoDefinida_ ? pastaImpressao_ : qEnvironmentVariable("CORVANA_PRINT_DIR");
    // No folder: the printer is not watched here, the print is taken as a printer takes it.
    if (pasta.isEmpty()) return QStringLiteral("Impressão enviada para a impressora");
    if (!QDir().mkpath(pasta)) return falha(QStringLiteral("Impressora indisponível: ") + pasta);
    // Only the key's digits name the file: the key is outside input.
    QString digitos;
    for (const QChar c : chave)
        if (c.isDigit()) digitos += c;
    const QString base = (carta ? QStringLiteral("CCe_") : QStringLiteral("DANFE_")) + digitos;
    QString caminho = QDir(pasta).filePath(base + QStringLiteral(".pdf"));
    for (int i = 2; QFileInfo::exists(caminho); ++i) caminho = QDir(pasta).filePath(base + QStringLiteral("-%1.pdf").arg(i));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::NewOnly) || arquivo.write(pdf) != pdf.size() || !arquivo.flush()) {
        arquivo.remove();
        return falha(QStringLiteral("Não foi possível imprimir em ") + caminho);
    }
    return QStringLiteral("Impressão enviada para a impressora");
}

// Called with the mutex held.
QString EdocManagerServer::ImprimeDamdfeNaImpressora(const QString& chave) {
    const auto falha = [this](const QString& mensagem) {
        return Linha({QStringLiteral("EXCEPTION"), QStringLiteral("EspdManImpressaoException"),
                      QString(mensagem).replace(delimitador_, QStringLiteral(" "))});
    };
    const Documento* d = DocumentoAtivo(QStringLiteral("mdfe"), chave);
    if (!d) return NaoEncontrado(chave);
    const QString xml = d->Campo(QStringLiteral("xml"));
    if (xml.trimmed().isEmpty()) return falha(QStringLiteral("XML do MDF-e não encontrado: ") + chave);
    const QString pasta = pastaImpressaoDefinida_ ? pastaImpressao_ : qEnvironmentVariable("CORVANA_PRINT_DIR");
    // No folder: the printer is not watched here, the print is taken as a printer takes it.
    if (pasta.isEmpty()) return QStringLiteral("Impressão enviada para a impressora");
    if (!QDir().mkpath(pasta)) return falha(QStringLiteral("Impressora indisponível: ") + pasta);
    // Only the key's digits name the file: the key is outside input.
    QString digitos;
    for (const QChar c : chave)
        if (c.isDigit()) digitos += c;
    const QString base = QStringLiteral("DAMDFE_") + digitos;
    QString caminho = QDir(pasta).filePath(base + QStringLiteral(".pdf"));
    for (int i = 2; QFileInfo::exists(caminho); ++i) caminho = QDir(pasta).filePath(base + QStringLiteral("-%1.pdf").arg(i));
    // The DAMDFE the component draws from the mdfeProc kept: the key as its bar code, the number, the
    // protocol and what the XML carries of the manifest.
    try {
        edocs::DocumentoDamdfe(xml).WritePdf(caminho);
    } catch (const std::exception& e) {
        QFile::remove(caminho);
        return falha(QString::fromUtf8(e.what()));
    }
    if (!QFileInfo(caminho).isFile() || QFileInfo(caminho).size() == 0) {
        QFile::remove(caminho);
        return falha(QStringLiteral("Não foi possível imprimir em ") + caminho);
    }
    return QStringLiteral("Impressão enviada para a impressora");
}

// Called with the mutex held.
bool EdocManagerServer::AtendePdf(HttpExchange& exchange, const QString& caminho) {
    static const QRegularExpression carta(QStringLiteral("^/ManagerAPIWeb/pdf/cce/([0-9]{44})\\.pdf$"));
    static const QRegularExpression nota(QStringLiteral("^/ManagerAPIWeb/pdf/([0-9]{44})\\.pdf$"));
    const auto recusa = [&exchange](const QString& mensagem) {
        exchange.status = 404;
        exchange.answer = mensagem.toStdString();
        return true;
    };
    try {
        if (const auto m = carta.match(caminho); m.hasMatch()) {
            const QString chave = m.captured(1);
            QString xml;
            if (auto it = cartasRegistradas_.find(chave); it != cartasRegistradas_.end()) xml = it->second;
            // A letter kept among the note's events: the newest one.
            int handle = -1;
            for (const Documento& d : documentos_[QStringLiteral("nfe")])
                if (xml.isEmpty() && d.Campo(QStringLiteral("chavenota")) == chave &&
                    d.Campo(QStringLiteral("tipo")) == QStringLiteral("Carta de Correção") &&
                    d.Campo(QStringLiteral("handle")).toInt() > handle) {
                    handle = d.Campo(QStringLiteral("handle")).toInt();
                    xml = SemCData(d.Campo(QStringLiteral("xmldestinatario")));
                }
            if (xml.isEmpty()) return recusa(QStringLiteral("Nenhuma carta de correção registrada para a NF-e ") + chave);
            exchange.answer = Pdf(edocs::DocumentoEventoNFe(xml)).toStdString();
            exchange.contentType = "application/pdf";
            return true;
        }
        if (const auto m = nota.match(caminho); m.hasMatch()) {
            const QString chave = m.captured(1);
            for (const char* tipo : {"nfce", "nfe"}) {
                const Documento* d = DocumentoAtivo(QString::fromLatin1(tipo), chave);
                if (!d) continue;
                QString xml = d->Campo(QStringLiteral("xml"));
                if (xml.isEmpty()) xml = SemCData(d->Campo(QStringLiteral("xmldestinatario")));
                // A coupon kept as an NFC-e prints its DANFE NFC-e or is refused with the reason its XML
                // gives; an NF-e's table may hold a coupon's note, printed as NF-e unless its XML is one.
                const bool cupom = QLatin1String(tipo) == QLatin1String("nfce") && chave.mid(20, 2) == QLatin1String("65");
                if (!cupom && !edocs::XmlDeNFCe(xml)) continue;
                exchange.answer = Pdf(edocs::DocumentoDanfeNFCe(xml)).toStdString();
                exchange.contentType = "application/pdf";
                return true;
            }
        }
    } catch (const edocs::EspdNFe& e) {
        return recusa(e.Message());
    }
    return false;
}

}  // namespace services
