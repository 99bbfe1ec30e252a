#include "platform/services/XmlStoreServer.h"

#include "platform/services/EdocManagerCaixa.h"
#include "platform/services/SoapRpc.h"
#include <QRegularExpression>

namespace services {

namespace {

QString Escapa(const QString& texto) {
    return texto.toHtmlEscaped();
}

QString Resposta(const QList<XmlStoreServer::Registro>& registros) {
    QString itens;
    for (const XmlStoreServer::Registro& r : registros) {
        itens += QStringLiteral("<item xsi:type=\"NS2:NFeStruct\">");
        const std::pair<const char*, QString> campos[] = {
            {"chave", r.chave},
            {"situacao", r.situacao},
            {"serie", r.serie},
            {"dtautorizacao", r.dtautorizacao},
            {"dtemissao", r.dtemissao},
            {"dtcancelamento", r.dtcancelamento},
            {"docdestinatario", r.docdestinatario},
            {"nomedestinatario", r.nomedestinatario},
            {"cnpj", r.cnpj},
            {"nnf", QString::number(r.nnf)},
            {"codnf", QString::number(r.codnf)},
            {"xmldestinatario", r.xmldestinatario},
            {"eventos", QString::number(r.eventos)},
            {"email", r.email},
        };
        for (const auto& [nome, valor] : campos) {
            const bool numero = qstrcmp(nome, "nnf") == 0 || qstrcmp(nome, "codnf") == 0 || qstrcmp(nome, "eventos") == 0;
            itens += QStringLiteral("<%1 xsi:type=\"xsd:%2\">%3</%1>")
                         .arg(QLatin1String(nome), numero ? QStringLiteral("int") : QStringLiteral("string"), Escapa(valor));
        }
        itens += QStringLiteral("</item>");
    }
    return QStringLiteral("<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"%1\" xmlns:NS2=\"urn:U_XQB\">"
                          "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[%2]\">%3</return>"
                          "</NS1:ConsultaNotasDestinadasResponse>")
        .arg(QLatin1String(XmlStoreServer::kNamespace))
        .arg(registros.size())
        .arg(itens);
}

}  // namespace

XmlStoreServer::XmlStoreServer() = default;
XmlStoreServer::~XmlStoreServer() = default;

void XmlStoreServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
}

void XmlStoreServer::Stop() {
    server_.Stop();
}

QString XmlStoreServer::Url() const {
    return server_.BaseUrl() + QLatin1String(kPath);
}

void XmlStoreServer::Adiciona(const Registro& registro) {
    std::lock_guard lock(mutex_);
    registros_.append(registro);
}

void XmlStoreServer::Limpa() {
    std::lock_guard lock(mutex_);
    registros_.clear();
    sequencia_.clear();
}

void XmlStoreServer::RespondeEmSequencia(const std::vector<std::vector<Registro>>& respostas) {
    std::lock_guard lock(mutex_);
    sequencia_ = respostas;
}

void XmlStoreServer::SetModo(Modo modo) {
    std::lock_guard lock(mutex_);
    modo_ = modo;
}

void XmlStoreServer::SetMensagemFalha(const QString& mensagem) {
    std::lock_guard lock(mutex_);
    mensagemFalha_ = mensagem;
}

void XmlStoreServer::AdicionaDadosDemo() {
    Registro autorizada;
    autorizada.chave = QStringLiteral("50240311222333000181550010000283401283403401");
    autorizada.situacao = QStringLiteral("AUTORIZADA");
    autorizada.serie = QStringLiteral("1");
    autorizada.dtemissao = QStringLiteral("01/03/2024");
    autorizada.dtautorizacao = QStringLiteral("01/03/2024");
    autorizada.nnf = 28340;
    Adiciona(autorizada);
    Registro cancelada = autorizada;
    cancelada.chave = QStringLiteral("50240311222333000181550010000283411283413410");
    cancelada.situacao = QStringLiteral("CANCELADA");
    cancelada.dtcancelamento = QStringLiteral("04/03/2024");
    cancelada.nnf = 28341;
    Adiciona(cancelada);
}

void XmlStoreServer::ServePastaCaixa(const QString& pasta) {
    std::lock_guard lock(mutex_);
    pastaCaixa_ = pasta;
}

std::vector<XmlStoreServer::Chamada> XmlStoreServer::Chamadas() const {
    std::lock_guard lock(mutex_);
    return chamadas_;
}

void XmlStoreServer::Atende(HttpExchange& exchange) {
    std::lock_guard lock(mutex_);
    if (exchange.method != "POST" || exchange.path != kPath) {
        exchange.status = 404;
        exchange.answer = "Not found";
        return;
    }
    ChamadaSoapRpc lida;
    if (!LeChamadaSoapRpc(exchange, lida)) return;
    Chamada chamada;
    chamada.operacao = lida.operacao;
    chamada.argumentos = lida.argumentos;
    chamada.soapAction = lida.soapAction;
    chamada.contentType = lida.contentType;
    chamada.corpo = QByteArray::fromStdString(exchange.body);
    chamadas_.push_back(chamada);

    if (lida.namespaceOperacao != QLatin1String(kNamespace) ||
        chamada.operacao != QLatin1String("ConsultaNotasDestinadas")) {
        FalhaSoapRpc(exchange, QStringLiteral("SOAP-ENV:Client"), QStringLiteral("Operação desconhecida: %1").arg(chamada.operacao));
        return;
    }
    if (modo_ == Modo::Falha) {
        FalhaSoapRpc(exchange, QStringLiteral("SOAP-ENV:Server"), mensagemFalha_);
        return;
    }
    if (modo_ == Modo::Http500) {
        exchange.status = 500;
        exchange.contentType = "text/html";
        exchange.answer = "<html><body>Internal Server Error</body></html>";
        return;
    }
    exchange.contentType = "text/xml; charset=utf-8";
    if (modo_ == Modo::RespostaInvalida) {
        exchange.answer = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Bo";
        return;
    }
    QList<Registro> encontrados;
    if (!sequencia_.empty()) {
        for (const Registro& r : sequencia_.front()) encontrados.append(r);
        sequencia_.erase(sequencia_.begin());
    } else {
        // The rows whose key is one of the digit runs of the condition.
        const QString condicao = chamada.argumentos.value(QStringLiteral("customwhere"));
        const QString cnpj = chamada.argumentos.value(QStringLiteral("cnpj"));
        const int limite = chamada.argumentos.value(QStringLiteral("limit")).toInt();
        QStringList chaves;
        for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("\\d+")).globalMatch(condicao))
            chaves << m.captured();
        QList<Registro> registros = registros_;
        // The inbox folder's files, as the store keeps the documents the distribution handed over.
        for (const DocumentoCaixa& d : LeCaixaEntradaNFe(pastaCaixa_)) {
            Registro r;
            r.chave = d.chave;
            r.situacao = d.situacao;
            r.serie = d.serie;
            r.nnf = d.nnf;
            r.dtemissao = d.dhEmi.toString(QStringLiteral("dd/MM/yyyy"));
            r.dtautorizacao = r.dtemissao;
            r.docdestinatario = d.cnpjDestinatario;
            r.nomedestinatario = d.nomeDestinatario;
            r.cnpj = d.cnpjEmitente;
            registros.append(r);
        }
        for (const Registro& r : registros) {
            if (limite > 0 && encontrados.size() >= limite) break;
            if (!r.docdestinatario.isEmpty() && r.docdestinatario != cnpj) continue;
            if (chaves.contains(r.chave)) encontrados.append(r);
        }
    }
    exchange.answer = EnvelopeSoapRpc(Resposta(encontrados));
}

}  // namespace services
