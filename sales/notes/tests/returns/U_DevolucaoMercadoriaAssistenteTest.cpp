// Goods-return wizard: where each kind of return starts and goes, the reason and rebate-order pages,
// recording the return (kind letters, the grouped note, the rebate order, a failing call), the
// instruction pre-fill, the payable title and its link, the new receivable title seen as the return's,
// the export question of a full re-invoicing and the cancel.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/U_PesquisaGlobal2.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "core/C_Filter.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/ui/Application.h"
#include "core/U_DataModule_Library.h"
#include "platform/rtl/Exceptions.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/hostdb/OpenTransactions.h"
#include "platform/hostdb/tests/OutroPrograma.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "sales/invoicing/U_ExportacaoProdutosExpedidos.h"
#include "sales/notes/returns/U_DevolucaoExportacaoProdutosManual.h"
#include "sales/notes/tests/returns/DevolucaoTeste.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

namespace {

using Tipo = TF_DevolucaoMercadoria;

// Fixture for the wizard's tests. A test sets up rows and context fields, hands Roda a lambda that
// clicks through the shown wizard, and checks results after Roda returns. Button states and page
// numbers are copied to locals inside the lambda, because they describe one moment of the road and
// later clicks change them. The wizard object itself lives until the next Roda, so its fields and
// visibility can still be read afterwards through A().
class AssistenteTeste : public DevolucaoTeste {
  protected:
    // The base SetUp runs first because the rows and context fields below build on what it
    // prepares. Order 500 with its product 900, customer 40 and agent 30 is used throughout these
    // tests but not inserted here.
    void SetUp() override {
        DevolucaoTeste::SetUp();
        // The rows hang together by key: note 71 belongs to order 500, and title 700 of value 35
        // is related to both. The five instruction codes 11 to 15 are all different, so a test
        // that sees code 13 on the instruction screen knows which parameter column supplied it.
        // Reason 3, 'AVARIA', is the one PassaMotivo types. The second parameter row, for company
        // 0, is separate from the instruction codes of company 1.
        const char* linhas[] = {
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (71, 15320, 500)",
            "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (3, 'AVARIA')",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, "
            "CODIGO_BONIFICACAO, CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO) VALUES (1, 11, 12, 13, 14, 15)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (11, 'ABATIMENTO PARCIAL')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (12, 'BAIXA INTEGRAL')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (13, 'BONIFICACAO')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (14, 'CLASSIFICACAO')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (15, 'OUTRA VENDA')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES (11, 'VENDAS1')",
            // Title 700 of the returned order, open.
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR, CODIGO_REPRESENTANTE) VALUES (700, 1, 40, '15320-1', 35, 30)",
            "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PEDIDO) VALUES (700, 71, 500)",
            "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (40, 'MERCADO BOM PRECO LTDA')",
            // The payable title of a return: a species and the company the user may work with.
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'DUPLICATA')",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'VENDAS1')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('VENDAS1', 1)",
            // The receivable title of a return: a revenue commitment.
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (7, 'DEVOLUCOES', 1)",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (0, 1)",
            "COMMIT",
        };
        // The statements run in list order and the list ends with COMMIT, so the rows are stored
        // before a wizard is shown.
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // A null id means that no return is recorded yet. After a recording the tests expect the
        // key of the new DEVOLUCAO_PEDIDO row here.
        contexto->id_devolucao_pedido = QVariant();
        contexto->sequencial_nota_saida = 71;
        // Supplier 40 and the value 14 reappear on the payable title screen as "40" and "14,00".
        // Supplier 40 needs its FORNECEDOR row above, which also supplies the customer name shown
        // on the settlement screen.
        contexto->codigo_fornecedor = 40;
        contexto->valor_titulo_pagar = 14;
        // The instruction screen lists its titles with this query. Its parameter is the order, so
        // the same text gives title '15320-1' for order 500 and '17000-1' for order 600. A title
        // counts as open while DATA_BAIXA is null. The quoted aliases are the field names:
        // AbreInstrucao reads "Numero", so renaming it here breaks that helper.
        contexto->sql_titulos_abertos = QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\n"
            "       T.CODIGO_ESPECIE \"Especie\", T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\",\n"
            "       T.ABATIMENTO, VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
            "  FROM VELDA_FIN.TITULO_RECEBER T\n"
            "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
            " WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL");
        // Called after the rows of VELDA_FIN.PARAMETROS are in, since the tests expect the
        // instruction codes stored there.
        contexto->LeParametrosDevolucao();
        // The one returned item most tests work with: 2 of product 900 with discount 7. After a
        // recording ItemDevolvido shows these numbers as the "2/7" at the start of its text.
        Item(900, 2, 7);
        pesquisa = std::make_unique<TF_PesquisaGlobal2>();
        // The lookup is reached through a global pointer. The former value is kept so that
        // TearDown can put it back, and the test's own instance takes its place so that handlers
        // can read its query and move its cursor.
        anterior = F_PesquisaGlobal2;
        F_PesquisaGlobal2 = pesquisa.get();
    }
    // The global pointer is restored before the lookup is destroyed, otherwise it would point to a
    // deleted form for a moment. The base class takes its own state down last, in the reverse
    // order of SetUp.
    void TearDown() override {
        F_PesquisaGlobal2 = anterior;
        pesquisa.reset();
        DevolucaoTeste::TearDown();
    }
    // Appends one returned item to the in-memory work dataset that the recording reads; the
    // order's rows in the database are not touched. Fields not set here, such as the price and the
    // unit, stay null. The appended row is also the current one after Post, and duplicates are not
    // checked.
    void Item(double produto, double quantidade, double desconto) {
        data::MemoryDataset& i = contexto->Q_WorkItemPedido;
        i.Append();
        i.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(produto);
        i.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(quantidade);
        i.FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(desconto);
        i.Post();
    }
    // Shows a new wizard for a kind of return, as the goods-return screen does, and runs age inside it.
    // The wizard holds no transaction while it is shown: each step's rows are stored as the step runs,
    // and its cancel takes the return back through the return context's undo action, so the
    // goods-return screen has nothing left to keep or take back when the wizard closes. A wizard the
    // test left running is given up when the next one is shown or the test ends.
    void Roda(int tipo, const std::function<void()>& age) {
        // The kind is set before the wizard is built, so whatever the wizard reads while it is
        // constructed or shown already sees the right kind.
        contexto->tipo_devolucao = tipo;
        // The old wizard is destroyed first. With the assignment alone, make_unique would build
        // the new one while the old one still existed, and two wizards would be alive together.
        assistente.reset();
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(nullptr);
        // The handler has to be registered before ShowModal, which runs it in place of a user. If
        // age left the wizard open, mrCancel ends the modal loop; if a click already closed it,
        // mrNone leaves the result that click gave.
        dialogs.OnModal(QStringLiteral("TF_DevolucaoMercadoriaAssistente"), [&](ui::Form&) {
            age();
            return assistente->Visible() ? int(ui::mrCancel) : int(ui::mrNone);
        });
        assistente->ShowModal();
        // Checked after each wizard a test shows, on the data module and on the connection itself.
        // A step that forgot to commit or roll back fails here, and the message names what started
        // the transaction.
        EXPECT_FALSE(Data_Base().InTransaction());
        EXPECT_FALSE(hostdb::holdsWriteTransaction(*conexao)) << hostdb::transactionStartedBy(*conexao).toStdString();
    }
    TF_DevolucaoMercadoriaAssistente& A() { return *assistente; }
    // Page numbers in these tests are indexes into the notebook, and the same index selects the
    // page's buttons in Paginas.
    int Pagina() { return A().Notebook1->ActivePageIndex(); }
    // Looked up anew at each call, so it follows the page. After a plain return was recorded and
    // passed on, for example, the page is 1 and this is Paginas[1].Avancar, no longer the button
    // of page 0. A reference kept across a page change would go on naming the old button.
    ui::Button& Direita() { return *A().Paginas[Pagina()].Avancar; }
    void Motivo(const QString& codigo) {
        UserFocus(*A().CurrencyEdit1);
        // The old text is selected so that typing replaces it. Without this, a test that enters 0,
        // then 99, then 3 would add digits to what is already in the field. Return then confirms
        // the code, which triggers the check of the reason.
        A().CurrencyEdit1->SelectAll();
        UserType(*A().CurrencyEdit1, codigo);
        PressKey(*A().CurrencyEdit1, Qt::Key_Return);
    }
    // The reason, then page 6's "&Avançar>".
    void PassaMotivo() {
        // Code 3 exists in the reason table, so the button is enabled when it is clicked. Where
        // the click leads depends on the kind: page 0 for a plain return, page 10 for a rebate on
        // another sale, and no move at all for a rejected return.
        Motivo(QStringLiteral("3"));
        UserClick(*A().Paginas[6].Avancar);
    }
    // The answer is queued before the click because the question is asked while the click is being
    // handled. The caller must already have brought the wizard to a page from which the recording
    // is possible, normally page 0 after PassaMotivo.
    void Grava(bool sim = true) {
        dialogs.Answer(sim ? ui::mrYes : ui::mrNo);
        UserClick(*A().B_GerarPedido);
    }
    // The instruction screen: what it was opened with, then closed.
    struct Instrucao {
        // The flags start as true although the prefill test expects false, so that test cannot
        // pass when the screen was never opened. The texts start empty and the title list has no
        // entries for the same purpose.
        QString codigo, descricao;
        QStringList titulos;
        bool combo1 = true, checkBox = true;
    };
    // Prepares one opening of the instruction screen and must be called before the click that
    // opens it. The result is written through the reference during that click, so r has to outlive
    // it. The screen is closed with mrOk without adding or confirming an instruction, so nothing
    // is written to the database.
    void AbreInstrucao(Instrucao& r) {
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Instrucao_Titulo&>(f);
            r.codigo = t.Edit_Instrucao->Text();
            r.descricao = t.Lb_Instrucao->Caption();
            // Walks the whole title dataset from its first row, which moves the screen's cursor to
            // the end. That does no harm here because the screen is closed right after.
            for (t.Q_Titulo.First(); !t.Q_Titulo.Eof(); t.Q_Titulo.Next())
                r.titulos << t.Q_Titulo.FieldByName(QStringLiteral("Numero"))->AsString();
            r.combo1 = t.ComboBox1->Enabled();
            r.checkBox = t.CheckBox1->Enabled();
            return int(ui::mrOk);
        });
    }
    // Condenses the recorded return into order/note/reason/rebate order/letter/row count, for
    // example "500/71/3/null/D/1". The aggregates give one row even for an empty table, where the
    // count is 0. With several returns MAX would mix columns of different rows, so the trailing
    // count of 1 is what proves that the other values belong together, and tests delete the
    // returns between cases.
    QString Devolucao() {
        return Valor(QStringLiteral("SELECT NVL(TO_CHAR(MAX(SEQUENCIAL_PEDIDO)), '-') || '/' || MAX(SEQUENCIAL_NOTA_SAIDA) || '/' || "
                                    "MAX(CODIGO_MOTIVO_DEVOLUCAO) || '/' || NVL(TO_CHAR(MAX(SEQUENCIAL_PEDIDO_ABATIMENTO)), "
                                    "'null') || '/' || MAX(TIPO_DEVOLUCAO) || '/' || COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO"))
            .toString();
    }
    // Shows what the recording wrote on order item 1 as quantity/discount/letter/reason: "2/7/D/3"
    // after a plain return, "-/-/-/-" while nothing was written. The second product that some
    // tests add is item 2 and does not appear here.
    QString ItemDevolvido() {
        return Valor(QStringLiteral("SELECT NVL(TO_CHAR(QUANTIDADE_DEVOLVIDA), '-') || '/' || NVL(TO_CHAR(DESCONTO), '-') || '/' || "
                                    "NVL(TIPO_DEVOLUCAO, '-') || '/' || NVL(TO_CHAR(CODIGO_MOTIVO_DEVOLUCAO), '-') "
                                    "FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"))
            .toString();
    }

    // Owned by the fixture and valid between SetUp and TearDown. Handlers for the lookup use it
    // directly instead of casting the form they receive.
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    // Not owned: the value F_PesquisaGlobal2 had before this fixture replaced it.
    TF_PesquisaGlobal2* anterior = nullptr;
};

}  // namespace

// Walks each kind that asks for a reason through the reason page and, where page 0 follows
// directly, through the recording to the next page. Return against a payable title is left out
// because its step after the recording opens a title screen instead of turning the page.
TEST_F(AssistenteTeste, EachKindStartsOnItsPageAndGoesOnAfterTheReasonAndTheRecording) {
    // The operation of category 5 decides how a bonus return goes on. With 'V' it continues to
    // page 1 and its button reads "&Avançar >"; with 'B' it would end on page 0.
    Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'V' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5"));
    struct Caso {
        int tipo;
        // Expected page after the reason, then after the recording. For instance 0, 4 for a
        // re-invoicing: the reason leads to page 0, and recording and going on leads to page 4,
        // where the new order is made.
        int depoisMotivo, depoisGravacao;  // -1: stays
        const char* direita;
    };
    const Caso casos[] = {
        {Tipo::Devolucao, 0, 1, "&Concluir"},          {Tipo::Refaturamento, 0, 4, "&Avançar >"},
        {Tipo::Bonificacao, 0, 1, "&Concluir"},        {Tipo::RetornoBonificacao, 0, 1, "&Avançar >"},
        {Tipo::Classificacao, 0, 9, "&Concluir"},      {Tipo::DevolucaoAbatimentoOutraVenda, 10, -1, ""},
        {Tipo::DevolucaoRejeitada, 6, -1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The start values are ones no case expects, -1 for pages and the opposite state for
        // buttons, so a lambda that stops early makes the checks fail instead of passing on
        // defaults.
        int inicio = -1, aposMotivo = -1, aposGravacao = -1;
        bool avancarInicial = true, voltar0 = true;
        QString direita;
        Roda(c.tipo, [&] {
            inicio = Pagina();
            avancarInicial = A().Paginas[6].Avancar->Enabled();
            PassaMotivo();
            aposMotivo = Pagina();
            // Two kinds stop here. The rebate on another sale is on page 10, which first wants an
            // order, and the rejected return has not left page 6, so neither can be recorded at
            // this point.
            if (c.depoisGravacao < 0) return;
            voltar0 = A().Paginas[0].Voltar->Enabled();
            Grava();
            UserClick(*A().Paginas[0].Avancar);
            aposGravacao = Pagina();
            direita = Direita().Caption();
        });
        EXPECT_EQ(inicio, 6);
        // Going on from page 6 is blocked until a reason has been confirmed.
        EXPECT_FALSE(avancarInicial);
        EXPECT_EQ(aposMotivo, c.depoisMotivo);
        if (c.depoisGravacao >= 0) {
            EXPECT_TRUE(voltar0);
            EXPECT_EQ(aposGravacao, c.depoisGravacao);
            EXPECT_EQ(direita, QString::fromUtf8(c.direita));
        }
        // Empties the returns so that the next kind starts from an order without one.
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
    }
}

// This kind has neither a reason nor a recording: it opens on page 5 with no way back and its
// right button already reads "&Concluir", disabled. Opening and closing the instruction screen
// enables it, even though the handler confirms no instruction.
TEST_F(AssistenteTeste, InstructionsOnlyStartOnPageFiveAndConcludeAfterTheInstruction) {
    int pagina = -1;
    bool voltar = true, concluirAntes = true, concluirDepois = false;
    QString direita;
    Instrucao instrucao;
    Roda(Tipo::Instrucoes, [&] {
        pagina = Pagina();
        voltar = A().Paginas[5].Voltar->Enabled();
        direita = Direita().Caption();
        concluirAntes = Direita().Enabled();
        AbreInstrucao(instrucao);
        UserClick(*A().B_Instrucao5);
        concluirDepois = Direita().Enabled();
        UserClick(Direita());
    });
    EXPECT_EQ(pagina, 5);
    EXPECT_FALSE(voltar);
    EXPECT_EQ(direita, QStringLiteral("&Concluir"));
    EXPECT_FALSE(concluirAntes);
    EXPECT_TRUE(concluirDepois);
    // No kind of return suggests a code here, so the user finds the instruction field empty. The
    // title listed is the open one of order 500.
    EXPECT_EQ(instrucao.codigo, QString());
    EXPECT_EQ(instrucao.titulos, QStringList({QStringLiteral("15320-1")}));
    EXPECT_TRUE(contexto->concluido);
    EXPECT_FALSE(A().Visible());
}

// A rejected return stays on page 6 even after a valid reason. Its cancel closes the wizard
// without the warning that a plain return shows on page 0, and the work does not count as
// concluded.
TEST_F(AssistenteTeste, ARejectedReturnOffersOnlyCancellingWhichAsksNothing) {
    Roda(Tipo::DevolucaoRejeitada, [&] {
        PassaMotivo();
        EXPECT_EQ(Pagina(), 6);
        UserClick(*A().Paginas[6].Cancelar);
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_FALSE(contexto->concluido);
    EXPECT_FALSE(A().Visible());
}

// Three codes are entered in turn in the same field: 0 brings the message and keeps the button
// off, 99 has no row and leaves the description empty but enables the button, and 3 shows
// 'AVARIA'. Each state is copied before the next code overwrites it.
TEST_F(AssistenteTeste, TheReasonIsRequiredAndAnUnknownOneStillLetsTheUserGoOn) {
    QString semMotivo, desconhecido, conhecido;
    bool avancarSem = true, avancarDesconhecido = false;
    Roda(Tipo::Devolucao, [&] {
        Motivo(QStringLiteral("0"));
        // LastMessage is null when no dialog was shown. The empty text then fails the comparison
        // below instead of crashing the test.
        semMotivo = dialogs.LastMessage() ? dialogs.LastMessage()->text : QString();
        avancarSem = A().Paginas[6].Avancar->Enabled();
        Motivo(QStringLiteral("99"));
        desconhecido = A().lbMotivo->Caption();
        avancarDesconhecido = A().Paginas[6].Avancar->Enabled();
        Motivo(QStringLiteral("3"));
        conhecido = A().lbMotivo->Caption();
        // The image is taken inside the lambda, while the wizard is still shown with the known
        // reason filled in.
        EXPECT_TRUE(A().RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_DevolucaoMercadoriaAssistente.png"))));
    });
    EXPECT_EQ(semMotivo, QStringLiteral("É necessário informar o motivo da Devolução! "));
    EXPECT_FALSE(avancarSem);
    EXPECT_EQ(desconhecido, QString());
    EXPECT_TRUE(avancarDesconhecido);
    EXPECT_EQ(conhecido, QStringLiteral("AVARIA"));
}

// Counterpart of the category with operation 'V': when the order itself was a bonus, a bonus
// return needs no further page, and the right button of page 0 ends the wizard straight after the
// recording.
TEST_F(AssistenteTeste, ABonusReturnOfABonusCategoryConcludesOnPageZero) {
    Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'B' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5"));
    Roda(Tipo::RetornoBonificacao, [&] {
        PassaMotivo();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
    });
    EXPECT_TRUE(contexto->concluido);
    EXPECT_FALSE(A().Visible());
}

// Records the return for six kinds and once more for a re-invoicing with a weight break. The
// letter is not one per kind: D serves the plain return, the classification and the return against
// a payable title, and B serves both bonus kinds. The weight break turns the R of a re-invoicing
// into Q.
TEST_F(AssistenteTeste, RecordingPassesTheKindLetterAndEveryReturnedItem) {
    struct Caso {
        int tipo;
        bool quebra;
        const char* letra;
    };
    const Caso casos[] = {{Tipo::Devolucao, false, "D"},   {Tipo::Refaturamento, false, "R"},
                          {Tipo::Bonificacao, false, "B"}, {Tipo::RetornoBonificacao, false, "B"},
                          {Tipo::Classificacao, false, "D"}, {Tipo::DevolucaoTituloPagar, false, "D"},
                          {Tipo::Refaturamento, true, "Q"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.letra);
        // Set for each case, since the context outlives the wizard and would carry the flag of the
        // previous case along.
        contexto->quebra_peso = c.quebra;
        QStringList mensagens;
        bool botao = true, voltar = true, avancar = false;
        Roda(c.tipo, [&] {
            PassaMotivo();
            // Drops the calls made so far, so the list compared below holds just the question and
            // the closing message of the recording.
            dialogs.ClearCalls();
            Grava();
            mensagens = dialogs.Texts();
            botao = A().B_GerarPedido->Enabled();
            voltar = A().Paginas[0].Voltar->Enabled();
            avancar = A().Paginas[0].Avancar->Enabled();
        });
        EXPECT_EQ(mensagens, QStringList({QStringLiteral("Confirma atualização do pedido? "),
                                          QStringLiteral("Processamento Concluído!")}));
        // For a re-invoicing with weight break this is "500/71/3/null/Q/1": order 500, note 71,
        // reason 3, no rebate order, one row. The item then reads "2/7/Q/3", so the letter and the
        // reason are written on the item as well as on the return.
        EXPECT_EQ(Devolucao(), QStringLiteral("500/71/3/null/%1/1").arg(QLatin1String(c.letra)));
        EXPECT_EQ(ItemDevolvido(), QStringLiteral("2/7/%1/3").arg(QLatin1String(c.letra)));
        // The context must carry the key of the row just written, because instructions and payable
        // titles made later in the wizard are linked to the return by it.
        EXPECT_EQ(contexto->id_devolucao_pedido.toInt(),
                  Valor(QStringLiteral("SELECT MAX(ID_DEVOLUCAO_PEDIDO) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt());
        EXPECT_TRUE(A().atualiza_item);
        // Once the return is recorded, recording again and going back are both closed and going on
        // opens.
        EXPECT_FALSE(botao);
        EXPECT_FALSE(voltar);
        EXPECT_TRUE(avancar);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
        // Clears the returned quantity and the letter too, so that what the next case finds there
        // can only come from its own recording.
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NULL, TIPO_DEVOLUCAO = NULL"));
        Sql(QStringLiteral("COMMIT"));
    }
}

// A grouped order is invoiced through the order of its distribution. The test records twice, first
// without and then with such an order, and the note stored in the return changes from 71 to 81.
TEST_F(AssistenteTeste, AGroupedOrderPassesTheFirstNoteOfItsDistributionOrderWithTitles) {
    contexto->agrupado = 1;
    // Without a distribution order the returned note is used.
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        Grava();
    });
    EXPECT_EQ(Devolucao(), QStringLiteral("500/71/3/null/D/1"));
    Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
    // Distribution 1 has order 800 as its own order and order 500 as one of its items. The road is
    // therefore order 500, distribution 1, order 800, note 81, and title 801 related to that note.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 800)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 500)"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (81, 16000, 800)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) "
                       "VALUES (801, 40, '16000-1', 90)"));
    // The relation ties title 801 to note 81 and order 800. The test's name gives the rule: a note
    // of the distribution order is taken when it has titles.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                       "SEQUENCIAL_PEDIDO) VALUES (801, 81, 800)"));
    Sql(QStringLiteral("COMMIT"));
    Instrucao instrucao;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
        AbreInstrucao(instrucao);
        UserClick(*A().B_Instrucao);
    });
    EXPECT_EQ(Devolucao(), QStringLiteral("500/81/3/null/D/1"));
    // The instruction goes to the distribution order's titles.
    EXPECT_EQ(instrucao.titulos, QStringList({QStringLiteral("16000-1")}));
}

// The failure is provoked by deleting the note while the context still names note 71. The test
// then checks both sides: the database as it was before, and page 0 ready for another try or for
// going back.
TEST_F(AssistenteTeste, AFailedRecordingIsShownAndLeavesNothingWritten) {
    // The order has no note any more: the database refuses the return.
    Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_SAIDA"));
    Sql(QStringLiteral("COMMIT"));
    std::vector<QString> erros;
    // An exception raised while a click is handled ends up in this application-wide handler. The
    // test's handler collects the texts instead. The old one is put back afterwards, because the
    // lambda refers to locals of this test.
    auto antes = ui::Application::Instance().OnException;
    ui::Application::Instance().OnException = [&](const std::exception& e) { erros.push_back(QString::fromUtf8(e.what())); };
    bool botao = false, avancar = true, voltar = false;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        dialogs.Answer(ui::mrYes);
        UserClick(*A().B_GerarPedido);
        botao = A().B_GerarPedido->Enabled();
        avancar = A().Paginas[0].Avancar->Enabled();
        voltar = A().Paginas[0].Voltar->Enabled();
    });
    ui::Application::Instance().OnException = antes;
    // An assertion that stops the test, since the next line reads the first element and would be
    // invalid on an empty list.
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("ORA-20001"))) << erros[0].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt(), 0);
    EXPECT_EQ(ItemDevolvido(), QStringLiteral("-/-/-/-"));
    // The state after a failure mirrors the one after a success: the item flag is not set, the
    // update button stays on for a retry, going on stays off because nothing was recorded, and
    // going back stays possible.
    EXPECT_FALSE(A().atualiza_item);
    EXPECT_TRUE(botao);
    EXPECT_FALSE(avancar);
    EXPECT_TRUE(voltar);
}

// Answering No to the confirmation writes no return and leaves the update button enabled, so the
// user can decide again.
TEST_F(AssistenteTeste, AnsweringNoChangesNothing) {
    bool botao = false;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        Grava(false);
        botao = A().B_GerarPedido->Enabled();
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt(), 0);
    EXPECT_TRUE(botao);
}

// The return is made on order 500 but its value is to be deducted from a title of another order.
// The chosen order has to reach two places: the rebate column of the recorded return, and the list
// of titles on the instruction screen.
TEST_F(AssistenteTeste, TheRebateOrderMustHaveAnOpenTitleOfTheCustomerAndAgentAndGoesToTheReturn) {
    // Each of the two orders has one open title, and both have agent 30. They differ in the
    // customer, 40 against 41, so leaving 601 out of the lookup shows that the customer is
    // checked.
    const char* linhas[] = {
        // Order 600 of the same customer and agent with an open title; order 601 of another customer.
        "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO) "
        "VALUES (600, 1, 40, 30, DATE '2026-12-01')",
        "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO) "
        "VALUES (601, 1, 41, 30, DATE '2026-12-01')",
        "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) VALUES "
        "(760, 40, '17000-1', 50)",
        "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (760, 600)",
        "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) VALUES "
        "(761, 41, '17001-1', 50)",
        "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (761, 601)",
        "COMMIT",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    QStringList colunas, pedidos;
    bool antes = true, depois = false;
    int pagina = -1, paginaInstrucao = -1;
    Instrucao instrucao;
    Roda(Tipo::DevolucaoAbatimentoOutraVenda, [&] {
        PassaMotivo();
        antes = Direita().Enabled();
        // Registered before the click, which opens the lookup and returns after it was closed. The
        // handler reads the columns and rows while the query is open.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            data::Query& q = *pesquisa->Query;
            colunas = q.GetFieldNames();
            for (q.First(); !q.Eof(); q.Next()) pedidos << q.Fields(0)->AsString();
            // Moves the lookup's cursor to order 600. The wizard takes the row the cursor is on
            // once the lookup ends with mrOk, so the position left here is the choice.
            EXPECT_TRUE(q.Locate(QStringLiteral("Pedido"), QVariant(600)));
            return int(ui::mrOk);
        });
        UserClick(*A().b_PedidoAbatimento);
        depois = Direita().Enabled();
        // Page 10 leads to page 0 once an order was chosen. The recording then works as for other
        // kinds, but the next page is 5 and its instruction button is B_Instrucao5.
        UserClick(Direita());
        pagina = Pagina();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
        paginaInstrucao = Pagina();
        AbreInstrucao(instrucao);
        UserClick(*A().B_Instrucao5);
    });
    EXPECT_EQ(colunas, QStringList({"Pedido", "Empresa", "Romaneio", "Emissão"}));
    // The returned order itself has an open title of the customer and agent too.
    pedidos.sort();
    EXPECT_EQ(pedidos, QStringList({"500", "600"}));
    EXPECT_FALSE(antes);
    EXPECT_TRUE(depois);
    EXPECT_EQ(pagina, 0);
    // Differs from a plain return in two places: the rebate order 600 instead of null, and the
    // letter O.
    EXPECT_EQ(Devolucao(), QStringLiteral("500/71/3/600/O/1"));
    EXPECT_EQ(paginaInstrucao, 5);
    // The titles are those of order 600; title '15320-1' of the returned order must not appear.
    // Code 15 comes from the parameter column for a deduction on another sale.
    EXPECT_EQ(instrucao.titulos, QStringList({QStringLiteral("17000-1")}));
    EXPECT_EQ(instrucao.codigo, QStringLiteral("15"));
    EXPECT_EQ(instrucao.descricao, QStringLiteral("OUTRA VENDA"));
}

// The instruction screen opens with a code taken from the parameters and the user cannot change
// the two controls checked below. The code depends on the kind, on whether the return is partial
// or integral, and on the weight break.
TEST_F(AssistenteTeste, TheInstructionScreenIsPrefilledByTheKindOfReturn) {
    struct Caso {
        const char* nome;
        int tipo;
        int abrangencia;
        bool quebra;
        const char* codigo;
        const char* descricao;
    };
    // A plain return takes 11 when abrangencia is 0 and 12 when it is 1. The weight break has
    // precedence: with abrangencia 0 and the flag set the code is 14, not 11. Bonus and
    // classification have a code of their own, 13 and 14.
    const Caso casos[] = {
        {"partial return", Tipo::Devolucao, 0, false, "11", "ABATIMENTO PARCIAL"},
        {"integral return", Tipo::Devolucao, 1, false, "12", "BAIXA INTEGRAL"},
        {"weight break", Tipo::Devolucao, 0, true, "14", "CLASSIFICACAO"},
        {"bonus", Tipo::Bonificacao, 0, false, "13", "BONIFICACAO"},
        {"classification", Tipo::Classificacao, 0, false, "14", "CLASSIFICACAO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        contexto->abrangencia = c.abrangencia;
        contexto->quebra_peso = c.quebra;
        Instrucao instrucao;
        bool concluir = false;
        Roda(c.tipo, [&] {
            PassaMotivo();
            Grava();
            UserClick(*A().Paginas[0].Avancar);
            AbreInstrucao(instrucao);
            // A classification goes on to page 9, which has its own instruction button; the other
            // kinds in this table go to page 1.
            UserClick(c.tipo == Tipo::Classificacao ? *A().B_Instrucao9 : *A().B_Instrucao);
            concluir = Direita().Enabled();
        });
        EXPECT_EQ(instrucao.codigo, QLatin1String(c.codigo));
        EXPECT_EQ(instrucao.descricao, QLatin1String(c.descricao));
        EXPECT_FALSE(instrucao.combo1);
        EXPECT_FALSE(instrucao.checkBox);
        EXPECT_TRUE(concluir);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
    }
}

// Here the instruction is really given, unlike in the tests that merely look at the screen. It has
// to exist once on title 700 and be linked to the return recorded a moment before.
TEST_F(AssistenteTeste, AnInstructionGivenInTheReturnIsLinkedToIt) {
    QString mensagem;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Instrucao_Titulo&>(f);
            // The detail's handler is registered from within the instruction screen's handler,
            // before the button that opens the detail is clicked. The returned mrNone leaves the
            // result to the detail's own OK button.
            dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [&](ui::Form& d) {
                UserClick(*static_cast<TFilter&>(d).B_OK);
                return int(ui::mrNone);
            });
            UserClick(*t.b_adiciona);
            UserClick(*t.b_confirmar);
            // Read here because the confirmation message is the last dialog at this moment.
            mensagem = dialogs.LastMessage()->text;
            return int(ui::mrOk);
        });
        UserClick(*A().B_Instrucao);
    });
    EXPECT_EQ(mensagem, QStringLiteral("Operação confirmada !"));
    // Builds code/title/number of links in one text. The inner count looks for links between this
    // instruction and the newest return, so "11/700/1" shows the right code, the right title and
    // exactly one link; an instruction stored without its link would end in 0.
    EXPECT_EQ(Valor(QStringLiteral("SELECT I.CODIGO_INSTRUCAO_COBRANCA || '/' || I.SEQUENCIAL_TITULO_RECEBER || '/' || "
                                   "(SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO R WHERE R.ID_DEVOLUCAO_PEDIDO = "
                                   "(SELECT MAX(ID_DEVOLUCAO_PEDIDO) FROM VELDA_VEN.DEVOLUCAO_PEDIDO) AND "
                                   "R.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER) "
                                   "FROM VELDA_FIN.INSTRUCAO_TITULO I"))
                  .toString(),
              QStringLiteral("11/700/1"));
}

// For this kind the right button of page 0 opens the payable title screen instead of turning the
// page. The loop leaves that screen unsaved first and saves it the second time, each with a wizard
// and a return of its own.
TEST_F(AssistenteTeste, APayableTitleIsLinkedToTheReturnAndClosesTheWayBack) {
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved" : "closed without saving");
        QString fornecedor, valor, direita;
        bool parcela = true, voltar = false, cancelar = false, atualiza = false;
        Roda(Tipo::DevolucaoTituloPagar, [&] {
            PassaMotivo();
            Grava();
            // The fields are read before anything is typed, so they show what the wizard filled
            // in. Leaving without saving brings up a question that the queued No answers.
            dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
                auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
                fornecedor = d.DBE_Fornecedor->Text();
                valor = d.DBE_Valor->Text();
                parcela = d.b_parcela->Enabled();
                if (grava) {
                    UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-500"));
                    UserClick(*d.B_Grava);
                } else {
                    dialogs.Answer(ui::mrNo);
                    UserClick(*d.B_Sair);
                }
                return int(ui::mrNone);
            });
            UserClick(*A().Paginas[0].Avancar);
            direita = A().Paginas[0].Avancar->Caption();
            voltar = A().Paginas[0].Voltar->Enabled();
            cancelar = A().Paginas[0].Cancelar->Enabled();
            atualiza = A().B_GerarPedido->Enabled();
            // After the save the same button has become "&Concluir", and the second click ends the
            // wizard. In the unsaved case it still reads "&Avançar" and the return stays
            // unconcluded.
            if (grava) UserClick(*A().Paginas[0].Avancar);
        });
        EXPECT_EQ(fornecedor, QStringLiteral("40"));
        EXPECT_EQ(valor, QStringLiteral("14,00"));
        EXPECT_FALSE(parcela);
        // Counts a link only when it joins the title typed here, with supplier 40 and value 14, to
        // the newest return. The count over the whole link table below then rules out a link to
        // anything else.
        const int links = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR P JOIN VELDA_FIN.TITULO_PAGAR T "
                                               "ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR "
                                               "WHERE T.NUMERO_TITULO = 'DEV-500' AND T.CODIGO_FORNECEDOR = 40 AND T.VALOR = 14 "
                                               "AND P.ID_DEVOLUCAO_PEDIDO = (SELECT MAX(ID_DEVOLUCAO_PEDIDO) FROM "
                                               "VELDA_VEN.DEVOLUCAO_PEDIDO)"))
                              .toInt();
        EXPECT_EQ(links, grava ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR")).toInt(), grava ? 1 : 0);
        EXPECT_EQ(direita, grava ? QStringLiteral("&Concluir") : QStringLiteral("&Avançar"));
        // A saved title closes both ways out, back and cancel; without a title both stay open.
        EXPECT_EQ(voltar, !grava);
        EXPECT_EQ(cancelar, !grava);
        // The return is recorded already: the update button stays off either way.
        EXPECT_FALSE(atualiza);
        EXPECT_EQ(contexto->concluido, grava);
        EXPECT_EQ(A().gerou_titulo != 0, grava);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
        Sql(QStringLiteral("COMMIT"));
    }
}

// With abrangencia 1 the whole order was returned, so the export page offers to move all boxes at
// once. The road is page 0, page 4 for the new order, then page 8. The answer No keeps the export
// from running, as this test is about the question.
TEST_F(AssistenteTeste, AFullReinvoicingAsksToExportEveryBoxToTheNewOrder) {
    contexto->abrangencia = 1;
    QString pergunta;
    int paginaExportacao = -1;
    Roda(Tipo::Refaturamento, [&] {
        PassaMotivo();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
        dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form& f) {
            // The entry of the new order is left at once; No answers what it asks on leaving. The
            // wizard still has a number for the new order, which the question names.
            dialogs.Answer(ui::mrNo);
            UserClick(*static_cast<TF_DevolucaoDigitacaoPedido&>(f).B_Sair);
            return int(ui::mrNone);
        });
        UserClick(*A().b_Pedido);
        UserClick(*A().Paginas[4].Avancar);
        paginaExportacao = Pagina();
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrNo);
        UserClick(*A().b_ExpProdutos);
        pergunta = dialogs.LastMessage() ? dialogs.LastMessage()->text : QString();
    });
    // CURRVAL gives the number the sequence last handed out in this session, which is the new
    // order's as long as no other order is created in between.
    const QString novo = Valor(QStringLiteral("SELECT VELDA_VEN.SQ_PEDIDO.CURRVAL FROM DUAL")).toString();
    EXPECT_EQ(paginaExportacao, 8);
    EXPECT_EQ(pergunta, QStringLiteral("Deseja exportar todas as caixas do pedido origem (500) para o pedido destino (") + novo +
                            QStringLiteral(") gerado?"));
}

// Three items are in the work dataset: 900 from SetUp and the two added here. The undo action is
// replaced by one that counts and deletes the current row, so the test can see that it ran once
// for each item and not again after the dataset was empty.
TEST_F(AssistenteTeste, CancellingAsksAndTakesBackEveryRemainingItemOnce) {
    Item(901, 1, 0);
    Item(902, 3, 1.5);
    int desfeitos = 0;
    contexto->DesfazItem = [&] {
        ++desfeitos;
        contexto->Q_WorkItemPedido.Delete();
    };
    // No keeps the wizard open.
    QString pergunta;
    // Starts with a type the wizard does not use, so mtWarning can only come from the dialog
    // itself.
    ui::TMsgDlgType tipo = ui::mtCustom;
    bool aberto = false;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        // The first cancel is answered No and must leave the wizard shown. The second, answered
        // Yes, runs the undo for the items and closes it.
        dialogs.Answer(ui::mrNo);
        UserClick(*A().Paginas[0].Cancelar);
        aberto = A().Visible();
        pergunta = dialogs.LastMessage()->text;
        tipo = dialogs.LastMessage()->type;
        dialogs.Answer(ui::mrYes);
        UserClick(*A().Paginas[0].Cancelar);
    });
    EXPECT_TRUE(aberto);
    EXPECT_EQ(pergunta, QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "));
    EXPECT_EQ(tipo, ui::mtWarning);
    EXPECT_EQ(desfeitos, 3);
    EXPECT_TRUE(contexto->Q_WorkItemPedido.IsEmpty());
    EXPECT_FALSE(contexto->concluido);
    EXPECT_FALSE(A().Visible());
}

// Cancelled after the recording, on the instruction page: the undo action of the return screen takes
// each returned item back, and with the last one the recorded return, so that the order's items and the
// returns stand as before the wizard; no rollback is left to anyone.
TEST_F(AssistenteTeste, CancellingARecordedReturnTakesItBackThroughTheUndoAction) {
    // Gives order 500 a second item, number 2 with 30 of product 901, so that both returned items
    // have a row on the order to be updated and taken back.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (901, 3, 'SALSICHA')"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (2, 500, 901, 'P', 30, 9)"));
    Item(901, 12.5, 4);
    // Lists the order's items as product:returned quantity:letter, such as "900:2:D", with "-" for
    // a null. It is read during the wizard and again after it, which makes the two states
    // comparable.
    auto itens = [this] {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO || ':' || NVL(TO_CHAR(QUANTIDADE_DEVOLVIDA), '-') || ':' || "
                                       "NVL(TIPO_DEVOLUCAO, '-') L FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500 "
                                       "ORDER BY SEQUENCIAL_PRODUTO"));
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("L"))->AsString();
        return r.join(QLatin1Char(' '));
    };
    int desfeitos = 0;
    // The screen's own action is copied before the context's field is overwritten. Calling the
    // field from inside the wrapper would make it call itself without end.
    auto desfazDaTela = contexto->DesfazItem;
    contexto->DesfazItem = [&] {
        ++desfeitos;
        desfazDaTela();
    };
    QString gravado, pergunta;
    int devolucoes = -1;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        Grava();
        // The recording stands as soon as it ran.
        gravado = itens();
        devolucoes = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt();
        UserClick(*A().Paginas[0].Avancar);
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        // The cancel is pressed on page 1, past the recording, and asks the same question as on
        // page 0.
        UserClick(*A().Paginas[1].Cancelar);
        pergunta = dialogs.LastMessage() ? dialogs.LastMessage()->text : QString();
    });
    // The quantity 12.5 comes out as "12,5", since TO_CHAR uses a decimal comma here.
    EXPECT_EQ(gravado, QStringLiteral("900:2:D 901:12,5:D"));
    EXPECT_EQ(devolucoes, 1);
    EXPECT_EQ(pergunta, QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "));
    EXPECT_EQ(desfeitos, 2);
    EXPECT_TRUE(contexto->Q_WorkItemPedido.IsEmpty());
    EXPECT_EQ(itens(), QStringLiteral("900:-:- 901:-:-"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt(), 0);
    EXPECT_FALSE(contexto->concluido);
    EXPECT_FALSE(A().Visible());
}

// Follows a bonus return to page 7 and makes a new receivable title there. The title screen learns
// that it belongs to a return through a callback, and the global wizard pointer must still name
// the running wizard while that screen is open.
TEST_F(AssistenteTeste, TheNewReceivableIsTheReturnsTitleAndTheRunningWizardStaysTheCurrentOne) {
    // Needed for the road to go past page 0 at all: with operation 'B' the wizard would end there.
    Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'V' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5"));
    bool doRetorno = false, mesmoAssistente = false, concluir = false;
    Roda(Tipo::RetornoBonificacao, [&] {
        PassaMotivo();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
        Instrucao instrucao;
        AbreInstrucao(instrucao);
        UserClick(*A().B_Instrucao);
        UserClick(*A().Paginas[1].Avancar);
        EXPECT_EQ(Pagina(), 7);
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            // The callback is tested for being set before it is called, because calling an empty
            // std::function throws.
            doRetorno = d.TituloDevolucao && d.TituloDevolucao();
            mesmoAssistente = F_DevolucaoMercadoriaAssistente == assistente.get();
            UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-700"));
            // Commitment 7 is the revenue commitment inserted in SetUp. It is typed along with the
            // number before the title is saved.
            UserType(*d.DBEdit_Empenho, QStringLiteral("7"));
            UserClick(*d.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*A().B_TituloReceber);
        // Page 7 can be concluded after the title screen was closed; the click on that button then
        // marks the return as concluded.
        concluir = Direita().Enabled();
        UserClick(Direita());
    });
    EXPECT_TRUE(doRetorno);
    EXPECT_TRUE(mesmoAssistente);
    EXPECT_TRUE(concluir);
    EXPECT_TRUE(contexto->concluido);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-700'")).toInt(), 1);
}

namespace {

// What the user does on the wizard's pages, one step at a time.
enum class Passo {
    Motivo,        // types the reason on page 6
    Avanca,        // the page's right button
    Grava,         // "&Atualiza Pedido Devolvido", answering Yes
    Instrucao,     // the page's "&Instrução"
    GeraPedido,    // "&Gerar Pedido"
    Abatimento,    // chooses order 600 in the rebate lookup
    Receber,       // "&Título a Receber"
    Pagar,         // page 9's "&Título Pagar"
    EscolhePagar,  // "Título a Pagar" on page 11
    Cancela,       // the page's "&Cancelar"
};

}  // namespace

// Runs whole roads from the first page to the closing of the wizard, eleven in all, from a table
// of steps. Other tests look at single pages; this one checks the sequence of pages, how the
// context is left and how many payable titles were linked.
TEST_F(AssistenteTeste, EachKindOfReturnFollowsItsRoadToTheEnd) {
    const char* linhas[] = {
        "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'V' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5",
        // Order 600: another sale of the customer and agent with an open title.
        "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO) "
        "VALUES (600, 1, 40, 30, DATE '2026-12-01')",
        "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) VALUES "
        "(760, 40, '17000-1', 50)",
        "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (760, 600)",
        "COMMIT",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    using P = Passo;
    struct Caso {
        const char* nome;
        int tipo;
        std::vector<Passo> passos;
        // A page is noted when the wizard arrives on it, not at each step, so several steps on one
        // page give one entry.
        QList<int> paginas;  // the pages shown, in order
        bool concluido;
        // Zeroed before each road. The table expects 1 at the end of all roads but the
        // re-invoicing with a payable title, which leaves it at 0.
        int executando;
        int titulosPagar;  // payable titles linked to the return
        // Empty both when the road never opens the instruction screen and when the screen opens
        // without a code, as with instructions only.
        const char* instrucao;  // the code the instruction screen was opened with
    };
    // The steps and pages can be read against each other. Re-invoicing with an instruction: the
    // reason on 6, on to 0, recorded there, on to 4, the order made, on to 8, on to 11, on to 1,
    // the instruction, concluded. With a payable title the choice is made on 11, the next click
    // opens and saves the title while the page stays 11, and the last click concludes.
    const Caso casos[] = {
        {"plain return", Tipo::Devolucao, {P::Motivo, P::Avanca, P::Grava, P::Avanca, P::Instrucao, P::Avanca}, {6, 0, 1}, true, 1, 0, "11"},
        {"re-invoicing with an instruction",
         Tipo::Refaturamento,
         {P::Motivo, P::Avanca, P::Grava, P::Avanca, P::GeraPedido, P::Avanca, P::Avanca, P::Avanca, P::Instrucao, P::Avanca},
         {6, 0, 4, 8, 11, 1},
         true,
         1,
         0,
         "11"},
        {"re-invoicing with a payable title",
         Tipo::Refaturamento,
         {P::Motivo, P::Avanca, P::Grava, P::Avanca, P::GeraPedido, P::Avanca, P::Avanca, P::EscolhePagar, P::Avanca, P::Avanca},
         {6, 0, 4, 8, 11},
         true,
         0,
         1,
         ""},
        {"instructions only", Tipo::Instrucoes, {P::Instrucao, P::Avanca}, {5}, true, 1, 0, ""},
        {"bonus", Tipo::Bonificacao, {P::Motivo, P::Avanca, P::Grava, P::Avanca, P::Instrucao, P::Avanca}, {6, 0, 1}, true, 1, 0, "13"},
        {"bonus return",
         Tipo::RetornoBonificacao,
         {P::Motivo, P::Avanca, P::Grava, P::Avanca, P::Instrucao, P::Avanca, P::Receber, P::Avanca},
         {6, 0, 1, 7},
         true,
         1,
         0,
         "13"},
        {"rejected return", Tipo::DevolucaoRejeitada, {P::Motivo, P::Avanca, P::Cancela}, {6}, false, 1, 0, ""},
        {"classification with an instruction",
         Tipo::Classificacao,
         {P::Motivo, P::Avanca, P::Grava, P::Avanca, P::Instrucao, P::Avanca},
         {6, 0, 9},
         true,
         1,
         0,
         "14"},
        {"classification with a payable title",
         Tipo::Classificacao,
         {P::Motivo, P::Avanca, P::Grava, P::Avanca, P::Pagar, P::Avanca},
         {6, 0, 9},
         true,
         1,
         1,
         ""},
        {"return against a payable title",
         Tipo::DevolucaoTituloPagar,
         {P::Motivo, P::Avanca, P::Grava, P::Avanca, P::Avanca},
         {6, 0},
         true,
         1,
         1,
         ""},
        {"rebate on another sale",
         Tipo::DevolucaoAbatimentoOutraVenda,
         {P::Motivo, P::Avanca, P::Abatimento, P::Avanca, P::Grava, P::Avanca, P::Instrucao, P::Avanca},
         {6, 10, 0, 5},
         true,
         1,
         0,
         "15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both fields belong to the shared context and still hold the results of the previous
        // road.
        contexto->concluido = false;
        contexto->executando = 0;
        // A cancelled return took its item back through the return screen's undo.
        if (contexto->Q_WorkItemPedido.IsEmpty()) Item(900, 2, 7);
        QList<int> paginas;
        QString instrucao;
        // These handlers answer each opening of their screen, since a road may or may not come to
        // it. They are registered anew for each road because some capture locals of the loop body,
        // which end with the round.
        dialogs.OnEveryModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form& f) {
            instrucao = static_cast<TF_Instrucao_Titulo&>(f).Edit_Instrucao->Text();
            return int(ui::mrOk);
        });
        dialogs.OnEveryModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form& f) {
            dialogs.Answer(ui::mrNo);
            UserClick(*static_cast<TF_DevolucaoDigitacaoPedido&>(f).B_Sair);
            return int(ui::mrNone);
        });
        dialogs.OnEveryModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // The same number can be saved in several roads; the table compares the number of
            // links, which is cleared after each road.
            UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-500"));
            UserClick(*d.B_Grava);
            return int(ui::mrNone);
        });
        dialogs.OnEveryModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-700"));
            UserType(*d.DBEdit_Empenho, QStringLiteral("7"));
            UserClick(*d.B_Grava);
            return int(ui::mrNone);
        });
        dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            EXPECT_TRUE(pesquisa->Query->Locate(QStringLiteral("Pedido"), QVariant(600)));
            return int(ui::mrOk);
        });
        Roda(c.tipo, [&] {
            // The first page is noted before any step, so the loop has an entry to compare the
            // current page with.
            paginas << Pagina();
            for (Passo passo : c.passos) {
                // Taken before the step runs: it selects the button that belongs to the page the
                // user is on, even when the click then turns the page.
                const int pagina = Pagina();
                switch (passo) {
                case P::Motivo:
                    this->Motivo(QStringLiteral("3"));
                    break;
                case P::Avanca:
                    UserClick(Direita());
                    break;
                case P::Grava:
                    this->Grava();
                    break;
                case P::Instrucao:
                    // The instruction button exists on three pages, and this road's page decides
                    // which one is pressed: 1, 5, or 9 for everything else.
                    UserClick(pagina == 1 ? *A().B_Instrucao : pagina == 5 ? *A().B_Instrucao5 : *A().B_Instrucao9);
                    break;
                case P::GeraPedido:
                    UserClick(*A().b_Pedido);
                    break;
                case P::Abatimento:
                    UserClick(*A().b_PedidoAbatimento);
                    break;
                case P::Receber:
                    UserClick(*A().B_TituloReceber);
                    break;
                case P::Pagar:
                    UserClick(*A().B_TituloPagar);
                    break;
                case P::EscolhePagar:
                    // Index 1 is the second choice of the group, the payable title. Without this
                    // step page 11 leads to the instruction page.
                    UserChooseItem(*A().cxRadioGroup1, 1);
                    break;
                case P::Cancela:
                    UserClick(*A().Paginas[pagina].Cancelar);
                    break;
                }
                // A step that closed the wizard ends the road. Steps left in the table would act
                // on a hidden form, and its page is no longer one the user sees.
                if (!A().Visible()) return;
                if (Pagina() != paginas.last()) paginas << Pagina();
            }
        });
        EXPECT_EQ(paginas, c.paginas);
        EXPECT_FALSE(A().Visible());
        EXPECT_EQ(contexto->concluido, c.concluido);
        EXPECT_EQ(contexto->executando, c.executando);
        EXPECT_EQ(instrucao, QLatin1String(c.instrucao));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR")).toInt(), c.titulosPagar);
        EXPECT_EQ(dialogs.Pending(), 0);
        // The links go before the returns they refer to, and the count above covers the whole link
        // table, so a row left behind would be counted in the next road.
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR"));
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
        Sql(QStringLiteral("COMMIT"));
    }
}

// Two parts with the same order. First two items are recorded together; then a third item without
// a row on the order makes the recording fail after the others, which shows that all items and the
// return form one unit.
TEST_F(AssistenteTeste, EveryReturnedItemIsPutOnTheOrderAndOneThatFailsUndoesTheWholeRecording) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (901, 3, 'SALSICHA')"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (2, 500, 901, 'P', 30, 9)"));
    Sql(QStringLiteral("COMMIT"));
    Item(901, 12.5, 4);
    // Lists product:returned quantity:discount for the order, here with the discount in the last
    // place, so both values passed for each item can be checked.
    auto itens = [this] {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO || ':' || NVL(TO_CHAR(QUANTIDADE_DEVOLVIDA), '-') || ':' || "
                                       "NVL(TO_CHAR(DESCONTO), '-') L FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500 "
                                       "ORDER BY SEQUENCIAL_PRODUTO"));
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("L"))->AsString();
        return r.join(QLatin1Char(' '));
    };
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        Grava();
    });
    // Each work item reached its own row: 2 with discount 7 on product 900, and 12.5 with discount
    // 4 on product 901. One return row covers both.
    EXPECT_EQ(itens(), QStringLiteral("900:2:7 901:12,5:4"));
    EXPECT_EQ(Devolucao(), QStringLiteral("500/71/3/null/D/1"));
    Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
    // Sets the checked columns back to null, so that the text expected after the failure, "900:-:-
    // 901:-:-", cannot be confused with leftovers of the successful part.
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NULL, DESCONTO = NULL"));
    Sql(QStringLiteral("COMMIT"));

    // A third returned product the order does not have: the database refuses its update.
    Item(999, 1, 1);
    std::vector<QString> erros;
    auto antes = ui::Application::Instance().OnException;
    ui::Application::Instance().OnException = [&](const std::exception& e) { erros.push_back(QString::fromUtf8(e.what())); };
    QStringList mensagens;
    bool botao = false, avancar = true;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        // From here on the dialogs belong to the recording alone. The later comparison finds the
        // question but not "Processamento Concluído!", which must not appear when an item failed.
        dialogs.ClearCalls();
        Grava();
        mensagens = dialogs.Texts();
        botao = A().B_GerarPedido->Enabled();
        avancar = A().Paginas[0].Avancar->Enabled();
    });
    ui::Application::Instance().OnException = antes;
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("ORA-20001"))) << erros[0].toStdString();
    EXPECT_EQ(mensagens, QStringList({QStringLiteral("Confirma atualização do pedido? ")}));
    // Neither the return nor the items updated before the failure stay.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt(), 0);
    EXPECT_EQ(itens(), QStringLiteral("900:-:- 901:-:-"));
    EXPECT_FALSE(A().atualiza_item);
    // The first recording of this test gave the context an id. It must be null now, or later steps
    // could link to a return that does not exist.
    EXPECT_TRUE(contexto->id_devolucao_pedido.isNull());
    EXPECT_TRUE(botao);
    EXPECT_FALSE(avancar);
}

// Opens the reason lookup by key and picks a row in it. The added reason 4 has ATIVO 0 and is
// listed all the same, and choosing it passes the check like a reason typed by hand.
TEST_F(AssistenteTeste, TheReasonLookupListsEveryReasonAndTheChoiceIsChecked) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES "
                       "(4, 'PRECO ERRADO', 0)"));
    Sql(QStringLiteral("COMMIT"));
    QStringList colunas, linhas;
    QString coluna, operador, rotulo;
    bool avancar = false;
    Roda(Tipo::Devolucao, [&] {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            data::Query& q = *pesquisa->Query;
            colunas = q.GetFieldNames();
            // Joins code and description of each row, such as "3|AVARIA", so that one list shows
            // both columns belonging together.
            for (q.First(); !q.Eof(); q.Next()) linhas << q.Fields(0)->AsString() + "|" + q.Fields(1)->AsString();
            // The lookup's preset search: column "Descrição" with the operator "Contendo".
            coluna = pesquisa->ComboBox1->Text();
            operador = pesquisa->ComboBox2->Text();
            // The cursor position is the choice, so the wizard must end up with 4 and its
            // description, not with reason 3.
            EXPECT_TRUE(q.Locate(QStringLiteral("Código"), QVariant(4)));
            return int(ui::mrOk);
        });
        // F3 in the reason field runs the lookup.
        UserFocus(*A().CurrencyEdit1);
        PressKey(*A().CurrencyEdit1, Qt::Key_F3);
        rotulo = A().lbMotivo->Caption();
        avancar = A().Paginas[6].Avancar->Enabled();
        // The button beside the description opens the reasons register.
        dialogs.OnModal(QStringLiteral("TF_MotivoDevolucao"), [&](ui::Form&) { return int(ui::mrOk); });
        UserClick(*A().b_Motivos);
    });
    EXPECT_EQ(colunas, QStringList({QStringLiteral("Código"), QStringLiteral("Descrição")}));
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({QStringLiteral("3|AVARIA"), QStringLiteral("4|PRECO ERRADO")}));
    EXPECT_EQ(coluna, QStringLiteral("Descrição"));
    EXPECT_EQ(operador, QStringLiteral("Contendo"));
    // Read after the reasons register was opened and closed as well, which must leave the chosen
    // code in the field.
    EXPECT_EQ(A().CurrencyEdit1->Value(), 4);
    EXPECT_EQ(rotulo, QStringLiteral("PRECO ERRADO"));
    EXPECT_TRUE(avancar);
}

// Choosing an order makes the wizard check it, and that check must leave nothing behind that
// narrows the next search. Both openings have to list the same single row, order 500, whose title
// 700 is open; no other order with a title exists in this test.
TEST_F(AssistenteTeste, TheRebateLookupCanBeOpenedAgainAfterAnOrderWasChecked) {
    QList<int> linhas;
    Roda(Tipo::DevolucaoAbatimentoOutraVenda, [&] {
        PassaMotivo();
        dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            linhas << pesquisa->Query->RecordCount();
            EXPECT_TRUE(pesquisa->Query->Locate(QStringLiteral("Pedido"), QVariant(500)));
            return int(ui::mrOk);
        });
        UserClick(*A().b_PedidoAbatimento);
        UserClick(*A().b_PedidoAbatimento);
    });
    EXPECT_EQ(linhas, QList<int>({1, 1}));
    EXPECT_EQ(A().sequencial_pedido_abatimento, 500);
}

// Opens the settlement screen from page 3 and looks at what the wizard handed over: the customer,
// the companies, the date and the two flags for a return. The last case throws once the screen was
// used, to see that the page still reaches its closed state.
TEST_F(AssistenteTeste, TheWriteOffStepOpensTheSettlementOnTheCustomersTitles) {
    struct Caso {
        const char* nome;
        int tipo, abrangencia;
        bool integral, falha;
    };
    // The integral flag needs both an integral return and a fitting kind. It is set for a plain
    // return and a re-invoicing with abrangencia 1, but neither for a partial return nor for a
    // bonus with abrangencia 1.
    const Caso casos[] = {
        {"integral return", Tipo::Devolucao, 1, true, false},
        {"integral re-invoicing", Tipo::Refaturamento, 1, true, false},
        {"partial return", Tipo::Devolucao, 0, false, false},
        {"integral bonus", Tipo::Bonificacao, 1, false, false},
        {"failing settlement", Tipo::Devolucao, 1, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        contexto->abrangencia = c.abrangencia;
        // The start values contradict what is expected, so the checks fail if the settlement
        // screen never opened.
        bool devolucao = false, integral = !c.integral, habilitados = true;
        QString data, pesquisaCliente, cliente, nome;
        QVariant empresa1, empresa3;
        int empresas = -1;
        bool voltar = true, concluir = false;
        std::vector<QString> erros;
        auto antes = ui::Application::Instance().OnException;
        ui::Application::Instance().OnException = [&](const std::exception& e) { erros.push_back(QString::fromUtf8(e.what())); };
        Roda(c.tipo, [&] {
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form& f) {
                auto& r = static_cast<TF_Recebimento_Titulo&>(f);
                devolucao = r.devolucao;
                integral = r.devolucao_integral;
                empresas = r.Q_Local.RecordCount();
                empresa1 = r.DBLookupComboBox1->KeyValue();
                empresa3 = r.DBLookupComboBox3->KeyValue();
                data = r.DataBase->Text();
                pesquisaCliente = r.ComboBox1->Text();
                cliente = r.Edit2->Text();
                nome = r.Label2->Caption();
                // Gathers seven controls into one flag that turns true as soon as one of them is
                // enabled. The user must not change the selection the wizard made, so the flag has
                // to stay false. The casts give the differently typed controls a common type for
                // the list.
                habilitados = false;
                for (ui::Control* controle : {static_cast<ui::Control*>(r.DBLookupComboBox1),
                                              static_cast<ui::Control*>(r.DBLookupComboBox3), static_cast<ui::Control*>(r.DataBase),
                                              static_cast<ui::Control*>(r.ComboBox1), static_cast<ui::Control*>(r.Edit2),
                                              static_cast<ui::Control*>(r.Edit_Mes), static_cast<ui::Control*>(r.b_cliente)})
                    habilitados = habilitados || controle->Enabled();
                UserClick(*r.B_Sair);
                // Thrown after the values were copied and the screen was left. The error reaches
                // the application's handler through the click on B_BaixaTitulo and is counted
                // there.
                if (c.falha) throw rtl::Exception(QStringLiteral("falha na liquidação"));
                return int(ui::mrNone);
            });
            // Page 3 is set directly, without reason or recording, so this step is tested on its
            // own whatever the kind of return.
            A().Notebook1->SetActivePage(A().Paginas[3].Pagina);
            UserClick(*A().B_BaixaTitulo);
            voltar = A().Paginas[3].Voltar->Enabled();
            concluir = A().Paginas[3].Avancar->Enabled();
        });
        ui::Application::Instance().OnException = antes;
        EXPECT_TRUE(devolucao);
        EXPECT_EQ(integral, c.integral);
        // The companies with the row for all of them.
        EXPECT_EQ(empresas, 2);
        // Both company choices start on key 0, the row that stands for all companies.
        EXPECT_EQ(empresa1.toInt(), 0);
        EXPECT_EQ(empresa3.toInt(), 0);
        // Compared with the machine's current day in day/month/year form, so the expected text is
        // worked out at run time.
        EXPECT_EQ(data, rtl::HojeNaMaquina().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(pesquisaCliente, QStringLiteral("Cliente"));
        EXPECT_EQ(cliente, QStringLiteral("40"));
        EXPECT_EQ(nome, QStringLiteral("MERCADO BOM PRECO LTDA"));
        EXPECT_FALSE(habilitados);
        // Having opened the settlement, the user can conclude but not go back, and this holds for
        // the failing case too.
        EXPECT_FALSE(voltar);
        EXPECT_TRUE(concluir);
        EXPECT_EQ(erros.size(), c.falha ? 1u : 0u);
    }
}

namespace {

// A re-invoicing whose returned order has shipped boxes: the wizard reaches the product export page after
// the new order was typed with the returned goods.
class ExportacaoAssistenteTeste : public AssistenteTeste {
  protected:
    // Adds two boxes, CX1 and CX2, to the item of order 500 on top of the usual rows. The base
    // SetUp has to come first, since the order and the work item changed here come from it.
    void SetUp() override {
        AssistenteTeste::SetUp();
        const char* linhas[] = {
            // The export screen takes no invoiced order as its origin.
            "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 500",
            // The returned order's item keeps clear of the keys the sequence gives new items.
            "UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_ITEM_PEDIDO = 100001 WHERE SEQUENCIAL_PEDIDO = 500",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO, "
            "QUANTIDADE, NUMERO_CAIXA) VALUES (1, 100001, 900, 5, 1, 'CX1')",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO, "
            "QUANTIDADE, NUMERO_CAIXA) VALUES (2, 100001, 900, 5.2, 1, 'CX2')",
            "COMMIT",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // The returned boxes are priced, so that the new order is kept when its entry is left.
        data::MemoryDataset& i = contexto->Q_WorkItemPedido;
        // Edits the work item for product 900 instead of adding another: 2 boxes at 3.5 each.
        // First makes it the current row, and the changes count once Post has run.
        i.First();
        i.Edit();
        i.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("U"));
        i.FieldByName(QStringLiteral("QUANTIDADE_CAIXAS"))->SetAsFloat(2);
        i.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(3.5);
        i.FieldByName(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"))->SetAsString(QStringLiteral("CX"));
        i.Post();
    }
    // From the reason to page 8, typing the new order on the way.
    void AtePaginaOito() {
        // Registered ahead of the clicks below; it runs when b_Pedido opens the order entry. The
        // header is filled in before the items are added.
        dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form& f) {
            auto& e = static_cast<TF_DevolucaoDigitacaoPedido&>(f);
            PreencheCabecalho();
            UserClick(*e.b_adiciona);
            // The header was stored when the items were added.
            dialogs.Answer(ui::mrNo);
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        PassaMotivo();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
        UserClick(*A().b_Pedido);
        UserClick(*A().Paginas[4].Avancar);
        // Formatted without exponent or decimals. The default format keeps six significant digits
        // and would turn a long order number into something like 1.23457e+06, which matches
        // neither a question's text nor a query.
        novo = QString::number(A().pedido, 'f', 0);
    }
    // The boxes by the order of the item that holds them.
    QString Caixas() {
        // A box has no order of its own; it belongs to an item and the item to an order. Moving a
        // box therefore shows as a change of the number after the colon: "CX1:500" before the
        // export, the new order's number after it.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT L.NUMERO_CAIXA || ':' || I.SEQUENCIAL_PEDIDO C FROM VELDA_VEN.ITEM_PEDIDO_LOTE L "
                                       "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
                                       "ORDER BY L.NUMERO_CAIXA"));
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("C"))->AsString();
        return r.join(QLatin1Char(' '));
    }
    // Empty until AtePaginaOito has passed the order entry. Tests use it after that to build
    // expected texts and queries.
    QString novo;
};

}  // namespace

// With the whole order returned, one click moves the boxes: the wizard asks, runs the export
// itself, and the user does not have to work the export screen.
TEST_F(ExportacaoAssistenteTeste, AFullReinvoicingMovesEveryBoxOfTheReturnedOrderToTheNewOne) {
    contexto->abrangencia = 1;
    QStringList perguntas;
    bool escondida = false;
    Roda(Tipo::Refaturamento, [&] {
        AtePaginaOito();
        EXPECT_EQ(Pagina(), 8);
        dialogs.ClearCalls();
        // The answers are used in the order in which they are queued, and the list of questions
        // below confirms that order.
        dialogs.Answer(ui::mrYes);  // the wizard's question
        dialogs.Answer(ui::mrYes);  // the export screen's own
        UserClick(*A().b_ExpProdutos);
        perguntas = dialogs.Texts();
        escondida = A().findChild<TF_ExportacaoProdutosExpedidos*>() == nullptr;
    });
    // Stops the test when the order number was not obtained, because the query below would be
    // incomplete without it.
    ASSERT_FALSE(novo.isEmpty());
    EXPECT_EQ(perguntas, QStringList({QStringLiteral("Deseja exportar todas as caixas do pedido origem (500) para o pedido destino (") +
                                          novo + QStringLiteral(") gerado?"),
                                      QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de "
                                                     "pedido origem/destino ?")}));
    // Both places in the text receive the new order's number, so neither box may remain on order
    // 500.
    EXPECT_EQ(Caixas(), QStringLiteral("CX1:%1 CX2:%1").arg(novo));
    // The move leaves one control row for each box from 500 to the new order, hence 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.CONTROLE_ETIQUETA WHERE SEQUENCIAL_PEDIDO_ORIGEM = 500 AND "
                                   "SEQUENCIAL_PEDIDO_DESTINO = %1")
                        .arg(novo))
                  .toInt(),
              2);
    // The screen was released.
    EXPECT_TRUE(escondida);
}

// Without abrangencia set to 1 the same button shows the export screen instead of asking. Both
// order fields are filled and locked, so the user can choose boxes but not other orders.
TEST_F(ExportacaoAssistenteTeste, OtherwiseTheExportScreenIsShownOnBothOrdersForTheUser) {
    QString origem, destino, cliente;
    bool devolucao = false, origemAberta = true, destinoAberto = true;
    Roda(Tipo::Refaturamento, [&] {
        AtePaginaOito();
        dialogs.OnModal(QStringLiteral("TF_ExportacaoProdutosExpedidos"), [&](ui::Form& f) {
            auto& t = static_cast<TF_ExportacaoProdutosExpedidos&>(f);
            devolucao = t.executandoDevolucao;
            origem = t.nedtPedOrigem->Text();
            destino = t.nedtPedDestino->Text();
            cliente = t.lblPedidoOrigem->Caption();
            origemAberta = t.nedtPedOrigem->Enabled();
            destinoAberto = t.nedtPedDestino->Enabled();
            return int(ui::mrOk);
        });
        dialogs.ClearCalls();
        UserClick(*A().b_ExpProdutos);
    });
    EXPECT_TRUE(devolucao);
    EXPECT_EQ(origem, QStringLiteral("500"));
    EXPECT_EQ(destino, novo);
    EXPECT_EQ(cliente, QStringLiteral("MERCADO BOM PRECO LTDA"));
    EXPECT_FALSE(origemAberta);
    EXPECT_FALSE(destinoAberto);
    // Nothing is asked and nothing moves until the user works the screen.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Caixas(), QStringLiteral("CX1:500 CX2:500"));
}

// The button for the manual export depends on the calculation method in the configuration. Both
// methods run in one test, each with a new wizard and a new order, and the screen is opened only
// where the button is shown.
TEST_F(ExportacaoAssistenteTeste, TheManualExportIsOfferedWithMetodoEOnTheNewOrder) {
    for (const char* metodo : {"METODO_B", "METODO_E"}) {
        SCOPED_TRACE(metodo);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(QLatin1String(metodo)));
        Sql(QStringLiteral("COMMIT"));
        bool visivel = false;
        QString pedidoManual;
        Roda(Tipo::Refaturamento, [&] {
            AtePaginaOito();
            visivel = A().b_ExpManual->Visible();
            // Leaves the lambda early: the button is hidden with METODO_B, so there is nothing to
            // click and no handler may be left waiting.
            if (!visivel) return;
            dialogs.OnModal(QStringLiteral("TF_DevolucaoExportacaoProdutosManual"), [&](ui::Form& f) {
                pedidoManual = static_cast<TF_DevolucaoExportacaoProdutosManual&>(f).EditPedido->Text();
                return int(ui::mrOk);
            });
            UserClick(*A().b_ExpManual);
        });
        EXPECT_EQ(visivel, QLatin1String(metodo) == QLatin1String("METODO_E"));
        if (visivel) { EXPECT_EQ(pedidoManual, novo); }
        // Removes what the first round created, in the order items, link to the return, then the
        // order itself, so rows that refer to the order go before it. The filter on the new number
        // keeps order 500 and its item for the next round.
        for (const char* tabela : {"VELDA_VEN.ITEM_PEDIDO", "VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO", "VELDA_VEN.PEDIDO"})
            Sql(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_PEDIDO = %2").arg(QLatin1String(tabela), novo));
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
        Sql(QStringLiteral("COMMIT"));
    }
}

// Covers the two other pages that can make a payable title. Saving closes the way back; leaving
// unsaved keeps it open. In each case the right button stays enabled and the update button of page
// 0 stays off, as the return is already recorded.
TEST_F(AssistenteTeste, APayableTitleLeftUnsavedOnPagesNineAndElevenKeepsTheWayBack) {
    struct Caso {
        const char* nome;
        int tipo;
        bool grava;
        bool voltar, concluir, atualiza;
        const char* direita;
    };
    // The caption differs by page. Page 9 reads "&Concluir" with or without a title, while page 11
    // changes from "&Avançar >" to "&Concluir" once the title is saved.
    const Caso casos[] = {
        // Page 9 keeps its way back when no title was made, but not the recording.
        {"page 9, not saved", Tipo::Classificacao, false, true, true, false, "&Concluir"},
        {"page 9, saved", Tipo::Classificacao, true, false, true, false, "&Concluir"},
        {"page 11, not saved", Tipo::Refaturamento, false, true, true, false, "&Avançar >"},
        {"page 11, saved", Tipo::Refaturamento, true, false, true, false, "&Concluir"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each local starts as the opposite of its expected value, so a road that breaks off
        // before the reading cannot pass.
        bool voltar = !c.voltar, concluir = !c.concluir, atualiza = !c.atualiza;
        QString direita;
        dialogs.OnEveryModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form& f) {
            dialogs.Answer(ui::mrNo);
            UserClick(*static_cast<TF_DevolucaoDigitacaoPedido&>(f).B_Sair);
            return int(ui::mrNone);
        });
        dialogs.OnEveryModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            if (c.grava) {
                UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-500"));
                UserClick(*d.B_Grava);
            } else {
                dialogs.Answer(ui::mrNo);
                UserClick(*d.B_Sair);
            }
            return int(ui::mrNone);
        });
        Roda(c.tipo, [&] {
            PassaMotivo();
            Grava();
            UserClick(*A().Paginas[0].Avancar);
            // A re-invoicing needs the long way to page 11: the new order on page 4, past the
            // export page 8, then the second choice of the radio group, after which the right
            // button opens the title. A classification is on page 9 already and has a button for
            // it.
            if (c.tipo == Tipo::Refaturamento) {
                UserClick(*A().b_Pedido);
                UserClick(*A().Paginas[4].Avancar);
                UserClick(*A().Paginas[8].Avancar);
                UserChooseItem(*A().cxRadioGroup1, 1);
                UserClick(*A().Paginas[11].Avancar);
            } else {
                UserClick(*A().B_TituloPagar);
            }
            // Reads the buttons of whichever page the wizard is on, which also shows that an
            // unsaved title did not turn the page unexpectedly.
            voltar = A().Paginas[Pagina()].Voltar->Enabled();
            concluir = Direita().Enabled();
            direita = Direita().Caption();
            atualiza = A().B_GerarPedido->Enabled();
        });
        EXPECT_EQ(voltar, c.voltar);
        EXPECT_EQ(concluir, c.concluir);
        EXPECT_EQ(direita, QString::fromUtf8(c.direita));
        EXPECT_EQ(atualiza, c.atualiza);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR")).toInt(), c.grava ? 1 : 0);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR"));
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
        Sql(QStringLiteral("COMMIT"));
    }
}

TEST_F(AssistenteTeste, AReturnIsRecordedOnceWhenThePayableTitleIsLeftUnsaved) {
    // Kind 6 goes back from page 9 to page 0; kind 7 stays on page 0. Either way the update button is
    // pressed again with Yes ready: the goods must not be returned a second time.
    for (const int tipo : {int(Tipo::Classificacao), int(Tipo::DevolucaoTituloPagar)}) {
        SCOPED_TRACE(tipo);
        dialogs.OnEveryModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            dialogs.Answer(ui::mrNo);
            UserClick(*static_cast<TF_Titulo_Pagar_Detalhe&>(f).B_Sair);
            return int(ui::mrNone);
        });
        int perguntas = 0;
        Roda(tipo, [&] {
            PassaMotivo();
            Grava();
            UserClick(*A().Paginas[0].Avancar);
            if (tipo == Tipo::Classificacao) {
                UserClick(*A().B_TituloPagar);
                UserClick(*A().Paginas[9].Voltar);
            }
            EXPECT_EQ(Pagina(), 0);
            dialogs.ClearCalls();
            // The Yes is made ready on purpose. If the disabled button still reacted, the question
            // would be answered and a second return written, and both the number of questions and
            // the row count would give it away.
            dialogs.Answer(ui::mrYes);
            UserClick(*A().B_GerarPedido);
            perguntas = int(dialogs.Texts().count(QStringLiteral("Confirma atualização do pedido? ")));
            // The Yes is normally still unused. It is thrown away so that it cannot answer a
            // question of the next round.
            dialogs.DiscardAnswers();
        });
        EXPECT_EQ(perguntas, 0);
        // Exactly one return, from the first press, and no payable title linked to it.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt(), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR")).toInt(), 0);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
        Sql(QStringLiteral("COMMIT"));
    }
}

namespace {

// The wizard's road of a plain return to its end (the recording, the partial-rebate instruction given
// on the order's title, "&Concluir"), with the database failing under it at each statement and each
// commit, and with the file full. No transaction is open around the wizard: each step's rows stand once
// the step ran, and the recording stands or falls whole. After an error the clerk presses the step that
// failed once more (a failed confirmation of the instruction once more on its screen, which stays open)
// and goes on to the end: what stands is then the return recorded and instructed once,
// as a road that never failed; the next return goes through.
class AssistenteFalhasCaso : public AssistenteTeste {
  protected:
    void SetUp() override {
        AssistenteTeste::SetUp();
        // The return's and the instruction's dates come from the server's clock.
        conexao->setServerClock(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
    }
    void TearDown() override {
        // The fixed clock is taken off while the connection is still there, before the base class
        // takes its state down. A null date and time ends the fixing.
        conexao->setServerClock(QDateTime());
        AssistenteTeste::TearDown();
    }
    // The goods-return screen opens the wizard with no transaction of its own; it has nothing to keep
    // or take back when the wizard closes, and nothing of the wizard's is pending then.
    void RodaDevolucao(const std::function<void()>& age) {
        // Runs many times within one test, so the context is set back before each wizard. A return
        // id left from the run before would otherwise be taken for a recording of this one.
        contexto->tipo_devolucao = Tipo::Devolucao;
        contexto->concluido = false;
        contexto->executando = 0;
        contexto->id_devolucao_pedido = QVariant();
        assistente.reset();
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(nullptr);
        dialogs.OnModal(QStringLiteral("TF_DevolucaoMercadoriaAssistente"), [&](ui::Form&) {
            age();
            return assistente->Visible() ? int(ui::mrCancel) : int(ui::mrNone);
        });
        assistente->ShowModal();
        EXPECT_FALSE(hostdb::holdsWriteTransaction(*conexao)) << hostdb::transactionStartedBy(*conexao).toStdString();
    }
    // Runs a step; after an error it is pressed once more (an error the clerk answered on the step's
    // own screen does not count).
    void Passo(const std::function<void()>& passo) {
        // Counts the errors that are not yet dealt with, before and after the step. A recording
        // that fails raises the number from 0 to 1 and is pressed again. A failed confirmation
        // adds one to erros and one to naTela, the difference stays 0, and the step is not
        // repeated. There is one repetition at most; a second failure is left for the checks to
        // show.
        const int antes = int(erros.size()) - naTela;
        passo();
        if (int(erros.size()) - naTela > antes) passo();
    }
    // Texts of the exceptions that reached the application's handler during the current run, in
    // order.
    QStringList erros;
    // How many of them were already answered on the instruction screen; never more than the
    // entries in erros.
    int naTela = 0;
};

// The failure table repeats the road with a failure placed at different points and compares the
// tables afterwards. The test supplies how to prepare a run, how to carry it out and which columns
// may differ.
TEST_F(AssistenteFalhasCaso, TheRoadToTheEndKeepsTheReturnOnceOrNothingAtEveryFailure) {
    // The handler is kept and put back after the table has run, because the replacement captures
    // this fixture.
    const auto tratador = ui::Application::Instance().OnException;
    ui::Application::Instance().OnException = [this](const std::exception& e) { erros << QString::fromUtf8(e.what()); };
    data::testing::SaveUnderFailure s;
    s.name = "a plain return with its instruction, concluded";
    s.connection = conexao.get();
    // All tables are compared, not just those of the return, so a stray row written anywhere by a
    // half-finished step would be noticed.
    s.tables = data::testing::AllTables(*conexao);
    // Keys from sequences: a failed run uses its numbers up.
    s.ignored = {"ID_DEVOLUCAO_PEDIDO", "SEQUENCIAL_INSTRUCAO_RECEBER"};
    // The instruction's key is drawn through ProximoSequencial, whose message stands for every failure.
    s.errorTexts = {QStringLiteral("Sequence VELDA_FIN.SQ_INSTRUCAO_TITULO não existe!")};
    // Each run starts without old messages, unused answers or counted errors; Passo relies on both
    // counters starting from zero.
    s.prepare = [this] {
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        erros.clear();
        naTela = 0;
    };
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        RodaDevolucao([&] {
            PassaMotivo();
            // Failures are switched on after the reason page, so they strike from the recording
            // onward and not while the wizard is being set up.
            arm();
            Passo([&] { Grava(); });
            UserClick(*A().Paginas[0].Avancar);
            // The handlers are registered inside the step, so a repeated step prepares them again.
            // The handlers for every opening fit here because the screens may come up more than
            // once.
            Passo([&] {
                dialogs.OnEveryModal(QStringLiteral("TF_Instrucao_Titulo"), [this](ui::Form& f) {
                    auto& t = static_cast<TF_Instrucao_Titulo&>(f);
                    // A detail whose save failed is left with "Cancela".
                    dialogs.OnEveryModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [](ui::Form& d) {
                        UserClick(*static_cast<TFilter&>(d).B_OK);
                        // If OK closed the detail, mrNone keeps that result. If the save failed,
                        // the detail still has no result, and mrCancel closes it, since it would
                        // otherwise stay open.
                        return d.ModalResult() == ui::mrNone ? int(ui::mrCancel) : int(ui::mrNone);
                    });
                    UserClick(*t.b_adiciona);
                    // A failed confirmation is shown over the instruction screen, which stays open with
                    // what is left to write: the clerk confirms once more there.
                    const int antes = int(erros.size());
                    UserClick(*t.b_confirmar);
                    // More errors than before the click mean that this confirmation failed. It is
                    // noted in naTela as answered here, which keeps Passo from repeating the whole
                    // step, and pressed once more while what is left to write is still on the
                    // screen.
                    if (int(erros.size()) > antes) {
                        ++naTela;
                        UserClick(*t.b_confirmar);
                    }
                    return int(ui::mrOk);
                });
                UserClick(*A().B_Instrucao);
            });
            // Concludes the wizard from the instruction page, still with the failures switched on.
            UserClick(*A().Paginas[1].Avancar);
        });
        disarm();
        dialogs.DiscardAnswers();
        // Hands back all that the clerk was told, dialogs first and then errors, so the table can
        // check that a failure was reported.
        return dialogs.Texts() + erros;
    };
    s.sample = 3;
    const int casos = data::testing::RunFailureTable(s);
    ui::Application::Instance().OnException = tratador;
    // The last try kept one return of the order's note with the item returned, and the partial rebate
    // instruction (11) on the order's title 700, linked to it.
    EXPECT_EQ(Devolucao(), QStringLiteral("500/71/3/null/D/1"));
    EXPECT_EQ(ItemDevolvido(), QStringLiteral("2/7/D/3"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT I.CODIGO_INSTRUCAO_COBRANCA || '/' || I.SEQUENCIAL_TITULO_RECEBER || '/' || "
                                   "(SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO R WHERE "
                                   "R.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER) "
                                   "FROM VELDA_FIN.INSTRUCAO_TITULO I"))
                  .toString(),
              QStringLiteral("11/700/1"));
    // A lower bound, so the test fails if the table found hardly any place to fail and thereby
    // proved nothing.
    EXPECT_GE(casos, 5);
    RecordProperty("failure_cases", casos);
}

}  // namespace

// ---- Another clerk's program beside the wizard ------------------------------------------------------------

#ifdef CORVANA_HOSTDB_SQL

namespace {

// The database tool, as another clerk's program: the build names it.
QString ProgramaDeOutroCaixa() {
    return QStringLiteral(CORVANA_HOSTDB_SQL);
}

// The wizard on an installation file, beside which another clerk's program runs.
class AssistenteAoLadoDeOutroPrograma : public AssistenteTeste {
  protected:
    // The connection is opened in the constructor, which runs before SetUp, so the rows of SetUp
    // go into the file that the other program opens. The temporary folder is a member and exists
    // before this body runs.
    AssistenteAoLadoDeOutroPrograma() {
        conexao = hostdb::Connection::open(pasta.filePath(QStringLiteral("devolucao.db")), false);
        Data_Base().SetHandle(conexao);
    }
    // The base class finishes first, while the connection is still in use, and then the data
    // module lets go of it. The folder with the file is removed when the fixture is destroyed.
    void TearDown() override {
        AssistenteTeste::TearDown();
        Data_Base().SetHandle(nullptr);
    }
    // The other clerk registers a return reason and commits, waiting for no lock (a save refused at
    // once while anything holds the installation's write lock), then reads the returns recorded.
    void OutroCaixa(const char* onde) {
        // Checked before the other program starts: a write transaction held by the wizard would
        // make that program's save fail, and this message names the moment at which it was held.
        EXPECT_FALSE(hostdb::holdsWriteTransaction(*conexao)) << onde;
        // Counted up before the insert is built, so that each call uses its own code: 51 for the
        // first, 52 for the second. A repeated code would mix a key conflict into a test about
        // locks.
        ++tentativas;
        const QString grava = QStringLiteral(
                                  "INSERT INTO VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) "
                                  "VALUES (%1, 'OUTRO CAIXA');\nCOMMIT;\n")
                                  .arg(50 + tentativas);
        const auto g = hostdb::testes::waitEnd(*hostdb::testes::startProgram(programa, conexao->path(), grava, 0));
        // The exit code alone is not taken as success: an error text in either output also counts
        // as a failure. A failed save is recorded with its place and its output instead of
        // stopping, so the test can show all of them together.
        if (g.exitCode == 0 && !g.err.contains(QLatin1String("ORA-")) && !g.out.contains(QLatin1String("ORA-")))
            ++gravacoes;
        else
            falhas << QString::fromLatin1(onde) + QStringLiteral(": ") + g.err + g.out;
        const auto l = hostdb::testes::waitEnd(*hostdb::testes::startProgram(
            programa, conexao->path(), QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO;\n"), 0));
        EXPECT_EQ(l.exitCode, 0) << l.err.toStdString();
        // The count is taken from the second line of the output. If that line is missing, value
        // gives an empty string, which then fails the comparison with "0" or "1".
        lidas << l.out.split(u'\n').value(1).trimmed();
    }
    QTemporaryDir pasta;
    QString programa = ProgramaDeOutroCaixa();
    int tentativas = 0, gravacoes = 0;
    QStringList falhas, lidas;
};

}  // namespace

// A re-invoicing: while "Confirma atualização do pedido? " waits for the clerk, and again while the new
// order's entry does after the recording, another clerk's program saves without waiting for any lock and
// reads. Both saves go through; the reading sees no return while the question waits and the recorded
// one while the entry is open. What stands afterwards: the return recorded once and both of the other
// clerk's rows.
TEST_F(AssistenteAoLadoDeOutroPrograma, AnotherClerksSaveGoesThroughWhileTheQuestionAndTheOrderEntryWait) {
    // Stops with the program's path when the tool was not built, instead of failing later on empty
    // output.
    ASSERT_TRUE(QFileInfo::exists(programa)) << programa.toStdString();
    QStringList mensagens;
    Roda(Tipo::Refaturamento, [&] {
        PassaMotivo();
        dialogs.ClearCalls();
        // The callback runs at the moment the question is shown, so the other program saves and
        // reads while the wizard is waiting. It returns Yes afterwards and the recording goes on.
        dialogs.AnswerBy([&](const ui::DialogCall&) {
            OutroCaixa("a pergunta");
            return int(ui::mrYes);
        });
        UserClick(*A().B_GerarPedido);
        mensagens = dialogs.Texts();
        UserClick(*A().Paginas[0].Avancar);
        dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form& f) {
            // The second save falls into the open order entry, after the recording was stored, so
            // its reading has to find one return.
            OutroCaixa("a digitação do pedido");
            dialogs.Answer(ui::mrNo);
            UserClick(*static_cast<TF_DevolucaoDigitacaoPedido&>(f).B_Sair);
            return int(ui::mrNone);
        });
        UserClick(*A().b_Pedido);
    });
    EXPECT_EQ(mensagens, QStringList({QStringLiteral("Confirma atualização do pedido? "),
                                      QStringLiteral("Processamento Concluído!")}));
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    // Two saves were tried, one at each waiting point, and both must have gone through without an
    // entry in falhas.
    EXPECT_EQ(gravacoes, 2);
    EXPECT_EQ(lidas, QStringList({QStringLiteral("0"), QStringLiteral("1")}));
    // What another session on the file reads afterwards.
    auto depois = hostdb::Connection::open(conexao->path(), false);
    EXPECT_EQ(depois->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt(), 1);
    EXPECT_EQ(depois->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE DESCRICAO = "
                                                 "'OUTRO CAIXA'"))
                  .toInt(),
              2);
}

#endif  // CORVANA_HOSTDB_SQL
