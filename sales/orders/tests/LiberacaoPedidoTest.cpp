// "Liberar Preço" of the order detail: the sale price of the current item released through the price
// release screens, a new release filled from the order or the item's existing one opened for change, and
// the refusal while the order's negotiated mix still has a quantity to sell.

#include <QDir>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_LiberacaoPreco.h"
#include "sales/orders/U_LiberacaoPrecoDetalhe.h"
#include "sales/orders/tests/ItensPedidoTest.h"

namespace {

// These tests drive the order detail's price release button from end to end and compare what the
// release screen showed with what the database then holds. The fixture prepares rights, price
// table and an empty release table. Its modal handler records each release detail that opens, then
// saves it, while Libera makes the click and returns the record. The two meet through the pointer
// atual_, so a release detail has to be opened from within Libera. Most tests click twice on the
// same item, expecting an insert first and a change of that same release afterwards.
class LiberacaoPedido : public ItensPedidoTeste {
  protected:
    // Runs after the base constructor has loaded the demo items and switched price tables on, so
    // these updates act on the loaded rows.
    LiberacaoPedido() {
        Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1, PERMITE_PREC_FORA_FX_LIBERACAO = 1 "
            "WHERE USERNAME = 'DEMO'");
        // Table 100 priced by condition, with the orders' condition registered; no release yet.
        Sql("UPDATE VELDA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE SEQUENCIAL_TABELA_PRECO = 1");
        Sql("INSERT INTO VELDA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
            "VALUES (1, 1)");
        // Starting from an empty table lets the tests count releases absolutely and read the
        // single row without a WHERE.
        Sql("DELETE FROM VELDA_VEN.LIBERACAO_PRECO");
    }
    // The record of one click. With its defaults it describes a refused click: nothing shown, an
    // empty price and a zero item price.
    struct Clique {
        bool mostrou = false;     // the release detail was shown
        bool inserindo = false;   // for a new release (else for a change)
        QString liberado;         // its released price as shown
        QString cliente, produto, tabela, quantidade, item;  // what the order filled in
        QStringList mensagens, erros;
        double unitarioDepois = 0;  // the current item's price in the item query after the click
        // Called by the modal handler between reading the fields and saving; empty when the test
        // has nothing to change meanwhile.
        std::function<void()> durante;
    };
    // Points at the local record of the Libera call in progress and is null outside it. The modal
    // handler dereferences it unchecked; the exception handler checks it first.
    Clique* atual_ = nullptr;
    void SetUp() override {
        ItensPedidoTeste::SetUp();
        // Collects exceptions reported to the application during a click, so that Libera can fail
        // the test with their texts.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            if (atual_) atual_->erros << QString::fromUtf8(e.what());
        };
        // The release detail, saved as shown.
        dialogs.OnEveryModal("TF_LiberacaoPrecoDetalhe", [this](ui::Form& f) {
            auto& r = static_cast<TF_LiberacaoPrecoDetalhe&>(f);
            // The edited record belongs to the list form's MainTable, not to the detail form, so
            // both the field values and the state are read there.
            data::Query& L = *F_LiberacaoPreco->MainTable;
            Clique& c = *atual_;
            c.mostrou = true;
            // Has to be read before the save, which takes the table from insert or edit to browse.
            c.inserindo = L.State() == data::dsInsert;
            c.liberado = L.FieldByName(QString::fromUtf8("Preço Liberado"))->AsString();
            c.cliente = L.FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsString();
            c.produto = L.FieldByName("CODIGO_PRODUTO")->AsString();
            c.tabela = L.FieldByName(QString::fromUtf8("Número Tabela"))->AsString();
            c.quantidade = L.FieldByName("PESO_MINIMO_LIBERACAO")->AsString();
            c.item = L.FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsString();
            // Runs after the fields were copied: a price changed here does not show in `liberado`,
            // only in what is read after the click.
            if (c.durante) c.durante();
            if (c.inserindo) {
                EXPECT_TRUE(r.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_LiberacaoPrecoDetalhe_Pedido.png")));
            }
            ui::testing::UserClick(*r.B_Grava);
            // Back in browse means the record was posted; a refused save would leave the table in
            // insert or edit, and the messages shown are then printed.
            EXPECT_EQ(L.State(), data::dsBrowse) << dialogs.Texts().join(" | ").toStdString();
            return int(ui::mrNone);
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the fixture goes away.
        ui::Application::Instance().OnException = nullptr;
        ItensPedidoTeste::TearDown();
    }
    // "Liberar Preço" on the item `item` of the order `pedido`; the release is saved as shown. `durante`
    // runs while the release is open (the database reprices the item when a release is saved).
    Clique Libera(const QString& pedido, int item, const std::function<void()>& durante = {}) {
        // The handlers fill this local through atual_, which is why the pointer is reset before
        // the function returns.
        Clique c;
        c.durante = durante;
        atual_ = &c;
        NoDetalhe(pedido, [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_TRUE(d.btnLiberarPrecoVenda->Visible());
            EXPECT_TRUE(d.btnLiberarPrecoVenda->Enabled());
            EXPECT_EQ(d.btnLiberarPrecoVenda->Hint(), QString::fromUtf8("Liberar Preço de Venda"));
            // ASSERT leaves only this lambda. Libera still returns, with a record that says
            // nothing was shown.
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
            // Drops earlier messages, so `mensagens` holds just what this click caused.
            dialogs.ClearCalls();
            ui::testing::UserClick(*d.btnLiberarPrecoVenda);
            c.mensagens = dialogs.Texts();
            // The click may have read the query again, so the item is located once more before its
            // price is taken; if it is gone, the price stays 0.
            if (d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item))
                c.unitarioDepois = d.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->AsFloat();
            EXPECT_TRUE(F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty()) << "emptied after the call";
        });
        atual_ = nullptr;
        EXPECT_TRUE(c.erros.isEmpty()) << c.erros.join(" | ").toStdString();
        return c;
    }
    // Sums up the product's releases as count:price/quantity/item, for example 1:44/100/5201. A
    // null quantity reads as 0. Each MAX is taken on its own, so the text describes one real
    // release only when the count is 1.
    QString Liberacoes(int produto) {
        return Valor(QStringLiteral("SELECT COUNT(*) || ':' || MAX(PRECO_LIBERADO) || '/' || MAX(NVL(PESO_MINIMO_LIBERACAO, "
                                    "0)) || '/' || MAX(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.LIBERACAO_PRECO WHERE "
                                    "SEQUENCIAL_PRODUTO = %1")
                         .arg(produto))
            .toString();
    }
};

TEST_F(LiberacaoPedido, ANewReleaseIsFilledFromTheOrderAndTheNextClickOpensItForChangeWithTheItemsPrice) {
    // Table 100 does not vary by unit sold: the release carries no planned quantity, and is found again.
    const int item = Valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002")
                         .toInt();
    // The screen shows the client's entity code, while the saved row keeps the client code 1002,
    // so the expected value is looked up through ID_ENTIDADE.
    const QString entidade =
        Valor("SELECT E.CODIGO_ENTIDADE FROM VELDA_FIN.CLIENTE C, VELDA_VEN.ENTIDADE E WHERE C.CODIGO_CLIENTE = 1002 "
              "AND E.ID_ENTIDADE = C.ID_ENTIDADE")
            .toString();
    // The item goes to 47.5 while the release is open: the screen and the saved release keep 45,9,
    // and only the item query shows 47.5 afterwards.
    Clique c = Libera("1002", item, [&] {
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 47.5 WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                .arg(item));
    });
    EXPECT_TRUE(c.mostrou) << c.mensagens.join(" | ").toStdString();
    EXPECT_TRUE(c.inserindo);
    EXPECT_EQ(c.liberado, "45,9");
    EXPECT_EQ(c.cliente, entidade);
    EXPECT_EQ(c.produto, "101");
    EXPECT_EQ(c.tabela, "100");
    EXPECT_EQ(c.item, QString::number(item));
    EXPECT_EQ(c.unitarioDepois, 47.5) << "the item query is read again";
    EXPECT_EQ(Liberacoes(101), QStringLiteral("1:45,9/0/%1").arg(item));
    // Table number 100 on the screen is stored by its key, 1, the fourth value here.
    EXPECT_EQ(Valor("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || '/' || CODIGO_CLIENTE || '/' || "
                    "CODIGO_REPRESENTANTE || '/' || SEQUENCIAL_TABELA_PRECO || '/' || CODIGO_EMPRESA FROM "
                    "VELDA_VEN.LIBERACAO_PRECO")
                  .toString(),
              "11/03/2024/1002/1/1/1");

    // The same row now takes the item's current price, going from 45,9 to 47,5 with the count
    // still 1.
    c = Libera("1002", item);
    EXPECT_TRUE(c.mostrou);
    EXPECT_FALSE(c.inserindo) << "the item's release is changed, not added again";
    EXPECT_EQ(c.liberado, "47,5");
    EXPECT_EQ(Liberacoes(101), QStringLiteral("1:47,5/0/%1").arg(item));
}

TEST_F(LiberacaoPedido, AMixOrderReleasesOnlyWhenNothingRemainsAndByItsPlannedQuantity) {
    // 1052: 100 planned, 80 sold.
    Clique c = Libera("1052", 5201);
    // 100 planned less 80 sold leaves 20, so the click ends in the error message and no release is
    // written.
    EXPECT_FALSE(c.mostrou);
    EXPECT_EQ(c.mensagens, QStringList{QString::fromUtf8(
                               "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero")});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Conta("VELDA_VEN.LIBERACAO_PRECO"), 0);

    // Raises the sold quantity until nothing of the planned 100 remains, which lifts the refusal.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 70 WHERE SEQUENCIAL_ITEM_PEDIDO = 5201");
    c = Libera("1052", 5201);
    EXPECT_TRUE(c.inserindo) << c.mensagens.join(" | ").toStdString();
    // The quantity is the order's planned 100, not the item's 70.
    EXPECT_EQ(c.quantidade, "100");
    EXPECT_EQ(Liberacoes(101), "1:44/100/5201");
    c = Libera("1052", 5201);
    EXPECT_TRUE(c.mostrou);
    EXPECT_FALSE(c.inserindo);
    EXPECT_EQ(Conta("VELDA_VEN.LIBERACAO_PRECO"), 1);
}

TEST_F(LiberacaoPedido, ATableNegotiatedByItemReleasesByTheItemsQuantity) {
    // 1053 on table 300, which varies by unit sold; negotiated per item, the release carries the item's
    // factor quantity and is found again by it.
    Sql("UPDATE VELDA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'I' WHERE SEQUENCIAL_TABELA_PRECO = 3");
    Clique c = Libera("1053", 5301);
    ASSERT_TRUE(c.inserindo) << c.mensagens.join(" | ").toStdString();
    // Kept from the first release instead of a literal, to check at the end that the second click
    // left it unchanged.
    const QString fator = c.quantidade;
    EXPECT_FALSE(fator.isEmpty());
    EXPECT_NE(fator, "0");
    c = Libera("1053", 5301);
    EXPECT_FALSE(c.inserindo);
    EXPECT_EQ(Conta("VELDA_VEN.LIBERACAO_PRECO"), 1);
    EXPECT_EQ(Valor("SELECT PESO_MINIMO_LIBERACAO FROM VELDA_VEN.LIBERACAO_PRECO").toString(), fator);
}

TEST_F(LiberacaoPedido, ATableNotVaryingByUnitSoldFindsItsReleaseAgainWhateverThePlannedQuantity) {
    // Such a table's release keeps no planned quantity: the order's forecast is no key to find it by.
    Sql("UPDATE VELDA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P' WHERE SEQUENCIAL_TABELA_PRECO = 1");
    // A forecast of 20 that must not reach the release: its quantity stays empty below, and the
    // second click still finds it.
    Sql("UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 20 WHERE SEQUENCIAL_PEDIDO = 1002");
    const int item = Valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002")
                         .toInt();
    Clique c = Libera("1002", item);
    ASSERT_TRUE(c.inserindo) << c.mensagens.join(" | ").toStdString();
    EXPECT_EQ(c.quantidade, "");
    c = Libera("1002", item);
    EXPECT_TRUE(c.mostrou);
    EXPECT_FALSE(c.inserindo);
    EXPECT_EQ(Conta("VELDA_VEN.LIBERACAO_PRECO"), 1);
}

TEST_F(LiberacaoPedido, TheItemsOwnReleaseComesBeforeAGeneralOneAndAnotherItemsIsNotTaken) {
    const int item = Valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002")
                         .toInt();
    // Inserts a release of product 101 for client 1002. `itemPedido` and `dia` go into the
    // statement as SQL text, so NULL and TRUNC(SYSDATE) work as expressions. The price 44 differs
    // from the item's 45.9, which lets a changed release be told apart.
    auto libera = [&](int id, const QString& itemPedido, double preco, const char* dia) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, "
                           "PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, VENDA_LIBERADA, SEQUENCIAL_ITEM_PEDIDO) VALUES "
                           "(%1, 1, 1002, 1, 1, 1, 101, 45.9, %2, %3, 1, %4)")
                .arg(id)
                .arg(preco)
                .arg(QLatin1String(dia))
                .arg(itemPedido));
    };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool altera;
        // Stays 0 where a new release is expected, since it is then not read.
        int alterada;  // the release changed to the item's price
    };
    // The cases run in order on one database; the first relies on the fixture's empty table, the
    // later ones clear it themselves.
    const Caso casos[] = {
        {"another item's release and one of another day: a new one", [&] {
             // Neither row fits: 801 belongs to another item and 802, though general, is dated the
             // day before. The click adds a third.
             libera(801, QStringLiteral("99999"), 44, "TRUNC(SYSDATE)");
             libera(802, QStringLiteral("NULL"), 44, "TRUNC(SYSDATE) - 1");
         }, false, 0},
        {"a general release of the day is taken", [&] {
             Sql("DELETE FROM VELDA_VEN.LIBERACAO_PRECO");
             libera(803, QStringLiteral("NULL"), 44, "TRUNC(SYSDATE)");
         }, true, 803},
        {"the item's own comes first", [&] {
             Sql("DELETE FROM VELDA_VEN.LIBERACAO_PRECO");
             libera(804, QStringLiteral("NULL"), 44, "TRUNC(SYSDATE)");
             // Both rows fit the day, but 805 carries the item's key, so it is changed and 804
             // stays at 44.
             libera(805, QString::number(item), 44, "TRUNC(SYSDATE)");
         }, true, 805},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // Counted after the preparation, so the difference is what the click alone added.
        const int antes = Conta("VELDA_VEN.LIBERACAO_PRECO");
        const Clique r = Libera("1002", item);
        ASSERT_TRUE(r.mostrou) << r.mensagens.join(" | ").toStdString();
        EXPECT_EQ(!r.inserindo, c.altera);
        EXPECT_EQ(Conta("VELDA_VEN.LIBERACAO_PRECO") - antes, c.altera ? 0 : 1);
        if (c.altera) {
            // The seeded releases cost 44 and saving writes the item's 45.9, so this price picks
            // out the one that was changed.
            EXPECT_EQ(Valor(QStringLiteral("SELECT ID_LIBERACAO_PRECO FROM VELDA_VEN.LIBERACAO_PRECO WHERE PRECO_LIBERADO = "
                                           "45.9"))
                          .toInt(),
                      c.alterada);
        }
    }
}

TEST_F(LiberacaoPedido, WithoutTheRightTheButtonIsHiddenAndAClosedOrderLeavesItDisabled) {
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 0 WHERE USERNAME = 'DEMO'");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_FALSE(d.btnLiberarPrecoVenda->Visible()); });
    // Gives the right back, so that the disabled button on order 1005 comes from the order and not
    // from the user.
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1 WHERE USERNAME = 'DEMO'");
    NoDetalhe("1005", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.btnLiberarPrecoVenda->Visible());
        EXPECT_FALSE(d.btnLiberarPrecoVenda->Enabled());
    });
}

}  // namespace
