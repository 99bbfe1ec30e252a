/*
 * Builds the database rows and the screen driving that tests of hand-made notes share. SetUp
 * commits one order with its boxes; a test then opens the note screen with AbreGeracao, starts a
 * note with GeraNota and adds items with Adiciona. Both register the answer to the item dialog
 * before the click that opens it, since the dialog runs inside that click. Results are read back
 * from the database by Distribuidas and Nota. Table-driven tests call Restaura between cases, then
 * open the screen again.
 */
#pragma once
// A zizevidi loading list 5001 of company 1 ready to be split into notes by hand: order 700 of the
// butcher 900 (customer and representative), with weighed boxes of a plain product, of a kit made of
// two children, of a product shipped as its substitute and of a product without ICMS group; final
// customers 2001 (free) and 2002, the representative's; price table 5 as the reference prices.

#include <QDir>

#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"
#include "sales/invoicing/U_Gera_Nota_Saida_Produto.h"
#include "sales/invoicing/tests/FaturarTeste.h"

// The open note screen, geracao, is the state the helpers share: those that type, click or read
// the note need AbreGeracao first.
class GeraNotaTeste : public Faturar {
  protected:
    // The base SetUp must run first, because the updates below change product and configuration
    // rows expected to exist already; an UPDATE that matches no row changes nothing.
    void SetUp() override {
        Faturar::SetUp();
        Sql("UPDATE VELDA.CONFIG_VELDA SET TABELA_PAUTA = 5, CONTROLA_FORMULARIO = 1, FORMA_FATURAMENTO = 'P'");
        Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO) VALUES (5)");
        // Product 1 is the only one priced here in table 5: 25, against the 20 its order item
        // carries.
        Sql("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (5, 1, 25)");
        // Links the tax rule to the customers: their state MS belongs to region CO, and the next
        // row gives group 1, destination CO and category 1 the situation 000 and operation 5101. A
        // test using another state or category needs its own rows.
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', 'CO')");
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO) VALUES (1, 'CO', 1, '000', 5101)");
        Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG', SEQUENCIAL_GRUPO_ICMS = 1 WHERE SEQUENCIAL_PRODUTO = 1");
        Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 2");
        // Products made here get unit KG and ICMS group 1; composicao is 1 just for the kit.
        auto produto = [this](int seq, int codigo, const char* nome, int composicao = 0) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                               "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, ROMANEIO_COMPOSICAO) VALUES (%1, %2, '%3', "
                               "'KG', 1, %4)")
                    .arg(seq)
                    .arg(codigo)
                    .arg(QString::fromUtf8(nome))
                    .arg(composicao));
        };
        produto(3, 301, "KIT COSTELA", 1);
        produto(4, 401, "COSTELA PONTA");
        produto(5, 402, "COSTELA MINGA");
        produto(6, 501, "ALCATRA");
        produto(7, 502, "ALCATRA PECA");
        // One kit takes one of product 4 and two of product 5, so the two kits of item 7002 need 2
        // x 1 = 2 boxes of product 4 and 2 x 2 = 4 of product 5, which is what boxes 11 to 16
        // supply.
        Sql("INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (3, 4, 1)");
        Sql("INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (3, 5, 2)");
        Sql("INSERT INTO VELDA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (6, 7)");

        // Writes the entity, the customer that points to it and the link to representative 900.
        // Customer 900 is linked to himself, as he is both.
        auto cliente = [this](int codigo, int entidade, const char* fantasia) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, "
                               "CPF_CNPJ, ATIVA) VALUES (%1, %2, '%3 LTDA', '%3', '0000000000%2', 1)")
                    .arg(entidade)
                    .arg(codigo)
                    .arg(QString::fromUtf8(fantasia)));
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, UF) "
                               "VALUES (%1, %2, '%3 LTDA', '%3', 'MS')")
                    .arg(codigo)
                    .arg(entidade)
                    .arg(QString::fromUtf8(fantasia)));
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
                               "VALUES (%1, 900)")
                    .arg(codigo));
        };
        Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (900, 'ACOUGUE DO ZE')");
        cliente(900, 10, "ACOUGUE DO ZE");
        cliente(2001, 11, "MERCADO CENTRAL");
        cliente(2002, 12, "EMPORIO BLOQUEADO");

        // Pronta is not used here because it would add an approved order of its own; order 700
        // below has to be the list's only one.
        Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "L1");
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO, SITUACAO, EXPEDIDO, "
            "ORDEM_CARREGAMENTO, VALOR_FRETE) VALUES (700, '700', 1, 1, 900, 900, 1, 5001, 'F', 1, 1, 10)");
        Item(7001, 1, 3, 20);
        Item(7002, 3, 2, 30);
        Item(7003, 6, 2, 40);
        Item(7004, 7, 2, 40);
        Item(7005, 2, 1, 50);
        // Item 7001 is covered by three boxes weighing 10 + 11 + 12 = 33, with 3 x 0.5 = 1.5 of
        // packaging.
        Caixa(1, 7001, 1, 10, 0.5);
        Caixa(2, 7001, 1, 11, 0.5);
        Caixa(3, 7001, 1, 12, 0.5);
        Caixa(11, 7002, 4, 5, 0.2);
        Caixa(12, 7002, 4, 6, 0.2);
        Caixa(13, 7002, 5, 2, 0.1);
        Caixa(14, 7002, 5, 3, 0.1);
        Caixa(15, 7002, 5, 4, 0.1);
        Caixa(16, 7002, 5, 5, 0.1);
        // The one box with no weight, though it has packaging, and it stands alone under an item
        // of quantity 2.
        Caixa(21, 7003, 6, 0, 0.3);
        Caixa(22, 7004, 7, 8, 0.4);
        Caixa(23, 7004, 7, 9, 0.4);
        Caixa(31, 7005, 2, 4, 0.1);
        // Committed so that the rollback in Restaura discards what a case left pending and not
        // these rows.
        conexao->commit();
    }
    // A test that provokes an error on purpose must empty erros before it ends, or the check here
    // fails it.
    void TearDown() override {
        // Errors reach the application's handler only where a test looks for them.
        EXPECT_EQ(erros, QStringList());
        if (geracao) geracao->Free();
        geracao = nullptr;
        Faturar::TearDown();
    }

    // Back to the fixture's rows between the cases of a table: screens closed, notes, counters, blocking
    // rows, attachments and the switches the cases change.
    void Restaura() {
        // The note screen was constructed on tela, so it is freed before tela. The pointers are
        // then cleared so that TearDown does not free them again.
        if (geracao) geracao->Free();
        geracao = nullptr;
        if (tela) tela->Free();
        tela = nullptr;
        F_Faturamento = nullptr;
        // Drops whatever the closed screens left pending; otherwise the commit below would make it
        // permanent.
        conexao->rollback();
        // Note items are deleted before their notes. Only what is listed here is put back: other
        // rows or settings a case changes, and the errors collected in erros, carry over to the
        // next case.
        for (const char* s : {"DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO", "DELETE FROM VELDA_MAT.NOTA_SAIDA",
                              "DELETE FROM VELDA_MAT.NUMERO_NFE", "DELETE FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                              "DELETE FROM VELDA_FIN.ANEXO_CLIENTE", "DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA",
                              "UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL",
                              "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 700",
                              "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = NULL, IDENTIFICACAO_AMBIENTE_NFE = NULL, "
                              "ESPECIE = NULL, SERIE = NULL, CONSULTA_SINTEGRA_ZIZEVIDI = NULL",
                              "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 0, ESPECIE = NULL, "
                              "SERIE = NULL",
                              "UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1"})
            Sql(QString::fromLatin1(s));
        conexao->commit();
        dialogs.ClearCalls();
    }

    // The quantity fills the ordered, shipped and to-invoice columns alike, so the item starts
    // fully shipped and wholly open to invoicing.
    void Item(int seq, int produto, double quantidade, double preco) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, VALOR_UNITARIO, "
                           "EXPEDIDO) VALUES (%1, 700, %2, 'P', %3, %3, %3, %4, 1)")
                .arg(seq)
                .arg(produto)
                .arg(quantidade)
                .arg(preco));
    }
    // Each call is one box, so an item of quantity 3 takes three calls. The product may differ
    // from the item's, as with the kit's children. The box starts undistributed, without a note
    // item.
    void Caixa(int id, int item, int produto, double peso, double embalagem) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                           "SEQUENCIAL_PRODUTO, PESO, PESO_EMBALAGEM, QUANTIDADE, NUMERO_CAIXA, DISTRIBUIDO) "
                           "VALUES (%1, %2, %3, %4, %5, 1, 'CX%1', 0)")
                .arg(id)
                .arg(item)
                .arg(produto)
                .arg(peso)
                .arg(embalagem));
    }

    // The invoicing screen on list 5001, and the note screen opened over it.
    TF_Gera_Nota_Saida& AbreGeracao() {
        // Any earlier note screen must be gone, through Restaura, since geracao is overwritten
        // here. The fixture keeps ownership of the screen returned.
        AbreEMarca(5001);
        geracao = new TF_Gera_Nota_Saida(tela);
        geracao->ShowForm();
        dialogs.ClearCalls();
        return *geracao;
    }
    void Digita(ui::Edit* edit, const QString& texto) {
        ui::testing::UserFocus(*edit);
        edit->SetText(texto);
        // Takes the focus out of the edit, as a clerk does on leaving the field, so that the
        // screen can react to the finished value.
        ui::testing::UserFocus(*geracao->DataEmissao);
    }
    // Types the product (and a quantity over the proposed one when given) and saves with Grava.
    static std::function<int(ui::Form&)> Produto(const QString& codigo, const QString& quantidade = QString()) {
        // Captured by value, because the answer runs later, when the dialog opens and the caller's
        // strings may be gone.
        return [codigo, quantidade](ui::Form& f) {
            auto& d = static_cast<TF_Gera_Nota_Saida_Produto&>(f);
            ui::testing::UserFocus(*d.DBEdit1);
            ui::testing::UserType(*d.DBEdit1, codigo);
            ui::testing::UserFocus(*d.DBEdit2);
            if (!quantidade.isEmpty()) {
                // Without the selection, the typed digits would join the proposed quantity instead
                // of replacing it.
                d.DBEdit2->SelectAll();
                ui::testing::UserType(*d.DBEdit2, quantidade);
            }
            ui::testing::UserClick(*d.B_Grava);
            return int(ui::mrNone);
        };
    }
    // Gerar Nota for a customer and category; the item dialog that opens is answered by item (Sair when
    // none is given).
    void GeraNota(const QString& cliente, const QString& categoria = QStringLiteral("1"),
                  std::function<int(ui::Form&)> item = {}) {
        Digita(geracao->Edit2, cliente);
        Digita(geracao->Edit3, categoria);
        // The default answer queues No before clicking Sair, because the question comes up during
        // that click; the item is therefore left unsaved.
        dialogs.OnModal(QStringLiteral("TF_Gera_Nota_Saida_Produto"), item ? item : [this](ui::Form& f) {
            dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
            ui::testing::UserClick(*static_cast<TF_Gera_Nota_Saida_Produto&>(f).B_Sair);
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*geracao->b_executa);
    }
    // Adiciona with the dialog answered by item.
    void Adiciona(std::function<int(ui::Form&)> item) {
        // There is no default answer here, so item must hold a function.
        dialogs.OnModal(QStringLiteral("TF_Gera_Nota_Saida_Produto"), std::move(item));
        ui::testing::UserClick(*geracao->SpeedButton1);
    }
    // The boxes linked to note items, as "box:item" by box.
    QStringList Distribuidas() {
        // Sorted by box, so a test can compare the whole list: box 1 on note item 35 gives "1:35".
        QStringList r;
        auto q = conexao->prepare("SELECT ID_ITEM_PEDIDO_LOTE, ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_PEDIDO_LOTE "
                                  "WHERE DISTRIBUIDO = 1 ORDER BY ID_ITEM_PEDIDO_LOTE");
        q->execute();
        while (q->next()) r << q->value(0).toString() + ":" + q->value(1).toString();
        return r;
    }
    // Reads the note currently on the screen. The column name is pasted into the SQL, and a NULL
    // column comes back as 0, so an expected 0 does not tell the two apart.
    double Nota(const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                         .arg(QLatin1String(coluna))
                         .arg(geracao->sequencial_nota_saida))
            .toDouble();
    }

    // Null while no note screen is open; TearDown and Restaura rely on that.
    TF_Gera_Nota_Saida* geracao = nullptr;
};
