// The trip-monitoring screen's route-planner actions against the Ravex stand-in: "Envia Pedidos" with its
// registration chain, the bodies sent and the ids stored; "Processa Retorno" with its loading lists, order
// links, inconsistencies, period pointer and one unit of work per route; "Cancelar Rotas".

#include <gtest/gtest.h>

#include <QDir>
#include <QTimeZone>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_SelecaoRoteirizacao.h"
#include "platform/hostdb/Binds.h"
#include "platform/services/RavexServer.h"

namespace {

// One message of the screen's memo with the colour it was written in. The colour is part of the
// expectation, since it tells a plain step, a success, a highlighted notice and a failure apart.
struct Linha {
    QString texto;
    ui::TColor cor;
    // Equality covers both text and colour, so a std::find for a red line does not accept the same
    // text in black.
    bool operator==(const Linha&) const = default;
};

// Lets a failed comparison print the text and colour value instead of raw bytes; GoogleTest finds
// this operator through the argument's namespace.
std::ostream& operator<<(std::ostream& os, const Linha& l) { return os << '"' << l.texto.toStdString() << "\" " << l.cor; }

// Tail of the red failure lines for a refused reply. The tests build such a line as the step's
// message, " - ", the raw JSON body and this text, so a change to any of these parts shows up.
const QString kVerifique = QStringLiteral(", verifique no console de integração");

// Company 1 on Ravex (API 27950, unit 502). Order 1001 of customer 27950 (a CNPJ in São Paulo, client type
// VAREJO, nothing registered yet) with three items: PICANHA twice (10,5 and 2) and COSTELA (3).
class Roteirizador : public SessaoTeste {
  protected:
    // The base set-up has to run first, because Sql and conexao are used right after it. The clock
    // lambda reads the member agora at each call, and the server is started before its address is
    // written to INTEGRACAO_API.
    void SetUp() override {
        SessaoTeste::SetUp();
        RelogioLocal = [this] { return agora; };
        ravex.Start();
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_RAVEX, ID_EMPRESA_RAVEX, "
            "UTILIZA_MONITORAMENTO_VIAGEM) VALUES (1, 'X', 27950, 502, 1)");
        // The address is known only at run time, so it goes in as a named bind while the other
        // columns are literals.
        hostdb::Binds url{{"URL", ravex.ApiUrl()}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, "
                                        "SENHA) VALUES (27950, 'Ravex', :URL, 'frigo', 'senhaRavex')"),
                         url);
        // Pairs of resource name and path template. The parts that begin with a colon are filled
        // in per request: estados/:sigla/:pais becomes estados/SP/Brasil. The template ending in a
        // question mark is followed by the period parameters, as kRotas shows.
        const char* recursos[][2] = {{"Authenticate", "token"},
                                     {"enviarGrupoReferencia", "gruposreferencia"},
                                     {"obterEstado", "estados/:sigla/:pais"},
                                     {"obterCidade", "estados/:estadoId/cidades/:nome"},
                                     {"enviarPontoReferencia", "pontosreferencia"},
                                     {"enviarProdutos", "produtos"},
                                     {"enviarPedido", "pedidos"},
                                     {"enviarItensPedido", "pedidos/:id_pedido/itens"},
                                     {"obterRotas", "roteirizacoes?"},
                                     {"obterItensRota", "roteirizacoes/:id_rota/itens"},
                                     {"cancelarRota", "roteirizacoes/:roteiro_integracao_ravex/cancelar"},
                                     {"cancelarPedido", "roteirizacoes/:roteiro_integracao_ravex/pedidos/cancelar"}};
        int id = 27950;
        // The twelve resources take the ids 27950 to 27961 in table order. The first arg fills %1,
        // and the two-argument form then fills %2 and %3 in a single pass.
        for (const auto& r : recursos)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                               "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 27950, '%2', '%3')")
                    .arg(id++)
                    .arg(QLatin1String(r[0]), QLatin1String(r[1])));
        Sql("INSERT INTO VELDA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (27950, 'VAREJO')");
        // The telephone is stored with its punctuation, and the delivery point body expects digits
        // only: (11) 3333-4444 goes out as 1133334444.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TELEFONE) VALUES (27950, 'MERCADO BOM PRECO LTDA', "
            "'(11) 3333-4444')");
        // CEP also loses its punctuation on the way out, 01000-000 becoming 01000000, while CGC
        // keeps its own. Latitude and longitude are text with a decimal comma and are expected
        // unchanged.
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, E_MAIL, "
            "CONTATO, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, LATITUDE, LONGITUDE, SEQUENCIAL_TIPO_CLIENTE) VALUES "
            "(27950, 27950, 'MERCADO BOM PRECO LTDA', '12.345.678/0002-76', '123456789', 'compras@bompreco.com.br', "
            "'MARIA', 'RUA A', '10', 'CENTRO', '01000-000', 'São Paulo', 'SP', '-23,5', '-46,6', 27950)");
        Pedido(1001);
        // Net and gross weight differ here on purpose of the product body, which must show 1,25
        // and 1,5 in the right fields. The order body does not use them: its weight is expected to
        // be the sum of the item quantities.
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA_INDEA, "
            "PESO_BRUTO, PESO_LIQUIDO) VALUES (27950, 27950, 'PICANHA', 'KG', 1.5, 1.25)");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA_INDEA, "
            "PESO_BRUTO, PESO_LIQUIDO) VALUES (27951, 27951, 'COSTELA', 'CX', 20, 18)");
        // The first and third items share product 27950, with the other product between them. A
        // sender that compared only neighbouring items would post that product twice.
        Item(27951, 1001, 27950, "10.5", "45.9");
        Item(27952, 1001, 27951, "3", "20");
        Item(27953, 1001, 27950, "2", "50");
        conexao->commit();
    }
    // The screen goes first, while the server and the database session it works with still exist.
    // RelogioLocal must be cleared because its lambda captures this fixture, which is destroyed
    // after the test.
    void TearDown() override {
        tela.reset();
        ravex.Stop();
        RelogioLocal = nullptr;
        SessaoTeste::TearDown();
    }
    // Inserts an order whose number serves as both key and visible number. Each arg call replaces
    // the lowest marker left, so cliente fills %2 and empresa %3 although %3 stands first in the
    // text. Nothing is committed here; the caller does that.
    void Pedido(int numero, int cliente = 27950, int empresa = 1) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "DATA_ENTREGA, DATA_EMISSAO, VALOR, OBSERVACAO) VALUES (%1, '%1', %3, %2, "
                           "TO_DATE('05/03/2024 14:30:00', 'DD/MM/YYYY HH24:MI:SS'), "
                           "TO_DATE('01/03/2024 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), 1234.5, 'ENTREGAR CEDO')")
                .arg(numero)
                .arg(cliente)
                .arg(empresa));
    }
    // Quantity and unit price are spliced in as SQL number literals, so they need a decimal point:
    // "10.5", not "10,5". As with Pedido, the caller commits.
    void Item(int item, int pedido, int produto, const char* quantidade, const char* valor) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "QUANTIDADE, VALOR_UNITARIO) VALUES (%1, %2, %3, %4, %5)")
                .arg(item)
                .arg(pedido)
                .arg(produto)
                .arg(QLatin1String(quantidade), QLatin1String(valor)));
    }
    // Puts the orders under key 1 of CLAUSULA_IN, where the send action looks for its selection.
    // Rows are added to those already there, so a test that selects twice has to delete the old
    // ones first. The commit also covers changes the test made just before.
    void Seleciona(std::initializer_list<int> pedidos) {
        for (int p : pedidos) Sql(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)").arg(p));
        conexao->commit();
    }
    // Opens the screen for company 1 by calling FormShow directly, without displaying it. Company
    // and loading list are set before that call. The client type description is set after it and
    // ends up as the name in the gruposreferencia body.
    TF_IntegracaoMonitoramentoViagens& Abre() {
        tela = std::make_unique<TF_IntegracaoMonitoramentoViagens>(nullptr);
        tela->vCodigoEmpresa = 1;
        tela->vSequencialRomaneio = 0.0;
        tela->FormShow(*tela);
        tela->DESCRICAO_TIPO_CLIENTE = QStringLiteral("VAREJO");
        return *tela;
    }
    void EnviaPedidos() {
        Abre();
        tela->btnEnviaPedidos->Click();
    }
    // Reads the memo two lines at a time: the text is on the even index and the line after it is
    // skipped. Six memo lines give the entries 0, 2 and 4. The bound i + 1 drops a last line that
    // has no partner.
    std::vector<Linha> Linhas() const {
        std::vector<Linha> r;
        const QStringList textos = tela->memoRetorno->Lines().List();
        for (int i = 0; i + 1 < textos.size(); i += 2) r.push_back({textos[i], tela->memoRetorno->LineAttributes(i).Color});
        return r;
    }
    // The texts alone, for tests where the order of the messages matters and the colours do not.
    QStringList Textos() const {
        QStringList r;
        for (const auto& l : Linhas()) r << l.texto;
        return r;
    }
    // Method and target of the requests received, in the server's order, without the login. An
    // empty result therefore means that no business call was made, not that the server was left
    // alone. Targets appear percent-encoded, as in S%C3%A3o%20Paulo.
    QStringList Chamadas() const {
        QStringList r;
        for (const auto& e : ravex.Received())
            if (e.target != "/ravex/token") r << QString::fromStdString(e.method + " " + e.target);
        return r;
    }
    // Returns the body of the request number vez, counted from zero, among those with this target;
    // the method is not compared. The counter drops only on a match, because && tests the target
    // first. With vez 1 the first match lowers it to 0 and the second is returned.
    std::string Corpo(const std::string& alvo, int vez = 0) const {
        for (const auto& e : ravex.Received())
            if (e.target == alvo && vez-- == 0) return e.body;
        // A readable marker instead of an empty string, so a failed comparison tells a request
        // that was not made from one with an empty body.
        return "(not sent)";
    }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // Counts log rows by their exact identifier. The identifiers end in " INCLUSÃO", which is why
    // the tests append it to the message they look for.
    int Logs(const QString& identificador) {
        return Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = '%1'").arg(identificador));
    }
    // Client type, customer, place, products, order and items registered, the record at 'E'.
    void RegistraTudo() {
        // The updates have no WHERE clause, so they reach the rows that exist at this moment. What
        // a test inserts afterwards stays unregistered, which is how some tests leave just one
        // step to be done.
        Sql("UPDATE VELDA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = '11'");
        Sql("UPDATE VELDA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = '12', ID_UF_RAVEX = '35', ID_CIDADE_RAVEX = '3550308'");
        Sql("UPDATE VELDA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = '13'");
        Sql("UPDATE VELDA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = '14'");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = '15'");
        // This row marks order 1001 as already integrated. Sending it again must leave the table
        // with one row, not add a second.
        Sql("INSERT INTO VELDA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO, "
            "SITUACAO_INTEGRACAO, NOME_ARQUIVO) VALUES (1, 1001, 'F', 'E', 'API')");
        conexao->commit();
    }
    // Queues the two lookups of a customer in São Paulo. The id returned for the state becomes
    // part of the city's path, so both replies are built from the same argument. The city is
    // queued in plain text, although the recorded target is percent-encoded.
    void EstadoECidade(const std::string& estado = "35") {
        ravex.Enfileira("GET", "/ravex/estados/SP/Brasil", 200, R"({"success":"true","id":")" + estado + R"("})");
        ravex.Enfileira("GET", "/ravex/estados/" + estado + "/cidades/São Paulo", 200, R"({"success":"true","id":"3550308"})");
    }

    // Fixed local time, fifteen minutes and 45 seconds after the database clock set in
    // RoteirizadorRetorno. The difference lets the tests tell which clock a stored value came
    // from.
    QDateTime agora{QDate(2024, 3, 20), QTime(8, 15, 45), QTimeZone(-3 * 3600)};
    // User and password match the INTEGRACAO_API row written in SetUp. Being declared before tela,
    // the server also outlives the screen if members are destroyed without TearDown having cleared
    // it.
    services::RavexServer ravex{"frigo", "senhaRavex"};
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> tela;
    // The highlight colour after a round trip through QColor, so that comparisons use the colour
    // value this conversion yields and not the constant itself.
    const ui::TColor destaque = ui::FromQColor(ui::ToQColor(ui::clHighlight));
};

// ---------------------------------------------------------------- sending orders

TEST_F(Roteirizador, AnEmptySelectionShowsNoOrderLineAndSendsNothing) {
    // No row is put in CLAUSULA_IN, so the loop over orders has nothing to do. The authentication
    // line still appears.
    EnviaPedidos();
    EXPECT_EQ(Textos(), QStringList{"Executando Autenticação"});
    EXPECT_EQ(Chamadas(), QStringList{});
}

TEST_F(Roteirizador, AFullyRegisteredOrderIsReportedWithoutARequest) {
    RegistraTudo();
    // Every id the chain would ask for is already stored, so each step is skipped and the success
    // line is reached without a call.
    Seleciona({1001});
    EnviaPedidos();
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{"Executando Autenticação", ui::clBlack},
                                            {"Integrando Pedido 1001...", ui::clBlack},
                                            {"Cidade e Estado já parametrizados...", ui::clBlack},
                                            {"Pedido 1001 integrado com sucesso...", ui::clGreen},
                                            {"....................................", ui::clBlack}}));
    EXPECT_EQ(Chamadas(), QStringList{});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO_INTEGRACAO"), 1);
}

TEST_F(Roteirizador, ANewOrderRegistersEachStepInOrderWithItsBodyAndStoresTheIds) {
    // Both lookups must be queued before the click, as the action runs to its end inside Click.
    // The POSTs need no queued reply, because the server answers them with ids of its own.
    EstadoECidade();
    Seleciona({1001});
    EnviaPedidos();
    // The stand-in gives POSTs the ids 27201, 27202, ... in order; a product on two items goes once.
    EXPECT_EQ(Chamadas(), (QStringList{"POST /ravex/gruposreferencia", "GET /ravex/estados/SP/Brasil",
                                       "GET /ravex/estados/35/cidades/S%C3%A3o%20Paulo", "POST /ravex/pontosreferencia",
                                       "POST /ravex/produtos", "POST /ravex/produtos", "POST /ravex/pedidos",
                                       "POST /ravex/pedidos/27205/itens", "POST /ravex/pedidos/27205/itens",
                                       "POST /ravex/pedidos/27205/itens"}));
    // The name is the description Abre gave the screen.
    EXPECT_EQ(Corpo("/ravex/gruposreferencia"), R"({"nome":"VAREJO"})");
    // Traces the ids along the chain: grupoReferenciaId is the id from the first POST, 27201, and
    // cidadeId the one from the city lookup. Street and number are joined as "RUA A, 10", a
    // 14-digit CGC gives person type J, and the empty complement is sent as an empty string.
    EXPECT_EQ(Corpo("/ravex/pontosreferencia"),
              R"({"codigo":"27950","tipoPessoa":"J","cnPjCpf":"12.345.678/0002-76","numeroIdentificacao":"123456789",)"
              R"("nome":"MERCADO BOM PRECO LTDA","telefone":"1133334444","email":"compras@bompreco.com.br","contato":"MARIA",)"
              R"("endereco":"RUA A, 10","complemento":"","bairro":"CENTRO","cep":"01000000","latitude":"-23,5",)"
              R"("longitude":"-46,6","grupoReferenciaId":"27201","cidadeId":"3550308"})");
    // The database numbers 1.25 and 1.5 are sent as text with a decimal comma.
    EXPECT_EQ(Corpo("/ravex/produtos", 0), R"({"codigo":"27950","descricao":"PICANHA","unidade":"KG","pesoLiquido":"1,25","pesoBruto":"1,5"})");
    EXPECT_EQ(Corpo("/ravex/produtos", 1), R"({"codigo":"27951","descricao":"COSTELA","unidade":"CX","pesoLiquido":"18","pesoBruto":"20"})");
    // The order's weight is the sum over its products: 10,5 + 2 + 3.
    EXPECT_EQ(Corpo("/ravex/pedidos"),
              R"({"numero":"1001","estimativaEntrega":"2024-03-05T14:30:00.000Z","dataPedido":"2024-03-01T09:00:00.000Z",)"
              R"("pesoBruto":"15.50","pesoLiquido":"15.50","valorPedido":"1234.5","observacoes":"ENTREGAR CEDO",)"
              R"("unidadeId":"502","pontoReferenciaId":"27202"})");
    // Quantity uses a decimal comma and unit price a decimal point, and both formats are pinned.
    // The third item refers to 27203 again, the id the first item's product received, which shows
    // that the stored id is reused.
    EXPECT_EQ(Corpo("/ravex/pedidos/27205/itens", 0), R"({"quantidade":"10,5","valorUnitario":"45.9","produtoId":"27203"})");
    EXPECT_EQ(Corpo("/ravex/pedidos/27205/itens", 1), R"({"quantidade":"3","valorUnitario":"20","produtoId":"27204"})");
    EXPECT_EQ(Corpo("/ravex/pedidos/27205/itens", 2), R"({"quantidade":"2","valorUnitario":"50","produtoId":"27203"})");

    // By position in the sequence, 27201 is the client type, 27202 the delivery point, 27203 and
    // 27204 the products, 27205 the order and 27206 to 27208 its items. Each id has to land in the
    // row it was issued for.
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM VELDA_FIN.TIPO_CLIENTE"), "27201");
    EXPECT_EQ(Texto("SELECT ID_UF_RAVEX || '/' || ID_CIDADE_RAVEX || '/' || ID_INTEGRACAO_RAVEX FROM VELDA_FIN.CLIENTE"),
              "35/3550308/27202");
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM VELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 27950"), "27203");
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM VELDA_VEN.PEDIDO"), "27205");
    for (const auto& [item, id] : {std::pair{27951, "27206"}, {27952, "27207"}, {27953, "27208"}})
        EXPECT_EQ(Texto(QStringLiteral("SELECT ID_INTEGRACAO_RAVEX FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                            .arg(item)),
                  id);
    // The columns are joined into one value: order 1001, order status F, integration status E,
    // file name API, and a plus sign because NVL2 found a key. A missing key would give a minus
    // sign.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || SITUACAO_PEDIDO || SITUACAO_INTEGRACAO || NOME_ARQUIVO || "
                    "NVL2(ID_PEDIDO_INTEGRACAO, '+', '-') FROM VELDA_VEN.PEDIDO_INTEGRACAO"),
              "1001FEAPI+");
    EXPECT_EQ(Textos(), (QStringList{"Executando Autenticação", "Integrando Pedido 1001...", "Enviando Tipo de Cliente...",
                                     "Tipo de Cliente enviado com sucesso...", "Buscando Estado...",
                                     "Estado encontrado com sucesso...", "Buscando Cidade...", "Cidade encontrado com sucesso...",
                                     "Enviando Ponto de Referencia...", "Ponto de Referência enviado com sucesso...",
                                     "Enviando Produto: 27950", "Produto: 27950 enviado com sucesso!",
                                     "Enviando Produto: 27951", "Produto: 27951 enviado com sucesso!", "Enviando Pedido",
                                     "Enviando Item: 27951", "Itens do Pedido: 27951 enviado com sucesso...",
                                     "Enviando Item: 27952", "Itens do Pedido: 27952 enviado com sucesso...",
                                     "Enviando Item: 27953", "Itens do Pedido: 27953 enviado com sucesso...",
                                     "Pedido 1001 integrado com sucesso...", "...................................."}));
    // Log rows keyed as each step says.
    EXPECT_EQ(Texto("SELECT CHAVE FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = "
                    "'Confirmação de Envio do Grupo de Referência Concluído INCLUSÃO'"),
              "27201");
    // The state lookup is logged under the order number, whereas the client type and order
    // confirmations are logged under the id Ravex returned.
    EXPECT_EQ(Texto("SELECT CHAVE FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'ObterEstado INCLUSÃO'"), "1001");
    EXPECT_EQ(Texto("SELECT CHAVE FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = "
                    "'Confirmação de Envio do Pedido Concluído INCLUSÃO'"),
              "27205");
}

TEST_F(Roteirizador, TheDeliveryPlaceTakesThePlaceIdsAndAPersonWithoutDeliveryDateGoesAsSuch) {
    // A CGC of eleven digits makes the customer a natural person, so tipoPessoa must change from J
    // to F.
    Sql("UPDATE VELDA_FIN.CLIENTE SET CGC = '123.456.789-09'");
    // The delivery place lies in another state than the customer. The queued replies exist only
    // for MS and Dourados, so a lookup based on the customer's own city would show up. BAIRRO is
    // NULL to test how a blank field is sent.
    Sql("INSERT INTO VELDA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, BAIRRO, CEP, CIDADE, UF) "
        "VALUES (27950, 27950, 'RUA DO PORTO', NULL, '79800-000', 'Dourados', 'MS')");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 27950, DATA_ENTREGA = NULL");
    conexao->commit();
    ravex.Enfileira("GET", "/ravex/estados/MS/Brasil", 200, R"({"success":"true","id":"50"})");
    ravex.Enfileira("GET", "/ravex/estados/50/cidades/Dourados", 200, R"({"success":"true","id":"5003702"})");
    Seleciona({1001});
    EnviaPedidos();
    // The ids found go to the row that supplied the address. The customer's own columns must stay
    // NULL, which the next query turns into one dash for each of them.
    EXPECT_EQ(Texto("SELECT ID_UF_RAVEX || '/' || ID_CIDADE_RAVEX FROM VELDA_FIN.LOCAL_ENTREGA"), "50/5003702");
    EXPECT_EQ(Texto("SELECT NVL(ID_UF_RAVEX, '-') || NVL(ID_CIDADE_RAVEX, '-') FROM VELDA_FIN.CLIENTE"), "--");
    const std::string ponto = Corpo("/ravex/pontosreferencia");
    // Fragments are enough here, as the full body is pinned by the previous test. The address and
    // city id come from the delivery place, but the latitude is still the customer's. A NULL
    // district is sent as a single space.
    for (const char* parte : {R"("tipoPessoa":"F")", R"("endereco":"RUA DO PORTO")", R"("bairro":" ")", R"("cep":"79800000")",
                              R"("latitude":"-23,5")", R"("cidadeId":"5003702")"})
        EXPECT_NE(ponto.find(parte), std::string::npos) << parte << " in " << ponto;
    // Without a delivery date the field is kept and carries a JSON null without quotes.
    EXPECT_NE(Corpo("/ravex/pedidos").find(R"("estimativaEntrega":null)"), std::string::npos) << Corpo("/ravex/pedidos");
}

TEST_F(Roteirizador, ACustomerWithoutCityIdNorRavexIdEndsTheActionBeforeItIsSent) {
    // The refusal comes with HTTP status 200. The outcome is read from the success field in the
    // body, so the status alone says nothing.
    const std::string nada = R"({"success":"false","message":"Registro não encontrado"})";
    ravex.Enfileira("GET", "/ravex/estados/SP/Brasil", 200, nada);
    ravex.Enfileira("GET", "/ravex/estados//cidades/São Paulo", 200, nada);
    Seleciona({1001});
    EnviaPedidos();
    const auto linhas = Linhas();
    // The two failed lookups are notices in the highlight colour and do not stop the action by
    // themselves. The red line that follows them, about the city id, is what ends it.
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), Linha{"Estado não encontrada", destaque}), linhas.end());
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), Linha{"Cidade não encontrada", destaque}), linhas.end());
    EXPECT_NE(std::find(linhas.begin(), linhas.end(),
                        Linha{"cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na "
                              "plataforma Ravex e envie novamente.",
                              ui::clRed}),
              linhas.end());
    // A state not found counts as done: the city is asked for without a state id.
    EXPECT_EQ(Chamadas(), (QStringList{"POST /ravex/gruposreferencia", "GET /ravex/estados/SP/Brasil",
                                       "GET /ravex/estados//cidades/S%C3%A3o%20Paulo"}));
    // COUNT on a column skips NULLs, so zero means no customer received an id.
    EXPECT_EQ(Conta("SELECT COUNT(ID_INTEGRACAO_RAVEX) FROM VELDA_FIN.CLIENTE"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO_INTEGRACAO"), 0);
}

TEST_F(Roteirizador, AFailingStepEndsTheRunWithItsLineAndKeepsWhatWasStored) {
    // One round per refused step. clienteRegistrado is the number of customers that hold a Ravex
    // id afterwards: 0 if the chain broke before the delivery point, 1 if it broke later.
    struct Caso {
        const char* nome;
        std::string metodo, caminho;
        QString linha;
        int clienteRegistrado;
    };
    const std::string recusa = R"({"success":"false","message":"recusado"})";
    const QString r = QString::fromStdString(recusa);
    // The item's path contains 27205, so the second round relies on the order again being the
    // fifth POST to receive an id. The refusal in the first round must therefore not use up a
    // number.
    for (const Caso& c : {Caso{"client type", "POST", "/ravex/gruposreferencia",
                               "Atenção! Falha no Envio do Grupo de Referência - " + r + kVerifique, 0},
                          Caso{"item", "POST", "/ravex/pedidos/27205/itens",
                               "Atenção! Falha no Envio de Itens do Pedido - " + r + kVerifique, 1}}) {
        SCOPED_TRACE(c.nome);
        // Both rounds share one database, so the selection and the stored ids are cleared. Item
        // ids need no reset, because neither round gets an item accepted. Seleciona commits these
        // changes.
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Sql("UPDATE VELDA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = NULL");
        Sql("UPDATE VELDA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = NULL, ID_UF_RAVEX = NULL, ID_CIDADE_RAVEX = NULL");
        Sql("UPDATE VELDA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = NULL");
        Sql("UPDATE VELDA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = NULL");
        EstadoECidade();
        ravex.Enfileira(c.metodo, c.caminho, 200, recusa);
        Seleciona({1001});
        // The server keeps its list of requests between rounds, so the test compares with the size
        // before the click.
        const auto antes = ravex.Received().size();
        EnviaPedidos();
        const auto linhas = Linhas();
        EXPECT_NE(std::find(linhas.begin(), linhas.end(), Linha{c.linha, ui::clRed}), linhas.end());
        // In the item round the customer's id is still there after the failure: the ids are saved
        // as the chain advances and are not undone by a later refusal.
        EXPECT_EQ(Conta("SELECT COUNT(ID_INTEGRACAO_RAVEX) FROM VELDA_FIN.CLIENTE"), c.clienteRegistrado);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO_INTEGRACAO"), 0);
        EXPECT_FALSE(Textos().contains("Pedido 1001 integrado com sucesso..."));
        if (c.clienteRegistrado == 0) {
            // Nothing after the client type went out.
            EXPECT_EQ(ravex.Received().size(), antes + 2);  // the login and the client type
        }
        // Closes this round's screen before the next one is opened. An assignment in Abre alone
        // would construct the new screen while the old one still existed.
        tela.reset();
    }
}

TEST_F(Roteirizador, TheSecondOrderFailingAtItsProductLeavesTheFirstSentAndTheThirdUntouched) {
    RegistraTudo();
    // These rows are inserted after RegistraTudo and so have no Ravex ids of their own. The
    // customer is registered, which makes the product the first thing order 1002 has to send.
    Pedido(1002);
    Pedido(1003);
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (27952, 27952, 'CUPIM')");
    Item(27954, 1002, 27952, "1", "10");
    Item(27955, 1003, 27950, "1", "10");
    conexao->commit();
    const std::string recusa = R"({"success":"false","message":"produto invalido"})";
    ravex.Enfileira("POST", "/ravex/produtos", 200, recusa);
    Seleciona({1001, 1002, 1003});
    EnviaPedidos();
    EXPECT_EQ(Texto("SELECT SITUACAO_INTEGRACAO FROM VELDA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = 1001"), "E");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO <> 1001"), 0);
    // A single request proves two things: the steps already done for the customer were not
    // repeated, and after the refusal neither order 1002 nor order 1003 was posted.
    EXPECT_EQ(Chamadas(), QStringList{"POST /ravex/produtos"});
    EXPECT_TRUE(Textos().contains("Integrando Pedido 1002..."));
    EXPECT_FALSE(Textos().contains("Integrando Pedido 1003..."));
    // The failure is the last message. There is no closing line for the run.
    EXPECT_EQ(Linhas().back(),
              (Linha{"Atenção! Falha no Envio do Produto - " + QString::fromStdString(recusa) + kVerifique, ui::clRed}));
}

// ---------------------------------------------------------------- routes back

// Vehicle 27950 (ABC-1234) of the register; orders 1001 to 1003 of company 1 and 1004 of company 2.
class RoteirizadorRetorno : public Roteirizador {
  protected:
    // Adds two vehicles, three more orders and a starting pointer. Order 1004 belongs to company
    // 2, so it is an order the import for company 1 must refuse.
    void SetUp() override {
        Roteirizador::SetUp();
        // The database clock stands at 08:00 while agora says 08:15:45. Dates in the loading list
        // are expected from the former and the integration pointer from the latter.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, NUMERO_PLACA, ATIVO_INATIVO) VALUES "
            "(27950, 'ABC1234', 'ABC-1234', 'A')");
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, NUMERO_PLACA, ATIVO_INATIVO) VALUES "
            "(27951, 'XYZ9876', 'XYZ 9876', 'A')");
        Pedido(1002);
        Pedido(1003);
        Pedido(1004, 27950, 2);
        // The pointer is text in day/month/year order. It must be convertible to a date, since the
        // period of the route request is computed from it.
        Sql("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '15/03/2024 10:20:30' WHERE NOME_RECURSO = 'obterRotas'");
        conexao->commit();
    }
    // The period begins at the pointer and ends exactly one day later: 15/03 10:20:30 gives 16/03
    // 10:20:30. The time is written with a Z but without any shift.
    const std::string kRotas = "/ravex/roteirizacoes?pDataInicial=2024-03-15T10:20:30.000Z&pDataFinal=2024-03-16T10:20:30.000Z";
    // One route as JSON. The distance is text in metres, so the default 12345 must be stored as
    // 12.345 km.
    static std::string Rota(const char* id, const char* placa, const char* metros = "12345") {
        return std::string(R"({"id":")") + id + R"(","veiculo":{"id":"88","Placa":")" + placa +
               R"("},"distanciaAjustadaemMetros":")" + metros + R"("})";
    }
    // Queues one reply with the routes joined by commas; an empty vector yields "data":[]. The
    // reply is queued under the path without the query, while the recorded target includes it.
    void Rotas(const std::vector<std::string>& rotas) {
        std::string data;
        for (const auto& r : rotas) data += (data.empty() ? "" : ",") + r;
        ravex.Enfileira("GET", "/ravex/roteirizacoes", 200, R"({"success":"true","data":[)" + data + "]}");
    }
    // Queues the orders of one route. The reply carries an id of its own, the route id with a 5 in
    // front, such as 57001. The loading list must store 7001, so a reader that took this id by
    // mistake would be noticed.
    void Itens(const char* rota, const std::string& itens) {
        ravex.Enfileira("GET", std::string("/ravex/roteirizacoes/") + rota + "/itens", 200,
                        R"({"success":"true","id":"5)" + std::string(rota) + R"(","data":[)" + itens + "]}");
    }
    // The position is inserted without quotes, so "null" produces a real JSON null and "2" a
    // number.
    static std::string Ordem(int pedido, const char* posicao) {
        return R"({"pedido":{"numero":)" + std::to_string(pedido) + R"(,"ordemCarregamento":)" + posicao + "}}";
    }
    // The default freight modality is emptied after FormShow, so the import has to fall back to
    // modality 0. A test that wants another value sets it on the screen and clicks again.
    void ProcessaRetorno() {
        Abre();
        tela->FRETE_PADRAO.clear();
        tela->btnProcessaRetorno->Click();
    }
    QString Ponteiro() {
        return Texto("SELECT PONTEIRO_INTEGRACAO FROM VELDA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'obterRotas'");
    }
    // Gives the Ravex id of the list an order is on, not the list's own number. The left join
    // keeps orders without a list in the result, and NVL turns their NULL into a dash.
    QString Romaneio(int pedido) {
        return Texto(QStringLiteral("SELECT NVL(TO_CHAR(R.ID_INTEGRACAO_RAVEX), '-') FROM VELDA_VEN.PEDIDO P LEFT JOIN "
                                    "VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE "
                                    "P.SEQUENCIAL_PEDIDO = %1")
                         .arg(pedido));
    }
};

TEST_F(RoteirizadorRetorno, ARouteBecomesALoadingListWithItsReturnRowAndOrderLinks) {
    Rotas({Rota("7001", "ABC1234")});
    // The first order has no position, to cover the conversion of null to 0.
    Itens("7001", Ordem(1001, "null") + "," + Ordem(1002, "2"));
    ProcessaRetorno();
    EXPECT_EQ(Chamadas(), (QStringList{QString::fromStdString("GET " + kRotas), "GET /ravex/roteirizacoes/7001/itens"}));
    // Checks the loading list's defaults in one value. In Oracle SQL a NULL adds nothing to a
    // concatenation, so a column left unset makes the text shorter and the comparison fail. The
    // thirteen zeros stand for the columns from KM_INICIAL to VALOR_PEDAGIO.
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX || '|' || CODIGO_EMPRESA || '|' || EXPORTACAO || TIPO_TRANSPORTE || EXPEDIDO || "
                    "LIBERADO || VALOR_FRETE || LOCAL_EXPEDICAO || POSSUI_ROMANEIO_TRANSBORDO || '|' || "
                    "CODIGO_MODALIDADE_FRETE || '|' || FRETE || '|' || KM_INICIAL || VALE || SOBRA || EM_EXPEDICAO || "
                    "IMPRESSO_FATURAMENTO || IMPRESSO_ESTOQUE || NAO_POSSUI_BO || NAO_POSSUI_CHEQUE || PAGAR_DESCARGA || "
                    "PAGAR_ENTREGA || DESPESA_ADICIONAL_FRETE || EXPEDICAO_PALM || VALOR_PEDAGIO || '|' || CODIGO_VEICULO || "
                    "'|' || TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') || '|' || TO_CHAR(DATA_SAIDA, 'DD/MM/YYYY HH24:MI') "
                    "FROM VELDA_VEN.ROMANEIO"),
              "7001|1|0PR010L0|0|E|0000000000000|27950|20/03/2024 08:00|20/03/2024 08:00");
    EXPECT_DOUBLE_EQ(Valor("SELECT KM_FINAL FROM VELDA_VEN.ROMANEIO").toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(Valor("SELECT KM_TOTAL_VIAGEM_ROTEIRIZACAO FROM VELDA_VEN.ROMANEIO").toDouble(), 12.345);
    EXPECT_EQ(Texto("SELECT NOME_ARQUIVO || '|' || SITUACAO || '|' || CODIGO_EMPRESA || '|' || "
                    "TO_CHAR(DATA_IMPORTACAO, 'DD/MM/YYYY HH24:MI') FROM VELDA_VEN.RETORNO_ROTEIRIZADOR"),
              "Retorno Integração RAVEX|F|1|20/03/2024 08:00");
    // The join confirms that the list points at the return row made for it, not merely that both
    // exist.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO R JOIN VELDA_VEN.RETORNO_ROTEIRIZADOR T ON "
                    "T.ID_RETORNO_ROTEIRIZADOR = R.ID_RETORNO_ROTEIRIZADOR"),
              1);
    // Position, plate and company of each link. The order whose position came as null is stored
    // with 0, the other keeps its 2.
    for (const auto& [pedido, vinculo] : {std::pair{1001, "0:ABC1234:1"}, {1002, "2:ABC1234:1"}})
        EXPECT_EQ(Texto(QStringLiteral("SELECT ORDEM_CARREGAMENTO || ':' || PLACA || ':' || CODIGO_EMPRESA FROM "
                                       "VELDA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 AND "
                                       "ID_RETORNO_ROTEIRIZADOR = (SELECT ID_RETORNO_ROTEIRIZADOR FROM VELDA_VEN.ROMANEIO)")
                            .arg(pedido)),
                  vinculo);
    EXPECT_EQ(Romaneio(1001), "7001");
    EXPECT_EQ(Romaneio(1002), "7001");
    EXPECT_EQ(Romaneio(1003), "-");
    // Linking also stamps the order with date and user. Only the two orders of the route may carry
    // the stamp.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE DATA_INCLUSAO_ROMANEIO IS NOT NULL AND "
                    "USUARIO_INCLUSAO_ROMANEIO IS NOT NULL"),
              2);
    // The pointer takes the value of the local clock, so it differs from the 08:00 stored in the
    // list.
    EXPECT_EQ(Ponteiro(), "20/03/2024 08:15:45");
    EXPECT_EQ(Logs(QStringLiteral("Roteirização id: 7001 concluída... INCLUSÃO")), 1);
    // One row for each order linked, hence two for this route.
    EXPECT_EQ(Logs(QStringLiteral("Atualização de Ítens Rotas Concluído INCLUSÃO")), 2);
    EXPECT_EQ(Textos(), (QStringList{"Executando Autenticação", "Localizando Rotas", "Rotas Localizadas",
                                     "Iniciando Roteirização", "Localizando Ítens Rotas...",
                                     "Roteirização id: 7001 concluída..."}));
    EXPECT_FALSE(Data_Base().InTransaction());
    // The default modality when the company has one.
    tela->FRETE_PADRAO = QStringLiteral("1");
    // The first run moved the pointer, so it is set back and the second click asks for the same
    // period as before.
    Sql("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '15/03/2024 10:20:30' WHERE NOME_RECURSO = 'obterRotas'");
    Rotas({Rota("7002", "XYZ9876")});
    Itens("7002", Ordem(1003, "1"));
    tela->btnProcessaRetorno->Click();
    EXPECT_EQ(Texto("SELECT CODIGO_MODALIDADE_FRETE || '/' || CODIGO_VEICULO FROM VELDA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = '7002'"),
              "1/27951");
}

TEST_F(RoteirizadorRetorno, AnEmptyAnswerIsHighlightedLoggedAndAdvancesThePointer) {
    Rotas({});
    ProcessaRetorno();
    // No route is a regular outcome: the notice is highlighted rather than red, and the run counts
    // as complete.
    EXPECT_EQ(Linhas().back(), (Linha{"Nenhuma Roteirização Disponível...", destaque}));
    // The usual completion text is logged with an empty route id, which leaves two spaces in a
    // row.
    EXPECT_EQ(Logs(QStringLiteral("Roteirização id:  concluída... INCLUSÃO")), 1);
    EXPECT_EQ(Ponteiro(), "20/03/2024 08:15:45");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.RETORNO_ROTEIRIZADOR"), 0);
}

TEST_F(RoteirizadorRetorno, AStoppedServiceIsAFailureThatWritesNothing) {
    // A first, empty run obtains the token. Without it the second click would already fail at the
    // login and the route request itself would not be tested.
    Rotas({});
    ProcessaRetorno();  // the login's token stays valid for the second run
    Sql("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '15/03/2024 10:20:30' WHERE NOME_RECURSO = 'obterRotas'");
    conexao->commit();
    ravex.Stop();
    // Clears the first run's messages, so that the failure line found below can only come from the
    // second run.
    tela->memoRetorno->Lines().Clear();
    tela->btnProcessaRetorno->Click();
    EXPECT_TRUE(Textos().contains("Atenção! Falha na Atualização de Rotas"));
    // A failed run must leave the pointer where it was, so that the next one asks for the same
    // period again.
    EXPECT_EQ(Ponteiro(), "15/03/2024 10:20:30");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.RETORNO_ROTEIRIZADOR"), 0);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Atualização de Rotas Pendente INCLUSÃO'"),
              "ERRO DESCONHECIDO");
    EXPECT_FALSE(Data_Base().InTransaction());
}

TEST_F(RoteirizadorRetorno, AnUnknownPlateIsRecordedAsAnInconsistencyAndStopsTheRun) {
    Rotas({Rota("7001", "QQQ0000")});
    ProcessaRetorno();
    // The inconsistency outlives the undone route. It has no order, hence the 0, and it keeps a
    // loading list number even though the list itself is gone, as the count further down shows.
    EXPECT_EQ(Texto("SELECT DESCRICAO_INCONSISTENCIA || '|' || SEQUENCIAL_PEDIDO || '|' || PLACA || '|' || CODIGO_EMPRESA || "
                    "'|' || NVL2(SEQUENCIAL_ROMANEIO, '+', '-') FROM VELDA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS"),
              "Veículo não cadastrado.|0|QQQ0000|1|+");
    const auto linhas = Linhas();
    ASSERT_GE(linhas.size(), 2u);
    EXPECT_EQ(linhas[linhas.size() - 3], (Linha{"Atenção! Veículo não cadastrado, verifique no console de integração", ui::clRed}));
    EXPECT_EQ(linhas[linhas.size() - 2], (Linha{"Atenção! Falha na Atualização de Rotas", ui::clRed}));
    EXPECT_EQ(Ponteiro(), "15/03/2024 10:20:30");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO"), 0);
    EXPECT_EQ(Logs(QStringLiteral("Atualização de Rotas Pendente INCLUSÃO")), 1);
    EXPECT_FALSE(Data_Base().InTransaction());
}

TEST_F(RoteirizadorRetorno, AnEmptyPointerFailsOnConversionBeforeAnyRequest) {
    Sql("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = NULL WHERE NOME_RECURSO = 'obterRotas'");
    conexao->commit();
    ProcessaRetorno();
    EXPECT_EQ(Chamadas(), QStringList{});
    EXPECT_EQ(Textos().mid(0, 2), (QStringList{"Executando Autenticação", "Localizando Rotas"}));
    EXPECT_EQ(Textos().size(), 3);  // the conversion's message
    EXPECT_FALSE(Data_Base().InTransaction());
    // Joins through the resource because the message of the log row is not fixed by the test; what
    // counts is that exactly one was written for obterRotas.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG L JOIN VELDA_MAT.INTEGRACAO_RECURSO R ON "
                    "R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO = 'obterRotas'"),
              1);
}

TEST_F(RoteirizadorRetorno, ACancelledOrderIsSkippedAndTheRunGoesOn) {
    // The cancelled order sits between two good ones, so the test sees whether the loop carries on
    // after skipping it.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 1002");
    conexao->commit();
    Rotas({Rota("7001", "ABC1234"), Rota("7002", "XYZ9876")});
    Itens("7001", Ordem(1001, "1") + "," + Ordem(1002, "2") + "," + Ordem(1003, "3"));
    Itens("7002", "");
    ProcessaRetorno();
    // The list number is drawn during the import and is part of the message, so the test reads it
    // back before composing the text.
    const QString romaneio = Texto("SELECT SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = '7001'");
    const QString texto = "O Pedido 1002 está cancelado e não será vinculado ao Romaneio " + romaneio;
    const auto linhas = Linhas();
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), Linha{texto, ui::clRed}), linhas.end());
    EXPECT_EQ(Logs(texto + " INCLUSÃO"), 1);
    // The orders before and after the cancelled one are linked. A cancelled order is not an error,
    // unlike the refusals in the next test, so the second route is processed too and the pointer
    // advances.
    EXPECT_EQ(Romaneio(1001), "7001");
    EXPECT_EQ(Romaneio(1002), "-");
    EXPECT_EQ(Romaneio(1003), "7001");
    // The second route had no order: neither its list nor its return row stays; the run ends complete.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.RETORNO_ROTEIRIZADOR"), 1);
    EXPECT_EQ(Ponteiro(), "20/03/2024 08:15:45");
}

TEST_F(RoteirizadorRetorno, ARefusedOrderKeepsTheRoutesOtherOrdersAndStopsAfterIt) {
    // primeiro is the order placed at the head of the route, and linha is the red message its
    // refusal must produce.
    struct Caso {
        const char* nome;
        int primeiro;
        const char* linha;
    };
    for (const Caso& c : {Caso{"other company", 1004, "Pedido não é da empresa corrente"},
                          Caso{"already on a list", 1001, "Pedido já está vinculado a um romaneio"}}) {
        SCOPED_TRACE(c.nome);
        // Second round: undoes what the first one linked and prepares an order that is already on
        // a list. The list is inserted before an order refers to it, and links are removed before
        // the lists and return rows they refer to.
        if (c.primeiro == 1001) {
            Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (27950, 1)");
            // CASE has no ELSE, so the orders other than 1001 get NULL and are free to be linked
            // again.
            Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = CASE WHEN SEQUENCIAL_PEDIDO = 1001 THEN 27950 END");
            Sql("DELETE FROM VELDA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO");
            Sql("DELETE FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO <> 27950");
            Sql("DELETE FROM VELDA_VEN.RETORNO_ROTEIRIZADOR");
            conexao->commit();
        }
        Rotas({Rota("7001", "ABC1234"), Rota("7002", "XYZ9876")});
        // The refused order comes first, which proves that the two after it are still handled. No
        // orders are queued for 7002, because the run has to stop before asking for them.
        Itens("7001", Ordem(c.primeiro, "1") + "," + Ordem(1002, "2") + "," + Ordem(1003, "3"));
        // Log rows from the first round are still present, so the test expects one more than
        // before instead of a fixed number.
        const int pendentes = Logs(QStringLiteral("Atualização de Ítens Rotas Pendente INCLUSÃO"));
        ProcessaRetorno();
        const auto linhas = Linhas();
        EXPECT_NE(std::find(linhas.begin(), linhas.end(), Linha{QString::fromUtf8(c.linha), ui::clRed}), linhas.end());
        EXPECT_EQ(Logs(QStringLiteral("Atualização de Ítens Rotas Pendente INCLUSÃO")), pendentes + 1);
        EXPECT_EQ(Romaneio(1002), "7001");
        EXPECT_EQ(Romaneio(1003), "7001");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO R JOIN VELDA_VEN.RETORNO_ROTEIRIZADOR T ON "
                        "T.ID_RETORNO_ROTEIRIZADOR = R.ID_RETORNO_ROTEIRIZADOR WHERE R.ID_INTEGRACAO_RAVEX = '7001'"),
                  1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = '7002'"), 0);
        EXPECT_FALSE(Chamadas().contains("GET /ravex/roteirizacoes/7002/itens"));
        // A refusal makes the run end as failed, so the pointer stays. That is also why the second
        // round needs no reset of it.
        EXPECT_EQ(Ponteiro(), "15/03/2024 10:20:30");
        EXPECT_FALSE(Data_Base().InTransaction());
        tela.reset();
    }
}

TEST_F(RoteirizadorRetorno, ARouteWhoseOrdersAreAllRefusedLeavesNoListAndAFailureUndoesOnlyItsRoute) {
    // Status R is treated like C: the order is skipped with the same message about being
    // cancelled.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'R' WHERE SEQUENCIAL_PEDIDO = 1002");
    conexao->commit();
    // Route 7001 all refused; route 7002 attached; route 7003's orders reply refused.
    Rotas({Rota("7001", "ABC1234"), Rota("7002", "XYZ9876"), Rota("7003", "XYZ9876")});
    Itens("7001", Ordem(1002, "1"));
    Itens("7002", Ordem(1001, "1"));
    const std::string recusa = R"({"success":"false","message":"rota inexistente"})";
    ravex.Enfileira("GET", "/ravex/roteirizacoes/7003/itens", 200, recusa);
    ProcessaRetorno();
    // Each route is kept or undone by itself. 7001 ends without orders and is dropped, 7002 is
    // kept, and the refusal at 7003 takes back only its own list and return row.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO"), 1);
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM VELDA_VEN.ROMANEIO"), "7002");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.RETORNO_ROTEIRIZADOR"), 1);
    EXPECT_EQ(Romaneio(1001), "7002");
    const auto linhas = Linhas();
    // Two red lines belong to the failure: the detailed one with the reply, then the general one
    // for the run.
    EXPECT_NE(std::find(linhas.begin(), linhas.end(),
                        Linha{"Atenção! Falha na Atualização de Ítens Rotas - " + QString::fromStdString(recusa) + kVerifique,
                              ui::clRed}),
              linhas.end());
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), Linha{"Atenção! Falha na Atualização de Rotas", ui::clRed}), linhas.end());
    EXPECT_EQ(Ponteiro(), "15/03/2024 10:20:30");
    // The log rows written before each roll-back are still there.
    // The first route drew loading list 1 from the fresh sequence.
    EXPECT_EQ(Logs(QStringLiteral("O Pedido 1002 está cancelado e não será vinculado ao Romaneio 1 INCLUSÃO")), 1);
    EXPECT_EQ(Logs(QStringLiteral("Atualização de Rotas Pendente INCLUSÃO")), 1);
    EXPECT_FALSE(Data_Base().InTransaction());
}

// ---------------------------------------------------------------- route cancel

TEST_F(RoteirizadorRetorno, CancelarRotasCancelsTheRouteThenItsOrdersAndKeepsTheList) {
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_INTEGRACAO_RAVEX) VALUES (27951, 1, '7001')");
    conexao->commit();
    ravex.Enfileira("PUT", "/ravex/roteirizacoes/7001/cancelar", 200, R"({"success":"true","data":"rota cancelada"})");
    ravex.Enfileira("PUT", "/ravex/roteirizacoes/7001/pedidos/cancelar", 200, R"({"success":"true","data":"pedidos cancelados"})");
    Abre();
    // Set by hand here, since no selection screen is open to choose the route.
    tela->vidRetornoRoteirizador = 7001;
    tela->btnCancelaRota->Click();
    EXPECT_EQ(Chamadas(), (QStringList{"PUT /ravex/roteirizacoes/7001/cancelar", "PUT /ravex/roteirizacoes/7001/pedidos/cancelar"}));
    // The cancel request has no parameters in its body, yet an empty JSON object is sent.
    EXPECT_EQ(Corpo("/ravex/roteirizacoes/7001/cancelar"), "{}");
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{"Executando Autenticação", ui::clBlack},
                                            {"Cancelando Rota...", ui::clBlack},
                                            {"Cancelando Pedidos...", ui::clBlack},
                                            {"Roteirização Cancelada com sucesso...", ui::clGreen}}));
    // The text in the reply's data field becomes the log identifier, and the route id becomes the
    // key.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG WHERE CHAVE = '7001' AND IDENTIFICADOR IN "
                    "('rota cancelada INCLUSÃO', 'pedidos cancelados INCLUSÃO')"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 27951"), 1);

    // A refused orders cancel: its red line and the button's failure row.
    const std::string recusa = R"({"success":"false","message":"pedidos faturados"})";
    // Only the orders step gets a refusal queued. The route step is answered by the server itself
    // and passes, so the run fails at its second request.
    ravex.Enfileira("PUT", "/ravex/roteirizacoes/7001/pedidos/cancelar", 200, recusa);
    tela->btnCancelaRota->Click();
    const auto linhas = Linhas();
    EXPECT_NE(std::find(linhas.begin(), linhas.end(),
                        Linha{"Atenção! Falha no Cancelamento dos Pedidos da Roteirização - " + QString::fromStdString(recusa) +
                                  kVerifique,
                              ui::clRed}),
              linhas.end());
    EXPECT_EQ(Logs(QStringLiteral("Cancelamento da Roteirização Pendente INCLUSÃO")), 1);
    // Still the two rows of the first click, so the failure row of the refused run is not stored
    // under the route's key.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG WHERE CHAVE = '7001'"), 2);
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the routing selection

TEST_F(RoteirizadorRetorno, TheRoutingSelectionSendsTheMarkedOrdersImportsAndCancelsTheRouteChosen) {
    // Runs before the inserts below, so the second client type has no Ravex id. Customer 27951
    // gets its ids directly, which leaves the client type as the step to be sent for order 1002.
    RegistraTudo();
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FRETE_PADRAO = 3");
    Sql("INSERT INTO VELDA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (27951, 'ATACADO')");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CIDADE, UF, SEQUENCIAL_TIPO_CLIENTE, "
        "ID_INTEGRACAO_RAVEX, ID_UF_RAVEX, ID_CIDADE_RAVEX) VALUES (27951, 'ATACADAO CENTRAL', '98765432000110', "
        "'Campinas', 'SP', 27951, '21', '35', '3509502')");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (27952, 'SEM TIPO')");
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_CLIENTE = 27951 WHERE SEQUENCIAL_PEDIDO = 1002");
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_CLIENTE = 27952 WHERE SEQUENCIAL_PEDIDO = 1003");
    conexao->commit();
    Abre();
    // The selection works on the monitoring screen passed to it. As a local object it is destroyed
    // before the fixture releases tela.
    TF_SelecaoRoteirizacao selecao(nullptr, tela.get());
    selecao.Show();
    // Company 1's orders with a client type: 1003's customer has none, 1004 is another company's.
    ASSERT_EQ(selecao.Q_Pedidos.RecordCount(), 2);
    // Marking applies to the current row, so the cursor must be on the right order first. ASSERT
    // stops the test here, as marking another row would make the later checks meaningless.
    ASSERT_TRUE(selecao.Q_Pedidos.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 1002));
    selecao.gridPedidos->SelectedRows.SetCurrentRowSelected(true);
    EXPECT_TRUE(selecao.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_SelecaoRoteirizacao_Pedidos.png")));
    ui::testing::ExpectCleanLayout(selecao);
    selecao.btnEnviaPedidos->Click();
    // The marked order is written under the key that Seleciona uses in the other tests. The second
    // count shows that no other order came along.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 1002"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN"), 1);
    // The client type goes with its own description.
    EXPECT_EQ(Corpo("/ravex/gruposreferencia"), R"({"nome":"ATACADO"})");
    EXPECT_TRUE(Textos().contains("Pedido 1002 integrado com sucesso..."));
    EXPECT_FALSE(Textos().contains("Integrando Pedido 1001..."));

    // The import gives its lists the company's default modality; the route chosen is the one cancelled.
    Rotas({Rota("7001", "ABC1234")});
    Itens("7001", Ordem(1001, "1"));
    selecao.btnProcessaRetorno->Click();
    EXPECT_EQ(Texto("SELECT CODIGO_MODALIDADE_FRETE FROM VELDA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = '7001'"), "3");
    // After the import the selection has refreshed both lists: the new route is shown and order
    // 1001 is no longer offered.
    ASSERT_EQ(selecao.Q_Rotas.RecordCount(), 1);
    EXPECT_EQ(selecao.Q_Pedidos.RecordCount(), 1);  // 1001 is on a list now
    selecao.btnCancelaRota->Click();
    // Earlier requests are still recorded, so only the last two are compared. The route id was not
    // set by the test and must come from the route current in the list.
    EXPECT_EQ(Chamadas().mid(Chamadas().size() - 2),
              (QStringList{"PUT /ravex/roteirizacoes/7001/cancelar", "PUT /ravex/roteirizacoes/7001/pedidos/cancelar"}));
    EXPECT_TRUE(selecao.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_SelecaoRoteirizacao_Rotas.png")));
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the demo

class RoteirizadorDemo : public ui::testing::UiTest {
  protected:
    // Sets up its own in-memory connection and data module, without SessaoTeste. The test inserts
    // no orders, vehicles or company, so it relies on the rows that openMemory(true) provides. The
    // module must exist before Data_Base() receives the connection.
    RoteirizadorDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // The body runs before the members are destroyed, so the module is gone before this fixture
    // releases its connection. The global is cleared so that it does not point at a deleted
    // object.
    ~RoteirizadorDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(RoteirizadorDemo, TheDemoOrdersAreSentRoutedAsOneLoadingListAndTheRouteCancelled) {
    services::RavexServer servidor;  // the demo's user and password
    servidor.Start();
    hostdb::Binds url{{"URL", servidor.ApiUrl()}};
    // Redirects the existing API row to the local server. The name is compared in upper case, so
    // its spelling in the data does not matter.
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE UPPER(NOME) = 'RAVEX'"), url);
    conexao->commit();
    {
        // The block ends the life of both screens before the server is stopped. The selection is
        // destroyed first, being declared after the screen it uses.
        TF_IntegracaoMonitoramentoViagens tela(nullptr);
        tela.vCodigoEmpresa = 25603;
        tela.vSequencialRomaneio = 0.0;
        tela.FormShow(tela);
        TF_SelecaoRoteirizacao selecao(nullptr, &tela);
        selecao.Show();
        // Marks add up while the cursor moves, so both orders are selected when the button is
        // clicked.
        for (int pedido : {27950, 27951}) {
            ASSERT_TRUE(selecao.Q_Pedidos.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido));
            selecao.gridPedidos->SelectedRows.SetCurrentRowSelected(true);
        }
        EXPECT_TRUE(selecao.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_SelecaoRoteirizacaoDemoPedidos.png")));
        selecao.btnEnviaPedidos->Click();
        EXPECT_EQ(conexao->selectValue("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO_INTEGRACAO WHERE SITUACAO_INTEGRACAO = 'E' AND "
                                       "SEQUENCIAL_PEDIDO IN (27950, 27951)")
                      .toInt(),
                  2);
        // The branch's state and city ids went to the delivery place.
        EXPECT_FALSE(conexao->selectValue("SELECT ID_CIDADE_RAVEX FROM VELDA_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = "
                                          "27950")
                         .isNull());
        // No reply is queued in this test. The server has to offer a route made from the orders it
        // has just received.
        selecao.btnProcessaRetorno->Click();
        // Counts the orders on lists with this vehicle and modality. That both share one list
        // follows from the single route required below.
        EXPECT_EQ(conexao->selectValue("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R ON "
                                       "R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE R.CODIGO_VEICULO = 27950 AND "
                                       "R.CODIGO_MODALIDADE_FRETE = '1' AND P.SEQUENCIAL_PEDIDO IN (27950, 27951)")
                      .toInt(),
                  2);
        ASSERT_EQ(selecao.Q_Rotas.RecordCount(), 1);
        selecao.btnCancelaRota->Click();
        const QStringList linhas = tela.memoRetorno->Lines().List();
        // Read from the raw memo: the message is the last but one line, since a further line
        // follows each message, the pairing that Linhas relies on.
        EXPECT_EQ(linhas.at(linhas.size() - 2), "Roteirização Cancelada com sucesso...");
        EXPECT_TRUE(selecao.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_SelecaoRoteirizacaoDemoRotas.png")));
        EXPECT_TRUE(tela.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_IntegracaoMonitoramentoViagensRoteirizador.png")));
    }
    servidor.Stop();
}

}  // namespace
