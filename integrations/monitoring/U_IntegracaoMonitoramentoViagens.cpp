/*
 * Drives one loading list's trip through an external monitoring service, chosen by the company's
 * layout letter (P, T, X or A), and shows progress in a memo. FormShow reads the letter and the
 * API id and then loads the list. A button click goes through IniciaAcao to one of the three
 * dispatchers, which generally validate, log in and then run the layout's steps. Those steps share
 * restClient, restRequest and restResponse, plus the v... fields that describe the current outcome
 * for the log. Exceptions end in the click handlers, which show the text and pass it to
 * GravaLogIntegracao. That method writes on a connection of its own, while the form's other
 * statements run on Data_Base.
 */
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"

#include <QUrl>
#include <nlohmann/json.hpp>

#include "core/U_Biblioteca.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "integrations/console/U_ConexaoPropria.h"
#include "integrations/console/U_IntegracaoConsole.h"
#include "platform/data/Database.h"
#include "platform/net/Http.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

using json = nlohmann::ordered_json;

// The cast picks out the platform's own exceptions, whose text is already a QString. Other
// exceptions offer just bytes in what(), read here as UTF-8 so that accented messages survive.
QString TextoExcecao(const std::exception& e) {
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

QString Texto(data::Query& q, const char* campo) {
    return q.FieldByName(QLatin1String(campo))->AsString();
}

// The log word of an operation code.
QString PalavraOperacaoCodigo(int operacao) {
    switch (operacao) {
        case 0: return QStringLiteral("INCLUSÃO");
        case 1: return QStringLiteral("ALTERAÇÃO");
        case 2: return QStringLiteral("CONSULTA");
        case 3: return QStringLiteral("EXCLUSÃO");
        // Codes outside 0 to 3, negative ones included, end up here too.
        default: return QStringLiteral("PATCH");
    }
}

// Turns an HTTP status into the text of the log's SITUACAO column. 999 is not an HTTP status: the
// form sets it for failures of its own, such as a resource that is not configured. For example,
// 201 gives the concluded text, 404 the client one and 503 the server one, while a status outside
// the ranges, such as 450, gets the last text.
QString SituacaoPorStatus(int status) {
    if (status >= 200 && status <= 299) return QStringLiteral("Integração Concluida");
    if (status >= 300 && status <= 414) return QStringLiteral("Integração Pendente (Cliente)");
    if (status >= 500 && status <= 511) return QStringLiteral("Integração Pendente (Servidor)");
    if (status == 999) return QStringLiteral("Integração Pendente (Falha)");
    return QStringLiteral("ERRO DESCONHECIDO");
}

// A login reply as logged: the token members left out.
QString SemToken(const QString& resposta) {
    // The third argument turns off parse exceptions, so a reply that is plain text, such as a
    // network error message, comes back unchanged and can still be logged. The removal works on
    // the top level of the object.
    json j = json::parse(resposta.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return resposta;
    for (const char* chave : {"token", "access_token", "refresh_token"}) j.erase(chave);
    return QString::fromStdString(j.dump());
}

}  // namespace

// Percent-encodes a value for use inside a form body or query string: "a b&c" becomes "a%20b%26c",
// so its ampersand can't be taken for a field separator. The encoded bytes are pure ASCII, which
// is why reading them as Latin-1 loses nothing.
QString ComponenteUrl(const QString& valor) {
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// The database keeps wall-clock date and time without a zone.
static QDateTime Parede(const QDateTime& momento) {
    return QDateTime(momento.date(), momento.time());
}

// One handler shared by the whole process, built on first call. The reference lets other code
// assign a function that receives progress lines in place of the form's memo; exibirLog asks it
// first.
TLogGerenciador& LogGerenciadorEDoc() {
    static TLogGerenciador log;
    return log;
}

// Builds the form in code: queries bound to Data_Base, then the controls, then the SQL texts. The
// queries set up in this body are opened later, by FormShow and by the actions, once their
// parameters have values.
TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_IntegracaoMonitoramentoViagens")),
      Q_Parametros(&Data_Base(), QStringLiteral("Q_Parametros")),
      Q_ParametrosIntegracao(&Data_Base(), QStringLiteral("Q_ParametrosIntegracao")),
      Q_ValidaToken(&Data_Base(), QStringLiteral("Q_ValidaToken")),
      Q_Romaneio(&Data_Base(), QStringLiteral("Q_Romaneio")),
      DS_Romaneio(&Q_Romaneio, QStringLiteral("DS_Romaneio")),
      Q_ValidaStatusRomaneio(&Data_Base(), QStringLiteral("Q_ValidaStatusRomaneio")),
      Q_ValidaRotaIdRomaneio(&Data_Base(), QStringLiteral("Q_ValidaRotaIdRomaneio")),
      Q_ValidaRotaMonitoramentoPOI(&Data_Base(), QStringLiteral("Q_ValidaRotaMonitoramentoPOI")),
      Q_BuscaAjudanteRomaneio(&Data_Base(), QStringLiteral("Q_BuscaAjudanteRomaneio")),
      Q_InserirViagemTrafegus(&Data_Base(), QStringLiteral("Q_InserirViagemTrafegus")),
      DS_InserirViagemTrafegus(&Q_InserirViagemTrafegus, QStringLiteral("DS_InserirViagemTrafegus")),
      Q_OrigemEmpresaTrafegus(&Data_Base(), QStringLiteral("Q_OrigemEmpresaTrafegus")),
      Q_LocalEntregaTrafegus(&Data_Base(), QStringLiteral("Q_LocalEntregaTrafegus")),
      Q_ConhecimentosTrafegus(&Data_Base(), QStringLiteral("Q_ConhecimentosTrafegus")),
      Q_VeiculoTrafegus(&Data_Base(), QStringLiteral("Q_VeiculoTrafegus")),
      Q_MotoristaTrafegus(&Data_Base(), QStringLiteral("Q_MotoristaTrafegus")),
      Q_NFeConhecimentosTrafegus(&Data_Base(), QStringLiteral("Q_NFeConhecimentosTrafegus")),
      Q_ClienteUltimaEntregaTrafegus(&Data_Base(), QStringLiteral("Q_ClienteUltimaEntregaTrafegus")),
      Q_ConhecimentoUltimaEntregaTrafegus(&Data_Base(), QStringLiteral("Q_ConhecimentoUltimaEntregaTrafegus")),
      Q_ViagemFaturada(&Data_Base(), QStringLiteral("Q_ViagemFaturada")),
      Q_Entregas(&Data_Base(), QStringLiteral("Q_Entregas")),
      Q_NotasFiscais(&Data_Base(), QStringLiteral("Q_NotasFiscais")),
      Q_ItensNotasFiscais(&Data_Base(), QStringLiteral("Q_ItensNotasFiscais")),
      Q_TipoVeiculo(&Data_Base(), QStringLiteral("Q_TipoVeiculo")),
      Q_Veiculo(&Data_Base(), QStringLiteral("Q_Veiculo")),
      Q_Pedido(&Data_Base(), QStringLiteral("Q_Pedido")),
      Q_ValidaClienteRavex(&Data_Base(), QStringLiteral("Q_ValidaClienteRavex")),
      Q_ItemPedido(&Data_Base(), QStringLiteral("Q_ItemPedido")),
      Q_Peso(&Data_Base(), QStringLiteral("Q_Peso")),
      Q_PedidoIntegracao(&Data_Base(), QStringLiteral("Q_PedidoIntegracao")),
      Q_RomaneioApisul(&Data_Base(), QStringLiteral("Q_RomaneioApisul")),
      Q_VeiculoApisul(&Data_Base(), QStringLiteral("Q_VeiculoApisul")),
      Q_MotoristaApisul(&Data_Base(), QStringLiteral("Q_MotoristaApisul")),
      Q_LocalEntregaApisul(&Data_Base(), QStringLiteral("Q_LocalEntregaApisul")) {
    SetCaption(QStringLiteral("Integração Monioramento de Viagem"));
    SetClientWidth(809);
    SetClientHeight(468);
    SetPosition(ui::poDesktopCenter);
    SetColor(ui::clWhite);

    ui::Font tahoma = Font();
    tahoma.Name = QStringLiteral("Tahoma");
    tahoma.Size = 8;
    SetFont(tahoma);
    // A copy of the form's font, so making it bold and navy leaves the one already given to the
    // form as it was. The data texts use it to stand out from their labels.
    ui::Font negrito = tahoma;
    negrito.Style = ui::FontStyles(ui::fsBold);
    negrito.Color = ui::clNavy;

    pnlRomaneio = new ui::Panel(this, QStringLiteral("pnlRomaneio"), this);
    pnlRomaneio->SetAlign(ui::alTop);
    pnlRomaneio->SetHeight(64);
    pnlRomaneio->SetCaption(QString());
    auto rotulo = [&](const QString& nome, const QString& texto, int left, int top, int width) {
        auto* l = new ui::Label(this, nome, pnlRomaneio);
        l->SetCaption(texto);
        l->SetBounds(left, top, width, 16);
        return l;
    };
    // Makes a text bound to a column of Q_Romaneio through DS_Romaneio. It follows that query's
    // current row, so the campo given here must match a column name in the query's SQL below.
    auto dado = [&](const QString& nome, const QString& campo, int left, int top, int width) {
        auto* d = new ui::DBText(this, nome, pnlRomaneio);
        d->SetBounds(left, top, width, 16);
        d->SetFont(negrito);
        d->Bind(&DS_Romaneio, campo);
        return d;
    };
    lblRomaneio = rotulo(QStringLiteral("lblRomaneio"), QStringLiteral("Romaneio:"), 12, 8, 90);
    dbRomaneio = dado(QStringLiteral("dbRomaneio"), QStringLiteral("SEQUENCIAL_ROMANEIO"), 108, 8, 120);
    lblPlaca = rotulo(QStringLiteral("lblPlaca"), QStringLiteral("Placa:"), 260, 8, 60);
    dbPlaca = dado(QStringLiteral("dbPlaca"), QStringLiteral("PLACA_VEICULO"), 324, 8, 120);
    lblTransportador = rotulo(QStringLiteral("lblTransportador"), QStringLiteral("Transportador:"), 12, 36, 90);
    dbCodTransportador = dado(QStringLiteral("dbCodTransportador"), QStringLiteral("ID_ENTIDADE_MOTORISTA"), 108, 36, 80);
    dbTransportador = dado(QStringLiteral("dbTransportador"), QStringLiteral("NOME"), 196, 36, 600);

    pnlOperacoes = new ui::Panel(this, QStringLiteral("pnlOperacoes"), this);
    pnlOperacoes->SetAlign(ui::alBottom);
    pnlOperacoes->SetHeight(48);
    pnlOperacoes->SetCaption(QString());
    lblOperacoes = new ui::Label(this, QStringLiteral("lblOperacoes"), pnlOperacoes);
    lblOperacoes->SetCaption(QStringLiteral("Operações"));
    lblOperacoes->SetBounds(8, 2, 80, 14);
    // Buttons made with visivel false are still live: the dispatchers fire the layout A ones
    // through Click(). Those three sit at the same positions as the first three hidden ones (236,
    // 328 and 420), so the two groups are not meant to be shown together.
    auto botao = [&](const QString& nome, const QString& texto, int left, int width, bool visivel) {
        auto* b = new ui::Button(this, nome, pnlOperacoes);
        b->SetCaption(texto);
        b->SetBounds(left, 18, width, 25);
        b->SetVisible(visivel);
        return b;
    };
    btn_Envia = botao(QStringLiteral("btn_Envia"), QStringLiteral("Envia"), 6, 75, true);
    btnCorrige = botao(QStringLiteral("btnCorrige"), QStringLiteral("Resolve"), 81, 75, true);
    btnCancela = botao(QStringLiteral("btnCancela"), QStringLiteral("Cancela"), 156, 75, true);
    btnEnviaCarga = botao(QStringLiteral("btnEnviaCarga"), QStringLiteral("Envia Carga"), 236, 90, false);
    btnEnviaPedidos = botao(QStringLiteral("btnEnviaPedidos"), QStringLiteral("Envia Pedidos"), 328, 90, false);
    btnProcessaRetorno = botao(QStringLiteral("btnProcessaRetorno"), QStringLiteral("Processa Retorno"), 420, 100, false);
    btnCancelaRota = botao(QStringLiteral("btnCancelaRota"), QStringLiteral("Cancelar Rotas"), 522, 90, false);
    btnApisulEnvia = botao(QStringLiteral("btnApisulEnvia"), QStringLiteral("Envia Apisul"), 236, 90, false);
    btnApisulCancela = botao(QStringLiteral("btnApisulCancela"), QStringLiteral("Cancela Apisul"), 328, 90, false);
    btnApisulBusca = botao(QStringLiteral("btnApisulBusca"), QStringLiteral("Busca Apisul"), 420, 100, false);
    btn_Envia->OnClick = [this](ui::Component& s) { btn_EnviaClick(s); };
    btnCorrige->OnClick = [this](ui::Component& s) { btnCorrigeClick(s); };
    btnCancela->OnClick = [this](ui::Component& s) { btnCancelaClick(s); };
    btnEnviaCarga->OnClick = [this](ui::Component& s) { btnEnviaCargaClick(s); };
    btnEnviaPedidos->OnClick = [this](ui::Component& s) { btnEnviaPedidosClick(s); };
    btnProcessaRetorno->OnClick = [this](ui::Component& s) { btnProcessaRetornoClick(s); };
    btnCancelaRota->OnClick = [this](ui::Component& s) { btnCancelaRotaClick(s); };
    btnApisulEnvia->OnClick = [this](ui::Component& s) { btnApisulEnviaClick(s); };
    btnApisulCancela->OnClick = [this](ui::Component& s) { btnApisulCancelaClick(s); };
    btnApisulBusca->OnClick = [this](ui::Component& s) { btnApisulBuscaClick(s); };

    gbProgresso = new ui::GroupBox(this, QStringLiteral("gbProgresso"), this);
    gbProgresso->SetAlign(ui::alClient);
    gbProgresso->SetCaption(QStringLiteral(" Progresso "));
    memoRetorno = new ui::RichEdit(this, QStringLiteral("memoRetorno"), gbProgresso);
    memoRetorno->SetAlign(ui::alClient);
    memoRetorno->SetScrollBars(ui::ssVertical);
    memoRetorno->SetReadOnly(true);
    mmRequest = new ui::Memo(this, QStringLiteral("mmRequest"), gbProgresso);
    mmRequest->SetVisible(false);

    // One row per company. FormShow picks the layout letter and the matching API id from it, and
    // ValidaParametrizacao later tests the same open row for nulls.
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO, ID_API_RAVEX,\n"
        "       ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX, ID_API_APISUL\n"
        "  FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Shared tail of the two queries below, so both find a resource by the same rule: its name
    // without regard to case, within one API. The same resource name may therefore exist under
    // several APIs.
    const QString juncaoRecurso = QStringLiteral(
        "  FROM VELDA_MAT.INTEGRACAO_RECURSO R\n"
        "  JOIN VELDA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
        " WHERE UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO)\n"
        "   AND A.ID_INTEGRACAO_API = :ID_INTEGRACAO_API");
    // RECURSO is the full request address: the API's URL followed directly by the resource's
    // STORED_PROCEDURE text. No separator is added, so a needed slash has to be part of one of the
    // two columns.
    Q_ParametrosIntegracao.SQL().SetText(
        QStringLiteral("SELECT A.ID_INTEGRACAO_API, A.NOME INTEGRACAO, TRIM(A.DOMINIO) OPERADOR, TRIM(A.USUARIO) USUARIO,\n"
                       "       TRIM(A.SENHA) SENHA, TRIM(A.TOKEN) TOKEN, UPPER(R.NOME_RECURSO) NOME_RECURSO,\n"
                       "       A.URL || R.STORED_PROCEDURE RECURSO, R.ID_INTEGRACAO_RECURSO,\n"
                       "       R.PONTEIRO_INTEGRACAO DATAINICIAL\n") +
        juncaoRecurso);
    // The token's validity is its own column: written with the token, read back here.
    Q_ValidaToken.SQL().SetText(
        QStringLiteral("SELECT A.NOME INTEGRACAO, UPPER(R.NOME_RECURSO) NOME_RECURSO, TRIM(A.TOKEN) TOKEN,\n"
                       "       R.PONTEIRO_INTEGRACAO PONTEIRO, A.VALIDADE_TOKEN, R.FREQUENCIA\n") +
        juncaoRecurso);
    // The left joins keep the loading list's row even without a driver, vehicle or order. With
    // orders, the list repeats once per order, in order sequence. Order number 123 comes out as
    // 000000000000123, padded to 15 characters. ROTA_MONITORAMENTO_PENDENTE is 1 for a row whose
    // order exists but has no route id, and 0 for a list without orders.
    Q_Romaneio.SQL().SetText(QStringLiteral(
        "SELECT NVL(R.ID_VIAGEM_TRAFEGUS, 0) ID_VIAGEM_TRAFEGUS, NVL(P.ROTA_MONITORAMENTO_ID, 0) ROTA_MONITORAMENTO_ID,\n"
        "       LPAD(P.NUMERO_PEDIDO, 15, '0') SEQUENCIAL_PEDIDO, NVL(R.STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO,\n"
        "       R.SEQUENCIAL_ROMANEIO,\n"
        "       CASE WHEN P.SEQUENCIAL_PEDIDO IS NOT NULL AND P.ROTA_MONITORAMENTO_ID IS NULL THEN 1 ELSE 0 END\n"
        "         ROTA_MONITORAMENTO_PENDENTE,\n"
        "       R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, REPLACE(R.PLACA_VEICULO, ' ', '') PLACA_VEICULO,\n"
        "       DECODE(E.TIPO_RODADO, '00', '1', '03', '2', '01', '3', '04', '5', '05', '6', '02', '7', NULL) TIPO_RODADO,\n"
        "       EM.CPF_CNPJ CPF_CNPJ_MOTORISTA, F.NOME, F.ID_ENTIDADE ID_ENTIDADE_MOTORISTA, F.ID_MOTORISTA_TRAFEGUS,\n"
        "       R.POLYLINE_ROTEIRIZADOR\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  LEFT JOIN VELDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        "  LEFT JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    // ID_INTEGRACAO_APISUL holds two parts joined by a slash and is split at the first one:
    // "123/45" gives NUMEROSMP 123 and ANOSMP 45. Without a slash INSTR is 0, so the first part is
    // null and the second is the whole text.
    Q_ValidaStatusRomaneio.SQL().SetText(QStringLiteral(
        "SELECT NVL(STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO,\n"
        "       SUBSTR(ID_INTEGRACAO_APISUL, 1, INSTR(ID_INTEGRACAO_APISUL, '/') - 1) NUMEROSMP,\n"
        "       SUBSTR(ID_INTEGRACAO_APISUL, INSTR(ID_INTEGRACAO_APISUL, '/') + 1) ANOSMP\n"
        "  FROM VELDA_VEN.ROMANEIO\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // Returns the orders that still lack a route id, so an empty result is the good case. The
    // ordering makes the first row, the one named in the error message, predictable.
    Q_ValidaRotaIdRomaneio.SQL().SetText(QStringLiteral(
        "SELECT ROTA_MONITORAMENTO_ID, SEQUENCIAL_PEDIDO\n"
        "  FROM VELDA_VEN.PEDIDO\n"
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND ROTA_MONITORAMENTO_ID IS NULL\n"
        " ORDER BY SEQUENCIAL_PEDIDO"));
    Q_ValidaRotaMonitoramentoPOI.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT ROTA_MONITORAMENTO_POI, ROTA_MONITORAMENTO_ID\n"
        "  FROM VELDA_VEN.PEDIDO\n"
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND ROTA_MONITORAMENTO_POI IS NOT NULL\n"
        " ORDER BY ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI"));
    MontaConsultasTrafegus();
    MontaConsultasRavex();
    MontaConsultasVeiculoRavex();
    MontaConsultasApisul();
    MontaConsultasRoteirizador();
    // Comes last, when the controls, handlers and SQL texts set above are in place for whatever it
    // triggers.
    Create();
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() = default;

// Creates the log connection on first use and keeps it for later calls, so a form that logs
// nothing opens none. Being separate from Data_Base, it can commit log rows without touching the
// business transaction.
data::Database& TF_IntegracaoMonitoramentoViagens::ConexaoLog() {
    if (!conexaoLog_) conexaoLog_ = CriaConexaoPropria(QStringLiteral("IntegracaoMonitoramento"));
    return *conexaoLog_;
}

// Goes through qint64 because formatting the double directly would switch to exponent form:
// 1234567 would read 1.23457e+06 instead of 1234567. A null variant gives "0", and a fraction
// would be cut off.
QString TF_IntegracaoMonitoramentoViagens::Numero() const {
    return QString::number(qint64(vSequencialRomaneio.toDouble()));
}

// ---------------------------------------------------------------- show

void TF_IntegracaoMonitoramentoViagens::FormShow(ui::Component& sender) {
    // vCodigoEmpresa and vSequencialRomaneio must hold their values before the form is shown,
    // since the parameters and the loading list are both read from them here.
    TF_Single_Form5::FormShow(sender);
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
    Q_Parametros.Open();
    // The trimmed letter steers the rest of the form: API id, login kind, checks and steps. A
    // letter outside the four below leaves vIdApi and the caption as they were.
    layout_ = Texto(Q_Parametros, "LAYOUT_INTEGRACAO").trimmed();
    const QString base = QStringLiteral("Integração Monioramento de Viagem");
    auto id = [this](const char* campo) { return Q_Parametros.FieldByName(QLatin1String(campo))->AsInteger(); };
    if (layout_ == QLatin1String("P")) {
        vIdApi = id("ID_API_CARGA_PATHFIND");
        SetCaption(base + QStringLiteral(" - PathFind"));
    } else if (layout_ == QLatin1String("T")) {
        vIdApi = id("ID_API_CARGA_TRAFEGUS");
        SetCaption(base + QStringLiteral(" - Trafegus"));
    } else if (layout_ == QLatin1String("X")) {
        vIdApi = id("ID_API_RAVEX");
        SetCaption(base + QStringLiteral(" - Ravex"));
    } else if (layout_ == QLatin1String("A")) {
        vIdApi = id("ID_API_APISUL");
        SetCaption(base + QStringLiteral(" - ApisulLog"));
    }
    // Has to follow the assignment of layout_, which decides the driver column shown and which
    // extra queries are opened.
    CarregaDadosRomaneio(vSequencialRomaneio, vCodigoEmpresa);
}

void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio(const QVariant& SequencialRomaneio,
                                                             const QVariant& CodigoEmpresa) {
    // The query is closed before its parameters change, so the reopened result belongs to the new
    // company and list and not to an earlier one.
    auto abre = [&](data::Query& q) {
        q.Close();
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(CodigoEmpresa);
        q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(SequencialRomaneio);
        q.Open();
    };
    abre(Q_Romaneio);
    // Pathfind shows the driver's code where the others show the driver's entity.
    dbCodTransportador->Bind(&DS_Romaneio, layout_ == QLatin1String("P") ? QStringLiteral("CODIGO_MOTORISTA")
                                                                         : QStringLiteral("ID_ENTIDADE_MOTORISTA"));
    // These two are opened for layout T alone. That is why OperacaoEnvia asks whether
    // Q_BuscaAjudanteRomaneio is active before reading the assistant from it.
    if (layout_ == QLatin1String("T")) {
        abre(Q_BuscaAjudanteRomaneio);
        abre(Q_InserirViagemTrafegus);
    }
}


// ---------------------------------------------------------------- progress and log

void TF_IntegracaoMonitoramentoViagens::exibirLog(const QString& texto, ui::TColor cor) {
    // A handler that returns true has taken the line, and the memo stays untouched. With no
    // handler set, or one that returns false, the line goes to the memo. The first test matters
    // because calling an empty function object would throw.
    if (LogGerenciadorEDoc() && LogGerenciadorEDoc()(texto, cor)) return;
    // Moves the caret to the end first, because SelAttributes act on the selection; elsewhere they
    // would restyle existing text instead of the line about to be added.
    memoRetorno->SetSelStart(memoRetorno->GetTextLen());
    memoRetorno->SelAttributes.Color = cor;
    // Colour also decides the weight: black lines are ordinary progress and stay regular, while a
    // line in another colour, such as a red error, is bold.
    memoRetorno->SelAttributes.Style = cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold);
    memoRetorno->Lines().Add(texto);
    // Back to plain black before the blank separator line, so the colour of one message doesn't
    // carry over into what follows.
    memoRetorno->SelAttributes.Style = ui::FontStyles(0);
    memoRetorno->SelAttributes.Color = ui::clBlack;
    memoRetorno->Lines().Add(QString());
    // The operations run on the interface thread, so pending events are handled here; otherwise
    // the lines would appear only once the whole operation had ended.
    ui::Application::Instance().ProcessMessages();
}

// Writes one exchange to the integration log and moves the resource's pointer, in this order:
// resolve the resource id, draw a log id, insert, update the pointer, commit. The request and
// reply are stored as given apart from the reply's length limit, so the caller must strip secrets
// beforehand, as Autenticacao does with SemToken.
void TF_IntegracaoMonitoramentoViagens::GravaLogIntegracao(const QString& ARecurso, int AOperacao,
                                                           const QString& AIdentificador, const QString& AJsonRetorno,
                                                           const QString& AJsonEnvio, const QString& AChave,
                                                           int AStatusCode, double AIdAPI) {
    // On the console's own connection: the row and the pointer stay whatever Data_Base holds.
    data::Database& db = ConexaoLog();
    data::Query recurso(&db);
    recurso.SQL().SetText(QStringLiteral(
        "SELECT R.ID_INTEGRACAO_RECURSO\n"
        "  FROM VELDA_MAT.INTEGRACAO_RECURSO R\n"
        "  JOIN VELDA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
        " WHERE UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO)\n"
        "   AND A.ID_INTEGRACAO_API = :ID_INTEGRACAO_API"));
    recurso.ParamByName(QStringLiteral("NOME_RECURSO"))->SetAsString(ARecurso);
    recurso.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsFloat(AIdAPI);
    recurso.Open();
    // The log row needs a resource id, so a name not registered under this API ends the method
    // quietly, with nothing written and no error raised.
    if (recurso.IsEmpty()) return;
    const double idRecurso = recurso.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsFloat();
    recurso.Close();

    const QString palavra = PalavraOperacaoCodigo(AOperacao);
    // The operation word is appended to the caller's identifier: "Atualização Token" with
    // operation 0 is stored as "Atualização Token INCLUSÃO". With an empty identifier the word
    // stands alone, without a leading space.
    const QString identificador = AIdentificador.isEmpty() ? palavra : AIdentificador + QLatin1Char(' ') + palavra;
    double idLog = 0;
    // The id is drawn before the insert so that it can be bound like the other values. An error of
    // whatever kind in this block reaches the caller as the sequence message.
    try {
        data::Query seq(&db);
        seq.SQL().SetText(QStringLiteral("SELECT VELDA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL SEQUENCIAL FROM DUAL"));
        seq.Open();
        idLog = seq.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception&) {
        throw rtl::Exception(QStringLiteral("Sequence velda_mat.sq_integracao_log não existe!"));
    }
    // Keeps the first 2000 characters of the reply; a shorter one passes whole. The request is
    // bound uncut further down.
    const QString retorno = AJsonRetorno.left(2000);
    // Read once, so the log row and the resource's pointer carry the same moment.
    const QDateTime agora = AgoraLocal();
    data::Query insere(&db);
    insere.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,\n"
        " IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO)\n"
        "VALUES (:ID, :RECURSO, :MOMENTO, :IDENTIFICADOR, :CHAVE, :SITUACAO, :ENVIO, :RETORNO, :MENSAGEM,\n"
        " :RESOLVE)"));
    insere.ParamByName(QStringLiteral("ID"))->SetAsFloat(idLog);
    insere.ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
    insere.ParamByName(QStringLiteral("MOMENTO"))->SetAsDateTime(Parede(agora));
    insere.ParamByName(QStringLiteral("IDENTIFICADOR"))->SetAsString(identificador);
    insere.ParamByName(QStringLiteral("CHAVE"))->SetAsString(AChave);
    insere.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(SituacaoPorStatus(AStatusCode));
    insere.ParamByName(QStringLiteral("ENVIO"))->SetAsString(AJsonEnvio);
    insere.ParamByName(QStringLiteral("RETORNO"))->SetAsString(retorno);
    // For layout T the message is vMsgRetorno, so code serving that layout has to set it before
    // logging. The other layouts repeat the shortened reply.
    insere.ParamByName(QStringLiteral("MENSAGEM"))
        ->SetAsString(layout_ == QLatin1String("T") ? vMsgRetorno : retorno);
    // 1 marks the row as still to be resolved and 0 as settled. Just the 2xx range settles it: 201
    // stores 0, while 302, 500 and the form's own 999 store 1.
    insere.ParamByName(QStringLiteral("RESOLVE"))->SetAsFloat(AStatusCode >= 200 && AStatusCode <= 299 ? 0 : 1);
    insere.ExecSQL();
    // The failure row names the resource as the lookup spells it (upper case): the period pointer stays either way.
    if (ARecurso.compare(QLatin1String("obterRotas"), Qt::CaseInsensitive) != 0) {
        data::Query ponteiro(&db);
        ponteiro.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :PONTEIRO\n"
            " WHERE ID_INTEGRACAO_RECURSO = :RECURSO"));
        // The pointer is kept as text in this pattern, and Q_ParametrosIntegracao hands it back as
        // DATAINICIAL, so readers of that column depend on the format. In Qt patterns MM is the
        // month and mm the minutes.
        ponteiro.ParamByName(QStringLiteral("PONTEIRO"))->SetAsString(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        ponteiro.ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
        ponteiro.ExecSQL();
    }
    // Commits the row and the pointer together. If a statement above throws, this line isn't
    // reached and neither is committed here.
    db.CommitAtOnce();
}

// The leading :: selects the free function of the same name. Without it the method would call
// itself without end.
QString TF_IntegracaoMonitoramentoViagens::getCamposJsonString(const QString& json, const QString& value) {
    return ::getCamposJsonString(json, value);
}

// Turns client errors into exceptions with a text for the user. The 4xx range is covered in full:
// 400, 401, 403 and 404 through their own branches, the rest through the last one. Statuses below
// 400 or from 500 up return normally, so a caller has to judge those itself.
void TF_IntegracaoMonitoramentoViagens::ValidaStatusCode(int AStatusCode) {
    if (AStatusCode == 400 || AStatusCode == 404)
        throw rtl::Exception(QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API"));
    if (AStatusCode == 401)
        throw rtl::Exception(QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API"));
    if (AStatusCode == 403)
        throw rtl::Exception(QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet"));
    if (AStatusCode == 402 || (AStatusCode >= 405 && AStatusCode <= 499))
        throw rtl::Exception(QStringLiteral("Falha de Comunicação"));
}

// An identifier can't be a bind parameter, so the name is joined into the SQL text and must be a
// plain sequence name, with its schema where needed. A number once drawn is not given back by a
// rollback, so gaps are normal.
double TF_IntegracaoMonitoramentoViagens::Sequence(const QString& ANome_Sequence) {
    const QString nome = ANome_Sequence.trimmed();
    try {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception&) {
        throw rtl::Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

// ---------------------------------------------------------------- calls

void TF_IntegracaoMonitoramentoViagens::PreparaChamada(const QString& url, const QByteArray& metodo) {
    // The authenticator attached by the login stays for the chain.
    restClient.baseUrl = url;
    restClient.contentType = "application/json";
    restClient.followRedirects = true;
    restClient.verifyPeer = true;
    // These are the names under which Autenticacao sends the password: "password" in the layout X
    // form and "uuid" in the layout P body. If a login field is renamed there, this list has to
    // follow.
    restClient.secretFields = {QStringLiteral("password"), QStringLiteral("uuid")};
    // A new request drops the headers, form fields and body of the previous call. Whatever a call
    // needs, CabecalhoTrafegus included, must therefore be added after PreparaChamada.
    restRequest = net::RestRequest{};
    restRequest.method = metodo;
    restResponse = net::HttpResponse{};
}

void TF_IntegracaoMonitoramentoViagens::Executa() {
    // Cleared again because Execute can throw: the error handlers read restResponse.status and
    // would otherwise see the status of an earlier call in the chain.
    restResponse = net::HttpResponse{};
    restResponse = restClient.Execute(restRequest);
}

// Adds the application code from the installation's configuration as a request header. It appends,
// so it belongs after PreparaChamada and once per call; a second call would add the header twice.
void TF_IntegracaoMonitoramentoViagens::CabecalhoTrafegus() {
    const QString codigo =
        LeConfiguracaoInstalacao("CORVANA_TRAFEGUS_CODIGOAPLICACAO", QStringLiteral("Trafegus"), QStringLiteral("CodigoAplicacao"));
    restRequest.headers.append({QByteArray("X-App-Trafegus"), codigo.toUtf8()});
}

// Runs one statement on Data_Base and commits before returning, so a step that fails later doesn't
// undo it. The names in valores must match the statement's parameters.
void TF_IntegracaoMonitoramentoViagens::Grava(const QString& sql, const QList<QPair<QString, QVariant>>& valores) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
    q.ExecSQL();
    Data_Base().CommitAtOnce();
}

// Loads the address and credentials of one resource into Q_ParametrosIntegracao for the call that
// follows. It returns normally only when both checks pass; otherwise it fills the v... fields for
// the log and leaves by exception, so callers need no result to test. ANomeOperacao is the name
// recorded as vRecurso, which may differ from the resource looked up.
void TF_IntegracaoMonitoramentoViagens::AbreRecurso(const QString& ARecurso, double AIdAPI,
                                                    const QString& ANomeOperacao) {
    Q_ParametrosIntegracao.Close();
    Q_ParametrosIntegracao.ParamByName(QStringLiteral("NOME_RECURSO"))->SetAsString(ARecurso);
    Q_ParametrosIntegracao.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsFloat(AIdAPI);
    Q_ParametrosIntegracao.Open();
    bool falhou = false;
    if (Q_ParametrosIntegracao.FieldByName(QStringLiteral("USUARIO"))->IsNull() ||
        Q_ParametrosIntegracao.FieldByName(QStringLiteral("SENHA"))->IsNull()) {
        vStatusCode = 999;
        vRecurso = ANomeOperacao;
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Autenticação Pendente");
        exibirLog(QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"), ui::clRed);
        vErro = true;
        falhou = true;
    }
    // The query already matches the name in upper case, so a difference here means that no row was
    // found for this API.
    if (Texto(Q_ParametrosIntegracao, "NOME_RECURSO") != ARecurso.toUpper()) {
        vStatusCode = 999;
        vRecurso = ANomeOperacao;
        vIdentificador = QStringLiteral("Recurso Pendente");
        const QString texto = QStringLiteral("Atenção, recurso ") + ARecurso + QStringLiteral(" não parametrizado na API ") +
                              QString::number(qint64(AIdAPI)) + QStringLiteral(", verifique no console de Integração.");
        vErro = true;
        falhou = true;
        // This resource carries its text in the exception instead of writing it here, so the click
        // handler both shows it and logs it. For the others the text is shown now and the abort
        // below carries none of it.
        if (ARecurso == QLatin1String("BuscarMotorista")) throw rtl::Exception(texto);
        exibirLog(texto, ui::clRed);
    }
    // The abort waits until both checks have run, so a problem with the credentials doesn't hide
    // one with the resource.
    if (falhou) rtl::Abort();
}

// ---------------------------------------------------------------- checks

bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(const QString& AIntegracao, double) {
    // Decides whether the pressed action fits the list's state, and returns false after showing
    // the reasons. The state is read afresh because an earlier action may have changed it, and the
    // query stays open: OperacaoResolve and OperacaoCancela pick their step from this same row.
    // Q_Parametros must still be open from FormShow, and actionButton must already be set.
    Q_ValidaStatusRomaneio.Close();
    Q_ValidaStatusRomaneio.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
    Q_ValidaStatusRomaneio.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
    Q_ValidaStatusRomaneio.Open();
    // A list that isn't found counts as state 0, the same value the query gives for a null status,
    // so the checks below treat it as not sent.
    const QString estado = Q_ValidaStatusRomaneio.IsEmpty() ? QStringLiteral("0")
                                                            : Texto(Q_ValidaStatusRomaneio, "STATUS_MONITORAMENTO");
    const QString numero = Numero();
    bool resultado = true;
    // Reports a failure without leaving the method, so several messages can appear in one pass.
    // The v... fields then describe the last one reported.
    auto falha = [&](const QString& recurso, const QString& identificador, const QString& mensagem) {
        vStatusCode = 999;
        vRecurso = recurso;
        vJsonEnvio.clear();
        vIdentificador = identificador;
        exibirLog(mensagem, ui::clRed);
        vErro = true;
        resultado = false;
    };
    auto nulo = [this](const char* campo) { return Q_Parametros.FieldByName(QLatin1String(campo))->IsNull(); };
    const QString semApi = QStringLiteral(
        "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
        "Comerciais, aba Sistema Monitoramento");
    const bool pathfind = AIntegracao == QLatin1String("P");
    const bool trafegus = AIntegracao == QLatin1String("T");
    if (pathfind) {
        // For layout P state 3 means released, and cancelling needs exactly that state. For layout
        // T the same 3 means cancelled and blocks a cancel, so the two branches can't share this
        // test.
        if (nulo("ID_API_CARGA_PATHFIND"))
            falha(QStringLiteral("Parametrização"), QStringLiteral("API não encontrada"), semApi);
        else if (estado != QLatin1String("3") && actionButton == QLatin1String("Cancela"))
            falha(QStringLiteral("Validação Romaneio "), QStringLiteral("Viagem não liberada"),
                  QStringLiteral("Atenção viagem não liberada!"));
    } else if (trafegus) {
        if (nulo("ID_API_CARGA_TRAFEGUS"))
            falha(QStringLiteral("Parametrização"), QStringLiteral("API não encontrada"), semApi);
        else if (nulo("CODIGO_PGR_PADRAO"))
            falha(QStringLiteral("Parametrização"), QStringLiteral("Código PGR Padrão não encontrada"),
                  QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não "
                                 "parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"));
        // A scheduled trip was already inserted, so sending is refused here and the user is
        // pointed to Resolve, which continues from state 1 with AtualizarViagem.
        if (estado == QLatin1String("1") && actionButton == QLatin1String("Envia"))
            falha(QStringLiteral("Validação Romaneio Trafegus"), numero,
                  QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!"));
        if (estado == QLatin1String("3") && actionButton == QLatin1String("Cancela"))
            falha(QStringLiteral("Validação Romaneio Trafegus"), numero, QStringLiteral("Atenção, Viagem Cancelada"));
    } else if (AIntegracao == QLatin1String("X")) {
        // Layout X needs nothing beyond its API id. It returns before the state rules below, so
        // the list's state doesn't hold back its actions here.
        if (nulo("ID_API_RAVEX")) falha(QStringLiteral("Parametrização"), QStringLiteral("API não encontrada"), semApi);
        return resultado;
    } else {
        return true;
    }
    // From here on layouts P and T share the state rules and differ in wording. For example, state
    // 2 with "Envia" fails for both, but P is told to use Resolve while T is told that the trip
    // was sent.
    const QString recursoEstado =
        pathfind ? QStringLiteral("Validação Romaneio Pathfind") : QStringLiteral("Validação Romaneio Trafegus");
    if (estado == QLatin1String("0") && actionButton == QLatin1String("Resolve"))
        falha(recursoEstado, numero, QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia"));
    if (estado == QLatin1String("3") &&
        (actionButton == QLatin1String("Envia") || actionButton == QLatin1String("Resolve")))
        falha(recursoEstado, numero,
              pathfind ? QStringLiteral("Viagem Liberada") : QStringLiteral("Atenção Viagem Cancelada"));
    if (estado == QLatin1String("2") && actionButton == QLatin1String("Envia"))
        falha(recursoEstado, numero,
              pathfind ? QStringLiteral("Viagem em Liberação, utilize a opção Resolve")
                       : QStringLiteral("Atenção Viagem Enviada!"));
    // The remaining checks concern the route data of the orders, which layout P alone requires.
    if (!pathfind) return resultado;

    auto abrePedidos = [this](data::Query& q) {
        q.Close();
        q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        q.Open();
    };
    // One order without a route id is enough to fail, and the message names the lowest sequence
    // among them.
    abrePedidos(Q_ValidaRotaIdRomaneio);
    if (!Q_ValidaRotaIdRomaneio.IsEmpty())
        falha(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem id de monitoramento"),
              QStringLiteral("Atenção, pedido ") + Texto(Q_ValidaRotaIdRomaneio, "SEQUENCIAL_PEDIDO") +
                  QStringLiteral(" não possui id de monitoramento informado "));
    // Stops here after a failure found so far, which spares the user a further message about
    // points of interest that rests on the same orders.
    if (!resultado) return false;
    abrePedidos(Q_ValidaRotaMonitoramentoPOI);
    if (Q_ValidaRotaMonitoramentoPOI.IsEmpty()) {
        // No order has a point of interest: the message names the list's first order.
        data::Query primeiro(&Data_Base());
        primeiro.SQL().SetText(QStringLiteral(
            "SELECT MIN(SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = "
            ":SEQUENCIAL_ROMANEIO"));
        primeiro.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        primeiro.Open();
        falha(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem poi de monitoramento"),
              QStringLiteral("Atenção, pedido ") + Texto(primeiro, "SEQUENCIAL_PEDIDO") +
                  QStringLiteral(" não possui poi de monitoramento informado "));
    }
    return resultado;
}

// ---------------------------------------------------------------- login

bool TF_IntegracaoMonitoramentoViagens::Autenticacao(const QString& ARecurso, double AIdAPI) {
    // Prepares restClient for the calls that follow: basic credentials for layout T, a bearer
    // token for P and X, nothing for the other layouts. Configuration problems leave by abort,
    // while a failed token login is shown and logged here and returns false. The name in ARecurso
    // selects the row that holds the login address.
    exibirLog(QStringLiteral("Executando Autenticação"), ui::clBlack);
    Q_ParametrosIntegracao.Close();
    Q_ParametrosIntegracao.ParamByName(QStringLiteral("NOME_RECURSO"))->SetAsString(ARecurso);
    Q_ParametrosIntegracao.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsFloat(AIdAPI);
    Q_ParametrosIntegracao.Open();
    if (Q_ParametrosIntegracao.FieldByName(QStringLiteral("USUARIO"))->IsNull() ||
        Q_ParametrosIntegracao.FieldByName(QStringLiteral("SENHA"))->IsNull()) {
        vStatusCode = 999;
        vRecurso = QStringLiteral("Authenticate");
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Autenticação Pendente");
        exibirLog(QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"), ui::clRed);
        vErro = true;
    }
    // As in AbreRecurso, a differing name means that the query found no row for this resource in
    // the API.
    if (Texto(Q_ParametrosIntegracao, "NOME_RECURSO") != ARecurso.toUpper()) {
        vStatusCode = 999;
        vRecurso = QStringLiteral("Authenticate");
        vIdentificador = QStringLiteral("Recurso Pendente");
        exibirLog(QStringLiteral("Atenção, recurso ") + ARecurso + QStringLiteral(" não parametrizado na API ") +
                      QString::number(qint64(AIdAPI)) + QStringLiteral(", verifique no console de Integração."),
                  ui::clRed);
        vErro = true;
    }
    // Tests the shared field, not a local flag, so an error left over from an earlier action would
    // abort as well. This is why the dispatchers reset vErro before they begin.
    if (vErro) rtl::Abort();

    const QString usuario = Texto(Q_ParametrosIntegracao, "USUARIO");
    const QString senha = Texto(Q_ParametrosIntegracao, "SENHA");
    // Basic credentials travel with the requests themselves, so there is no login call and no
    // stored token for this layout.
    if (layout_ == QLatin1String("T")) {
        HTTPBasicAuthenticator = std::make_shared<net::HttpBasicAuthenticator>(usuario, senha);
        restClient.authenticator = HTTPBasicAuthenticator;
        return true;
    }
    if (layout_ != QLatin1String("P") && layout_ != QLatin1String("X")) return true;

    Q_ValidaToken.Close();
    Q_ValidaToken.ParamByName(QStringLiteral("NOME_RECURSO"))->SetAsString(ARecurso);
    Q_ValidaToken.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsFloat(AIdAPI);
    Q_ValidaToken.Open();
    const QString guardado = Texto(Q_ValidaToken, "TOKEN");
    // A token is reused while its validity lasts; without a readable validity it counts as expired.
    const QDateTime validade = Q_ValidaToken.FieldByName(QStringLiteral("VALIDADE_TOKEN"))->IsNull()
                                   ? QDateTime()
                                   : Q_ValidaToken.FieldByName(QStringLiteral("VALIDADE_TOKEN"))->AsDateTime();
    // Taken before the login call, so the two hours stored with a new token start slightly before
    // the service issued it; the form gives the token up a little early rather than late.
    const QDateTime agora = AgoraLocal();
    // Puts a date and time on one millisecond scale from their wall-clock parts alone, since the
    // stored validity has no zone. Day number 10 at 01:00 gives 10 * 86400000 + 3600000 =
    // 867600000.
    auto paredeMs = [](const QDateTime& d) {
        return d.date().toJulianDay() * qint64(86400000) + d.time().msecsSinceStartOfDay();
    };
    // The limit itself still counts as valid: a token good until 10:00:00.000 is reused at that
    // instant, and a millisecond later a new login is made.
    if (!guardado.isEmpty() && validade.isValid() && paredeMs(agora) <= paredeMs(validade)) {
        accessToken = guardado;
    } else {
        const bool ravex = layout_ == QLatin1String("X");
        QString envio, resposta;
        // envio and resposta are declared outside the try so that the catch can log whatever had
        // been sent and received when the failure came.
        try {
            PreparaChamada(Texto(Q_ParametrosIntegracao, "RECURSO"), "POST");
            if (ravex) {
                restRequest.formFields = {{QStringLiteral("password"), senha},
                                          {QStringLiteral("username"), usuario},
                                          {QStringLiteral("grant_type"), QStringLiteral("password")}};
                // A separate text for the log, built without the password; the form fields above
                // are what goes out.
                envio = QStringLiteral("username=") + ComponenteUrl(usuario) + QStringLiteral("&grant_type=password");
            } else {
                json corpo;
                corpo["operationCode"] = Texto(Q_ParametrosIntegracao, "OPERADOR").toStdString();
                corpo["userCode"] = usuario.toStdString();
                corpo["uuid"] = senha.toStdString();
                restRequest.AddBody(QByteArray::fromStdString(corpo.dump()), "application/json");
                // In this layout uuid carries the password. It is erased after AddBody has
                // received the serialised body, so the request keeps it and the logged copy
                // doesn't. Swapping the two steps would send a login without a password.
                corpo.erase("uuid");
                envio = QString::fromStdString(corpo.dump());
            }
            // The login goes unsigned.
            restClient.authenticator.reset();
            try {
                Executa();
                resposta = RespostaTexto();
            } catch (const net::ENetError& e) {
                // A network failure brings no reply, so its message takes the reply's place for
                // the screen and the log. The rethrow leads to the outer catch, which handles
                // every failed login.
                resposta = e.Message();
                throw;
            }
            const json j = json::parse(resposta.toStdString(), nullptr, false);
            const char* chave = ravex ? "access_token" : "token";
            // The order of the tests matters: j is const, and reading an absent key of a const
            // object with [] is undefined, so contains has to come before the look at the value. A
            // reply with a null, numeric or empty token is treated as a failed login, with the
            // reply itself as the error text.
            if (j.is_discarded() || !j.is_object() || !j.contains(chave) || !j[chave].is_string() ||
                j[chave].get<std::string>().empty())
                throw rtl::Exception(resposta);
            accessToken = QString::fromStdString(j[chave].get<std::string>());
            // Token and validity go into one statement, so a token can't be stored with the
            // validity of another. 120 * 60 is 7200 seconds, two hours from agora. The row belongs
            // to the API, so later logins against the same API, from other forms opened on this
            // database too, reuse the token until then.
            Grava(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE\n"
                                 " WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"),
                  {{QStringLiteral("TOKEN"), accessToken},
                   {QStringLiteral("VALIDADE"), Parede(agora.addSecs(120 * 60))},
                   {QStringLiteral("ID_INTEGRACAO_API"), Q_ParametrosIntegracao.FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsFloat()}});
            GravaLogIntegracao(ARecurso, 0, QStringLiteral("Atualização Token"), SemToken(resposta), envio, Numero(),
                               restResponse.status, AIdAPI);
        } catch (const std::exception&) {
            // The field keeps the real HTTP status while the log row below gets 999. A reply of
            // 200 without a usable token would otherwise be logged as concluded. Errors in storing
            // the token or in writing the success row also arrive here.
            vStatusCode = restResponse.status;
            vRecurso = QStringLiteral("Authenticate");
            vJsonEnvio = envio;
            vIdentificador = QStringLiteral("Validação Token Pendente");
            exibirLog(QStringLiteral("Erro ao executar ") + SemToken(resposta), ui::clRed);
            vErro = true;
            GravaLogIntegracao(ARecurso, 0, QStringLiteral("Atualização Token Falha"), SemToken(resposta), envio,
                               Numero(), 999, AIdAPI);
            // Returns instead of throwing because the failure has been shown and logged already;
            // an exception would make the click handler log it a second time.
            return false;
        }
    }
    // Reached with a stored token as well as a new one. The authenticator is built anew each time,
    // which also replaces the one removed for the login.
    OAuth2Authenticator = std::make_shared<net::OAuth2Authenticator>(accessToken);
    OAuth2Authenticator->TokenType = QStringLiteral("Bearer");
    restClient.authenticator = OAuth2Authenticator;
    return true;
}

// ---------------------------------------------------------------- buttons

void TF_IntegracaoMonitoramentoViagens::IniciaAcao(const QString& acao) {
    // Must run before the dispatcher: ValidaParametrizacao compares this text with "Envia",
    // "Resolve" and "Cancela" letter by letter. Clearing the fields below keeps a failure of this
    // action from being logged with the request or identifier of the last one.
    actionButton = acao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    restResponse = net::HttpResponse{};
}

// Common frame for Resolve and Cancela, with the dispatcher passed as a member pointer. Exceptions
// stop here, so a failed action leaves the form usable. Envia has its own frame because it
// translates HTTP statuses and logs under vRecurso.
void TF_IntegracaoMonitoramentoViagens::ExecutaAcao(
    const QString& acao, QString (TF_IntegracaoMonitoramentoViagens::*operacao)(const QString&, double)) {
    IniciaAcao(acao);
    try {
        (this->*operacao)(layout_, vIdApi);
    } catch (const std::exception& e) {
        vJsonRetorno = TextoExcecao(e);
        exibirLog(vJsonRetorno, ui::clBlack);
        // An action can fail before the resource query is opened, or with no row found, so both
        // are tested before the name is read for the log.
        const QString recurso = Q_ParametrosIntegracao.Active() && !Q_ParametrosIntegracao.IsEmpty()
                                    ? Texto(Q_ParametrosIntegracao, "NOME_RECURSO")
                                    : QString();
        GravaLogIntegracao(recurso, 0, vIdentificador, vJsonRetorno, vJsonEnvio, Numero(), vStatusCode, vIdApi);
    }
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(ui::Component&) {
    IniciaAcao(QStringLiteral("Envia"));
    try {
        OperacaoEnvia(layout_, vIdApi);
    } catch (const std::exception& e) {
        vJsonRetorno = TextoExcecao(e);
        // The status outranks the exception's text: after a 401 the user sees the credentials
        // message whatever was thrown. The abort text is blanked only when no such status applies,
        // because the reason was shown before the abort.
        const int status = restResponse.status;
        if (status == 404 || status == 400)
            vJsonRetorno = QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
        else if (status == 403)
            vJsonRetorno = QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
        else if (status == 401)
            vJsonRetorno = QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
        else if (vJsonRetorno.compare(QLatin1String("Operation aborted"), Qt::CaseInsensitive) == 0)
            vJsonRetorno.clear();
        exibirLog(vJsonRetorno, ui::clRed);
        GravaLogIntegracao(vRecurso, 0, vIdentificador, vJsonRetorno, vJsonEnvio, Numero(), vStatusCode, vIdApi);
    }
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(ui::Component&) {
    ExecutaAcao(QStringLiteral("Resolve"), &TF_IntegracaoMonitoramentoViagens::OperacaoResolve);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(ui::Component&) {
    // Closing the dialog or answering No leaves before IniciaAcao runs, so the fields of the
    // previous action stay as they were.
    if (ui::MessageDlg(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    ExecutaAcao(QStringLiteral("Cancela"), &TF_IntegracaoMonitoramentoViagens::OperacaoCancela);
}

// ---------------------------------------------------------------- dispatchers

namespace {
// Name of the resource whose row holds the login address. Layout A is looked up under "SMP"
// instead.
const QString kLoginRest = QStringLiteral("Authenticate");
}

// Validates, logs in and then runs the layout's sending steps in order. The returned text is empty
// on every path, so the outcome has to be read from vErro, the progress lines and the log.
QString TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(const QString& AIntegracao, double AIdAPI) {
    vErro = false;
    vViagemFaturada = false;
    // Layout A skips the checks, and with them the reading of the list's state. For the others,
    // validation comes before the login so that a refused action makes no network call.
    if (AIntegracao != QLatin1String("A") && !ValidaParametrizacao(AIntegracao, AIdAPI)) return {};
    if (!Autenticacao(AIntegracao == QLatin1String("A") ? QStringLiteral("SMP") : kLoginRest, AIdAPI)) return {};
    if (AIntegracao == QLatin1String("P")) {
        exibirLog(QStringLiteral("Integração Monitoramento de Viagens.."), ui::clBlack);
        // The release is requested only once the loading has been confirmed.
        if (ConfirmarCarregamento(QStringLiteral("confirmarCarregamento"), AIdAPI))
            LiberarViagem(QStringLiteral("consultarliberacaoViagem"), AIdAPI);
    } else if (AIntegracao == QLatin1String("T")) {
        // The steps run in a fixed order, and a step can stop the chain in two ways: by returning
        // false or by setting vErro. Vehicle, driver, assistant and carrier are looked up before
        // InserirViagem, and AtualizarViagem comes after the trip has been inserted.
        if (!BuscarVeiculoTrafegus(QStringLiteral("BuscarVeiculo"), AIdAPI) || vErro) return {};
        if (!BuscarMotorista(QStringLiteral("BuscarMotorista"), AIdAPI) || vErro) return {};
        // Only the first assistant is searched: without one there is no key to search by.
        if (Q_BuscaAjudanteRomaneio.Active() &&
            Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("POSSUI_ENTREGADOR"))->AsInteger() == 1 &&
            !Texto(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR").trimmed().isEmpty()) {
            if (!BuscarAjudante(QStringLiteral("BuscarAjudante"), AIdAPI) || vErro) return {};
        }
        if (!BuscarTransportador(QStringLiteral("BuscarTransportador"), AIdAPI) || vErro) return {};
        if (!InserirViagem(QStringLiteral("InserirViagem"), AIdAPI) || vErro) return {};
        AtualizarViagem(QStringLiteral("AtualizarViagem"), AIdAPI);
    } else if (AIntegracao == QLatin1String("X")) {
        OperacaoEnviaRavex(AIdAPI);
    } else if (AIntegracao == QLatin1String("A")) {
        // Fires the hidden button's handler, so the button must exist and keep its OnClick even
        // though the user doesn't see it.
        btnApisulEnvia->Click();
    }
    return {};
}

// Continues a trip from the point its state shows, taking one step per click. Layout X has no
// branch here, so for it just the checks and the login run.
QString TF_IntegracaoMonitoramentoViagens::OperacaoResolve(const QString& AIntegracao, double AIdAPI) {
    vErro = false;
    if (AIntegracao != QLatin1String("A") && !ValidaParametrizacao(AIntegracao, AIdAPI)) return {};
    if (!Autenticacao(AIntegracao == QLatin1String("A") ? QStringLiteral("SMP") : kLoginRest, AIdAPI)) return {};
    // Layout A skips ValidaParametrizacao, so the query may not be open at this point. Then the
    // state counts as 0, as for a list that wasn't sent.
    const QString estado = Q_ValidaStatusRomaneio.Active() && !Q_ValidaStatusRomaneio.IsEmpty()
                               ? Texto(Q_ValidaStatusRomaneio, "STATUS_MONITORAMENTO")
                               : QStringLiteral("0");
    if (AIntegracao == QLatin1String("P")) {
        // State 1 asks for the release and state 2 asks how the release stands. States 0 and 3
        // were already refused in ValidaParametrizacao.
        if (estado == QLatin1String("1"))
            LiberarViagem(QStringLiteral("liberarViagem"), AIdAPI);
        else if (estado == QLatin1String("2"))
            ConsultarLiberacaoViagem(QStringLiteral("consultaliberacaoViagem"), AIdAPI);
    } else if (AIntegracao == QLatin1String("T")) {
        if (estado == QLatin1String("1")) AtualizarViagem(QStringLiteral("AtualizarViagem"), AIdAPI);
    } else if (AIntegracao == QLatin1String("A")) {
        btnApisulBusca->Click();
    }
    return {};
}

// Undoes the trip at the service after the checks and the login. For layout P no state test is
// needed here, since ValidaParametrizacao lets a cancel through only in state 3.
QString TF_IntegracaoMonitoramentoViagens::OperacaoCancela(const QString& AIntegracao, double AIdAPI) {
    vErro = false;
    if (AIntegracao != QLatin1String("A") && !ValidaParametrizacao(AIntegracao, AIdAPI)) return {};
    if (!Autenticacao(AIntegracao == QLatin1String("A") ? QStringLiteral("SMP") : kLoginRest, AIdAPI)) return {};
    const QString estado = Q_ValidaStatusRomaneio.Active() && !Q_ValidaStatusRomaneio.IsEmpty()
                               ? Texto(Q_ValidaStatusRomaneio, "STATUS_MONITORAMENTO")
                               : QStringLiteral("0");
    if (AIntegracao == QLatin1String("P")) {
        ReverterLiberacaoViagem(QStringLiteral("reverterliberacaoViagem"), AIdAPI);
    } else if (AIntegracao == QLatin1String("T")) {
        // Only a scheduled (1) or sent (2) trip is cancelled at the service. State 3 was refused
        // by the checks, and state 0 passes them but ends here without a call, as there is no trip
        // to cancel.
        if (estado == QLatin1String("1") || estado == QLatin1String("2"))
            CancelarViagem(QStringLiteral("cancelarViagem"), AIdAPI);
    } else if (AIntegracao == QLatin1String("X")) {
        cancelarViagemFaturada(QStringLiteral("cancelarViagemFaturada"), AIdAPI);
    } else if (AIntegracao == QLatin1String("A")) {
        btnApisulCancela->Click();
    }
    return {};
}

// ---------------------------------------------------------------- other services' operations

