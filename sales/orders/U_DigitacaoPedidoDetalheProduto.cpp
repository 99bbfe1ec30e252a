// The item dialog's screen, its show sequence with the locking by the order's state, the tool bar ("&Novo",
// "&Grava", "&Sair"), closing, the keys, and the checks the item posting rules borrow.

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
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

double IndiceMoedaPedido = 0;
TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {
using pedido_detalhe::abreConsulta;
using pedido_detalhe::vazio;

constexpr int VK_RETURN = 13;
constexpr int VK_F3 = 114;

void foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}
}  // namespace

// ---- Screen -------------------------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(ui::Component* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
    SetCaption(QStringLiteral("Detalhe Itens"));
    SetBounds(0, 0, 720, 560);
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    auto aba = [this](const char* nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, QLatin1String(nome), PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    TabGeral = aba("TabGeral", QStringLiteral("Geral"));
    TabCriterioExpedicao = aba("TabCriterioExpedicao", QStringLiteral("Critério Expedição"));
    TabCriterioFaturamento = aba("TabCriterioFaturamento", QStringLiteral("Critério Faturamento"));
    TabObservacao = aba("TabObservacao", QStringLiteral("Observação"));
    TabExportacao = aba("TabExportacao", QStringLiteral("Exportação"));

    parametroFuncionario_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Parametro_Funcionario"));
    Q_Parametro_Funcionario = parametroFuncionario_.get();
    Q_Parametro_Funcionario->SQL().SetText(QStringLiteral(
        "SELECT NVL(PERMITE_VISUALIZAR_COMISSAO, 0) PERMITE_VISUALIZAR_COMISSAO,\n"
        "       NVL(MODO_ALTERACAO_COMISSAO, 0) MODO_ALTERACAO_COMISSAO,\n"
        "       NVL(PERMITE_DESATIVAR_VALIDACAO, 0) PERMITE_DESATIVAR_VALIDACAO\n"
        "  FROM VELDA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = USER"));
    funcionario_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Funcionario"));
    Q_Funcionario = funcionario_.get();
    Q_Funcionario->SQL().SetText(QStringLiteral(
        "SELECT NVL(VERIFICA_ESTOQUE, 0) VERIFICA_ESTOQUE, NVL(VISUALIZA_CRITERIO_EXPEDICAO, 0) VISUALIZA_CRITERIO_EXPEDICAO\n"
        "  FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    comissao_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Comissao"));
    Q_Comissao = comissao_.get();
    Q_Comissao->SQL().SetText(QStringLiteral(
        "SELECT NVL(PAR.ALTERA_COMISSAO_ITEM_PEDIDO, 0) ALTERA_COMISSAO_ITEM_PEDIDO\n"
        "  FROM VELDA_VEN.PEDIDO P, VELDA_VEN.CATEGORIA_PEDIDO C, VELDA_FIN.REPRESENTANTE R, VELDA_VEN.PARAMETROS PAR\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "   AND PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA"));
    tabelaPreco_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_TabelaPreco"));
    Q_TabelaPreco = tabelaPreco_.get();
    dsTabelaPreco_ = std::make_unique<data::DataSource>(Q_TabelaPreco, QStringLiteral("DS_TabelaPreco"));
    DS_TabelaPreco = dsTabelaPreco_.get();

    CriaGeral();
    CriaCriterios();
    CriaFaturamentoExportacao();
    FirstTabField = Codigo_Produto;
    LigaEventos();
    LigaEventosCriterios();
    LigaEventosExportacao();
    // The campaign panel shows only once a product has a campaign to offer.
    pnlCampanha->SetVisible(false);
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    if (F_DigitacaoPedidoDetalheProduto == this) F_DigitacaoPedidoDetalheProduto = nullptr;
}

void TF_DigitacaoPedidoDetalheProduto::CriaGeral() {
    auto* detalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(Owner());
    data::DataSource* ds = detalhe ? detalhe->DSQ_Item_Pedido : nullptr;
    pnlGeral = new ui::Panel(this, QStringLiteral("pnlGeral"), TabGeral);
    pnlGeral->SetAlign(ui::alClient);
    pnlGeral->SetCaption(QString());
    auto rotulo = [this](ui::Control* pai, const QString& texto, int x, int y, int w = 150, const QString& nome = QString()) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y + 2, w, 17);
        return l;
    };
    auto edit = [&](ui::Control* pai, const char* nome, const char* campo, int x, int y, int w = 110) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), pai);
        e->SetBounds(x, y, w, 21);
        if (ds) e->SetDataSource(ds);
        e->SetDataField(QLatin1String(campo));
        return e;
    };
    auto texto = [&](ui::Control* pai, const char* nome, const char* campo, int x, int y, int w) {
        auto* t = new ui::DBText(this, QLatin1String(nome), pai);
        t->SetBounds(x, y + 2, w, 17);
        if (ds) t->SetDataSource(ds);
        t->SetDataField(QLatin1String(campo));
        return t;
    };
    auto botao = [this](ui::Control* pai, const char* nome, int x, int y, const QString& dica = QString()) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pai);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 22);
        if (!dica.isEmpty()) {
            b->SetHint(dica);
            b->SetShowHint(true);
        }
        return b;
    };
    auto radio = [&](const char* nome, const QString& titulo, const char* campo, const QStringList& itens,
                     const QStringList& valores, int x, int y, int w) {
        auto* r = new ui::DBRadioGroup(this, QLatin1String(nome), pnlGeral);
        r->SetCaption(titulo);
        r->SetItems(itens);
        r->SetValues(valores);
        r->SetColumns(int(itens.size()));
        r->SetBounds(x, y, w, 48);
        if (ds) r->SetDataSource(ds);
        r->SetDataField(QLatin1String(campo));
        return r;
    };

    pnlTabelaPreco = new ui::Panel(this, QStringLiteral("pnlTabelaPreco"), pnlGeral);
    pnlTabelaPreco->SetBounds(0, 4, 700, 28);
    pnlTabelaPreco->SetCaption(QString());
    rotulo(pnlTabelaPreco, QStringLiteral("Tabela Preço"), 8, 3, 100);
    cbTabelaPreco = new ui::DBLookupComboBox(this, QStringLiteral("cbTabelaPreco"), pnlTabelaPreco);
    cbTabelaPreco->SetBounds(110, 3, 360, 21);
    if (ds) cbTabelaPreco->SetDataSource(ds);
    cbTabelaPreco->SetDataField(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    cbTabelaPreco->SetListSource(DS_TabelaPreco);
    cbTabelaPreco->SetKeyField(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    cbTabelaPreco->SetListField(QStringLiteral("DESCRICAO"));

    rotulo(pnlGeral, QStringLiteral("Produto"), 8, 38, 100);
    Codigo_Produto = edit(pnlGeral, "Codigo_Produto", "CODIGO_PRODUTO", 110, 38, 90);
    B_Produto = botao(pnlGeral, "B_Produto", 202, 38);
    DBTextNome = texto(pnlGeral, "DBTextNome", "NOME", 230, 38, 460);

    rgTipoMedida = radio("rgTipoMedida", QStringLiteral("Tipo de Medida"), "TIPO_UNIDADE_MEDIDA",
                         {QStringLiteral("Unidade"), QStringLiteral("Quilos")}, {QStringLiteral("U"), QStringLiteral("P")},
                         8, 66, 200);
    rgFormaExpedicao = radio("rgFormaExpedicao", QStringLiteral("Forma de Expedição"), "MODO_EMBARQUE",
                             {QStringLiteral("Leitor"), QStringLiteral("Manual")}, {QStringLiteral("L"), QStringLiteral("B")},
                             216, 66, 200);
    rgTipoVenda = radio("rgTipoVenda", QStringLiteral("Tipo Venda"), "PRODUTO_ENCOMENDA",
                        {QStringLiteral("Estoque"), QStringLiteral("Por Encomenda")}, {QStringLiteral("0"), QStringLiteral("1")},
                        424, 66, 260);

    rotulo(pnlGeral, QStringLiteral("Quantidade"), 8, 116, 100);
    edtQuantidade = edit(pnlGeral, "edtQuantidade", "QUANTIDADE", 110, 116);
    DBTextUnidade = texto(pnlGeral, "DBTextUnidade", "DESC_UNIDADE", 226, 116, 80);
    pnlRefaturamento = new ui::Panel(this, QStringLiteral("pnlRefaturamento"), pnlGeral);
    pnlRefaturamento->SetBounds(310, 112, 200, 28);
    pnlRefaturamento->SetCaption(QString());
    rotulo(pnlRefaturamento, QStringLiteral("Unidade"), 4, 4, 60);
    edtQuantidadeExpedido = edit(pnlRefaturamento, "edtQuantidadeExpedido", "QUANTIDADE_EXPEDIDO", 70, 4, 110);

    auto caixa = [&](const char* nome, const QString& titulo, int x, ui::Label*& volumes, ui::Label*& quantidade,
                     ui::SpeedButton*& atualiza, const char* nomeBotao) {
        auto* g = new ui::GroupBox(this, QLatin1String(nome), pnlGeral);
        g->SetCaption(titulo);
        g->SetBounds(x, 146, 330, 62);
        rotulo(g, QStringLiteral("Volumes"), 8, 16, 60);
        volumes = rotulo(g, QStringLiteral("0,000"), 80, 16, 100, QLatin1String(nome) + QStringLiteral("Volumes"));
        rotulo(g, QStringLiteral("Quantidade"), 8, 36, 70);
        quantidade = rotulo(g, QStringLiteral("0,000"), 80, 36, 160, QLatin1String(nome) + QStringLiteral("Quantidade"));
        atualiza = botao(g, nomeBotao, 296, 16, QStringLiteral("Atualizar Situação do Cliente"));
        return g;
    };
    gbEstoqueVirtual = caixa("gbEstoqueVirtual", QStringLiteral("Estoque Comercial"), 8, lbEstoqueVirtualVolumes,
                             lbEstoqueVirtualQuantidade, B_AtualizaEstoqueVirtual, "B_AtualizaEstoqueVirtual");
    gbEstoqueDisponibilidade =
        caixa("gbEstoqueDisponibilidade", QStringLiteral("Estoque Vendas (Cota)"), 350, lbDisponibilidadeVolumes,
              lbDisponibilidadeQuantidade, B_AtualizaDisponibilidade, "B_AtualizaDisponibilidade");

    rotulo(pnlGeral, QStringLiteral("Unitário"), 8, 216, 100);
    DBEdit3 = edit(pnlGeral, "DBEdit3", "VALOR_UNITARIO", 110, 216);
    lbDesconto = rotulo(pnlGeral, QStringLiteral("Desconto"), 240, 216, 70, QStringLiteral("lbDesconto"));
    edtDesconto = edit(pnlGeral, "edtDesconto", "DESCONTO", 310, 216, 70);
    lbDesconto->SetVisible(false);
    edtDesconto->SetVisible(false);
    lbComissao = rotulo(pnlGeral, QStringLiteral("Comissão"), 240, 216, 70, QStringLiteral("lbComissao"));
    edtComissao = edit(pnlGeral, "edtComissao", "COMISSAO", 310, 216, 70);
    lbComissaoPerc = rotulo(pnlGeral, QStringLiteral("%"), 384, 216, 20, QStringLiteral("lbComissaoPerc"));
    rotulo(pnlGeral, QStringLiteral("Total do Item"), 8, 244, 100);
    edtValorTotal = edit(pnlGeral, "edtValorTotal", "VALOR_TOTAL", 110, 244);
    edtValorTotal->SetReadOnly(true);
    edtValorTotal->SetTabStop(false);
    rotulo(pnlGeral, QStringLiteral("Total do Pedido"), 240, 244, 100);
    edtTotalPedido = edit(pnlGeral, "edtTotalPedido", "VALOR_TOTAL_GERAL_PEDIDO", 344, 244);
    edtTotalPedido->SetReadOnly(true);
    edtTotalPedido->SetTabStop(false);
    lbMediaTitulo = rotulo(pnlGeral, QStringLiteral("Peso Médio :"), 470, 244, 110, QStringLiteral("lbMediaTitulo"));
    lbMedia = rotulo(pnlGeral, QStringLiteral("0"), 580, 244, 100, QStringLiteral("lbMedia"));
    lbOrigemPreco = rotulo(pnlGeral, QString(), 8, 270, 680, QStringLiteral("lbOrigemPreco"));
    lbOrigemPreco->SetFontColor(ui::clRed);

    pnlQuantidadeAuxiliar = new ui::Panel(this, QStringLiteral("pnlQuantidadeAuxiliar"), pnlGeral);
    pnlQuantidadeAuxiliar->SetBounds(0, 294, 700, 28);
    pnlQuantidadeAuxiliar->SetCaption(QString());
    rotulo(pnlQuantidadeAuxiliar, QStringLiteral("Quantidade Auxiliar"), 8, 3, 100);
    DBEdit10 = edit(pnlQuantidadeAuxiliar, "DBEdit10", "QUANTIDADE_AUXILIAR", 110, 3);
    texto(pnlQuantidadeAuxiliar, "DBTextUnidadeProduto", "DESC_UNIDADE_PRODUTO", 226, 3, 200);

    pnlCampanha = new ui::Panel(this, QStringLiteral("pnlCampanha"), pnlGeral);
    pnlCampanha->SetBounds(0, 324, 700, 28);
    pnlCampanha->SetCaption(QString());
    rotulo(pnlCampanha, QStringLiteral("Campanha"), 8, 3, 100);
    edtCampanha = edit(pnlCampanha, "edtCampanha", "ID_CAMPANHA_FIFO", 110, 3, 90);
    B_Campanha = botao(pnlCampanha, "B_Campanha", 202, 3);
    texto(pnlCampanha, "DBTextCampanha", "DESCRICAO_CAMPANHA", 230, 3, 400);

    pnlCliente = new ui::Panel(this, QStringLiteral("pnlCliente"), pnlGeral);
    pnlCliente->SetBounds(0, 354, 700, 28);
    pnlCliente->SetCaption(QString());
    rotulo(pnlCliente, QStringLiteral("Item Pedido Cliente"), 8, 3, 100);
    edtItemPedidoCliente = edit(pnlCliente, "edtItemPedidoCliente", "CODIGO_ITEM_PEDIDO_CLIENTE", 110, 3);
    rotulo(pnlCliente, QStringLiteral("Código Produto Cliente"), 240, 3, 140);
    edtCodigoProdutoCliente = edit(pnlCliente, "edtCodigoProdutoCliente", "CODIGO_PRODUTO_CLIENTE", 384, 3, 160);

    DBMemoObservacao = new ui::DBMemo(this, QStringLiteral("DBMemoObservacao"), TabObservacao);
    DBMemoObservacao->SetAlign(ui::alClient);
    if (ds) DBMemoObservacao->SetDataSource(ds);
    DBMemoObservacao->SetDataField(QStringLiteral("OBSERVACAO"));
}

void TF_DigitacaoPedidoDetalheProduto::LigaEventos() {
    Codigo_Produto->OnEnter = [this](ui::Component& s) { Codigo_ProdutoEnter(s); };
    Codigo_Produto->OnExit = [this](ui::Component& s) { Codigo_ProdutoExit(s); };
    Codigo_Produto->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == VK_F3 && B_Produto->Enabled()) {
            B_Produto->Click();
        } else if (key == VK_RETURN && Codigo_Produto->Text().trimmed().isEmpty()) {
            key = 0;
            B_Sair->Click();
        }
    };
    B_Produto->OnClick = [this](ui::Component& s) { B_ProdutoClick(s); };
    rgTipoMedida->OnClick = [this](ui::Component& s) { rgTipoMedidaClick(s); };
    rgTipoMedida->OnExit = [this](ui::Component& s) { rgTipoMedidaExit(s); };
    rgFormaExpedicao->OnClick = [this](ui::Component& s) { rgFormaExpedicaoClick(s); };
    for (ui::DBEdit* e : {edtQuantidade, edtQuantidadeExpedido, DBEdit10}) {
        e->OnEnter = [this](ui::Component& s) { QuantidadeEnter(s); };
        e->OnExit = [this](ui::Component& s) { QuantidadeExit(s); };
    }
    DBEdit3->OnExit = [this](ui::Component& s) { DBEdit3Exit(s); };
    edtDesconto->OnExit = [this](ui::Component& s) { edtDescontoExit(s); };
    edtDesconto->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == VK_RETURN) AvancaProximoItem();
    };
    edtComissao->OnExit = [this](ui::Component& s) { edtComissaoExit(s); };
    cbTabelaPreco->OnClick = [this](ui::Component& s) { cbTabelaPrecoCloseUp(s); };
    cbTabelaPreco->OnExit = [this](ui::Component& s) { cbTabelaPrecoExit(s); };
    B_Campanha->OnClick = [this](ui::Component& s) { B_CampanhaClick(s); };
    edtCampanha->OnExit = [this](ui::Component& s) { edtCampanhaExit(s); };
    edtCampanha->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == VK_F3) B_Campanha->Click();
    };
    B_AtualizaEstoqueVirtual->OnClick = [this](ui::Component&) {
        if (!Codigo_Produto->Text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->Text().trimmed());
    };
    B_AtualizaDisponibilidade->OnClick = [this](ui::Component&) {
        if (!Q_Disponibilidade->Active()) return;
        Q_Disponibilidade->Close();
        Q_Disponibilidade->Open();
        MostraEstoques();
    };
    PageControl1->OnChange = [this](ui::Component&) { AtualizaQuantidadeExportacao(); };
}

// ---- Context ------------------------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalhe* TF_DigitacaoPedidoDetalheProduto::Detalhe() const {
    return dynamic_cast<TF_DigitacaoPedidoDetalhe*>(Owner());
}

TF_DigitacaoPedido* TF_DigitacaoPedidoDetalheProduto::Lista() const {
    return F_DigitacaoPedido;
}

data::Dataset* TF_DigitacaoPedidoDetalheProduto::Pedido() const {
    if (auto* lista = Lista(); lista && lista->MainTable->Active()) return lista->MainTable;
    if (auto* d = Detalhe(); d && d->MainTable && d->MainTable->Active()) return d->MainTable;
    return nullptr;
}

bool TF_DigitacaoPedidoDetalheProduto::Inserindo() const {
    return Item() && Item()->State() == data::dsInsert;
}

bool TF_DigitacaoPedidoDetalheProduto::Alterando() const {
    return Item() && Item()->State() == data::dsEdit;
}

bool TF_DigitacaoPedidoDetalheProduto::simplificado() const {
    auto* lista = Lista();
    return lista && lista->ProcessoSimplificadoExpedicaoManual;
}

// ---- Show -----------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::FormShow(ui::Component& sender) {
    // 1.
    TF_DetailGrid5::FormShow(sender);
    auto* item = Item();
    auto* detalhe = Detalhe();
    auto* pedido = Pedido();
    if (!item || !pedido) return;
    auto I = [item](const char* nome) { return item->FieldByName(QLatin1String(nome)); };
    auto P = [pedido](const char* nome) { return pedido->FieldByName(QLatin1String(nome)); };
    const bool inserindo = Inserindo();
    const bool alterando = Alterando();
    const QVariant empresa = P("CODIGO_EMPRESA")->Value();

    // 2.
    rgTipoVenda->SetVisible(detalhe && detalhe->vProducaoSobEncomenda);
    // 3. The item's own price table.
    vMultiTabelaAppPedido = LeConfiguracao(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    pnlTabelaPreco->SetVisible(vMultiTabelaAppPedido);
    vSequencialTabelaPreco = P("SEQUENCIAL_TABELA_PRECO")->AsFloat();
    if (vMultiTabelaAppPedido && detalhe) {
        Q_TabelaPreco->Close();
        const bool porTipo = P("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
        Q_TabelaPreco->SQL().SetText(QStringLiteral("SELECT TMP.* FROM (") + detalhe->alimentaSqlTabelaPreco(QStringLiteral("P")) +
                                     QStringLiteral(") TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA") +
                                     (porTipo ? QStringLiteral(" AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA") : QString()));
        auto liga = [this](const char* nome, const QVariant& v) {
            if (auto* p = Q_TabelaPreco->Params().FindParam(QLatin1String(nome))) p->SetValue(v);
        };
        liga("CLIENTE", P("CODIGO_CLIENTE")->Value());
        liga("REPRESENTANTE", P("CODIGO_REPRESENTANTE")->Value());
        liga("EMPRESA", empresa);
        liga("VARIACAO_UNIDADE_VENDIDA", P("VARIACAO_UNIDADE_VENDIDA")->Value());
        liga("TIPO_QTDE_NEGOCIADA", P("TIPO_QTDE_NEGOCIADA")->Value());
        Q_TabelaPreco->Open();
        cbTabelaPreco->RefreshList();
        if (inserindo) {
            cbTabelaPreco->SetEnabled(true);
            I("SEQUENCIAL_TABELA_PRECO")->SetValue(P("SEQUENCIAL_TABELA_PRECO")->Value());
            cbTabelaPreco->SetKeyValue(P("SEQUENCIAL_TABELA_PRECO")->Value());
        } else {
            cbTabelaPreco->SetEnabled(false);
        }
        if (!Q_TabelaPreco->IsEmpty() && !vazio(cbTabelaPreco->KeyValue()))
            vSequencialTabelaPreco = cbTabelaPreco->KeyValue().toDouble();
    }
    // 4. The company's default warehouse, when it exists.
    Codigo_Almoxarifado = 0;
    {
        auto Q = abreConsulta(QStringLiteral("SELECT PAR.ALMOXARIFADO_PADRAO FROM VELDA_VEN.PARAMETROS PAR, VELDA_MAT.V_ALMOXARIFADO A\n"
                                             " WHERE PAR.CODIGO_EMPRESA = :EMPRESA AND A.CODIGO_ALMOXARIFADO = PAR.ALMOXARIFADO_PADRAO\n"
                                             "   AND A.CODIGO_EMPRESA = :EMPRESA"),
                              {{"EMPRESA", empresa}});
        if (!Q->IsEmpty()) Codigo_Almoxarifado = Q->Fields(0)->AsFloat();
    }
    // 5.
    Old_produto = I("CODIGO_PRODUTO")->AsString();
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    if (detalhe) detalhe->old_sequencial_produto = I("SEQUENCIAL_PRODUTO")->AsFloat();
    sequencial_produto = I("SEQUENCIAL_PRODUTO")->AsFloat();
    // The quota of the item's own product (the key is taken before the query reads it).
    if (!inserindo) AbreDisponibilidade();
    PageControl1->SetActivePage(TabGeral);
    // 6. Whether the table's type lets the user change the price.
    {
        auto Q = abreConsulta(QStringLiteral("SELECT NVL(TT.PERMITIR_ALTERAR_PRECO, 1) FROM VELDA_VEN.TABELA_PRECO T, VELDA_VEN.TIPO_TABELA TT\n"
                                             " WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA AND TT.ID_TIPO_TABELA(+) = T.ID_TIPO_TABELA"),
                              {{"TABELA", vSequencialTabelaPreco}});
        AlteraPreco = Q->IsEmpty() || Q->Fields(0)->AsInteger() == 1;
    }
    // 7.
    foca(Codigo_Produto);
    // 8. Old unit codes are written back in the stored form.
    if (!inserindo) {
        auto* tipo = I("TIPO_UNIDADE_MEDIDA");
        if (tipo->AsString() == QLatin1String("UN")) tipo->SetAsString(QStringLiteral("U"));
        if (tipo->AsString() == QLatin1String("KG")) tipo->SetAsString(QStringLiteral("P"));
    }
    // 9.
    CalculaPesoMedio();
    // 10. Locking by the order's state.
    const bool travado = P("FECHADO")->AsInteger() == 1 || !P("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    const bool refaturado =
        !travado && !abreConsulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO R, VELDA_VEN.DEVOLUCAO_PEDIDO D\n"
                                                 " WHERE R.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO AND R.SEQUENCIAL_PEDIDO = :PEDIDO"),
                                  {{"PEDIDO", P("SEQUENCIAL_PEDIDO")->Value()}})
                         ->IsEmpty();
    auto produtoHabilitado = [&](bool h) {
        Codigo_Produto->SetEnabled(h);
        B_Produto->SetEnabled(h);
        rgTipoMedida->SetEnabled(h);
        rgFormaExpedicao->SetEnabled(h);
    };
    if (travado) {
        produtoHabilitado(false);
        edtQuantidade->SetEnabled(false);
        DBEdit3->SetEnabled(false);
        pnlRefaturamento->SetVisible(false);
        gbExportacaoIndireta->SetEnabled(false);
    } else if (refaturado) {
        produtoHabilitado(false);
        edtQuantidade->SetEnabled(I("TRAVA_QTDE_ITEM_REFATURADO")->AsInteger() != 1);
        pnlRefaturamento->SetVisible(I("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P"));
        edtQuantidadeExpedido->SetEnabled(edtQuantidade->Enabled());
    } else {
        produtoHabilitado(true);
        if (simplificado()) rgFormaExpedicao->SetEnabled(false);
        edtQuantidade->SetEnabled(true);
        pnlRefaturamento->SetVisible(false);
        gbExportacaoIndireta->SetEnabled(true);
    }
    // 11.
    if (!inserindo) Quantidade = I("QUANTIDADE")->AsFloat();
    // 12. Commission.
    lbComissao->SetVisible(false);
    edtComissao->SetVisible(false);
    lbComissaoPerc->SetVisible(false);
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    const bool veComissao = !Q_Parametro_Funcionario->IsEmpty() &&
                            Q_Parametro_Funcionario->FieldByName(QStringLiteral("PERMITE_VISUALIZAR_COMISSAO"))->AsInteger() == 1;
    OldComissao = 0;
    if (!inserindo) {
        Q_Comissao->Close();
        Q_Comissao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(P("SEQUENCIAL_PEDIDO")->Value());
        Q_Comissao->Open();
        if (!Q_Comissao->IsEmpty() && Q_Comissao->Fields(0)->AsInteger() == 1 && veComissao) {
            const int topo = edtDesconto->Visible() ? edtDesconto->Top() + 28 : edtDesconto->Top();
            lbComissao->SetTop(topo + 2);
            edtComissao->SetTop(topo);
            lbComissaoPerc->SetTop(topo + 2);
            lbComissao->SetVisible(true);
            edtComissao->SetVisible(true);
            lbComissaoPerc->SetVisible(true);
        }
        // The reference of the commission right for an item being changed: its default commission.
        auto Q = abreConsulta(QStringLiteral("SELECT VELDA_VEN.PKG_PEDIDO.COMISSAO(:PEDIDO, :PRODUTO, :TABELA) FROM DUAL"),
                              {{"PEDIDO", P("SEQUENCIAL_PEDIDO")->Value()},
                               {"PRODUTO", I("SEQUENCIAL_PRODUTO")->Value()},
                               {"TABELA", I("SEQUENCIAL_TABELA_PRECO")->IsNull() ? P("SEQUENCIAL_TABELA_PRECO")->Value()
                                                                                  : I("SEQUENCIAL_TABELA_PRECO")->Value()}});
        OldComissao = Q->IsEmpty() ? 0 : Q->Fields(0)->AsFloat();
    }
    // 13.
    pnlDesativarValidacao->SetVisible(!Q_Parametro_Funcionario->IsEmpty() &&
                                      Q_Parametro_Funcionario->FieldByName(QStringLiteral("PERMITE_DESATIVAR_VALIDACAO"))->AsInteger() == 1);
    TabCriterioExpedicao->SetTabVisible(!Q_Funcionario->IsEmpty() &&
                                        Q_Funcionario->FieldByName(QStringLiteral("VISUALIZA_CRITERIO_EXPEDICAO"))->AsInteger() == 1);
    // 14.
    CarregaCriterios();
    AtualizaDadosReserva();
    situacao_alteracao = 0;
    // 15.
    {
        auto Q = abreConsulta(QStringLiteral("SELECT NVL(HABILITA_CRITERIO_FATURAMENTO, 0) FROM VELDA_VEN.PARAMETROS\n"
                                             " WHERE CODIGO_EMPRESA = :EMPRESA"),
                              {{"EMPRESA", empresa}});
        vVisualizaCriterioFat = Q->IsEmpty() ? 0 : Q->Fields(0)->AsInteger();
    }
    TabCriterioFaturamento->SetTabVisible(vVisualizaCriterioFat == 1);
    // 16.
    lbOrigemPreco->SetCaption(QString());
    vUnidadeMedida = inserindo || I("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U") ? QStringLiteral("UN")
                                                                                          : QStringLiteral("KG");
    // 17. Stock boxes.
    MostraEstoques();
    if (!inserindo) {
        Estoque_Vendas(I("CODIGO_PRODUTO")->AsString());
        I("QUANTIDADE")->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    } else {
        Q_Estoque_venda->Close();
    }
    // 18.
    pnlDestinoAbate->SetVisible(I("TIPO_CLASSIFICACAO")->AsString() == QLatin1String("CCO"));
    // 19. Locking by the item's state.
    if (alterando) {
        rgFormaExpedicao->SetEnabled(false);
        rgTipoMedida->SetEnabled(false);
        Codigo_Produto->SetEnabled(false);
        B_Produto->SetEnabled(false);
    } else if (inserindo) {
        rgFormaExpedicao->SetEnabled(!simplificado());
        rgTipoMedida->SetEnabled(true);
        Codigo_Produto->SetEnabled(true);
        B_Produto->SetEnabled(true);
    }
    // 20.
    HabilitaCriterios();
    Gravou = false;
    // 21.
    pnlCliente->SetVisible(detalhe && detalhe->vExigeInfPedidoCompraXML == 1);
    pnlQuantidadeAuxiliar->SetVisible(detalhe && detalhe->vExigeInfQtdeAuxiliar == 1 &&
                                      I("MODO_EMBARQUE")->AsString() == QLatin1String("B"));
    // 22. What may still change on this order.
    const bool altera = detalhe ? detalhe->alterarPedido() : true;
    for (ui::Control* c : {static_cast<ui::Control*>(TabCriterioExpedicao), static_cast<ui::Control*>(TabCriterioFaturamento),
                           static_cast<ui::Control*>(TabObservacao)})
        HabilitaControles(*c, altera);
    // A shipped item's criteria stay locked on an order that may still change.
    if (altera) HabilitaCriterios();
    B_Novo->SetEnabled(altera);
    B_Grava->SetEnabled(altera);
    B_Sair->SetEnabled(true);
    if (detalhe && detalhe->pnlNotaDevolucao->Visible()) rgFormaExpedicao->SetEnabled(false);
    // 23.
    AtualizaCriterios();
    ConfiguraExportacao();
    // 24. A campaign item keeps its campaign and price.
    if (I("ID_CAMPANHA_FIFO")->AsFloat() > 0) {
        edtCampanha->SetEnabled(false);
        B_Campanha->SetEnabled(false);
        DBEdit3->SetEnabled(false);
        if (P("FECHADO")->AsInteger() == 1) edtQuantidade->SetEnabled(false);
        pnlCampanha->SetVisible(true);
    }
    // 25.
    AplicaPermissaoFormaExpedicao();
    if (simplificado()) rgFormaExpedicao->SetEnabled(false);
    if (alterando) foca(edtQuantidade);
}

void TF_DigitacaoPedidoDetalheProduto::FormActivate(ui::Component& sender) {
    TF_DetailGrid5::FormActivate(sender);
    ConfiguraExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::AplicaPermissaoFormaExpedicao() {
    // The right narrows what the item's and the order's state allow; it never unlocks a locked radio.
    auto* pedido = Pedido();
    if (!pedido) return;
    if (simplificado()) {
        rgFormaExpedicao->SetEnabled(false);
        return;
    }
    const QVariant empresa = pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    auto Q = abreConsulta(QStringLiteral("SELECT NVL(BLOQUEIA_FORMA_EXPEDICAO, 0) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{"EMPRESA", empresa}});
    bool permite;
    if (!Q->IsEmpty() && Q->Fields(0)->AsInteger() == 1)
        permite = !abreConsulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.USUARIO_FORMA_EXPEDICAO\n"
                                               " WHERE UPPER(USUARIO) = UPPER(USER) AND CODIGO_EMPRESA = :EMPRESA"),
                                {{"EMPRESA", empresa}})
                       ->IsEmpty();
    else
        permite = pedido->FieldByName(QStringLiteral("BLOQUEIA_FORMA_EXPEDICAO"))->AsInteger() == 0;
    rgFormaExpedicao->SetEnabled(rgFormaExpedicao->Enabled() && permite);
}

// ---- Tool bar and closing --------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(ui::Component& sender) {
    if (Codigo_Produto->Text().trimmed().isEmpty()) {
        foca(Codigo_Produto);
        return;
    }
    ExecutaOnExit();
    if (!validaQuantidadeExpIndireta()) return;
    Codigo_Produto->SetEnabled(true);
    Valor_Total();
    if (Item()->FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->AsFloat() == 0) pnlCampanha->SetVisible(false);
    try {
        Grava();
    } catch (const rtl::EAbort&) {
        // The posting rules told the user why; the dialog stays on the item.
        if (!Codigo_Produto->Text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->Text().trimmed());
        Gravou = false;
        return;
    } catch (...) {
        // An error (a shipped item's mode, the database) still reaches the error dialog.
        if (!Codigo_Produto->Text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->Text().trimmed());
        Gravou = false;
        throw;
    }
    Novo();
    Gravou = true;
    (void)sender;
    if (OnShow) ui::FireEvent(OnShow, *this);
}

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(ui::Component&) {
    {
        // Moving to the product edit leaves the field being typed; that exit must not start the next item.
        ++semAvanco_;
        struct Volta {
            int& n;
            ~Volta() { --n; }
        } volta{semAvanco_};
        if (Codigo_Produto->CanFocus())
            Codigo_Produto->SetFocus();
        else
            ExecutaOnExit();
    }
    if (Gravou) return;
    if (Codigo_Produto->Text().trimmed().isEmpty() && Item()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Informe os dados antes de gravar !"), ui::mtWarning, {ui::mbOK});
        FocaEditAposMensagem();
        return;
    }
    if (!validaQuantidadeExpIndireta()) return;
    Valor_Total();
    Gravou = true;
    try {
        Grava();
    } catch (...) {
        if (!Codigo_Produto->Text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->Text().trimmed());
        Gravou = false;
        throw;
    }
    Close();
}

void TF_DigitacaoPedidoDetalheProduto::Grava() {
    auto* detalhe = Detalhe();
    if (detalhe) detalhe->avisoCortePendente = false;
    try {
        TF_DetailGrid5::Grava();
    } catch (...) {
        if (detalhe) detalhe->MostraAvisoCorte();
        throw;
    }
    if (detalhe) detalhe->MostraAvisoCorte();
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(ui::Component& sender) {
    TF_DetailGrid5::B_SairClick(sender);
    if (auto* d = Detalhe(); d && d->Q_Item_Pedido->Active()) d->Q_Item_Pedido->CancelUpdates();
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    if (!validaQuantidadeExpIndireta()) {
        action = ui::caNone;
        return;
    }
    {
        ++semAvanco_;
        struct Volta {
            int& n;
            ~Volta() { --n; }
        } volta{semAvanco_};
        // Closing with changes may save the item through the base: its notice follows that save too.
        if (auto* d = Detalhe()) d->avisoCortePendente = false;
        try {
            TF_DetailGrid5::FormClose(sender, action);
        } catch (...) {
            if (auto* d = Detalhe()) d->MostraAvisoCorte();
            throw;
        }
        if (auto* d = Detalhe()) d->MostraAvisoCorte();
    }
    if (action == ui::caNone) return;
    auto* detalhe = Detalhe();
    if (!detalhe) return;
    if (auto* f = detalhe->Q_Item_Pedido->FindField(QStringLiteral("QUANTIDADE")))
        f->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    detalhe->inseriu = 1;
    // Back on the order, at the first of its header fields that can take the focus.
    for (ui::Control* c : {static_cast<ui::Control*>(detalhe->DBEdit1), static_cast<ui::Control*>(detalhe->dbEquipeVenda),
                           static_cast<ui::Control*>(detalhe->Panel_AgenteCliente), static_cast<ui::Control*>(detalhe->PageControl1)})
        if (c && c->CanFocus()) {
            c->SetFocus();
            break;
        }
    if (detalhe->Q_Item_Pedido->State() != data::dsInsert && detalhe->Q_Item_Pedido->State() != data::dsEdit && Pedido()) {
        detalhe->Q_Item_Pedido->Close();
        detalhe->Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetValue(Pedido()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        detalhe->Q_Item_Pedido->Open();
    }
}

// ---- Checks the posting rules borrow -----------------------------------------------------------------------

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
    if (expedido > 0 &&
        ComparaDecimais(3, item->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), expedido) < 0)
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
        if (ComparaDecimais(2, comissao, OldComissao) > 0) {
            ui::MessageDlg(QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!"),
                           ui::mtInformation, {ui::mbOK});
            return false;
        }
        return true;
    }
    if (modo != 0) return true;
    if (ComparaDecimais(2, comissao, OldComissao) < 0) {
        ui::MessageDlg(QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"),
                       ui::mtInformation, {ui::mbOK});
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    foca(Inserindo() ? static_cast<ui::Control*>(Codigo_Produto) : edtQuantidade);
}
