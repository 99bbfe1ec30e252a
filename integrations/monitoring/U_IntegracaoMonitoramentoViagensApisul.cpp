// Apisul operations of TF_IntegracaoMonitoramentoViagens: the loading list's trip registered with the
// risk-management service as an SMP, its query and its cancellation, over the service's SOAP contract.
// The SMP's key (number/year) is kept on the loading list; a stored key is what marks the trip as sent.

#include "core/U_Biblioteca.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "integrations/monitoring/U_ApisulSMP.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Empty text stands both for a closed query and for one without rows, so callers can test
// isEmpty() without checking the query first. The two checks come before FieldByName because a
// field has nothing to read without a current row. The handlers below lean on this for ANOSMP and
// NUMEROSMP: a missing row and a missing key look the same to them.
QString Campo(data::Query& q, const char* nome) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(nome))->AsString() : QString();
}

// rtl::Exception keeps its text as a QString in Message(), so that is preferred; for other
// standard exceptions the bytes of what() are read as UTF-8. The outer handler of the send catches
// std::exception, so either kind can arrive here.
QString Mensagem(const std::exception& e) {
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// Ç, Ã and Õ as the service takes them.
QString SemAcento(const char* coluna) {
    // This builds an SQL expression, not a converted value: the column name goes in at %1 and the
    // database does the replacing. Three capitals are covered, so "CONCEIÇÃO" becomes "CONCEICAO",
    // while "É" or a lowercase "ç" passes unchanged. Each replacement is one letter for one, so a
    // SUBSTR around the result cuts at the same place as on the original text.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O')").arg(QLatin1String(coluna));
}

}  // namespace

void TF_IntegracaoMonitoramentoViagens::MontaConsultasApisul() {
    // The filter shared by the four queries. Three of them take it at their end; the delivery
    // query takes it inside its inner SELECT, before the grouping. Both parameter names have to
    // appear in each query, because AbreRomaneio sets both on whichever query it is given.
    const QString romaneio = QStringLiteral(" WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                            "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    // The plate is reduced to its letters and digits, so "ABC-1D23" is read as "ABC1D23". Company
    // and carrier are inner joins: a loading list without a matching carrier gives no row here,
    // and Campo then returns empty text for the header fields.
    Q_RomaneioApisul.SQL().SetText(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA,\n"
        "       REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') PLACA_VEICULO,\n"
        "       NVL(R.STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO, T.RAZAO_SOCIAL TRANSPORTADORA_NOME,\n"
        "       T.CGC TRANSPORTADORA_CNPJ, R.DATA_SAIDA ESTIMATIVAINICIO, R.DATA_SAIDA, E.CGC CNPJ_EMPRESA, R.OBSERVACOES\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n") +
        romaneio);
    // Vehicle, fleet type and carrier are all inner joins, so a list whose vehicle is not in
    // EQUIPAMENTO gives no row. The send loops over the rows, and without one the SMP goes out
    // with an empty vehicle list.
    Q_VeiculoApisul.SQL().SetText(QStringLiteral(
        "SELECT R.CODIGO_VEICULO, REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') PLACA, EQ.UF_PLACA, EQ.CODIGO_TIPO,\n"
        "       TF.DESCRICAO TIPOFROTA, T.CGC TRANSPORTADORA_CNPJ\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        "  JOIN VELDA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO\n"
        "  JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n") +
        romaneio + QStringLiteral("\n   AND R.CODIGO_VEICULO IS NOT NULL"));
    // The driver's document comes from the entity linked to the employee record. An entity of type
    // 'J' gives TIPOMOTORISTA 2; another type, or none, falls into the ELSE and gives 1.
    Q_MotoristaApisul.SQL().SetText(QStringLiteral(
        "SELECT F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_CNPJ_MOTO,\n"
        "       CASE WHEN EN.TIPO_ENTIDADE = 'J' THEN 2 ELSE 1 END TIPOMOTORISTA\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE\n") +
        romaneio);
    // One row per delivery customer: the order's delivery place when it has one, else the customer's.
    // The address keeps to 50 characters with its ",number".
    Q_LocalEntregaApisul.SQL().SetText(
        QStringLiteral("SELECT X.CODIGO_CLIENTE, SUBSTR(") + SemAcento("X.NOME_FANTAZIA") +
        QStringLiteral(", 1, 30) NOME_FANTASIA,\n"
                       "       CASE WHEN LENGTH(X.ENDERECO || ',' || X.NUMERO) > 50\n"
                       "            THEN SUBSTR(X.ENDERECO, 1, LEAST(LENGTH(X.ENDERECO), 49) - NVL(LENGTH(X.NUMERO), 0)) || ',' || X.NUMERO\n"
                       "            ELSE X.ENDERECO || ',' || X.NUMERO END ENDERECO,\n"
                       "       X.NUMERO, SUBSTR(") +
        SemAcento("X.CIDADE") + QStringLiteral(", 1, 30) MUNICIPIO, SUBSTR(") + SemAcento("X.BAIRRO") +
        QStringLiteral(", 1, 30) BAIRRO, X.UF ESTADO,\n"
                       "       REPLACE(REPLACE(REPLACE(X.CEP, '-', ''), '.', ''), ' ', '') CEP,\n"
                       "       SUBSTR(X.LATITUDE, 1, 10) LATITUDE, SUBSTR(X.LONGITUDE, 1, 10) LONGITUDE,\n"
                       "       SUBSTR(REPLACE(REPLACE(REPLACE(X.CGC, '.', ''), '/', ''), '-', ''), 1, 14) CNPJ,\n"
                       "       CI.CODIGO_MUNICIPIO_IBGE, 'DEMAIS PERCURSOS' PROJETO, 'DIVERSOS' TIPO_CARGA,\n"
                       "       COUNT(*) * (SELECT NVL(SUM(V.VALOR_TOTAL_CONTABIL), 0) FROM VELDA_VEN.V_RELACAO_FATURAMENTO V\n"
                       "                    WHERE V.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) VALOR\n"
                       "  FROM (SELECT C.CODIGO_CLIENTE, C.NOME_FANTAZIA, C.CGC,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.ENDERECO ELSE C.ENDERECO END ENDERECO,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.NUMERO ELSE C.NUMERO END NUMERO,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.CIDADE ELSE C.CIDADE END CIDADE,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.BAIRRO ELSE C.BAIRRO END BAIRRO,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.UF ELSE C.UF END UF,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.CEP ELSE C.CEP END CEP,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.LATITUDE ELSE C.LATITUDE END LATITUDE,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.LONGITUDE ELSE C.LONGITUDE END LONGITUDE,\n"
                       "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.CODIGO_CIDADE ELSE C.CODIGO_CIDADE END\n"
                       "                 CODIGO_CIDADE\n"
                       "          FROM VELDA_VEN.PEDIDO P\n"
                       "          JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                       "          JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
                       "          LEFT JOIN VELDA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
                       "        ") +
        romaneio +
        QStringLiteral(") X\n"
                       "  LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = X.CODIGO_CIDADE\n"
                       " WHERE UPPER(NVL(X.UF, ' ')) <> 'EX'\n"
                       " GROUP BY X.CODIGO_CLIENTE, X.NOME_FANTAZIA, X.CGC, X.ENDERECO, X.NUMERO, X.CIDADE, X.BAIRRO, X.UF, X.CEP,\n"
                       "          X.LATITUDE, X.LONGITUDE, CI.CODIGO_MUNICIPIO_IBGE\n"
                       " ORDER BY X.CODIGO_CLIENTE"));
}

QString TF_IntegracaoMonitoramentoViagens::EnderecoApisul() const {
    return LeConfiguracaoInstalacao("CORVANA_APISUL_URLSMP", QStringLiteral("Apisul"), QStringLiteral("UrlSmp"));
}

// Reads the token from the integration's parameter row, so Q_ParametrosIntegracao has to be open
// on that row before a handler calls this. A closed or empty query gives empty text, which is not
// a number and raises like other malformed text.
int TF_IntegracaoMonitoramentoViagens::TokenApisul() {
    const QString texto = Campo(Q_ParametrosIntegracao, "TOKEN");
    bool ok = false;
    // Spaces around the number are tolerated: " 123 " gives 123. Text with letters, empty text and
    // a number beyond the int range all leave ok false.
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok) throw rtl::Exception(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return valor;
}

// Runs just before the request leaves. The text passes through SemToken before it reaches
// mmRequest, and that matters beyond the screen: the send copies mmRequest into its log rows, so
// what is shown here is also what gets stored.
void TF_IntegracaoMonitoramentoViagens::HTTPRIOBeforeExecute(const QString&, const QByteArray& SOAPRequest) {
    mmRequest->Lines().SetText(apisul::SemToken(SOAPRequest));
}

namespace {


// The query is closed before its parameters change and then opened, so it reads the database again
// instead of keeping rows from an earlier click. The callers depend on that to see a key written
// or cleared since then.
void AbreRomaneio(data::Query& q, const QVariant& empresa, const QVariant& romaneio) {
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(romaneio);
    q.Open();
}

}  // namespace

// Registers the trip in four steps: refuse a list that has a key, read the four queries into an
// SMP, call the service, store the key it returns. The parameter row and the status check are read
// before the try block, so an error there goes to the caller without a log row from this method.
void TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick(ui::Component&) {
    const QString numero = Numero();
    const QString recurso = Campo(Q_ParametrosIntegracao, "NOME_RECURSO");
    const double idApi = Q_ParametrosIntegracao.FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsFloat();
    AbreRomaneio(Q_ValidaStatusRomaneio, vCodigoEmpresa, vSequencialRomaneio);
    // The year part of the key decides whether the list was sent; the query and the cancellation
    // test the number part. This returns before the token is read, so a list already sent makes no
    // call and writes no log row.
    if (!Campo(Q_ValidaStatusRomaneio, "ANOSMP").isEmpty()) {
        exibirLog(QStringLiteral("Romaneio já possui SMP"), ui::clGreen);
        return;
    }
    try {
        exibirLog(QStringLiteral("Enviando Romaneio:") + numero, ui::clBlack);
        // Inside the try block on purpose of the log: a token that is not a number ends in the
        // last handler, which shows the message and records it with code 500.
        token = TokenApisul();
        // The four queries are filled with the same company and loading list. This works in one
        // loop because they all carry the two parameter names of the shared filter.
        for (data::Query* q : {&Q_RomaneioApisul, &Q_VeiculoApisul, &Q_MotoristaApisul, &Q_LocalEntregaApisul})
            AbreRomaneio(*q, vCodigoEmpresa, vSequencialRomaneio);

        apisul::SMPModeloIntegracao smp;
        // Midnight of the departure day, whatever its time.
        const QDateTime saida = Q_RomaneioApisul.FieldByName(QStringLiteral("DATA_SAIDA"))->AsDateTime();
        // The hour is written as a constant and the offset is fixed text, with no zone conversion:
        // a departure at 18:30 is sent as 00:00:00.000-03:00 of the same calendar day.
        smp.DataInicioViagem = saida.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000-03:00");
        smp.IdTipoOperacao = 2;
        smp.CNPJEmbarcador = Campo(Q_RomaneioApisul, "CNPJ_EMPRESA");
        smp.CNPJTransportadora = Campo(Q_RomaneioApisul, "TRANSPORTADORA_CNPJ");
        smp.Observacao = Campo(Q_RomaneioApisul, "OBSERVACOES");
        for (Q_VeiculoApisul.First(); !Q_VeiculoApisul.Eof(); Q_VeiculoApisul.Next())
            smp.Veiculos.append({Campo(Q_VeiculoApisul, "TRANSPORTADORA_CNPJ"), 1, Campo(Q_VeiculoApisul, "TIPOFROTA"), 1, 2,
                                 Campo(Q_VeiculoApisul, "PLACA"), true});
        // The driver's name and document go with the TIPOMOTORISTA worked out by the query. No row
        // leaves Motoristas empty, and the send still goes ahead.
        for (Q_MotoristaApisul.First(); !Q_MotoristaApisul.Eof(); Q_MotoristaApisul.Next())
            smp.Motoristas.append({Campo(Q_MotoristaApisul, "MOTORISTA_NOME"), 1, Campo(Q_MotoristaApisul, "CPF_CNPJ_MOTO"),
                                   Q_MotoristaApisul.FieldByName(QStringLiteral("TIPOMOTORISTA"))->AsInteger()});
        // Each row becomes one point with one cargo; places whose state is 'EX' were already left
        // out by the query. The query also fits the address into 50 characters: a street of 60
        // characters with number "1234" keeps 49 - 4 = 45 characters, then the comma and the
        // number, 50 in total.
        for (Q_LocalEntregaApisul.First(); !Q_LocalEntregaApisul.Eof(); Q_LocalEntregaApisul.Next()) {
            apisul::SMPPontoModeloIntegracao ponto;
            ponto.Identificador = Campo(Q_LocalEntregaApisul, "CODIGO_CLIENTE");
            // ENDERECO already ends with ",number".
            ponto.Endereco = Campo(Q_LocalEntregaApisul, "ENDERECO");
            ponto.Cidade = Campo(Q_LocalEntregaApisul, "MUNICIPIO");
            ponto.Estado = Campo(Q_LocalEntregaApisul, "ESTADO");
            ponto.Pais = QStringLiteral("BR");
            ponto.CEP = Campo(Q_LocalEntregaApisul, "CEP");
            ponto.TempoPermanencia = 1;
            ponto.IdTipoPontoSMP = 2;
            ponto.Cargas.append({Campo(Q_LocalEntregaApisul, "PROJETO"), Campo(Q_LocalEntregaApisul, "TIPO_CARGA"),
                                 Q_LocalEntregaApisul.FieldByName(QStringLiteral("VALOR"))->AsFloat()});
            smp.Pontos.append(ponto);
        }

        apisul::ISMP HTTPRIO;
        HTTPRIO.url = EnderecoApisul();
        // The hook has to be in place before InsereSMP, because it fills mmRequest, which the log
        // rows below read. The query and the cancellation set no hook and therefore log an empty
        // request text.
        HTTPRIO.OnBeforeExecute = [this](const QString& metodo, const QByteArray& requisicao) {
            HTTPRIOBeforeExecute(metodo, requisicao);
        };
        apisul::RetornoInsereSMP retorno;
        try {
            retorno = HTTPRIO.InsereSMP(token, smp);
        } catch (const rtl::Exception& e) {
            // A failed call is logged here with code 500 and then turned into an abort. That code
            // is fixed by this method and is not a status read from the service. An exception of a
            // type other than rtl::Exception passes by and is logged by the outer handler instead.
            const QString linha = QStringLiteral("Erro: ") + e.Message();
            exibirLog(linha, ui::clRed);
            GravaLogIntegracao(recurso, 0, QStringLiteral("InsereSMP"), linha, mmRequest->Text(), numero, 500, idApi);
            rtl::Abort();
        }
        // The service answered but refused the trip. Its messages are shown, the attempt is logged
        // with code 400, and the loading list is left as it was, so the same list can be sent
        // again after a correction.
        if (!retorno.TransacaoOk) {
            for (const auto& m : retorno.MensagensErro)
                exibirLog(QStringLiteral("Código: %1 - Mensagem: ").arg(m.Codigo) + m.Mensagem, ui::clRed);
            GravaLogIntegracao(recurso, 0, QStringLiteral("InsereSMP"), memoRetorno->Text(), mmRequest->Text(), numero, 400,
                               idApi);
            return;
        }
        // Stays invalid until a success message arrives, which is how the write below tells "no
        // code" from a real one. With several messages the last code wins: codes 10 and 12 store
        // 12.
        QVariant estado;
        for (const auto& m : retorno.MensagensSucesso) {
            exibirLog(QStringLiteral("Código: %1 - ").arg(m.Codigo) + m.Mensagem, ui::clGreen);
            estado = m.Codigo;
        }
        // The service holds the SMP: its key is kept even without a success message, so a second
        // "Envia" is refused here instead of creating another SMP.
        const QString chave = QStringLiteral("%1/%2").arg(retorno.NumeroSMP).arg(retorno.AnoSMP);
        // Two statements are needed because a missing code must not overwrite
        // STATUS_MONITORAMENTO. Without a success message just the key is written and the status
        // keeps its former value.
        if (estado.isValid())
            Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :status_monitoramento,\n"
                                 "       ID_INTEGRACAO_APISUL = :id_integracao_apisul\n"
                                 " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
                  {{QStringLiteral("status_monitoramento"), estado},
                   {QStringLiteral("id_integracao_apisul"), chave},
                   {QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
        else
            Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = :id_integracao_apisul\n"
                                 " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
                  {{QStringLiteral("id_integracao_apisul"), chave}, {QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
        // Set after the key has been written, so a failed update does not leave the trip flagged
        // as done on the screen.
        vViagemFaturada = true;
        for (const auto& m : retorno.MensagensAviso)
            exibirLog(QStringLiteral("Código: %1 - ").arg(m.Codigo) + m.Mensagem, ui::clBlue);
        exibirLog(QStringLiteral("SMP Inserido"), ui::clGreen);
        GravaLogIntegracao(recurso, 0, QStringLiteral("InsereSMP"), memoRetorno->Text(), mmRequest->Text(), numero, 200, idApi);
    } catch (const rtl::EAbort&) {
        // The inner handler has already shown and logged the error before aborting. Rethrowing
        // here keeps the abort out of the std::exception handler, which would log the same failure
        // a second time.
        throw;
    } catch (const std::exception& e) {
        // Receives what failed outside the service call: the token, the queries, the building of
        // the SMP or the update of the list. It logs and returns normally, so the caller sees no
        // exception, unlike after a failed call.
        const QString linha = QStringLiteral("Erro: ") + Mensagem(e);
        exibirLog(linha, ui::clRed);
        GravaLogIntegracao(recurso, 0, QStringLiteral("InsereSMP"), linha, mmRequest->Text(), numero, 500, idApi);
    }
}

// Asks the service for the state of a stored SMP and changes nothing on the loading list. The
// token is read outside a try block, so a malformed one raises to the caller without a log row
// from here.
void TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick(ui::Component&) {
    const QString numero = Numero();
    const QString recurso = Campo(Q_ParametrosIntegracao, "NOME_RECURSO");
    const double idApi = Q_ParametrosIntegracao.FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsFloat();
    AbreRomaneio(Q_ValidaStatusRomaneio, vCodigoEmpresa, vSequencialRomaneio);
    if (Campo(Q_ValidaStatusRomaneio, "NUMEROSMP").isEmpty()) {
        exibirLog(QStringLiteral("Romaneio não possui SMP, necessita ser enviado"), ui::clBlue);
        return;
    }
    exibirLog(QStringLiteral("Iniciando Busca Romaneio:") + numero, ui::clBlack);
    token = TokenApisul();
    apisul::ISMP cliente;
    cliente.url = EnderecoApisul();
    apisul::RetornoBuscaSMP retorno;
    try {
        // Both halves of the key go as integers. toInt() gives 0 for text that is not a number, so
        // a malformed half does not raise at this point.
        retorno = cliente.BuscaSMP(token, {Campo(Q_ValidaStatusRomaneio, "NUMEROSMP").toInt(),
                                           Campo(Q_ValidaStatusRomaneio, "ANOSMP").toInt()});
    } catch (const rtl::Exception& e) {
        const QString linha = QStringLiteral("Erro: ") + e.Message();
        exibirLog(linha, ui::clRed);
        GravaLogIntegracao(recurso, 0, QStringLiteral("BuscaSMP"), linha, QString(), numero, 500, idApi);
        rtl::Abort();
    }
    // The service's own status text is shown as received and is not copied to
    // STATUS_MONITORAMENTO. Codes 200, 400 and 500 in the log tell an accepted query, a refused
    // one and a failed call apart.
    if (retorno.TransacaoOk) {
        GravaLogIntegracao(recurso, 0, QStringLiteral("BuscaSMP"), memoRetorno->Text(), QString(), numero, 200, idApi);
        exibirLog(retorno.SMP.Status, ui::clGreen);
        return;
    }
    for (const auto& m : retorno.MensagensErro)
        exibirLog(QStringLiteral("Código: %1 - Mensagem: ").arg(m.Codigo) + m.Mensagem, ui::clRed);
    GravaLogIntegracao(recurso, 0, QStringLiteral("BuscaSMP"), memoRetorno->Text(), QString(), numero, 400, idApi);
}

void TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick(ui::Component&) {
    const QString numero = Numero();
    const QString recurso = Campo(Q_ParametrosIntegracao, "NOME_RECURSO");
    const double idApi = Q_ParametrosIntegracao.FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsFloat();
    // The token is read before the key is checked, so a malformed token raises even for a list
    // that has no SMP to cancel.
    token = TokenApisul();
    AbreRomaneio(Q_ValidaStatusRomaneio, vCodigoEmpresa, vSequencialRomaneio);
    if (Campo(Q_ValidaStatusRomaneio, "NUMEROSMP").isEmpty()) {
        exibirLog(QStringLiteral("Romaneio não possui SMP, necessita ser enviado"), ui::clBlue);
        return;
    }
    exibirLog(QStringLiteral("Cancelando Romaneio:") + numero, ui::clBlack);
    apisul::ISMP cliente;
    cliente.url = EnderecoApisul();
    apisul::RetornoCancelaSMP retorno;
    try {
        // The service is asked first and the loading list changes afterwards. A call that fails
        // aborts here with the key still stored, so the cancellation can be repeated.
        retorno = cliente.CancelaSMP(token, {Campo(Q_ValidaStatusRomaneio, "NUMEROSMP").toInt(),
                                             Campo(Q_ValidaStatusRomaneio, "ANOSMP").toInt()});
    } catch (const rtl::Exception& e) {
        const QString linha = QStringLiteral("Erro: ") + e.Message();
        exibirLog(linha, ui::clRed);
        // A failed call is logged with 400 here, where the send and the query use 500. Someone
        // filtering the log by code has to allow for that.
        GravaLogIntegracao(recurso, 0, QStringLiteral("CancelamentoSMP"), linha, QString(), numero, 400, idApi);
        rtl::Abort();
    }
    if (!retorno.TransacaoOk) {
        for (const auto& m : retorno.MensagensErro)
            exibirLog(QStringLiteral("Código: %1 - Mensagem: ").arg(m.Codigo) + m.Mensagem, ui::clRed);
        GravaLogIntegracao(recurso, 0, QStringLiteral("CancelamentoSMP"), memoRetorno->Text(), QString(), numero, 400, idApi);
        return;
    }
    // A transaction can be accepted without the SMP being cancelled. The key then stays on the
    // list, and this return leaves neither a message nor a log row.
    if (!retorno.SMPCancelada) return;
    // Status and key are cleared in one statement, so the list does not end up with one of them
    // reset and the other kept.
    Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 0, ID_INTEGRACAO_APISUL = NULL\n"
                         " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
          {{QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
    GravaLogIntegracao(recurso, 0, QStringLiteral("CancelamentoSMP"), memoRetorno->Text(), QString(), numero, 200, idApi);
    exibirLog(QStringLiteral("Cancelamento SMP Concluído"), ui::clGreen);
}
