// "Fretes por Pedido" of a manually freighted list: the ICMS retained on the freight of interstate
// orders, and the apportion flag that recalculates the spread.

#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

#include <cmath>

#include <sqlite3.h>

namespace {

// The retained ICMS is the rate over the base, in cents with halves to the even cent.
TEST(TPedidoFreteTeste, TheRetentionRoundsHalvesToTheEvenCent) {
    struct Caso {
        double aliquota, base, retido;
    };
    const Caso casos[] = {{10, 0.25, 0.02}, {10, 0.35, 0.04}, {12, 150, 18}, {7, 33.33, 2.33}, {12, 0.375, 0.04}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.base);
        TPedidoFrete p;
        p.FAliquota = c.aliquota;
        p.FBase = c.base;
        EXPECT_NEAR(p.CalcularManualRetencaoICMSFrete(false).toDouble(), c.retido, 1e-9);
    }
}

class FretePedido : public DetalheRomaneio {
  protected:
    void SetUp() override {
        DetalheRomaneio::SetUp();
        Sql("UPDATE VELDA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'MS' WHERE CODIGO_CLIENTE = 1001");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (2, 'MERCADO PAULISTA', 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, UF) "
            "VALUES (1002, 2, 'MERCADO PAULISTA', 'SP')");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1, CALCULA_FRETE_AUTOMATICO = 0, "
            "RETENCAO_ICMS_FRETE = 1, RETENCAO_ICMS_FRETE_ALIQUOTA = 12, RETENCAO_ICMS_FRETE_CFOP = '6352' "
            "WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 0");
        // 7001 in the company's state (100 kg), 7002 of the Sao Paulo client (300 kg) without its own
        // rate or nature of operation; freight "E", modality 0, truck 1.
        Lista(QString(), 0);
        Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1, CODIGO_VEICULO = 1, FRETE = 'E'");
        Item(1, 7001, 1, 10, 10, 100);
        Pedido(7002, 5001, "A");
        Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_CLIENTE = 1002, FRETE_ALIQUOTA_ICMS_RETENCAO = 0, "
            "FRETE_CFOP_RETENCAO = 0 WHERE SEQUENCIAL_PEDIDO = 7002");
        Item(2, 7002, 1, 10, 10, 300);
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = NVL(QUANTIDADE_PESO, 0)");
        conexao->commit();
    }
    void TiposTaxa(Detalhe& d, const QString& taxa) {
        d.pgc_dados_gerais->UserSelectTab(d.TBS_frete);
        ui::testing::UserFocus(*d.edtValorFrete);
        d.edtValorFrete->SelectAll();
        ui::testing::UserType(*d.edtValorFrete, taxa);
        ui::testing::UserFocus(*d.edtValorDescarga);
    }
};

TEST_F(FretePedido, InterstateOrdersGetTheRetentionWithTheCompanyDefaults) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_TRUE(d.vReterICMSFrete);
        EXPECT_TRUE(d.TabSheet2->TabVisible());
        EXPECT_TRUE(d.cxGrid1DBTableView1->GetColumnByFieldName("FRETE_VALOR_ICMS_RETENCAO")->Visible);
        TiposTaxa(d, "0,5");
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    // 0,5 x 300 kg = 150, 12 % retained: 18.
    EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(FRETE_BASE_ICMS_RETENCAO), '-') || ':' || "
                     "NVL(TO_CHAR(FRETE_ALIQUOTA_ICMS_RETENCAO), '-') || ':' || NVL(TO_CHAR(FRETE_VALOR_ICMS_RETENCAO), '-') "
                     "|| ':' || NVL(TO_CHAR(FRETE_CFOP_RETENCAO), '-') FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"),
              "7001:-:-:-:- 7002:150:12:18:6352");
}

// Within the truck's capacity an order's share is the rate over the whole capacity, by the order's part
// of the gross weight, plus its extra expense.
TEST_F(FretePedido, WithinTheTrucksCapacityTheShareIsTheCapacitysFreightByWeight) {
    Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = 1000 WHERE CODIGO_EQUIPAMENTO = 1");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESPESA_ADICIONAL = 10 WHERE SEQUENCIAL_PEDIDO = 7002");
    conexao->commit();
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        TiposTaxa(d, "0,5");
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    // 0,5 x 1000 = 500 over 400 kg, 300 kg of it: 375, plus 10; 12 % retained: 46,2.
    EXPECT_EQ(Le("SELECT FRETE_BASE_ICMS_RETENCAO || ':' || FRETE_VALOR_ICMS_RETENCAO || ':' || FRETE_VALOR_SERVICO_RETENCAO "
                 "FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7002"),
              "385:46,2:385");
}

// The interstate order's share goes by its gross weight, an item without a recorded one counting its
// packaging and tare: 8 boneless units weigh 16 and 8 bone-in units 8, so 0,5 x 24 = 12 of base, 1,44
// retained.
TEST_F(FretePedido, TheRetentionBaseWeighsItemsWithoutARecordedGrossWeightWithTheirPackaging) {
    Sql("INSERT INTO VELDA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'CAIXA', 0.5)");
    Sql("UPDATE VELDA_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.2, QUANTIDADE_EMBALAGEM = 2, ID_EMBALAGEM = 1, "
        "TARA_PRODUCAO = 0.1");
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2, QUANTIDADE_FATURAR = 8, QUANTIDADE_PESO_BRUTO = NULL "
        "WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
    Item(3, 7002, 1, 8, 8, 8);
    conexao->commit();
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        TiposTaxa(d, "0,5");
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    EXPECT_EQ(Le("SELECT FRETE_BASE_ICMS_RETENCAO || ':' || FRETE_VALOR_ICMS_RETENCAO FROM VELDA_VEN.PEDIDO "
                 "WHERE SEQUENCIAL_PEDIDO = 7002"),
              "12:1,44");
}

TEST_F(FretePedido, WithoutAnInterstateOrderOrWithAutomaticFreightNoRetentionIsShown) {
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'MS'");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_FALSE(d.vReterICMSFrete);
        EXPECT_FALSE(d.cxGrid1DBTableView1->GetColumnByFieldName("FRETE_VALOR_ICMS_RETENCAO")->Visible);
    }));
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'SP' WHERE CODIGO_CLIENTE = 1002");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1");
    conexao->commit();
    if (Coluna(5001, "SELECAO_EDOC") != "1") Marca(5001);
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_FALSE(d.vReterICMSFrete);
        EXPECT_FALSE(d.TabSheet2->TabVisible());
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
}

TEST_F(FretePedido, ChangingTheApportionRecalculatesAndAnUnchangedPostDoesNot) {
    AbreMarcada();
    QString depoisDoPostSemMudanca, depoisDoRateio;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        TiposTaxa(d, "0,5");
        d.pgc_dados_gerais->UserSelectTab(d.tbsDadosGerais);
        d.PageControl1->UserSelectTab(d.TabSheet2);
        auto& v = *d.cxGrid1DBTableView1;
        auto coluna = [&v](const char* campo) {
            for (int i = 0; i < v.VisibleColumnCount(); ++i)
                if (v.VisibleColumns(i)->FieldName == QLatin1String(campo)) return i;
            return -1;
        };
        // Into the grid: leaving the rate spreads the freight once more.
        EXPECT_TRUE(ui::testing::UserClickCell(*v.Core(), 0, 0));
        // The spread's mark on the first order, to see whether the spread runs again.
        Sql("UPDATE VELDA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = 7 WHERE SEQUENCIAL_PEDIDO = 7001");
        conexao->commit();
        // The second order's extra expense typed again as it was, and the row left.
        EXPECT_TRUE(ui::testing::UserTypeInCell(*v.Core(), 1, coluna("DESPESA_ADICIONAL"), "0"));
        EXPECT_TRUE(ui::testing::UserClickCell(*v.Core(), 0, 0));
        depoisDoPostSemMudanca = Le("SELECT VALOR_FRETE_PAGAR FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001");
        EXPECT_TRUE(ui::testing::UserClickCell(*v.Core(), 1, coluna("RATEIO_FRETE")));
        depoisDoRateio = Le("SELECT VALOR_FRETE_PAGAR FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001");
        EXPECT_EQ(Le("SELECT RATEIO_FRETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7002"), "0");
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    EXPECT_EQ(depoisDoPostSemMudanca, "7");
    EXPECT_EQ(depoisDoRateio, "50");  // 0,5 x 100 kg, spread again
}

// The retention's rate and nature of operation typed in the grid are stored as typed; the next exit of the
// rate edit recomputes the retained value with them (only a rate or nature of 0 or less takes the defaults).
TEST_F(FretePedido, TypedRetentionRateAndNatureAreKeptAndUsedByTheNextCalculation) {
    AbreMarcada();
    QString digitado;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        TiposTaxa(d, "0,5");
        d.pgc_dados_gerais->UserSelectTab(d.tbsDadosGerais);
        d.PageControl1->UserSelectTab(d.TabSheet2);
        auto& v = *d.cxGrid1DBTableView1;
        auto coluna = [&v](const char* campo) {
            for (int i = 0; i < v.VisibleColumnCount(); ++i)
                if (v.VisibleColumns(i)->FieldName == QLatin1String(campo)) return i;
            return -1;
        };
        ASSERT_GE(coluna("FRETE_ALIQUOTA_ICMS_RETENCAO"), 0);
        ASSERT_GE(coluna("FRETE_CFOP_RETENCAO"), 0);
        // Each value typed and the grid left, as the clerk moves on to the next field.
        EXPECT_TRUE(ui::testing::UserTypeInCell(*v.Core(), 1, coluna("FRETE_ALIQUOTA_ICMS_RETENCAO"), "7"));
        ui::testing::UserFocus(*d.edtValorDescarga);
        EXPECT_TRUE(ui::testing::UserTypeInCell(*v.Core(), 1, coluna("FRETE_CFOP_RETENCAO"), "6353"));
        ui::testing::UserFocus(*d.edtValorDescarga);
        digitado = Le("SELECT FRETE_ALIQUOTA_ICMS_RETENCAO || ':' || FRETE_CFOP_RETENCAO FROM VELDA_VEN.PEDIDO "
                      "WHERE SEQUENCIAL_PEDIDO = 7002");
        TiposTaxa(d, "0,5");
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    EXPECT_EQ(digitado, "7:6353");
    // 0,5 x 300 kg = 150, 7 % retained: 10,5.
    EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(FRETE_BASE_ICMS_RETENCAO), '-') || ':' || "
                     "NVL(TO_CHAR(FRETE_ALIQUOTA_ICMS_RETENCAO), '-') || ':' || NVL(TO_CHAR(FRETE_VALOR_ICMS_RETENCAO), '-') "
                     "|| ':' || NVL(TO_CHAR(FRETE_CFOP_RETENCAO), '-') FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7002"),
              "7002:150:7:10,5:6353");
}

// Entering the grid saves the list being edited; leaving it posts the order being typed.
TEST_F(FretePedido, EnteringTheGridSavesTheListAndLeavingItPostsTheOrder) {
    AbreMarcada();
    QString aoEntrar, antesDeSair, aoSair;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        d.PageControl1->UserSelectTab(d.TabSheet2);
        ui::testing::UserFocus(*d.DBEdit3);
        ui::testing::UserType(*d.DBEdit3, "CSN-77");
        auto& v = *d.cxGrid1DBTableView1;
        EXPECT_TRUE(ui::testing::UserClickCell(*v.Core(), 0, 0));
        aoEntrar = Le("SELECT NUMERO_CERTIFICADO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001");
        EXPECT_EQ(tela->Q_Romaneio->State(), data::dsEdit);
        int despesa = -1;
        for (int i = 0; i < v.VisibleColumnCount(); ++i)
            if (v.VisibleColumns(i)->FieldName == QLatin1String("DESPESA_ADICIONAL")) despesa = i;
        // The typed expense still in the cell's row when the grid is left for the header.
        EXPECT_TRUE(ui::testing::UserClickCell(*v.Core(), 1, despesa));
        d.Q_PedidoFrete->Edit();
        d.Q_PedidoFrete->FieldByName("DESPESA_ADICIONAL")->SetAsFloat(40);
        antesDeSair = Le("SELECT NVL(DESPESA_ADICIONAL, 0) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7002");
        ui::testing::UserFocus(*d.DBEdit3);
        aoSair = Le("SELECT NVL(DESPESA_ADICIONAL, 0) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7002");
        EXPECT_EQ(d.Q_PedidoFrete->State(), data::dsBrowse);
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    EXPECT_EQ(aoEntrar, "CSN-77");
    EXPECT_EQ(antesDeSair, "0");
    EXPECT_EQ(aoSair, "40");
}

// The same orders under an automatic freight: what the carrier is owed goes to the list while the
// freight is open; only the customer's freight and the apportion are typed, written at once.
class FretePedidoAutomatico : public FretePedido {
  protected:
    void SetUp() override {
        FretePedido::SetUp();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1, VALOR_FRETE_PAGAR = 30 WHERE SEQUENCIAL_PEDIDO = 7001");
        Sql("UPDATE VELDA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 0, VALOR_FRETE_PAGAR = 70 WHERE SEQUENCIAL_PEDIDO = 7002");
        Sql("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE = 55");
        conexao->commit();
    }
    static int Coluna(Detalhe& d, const char* campo) {
        auto& v = *d.cxGrid2DBTableView1;
        for (int i = 0; i < v.VisibleColumnCount(); ++i)
            if (v.VisibleColumns(i)->FieldName == QLatin1String(campo)) return i;
        return -1;
    }
};

TEST_F(FretePedidoAutomatico, TheCustomersFreightIsTypedOnlyOnOrdersNotChargingItAndWrittenAtOnce) {
    AbreMarcada();
    bool primeiraEditavel = true, segundaEditavel = false;
    double freteLista = 0;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_TRUE(d.TabFreteAutomatico->TabVisible());
        EXPECT_FALSE(d.TabSheet2->TabVisible());
        freteLista = tela->Q_Romaneio->FieldByName("VALOR_FRETE")->AsFloat();
        d.PageControl1->UserSelectTab(d.TabFreteAutomatico);
        auto& g = *d.cxGrid2DBTableView1->Core();
        const int frete = Coluna(d, "VALOR_FRETE");
        ASSERT_GE(frete, 0);  // an order charges freight in the sale
        EXPECT_EQ(d.cxGrid2DBTableView1->GetColumnByFieldName("DESPESA_ADICIONAL")->Options.Editing, false);
        EXPECT_TRUE(ui::testing::UserClickCell(g, 0, 0));
        primeiraEditavel = d.cxGrid2DBTableView1->GetColumnByFieldName("VALOR_FRETE")->Options.Editing;
        EXPECT_FALSE(ui::testing::UserTypeInCell(g, 0, frete, "9"));
        EXPECT_TRUE(ui::testing::UserClickCell(g, 1, 0));
        segundaEditavel = d.cxGrid2DBTableView1->GetColumnByFieldName("VALOR_FRETE")->Options.Editing;
        EXPECT_TRUE(ui::testing::UserTypeInCell(g, 1, frete, "12,5"));
        EXPECT_TRUE(ui::testing::UserClickCell(g, 0, 0));
        EXPECT_TRUE(ui::testing::UserClickCell(g, 1, Coluna(d, "RATEIO_FRETE")));
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    EXPECT_FALSE(primeiraEditavel);
    EXPECT_TRUE(segundaEditavel);
    // 30 + 70 owed to the carrier.
    EXPECT_DOUBLE_EQ(freteLista, 100);
    EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(VALOR_FRETE), '-') || ':' || NVL(TO_CHAR(RATEIO_FRETE), '-') "
                     "|| ':' || VALOR_FRETE_PAGAR FROM VELDA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"),
              "7001:0:-:30 7002:12,5:0:70");
}

// "Calcular Frete" stores an order's freight still being typed before it reads the orders again.
TEST_F(FretePedidoAutomatico, ACustomersFreightStillBeingTypedIsStoredBeforeTheCalculation) {
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) "
        "VALUES (20, 'FATURISTA', 'FATURISTA', 1)");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.5");
    conexao->commit();
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(conexao->handle(),
                           "CREATE TABLE TESTE_FRETE_7002 (VALOR REAL); "
                           "CREATE TRIGGER TESTE_FRETE_7002 AFTER UPDATE OF VALOR_FRETE ON \"VELDA_VEN.PEDIDO\" "
                           "WHEN NEW.SEQUENCIAL_PEDIDO = 7002 BEGIN INSERT INTO TESTE_FRETE_7002 VALUES "
                           "(NEW.VALOR_FRETE); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    AbreMarcada();
    QStringList mensagens;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        d.PageControl1->UserSelectTab(d.TabFreteAutomatico);
        auto& g = *d.cxGrid2DBTableView1->Core();
        EXPECT_TRUE(ui::testing::UserClickCell(g, 1, 0));
        EXPECT_TRUE(ui::testing::UserTypeInCell(g, 1, Coluna(d, "VALOR_FRETE"), "12,5"));
        ASSERT_TRUE(d.btnCalcularFrete->Enabled());
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);  // "Deseja calcular o frete ?"
        EXPECT_TRUE(ui::testing::UserClick(*d.btnCalcularFrete));
        mensagens = Mensagens();
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    EXPECT_TRUE(mensagens.contains("Frete Calculado !")) << mensagens.join(" | ").toStdString();
    // The typed 12,5 reached the order first; the calculation's spread came after it.
    std::vector<double> valores;
    ASSERT_EQ(sqlite3_exec(
                  conexao->handle(), "SELECT VALOR FROM TESTE_FRETE_7002 ORDER BY ROWID",
                  [](void* v, int, char** col, char**) {
                      static_cast<std::vector<double>*>(v)->push_back(col[0] ? std::atof(col[0]) : -1);
                      return 0;
                  },
                  &valores, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    ASSERT_GE(valores.size(), 2u);
    EXPECT_DOUBLE_EQ(valores.front(), 12.5);
}

TEST_F(FretePedidoAutomatico, AClosedFreightKeepsTheListsFreightAndTheCustomersFreight) {
    Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = TO_DATE('01/03/2026', 'DD/MM/YYYY'), "
        "USUARIO_FECHAMENTO_FRETE = 'OUTRO'");
    conexao->commit();
    AbreMarcada();
    bool editavel = true;
    double freteLista = 0;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        freteLista = tela->Q_Romaneio->FieldByName("VALOR_FRETE")->AsFloat();
        d.PageControl1->UserSelectTab(d.TabFreteAutomatico);
        EXPECT_TRUE(ui::testing::UserClickCell(*d.cxGrid2DBTableView1->Core(), 1, 0));
        editavel = d.cxGrid2DBTableView1->GetColumnByFieldName("VALOR_FRETE")->Options.Editing;
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    EXPECT_FALSE(editavel);
    EXPECT_DOUBLE_EQ(freteLista, 55);
}

// A closed freight locks the customer's freight and the apportion for whoever may reopen it; a single
// order freighted by the company keeps its apportion open.
TEST_F(FretePedidoAutomatico, AClosedFreightLocksTheApportionUnlessTheListHasASingleOrder) {
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) "
        "VALUES (20, 'FATURISTA', 'FATURISTA', 1)");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = TO_DATE('01/03/2026', 'DD/MM/YYYY'), "
        "USUARIO_FECHAMENTO_FRETE = 'OUTRO'");
    conexao->commit();
    struct Caso {
        bool unico;
        bool rateio;
    };
    for (const Caso c : {Caso{false, false}, Caso{true, true}}) {
        SCOPED_TRACE(c.unico);
        if (c.unico) {
            Sql("DELETE VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 7002");
            Sql("DELETE VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7002");
            conexao->commit();
        }
        if (tela) {
            tela->Free();
            tela = nullptr;
        }
        AbreMarcada();
        bool rateio = !c.rateio, frete = true;
        EXPECT_TRUE(Fechamento([&](Detalhe& d) {
            EXPECT_EQ(d.btnFecharFrete->Caption(), "Reabrir Frete");
            rateio = d.cxGrid2DBTableView1->GetColumnByFieldName("RATEIO_FRETE")->Options.Editing;
            frete = d.cxGrid2DBTableView1->GetColumnByFieldName("VALOR_FRETE")->Options.Editing;
            if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
        }));
        EXPECT_EQ(rateio, c.rateio);
        EXPECT_FALSE(frete);
    }
}

}  // namespace
