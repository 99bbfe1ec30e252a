#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"

#include <algorithm>
#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

double IndiceMoedaPedido = 0;
TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {
using pedido_detalhe::abreConsulta;
}  // namespace

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(ui::Component* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
    SetCaption(QStringLiteral("Detalhe Itens"));
    SetBounds(0, 0, 640, 420);
    pnlGeral = new ui::Panel(this, QStringLiteral("pnlGeral"), this);
    pnlGeral->SetAlign(ui::alClient);
    pnlGeral->SetCaption(QString());
    auto* detalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(owner);
    int topo = 8;
    auto edit = [&](const QString& nome, const QString& titulo, const char* campo) {
        auto* l = new ui::Label(this, QString(), pnlGeral);
        l->SetCaption(titulo);
        l->SetBounds(8, topo + 2, 150, 17);
        auto* e = new ui::DBEdit(this, nome, pnlGeral);
        e->SetBounds(160, topo, 120, 21);
        if (detalhe) e->SetDataSource(detalhe->DSQ_Item_Pedido);
        e->SetDataField(QLatin1String(campo));
        topo += 28;
        return e;
    };
    Codigo_Produto = edit(QStringLiteral("Codigo_Produto"), QStringLiteral("Produto"), "CODIGO_PRODUTO");
    edtQuantidade = edit(QStringLiteral("edtQuantidade"), QStringLiteral("Quantidade"), "QUANTIDADE");
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("Unitário"), "VALOR_UNITARIO");
    DBEdit6 = edit(QStringLiteral("DBEdit6"), QStringLiteral("Código Unidade Medida"), "UNIDADE_MEDIDA_FATURAMENTO");
    DBEdit10 = edit(QStringLiteral("DBEdit10"), QStringLiteral("Quantidade Auxiliar"), "QUANTIDADE_AUXILIAR");
    edtItemPedidoCliente = edit(QStringLiteral("edtItemPedidoCliente"), QStringLiteral("Item Pedido Cliente"),
                                "CODIGO_ITEM_PEDIDO_CLIENTE");
    edtCodigoProdutoCliente = edit(QStringLiteral("edtCodigoProdutoCliente"), QStringLiteral("Código Produto Cliente"),
                                   "CODIGO_PRODUTO_CLIENTE");
    lbMedia = new ui::Label(this, QStringLiteral("lbMedia"), pnlGeral);
    lbMedia->SetBounds(300, 64, 120, 17);
    lbMedia->SetCaption(QStringLiteral("0"));
    FirstTabField = Codigo_Produto;

    estoqueVenda_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Estoque_venda"));
    Q_Estoque_venda = estoqueVenda_.get();
    Q_Estoque_venda->SQL().SetText(
        QStringLiteral("SELECT 0 DISPONIVEL_CAIXA, 0 DISPONIVEL_PESO FROM DUAL WHERE 1 = 0"));
    parametroFuncionario_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Parametro_Funcionario"));
    Q_Parametro_Funcionario = parametroFuncionario_.get();
    Q_Parametro_Funcionario->SQL().SetText(QStringLiteral(
        "SELECT NVL(PERMITE_VISUALIZAR_COMISSAO, 0) PERMITE_VISUALIZAR_COMISSAO,\n"
        "       NVL(MODO_ALTERACAO_COMISSAO, 0) MODO_ALTERACAO_COMISSAO\n"
        "  FROM VELDA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = USER"));
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    if (F_DigitacaoPedidoDetalheProduto == this) F_DigitacaoPedidoDetalheProduto = nullptr;
}

data::Query* TF_DigitacaoPedidoDetalheProduto::Item() const {
    return MainTable;
}

void TF_DigitacaoPedidoDetalheProduto::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    auto* item = Item();
    if (!item) return;
    const bool inserindo = item->State() == data::dsInsert;
    if (!inserindo) {
        // Old unit codes are written back in the stored form.
        auto* tipo = item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
        if (tipo->AsString() == QLatin1String("UN")) tipo->SetAsString(QStringLiteral("U"));
        if (tipo->AsString() == QLatin1String("KG")) tipo->SetAsString(QStringLiteral("P"));
        Quantidade = item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    }
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    if (auto* lista = F_DigitacaoPedido; lista && lista->MainTable->Active()) {
        auto Q = abreConsulta(QStringLiteral("SELECT NVL(HABILITA_CRITERIO_FATURAMENTO, 0) FROM VELDA_VEN.PARAMETROS\n"
                                             " WHERE CODIGO_EMPRESA = :EMPRESA"),
                              {{"EMPRESA", lista->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
        vVisualizaCriterioFat = Q->IsEmpty() ? 0 : Q->Fields(0)->AsInteger();
    }
    vUnidadeMedida = inserindo || item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U")
                         ? QStringLiteral("UN")
                         : QStringLiteral("KG");
    if (!inserindo && edtQuantidade->CanFocus()) edtQuantidade->SetFocus();
}

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(ui::Component& sender) {
    ExecutaOnExit();
    Valor_Total();
    TF_DetailGrid5::B_NovoClick(sender);
}

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(ui::Component& sender) {
    ExecutaOnExit();
    Valor_Total();
    TF_DetailGrid5::B_GravaClick(sender);
}

void TF_DigitacaoPedidoDetalheProduto::CalculaPesoMedio() {
    auto* item = Item();
    if (!item) return;
    xPeso = MediaPeso = 0;
    MediaQuantidade = 0;
    auto campo = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    auto expedido = abreConsulta(QStringLiteral("SELECT SUM(NVL(QUANTIDADE_PESO, 0)), SUM(NVL(QUANTIDADE_EXPEDIDO, 0))\n"
                                                "  FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                                 {{"ITEM", campo("SEQUENCIAL_ITEM_PEDIDO")->Value()}});
    const double pesoExpedido = expedido->Fields(0)->AsFloat(), unidadesExpedidas = expedido->Fields(1)->AsFloat();
    xPeso = MediaPeso = pesoExpedido;
    const QString tipo = campo("TIPO_UNIDADE_MEDIDA")->AsString();
    const bool emQuilos = tipo != QLatin1String("U") && tipo != QLatin1String("UN");
    const bool produtoKg = campo("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG");
    if (campo("EXPEDIDO_ITEM")->AsInteger() == 1 && pesoExpedido != 0 && unidadesExpedidas != 0) {
        if (emQuilos) {
            MediaQuantidade = int(unidadesExpedidas);
            lbMedia->SetCaption(rtl::FormatFloat(QStringLiteral(",0"), MediaQuantidade));
        } else {
            if (produtoKg) xPeso = pesoExpedido / unidadesExpedidas;
            lbMedia->SetCaption(produtoKg ? rtl::FormatFloat(QStringLiteral(",0.000"), xPeso) : QStringLiteral("0,000"));
        }
        return;
    }
    // The product's net weight per unit (the reserved-stock average weight is the stock screens' business).
    const QVariant peso = BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("PESO_LIQUIDO"),
                                          QStringLiteral("CODIGO_PRODUTO"), campo("CODIGO_PRODUTO")->Value());
    xPeso = MediaPeso = peso.isValid() ? peso.toDouble() : 0;
    const double quantidade = campo("QUANTIDADE")->AsFloat();
    if (emQuilos) {
        MediaQuantidade = 0;
        if (xPeso > 0 && quantidade > 0) {
            const double unidades = std::trunc(quantidade / xPeso * 10000) / 10000;
            MediaQuantidade = std::max(1, int(std::floor(unidades) + ((unidades - std::floor(unidades)) >= 0.5 ? 1 : 0)));
        }
        lbMedia->SetCaption(rtl::FormatFloat(QStringLiteral(",0"), MediaQuantidade));
    } else {
        MediaPeso = xPeso * quantidade;
        lbMedia->SetCaption(produtoKg ? rtl::FormatFloat(QStringLiteral(",0.000"), xPeso) : QStringLiteral("0,000"));
    }
}

void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    auto* item = Item();
    if (!item) return;
    CalculaPesoMedio();
    auto campo = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    const QString tipo = campo("TIPO_UNIDADE_MEDIDA")->AsString();
    double bruto = campo("VALOR_UNITARIO")->AsFloat() * campo("QUANTIDADE")->AsFloat();
    if ((tipo == QLatin1String("U") || tipo == QLatin1String("UN")) && campo("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG"))
        bruto *= xPeso;
    const double total = bruto - campo("DESCONTO")->AsFloat() / 100 * bruto;
    if (item->State() != data::dsInsert && item->State() != data::dsEdit) item->Edit();
    const bool moedaEstrangeira = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble() == 5860 &&
                                  LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble() == IndiceMoedaPedido;
    campo("VALOR_TOTAL")->SetAsFloat(moedaEstrangeira ? total : ArredondaDecimais(2, total));
}

void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    auto* item = Item();
    if (!item) return;
    const bool porUnidade = item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U");
    auto Q = abreConsulta(porUnidade ? QStringLiteral("SELECT SUM(NVL(QUANTIDADE_EXPEDIDO, 0)) FROM VELDA_VEN.ITEM_PEDIDO\n"
                                                      " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM")
                                     : QStringLiteral("SELECT SUM(NVL(QUANTIDADE_PESO, 0)) FROM VELDA_VEN.ITEM_PEDIDO\n"
                                                      " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                          {{"ITEM", item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value()}});
    const double expedido = Q->Fields(0)->AsFloat();
    if (expedido > 0 && item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() < expedido)
        throw rtl::Exception(QStringLiteral("Este Item está Expedido. Somente quantidades maiores do que a expedida (") +
                             rtl::FormatFloat(QStringLiteral("###,###,##0.000"), expedido) +
                             QStringLiteral(") serão aceitas."));
}

bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double comissao) {
    if (!Q_Parametro_Funcionario->Active()) Q_Parametro_Funcionario->Open();
    if (Q_Parametro_Funcionario->IsEmpty() ||
        Q_Parametro_Funcionario->FieldByName(QStringLiteral("PERMITE_VISUALIZAR_COMISSAO"))->AsInteger() != 1)
        return true;
    const int modo = Q_Parametro_Funcionario->FieldByName(QStringLiteral("MODO_ALTERACAO_COMISSAO"))->AsInteger();
    if (modo == 1) {
        if (comissao > OldComissao) {
            ui::MessageDlg(QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!"),
                           ui::mtInformation, {ui::mbOK});
            return false;
        }
        return true;
    }
    if (modo != 0) return true;
    if (comissao < OldComissao) {
        ui::MessageDlg(QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"),
                       ui::mtInformation, {ui::mbOK});
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    auto* item = Item();
    ui::Control* alvo = item && item->State() == data::dsInsert ? static_cast<ui::Control*>(Codigo_Produto) : edtQuantidade;
    if (alvo->CanFocus()) alvo->SetFocus();
}

bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    auto* item = Item();
    auto* lista = F_DigitacaoPedido;
    if (!item || !lista || !lista->MainTable->Active()) return true;
    auto* pedido = lista->MainTable;
    const QVariant tabela = item->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value();
    const QVariant numero = BuscaValorCampo(QStringLiteral("VELDA_VEN.TABELA_PRECO"), QStringLiteral("NUMERO_TABELA"),
                                            QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela);
    const QVariant condicao = pedido->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value();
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
    if (!ocorrencia->IsEmpty() && ocorrencia->Fields(0)->AsString() == QLatin1String("B"))
        return avisa("Não é possível realizar esta operação com uma Tabela Bloqueada!");
    // 3. The client's table, or (for a client without tables) the representative's; of the company when
    // tables are kept per company.
    const bool descentralizada = lista->Q_Parametros->Active() && !lista->Q_Parametros->IsEmpty() &&
                                 lista->Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
    const QString daEmpresa = descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString();
    auto dono = std::make_unique<data::Query>(&Data_Base());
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
    if (descentralizada)
        dono->ParamByName(QStringLiteral("EMPRESA"))->SetValue(pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    dono->Open();
    if (dono->IsEmpty()) return avisa("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
    return true;
}
