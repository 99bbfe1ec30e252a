// The " Romaneio " tab of a company that ships by hand: shipped orders gathered into a new or existing
// loading list (the zizevidi rule, positions after the list's own), removed, ordered for loading, and
// the list released in one transaction (the overdue-customer question with its login, mixed freight
// modalities refused and rolled back, the loading order reversed); the transport sub-tab's checks.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "core/U_Login_Confirmacao.h"
#include "core/U_PesquisaGlobal.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/tests/OutroProgramaTeste.h"

namespace {

class MontaRomaneio : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1, TIPO_NOME_CLIENTE = 'R', "
            "UTILIZA_ORDEM_ENTREGA = 0, VALIDA_CLIENTE_DEV_ROMANEIO = 1, VALIDAR_TIPO_FRETE_ROMANEIO = 1, "
            "FRETE_PADRAO = 9 WHERE CODIGO_EMPRESA = 1");
        for (const char* m : {"0, 'POR CONTA DO EMITENTE'", "1, 'POR CONTA DO DESTINATARIO'", "5, 'OUTRA'",
                              "9, 'SEM FRETE'"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
                               "VALUES (%1)")
                    .arg(QLatin1String(m)));
        // The butcher buys as his own agent (zizevidi); the bakery owes a title due since February.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (2, 'ACOUGUE DO ZE', 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (1002, 2, 'ACOUGUE DO ZE')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (1003, 1, 'PADARIA BOA')");
        Sql("INSERT INTO VELDA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'R')");
        Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (8, 2, 1)");
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, DATA_VENCIMENTO, "
            "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL) VALUES (1, 1003, TO_DATE('10/02/2026', 'DD/MM/YYYY'), 1, 1)");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
            "VALUES (20, 'GERENTE', 'GERENTE', 1)");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
            "VALUES (21, 'CONFERENTE', 'CONFERENTE', 0)");
        Sql("INSERT INTO VELDA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA) VALUES (1, 10)");
        Sql("UPDATE VELDA_FRO.EQUIPAMENTO SET NUMERO_PLACA = 'ABC1D23', UF_PLACA = 'MS' WHERE CODIGO_EQUIPAMENTO = 1");
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        FaturamentoTeste::TearDown();
    }
    // A shipped order of the day with one item shipped, of a customer and freight modality.
    void Expedido(int numero, int cliente = 1001, const QVariant& modalidade = 0, int representante = 0,
                  const QVariant& romaneio = QVariant(), int ordem = 0) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_EQUIPE_VENDA, SITUACAO, "
                           "EXPEDIDO, DATA_EMISSAO, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) "
                           "VALUES (%1, '%1', 1, 1, %2, %3, 1, 'A', 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'), %4, %5, %6)")
                .arg(numero)
                .arg(cliente)
                .arg(representante == 0 ? QStringLiteral("NULL") : QString::number(representante))
                .arg(modalidade.isNull() ? QStringLiteral("NULL") : modalidade.toString())
                .arg(romaneio.isNull() ? QStringLiteral("NULL") : romaneio.toString())
                .arg(ordem));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                           "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_FATURAR, "
                           "VALOR_UNITARIO, MODO_EMBARQUE, EXPEDIDO) VALUES (%1, %1, 1, 'K', 100, 98.5, 10, 10, 'B', 1)")
                .arg(numero));
    }
    void AbaRomaneio() {
        Abre();
        tela->pgcPrincipal->UserSelectTab(tela->tbsRomaneio);
        dialogs.ClearCalls();
    }
    ui::GridTableView& Expedidos() { return *tela->viewPedidosExpedidos; }
    ui::GridTableView& Lista() { return *tela->viewRomaneio; }
    static int Linha(ui::GridTableView& v, int pedido) {
        const int col = v.GetColumnByFieldName("SEQUENCIAL_PEDIDO")->Index();
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == pedido) return i;
        return -1;
    }
    static QList<int> Pedidos(ui::GridTableView& v) {
        QList<int> r;
        const int col = v.GetColumnByFieldName("SEQUENCIAL_PEDIDO")->Index();
        for (int i = 0; i < v.ViewData.RecordCount(); ++i) r << v.ViewData.Records(i).Values(col).toInt();
        return r;
    }
    void Marca(ui::GridTableView& v, int pedido) { v.Core()->ClickCell(Linha(v, pedido), 0); }
    void Adiciona(std::initializer_list<int> pedidos) {
        for (int p : pedidos) Marca(Expedidos(), p);
        ui::testing::UserClick(*tela->btnAdicionar);
    }
    QVariant NoBanco(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    }
    QString ListaDoPedido(int pedido) {
        return NoBanco(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                           .arg(pedido))
            .toString();
    }
    int Ordem(int pedido) {
        return NoBanco(QStringLiteral("SELECT ORDEM_CARREGAMENTO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                           .arg(pedido))
            .toInt();
    }
    // The next Login dialog: the user it proved (empty: it did not connect).
    void Login(const QString& usuario) {
        dialogs.OnModal("TF_Login_Confirmacao", [usuario](ui::Form& f) {
            auto& l = static_cast<TF_Login_Confirmacao&>(f);
            l.conectou = !usuario.isEmpty();
            l.current_user = usuario;
            return int(usuario.isEmpty() ? ui::mrCancel : ui::mrOk);
        });
    }
    QStringList erros;
};

TEST_F(MontaRomaneio, TheTabListsShippedOrdersNotYetInAList) {
    Expedido(4001);
    Expedido(4002);
    Expedido(4003, 1001, 0, 0, 900);  // already in a list
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "MODO_EMBARQUE, EXPEDIDO) VALUES (40029, 4002, 2, 5, 'B', 0)");  // an item shipped again
    AbaRomaneio();
    EXPECT_EQ(Pedidos(Expedidos()), QList<int>{4001});
    EXPECT_EQ(tela->edtRomaneio->Text(), "Novo");
    EXPECT_FALSE(tela->btnGravaRomaneio->Enabled());
    EXPECT_EQ(Expedidos().GetColumnByFieldName("NOME_CLIENTE")->Caption(), "Razão Social");
}

TEST_F(MontaRomaneio, NothingTickedIsRefused) {
    Expedido(4001);
    AbaRomaneio();
    ui::testing::UserClick(*tela->btnAdicionar);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi selecionado nenhum pedido para adicionar o Romaneio."});
    EXPECT_TRUE(tela->Q_Pedido_RomaneioTMP->IsEmpty());
}

// A zizevidi agent's order goes alone into its list: ticked with others it is left out after the question.
TEST_F(MontaRomaneio, AZizevidiOrderGoesAloneIntoItsList) {
    Expedido(4001);
    Expedido(4002, 1002, 0, 8);
    AbaRomaneio();
    dialogs.Answer(ui::mrYes);
    Adiciona({4001, 4002});
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"É necessário criar um Romaneio para cada Pedido de Representante do tipo Zizevidi. Ao "
                          "continuar, os pedidos 4002 não serão incluidos no romaneio. Deseja Continuar?"});
    EXPECT_EQ(Pedidos(Lista()), QList<int>{4001});
    EXPECT_EQ(Pedidos(Expedidos()), QList<int>{4002});
    // Alone, no question.
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnCancelaRomaneio);
    dialogs.ClearCalls();
    Adiciona({4002});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Pedidos(Lista()), QList<int>{4002});
}

TEST_F(MontaRomaneio, RefusingTheZizevidiQuestionAddsNothing) {
    Expedido(4001);
    Expedido(4002, 1002, 0, 8);
    AbaRomaneio();
    dialogs.Answer(ui::mrNo);
    Adiciona({4001, 4002});
    EXPECT_EQ(dialogs.Texts().size(), 1);
    EXPECT_TRUE(tela->Q_Pedido_RomaneioTMP->IsEmpty());
}

// A new list takes its number and its header from the order under the cursor; nothing reaches the
// database before "&Grava".
TEST_F(MontaRomaneio, ANewListIsBuiltInMemoryWithItsHeaderFromTheOrder) {
    Expedido(4001, 1001, QVariant());
    Expedido(4002, 1001, QVariant());
    AbaRomaneio();
    tela->Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", 4001);
    Adiciona({4002, 4001});
    data::Dataset& h = *tela->Q_RomaneioTMP;
    ASSERT_EQ(h.RecordCount(), 1);
    const QString numero = h.FieldByName("SEQUENCIAL_ROMANEIO")->AsString();
    EXPECT_EQ(tela->lblNumeroRomaneio->Caption(), "&Romaneio  - " + numero);
    EXPECT_EQ(h.FieldByName("FRETE")->AsString(), "9");  // the company's default freight
    EXPECT_EQ(h.FieldByName("USUARIO_VISTO")->AsString(), "FATURISTA");
    EXPECT_EQ(h.FieldByName("DATA")->AsDateTime(), kAgora);
    EXPECT_EQ(Pedidos(Lista()), (QList<int>{4002, 4001}));  // the grid's order: newest first
    EXPECT_TRUE(tela->btnGravaRomaneio->Enabled());
    EXPECT_TRUE(ListaDoPedido(4001).isEmpty());
    EXPECT_EQ(NoBanco("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO").toInt(), 0);
}

// The header of a new list comes from the order under the grid's cursor, not from whichever ticked
// order was counted last.
TEST_F(MontaRomaneio, ANewListsHeaderComesFromTheOrderUnderTheCursor) {
    Expedido(4001, 1001, 0);
    Expedido(4002, 1001, 1);
    AbaRomaneio();
    // Ticked 4001, then 4002: the cursor stays on 4002, the grid lists 4002 first.
    Adiciona({4001, 4002});
    ASSERT_EQ(tela->Q_RomaneioTMP->RecordCount(), 1);
    EXPECT_EQ(tela->Q_RomaneioTMP->FieldByName("FRETE")->AsString(), "1");
    EXPECT_EQ(Pedidos(Lista()), (QList<int>{4002, 4001}));
}

TEST_F(MontaRomaneio, TheLoadingOrderMovesWithinTheList) {
    Expedido(4001);
    Expedido(4002);
    Expedido(4003);
    AbaRomaneio();
    Adiciona({4003, 4002, 4001});
    ASSERT_EQ(Pedidos(Lista()), (QList<int>{4003, 4002, 4001}));
    // The first one up, the last one down: nothing moves.
    tela->Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", 4003);
    ui::testing::UserClick(*tela->btnOrdemUp);
    tela->Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", 4001);
    ui::testing::UserClick(*tela->btnOrdemDown);
    EXPECT_EQ(Pedidos(Lista()), (QList<int>{4003, 4002, 4001}));
    ui::testing::UserClick(*tela->btnOrdemUp);
    EXPECT_EQ(Pedidos(Lista()), (QList<int>{4003, 4001, 4002}));
    EXPECT_EQ(tela->Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 4001);
    // An order added later goes to the end; the move stays.
    Expedido(4004);
    ui::testing::UserClick(*tela->B_Localiza);
    Adiciona({4004});
    EXPECT_EQ(Pedidos(Lista()), (QList<int>{4003, 4001, 4002, 4004}));
}

// Saving: the header, each order at its position, the list released (EXPEDIDO 1), in one commit.
TEST_F(MontaRomaneio, GravaReleasesTheNewListWithItsOrdersInLoadingOrder) {
    Expedido(4001);
    Expedido(4002);
    AbaRomaneio();
    Adiciona({4002, 4001});
    const int numero = tela->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
    tela->Q_RomaneioTMP->Edit();
    tela->Q_RomaneioTMP->FieldByName("NUMERO_LACRE")->SetAsString("L-77");
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja liberar o Romaneio para o Faturamento?"});
    EXPECT_EQ(ListaDoPedido(4001), QString::number(numero));
    EXPECT_EQ(Ordem(4002), 1);
    EXPECT_EQ(Ordem(4001), 2);
    EXPECT_EQ(NoBanco(QStringLiteral("SELECT EXPEDIDO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero))
                  .toInt(),
              1);
    EXPECT_EQ(NoBanco(QStringLiteral("SELECT NUMERO_LACRE FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                          .arg(numero))
                  .toString(),
              "L-77");
    EXPECT_EQ(NoBanco("SELECT USUARIO_INCLUSAO_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4001").toString(),
              "FATURISTA");
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_EQ(tela->edtRomaneio->Text(), "Novo");
    EXPECT_EQ(tela->lblNumeroRomaneio->Caption(), "&Romaneio");
    EXPECT_TRUE(tela->Q_Pedido_RomaneioTMP->IsEmpty());
    EXPECT_FALSE(tela->btnGravaRomaneio->Enabled());
}

TEST_F(MontaRomaneio, WithDeliveryOrderTheSavedLoadingOrderIsReversed) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    Expedido(4001);
    Expedido(4002);
    Expedido(4003);
    AbaRomaneio();
    Adiciona({4003, 4002, 4001});
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_EQ(Ordem(4003), 3);
    EXPECT_EQ(Ordem(4002), 2);
    EXPECT_EQ(Ordem(4001), 1);
}

// Mixed modalities: the message, and nothing of the save stays.
TEST_F(MontaRomaneio, MixedFreightModalitiesAreRefusedAndEverythingRollsBack) {
    Expedido(4001, 1001, 0);
    Expedido(4002, 1001, 1);
    AbaRomaneio();
    Adiciona({4002, 4001});
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja liberar o Romaneio para o Faturamento?",
                                            "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
                                            "Modalidades de Frete diferentes. Verifique!"}));
    EXPECT_EQ(dialogs.LastMessage()->caption, "Atenção");
    EXPECT_EQ(NoBanco("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO").toInt(), 0);
    EXPECT_TRUE(ListaDoPedido(4001).isEmpty());
    EXPECT_FALSE(Data_Base().InTransaction());
    // The working list stays, ready to be mended.
    EXPECT_EQ(Pedidos(Lista()).size(), 2);
    EXPECT_TRUE(tela->btnGravaRomaneio->Enabled());
}

// Under "<Todas>" the list's own company decides the loading-order kind and the freight check; a
// company without sales parameters stops the save.
TEST_F(MontaRomaneio, TheSaveReadsTheParametersOfTheListsCompany) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    Expedido(4001, 1001, 0);
    Expedido(4002, 1001, 1);
    AbaRomaneio();
    tela->combo_empresas->SetKeyValue(0);
    Adiciona({4002, 4001});
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_EQ(dialogs.Texts().last(), "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
                                      "Modalidades de Frete diferentes. Verifique!");
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 0");
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja liberar o Romaneio para o Faturamento?"});
    EXPECT_EQ(Ordem(4002), 2);  // reversed
    EXPECT_EQ(Ordem(4001), 1);

    Sql("DELETE FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    Expedido(4003);
    ui::testing::UserClick(*tela->B_Localiza);
    Adiciona({4003});
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_EQ(dialogs.Texts().last(),
              "É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ");
    EXPECT_TRUE(ListaDoPedido(4003).isEmpty());
}

// An overdue customer's order needs a yes and a login with the right; refused, the list is saved without it.
TEST_F(MontaRomaneio, AnOverdueCustomersOrderNeedsAConfirmedUserWithTheRight) {
    Expedido(4001);
    Expedido(4002, 1003);
    Expedido(4003, 1003);
    Expedido(4004, 1003);
    AbaRomaneio();
    Adiciona({4001, 4002, 4003, 4004});
    dialogs.Answer(ui::mrYes);  // release
    // 4004 (first in the list): No. 4003: yes, but the login has no right. 4002: yes, a manager.
    dialogs.Answer(ui::mrNo);
    dialogs.Answer(ui::mrYes);
    Login("CONFERENTE");
    dialogs.Answer(ui::mrYes);
    Login("GERENTE");
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const QString pergunta = "O cliente \"1003 - PADARIA BOA\" possui título vencido desde 10/02/2026. Confirma a "
                             "inclusão deste pedido no Romaneio?";
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{"Deseja liberar o Romaneio para o Faturamento?", pergunta, pergunta,
                           "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de "
                           "Romaneio!",
                           pergunta}));
    EXPECT_TRUE(ListaDoPedido(4004).isEmpty());
    EXPECT_TRUE(ListaDoPedido(4003).isEmpty());
    EXPECT_FALSE(ListaDoPedido(4002).isEmpty());
    EXPECT_FALSE(ListaDoPedido(4001).isEmpty());
    EXPECT_EQ(NoBanco("SELECT USUARIO_INCLUSAO_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4002").toString(),
              "GERENTE");
}

// An existing list: chosen in the combo, orders added and removed reach it at once.
TEST_F(MontaRomaneio, AnExistingListTakesAndGivesBackOrdersAtOnce) {
    FaturamentoTeste::Romaneio(901, 1, "02/03/2026 07:00", "", "");
    Expedido(4101, 1001, 0, 0, 901, 5);
    Expedido(4001);
    Expedido(4002);
    AbaRomaneio();
    tela->Q_RomaneiosNaoFaturados->Locate("SEQUENCIAL_ROMANEIO", "901");
    tela->ComboRomaneio->SetKeyValue("901");
    tela->ComboRomaneioPropertiesCloseUp(*tela->ComboRomaneio);
    EXPECT_EQ(tela->edtRomaneio->Text(), "901");
    EXPECT_EQ(Pedidos(Lista()), QList<int>{4101});
    // Added after the list's highest stored position (5), then numbered 1..n on screen.
    Adiciona({4002});
    EXPECT_EQ(ListaDoPedido(4002), "901");
    EXPECT_EQ(Ordem(4002), 6);
    EXPECT_EQ(NoBanco("SELECT USUARIO_INCLUSAO_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4002").toString(),
              "FATURISTA");
    tela->Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", 4002);
    EXPECT_EQ(tela->Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->AsInteger(), 2);
    // Removed: unlinked at once.
    Marca(Lista(), 4101);
    ui::testing::UserClick(*tela->btnRemover);
    EXPECT_TRUE(ListaDoPedido(4101).isEmpty());
    EXPECT_EQ(Pedidos(Lista()), QList<int>{4002});
    EXPECT_TRUE(Pedidos(Expedidos()).contains(4101));
    // Cancelling keeps what "add" linked.
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnCancelaRomaneio);
    EXPECT_EQ(ListaDoPedido(4002), "901");
    EXPECT_EQ(tela->edtRomaneio->Text(), "Novo");
    EXPECT_TRUE(tela->Q_Pedido_RomaneioTMP->IsEmpty());
}

// What "add" links to an existing list is committed on its own: a save refused afterwards, which rolls its
// own transaction back, leaves the order in the list.
TEST_F(MontaRomaneio, OrdersLinkedToAnExistingListStayWhenTheSaveIsRefused) {
    FaturamentoTeste::Romaneio(901, 1, "02/03/2026 07:00", "", "");
    Expedido(4101, 1001, 0, 0, 901, 1);
    Expedido(4002, 1001, 1);
    AbaRomaneio();
    tela->Q_RomaneiosNaoFaturados->Locate("SEQUENCIAL_ROMANEIO", "901");
    tela->ComboRomaneio->SetKeyValue("901");
    tela->ComboRomaneioPropertiesCloseUp(*tela->ComboRomaneio);
    Adiciona({4002});
    EXPECT_FALSE(conexao->inTransaction());
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_EQ(dialogs.Texts().last(), "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
                                      "Modalidades de Frete diferentes. Verifique!");
    EXPECT_EQ(ListaDoPedido(4002), "901");
    EXPECT_EQ(Ordem(4002), 2);
    // Removed again, the order leaves the list for good.
    Marca(Lista(), 4002);
    ui::testing::UserClick(*tela->btnRemover);
    EXPECT_FALSE(conexao->inTransaction());
    conexao->rollback();
    EXPECT_TRUE(ListaDoPedido(4002).isEmpty());
}

// An existing list emptied by "<" still takes the orders added next, under its own number.
TEST_F(MontaRomaneio, AnEmptiedExistingListTakesTheNextOrders) {
    FaturamentoTeste::Romaneio(901, 1, "02/03/2026 07:00", "", "");
    Expedido(4101, 1001, 0, 0, 901, 1);
    Expedido(4002);
    AbaRomaneio();
    tela->Q_RomaneiosNaoFaturados->Locate("SEQUENCIAL_ROMANEIO", "901");
    tela->ComboRomaneio->SetKeyValue("901");
    tela->ComboRomaneioPropertiesCloseUp(*tela->ComboRomaneio);
    Marca(Lista(), 4101);
    ui::testing::UserClick(*tela->btnRemover);
    ASSERT_TRUE(Pedidos(Lista()).isEmpty());
    EXPECT_EQ(tela->edtRomaneio->Text(), "901");
    Adiciona({4002});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(ListaDoPedido(4002), "901");
    EXPECT_EQ(Pedidos(Lista()), QList<int>{4002});
    EXPECT_EQ(tela->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 901);
}

// The list grid's footers: the weight with " KG" and the count with " Pedidos", nothing for no order.
TEST_F(MontaRomaneio, TheListFootersShowWeightAndOrders) {
    Expedido(4001);
    Expedido(4002);
    AbaRomaneio();
    ui::GridColumn* pedido = Lista().GetColumnByFieldName("SEQUENCIAL_PEDIDO");
    ui::GridColumn* peso = Lista().GetColumnByFieldName("PESO_TOTAL_PEDIDO");
    EXPECT_EQ(Lista().FooterText(pedido), QString());
    Adiciona({4002, 4001});
    EXPECT_EQ(Lista().FooterText(pedido), "2 Pedidos");
    EXPECT_EQ(Lista().FooterText(peso), "197,000 KG");
}

TEST_F(MontaRomaneio, RemovingNeedsATickedOrder) {
    Expedido(4001);
    AbaRomaneio();
    Adiciona({4001});
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->btnRemover);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi selecionado um pedido para remover do Romaneio."});
    EXPECT_EQ(Pedidos(Lista()), QList<int>{4001});
}

// Lists offered: pending or ready ones of the company, newest first.
TEST_F(MontaRomaneio, TheComboOffersNewAndTheListsNotYetInvoiced) {
    FaturamentoTeste::Romaneio(901, 1, "01/03/2026 07:00", "", "");
    FaturamentoTeste::Romaneio(902, 1, "02/03/2026 07:00", "ABC1D23", "L1");
    FaturamentoTeste::Romaneio(903, 1, "02/03/2026 08:00", "ABC1D23", "L2");  // every order invoiced
    FaturamentoTeste::Romaneio(904, 2, "02/03/2026 08:00", "", "");           // another company
    Pedido(5901, 901, "A");
    Pedido(5902, 902, "A");
    Pedido(5903, 903, "F");
    Pedido(5904, 904, "A", 10, 1, 2);
    AbaRomaneio();
    QStringList oferecidos;
    for (tela->Q_RomaneiosNaoFaturados->First(); !tela->Q_RomaneiosNaoFaturados->Eof();
         tela->Q_RomaneiosNaoFaturados->Next())
        oferecidos << tela->Q_RomaneiosNaoFaturados->FieldByName("SEQUENCIAL_ROMANEIO")->AsString();
    EXPECT_EQ(oferecidos, (QStringList{"Novo", "902", "901"}));
    // Entering the combo drops its list; choosing a list loads it, "Novo" empties the working list.
    ui::testing::UserFocus(*tela->ComboRomaneio);
    EXPECT_TRUE(tela->ComboRomaneio->Combo()->view()->isVisible());
    tela->ComboRomaneio->Combo()->hidePopup();
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->ComboRomaneio, 2));
    EXPECT_EQ(tela->edtRomaneio->Text(), "901");
    EXPECT_EQ(Pedidos(Lista()), QList<int>{5901});
    EXPECT_EQ(tela->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 901);
    EXPECT_TRUE(tela->btnGravaRomaneio->Enabled());
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->ComboRomaneio, 0));
    EXPECT_EQ(tela->edtRomaneio->Text(), "Novo");
    EXPECT_TRUE(Pedidos(Lista()).isEmpty());
    EXPECT_FALSE(tela->btnGravaRomaneio->Enabled());
}

// ---- Transport sub-tab ---------------------------------------------------------------------------------

class RomaneioTransporte : public MontaRomaneio {
  protected:
    void SetUp() override {
        MontaRomaneio::SetUp();
        Expedido(4001);
        AbaRomaneio();
        Adiciona({4001});
        tela->pgcRomaneio->SetActivePage(tela->tbsRomaneioTransporte);
        tela->Q_RomaneioTMP->Edit();
        dialogs.ClearCalls();
    }
    data::Field* Campo(const char* nome) { return tela->Q_RomaneioTMP->FieldByName(nome); }
};

TEST_F(RomaneioTransporte, AnInactiveCarrierIsRefusedAndAnUnknownOneLeavesNoName) {
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (105, 'TRANSP PARADA', 0)");
    Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) "
        "VALUES (3, 105, 'TRANSP PARADA')");
    Campo("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(3);
    EXPECT_THROW(tela->DBEdit2Exit(*tela->DBEdit2), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                           "Cadastro de Entidades! "});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    dialogs.ClearCalls();
    Campo("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(77);
    tela->DBEdit2Exit(*tela->DBEdit2);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(Campo("RAZAO_SOCIAL")->IsNull());
    Campo("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(1);
    tela->DBEdit2Exit(*tela->DBEdit2);
    EXPECT_EQ(Campo("RAZAO_SOCIAL")->AsString(), "TRANSPORTES RAPIDO");
    // Typed and left as the user does: the refusal keeps the focus on the carrier.
    Campo("SEQUENCIAL_TRANSPORTADORA")->Clear();
    dialogs.ClearCalls();
    ui::testing::UserType(*tela->DBEdit2, "3");
    ui::testing::UserFocus(*tela->DBEdit7);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                           "Cadastro de Entidades! "});
    EXPECT_EQ(tela->ActiveControl(), tela->DBEdit2);
    EXPECT_EQ(Campo("RAZAO_SOCIAL")->AsString(), "TRANSP PARADA");
}

// The vehicle's usual crew has only a driver: no crew is proposed, driver and deliverer are emptied;
// the vehicle's own plate fills an empty plate and never a typed one.
TEST_F(RomaneioTransporte, AVehicleWithOnlyADriverEmptiesTheCrewAndProposesItsPlate) {
    Campo("CODIGO_VEICULO")->SetAsInteger(1);
    tela->DBEdit7Exit(*tela->DBEdit7);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(Campo("VEICULO_DESCRICAO")->AsString().startsWith("TRUCK"));
    EXPECT_TRUE(Campo("CODIGO_MOTORISTA")->IsNull());
    EXPECT_TRUE(Campo("CODIGO_ENTREGADOR")->IsNull());
    EXPECT_EQ(Campo("PLACA_VEICULO")->AsString(), "ABC1D23");
    EXPECT_EQ(Campo("UF_PLACA")->AsString(), "MS");

    Campo("PLACA_VEICULO")->SetAsString("QWE9Z99");
    Campo("UF_PLACA")->SetAsString("PR");
    Campo("CODIGO_VEICULO")->Clear();
    tela->DBEdit7Exit(*tela->DBEdit7);
    tela->vCodigoVeiculoOld = 0;
    Campo("CODIGO_VEICULO")->SetAsInteger(1);
    tela->DBEdit7Exit(*tela->DBEdit7);
    EXPECT_EQ(Campo("PLACA_VEICULO")->AsString(), "QWE9Z99");
    EXPECT_EQ(Campo("UF_PLACA")->AsString(), "PR");
}

TEST_F(RomaneioTransporte, AFullCrewIsProposedWithItsChecks) {
    Sql("UPDATE VELDA_VEN.PARAMETRO_EQUIPAMENTO SET CODIGO_ENTREGADOR = 11 WHERE CODIGO_EQUIPAMENTO = 1");
    Campo("CODIGO_VEICULO")->SetAsInteger(1);
    EXPECT_THROW(tela->DBEdit7Exit(*tela->DBEdit7), rtl::EAbort);
    EXPECT_EQ(Campo("CODIGO_MOTORISTA")->AsInteger(), 10);
    EXPECT_EQ(Campo("MOTORISTA_NOME")->AsString(), "JOAO MOTORISTA");
    EXPECT_EQ(Campo("CODIGO_ENTREGADOR")->AsInteger(), 11);
    // The deliverer's entity is inactive: its check speaks.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o "
                                           "Cadastro de Entidades! "});
}

TEST_F(RomaneioTransporte, AnInactiveVehicleIsRefusedOnce) {
    Campo("CODIGO_VEICULO")->SetAsInteger(2);
    EXPECT_THROW(tela->DBEdit7Exit(*tela->DBEdit7), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Veículo encontra-se Inativo no sistema. Verifique!"});
    // Left again with the same refused code, nothing more is checked.
    dialogs.ClearCalls();
    tela->DBEdit7Exit(*tela->DBEdit7);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(RomaneioTransporte, F3InTheSecondDelivererOpensItsLookUpAndFillsIt) {
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>();
    TF_PesquisaGlobal* anterior = F_PesquisaGlobal;
    F_PesquisaGlobal = pesquisa.get();
    struct Devolve {
        TF_PesquisaGlobal* anterior;
        ~Devolve() { F_PesquisaGlobal = anterior; }
    } devolve{anterior};
    tela->Q_RomaneioTMP->Post();  // the lookup puts the header in edit itself
    dialogs.OnModal("TF_PesquisaGlobal", [](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        p.Word_Search->SetText("JOAO");
        ui::testing::UserClick(*p.B_Pesquisa);
        ui::testing::UserClick(*p.B_OK);
        return ui::mrNone;
    });
    ui::testing::UserFocus(*tela->DBE_Entregador2);
    ui::testing::PressKey(*tela->DBE_Entregador2, Qt::Key_F3);
    EXPECT_EQ(Campo("CODIGO_ENTREGADOR2")->AsString(), "10");
    EXPECT_EQ(Campo("ENTREGADOR_NOME2")->AsString(), "JOAO MOTORISTA");
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_RomaneioTransporte.png")));
}

TEST_F(MontaRomaneio, Picture) {
    Expedido(4001);
    Expedido(4002, 1003);
    Expedido(4003);
    AbaRomaneio();
    Adiciona({4003, 4001});
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Romaneio.png")));
}

#ifdef CORVANA_HOSTDB_SQL
// The tab on an installation file, beside which another clerk's program runs.
class MontaRomaneioAoLadoDeOutroPrograma : public MontaRomaneio {
  protected:
    MontaRomaneioAoLadoDeOutroPrograma() {
        conexao = hostdb::Connection::open(pasta.filePath(QStringLiteral("romaneio.db")), false);
        Data_Base().SetHandle(conexao);
    }
    void TearDown() override {
        MontaRomaneio::TearDown();
        Data_Base().SetHandle(nullptr);
        conexao.reset();
    }
    QTemporaryDir pasta;
};

// Two orders added to list 901 (its highest position 2) while another clerk's program links order 4009
// to the same list after its highest position: the other program's link waits until both of the screen's
// are written, and takes 5; the screen's take 3 and 4. No position is handed out twice.
TEST_F(MontaRomaneioAoLadoDeOutroPrograma, AnotherClerksLinkWaitsAndTakesThePositionAfterTheAddedOrders) {
    FaturamentoTeste::Romaneio(901, 1, "02/03/2026 07:00", "", "");
    Expedido(4101, 1001, 0, 0, 901, 1);
    Expedido(4102, 1001, 0, 0, 901, 2);
    Expedido(4001);
    Expedido(4002);
    Expedido(4009);
    AbaRomaneio();
    tela->Q_RomaneiosNaoFaturados->Locate("SEQUENCIAL_ROMANEIO", "901");
    tela->ComboRomaneio->SetKeyValue("901");
    tela->ComboRomaneioPropertiesCloseUp(*tela->ComboRomaneio);
    const QString arquivo = conexao->path();
    std::unique_ptr<QProcess> outro;
    QString erroDoOutro;
    // Started when the screen links its first order; it waits for the lock, or (were the lock not held)
    // links its order at once.
    const int ouvinte = conexao->addStatementListener([&](const QString& sql) {
        if (outro || !sql.contains(QLatin1String("SET SEQUENCIAL_ROMANEIO = :ROMANEIO"))) return;
        outro = outro_programa::Inicia(
            QStringLiteral(CORVANA_HOSTDB_SQL), arquivo,
            QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 901, ORDEM_CARREGAMENTO =\n"
                           "  (SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) + 1 FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 901)\n"
                           " WHERE SEQUENCIAL_PEDIDO = 4009;\nCOMMIT;\n"));
        erroDoOutro = outro_programa::AteEsperarOuTerminar(*outro);
    });
    Adiciona({4001, 4002});
    conexao->removeStatementListener(ouvinte);
    ASSERT_TRUE(outro);
    EXPECT_TRUE(erroDoOutro.contains(outro_programa::kEsperando)) << erroDoOutro.toStdString();
    erroDoOutro = outro_programa::Termina(*outro, erroDoOutro);
    EXPECT_FALSE(erroDoOutro.contains(QLatin1String("ORA-"))) << erroDoOutro.toStdString();
    EXPECT_FALSE(conexao->inTransaction());
    EXPECT_EQ(dialogs.Texts(), QStringList{});
    QList<int> posicoes{Ordem(4001), Ordem(4002)};
    std::sort(posicoes.begin(), posicoes.end());
    EXPECT_EQ(posicoes, (QList<int>{3, 4}));
    EXPECT_EQ(Ordem(4009), 5);
    EXPECT_EQ(ListaDoPedido(4009), "901");
}

// Saving a new list whose order has an overdue customer: the question is asked before the save takes the
// installation's write lock, so another clerk's program saves at once while it waits for the clerk; answered
// No, that order is left out of the list and the other one is linked.
TEST_F(MontaRomaneioAoLadoDeOutroPrograma, WhileTheOverdueQuestionWaitsAnotherClerkSavesAtOnce) {
    Expedido(4001);
    Expedido(4002, 1003);
    Expedido(4009);
    AbaRomaneio();
    Adiciona({4001, 4002});
    const QString arquivo = conexao->path();
    bool perguntou = false, esperou = false;
    QString erroDoOutro;
    dialogs.Answer(ui::mrYes);  // release
    dialogs.AnswerBy([&](const ui::DialogCall& pergunta) {
        perguntou = pergunta.text.contains(QStringLiteral("possui título vencido"));
        auto outro =
            outro_programa::Inicia(QStringLiteral(CORVANA_HOSTDB_SQL), arquivo,
                                   QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET NUMERO_PEDIDO = 'OUTRO' WHERE "
                                                  "SEQUENCIAL_PEDIDO = 4009;\nCOMMIT;\n"));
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
    ui::testing::UserClick(*tela->btnGravaRomaneio);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(perguntou);
    EXPECT_FALSE(esperou) << erroDoOutro.toStdString();
    EXPECT_FALSE(erroDoOutro.contains(QLatin1String("ORA-"))) << erroDoOutro.toStdString();
    EXPECT_EQ(NoBanco("SELECT NUMERO_PEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4009").toString(),
              "OUTRO");
    EXPECT_TRUE(ListaDoPedido(4002).isEmpty());
    EXPECT_FALSE(ListaDoPedido(4001).isEmpty());
    EXPECT_FALSE(conexao->inTransaction());
}
#endif

}  // namespace
