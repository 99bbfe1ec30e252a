// The road's first step on a new demo installation, company 1: an order typed on the order screen as the
// clerk types it (agent, customer, category, price table, payment condition and Itau slips), the item
// dialog the complete header opens, the first item typed there and saved with the header; the rows the
// step writes checked against what was typed; at the end the database's integrity and the session
// outside any transaction.

#include "plugins/tests/road/EstradaPassos.h"

#include <memory>

#include "core/C_Global_Form.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/data/Query.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"

namespace {

class EstradaPedido : public estrada::InstalacaoNova {
  protected:
    void SetUp() override {
        InstalacaoNova::SetUp();
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
        conexao->commit();
        if (!F_PesquisaGlobal5) {
            pesquisa = std::make_unique<TF_PesquisaGlobal5>();
            F_PesquisaGlobal5 = pesquisa.get();
        }
    }
    void TearDown() override {
        if (lista) lista->Free();
        lista = nullptr;
        F_DigitacaoPedido = nullptr;
        if (pesquisa) F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        InstalacaoNova::TearDown();
    }
    // Types into a data-aware edit and leaves it for the next one, as the clerk does with Tab.
    static void Digita(ui::DBEdit& edit, const QString& texto, ui::Control& proximo) {
        ui::testing::UserFocus(edit);
        edit.SelectAll();
        ui::testing::UserType(edit, texto);
        ui::testing::UserFocus(proximo);
    }
    struct Item {
        QString produto, quantidade, preco;
    };
    // The items typed in the item dialog: product, quantity and price, "&Grava". The header's save opens
    // the dialog for the first item; the next ones through "Adiciona".
    void DigitaItens(QList<Item>& itens, QStringList& mensagens) {
        dialogs.OnEveryModal("TF_DigitacaoPedidoDetalheProduto", [&itens, &mensagens, this](ui::Form& f) {
            auto& p = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            if (itens.isEmpty()) return int(ui::mrCancel);
            const Item i = itens.takeFirst();
            Digita(*p.Codigo_Produto, i.produto, *p.edtQuantidade);
            // The unit type the dialog's radio sets once the product is left (sold by weight).
            if (p.MainTable->State() == data::dsInsert)
                p.MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
            Digita(*p.edtQuantidade, i.quantidade, *p.DBEdit3);
            // The price typed last: leaving it is the dialog's own advance to the next item.
            ui::testing::UserFocus(*p.DBEdit3);
            p.DBEdit3->SelectAll();
            ui::testing::UserType(*p.DBEdit3, i.preco);
            Foto(p, QStringLiteral("TF_DigitacaoPedidoDetalheProduto_Estrada_%1").arg(i.produto));
            const size_t antes = dialogs.Calls().size();
            ui::testing::UserClick(*p.B_Grava);
            for (size_t k = antes; k < dialogs.Calls().size(); ++k) mensagens << dialogs.Calls()[k].text;
            if (p.MainTable->State() == data::dsBrowse) return int(ui::mrNone);
            mensagens << QStringLiteral("item %1 recusado").arg(i.produto);
            itens.clear();
            dialogs.AnswerNext(ui::mrNo);
            return int(ui::mrCancel);
        });
    }

    TF_DigitacaoPedido* lista = nullptr;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
};

TEST_F(EstradaPedido, AnOrderTypedOnTheScreenIsStoredOpenWithItsTwoItemsAndKeepsItsSpecies) {
    // ---- The order typed on the order screen -------------------------------------------------------------
    // The demo's customer 1001 has used up its credit with the open titles: its limit raised, as the
    // credit department does before the clerk types a new order.
    conexao->execute(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 500000 WHERE CODIGO_CLIENTE = 1001"));
    conexao->commit();
    lista = CriaForm<TF_DigitacaoPedido>(nullptr);
    F_DigitacaoPedido = lista;
    lista->ShowForm();
    QStringList mensagens;
    int pedido = 0;
    QString especieNaTela;
    QList<Item> itens{{"101", "10", "45,90"}, {"103", "4", "22,50"}};  // 10 kg x 45,90 + 4 x 22,50
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        DigitaItens(itens, mensagens);
        Digita(*d.DBEdit1, "501", *d.DBEdit4);
        Digita(*d.DBEdit4, "1001", *d.DBEdit3);
        Digita(*d.DBEdit3, "1", *d.DBEdit5);
        Digita(*d.DBEdit5, "100", *d.DBEdit6);
        Digita(*d.DBEdit6, "28", *d.DBEdit11);
        Digita(*d.DBEdit11, "8701", *d.CheckBox1);
        mensagens << dialogs.Texts();
        // The second item through "Adiciona": the first item's save locked the customer edit, which took
        // no customer entry from it, so the species typed is still the order's.
        especieNaTela = d.MainTable->FieldByName("ID_ESPECIE_COBRANCA")->AsString();
        ui::testing::UserClick(*d.B_Adiciona);
        mensagens << dialogs.Texts();
        dialogs.ClearCalls();
        pedido = d.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        d.SetBounds(0, 0, 1280, 720);
        Foto(d, QStringLiteral("TF_DigitacaoPedidoDetalhe_Estrada"));
        d.sair = true;
        if (d.MainTable->State() != data::dsBrowse) d.MainTable->Cancel();
        d.Cancela();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*lista->B_Novo);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_FALSE(mensagens.filter(QStringLiteral("recusado")).size()) << mensagens.join('\n').toStdString();
    EXPECT_TRUE(itens.isEmpty());
    EXPECT_EQ(especieNaTela, "8701");
    EXPECT_TRUE(mensagens.filter(QStringLiteral("Espécie Cobrança")).isEmpty()) << mensagens.join('\n').toStdString();
    ASSERT_GT(pedido, 0) << mensagens.join('\n').toStdString();

    // The stored order: open (situation "A", not closed), of the customer, agent, condition and species
    // typed (the species kept through the items' saves); its items the products, quantities and prices typed.
    const QString doPedido = QStringLiteral("FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido);
    EXPECT_EQ(Texto("SELECT SITUACAO || '/' || NVL(FECHADO, 0) || '/' || CODIGO_CLIENTE || '/' || CODIGO_REPRESENTANTE "
                    "|| '/' || ID_ESPECIE_COBRANCA || '/' || SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || CODIGO_EMPRESA " + doPedido),
              "A/0/1001/1/8701/2/1");
    const QString doItem = QStringLiteral("FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                                          "I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = %1").arg(pedido);
    EXPECT_EQ(Valor("SELECT COUNT(*) " + doItem).toInt(), 2);
    const struct {
        const char* produto;
        double quantidade, unitario;
    } esperados[] = {{"101", 10, 45.90}, {"103", 4, 22.50}};
    for (const auto& e : esperados) {
        const QString doProduto = doItem + QStringLiteral(" AND P.CODIGO_PRODUTO = '%1'").arg(e.produto);
        EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE " + doProduto).toDouble(), e.quantidade) << e.produto;
        EXPECT_DOUBLE_EQ(Valor("SELECT I.VALOR_UNITARIO " + doProduto).toDouble(), e.unitario) << e.produto;
    }
    // 10 x 45,90 + 4 x 22,50 = 459,00 + 90,00 = 549,00.
    EXPECT_NEAR(Valor("SELECT SUM(I.QUANTIDADE * I.VALOR_UNITARIO) " + doItem).toDouble(), 549.00, 0.005);
    ConfereBanco();
}

}  // namespace
