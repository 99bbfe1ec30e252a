/*
 * Answers the postal-code queries ConsultaCep and ConsultaEndereco over a local HTTP server from a
 * list of addresses held in memory. Atende reads the call through the shared SOAP helpers, records
 * it, applies the checks and the chosen mode, filters the records and has Resposta build the
 * result array. Records, mode, expected hash, fault text and recorded calls are shared with the
 * test and guarded by one mutex.
 */
#include "platform/services/CepServer.h"

#include "platform/services/SoapRpc.h"

namespace services {

namespace {

QString Escapa(const QString& texto) {
    return texto.toHtmlEscaped();
}

// Builds the response element for both operations. An empty list gives a valid array of size 0,
// which a client must tell apart from a fault.
QString Resposta(const QString& operacao, const QList<CepRegistro>& registros) {
    QString itens;
    for (const CepRegistro& r : registros) {
        itens += QStringLiteral("<item xsi:type=\"NS2:CepStruct\">");
        // Pointers into r avoid copying the texts; they hold for this pass of the loop. The order
        // here is the order of the elements in each item.
        const std::pair<const char*, const QString*> campos[] = {
            {"cod_munic", &r.cod_munic}, {"cep", &r.cep},           {"endereco", &r.endereco},
            {"uf", &r.uf},               {"nome_munic", &r.nome_munic}, {"bairro", &r.bairro},
        };
        for (const auto& [nome, valor] : campos) {
            itens += QStringLiteral("<%1 xsi:type=\"xsd:string\">%2</%1>").arg(QLatin1String(nome), Escapa(*valor));
        }
        itens += QStringLiteral("</item>");
    }
    // The items are filled in last, so a "%1" inside an address is not taken for a placeholder by
    // a later arg().
    return QStringLiteral("<NS1:%1Response xmlns:NS1=\"%2\" xmlns:NS2=\"urn:ActionWebService\">"
                          "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[%3]\">%4</return>"
                          "</NS1:%1Response>")
        .arg(operacao, QLatin1String(CepServer::kNamespace))
        .arg(registros.size())
        .arg(itens);
}

// A blank filter accepts every value. Otherwise it is a substring match without regard to case:
// "tiradentes" finds "PRAÇA TIRADENTES", while "praca" does not, since accents count.
bool Contem(const QString& valor, const QString& filtro) {
    return filtro.trimmed().isEmpty() || valor.contains(filtro.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

CepServer::CepServer() = default;
CepServer::~CepServer() = default;

void CepServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
}

void CepServer::Stop() {
    server_.Stop();
}

QString CepServer::Url() const {
    return server_.BaseUrl() + QLatin1String(kPath);
}

void CepServer::Adiciona(const CepRegistro& registro) {
    std::lock_guard lock(mutex_);
    registros_.append(registro);
}

// Takes no lock itself: Adiciona locks for each record, and std::mutex must not be locked twice by
// one thread. Calling it again adds the same records a second time.
void CepServer::AdicionaDadosDemo() {
    Adiciona({"4106902", "80010000", "PRAÇA TIRADENTES", "PR", "CURITIBA", "CENTRO"});
    Adiciona({"4106902", "80020000", "RUA XV DE NOVEMBRO", "PR", "CURITIBA", "CENTRO"});
    Adiciona({"3550308", "01001000", "PRAÇA DA SÉ", "SP", "SÃO PAULO", "SÉ"});
    Adiciona({"5002704", "79002000", "RUA 14 DE JULHO", "MS", "CAMPO GRANDE", "CENTRO"});
}

void CepServer::SetModo(Modo modo) {
    std::lock_guard lock(mutex_);
    modo_ = modo;
}

void CepServer::SetHashEsperado(const QString& hash) {
    std::lock_guard lock(mutex_);
    hashEsperado_ = hash;
}

void CepServer::SetMensagemFalha(const QString& mensagem) {
    std::lock_guard lock(mutex_);
    mensagemFalha_ = mensagem;
}

std::vector<CepServer::Chamada> CepServer::Chamadas() const {
    std::lock_guard lock(mutex_);
    return chamadas_;
}

void CepServer::Atende(HttpExchange& exchange) {
    std::lock_guard lock(mutex_);
    if (exchange.method != "POST" || exchange.path != kPath) {
        exchange.status = 404;
        exchange.answer = "Not found";
        return;
    }

    ChamadaSoapRpc lida;
    // A request the reader refuses ends here and is not recorded.
    if (!LeChamadaSoapRpc(exchange, lida)) return;
    Chamada chamada;
    chamada.operacao = lida.operacao;
    chamada.argumentos = lida.argumentos;
    chamada.soapAction = lida.soapAction;
    chamada.contentType = lida.contentType;
    // Recorded before the checks below, so calls answered with a fault are listed too.
    chamadas_.push_back(chamada);

    if (lida.namespaceOperacao != QLatin1String(kNamespace) ||
        (chamada.operacao != QLatin1String("ConsultaCep") && chamada.operacao != QLatin1String("ConsultaEndereco"))) {
        FalhaSoapRpc(exchange, QStringLiteral("SOAP-ENV:Client"),
              QStringLiteral("Operação desconhecida: %1").arg(chamada.operacao));
        return;
    }
    // Comes before the hash check, so this mode gives its own message whatever hash the call
    // carries.
    if (modo_ == Modo::Falha) {
        FalhaSoapRpc(exchange, QStringLiteral("SOAP-ENV:Server"), mensagemFalha_);
        return;
    }
    // An empty expected hash switches the check off; a call without pHashAut fails it once a hash
    // is set.
    if (!hashEsperado_.isEmpty() && chamada.argumentos.value(QStringLiteral("pHashAut")) != hashEsperado_) {
        FalhaSoapRpc(exchange, QStringLiteral("SOAP-ENV:Server"), QStringLiteral("Hash de autenticação inválido"));
        return;
    }
    exchange.contentType = "text/xml; charset=utf-8";
    // The envelope breaks off inside a tag while the status is left alone, so the client fails in
    // its XML parser and not on an HTTP error.
    if (modo_ == Modo::RespostaInvalida) {
        exchange.answer = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Bo";
        return;
    }

    // Stays empty in mode RespostaVazia, which then answers like a search without hits.
    QList<CepRegistro> encontrados;
    if (modo_ == Modo::Normal) {
        const auto& args = chamada.argumentos;
        if (chamada.operacao == QLatin1String("ConsultaCep")) {
            for (const CepRegistro& r : registros_) {
                // Exact comparison: "80010-000" does not find the record "80010000".
                if (r.cep == args.value(QStringLiteral("cep"))) encontrados.append(r);
            }
        } else {
            // A missing or non-numeric limit converts to 0, which means no limit.
            const int limite = args.value(QStringLiteral("limit")).toInt();
            for (const CepRegistro& r : registros_) {
                // Tested before the record is looked at, so limit 1 stops after the first hit.
                if (limite > 0 && encontrados.size() >= limite) break;
                // The state is compared whole, unlike the other filters, where a part is enough.
                const QString uf = args.value(QStringLiteral("uf")).trimmed();
                if (Contem(r.endereco, args.value(QStringLiteral("endereco"))) &&
                    Contem(r.bairro, args.value(QStringLiteral("bairro"))) &&
                    Contem(r.nome_munic, args.value(QStringLiteral("nome_munic"))) &&
                    (uf.isEmpty() || r.uf.compare(uf, Qt::CaseInsensitive) == 0)) {
                    encontrados.append(r);
                }
            }
        }
    }
    exchange.answer = EnvelopeSoapRpc(Resposta(chamada.operacao, encontrados));
}

}  // namespace services
