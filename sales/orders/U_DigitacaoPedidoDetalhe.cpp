#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(ui::Component* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
    SetCaption(QStringLiteral("Detalhe Pedido"));
    SetBounds(0, 0, 900, 600);

    Panel_AgenteCliente = new ui::Panel(this, QStringLiteral("Panel_AgenteCliente"), this);
    Panel_AgenteCliente->SetAlign(ui::alTop);
    Panel_AgenteCliente->SetHeight(130);
    auto rotulo = [this](const QString& texto, int left, int top) {
        auto* l = new ui::Label(this, QString(), Panel_AgenteCliente);
        l->SetCaption(texto);
        l->SetBounds(left, top, 110, 17);
        return l;
    };
    auto edit = [this](const QString& nome, int left, int top, int width) {
        auto* e = new ui::DBEdit(this, nome, Panel_AgenteCliente);
        e->SetBounds(left, top, width, 21);
        return e;
    };
    rotulo(QStringLiteral("Categoria"), 8, 8);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), 120, 6, 80);
    rotulo(QStringLiteral("Agente"), 8, 34);
    DBEdit1 = edit(QStringLiteral("DBEdit1"), 120, 32, 80);
    rotulo(QStringLiteral("Equipe de Venda"), 8, 60);
    dbEquipeVenda = edit(QStringLiteral("dbEquipeVenda"), 120, 58, 80);
    rotulo(QStringLiteral("Tabela de Preço"), 220, 8);
    DBEdit5 = edit(QStringLiteral("DBEdit5"), 330, 6, 80);
    B_TabelaPreco = new ui::SpeedButton(this, QStringLiteral("B_TabelaPreco"), Panel_AgenteCliente);
    B_TabelaPreco->SetBounds(412, 6, 23, 21);
    B_TabelaPreco->SetCaption(QStringLiteral("..."));
    rotulo(QStringLiteral("Espécie Cobrança"), 220, 34);
    DBEdit11 = edit(QStringLiteral("DBEdit11"), 330, 32, 80);
    rotulo(QStringLiteral("Local Entrega"), 220, 60);
    DBLookupComboBox2 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox2"), Panel_AgenteCliente);
    DBLookupComboBox2->SetBounds(330, 58, 200, 21);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), Panel_AgenteCliente);
    CheckBox1->SetCaption(QStringLiteral("Data Entrega"));
    CheckBox1->SetBounds(560, 8, 100, 17);
    DBDataEntrega = new ui::DBDateEdit(this, QStringLiteral("DBDataEntrega"), Panel_AgenteCliente);
    DBDataEntrega->SetBounds(660, 6, 100, 21);
    txtSituacaoConsultaSefaz = new ui::Label(this, QStringLiteral("txtSituacaoConsultaSefaz"), Panel_AgenteCliente);
    txtSituacaoConsultaSefaz->SetBounds(560, 34, 260, 17);
    btnHabilitaPedido = new ui::Button(this, QStringLiteral("btnHabilitaPedido"), Panel_AgenteCliente);
    btnHabilitaPedido->SetCaption(QStringLiteral("&Habilitar Pedido"));
    btnHabilitaPedido->SetBounds(560, 56, 120, 25);

    pnlNumeroReservado = new ui::Panel(this, QStringLiteral("pnlNumeroReservado"), Panel_AgenteCliente);
    pnlNumeroReservado->SetBounds(8, 88, 300, 30);
    DBNumeroReservado = new ui::DBEdit(this, QStringLiteral("DBNumeroReservado"), pnlNumeroReservado);
    DBNumeroReservado->SetBounds(4, 4, 100, 21);
    DBSerieReservado = new ui::DBEdit(this, QStringLiteral("DBSerieReservado"), pnlNumeroReservado);
    DBSerieReservado->SetBounds(110, 4, 40, 21);
    pnlNotaDevolucao = new ui::Panel(this, QStringLiteral("pnlNotaDevolucao"), Panel_AgenteCliente);
    pnlNotaDevolucao->SetBounds(320, 88, 200, 30);
    pnlNotaDevolucao->SetVisible(false);
    DBNotaDevolucao = new ui::DBEdit(this, QStringLiteral("DBNotaDevolucao"), pnlNotaDevolucao);
    DBNotaDevolucao->SetBounds(4, 4, 100, 21);
    tabRemessaContaOrdemPanelSituacaoSEFAZ =
        new ui::Panel(this, QStringLiteral("tabRemessaContaOrdemPanelSituacaoSEFAZ"), Panel_AgenteCliente);
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetBounds(530, 88, 300, 30);
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetCaption(QStringLiteral("Situação SEFAZ"));
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    Tab_Pedido = new ui::TabSheet(this, QStringLiteral("Tab_Pedido"), PageControl1);
    Tab_Pedido->SetCaption(QStringLiteral("Itens"));
    // The export tab is the sixth page of the designed screen; the pages between arrive with their steps.
    for (int i = 1; i < 5; ++i) {
        auto* t = new ui::TabSheet(this, QStringLiteral("TabSheet%1").arg(i), PageControl1);
        t->SetTabVisible(false);
    }
    Tab_Exp = new ui::TabSheet(this, QStringLiteral("Tab_Exp"), PageControl1);
    Tab_Exp->SetCaption(QStringLiteral("Exportação"));
    Tab_Exp->SetTabVisible(false);
    DBEdit14 = new ui::DBEdit(this, QStringLiteral("DBEdit14"), Tab_Exp);
    DBEdit14->SetBounds(120, 8, 80, 21);
    PageControl1->SetActivePage(Tab_Pedido);

    localEntrega_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_LocalEntrega"));
    Q_LocalEntrega = localEntrega_.get();
    Q_LocalEntrega->SQL().Add(QStringLiteral("SELECT 0 SEQUENCIAL_LOCAL_ENTREGA, ' ' DESCRICAO FROM DUAL WHERE 1 = 0"));
    dsLocalEntrega_ = std::make_unique<data::DataSource>(Q_LocalEntrega, QStringLiteral("DS_LocalEntrega"));
    DS_LocalEntrega = dsLocalEntrega_.get();
    DBLookupComboBox2->SetListSource(DS_LocalEntrega);
    DBLookupComboBox2->SetKeyField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBLookupComboBox2->SetListField(QStringLiteral("DESCRICAO"));

    itemPedido_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido = itemPedido_.get();
    Q_Item_Pedido->SQL().Add(QStringLiteral("SELECT IT.* FROM VELDA_VEN.ITEM_PEDIDO IT"));
    Q_Item_Pedido->SQL().Add(QStringLiteral(" WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    Q_Item_Pedido->SQL().Add(QStringLiteral(" ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO"));
    dsItemPedido_ = std::make_unique<data::DataSource>(Q_Item_Pedido, QStringLiteral("DS_Item_Pedido"));
    DS_Item_Pedido = dsItemPedido_.get();
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

void TF_DigitacaoPedidoDetalhe::LigaPedido(data::DataSource* ds) {
    MainTable = dynamic_cast<data::Query*>(ds->DataSet());
    DBEdit3->Bind(ds, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    DBEdit1->Bind(ds, QStringLiteral("CODIGO_REPRESENTANTE"));
    dbEquipeVenda->Bind(ds, QStringLiteral("CODIGO_EQUIPE_VENDA"));
    DBEdit5->Bind(ds, QStringLiteral("NUMERO_TABELA"));
    DBEdit11->Bind(ds, QStringLiteral("ID_ESPECIE_COBRANCA"));
    DBEdit14->Bind(ds, QStringLiteral("SEQUENCIAL_PORTO"));
    DBNumeroReservado->Bind(ds, QStringLiteral("NUMERO_RESERVADO_NOTA"));
    DBSerieReservado->Bind(ds, QStringLiteral("SERIE_RESERVADO_NOTA"));
    DBNotaDevolucao->Bind(ds, QStringLiteral("NOTA_DEVOLUCAO"));
    DBDataEntrega->Bind(ds, QStringLiteral("DATA_ENTREGA"));
    DBLookupComboBox2->Bind(ds, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
}

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
    if (!MainTable || !MainTable->Active()) return false;
    const double entidade = MainTable->FieldByName(QStringLiteral("ID_ENTIDADE_CLIENTE"))->AsFloat();
    if (!ConsultaSefazHabilitada(QStringLiteral("PEDIDO"), MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(),
                                 entidade))
        return false;
    if (categoriaPedido == 0) return true;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().Add(QStringLiteral("SELECT NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) CONSULTA FROM VELDA_VEN.CATEGORIA_PEDIDO"));
    Q->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"));
    Q->ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoriaPedido);
    Q->Open();
    return !Q->IsEmpty() && Q->Fields(0)->AsInteger() == 1;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(bool, double) {
    return false;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double) {
    return false;
}

void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
}

void TF_DigitacaoPedidoDetalhe::DescartaEFecha() {
    Cancela();
    descartado_ = true;
    Close();
}

void TF_DigitacaoPedidoDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // The changes were dropped when the close was asked: nothing is left to save.
    if (descartado_) {
        descartado_ = false;
        return;
    }
    TF_DetailGrid5::FormClose(sender, action);
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick(ui::Component& sender) {
    // The list's posting rules tell a save of this screen from other posts.
    GravandoPedido = true;
    try {
        TF_DetailGrid5::B_GravaClick(sender);
    } catch (...) {
        GravandoPedido = false;
        throw;
    }
    GravandoPedido = false;
}
