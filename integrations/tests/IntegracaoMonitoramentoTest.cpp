// The Ravex SOAP trip sender against its stand-in: the trip built from a loading list and its copies,
// the monitoring state written for an accepted, refused or failed send, the cancellation, and the
// switches and parameters that stop it.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "core/tests/SessaoTeste.h"
#include "integrations/monitoring/U_IntegracaoMonitoramento.h"
#include "platform/data/Database.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/services/RavexSoapServer.h"

namespace {

using services::RavexSoapServer;

// <name>value</name>, or <name/> when empty.
QString E(const QString& nome, const QString& valor = QString()) {
    // The value goes in unescaped, which is what lets the result of one call be the content of
    // another. A single space is not empty: it gives an element holding a space, and the expected
    // trip depends on that difference.
    return valor.isEmpty() ? QStringLiteral("<%1/>").arg(nome) : QStringLiteral("<%1>%2</%1>").arg(nome, valor);
}

QString Envelope(const QString& corpo) {
    // Copies are compared character by character, so the line break after the declaration and the
    // one at the end belong to the expected text.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>") +
           corpo + QStringLiteral("</soap:Body></soap:Envelope>\n");
}

// Company 1 monitors with Ravex over SOAP. Loading list 27510 (plate ABC1D23, carrier 27506, driver JOAO
// MOTORISTA, weighing of 15000.5 kg, region 27502) holds order 27540 of client 27520 (no delivery place,
// loading order 2, delivery 10/03/2026 08:00, representative 27530) with invoiced note 1001: 1234.56, 300.24 kg
// gross, one line of 10 x 123.456 (290 kg) of product 100 from a lot of 290 kg with 5.5 kg tare.
class IntegracaoMonitoramento : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // This instant is what a recorded send or cancellation must show as its date: 09/03/2026
        // 10:00:00.
        conexao->setServerClock(QDateTime(QDate(2026, 3, 9), QTime(10, 0, 0)));
        servidor.Start();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CEP) VALUES "
            "(1, 'FRIGORIFICO MODELO LTDA', '99888777000166', '79000000')");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
            "(27501, 'CAMPO GRANDE', 'MS', 5002704)");
        // Links the company's postal code to its city, whose IBGE code 5002704 the trip carries as
        // CodigoOrigem.
        Sql("INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000000', 27501)");
        Sql("INSERT INTO VELDA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (27502, 'REGIAO SUL')");
        // Needs the server already started, since the default URL is asked from it.
        Parametros(1, "R");
        // The trip's driver phone comes from this entity, reached through the employee's
        // ID_ENTIDADE.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TELEFONE) VALUES (27504, 'JOAO', '67999990000')");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (27503, 'JOAO MOTORISTA', 27504)");
        // The trip's weight is this weighing, 15000.5, and not the sum of its notes' weights.
        Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, PESO_BRUTO) VALUES (27505, 15000.5)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA, "
            "CODIGO_MOTORISTA, ID_PESAGEM, SEQUENCIAL_REGIAO_VENDA, POSSUI_ROMANEIO_TRANSBORDO, STATUS_MONITORAMENTO) "
            "VALUES (27510, 1, 'ABC1D23', 27506, 27503, 27505, 27502, 0, 'P')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, LATITUDE, "
            "LONGITUDE) VALUES (27520, 'MERCADO CENTRAL LTDA', '11222333000181', 'RUA A', '10', 'CENTRO', 'DOURADOS', "
            "'-22.5', '-54.25')");
        Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, FONE, E_MAIL) VALUES "
            "(27530, 'VENDEDOR UM', '6733334444', 'vend@x.com')");
        // The loading order 2 becomes the Sequencia of both the delivery and its note, and the
        // delivery date becomes their estimates.
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
            "ORDEM_CARREGAMENTO, DATA_ENTREGA, CODIGO_REPRESENTANTE) VALUES (27540, 1, 27520, 27510, 2, "
            "TO_DATE('10/03/2026 08:00', 'DD/MM/YYYY HH24:MI'), 27530)");
        // Amounts are chosen to show rounding: the note keeps 1234.56 and 300.24, while its
        // delivery carries 1234.6 and 300.2.
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, "
            "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, "
            "OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS, DATA_SAIDA) VALUES (27550, 1, 1001, '1', 'I', 27510, 27540, "
            "27520, 300.24, 290, 1234.56, 'OBS1', 'OBS2', TO_DATE('09/03/2026', 'DD/MM/YYYY'))");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILOGRAMA')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES "
            "(27560, 100, 'PICANHA BOVINA', 'KG')");
        Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, VALOR_UNITARIO, PESO) VALUES (27570, 27550, 27560, 10, 123.456, 290)");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE_PESO) VALUES (27580, 27540, 27560, 290)");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) "
            "VALUES (27581, 27580, 27582)");
        // The lot's tare is added to the item's weight for the gross figure: 290 + 5.5 = 295.5.
        // Its dates fill FabricadoEm and ValidoAte.
        Sql("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_PRODUCAO, DATA_VALIDADE, PESO, TARA_TOTAL) VALUES "
            "(27582, TO_DATE('01/03/2026', 'DD/MM/YYYY'), TO_DATE('01/04/2026', 'DD/MM/YYYY'), 290, 5.5)");
        // Committed so that a rollback during a send cannot take the fixture's rows with it.
        conexao->commit();
    }
    void TearDown() override {
        servidor.Stop();
        SessaoTeste::TearDown();
    }
    // Replaces the whole parameter row, so one call fully sets the switch, the layout and the
    // access data. A null url means the running server's address, while an empty one is stored as
    // empty; the missing-URL case relies on that difference.
    void Parametros(int utiliza, const char* layout, const QString& url = {}, const QString& usuario = QStringLiteral("frigo"),
                    const QString& senha = QStringLiteral("segredo")) {
        Sql("DELETE FROM VELDA_VEN.PARAMETROS");
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, "
                           "WEB_SERVICE_URL, WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO, TEMPERATURA_MINIMA, "
                           "TEMPERATURA_MAXIMA, TIPO_MONITORAMENTO) VALUES (1, %1, '%2', '%3', '%4', '%5', '12', -18, 4, "
                           "'REFRIGERADO')")
                .arg(utiliza)
                .arg(QString::fromLatin1(layout), url.isNull() ? servidor.Url() : url, usuario, senha));
        conexao->commit();
    }
    struct Envio {
        QString xmlEnvio, xmlRetorno, mensagem;
        // Neither 99 nor the "x" texts are ever expected, so a result the send failed to set shows
        // up in the assertions.
        int protocolo = 99;
    };
    // Sends loading list 27510 of company 1 and gathers the four output arguments. With grava at 0
    // the list's row is not updated.
    Envio Envia(int grava = 1) {
        Envio e{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
        EnviaViagemRavex(e.xmlEnvio, e.xmlRetorno, e.protocolo, e.mensagem, grava, 27510, 1);
        return e;
    }
    // Joins status, protocol, date and user; NULL adds nothing to the text, so a pending list with
    // nothing recorded reads P||| and an accepted one has all four parts filled.
    QString Estado() {
        return Valor("SELECT STATUS_MONITORAMENTO || '|' || PROTOCOLO_ENVIO_MONI || '|' || "
                     "TO_CHAR(DATA_ENVIO_MONITORAMENTO, 'DD/MM/YYYY HH24:MI:SS') || '|' || USUARIO_ENVIO_MONITORAMENTO "
                     "FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 27510")
            .toString();
    }
    // Asks the database for the session user instead of fixing a name, so the expected state holds
    // under another login.
    QString Usuario() { return Valor("SELECT USER FROM DUAL").toString(); }

    // The trip of the fixture as the copies show it; the deliveries' and notes' estimates are 10/03 08:00.
    QString Viagem() {
        // The text is built from the inside out: item, note, delivery, trip. Dates have a space
        // between day and time in the copies, unlike the form the service receives.
        const QString data = QStringLiteral("2026-03-10 08:00:00");
        // The unit price keeps its three decimals, and the unit appears by its description,
        // QUILOGRAMA, not by its code KG.
        const QString item =
            E("Sequencia", "1") + E("Codigo", "100") + E("Descricao", "PICANHA BOVINA") + E("Unidade", "QUILOGRAMA") +
            E("Quantidade", "10") + E("ValorUnitario", "123.456") + E("PesoUnitario", "290") + E("PesoTotalBruto", "295.5") +
            E("PesoTotalLiquido", "290") + E("PesoLiquidoUnitario", "0") + E("CubagemUnitaria", "0") + E("Lote", " ") +
            E("ValidoAte", "2026-04-01 00:00:00") + E("FabricadoEm", "2026-03-01 00:00:00") + E("DiasValidade", "22");
        // The two observation fields are joined by a space. People without data give a single
        // space in their name and code fields but empty elements for their ids.
        const QString nota =
            E("Sequencia", "2") + E("Numero", "1001") + E("Serie", "1") + E("TipoOperacao", "E") +
            E("Referencia", "MERCADO CENTRAL LTDA") + E("EstimativaInicio", data) + E("EstimativaFim", data) +
            E("Peso", "300.24") + E("PesoLiquido", "290") + E("Cubagem", "0") + E("Valor", "1234.56") +
            E("Observacoes", "OBS1 OBS2") + E("CodigoVendedor", "27530") + E("CodigoPromotor", " ") +
            E("CodigoSupervisor", " ") + E("CodigoGerente", " ") + E("IdVendedor") + E("NomeVendedor", "VENDEDOR UM") +
            E("FoneVendedor", "6733334444") + E("EmailVendedor", "vend@x.com") + E("NomeSupervisor", " ") +
            E("FoneSupervisor", " ") + E("EmailSupervisor", " ") + E("IdPromotor") + E("NomePromotor", " ") +
            E("FonePromotor", " ") + E("EmailPromotor", " ") + E("IdGerente") + E("NomeGerente", " ") +
            E("FoneGerente", " ") + E("EmailGerente", " ") + E("Itens", E("Item", item)) + E("DivisaoEmpresarial", "1") +
            E("NumeroOrdem") + E("QtdCaixas", "0") + E("OrdemEspecial", "False") + E("NumeroPedido", "0");
        // The delivery is identified by the client's CGC, and the address joins street and number.
        const QString entrega =
            E("Sequencia", "2") + E("Codigo", "11222333000181") + E("Referencia", "MERCADO CENTRAL LTDA") +
            E("Latitude", "-22.5") + E("Longitude", "-54.25") + E("EstimativaInicio", data) + E("EstimativaFim", data) +
            E("Peso", "300.2") + E("Cubagem", "0") + E("Valor", "1234.6") + E("Endereco", "RUA A 10") +
            E("Bairro", "CENTRO") + E("Cidade", "DOURADOS") + E("TipoCliente") + E("NotasFiscais", E("NotaFiscal", nota)) +
            E("QtdCaixas", "0") + E("TempoEntrega", "0") + E("IniRecebManha") + E("FimRecebManha") + E("IniRecebTarde") +
            E("FimRecebTarde");
        // The destination is the sales region and the carrier goes by its id. The trip's value is
        // rounded to one decimal, like the delivery's.
        return E("Viagem",
                 E("Identificador", "27510") + E("EstimativaInicio", data) + E("EstimativaFim", data) + E("IdCliente", "0") +
                     E("IdEmbarcador", "0") + E("IdUnidade", "0") + E("CNPJUnidade", "99888777000166") +
                     E("IdCooperativa", "0") + E("IdTransportadora", "27506") + E("CodigoOrigem", "5002704") +
                     E("Origem", " ") + E("CodigoDestino", "27502") + E("Destino", "REGIAO SUL") +
                     E("TemperaturaMinima", "-18") + E("TemperaturaMaxima", "4") + E("Produto", " ") +
                     E("Observacoes", " ") + E("Motorista", "JOAO MOTORISTA") + E("Placa", "ABC1D23") +
                     E("FoneMotorista", "67999990000") + E("Tipo", "REFRIGERADO") + E("Peso", "15000.5") +
                     E("Valor", "1234.6") + E("Cubagem", "0") + E("ViagemPrioritaria", "0") +
                     E("Entregas", E("Entrega", entrega)) + E("NumeroOrdemCarregamento") + E("QtdCaixas", "0") +
                     E("PossuiOrdemEspecial", "False") + E("InicioCarregamento") + E("FimCarregamento") +
                     E("InicioPreFrio"));
    }
    // The reply has two nested elements of the same name: for ImportarViagem, an outer
    // ImportarViagemResponse with the namespace and an inner one with id, message and identifier.
    QString Retorno(const char* operacao, int id, const QString& mensagem, const QString& identificador) {
        const QString nome = QString::fromLatin1(operacao) + QStringLiteral("Response");
        return Envelope(QStringLiteral("<%1 xmlns=\"%2\">").arg(nome, servidor.Url()) +
                        E(nome, E("Id", QString::number(id)) + E("Mensagem", mensagem) + E("Identificador", identificador)) +
                        QStringLiteral("</%1>").arg(nome));
    }

    RavexSoapServer servidor;
};

// Follows one accepted send through everything it leaves: the output arguments, the state of the
// list, both stored copies and the call the service received.
TEST_F(IntegracaoMonitoramento, AnAcceptedTripIsRecordedWithBothCopies) {
    servidor.Responde({RavexSoapServer::Tipo::Aceita, 4321, QStringLiteral("Viagem importada"), {}});
    const Envio e = Envia();
    EXPECT_EQ(e.protocolo, 4321);
    EXPECT_EQ(e.mensagem, "4321 - Viagem importada");
    // Senha is empty in the copy although the service did get the password, so the stored XML does
    // not carry it.
    const QString pedido = Envelope(QStringLiteral("<ImportarViagem xmlns=\"%1\">").arg(servidor.Url()) +
                                    E("Login", "frigo") + E("Senha") + Viagem() + QStringLiteral("</ImportarViagem>"));
    EXPECT_EQ(e.xmlEnvio, pedido);
    EXPECT_EQ(e.xmlRetorno, Retorno("ImportarViagem", 4321, "Viagem importada", "27510"));
    EXPECT_EQ(Estado(), "A|4321|09/03/2026 10:00:00|" + Usuario());
    EXPECT_EQ(Valor("SELECT XML_ENVIO_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 27510").toString(),
              pedido);
    EXPECT_EQ(Valor("SELECT XML_RETORNO_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 27510").toString(),
              e.xmlRetorno);

    // The service got the login with the password, the trip as the copy shows it.
    ASSERT_EQ(servidor.Chamadas().size(), 1u);
    const auto chamada = servidor.Chamadas()[0];
    EXPECT_EQ(chamada.operacao, "ImportarViagem");
    EXPECT_EQ(chamada.login, "frigo");
    EXPECT_TRUE(chamada.senhaConfere);
    EXPECT_EQ(chamada.Campo("Viagem/Valor"), "1234.6");
    EXPECT_EQ(chamada.Campo("Viagem/Entregas/Entrega/NotasFiscais/NotaFiscal/Itens/Item/Codigo"), "100");
    // The service receives the same moment as the copy, but with a T between date and time and a Z
    // at the end.
    EXPECT_EQ(chamada.Campo("Viagem/EstimativaInicio"), "2026-03-10T08:00:00Z");
}

// The number texts carry a point whatever the workstation's separators, and the session's format settings
// are as they were after the call.
TEST_F(IntegracaoMonitoramento, NumbersCarryAPointWhateverTheSeparators) {
    // Puts the global format settings back when the test ends, even if it leaves early.
    rtl::FormatSettingsRestorer restaura;
    for (QChar separador : {QChar(u','), QChar(u'.')}) {
        rtl::FormatSettings().DecimalSeparator = separador;
        // The thousand separator takes the other character, as on a real workstation, because the
        // two must differ for numbers to be readable.
        rtl::FormatSettings().ThousandSeparator = separador == u',' ? u'.' : u',';
        const Envio e = Envia(0);
        EXPECT_TRUE(e.xmlEnvio.contains(E("Valor", "1234.6") + E("Cubagem", "0"))) << e.xmlEnvio.toStdString();
        EXPECT_TRUE(e.xmlEnvio.contains(E("ValorUnitario", "123.456")));
        // The send may change the settings while it formats numbers, but it has to hand back the
        // separator it found.
        EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, separador);
    }
    // Without the record flag the loading list is left alone.
    EXPECT_EQ(Estado(), "P|||");
}

// Starts from a list that already holds a protocol, a date and a user, so that clearing them can
// be seen.
TEST_F(IntegracaoMonitoramento, ARefusedTripIsPendingWithoutProtocolDateOrUser) {
    Sql("UPDATE VELDA_VEN.ROMANEIO SET PROTOCOLO_ENVIO_MONI = 11, USUARIO_ENVIO_MONITORAMENTO = 'ANTIGO', "
        "DATA_ENVIO_MONITORAMENTO = SYSDATE WHERE SEQUENCIAL_ROMANEIO = 27510");
    conexao->commit();
    servidor.Responde({RavexSoapServer::Tipo::Recusa, 0, QStringLiteral("Placa sem cadastro"), {}});
    const Envio e = Envia();
    EXPECT_EQ(e.protocolo, 0);
    EXPECT_EQ(e.mensagem, "0 - Placa sem cadastro");
    // A refusal is still a reply: the old protocol, date and user are cleared and, as checked
    // next, the returned XML is stored.
    EXPECT_EQ(Estado(), "P|||");
    EXPECT_EQ(Valor("SELECT XML_RETORNO_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 27510").toString(),
              Retorno("ImportarViagem", 0, "Placa sem cadastro", "27510"));
}

// No reply, a fault or a failed record: the failure's message, protocol -1 and nothing that claims a
// reply written.
TEST_F(IntegracaoMonitoramento, FailuresAreReportedAndWriteNothing) {
    // Protocol 11 is the mark of an earlier send; finding it intact after each failure shows that
    // the list was not touched.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET PROTOCOLO_ENVIO_MONI = 11 WHERE SEQUENCIAL_ROMANEIO = 27510");
    conexao->commit();

    servidor.Responde({RavexSoapServer::Tipo::Falha, 0, QStringLiteral("Servidor indisponível"), {}});
    Envio e = Envia();
    EXPECT_EQ(e.protocolo, -1);
    EXPECT_EQ(e.mensagem, "Falha no envio do XML. Erro: Servidor indisponível");
    // A fault gives no reply to keep, so the initial "x" is replaced by an empty text.
    EXPECT_EQ(e.xmlRetorno, "");
    EXPECT_EQ(Estado(), "P|11||");

    // Nothing listens on this port, so the connection itself fails and the service sends no
    // answer.
    Parametros(1, "R", QStringLiteral("http://127.0.0.1:%1/ravex/ws").arg(services::ClosedLoopbackPort()));
    e = Envia();
    EXPECT_EQ(e.protocolo, -1);
    // Only the start is compared, since the rest is the connection error's own wording, which may
    // vary.
    EXPECT_TRUE(e.mensagem.startsWith("Falha no envio do XML. Erro: ")) << e.mensagem.toStdString();
    EXPECT_FALSE(e.mensagem.contains("segredo"));
    EXPECT_EQ(Estado(), "P|11||");

    // Accepted, but the loading list cannot be written: the caller must not say the trip went.
    Parametros(1, "R");
    servidor.Responde({RavexSoapServer::Tipo::Aceita, 4321, QStringLiteral("Viagem importada"), {}});
    char* erro = nullptr;
    // The trigger makes every update of the list fail while reads still work. It goes in through
    // the SQLite handle, where schema and table form a single quoted name. ABORT undoes the
    // statement but leaves an open transaction open, which is why the transaction is checked
    // further down.
    ASSERT_EQ(sqlite3_exec(conexao->handle(),
                           "CREATE TRIGGER TESTE_RECUSA_MONITORAMENTO BEFORE UPDATE ON \"VELDA_VEN.ROMANEIO\" "
                           "BEGIN SELECT RAISE(ABORT, 'romaneio bloqueado'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    e = Envia();
    // The service did accept with 4321, but the failed record wins and the caller gets -1.
    EXPECT_EQ(e.protocolo, -1);
    EXPECT_TRUE(e.mensagem.startsWith("Falha no envio do XML. Erro: ")) << e.mensagem.toStdString();
    EXPECT_TRUE(e.mensagem.contains("romaneio bloqueado")) << e.mensagem.toStdString();
    EXPECT_EQ(Estado(), "P|11||");
    EXPECT_FALSE(conexao->inTransaction());  // the refused update holds nothing
    // Removes the trigger so that later updates of the table work again.
    sqlite3_exec(conexao->handle(), "DROP TRIGGER TESTE_RECUSA_MONITORAMENTO", nullptr, nullptr, nullptr);
}

// Switched off or another layout: nothing at all; a missing parameter: its message, nothing sent.
TEST_F(IntegracaoMonitoramento, SwitchesAndParametersStopTheSend) {
    struct Caso {
        int utiliza;
        const char* layout;
        // A url of {} is null and takes the server's address, while "" is stored as an empty
        // parameter.
        QString url, usuario, senha;
        QString mensagem;
    } casos[] = {{0, "R", {}, "frigo", "segredo", ""},
                 {1, "T", {}, "frigo", "segredo", ""},
                 {1, "R", "", "frigo", "segredo", "URL do webservice não está parametrizado!"},
                 {1, "R", {}, "", "segredo", "O Usuário do webservice não está parametrizado!"},
                 {1, "R", {}, "frigo", "", "A Senha do webservice não está parametrizado!"}};
    // Each case blocks both operations: the send and the cancellation must give the same message
    // and protocol -1. The first two cases expect an empty message, since being switched off is
    // not an error.
    for (const Caso& c : casos) {
        Parametros(c.utiliza, c.layout, c.url, c.usuario, c.senha);
        const Envio e = Envia();
        EXPECT_EQ(e.protocolo, -1) << c.layout << c.utiliza;
        EXPECT_EQ(e.mensagem, c.mensagem);
        EXPECT_EQ(e.xmlEnvio, "");
        // Filled with values no case expects, so the cancellation has to overwrite them to pass.
        QString mensagem = QStringLiteral("x"), retorno = QStringLiteral("x");
        int protocolo = 99;
        CancelaViagemRavex(4321, QStringLiteral("27510"), QString(), mensagem, 1, protocolo, retorno, 1);
        EXPECT_EQ(protocolo, -1);
        EXPECT_EQ(mensagem, c.mensagem);
    }
    // Checked once after the loop, this covers the sends and the cancellations of all the cases.
    EXPECT_TRUE(servidor.Chamadas().empty());
    EXPECT_EQ(Estado(), "P|||");
}

// A loading list the trip query cannot join (no sales region) goes out as an empty trip dated zero.
TEST_F(IntegracaoMonitoramento, AListWithoutItsRegionIsSentEmpty) {
    // Removing the region leaves the trip query without a row, although the list itself still
    // exists.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE SEQUENCIAL_ROMANEIO = 27510");
    conexao->commit();
    servidor.Responde({RavexSoapServer::Tipo::Recusa, 0, QStringLiteral("Viagem sem entregas"), {}});
    const Envio e = Envia();
    // Day zero of the Delphi date type, which is how a date that was never filled prints.
    const QString zero = QStringLiteral("1899-12-30 00:00:00");
    // Fields left unset differ by type: ids and temperatures give 0, while texts, and the weight,
    // value and volume, give empty elements. None of them holds the single space seen in a trip
    // that was read from the database.
    const QString vazia =
        E("Viagem", E("Identificador") + E("EstimativaInicio", zero) + E("EstimativaFim", zero) + E("IdCliente", "0") +
                        E("IdEmbarcador", "0") + E("IdUnidade", "0") + E("CNPJUnidade") + E("IdCooperativa", "0") +
                        E("IdTransportadora", "0") + E("CodigoOrigem") + E("Origem") + E("CodigoDestino") +
                        E("Destino") + E("TemperaturaMinima", "0") + E("TemperaturaMaxima", "0") + E("Produto") +
                        E("Observacoes") + E("Motorista") + E("Placa") + E("FoneMotorista") + E("Tipo") + E("Peso") +
                        E("Valor") + E("Cubagem") + E("ViagemPrioritaria", "0") + E("Entregas") +
                        E("NumeroOrdemCarregamento") + E("QtdCaixas", "0") + E("PossuiOrdemEspecial", "False") +
                        E("InicioCarregamento") + E("FimCarregamento") + E("InicioPreFrio"));
    EXPECT_TRUE(e.xmlEnvio.contains(vazia)) << e.xmlEnvio.toStdString();
    EXPECT_EQ(e.mensagem, "0 - Viagem sem entregas");
    EXPECT_EQ(Estado(), "P|||");
}

// A list with transshipment lists sends their notes, not its own; a note whose order has no
// representative is left out while its delivery still goes.
TEST_F(IntegracaoMonitoramento, TransshipmentListsAndNotesWithoutRepresentative) {
    // The flag makes the send look for the lists under this one instead of its own notes, so note
    // 1001 must disappear from the XML.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET POSSUI_ROMANEIO_TRANSBORDO = 1 WHERE SEQUENCIAL_ROMANEIO = 27510");
    // SEQUENCIAL_ROMANEIO_MESTRE ties list 27511 to the main list, the one whose trip is sent.
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE, TRANSBORDO_CARGA) "
        "VALUES (27511, 1, 27510, 1)");
    // This order has neither representative nor delivery date: the first drops its note from the
    // delivery, the second makes the estimates fall back to the note's DATA_SAIDA, 11/03 07:30.
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
        "ORDEM_CARREGAMENTO) VALUES (27541, 1, 27520, 27511, 5)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, "
        "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, PESO_BRUTO, VALOR_TOTAL, DATA_SAIDA) VALUES "
        "(27551, 1, 1002, '1', 'I', 27511, 27541, 27520, 100, 99.99, TO_DATE('11/03/2026 07:30', 'DD/MM/YYYY HH24:MI'))");
    conexao->commit();
    servidor.Responde({RavexSoapServer::Tipo::Aceita, 5, QStringLiteral("ok"), {}});
    const Envio e = Envia();
    EXPECT_EQ(e.protocolo, 5);
    const QString data = QStringLiteral("2026-03-11 07:30:00");
    // The value 99.99 rounded to one decimal is 100.0, written as 100.
    EXPECT_TRUE(e.xmlEnvio.contains(E("Valor", "100") + E("Cubagem", "0"))) << e.xmlEnvio.toStdString();
    EXPECT_TRUE(e.xmlEnvio.contains(E("Sequencia", "5") + E("Codigo", "11222333000181")));
    EXPECT_TRUE(e.xmlEnvio.contains(E("EstimativaInicio", data) + E("EstimativaFim", data) + E("Peso", "100")));
    // The delivery is there, with sequence 5 from the order's loading place, but its list of notes
    // is an empty element.
    EXPECT_TRUE(e.xmlEnvio.contains(E("NotasFiscais")));
    EXPECT_FALSE(e.xmlEnvio.contains("1001"));
}

// Tries a refused cancellation first and an accepted one after it, on the same list, so the first
// check proves that a refusal leaves the row free for the second.
TEST_F(IntegracaoMonitoramento, CancellingRecordsOnlyWhatTheServiceAccepts) {
    QString mensagem, retorno;
    int protocolo = 0;
    servidor.Responde({RavexSoapServer::Tipo::Recusa, 0, QStringLiteral("Viagem em andamento"), {}});
    // The list is put in the state an accepted trip leaves, so an unwanted change to 'C' would
    // show.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A' WHERE SEQUENCIAL_ROMANEIO = 27510");
    conexao->commit();
    CancelaViagemRavex(4321, QStringLiteral("27510"), QString(), mensagem, 1, protocolo, retorno, 1);
    EXPECT_EQ(protocolo, 0);
    EXPECT_EQ(mensagem, "0 - Viagem em andamento");
    // Kept in a variable because the same three columns are read after the refusal and after the
    // acceptance.
    const QString cancelamento = QStringLiteral(
        "SELECT STATUS_MONITORAMENTO || '|' || TO_CHAR(DATA_CANCELAMENTO_MONI, 'DD/MM/YYYY HH24:MI:SS') || '|' || "
        "USUARIO_CANCELAMENTO_MONI FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 27510");
    EXPECT_EQ(Valor(cancelamento).toString(), "A||");

    servidor.Responde({RavexSoapServer::Tipo::Aceita, 4321, QStringLiteral("Viagem cancelada"), {}});
    CancelaViagemRavex(4321, QStringLiteral("27510"), QStringLiteral("11222333000181"), mensagem, 1, protocolo, retorno, 1);
    EXPECT_EQ(protocolo, 4321);
    EXPECT_EQ(mensagem, "4321 - Viagem cancelada");
    EXPECT_EQ(retorno, Retorno("CancelarViagem", 4321, "Viagem cancelada", "27510"));
    EXPECT_EQ(Valor(cancelamento).toString(), "C|09/03/2026 10:00:00|" + Usuario());
    ASSERT_EQ(servidor.Chamadas().size(), 2u);
    // The server keeps its calls in order, so index 1 is the accepted cancellation, the one that
    // was given a CNPJ.
    const auto chamada = servidor.Chamadas()[1];
    EXPECT_EQ(chamada.operacao, "CancelarViagem");
    EXPECT_TRUE(chamada.senhaConfere);
    EXPECT_EQ(chamada.Campo("IdViagem"), "4321");
    EXPECT_EQ(chamada.Campo("Identificador"), "27510");
    EXPECT_EQ(chamada.Campo("Cnpj"), "11222333000181");
    // The reason code comes from CODIGO_CANCELAMENTO in the parameter row, not from an argument of
    // the call.
    EXPECT_EQ(chamada.Campo("Anomalia"), "12");
}

}  // namespace
