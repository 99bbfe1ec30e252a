// The trip-monitoring screen against the Trafegus stand-in: the show, the checks before a chain, the
// Trafegus "Envia" chain with its registrations and the trip document, "Resolve" and "Cancela", the
// failure paths, the logins of the token services and the integration log.

#include <gtest/gtest.h>

#include <QDir>
#include <QTimeZone>
#include <nlohmann/json.hpp>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_SelecaoRoteirizacao.h"
#include "platform/data/Database.h"
#include "platform/hostdb/Binds.h"
#include "platform/services/ApisulSmpServer.h"
#include "platform/services/RavexServer.h"
#include "platform/services/TrafegusServer.h"

namespace {

using json = nlohmann::ordered_json;

struct Linha {
    QString texto;
    ui::TColor cor;
    bool operator==(const Linha&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Linha& l) { return os << '"' << l.texto.toStdString() << "\" " << l.cor; }

// Company 1 ("T", API 25600 at the stand-in, plan 77), loading list 55: vehicle ABC1234 (type 00), driver
// JOAO (entity 25601, two employee rows), assistant PEDRO (entity 25602), carrier 11222333000181, two
// orders of customer 25601 at loading orders 1 and 2 with one authorised CT-e over both notes, and an
// order of an export customer.
class Monitoramento : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        codigoAnterior_ = qgetenv("CORVANA_TRAFEGUS_CODIGOAPLICACAO");
        qputenv("CORVANA_TRAFEGUS_CODIGOAPLICACAO", "101");
        RelogioLocal = [this] { return agora; };
        servidor.Start();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, ENDERECO, NUMERO, BAIRRO, "
            "CIDADE, UF, CEP) VALUES (1, 'FRIGORIFICO MODELO LTDA', 'FRIGO MODELO', '99888777000100', 'RODOVIA BR 163', "
            "'KM 5', 'DISTRITO INDUSTRIAL', 'CAMPO GRANDE', 'MS', '79000000')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, UF, CEP, ENDERECO, NUMERO, "
            "BAIRRO, CIDADE, LATITUDE, LONGITUDE) VALUES (25600, 'FRIGORIFICO MODELO LTDA', 'FRIGO MODELO', "
            "'99888777000100', 'MS', '79000-000', 'RODOVIA BR 163', 'KM 5', 'DISTRITO', 'CAMPO GRANDE', "
            "'-20.4697000', '-54.6201000')");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (25601, 'DOURADOS', "
            "'MS', 5003702)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, UF, CEP, ENDERECO, NUMERO, "
            "BAIRRO, CIDADE, LATITUDE, LONGITUDE, CODIGO_CIDADE) VALUES (25601, 'ACOUGUE SAO JOAO LTDA', "
            "'AÇOUGUE SÃO JOÃO', '12.345.678/0002-76', 'MS', '79800-000', 'RUA DAS PALMEIRAS', '120', 'CENTRO', "
            "'DOURADOS', '-22.2231000123', '-54.8120000456', 25601)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, ENDERECO, NUMERO) VALUES "
            "(25602, 'IMPORTADORA LISBOA', 'LISBOA', 'EX', 'AVENIDA DA LIBERDADE', '10')");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO, "
            "UTILIZA_MONITORAMENTO_VIAGEM) VALUES (1, 'T', 25600, '77', 1)");
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES "
                           "(25600, 'Trafegus', '%1', 'trafegus', 'segredo')")
                .arg(servidor.ApiUrl()));
        const char* recursos[][2] = {{"Authenticate", ""},
                                     {"BuscarVeiculo", "veiculo/"},
                                     {"EnviarVeiculo", "veiculo"},
                                     {"BuscarMotorista", "motorista/"},
                                     {"EnviarMotorista", "motorista"},
                                     {"BuscarAjudante", "ajudante/"},
                                     {"EnviarAjudante", "ajudante"},
                                     {"BuscarTransportador", "transportador/"},
                                     {"EnviarTransportador", "transportador"},
                                     {"InserirViagem", "viagem"},
                                     {"AtualizarViagem", "viagem/:id_viagem/status"},
                                     {"cancelarViagem", "viagem/:id_viagem/status"}};
        int id = 25601;
        for (const auto& r : recursos)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                               "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 25600, '%2', '%3')")
                    .arg(id++)
                    .arg(QLatin1String(r[0]), QLatin1String(r[1])));
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, NUMERO_PLACA, UF_PLACA, TIPO_RODADO) VALUES "
            "(25601, 'ABC1234', 'ABC1234', 'MS', '00')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (25601, 'JOAO MOTORISTA', "
            "'12345678909')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (25602, 'PEDRO AJUDANTE', "
            "'98765432100')");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (25601, 'JOAO MOTORISTA', 25601)");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (25603, 'JOAO M SILVA', 25601)");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (25602, 'PEDRO AJUDANTE', 25602)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (25603, 'TRANSPORTES RAPIDOS LTDA')");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
            "(25601, 25603, 'TRANSPORTES RAPIDOS LTDA', '11222333000181')");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, "
            "CODIGO_VEICULO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR, POLYLINE_ROTEIRIZADOR) VALUES (55, 1, 25601, 'ABC 1234', "
            "25601, 25601, 25602, 'abc~xyz')");
        struct P { int pedido, cliente, ordem; double valor; };
        for (const P& p : {P{25601, 25601, 1, 1000}, P{25602, 25601, 2, 234.5}, P{25603, 25602, 3, 0}}) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                               "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (%1, '%1', 1, %2, 55, %3)")
                    .arg(p.pedido)
                    .arg(p.cliente)
                    .arg(p.ordem));
            if (p.valor == 0) continue;
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, VALOR_TOTAL) VALUES "
                               "(%1, %2, %3)")
                    .arg(p.pedido)
                    .arg(p.pedido - 25500)
                    .arg(p.valor));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                               "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, VALOR_TOTAL, UF, UF_DEST) VALUES "
                               "(%1, 1, %1, 55, %1, %2, %3, 'MS', 'MS')")
                    .arg(p.pedido)
                    .arg(p.cliente)
                    .arg(p.valor));
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, "
                               "ID_CTE_VIAGEM_PEDIDO) VALUES (25601, %1, 25601)")
                    .arg(p.pedido));
        }
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_CTE) VALUES (25601, 25601)");
        Sql("INSERT INTO VELDA_FIS.CTE (ID_CTE, SITUACAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, VALOR_PRESTACAO_SERVICO_TOTAL, "
            "ID_CTE_VIAGEM_PEDIDO) VALUES (25601, 'A', 1, 501, 150.5, 25601)");
        conexao->commit();
    }
    void TearDown() override {
        tela.reset();
        servidor.Stop();
        RelogioLocal = nullptr;
        if (codigoAnterior_.isNull())
            qunsetenv("CORVANA_TRAFEGUS_CODIGOAPLICACAO");
        else
            qputenv("CORVANA_TRAFEGUS_CODIGOAPLICACAO", codigoAnterior_);
        SessaoTeste::TearDown();
    }

    // The screen as the document managers drive it: created hidden, shown and sent by calling its handlers.
    TF_IntegracaoMonitoramentoViagens& Abre(int romaneio = 55, int empresa = 1) {
        tela = std::make_unique<TF_IntegracaoMonitoramentoViagens>(nullptr);
        tela->vCodigoEmpresa = empresa;
        tela->vSequencialRomaneio = double(romaneio);
        tela->FormShow(*tela);
        return *tela;
    }

    std::vector<Linha> Linhas() const {
        std::vector<Linha> r;
        const QStringList textos = tela->memoRetorno->Lines().List();
        // Each entry is followed by an empty line.
        for (int i = 0; i + 1 < textos.size(); i += 2) r.push_back({textos[i], tela->memoRetorno->LineAttributes(i).Color});
        return r;
    }
    QStringList Textos() const {
        QStringList r;
        for (const auto& l : Linhas()) r << l.texto;
        return r;
    }
    QStringList Pedidos() const {
        QStringList r;
        for (const auto& e : servidor.Received()) r << QString::fromStdString(e.method + " " + e.target);
        return r;
    }
    QString Estado() { return Valor("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 55").toString(); }
    int Logs() { return Valor("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG").toInt(); }
    QVariant Log(const char* coluna, const QString& identificador) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = '%2' ORDER BY "
                                    "ID_INTEGRACAO_LOG DESC")
                         .arg(QLatin1String(coluna), identificador));
    }

    QDateTime agora{QDate(2024, 3, 5), QTime(14, 30), QTimeZone(-3 * 3600)};
    services::TrafegusServer servidor;
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> tela;

  private:
    QByteArray codigoAnterior_;
};

// ---------------------------------------------------------------- show

TEST_F(Monitoramento, TheCaptionAndApiFollowTheCompanysLayout) {
    struct Caso { const char* layout; const char* legenda; int api; };
    for (const Caso& c : {Caso{"P", "Integração Monioramento de Viagem - PathFind", 25611},
                          Caso{"T", "Integração Monioramento de Viagem - Trafegus", 25600},
                          Caso{"X", "Integração Monioramento de Viagem - Ravex", 25612},
                          Caso{"A", "Integração Monioramento de Viagem - ApisulLog", 25613},
                          Caso{"", "Integração Monioramento de Viagem", 0}}) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = '%1', ID_API_CARGA_PATHFIND = 25611, "
                           "ID_API_RAVEX = 25612, ID_API_APISUL = 25613")
                .arg(QLatin1String(c.layout)));
        conexao->commit();
        Abre();
        EXPECT_EQ(tela->Caption(), QString::fromUtf8(c.legenda)) << c.layout;
        EXPECT_EQ(tela->vIdApi, c.api) << c.layout;
    }
    // No layout: no check applies and the login finds no resource.
    tela->btn_EnviaClick(*tela->btn_Envia);
    ASSERT_FALSE(Linhas().empty());
    EXPECT_EQ(Linhas()[1], (Linha{"Atenção, recurso login não parametrizado no Console de Integração", ui::clRed}));
    EXPECT_TRUE(servidor.Received().empty());
}

TEST_F(Monitoramento, TheScreenShowsTheLoadingListAndPassesTheLayoutCheck) {
    Abre();
    EXPECT_EQ(tela->Width(), 809);
    EXPECT_EQ(tela->dbRomaneio->Caption(), "55");
    EXPECT_EQ(tela->dbPlaca->Caption(), "ABC1234");
    EXPECT_EQ(tela->dbTransportador->Caption(), "JOAO MOTORISTA");
    EXPECT_FALSE(tela->btnApisulEnvia->Visible());
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_IntegracaoMonitoramentoViagens.png")));
}

// ---------------------------------------------------------------- Trafegus "Envia"

TEST_F(Monitoramento, EnviaRegistersEverythingInsertsAndConfirmsTheTrip) {
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Pedidos(), (QStringList{"GET /api/veiculo/ABC1234", "POST /api/veiculo", "GET /api/motorista/12345678909",
                                      "POST /api/motorista", "GET /api/ajudante/98765432100", "POST /api/ajudante",
                                      "GET /api/transportador/11222333000181", "POST /api/transportador", "POST /api/viagem",
                                      "PUT /api/viagem/905/status"}));
    const auto recebidos = servidor.Received();
    ASSERT_EQ(recebidos.size(), 10u);
    for (const auto& r : recebidos) {
        EXPECT_EQ(r.Header("Authorization"), "Basic dHJhZmVndXM6c2VncmVkbw==");
        EXPECT_EQ(r.Header("X-App-Trafegus"), "101");
    }
    EXPECT_EQ(recebidos[1].body, R"({"veiculo":[{"placa":"ABC1234","tipo_veiculo":"1"}]})");
    EXPECT_EQ(recebidos[3].body, R"({"motorista":[{"cpf_motorista":"12345678909","nome":"JOAO MOTORISTA"}]})");
    EXPECT_EQ(recebidos[5].body, R"({"ajudante":[{"cpf_ajudante":"98765432100","nome":"PEDRO AJUDANTE"}]})");
    EXPECT_EQ(recebidos[7].body, R"({"transportador":[{"documento_transportador":"11222333000181","tipo_pessoa":"pjur",)"
                                 R"("nome":"TRANSPORTES RAPIDOS LTDA","razao_social":"TRANSPORTES RAPIDOS LTDA"}]})");
    EXPECT_EQ(recebidos[9].body, R"( {"status_viagem": {"id_novo_status": 1}})");

    EXPECT_EQ(Valor("SELECT ID_INTEGRACAO_TRAFEGUS FROM VELDA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 25601").toString(), "901");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 25601 AND ID_MOTORISTA_TRAFEGUS = '902'").toInt(), 2);
    EXPECT_EQ(Valor("SELECT ID_MOTORISTA_TRAFEGUS FROM VELDA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 25602").toString(), "903");
    EXPECT_EQ(Valor("SELECT ID_VIAGEM_TRAFEGUS FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 55").toString(), "905");
    EXPECT_EQ(Estado(), "2");
    EXPECT_TRUE(tela->vViagemFaturada);
    EXPECT_EQ(Log("SITUACAO", "InserirViagem Romaneio: 55 INCLUSÃO").toString(), "Integração Concluida");
    EXPECT_EQ(Log("MENSAGEM_RETORNO", "InserirViagem Romaneio: 55 INCLUSÃO").toString(), "Sucesso");
    EXPECT_EQ(Log("SITUACAO", "Efetivando viagem INCLUSÃO").toString(), "Integração Concluida");
    EXPECT_EQ(Log("JSON_ENVIO", "Efetivando viagem INCLUSÃO").toString(), "{}");
    EXPECT_EQ(Log("CHAVE", "BuscarAjudante Romaneio:55 CONSULTA").toString(), "25602");
    EXPECT_EQ(Textos(), (QStringList{"Executando Autenticação",
                                     "Buscando veículo",
                                     "Veículo não encontrado, iniciando inclusão do veículo",
                                     "Enviando veículo",
                                     "Veículo enviado com sucesso!",
                                     "Buscando motorista",
                                     "Motorista não encontrado, iniciando inclusão do motorista",
                                     "Enviando Motorista",
                                     "Motorista enviado com sucesso!",
                                     "Buscando Ajudante",
                                     "Ajudante não encontrado, iniciando inclusão do ajudante",
                                     "Enviando ajudante",
                                     "Ajudante enviado com sucesso!",
                                     "Buscando Transportador",
                                     "Transportador não encontrado, iniciando inclusão do transportador",
                                     "Enviando Transportador",
                                     "Transportador enviado com sucesso!",
                                     "Enviando Viagem",
                                     "Viagem enviado com sucesso!",
                                     "Efetivando Viagem",
                                     "Viagem Efetivada com sucesso!"}));

    // Known now: a second list of the same vehicle and people only searches.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 0");
    conexao->commit();
    servidor.ClearReceived();
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Pedidos(), (QStringList{"GET /api/veiculo/ABC1234", "GET /api/motorista/12345678909", "GET /api/ajudante/98765432100",
                                      "GET /api/transportador/11222333000181", "POST /api/viagem", "PUT /api/viagem/906/status"}));
    EXPECT_EQ(Linhas()[2], (Linha{"Veículo encontrado, iniciando atualização do veículo", ui::clGreen}));
}

TEST_F(Monitoramento, TheTripDocumentGoesByteForByte) {
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    const auto recebidos = servidor.Received();
    ASSERT_GE(recebidos.size(), 9u);
    const json cte = json::parse(R"({"vlco_numero":"501","vlco_valor":"150,5","notas_fiscais":[
        {"vnfi_numero":"101","vnfi_pedido":"25601","vnfi_valor":"1000"},
        {"vnfi_numero":"102","vnfi_pedido":"25602","vnfi_valor":"234,5"}]})");
    json local = json::parse(R"({"vloc_descricao":"ACOUGUE SAO JOAO","logradouro":"RUA DAS PALMEIRAS,120","complemento":"",
        "cep":"79800000","numero":"120","bairro":"CENTRO","cida_descricao_ibge":"5003702","sigla_estado":"MS","pais":"",
        "refe_latitude":"-22.223100","refe_longitude":"-54.812000"})");
    local["conhecimentos"] = json::array({cte});
    json destino = local;
    destino["logradouro"] = "RUA DAS PALMEIRAS";
    json viagem = json::parse(R"({"viag_codigo_externo":"55","viag_ttra_codigo":"1","viag_pgpg_codigo":"77",
        "documento_transportador":"11222333000181","viag_valor_carga":"1234.5",
        "veiculos":[{"placa":"ABC1234"}],"motoristas":[{"cpf_moto":"12345678909"}],
        "viag_previsao_inicio":"2024-03-05T14:40:00.000-03:00","viag_previsao_fim":"2024-03-06T14:30:00.000-03:00",
        "coordenadas":"abc~xyz",
        "origem":{"vloc_descricao":"FRIGO MODELO","logradouro":"RODOVIA BR 163","complemento":"","cep":"79000000",
                  "numero":"KM 5","bairro":"DISTRITO INDUSTRIAL","cida_descricao_ibge":"CAMPO GRANDE","sigla_estado":"MS",
                  "pais":"","refe_latitude":"-20.4697000","refe_longitude":"-54.6201000"}})");
    viagem["locais"] = json::array({local, local});
    viagem["destino"] = destino;
    json esperado;
    esperado["viagem"] = json::array({viagem});
    EXPECT_EQ(recebidos[8].body, esperado.dump(2));
    EXPECT_EQ(Log("JSON_ENVIO", "InserirViagem Romaneio: 55 INCLUSÃO").toString().toStdString(), esperado.dump(2));
}

TEST_F(Monitoramento, ATripWithoutNotesPostsOneEmptyTripAndTheRefusalStopsTheChain) {
    Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA");
    conexao->commit();
    servidor.Conhece("veiculo", "ABC1234", "1");
    servidor.Conhece("motorista", "12345678909", "2");
    servidor.Conhece("ajudante", "98765432100", "3");
    servidor.Conhece("transportador", "", "4");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    // Without notes the carrier's document is empty too: the search goes to the bare resource.
    const auto recebidos = servidor.Received();
    ASSERT_FALSE(recebidos.empty());
    EXPECT_EQ(recebidos.back().target, "/api/viagem");
    EXPECT_EQ(recebidos.back().body, "{\n  \"viagem\": [\n    {}\n  ]\n}");
    EXPECT_EQ(Linhas().back(), (Linha{"[\"Viagem sem dados\"]", ui::clRed}));
    EXPECT_EQ(Log("SITUACAO", "InserirViagem Romaneio: 55 INCLUSÃO").toString(), "Integração Pendente (Falha)");
    EXPECT_EQ(Estado(), "");
    EXPECT_FALSE(tela->vViagemFaturada);
}

TEST_F(Monitoramento, ATripAnsweredWithA4xxShowsTheStatusTextAndKeepsTheState) {
    servidor.Enfileira("POST", "/api/viagem", 422, R"({"mensagem":["Campo invalido"]})");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    const auto linhas = Linhas();
    ASSERT_GE(linhas.size(), 2u);
    EXPECT_EQ(linhas[linhas.size() - 2], (Linha{"Atenção! Falha no Envio de Viagem - Falha de Comunicação", ui::clRed}));
    EXPECT_EQ(linhas.back(), (Linha{"Falha de Comunicação", ui::clRed}));
    EXPECT_EQ(Estado(), "");
    EXPECT_FALSE(tela->vViagemFaturada);
    EXPECT_EQ(tela->vRecurso, "enviarViagem");
    EXPECT_EQ(tela->vStatusCode, 422);
}

// ---------------------------------------------------------------- states

TEST_F(Monitoramento, StatesRefuseOrAdvanceTheTrip) {
    Sql("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', ID_VIAGEM_TRAFEGUS = '777'");
    conexao->commit();
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{"Atenção Viagem Agendada, utilize a opção resolve!", ui::clRed}}));
    EXPECT_EQ(Logs(), 0);
    EXPECT_TRUE(servidor.Received().empty());

    // Resolve answered 200: the state stays, the row says done.
    servidor.Enfileira("PUT", "/api/viagem/777/status", 200, R"({"mensagem":["Sem alteração"]})");
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Estado(), "1");
    EXPECT_EQ(Log("SITUACAO", "Efetivando viagem INCLUSÃO").toString(), "Integração Concluida");
    EXPECT_EQ(Log("MENSAGEM_RETORNO", "Efetivando viagem INCLUSÃO").toString(), "Falha");

    // Resolve answered 201: confirmed.
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Estado(), "2");
    EXPECT_EQ(Linhas().back(), (Linha{"Viagem Efetivada com sucesso!", ui::clGreen}));

    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Linhas().back(), (Linha{"Atenção Viagem Enviada!", ui::clRed}));

    // Cancela asks first: No does nothing.
    servidor.ClearReceived();
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    tela->btnCancelaClick(*tela->btnCancela);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Confirma o cancelamento?!"});
    EXPECT_TRUE(servidor.Received().empty());
    dialogs.Answer(ui::mrYes);
    tela->btnCancelaClick(*tela->btnCancela);
    ASSERT_EQ(Pedidos(), QStringList{"PUT /api/viagem/777/status"});
    EXPECT_EQ(servidor.Received()[0].body, R"( {"status_viagem": {"id_novo_status": 2}})");
    EXPECT_EQ(Estado(), "3");
    EXPECT_EQ(Linhas().back(), (Linha{"Viagem Cancelada com sucesso!", ui::clGreen}));
    dialogs.Answer(ui::mrYes);
    tela->btnCancelaClick(*tela->btnCancela);
    EXPECT_EQ(Linhas().back(), (Linha{"Atenção, Viagem Cancelada", ui::clRed}));
}

TEST_F(Monitoramento, MissingParametersAreReportedBeforeAnyCall) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CODIGO_PGR_PADRAO = NULL");
    conexao->commit();
    Abre();
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Textos(), (QStringList{"Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. "
                                     "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento",
                                     "Atenção, viagem não enviada, utilize o botão Envia"}));
    EXPECT_TRUE(servidor.Received().empty());
}

// ---------------------------------------------------------------- failures

TEST_F(Monitoramento, AVehicleSearchAnswered401StopsWithTheCredentialsText) {
    servidor.Enfileira("GET", "/api/veiculo/ABC1234", 401, R"({"mensagem":["Credenciais"]})");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{"Executando Autenticação", ui::clBlack},
                                            {"Buscando veículo", ui::clBlack},
                                            {"Atenção! Falha na Busca de Veículo - {\"mensagem\":[\"Credenciais\"]}", ui::clRed},
                                            {"Acesso não Autorizado, verifique as Credenciais no Cadastro de API", ui::clRed}}));
    EXPECT_EQ(Logs(), 1);
    EXPECT_EQ(Log("SITUACAO", "BuscarVeiculo Placa: ABC1234 INCLUSÃO").toString(), "Integração Pendente (Cliente)");
    EXPECT_EQ(Pedidos().size(), 1);
}

TEST_F(Monitoramento, ASearchAnswered404RegistersNothing) {
    servidor.Enfileira("GET", "/api/motorista/12345678909", 404, "");
    servidor.Conhece("veiculo", "ABC1234", "1");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Pedidos(), (QStringList{"GET /api/veiculo/ABC1234", "GET /api/motorista/12345678909"}));
    EXPECT_EQ(Linhas().back(), (Linha{"Falha de Comunicação, verifique a URL no Cadastro de API", ui::clRed}));
    EXPECT_TRUE(Valor("SELECT ID_MOTORISTA_TRAFEGUS FROM VELDA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 25601").isNull());
}

TEST_F(Monitoramento, AStoppedServiceIsAFailureNeverAPass) {
    Abre();
    servidor.Stop();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Linhas()[2].texto, "Atenção! Falha na Busca de Veículo - ");
    EXPECT_EQ(Linhas()[2].cor, ui::clRed);
    EXPECT_EQ(Logs(), 1);
    EXPECT_EQ(Log("SITUACAO", "BuscarVeiculo Placa: ABC1234 INCLUSÃO").toString(), "ERRO DESCONHECIDO");
    EXPECT_FALSE(tela->vViagemFaturada);
    EXPECT_TRUE(Valor("SELECT ID_INTEGRACAO_TRAFEGUS FROM VELDA_FRO.EQUIPAMENTO").isNull());
}

TEST_F(Monitoramento, ARefusedDriverStopsTheChainARefusedAssistantDoesNot) {
    servidor.Conhece("veiculo", "ABC1234", "1");
    servidor.Enfileira("POST", "/api/motorista", 200, R"({"error":["x"]})");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Pedidos(), (QStringList{"GET /api/veiculo/ABC1234", "GET /api/motorista/12345678909", "POST /api/motorista"}));
    EXPECT_EQ(Linhas().back(), (Linha{"Falha! [\"x\"]", ui::clRed}));
    EXPECT_EQ(Log("SITUACAO", "EnviarMotorista Romaneio: 55 INCLUSÃO").toString(), "Integração Pendente (Falha)");
    EXPECT_EQ(Log("MENSAGEM_RETORNO", "EnviarMotorista Romaneio: 55 INCLUSÃO").toString(), "Falha");

    servidor.ClearReceived();
    servidor.Enfileira("POST", "/api/ajudante", 200, R"({"error":["cpf"]})");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Pedidos(), (QStringList{"GET /api/veiculo/ABC1234", "GET /api/motorista/12345678909", "POST /api/motorista",
                                      "GET /api/ajudante/98765432100", "POST /api/ajudante",
                                      "GET /api/transportador/11222333000181", "POST /api/transportador", "POST /api/viagem",
                                      "PUT /api/viagem/903/status"}));
    // The assistant's refusal leaves a row with the status and one with 999.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'EnviarAjudante Romaneio: 55 INCLUSÃO'").toInt(), 2);
    EXPECT_EQ(Estado(), "2");
}

TEST_F(Monitoramento, OnlyASecondAssistantSendsNoAssistantSearch) {
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = NULL, CODIGO_ENTREGADOR2 = 25602");
    conexao->commit();
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    for (const QString& p : Pedidos()) EXPECT_FALSE(p.contains("ajudante")) << p.toStdString();
    EXPECT_EQ(Estado(), "2");
}

TEST_F(Monitoramento, APlateReachesTheUrlPercentEncoded) {
    Sql("UPDATE VELDA_VEN.ROMANEIO SET PLACA_VEICULO = 'AB C/12'");
    conexao->commit();
    servidor.Enfileira("GET", "/api/veiculo/ABC/12", 500, "{}");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    ASSERT_FALSE(servidor.Received().empty());
    EXPECT_EQ(servidor.Received()[0].target, "/api/veiculo/ABC%2F12");
}

// ---------------------------------------------------------------- the log writer

TEST_F(Monitoramento, TheLogWriterCutsRepliesKeepsRequestsAndSurvivesARollback) {
    Abre();
    const QString longa(2500, QLatin1Char('r'));
    const QString envio(2600, QLatin1Char('e'));
    Data_Base().StartTransaction();
    Sql("UPDATE VELDA_VEN.ROMANEIO SET NUMERO_LACRE = 'X'");
    tela->GravaLogIntegracao("BuscarVeiculo", 2, "Teste", longa, envio, "55", 200, 25600);
    Data_Base().Rollback();
    EXPECT_EQ(Log("JSON_RETORNO", "Teste CONSULTA").toString(), longa.left(2000));
    EXPECT_EQ(Log("JSON_ENVIO", "Teste CONSULTA").toString(), envio);
    // A Trafegus company's message is the step's short outcome.
    EXPECT_EQ(Log("MENSAGEM_RETORNO", "Teste CONSULTA").toString(), "");
    EXPECT_EQ(Valor("SELECT PONTEIRO_INTEGRACAO FROM VELDA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'BuscarVeiculo'").toString(),
              "05/03/2024 14:30:00");
    Sql("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES "
        "(25650, 25600, 'obterRotas')");
    conexao->commit();
    tela->GravaLogIntegracao("obterRotas", 4, "", "{}", "{}", "55", 0, 25600);
    EXPECT_EQ(Log("SITUACAO", "PATCH").toString(), "ERRO DESCONHECIDO");
    EXPECT_TRUE(Valor("SELECT PONTEIRO_INTEGRACAO FROM VELDA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 25650").isNull());
    // Not a resource of the API: nothing written.
    tela->GravaLogIntegracao("Parametrização", 0, "x", "{}", "{}", "55", 999, 25600);
    EXPECT_EQ(Logs(), 2);
}

// ---------------------------------------------------------------- token logins

class MonitoramentoLogin : public Monitoramento {
  protected:
    void SetUp() override {
        Monitoramento::SetUp();
        ravex.Start();
        pathfind.Start();
        Sql("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, USUARIO, SENHA, DOMINIO) "
            "VALUES (25660, 'Monitoramento', 'frigo', 'senhaRavex', 'OP1')");
        Sql("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (25661, 25660, 'Authenticate', 'token')");
        conexao->commit();
    }
    void TearDown() override {
        ravex.Stop();
        pathfind.Stop();
        Monitoramento::TearDown();
    }
    void Layout(const char* letra) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = '%1', ID_API_RAVEX = 25660, "
                           "ID_API_CARGA_PATHFIND = 25660")
                .arg(QLatin1String(letra)));
        Sql("UPDATE VELDA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R1', ROTA_MONITORAMENTO_POI = 'P1'");
        pathfindLogin_ = QLatin1String(letra) == QLatin1String("P");
        hostdb::Binds url{{"URL", pathfindLogin_ ? pathfind.ApiUrl() : ravex.ApiUrl()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 25660"), url);
        conexao->commit();
    }
    int Logins() const { return int(pathfindLogin_ ? pathfind.Received().size() : ravex.Received().size()); }
    services::RavexServer ravex{"frigo", "senhaRavex"};
    services::PathfindServer pathfind{"OP1", "frigo", "senhaRavex"};

  private:
    bool pathfindLogin_ = false;
};

TEST_F(MonitoramentoLogin, ARavexTokenLastsItsValidityExactlyAndIsRenewedAfter) {
    Layout("X");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    ASSERT_EQ(Logins(), 1);
    const auto pedido = ravex.Received()[0];
    EXPECT_EQ(pedido.FormField("password"), "senhaRavex");
    EXPECT_EQ(pedido.FormField("username"), "frigo");
    EXPECT_EQ(pedido.FormField("grant_type"), "password");
    EXPECT_EQ(Valor("SELECT TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 25660").toString(), "ravex-token-1");
    EXPECT_EQ(Valor("SELECT TO_CHAR(VALIDADE_TOKEN, 'DD/MM/YYYY HH24:MI:SS') FROM VELDA_MAT.INTEGRACAO_API "
                    "WHERE ID_INTEGRACAO_API = 25660").toString(),
              "05/03/2024 16:30:00");
    const QString envio = Log("JSON_ENVIO", "Atualização Token INCLUSÃO").toString();
    const QString retorno = Log("JSON_RETORNO", "Atualização Token INCLUSÃO").toString();
    for (const QString& texto : {envio, retorno}) {
        EXPECT_FALSE(texto.contains("senhaRavex")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("ravex-token-1")) << texto.toStdString();
    }
    EXPECT_EQ(tela->OAuth2Authenticator->AccessToken, "ravex-token-1");

    // Exactly at the validity's end the token is reused.
    agora = agora.addSecs(120 * 60);
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(tela->accessToken, "ravex-token-1");

    // One minute later a new login is made and stored.
    agora = agora.addSecs(60);
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Logins(), 2);
    EXPECT_EQ(Valor("SELECT TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 25660").toString(), "ravex-token-2");
}

TEST_F(MonitoramentoLogin, AFailedPathfindLoginChangesNothingAndTheNextRunLogsInAgain) {
    Layout("P");
    Sql("UPDATE VELDA_MAT.INTEGRACAO_API SET TOKEN = 'velho', VALIDADE_TOKEN = TO_DATE('05/03/2024 10:00', 'DD/MM/YYYY HH24:MI') "
        "WHERE ID_INTEGRACAO_API = 25660");
    conexao->commit();
    pathfind.Enfileira("POST", "/pathfind/token", 401, R"({"message":"uuid invalido"})");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    ASSERT_EQ(Logins(), 1);
    EXPECT_EQ(pathfind.Received()[0].body, R"({"operationCode":"OP1","userCode":"frigo","uuid":"senhaRavex"})");
    EXPECT_EQ(Linhas().back(), (Linha{"Erro ao executar {\"message\":\"uuid invalido\"}", ui::clRed}));
    EXPECT_EQ(Valor("SELECT TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 25660").toString(), "velho");
    EXPECT_EQ(Valor("SELECT TO_CHAR(VALIDADE_TOKEN, 'HH24:MI') FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 25660").toString(), "10:00");
    EXPECT_EQ(Log("SITUACAO", "Atualização Token Falha INCLUSÃO").toString(), "Integração Pendente (Falha)");
    const QString envio = Log("JSON_ENVIO", "Atualização Token Falha INCLUSÃO").toString();
    EXPECT_FALSE(envio.contains("uuid"));
    EXPECT_FALSE(envio.contains("senhaRavex"));

    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Logins(), 2);
    EXPECT_EQ(Valor("SELECT TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 25660").toString(), "pathfind-token-1");
}

TEST_F(MonitoramentoLogin, AStoredTokenWithoutValidityCountsAsExpired) {
    Layout("X");
    Sql("UPDATE VELDA_MAT.INTEGRACAO_API SET TOKEN = 'sem-validade' WHERE ID_INTEGRACAO_API = 25660");
    conexao->commit();
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(tela->accessToken, "ravex-token-1");
}

// ---------------------------------------------------------------- Pathfind checks

TEST_F(MonitoramentoLogin, PathfindListsNeedRouteIdsAndAPointOfInterest) {
    Layout("P");
    Sql("UPDATE VELDA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO = 25602");
    conexao->commit();
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Textos(), QStringList{"Atenção, pedido 25602 não possui id de monitoramento informado "});
    // Every order routed but none with a point of interest: the list's first order is named.
    Sql("UPDATE VELDA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R1', ROTA_MONITORAMENTO_POI = NULL");
    conexao->commit();
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Textos(), QStringList{"Atenção, pedido 25601 não possui poi de monitoramento informado "});
    EXPECT_EQ(Logins(), 0);
}

// ---------------------------------------------------------------- Pathfind loading and release

// Company 1 on Pathfind (API 25660): orders 25601..25603 of list 55 at points P1..P3 of route R1.
class MonitoramentoPathfind : public MonitoramentoLogin {
  protected:
    void SetUp() override {
        MonitoramentoLogin::SetUp();
        Layout("P");
        const char* recursos[][2] = {{"confirmarCarregamento", "load/confirm"},
                                     {"consultarliberacaoViagem", "route/:idRoute/release"},
                                     {"liberarViagem", "route/:idRoute/release"},
                                     {"consultaliberacaoViagem", "route/:idRoute/release/status"},
                                     {"reverterliberacaoViagem", "route/:idRoute/revert"}};
        int id = 25662;
        for (const auto& r : recursos)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                               "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 25660, '%2', '%3')")
                    .arg(id++)
                    .arg(QLatin1String(r[0]), QLatin1String(r[1])));
        Sql("UPDATE VELDA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = 'P' || (SEQUENCIAL_PEDIDO - 25600)");
        Sql("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 0 WHERE SEQUENCIAL_ROMANEIO = 55");
        conexao->commit();
    }
    // The highlight colour as the memo keeps it.
    static ui::TColor Destaque() { return ui::FromQColor(ui::ToQColor(ui::clHighlight)); }
    void Estado(int estado) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = %1 WHERE SEQUENCIAL_ROMANEIO = 55").arg(estado));
        conexao->commit();
    }
    using Monitoramento::Estado;
    // The requests after the login.
    QStringList Chamadas() const {
        QStringList r;
        for (const auto& e : pathfind.Received())
            if (e.target != "/pathfind/token") r << QString::fromStdString(e.method + " " + e.target);
        return r;
    }
    std::string Corpo(size_t i) const { return pathfind.Received()[i + 1].body; }
};

TEST_F(MonitoramentoPathfind, EnviaConfirmsTheLoadingAndRequestsTheRelease) {
    pathfind.Enfileira("POST", "/pathfind/load/confirm", 200, R"({"ok":true})");
    pathfind.Enfileira("POST", "/pathfind/route/R1/release", 202, R"({"status":"PENDING"})");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    ASSERT_EQ(Chamadas(), (QStringList{"POST /pathfind/load/confirm", "POST /pathfind/route/R1/release"}));
    EXPECT_EQ(Corpo(0), R"([{"idRoute":"R1","pois":["P1","P2","P3"]}])");
    EXPECT_EQ(Corpo(1), "{}");
    for (const auto& e : pathfind.Received()) {
        if (e.target == "/pathfind/token") continue;
        EXPECT_EQ(e.Header("Authorization"), "Bearer pathfind-token-1");
        EXPECT_EQ(e.Header("X-App-Trafegus"), "");
    }
    EXPECT_EQ(Estado(), "2");
    const auto linhas = Linhas();
    ASSERT_GE(linhas.size(), 3u);
    EXPECT_EQ(std::vector<Linha>(linhas.end() - 3, linhas.end() - 1),
              (std::vector<Linha>{{"Carregamento de Pedidos confirmado", ui::clGreen},
                                  {"Enviando Liberação de Viagem", ui::clBlack}}));
    EXPECT_EQ(Linhas().back(), (Linha{"Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem "
                                      "foi Liberada pelo sistema de monitoramento",
                                      Destaque()}));
    EXPECT_EQ(Log("JSON_ENVIO", "Confirmação de Careregamento Concluído INCLUSÃO").toString(),
              R"([{"idRoute":"R1","pois":["P1","P2","P3"]}])");
    EXPECT_EQ(Log("CHAVE", "Confirmação de Careregamento Concluído INCLUSÃO").toString(), "55");
    EXPECT_EQ(Log("JSON_ENVIO", "Liberação de Viagem Concluído INCLUSÃO").toString(),
              pathfind.ApiUrl() + "route/R1/release");
}

TEST_F(MonitoramentoPathfind, OrdersOfTwoRoutesGiveOneObjectPerRoute) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R2', ROTA_MONITORAMENTO_POI = 'Q9' WHERE SEQUENCIAL_PEDIDO = 25603");
    conexao->commit();
    pathfind.Enfileira("POST", "/pathfind/load/confirm", 200, "{}");
    pathfind.Enfileira("POST", "/pathfind/route/R1/release", 202, "{}");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    ASSERT_GE(Chamadas().size(), 1);
    EXPECT_EQ(Corpo(0), R"([{"idRoute":"R1","pois":["P1","P2"]},{"idRoute":"R2","pois":["Q9"]}])");
    // The release keeps the list's first route.
    EXPECT_EQ(Chamadas().value(1), "POST /pathfind/route/R1/release");
}

TEST_F(MonitoramentoPathfind, AConfirmationAnswered201StopsBeforeTheRelease) {
    pathfind.Enfileira("POST", "/pathfind/load/confirm", 201, R"({"msg":"criado"})");
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Chamadas(), QStringList{"POST /pathfind/load/confirm"});
    EXPECT_EQ(Estado(), "0");
    EXPECT_TRUE(std::find(Linhas().begin(), Linhas().end(),
                          Linha{"Atenção! Falha na Confirmação do Carregamento de Pedidos - {\"msg\":\"criado\"}, verique "
                                "no console de integração",
                                ui::clRed}) != Linhas().end());
    // The Envia handler records the pending confirmation under the confirmation's resource.
    EXPECT_EQ(Log("JSON_ENVIO", "Confirmação de Careregamento Pendente INCLUSÃO").toString(),
              R"([{"idRoute":"R1","pois":["P1","P2","P3"]}])");
}

TEST_F(MonitoramentoPathfind, ResolveQueriesTheReleaseAndCancelaRevertsIt) {
    Estado(2);
    Abre();
    // Still pending: highlighted, state and log untouched.
    pathfind.Enfileira("GET", "/pathfind/route/R1/release/status", 200, R"({"status":"PENDING"})");
    const int antes = Logs();
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Chamadas(), QStringList{"GET /pathfind/route/R1/release/status"});
    EXPECT_EQ(Linhas().back(), (Linha{"Processo de Liberação Viagem pendente no Pathfind", Destaque()}));
    EXPECT_EQ(Estado(), "2");
    EXPECT_EQ(Logs(), antes + 1);  // only the login's row
    // Done: released.
    pathfind.Enfileira("GET", "/pathfind/route/R1/release/status", 200, R"({"status":"DONE"})");
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Estado(), "3");
    EXPECT_EQ(Linhas().back(), (Linha{"Processo de Liberação de Viagem Concluído", ui::clGreen}));
    EXPECT_EQ(Log("SITUACAO", "Processo de Liberação de Viagem Concluído INCLUSÃO").toString(), "Integração Concluida");

    // A reversal refused with 400: the status line, the state stays.
    pathfind.Enfileira("POST", "/pathfind/route/R1/revert", 400, R"({"status":"RELEASED"})");
    dialogs.Answer(ui::mrYes);
    tela->btnCancelaClick(*tela->btnCancela);
    EXPECT_EQ(Linhas().back(), (Linha{"statuscode: 400 error: {\"status\":\"RELEASED\"}", ui::clRed}));
    EXPECT_EQ(Estado(), "3");
    pathfind.Enfileira("POST", "/pathfind/route/R1/revert", 200, R"({"status":"REVERTED"})");
    dialogs.Answer(ui::mrYes);
    tela->btnCancelaClick(*tela->btnCancela);
    EXPECT_EQ(Linhas().back(), (Linha{"Liberação de Viagem Cancelada", ui::clGreen}));
    EXPECT_EQ(Estado(), "0");
}

TEST_F(MonitoramentoPathfind, ResolveAtStateOneRequestsTheReleaseAndAReplyWithoutStatusFails) {
    Estado(1);
    pathfind.Enfileira("POST", "/pathfind/route/R1/release", 202, "{}");
    Abre();
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Chamadas(), QStringList{"POST /pathfind/route/R1/release"});
    EXPECT_EQ(Estado(), "2");
    pathfind.Enfileira("GET", "/pathfind/route/R1/release/status", 200, R"({"estado":"DONE"})");
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Estado(), "2");
    const auto linhas = Linhas();
    EXPECT_TRUE(std::find(linhas.begin(), linhas.end(),
                          Linha{"Atenção! Falha na Liberação da Viagem - {\"estado\":\"DONE\"}", ui::clRed}) != linhas.end());
}

TEST_F(MonitoramentoPathfind, TheWholeWalkAgainstTheStandInsOwnReplies) {
    const char* caminhos[][2] = {{"confirmarCarregamento", "carregamento"},
                                 {"consultarliberacaoViagem", "rotas/:idRoute/liberacao"},
                                 {"consultaliberacaoViagem", "rotas/:idRoute/liberacao"},
                                 {"reverterliberacaoViagem", "rotas/:idRoute/reversao"}};
    for (const auto& c : caminhos)
        Sql(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET STORED_PROCEDURE = '%2' WHERE NOME_RECURSO = '%1'")
                .arg(QLatin1String(c[0]), QLatin1String(c[1])));
    conexao->commit();
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Estado(), "2");
    Abre();
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Estado(), "3");
    Abre();
    dialogs.Answer(ui::mrYes);
    tela->btnCancelaClick(*tela->btnCancela);
    EXPECT_EQ(Estado(), "0");
    EXPECT_EQ(Chamadas(), (QStringList{"POST /pathfind/carregamento", "POST /pathfind/rotas/R1/liberacao",
                                       "GET /pathfind/rotas/R1/liberacao", "POST /pathfind/rotas/R1/reversao"}));
}

TEST_F(MonitoramentoPathfind, AMissingResourceIsReportedAndNothingIsSent) {
    Sql("DELETE FROM VELDA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'consultaliberacaoViagem'");
    conexao->commit();
    Estado(2);
    Abre();
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_TRUE(Chamadas().isEmpty());
    EXPECT_TRUE(Textos().contains("Atenção, recurso consultaliberacaoViagem não parametrizado na API 25660, verifique no "
                                  "console de Integração."));
    EXPECT_EQ(tela->vStatusCode, 999);
    EXPECT_EQ(tela->vRecurso, "ConsultarLiberacaoViagem");
    EXPECT_EQ(tela->vIdentificador, "Recurso Pendente");
    EXPECT_EQ(Estado(), "2");
}

TEST_F(MonitoramentoPathfind, AStoppedServiceNeverMovesTheState) {
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);  // logs in; the confirmation path is not queued: 404
    EXPECT_EQ(Estado(), "0");
    pathfind.Stop();
    Estado(2);
    Abre();
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(Estado(), "2");
}

// ---------------------------------------------------------------- Ravex cancellation

// Company 1 on Ravex (API 25660): list 55 sent as trip 900, its orders as deliveries 901..903, its two
// authorised invoices as 910 and 911, their items as 920..922; the list is at state 1.
class MonitoramentoRavex : public MonitoramentoLogin {
  protected:
    void SetUp() override {
        MonitoramentoLogin::SetUp();
        Layout("X");
        Sql("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (26501, 25660, 'cancelarViagemFaturada', 'viagens/:id_viagem_monitoramento/cancelar')");
        Sql("UPDATE VELDA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = 900, STATUS_MONITORAMENTO = 1 WHERE SEQUENCIAL_ROMANEIO = 55");
        Sql("UPDATE VELDA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = SEQUENCIAL_PEDIDO - 24700");
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', ID_INTEGRACAO_MONITORAMENTO = ID_NOTA_FISCAL - 24691");
        Sql("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ID_INTEGRACAO_MONITORAMENTO) VALUES (26501, 25601, 920)");
        Sql("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ID_INTEGRACAO_MONITORAMENTO) VALUES (26502, 25601, 921)");
        Sql("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ID_INTEGRACAO_MONITORAMENTO) VALUES (26503, 25602, 922)");
        conexao->commit();
    }
    // The stored identifiers of the four levels.
    QStringList Identificadores() {
        QStringList r;
        for (const char* sql : {"SELECT COUNT(ID_VIAGEM_MONITORAMENTO) FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 55",
                                "SELECT COUNT(ID_ENTREGA_MONITORAMENTO) FROM VELDA_VEN.PEDIDO",
                                "SELECT COUNT(ID_INTEGRACAO_MONITORAMENTO) FROM VELDA_NFE.NOTA_FISCAL",
                                "SELECT COUNT(ID_INTEGRACAO_MONITORAMENTO) FROM VELDA_NFE.ITEM_NOTA"})
            r << Valor(QLatin1String(sql)).toString();
        return r;
    }
    void Cancela() {
        Abre();
        dialogs.Answer(ui::mrYes);
        tela->btnCancelaClick(*tela->btnCancela);
    }
    QStringList Chamadas() const {
        QStringList r;
        for (const auto& e : ravex.Received())
            if (e.target != "/ravex/token") r << QString::fromStdString(e.method + " " + e.target);
        return r;
    }
};

TEST_F(MonitoramentoRavex, CancelaClearsTheFourLevelsAndKeepsTheState) {
    ravex.Enfileira("PUT", "/ravex/viagens/900/cancelar", 200, R"({"success":"true","data":"900"})");
    Cancela();
    ASSERT_EQ(Chamadas(), QStringList{"PUT /ravex/viagens/900/cancelar"});
    EXPECT_EQ(ravex.Received().back().body, R"({"motivoId":20020})");
    EXPECT_EQ(Identificadores(), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(Estado(), "1");
    EXPECT_EQ(Linhas().back(), (Linha{"Viagem Faturada cancelada com sucesso", ui::clGreen}));
    EXPECT_EQ(Log("SITUACAO", "Cancelamento Viagem Faturada Concluído INCLUSÃO").toString(), "Integração Concluida");

    // Nothing stored any more: no request, the highlighted line.
    Cancela();
    EXPECT_EQ(Chamadas().size(), 1);
    EXPECT_EQ(Linhas().back(),
              (Linha{"Viagem Faturada não encontrada", ui::FromQColor(ui::ToQColor(ui::clHighlight))}));
}

TEST_F(MonitoramentoRavex, ARefusedOrFailedCancellationClearsNothing) {
    ravex.Enfileira("PUT", "/ravex/viagens/900/cancelar", 200, R"({"success":"false","message":"viagem encerrada"})");
    Cancela();
    EXPECT_EQ(Linhas().back(), (Linha{R"({"success":"false","message":"viagem encerrada"})", ui::clRed}));
    EXPECT_EQ(Identificadores(), (QStringList{"1", "3", "2", "3"}));
    ravex.Stop();
    Abre();
    tela->accessToken.clear();
    dialogs.Answer(ui::mrYes);
    tela->btnCancelaClick(*tela->btnCancela);
    EXPECT_EQ(Identificadores(), (QStringList{"1", "3", "2", "3"}));
}

// ---------------------------------------------------------------- Ravex invoiced trip

// Company 1 on Ravex (shipper 501, unit 502), list 55 at 350 km on vehicle 601 of owner 602: order 25603
// (client 702, delivery place in Lisbon, no note), 25602 (client 701, note 102 without CT-e, one box item)
// and 25601 (client 701, note 101 with CT-e 501, a KG item and a box item). The stand-in gives ids from 27201.
class MonitoramentoRavexEnvio : public MonitoramentoLogin {
  protected:
    void SetUp() override {
        MonitoramentoLogin::SetUp();
        Layout("X");
        conexao->setServerClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        const char* recursos[][2] = {
            {"localizarViagemFaturadaIdentificador", "viagens/identificador/"},
            {"enviarViagemFaturada", "viagens"},
            {"localizarEntrega", "viagens/:id_viagem_monitoramento/pontos/:id_integracao_ravex_pedido"},
            {"enviarEntregas", "viagens/:id_viagem_monitoramento/entregas"},
            {"enviarNotasFiscais", "viagens/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas"},
            {"enviarItensNotasFiscais",
             "viagens/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas/:id_integracao_monitoramento_nota/itens"}};
        int id = 27211;
        for (const auto& r : recursos)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                               "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 25660, '%2', '%3')")
                    .arg(id++)
                    .arg(QLatin1String(r[0]), QLatin1String(r[1])));
        Sql("UPDATE VELDA_VEN.PARAMETROS SET ID_EMBARCADOR_RAVEX = 501, ID_EMPRESA_RAVEX = 502");
        Sql("INSERT INTO VELDA_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO, DESCRICAO, CNPJ_CPF, ID_INTEGRACAO_RAVEX) VALUES "
            "(27201, 'TRANSPORTES RAPIDOS LTDA', '11222333000181', 602)");
        Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET CODIGO_PROPRIETARIO = 27201, ID_INTEGRACAO_RAVEX = 601 WHERE CODIGO_EQUIPAMENTO = 25601");
        Sql("UPDATE VELDA_VEN.ROMANEIO SET KM_FINAL = 350 WHERE SEQUENCIAL_ROMANEIO = 55");
        Sql("INSERT INTO VELDA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (27201, 'VAREJO')");
        Sql("UPDATE VELDA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = 701, SEQUENCIAL_TIPO_CLIENTE = 27201 WHERE CODIGO_CLIENTE = 25601");
        Sql("UPDATE VELDA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = 702 WHERE CODIGO_CLIENTE = 25602");
        Sql("INSERT INTO VELDA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, BAIRRO, CIDADE, UF, LATITUDE, "
            "LONGITUDE) VALUES (27201, 25602, 'BAIXA', 'LISBOA', 'EX', '38.7071', '-9.1355')");
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 27201 WHERE SEQUENCIAL_PEDIDO = 25603");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET PESO_BRUTO = 1234.5, PESO_LIQUIDO = 1200, QUANTIDADE_VOLUMES = 40 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 25601");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET PESO_BRUTO = 100, PESO_LIQUIDO = 90, QUANTIDADE_VOLUMES = 5 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 25602");
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', SERIE = '1', PESO_BRUTO = 1234.5, PESO_LIQUIDO = 1200, "
            "QUANTIDADE_VOLUMES = 40 WHERE ID_NOTA_FISCAL = 25601");
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', SERIE = '1', PESO_BRUTO = 100, PESO_LIQUIDO = 90, "
            "QUANTIDADE_VOLUMES = 5 WHERE ID_NOTA_FISCAL = 25602");
        Sql("DELETE FROM VELDA_FIS.CTE_VIAGEM_PEDIDO WHERE SEQUENCIAL_NOTA_SAIDA = 25602");
        Sql("UPDATE VELDA_FIS.CTE SET DATA_EMISSAO = TO_DATE('04/03/2024 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), "
            "VALOR_TOTAL_CARGA = 1234.5 WHERE ID_CTE = 25601");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_BRUTO, "
            "PESO_LIQUIDO, ID_INTEGRACAO_RAVEX) VALUES (27201, 27201, 'PICANHA', 'KG', 1, 1, 801)");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_BRUTO, "
            "PESO_LIQUIDO, ID_INTEGRACAO_RAVEX) VALUES (27202, 27202, 'COSTELA CX', 'CX', 20.5, 18, 802)");
        struct I { int item, nota, produto; const char* descricao; const char* unidade; double valor, quantidade; int volumes; };
        for (const I& i : {I{27201, 25601, 27201, "PICANHA", "KG", 45.9, 1000.5, 30}, I{27202, 25601, 27202, "COSTELA CX", "CX", 250, 10, 10},
                           I{27203, 25602, 27202, "COSTELA CX", "CX", 58.625, 4, 4}})
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, "
                               "UNIDADE_MEDIDA, VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_VOLUMES) VALUES (%1, %2, '%3', '%4', "
                               "'%5', %6, %7, %8)")
                    .arg(i.item)
                    .arg(i.nota)
                    .arg(i.produto)
                    .arg(QLatin1String(i.descricao), QLatin1String(i.unidade))
                    .arg(i.valor)
                    .arg(i.quantidade)
                    .arg(i.volumes));
        conexao->commit();
    }
    void Envia() {
        Abre();
        tela->btn_EnviaClick(*tela->btn_Envia);
    }
    QStringList Chamadas() const {
        QStringList r;
        for (const auto& e : ravex.Received())
            if (e.target != "/ravex/token") r << QString::fromStdString(e.method + " " + e.target);
        return r;
    }
    std::string Corpo(const std::string& metodo, const std::string& alvo, int vez = 0) const {
        for (const auto& e : ravex.Received())
            if (e.method == metodo && e.target == alvo && vez-- == 0) return e.body;
        return "(not sent)";
    }
    QStringList Identificadores() {
        QStringList r;
        r << Valor("SELECT ID_VIAGEM_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 55").toString();
        for (const char* sql : {"SELECT ID_ENTREGA_MONITORAMENTO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1",
                                "SELECT ID_INTEGRACAO_MONITORAMENTO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1"})
            for (int k : {25601, 25602, 25603})
                if (QLatin1String(sql).contains(QLatin1String("PEDIDO")) || k != 25603)
                    r << Valor(QString::fromLatin1(sql).arg(k)).toString();
        for (int k : {27201, 27202, 27203})
            r << Valor(QStringLiteral("SELECT ID_INTEGRACAO_MONITORAMENTO FROM VELDA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = %1").arg(k)).toString();
        return r;
    }
    const ui::TColor destaque = ui::FromQColor(ui::ToQColor(ui::clHighlight));
};

TEST_F(MonitoramentoRavexEnvio, AFreshListSendsTripDeliveriesInvoicesAndItemsInOrder) {
    Envia();
    EXPECT_EQ(Chamadas(), (QStringList{
                              "GET /ravex/viagens/identificador/55",
                              "POST /ravex/viagens",
                              "GET /ravex/viagens/27201/pontos/702",
                              "POST /ravex/viagens/27201/entregas",
                              "GET /ravex/viagens/27201/pontos/701",
                              "POST /ravex/viagens/27201/entregas",
                              "GET /ravex/viagens/27201/pontos/701",
                              "POST /ravex/viagens/27201/entregas",
                              "POST /ravex/viagens/27201/entregas/27204/notas",
                              "POST /ravex/viagens/27201/entregas/27204/notas/27205/itens",
                              "POST /ravex/viagens/27201/entregas/27204/notas/27205/itens",
                              "POST /ravex/viagens/27201/entregas/27203/notas",
                              "POST /ravex/viagens/27201/entregas/27203/notas/27208/itens",
                          }));
    EXPECT_EQ(Corpo("POST", "/ravex/viagens"),
              R"({"identificador":"55","estimativaInicio":"2024-03-05T14:07:09.000Z","estimativaFim":"2024-03-06T14:07:09.000Z",)"
              R"("temperaturaMinima":"0","temperaturaMaxima":"0","produto":"","observacoes":"","tipo":"DIS",)"
              R"("pesoBrutoTotal":"1334.5","pesoLiquidoTotal":"1290","valor":"1234.5","numeroOrdemCarregamento":"",)"
              R"("kmEstimado":"350","quantidadeCaixas":"45","possuiOrdemEspecial":false,"divisaoEmpresarial":"0",)"
              R"("computarIndicador":true,"origemId":"0","destinoId":"0","tabelaFreteId":"0","motoristaId":"0",)"
              R"("embarcadorId":"501","unidadeId":"502","cooperativaId":"602","transportadoraId":"602","veiculoId":"601",)"
              R"("viagemPlanejadaId":"0","projetoId":"0"})");
    // Deliveries in descending loading order: the delivery place first, else the client.
    EXPECT_EQ(Corpo("POST", "/ravex/viagens/27201/entregas", 0),
              R"({"sequencia":"1","quantidadeEstimadaNotasFiscais":"1","latitude":"38.7071","longitude":"-9.1355",)"
              R"("dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,"pesoBruto":"0","pesoLiquido":"0",)"
              R"("cubagem":0,"tipoCliente":"","cidade":"LISBOA/EX","bairro":"BAIXA","pontoReferenciaId":"702",)"
              R"("agendamentoDataHora":null})");
    EXPECT_EQ(Corpo("POST", "/ravex/viagens/27201/entregas", 2),
              R"({"sequencia":"3","quantidadeEstimadaNotasFiscais":"1","latitude":"-22.2231000123","longitude":"-54.8120000456",)"
              R"("dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,"pesoBruto":"1234.5","pesoLiquido":"1200",)"
              R"("cubagem":0,"tipoCliente":"VAREJO","cidade":"DOURADOS/MS","bairro":"CENTRO","pontoReferenciaId":"701",)"
              R"("agendamentoDataHora":null})");
    EXPECT_EQ(Corpo("POST", "/ravex/viagens/27201/entregas/27204/notas"),
              R"({"sequencia":"1","numero":"101","serie":"1","tipoOperacao":"E","estimativaInicio":null,"estimativaFim":null,)"
              R"("pesoBruto":"1234.5","pesoLiquido":"1200","cubagem":0,"valor":"1000","quantidadeCaixas":"40",)"
              R"("observacoes":null,"numeroOrdem":null,"ordemEspecial":false,"numeroCte":"501",)"
              R"("dataEmissaoCte":"2024-03-04T10:00:00.000Z","valorCte":"1234.5","remetenteId":"501",)"
              R"("quantidadeEstimadaItens":"40","gerenteId":0,"supervisorId":0,"vendedorId":0,"numeroPedido":"27204"})");
    // Without a CT-e the three CT-e keys are left out.
    EXPECT_EQ(Corpo("POST", "/ravex/viagens/27201/entregas/27203/notas"),
              R"({"sequencia":"1","numero":"102","serie":"1","tipoOperacao":"E","estimativaInicio":null,"estimativaFim":null,)"
              R"("pesoBruto":"100","pesoLiquido":"90","cubagem":0,"valor":"234.5","quantidadeCaixas":"5",)"
              R"("observacoes":null,"numeroOrdem":null,"ordemEspecial":false,"remetenteId":"501",)"
              R"("quantidadeEstimadaItens":"5","gerenteId":0,"supervisorId":0,"vendedorId":0,"numeroPedido":"27203"})");
    // A KG item weighs its quantity; another its quantity times the product's gross and net weights.
    EXPECT_EQ(Corpo("POST", "/ravex/viagens/27201/entregas/27204/notas/27205/itens", 0),
              R"({"sequencia":"1","referenciaItem":"27201","descricaoItem":"PICANHA","unidade":"KG","valorUnitario":"45.9",)"
              R"("quantidade":"30","pesoBruto":"1000.5","pesoLiquido":"1000.5","prioridade":"1","validoAte":null,)"
              R"("dataFabricacao":null,"produtoId":"801"})");
    EXPECT_EQ(Corpo("POST", "/ravex/viagens/27201/entregas/27204/notas/27205/itens", 1),
              R"({"sequencia":"2","referenciaItem":"27202","descricaoItem":"COSTELA CX","unidade":"CX","valorUnitario":"250",)"
              R"("quantidade":"10","pesoBruto":"205","pesoLiquido":"180","prioridade":"2","validoAte":null,)"
              R"("dataFabricacao":null,"produtoId":"802"})");
    EXPECT_EQ(Corpo("POST", "/ravex/viagens/27201/entregas/27203/notas/27208/itens"),
              R"({"sequencia":"1","referenciaItem":"27202","descricaoItem":"COSTELA CX","unidade":"CX","valorUnitario":"58.625",)"
              R"("quantidade":"4","pesoBruto":"82","pesoLiquido":"72","prioridade":"1","validoAte":null,)"
              R"("dataFabricacao":null,"produtoId":"802"})");
    // trip; deliveries 25601..25603; invoices 25601, 25602; items 27201..27203
    EXPECT_EQ(Identificadores(), (QStringList{"27201", "27204", "27203", "27202", "27205", "27208", "27206", "27207", "27209"}));
    const ui::TColor preto = ui::clBlack, verde = ui::clGreen;
    std::vector<Linha> esperado{{"Executando Autenticação", preto},
                                {"Localizando Viagem Faturada", preto},
                                {"Viagem Faturada não encontrada", destaque},
                                {"Enviando Viagem Faturada", preto},
                                {"Viagem Faturada enviada com sucesso", verde}};
    for (const char* pedido : {"25603", "25602", "25601"}) {
        const QString p = QLatin1String(pedido);
        esperado.insert(esperado.end(), {{"Localizando Entrega: " + p, preto},
                                         {"Entrega não encontrada", destaque},
                                         {"Enviando Entrega", preto},
                                         {"Entrega do pedido: " + p, preto},
                                         {"Entrega enviada com sucesso", verde}});
    }
    esperado.insert(esperado.end(), {{"Enviando Notas Fiscais", preto},
                                     {"Nota Fiscal Documento: 101 Série: 1", preto},
                                     {"Nota Fiscal enviada com sucesso", verde},
                                     {"Enviando Itens da Nota Fiscal", preto},
                                     {"Item Nota Fiscal: 27201", preto},
                                     {"Itens da Nota Fiscal enviado com sucesso...", verde},
                                     {"Item Nota Fiscal: 27202", preto},
                                     {"Itens da Nota Fiscal enviado com sucesso...", verde},
                                     {"Nota Fiscal Documento: 102 Série: 1", preto},
                                     {"Nota Fiscal enviada com sucesso", verde},
                                     {"Enviando Itens da Nota Fiscal", preto},
                                     {"Item Nota Fiscal: 27203", preto},
                                     {"Itens da Nota Fiscal enviado com sucesso...", verde},
                                     {"Nota Fiscal Documento: 102 Série: 1 já está integrado com Ravex", destaque},
                                     {"Verificando Itens Pendentes de Nota Fiscal Integrada", preto},
                                     {"Item Nota Fiscal: 27203 já está integrado com Ravex", destaque},
                                     {"Notas Fiscal Concluída", verde}});
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_EQ(Log("SITUACAO", "Confirmação de Envio de Viagem Faturada Concluído INCLUSÃO").toString(), "Integração Concluida");
    EXPECT_EQ(Log("CHAVE", "Confirmação de Envio de Entrega Concluído INCLUSÃO").toString(), "25601");

    // A second run sends nothing and reports every level as already integrated.
    const int antes = int(ravex.Received().size());
    Envia();
    for (size_t i = size_t(antes); i < ravex.Received().size(); ++i) EXPECT_EQ(ravex.Received()[i].method, "GET");
    QStringList integrados;
    for (const auto& l : Linhas())
        if (l.texto.endsWith(QStringLiteral("já está integrado com Ravex"))) {
            EXPECT_EQ(l.cor, destaque);
            integrados << l.texto;
        }
    EXPECT_EQ(integrados, (QStringList{"Viagem já está integrado com Ravex", "Entrega do pedido: 25603 já está integrado com Ravex",
                                       "Entrega do pedido: 25602 já está integrado com Ravex",
                                       "Entrega do pedido: 25601 já está integrado com Ravex",
                                       "Nota Fiscal Documento: 101 Série: 1 já está integrado com Ravex",
                                       "Item Nota Fiscal: 27201 já está integrado com Ravex",
                                       "Item Nota Fiscal: 27202 já está integrado com Ravex",
                                       "Nota Fiscal Documento: 102 Série: 1 já está integrado com Ravex",
                                       "Item Nota Fiscal: 27203 já está integrado com Ravex"}));
    EXPECT_EQ(Linhas().back(), (Linha{"Notas Fiscal Concluída", verde}));
}

TEST_F(MonitoramentoRavexEnvio, ARefusedTripSendsNoDelivery) {
    ravex.Enfileira("POST", "/ravex/viagens", 200, R"({"success":"false","message":"unidade inválida"})");
    Envia();
    EXPECT_EQ(Chamadas(), (QStringList{"GET /ravex/viagens/identificador/55", "POST /ravex/viagens"}));
    EXPECT_EQ(Linhas().back(), (Linha{R"({"success":"false","message":"unidade inválida"})", ui::clRed}));
    EXPECT_EQ(Identificadores(), (QStringList{"", "", "", "", "", "", "", "", ""}));
}

TEST_F(MonitoramentoRavexEnvio, ARefusedItemStoresNothingForItAndTheRunDoesNotConclude) {
    ravex.Enfileira("POST", "/ravex/viagens/27201/entregas/27204/notas/27205/itens", 200,
                    R"({"success":"false","message":"produto inexistente"})");
    Envia();
    EXPECT_EQ(Chamadas().back(), "POST /ravex/viagens/27201/entregas/27204/notas/27205/itens");
    EXPECT_EQ(Linhas().back(), (Linha{R"({"success":"false","message":"produto inexistente"})", ui::clRed}));
    for (const auto& l : Linhas()) EXPECT_NE(l.texto, "Notas Fiscal Concluída");
    EXPECT_EQ(Identificadores(), (QStringList{"27201", "27204", "27203", "27202", "27205", "", "", "", ""}));
}

TEST_F(MonitoramentoRavexEnvio, ARefusedInvoiceIsACallFailureThatEndsTheRun) {
    const std::string recusa = R"({"success":"false","message":"nota duplicada"})";
    ravex.Enfileira("POST", "/ravex/viagens/27201/entregas/27204/notas", 200, recusa);
    Envia();
    EXPECT_EQ(Chamadas().back(), "POST /ravex/viagens/27201/entregas/27204/notas");
    EXPECT_EQ(Linhas().back(), (Linha{"Atenção! Falha no Envio de Notas Fiscais - " + QString::fromStdString(recusa) +
                                          ", verique no console de integração",
                                      ui::clRed}));
    EXPECT_EQ(Identificadores(), (QStringList{"27201", "27204", "27203", "27202", "", "", "", "", ""}));
    EXPECT_EQ(tela->vRecurso, "enviarNotasFiscais");
    EXPECT_EQ(tela->vIdentificador, "Envio de Notas Fiscais Pendente");
    EXPECT_EQ(tela->vStatusCode, 200);
}

TEST_F(MonitoramentoRavexEnvio, AMissingDeliveryResourceStopsAtTheFirstDelivery) {
    // The send passes "enviarEntregas": a row named "enviarEntrega" does not answer for it.
    Sql("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'enviarEntrega' WHERE NOME_RECURSO = 'enviarEntregas'");
    conexao->commit();
    Envia();
    EXPECT_EQ(Chamadas(), (QStringList{"GET /ravex/viagens/identificador/55", "POST /ravex/viagens",
                                       "GET /ravex/viagens/27201/pontos/702"}));
    EXPECT_EQ(Linhas().back(),
              (Linha{"Atenção, recurso enviarEntregas não parametrizado na API 25660, verifique no console de Integração.",
                     ui::clRed}));
    EXPECT_EQ(Identificadores().mid(1), (QStringList{"", "", "", "", "", "", "", ""}));
}

TEST_F(MonitoramentoRavexEnvio, AStoppedServiceIsAFailureAndStoresNothing) {
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);  // logs in and sends everything once
    Sql("UPDATE VELDA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL");
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL");
    conexao->commit();
    ravex.Stop();
    const int logs = Logs();
    Envia();
    EXPECT_TRUE(Linhas().back().texto.startsWith("Atenção! Falha no Localiza Viagem Faturada - ")) << Linhas().back();
    EXPECT_TRUE(Linhas().back().texto.endsWith(", verifique no console de integração"));
    EXPECT_EQ(Linhas().back().cor, ui::clRed);
    EXPECT_EQ(Identificadores().mid(0, 4), (QStringList{"", "", "", ""}));
    EXPECT_EQ(Logs(), logs);
}

// ---------------------------------------------------------------- Ravex vehicles ("Envia Carga")

// Fleet type 27201 (14000 kg, 30 m³) with vehicles 27201 (tare 8500.5, wheels 05) and 27202 (tare 9000, wheels
// 01), both of owner 27201, nothing registered at Ravex yet.
class MonitoramentoRavexCarga : public MonitoramentoLogin {
  protected:
    void SetUp() override {
        MonitoramentoLogin::SetUp();
        Layout("X");
        const char* recursos[][2] = {{"enviarTipoVeiculo", "tiposveiculo"},
                                     {"localizarTransportadora", "transportadoras/documento/"},
                                     {"enviarVeiculo", "veiculos"}};
        int id = 27221;
        for (const auto& r : recursos)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                               "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 25660, '%2', '%3')")
                    .arg(id++)
                    .arg(QLatin1String(r[0]), QLatin1String(r[1])));
        Sql("INSERT INTO VELDA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG, CAPACIDADE_M3) VALUES "
            "(27201, 'TRUCK', 14000, 30)");
        Sql("INSERT INTO VELDA_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO, DESCRICAO, CNPJ_CPF) VALUES "
            "(27201, 'TRANSPORTES RAPIDOS LTDA', '11.222.333/0001-81')");
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_TIPO, CODIGO_PROPRIETARIO, NUMERO_PATRIMONIO, "
            "NUMERO_PLACA, TARA_KG, TIPO_RODADO) VALUES (27201, 27201, 27201, 'F-12', 'QWE1A23', 8500.5, '05')");
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_TIPO, CODIGO_PROPRIETARIO, NUMERO_PATRIMONIO, "
            "NUMERO_PLACA, TARA_KG, TIPO_RODADO) VALUES (27202, 27201, 27201, 'F-13', 'RTY2B34', 9000, '01')");
        conexao->commit();
    }
    void EnviaCarga(int veiculo) {
        Abre();
        tela->vCodigoEquipamento = veiculo;
        tela->btnEnviaCarga->Click();
    }
    QStringList Chamadas() const {
        QStringList r;
        for (const auto& e : ravex.Received())
            if (e.target != "/ravex/token") r << QString::fromStdString(e.method + " " + e.target);
        return r;
    }
    std::string Corpo(const std::string& alvo) const {
        for (const auto& e : ravex.Received())
            if (e.target == alvo) return e.body;
        return "(not sent)";
    }
    QString Id(const char* tabela, const char* chave, int valor) {
        return Valor(QStringLiteral("SELECT ID_INTEGRACAO_RAVEX FROM VELDA_FRO.%1 WHERE %2 = %3")
                         .arg(QLatin1String(tabela), QLatin1String(chave))
                         .arg(valor))
            .toString();
    }
};

TEST_F(MonitoramentoRavexCarga, AFreshVehicleRegistersItsTypeAndItselfWhenTheOwnerIsNotFound) {
    EnviaCarga(27201);
    EXPECT_EQ(Chamadas(), (QStringList{"POST /ravex/tiposveiculo", "GET /ravex/transportadoras/documento/11.222.333%2F0001-81",
                                       "POST /ravex/veiculos"}));
    // "peso" the kilogram capacity, "cubagem" the cubic metres; the type's tare the greatest of its vehicles.
    EXPECT_EQ(Corpo("/ravex/tiposveiculo"),
              R"({"nome":"TRANSPORTES RAPIDOS LTDA","peso":"14000","cubagem":"30","tara":"9000","descricao":"","ehCavalo":false})");
    EXPECT_EQ(Corpo("/ravex/veiculos"),
              R"({"transportadoraId":"","tipoVeiculoId":"27201","frota":"F-12","placa":"QWE1A23","peso":"14000",)"
              R"("cubagem":"30","tara":"8500.5","eixos":"2","spot":false,"estrangeiro":false})");
    EXPECT_EQ(Id("TIPO_FROTA", "CODIGO_TIPO", 27201), "27201");
    EXPECT_EQ(Id("EQUIPAMENTO", "CODIGO_EQUIPAMENTO", 27201), "27202");
    EXPECT_EQ(Id("PROPRIETARIO", "CODIGO_PROPRIETARIO", 27201), "");
    const ui::TColor destaque = ui::FromQColor(ui::ToQColor(ui::clHighlight));
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{"Executando Autenticação", ui::clBlack},
                                            {"Enviando Tipo Veículo...", ui::clBlack},
                                            {"Tipo Veículo enviado com sucesso...", ui::clGreen},
                                            {"Localizando Transportadora...", ui::clBlack},
                                            {"Transportadora não localizada", destaque},
                                            {"Enviando Veículo", ui::clBlack},
                                            {"Veículo enviado com sucesso...", ui::clGreen}}));
    EXPECT_EQ(Log("CHAVE", "Envio de Tipo Veículo Concluído INCLUSÃO").toString(), "27201");
}

TEST_F(MonitoramentoRavexCarga, AFoundOwnerIsStoredAndTheVehicleGoesWithItsId) {
    Sql("UPDATE VELDA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = 450");
    conexao->commit();
    // The stand-in matches the decoded path; the request carries the document percent-encoded.
    ravex.Enfileira("GET", "/ravex/transportadoras/documento/11.222.333/0001-81", 200,
                    R"({"success":"true","id":"9001","nome":"TRANSPORTES RAPIDOS"})");
    EnviaCarga(27202);
    EXPECT_EQ(Chamadas(), (QStringList{"GET /ravex/transportadoras/documento/11.222.333%2F0001-81", "POST /ravex/veiculos"}));
    EXPECT_EQ(Id("PROPRIETARIO", "CODIGO_PROPRIETARIO", 27201), "9001");
    EXPECT_EQ(Corpo("/ravex/veiculos"),
              R"({"transportadoraId":"9001","tipoVeiculoId":"450","frota":"F-13","placa":"RTY2B34","peso":"14000",)"
              R"("cubagem":"30","tara":"9000","eixos":"3","spot":false,"estrangeiro":false})");
    EXPECT_EQ(Linhas().at(2), (Linha{"Atualização Transportadora enviado com sucesso...", ui::clGreen}));
    for (const auto& l : Linhas()) EXPECT_NE(l.texto, "Transportadora não localizada");

    // Registered: a second run only looks the owner up again.
    EnviaCarga(27202);
    EXPECT_EQ(Chamadas().size(), 3);
    EXPECT_EQ(Chamadas().back(), "GET /ravex/transportadoras/documento/11.222.333%2F0001-81");
}

TEST_F(MonitoramentoRavexCarga, AnOwnerWithoutDocumentIsNotLookedUpAndTheVehicleIsSent) {
    Sql("UPDATE VELDA_FRO.PROPRIETARIO SET CNPJ_CPF = NULL");
    Sql("UPDATE VELDA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = 450");
    conexao->commit();
    EnviaCarga(27201);
    EXPECT_EQ(Chamadas(), QStringList{"POST /ravex/veiculos"});
    for (const auto& l : Linhas()) EXPECT_NE(l.texto, "Transportadora não localizada");
    EXPECT_EQ(Id("EQUIPAMENTO", "CODIGO_EQUIPAMENTO", 27201), "27201");
}

TEST_F(MonitoramentoRavexCarga, AFailedVehicleSendShowsItsLineThenAnEmptyOneAndLeavesOneFailureRow) {
    const QByteArray recusa = R"({"success":"false","message":"placa duplicada"})";
    ravex.Enfileira("POST", "/ravex/veiculos", 200, recusa.toStdString());
    const int logs = Logs();
    EnviaCarga(27201);
    const auto linhas = Linhas();
    ASSERT_GE(linhas.size(), 2u);
    EXPECT_EQ(linhas[linhas.size() - 2],
              (Linha{"Atenção! Falha no Envio do Veículo - " + QString::fromUtf8(recusa) + ", verifique no console de integração",
                     ui::clRed}));
    EXPECT_EQ(linhas.back(), (Linha{"", ui::clRed}));
    EXPECT_EQ(Id("EQUIPAMENTO", "CODIGO_EQUIPAMENTO", 27201), "");
    EXPECT_EQ(Id("TIPO_FROTA", "CODIGO_TIPO", 27201), "27201");  // what went before stays
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Envio de Veículo Pendente INCLUSÃO'").toInt(), 1);
    EXPECT_EQ(Log("JSON_ENVIO", "Envio de Veículo Pendente INCLUSÃO").toString().left(20), R"({"transportadoraId":)");
    EXPECT_EQ(Logs(), logs + 3);  // the login, the type's success and the vehicle's failure
}

TEST_F(MonitoramentoRavexCarga, TheRoutingSelectionSendsTheVehicleChosenInItsList) {
    Abre();
    TF_SelecaoRoteirizacao selecao(nullptr, tela.get());
    selecao.Show();
    ASSERT_EQ(selecao.Q_Veiculos.RecordCount(), 2);  // the vehicles with a fleet type
    ASSERT_TRUE(selecao.Q_Veiculos.Locate(QStringLiteral("CODIGO"), 27202));
    selecao.btnEnviaCarga->Click();
    EXPECT_EQ(Chamadas().back(), "POST /ravex/veiculos");
    EXPECT_TRUE(Corpo("/ravex/veiculos").find(R"("placa":"RTY2B34")") != std::string::npos);
    EXPECT_EQ(Id("EQUIPAMENTO", "CODIGO_EQUIPAMENTO", 27202), "27202");
    EXPECT_EQ(selecao.Q_Veiculos.FieldByName(QStringLiteral("ID_RAVEX"))->AsString(), "27202");
    EXPECT_TRUE(selecao.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_SelecaoRoteirizacao.png")));
}

// ---------------------------------------------------------------- Apisul SMP

// Company 1 on Apisul (API 27230, token 2701): list 55 leaving on 5 March 2024 in the afternoon with vehicle
// ABC 1234 (a CARRETA), driver JOAO of a legal-person entity, and two delivery customers in Brazil (order
// 25602 goes to the one with a long address); the export customer's order is left out.
class MonitoramentoApisul : public Monitoramento {
  protected:
    void SetUp() override {
        Monitoramento::SetUp();
        apisul.Start();
        urlAnterior_ = qgetenv("CORVANA_APISUL_URLSMP");
        qputenv("CORVANA_APISUL_URLSMP", apisul.Url().toUtf8());
        Sql("UPDATE VELDA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'A', ID_API_APISUL = 27230");
        Sql("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, USUARIO, SENHA, TOKEN) VALUES "
            "(27230, 'ApisulLog', 'frigo', 'senhaApisul', '2701')");
        Sql("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (27230, 27230, 'SMP', 'SMP')");
        Sql("INSERT INTO VELDA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (27231, 'CARRETA')");
        Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 27231 WHERE CODIGO_EQUIPAMENTO = 25601");
        Sql("UPDATE VELDA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 25601");
        Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA_SAIDA = TO_DATE('05/03/2024 17:45:00', 'DD/MM/YYYY HH24:MI:SS'), "
            "OBSERVACOES = 'CARGA REFRIGERADA' WHERE SEQUENCIAL_ROMANEIO = 55");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (27231, 'SÃO PAULO', "
            "'SP', 3550308)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, UF, CEP, ENDERECO, NUMERO, "
            "BAIRRO, CIDADE, CODIGO_CIDADE) VALUES (27231, 'CASA DE CARNES PAULISTA LTDA', 'CASA DE CARNES PAULISTA', "
            "'55.444.333/0001-00', 'SP', '01310-100', 'AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA', '1500', "
            "'CONCEIÇÃO', 'SÃO PAULO', 27231)");
        Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 27231 WHERE SEQUENCIAL_PEDIDO = 25602");
        conexao->commit();
    }
    void TearDown() override {
        apisul.Stop();
        if (urlAnterior_.isNull())
            qunsetenv("CORVANA_APISUL_URLSMP");
        else
            qputenv("CORVANA_APISUL_URLSMP", urlAnterior_);
        Monitoramento::TearDown();
    }
    static services::ApisulSmpServer::Resposta Insercao(services::ApisulSmpServer::Mensagens sucessos) {
        services::ApisulSmpServer::Resposta r;
        r.sucessos = std::move(sucessos);
        r.numeroSmp = 123;
        r.anoSmp = 2024;
        return r;
    }
    QString Chave() { return Valor("SELECT ID_INTEGRACAO_APISUL FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 55").toString(); }
    static QString Pedido(const QString& token) {
        auto ponto = [](const char* id, const char* endereco, const char* cidade, const char* uf, const char* cep) {
            return QStringLiteral("<SMPPontoModeloIntegracao><Identificador>%1</Identificador><Endereco>%2</Endereco>"
                                  "<Cidade>%3</Cidade><Estado>%4</Estado><Pais>BR</Pais><CEP>%5</CEP>"
                                  "<TempoPermanencia>1</TempoPermanencia><IdTipoPontoSMP>2</IdTipoPontoSMP><Cargas>"
                                  "<SMPPontoCargaModeloIntegracao><Projeto>DEMAIS PERCURSOS</Projeto><TipoCarga>DIVERSOS"
                                  "</TipoCarga><ValorCarga>1234.50</ValorCarga></SMPPontoCargaModeloIntegracao></Cargas>"
                                  "</SMPPontoModeloIntegracao>")
                .arg(QLatin1String(id), QLatin1String(endereco), QLatin1String(cidade), QLatin1String(uf), QLatin1String(cep));
        };
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                   "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body><InsereSMP xmlns=\"http://tempuri.org/\">"
                   "<token>%1</token><smp><DataInicioViagem>2024-03-05T00:00:00.000-03:00</DataInicioViagem>"
                   "<IdTipoOperacao>2</IdTipoOperacao><CNPJEmbarcador>99888777000100</CNPJEmbarcador>"
                   "<CNPJTransportadora>11222333000181</CNPJTransportadora><Observacao>CARGA REFRIGERADA</Observacao>"
                   "<Veiculos><VeiculoModeloIntegracao><EmitenteCNPJ>11222333000181</EmitenteCNPJ>"
                   "<IdTipoClassificacao>1</IdTipoClassificacao><TipoVeiculo>CARRETA</TipoVeiculo><IdPerfil>1</IdPerfil>"
                   "<IdTipoFaturamento>2</IdTipoFaturamento><Placa>ABC1234</Placa><Autonomo>true</Autonomo>"
                   "</VeiculoModeloIntegracao></Veiculos><Motoristas><MotoristaModeloIntegracao><Nome>JOAO MOTORISTA</Nome>"
                   "<IdTipoMotorista>1</IdTipoMotorista><NumeroDocumento>12345678909</NumeroDocumento>"
                   "<IdTipoDocumento>2</IdTipoDocumento></MotoristaModeloIntegracao></Motoristas><Pontos>")
                   .arg(token) +
               ponto("25601", "RUA DAS PALMEIRAS,120", "DOURADOS", "MS", "79800000") +
               ponto("27231", "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OL,1500", "SAO PAULO", "SP", "01310100") +
               QStringLiteral("</Pontos></smp></InsereSMP></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    }
    services::ApisulSmpServer apisul;

  private:
    QByteArray urlAnterior_;
};

TEST_F(MonitoramentoApisul, EnviaInsertsTheSmpResolveQueriesItCancelaCancelsIt) {
    apisul.Enfileira("InsereSMP", Insercao({{1, "SMP cadastrada"}, {5, "Viagem agendada"}}));
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    ASSERT_EQ(apisul.Chamadas().size(), 1u);
    EXPECT_EQ(QString::fromUtf8(apisul.Chamadas()[0].envelope), Pedido("2701"));
    EXPECT_EQ(apisul.Chamadas()[0].soapAction, "\"http://tempuri.org/ISMP/InsereSMP\"");
    EXPECT_EQ(tela->mmRequest->Text().trimmed(), Pedido("***"));
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{"Executando Autenticação", ui::clBlack},
                                            {"Enviando Romaneio:55", ui::clBlack},
                                            {"Código: 1 - SMP cadastrada", ui::clGreen},
                                            {"Código: 5 - Viagem agendada", ui::clGreen},
                                            {"SMP Inserido", ui::clGreen}}));
    EXPECT_EQ(Estado(), "5");
    EXPECT_EQ(Chave(), "123/2024");
    EXPECT_TRUE(tela->vViagemFaturada);
    EXPECT_EQ(Log("SITUACAO", "InsereSMP INCLUSÃO").toString(), "Integração Concluida");
    EXPECT_EQ(Log("CHAVE", "InsereSMP INCLUSÃO").toString(), "55");
    EXPECT_FALSE(Log("JSON_ENVIO", "InsereSMP INCLUSÃO").toString().contains("2701"));

    // Stored: a second insert is refused here.
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(apisul.Chamadas().size(), 1u);
    EXPECT_EQ(Linhas().back(), (Linha{"Romaneio já possui SMP", ui::clGreen}));

    services::ApisulSmpServer::Resposta busca;
    busca.status = QStringLiteral("Em viagem");
    apisul.Enfileira("BuscaSMP", busca);
    Abre();
    tela->btnCorrigeClick(*tela->btnCorrige);
    ASSERT_EQ(apisul.Chamadas().size(), 2u);
    EXPECT_EQ(apisul.Chamadas()[1].operacao, "BuscaSMP");
    EXPECT_TRUE(apisul.Chamadas()[1].envelope.contains("<busca><NumeroSMP>123</NumeroSMP><AnoSMP>2024</AnoSMP></busca>"));
    EXPECT_EQ(Linhas().back(), (Linha{"Em viagem", ui::clGreen}));
    EXPECT_EQ(Log("JSON_ENVIO", "BuscaSMP INCLUSÃO").toString(), "");

    apisul.Enfileira("CancelaSMP", services::ApisulSmpServer::Resposta{});
    Abre();
    dialogs.Answer(ui::mrYes);
    tela->btnCancelaClick(*tela->btnCancela);
    ASSERT_EQ(apisul.Chamadas().size(), 3u);
    EXPECT_TRUE(apisul.Chamadas()[2].envelope.contains("<cancela><NumeroSMP>123</NumeroSMP><AnoSMP>2024</AnoSMP></cancela>"));
    EXPECT_EQ(Linhas().back(), (Linha{"Cancelamento SMP Concluído", ui::clGreen}));
    EXPECT_EQ(Estado(), "0");
    EXPECT_EQ(Chave(), "");

    // Nothing stored any more.
    Abre();
    tela->btnCorrigeClick(*tela->btnCorrige);
    EXPECT_EQ(apisul.Chamadas().size(), 3u);
    EXPECT_EQ(Linhas().back(), (Linha{"Romaneio não possui SMP, necessita ser enviado", ui::clBlue}));
}

TEST_F(MonitoramentoApisul, RefusalsAndFaultsStoreNothingAndLogTheirStatus) {
    struct Caso {
        const char* nome;
        services::ApisulSmpServer::Resposta resposta;
        QString linha;
        const char* situacao;
    };
    services::ApisulSmpServer::Resposta recusa;
    recusa.transacaoOk = false;
    recusa.erros = {{7, QStringLiteral("x")}};
    services::ApisulSmpServer::Resposta falha;
    falha.falha = QStringLiteral("Serviço indisponível");
    for (const Caso& c : {Caso{"refused", recusa, "Código: 7 - Mensagem: x", "Integração Pendente (Cliente)"},
                          Caso{"fault", falha, "Erro: Serviço indisponível", "Integração Pendente (Servidor)"}}) {
        SCOPED_TRACE(c.nome);
        apisul.Enfileira("InsereSMP", c.resposta);
        Abre();
        tela->btn_EnviaClick(*tela->btn_Envia);
        EXPECT_NE(std::find(Linhas().begin(), Linhas().end(), Linha{c.linha, ui::clRed}), Linhas().end());
        EXPECT_EQ(Log("SITUACAO", "InsereSMP INCLUSÃO").toString(), c.situacao);
        EXPECT_EQ(Chave(), "");
        EXPECT_EQ(Estado(), "");
        EXPECT_FALSE(tela->vViagemFaturada);
    }
}

TEST_F(MonitoramentoApisul, ATakenSmpWithoutSuccessMessageKeepsItsKeyAndTheState) {
    apisul.Enfileira("InsereSMP", Insercao({}));
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    EXPECT_EQ(Linhas().back(), (Linha{"SMP Inserido", ui::clGreen}));
    EXPECT_EQ(Chave(), "123/2024");
    EXPECT_EQ(Estado(), "");
}

TEST_F(MonitoramentoApisul, AStoppedServiceIsAnErrorNeverAnSmp) {
    apisul.Stop();
    Abre();
    tela->btn_EnviaClick(*tela->btn_Envia);
    bool erro = false;
    for (const auto& l : Linhas()) erro = erro || (l.texto.startsWith("Erro: ") && l.cor == ui::clRed);
    EXPECT_TRUE(erro);
    EXPECT_EQ(Log("SITUACAO", "InsereSMP INCLUSÃO").toString(), "Integração Pendente (Servidor)");
    EXPECT_EQ(Chave(), "");
}

// ---------------------------------------------------------------- the demo installation

class MonitoramentoDemo : public ui::testing::UiTest {
  protected:
    MonitoramentoDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~MonitoramentoDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(MonitoramentoDemo, TheTrafegusListOfTheDemoIsSentAndConfirmed) {
    qputenv("CORVANA_TRAFEGUS_CODIGOAPLICACAO", "101");
    services::TrafegusServer servidor;
    servidor.Start();
    hostdb::Binds url{{"URL", servidor.ApiUrl()}};
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = 'TRAFEGUS'"), url);
    conexao->commit();
    {
        TF_IntegracaoMonitoramentoViagens tela(nullptr);
        tela.vCodigoEmpresa = 25602;
        tela.vSequencialRomaneio = 25602.0;
        tela.FormShow(tela);
        EXPECT_EQ(tela.Caption(), "Integração Monioramento de Viagem - Trafegus");
        tela.btn_EnviaClick(*tela.btn_Envia);
        EXPECT_TRUE(tela.vViagemFaturada);
        EXPECT_EQ(conexao->selectValue("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 25602")
                      .toString(),
                  "2");
        EXPECT_TRUE(tela.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_IntegracaoMonitoramentoViagensDemo.png")));
    }
    servidor.Stop();
    qunsetenv("CORVANA_TRAFEGUS_CODIGOAPLICACAO");
}

TEST_F(MonitoramentoDemo, ThePathfindListOfTheDemoIsConfirmedAndItsReleaseRequested) {
    services::PathfindServer servidor;
    servidor.Start();
    hostdb::Binds url{{"URL", servidor.ApiUrl()}};
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = 'PATHFIND'"), url);
    conexao->commit();
    {
        TF_IntegracaoMonitoramentoViagens tela(nullptr);
        tela.vCodigoEmpresa = 25601;
        tela.vSequencialRomaneio = 25601.0;
        tela.FormShow(tela);
        tela.btn_EnviaClick(*tela.btn_Envia);
        EXPECT_EQ(conexao->selectValue("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 25601")
                      .toString(),
                  "2");
        const auto recebidos = servidor.Received();
        ASSERT_GE(recebidos.size(), 2u);
        EXPECT_EQ(recebidos[1].body,
                  R"([{"idRoute":"R25603","pois":["POI25603","POI26501"]},{"idRoute":"R26502","pois":["POI26502"]}])");
        EXPECT_TRUE(tela.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_IntegracaoMonitoramentoViagensPathfind.png")));
    }
    servidor.Stop();
}

}  // namespace

namespace {

TEST_F(MonitoramentoDemo, TheRavexListOfTheDemoIsSentWholeAndItsTrailerRegistered) {
    services::RavexServer servidor;  // the demo's user and password
    servidor.Start();
    hostdb::Binds url{{"URL", servidor.ApiUrl()}};
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = 'RAVEX'"), url);
    conexao->commit();
    {
        TF_IntegracaoMonitoramentoViagens tela(nullptr);
        tela.vCodigoEmpresa = 25603;
        tela.vSequencialRomaneio = 25603.0;
        tela.FormShow(tela);
        tela.btn_EnviaClick(*tela.btn_Envia);
        EXPECT_EQ(tela.memoRetorno->Lines().List().at(tela.memoRetorno->Lines().Count() - 2), "Notas Fiscal Concluída");
        EXPECT_FALSE(conexao->selectValue("SELECT ID_VIAGEM_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 25603")
                         .isNull());
        EXPECT_EQ(conexao->selectValue("SELECT COUNT(ID_INTEGRACAO_MONITORAMENTO) FROM VELDA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA IN "
                                       "(27201, 27202)")
                      .toInt(),
                  2);
        EXPECT_TRUE(tela.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_IntegracaoMonitoramentoViagensRavex.png")));

        TF_SelecaoRoteirizacao selecao(nullptr, &tela);
        selecao.Show();
        ASSERT_TRUE(selecao.Q_Veiculos.Locate(QStringLiteral("CODIGO"), 27202));
        selecao.btnEnviaCarga->Click();
        EXPECT_FALSE(conexao->selectValue("SELECT ID_INTEGRACAO_RAVEX FROM VELDA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 27202")
                         .isNull());
        EXPECT_TRUE(selecao.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_SelecaoRoteirizacaoDemo.png")));
    }
    servidor.Stop();
}

TEST_F(MonitoramentoDemo, TheApisulListOfTheDemoGetsAnSmp) {
    services::ApisulSmpServer servidor;  // the demo's token
    servidor.Start();
    const QByteArray anterior = qgetenv("CORVANA_APISUL_URLSMP");
    qputenv("CORVANA_APISUL_URLSMP", servidor.Url().toUtf8());
    {
        TF_IntegracaoMonitoramentoViagens tela(nullptr);
        tela.vCodigoEmpresa = 25604;
        tela.vSequencialRomaneio = 25604.0;
        tela.FormShow(tela);
        tela.btn_EnviaClick(*tela.btn_Envia);
        EXPECT_EQ(conexao->selectValue("SELECT ID_INTEGRACAO_APISUL FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 25604")
                      .toString(),
                  "27201/2024");
        ASSERT_EQ(servidor.Chamadas().size(), 1u);
        EXPECT_EQ(servidor.Chamadas()[0].envelope.count("<SMPPontoModeloIntegracao>"), 2);
        EXPECT_TRUE(tela.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_IntegracaoMonitoramentoViagensApisul.png")));
    }
    if (anterior.isNull())
        qunsetenv("CORVANA_APISUL_URLSMP");
    else
        qputenv("CORVANA_APISUL_URLSMP", anterior);
    servidor.Stop();
}

}  // namespace
