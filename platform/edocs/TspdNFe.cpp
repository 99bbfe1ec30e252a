/*
 * Carries an NF-e from TX2 text to signed XML, checks it against the schemas, sends it and writes
 * the authorised note to disk, and also prints, exports and mails it. The usual path is
 * ConverterLoteParaXml, AssinarNota, EnviarNF and then ConsultarRecibo or ConsultarNF. EnviarNF
 * keeps the notes in enviadas_, and the consults join them with the protocols that come back, so
 * sending and consulting belong on the same object. The recipient's manifestation and the
 * distribution query take their replies from files named in the configuration. Public operations
 * are generally recorded before their checks, so refused calls show up in the record too.
 */
#include "platform/edocs/TspdNFe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/ConversorNFe.h"
#include "platform/edocs/DanfeNFCe.h"
#include "platform/edocs/DanfeNFe.h"
#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/ImpressaoEventoNFe.h"
#include "platform/edocs/QrCodeNFCe.h"
#include "platform/edocs/ServicosSefaz.h"
#include "platform/report/Report.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Relogio.h"

namespace edocs {

// The base class goes first, so a missing file raises before the folders are touched. Each
// folder's current value is passed as the default, so a key missing from the file keeps it.
void TspdNFe::LoadConfig(const QString& arquivo) {
    TspdComponenteConfiguravel::LoadConfig(arquivo);
    rtl::TMemIniFile ini(arquivo);
    DiretorioTemplates =
        ini.ReadString(QStringLiteral("DANFE"), QStringLiteral("DiretorioTemplates"), DiretorioTemplates);
    DiretorioXmlDestinatario = ini.ReadString(
        QStringLiteral("NFe"), QStringLiteral("DiretorioXmlDestinatario"), DiretorioXmlDestinatario);
}

// aNumLote is recorded but not used for the drawing.
void TspdNFe::ImprimirDanfe(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                            const QString& aImpressora) {
    Registra(QStringLiteral("ImprimirDanfe"), {aNumLote, aLoteNotas, aArquivoModelo, aImpressora});
    if (aLoteNotas.trimmed().isEmpty()) throw EspdNFe(QStringLiteral("XML da NF-e não informado."));
    // An NFC-e has its own drawing, which takes neither the template nor the printer name given
    // here.
    if (XmlDeNFCe(aLoteNotas)) return ImprimeDanfeNFCe(aLoteNotas);
    report::Report relatorio;
    MontaDanfe(aLoteNotas, aArquivoModelo, relatorio);
    relatorio.PrintToPrinter(aImpressora);
}

// Shared by printing and exporting: it fills a report that the caller owns and then sends to a
// printer or a PDF.
void TspdNFe::MontaDanfe(const QString& xml, const QString& modelo, report::Report& relatorio) const {
    DanfeNFe danfe(xml);
    danfe.Logotipo = DanfeSettings.LogotipoEmitente;
    // The component's own template (in its folder, or named as the screens name it) leaves the layout
    // to the note's tpImp.
    const QString proprio = QStringLiteral("Danfe\\retrato.rtm");
    // The component's own template is recognised with or without its folder in front.
    // DiretorioTemplates is joined as it stands, so it has to end with its separator. The
    // orientation from the note is passed as the fallback.
    const TOrientacaoDanfe orientacao =
        OrientacaoDoModelo(modelo, {DiretorioTemplates + proprio, proprio}, danfe.OrientacaoDaNota());
    danfe.Monta(relatorio, orientacao);
}

// lote, formato and outroEmitente go only into the record. The three-argument overload does the
// work, and it takes the PDF path before the template.
void TspdNFe::ExportarDanfe(const QString& lote, const QString& xml, const QString& modelo, int formato,
                            const QString& arquivoPdf, bool outroEmitente) {
    Registra(QStringLiteral("ExportarDanfe"),
             {lote, xml, modelo, QString::number(formato), arquivoPdf,
              outroEmitente ? QStringLiteral("true") : QStringLiteral("false")});
    ExportarDanfe(xml, arquivoPdf, modelo);
}

void TspdNFe::EnviarNotaDestinatarioAnexos(const QString& aCaminhoPDF, const QString& aCaminhoXML,
                                           const QString& aAnexos) {
    // Recipient and subject are recorded beside the files, since EmailSettings may change before
    // the next send. The password stays out.
    Registra(QStringLiteral("EnviarNotaDestinatarioAnexos"),
             {aCaminhoPDF, aCaminhoXML, aAnexos, EmailSettings.EmailDestinatario, EmailSettings.Assunto});
    QStringList anexos{aCaminhoPDF, aCaminhoXML};
    // SkipEmptyParts drops empty pieces but not blank ones, so "a.pdf; ;b.xml" needs the trim test
    // to add just two files.
    for (const QString& a : aAnexos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty()) anexos << a.trimmed();
    EnviaEmailAnexos(anexos);
}

void TspdNFe::ExportarCCe(const QString& aXmlCCe, const QString& aSalvarComo) {
    Registra(QStringLiteral("ExportarCCe"), {aXmlCCe, aSalvarComo});
    ExportaEventoNFe(aXmlCCe, aSalvarComo);
}

void TspdNFe::ImprimirCCe(const QString& aXmlCCe, const QString& aImpressora) {
    Registra(QStringLiteral("ImprimirCCe"), {aXmlCCe, aImpressora});
    ImprimeEventoNFe(aXmlCCe, QStringLiteral("CCe"));
}

// The checks run in a fixed order, and the first that fails decides the message: configuration,
// configured error, XML, then template.
void TspdNFe::ExportarDanfe(const QString& xml, const QString& arquivoPdf, const QString& modelo) {
    if (!Configurado())
        throw EspdNFe(
            QStringLiteral("Componente NFe não configurado: carregue o arquivo de configuração "
                           "(LoadConfig) antes de exportar a DANFE."));
    // The file is read again on each export, so a change to [DANFE] Erro takes effect without
    // another LoadConfig. A text there makes the export fail with that text.
    rtl::TMemIniFile ini(ArquivoConfig());
    const QString erro = ini.ReadString(QStringLiteral("DANFE"), QStringLiteral("Erro"), QString());
    if (!erro.isEmpty()) throw EspdNFe(erro);
    if (xml.trimmed().isEmpty()) throw EspdNFe(QStringLiteral("XML da NF-e não informado."));
    // Comes before the template check because an NFC-e is exported without one.
    if (XmlDeNFCe(xml)) return ExportaDanfeNFCe(xml, arquivoPdf);
    if (modelo.trimmed().isEmpty()) throw EspdNFe(QStringLiteral("Modelo da DANFE não informado."));
    report::Report relatorio;
    MontaDanfe(xml, modelo, relatorio);
    relatorio.ExportToPdf(arquivoPdf);
}

QString TspdNFe::StatusDoServico() {
    return PedeStatus(QStringLiteral("StatusDoServico"));
}

// A blank DiretorioEsquemas falls back to the default schema folder; any other value is used as it
// is.
QString TspdNFe::PastaEsquemas() const {
    return DiretorioEsquemas.trimmed().isEmpty() ? EsquemaNFe::PastaPadrao() : DiretorioEsquemas;
}

// Returns the schema's messages, and callers take an empty text to mean that the XML is valid.
QString TspdNFe::ValidaEsquema(const QString& arquivoEsquema, const QString& xml) const {
    return EsquemaNFe::Valida(PastaEsquemas(), arquivoEsquema, xml.toUtf8());
}

// The layout argument is unnamed and has no effect; the record always shows "lkTXTDataSet".
// versaoEsquema is likewise only recorded, and the batch is built as version 4.00.
QString TspdNFe::ConverterLoteParaXml(const QString& tx2, TLayoutKind, const QString& versaoEsquema,
                                      bool exportar) {
    Registra(QStringLiteral("ConverterLoteParaXml"),
             {tx2, QStringLiteral("lkTXTDataSet"), versaoEsquema,
              exportar ? QStringLiteral("true") : QStringLiteral("false")});
    const QList<NotaConvertidaNFe> notas = ConverteLoteTx2NFe(tx2, EsquemaNFe::Carrega(PastaEsquemas()));
    QString corpo;
    for (const NotaConvertidaNFe& n : notas) corpo += n.xml;
    return QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
                          "<indSinc>0</indSinc>%1</enviNFe>")
        .arg(corpo);
}

// The checks go from the certificate's expiry to the presence of a note, the holder's CNPJ and the
// issuer's, and signing starts only after they pass. The input text is not changed; the signed XML
// is returned.
QString TspdNFe::AssinarNota(const QString& xml) {
    Registra(QStringLiteral("AssinarNota"), {xml});
    const QDateTime vencimento = GetVencimentoCertificado();  // the certificate must open
    // Both times are local: GetVencimentoCertificado converts the expiry from UTC before returning
    // it.
    if (vencimento < rtl::AgoraLocal())
        throw EspdNFe(QStringLiteral("Certificado digital vencido em %1: a nota não foi assinada nem enviada.")
                          .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    if (!xml.contains(QLatin1String("<infNFe"))) throw EspdNFe(QStringLiteral("XML sem nota para assinar."));
    QFile arquivo(CaminhoCertificado);
    arquivo.open(QIODevice::ReadOnly);
    const QByteArray pkcs12 = arquivo.readAll();
    const QString titular = CnpjCertificadoPkcs12(pkcs12, SenhaCertificado);
    if (titular.isEmpty())
        throw EspdNFe(QStringLiteral("O certificado digital não identifica o CNPJ do titular: a nota não foi assinada."));
    // The authority accepts a certificate of the issuer's company: the same CNPJ base.
    static const QRegularExpression emitente(QStringLiteral("<emit><CNPJ>([0-9]{14})</CNPJ>"));
    // Goes through the issuers found in the batch, so one of another company stops the signing of
    // all its notes.
    for (auto it = emitente.globalMatch(xml); it.hasNext();) {
        const QString cnpj = it.next().captured(1);
        // The first 8 of the 14 digits identify the company and the next 4 the branch. With base
        // 11222333, a certificate of branch 0001 can sign for branch 0002.
        if (cnpj.left(8) != titular.left(8))
            throw EspdNFe(QStringLiteral("O certificado digital é do CNPJ %1, não do emitente %2: a nota não foi "
                                         "assinada nem enviada.")
                              .arg(titular, cnpj));
    }
    // An NFC-e's QR code follows its signature: the offline one carries the signature's digest.
    return InsereInfNFeSupl(AssinaElementosXml(xml, QStringLiteral("infNFe"), pkcs12, SenhaCertificado), IdCSC, CSC);
}

// Nothing is sent unless the notes and then the batch pass their schemas. compactar is recorded
// only.
QString TspdNFe::EnviarNF(const QString& lote, const QString& xml, bool compactar) {
    Registra(QStringLiteral("EnviarNF"),
             {lote, xml, compactar ? QStringLiteral("true") : QStringLiteral("false")});
    // Each note against the layout before anything goes out: the schema's messages name the note.
    static const QRegularExpression nfe(QStringLiteral("<NFe[ >].*?</NFe>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression id(QStringLiteral("Id=\"NFe([0-9]{44})\""));
    // Refusals are gathered instead of raised at the first one, so one attempt shows the errors of
    // all the notes.
    QStringList recusas;
    QMap<QString, QString> notas;
    for (auto it = nfe.globalMatch(xml); it.hasNext();) {
        QString nota = it.next().captured(0);
        // A note cut out of its batch loses the default namespace declared on the enclosing
        // element, and the schema would not recognise it. Index 4 is just after "<NFe", so "<NFe>"
        // becomes "<NFe xmlns=...>". The stored copy keeps this form.
        if (!nota.startsWith(QLatin1String("<NFe xmlns=")))
            nota.insert(4, QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
        const QString chave = id.match(nota).captured(1);
        const QString erros = ValidaEsquema(QStringLiteral("nfe_v4.00.xsd"), nota);
        if (!erros.isEmpty()) recusas << QStringLiteral("NF-e %1: %2").arg(chave, erros);
        notas[chave] = nota;
    }
    // The batch schema is tried only when each note passed; otherwise it would report the same
    // faults again.
    if (recusas.isEmpty()) {
        const QString erros = ValidaEsquema(QStringLiteral("enviNFe_v4.00.xsd"), xml);
        if (!erros.isEmpty()) recusas << QStringLiteral("Lote: %1").arg(erros);
    }
    if (!recusas.isEmpty())
        throw EspdNFe(QStringLiteral("Rejeição pelo esquema da NF-e (nada foi enviado):\n") + recusas.join(QLatin1Char('\n')));
    // Stored after validation and before the call, so the notes are still at hand for a later
    // consult if the reply is lost. Sending a key again replaces its earlier copy.
    for (auto it = notas.constBegin(); it != notas.constEnd(); ++it) enviadas_[it.key()] = it.value();
    return ChamaSefaz(QStringLiteral("lote"), xml);
}

QString TspdNFe::ConsultarRecibo(const QString& recibo) {
    Registra(QStringLiteral("ConsultarRecibo"), {recibo});
    const QString resposta = ChamaSefaz(
        QStringLiteral("recibo"),
        QStringLiteral("<consReciNFe versao=\"4.00\"><tpAmb>%1</tpAmb><nRec>%2</nRec></consReciNFe>")
            .arg(Ambiente == akProducao ? 1 : 2)
            .arg(recibo.toHtmlEscaped()));
    // Runs before the return, so a note that cannot be written raises and the caller does not get
    // the reply.
    GravaAutorizadas(resposta);
    return resposta;
}

// Takes the access key, where ConsultarRecibo takes the receipt number of a batch. A protocol in
// the reply is saved in the same way.
QString TspdNFe::ConsultarNF(const QString& aNotaID) {
    Registra(QStringLiteral("ConsultarNF"), {aNotaID});
    const QString resposta = ChamaSefaz(
        QStringLiteral("situacao"),
        QStringLiteral(
            "<consSitNFe versao=\"4.00\"><tpAmb>%1</tpAmb><xServ>CONSULTAR</xServ><chNFe>%2</chNFe>"
            "</consSitNFe>")
            .arg(Ambiente == akProducao ? 1 : 2)
            .arg(aNotaID.toHtmlEscaped()));
    GravaAutorizadas(resposta);
    return resposta;
}

void TspdNFe::GravaAutorizadas(const QString& resposta) {
    // Without a folder, saving is switched off and the consults just return their replies.
    if (DiretorioXmlDestinatario.isEmpty()) return;
    // The lazy ".*?" stops at the first closing tag, so a reply with several protocols gives one
    // match for each. A greedy match would run from the first to the last.
    static const QRegularExpression prot(QStringLiteral("<protNFe[^>]*>.*?</protNFe>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression chave(QStringLiteral("<chNFe>(\\d{44})</chNFe>"));
    for (auto it = prot.globalMatch(resposta); it.hasNext();) {
        const QString p = it.next().captured(0);
        // Only status 100, authorised, is saved; protocols with another status are passed over.
        if (!p.contains(QLatin1String("<cStat>100</cStat>"))) continue;
        const QString ch = chave.match(p).captured(1);
        if (ch.isEmpty()) continue;
        // The folder is put directly before the key, so it has to end with its separator.
        // Consulting the same note again rewrites the file.
        QFile f(DiretorioXmlDestinatario + ch + QStringLiteral("-nfe.xml"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EspdNFe(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(f.fileName()));
        // Both texts go in through one arg call, which replaces the markers in a single pass. With
        // chained calls, a "%2" inside the note's own text would be taken for a marker.
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1%2</nfeProc>")
                    .arg(enviadas_.value(ch), p)
                    .toUtf8());
    }
}

// The local checks all come before the network call, and the query is held against its schema as
// well.
QString TspdNFe::ConsultarCadastro(const QString& documento, const QString& tipo, const QString& uf) {
    Registra(QStringLiteral("ConsultarCadastro"), {documento, tipo, uf});
    if (!Configurado())
        throw EspdNFe(
            QStringLiteral("Componente NFe não configurado: carregue o arquivo de configuração "
                           "(LoadConfig) antes de consultar."));
    // tipo becomes the name of an XML element below, so only the three names the query knows are
    // let through.
    if (tipo != QLatin1String("CNPJ") && tipo != QLatin1String("IE") && tipo != QLatin1String("CPF"))
        throw EspdNFe(QStringLiteral("Tipo de documento inválido: %1").arg(tipo));
    if (CNPJ.trimmed().isEmpty() || UF.trimmed().isEmpty())
        throw EspdNFe(QStringLiteral("CNPJ e UF do emitente devem ser informados."));
    const QString estado = uf.trimmed().toUpper();
    // The register is the consulted state's: its authority answers, whatever the issuer's state.
    QString autorizador;
    // AutorizadorUF may raise for a state it does not know. The exception is swallowed so that
    // this case and a wrong length both end in the "UF inválida" message.
    try {
        if (estado.size() == 2) autorizador = AutorizadorUF(QStringLiteral("nfe"), estado);
    } catch (const EspdNFe&) {
    }
    if (autorizador.isEmpty()) throw EspdNFe(QStringLiteral("UF inválida: %1").arg(uf));
    // The %2 marker appears twice, as opening and closing tag: "SP" and "CNPJ" give
    // <UF>SP</UF><CNPJ>digits</CNPJ>. The document is reduced to its digits first.
    const QString consulta =
        QStringLiteral(
            "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
            "<xServ>CONS-CAD</xServ><UF>%1</UF><%2>%3</%2></infCons></ConsCad>")
            .arg(estado, tipo, Digitos(documento));
    const QString erros = ValidaEsquema(QStringLiteral("consCad_v2.00.xsd"), consulta);
    if (!erros.isEmpty())
        throw EspdNFe(QStringLiteral("Rejeição pelo esquema da consulta de cadastro (nada foi enviado):\n") +
                      erros);
    GetVencimentoCertificado();  // the certificate must open before anything goes out
    return ChamaSefaz(QStringLiteral("cadastro"), consulta, autorizador);
}

// One list for all TspdNFe objects, created on first use, so the calls can still be read after the
// component that made them is gone. The reference lets callers clear it; otherwise it keeps
// growing.
QList<TChamadaComponente>& TspdNFe::ManifestacoesEnviadas() {
    static QList<TChamadaComponente> enviadas;
    return enviadas;
}

QString TspdNFe::EnviarManifestacaoDestinatario(int aTipoEvento, const QString& aNotaID, const QString& aCNPJ,
                                                const QString& aJustificativa, const QString& aDataHoraEvento,
                                                int aSequenciaEvento, const QString& aFusoHorario,
                                                const QString& aCodigoOrgao) {
    // Built once and recorded twice, in the object's own list and in the shared one, before the
    // configuration is checked.
    const QStringList argumentos{QString::number(aTipoEvento), aNotaID, aCNPJ, aJustificativa, aDataHoraEvento,
                                 QString::number(aSequenciaEvento), aFusoHorario, aCodigoOrgao};
    Registra(QStringLiteral("EnviarManifestacaoDestinatario"), argumentos);
    ManifestacoesEnviadas().append(TChamadaComponente{QStringLiteral("EnviarManifestacaoDestinatario"), argumentos});
    if (!Configurado())
        throw EspdNFe(
            QStringLiteral("Componente NFe não configurado: carregue o arquivo de configuração "
                           "(LoadConfig) antes de manifestar."));
    rtl::TMemIniFile ini(ArquivoConfig());
    // The failure section is read first, so a key listed in both sections raises its text and the
    // reply is not used.
    const QString falha = ini.ReadString(QStringLiteral("MANIFESTACAO_FALHA"), aNotaID, QString());
    if (!falha.isEmpty()) throw EspdNFe(falha);
    const QString resposta = ini.ReadString(QStringLiteral("MANIFESTACAO"), aNotaID, QString());
    if (resposta.isEmpty())
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: sem resposta para a chave %1.").arg(aNotaID));
    // The reply's name is resolved against the folder of the configuration file, not the working
    // directory; an absolute path is taken as it is.
    QFile arquivo(QDir(QFileInfo(ArquivoConfig()).absolutePath()).filePath(resposta));
    if (!arquivo.open(QIODevice::ReadOnly)) throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: resposta ilegível."));
    return QString::fromUtf8(arquivo.readAll());
}

// Works like the manifestation but with its own two sections, and only aChave picks the answer.
// aUF and aCNPJ are just recorded, in this object's list alone.
QString TspdNFe::ConsultarDistribuicaoDFeChave(const QString& aUF, const QString& aCNPJ, const QString& aChave) {
    Registra(QStringLiteral("ConsultarDistribuicaoDFeChave"), {aUF, aCNPJ, aChave});
    if (!Configurado())
        throw EspdNFe(QStringLiteral("Componente NFe não configurado: carregue o arquivo de configuração "
                                     "(LoadConfig) antes de consultar."));
    rtl::TMemIniFile ini(ArquivoConfig());
    // Here too a failure text wins over a reply file for the same key, and a key in neither
    // section is reported as having no answer.
    const QString falha = ini.ReadString(QStringLiteral("DISTRIBUICAO_FALHA"), aChave, QString());
    if (!falha.isEmpty()) throw EspdNFe(falha);
    const QString resposta = ini.ReadString(QStringLiteral("DISTRIBUICAO"), aChave, QString());
    if (resposta.isEmpty())
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: sem resposta para a chave %1.").arg(aChave));
    QFile arquivo(QDir(QFileInfo(ArquivoConfig()).absolutePath()).filePath(resposta));
    if (!arquivo.open(QIODevice::ReadOnly)) throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: resposta ilegível."));
    return QString::fromUtf8(arquivo.readAll());
}

}  // namespace edocs
