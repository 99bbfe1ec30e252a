// The bank-slip service client against its stand-in: what each call sends (headers, environment,
// bodies), what it writes on the titles, the stored slips and the history, and how refusals and
// failures reach the user.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_Utilitarios.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_PlugBoleto.h"
#include "finance/receivables/tests/PlugBoletoTeste.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/report/tests/Leitura.h"
#include "platform/rtl/Espera.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"

namespace {

using Pedido = services::PlugBoletoServer::Pedido;
using Json = nlohmann::ordered_json;

// Company 1 (tax id 10111222000133); account 16100 of bank 1 (remittance "PM") homologated for species
// 16012 with HOMOLOGADO 0; titles 16001-16003 of 100, 200 and 300 with bank numbers 00012345, 00012346
// and 00012347.
// The service holds account 55667 of bank 001 with agency 1234, agreement 1234567 and portfolio 17, as
// the payee registered it there: what bank 001's bar code needs beyond the title.
class PlugBoleto : public SessaoTeste {
  protected:
    // The base SetUp runs first because the inserts below need its database session. The rows are
    // committed before the queries are prepared, and each test then picks its titles through the
    // :DE and :ATE range.
    void SetUp() override {
        SessaoTeste::SetUp();
        servico.servidor.CadastraConta("001", "55667", {.agencia = "1234", .convenio = "1234567", .carteira = "17"});
        // RelogioLocal is global, so the previous clock is kept for TearDown to put back. The
        // fixed day is what makes a stored file name such as pb_11-03-2024_a1.pdf predictable.
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 11), QTime(9, 30)); };
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'MATRIZ', "
            "'10111222000133')");
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 'BANCO', "
            "16100)");
        Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, "
            "DIGITO, "
            "CODIGO_EMPRESA, TIPO_REMESSA) VALUES (16100, 1, '55667', '8', 1, 'PM')");
        Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
            "HOMOLOGADO) "
            "VALUES (16012, 16100, 0)");
        // For i = 2 this gives title 16002, number '16002-1', bank number '0001234' followed by 6,
        // and value 200. Both %1 marks take the first arg. The bank number keeps its eight digits
        // while 4 + i stays a single digit.
        for (int i = 1; i <= 3; ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "CODIGO_EMPRESA, NUMERO_TITULO, "
                               "NUMERO_TITULO_BANCO, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
                               "ID_ESPECIE_COBRANCA) "
                               "VALUES (%1, 1, '%1-1', '0001234%2', %3, 1, 16100, 16012)")
                    .arg(16000 + i)
                    .arg(4 + i)
                    .arg(100 * i));
        // Committing here keeps the rows in place even if a rollback happens later in a test.
        conexao->commit();
        boletos.SetDatabase(&Data_Base());
        // The client finds its data by these column aliases. LPAD turns bank 1 into '001', the
        // form under which the account is registered at the service. The LEFT JOIN keeps a title
        // that has no homologation row, with conta_homologada null. The ORDER BY fixes the sending
        // order, on which the tests that index requests and history rely.
        boletos.SQL().Add(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.ID_INTEGRACAO_PLUGBOLETO, T.NUMERO_TITULO_BANCO,\n"
            "       T.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA "
            "CONTA_CORRENTE_DEFAULT,\n"
            "       CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, LPAD(T.CODIGO_BANCO, 3, '0') CODIGO_BANCO, "
            "T.VALOR,\n"
            "       T.NUMERO_TITULO, E.CGC CNPJ, H.HOMOLOGADO conta_homologada, 'true' hibrido\n"
            "  FROM VELDA_FIN.TITULO_RECEBER T\n"
            "  JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
            "T.SEQUENCIAL_CONTA_CORRENTE\n"
            "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
            "  LEFT JOIN VELDA_FIN.HOMOLOGACAO_BOLETO H ON H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
            "       AND H.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER BETWEEN :DE AND :ATE ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
        // The tests hand this query to the client unopened; it takes no parameters.
        observacoes.SetDatabase(&Data_Base());
        observacoes.SQL().Add(
            QStringLiteral("SELECT OBSERVACAO_BOLETO FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
        impressao.SetDatabase(&Data_Base());
        // Printing needs far fewer columns than including: the id the service gave, the payee, the
        // environment flag and VALOR, which ends up in VALOR_BOLETO of the stored slip.
        impressao.SQL().Add(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO, E.CGC CNPJ, "
            "H.HOMOLOGADO conta_homologada\n"
            "  FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = "
            "T.CODIGO_EMPRESA\n"
            "  LEFT JOIN VELDA_FIN.HOMOLOGACAO_BOLETO H ON H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
            "       AND H.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER BETWEEN :DE AND :ATE ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    }
    void TearDown() override {
        // Without this, later tests in the same process would go on seeing 11/03/2024 as the
        // current date.
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    // The query is closed before its parameters change, so one object can serve several ranges in
    // a test. Both ends are inclusive, and de = ate selects one title. Reopening also rereads the
    // rows, which is how a second call sees an id written by the first.
    void Abre(data::Query& q, int de, int ate) {
        q.Close();
        q.ParamByName(QStringLiteral("DE"))->SetAsInteger(de);
        q.ParamByName(QStringLiteral("ATE"))->SetAsInteger(ate);
        q.Open();
    }
    // With no memo, refusals reach the user through dialogs; with one, they become lines in it.
    // The title rows are reopened on each call, so a title that got its id earlier is recognised
    // as registered.
    void Inclui(int de, int ate, ui::RichEdit* memo = nullptr) {
        Abre(boletos, de, ate);
        IncluiBoletosPlugBoleto(nullptr, boletos, observacoes, memo);
    }
    // Registered at the service and on the title, as an include would leave it.
    void Registrado(int titulo, const std::string& id) {
        // Queues the id the service will hand out next, so that the title and the service share a
        // value the test already knows.
        servico.servidor.ProximosIds({id});
        Inclui(titulo, titulo);
        // This also removes any override the test had installed, so a test that needs one must set
        // it after calling Registrado.
        servico.servidor.Sobrepoe(nullptr);
    }
    // Returns copies in the order of arrival. The match is on the exact route, which excludes the
    // query string: a consult of /api/v1/boletos?IdIntegracao=a1 is found under /api/v1/boletos,
    // while the full address stays in alvo. Downloads have a longer route and are not matched by
    // the print route.
    std::vector<Pedido> Pedidos(const std::string& rota) {
        std::vector<Pedido> lista;
        for (const Pedido& p : servico.servidor.Pedidos())
            if (p.rota == rota) lista.push_back(p);
        return lista;
    }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    struct Log {
        QString envio, retorno, resultado, mensagem;
    };
    // Rows come in id order, so back() is the latest entry. Each call runs a new query, which lets
    // a test compare the history before and after an action.
    std::vector<Log> Historico() {
        std::vector<Log> linhas;
        data::Query q(&Data_Base());
        q.SQL().Add(QStringLiteral(
            "SELECT JSON_ENVIO, JSON_RETORNO, RESULTADO, MENSAGEM FROM VELDA_FIN.HISTORICO_PLUGBOLETO "
            "ORDER BY ID_HISTORICO_PLUGBOLETO"));
        q.Open();
        // Fields are read by position and fill Log in the order of its members, so the select list
        // and the struct have to change together.
        for (; !q.Eof(); q.Next())
            linhas.push_back({q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                              q.Fields(3)->AsString()});
        return linhas;
    }

    ServicoPlugBoletoTeste servico;
    data::Query boletos, observacoes, impressao;
    std::function<QDateTime()> relogio;
};

// Fills in the reply and returns true, which tells the service that the override has answered. An
// override returning false leaves the request to the normal handling. This is why the callers
// write "route matches && Responde(...)": on another route the exchange is left untouched.
bool Responde(services::HttpExchange& troca, int status, const std::string& corpo) {
    troca.status = status;
    troca.answer = corpo;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- include

TEST_F(PlugBoleto, AnIncludeRegistersTheTitleWithTheCompanysPayeeAndLogsIt) {
    servico.servidor.ProximosIds({"a1"});
    Inclui(16001, 16001);
    const auto inclusoes = Pedidos("/api/v1/boletos/lote");
    // ASSERT rather than EXPECT, because the next line indexes the list and would read past its
    // end if nothing had been sent.
    ASSERT_EQ(inclusoes.size(), 1u);
    const Pedido& p = inclusoes[0];
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.ambiente, "homologacao");  // HOMOLOGADO 0
    EXPECT_EQ(p.cnpjSh, kCnpjSoftwareHouse);
    EXPECT_TRUE(p.tokenSh == kTokenSoftwareHouse);  // compared without printing it
    EXPECT_EQ(p.cnpjCedente, "10111222000133");
    const Json corpo = Json::parse(p.corpo);
    ASSERT_TRUE(corpo.is_array());
    ASSERT_EQ(corpo.size(), 1u);
    // The query supplies 12 columns but the body has 59 keys, so this count also covers keys with
    // no column behind them. It changes whenever the client gains or loses a key.
    EXPECT_EQ(corpo[0].size(), 59u);
    EXPECT_EQ(corpo[0]["TituloNossoNumero"], "00012345");
    EXPECT_EQ(corpo[0]["CedenteContaCodigoBanco"], "001");
    // The amount travels as text with a decimal comma: VALOR 100 becomes "100,00".
    EXPECT_EQ(corpo[0]["TituloValor"], "100,00");
    // The fixture inserts the title without a TIPO_REMESSA; the "PM" seen here is the one on the
    // account row, written together with the id.
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_PLUGBOLETO || '/' || TIPO_REMESSA FROM VELDA_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 16001"),
              "a1/PM");
    const auto log = Historico();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].resultado, "Sucesso");
    EXPECT_EQ(log[0].mensagem, QString::fromUtf8("Boleto com título nosso número 00012345 foi incluído."));
    // The history keeps the body exactly as it was sent. The token goes apart from the body, and
    // the next check makes sure it does not reach the log.
    EXPECT_EQ(log[0].envio, QString::fromStdString(p.corpo));
    EXPECT_FALSE(log[0].envio.contains(QLatin1String(kTokenSoftwareHouse)));
    EXPECT_FALSE(log[0].retorno.isEmpty());
    EXPECT_TRUE(dialogs.Texts().isEmpty());

    // A title already registered sends and logs nothing.
    Inclui(16001, 16001);
    EXPECT_EQ(Pedidos("/api/v1/boletos/lote").size(), 1u);
    EXPECT_EQ(Historico().size(), 1u);
}

TEST_F(PlugBoleto, TheEnvironmentAndPayeeFollowTheRowAndTheSettings) {
    // No WHERE is needed, since the fixture inserts a single homologation row. The value 1 selects
    // production, where 0 selected homologation.
    Sql("UPDATE VELDA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1");
    conexao->commit();
    Inclui(16001, 16001);
    ASSERT_EQ(Pedidos("/api/v1/boletos/lote").size(), 1u);
    EXPECT_EQ(Pedidos("/api/v1/boletos/lote")[0].ambiente, "producao");

    // No CNPJ or conta_homologada column: the default payee, in homologation.
    data::Query semColunas(&Data_Base());
    // Here the columns are absent from the result set, not merely null, so the client has to cope
    // with a field that does not exist. Title 16002 is used because 16001 got its id just above
    // and would be skipped.
    semColunas.SQL().Add(
        QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, ID_INTEGRACAO_PLUGBOLETO, NUMERO_TITULO_BANCO, "
                       "'001' CODIGO_BANCO, '55667' CONTA_CORRENTE_DEFAULT FROM VELDA_FIN.TITULO_RECEBER "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = 16002"));
    semColunas.Open();
    IncluiBoletosPlugBoleto(nullptr, semColunas, observacoes, nullptr);
    ASSERT_EQ(Pedidos("/api/v1/boletos/lote").size(), 2u);
    EXPECT_EQ(Pedidos("/api/v1/boletos/lote")[1].ambiente, "homologacao");
    EXPECT_EQ(Pedidos("/api/v1/boletos/lote")[1].cnpjCedente, kCnpjCedentePadrao);
}

TEST_F(PlugBoleto, AMissingSettingFailsNamingItAndSendsNothing) {
    // An empty value counts as a missing setting.
    servico.Define("CORVANA_PLUGBOLETO_TOKEN_SH", QByteArray());
    Abre(boletos, 16001, 16001);
    try {
        IncluiBoletosPlugBoleto(nullptr, boletos, observacoes, nullptr);
        FAIL() << "sem token";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("CORVANA_PLUGBOLETO_TOKEN_SH"));
    }
    // The settings are checked before the first request, so a misconfigured system leaves no title
    // half registered at the service.
    EXPECT_TRUE(servico.servidor.Pedidos().empty());
}

TEST_F(PlugBoleto, AFailureReplyWithAnIdRegistersTheTitleWithoutAnError) {
    // The reply is HTTP 200 with an outer "sucesso", yet the title is listed under _falha. What
    // matters is the idintegracao beside the errors: it makes the title registered and keeps the
    // call from throwing, while the history still records "Erro".
    servico.servidor.Sobrepoe([](services::HttpExchange& t, const Pedido& p) {
        if (p.rota != "/api/v1/boletos/lote") return false;
        return Responde(
            t, 200,
            R"({"_status":"sucesso","_dados":{"_sucesso":[],"_falha":[{"_dados":{"idintegracao":"f9"},)"
            R"("_erro":{"erros":{"TituloValor":"inválido"}}}]}})");
    });
    Inclui(16001, 16001);
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_PLUGBOLETO FROM VELDA_FIN.TITULO_RECEBER WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = 16001"),
              "f9");
    const auto log = Historico();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].resultado, "Erro");
    // The message is the text of the "erros" object without its outer braces:
    // {"TituloValor":"inválido"} is logged as "TituloValor":"inválido".
    EXPECT_EQ(log[0].mensagem, QString::fromUtf8("\"TituloValor\":\"inválido\""));
}

TEST_F(PlugBoleto, OfThreeTitlesOneRefusedWithoutIdTheOtherTwoAreRegisteredAndTheCallFails) {
    // Picks out title 16002 by its bank number in the body. The other two requests fall through to
    // the normal handling and succeed.
    servico.servidor.Sobrepoe([](services::HttpExchange& t, const Pedido& p) {
        if (p.rota != "/api/v1/boletos/lote" || p.corpo.find("00012346") == std::string::npos) return false;
        return Responde(t, 200,
                        R"({"_status":"erro","_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":)"
                        R"({"SacadoCPFCNPJ":"CPF/CNPJ inválido"}}}]}})");
    });
    try {
        Inclui(16001, 16003);
        FAIL() << "uma recusa";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Ocorreu um erro:\"SacadoCPFCNPJ\":\"CPF/CNPJ inválido\""));
    }
    // Two ids and, below, three history rows show that 16003 was still sent after 16002 was
    // refused. The exception is raised once the rows are done, not at the refusal.
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), 2);
    // The refused title keeps a null id, so a later include can send it again.
    EXPECT_TRUE(Valor("SELECT ID_INTEGRACAO_PLUGBOLETO FROM VELDA_FIN.TITULO_RECEBER WHERE "
                      "SEQUENCIAL_TITULO_RECEBER = 16002")
                    .isNull());
    EXPECT_EQ(Historico().size(), 3u);
}

TEST_F(PlugBoleto, HttpRefusalsWarnOrGoToTheResultBox) {
    // For each status, aviso is the dialog expected without a memo, null meaning none, and linhas
    // are the lines expected with one. Status 500 shows the user nothing in either form, and its
    // trace is the history row.
    struct Caso {
        int status;
        const char* aviso;
        QStringList linhas;
    } casos[] = {
        {400,
         " Boleto 00012345 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou "
         "Cedente "
         "Convenio Número. Campos Obrigatórios.",
         {QString::fromUtf8("Boleto com o título nosso número 00012345 não foi incluído. "),
          QString::fromUtf8(
              "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. "
              "Campos Obrigatórios. ")}},
        {403,
         " Boleto 00012345 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ",
         {QString::fromUtf8("Boleto com título nosso número 00012345 não foi incluído. "),
          QString::fromUtf8("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ")}},
        {500, nullptr, {}},
    };
    for (const Caso& c : casos) {
        // Capturing c by reference works because it names an element of casos, which lives until
        // the end of the test and so outlasts the override.
        servico.servidor.Sobrepoe([&c](services::HttpExchange& t, const Pedido& p) {
            return p.rota == "/api/v1/boletos/lote" &&
                   Responde(t, c.status, R"({"_status":"erro","_mensagem":"recusado"})");
        });
        // The dialog list accumulates, so it is emptied for each case to be judged on its own.
        dialogs.ClearCalls();
        Inclui(16001, 16001);
        EXPECT_EQ(dialogs.Texts(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{})
            << c.status;
        ui::RichEdit memo(nullptr);
        // The same title can be sent twice per case because a refusal leaves it without an id.
        Inclui(16001, 16001, &memo);
        EXPECT_EQ(memo.Lines().List(), c.linhas) << c.status;
        const auto log = Historico();
        ASSERT_FALSE(log.empty());
        // The history grows across the cases, so the last row is the one belonging to this call.
        // Its message is the raw reply body, unlike the friendlier text given to the user.
        EXPECT_EQ(log.back().resultado, "Erro");
        EXPECT_EQ(log.back().mensagem, R"({"_status":"erro","_mensagem":"recusado"})");
    }
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), 0);
}

TEST_F(PlugBoleto, TheResultBoxGetsTheSuccessesInGreenAfterTheErrors) {
    servico.servidor.Sobrepoe([](services::HttpExchange& t, const Pedido& p) {
        return p.rota == "/api/v1/boletos/lote" && p.corpo.find("00012345") != std::string::npos &&
               Responde(t, 403, "{}");
    });
    ui::RichEdit memo(nullptr);
    Inclui(16001, 16002, &memo);
    // The 403 contributes two lines and the success one, so two titles give three lines.
    EXPECT_EQ(memo.Lines().List(),
              (QStringList{QString::fromUtf8("Boleto com título nosso número 00012345 não foi incluído. "),
                           QString::fromUtf8("Número do Banco, Conta e/ou Dígito Verificador Inválidos. "),
                           QString::fromUtf8("Boleto com título nosso número 00012346 foi incluído.")}));
}

TEST_F(PlugBoleto, AnUnansweredIncludeFailsAndLogsTheTitleInHand) {
    // The connection is dropped before a reply, so there is no status to interpret. Unlike a 500,
    // which lets the call finish, this ends it: two titles are in range but one history row is
    // written, with an empty return.
    servico.servidor.Sobrepoe([](services::HttpExchange& t, const Pedido&) {
        t.drop = services::HttpExchange::Drop::BeforeReply;
        return true;
    });
    EXPECT_THROW(Inclui(16001, 16002), std::exception);
    const auto log = Historico();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].resultado, "Erro");
    EXPECT_TRUE(log[0].retorno.isEmpty());
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), 0);
}

// ---------------------------------------------------------------- print

TEST_F(PlugBoleto, EDocStoresTheSlipOnceAndTitulosReceberOnEveryCall) {
    // 16003 is left unregistered on purpose, to show that the print passes over titles without an
    // id.
    Registrado(16001, "a1");
    Registrado(16002, "b2");
    std::vector<int> esperas;
    // Records the requested waits instead of sleeping, so the test is quick and can check the
    // pauses themselves.
    rtl::EsperaSubstituida gravador([&](int ms) { esperas.push_back(ms); });
    for (int vez = 0; vez < 2; ++vez) {
        Abre(impressao, 16001, 16003);
        ImprimeBoletosPlugBoleto(nullptr, impressao, "GESTAO_VENDAS", "", "E-DOC");
    }
    // Two titles over two rounds give four consults and four print requests, but two stored rows:
    // E-DOC prints again without storing a second copy.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 2);
    // The name joins "pb_", the day from the fixed clock and the service's id. Origin A is what
    // E-DOC is stored as; TITULOS_RECEBER is stored as M further down.
    EXPECT_EQ(Texto("SELECT NOME_ARQUIVO || '/' || ORIGEM || '/' || VALOR_BOLETO FROM "
                    "VELDA_FIN.TITULO_RECEBER_BOLETO "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 16001"),
              "pb_11-03-2024_a1.pdf/A/100");
    EXPECT_TRUE(Valor("SELECT BOLETO_IMPRESSO FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE "
                      "SEQUENCIAL_TITULO_RECEBER = 16002")
                    .toByteArray()
                    .startsWith("%PDF"));
    // Each registered title: a consult with its id, a print request for it alone, one download 100 ms on.
    const auto consultas = Pedidos("/api/v1/boletos");
    ASSERT_EQ(consultas.size(), 4u);
    EXPECT_EQ(consultas[0].alvo, "/api/v1/boletos?IdIntegracao=a1");
    const auto pedidos = Pedidos("/api/v1/boletos/impressao/lote");
    ASSERT_EQ(pedidos.size(), 4u);
    EXPECT_EQ(pedidos[1].corpo, R"({"TipoImpressao":0,"Boletos":["b2"]})");
    EXPECT_EQ(esperas, (std::vector<int>{100, 100, 100, 100}));
    const auto log = Historico();
    ASSERT_EQ(log.size(), 6u);  // two includes, four prints
    EXPECT_EQ(log[2].resultado, "Sucesso");
    // A consult has no body, so the history keeps its address in the sent column, with the
    // environment as part of the path.
    EXPECT_TRUE(log[2].envio.endsWith("/homologacao/api/v1/boletos?IdIntegracao=a1"));

    Abre(impressao, 16001, 16001);
    ImprimeBoletosPlugBoleto(nullptr, impressao, "FINANCEIRO", QString::fromUtf8("Reimpressão pedida"),
                             "TITULOS_RECEBER");
    // The query is passed again without being reopened. The second stored row shows that the
    // client goes back to the first title by itself.
    ImprimeBoletosPlugBoleto(nullptr, impressao, "FINANCEIRO", QString::fromUtf8("Reimpressão pedida"),
                             "TITULOS_RECEBER");
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 16001 "
              "AND ORIGEM = 'M' AND JUSTIFICATIVA = 'Reimpressão pedida'"),
        2);
    // Another origin downloads and stores nothing.
    ImprimeBoletosPlugBoleto(nullptr, impressao, "FINANCEIRO", "", "Reimpressão pedida");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 4);
}

TEST_F(PlugBoleto, ASlipInFailureIsDiscardedWarnedAndLogged) {
    Registrado(16001, "a1");
    // The situation changes after the include, so the title still holds id a1 and the failure
    // comes to light when the print consults it.
    servico.servidor.SetSituacao("a1", "FALHA", "Convênio inválido");
    Abre(impressao, 16001, 16001);
    rtl::EsperaSubstituida semEspera([](int) {});
    EXPECT_THROW(ImprimeBoletosPlugBoleto(nullptr, impressao, "FINANCEIRO", "", "TITULOS_RECEBER"),
                 rtl::Exception);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QString::fromUtf8(
                  "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.")});
    const auto descartes = Pedidos("/api/v1/boletos/descarta/lote");
    ASSERT_EQ(descartes.size(), 1u);
    // The discard body is a bare array of ids, unlike the print request, which wraps them in an
    // object.
    EXPECT_EQ(descartes[0].corpo, R"(["a1"])");
    EXPECT_EQ(servico.servidor.Descartados(), std::vector<std::string>{"a1"});
    EXPECT_EQ(Historico().back().resultado, "Erro");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

TEST_F(PlugBoleto, AProcessingPrintIsDownloadedOnceThePdfIsReady) {
    Registrado(16001, "a1");
    servico.servidor.ImpressaoProcessando(true);
    Abre(impressao, 16001, 16001);
    servico.servidor.DownloadsPendentes(2);
    std::vector<int> esperas;
    rtl::EsperaSubstituida gravador([&](int ms) { esperas.push_back(ms); });
    ImprimeBoletosPlugBoleto(nullptr, impressao, "FINANCEIRO", "", "TITULOS_RECEBER");
    // 100 ms come before the first download and 500 ms before each retry. With two pending answers
    // that is wait 100, pending, wait 500, pending, wait 500, PDF: three downloads for one print
    // request.
    EXPECT_EQ(esperas, (std::vector<int>{100, 500, 500}));
    const auto pedidos = Pedidos("/api/v1/boletos/impressao/lote");
    ASSERT_EQ(pedidos.size(), 1u);
    size_t downloads = 0;
    // The download route continues past the print route, so it is matched by prefix. rfind with
    // position 0 tests just the start, and the trailing slash leaves out the print request itself.
    for (const Pedido& p : servico.servidor.Pedidos())
        downloads += p.rota.rfind("/api/v1/boletos/impressao/lote/", 0) == 0 ? 1 : 0;
    EXPECT_EQ(downloads, 3u);
    EXPECT_TRUE(Valor("SELECT BOLETO_IMPRESSO FROM VELDA_FIN.TITULO_RECEBER_BOLETO")
                    .toByteArray()
                    .startsWith("%PDF"));
    EXPECT_EQ(Historico().back().resultado, "Sucesso");
    EXPECT_EQ(Historico().back().mensagem, QString::fromUtf8("Impressão em processamento"));

    // Never ready: ten downloads, then the service's answer is the failure and nothing is stored.
    Sql("DELETE FROM VELDA_FIN.TITULO_RECEBER_BOLETO");
    conexao->commit();
    // 100 pending answers is far beyond the ten downloads the client tries.
    servico.servidor.DownloadsPendentes(100);
    esperas.clear();
    try {
        ImprimeBoletosPlugBoleto(nullptr, impressao, "FINANCEIRO", "", "TITULOS_RECEBER");
        FAIL() << "sem PDF";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("PROCESSANDO"));
    }
    EXPECT_EQ(esperas.size(), 10u);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(Historico().back().resultado, "Erro");
}

TEST_F(PlugBoleto, APrintReplyWithoutDadosFailsAndAFailingLogChangesNothing) {
    Registrado(16001, "a1");
    // Status 200 and "sucesso" are not enough: without the _dados object the print is treated as
    // failed, and the same text goes to the exception and to the history.
    servico.servidor.Sobrepoe([](services::HttpExchange& t, const Pedido& p) {
        return p.rota == "/api/v1/boletos/impressao/lote" && Responde(t, 200, R"({"_status":"sucesso"})");
    });
    Abre(impressao, 16001, 16001);
    rtl::EsperaSubstituida semEspera([](int) {});
    try {
        ImprimeBoletosPlugBoleto(nullptr, impressao, "FINANCEIRO", "", "TITULOS_RECEBER");
        FAIL() << "sem _dados";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Atenção boleto não processado! Objeto _dados não encontrado"));
    }
    EXPECT_EQ(Historico().back().mensagem,
              QString::fromUtf8("Atenção boleto não processado! Objeto _dados não encontrado"));

    // Removes the override so that the next print gets a normal reply and the failing log is the
    // one thing wrong.
    servico.servidor.Sobrepoe(nullptr);
    const size_t linhas = Historico().size();
    // This flag makes the history write fail in the database. It is set just around the print and
    // cleared before the history is read again.
    conexao->packageState(hostdb::routines::kFalhaHistoricoPlugBoleto) = true;
    ImprimeBoletosPlugBoleto(nullptr, impressao, "FINANCEIRO", "", "TITULOS_RECEBER");
    conexao->packageState(hostdb::routines::kFalhaHistoricoPlugBoleto) = false;
    // No row was added, yet the slip below was stored: a print does not depend on its log being
    // written.
    EXPECT_EQ(Historico().size(), linhas);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 1);
}

// ---------------------------------------------------------------- batch print

TEST_F(PlugBoleto, TheBatchPrintsOnePdfOfEveryRegisteredTitleFromAPrivateFolder) {
    Registrado(16001, "a1");
    Registrado(16002, "b2");
    QStringList impressos;
    auto impressor = ImpressorArquivo;
    // ImpressorArquivo is global; replacing it captures the file's path instead of sending it to a
    // printer. It is put back right after the call.
    ImpressorArquivo = [&](const QString& arquivo) { impressos << arquivo; };
    rtl::EsperaSubstituida semEspera([](int) {});
    Abre(impressao, 16001, 16003);
    ImprimeLotePlugBoleto(impressao, "Print", nullptr, "");
    ImpressorArquivo = impressor;
    const auto consultas = Pedidos("/api/v1/boletos");
    // Where the single print makes a consult and a request per title, the batch joins the ids with
    // commas into one of each. 16003 is in range but has no id, so it appears in neither.
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_EQ(consultas[0].alvo, "/api/v1/boletos?IdIntegracao=a1,b2");
    const auto pedidos = Pedidos("/api/v1/boletos/impressao/lote");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].corpo, R"({"TipoImpressao":0,"Boletos":["a1","b2"]})");
    ASSERT_EQ(impressos.size(), 1);
    const QFileInfo arquivo(impressos[0]);
    EXPECT_EQ(arquivo.fileName(), "CORVANAPlugBoleto.pdf");
    // The file must not lie directly in the shared temporary folder: it goes to a folder of its
    // own that other users cannot read, since slips carry customers' data.
    EXPECT_NE(arquivo.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(arquivo.absolutePath(), PastaPrivadaPlugBoleto());
    EXPECT_FALSE(QFileInfo(PastaPrivadaPlugBoleto()).permissions() & QFile::ReadOther);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(Historico().size(), 2u);  // the two includes only
}

TEST_F(PlugBoleto, ARefusedBatchWarnsAndAbortsSilently) {
    Registrado(16001, "a1");
    servico.servidor.Sobrepoe([](services::HttpExchange& t, const Pedido& p) {
        return p.rota == "/api/v1/boletos" && Responde(t, 403, "{}");
    });
    Abre(impressao, 16001, 16001);
    // EAbort stops the operation without a message of its own, so the dialog checked below is what
    // the user sees.
    EXPECT_THROW(ImprimeLotePlugBoleto(impressao, "Print", nullptr, ""), rtl::EAbort);
    EXPECT_EQ(
        dialogs.Texts(),
        QStringList{QString::fromUtf8("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ")});
    // The refusal comes at the consult, so the print request that would follow is not made.
    EXPECT_TRUE(Pedidos("/api/v1/boletos/impressao/lote").empty());
}

// ---------------------------------------------------------------- the served slip

// The slip the service serves and the system stores is the banks' slip: its interleaved 2 of 5 bars,
// decoded from the page at 150 dpi, carry the title's bank, due date and value, and the typed line
// printed in the form's header spells those bars.
TEST_F(PlugBoleto, TheServedSlipCarriesTheTitlesBarsAndItsTypedLine) {
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATE '2026-04-01' WHERE SEQUENCIAL_TITULO_RECEBER = 16001");
    conexao->commit();
    // Adds the due date by editing the query's text, before Registrado opens it. It relies on the
    // exact text "T.VALOR," in the select list; if that were rewritten, the replacement would do
    // nothing and the slip would lack its due date.
    boletos.SQL().SetText(boletos.SQL().Text().replace(QStringLiteral("T.VALOR,"), QStringLiteral("T.VALOR, T.DATA_VENCIMENTO,")));
    Registrado(16001, "a1");
    rtl::EsperaSubstituida semEspera([](int) {});
    Abre(impressao, 16001, 16001);
    ImprimeBoletosPlugBoleto(nullptr, impressao, "GESTAO_VENDAS", "", "E-DOC");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("boleto.pdf"));
    {
        // The inner block closes the file, flushing it to disk before the bar reader and pdftotext
        // open it by name.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Valor("SELECT BOLETO_IMPRESSO FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 16001")
                    .toByteArray());
    }
    const QStringList lidos = leitura::CodigosDaPagina(pdf, 1, pasta.filePath(QStringLiteral("boleto.png")));
    ASSERT_EQ(lidos.size(), 1);
    const QString codigo = lidos[0];
    EXPECT_TRUE(ValidaDVCodigoBarras(codigo)) << codigo.toStdString();
    // Bank 001, currency 9, due 01/04/2026 (factor 1403), R$ 100,00.
    EXPECT_EQ(codigo.left(4), QStringLiteral("0019"));
    // Index 4, the overall check digit, is skipped. The next four digits are the due factor, which
    // restarted at 1000 on 22/02/2025: 01/04/2026 is 403 days later, so 1403. The last ten are the
    // value in cents: 0000010000 is 100,00.
    EXPECT_EQ(codigo.mid(5, 14), QStringLiteral("14030000010000"));
    QProcess p;
    // -layout keeps the typed line's groups on one row for the pattern below, and "-" sends the
    // text to standard output. If the program cannot run, the text is empty and the match fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}")).match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    const QString linha = m.captured().remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    EXPECT_TRUE(ValidaLinhaDigitavel(linha)) << linha.toStdString();
    // Rebuilds the 44-digit bar code from the 47-digit typed line: bank and currency (4), overall
    // check digit, factor and value (15), then the free field in parts of 5, 10 and 10. The digits
    // at indexes 9, 20 and 31 are left out, being check digits of the typed line's three fields
    // that the bars do not carry.
    EXPECT_EQ(linha.left(4) + linha.mid(32, 15) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10), codigo);
    for (const char* t : {"001-9", "00012345", "16001-1", "100,00", "01/04/2026", "Autenticação Mecânica - Ficha de Compensação"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}
