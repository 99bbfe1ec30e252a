#pragma once
// The order detail's items on the demo orders with their items: 1002 (client 1002, one weight item of
// product 101 worth 918,00), 1051 (every kind of item), 1052 (mix table 500, 100 planned for 80 sold) and
// 1053 (table 300, varying by unit sold). Items are typed in the item dialog reached through the item
// buttons, as the user does; prices are checked against the table (UTILIZA_TABELA_PRECO 1).

#include <QFile>
#include <functional>

#include "platform/ui/Dialogs.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/tests/PedidoTeste.h"

class ItensPedidoTeste : public PedidoTeste {
  protected:
    ItensPedidoTeste() {
        QFile f(hostdb::Connection::dataDirectory() + QLatin1String("/demo/03_itens_pedido.sql"));
        f.open(QIODevice::ReadOnly);
        conexao->runScript(QString::fromUtf8(f.readAll()));
        conexao->commit();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
        Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_TABELA_PRECO = 1");
    }

    // What the user types in the item dialog; an empty text is left alone.
    struct Digitado {
        QString produto;
        QString quantidade;
        QString unitario;
        QString tipo = QStringLiteral("P");  // the unit type the dialog's radio sets
    };
    struct Resultado {
        bool abriu = false;   // the dialog was shown
        bool gravou = false;  // the dialog closed by its save
        QString quantidade, unitario;  // the dialog's fields after the save
        QString texto;                 // the last message of the save, and its kind
        ui::TMsgDlgType tipo = ui::mtCustom;
        QString legenda;
    };

    // The product is left first (its entry copies the product's unit type), then the radio is set.
    static void Digita(TF_DigitacaoPedidoDetalheProduto& p, const Digitado& i) {
        auto digita = [](ui::DBEdit* e, const QString& texto) {
            if (texto.isEmpty()) return;
            ui::testing::UserFocus(*e);
            e->SelectAll();
            ui::testing::UserType(*e, texto);
        };
        digita(p.Codigo_Produto, i.produto);
        if (!i.produto.isEmpty()) ui::testing::UserFocus(*p.edtQuantidade);
        if (!i.tipo.isEmpty() && p.MainTable->State() == data::dsInsert)
            p.MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(i.tipo);
        digita(p.edtQuantidade, i.quantidade);
        digita(p.DBEdit3, i.unitario);
    }

    // The dialog shown by `botao`, filled by `preenche` and saved with "&Grava"; a refused save leaves
    // the dialog, which the user then leaves.
    Resultado PeloDialogo(ui::Control& botao, const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& preenche) {
        Resultado r;
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& p = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            r.abriu = true;
            preenche(p);
            const size_t antes = dialogs.Calls().size();
            ui::testing::UserClick(*p.B_Grava);
            if (dialogs.Calls().size() > antes) {
                r.texto = dialogs.Calls().back().text;
                r.tipo = dialogs.Calls().back().type;
                r.legenda = dialogs.Calls().back().caption;
            }
            r.quantidade = p.MainTable->FieldByName("QUANTIDADE")->AsString();
            r.unitario = p.MainTable->FieldByName("VALOR_UNITARIO")->AsString();
            r.gravou = p.MainTable->State() == data::dsBrowse;
            if (r.gravou) return int(ui::mrNone);
            dialogs.AnswerNext(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?": the typing is dropped
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(botao);
        return r;
    }
    Resultado Adiciona(TF_DigitacaoPedidoDetalhe& d, const Digitado& i) {
        return PeloDialogo(*d.B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& p) { Digita(p, i); });
    }
    // The item of key `item` changed through "Altera".
    Resultado Altera(TF_DigitacaoPedidoDetalhe& d, int item, const Digitado& i) {
        EXPECT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
        return PeloDialogo(*d.B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& p) { Digita(p, i); });
    }

    int Itens(int pedido) { return Conta(QString("VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)); }
    QVariant DoItem(const QString& coluna, const QString& condicao) {
        return Valor(QString("SELECT %1 FROM VELDA_VEN.ITEM_PEDIDO WHERE %2").arg(coluna, condicao));
    }
    // The newest item of the order.
    QVariant DoNovo(int pedido, const QString& coluna) {
        return DoItem(coluna, QString("SEQUENCIAL_ITEM_PEDIDO = (SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM "
                                      "VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1)")
                                  .arg(pedido));
    }
};
