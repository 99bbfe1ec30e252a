#pragma once
// The item dialog reached through the order detail's item buttons on the demo orders (1002: one weight item
// of product 101; 1051: every kind of item), with the dialog's own demo rows: products 104 (service
// material, "CCO"), 105 (blocked and released again) and 106 (a kit of 3 + 3 cuts), stock boxes, a sales
// order, slaughter destinations, an incoming note of operation 1501 and the standard table's fixed prices.

#include <QDir>

#include "core/U_VELDA.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/tests/ItensPedidoTest.h"

class DialogoItemTeste : public ItensPedidoTeste {
  protected:
    DialogoItemTeste() {
        QFile f(hostdb::Connection::dataDirectory() + QLatin1String("/demo/03_itens_pedido_dialogo.sql"));
        f.open(QIODevice::ReadOnly);
        conexao->runScript(QString::fromUtf8(f.readAll()));
        conexao->commit();
    }
    using Uso = std::function<void(TF_DigitacaoPedidoDetalheProduto&, TF_DigitacaoPedidoDetalhe&)>;

    // The dialog opened on order `numero` by "Adiciona" (item 0) or by "Altera" on item `item`; `usa` acts on
    // it and the dialog is then left without saving what is pending.
    void NoDialogo(const QString& numero, int item, const Uso& usa) {
        NoDetalhe(numero, [&](TF_DigitacaoPedidoDetalhe& d) { NoDialogo(d, item, usa); });
    }
    void NoDialogo(TF_DigitacaoPedidoDetalhe& d, int item, const Uso& usa) {
        bool mostrou = false;
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& p = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            mostrou = true;
            usa(p, d);
            if (p.ModalResult() != ui::mrNone) return int(ui::mrNone);
            if (p.MainTable && (p.MainTable->UpdatesPending() || RegistroAlterado(p.MainTable))) dialogs.AnswerNext(ui::mrNo);
            return int(ui::mrCancel);
        });
        if (item) {
            EXPECT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
            ui::testing::UserClick(*d.B_Altera);
        } else {
            ui::testing::UserClick(*d.B_Adiciona);
        }
        EXPECT_TRUE(mostrou);
    }
    // Types into an edit of the dialog and leaves it for `depois`.
    static void Em(ui::Control& edit, const QString& texto, ui::Control& depois) { PedidoTeste::Digita(edit, texto, depois); }
    QString Campo(TF_DigitacaoPedidoDetalheProduto& p, const char* nome) { return p.MainTable->FieldByName(nome)->AsString(); }
    double Numero(TF_DigitacaoPedidoDetalheProduto& p, const char* nome) { return p.MainTable->FieldByName(nome)->AsFloat(); }
    // The last message shown since `desde` calls ("" when none).
    QString Mensagem(size_t desde) {
        return dialogs.Calls().size() > desde ? dialogs.Calls().back().text : QString();
    }
    void Usuario(const QString& colunas) { Sql("UPDATE VELDA_RH.FUNCIONARIO SET " + colunas + " WHERE USERNAME = 'DEMO'"); }
    static QString Png(const QString& nome) { return QDir(ui::testing::OutputDir()).filePath(nome + QStringLiteral(".png")); }
};
