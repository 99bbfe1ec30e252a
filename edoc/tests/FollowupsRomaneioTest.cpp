// Follow-ups of a loading list on the e-Doc manager: the carrier e-mails queued as notifications, trip
// monitoring, SafeTrace, Supplier Pay around the send, the card pre-authorisation check and capture,
// the commitment term and the reclassification webhook.

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "platform/services/RavexSoapServer.h"
#include "platform/services/SafeTraceServer.h"
#include "platform/services/TrafegusServer.h"
#include "platform/services/WebhookServer.h"
#include "core/U_VELDA.h"
#include "edoc/tests/EdocTeste.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/tests/CheckoutTeste.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramento.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "integrations/traceability/U_SafeTrace.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "core/U_Arquivos.h"
#include "printing/documents/U_ImprimeDocumento.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/RichEdit.h"

namespace {

// Drives the steps that follow the handling of a loading list's notes and checks what each leaves
// behind. The fixture seeds a carrier with two lists, NotaRomaneio() adds notes to them, and
// NoRomaneio() opens the screen on the chosen lists, ticks notes, runs one step and copies the log
// lines with their colours into a member. Tests then compare that log, the database and the
// requests received by local test servers. Derived fixtures add the settings of one service each
// and shut its server down before the base is torn down. Rows must be committed before a step
// runs, and each NoRomaneio() call replaces the log of the one before.
struct Linha {
    QString texto;
    ui::TColor cor;
    bool operator==(const Linha&) const = default;
};

// Lets a failed comparison print the text and colour of a line instead of raw bytes. It sits in
// the namespace of Linha because that is where Googletest finds it by argument lookup.
std::ostream& operator<<(std::ostream& os, const Linha& l) {
    return os << '"' << l.texto.toStdString() << "\" " << l.cor;
}

}  // namespace

// Loading lists 77 and 78 of carrier 5 (plate ABC-1234), company 1 with its billing e-mail.
class FollowupsRomaneio : public EdocTeste {
  protected:
    // Seeds what all the tests share: the company's sender address, a carrier with two e-mail
    // addresses and text 30, two loading lists and one client. Notes are left out, since each test
    // needs its own number and states.
    void SetUp() override {
        EdocTeste::SetUp();
        // This address is expected as REMETENTE of the carrier e-mails.
        Sql("UPDATE VELDA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigorifico.com.br'");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (80, 'TRANSPORTES RAPIDOS')");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
            "ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (5, 80, 'TRANSPORTES RAPIDOS', 1, 30)");
        // The placeholders are in mixed case on purpose to the result: <SEQUENCIAL_ROMANEIO> and
        // <placa_veiculo> must both be replaced, giving "Romaneio 77 - placa ABC-1234". The list
        // of notes stands after a CR LF, which the message check relies on.
        Sql("INSERT INTO VELDA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (30, 9, "
            "'Romaneio <SEQUENCIAL_ROMANEIO> - placa <placa_veiculo>', "
            "'<razao_social_transportadora>, segue a carga de <razao_social_empresa>:' || CHR(13) || CHR(10) || "
            "'<lista_dados_notas>')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL) VALUES (1, 80, 'logistica@rapidos.com.br')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL) VALUES (2, 80, 'frota@rapidos.com.br')");
        for (int r : {77, 78})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
                               "PLACA_VEICULO) VALUES (%1, 1, 5, 'ABC-1234')")
                    .arg(r));
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (70, 'SUPERMERCADO BOA COMPRA LTDA')");
        conexao->commit();
    }

    // An NF-e of the loading list with its outgoing note and order (the same id).
    void NotaRomaneio(int id, int romaneio, const QString& situacao, int formaEmissao = 1) {
        // The number is padded to nine digits for the access key, so id 101 goes in as 000000101.
        Nota(id, situacao, Chave("55", "1", QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0'))));
        // The fixed total of 1500 and the date 09/03/2026 are relied on elsewhere: the card cases
        // compare their authorised value with that total, and the carrier e-mail prints the date.
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = %2, VALOR_TOTAL = 1500, "
                           "DATA_EMISSAO = TO_DATE('09/03/2026', 'DD/MM/YYYY') WHERE ID_NOTA_FISCAL = %1")
                .arg(id)
                .arg(formaEmissao));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO) "
                           "VALUES (%1, 1, 70, %2)")
                .arg(id)
                .arg(romaneio));
        // The id serves as note, outgoing note and order number alike. That is why the e-mail
        // shows "Pedido: 101" and "Nota: 101", and why the card tests can find order 5 from note
        // 5.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, PESO_BRUTO, VALOR_TOTAL) VALUES "
                           "(%1, 1, %1, %1, %2, %1, 70, 250, 1500)")
                .arg(id)
                .arg(romaneio));
        // Also commits whatever the test has written before this call, which several tests count
        // on.
        conexao->commit();
    }

    // Runs one step on a screen showing the given lists with the given notes ticked. The log is
    // copied after the step returns, so a step that is expected to throw must be caught inside the
    // passed function, or the member keeps the lines of the previous call.
    void NoRomaneio(const QList<int>& romaneios, const QList<int>& marcadas, const std::function<void(TF_eDoc&)>& acao) {
        MostraRomaneios(tela, romaneios, [&](TF_eDoc& t) {
            Marca(t, marcadas);
            // Drops what opening the screen and ticking have logged, so that the copy holds the
            // output of the step alone.
            t.RichProgresso->Clear();
            // A first line, so that an empty line the step writes first shows.
            t.exibirLog("Lote 1", ui::clBlack);
            // Forgets the dialogs shown so far, for the same reason. Answers prepared before the
            // call must remain, as the spreadsheet and print tests set theirs earlier.
            dialogs.ClearCalls();
            acao(t);
            log.clear();
            const QStringList textos = t.RichProgresso->Lines().List();
            // Starts at 1 to leave out the "Lote 1" line written above.
            for (int i = 1; i < textos.size(); ++i) log.push_back({textos[i], t.RichProgresso->LineAttributes(i).Color});
        });
    }

    // Used where the colours are of no interest or are checked apart.
    QStringList Textos() const {
        QStringList r;
        for (const auto& l : log) r << l.texto;
        return r;
    }

    std::unique_ptr<TF_eDoc> tela;
    // A copy of the lines, so it can be read after the step is over.
    std::vector<Linha> log;
};

// ---------------------------------------------------------------- carrier e-mails

TEST_F(FollowupsRomaneio, TwentyThreeNotesGiveThreeEmailsPerAddress) {
    // Gives notes 101 to 123, all authorised and on list 77.
    for (int i = 1; i <= 23; ++i) NotaRomaneio(100 + i, 77, "A");
    QList<int> todas;
    for (int i = 1; i <= 23; ++i) todas << 100 + i;
    // selecionarNFe() returns the query over the ticked notes, and the step works on that query.
    // The same pattern serves the other steps that take a selection.
    NoRomaneio({77}, todas, [&](TF_eDoc& t) { t.EnviarEmailTransportadora(*t.selecionarNFe()); });
    // An e-mail holds ten notes at most, so 23 notes make parts of 10, 10 and 3. The log has one
    // line per part, not one per address.
    EXPECT_EQ(Textos(), (QStringList{"Enviando e-mail para Transportadora ...",
                                     "E-mail do Romaneio (77) enviado para Transportadora (TRANSPORTES RAPIDOS).",
                                     "E-mail do Romaneio (77) enviado para Transportadora (TRANSPORTES RAPIDOS).",
                                     "E-mail do Romaneio (77) enviado para Transportadora (TRANSPORTES RAPIDOS).",
                                     "Envio de email para Transportadora finalizado."}));
    for (const auto& l : log) EXPECT_EQ(l.cor, ui::clBlack);
    // What is counted from here on has to have been committed by the step itself.
    conexao->rollback();
    // Three parts for each of two addresses.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 6);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO WHERE DESTINATARIO = 'logistica@rapidos.com.br'").toInt(), 3);
    // CHAVE is 123, the id of the last note, in all six rows, so it does not tell the parts apart.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO WHERE TIPO = 'E' AND ENVIADO = 0 AND ID_PROCESSO_NOTIFICACAO = 9 "
                    "AND REMETENTE = 'faturamento@frigorifico.com.br' AND TABELA = 'VELDA_NFE.NOTA_FISCAL' "
                    "AND CODIGO_EMPRESA = 1 AND USUARIO_CRIACAO = 'FATURISTA' AND CHAVE = '123'")
                  .toInt(),
              6);
    EXPECT_EQ(Valor("SELECT MIN(ASSUNTO) FROM VELDA.NOTIFICACAO").toString(), "Romaneio 77 - placa ABC-1234");
    // Each part is queued for both addresses before the next one, so ids 1 and 2 are the first
    // part, 3 and 4 the second, and 5 and 6 the third.
    const QString primeira = Valor("SELECT MENSAGEM FROM VELDA.NOTIFICACAO WHERE ID_NOTIFICACAO = 1").toString();
    const QString terceira = Valor("SELECT MENSAGEM FROM VELDA.NOTIFICACAO WHERE ID_NOTIFICACAO = 5").toString();
    EXPECT_TRUE(primeira.startsWith("TRANSPORTES RAPIDOS, segue a carga de FRIGORIFICO TESTE:\r\n     Pedido: 101\r\n     Nota: 101\r\n"
                                    "     Data: 09/03/2026\r\n     Chave de Acesso: "));
    // The mark closes a part that has a successor. The first two carry it and the third does not.
    EXPECT_TRUE(primeira.endsWith("\r\n\r\nCONTINUE...")) << primeira.right(40).toStdString();
    EXPECT_EQ(primeira.count("     Pedido: "), 10);
    EXPECT_EQ(Valor("SELECT MENSAGEM FROM VELDA.NOTIFICACAO WHERE ID_NOTIFICACAO = 3").toString().count("CONTINUE..."), 1);
    EXPECT_EQ(terceira.count("     Pedido: "), 3);
    EXPECT_FALSE(terceira.contains("CONTINUE..."));
}

// Two loading lists of the carrier give separate e-mails, each with its own loading list; only the
// notes authorised in the selection name the lists, and every note of those lists is listed.
TEST_F(FollowupsRomaneio, EachLoadingListGetsItsOwnEmail) {
    NotaRomaneio(201, 77, "A");
    NotaRomaneio(202, 77, "D");
    NotaRomaneio(203, 78, "A");
    // With a single address each list gives one notification, so ids 1 and 2 below stand for one
    // list each.
    Sql("DELETE FROM VELDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = 2");
    conexao->commit();
    NoRomaneio({77, 78}, {201, 202, 203}, [&](TF_eDoc& t) { t.EnviarEmailTransportadora(*t.selecionarNFe()); });
    // The lists come out with 78 before 77, and the notification ids follow that order.
    EXPECT_EQ(Textos(), (QStringList{"Enviando e-mail para Transportadora ...",
                                     "E-mail do Romaneio (78) enviado para Transportadora (TRANSPORTES RAPIDOS).",
                                     "E-mail do Romaneio (77) enviado para Transportadora (TRANSPORTES RAPIDOS).",
                                     "Envio de email para Transportadora finalizado."}));
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT ASSUNTO FROM VELDA.NOTIFICACAO WHERE ID_NOTIFICACAO = 1").toString(), "Romaneio 78 - placa ABC-1234");
    EXPECT_EQ(Valor("SELECT ASSUNTO FROM VELDA.NOTIFICACAO WHERE ID_NOTIFICACAO = 2").toString(), "Romaneio 77 - placa ABC-1234");
    // The message of list 77 counts two orders: note 201, and note 202 as well although it is in
    // state D.
    EXPECT_EQ(Valor("SELECT MENSAGEM FROM VELDA.NOTIFICACAO WHERE ID_NOTIFICACAO = 2").toString().count("     Pedido: "), 2);
}

// A carrier setup in which no e-mail may go out: one SQL change to the fixture and the complete
// log expected after it.
struct CasoTransportadora {
    const char* nome;
    const char* ajuste;
    QStringList log;
};

class TransportadoraSemDados : public FollowupsRomaneio, public ::testing::WithParamInterface<CasoTransportadora> {};

// The note itself is authorised, so the change made by the case is the only thing that can hold
// the e-mail back.
TEST_P(TransportadoraSemDados, MissingTextsOrAddressesAreLoggedAndNothingIsQueued) {
    NotaRomaneio(301, 77, "A");
    Sql(QString::fromUtf8(GetParam().ajuste));
    conexao->commit();
    NoRomaneio({77}, {301}, [&](TF_eDoc& t) { t.EnviarEmailTransportadora(*t.selecionarNFe()); });
    EXPECT_EQ(Textos(), GetParam().log);
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 0);
}

// A missing text and a missing address are named between the opening and the closing line. A
// carrier that does not take e-mails gives an empty log, without even the opening line. The case
// names go into the test names and so must stay plain letters.
INSTANTIATE_TEST_SUITE_P(
    Casos, TransportadoraSemDados,
    ::testing::Values(
        CasoTransportadora{"SemTexto", "UPDATE VELDA_VEN.TRANSPORTADORA SET ID_AUTO_TEXTO = NULL",
                           {"Enviando e-mail para Transportadora ...",
                            "Texto de E-mail da Transportadora (TRANSPORTES RAPIDOS) não configurado!",
                            "Envio de email para Transportadora finalizado."}},
        CasoTransportadora{"SemEndereco", "DELETE FROM VELDA_VEN.ENTIDADE_EMAIL",
                           {"Enviando e-mail para Transportadora ...",
                            "Nenhum e-mail da Transportadora (TRANSPORTES RAPIDOS) configurado!",
                            "Envio de email para Transportadora finalizado."}},
        CasoTransportadora{"NaoEnvia", "UPDATE VELDA_VEN.TRANSPORTADORA SET ENVIAR_EMAIL_TRANSPORTADORA = 0", {}}),
    [](const ::testing::TestParamInfo<CasoTransportadora>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- trip monitoring and SafeTrace

// Trafegus at the stand-in for company 1: the vehicle of list 77 and its carrier known there.
class FollowupsMonitoramento : public FollowupsRomaneio {
  protected:
    // Connects company 1 to a local Trafegus server and makes list 77 acceptable there. The server
    // is started before its address is read into the settings.
    void SetUp() override {
        FollowupsRomaneio::SetUp();
        // The variable belongs to the process and not to the test, so TearDown() has to remove it
        // again.
        qputenv("CORVANA_TRAFEGUS_CODIGOAPLICACAO", "101");
        trafegus.Start();
        trafegus.Conhece("veiculo", "ABC-1234", "11");
        trafegus.Conhece("motorista", "", "12");
        trafegus.Conhece("transportador", "", "13");
        // Layout T selects this integration, and ID_API_CARGA_TRAFEGUS must equal the id of the
        // API row inserted next.
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, "
            "ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO) VALUES (1, 1, 'T', 25690, '77')");
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES "
                           "(25690, 'Trafegus', '%1', 'trafegus', 'segredo')")
                .arg(trafegus.ApiUrl()));
        // Pairs of resource name and path. The path is stored in the STORED_PROCEDURE column, and
        // :id_viagem in the last one marks where the trip's id goes.
        const char* recursos[][2] = {{"Authenticate", ""},          {"BuscarVeiculo", "veiculo/"},
                                     {"BuscarMotorista", "motorista/"}, {"BuscarTransportador", "transportador/"},
                                     {"InserirViagem", "viagem"},       {"AtualizarViagem", "viagem/:id_viagem/status"}};
        // The six resources take the ids 25691 to 25696, right after the API's own id.
        int id = 25691;
        for (const auto& r : recursos)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                               "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 25690, '%2', '%3')")
                    .arg(id++)
                    .arg(QLatin1String(r[0]), QLatin1String(r[1])));
        conexao->commit();
    }
    // Undoes what would outlive the test: the server, the environment variable and the global
    // screen pointer, which a test may have set to a screen that is gone by now.
    void TearDown() override {
        trafegus.Stop();
        qunsetenv("CORVANA_TRAFEGUS_CODIGOAPLICACAO");
        F_eDoc = nullptr;
        FollowupsRomaneio::TearDown();
    }
    // Reads the monitoring state of list 77 as text, the only list these tests send.
    QString Estado77() {
        return Valor("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 77").toString();
    }
    services::TrafegusServer trafegus;
};

TEST_F(FollowupsMonitoramento, MonitoringWaitsWhileANoteIsDeniedThenSendsTheTrip) {
    NotaRomaneio(401, 77, "A");
    // Note 402 is not ticked below, yet its state G holds back the whole list: the check looks at
    // the list and not only at the selection.
    NotaRomaneio(402, 77, "G");
    NoRomaneio({77}, {401}, [&](TF_eDoc& t) { t.iniciarMonitoramentoViagem(); });
    EXPECT_TRUE(trafegus.Received().empty());
    // The held-back run logs its opening line and nothing more, so the user gets no reason in the
    // log.
    EXPECT_EQ(Textos(), QStringList{"Iniciando Integração"});

    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 402");
    conexao->commit();
    NoRomaneio({77}, {401}, [&](TF_eDoc& t) { t.iniciarMonitoramentoViagem(); });
    // State 2 marks the list after a trip that went through.
    EXPECT_EQ(Estado77(), "2");
    // Ends the test when the log is too short, since the lines below are read by index.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], (Linha{"Iniciando Integração", ui::clBlack}));
    EXPECT_EQ(log[1], (Linha{"", ui::clBlack}));
    EXPECT_EQ(log[2], (Linha{"Envio da Integração Concluída!", ui::clGreen}));
    // Then the screen's own memo, read after the send.
    EXPECT_EQ(log[3], (Linha{"Executando Autenticação", ui::clGreen}));
    EXPECT_TRUE(Textos().contains("Viagem Efetivada com sucesso!"));

    // A refused trip: the memo comes back as the error.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 0 WHERE SEQUENCIAL_ROMANEIO = 77");
    conexao->commit();
    // The refusal comes with HTTP status 200, so the step has to recognise it from the body and
    // not from the status.
    trafegus.Enfileira("POST", "/api/viagem", 200, R"({"mensagem":["Motorista sem cadastro"]})");
    NoRomaneio({77}, {401}, [&](TF_eDoc& t) { t.iniciarMonitoramentoViagem(); });
    ASSERT_GE(log.size(), 3u);
    EXPECT_TRUE(log[2].texto.startsWith("Erro: Executando Autenticação")) << log[2].texto.toStdString();
    EXPECT_EQ(log[2].cor, ui::clRed);
    // The server's message list appears in the log as the JSON text it was sent as.
    EXPECT_TRUE(Textos().contains("[\"Motorista sem cadastro\"]"));
    // The state set back to 0 above must still be there, which leaves the list free to be sent
    // again.
    EXPECT_EQ(Estado77(), "0");
}

// The manager on screen takes the monitoring's lines; in company country 5860 each non-empty one is
// also shown as a warning.
TEST_F(FollowupsMonitoramento, AVisibleManagerTakesTheLinesAndWarnsIn5860) {
    // Makes sure there is a row for the update that follows, which sets the country whether the
    // row is new or not. Both changes are committed by NotaRomaneio().
    if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0) Sql("INSERT INTO VELDA.CONFIG_VELDA (CODIGO_PAIS_EMPRESA) VALUES (5860)");
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860");
    NotaRomaneio(401, 77, "A");
    NoRomaneio({77}, {401}, [&](TF_eDoc& t) {
        // The lines go to this screen only while the global pointer refers to it and it is
        // visible. Both are taken back inside the function, while the screen is certain to exist.
        F_eDoc = &t;
        t.SetVisible(true);
        t.iniciarMonitoramentoViagem();
        t.SetVisible(false);
        F_eDoc = nullptr;
    });
    EXPECT_EQ(Estado77(), "2");
    EXPECT_TRUE(Textos().contains("Executando Autenticação"));
    EXPECT_TRUE(Textos().contains("Viagem Efetivada com sucesso!"));
    // The memo stayed empty: the outcome line carries nothing after it.
    EXPECT_EQ(log.back(), (Linha{"", ui::clGreen}));
    // The fixed beginning of each warning. Alone, without a line after it, it would be the warning
    // for an empty line, and the last check below rules that out.
    const QString aviso = QStringLiteral(
        "Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r\n");
    EXPECT_TRUE(dialogs.Texts().contains(aviso + "Executando Autenticação"));
    EXPECT_TRUE(dialogs.Texts().contains(aviso + "Envio da Integração Concluída!"));
    EXPECT_FALSE(dialogs.Texts().contains(aviso));
}

// The Ravex SOAP service at its stand-in for company 1.
class FollowupsRavex : public FollowupsRomaneio {
  protected:
    // Points company 1 at a local SOAP server through layout R and lets carrier 5 take part in
    // monitoring. The cancellation code 12 set here is what the cancel request must send as
    // Anomalia.
    void SetUp() override {
        FollowupsRomaneio::SetUp();
        ravex.Start();
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, "
                           "WEB_SERVICE_URL, WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO) "
                           "VALUES (1, 1, 'R', '%1', 'frigo', 'segredo', '12')")
                .arg(ravex.Url()));
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1");
        conexao->commit();
    }
    // The server is stopped before the base takes down what it has set up.
    void TearDown() override {
        ravex.Stop();
        FollowupsRomaneio::TearDown();
    }
    services::RavexSoapServer ravex;
};

// Follows one trip through its life: declined by the user, sent, held back from cancelling, and
// cancelled. Each stage depends on the state stored by the one before.
TEST_F(FollowupsRavex, TheMonitoringButtonSendsTheTripAndTheCancelWaitsForPrintedNotes) {
    NotaRomaneio(501, 77, "A");
    // The reply is prepared before the click. Its number 1077 is the protocol that the cancel has
    // to give back later.
    ravex.Responde({services::RavexSoapServer::Tipo::Aceita, 1077, QStringLiteral("Viagem importada"), {}});
    NoRomaneio({77}, {501}, [&](TF_eDoc& t) {
        // Inside the passed function a failed assertion leaves only that function, so the checks
        // after NoRomaneio() still run.
        ASSERT_TRUE(t.BtnMonitoramento->Visible());
        // Answering No must stop the step before it contacts the service. The prepared reply is
        // therefore still unused when the second click is answered with Yes.
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*t.BtnMonitoramento);
        EXPECT_TRUE(ravex.Chamadas().empty());
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.BtnMonitoramento);
    });
    ASSERT_EQ(ravex.Chamadas().size(), 1u);
    EXPECT_EQ(ravex.Chamadas()[0].operacao, "ImportarViagem");
    // The server compares the password itself and reports only whether it matched.
    EXPECT_TRUE(ravex.Chamadas()[0].senhaConfere);
    EXPECT_EQ(log, (std::vector<Linha>{{"", ui::clBlack},
                                       {"Iniciando o envio do XML da Viagem... Romaneio: 77", ui::clBlack},
                                       {"Envio do XML Concluído!", ui::clGreen},
                                       {"1077 - Viagem importada", ui::clGreen}}));
    // The state A and the protocol are joined in one text, so both are checked by a single
    // comparison.
    EXPECT_EQ(Valor("SELECT STATUS_MONITORAMENTO || '/' || PROTOCOLO_ENVIO_MONI FROM VELDA_VEN.ROMANEIO "
                    "WHERE SEQUENCIAL_ROMANEIO = 77").toString(),
              "A/1077");

    // A note still printed (I) holds the cancel back; without it the trip is cancelled.
    NotaRomaneio(502, 77, "I");
    // Queued ahead of two attempts. The first sends nothing and leaves it in place, so the second
    // one receives it.
    ravex.Responde({services::RavexSoapServer::Tipo::Aceita, 1077, QStringLiteral("Viagem cancelada"), {}});
    NoRomaneio({77}, {501}, [&](TF_eDoc& t) { t.cancelarViagemMonitoramento(); });
    EXPECT_EQ(ravex.Chamadas().size(), 1u);
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 502");
    conexao->commit();
    NoRomaneio({77}, {501}, [&](TF_eDoc& t) { t.cancelarViagemMonitoramento(); });
    ASSERT_EQ(ravex.Chamadas().size(), 2u);
    EXPECT_EQ(ravex.Chamadas()[1].operacao, "CancelarViagem");
    // IdViagem comes from the protocol stored at the import, while Identificador is the number of
    // the loading list.
    EXPECT_EQ(ravex.Chamadas()[1].Campo("IdViagem"), "1077");
    EXPECT_EQ(ravex.Chamadas()[1].Campo("Identificador"), "77");
    EXPECT_EQ(ravex.Chamadas()[1].Campo("Anomalia"), "12");
    // The service's text appears twice, once inside the outcome line and once as a line of its
    // own.
    EXPECT_EQ(Textos(), (QStringList{"", "Iniciando o cancelamento da Integração da Viagem...",
                                     "Integração Viagem Cancelada! 1077 - Viagem cancelada", "1077 - Viagem cancelada"}));
    EXPECT_EQ(Valor("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 77").toString(), "C");
}

// A refusal is said in red and leaves the loading list pending.
TEST_F(FollowupsRavex, ARefusedTripIsSaidInRed) {
    NotaRomaneio(501, 77, "A");
    ravex.Responde({services::RavexSoapServer::Tipo::Recusa, 0, QStringLiteral("Placa sem cadastro"), {}});
    NoRomaneio({77}, {501}, [&](TF_eDoc& t) {
        // Called for its effect on the screen, as the step below takes no argument; the returned
        // query is not needed here.
        t.selecionarNFe();
        t.enviarViagemMonitoramento();
    });
    EXPECT_EQ(log, (std::vector<Linha>{{"", ui::clBlack},
                                       {"Iniciando o envio do XML da Viagem... Romaneio: 77", ui::clBlack},
                                       {"Erro: 0 - Placa sem cadastro", ui::clRed}}));
    EXPECT_EQ(Valor("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 77").toString(), "P");
}

// The sender's failure for list 78 is dropped: the list stays pending with its notice, the next list goes on.
TEST_F(FollowupsRomaneio, SafeTraceFailuresAreSilent) {
    services::SafeTraceServer safeTrace;
    safeTrace.Start();
    // Sets a global folder, relative to the running program, from which the step takes its
    // library.
    PastaBibliotecaSafeTrace() = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE, "
                       "SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE) VALUES (1, 1, '%1', 'safe', 'segredo', 'rastreio@frigo.com.br')")
            .arg(safeTrace.Url()));
    // The step needs the client to be switched on for SafeTrace and to have a registration number.
    Sql("UPDATE VELDA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1, CGC = '11222333000181'");
    NotaRomaneio(601, 77, "I");
    NotaRomaneio(602, 78, "I");
    // Replies are used in the order they are queued, so list 77 gets the success and list 78 the
    // failure.
    safeTrace.Responde(QStringLiteral("XML recebido com sucesso"));
    safeTrace.Responde(QStringLiteral("Falha: SafeTrace fora do ar"));
    NoRomaneio({77, 78}, {601, 602}, [&](TF_eDoc& t) {
        t.selecionarNFe();
        t.enviarSafeTrace();
    });
    // Cleaned up before the first assertion that can end the test; otherwise a failure would leave
    // the folder set for later tests.
    PastaBibliotecaSafeTrace().clear();
    safeTrace.Stop();
    ASSERT_EQ(safeTrace.Chamadas().size(), 2u);
    EXPECT_TRUE(safeTrace.Chamadas()[0].xml.contains("<numeroPedido>601</numeroPedido>"));
    // List 78 shows its opening line with no outcome after it, neither the green one nor a red
    // one.
    EXPECT_EQ(log, (std::vector<Linha>{{"", ui::clBlack},
                                       {"Iniciando o envio do XML da Safe Trace... Romaneio: 77", ui::clBlack},
                                       {"Envio do XML Concluído!", ui::clGreen},
                                       {"", ui::clBlack},
                                       {"Iniciando o envio do XML da Safe Trace... Romaneio: 78", ui::clBlack}}));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 77").toString(), "E");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 78").toString(), "P");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO WHERE TABELA = 'VELDA_VEN.SAFETRACE'").toInt(), 1);
}

// ---------------------------------------------------------------- Supplier Pay

class SupplierPay : public FollowupsRomaneio {
  protected:
    // Makes the client one that is analysed through SUPPLIER and puts two notes in state D on list
    // 77. The notes come last, so their commit covers the rows above.
    void SetUp() override {
        FollowupsRomaneio::SetUp();
        Sql("INSERT INTO VELDA_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO) VALUES (1, 'SUPPLIER')");
        Sql("UPDATE VELDA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2, ID_TIPO_ANALISE_CREDITO = 1");
        NotaRomaneio(701, 77, "D");
        NotaRomaneio(702, 77, "D");
    }
    // Reads the calls recorded in the package state, each as operation and note number, such as
    // "REVALIDARPREAUTORIZACAO 701".
    QStringList Chamadas() { return conexao->packageState(hostdb::routines::kSupplierPayChamadas).toStringList(); }
};

TEST_F(SupplierPay, ARefusedPreAuthorisationStopsTheSend) {
    // A bare number refuses the note here; the billing test below names the operation together
    // with the note.
    conexao->packageState(hostdb::routines::kSupplierPayRecusadas) = QStringList{"702"};
    QString erro;
    NoRomaneio({77}, {701, 702}, [&](TF_eDoc& t) {
        // Caught here and not around NoRomaneio(), so that the log is still copied after the
        // error.
        try {
            t.validarPreAutorizacaoSupplierPay(*t.selecionarNFe());
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    EXPECT_TRUE(erro.contains("Supplier Pay recusou a operação REVALIDARPREAUTORIZACAO da nota 702.")) << erro.toStdString();
    // The notes are handled one after the other, so 701 has passed before 702 is refused.
    EXPECT_EQ(Chamadas(), (QStringList{"REVALIDARPREAUTORIZACAO 701", "REVALIDARPREAUTORIZACAO 702"}));
    // Note 702 has its opening line only. The reason for the stop travels in the exception, which
    // is left to the caller to show.
    EXPECT_EQ(log, (std::vector<Linha>{{"Supplier Pay - Validando Pré-Autorizações...NFE 701", ui::clBlack},
                                       {"", ui::clBlack},
                                       {"Supplier Pay - Pré-Autorizações - Ok", ui::clGreen},
                                       {"Supplier Pay - Validando Pré-Autorizações...NFE 702", ui::clBlack}}));
}

// Billing goes for the authorised notes only; a refused billing puts the note back to processing.
TEST_F(SupplierPay, ARefusedBillingSetsTheNoteBackToProcessing) {
    // Brings the fixture's notes 701 and 702 from D to A, the state in which billing applies to
    // them.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    // Ticked along with the others, but in state P with emission form 5, so it must not appear
    // among the calls. Its commit also covers the update above.
    NotaRomaneio(703, 77, "P", 5);
    conexao->packageState(hostdb::routines::kSupplierPayRecusadas) = QStringList{"ENVIARFATURAMENTO 702"};
    NoRomaneio({77}, {701, 702, 703}, [&](TF_eDoc& t) {
        // Both steps get the same selection, as they follow each other on one batch.
        data::Query* selecao = t.selecionarNFe();
        t.enviarFaturamentoSupplierPay(*selecao);
        t.solicitarBoletosSupplierPay(*selecao);
    });
    // Note 702 is missing from the boleto requests too: once its billing has been refused, nothing
    // further is asked for it.
    EXPECT_EQ(Chamadas(), (QStringList{"ENVIARFATURAMENTO 701", "ENVIARFATURAMENTO 702", "SOLICITARBOLETOS 701"}));
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[2], (Linha{"Supplier Pay - Enviando Faturamento ...NFE 702", ui::clBlack}));
    EXPECT_EQ(log[3].cor, ui::clRed);
    EXPECT_TRUE(log[3].texto.contains("ENVIARFATURAMENTO da nota 702"));
    // Only the refused note changes state; 701, billed in the same run, keeps A.
    EXPECT_EQ(CampoNota(702, "SITUACAO").toString(), "P");
    EXPECT_EQ(CampoNota(701, "SITUACAO").toString(), "A");
}

// ---------------------------------------------------------------- card sales

struct CasoCartao {
    const char* nome;
    const char* historico;  // values of (VIGENCIA_AUTORIZACAO, STATUS, VALOR), or null for none
    const char* resultado;  // the acquirer's status of the consult
    const char* linha;      // the red line, empty when the note passes
};

class VendasCartao : public FollowupsRomaneio, public ::testing::WithParamInterface<CasoCartao> {
  protected:
    // Note 5 is paid by card and note 6 is not. Order 5 gets the link ON-5, which must match the
    // path the server is told to answer.
    void SetUp() override {
        FollowupsRomaneio::SetUp();
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
            "VALUES (8, 'CARTAO', 'CT', '1')");
        NotaRomaneio(5, 77, "A");
        Sql("UPDATE VELDA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 8 WHERE SEQUENCIAL_PEDIDO = 5");
        NotaRomaneio(6, 77, "A");  // paid otherwise: never touched
        Sql("UPDATE VELDA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ON-5' WHERE SEQUENCIAL_PEDIDO = 5");
        acquirer.Start();
        // Receives the fixture's Sql() as a function, so the settings go through the same
        // connection, and the address of a server that is already running.
        checkout_teste::ConfiguraCheckout([this](const QString& sql) { Sql(sql); }, acquirer.BaseUrl());
        conexao->commit();
    }
    void TearDown() override {
        acquirer.Stop();
        FollowupsRomaneio::TearDown();
    }
    services::CieloCheckoutServer acquirer;
};

TEST_P(VendasCartao, ThePreAuthorisationOfEachCardSaleIsChecked) {
    const CasoCartao& c = GetParam();
    // Without a history text neither this row nor the older one below is written, so the consult
    // finds nothing at all.
    if (c.historico)
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                           "OPERACAO, DATA, VIGENCIA_AUTORIZACAO, STATUS, VALOR) VALUES (1, 5, 'F', "
                           "TO_DATE('09/03/2026', 'DD/MM/YYYY'), %1)")
                .arg(QString::fromUtf8(c.historico)));
    // An older row of another state is not the one read.
    if (c.historico)
        Sql("INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
            "VIGENCIA_AUTORIZACAO, STATUS, VALOR) VALUES (2, 5, 'F', TO_DATE('01/03/2026', 'DD/MM/YYYY'), "
            "TO_DATE('30/03/2026', 'DD/MM/YYYY'), 7, 99999)");
    conexao->commit();
    // A pending payment writes no history row of its own: the rows above are the ones read.
    if (std::string(c.resultado) == "OK")
        acquirer.Responde("GET", "/api/orders/ON-5", 200,
                          "{\"cart\":{\"items\":[{\"unitPrice\":150000}]},\"payment\":{\"createdDate\":"
                          "\"2026-03-09T08:00:00\",\"finishedDate\":\"2026-03-09T08:00:00\",\"status\":\"PENDING\"}}");
    else
        acquirer.Responde("GET", "/api/orders/ON-5", 404, c.resultado);
    // Both notes are ticked, so passing over note 6 is the work of the step and not of the
    // selection.
    NoRomaneio({77}, {5, 6}, [&](TF_eDoc& t) { t.verificarPreAutorizacaoCartao(*t.selecionarNFe()); });
    // One opening line for note 5 and, when the case expects a refusal, one red line. Note 6 must
    // not leave a trace in the log.
    std::vector<Linha> esperado{{"Integração Vendas Cartão - Consultando Pagamento ...NFE 5", ui::clBlack}};
    if (*c.linha) esperado.push_back({QString::fromUtf8(c.linha), ui::clRed});
    EXPECT_EQ(log, esperado);
    // The first character decides: an empty text starts with the terminating zero and so means
    // that the note passes.
    EXPECT_EQ(CampoNota(5, "SITUACAO").toString(), *c.linha ? "P" : "A");
    EXPECT_EQ(CampoNota(6, "SITUACAO").toString(), "A");
}

// The note is worth 1500. An authorisation of exactly 1500 passes, so the limit is inclusive,
// while 1234.5 is too little. A validity up to 20/03/2026 counts as current and one up to
// 10/03/2026 09:00 as expired, and a sale without history is reported as expired too. States 7 and
// 2 are accepted and 3 is named as Negado. A failed consult logs the whole JSON error.
INSTANTIATE_TEST_SUITE_P(
    Casos, VendasCartao,
    ::testing::Values(
        CasoCartao{"AutorizadoNoValor", "TO_DATE('20/03/2026', 'DD/MM/YYYY'), 7, 1500", "OK", ""},
        CasoCartao{"Pago", "TO_DATE('20/03/2026', 'DD/MM/YYYY'), 2, 1600", "OK", ""},
        CasoCartao{"Expirado", "TO_DATE('10/03/2026 09:00', 'DD/MM/YYYY HH24:MI'), 7, 1500", "OK",
                   "A Pré Autorização do Cartão de Crédito do Pedido 5 expirou!"},
        CasoCartao{"SemHistorico", nullptr, "OK", "A Pré Autorização do Cartão de Crédito do Pedido 5 expirou!"},
        CasoCartao{"Negado", "TO_DATE('20/03/2026', 'DD/MM/YYYY'), 3, 1500", "OK",
                   "A Pré Autorização do Cartão de Crédito do Pedido 5 está com status (Negado)"},
        CasoCartao{"ValorMaior", "TO_DATE('20/03/2026', 'DD/MM/YYYY'), 7, 1234.5", "OK",
                   "O Valor da Nota Fiscal (1.500,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito (1.234,50)"},
        CasoCartao{"ConsultaRecusada", "TO_DATE('20/03/2026', 'DD/MM/YYYY'), 7, 1500", "Pedido não encontrado na Cielo",
                   "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar Pedido não encontrado na "
                   "Cielo\"}"}),
    [](const ::testing::TestParamInfo<CasoCartao>& i) { return std::string(i.param.nome); });

// Captures two sales in one run, one accepted and one refused, to show that the refusal touches
// its own note only.
TEST_F(FollowupsRomaneio, ACardCaptureErrorPutsTheNoteBackToProcessing) {
    Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
        "VALUES (8, 'CARTAO', 'CT', '1')");
    NotaRomaneio(5, 77, "A");
    NotaRomaneio(7, 77, "A");
    // Builds the links from the order numbers, giving ON-5 and ON-7 as the server paths below
    // expect.
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 8, ORDER_NUMBER_LINK = 'ON-' || SEQUENCIAL_PEDIDO");
    services::CieloCheckoutServer acquirer;
    acquirer.Start();
    checkout_teste::ConfiguraCheckout([this](const QString& sql) { Sql(sql); }, acquirer.BaseUrl());
    conexao->commit();
    // The same request gets payment status 2 for order 5, which counts as captured, and 3 for
    // order 7, which counts as refused.
    acquirer.RespondeStatusPagamento("/api/orders/ON-5/capture", 2);
    acquirer.RespondeStatusPagamento("/api/orders/ON-7/capture", 3);
    NoRomaneio({77}, {5, 7}, [&](TF_eDoc& t) { t.capturarVendasCartao(*t.selecionarNFe()); });
    EXPECT_EQ(log, (std::vector<Linha>{{"Integração Vendas Cartão - Atualizando valor da transação ...NFE 5", ui::clBlack},
                                       {"Integração Vendas Cartão - Transação OK", ui::clGreen},
                                       {"Integração Vendas Cartão - Atualizando valor da transação ...NFE 7", ui::clBlack},
                                       {"Erro ao capturar a transação: Transação não autorizada", ui::clRed}}));
    // Exactly one capture request per note: the refused one is not tried again.
    EXPECT_EQ(checkout_teste::Pedidos(acquirer), (QStringList{"PUT /api/orders/ON-5/capture", "PUT /api/orders/ON-7/capture"}));
    EXPECT_EQ(CampoNota(5, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(7, "SITUACAO").toString(), "P");
}

// ---------------------------------------------------------------- commitment term and webhook

TEST_F(FollowupsRomaneio, TheCommitmentTermPrintsTheDocumentOfTheTickedLoadingLists) {
    NotaRomaneio(801, 77, "A");
    NotaRomaneio(802, 78, "A");
    NotaRomaneio(803, 78, "A");
    // The company has parameters, but no document chosen for the term. The first click must
    // therefore end in the message and print nothing.
    Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    conexao->commit();
    NoRomaneio({77, 78}, {801, 802, 803}, [&](TF_eDoc& t) {
        ASSERT_TRUE(t.btnTermoCompromisso->Visible());
        ui::testing::UserClick(*t.btnTermoCompromisso);
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"É necessário parametrizar o documento referente ao Termo de Compromisso nos "
                                           "Parâmetros Comerciais aba Faturamento. Verifique!"});

    // Model 44, a Word document of the loading lists listed under the list parameter's key 3.
    Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 'FATURAMENTO')");
    Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 1)");
    Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'FATURISTA')");
    // The model is a small RTF text with one field, <<ROMANEIO>>, which makes the printed result
    // easy to compare as a whole.
    Sql("INSERT INTO VELDA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO, "
        "ID_GRUPO_DOCUMENTO_PASTA) VALUES (44, 'TERMO DE COMPROMISSO', 'D', 'termo.rtf', '{\\rtf1 Romaneio <<ROMANEIO>>}', 1)");
    // The document query takes its rows from CLAUSULA_IN, so the step has to store the ticked
    // lists there before it prints.
    Sql("INSERT INTO VELDA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) "
        "VALUES (1, 44, 'ROMANEIOS', 'SELECT CARACTER ROMANEIO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 3 ORDER BY CARACTER')");
    Sql("INSERT INTO VELDA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, TAMANHO, ORDEM) "
        "VALUES (44, 'SEQUENCIAL_ROMANEIO', 'Romaneios', 'Lista de Valores', 120, 3)");
    // From here on the same button finds a document to print.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 44");
    conexao->commit();
    QTemporaryDir saida;
    textprint::DefinePastaSaida(saida.path());
    // Chooses the text editor for this test. Like the output folder and the opener it is
    // process-wide and is reset after the step.
    qputenv("CORVANA_DOCUMENTOS_EDITORTEXTO", "WORD");
    QStringList abertos;
    // Keeps the current opener so that it can be put back. The replacement only notes the file
    // names, so no program is started during the test.
    const auto abridor = AbridorArquivo;
    AbridorArquivo = [&](const QString& f) { abertos << QFileInfo(f).fileName(); };
    dialogs.AnswerPrint();
    // Note 802 is not ticked this time; one ticked note is enough to bring in its list 78.
    NoRomaneio({77, 78}, {801, 803}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnTermoCompromisso); });
    AbridorArquivo = abridor;
    qunsetenv("CORVANA_DOCUMENTOS_EDITORTEXTO");
    textprint::DefinePastaSaida(QString());
    // Each loading list is one row of the list, one document each; the button passed shows them.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 3").toInt(), 2);
    // With the count above, this shows that the key holds nothing but the two lists.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 3 AND CARACTER IN ('77', '78')").toInt(), 2);
    EXPECT_EQ(abertos, (QStringList{"termo.rtf0.doc", "termo.rtf"}));
    QStringList impressos;
    // Reads back each printed file, since the contents and not the names tell which list a
    // document is for.
    for (const QString& f : QDir(saida.path()).entryList(QDir::Files, QDir::Name)) {
        QFile arquivo(QDir(saida.path()).filePath(f));
        arquivo.open(QIODevice::ReadOnly);
        impressos << QString::fromUtf8(arquivo.readAll());
    }
    // The files are read in name order, which need not follow the lists, so the contents are
    // sorted before comparing.
    impressos.sort();
    EXPECT_EQ(impressos, (QStringList{"{\\rtf1 Romaneio 77}", "{\\rtf1 Romaneio 78}"}));
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
}

// The webhook is told only when the loading list has an EFD item type and the resource is enabled; its
// refusal stops the caller with the webhook's prefix.
TEST_F(FollowupsRomaneio, TheReclassificationWebhookIsToldOfEfdLoadingLists) {
    services::WebhookServer webhook;
    webhook.Start();
    // Reduces each request received to integration id, operation and document, such as "77 delete
    // ROM77". It is evaluated anew on each use, so it covers the requests up to that moment.
    const auto posts = [&webhook] {
        QStringList r;
        for (const auto& e : webhook.Received()) {
            const auto j = nlohmann::ordered_json::parse(e.body);
            r << QStringLiteral("%1 %2 %3").arg(QString::number(j["id_integracao"].get<long long>()),
                                                QString::fromStdString(j["operacao"].get<std::string>()),
                                                QString::fromStdString(j["dados"]["documento"].get<std::string>()));
        }
        return r;
    };
    // Two replies in order, the first accepting and the second refusing. A call that sends nothing
    // uses none of them, so the acceptance is still there for list 77 and the refusal for list 78.
    webhook.RespondeOk("/reclassificacao");
    webhook.RespondeErro("/reclassificacao", "Recurso indisponível");
    Sql("INSERT INTO VELDA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD) VALUES (4)");
    // The EFD item type is attached to the material, and both products below use that material.
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, ID_TIPO_ITEM_EFD) VALUES (9, 'KG', 4)");
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (3, 300, 9)");
    // The lots left as another product than the one that came in.
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (4, 400, 9)");
    Sql("INSERT INTO VELDA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE_PROD, SEQUENCIAL_PRODUTO) VALUES (50, 3)");
    // Gives lists 77 and 78 the same content: an item entered as product 3 whose lot left as
    // product 4. Any difference in outcome then comes from the server's reply.
    for (int r : {77, 78}) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %1)")
                .arg(r));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "SEQ_CONTA_CORRENTE_ENTRADA) VALUES (%1, %1, 3, 50)")
                .arg(r));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE, SEQUENCIAL_PRODUTO) "
                           "VALUES (%1, 'L1', 4)")
                .arg(r));
    }
    conexao->commit();
    // The method takes the list number directly, so a connected screen is enough and no list has
    // to be shown or ticked.
    auto t = TelaConectada();
    t->enviarWebhookReclassificacao(77, "D");
    EXPECT_TRUE(posts().isEmpty());  // the resource is not enabled

    Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'CorvanaWebhooks', "
                       "'%1')").arg(webhook.BaseUrl()));
    // Adding the resource row is what enables the webhook; the screen created earlier picks it up
    // without being made again.
    Sql("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
        "VALUES (1, 1, 'Reclassificacao', 'reclassificacao')");
    conexao->commit();
    t->enviarWebhookReclassificacao(76, "D");  // no EFD item
    t->enviarWebhookReclassificacao(77, "D");
    // The call for list 76 has left no request, so list 77 is the only entry. The argument "D" is
    // sent as the operation delete, and the document is the list number after ROM.
    EXPECT_EQ(posts(), QStringList{"77 delete ROM77"});
    try {
        t->enviarWebhookReclassificacao(78, "D");
        FAIL() << "a refusal must stop the undo";
    } catch (const std::exception& e) {
        // The prefix and the server's own text are joined by a single carriage return, which is
        // part of the expected message.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Erro ao comunicar com o WebHooks \rRecurso indisponível");
    }
}

// ---------------------------------------------------------------- spreadsheet

// "Excel" writes the loading-list grid to the file the user chooses.
TEST_F(FollowupsRomaneio, TheLoadingListGridGoesToTheChosenSpreadsheet) {
    NotaRomaneio(701, 77, "A");
    NotaRomaneio(702, 77, "D");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("romaneio.xlsx"));
    // Prepares the answer to the file dialog, which has to be in place before the click.
    dialogs.AnswerFile(arquivo);
    // No note is ticked: the export works on the grid and does not need a selection.
    NoRomaneio({77}, {}, [&](TF_eDoc& t) { EXPECT_TRUE(ui::testing::UserClick(*t.btnExportaRomaneioExcel)); });
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An xlsx file is a ZIP archive, and those begin with the letters PK, so this tells a real
    // workbook from plain text under the same name.
    EXPECT_TRUE(f.read(2) == "PK");
    // Stops here if no message was shown, because the next line reads through the pointer.
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Exportação do grid concluída."));
}

// The monitoring parameters the company lacks are said per loading list, in red, and nothing is sent.
TEST_F(FollowupsRavex, MissingMonitoringParametersAreSaidInRed) {
    // One missing parameter per case with the message it must give. In url, any text such as U
    // stands for the address of the running server, and an empty one for no address.
    struct Caso {
        const char* url;
        const char* usuario;
        const char* senha;
        const char* mensagem;
    } casos[] = {{"", "frigo", "segredo", "Erro: URL do webservice não está parametrizado!"},
                 {"U", " ", "segredo", "Erro: O Usuário do webservice não está parametrizado!"},
                 {"U", "frigo", "", "Erro: A Senha do webservice não está parametrizado!"}};
    Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1");
    NotaRomaneio(501, 77, "A");
    for (const Caso& c : casos) {
        // Removes the complete parameters written by SetUp() or by the round before, so that
        // company 1 has a single row.
        Sql("DELETE FROM VELDA_VEN.PARAMETROS");
        // The second case stores a user of one space, which must count as missing just as an
        // absent value does.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, "
                           "WEB_SERVICE_URL, WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA) "
                           "VALUES (1, 1, 'R', '%1', '%2', '%3')")
                .arg(*c.url ? ravex.Url() : QString(), QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha)));
        conexao->commit();
        NoRomaneio({77}, {501}, [&](TF_eDoc& t) {
            t.selecionarNFe();
            t.enviarViagemMonitoramento();
        });
        // Three lines exactly: the empty one, the opening one and the error. The message is
        // attached to the assertion to tell which case failed.
        ASSERT_EQ(log.size(), 3u) << c.mensagem;
        EXPECT_EQ(log[2], (Linha{QString::fromUtf8(c.mensagem), ui::clRed}));
    }
    // Checked once after the loop, as the server's list covers all the rounds.
    EXPECT_TRUE(ravex.Chamadas().empty());
}
