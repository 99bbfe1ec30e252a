#include "platform/services/SefazServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QXmlStreamReader>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/EsquemaNFe.h"
#include "platform/edocs/EventoNFe.h"
#include "platform/edocs/ServicosSefaz.h"
#include "platform/rtl/Relogio.h"

namespace services {

namespace {

QString Chave(const QString& documento, const QString& endpoint) {
    return documento.toLower() + QLatin1Char('/') + endpoint.toLower();
}

QString RaizStatus(const QString& documento) {
    if (documento == QLatin1String("cte")) return QStringLiteral("retConsStatServCte");
    if (documento == QLatin1String("mdfe")) return QStringLiteral("retConsStatServMDFe");
    return QStringLiteral("retConsStatServ");
}

}  // namespace

SefazServer::SefazServer() = default;
SefazServer::~SefazServer() = default;

namespace {

// The stand-in's TLS identity and the tests' company certificate, made once per program (a key pair is
// the slow part of a test's set-up) and kept in memory; each server writes them into a folder of its own.
struct Identidades {
    QByteArray certificado;
    QByteArray chave;
    QByteArray pkcs12Cliente;
    QString senhaCliente;
};

QByteArray Le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const Identidades& IdentidadesTeste() {
    static const Identidades identidades = [] {
        QTemporaryDir pasta;
        Identidades i;
        const CertificadoLocal local = CriaCertificadoLocal(pasta.path());
        i.certificado = Le(local.certificado);
        i.chave = Le(local.chave);
        i.senhaCliente = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString cliente = pasta.filePath(QStringLiteral("cliente.pfx"));
        edocs::GeraCertificadoPkcs12(cliente, i.senhaCliente, rtl::AgoraLocal().addYears(1),
                                     QStringLiteral("EMPRESA DEMONSTRACAO LTDA:12345678000195"));
        i.pkcs12Cliente = Le(cliente);
        return i;
    }();
    return identidades;
}

void Grava(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(conteudo);
}

QString SemDeclaracao(const QString& xml) {
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>\\s*"));
    QString texto = xml;
    return texto.remove(declaracao);
}

// The endpoint of the stand-in's paths for an authority of the configuration.
QString EndpointAutorizador(const QString& autorizador) {
    if (autorizador == QLatin1String("SVC-AN")) return QStringLiteral("svc-an");
    if (autorizador == QLatin1String("SVC-RS")) return QStringLiteral("svc-rs");
    if (autorizador == QLatin1String("SVC-SP")) return QStringLiteral("svc-sp");
    if (autorizador == QLatin1String("AN")) return QStringLiteral("epec");
    if (autorizador == QLatin1String("CONTINGENCIA")) return QStringLiteral("contingencia");
    return QStringLiteral("normal");
}

// The identity kept in `pasta`: its certificate and key when they match and stay valid for another day,
// else made there afresh for a year.
CertificadoLocal IdentidadeMantida(const QString& pasta) {
    if (!QDir().mkpath(pasta))
        throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta do certificado da autoridade: ") + pasta);
    const CertificadoLocal mantido{QDir(pasta).filePath(QStringLiteral("servidor.pem")),
                                   QDir(pasta).filePath(QStringLiteral("servidor.key"))};
    bool valido = false;
    const QByteArray certificado = Le(mantido.certificado), chave = Le(mantido.chave);
    if (!certificado.isEmpty() && !chave.isEmpty()) {
        BIO* bioCertificado = BIO_new_mem_buf(certificado.constData(), static_cast<int>(certificado.size()));
        BIO* bioChave = BIO_new_mem_buf(chave.constData(), static_cast<int>(chave.size()));
        X509* x509 = PEM_read_bio_X509(bioCertificado, nullptr, nullptr, nullptr);
        EVP_PKEY* privada = PEM_read_bio_PrivateKey(bioChave, nullptr, nullptr, nullptr);
        time_t limite = static_cast<time_t>(rtl::AgoraLocal().addDays(1).toSecsSinceEpoch());
        valido = x509 && privada && X509_check_private_key(x509, privada) == 1 &&
                 X509_cmp_time(X509_get0_notAfter(x509), &limite) > 0;
        EVP_PKEY_free(privada);
        X509_free(x509);
        BIO_free(bioChave);
        BIO_free(bioCertificado);
        ERR_clear_error();
    }
    if (!valido) return CriaCertificadoLocal(pasta, 365);
    QFile(mantido.chave).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return mantido;
}

}  // namespace

void SefazServer::Start() {
    const Identidades& identidades = IdentidadesTeste();
    if (!pasta_) {
        pasta_ = std::make_unique<QTemporaryDir>();
        Grava(pasta_->filePath(QStringLiteral("sefaz.pem")), identidades.certificado);
        Grava(pasta_->filePath(QStringLiteral("sefaz-chave.pem")), identidades.chave);
        Grava(pasta_->filePath(QStringLiteral("cliente.pfx")), identidades.pkcs12Cliente);
        cliente_ = {pasta_->filePath(QStringLiteral("cliente.pfx")), identidades.senhaCliente};
    }
    CertificadoLocal identidade{pasta_->filePath(QStringLiteral("sefaz.pem")),
                                pasta_->filePath(QStringLiteral("sefaz-chave.pem"))};
    if (!pastaIdentidade_.isEmpty()) identidade = IdentidadeMantida(pastaIdentidade_);
    server_.StartTls([this](HttpExchange& exchange) { Atende(exchange); }, identidade.certificado, identidade.chave,
                     exigeCertificadoValido_ ? LocalServer::ClientCertificate::WithinItsDates
                                             : LocalServer::ClientCertificate::AnyPresented);
}

QString SefazServer::CertificadoAutoridade() const {
    if (!pastaIdentidade_.isEmpty()) return QDir(pastaIdentidade_).filePath(QStringLiteral("servidor.pem"));
    return pasta_ ? pasta_->filePath(QStringLiteral("sefaz.pem")) : QString();
}

const CertificadoClienteTeste& SefazServer::CertificadoCliente() const {
    return cliente_;
}

QString SefazServer::Configuracao() const {
    QString ini;
    for (const QString& autorizador : edocs::Autorizadores())
        for (const edocs::TAmbiente ambiente : {edocs::akHomologacao, edocs::akProducao}) {
            ini += QLatin1Char('[') + edocs::SecaoEnderecos(autorizador, ambiente) + QStringLiteral("]\r\n");
            for (const QString& servico : edocs::ServicosPublicados()) {
                // Each authority keeps its own state's register: the consultation's path names it.
                const QString endpoint = servico == QLatin1String("CadConsultaCadastro4")
                                             ? autorizador.toLower()
                                             : EndpointAutorizador(autorizador);
                ini += servico + QLatin1Char('=') + Url() + QLatin1Char('/') + edocs::TipoDoServico(servico) +
                       QLatin1Char('/') + endpoint + QLatin1Char('/') + servico + QStringLiteral("\r\n");
            }
        }
    return ini + QStringLiteral("[SEFAZ]\r\nAutoridadesConfiaveis=") + CertificadoAutoridade() +
           QStringLiteral("\r\n");
}

void SefazServer::Atende(HttpExchange& exchange) {
    const QStringList partes =
        QString::fromStdString(exchange.path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString servico = partes.size() == 3 ? partes[2] : QString();
    const QString operacao = edocs::OperacaoDoServico(servico);
    const QString documento = partes.size() == 3 ? partes[0].toLower() : QString();
    const QString tipoSoap = QString::fromStdString(exchange.Header("Content-Type"));
    // A request outside the published services, or not in their envelope, is what the authority
    // refuses before reading it.
    if (operacao.isEmpty() || edocs::TipoDoServico(servico) != documento ||
        !tipoSoap.startsWith(QLatin1String("application/soap+xml")) ||
        !tipoSoap.contains(QStringLiteral("action=\"%1\"")
                               .arg(edocs::ServicoPublicado(documento, operacao).Acao(documento)))) {
        exchange.status = operacao.isEmpty() ? 404 : 415;
        exchange.contentType = "text/plain";
        exchange.answer = operacao.isEmpty() ? "Servico desconhecido" : "Envelope SOAP 1.2 esperado";
        return;
    }
    QString mensagem = edocs::MensagemRequisicaoSoap(QString::fromUtf8(exchange.body));
    // A compressed service reads its message once decompressed; what does not decompress is refused.
    bool descompactada = true;
    if (edocs::ServicoPublicado(documento, operacao).compactada) {
        const QString texto = edocs::DescompactaGzipBase64(mensagem, &descompactada);
        if (descompactada) mensagem = texto;
    }
    HttpExchange interna = exchange;
    interna.path = QStringLiteral("/%1/%2/%3").arg(partes[0], partes[1], operacao).toStdString();
    interna.target = interna.path;
    interna.body = mensagem.toStdString();
    Falha falhaSoap = Falha::Nenhuma;
    {
        std::lock_guard lock(mutex_);
        const auto f = falhasServico_.find(servico);
        if (f != falhasServico_.end()) falhaSoap = f->second;
    }
    if (falhaSoap == Falha::SoapFault) {
        exchange.status = 500;
        exchange.contentType = "application/soap+xml; charset=utf-8";
        exchange.answer =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault><soap:Code>"
            "<soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt-BR\">"
            "Server was unable to process request. Servico indisponivel</soap:Text></soap:Reason>"
            "</soap:Fault></soap:Body></soap:Envelope>";
    } else if (falhaSoap == Falha::SemResposta) {
        exchange.delay = std::chrono::milliseconds(60000);
        exchange.drop = HttpExchange::Drop::BeforeReply;
    } else {
        if (descompactada) {
            AtendeMensagem(interna);
        } else {
            interna.contentType = "text/xml; charset=utf-8";
            const QString raiz = documento == QLatin1String("cte")
                                     ? QStringLiteral("retCTe versao=\"4.00\"")
                                     : QStringLiteral("retMDFe versao=\"3.00\"");
            interna.answer = QStringLiteral(
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1><tpAmb>2</tpAmb><cUF>50</cUF>"
                                 "<verAplic>SEFAZ-STANDIN</verAplic><cStat>244</cStat>"
                                 "<xMotivo>Rejeição: Falha na descompactação da área de dados</xMotivo></%2>")
                                 .arg(raiz, raiz.left(raiz.indexOf(QLatin1Char(' '))))
                                 .toStdString();
        }
        exchange.status = interna.status;
        exchange.delay = interna.delay;
        exchange.drop = interna.drop;
        const bool xml = interna.contentType.rfind("text/xml", 0) == 0;
        if (interna.status >= 400 || !xml) {
            exchange.contentType = interna.contentType;
            exchange.answer = interna.answer;
        } else {
            interna.answer = SemDeclaracao(QString::fromStdString(interna.answer)).toStdString();
            exchange.contentType = "application/soap+xml; charset=utf-8";
            const std::string inicio =
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" + documento.toStdString() +
                "ResultMsg xmlns=\"" + edocs::ServicoPublicado(documento, operacao).Namespace(documento).toStdString() +
                "\">";
            // A reply cut short stays cut short inside its envelope.
            QXmlStreamReader leitor(QByteArray::fromStdString(interna.answer));
            while (!leitor.atEnd()) leitor.readNext();
            const bool inteira = !leitor.hasError();
            exchange.answer = inicio + interna.answer +
                              (inteira ? "</" + documento.toStdString() + "ResultMsg></soap:Body></soap:Envelope>"
                                       : std::string());
        }
    }
    interna.status = exchange.status;
    std::lock_guard lock(mutex_);
    mensagens_.push_back(interna);
}

void SefazServer::DefineFalhaServico(const QString& servico, Falha falha) {
    std::lock_guard lock(mutex_);
    falhasServico_[servico] = falha;
}

void SefazServer::Stop() {
    server_.Stop();
}

QString SefazServer::Url() const {
    return server_.BaseUrl();
}

void SefazServer::DefineStatus(const QString& documento, const QString& endpoint,
                               const RespostaStatus& resposta) {
    std::lock_guard lock(mutex_);
    status_[Chave(documento, endpoint)] = resposta;
}

void SefazServer::DefineInutilizacao(const RespostaInutilizacao& resposta) {
    std::lock_guard lock(mutex_);
    inutilizacao_ = resposta;
    inutilizacaoDefinida_ = true;
}

void SefazServer::DefineLote(const RespostaLote& resposta) {
    std::lock_guard lock(mutex_);
    lote_ = resposta;
}

void SefazServer::DefineRecibo(const RespostaLote& resposta) {
    std::lock_guard lock(mutex_);
    recibo_ = resposta;
}

void SefazServer::DefineNFe(const QString& chave, const ResultadoNFe& resultado) {
    std::lock_guard lock(mutex_);
    nfes_[chave] = resultado;
}

void SefazServer::DefineFalhaConsulta(const QString& chave, Falha falha) {
    std::lock_guard lock(mutex_);
    falhasConsulta_[chave] = falha;
}

void SefazServer::DefineEvento(const RespostaEvento& resposta) {
    std::lock_guard lock(mutex_);
    evento_ = resposta;
    eventoDefinido_ = true;
}

void SefazServer::DefineRelogio(std::function<QDateTime()> relogio) {
    std::lock_guard lock(mutex_);
    relogio_ = std::move(relogio);
}

void SefazServer::DefineProtocolos(std::function<long long()> proximo) {
    std::lock_guard lock(mutex_);
    protocolos_ = std::move(proximo);
}

void SefazServer::DefineToleranciaRelogio(std::chrono::seconds tolerancia) {
    std::lock_guard lock(mutex_);
    tolerancia_ = tolerancia;
}

QDateTime SefazServer::Agora() const {
    return relogio_ ? relogio_() : rtl::AgoraLocal();
}

QString SefazServer::Momento(const QString& cUF) const {
    return MomentoNaUF(Agora(), cUF);
}

QString SefazServer::ProximoProtocolo(long long& propria) {
    return QString::number(protocolos_ ? protocolos_() : propria++);
}

int SefazServer::FusoDaUF(const QString& cUF) {
    const int codigo = cUF.left(2).toInt();
    if (codigo == 12) return -5 * 3600;  // AC
    if (codigo == 11 || codigo == 13 || codigo == 14 || codigo == 50 || codigo == 51) return -4 * 3600;
    return -3 * 3600;
}

QString SefazServer::MomentoNaUF(const QDateTime& instante, const QString& cUF) {
    return instante.toUTC().toOffsetFromUtc(FusoDaUF(cUF)).toString(Qt::ISODate);
}

QDateTime SefazServer::LeMomento(const QString& momento, const QString& cUF) {
    const QString texto = momento.trimmed();
    QDateTime lido = QDateTime::fromString(texto, Qt::ISODate);
    static const QRegularExpression comFuso(QStringLiteral("(Z|[+-][0-9]{2}:?[0-9]{2})$"));
    if (lido.isValid() && !cUF.isEmpty() && !comFuso.match(texto).hasMatch()) lido.setOffsetFromUtc(FusoDaUF(cUF));
    return lido;
}

SefazServer::Recusa SefazServer::VerificaEmissao(const QString& dhEmi, const QDateTime& recebimento,
                                                 std::chrono::seconds tolerancia, std::chrono::hours atraso,
                                                 const QString& cUF) {
    const QDateTime emissao = LeMomento(dhEmi, cUF);
    if (!emissao.isValid() || !recebimento.isValid()) return {};
    const qint64 adiante = recebimento.secsTo(emissao);
    if (adiante > tolerancia.count())
        return {QStringLiteral("703"), QStringLiteral("Rejeição: Data-Hora de Emissão posterior ao horário de recebimento")};
    if (-adiante > std::chrono::seconds(atraso).count())
        return {QStringLiteral("228"), QStringLiteral("Rejeição: Data de Emissão muito atrasada")};
    return {};
}

SefazServer::Recusa SefazServer::VerificaMomentoEvento(const QString& dhEvento, const QDateTime& registro,
                                                       std::chrono::seconds tolerancia, const QString& cUF) {
    const QDateTime evento = LeMomento(dhEvento, cUF);
    if (!evento.isValid() || !registro.isValid()) return {};
    if (registro.secsTo(evento) > tolerancia.count())
        return {QStringLiteral("578"),
                QStringLiteral("Rejeição: A data do evento não pode ser maior que a data do processamento")};
    return {};
}

void SefazServer::DefinePrazoCancelamento(std::chrono::hours prazo) {
    std::lock_guard lock(mutex_);
    prazoCancelamento_ = prazo;
}

void SefazServer::DefineCartaCorrecao(const RespostaEvento& resposta) {
    std::lock_guard lock(mutex_);
    cartaCorrecao_ = resposta;
}

void SefazServer::AdicionaCartaCorrecao(const QString& chave, int sequencia, const RespostaEvento& resposta) {
    std::lock_guard lock(mutex_);
    cartas_[chave][sequencia] = resposta;
}

void SefazServer::DefineEventoCTe(const RespostaEvento& resposta) {
    std::lock_guard lock(mutex_);
    eventoCTeDefinido_ = true;
    eventoCTe_ = resposta;
}

void SefazServer::DefineCTe(const QString& chave, const ResultadoNFe& resultado) {
    std::lock_guard lock(mutex_);
    ctes_[chave] = resultado;
}

void SefazServer::DefineMDFe(const QString& chave, const ResultadoNFe& resultado) {
    std::lock_guard lock(mutex_);
    mdfes_[chave] = resultado;
}

void SefazServer::DefineFalhaEnvioMDFe(Falha falha) {
    std::lock_guard lock(mutex_);
    falhaEnvioMDFe_ = falha;
}

void SefazServer::DefineCancelamentoMDFe(const RespostaEvento& resposta) {
    std::lock_guard lock(mutex_);
    cancelamentoMDFeDefinido_ = true;
    cancelamentoMDFe_ = resposta;
}

void SefazServer::DefineEncerramentoMDFe(const RespostaEvento& resposta) {
    std::lock_guard lock(mutex_);
    encerramentoMDFeDefinido_ = true;
    encerramentoMDFe_ = resposta;
}

void SefazServer::DefineFalhaEnvioCTe(Falha falha) {
    std::lock_guard lock(mutex_);
    falhaEnvioCTe_ = falha;
}

void SefazServer::OmiteNoRecibo(const QString& chave) {
    std::lock_guard lock(mutex_);
    omitidas_ << chave;
}

std::vector<HttpExchange> SefazServer::Recebidas() const {
    std::lock_guard lock(mutex_);
    return mensagens_;
}

std::vector<HttpExchange> SefazServer::Envelopes() const {
    return server_.Received();
}

std::vector<std::string> SefazServer::Caminhos() const {
    std::vector<std::string> caminhos;
    for (const HttpExchange& e : Recebidas()) caminhos.push_back(e.path);
    return caminhos;
}

void SefazServer::LimpaRecebidas() {
    server_.ClearReceived();
    std::lock_guard lock(mutex_);
    mensagens_.clear();
}

namespace {

// The failures every service can be scripted with; false when the reply is to be built normally.
bool AtendeFalha(HttpExchange& exchange, SefazServer::Falha falha, const QString& codigo,
                 const QString& motivo) {
    switch (falha) {
        case SefazServer::Falha::Http500:
            exchange.status = 500;
            exchange.contentType = "text/plain";
            exchange.answer = "Internal Server Error";
            return true;
        case SefazServer::Falha::XmlMalformado:
            exchange.answer = "<retConsStatServ><cStat>" + codigo.toStdString() + "</cStat><xMotivo>";
            return true;
        case SefazServer::Falha::Excecao:
            exchange.contentType = "text/plain";
            exchange.answer = "Exception: " + motivo.toStdString();
            return true;
        case SefazServer::Falha::Nenhuma:
        case SefazServer::Falha::SoapFault:
        case SefazServer::Falha::SemResposta:
            break;
    }
    return false;
}

// The signed event of a request (its <evento> element, as the author sent it).
QString EventoDoPedido(const QString& corpo) {
    static const QRegularExpression evento(QStringLiteral("<evento[ >].*?</evento>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    return evento.match(corpo).captured(0);
}

}  // namespace

void SefazServer::AtendeMensagem(HttpExchange& exchange) {
    const QStringList partes =
        QString::fromStdString(exchange.path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    exchange.contentType = "text/xml; charset=utf-8";
    const QString servico = partes.size() == 3 ? partes[2] : QString();
    const QString documento = partes.size() == 3 ? partes[0].toLower() : QString();
    if (servico == QLatin1String("inutilizacao") && documento == QLatin1String("nfe")) {
        // The state of the request, as the layout's reply carries it; the time in its offset.
        static const QRegularExpression cUF(QStringLiteral("<cUF>([0-9]{2})</cUF>"));
        const QString uf = cUF.match(QString::fromUtf8(exchange.body)).captured(1);
        RespostaInutilizacao resposta;
        QString momento;
        {
            std::lock_guard lock(mutex_);
            resposta = inutilizacao_;
            momento = Momento(uf.isEmpty() ? QStringLiteral("35") : uf);
            // Unscripted, each voiding it accepts gets a protocol of its own.
            if (!inutilizacaoDefinida_ && resposta.codigo == QLatin1String("102") && resposta.falha == Falha::Nenhuma)
                resposta.protocolo = ProximoProtocolo(proximoProtocoloInutilizacao_);
        }
        if (AtendeFalha(exchange, resposta.falha, resposta.codigo, resposta.motivo)) return;
        const QString protocolo =
            resposta.protocolo.isEmpty()
                ? QString()
                : QStringLiteral("<nProt>%1</nProt>").arg(resposta.protocolo.toHtmlEscaped());
        exchange.answer =
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retInutNFe versao=\"4.00\"><infInut>"
                "<tpAmb>2</tpAmb><verAplic>SEFAZ-STANDIN</verAplic><cStat>%1</cStat>"
                "<xMotivo>%2</xMotivo><cUF>%5</cUF><dhRecbto>%3</dhRecbto>%4</infInut></retInutNFe>")
                .arg(resposta.codigo.toHtmlEscaped(), resposta.motivo.toHtmlEscaped(), momento, protocolo,
                     uf.isEmpty() ? QStringLiteral("35") : uf)
                .toStdString();
        return;
    }
    if (servico == QLatin1String("evento") && documento == QLatin1String("nfe") &&
        QString::fromUtf8(exchange.body).contains(QLatin1String("<tpEvento>110110</tpEvento>"))) {
        AtendeCartaCorrecao(exchange, QString::fromUtf8(exchange.body));
        return;
    }
    if (servico == QLatin1String("evento") &&
        (documento == QLatin1String("nfe") || documento == QLatin1String("cte"))) {
        AtendeEvento(exchange, documento, QString::fromUtf8(exchange.body));
        return;
    }
    if (documento == QLatin1String("mdfe") &&
        (servico == QLatin1String("envio") || servico == QLatin1String("situacao") ||
         servico == QLatin1String("evento"))) {
        AtendeMDFe(exchange, servico, QString::fromUtf8(exchange.body));
        return;
    }
    if (documento == QLatin1String("cte") &&
        (servico == QLatin1String("envio") || servico == QLatin1String("situacao"))) {
        AtendeCTe(exchange, servico, QString::fromUtf8(exchange.body));
        return;
    }
    if (documento == QLatin1String("nfe") && servico == QLatin1String("cadastro")) {
        AtendeCadastro(exchange, partes[1].toUpper(), QString::fromUtf8(exchange.body));
        return;
    }
    if (documento == QLatin1String("nfe") &&
        (servico == QLatin1String("lote") || servico == QLatin1String("recibo") ||
         servico == QLatin1String("situacao"))) {
        AtendeNFe(exchange, servico, QString::fromUtf8(exchange.body));
        return;
    }
    if (servico != QLatin1String("status")) {
        exchange.status = 404;
        exchange.contentType = "text/plain";
        exchange.answer = "servico desconhecido";
        return;
    }
    RespostaStatus resposta;
    QString momento;
    {
        static const QRegularExpression cUF(QStringLiteral("<cUF>([0-9]{2})</cUF>"));
        std::lock_guard lock(mutex_);
        const auto it = status_.find(Chave(documento, partes[1]));
        if (it != status_.end()) resposta = it->second;
        momento = Momento(cUF.match(QString::fromUtf8(exchange.body)).captured(1));
    }
    if (AtendeFalha(exchange, resposta.falha, resposta.codigo, resposta.motivo)) return;
    const QString raiz = RaizStatus(documento);
    exchange.answer =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<verAplic>SEFAZ-STANDIN</verAplic><cStat>%2</cStat><xMotivo>%3</xMotivo>"
            "<dhRecbto>%4</dhRecbto></%1>")
            .arg(raiz, resposta.codigo.toHtmlEscaped(), resposta.motivo.toHtmlEscaped(), momento)
            .toStdString();
}

namespace {

// The element the schema validation names, as the authority names it in its refusal: the validator's own
// text ("Element '{ns}idLote': ...") or the clerk's reading of it ("Campo idLote: ..."), whose element is
// of the NF-e namespace, as every message the stand-in validates so.
QString ElementoDoEsquema(const QString& esquema) {
    static const QRegularExpression elemento(QStringLiteral("Element '([^']*)'"));
    static const QRegularExpression campo(QStringLiteral("Campo ([A-Za-z_][A-Za-z0-9_]*)"));
    const QString nome = elemento.match(esquema).captured(1);
    if (!nome.isEmpty()) return nome;
    const QString lido = campo.match(esquema).captured(1);
    return lido.isEmpty() ? QString() : QStringLiteral("{http://www.portalfiscal.inf.br/nfe}") + lido;
}

// The state of a key (its first two digits); SP's for a key that names none.
QString UfDaChave(const QString& chave) {
    const QString uf = chave.left(2);
    return uf.size() == 2 && uf[0].isDigit() && uf[1].isDigit() ? uf : QStringLiteral("35");
}

QString Tag(const QString& xml, const QString& nome) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(nome));
    return re.match(xml).captured(1);
}

// The access key's check digit: modulus 11, weights 2 to 9 from the right.
int DigitoChave(const QString& chave43) {
    int soma = 0, peso = 2;
    for (qsizetype i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// A key's protocol element as the authority gives it (protNFe, protCTe, protMDFe by `sigla`), its nProt
// only when `numerado` and the result has one.
QString Prot(const QString& sigla, const QString& versao, const QString& chave,
             const SefazServer::ResultadoNFe& r, bool numerado) {
    const QString protocolo = r.protocolo.isEmpty() || !numerado
                                  ? QString()
                                  : QStringLiteral("<nProt>%1</nProt>").arg(r.protocolo.toHtmlEscaped());
    return QStringLiteral(
               "<prot%1 versao=\"%2\"><infProt><tpAmb>2</tpAmb><verAplic>SEFAZ-STANDIN</verAplic>"
               "<ch%1>%3</ch%1><dhRecbto>%4</dhRecbto>%5<cStat>%6</cStat><xMotivo>%7</xMotivo></infProt>"
               "</prot%1>")
        .arg(sigla, versao, chave.toHtmlEscaped(), r.dhRecbto.toHtmlEscaped(), protocolo,
             r.codigo.toHtmlEscaped(), r.motivo.toHtmlEscaped());
}

// An accepted event of a CT-e or MDF-e as its situation consult lists it; the type goes as it came.
QString ProcEvento(const QString& sigla, const QString& versao, const QString& chave, const QString& tipo,
                   const QString& motivo, const QString& dhRegEvento, const QString& protocolo) {
    return QStringLiteral(
               "<procEvento%1 versao=\"%2\"><retEvento%1 versao=\"%2\"><infEvento><tpAmb>2</tpAmb>"
               "<cStat>135</cStat><xMotivo>%3</xMotivo><ch%1>%4</ch%1><tpEvento>%5</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><dhRegEvento>%6</dhRegEvento><nProt>%7</nProt></infEvento>"
               "</retEvento%1></procEvento%1>")
        .arg(sigla, versao, motivo.toHtmlEscaped(), chave.toHtmlEscaped(), tipo, dhRegEvento.toHtmlEscaped(),
             protocolo.toHtmlEscaped());
}

}  // namespace

SefazServer::ResultadoNFe SefazServer::VerificaNFe(const QString& chave, const QString& nota) const {
    const auto recusa = [](const QString& codigo, const QString& motivo) {
        ResultadoNFe r;
        r.codigo = codigo;
        r.motivo = motivo;
        r.protocolo.clear();
        return r;
    };
    const QString emitente = Tag(nota.mid(nota.indexOf(QLatin1String("<emit>"))), QStringLiteral("CNPJ"));
    QString titular;
    const QString assinatura = edocs::VerificaAssinaturaXml(nota, QStringLiteral("infNFe"), &titular);
    if (titular.left(8) != emitente.left(8))
        return recusa(QStringLiteral("213"), QStringLiteral("Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base "
                                                            "do Certificado Digital"));
    if (!assinatura.isEmpty())
        return recusa(QStringLiteral("297"), QStringLiteral("Rejeição: Assinatura difere do calculado"));
    if (chave.size() != 44 || DigitoChave(chave.left(43)) != chave.right(1).toInt())
        return recusa(QStringLiteral("236"), QStringLiteral("Rejeição: Chave de Acesso com dígito verificador inválido"));
    const QString modelo = Tag(nota, QStringLiteral("mod"));
    const QString serie = Tag(nota, QStringLiteral("serie"));
    const QString numero = Tag(nota, QStringLiteral("nNF"));
    if (chave.mid(6, 14) != emitente || chave.mid(20, 2) != modelo ||
        chave.mid(22, 3).toInt() != serie.toInt() || chave.mid(25, 9).toLongLong() != numero.toLongLong())
        return recusa(QStringLiteral("502"), QStringLiteral("Rejeição: Erro na Chave de Acesso - Campo Id não "
                                                            "corresponde à concatenação dos campos correspondentes"));
    // The issuer's and the recipient's numbers against their check digits.
    if (!emitente.isEmpty() && !CnpjValido(emitente))
        return recusa(QStringLiteral("207"), QStringLiteral("Rejeição: CNPJ do emitente inválido"));
    const qsizetype inicioDest = nota.indexOf(QLatin1String("<dest>"));
    if (inicioDest >= 0) {
        const QString destinatario = nota.mid(inicioDest, nota.indexOf(QLatin1String("</dest>"), inicioDest) - inicioDest);
        const QString cnpj = Tag(destinatario, QStringLiteral("CNPJ")), cpf = Tag(destinatario, QStringLiteral("CPF"));
        if (destinatario.contains(QLatin1String("<CNPJ>")) && !CnpjValido(cnpj))
            return recusa(QStringLiteral("208"), QStringLiteral("Rejeição: CNPJ do destinatário inválido"));
        if (destinatario.contains(QLatin1String("<CPF>")) && !CpfValido(cpf))
            return recusa(QStringLiteral("237"), QStringLiteral("Rejeição: CPF do destinatário inválido"));
    }
    // The issue moment against the receipt, which is now.
    const Recusa momento = VerificaEmissao(Tag(nota, QStringLiteral("dhEmi")), Agora(), tolerancia_, kAtrasoEmissao, chave.left(2));
    if (momento.Recusado()) return recusa(momento.codigo, momento.motivo);
    const auto autorizada = autorizadas_.find(emitente + QLatin1Char('|') + modelo + QLatin1Char('|') +
                                              QString::number(serie.toInt()) + QLatin1Char('|') +
                                              QString::number(numero.toLongLong()));
    if (autorizada != autorizadas_.end() && autorizada->second.first != chave)
        return recusa(QStringLiteral("539"),
                      QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe: %1]")
                          .arg(autorizada->second.first));
    if (autorizada != autorizadas_.end())
        return recusa(QStringLiteral("204"),
                      QStringLiteral("Rejeição: Duplicidade de NF-e [nProt:%1]").arg(autorizada->second.second));
    return ResultadoNFe{QString(), QString(), QString(), QString()};
}

QString SefazServer::SituacaoNaBase(const QString& chave, QDateTime* autorizacao) const {
    const auto scripted = nfes_.find(chave);
    if (scripted != nfes_.end()) {
        *autorizacao = QDateTime::fromString(scripted->second.dhRecbto, Qt::ISODate);
        const auto momento = momentosAutorizacao_.find(chave);
        if (momento != momentosAutorizacao_.end()) *autorizacao = momento->second;
        return recusas_.count(chave) ? QString() : scripted->second.codigo;
    }
    for (const auto& [numero, autorizada] : autorizadas_)
        if (autorizada.first == chave) {
            const auto momento = momentosAutorizacao_.find(chave);
            *autorizacao = momento == momentosAutorizacao_.end() ? QDateTime() : momento->second;
            return recusas_.count(chave) ? QString() : QStringLiteral("100");
        }
    // A note with letters registered is one the authority holds.
    const auto cartas = cartas_.find(chave);
    if (cartas != cartas_.end() && !cartas->second.empty()) {
        *autorizacao = QDateTime();
        return QStringLiteral("100");
    }
    return QString();
}

SefazServer::ResultadoNFe SefazServer::ResultadoDaChave(const QString& chave) const {
    const auto it = nfes_.find(chave);
    if (it != nfes_.end()) return it->second;
    const auto autorizada = autorizacoes_.find(chave);
    return autorizada == autorizacoes_.end() ? ResultadoNFe() : autorizada->second;
}

bool SefazServer::AutorizadaAqui(const QString& chave) const {
    if (cancelamentos_.count(chave)) return true;
    for (const auto& [numero, autorizada] : autorizadas_)
        if (autorizada.first == chave) return true;
    return false;
}

QString SefazServer::ProtNFe(const QString& chave, const ResultadoNFe* recusaDoLote) const {
    const auto recusada = recusas_.find(chave);
    const ResultadoNFe r = recusaDoLote                  ? *recusaDoLote
                           : recusada != recusas_.end() ? recusada->second
                                                        : ResultadoDaChave(chave);
    return Prot(QStringLiteral("NFe"), QStringLiteral("4.00"), chave, r, r.codigo == QLatin1String("100"));
}

void SefazServer::AtendeNFe(HttpExchange& exchange, const QString& servico, const QString& corpo) {
    static const QRegularExpression chaveNFe(QStringLiteral("Id=\"NFe(\\d{44})\""));
    static const QRegularExpression nRec(QStringLiteral("<nRec>([^<]*)</nRec>"));
    static const QRegularExpression chNFe(QStringLiteral("<chNFe>([^<]*)</chNFe>"));
    std::lock_guard lock(mutex_);
    const QString cabecalho = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (servico == QLatin1String("lote")) {
        if (AtendeFalha(exchange, lote_.falha, lote_.codigo, lote_.motivo)) return;
        // The batch against the layout first: a batch out of it is refused whole, naming the element.
        const QString esquema = edocs::EsquemaNFe::Valida(edocs::EsquemaNFe::PastaPadrao(),
                                                          QStringLiteral("enviNFe_v4.00.xsd"), corpo.toUtf8());
        if (!esquema.isEmpty()) {
            static const QRegularExpression cUFEsquema(QStringLiteral("<cUF>([0-9]{2})</cUF>"));
            QString ufEsquema = cUFEsquema.match(corpo).captured(1);
            if (ufEsquema.isEmpty()) ufEsquema = QStringLiteral("35");
            const QString nome = ElementoDoEsquema(esquema);
            exchange.answer =
                (cabecalho +
                 QStringLiteral("<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SEFAZ-STANDIN</verAplic>"
                                "<cStat>225</cStat><xMotivo>%1</xMotivo><cUF>%3</cUF><dhRecbto>%2</dhRecbto>"
                                "</retEnviNFe>")
                     .arg((QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe") +
                           (nome.isEmpty() ? QString() : QStringLiteral(" [Elemento: %1]").arg(nome)))
                              .toHtmlEscaped(),
                          Momento(ufEsquema), ufEsquema))
                    .toStdString();
            return;
        }
        // The state of the batch's notes, as the authority answers it.
        static const QRegularExpression cUFNota(QStringLiteral("<cUF>([0-9]{2})</cUF>"));
        QString ufLote = cUFNota.match(corpo).captured(1);
        if (ufLote.isEmpty()) ufLote = chaveNFe.match(corpo).captured(1).left(2);
        if (ufLote.isEmpty()) ufLote = QStringLiteral("35");
        QString infRec;
        if (lote_.codigo == QLatin1String("103")) {
            const QString numero =
                QStringLiteral("35000000%1").arg(proximoRecibo_++, 7, 10, QLatin1Char('0'));
            QStringList chaves;
            static const QRegularExpression nfe(QStringLiteral("<NFe[ >].*?</NFe>"),
                                                QRegularExpression::DotMatchesEverythingOption);
            for (auto it = nfe.globalMatch(corpo); it.hasNext();) {
                QString nota = it.next().captured(0);
                if (!nota.startsWith(QLatin1String("<NFe xmlns=")))
                    nota.insert(4, QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
                const QString chave = chaveNFe.match(nota).captured(1);
                chaves << chave;
                // What the authority checks of each note, in its order; the first refusal answers.
                const ResultadoNFe recusa = VerificaNFe(chave, nota);
                if (!recusa.codigo.isEmpty()) {
                    // The refusal is this batch's answer; a note the authority holds as authorised stays so.
                    recusasDoLote_[numero][chave] = recusa;
                    if (!AutorizadaAqui(chave)) recusas_[chave] = recusa;
                    continue;
                }
                recusas_.erase(chave);
                const auto scripted = nfes_.find(chave);
                ResultadoNFe r = scripted == nfes_.end() ? ResultadoNFe() : scripted->second;
                if (scripted == nfes_.end()) {
                    // Unscripted: a protocol of its own, and the moment it was taken when the clock is set.
                    const QDateTime agora = Agora();
                    r.protocolo = ProximoProtocolo(proximoProtocoloNFe_);
                    r.dhRecbto = MomentoNaUF(agora, chave.left(2));
                    autorizacoes_[chave] = r;
                    momentosAutorizacao_[chave] = agora;
                }
                if (r.codigo == QLatin1String("100"))
                    autorizadas_[Tag(nota.mid(nota.indexOf(QLatin1String("<emit>"))), QStringLiteral("CNPJ")) +
                                 QLatin1Char('|') + Tag(nota, QStringLiteral("mod")) + QLatin1Char('|') +
                                 QString::number(Tag(nota, QStringLiteral("serie")).toInt()) + QLatin1Char('|') +
                                 QString::number(Tag(nota, QStringLiteral("nNF")).toLongLong())] = {chave, r.protocolo};
            }
            recibos_[numero] = chaves;
            infRec = QStringLiteral("<infRec><nRec>%1</nRec><tMed>1</tMed></infRec>").arg(numero);
        }
        exchange.answer =
            (cabecalho +
             QStringLiteral("<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                            "<verAplic>SEFAZ-STANDIN</verAplic><cStat>%1</cStat>"
                            "<xMotivo>%2</xMotivo><cUF>%5</cUF><dhRecbto>%3</dhRecbto>"
                            "%4</retEnviNFe>")
                 .arg(lote_.codigo.toHtmlEscaped(), lote_.motivo.toHtmlEscaped(), Momento(ufLote), infRec, ufLote))
                .toStdString();
        return;
    }
    if (servico == QLatin1String("recibo")) {
        if (AtendeFalha(exchange, recibo_.falha, recibo_.codigo, recibo_.motivo)) return;
        const QString numero = nRec.match(corpo).captured(1);
        QString prots;
        const QStringList& chavesDoRecibo = recibos_[numero];
        const QString ufRecibo = chavesDoRecibo.isEmpty() || chavesDoRecibo.first().isEmpty()
                                     ? QStringLiteral("35")
                                     : chavesDoRecibo.first().left(2);
        if (recibo_.codigo == QLatin1String("104")) {
            const std::map<QString, ResultadoNFe>& recusasDoLote = recusasDoLote_[numero];
            for (const QString& chave : recibos_[numero]) {
                if (omitidas_.contains(chave)) continue;
                const auto recusa = recusasDoLote.find(chave);
                prots += ProtNFe(chave, recusa == recusasDoLote.end() ? nullptr : &recusa->second);
            }
        }
        exchange.answer = (cabecalho + QStringLiteral("<retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                                                      "<verAplic>SEFAZ-STANDIN</verAplic><nRec>%1</nRec>"
                                                      "<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>%6</cUF>"
                                                      "<dhRecbto>%4</dhRecbto>%5</retConsReciNFe>")
                                           .arg(numero.toHtmlEscaped(), recibo_.codigo.toHtmlEscaped(),
                                                recibo_.motivo.toHtmlEscaped(), Momento(ufRecibo), prots, ufRecibo))
                              .toStdString();
        return;
    }
    // Situation consult: the key's result as the authority keeps it; a key outside its base is no note.
    const QString chave = chNFe.match(corpo).captured(1);
    ResultadoNFe r = ResultadoDaChave(chave);
    QDateTime autorizacao;
    const bool naBase = !SituacaoNaBase(chave, &autorizacao).isEmpty();
    if (!naBase) {
        r.codigo = QStringLiteral("217");
        r.motivo = QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ");
        r.protocolo.clear();
    }
    const auto falha = falhasConsulta_.find(chave);
    const Falha falhaConsulta = falha == falhasConsulta_.end() ? Falha::Nenhuma : falha->second;
    if (falhaConsulta == Falha::XmlMalformado) {
        // A reply cut short: its fields are there, the document is not whole.
        exchange.answer =
            (cabecalho + QStringLiteral("<retConsSitNFe versao=\"4.00\"><cStat>%1</cStat>"
                                        "<xMotivo>%2</xMotivo><chNFe>%3</chNFe><nProt>%4</nProt>"
                                        "<dhRecbto>%5</dhRecbto><protNFe")
                             .arg(r.codigo.toHtmlEscaped(), r.motivo.toHtmlEscaped(), chave.toHtmlEscaped(),
                                  r.protocolo.toHtmlEscaped(), r.dhRecbto.toHtmlEscaped()))
                .toStdString();
        return;
    }
    if (AtendeFalha(exchange, falhaConsulta, r.codigo, r.motivo)) return;
    // The signed event the authority received, as it gives it back inside the event's procEventoNFe.
    const auto recebido = [this](const QString& evento) {
        const auto e = eventosRecebidos_.find(evento);
        return e == eventosRecebidos_.end() ? QString() : e->second;
    };
    // The body the event was addressed to (the key's state when the event is not kept).
    const auto orgao = [&](const QString& evento) {
        static const QRegularExpression cOrgao(QStringLiteral("<cOrgao>([^<]*)</cOrgao>"));
        const QString o = cOrgao.match(recebido(evento)).captured(1);
        return (o.isEmpty() ? chave.left(2) : o).toHtmlEscaped();
    };
    QString evento;
    const auto cancelamento = cancelamentos_.find(chave);
    if (cancelamento != cancelamentos_.end())
        evento =
            QStringLiteral(
                "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">%4<retEvento "
                "versao=\"1.00\"><infEvento><tpAmb>2</tpAmb>"
                "<verAplic>SEFAZ-STANDIN</verAplic><cOrgao>%5</cOrgao><cStat>135</cStat><xMotivo>Evento "
                "registrado e vinculado a NF-e</xMotivo>"
                "<chNFe>%1</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
                "<dhRegEvento>%2</dhRegEvento><nProt>%3</nProt></infEvento></retEvento></procEventoNFe>")
                .arg(chave.toHtmlEscaped(), cancelamento->second.dhRegEvento.toHtmlEscaped(),
                     cancelamento->second.protocolo.toHtmlEscaped(),
                     recebido(chave + QStringLiteral("|110111|1")),
                     orgao(chave + QStringLiteral("|110111|1")));
    for (const auto& [sequencia, carta] : cartas_[chave])
        evento +=
            QStringLiteral(
                "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">%7<retEvento "
                "versao=\"1.00\"><infEvento><tpAmb>2</tpAmb>"
                "<verAplic>SEFAZ-STANDIN</verAplic><cOrgao>%8</cOrgao><cStat>%1</cStat><xMotivo>%2</"
                "xMotivo><chNFe>%3</chNFe><tpEvento>110110</tpEvento>"
                "<xEvento>Carta de Correcao registrada</xEvento><nSeqEvento>%4</nSeqEvento>"
                "<dhRegEvento>%5</dhRegEvento><nProt>%6</nProt></infEvento></retEvento></procEventoNFe>")
                .arg(carta.codigo.toHtmlEscaped(), carta.motivo.toHtmlEscaped(), chave.toHtmlEscaped())
                .arg(sequencia)
                .arg(carta.dhRegEvento.toHtmlEscaped(), carta.protocolo.toHtmlEscaped(),
                     recebido(chave + QStringLiteral("|110110|") + QString::number(sequencia)),
                     orgao(chave + QStringLiteral("|110110|") + QString::number(sequencia)));
    exchange.answer =
        (cabecalho + QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                                    "<verAplic>SEFAZ-STANDIN</verAplic><cStat>%1</cStat>"
                                    "<xMotivo>%2</xMotivo><cUF>%7</cUF><dhRecbto>%3</dhRecbto>"
                                    "<chNFe>%4</chNFe>%5%6</retConsSitNFe>")
                         .arg(r.codigo.toHtmlEscaped(), r.motivo.toHtmlEscaped(), Momento(UfDaChave(chave)),
                              chave.toHtmlEscaped(), naBase ? ProtNFe(chave) : QString(), evento, UfDaChave(chave)))
            .toStdString();
}

// What tells the CT-e's synchronous send and situation consult from the MDF-e's; the rest is one routine.
struct SefazServer::Sincrono {
    QString sigla;   // "CTe", "MDFe": in the tags and the roots of the replies
    QString versao;  // the layout's version
    QString nome;    // "CT-e", "MDF-e": as the texts name the document
    std::map<QString, ResultadoNFe>& base;
    Falha falhaEnvio;
    // Whether the consult's answer carries the key's protocol, by the key's code.
    std::function<bool(const QString&)> comProtocolo;
    // The accepted events the consult's answer lists after the protocol.
    std::function<QString(const ResultadoNFe&)> eventos;
    // The document sent, checked before it is answered.
    QString corpo;
    // The checks of its content the kind has beyond the issue moment (none when empty).
    std::function<Recusa(const QString&)> verifica;
};

void SefazServer::AtendeSincrono(HttpExchange& exchange, const Sincrono& tipo, bool envio,
                                 const QString& chave) {
    const auto it = tipo.base.find(chave);
    const bool naBase = it != tipo.base.end();
    ResultadoNFe r = naBase ? it->second : ResultadoNFe();
    if (!naBase) r.motivo = QStringLiteral("Autorizado o uso do %1").arg(tipo.nome);
    // The situation of a key outside the base: no document, as the authority answers it.
    if (!envio && !naBase) {
        r.codigo = QStringLiteral("217");
        r.motivo = QStringLiteral("Rejeição: %1 não consta na base de dados da SEFAZ").arg(tipo.nome);
        r.protocolo.clear();
    }
    Falha falha = Falha::Nenhuma;
    if (envio) {
        falha = tipo.falhaEnvio;
    } else {
        const auto f = falhasConsulta_.find(chave);
        if (f != falhasConsulta_.end()) falha = f->second;
    }
    if (AtendeFalha(exchange, falha, r.codigo, r.motivo)) return;
    const QString uf = UfDaChave(chave);
    const QString cabecalho = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (envio) {
        // What the authority checks before it answers: the issue moment against its receipt, then the
        // kind's own checks. A refused document gets no protocol and is not held.
        static const QRegularExpression dhEmi(QStringLiteral("<dhEmi(?:_[0-9A-Za-z]+)?>([^<]*)</dhEmi"),
                                              QRegularExpression::CaseInsensitiveOption);
        Recusa recusa = VerificaEmissao(dhEmi.match(tipo.corpo).captured(1), Agora(), tolerancia_, kAtrasoEmissao, uf);
        if (!recusa.Recusado() && tipo.verifica) recusa = tipo.verifica(tipo.corpo);
        if (recusa.Recusado()) {
            exchange.answer = (cabecalho + QStringLiteral("<ret%1 versao=\"%2\"><tpAmb>2</tpAmb><cUF>%5</cUF>"
                                                          "<verAplic>SEFAZ-STANDIN</verAplic><cStat>%3</cStat>"
                                                          "<xMotivo>%4</xMotivo></ret%1>")
                                               .arg(tipo.sigla, tipo.versao, recusa.codigo.toHtmlEscaped(),
                                                    recusa.motivo.toHtmlEscaped(), uf))
                                  .toStdString();
            return;
        }
        // A document it authorises unscripted gets a protocol of its own and the moment it was taken, and
        // is held from then on.
        if (!naBase) {
            r.protocolo = ProximoProtocolo(proximoProtocoloNFe_);
            r.dhRecbto = Momento(uf);
            tipo.base[chave] = r;
        }
    }
    const QString prot = Prot(tipo.sigla, tipo.versao, chave, r, r.codigo == QLatin1String("100") || !envio);
    if (envio) {
        exchange.answer = (cabecalho + QStringLiteral("<ret%1 versao=\"%2\"><tpAmb>2</tpAmb><cUF>%6</cUF>"
                                                      "<verAplic>SEFAZ-STANDIN</verAplic><cStat>%3</cStat>"
                                                      "<xMotivo>%4</xMotivo>%5</ret%1>")
                                           .arg(tipo.sigla, tipo.versao, r.codigo.toHtmlEscaped(),
                                                r.motivo.toHtmlEscaped(), prot, uf))
                              .toStdString();
        return;
    }
    exchange.answer =
        (cabecalho + QStringLiteral("<retConsSit%1 versao=\"%2\"><tpAmb>2</tpAmb>"
                                    "<verAplic>SEFAZ-STANDIN</verAplic><cStat>%3</cStat>"
                                    "<xMotivo>%4</xMotivo><cUF>%7</cUF>%5%6</retConsSit%1>")
                         .arg(tipo.sigla, tipo.versao, r.codigo.toHtmlEscaped(), r.motivo.toHtmlEscaped(),
                              tipo.comProtocolo(r.codigo) ? prot : QString(), tipo.eventos(r), uf))
            .toStdString();
}

void SefazServer::AtendeCTe(HttpExchange& exchange, const QString& servico, const QString& corpo) {
    static const QRegularExpression idCTe(QStringLiteral("Id=\"CTe(\\d{44})\""));
    static const QRegularExpression chCTe(QStringLiteral("<chCTe>([^<]*)</chCTe>"));
    std::lock_guard lock(mutex_);
    const bool envio = servico == QLatin1String("envio");
    const QString chave = (envio ? idCTe : chCTe).match(corpo).captured(1);
    const QString sigla = QStringLiteral("CTe"), versao = QStringLiteral("4.00");
    AtendeSincrono(exchange,
                   {sigla, versao, QStringLiteral("CT-e"), ctes_, falhaEnvioCTe_,
                    [](const QString& codigo) { return codigo == QLatin1String("100"); },
                    // A cancelled CT-e carries its cancellation event.
                    [&](const ResultadoNFe& r) {
                        return r.codigo == QLatin1String("101")
                                   ? ProcEvento(sigla, versao, chave, QStringLiteral("110111"),
                                                QStringLiteral("Evento registrado e vinculado a CT-e"),
                                                r.dhRecbto, r.protocolo)
                                   : QString();
                    },
                    corpo,
                    {}},
                   envio, chave);
}

void SefazServer::AtendeMDFe(HttpExchange& exchange, const QString& servico, const QString& corpo) {
    static const QRegularExpression idMDFe(QStringLiteral("Id=\"MDFe(\\d{44})\""));
    static const QRegularExpression chMDFe(QStringLiteral("<chMDFe>([^<]*)</chMDFe>"));
    static const QRegularExpression tpEvento(QStringLiteral("<tpEvento>([^<]*)</tpEvento>"));
    std::lock_guard lock(mutex_);
    const QString cabecalho = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    const bool envio = servico == QLatin1String("envio");
    const QString chave = (envio ? idMDFe : chMDFe).match(corpo).captured(1);
    if (servico == QLatin1String("evento")) {
        const QString tipo = tpEvento.match(corpo).captured(1);
        const bool encerramento = tipo == QLatin1String("110112");
        RespostaEvento r = encerramento ? encerramentoMDFe_ : cancelamentoMDFe_;
        if (AtendeFalha(exchange, r.falha, r.codigo, r.motivo)) return;
        static const QRegularExpression dhEvento(QStringLiteral("<dhEvento>([^<]*)</dhEvento>"));
        const Recusa momento =
            VerificaMomentoEvento(dhEvento.match(corpo).captured(1), Agora(), tolerancia_, UfDaChave(chave));
        if (momento.Recusado()) {
            r.codigo = momento.codigo;
            r.motivo = momento.motivo;
        }
        const bool aceito = r.codigo == QLatin1String("135") || r.codigo == QLatin1String("136");
        // Unscripted, each event it registers gets a protocol of its own and the moment it was taken.
        if (aceito && !(encerramento ? encerramentoMDFeDefinido_ : cancelamentoMDFeDefinido_)) {
            r.protocolo = ProximoProtocolo(proximoProtocoloEvento_);
            r.dhRegEvento = Momento(UfDaChave(chave));
        }
        if (!aceito) r.dhRegEvento = Momento(UfDaChave(chave));
        if (aceito) {
            eventosMDFe_[chave][tipo] = r;
            ResultadoNFe& m = mdfes_[chave];
            m.codigo = encerramento ? QStringLiteral("132") : QStringLiteral("101");
            m.motivo = encerramento ? QStringLiteral("Encerramento de MDF-e homologado")
                                    : QStringLiteral("Cancelamento de MDF-e homologado");
        }
        exchange.answer =
            (cabecalho +
             QStringLiteral(
                 "<retEventoMDFe versao=\"3.00\"><infEvento><tpAmb>2</tpAmb>"
                 "<verAplic>SEFAZ-STANDIN</verAplic><cOrgao>%7</cOrgao><cStat>%1</cStat>"
                 "<xMotivo>%2</xMotivo><chMDFe>%3</chMDFe><tpEvento>%4</tpEvento>"
                 "<nSeqEvento>1</nSeqEvento><dhRegEvento>%5</dhRegEvento>%6</infEvento></retEventoMDFe>")
                 .arg(r.codigo.toHtmlEscaped(), r.motivo.toHtmlEscaped(), chave.toHtmlEscaped(),
                      tipo.toHtmlEscaped(), r.dhRegEvento.toHtmlEscaped(),
                      aceito && !r.protocolo.isEmpty()
                          ? QStringLiteral("<nProt>%1</nProt>").arg(r.protocolo.toHtmlEscaped())
                          : QString(),
                      UfDaChave(chave)))
                .toStdString();
        return;
    }
    const QString sigla = QStringLiteral("MDFe"), versao = QStringLiteral("3.00");
    AtendeSincrono(exchange,
                   {sigla, versao, QStringLiteral("MDF-e"), mdfes_, falhaEnvioMDFe_,
                    [](const QString& codigo) {
                        return codigo == QLatin1String("100") || codigo == QLatin1String("101") ||
                               codigo == QLatin1String("132");
                    },
                    [&](const ResultadoNFe&) {
                        QString eventos;
                        for (const auto& [tipo, e] : eventosMDFe_[chave])
                            eventos +=
                                ProcEvento(sigla, versao, chave, tipo, e.motivo, e.dhRegEvento, e.protocolo);
                        return eventos;
                    },
                    corpo,
                    // The notes it carries must be ones the authority holds as authorised.
                    [this](const QString& manifesto) {
                        return VerificaConteudoMDFe(manifesto, [this](const QString& chNFe) {
                            QDateTime autorizacao;
                            return SituacaoNaBase(chNFe, &autorizacao) == QLatin1String("100");
                        });
                    }},
                   envio, chave);
}

void SefazServer::AtendeEvento(HttpExchange& exchange, const QString& documento, const QString& corpo) {
    const bool cte = documento == QLatin1String("cte");
    static const QRegularExpression chNFe(QStringLiteral("<chNFe>([^<]*)</chNFe>"));
    static const QRegularExpression chCTe(QStringLiteral("<chCTe>([^<]*)</chCTe>"));
    static const QRegularExpression tpEvento(QStringLiteral("<tpEvento>([^<]*)</tpEvento>"));
    static const QRegularExpression dhEvento(QStringLiteral("<dhEvento>([^<]*)</dhEvento>"));
    std::lock_guard lock(mutex_);
    RespostaEvento r = cte ? eventoCTe_ : evento_;
    if (AtendeFalha(exchange, r.falha, r.codigo, r.motivo)) return;
    const QString chave = (cte ? chCTe : chNFe).match(corpo).captured(1);
    // What the authority checks of a cancellation against its base, before anything else is answered.
    if (!cte && tpEvento.match(corpo).captured(1) == QLatin1String("110111")) {
        QDateTime autorizacao;
        const QString situacao = SituacaoNaBase(chave, &autorizacao);
        const QDateTime momento = QDateTime::fromString(dhEvento.match(corpo).captured(1), Qt::ISODate);
        QString codigo, motivo;
        if (situacao == QLatin1String("101")) {
            codigo = QStringLiteral("218");
            motivo = QStringLiteral("Rejeição: NF-e já está cancelada na base de dados da SEFAZ");
        } else if (situacao != QLatin1String("100")) {
            codigo = QStringLiteral("217");
            motivo = QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ");
        } else if (prazoCancelamento_.count() > 0 && autorizacao.isValid() && momento.isValid() &&
                   autorizacao.secsTo(momento) > std::chrono::seconds(prazoCancelamento_).count()) {
            codigo = QStringLiteral("501");
            motivo = QStringLiteral("Rejeição: Prazo de Cancelamento superior ao previsto na Legislação");
        }
        if (!codigo.isEmpty()) {
            r.codigo = codigo;
            r.motivo = motivo;
        }
    }
    // An event dated after its registration is refused whatever was scripted.
    const Recusa momentoEvento =
        VerificaMomentoEvento(dhEvento.match(corpo).captured(1), Agora(), tolerancia_, UfDaChave(chave));
    if (momentoEvento.Recusado()) {
        r.codigo = momentoEvento.codigo;
        r.motivo = momentoEvento.motivo;
    }
    const bool aceito = r.codigo == QLatin1String("135") || r.codigo == QLatin1String("136") ||
                        r.codigo == QLatin1String("155");
    // An unscripted cancellation is registered with a protocol of its own, at the clock's moment in the
    // issuer state's offset.
    if (aceito && !(cte ? eventoCTeDefinido_ : eventoDefinido_)) {
        r.protocolo = ProximoProtocolo(proximoProtocoloEvento_);
        r.dhRegEvento = Momento(UfDaChave(chave));
    }
    static const QRegularExpression cOrgao(QStringLiteral("<cOrgao>([0-9]{2})</cOrgao>"));
    QString orgao = cOrgao.match(corpo).captured(1);
    if (orgao.isEmpty()) orgao = UfDaChave(chave);
    const QString protocolo = aceito && !r.protocolo.isEmpty()
                                  ? QStringLiteral("<nProt>%1</nProt>").arg(r.protocolo.toHtmlEscaped())
                                  : QString();
    const QString info =
        QStringLiteral(
            "<infEvento><tpAmb>2</tpAmb><verAplic>SEFAZ-STANDIN</verAplic><cOrgao>%7</cOrgao>"
            "<cStat>%1</cStat><xMotivo>%2</xMotivo><%3>%4</%3><tpEvento>110111</tpEvento>"
            "<xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento>"
            "<dhRegEvento>%5</dhRegEvento>%6</infEvento>")
            .arg(r.codigo.toHtmlEscaped(), r.motivo.toHtmlEscaped(),
                 cte ? QStringLiteral("chCTe") : QStringLiteral("chNFe"), chave.toHtmlEscaped(),
                 aceito ? r.dhRegEvento.toHtmlEscaped() : Momento(UfDaChave(chave)), protocolo, orgao);
    const QString cabecalho = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (cte) {
        exchange.answer =
            (cabecalho + QStringLiteral("<retEventoCTe versao=\"4.00\">%1</retEventoCTe>").arg(info))
                .toStdString();
        return;
    }
    if (aceito) {
        // From now on the note is cancelled with this event, its authorisation kept as it was.
        if (!nfes_.count(chave)) nfes_[chave] = ResultadoDaChave(chave);
        eventosRecebidos_[chave + QStringLiteral("|110111|1")] = EventoDoPedido(corpo);
        ResultadoNFe& nota = nfes_[chave];
        nota.codigo = QStringLiteral("101");
        nota.motivo = QStringLiteral("Cancelamento de NF-e homologado");
        cancelamentos_[chave] = r;
    }
    exchange.answer =
        (cabecalho + QStringLiteral("<retEnvEvento versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                                    "<verAplic>SEFAZ-STANDIN</verAplic><cOrgao>%2</cOrgao>"
                                    "<cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
                                    "<retEvento versao=\"1.00\">%1</retEvento></retEnvEvento>")
                         .arg(info, orgao))
            .toStdString();
}

void SefazServer::AtendeCartaCorrecao(HttpExchange& exchange, const QString& corpo) {
    static const QRegularExpression chNFe(QStringLiteral("<chNFe>([^<]*)</chNFe>"));
    static const QRegularExpression seq(QStringLiteral("<nSeqEvento>([^<]*)</nSeqEvento>"));
    static const QRegularExpression orgao(QStringLiteral("<cOrgao>([^<]*)</cOrgao>"));
    static const QRegularExpression lote(QStringLiteral("<idLote>([^<]*)</idLote>"));
    std::lock_guard lock(mutex_);
    RespostaEvento r = cartaCorrecao_;
    if (AtendeFalha(exchange, r.falha, r.codigo, r.motivo)) return;
    const QString chave = chNFe.match(corpo).captured(1);
    const int sequencia = seq.match(corpo).captured(1).toInt();
    // The letter against the base: a note the authority holds as authorised, the next sequence of the key.
    QDateTime autorizacao;
    const std::map<int, RespostaEvento>& registradas = cartas_[chave];
    const int ultima = registradas.empty() ? 0 : registradas.rbegin()->first;
    if (SituacaoNaBase(chave, &autorizacao) != QLatin1String("100")) {
        r.codigo = QStringLiteral("580");
        r.motivo = QStringLiteral("Rejeição: O evento exige uma NF-e autorizada");
    } else if (registradas.count(sequencia)) {
        r.codigo = QStringLiteral("573");
        r.motivo = QStringLiteral("Rejeição: Duplicidade de Evento");
    } else if (sequencia > ultima + 1) {
        r.codigo = QStringLiteral("594");
        r.motivo = QStringLiteral("Rejeição: O número de sequencia do evento informado é maior que o permitido");
    } else if (const Recusa m =
                   VerificaMomentoEvento(Tag(corpo, QStringLiteral("dhEvento")), Agora(), tolerancia_, UfDaChave(chave));
               m.Recusado()) {
        r.codigo = m.codigo;
        r.motivo = m.motivo;
    }
    const bool aceito = r.codigo == QLatin1String("135") || r.codigo == QLatin1String("136");
    if (aceito) {
        if (r.protocolo.isEmpty()) {
            r.protocolo = protocolos_ ? QString::number(protocolos_())
                                      : QStringLiteral("1352600%1").arg(proximaCarta_++, 8, 10, QLatin1Char('0'));
            r.dhRegEvento = Momento(UfDaChave(chave));
        }
        cartas_[chave][sequencia] = r;
        eventosRecebidos_[chave + QStringLiteral("|110110|") + QString::number(sequencia)] =
            EventoDoPedido(corpo);
    }
    const QString protocolo = aceito ? QStringLiteral("<nProt>%1</nProt>").arg(r.protocolo.toHtmlEscaped()) : QString();
    exchange.answer =
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
         QStringLiteral("<retEnvEvento versao=\"1.00\"><idLote>%1</idLote><tpAmb>2</tpAmb>"
                        "<verAplic>SEFAZ-STANDIN</verAplic><cOrgao>%2</cOrgao><cStat>128</cStat>"
                        "<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\"><infEvento>"
                        "<tpAmb>2</tpAmb><verAplic>SEFAZ-STANDIN</verAplic><cOrgao>%2</cOrgao><cStat>%3</cStat>"
                        "<xMotivo>%4</xMotivo><chNFe>%5</chNFe><tpEvento>110110</tpEvento>"
                        "<xEvento>Carta de Correcao registrada</xEvento><nSeqEvento>%6</nSeqEvento>"
                        "<dhRegEvento>%7</dhRegEvento>%8</infEvento></retEvento></retEnvEvento>")
             .arg(lote.match(corpo).captured(1).toHtmlEscaped(), orgao.match(corpo).captured(1).toHtmlEscaped(),
                  r.codigo.toHtmlEscaped(), r.motivo.toHtmlEscaped(), chave.toHtmlEscaped())
             .arg(sequencia)
             .arg((aceito ? r.dhRegEvento : Momento(UfDaChave(chave))).toHtmlEscaped(), protocolo))
            .toStdString();
}

void SefazServer::AdicionaContribuinte(const Contribuinte& contribuinte) {
    std::lock_guard lock(mutex_);
    contribuintes_.push_back(contribuinte);
}

namespace {

// Modulus 11 with weights 2 to máximo from the right, as the CNPJ (9) and the CPF (11) take them.
bool DigitosVerificadores(const QString& numero, int maximo) {
    for (qsizetype tamanho = numero.size() - 2; tamanho < numero.size(); ++tamanho) {
        int soma = 0, peso = 2;
        for (qsizetype i = tamanho - 1; i >= 0; --i) {
            soma += numero[i].digitValue() * peso;
            peso = peso == maximo ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        if (numero[tamanho].digitValue() != (resto < 2 ? 0 : 11 - resto)) return false;
    }
    return true;
}

bool NumeroValido(const QString& numero, qsizetype tamanho, int maximo) {
    return numero.size() == tamanho && numero.count(numero[0]) != numero.size() &&
           DigitosVerificadores(numero, maximo);
}

QString Elemento(const char* nome, const QString& valor) {
    return valor.isEmpty() ? QString()
                           : QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), valor.toHtmlEscaped());
}

QString InfCad(const SefazServer::Contribuinte& c) {
    QString ender;
    for (const auto& [nome, valor] :
         std::initializer_list<std::pair<const char*, QString>>{{"xLgr", c.xLgr},
                                                                {"nro", c.nro},
                                                                {"xCpl", c.xCpl},
                                                                {"xBairro", c.xBairro},
                                                                {"cMun", c.cMun},
                                                                {"xMun", c.xMun},
                                                                {"CEP", edocs::Digitos(c.CEP)}})
        ender += Elemento(nome, valor);
    return QStringLiteral("<infCad>") + Elemento("IE", edocs::Digitos(c.IE)) +
           (c.CNPJ.isEmpty() ? Elemento("CPF", edocs::Digitos(c.CPF))
                             : Elemento("CNPJ", edocs::Digitos(c.CNPJ))) +
           Elemento("UF", c.UF) + Elemento("cSit", c.cSit) +
           QStringLiteral("<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe>") +
           Elemento("xNome", c.xNome) + Elemento("xFant", c.xFant) + Elemento("xRegApur", c.xRegApur) +
           Elemento("CNAE", c.CNAE) +
           (ender.isEmpty() ? QString() : QStringLiteral("<ender>") + ender + QStringLiteral("</ender>")) +
           QStringLiteral("</infCad>");
}

}  // namespace

bool SefazServer::CnpjValido(const QString& cnpj) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{14}$"));
    return digitos.match(cnpj).hasMatch() && NumeroValido(cnpj, 14, 9);
}

bool SefazServer::CpfValido(const QString& cpf) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{11}$"));
    return digitos.match(cpf).hasMatch() && NumeroValido(cpf, 11, 11);
}

QString SefazServer::XmlDoTx2MDFe(const QString& tx2) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString xml;
    QStringList abertos;
    for (QString linha : tx2.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        linha = linha.trimmed();
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0 && linha.startsWith(QLatin1String("incluir"), Qt::CaseInsensitive) &&
            nome.match(linha.mid(7)).hasMatch()) {
            abertos << linha.mid(7);
            xml += QStringLiteral("<%1>").arg(linha.mid(7));
        } else if (igual < 0 && linha.startsWith(QLatin1String("salvar"), Qt::CaseInsensitive)) {
            if (!abertos.isEmpty() && abertos.last().compare(linha.mid(6), Qt::CaseInsensitive) == 0)
                xml += QStringLiteral("</%1>").arg(abertos.takeLast());
        } else if (igual > 0 && nome.match(linha.left(igual).trimmed()).hasMatch()) {
            xml += QStringLiteral("<%1>%2</%1>").arg(linha.left(igual).trimmed(), linha.mid(igual + 1).toHtmlEscaped());
        }
    }
    while (!abertos.isEmpty()) xml += QStringLiteral("</%1>").arg(abertos.takeLast());
    return xml;
}

namespace {

// The texts of the elements named so (case-insensitive), in the order they come.
QStringList Valores(const QString& xml, const QString& nome) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QRegularExpression::escape(nome)),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList valores;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        QString v = it.next().captured(1).trimmed();
        v.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        v.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
        valores << v.replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    return valores;
}

// The blocks named so, whole.
QStringList Blocos(const QString& xml, const QString& nome) {
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(QRegularExpression::escape(nome)),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QStringList blocos;
    for (auto it = re.globalMatch(xml); it.hasNext();) blocos << it.next().captured(1);
    return blocos;
}

}  // namespace

SefazServer::Recusa SefazServer::VerificaConteudoMDFe(const QString& xml,
                                                      const std::function<bool(const QString&)>& autorizada) {
    const auto esquema = [](const QString& elemento) {
        return Recusa{QStringLiteral("215"), QStringLiteral("Rejeição: Falha no schema XML [Elemento: %1]").arg(elemento)};
    };
    // The traction vehicle's plate: the road block's field as the TX2 names it, or the layout's group.
    QStringList tracao = Valores(xml, QStringLiteral("placa_rodo_6"));
    for (const QString& veiculo : Blocos(xml, QStringLiteral("veicTracao"))) tracao += Valores(veiculo, QStringLiteral("placa"));
    tracao.removeAll(QString());
    if (tracao.isEmpty()) return esquema(QStringLiteral("veicTracao"));
    // At least one driver, with the CPF the layout asks for.
    bool condutor = false;
    for (const QString& bloco : Blocos(xml, QStringLiteral("condutor"))) {
        QStringList cpf = Valores(bloco, QStringLiteral("CPF_rodo_14")) + Valores(bloco, QStringLiteral("CPF"));
        cpf.removeAll(QString());
        if (!cpf.isEmpty()) condutor = true;
    }
    if (!condutor) return esquema(QStringLiteral("condutor"));
    // Every plate of the composition in one of the Brazilian forms, unless loaded or unloaded abroad.
    const bool exterior = Valores(xml, QStringLiteral("UFIni_18")).contains(QStringLiteral("EX")) ||
                          Valores(xml, QStringLiteral("UFFim_19")).contains(QStringLiteral("EX")) ||
                          Valores(xml, QStringLiteral("UFIni")).contains(QStringLiteral("EX")) ||
                          Valores(xml, QStringLiteral("UFFim")).contains(QStringLiteral("EX"));
    static const QRegularExpression placaValida(QStringLiteral("^[A-Z]{3}[0-9]([0-9]{3}|[A-Z][0-9]{2})$"));
    QStringList placas = tracao + Valores(xml, QStringLiteral("placa_rodo_17"));
    for (const QString& reboque : Blocos(xml, QStringLiteral("veicReboque"))) placas += Valores(reboque, QStringLiteral("placa"));
    placas.removeAll(QString());
    if (!exterior)
        for (const QString& placa : placas)
            if (!placaValida.match(placa).hasMatch())
                return {QStringLiteral("646"),
                        QStringLiteral("Rejeição: Placa de veículo formato inválido (UF Carregamento e Descarregamento <> EX)")};
    // The notes it carries, each authorised at the authority.
    QStringList notas = Valores(xml, QStringLiteral("chNFe_58")) + Valores(xml, QStringLiteral("chNFe"));
    notas.removeAll(QString());
    for (const QString& chave : notas)
        if (!autorizada || !autorizada(chave))
            return {QStringLiteral("712"),
                    QStringLiteral("Rejeição: NF-e inexistente ou não autorizada na base de dados da SEFAZ [chNFe: %1]").arg(chave)};
    return {};
}

void SefazServer::AtendeCadastro(HttpExchange& exchange, const QString& autorizador, const QString& corpo) {
    static const QRegularExpression consulta(
        QStringLiteral("<UF>([^<]*)</UF>\\s*<(IE|CNPJ|CPF)>([^<]*)</\\2>"));
    const QRegularExpressionMatch m = consulta.match(corpo);
    const QString uf = m.captured(1), tipo = m.hasMatch() ? m.captured(2) : QStringLiteral("CNPJ"),
                  documento = m.captured(3);
    QString codigo, motivo;
    QXmlStreamReader leitor(corpo);
    while (!leitor.atEnd()) leitor.readNext();
    const QString esquema =
        leitor.hasError() ? QString()
                          : edocs::EsquemaNFe::Valida(edocs::EsquemaNFe::PastaPadrao(),
                                                      QStringLiteral("consCad_v2.00.xsd"), corpo.toUtf8());
    QString autorizadorDaUF;
    try {
        autorizadorDaUF = edocs::AutorizadorUF(QStringLiteral("nfe"), uf);
    } catch (const std::exception&) {
    }
    std::vector<Contribuinte> achados;
    if (leitor.hasError()) {
        codigo = QStringLiteral("243");
        motivo = QStringLiteral("Rejeição: XML Mal Formado");
    } else if (!esquema.isEmpty()) {
        const QString nome = ElementoDoEsquema(esquema);
        codigo = QStringLiteral("215");
        motivo = QStringLiteral("Rejeição: Falha no schema XML") +
                 (nome.isEmpty() ? QString() : QStringLiteral(" [Elemento: %1]").arg(nome));
    } else if (autorizadorDaUF != autorizador) {
        codigo = QStringLiteral("265");
        motivo = QStringLiteral("Rejeição: Sigla da UF da consulta difere da UF do Web Service");
    } else {
        {
            std::lock_guard lock(mutex_);
            for (const Contribuinte& c : contribuintes_) {
                const QString& numero = tipo == QLatin1String("CNPJ") ? c.CNPJ
                                        : tipo == QLatin1String("IE") ? c.IE
                                                                      : c.CPF;
                if (c.UF == uf && edocs::Digitos(numero) == documento) achados.push_back(c);
            }
        }
        // A registration the stand-in holds answers even where its digits would not pass (some of the demo's
        // customers were made up without them).
        if (achados.empty() && tipo == QLatin1String("CNPJ") && !NumeroValido(documento, 14, 9)) {
            codigo = QStringLiteral("258");
            motivo = QStringLiteral("Rejeição: CNPJ da consulta inválido");
        } else if (achados.empty() && tipo == QLatin1String("CPF") && !NumeroValido(documento, 11, 11)) {
            codigo = QStringLiteral("263");
            motivo = QStringLiteral("Rejeição: CPF da consulta inválido");
        } else if (achados.size() == 1) {
            codigo = QStringLiteral("111");
            motivo = QStringLiteral("Consulta cadastro com uma ocorrência");
        } else if (achados.size() > 1) {
            codigo = QStringLiteral("112");
            motivo = QStringLiteral("Consulta cadastro com mais de uma ocorrência");
        } else if (tipo == QLatin1String("CNPJ")) {
            codigo = QStringLiteral("259");
            motivo = QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
        } else if (tipo == QLatin1String("IE")) {
            codigo = QStringLiteral("261");
            motivo = QStringLiteral("Rejeição: IE da consulta não cadastrada como contribuinte na UF");
        } else {
            codigo = QStringLiteral("264");
            motivo = QStringLiteral("Rejeição: CPF da consulta não cadastrado como contribuinte na UF");
        }
    }
    QString infCad;
    for (const Contribuinte& c : achados) infCad += InfCad(c);
    const QString cUF = edocs::CodigoUfIbge(uf);
    exchange.answer =
        (QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\" "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>SEFAZ-STANDIN</verAplic>") +
         Elemento("cStat", codigo) + Elemento("xMotivo", motivo) + Elemento("UF", uf) +
         QStringLiteral("<%1>%2</%1>").arg(tipo, documento.toHtmlEscaped()) +
         Elemento("dhCons", [&] {
             std::lock_guard lock(mutex_);
             return Momento(cUF.isEmpty() ? QStringLiteral("35") : cUF);
         }()) +
         Elemento("cUF", cUF.isEmpty() ? QStringLiteral("35") : cUF) + infCad +
         QStringLiteral("</infCons></retConsCad>"))
            .toStdString();
}

std::vector<SefazServer::Contribuinte> SefazServer::ContribuintesDemo() {
    std::vector<Contribuinte> lista;
    Contribuinte boaCompra;
    boaCompra.IE = QStringLiteral("110042490114");
    boaCompra.CNPJ = QStringLiteral("61585865000151");
    boaCompra.UF = QStringLiteral("SP");
    boaCompra.xNome = QStringLiteral("SUPERMERCADO BOA COMPRA LTDA");
    boaCompra.xFant = QStringLiteral("BOA COMPRA");
    boaCompra.xRegApur = QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO");
    boaCompra.CNAE = QStringLiteral("4711302");
    boaCompra.xLgr = QStringLiteral("AVENIDA PAULISTA");
    boaCompra.nro = QStringLiteral("1000");
    boaCompra.xBairro = QStringLiteral("BELA VISTA");
    boaCompra.cMun = QStringLiteral("3550308");
    boaCompra.xMun = QStringLiteral("SAO PAULO");
    boaCompra.CEP = QStringLiteral("01310100");
    lista.push_back(boaCompra);

    Contribuinte boiGordo = boaCompra;
    boiGordo.IE = QStringLiteral("244003360110");
    boiGordo.CNPJ = QStringLiteral("04252011000110");
    boiGordo.cSit = QStringLiteral("0");
    boiGordo.xNome = QStringLiteral("ACOUGUE BOI GORDO LTDA");
    boiGordo.xFant = QStringLiteral("BOI GORDO MOOCA");
    boiGordo.xLgr = QStringLiteral("RUA DA MOOCA");
    boiGordo.nro = QStringLiteral("250");
    boiGordo.xBairro = QStringLiteral("MOOCA");
    boiGordo.CEP = QStringLiteral("03104002");
    lista.push_back(boiGordo);

    // Several registrations: an inactive one first, then the customer's own (IE 635.016.480.125), whose
    // city the register names only by its IBGE code.
    Contribuinte inativa = boaCompra;
    inativa.IE = QStringLiteral("635016480117");
    inativa.CNPJ = QStringLiteral("33041260065290");
    inativa.cSit = QStringLiteral("0");
    inativa.xNome = QStringLiteral("REDE ATACADISTA CENTRO OESTE S/A");
    inativa.xFant = QStringLiteral("REDE ATACADISTA");
    inativa.xLgr = QStringLiteral("RODOVIA ANHANGUERA");
    inativa.nro = QStringLiteral("KM 20");
    inativa.xBairro = QStringLiteral("VILA JARAGUA");
    inativa.CEP = QStringLiteral("05145000");
    lista.push_back(inativa);
    Contribuinte ativa = inativa;
    ativa.IE = QStringLiteral("635016480125");
    ativa.cSit = QStringLiteral("1");
    ativa.xCpl = QStringLiteral("GALPÃO 3");
    ativa.cMun = QStringLiteral("3509502");
    ativa.xMun.clear();
    lista.push_back(ativa);

    // The order entry's customers in Mato Grosso do Sul.
    Contribuinte bomPreco;
    bomPreco.IE = QStringLiteral("282000001");
    bomPreco.CNPJ = QStringLiteral("33444555000181");
    bomPreco.UF = QStringLiteral("MS");
    bomPreco.xNome = QStringLiteral("MERCADO BOM PRECO LTDA");
    bomPreco.xFant = QStringLiteral("BOM PRECO");
    bomPreco.xRegApur = QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO");
    bomPreco.CNAE = QStringLiteral("4711302");
    bomPreco.xLgr = QStringLiteral("RUA DAS FLORES");
    bomPreco.nro = QStringLiteral("120");
    bomPreco.xBairro = QStringLiteral("CENTRO");
    bomPreco.cMun = QStringLiteral("5002704");
    bomPreco.xMun = QStringLiteral("CAMPO GRANDE");
    bomPreco.CEP = QStringLiteral("79000000");
    lista.push_back(bomPreco);
    Contribuinte matriz = bomPreco;
    matriz.IE = QStringLiteral("283000025");
    matriz.CNPJ = QStringLiteral("66777888000181");
    matriz.cSit = QStringLiteral("0");
    matriz.xNome = QStringLiteral("REDE BOI GORDO SUPERMERCADOS S/A");
    matriz.xFant = QStringLiteral("BOI GORDO MATRIZ");
    matriz.xLgr = QStringLiteral("AVENIDA AFONSO PENA");
    matriz.nro = QStringLiteral("2000");
    lista.push_back(matriz);
    Contribuinte filial = matriz;
    filial.IE = QStringLiteral("283000033");
    filial.CNPJ = QStringLiteral("66777888000262");
    filial.cSit = QStringLiteral("1");
    filial.xFant = QStringLiteral("BOI GORDO DOURADOS");
    filial.xLgr = QStringLiteral("RUA MARCELINO PIRES");
    filial.nro = QStringLiteral("300");
    filial.cMun = QStringLiteral("5003702");
    filial.xMun = QStringLiteral("DOURADOS");
    filial.CEP = QStringLiteral("79800000");
    lista.push_back(filial);
    return lista;
}

}  // namespace services
