#include "platform/services/PlugBoletoServer.h"

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

namespace services {

namespace {

using Json = nlohmann::ordered_json;

std::string Resposta(const Json& j) {
    return j.dump();
}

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

}  // namespace

struct PlugBoletoServer::Estado {
    mutable std::mutex mutex;
    std::string cnpjSh, tokenSh;
    Sobreposicao sobreposicao;
    int downloadsPendentes = 0;
    bool processando = false;
    std::vector<std::string> proximosIds;
    int contador = 0;
    struct Boleto {
        std::string json;
        std::string situacao = "EMITIDO";
        std::string motivo;
    };
    std::map<std::string, Boleto> boletos;
    std::map<std::string, std::vector<std::string>> protocolos;
    std::vector<std::string> descartados;
    std::vector<Pedido> pedidos;
};

PlugBoletoServer::PlugBoletoServer(std::string cnpjSh, std::string tokenSh)
    : estado_(std::make_unique<Estado>()) {
    estado_->cnpjSh = std::move(cnpjSh);
    estado_->tokenSh = std::move(tokenSh);
}

PlugBoletoServer::~PlugBoletoServer() {
    Stop();
}

void PlugBoletoServer::Start() {
    // One identity per process: making a key takes longer than a whole test.
    static QTemporaryDir pastaCertificado;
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

void PlugBoletoServer::SetSituacao(const std::string& id, const std::string& situacao,
                                   const std::string& motivo) {
    std::lock_guard lock(estado_->mutex);
    estado_->boletos[id].situacao = situacao;
    estado_->boletos[id].motivo = motivo;
}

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

std::string PlugBoletoServer::PdfBoleto(const std::string& texto) {
    // A one-page PDF whose page shows the text.
    const std::string conteudo = "BT /F1 12 Tf 72 720 Td (" + texto + ") Tj ET";
    std::vector<std::string> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R >>",
        "<< /Length " + std::to_string(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> posicoes;
    for (size_t i = 0; i < objetos.size(); ++i) {
        posicoes.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t p : posicoes) {
        char linha[32];
        std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", p);
        pdf += linha;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

void PlugBoletoServer::Atende(HttpExchange& troca) {
    Pedido pedido;
    std::string rota = troca.path;
    for (const char* ambiente : {"/producao", "/homologacao"}) {
        const std::string prefixo = ambiente;
        if (rota.rfind(prefixo, 0) == 0) {
            pedido.ambiente = prefixo.substr(1);
            rota = rota.substr(prefixo.size());
            break;
        }
    }
    pedido.metodo = troca.method;
    pedido.rota = rota;
    pedido.alvo = troca.target.substr(std::min(troca.target.size(), troca.path.size() - rota.size()));
    pedido.corpo = troca.body;
    pedido.cnpjSh = troca.Header("cnpj-sh");
    pedido.tokenSh = troca.Header("token-sh");
    pedido.cnpjCedente = troca.Header("cnpj-cedente");

    Sobreposicao sobreposicao;
    {
        std::lock_guard lock(estado_->mutex);
        estado_->pedidos.push_back(pedido);
        sobreposicao = estado_->sobreposicao;
    }
    troca.contentType = "application/json";
    if (sobreposicao && sobreposicao(troca, pedido)) return;

    std::lock_guard lock(estado_->mutex);
    if (pedido.cnpjSh != estado_->cnpjSh || pedido.tokenSh != estado_->tokenSh) {
        troca.status = 401;
        troca.answer = Resposta({{"_status", "erro"}, {"_mensagem", "Software house não autorizada"}});
        return;
    }
    try {
        if (troca.method == "POST" && rota == "/api/v1/boletos/lote") {
            const Json corpo = Json::parse(troca.body);
            Json sucesso = Json::array(), falha = Json::array();
            for (const Json& boleto : corpo) {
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
                if (!estado_->proximosIds.empty()) {
                    id = estado_->proximosIds.front();
                    estado_->proximosIds.erase(estado_->proximosIds.begin());
                } else {
                    id = "pb" + std::to_string(++estado_->contador);
                }
                estado_->boletos[id].json = boleto.dump();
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
                if (b == estado_->boletos.end()) continue;
                dados.push_back(
                    {{"idintegracao", id}, {"situacao", b->second.situacao}, {"motivo", b->second.motivo}});
            }
            troca.answer = Resposta({{"_status", "sucesso"}, {"_mensagem", ""}, {"_dados", dados}});
        } else if (troca.method == "POST" && rota == "/api/v1/boletos/impressao/lote") {
            const Json corpo = Json::parse(troca.body);
            std::vector<std::string> ids;
            for (const Json& id : corpo.at("Boletos")) {
                const std::string texto = id.is_string() ? id.get<std::string>() : id.dump();
                const auto b = estado_->boletos.find(texto);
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
            if (estado_->processando) dados["situacao"] = "PROCESSANDO";
            troca.answer =
                Resposta({{"_status", "sucesso"}, {"_mensagem", "Impressão criada"}, {"_dados", dados}});
        } else if (troca.method == "GET" && rota.rfind("/api/v1/boletos/impressao/lote/", 0) == 0) {
            const std::string protocolo = rota.substr(std::string("/api/v1/boletos/impressao/lote/").size());
            const auto p = estado_->protocolos.find(protocolo);
            if (p == estado_->protocolos.end()) {
                troca.status = 404;
                troca.answer = Resposta({{"_status", "erro"}, {"_mensagem", "Protocolo não encontrado"}});
            } else if (estado_->downloadsPendentes > 0) {
                --estado_->downloadsPendentes;
                troca.answer = Resposta({{"_status", "sucesso"}, {"_dados", {{"situacao", "PROCESSANDO"}}}});
            } else {
                std::string texto = "Boletos";
                for (const std::string& id : p->second) texto += " " + id;
                troca.contentType = "application/pdf";
                troca.answer = PdfBoleto(texto);
            }
        } else if (troca.method == "POST" && rota == "/api/v1/boletos/descarta/lote") {
            const Json corpo = Json::parse(troca.body);
            Json sucesso = Json::array();
            for (const Json& id : corpo) {
                const std::string texto = id.get<std::string>();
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
