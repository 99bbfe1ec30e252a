/*
 * Drives the box transfer screen as a user would and checks the result in the database rather than
 * in the screen alone. The fixture fills a local in-memory database and a second one behind the
 * MASTER link, then each test types orders and product codes, queues the answers to the coming
 * questions and clicks a transfer button. The effect is read back from the box rows, the label
 * rows and the recomputed items. Exceptions that reach the application are collected in a list,
 * which tests compare with what they expect. One form pointer is shared by the helpers, so a form
 * must be freed before the next one takes its place.
 */
#include "sales/invoicing/U_ExportacaoProdutosExpedidos.h"

#include <QDir>

#include "core/tests/SessaoTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using ui::testing::UserClick;
using ui::testing::UserFocus;

namespace {

// Local orders: 10 (boxes CX1, CX2 of 101, CX3 of 205, CX4, CX5 of 801 and CX6 of 901; its category keeps
// reception consistency, held for CX1 and CX4), 20 and 30 (items of 101 and 205), 40 invoiced, 50 with
// the kit 301 (made of 401, itself made of 501), 60 with boxes of 401 and 501, 70 with the kit shipped as
// a composition (a box of 401), 80 invoiced with a box of 101. At the MASTER link: order 90 with an item
// of 101 and its box CX91.
class TransferenciaCaixas : public SessaoTeste {
  protected:
    // Rows go in from parent to child: categories, products, clients, orders, items, boxes and
    // last the reception rows, which are selected from the boxes already stored.
    void SetUp() override {
        SessaoTeste::SetUp();
        // This name comes back in the label rows and as the creator of a box copied over the link.
        conexao->setUserName("EXPEDICAO");
        conexao->setDatabaseLink("MASTER", ":memory:");
        // The suffix is appended to each table name, so the catalogue is written once locally and
        // once at the link. Product sequences therefore mean the same product on both sides.
        for (const QString& em : {QString(), QStringLiteral("@MASTER")}) {
            Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO" + em +
                " (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_CONSISTENCIA_ENTRADA) VALUES (1, 'VENDA', 1)");
            Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO" + em +
                " (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_CONSISTENCIA_ENTRADA) VALUES (2, 'TROCA', 0)");
            // Items and boxes refer to a product by its sequence, while the screen is given its
            // code: product 1 is typed as 101. Only 601 has the composition flag set.
            const struct {
                int seq, codigo;
                const char* nome;
                int composicao;
            } produtos[] = {{1, 101, "TRASEIRO", 0}, {2, 205, "PICANHA", 0}, {3, 301, "KIT COSTELA", 0},
                            {4, 401, "COSTELA", 0},  {5, 501, "MINGA", 0},  {6, 601, "KIT EXPEDIDO", 1},
                            {8, 801, "ALCATRA", 0},  {9, 901, "CUPIM", 0}};
            for (const auto& p : produtos)
                Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO%1 (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                                   "ROMANEIO_COMPOSICAO) VALUES (%2, %3, '%4', %5)")
                        .arg(em)
                        .arg(p.seq)
                        .arg(p.codigo)
                        .arg(QString::fromLatin1(p.nome))
                        .arg(p.composicao));
            // Two rows make a two-level kit: 3 (301) contains 4 (401), which contains 5 (501). The
            // third row puts 401 directly in 601.
            Sql("INSERT INTO VELDA_VEN.COMPOSICAO" + em +
                " (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (3, 4, 1)");
            Sql("INSERT INTO VELDA_VEN.COMPOSICAO" + em +
                " (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (4, 5, 1)");
            Sql("INSERT INTO VELDA_VEN.COMPOSICAO" + em +
                " (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (6, 4, 1)");
        }
        for (auto [codigo, nome] : {std::pair{1001, "MERCADO BOM"}, {1002, "CASA DA CARNE"}, {1003, "BOI GORDO"}})
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (%1, '%2')")
                    .arg(codigo)
                    .arg(QString::fromLatin1(nome)));
        // Client 1009 is stored only at the link, so its name on the screen shows that the order
        // was looked up there.
        Sql("INSERT INTO VELDA_FIN.CLIENTE@MASTER (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1009, 'FILIAL NORTE')");
        // Orders 10 and 40 take the default category 1, the one with reception consistency. The
        // others use category 2, which has it off.
        Pedido(10, 1001, "A");
        Pedido(20, 1002, "A", 2);
        Pedido(30, 1003, "A", 2);
        Pedido(40, 1001, "F");
        Pedido(50, 1002, "A", 2);
        Pedido(60, 1001, "A", 2);
        Pedido(70, 1001, "A", 2);
        Pedido(80, 1001, "F", 2);
        Pedido(90, 1009, "A", 2, "@MASTER");
        Pedido(91, 1009, "A", 2, "@MASTER");
        // Item numbers are the order times 100 plus a counter: 1003 is the third item of order 10.
        // Expected values such as "CX4:1003" can be read that way.
        Item(1001, 10, 1);
        Item(1002, 10, 2);
        Item(1003, 10, 8);
        Item(1004, 10, 9);
        Item(2001, 20, 1);
        Item(2002, 20, 2);
        Item(3001, 30, 1);
        Item(3002, 30, 2);
        Item(4001, 40, 1);
        Item(5001, 50, 3);
        Item(6001, 60, 4);
        Item(6002, 60, 5);
        Item(7001, 70, 6);
        Item(8001, 80, 1);
        Item(9001, 90, 1, "@MASTER");
        Item(9101, 91, 1, "@MASTER");
        Caixa("CX1", 1001, 1, 10.5);
        Caixa("CX2", 1001, 1, 11);
        Caixa("CX3", 1002, 2, 3);
        Caixa("CX4", 1003, 8, 7);
        Caixa("CX5", 1003, 8, 7.5);
        Caixa("CX6", 1004, 9, 4);
        Caixa("CX41", 4001, 1, 12);
        Caixa("CX61", 6001, 4, 6);
        Caixa("CX62", 6002, 5, 2);
        // The box holds product 4 (401) although item 7001 is for product 6 (601), which is how a
        // kit shipped as a composition looks in the tables.
        Caixa("CX71", 7001, 4, 6);
        Caixa("CX81", 8001, 1, 9);
        // Both the row and its id belong to the link, so the id is drawn from the sequence there
        // and not from the local one.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
            "PESO, QUANTIDADE, NUMERO_CAIXA) VALUES (VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER, 9001, 1, 13, 1, 'CX91')");
        for (const char* caixa : {"CX1", "CX4"})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, NUMERO_CAIXA, "
                               "SEQUENCIAL_PEDIDO, ID_ITEM_PEDIDO_LOTE) SELECT VELDA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO.NEXTVAL, "
                               "NUMERO_CAIXA, 10, ID_ITEM_PEDIDO_LOTE FROM VELDA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = '%1'")
                    .arg(QString::fromLatin1(caixa)));
        // Committed so that a rollback during a test returns to this data instead of emptying the
        // tables.
        conexao->commit();
        // Errors raised in event handlers end up here as text, so a test can require that there
        // were none or look at the message.
        ui::Application::Instance().OnException = [this](const std::exception& e) { erros << QString::fromUtf8(e.what()); };
    }
    // The form goes first, while the session it uses still exists. The exception handler is
    // removed because it captures this fixture, which is about to be destroyed.
    void TearDown() override {
        if (tela) tela->Free();
        tela = nullptr;
        ui::Application::Instance().OnException = nullptr;
        SessaoTeste::TearDown();
    }
    // The order number is the sequence as text: the marker %2 appears twice and one argument fills
    // both.
    void Pedido(int seq, int cliente, const char* situacao, int categoria = 1, const QString& em = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO%1 (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (%2, '%2', 1, %3, %4, '%5')")
                .arg(em)
                .arg(seq)
                .arg(cliente)
                .arg(categoria)
                .arg(QString::fromLatin1(situacao)));
    }
    // The shipped quantity is not given, so it stays null until the item is recomputed. Tests use
    // that null to tell an untouched item from a recomputed one.
    void Item(int seq, int pedido, int produto, const QString& em = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO%1 (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "QUANTIDADE, EXPEDIDO) VALUES (%2, %3, %4, 5, 0)")
                .arg(em)
                .arg(seq)
                .arg(pedido)
                .arg(produto));
    }
    // Every box counts as quantity 1, so an item's recomputed shipped quantity equals the number
    // of its boxes.
    void Caixa(const char* numero, int item, int produto, double peso) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                           "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, NUMERO_CAIXA) VALUES "
                           "(VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, %1, %2, %3, 1, '%4')")
                .arg(item)
                .arg(produto)
                .arg(peso)
                .arg(QString::fromLatin1(numero)));
    }
    // Overwrites the form pointer without freeing the old form, so the caller must have done that.
    // Calls recorded so far are dropped, and a test then sees only the dialogs that follow.
    TF_ExportacaoProdutosExpedidos* Abre() {
        tela = new TF_ExportacaoProdutosExpedidos(&ui::Application::Instance());
        tela->ShowForm();
        dialogs.ClearCalls();
        return tela;
    }
    // Setting the text alone is not enough: moving the focus to another control makes the user
    // leave the field, and the screen reacts to that.
    void Digita(ui::Edit* e, const QString& texto) {
        UserFocus(*e);
        e->SetText(texto);
        UserFocus(*tela->B_Sair);
    }
    // The user types both orders and their product codes (0: all), as the screen asks them.
    void Preenche(const QString& origem, const QString& itemOrigem, const QString& destino, const QString& itemDestino) {
        // The origin order and its product come before the destination, and each field is left
        // before the next one is filled.
        Digita(tela->nedtPedOrigem, origem);
        Digita(tela->Edt_ItemOrigem, itemOrigem);
        Digita(tela->nedtPedDestino, destino);
        Digita(tela->Edt_ItemDestino, itemDestino);
    }
    // Ctrl+click on the rows of the boxes.
    void Seleciona(ui::DBGrid* grade, data::Query& q, const QStringList& caixas) {
        // Counts rows from the top of the query to find the grid row of each box. The Ctrl
        // modifier adds the row to the selection instead of replacing it.
        for (const QString& caixa : caixas) {
            int linha = 0;
            for (q.First(); !q.Eof() && q.FieldByName("NUMERO_CAIXA")->AsString() != caixa; q.Next()) ++linha;
            // Stops the helper when the box is not listed, since the row counted so far would lie
            // past the end. It returns only from this helper; the calling test goes on.
            ASSERT_FALSE(q.Eof()) << caixa.toStdString();
            ui::testing::UserClickCell(*grade->Core(), linha, 0, Qt::ControlModifier);
        }
    }
    // The boxes in an order's items, "box:item" in box order.
    QStringList Caixas(int pedido, const QString& em = QString()) {
        // The same suffix goes on both tables, so boxes and items are read from the same database.
        QStringList r;
        auto q = conexao->prepare(QStringLiteral("SELECT L.NUMERO_CAIXA, L.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO_LOTE%1 L "
                                                 "JOIN VELDA_VEN.ITEM_PEDIDO%1 I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
                                                 "WHERE I.SEQUENCIAL_PEDIDO = %2 ORDER BY L.NUMERO_CAIXA")
                                      .arg(em)
                                      .arg(pedido));
        q->execute();
        while (q->next()) r << q->value(0).toString() + ":" + q->value(1).toString();
        return r;
    }
    // Gives the label rows in the order of their ids, for example "CX1 10>20 EXPEDICAO". A row
    // without a transfer date gets " sem data" at the end and so fails the comparison.
    QStringList Controle() {
        QStringList r;
        auto q = conexao->prepare("SELECT NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO, "
                                  "USUARIO_TRANSFERENCIA, DATA_TRANSFERENCIA FROM VELDA_VEN.CONTROLE_ETIQUETA "
                                  "ORDER BY ID_CONTROLE_ETIQUETA");
        q->execute();
        while (q->next())
            r << QStringLiteral("%1 %2>%3 %4%5")
                     .arg(q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                          q->value(4).isValid() ? QString() : QStringLiteral(" sem data"));
        return r;
    }
    // Null when no form is open. A test that frees its form must also clear or replace this
    // pointer before it ends, or the teardown would free it again.
    TF_ExportacaoProdutosExpedidos* tela = nullptr;
    QStringList erros;
};

// The first question belongs to the buttons that move selected boxes, the second to those that
// move all of them. Tests compare the full text, so the wrong button is noticed.
const QString kPergunta = QStringLiteral(
    "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?");
const QString kPerguntaTodas =
    QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?");

}  // namespace

TEST_F(TransferenciaCaixas, MovingABoxBackRemovesItsLabelRowAndMovingItOnAddsOne) {
    struct Caso {
        const char* nome;
        const char* terceiro;  // the second move: CX1 from 20 to this order
        QStringList controle;
    };
    // CX1 first goes from 10 to 20 in both cases. Going back to 10 leaves no label row, while
    // going on to 30 leaves two, one for each step.
    for (const Caso& c : {Caso{"de volta", "10", {}},
                          Caso{"adiante", "30", {"CX1 10>20 EXPEDICAO", "CX1 20>30 EXPEDICAO"}}}) {
        SCOPED_TRACE(c.nome);
        Abre();
        Preenche("10", "0", "20", "0");
        EXPECT_EQ(tela->lblPedidoOrigem->Caption(), "MERCADO BOM");
        EXPECT_EQ(tela->lb_ItemOrigem->Caption(), "<Todos>");
        EXPECT_EQ(tela->Q_Origem.RecordCount(), 6);
        Seleciona(tela->DBGridOrigem, tela->Q_Origem, {"CX1"});
        dialogs.Answer(ui::IDYES);
        UserClick(*tela->btnOrigemDestino);
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, kPergunta);
        EXPECT_EQ(dialogs.Calls()[0].caption, ".:: Confirmação ::.");
        EXPECT_EQ(Caixas(20), QStringList("CX1:2001"));
        EXPECT_EQ(Controle(), QStringList("CX1 10>20 EXPEDICAO"));
        // The database recomputed the destination item and marked it shipped; the origin item too.
        EXPECT_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO || '/' || EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO "
                        "WHERE SEQUENCIAL_ITEM_PEDIDO = 2001").toString(), "1/1");
        // Item 1001 started with CX1 and CX2, so one box remains after the move.
        EXPECT_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1001").toInt(), 1);
        EXPECT_EQ(tela->Q_Destino.RecordCount(), 1);
        // The way back uses the same open screen with the opposite button. The way on needs a new
        // screen with 20 as origin, where CX1 is the only box and "all" therefore moves just that
        // one.
        if (QString::fromLatin1(c.terceiro) == "10") {
            Seleciona(tela->DBGridDestino, tela->Q_Destino, {"CX1"});
            dialogs.Answer(ui::IDYES);
            UserClick(*tela->btnDestinoOrigem);
            EXPECT_EQ(Caixas(20), QStringList());
        } else {
            tela->Free();
            Abre();
            Preenche("20", "0", c.terceiro, "0");
            dialogs.Answer(ui::IDYES);
            UserClick(*tela->btnOrigemDestinoTodos);
            EXPECT_EQ(dialogs.Texts(), QStringList(kPerguntaTodas));
        }
        EXPECT_EQ(Controle(), c.controle);
        EXPECT_EQ(erros, QStringList());
        tela->Free();
        tela = nullptr;
        // Brings the trail and the box back to the start, because both cases share one database
        // and the second would otherwise not find CX1 in order 10.
        Sql("DELETE FROM VELDA_VEN.CONTROLE_ETIQUETA");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 1001 WHERE NUMERO_CAIXA = 'CX1'");
        conexao->commit();
    }
}

TEST_F(TransferenciaCaixas, BoxesWithoutAnItemOfTheirProductStayListedOnceTheOthersKeepTheirTrail) {
    Abre();
    Preenche("10", "0", "20", "0");
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_ExportacaoProdutosExpedidos.png")));
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestinoTodos);
    // The message names products, not boxes: CX4 and CX5 are both of 801, yet it appears once.
    // Codes are padded to eight digits and separated by carriage returns.
    ASSERT_EQ(dialogs.Texts(), QStringList({kPerguntaTodas,
                                            "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                                            "transferidos.\r00000801 - ALCATRA\r00000901 - CUPIM"}));
    EXPECT_EQ(dialogs.Calls()[1].type, ui::mtInformation);
    EXPECT_EQ(Caixas(20), QStringList({"CX1:2001", "CX2:2001", "CX3:2002"}));
    EXPECT_EQ(Caixas(10), QStringList({"CX4:1003", "CX5:1003", "CX6:1004"}));
    // Mended: the boxes that moved have their label rows; a box that stayed keeps its reception data.
    EXPECT_EQ(Controle(), QStringList({"CX1 10>20 EXPEDICAO", "CX2 10>20 EXPEDICAO", "CX3 10>20 EXPEDICAO"}));
    // Smallest box and row count in one value. Two reception rows were stored, for CX1 and CX4;
    // the one of CX1 went with its move.
    EXPECT_EQ(Valor("SELECT MIN(NUMERO_CAIXA) || '/' || COUNT(*) FROM VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO").toString(), "CX4/1");
    EXPECT_EQ(erros, QStringList());
}

TEST_F(TransferenciaCaixas, ABoxOfAComponentGoesToTheItemOfTheKitThatHoldsIt) {
    Abre();
    Preenche("60", "0", "50", "0");
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestinoTodos);
    // Order 50 has a single item, for kit 301. CX61 holds 401, a direct component, and CX62 holds
    // 501, a component of that component, so the search must go down two levels.
    EXPECT_EQ(Caixas(50), QStringList({"CX61:5001", "CX62:5001"}));
    EXPECT_EQ(Caixas(60), QStringList());
}

TEST_F(TransferenciaCaixas, OrdersAndItemsThatCannotBeUsedAreRefused) {
    struct Caso {
        const char* origem;
        const char* itemOrigem;
        const char* destino;
        const char* mensagem;
    };
    // An empty product or destination normally means that the field is not touched. In the first
    // case both orders are blank, and two blanks count as equal orders.
    for (const Caso& c : {Caso{"", "", "", "Pedido de Origem e Destino iguais, verifique!"},
                          Caso{"10", "0", "10", "Pedido de Origem e Destino iguais, verifique!"},
                          Caso{"40", "", "", "Pedido Inexistente ou já Faturado!"},
                          Caso{"10", "0", "40", "Pedido Inexistente, Cancelado ou já Faturado!"},
                          Caso{"10", "777", "", "Item Pedido inexistente!"},
                          Caso{"70", "0", "", "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"}}) {
        SCOPED_TRACE(c.origem + std::string("/") + c.destino);
        Abre();
        Digita(tela->nedtPedOrigem, QString::fromLatin1(c.origem));
        if (*c.itemOrigem) Digita(tela->Edt_ItemOrigem, QString::fromLatin1(c.itemOrigem));
        // The test on the message text makes the first case visit the destination field although
        // it has nothing to type; without that visit the comparison of the two orders would not
        // run.
        if (QString::fromUtf8(c.mensagem).startsWith("Pedido de") || *c.destino) Digita(tela->nedtPedDestino, QString::fromLatin1(c.destino));
        ASSERT_FALSE(dialogs.Texts().isEmpty());
        EXPECT_EQ(dialogs.Texts().first(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogs.Calls()[0].type, ui::mtError);
        tela->Free();
        tela = nullptr;
    }
    // The composed order goes product by product; a product chosen on one side needs one on the other.
    Abre();
    // Naming product 601 avoids the refusal that "0" gets for this order. The "0" on the
    // destination side is accepted while typing and refused only at the transfer, after the
    // question has been answered.
    Preenche("70", "601", "50", "0");
    EXPECT_EQ(tela->lb_ItemOrigem->Caption(), "KIT EXPEDIDO");
    EXPECT_EQ(dialogs.Texts(), QStringList());
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestino);
    EXPECT_EQ(dialogs.Texts(), QStringList({kPergunta, "Selecione o item de destino!"}));
    dialogs.ClearCalls();
    Digita(tela->Edt_ItemDestino, "301");
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestino);
    // With a product on both sides the transfer gets one step further and stops because no row was
    // selected, so CX71 stays where it was.
    EXPECT_EQ(dialogs.Texts(), QStringList({kPergunta, "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e "
                                                       "clicando na linha desejada !"}));
    EXPECT_EQ(Caixas(70), QStringList("CX71:7001"));
}

TEST_F(TransferenciaCaixas, ANoteCancellationMovesEveryBoxAtOnceAndAnUndoBringsThemBack) {
    tela = new TF_ExportacaoProdutosExpedidos(&ui::Application::Instance());
    bool travada = false;
    dialogs.OnModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form&) {
        // The values are read while the window is open, as the lock can only be seen then.
        travada = !tela->nedtPedOrigem->Enabled() && !tela->btnOrigemDestinoTodos->Enabled();
        return int(ui::mrOk);
    });
    // The cancelled note's order is invoiced: moved all the same, without a question.
    tela->SetarPedidoOrigemDestino(80, 30);
    EXPECT_EQ(dialogs.Texts(), QStringList());
    EXPECT_TRUE(travada);
    EXPECT_TRUE(tela->vFinalizadaTransferencia);
    EXPECT_EQ(Caixas(30), QStringList("CX81:3001"));
    tela->Free();

    tela = new TF_ExportacaoProdutosExpedidos(&ui::Application::Instance());
    // The orders are given as in the original transfer, not swapped: the boxes go from the second,
    // 30, back to the first, 80.
    EXPECT_TRUE(tela->DesfazerTransferenciaPedidoOrigemDestino(80, 30));
    EXPECT_EQ(Caixas(80), QStringList("CX81:8001"));
    EXPECT_EQ(Controle(), QStringList());
    tela->Free();
    // Nothing left in the destination: true, without a word.
    tela = new TF_ExportacaoProdutosExpedidos(&ui::Application::Instance());
    EXPECT_TRUE(tela->DesfazerTransferenciaPedidoOrigemDestino(80, 30));
    EXPECT_EQ(dialogs.Texts(), QStringList());
    EXPECT_EQ(erros, QStringList());
}

TEST_F(TransferenciaCaixas, AnUndoOfACompositionOrderWithBoxesLeftInTheDestinationStopsTheCancellation) {
    // Puts the box into the destination directly, without the screen, to start from a transfer
    // already made.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 5001 WHERE NUMERO_CAIXA = 'CX71'");
    conexao->commit();
    tela = new TF_ExportacaoProdutosExpedidos(&ui::Application::Instance());
    // Order 70 has a composition item, so its boxes are not brought back in one go. The call
    // answers false and leaves CX71 in item 5001.
    EXPECT_FALSE(tela->DesfazerTransferenciaPedidoOrigemDestino(70, 50));
    EXPECT_EQ(dialogs.Texts(), QStringList("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição "
                                           "pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                           "\"Transferência Expedição\" de todos os Pedidos de Destino"));
    EXPECT_EQ(Caixas(50), QStringList("CX71:5001"));
}

TEST_F(TransferenciaCaixas, ABoxCrossesTheLinkAsACopyInsideTheReplicationBracket) {
    Abre();
    Preenche("10", "101", "90", "101");
    EXPECT_EQ(tela->lblPedidoDestino->Caption(), "FILIAL NORTE");
    // Order 90 exists only at the link, and the screen marks that side accordingly. The mark
    // decides between a plain move and a copy.
    EXPECT_EQ(tela->link_PedidoDestino, "REMOTO");
    EXPECT_EQ(tela->Q_Destino.RecordCount(), 1);
    Seleciona(tela->DBGridOrigem, tela->Q_Origem, {"CX2"});
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestino);
    EXPECT_EQ(erros, QStringList());
    // CX2 now exists at the link with its weight of 11 and the session's user as creator, and its
    // local row is gone. A crossing is thus an insert on one side and a delete on the other.
    EXPECT_EQ(Caixas(90, "@MASTER"), QStringList({"CX2:9001", "CX91:9001"}));
    EXPECT_EQ(Valor("SELECT LIBERADO || '/' || USUARIO_CRIACAO || '/' || PESO FROM VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER "
                    "WHERE NUMERO_CAIXA = 'CX2'").toString(),
              "1/EXPEDICAO/11");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'CX2'").toInt(), 0);
    // Both databases are written, so the bracket is opened on both before the work and closed on
    // both after it, the local one first each time.
    EXPECT_EQ(conexao->packageState("VELDA.PKG_RPL.CALLS").toStringList(),
              QStringList({"ENABLE", "ENABLE@MASTER", "DISABLE", "DISABLE@MASTER"}));
    // The item at the link was recomputed there.
    EXPECT_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO || '/' || EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO@MASTER").toString(), "2/1");

    // And back: a new box here, from this database's sequence.
    Seleciona(tela->DBGridDestino, tela->Q_Destino, {"CX91"});
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnDestinoOrigem);
    EXPECT_EQ(erros, QStringList());
    EXPECT_EQ(Caixas(90, "@MASTER"), QStringList("CX2:9001"));
    // CX91 arrives in item 1001, the item for product 101, while CX2 is still at the link. The two
    // crossings concern different boxes, so each keeps its own label row.
    EXPECT_EQ(Caixas(10), QStringList({"CX1:1001", "CX3:1002", "CX4:1003", "CX5:1003", "CX6:1004", "CX91:1001"}));
    EXPECT_EQ(Controle(), QStringList({"CX2 10>90 EXPEDICAO", "CX91 90>10 EXPEDICAO"}));
}

TEST_F(TransferenciaCaixas, BetweenTwoOrdersAtTheLinkTheBoxMovesThereInsideItsBracket) {
    Abre();
    Preenche("90", "0", "91", "0");
    EXPECT_EQ(tela->link_PedidoOrigem, "REMOTO");
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestinoTodos);
    EXPECT_EQ(erros, QStringList());
    EXPECT_EQ(Caixas(91, "@MASTER"), QStringList("CX91:9101"));
    EXPECT_EQ(Caixas(90, "@MASTER"), QStringList());
    // With both orders at the link only that database's bracket is opened; the local one is not
    // called. The label row is still found in the local table.
    EXPECT_EQ(conexao->packageState("VELDA.PKG_RPL.CALLS").toStringList(), QStringList({"ENABLE@MASTER", "DISABLE@MASTER"}));
    EXPECT_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO || '/' || EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO@MASTER "
                    "WHERE SEQUENCIAL_ITEM_PEDIDO = 9101").toString(), "1/1");
    EXPECT_EQ(Controle(), QStringList("CX91 90>91 EXPEDICAO"));
}

TEST_F(TransferenciaCaixas, ACancellationOfACompositionOrderGoesItemByItemAndEndsWhenTheOriginIsEmpty) {
    tela = new TF_ExportacaoProdutosExpedidos(&ui::Application::Instance());
    bool aberta = false;
    // The handler plays the user inside the modal call. The origin query has no text yet because
    // nothing is listed until a product is chosen.
    dialogs.OnModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form&) {
        // Left open: the user picks the product on each side and moves its boxes, without a question.
        aberta = tela->Edt_ItemOrigem->Enabled() && tela->btnOrigemDestinoTodos->Enabled() && tela->Q_Origem.SQL().Text().isEmpty();
        Digita(tela->Edt_ItemOrigem, "601");
        Digita(tela->Edt_ItemDestino, "301");
        UserClick(*tela->btnOrigemDestinoTodos);
        return int(ui::mrOk);
    });
    tela->SetarPedidoOrigemDestino(70, 50);
    EXPECT_TRUE(aberta);
    // No answer was queued, and no dialog was recorded either: in a cancellation the transfer runs
    // without its question.
    EXPECT_EQ(dialogs.Texts(), QStringList());
    EXPECT_EQ(Caixas(50), QStringList("CX71:5001"));
    // CX71 was the only box of order 70, so moving it empties the origin and the transfer counts
    // as finished.
    EXPECT_TRUE(tela->vFinalizadaTransferencia);
    EXPECT_EQ(erros, QStringList());
}


TEST_F(TransferenciaCaixas, AnOrderInvoicedMeanwhileKeepsItsBoxes) {
    Abre();
    Preenche("10", "0", "20", "0");
    // The order was open when it was typed and is invoiced behind the screen's back. The refusal
    // after the question shows that the situation is read again at the moment of the transfer.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 10");
    conexao->commit();
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestinoTodos);
    EXPECT_EQ(dialogs.Texts(), QStringList({kPerguntaTodas, "Não é permitido exportar caixas de Pedidos já Faturados!"}));
    EXPECT_EQ(Caixas(20), QStringList());
    EXPECT_EQ(Controle(), QStringList());
}

TEST_F(TransferenciaCaixas, AnOriginWithSimilarProductsGoesItemByItem) {
    // Cupim stands in for alcatra: every product of the order must then be moved on its own.
    Sql("INSERT INTO VELDA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (8, 9)");
    conexao->commit();
    Abre();
    Digita(tela->nedtPedOrigem, "10");
    Digita(tela->Edt_ItemOrigem, "0");
    ASSERT_EQ(dialogs.Texts(),
              QStringList("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"));
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtError);
    EXPECT_EQ(tela->lb_ItemOrigem->Caption(), "");
    // After the refusal the list is not opened, so no box can be chosen under "all".
    EXPECT_FALSE(tela->Q_Origem.Active());
    dialogs.ClearCalls();
    // A single product is accepted in the same order: 101 lists its two boxes, CX1 and CX2.
    Digita(tela->Edt_ItemOrigem, "101");
    EXPECT_EQ(dialogs.Texts(), QStringList());
    EXPECT_EQ(tela->lb_ItemOrigem->Caption(), "TRASEIRO");
    EXPECT_EQ(tela->Q_Origem.RecordCount(), 2);
}

TEST_F(TransferenciaCaixas, InReturnModeAnInvoicedOriginGivesItsBoxesAndItsItemsAreLeftAsTheyWere) {
    Abre();
    // Set before the transfer, it lets the invoiced origin through where the normal mode refuses
    // it.
    tela->executandoDevolucao = true;
    Preenche("10", "101", "20", "101");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 10");
    conexao->commit();
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestinoTodos);
    EXPECT_EQ(dialogs.Texts(), QStringList(kPerguntaTodas));
    EXPECT_EQ(erros, QStringList());
    EXPECT_EQ(Caixas(20), QStringList({"CX1:2001", "CX2:2001"}));
    // The destination item is recomputed from its boxes; the returned order's items are not.
    EXPECT_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO || '/' || EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO "
                    "WHERE SEQUENCIAL_ITEM_PEDIDO = 2001").toString(), "2/1");
    // Still null as it was inserted, although both of the item's boxes have left; a recompute
    // would have put a number here.
    EXPECT_TRUE(Valor("SELECT QUANTIDADE_EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1001").isNull());
    EXPECT_EQ(Controle(), QStringList({"CX1 10>20 EXPEDICAO", "CX2 10>20 EXPEDICAO"}));
}

TEST_F(TransferenciaCaixas, ADatabaseErrorUndoesEveryBoxOfTheTransferAndShowsTheDatabasesMessage) {
    // The reception data of CX2 cannot follow it: the database refuses the second box.
    const double cx2 = Valor("SELECT ID_ITEM_PEDIDO_LOTE FROM VELDA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'CX2'").toDouble();
    const QString nome = QStringLiteral("VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO");
    // Taken by value, as the registry entry is replaced below and the original is needed both for
    // the other boxes and for putting it back.
    const hostdb::Routine original = *hostdb::RoutineRegistry::instance().find(nome);
    hostdb::Routine recusa = original;
    // Raises the error only for the id of CX2 and passes other calls on to the original body. CX1
    // thus goes through completely before the failure.
    recusa.body = [cx2, corpo = original.body](hostdb::Connection& c, hostdb::RoutineArgs& a) {
        if (a[0].toDouble() == cx2) hostdb::RaiseApplicationError(-20001, QStringLiteral("Caixa em inventário."));
        return corpo(c, a);
    };
    hostdb::RoutineRegistry::instance().add(recusa);
    // The registry is shared by the whole process, so the original routine is put back by a
    // destructor, which also runs when an assertion leaves the test early.
    struct Repoe {
        hostdb::Routine r;
        ~Repoe() { hostdb::RoutineRegistry::instance().add(r); }
    } repoe{original};

    Abre();
    Preenche("10", "101", "20", "101");
    dialogs.Answer(ui::IDYES);
    UserClick(*tela->btnOrigemDestinoTodos);
    // Must stop the test if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("ORA-20001: Caixa em inventário.")) << erros[0].toStdString();
    erros.clear();
    // Drops whatever is still uncommitted, so the checks below see only what was really kept. Had
    // CX1 been committed on its own, it would now show up in order 20.
    conexao->rollback();
    // CX1 had moved and lost its reception row before CX2 failed: all of it is undone.
    EXPECT_EQ(Caixas(20), QStringList());
    EXPECT_EQ(Caixas(10), QStringList({"CX1:1001", "CX2:1001", "CX3:1002", "CX4:1003", "CX5:1003", "CX6:1004"}));
    EXPECT_EQ(Controle(), QStringList());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO").toInt(), 2);
    // The destination item was never recomputed for good: its shipped quantity is null again, as
    // when it was inserted.
    EXPECT_TRUE(Valor("SELECT QUANTIDADE_EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 2001").isNull());
    // The lists are read again.
    EXPECT_EQ(tela->Q_Origem.RecordCount(), 2);
    EXPECT_EQ(tela->Q_Destino.RecordCount(), 0);
}
