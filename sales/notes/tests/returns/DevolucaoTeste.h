/*
 * Seeds a small sales database and keeps three objects that build on it: the return context, the
 * wizard and, on request, the order entry screen. SetUp inserts the rows first, then fills the
 * context with the same keys and has the wizard open order 500. Tests work on the wizard's
 * Q_Pedido through Campo or PreencheCabecalho and create the screen with CriaTela when they need
 * it. Everything shares the base fixture's connection, so TearDown releases the objects before the
 * base closes down.
 */
#pragma once
// A company with one returned order of a client and an agent that fit each other, the return context
// and the wizard holding the order dataset: what the return order tests start from.

#include <QDate>
#include <memory>

#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/notes/returns/U_DevolucaoMercadoria.h"
#include "sales/notes/returns/U_DevolucaoMercadoriaAssistente.h"

// After the controls: the test driver's declarations name them.
#include "core/tests/SessaoTeste.h"

// The public members let helper code outside the fixture reach the order and run SQL; the objects
// themselves stay protected.
class DevolucaoTeste : public SessaoTeste {
  protected:
    // Set-up rows are committed, as rows already in the database are: the screen's own work is all the
    // session holds.
    void Sql(const QString& sql) {
        conexao->execute(sql);
        conexao->commit();
    }
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName(QStringLiteral("VENDAS1"));
        // Statements run in array order, so a row must come after the rows its keys point to. Each
        // party has three numbers: the agent is entity id 3, entity code 300 and agent code 30;
        // the client is 4, 400 and 40. The link rows matter as much as the records: agent 30 is
        // tied to the client, category 5, price table 11 and species 2, and payment condition 21
        // to the client's situation 1.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'VELDA ALIMENTOS')",
            "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO, "
            "FILTRO_CATEGORIA_PEDIDO) VALUES (1, 'X', 0)",
            "UPDATE VELDA.CONFIG_VELDA SET CONTROLA_NUMERACAO_PEDIDO = 0",
            "INSERT INTO VELDA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (7, 'GRANDE SP')",
            "INSERT INTO VELDA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, "
            "'NORMAL')",
            // Agent 30 (entity 300) and client 40 (entity 400), region 7, situation 1.
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA) "
            "VALUES (3, 300, "
            "'JOAO REPRESENTACOES', 'JOAO')",
            "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA, "
            "VENDA_PADRAO) VALUES (30, 3, "
            "'JOAO', 'N')",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, "
            "CPF_CNPJ) VALUES (4, 400, "
            "'MERCADO BOM PRECO LTDA', 'BOM PRECO', '61585865000151')",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, "
            "SEQUENCIAL_REGIAO_VENDA, "
            "SEQUENCIAL_SITUACAO_CLIENTE, LIMITE_CREDITO, LIMITE_PEDIDO) VALUES (40, 4, 'MERCADO BOM PRECO "
            "LTDA', 7, 1, 10000, "
            "2500)",
            "INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (40, "
            "30)",
            "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "PERMISSAO_EMPRESA) VALUES (5, "
            "'REFATURAMENTO', 0)",
            "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_REPRESENTANTE) VALUES (5, 30)",
            "INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, "
            "DESCRICAO) VALUES (11, "
            "101, 1, 'TABELA SP')",
            "INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
            "CODIGO_REPRESENTANTE) VALUES (11, 30)",
            "INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES "
            "(21, 28, '28 DIAS')",
            "INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (21, 1)",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, "
            "'BOLETO', 'CO')",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, "
            "PEDIDO_MINIMO) VALUES (2, "
            "30, 100)",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) "
            "VALUES (900, 9, "
            "'LINGUICA 5KG', 5)",
            // The returned order: an older order of the client.
            "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, SITUACAO, MERCADO) VALUES "
            "(500, '500', 1, "
            "DATE '2026-11-02', 5, 40, 11, 21, 30, 2, 7, 'F', 'I')",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (1, 500, 900, 'U', 10, 3.5)",
            "COMMIT",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The context is not passed to the wizard or the screen, which are both built with
        // nullptr; it is created before them and destroyed after them.
        contexto = std::make_unique<TF_DevolucaoMercadoria>();
        contexto->codigo_empresa = 1;
        contexto->tipo_devolucao = TF_DevolucaoMercadoria::Refaturamento;
        // Order 500 and client 40 must match the rows inserted above. SetUp inserts no row for
        // return 77 or carrier 12, so a test that looks those up has to add its own.
        contexto->sequencial_pedido = 500;
        contexto->codigo_cliente = 40;
        contexto->id_devolucao_pedido = 77;
        contexto->placa_veiculo = QStringLiteral("ABC1D23");
        contexto->numero_lacre = QStringLiteral("L-991");
        contexto->sequencial_transportadora = 12;
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(nullptr);
        // Pedido and Campo work on the dataset opened here, so this must come before any use of
        // them.
        assistente->AbrePedido(500);
    }
    void TearDown() override {
        // Release runs in reverse order of creation, so nothing outlives an object it may refer
        // to. A test that never called CriaTela has a null tela, and resetting it does nothing.
        tela.reset();
        assistente.reset();
        contexto.reset();
        SessaoTeste::TearDown();
    }

  public:
    // The reference belongs to the wizard and is valid only from SetUp until TearDown.
    data::Query& Pedido() { return assistente->Q_Pedido; }
    data::Field* Campo(const char* nome) { return Pedido().FieldByName(QString::fromLatin1(nome)); }
    // Goes through Sql, so it commits too, including anything the session had pending.
    void Executa(const QString& sql) { Sql(sql); }

  protected:
    // The header of a new order as a user fills it: agent, client, category, table, condition, species.
    void PreencheCabecalho() {
        // The values go into the current record of Q_Pedido and are not posted here. Agent and
        // client are each given by their own code and their entity code, and the two must stay a
        // matching pair, 30 with 300 and 40 with 400.
        Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
        Campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(300);
        Campo("CODIGO_CLIENTE")->SetAsInteger(40);
        Campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(400);
        Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(5);
        // The table and the condition are given by the numbers a user types, 101 and 28, not by
        // their keys 11 and 21, which this method leaves unset.
        Campo("NUMERO_TABELA")->SetAsInteger(101);
        Campo("CODIGO_CONDICAO_PAGAMENTO")->SetAsInteger(28);
        Campo("ID_ESPECIE_COBRANCA")->SetAsInteger(2);
    }
    // The fixture takes ownership of the new screen. On a second call the new screen is built
    // before the old one is destroyed, so both exist for a moment.
    void CriaTela() { tela.reset(CriaForm<TF_DevolucaoDigitacaoPedido>(nullptr)); }
    // A null or non-numeric result converts to 0, so a 0 may also mean that the query gave no
    // number.
    int Contagem(const QString& sql) { return Valor(sql).toInt(); }

    // Members are destroyed in reverse order of declaration, so this order keeps the screen going
    // first and the context last even without TearDown.
    std::unique_ptr<TF_DevolucaoMercadoria> contexto;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> tela;
};
