/*
 * Builds CT-e and MDF-e XML from TX2 text, puts it and its events through ChamaSefaz, and turns
 * the documents into PDF, print or e-mail. A document goes from the TX2 converter to the signing
 * method, then to the synchronous send, whose reply decides whether a copy is kept, and last to
 * the DACTE or DAMDFE. LoadConfig belongs before the sends: it fills the folder for those copies,
 * and EnviarDesacordo refuses to work unconfigured. The operations hand their arguments to
 * Registra before they check anything, so a refused call is registered too. Errors found here are
 * raised as EspdNFe.
 */
#include "platform/edocs/TspdCTe.h"

#include "platform/edocs/DacteCTe.h"
#include "platform/textprint/Saida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/edocs/DocumentoAuxiliar.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/rtl/IniFiles.h"

namespace edocs {

namespace {

// The authorised document the component keeps beside the host: the signed XML with the authority's
// protocol, written to pasta + key + sufixo when the synchronous send's reply carries code 100.
struct DocumentoAutorizado {
    // Serves three lookups: it prefixes the key in the Id attribute ("CTe" + 44 digits), and with
    // "prot" before it names the protocol element (protCTe, protMDFe).
    const char* tag;     // "CTe", "MDFe"
    const char* sufixo;  // "-cte.xml"
    // Root element that wraps the signed document and its protocol in the stored file; versao and
    // ns become its attributes.
    const char* proc;    // "cteProc"
    const char* versao;
    const char* ns;
};

// Does nothing, without an error, when the folder is empty, when the XML has no Id with a 44-digit
// key, or when the reply has no protocol with code 100. The send methods can therefore call it for
// whatever reply they get. An empty folder is how the copies are switched off.
void GravaAutorizado(const DocumentoAutorizado& d, const QString& pasta, const QString& xml,
                     const QString& resposta) {
    const QString tag = QString::fromLatin1(d.tag);
    const QRegularExpression chaveDoc(QStringLiteral("Id=\"%1(\\d{44})\"").arg(tag));
    // The lazy .*? stops at the first closing tag and the dot option lets the element span several
    // lines. [^>]* takes the attributes the opening tag may have.
    const QRegularExpression prot(QStringLiteral("<prot%1[^>]*>.*?</prot%1>").arg(tag),
                                  QRegularExpression::DotMatchesEverythingOption);
    const QString chave = chaveDoc.match(xml).captured(1);
    const QString p = prot.match(resposta).captured(0);
    // Code 100 is looked for inside the protocol element alone, so a cStat elsewhere in the reply,
    // such as one for the whole message, does not count as an authorisation.
    if (pasta.isEmpty() || chave.isEmpty() || !p.contains(QLatin1String("<cStat>100</cStat>"))) return;
    // Plain concatenation: the folder must end with its separator. "C:/xml/" gives
    // C:/xml/<key>-cte.xml, while "C:/xml" would give C:/xml<key>-cte.xml. A second authorised
    // reply for the same key replaces the file.
    QFile f(pasta + chave + QString::fromLatin1(d.sufixo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EspdNFe(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(f.fileName()));
    // The document goes in unchanged after the declaration written here, so it must not bring a
    // declaration of its own. All five texts go in by a single arg call, which keeps a "%1" inside
    // the XML from being taken for a marker.
    f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 versao=\"%2\" xmlns=\"%3\">%4%5</%1>")
                .arg(QString::fromLatin1(d.proc), QString::fromLatin1(d.versao), QString::fromLatin1(d.ns), xml, p)
                .toUtf8());
}

}  // namespace

QString TspdCTe::StatusDoServico() {
    return PedeStatus(QStringLiteral("StatusDoServico"));
}

// Builds the cancellation event (type 110111) and returns the reply of ChamaSefaz. The event's Id
// is "ID", the type, the key and the sequence run together, so the type in the Id and in tpEvento
// must change together, as must the key and the sequence, which fill both of their places from the
// same marker.
QString TspdCTe::CancelarCTEvento(const QString& aChaveCTe, const QString& aNumProtocolo,
                                  const QString& aJustificativa, const QString& aDataHoraEvento,
                                  const QString& aSequenciaEvento) {
    Registra(QStringLiteral("CancelarCTEvento"),
             {aChaveCTe, aNumProtocolo, aJustificativa, aDataHoraEvento, aSequenciaEvento});
    // Each text is escaped because it lands inside markup: a justification with "A & B" must reach
    // the message as "A &amp; B" or the XML would not parse.
    const auto x = [](const QString& v) { return v.toHtmlEscaped(); };
    // Each arg call fills the lowest markers still left, so the calls must follow the numbering:
    // three texts for %1 to %3, the environment for %4, four texts for %5 to %8. A new marker in
    // the middle shifts those after it.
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

// The base class reads its part first, then the folder of this component is read from the same
// file.
void TspdCTe::LoadConfig(const QString& arquivo) {
    TspdComponenteConfiguravel::LoadConfig(arquivo);
    rtl::TMemIniFile ini(arquivo);
    // The present value is passed as the default, so a file without this key leaves a folder set
    // earlier as it was. EnviarCTSincrono prefixes it straight to the file name, so the value
    // needs its closing separator.
    DiretorioXmlTomadorServico = ini.ReadString(
        QStringLiteral("CTe"), QStringLiteral("DiretorioXmlTomadorServico"), DiretorioXmlTomadorServico);
}

// Reads the text line by line: "incluirX" opens element X, "salvarX" closes it, and "campo=valor"
// becomes a child element. The open blocks are kept as a stack, so nesting is checked while the
// body is written. The key from id_3 goes into the Id of the infCte that wraps the body. Raises
// for a stray line, a block closed out of order or left open, no CTe block, or no key.
QString TspdCTe::GerarXMLporTX2(const QString& aTX2File) {
    Registra(QStringLiteral("GerarXMLporTX2"), {aTX2File});
    // Block and field names become XML tags, so only letters, digits and underscore pass, and not
    // a digit first.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString corpo;
    QString chave;
    QStringList abertos;
    bool temCTe = false;
    int numeroLinha = 0;
    // The pair \r\n comes first in the pattern so that a Windows line end counts as one break;
    // otherwise it would count twice and the line numbers in the messages would be wrong.
    for (QString linha : aTX2File.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        // Counted before blank lines are skipped, so the number in a message is the line's place
        // in the text as received.
        ++numeroLinha;
        linha = linha.trimmed();
        if (linha.isEmpty()) continue;
        // The test for '=' keeps a field whose name merely begins with "incluir" from being taken
        // for a block: "incluirX=1" is a field, "incluirX" a block.
        if (linha.startsWith(QLatin1String("incluir"), Qt::CaseInsensitive) &&
            !linha.contains(QLatin1Char('='))) {
            // 7 is the length of "incluir" (and 6 below that of "salvar"): "incluirinfCarga" gives
            // the block "infCarga".
            const QString bloco = linha.mid(7);
            if (!nome.match(bloco).hasMatch())
                throw EspdNFe(QStringLiteral("TX2 inválido: bloco sem nome (linha %1).").arg(numeroLinha));
            if (bloco.compare(QLatin1String("CTe"), Qt::CaseInsensitive) == 0) temCTe = true;
            abertos << bloco;
            corpo += QStringLiteral("<%1>").arg(bloco);
            continue;
        }
        if (linha.startsWith(QLatin1String("salvar"), Qt::CaseInsensitive) &&
            !linha.contains(QLatin1Char('='))) {
            const QString bloco = linha.mid(6);
            // Only the innermost open block may be closed. After incluirA and incluirB, a salvarA
            // raises, since it would write crossed tags.
            if (abertos.isEmpty() || abertos.last().compare(bloco, Qt::CaseInsensitive) != 0)
                throw EspdNFe(
                    QStringLiteral("TX2 inválido: %1 sem incluir (linha %2).").arg(linha).arg(numeroLinha));
            // Closes with the name as it was opened, not as this line spells it. The comparison
            // ignores case but XML does not: incluirCTe with salvarcte must still give </CTe>.
            corpo += QStringLiteral("</%1>").arg(abertos.takeLast());
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString campo = igual < 0 ? QString() : linha.left(igual).trimmed();
        // Covers a line without '=' (igual is -1) and one that begins with it (igual is 0), as
        // well as a name that could not be a tag.
        if (igual <= 0 || !nome.match(campo).hasMatch())
            throw EspdNFe(QStringLiteral("TX2 inválido: linha %1 não é campo=valor.").arg(numeroLinha));
        // The format line heads the text, outside every block.
        if (abertos.isEmpty() && campo.compare(QLatin1String("Formato"), Qt::CaseInsensitive) == 0) continue;
        // Cut at the first '=', so further ones belong to the value: "xObs=a=b" gives "a=b".
        // Blanks at the end of the value are already gone with the trimming of the line; those
        // right after the '=' stay.
        const QString valor = linha.mid(igual + 1);
        // Skips the three letters of the "CTe" prefix and takes the 44 digits of the key. The
        // prefix is not checked, so id_3 must carry it: a bare key would lose its first three
        // digits. If the field comes twice, the later one counts.
        if (campo.compare(QLatin1String("id_3"), Qt::CaseInsensitive) == 0) chave = valor.mid(3, 44);
        corpo += QStringLiteral("<%1>%2</%1>").arg(campo, valor.toHtmlEscaped());
    }
    if (!abertos.isEmpty())
        throw EspdNFe(QStringLiteral("TX2 inválido: incluir%1 sem salvar.").arg(abertos.last()));
    if (!temCTe) throw EspdNFe(QStringLiteral("TX2 sem nenhum CT-e."));
    if (chave.isEmpty()) throw EspdNFe(QStringLiteral("TX2 inválido: CT-e sem chave de acesso (id_3)."));
    return QStringLiteral(
               "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe%1\" versao=\"4.00\">%2"
               "</infCte></CTe>")
        .arg(chave.toHtmlEscaped(), corpo);
}

// Changes the caller's own text and returns that same text, whereas AssinarMDFe leaves its
// argument alone. Both the certificate and the document are checked before the text is touched, so
// a call that raises leaves it as it was.
QString TspdCTe::AssinarCT(QString& aXML) {
    Registra(QStringLiteral("AssinarCT"), {aXML});
    GetVencimentoCertificado();  // the certificate must open
    if (!aXML.contains(QLatin1String("</CTe>"))) throw EspdNFe(QStringLiteral("XML sem CT-e para assinar."));
    aXML.replace(QStringLiteral("</CTe>"),
                 QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></CTe>"));
    return aXML;
}

// Returns the reply as ChamaSefaz gave it, whether or not it authorises the document; the caller
// has to read the status. The copy can only be written after the send, because the protocol it
// needs comes in the reply.
QString TspdCTe::EnviarCTSincrono(const QString& aXML) {
    Registra(QStringLiteral("EnviarCTSincrono"), {aXML});
    const QString resposta = ChamaSefaz(QStringLiteral("envio"), aXML);
    GravaAutorizado({"CTe", "-cte.xml", "cteProc", "4.00", "http://www.portalfiscal.inf.br/cte"},
                    DiretorioXmlTomadorServico, aXML, resposta);
    return resposta;
}

QString TspdCTe::ConsultarCT(const QString& aChave) {
    Registra(QStringLiteral("ConsultarCT"), {aChave});
    // A key the configuration answers ([CONSULTA] key=reply file, [CONSULTA_FALHA] key=error text)
    // is answered from beside the host, as the incoming documents' consults are; any other goes to
    // the authority's address.
    if (Configurado()) {
        // Opened again at each consult, from the file LoadConfig was given, so entries added to it
        // later are seen without loading it anew.
        rtl::TMemIniFile ini(ArquivoConfig());
        const QString falha = ini.ReadString(QStringLiteral("CONSULTA_FALHA"), aChave, QString());
        // A key with entries in both sections fails: the error text is looked up first.
        if (!falha.isEmpty()) throw EspdNFe(falha);
        const QString arquivoResposta = ini.ReadString(QStringLiteral("CONSULTA"), aChave, QString());
        if (!arquivoResposta.isEmpty()) {
            // A relative name is resolved against the folder of the configuration file, not the
            // process's working folder; an absolute path is used as it stands.
            QFile arquivo(QDir(QFileInfo(ArquivoConfig()).absolutePath()).filePath(arquivoResposta));
            if (!arquivo.open(QIODevice::ReadOnly))
                throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: resposta ilegível."));
            return QString::fromUtf8(arquivo.readAll());
        }
    }
    return ChamaSefaz(QStringLiteral("situacao"),
                      QStringLiteral("<consSitCTe versao=\"4.00\"><tpAmb>%1</tpAmb><xServ>CONSULTAR</xServ>"
                                     "<chCTe>%2</chCTe></consSitCTe>")
                          .arg(Ambiente == akProducao ? 1 : 2)
                          .arg(aChave.toHtmlEscaped()));
}

// One list for the whole process, not one per component object, created at the first call. It is
// handed out by reference, so the caller can read it and also empty it.
QList<TChamadaComponente>& TspdCTe::DesacordosEnviados() {
    static QList<TChamadaComponente> enviados;
    return enviados;
}

// The answer comes from the configuration's entries for the key: DESACORDO_FALHA raises its text,
// DESACORDO names the file that holds the reply. This method does not go through ChamaSefaz, so a
// key with neither entry raises.
QString TspdCTe::EnviarDesacordo(const QString& aChaveCTe, const QString& aDataHoraEvento,
                                 const QString& aSequenciaEvento, const QString& aObservacao) {
    const QStringList argumentos{aChaveCTe, aDataHoraEvento, aSequenciaEvento, aObservacao};
    Registra(QStringLiteral("EnviarDesacordo"), argumentos);
    // Appended before the checks, so the list also holds the calls that are then refused for their
    // text or for a missing configuration.
    DesacordosEnviados().append(TChamadaComponente{QStringLiteral("EnviarDesacordo"), argumentos});
    // Both limits are allowed: 15 and 255 characters pass, 14 and 256 do not. The text is counted
    // untrimmed, so blanks at its ends add to the length.
    if (aObservacao.size() < 15 || aObservacao.size() > 255)
        throw EspdNFe(QStringLiteral("A observação do desacordo deve possuir entre 15 e 255 caracteres."));
    if (!Configurado())
        throw EspdNFe(QStringLiteral("Componente CTe não configurado: carregue o arquivo de configuração "
                                     "(LoadConfig) antes de enviar o desacordo."));
    rtl::TMemIniFile ini(ArquivoConfig());
    const QString falha = ini.ReadString(QStringLiteral("DESACORDO_FALHA"), aChaveCTe, QString());
    if (!falha.isEmpty()) throw EspdNFe(falha);
    const QString resposta = ini.ReadString(QStringLiteral("DESACORDO"), aChaveCTe, QString());
    if (resposta.isEmpty())
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: sem resposta para a chave %1.").arg(aChaveCTe));
    QFile arquivo(QDir(QFileInfo(ArquivoConfig()).absolutePath()).filePath(resposta));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: resposta ilegível."));
    return QString::fromUtf8(arquivo.readAll());
}

// Tries the full DACTE first and falls back to a plain page with the title and key. The template
// and the format are registered but have no effect on the PDF.
void TspdCTe::ExportarDACTEParaPDF(const QString& aXML, const QString& aTemplate, const QString& aArquivoPdf,
                                   int aFormato) {
    Registra(QStringLiteral("ExportarDACTEParaPDF"),
             {aXML, aTemplate, aArquivoPdf, QString::number(aFormato)});
    if (aXML.trimmed().isEmpty()) throw EspdNFe(QStringLiteral("XML do CT-e não informado."));
    QString chave;
    const qsizetype inicio = aXML.indexOf(QStringLiteral("Id=\"CTe"));
    // 7 is the length of Id="CTe, so the 44 characters taken are the key itself. Without that
    // attribute the key stays empty and the plain page's title is just "DACTE ".
    if (inicio >= 0) chave = aXML.mid(inicio + 7, 44);
    // An authorised CT-e gets its whole DACTE; what is not one (no protocol yet) keeps the component's plain page.
    try {
        ExportaDacte(aXML, aArquivoPdf);
        return;
    } catch (const EspdNFe&) {
    }
    GravaPdfDocumento(aArquivoPdf, QStringLiteral("DACTE ") + chave);
}

// Same order as the PDF export: the full DACTE, then the plain page when an EspdNFe shows it
// cannot be built. Impressora is passed on only for the plain page.
void TspdCTe::ImprimirDACTE(const QString& aXML, const QString& ArquivoRtm, const QString& Impressora) {
    Registra(QStringLiteral("ImprimirDACTE"), {aXML, ArquivoRtm, Impressora});
    if (aXML.trimmed().isEmpty()) throw EspdNFe(QStringLiteral("XML do CT-e não informado."));
    const qsizetype inicio = aXML.indexOf(QStringLiteral("Id=\"CTe"));
    try {
        const report::Document dacte = DocumentoDacte(aXML);
        // The last word of the document's title is what is handed on beside the name "DACTE". With
        // an empty PastaSaida the document is built but not printed, and the return below still
        // skips the plain page.
        if (!textprint::PastaSaida().isEmpty()) ImprimeDocumentoAuxiliar(dacte, QStringLiteral("DACTE"), dacte.Title.section(QLatin1Char(' '), -1));
        return;
    } catch (const EspdNFe&) {
    }
    ImprimePdfDocumento(QStringLiteral("DACTE"), inicio >= 0 ? aXML.mid(inicio + 7, 44) : QString(),
                        Impressora);
}

// The XML and the PDF come first in the message, then the further files, separated by semicolons:
// "a.pdf; ;b.pdf" adds a.pdf and b.pdf. The recipient and subject are taken from EmailSettings,
// which the caller fills beforehand. No path returns false; a failure can only show as an
// exception.
bool TspdCTe::EnviarConhecimentoTomadorAnexos(const QString& aCaminhoXML, const QString& aCaminhoPDF,
                                              const QString& aAnexos) {
    Registra(QStringLiteral("EnviarConhecimentoTomadorAnexos"),
             {aCaminhoXML, aCaminhoPDF, aAnexos, EmailSettings.EmailDestinatario, EmailSettings.Assunto});
    QStringList anexos{aCaminhoXML, aCaminhoPDF};
    for (const QString& a : aAnexos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty()) anexos << a.trimmed();
    EnviaEmailAnexos(anexos);
    return true;
}

namespace {

constexpr double kLarguraDamdfe = 190;  // A4 between 10 mm margins
// Height of one row of boxes; LinhaDamdfe moves the layout down by the same amount, so rows touch
// without overlapping.
constexpr double kLinhaDamdfe = 9;

// The first value of any of the names (the component's own field name, then the layout's tag).
QString ValorMDFe(const QDomDocument& doc, std::initializer_list<const char*> nomes) {
    for (const char* nome : nomes) {
        const QDomElement e = Primeiro(doc, QString::fromLatin1(nome));
        if (!e.isNull()) return e.text().trimmed();
    }
    return {};
}

// Collects by name and then by place in the document: all elements of the first name, then those
// of the second. Empty values are kept, which lets two lists be matched by position.
QStringList ValoresMDFe(const QDomDocument& doc, std::initializer_list<const char*> nomes) {
    QStringList r;
    for (const char* nome : nomes) {
        const QDomNodeList l = doc.elementsByTagName(QString::fromLatin1(nome));
        for (int i = 0; i < l.size(); ++i) r << l.at(i).toElement().text().trimmed();
    }
    return r;
}

// Draws one row of boxes, each given as label, value and width, from the left margin on.
void LinhaDamdfe(Diagramacao& d, const QList<std::tuple<QString, QString, double>>& caixas, bool negrito = false) {
    double x = 0;
    for (int i = 0; i < caixas.size(); ++i) {
        const auto& [rotulo, valor, largura] = caixas[i];
        // The last box takes what is left of the row, so its own width is ignored and callers
        // write 0. For widths 110, 45 and 0 the last one gets 190 - 155 = 35. The others must add
        // up to less than 190.
        const double w = i + 1 == caixas.size() ? kLarguraDamdfe - x : largura;
        d.Caixa(rotulo, valor, x, w, kLinhaDamdfe, 9, negrito);
        x += w;
    }
    d.y += kLinhaDamdfe;
}

void TituloDamdfe(Diagramacao& d, const QString& texto) {
    d.Espaco(2);
    d.Linha(texto, 8, true, report::TAlignment::Left);
    d.Espaco(0.5);
}

}  // namespace

// Lays the manifest out from top to bottom in the title band, with d.y as the running position,
// and returns the generated document, which ExportarMDFe and ImprimirMDFe share. The order of the
// calls is the order on paper. Raises when the 44-character key is missing; other absent fields
// just leave their boxes blank.
report::Document DocumentoDamdfe(const QString& xml) {
    const QDomDocument doc =
        LeXmlDocumento(xml, QStringLiteral("XML do MDF-e"), QStringLiteral("XML do MDF-e não informado."));
    const QDomElement inf = Primeiro(doc, QStringLiteral("infMDFe"));
    QString chave = inf.attribute(QStringLiteral("Id"));
    // The Id is accepted with or without its "MDFe" prefix. Without an infMDFe element the
    // attribute reads as empty and fails the length check below, which also guards the fixed
    // positions cut from the key further on.
    if (chave.startsWith(QLatin1String("MDFe"))) chave = chave.mid(4);
    if (chave.size() != 44)
        throw EspdNFe(QStringLiteral("XML do MDF-e sem a chave de acesso do manifesto: nada foi impresso."));
    // Model, series and number are parts of the key when the XML does not carry them.
    QString numero = ValorMDFe(doc, {"nMDF_10", "nMDF"});
    // Positions 25 to 33 of the key, counted from 0. Going through a number drops the leading
    // zeros: "000001234" prints as 1234. The series, at 22 to 24, is treated alike: "001" prints
    // as 1.
    if (numero.isEmpty()) numero = QString::number(chave.mid(25, 9).toLongLong());
    QString serie = ValorMDFe(doc, {"serie_9", "serie"});
    if (serie.isEmpty()) serie = QString::number(chave.mid(22, 3).toInt());
    QString cnpj = ValorMDFe(doc, {"CNPJ_26"});
    // The issuer's CNPJ is the 14 digits that follow the state (2) and the year and month (4) in
    // the key, hence position 6.
    if (cnpj.isEmpty()) cnpj = chave.mid(6, 14);

    report::Report r(QStringLiteral("DAMDFE"));
    // ImprimirMDFe gets the key back as the last word of this title, so the key must stay at the
    // end, after a blank.
    r.Title = QStringLiteral("DAMDFE ") + chave;
    Diagramacao d(r.TitleBand, kLarguraDamdfe);
    d.Linha(QStringLiteral("DAMDFE - Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"), 12, true);
    if (ValorMDFe(doc, {"tpAmb_6", "tpAmb"}) == QLatin1String("2"))
        d.Linha(QStringLiteral("EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 9, true);
    d.Espaco(2);

    TituloDamdfe(d, QStringLiteral("EMITENTE"));
    // The CNPJ box is never blank thanks to the key, unlike its neighbours, which have no such
    // source.
    LinhaDamdfe(d, {{QStringLiteral("RAZÃO SOCIAL"), ValorMDFe(doc, {"xNome_28"}), 110},
                    {QStringLiteral("CNPJ"), FormataCnpjCpf(cnpj), 45},
                    {QStringLiteral("INSCRIÇÃO ESTADUAL"), ValorMDFe(doc, {"IE_27"}), 0}},
                true);
    const QString endereco = QStringList{ValorMDFe(doc, {"xLgr_31"}), ValorMDFe(doc, {"nro_32"}),
                                         ValorMDFe(doc, {"xBairro_34"})}
                                 .join(QStringLiteral(", "));
    LinhaDamdfe(d, {{QStringLiteral("ENDEREÇO"), endereco, 110},
                    {QStringLiteral("MUNICÍPIO"), ValorMDFe(doc, {"xMun_36"}), 60},
                    {QStringLiteral("UF"), ValorMDFe(doc, {"UF_38"}), 0}});

    // The key as the reader takes it.
    d.Espaco(2);
    // Centred in the 190 mm row: 25 on the left, 140 of bars, 25 on the right. The bars are added
    // straight to the band, so the position has to be moved by hand: 14 for their height and 2 of
    // space.
    auto* barras = d.Banda().Add<report::BarCode>(QStringLiteral("BarrasChave"), 25, d.y, 140, 14);
    barras->Text = chave;
    d.y += 16;
    LinhaDamdfe(d, {{QStringLiteral("CHAVE DE ACESSO"), ChaveEmGrupos(chave), 0}}, true);
    // A manifest without its protocol is still drawn, since the missing nProt only gives an empty
    // text. The time of receipt is joined on when there is one.
    QString protocolo = ValorMDFe(doc, {"nProt"});
    const QString recebimento = FormataDataHora(ValorMDFe(doc, {"dhRecbto"}));
    if (!recebimento.isEmpty()) protocolo += QStringLiteral(" - ") + recebimento;
    LinhaDamdfe(d, {{QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo, 0}}, true);

    TituloDamdfe(d, QStringLiteral("MANIFESTO"));
    LinhaDamdfe(d, {{QStringLiteral("MODELO"), chave.mid(20, 2), 18},
                    {QStringLiteral("SÉRIE"), serie, 18},
                    {QStringLiteral("NÚMERO"), numero, 30},
                    {QStringLiteral("FOLHA"), QStringLiteral("1/1"), 18},
                    {QStringLiteral("DATA E HORA DE EMISSÃO"), FormataDataHora(ValorMDFe(doc, {"dhEmi_14", "dhEmi"})), 50},
                    {QStringLiteral("UF CARREG."), ValorMDFe(doc, {"UFIni_18", "UFIni"}), 28},
                    {QStringLiteral("UF DESCARREG."), ValorMDFe(doc, {"UFFim_19", "UFFim"}), 0}},
                true);
    d.Linha(QStringLiteral("MDF-e ") + numero, 9, true, report::TAlignment::Left);

    TituloDamdfe(d, QStringLiteral("MODAL RODOVIÁRIO DE CARGA"));
    // Only the code "02" is shown as tonnes; another code, or none, prints KG. The quantity itself
    // is not converted.
    const QString unidade = ValorMDFe(doc, {"cUnid_74", "cUnid"}) == QLatin1String("02") ? QStringLiteral("TON")
                                                                                          : QStringLiteral("KG");
    LinhaDamdfe(d, {{QStringLiteral("QTD. CT-e"), ValorMDFe(doc, {"qCTe_69", "qCTe"}), 30},
                    {QStringLiteral("QTD. NF-e"), ValorMDFe(doc, {"qNFe_71", "qNFe"}), 30},
                    {QStringLiteral("PESO TOTAL (") + unidade + QLatin1Char(')'),
                     FormataQuantidade(ValorMDFe(doc, {"qCarga_75", "qCarga"})), 50},
                    {QStringLiteral("VALOR TOTAL DA CARGA"), FormataValor(ValorMDFe(doc, {"vCarga_73", "vCarga"})), 0}});
    // The component's own field names are read first, and the layout's tag only when neither of
    // them occurs, so a plate is not listed from both sources.
    QStringList placas = ValoresMDFe(doc, {"placa_rodo_6"}) + ValoresMDFe(doc, {"placa_rodo_17"});
    if (placas.isEmpty()) placas = ValoresMDFe(doc, {"placa"});
    LinhaDamdfe(d, {{QStringLiteral("VEÍCULO (PLACA)"), placas.join(QStringLiteral(" / ")), 70},
                    {QStringLiteral("RNTRC"), ValorMDFe(doc, {"RNTRC_rodo_2", "RNTRC"}), 0}});
    const QStringList nomes = ValoresMDFe(doc, {"xNome_rodo_13"});
    const QStringList cpfs = ValoresMDFe(doc, {"CPF_rodo_14"});
    QStringList condutores;
    // Name and CPF are matched by their position in the two lists. With two names and one CPF, the
    // first driver prints with the CPF and the second with the name alone.
    for (int i = 0; i < nomes.size(); ++i)
        condutores << nomes[i] + (i < cpfs.size() ? QStringLiteral(" - CPF ") + FormataCnpjCpf(cpfs[i]) : QString());
    LinhaDamdfe(d, {{QStringLiteral("CONDUTOR"), condutores.join(QStringLiteral(" / ")), 0}});

    // Grouped by tag name and not in the order of the document: chNFe_58 first, then chCTe_49,
    // then the layout's tags. The section is left out when there are none.
    const QStringList documentos = ValoresMDFe(doc, {"chNFe_58", "chCTe_49", "chNFe", "chCTe"});
    if (!documentos.isEmpty()) {
        TituloDamdfe(d, QStringLiteral("DOCUMENTOS VINCULADOS"));
        for (const QString& k : documentos) d.LinhaUnica(ChaveEmGrupos(k), 8, false, report::TAlignment::Left);
    }
    const QString observacoes = ValorMDFe(doc, {"infCpl_80", "infCpl"});
    if (!observacoes.isEmpty()) {
        TituloDamdfe(d, QStringLiteral("OBSERVAÇÕES"));
        d.Linha(observacoes, 8, false, report::TAlignment::Left);
    }
    // Must come after the last block: only then does d.y hold the full height of what was laid
    // out, which varies with the linked documents and the remarks.
    r.TitleBand.Height = d.y;
    return r.Generate();
}

QString TspdMDFe::StatusDoServicoMDFe() {
    return PedeStatus(QStringLiteral("StatusDoServicoMDFe"));
}

void TspdMDFe::LoadConfig(const QString& arquivo) {
    TspdComponenteConfiguravel::LoadConfig(arquivo);
    rtl::TMemIniFile ini(arquivo);
    // As with the CT-e, a missing key keeps the folder already set, and the value needs its
    // closing separator because the file name is appended directly.
    DiretorioXmlDestinatario = ini.ReadString(
        QStringLiteral("MDFe"), QStringLiteral("DiretorioXmlDestinatario"), DiretorioXmlDestinatario);
}

// Works like GerarXMLporTX2 on the same line format but is more lenient about blocks: one closed
// without being the innermost does not raise, and those still open at the end are closed. It still
// requires an enviMDFe block, the key in ID_3 and well-formed field lines.
QString TspdMDFe::ConverterTx2ParaXml(const QString& aTx2) {
    Registra(QStringLiteral("ConverterTx2ParaXml"), {aTx2});
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString corpo;
    QString chave;
    QStringList abertos;
    bool temMDFe = false;
    int numeroLinha = 0;
    for (QString linha : aTx2.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        ++numeroLinha;
        linha = linha.trimmed();
        if (linha.isEmpty()) continue;
        if (linha.startsWith(QLatin1String("incluir"), Qt::CaseInsensitive) &&
            !linha.contains(QLatin1Char('='))) {
            const QString bloco = linha.mid(7);
            if (!nome.match(bloco).hasMatch())
                throw EspdNFe(QStringLiteral("TX2 inválido: bloco sem nome (linha %1).").arg(numeroLinha));
            if (bloco.compare(QLatin1String("enviMDFe"), Qt::CaseInsensitive) == 0) temMDFe = true;
            abertos << bloco;
            corpo += QStringLiteral("<%1>").arg(bloco);
            continue;
        }
        if (linha.startsWith(QLatin1String("salvar"), Qt::CaseInsensitive) &&
            !linha.contains(QLatin1Char('='))) {
            const QString bloco = linha.mid(6);
            // Writes an empty element and leaves the stack untouched, so the blocks that are open
            // stay open and later fields still go into them.
            if (abertos.isEmpty() || abertos.last().compare(bloco, Qt::CaseInsensitive) != 0) {
                // A block the layout closes implicitly.
                corpo += QStringLiteral("<%1/>").arg(bloco);
                continue;
            }
            corpo += QStringLiteral("</%1>").arg(abertos.takeLast());
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString campo = igual < 0 ? QString() : linha.left(igual).trimmed();
        if (igual <= 0 || !nome.match(campo).hasMatch())
            throw EspdNFe(QStringLiteral("TX2 inválido: linha %1 não é campo=valor.").arg(numeroLinha));
        if (abertos.isEmpty() && campo.compare(QLatin1String("Formato"), Qt::CaseInsensitive) == 0) continue;
        const QString valor = linha.mid(igual + 1);
        // Takes the key with or without its prefix: "MDFe" plus 44 digits skips four characters, a
        // bare key is read from the start. GerarXMLporTX2, by contrast, always skips its prefix.
        if (campo.compare(QLatin1String("ID_3"), Qt::CaseInsensitive) == 0)
            chave = valor.startsWith(QLatin1String("MDFe"), Qt::CaseInsensitive) ? valor.mid(4, 44)
                                                                                 : valor.left(44);
        corpo += QStringLiteral("<%1>%2</%1>").arg(campo, valor.toHtmlEscaped());
    }
    while (!abertos.isEmpty()) corpo += QStringLiteral("</%1>").arg(abertos.takeLast());
    if (!temMDFe) throw EspdNFe(QStringLiteral("TX2 sem nenhum MDF-e."));
    if (chave.isEmpty()) throw EspdNFe(QStringLiteral("TX2 inválido: MDF-e sem chave de acesso (ID_3)."));
    return QStringLiteral(
               "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe%1\" "
               "versao=\"3.00\">%2</infMDFe></MDFe>")
        .arg(chave.toHtmlEscaped(), corpo);
}

QString TspdMDFe::AssinarMDFe(const QString& aXML) {
    Registra(QStringLiteral("AssinarMDFe"), {aXML});
    GetVencimentoCertificado();  // the certificate must open
    if (!aXML.contains(QLatin1String("</MDFe>")))
        throw EspdNFe(QStringLiteral("XML sem MDF-e para assinar."));
    // Works on a copy, so callers must use the returned text; the one they passed in stays as it
    // was.
    QString assinado = aXML;
    assinado.replace(QStringLiteral("</MDFe>"),
                     QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></MDFe>"));
    return assinado;
}

// Follows the same steps as EnviarCTSincrono, with the MDF-e's names, version and folder: the
// reply is returned as it came, and a copy is kept only for an authorised manifest.
QString TspdMDFe::EnviarMDFeSincrono(const QString& aXML) {
    Registra(QStringLiteral("EnviarMDFeSincrono"), {aXML});
    const QString resposta = ChamaSefaz(QStringLiteral("envio"), aXML);
    GravaAutorizado({"MDFe", "-mdfe.xml", "mdfeProc", "3.00", "http://www.portalfiscal.inf.br/mdfe"},
                    DiretorioXmlDestinatario, aXML, resposta);
    return resposta;
}

// Unlike ConsultarCT, looks up no answer in the configuration file itself; the request goes
// straight to ChamaSefaz.
QString TspdMDFe::ConsultarMDFe(const QString& aChave) {
    Registra(QStringLiteral("ConsultarMDFe"), {aChave});
    return ChamaSefaz(QStringLiteral("situacao"),
                      QStringLiteral("<consSitMDFe versao=\"3.00\"><tpAmb>%1</tpAmb><xServ>CONSULTAR</xServ>"
                                     "<chMDFe>%2</chMDFe></consSitMDFe>")
                          .arg(Ambiente == akProducao ? 1 : 2)
                          .arg(aChave.toHtmlEscaped()));
}

// The time zone is registered but is not put in the message: dhEvento is sent just as given, so
// the caller's text must already be complete.
QString TspdMDFe::CancelarMDFe(const QString& aChave, const QString& aProtocolo,
                               const QString& aJustificativa, const QString& aDataHoraEvento,
                               const QString& aSequenciaEvento, const QString& aFusoHorario) {
    Registra(QStringLiteral("CancelarMDFe"),
             {aChave, aProtocolo, aJustificativa, aDataHoraEvento, aSequenciaEvento, aFusoHorario});
    const auto x = [](const QString& v) { return v.toHtmlEscaped(); };
    return ChamaSefaz(
        QStringLiteral("evento"),
        QStringLiteral("<eventoMDFe versao=\"3.00\"><infEvento Id=\"ID110111%1%2\"><tpAmb>%3</tpAmb>"
                       "<CNPJ>%4</CNPJ><chMDFe>%1</chMDFe><dhEvento>%5</dhEvento><tpEvento>110111</tpEvento>"
                       "<nSeqEvento>%2</nSeqEvento><detEvento versaoEvento=\"3.00\"><evCancMDFe>"
                       "<descEvento>Cancelamento</descEvento><nProt>%6</nProt><xJust>%7</xJust></evCancMDFe>"
                       "</detEvento></infEvento></eventoMDFe>")
            .arg(x(aChave), x(aSequenciaEvento))
            .arg(Ambiente == akProducao ? 1 : 2)
            .arg(x(CNPJ), x(aDataHoraEvento), x(aProtocolo), x(aJustificativa)));
}

// The closing event differs from the cancellation in its type, 110112, and carries the date, state
// and town of the closing instead of a justification. The texts are escaped but not reformatted or
// checked. The time zone and aEncerramentoTerceiro are only registered.
QString TspdMDFe::EncerrarMDFe(const QString& aChave, const QString& aProtocolo,
                               const QString& aDataHoraEvento, const QString& aSequenciaEvento,
                               const QString& aDataEncerramento, const QString& aCodigoUF,
                               const QString& aCodigoMunicipio, const QString& aFusoHorario,
                               const QString& aEncerramentoTerceiro) {
    Registra(QStringLiteral("EncerrarMDFe"),
             {aChave, aProtocolo, aDataHoraEvento, aSequenciaEvento, aDataEncerramento, aCodigoUF,
              aCodigoMunicipio, aFusoHorario, aEncerramentoTerceiro});
    const auto x = [](const QString& v) { return v.toHtmlEscaped(); };
    return ChamaSefaz(
        QStringLiteral("evento"),
        QStringLiteral("<eventoMDFe versao=\"3.00\"><infEvento Id=\"ID110112%1%2\"><tpAmb>%3</tpAmb>"
                       "<CNPJ>%4</CNPJ><chMDFe>%1</chMDFe><dhEvento>%5</dhEvento><tpEvento>110112</tpEvento>"
                       "<nSeqEvento>%2</nSeqEvento><detEvento versaoEvento=\"3.00\"><evEncMDFe>"
                       "<descEvento>Encerramento</descEvento><nProt>%6</nProt><dtEnc>%7</dtEnc><cUF>%8</cUF>"
                       "<cMun>%9</cMun></evEncMDFe></detEvento></infEvento></eventoMDFe>")
            .arg(x(aChave), x(aSequenciaEvento))
            .arg(Ambiente == akProducao ? 1 : 2)
            .arg(x(CNPJ), x(aDataHoraEvento), x(aProtocolo), x(aDataEncerramento), x(aCodigoUF),
                 x(aCodigoMunicipio)));
}

// There is no plain page to fall back on as for the CT-e: if DocumentoDamdfe raises, the error
// reaches the caller and no PDF is written. The template and the format are only registered.
void TspdMDFe::ExportarMDFe(const QString& aXML, const QString& aTemplate, const QString& aArquivo,
                            int aFormato) {
    Registra(QStringLiteral("ExportarMDFe"), {aXML, aTemplate, aArquivo, QString::number(aFormato)});
    if (aXML.trimmed().isEmpty()) throw EspdNFe(QStringLiteral("XML do MDF-e não informado."));
    DocumentoDamdfe(aXML).WritePdf(aArquivo);
}

void TspdMDFe::ImprimirMDFe(const QString& aXMLDestinatario, const QString& aArquivoRtm,
                            const QString& aImpressora) {
    Registra(QStringLiteral("ImprimirMDFe"), {aXMLDestinatario, aArquivoRtm, aImpressora});
    if (aXMLDestinatario.trimmed().isEmpty()) throw EspdNFe(QStringLiteral("XML do MDF-e não informado."));
    // Built whole before printing starts, so an XML that is refused prints nothing. The printer
    // and the layout file passed in are only registered.
    const report::Document doc = DocumentoDamdfe(aXMLDestinatario);
    ImprimeDocumentoAuxiliar(doc, QStringLiteral("DAMDFE"), doc.Title.section(QLatin1Char(' '), -1));
}

void TspdMDFe::EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aArquivoPDF,
                                 const QString& aDestinatario) {
    Registra(QStringLiteral("EnviaEmailXMLMDFe"),
             {aArquivoXML, aArquivoPDF, aDestinatario, EmailSettings.Assunto});
    // Replaces the recipient in the component's settings and leaves it there after the call, so a
    // later send that relies on EmailSettings goes to this address. It must be set before
    // EnviaEmailAnexos, which is not given the recipient.
    EmailSettings.EmailDestinatario = aDestinatario;
    EnviaEmailAnexos({aArquivoXML, aArquivoPDF});
}

}  // namespace edocs
