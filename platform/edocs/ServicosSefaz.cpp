/*
 * Maps a document type and an operation to the SEFAZ web service that performs it, chooses the
 * authority that serves the state, and carries the message there and back over SOAP 1.2.
 * ChamaSefaz ties these together: it looks up the service, reads its address from the
 * configuration, wraps the body, posts it with the client certificate and unwraps the reply. The
 * service table and the authority names are also the keys of the address file, so a change to
 * either must be matched there. Failures in the lookups, the configuration checks and the
 * connection reach the caller as EspdNFe.
 */
#include "platform/edocs/ServicosSefaz.h"

#include <zlib.h>

#include <QRegularExpression>

namespace edocs {

namespace {

// One row of the service table: tipo and operacao are the lookup keys used inside the program,
// servico and metodo the names that go into the namespace and the action. compactada marks the
// services whose message travels as gzip in base64 instead of plain XML.
struct Operacao {
    const char* tipo;
    const char* operacao;
    const char* servico;
    const char* metodo;
    bool compactada;
};

// NF-e and NFC-e of layout 4.00, CT-e 4.00, MDF-e 3.00.
constexpr Operacao kOperacoes[] = {
    {"nfe", "status", "NFeStatusServico4", "nfeStatusServicoNF", false},
    {"nfe", "lote", "NFeAutorizacao4", "nfeAutorizacaoLote", false},
    {"nfe", "recibo", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote", false},
    {"nfe", "situacao", "NFeConsultaProtocolo4", "nfeConsultaNF", false},
    {"nfe", "evento", "NFeRecepcaoEvento4", "nfeRecepcaoEvento", false},
    {"nfe", "inutilizacao", "NFeInutilizacao4", "nfeInutilizacaoNF", false},
    {"nfe", "cadastro", "CadConsultaCadastro4", "consultaCadastro", false},
    {"cte", "status", "CTeStatusServicoV4", "cteStatusServicoCT", false},
    {"cte", "envio", "CTeRecepcaoSincV4", "cteRecepcao", true},
    {"cte", "situacao", "CTeConsultaV4", "cteConsultaCT", false},
    {"cte", "evento", "CTeRecepcaoEventoV4", "cteRecepcaoEvento", false},
    {"mdfe", "status", "MDFeStatusServico", "mdfeStatusServicoMDF", false},
    {"mdfe", "envio", "MDFeRecepcaoSinc", "mdfeRecepcao", true},
    {"mdfe", "situacao", "MDFeConsulta", "mdfeConsultaMDF", false},
    {"mdfe", "evento", "MDFeRecepcaoEvento", "mdfeRecepcaoEvento", false},
};

// Compares whole entries, not substrings, so "M" is not found in "MG MS". The comparison is
// case-sensitive and an empty uf is in no list, hence the trimming and upper-casing in
// AutorizadorUF.
bool Em(const QString& uf, const char* lista) {
    return QString::fromLatin1(lista).split(QLatin1Char(' ')).contains(uf);
}

// The 26 states and the Federal District; AutorizadorUF refuses anything else before it picks an
// authority.
constexpr const char* kUFs =
    "AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO";

}  // namespace

QString ServicoSefaz::Namespace(const QString& tipoDocumento) const {
    return QStringLiteral("http://www.portalfiscal.inf.br/%1/wsdl/%2").arg(tipoDocumento, nome);
}

// The action is the namespace, a slash and the method, so for the NF-e status it ends in
// "nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF".
QString ServicoSefaz::Acao(const QString& tipoDocumento) const {
    return Namespace(tipoDocumento) + QLatin1Char('/') + metodo;
}

// Both keys must match exactly, case included. An unknown pair raises instead of returning an
// empty service, so callers can use the result without testing it.
ServicoSefaz ServicoPublicado(const QString& tipoDocumento, const QString& operacao) {
    for (const Operacao& o : kOperacoes)
        if (tipoDocumento == QLatin1String(o.tipo) && operacao == QLatin1String(o.operacao))
            return {QString::fromLatin1(o.servico), QString::fromLatin1(o.metodo), o.compactada};
    throw EspdNFe(QStringLiteral("Serviço da SEFAZ desconhecido: %1 de %2.").arg(operacao, tipoDocumento));
}

QStringList ServicosPublicados() {
    QStringList nomes;
    for (const Operacao& o : kOperacoes) nomes << QString::fromLatin1(o.servico);
    return nomes;
}

// Looks the table up backwards. Each service name stands in one row only, so the first match is
// the answer; an unknown name gives an empty string and does not raise, unlike ServicoPublicado.
QString OperacaoDoServico(const QString& servico) {
    for (const Operacao& o : kOperacoes)
        if (servico == QLatin1String(o.servico)) return QString::fromLatin1(o.operacao);
    return QString();
}

QString TipoDoServico(const QString& servico) {
    for (const Operacao& o : kOperacoes)
        if (servico == QLatin1String(o.servico)) return QString::fromLatin1(o.tipo);
    return QString();
}

// Chooses the authority for normal operation. MDF-e returns before the state is looked at, so a
// blank or invalid state is accepted there and refused for the other types.
QString AutorizadorUF(const QString& tipoDocumento, const QString& ufInformada) {
    // One authority serves every state's MDF-e.
    if (tipoDocumento == QLatin1String("mdfe")) return QStringLiteral("SVRS");
    const QString uf = ufInformada.trimmed().toUpper();
    // The message quotes the state as it was given, before trimming and upper-casing.
    if (!Em(uf, kUFs)) throw EspdNFe(QStringLiteral("UF do emitente inválida: \"%1\".").arg(ufInformada));
    if (tipoDocumento == QLatin1String("cte")) {
        // CT-e has its own division of the states: PE goes to SVSP here but has its own authority
        // for NF-e, and BA goes to SVRS here but has its own below.
        if (Em(uf, "MG MS MT PR RS SP")) return uf;
        if (Em(uf, "AP PE RR")) return QStringLiteral("SVSP");
        return QStringLiteral("SVRS");
    }
    if (Em(uf, "AM BA CE GO MG MS MT PE PR RS SP")) return uf;
    if (uf == QLatin1String("MA")) return QStringLiteral("SVAN");
    return QStringLiteral("SVRS");
}

// A contingency mode decides the authority alone, without reading or checking uf; only the default
// branch depends on the state.
QString AutorizadorModo(const QString& tipoDocumento, const QString& uf, TModoOperacao modo) {
    switch (modo) {
        case moSVCAN:
            return QStringLiteral("SVC-AN");
        case moSVCRS:
            return QStringLiteral("SVC-RS");
        case moSVCSP:
            return QStringLiteral("SVC-SP");
        case moEPEC:
            // The prior-issue event goes to the national environment.
            return QStringLiteral("AN");
        case moContingencia:
            return QStringLiteral("CONTINGENCIA");
        default:
            return AutorizadorUF(tipoDocumento, uf);
    }
}

// Holds every name that AutorizadorUF and AutorizadorModo can return. An authority added to either
// function has to be added here too.
QStringList Autorizadores() {
    return {QStringLiteral("AM"),     QStringLiteral("BA"),     QStringLiteral("CE"),     QStringLiteral("GO"),
            QStringLiteral("MG"),     QStringLiteral("MS"),     QStringLiteral("MT"),     QStringLiteral("PE"),
            QStringLiteral("PR"),     QStringLiteral("RS"),     QStringLiteral("SP"),     QStringLiteral("SVAN"),
            QStringLiteral("SVRS"),   QStringLiteral("SVSP"),   QStringLiteral("SVC-AN"), QStringLiteral("SVC-RS"),
            QStringLiteral("SVC-SP"), QStringLiteral("AN"),     QStringLiteral("CONTINGENCIA")};
}

// Gives the section name in the address file, such as "SEFAZ-SP-Producao". Any environment other
// than akProducao reads the homologation section.
QString SecaoEnderecos(const QString& autorizador, TAmbiente ambiente) {
    return QStringLiteral("SEFAZ-%1-%2")
        .arg(autorizador, ambiente == akProducao ? QStringLiteral("Producao") : QStringLiteral("Homologacao"));
}

QByteArray EnvelopeSoap12(const QString& tipoDocumento, const ServicoSefaz& servico, const QString& mensagem) {
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>\\s*"));
    QString corpo = mensagem;
    // XML allows a declaration only at the very start of a document, so the message's own must go
    // before it is placed inside the envelope. It is removed before compression, since afterwards
    // it could no longer be found.
    corpo.remove(declaracao);
    if (servico.compactada) corpo = CompactaGzipBase64(corpo);
    // The body goes in unescaped because it is XML itself, or base64 text. The three texts are
    // passed in one arg call, so a "%1" within the message is not taken for a placeholder.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                           "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                           "<%1DadosMsg xmlns=\"%2\">%3</%1DadosMsg></soap12:Body></soap12:Envelope>")
                .arg(tipoDocumento, servico.Namespace(tipoDocumento), corpo))
        .toUtf8();
}

// SOAP 1.2 carries the action as a parameter of the content type, not in a separate SOAPAction
// header as SOAP 1.1 does.
QByteArray TipoConteudoSoap12(const QString& tipoDocumento, const ServicoSefaz& servico) {
    return QStringLiteral("application/soap+xml; charset=utf-8; action=\"%1\"")
        .arg(servico.Acao(tipoDocumento))
        .toUtf8();
}

namespace {

// The text between an element's start tag (any prefix and attributes) and its end tag; the rest of the
// text when the end tag is missing. found tells whether the start tag was there.
QString ConteudoElemento(const QString& texto, const QString& nomeLocal, bool* achado) {
    // After the name only white space or ">" may follow, so a search for "Code" does not stop at a
    // longer tag that begins with it.
    const QRegularExpression inicio(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?%1(?:\\s[^>]*)?>").arg(nomeLocal));
    const QRegularExpressionMatch m = inicio.match(texto);
    *achado = m.hasMatch();
    if (!m.hasMatch()) return QString();
    // The last end tag found after the start tag wins, which keeps an inner element of the same
    // name whole: in "<a><a>x</a></a>" the result is "<a>x</a>".
    const QRegularExpression fim(QStringLiteral("</(?:[A-Za-z_][\\w.-]*:)?%1\\s*>").arg(nomeLocal));
    qsizetype ultimo = -1;
    for (auto it = fim.globalMatch(texto, m.capturedEnd()); it.hasNext();) ultimo = it.next().capturedStart();
    return ultimo < 0 ? texto.mid(m.capturedEnd()) : texto.mid(m.capturedEnd(), ultimo - m.capturedEnd());
}

}  // namespace

// Takes the message out of a reply. A SOAP Fault is looked for first and raises with its code and
// reason; otherwise the content of the ResultMsg element is returned, or the whole reply when that
// wrapper is absent.
QString MensagemRetornoSoap(const QString& tipoDocumento, const QString& resposta) {
    bool falha = false;
    const QString fault = ConteudoElemento(resposta, QStringLiteral("Fault"), &falha);
    if (falha) {
        bool ok = false;
        const QString codigo = ConteudoElemento(ConteudoElemento(fault, QStringLiteral("Code"), &ok),
                                                QStringLiteral("Value"), &ok);
        // The inner call runs first and the outer one writes ok last, so ok tells whether Text was
        // found. A missing Reason gives an empty string, in which Text cannot be found either.
        QString motivo = ConteudoElemento(ConteudoElemento(fault, QStringLiteral("Reason"), &ok),
                                          QStringLiteral("Text"), &ok);
        // Without a SOAP 1.2 reason, the SOAP 1.1 faultstring is tried.
        if (!ok) motivo = ConteudoElemento(fault, QStringLiteral("faultstring"), &ok);
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: SOAP Fault %1: %2")
                          .arg(codigo.trimmed(), motivo.trimmed()));
    }
    bool achado = false;
    const QString mensagem = ConteudoElemento(resposta, tipoDocumento + QStringLiteral("ResultMsg"), &achado);
    return achado ? mensagem : resposta;
}

// The counterpart of EnvelopeSoap12: tries the wrapper of each document type and returns the
// content of the first one present. A compressed message comes back still in gzip and base64, and
// an envelope with no known wrapper gives an empty string.
QString MensagemRequisicaoSoap(const QString& envelope) {
    for (const char* tipo : {"nfe", "cte", "mdfe"}) {
        bool achado = false;
        const QString m = ConteudoElemento(envelope, QString::fromLatin1(tipo) + QStringLiteral("DadosMsg"), &achado);
        if (achado) return m;
    }
    return QString();
}

QString CompactaGzipBase64(const QString& texto) {
    const QByteArray dados = texto.toUtf8();
    z_stream z{};
    // 16 + window bits: a gzip stream, as the services read it.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EspdNFe(QStringLiteral("Falha ao compactar a mensagem."));
    // deflateBound gives the largest size the result can have, so the single deflate call with
    // Z_FINISH has room to complete; the buffer is cut to the real size afterwards.
    QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))), Qt::Uninitialized);
    // zlib declares its input pointer without const but does not write through it. dados must stay
    // alive until deflate returns.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    const qsizetype tamanho = qsizetype(z.total_out);
    // The stream is released before the result is tested, so the exception below does not leak
    // zlib's memory.
    deflateEnd(&z);
    if (r != Z_STREAM_END) throw EspdNFe(QStringLiteral("Falha ao compactar a mensagem."));
    saida.truncate(tamanho);
    return QString::fromLatin1(saida.toBase64());
}

// Expands one gzip stream. ok is set to true only after the end of the stream was reached; empty,
// damaged or truncated input leaves it false and returns an empty string, never a partial text.
QString DescompactaGzip(const QByteArray& compactado, bool* ok) {
    *ok = false;
    z_stream z{};
    if (compactado.isEmpty() || inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return QString();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compactado.constData()));
    z.avail_in = uInt(compactado.size());
    QByteArray saida;
    char bloco[16384];
    int r = Z_OK;
    // The expanded size is not known beforehand, so the output is collected in blocks: 40000 bytes
    // arrive as 16384, 16384 and 7232. avail_out is what remains free in the block, hence the
    // subtraction.
    do {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        // Input that ends too early makes inflate report that it can make no progress, which is
        // neither of the two accepted codes, so the loop ends instead of spinning.
        if (r != Z_OK && r != Z_STREAM_END) break;
        saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
    } while (r != Z_STREAM_END);
    inflateEnd(&z);
    if (r != Z_STREAM_END) return QString();
    *ok = true;
    return QString::fromUtf8(saida);
}

QString DescompactaGzipBase64(const QString& conteudo, bool* ok) {
    *ok = false;
    // Decoding stops at the first character outside the base64 alphabet, white space included, so
    // the ends are trimmed first. Without the abort option Qt would skip such characters and go on
    // with whatever was left.
    const auto base64 = QByteArray::fromBase64Encoding(conteudo.trimmed().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!base64) return QString();
    return DescompactaGzip(base64.decoded, ok);
}

}  // namespace edocs

#include <QFile>

#include "platform/net/Http.h"
#include "platform/rtl/IniFiles.h"

namespace edocs {

// Finds the address of a service in the configuration file. An authority named by the caller takes
// precedence; when it is empty, the operation mode and the state decide.
QString TspdComponenteConfiguravel::EnderecoServico(const QString& servicoPublicado,
                                                    const QString& autorizador) const {
    // A CT-e component without a state keeps its design-time one.
    const QString uf = UF.trimmed().isEmpty() && TipoDocumento() == QLatin1String("cte") ? QStringLiteral("SP") : UF;
    const QString secao = SecaoEnderecos(
        autorizador.isEmpty() ? AutorizadorModo(TipoDocumento(), uf, ModoOperacao) : autorizador, Ambiente);
    // The file object is built on each call, so no address is cached here. A missing key and a
    // blank value both end in the error below, which names the section and key to fill in.
    const QString endereco =
        rtl::TMemIniFile(arquivoConfig_).ReadString(secao, servicoPublicado, QString()).trimmed();
    if (endereco.isEmpty())
        throw EspdNFe(QStringLiteral("Endereço do serviço %1 da SEFAZ não configurado (seção [%2], chave %1 de %3).")
                          .arg(servicoPublicado, secao, arquivoConfig_));
    return endereco;
}

namespace {

// The authority ends the handshake with an alert when it will not take the client's certificate; the
// caller sees it as the connection closing on the first read.
bool CertificadoRecusado(const QString& texto) {
    // The text is lowered first, so the phrases compared with it must be written in lower case.
    const QString t = texto.toLower();
    return t.contains(QLatin1String("certificate required")) || t.contains(QLatin1String("bad certificate")) ||
           t.contains(QLatin1String("certificate expired")) || t.contains(QLatin1String("unknown ca")) ||
           t.contains(QLatin1String("certificate unknown"));
}

}  // namespace

// Sends one operation and returns the content of the reply. The configuration, service, address
// and certificate are checked in that order before anything is sent, so a setup error is reported
// as itself and not as a communication failure.
QString TspdComponenteConfiguravel::ChamaSefaz(const QString& operacao, const QString& corpo,
                                               const QString& autorizador) {
    if (!Configurado())
        throw EspdNFe(
            QStringLiteral("Componente não configurado: carregue o arquivo de configuração (LoadConfig)."));
    const QString tipo = TipoDocumento();
    const ServicoSefaz servico = ServicoPublicado(tipo, operacao);
    const QString endereco = EnderecoServico(servico.nome, autorizador);
    if (CaminhoCertificado.trimmed().isEmpty())
        throw EspdNFe(QStringLiteral("Certificado digital não informado: a SEFAZ exige o certificado do emitente "
                                     "na conexão (%1).")
                          .arg(servico.nome));
    QFile arquivo(CaminhoCertificado);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EspdNFe(QStringLiteral("Certificado digital não encontrado: %1").arg(CaminhoCertificado));
    net::HttpRequest r;
    r.method = "POST";
    r.url = endereco;
    r.body = EnvelopeSoap12(tipo, servico, corpo);
    r.headers.append({QByteArrayLiteral("Content-Type"), TipoConteudoSoap12(tipo, servico)});
    r.timeoutMs = TempoLimiteMs;
    // Connecting may take at most 15 seconds and never more than the whole limit: with 60000 ms it
    // is 15000, with 5000 ms it is 5000.
    r.connectTimeoutMs = std::min(TempoLimiteMs, 15000);
    // The PKCS#12 file is read again for each call and handed over as bytes together with its
    // password.
    r.clientPkcs12 = arquivo.readAll();
    r.clientPkcs12Password = SenhaCertificado;
    r.extraCaFile = autoridadesConfiaveis_;
    net::HttpResponse resposta;
    try {
        resposta = net::HttpClient().Execute(r);
    } catch (const net::ENetError& e) {
        // The order of the tests matters: a refused certificate can arrive as a TLS failure or a
        // lost connection, so the message text is examined before those general kinds, which would
        // otherwise hide the precise cause.
        QString causa;
        if (e.Failure() == net::NetFailure::TimedOut)
            causa = QStringLiteral("sem resposta em %1 ms").arg(TempoLimiteMs);
        else if (CertificadoRecusado(e.Message()))
            causa = QStringLiteral("a SEFAZ recusou o certificado digital do emitente");
        else if (e.Message().contains(QLatin1String("certificate problem")))
            causa = QStringLiteral("certificado do servidor não reconhecido");
        else if (e.Failure() == net::NetFailure::Tls || e.Failure() == net::NetFailure::ConnectionLost)
            // A refused client certificate may also end the handshake this way, without its alert.
            causa = QStringLiteral("conexão segura recusada ou interrompida");
        else if (e.Failure() == net::NetFailure::ConnectionRefused)
            causa = QStringLiteral("conexão recusada");
        else
            causa = QStringLiteral("sem resposta");
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: %1 (%2: %3)").arg(causa, servico.nome, e.Message()));
    } catch (const std::exception& e) {
        // Other standard exceptions are turned into EspdNFe as well. The one thrown in the handler
        // above does not pass through here, since handlers of the same try do not catch each
        // other's exceptions.
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: %1").arg(QString::fromUtf8(e.what())));
    }
    // A SOAP fault comes with an HTTP error status: its reason says more than the status.
    const QString texto = resposta.Text();
    const QString mensagem = MensagemRetornoSoap(tipo, texto);
    // Reached only when the reply held no SOAP fault, because MensagemRetornoSoap raises for one.
    // An error page without a fault is therefore reported by its status and not returned as a
    // message.
    if (resposta.status >= 400)
        throw EspdNFe(QStringLiteral("Falha na comunicação com a SEFAZ: HTTP %1").arg(resposta.status));
    return mensagem;
}

}  // namespace edocs
