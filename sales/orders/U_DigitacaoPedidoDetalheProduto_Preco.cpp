// The item dialog's arithmetic: the unit price chosen among the prices of the price table's function, the
// average weight per unit, the item total and its rounding, the quantity handlers, the fast entry to the next
// item, the item's own price table and its FIFO campaign.

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {
using pedido_detalhe::abreConsulta;
using pedido_detalhe::vazio;

// A null control and one that cannot take the focus are both skipped quietly, so callers need no
// test of their own.
void foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// Both spellings, "U" and "UN", mean the item is sold by the unit. Every other value, an empty one
// included, is handled as sold by weight, because CalculaPesoMedio simply negates this answer.
bool porUnidade(data::Dataset* item) {
    const QString tipo = item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString();
    return tipo == QLatin1String("U") || tipo == QLatin1String("UN");
}
}  // namespace

// ---- Unit price ---------------------------------------------------------------------------------------------

double TF_DigitacaoPedidoDetalheProduto::CalculaPrecoUnitario(const QString&) {
    // The product argument is ignored: product, quantity and campaign are taken from the item, the
    // order and the dialog's fields. The price is returned and not stored, so each caller writes
    // it to VALOR_UNITARIO itself. Without an item, an order or a detail form the result is 0.
    auto* item = Item();
    auto* pedido = Pedido();
    auto* detalhe = Detalhe();
    auto* lista = Lista();
    if (!item || !pedido || !detalhe) return 0;
    auto I = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    auto P = [pedido](const char* nome) { return pedido->FieldByName(QLatin1String(nome)); };
    // 1. The factor is the number the average label shows, taken from the value behind it (the label's text
    // cannot be read back once it shows a thousands separator).
    lbOrigemPreco->SetCaption(QString());
    // For an item sold by weight the factor is the number of units in the line; for one sold by
    // the unit it is the weight of one unit, and that only when the product is kept in KG. A unit
    // item of another measure gives 0.
    auto fator = [&] {
        if (!porUnidade(item)) return double(MediaQuantidade);
        return I("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG") ? xPeso : 0.0;
    };
    // The values left by the last CalculaPesoMedio are used first, and the averages are worked out
    // again only when they give no positive factor.
    double a = fator();
    if (a <= 0) {
        CalculaPesoMedio();
        a = fator();
    }
    // The neutral factor keeps the quantity as it is: 10 units of a product not kept in KG reach
    // the price query as 10, whereas 10 units of 2.5 kg reach it as 25.
    if (a <= 0) a = 1;
    // 2.
    double peso = 0, prevista = 0;
    // The price query gets either an expected quantity or a weight, and the other stays 0. With
    // negotiated quantities over the product mix it is the larger of the order's running total and
    // its forecast, so 120 already entered against 200 forecast asks for the price of 200.
    if (lista && lista->vExibirQtdeNegociadaMixProduto) {
        prevista = std::max(detalhe->Q_Item_Pedido->FindField(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))
                                ? detalhe->Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat()
                                : 0.0,
                            P("QUANTIDADE_PREVISTA")->AsFloat());
    } else {
        // Type "P" already carries a weight in QUANTIDADE, so the factor must not be applied to
        // it.
        peso = I("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P") ? I("QUANTIDADE")->AsFloat()
                                                                           : I("QUANTIDADE")->AsFloat() * a;
    }
    // 3.
    const double empresa = lista && lista->Q_Empresa->Active() && !lista->Q_Empresa->IsEmpty()
                               ? lista->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                               : P("CODIGO_EMPRESA")->AsFloat();
    // The arguments are positional and many share one type, so a swapped pair would compile
    // unnoticed. The campaign and the dialog's current price table go along, which is why both
    // have to be set before a price is asked for.
    detalhe->ConsultaPrecosTabela(P("DATA_EMISSAO")->AsDateTime(), I("ID_CAMPANHA_FIFO")->AsFloat(),
                                  I("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), prevista, peso, P("ID_SECAO_COMERCIAL")->AsFloat(),
                                  P("ID_ESPECIE_COBRANCA")->AsFloat(), P("CODIGO_REPRESENTANTE")->AsFloat(),
                                  P("SEQUENCIAL_REGIAO_VENDA")->AsFloat(), detalhe->sequencial_linha,
                                  P("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), P("CODIGO_CLIENTE")->AsFloat(), empresa,
                                  sequencial_produto, vSequencialTabelaPreco);
    data::Query* Q = detalhe->Q_PPL_TABELA_PRECO;
    // A missing row, a missing column and a zero price all come out as 0, which the choice below
    // reads as "no such price". Rounding to four places comes first, so an amount such as 0.00004
    // also counts as absent.
    auto preco = [Q](const char* nome) {
        if (Q->IsEmpty() || !Q->FindField(QLatin1String(nome))) return 0.0;
        return ArredondaDecimais(4, Q->FieldByName(QLatin1String(nome))->AsFloat());
    };
    // Five candidates come from the same row. A positive minimum price takes the place of the
    // table price, both as the fallback result and as the table value shown in the captions:
    // minimum 9.50 and table 10.00 give 9.50.
    const double minimo = preco("PRECO_MINIMO"), tabela = preco("PRECO_TABELA"), liberado = preco("PRECO_LIBERADO"),
                 promocao = preco("PRECO_PROMOCAO"), acordo = preco("PRECO_ACORDO");
    // 4.
    v_preco_tabela = minimo > 0 ? minimo : tabela;
    const QString valorTabela = rtl::FormatFloat(QStringLiteral("###,###,##0.0000"), v_preco_tabela);
    // 5.
    if (liberado > 0) {
        // The order of these three tests is the precedence: released price, then commercial
        // agreement, then promotion. The first positive one wins even if a later one is lower, so
        // an agreement at 12.00 beats a promotion at 10.00.
        lbOrigemPreco->SetCaption(QStringLiteral("(*Preço Liberado*) - Valor Tabela: ") + valorTabela);
        return liberado;
    }
    if (acordo > 0) {
        lbOrigemPreco->SetCaption(QStringLiteral("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: ") + valorTabela);
        return acordo;
    }
    if (promocao > 0) {
        lbOrigemPreco->SetCaption(QStringLiteral("(*Preço Promocional*) - Valor Tabela: ") + valorTabela);
        return promocao;
    }
    // The caption cleared at the start stays empty here, which tells the user that the plain table
    // price was taken.
    return v_preco_tabela;
}

// ---- Average weight and total -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CalculaPesoMedio() {
    // Sets xPeso, MediaPeso, MediaQuantidade and the two average labels, and leaves the item's
    // fields alone. CalculaPrecoUnitario and Valor_Total depend on these members, so a change in
    // their meaning reaches both the price and the total.
    auto* item = Item();
    if (!item) return;
    // Cleared first, so that figures of the previously calculated item cannot survive a branch
    // that does not set them.
    xPeso = MediaPeso = 0;
    MediaQuantidade = 0;
    auto campo = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    // An aggregate without GROUP BY returns one row even when nothing matches, so both sums can be
    // read without testing for an empty result.
    auto expedido = abreConsulta(QStringLiteral("SELECT SUM(NVL(QUANTIDADE_PESO, 0)), SUM(NVL(QUANTIDADE_EXPEDIDO, 0))\n"
                                                "  FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                                 {{"ITEM", campo("SEQUENCIAL_ITEM_PEDIDO")->Value()}});
    const double pesoExpedido = expedido->Fields(0)->AsFloat(), unidadesExpedidas = expedido->Fields(1)->AsFloat();
    xPeso = MediaPeso = pesoExpedido;
    const bool emQuilos = !porUnidade(item);
    const bool produtoKg = campo("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG");
    // Once the item is shipped, the real figures replace the estimate. Both sums must be nonzero,
    // which also protects the division below; otherwise the estimate from product or stock is
    // used.
    if (campo("EXPEDIDO_ITEM")->AsInteger() == 1 && pesoExpedido != 0 && unidadesExpedidas != 0) {
        if (emQuilos) {
            lbMediaTitulo->SetCaption(QStringLiteral("Unidade Média :"));
            // This is the count of units shipped for the whole line, and xPeso keeps the total
            // shipped weight in this branch.
            MediaQuantidade = int(unidadesExpedidas);
            lbMedia->SetCaption(rtl::FormatFloat(QStringLiteral(",0"), MediaQuantidade));
        } else {
            lbMediaTitulo->SetCaption(QStringLiteral("Peso Médio :"));
            // Here xPeso becomes the weight of one unit, 25 kg over 10 units giving 2.5, while
            // MediaPeso keeps the 25 kg.
            if (produtoKg) xPeso = pesoExpedido / unidadesExpedidas;
            lbMedia->SetCaption(produtoKg ? rtl::FormatFloat(QStringLiteral(",0.000"), xPeso) : QStringLiteral("0,000"));
        }
        return;
    }
    // The weight of one unit: the product's net weight, or the average of the boxes in stock where stock is
    // reserved (the net weight again when there are none).
    const QVariant codigo = campo("CODIGO_PRODUTO")->Value();
    auto* lista = Lista();
    // Closed or empty parameters count as stock not being reserved, which leads to the product's
    // net weight.
    const bool reservado = lista && lista->Q_Parametros->Active() && !lista->Q_Parametros->IsEmpty() &&
                           lista->Q_Parametros->FieldByName(QStringLiteral("UTILIZA_ESTOQUE_RESERVADO"))->AsInteger() == 1;
    // Kept as a lambda so that the lookup runs only on the paths that need it. An unknown product
    // or a null weight gives 0.
    auto pesoLiquido = [&] {
        const QVariant p = BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("PESO_LIQUIDO"),
                                           QStringLiteral("CODIGO_PRODUTO"), codigo);
        return p.isValid() && !p.isNull() ? p.toDouble() : 0.0;
    };
    const double quantidade = campo("QUANTIDADE")->AsFloat();
    if (!reservado) {
        xPeso = MediaPeso = pesoLiquido();
    } else {
        auto* pedido = Pedido();
        auto Q = abreConsulta(QStringLiteral("SELECT VELDA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(P.SEQUENCIAL_PRODUTO, :EMPRESA, :DATA, :ALMOXARIFADO)\n"
                                             "  FROM VELDA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :PRODUTO"),
                              {{"EMPRESA", pedido ? pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant()},
                               {"DATA", DataHoraServidor()},
                               {"ALMOXARIFADO", Codigo_Almoxarifado},
                               {"PRODUTO", codigo}});
        const double medio = Q->IsEmpty() ? 0 : Q->Fields(0)->AsFloat();
        xPeso = MediaPeso = medio;
        // No average from stock means falling back to the net weight. MediaPeso then holds the
        // weight of the whole line, not of one unit: 0.46 kg times 10 gives 4.6, with xPeso at
        // 0.46.
        if (medio == 0) {
            xPeso = pesoLiquido();
            MediaPeso = xPeso * quantidade;
        }
    }
    if (emQuilos) {
        lbMediaTitulo->SetCaption(QStringLiteral("Unidade Média :"));
        MediaQuantidade = 0;
        // Both values must be positive, since xPeso is the divisor; without them the count stays
        // 0, and CalculaPrecoUnitario then falls back to a factor of 1.
        if (xPeso > 0 && quantidade > 0) {
            // 1.15 kg of 0.46 kg is 2.5 units (3), not the binary 2.4999999999999996 (2).
            const double unidades = TruncaDecimais(4, hostdb::decimal::div(quantidade, xPeso));
            // A positive quantity counts as at least one unit: 0.1 kg of a 0.46 kg product is
            // 0.2173 units, which would round to 0.
            MediaQuantidade = std::max(1, int(ArredondaCurrency(unidades)));
        }
        lbMedia->SetCaption(rtl::FormatFloat(QStringLiteral(",0"), MediaQuantidade));
    } else {
        // For a product not kept in KG the label shows zero although xPeso may hold a weight, so
        // code that uses xPeso has to test the measure itself, as Valor_Total does.
        lbMediaTitulo->SetCaption(QStringLiteral("Peso Médio :"));
        lbMedia->SetCaption(produtoKg ? rtl::FormatFloat(QStringLiteral(",0.000"), xPeso) : QStringLiteral("0,000"));
    }
}

void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    auto* item = Item();
    if (!item) return;
    // The weight has to be refreshed before the amount, because a unit item of a KG product is
    // charged by xPeso below.
    CalculaPesoMedio();
    auto campo = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    // Worked as decimals, so that the rounding below meets the amount's own ties.
    namespace dec = hostdb::decimal;
    double bruto = dec::mul(campo("VALOR_UNITARIO")->AsFloat(), campo("QUANTIDADE")->AsFloat());
    // Such an item is priced per kilo but counted in units: 4 units of 2.5 kg at 10.00 make 4 x 10
    // x 2.5 = 100.00. With no known weight the amount becomes 0.
    if (porUnidade(item) && campo("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG"))
        bruto = dec::mul(bruto, xPeso);
    // DESCONTO is a percentage, so 5 on a gross amount of 100.00 leaves 95.00.
    const double total = dec::sub(bruto, dec::mul(dec::div(campo("DESCONTO")->AsFloat(), 100), bruto));
    // The field can be written only while the dataset is inserting or editing, and the method may
    // be called while it is merely browsing.
    if (item->State() != data::dsInsert && item->State() != data::dsEdit) item->Edit();
    // Both settings must match for the total to keep its full decimals. In every other case it is
    // rounded to cents, 12.3456 becoming 12.35.
    const bool moedaEstrangeira = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble() == 5860 &&
                                  LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble() == IndiceMoedaPedido;
    campo("VALOR_TOTAL")->SetAsFloat(moedaEstrangeira ? total : ArredondaDecimais(2, total));
}

// ---- Quantity ---------------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::QuantidadeEnter(ui::Component&) {
    auto* item = Item();
    if (!item) return;
    vUnidadeMedida = item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U") ? QStringLiteral("UN")
                                                                                                           : QStringLiteral("KG");
    if (Codigo_Produto->Text().trimmed().isEmpty()) foca(Codigo_Produto);
    // Starting point for QuantidadeExit, which compares against it to decide whether the quantity
    // really changed.
    Old_quantidade = item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
}

void TF_DigitacaoPedidoDetalheProduto::QuantidadeExit(ui::Component&) {
    // Leaving the field checks the shipment, then reprices if the rules below allow it, then
    // totals. An unchanged quantity, or an item not being edited, ends the handler before price
    // and total are touched.
    auto* item = Item();
    auto* pedido = Pedido();
    if (!item || !pedido) return;
    // 1. The shipped amount may not be undercut; the error keeps the focus here.
    if (ActiveControl()) VerificaExpedicao();
    // 2.
    New_quantidade = item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    // 3. Only a real change of quantity reprices.
    if (!EmEdicao() || New_quantidade == Old_quantidade) return;
    auto I = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    auto* lista = Lista();
    auto* detalhe = Detalhe();
    const QString produto = Codigo_Produto->Text().trimmed();
    // True when prices may be altered and the order's condition does not carry the flag value 1.
    // The price already in the item is then kept in the insert and edit branches below.
    const bool naoAutomatico = AlteraPreco && pedido->FieldByName(QStringLiteral("CONDICAO_DESCONTO_ACRESCER"))->AsInteger() != 1;
    // Quantity negotiated per item makes the price depend on the quantity, so this case comes
    // first and reprices even when naoAutomatico is true.
    if (lista && lista->vQtdeNegociadaPorItem) {
        I("VALOR_UNITARIO")->SetAsFloat(CalculaPrecoUnitario(produto));
    } else if (Inserindo()) {
        if (detalhe && detalhe->vExigeInfQtdeAuxiliar == 1 && !naoAutomatico)
            I("VALOR_UNITARIO")->SetAsFloat(CalculaPrecoUnitario(produto));
    } else if (!naoAutomatico && I("VALOR_UNITARIO")->IsNull()) {
        // On an existing item only a null price is filled in; a price of 0 counts as entered and
        // stays.
        I("VALOR_UNITARIO")->SetAsFloat(CalculaPrecoUnitario(produto));
    }
    // A campaign item is always repriced.
    if (I("ID_CAMPANHA_FIFO")->AsFloat() != 0) I("VALOR_UNITARIO")->SetAsFloat(CalculaPrecoUnitario(produto));
    // Must come last, since it reads the VALOR_UNITARIO that the lines above may just have
    // changed.
    Valor_Total();
}

// ---- Fast entry ---------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::AvancaProximoItem() {
    // Moves on only while inserting, with a product filled in and its field enabled. The exit
    // handlers below enable that field before calling, otherwise this test would stop them.
    if (!Codigo_Produto->Text().trimmed().isEmpty() && Codigo_Produto->Enabled() && Inserindo()) B_Novo->Click();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(ui::Component&) {
    auto* item = Item();
    if (!item || !EmEdicao()) return;
    // The total is brought up to date before any of the tests that may end the handler, so it is
    // right even when the entry does not move on.
    Valor_Total();
    if (semAvanco_) return;
    // The last visible field of the chain makes the move: with the discount or commission field on
    // screen, their own exit handlers take over from here.
    if (edtDesconto->Visible() || edtComissao->Visible()) return;
    if (item->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat() <= 0 ||
        item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0 || TabExportacao->TabVisible())
        return;
    Codigo_Produto->SetEnabled(true);
    B_Produto->SetEnabled(true);
    // An item being altered is saved at this point, while a new one goes on to the next entry.
    if (Alterando())
        B_Grava->Click();
    else
        AvancaProximoItem();
}

void TF_DigitacaoPedidoDetalheProduto::edtDescontoExit(ui::Component&) {
    auto* item = Item();
    if (!item || !EmEdicao()) return;
    Valor_Total();
    // A visible commission field comes after the discount, so the move is left to edtComissaoExit.
    if (semAvanco_ || edtComissao->Visible() || item->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat() <= 0) return;
    Codigo_Produto->SetEnabled(true);
    AvancaProximoItem();
}

void TF_DigitacaoPedidoDetalheProduto::edtComissaoExit(ui::Component&) {
    // Last link of the chain, so no later field has to be looked for here.
    if (!Item() || !EmEdicao()) return;
    Valor_Total();
    if (semAvanco_) return;
    Codigo_Produto->SetEnabled(true);
    AvancaProximoItem();
}

// ---- The item's own price table -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::cbTabelaPrecoCloseUp(ui::Component&) {
    // An empty choice or the table already in use changes nothing. This also keeps the work from
    // being done twice: once the new key is stored here, cbTabelaPrecoExit finds it equal and
    // returns.
    if (!vMultiTabelaAppPedido || vazio(cbTabelaPreco->KeyValue()) || cbTabelaPreco->KeyValue().toDouble() == vSequencialTabelaPreco)
        return;
    // Stored before anything else, because CalculaPrecoUnitario passes this member to the price
    // query.
    vSequencialTabelaPreco = cbTabelaPreco->KeyValue().toDouble();
    // Product and name are emptied so that the item has to take its product again under the new
    // table.
    Item()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Clear();
    Item()->FieldByName(QStringLiteral("NOME"))->Clear();
    Codigo_ProdutoExit(*Codigo_Produto);
    // The answer is not used: the call serves to show the warning, and the new table stays
    // selected.
    validaTabelaPrecoItem();
}

void TF_DigitacaoPedidoDetalheProduto::cbTabelaPrecoExit(ui::Component&) {
    // Catches a table changed without the list closing up on it, for example by keyboard. Unlike
    // the close-up, it does not run the product's exit handler.
    if (!vMultiTabelaAppPedido || vazio(cbTabelaPreco->KeyValue()) || cbTabelaPreco->KeyValue().toDouble() == vSequencialTabelaPreco)
        return;
    vSequencialTabelaPreco = cbTabelaPreco->KeyValue().toDouble();
    Item()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Clear();
    Item()->FieldByName(QStringLiteral("NOME"))->Clear();
    validaTabelaPrecoItem();
}

bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    // Makes three checks in turn and stops at the first that fails, after its message. With no
    // item, no list form or a closed order table there is nothing to check, and the answer is
    // true.
    auto* item = Item();
    auto* lista = Lista();
    if (!item || !lista || !lista->MainTable->Active()) return true;
    auto* pedido = lista->MainTable;
    const QVariant tabela = item->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value();
    // The first and third checks compare this number, so any record of TABELA_PRECO sharing it can
    // satisfy them. The blocking check uses the item's exact sequence instead.
    const QVariant numero = BuscaValorCampo(QStringLiteral("VELDA_VEN.TABELA_PRECO"), QStringLiteral("NUMERO_TABELA"),
                                            QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela);
    // Where the condition is looked up depends on TIPO_PRECO: for "CA" among the table's
    // conditions, for "CO" among its item prices, while "UN" passes with any condition.
    const QVariant condicao = pedido->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value();
    // Returns false so that a failing check can warn and leave in a single return statement.
    auto avisa = [](const char* texto) {
        ui::MessageDlg(QString::fromUtf8(texto), ui::mtWarning, {ui::mbOK});
        return false;
    };
    // 1. The table takes the order's payment condition.
    if (abreConsulta(QStringLiteral(
                         "SELECT 1 FROM VELDA_VEN.TABELA_PRECO T, VELDA_VEN.TABELA_PRECO_CONDICAO C\n"
                         " WHERE T.NUMERO_TABELA = :NUMERO AND T.TIPO_PRECO = 'CA'\n"
                         "   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO\n"
                         "UNION ALL\n"
                         "SELECT 1 FROM VELDA_VEN.TABELA_PRECO T, VELDA_VEN.ITEM_PRECO I\n"
                         " WHERE T.NUMERO_TABELA = :NUMERO AND T.TIPO_PRECO = 'CO'\n"
                         "   AND I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO\n"
                         "UNION ALL\n"
                         "SELECT 1 FROM VELDA_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO AND T.TIPO_PRECO = 'UN'"),
                     {{"NUMERO", numero}, {"CONDICAO", condicao}})
            ->IsEmpty())
        return avisa("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço "
                     "informada neste Item !");
    // 2. Blocked by its latest occurrence.
    auto ocorrencia = abreConsulta(QStringLiteral("SELECT SITUACAO FROM VELDA_VEN.OCORRENCIA_TABELA_PRECO\n"
                                                  " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA ORDER BY DATA DESC"),
                                   {{"TABELA", tabela}});
    // Rows come newest first, so the first one decides. A table without occurrences is not
    // blocked.
    if (!ocorrencia->IsEmpty() && ocorrencia->Fields(0)->AsString() == QLatin1String("B"))
        return avisa("Não é possível realizar esta operação com uma Tabela Bloqueada!");
    // 3. The client's table, or (for a client without tables) the representative's; of the company when
    // tables are kept per company.
    const bool descentralizada = lista->Q_Parametros->Active() && !lista->Q_Parametros->IsEmpty() &&
                                 lista->Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
    // Appended to both halves of the union, so that either kind of owner is limited to the order's
    // company.
    const QString daEmpresa = descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString();
    auto dono = std::make_unique<data::Query>(&Data_Base());
    // NOT EXISTS makes the client's own tables exclude the representative's: a client linked to
    // table 5 is refused table 7 even if the representative has it.
    dono->SQL().SetText(
        QStringLiteral("SELECT 1 FROM VELDA_VEN.TABELA_PRECO T, VELDA_VEN.TABELA_PRECO_REPRESENTANTE R\n"
                       " WHERE T.NUMERO_TABELA = :NUMERO AND R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                       "   AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.CODIGO_CLIENTE = :CLIENTE)") +
        daEmpresa +
        QStringLiteral("\nUNION ALL\n"
                       "SELECT 1 FROM VELDA_VEN.TABELA_PRECO T, VELDA_FIN.CLIENTE_TABELA_PRECO CT\n"
                       " WHERE T.NUMERO_TABELA = :NUMERO AND CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                       "   AND CT.CODIGO_CLIENTE = :CLIENTE") +
        daEmpresa);
    dono->ParamByName(QStringLiteral("NUMERO"))->SetValue(numero);
    dono->ParamByName(QStringLiteral("REPRESENTANTE"))->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
    dono->ParamByName(QStringLiteral("CLIENTE"))->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    // The parameter is in the text only when the company filter was appended, so it may be set
    // only then.
    if (descentralizada)
        dono->ParamByName(QStringLiteral("EMPRESA"))->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    dono->Open();
    if (dono->IsEmpty()) return avisa("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
    return true;
}

// ---- FIFO campaign ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(ui::Component&) {
    // Offers the campaigns that contain the item's product, belong to the order's company and
    // cover its issue date. TRUNC drops the time of day, so an order issued at 15:00 on the last
    // day still qualifies.
    auto* pedido = Pedido();
    auto* item = Item();
    if (!pedido || !item) return;
    F_PesquisaGlobal5->SetCaption(QStringLiteral("Pesquisa Campanha FIFO"));
    QVariant codigo;
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT C.ID_CAMPANHA_FIFO \"Código\", C.DESCRICAO \"Descrição\", C.DATA_VIGENCIA_INICIAL \"Vigência Inicial\",\n"
                       "       C.DATA_VIGENCIA_FINAL \"Vigência Final\"\n"
                       "  FROM VELDA_VEN.CAMPANHA_FIFO C, VELDA_VEN.CAMPANHA_FIFO_ITEM CI, VELDA_VEN.PRODUTO P\n"
                       " WHERE CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND CI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                       "   AND P.CODIGO_PRODUTO = :PRODUTO AND C.CODIGO_EMPRESA = :EMPRESA\n"
                       "   AND TRUNC(:DATA) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)\n"
                       " ORDER BY C.DATA_VIGENCIA_INICIAL DESC"),
        {{QStringLiteral("PRODUTO"), item->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value()},
         {QStringLiteral("EMPRESA"), pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
         {QStringLiteral("DATA"), pedido->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value()}},
        1, codigo, QString(), pgWordSearch, 2, 1);
    // The search form is shared, so its usual caption is put back before any early return.
    F_PesquisaGlobal5->SetCaption(QStringLiteral("Pesquisa"));
    // Nothing was chosen; the item keeps its campaign and is not put into edit.
    if (vazio(codigo)) return;
    if (!EmEdicao()) item->Edit();
    item->FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->SetValue(codigo);
    // Called directly so that a campaign picked from the list goes through the same validation,
    // description and repricing as a typed one.
    edtCampanhaExit(*edtCampanha);
}

void TF_DigitacaoPedidoDetalheProduto::edtCampanhaExit(ui::Component&) {
    auto* pedido = Pedido();
    auto* item = Item();
    if (!pedido || !item) return;
    auto I = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    const QVariant campanha = I("ID_CAMPANHA_FIFO")->Value();
    // Null and 0 both mean that the item has no campaign.
    if (!vazio(campanha) && campanha.toDouble() != 0) {
        const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_VEN.CAMPANHA_FIFO"), QStringLiteral("DESCRICAO"),
                                                   QStringLiteral("ID_CAMPANHA_FIFO"), campanha);
        if (!descricao.isValid() || descricao.isNull()) {
            if (edtCampanha->CanFocus()) {
                ui::MessageDlg(QStringLiteral("Não foi localizado Campanha. Por favor verifique."), ui::mtWarning, {ui::mbOK});
                I("DESCRICAO_CAMPANHA")->Clear();
                edtCampanha->SetFocus();
                // The silent exception ends the handler here, so neither the price nor the
                // availability is touched while the user corrects the code.
                rtl::Abort();
            }
        } else {
            // A typed code has not passed the search's filters, so product, company and date are
            // tested again. A campaign lacking this product or belonging to another company also
            // ends in the message below.
            const bool valida =
                !abreConsulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.CAMPANHA_FIFO C, VELDA_VEN.CAMPANHA_FIFO_ITEM CI, VELDA_VEN.PRODUTO P\n"
                                             " WHERE C.ID_CAMPANHA_FIFO = :CAMPANHA AND CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO\n"
                                             "   AND CI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :PRODUTO\n"
                                             "   AND C.CODIGO_EMPRESA = :EMPRESA\n"
                                             "   AND TRUNC(:DATA) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)"),
                              {{"CAMPANHA", campanha},
                               {"PRODUTO", I("CODIGO_PRODUTO")->Value()},
                               {"EMPRESA", pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
                               {"DATA", pedido->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value()}})
                     ->IsEmpty();
            if (!valida) {
                ui::MessageDlg(QStringLiteral("Data de vigência da campanha ") + rtl::VarToStr(campanha) +
                                   QStringLiteral(" está fora da data de emissão deste pedido!"),
                               ui::mtWarning, {ui::mbOK});
                foca(edtCampanha);
                rtl::Abort();
            }
            I("DESCRICAO_CAMPANHA")->SetValue(descricao);
            // The campaign is part of the price query, so the price is asked for again now that
            // the code is known to be valid.
            I("VALOR_UNITARIO")->SetAsFloat(CalculaPrecoUnitario(Codigo_Produto->Text().trimmed()));
        }
    } else {
        // Removing the campaign empties its description and leaves the unit price as it stands.
        I("DESCRICAO_CAMPANHA")->SetAsString(QString());
    }
    // Reached with or without a campaign, but not after one of the aborts above, and only once the
    // item has a product.
    if (!I("CODIGO_PRODUTO")->AsString().isEmpty()) AbreDisponibilidade();
}
