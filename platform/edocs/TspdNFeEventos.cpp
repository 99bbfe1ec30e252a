// The NF-e component's events and voiding: each built in its published layout, signed after its
// infEvento / infInut with the company's A1 certificate, validated against its schemas and only then
// sent; an accepted one is kept as the authority's proc file.

#include <QFile>
#include <QRegularExpression>

#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/EventoNFe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Relogio.h"

namespace edocs {

namespace {

// Put in front of the proc files kept on disk only. The parts placed after it are cut out as bare
// elements or, for the voiding, taken from a text built without a declaration, so the file ends up
// with exactly one, at its start.
const QString kCabecalho = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Writes UTF-8, matching the encoding that kCabecalho declares. An existing file of the same name
// is replaced, and a file that can't be opened raises, which also ends the caller before it
// returns the authority's reply.
void GravaArquivo(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EspdNFe(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(f.fileName()));
    f.write(texto.toUtf8());
}

// The first element named elemento of the text, whole.
QString Elemento(const QString& xml, const QString& elemento) {
    // The blank or bracket required after the name keeps a longer name from matching: "evento"
    // does not stop at "eventoX". The match is lazy, so it ends at the first closing tag, and the
    // dot also crosses line breaks. Without a match the result is an empty string, not an error.
    const QRegularExpression re(QStringLiteral("<%1[ >].*?</%1>").arg(elemento),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(xml).captured(0);
}

// Takes the first cStat of whatever text it gets. A reply can carry a status for the whole batch
// ahead of the event's own, so callers cut out the inner element with Elemento first. No status
// gives an empty string, which matches none of the accepted codes.
QString Status(const QString& xml) {
    static const QRegularExpression cStat(QStringLiteral("<cStat>(\\d+)</cStat>"));
    return cStat.match(xml).captured(1);
}

}  // namespace

// Fills what both events share and leaves detalhe to the caller, who must set it before
// EnviaEvento. The time must already carry its zone, as in "T14:30:00" followed by "-03:00".
EventoNFe TspdNFe::NovoEvento(const QString& tpEvento, const QString& chave, const QString& orgao,
                              const QString& dhEvento, int nSeqEvento) const {
    EventoNFe evento;
    evento.tpEvento = tpEvento;
    evento.chave = chave;
    evento.cOrgao = CodigoUfIbge(orgao);
    // Any environment other than production goes out as "2".
    evento.tpAmb = Ambiente == akProducao ? QStringLiteral("1") : QStringLiteral("2");
    evento.cnpj = CNPJ;
    evento.dhEvento = dhEvento;
    evento.nSeqEvento = nSeqEvento;
    return evento;
}

// The checks run in order: the certificate opens, is not expired, names a holder, and the holder
// matches the author. The first that fails raises, so no key material reaches the signing step.
QByteArray TspdNFe::CertificadoDoAutor(const QString& cnpj) {
    const QDateTime vencimento = GetVencimentoCertificado();  // the certificate must open
    if (vencimento < rtl::AgoraLocal())
        throw EspdNFe(QStringLiteral("Certificado digital vencido em %1: nada foi assinado nem enviado.")
                          .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    QFile arquivo(CaminhoCertificado);
    arquivo.open(QIODevice::ReadOnly);
    const QByteArray pkcs12 = arquivo.readAll();
    const QString titular = CnpjCertificadoPkcs12(pkcs12, SenhaCertificado);
    if (titular.isEmpty())
        throw EspdNFe(QStringLiteral("O certificado digital não identifica o CNPJ do titular: nada foi assinado nem "
                                     "enviado."));
    // The authority accepts a certificate of the author's company: the same CNPJ base.
    if (Digitos(cnpj).left(8) != titular.left(8))
        throw EspdNFe(QStringLiteral("O certificado digital é do CNPJ %1, não do autor %2: nada foi assinado nem "
                                     "enviado.")
                          .arg(titular, Digitos(cnpj)));
    return pkcs12;
}

// The schemas judge the signed text, so the signature itself is validated too. Callers must send
// the returned string as it is, because a change inside the signed element would break its
// signature.
QString TspdNFe::AssinaValida(const QString& xml, const QString& elemento, const QString& cnpj,
                              const QStringList& esquemas) {
    const QString assinado = AssinaElementosXml(xml, elemento, CertificadoDoAutor(cnpj), SenhaCertificado);
    // The first schema that refuses gives its reasons; the next would repeat them.
    for (const QString& esquema : esquemas) {
        const QString erros = ValidaEsquema(esquema, assinado);
        if (!erros.isEmpty())
            throw EspdNFe(QStringLiteral("Rejeição pelo esquema %1 (nada foi enviado):\n%2").arg(esquema, erros));
    }
    return assinado;
}

QString TspdNFe::EnviaEvento(const EventoNFe& evento, const QString& idLote, const QString& esquema,
                             const QStringList& aceitos, const QString& arquivo) {
    // The event's own schema comes first in the list, so a bad detail is reported by the more
    // specific one before the batch schema is tried.
    const QString assinado = AssinaValida(XmlEnvioEventoNFe(idLote, XmlEventoNFe(evento)), QStringLiteral("infEvento"),
                                          evento.cnpj, {esquema, QStringLiteral("envEvento_v1.00.xsd")});
    const QString resposta = ChamaSefaz(QStringLiteral("evento"), assinado);
    const QString ret = Elemento(resposta, QStringLiteral("retEvento"));
    // The folder and the name are simply joined, so the folder must end with its separator; an
    // empty folder means that no copy is kept. A refused event, or a reply without retEvento,
    // writes nothing and is still returned for the caller to read.
    if (!DiretorioXmlDestinatario.isEmpty() && aceitos.contains(Status(ret)))
        GravaArquivo(DiretorioXmlDestinatario + arquivo,
                     kCabecalho + QStringLiteral("<procEventoNFe versao=\"1.00\" "
                                                 "xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1%2</procEventoNFe>")
                                      .arg(Elemento(assinado, QStringLiteral("evento")), ret));
    return resposta;
}

QString TspdNFe::CancelarNFeEvento(const QString& aNotaID, const QString& aNumProtocolo,
                                   const QString& aJustificativa, const QString& aDataHoraEvento,
                                   int aSequenciaEvento, const QString& aFusoHorario,
                                   const QString& aIdLote) {
    Registra(QStringLiteral("CancelarNFeEvento"), {aNotaID, aNumProtocolo, aJustificativa, aDataHoraEvento,
                                                   QString::number(aSequenciaEvento), aFusoHorario, aIdLote});
    // The cancellation goes to the issuer's own state (UF), while the correction letter takes its
    // authority from the caller.
    EventoNFe evento = NovoEvento(QStringLiteral("110111"), aNotaID, UF, aDataHoraEvento + aFusoHorario,
                                  aSequenciaEvento);
    // Escaped: the justification is the user's own text.
    evento.detalhe = QStringLiteral("<descEvento>Cancelamento</descEvento><nProt>%1</nProt><xJust>%2</xJust>")
                         .arg(aNumProtocolo.toHtmlEscaped(), aJustificativa.toHtmlEscaped());
    return EnviaEvento(evento, aIdLote, QStringLiteral("envEventoCancNFe_v1.00.xsd"),
                       {QStringLiteral("135"), QStringLiteral("136"), QStringLiteral("155")},
                       aNotaID + QStringLiteral("-caneve.xml"));
}

// The call is recorded before the configuration is checked, so a refused attempt also shows in the
// record. The file name has no sequence number: a later accepted letter for the same note replaces
// the earlier file.
QString TspdNFe::EnviarCCe(const QString& aNotaID, const QString& aTextoCorrecao, const QString& aDataHoraEvento,
                           const QString& aOrgao, const QString& aIdLote, int aSequenciaEvento,
                           const QString& aFusoHorario) {
    Registra(QStringLiteral("EnviarCCe"), {aNotaID, aTextoCorrecao, aDataHoraEvento, aOrgao, aIdLote,
                                           QString::number(aSequenciaEvento), aFusoHorario});
    if (!Configurado())
        throw EspdNFe(
            QStringLiteral("Componente NFe não configurado: carregue o arquivo de configuração "
                           "(LoadConfig) antes de enviar a carta de correção."));
    EventoNFe evento = NovoEvento(QStringLiteral("110110"), aNotaID, aOrgao, aDataHoraEvento + aFusoHorario,
                                  aSequenciaEvento);
    // Escaped: the correction is the user's own text; its length and characters are the schema's to judge.
    evento.detalhe = QStringLiteral("<descEvento>Carta de Correção</descEvento><xCorrecao>%1</xCorrecao>"
                                    "<xCondUso>%2</xCondUso>")
                         .arg(aTextoCorrecao.toHtmlEscaped(), CondicaoUsoCCe(PastaEsquemas()).toHtmlEscaped());
    const QString resposta = EnviaEvento(evento, aIdLote, QStringLiteral("envCCe_v1.00.xsd"),
                                         {QStringLiteral("135"), QStringLiteral("136")},
                                         aNotaID + QStringLiteral("-cce.xml"));
    // The web service's result element, as the component hands it back.
    QString corpo = resposta;
    // An XML declaration may stand only at the very start of a document, so it is cut off before
    // the reply is wrapped in another element. The 2 skips the closing "?>" itself.
    if (corpo.startsWith(QLatin1String("<?xml"))) corpo = corpo.mid(corpo.indexOf(QLatin1String("?>")) + 2);
    return QStringLiteral("<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">%1"
                          "</nfeResultMsg>")
        .arg(corpo);
}

// Follows the same path as the events, but with its own layout and a single schema. The Id is
// composed from the same values that fill the fields, so a change to one must reach the other.
QString TspdNFe::InutilizarNF(const QString& aNotaID, const QString& aAno, const QString& aCNPJCPF,
                              const QString& aModelo, const QString& aSerie, const QString& aNFIni,
                              const QString& aNFFin, const QString& aJustificativa) {
    Registra(QStringLiteral("InutilizarNF"),
             {aNotaID, aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa});
    const QString cUF = CodigoUfIbge(UF);
    const QString id = IdInutilizacaoNFe(cUF, aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin);
    // Every value escaped: the justification is the user's own text.
    const auto x = [](const QString& v) { return v.toHtmlEscaped(); };
    // Each single arg call fills the lowest place left: the Id takes 1, the environment 2, and the
    // last call fills 3 to 9 at once. The justification is added as a separate piece, so a percent
    // sign in it is never read as a place.
    const QString corpo =
        QStringLiteral(
            "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"%1\"><tpAmb>%2"
            "</tpAmb><xServ>INUTILIZAR</xServ><cUF>%3</cUF><ano>%4</ano><CNPJ>%5</CNPJ><mod>%6</mod><serie>%7"
            "</serie><nNFIni>%8</nNFIni><nNFFin>%9</nNFFin>")
            .arg(x(id))
            .arg(Ambiente == akProducao ? 1 : 2)
            .arg(x(cUF), x(aAno), x(Digitos(aCNPJCPF)), x(aModelo), x(aSerie), x(aNFIni), x(aNFFin)) +
        QStringLiteral("<xJust>%1</xJust></infInut></inutNFe>").arg(x(aJustificativa));
    const QString assinado = AssinaValida(corpo, QStringLiteral("infInut"), aCNPJCPF,
                                          {QStringLiteral("inutNFe_v4.00.xsd")});
    const QString resposta = ChamaSefaz(QStringLiteral("inutilizacao"), assinado);
    const QString ret = Elemento(resposta, QStringLiteral("retInutNFe"));
    // Just 102 counts as accepted here, read from retInutNFe; any other status leaves no file and
    // the reply is returned all the same.
    if (!DiretorioXmlDestinatario.isEmpty() && Status(ret) == QLatin1String("102")) {
        QString inut = assinado;
        // The wrapper declares the same namespace, so the elements stay in it without repeating
        // the declaration. This changes a copy made after sending; a declaration of a different
        // namespace, such as the signature's, is left in place.
        inut.remove(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
        // Dropping the first two characters removes the Id's letter prefix, so the file name
        // begins with its digits.
        GravaArquivo(DiretorioXmlDestinatario + id.mid(2) + QStringLiteral("-procInutNFe.xml"),
                     kCabecalho + QStringLiteral("<ProcInutNFe versao=\"4.00\" "
                                                 "xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1%2</ProcInutNFe>")
                                      .arg(inut, ret));
    }
    return resposta;
}

}  // namespace edocs
