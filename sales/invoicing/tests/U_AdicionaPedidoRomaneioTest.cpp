// The add-orders screens the order list opens to build a loading list from closed orders, and the list
// chooser: positions after a chosen list's highest one, the invoiced order that cannot leave, the emptied
// list deleted only by its creator, ">>" on a shown list with the per-order checks, orders in production,
// the release reversing the loading order; the loading-order variant's shared position and cost object.

#include "sales/orders/tests/PedidoTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <algorithm>

#include "core/U_Login_Confirmacao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "sales/invoicing/U_AdicionaPedidoRomaneio.h"
#include "sales/invoicing/U_AdicionaPedidoRomaneioCarregamento.h"
#include "sales/invoicing/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "sales/invoicing/tests/OutroProgramaTeste.h"

namespace {

// Demo company 1 works by sales region (filter "R"); DEMO may change orders and sees region 1.
class AdicionaRomaneio : public PedidoTeste {
  protected:
    void SetUp() override {
        // Closed approved orders of today with an item of 200,00; 1003 and 1004 of client 1001.
        for (int p : {1003, 1004, 1005})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                               "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, MODO_EMBARQUE) "
                               "VALUES (%1, %2, 101, 'P', 10, 20, 'B')")
                    .arg(p * 10)
                    .arg(p));
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 1, FECHADO = 1, SITUACAO = 'A' "
            "WHERE SEQUENCIAL_PEDIDO IN (1003, 1004, 1005)");
        AbreLista();
        Localiza();
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        if (tela) tela->Free();
    }
    template <class T = TF_AdicionaPedidoRomaneio>
    T* Abre() {
        tela = new T(nullptr);
        tela->vFiltro_digitacao_pedido = lista->vFiltro_digitacao_pedido;
        tela->ShowForm();
        return static_cast<T*>(tela);
    }
    // An existing list of DEMO in region 1, with an order at position 5.
    void ListaExistente(int romaneio = 950) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, USUARIO_VISTO, "
                           "SEQUENCIAL_REGIAO_VENDA) VALUES (%1, 1, TO_DATE('10/03/2024', 'DD/MM/YYYY'), 'DEMO', 1)")
                .arg(romaneio));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = %1, ORDEM_CARREGAMENTO = 5 "
                           "WHERE SEQUENCIAL_PEDIDO = 1005")
                .arg(romaneio));
    }
    // Ctrl-clicks the orders in the left grid, in this order.
    void Seleciona(std::initializer_list<int> pedidos) {
        tela->DBGrid1->SelectedRows.Clear();
        for (int p : pedidos) {
            ASSERT_TRUE(tela->Q_Pedidos->Locate("SEQUENCIAL_PEDIDO", p)) << p;
            tela->DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        }
    }
    // The next chooser: the list typed and Ok (0: Cancel).
    void Escolhe(int romaneio) {
        dialogs.OnModal("TF_DigitacaoPedidoSelecionaRomaneio", [romaneio](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoSelecionaRomaneio&>(f);
            if (romaneio == 0) {
                ui::testing::UserClick(*d.SpeedButton3);
            } else {
                d.NumEdit1->SetValue(romaneio);
                ui::testing::UserClick(*d.B_Sair);
            }
            return int(ui::mrNone);
        });
    }
    // Another closed approved order of today in region 1, of client 1001, with one item, and its freight modality.
    void NovoPedido(int numero, int modalidade = 0, int categoria = 1) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
                           "DATA_CRIACAO, DATA_ENTREGA, USUARIO_DIGITACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
                           "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, "
                           "ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, MERCADO, TIPO_FRETE, CODIGO_MODALIDADE_FRETE, "
                           "SITUACAO, FECHADO, ORIGEM, SITUACAO_SINTEGRA) VALUES (%1, '%1', 1, TRUNC(SYSDATE), "
                           "TRUNC(SYSDATE), TRUNC(SYSDATE) + 2, 'DEMO', %3, 1001, 1, 1, 1, 1, 1, 'I', 'C', %2, 'A', 1, "
                           "'CA', 'H')")
                .arg(numero)
                .arg(modalidade)
                .arg(categoria));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                           "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, MODO_EMBARQUE) "
                           "VALUES (%1, %2, 101, 'P', 10, 20, 'B')")
                .arg(numero * 10)
                .arg(numero));
    }
    // Orders whose agent is their customer himself (zizevidi): agent 9 is client 1001's entity.
    void Zizevidi(std::initializer_list<int> pedidos) {
        Sql("INSERT INTO VELDA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (90, 'R')");
        Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA, ID_TIPO_COMISSAO, "
            "ID_ENTIDADE) SELECT 9, 'ACOUGUE', 'ACOUGUE', 90, ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1001");
        for (int p : pedidos)
            Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9, CODIGO_CLIENTE = 1001 "
                               "WHERE SEQUENCIAL_PEDIDO = %1")
                    .arg(p));
    }
    QList<int> NaLista() {
        QList<int> r;
        if (!tela->Q_Pedido_Romaneio->Active()) return r;
        for (tela->Q_Pedido_Romaneio->First(); !tela->Q_Pedido_Romaneio->Eof(); tela->Q_Pedido_Romaneio->Next())
            r << tela->Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        return r;
    }
    int Posicao(int pedido) {
        return Valor(QStringLiteral("SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(pedido))
            .toInt();
    }
    QString Lista(int pedido) {
        return Valor(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(pedido))
            .toString();
    }
    TF_AdicionaPedidoRomaneio* tela = nullptr;
    QStringList erros;
};

TEST_F(AdicionaRomaneio, ShowsTheClosedOrdersOfThePeriodNotYetInAList) {
    Abre();
    QList<int> pedidos;
    for (tela->Q_Pedidos->First(); !tela->Q_Pedidos->Eof(); tela->Q_Pedidos->Next())
        pedidos << tela->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    // Closed, not cancelled, refused or being typed, with items.
    for (int p : {1003, 1004, 1005}) EXPECT_TRUE(pedidos.contains(p)) << p;
    for (int p : {1001, 1002, 1006, 1008}) EXPECT_FALSE(pedidos.contains(p)) << p;
    EXPECT_EQ(tela->Caption(), "Adiciona Pedido ao Romaneio");
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_AdicionaPedidoRomaneio.png")));
}

TEST_F(AdicionaRomaneio, NothingSelectedIsRefused) {
    Abre();
    tela->DBGrid1->SelectedRows.Clear();
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"});
    // A double click in the left grid adds as ">" does.
    dialogs.ClearCalls();
    ui::testing::UserDblClick(*tela->DBGrid1);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"});
}

// A new list: created from the focused order, its orders numbered by their place on screen.
TEST_F(AdicionaRomaneio, ANewListTakesTheSelectedOrders) {
    Abre();
    Seleciona({1004, 1003});
    dialogs.Answer(ui::mrYes);  // "Deseja gerar um novo romaneio? "
    tela->b_AdicionaClick(*tela);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja gerar um novo romaneio? "});
    const QString numero = tela->sequencial_romaneio;
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(Lista(1003), numero);
    EXPECT_EQ(Lista(1004), numero);
    EXPECT_EQ(Posicao(1003), 1);
    EXPECT_EQ(Posicao(1004), 2);
    EXPECT_EQ(Valor("SELECT USUARIO_VISTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero).toString(), "DEMO");
    EXPECT_EQ(tela->gbRomaneio->Caption(), " Romaneio Número - " + numero);
    EXPECT_EQ(tela->Label4->Caption(), "2");
    EXPECT_FALSE(tela->B_Sair->Enabled());
    EXPECT_TRUE(tela->b_enviar->Enabled());
    // The items' shipped weight, else the weight sold: 1003 20,4 + 10,2 + 10; 1004 20,4 + 4 x 2,5 + 10.
    EXPECT_EQ(tela->Label5->Caption(), "81,000 KG");
    // Each write stood on its own: nothing waits for a commit.
    EXPECT_FALSE(conexao->inTransaction());
    conexao->rollback();
    EXPECT_EQ(Lista(1004), numero);
    EXPECT_EQ(Conta("VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero), 1);
}

// A chosen list whose highest position is 5: the orders follow at 6, 7.
TEST_F(AdicionaRomaneio, AChosenListTakesTheOrdersAfterItsHighestPosition) {
    ListaExistente();
    Abre();
    Seleciona({1004, 1003});
    dialogs.Answer(ui::mrNo);
    Escolhe(950);
    tela->b_AdicionaClick(*tela);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(tela->existe_romaneio);
    EXPECT_EQ(Lista(1004), "950");
    EXPECT_EQ(Posicao(1004), 6);
    EXPECT_EQ(Posicao(1003), 7);
}

// ">>" into a chosen list: the orders follow its highest position instead of taking 1, 2, ...
TEST_F(AdicionaRomaneio, AddingAllToAChosenListContinuesAfterItsHighestPosition) {
    ListaExistente();
    Abre();
    dialogs.Answer(ui::mrNo);
    Escolhe(950);
    tela->b_Adiciona_TodosClick(*tela);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(Lista(1003), "950");
    EXPECT_EQ(Lista(1004), "950");
    EXPECT_GT(Posicao(1003), 5);
    EXPECT_GT(Posicao(1004), Posicao(1003));
    EXPECT_EQ(Posicao(1005), 5);
}

TEST_F(AdicionaRomaneio, TheChooserRefusesOldSealedAndForeignListsAndCancelAborts) {
    ListaExistente(950);
    ListaExistente(951);
    Sql("UPDATE VELDA_VEN.ROMANEIO SET NUMERO_LACRE = 'L1' WHERE SEQUENCIAL_ROMANEIO = 951");
    ListaExistente(952);
    Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA = TO_DATE('11/12/2023 23:00', 'DD/MM/YYYY HH24:MI') "
        "WHERE SEQUENCIAL_ROMANEIO = 952");  // 91 days
    ListaExistente(954);
    Sql("UPDATE VELDA_VEN.ROMANEIO SET DATA = TO_DATE('12/12/2023', 'DD/MM/YYYY') WHERE SEQUENCIAL_ROMANEIO = 954");  // 90 days
    ListaExistente(953);
    Sql("UPDATE VELDA_VEN.ROMANEIO SET USUARIO_VISTO = 'OUTRO' WHERE SEQUENCIAL_ROMANEIO = 953");  // not of the region
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 1005");
    Abre();
    auto* d = new TF_DigitacaoPedidoSelecionaRomaneio(tela);
    d->ShowForm();
    EXPECT_TRUE(d->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoSelecionaRomaneio.png")));
    for (int romaneio : {951, 952, 953}) {
        SCOPED_TRACE(romaneio);
        dialogs.ClearCalls();
        d->NumEdit1->SetValue(romaneio);
        EXPECT_THROW(d->B_SairClick(*d), rtl::EAbort);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Romaneio não encontrado."});
        EXPECT_FALSE(tela->existe_romaneio);
    }
    d->NumEdit1->SetValue(954);
    d->B_SairClick(*d);
    EXPECT_EQ(tela->sequencial_romaneio, "954");
    d->NumEdit1->SetValue(950);
    d->B_SairClick(*d);
    EXPECT_EQ(tela->sequencial_romaneio, "950");
    EXPECT_TRUE(tela->existe_romaneio);
    EXPECT_FALSE(d->cancela);
    d->Free();

    // Cancel: the operation stops and nothing is linked.
    tela->existe_romaneio = false;
    Seleciona({1003});
    dialogs.Answer(ui::mrNo);
    Escolhe(0);
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_TRUE(Lista(1003).isEmpty());
}

TEST_F(AdicionaRomaneio, AnInvoicedOrderCannotLeaveTheList) {
    Abre();
    Seleciona({1003, 1004});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 1004");
    tela->Q_Pedido_Romaneio->Close();
    tela->Q_Pedido_Romaneio->Open();
    tela->DBGrid2->SelectedRows.SelectAll();
    dialogs.ClearCalls();
    EXPECT_THROW(tela->b_RemoveClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Operação não Permitida! O Pedido (1004), está Faturado!"});
    EXPECT_FALSE(Lista(1003).isEmpty());
    EXPECT_FALSE(Lista(1004).isEmpty());
}

// Emptied, the list goes when its creator empties it and stays otherwise.
TEST_F(AdicionaRomaneio, RemovingTheLastOrderDeletesOnlyTheCreatorsList) {
    for (const char* criador : {"DEMO", "OUTRO"}) {
        SCOPED_TRACE(criador);
        Sql("DELETE FROM VELDA_VEN.ROMANEIO");
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO IN (1003, 1004, 1005)");
        if (tela) tela->Free();
        Abre();
        Seleciona({1003});
        dialogs.Answer(ui::mrYes);
        tela->b_AdicionaClick(*tela);
        const QString numero = tela->sequencial_romaneio;
        Sql(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET USUARIO_VISTO = '%1'").arg(QLatin1String(criador)));
        tela->DBGrid2->SelectedRows.SelectAll();
        tela->b_RemoveClick(*tela);
        EXPECT_TRUE(Lista(1003).isEmpty());
        EXPECT_EQ(Posicao(1003), 0);
        EXPECT_EQ(Conta("VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero), QString(criador) == "DEMO" ? 0 : 1);
        EXPECT_FALSE(tela->Q_Pedido_Romaneio->Active());
        EXPECT_EQ(tela->gbRomaneio->Caption(), "Romaneio");
        EXPECT_TRUE(tela->B_Sair->Enabled());
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(AdicionaRomaneio, AnOrderInProductionIsSkippedWhenTheCompanyProducesToOrder) {
    Sql("UPDATE VELDA_PCP.PARAMETROS SET UTILIZA_PRODUCAO_ENCOMENDA = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO_PRODUCAO = 'PR' WHERE SEQUENCIAL_PEDIDO = 1003");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO_PRODUCAO = 'FI' WHERE SEQUENCIAL_PEDIDO = 1004");
    // The order list reads the company's setting when it opens.
    lista->Free();
    AbreLista();
    Localiza();
    Abre();
    Seleciona({1003, 1004});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    EXPECT_TRUE(dialogs.Texts().contains("Atenção! Pedido 1003 está em produção! É necessário fazer a Liberação para "
                                         "Expedição antes de incluir no Romaneio."));
    EXPECT_TRUE(Lista(1003).isEmpty());
    EXPECT_FALSE(Lista(1004).isEmpty());
}

// ">>" on a shown list runs the same checks per order and writes who included it.
TEST_F(AdicionaRomaneio, AddingAllToAShownListChecksEveryOrderAndWritesTheInclusion) {
    Abre();
    Seleciona({1003});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    Sql("UPDATE VELDA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, DATA_VENCIMENTO, "
        "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, VALOR) "
        "VALUES (77, 1004, TO_DATE('01/03/2024', 'DD/MM/YYYY'), 1, 1, '77-1', 50)");
    dialogs.ClearCalls();
    // The customer's overdue title is asked about; refused, the order stays out of the list.
    dialogs.Answer(ui::mrNo);
    tela->b_Adiciona_TodosClick(*tela);
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_TRUE(dialogs.Texts().first().contains("possui título vencido"));
    EXPECT_FALSE(Lista(1005).isEmpty());
    EXPECT_TRUE(Lista(1004).isEmpty());
    // Without the title, the orders join with the inclusion user and date.
    Sql("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 77");
    tela->b_Adiciona_TodosClick(*tela);
    EXPECT_EQ(Lista(1004), tela->sequencial_romaneio);
    EXPECT_EQ(Valor("SELECT USUARIO_INCLUSAO_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1004").toString(),
              "DEMO");
    EXPECT_FALSE(Valor("SELECT DATA_INCLUSAO_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1004").isNull());
}

TEST_F(AdicionaRomaneio, TheReleaseReversesTheLoadingOrderForDeliveryOrder) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    Abre();
    Seleciona({1003, 1004, 1005});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    ASSERT_EQ(Posicao(1003), 1);
    ASSERT_EQ(Posicao(1005), 3);
    const QString numero = tela->sequencial_romaneio;
    tela->Edit1->SetText("Carga da manha");
    tela->b_EnviarClick(*tela);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(Posicao(1003), 3);
    EXPECT_EQ(Posicao(1004), 2);
    EXPECT_EQ(Posicao(1005), 1);
    EXPECT_EQ(Valor("SELECT EXPEDIDO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero).toInt(), 1);
    EXPECT_EQ(Valor("SELECT OBSERVACOES FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero).toString(),
              "Carga da manha");
    EXPECT_FALSE(tela->Q_Pedido_Romaneio->Active());
    EXPECT_TRUE(tela->B_Sair->Enabled());
}

TEST_F(AdicionaRomaneio, TheArrowsMoveAnOrderOnePlace) {
    Abre();
    Seleciona({1003, 1004, 1005});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    tela->Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", 1005);
    EXPECT_FALSE(tela->b_Desce->Enabled());
    tela->b_SobeClick(*tela);
    EXPECT_EQ(Posicao(1005), 2);
    EXPECT_EQ(Posicao(1004), 3);
    EXPECT_EQ(tela->Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 1005);
    tela->Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", 1003);
    tela->Q_Pedido_Romaneio->Next();
    tela->Q_Pedido_Romaneio->Prior();
    EXPECT_FALSE(tela->b_Sobe->Enabled());
}

// "Data Entrega": ticked, the orders delivered in the typed period; unticked, every order again.
TEST_F(AdicionaRomaneio, TheDeliveryDateFilterNarrowsTheOrdersAndUntickingRestoresThem) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET DATA_ENTREGA = TO_DATE('20/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_PEDIDO = 1003");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DATA_ENTREGA = TO_DATE('25/03/2024', 'DD/MM/YYYY') "
        "WHERE SEQUENCIAL_PEDIDO IN (1004, 1005)");
    Abre();
    auto listados = [this] {
        QList<int> r;
        for (tela->Q_Pedidos->First(); !tela->Q_Pedidos->Eof(); tela->Q_Pedidos->Next())
            r << tela->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        return r;
    };
    ui::testing::UserClick(*tela->CHK_FiltroData);
    ASSERT_TRUE(tela->CHK_FiltroData->Checked());
    EXPECT_TRUE(tela->B_Filtrar->Enabled());
    tela->EDT_DataInicial->SetDate(QDate(2024, 3, 19));
    tela->EDT_DataFinal->SetDate(QDate(2024, 3, 21));
    ui::testing::UserClick(*tela->B_Filtrar);
    EXPECT_EQ(listados(), QList<int>{1003});
    ui::testing::UserClick(*tela->CHK_FiltroData);
    EXPECT_FALSE(tela->B_Filtrar->Enabled());
    const QList<int> todos = listados();
    for (int p : {1003, 1004, 1005}) EXPECT_TRUE(todos.contains(p)) << p;
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// ---- Loading-order variant -----------------------------------------------------------------------------

// Every order of one call shares one position: a chosen list at 5 plus three orders puts them all at 8.
TEST_F(AdicionaRomaneio, LoadingOrderOrdersOfOneAddShareThePositionAfterThem) {
    ListaExistente();
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (10020, 1002, 101, 'P', 10, 20)");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 1002");
    auto* variante = Abre<TF_AdicionaPedidoRomaneioCarregamento>();
    EXPECT_EQ(variante->Caption(), "-");
    // Not yet closed, 1002 qualifies here.
    ASSERT_TRUE(tela->Q_Pedidos->Locate("SEQUENCIAL_PEDIDO", 1002));
    Seleciona({1002, 1003, 1004});
    dialogs.Answer(ui::mrNo);
    Escolhe(950);
    tela->b_AdicionaClick(*tela);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    for (int p : {1002, 1003, 1004}) {
        EXPECT_EQ(Lista(p), "950") << p;
        EXPECT_EQ(Posicao(p), 8) << p;
    }
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_AdicionaPedidoRomaneioCarregamento.png")));
    // The screen stays open while the list has orders.
    tela->Close();
    EXPECT_TRUE(tela->Visible());
}

TEST_F(AdicionaRomaneio, LoadingOrderACostObjectMismatchLinksNothing) {
    ListaExistente();
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_OBJETO_CUSTO = 7 WHERE SEQUENCIAL_ROMANEIO = 950");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 7");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 1004");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 8 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    Abre<TF_AdicionaPedidoRomaneioCarregamento>();
    Seleciona({1003, 1004});
    dialogs.Answer(ui::mrNo);
    Escolhe(950);
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts().last(), "A categoria do pedido (1004) não possui o mesmo objeto de custo do romaneio!");
    EXPECT_TRUE(Lista(1003).isEmpty());
    EXPECT_TRUE(Lista(1004).isEmpty());
    // The positions after the chosen list's were written before the check, and stay; ">>" alike.
    EXPECT_EQ(Posicao(1003), 6);
    EXPECT_EQ(Posicao(1004), 7);
    Sql("UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0 WHERE SEQUENCIAL_PEDIDO IN (1003, 1004)");
    dialogs.Answer(ui::mrNo);
    Escolhe(950);
    EXPECT_THROW(tela->b_Adiciona_TodosClick(*tela), rtl::EAbort);
    // Every listed order (the open 1002 too, which this screen lists), in grid order.
    for (int p : {1002, 1003, 1004}) EXPECT_TRUE(Lista(p).isEmpty()) << p;
    EXPECT_EQ(Posicao(1002), 6);
    EXPECT_EQ(Posicao(1003), 7);
    EXPECT_EQ(Posicao(1004), 8);
}

// ">>" on a shown list links the orders one by one: a cost-object mismatch leaves the orders before it linked.
TEST_F(AdicionaRomaneio, LoadingOrderAddingAllToAShownListKeepsTheOrdersBeforeAMismatch) {
    ListaExistente();
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (10020, 1002, 101, 'P', 10, 20)");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 1002");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_OBJETO_CUSTO = 7 WHERE SEQUENCIAL_ROMANEIO = 950");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 7");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 8 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    NovoPedido(1021, 0, 2);  // listed third, after 1003 and 1004
    Abre<TF_AdicionaPedidoRomaneioCarregamento>();
    Seleciona({1002});
    dialogs.Answer(ui::mrNo);
    Escolhe(950);
    tela->b_AdicionaClick(*tela);
    ASSERT_EQ(Lista(1002), "950");
    ASSERT_EQ(Posicao(1002), 6);
    dialogs.ClearCalls();
    EXPECT_THROW(tela->b_Adiciona_TodosClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts().last(), "A categoria do pedido (1021) não possui o mesmo objeto de custo do romaneio!");
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Lista(1003), "950");
    EXPECT_EQ(Lista(1004), "950");
    EXPECT_EQ(Posicao(1003), 7);
    EXPECT_EQ(Posicao(1004), 8);
    EXPECT_TRUE(Lista(1021).isEmpty());
}

// Orders added to a list created in the same screen all take the list's order count as position.
TEST_F(AdicionaRomaneio, LoadingOrderOrdersAddedToACreatedListTakeItsOrderCount) {
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (10020, 1002, 101, 'P', 10, 20)");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 1002");
    NovoPedido(1021);
    NovoPedido(1022);
    Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_BRUTO = 2.6 WHERE SEQUENCIAL_PRODUTO = 103");
    Abre<TF_AdicionaPedidoRomaneioCarregamento>();
    Seleciona({1002, 1003, 1004, 1005});
    dialogs.Answer(ui::mrYes);  // a new list
    tela->b_AdicionaClick(*tela);
    const QString numero = tela->sequencial_romaneio;
    ASSERT_FALSE(numero.isEmpty());
    ASSERT_EQ(tela->Label4->Caption(), "4");
    Seleciona({1021, 1022});
    tela->b_AdicionaClick(*tela);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    for (int p : {1021, 1022}) {
        EXPECT_EQ(Lista(p), numero) << p;
        EXPECT_EQ(Posicao(p), 6) << p;
    }
    // The list shows its last row, and its gross weight: 6 x 10 kg of the orders' own items, 4 x 20 kg of
    // the demo's, 3 x 4 pieces of 2,6 kg.
    EXPECT_EQ(tela->Label4->Caption(), "6");
    EXPECT_EQ(tela->Label5->Caption(), "171,200 KG");
}

// The chooser closed by its frame counts as Cancel: the operation stops and nothing is linked.
TEST_F(AdicionaRomaneio, ClosingTheChooserByItsFrameCancels) {
    ListaExistente();
    Abre();
    Seleciona({1003});
    dialogs.Answer(ui::mrNo);
    dialogs.OnModal("TF_DigitacaoPedidoSelecionaRomaneio", [](ui::Form& f) {
        f.Close();
        return int(ui::mrCancel);
    });
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_TRUE(Lista(1003).isEmpty());
    EXPECT_FALSE(tela->existe_romaneio);
}

// A title click orders the left grid by its column; a second click replaces that ordering.
TEST_F(AdicionaRomaneio, ATitleClickOrdersByItsColumnAndTheNextReplacesIt) {
    Abre();
    const int linhas = tela->Q_Pedidos->RecordCount();
    auto ordenacao = [this] {
        const QString sql = tela->Q_Pedidos->SQL().Text().trimmed();
        EXPECT_EQ(sql.count("/* Clausula ORDER BY */"), 1) << sql.toStdString();
        EXPECT_EQ(sql.count("ORDER BY"), 2) << sql.toStdString();  // the marker and its one clause
        return sql.split('\n').last();
    };
    ui::testing::UserClickTitle(*tela->DBGrid1->Core(), 4);
    EXPECT_EQ(ordenacao(), "ORDER BY \"CODIGO_CLIENTE\"");
    ASSERT_TRUE(tela->Q_Pedidos->Active());
    QList<int> clientes;
    for (tela->Q_Pedidos->First(); !tela->Q_Pedidos->Eof(); tela->Q_Pedidos->Next())
        clientes << tela->Q_Pedidos->FieldByName("CODIGO_CLIENTE")->AsInteger();
    EXPECT_TRUE(std::is_sorted(clientes.begin(), clientes.end()));
    EXPECT_NE(clientes.first(), clientes.last());
    ui::testing::UserClickTitle(*tela->DBGrid1->Core(), 1);
    EXPECT_EQ(ordenacao(), "ORDER BY \"DATA_EMISSAO\"");
    EXPECT_EQ(tela->Q_Pedidos->RecordCount(), linhas);
}

// Closing the screen with a list shown asks; Yes releases it, No takes every order out (and the list goes).
TEST_F(AdicionaRomaneio, ClosingWithAListShownReleasesOrEmptiesIt) {
    for (const bool libera : {true, false}) {
        SCOPED_TRACE(libera);
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO IN (1003, 1004, 1005)");
        Abre();
        Seleciona({1003});
        dialogs.Answer(ui::mrYes);
        tela->b_AdicionaClick(*tela);
        const QString numero = tela->sequencial_romaneio;
        dialogs.ClearCalls();
        dialogs.Answer(libera ? ui::mrYes : ui::mrNo);
        tela->Close();
        EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja enviar o romaneio gerado para expedição ?"});
        EXPECT_FALSE(tela->Visible());
        EXPECT_EQ(Lista(1003), libera ? numero : QString());
        EXPECT_EQ(Conta("VELDA_VEN.ROMANEIO WHERE EXPEDIDO = 1 AND SEQUENCIAL_ROMANEIO = " + numero), libera ? 1 : 0);
        EXPECT_EQ(Conta("VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero), libera ? 1 : 0);
        tela->Free();
        tela = nullptr;
    }
}

// The release refuses a list mixing freight modalities (both screens) and, on the plain screen, a company
// without sales parameters; nothing is released and the list stays shown.
TEST_F(AdicionaRomaneio, TheReleaseRefusesAndReleasesNothing) {
    const struct {
        bool carregamento;
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {false, "UPDATE VELDA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 1004",
         "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. Verifique!"},
        {true, "UPDATE VELDA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 1004",
         "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. Verifique!"},
        {false, "DELETE FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1",
         "É necessário configurar o tipo da ordem do romaneio\rno programa de parâmetros de vendas. "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        if (c.carregamento)
            Abre<TF_AdicionaPedidoRomaneioCarregamento>();
        else
            Abre();
        Seleciona({1003, 1004});
        dialogs.Answer(ui::mrYes);
        tela->b_AdicionaClick(*tela);
        const QString numero = tela->sequencial_romaneio;
        // The installation as the release finds it, committed; the next case undoes it below (the last one
        // ends with the test's own installation).
        conexao->execute(QString::fromUtf8(c.preparo));
        conexao->commit();
        dialogs.ClearCalls();
        ui::testing::UserClick(*tela->b_enviar);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(Valor("SELECT NVL(EXPEDIDO, 0) FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero).toInt(), 0);
        EXPECT_FALSE(Data_Base().InTransaction());
        EXPECT_TRUE(tela->Q_Pedido_Romaneio->Active());
        EXPECT_TRUE(tela->b_enviar->Enabled());
        conexao->rollback();
        tela->Free();
        tela = nullptr;
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, CODIGO_MODALIDADE_FRETE = 0 "
            "WHERE SEQUENCIAL_PEDIDO IN (1003, 1004)");
        conexao->commit();
    }
}

// The loading-order screen never reverses the positions on release, whatever the company's delivery order.
TEST_F(AdicionaRomaneio, LoadingOrderTheReleaseKeepsThePositions) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    Abre<TF_AdicionaPedidoRomaneioCarregamento>();
    Seleciona({1003, 1004});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    Seleciona({1005});
    tela->b_AdicionaClick(*tela);
    const QString numero = tela->sequencial_romaneio;
    ASSERT_EQ(Posicao(1005), 3);
    tela->Edit1->SetText("Rota sul");
    // This screen asks the tax authority about the customers on every release.
    bool consultou = false;
    dialogs.OnModal("TF_ExpedicaoNovoConsultaClienteSefaz", [&](ui::Form&) {
        consultou = true;
        return ui::mrOk;
    });
    ui::testing::UserClick(*tela->b_enviar);
    EXPECT_TRUE(consultou);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(Posicao(1003), 1);
    EXPECT_EQ(Posicao(1005), 3);
    EXPECT_EQ(Valor("SELECT OBSERVACOES FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero).toString(),
              "Rota sul");
    EXPECT_EQ(Valor("SELECT EXPEDIDO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero).toInt(), 1);
    EXPECT_FALSE(tela->Q_Pedido_Romaneio->Active());
    EXPECT_EQ(tela->gbRomaneio->Caption(), "Romaneio");
    EXPECT_TRUE(tela->Edit1->Text().isEmpty());
    // Released, the screen closes.
    tela->Close();
    EXPECT_FALSE(tela->Visible());
}

// A list one of whose orders went to the route planner is taken only by a user allowed to change it.
TEST_F(AdicionaRomaneio, AListSentToTheRoutePlannerNeedsThePermission) {
    ListaExistente();
    Sql("INSERT INTO VELDA_VEN.PEDIDO_INTEGRACAO (SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO) VALUES (1005, 'E')");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3 WHERE CODIGO_EMPRESA = 1");
    Abre();
    Seleciona({1003});
    dialogs.Answer(ui::mrNo);
    Escolhe(950);
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts().last(), "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi "
                                      "integrado no Pathfind! Verifique!");
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    EXPECT_TRUE(Lista(1003).isEmpty());
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_ALTERAR_ROM_INTEGRADO = 1 WHERE USERNAME = 'DEMO'");
    dialogs.Answer(ui::mrNo);
    Escolhe(950);
    tela->b_AdicionaClick(*tela);
    EXPECT_EQ(Lista(1003), "950");
}

// "Romaneio" offers the user's lists not yet released and shows the chosen one; only the loading-order
// screen then treats it as a chosen list, and shows an order without position first.
TEST_F(AdicionaRomaneio, TheRomaneioButtonShowsAnUnreleasedListOfTheUser) {
    ListaExistente();
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 950, ORDEM_CARREGAMENTO = 0 WHERE SEQUENCIAL_PEDIDO = 1004");
    for (const bool carregamento : {false, true}) {
        SCOPED_TRACE(carregamento);
        if (carregamento)
            Abre<TF_AdicionaPedidoRomaneioCarregamento>();
        else
            Abre();
        ASSERT_TRUE(tela->b_Romaneio->Visible());
        ASSERT_TRUE(tela->b_Romaneio->Enabled());
        QList<int> oferecidos;
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            data::Query& q = *F_PesquisaGlobal5->Query;
            for (q.First(); !q.Eof(); q.Next()) oferecidos << q.FieldByName("Romaneio")->AsInteger();
            EXPECT_TRUE(q.Locate(QStringLiteral("Romaneio"), 950));
            return ui::mrOk;
        });
        ui::testing::UserClick(*tela->b_Romaneio);
        EXPECT_EQ(oferecidos, QList<int>{950});
        EXPECT_EQ(tela->gbRomaneio->Caption(), " Romaneio Número - 950");
        EXPECT_EQ(tela->Label4->Caption(), "2");
        EXPECT_EQ(NaLista(), carregamento ? (QList<int>{1004, 1005}) : (QList<int>{1005, 1004}));
        EXPECT_EQ(tela->existe_romaneio, carregamento);
        EXPECT_FALSE(tela->B_Sair->Enabled());
        EXPECT_TRUE(tela->b_enviar->Enabled());
        if (carregamento) {
            // The design title of the client column stays until the radio group is clicked.
            EXPECT_EQ(tela->DBGrid1->Columns.Items(5)->Title.Caption, "Nome Fantasia Cliente");
            dialogs.OnModal("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
            ui::testing::UserClick(*tela->b_enviar);
            EXPECT_FALSE(tela->b_Romaneio->Visible());  // no unreleased list of the user is left
        } else {
            EXPECT_EQ(tela->DBGrid1->Columns.Items(5)->Title.Caption, "Nome Fantasia");
        }
        tela->Free();
        tela = nullptr;
    }
}

// The plain screen: a zizevidi order goes into a new list only alone; with ordinary orders it is left out
// with a notice, and it never joins a list shown.
TEST_F(AdicionaRomaneio, AZizevidiOrderJoinsOnlyAListOfItsOwn) {
    Zizevidi({1003, 1005});
    Abre();
    Seleciona({1003, 1005});
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{" É necessário criar um Romaneio para cada Pedido de Representante do tipo "
                                           "Zizevidi ! "});
    EXPECT_EQ(Conta("VELDA_VEN.ROMANEIO"), 0);
    dialogs.ClearCalls();
    Seleciona({1003, 1004});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    EXPECT_EQ(dialogs.Texts(), (QStringList{" É necessário criar um Romaneio para cada Pedido de Representante do tipo "
                                            "Zizevidi! Os pedidos: 1003, não serão incluidos no romaneio!",
                                            "Deseja gerar um novo romaneio? "}));
    EXPECT_EQ(NaLista(), QList<int>{1004});
    EXPECT_TRUE(Lista(1003).isEmpty());
    dialogs.ClearCalls();
    Seleciona({1005});
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{" É necessário criar um Romaneio para cada Pedido de Representante do tipo "
                                           "Zizevidi! Os pedidos: 1005, não serão incluidos no romaneio!"});
    EXPECT_TRUE(Lista(1005).isEmpty());
}

// The loading-order screen: a zizevidi order only alone, ">>" refused while its focused order has company,
// and a list holding one refuses the next.
TEST_F(AdicionaRomaneio, LoadingOrderAZizevidiOrderGoesOnlyAlone) {
    Zizevidi({1003, 1005});
    Abre<TF_AdicionaPedidoRomaneioCarregamento>();
    const QString unico = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Zizevidi ! ";
    ASSERT_TRUE(tela->Q_Pedidos->Locate("SEQUENCIAL_PEDIDO", 1003));
    EXPECT_EQ(tela->Q_Pedidos->FieldByName("QTDE_ZIZEVIDI")->AsInteger(), 2);
    EXPECT_THROW(tela->b_Adiciona_TodosClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{unico});
    dialogs.ClearCalls();
    Seleciona({1003, 1004});
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{unico});
    EXPECT_EQ(Conta("VELDA_VEN.ROMANEIO"), 0);
    dialogs.ClearCalls();
    Seleciona({1003});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    EXPECT_EQ(NaLista(), QList<int>{1003});
    dialogs.ClearCalls();
    Seleciona({1005});
    EXPECT_THROW(tela->b_AdicionaClick(*tela), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"O Romaneio já possui um represente Zizevidi. Crie um novo Romaneio!! "});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    EXPECT_TRUE(Lista(1005).isEmpty());
}

// "<<" on the loading-order screen leaves the orders with lot rows on the list, which is no longer shown.
TEST_F(AdicionaRomaneio, LoadingOrderRemovingAllLeavesTheOrdersWithLotRows) {
    Abre<TF_AdicionaPedidoRomaneioCarregamento>();
    Seleciona({1003, 1004});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    const QString numero = tela->sequencial_romaneio;
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE) VALUES (10030, 'L1')");
    tela->Q_Pedido_Romaneio->Close();
    tela->Q_Pedido_Romaneio->Open();
    ASSERT_TRUE(tela->Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", 1003));
    EXPECT_FALSE(tela->b_Remove->Enabled());
    EXPECT_FALSE(tela->b_Remove_Todos->Enabled());
    ASSERT_TRUE(tela->Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", 1004));
    ASSERT_TRUE(tela->b_Remove_Todos->Enabled());
    ui::testing::UserClick(*tela->b_Remove_Todos);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(Lista(1004).isEmpty());
    EXPECT_EQ(Lista(1003), numero);
    EXPECT_EQ(Conta("VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + numero), 1);
    EXPECT_FALSE(tela->Q_Pedido_Romaneio->Active());
    EXPECT_EQ(tela->Label4->Caption(), "0");
    EXPECT_EQ(tela->gbRomaneio->Caption(), "Romaneio");
    EXPECT_TRUE(tela->B_Sair->Enabled());
}

// The two grids share the width the button panels leave, the list's box ten pixels less.
TEST_F(AdicionaRomaneio, TheGridsShareTheWidth) {
    Abre();
    tela->SetWidth(1001);
    EXPECT_EQ(tela->gbPedidos->Width(), 457);
    EXPECT_EQ(tela->gbRomaneio->Width(), 447);
    EXPECT_EQ(tela->Edit1->Left() + tela->Edit1->Width(), tela->gbRomaneio->Left() + tela->gbRomaneio->Width());
}

// Team kind: a list is offered and accepted when it holds an order of a sales team of the user who created
// it; the lookup offers only such lists and puts the chosen number into the edit.
TEST_F(AdicionaRomaneio, TheChooserOfTheTeamKindLooksAtTheTeamsOfTheListsCreator) {
    ListaExistente(950);
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_EQUIPE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 1005");  // DEMO's team
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, USUARIO_VISTO) "
        "VALUES (951, 1, TO_DATE('10/03/2024', 'DD/MM/YYYY'), 'DEMO')");
    Sql("INSERT INTO VELDA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (3, 30, 'SEM USUARIO')");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 951, ID_EQUIPE_VENDA = 3 WHERE SEQUENCIAL_PEDIDO = 1004");
    Abre();
    auto* d = new TF_DigitacaoPedidoSelecionaRomaneio(tela);
    EXPECT_EQ(d->vFiltroDigitacaoPedido, "R");
    d->vFiltroDigitacaoPedido = "E";
    d->ShowForm();
    QList<int> oferecidos;
    QStringList colunas;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
        data::Query& q = *F_PesquisaGlobal5->Query;
        for (int i = 0; i < q.FieldCount(); ++i) colunas << q.Fields(i)->FieldName();
        for (q.First(); !q.Eof(); q.Next()) oferecidos << q.FieldByName("Romaneio")->AsInteger();
        EXPECT_TRUE(q.Locate(QStringLiteral("Romaneio"), 950));
        return ui::mrOk;
    });
    ui::testing::UserClick(*d->SpeedButton1);
    EXPECT_EQ(oferecidos, QList<int>{950});
    EXPECT_EQ(colunas, (QStringList{"Romaneio", "Data", "Equipe de Venda"}));
    EXPECT_EQ(d->NumEdit1->Value(), 950);
    d->NumEdit1->SetValue(951);
    EXPECT_THROW(d->B_SairClick(*d), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Romaneio não encontrado."});
    d->NumEdit1->SetValue(950);
    ui::testing::UserClick(*d->B_Sair);
    EXPECT_EQ(tela->sequencial_romaneio, "950");
    EXPECT_FALSE(d->cancela);
    d->Free();
}

#ifdef CORVANA_HOSTDB_SQL
// The screen on an installation file, beside which another clerk's program runs.
class AdicionaRomaneioAoLadoDeOutroPrograma : public AdicionaRomaneio {
  protected:
    AdicionaRomaneioAoLadoDeOutroPrograma() {
        conexao = hostdb::Connection::open(pasta.filePath(QStringLiteral("romaneio.db")), false);
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(10, 0)));
        for (const char* script : {"/demo/01_core.sql", "/demo/02_pedidos.sql"}) {
            QFile f(hostdb::Connection::dataDirectory() + QLatin1String(script));
            f.open(QIODevice::ReadOnly);
            conexao->runScript(QString::fromUtf8(f.readAll()));
        }
        conexao->commit();
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        Data_Base().SetHandle(conexao);
    }
    void TearDown() override {
        AdicionaRomaneio::TearDown();
        Data_Base().SetHandle(nullptr);
    }
    QTemporaryDir pasta;
};

// ">" and ">>" into chosen list 950 (its highest position 5) while another clerk's program puts order 1001
// on the same list after its highest position: the other program waits until the screen's orders are
// written and takes the position after them; no position is handed out twice.
TEST_F(AdicionaRomaneioAoLadoDeOutroPrograma, AnotherClerksOrderWaitsAndTakesThePositionAfterTheAddedOnes) {
    for (const bool todos : {false, true}) {
        SCOPED_TRACE(todos ? ">>" : ">");
        if (todos) {
            tela->Free();
            tela = nullptr;
            Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = NULL "
                "WHERE SEQUENCIAL_PEDIDO IN (1001, 1003, 1004)");
            Sql("DELETE FROM VELDA_VEN.ROMANEIO");
            Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 1005");
        }
        ListaExistente();
        Abre();
        if (!todos) Seleciona({1004, 1003});
        dialogs.Answer(ui::mrNo);
        Escolhe(950);
        std::unique_ptr<QProcess> outro;
        QString erroDoOutro;
        const int ouvinte = conexao->addStatementListener([&](const QString& sql) {
            if (outro || !sql.contains(QLatin1String("SET ORDEM_CARREGAMENTO = :ordem"))) return;
            outro = outro_programa::Inicia(
                QStringLiteral(CORVANA_HOSTDB_SQL), conexao->path(),
                QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 950, ORDEM_CARREGAMENTO =\n"
                               "  (SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) + 1 FROM VELDA_VEN.PEDIDO WHERE "
                               "SEQUENCIAL_ROMANEIO = 950)\n WHERE SEQUENCIAL_PEDIDO = 1001;\nCOMMIT;\n"));
            erroDoOutro = outro_programa::AteEsperarOuTerminar(*outro);
        });
        if (todos)
            tela->b_Adiciona_TodosClick(*tela);
        else
            tela->b_AdicionaClick(*tela);
        conexao->removeStatementListener(ouvinte);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        ASSERT_TRUE(outro);
        EXPECT_TRUE(erroDoOutro.contains(outro_programa::kEsperando)) << erroDoOutro.toStdString();
        erroDoOutro = outro_programa::Termina(*outro, erroDoOutro);
        EXPECT_FALSE(erroDoOutro.contains(QLatin1String("ORA-"))) << erroDoOutro.toStdString();
        EXPECT_FALSE(conexao->inTransaction());
        EXPECT_EQ(Lista(1001), "950");
        QList<int> posicoes{Posicao(1003), Posicao(1004)};
        std::sort(posicoes.begin(), posicoes.end());
        EXPECT_EQ(posicoes, (QList<int>{6, 7}));
        EXPECT_EQ(Posicao(1005), 5);
        // After every order the screen put on the list (">>" takes the other open orders too).
        const int maiorDaTela = Valor("SELECT MAX(ORDEM_CARREGAMENTO) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 950 "
                                      "AND SEQUENCIAL_PEDIDO <> 1001")
                                    .toInt();
        EXPECT_EQ(Posicao(1001), maiorDaTela + 1);
        EXPECT_EQ(Valor("SELECT COUNT(*) - COUNT(DISTINCT ORDEM_CARREGAMENTO) FROM VELDA_VEN.PEDIDO "
                        "WHERE SEQUENCIAL_ROMANEIO = 950")
                      .toInt(),
                  0);
    }
}

// ">>" into a shown list with an order of an overdue customer: the question is asked before the list's
// positions are locked, so another clerk's program saves at once while it waits for the clerk; answered
// No, that order stays out of the list and the others join it.
TEST_F(AdicionaRomaneioAoLadoDeOutroPrograma, WhileTheOverdueQuestionWaitsAnotherClerkSavesAtOnce) {
    Abre();
    Seleciona({1003});
    dialogs.Answer(ui::mrYes);
    tela->b_AdicionaClick(*tela);
    Sql("UPDATE VELDA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, DATA_VENCIMENTO, "
        "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, VALOR) "
        "VALUES (77, 1004, TO_DATE('01/03/2024', 'DD/MM/YYYY'), 1, 1, '77-1', 50)");
    conexao->commit();
    dialogs.ClearCalls();
    bool perguntou = false, esperou = false;
    QString erroDoOutro;
    dialogs.AnswerBy([&](const ui::DialogCall& pergunta) {
        perguntou = pergunta.text.contains(QStringLiteral("possui título vencido"));
        auto outro = outro_programa::Inicia(
            QStringLiteral(CORVANA_HOSTDB_SQL), conexao->path(),
            QStringLiteral(
                "INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('OUTRO', 1);\nCOMMIT;\n"));
        erroDoOutro = outro_programa::AteEsperarOuTerminar(*outro);
        esperou = erroDoOutro.contains(outro_programa::kEsperando);
        if (esperou) {
            // It would wait for this answer: stopped here, the failure below tells.
            outro->kill();
            outro->waitForFinished();
        } else {
            erroDoOutro = outro_programa::Termina(*outro, erroDoOutro);
        }
        return int(ui::mrNo);
    });
    tela->b_Adiciona_TodosClick(*tela);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(perguntou);
    EXPECT_FALSE(esperou) << erroDoOutro.toStdString();
    EXPECT_FALSE(erroDoOutro.contains(QLatin1String("ORA-"))) << erroDoOutro.toStdString();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.VELDA_SESSION WHERE NAME = 'OUTRO'").toInt(), 1);
    EXPECT_FALSE(Lista(1005).isEmpty());
    EXPECT_TRUE(Lista(1004).isEmpty());
    EXPECT_FALSE(conexao->inTransaction());
}
#endif

}  // namespace
