// The registry situation of an order's customers found at posting (through the taxpayer-registry lookup,
// its reply kept with the customer, a blocked registration blocking the customer), and the list's
// services for the loading-list screens.

#include "core/U_Login_Confirmacao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/orders/tests/PedidoTeste.h"
#include "platform/rtl/Relogio.h"

namespace {

// Both placeholders are filled by one two-argument arg() call, so a percent sign in a value would
// not be expanded again. An empty cSit gives an empty <cSit></cSit> element. The CNPJ in the body
// is fixed, even when a test files the reply under another customer's CNPJ.
QString resposta(const char* cStat, const char* cSit) {
    return QStringLiteral("<retConsCad><infCons><cStat>%1</cStat><xMotivo>Consulta cadastro</xMotivo><UF>MS</UF>"
                          "<infCad><IE>282000001</IE><CNPJ>33444555000181</CNPJ><UF>MS</UF><cSit>%2</cSit>"
                          "<xNome>MERCADO BOM PRECO LTDA</xNome></infCad></infCons></retConsCad>")
        .arg(QLatin1String(cStat), QLatin1String(cSit));
}

class RegistroSefaz : public PedidoTeste {
  protected:
    // The rows are written in the constructor, which gtest runs before SetUp, so the base class
    // must have the database ready once its own constructor ends.
    RegistroSefaz() {
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0 "
            "WHERE CODIGO_EMPRESA = 1");
        // The document-manager service of the company is not there: nothing answers on that port.
        Sql("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO) "
            "VALUES (1, 'M', '127.0.0.1', 9, 'G1')");
    }
    // The registry's reply for the CNPJ, as the one-day cache keeps it.
    void Resposta(const QString& cnpj, const QString& xml) {
        // The XML is spliced into a quoted SQL literal, so it must hold no single quote; the
        // replies built by resposta() have none. The row is filed under the CNPJ given here, which
        // has to equal the customer's CGC for the lookup to find it.
        Sql(QStringLiteral("INSERT INTO VELDA.CACHE_CADASTRO (CNPJ, UF, XML) VALUES ('%1', 'MS', '%2')").arg(cnpj, xml));
    }
    // The customer is set after PedidoValido so that it replaces whatever customer that helper put
    // in the order.
    Gravacao Grava(int cliente) {
        return NovoPedido([&](data::Query& p, TF_DigitacaoPedidoDetalhe&) {
            PedidoValido(p);
            p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
        });
    }
    // 5000 is the first order a test posts. A test that posts several has to find the later ones
    // another way, such as by the highest SEQUENCIAL_PEDIDO.
    QString Situacao() { return Valor("SELECT SITUACAO_SINTEGRA FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5000").toString(); }
};

TEST_F(RegistroSefaz, ANaturalPersonIsEnabledWithoutAsking) {
    AbreLista();
    const auto g = Grava(1003);
    EXPECT_FALSE(g.recusada);
    // No reply is cached and the service does not answer, so a lookup would have left "N", as in
    // the failing-lookup test below. "H" therefore shows that no lookup decided the result.
    EXPECT_EQ(Situacao(), "H");
    EXPECT_EQ(g.situacao, QString::fromUtf8("HABILITADO"));
    EXPECT_EQ(Conta("VELDA_FIN.OCORRENCIA_CLIENTE"), 0);
}

TEST_F(RegistroSefaz, ANotRegularRegistrationBlocksTheCustomerAndItsNextOrder) {
    // The reply must be in the cache before the order is posted. cSit 0 gives situation "B": this
    // order is still saved, and the block on the customer only stops the next one.
    Resposta("33444555000181", resposta("111", "0"));
    AbreLista();
    const auto g = Grava(1001);
    EXPECT_FALSE(g.recusada);
    EXPECT_EQ(Situacao(), "B");
    // The size and the UTF-8 bytes in hex are printed on failure because the text has accented
    // letters, and an encoding mismatch can look the same as the expected string on screen.
    EXPECT_EQ(g.situacao, QString::fromUtf8("NÃO HABILITADO - VENDA BLOQUEADA!")) << Situacao().toStdString() << g.situacao.size() << " " << g.situacao.toUtf8().toHex().toStdString();
    EXPECT_FALSE(g.habilitaPedido);
    // The expected name is the CNPJ followed by the day as ddMMyyyy: on 11 March 2024 it would be
    // 3344455500018111032024.xml.
    const QString arquivo = "33444555000181" + rtl::HojeNaMaquina().toString("ddMMyyyy") + ".xml";
    // arg() replaces only %1; the percent signs around the <cSit> text are not followed by a
    // digit, so they stay as LIKE wildcards. A count of exactly 1 also catches an occurrence
    // recorded twice.
    EXPECT_EQ(Conta(QString("VELDA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 1001 AND TIPO_CONSULTA = 'Z' AND "
                            "TIPO_OCORRENCIA = 0 AND HISTORICO = 'Consulta Automática Sefaz' AND USUARIO = 'DEMO' AND "
                            "NOME_ARQUIVO = '%1' AND ARQUIVO LIKE '%<cSit>0</cSit>%'")
                        .arg(arquivo)),
              1);
    EXPECT_EQ(Conta("VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 1001 AND MOTIVO = 'NEGATIVADO - "
                    "INATIVO NA SEFAZ' AND TIPO = 'B' AND TIPO_MOTIVO = 7 AND USUARIO = 'DEMO'"),
              1);
    // The next order of that customer stops at the blocked-customer check.
    dialogs.ClearCalls();
    // No customer is set here, so the order keeps the one from PedidoValido; the refusal expected
    // below depends on that being 1001, blocked just above.
    const auto segundo = NovoPedido([](data::Query& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoValido(p);
        p.FieldByName("DATA_ENTREGA")->SetAsDateTime(QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
    });
    EXPECT_TRUE(segundo.recusada);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, "Não é possível realizar esta operação com um Cliente Bloqueado!");
}

TEST_F(RegistroSefaz, ARegularRegistrationOrADefiniteRefusalKeepTheReplyAndEnable) {
    // The first case is a registration with cSit 1, the second a refusal that carries no
    // situation. Both must end in "H" with the reply kept and no block.
    const std::pair<const char*, const char*> casos[] = {{"111", "1"}, {"259", ""}};
    for (const auto& [cStat, cSit] : casos) {
        // Both cases use the same CNPJ, so the first reply has to go before the second is filed,
        // or the lookup could still meet the old one.
        Sql("DELETE FROM VELDA.CACHE_CADASTRO");
        Resposta("33444555000181", resposta(cStat, cSit));
        // The list is opened on the first pass only and serves both cases.
        if (!lista) AbreLista();
        Sql("DELETE FROM VELDA_FIN.OCORRENCIA_CLIENTE");
        const auto g = Grava(1001);
        EXPECT_FALSE(g.recusada) << cStat;
        // The second pass posts a further order, so Situacao(), tied to 5000, would read the first
        // case again; the highest number is the order just posted.
        EXPECT_EQ(Valor("SELECT SITUACAO_SINTEGRA FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                        "(SELECT MAX(SEQUENCIAL_PEDIDO) FROM VELDA_VEN.PEDIDO)")
                      .toString(),
                  "H")
            << cStat;
        EXPECT_EQ(Conta(QString("VELDA_FIN.OCORRENCIA_CLIENTE WHERE ARQUIVO LIKE '%<cStat>%1</cStat>%'").arg(cStat)), 1);
        EXPECT_EQ(Conta("VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 1001"), 0);
    }
}

TEST_F(RegistroSefaz, ALookupThatFailsOrGetsNoReplyIsNotConsultedAndRecordsNothing) {
    AbreLista();
    // No reply: the service does not answer.
    auto g = Grava(1001);
    EXPECT_FALSE(g.recusada);
    EXPECT_EQ(Situacao(), "N");
    EXPECT_EQ(g.situacao, QString::fromUtf8("Não foi possível consultar..."));
    EXPECT_TRUE(g.habilitaPedido) << "\"&Habilitar Pedido\" is offered";
    EXPECT_EQ(Conta("VELDA_FIN.OCORRENCIA_CLIENTE"), 0);
    // No parameters for the company.
    Sql("DELETE FROM VELDA_NFE.PARAMETROS");
    g = Grava(1001);
    EXPECT_TRUE(g.habilitaPedido);
    EXPECT_EQ(Conta("VELDA_FIN.OCORRENCIA_CLIENTE"), 0);
    // The lookup raises.
    lista->ConsultaCNPJ = [](double, const QString&, const QString&, QString&) -> int {
        // The exception must be contained by the posting: the order is still saved, with the same
        // outcome as a lookup without reply.
        throw rtl::Exception(QStringLiteral("Falha de comunicação"));
    };
    g = Grava(1001);
    EXPECT_TRUE(g.habilitaPedido);
    // One order for each cause: no answer, no parameters and an exception. The count also proves
    // the "N" of the second and third orders, whose situation is not read one by one.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SITUACAO_SINTEGRA = 'N'").toInt(), 3);
    EXPECT_EQ(Conta("VELDA_FIN.OCORRENCIA_CLIENTE"), 0);
    EXPECT_EQ(Conta("VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 1001"), 0);
}

TEST_F(RegistroSefaz, RemittanceCustomerOfACategoryThatIssuesARemittanceNote) {
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Sql("UPDATE VELDA_FIN.CLIENTE SET CGC = '11111111000191' WHERE CODIGO_CLIENTE = 1004");
    // Filed under the CGC just given to 1004. The ordering customer 1003 is enabled without a
    // lookup, so this reply can only concern the remittance customer.
    Resposta("11111111000191", resposta("111", "0"));
    AbreLista();
    bool painel = false;
    const auto g = NovoPedido([&](data::Query& p, TF_DigitacaoPedidoDetalhe& d) {
        PedidoValido(p);
        p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(1003);
        p.FieldByName("CODIGO_CLIENTE_REMESSA")->SetAsInteger(1004);
        // The panel is read while the form is closing, when it still exists and the posting has
        // set it. If the handler never ran, painel would stay false and the test would fail.
        d.OnClose = [&](ui::Component&, ui::TCloseAction&) { painel = d.tabRemessaContaOrdemPanelSituacaoSEFAZ->Visible(); };
    });
    EXPECT_FALSE(g.recusada);
    EXPECT_TRUE(painel);
    EXPECT_EQ(Valor("SELECT SITUACAO_SEFAZ_REMESSA FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5000").toString(), "B");
    // The block falls on the remittance customer 1004, not on 1003, who placed the order.
    EXPECT_EQ(Conta("VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 1004 AND TIPO_MOTIVO = 7"), 1);
    // Without a remittance customer the situation is cleared.
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 5000));
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("CODIGO_CLIENTE_REMESSA")->Clear();
    // Called directly on the row in edit. The field held "B" from the posting, so a null shows
    // that the call cleared it; the Cancel below then drops the edit.
    lista->ConsultaClienteNotaRemessaSituacaoSEFAZ();
    EXPECT_TRUE(lista->MainTable->FieldByName("SITUACAO_SEFAZ_REMESSA")->IsNull());
    lista->MainTable->Cancel();
}

// ---- Services for the loading-list screens ------------------------------------------------------------------

class ServicosLista : public PedidoTeste {};

TEST_F(ServicosLista, RegionAndTeamOfTheSearch) {
    AbreLista();
    EXPECT_EQ(lista->RegVenda(), "0");
    EXPECT_EQ(lista->EqpVenda(), "0");
    ui::testing::UserSelectItem(*lista->ComboCampo, 5);
    // "0" means the search is not by that field, while an empty string means the field is chosen
    // but nothing is typed. Item 5 searches by team and item 6 by region.
    EXPECT_EQ(lista->EqpVenda(), "");
    EXPECT_EQ(lista->RegVenda(), "0");
    lista->Word_Search->SetText(" 10 ");
    // The blanks around the typed code are trimmed.
    EXPECT_EQ(lista->EqpVenda(), "10");
    ui::testing::UserSelectItem(*lista->ComboCampo, 6);
    // The team code typed before does not carry over as a region: the result is "0", not "10".
    EXPECT_EQ(lista->RegVenda(), "0");
    lista->Word_Search->SetText("2");
    EXPECT_EQ(lista->RegVenda(), "2");
    EXPECT_EQ(lista->EqpVenda(), "0");
}

class ClienteInadimplente : public PedidoTeste {
  protected:
    ClienteInadimplente() {
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (12, 'CLIENTE X')");
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) VALUES (1, 1, 1, 12, '501/1', "
            "TO_DATE('01/02/2024', 'DD/MM/YYYY'), 100, 1)");
        // A second, later title makes the choice of date visible: the question must quote the
        // oldest one, 01/02/2024, not 20/02/2024.
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) VALUES (2, 1, 1, 12, '502/1', "
            "TO_DATE('20/02/2024', 'DD/MM/YYYY'), 100, 1)");
    }
    // The confirmation dialog as a user who logs in as `usuario` fills it.
    void Confirma(const QString& usuario) {
        // The handler runs after this method has returned, so usuario is captured by value. It
        // sets conectou and current_user itself, standing in for the login, and no password is
        // involved.
        dialogs.OnModal("TF_Login_Confirmacao", [usuario](ui::Form& f) {
            auto& l = static_cast<TF_Login_Confirmacao&>(f);
            l.Usuario->SetText(usuario);
            l.conectou = true;
            l.current_user = usuario;
            return int(ui::mrOk);
        });
    }
    // The text repeats the code, name and oldest due date inserted by the constructor, so a change
    // there must be made here too.
    const QString pergunta = QStringLiteral(
        "O cliente \"12 - CLIENTE X\" possui título vencido desde 01/02/2024. Confirma a inclusão deste pedido no "
        "Romaneio?");
};

TEST_F(ClienteInadimplente, NoKeepsTheOrderOut) {
    AbreLista();
    // No login is prepared, since a "No" must end the check with this single question.
    dialogs.Answer(ui::mrNo);
    EXPECT_FALSE(lista->validaClienteInadimplenteRomaneio(12, 1));
    ASSERT_EQ(dialogs.Texts(), QStringList{pergunta});
    EXPECT_EQ(dialogs.Calls().front().caption, ".:Aviso:.");
}

TEST_F(ClienteInadimplente, AConfirmingUserNeedsTheRight) {
    AbreLista();
    dialogs.Answer(ui::mrYes);
    Confirma("VENDAS1");
    EXPECT_FALSE(lista->validaClienteInadimplenteRomaneio(12, 1));
    EXPECT_EQ(dialogs.Texts(), (QStringList{pergunta, "O usuário informado não possue permissão para incluir Cliente "
                                                      "Inadimplente na Montagem de Romaneio!"}));
    // The right belongs to the user who confirms, found by USERNAME, so it is granted to
    // SUPERVISOR and the second round logs in under that name.
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_CLIENTE_DEV_ROMANEIO = 1 WHERE USERNAME = 'SUPERVISOR'");
    dialogs.Answer(ui::mrYes);
    Confirma("SUPERVISOR");
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(12, 1));
    // The user recorded is the one who confirmed; where no confirmation is asked, as in the next
    // test, it is DEMO.
    EXPECT_EQ(lista->usuarioInclusaoRomaneio, "SUPERVISOR");
    EXPECT_EQ(lista->dataInclusaoRomaneio, QDateTime(QDate(2024, 3, 11), QTime(10, 0)));
}

TEST_F(ClienteInadimplente, DebtsCountOnlyWhereTheCompanyAsksAndAClearCustomerPasses) {
    AbreLista();
    Sql("UPDATE VELDA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 0 WHERE CODIGO_EMPRESA = 1");
    // Customer 12 still has both overdue titles, yet passes without a question because the
    // company's parameter is 0.
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(12, 1));
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(1001, 1));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(lista->usuarioInclusaoRomaneio, "DEMO");
}

TEST_F(ServicosLista, FreightModalitiesMayNotBeMixedOnALoadingList) {
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (300, 1)");
    AbreLista();
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(300)) << "a list without orders passes";
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 300 WHERE SEQUENCIAL_PEDIDO IN (1003, 1004)");
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(300));
    // Only 1004 changes, so the list now mixes modality 1 with that of 1003, which must be a
    // different one for this case to hold.
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 1004");
    EXPECT_FALSE(lista->ValidaTipoFretePedidoRomaneio(300));
    // The messages were not cleared since the start, so a single text also proves that the two
    // earlier calls passed silently.
    ASSERT_EQ(dialogs.Texts(), QStringList{"Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
                                           "Modalidades de Frete diferentes. Verifique!"});
    EXPECT_EQ(dialogs.Calls().front().caption, "Atenção");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 0 WHERE CODIGO_EMPRESA = 1");
    // The query is closed and opened again to read the changed parameter; the same mixed list of
    // orders then passes.
    lista->Q_Parametros->Close();
    lista->Q_Parametros->Open();
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(300));
}

}  // namespace
