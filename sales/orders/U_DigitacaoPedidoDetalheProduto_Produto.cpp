// The item dialog's product: the lookup, the entry with its checks in their order (price table, the product's
// settings, line, material block), the default commission, the customer's product code, the campaign on offer,
// and the unit-type and shipping-mode radios.

#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"

#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {
using pedido_detalhe::abreConsulta;
using pedido_detalhe::vazio;

// Focus moves only to a control that exists and can take it at that moment. A disabled or hidden
// one is passed over in silence, so callers need no checks of their own.
void foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}
}  // namespace

// Keeps the code the item holds on entering the edit. Codigo_ProdutoExit compares it with the code
// found on leaving: with 100 before and 100 after, the product counts as unchanged and the item
// keeps its settings.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(ui::Component&) {
    if (auto* item = Item()) Old_produto = item->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
    DBEdit3->SetEnabled(true);
}

// Lets the user pick a product from a list limited to what the order may sell, then hands the
// choice to Codigo_ProdutoExit. A disabled button ends it here too, so calling the handler from
// code cannot get round the lock.
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(ui::Component&) {
    auto* pedido = Pedido();
    if (!pedido || !B_Produto->Enabled()) return;
    auto P = [pedido](const char* nome) { return pedido->FieldByName(QLatin1String(nome)); };
    // The two joins restrict the list to lines released to the order's representative and to
    // products priced in the item's table. The exit handler tests both again, because a code can
    // also be typed without this list.
    QString sql = QStringLiteral(
        "SELECT SUBSTR(P.DESCRICAO, 1, 70) \"Descrição\", P.CODIGO_PRODUTO \"Código\"\n"
        "  FROM VELDA_VEN.PRODUTO P, VELDA_VEN.LINHA_REPRESENTANTE L, VELDA_VEN.ITEM_PRECO I\n"
        " WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
        "   AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_TABELA_PRECO = :TABELA\n");
    // Values are matched to the placeholders by name. Each optional condition below must therefore
    // add its SQL text and its value together, or the two fall out of step.
    ValoresPesquisa valores{{QStringLiteral("REPRESENTANTE"), P("CODIGO_REPRESENTANTE")->Value()},
                            {QStringLiteral("TABELA"), vSequencialTabelaPreco}};
    // On a "CO" order a price row counts only for the order's payment condition. Without this
    // filter the list would offer products priced solely under other conditions, which the exit
    // handler then refuses.
    if (P("TIPO_PRECO")->AsString() == QLatin1String("CO")) {
        sql += QStringLiteral("   AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO\n");
        valores.emplace_back(QStringLiteral("CONDICAO"), P("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    }
    // A return order may take only products whose material came in on the return note.
    if (P("NOTA_DEVOLUCAO")->AsFloat() > 0) {
        sql += QStringLiteral("   AND P.CODIGO_MATERIAL IN (SELECT CODIGO_MATERIAL FROM VELDA_MAT.ITEM_ENTRADA\n"
                              "                              WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA)\n");
        valores.emplace_back(QStringLiteral("NOTA"), P("NOTA_DEVOLUCAO")->Value());
    }
    // Appended last, since the optional conditions above still belong to the WHERE clause. The
    // grouping folds repeated join rows: a product with three price rows in the table shows once.
    // The list is sorted by description.
    sql += QStringLiteral(" GROUP BY SUBSTR(P.DESCRICAO, 1, 70), P.CODIGO_PRODUTO ORDER BY 1");
    QVariant codigo;
    // The chosen code comes back in codigo. If it is still empty afterwards, nothing was chosen
    // and the item stays untouched.
    F_PesquisaGlobal5->Open(sql, valores, 2, codigo, QString(), pgWordSearch, 1, 2);
    if (vazio(codigo)) return;
    auto* item = Item();
    // The dataset must be inserting or editing before a field is written; an item that is only
    // being browsed is put into edit first.
    if (item->State() != data::dsInsert && item->State() != data::dsEdit) item->Edit();
    item->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(codigo);
    // Runs the same entry as leaving the edit, so a picked code meets the same checks and gets the
    // same defaults as a typed one.
    Codigo_ProdutoExit(*Codigo_Produto);
}

// The steps run in a fixed order, and a refusal by price table, line or material block returns at
// once, skipping price, commission, customer code and campaign. An empty edit is no refusal: it
// skips the product steps, but the commission, the hiding of the campaign panel and the shipping
// right still run.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(ui::Component&) {
    auto* item = Item();
    auto* pedido = Pedido();
    auto* detalhe = Detalhe();
    if (!item || !pedido) return;
    // A locked product edit (an item being changed, a closed order) was not typed into: leaving it, as the
    // show's own focus moves do, is no product entry.
    if (!Codigo_Produto->Enabled()) return;
    auto I = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    auto P = [pedido](const char* nome) { return pedido->FieldByName(QLatin1String(nome)); };
    // 1.
    Q_Disponibilidade->Close();
    // The edit's trimmed text only decides whether there is a product at all and feeds the price
    // and stock calls. The database lookups use the field's value instead.
    const QString produto = Codigo_Produto->Text().trimmed();
    // 2.
    if (!produto.isEmpty()) {
        New_produto = I("CODIGO_PRODUTO")->AsString();
        // A copy taken before the checks, which may clear the field; the lookups that follow keep
        // using this value.
        const QVariant codigo = I("CODIGO_PRODUTO")->Value();
        // 2.2 The product must be priced in the item's table (for the order's condition on a "CO" table, among
        // the return note's materials on a return order).
        {
            // Same conditions as the search list, except for the line, which is tested later so
            // that it can give its own message.
            QString sql = QStringLiteral("SELECT 1 FROM VELDA_VEN.ITEM_PRECO I, VELDA_VEN.PRODUTO P\n"
                                         " WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :PRODUTO\n"
                                         "   AND I.SEQUENCIAL_TABELA_PRECO = :TABELA\n");
            const bool porCondicao = P("TIPO_PRECO")->AsString() == QLatin1String("CO");
            const bool devolucao = P("NOTA_DEVOLUCAO")->AsFloat() > 0;
            if (porCondicao) sql += QStringLiteral("   AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO\n");
            if (devolucao)
                sql += QStringLiteral("   AND P.CODIGO_MATERIAL IN (SELECT CODIGO_MATERIAL FROM VELDA_MAT.ITEM_ENTRADA\n"
                                      "                              WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA)\n");
            data::Query Q(&Data_Base());
            Q.SQL().SetText(sql);
            Q.ParamByName(QStringLiteral("PRODUTO"))->SetValue(codigo);
            Q.ParamByName(QStringLiteral("TABELA"))->SetValue(vSequencialTabelaPreco);
            // Bound under the same flags that added the placeholders, so text and parameters
            // always agree.
            if (porCondicao) Q.ParamByName(QStringLiteral("CONDICAO"))->SetValue(P("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
            if (devolucao) Q.ParamByName(QStringLiteral("NOTA"))->SetValue(P("NOTA_DEVOLUCAO")->Value());
            Q.Open();
            // A refused product leaves neither code nor name in the item, and the focus returns to
            // the edit for another try.
            if (Q.IsEmpty()) {
                I("CODIGO_PRODUTO")->Clear();
                I("NOME")->Clear();
                foca(Codigo_Produto);
                ui::MessageDlg(QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "), ui::mtWarning, {ui::mbOK});
                return;
            }
        }
        // One row serves all the later steps. The outer joins keep the product even when its unit
        // or material has no record, and the unit code prefers the weight unit, falling back on
        // the measure unit.
        auto prod = abreConsulta(
            QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO, P.SEQUENCIAL_LINHA, P.CODIGO_MATERIAL, P.TIPO_UNIDADE_EXPEDICAO,\n"
                           "       U.DESCRICAO DESC_UNIDADE, NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
                           "       NVL(P.PERMITE_PRODUCAO_ENCOMENDA, 0) PERMITE_PRODUCAO_ENCOMENDA, M.TIPO_MATERIAL,\n"
                           "       P.FORMA_EXPEDICAO_PADRAO, P.PERMITE_CARREGAR_PRODUCAO_DIA, P.TIPO_CLASSIFICACAO\n"
                           "  FROM VELDA_VEN.PRODUTO P, VELDA_MAT.UNIDADE_MEDIDA U, VELDA_MAT.MATERIAL M\n"
                           " WHERE P.CODIGO_PRODUTO = :PRODUTO AND U.CODIGO_UNIDADE_MEDIDA(+) = P.CODIGO_UNIDADE_MEDIDA\n"
                           "   AND M.CODIGO_MATERIAL(+) = P.CODIGO_MATERIAL"),
            {{"PRODUTO", codigo}});
        auto PR = [&](const char* nome) { return prod->FieldByName(QLatin1String(nome)); };
        const bool outro = New_produto != Old_produto;
        // 2.3 A new item takes the product's settings.
        if (Inserindo() && outro && vazio(P("NOTA_DEVOLUCAO")->Value()) && !prod->IsEmpty()) {
            I("TIPO_UNIDADE_MEDIDA")->SetValue(PR("TIPO_UNIDADE_EXPEDICAO")->Value());
            I("DESC_UNIDADE_PRODUTO")->SetValue(PR("DESC_UNIDADE")->Value());
            I("CODIGO_UNIDADE_MEDIDA")->SetValue(PR("CODIGO_UNIDADE_MEDIDA")->Value());
            // The product's made-to-order permission counts only when the detail form has that
            // kind of production switched on; in every other case the item gets 0.
            I("PRODUTO_ENCOMENDA")->SetAsInteger(detalhe && detalhe->vProducaoSobEncomenda ? PR("PERMITE_PRODUCAO_ENCOMENDA")->AsInteger() : 0);
            // Here "B" is the only mode allowed, so the radio is locked as well as set.
            if (PR("TIPO_MATERIAL")->AsString() == QLatin1String("S") || simplificado()) {
                I("MODO_EMBARQUE")->SetAsString(QStringLiteral("B"));
                rgFormaExpedicao->SetEnabled(false);
            } else if (TabExportacao->TabVisible() && gbExportacaoIndireta->Visible()) {
                // An indirect export takes "B" whatever the product's standard mode is.
                I("MODO_EMBARQUE")->SetAsString(QStringLiteral("B"));
            } else {
                // Only an explicit "L" gives "L". Any other content, a missing standard included,
                // falls back to "B".
                I("MODO_EMBARQUE")->SetAsString(PR("FORMA_EXPEDICAO_PADRAO")->AsString() == QLatin1String("L") ? QStringLiteral("L")
                                                                                                             : QStringLiteral("B"));
                // Free again after a product that locked it; the right below still applies.
                rgFormaExpedicao->SetEnabled(true);
            }
        }
        // 2.4 The product's line must be released to the representative; the rest of the entry is skipped.
        if (abreConsulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.LINHA_REPRESENTANTE\n"
                                        " WHERE SEQUENCIAL_LINHA = :LINHA AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                         {{"LINHA", PR("SEQUENCIAL_LINHA")->Value()}, {"REPRESENTANTE", P("CODIGO_REPRESENTANTE")->Value()}})
                ->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\r"
                                          "Verifique as preferências do cadastro do agente."),
                           ui::mtWarning, {ui::mbOK});
            // The code is removed so that the item does not keep a product the representative may
            // not sell.
            I("CODIGO_PRODUTO")->Clear();
            foca(Codigo_Produto);
            return;
        }
        // 2.5
        if (outro) {
            // Done only for a changed product, so that leaving the edit again with the same code
            // does not wipe a destination already chosen.
            I("PERMITE_CARREGAR_PRODUCAO_DIA")->SetValue(PR("PERMITE_CARREGAR_PRODUCAO_DIA")->Value());
            const bool cco = PR("TIPO_CLASSIFICACAO")->AsString() == QLatin1String("CCO");
            pnlDestinoAbate->SetVisible(cco);
            // The panel is hidden for other classifications, so its fields are emptied too;
            // otherwise a value from the former product would stay in the item unseen.
            if (!cco) {
                I("ID_DESTINO_ABATE")->Clear();
                I("DESCRICAO_DESTINO_ABATE")->Clear();
            }
        }
        // 2.6
        I("NOME")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                            QStringLiteral("CODIGO_PRODUTO"), codigo));
        // 2.7 The material's latest block entry decides.
        {
            // Newest entry first, and only the first row is read. A "B" followed later by another
            // type therefore no longer blocks, and a material with no entries passes.
            auto bloqueio = abreConsulta(QStringLiteral("SELECT TIPO FROM VELDA_MAT.HISTORICO_BLOQUEIO_MATERIAL\n"
                                                        " WHERE CODIGO_MATERIAL = :MATERIAL ORDER BY DATA DESC"),
                                         {{"MATERIAL", PR("CODIGO_MATERIAL")->Value()}});
            if (!bloqueio->IsEmpty() && bloqueio->Fields(0)->AsString() == QLatin1String("B")) {
                ui::MessageBox(QStringLiteral("Não é possível realizar esta operação com um material bloqueado"),
                               QStringLiteral("Material bloqueado"), ui::MB_ICONWARNING | ui::MB_OK);
                foca(Codigo_Produto);
                return;
            }
        }
        // 2.8 The discount edit follows the line's discount.
        {
            auto linha = abreConsulta(QStringLiteral("SELECT NVL(DESCONTO, 0) FROM VELDA_VEN.LINHA_REPRESENTANTE\n"
                                                     " WHERE SEQUENCIAL_LINHA = :LINHA AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                                      {{"LINHA", PR("SEQUENCIAL_LINHA")->Value()}, {"REPRESENTANTE", P("CODIGO_REPRESENTANTE")->Value()}});
            // A missing row and a discount of zero are treated alike: the edit is disabled and
            // greyed.
            const bool desconto = !linha->IsEmpty() && linha->Fields(0)->AsFloat() != 0;
            edtDesconto->SetEnabled(desconto);
            edtDesconto->SetColor(desconto ? ui::clWindow : ui::clSilver);
        }
        // 2.9, 2.10
        if (detalhe) detalhe->sequencial_linha = PR("SEQUENCIAL_LINHA")->AsFloat();
        // Set only after the product has passed every check above, so a refused one does not
        // replace the previous id.
        sequencial_produto = PR("SEQUENCIAL_PRODUTO")->AsFloat();
        // Q_Disponibilidade was closed at the start, so a refused or emptied product does not go
        // on showing the former one's figures.
        if (!prod->IsEmpty()) AbreDisponibilidade();
        // 2.11 The unit price.
        auto* lista = Lista();
        // True when prices may be altered and the order's condition flag is not 1. The branches
        // below then leave the price to the user, apart from the exceptions they make.
        const bool naoAutomatico = AlteraPreco && P("CONDICAO_DESCONTO_ACRESCER")->AsInteger() != 1;
        // With quantities negotiated per item the price is recalculated on every pass, even over
        // one already entered.
        if (lista && lista->vQtdeNegociadaPorItem) {
            I("VALOR_UNITARIO")->SetAsFloat(CalculaPrecoUnitario(produto));
        } else if (Inserindo()) {
            // When the auxiliary quantity is required, the unit is set again even if the product
            // did not change.
            if (detalhe && detalhe->vExigeInfQtdeAuxiliar == 1) I("CODIGO_UNIDADE_MEDIDA")->SetValue(PR("CODIGO_UNIDADE_MEDIDA")->Value());
            if (!naoAutomatico) I("VALOR_UNITARIO")->SetAsFloat(CalculaPrecoUnitario(produto));
        } else {
            // The item's SEQUENCIAL_PRODUTO is not written here, so it still leads to the code it
            // was stored with. Stored 100 and now 200: the price is recalculated, even where it is
            // left to the user. Still 100 with a price present: it is kept. Still 100 with no
            // price: it is calculated only in the automatic case.
            const QVariant gravado = BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
                                                     QStringLiteral("SEQUENCIAL_PRODUTO"), I("SEQUENCIAL_PRODUTO")->Value());
            if ((!naoAutomatico && I("VALOR_UNITARIO")->IsNull()) || gravado.toString() != I("CODIGO_PRODUTO")->AsString())
                I("VALOR_UNITARIO")->SetAsFloat(CalculaPrecoUnitario(produto));
        }
    }
    // 3. The default commission.
    Q_Comissao->Close();
    // The query is closed first and reopened, so that it runs for the current order.
    Q_Comissao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(P("SEQUENCIAL_PEDIDO")->Value());
    Q_Comissao->Open();
    // Opened on first need and then left open, so later passes reuse the rows.
    if (!Q_Parametro_Funcionario->Active()) Q_Parametro_Funcionario->Open();
    const bool alteraComissao = !Q_Comissao->IsEmpty() && Q_Comissao->Fields(0)->AsInteger() == 1;
    const bool veComissao = !Q_Parametro_Funcionario->IsEmpty() &&
                            Q_Parametro_Funcionario->FieldByName(QStringLiteral("PERMITE_VISUALIZAR_COMISSAO"))->AsInteger() == 1;
    // Both are required: the order must allow the commission to be changed and the employee must
    // be allowed to see it. Otherwise neither the value nor the controls are touched here.
    if (alteraComissao && veComissao) {
        auto Q = abreConsulta(QStringLiteral("SELECT VELDA_VEN.PKG_PEDIDO.COMISSAO(:PEDIDO, P.SEQUENCIAL_PRODUTO, :TABELA)\n"
                                             "  FROM VELDA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :PRODUTO"),
                              {{"PEDIDO", P("SEQUENCIAL_PEDIDO")->Value()},
                               {"TABELA", I("SEQUENCIAL_TABELA_PRECO")->Value()},
                               {"PRODUTO", I("CODIGO_PRODUTO")->Value()}});
        // No row or a null result counts as a commission of 0.
        const double padrao = Q->IsEmpty() || Q->Fields(0)->IsNull() ? 0 : Q->Fields(0)->AsFloat();
        if (item->State() != data::dsInsert && item->State() != data::dsEdit) item->Edit();
        // A new item takes the default on every pass. An existing one takes it only when empty, so
        // a stored 3 stays 3 even if the default is 5.
        if (Inserindo() || I("COMISSAO")->IsNull()) I("COMISSAO")->SetAsFloat(padrao);
        // Holds the default just calculated, not the item's own commission, which may differ.
        OldComissao = padrao;
        // The commission moves into the discount's place when that edit is hidden, or one row
        // below it otherwise. With the discount at 100, the edit goes to 128 and its labels to
        // 130; with it hidden, to 100 and 102.
        const int topo = edtDesconto->Visible() ? edtDesconto->Top() + 28 : edtDesconto->Top();
        lbComissao->SetTop(topo + 2);
        edtComissao->SetTop(topo);
        lbComissaoPerc->SetTop(topo + 2);
        lbComissao->SetVisible(true);
        edtComissao->SetVisible(true);
        lbComissaoPerc->SetVisible(true);
    }
    // 4.
    if (!produto.isEmpty()) Estoque_Vendas(produto);
    // 5. The customer's code of the product, from his latest order of it.
    if (detalhe && detalhe->vExigeInfPedidoCompraXML == 1 && !produto.isEmpty() && I("CODIGO_PRODUTO_CLIENTE")->AsString().isEmpty()) {
        // The current order and items without a customer code are left out, and the first row
        // wins. With codes in orders 50 and 70 the one from 70 is used, and within an order the
        // one from the highest item number.
        auto Q = abreConsulta(QStringLiteral("SELECT I.CODIGO_PRODUTO_CLIENTE FROM VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PEDIDO P, VELDA_VEN.PRODUTO PR\n"
                                             " WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                             "   AND PR.CODIGO_PRODUTO = :PRODUTO AND P.CODIGO_CLIENTE = :CLIENTE AND P.CODIGO_EMPRESA = :EMPRESA\n"
                                             "   AND P.SEQUENCIAL_PEDIDO <> :PEDIDO AND I.CODIGO_PRODUTO_CLIENTE IS NOT NULL\n"
                                             " ORDER BY P.SEQUENCIAL_PEDIDO DESC, I.SEQUENCIAL_ITEM_PEDIDO DESC"),
                              {{"PRODUTO", I("CODIGO_PRODUTO")->Value()},
                               {"CLIENTE", P("CODIGO_CLIENTE")->Value()},
                               {"EMPRESA", P("CODIGO_EMPRESA")->Value()},
                               {"PEDIDO", P("SEQUENCIAL_PEDIDO")->Value()}});
        if (!Q->IsEmpty()) I("CODIGO_PRODUTO_CLIENTE")->SetValue(Q->Fields(0)->Value());
    }
    // 6. A FIFO campaign on offer for this product, agent, table and day.
    if (I("CODIGO_PRODUTO")->AsString().isEmpty()) {
        pnlCampanha->SetVisible(false);
    } else {
        // Every join is an inner one, so a campaign counts only if it lists the product, the
        // representative and the price table. Truncating the dates makes both end days count in
        // full: an order issued at 15:00 on the last day still qualifies.
        const bool campanha =
            !abreConsulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.CAMPANHA_FIFO C, VELDA_VEN.CAMPANHA_FIFO_ITEM CI, VELDA_VEN.PRODUTO P,\n"
                                         "       VELDA_VEN.CAMPANHA_FIFO_REPRESENTANTE CR, VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE E,\n"
                                         "       VELDA_VEN.CAMPANHA_FIFO_TABELA_PRECO CT, VELDA_VEN.TABELA_PRECO T\n"
                                         " WHERE C.CODIGO_EMPRESA = :EMPRESA\n"
                                         "   AND TRUNC(:DATA) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)\n"
                                         "   AND CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND CI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                                         "   AND P.CODIGO_PRODUTO = :PRODUTO\n"
                                         "   AND CR.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                                         "   AND E.ID_ENTIDADE = R.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :ENTIDADE\n"
                                         "   AND CT.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO\n"
                                         "   AND T.NUMERO_TABELA = :NUMERO_TABELA"),
                          {{"EMPRESA", P("CODIGO_EMPRESA")->Value()},
                           {"DATA", P("DATA_EMISSAO")->Value()},
                           {"PRODUTO", I("CODIGO_PRODUTO")->Value()},
                           {"ENTIDADE", P("CODIGO_ENTIDADE_REPRESENTANTE")->Value()},
                           {"NUMERO_TABELA", P("NUMERO_TABELA")->Value()}})
                 ->IsEmpty();
        if (campanha) {
            // The panel must be shown before the focus call, because a control on a hidden panel
            // cannot take the focus and foca would skip it.
            pnlCampanha->SetVisible(true);
            foca(edtCampanha);
        } else {
            pnlCampanha->SetVisible(false);
            // Drops a campaign left from an earlier product. Testing for null and zero first
            // avoids writing to the item when there is nothing to remove.
            if (!I("ID_CAMPANHA_FIFO")->IsNull() && I("ID_CAMPANHA_FIFO")->AsFloat() != 0) I("ID_CAMPANHA_FIFO")->Clear();
        }
    }
    // 7.
    AplicaPermissaoFormaExpedicao();

}

void TF_DigitacaoPedidoDetalheProduto::rgTipoMedidaClick(ui::Component&) {
    auto* item = Item();
    // Only a click by the user, with the radio focused, empties the quantity, since a figure in
    // kilos means nothing in units. A change made from code, without that focus, leaves the
    // quantity alone.
    if (!item || !EmEdicao() || !rgTipoMedida->Focused()) return;
    item->FieldByName(QStringLiteral("QUANTIDADE"))->Clear();
}

void TF_DigitacaoPedidoDetalheProduto::rgTipoMedidaExit(ui::Component&) {
    auto* item = Item();
    if (!item || !EmEdicao()) return;
    // Only "U" counts as units; any other content, an empty field included, is described as kilos.
    const bool unidade = item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U");
    item->FieldByName(QStringLiteral("DESC_UNIDADE"))->SetAsString(unidade ? QStringLiteral("UNIDADE") : QStringLiteral("QUILOS"));
    item->FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    CalculaPesoMedio();
    // The name is read again from the product table by the item's current code, replacing whatever
    // the field held.
    item->FieldByName(QStringLiteral("NOME"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PRODUTO"),
                                   item->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value()));
}

void TF_DigitacaoPedidoDetalheProduto::rgFormaExpedicaoClick(ui::Component&) {
    auto* item = Item();
    if (!item) return;
    const bool manual = rgFormaExpedicao->Value() == QLatin1String("B");
    // In the simplified case "B" is final: the radio is locked and the auxiliary quantity panel is
    // left as it was.
    if (manual && simplificado()) {
        rgFormaExpedicao->SetEnabled(false);
        return;
    }
    auto* detalhe = Detalhe();
    // The auxiliary quantity shows only for "B" and only when the detail form requires it.
    // Choosing "L", or having no detail form, hides the panel.
    pnlQuantidadeAuxiliar->SetVisible(manual && detalhe && detalhe->vExigeInfQtdeAuxiliar == 1);
}
