// Trafegus operations of the trip-monitoring screen: the vehicle, driver, assistant and carrier are
// looked up by key and registered when Trafegus does not know them; then the trip is inserted from the
// loading list, its notes, places and authorised CT-e, and confirmed or cancelled by a status change.

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/rtl/Exceptions.h"

namespace {

using json = nlohmann::ordered_json;

// A closed or empty query gives an empty text instead of an error, so callers can read fields
// without testing the query first. The price is that a missing row, a null field and an empty
// field look the same to them.
QString Campo(data::Query& q, const char* nome) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(nome))->AsString() : QString();
}

// toStdString gives UTF-8, which nlohmann::json needs: its dump() throws on bytes that are not
// valid UTF-8.
std::string S(const QString& texto) { return texto.toStdString(); }

// Name and address texts: the three letters Trafegus does not take.
QString SemCedilhaTil(const QString& coluna) {
    // Builds SQL text, not a value: the argument is a column or expression and the replacing is
    // done by the database. Only the capital letters are replaced; lower-case ones pass unchanged.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O')").arg(coluna);
}

// Local time in ISO 8601 with milliseconds and the offset ("Z" at UTC).
QString DataIso(const QDateTime& momento) {
    // The offset is in seconds and signed. The sign is written apart from the digits, so the
    // division works on the absolute value: -10800 gives 180 minutes and "-03:00", 19800 gives 330
    // minutes and "+05:30".
    const int deslocamento = momento.offsetFromUtc();
    QString texto = momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (deslocamento == 0) return texto + QLatin1Char('Z');
    const int minutos = std::abs(deslocamento) / 60;
    return texto + (deslocamento < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Sets the SQL of the Trafegus queries, so it has to run before any of them is opened. The column
// aliases and parameter names are a contract with the methods below, which reach them by text
// through Campo, FieldByName and ParamByName; renaming one here means renaming it there.
void TF_IntegracaoMonitoramentoViagens::MontaConsultasTrafegus() {
    // The LEFT JOINs keep the loading list's row even when no assistant is assigned, so
    // POSSUI_ENTREGADOR can be read as 0 instead of the query coming back empty.
    Q_BuscaAjudanteRomaneio.SQL().SetText(QStringLiteral(
        "SELECT EA.CPF_CNPJ CPF_CNPJ_ENTREGADOR, FA.ID_ENTIDADE ID_ENTIDADE_ENTREGADOR, FA.NOME ENTREGADOR_NOME,\n"
        "       CASE WHEN R.CODIGO_ENTREGADOR IS NULL AND R.CODIGO_ENTREGADOR2 IS NULL THEN 0 ELSE 1 END\n"
        "         POSSUI_ENTREGADOR\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  LEFT JOIN VELDA_RH.FUNCIONARIO FA ON FA.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = FA.ID_ENTIDADE\n"
        " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // Gives the trip's heading, and gives no row when the list is cancelled, has no carrier or has
    // no outgoing note. VIAG_TTRA_CODIGO becomes '2' as soon as one note goes to another state; a
    // note with no destination state counts as staying in its own. A company parameter of 0
    // matches any company through the DECODE.
    Q_InserirViagemTrafegus.SQL().SetText(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO VIAG_CODIGO_EXTERNO,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA NI\n"
        "                          WHERE NI.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "                            AND NVL(NI.UF_DEST, NI.UF) <> NI.UF) THEN '2' ELSE '1' END VIAG_TTRA_CODIGO,\n"
        "       PA.CODIGO_PGR_PADRAO VIAG_PGPG_CODIGO, T.CGC DOCUMENTO_TRANSPORTADOR, T.RAZAO_SOCIAL, T.ID_ENTIDADE,\n"
        "       (SELECT ROUND(SUM(NVL(NV.VALOR_TOTAL, 0)), 2) FROM VELDA_MAT.NOTA_SAIDA NV\n"
        "         WHERE NV.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) VIAG_VALOR_CARGA\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, R.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
        "   AND NVL(R.SITUACAO, ' ') <> 'C'\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"));
    // The inner join returns nothing for a list without a vehicle, which turns into an empty
    // "veiculos" array in the trip document.
    Q_VeiculoTrafegus.SQL().SetText(QStringLiteral(
        "SELECT E.NUMERO_PLACA PLACA, E.UF_PLACA\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // The person's entity is joined with LEFT JOIN, so a driver without one still gets a row; the
    // CPF is then null and goes out as an empty text.
    Q_MotoristaTrafegus.SQL().SetText(QStringLiteral(
        "SELECT F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_MOTO\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE\n"
        " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // The company's own coordinates are taken from the customer record that has the same CGC.
    // Without such a record the row still comes, with both coordinates null.
    Q_OrigemEmpresaTrafegus.SQL().SetText(QStringLiteral(
        "SELECT E.NOME_FANTASIA, E.ENDERECO, E.CEP, E.NUMERO, E.BAIRRO, E.CIDADE, E.UF,\n"
        "       C.LATITUDE REFE_LATITUDE, C.LONGITUDE REFE_LONGITUDE\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CGC = E.CGC\n"
        " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // The places: the order's delivery place when it has one, else the customer's own address.
    const QString lugares = QStringLiteral(
        "SELECT P.ORDEM_CARREGAMENTO, C.CODIGO_CLIENTE, C.NOME_FANTAZIA, C.CGC,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.ENDERECO ELSE L.ENDERECO END ENDERECO,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.NUMERO ELSE L.NUMERO END NUMERO,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END BAIRRO,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE ELSE L.CIDADE END CIDADE,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.UF ELSE L.UF END UF,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CEP ELSE L.CEP END CEP,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE L.LATITUDE END LATITUDE,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE L.LONGITUDE END LONGITUDE,\n"
        "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CODIGO_CIDADE ELSE L.CODIGO_CIDADE END CODIGO_CIDADE\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
        "  LEFT JOIN VELDA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Wraps the places in the columns the trip document reads, with the address expression as the
    // one variable part. Both texts go in through a single arg() call, which replaces %1 and %2 in
    // one pass, so a percent sign inside an inserted text is not taken for a place marker. The
    // SUBSTR calls hold the texts to fixed lengths, such as 30 for the name and 14 for the CNPJ.
    auto colunasLugar = [](const QString& endereco) {
        return QStringLiteral(
                   "SELECT DISTINCT X.CODIGO_CLIENTE, X.ORDEM_CARREGAMENTO,\n"
                   "       SUBSTR(%1, 1, 30) NOME_FANTASIA,\n"
                   "       %2 ENDERECO,\n"
                   "       X.NUMERO, SUBSTR(X.CIDADE, 1, 30) MUNICIPIO, SUBSTR(X.BAIRRO, 1, 30) BAIRRO, X.UF ESTADO,\n"
                   "       REPLACE(REPLACE(REPLACE(X.CEP, '-', ''), '.', ''), ' ', '') CEP,\n"
                   "       SUBSTR(X.LATITUDE, 1, 10) LATITUDE, SUBSTR(X.LONGITUDE, 1, 10) LONGITUDE,\n"
                   "       SUBSTR(REPLACE(REPLACE(REPLACE(X.CGC, '.', ''), '/', ''), '-', ''), 1, 14) CNPJ,\n"
                   "       (SELECT CI.CODIGO_MUNICIPIO_IBGE FROM VELDA_FIN.CIDADE CI WHERE CI.ID_CIDADE = X.CODIGO_CIDADE)\n"
                   "         CODIGO_MUNICIPIO_IBGE\n")
            .arg(SemCedilhaTil(QStringLiteral("X.NOME_FANTAZIA")), endereco);
    };
    // Joins address and number with a comma in at most 50 characters, cutting the address and
    // never the number. With a 60-character address and number 1234, 60 + 1 + 4 is over 50, so the
    // address is cut to 49 - 4 = 45 and the result is 45 + 1 + 4 = 50. A null number counts as
    // length 0 and leaves the comma at the end.
    const QString enderecoNumero = SemCedilhaTil(QStringLiteral(
        "CASE WHEN LENGTH(TRIM(X.ENDERECO)) + 1 + NVL(LENGTH(TRIM(X.NUMERO)), 0) > 50\n"
        "            THEN SUBSTR(TRIM(X.ENDERECO), 1, 49 - NVL(LENGTH(TRIM(X.NUMERO)), 0)) || ',' || TRIM(X.NUMERO)\n"
        "            ELSE TRIM(X.ENDERECO) || ',' || TRIM(X.NUMERO) END"));
    // NVL keeps places whose state is null, since a plain comparison with null would drop them.
    // The order matters as well: DocumentoViagemTrafegus takes the first row as the trip's
    // destination, so the lowest ORDEM_CARREGAMENTO decides it.
    const QString deLugares = QStringLiteral("  FROM (") + lugares +
                              QStringLiteral(") X\n WHERE NVL(X.UF, ' ') <> 'EX'\n ORDER BY X.ORDEM_CARREGAMENTO, X.CODIGO_CLIENTE");
    // Both queries return the same places in the same order. They differ in the address: here the
    // number is joined to it, in the last-delivery query the address stands alone.
    Q_LocalEntregaTrafegus.SQL().SetText(colunasLugar(enderecoNumero) + deLugares);
    Q_ClienteUltimaEntregaTrafegus.SQL().SetText(colunasLugar(SemCedilhaTil(QStringLiteral("X.ENDERECO"))) + deLugares);
    // Shared FROM part of the three CT-e queries. Their endings rely on the aliases C, VP and N
    // and on the closing line break, and two of them add another JOIN directly after it.
    const QString cteDasNotas = QStringLiteral(
        "  FROM VELDA_FIS.CTE C\n"
        "  JOIN VELDA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA\n");
    // A CT-e that covers three notes of the customer comes out of the joins three times; DISTINCT
    // brings it back to one row. ID_CTE has to stay in the list because the notes of each CT-e are
    // fetched with it.
    Q_ConhecimentosTrafegus.SQL().SetText(
        QStringLiteral("SELECT DISTINCT C.NUMERO_DOCUMENTO, C.VALOR_PRESTACAO_SERVICO_TOTAL, C.ID_CTE\n") + cteDasNotas +
        QStringLiteral(" WHERE C.SITUACAO = 'A'\n"
                       "   AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                       "   AND N.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                       " ORDER BY C.NUMERO_DOCUMENTO"));
    // Not limited to a customer: the rows are sorted by the order's loading position, and the trip
    // document uses the first one alone, as the CT-e of the destination. This query has no
    // CODIGO_EMPRESA parameter, which is why the opening helper tests for it.
    Q_ConhecimentoUltimaEntregaTrafegus.SQL().SetText(
        QStringLiteral("SELECT C.NUMERO_DOCUMENTO, C.VALOR_PRESTACAO_SERVICO_TOTAL, C.ID_CTE\n") + cteDasNotas +
        QStringLiteral("  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                       " WHERE C.SITUACAO = 'A'\n"
                       "   AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                       " ORDER BY P.ORDEM_CARREGAMENTO, C.NUMERO_DOCUMENTO"));
    // Filters by the loading list as well as by the CT-e, so notes of the same CT-e that travel on
    // another list stay out of this trip.
    Q_NFeConhecimentosTrafegus.SQL().SetText(
        QStringLiteral("SELECT NF.NUMERO_DOCUMENTO VNFI_NUMERO, N.SEQUENCIAL_PEDIDO VNFI_PEDIDO, NF.VALOR_TOTAL VNFI_VALOR\n") +
        cteDasNotas +
        QStringLiteral("  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                       " WHERE C.ID_CTE = :ID_CTE\n"
                       "   AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                       " ORDER BY NF.NUMERO_DOCUMENTO"));
}

// ---------------------------------------------------------------- searches and registrations

namespace trafegus {

// What tells the four searches and the four registrations apart.
struct Cadastro {
    // The four tables below fill this struct by position, so a field added or moved here has to be
    // added or moved at the same place in each of them. Two neighbouring texts swapped by mistake
    // would still compile.
    QString busca;             // the search's own name
    QString recursoEnvio;      // the registration's resource
    QString progressoBusca;
    QString encontrado;
    ui::TColor corEncontrado;
    QString naoEncontrado;
    ui::TColor corNaoEncontrado;
    QString prefixoBusca;      // log identifier of the search, without its value
    QString falhaBusca;
    QString envio;             // the registration's own name
    QString progressoEnvio;
    // Name of the member that holds the array in the registration's body, as in
    // {"motorista":[{...}]}.
    QString wrapper;
    // The name differs by entity, "codigo_embarcador" for the assistant for instance. An empty
    // value under this key makes the registration count as refused.
    QString codigoChave;       // code key of the registration's reply
    QString sucesso;
    QString prefixoEnvio;
    QString falhaEnvio;
    // These three flags choose the differences in flow between the entities, in logging,
    // strictness of parsing and use of vMsgRetorno. The driver's table leaves them out, so all
    // three stay false, and that combination is how the driver is recognised.
    bool ajudante = false;
    bool veiculo = false;
    bool transportador = false;
};


// The table is built on the first call and lives until the program ends, so TEntidadeTrafegus can
// keep a plain pointer to it without owning it.
const Cadastro& CadastroVeiculo() {
    static const Cadastro c{QStringLiteral("BuscarVeiculo"),
                            QStringLiteral("EnviarVeiculo"),
                            QStringLiteral("Buscando veículo"),
                            QStringLiteral("Veículo encontrado, iniciando atualização do veículo"),
                            ui::clGreen,
                            QStringLiteral("Veículo não encontrado, iniciando inclusão do veículo"),
                            ui::clBlack,
                            QStringLiteral("BuscarVeiculo Placa: "),
                            QStringLiteral("Atenção! Falha na Busca de Veículo - "),
                            QStringLiteral("BuscarVeiculo"),
                            QStringLiteral("Enviando veículo"),
                            QStringLiteral("veiculo"),
                            QStringLiteral("codigo_veiculo"),
                            QStringLiteral("Veículo enviado com sucesso!"),
                            QStringLiteral("EnviarVeiculo Placa: "),
                            QStringLiteral("Atenção! Falha no Envio de Veículo - "),
                            false,
                            true,
                            false};
    return c;
}

// Stops before the flags, which then take their false defaults.
const Cadastro& CadastroMotorista() {
    static const Cadastro c{QStringLiteral("BuscarMotorista"),
                            QStringLiteral("EnviarMotorista"),
                            QStringLiteral("Buscando motorista"),
                            QStringLiteral("Motorista encontrado, iniciando atualização do motorista"),
                            ui::clGreen,
                            QStringLiteral("Motorista não encontrado, iniciando inclusão do motorista"),
                            ui::clBlack,
                            QStringLiteral("BuscarMotorista Romaneio: "),
                            QStringLiteral("Atenção! Falha na Busca de Motorista - "),
                            QStringLiteral("EnviarMotorista"),
                            QStringLiteral("Enviando Motorista"),
                            QStringLiteral("motorista"),
                            QStringLiteral("codigo_motorista"),
                            QStringLiteral("Motorista enviado com sucesso!"),
                            QStringLiteral("EnviarMotorista Romaneio: "),
                            QStringLiteral("Atenção! Falha no Envio do Motorista - ")};
    return c;
}

// The last value sets the assistant flag, so this entity logs its replies before checking them and
// leaves vMsgRetorno and vErro alone.
const Cadastro& CadastroAjudante() {
    static const Cadastro c{QStringLiteral("BuscarAjudante"),
                            QStringLiteral("EnviarAjudante"),
                            QStringLiteral("Buscando Ajudante"),
                            QStringLiteral("Ajudante encontrado, iniciando atualização do ajudante"),
                            ui::clBlack,
                            QStringLiteral("Ajudante não encontrado, iniciando inclusão do ajudante"),
                            ui::clGreen,
                            QStringLiteral("BuscarAjudante Romaneio:"),
                            QStringLiteral("Atenção! Falha na Busca do Ajudante - "),
                            QStringLiteral("EnviarAjudante"),
                            QStringLiteral("Enviando ajudante"),
                            QStringLiteral("ajudante"),
                            QStringLiteral("codigo_embarcador"),
                            QStringLiteral("Ajudante enviado com sucesso!"),
                            QStringLiteral("EnviarAjudante Romaneio: "),
                            QStringLiteral("Atenção! Falha no Envio do Ajudante - "),
                            true};
    return c;
}

// The two false values before the last are needed to reach the carrier flag by position.
const Cadastro& CadastroTransportador() {
    static const Cadastro c{QStringLiteral("BuscarTransportador"),
                            QStringLiteral("EnviarTransportador"),
                            QStringLiteral("Buscando Transportador"),
                            QStringLiteral("Transportador encontrado"),
                            ui::clGreen,
                            QStringLiteral("Transportador não encontrado, iniciando inclusão do transportador"),
                            ui::clGreen,
                            QStringLiteral("BuscarTransportador Romaneio: "),
                            QStringLiteral("Atenção! Falha na Busca do Transportador - "),
                            QStringLiteral("EnviarTransportador"),
                            QStringLiteral("Enviando Transportador"),
                            QStringLiteral("transportador"),
                            QStringLiteral("codigo_transportador"),
                            QStringLiteral("Transportador enviado com sucesso!"),
                            QStringLiteral("EnviarTransportador Romaneio: "),
                            QStringLiteral("Atenção! Falha no Envio do Transportador - "),
                            false,
                            false,
                            true};
    return c;
}

}  // namespace trafegus

namespace {

using trafegus::Cadastro;

// The reply as JSON: a JSON value that is not an object is a failure; text that is not JSON is null.
json LeResposta(const QString& resposta) {
    // Parses without exceptions, so broken or empty text comes back as a null JSON value. Callers
    // have to allow for that: contains() on null is simply false, but indexing it is not allowed.
    // A valid array such as [1] raises an exception that carries the whole reply as its message.
    json j = json::parse(resposta.toStdString(), nullptr, false);
    if (j.is_discarded()) return json();
    if (!j.is_object()) throw rtl::Exception(resposta);
    return j;
}

// A code may arrive as a number or as a string. 123 and "123" both give the text 123; dumping a
// string directly would keep its quotes.
QString TextoJson(const json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

}  // namespace


// Carries the data of one entity through one operation. Searches and registrations need c and the
// fields up to grava; updates use objeto, grava and the fields after it, and leave c null.
// BuscaEntidadeTrafegus and EnviaEntidadeTrafegus dereference c without testing it, so whoever
// calls them must set it.
struct TF_IntegracaoMonitoramentoViagens::TEntidadeTrafegus {
    const Cadastro* c = nullptr;
    QString chave;               // key appended to the search URL
    QString valorBusca;          // value of the search's log identifier
    QString chaveLogBusca;
    QString valorEnvio;          // value of the registration's log identifier
    QString chaveLogEnvio;       // key of the registration's row when the code came
    QString chaveLogEnvioFalha;  // ... and when it did not
    json objeto;                 // the registration's object; also the update's body
    std::function<void(const QString&)> grava;  // stores a returned code (not for the carrier)
    // the update (PUT)
    QString progressoAtualiza, chaveAtualiza, codigoAtualiza, identificadorAtualiza, chaveLogAtualiza, falhaAtualiza;
    // When true, the update's code is taken from the reply's top-level member alone; when false it
    // comes from getCamposJsonString over the reply text.
    bool codigoNoTopo = false;
};

// Looks the entity up with a GET. A code in the reply is stored and ends the search; no code leads
// straight to the registration with the same data, so the caller must fill the registration's
// fields too. Failures fill the v... members with the details of the call, are shown on screen and
// are then rethrown.
bool TF_IntegracaoMonitoramentoViagens::BuscaEntidadeTrafegus(const TEntidadeTrafegus& e, const QString& ARecurso,
                                                              double AIdAPI) {
    const Cadastro& c = *e.c;
    exibirLog(c.progressoBusca, ui::clBlack);
    AbreRecurso(ARecurso, AIdAPI, c.busca);
    // AbreRecurso has to come first, because the address is read from the row it opens. The text
    // is copied here and used again for the log after the reply.
    const QString url = Campo(Q_ParametrosIntegracao, "RECURSO") + ComponenteUrl(e.chave);
    // The service reads nothing from a search's body: none is sent.
    PreparaChamada(url, "GET");
    CabecalhoTrafegus();
    // The assistant's search and registration never touch vMsgRetorno, so the result left by an
    // earlier call stays in it.
    if (!c.ajudante) vMsgRetorno.clear();
    const QString identificador = c.prefixoBusca + e.valorBusca;
    QString resposta;
    int status = 0;
    try {
        Executa();
        // Kept in a local because a registration made further down runs its own request, after
        // which restResponse no longer describes the search.
        status = restResponse.status;
        resposta = RespostaTexto();
        // Checked after the reply text has been read, so that the failure message below can show
        // what the service answered.
        ValidaStatusCode(status);
        // The assistant's reply is logged before it is examined, so one that fails the checks
        // below still leaves a row. The other entities write their row once a code has been found.
        if (c.ajudante) GravaLogIntegracao(ARecurso, 2, identificador, resposta, url, e.chaveLogBusca, status, AIdAPI);
        // For entities other than the assistant this line serves as a check: a reply that is JSON
        // but not an object raises here. Text that is not JSON passes as null.
        const json j = LeResposta(resposta);
        QString codigo = getCamposJsonString(resposta, QStringLiteral("codigo"));
        if (c.ajudante && !codigo.isEmpty()) {
            // The assistant's code is read from the reply's own member only.
            if (!j.contains("codigo")) throw rtl::Exception(resposta);
            codigo = TextoJson(j["codigo"]);
        }
        // An empty code means the service does not know the entity, not that the call failed.
        if (!codigo.isEmpty()) {
            exibirLog(c.encontrado, c.corEncontrado);
            if (!c.ajudante) {
                vMsgRetorno = QStringLiteral("Sucesso");
                GravaLogIntegracao(ARecurso, 2, identificador, resposta, url, e.chaveLogBusca, status, AIdAPI);
            }
            // The carrier sets no storing function, and calling an empty std::function would
            // throw.
            if (e.grava) e.grava(codigo);
            return true;
        }
        exibirLog(c.naoEncontrado, c.corNaoEncontrado);
        // The registration opens its own resource and sends a second request, so from here on the
        // parameters query and restResponse belong to it.
        const bool registrado = EnviaEntidadeTrafegus(e, c.recursoEnvio, AIdAPI);
        // Just the vehicle hands on the registration's result; the other entities report true once
        // the registration has returned.
        return c.veiculo ? registrado : true;
    } catch (const std::exception&) {
        // If the request itself throws, the local status is still 0 and that is what is kept for
        // the driver, the assistant and the carrier. The vehicle takes whatever status the
        // response holds at this moment, which may be that of the registration.
        vStatusCode = c.veiculo ? restResponse.status : status;
        vRecurso = c.busca;
        vJsonEnvio = c.ajudante || c.transportador ? QStringLiteral("{}") : QString();
        vIdentificador = identificador;
        if (!c.ajudante) vMsgRetorno = QStringLiteral("Falha");
        exibirLog(c.falhaBusca + resposta, ui::clRed);
        // Passes the original exception on with its message, unlike the registration, which ends
        // in Abort.
        throw;
    }
}

// Registers the entity with a POST and stores the code the service returns. It is reached from the
// search and also directly from the Enviar methods. The HTTP status is not validated here: a code
// in the reply is what separates success from refusal.
bool TF_IntegracaoMonitoramentoViagens::EnviaEntidadeTrafegus(const TEntidadeTrafegus& e, const QString& ARecurso,
                                                              double AIdAPI) {
    const Cadastro& c = *e.c;
    exibirLog(c.progressoEnvio, ui::clBlack);
    AbreRecurso(ARecurso, AIdAPI, c.envio);
    // The object goes inside a one-element array under the entity's name: for the vehicle
    // {"veiculo":[{"placa":"...","tipo_veiculo":"..."}]}. The update sends the same object without
    // this wrapping.
    const QString corpo = QStringLiteral("{\"") + c.wrapper + QStringLiteral("\":[") +
                          QString::fromStdString(e.objeto.dump()) + QStringLiteral("]}");
    PreparaChamada(Campo(Q_ParametrosIntegracao, "RECURSO"), "POST");
    CabecalhoTrafegus();
    restRequest.AddBody(corpo.toUtf8(), "application/json");
    if (!c.veiculo && !c.ajudante) vMsgRetorno.clear();
    const QString identificador = c.prefixoEnvio + e.valorEnvio;
    QString erro;
    try {
        Executa();
        const int status = restResponse.status;
        const QString resposta = RespostaTexto();
        if (c.veiculo) vMsgRetorno.clear();
        // Vehicle and driver take the strict path, where text that is not JSON raises an
        // exception. Assistant and carrier go through LeResposta, which lets such text pass as
        // null, so they end in the branch for a missing code if none is found.
        if (c.veiculo || (!c.ajudante && !c.transportador)) {
            const json j = json::parse(resposta.toStdString(), nullptr, false);
            if (j.is_discarded() || !j.is_object()) throw rtl::Exception(resposta);
            if (j.contains("error")) {
                // Only an array is accepted as the error list; any other type raises with the
                // whole reply as message. The list is kept as JSON text, so it is shown with its
                // brackets and quotes.
                if (!j["error"].is_array()) throw rtl::Exception(resposta);
                erro = QString::fromStdString(j["error"].dump());
            }
        } else {
            // Written before the reply is checked, which is why the success branch skips the log
            // for the assistant. When no code comes, the assistant gets a second row from the
            // branch below.
            if (c.ajudante)
                GravaLogIntegracao(ARecurso, 0, identificador, resposta, corpo, e.chaveLogEnvio, status, AIdAPI);
            LeResposta(resposta);
            erro = getCamposJsonString(resposta, QStringLiteral("error"));
        }
        const QString codigo = getCamposJsonString(resposta, c.codigoChave);
        // The code decides alone: with a code present, an error list read above is neither shown
        // nor treated as a failure.
        if (!codigo.isEmpty()) {
            if (e.grava) e.grava(codigo);
            exibirLog(c.sucesso, ui::clGreen);
            if (!c.ajudante) {
                vMsgRetorno = QStringLiteral("Sucesso");
                GravaLogIntegracao(ARecurso, 0, identificador, resposta, corpo, e.chaveLogEnvio, status, AIdAPI);
            }
        } else {
            exibirLog(QStringLiteral("Falha! ") + erro, ui::clRed);
            // A refused assistant is shown and logged but does not set vErro, so whoever reads
            // that flag is not told of it.
            if (!c.ajudante) {
                vErro = true;
                vMsgRetorno = QStringLiteral("Falha");
            }
            // The row carries 999 in place of the reply's real status, and the failure key. For
            // the vehicle that key is "Romaneio: " plus the list's number, where a success uses
            // the number alone; for the others the two keys are equal.
            GravaLogIntegracao(ARecurso, 0, identificador, resposta, corpo, e.chaveLogEnvioFalha, 999, AIdAPI);
        }
        // True means the exchange was completed, not that a code was stored; a refusal also comes
        // through here.
        return true;
    } catch (const std::exception& ex) {
        vStatusCode = restResponse.status;
        vRecurso = c.envio;
        vJsonEnvio = corpo;
        vIdentificador = identificador;
        if (!c.ajudante) vMsgRetorno = QStringLiteral("Falha");
        // An error list already read says more than the exception, so it is preferred. It can be
        // filled when storing the code or writing the log fails after the reply was parsed.
        QString texto = erro;
        if (texto.isEmpty()) {
            // rtl::Exception offers its message as a QString; for other exceptions the text from
            // what() is read as UTF-8.
            auto* r = dynamic_cast<const rtl::Exception*>(&ex);
            texto = r ? r->Message() : QString::fromUtf8(ex.what());
        }
        exibirLog(c.falhaEnvio + texto, ui::clRed);
        // The message is already on screen, so Abort replaces the original exception instead of
        // passing it on. The function has no return after this and depends on Abort not coming
        // back.
        rtl::Abort();
    }
}

// Sends the changed data with a PUT to the resource followed by the entity's key: plate for the
// vehicle, stored Trafegus code for the driver, CPF for the assistant. It must not read e.c, which
// the Atualizar methods leave null.
bool TF_IntegracaoMonitoramentoViagens::AtualizaEntidadeTrafegus(const TEntidadeTrafegus& e, const QString& ARecurso,
                                                                 double AIdAPI) {
    exibirLog(e.progressoAtualiza, ui::clBlack);
    // The resource name doubles as the operation's name here, since there is no Cadastro table to
    // supply one.
    AbreRecurso(ARecurso, AIdAPI, ARecurso);
    const QString corpo = QString::fromStdString(e.objeto.dump());
    PreparaChamada(Campo(Q_ParametrosIntegracao, "RECURSO") + ComponenteUrl(e.chaveAtualiza), "PUT");
    CabecalhoTrafegus();
    restRequest.AddBody(corpo.toUtf8(), "application/json");
    QString resposta;
    try {
        Executa();
        resposta = RespostaTexto();
        // A status other than 200 stores nothing, writes no log row, leaves vStatusCode as it was
        // and still returns true.
        if (restResponse.status == 200) {
            vStatusCode = restResponse.status;
            QString codigo;
            if (e.codigoNoTopo) {
                const json j = LeResposta(resposta);
                const std::string chave = e.codigoAtualiza.toStdString();
                // The type is tested because LeResposta gives null for text that is not JSON. In
                // that case the code stays empty.
                if (j.is_object() && j.contains(chave)) codigo = TextoJson(j[chave]);
            } else {
                codigo = getCamposJsonString(resposta, e.codigoAtualiza);
            }
            // Without a code in the reply the one already in the database is kept, rather than
            // being overwritten with an empty text.
            if (e.grava && !codigo.isEmpty()) e.grava(codigo);
            // The second argument differs by operation: updates pass 1, searches 2 and
            // registrations 0.
            GravaLogIntegracao(ARecurso, 1, e.identificadorAtualiza, resposta, corpo, e.chaveLogAtualiza, vStatusCode,
                               AIdAPI);
        }
        return true;
    } catch (const std::exception&) {
        vStatusCode = restResponse.status;
        vRecurso = ARecurso;
        vJsonEnvio = corpo;
        // A failure is identified by the loading list's number even for the vehicle, whose
        // successful update is logged under the plate.
        vIdentificador = Numero();
        exibirLog(e.falhaAtualiza + resposta, ui::clRed);
        rtl::Abort();
    }
}

namespace {

// Each value is written as a JSON string, numbers included, and a null or missing field becomes an
// empty string, so the member is present either way. The members keep the order of the list
// because the JSON type is the ordered one.
json Objeto(std::initializer_list<std::pair<const char*, QString>> membros) {
    json o = json::object();
    for (const auto& [nome, valor] : membros) o[nome] = S(valor);
    return o;
}

}  // namespace

// Needs Q_Romaneio to be open on the loading list. The registration's object is prepared before
// the search because BuscaEntidadeTrafegus may have to register the vehicle in the same call.
bool TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.c = &trafegus::CadastroVeiculo();
    const QString placa = Campo(Q_Romaneio, "PLACA_VEICULO");
    e.chave = placa;
    e.valorBusca = placa;
    e.chaveLogBusca = Numero();
    e.valorEnvio = placa;
    e.chaveLogEnvio = Numero();
    e.chaveLogEnvioFalha = QStringLiteral("Romaneio: ") + Numero();
    e.objeto = Objeto({{"placa", placa}, {"tipo_veiculo", Campo(Q_Romaneio, "TIPO_RODADO")}});
    // The key is read now, as a QVariant with its database type, so the later UPDATE does not
    // depend on where Q_Romaneio stands by then.
    e.grava = GravaCodigoVeiculo(Q_Romaneio.FieldByName(QStringLiteral("CODIGO_VEICULO"))->Value());
    return BuscaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// Registers without searching first. The search fields stay empty because EnviaEntidadeTrafegus
// does not read them. The object has to match the one built in BuscarVeiculoTrafegus, or the two
// ways to a registration would send different data.
bool TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.c = &trafegus::CadastroVeiculo();
    const QString placa = Campo(Q_Romaneio, "PLACA_VEICULO");
    e.valorEnvio = placa;
    e.chaveLogEnvio = Numero();
    e.chaveLogEnvioFalha = QStringLiteral("Romaneio: ") + Numero();
    e.objeto = Objeto({{"placa", placa}, {"tipo_veiculo", Campo(Q_Romaneio, "TIPO_RODADO")}});
    e.grava = GravaCodigoVeiculo(Q_Romaneio.FieldByName(QStringLiteral("CODIGO_VEICULO"))->Value());
    return EnviaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// Returns the storing step as a function that runs once a code has arrived. It holds a copy of the
// equipment key but only a pointer to this form, so it must not outlive the form; here it is used
// within the same call.
std::function<void(const QString&)> TF_IntegracaoMonitoramentoViagens::GravaCodigoVeiculo(const QVariant& equipamento) {
    return [this, equipamento](const QString& codigo) {
        Grava(QStringLiteral("UPDATE VELDA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = :id_integracao_trafegus\n"
                             " WHERE CODIGO_EQUIPAMENTO = :codigo_equipamento"),
              {{QStringLiteral("id_integracao_trafegus"), codigo}, {QStringLiteral("codigo_equipamento"), equipamento}});
    };
}

// Serves driver and assistant alike, as both are employees and share the ID_MOTORISTA_TRAFEGUS
// column. A null entity updates no row, because a comparison with null is never true in SQL.
std::function<void(const QString&)> TF_IntegracaoMonitoramentoViagens::GravaCodigoPessoa(const QVariant& entidade) {
    return [this, entidade](const QString& codigo) {
        // Every employee row of the person's entity takes the code.
        Grava(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :id_motorista_trafegus\n"
                             " WHERE ID_ENTIDADE = :id_entidade"),
              {{QStringLiteral("id_motorista_trafegus"), codigo}, {QStringLiteral("id_entidade"), entidade}});
    };
}


// The service is searched by CPF, while the log row is keyed by the person's entity and the code
// is stored through that same entity. The loading list's number appears only in the log
// identifier.
bool TF_IntegracaoMonitoramentoViagens::BuscarMotorista(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.c = &trafegus::CadastroMotorista();
    const QString entidade = Campo(Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
    e.chave = Campo(Q_Romaneio, "CPF_CNPJ_MOTORISTA");
    e.valorBusca = Numero();
    e.chaveLogBusca = entidade;
    e.valorEnvio = Numero();
    e.chaveLogEnvio = e.chaveLogEnvioFalha = entidade;
    e.objeto = Objeto({{"cpf_motorista", e.chave}, {"nome", Campo(Q_Romaneio, "NOME")}});
    e.grava = GravaCodigoPessoa(Q_Romaneio.FieldByName(QStringLiteral("ID_ENTIDADE_MOTORISTA"))->Value());
    return BuscaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// Same data as the registration part of BuscarMotorista, sent without a search. Success and
// failure are logged under the same key, the entity.
bool TF_IntegracaoMonitoramentoViagens::EnviarMotorista(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.c = &trafegus::CadastroMotorista();
    const QString entidade = Campo(Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
    e.valorEnvio = Numero();
    e.chaveLogEnvio = e.chaveLogEnvioFalha = entidade;
    e.objeto = Objeto({{"cpf_motorista", Campo(Q_Romaneio, "CPF_CNPJ_MOTORISTA")}, {"nome", Campo(Q_Romaneio, "NOME")}});
    e.grava = GravaCodigoPessoa(Q_Romaneio.FieldByName(QStringLiteral("ID_ENTIDADE_MOTORISTA"))->Value());
    return EnviaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// Works from Q_BuscaAjudanteRomaneio instead of Q_Romaneio, so that query must already be open on
// the current list. Without an assistant in it the key would be an empty text.
bool TF_IntegracaoMonitoramentoViagens::BuscarAjudante(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.c = &trafegus::CadastroAjudante();
    const QString entidade = Campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    e.chave = Campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR");
    e.valorBusca = Numero();
    e.chaveLogBusca = entidade;
    e.valorEnvio = Numero();
    e.chaveLogEnvio = e.chaveLogEnvioFalha = entidade;
    e.objeto = Objeto({{"cpf_ajudante", e.chave}, {"nome", Campo(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME")}});
    e.grava = GravaCodigoPessoa(Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("ID_ENTIDADE_ENTREGADOR"))->Value());
    return BuscaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// Registers directly from the assistant's query. The member is called "cpf_ajudante" here, against
// "cpf_motorista" for the driver, although both codes end up in the same column.
bool TF_IntegracaoMonitoramentoViagens::EnviarAjudante(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.c = &trafegus::CadastroAjudante();
    const QString entidade = Campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    e.valorEnvio = Numero();
    e.chaveLogEnvio = e.chaveLogEnvioFalha = entidade;
    e.objeto = Objeto({{"cpf_ajudante", Campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR")},
                       {"nome", Campo(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME")}});
    e.grava = GravaCodigoPessoa(Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("ID_ENTIDADE_ENTREGADOR"))->Value());
    return EnviaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// Opens the trip query itself, because the carrier's document and name come from its heading row.
// A list that the query rejects, for example a cancelled one, gives an empty document. No storing
// function is set, so the carrier's code is not kept in the database.
bool TF_IntegracaoMonitoramentoViagens::BuscarTransportador(const QString& ARecurso, double AIdAPI) {
    Q_InserirViagemTrafegus.Close();
    Q_InserirViagemTrafegus.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
    Q_InserirViagemTrafegus.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
    Q_InserirViagemTrafegus.Open();
    TEntidadeTrafegus e;
    e.c = &trafegus::CadastroTransportador();
    const QString documento = Campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    e.chave = documento;
    e.valorBusca = Numero();
    e.chaveLogBusca = documento;
    e.valorEnvio = Numero();
    e.chaveLogEnvio = e.chaveLogEnvioFalha = documento;
    const QString razao = Campo(Q_InserirViagemTrafegus, "RAZAO_SOCIAL");
    // The person type is fixed, and the company name fills both "nome" and "razao_social".
    e.objeto = Objeto({{"documento_transportador", documento},
                       {"tipo_pessoa", QStringLiteral("pjur")},
                       {"nome", razao},
                       {"razao_social", razao}});
    return BuscaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// Does not open the trip query, so it depends on BuscarTransportador or DocumentoViagemTrafegus
// having opened it for this list; on a closed query Campo returns empty texts.
bool TF_IntegracaoMonitoramentoViagens::EnviarTransportador(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.c = &trafegus::CadastroTransportador();
    const QString documento = Campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    e.valorEnvio = Numero();
    e.chaveLogEnvio = e.chaveLogEnvioFalha = documento;
    const QString razao = Campo(Q_InserirViagemTrafegus, "RAZAO_SOCIAL");
    e.objeto = Objeto({{"documento_transportador", documento},
                       {"tipo_pessoa", QStringLiteral("pjur")},
                       {"nome", razao},
                       {"razao_social", razao}});
    return EnviaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// The update sends plate and type again and also stores the code from the reply, if there is one.
// The log identifier is the bare plate, without the operation's name in front as in the search and
// the registration.
bool TF_IntegracaoMonitoramentoViagens::AtualizarVeiculo(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    const QString placa = Campo(Q_Romaneio, "PLACA_VEICULO");
    e.progressoAtualiza = QStringLiteral("Atualizando veículo");
    e.chaveAtualiza = placa;
    e.objeto = Objeto({{"placa", placa}, {"tipo_veiculo", Campo(Q_Romaneio, "TIPO_RODADO")}});
    e.codigoAtualiza = QStringLiteral("codigo");
    e.identificadorAtualiza = placa;
    e.chaveLogAtualiza = Numero();
    e.falhaAtualiza = QStringLiteral("Atenção! Falha na Busca de Veículo - ");
    e.grava = GravaCodigoVeiculo(Q_Romaneio.FieldByName(QStringLiteral("CODIGO_VEICULO"))->Value());
    return AtualizaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// The address ends in the driver's Trafegus code and not the CPF, so Q_Romaneio must already hold
// the code that an earlier search or registration stored.
bool TF_IntegracaoMonitoramentoViagens::AtualizarMotorista(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.progressoAtualiza = QStringLiteral("Atualizando motorista");
    e.chaveAtualiza = Campo(Q_Romaneio, "ID_MOTORISTA_TRAFEGUS");
    e.objeto = Objeto({{"cpf_motorista", Campo(Q_Romaneio, "CPF_CNPJ_MOTORISTA")}, {"nome", Campo(Q_Romaneio, "NOME")}});
    e.codigoAtualiza = QStringLiteral("codigo");
    // A "codigo" nested deeper in the reply is therefore not taken for the driver's code.
    e.codigoNoTopo = true;
    e.identificadorAtualiza = Numero();
    e.chaveLogAtualiza = Campo(Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
    e.falhaAtualiza = QStringLiteral("Atenção! Falha na Atualização do Motorista - ");
    e.grava = GravaCodigoPessoa(Q_Romaneio.FieldByName(QStringLiteral("ID_ENTIDADE_MOTORISTA"))->Value());
    return AtualizaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// Addressed by CPF, unlike the driver's update, and the code comes back as "codigo_embarcador",
// the same key as in the assistant's registration.
bool TF_IntegracaoMonitoramentoViagens::AtualizarAjudante(const QString& ARecurso, double AIdAPI) {
    TEntidadeTrafegus e;
    e.progressoAtualiza = QStringLiteral("Atualizando judante");
    e.chaveAtualiza = Campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR");
    e.objeto = Objeto({{"cpf_ajudante", e.chaveAtualiza}, {"nome", Campo(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME")}});
    e.codigoAtualiza = QStringLiteral("codigo_embarcador");
    e.codigoNoTopo = true;
    e.identificadorAtualiza = Numero();
    e.chaveLogAtualiza = Campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    e.falhaAtualiza = QStringLiteral("Atenção! Falha na Atualização do Ajudante - ");
    e.grava = GravaCodigoPessoa(Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("ID_ENTIDADE_ENTREGADOR"))->Value());
    return AtualizaEntidadeTrafegus(e, ARecurso, AIdAPI);
}

// ---------------------------------------------------------------- trips

QString TF_IntegracaoMonitoramentoViagens::DocumentoViagemTrafegus() {
    // Reopens a query for the current list; closing it first makes the new parameter values take
    // effect. The company is set only when the SQL mentions it, because the query for the
    // destination's CT-e has no such parameter.
    auto abre = [this](data::Query& q) {
        q.Close();
        q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        if (q.SQL().Text().contains(QLatin1String(":CODIGO_EMPRESA")))
            q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
        q.Open();
    };
    // Opened once before the trip loop, which moves through them. The delivery places and the CT-e
    // queries are opened inside the loop instead.
    for (data::Query* q : {&Q_InserirViagemTrafegus, &Q_VeiculoTrafegus, &Q_MotoristaTrafegus, &Q_OrigemEmpresaTrafegus,
                           &Q_ClienteUltimaEntregaTrafegus})
        abre(*q);

    // Returns the notes of one CT-e as an array. It uses a query of its own, so the cursor of the
    // CT-e query being walked by the caller stays where it is.
    auto notas = [this](const QVariant& idCte) {
        json lista = json::array();
        Q_NFeConhecimentosTrafegus.Close();
        Q_NFeConhecimentosTrafegus.ParamByName(QStringLiteral("ID_CTE"))->SetValue(idCte);
        Q_NFeConhecimentosTrafegus.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        Q_NFeConhecimentosTrafegus.Open();
        for (Q_NFeConhecimentosTrafegus.First(); !Q_NFeConhecimentosTrafegus.Eof(); Q_NFeConhecimentosTrafegus.Next())
            lista.push_back(Objeto({{"vnfi_numero", Campo(Q_NFeConhecimentosTrafegus, "VNFI_NUMERO")},
                                    {"vnfi_pedido", Campo(Q_NFeConhecimentosTrafegus, "VNFI_PEDIDO")},
                                    {"vnfi_valor", Campo(Q_NFeConhecimentosTrafegus, "VNFI_VALOR")}}));
        return lista;
    };
    // Describes the CT-e on the query's current row together with its notes. It accepts either
    // CT-e query because both return the same three columns.
    auto conhecimento = [&](data::Query& q) {
        json cte = Objeto({{"vlco_numero", Campo(q, "NUMERO_DOCUMENTO")},
                           {"vlco_valor", Campo(q, "VALOR_PRESTACAO_SERVICO_TOTAL")}});
        cte["notas_fiscais"] = notas(q.FieldByName(QStringLiteral("ID_CTE"))->Value());
        return cte;
    };
    // Turns the current row into a place. The origin query names its columns differently, hence
    // the flag, and the origin sends the city's name in "cida_descricao_ibge" where the delivery
    // places send the IBGE municipality code. On an empty query the members are still present,
    // with empty texts.
    auto lugar = [](data::Query& q, bool origem) {
        return Objeto({{"vloc_descricao", Campo(q, "NOME_FANTASIA")},
                       {"logradouro", Campo(q, "ENDERECO")},
                       {"complemento", QString()},
                       {"cep", Campo(q, "CEP")},
                       {"numero", Campo(q, "NUMERO")},
                       {"bairro", Campo(q, "BAIRRO")},
                       {"cida_descricao_ibge", origem ? Campo(q, "CIDADE") : Campo(q, "CODIGO_MUNICIPIO_IBGE")},
                       {"sigla_estado", origem ? Campo(q, "UF") : Campo(q, "ESTADO")},
                       {"pais", QString()},
                       {"refe_latitude", origem ? Campo(q, "REFE_LATITUDE") : Campo(q, "LATITUDE")},
                       {"refe_longitude", origem ? Campo(q, "REFE_LONGITUDE") : Campo(q, "LONGITUDE")}});
    };

    json viagens = json::array();
    // Read once, so that the planned start and end are counted from the same moment.
    const QDateTime agora = AgoraLocal();
    for (Q_InserirViagemTrafegus.First(); !Q_InserirViagemTrafegus.Eof(); Q_InserirViagemTrafegus.Next()) {
        json v = Objeto({{"viag_codigo_externo", Campo(Q_InserirViagemTrafegus, "VIAG_CODIGO_EXTERNO")},
                         {"viag_ttra_codigo", Campo(Q_InserirViagemTrafegus, "VIAG_TTRA_CODIGO")},
                         {"viag_pgpg_codigo", Campo(Q_InserirViagemTrafegus, "VIAG_PGPG_CODIGO")},
                         {"documento_transportador", Campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR")}});
        QString valor = Campo(Q_InserirViagemTrafegus, "VIAG_VALOR_CARGA");
        // The amount may arrive as text with a decimal comma: "1234,56" becomes "1234.56". Text
        // that already has a point is left as it is.
        const auto virgula = valor.indexOf(QLatin1Char(','));
        if (virgula >= 0) valor[virgula] = QLatin1Char('.');
        v["viag_valor_carga"] = S(valor);
        json veiculos = json::array();
        for (Q_VeiculoTrafegus.First(); !Q_VeiculoTrafegus.Eof(); Q_VeiculoTrafegus.Next())
            veiculos.push_back(Objeto({{"placa", Campo(Q_VeiculoTrafegus, "PLACA")}}));
        // Without a vehicle this is an empty array, not a missing member; the drivers below follow
        // the same rule.
        v["veiculos"] = veiculos;
        json motoristas = json::array();
        for (Q_MotoristaTrafegus.First(); !Q_MotoristaTrafegus.Eof(); Q_MotoristaTrafegus.Next())
            motoristas.push_back(Objeto({{"cpf_moto", Campo(Q_MotoristaTrafegus, "CPF_MOTO")}}));
        v["motoristas"] = motoristas;
        // The planned start is 600 seconds, or ten minutes, from now and the end 24 hours from
        // now: built at 14:00, the trip runs from 14:10 to 14:00 the next day.
        v["viag_previsao_inicio"] = S(DataIso(agora.addSecs(600)));
        v["viag_previsao_fim"] = S(DataIso(agora.addSecs(24 * 3600)));
        // The route comes from Q_Romaneio, which this method does not open; if that query is
        // closed, the coordinates go out empty.
        v["coordenadas"] = S(Campo(Q_Romaneio, "POLYLINE_ROTEIRIZADOR"));
        v["origem"] = lugar(Q_OrigemEmpresaTrafegus, true);
        json locais = json::array();
        abre(Q_LocalEntregaTrafegus);
        for (Q_LocalEntregaTrafegus.First(); !Q_LocalEntregaTrafegus.Eof(); Q_LocalEntregaTrafegus.Next()) {
            json local = lugar(Q_LocalEntregaTrafegus, false);
            // The CT-e are fetched again for each place, filtered by its customer. Two places of
            // the same customer therefore get the same CT-e.
            Q_ConhecimentosTrafegus.Close();
            Q_ConhecimentosTrafegus.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
            Q_ConhecimentosTrafegus.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
                ->SetValue(Q_LocalEntregaTrafegus.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
            Q_ConhecimentosTrafegus.Open();
            // A place without an authorised CT-e goes out without the "conhecimentos" member at
            // all, rather than with an empty array.
            if (!Q_ConhecimentosTrafegus.IsEmpty()) {
                json ctes = json::array();
                for (Q_ConhecimentosTrafegus.First(); !Q_ConhecimentosTrafegus.Eof(); Q_ConhecimentosTrafegus.Next())
                    ctes.push_back(conhecimento(Q_ConhecimentosTrafegus));
                local["conhecimentos"] = ctes;
            }
            locais.push_back(local);
        }
        v["locais"] = locais;
        // The destination is the first row in loading order. It comes from the same set of places
        // as "locais", so it is found there as well.
        Q_ClienteUltimaEntregaTrafegus.First();
        json destino = lugar(Q_ClienteUltimaEntregaTrafegus, false);
        abre(Q_ConhecimentoUltimaEntregaTrafegus);
        // The freshly opened query stands on its first row, so exactly one CT-e is sent, the one
        // of the lowest loading position. The explicit json::array keeps it a one-element array.
        if (!Q_ConhecimentoUltimaEntregaTrafegus.IsEmpty())
            destino["conhecimentos"] = json::array({conhecimento(Q_ConhecimentoUltimaEntregaTrafegus)});
        v["destino"] = destino;
        viagens.push_back(v);
    }
    // When the trip query returns no row the document becomes {"viagem":[{}]}, so the array sent
    // has at least one element.
    if (viagens.empty()) viagens.push_back(json::object());
    json doc;
    doc["viagem"] = viagens;
    return QString::fromStdString(doc.dump(2));
}

// Builds the document, sends it and stores the trip code on the loading list. A refusal in the
// reply's body sets vErro and returns true, while a refused status, an unreadable reply or a
// failed request is rethrown. Callers need to look at vErro as well as at the result.
bool TF_IntegracaoMonitoramentoViagens::InserirViagem(const QString& ARecurso, double AIdAPI) {
    exibirLog(QStringLiteral("Enviando Viagem"), ui::clBlack);
    AbreRecurso(ARecurso, AIdAPI, QStringLiteral("InserirViagem"));
    const QString url = Campo(Q_ParametrosIntegracao, "RECURSO");
    // Kept in a variable because the same text is sent, logged and, on failure, handed over in
    // vJsonEnvio; building it again would give other times.
    const QString documento = DocumentoViagemTrafegus();
    PreparaChamada(url, "POST");
    CabecalhoTrafegus();
    restRequest.AddBody(documento.toUtf8(), "application/json");
    vMsgRetorno.clear();
    const QString identificador = QStringLiteral("InserirViagem Romaneio: ") + Numero();
    QString erros;
    try {
        Executa();
        const int status = restResponse.status;
        const QString resposta = RespostaTexto();
        // Its own reply's status: a refusal by status shows the status text in place of the error list.
        try {
            ValidaStatusCode(status);
        } catch (const rtl::Exception& e) {
            erros = e.Message();
            throw;
        }
        const json j = json::parse(resposta.toStdString(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw rtl::Exception(resposta);
        // "mensagem" wins when both members are present. Whichever is found has to be an array,
        // otherwise the whole reply is raised as the error.
        const char* membro = j.contains("mensagem") ? "mensagem" : j.contains("error") ? "error" : nullptr;
        if (membro) {
            if (!j[membro].is_array()) throw rtl::Exception(resposta);
            erros = QString::fromStdString(j[membro].dump());
        }
        const QString codigo = getCamposJsonString(resposta, QStringLiteral("cod_viagem"));
        // The trip code decides success: a reply that has both a code and messages counts as
        // accepted, and the messages are not shown.
        if (!codigo.isEmpty()) {
            vStatusCode = status;
            // Records the trip code that StatusViagemTrafegus later puts in its address.
            // STATUS_MONITORAMENTO goes to '1' here, then to '2' on confirmation or '3' on
            // cancellation.
            Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1',\n"
                                 "       ID_VIAGEM_TRAFEGUS = :id_viagem_trafegus\n"
                                 " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
                  {{QStringLiteral("id_viagem_trafegus"), codigo}, {QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
            exibirLog(QStringLiteral("Viagem enviado com sucesso!"), ui::clGreen);
            vMsgRetorno = QStringLiteral("Sucesso");
            vViagemFaturada = true;
            GravaLogIntegracao(ARecurso, 0, identificador, resposta, documento, Numero(), status, AIdAPI);
        } else {
            exibirLog(erros, ui::clRed);
            vErro = true;
            vMsgRetorno = QStringLiteral("Falha");
            // As in the registrations, the row of a refusal gets 999 instead of the reply's
            // status.
            GravaLogIntegracao(ARecurso, 0, identificador, resposta, documento, Numero(), 999, AIdAPI);
        }
        return true;
    } catch (const std::exception&) {
        vStatusCode = restResponse.status;
        vRecurso = QStringLiteral("enviarViagem");
        vJsonEnvio = documento;
        vIdentificador = identificador;
        vMsgRetorno = QStringLiteral("Falha");
        // The list is empty here when the request itself failed or the reply could not be read, so
        // the message then ends after the dash.
        exibirLog(QStringLiteral("Atenção! Falha no Envio de Viagem - ") + erros, ui::clRed);
        throw;
    }
}

// Common to confirming and cancelling, which differ in the status sent, the one stored and the
// handling of failures. A cancellation leaves vMsgRetorno untouched throughout; a confirmation
// clears it and then sets it to the outcome.
bool TF_IntegracaoMonitoramentoViagens::StatusViagemTrafegus(const QString& ARecurso, double AIdAPI, bool cancela) {
    exibirLog(cancela ? QStringLiteral("CancelarViagem") : QStringLiteral("Efetivando Viagem"), ui::clBlack);
    AbreRecurso(ARecurso, AIdAPI, cancela ? QStringLiteral("cancelarViagem") : QStringLiteral("AtualizarViagem"));
    // Loads the list again so that the trip code written by InserirViagem is in Q_Romaneio when
    // the address is built.
    CarregaDadosRomaneio(vSequencialRomaneio, vCodigoEmpresa);
    QString url = Campo(Q_ParametrosIntegracao, "RECURSO");
    // The configured address has a place marker instead of ending in the key: with trip code 77,
    // "viagem/:id_viagem" becomes "viagem/77". The match is case-sensitive.
    url.replace(QStringLiteral(":id_viagem"), ComponenteUrl(Campo(Q_Romaneio, "ID_VIAGEM_TRAFEGUS")), Qt::CaseSensitive);
    PreparaChamada(url, "PUT");
    CabecalhoTrafegus();
    // The new status in the body is what tells the two operations apart for the service: 2
    // cancels, 1 confirms.
    restRequest.AddBody(cancela ? QByteArray(" {\"status_viagem\": {\"id_novo_status\": 2}}")
                                : QByteArray(" {\"status_viagem\": {\"id_novo_status\": 1}}"),
                        "application/json");
    if (!cancela) vMsgRetorno.clear();
    // The log keeps an empty object as the request, not the body sent.
    const QString envio = QStringLiteral("{}");
    QString resposta;
    try {
        Executa();
        resposta = RespostaTexto();
        const int status = restResponse.status;
        // Only 201 changes the loading list. Any other status, 200 included, is shown as a refusal
        // and leaves STATUS_MONITORAMENTO as it was.
        if (status == 201) {
            vStatusCode = 201;
            Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :status_monitoramento\n"
                                 " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
                  {{QStringLiteral("status_monitoramento"), cancela ? QStringLiteral("3") : QStringLiteral("2")},
                   {QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
            if (cancela) {
                exibirLog(QStringLiteral("Viagem Cancelada com sucesso!"), ui::clGreen);
                GravaLogIntegracao(ARecurso, 0, QStringLiteral("Cancelamento viagem"), resposta, envio, Numero(), 201, AIdAPI);
            } else {
                exibirLog(QStringLiteral("Viagem Efetivada com sucesso!"), ui::clGreen);
                vMsgRetorno = QStringLiteral("Sucesso");
                GravaLogIntegracao(ARecurso, 0, QStringLiteral("Efetivando viagem"), resposta, envio, Numero(), 201, AIdAPI);
            }
        } else {
            exibirLog(resposta, ui::clRed);
            // A refused confirmation is logged with the reply's real status. A refused
            // cancellation is shown on screen but gets no log row, and both return true.
            if (!cancela) {
                vMsgRetorno = QStringLiteral("Falha");
                GravaLogIntegracao(ARecurso, 0, QStringLiteral("Efetivando viagem"), resposta, envio, Numero(), status,
                                   AIdAPI);
            }
        }
        return true;
    } catch (const std::exception&) {
        vStatusCode = restResponse.status;
        vJsonEnvio = envio;
        // A failed cancellation reports false and lets the caller go on, whereas a failed
        // confirmation ends in Abort below. The identifiers set here end in "Pendente", unlike
        // those of the rows logged above.
        if (cancela) {
            vRecurso = QStringLiteral("CancelarViagem");
            vIdentificador = QStringLiteral("Cancelamento viagem Pendente");
            exibirLog(QStringLiteral("Atenção! Falha no cancelamento da viagem - ") + resposta +
                          QStringLiteral(", verique no console de integração"),
                      ui::clRed);
            return false;
        }
        vRecurso = QStringLiteral("efetivarviagem");
        vIdentificador = QStringLiteral("Efetivando viagem Pendente");
        vMsgRetorno = QStringLiteral("Falha");
        exibirLog(QStringLiteral("Atenção! Falha na efetivação da viagem - ") + resposta, ui::clRed);
        rtl::Abort();
    }
}

bool TF_IntegracaoMonitoramentoViagens::AtualizarViagem(const QString& ARecurso, double AIdAPI) {
    return StatusViagemTrafegus(ARecurso, AIdAPI, false);
}

bool TF_IntegracaoMonitoramentoViagens::CancelarViagem(const QString& ARecurso, double AIdAPI) {
    return StatusViagemTrafegus(ARecurso, AIdAPI, true);
}
