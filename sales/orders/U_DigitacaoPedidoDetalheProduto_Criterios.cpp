// The item dialog's stock boxes (commercial stock and sales quota) and its "Critério Expedição" tab: the
// shipping criteria of the item (through their own dialog and transaction), the sales order, the slaughter
// destination and, in its own group, the box and pallet reservations.

#include <QDate>
#include <QDateTime>
#include <tuple>

#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {
using pedido_detalhe::abreConsulta;
using pedido_detalhe::vazio;

// F3 in the sales order or slaughter destination edit works like a click on the search button
// beside it; the key handlers compare the pressed key with this code.
constexpr int VK_F3 = 114;

// Used unless VERSAO_ESTOQUE_COMERCIAL is 2. The package function is asked for a material, and the
// join on SEQUENCIAL_PRODUTO then keeps only the balance of the product itself; no match gives no
// row, which the box shows as zero. MostraEstoques reads the columns by alias, so
// DISPONIVEL_CAIXA, DISPONIVEL_PESO and UNIDADE_MEDIDA must stay the same here and in the
// commercial text below.
const char* const kSqlEstoqueProducao =
    "SELECT S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,\n"
    "       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
    "  FROM VELDA_VEN.PRODUTO P,\n"
    "       TABLE(VELDA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO,\n"
    "             (SELECT CODIGO_MATERIAL FROM VELDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO), TRUNC(SYSDATE))) S\n"
    " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO";

// The commercial variant takes the shipping date and has no CODIGO_EMPRESA, while the production
// variant is the reverse. Estoque_Vendas therefore looks those two parameters up with FindParam
// before setting them. A product without a weight unit shows its ordinary unit of measure next to
// the weight.
const char* const kSqlEstoqueComercial =
    "SELECT S.QUANTIDADE_DISPONIVEL DISPONIVEL_CAIXA, S.PESO_DISPONIVEL DISPONIVEL_PESO,\n"
    "       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
    "  FROM VELDA_VEN.PRODUTO P,\n"
    "       TABLE(VELDA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:CODIGO_ALMOXARIFADO,\n"
    "             (SELECT CODIGO_MATERIAL FROM VELDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO), TRUNC(SYSDATE),\n"
    "             :DATA_EMBARQUE)) S\n"
    " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO";

// The item's units as stored, counted through the product's composition.
double unidadesDoItem(const QVariant& item) {
    // The first part counts the item's own quantity only when the product has no composition, the
    // second multiplies that quantity by the sum of the components. An item of 10 units whose
    // components have quantities 2 and 3 gives 0 + 10 * 5 = 50; without components it gives 10 + 0
    // = 10. Any unit type other than 'U' gives 0. It reads the stored row, so pending edits must
    // be saved before the call.
    auto Q = abreConsulta(
        QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM VELDA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)\n"
                       "            THEN DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE, 0), 0) ELSE 0 END +\n"
                       "       NVL((SELECT SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE, 0), 0) * NVL(C.QUANTIDADE, 0))\n"
                       "              FROM VELDA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 0) UNIDADES\n"
                       "  FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
        {{"ITEM", item}});
    // An item that has not been stored yet has no row and counts as zero units.
    return Q->IsEmpty() ? 0 : Q->Fields(0)->AsFloat();
}

// A criterion dialog for one use, released however it ends.
struct DialogoCriterio {
    // The form is created with the item dialog as owner, but the destructor frees it at the end of
    // the click handler, so a new one is built for each use.
    explicit DialogoCriterio(TF_DigitacaoPedidoDetalheProduto* dono)
        : f(CriaForm<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(dono)) {}
    // Runs on an early return and on an exception such as the Abort of a refused post, so no form
    // is left behind on the owner.
    ~DialogoCriterio() { f->Free(); }
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* f;
};
}  // namespace

// ---- Screen -------------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CriaCriterios() {
    // Builds the stock queries, the criteria query with its update statements, and then the
    // controls of the tab. It has to run before LigaEventosCriterios, which dereferences what is
    // created here. If the owner is not the item screen, ds stays null and the controls are built
    // without a data source.
    auto* detalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(Owner());
    data::DataSource* ds = detalhe ? detalhe->DSQ_Item_Pedido : nullptr;
    // The unique_ptr members own the queries and data sources; the plain pointers beside them,
    // such as Q_Estoque_venda, are only handles for the other methods and must not be deleted.
    estoqueVenda_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Estoque_venda"));
    Q_Estoque_venda = estoqueVenda_.get();
    Q_Estoque_venda->SQL().SetText(QString::fromUtf8(kSqlEstoqueProducao));
    disponibilidade_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Disponibilidade"));
    Q_Disponibilidade = disponibilidade_.get();
    // The function returns the quota as a count, and the weight is that count times the net
    // weight: 20 available at 12.5 give 250. A product without a net weight shows zero weight,
    // though its count still appears. SEQUENCIAL_PRODUTO occurs twice in the text and is set once
    // by name.
    Q_Disponibilidade->SQL().SetText(QStringLiteral(
        "SELECT X.DISPONIVEL, X.DISPONIVEL * NVL(P.PESO_LIQUIDO, 0) DISPONIVEL_PESO,\n"
        "       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
        "  FROM VELDA_VEN.PRODUTO P,\n"
        "       (SELECT VELDA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:CODIGO_EMPRESA, :SEQUENCIAL_PRODUTO,\n"
        "                 :SEQUENCIAL_REGIAO_VENDA, :SEQUENCIAL_SETOR_VENDA, :DATA, :ID_CAMPANHA_FIFO) DISPONIVEL FROM DUAL) X\n"
        " WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
    Q_Disponibilidade->ParamByName(QStringLiteral("DATA"))->SetDataType(data::ftDateTime);

    // One row for each criterion of the item. The order matters: AtualizaCriterios takes the kind
    // of the whole list from the first row, which is the one with the lowest id. A null AUTOMATICO
    // reads as 0, so such a criterion can be changed and deleted.
    criterio_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_CriterioExpedicao"));
    Q_CriterioExpedicao = criterio_.get();
    Q_CriterioExpedicao->SQL().SetText(QStringLiteral(
        "SELECT ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO,\n"
        "       NVL(AUTOMATICO, 0) AUTOMATICO, NUMERO_LOTE, CRITERIO\n"
        "  FROM VELDA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
        " ORDER BY ID_CRITERIO_EXPEDICAO"));
    Q_CriterioExpedicao->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetDataType(data::ftFloat);
    updCriterio_ = std::make_unique<data::UpdateSQL>(QStringLiteral("UpdCriterioExpedicao"));
    // AUTOMATICO is selected but written by neither the insert nor the update. A criterion added
    // here leaves the mark to the table, and a change keeps the one already stored.
    updCriterio_->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL,\n"
        " QUANTIDADE, USUARIO_CRIACAO, NUMERO_LOTE, CRITERIO)\n"
        "VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE, :USUARIO_CRIACAO,\n"
        " :NUMERO_LOTE, :CRITERIO)"));
    // The item key is not in the SET list, so a change cannot move a criterion to another item.
    // The OLD_ parameter carries the id as it was read, which still finds the row whatever
    // happened to the edited copy.
    updCriterio_->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.CRITERIO_EXPEDICAO SET DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL,\n"
        " QUANTIDADE = :QUANTIDADE, USUARIO_CRIACAO = :USUARIO_CRIACAO, NUMERO_LOTE = :NUMERO_LOTE, CRITERIO = :CRITERIO\n"
        " WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO"));
    updCriterio_->DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_VEN.CRITERIO_EXPEDICAO WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO"));
    // Posting a row only puts it in the cache; the three statements above are what write it to the
    // table when the updates are applied.
    Q_CriterioExpedicao->SetCachedUpdates(true);
    Q_CriterioExpedicao->SetUpdateObject(updCriterio_.get());
    dsCriterio_ = std::make_unique<data::DataSource>(Q_CriterioExpedicao, QStringLiteral("DS_CriterioExpedicao"));
    DS_CriterioExpedicao = dsCriterio_.get();

    // The two pixels added to y centre the 17 pixel label on a 21 pixel edit in the same row: with
    // y = 36 the edit covers 36 to 57 and the label 38 to 55. The texto helper does the same.
    auto rotulo = [this](ui::Control* pai, const QString& texto, int x, int y, int w = 150) {
        auto* l = new ui::Label(this, QString(), pai);
        l->SetCaption(texto);
        l->SetBounds(x, y + 2, w, 17);
        return l;
    };
    // Captures by reference to reach ds, so this helper, like texto and check, may only be called
    // inside this method and not be kept for later.
    auto edit = [&](ui::Control* pai, const char* nome, const char* campo, int x, int y, int w = 90) {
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
    auto botao = [this](ui::Control* pai, const char* nome, const QString& titulo, int x, int y, int w = 23) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pai);
        b->SetCaption(titulo);
        b->SetBounds(x, y, w, 22);
        return b;
    };
    // The field holds 1 when ticked and 0 when not, so code and queries that read these columns
    // must compare with those values.
    auto check = [&](ui::Control* pai, const char* nome, const QString& titulo, const char* campo, int x, int y, int w) {
        auto* c = new ui::DBCheckBox(this, QLatin1String(nome), pai);
        c->SetCaption(titulo);
        c->SetBounds(x, y, w, 21);
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        if (ds) c->SetDataSource(ds);
        c->SetDataField(QLatin1String(campo));
        return c;
    };
    ui::Control* aba = TabCriterioExpedicao;
    chkPermiteCarregarProducaoDia = check(aba, "chkPermiteCarregarProducaoDia", QStringLiteral("Permite Carregar Produção Dia"),
                                          "PERMITE_CARREGAR_PRODUCAO_DIA", 8, 8, 260);
    pnlDesativarValidacao = new ui::Panel(this, QStringLiteral("pnlDesativarValidacao"), aba);
    pnlDesativarValidacao->SetBounds(280, 4, 360, 28);
    pnlDesativarValidacao->SetCaption(QString());
    chkDesativarContrato = check(pnlDesativarValidacao, "chkDesativarContrato",
                                 QStringLiteral("Desativar Validação da Ordem de Venda"), "DESATIVAR_CONTRATO", 4, 4, 340);
    rotulo(aba, QStringLiteral("Ordem de Venda"), 8, 36, 110);
    edtOrdemVenda = edit(aba, "edtOrdemVenda", "ID_ORDEM_VENDA", 120, 36);
    B_OrdemVenda = botao(aba, "B_OrdemVenda", QStringLiteral("..."), 212, 36);
    DBTextOrdemVenda = texto(aba, "DBTextOrdemVenda", "DESC_ORDEM_VENDA", 240, 36, 400);
    pnlDestinoAbate = new ui::Panel(this, QStringLiteral("pnlDestinoAbate"), aba);
    pnlDestinoAbate->SetBounds(0, 62, 700, 28);
    pnlDestinoAbate->SetCaption(QString());
    rotulo(pnlDestinoAbate, QStringLiteral("Mercado Destino"), 8, 3, 110);
    edtDestinoAbate = edit(pnlDestinoAbate, "edtDestinoAbate", "ID_DESTINO_ABATE", 120, 3);
    B_DestinoAbate = botao(pnlDestinoAbate, "B_DestinoAbate", QStringLiteral("..."), 212, 3);
    DBTextDestinoAbate = texto(pnlDestinoAbate, "DBTextDestinoAbate", "DESCRICAO_DESTINO_ABATE", 240, 3, 400);

    gbTipoCriterio = new ui::GroupBox(this, QStringLiteral("gbTipoCriterio"), aba);
    gbTipoCriterio->SetCaption(QStringLiteral(" FIFO / FEFO "));
    gbTipoCriterio->SetBounds(8, 94, 330, 44);
    rbDataProducao = new ui::RadioButton(this, QStringLiteral("rbDataProducao"), gbTipoCriterio);
    rbDataProducao->SetCaption(QStringLiteral("Data de Produção"));
    rbDataProducao->SetBounds(8, 18, 150, 20);
    // With no criteria yet, the item starts on the production date, so a first criterion is stored
    // as 'P' unless the user picks the other button.
    rbDataProducao->SetChecked(true);
    rbDataValidade = new ui::RadioButton(this, QStringLiteral("rbDataValidade"), gbTipoCriterio);
    rbDataValidade->SetCaption(QStringLiteral("Data de Validade"));
    rbDataValidade->SetBounds(168, 18, 150, 20);
    B_IncluiCriterio = botao(aba, "B_IncluiCriterio", QStringLiteral("Inclui"), 350, 110, 60);
    B_IncluiCriterio->SetHint(QStringLiteral("Inclui Itens Pedido"));
    B_AlteraCriterio = botao(aba, "B_AlteraCriterio", QStringLiteral("Altera"), 414, 110, 60);
    B_AlteraCriterio->SetHint(QStringLiteral("Altera Itens Pedido"));
    B_ExcluiCriterio = botao(aba, "B_ExcluiCriterio", QStringLiteral("Exclui"), 478, 110, 60);
    B_ExcluiCriterio->SetHint(QStringLiteral("Exclui Itens Pedido"));
    DBGridCriterio = new ui::DBGrid(this, QStringLiteral("DBGridCriterio"), aba);
    DBGridCriterio->SetBounds(8, 142, 690, 150);
    DBGridCriterio->SetDataSource(DS_CriterioExpedicao);
    // AtualizaCriterios shows or hides the date and batch columns by looking for these field
    // names, so a renamed field must be changed there too. The titles contain accents and are read
    // as UTF-8; the field names are plain ASCII.
    for (auto [campo, titulo, largura] : {std::tuple{"DATA_INICIAL", "Data Inicial", 100}, std::tuple{"DATA_FINAL", "Data Final", 100},
                                          std::tuple{"NUMERO_LOTE", "Número Lote", 120}, std::tuple{"QUANTIDADE", "Quantidade", 100}}) {
        auto* col = DBGridCriterio->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }

    // Box and pallet reservations: their own group.
    CriaReservas(aba);
}

// Connects the controls and the criteria query to their handlers. The handlers capture this
// dialog, which owns both the controls and the query.
void TF_DigitacaoPedidoDetalheProduto::LigaEventosCriterios() {
    B_IncluiCriterio->OnClick = [this](ui::Component& s) { B_IncluiCriterioClick(s); };
    B_AlteraCriterio->OnClick = [this](ui::Component& s) { B_AlteraCriterioClick(s); };
    // A double click does not pass through the button, which is why B_AlteraCriterioClick itself
    // asks whether the button is enabled.
    DBGridCriterio->OnDblClick = [this](ui::Component& s) { B_AlteraCriterioClick(s); };
    B_ExcluiCriterio->OnClick = [this](ui::Component& s) { B_ExcluiCriterioClick(s); };
    chkDesativarContrato->OnClick = [this](ui::Component& s) { chkDesativarContratoClick(s); };
    B_OrdemVenda->OnClick = [this](ui::Component& s) { B_OrdemVendaClick(s); };
    edtOrdemVenda->OnExit = [this](ui::Component& s) { edtOrdemVendaExit(s); };
    edtOrdemVenda->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        // The test on Enabled keeps F3 from opening the search while the button is locked, as for
        // an item already shipped or with the sales order validation switched off.
        if (key == VK_F3 && B_OrdemVenda->Enabled()) B_OrdemVenda->Click();
    };
    B_DestinoAbate->OnClick = [this](ui::Component& s) { B_DestinoAbateClick(s); };
    edtDestinoAbate->OnExit = [this](ui::Component& s) { edtDestinoAbateExit(s); };
    edtDestinoAbate->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == VK_F3 && B_DestinoAbate->Enabled()) B_DestinoAbate->Click();
    };
    rbDataProducao->OnClick = [this](ui::Component&) { AtualizaCriterios(); };
    rbDataValidade->OnClick = [this](ui::Component&) { AtualizaCriterios(); };
    // The criterion dialog works directly on this query, so these two events are how its new and
    // changed rows get their keys and checks from this dialog.
    Q_CriterioExpedicao->OnNewRecord = [this](data::Dataset& d) { Q_CriterioExpedicaoNewRecord(d); };
    Q_CriterioExpedicao->BeforePost = [this](data::Dataset& d) { Q_CriterioExpedicaoBeforePost(d); };
}

// ---- Stock boxes ------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::MostraEstoques() {
    auto* item = Item();
    auto* detalhe = Detalhe();
    if (!item) return;
    // A stored item shows stock only when its MODO_EMBARQUE is 'L'; an item being inserted shows
    // it whatever the mode. When stock is shown, the quota setting picks exactly one of the two
    // boxes.
    const bool semCaixa = !Inserindo() && item->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString() != QLatin1String("L");
    const bool cota = detalhe && detalhe->vValidarCotaEstoqueComercial;
    gbEstoqueVirtual->SetVisible(!semCaixa && !cota);
    gbEstoqueDisponibilidade->SetVisible(!semCaixa && cota);
    // A closed or empty query shows zero and no unit, so figures of an earlier product do not stay
    // on screen. The format gives three decimals and a thousands separator, and the unit follows
    // the weight only.
    auto mostra = [](data::Query* Q, const char* caixas, ui::Label* volumes, ui::Label* quantidade) {
        const bool tem = Q->Active() && !Q->IsEmpty();
        volumes->SetCaption(rtl::FormatFloat(QStringLiteral(",0.000"), tem ? Q->FieldByName(QLatin1String(caixas))->AsFloat() : 0));
        quantidade->SetCaption(
            rtl::FormatFloat(QStringLiteral(",0.000"), tem ? Q->FieldByName(QStringLiteral("DISPONIVEL_PESO"))->AsFloat() : 0) +
            (tem ? QStringLiteral(" ") + Q->FieldByName(QStringLiteral("UNIDADE_MEDIDA"))->AsString() : QString()));
    };
    mostra(Q_Estoque_venda, "DISPONIVEL_CAIXA", lbEstoqueVirtualVolumes, lbEstoqueVirtualQuantidade);
    mostra(Q_Disponibilidade, "DISPONIVEL", lbDisponibilidadeVolumes, lbDisponibilidadeQuantidade);
}

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const QString& produto) {
    auto* pedido = Pedido();
    // Nothing is queried while the box is hidden. Its visibility must therefore be settled by
    // MostraEstoques for the current item before this call, or the figures stay as they were.
    if (!pedido || !gbEstoqueVirtual->Visible()) return;
    auto P = [pedido](const char* nome) { return pedido->FieldByName(QLatin1String(nome)); };
    const bool comercial = LeConfiguracao(QStringLiteral("VERSAO_ESTOQUE_COMERCIAL")).toInt() == 2;
    // The query is closed before its text is replaced, and since the two texts have different
    // parameters, the values are set only afterwards.
    Q_Estoque_venda->Close();
    Q_Estoque_venda->SQL().SetText(QString::fromUtf8(comercial ? kSqlEstoqueComercial : kSqlEstoqueProducao));
    if (auto* p = Q_Estoque_venda->Params().FindParam(QStringLiteral("CODIGO_EMPRESA"))) p->SetValue(P("CODIGO_EMPRESA")->Value());
    Q_Estoque_venda->ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(Codigo_Almoxarifado);
    Q_Estoque_venda->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(produto);
    if (auto* p = Q_Estoque_venda->Params().FindParam(QStringLiteral("DATA_EMBARQUE"))) {
        // The shipping date falls back to the delivery date and then to the server's date at
        // midnight. An order without a shipping date and due on the 10th asks for the balance of
        // the 10th. FindField comes first because the order's query may lack the DATA_EMBARQUE
        // column.
        QVariant embarque = pedido->FindField(QStringLiteral("DATA_EMBARQUE")) ? P("DATA_EMBARQUE")->Value() : QVariant();
        if (vazio(embarque)) embarque = P("DATA_ENTREGA")->Value();
        if (vazio(embarque)) embarque = QDateTime(DataHoraServidor().date(), QTime(0, 0));
        p->SetValue(embarque);
    }
    Q_Estoque_venda->Open();
    MostraEstoques();
}

// Unlike Estoque_Vendas, this does not look at the visibility of its box. The product comes from
// sequencial_produto rather than an argument, so that member must already hold the product being
// shown.
void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade() {
    auto* pedido = Pedido();
    auto* item = Item();
    if (!pedido || !item) return;
    auto P = [pedido](const char* nome) { return pedido->FieldByName(QLatin1String(nome)); };
    Q_Disponibilidade->Close();
    Q_Disponibilidade->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(P("CODIGO_EMPRESA")->Value());
    Q_Disponibilidade->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(sequencial_produto);
    Q_Disponibilidade->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetValue(P("SEQUENCIAL_REGIAO_VENDA")->Value());
    // The sector is passed as null when the order's query has no such column.
    Q_Disponibilidade->ParamByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA"))
        ->SetValue(pedido->FindField(QStringLiteral("SEQUENCIAL_SETOR_VENDA")) ? P("SEQUENCIAL_SETOR_VENDA")->Value() : QVariant());
    // The quota is asked for the order's issue date, not for the shipping date used by the
    // commercial stock.
    Q_Disponibilidade->ParamByName(QStringLiteral("DATA"))->SetValue(P("DATA_EMISSAO")->Value());
    Q_Disponibilidade->ParamByName(QStringLiteral("ID_CAMPANHA_FIFO"))
        ->SetValue(item->FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->Value());
    Q_Disponibilidade->Open();
    MostraEstoques();
}

// ---- Shipping criteria --------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CarregaCriterios() {
    auto* item = Item();
    Q_CriterioExpedicao->Close();
    Q_CriterioExpedicao->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        ->SetValue(item ? item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value() : QVariant());
    Q_CriterioExpedicao->Open();
    AtualizaCriterios();
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterios() {
    if (Q_CriterioExpedicao->Active() && !Q_CriterioExpedicao->IsEmpty()) {
        // The kind of the item's criteria is fixed by the first one.
        Q_CriterioExpedicao->First();
        const QString criterio = Q_CriterioExpedicao->FieldByName(QStringLiteral("CRITERIO"))->AsString();
        // 'P' and 'V' tick their button; a batch criterion, 'L', leaves both unticked. The buttons
        // are then locked so that the item cannot mix kinds. To change the kind, the existing
        // criteria have to be deleted first.
        rbDataProducao->SetChecked(criterio == QLatin1String("P"));
        rbDataValidade->SetChecked(criterio == QLatin1String("V"));
        rbDataProducao->SetEnabled(false);
        rbDataValidade->SetEnabled(false);
    } else {
        // With an empty list the buttons are unlocked but keep their last state, and that state
        // decides the kind of the next criterion.
        rbDataProducao->SetEnabled(true);
        rbDataValidade->SetEnabled(true);
    }
    // Date criteria show the two date columns and batch criteria the batch number; the quantity
    // column is left alone.
    const bool porData = rbDataProducao->Checked() || rbDataValidade->Checked();
    for (int i = 0; i < DBGridCriterio->Columns.Count(); ++i) {
        auto* col = DBGridCriterio->Columns[i];
        const QString campo = col->FieldName;
        if (campo == QLatin1String("DATA_INICIAL") || campo == QLatin1String("DATA_FINAL")) col->Visible = porData;
        if (campo == QLatin1String("NUMERO_LOTE")) col->Visible = !porData;
    }
}

// Locks the tab's editing controls once any part of the item has been shipped. The include, change
// and delete handlers test their button's Enabled, so this bars them on every path, the double
// click on the grid included.
void TF_DigitacaoPedidoDetalheProduto::HabilitaCriterios() {
    auto* item = Item();
    const bool aberto = !item || item->FieldByName(QStringLiteral("EXPEDIDO"))->AsFloat() <= 0;
    // The casts give the list a single element type, since a braced list of different control
    // pointers cannot be deduced. A new control on the tab that must be locked has to be added
    // here.
    for (ui::Control* c : {static_cast<ui::Control*>(chkPermiteCarregarProducaoDia), static_cast<ui::Control*>(edtOrdemVenda),
                           static_cast<ui::Control*>(B_OrdemVenda), static_cast<ui::Control*>(DBTextOrdemVenda),
                           static_cast<ui::Control*>(edtDestinoAbate), static_cast<ui::Control*>(B_DestinoAbate),
                           static_cast<ui::Control*>(B_IncluiCriterio), static_cast<ui::Control*>(B_AlteraCriterio),
                           static_cast<ui::Control*>(B_ExcluiCriterio)})
        c->SetEnabled(aberto);
}

// Stores the item and goes back to editing it, so that a child dialog with its own transaction,
// and the queries that read ITEM_PEDIDO, find the item as it is on screen. Outside editing there
// is nothing pending and nothing is done.
void TF_DigitacaoPedidoDetalheProduto::GravaItemAntes() {
    if (!EmEdicao()) return;
    Grava();
    Altera();
}

void TF_DigitacaoPedidoDetalheProduto::B_IncluiCriterioClick(ui::Component&) {
    auto* item = Item();
    if (!item || !B_IncluiCriterio->Enabled()) return;
    // An item tied to a FIFO campaign gets its criteria automatically, so none can be added by
    // hand.
    if (item->FieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->AsFloat() != 0) {
        ui::MessageDlg(QStringLiteral("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"), ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    DialogoCriterio dialogo(this);
    GravaItemAntes();
    // These three members are the input of the check in Q_CriterioExpedicaoBeforePost. For a new
    // criterion nothing is deducted from the stored sum. The units are read after GravaItemAntes
    // because unidadesDoItem looks at the stored item.
    situacao_alteracao = 0;
    peso_anterior = 0;
    quantidade_pedido = unidadesDoItem(item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    CarregaCriterios();
    dialogo.f->NovoRegistro(Q_CriterioExpedicao);
    // Loads the list again after the dialog, which also locks or unlocks the kind buttons
    // according to what is now stored.
    CarregaCriterios();
}

void TF_DigitacaoPedidoDetalheProduto::B_AlteraCriterioClick(ui::Component&) {
    auto* item = Item();
    if (!item || !B_AlteraCriterio->Enabled() || !Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty()) return;
    if (Q_CriterioExpedicao->FieldByName(QStringLiteral("AUTOMATICO"))->AsInteger() == 1) {
        ui::MessageDlg(QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Alterar !"), ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    // The id is kept because the reload below closes the query and its cursor goes to the first
    // row; without Locate the dialog would open on that row instead of the chosen one.
    const QVariant criterio = Q_CriterioExpedicao->FieldByName(QStringLiteral("ID_CRITERIO_EXPEDICAO"))->Value();
    DialogoCriterio dialogo(this);
    GravaItemAntes();
    CarregaCriterios();
    Q_CriterioExpedicao->Locate(QStringLiteral("ID_CRITERIO_EXPEDICAO"), criterio);
    // The old quantity has to be taken before the dialog changes the row. Together with
    // situacao_alteracao = 1 it lets the check remove the row's own stored quantity from the sum.
    peso_anterior = int(Q_CriterioExpedicao->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    situacao_alteracao = 1;
    quantidade_pedido = unidadesDoItem(item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    dialogo.f->AlteraRegistro(Q_CriterioExpedicao);
    situacao_alteracao = 0;
    peso_anterior = 0;
    CarregaCriterios();
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiCriterioClick(ui::Component&) {
    if (!B_ExcluiCriterio->Enabled() || !Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty()) return;
    // Criteria created automatically can be neither changed nor deleted by hand; this is the same
    // test as in the change handler.
    if (Q_CriterioExpedicao->FieldByName(QStringLiteral("AUTOMATICO"))->AsInteger() == 1) {
        ui::MessageDlg(QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Excluir !"), ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    DialogoCriterio dialogo(this);
    dialogo.f->ExcluiRegistro(Q_CriterioExpedicao, true, 0);
    CarregaCriterios();
}

// Fires when the dialog starts a new row. It gives the row its id from the sequence and ties it to
// the current item; the criteria query filters on that key, so a row without it would not come
// back in the list.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoNewRecord(data::Dataset& dataset) {
    dataset.FieldByName(QStringLiteral("ID_CRITERIO_EXPEDICAO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("Velda_Ven.SQ_Criterio_Expedicao")));
    if (auto* item = Item())
        dataset.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
            ->SetValue(item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
}

// Runs before a new or changed criterion is posted: it stamps the user, makes the row agree with
// its kind and checks the total. USUARIO_CRIACAO is overwritten on changes as well, so it names
// the last user to save the row.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(data::Dataset& dataset) {
    auto C = [&dataset](const char* nome) { return dataset.FieldByName(QLatin1String(nome)); };
    // 1.
    C("USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
    // 2. A date criterion or a batch one.
    if (rbDataProducao->Checked() || rbDataValidade->Checked()) {
        // Values typed for the other kind are wiped, so a row holds either dates or a batch
        // number, never both.
        C("NUMERO_LOTE")->Clear();
    } else {
        C("DATA_INICIAL")->Clear();
        C("DATA_FINAL")->Clear();
    }
    // The kind comes from the two buttons: 'P' for production date, 'V' for expiry date and 'L'
    // when neither is ticked.
    C("CRITERIO")->SetAsString(rbDataProducao->Checked() ? QStringLiteral("P")
                                                          : (rbDataValidade->Checked() ? QStringLiteral("V") : QStringLiteral("L")));
    // 3. The criteria of an item in units cannot cover more than its units.
    auto* item = Item();
    // Items not measured in units leave here, without any limit on the quantity of their criteria.
    if (!item || item->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() != QLatin1String("U")) return;
    // The sum comes from the table, so a new row is not in it yet and a changed row is in it with
    // its old quantity.
    auto soma = abreConsulta(
        QStringLiteral("SELECT NVL(SUM(QUANTIDADE), 0) FROM VELDA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
        {{"ITEM", item->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value()}});
    double total = soma->Fields(0)->AsFloat();
    // Changing a criterion from 40 to 50 with 100 stored in total gives 100 - 40 + 50 = 110, which
    // passes for an item of 120 units and is refused for one of 105. Without the deduction the row
    // would count twice.
    if (situacao_alteracao == 1) total = hostdb::decimal::sub(total, peso_anterior);
    total = hostdb::decimal::add(total, C("QUANTIDADE")->AsFloat());
    if (ComparaDecimais(3, total, quantidade_pedido) > 0) {
        ui::MessageDlg(QStringLiteral("Quantidade do critério(") + rtl::FloatToStr(total) +
                           QStringLiteral(") deve ser menor ou igual a quantidade do Pedido(") + rtl::FloatToStr(quantidade_pedido) +
                           QStringLiteral(")!!\r\rObs: Aqui é considerado a quantidade da composição do produto."),
                       ui::mtWarning, {ui::mbOK});
        // Abort ends the post after the message, so the refused row is not saved.
        rtl::Abort();
    }
}

// ---- Sales order and slaughter destination --------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::chkDesativarContratoClick(ui::Component&) {
    auto* item = Item();
    // A shipped item keeps the state that HabilitaCriterios gave its controls, and its sales order
    // is not cleared.
    if (!item || item->FieldByName(QStringLiteral("EXPEDIDO"))->AsFloat() != 0) return;
    const bool desativada = chkDesativarContrato->Checked();
    edtOrdemVenda->SetEnabled(!desativada);
    B_OrdemVenda->SetEnabled(!desativada);
    DBTextOrdemVenda->SetEnabled(!desativada);
    edtOrdemVenda->SetColor(desativada ? ui::clBtnFace : ui::clWindow);
    // The order id and its description are cleared together so that the screen does not show the
    // text of an order the item no longer has. Outside editing only the controls change.
    if (desativada && EmEdicao()) {
        item->FieldByName(QStringLiteral("ID_ORDEM_VENDA"))->Clear();
        item->FieldByName(QStringLiteral("DESC_ORDEM_VENDA"))->Clear();
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_OrdemVendaClick(ui::Component&) {
    auto* item = Item();
    if (!item) return;
    QVariant codigo;
    // Lists just the sales orders that contain the item's product. DISTINCT keeps an order from
    // appearing more than once when several of its lines have that product.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT DISTINCT O.ID_ORDEM_VENDA \"Código\", O.DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA_VEN.ORDEM_VENDA O, VELDA_VEN.ORDEM_VENDA_ITEM OI\n"
                                           " WHERE OI.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA AND OI.SEQUENCIAL_PRODUTO = :PRODUTO\n"
                                           " ORDER BY 2"),
                            {{QStringLiteral("PRODUTO"), sequencial_produto}}, 1, codigo, QString(), pgWordSearch, 2, 1);
    // An empty result means nothing was chosen; leaving here keeps the item unchanged and does not
    // put it into editing.
    if (vazio(codigo)) return;
    if (!EmEdicao()) item->Edit();
    item->FieldByName(QStringLiteral("ID_ORDEM_VENDA"))->SetValue(codigo);
    // Setting the field from code does not make the edit lose focus, so the exit handler is called
    // by hand to fill in the description.
    edtOrdemVendaExit(*edtOrdemVenda);
}

void TF_DigitacaoPedidoDetalheProduto::edtOrdemVendaExit(ui::Component&) {
    auto* item = Item();
    if (!item || !EmEdicao()) return;
    // The description is looked up again on every exit while editing, so it follows a code that
    // was typed as well as one that was picked.
    item->FieldByName(QStringLiteral("DESC_ORDEM_VENDA"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("ID_ORDEM_VENDA"), item->FieldByName(QStringLiteral("ID_ORDEM_VENDA"))->Value()));
}

void TF_DigitacaoPedidoDetalheProduto::B_DestinoAbateClick(ui::Component&) {
    auto* item = Item();
    if (!item) return;
    QVariant codigo;
    // A destination whose ATIVO is null counts as active. The exit handler applies the same
    // condition, so the list and a typed code accept the same destinations.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT ID_DESTINO_ABATE \"Código\", DESCRICAO \"Descrição\", SIGLA \"Sigla\"\n"
                                           "  FROM VELDA_PEC.DESTINO_ABATE WHERE NVL(ATIVO, 1) = 1 ORDER BY 2"),
                            1, codigo, QString(), pgWordSearch, 2, 1);
    if (vazio(codigo)) return;
    if (!EmEdicao()) item->Edit();
    item->FieldByName(QStringLiteral("ID_DESTINO_ABATE"))->SetValue(codigo);
    edtDestinoAbateExit(*edtDestinoAbate);
}

void TF_DigitacaoPedidoDetalheProduto::edtDestinoAbateExit(ui::Component&) {
    auto* item = Item();
    if (!item) return;
    auto* destino = item->FieldByName(QStringLiteral("ID_DESTINO_ABATE"));
    // The destination is optional: a blank code clears the description and raises no message.
    if (vazio(destino->Value())) {
        item->FieldByName(QStringLiteral("DESCRICAO_DESTINO_ABATE"))->Clear();
        return;
    }
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_PEC.DESTINO_ABATE"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("ID_DESTINO_ABATE"), destino->Value(), QStringLiteral("NVL(ATIVO, 1) = 1"));
    if (!descricao.isValid() || descricao.isNull()) {
        ui::MessageDlg(QStringLiteral("Destino Abate não cadastrado ou inativo!"), ui::mtWarning, {ui::mbOK});
        // Code and description are both removed before Abort, because nothing after it runs and
        // the rejected code would otherwise stay in the item.
        destino->Clear();
        item->FieldByName(QStringLiteral("DESCRICAO_DESTINO_ABATE"))->Clear();
        rtl::Abort();
    }
    item->FieldByName(QStringLiteral("DESCRICAO_DESTINO_ABATE"))->SetValue(descricao);
}
