// Return detail: the title with its order, notes and agent, the title's instructions, the returned items
// with their kind, the agent's account with its totals; the read-only title view (and the approval
// list's timer after it), the read-only order in approval mode, and history mode opened by the return
// order entry.

#include <QDir>
#include <stdexcept>

#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "sales/notes/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "sales/notes/tests/returns/DevolucaoTeste.h"

using namespace ui::testing;

namespace {

// Fixture for the return detail screen. SetUp seeds the financial side of order 500 and fills
// origem with pointers to the company query, the title query and a timer. NaTela then builds the
// screen on origem and runs the test's lambda while it is modal. The tests copy what the screen
// shows into locals inside that lambda and assert after it closes, so a failed expectation does
// not interrupt the modal run.
class DetalheDevolucaoTeste : public DevolucaoTeste {
  protected:
    // The base SetUp has to run first: the list below updates representative 30 and order item 1,
    // and none of its own inserts creates them.
    void SetUp() override {
        DevolucaoTeste::SetUp();
        // Some rows go in out of display order on purpose of the checks: instruction 31 of 20
        // November precedes 30 of 18 November, and note 15320 precedes 9012. The expected texts
        // therefore depend on the screen's ordering and not on insertion order. Title 701 shares
        // the order but has no instruction, which gives the empty-tab test its data.
        const char* linhas[] = {
            "UPDATE VELDA_FIN.REPRESENTANTE SET RAZAO_SOCIAL = 'JOAO REPRESENTACOES LTDA' WHERE CODIGO_REPRESENTANTE = 30",
            // The receivables list shows the titles of the user's companies.
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('VENDAS1', 1)",
            // Title 700 of order 500 (notes 15320 and 9012), with two instructions.
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_REPRESENTANTE, ORIGEM) VALUES (700, 1, 40, '15320-1', "
            "DATE '2026-11-02', DATE '2027-01-30', 350, 30, 'F')",
            "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PEDIDO) VALUES (700, 71, 500)",
            "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PEDIDO) VALUES (700, 72, 500)",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (71, 15320, 500)",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (72, 9012, 500)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (9, 'CONCEDER ABATIMENTO')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (2, 'BAIXA POR DEVOLUCAO')",
            "INSERT INTO VELDA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (4, 118, DATE '2026-12-01')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
            "CODIGO_INSTRUCAO_COBRANCA, DATA, USUARIO_CRIACAO, COMPLEMENTO, OBSERVACAO, SEQUENCIAL_REMESSA) VALUES "
            "(31, 700, 9, DATE '2026-11-20', 'FINANC1', '35.00', 'Devolucao parcial', 4)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
            "CODIGO_INSTRUCAO_COBRANCA, DATA, USUARIO_CRIACAO, COMPLEMENTO) VALUES (30, 700, 2, DATE '2026-11-18', "
            "'VENDAS1', '.')",
            // Title 701 of the same order, without instructions.
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "DATA_VENCIMENTO, VALOR, CODIGO_REPRESENTANTE) VALUES (701, 1, 40, '15320-2', DATE '2027-02-28', 350, 30)",
            "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PEDIDO) VALUES (701, 71, 500)",
            "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (3, 'AVARIA')",
            "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = 2, DESCONTO = 7, TIPO_DEVOLUCAO = 'D', "
            "CODIGO_MOTIVO_DEVOLUCAO = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = 1",
            "COMMIT",
        };
        // Runs the statements in array order. COMMIT is the last entry, so a row added to the
        // array belongs above it.
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        empresas.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_FIS.EMPRESA"));
        // The ordering matters to the tests: after Open the cursor stands on title 700, and a
        // single Next reaches 701. The screen works on whichever title is current here.
        titulos.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER "
                                             "ORDER BY SEQUENCIAL_TITULO_RECEBER"));
        empresas.Open();
        titulos.Open();
        timer = std::make_unique<ui::Timer>(nullptr);
        // Starts disabled so that a later enabled state can be credited to the screen, and so that
        // history mode can be shown to leave it as it was.
        timer->SetEnabled(false);
        // origem receives plain addresses of fixture members. They have to stay alive for as long
        // as a screen built on origem exists.
        origem.Q_Empresa = &empresas;
        origem.Q_Titulos = &titulos;
        origem.Timer = timer.get();
    }
    void TearDown() override {
        // The screen is destroyed before the base tears down its part, because it works on queries
        // and pointers set up by the fixture. Waiting for the member destructors would be too
        // late: they run after TearDown.
        detalhe.reset();
        DevolucaoTeste::TearDown();
    }
    // One more returned item of order 500.
    void Item(int item, const char* produto, int sequencialProduto, double desconto, const char* tipo) {
        // The number 902 fills both the sequence and the product code, since QString::arg replaces
        // each occurrence of the lowest marker. Neither insert is committed here; the caller
        // issues the COMMIT once its rows are in.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (%1, %1, '%2')")
                .arg(sequencialProduto)
                .arg(QLatin1String(produto)));
        // The item has 5 units sold and 1 returned. arg writes a double with a point whatever the
        // locale, so 3.5 reaches the SQL as 3.5 and not as 3,5.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "QUANTIDADE, QUANTIDADE_DEVOLVIDA, DESCONTO, TIPO_DEVOLUCAO) VALUES (%1, 500, %2, 5, 1, %3, '%4')")
                .arg(item)
                .arg(sequencialProduto)
                .arg(desconto)
                .arg(QLatin1String(tipo)));
    }
    // Adds one row to the account of agent 30 for order 500. The id also becomes the day of the
    // creation date, so id 3 gives 2026-11-03 and ids must stay between 1 and 9. Note the order of
    // the numbers: base comes before valor in the parameters, while the statement takes VALOR
    // first. Conta(1, "C", 1000, 30, ...) stores VALOR 30 and VALOR_BASE 1000.
    void Conta(int id, const char* liberacao, double base, double valor, const QVariant& especie) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, "
                           "SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO, TIPO_LIBERACAO, DATA_CRIACAO, USUARIO, DOCUMENTO, VALOR, "
                           "VALOR_BASE, ALIQUOTA_COMISSAO) VALUES (%1, 30, 500, %2, '%3', DATE '2026-11-0%1', 'FINANC1', "
                           "'NF 15320', %4, %5, 3)")
                .arg(id)
                .arg(especie.isValid() ? especie.toString() : QStringLiteral("NULL"))
                .arg(QLatin1String(liberacao))
                .arg(valor)
                .arg(base));
    }
    // Shows the screen in approval mode on the approval list's current title and runs age inside.
    void NaTela(const std::function<void()>& age) {
        // Each call builds a new screen, so a test may change rows and call NaTela again to see
        // them. The new form is constructed before reset destroys the previous one.
        detalhe.reset(CriaForm<TF_AprovacaoTituloPagarDetalhe>(nullptr, &origem));
        // The script must be registered before ShowModal, which does not return until the modal
        // run is over. Answering mrOk here spares the callers from clicking the exit button.
        dialogs.OnModal(QStringLiteral("TF_AprovacaoTituloPagarDetalhe"), [&](ui::Form&) {
            age();
            return ui::mrOk;
        });
        detalhe->ShowModal();
    }
    // A grid's rows as its cells show them.
    static QStringList Linhas(ui::DBGrid& grade) {
        // Reads through the grid's columns, so fields of the dataset that the grid does not list
        // stay out. DisplayText gives the formatted cell, for example 2,00 for a quantity of 2.
        // The walk leaves the dataset at its end, which matters to code that reads the current row
        // afterwards.
        QStringList r;
        data::Dataset* d = grade.DataSource()->DataSet();
        // A closed dataset yields an empty list, the same result as an open one without rows.
        if (!d->Active()) return r;
        for (d->First(); !d->Eof(); d->Next()) {
            QStringList c;
            for (int i = 0; i < grade.Columns.Count(); ++i)
                c << d->FieldByName(grade.Columns[i]->FieldName)->DisplayText();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    static QStringList Titulos(ui::DBGrid& grade) {
        QStringList r;
        for (int i = 0; i < grade.Columns.Count(); ++i) r << grade.Columns[i]->Title.Caption;
        return r;
    }

    // Members are destroyed in reverse order of declaration, so the queries, the timer and origem
    // outlive detalhe, which is declared last.
    data::Query empresas{&Data_Base(), "Q_EmpresaAprovacao"};
    data::Query titulos{&Data_Base(), "Q_TitulosAprovacao"};
    std::unique_ptr<ui::Timer> timer;
    // The same structure serves both routes to the screen: NaTela passes it directly, and the
    // history test hands it to the return order entry.
    TOrigemAprovacao origem;
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> detalhe;
};

}  // namespace

TEST_F(DetalheDevolucaoTeste, ApprovalModeShowsTheTitleItsInstructionsItemsAndAgentAccount) {
    // Together with item 1 this makes two returned lines, while the three account rows below
    // belong to the same order. A join that multiplied items by account rows would show up as six
    // lines.
    Item(2, "BACON PECA", 902, 3.5, "Q");
    Conta(1, "C", 1000, 30, QVariant());
    Conta(2, "C", 500, 15, QVariant());
    Conta(3, "D", 0, 7, QVariant());
    Sql(QStringLiteral("COMMIT"));
    QString caption, pedido, nota, titulo, agente, aba, valorPedido, comissao, extorno;
    QStringList instrucoes, itens, conta, titulosInstrucao, titulosItens, titulosConta;
    bool botaoPedido = false;
    // The grids are read before the totals. Linhas moves the cursors to the end, so the totals
    // below have to hold independently of the current account row.
    NaTela([&] {
        caption = detalhe->Caption();
        pedido = detalhe->DBTextPedido->Caption();
        nota = detalhe->DBTextNota->Caption();
        titulo = detalhe->DBTextTitulo->Caption();
        agente = detalhe->DBTextAgente->Caption();
        aba = detalhe->PageControl1->ActivePage()->Caption();
        instrucoes = Linhas(*detalhe->DBGridInstrucao);
        itens = Linhas(*detalhe->DBGridItens);
        conta = Linhas(*detalhe->DBGridContaCorrente);
        titulosInstrucao = Titulos(*detalhe->DBGridInstrucao);
        titulosItens = Titulos(*detalhe->DBGridItens);
        titulosConta = Titulos(*detalhe->DBGridContaCorrente);
        valorPedido = detalhe->DBTextValorPedido->Caption();
        comissao = detalhe->DBTextComissao->Caption();
        extorno = detalhe->DBTextExtorno->Caption();
        botaoPedido = detalhe->b_imprime->Enabled();
        // The picture is taken inside the script because the screen is open at this point.
        EXPECT_TRUE(detalhe->RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_AprovacaoTituloPagarDetalhe.png"))));
    });
    EXPECT_EQ(caption, QStringLiteral("Detalhes da Devolução"));
    EXPECT_EQ(pedido, QStringLiteral("500"));
    // Numeric order: 9012 comes before 15320, although a text sort would put 15320 first.
    EXPECT_EQ(nota, QStringLiteral("9012, 15320"));
    EXPECT_EQ(titulo, QStringLiteral("15320-1"));
    // Oracle's number format keeps a place for the sign.
    EXPECT_EQ(agente, QStringLiteral(" 00000030 - JOAO REPRESENTACOES LTDA"));
    EXPECT_EQ(aba, QStringLiteral("Instruções"));
    EXPECT_TRUE(botaoPedido);
    EXPECT_EQ(titulosInstrucao, QStringList({"Data", "Usuário", "Descrição", "Complemento", "Observação"}));
    // The older instruction comes first, and its missing observation leaves an empty last cell.
    EXPECT_EQ(instrucoes, QStringList({"18/11/2026|VENDAS1|BAIXA POR DEVOLUCAO|.|",
                                       "20/11/2026|FINANC1|CONCEDER ABATIMENTO|35.00|Devolucao parcial"}));
    EXPECT_EQ(titulosItens, QStringList({"Produto", "Qtde Devolvida", "Desconto", "Motivo", "Tipo"}));
    // Each returned item once, whatever the number of the order's agent rows.
    EXPECT_EQ(itens, QStringList({"LINGUICA 5KG|2,00|7,00|AVARIA|Devolução", "BACON PECA|1,00|3,50||Quebra de Peso"}));
    EXPECT_EQ(titulosConta, QStringList({"Tipo", "Data Criação", "Usuário", "Liberação", "Documento", "Comissão",
                                         "Valor Base", "Alíquota"}));
    // The dates follow from the ids given to Conta, and the empty cell is the release column.
    EXPECT_EQ(conta, QStringList({"C|01/11/2026|FINANC1||NF 15320|30,00|1.000,00|3,00",
                                  "C|02/11/2026|FINANC1||NF 15320|15,00|500,00|3,00",
                                  "D|03/11/2026|FINANC1||NF 15320|7,00|0,00|3,00"}));
    // The base values of all three rows add up: 1000 + 500 + 0. Commission counts the two C rows,
    // 30 + 15 = 45, and the reversal is the 7 of the D row.
    EXPECT_EQ(valorPedido, QStringLiteral("1.500,00"));
    EXPECT_EQ(comissao, QStringLiteral("45,00"));
    EXPECT_EQ(extorno, QStringLiteral("7,00"));
}

TEST_F(DetalheDevolucaoTeste, TheKindOfEachReturnedItemIsSpelledOutAndOIsLeftEmpty) {
    struct Caso {
        const char* letra;
        const char* texto;
    };
    // Letter D is covered by the previous test, where it reads Devolução.
    const Caso casos[] = {{"B", "Bonificação"}, {"Q", "Quebra de Peso"}, {"R", "Refaturamento"}, {"O", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.letra);
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET TIPO_DEVOLUCAO = '%1' WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
                .arg(QLatin1String(c.letra)));
        QString tipo;
        // The accented column holds the spelled-out text, unlike TIPO_DEVOLUCAO in the table,
        // which holds the letter. No positioning is needed because item 1 is the one returned item
        // here.
        NaTela([&] { tipo = detalhe->Q_Comissao.FieldByName(QStringLiteral("TIPO_DEVOLUÇÃO"))->AsString(); });
        EXPECT_EQ(tipo, QString::fromUtf8(c.texto));
    }
}

TEST_F(DetalheDevolucaoTeste, AnOrderWithoutAgentRowsListsItsItemsWithNoCommissionAndEmptyTotals) {
    // Item 3 has no discount: it is no returned line.
    Item(2, "BACON PECA", 902, 3.5, "D");
    // Has a returned quantity of 1 like the other added items, so the zero discount is what keeps
    // it out of the list.
    Item(3, "SALSICHA 3KG", 903, 0, "D");
    Sql(QStringLiteral("COMMIT"));
    QStringList descontos;
    QString total, valorPedido, comissao, extorno;
    int linhasConta = -1;
    NaTela([&] {
        data::Query& q = detalhe->Q_Comissao;
        for (q.First(); !q.Eof(); q.Next())
            descontos << q.FieldByName(QStringLiteral("Desc. Comissão"))->DisplayText();
        // Read once after the loop, with the cursor at the end: the total is a column of the item
        // rows and not a query of its own.
        total = q.FieldByName(QStringLiteral("DESCONTO_TOTAL"))->AsString();
        linhasConta = detalhe->Q_ContaCorrente.RecordCount();
        valorPedido = detalhe->DBTextValorPedido->Caption();
        comissao = detalhe->DBTextComissao->Caption();
        extorno = detalhe->DBTextExtorno->Caption();
    });
    // Lines without any agent row show a zero commission discount rather than an empty cell.
    EXPECT_EQ(descontos, QStringList({"0,00", "0,00"}));
    // 7 of item 1 plus 3.5 of item 2. AsString skips the display format, hence 10,5 and not 10,50.
    EXPECT_EQ(total, QStringLiteral("10,5"));
    EXPECT_EQ(linhasConta, 0);
    // With no account rows the totals are blank, which differs from the 0,00 a sum of zeros would
    // show.
    EXPECT_EQ(valorPedido, QString());
    EXPECT_EQ(comissao, QString());
    EXPECT_EQ(extorno, QString());
}

TEST_F(DetalheDevolucaoTeste, OnlyDebitOrSpeciesLessAgentRowsGiveTheItemsCommissionDiscount) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (1, 'COMISSAO', 'C')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (2, 'ESTORNO', 'D')"));
    // This row is a credit both by its type and by its species, and the next one a debit by both.
    // The expected 4,20 therefore proves that the 30 of the first row is left out.
    Conta(1, "C", 1000, 30, 1);
    Conta(2, "D", 0, 4.2, 2);
    Sql(QStringLiteral("COMMIT"));
    QStringList descontos;
    NaTela([&] {
        data::Query& q = detalhe->Q_Comissao;
        for (q.First(); !q.Eof(); q.Next()) descontos << q.FieldByName(QStringLiteral("Desc. Comissão"))->DisplayText();
    });
    EXPECT_EQ(descontos, QStringList({"4,20"}));
    // Several such rows add up, and the item stays one line.
    Conta(3, "D", 0, 1.3, QVariant());
    Sql(QStringLiteral("COMMIT"));
    // The lambda appends, so the list must be emptied or the first run's 4,20 would still be in
    // it.
    descontos.clear();
    NaTela([&] {
        data::Query& q = detalhe->Q_Comissao;
        for (q.First(); !q.Eof(); q.Next()) descontos << q.FieldByName(QStringLiteral("Desc. Comissão"))->DisplayText();
    });
    // 4.2 of the debit species plus 1.3 of the row without a species, on one line for the single
    // item.
    EXPECT_EQ(descontos, QStringList({"5,50"}));
}

TEST_F(DetalheDevolucaoTeste, ATitleWithoutInstructionsShowsAnEmptyInstructionsTab) {
    // Moves from title 700 to 701 before NaTela builds the screen on the current title.
    titulos.Next();
    QString titulo;
    // Starting at -1 distinguishes an empty query from a script that did not run.
    int instrucoes = -1;
    NaTela([&] {
        titulo = detalhe->DBTextTitulo->Caption();
        instrucoes = detalhe->Q_Instrucao.RecordCount();
    });
    EXPECT_EQ(titulo, QStringLiteral("15320-2"));
    EXPECT_EQ(instrucoes, 0);
}

TEST_F(DetalheDevolucaoTeste, TheTitleIsShownReadOnlyAndTheApprovalListsTimerRunsAgain) {
    // Also when the title view fails.
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "failing" : "closed");
        // Reset in each round: otherwise the timer enabled by the first round would make the
        // failing round pass by itself.
        timer->SetEnabled(false);
        QString numero;
        // Each flag starts at the opposite of its expected value, so a title view that does not
        // open fails the test.
        bool sair = false, novo = true, grava = true, parcela = true, origemTitulo = true, numeroEditavel = true;
        std::vector<QString> erros;
        auto anterior = ui::Application::Instance().OnException;
        // The handler captures erros, a local of this round, so the former handler has to be put
        // back before the round ends.
        ui::Application::Instance().OnException = [&](const std::exception& e) { erros.push_back(QString::fromUtf8(e.what())); };
        NaTela([&] {
            // The title view opens from inside the detail screen, so its script is registered in
            // the outer one, before the click. The form name given here is what justifies the
            // static_cast below.
            dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
                auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
                numero = t.DBE_Numero_Titulo->Text();
                sair = t.B_Sair->Enabled();
                novo = t.Novo1->Visible();
                grava = t.Grava1->Visible();
                parcela = t.b_parcela->Visible();
                origemTitulo = t.RG_Origem->Enabled();
                numeroEditavel = !t.DBE_Numero_Titulo->ReadOnly();
                UserClick(*t.B_Sair);
                // Thrown after the exit click, so the error leaves the title view's modal run and
                // passes through the detail screen's click handler. The test expects it to reach
                // the application handler once and the timer to be enabled all the same.
                if (falha) throw std::runtime_error("falha na consulta do título");
                // mrNone leaves the outcome to the exit button clicked above.
                return ui::mrNone;
            });
            UserClick(*detalhe->b_detalhe);
        });
        ui::Application::Instance().OnException = anterior;
        EXPECT_EQ(numero, QStringLiteral("15320-1"));
        EXPECT_TRUE(sair);
        EXPECT_FALSE(novo);
        EXPECT_FALSE(grava);
        EXPECT_FALSE(parcela);
        EXPECT_FALSE(origemTitulo);
        EXPECT_FALSE(numeroEditavel);
        EXPECT_TRUE(timer->Enabled());
        EXPECT_EQ(erros.size(), falha ? 1u : 0u);
    }
}

TEST_F(DetalheDevolucaoTeste, ApprovalModeOpensTheOrderReadOnlyInTheReturnOrderEntry) {
    // Through the button and through the grids' pop-up menu.
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "pop-up" : "button");
        QString numero, cliente;
        bool sair = false, grava = true, adiciona = true;
        NaTela([&] {
            dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form& f) {
                auto& e = static_cast<TF_DevolucaoDigitacaoPedido&>(f);
                numero = e.DBTextPedido->Caption();
                cliente = e.DBEdit4->Text();
                sair = e.B_Sair->Enabled();
                grava = e.B_Grava->Enabled();
                adiciona = e.b_adiciona->Enabled();
                UserClick(*e.B_Sair);
                return ui::mrNone;
            });
            if (menu) {
                UserSelectTab(*detalhe->PageControl1, *detalhe->tsItens);
                UserFocus(*detalhe->DBGridItens);
                // Ctrl+P is the shortcut of the pop-up item, so the items grid must be visible and
                // focused first.
                PressKey(*detalhe->DBGridItens, Qt::Key_P, Qt::ControlModifier);
            } else {
                UserClick(*detalhe->b_imprime);
            }
        });
        EXPECT_EQ(numero, QStringLiteral("500"));
        EXPECT_EQ(cliente, QStringLiteral("400"));
        EXPECT_TRUE(sair);
        EXPECT_FALSE(grava);
        EXPECT_FALSE(adiciona);
        // The scripted order entry was used up, which means that the button or shortcut did open
        // it.
        EXPECT_EQ(dialogs.Pending(), 0);
        // The order is only looked at.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500")).toInt(), 1);
    }
}

TEST_F(DetalheDevolucaoTeste, HistoryModeOpenedByTheReturnOrderEntryShowsItsOrderAndKeepsPedidoOff) {
    Conta(1, "C", 1000, 30, QVariant());
    Sql(QStringLiteral("COMMIT"));
    CriaTela();
    // Both settings are made before AlteraRegistro opens the entry. origem gives the detail screen
    // its title query although another form opens it.
    tela->Historico_Pedido = true;
    tela->OrigemAprovacao = &origem;
    QString pedido, titulo, aba, tituloReceber;
    bool pedidoHabilitado = true, tituloEditavel = true;
    int linhasConta = -1, itens = -1;
    // Three modal runs nest here: order entry, detail, title. Each script registers the next one
    // before the click that opens it, and AlteraRegistro returns after all of them have closed.
    dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form&) {
        dialogs.OnModal(QStringLiteral("TF_AprovacaoTituloPagarDetalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_AprovacaoTituloPagarDetalhe&>(f);
            pedido = d.DBTextPedido->Caption();
            titulo = d.DBTextTitulo->Caption();
            aba = d.PageControl1->ActivePage()->Caption();
            pedidoHabilitado = d.b_imprime->Enabled();
            linhasConta = d.Q_ContaCorrente.RecordCount();
            itens = d.Q_Comissao.RecordCount();
            // Neither the pop-up's "Pedido" opens anything: no order entry is scripted.
            UserFocus(*d.DBGridItens);
            PressKey(*d.DBGridItens, Qt::Key_P, Qt::ControlModifier);
            // The title is shown read-only, of the session's company.
            dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
                auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
                tituloReceber = t.DBE_Numero_Titulo->Text();
                // Joins two checks: an editable number or a visible save command would each make
                // this true.
                tituloEditavel = !t.DBE_Numero_Titulo->ReadOnly() || t.Grava1->Visible();
                UserClick(*t.B_Sair);
                return ui::mrNone;
            });
            UserClick(*d.b_detalhe);
            UserClick(*d.B_Sair);
            return ui::mrNone;
        });
        // The button that leads to the detail screen must be visible when the entry is in history
        // mode.
        EXPECT_TRUE(tela->b_devolucao->Visible());
        UserClick(*tela->b_devolucao);
        UserClick(*tela->B_Sair);
        return ui::mrNone;
    });
    tela->AlteraRegistro(&Pedido());
    EXPECT_EQ(pedido, QStringLiteral("500"));
    EXPECT_EQ(titulo, QStringLiteral("15320-1"));
    EXPECT_EQ(aba, QStringLiteral("Instruções"));
    EXPECT_FALSE(pedidoHabilitado);
    EXPECT_EQ(linhasConta, 1);
    EXPECT_EQ(itens, 1);
    EXPECT_EQ(tituloReceber, QStringLiteral("15320-1"));
    EXPECT_FALSE(tituloEditavel);
    // History mode leaves the approval list's timer alone.
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(dialogs.Pending(), 0);
}
