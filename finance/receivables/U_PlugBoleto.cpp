/*
 * Registers, prints and discards bank slips at the PlugBoleto REST service and keeps the local
 * title tables in step with it. A run builds a client (credential headers and CA) and an address
 * set from the dataset, whose current row decides between production and homologation. Requests go
 * out through one helper, and replies are read as JSON under the "_dados" key. Inclusion must come
 * first: it stores the integration id on the title, and both print routines work only from titles
 * that have one. Printing is asynchronous: the service answers a protocol, and the PDF is then
 * polled for under that protocol. The title-by-title routines write a history row per title as
 * they go, while the batch print produces one PDF file for the whole list.
 */
#include "finance/receivables/U_PlugBoleto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_CamposBoleto.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/net/Http.h"
#include "platform/rtl/Espera.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"
#include "platform/rtl/Relogio.h"

namespace {

using Json = nlohmann::ordered_json;

// Kept as UTF-8 bytes, so it has to be turned into text with QString::fromUtf8; fromLatin1 would
// garble the accents.
const char* const kDadosNaoEncontrado = "Atenção boleto não processado! Objeto _dados não encontrado";

// One installation setting of the service; a missing one fails naming it.
QString Configuracao(const char* variavel, const char* chave) {
    // Both names matter: the first is the variable, the second the key inside the PlugBoleto
    // section, and the error below quotes both so that the installer knows where to fill it in.
    const QString valor =
        LeConfiguracaoInstalacao(variavel, QStringLiteral("PlugBoleto"), QString::fromLatin1(chave));
    // A value made only of blanks counts as missing; otherwise an empty address or credential
    // would reach the service and fail there with a less helpful answer.
    if (valor.trimmed().isEmpty())
        throw rtl::Exception(
            QStringLiteral("Configuração do PlugBoleto não informada: %1 ([PlugBoleto] %2 do corvana.ini).")
                .arg(QString::fromLatin1(variavel), QString::fromLatin1(chave)));
    return valor.trimmed();
}

// The setting is read again at each call, so an address method can throw when its environment is
// not configured. Trailing slashes are cut because the paths added by the callers begin with one:
// a base ending in "//" loses both and the joined address has a single slash.
QString BaseServico(bool producao) {
    QString base = producao ? Configuracao("CORVANA_PLUGBOLETO_URL_PRODUCAO", "UrlProducao")
                            : Configuracao("CORVANA_PLUGBOLETO_URL_HOMOLOGACAO", "UrlHomologacao");
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

// Finished PDFs are fetched from a host configured separately from the API, with its own pair of
// settings; slashes are trimmed as in BaseServico.
QString BaseDownload(bool producao) {
    QString base = producao ? Configuracao("CORVANA_PLUGBOLETO_DOWNLOAD_PRODUCAO", "DownloadProducao")
                            : Configuracao("CORVANA_PLUGBOLETO_DOWNLOAD_HOMOLOGACAO", "DownloadHomologacao");
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

// Answers null when the dataset has no such column. Queries with different column lists are passed
// to these routines, so the result has to be tested before use unless the column is mandatory for
// the caller.
data::Field* Campo(data::Dataset& dados, const char* nome) {
    return dados.FindField(QString::fromLatin1(nome));
}

// An absent column reads the same as an empty one. The inclusion loop relies on this: a query
// without ID_INTEGRACAO_PLUGBOLETO is treated as having no slip registered yet.
QString Texto(data::Dataset& dados, const char* nome) {
    data::Field* f = Campo(dados, nome);
    return f ? f->AsString() : QString();
}

// Strings come out without their JSON quotes, null becomes empty and other values keep their JSON
// text: "A1" gives A1, 15 gives 15. Ids and protocols can therefore arrive as text or number.
QString TextoJson(const Json& valor) {
    if (valor.is_string()) return QString::fromStdString(valor.get<std::string>());
    if (valor.is_null()) return {};
    return QString::fromStdString(valor.dump());
}

// Turns a parse failure into an rtl::Exception carrying the whole reply, so that an HTML or
// plain-text error page is shown to the user instead of a parser message.
Json Le(const QString& texto) {
    try {
        return Json::parse(texto.toStdString());
    } catch (const Json::exception&) {
        throw rtl::Exception(QStringLiteral("Resposta inválida do PlugBoleto: %1").arg(texto));
    }
}

// Sends one request with the client's headers. The status is not judged here: an HTTP error comes
// back as an ordinary response and each caller decides which statuses stop it.
net::HttpResponse Chama(const TClientePlugBoleto& cliente, const QByteArray& metodo, const QString& endereco,
                        const QString& corpo = {}) {
    net::HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = endereco;
    pedido.headers = cliente.cabecalhos;
    // A GET carries neither body nor content type, so `corpo` is ignored for it; its parameters
    // have to be in the address already.
    if (metodo != "GET") {
        pedido.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
        pedido.body = corpo.toUtf8();
    }
    pedido.caFile = cliente.ca;
    pedido.verifyPeer = true;
    // The token is a credential: request logs mask it.
    pedido.secretHeaders = {QByteArrayLiteral("token-sh")};
    return net::HttpClient().Execute(pedido);
}

// Adds one coloured line to the progress memo. A null memo is accepted and does nothing.
void Linha(ui::RichEdit* memo, const QString& texto, ui::TColor cor) {
    if (!memo) return;
    // The caret goes to the end before the attributes are set, because SelAttributes acts on the
    // current selection; set earlier, the colour would fall on whatever text was selected instead
    // of on the line being added.
    memo->SetSelStart(memo->GetTextLen());
    memo->SelAttributes.Color = cor;
    memo->SelAttributes.Style = ui::FontStyles(ui::fsBold);
    memo->Lines().Add(texto);
    if (memo->CanFocus()) memo->SetFocus();
}

void Aviso(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

// A PDF is ready only when the download answers one; until then the service is still rendering it.
QByteArray BaixaPdf(const TClientePlugBoleto& cliente, const QString& endereco) {
    // Ten requests at most: one after 100 ms, then up to nine more spaced by 500 ms, so about 4.6
    // seconds of waiting plus the time of the requests. The calling thread is held meanwhile.
    constexpr int kTentativas = 10;
    rtl::Espera(100);
    net::HttpResponse resposta = Chama(cliente, "GET", endereco);
    // Readiness is judged by the "%PDF" signature at the start of the body and not by the status,
    // since the service may answer normally with a progress message.
    for (int tentativa = 1; !resposta.body.startsWith("%PDF") && tentativa < kTentativas; ++tentativa) {
        rtl::Espera(500);
        resposta = Chama(cliente, "GET", endereco);
    }
    // After the last try the service's own text becomes the error, which tells the user whether
    // the slip was still being rendered or was refused.
    if (!resposta.body.startsWith("%PDF")) throw rtl::Exception(resposta.Text());
    return resposta.body;
}

// Called after each write in this unit, so what was recorded for one title does not wait for the
// rest of the list.
void CommitSemTransacao() {
    Data_Base().CommitAtOnce();
}

}  // namespace

// ---------------------------------------------------------------- addresses

QString TServicosPlugBoleto::UploadArquivoRetornoRemessa() const {
    return BaseServico(false) + "/api/v1/retornos";
}
QString TServicosPlugBoleto::ConsultaArquivoRetornoRemessa() const {
    return BaseServico(false) + "/api/v1/retornos/";
}
// Addresses built with EmProducao() follow the environment given to SetProducao, so
// DefineAmbientePlugBoleto has to run before they are asked for.
QString TServicosPlugBoleto::IncluiServicoBoleto() const {
    return BaseServico(EmProducao()) + "/api/v1/boletos/lote";
}
QString TServicosPlugBoleto::DescartaServicoBoleto() const {
    return BaseServico(EmProducao()) + "/api/v1/boletos/descarta/lote";
}
// Takes no id by itself: callers append the query string, with one id or several separated by
// commas.
QString TServicosPlugBoleto::ConsultaBoleto() const {
    return BaseServico(EmProducao()) + "/api/v1/boletos";
}
QString TServicosPlugBoleto::SolicitandoPDF() const {
    return BaseServico(EmProducao()) + "/api/v1/boletos/impressao/lote";
}
// Ends in a slash because the protocol answered by SolicitandoPDF is appended directly to it.
QString TServicosPlugBoleto::ProtocoloPDF() const {
    return BaseDownload(EmProducao()) + "/api/v1/boletos/impressao/lote/";
}
QString TServicosPlugBoleto::GeraArquivoRemessa() const {
    return BaseServico(false) + "/api/v1/remessas/lote";
}
QString TServicosPlugBoleto::GeraArquivoRemessaBaixa() const {
    return BaseServico(false) + "/api/v1/boletos/baixa/lote";
}
QString TServicosPlugBoleto::ConsultaRemessaBaixa() const {
    return BaseServico(false) + "/api/v1/boletos/baixa/lote/";
}
QString TServicosPlugBoleto::ConsultaRemessaAlteracao() const {
    return BaseServico(false) + "/api/v1/boletos/altera/lote/";
}
QString TServicosPlugBoleto::GeraArquivoRemessaAlteracao() const {
    return BaseServico(false) + "/api/v1/boletos/altera/lote";
}
QString TServicosPlugBoleto::IncluiContaCorrente() const {
    return BaseServico(false) + "/api/v1/cedentes/contas";
}
QString TServicosPlugBoleto::AlteraContaCorrente() const {
    return BaseServico(false) + "/api/v1/cedentes/contas/";
}
QString TServicosPlugBoleto::IncluiConvenioConta() const {
    return BaseServico(false) + "/api/v1/cedentes/contas/convenios";
}
QString TServicosPlugBoleto::AlteraConvenioConta() const {
    return BaseDownload(false) + "/api/v1/cedentes/contas/convenios/";
}

// ---------------------------------------------------------------- client

TClientePlugBoleto CriaClienteHttpPlugBoleto(data::Dataset& dados) {
    // The credentials are gathered once and reused for all requests of a run, so the issuer is
    // that of the row current at this moment; rows of different issuers should not be mixed in one
    // dataset.
    TClientePlugBoleto cliente;
    data::Field* cnpj = Campo(dados, "CNPJ");
    // The configured issuer is read only when the dataset has no CNPJ column at all. A query that
    // brings the column does not need the setting to exist.
    const QString cedente =
        cnpj ? cnpj->AsString() : Configuracao("CORVANA_PLUGBOLETO_CNPJ_CEDENTE", "CnpjCedentePadrao");
    cliente.cabecalhos = {
        {QByteArrayLiteral("cnpj-sh"),
         Configuracao("CORVANA_PLUGBOLETO_CNPJ_SH", "CnpjSoftwareHouse").toUtf8()},
        {QByteArrayLiteral("token-sh"),
         Configuracao("CORVANA_PLUGBOLETO_TOKEN_SH", "TokenSoftwareHouse").toUtf8()},
        {QByteArrayLiteral("cnpj-cedente"), cedente.toUtf8()},
    };
    // Read without Configuracao, so leaving the CA out does not raise the missing-setting error
    // that the two credentials above do.
    cliente.ca =
        LeConfiguracaoInstalacao("CORVANA_PLUGBOLETO_CA", QStringLiteral("PlugBoleto"), QStringLiteral("CA"));
    return cliente;
}

// Reads conta_homologada from the current row, and without that column passes "0". The choice
// holds for the whole run, so the cursor has to stand on a valid row when this is called.
void DefineAmbientePlugBoleto(data::Dataset& dados, TServicosPlugBoleto& servicos) {
    data::Field* homologada = Campo(dados, "conta_homologada");
    servicos.SetProducao(homologada ? homologada->AsString() : QStringLiteral("0"));
}

// Links the title to its slip at the service. This id is what later makes inclusion skip the title
// and printing accept it.
void GravaIntegracaoPlugBoleto(const QString& idIntegracao, qint64 titulo, const QString& tipoRemessa) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(
        QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO,\n"
                       "       TIPO_REMESSA = :TIPO_REMESSA\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    Q.ParamByName(QStringLiteral("ID_INTEGRACAO"))->SetAsString(idIntegracao);
    // An empty type is stored as NULL, not as an empty value; TipoRemessaConta returns empty when
    // the account is not found.
    Q.ParamByName(QStringLiteral("TIPO_REMESSA"))
        ->SetValue(tipoRemessa.isEmpty() ? QVariant() : QVariant(tipoRemessa));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsLargeInt(titulo);
    Q.ExecSQL();
    CommitSemTransacao();
}

// Failures end inside this function. The callers depend on that: they log from within their catch
// blocks, and an exception here would replace the one they are about to report.
void RegistraLogPlugBoleto(const tLogBoleto& log) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral(
            "BEGIN\n"
            "  VELDA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG(p_sequencial_titulo_receber => "
            ":p_sequencial_titulo_receber,\n"
            "    p_json => :p_json, p_json_retorno => :p_json_retorno, p_resultado => :p_resultado,\n"
            "    p_mensagem => :p_mensagem);\n"
            "END;"));
        Q.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))
            ->SetAsFloat(log.sequencial_ttulo_receber);
        Q.ParamByName(QStringLiteral("p_json"))->SetAsString(log.json_envio);
        Q.ParamByName(QStringLiteral("p_json_retorno"))->SetAsString(log.json_retorno);
        Q.ParamByName(QStringLiteral("p_resultado"))->SetAsString(log.resultado);
        Q.ParamByName(QStringLiteral("p_mensagem"))->SetAsString(log.mensagem);
        Q.ExecSQL();
        CommitSemTransacao();
    } catch (const std::exception&) {
        // The history is no reason to stop a slip.
    }
}

// Stores the PDF with the amount and file name used at printing time. Each call inserts a new row,
// so a title can hold several printed slips.
void GravaBoletoImpresso(const TDadosBoleto& dados, const QString& sistema, const QString& justificativa) {
    QVariant origem, texto;
    if (sistema == QLatin1String("FINANCEIRO")) origem = QStringLiteral("M");
    if (sistema == QLatin1String("GESTAO_VENDAS")) origem = QStringLiteral("A");
    // The justification is kept only when the system is one of the two above. For another system,
    // ORIGEM and JUSTIFICATIVA are both written as NULL, whatever text was passed.
    if (origem.isValid()) texto = justificativa;
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
        "NOME_ARQUIVO,\n"
        "       BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)\n"
        "VALUES (VELDA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO,\n"
        "       :BOLETO_IMPRESSO, USER, SYSDATE, :ORIGEM, :VALOR_BOLETO, :JUSTIFICATIVA)"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(dados.sequencialTitulo);
    Q.ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(dados.nomeArquivo);
    Q.ParamByName(QStringLiteral("BOLETO_IMPRESSO"))->SetValue(dados.arquivoBoleto);
    Q.ParamByName(QStringLiteral("ORIGEM"))->SetValue(origem);
    Q.ParamByName(QStringLiteral("VALOR_BOLETO"))->SetAsFloat(dados.valorBoleto);
    Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetValue(texto);
    Q.ExecSQL();
    CommitSemTransacao();
}

// True when the title has no stored slip row. COUNT(*) returns one row even for an unknown title,
// so the first field can be read without testing for an empty result.
bool BoletoSemArquivo(double titulo) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(
        QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_FIN.TITULO_RECEBER_BOLETO\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    Q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
    Q.Open();
    return Q.Fields(0)->AsInteger() == 0;
}

// An account that does not exist gives an empty text instead of an error, so the integration id
// can still be recorded.
QString TipoRemessaConta(double conta) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT TIPO_REMESSA FROM VELDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    Q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(conta);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.Fields(0)->AsString();
}

// Takes the protocol from a print reply: {"_dados":{"protocolo":"A1"}} gives A1. Here "_dados" has
// to be an object, whereas the slip query answers an array under the same key, so the two replies
// cannot share one check.
QString LeProtocoloPlugBoleto(const QString& resposta) {
    const Json j = Le(resposta);
    if (!j.is_object() || !j.contains("_dados") || !j["_dados"].is_object())
        throw rtl::Exception(QString::fromUtf8(kDadosNaoEncontrado));
    // A reply with "_dados" but no protocol gives an empty text and no error.
    return TextoJson(j["_dados"].value("protocolo", Json()));
}

// The static object is built on the first call and its destructor deletes the folder with its
// contents at program end, so files left here do not outlive the session.
QString PastaPrivadaPlugBoleto() {
    // Made once for the session, readable by its user only.
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/CORVANAPlugBoleto-XXXXXX"));
    if (!pasta.isValid())
        throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta temporária dos boletos."));
    return pasta.path();
}

// ---------------------------------------------------------------- include

void IncluiBoletosPlugBoleto(ui::Component*, data::Query& boletos, data::Query& observacoes,
                             ui::RichEdit* memo) {
    const TClientePlugBoleto cliente = CriaClienteHttpPlugBoleto(boletos);
    // The JSON for all titles is built in one pass before anything is sent, so an error while
    // building it leaves no title half processed.
    const Json lista =
        Json::parse(MontaJsonBoleto(&boletos, ListaCamposBoleto(), &observacoes).toStdString());
    // Puts the cursor back on the first row, so that it starts level with index 0 of the list.
    boletos.First();
    TServicosPlugBoleto servicos;
    DefineAmbientePlugBoleto(boletos, servicos);
    QStringList erros, sucessos;
    // Element i of the list has to belong to the i-th row, so index and cursor move together, also
    // on `continue`. A filter that skips rows in only one of the two would send one title's data
    // under another title's key.
    for (size_t i = 0; i < lista.size() && !boletos.Eof(); ++i, boletos.Next()) {
        // A title that already has an id is not sent again. This makes the routine repeatable:
        // after an interrupted run, a second one takes up only the titles still without id.
        if (!Texto(boletos, "ID_INTEGRACAO_PLUGBOLETO").trimmed().isEmpty()) continue;
        const double titulo = Campo(boletos, "SEQUENCIAL_TITULO_RECEBER")->AsFloat();
        const QString numero = Texto(boletos, "NUMERO_TITULO_BANCO");
        tLogBoleto log;
        log.sequencial_ttulo_receber = titulo;
        // The batch address expects an array, so a single slip is wrapped in brackets. One request
        // per title keeps each result and history row tied to its own title.
        log.json_envio = QStringLiteral("[") + QString::fromStdString(lista[i].dump()) + QStringLiteral("]");
        try {
            const net::HttpResponse resposta =
                Chama(cliente, "POST", servicos.IncluiServicoBoleto(), log.json_envio);
            log.json_retorno = resposta.Text();
            if (resposta.status == 200) {
                const Json j = Le(log.json_retorno);
                // at() throws on a missing key, and so do the two lines below; a reply of
                // unexpected shape goes to the Json::exception handler instead of being taken for
                // a success.
                const Json& dados = j.at("_dados");
                const Json& sucesso = dados.at("_sucesso");
                const Json& falha = dados.at("_falha");
                const QString conta = Texto(boletos, "SEQ_CONTA_CORRENTE_DEFAULT");
                // With one slip per request, the outcome is read from element 0: a non-empty
                // "_sucesso" means included, otherwise the reason is expected in "_falha".
                if (!sucesso.empty()) {
                    const QString id = TextoJson(sucesso.at(0).at("idintegracao"));
                    const QString linha = QStringLiteral("Boleto com título nosso número ") + numero +
                                          QStringLiteral(" foi incluído.");
                    sucessos << linha;
                    // The id is saved at once, before the next title is sent, so a later failure
                    // does not lose the link to a slip the service already holds.
                    GravaIntegracaoPlugBoleto(id, qRound64(titulo), TipoRemessaConta(conta.toDouble()));
                    log.resultado = QStringLiteral("Sucesso");
                    log.mensagem = linha;
                } else {
                    const Json& primeira = falha.at(0);
                    // A refused slip may still have received an id. It stays empty unless "_dados"
                    // is an object that holds one.
                    QString id;
                    if (primeira.contains("_dados") && primeira["_dados"].is_object() &&
                        primeira["_dados"].contains("idintegracao"))
                        id = TextoJson(primeira["_dados"]["idintegracao"]);
                    QString erro;
                    // An id without "_erro" leaves the error text empty. In the other cases
                    // "_erro" with "erros" is required, and its absence ends the run through the
                    // handler below.
                    if (!id.isEmpty() && !primeira.contains("_erro")) {
                        erro.clear();
                    } else {
                        erro = QString::fromStdString(primeira.at("_erro").at("erros").dump());
                        // Drops the braces of the JSON dump to make it readable:
                        // {"campo":"inválido"} is shown as "campo":"inválido".
                        erro.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
                    }
                    if (!id.isEmpty()) {
                        // The slip exists at the service, in failure.
                        GravaIntegracaoPlugBoleto(id, qRound64(titulo), TipoRemessaConta(conta.toDouble()));
                    } else {
                        // Only failures without an id go to the error list; one that has an id
                        // keeps its text in the history row.
                        erros << QStringLiteral("Ocorreu um erro:") + erro;
                    }
                    log.resultado = QStringLiteral("Erro");
                    log.mensagem = erro;
                }
            } else if (resposta.status >= 400) {
                log.resultado = QStringLiteral("Erro");
                log.mensagem = log.json_retorno;
                // Statuses 400 and 403 get an explanation for the user; other error statuses are
                // only written to the history. In both cases the loop goes on to the next title.
                if (resposta.status == 400) {
                    // With a memo the messages are gathered and shown together at the end; without
                    // one the user is told at once in a dialog, and `erros` stays untouched.
                    if (memo) {
                        erros << QStringLiteral("Boleto com o título nosso número ") + numero +
                                     QStringLiteral(" não foi incluído. ")
                              << QStringLiteral(
                                     "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou "
                                     "Cedente "
                                     "Convenio Número. Campos Obrigatórios. ");
                    } else {
                        Aviso(QStringLiteral(" Boleto ") + numero +
                              QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, ") +
                              QStringLiteral(
                                  "Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios."));
                    }
                } else if (resposta.status == 403) {
                    if (memo) {
                        erros << QStringLiteral("Boleto com título nosso número ") + numero +
                                     QStringLiteral(" não foi incluído. ")
                              << QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                    } else {
                        Aviso(QStringLiteral(" Boleto ") + numero +
                              QStringLiteral(
                                  " não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
                    }
                }
            }
        } catch (const Json::exception& e) {
            // Json::exception derives from std::exception, so this handler has to stand before the
            // general one. It logs the title and then ends the run with an rtl::Exception, leaving
            // the remaining titles unsent.
            log.resultado = QStringLiteral("Erro");
            log.mensagem = QStringLiteral("Resposta do PlugBoleto sem os dados esperados: %1")
                               .arg(QString::fromUtf8(e.what()));
            RegistraLogPlugBoleto(log);
            throw rtl::Exception(log.mensagem);
        } catch (const std::exception& e) {
            // Connection failures, unreadable replies and database errors arrive here. The bare
            // `throw` keeps the original exception type for the caller.
            log.resultado = QStringLiteral("Erro");
            log.mensagem = QString::fromUtf8(e.what());
            RegistraLogPlugBoleto(log);
            throw;
        }
        RegistraLogPlugBoleto(log);
    }
    // Errors are listed before successes, not in title order. Without a memo the errors are raised
    // as one exception, but only after all titles were tried, so those included keep their ids.
    if (memo) {
        for (const QString& l : erros) Linha(memo, l, ui::clRed);
        for (const QString& l : sucessos) Linha(memo, l, ui::clGreen);
    } else if (!erros.isEmpty()) {
        throw rtl::Exception(erros.join(QLatin1Char('\r')));
    }
}

// ---------------------------------------------------------------- print

void ImprimeBoletosPlugBoleto(ui::Component*, data::Query& titulos, const QString& sistema,
                              const QString& justificativa, const QString& origem) {
    // Prints title by title: query the slip, ask for the PDF, wait for it and, depending on
    // `origem`, store it. The first title that fails ends the run; slips stored before it remain.
    const TClientePlugBoleto cliente = CriaClienteHttpPlugBoleto(titulos);
    titulos.First();
    TServicosPlugBoleto servicos;
    DefineAmbientePlugBoleto(titulos, servicos);
    for (; !titulos.Eof(); titulos.Next()) {
        data::Field* campoId = Campo(titulos, "ID_INTEGRACAO_PLUGBOLETO");
        // A title never registered at the service has nothing to print; it is passed over with no
        // history row.
        if (!campoId || campoId->IsNull()) continue;
        const QString id = campoId->AsString();
        const double titulo = Campo(titulos, "SEQUENCIAL_TITULO_RECEBER")->AsFloat();
        tLogBoleto log;
        log.sequencial_ttulo_receber = titulo;
        try {
            // A GET has no body, so the history keeps the address as what was sent.
            log.json_envio = servicos.ConsultaBoleto() + QStringLiteral("?IdIntegracao=") + id;
            const net::HttpResponse consulta = Chama(cliente, "GET", log.json_envio);
            log.json_retorno = consulta.Text();
            if (!consulta.Ok()) throw rtl::Exception(log.json_retorno);
            const Json achados = Le(log.json_retorno);
            if (!achados.is_object() || !achados.contains("_dados") || !achados["_dados"].is_array())
                throw rtl::Exception(QString::fromUtf8(kDadosNaoEncontrado));
            if (!achados["_dados"].empty()) {
                const QString situacao = TextoJson(achados["_dados"][0].value("situacao", Json()));
                Q_UNUSED(situacao);
                const QString corpo = MontaJsonImpressao(&titulos, ListaCamposTipoImpressao(), {id});
                const net::HttpResponse pedido = Chama(cliente, "POST", servicos.SolicitandoPDF(), corpo);
                log.json_retorno = pedido.Text();
                // Searched in the raw text and before the status test, so a failed slip is also
                // discarded when the service reports it with an error status.
                if (log.json_retorno.contains(QLatin1String("FALHA"))) {
                    const net::HttpResponse falha = Chama(
                        cliente, "GET", servicos.ConsultaBoleto() + QStringLiteral("?idIntegracao=") + id);
                    QString motivo;
                    // The reason only enriches the message. If the reply cannot be read, `motivo`
                    // stays empty and the text without it is used.
                    try {
                        const Json j = Json::parse(falha.Text().toStdString());
                        motivo = TextoJson(j.at("_dados").at(0).value("motivo", Json()));
                    } catch (const Json::exception&) {
                    }
                    // Discarded before the warning and the exception, because the exception ends
                    // the run and nothing after it would reach the service for this slip.
                    DescartaBoletoPlugBoleto(titulos, id);
                    Aviso(QStringLiteral(
                        "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
                    throw rtl::Exception(
                        motivo.isEmpty()
                            ? QStringLiteral("Boleto %1 em situação de Falha.").arg(id)
                            : QStringLiteral("Boleto %1 em situação de Falha: %2").arg(id, motivo));
                }
                // Has to follow the FALHA test: placed before it, a failure answered with an error
                // status would leave here without the discard.
                if (!pedido.Ok()) throw rtl::Exception(log.json_retorno);
                const QString protocolo = LeProtocoloPlugBoleto(log.json_retorno);
                if (log.json_retorno.contains(QLatin1String("PROCESSANDO")))
                    log.mensagem = QStringLiteral("Impressão em processamento");
                // Waits for the rendering and throws if no PDF arrives, so nothing below runs with
                // an incomplete document.
                const QByteArray pdf = BaixaPdf(cliente, servicos.ProtocoloPDF() + protocolo);
                // From "E-DOC" only the first slip of a title is stored; from "TITULOS_RECEBER"
                // every printing is. With another origin the PDF is fetched and not stored. The &&
                // order also spares the count query outside "E-DOC".
                const bool guarda = (origem == QLatin1String("E-DOC") && BoletoSemArquivo(titulo)) ||
                                    origem == QLatin1String("TITULOS_RECEBER");
                if (guarda) {
                    TDadosBoleto dados;
                    dados.sequencialTitulo = titulo;
                    dados.valorBoleto = Campo(titulos, "VALOR") ? Campo(titulos, "VALOR")->AsFloat() : 0;
                    // The day comes from RelogioLocal when one is installed, otherwise from the
                    // system clock. Id 77 gives pb_, the day as dd-MM-yyyy, then _77.pdf; two
                    // printings of one slip on the same day share the name.
                    dados.nomeArquivo =
                        QStringLiteral("pb_%1_%2.pdf")
                            .arg((RelogioLocal ? RelogioLocal() : rtl::AgoraLocal())
                                     .date()
                                     .toString(QStringLiteral("dd-MM-yyyy")),
                                 id);
                    dados.arquivoBoleto = pdf;
                    // A failure to store is shown and does not stop the run: the slip itself was
                    // already produced by the service.
                    try {
                        GravaBoletoImpresso(dados, sistema, justificativa);
                    } catch (const std::exception& e) {
                        ui::ShowMessage(QString::fromUtf8(e.what()));
                    }
                }
            }
            log.resultado = QStringLiteral("Sucesso");
        } catch (const rtl::EAbort&) {
            // An abort is passed on unchanged and unlogged. Caught by the next handler, it would
            // turn into an ordinary error with a message.
            throw;
        } catch (const std::exception& e) {
            // Records the failure before leaving, since the history call after the block is not
            // reached once this throws.
            log.resultado = QStringLiteral("Erro");
            log.mensagem = QString::fromUtf8(e.what());
            RegistraLogPlugBoleto(log);
            throw rtl::Exception(log.mensagem);
        }
        RegistraLogPlugBoleto(log);
    }
}

void ImprimeLotePlugBoleto(data::Query& titulos, const QString& acao, ui::RichEdit* memo,
                           const QString& pasta) {
    // A folder given by the caller is joined as it is, so it has to end with a separator; only the
    // private folder gets one here. The file name is fixed, so each batch replaces the previous
    // one in that folder.
    const QString arquivo = (pasta.isEmpty() ? PastaPrivadaPlugBoleto() + QLatin1Char('/') : pasta) +
                            QStringLiteral("CORVANAPlugBoleto.pdf");
    // Reopening rereads the rows, so ids written to the titles after the query was first opened
    // are seen.
    titulos.Close();
    titulos.Open();
    TServicosPlugBoleto servicos;
    DefineAmbientePlugBoleto(titulos, servicos);
    const TClientePlugBoleto cliente = CriaClienteHttpPlugBoleto(titulos);
    // Titles without an id are left out of the batch; only registered slips can be queried.
    QStringList ids;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        data::Field* f = Campo(titulos, "ID_INTEGRACAO_PLUGBOLETO");
        if (f && !f->IsNull()) ids << f->AsString();
    }
    // The loop left the cursor past the last row, and the print request below is built from this
    // dataset.
    titulos.First();
    // A refused request is told once and ends the batch; other error statuses end it quietly.
    auto confere = [](const net::HttpResponse& r) {
        if (r.Ok()) return true;
        // rtl::Abort leaves by exception, so a 403 does not reach the `return false`; a 500 does,
        // and the caller then returns with no file written.
        if (r.status == 400 || r.status == 401 || r.status == 403 || r.status == 404) {
            Aviso(QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "));
            rtl::Abort();
        }
        return false;
    };
    // All ids go in one query, separated by commas: A1, A2 and A3 become "A1,A2,A3".
    const net::HttpResponse consulta =
        Chama(cliente, "GET",
              servicos.ConsultaBoleto() + QStringLiteral("?IdIntegracao=") + ids.join(QLatin1Char(',')));
    if (!confere(consulta)) return;
    const Json achados = Le(consulta.Text());
    if (!achados.is_object() || !achados.contains("_dados") || !achados["_dados"].is_array())
        throw rtl::Exception(QString::fromUtf8(kDadosNaoEncontrado));
    if (memo && achados["_dados"].empty())
        Linha(memo, QStringLiteral("Não foi possível solicitar os Boletos"), ui::clRed);
    // The print list comes from the service's answer and not from `ids`, so a slip the service did
    // not return is not requested.
    QStringList imprimir;
    for (const Json& b : achados["_dados"]) imprimir << TextoJson(b.value("idintegracao", Json()));
    const net::HttpResponse pedido =
        Chama(cliente, "POST", servicos.SolicitandoPDF(),
              MontaJsonImpressao(&titulos, ListaCamposTipoImpressao(), imprimir));
    if (!confere(pedido)) return;
    // Downloaded before the old file is removed, so a failed rendering leaves the previous PDF in
    // place.
    const QByteArray pdf = BaixaPdf(cliente, servicos.ProtocoloPDF() + LeProtocoloPlugBoleto(pedido.Text()));
    QFile::remove(arquivo);
    QFile f(arquivo);
    // A short write also counts as failure, as on a full disk; otherwise a truncated PDF would go
    // on to be printed or opened.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
    // Closed before the next step, so the buffered bytes are on disk when another program reads
    // the file.
    f.close();
    // With any other action the file is just left in the folder for the caller to use.
    if (acao == QLatin1String("Print"))
        ImprimeArquivo(arquivo);
    else if (acao == QLatin1String("Open"))
        AbreArquivo(arquivo);
}

// Issuer and environment come from the dataset's current row, so it has to stand on the title that
// owns the slip. The print loop calls it without moving the cursor.
void DescartaBoletoPlugBoleto(data::Dataset& dados, const QString& idIntegracao) {
    const TClientePlugBoleto cliente = CriaClienteHttpPlugBoleto(dados);
    TServicosPlugBoleto servicos;
    DefineAmbientePlugBoleto(dados, servicos);
    // The address takes a list, so the single id is sent as a one-element array: A1 goes out as
    // ["A1"].
    const QString corpo = QString::fromStdString(Json::array({idIntegracao.toStdString()}).dump());
    const net::HttpResponse resposta = Chama(cliente, "POST", servicos.DescartaServicoBoleto(), corpo);
    // Called for its exception only: a reply that is not JSON raises an error, and the parsed
    // value is dropped.
    Le(resposta.Text());
}
