// Invoiced-note detail: what the screen shows and locks, the note's totals, the tax regeneration and
// the order and client fields.

#include "core/U_VELDA.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

class FaturamentoNotaSaida : public NotaFaturadaTeste {
  protected:
    // The note's one item worth 1.000,00 by either rule (100 kg at 10,00), discounts of 40,00
    // ("Promocional") and 10,00 ("Especial"), freight 30,00, an IPI line of 20,00 and an ICMS-ST line
    // of 15,00.
    void NotaComTotais(int chave) {
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(chave));
        Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG'");
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO) "
                           "VALUES (9%1, %1, 101, 'P', 100, 100, 10, 0)")
                .arg(chave));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                           "VALOR) VALUES (1%1, %1, 'PR', 40)")
                .arg(chave));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                           "VALOR) VALUES (2%1, %1, 'ES', 10)")
                .arg(chave));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 30 WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(chave));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) "
                           "VALUES (1%1, %1, 2, 1, 1000, 20)")
                .arg(chave));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) "
                           "VALUES (2%1, %1, 1, 5, 100, 15)")
                .arg(chave));
    }
};

TEST_F(FaturamentoNotaSaida, TheTotalAddsFreightIpiAndSubstitutionByBusinessLineAndMethod) {
    struct Caso {
        const char* nome;
        int romaneio, empresa, nota;
        const char* metodo;
        int freteFixo;
        double total;
    };
    const Caso casos[] = {
        {"OUTR, METODO_D: IPI, sem frete", 124, 2, 12, "METODO_D", 0, 970.00},
        {"OUTR, outro método: frete, sem IPI", 124, 2, 12, "METODO_A", 0, 980.00},
        {"FRIG, frete fixo", 123, 1, 21, "METODO_A", 1, 1025.00},
        {"FRIG, frete não fixo", 123, 1, 21, "METODO_A", 0, 995.00},
    };
    NotaComTotais(12);
    NotaComTotais(21);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(c.metodo));
        Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = %1").arg(c.freteFixo));
        conexao->commit();
        if (faturamento) EscolheRomaneio(c.romaneio, c.empresa);
        AbreNota(c.romaneio, c.empresa, c.nota, [&](TF_Faturamento_Nota_Saida& d) {
            d.Atualiza_Totais();
            data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
            EXPECT_EQ(q.State(), data::dsEdit);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), c.total);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat(), 1000.00);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("QUANTIDADE_VOLUMES"))->AsFloat(), 100);
            EXPECT_EQ(d.DBT_Total_Desconto->Caption(), "50,00");
        });
    }
}

TEST_F(FaturamentoNotaSaida, ShowLocksTheInvoicedFieldsAndShowsTheSealOnlyWhereUsed) {
    struct Caso {
        const char* nome;
        int romaneio, empresa, nota;
        int selo;
        bool especieLivre;
    };
    const Caso casos[] = {
        {"FRIG sem selo", 123, 1, 21, 0, false},
        {"FRIG com selo", 123, 1, 21, 1, false},
        {"OUTR sem selo", 124, 2, 12, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = %1").arg(c.selo));
        conexao->commit();
        if (faturamento) EscolheRomaneio(c.romaneio, c.empresa);
        AbreNota(c.romaneio, c.empresa, c.nota, [&](TF_Faturamento_Nota_Saida& d) {
            EXPECT_EQ(d.Caption(), "Detalhes Nota Fiscal");
            EXPECT_EQ(d.Panel_Cabecalho->Height(), c.selo ? 154 : 132);
            EXPECT_EQ(d.DBE_Selo_Numero->Visible(), c.selo == 1);
            EXPECT_EQ(d.DBE_Especie->Enabled(), c.especieLivre);
            EXPECT_EQ(d.DBE_Serie->Enabled(), c.especieLivre);
            for (ui::Control* travado : std::initializer_list<ui::Control*>{
                     d.DBE_Nota_Saida, d.DBE_Numero_Pedido, d.DBE_Codigo_Cliente, d.DBE_Categoria, d.DBE_Frete,
                     d.DBE_Aliquota_Frete, d.DBE_Data_Emissao, d.B_Adiciona, d.b_pedido, d.b_exclui_desconto})
                EXPECT_FALSE(travado->Enabled()) << travado->Name().toStdString();
            EXPECT_TRUE(d.DBE_Marca->Enabled());
            EXPECT_TRUE(d.b_gerar->Enabled());
            EXPECT_EQ(d.PageControl1->ActivePage(), d.TS_Itens);
        });
    }
}

TEST_F(FaturamentoNotaSaida, GenerateSavesTheHeaderAndRebuildsTheTaxLines) {
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES (5101, 'VENDA')");
    Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'ICMS')");
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = 5101, ALIQUOTA_ICMS = 12, "
        "TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 10, VALOR_UNITARIO = 100, DESCONTO = 0 WHERE ID_ITEM_SAIDA_PRODUTO = 1");
    conexao->commit();
    AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
        ui::testing::UserType(*d.DBE_Marca, "FRIBOI");
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Valores));
        ASSERT_TRUE(ui::testing::UserClick(*d.b_gerar));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        // Saved before the taxes were rebuilt.
        EXPECT_EQ(ValorTexto("SELECT MARCA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21"), "FRIBOI");
        EXPECT_EQ(ValorTexto("SELECT CODIGO_TIPO_IMPOSTO || '/' || CODIGO_TIPO_TRIBUTACAO || '/' || "
                             "CODIGO_NATUREZA_OPERACAO || '/' || BASE_CALCULO || '/' || IMPOSTO_DEBITADO "
                             "FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21"),
                  "1/1/5101/1000/120");
        ASSERT_EQ(d.Q_Tributacao_Saida.RecordCount(), 1);
        EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("TIPO_IMPOSTO"))->AsString(), "ICMS");
        EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("TIPO_TRIBUTACAO"))->AsString(), "Tributado");
        data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString(), "5101");
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->AsString(), "VENDA");
        EXPECT_EQ(q.State(), data::dsEdit);
    });
}

TEST_F(FaturamentoNotaSaida, TheOrderFieldChecksTheListAndAnEmptyOrderFreesTheCategory) {
    AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
        data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
        q.Edit();
        // Order 90 belongs to list 124.
        q.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->SetAsString(QStringLiteral("90"));
        EXPECT_THROW(d.DBE_Numero_PedidoExit(*d.DBE_Numero_Pedido), rtl::EAbort);
        ASSERT_EQ(dialogs.Calls().size(), 2u);  // the screen, then the message
        EXPECT_EQ(dialogs.Calls()[1].kind, ui::DialogKind::MessageBox);
        EXPECT_EQ(dialogs.Calls()[1].text, "O Pedido digitado não consta no Romaneio a ser Faturado !!!");
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 77);

        q.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->Clear();
        d.DBE_Numero_PedidoExit(*d.DBE_Numero_Pedido);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsInteger(), 0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->AsString(), "");
        EXPECT_TRUE(d.DBE_Categoria->Enabled());
        EXPECT_TRUE(d.b_categoria->Enabled());

        // Order 78 of the list: its order key and category.
        q.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->SetAsString(QStringLiteral("78"));
        d.DBE_Numero_PedidoExit(*d.DBE_Numero_Pedido);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 78);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsInteger(), 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->AsString(), "VENDA");
        EXPECT_FALSE(d.DBE_Categoria->Enabled());
    });
}

TEST_F(FaturamentoNotaSaida, ABlockedClientIsRefusedOnLeavingItsField) {
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1002, 'ATACADO NOVO LTDA')");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1003, 'BLOQUEADO LTDA')");
    Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
        "VALUES (1, 1003, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')");
    conexao->commit();
    AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
        data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
        q.Edit();
        q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(1003);
        EXPECT_THROW(d.DBE_Codigo_ClienteExit(*d.DBE_Codigo_Cliente), rtl::EAbort);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, "Não é possível realizar esta operação com um cliente bloqueado !");
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 1003);

        q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(1002);
        d.DBE_Codigo_ClienteExit(*d.DBE_Codigo_Cliente);
        EXPECT_EQ(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), "ATACADO NOVO LTDA");
    });
}

}  // namespace

namespace {

// Note 22 (5012, order 78) has no title; payment condition 30 pays in two instalments (30 and 60 days).
class TitulosNotaSaida : public FaturamentoNotaSaida {
  protected:
    void SetUp() override {
        FaturamentoNotaSaida::SetUp();
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (5, 'REPRESENTACOES SUL')");
        Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (3, 30, '30/60 DIAS')");
        Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (3, 1, 30)");
        Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (3, 2, 60)");
        conexao->commit();
    }
};

TEST_F(TitulosNotaSaida, GeneratingAsksForAgentSpeciesAndConditionInTurn) {
    struct Caso {
        const char* nome;
        const char* agente;
        const char* especie;
        const char* condicao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem agente", "0", "0", "0", "Agente de Vendas deve ser informado!"},
        {"sem espécie", "5", "0", "0", "Espécie de cobrança deve ser informada!"},
        {"sem condição", "5", "1", "0", "Condição de Pagamento deve ser informada!"},
        {"condição inexistente", "5", "1", "99", "Condição de Pagamento não cadastrada!"},
    };
    AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos));
        EXPECT_EQ(d.Edit1->Text(), "0");
        EXPECT_EQ(d.Edit2->Text(), "0");
        EXPECT_EQ(d.Edit3->Text(), "0");
        EXPECT_TRUE(d.b_GerarTitulo->Enabled());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            dialogs.ClearCalls();
            ui::testing::UserType(*d.Edit2, c.agente);
            ui::testing::UserType(*d.Edit1, c.especie);
            ui::testing::UserType(*d.Edit3, c.condicao);
            ui::testing::UserClick(*d.b_GerarTitulo);
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '5012-%'").toInt(), 0);
        }
    });
}

TEST_F(TitulosNotaSaida, GeneratedTitlesAreListedAndLockTheGeneration) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1");
    conexao->commit();
    AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos));
        EXPECT_EQ(d.DBGrid_Titulos->Columns[5]->Title.Caption, "Conta Contábil");
        ui::testing::UserType(*d.Edit2, "5");
        ui::testing::UserType(*d.Edit1, "1");
        ui::testing::UserType(*d.Edit3, "30");
        ui::testing::UserClick(*d.b_GerarTitulo);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        // Note 22 is worth 250,00: two titles of 125,00 tied to the note and order 78.
        QStringList titulos;
        auto q = AbreConsulta(QStringLiteral(
            "SELECT T.NUMERO_TITULO || ':' || T.VALOR || ':' || TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') || ':' || "
            "R.SEQUENCIAL_PEDIDO AS LINHA FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = 22 "
            "ORDER BY T.NUMERO_TITULO"));
        for (; !q->Eof(); q->Next()) titulos << q->FieldByName(QStringLiteral("LINHA"))->AsString();
        EXPECT_EQ(titulos, (QStringList{"5012-1:125:01/04/2026:78", "5012-2:125:01/05/2026:78"}));
        EXPECT_EQ(d.Q_Titulos.RecordCount(), 2);
        EXPECT_EQ(d.Edit1->Text(), "1");
        EXPECT_EQ(d.Edit2->Text(), "5");
        EXPECT_EQ(d.Label_Especie->Caption(), "BOLETO");
        EXPECT_EQ(d.Label_Agente->Caption(), "REPRESENTACOES SUL");
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.b_GerarTitulo, d.Edit1, d.Edit2, d.Edit3, d.b_agente})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    });
}

}  // namespace
