/*
 * Plays the bank-slip service over TLS: keeps the registered titles in memory, answers the JSON
 * routes and renders the slips' PDF. A request goes to Atende, which strips the environment
 * prefix, records the request, offers it to the override and then checks the software house's
 * credentials before choosing the route. The setters and the routes share Estado under its mutex,
 * so a test may change the script while the server runs. The expected sequence is inclusion of a
 * batch, a print request that yields a protocol, then the download by that protocol, which turns
 * the stored JSON and the payee's account into the PDF.
 */
#include "platform/services/PlugBoletoServer.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <nlohmann/json.hpp>

#include "platform/cobranca/FichaCompensacao.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/rtl/Relogio.h"

namespace services {

namespace {

using Json = nlohmann::ordered_json;

// Json is the ordered variant of the library, so the keys reach the client in the order they are
// written at the call.
std::string Resposta(const Json& j) {
    return j.dump();
}

// Splits a comma-separated list and drops empty pieces: "a,,b" gives "a" and "b", and an empty
// text gives an empty list. Moving to fim + 1 even past the last piece is what ends the loop.
std::vector<std::string> Separa(const std::string& texto) {
    std::vector<std::string> partes;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fim = texto.find(',', inicio);
        if (fim == std::string::npos) fim = texto.size();
        if (fim > inicio) partes.push_back(texto.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    return partes;
}

// The bank as "001": the titles may send it as "1".
std::string ChaveConta(const std::string& banco, const std::string& numero) {
    // Only the digits of the bank count and they are padded to three, so "1" and "001" with
    // account "123" both give "001/123". The account number is used exactly as sent, so a
    // different spelling of it is a different key.
    std::string digitos;
    for (char ch : banco)
        if (ch >= '0' && ch <= '9') digitos += ch;
    while (digitos.size() < 3) digitos.insert(digitos.begin(), '0');
    return digitos + "/" + numero;
}

}  // namespace

// What the setters, the getters and the request handler share; hold the mutex for any access once
// the server has started.
struct PlugBoletoServer::Estado {
    mutable std::mutex mutex;
    std::string cnpjSh, tokenSh;
    Sobreposicao sobreposicao;
    int downloadsPendentes = 0;
    bool processando = false;
    std::vector<std::string> proximosIds;
    // Numbers both the generated slip ids and the print protocols, so after a first slip "pb1" the
    // first protocol is "prot2".
    int contador = 0;
    struct Boleto {
        std::string json;
        std::string cnpjCedente;
        // nossoNumero is filled only for a title sent without one, and stays apart from the JSON
        // so that Boletos can return the title as received.
        std::string processamento, nossoNumero;
        std::string situacao = "EMITIDO";
        std::string motivo;
    };
    std::map<std::string, Boleto> boletos;
    // Protocol to the slip ids of its print request; the slips themselves are looked up at the
    // download.
    std::map<std::string, std::vector<std::string>> protocolos;
    std::vector<std::string> descartados;
    std::vector<Pedido> pedidos;
    // Keyed by ChaveConta, like sequencias, so both find the same account however the bank code
    // was padded.
    std::map<std::string, Conta> contas;
    std::map<std::string, int> sequencias;  // the service's own nosso número per account
};

PlugBoletoServer::PlugBoletoServer(std::string cnpjSh, std::string tokenSh)
    : estado_(std::make_unique<Estado>()) {
    estado_->cnpjSh = std::move(cnpjSh);
    estado_->tokenSh = std::move(tokenSh);
}

// The handler given to StartTls uses this object and estado_, so the server is stopped here,
// before the members are destroyed.
PlugBoletoServer::~PlugBoletoServer() {
    Stop();
}

void PlugBoletoServer::Start() {
    // One identity per process: making a key takes longer than a whole test.
    static QTemporaryDir pastaCertificado;
    // Both statics last until the process ends, and the folder is declared first because the
    // certificate is created in it. Servers started in the same process therefore present the same
    // certificate, and CaPem has its path only after Start.
    static const CertificadoLocal certificado = CriaCertificadoLocal(pastaCertificado.path());
    certificado_ = certificado;
    StartTls([this](HttpExchange& troca) { Atende(troca); }, certificado_.certificado, certificado_.chave);
}

QString PlugBoletoServer::CaPem() const {
    return certificado_.certificado;
}

void PlugBoletoServer::Sobrepoe(Sobreposicao sobreposicao) {
    std::lock_guard lock(estado_->mutex);
    estado_->sobreposicao = std::move(sobreposicao);
}

void PlugBoletoServer::CadastraConta(const std::string& banco, const std::string& numero, Conta conta) {
    std::lock_guard lock(estado_->mutex);
    estado_->contas[ChaveConta(banco, numero)] = std::move(conta);
}

void PlugBoletoServer::DownloadsPendentes(int quantidade) {
    std::lock_guard lock(estado_->mutex);
    estado_->downloadsPendentes = quantidade;
}

void PlugBoletoServer::ImpressaoProcessando(bool processando) {
    std::lock_guard lock(estado_->mutex);
    estado_->processando = processando;
}

void PlugBoletoServer::ProximosIds(std::vector<std::string> ids) {
    std::lock_guard lock(estado_->mutex);
    estado_->proximosIds = std::move(ids);
}

// Indexing creates the entry when the id is not there yet. As inclusion fills the other fields and
// leaves situacao alone, a situation set beforehand for an id queued with ProximosIds survives the
// inclusion.
void PlugBoletoServer::SetSituacao(const std::string& id, const std::string& situacao,
                                   const std::string& motivo) {
    std::lock_guard lock(estado_->mutex);
    estado_->boletos[id].situacao = situacao;
    estado_->boletos[id].motivo = motivo;
}

// Returns a copy, so the caller can walk it without the lock while further requests are being
// recorded.
std::vector<PlugBoletoServer::Pedido> PlugBoletoServer::Pedidos() const {
    std::lock_guard lock(estado_->mutex);
    return estado_->pedidos;
}

std::map<std::string, std::string> PlugBoletoServer::Boletos() const {
    std::lock_guard lock(estado_->mutex);
    std::map<std::string, std::string> lista;
    for (const auto& [id, b] : estado_->boletos) lista[id] = b.json;
    return lista;
}

std::vector<std::string> PlugBoletoServer::Descartados() const {
    std::lock_guard lock(estado_->mutex);
    return estado_->descartados;
}

namespace {

// An absent or null field gives an empty string, and a value that is not a string gives its JSON
// text, so the number 12.5 reads as "12.5".
QString Texto(const Json& j, const char* chave) {
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return QString();
    return QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
}

// Only the first ten characters are read, so "2026-12-05T10:00:00" gives 5 December 2026 at
// midnight. Text in neither format gives a null date-time instead of an error.
QDateTime Data(const QString& texto) {
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(texto.left(10), QLatin1String(formato));
        if (d.isValid()) return QDateTime(d, QTime());
    }
    return QDateTime();
}

// "1.234,50" or "1234.50".
double Valor(QString texto) {
    // A comma marks the Brazilian format, where the dots separate thousands and must go first:
    // "1.234,50" becomes "1234,50", then "1234.50". Without a comma the dot is the decimal point,
    // so "1.234" is a little over one. Text that is not a number gives 0.
    if (texto.contains(QLatin1Char(',')))
        texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return texto.toDouble();
}

// The slip the service prints for one registered title, on the banks' common layout.
QVariantMap Boleto(const PlugBoletoServer::Impressao& impressao) {
    // The title's JSON supplies bank, account number, payer and amounts, while agency, agreement
    // and portfolio come from the account registered through CadastraConta. For an account that
    // was not registered these arrive empty.
    const Json j = Json::parse(impressao.json);
    const PlugBoletoServer::Conta& conta = impressao.conta;
    cobranca::TgbTitulo t;
    cobranca::TgbContaBancaria& c = t.Cedente.ContaBancaria;
    c.Banco.Codigo = Texto(j, "CedenteContaCodigoBanco");
    c.NumeroConta = Texto(j, "CedenteContaNumero");
    c.DigitoConta = Texto(j, "CedenteContaNumeroDV");
    c.CodigoAgencia = QString::fromStdString(conta.agencia);
    c.DigitoAgencia = QString::fromStdString(conta.digitoAgencia);
    c.PostoAgencia = QString::fromStdString(conta.posto);
    t.Cedente.CodigoConvenio = QString::fromStdString(conta.convenio);
    t.Cedente.CodigoCedente = QString::fromStdString(conta.codigoCedente);
    t.Cedente.DigitoCodigoCedente = QString::fromStdString(conta.digitoCedente);
    t.Carteira = QString::fromStdString(conta.carteira);
    t.DataProcessamento = Data(QString::fromStdString(impressao.processamento));
    t.Cedente.Nome = QStringLiteral("CNPJ: ") + QString::fromStdString(impressao.cnpjCedente);
    const QString local = Texto(j, "TituloLocalPagamento");
    // A blank place of payment leaves the value TgbTitulo was constructed with.
    if (!local.trimmed().isEmpty()) t.LocalPagamento = local;
    t.NossoNumero = Texto(j, "TituloNossoNumero");
    // The title's own number wins; the one the service assigned at inclusion is used only when the
    // title came without it.
    if (t.NossoNumero.isEmpty()) t.NossoNumero = QString::fromStdString(impressao.nossoNumero);
    t.NumeroDocumento = Texto(j, "TituloNumeroDocumento");
    t.ValorDocumento = Valor(Texto(j, "TituloValor"));
    t.DataVencimento = Data(Texto(j, "TituloDataVencimento"));
    t.DataDocumento = Data(Texto(j, "TituloDataEmissao"));
    t.AceiteDocumento =
        Texto(j, "TituloAceite").startsWith(QLatin1Char('S')) ? cobranca::adSim : cobranca::adNao;
    t.Sacado.Nome = Texto(j, "SacadoNome");
    t.Sacado.NumeroCPFCGC = Texto(j, "SacadoCPFCNPJ");
    QString digitos;
    for (QChar ch : t.Sacado.NumeroCPFCGC)
        if (ch.isDigit()) digitos += ch;
    // Punctuation is dropped before counting, so a CPF such as "000.000.000-00" counts 11 digits
    // and means a person. Any other length, an empty document included, is taken as a company.
    t.Sacado.TipoInscricao = digitos.size() == 11 ? cobranca::tiPessoaFisica : cobranca::tiPessoaJuridica;
    t.Sacado.Endereco.Rua = Texto(j, "SacadoEnderecoLogradouro");
    t.Sacado.Endereco.Numero = Texto(j, "SacadoEnderecoNumero");
    t.Sacado.Endereco.Complemento = Texto(j, "SacadoEnderecoComplemento");
    t.Sacado.Endereco.Bairro = Texto(j, "SacadoEnderecoBairro");
    t.Sacado.Endereco.Cidade = Texto(j, "SacadoEnderecoCidade");
    t.Sacado.Endereco.Estado = Texto(j, "SacadoEnderecoUf");
    t.Sacado.Endereco.CEP = Texto(j, "SacadoEnderecoCep");
    QVariantMap m = cobranca::DadosBoleto(t);
    // The species goes as the service received it.
    m[QStringLiteral("ESPECIE_DOC")] = Texto(j, "TituloDocEspecie");
    return m;
}

}  // namespace

std::string PlugBoletoServer::PdfBoletos(const std::vector<Impressao>& boletos) {
    std::vector<QVariantMap> paginas;
    for (const Impressao& boleto : boletos) paginas.push_back(Boleto(boleto));
    // The folder is removed with its contents when this goes out of scope, so the PDF is read into
    // memory before returning. The QFile is declared later and is therefore closed before the
    // folder goes.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("boletos.pdf"));
    cobranca::GravaBoletos(paginas, arquivo, QStringLiteral("Boletos"));
    QFile f(arquivo);
    // A PDF that cannot be opened gives an empty string, not an exception.
    if (!f.open(QIODevice::ReadOnly)) return std::string();
    const QByteArray bytes = f.readAll();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void PlugBoletoServer::Atende(HttpExchange& troca) {
    Pedido pedido;
    std::string rota = troca.path;
    for (const char* ambiente : {"/producao", "/homologacao"}) {
        const std::string prefixo = ambiente;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. A path without either prefix keeps its whole route and an empty ambiente.
        if (rota.rfind(prefixo, 0) == 0) {
            pedido.ambiente = prefixo.substr(1);
            rota = rota.substr(prefixo.size());
            break;
        }
    }
    pedido.metodo = troca.method;
    pedido.rota = rota;
    // Cuts from the target the same length that was cut from the path: for
    // "/producao/api/v1/boletos?IdIntegracao=a" that is 9 characters, leaving
    // "/api/v1/boletos?IdIntegracao=a". The min keeps substr from throwing when the target is
    // shorter than the prefix.
    pedido.alvo = troca.target.substr(std::min(troca.target.size(), troca.path.size() - rota.size()));
    pedido.corpo = troca.body;
    pedido.cnpjSh = troca.Header("cnpj-sh");
    pedido.tokenSh = troca.Header("token-sh");
    pedido.cnpjCedente = troca.Header("cnpj-cedente");

    Sobreposicao sobreposicao;
    {
        // Recording comes before the credentials are checked, so refused requests appear in
        // Pedidos too. The override is copied and the lock released before it is called, because
        // it may call this object's own methods, which take the same non-recursive mutex.
        std::lock_guard lock(estado_->mutex);
        estado_->pedidos.push_back(pedido);
        sobreposicao = estado_->sobreposicao;
    }
    troca.contentType = "application/json";
    // Runs ahead of the credential check, so an override can shape the reply even to a request
    // that would get 401.
    if (sobreposicao && sobreposicao(troca, pedido)) return;

    // Held to the end of the request, PDF rendering included. Nothing called from here on may use
    // the public methods that lock, which is why PdfBoletos is static and receives copies of the
    // data.
    std::lock_guard lock(estado_->mutex);
    if (pedido.cnpjSh != estado_->cnpjSh || pedido.tokenSh != estado_->tokenSh) {
        troca.status = 401;
        troca.answer = Resposta({{"_status", "erro"}, {"_mensagem", "Software house não autorizada"}});
        return;
    }
    // Malformed JSON, a missing key read with at() and a value of the wrong type all throw, and
    // the catch below turns them into a 400 carrying the library's message.
    try {
        if (troca.method == "POST" && rota == "/api/v1/boletos/lote") {
            const Json corpo = Json::parse(troca.body);
            // Created explicitly as arrays so that an empty list is sent as [] and not as null.
            Json sucesso = Json::array(), falha = Json::array();
            for (const Json& boleto : corpo) {
                // The default makes an absent field equal to an empty one; a field present as a
                // number throws and ends in the 400 of the catch.
                const std::string conta = boleto.value("CedenteContaNumero", "");
                const std::string banco = boleto.value("CedenteContaCodigoBanco", "");
                if (conta.empty() || banco.empty()) {
                    troca.status = 400;
                    troca.answer =
                        Resposta({{"_status", "erro"},
                                  {"_mensagem", "Campos obrigatórios não informados"},
                                  {"_dados", {{"erros", {{"CedenteContaNumero", "obrigatório"}}}}}});
                    return;
                }
                std::string id;
                // Ids queued by the test are used up first, in order; after that they are
                // generated from the shared counter.
                if (!estado_->proximosIds.empty()) {
                    id = estado_->proximosIds.front();
                    estado_->proximosIds.erase(estado_->proximosIds.begin());
                } else {
                    id = "pb" + std::to_string(++estado_->contador);
                }
                estado_->boletos[id].json = boleto.dump();
                estado_->boletos[id].cnpjCedente = pedido.cnpjCedente;
                // Stored as "yyyy-MM-dd", one of the two formats Data reads when the slip is
                // drawn.
                estado_->boletos[id].processamento = rtl::HojeNaMaquina().toString(Qt::ISODate).toStdString();
                // The first title without a number on an account gets "1", the next "2", counted
                // separately per account. The reply below still echoes the field as sent, so such
                // a title shows it empty there and gets its number on the printed slip.
                if (boleto.value("TituloNossoNumero", "").empty())
                    estado_->boletos[id].nossoNumero = std::to_string(++estado_->sequencias[ChaveConta(banco, conta)]);
                sucesso.push_back({{"idintegracao", id},
                                   {"situacao", "SALVO"},
                                   {"TituloNumeroDocumento", boleto.value("TituloNumeroDocumento", "")},
                                   {"TituloNossoNumero", boleto.value("TituloNossoNumero", "")}});
            }
            troca.answer = Resposta({{"_status", "sucesso"},
                                     {"_mensagem", ""},
                                     {"_dados", {{"_sucesso", sucesso}, {"_falha", falha}}}});
        } else if (troca.method == "GET" && rota == "/api/v1/boletos") {
            std::string ids = troca.Query("IdIntegracao");
            if (ids.empty()) ids = troca.Query("idIntegracao");
            Json dados = Json::array();
            for (const std::string& id : Separa(ids)) {
                const auto b = estado_->boletos.find(id);
                // Unknown or discarded ids are left out and the reply is still a success, with an
                // empty list when none is known.
                if (b == estado_->boletos.end()) continue;
                dados.push_back(
                    {{"idintegracao", id}, {"situacao", b->second.situacao}, {"motivo", b->second.motivo}});
            }
            troca.answer = Resposta({{"_status", "sucesso"}, {"_mensagem", ""}, {"_dados", dados}});
        } else if (troca.method == "POST" && rota == "/api/v1/boletos/impressao/lote") {
            const Json corpo = Json::parse(troca.body);
            std::vector<std::string> ids;
            for (const Json& id : corpo.at("Boletos")) {
                // Ids may come as strings or as numbers; 12 is looked up as "12".
                const std::string texto = id.is_string() ? id.get<std::string>() : id.dump();
                const auto b = estado_->boletos.find(texto);
                // One slip in FALHA refuses the whole request before a protocol is made. An id
                // that is not registered is accepted here and skipped at the download.
                if (b != estado_->boletos.end() && b->second.situacao == "FALHA") {
                    troca.answer = Resposta({{"_status", "erro"},
                                             {"_mensagem", "Boleto em FALHA"},
                                             {"_dados", {{"situacao", "FALHA"}, {"idintegracao", texto}}}});
                    return;
                }
                ids.push_back(texto);
            }
            const std::string protocolo = "prot" + std::to_string(++estado_->contador);
            estado_->protocolos[protocolo] = ids;
            Json dados = {{"protocolo", protocolo}};
            // The protocol is registered either way, so the client can go on to the download after
            // this answer.
            if (estado_->processando) dados["situacao"] = "PROCESSANDO";
            troca.answer =
                Resposta({{"_status", "sucesso"}, {"_mensagem", "Impressão criada"}, {"_dados", dados}});
        } else if (troca.method == "GET" && rota.rfind("/api/v1/boletos/impressao/lote/", 0) == 0) {
            // What follows the last slash is the protocol; an empty one is not in the map and gets
            // the 404 below.
            const std::string protocolo = rota.substr(std::string("/api/v1/boletos/impressao/lote/").size());
            const auto p = estado_->protocolos.find(protocolo);
            if (p == estado_->protocolos.end()) {
                troca.status = 404;
                troca.answer = Resposta({{"_status", "erro"}, {"_mensagem", "Protocolo não encontrado"}});
            } else if (estado_->downloadsPendentes > 0) {
                --estado_->downloadsPendentes;
                troca.answer = Resposta({{"_status", "sucesso"}, {"_dados", {{"situacao", "PROCESSANDO"}}}});
            } else {
                std::vector<Impressao> lote;
                for (const std::string& id : p->second) {
                    const auto b = estado_->boletos.find(id);
                    // A slip discarded since the print request is simply absent from the PDF.
                    if (b == estado_->boletos.end()) continue;
                    const Json j = Json::parse(b->second.json);
                    // The account is looked up at the download, so one registered after the title
                    // was included still counts. Without one, an empty Conta is passed on.
                    const auto conta = estado_->contas.find(
                        ChaveConta(Texto(j, "CedenteContaCodigoBanco").toStdString(),
                                   Texto(j, "CedenteContaNumero").toStdString()));
                    lote.push_back({b->second.json, b->second.cnpjCedente,
                                    conta != estado_->contas.end() ? conta->second : Conta(),
                                    b->second.processamento, b->second.nossoNumero});
                }
                troca.contentType = "application/pdf";
                troca.answer = PdfBoletos(lote);
            }
        } else if (troca.method == "POST" && rota == "/api/v1/boletos/descarta/lote") {
            const Json corpo = Json::parse(troca.body);
            Json sucesso = Json::array();
            for (const Json& id : corpo) {
                // Ids must be strings here; a number throws and gives the 400 of the catch.
                const std::string texto = id.get<std::string>();
                // Erasing an unknown id does nothing, yet the id is still recorded and reported as
                // a success, so repeating a discard gives the same reply and adds another entry to
                // Descartados.
                estado_->boletos.erase(texto);
                estado_->descartados.push_back(texto);
                sucesso.push_back({{"idintegracao", texto}});
            }
            troca.answer = Resposta(
                {{"_status", "sucesso"}, {"_dados", {{"_sucesso", sucesso}, {"_falha", Json::array()}}}});
        } else {
            troca.status = 404;
            troca.answer = Resposta({{"_status", "erro"}, {"_mensagem", "Recurso não encontrado"}});
        }
    } catch (const std::exception& e) {
        troca.status = 400;
        troca.answer =
            Resposta({{"_status", "erro"}, {"_mensagem", std::string("Requisição inválida: ") + e.what()}});
    }
}

}  // namespace services
