#pragma once
// The road's first steps on a new demo installation, as the clerk walks them: the order typed on
// the order screen (agent, customer, category, price table, payment condition and Itau slips, its items in
// the item dialog the complete header opens) and closed ("&Fechar"); gathered from the order list into a new
// loading list ("&Gerar Romaneio", ">", the list sent to the expedition); the warehouse's reader loading its
// boxes (another program on the installation, through the stored package that sums an item's boxes); and
// the goods of a note the customer gave up received back at the warehouse.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "plugins/tests/road/EstradaPassos.h"

#include <memory>

#include "core/C_Global_Form.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/data/Query.h"
#include "platform/hostdb/tests/OutroPrograma.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_AdicionaPedidoRomaneio.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"

namespace estrada {

// The order a clerk types: by default company 1's customer 1001, by agent 501, the plain sale, table 100,
// 28 days, Itau slips;
// 10 kg of picanha at 45,90 and 4 kg of alcatra at 38,90, the table's prices: 459,00 + 155,60 = 614,60.
struct ItemDigitado {
    QString produto, quantidade, preco;
};
inline const QList<ItemDigitado> kItensPedido{{"101", "10", "45,90"}, {"102", "4", "38,90"}};
constexpr double kValorPedido = 614.60;
inline const QString kCliente = QStringLiteral("1001");

class ComPedido : public InstalacaoNova {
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
    static void DigitaCampo(ui::DBEdit& edit, const QString& texto, ui::Control& proximo) {
        ui::testing::UserFocus(edit);
        edit.SelectAll();
        ui::testing::UserType(edit, texto);
        ui::testing::UserFocus(proximo);
    }
    // The items typed in the item dialog: product, quantity and price, "&Grava". The header's save opens
    // the dialog for the first item; the next ones through "Adiciona".
    void DigitaItens(QList<ItemDigitado>& itens, QStringList& mensagens) {
        dialogs.OnEveryModal("TF_DigitacaoPedidoDetalheProduto", [&itens, &mensagens, this](ui::Form& f) {
            auto& p = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            if (itens.isEmpty()) return int(ui::mrCancel);
            const ItemDigitado i = itens.takeFirst();
            DigitaCampo(*p.Codigo_Produto, i.produto, *p.edtQuantidade);
            // The unit type the dialog's radio sets once the product is left (sold by weight).
            if (p.MainTable->State() == data::dsInsert)
                p.MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
            DigitaCampo(*p.edtQuantidade, i.quantidade, *p.DBEdit3);
            // The price typed last: leaving it is the dialog's own advance to the next item.
            ui::testing::UserFocus(*p.DBEdit3);
            p.DBEdit3->SelectAll();
            ui::testing::UserType(*p.DBEdit3, i.preco);
            Foto(p, QStringLiteral("TF_DigitacaoPedidoDetalheProduto_Estrada%1_%2").arg(sufixoFoto, i.produto));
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

    // What the order screen showed while the order was typed and closed.
    struct Digitacao {
        int pedido = 0;
        QString especieNaTela;  // the species once the items were saved
        bool fechadoNaTela = false;
        QList<ItemDigitado> itensRecusados;
        QStringList mensagens;
    };
    // "&Novo" on the order list: the header typed, the items in the item dialog, "&Fechar".
    Digitacao DigitaEFechaPedido(const QString& cliente = kCliente) {
        Digitacao d;
        if (!lista) {
            lista = CriaForm<TF_DigitacaoPedido>(nullptr);
            F_DigitacaoPedido = lista;
            lista->ShowForm();
        }
        QList<ItemDigitado> itens = kItensPedido;
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& t = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            DigitaItens(itens, d.mensagens);
            DigitaCampo(*t.DBEdit1, "501", *t.DBEdit4);
            DigitaCampo(*t.DBEdit4, cliente, *t.DBEdit3);
            DigitaCampo(*t.DBEdit3, "4", *t.DBEdit5);
            DigitaCampo(*t.DBEdit5, "100", *t.DBEdit6);
            DigitaCampo(*t.DBEdit6, "28", *t.DBEdit11);
            DigitaCampo(*t.DBEdit11, "8701", *t.CheckBox1);
            d.mensagens << dialogs.Texts();
            // The second item through "Adiciona": the first item's save locked the customer edit, which took
            // no customer entry from it, so the species typed is still the order's.
            d.especieNaTela = t.MainTable->FieldByName("ID_ESPECIE_COBRANCA")->AsString();
            ui::testing::UserClick(*t.B_Adiciona);
            d.mensagens << dialogs.Texts();
            dialogs.ClearCalls();
            d.pedido = t.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
            t.SetBounds(0, 0, 1280, 720);
            Foto(t, QStringLiteral("TF_DigitacaoPedidoDetalhe_Estrada") + sufixoFoto);
            // "&Fechar": validated by the order package, closed and the screen left.
            ui::testing::UserClick(*t.B_FecharPedido);
            d.mensagens << dialogs.Texts();
            d.fechadoNaTela = t.B_FecharPedido->Caption() == QLatin1String("&Reabrir");
            Foto(t, QStringLiteral("TF_DigitacaoPedidoDetalhe_Estrada_Fechado") + sufixoFoto);
            if (t.ModalResult() != ui::mrNone) return int(t.ModalResult());
            t.sair = true;
            if (t.MainTable->State() != data::dsBrowse) t.MainTable->Cancel();
            t.Cancela();
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*lista->B_Novo);
        d.itensRecusados = itens;
        return d;
    }

    // "&Gerar Romaneio" on the order list: the order ticked in the add-orders screen, ">", a new list,
    // sent to the expedition with its observation. The list's number; empty when it was not made.
    // A customer with a title overdue asks the clerk, and the supervisor lets the order in with his logon.
    QString GeraRomaneio(int pedido, QStringList& mensagens, bool tituloVencido = true) {
        QString romaneio;
        ui::testing::UserClick(*lista->B_Localiza);
        dialogs.OnModal("TF_AdicionaPedidoRomaneio", [&](ui::Form& f) {
            auto& t = static_cast<TF_AdicionaPedidoRomaneio&>(f);
            t.DBGrid1->SelectedRows.Clear();
            if (!t.Q_Pedidos->Locate("SEQUENCIAL_PEDIDO", pedido)) {
                mensagens << QStringLiteral("pedido %1 fora da lista").arg(pedido);
                return int(ui::mrCancel);
            }
            t.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
            dialogs.Answer(ui::mrYes);  // "Deseja gerar um novo romaneio? "
            if (tituloVencido) {
                // The clerk confirms, the demo's SUPERVISOR logs on.
                dialogs.Answer(ui::mrYes);
                dialogs.OnModal("TF_Login_Confirmacao", [](ui::Form& f) {
                    auto& l = static_cast<TF_Login_Confirmacao&>(f);
                    ui::testing::UserFocus(*l.Usuario);
                    ui::testing::UserType(*l.Usuario, QStringLiteral("SUPERVISOR"));
                    ui::testing::UserFocus(*l.Senha);
                    ui::testing::UserType(*l.Senha, QStringLiteral("xw2fmxlcec6v"));
                    ui::testing::UserClick(*l.B_OK);
                    return int(l.ModalResult());
                });
            }
            ui::testing::UserClick(*t.b_Adiciona);
            romaneio = t.sequencial_romaneio;
            t.SetBounds(0, 0, 1280, 720);
            Foto(t, QStringLiteral("TF_AdicionaPedidoRomaneio_Estrada") + sufixoFoto);
            ui::testing::UserFocus(*t.Edit1);
            ui::testing::UserType(*t.Edit1, QStringLiteral("Carga do pedido digitado"));
            ui::testing::UserClick(*t.b_enviar);
            mensagens << dialogs.Texts();
            if (t.b_enviar->Enabled()) romaneio.clear();  // not sent to the expedition
            ui::testing::UserClick(*t.B_Sair);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*lista->B_Carregamento);
        mensagens << erros;
        return romaneio;
    }

    // The warehouse's reader at loading, another program on the installation: a box per item of the order
    // with the weight sold (10 kg of picanha in 10 pieces, 4 kg of alcatra in 4), each item's shipped figures
    // summed from its boxes by the stored package, the items and the order shipped. The program's errors.
    QString CarregaNoArmazem(int pedido) {
        const QString script = QStringLiteral(
            "BEGIN\n"
            "  FOR I IN (SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE FROM VELDA_VEN.ITEM_PEDIDO\n"
            "             WHERE SEQUENCIAL_PEDIDO = %1) LOOP\n"
            "    INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,\n"
            "      LOTE, NUMERO_CAIXA, QUANTIDADE, PESO, PESO_EMBALAGEM, DATA_PRODUCAO, DATA_MOVIMENTACAO)\n"
            "    VALUES (VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, 'L' || %1,\n"
            "      'CX' || I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE, I.QUANTIDADE + 0.4, 0.4, TRUNC(SYSDATE) - 1, SYSDATE);\n"
            "    VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(I.SEQUENCIAL_ITEM_PEDIDO);\n"
            "  END LOOP;\n"
            "  UPDATE VELDA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = %1;\n"
            "  UPDATE VELDA_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = %1;\n"
            "  COMMIT;\n"
            "END;\n"
            "/\n")
                                   .arg(pedido);
        return OutroPrograma(script);
    }

    // A script run by another program on the installation (hostdb-sql); its errors, empty when it ended well.
    QString OutroPrograma(const QString& script) {
        auto programa = hostdb::testes::startProgram(QStringLiteral(CORVANA_HOSTDB_SQL), Arquivo(), script);
        const hostdb::testes::Ended fim = hostdb::testes::waitEnd(*programa);
        if (fim.exitCode == 0) return QString();
        const QString saida = fim.err + fim.out;
        return saida.isEmpty() ? QStringLiteral("hostdb-sql ended with %1").arg(fim.exitCode) : saida;
    }

    // The truck back with the goods of a note the customer gave up: the warehouse's physical reception of
    // the note (another program), its items as the note carried them, closed. The reception's number; 0 when
    // the program failed (its errors in falha).
    int RecebeNoArmazem(int idNota, QString& falha) {
        const QString script = QStringLiteral(
            "DECLARE\n"
            "  N NUMBER;\n"
            "  K NUMBER;\n"
            "BEGIN\n"
            "  SELECT NVL(MAX(ID_RECEPCAO_PRODUTO), 0) + 1 INTO N FROM VELDA_VEN.RECEPCAO_PRODUTO;\n"
            "  INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, SEQUENCIAL_NOTA_SAIDA,\n"
            "    NUMERO_ROMANEIO, DATA_RECEPCAO, DATA_ENCERRAMENTO)\n"
            "  SELECT N, S.CODIGO_EMPRESA, 'N', S.SEQUENCIAL_NOTA_SAIDA, S.SEQUENCIAL_ROMANEIO, SYSDATE, SYSDATE\n"
            "    FROM VELDA_MAT.NOTA_SAIDA S WHERE S.ID_NOTA_FISCAL = %1;\n"
            "  FOR I IN (SELECT P.SEQUENCIAL_PRODUTO, P.QUANTIDADE, P.PESO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO P\n"
            "             JOIN VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = P.SEQUENCIAL_NOTA_SAIDA\n"
            "            WHERE S.ID_NOTA_FISCAL = %1) LOOP\n"
            "    SELECT NVL(MAX(ID_ITEM_RECEPCAO_PRODUTO), 0) + 1 INTO K FROM VELDA_VEN.ITEM_RECEPCAO_PRODUTO;\n"
            "    INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO,\n"
            "      QUANTIDADE, PESO) VALUES (K, N, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.PESO);\n"
            "  END LOOP;\n"
            "  COMMIT;\n"
            "END;\n"
            "/\n")
                                   .arg(idNota);
        falha = OutroPrograma(script);
        if (!falha.isEmpty()) return 0;
        return conexao
            ->selectValue(QStringLiteral("SELECT MAX(R.ID_RECEPCAO_PRODUTO) FROM VELDA_VEN.RECEPCAO_PRODUTO R JOIN "
                                         "VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE "
                                         "S.ID_NOTA_FISCAL = %1")
                              .arg(idNota))
            .toInt();
    }

    TF_DigitacaoPedido* lista = nullptr;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    QString sufixoFoto;  // the pictures' names of a road, after the route
};

}  // namespace estrada
