/*
 * Answers SOAP calls for SMP operations over HTTP and keeps a record of each call it could parse.
 * Start hands requests to Atende, which reads the envelope, records the call and builds a
 * Resposta: one queued through Enfileira for that operation if there is any, otherwise one worked
 * out from the token and the numbers issued so far. One mutex guards the queues, the record and
 * the issued numbers, because requests and the owner's calls may run on different threads.
 */
#include "platform/services/ApisulSmpServer.h"

#include <QDomDocument>

namespace services {

namespace {

// Written into answers only; incoming elements are matched by local name, so the envelope
// namespace of a request is not checked.
const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The ampersand has to go first: done last, it would turn an &lt; just made from < into &amp;lt;.
QString Escapado(QString s) {
    return s.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

// An empty list still yields its opening and closing tags, so the element is present in the
// answer.
QString Lista(const char* nome, const ApisulSmpServer::Mensagens& mensagens) {
    QString xml = QStringLiteral("<%1>").arg(QLatin1String(nome));
    for (const auto& [codigo, texto] : mensagens)
        xml += QStringLiteral("<MensagemModeloIntegracao><Codigo>%1</Codigo><Mensagem>%2</Mensagem></MensagemModeloIntegracao>")
                   .arg(codigo)
                   .arg(Escapado(texto));
    return xml + QStringLiteral("</%1>").arg(QLatin1String(nome));
}

std::string Envelope(const QString& corpo) {
    // Both arguments go into one arg call, so a %1 inside corpo is not mistaken for a placeholder.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"%1\"><s:Body>%2</s:Body></s:Envelope>")
        .arg(kEnvelopeNs, corpo)
        .toStdString();
}

// Looks at direct children only. With no match it returns a null element, whose text is empty, so
// calls can be chained without a check.
QDomElement Filho(const QDomElement& pai, const QString& nome) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == nome) return e;
    return {};
}

}  // namespace

ApisulSmpServer::ApisulSmpServer(QString token) : token_(std::move(token)) {}
// The handler given to the server holds this, so the server has to stop before the members go
// away.
ApisulSmpServer::~ApisulSmpServer() { Stop(); }
void ApisulSmpServer::Start() {
    server_.Start([this](HttpExchange& x) { Atende(x); });
}
void ApisulSmpServer::Stop() {
    // The check lets the destructor run after an explicit Stop, or when Start was never called.
    if (server_.Running()) server_.Stop();
}
void ApisulSmpServer::Enfileira(const QString& operacao, const Resposta& resposta) {
    std::lock_guard lock(mutex_);
    // Each operation has its own queue, used first in, first out, one answer per call.
    filas_[operacao].push_back(resposta);
}
std::vector<ApisulSmpServer::Chamada> ApisulSmpServer::Chamadas() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can go through it while new requests
    // arrive.
    return chamadas_;
}

void ApisulSmpServer::Atende(HttpExchange& x) {
    // Held for the whole request, so calls are answered one at a time and the record keeps their
    // order.
    std::lock_guard lock(mutex_);
    x.contentType = "text/xml; charset=utf-8";
    QDomDocument documento;
    // The true turns on namespace processing, without which localName would be empty. A wrong
    // method, path or malformed XML gets 400 and leaves no record.
    if (x.method != "POST" || x.path != kPath ||
        !documento.setContent(QByteArray::fromStdString(x.body), true)) {
        x.status = 400;
        x.answer = "Bad Request";
        return;
    }
    const QDomElement corpo = Filho(documento.documentElement(), QStringLiteral("Body"));
    const QDomElement operacao = corpo.firstChildElement();
    Chamada chamada;
    chamada.operacao = operacao.localName();
    chamada.token = Filho(operacao, QStringLiteral("token")).text();
    chamada.soapAction = QString::fromStdString(x.Header("SOAPAction"));
    chamada.envelope = QByteArray::fromStdString(x.body);
    // Recorded before the token is checked, so refused calls show up as well.
    chamadas_.push_back(chamada);

    Resposta r;
    auto fila = filas_.find(chamada.operacao);
    const bool roteirizada = fila != filas_.end() && !fila->second.empty();
    // The record is the second child of the operation, after the first one. If its fields are
    // missing the key is just a slash, which matches no issued number.
    const QDomElement registro = operacao.firstChildElement().nextSiblingElement();
    const QString chave = Filho(registro, QStringLiteral("NumeroSMP")).text() + QLatin1Char('/') +
                          Filho(registro, QStringLiteral("AnoSMP")).text();
    // A queued answer comes first and skips the token and number checks; it also leaves dadas_ and
    // numeros_ alone.
    if (roteirizada) {
        r = fila->second.front();
        fila->second.pop_front();
    } else if (chamada.token != token_) {
        r.transacaoOk = false;
        r.erros = {{1, QStringLiteral("Token inválido")}};
    } else if (chamada.operacao == QLatin1String("InsereSMP")) {
        r.sucessos = {{1, QStringLiteral("SMP cadastrada com sucesso")}};
        r.numeroSmp = ++numeros_;
        r.anoSmp = 2024;
        // Stored in the same form as chave, for example 7/2024, so later calls can find the
        // number.
        dadas_.insert(QStringLiteral("%1/%2").arg(r.numeroSmp).arg(r.anoSmp));
    } else if (!dadas_.count(chave)) {
        // Operations other than InsereSMP end here unless the number was issued by an earlier
        // InsereSMP and not cancelled since.
        r.transacaoOk = false;
        r.erros = {{3, QStringLiteral("SMP não encontrada")}};
    } else if (chamada.operacao == QLatin1String("BuscaSMP")) {
        r.status = QStringLiteral("Aguardando Inicio de Viagem");
    } else if (chamada.operacao == QLatin1String("CancelaSMP")) {
        // Forgets the number, so a second cancel or a search for it answers that it was not found.
        dadas_.erase(chave);
    }
    // A filled falha replaces the whole result with a SOAP Fault, sent with status 500 as SOAP 1.1
    // over HTTP requires.
    if (!r.falha.isEmpty()) {
        x.status = 500;
        x.answer = Envelope(QStringLiteral("<s:Fault><faultcode>s:Server</faultcode><faultstring>%1</faultstring></s:Fault>")
                                .arg(Escapado(r.falha)));
        return;
    }
    QString resultado = QStringLiteral("<TransacaoOk>%1</TransacaoOk>").arg(r.transacaoOk ? "true" : "false") +
                        Lista("MensagensErro", r.erros);
    if (chamada.operacao == QLatin1String("InsereSMP")) {
        resultado += Lista("MensagensSucesso", r.sucessos) + Lista("MensagensAviso", r.avisos) +
                     QStringLiteral("<NumeroSMP>%1</NumeroSMP><AnoSMP>%2</AnoSMP>").arg(r.numeroSmp).arg(r.anoSmp);
    } else if (chamada.operacao == QLatin1String("BuscaSMP")) {
        resultado += QStringLiteral("<SMP><Status>%1</Status></SMP>").arg(Escapado(r.status));
    } else {
        // The fallback shape: every operation other than InsereSMP and BuscaSMP is answered in
        // this form.
        resultado += QStringLiteral("<SMPCancelada>%1</SMPCancelada>").arg(r.cancelada ? "true" : "false");
    }
    x.status = 200;
    // The element names are built from the operation, so InsereSMP is answered by
    // InsereSMPResponse holding InsereSMPResult.
    x.answer = Envelope(QStringLiteral("<%1Response xmlns=\"%2\"><%1Result>%3</%1Result></%1Response>")
                            .arg(chamada.operacao, QLatin1String(kNamespace), resultado));
}

}  // namespace services
