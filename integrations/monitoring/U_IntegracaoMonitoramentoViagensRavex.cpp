// Ravex operations of TF_IntegracaoMonitoramentoViagens: the invoiced trip of a loading list with one delivery
// per order, the list's authorised invoices and their items, and the trip's cancellation. Every element sent
// keeps the identifier Ravex gave it on its own row; a stored identifier is what marks it as sent.

#include <functional>

#include <nlohmann/json.hpp>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_OperacaoRavex.h"
#include "platform/rtl/Exceptions.h"

namespace {

using json = nlohmann::ordered_json;

// Gives empty text for a closed query or one without rows. Many identifiers below are tested with
// isEmpty(), so "no row" counts as "no identifier".
QString Campo(data::Query& q, const char* nome) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(nome))->AsString() : QString();
}

// The resource's ":name" places filled with the given ids, each percent-encoded.
std::function<QString(const QString&)> ComIds(QList<QPair<QString, QString>> ids) {
    // The ids are stored in the returned function because the URL they belong to is known later,
    // when ChamadaRavex has opened the resource. The URL comes in by value since replace() changes
    // it. Pairs are applied in order, so a place whose name begins another place's name would have
    // to come after the longer one.
    return [ids = std::move(ids)](QString url) {
        for (const auto& [lugar, valor] : ids) url.replace(lugar, ComponenteUrl(valor), Qt::CaseSensitive);
        return url;
    };
}

// Looks at the column's null state, which Campo cannot report. A closed or empty query counts as
// null too, so the callers take the branch for an element not sent yet.
bool Nulo(data::Query& q, const char* nome) {
    return !q.Active() || q.IsEmpty() || q.FieldByName(QLatin1String(nome))->IsNull();
}

std::string Txt(data::Query& q, const char* nome) { return Campo(q, nome).toStdString(); }

// The column's text with the decimal comma as a point.
std::string Ponto(data::Query& q, const char* nome) {
    // "1234,5" becomes "1234.5". The replacement covers each comma and leaves points alone, so it
    // expects text without thousands separators. The result goes into the document as a JSON
    // string, not as a number.
    return Campo(q, nome).replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
}

// Date and time as the service reads them, taken as they are (no zone conversion).
std::string Iso(const QDateTime& d) {
    // The quoted T and Z are literal letters in the format, so a value of 14:05:09 is written as
    // T14:05:09.000Z whatever zone it was read in.
    return d.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toStdString();
}

// The loading list's condition on the company: the list's own, or any when the screen holds 0.
const char* const kEmpresaRomaneio = "(R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR NVL(:CODIGO_EMPRESA, 0) = 0)";

const QString kSufixoVerifique = QStringLiteral(", verifique no console de integração");
const QString kSufixoVerique = QStringLiteral(", verique no console de integração");

}  // namespace

void TF_IntegracaoMonitoramentoViagens::MontaConsultasRavex() {
    const QString empresa = QLatin1String(kEmpresaRomaneio);
    // The totals are subqueries and not joins, so several invoices do not multiply the trip's
    // single row. ID_MONITORAMENTO turns a missing identifier into 0, and 0 is what the chain
    // below reads as "not sent". Cancelled lists, transhipments and lists with a returned invoice
    // give no row at all.
    Q_ViagemFaturada.SQL().SetText(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO IDENTIFICADOR, 0 TEMPERATURAMINIMA, 0 TEMPERATURAMAXIMA, 'DIS' TIPO,\n"
        "       (SELECT NVL(SUM(NS.PESO_BRUTO), 0) FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PESOBRUTOTOTAL,\n"
        "       (SELECT NVL(SUM(NS.PESO_LIQUIDO), 0) FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PESOLIQUIDOTOTAL,\n"
        "       (SELECT NVL(SUM(NS.VALOR_TOTAL), 0) FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) VALOR,\n"
        "       (SELECT NVL(SUM(NS.QUANTIDADE_VOLUMES), 0) FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) QUANTIDADECAIXAS,\n"
        "       R.KM_FINAL KMESTIMADO, 0 DIVISAOEMPRESARIAL, 0 ORIGEMID, 0 DESTINOID, 0 TABELAFRETEID, 0 MOTORISTAID,\n"
        "       0 VIAGEMPLANEJADAID, 0 PROJETOID,\n"
        "       PR.ID_EMBARCADOR_RAVEX, PR.ID_EMPRESA_RAVEX UNIDADEID,\n"
        "       PP.ID_INTEGRACAO_RAVEX COOPERATIVAID, PP.ID_INTEGRACAO_RAVEX TRANSPORTADORAID,\n"
        "       E.ID_INTEGRACAO_RAVEX VEICULOID, NVL(R.ID_VIAGEM_MONITORAMENTO, 0) ID_MONITORAMENTO\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  LEFT JOIN VELDA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        "  LEFT JOIN VELDA_FRO.PROPRIETARIO PP ON PP.CODIGO_PROPRIETARIO = E.CODIGO_PROPRIETARIO\n"
        "  LEFT JOIN VELDA_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND ") + empresa + QStringLiteral("\n"
        "   AND NVL(R.TRANSBORDO_CARGA, 0) = 0\n"
        "   AND NVL(R.SITUACAO, 'A') <> 'C'\n"
        "   AND NOT EXISTS (SELECT 1\n"
        "                     FROM VELDA_VEN.PEDIDO P\n"
        "                     JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "                     JOIN VELDA_MAT.NOTA_DEVOLUCAO D ON D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "                    WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"));
    // The delivery sequence runs against the loading order: orders loaded as 1, 2 and 3 are
    // numbered 3, 2 and 1. The ORDER BY repeats the window's ordering, so the rows are also sent
    // in that sequence. Address and coordinates come from the order's delivery place when it has
    // one, otherwise from the customer.
    Q_Entregas.SQL().SetText(QStringLiteral(
        "SELECT ROW_NUMBER() OVER (ORDER BY P.ORDEM_CARREGAMENTO DESC) SEQUENCIA, 1 QUANTIDADEESTIMADANOTASFISCAIS,\n"
        "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.LATITUDE ELSE C.LATITUDE END LATITUDE,\n"
        "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.LONGITUDE ELSE C.LONGITUDE END LONGITUDE,\n"
        "       (SELECT NVL(SUM(NS.PESO_BRUTO), 0) FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_BRUTO,\n"
        "       (SELECT NVL(SUM(NS.PESO_LIQUIDO), 0) FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_LIQUIDO,\n"
        "       TC.DESCRICAO TIPOCLIENTE,\n"
        "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.CIDADE || '/' || LE.UF\n"
        "            ELSE C.CIDADE || '/' || C.UF END CIDADE,\n"
        "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.BAIRRO ELSE C.BAIRRO END BAIRRO,\n"
        "       C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, P.SEQUENCIAL_PEDIDO, P.ID_ENTREGA_MONITORAMENTO\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
        "  LEFT JOIN VELDA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND NVL(R.SITUACAO, 'A') <> 'C'\n"
        "   AND ") + empresa + QStringLiteral("\n ORDER BY P.ORDEM_CARREGAMENTO DESC"));
    // NUMEROPEDIDO is not an order number here: the alias holds ID_ENTREGA_MONITORAMENTO, the
    // delivery's identifier at Ravex, which the invoice's URL needs. An invoice has to be
    // authorised and its order has to be on the same list. The CTe is optional: without one its
    // columns are null, while a CTe without a cargo value gives 0.
    Q_NotasFiscais.SQL().SetText(QStringLiteral(
        "SELECT 1 SEQUENCIA, 'E' TIPOOCORRENCIA, NF.NUMERO_DOCUMENTO NUMERO, NF.SERIE,\n"
        "       NF.PESO_BRUTO PESOBRUTO, NF.PESO_LIQUIDO PESOLIQUIDO, NF.VALOR_TOTAL VALOR,\n"
        "       NF.QUANTIDADE_VOLUMES QUANTIDADECAIXAS, NF.QUANTIDADE_VOLUMES QUANTIDADEESTIMADAITENS,\n"
        "       CT.NUMERO_DOCUMENTO NUMEROCTE, CT.DATA_EMISSAO DATAEMISSAOCTE,\n"
        "       CASE WHEN CT.ID_CTE IS NULL THEN NULL ELSE NVL(CT.VALOR_TOTAL_CARGA, 0) END VALORCTE,\n"
        "       PR.ID_EMBARCADOR_RAVEX REMETENDEID, R.ID_VIAGEM_MONITORAMENTO,\n"
        "       NS.SEQUENCIAL_NOTA_SAIDA, NF.ID_NOTA_FISCAL,\n"
        "       P.ID_ENTREGA_MONITORAMENTO NUMEROPEDIDO, NF.ID_INTEGRACAO_MONITORAMENTO ID_MONITORAMENTO_NOTA\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
        "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "   AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        "  LEFT JOIN VELDA_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  LEFT JOIN (SELECT CVP.SEQUENCIAL_NOTA_SAIDA, C.ID_CTE, C.NUMERO_DOCUMENTO, C.DATA_EMISSAO,\n"
        "                    C.VALOR_TOTAL_CARGA\n"
        "               FROM VELDA_FIS.CTE_VIAGEM_PEDIDO CVP\n"
        "               JOIN VELDA_FIS.CTE_VIAGEM CV ON CV.ID_CTE_VIAGEM = CVP.ID_CTE_VIAGEM\n"
        "               JOIN VELDA_FIS.CTE C ON C.ID_CTE = CV.ID_CTE AND C.SITUACAO = 'A') CT\n"
        "    ON CT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND NF.SITUACAO = 'A'\n"
        "   AND NVL(R.SITUACAO, 'A') <> 'C'\n"
        "   AND ") + empresa + QStringLiteral("\n ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    // Net weight from the product's net weight; gross from its gross weight; a KG item is its quantity.
    Q_ItensNotasFiscais.SQL().SetText(QStringLiteral(
        "SELECT ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA) SEQUENCIA,\n"
        "       ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA) PRIORIDADE,\n"
        "       I.CODIGO_PRODUTO REFERENCIAITEM, I.DESCRICAO DESCRICAOITEM, I.UNIDADE_MEDIDA UNIDADE,\n"
        "       I.VALOR_UNITARIO VALORUNITARIO, I.QUANTIDADE_VOLUMES QUANTIDADE,\n"
        "       CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PD.PESO_BRUTO END PESOBRUTO,\n"
        "       CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PD.PESO_LIQUIDO END PESOLIQUIDO,\n"
        "       I.ID_ITEM_NOTA, I.ID_INTEGRACAO_MONITORAMENTO, I.ID_NOTA_FISCAL, PD.ID_INTEGRACAO_RAVEX PRODUTOID\n"
        "  FROM VELDA_NFE.ITEM_NOTA I\n"
        "  JOIN VELDA_VEN.PRODUTO PD ON PD.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
        "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
        " WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND NVL(R.SITUACAO, 'A') <> 'C'\n"
        "   AND ") + empresa + QStringLiteral("\n ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA"));
}

// Reads the trip, its deliveries and its invoices again, which is how identifiers just written
// reach the next step. It also moves the three cursors, since each loop starts where Open() leaves
// them. The items are not included because they depend on one invoice and are opened for it.
void TF_IntegracaoMonitoramentoViagens::openQuerys(const QString& vProcesso) {
    // With another layout or process name nothing is closed or reopened, and the queries keep the
    // rows they had.
    if (layout_ != QLatin1String("X")) return;
    if (vProcesso != QLatin1String("MonitoramentoRavex")) return;
    for (data::Query* q : {&Q_ViagemFaturada, &Q_Entregas, &Q_NotasFiscais}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
        q->Open();
    }
}

// ---------------------------------------------------------------- one call


bool TF_IntegracaoMonitoramentoViagens::ChamadaRavex(const TOperacaoRavex& op, const QString& ARecurso,
                                                     double AIdAPI) {
    // Carries out one operation described by op: opens the resource, sends the request, judges the
    // reply, stores the identifier, logs, and runs the follow-up. The result tells the chain
    // whether to go on, and it is not the same as success: several refusals return true, and some
    // of those raise vErro for the caller to check.
    if (!op.progresso.isEmpty()) exibirLog(op.progresso, ui::clBlack);
    // When the check is not meant to abort, an EAbort from opening the resource becomes vErro with
    // a false result, so the chain ends quietly. Otherwise the abort passes through to the
    // button's handler. This part is outside the main try block, so the failure text below is not
    // shown for it.
    if (op.checagemAborta) {
        AbreRecurso(ARecurso, AIdAPI, op.nome);
    } else {
        try {
            AbreRecurso(ARecurso, AIdAPI, op.nome);
        } catch (const rtl::EAbort&) {
            vErro = true;
            return false;
        }
    }
    QString resposta;
    bool enviou = false;
    try {
        // The URL is built at this point and not by the operation, because RECURSO belongs to the
        // resource opened just above.
        PreparaChamada(op.url(Campo(Q_ParametrosIntegracao, "RECURSO")), op.metodo);
        restRequest.AddBody(op.corpo.toUtf8(), "application/json");
        enviou = true;
        try {
            Executa();
            resposta = RespostaTexto();
        } catch (const net::ENetError&) {
            // Saves the body of an error reply before the exception moves on; the failure message
            // below is put together from resposta.
            resposta = restResponse.Text();
            throw;
        }
        const int status = restResponse.status;
        const QString sucesso = getCamposJsonString(resposta, QStringLiteral("success"));
        // Both conditions are needed: a reply with status 200 and "success" false is a refusal,
        // and so is one where "success" cannot be read as "true".
        if (status != 200 || sucesso != QLatin1String("true")) {
            if (op.recusada) op.recusada();
            // A refusal skips the write, the success text and the log row. Silence and highlight
            // return true, so the chain goes on. rcVermelhoErro also returns true but sets vErro.
            // rcVermelho returns false and stops the caller. rcVermelhoFalse prints the reply only
            // when "success" is "false". rcFalha throws, which leads to the handler at the end of
            // this method.
            switch (op.recusa) {
                case TOperacaoRavex::rcSilencio:
                    return true;
                case TOperacaoRavex::rcDestaque:
                    exibirLog(op.naoEncontrada, ui::clHighlight);
                    return true;
                case TOperacaoRavex::rcVermelhoErro:
                    exibirLog(resposta, ui::clRed);
                    vErro = true;
                    return true;
                case TOperacaoRavex::rcVermelho:
                    exibirLog(resposta, ui::clRed);
                    return false;
                case TOperacaoRavex::rcVermelhoFalse:
                    if (sucesso == QLatin1String("false")) exibirLog(resposta, ui::clRed);
                    return true;
                case TOperacaoRavex::rcFalha:
                    throw rtl::Exception(resposta);
            }
        }
        vStatusCode = status;
        // The identifier is stored before the success is announced and logged, so an update that
        // fails ends in the failure path and not under a success message. campoDados names the
        // field of the reply that holds it.
        if (op.grava) op.grava(getCamposJsonString(resposta, op.campoDados));
        if (!op.sucesso.isEmpty()) exibirLog(op.sucesso, ui::clGreen);
        // descricaoDe, when given, replaces the fixed description with text taken from the reply.
        // The key is asked for here, after the write.
        GravaLogIntegracao(ARecurso, 0, op.descricaoDe ? op.descricaoDe(resposta) : op.descricao, resposta, op.corpo, op.chave ? op.chave() : QString(), status,
                           AIdAPI);
        // The follow-up runs after this element is stored and logged. If it fails, the method
        // returns false but the element stays marked as sent, so a later run continues with what
        // is left.
        if (op.depois && !op.depois()) return false;
        return true;
    } catch (const std::exception&) {
        // Nothing went out when the request could not be built: only what a reply would tell is missing.
        vStatusCode = enviou ? restResponse.status : 0;
        // These members describe the failure for whoever logs it. btnEnviaCargaClick, for one,
        // copies vIdentificador, vJsonEnvio and vStatusCode into its log row.
        vRecurso = op.nome;
        vJsonEnvio = op.corpo;
        vIdentificador = op.identificadorFalha;
        exibirLog(op.textoFalha + resposta + op.sufixoFalha, ui::clRed);
        // Three ways to report a failure: vErro for callers that check it later, an abort for
        // chains that must end at once, and the false result. The abort is raised inside the
        // handler, so it leaves this method and is not caught here again.
        if (op.marcaErro) vErro = true;
        if (op.falhaAborta) rtl::Abort();
        return false;
    }
}

namespace {
// Going through a 64-bit integer keeps every digit of a key held as a double: 1234567 stays
// "1234567", where QString::number on the double would by default give "1.23457e+06". A fraction
// would be cut off.
QString NumeroTexto(double v) { return QString::number(qint64(v)); }
}  // namespace

// ---------------------------------------------------------------- the trip

bool TF_IntegracaoMonitoramentoViagens::localizarViagemFaturadaIdentificador(const QString& ARecurso, double AIdAPI) {
    // Looks the trip up by the loading list's number, which is appended to the resource's URL. The
    // lookup writes nothing to the list: whether the trip is sent afterwards depends on the stored
    // identifier, not on this answer.
    const QString identificador = Campo(Q_ViagemFaturada, "IDENTIFICADOR");
    TOperacaoRavex op;
    op.nome = QStringLiteral("localizarViagemFaturadaIdentificador");
    op.progresso = QStringLiteral("Localizando Viagem Faturada");
    op.metodo = "GET";
    op.url = [identificador](const QString& url) { return url + ComponenteUrl(identificador); };
    op.corpo = QStringLiteral("{}");
    op.sucesso = QStringLiteral("Viagem Faturada encontrada");
    op.descricao = QStringLiteral("Localiza Viagem Faturada");
    op.chave = [identificador] { return identificador; };
    // Not finding the trip is the normal case for a first send, so it shows a highlighted line and
    // returns true. Only a failed call stops the chain.
    op.recusa = TOperacaoRavex::rcDestaque;
    op.naoEncontrada = QStringLiteral("Viagem Faturada não encontrada");
    op.identificadorFalha = QStringLiteral("Localiza Viagem Faturada Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Localiza Viagem Faturada - ");
    op.sufixoFalha = kSufixoVerifique;
    op.marcaErro = true;
    op.checagemAborta = false;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::enviarViagemFaturada(const QString& ARecurso, double AIdAPI) {
    // Needs Q_ViagemFaturada open on the trip's row. Most values travel as JSON strings, taken
    // from the columns as text; decimal weights and the value pass through Ponto so the comma of
    // the column's text does not reach the service.
    data::Query& v = Q_ViagemFaturada;
    const QDateTime agora = DataHoraServidor();
    json corpo;
    corpo["identificador"] = Txt(v, "IDENTIFICADOR");
    corpo["estimativaInicio"] = Iso(agora);
    // The expected end is one day after the server's current time, since the query supplies no
    // planned end.
    corpo["estimativaFim"] = Iso(agora.addDays(1));
    corpo["temperaturaMinima"] = Txt(v, "TEMPERATURAMINIMA");
    corpo["temperaturaMaxima"] = Txt(v, "TEMPERATURAMAXIMA");
    corpo["produto"] = "";
    corpo["observacoes"] = "";
    corpo["tipo"] = Txt(v, "TIPO");
    corpo["pesoBrutoTotal"] = Ponto(v, "PESOBRUTOTOTAL");
    corpo["pesoLiquidoTotal"] = Ponto(v, "PESOLIQUIDOTOTAL");
    corpo["valor"] = Ponto(v, "VALOR");
    corpo["numeroOrdemCarregamento"] = "";
    corpo["kmEstimado"] = Txt(v, "KMESTIMADO");
    corpo["quantidadeCaixas"] = Txt(v, "QUANTIDADECAIXAS");
    corpo["possuiOrdemEspecial"] = false;
    corpo["divisaoEmpresarial"] = Txt(v, "DIVISAOEMPRESARIAL");
    corpo["computarIndicador"] = true;
    corpo["origemId"] = Txt(v, "ORIGEMID");
    corpo["destinoId"] = Txt(v, "DESTINOID");
    corpo["tabelaFreteId"] = Txt(v, "TABELAFRETEID");
    corpo["motoristaId"] = Txt(v, "MOTORISTAID");
    corpo["embarcadorId"] = Txt(v, "ID_EMBARCADOR_RAVEX");
    corpo["unidadeId"] = Txt(v, "UNIDADEID");
    corpo["cooperativaId"] = Txt(v, "COOPERATIVAID");
    corpo["transportadoraId"] = Txt(v, "TRANSPORTADORAID");
    corpo["veiculoId"] = Txt(v, "VEICULOID");
    corpo["viagemPlanejadaId"] = Txt(v, "VIAGEMPLANEJADAID");
    corpo["projetoId"] = Txt(v, "PROJETOID");

    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarViagemFaturada");
    op.progresso = QStringLiteral("Enviando Viagem Faturada");
    op.metodo = "POST";
    op.url = [](const QString& url) { return url; };
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Viagem Faturada enviada com sucesso");
    op.descricao = QStringLiteral("Confirmação de Envio de Viagem Faturada Concluído");
    // The returned identifier goes onto the loading list. An empty one is passed as a null value
    // and not as empty text, so the list still counts as not sent.
    op.grava = [this](const QString& dados) {
        Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :id_viagem_monitoramento\n"
                             " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
              {{QStringLiteral("id_viagem_monitoramento"), dados.isEmpty() ? QVariant() : QVariant(dados)},
               {QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
    };
    // A refused trip returns true but sets vErro, and OperacaoEnviaRavex checks vErro right after
    // this step. A new caller has to do the same, since the result alone does not show the
    // refusal.
    op.recusa = TOperacaoRavex::rcVermelhoErro;
    op.identificadorFalha = QStringLiteral("Envio de Viagem Faturada Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio de Viagem Faturada - ");
    op.sufixoFalha = kSufixoVerique;
    op.marcaErro = true;
    op.checagemAborta = false;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// ---------------------------------------------------------------- deliveries

bool TF_IntegracaoMonitoramentoViagens::localizarEntrega(const QString& ARecurso, double AIdAPI) {
    // Combines two queries: the trip's identifier comes from Q_ViagemFaturada and the reference
    // point from the current row of Q_Entregas. The trip query must have been reopened after the
    // trip was sent, or the identifier here would still be 0.
    const QString viagem = Campo(Q_ViagemFaturada, "ID_MONITORAMENTO");
    const QString ponto = Campo(Q_Entregas, "PONTOREFERENCIAID");
    const QString identificador = Campo(Q_ViagemFaturada, "IDENTIFICADOR");
    TOperacaoRavex op;
    op.nome = QStringLiteral("localizarEntrega");
    op.metodo = "GET";
    // The place named for the order receives the customer's own Ravex identifier, so the search is
    // by customer within the trip.
    op.url = ComIds({{QStringLiteral(":id_viagem_monitoramento"), viagem},
                     {QStringLiteral(":id_integracao_ravex_pedido"), ponto}});
    op.corpo = QStringLiteral("{}");
    op.sucesso = QStringLiteral("Entrega encontrada");
    op.descricao = QStringLiteral("Localiza Entrega");
    op.chave = [identificador] { return identificador; };
    // As with the trip, an absent delivery is no error: it returns true and the caller decides by
    // the identifier stored on the order.
    op.recusa = TOperacaoRavex::rcDestaque;
    op.naoEncontrada = QStringLiteral("Entrega não encontrada");
    op.identificadorFalha = QStringLiteral("Localiza Entrega Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Localiza Entrega - ");
    op.sufixoFalha = kSufixoVerifique;
    op.marcaErro = true;
    op.checagemAborta = false;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::enviarEntrega(const QString& ARecurso, double AIdAPI) {
    // Sends the current row of Q_Entregas under the trip already known to the service. The caller
    // must have set vSequencialPedido for the same row, since that member and not the query names
    // the order to be updated.
    data::Query& e = Q_Entregas;
    const QString viagem = Campo(Q_ViagemFaturada, "ID_MONITORAMENTO");
    json corpo;
    corpo["sequencia"] = Txt(e, "SEQUENCIA");
    corpo["quantidadeEstimadaNotasFiscais"] = Txt(e, "QUANTIDADEESTIMADANOTASFISCAIS");
    corpo["latitude"] = Txt(e, "LATITUDE");
    corpo["longitude"] = Txt(e, "LONGITUDE");
    // Unknown dates are sent as explicit nulls, so their keys are still present in the document.
    corpo["dataEstimadaInicioEntrega"] = nullptr;
    corpo["dataEstimadaFimEntrega"] = nullptr;
    corpo["pesoBruto"] = Ponto(e, "PESO_BRUTO");
    corpo["pesoLiquido"] = Ponto(e, "PESO_LIQUIDO");
    corpo["cubagem"] = 0;
    corpo["tipoCliente"] = Txt(e, "TIPOCLIENTE");
    corpo["cidade"] = Txt(e, "CIDADE");
    corpo["bairro"] = Txt(e, "BAIRRO");
    corpo["pontoReferenciaId"] = Txt(e, "PONTOREFERENCIAID");
    corpo["agendamentoDataHora"] = nullptr;

    // Copied here and captured by value, so the log key and the update refer to this order even if
    // the member changes later.
    const double pedido = vSequencialPedido;
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarEntrega");
    op.metodo = "POST";
    op.url = ComIds({{QStringLiteral(":id_viagem_monitoramento"), viagem}});
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Entrega enviada com sucesso");
    op.descricao = QStringLiteral("Confirmação de Envio de Entrega Concluído");
    op.chave = [pedido] { return NumeroTexto(pedido); };
    // Writes the delivery's identifier onto the order. Q_NotasFiscais reads it from there, which
    // is why the invoices are read again after the deliveries.
    op.grava = [this, pedido](const QString& dados) {
        Grava(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = :id_entrega_monitoramento\n"
                             " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"),
              {{QStringLiteral("id_entrega_monitoramento"), dados.isEmpty() ? QVariant() : QVariant(dados)},
               {QStringLiteral("sequencial_pedido"), pedido}});
    };
    // A refused delivery returns true with vErro set. The loop then goes on through the remaining
    // orders without sending more, and the chain stops before the invoices.
    op.recusa = TOperacaoRavex::rcVermelhoErro;
    op.identificadorFalha = QStringLiteral("Envio de Entrega Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio de Entrega - ");
    op.sufixoFalha = kSufixoVerique;
    op.marcaErro = true;
    op.checagemAborta = false;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// ---------------------------------------------------------------- invoices and items

bool TF_IntegracaoMonitoramentoViagens::enviarNotasFiscais(const QString& ARecurso, double AIdAPI) {
    // Sends one invoice and then its items. Trip and delivery identifiers come from the invoice's
    // own row, so both must be stored before Q_NotasFiscais is opened.
    data::Query& n = Q_NotasFiscais;
    const QString viagem = Campo(n, "ID_VIAGEM_MONITORAMENTO");
    const QString entrega = Campo(n, "NUMEROPEDIDO");
    json corpo;
    corpo["sequencia"] = Txt(n, "SEQUENCIA");
    corpo["numero"] = Txt(n, "NUMERO");
    corpo["serie"] = Txt(n, "SERIE");
    corpo["tipoOperacao"] = Txt(n, "TIPOOCORRENCIA");
    corpo["estimativaInicio"] = nullptr;
    corpo["estimativaFim"] = nullptr;
    corpo["pesoBruto"] = Ponto(n, "PESOBRUTO");
    corpo["pesoLiquido"] = Ponto(n, "PESOLIQUIDO");
    corpo["cubagem"] = 0;
    corpo["valor"] = Ponto(n, "VALOR");
    corpo["quantidadeCaixas"] = Ponto(n, "QUANTIDADECAIXAS");
    corpo["observacoes"] = nullptr;
    corpo["numeroOrdem"] = nullptr;
    corpo["ordemEspecial"] = false;
    // The three CTe fields go together or not at all. Without a CTe their keys are left out,
    // unlike the other unknown values, which are sent as null. The check also keeps a missing
    // issue date from being formatted.
    if (!Campo(n, "NUMEROCTE").isEmpty()) {
        corpo["numeroCte"] = Txt(n, "NUMEROCTE");
        corpo["dataEmissaoCte"] = Iso(n.FieldByName(QStringLiteral("DATAEMISSAOCTE"))->AsDateTime());
        corpo["valorCte"] = Ponto(n, "VALORCTE");
    }
    corpo["remetenteId"] = Txt(n, "REMETENDEID");
    corpo["quantidadeEstimadaItens"] = Ponto(n, "QUANTIDADEESTIMADAITENS");
    corpo["gerenteId"] = 0;
    corpo["supervisorId"] = 0;
    corpo["vendedorId"] = 0;
    corpo["numeroPedido"] = Txt(n, "NUMEROPEDIDO");

    // The value is the invoice's ID_NOTA_FISCAL, set by the caller. It is copied because the
    // queries move to other rows while the follow-up runs.
    const double nota = vSequencialNota;
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarNotasFiscais");
    op.metodo = "POST";
    op.url = ComIds({{QStringLiteral(":id_viagem_monitoramento"), viagem},
                     {QStringLiteral(":id_entrega_monitoramento"), entrega}});
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Nota Fiscal enviada com sucesso");
    op.descricao = QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído");
    op.chave = [nota] { return NumeroTexto(nota); };
    // Carries the new identifier from the write to the follow-up. Both lambdas hold it by
    // reference, which is valid because ChamadaRavex runs them before this method returns; op must
    // not be kept or run later.
    QString idNota;
    op.grava = [this, nota, &idNota](const QString& dados) {
        idNota = dados;
        Grava(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :id_integracao_monitoramento\n"
                             " WHERE ID_NOTA_FISCAL = :id_nota_fiscal"),
              {{QStringLiteral("id_integracao_monitoramento"), dados.isEmpty() ? QVariant() : QVariant(dados)},
               {QStringLiteral("id_nota_fiscal"), nota}});
    };
    // Runs once the invoice is stored. It opens the invoice's items, sends those without an
    // identifier and reports false at the first one that fails. The invoice keeps its identifier
    // in that case, so the next run finds it integrated and goes on with the missing items.
    op.depois = [this, nota, viagem, entrega, &idNota, AIdAPI]() {
        // This also moves Q_NotasFiscais, over which the calling loop is iterating. With invoices
        // A, B and C unsent, sending B puts the cursor back on A, and the loop then passes B again
        // before reaching C. B takes the "already integrated" branch that time, because its
        // identifier has been stored.
        openQuerys(QStringLiteral("MonitoramentoRavex"));
        Q_ItensNotasFiscais.Close();
        // The items are read for the invoice just sent, with the same list and company as the
        // other queries. They are closed first because the parameters change from invoice to
        // invoice.
        Q_ItensNotasFiscais.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nota);
        Q_ItensNotasFiscais.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        Q_ItensNotasFiscais.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
        Q_ItensNotasFiscais.Open();
        exibirLog(QStringLiteral("Enviando Itens da Nota Fiscal"), ui::clBlack);
        // The items go under this invoice's own trip and delivery, whichever row the new reading stands on.
        viagemNota_ = viagem;
        entregaNota_ = entrega;
        // The identifier just returned is used directly and not read back from a query.
        // enviarItensNotasFiscais takes its three URL parts from these members, so they have to be
        // set before the loop.
        idNota_ = idNota;
        for (; !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next()) {
            const QString item = Campo(Q_ItensNotasFiscais, "ID_ITEM_NOTA");
            // An item with an identifier is passed over, so a repeated run does not send it twice.
            if (Nulo(Q_ItensNotasFiscais, "ID_INTEGRACAO_MONITORAMENTO")) {
                vSequencialItemNota = Q_ItensNotasFiscais.FieldByName(QStringLiteral("ID_ITEM_NOTA"))->AsFloat();
                exibirLog(QStringLiteral("Item Nota Fiscal: ") + item, ui::clBlack);
                // A refused item fails the invoice, so the chain does not end as concluded.
                if (!enviarItensNotasFiscais(QStringLiteral("enviarItensNotasFiscais"), AIdAPI)) return false;
            } else {
                exibirLog(QStringLiteral("Item Nota Fiscal: ") + item + QStringLiteral(" já está integrado com Ravex"),
                          ui::clHighlight);
            }
        }
        return true;
    };
    // A refused invoice takes the failure path: the details go to the members, the message is
    // shown and the result is false, which ends the chain. vErro is not set, so callers must look
    // at the result.
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Envio de Notas Fiscais Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio de Notas Fiscais - ");
    op.sufixoFalha = kSufixoVerique;
    op.marcaErro = false;
    op.checagemAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::enviarItensNotasFiscais(const QString& ARecurso, double AIdAPI) {
    // Sends the current row of Q_ItensNotasFiscais. Before the call, vSequencialItemNota must hold
    // that row's item and the three invoice members must hold the trip, the delivery and the
    // invoice it belongs to; both callers set them.
    data::Query& i = Q_ItensNotasFiscais;
    json corpo;
    corpo["sequencia"] = Txt(i, "SEQUENCIA");
    corpo["referenciaItem"] = Txt(i, "REFERENCIAITEM");
    corpo["descricaoItem"] = Txt(i, "DESCRICAOITEM");
    corpo["unidade"] = Txt(i, "UNIDADE");
    corpo["valorUnitario"] = Ponto(i, "VALORUNITARIO");
    corpo["quantidade"] = Ponto(i, "QUANTIDADE");
    corpo["pesoBruto"] = Ponto(i, "PESOBRUTO");
    corpo["pesoLiquido"] = Ponto(i, "PESOLIQUIDO");
    corpo["prioridade"] = Txt(i, "PRIORIDADE");
    corpo["validoAte"] = nullptr;
    corpo["dataFabricacao"] = nullptr;
    corpo["produtoId"] = Txt(i, "PRODUTOID");

    const double item = vSequencialItemNota;
    // Local copies fix the identifiers for this request. None of them is checked here, so an empty
    // one would go into the URL as an empty part.
    const QString viagem = viagemNota_, entrega = entregaNota_, nota = idNota_;
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarItensNotasFiscais");
    op.metodo = "POST";
    op.url = ComIds({{QStringLiteral(":id_viagem_monitoramento"), viagem},
                     {QStringLiteral(":id_entrega_monitoramento"), entrega},
                     {QStringLiteral(":id_integracao_monitoramento_nota"), nota}});
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Itens da Nota Fiscal enviado com sucesso...");
    op.descricao = QStringLiteral("Envio Itens da Nota Fiscal Concluído");
    op.chave = [item] { return NumeroTexto(item); };
    // The item's identifier is stored row by row, right after its own reply. If the run stops at
    // the third item, the first two are already marked and are skipped next time.
    op.grava = [this, item](const QString& dados) {
        Grava(QStringLiteral("UPDATE VELDA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = :id_integracao_monitoramento\n"
                             " WHERE ID_ITEM_NOTA = :id_item_nota"),
              {{QStringLiteral("id_integracao_monitoramento"), dados.isEmpty() ? QVariant() : QVariant(dados)},
               {QStringLiteral("id_item_nota"), item}});
    };
    // A refused item prints the reply and returns false without filling the failure members; a
    // failed call fills them and also returns false. Either way the callers stop.
    op.recusa = TOperacaoRavex::rcVermelho;
    op.identificadorFalha = QStringLiteral("Envio de Itens da Nota Fiscal Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio de Itens da Nota Fiscal - ");
    op.sufixoFalha = kSufixoVerique;
    op.marcaErro = false;
    op.checagemAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

// ---------------------------------------------------------------- the "Envia" chain

void TF_IntegracaoMonitoramentoViagens::OperacaoEnviaRavex(double AIdAPI) {
    // The order of the chain follows the identifiers: a delivery's URL needs the trip's, an
    // invoice's needs the trip's and the delivery's, an item's needs all three. Each stage
    // therefore ends before the next begins, with the queries read again in between. A repeated
    // run skips what has an identifier and so picks up where the last one stopped.
    const QString jaIntegrado = QStringLiteral(" já está integrado com Ravex");
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    if (!localizarViagemFaturadaIdentificador(QStringLiteral("localizarViagemFaturadaIdentificador"), AIdAPI)) return;
    // The stored identifier decides, whatever the lookup above found. The query turns a missing
    // one into 0, so a single comparison covers both null and 0.
    if (Q_ViagemFaturada.FieldByName(QStringLiteral("ID_MONITORAMENTO"))->AsFloat() == 0) {
        if (!enviarViagemFaturada(QStringLiteral("enviarViagemFaturada"), AIdAPI)) return;
    } else {
        exibirLog(QStringLiteral("Viagem já está integrado com Ravex"), ui::clHighlight);
    }
    // Needed because a refused trip returns true; going on would address deliveries to a trip the
    // service does not hold.
    if (vErro) return;

    // Brings in the trip's new identifier. Q_ViagemFaturada was read before the trip was sent and
    // would still show 0 to the delivery steps.
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    for (; !Q_Entregas.Eof(); Q_Entregas.Next()) {
        // The member is set before the two calls because enviarEntrega takes the order's key from
        // it.
        vSequencialPedido = Q_Entregas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        const QString pedido = NumeroTexto(vSequencialPedido);
        exibirLog(QStringLiteral("Localizando Entrega: ") + pedido, ui::clBlack);
        if (!localizarEntrega(QStringLiteral("localizarEntrega"), AIdAPI)) return;
        exibirLog(QStringLiteral("Enviando Entrega"), ui::clBlack);
        if (Nulo(Q_Entregas, "ID_ENTREGA_MONITORAMENTO")) {
            // After one refused delivery the remaining orders are still looked up but no longer
            // sent. With three unsent orders and the first refused, the second and third get only
            // their lookup, and the check after the loop ends the chain.
            if (vErro) continue;
            exibirLog(QStringLiteral("Entrega do pedido: ") + pedido, ui::clBlack);
            if (!enviarEntrega(QStringLiteral("enviarEntregas"), AIdAPI)) return;
        } else {
            exibirLog(vSequencialPedido == 0 ? QStringLiteral("Entrega já está integrado com Ravex")
                                             : QStringLiteral("Entrega do pedido: ") + pedido + jaIntegrado,
                      ui::clHighlight);
        }
    }
    // Invoices are not started while a delivery is missing, since their URLs need its identifier.
    if (vErro) return;

    // The invoice rows carry the delivery's identifier in NUMEROPEDIDO, so they have to be read
    // after the deliveries have been stored.
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    exibirLog(QStringLiteral("Enviando Notas Fiscais"), ui::clBlack);
    for (; !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        // enviarNotasFiscais takes the invoice's key from this member, and the opening of the
        // items further down uses it as well.
        vSequencialNota = Q_NotasFiscais.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        const QString documento = QStringLiteral("Nota Fiscal Documento: ") + Campo(Q_NotasFiscais, "NUMERO") +
                                  QStringLiteral(" Série: ") + Campo(Q_NotasFiscais, "SERIE");
        if (Nulo(Q_NotasFiscais, "ID_MONITORAMENTO_NOTA")) {
            exibirLog(documento, ui::clBlack);
            // Sending an invoice also sends its items, so nothing more is done for it here. A
            // false result, from the invoice or from one of its items, ends the whole chain and
            // the closing message is not shown.
            if (!enviarNotasFiscais(QStringLiteral("enviarNotasFiscais"), AIdAPI)) return;
            continue;
        }
        exibirLog(documento + jaIntegrado, ui::clHighlight);
        // An invoice that is already integrated can still have items without an identifier, left
        // by a run that stopped halfway. Its items are therefore opened and checked even though
        // the invoice itself is not sent again.
        Q_ItensNotasFiscais.Close();
        Q_ItensNotasFiscais.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(vSequencialNota);
        Q_ItensNotasFiscais.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        Q_ItensNotasFiscais.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
        Q_ItensNotasFiscais.Open();
        exibirLog(QStringLiteral("Verificando Itens Pendentes de Nota Fiscal Integrada"), ui::clBlack);
        // For an invoice sent earlier, the three URL parts come from its row, where the follow-up
        // of a new invoice takes the last one from the reply. They are set before the loop, so no
        // item goes out under the previous invoice.
        viagemNota_ = Campo(Q_NotasFiscais, "ID_VIAGEM_MONITORAMENTO");
        entregaNota_ = Campo(Q_NotasFiscais, "NUMEROPEDIDO");
        idNota_ = Campo(Q_NotasFiscais, "ID_MONITORAMENTO_NOTA");
        for (; !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next()) {
            const QString item = Campo(Q_ItensNotasFiscais, "ID_ITEM_NOTA");
            if (Nulo(Q_ItensNotasFiscais, "ID_INTEGRACAO_MONITORAMENTO")) {
                vSequencialItemNota = Q_ItensNotasFiscais.FieldByName(QStringLiteral("ID_ITEM_NOTA"))->AsFloat();
                exibirLog(QStringLiteral("Item Nota Fiscal: ") + item, ui::clBlack);
                // A refused or failed item stops the chain here too. The items before it are
                // stored, so the next run starts with this one.
                if (!enviarItensNotasFiscais(QStringLiteral("enviarItensNotasFiscais"), AIdAPI)) return;
            } else {
                exibirLog(QStringLiteral("Item Nota Fiscal: ") + item + jaIntegrado, ui::clHighlight);
            }
        }
    }
    // Reached only when no step returned false and vErro was clear after the trip and after the
    // deliveries.
    exibirLog(QStringLiteral("Notas Fiscal Concluída"), ui::clGreen);
}

// ---------------------------------------------------------------- cancellation

bool TF_IntegracaoMonitoramentoViagens::cancelarViagemFaturada(const QString& ARecurso, double AIdAPI) {
    // Cancels the trip at the service and, once that is confirmed, removes the identifiers kept
    // here, so that the list, its orders, invoices and items count as unsent again. It makes its
    // own call and does not use ChamadaRavex.
    exibirLog(QStringLiteral("Cancelando Viagem Faturada"), ui::clBlack);
    AbreRecurso(ARecurso, AIdAPI, QStringLiteral("cancelarViagemFaturada"));
    // The queries are read again so that the identifier to cancel is the one stored now and not
    // one left from an earlier action.
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    const QString idViagem = Campo(Q_ViagemFaturada, "ID_MONITORAMENTO");
    // Without a stored trip there is nothing at the service to cancel and nothing here to clear.
    if (idViagem.isEmpty() || idViagem == QLatin1String("0")) {
        exibirLog(QStringLiteral("Viagem Faturada não encontrada"), ui::clHighlight);
        return true;
    }

    const QString url =
        ComIds({{QStringLiteral(":id_viagem_monitoramento"), idViagem}})(Campo(Q_ParametrosIntegracao, "RECURSO"));
    const QString envio = QStringLiteral("{\"motivoId\":20020}");
    QString resposta;
    try {
        // Inside the try block, so a request that cannot be prepared also ends in the failure
        // message below.
        PreparaChamada(url, "PUT");
        restRequest.AddBody(envio.toUtf8(), "application/json");
        try {
            Executa();
            resposta = RespostaTexto();
        } catch (const net::ENetError&) {
            // Keeps the text of an error reply for the failure message before the exception moves
            // on.
            resposta = restResponse.Text();
            throw;
        }
        const int status = restResponse.status;
        const QString sucesso = getCamposJsonString(resposta, QStringLiteral("success"));
        // A refusal returns true and leaves all stored identifiers in place, so the cancellation
        // can be tried again. The reply is shown only when "success" is "false"; other unconfirmed
        // replies pass without a message.
        if (status != 200 || sucesso != QLatin1String("true")) {
            if (sucesso == QLatin1String("false")) exibirLog(resposta, ui::clRed);
            return true;
        }
        vStatusCode = status;
        // The local data changes only after the service has confirmed. Clearing it earlier would
        // lose the identifier needed to repeat a cancellation that did not go through.
        Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL\n"
                             " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
              {{QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
        openQuerys(QStringLiteral("MonitoramentoRavex"));
        // The orders are found through the loading list and not through the cleared identifier, so
        // they still appear after the trip's own update. Orders that had no delivery identifier
        // are simply set to null again.
        for (; !Q_Entregas.Eof(); Q_Entregas.Next()) {
            vSequencialPedido = Q_Entregas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
            Grava(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL\n"
                                 " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"),
                  {{QStringLiteral("sequencial_pedido"), vSequencialPedido}});
        }
        // Covers the rows Q_NotasFiscais returns, that is, authorised invoices whose order is on
        // this list. Each invoice is cleared first and its items after it.
        for (; !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
            vSequencialNota = Q_NotasFiscais.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            Grava(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL\n"
                                 " WHERE ID_NOTA_FISCAL = :id_nota_fiscal"),
                  {{QStringLiteral("id_nota_fiscal"), vSequencialNota}});
            // Every item of the invoice returns to unsent, also one whose product is not registered.
            data::Query itens(&Data_Base());
            itens.SQL().SetText(QStringLiteral("SELECT ID_ITEM_NOTA FROM VELDA_NFE.ITEM_NOTA\n"
                                               " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY ID_ITEM_NOTA"));
            itens.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(vSequencialNota);
            itens.Open();
            // The items come from a query of their own, because Q_ItensNotasFiscais joins the
            // product table and returns only items that have a product there.
            for (; !itens.Eof(); itens.Next()) {
                vSequencialItemNota = itens.FieldByName(QStringLiteral("ID_ITEM_NOTA"))->AsFloat();
                Grava(QStringLiteral("UPDATE VELDA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL\n"
                                     " WHERE ID_ITEM_NOTA = :id_item_nota"),
                      {{QStringLiteral("id_item_nota"), vSequencialItemNota}});
            }
        }
        exibirLog(QStringLiteral("Viagem Faturada cancelada com sucesso"), ui::clGreen);
        GravaLogIntegracao(ARecurso, 0, QStringLiteral("Cancelamento Viagem Faturada Concluído"), resposta, envio,
                           QString(), status, AIdAPI);
        return true;
    } catch (const rtl::EAbort&) {
        // An abort passes on unchanged instead of being reported as a failed cancellation.
        throw;
    } catch (const std::exception&) {
        vStatusCode = restResponse.status;
        vJsonEnvio = envio;
        exibirLog(QStringLiteral("Atenção! Falha no Cancelamento da Viagem Faturada - ") + resposta + kSufixoVerique,
                  ui::clRed);
        return false;
    }
}

// ---------------------------------------------------------------- vehicles ("Envia Carga")

namespace {

// The vehicle with its fleet type and owner (inner joins), for the code the routing screen supplies.
const char* const kJuncaoVeiculo =
    "  FROM VELDA_FRO.V_EQUIPAMENTO E\n"
    "  JOIN VELDA_FRO.TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO\n"
    "  JOIN VELDA_FRO.PROPRIETARIO P ON P.CODIGO_PROPRIETARIO = E.CODIGO_PROPRIETARIO\n"
    " WHERE E.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO";

// Works for both vehicle queries because they share the one parameter of the common join. Closing
// first makes the query read again, which the callers use to pick up identifiers written a moment
// before.
void AbreVeiculo(data::Query& q, const QVariant& codigo) {
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_EQUIPAMENTO"))->SetValue(codigo);
    q.Open();
}

}  // namespace

// Both queries end in the same join, so a vehicle without a fleet type or an owner is absent from
// both. For the type, TARA is the largest tare among the equipment of that type: vehicles of 7000
// and 7400 kg give 7400.
void TF_IntegracaoMonitoramentoViagens::MontaConsultasVeiculoRavex() {
    // "peso" is the kilogram capacity and "cubagem" the cubic-metre one.
    Q_TipoVeiculo.SQL().SetText(QStringLiteral(
        "SELECT P.CNPJ_CPF, P.ID_INTEGRACAO_RAVEX TRANSPORTADORID, T.ID_INTEGRACAO_RAVEX TIPOVEICULOID,\n"
        "       T.ID_INTEGRACAO_RAVEX, E.NUMERO_PATRIMONIO FROTA, E.NUMERO_PLACA,\n"
        "       T.CAPACIDADE_KG PESO, T.CAPACIDADE_M3 CUBAGEM,\n"
        "       (SELECT MAX(X.TARA_KG) FROM VELDA_FRO.EQUIPAMENTO X WHERE X.CODIGO_TIPO = T.CODIGO_TIPO) TARA,\n"
        "       T.CODIGO_TIPO, P.DESCRICAO NOME, P.CODIGO_PROPRIETARIO\n") +
        QLatin1String(kJuncaoVeiculo));
    // TARA here is the vehicle's own. TIPO_RODADO is turned into the number sent as "eixos": '02'
    // and '05' give 2, everything else, a missing value included, gives 3. The identifiers of
    // owner and type come from their tables, so this query must be opened after those have been
    // stored.
    Q_Veiculo.SQL().SetText(QStringLiteral(
        "SELECT P.ID_INTEGRACAO_RAVEX TRANSPORTADORID, P.ID_INTEGRACAO_RAVEX, T.ID_INTEGRACAO_RAVEX TIPOVEICULOID,\n"
        "       E.NUMERO_PATRIMONIO FROTA, E.NUMERO_PLACA PLACA, T.CAPACIDADE_KG PESO, T.CAPACIDADE_M3 CUBAGEM,\n"
        "       E.TARA_KG TARA, CASE WHEN E.TIPO_RODADO IN ('02', '05') THEN 2 ELSE 3 END TIPO_RODADO,\n"
        "       P.CODIGO_PROPRIETARIO, P.CNPJ_CPF, E.CODIGO_EQUIPAMENTO, E.ID_INTEGRACAO_RAVEX EQUIPAMENTOID\n") +
        QLatin1String(kJuncaoVeiculo));
}

// Outermost handler of the vehicle operation: the steps below report a failure by raising, and it
// is shown and logged here.
void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(ui::Component&) {
    actionButton = QStringLiteral("Envia Carga");
    // Clears what an earlier click left behind, so a failure that occurs before a request is made
    // is not logged with that request's document or judged by its status.
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    restResponse = net::HttpResponse{};
    try {
        OperacaoEnviaCarga(layout_, vIdApi);
    } catch (const std::exception& e) {
        // The message is taken from rtl::Exception when it is one, otherwise from what().
        vJsonRetorno = dynamic_cast<const rtl::Exception*>(&e) ? static_cast<const rtl::Exception&>(e).Message()
                                                                : QString::fromUtf8(e.what());
        // Statuses 400, 403 and 401 replace the message with advice for the user, whatever was
        // raised. With another status, the text of a plain abort is emptied, because the step that
        // aborted has already shown its own message.
        const int status = restResponse.status;
        if (status == 400)
            vJsonRetorno = QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
        else if (status == 403)
            vJsonRetorno = QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
        else if (status == 401)
            vJsonRetorno = QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
        else if (vJsonRetorno.compare(QLatin1String("Operation aborted"), Qt::CaseInsensitive) == 0)
            vJsonRetorno.clear();
        exibirLog(vJsonRetorno, ui::clRed);
        const QString recurso = Q_ParametrosIntegracao.Active() && !Q_ParametrosIntegracao.IsEmpty()
                                    ? Campo(Q_ParametrosIntegracao, "NOME_RECURSO")
                                    : QString();
        // The identifier, document and status were left by the failed step in ChamadaRavex. The
        // resource's name is empty when the failure came before a parameter row was loaded.
        GravaLogIntegracao(recurso, 0, vIdentificador, vJsonRetorno, vJsonEnvio, Numero(), vStatusCode, vIdApi);
    }
}

// Sends what the vehicle depends on before the vehicle: the type, then the owner's identifier,
// then the vehicle. The parameters must be valid and the authentication done before the first
// call. The returned text is empty on each path, so it tells the caller nothing about the outcome.
QString TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(const QString& AIntegracao, double AIdAPI) {
    vErro = false;
    if (!ValidaParametrizacao(AIntegracao, AIdAPI)) return {};
    if (!Autenticacao(QStringLiteral("Authenticate"), AIdAPI)) return {};
    AbreVeiculo(Q_TipoVeiculo, vCodigoEquipamento);
    // The type is sent once: its identifier is stored on TIPO_FROTA, and other vehicles of the
    // type then find it there. Null and empty text both count as not sent.
    if (Nulo(Q_TipoVeiculo, "ID_INTEGRACAO_RAVEX") || Campo(Q_TipoVeiculo, "ID_INTEGRACAO_RAVEX").isEmpty()) {
        if (!enviarTipoVeiculo(QStringLiteral("enviarTipoVeiculo"), AIdAPI)) return {};
    }
    // Reset first because the lookup is skipped for an owner without a document, and the flag
    // would otherwise keep the last vehicle's answer.
    vExisteTransportadora = false;
    if (!Campo(Q_TipoVeiculo, "CNPJ_CPF").isEmpty()) {
        // The vehicle query is read after the lookup so the vehicle goes with the owner's current id.
        AbreVeiculo(Q_Veiculo, vCodigoEquipamento);
        // Q_Veiculo has to be open already, since the lookup takes the owner's code from it. A
        // carrier the service does not know returns true with the flag down, so the chain goes on
        // with a notice.
        if (!localizarTransportadora(QStringLiteral("localizarTransportadora"), AIdAPI)) return {};
        if (!vExisteTransportadora) exibirLog(QStringLiteral("Transportadora não localizada"), ui::clHighlight);
    }
    // Read again because the lookup may just have stored the owner's identifier, which the
    // vehicle's document carries.
    AbreVeiculo(Q_Veiculo, vCodigoEquipamento);
    // A vehicle without an identifier is sent whether or not its owner was found.
    if (Campo(Q_Veiculo, "EQUIPAMENTOID").isEmpty()) enviarVeiculoRavex(QStringLiteral("enviarVeiculo"), AIdAPI);
    return {};
}

bool TF_IntegracaoMonitoramentoViagens::enviarTipoVeiculo(const QString& ARecurso, double AIdAPI) {
    data::Query& t = Q_TipoVeiculo;
    json corpo;
    corpo["nome"] = Txt(t, "NOME");
    corpo["peso"] = Txt(t, "PESO");
    corpo["cubagem"] = Txt(t, "CUBAGEM");
    corpo["tara"] = Txt(t, "TARA");
    corpo["descricao"] = "";
    corpo["ehCavalo"] = false;
    // The type's code is copied here and used both as the log key and in the update, so both name
    // the same type.
    const QString tipo = Campo(t, "CODIGO_TIPO");
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarTipoVeiculo");
    op.progresso = QStringLiteral("Enviando Tipo Veículo...");
    op.metodo = "POST";
    op.url = [](const QString& url) { return url; };
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Tipo Veículo enviado com sucesso...");
    op.descricao = QStringLiteral("Envio de Tipo Veículo Concluído");
    op.chave = [tipo] { return tipo; };
    op.grava = [this, tipo](const QString& dados) {
        Grava(QStringLiteral("UPDATE VELDA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :id_integracao_ravex\n"
                             " WHERE CODIGO_TIPO = :codigo_tipo"),
              {{QStringLiteral("id_integracao_ravex"), dados.isEmpty() ? QVariant() : QVariant(dados)},
               {QStringLiteral("codigo_tipo"), tipo}});
    };
    // A refusal counts as a failure, and falhaAborta turns it into an abort. The vehicle is then
    // not sent, since its document needs the type's identifier.
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Envio de Tipo Veículo Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio do Tipo Veículo - ");
    op.sufixoFalha = kSufixoVerifique;
    op.marcaErro = false;
    op.checagemAborta = true;
    op.falhaAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::localizarTransportadora(const QString& ARecurso, double AIdAPI) {
    // Two queries are involved: the document to search for comes from Q_TipoVeiculo and the code
    // of the row to update from Q_Veiculo. Both must be open on the same vehicle.
    const QString documento = Campo(Q_TipoVeiculo, "CNPJ_CPF");
    const QString proprietario = Campo(Q_Veiculo, "CODIGO_PROPRIETARIO");
    TOperacaoRavex op;
    op.nome = QStringLiteral("localizarTransportadora");
    op.progresso = QStringLiteral("Localizando Transportadora...");
    op.metodo = "GET";
    op.url = [documento](const QString& url) { return url + ComponenteUrl(documento); };
    op.corpo = QStringLiteral("{}");
    op.sucesso = QStringLiteral("Atualização Transportadora enviado com sucesso...");
    // The log row describes this lookup by the identifier found and not by a fixed text.
    op.descricaoDe = [this](const QString& resposta) { return getCamposJsonString(resposta, QStringLiteral("id")); };
    op.chave = [proprietario] { return proprietario; };
    // The carrier's identifier is read from "id" in this reply, so the field is named explicitly;
    // it reaches the write below as its argument.
    op.campoDados = QStringLiteral("id");
    // Runs only for an accepted reply, so the flag means the service knows the carrier. The
    // identifier is written each time, which refreshes one stored earlier.
    op.grava = [this, proprietario](const QString& id) {
        vExisteTransportadora = true;
        Grava(QStringLiteral("UPDATE VELDA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :id_integracao_ravex\n"
                             " WHERE CODIGO_PROPRIETARIO = :codigo_proprietario"),
              {{QStringLiteral("id_integracao_ravex"), id.isEmpty() ? QVariant() : QVariant(id)},
               {QStringLiteral("codigo_proprietario"), proprietario}});
    };
    op.recusada = [this] { vExisteTransportadora = false; };
    // Not finding the carrier is an ordinary answer: nothing is shown here, the result is true,
    // and the caller prints the notice. A call that fails still aborts the chain.
    op.recusa = TOperacaoRavex::rcSilencio;
    op.identificadorFalha = QStringLiteral("Consulta de Transportadora Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha na Consulta da Transportadora - ");
    op.sufixoFalha = kSufixoVerifique;
    op.marcaErro = false;
    op.checagemAborta = true;
    op.falhaAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

namespace {

// The vehicle's send and its update share the write of the identifier Ravex returns.
std::function<void(const QString&)> GravaVeiculoRavex(const QString& equipamento,
                                                      const std::function<void(const QString&, const QList<QPair<QString, QVariant>>&)>& grava) {
    // Grava is a member of the class, so the callers hand over a lambda that forwards to it. The
    // equipment code is captured by value and stays valid after the caller's local variable is
    // gone. An empty identifier is passed as a null value.
    return [equipamento, grava](const QString& dados) {
        grava(QStringLiteral("UPDATE VELDA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :id_integracao_ravex\n"
                             " WHERE CODIGO_EQUIPAMENTO = :codigo_equipamento"),
              {{QStringLiteral("id_integracao_ravex"), dados.isEmpty() ? QVariant() : QVariant(dados)},
               {QStringLiteral("codigo_equipamento"), equipamento}});
    };
}

}  // namespace

bool TF_IntegracaoMonitoramentoViagens::enviarVeiculoRavex(const QString& ARecurso, double AIdAPI) {
    // Needs Q_Veiculo freshly opened, so that the identifiers of the type and of the owner are
    // those just stored. The caller sends only vehicles without an identifier of their own.
    data::Query& v = Q_Veiculo;
    json corpo;
    corpo["transportadoraId"] = Txt(v, "TRANSPORTADORID");
    corpo["tipoVeiculoId"] = Txt(v, "TIPOVEICULOID");
    corpo["frota"] = Txt(v, "FROTA");
    corpo["placa"] = Txt(v, "PLACA");
    corpo["peso"] = Ponto(v, "PESO");
    corpo["cubagem"] = Txt(v, "CUBAGEM");
    corpo["tara"] = Ponto(v, "TARA");
    // The value is the 2 or 3 worked out in the query, not the code held in the vehicle's record.
    corpo["eixos"] = Txt(v, "TIPO_RODADO");
    corpo["spot"] = false;
    corpo["estrangeiro"] = false;
    const QString equipamento = Campo(v, "CODIGO_EQUIPAMENTO");
    TOperacaoRavex op;
    op.nome = QStringLiteral("enviarVeiculo");
    op.progresso = QStringLiteral("Enviando Veículo");
    op.metodo = "POST";
    op.url = [](const QString& url) { return url; };
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Veículo enviado com sucesso...");
    // The log description is the "data" value of the reply, so the log row itself names what the
    // service returned.
    op.descricaoDe = [this](const QString& resposta) { return getCamposJsonString(resposta, QStringLiteral("data")); };
    op.chave = [equipamento] { return equipamento; };
    op.grava = GravaVeiculoRavex(equipamento, [this](const QString& s, const QList<QPair<QString, QVariant>>& b) { Grava(s, b); });
    // A refusal throws, fills the failure members and aborts. btnEnviaCargaClick then writes the
    // log row, and the vehicle stays without an identifier, ready for another attempt.
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Envio de Veículo Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha no Envio do Veículo - ");
    op.sufixoFalha = kSufixoVerifique;
    op.marcaErro = false;
    op.checagemAborta = true;
    op.falhaAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::alterarVeiculoRavex(const QString& ARecurso, double AIdAPI) {
    // Updates a vehicle the service already holds, so EQUIPAMENTOID must be filled: it becomes the
    // last part of the URL. The document is shorter than the one for a new vehicle and leaves out
    // the plate, the carrier and the axles.
    data::Query& v = Q_Veiculo;
    json corpo;
    corpo["tipoVeiculoId"] = Txt(v, "TIPOVEICULOID");
    corpo["frota"] = Txt(v, "FROTA");
    corpo["peso"] = Txt(v, "PESO");
    corpo["cubagem"] = Txt(v, "CUBAGEM");
    corpo["tara"] = Txt(v, "TARA");
    corpo["spot"] = true;
    const QString equipamento = Campo(v, "CODIGO_EQUIPAMENTO");
    // The update goes to the vehicle's own identifier at Ravex.
    const QString id = Campo(v, "EQUIPAMENTOID");
    TOperacaoRavex op;
    op.nome = QStringLiteral("alterarVeiculo");
    op.progresso = QStringLiteral("Enviando Atualização Veículo...");
    op.metodo = "PUT";
    op.url = [id](const QString& url) { return url + ComponenteUrl(id); };
    op.corpo = QString::fromStdString(corpo.dump());
    op.sucesso = QStringLiteral("Veículo enviado com sucesso...");
    op.descricaoDe = [this](const QString& resposta) { return getCamposJsonString(resposta, QStringLiteral("data")); };
    op.chave = [equipamento] { return equipamento; };
    // Uses the same write as the send, so the identifier in this reply replaces the stored one.
    op.grava = GravaVeiculoRavex(equipamento, [this](const QString& s, const QList<QPair<QString, QVariant>>& b) { Grava(s, b); });
    // Handled like the send: a refusal or a failed call shows the message and aborts, with the
    // stored identifier unchanged.
    op.recusa = TOperacaoRavex::rcFalha;
    op.identificadorFalha = QStringLiteral("Atualização de Veículo Pendente");
    op.textoFalha = QStringLiteral("Atenção! Falha na Atualização do Veículo - ");
    op.sufixoFalha = kSufixoVerifique;
    op.marcaErro = false;
    op.checagemAborta = true;
    op.falhaAborta = true;
    return ChamadaRavex(op, ARecurso, AIdAPI);
}
