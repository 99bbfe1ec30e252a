// Posting the current loading list: the checks every post of Q_Romaneio passes, in their order, with
// their texts and kinds; a refused post keeps the row in edit and writes nothing.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Testing.h"

namespace {

// Shared steps for the tests below: Altera builds an edit on the current row, Grava posts it and
// turns a refusal into false, and Mensagem and Tipo read the first dialog of that post. Since a
// refused row stays in edit, a test can correct one field and call Grava again, with the values
// typed earlier still pending.
class Postagem : public FaturamentoTeste {
  protected:
    // One transported list of company 1 with its shipped order and the screen on it.
    void ListaTransportada(int modalidade = 0) {
        // The last two strings are extra columns and their values, paired by position: carrier 1,
        // driver 10, vehicle 1.
        Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "", modalidade,
                 "SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, CODIGO_VEICULO", "1, 10, 1");
        // List and order are inserted before Abre, so the screen opens on data that already
        // exists. The ASSERT_TRUE below ends only this helper when the list is not found; the
        // calling test would still go on.
        Pedido(7001, 5001, "A");
        Abre();
        TodasAsSituacoes();
        ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5001));
    }
    // The detail screen as it posts a real edit of the list.
    void DetalheAberto(bool exibindo = false) {
        // The pointer is not kept, because the next line reaches the form through its global
        // variable, which construction has to set. Created and shown are different states for the
        // checks, hence the parameter. The flag is raised last, so that it stands when the test
        // posts.
        new TF_Faturamento_Detalhe_Romaneio(&ui::Application::Instance());
        if (exibindo) F_Faturamento_Detalhe_Romaneio->ShowForm();
        tela->grava_romaneio = true;
    }
    data::Query& Q() { return *tela->Q_Romaneio; }
    // Edit is called only when the row is not yet in edit. Several calls therefore add up to one
    // pending edit, and a call after a refused post goes on with that same edit.
    void Altera(const QString& campo, const QVariant& valor) {
        if (Q().State() != data::dsEdit) Q().Edit();
        Q().FieldByName(campo)->SetValue(valor);
    }
    // Posts; true when it passed. A refusal leaves one message.
    bool Grava() {
        // Cleared first, so that Mensagem and Tipo speak of this post and not of an earlier one or
        // of the opening of the screen.
        dialogs.ClearCalls();
        try {
            Q().Post();
            return true;
        } catch (const rtl::EAbort&) {
            // Only EAbort counts as a refusal. Any other exception, such as a database error,
            // leaves Grava and fails the test instead of passing for a refused post.
            return false;
        }
    }
    // value(0) gives an empty string when no dialog was shown, so this can also be streamed into
    // the failure text of a post that was expected to pass.
    QString Mensagem() const { return dialogs.Texts().value(0); }
    // mtCustom stands for "no dialog", which keeps the index 0 from being read on an empty list.
    ui::TMsgDlgType Tipo() const { return dialogs.Calls().empty() ? ui::mtCustom : dialogs.Calls()[0].type; }
};

TEST_F(Postagem, TickingARowNeverRunsTheChecksOfTheDetailOrOfEveryPost) {
    // A list that fails nearly everything: inactive vehicle, seal with unshipped orders, no carrier.
    Romaneio(5001, 1, "02/03/2026 08:00", "", "", 0, "CODIGO_VEICULO, CODIGO_ENTREGADOR", "2, 11");
    Pedido(7001, 5001, "A");
    Sql("UPDATE VELDA_VEN.PEDIDO SET EXPEDIDO = 0");
    Abre();
    // This leaves grava_romaneio true with the detail screen shown, the state in which a post
    // would run its checks. The silence after Marca is thus due to the marking itself, which also
    // has to leave the flag false.
    DetalheAberto(true);
    dialogs.ClearCalls();
    Marca(5001);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Coluna(5001, "SELECAO_EDOC"), "1");
    EXPECT_EQ(Q().State(), data::dsBrowse);
    EXPECT_FALSE(tela->grava_romaneio);
    Marca(5001);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Coluna(5001, "SELECAO_EDOC"), "0");
}

TEST_F(Postagem, AJustificationOfFifteenCharactersAfterTrimmingPassesAndFourteenDoNot) {
    ListaTransportada();
    tela->GravandoFreteRomaneio = true;
    // Six blanks surround the letters: 20 characters in all, but 14 after trimming, so a check of
    // the raw length would let this pass. The refused field must keep its blanks, since trimming
    // serves the check only.
    Altera("JUSTIFICATIVA_ALTERACAO_FRETE", "   ABCDEFGHIJKLMN   ");  // 14
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "É Necessário informar uma Justificativa maior que 15 caracteres");
    EXPECT_EQ(Tipo(), ui::mtWarning);
    EXPECT_EQ(Q().State(), data::dsEdit);
    EXPECT_EQ(Q().FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE")->AsString(), "   ABCDEFGHIJKLMN   ");
    Altera("JUSTIFICATIVA_ALTERACAO_FRETE", "   ABCDEFGHIJKLMNO   ");  // 15
    EXPECT_TRUE(Grava());
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// One row of the table below. An empty mensagem marks the case that must pass, and tipo is then
// not read.
struct CasoPedidoCTe {
    const char* caso;
    QVariant pedido;
    QString mensagem;
    ui::TMsgDlgType tipo;
};
// GoogleTest finds this overload through the namespace of the struct and prints the case name in
// failures instead of the raw bytes.
void PrintTo(const CasoPedidoCTe& c, std::ostream* os) {
    *os << c.caso;
}
class PedidoCTe : public Postagem, public ::testing::WithParamInterface<CasoPedidoCTe> {};

TEST_P(PedidoCTe, TheCTeOrderOfAnOutsideCarrierIsRequiredAndChecked) {
    const CasoPedidoCTe& c = GetParam();
    // Order 1 is the good one, and each of the others spoils one thing: 2 has another emitter, 3
    // and 4 another status, and 5 has used 500 of 500, leaving 0 where order 1 leaves 500 - 100 =
    // 400. A case that fails thus points to one check.
    Sql("INSERT INTO VELDA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR_TOTAL, VALOR_UTILIZADO) "
        "VALUES (1, 101, 'A', 500, 100)");
    Sql("INSERT INTO VELDA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR_TOTAL, VALOR_UTILIZADO) "
        "VALUES (2, 104, 'A', 500, 100)");
    Sql("INSERT INTO VELDA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR_TOTAL, VALOR_UTILIZADO) "
        "VALUES (3, 101, 'F', 500, 100)");
    Sql("INSERT INTO VELDA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR_TOTAL, VALOR_UTILIZADO) "
        "VALUES (4, 101, 'C', 500, 100)");
    Sql("INSERT INTO VELDA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR_TOTAL, VALOR_UTILIZADO) "
        "VALUES (5, 101, 'A', 500, 500)");
    ListaTransportada();
    // Shown, not just created: the order is demanded only then.
    // HooksAreLimitedByTheFirstBoneInQuantityShipped posts the same kind of list with an empty
    // order and a screen that is only created, and passes.
    DetalheAberto(true);
    Altera("ID_CTE_PEDIDO", c.pedido);
    if (c.mensagem.isEmpty()) {
        EXPECT_TRUE(Grava()) << Mensagem().toStdString();
        return;
    }
    EXPECT_FALSE(Grava());
    // Comparing the whole list also proves that the first refusal ends the checks, as a second
    // message would break the equality.
    ASSERT_EQ(dialogs.Texts(), QStringList{c.mensagem});
    EXPECT_EQ(Tipo(), c.tipo);
    EXPECT_EQ(Q().State(), data::dsEdit);
}

// The texts are compared exactly, down to the line break and the trailing blank. Key 99 is
// inserted nowhere, which makes it the unknown order. The lambda turns caso into the test's name,
// so a new case needs a unique name of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Postagem, PedidoCTe,
    ::testing::Values(
        CasoPedidoCTe{"Empty", QVariant(),
                      "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
                      "Transporte.\r\nÉ necessário informar o Pedido CT-e. ",
                      ui::mtInformation},
        CasoPedidoCTe{"Unknown", 99, "Atenção! Pedido CT-e não cadastrado.", ui::mtInformation},
        CasoPedidoCTe{"OtherEmitter", 2, "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.",
                      ui::mtConfirmation},
        CasoPedidoCTe{"Closed", 3, "Atenção! O Pedido CT-e informado já está Fechado.", ui::mtConfirmation},
        CasoPedidoCTe{"Cancelled", 4, "Atenção! O Pedido CT-e informado foi Cancelado.", ui::mtConfirmation},
        CasoPedidoCTe{"NoBalance", 5, "Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", ui::mtInformation},
        CasoPedidoCTe{"Valid", 1, "", ui::mtCustom}),
    [](const auto& info) { return std::string(info.param.caso); });

// With recusa true the test expects the one refusal text, a row still in edit and an unwritten
// column; with false, a silent post that returns the row to browse.
struct CasoNotaRetorno {
    const char* caso;
    const char* local;  // LOCAL_EXPEDICAO of the list
    QVariant nota;      // the return note typed on the list
    bool recusa;
};
void PrintTo(const CasoNotaRetorno& c, std::ostream* os) {
    *os << c.caso;
}
class NotaRetorno : public Postagem, public ::testing::WithParamInterface<CasoNotaRetorno> {};

// Every post (mark unchanged) checks the warehouse's return note, detail screen or not.
TEST_P(NotaRetorno, AWarehouseListsReturnNoteMustBeTheWarehouseAdministratorsAndOnlyItsOwn) {
    const CasoNotaRetorno& c = GetParam();
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (201, 'ARMAZENS GERAIS SANTOS', 1)");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (202, 'OUTRO ARMAZEM', 1)");
    // The note's owner is matched through the entity: warehouse 1 belongs to entity 201, which is
    // supplier 301, the sender of notes 401 and 403. Supplier 302 is entity 202, so its note 402
    // does not fit.
    Sql("INSERT INTO VELDA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE) VALUES (1, 'SANTOS', 201)");
    Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (301, 201, 'SANTOS')");
    Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (302, 202, 'OUTRO')");
    // 401 and 403 come from the administrator, 402 from another supplier; 403 is already on list 5002.
    for (auto [nota, fornecedor] : {std::pair{401, 301}, {402, 302}, {403, 301}})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                           "CODIGO_FORNECEDOR, NOTA_ENTRADA) VALUES (%1, 1, %2, %1)")
                .arg(nota)
                .arg(fornecedor));
    // Warehouse 1 is set in every case, even for "L", so that LOCAL_EXPEDICAO alone decides: note
    // 402 is refused with "A" and accepted with "L".
    Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "", 0,
             "SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, CODIGO_VEICULO, LOCAL_EXPEDICAO, ID_ARMAZEM_EXPORTACAO",
             QStringLiteral("1, 10, 1, '%1', 1").arg(QString::fromLatin1(c.local)));
    Pedido(7001, 5001, "A");
    // This list makes note 403 a taken one: its supplier is right, so only the link to another
    // list can refuse it.
    Romaneio(5002, 1, "01/03/2026 08:00", "", "", 0, "SEQUENCIAL_NOTA_ENTRADA", "403");
    Abre();
    TodasAsSituacoes();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_ROMANEIO", 5001));
    Altera("SEQUENCIAL_NOTA_ENTRADA", c.nota);
    if (!c.recusa) {
        EXPECT_TRUE(Grava()) << Mensagem().toStdString();
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        EXPECT_EQ(Q().State(), data::dsBrowse);
        return;
    }
    EXPECT_FALSE(Grava());
    ASSERT_EQ(dialogs.Texts(), QStringList{"Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está "
                                           "vinculada a outro Romaneio! "});
    EXPECT_EQ(Tipo(), ui::mtError);
    EXPECT_EQ(Q().State(), data::dsEdit);
    // The typed note stays in the row for correction, while the table column below is still null,
    // which shows that nothing was written.
    EXPECT_EQ(Q().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), c.nota.toInt());
    EXPECT_FALSE(Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001")
                     .isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Postagem, NotaRetorno,
    ::testing::Values(CasoNotaRetorno{"AdministratorsNote", "A", 401, false},
                      CasoNotaRetorno{"AnotherSuppliersNote", "A", 402, true},
                      CasoNotaRetorno{"NoteOfAnotherList", "A", 403, true},
                      CasoNotaRetorno{"UnknownNote", "A", 999, true},
                      CasoNotaRetorno{"NoNote", "A", QVariant(), false},
                      CasoNotaRetorno{"NotShippedFromAWarehouse", "L", 402, false}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST_F(Postagem, HooksAreLimitedByTheFirstBoneInQuantityShipped) {
    ListaTransportada();
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 12 WHERE SEQUENCIAL_PEDIDO = 7001");
    // A bone-in item with weighed boxes too: only the first quantity limits the hooks.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, EXPEDIDO) VALUES (7002, 7001, 1, 40, 40, 1)");
    // One lot row for each of the 40 units of item 7002, so that a limit taken from boxes or from
    // the sum of the items (12 + 40 = 52) would let 13 hooks through.
    for (int i = 0; i < 40; ++i)
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE) VALUES (7002, 'L%1')")
                .arg(i));
    conexao->commit();
    DetalheAberto();
    Altera("ID_CTE_PEDIDO", QVariant());
    Altera("QUANTIDADE_GANCHO", 13);
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (12)!");
    EXPECT_EQ(Tipo(), ui::mtError);
    Altera("QUANTIDADE_GANCHO", -12);
    EXPECT_TRUE(Grava()) << Mensagem().toStdString();
}

TEST_F(Postagem, HooksWithoutBoneInLoadAreRefused) {
    ListaTransportada();
    // Product 1 is the bone-in one of the test above; with product 2 on every item no such load is
    // left. A single hook then gets a text of its own, not the limit message with a zero.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2");
    conexao->commit();
    DetalheAberto();
    Altera("QUANTIDADE_GANCHO", 1);
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui "
                          "carregamento de carne com osso!");
}

TEST_F(Postagem, AVehicleMustExistAndBeActive) {
    ListaTransportada();
    // No detail screen is opened, so this check belongs to every post. Vehicle 2 is inactive, 9
    // does not exist and 1 is valid; all three are tried within the same edit.
    Altera("CODIGO_VEICULO", 2);
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "Atenção! Veículo encontra-se Inativo no sistema. Verifique!");
    EXPECT_EQ(Tipo(), ui::mtWarning);
    Altera("CODIGO_VEICULO", 9);
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "Atenção! Veículo não localizado. Verifique!");
    Altera("CODIGO_VEICULO", 1);
    EXPECT_TRUE(Grava());
}

TEST_F(Postagem, InactivePeopleOfATransportedListAreRefusedWithTheirOwnText) {
    ListaTransportada();
    // The name columns come from the search: the delivery man is named when the list is reread.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = 11");
    conexao->commit();
    // Rereading has to leave the screen on list 5001, because Altera edits the current row without
    // locating it again. The pallet quantity is changed only to have something to post.
    tela->AtualizaRomaneios(5001);
    Altera("QUANTIDADE_PALLET", 1);
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(),
              "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
    EXPECT_EQ(Tipo(), ui::mtError);
}

TEST_F(Postagem, ModalityNineNeedsNoCarrierWeighingCTeOrderOrActivePeople) {
    // The same switch makes the modality 0 list of the next test demand a weighing. Delivery man
    // 11 is the inactive one refused above, and no carrier is given, so modality 9 alone lets this
    // post pass.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET SOLICITA_PLACA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 1");
    Romaneio(5001, 1, "02/03/2026 08:00", "", "L1", 9, "CODIGO_ENTREGADOR", "11");
    Pedido(7001, 5001, "A");
    Abre();
    TodasAsSituacoes();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_ROMANEIO", 5001));
    DetalheAberto(true);
    Altera("PLACA_VEICULO", "ZZZ1A11");
    EXPECT_TRUE(Grava()) << Mensagem().toStdString();
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(Postagem, ATransportedListNeedsACarrierAndTheWeighingTheCompanyAsksFor) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET SOLICITA_PLACA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 1");
    ListaTransportada();
    DetalheAberto();
    Altera("SEQUENCIAL_TRANSPORTADORA", QVariant());
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "É necessário selecionar a Transportadora !");
    EXPECT_EQ(Tipo(), ui::mtError);
    // With the carrier back, the same edit gets as far as the weighing check, which shows that the
    // carrier is checked first.
    Altera("SEQUENCIAL_TRANSPORTADORA", 1);
    EXPECT_FALSE(Grava());
    ASSERT_EQ(dialogs.Texts(), QStringList{"É necessário informar uma pesagem para este romaneio."});
    // The weighing refusal is a message box, so its kind and caption are compared rather than a
    // dialog type. The ASSERT_EQ before it guarantees that entry 0 exists.
    EXPECT_EQ(dialogs.Calls()[0].kind, ui::DialogKind::MessageBox);
    EXPECT_EQ(dialogs.Calls()[0].caption, "Faturamento");
}

TEST_F(Postagem, TheFirstSealOfAListWithUnshippedOrdersIsRefusedAndNothingIsWritten) {
    ListaTransportada();
    // The order is reopened after the screen has loaded the list. The list has no seal yet, so the
    // number typed below is its first.
    Sql("UPDATE VELDA_VEN.PEDIDO SET EXPEDIDO = 0");
    conexao->commit();
    DetalheAberto();
    Altera("NUMERO_LACRE", "123456");
    EXPECT_FALSE(Grava());
    ASSERT_EQ(dialogs.Texts(), QStringList{"Não é permitido gravar o número do lacre no romaneio, pois existem pedidos "
                                           "que não foram encerrados na Expedição. Por favor, verifique!"});
    EXPECT_EQ(dialogs.Calls()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(Tipo(), ui::mtWarning);
    EXPECT_EQ(Q().State(), data::dsEdit);
    EXPECT_EQ(Q().FieldByName("NUMERO_LACRE")->AsString(), "123456");
    EXPECT_FALSE(Valor("SELECT NUMERO_LACRE FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001").isValid());
}

TEST_F(Postagem, ASealTypedWhileTheFreightIsHandledNeedsTheFreightClosedFirst) {
    ListaTransportada();
    // Both flags are set by hand, without a detail screen, to put the post in the state of freight
    // handling.
    tela->frete = true;
    tela->grava_romaneio = true;
    Altera("NUMERO_LACRE", "778899");
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!");
    EXPECT_EQ(Tipo(), ui::mtWarning);
    // A release user on the list counts as the freight being closed. The seal typed before is
    // still pending, so this post carries both fields.
    Altera("USUARIO_LIBERACAO_FATURAMENTO", "LIBERADOR");
    EXPECT_TRUE(Grava());
}

TEST_F(Postagem, UnderTodasAListIsPostedWithItsOwnCompanysSwitches) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    ListaTransportada();
    // "<Todas>" sets the parameter query to company 0, which is no single company. The post has to
    // move it to company 1, the list's own, before it can see the switch turned on above; the
    // later expectation of 1 proves that move.
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->combo_empresas, 2));  // "<Todas>"
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_ROMANEIO", 5001));
    EXPECT_EQ(tela->Q_Parametros->ParamByName("CODIGO_EMPRESA")->AsInteger(), 0);
    DetalheAberto();
    Altera("ID_TIPO_OPERACAO_TRANSP", QVariant());
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.");
    EXPECT_EQ(Tipo(), ui::mtInformation);
    EXPECT_EQ(tela->Q_Parametros->ParamByName("CODIGO_EMPRESA")->AsInteger(), 1);
    Altera("ID_TIPO_OPERACAO_TRANSP", 3);
    Altera("ID_CTE_PEDIDO", QVariant());
    EXPECT_TRUE(Grava()) << Mensagem().toStdString();
    EXPECT_EQ(Q().FieldByName("ID_TIPO_OPERACAO_TRANSP")->AsInteger(), 3);
}

TEST_F(Postagem, WithoutMultiCTeTheTransportOperationTypeIsCleared) {
    ListaTransportada();
    DetalheAberto();
    // The same value 3 survives in the test above, where the switch is on. Here the post succeeds
    // and empties the field itself, without a message.
    Altera("ID_TIPO_OPERACAO_TRANSP", 3);
    EXPECT_TRUE(Grava()) << Mensagem().toStdString();
    EXPECT_TRUE(Q().FieldByName("ID_TIPO_OPERACAO_TRANSP")->IsNull());
}

TEST_F(Postagem, SelectingAndClearingEveryRowPostsOnlyTheChangedMarksAndShowsNoMessage) {
    // Two lists, the second failing the vehicle check of every post.
    Romaneio(5001, 1, "02/03/2026 08:00", "", "");
    Pedido(7001, 5001, "A");
    Romaneio(5002, 1, "02/03/2026 08:00", "", "", 0, "CODIGO_VEICULO", "2");
    Pedido(7002, 5002, "A");
    Abre();
    // Raised so that the buttons start from the state in which a post runs the checks. Vehicle 2
    // of list 5002 would then be refused, so the absence of messages shows that marking skips
    // them.
    tela->grava_romaneio = true;
    ui::testing::UserClick(*tela->b_SelecionarTodos);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 2);
    ui::testing::UserClick(*tela->b_DesmarcarTodos);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 0);
    EXPECT_EQ(Coluna(5001, "SELECAO_EDOC"), "0");
    EXPECT_EQ(Coluna(5002, "SELECAO_EDOC"), "0");
}

TEST_F(Postagem, PalletsOfBonelessLoadNeedTheOrdersPalletQuantity) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_PALLET = 1 WHERE CODIGO_EMPRESA = 1");
    ListaTransportada();
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2");
    // The load is tied to a pallet in steps: order item 7001 has lot 'A', which points to entry
    // lot 1, which stands on pallet 77.
    Sql("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_PALLET_EXPEDICAO) VALUES (1, 77)");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE, ID_LOTE_ENTRADA) VALUES (7001, 'A', 1)");
    conexao->commit();
    Altera("QUANTIDADE_PALLET", 1);
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Mensagem(), "Atenção! Informe a quantidade de pallets por pedido em Controle de Pallets!");
    EXPECT_EQ(Tipo(), ui::mtInformation);
    // Only the order changes, in the database, while the list stays in edit. The second post
    // passes, so the orders are read anew each time. The list says 1 pallet and the order 2, so
    // the quantity has to be filled in, not equal.
    Sql("UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PALLET = 2");
    conexao->commit();
    EXPECT_TRUE(Grava());
}

}  // namespace
