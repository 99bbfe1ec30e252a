#include "platform/services/EdocManagerServer.h"

#include <QByteArray>
#include <chrono>

namespace services {

namespace {

QString Digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

QString Tag(const char* nome, const QString& valor) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), valor.toHtmlEscaped());
}

}  // namespace

EdocManagerServer::EdocManagerServer() = default;

EdocManagerServer::~EdocManagerServer() {
    Stop();
}

void EdocManagerServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
}

void EdocManagerServer::Stop() {
    server_.Stop();
}

QString EdocManagerServer::BaseUrl() const {
    return server_.BaseUrl();
}

int EdocManagerServer::Porta() const {
    return server_.Port();
}

void EdocManagerServer::SetCredenciais(const QString& usuario, const QString& senha) {
    std::lock_guard lock(mutex_);
    usuario_ = usuario;
    senha_ = senha;
}

void EdocManagerServer::Responde(const QString& cnpj, const QString& corpo) {
    std::lock_guard lock(mutex_);
    respostas_[Digitos(cnpj)] = Resposta{Resposta::Corpo, 200, corpo};
}

void EdocManagerServer::RespondeStatus(const QString& cnpj, int status, const QString& corpo) {
    std::lock_guard lock(mutex_);
    respostas_[Digitos(cnpj)] = Resposta{Resposta::Status, status, corpo};
}

void EdocManagerServer::NaoResponde(const QString& cnpj) {
    std::lock_guard lock(mutex_);
    respostas_[Digitos(cnpj)] = Resposta{Resposta::Nenhuma, 200, QString()};
}

std::vector<EdocManagerServer::Requisicao> EdocManagerServer::Requisicoes() const {
    std::lock_guard lock(mutex_);
    return requisicoes_;
}

void EdocManagerServer::LimpaRequisicoes() {
    std::lock_guard lock(mutex_);
    requisicoes_.clear();
}

void EdocManagerServer::Atende(HttpExchange& exchange) {
    Requisicao r;
    r.method = exchange.method;
    r.path = exchange.path;
    r.target = exchange.target;
    r.query = exchange.query;
    r.encode = QString::fromStdString(exchange.Header("encode"));
    r.cnpj = QString::fromStdString(exchange.Header("cnpj"));
    r.grupo = QString::fromStdString(exchange.Header("grupo"));
    const QByteArray autorizacao = QByteArray::fromStdString(exchange.Header("Authorization"));
    QString senha;
    if (autorizacao.startsWith("Basic ")) {
        const QString credenciais = QString::fromUtf8(QByteArray::fromBase64(autorizacao.mid(6).trimmed()));
        const qsizetype doisPontos = credenciais.indexOf(QLatin1Char(':'));
        if (doisPontos > 0) {
            r.autenticado = true;
            r.usuario = credenciais.left(doisPontos);
            senha = credenciais.mid(doisPontos + 1);
        }
    }

    std::lock_guard lock(mutex_);
    r.senhaConfere = r.autenticado && r.usuario == usuario_ && senha == senha_;
    requisicoes_.push_back(r);

    exchange.contentType = "text/plain; charset=utf-8";
    if (exchange.path != kPathConsCad || exchange.method != "GET") {
        exchange.status = 404;
        exchange.answer = "Not Found";
        return;
    }
    if (r.encode != QLatin1String("true") || r.cnpj.isEmpty() || r.grupo.isEmpty() || !r.senhaConfere) {
        exchange.status = 401;
        exchange.answer = "Unauthorized";
        exchange.AddHeader("WWW-Authenticate", "Basic realm=\"ManagerAPIWeb\"");
        return;
    }
    const QString cnpj = Digitos(QString::fromStdString(exchange.Query("CNPJConsCad")));
    const QString uf = QString::fromStdString(exchange.Query("UF"));
    auto it = respostas_.find(cnpj);
    if (it == respostas_.end()) {
        exchange.contentType = "text/xml; charset=utf-8";
        exchange.answer = RespostaCadastro(QStringLiteral("259"),
                                           QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"),
                                           uf, cnpj, {})
                              .toStdString();
        return;
    }
    const Resposta& resposta = it->second;
    switch (resposta.tipo) {
        case Resposta::Nenhuma:
            // Longer than any caller waits; cut short when the server stops.
            exchange.delay = std::chrono::minutes(5);
            exchange.answer = "";
            return;
        case Resposta::Status:
            exchange.status = resposta.status;
            exchange.answer = resposta.corpo.toStdString();
            return;
        case Resposta::Corpo:
            exchange.contentType = "text/xml; charset=utf-8";
            exchange.answer = resposta.corpo.toStdString();
            return;
    }
}

QString EdocManagerServer::RespostaCadastro(const QString& cStat, const QString& xMotivo, const QString& uf,
                                            const QString& cnpj, const std::vector<Cadastro>& cadastros) {
    QString infCad;
    for (const Cadastro& c : cadastros) {
        infCad += QStringLiteral("<infCad>") + Tag("IE", c.IE) + Tag("CNPJ", c.CNPJ) + Tag("UF", c.UF) +
                  Tag("cSit", c.cSit) + QStringLiteral("<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe>") +
                  Tag("xNome", c.xNome);
        if (!c.xFant.isEmpty()) infCad += Tag("xFant", c.xFant);
        infCad += Tag("xRegApur", c.xRegApur) + Tag("CNAE", c.CNAE);
        if (c.comEndereco) {
            infCad += QStringLiteral("<ender>") + Tag("xLgr", c.xLgr) + Tag("nro", c.nro);
            if (!c.xCpl.isEmpty()) infCad += Tag("xCpl", c.xCpl);
            infCad += Tag("xBairro", c.xBairro) + Tag("cMun", c.cMun);
            if (!c.semXMun) infCad += Tag("xMun", c.xMun);
            infCad += Tag("CEP", c.CEP) + QStringLiteral("</ender>");
        }
        infCad += QStringLiteral("</infCad>");
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                          "<verAplic>SP_NFE_PL009_V4</verAplic>") +
           Tag("cStat", cStat) + Tag("xMotivo", xMotivo) + Tag("UF", uf) + Tag("CNPJ", cnpj) +
           QStringLiteral("<dhCons>2026-12-17T10:00:00-03:00</dhCons><cUF>35</cUF>") + infCad +
           QStringLiteral("</infCons></retConsCad>");
}

QString EdocManagerServer::RespostaExcecao(const QString& mensagem) {
    return QStringLiteral("EspdManNFeException|") + mensagem + QStringLiteral(";");
}

void EdocManagerServer::AdicionaDadosDemo() {
    SetCredenciais(QStringLiteral("edoc"), QStringLiteral("demo-edoc"));
    Cadastro regular;
    regular.IE = QStringLiteral("110042490114");
    regular.CNPJ = QStringLiteral("61585865000151");
    regular.UF = QStringLiteral("SP");
    regular.xNome = QStringLiteral("SUPERMERCADO BOA COMPRA LTDA");
    regular.xFant = QStringLiteral("BOA COMPRA");
    regular.xRegApur = QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO");
    regular.CNAE = QStringLiteral("4711302");
    regular.xLgr = QStringLiteral("AVENIDA PAULISTA");
    regular.nro = QStringLiteral("1000");
    regular.xBairro = QStringLiteral("BELA VISTA");
    regular.cMun = QStringLiteral("3550308");
    regular.xMun = QStringLiteral("SAO PAULO");
    regular.CEP = QStringLiteral("01310100");
    Responde(regular.CNPJ, RespostaCadastro(QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"),
                                            QStringLiteral("SP"), regular.CNPJ, {regular}));

    Cadastro irregular = regular;
    irregular.IE = QStringLiteral("244003360110");
    irregular.CNPJ = QStringLiteral("04252011000110");
    irregular.cSit = QStringLiteral("0");
    irregular.xNome = QStringLiteral("ACOUGUE BOI GORDO LTDA");
    irregular.xFant = QStringLiteral("BOI GORDO");
    irregular.xLgr = QStringLiteral("RUA DA MOOCA");
    irregular.nro = QStringLiteral("250");
    irregular.xBairro = QStringLiteral("MOOCA");
    irregular.CEP = QStringLiteral("03104002");
    Responde(irregular.CNPJ, RespostaCadastro(QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"),
                                              QStringLiteral("SP"), irregular.CNPJ, {irregular}));

    Cadastro filialInativa = regular;
    filialInativa.IE = QStringLiteral("635016480117");
    filialInativa.CNPJ = QStringLiteral("33041260065290");
    filialInativa.cSit = QStringLiteral("0");
    filialInativa.xNome = QStringLiteral("REDE ATACADISTA CENTRO OESTE S/A");
    filialInativa.xFant = QStringLiteral("REDE ATACADISTA");
    filialInativa.xLgr = QStringLiteral("RODOVIA ANHANGUERA");
    filialInativa.nro = QStringLiteral("KM 20");
    filialInativa.xBairro = QStringLiteral("VILA JARAGUA");
    filialInativa.CEP = QStringLiteral("05145000");
    Cadastro filialAtiva = filialInativa;
    filialAtiva.IE = QStringLiteral("635016480125");
    filialAtiva.cSit = QStringLiteral("1");
    filialAtiva.xCpl = QStringLiteral("GALPÃO 3");
    Responde(filialAtiva.CNPJ,
             RespostaCadastro(QStringLiteral("112"), QStringLiteral("Consulta cadastro com mais de uma ocorrência"),
                              QStringLiteral("SP"), filialAtiva.CNPJ, {filialInativa, filialAtiva}));
}

}  // namespace services
