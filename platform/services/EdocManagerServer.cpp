#include "platform/services/EdocManagerServer.h"

#include <tuple>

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
    std::lock_guard lock(mutex_);
    baseUrl_ = server_.BaseUrl();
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
    r.corpo = exchange.body;
    r.tipoCorpo = exchange.Header("Content-Type");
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

    exchange.contentType = "text/plain; charset=utf-8";
    if (exchange.path != kPathConsCad && exchange.path.rfind("/ManagerAPIWeb/", 0) == 0) {
        AtendeManager(exchange, r);
        requisicoes_.push_back(r);
        return;
    }
    requisicoes_.push_back(r);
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
        exchange.answer =
            RespostaCadastro(
                QStringLiteral("259"),
                QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"), uf, cnpj,
                {})
                .toStdString();
        return;
    }
    AplicaResposta(it->second, exchange, "text/xml; charset=utf-8");
}

void EdocManagerServer::AplicaResposta(const Resposta& resposta, HttpExchange& exchange, const char* tipoCorpo) {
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
            if (tipoCorpo) exchange.contentType = tipoCorpo;
            exchange.answer = resposta.corpo.toStdString();
            return;
    }
}

QString EdocManagerServer::RespostaCadastro(const QString& cStat, const QString& xMotivo, const QString& uf,
                                            const QString& cnpj, const std::vector<Cadastro>& cadastros) {
    QString infCad;
    for (const Cadastro& c : cadastros) {
        infCad += QStringLiteral("<infCad>") + Tag("IE", c.IE) + Tag("CNPJ", c.CNPJ) + Tag("UF", c.UF) +
                  Tag("cSit", c.cSit) +
                  QStringLiteral("<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe>") +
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
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
               "<verAplic>SP_NFE_PL009_V4</verAplic>") +
           Tag("cStat", cStat) + Tag("xMotivo", xMotivo) + Tag("UF", uf) + Tag("CNPJ", cnpj) +
           QStringLiteral("<dhCons>2026-12-17T10:00:00-03:00</dhCons><cUF>35</cUF>") + infCad +
           QStringLiteral("</infCons></retConsCad>");
}

QString EdocManagerServer::RespostaExcecao(const QString& mensagem) {
    return QStringLiteral("EspdManNFeException|") + mensagem + QStringLiteral(";");
}

EdocManagerServer::Documento EdocManagerServer::DocumentoDemoImportacaoXML() {
    Documento d;
    const QString chave = QStringLiteral("35240344555666000199550010000001231000000010");
    QString itens;
    for (int i = 1; i <= 3; ++i)
        itens += QStringLiteral(
                     "<det nItem=\"%1\"><prod><cProd>P00%1</cProd><xProd>PRODUTO %1</xProd><CFOP>5102</CFOP><uCom>UN</uCom>"
                     "<qCom>10.0000</qCom><vUnCom>10.00</vUnCom><vProd>100.00</vProd></prod><imposto><ICMS><ICMS00><orig>0"
                     "</orig><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></ICMS00></ICMS><IPI>"
                     "<IPINT><CST>53</CST></IPINT></IPI><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07"
                     "</CST></COFINSNT></COFINS></imposto></det>")
                     .arg(i);
    d.campos = {{"chave", chave},
                {"xml", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/"
                                       "nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe") +
                            chave +
                            QStringLiteral("\" versao=\"4.00\"><ide><mod>55</mod><serie>1</serie><nNF>123</nNF><dhEmi>2024-03-07T10:00"
                                           ":00-03:00</dhEmi></ide><emit><CNPJ>44555666000199</CNPJ></emit><dest><CNPJ>"
                                           "11222333000181</CNPJ></dest>") +
                            itens +
                            QStringLiteral("<total><ICMSTot><vProd>300.00</vProd><vNF>300.00</vNF></ICMSTot></total><transp>"
                                           "<vol><esp>CAIXA</esp><pesoL>10.000</pesoL><pesoB>11.000</pesoB></vol></transp>"
                                           "<cobr><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>150.00</vDup></dup>"
                                           "<dup><nDup>002</nDup><dVenc>2024-05-05</dVenc><vDup>150.00</vDup></dup></cobr>"
                                           "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009"
                                           "</verAplic><chNFe>") +
                            chave +
                            QStringLiteral("</chNFe><dhRecbto>2024-03-07T10:05:00-03:00</dhRecbto><nProt>135240000000123"
                                           "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                                           "</protNFe></nfeProc>")}};
    return d;
}

void EdocManagerServer::AdicionaDadosDemo() {
    // The demo installation's electronic-document parameters name these credentials.
    SetCredenciais(QStringLiteral("edoc"), QStringLiteral("demo-edoc"));
    // The e-Doc manager screen: the demo companies' login, the notes of loading lists 8001 and 8051 and the
    // certificate's expiry.
    SetLogin(QString(), QStringLiteral("DEMO"), QStringLiteral("edoc"), QStringLiteral("demo-edoc"));
    SetVencimentoCertificado(QStringLiteral("nfe"), QStringLiteral("30/04/2027 23:59:59"));
    auto nota = [this](const char* chave, const char* situacao, const char* cstat, const char* motivo, const char* numero,
                       const char* protocolo) {
        Documento d;
        d.campos = {{"chave", QString::fromLatin1(chave)},     {"situacao", QString::fromLatin1(situacao)},
                    {"cstat", QString::fromLatin1(cstat)},     {"xmotivo", QString::fromUtf8(motivo)},
                    {"nnf", QString::fromLatin1(numero)},      {"serie", QStringLiteral("1")},
                    {"nprotenvio", QString::fromLatin1(protocolo)},
                    {"xml", QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe") + QString::fromLatin1(chave) +
                                QStringLiteral("\"/></NFe></nfeProc>")}};
        documentos_[QStringLiteral("nfe")].push_back(d);
    };
    {
        std::lock_guard lock(mutex_);
        nota("50260311222333000181550010000010021000010020", "AUTORIZADA", "100", "Autorizado o uso da NF-e", "1002",
             "150260000001002");
        nota("50260311222333000181550010000010031000010036", "AUTORIZADA", "100", "Autorizado o uso da NF-e", "1003",
             "150260000001003");
        nota("50260311222333000181550010000010041000010041", "CANCELADA", "135", "Cancelamento homologado", "1004",
             "150260000001004");
        // The fiscal-notes register's NF-e 9501 with its correction letters and their events.
        nota("50260311222333000181550010000095011000095014", "AUTORIZADA", "100", "Autorizado o uso da NF-e", "9501",
             "150260000009501");
        documentos_[QStringLiteral("nfe")].back().campos["motivo"] = QStringLiteral("Autorizado o uso da NF-e");
        for (const auto& [handle, tipo, protocolo] :
             {std::tuple{"15601", "Carta de Correção", "135260000015601"}, std::tuple{"15602", "Carta de Correção", "135260000015602"}}) {
            Documento e;
            e.campos = {{"chavenota", QStringLiteral("50260311222333000181550010000095011000095014")},
                        {"handle", QString::fromLatin1(handle)},
                        {"datahoraevento", QStringLiteral("2026-03-10 10:15:00")},
                        {"tipo", QString::fromUtf8(tipo)},
                        {"protocolo", QString::fromLatin1(protocolo)},
                        {"situacao", QStringLiteral("135")},
                        {"motivo", QStringLiteral("Evento registrado e vinculado a NF-e")},
                        {"xmldestinatario",
                         QStringLiteral("<![CDATA[") +
                             XmlCartaRegistrada(QStringLiteral("50260311222333000181550010000095011000095010"),
                                                QString::fromLatin1(handle).toInt() - 15600,
                                                QStringLiteral("2026-03-10T10:15:00-04:00"), QStringLiteral("50"),
                                                QStringLiteral("Onde se lê volumes 10, leia-se volumes 12"),
                                                QString::fromLatin1(protocolo), QStringLiteral("2026-03-10T10:15:04-04:00")) +
                             QStringLiteral("]]>")}};
            documentos_[QStringLiteral("nfe")].push_back(e);
        }
        // Loading list 8051, shipped with the box reader.
        nota("50260311222333000181550010000011511000011515", "AUTORIZADA", "100", "Autorizado o uso da NF-e", "1151",
             "150260000001151");
        nota("50260311222333000181550010000011521000011520", "AUTORIZADA", "100", "Autorizado o uso da NF-e", "1152",
             "150260000001152");
        // The point of sale's coupons: 9002 still sent, 9003 authorised.
        auto cupom = [this](const char* chave, const char* situacao, const char* cstat, const char* motivo,
                            const char* numero, const char* protocolo) {
            Documento d;
            d.campos = {{"chave", QString::fromLatin1(chave)}, {"situacao", QString::fromLatin1(situacao)},
                        {"cstat", QString::fromLatin1(cstat)}, {"xmotivo", QString::fromUtf8(motivo)},
                        {"nnf", QString::fromLatin1(numero)},  {"serie", QStringLiteral("1")},
                        {"nprotenvio", QString::fromLatin1(protocolo)},
                        {"xmldestinatario", QStringLiteral("<![CDATA[<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe") +
                                                QString::fromLatin1(chave) + QStringLiteral("\"/></NFe></nfeProc>]]>")}};
            documentos_[QStringLiteral("nfce")].push_back(d);
        };
        cupom("50260311222333000181650010000090021640192758", "ENVIADA", "103", "Lote recebido com sucesso", "9002", "");
        cupom("50260311222333000181650010000090031000090039", "AUTORIZADA", "100", "Autorizado o uso da NF-e", "9003",
              "150260000009003");
    }
    SetVencimentoCertificado(QStringLiteral("mdfe"), QStringLiteral("30/04/2027 23:59:59"));
    SetVencimentoCertificado(QStringLiteral("nfse"), QStringLiteral("30/04/2027 23:59:59"));
    {
        std::lock_guard lock(mutex_);
        Documento mdfe;
        mdfe.campos = {{"chave", QStringLiteral("50260311222333000181580010000008021000080120")},
                       {"situacao", QStringLiteral("AUTORIZADA")}, {"cstat", QStringLiteral("100")},
                       {"xmotivo", QStringLiteral("Autorizado o uso do MDF-e")}, {"nmdf", QStringLiteral("802")},
                       {"serie", QStringLiteral("1")}, {"nprotenvio", QStringLiteral("158260000000802")},
                       {"xml", QStringLiteral("<mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe"
                                              "50260311222333000181580010000008021000080120\"/></MDFe></mdfeProc>")}};
        documentos_[QStringLiteral("mdfe")].push_back(mdfe);
        Documento nfse;
        nfse.campos = {{"handle", QStringLiteral("7300")}, {"cnpj", QStringLiteral("55444333000122")},
                       {"nrps", QStringLiteral("300")}, {"serie", QStringLiteral("A1")},
                       {"idintegracao", QStringLiteral("8202")}, {"situacao", QStringLiteral("AUTORIZADA")},
                       {"cstat", QStringLiteral("100")}, {"motivo", QStringLiteral("Autorizado o uso da NFS-e")},
                       {"nprotocolo", QStringLiteral("NFSE000300")}};
        documentos_[QStringLiteral("nfse")].push_back(nfse);
    }
    const QString um = QStringLiteral("Consulta cadastro com uma ocorrência");
    const QString varios = QStringLiteral("Consulta cadastro com mais de uma ocorrência");

    Cadastro boaCompra;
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
    Responde(boaCompra.CNPJ,
             RespostaCadastro(QStringLiteral("111"), um, boaCompra.UF, boaCompra.CNPJ, {boaCompra}));

    Cadastro boiGordo = boaCompra;
    boiGordo.IE = QStringLiteral("244003360110");
    boiGordo.CNPJ = QStringLiteral("04252011000110");
    boiGordo.cSit = QStringLiteral("0");
    boiGordo.xNome = QStringLiteral("ACOUGUE BOI GORDO LTDA");
    boiGordo.xFant = QStringLiteral("BOI GORDO MOOCA");
    boiGordo.xLgr = QStringLiteral("RUA DA MOOCA");
    boiGordo.nro = QStringLiteral("250");
    boiGordo.xBairro = QStringLiteral("MOOCA");
    boiGordo.CEP = QStringLiteral("03104002");
    Responde(boiGordo.CNPJ,
             RespostaCadastro(QStringLiteral("111"), um, boiGordo.UF, boiGordo.CNPJ, {boiGordo}));

    // Several registrations: an inactive one first, then the customer's own (IE 635.016.480.125).
    Cadastro inativa = boaCompra;
    inativa.IE = QStringLiteral("635016480117");
    inativa.CNPJ = QStringLiteral("33041260065290");
    inativa.cSit = QStringLiteral("0");
    inativa.xNome = QStringLiteral("REDE ATACADISTA CENTRO OESTE S/A");
    inativa.xFant = QStringLiteral("REDE ATACADISTA");
    inativa.xLgr = QStringLiteral("RODOVIA ANHANGUERA");
    inativa.nro = QStringLiteral("KM 20");
    inativa.xBairro = QStringLiteral("VILA JARAGUA");
    inativa.CEP = QStringLiteral("05145000");
    Cadastro ativa = inativa;
    ativa.IE = QStringLiteral("635016480125");
    ativa.cSit = QStringLiteral("1");
    ativa.xCpl = QStringLiteral("GALPÃO 3");
    ativa.cMun = QStringLiteral("3509502");
    ativa.semXMun = true;  // the city comes from its IBGE code
    Responde(ativa.CNPJ,
             RespostaCadastro(QStringLiteral("112"), varios, ativa.UF, ativa.CNPJ, {inativa, ativa}));

    // The order entry's customers in Mato Grosso do Sul.
    Cadastro bomPreco;
    bomPreco.IE = QStringLiteral("282000001");
    bomPreco.CNPJ = QStringLiteral("33444555000166");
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
    Responde(bomPreco.CNPJ,
             RespostaCadastro(QStringLiteral("111"), um, bomPreco.UF, bomPreco.CNPJ, {bomPreco}));
    Cadastro matriz = bomPreco;
    matriz.IE = QStringLiteral("283000025");
    matriz.CNPJ = QStringLiteral("66777888000199");
    matriz.cSit = QStringLiteral("0");
    matriz.xNome = QStringLiteral("REDE BOI GORDO SUPERMERCADOS S/A");
    matriz.xFant = QStringLiteral("BOI GORDO MATRIZ");
    matriz.xLgr = QStringLiteral("AVENIDA AFONSO PENA");
    matriz.nro = QStringLiteral("2000");
    Responde(matriz.CNPJ, RespostaCadastro(QStringLiteral("111"), um, matriz.UF, matriz.CNPJ, {matriz}));
    Cadastro filial = matriz;
    filial.IE = QStringLiteral("283000033");
    filial.CNPJ = QStringLiteral("66777888000270");
    filial.cSit = QStringLiteral("1");
    filial.xFant = QStringLiteral("BOI GORDO DOURADOS");
    filial.xLgr = QStringLiteral("RUA MARCELINO PIRES");
    filial.nro = QStringLiteral("300");
    filial.cMun = QStringLiteral("5003702");
    filial.xMun = QStringLiteral("DOURADOS");
    filial.CEP = QStringLiteral("79800000");
    Responde(filial.CNPJ, RespostaCadastro(QStringLiteral("111"), um, filial.UF, filial.CNPJ, {filial}));
}

}  // namespace services
