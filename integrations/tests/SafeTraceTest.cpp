// The SafeTrace sender against its client library's stand-in and the service's: the parameters that
// stop it, the XML stored and sent for a loading list's order, a slaughtering and a boning plant, the
// raw-material entries of a direct boning, the service's failure answer with its notice, a missing
// library and a database link the installation does not know; and the demo's list at both services.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/U_DataModule_Library.h"
#include "core/tests/SessaoTeste.h"
#include "integrations/monitoring/U_IntegracaoMonitoramento.h"
#include "integrations/traceability/U_SafeTrace.h"
#include "platform/hostdb/Binds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/RavexSoapServer.h"
#include "platform/services/SafeTraceServer.h"

namespace {

using services::SafeTraceServer;

// Company 1 (S.I.F. 1234) sends to the stand-in; loading list 55 holds order 321 of customer 27521
// (11.222.333/0001-81, taking part), invoiced as note 9001, with one box: lot 27583, box number
// 0001234567890123, 1234.5 kg of product 200 (bar code 7891234567895), produced 02/03/2026 06:30 from
// cattle slaughtered 01/03/2026, on pallet 77.
class SafeTrace : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        servidor.Start();
        // A fatal failure here makes gtest skip the test body, so no test runs without a folder
        // for the library. TearDown still runs.
        ASSERT_TRUE(pasta.isValid());
        // Each test gets its own copy of the library, so the missing-library test can delete it
        // without touching the built one that the demo test loads from bin.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/DLLSafeTrace.so"),
                    pasta.path() + QStringLiteral("/DLLSafeTrace.so"));
        // The function returns a reference to a folder setting that outlives the fixture, which is
        // why TearDown clears it. Otherwise it would still name this test's temporary folder after
        // that folder is gone.
        PastaBibliotecaSafeTrace() = pasta.path();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, SIF) VALUES "
            "(1, 'FRIGORIFICO MODELO LTDA', '99888777000100', '1234')");
        Parametros(servidor.Url(), "safe", "segredo", "rastreio@frigo.com.br");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ATIVO_SAFE_TRACE) VALUES "
            "(27521, 'MERCADO CENTRAL LTDA', '11.222.333/0001-81', 1)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (55, 1)");
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO) "
            "VALUES (321, 1, 27521, 55)");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_ROMANEIO, "
            "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (27555, 1, 9001, 'I', 55, 321, 27521)");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA) VALUES "
            "(27561, 200, 'CONTRA FILE BOVINO RESFRIADO', '7891234567895')");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
            "(27581, 321, 27561)");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES "
            "(27582, 27581, 1234.5)");
        // The box number has 16 digits, the production date carries a time and the lot has its own
        // slaughter date. Caixa expects these as a number cut to 15 characters, a full timestamp
        // and the inter date.
        Sql("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, DATA_PRODUCAO, "
            "DATA_ABATE, CODIGO_SIF, ID_PALLET_EXPEDICAO) VALUES (27583, 27582, '0001234567890123', "
            "TO_DATE('02/03/2026 06:30', 'DD/MM/YYYY HH24:MI'), TO_DATE('01/03/2026', 'DD/MM/YYYY'), '1234', 77)");
        // A slaughtering plant.
        Sql("INSERT INTO VELDA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA) VALUES (27590, 1)");
        conexao->commit();
    }
    void TearDown() override {
        PastaBibliotecaSafeTrace().clear();
        servidor.Stop();
        SessaoTeste::TearDown();
    }
    // Replaces the whole parameter table with one row for company 1 and commits, so a test can
    // call it again after SetUp to change the settings. Columns not listed, such as the notice
    // template, return to their defaults.
    void Parametros(const QString& url, const QString& usuario, const QString& senha, const QString& destinatario,
                    int integra = 1) {
        Sql("DELETE FROM VELDA_VEN.PARAMETROS");
        // The number is filled in first and takes %1, then the four texts take %2 to %5 in one
        // pass. Swapping the two arg calls would shift every value by one column. The texts go
        // between quotes as they are, so they must not contain a single quote.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, "
                           "USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE) VALUES (1, %1, '%2', '%3', '%4', '%5')")
                .arg(integra)
                .arg(url, usuario, senha, destinatario));
        conexao->commit();
    }
    // The send as the managers make it; the text raised, empty when none.
    QString Envia() {
        // The XML handed back through the first argument is dropped, because the tests read what
        // was stored and what the service received. The third argument is the loading list and the
        // last one the company.
        QString xml;
        try {
            EnviaSafeTrace(xml, 1, 55, 1);
        } catch (const rtl::Exception& e) {
            // Only the runtime library's exception becomes text. Any other exception leaves this
            // method and fails the test.
            return e.Message();
        }
        // A null QString compares equal to an empty literal, so tests can check for success with a
        // plain comparison to "".
        return {};
    }
    // Expected XML of the fixture's one box; only the slaughter date and the S.I.F. vary between
    // tests. The rest shows the format rules: the product name is cut to 25 characters (RESFRIADO
    // becomes RESFRI), box number 0001234567890123 to 15, giving 000123456789012, and 1234.5 is
    // written as 1,234.500. The customer's CNPJ loses its punctuation.
    QString Caixa(const QString& inter, const QString& sif) {
        return QStringLiteral(
                   "<caixa><codigoArquivo>2</codigoArquivo><numeroPedido>321</numeroPedido>"
                   "<codigoProduto>7891234567895</codigoProduto><nomeProduto>CONTRA FILE BOVINO RESFRI</nomeProduto>"
                   "<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto><idCaixa>000123456789012</idCaixa>"
                   "<dataDesossa>2026-03-02 06:30:00 UTC</dataDesossa><loteDesossa><inter>%1</inter></loteDesossa>"
                   "<sifFrigorifico>%2</sifFrigorifico><numeroNota>9001</numeroNota><palete>77</palete>"
                   "<cnpjDestino>11222333000181</cnpjDestino></caixa>")
            .arg(inter, sif);
    }
    // Expected XML of order 321. An empty protein type or entry list gives a self-closed element,
    // not a missing one. Each arg call belongs only to the literal just before it, so text already
    // inserted is not searched for placeholders again.
    QString Pedido(const QString& tipoProteina, const QString& entradas, const QString& caixas) {
        return QStringLiteral("<pedido>") +
               (tipoProteina.isEmpty() ? QStringLiteral("<tipoProteina/>")
                                       : QStringLiteral("<tipoProteina>%1</tipoProteina>").arg(tipoProteina)) +
               QStringLiteral("<numeroPedido>321</numeroPedido><emailRetorno>rastreio@frigo.com.br</emailRetorno>"
                              "<sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService>") +
               (entradas.isEmpty() ? QStringLiteral("<entradas/>") : QStringLiteral("<entradas>%1</entradas>").arg(entradas)) +
               QStringLiteral("<caixas>%1</caixas></pedido>").arg(caixas);
    }
    // The argument is pasted into the SELECT list, so it may be an expression as well as a column
    // name, as with the TO_CHAR over DATA_ENVIO.
    QVariant Estado(const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 55").arg(QLatin1String(coluna)));
    }

    // gtest builds a new fixture object for each test, so the calls recorded here belong to the
    // current test alone.
    SafeTraceServer servidor;
    // QTemporaryDir deletes the folder and the library copy in it when the fixture is destroyed,
    // which is after TearDown.
    QTemporaryDir pasta;
};

TEST_F(SafeTrace, MissingSettingsRaiseInOrderAndWriteNothing) {
    struct Caso {
        const char *url, *usuario, *senha, *destinatario, *mensagem;
    } casos[] = {{"", "safe", "segredo", "a@b", "URL do webservice não está parametrizado!"},
                 {"U", "", "segredo", "a@b", "O Usuário do webservice não está parametrizado!"},
                 {"U", "safe", " ", "a@b", "A Senha do webservice não está parametrizado!"},
                 {"U", "safe", "segredo", "",
                  "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"}};
    for (const Caso& c : casos) {
        Parametros(*c.url ? servidor.Url() : QString(), QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha),
                   QString::fromLatin1(c.destinatario));
        // The expected messages contain accented letters, so they are read as UTF-8, while the
        // plain ASCII settings can go through Latin-1.
        EXPECT_EQ(Envia(), QString::fromUtf8(c.mensagem));
    }
    // A company that does not send: nothing at all, whatever is missing.
    Parametros(QString(), QString(), QString(), QString(), 0);
    // All four settings are empty here and still nothing is raised, so the company's flag has to
    // be looked at before the settings are checked.
    EXPECT_EQ(Envia(), "");
    // Nothing was deleted since the first case, so these zero counts cover the four refused sends
    // as well as the switched-off company.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.SAFETRACE").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.SAFETRACE_PEDIDO").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 0);
    EXPECT_TRUE(servidor.Chamadas().empty());
}

TEST_F(SafeTrace, TheOrdersXmlIsStoredAndSentAndTheListMarkedSent) {
    // The server clock is fixed before the send so that DATA_ENVIO can be compared with an exact
    // minute, 09/03/2026 10:00.
    conexao->setServerClock(QDateTime(QDate(2026, 3, 9), QTime(10, 0, 0)));
    EXPECT_EQ(Envia(), "");
    // The box has no production table linked to it, so both the protein type and the raw-material
    // entries are expected empty.
    const QString pedido = Pedido(QString(), QString(), Caixa(QStringLiteral("2026-03-01 UTC"), QStringLiteral("1234")));
    // The XML is stored in two shapes. The list's row wraps its orders in one pedidos element
    // without an XML declaration; the order's own row has the declaration, and that second text is
    // exactly what the service receives.
    EXPECT_EQ(Estado("XML_REMESSA").toString(), QStringLiteral("<pedidos>") + pedido + QStringLiteral("</pedidos>\n"));
    const QString xmlPedido = QStringLiteral("<?xml version=\"1.0\"?>\n") + pedido + QStringLiteral("\n");
    EXPECT_EQ(Valor("SELECT XML_REMESSA FROM VELDA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = '321'").toString(), xmlPedido);
    EXPECT_EQ(Estado("SITUACAO").toString(), "E");
    EXPECT_EQ(Estado("ENVIADO_MANUAL").toInt(), 0);
    EXPECT_EQ(Estado("TO_CHAR(DATA_ENVIO, 'DD/MM/YYYY HH24:MI')").toString(), "09/03/2026 10:00");
    EXPECT_EQ(Estado("USUARIO_ENVIO").toString(), Valor("SELECT USER FROM DUAL").toString());
    // The size is asserted, not just expected, because the next lines index the first call and
    // must not run on an empty list.
    ASSERT_EQ(servidor.Chamadas().size(), 1u);
    EXPECT_EQ(servidor.Chamadas()[0].xml, xmlPedido);
    EXPECT_EQ(servidor.Chamadas()[0].usuario, "safe");
    EXPECT_TRUE(servidor.Chamadas()[0].senhaConfere);

    // A second run rewrites the same rows.
    EXPECT_EQ(Envia(), "");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.SAFETRACE").toInt(), 1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.SAFETRACE_PEDIDO").toInt(), 1);
}

// Without slaughter records the plant bones what others slaughtered: the box's inter and S.I.F. come from
// its lot's production order, or from the reception of a lot received from another plant.
TEST_F(SafeTrace, ABoningPlantTakesInterAndSifFromTheRawMaterial) {
    // Removing the only slaughter record is what turns company 1 into a boning plant for the
    // sender; the rest of the data stays as SetUp left it.
    Sql("DELETE FROM VELDA_PEC.REGISTRO_ABATE");
    Sql("INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, DATA_ABATE, SIF) VALUES "
        "(27591, TO_DATE('25/02/2026', 'DD/MM/YYYY'), '4321')");
    // The lot loses its own slaughter date but keeps S.I.F. 1234. Expecting 4321 and 25/02/2026
    // therefore proves that both values come from the reception record.
    Sql("UPDATE VELDA_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL, ID_ITEM_RECEPCAO_PRODUTO = 27591");
    conexao->commit();
    EXPECT_EQ(Envia(), "");
    ASSERT_EQ(servidor.Chamadas().size(), 1u);
    EXPECT_TRUE(servidor.Chamadas()[0].xml.contains(
        Caixa(QStringLiteral("2026-02-25 UTC"), QStringLiteral("4321"))))
        << servidor.Chamadas()[0].xml.toStdString();
}

// A box of a direct boning: the quarter's slaughter, carcass, purchase and property behind it.
TEST_F(SafeTrace, ADirectBoningGivesTheRawMaterialEntries) {
    // This update has no WHERE and must run while the box's lot is the only one in the table. The
    // quarter's lot 27595, inserted a few lines below, stays without a production table.
    Sql("UPDATE VELDA_PCP.LOTE_ENTRADA SET ID_TABELA_PCP = 27592");
    Sql("INSERT INTO VELDA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (27593, 'DIANTEIRO')");
    Sql("INSERT INTO VELDA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_FAMILIA) VALUES (27592, 27593)");
    Sql("INSERT INTO VELDA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (27594, 27592)");
    Sql("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF) VALUES (27595, '1234')");
    // This weighing joins the production order, the quarter's lot and the slaughter record. Its
    // own id 27596 becomes loteDesossa and its 05:00 time becomes the entry's dataDesossa.
    Sql("INSERT INTO VELDA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, "
        "DATA_MOVIMENTO) VALUES (27596, 27594, 27595, 27590, TO_DATE('02/03/2026 05:00', 'DD/MM/YYYY HH24:MI'))");
    // Side 2 also selects the carcass weight: the entry must show PESO2, 138.500, and not PESO1,
    // 140.250.
    Sql("INSERT INTO VELDA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (27597, 27595, 27590, 2)");
    Sql("UPDATE VELDA_PEC.REGISTRO_ABATE SET ID_LOTE_ABATE = 27598, SEQUENCIA_ABATE = 14, SEXO = 'M', NUMERO_DENTES = 4");
    Sql("INSERT INTO VELDA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (27599, 'MEDIANA')");
    Sql("INSERT INTO VELDA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, ID_QUALIDADE_CARCACA, PESO1, PESO2) "
        "VALUES (27590, 27590, 27599, 140.25, 138.5)");
    // The entry's loteAbate is the sequence 3, not the id 27598. The purchase order stored here
    // leads on to the rural property and to the cattle reception.
    Sql("INSERT INTO VELDA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE, SEQUENCIA, ID_ORDEM_COMPRA_GADO) VALUES "
        "(27598, TO_DATE('01/03/2026 07:15', 'DD/MM/YYYY HH24:MI'), 3, 27589)");
    Sql("INSERT INTO VELDA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, SEQUENCIAL_PROPRIEDADE_RURAL) VALUES (27589, 27588)");
    Sql("INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, ID_PROPRIEDADE_RURAL, DESCRICAO, "
        "NIRF, NUMERO_CAR) VALUES (27588, 27587, 12, 'FAZENDA BOA VISTA', '1234567', 'MS-5002704-ABC')");
    // The owner's document is sent as digits only, 12345678909. The postal code is the link to the
    // city, which supplies the property's state, town and coordinates.
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CEP) VALUES (27587, 'JOSE PECUARISTA', "
        "'123.456.789-09', '79000000')");
    Sql("INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000000', 27586)");
    Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, LATITUDE, LONGITUDE) VALUES (27586, 'CAMPO GRANDE', 'MS', "
        "'-20.46', '-54.62')");
    Sql("UPDATE VELDA_FIS.EMPRESA SET UF = 'MS', CIDADE = 'CAMPO GRANDE'");
    // The reception is found through the same purchase order, 27589, and carries the transport
    // permit, the producer's invoice and the received species.
    Sql("INSERT INTO VELDA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (27585, 27589)");
    Sql("INSERT INTO VELDA_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, NUMERO_GTA) VALUES (27584, 27585, '998877')");
    Sql("INSERT INTO VELDA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, "
        "NUMERO_NOTA_FISCAL_PRODUTOR) VALUES (27583, 27585, '4455')");
    // The protein type is the description of the species group, BOVINO, and not that of the
    // species below it, NELORE.
    Sql("INSERT INTO VELDA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (27582, 'BOVINO')");
    Sql("INSERT INTO VELDA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ID_GRUPO_ESPECIE) VALUES (27581, 'NELORE', 27582)");
    Sql("INSERT INTO VELDA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO) "
        "VALUES (27580, 27585, 27581)");
    conexao->commit();
    EXPECT_EQ(Envia(), "");
    // The entry's numeroPedido is the production table's id, 27592, unlike the box, where it is
    // the customer's order 321. Stored hours are written unchanged with UTC after them, so 07:15
    // stays 07:15:00.
    const QString entrada = QStringLiteral(
        "<entrada><codigoArquivo>1</codigoArquivo><numeroPedido>27592</numeroPedido>"
        "<dataAbate>2026-03-01 07:15:00 UTC</dataAbate><loteAbate>3</loteAbate><sequencialAbateLote>14</sequencialAbateLote>"
        "<sexo>M</sexo><idBanda>2</idBanda><qtdeDentes>4</qtdeDentes><acabamento>MEDIANA</acabamento>"
        "<pesoCarcacaQuente>138.500</pesoCarcacaQuente><dataDesossa>2026-03-02 05:00:00 UTC</dataDesossa>"
        "<loteDesossa>27596</loteDesossa><nomeQuarto>DIANTEIRO</nomeQuarto><sifFrigorifico>1234</sifFrigorifico>"
        "<razaosocialFrigorifico>FRIGORIFICO MODELO LTDA</razaosocialFrigorifico><cnpjFrigorifico>99888777000100</cnpjFrigorifico>"
        "<ufFrigorifico>MS</ufFrigorifico><municipioFrigorifico>CAMPO GRANDE</municipioFrigorifico>"
        "<nomePropriedade>FAZENDA BOA VISTA</nomePropriedade><razaoSocialPropriedade>JOSE PECUARISTA</razaoSocialPropriedade>"
        "<cnpjPropriedade>12345678909</cnpjPropriedade><ufPropriedade>MS</ufPropriedade><nirfPropriedade>1234567</nirfPropriedade>"
        "<municipioPropriedade>CAMPO GRANDE</municipioPropriedade><latitudePropriedade>-20.46</latitudePropriedade>"
        "<longitudePropriedade>-54.62</longitudePropriedade><CAR>MS-5002704-ABC</CAR><codPropriedade>12</codPropriedade>"
        "<nfPropriedade>4455</nfPropriedade><GTA>998877</GTA><sifDesossa>1234</sifDesossa></entrada>");
    ASSERT_EQ(servidor.Chamadas().size(), 1u);
    // The whole text is compared, so this also fixes the order of the elements and the place of
    // the entries before the boxes.
    EXPECT_EQ(servidor.Chamadas()[0].xml,
              QStringLiteral("<?xml version=\"1.0\"?>\n") +
                  Pedido(QStringLiteral("BOVINO"), entrada, Caixa(QStringLiteral("2026-03-01 UTC"), QStringLiteral("1234"))) +
                  QStringLiteral("\n"));
}

TEST_F(SafeTrace, AFailureAnswerLeavesTheListPendingWithANotice) {
    servidor.Responde(QStringLiteral("falha"));
    // The raised text is a fixed prefix, the service's answer and the order it was given for.
    EXPECT_EQ(Envia(), "Falha no envio do XML. Erro: falha Pedido: 321");
    // The list's row exists even though the send failed: it is left in state P with no send date,
    // and the notice below uses its id as key.
    EXPECT_EQ(Estado("SITUACAO").toString(), "P");
    EXPECT_TRUE(Estado("DATA_ENVIO").isNull());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 1);
    // Joining the columns with bars lets one comparison check six of them, and a failure prints
    // them all together.
    EXPECT_EQ(Valor("SELECT TIPO || '|' || ENVIADO || '|' || TABELA || '|' || DESTINATARIO || '|' || ASSUNTO || '|' || "
                    "CODIGO_EMPRESA FROM VELDA.NOTIFICACAO")
                  .toString(),
              "E|0|VELDA_VEN.SAFETRACE|rastreio@frigo.com.br|Falha envio/estrutura Integração Safe Trace|1");
    EXPECT_EQ(Valor("SELECT CHAVE FROM VELDA.NOTIFICACAO").toString(), Estado("ID_SAFETRACE").toString());
    EXPECT_EQ(Valor("SELECT MENSAGEM FROM VELDA.NOTIFICACAO").toString(),
              "Falha ao enviar o XML de Integração Safe Trace para o romanenio 55.falha");
    // The failure reaches the caller as an exception, so the sender must not also open a message
    // box.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// The notice is the company's template, or the default text, followed at once by the service's answer.
TEST_F(SafeTrace, TheNoticeIsTheTemplateFollowedByTheAnswer) {
    struct Caso {
        const char* nome;
        const char* modelo;  // the company's template text; null for none
        const char* assunto;
        const char* mensagem;
        const char* assuntoGravado;
    } casos[] = {
        {"default", nullptr, nullptr,
         "Falha ao enviar o XML de Integração Safe Trace para o romanenio 55.Erro: Falha de estrutura",
         "Falha envio/estrutura Integração Safe Trace"},
        {"template", "Romaneio <sequencial_romaneio> recusado: ", "Rastreio recusado",
         "Romaneio 55 recusado: Erro: Falha de estrutura", "Rastreio recusado"},
    };
    // The default case has to come first: the template case sets ID_AUTO_TEXTO_SAFE_TRACE in the
    // parameters, and the deletes at the top of the loop do not reset it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The notice of the previous case is removed so that the count of one and the single-row
        // reads below concern this send only.
        Sql("DELETE FROM VELDA.NOTIFICACAO");
        Sql("DELETE FROM VELDA.AUTO_TEXTO");
        Sql("DELETE FROM VELDA.PROCESSO_NOTIFICACAO");
        if (c.modelo) {
            Sql("INSERT INTO VELDA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES "
                "(27570, 'expedicao@frigo.com.br')");
            // The tag sequencial_romaneio inside the template must come out as the list number:
            // "Romaneio 55 recusado: ", with the answer added straight after it.
            Sql(QStringLiteral("INSERT INTO VELDA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                               "VALUES (27571, 27570, '%1', '%2')")
                    .arg(QString::fromUtf8(c.assunto), QString::fromUtf8(c.modelo)));
            Sql("UPDATE VELDA_VEN.PARAMETROS SET ID_AUTO_TEXTO_SAFE_TRACE = 27571");
        }
        conexao->commit();
        servidor.Responde(QStringLiteral("Erro: Falha de estrutura"));
        // "Erro: " appears twice because the prefix ends with it and this answer also begins with
        // it.
        EXPECT_EQ(Envia(), "Falha no envio do XML. Erro: Erro: Falha de estrutura Pedido: 321");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 1);
        EXPECT_EQ(Valor("SELECT MENSAGEM FROM VELDA.NOTIFICACAO").toString(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Valor("SELECT ASSUNTO FROM VELDA.NOTIFICACAO").toString(), QString::fromUtf8(c.assuntoGravado));
        // The sender's address comes from the notification process that the template belongs to.
        // Without a template the column stays null, which NVL shows as a dash.
        EXPECT_EQ(Valor("SELECT NVL(REMETENTE, '-') FROM VELDA.NOTIFICACAO").toString(),
                  c.modelo ? "expedicao@frigo.com.br" : "-");
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(SafeTrace, AMissingLibraryOrAnUnknownLinkFailTheSend) {
    QFile::remove(pasta.path() + QStringLiteral("/DLLSafeTrace.so"));
    // Unlike a refusal by the service, this message does not end with the order number.
    EXPECT_EQ(Envia(), "Falha no envio do XML. Erro: DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.");
    EXPECT_EQ(Estado("SITUACAO").toString(), "P");
    EXPECT_TRUE(servidor.Chamadas().empty());

    // The link of the plant the order's lots came from goes into the statement: only a plain name.
    Sql("UPDATE VELDA_PCP.LOTE_ENTRADA SET ID_TABELA_PCP = 27592");
    Sql("INSERT INTO VELDA.UNIDADE (ID_UNIDADE, CODIGO_EMPRESA, DBLINK) VALUES (27594, 2, 'X; DROP')");
    // This row says that order 321 came from company 2, whose unit holds the link name above, so
    // the sender has to use that link while gathering the raw-material data.
    Sql("INSERT INTO VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, "
        "CODIGO_EMPRESA_ORIGEM) VALUES (27595, 321, 2)");
    conexao->commit();
    // The library is still absent, yet the error is now about generating the data, so the XML is
    // built before the library is needed.
    const QString falha = Envia();
    EXPECT_TRUE(falha.startsWith("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: "))
        << falha.toStdString();
    // Finding the link's name in the message shows that the link itself caused the failure and not
    // some other step of the generation.
    EXPECT_TRUE(falha.contains("X; DROP")) << falha.toStdString();
    // One notice comes from the missing library and one from the link; each failed send adds its
    // own.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 2);
}

// A bar code with letters cannot be the box's product code: the whole list ends pending with a notice.
TEST_F(SafeTrace, AProductCodeWithLettersFailsTheList) {
    Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_BARRA = '789ABC'");
    // The list starts out already marked sent, with a known id. The failed run must turn this same
    // row back to P, and the notice key 27599 shows that the row was kept and not replaced.
    Sql("INSERT INTO VELDA_VEN.SAFETRACE (SEQUENCIAL_ROMANEIO, ID_SAFETRACE, SITUACAO) VALUES (55, 27599, 'E')");
    conexao->commit();
    const QString falha = Envia();
    EXPECT_TRUE(falha.startsWith("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: "))
        << falha.toStdString();
    EXPECT_EQ(Estado("SITUACAO").toString(), "P");
    EXPECT_EQ(Valor("SELECT CHAVE FROM VELDA.NOTIFICACAO").toString(), "27599");
    EXPECT_TRUE(servidor.Chamadas().empty());
}

// A customer whose own flag is off while its head office's is on: the order is built and stored, but
// nothing is sent for it, and the empty answer marks the list sent.
TEST_F(SafeTrace, AGroupActiveCustomerIsStoredButNotSent) {
    // The head office is found by its CNPJ: CGC_MATRIZ here equals the CGC of customer 27522,
    // inserted next with its flag on.
    Sql("UPDATE VELDA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 0, CGC_MATRIZ = '11.222.333/0001-00' WHERE CODIGO_CLIENTE = 27521");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ATIVO_SAFE_TRACE) VALUES "
        "(27522, 'MERCADO CENTRAL MATRIZ', '11.222.333/0001-00', 1)");
    conexao->commit();
    EXPECT_EQ(Envia(), "");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = '321'").toInt(), 1);
    EXPECT_TRUE(servidor.Chamadas().empty());
    // The list counts as sent and gets a send date although the service received no call, since no
    // order in it failed.
    EXPECT_EQ(Estado("SITUACAO").toString(), "E");
    EXPECT_FALSE(Estado("DATA_ENVIO").isNull());
}

}  // namespace

// ---------------------------------------------------------------- the demo installation

namespace {

// Runs on an in-memory database opened with the demo's data instead of the fixture's inserts, so
// the expected values below depend on that data.
class RastreioDemo : public ui::testing::UiTest {
  protected:
    RastreioDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~RastreioDemo() override {
        // The destructor body runs before the members are destroyed, so the connection is still
        // alive while the module is deleted. Clearing the global pointer keeps later tests from
        // reaching the deleted module.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

// The demo's list 27500 goes to both services as corvana-rastreio sets them up.
TEST_F(RastreioDemo, TheDemoListGoesToBothServices) {
    services::RavexSoapServer ravex;
    ravex.Start();
    ravex.Responde({services::RavexSoapServer::Tipo::Aceita, 27500, QStringLiteral("Viagem importada com sucesso"), {}});
    services::SafeTraceServer safeTrace;
    safeTrace.Start();
    // The built library is used in place, since this test does not remove it.
    PastaBibliotecaSafeTrace() = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    hostdb::Binds soap{{"URL", ravex.Url()}};
    conexao->execute(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET WEB_SERVICE_URL = :URL WHERE CODIGO_EMPRESA = 27500"), soap);
    hostdb::Binds rastreio{{"URL", safeTrace.Url()}};
    conexao->execute(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET URL_SAFE_TRACE = :URL WHERE CODIGO_EMPRESA = 27500"),
                     rastreio);
    conexao->commit();

    QString envio, retorno, mensagem;
    int protocolo = 0;
    EnviaViagemRavex(envio, retorno, protocolo, mensagem, 1, 27500, 27500);
    EXPECT_EQ(mensagem, "27500 - Viagem importada com sucesso");
    EXPECT_EQ(conexao->selectValue("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 27500")
                  .toString(),
              "A");
    EXPECT_TRUE(envio.contains("<Referencia>CASA DE CARNES RASTREADA LTDA</Referencia>")) << envio.toStdString();
    // This service gets the weight without padding, 295.5, while the traceability XML below writes
    // three decimals and a thousands comma.
    EXPECT_TRUE(envio.contains("<PesoTotalBruto>295.5</PesoTotalBruto>")) << envio.toStdString();

    QString xml;
    EnviaSafeTrace(xml, 1, 27500, 27500);
    ASSERT_EQ(safeTrace.Chamadas().size(), 1u);
    const QString enviado = safeTrace.Chamadas()[0].xml;
    // A filled protein type and a carcass weight show that the demo list includes a direct boning,
    // so the raw-material entries are covered here too.
    EXPECT_TRUE(enviado.contains("<tipoProteina>BOVINO</tipoProteina>")) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains("<pesoCarcacaQuente>140.250</pesoCarcacaQuente>")) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains("<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto>")) << enviado.toStdString();
    EXPECT_EQ(conexao->selectValue("SELECT SITUACAO FROM VELDA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 27500").toString(),
              "E");
    // The folder setting is shared by the whole test program, so it is emptied here as TearDown
    // does in the other fixture.
    PastaBibliotecaSafeTrace().clear();
    safeTrace.Stop();
    ravex.Stop();
}

}  // namespace
