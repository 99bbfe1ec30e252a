// The order of a return: a new order's defaults, the checks before its header is saved in their order,
// and the entry's confirmation and closing rules.

#include <QDir>
#include <functional>

#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "sales/notes/tests/returns/DevolucaoTeste.h"
#include "platform/rtl/Relogio.h"

namespace {

// Shared driver for the tests below. The entry is modal, so whatever needs the screen open has to
// run in the two callbacks handed to NovoPedido. By the time NovoPedido returns, the order has
// been left or saved, and the test can only look at the database, the recorded dialogs and what
// the callbacks copied out.
class PedidoDevolucaoTeste : public DevolucaoTeste {
  protected:
    // Opens the entry on a new order; inside, preenche fills it and age acts; then Sair.
    void NovoPedido(const std::function<void()>& preenche, const std::function<void()>& age) {
        // The screen and its modal handler must exist before NovoRegistro, because the handler
        // runs while that call is showing the form. It also holds both callbacks by reference, so
        // it may only run within this call.
        CriaTela();
        dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form&) {
            // Either callback may be passed as nullptr: it becomes an empty std::function, which
            // tests false here and is skipped.
            if (preenche) preenche();
            if (age) age();
            // Sair is clicked only if age left the screen open. After a successful B_Grava or an
            // accepted Sair there is nothing more to close, and a second click could bring up a
            // dialog the test does not expect.
            if (tela->Visible() && tela->ModalResult() == ui::mrNone) {
                // The No is queued only while the order is still in edit, to answer the question
                // raised by leaving it. An order already posted gets no answer queued here.
                if (detalhe::EmEdicao(&Pedido())) dialogs.Answer(ui::mrNo);
                ui::testing::UserClick(*tela->B_Sair);
            }
            // The handler adds no result of its own; the clicks above decide how the screen
            // closes.
            return ui::mrNone;
        });
        tela->NovoRegistro(&Pedido());
    }
    // The first message the user saw (the screen's own showing is a dialog call too).
    ui::DialogCall PrimeiraMensagem() {
        const auto mensagens = dialogs.CallsOf(ui::DialogKind::MessageDlg);
        // With no message recorded, an empty call is returned instead of reading the front of an
        // empty list, so a comparison of its text fails plainly.
        return mensagens.empty() ? ui::DialogCall{} : mensagens.front();
    }
    // The 'f' format with no decimals keeps the key usable in SQL and in comparisons. The default
    // format has six significant digits and would turn 1234567 into 1.23457e+06.
    QString SequenciaNova() { return QString::number(Campo("SEQUENCIAL_PEDIDO")->AsFloat(), 'f', 0); }
};

}  // namespace

TEST_F(PedidoDevolucaoTeste, ANewOrderTakesItsKeyFromTheCompanySequenceElseTheCommonOne) {
    struct Caso {
        const char* nome;
        // A null string is written to the database as SQL NULL; any other value is written between
        // quotes.
        QString sequencia;  // VELDA_VEN.PARAMETROS.SQ_PEDIDO
        int controla;
        // Zero means the key is not fixed in advance, and the test works it out from the common
        // sequence.
        double chave;
        // How many occurrence rows the new order is expected to have left behind.
        int ocorrencias;
    };
    // Created once, before the loop, so its first value is 7000. Only the second case names it in
    // PARAMETROS; had the first case drawn from it, the second would get 7001 and fail.
    Sql(QStringLiteral(
        "CREATE SEQUENCE VELDA_VEN.SQ_PEDIDO_EMPRESA1 START WITH 7000 INCREMENT BY 1 NOCACHE"));
    const Caso casos[] = {
        {"no company sequence", QString(), 0, 0, 0},  // the common sequence's next value
        {"the company's own sequence, numbering controlled", QStringLiteral("VELDA_VEN.SQ_PEDIDO_EMPRESA1"),
         1, 7000, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET SQ_PEDIDO = %1")
                .arg(c.sequencia.isEmpty() ? QStringLiteral("NULL")
                                           : QStringLiteral("'%1'").arg(c.sequencia)));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_NUMERACAO_PEDIDO = %1").arg(c.controla));
        Sql(QStringLiteral("COMMIT"));
        // The common sequence's next value is one past the value drawn now.
        const double esperada =
            c.chave != 0
                ? c.chave
                : Valor(QStringLiteral("SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL")).toDouble() + 1;
        QStringList visto;
        NovoPedido(
            [&] {
                // Read in the first callback, before anything is typed or Sair is clicked, so
                // these are the values the new order was given on opening.
                visto << SequenciaNova() << Campo("NUMERO_PEDIDO")->AsString()
                      << Campo("SITUACAO")->AsString() << Campo("MERCADO")->AsString()
                      << Campo("USUARIO_DIGITACAO")->AsString() << Campo("CODIGO_EMPRESA")->AsString()
                      << Campo("DATA_EMISSAO")->AsDateTime().date().toString(Qt::ISODate)
                      << Campo("DATA_CHEGADA")->AsDateTime().date().toString(Qt::ISODate)
                      << Campo("ORDEM_CARREGAMENTO")->AsString()
                      << Campo("PERCENTUAL_FATURAMENTO")->AsString();
            },
            nullptr);
        const QString chave = QString::number(esperada, 'f', 0);
        const QString hoje = rtl::HojeNaMaquina().toString(Qt::ISODate);
        // The key comes twice because the order number starts equal to the sequence key. In the
        // second case the list begins 7000, 7000, A, I. Issue and arrival dates both start as the
        // machine's today.
        EXPECT_EQ(visto, QStringList({chave, chave, QStringLiteral("A"), QStringLiteral("I"),
                                      QStringLiteral("VENDAS1"), QStringLiteral("1"), hoje, hoje,
                                      QStringLiteral("0"), QStringLiteral("0")}));
        EXPECT_EQ(assistente->pedido, esperada);
        // Counted after the order was left, so in the controlled case the occurrence row outlives
        // the order it was written for: one row here, while the order count below is zero.
        EXPECT_EQ(
            Contagem(
                QStringLiteral(
                    "SELECT COUNT(*) FROM VELDA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 "
                    "AND CODIGO_EMPRESA = 1 AND USUARIO_ULT_ALT_PEDIDO = 'VENDAS1' AND STATUS_PEDIDO = 0")
                    .arg(chave)),
            c.ocorrencias);
        // Left without items: no order stays behind.
        EXPECT_EQ(
            Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(chave)),
            0);
        // The screen is destroyed before order 500 is opened again, so the next case does not
        // start with a screen still attached to the order just dropped.
        tela.reset();
        assistente->AbrePedido(500);
    }
}

namespace {

// One refusal. The header that PreencheCabecalho fills is saved without any message when nothing
// is disturbed, as the loading list test shows, so each case only has to spoil what its own check
// looks at. Either function may be null when that side needs no change.
struct CasoVerificacao {
    const char* nome;
    std::function<void(DevolucaoTeste&)> prepara;  // database side, before the screen opens
    std::function<void(DevolucaoTeste&)> muda;     // header side, after the user filled it
    QString mensagem;
    ui::TMsgDlgType tipo;
};

// Builds the refusals. Only the first message is compared, so a case must not trip an earlier
// check, or the wrong text comes first. A new case therefore has to leave valid whatever is
// checked before its own rule.
std::vector<CasoVerificacao> CasosVerificacao() {
    // The texts are compared character by character, with their \r breaks and odd spacing: this
    // one and equipeB have no space before the first \r, while equipeC has one. The same goes for
    // the double exclamation marks in two of the category texts. Tidying them breaks the
    // comparison.
    const QString equipeA = QStringLiteral(
        "O usuário \"VENDAS1\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou "
        "a equipe de "
        "venda não existe.\r\rInforme uma Equipe de Venda válida!");
    const QString equipeB = QStringLiteral(
        "O usuário \"VENDAS1\" não possui permissão de cadastro de pedidos\rem nenhuma Equipe de Venda. "
        "Complemente o "
        "cadastro de Equipe de Vendas por usuários.");
    const QString equipeC = QStringLiteral(
        "O usuário \"VENDAS1\" possui permissão de cadastro de pedidos \rem várias Equipes de Vendas. "
        "Informe a Equipe de "
        "Vendas para continuar.");
    // The lambda keeps only the pointer. That is enough because the statements are string
    // literals, which outlive this function; a pointer to a temporary string would not.
    auto sql = [](const char* s) { return [s](DevolucaoTeste& t) { t.Executa(QString::fromUtf8(s)); }; };
    auto sqls = [](std::vector<const char*> v) {
        // The list is captured by copy, since the lambda runs long after this call has ended. The
        // statements run in the order given, so a team is inserted before the row that links a
        // user to it.
        return [v](DevolucaoTeste& t) {
            for (const char* s : v) t.Executa(QString::fromUtf8(s));
        };
    };
    // Some rows depend on what is already missing. Filter 3 deletes only the agent's category,
    // because the client has none to begin with, as the filter 1 row shows without deleting
    // anything. The region case must clear both the client's region and the header's, since either
    // would do. In the filter R case agent 300 is in region 7, but that region is given to OUTRO,
    // not VENDAS1. In the section case the client is tied to 3 and the header asks for 4.
    return {
        {"blocked client",
         sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, "
             "TIPO) VALUES (1, 40, DATE '2026-12-01', 'B')"),
         nullptr, QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
         ui::mtError},
        {"client of another agent", sql("DELETE FROM VELDA_FIN.CLIENTE_REPRESENTANTE"), nullptr,
         QStringLiteral("Esse Cliente não é desse Representante!"), ui::mtError},
        {"no region anywhere", sql("UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL"),
         [](DevolucaoTeste& t) { t.Campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(0); },
         QStringLiteral(
             " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
             "informe uma região \r na tela de seleção de pedidos."),
         ui::mtInformation},
        {"team typed is not the user's",
         sqls(
             {"UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'",
              "INSERT INTO VELDA_VEN.EQUIPE_VENDA VALUES (1, 10, 'EQUIPE NORTE')",
              "INSERT INTO VELDA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USUARIO) VALUES (1, 'VENDAS1')"}),
         [](DevolucaoTeste& t) { t.Campo("CODIGO_EQUIPE_VENDA")->SetAsString(QStringLiteral("99")); },
         equipeA, ui::mtInformation},
        {"user in no team", sql("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'"), nullptr,
         equipeB, ui::mtInformation},
        {"user in two teams, none typed",
         sqls(
             {"UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'",
              "INSERT INTO VELDA_VEN.EQUIPE_VENDA VALUES (1, 10, 'EQUIPE NORTE')",
              "INSERT INTO VELDA_VEN.EQUIPE_VENDA VALUES (2, 20, 'EQUIPE SUL')",
              "INSERT INTO VELDA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USUARIO) VALUES (1, 'VENDAS1')",
              "INSERT INTO VELDA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USUARIO) VALUES (2, 'VENDAS1')"}),
         nullptr, equipeC, ui::mtInformation},
        {"category of the agent missing (filter 0)",
         sql("DELETE FROM VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"), nullptr,
         QStringLiteral(
             "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"),
         ui::mtInformation},
        {"category of the client missing (filter 1)",
         sql("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1"), nullptr,
         QStringLiteral(
             "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!"),
         ui::mtInformation},
        {"category of neither (filter 3)",
         sqls({"UPDATE VELDA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 3",
               "DELETE FROM VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"}),
         nullptr,
         QStringLiteral(
             "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do "
             "Pedido!!"),
         ui::mtInformation},
        {"category not allowed for the company",
         sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1"), nullptr,
         QStringLiteral(
             "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"),
         ui::mtInformation},
        {"price table of another agent", sql("DELETE FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE"), nullptr,
         QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), ui::mtError},
        {"condition not for the client's situation", sql("DELETE FROM VELDA_FIN.CONDICAO_SITUACAO"), nullptr,
         QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::mtError},
        {"species not the agent's", sql("DELETE FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES"), nullptr,
         QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), ui::mtError},
        {"agent outside the user's regions (filter R)",
         sqls(
             {"UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'",
              "INSERT INTO VELDA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, CODIGO_ENTIDADE) VALUES "
              "(7, 300)",
              "INSERT INTO VELDA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (7, 'OUTRO')"}),
         nullptr, QStringLiteral("Este não é um agente válido! "), ui::mtInformation},
        {"section not the client's",
         sqls({"INSERT INTO VELDA_VEN.SECAO_COMERCIAL VALUES (3, 'FOOD SERVICE')",
               "INSERT INTO VELDA_VEN.SECAO_COMERCIAL VALUES (4, 'VAREJO')",
               "INSERT INTO VELDA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES "
               "(3, 40)"}),
         [](DevolucaoTeste& t) { t.Campo("ID_SECAO_COMERCIAL")->SetAsInteger(4); },
         QStringLiteral("Seção inválida para o cliente informado !"), ui::mtError},
    };
}

// Each case is a test of its own with a fresh fixture object, unlike the loops in the other tests,
// which carry their database changes from one case to the next.
class VerificacaoTeste : public PedidoDevolucaoTeste,
                         public ::testing::WithParamInterface<CasoVerificacao> {};

}  // namespace

// Each refusal leaves the order in entry with what the user typed, shows its own text in its kind, and
// writes neither the order nor a loading list.
TEST_P(VerificacaoTeste, RefusesWithItsMessageAndWritesNothing) {
    const CasoVerificacao& c = GetParam();
    // Calling an empty std::function throws, hence the test before each call.
    if (c.prepara) c.prepara(*this);
    Sql(QStringLiteral("COMMIT"));
    // Starts false, so the test also fails if the modal handler never ran. It has to be set inside
    // the callback, because NovoPedido leaves the screen right afterwards.
    bool ficouEmInsercao = false;
    NovoPedido(
        [&] {
            // The valid header goes in first and the change second; the other way round the fill
            // could overwrite the spoiled field.
            PreencheCabecalho();
            if (c.muda) c.muda(*this);
        },
        [&] {
            ui::testing::UserClick(*tela->B_Grava);
            // Both halves matter: dsInsert shows the header was not posted, and mrNone shows the
            // screen did not close.
            ficouEmInsercao = Pedido().State() == data::dsInsert && tela->ModalResult() == ui::mrNone;
        });
    EXPECT_TRUE(ficouEmInsercao);
    // Stops here when no message was shown, so the comparisons below always have a real call to
    // look at.
    ASSERT_FALSE(dialogs.CallsOf(ui::DialogKind::MessageDlg).empty());
    const ui::DialogCall& primeira = PrimeiraMensagem();
    EXPECT_EQ(primeira.text, c.mensagem);
    EXPECT_EQ(primeira.type, c.tipo);
    // The one remaining order is 500, which was there before the entry opened.
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO")), 1);
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO")), 0);
}

// The case names become test names, where only letters, digits and underscores are allowed.
// "category of neither (filter 3)" turns into category_of_neither__filter_3_. Names must therefore
// still differ once their punctuation is replaced, and should stay in plain ASCII, since accented
// letters pass this filter unchanged.
INSTANTIATE_TEST_SUITE_P(Casos, VerificacaoTeste, ::testing::ValuesIn(CasosVerificacao()),
                         [](const ::testing::TestParamInfo<CasoVerificacao>& i) {
                             QString n = QString::fromUtf8(i.param.nome);
                             for (QChar& ch : n)
                                 if (!ch.isLetterOrNumber()) ch = u'_';
                             return n.toStdString();
                         });

TEST_F(PedidoDevolucaoTeste, ASameDayOrderAsksAndNoKeepsTheOrderInEntry) {
    // Moving order 500 to today makes it clash with the new order, whose issue date starts as
    // today.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET DATA_EMISSAO = SYSDATE WHERE SEQUENCIAL_PEDIDO = 500"));
    Sql(QStringLiteral("COMMIT"));
    bool emInsercao = false;
    NovoPedido([&] { PreencheCabecalho(); },
               [&] {
                   // This No is for the same-day question. The order then stays in insertion, so
                   // NovoPedido queues a second No for leaving it.
                   dialogs.Answer(ui::mrNo);
                   ui::testing::UserClick(*tela->B_Grava);
                   emInsercao = Pedido().State() == data::dsInsert;
               });
    EXPECT_TRUE(emInsercao);
    ASSERT_FALSE(dialogs.CallsOf(ui::DialogKind::MessageDlg).empty());
    // The first message is compared because leaving the entry may add another one after it.
    EXPECT_EQ(PrimeiraMensagem().text,
              QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"));
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO")), 1);
}

TEST_F(PedidoDevolucaoTeste, GravaCreatesOneReleasedLoadingListWithEveryOrderLetThrough) {
    // An order let through earlier in this opening is under selection 0 too.
    Sql(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 500)"));
    Sql(QStringLiteral("COMMIT"));
    QString chave;
    NovoPedido([&] { PreencheCabecalho(); },
               [&] {
                   // The key is copied while the order is open; the SQL below and the checks after
                   // the screen has closed are built on it.
                   chave = SequenciaNova();
                   // The item the items step adds.
                   Sql(QStringLiteral(
                           "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                           "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (2, "
                           "%1, 900, "
                           "'U', 4, 3.5)")
                           .arg(chave));
                   // The notes page is brought to the front before typing, as a user would have to
                   // do to reach the memo.
                   ui::testing::UserSelectTab(*tela->PageControl1, *tela->tsObservacoes);
                   ui::testing::UserType(*tela->mmObsRomaneio, QStringLiteral("Retorno de mercadoria"));
                   ui::testing::UserClick(*tela->B_Grava);
               });
    // A complete order is saved without a single question or warning; if one appears, its text is
    // printed with the failure.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    // Seven columns are joined, yet the expected text has eight parts, because one of the last two
    // values contains a slash itself. With key 7000 the row would read A/7000/7/11/21/N/S/N.
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "SELECT SITUACAO || '/' || NUMERO_PEDIDO || '/' || SEQUENCIAL_REGIAO_VENDA || '/' || "
                  "SEQUENCIAL_TABELA_PRECO || '/' || SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || FORMA_PEDIDO || "
                  "'/' || PEDIDO_CLIENTE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                  .arg(chave))
            .toString(),
        QStringLiteral("A/%1/7/11/21/N/S/N").arg(chave));
    // Grava itself puts the new order under selection 0, beside the 500 inserted above; both then
    // go onto the list.
    EXPECT_EQ(
        Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = %1")
                     .arg(chave)),
        1);
    // An ASSERT, because the next query reads ROMANEIO without a filter and makes sense only with
    // exactly one row.
    ASSERT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO")), 1);
    EXPECT_EQ(
        Valor(
            QStringLiteral(
                "SELECT CODIGO_EMPRESA || '/' || LIBERADO || '/' || PLACA_VEICULO || '/' || NUMERO_LACRE || "
                "'/' || SEQUENCIAL_TRANSPORTADORA || '/' || OBSERVACOES || '/' || USUARIO_VISTO || '/' || "
                "SEQUENCIAL_REGIAO_VENDA FROM VELDA_VEN.ROMANEIO"))
            .toString(),
        QStringLiteral("1/1/ABC1D23/L-991/12/Retorno de mercadoria/VENDAS1/7"));
    // The join drops orders without a list. As only one list exists, a count of 2 means order 500
    // and the new one share it.
    EXPECT_EQ(Contagem(QStringLiteral(
                           "SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R ON "
                           "R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE P.ORDEM_CARREGAMENTO = 0 AND "
                           "P.SEQUENCIAL_PEDIDO IN (500, %1)")
                           .arg(chave)),
              2);
    // Saving must not leave a transaction open behind the closed screen.
    EXPECT_FALSE(Data_Base().InTransaction());
}

TEST_F(PedidoDevolucaoTeste, ARefusedGravaLeavesNoLoadingListAlsoWhenTheScreenIsLeft) {
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.CONDICAO_SITUACAO"));
    // With order 500 already let through, there is something a list could be made for. The refusal
    // must still prevent it, both at Grava and when NovoPedido then leaves the entry.
    Sql(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 500)"));
    Sql(QStringLiteral("COMMIT"));
    NovoPedido([&] { PreencheCabecalho(); }, [&] { ui::testing::UserClick(*tela->B_Grava); });
    // The screen object outlives its modal showing, so its flag can still be read here.
    EXPECT_FALSE(tela->efetivado);
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO")), 0);
}

TEST_F(PedidoDevolucaoTeste, ZeroPricedItemsAskOnceNoStaysYesDeletesTheOrderAndItsItems) {
    QString chave;
    int perguntasAntesDoSim = 0;
    bool ficouAberta = false;
    NovoPedido(
        [&] { PreencheCabecalho(); },
        [&] {
            chave = SequenciaNova();
            // The header stored, as adding items does, and two items without a price.
            Pedido().Post();
            // The posted row is applied and then committed, so the items inserted next refer to a
            // stored order. It also takes the order out of insertion, so the only question on
            // leaving is the one about prices.
            Pedido().ApplyUpdates();
            Data_Base().CommitAtOnce({&Pedido()});
            // Two unpriced items, numbered 3 and 4, to show that the question comes once per
            // attempt to leave and not once per item.
            for (int i = 3; i <= 4; ++i)
                Sql(QStringLiteral(
                        "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                        "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (%1, "
                        "%2, "
                        "900, 'U', 1, 0)")
                        .arg(i)
                        .arg(chave));
            Sql(QStringLiteral("COMMIT"));
            // First attempt, answered No: the screen must stay open and the order must survive for
            // the second attempt.
            dialogs.Answer(ui::mrNo);
            ui::testing::UserClick(*tela->B_Sair);
            tela->CheckModalClose();
            ficouAberta = tela->ModalResult() == ui::mrNone;
            // Counted between the two attempts; at the end both questions are in the same list and
            // could no longer be told apart.
            perguntasAntesDoSim = int(dialogs.Texts().size());
            // Second attempt, answered Yes: this closes the entry and deletes the order, so
            // NovoPedido finds nothing left to close.
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*tela->B_Sair);
        });
    EXPECT_TRUE(ficouAberta);
    EXPECT_EQ(perguntasAntesDoSim, 1);
    // One question for the No and one for the Yes, two in all. A third would mean the entry was
    // left once more.
    EXPECT_EQ(
        dialogs.Texts(),
        QStringList(2, QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu "
                                      "pedido será excluído. Deseja continuar?")));
    EXPECT_EQ(
        Contagem(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)),
        0);
    EXPECT_EQ(
        Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                     .arg(chave)),
        0);
    // The deletion is limited to the order being entered; order 500 has to remain.
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500")),
              1);
}

TEST_F(PedidoDevolucaoTeste, ViewingAnOrderNeverDeletesItOnLeaving) {
    // Gives order 500 the very condition that makes an entry ask and delete, so only the viewing
    // mode can explain why nothing happens.
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 500"));
    Sql(QStringLiteral("COMMIT"));
    CriaTela();
    // Viewing is set up by disabling the controls before the order is shown. B_Sair is then
    // enabled again, as otherwise there would be no button for the user to leave with.
    HabilitaControles(*tela, false);
    tela->B_Sair->SetEnabled(true);
    dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form&) {
        ui::testing::UserClick(*tela->B_Sair);
        return ui::mrNone;
    });
    tela->AlteraRegistro(&Pedido());
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500")),
              1);
    EXPECT_EQ(
        Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500")),
        1);
}

TEST_F(PedidoDevolucaoTeste, ShowingFollowsTheModeTheUserAndTheClient) {
    // VENDAS1 is agent 300 of type "V".
    Sql(
        QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, "
                       "VISUALIZAR_PEDIDOS) "
                       "VALUES (1, 'VENDEDOR', 'VENDAS1', 3, 0)"));
    Sql(QStringLiteral(
        "UPDATE VELDA_FIN.REPRESENTANTE SET TIPO_AGENTE = 'V' WHERE CODIGO_REPRESENTANTE = 30"));
    struct Caso {
        const char* nome;
        const char* filtro;
        const char* tipoAgente;
        // Only three expectations are stored; the others are their opposites. The region panel
        // shows when the team panel does not, and the agent button is enabled when the agent field
        // is not read-only.
        bool equipe, agenteFixo, agenteNoPedido;
    };
    const Caso casos[] = {
        {"by team, agent of type V", "E", "V", true, true, true},
        {"by team, supervisor", "E", "S", true, false, true},
        {"by region", "R", "V", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '%1'")
                .arg(QString::fromLatin1(c.filtro)));
        // Changes every agent, which is enough here because only the user's own agent matters to
        // the result.
        Sql(QStringLiteral("UPDATE VELDA_FIN.REPRESENTANTE SET TIPO_AGENTE = '%1'")
                .arg(QString::fromLatin1(c.tipoAgente)));
        Sql(QStringLiteral("COMMIT"));
        // Each flag that has a fixed expected result starts at the opposite value: descontos true,
        // condicao false. If the callback never ran, those checks would fail.
        bool equipe = false, regiao = false, fixo = false, botao = false, descontos = true, condicao = false;
        QString agente;
        // Nothing is filled in first, so the screen is read just as its showing left it.
        NovoPedido(nullptr, [&] {
            equipe = tela->pnlEquipeVenda->Visible();
            regiao = tela->pnlRegiao->Visible();
            fixo = tela->DBEdit1->ReadOnly();
            botao = tela->b_representante->Enabled();
            agente = Campo("CODIGO_ENTIDADE_REPRESENTANTE")->AsString();
            descontos = tela->tsDescontos->TabVisible();
            condicao = tela->DBEdit6->Enabled();
            EXPECT_EQ(tela->pnlCabecalho->Height(), 262);
            EXPECT_FALSE(tela->b_devolucao->Visible());
        });
        EXPECT_EQ(equipe, c.equipe);
        EXPECT_EQ(regiao, !c.equipe);
        EXPECT_EQ(fixo, c.agenteFixo);
        EXPECT_EQ(botao, !c.agenteFixo);
        // By team, the user's own agent 300 is put in the order even for the supervisor, who may
        // still change it. By region the field stays empty, although the user is an agent there
        // too.
        EXPECT_EQ(agente, c.agenteNoPedido ? QStringLiteral("300") : QString());
        EXPECT_FALSE(descontos);
        EXPECT_TRUE(condicao);  // a new order
        tela.reset();
        assistente->AbrePedido(500);
    }
}

TEST_F(PedidoDevolucaoTeste, AnExistingOrderShowsItsPriceTableAndConditionByTheClientAndTheUsersRight) {
    struct Caso {
        const char* nome;
        // Goes into the UPDATE as raw SQL, so "NULL" clears the column and "101" sets a number.
        QString tabelaCliente;
        int visualizar;
        bool tabela, condicao;
        // Deleting the items is committed and not undone within the loop, so a case that needs
        // items has to come before the one that sets this.
        bool semItens = false;
    };
    const Caso casos[] = {
        {"client without its own table, user sees orders", QStringLiteral("NULL"), 1, true, true},
        {"client with its own table, user does not see orders", QStringLiteral("101"), 0, false, false},
        // The client's own table decides over an order without items.
        {"client with its own table, order without items", QStringLiteral("101"), 1, false, true, true},
    };
    // VISUALIZAR_PEDIDOS is left out here because each case sets it.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 'VENDEDOR', "
        "'VENDAS1')"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET TABELA_CLIENTE = %1").arg(c.tabelaCliente));
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = %1").arg(c.visualizar));
        if (c.semItens) Sql(QStringLiteral("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500"));
        Sql(QStringLiteral("COMMIT"));
        // Order 500 is opened again after the updates and before the screen is created, so each
        // case is shown with the client and items as they now stand.
        assistente->AbrePedido(500);
        CriaTela();
        bool tabela = false, botaoTabela = false, condicao = false;
        QString credito;
        dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form&) {
            tabela = tela->DBEdit5->Enabled();
            botaoTabela = tela->B_TabelaPreco->Enabled();
            condicao = tela->DBEdit6->Enabled();
            credito = tela->lbLimiteCredito->Caption() + QStringLiteral("|") + tela->lbSaldo->Caption();
            // Two of the three cases draw the screen, both to the same file name, so the picture
            // that remains comes from the last one.
            if (c.visualizar == 1) {
                EXPECT_TRUE(
                    tela->RenderToPng(QDir(ui::testing::OutputDir())
                                          .filePath(QStringLiteral("TF_DevolucaoDigitacaoPedido.png"))));
            }
            ui::testing::UserClick(*tela->B_Sair);
            return ui::mrNone;
        });
        tela->AlteraRegistro(&Pedido());
        // Two independent rules: the price table follows the client, the payment condition follows
        // the user. In the third case the client's table 101 disables the first, while visualizar
        // 1 keeps the second enabled.
        EXPECT_EQ(tabela, c.tabela);
        EXPECT_EQ(botaoTabela, c.tabela);
        EXPECT_EQ(condicao, c.condicao);
        // No titles, no cheques, no other open order: the whole limit is left.
        EXPECT_EQ(credito, QStringLiteral("Limite Crédito 10.000,00|Saldo 10.000,00"));
        tela.reset();
    }
}
