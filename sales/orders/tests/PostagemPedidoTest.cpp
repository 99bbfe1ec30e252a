// A new order's defaults and alerts, and the checks before an order header is posted: each refusal
// with its text and kind, leaving nothing written and the detail in edit; the reserved note number and
// the delivery-date limit after the post.

#include "platform/hostdb/OpenTransactions.h"
#include "platform/ui/Dialogs.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Starts orders from the list, fills them in the modal detail and saves them, then checks the
// dialogs and the tables. Parameters are set by SQL before AbreLista, and answers and modal
// handlers are registered before the click that needs them, because that click runs the whole
// dialog. NovoPedido wraps this path and reports whether the save was refused; tests that need
// several clicks in one detail register their own handler with OnModal. A save first asks whether
// to close the order, and the posting checks come after that question.
class NovoPedidoTeste : public PedidoTeste {};

TEST_F(NovoPedidoTeste, NewOrderTakesItsDefaultsAndIsStoredWithItsNumberingOccurrence) {
    // A value other than 0 is planted so that the check for 0 below proves that starting an order
    // resets it.
    IndiceMoedaPedido = 7;
    AbreLista();
    QVariantMap visto;
    // The lambda runs while the new order is open in the detail. The defaults have to be copied
    // before PedidoValido, which fills in fields of the same record.
    const auto g = NovoPedido([&](data::Query& p, TF_DigitacaoPedidoDetalhe&) {
        for (const char* c : {"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "SITUACAO", "FECHADO", "MERCADO",
                              "TIPO_FRETE", "SITUACAO_PED", "DESCRICAO_CARTAO_SITUACAO", "USUARIO_DIGITACAO",
                              "DATA_EMISSAO", "CODIGO_MODALIDADE_FRETE"})
            visto[c] = p.FieldByName(c)->Value();
        PedidoValido(p);
    });
    EXPECT_FALSE(g.recusada);
    EXPECT_EQ(IndiceMoedaPedido, 0);
    EXPECT_EQ(visto["SEQUENCIAL_PEDIDO"].toInt(), 5000) << "the company's SQ_PEDIDO is empty: Velda_Ven.SQ_Pedido";
    EXPECT_EQ(visto["NUMERO_PEDIDO"].toString(), "5000");
    EXPECT_EQ(visto["CODIGO_EMPRESA"].toInt(), 1);
    EXPECT_EQ(visto["SITUACAO"].toString(), "A");
    EXPECT_EQ(visto["FECHADO"].toInt(), 0);
    EXPECT_EQ(visto["MERCADO"].toString(), "I");
    EXPECT_EQ(visto["TIPO_FRETE"].toString(), "C");
    EXPECT_EQ(visto["SITUACAO_PED"].toString(), "Incompleto");
    EXPECT_EQ(visto["DESCRICAO_CARTAO_SITUACAO"].toString(), "Aguardando geração do link.");
    EXPECT_EQ(visto["USUARIO_DIGITACAO"].toString(), "DEMO");
    // The field holds a time as well, so just the date part is compared with the test clock's day.
    EXPECT_EQ(visto["DATA_EMISSAO"].toDateTime().date(), QDate(2024, 3, 11));
    // All conditions sit in one WHERE, so the count is 1 only if a single row carries every value;
    // a wrong default gives 0 and not a partial match.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5000 AND NUMERO_PEDIDO = '5000' "
                    "AND SITUACAO = 'A' AND FECHADO = 0 AND CODIGO_EMPRESA = 1 AND SEQUENCIAL_REGIAO_VENDA = 1 "
                    "AND SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_CONDICAO_PAGAMENTO = 1 AND TIPO_FRETE = 'C'")
                  .toInt(),
              1);
    // One row, neither missing nor doubled, must go with the order, stamped with the user who
    // typed it.
    EXPECT_EQ(Conta("VELDA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5000 AND CODIGO_EMPRESA = 1 AND "
                    "USUARIO_ULT_ALT_PEDIDO = 'DEMO' AND STATUS_PEDIDO = 0 AND STATUS_FATURAMENTO = 0"),
              1);
    EXPECT_EQ(lista->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 5000) << "the list stands on the new order";
}

// The parameter holds the name of the sequence that supplies the key. With a sequence starting at
// 77 the order is stored as 77, and its number is the same value as text, where the previous test
// got 5000.
TEST_F(NovoPedidoTeste, CompanySequenceAndNoOccurrenceWithoutNumberingControl) {
    Sql("CREATE SEQUENCE VELDA_VEN.SQ_PEDIDO_EMPRESA1 START WITH 77 INCREMENT BY 1 NOCACHE");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET SQ_PEDIDO = 'VELDA_VEN.SQ_PEDIDO_EMPRESA1' WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_NUMERACAO_PEDIDO = 0");
    AbreLista();
    EXPECT_FALSE(NovoPedido([](data::Query& p, TF_DigitacaoPedidoDetalhe&) { PedidoValido(p); }).recusada);
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 77 AND NUMERO_PEDIDO = '77'"), 1);
    // The whole table is counted, so no order of any key may have left a row here.
    EXPECT_EQ(Conta("VELDA_VEN.OCORRENCIA_PEDIDO"), 0);
}

// The parameter is set to 1 and the text still announces 3 days, so the number shown is worked out
// from the pending orders and is not the parameter itself.
TEST_F(NovoPedidoTeste, PendingOrdersAlertNamesTheFewestDaysLeft) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET DIAS_CANCELAMENTO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    AbreLista();
    NovoPedido([](data::Query& p, TF_DigitacaoPedidoDetalhe&) { PedidoValido(p); });
    // Taking the first element of an empty list is invalid in Qt, hence the ASSERT before it.
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts().first(),
              "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as "
              "infromações. Não havendo atualizações o pedido será cancelado em 3 dias!");
    EXPECT_EQ(dialogs.Calls().front().type, ui::mtWarning);
}

// Switching the cancellation off drops the closing sentence about the days left and keeps the
// alert. The second alert must follow the first, so both are read by position.
TEST_F(NovoPedidoTeste, PendingAlertWithoutAutomaticCancellationAndTheFutureDeliveryAlert) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 0, EMITIR_ALERT_PEDIDO_DT_FUTURA = 1 "
        "WHERE CODIGO_EMPRESA = 1");
    AbreLista();
    NovoPedido([](data::Query& p, TF_DigitacaoPedidoDetalhe&) { PedidoValido(p); });
    // At least two, not exactly two: the save that follows may add dialogs of its own to the list.
    ASSERT_GE(dialogs.Texts().size(), 2);
    EXPECT_EQ(dialogs.Texts()[0],
              "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as "
              "infromações.");
    EXPECT_EQ(dialogs.Texts()[1],
              "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos "
              "para evitar futuros problemas!");
}

// Pairs the modality typed with the freight type expected in the stored row.
struct FreteCaso {
    int modalidade;
    const char* tipo;
};

// The loop stores six orders filled with the same valid data, so the duplicate question is
// switched off; otherwise it could interrupt the later ones.
TEST_F(NovoPedidoTeste, FreightTypeFollowsTheModalityAtPosting) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0 "
        "WHERE CODIGO_EMPRESA = 1");
    AbreLista();
    // Modalities 0, 3 and 9 must be stored as C, and 1, 2 and 4 as F.
    const FreteCaso casos[] = {{0, "C"}, {1, "F"}, {2, "F"}, {3, "C"}, {4, "F"}, {9, "C"}};
    for (const auto& c : casos) {
        NovoPedido([&](data::Query& p, TF_DigitacaoPedidoDetalhe&) {
            PedidoValido(p);
            p.FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(c.modalidade);
        });
        // Orders made here have keys from 5000 up, which keeps the orders that were there before
        // out of the result. Each modality occurs once in the table of cases, so one row answers.
        EXPECT_EQ(Valor(QString("SELECT TIPO_FRETE FROM VELDA_VEN.PEDIDO WHERE CODIGO_MODALIDADE_FRETE = %1 AND "
                                "SEQUENCIAL_PEDIDO >= 5000")
                            .arg(c.modalidade))
                      .toString(),
                  c.tipo)
            << c.modalidade;
    }
}

// ---- Refusals ---------------------------------------------------------------------------------------------

struct RecusaCaso {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* nome;
    const char* preparo;  // SQL run before the list opens; empty: none
    // Runs after the order has been filled with valid values, so it spoils just what its case is
    // about. An empty lambda means that the SQL alone causes the refusal.
    std::function<void(data::Query&)> ajuste;
    // The complete message, compared character by character, including line breaks and double or
    // trailing spaces.
    const char* texto;
    ui::TMsgDlgType tipo;
};

// A separate parameterised fixture: GoogleTest builds a new object for each case and reports it
// under its own name, so one failing refusal does not hide the others.
class RecusaPedido : public PedidoTeste, public ::testing::WithParamInterface<RecusaCaso> {};

// Each case reserves a note number too, so that a refusal also has to show that no reservation
// stays behind.
TEST_P(RecusaPedido, ShowsItsMessageWritesNothingAndKeepsTheDetailInEdit) {
    const RecusaCaso& c = GetParam();
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0 WHERE CODIGO_EMPRESA = 1");
    if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
    AbreLista();
    // Taken after the preparing SQL and the opening of the list, so that the comparison at the end
    // covers the attempted save alone.
    const QString antes = Escritas();
    const auto g = NovoPedido([&](data::Query& p, TF_DigitacaoPedidoDetalhe& d) {
        PedidoValido(p);
        d.pnlNumeroReservado->SetVisible(true);  // as the category line shows it for a category reserving numbers
        p.FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(321);
        p.FieldByName("SERIE_RESERVADO_NOTA")->SetAsString("1");
        // Comes last because a case may clear or replace a value set just above, as the one that
        // empties the series does.
        c.ajuste(p);
    });
    EXPECT_TRUE(g.recusada);
    // Guards the two reads below, since a save without any message leaves a null pointer.
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.texto));
    EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
    EXPECT_EQ(Escritas(), antes) << "the reservation and the numbering occurrence are undone with the save";
}

// The valid order uses region, price table, condition and species 1, which is why the preparing
// SQL aims at those rows. Two cases lean on the shared setup: the row for 321, series 1, belongs
// to order 77 and so collides with the reservation each case types, and the SUFRAMA date of
// 10/03/2024 15:00 lies before the clock's 11/03/2024. The last argument builds each test's name
// from the case.
INSTANTIATE_TEST_SUITE_P(
    Passos, RecusaPedido,
    ::testing::Values(
        RecusaCaso{"CustomerOfAnotherAgent", "",
                   [](data::Query& p) { p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(1005); },
                   "Esse Cliente não é deste Representante!", ui::mtError},
        RecusaCaso{"BlockedPriceTable",
                   "INSERT INTO VELDA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES "
                   "(1, TO_DATE('01/03/2024', 'DD/MM/YYYY'), 'B')",
                   [](data::Query&) {}, "Não é possível realizar esta operação com uma Tabela Bloqueada!", ui::mtError},
        RecusaCaso{"BlockedCustomer", "", [](data::Query& p) { p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(1006); },
                   "Não é possível realizar esta operação com um Cliente Bloqueado!", ui::mtError},
        RecusaCaso{"FreightChargedOnModalityOne", "",
                   [](data::Query& p) {
                       // Both fields are needed: the charge is refused because of the modality,
                       // and the message allows it for 0 and 3.
                       p.FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(1);
                       p.FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
                   },
                   "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ", ui::mtError},
        RecusaCaso{"ReservedNumberWithoutSeries", "",
                   [](data::Query& p) { p.FieldByName("SERIE_RESERVADO_NOTA")->Clear(); },
                   "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor "
                   "Verifique!",
                   ui::mtWarning},
        RecusaCaso{"ReservedNumberOfAnotherOrder",
                   "INSERT INTO VELDA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
                   "MOTIVO, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (900, '1', 321, 321, 'Numeração Reservada para o "
                   "Pedido 77', 1, 77)",
                   [](data::Query&) {},
                   "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 77! Verifique!",
                   ui::mtWarning},
        RecusaCaso{"ConditionWithoutInstalments", "DELETE FROM VELDA_VEN.PARCELA_CONDICAO WHERE "
                   "SEQUENCIAL_CONDICAO_PAGAMENTO = 1",
                   [](data::Query&) {}, "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError},
        // Marta (entity 502) typed as the representative, so that leaving her edit keeps her.
        RecusaCaso{"CategoryNotOfTheAgent", "", [](data::Query& p) { p.FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(2);
                                                                      p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(502);
                                                                      // The customer changes along with the agent; one
                                                                      // belonging to another agent would be refused with
                                                                      // the message of the first case, before the category
                                                                      // is judged.
                                                                      p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(1002);
                                                                      p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(3); },
                   "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!",
                   ui::mtInformation},
        RecusaCaso{"InactiveAgent", "UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 7", [](data::Query&) {},
                   "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::mtError},
        RecusaCaso{"RegionWithoutTheAgent", "DELETE FROM VELDA_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = 1",
                   [](data::Query&) {}, "Este agente não é permitido para a região do cliente!", ui::mtInformation},
        RecusaCaso{"EntityWithoutPostalCode", "UPDATE VELDA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 1",
                   [](data::Query&) {}, "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!",
                   ui::mtWarning},
        RecusaCaso{"ConditionNotOfTheTable", "", [](data::Query& p) { p.FieldByName("NUMERO_TABELA")->SetAsInteger(200); },
                   "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning},
        RecusaCaso{"SpeciesNotAllowedWithTheCondition",
                   "DELETE FROM VELDA_FIN.ESPECIE_COBRANCA_CONDICAO WHERE ID_ESPECIE_COBRANCA = 1 AND "
                   "SEQUENCIAL_CONDICAO_PAGAMENTO = 1",
                   [](data::Query&) {},
                   "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!",
                   ui::mtError},
        RecusaCaso{"SpeciesNotOfTheRegion",
                   "INSERT INTO VELDA_FIN.REGIAO_ESPECIE_COBRANCA (SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA) VALUES "
                   "(1, 3)",
                   [](data::Query&) {}, "Espécie de Cobrança não permitida para esta Região de Venda! ", ui::mtError},
        RecusaCaso{"ExpiredSuframa",
                   "BEGIN UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1; "
                   "UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = '200400500', DATA_VALIDADE_SUFRAMA = "
                   "TO_DATE('10/03/2024 15:00', 'DD/MM/YYYY HH24:MI') WHERE CODIGO_CLIENTE = 1001; END;",
                   [](data::Query&) {},
                   "A data de validade SUFRAMA deste cliente venceu dia 10/03/2024!\r\nAtualize o cadastro do Cliente ou "
                   "escolha outra Categoria de Pedido que não valide clientes suframa.",
                   ui::mtError},
        RecusaCaso{"DeliveryDateRequiredByTheExportLayout",
                   "UPDATE VELDA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3 WHERE CODIGO_EMPRESA = 1",
                   [](data::Query& p) { p.FieldByName("DATA_ENTREGA")->Clear(); },
                   "É necessário informar a data de entrega!", ui::mtInformation},
        RecusaCaso{"InactiveCustomer", "UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1", [](data::Query&) {},
                   "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::mtError},
        RecusaCaso{"CityWithoutIbgeCode", "UPDATE VELDA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL WHERE ID_CIDADE = 1",
                   [](data::Query&) {},
                   "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 1 - CAMPO GRANDE",
                   ui::mtWarning}),
    [](const ::testing::TestParamInfo<RecusaCaso>& i) { return std::string(i.param.nome); });

// Customer 1006 is the one refused as blocked in the cases above with species 1. Here species 2 is
// the difference, and the order is stored.
TEST_F(NovoPedidoTeste, ACardSpeciesSkipsTheBlockedCustomerCheck) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0 WHERE CODIGO_EMPRESA = 1");
    AbreLista();
    const auto g = NovoPedido([](data::Query& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoValido(p);
        p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(1006);
        p.FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(2);
    });
    EXPECT_FALSE(g.recusada);
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE CODIGO_CLIENTE = 1006 AND ID_ESPECIE_COBRANCA = 2"), 1);
}

TEST_F(NovoPedidoTeste, TeamModeRefusesATeamTheUserDoesNotTypeFor) {
    // User and current company are set before the list opens, because the list settles its company
    // on opening; the ASSERT below confirms that it took company 2.
    conexao->setUserName("VENDAS1");
    conexao->packageState(hostdb::routines::kEmpresaAtual) = 2;
    AbreLista();
    ASSERT_EQ(lista->EmpresaSelecionada(), 2);
    const QString antes = Escritas();
    const auto g = NovoPedido([](data::Query& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoValido(p);
        // Overrides the team after the valid values, so that the team is the reason for the
        // refusal.
        p.FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(20);
    });
    EXPECT_TRUE(g.recusada);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              "O usuário \"VENDAS1\" não possui permissão de cadastro de pedidos\r\nna Equipe de Venda informada ou a "
              "equipe de venda não existe.\r\n\r\nInforme uma Equipe de Venda válida!");
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    EXPECT_EQ(Escritas(), antes);
}

TEST_F(NovoPedidoTeste, DuplicateOrderQuestionNoStopsAndASecondSaveClosesTheDetail) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0 WHERE CODIGO_EMPRESA = 1");
    // Gives the existing order the delivery date that the question quotes further down, which
    // makes the new order count as its duplicate.
    Sql("UPDATE VELDA_VEN.PEDIDO SET DATA_ENTREGA = TO_DATE('15/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_PEDIDO = 1005");
    AbreLista();
    const QString antes = Escritas();
    // Reading NEXTVAL uses up a key itself. If it returns 5000, the order started below takes 5001
    // and the last read of the test gets 5002, which is the difference of 2 expected there.
    const QVariant proximaChave = Valor("SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL");
    bool fechou = false;
    // This is the standing answer, given to the duplicate question. AnswerNext covers a single
    // dialog and is queued before each save for the question about closing the order.
    dialogs.Answer(ui::mrNo);
    // The handler stands in for the user while the modal detail is open, so it has to be
    // registered before the click on the list's button.
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        PedidoValido(*d.MainTable);
        dialogs.AnswerNext(ui::mrNo);  // "Fechar o pedido?"
        ui::testing::UserClick(*d.B_Grava);
        EXPECT_TRUE(d.Visible());
        // The refusal leaves the typed order in insert, so the user can go on from where the save
        // stopped.
        EXPECT_EQ(d.MainTable->State(), data::dsInsert);
        // The flag remembers the No. The second save finds it set, with nothing changed in the
        // order since.
        EXPECT_TRUE(lista->vValidouDuplicidadePedido);
        // Saving again without changes cancels and closes the detail.
        dialogs.AnswerNext(ui::mrNo);
        ui::testing::UserClick(*d.B_Grava);
        // A closed form may show it in either way, by being hidden or by having a modal result, so
        // both count.
        fechou = !d.Visible() || d.ModalResult() != ui::mrNone;
        // The handler supplies no result of its own, so the closing noted above comes from the
        // detail's save.
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*lista->B_Novo);
    EXPECT_TRUE(fechou);
    const QStringList textos = dialogs.Texts();
    // The save asks whether to close the order before the posting rules ask about the duplicate.
    ASSERT_GE(textos.size(), 2);
    EXPECT_EQ(textos.first(), "Fechar o pedido?");
    EXPECT_EQ(textos[1],
              "Esse cliente já possui pedido para a entrega no dia 15/03/2024. Este pedido foi digitado em "
              "11/03/2024! Deseja continuar?");
    // Position 1 is the duplicate question, since the question about closing the order comes at
    // position 0.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg)[1].type, ui::mtConfirmation);
    EXPECT_EQ(Escritas(), antes) << "the numbering occurrence goes with the refused order";
    // In browse the list holds no half-made record; an insert here would mean that a further order
    // had been started.
    EXPECT_EQ(lista->MainTable->State(), data::dsBrowse) << "no other order started behind the closed detail";
    EXPECT_EQ(Valor("SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL").toInt(), proximaChave.toInt() + 2)
        << "one key drawn, for the refused order only";
}

// A save refused before the post (a check) or after it (the delivery-date limit), then corrected and
// saved: the stored order has its one numbering occurrence, which the refusal had rolled back.
TEST_F(NovoPedidoTeste, AnOrderSavedAfterARefusalKeepsItsNumberingOccurrence) {
    // The limit is 4 days counted on the calendar from the clock's 11/03/2024: the 15th is still
    // accepted and the 16th is refused. The duplicate question is off because both cases store an
    // order.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0, "
        "DIAS_MAXIMO_ENTREGA = 4, TIPO_DIAS_MAXIMO_ENTREGA = 'C' WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        const char* nome;
        // The first lambda makes the order unacceptable, the second repairs the same field, so the
        // two saves differ in that one value.
        std::function<void(data::Query&)> recusada, corrigida;
        const char* texto;
    };
    const Caso casos[] = {
        {"customer of another agent", [](data::Query& p) { p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(1005); },
         [](data::Query& p) { p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(1001); },
         "Esse Cliente não é deste Representante!"},
        {"delivery beyond the limit",
         [](data::Query& p) { p.FieldByName("DATA_ENTREGA")->SetAsDateTime(QDateTime(QDate(2024, 3, 16), QTime(0, 0))); },
         [](data::Query& p) { p.FieldByName("DATA_ENTREGA")->SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime(0, 0))); },
         "Data de Entrega ultrapassou o limite permitido de 4 dias! Verificar o Parametro \"Dias Máximo Entrega\" "
         "nos cadastro de Parametro Comercial!"},
    };
    AbreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        QVariant chave;
        // Starts at -1, which no count can return, so the check for 0 also fails if the handler
        // never ran.
        int ocorrenciasNaRecusa = -1;
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            // The key exists as soon as the order is started, and it stays the same through the
            // refusal and the second save. It is kept outside the handler to find the rows later.
            chave = d.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->Value();
            PedidoValido(*d.MainTable);
            d.CheckBox1->SetChecked(true);
            c.recusada(*d.MainTable);
            dialogs.AnswerNext(ui::mrNo);  // "Fechar o pedido?"
            ui::testing::UserClick(*d.B_Grava);
            EXPECT_TRUE(d.Visible());
            // Counted between the two saves; after the second one the row is there and the
            // rollback could no longer be seen.
            ocorrenciasNaRecusa = Conta("VELDA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave.toString());
            c.corrigida(*d.MainTable);
            // The second save asks about closing the order again, so it needs an answer of its
            // own.
            dialogs.AnswerNext(ui::mrNo);
            ui::testing::UserClick(*d.B_Grava);
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*lista->B_Novo);
        // The refusal, then the second save's "Fechar o pedido?".
        const QStringList textos = dialogs.Texts();
        ASSERT_GE(textos.size(), 2);
        EXPECT_EQ(textos.last(), "Fechar o pedido?");
        // The text before the last one must be the refusal, which also proves that the second save
        // showed nothing but its question.
        EXPECT_EQ(textos[textos.size() - 2], QString::fromUtf8(c.texto));
        EXPECT_EQ(ocorrenciasNaRecusa, 0) << "the refused save wrote nothing";
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave.toString()), 1);
        // Exactly one row: 0 would mean that the corrected save did not write the occurrence
        // again, 2 that the refused one had survived.
        EXPECT_EQ(Conta("VELDA_VEN.OCORRENCIA_PEDIDO WHERE STATUS_PEDIDO = 0 AND CODIGO_EMPRESA = 1 AND "
                        "SEQUENCIAL_PEDIDO = " +
                        chave.toString()),
                  1);
    }
}

TEST_F(NovoPedidoTeste, DuplicateOrderAcceptedIsSavedAndASuccessfulPostClearsTheRefusal) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DATA_ENTREGA = TO_DATE('15/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_PEDIDO = 1005");
    AbreLista();
    // The flag starts out false and must still be false after the Yes, whereas a No leaves it
    // true.
    lista->vValidouDuplicidadePedido = false;
    // Answers the duplicate question with Yes, so the posting goes on and the order gets key 5000.
    dialogs.Answer(ui::mrYes);
    EXPECT_FALSE(NovoPedido([](data::Query& p, TF_DigitacaoPedidoDetalhe&) { PedidoValido(p); }).recusada);
    EXPECT_FALSE(lista->vValidouDuplicidadePedido);
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5000"), 1);
}

TEST_F(NovoPedidoTeste, ReservedNoteNumberIsOneRowOfTheOrderAndZeroRemovesIt) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0 WHERE CODIGO_EMPRESA = 1");
    AbreLista();
    EXPECT_FALSE(NovoPedido([](data::Query& p, TF_DigitacaoPedidoDetalhe& d) {
                     PedidoValido(p);
                     d.pnlNumeroReservado->SetVisible(true);  // as the category line shows it
                     p.FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(4567);
                     p.FieldByName("SERIE_RESERVADO_NOTA")->SetAsString("2");
                 }).recusada);
    // A single reserved number is stored as a range whose start and end are equal, 4567 to 4567.
    // The reason text is built with the order's key.
    EXPECT_EQ(Conta("VELDA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 4567 AND NUMERO_FINAL = 4567 AND SERIE = '2' AND "
                    "SEQUENCIAL_PEDIDO = 5000 AND MOTIVO = 'Numeração Reservada para o Pedido 5000' AND "
                    "USUARIO_CRIACAO = 'DEMO' AND CODIGO_EMPRESA = 1"),
              1);
    // The order changed to number 0: its reservation goes.
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 5000));
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [this](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        d.pnlNumeroReservado->SetVisible(true);
        // Zero is typed, not an empty field: it stands for no reservation and makes the save
        // delete the row written above.
        d.MainTable->FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(0);
        dialogs.AnswerNext(ui::mrNo);  // "Fechar o pedido?"
        ui::testing::UserClick(*d.B_Grava);
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*lista->B_Altera);
    // The table is counted without a filter, so the old row must be gone and no row for number 0
    // may have taken its place.
    EXPECT_EQ(Conta("VELDA_MAT.INUTILIZACAO_NFE"), 0);
}

// The order being typed holds no write of the session: its numbering occurrence, given its key and time
// when the order was started, is written by the save that stores the order; an order given up leaves none.
TEST_F(NovoPedidoTeste, TheNumberingOccurrenceComesWithTheOrdersSaveAndNothingIsHeldWhileTheOrderIsTyped) {
    // The same order is typed in both cases; what differs is whether the handler ends with a save
    // or a cancel.
    struct Caso {
        const char* nome;
        bool grava;
        int ocorrencias;  // the order's occurrence rows afterwards
    };
    AbreLista();
    // The saved case runs first, so the total at the end must still be its one row after the
    // second order has been given up.
    for (const Caso& c : {Caso{"saved", true, 1}, Caso{"given up", false, 0}}) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        QVariant chave;
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            chave = d.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->Value();
            PedidoValido(*d.MainTable);
            // Checked while the detail is open and filled: a write held at this point would keep
            // its locks for as long as the user takes to type.
            EXPECT_FALSE(hostdb::holdsWriteTransaction(*conexao)) << "the order is typed with no write held";
            EXPECT_EQ(Conta("VELDA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave.toString()), 0);
            if (!c.grava) {
                // The record is cancelled before the detail is, so the form closes with no insert
                // pending.
                d.MainTable->Cancel();
                d.Cancela();
                return int(ui::mrCancel);
            }
            dialogs.AnswerNext(ui::mrNo);  // "Fechar o pedido?"
            ui::testing::UserClick(*d.B_Grava);
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*lista->B_Novo);
        // The pending-orders alert of the new order was shown (the demo has such orders).
        ASSERT_FALSE(dialogs.Texts().isEmpty());
        EXPECT_TRUE(dialogs.Texts().first().startsWith("Atenção! Existem pedidos pendentes"));
        // Neither way out may leave a transaction open on the connection.
        EXPECT_FALSE(conexao->inTransaction());
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave.toString()), c.grava ? 1 : 0);
        // The order's time is the clock's 10:00 of 11/03/2024, and the time of the last change
        // equals it. For the order given up the same query must find nothing.
        EXPECT_EQ(Conta("VELDA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave.toString() +
                        " AND CODIGO_EMPRESA = 1 AND STATUS_PEDIDO = 0 AND STATUS_FATURAMENTO = 0 AND "
                        "USUARIO_ULT_ALT_PEDIDO = 'DEMO' AND DATA_PEDIDO = TO_DATE('11/03/2024 10:00', 'DD/MM/YYYY HH24:MI') "
                        "AND DATA_ULT_ALTERACAO = DATA_PEDIDO"),
                  c.ocorrencias);
        // CURRVAL is the last value this session drew from the sequence, so equality shows that
        // the row carries that key. An order given up has no row to compare.
        if (c.grava) {
            EXPECT_EQ(Valor("SELECT ID_OCORRENCIA_PEDIDO FROM VELDA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                            chave.toString()),
                      Valor("SELECT VELDA_VEN.SQ_OCORRENCIA_PEDIDO.CURRVAL FROM DUAL"))
                << "its key is the sequence's";
        }
    }
    EXPECT_EQ(Conta("VELDA_VEN.OCORRENCIA_PEDIDO"), 1) << "none for the order given up";
}

// The duplicate-order question of a save that also reserves a note number waits with nothing written: the
// reservation is made once every check has passed. "Yes" stores the order with its reservation, "No" stores
// neither.
TEST_F(NovoPedidoTeste, TheDuplicateQuestionWaitsBeforeTheReservationIsWritten) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DATA_ENTREGA = TO_DATE('15/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_PEDIDO = 1005");
    // One number serves for both tables, because the order and its reservation have to be stored
    // together or not at all.
    struct Caso {
        const char* nome;
        int resposta;
        int linhas;  // the order's rows and its reservation rows afterwards
    };
    AbreLista();
    // The order of the cases matters. The No leaves the reservation table empty, which the check
    // inside the question expects on the second pass too; a Yes first would leave number 4567
    // there, reserved for another order.
    for (const Caso& c : {Caso{"no", ui::mrNo, 0}, Caso{"yes", ui::mrYes, 1}}) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        // A No leaves this flag set, so it is cleared before each pass; otherwise the second order
        // would start as one already refused.
        lista->vValidouDuplicidadePedido = false;
        QVariant chave;
        bool perguntou = false;
        // Answering through a function lets the test look at the connection and the table at the
        // very moment the question is on screen, before the reply decides about the write.
        dialogs.AnswerBy([&](const ui::DialogCall& pergunta) {
            // Keeps the result for the latest question that reached this function, so a different
            // question arriving afterwards would turn it false.
            perguntou = pergunta.text.startsWith("Esse cliente já possui pedido para a entrega no dia 15/03/2024");
            EXPECT_FALSE(hostdb::holdsWriteTransaction(*conexao)) << "the question waits with no write held";
            EXPECT_EQ(Conta("VELDA_MAT.INUTILIZACAO_NFE"), 0);
            return c.resposta;
        });
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            chave = d.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->Value();
            PedidoValido(*d.MainTable);
            // Typed out here so that it matches the date given to order 1005 and the question is
            // certain to concern that day.
            d.MainTable->FieldByName("DATA_ENTREGA")->SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
            d.pnlNumeroReservado->SetVisible(true);  // as the category line shows it
            d.MainTable->FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(4567);
            d.MainTable->FieldByName("SERIE_RESERVADO_NOTA")->SetAsString("2");
            dialogs.AnswerNext(ui::mrNo);  // "Fechar o pedido?"
            ui::testing::UserClick(*d.B_Grava);
            // After a No the detail is still open in insert and has to be left by cancelling.
            // After a Yes the order is already posted and this branch is skipped.
            if (d.Visible() && d.MainTable->State() == data::dsInsert) {
                d.MainTable->Cancel();
                d.Cancela();
                return int(ui::mrCancel);
            }
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*lista->B_Novo);
        EXPECT_TRUE(perguntou);
        // The key was kept before the save, so the search also works for the refused order, where
        // it must find no row.
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave.toString()), c.linhas);
        EXPECT_EQ(Conta("VELDA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 4567 AND SERIE = '2' AND SEQUENCIAL_PEDIDO = " +
                        chave.toString()),
                  c.linhas);
    }
}

// A limit in days, a date typed as day, month and year, and whether the save should go through.
struct EntregaCaso {
    int dias;
    const char* entrega;
    bool aceita;
};

// Business days are counted from Friday the 8th: with 2 allowed, Monday the 11th is the first and
// Tuesday the 12th the last accepted, so the 13th is refused. With 0 just the same day passes, and
// a date already gone, the 7th, is refused too.
TEST_F(NovoPedidoTeste, DeliveryDateWithinTheBusinessDaysLimit) {
    Relogio(QDate(2024, 3, 8));  // a Friday
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0, "
        "TIPO_DIAS_MAXIMO_ENTREGA = 'U' WHERE CODIGO_EMPRESA = 1");
    AbreLista();
    const EntregaCaso casos[] = {{2, "12/03/2024", true}, {2, "13/03/2024", false}, {0, "08/03/2024", true},
                                 {0, "11/03/2024", false}, {2, "07/03/2024", false}};
    for (const auto& c : casos) {
        Sql(QString("UPDATE VELDA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = %1 WHERE CODIGO_EMPRESA = 1").arg(c.dias));
        // The list opened this query before the limit was changed, so it is closed and opened
        // again to load the new value; without that the save could still go by the earlier limit.
        lista->Q_Parametros->Close();
        lista->Q_Parametros->Open();
        dialogs.ClearCalls();
        // Counted anew on each pass, because the accepted cases before it have already added
        // orders.
        const int antes = Conta("VELDA_VEN.PEDIDO");
        const auto g = NovoPedido([&](data::Query& p, TF_DigitacaoPedidoDetalhe& d) {
            PedidoValido(p);
            p.FieldByName("DATA_ENTREGA")->SetAsDateTime(
                QDateTime(QDate::fromString(QString::fromLatin1(c.entrega), "dd/MM/yyyy"), QTime(0, 0)));
            d.CheckBox1->SetChecked(true);
        });
        // A refused date must be reported as a refusal and must also add no row, hence the two
        // checks.
        EXPECT_EQ(g.recusada, !c.aceita) << c.dias << " " << c.entrega;
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO"), antes + (c.aceita ? 1 : 0)) << c.entrega;
        // The expected text names a limit of 2, so it applies to the 13th and the 7th; for the
        // limit of 0 the refusal alone is checked. Counting by U adds the word for business days,
        // which the text of the calendar count with C does not have.
        if (!c.aceita && c.dias == 2) {
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text,
                      "Data de Entrega ultrapassou o limite permitido de 2 dias úteis! Verificar o Parametro \"Dias "
                      "Máximo Entrega\" nos cadastro de Parametro Comercial!");
        }
    }
}

}  // namespace
