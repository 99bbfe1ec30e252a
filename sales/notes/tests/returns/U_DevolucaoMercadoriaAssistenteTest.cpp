// Goods-return wizard: where each kind of return starts and goes, the reason and rebate-order pages,
// recording the return (kind letters, the grouped note, the rebate order, a failing call), the
// instruction pre-fill, the payable title and its link, the new receivable title seen as the return's,
// the export question of a full re-invoicing and the cancel.

#include <QDir>
#include <functional>
#include <memory>

#include "core/U_PesquisaGlobal2.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "sales/notes/tests/returns/DevolucaoTeste.h"

using namespace ui::testing;

namespace {

using Tipo = TF_DevolucaoMercadoria;

class AssistenteTeste : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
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
            // Title 700 of the returned order, open.
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR, CODIGO_REPRESENTANTE) VALUES (700, 1, 40, '15320-1', 35, 30)",
            "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PEDIDO) VALUES (700, 71, 500)",
            "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (40, 'MERCADO BOM PRECO LTDA')",
            "COMMIT",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        contexto->id_devolucao_pedido = QVariant();
        contexto->sequencial_nota_saida = 71;
        contexto->codigo_fornecedor = 40;
        contexto->valor_titulo_pagar = 14;
        contexto->sql_titulos_abertos = QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER T\n"
            "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
            " WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL");
        contexto->LeParametrosDevolucao();
        Item(900, 2, 7);
        pesquisa = std::make_unique<TF_PesquisaGlobal2>();
        anterior = F_PesquisaGlobal2;
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        F_PesquisaGlobal2 = anterior;
        pesquisa.reset();
        DevolucaoTeste::TearDown();
    }
    void Item(double produto, double quantidade, double desconto) {
        data::MemoryDataset& i = contexto->Q_WorkItemPedido;
        i.Append();
        i.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(produto);
        i.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(quantidade);
        i.FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(desconto);
        i.Post();
    }
    // Shows a new wizard for a kind of return, as the goods-return screen does, and runs age inside it.
    void Roda(int tipo, const std::function<void()>& age) {
        contexto->tipo_devolucao = tipo;
        assistente.reset();
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(nullptr);
        dialogs.OnModal(QStringLiteral("TF_DevolucaoMercadoriaAssistente"), [&](ui::Form&) {
            age();
            return assistente->Visible() ? int(ui::mrCancel) : int(ui::mrNone);
        });
        assistente->ShowModal();
    }
    TF_DevolucaoMercadoriaAssistente& A() { return *assistente; }
    int Pagina() { return A().Notebook1->ActivePageIndex(); }
    ui::Button& Direita() { return *A().Paginas[Pagina()].Avancar; }
    void Motivo(const QString& codigo) {
        UserFocus(*A().CurrencyEdit1);
        A().CurrencyEdit1->SelectAll();
        UserType(*A().CurrencyEdit1, codigo);
        PressKey(*A().CurrencyEdit1, Qt::Key_Return);
    }
    // The reason, then page 6's "&Avançar>".
    void PassaMotivo() {
        Motivo(QStringLiteral("3"));
        UserClick(*A().Paginas[6].Avancar);
    }
    void Grava(bool sim = true) {
        dialogs.Answer(sim ? ui::mrYes : ui::mrNo);
        UserClick(*A().B_GerarPedido);
    }
    // The instruction screen: what it was opened with, then closed.
    struct Instrucao {
        QString codigo, descricao;
        QStringList titulos;
        bool combo1 = true, checkBox = true;
    };
    void AbreInstrucao(Instrucao& r) {
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Instrucao_Titulo&>(f);
            r.codigo = t.Edit_Instrucao->Text();
            r.descricao = t.Lb_Instrucao->Caption();
            for (t.Q_Titulo.First(); !t.Q_Titulo.Eof(); t.Q_Titulo.Next())
                r.titulos << t.Q_Titulo.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
            r.combo1 = t.ComboBox1->Enabled();
            r.checkBox = t.CheckBox1->Enabled();
            return int(ui::mrOk);
        });
    }
    QString Devolucao() {
        return Valor(QStringLiteral("SELECT NVL(TO_CHAR(MAX(SEQUENCIAL_PEDIDO)), '-') || '/' || MAX(SEQUENCIAL_NOTA_SAIDA) || '/' || "
                                    "MAX(CODIGO_MOTIVO_DEVOLUCAO) || '/' || NVL(TO_CHAR(MAX(SEQUENCIAL_PEDIDO_ABATIMENTO)), "
                                    "'null') || '/' || MAX(TIPO_DEVOLUCAO) || '/' || COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO"))
            .toString();
    }
    QString ItemDevolvido() {
        return Valor(QStringLiteral("SELECT NVL(TO_CHAR(QUANTIDADE_DEVOLVIDA), '-') || '/' || NVL(TO_CHAR(DESCONTO), '-') || '/' || "
                                    "NVL(TIPO_DEVOLUCAO, '-') || '/' || NVL(TO_CHAR(CODIGO_MOTIVO_DEVOLUCAO), '-') "
                                    "FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"))
            .toString();
    }

    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    TF_PesquisaGlobal2* anterior = nullptr;
};

}  // namespace

TEST_F(AssistenteTeste, EachKindStartsOnItsPageAndGoesOnAfterTheReasonAndTheRecording) {
    Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'V' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5"));
    struct Caso {
        int tipo;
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
        int inicio = -1, aposMotivo = -1, aposGravacao = -1;
        bool avancarInicial = true, voltar0 = true;
        QString direita;
        Roda(c.tipo, [&] {
            inicio = Pagina();
            avancarInicial = A().Paginas[6].Avancar->Enabled();
            PassaMotivo();
            aposMotivo = Pagina();
            if (c.depoisGravacao < 0) return;
            voltar0 = A().Paginas[0].Voltar->Enabled();
            Grava();
            UserClick(*A().Paginas[0].Avancar);
            aposGravacao = Pagina();
            direita = Direita().Caption();
        });
        EXPECT_EQ(inicio, 6);
        EXPECT_FALSE(avancarInicial);
        EXPECT_EQ(aposMotivo, c.depoisMotivo);
        if (c.depoisGravacao >= 0) {
            EXPECT_TRUE(voltar0);
            EXPECT_EQ(aposGravacao, c.depoisGravacao);
            EXPECT_EQ(direita, QString::fromUtf8(c.direita));
        }
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
    }
}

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
    EXPECT_EQ(instrucao.codigo, QString());
    EXPECT_EQ(instrucao.titulos, QStringList({QStringLiteral("15320-1")}));
    EXPECT_TRUE(contexto->concluido);
    EXPECT_FALSE(A().Visible());
}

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

TEST_F(AssistenteTeste, TheReasonIsRequiredAndAnUnknownOneStillLetsTheUserGoOn) {
    QString semMotivo, desconhecido, conhecido;
    bool avancarSem = true, avancarDesconhecido = false;
    Roda(Tipo::Devolucao, [&] {
        Motivo(QStringLiteral("0"));
        semMotivo = dialogs.LastMessage() ? dialogs.LastMessage()->text : QString();
        avancarSem = A().Paginas[6].Avancar->Enabled();
        Motivo(QStringLiteral("99"));
        desconhecido = A().lbMotivo->Caption();
        avancarDesconhecido = A().Paginas[6].Avancar->Enabled();
        Motivo(QStringLiteral("3"));
        conhecido = A().lbMotivo->Caption();
        EXPECT_TRUE(A().RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_DevolucaoMercadoriaAssistente.png"))));
    });
    EXPECT_EQ(semMotivo, QStringLiteral("É necessário informar o motivo da Devolução! "));
    EXPECT_FALSE(avancarSem);
    EXPECT_EQ(desconhecido, QString());
    EXPECT_TRUE(avancarDesconhecido);
    EXPECT_EQ(conhecido, QStringLiteral("AVARIA"));
}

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
        contexto->quebra_peso = c.quebra;
        QStringList mensagens;
        bool botao = true, voltar = true, avancar = false;
        Roda(c.tipo, [&] {
            PassaMotivo();
            dialogs.ClearCalls();
            Grava();
            mensagens = dialogs.Texts();
            botao = A().B_GerarPedido->Enabled();
            voltar = A().Paginas[0].Voltar->Enabled();
            avancar = A().Paginas[0].Avancar->Enabled();
        });
        EXPECT_EQ(mensagens, QStringList({QStringLiteral("Confirma atualização do pedido? "),
                                          QStringLiteral("Processamento Concluído!")}));
        EXPECT_EQ(Devolucao(), QStringLiteral("500/71/3/null/%1/1").arg(QLatin1String(c.letra)));
        EXPECT_EQ(ItemDevolvido(), QStringLiteral("2/7/%1/3").arg(QLatin1String(c.letra)));
        EXPECT_EQ(contexto->id_devolucao_pedido.toInt(),
                  Valor(QStringLiteral("SELECT MAX(ID_DEVOLUCAO_PEDIDO) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt());
        EXPECT_TRUE(A().atualiza_item);
        EXPECT_FALSE(botao);
        EXPECT_FALSE(voltar);
        EXPECT_TRUE(avancar);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NULL, TIPO_DEVOLUCAO = NULL"));
        Sql(QStringLiteral("COMMIT"));
    }
}

TEST_F(AssistenteTeste, AGroupedOrderPassesTheFirstNoteOfItsDistributionOrderWithTitles) {
    contexto->agrupado = 1;
    // Without a distribution order the returned note is used.
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        Grava();
    });
    EXPECT_EQ(Devolucao(), QStringLiteral("500/71/3/null/D/1"));
    Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 800)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 500)"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (81, 16000, 800)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) "
                       "VALUES (801, 40, '16000-1', 90)"));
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

TEST_F(AssistenteTeste, AFailedRecordingIsShownAndLeavesNothingWritten) {
    // The order has no note any more: the database refuses the return.
    Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_SAIDA"));
    Sql(QStringLiteral("COMMIT"));
    std::vector<QString> erros;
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
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("ORA-20001"))) << erros[0].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO")).toInt(), 0);
    EXPECT_EQ(ItemDevolvido(), QStringLiteral("-/-/-/-"));
    EXPECT_FALSE(A().atualiza_item);
    EXPECT_TRUE(botao);
    EXPECT_FALSE(avancar);
    EXPECT_TRUE(voltar);
}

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

TEST_F(AssistenteTeste, TheRebateOrderMustHaveAnOpenTitleOfTheCustomerAndAgentAndGoesToTheReturn) {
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
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            data::Query& q = *pesquisa->Query;
            colunas = q.GetFieldNames();
            for (q.First(); !q.Eof(); q.Next()) pedidos << q.Fields(0)->AsString();
            EXPECT_TRUE(q.Locate(QStringLiteral("Pedido"), QVariant(600)));
            return int(ui::mrOk);
        });
        UserClick(*A().b_PedidoAbatimento);
        depois = Direita().Enabled();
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
    EXPECT_EQ(Devolucao(), QStringLiteral("500/71/3/600/O/1"));
    EXPECT_EQ(paginaInstrucao, 5);
    EXPECT_EQ(instrucao.titulos, QStringList({QStringLiteral("17000-1")}));
    EXPECT_EQ(instrucao.codigo, QStringLiteral("15"));
    EXPECT_EQ(instrucao.descricao, QStringLiteral("OUTRA VENDA"));
}

TEST_F(AssistenteTeste, TheInstructionScreenIsPrefilledByTheKindOfReturn) {
    struct Caso {
        const char* nome;
        int tipo;
        int abrangencia;
        bool quebra;
        const char* codigo;
        const char* descricao;
    };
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

TEST_F(AssistenteTeste, AnInstructionGivenInTheReturnIsLinkedToIt) {
    QString mensagem;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Instrucao_Titulo&>(f);
            UserClick(*t.b_confirmar);
            mensagem = dialogs.LastMessage()->text;
            return int(ui::mrOk);
        });
        UserClick(*A().B_Instrucao);
    });
    EXPECT_EQ(mensagem, QStringLiteral("Operação confirmada !"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT I.CODIGO_INSTRUCAO_COBRANCA || '/' || I.SEQUENCIAL_TITULO_RECEBER || '/' || "
                                   "(SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO R WHERE R.ID_DEVOLUCAO_PEDIDO = "
                                   "(SELECT MAX(ID_DEVOLUCAO_PEDIDO) FROM VELDA_VEN.DEVOLUCAO_PEDIDO) AND "
                                   "R.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER) "
                                   "FROM VELDA_FIN.INSTRUCAO_TITULO I"))
                  .toString(),
              QStringLiteral("11/700/1"));
}

TEST_F(AssistenteTeste, APayableTitleIsLinkedToTheReturnAndClosesTheWayBack) {
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved" : "closed without saving");
        QString fornecedor, valor, direita;
        bool parcela = true, voltar = false, cancelar = false, atualiza = false;
        Roda(Tipo::DevolucaoTituloPagar, [&] {
            PassaMotivo();
            Grava();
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
            if (grava) UserClick(*A().Paginas[0].Avancar);
        });
        EXPECT_EQ(fornecedor, QStringLiteral("40"));
        EXPECT_EQ(valor, QStringLiteral("14"));
        EXPECT_FALSE(parcela);
        const int links = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR P JOIN VELDA_FIN.TITULO_PAGAR T "
                                               "ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR "
                                               "WHERE T.NUMERO_TITULO = 'DEV-500' AND T.CODIGO_FORNECEDOR = 40 AND T.VALOR = 14 "
                                               "AND P.ID_DEVOLUCAO_PEDIDO = (SELECT MAX(ID_DEVOLUCAO_PEDIDO) FROM "
                                               "VELDA_VEN.DEVOLUCAO_PEDIDO)"))
                              .toInt();
        EXPECT_EQ(links, grava ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR")).toInt(), grava ? 1 : 0);
        EXPECT_EQ(direita, grava ? QStringLiteral("&Concluir") : QStringLiteral("&Avançar"));
        EXPECT_EQ(voltar, !grava);
        EXPECT_EQ(cancelar, !grava);
        EXPECT_EQ(atualiza, !grava);
        EXPECT_EQ(contexto->concluido, grava);
        EXPECT_EQ(A().gerou_titulo != 0, grava);
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO"));
        Sql(QStringLiteral("COMMIT"));
    }
}

TEST_F(AssistenteTeste, AFullReinvoicingAsksToExportEveryBoxToTheNewOrder) {
    contexto->abrangencia = 1;
    QString pergunta;
    int paginaExportacao = -1;
    Roda(Tipo::Refaturamento, [&] {
        PassaMotivo();
        Grava();
        UserClick(*A().Paginas[0].Avancar);
        dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form& f) {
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
    const QString novo = Valor(QStringLiteral("SELECT VELDA_VEN.SQ_PEDIDO.CURRVAL FROM DUAL")).toString();
    EXPECT_EQ(paginaExportacao, 8);
    EXPECT_EQ(pergunta, QStringLiteral("Deseja exportar todas as caixas do pedido origem (500) para o pedido destino (") + novo +
                            QStringLiteral(") gerado?"));
}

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
    ui::TMsgDlgType tipo = ui::mtCustom;
    bool aberto = false;
    Roda(Tipo::Devolucao, [&] {
        PassaMotivo();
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

TEST_F(AssistenteTeste, TheNewReceivableIsTheReturnsTitleAndTheRunningWizardStaysTheCurrentOne) {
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
            doRetorno = d.TituloDevolucao && d.TituloDevolucao();
            mesmoAssistente = F_DevolucaoMercadoriaAssistente == assistente.get();
            UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-700"));
            UserClick(*d.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*A().B_TituloReceber);
        concluir = Direita().Enabled();
        UserClick(Direita());
    });
    EXPECT_TRUE(doRetorno);
    EXPECT_TRUE(mesmoAssistente);
    EXPECT_TRUE(concluir);
    EXPECT_TRUE(contexto->concluido);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-700'")).toInt(), 1);
}
