/*
 * Drives the screen where one sales order is entered, changed, closed and reopened. The
 * constructor builds controls and queries, LigaPedido ties them to the order's dataset, which
 * becomes MainTable, and FormShow then sets the screen up in numbered steps that build on each
 * other. The order's situation is computed by the database in atualizaSituacao, and
 * HabilitaAcoesSituacao turns it into enabled or locked controls. Saving, starting a new order and
 * closing the window share the same two checks and raise GravandoPedido while they work. Much of
 * the state is kept in flags reset by FormShow, because the same object can be shown again.
 */
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

#include <utility>
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Menus.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_LiberacaoPreco.h"

// The cut form falls back on this pointer when its owner is not a detail screen. The destructor
// below clears it.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

namespace {

using pedido_detalhe::Binds;
using pedido_detalhe::vazio;
// Short name for running a one-off query with named values; the code below reads the result at
// once and keeps no reference to it.
const auto abre = pedido_detalhe::abreConsulta;

constexpr int VK_ESCAPE = 27;
constexpr int VK_F3 = 114;

}  // namespace

// ---- Building the screen --------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(ui::Component* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
    SetCaption(QStringLiteral("Detalhe Pedido"));
    SetBounds(0, 0, 1000, 700);

    // Creates the label without a name. Labels that need one, such as lblLimitePedido, receive it
    // afterwards through SetName.
    auto rotulo = [this](ui::Control* pai, const QString& texto, int left, int top, int largura = 100) {
        auto* l = new ui::Label(this, QString(), pai);
        l->SetCaption(texto);
        l->SetBounds(left, top, largura, 16);  // rows are 16 pixels apart
        return l;
    };
    // The field starts unbound: LigaPedido connects the order's fields, and the credit fields are
    // bound further down in this constructor.
    auto texto = [this](ui::Control* pai, const QString& nome, int left, int top, int largura) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(left, top, largura, 16);
        return t;
    };
    auto edit = [this](ui::Control* pai, const QString& nome, int left, int top, int largura) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(left, top, largura, 21);
        return e;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, int left, int top) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetBounds(left, top, 23, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };

    // Order identification and situation.
    Panel_Cabecalho = new ui::Panel(this, QStringLiteral("Panel_Cabecalho"), this);
    Panel_Cabecalho->SetAlign(ui::alTop);
    Panel_Cabecalho->SetHeight(30);
    Panel_Cabecalho->SetCaption(QString());
    lblPedido = rotulo(Panel_Cabecalho, QStringLiteral("Pedido"), 8, 6, 40);
    txtNumeroPedido = texto(Panel_Cabecalho, QStringLiteral("txtNumeroPedido"), 52, 6, 70);
    rotulo(Panel_Cabecalho, QStringLiteral("Data"), 128, 6, 30);
    txtDataEmissao = texto(Panel_Cabecalho, QStringLiteral("txtDataEmissao"), 160, 6, 75);
    rotulo(Panel_Cabecalho, QStringLiteral("Criação"), 240, 6, 45);
    txtCriacao = texto(Panel_Cabecalho, QStringLiteral("txtCriacao"), 288, 6, 120);
    rotulo(Panel_Cabecalho, QStringLiteral("Empresa"), 412, 6, 50);
    txtEmpresa = texto(Panel_Cabecalho, QStringLiteral("txtEmpresa"), 464, 6, 200);
    rotulo(Panel_Cabecalho, QStringLiteral("Região de Venda"), 668, 6, 95);
    txtRegiaoVenda = texto(Panel_Cabecalho, QStringLiteral("txtRegiaoVenda"), 764, 6, 100);
    txtSituacaoPedido = texto(Panel_Cabecalho, QStringLiteral("txtSituacaoPedido"), 870, 4, 120);
    txtSituacaoPedido->SetAlignment(ui::taCenter);
    txtSituacaoPedido->SetFontColor(ui::clWhite);
    // The same blue as Pendente in atualizaCorSituacaoPedido. It remains until that method meets a
    // situation it knows.
    txtSituacaoPedido->SetColor(ui::RGB(30, 144, 255));

    // Header lines on the left, the client's situation on the right.
    auto* pnlTopo = new ui::Panel(this, QStringLiteral("pnlTopo"), this);
    pnlTopo->SetAlign(ui::alTop);
    pnlTopo->SetHeight(240);
    pnlTopo->SetBevelOuter(ui::bvNone);
    pnlTopo->SetCaption(QString());
    auto* pnlSituacao = new ui::Panel(this, QStringLiteral("pnlSituacao"), pnlTopo);
    pnlSituacao->SetAlign(ui::alRight);
    pnlSituacao->SetWidth(280);
    pnlSituacao->SetBevelOuter(ui::bvNone);
    pnlSituacao->SetCaption(QString());
    gbSituacaoCliente = new ui::GroupBox(this, QStringLiteral("gbSituacaoCliente"), pnlSituacao);
    gbSituacaoCliente->SetCaption(QStringLiteral("Situação do Cliente "));
    gbSituacaoCliente->SetBounds(4, 2, 272, 168);
    pnlSituacaoClienteTopo = new ui::Panel(this, QStringLiteral("pnlSituacaoClienteTopo"), gbSituacaoCliente);
    pnlSituacaoClienteTopo->SetBounds(4, 16, 264, 116);
    pnlSituacaoClienteTopo->SetCaption(QString());
    lblCliente = rotulo(pnlSituacaoClienteTopo, QStringLiteral("Cliente"), 120, 0, 60);
    lblRede = rotulo(pnlSituacaoClienteTopo, QStringLiteral("Rede"), 190, 0, 60);
    const QStringList linhas{QStringLiteral("Limite Crédito"), QStringLiteral("Tolerância Categ."), QStringLiteral("Débito"),
                             QStringLiteral("Pedidos Pendentes"), QStringLiteral("Saldo"), QStringLiteral("Limite p/ Pedido")};
    // These hold the addresses of the member pointers, so the loop below can fill the members
    // themselves. The lists linhas, cliente, rede and nomes are read with the same index and must
    // keep the same order and six entries each.
    ui::DBText** cliente[] = {&txtLimiteCredito, &txtTolerancia, &txtDebito, &txtPedidosPendentes, &txtSaldo, &txtLimitePedido};
    ui::DBText** rede[] = {&txtLimiteCreditoRede, &txtToleranciaRede, &txtDebitoRede, &txtPedidosPendentesRede, &txtSaldoRede,
                           &txtLimitePedidoRede};
    const char* nomes[] = {"LimiteCredito", "Tolerancia", "Debito", "PedidosPendentes", "Saldo", "LimitePedido"};
    for (int i = 0; i < 6; ++i) {
        auto* l = rotulo(pnlSituacaoClienteTopo, linhas[i], 2, 18 + 16 * i, 112);
        // Only the last caption is kept, because FormShow switches it between a limit per order
        // and a limit per day.
        if (i == 5) lblLimitePedido = l;
        *cliente[i] = texto(pnlSituacaoClienteTopo, QStringLiteral("txt%1").arg(QLatin1String(nomes[i])), 120, 18 + 16 * i, 68);
        *rede[i] = texto(pnlSituacaoClienteTopo, QStringLiteral("txt%1Rede").arg(QLatin1String(nomes[i])), 190, 18 + 16 * i, 68);
    }
    lblLimitePedido->SetName(QStringLiteral("lblLimitePedido"));
    txtSituacaoCliente = texto(gbSituacaoCliente, QStringLiteral("txtSituacaoCliente"), 8, 134, 200);
    btnAtualizaLimiteCredito = botao(gbSituacaoCliente, QStringLiteral("btnAtualizaLimiteCredito"), 240, 132);
    btnAtualizaLimiteCredito->SetHint(QStringLiteral("Atualizar Situação do Cliente"));
    btnAtualizaLimiteCredito->SetVisible(false);
    btnAtualizaLimiteCredito->OnClick = [this](ui::Component& c) { btnAtualizaLimiteCreditoClick(c); };
    dbObsAtualizacaoLimiteCredito = new ui::DBMemo(this, QStringLiteral("dbObsAtualizacaoLimiteCredito"), gbSituacaoCliente);
    dbObsAtualizacaoLimiteCredito->SetBounds(8, 150, 228, 16);
    dbObsAtualizacaoLimiteCredito->SetReadOnly(true);
    dbObsAtualizacaoLimiteCredito->SetVisible(false);
    pnlVencimentos = new ui::Panel(this, QStringLiteral("pnlVencimentos"), gbSituacaoCliente);
    pnlVencimentos->SetCaption(QString());
    pnlVencimentos->SetBounds(4, 150, 264, 35);
    lblVencimentos = rotulo(pnlVencimentos, QStringLiteral("Vencimentos"), 2, 2, 72);
    txtVencimentos = texto(pnlVencimentos, QStringLiteral("txtVencimentos"), 74, 2, 188);
    txtVencimentos->SetHeight(14);  // above the credit button
    lblMinimoParcela = rotulo(pnlVencimentos, QStringLiteral("Mínimo Parcela"), 2, 18, 84);
    txtMinimoParcela = texto(pnlVencimentos, QStringLiteral("txtMinimoParcela"), 88, 18, 60);
    B_SolicitaCredito = new ui::Button(this, QStringLiteral("B_SolicitaCredito"), pnlVencimentos);
    B_SolicitaCredito->SetCaption(QStringLiteral("Solicitar &Crédito"));
    B_SolicitaCredito->SetBounds(150, 16, 110, 18);
    pnlLogoAnaliseCredito = new ui::Panel(this, QStringLiteral("pnlLogoAnaliseCredito"), gbSituacaoCliente);
    pnlLogoAnaliseCredito->SetCaption(QString());
    pnlLogoAnaliseCredito->SetBounds(150, 132, 114, 34);
    pnlLogoAnaliseCredito->SetVisible(false);
    imgLogoAnaliseCredito = new ui::Image(this, QStringLiteral("imgLogoAnaliseCredito"), pnlLogoAnaliseCredito);
    imgLogoAnaliseCredito->SetAlign(ui::alClient);
    imgLogoAnaliseCredito->SetStretch(true);
    B_SolicitaCredito->OnClick = [this](ui::Component& s) { B_SolicitaCreditoClick(s); };
    pnlSituacaoPagamento = new ui::Panel(this, QStringLiteral("pnlSituacaoPagamento"), gbSituacaoCliente);
    pnlSituacaoPagamento->SetCaption(QString());
    pnlSituacaoPagamento->SetBounds(4, 186, 264, 30);
    pnlSituacaoPagamento->SetVisible(false);
    rotulo(pnlSituacaoPagamento, QStringLiteral("Situação Pagamento"), 2, 6, 110);
    txtSituacaoPagamento = texto(pnlSituacaoPagamento, QStringLiteral("txtSituacaoPagamento"), 114, 6, 100);
    btnSituacaoPagamento = new ui::Button(this, QStringLiteral("btnSituacaoPagamento"), pnlSituacaoPagamento);
    btnSituacaoPagamento->SetCaption(QStringLiteral("..."));
    btnSituacaoPagamento->SetBounds(230, 4, 30, 22);
    gbSituacaoClienteSefaz = new ui::GroupBox(this, QStringLiteral("gbSituacaoClienteSefaz"), pnlSituacao);
    gbSituacaoClienteSefaz->SetCaption(QStringLiteral("Situação Cliente Sefaz"));
    gbSituacaoClienteSefaz->SetBounds(4, 172, 272, 60);
    txtSituacaoConsultaSefaz = new ui::Label(this, QStringLiteral("txtSituacaoConsultaSefaz"), gbSituacaoClienteSefaz);
    txtSituacaoConsultaSefaz->SetBounds(8, 18, 256, 17);
    btnHabilitaPedido = new ui::Button(this, QStringLiteral("btnHabilitaPedido"), gbSituacaoClienteSefaz);
    btnHabilitaPedido->SetCaption(QStringLiteral("&Habilitar Pedido"));
    btnHabilitaPedido->SetBounds(8, 34, 120, 22);

    // Header lines: the representative, client and section lines, then the panel of the commercial
    // terms with the return-note and delivery-date rows under it (its height follows what is shown);
    // the order's own switches on the right.
    Panel_AgenteCliente = new ui::Panel(this, QStringLiteral("Panel_AgenteCliente"), pnlTopo);
    Panel_AgenteCliente->SetAlign(ui::alClient);
    Panel_AgenteCliente->SetCaption(QString());
    Panel7 = new ui::Panel(this, QStringLiteral("Panel7"), Panel_AgenteCliente);
    Panel7->SetAlign(ui::alLeft);
    Panel7->SetWidth(444);
    Panel7->SetBevelOuter(ui::bvNone);
    Panel7->SetCaption(QString());
    // Rows are 26 high and aligned to the top, so hiding one lets the rows below move up. The
    // heights of the panels around them are worked out from this number.
    auto painelLinha = [&](ui::Control* pai, const QString& nome) {
        auto* painel = new ui::Panel(this, nome, pai);
        painel->SetAlign(ui::alTop);
        painel->SetHeight(26);
        painel->SetBevelOuter(ui::bvNone);
        painel->SetCaption(QString());
        return painel;
    };
    // The pointers come in by reference: one call creates the row's panel, edit, search button and
    // description and stores each in its member.
    auto linha = [&](ui::Panel*& painel, ui::Control* pai, const QString& nomePainel, const QString& titulo,
                     ui::DBEdit*& e, const QString& nomeEdit, ui::SpeedButton*& b, const QString& nomeBotao,
                     ui::DBText*& t, const QString& nomeTexto) {
        painel = painelLinha(pai, nomePainel);
        rotulo(painel, titulo, 6, 4, 118);
        e = edit(painel, nomeEdit, 126, 2, 70);
        b = botao(painel, nomeBotao, 198, 2);
        t = texto(painel, nomeTexto, 226, 4, 210);
    };
    linha(Panel_EquipeVenda, Panel7, QStringLiteral("Panel_EquipeVenda"), QStringLiteral("Equipe de Venda"), dbEquipeVenda,
          QStringLiteral("dbEquipeVenda"), b_EquipeVenda, QStringLiteral("b_EquipeVenda"), txtEquipeVenda,
          QStringLiteral("txtEquipeVenda"));
    linha(Panel_Agente, Panel7, QStringLiteral("Panel_Agente"), QStringLiteral("Agente"), DBEdit1, QStringLiteral("DBEdit1"),
          b_representante, QStringLiteral("b_representante"), txtRepresentante, QStringLiteral("txtRepresentante"));
    linha(Panel_Cliente, Panel7, QStringLiteral("Panel_Cliente"), QStringLiteral("Cliente"), DBEdit4,
          QStringLiteral("DBEdit4"), B_Cliente, QStringLiteral("B_Cliente"), txtCliente, QStringLiteral("txtCliente"));
    linha(Panel_Secao, Panel7, QStringLiteral("Panel_Secao"), QStringLiteral("Seção"), DBEdit9, QStringLiteral("DBEdit9"),
          b_secao, QStringLiteral("b_secao"), txtSecao, QStringLiteral("txtSecao"));
    pnlCondicoesComerciais = new ui::Panel(this, QStringLiteral("pnlCondicoesComerciais"), Panel7);
    pnlCondicoesComerciais->SetAlign(ui::alTop);
    // Room for six rows: the four in Panel4 take 4 x 26 = 104, and the return note and delivery
    // date rows add 2 x 26 = 52, which makes 156.
    pnlCondicoesComerciais->SetHeight(156);
    pnlCondicoesComerciais->SetBevelOuter(ui::bvNone);
    pnlCondicoesComerciais->SetCaption(QString());
    Panel4 = new ui::Panel(this, QStringLiteral("Panel4"), pnlCondicoesComerciais);
    Panel4->SetAlign(ui::alTop);
    Panel4->SetHeight(104);
    Panel4->SetBevelOuter(ui::bvNone);
    Panel4->SetCaption(QString());
    // The four rows inside Panel4 are never addressed on their own, so their panel pointers go
    // into this one variable and are overwritten by the next call.
    ui::Panel* p = nullptr;
    linha(p, Panel4, QStringLiteral("Panel_Categoria"), QStringLiteral("Categoria"), DBEdit3, QStringLiteral("DBEdit3"),
          B_Categoria, QStringLiteral("B_Categoria"), txtCategoria, QStringLiteral("txtCategoria"));
    linha(p, Panel4, QStringLiteral("Panel_TabelaPreco"), QStringLiteral("Tabela Preço"), DBEdit5,
          QStringLiteral("DBEdit5"), B_TabelaPreco, QStringLiteral("B_TabelaPreco"), txtTabelaPreco,
          QStringLiteral("txtTabelaPreco"));
    linha(p, Panel4, QStringLiteral("Panel_CondicaoPagamento"), QStringLiteral("Condição Pagamento"), DBEdit6,
          QStringLiteral("DBEdit6"), B_CondicaoPagamento, QStringLiteral("B_CondicaoPagamento"), txtCondicaoPagamento,
          QStringLiteral("txtCondicaoPagamento"));
    linha(p, Panel4, QStringLiteral("Panel_EspecieCobranca"), QStringLiteral("Espécie Cobrança"), DBEdit11,
          QStringLiteral("DBEdit11"), B_EspeciePagamento, QStringLiteral("B_EspeciePagamento"), txtEspecieCobranca,
          QStringLiteral("txtEspecieCobranca"));
    pnlNotaDevolucao = painelLinha(pnlCondicoesComerciais, QStringLiteral("pnlNotaDevolucao"));
    pnlNotaDevolucao->SetVisible(false);
    rotulo(pnlNotaDevolucao, QStringLiteral("Chave Nota Devolução"), 6, 4, 118);
    DBNotaDevolucao = edit(pnlNotaDevolucao, QStringLiteral("DBNotaDevolucao"), 126, 2, 70);
    b_nota_dev = botao(pnlNotaDevolucao, QStringLiteral("b_nota_dev"), 198, 2);
    txtDescEntradaDev = texto(pnlNotaDevolucao, QStringLiteral("txtDescEntradaDev"), 226, 4, 210);
    pnlDataEntrega = painelLinha(pnlCondicoesComerciais, QStringLiteral("pnlDataEntrega"));
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), pnlDataEntrega);
    CheckBox1->SetCaption(QStringLiteral("Data Entrega"));
    CheckBox1->SetBounds(6, 4, 110, 17);
    DBDataEntrega = new ui::DBDateEdit(this, QStringLiteral("DBDataEntrega"), pnlDataEntrega);
    DBDataEntrega->SetBounds(126, 2, 110, 21);
    DBDataEntrega->SetEnabled(false);

    gbQtdeNegociadaMixProduto = new ui::GroupBox(this, QStringLiteral("gbQtdeNegociadaMixProduto"), Panel_AgenteCliente);
    gbQtdeNegociadaMixProduto->SetCaption(QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"));
    gbQtdeNegociadaMixProduto->SetBounds(450, 110, 330, 60);
    gbQtdeNegociadaMixProduto->SetVisible(false);
    rotulo(gbQtdeNegociadaMixProduto, QStringLiteral("Quantidade Prevista"), 8, 16, 110);
    edtQuantidadePrevista = edit(gbQtdeNegociadaMixProduto, QStringLiteral("edtQuantidadePrevista"), 8, 32, 90);
    ckbDistribuicaoRede = new ui::CheckBox(this, QStringLiteral("ckbDistribuicaoRede"), Panel_AgenteCliente);
    ckbDistribuicaoRede->SetCaption(QStringLiteral("Distribuição Rede"));
    ckbDistribuicaoRede->SetBounds(450, 54, 130, 17);
    B_FecharPedido = new ui::Button(this, QStringLiteral("B_FecharPedido"), Panel_AgenteCliente);
    B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
    B_FecharPedido->SetBounds(450, 78, 90, 26);
    btnLiberarPrecoVenda = new ui::Button(this, QStringLiteral("btnLiberarPrecoVenda"), Panel_AgenteCliente);
    btnLiberarPrecoVenda->SetCaption(QStringLiteral("Liberar Preço"));
    btnLiberarPrecoVenda->SetBounds(546, 78, 110, 26);
    btnLiberarPrecoVenda->SetVisible(false);
    // Observations at the bottom.
    pnObervacao = new ui::Panel(this, QStringLiteral("pnObervacao"), this);
    pnObervacao->SetAlign(ui::alBottom);
    pnObervacao->SetHeight(110);
    pnObervacao->SetCaption(QString());
    // No bevel: the groups share the panel's whole width, so the last one ends inside it.
    pnObervacao->SetBevelOuter(ui::bvNone);
    // No width is set here. FormShow shares the panel's width among the groups once it knows which
    // of them the company uses.
    auto observacao = [this](ui::GroupBox*& g, const QString& nome, const QString& titulo, ui::DBMemo*& m,
                             const QString& nomeMemo) {
        g = new ui::GroupBox(this, nome, pnObervacao);
        g->SetCaption(titulo);
        g->SetAlign(ui::alLeft);
        m = new ui::DBMemo(this, nomeMemo, g);
        m->SetAlign(ui::alClient);
    };
    observacao(gbObsPedido, QStringLiteral("gbObsPedido"), QStringLiteral(" Observações do Pedido "), DBMemoObsPedido,
               QStringLiteral("DBMemoObsPedido"));
    observacao(gbObsExpedicao, QStringLiteral("gbObsExpedicao"), QStringLiteral(" Observações de Expedição "),
               DBMemoObsExpedicao, QStringLiteral("DBMemoObsExpedicao"));
    observacao(gbObsCorpoNota, QStringLiteral("gbObsCorpoNota"), QStringLiteral(" Observações do Corpo da Nota  "),
               DBMemoObsCorpoNota, QStringLiteral("DBMemoObsCorpoNota"));
    observacao(gbObsFaturamento, QStringLiteral("gbObsFaturamento"), QStringLiteral(" Observações Faturamento"),
               DBMemoObsFaturamento, QStringLiteral("DBMemoObsFaturamento"));

    // The eight tabs. The export tab is page 5, where the order list's port check sends the user.
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    // Creation order fixes the page index, counted from 0: Tab_Exp is the sixth call and so page
    // 5. Adding a tab before it would shift that number.
    auto aba = [this](const QString& nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, nome, PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    Tab_Pedido = aba(QStringLiteral("Tab_Pedido"), QStringLiteral("&Produtos"));
    Tab_Descontos = aba(QStringLiteral("Tab_Descontos"), QStringLiteral("&Descontos"));
    Tab_Entrega = aba(QStringLiteral("Tab_Entrega"), QStringLiteral("&Entrega"));
    Tab_Fretes = aba(QStringLiteral("Tab_Fretes"), QStringLiteral("&Fretes"));
    Tab_Remessa = aba(QStringLiteral("Tab_Remessa"), QStringLiteral("Remessa por Conta e Ordem"));
    Tab_Exp = aba(QStringLiteral("Tab_Exp"), QStringLiteral("E&xportação"));
    tabDistribuicaoRede = aba(QStringLiteral("tabDistribuicaoRede"), QStringLiteral("Distribuição Rede"));
    Tab_Comissao = aba(QStringLiteral("Tab_Comissao"), QStringLiteral("Comissão"));
    // Hidden until FormShow knows the order: export needs a client whose UF is EX, and the network
    // tab needs DISTRIBUICAO_REDE equal to 1.
    Tab_Exp->SetTabVisible(false);
    tabDistribuicaoRede->SetTabVisible(false);

    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"), Tab_Pedido);
    Panel2->SetAlign(ui::alRight);
    Panel2->SetWidth(120);
    Panel2->SetCaption(QString());
    // The callers step top by 28 while the buttons are 26 high, which leaves a gap of two pixels.
    auto botaoItem = [this](const QString& nome, const QString& titulo, const QString& dica, int top) {
        auto* b = new ui::SpeedButton(this, nome, Panel2);
        b->SetCaption(titulo);
        b->SetHint(dica);
        b->SetBounds(4, top, 112, 26);
        return b;
    };
    B_Adiciona = botaoItem(QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"), QStringLiteral("Inclui Itens Pedido"), 4);
    B_Altera = botaoItem(QStringLiteral("B_Altera"), QStringLiteral("&Modifica"), QStringLiteral("Altera Itens Pedido"), 32);
    B_Exclui = botaoItem(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui Itens Pedido"), 60);
    btnCortarProdutoPedido = botaoItem(QStringLiteral("btnCortarProdutoPedido"), QStringLiteral("Cortar Produto"),
                                       QStringLiteral("Cortar Produto do Pedido"), 88);
    btnListaCortesProdutos = botaoItem(QStringLiteral("btnListaCortesProdutos"), QStringLiteral("Lista de Cortes"),
                                       QStringLiteral("Lista de Cortes de Produtos"), 116);
    B_Adiciona->OnClick = [this](ui::Component& s) { B_AdicionaClick(s); };
    B_Altera->OnClick = [this](ui::Component& s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };
    gbAdicionaItensBO = new ui::GroupBox(this, QStringLiteral("gbAdicionaItensBO"), Tab_Pedido);
    gbAdicionaItensBO->SetCaption(QStringLiteral("Boletim de Ocorrência"));
    gbAdicionaItensBO->SetAlign(ui::alTop);
    gbAdicionaItensBO->SetHeight(44);
    edtBoletimOcorrencia = new ui::Edit(this, QStringLiteral("edtBoletimOcorrencia"), gbAdicionaItensBO);
    edtBoletimOcorrencia->SetBounds(8, 16, 90, 21);
    btnAdicionaItensBO = new ui::Button(this, QStringLiteral("btnAdicionaItensBO"), gbAdicionaItensBO);
    btnAdicionaItensBO->SetCaption(QStringLiteral("Incluir"));
    btnAdicionaItensBO->SetBounds(104, 14, 70, 24);
    PopupMenuItens = new ui::PopupMenu(this, QStringLiteral("PopupMenuItens"));
    ListaCortesProdutos1 = PopupMenuItens->AddItem(QStringLiteral("ListaCortesProdutos1"), QStringLiteral("Lista de Cortes de Produtos"));
    CortarProduto1 = PopupMenuItens->AddItem(QStringLiteral("CortarProduto1"), QStringLiteral("Cortar Produto"));
    IncluirProdutoBO1 =
        PopupMenuItens->AddItem(QStringLiteral("IncluirProdutoBO1"), QStringLiteral("Incluir Produto do Boletim Ocorrência"));
    IncluirProdutoComposicao1 =
        PopupMenuItens->AddItem(QStringLiteral("IncluirProdutoComposicao1"), QStringLiteral("Incluir Produto Composição"));

    // "&Entrega": order data of the delivery on top, the place and its re-delivery history below.
    auto* pnlEntregaTopo = new ui::Panel(this, QStringLiteral("pnlEntregaTopo"), Tab_Entrega);
    pnlEntregaTopo->SetAlign(ui::alTop);
    pnlEntregaTopo->SetHeight(56);
    pnlEntregaTopo->SetBevelOuter(ui::bvNone);
    pnlEntregaTopo->SetCaption(QString());
    pnlOrdemCarregamento = new ui::Panel(this, QStringLiteral("pnlOrdemCarregamento"), pnlEntregaTopo);
    pnlOrdemCarregamento->SetBounds(0, 2, 110, 50);
    pnlOrdemCarregamento->SetBevelOuter(ui::bvNone);
    pnlOrdemCarregamento->SetCaption(QString());
    rotulo(pnlOrdemCarregamento, QStringLiteral("Ordem"), 8, 2, 60);
    DBOrdemCarregamento = edit(pnlOrdemCarregamento, QStringLiteral("DBOrdemCarregamento"), 8, 20, 90);
    rotulo(pnlEntregaTopo, QStringLiteral("Pedido Cliente"), 116, 4, 100);
    DBEdit12 = edit(pnlEntregaTopo, QStringLiteral("DBEdit12"), 116, 22, 130);
    DBEdit12->SetMaxLength(15);
    DBEdit12->SetHint(QStringLiteral("Tamanho máximo de 15 posições - TecnoSpeed"));
    rotulo(pnlEntregaTopo, QStringLiteral("Filial Cliente"), 252, 4, 100);
    DBObsCont = edit(pnlEntregaTopo, QStringLiteral("DBObsCont"), 252, 22, 200);
    pnlNumeroReservado = new ui::Panel(this, QStringLiteral("pnlNumeroReservado"), pnlEntregaTopo);
    pnlNumeroReservado->SetBounds(458, 2, 230, 50);
    pnlNumeroReservado->SetBevelOuter(ui::bvNone);
    pnlNumeroReservado->SetCaption(QString());
    rotulo(pnlNumeroReservado, QStringLiteral("Número Nota  Fiscal"), 4, 2, 110);
    DBNumeroReservado = edit(pnlNumeroReservado, QStringLiteral("DBNumeroReservado"), 4, 20, 100);
    rotulo(pnlNumeroReservado, QStringLiteral("Série"), 110, 2, 40);
    DBSerieReservado = edit(pnlNumeroReservado, QStringLiteral("DBSerieReservado"), 110, 20, 40);
    PageControlEntrega = new ui::PageControl(this, QStringLiteral("PageControlEntrega"), Tab_Entrega);
    PageControlEntrega->SetAlign(ui::alClient);
    TabLocalEntrega = new ui::TabSheet(this, QStringLiteral("TabLocalEntrega"), PageControlEntrega);
    TabLocalEntrega->SetCaption(QStringLiteral("Local"));
    TabHistoricoReentrega = new ui::TabSheet(this, QStringLiteral("TabHistoricoReentrega"), PageControlEntrega);
    TabHistoricoReentrega->SetCaption(QStringLiteral("Histórico Reentrega"));
    const char* enderecoCliente[] = {"ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CIDADE_CLIENTE", "CEP_CLIENTE", "UF_CLIENTE"};
    // The address takes the whole first line, 600 wide. The other four share the second line in
    // steps of 160: for i from 1 to 4 the left edge is 8, 168, 328 and 488.
    for (int i = 0; i < 5; ++i)
        txtEnderecoCliente[i] = texto(TabLocalEntrega, QStringLiteral("txt%1").arg(QLatin1String(enderecoCliente[i])),
                                      8 + (i == 0 ? 0 : 160 * (i - 1)), i == 0 ? 6 : 24, i == 0 ? 600 : 156);
    check_enderecoprincipal = new ui::CheckBox(this, QStringLiteral("check_enderecoprincipal"), TabLocalEntrega);
    check_enderecoprincipal->SetCaption(QStringLiteral("Endereço Principal"));
    check_enderecoprincipal->SetBounds(8, 48, 130, 17);
    check_outro = new ui::CheckBox(this, QStringLiteral("check_outro"), TabLocalEntrega);
    check_outro->SetCaption(QStringLiteral("Outro"));
    check_outro->SetBounds(144, 48, 70, 17);
    DBLookupComboBox2 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox2"), TabLocalEntrega);
    DBLookupComboBox2->SetBounds(8, 70, 400, 21);
    B_Local_Entrega = botao(TabLocalEntrega, QStringLiteral("B_Local_Entrega"), 412, 70);
    const char* lugar[] = {"lblBairroLocal", "lblCidadeLocal", "lblCepLocal", "lblUfLocal"};
    for (int i = 0; i < 4; ++i) {
        lblLocalEntrega[i] = new ui::Label(this, QLatin1String(lugar[i]), TabLocalEntrega);
        lblLocalEntrega[i]->SetBounds(8 + 160 * i, 96, 156, 17);
    }
    DBGridReentrega = new ui::DBGrid(this, QStringLiteral("DBGridReentrega"), TabHistoricoReentrega);
    DBGridReentrega->SetAlign(ui::alClient);
    DBGridReentrega->SetReadOnly(true);

    // "&Fretes".
    rotulo(Tab_Fretes, QStringLiteral("Modalidade Frete"), 8, 12, 90);
    dblkModalidadeFrete = new ui::DBLookupComboBox(this, QStringLiteral("dblkModalidadeFrete"), Tab_Fretes);
    dblkModalidadeFrete->SetBounds(100, 10, 300, 21);
    chkCobrarFrete = new ui::DBCheckBox(this, QStringLiteral("chkCobrarFrete"), Tab_Fretes);
    chkCobrarFrete->SetCaption(QStringLiteral("Cobrar Frete do Cliente"));
    chkCobrarFrete->SetBounds(8, 40, 160, 17);
    // The values written to COBRAR_FRETE_VENDA when the box is ticked or cleared.
    chkCobrarFrete->SetValueChecked(QStringLiteral("1"));
    chkCobrarFrete->SetValueUnchecked(QStringLiteral("0"));
    lblValorFrete = rotulo(Tab_Fretes, QStringLiteral("Valor do Frete "), 8, 66, 90);
    lblValorFrete->SetName(QStringLiteral("lblValorFrete"));
    edtValorFrete = edit(Tab_Fretes, QStringLiteral("edtValorFrete"), 100, 64, 90);

    // "E&xportação".
    rotulo(Tab_Exp, QStringLiteral("Porto Origem"), 8, 10, 100);
    DBEdit14 = edit(Tab_Exp, QStringLiteral("DBEdit14"), 110, 8, 80);
    b_porto = botao(Tab_Exp, QStringLiteral("b_porto"), 192, 8);
    txtDescricaoPorto = texto(Tab_Exp, QStringLiteral("txtDescricaoPorto"), 220, 10, 300);

    // "Remessa por Conta e Ordem".
    rotulo(Tab_Remessa, QStringLiteral("Cliente Nota Remessa"), 8, 10, 120);
    DBEdit15 = edit(Tab_Remessa, QStringLiteral("DBEdit15"), 130, 8, 80);
    SpeedButton4 = botao(Tab_Remessa, QStringLiteral("SpeedButton4"), 212, 8);
    txtRazaoClienteRemessa = texto(Tab_Remessa, QStringLiteral("txtRazaoClienteRemessa"), 240, 10, 300);
    tabRemessaContaOrdemPanelSituacaoSEFAZ = new ui::Panel(this, QStringLiteral("tabRemessaContaOrdemPanelSituacaoSEFAZ"), Tab_Remessa);
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetBounds(548, 4, 300, 30);
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetCaption(QStringLiteral("Situação SEFAZ"));
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
    rotulo(tabRemessaContaOrdemPanelSituacaoSEFAZ, QStringLiteral("NEGATIVADO - INATIVO NA SEFAZ"), 90, 8, 200);
    rotulo(Tab_Remessa, QStringLiteral("Observação Dados Adic. Nota Remessa"), 8, 38, 250);
    DBMemoObsNotaRemessa = new ui::DBMemo(this, QStringLiteral("DBMemoObsNotaRemessa"), Tab_Remessa);
    DBMemoObsNotaRemessa->SetBounds(8, 56, 600, 60);
    CriaDistribuicao();
    LigaCortes();
    PageControl1->SetActivePage(Tab_Pedido);

    // Datasets of the screen.
    localEntrega_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_LocalEntrega"));
    Q_LocalEntrega = localEntrega_.get();
    dsLocalEntrega_ = std::make_unique<data::DataSource>(Q_LocalEntrega, QStringLiteral("DS_LocalEntrega"));
    DS_LocalEntrega = dsLocalEntrega_.get();
    DBLookupComboBox2->SetListSource(DS_LocalEntrega);
    // The key of the list is the same column that LigaPedido binds on the order, so choosing a
    // place stores its number in the order.
    DBLookupComboBox2->SetKeyField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));

    CriaItens();
    CriaFechamento();

    // The situation of one order: its price table must exist (no row otherwise); the company's
    // parameters by outer join.
    buscaSituacao_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_BuscaSituacao"));
    // In SITUACAO_PED the first matching branch wins, so the order of the branches is part of the
    // rule. A closed order in situation E with 3 items, a total of 80 and a minimum of 100 fails
    // the first test and becomes Incompleto. With CORTE_AUTOMATICO_PEDIDO at 1 the minimum is
    // waived in both tests and the order is Pendente. Without a row in ESPECIE_COBRANCA_REPRES the
    // minimum is 0, which any order without a negative total meets.
    Q_BuscaSituacao = buscaSituacao_.get();
    // VALOR_TOTAL rounds each item to two places before adding. An item sold by unit of a product
    // kept in KG is valued by weight: the shipped weight once it is expedido, otherwise quantity
    // times average stock weight, or net weight when there is no average. So 10 units at 2.5 each
    // and a price of 4 count 100. Other items use the shipped quantity or weight when they are
    // expedido and it is not zero, and the ordered quantity in the remaining cases.
    Q_BuscaSituacao->SQL().SetText(QStringLiteral(
        "SELECT X.*,\n"
        "       CASE WHEN X.FECHADO = 1 AND X.SITUACAO = 'E' AND X.QUANTIA_ITENS > 0 AND X.PEDIDO_MIX IN (0, 1)\n"
        "             AND (X.VALOR_TOTAL >= X.PEDIDO_MINIMO OR X.CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'\n"
        "            WHEN X.SITUACAO <> 'C' AND (X.FECHADO = 0 OR X.QUANTIA_ITENS = 0\n"
        "             OR (X.VALOR_TOTAL < X.PEDIDO_MINIMO AND X.CORTE_AUTOMATICO_PEDIDO = 0)\n"
        "             OR X.SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'\n"
        "            WHEN X.SITUACAO = 'A' AND (X.QUANTIDADE_EXPEDIDO <> 0 OR X.QUANTIDADE_PESO <> 0)\n"
        "             AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'Em Expedição'\n"
        "            WHEN X.SITUACAO = 'A' AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO\n"
        "             AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'Expedido'\n"
        "            WHEN X.SITUACAO = 'A' THEN 'Aprovado'\n"
        "            WHEN X.SITUACAO = 'C' THEN 'Cancelado'\n"
        "            WHEN X.SITUACAO = 'F' THEN 'Faturado'\n"
        "            WHEN X.SITUACAO = 'R' THEN 'Reprovado' END SITUACAO_PED,\n"
        "       CASE WHEN X.SITUACAO = 'C' THEN 'CA'\n"
        "            WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C' ELSE 'E' END SITUACAO_PEDIDO,\n"
        "       CASE WHEN X.SITUACAO = 'C' THEN 'CANCELADO'\n"
        "            WHEN X.NOTA_SAIDA > 0 OR X.V_PEDIDO_PLATAFORMA = 1\n"
        "              OR (X.DESCONTO_ESPECIAL = 100 AND X.SITUACAO = 'F') THEN 'FATURADO'\n"
        "            WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END CONDICAO_PEDIDO\n"
        "  FROM (SELECT P.SEQUENCIAL_PEDIDO, P.SITUACAO, P.SITUACAO_SINTEGRA, P.SEQUENCIAL_ROMANEIO, P.DESCONTO_ESPECIAL,\n"
        "               NVL(P.FECHADO, 0) FECHADO, NVL(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,\n"
        "               (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IT\n"
        "                 WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
        "               (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IT\n"
        "                 WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IT.EXPEDIDO = 1) COUNT_EXPEDIDO,\n"
        "               NVL((SELECT SUM(IT.QUANTIDADE_PESO) FROM VELDA_VEN.ITEM_PEDIDO IT\n"
        "                     WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_PESO,\n"
        "               NVL((SELECT SUM(IT.QUANTIDADE_EXPEDIDO) FROM VELDA_VEN.ITEM_PEDIDO IT\n"
        "                     WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_EXPEDIDO,\n"
        "               (SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "                 WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,\n"
        "               CASE WHEN P.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP\n"
        "                         WHERE IDP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END V_PEDIDO_PLATAFORMA,\n"
        "               NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
        "                     WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "                       AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
        "               CASE WHEN TP.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0\n"
        "                    WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA = 'P' THEN 1\n"
        "                    WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 THEN 0 END PEDIDO_MIX,\n"
        "               NVL((SELECT SUM(ROUND(NVL(\n"
        "                      CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'\n"
        "                            AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN\n"
        "                             CASE WHEN IT.EXPEDIDO = 1 THEN\n"
        "                                    CASE WHEN NVL(IT.QUANTIDADE_PESO, 0) <> 0 THEN IT.QUANTIDADE_PESO\n"
        "                                         ELSE IT.QUANTIDADE * NVL(NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0) END\n"
        "                                  ELSE IT.QUANTIDADE * NVL(NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0) END\n"
        "                             * IT.VALOR_UNITARIO\n"
        "                           WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN\n"
        "                             CASE WHEN IT.EXPEDIDO = 1 AND NVL(IT.QUANTIDADE_EXPEDIDO, 0) <> 0\n"
        "                                  THEN IT.QUANTIDADE_EXPEDIDO ELSE IT.QUANTIDADE END * IT.VALOR_UNITARIO\n"
        "                           ELSE\n"
        "                             CASE WHEN IT.EXPEDIDO = 1 AND NVL(IT.QUANTIDADE_PESO, 0) <> 0\n"
        "                                  THEN IT.QUANTIDADE_PESO ELSE IT.QUANTIDADE END * IT.VALOR_UNITARIO END, 0), 2))\n"
        "                      FROM VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR\n"
        "                     WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "                       AND PR.SEQUENCIAL_PRODUTO(+) = IT.SEQUENCIAL_PRODUTO), 0) VALOR_TOTAL\n"
        "          FROM VELDA_VEN.PEDIDO P, VELDA_VEN.TABELA_PRECO TP, VELDA_VEN.PARAMETROS PAR\n"
        "         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "           AND P.SEQUENCIAL_PEDIDO > 0\n"
        "           AND TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
        "           AND PAR.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA) X"));

    cliente_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Cliente"));
    Q_Cliente = cliente_.get();
    // The outer join keeps the row of an entity that has no client record, with the client columns
    // null. A row in this query therefore proves only that the entity exists, not that it is a
    // client.
    Q_Cliente->SQL().SetText(QStringLiteral(
        "SELECT E.ID_ENTIDADE, C.CGC_MATRIZ, C.TIPO_LIMITE_PEDIDO, C.CODIGO_CLIENTE, C.UF,\n"
        "       VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(C.CODIGO_CLIENTE, :CODIGO_EMPRESA) NOME,\n"
        "       C.EXIGE_INF_PEDIDO_COMPRA_XML,\n"
        "       (SELECT COUNT(*) FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE SCC\n"
        "         WHERE SCC.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO,\n"
        "       NVL(C.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ\n"
        "  FROM VELDA_VEN.ENTIDADE E, VELDA_FIN.CLIENTE C\n"
        " WHERE C.ID_ENTIDADE(+) = E.ID_ENTIDADE\n"
        "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    // Connected before the first Open, so each loading of a client goes through the handler,
    // whichever method asked for it.
    Q_Cliente->AfterOpen = [this](data::Dataset& d) { Q_ClienteAfterOpen(d); };
    dsCliente_ = std::make_unique<data::DataSource>(Q_Cliente, QStringLiteral("DS_Cliente"));
    DS_Cliente = dsCliente_.get();

    entidade_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Entidade"));
    Q_Entidade = entidade_.get();
    Q_Entidade->SQL().SetText(
        QStringLiteral("SELECT ID_ENTIDADE FROM VELDA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));

    // The client's credit figures, loaded with the client's situation.
    credito_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Credito"));
    Q_Credito = credito_.get();
    Q_Credito->SQL().SetText(SqlCredito(false));
    Q_Credito->AfterOpen = [this](data::Dataset& d) { Q_CreditoAfterOpen(d); };
    dsCredito_ = std::make_unique<data::DataSource>(Q_Credito, QStringLiteral("DS_Credito"));
    DS_Credito = dsCredito_.get();
    // Bound once here, because the credit query belongs to this screen. The order's own fields
    // have to wait for LigaPedido, which receives their dataset from outside.
    txtLimiteCredito->Bind(DS_Credito, QStringLiteral("VALOR_CREDITO_TOTAL"));
    txtTolerancia->Bind(DS_Credito, QStringLiteral("VALOR_TOLERANCIA_CTG"));
    txtDebito->Bind(DS_Credito, QStringLiteral("VALOR_DEBITO_FINANCEIRO"));
    txtPedidosPendentes->Bind(DS_Credito, QStringLiteral("VALOR_DEBITO_PED_EXIBICAO"));
    txtSaldo->Bind(DS_Credito, QStringLiteral("VALOR_DISPONIVEL_EXIBICAO"));
    txtLimitePedido->Bind(DS_Credito, QStringLiteral("VALOR_LIMITE_PEDIDO"));
    txtLimitePedidoRede->Bind(DS_Credito, QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"));
    txtSituacaoCliente->Bind(DS_Credito, QStringLiteral("DESCRICAO_SITUACAO"));
    txtVencimentos->Bind(DS_Credito, QStringLiteral("VENCIMENTOS"));
    dbObsAtualizacaoLimiteCredito->Bind(DS_Credito, QStringLiteral("OBSERVACAO_ATUALIZACAO"));

    // The flags of the order's category.
    categoria_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Categoria"));
    Q_Categoria = categoria_.get();
    // Flags that were never filled in come back as 0, so they count as switched off.
    // NECESSITA_APROVACAO and SUB_OPERACAO are returned as stored and may be null.
    Q_Categoria->SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_CATEGORIA_PEDIDO, NVL(BLOQUEIO_POR_LIMITE, 0) BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO,\n"
        "       SUB_OPERACAO, NVL(GERAR_NOTA_REMESSA, 0) GERAR_NOTA_REMESSA,\n"
        "       NVL(INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0) INFORMAR_QTDE_AUX_MOV_ESTOQUE,\n"
        "       NVL(UTILIZA_COTA_ESTOQUE, 0) UTILIZA_COTA_ESTOQUE,\n"
        "       NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0) UTILIZA_NUMERACAO_NF_RESERVADA\n"
        "  FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"));
    Q_Categoria->AfterOpen = [this](data::Dataset& d) { Q_CategoriaAfterOpen(d); };

    // Handlers.
    OnCloseQuery = [this](ui::Component& s, bool& pode) { FormCloseQuery(s, pode); };
    OnDestroy = [this](ui::Component& s) { FormDestroy(s); };
    PageControl1->OnChange = [this](ui::Component& s) { PageControl1Change(s); };
    // The header lines share one pattern: leaving the edit checks what was typed, a key handler
    // serves the keyboard, and the button beside it has its own click handler.
    DBEdit4->OnEnter = [this](ui::Component& s) { DBEdit4Enter(s); };
    DBEdit4->OnExit = [this](ui::Component& s) { DBEdit4Exit(s); };
    DBEdit4->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit4KeyDown(s, k, sh); };
    B_Cliente->OnClick = [this](ui::Component& s) { B_ClienteClick(s); };
    DBEdit9->OnExit = [this](ui::Component& s) { DBEdit9Exit(s); };
    DBEdit9->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit9KeyDown(s, k, sh); };
    b_secao->OnClick = [this](ui::Component& s) { b_secaoClick(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    b_representante->OnClick = [this](ui::Component& s) { b_representanteClick(s); };
    dbEquipeVenda->OnExit = [this](ui::Component& s) { dbEquipeVendaExit(s); };
    dbEquipeVenda->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { dbEquipeVendaKeyDown(s, k, sh); };
    b_EquipeVenda->OnClick = [this](ui::Component& s) { b_EquipeVendaClick(s); };
    // Commercial terms.
    DBEdit3->OnExit = [this](ui::Component& s) { DBEdit3Exit(s); };
    DBEdit3->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit3KeyDown(s, k, sh); };
    B_Categoria->OnClick = [this](ui::Component& s) { B_CategoriaClick(s); };
    DBEdit5->OnExit = [this](ui::Component& s) { DBEdit5Exit(s); };
    DBEdit5->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit5KeyDown(s, k, sh); };
    B_TabelaPreco->OnClick = [this](ui::Component& s) { B_TabelaPrecoClick(s); };
    DBEdit6->OnExit = [this](ui::Component& s) { DBEdit6Exit(s); };
    DBEdit6->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit6KeyDown(s, k, sh); };
    B_CondicaoPagamento->OnClick = [this](ui::Component& s) { B_CondicaoPagamentoClick(s); };
    DBEdit11->OnExit = [this](ui::Component& s) { DBEdit11Exit(s); };
    DBEdit11->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit11KeyDown(s, k, sh); };
    B_EspeciePagamento->OnClick = [this](ui::Component& s) { B_EspeciePagamentoClick(s); };
    chkCobrarFrete->OnClick = [this](ui::Component& s) { cxDBCheckBox1PropertiesChange(s); };
    PreparaEntrega();
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    // Another detail screen may have taken over the global pointer in the meantime; that one must
    // not be cleared.
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

// Has to run before the form is shown, since FormShow and the small helpers work on MainTable. If
// the data source holds something other than a Query, the cast gives null and FormShow stops right
// after the base show.
void TF_DigitacaoPedidoDetalhe::LigaPedido(data::DataSource* ds) {
    MainTable = dynamic_cast<data::Query*>(ds->DataSet());
    auto liga = [ds](ui::DataAware* c, const char* campo) { c->Bind(ds, QLatin1String(campo)); };
    liga(txtNumeroPedido, "NUMERO_PEDIDO");
    liga(txtDataEmissao, "DATA_EMISSAO");
    liga(txtCriacao, "CRIACAO");
    liga(txtRegiaoVenda, "REGIAO_VENDA");
    liga(txtSituacaoPedido, "SITUACAO_PED");
    liga(dbEquipeVenda, "CODIGO_EQUIPE_VENDA");
    liga(txtEquipeVenda, "DESCRICAO_EQUIPE_VENDA");
    liga(DBEdit1, "CODIGO_ENTIDADE_REPRESENTANTE");
    liga(txtRepresentante, "NOME_FANTASIA_REPRESENTANTE");
    liga(DBEdit4, "CODIGO_ENTIDADE_CLIENTE");
    liga(txtCliente, "NOME_CLIENTE");
    liga(DBEdit9, "ID_SECAO_COMERCIAL");
    liga(txtSecao, "DESCRICAO_SECAO_COMERCIAL");
    liga(DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO");
    liga(txtCategoria, "DESCRICAO_CATEGORIA");
    liga(DBEdit5, "NUMERO_TABELA");
    liga(txtTabelaPreco, "DESCRICAO_TABELA_PRECO");
    liga(DBEdit6, "CODIGO_CONDICAO_PAGAMENTO");
    liga(txtCondicaoPagamento, "DESCRICAO_CONDICAO_PAGAMENTO");
    liga(DBEdit11, "ID_ESPECIE_COBRANCA");
    liga(txtEspecieCobranca, "DESCRICAO_ESPECIE_COBRANCA");
    liga(txtMinimoParcela, "DESCR_VALOR_MIN_PARCELA");
    liga(txtSituacaoPagamento, "DESCRICAO_CARTAO_SITUACAO");
    liga(DBDataEntrega, "DATA_ENTREGA");
    liga(DBEdit12, "PEDIDO_CLIENTE");
    liga(DBOrdemCarregamento, "ORDEM_CARREGAMENTO");
    liga(DBNumeroReservado, "NUMERO_RESERVADO_NOTA");
    liga(DBSerieReservado, "SERIE_RESERVADO_NOTA");
    liga(DBNotaDevolucao, "NOTA_DEVOLUCAO");
    liga(edtQuantidadePrevista, "QUANTIDADE_PREVISTA");
    liga(txtRestanteMix, "RESTANTE_MIX_PRODUTO");
    liga(edtValorFrete, "VALOR_FRETE");
    liga(DBEdit14, "SEQUENCIAL_PORTO");
    liga(txtDescricaoPorto, "DESCRICAO_PORTO");
    liga(txtDescEntradaDev, "DESC_ENTRADA_DEV");
    liga(DBObsCont, "OBS_CONT");
    liga(chkCobrarFrete, "COBRAR_FRETE_VENDA");
    liga(dblkModalidadeFrete, "CODIGO_MODALIDADE_FRETE");
    liga(DBEdit15, "CODIGO_CLIENTE_REMESSA");
    liga(txtRazaoClienteRemessa, "RAZAO_CLIENTE_REMESSA");
    liga(DBLookupComboBox2, "SEQUENCIAL_LOCAL_ENTREGA");
    liga(edtDescontoPromocional, "DESCONTO_PROMOCIONAL");
    liga(edtDescontoFinanceiro, "DESCONTO_DUPLICATA");
    liga(edtDescontoEspecial, "DESCONTO_ESPECIAL");
    // Company name and observations live in datasets of the order list, not in the order. Without
    // a list these controls stay unbound.
    if (auto* lista = Lista()) {
        txtEmpresa->Bind(lista->DsQ_Empresa, QStringLiteral("RAZAO_SOCIAL"));
        DBMemoObsPedido->Bind(lista->DS_Observacoes, QStringLiteral("OBSERVACAO_PEDIDO"));
        // The column names are easy to mix up: OBSERVACAO holds the dispatch notes,
        // OBSERVACAO_PEDIDO the notes of the order and OBSERVACAO_NOTA the billing notes.
        DBMemoObsExpedicao->Bind(lista->DS_Observacoes, QStringLiteral("OBSERVACAO"));
        DBMemoObsCorpoNota->Bind(lista->DS_Observacoes, QStringLiteral("OBSERVACAO_CORPO_NOTA"));
        DBMemoObsFaturamento->Bind(lista->DS_Observacoes, QStringLiteral("OBSERVACAO_NOTA"));
        DBMemoObsNotaRemessa->Bind(lista->DS_Observacoes, QStringLiteral("OBSERVACAO_NOTA_REMESSA"));
    }
}

// ---- Small helpers -------------------------------------------------------------------------------------

data::Field* TF_DigitacaoPedidoDetalhe::F(const char* nome) const {
    // MainTable must be set, as there is no test here. Callers that may run earlier check it
    // first, as Inserindo does.
    return MainTable->FieldByName(QLatin1String(nome));
}

// Answers false when no dataset is bound, so it can be called at any time. A false result
// therefore does not prove that an existing order is loaded.
bool TF_DigitacaoPedidoDetalhe::Inserindo() const {
    return MainTable && MainTable->State() == data::dsInsert;
}

bool TF_DigitacaoPedidoDetalhe::EmEdicaoOuInsercao() const {
    return MainTable && (MainTable->State() == data::dsInsert || MainTable->State() == data::dsEdit);
}

// Prefers the owning list and falls back on the global one. Both may be missing, which is why
// callers test the result before using it.
TF_DigitacaoPedido* TF_DigitacaoPedidoDetalhe::Lista() const {
    if (auto* l = dynamic_cast<TF_DigitacaoPedido*>(Owner())) return l;
    return F_DigitacaoPedido;
}

// Reads one column from the parameters of the order's company, not of the company chosen in the
// list. It performs a lookup on each call, and a null value becomes 0 through toInt, so an unset
// parameter counts as off.
QVariant TF_DigitacaoPedidoDetalhe::Parametro(const QString& coluna) const {
    return BuscaValorCampo(QStringLiteral("VELDA_VEN.PARAMETROS"), coluna, QStringLiteral("CODIGO_EMPRESA"),
                           F("CODIGO_EMPRESA")->Value());
}

// Either control may be null. It works on Enabled and colour only and leaves ReadOnly alone, so a
// field made read-only elsewhere stays so after being unlocked here.
void TF_DigitacaoPedidoDetalhe::Trava(ui::Control* edit, ui::Control* botao, bool trava) {
    if (edit) {
        edit->SetEnabled(!trava);
        edit->SetColor(trava ? ui::clMenu : ui::clWindow);
    }
    if (botao) botao->SetEnabled(!trava);
}

void TF_DigitacaoPedidoDetalhe::FocaSePuder(ui::Control* c) {
    // Hidden or disabled controls are passed over, so callers need not know whether the line they
    // aim at is shown.
    if (!c || !c->CanFocus()) return;
    // Moving the focus can run the exit check of the field being left, and that check may abort.
    // The abort is absorbed so the caller can go on; other errors still pass through.
    try {
        c->SetFocus();
    } catch (const rtl::EAbort&) {
    }
}

bool TF_DigitacaoPedidoDetalhe::VisualizaPedidos() const {
    if (auto* lista = Lista()) {
        // The permission the list has already loaded is used when there is one, which avoids a
        // second query.
        auto* Q = lista->Q_VerificaPermissao;
        if (Q->Active() && !Q->IsEmpty()) return Q->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger() != 0;
    }
    auto Q = abre(QStringLiteral("SELECT NVL(VISUALIZAR_PEDIDOS, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER"), {});
    // A database user without an employee row, or with the column empty, may not view orders.
    return !Q->IsEmpty() && Q->Fields(0)->AsInteger() != 0;
}

// ---- Lifecycle -----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormCreate(ui::Component& sender) {
    FEdicaoDoRomaneio = false;
    v_gerado_automatico_ordem_transferencia = false;
    TF_DetailGrid5::FormCreate(sender);
    promocional_ate = especial_ate = financeiro_ate = 0;
    // The price release from an order works on this list.
    F_LiberacaoPreco = CriaForm<TF_LiberacaoPreco>(this);
}

void TF_DigitacaoPedidoDetalhe::FormDestroy(ui::Component&) {
    // The global price release form may belong to another screen by now. Only the one created by
    // this screen in FormCreate is freed, and the pointer is cleared so nobody uses it afterwards.
    if (F_LiberacaoPreco && F_LiberacaoPreco->Owner() == this) {
        F_LiberacaoPreco->Free();
        F_LiberacaoPreco = nullptr;
    }
}

// The order of the steps matters, because later ones override earlier ones: the representative and
// client locks are set, then the general enabling by situation runs, and last come the exceptions
// for charge species and client order number. Moving a step up can silently undo its effect.
void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component& sender) {
    TF_DigitacaoPedido* lista = Lista();
    // 1. Base show; the commit hook posts the observations with the order.
    TF_DetailGrid5::FormShow(sender);
    // The hook stays in place after this method ends and holds the list pointer, so the list must
    // outlive the screen's last commit. Observations that are not in edit are left alone.
    OnCommit = [this, lista](short tipo) {
        if (tipo == 0 && lista && lista->Q_Observacoes->State() == data::dsEdit) lista->Q_Observacoes->Post();
    };
    // Without an open order there is nothing to set up, and the field reads below would fail.
    if (!MainTable || !MainTable->Active()) return;
    const QVariant empresa = F("CODIGO_EMPRESA")->Value();
    // 2.
    vProducaoSobEncomenda =
        lista && lista->Q_Empresa->Active() &&
        lista->Q_Empresa->FieldByName(QStringLiteral("UTILIZA_PRODUCAO_ENCOMENDA"))->AsInteger() == 1;
    // 3. Several price tables per order show the table columns.
    const bool multiTabela = LeConfiguracao(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    // The columns are looked up by field name, so both names must remain in the grid for this step
    // to work.
    cxGridItensDBTV->GetColumnByFieldName(QStringLiteral("NUMERO_TABELA"))->Visible = multiTabela;
    cxGridItensDBTV->GetColumnByFieldName(QStringLiteral("DESCRICAO_TABELA"))->Visible = multiTabela;
    // 4. Observations of the order, in edit.
    if (lista) {
        auto* obs = lista->Q_Observacoes;
        obs->Close();
        obs->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
        obs->Open();
        // Left in edit so that the memos accept typing at once; the commit hook above posts the
        // text later together with the order.
        if (obs->State() != data::dsEdit) obs->Edit();
    }
    // 5.
    ValidaIndiceDolar();
    // These values may still come from the previous order shown on this same object, so they are
    // put back before anything reads them.
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    // 6.
    const QString tipoQtde = F("TIPO_QTDE_NEGOCIADA")->AsString();
    const int variacao = F("VARIACAO_UNIDADE_VENDIDA")->AsInteger();
    if (lista) {
        // At most one of the two can be true, as the type is either P, negotiated for the whole
        // order, or I, negotiated per item. With a variation other than 1 both are false.
        lista->vExibirQtdeNegociadaMixProduto = tipoQtde == QLatin1String("P") && variacao == 1;
        lista->vQtdeNegociadaPorItem = tipoQtde == QLatin1String("I") && variacao == 1;
    }
    // 7.
    if (!Inserindo()) {
        // Skipped for a new order, which has no client yet. The export tab then keeps the hidden
        // state from the constructor or an earlier show.
        vUf_Cliente = rtl::VarToStr(BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("UF"),
                                                    QStringLiteral("CODIGO_CLIENTE"), F("CODIGO_CLIENTE")->Value()));
        Tab_Exp->SetTabVisible(vUf_Cliente == QLatin1String("EX"));
    }
    ConfiguraAbasCategoria();
    // 8.
    if (Parametro(QStringLiteral("ALTERA_COMISSAO_ITEM_PEDIDO")).toInt() != 0)
        UpdQ_Item_Pedido->ModifySQL().SetText(Q_UpdateItemPedido->SQL().Text());
    else
        UpdQ_Item_Pedido->ModifySQL().SetText(vUpdateItemPedido);
    // 9. Cut buttons.
    const bool corte = Parametro(QStringLiteral("CORTE_AUTOMATICO_PEDIDO")).toInt() != 0;
    for (ui::Control* b : {static_cast<ui::Control*>(btnListaCortesProdutos), static_cast<ui::Control*>(btnCortarProdutoPedido)}) {
        b->SetVisible(corte);
        b->SetEnabled(corte);
    }
    ListaCortesProdutos1->SetVisible(corte);
    ListaCortesProdutos1->SetEnabled(corte);
    CortarProduto1->SetVisible(corte);
    CortarProduto1->SetEnabled(corte);
    // 10. Observation groups.
    const int corpo = Parametro(QStringLiteral("PED_EXIBIR_OBS_CORPO")).toInt();
    const int faturamento = Parametro(QStringLiteral("PED_EXIBIR_OBS_FATURAMENTO")).toInt();
    gbObsCorpoNota->SetVisible(corpo == 1);
    gbObsFaturamento->SetVisible(faturamento == 1);
    // The two first groups are always there and each flag adds one more, which expects the flags
    // to be 0 or 1. A panel 1000 wide gives 250 each with both flags on and 500 each with both
    // off.
    const int largura = pnObervacao->Width() / (corpo + faturamento + 2);
    for (ui::GroupBox* g : {gbObsPedido, gbObsExpedicao, gbObsCorpoNota, gbObsFaturamento}) g->SetWidth(largura);
    // 11. Order-entry mode.
    vFiltroCategoriaVenda = Parametro(QStringLiteral("FILTRO_CATEGORIA_PEDIDO")).toInt();
    vFiltro_digitacao_pedido = rtl::VarToStr(Parametro(QStringLiteral("FILTRO_DIGITACAO_PEDIDO")));
    vCota_Estoque_Segmentar = rtl::VarToStr(Parametro(QStringLiteral("COTA_ESTOQUE_SEGMENTAR")));
    Panel_EquipeVenda->SetVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    // The focus goes to the first header line in use: the sales team when its row is shown,
    // otherwise the representative. The visibility must be set beforehand.
    FocaSePuder(Panel_EquipeVenda->Visible() ? static_cast<ui::Control*>(dbEquipeVenda) : DBEdit1);
    // 12.
    limite_itens_pedido = LeConfiguracao(QStringLiteral("LIMITE_ITENS_PEDIDO")).toDouble();
    pnlNumeroReservado->SetVisible(false);
    vUtilizaReplicacaoDados = LeConfiguracao(QStringLiteral("UTILIZA_REPLICACAO_DADOS"));
    // An unset configuration is stored as 0, so later comparisons always find a value.
    if (vazio(vUtilizaReplicacaoDados)) vUtilizaReplicacaoDados = 0;
    vUtilizaLimiteCreditoRpl = Parametro(QStringLiteral("UTILIZA_LIMITE_CREDITO_RPL"));
    vcodClienteAntigo = F("CODIGO_ENTIDADE_CLIENTE")->Value();
    v_UF_Cliente = F("UF")->AsString();
    // 13.
    pnlOrdemCarregamento->SetVisible(!(lista && lista->vGerarRomaneioPedido != 0));
    // 14. Header flags.
    modifica_item = false;
    inseriu = 0;
    // Each flag has to be turned true before VerificaCabecalhoCompleto opens the item entry by
    // itself. Secao_OK is reset with the others but is not among those tested there.
    Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK = false;
    // These two start as satisfied, so an order without a return note or a planned quantity is not
    // held up by them.
    NotaDevolucao_Ok = QuantidadePrevista_OK = true;
    // The delivery date counts as missing from the start only with layout 3; with other layouts
    // the header can be complete without it.
    DataEntrega_OK = Parametro(QStringLiteral("LAYOUT_EXPORTACAO_DADOS")).toInt() != 3;
    // 15.
    const bool categoriaLivre = F("SITUACAO")->AsString() != QLatin1String("F") && F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    // A billed order keeps its category, and so does one derived from another order, that is, one
    // with SEQUENCIAL_PEDIDO_ORIGEM filled.
    Trava(DBEdit3, B_Categoria, !categoriaLivre);
    Panel_Secao->SetVisible(false);
    // 16.
    if (!Inserindo()) {
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = F("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->AsInteger();
        ConfiguraNumeroReservado();
        // Must come before the caption below, which reads TIPO_LIMITE_PEDIDO from the client just
        // loaded. The value D means the limit holds for a day and not for each order.
        AbreCliente();
        lblLimitePedido->SetCaption(Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QLatin1String("D")
                                        ? QStringLiteral("Limite p/ Dia")
                                        : QStringLiteral("Limite p/ Pedido"));
        ExibeCreditoRede();
    } else {
        // A new order has neither discounts nor a category that could ask for a remittance note,
        // so both tabs stay away at first.
        Tab_Descontos->SetTabVisible(false);
        Tab_Remessa->SetTabVisible(false);
    }
    // 17.
    CarregaLocalEntrega();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaSituacaoCliente();
    // Closed first, so the items of the order shown before cannot remain in the grid when the key
    // changes.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q_Item_Pedido->Open();
    sair = false;
    // 18.
    if (!Inserindo()) especie_pagamento_cliente = ContaEspeciesPermitidas() > 0 ? 1 : 0;
    // 19.
    {
        // The click handler is taken off while the box is set from the stored date, because
        // SetChecked could run it as if the user had clicked. It is put back right after.
        const auto clique = std::exchange(CheckBox1->OnClick, nullptr);
        CheckBox1->SetChecked(!F("DATA_ENTREGA")->IsNull());
        CheckBox1->OnClick = clique;
    }
    HabilitaDataEntrega();
    // 20.
    btnHabilitaPedido->SetEnabled(F("SITUACAO_SINTEGRA")->AsString() == QLatin1String("N"));
    txtSituacaoConsultaSefaz->SetCaption(F("DESCRICAO_SITUACAO_SINTEGRA")->AsString());
    // 21. Freight fields for the users who may see them.
    chkCobrarFrete->SetVisible(false);
    lblValorFrete->SetVisible(false);
    edtValorFrete->SetVisible(false);
    // Two conditions must hold: the company works with freight on orders and the user's own
    // employee record allows seeing it. The fields were hidden just above, so failing either one
    // keeps them hidden.
    if (Parametro(QStringLiteral("UTILIZA_FRETE_PEDIDO")).toInt() == 1 &&
        abre(QStringLiteral("SELECT NVL(VISUALIZA_FRETE_PEDIDO, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER"), {})
                ->Fields(0)
                ->AsInteger() == 1) {
        chkCobrarFrete->SetVisible(true);
        lblValorFrete->SetVisible(true);
        edtValorFrete->SetVisible(true);
    }
    // 22. Item buttons.
    if (rtl::VarToStr(LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO"))) != QLatin1String("METODO_C")) {
        // Deleting depends on the current item: there must be one, and it must not have been
        // shipped. An EXPEDIDO above 0 disables the button.
        auto excluiPorItem = [this] {
            B_Exclui->SetEnabled(!Q_Item_Pedido->IsEmpty() &&
                                 Q_Item_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() <= 0);
        };
        // Evaluated on the spot to one yes or no. With a billing form other than R, items are open
        // unless the order is FATURADO or was billed again. With R they are open while there is no
        // seal number, and also with one if the boarding mode is above 0 and the order is neither
        // Faturado nor billed again.
        const bool abertos = [this] {
            if (rtl::VarToStr(LeConfiguracao(QStringLiteral("FORMA_FATURAMENTO"))) != QLatin1String("R"))
                return !(F("CONDICAO_PEDIDO")->AsString() == QLatin1String("FATURADO") || F("PEDIDO_REFATURADO")->AsInteger() == 1);
            return F("NUMERO_LACRE")->IsNull() ||
                   (F("MODO_EMBARQUE")->AsInteger() > 0 && F("SITUACAO_PED")->AsString() != QLatin1String("Faturado") &&
                    F("PEDIDO_REFATURADO")->AsInteger() != 1);
        }();
        if (abertos) {
            B_Adiciona->SetEnabled(true);
            B_Altera->SetEnabled(true);
            excluiPorItem();
        } else {
            // The change button is left out on purpose of the flow: step 25 enables it for each
            // order, whatever is decided here.
            B_Adiciona->SetEnabled(false);
            B_Exclui->SetEnabled(false);
        }
    }
    // 23. The logged-in user as representative.
    DefineRepresentanteConectado();
    // 24.
    Tab_Fretes->SetTabVisible(true);
    if (!Inserindo()) {
        Trava(DBEdit1, b_representante, true);
        Trava(DBEdit4, B_Cliente, true);
    } else {
        // For a new order only the client line is opened. The representative line keeps what step
        // 23 decided for the connected user.
        Trava(DBEdit4, B_Cliente, false);
    }
    // 25.
    B_Altera->SetEnabled(true);
    // The entry of items from an occurrence bulletin starts hidden and disabled, and so do the
    // matching popup entries.
    gbAdicionaItensBO->SetVisible(false);
    edtBoletimOcorrencia->SetEnabled(false);
    btnAdicionaItensBO->SetEnabled(false);
    IncluirProdutoBO1->SetVisible(false);
    IncluirProdutoComposicao1->SetVisible(false);
    cxGridItensDBTV->GetColumnByFieldName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->Visible = false;
    // 26.
    try {
        // The lookup may throw; the group is then hidden and the rest of the screen still opens.
        gbSituacaoClienteSefaz->SetVisible(ativaConsultaSEFAZ(F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat()));
    } catch (...) {
        gbSituacaoClienteSefaz->SetVisible(false);
    }
    // 27.
    AjustaPainelSituacaoCliente();
    Q_Item_Pedido->First();
    v_codigo_pais_empresa = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble();
    v_total_itens_nota = LeConfiguracao(QStringLiteral("TOTAL_ITENS_NOTA")).toDouble();
    // 28. Return note.
    if (!Inserindo() && !F("NOTA_DEVOLUCAO")->IsNull()) {
        // The row appears only for a saved order that already carries a return note, and its check
        // then starts as not yet passed.
        pnlNotaDevolucao->SetVisible(true);
        NotaDevolucao_Ok = false;
    } else {
        pnlNotaDevolucao->SetVisible(false);
        // A new order starts with this satisfied, since otherwise the header could never become
        // complete while the row is hidden.
        NotaDevolucao_Ok = true;
    }
    // 29.
    v_gerado_automatico_ordem_transferencia = VerificaOrdemTransferencia(F("SEQUENCIAL_PEDIDO")->AsFloat());
    BloqueiaPedidoTransferencia();
    AtualizaEstadoFechamento();
    // 30.
    vPERMITE_LIBERAR_PRECO_VENDA =
        abre(QStringLiteral("SELECT NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"),
             {{"USUARIO", UsuarioAtual()}})
            ->Fields(0)
            ->AsInteger() == 1;
    MostraColunasVariacao(variacao > 0);
    // The caption of the close button doubles as the state of the order: &Fechar means open,
    // &Reabrir means closed. Changing that text would break this test.
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == QLatin1String("&Fechar") &&
                                     F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    btnLiberarPrecoVenda->SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    AtualizaPrecoMinimoGrade();
    // 31.
    ckbDistribuicaoRede->SetChecked(F("DISTRIBUICAO_REDE")->AsInteger() == 1);
    tabDistribuicaoRede->SetTabVisible(F("DISTRIBUICAO_REDE")->AsInteger() == 1);
    // The distribution items are loaded only for an order marked as network distribution; for
    // others the tab is hidden and needs no data.
    if (F("DISTRIBUICAO_REDE")->AsInteger() == 1) AbreItemDistribuicaoRede();
    // 32.
    HabilitaAcoesSituacao();
    atualizaCorSituacaoPedido();
    CarregaModalidadeFrete();
    dblkModalidadeFreteCloseUp(*dblkModalidadeFrete);
    AjustaAlturaCabecalho();
    // 33. Credit requests (not for a client an outside service analyses, whose logo the credit group shows).
    if (!pnlLogoAnaliseCredito->Visible()) MostraSolicitaCredito();
    // 34.
    if (Parametro(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).toInt() == 1) Trava(DBEdit11, B_EspeciePagamento, true);
    // 35.
    if (PermiteAlterarPedidoCliente()) {
        // Runs after the general locking of step 32, so the client's order number can still be
        // corrected on an order whose other controls were just disabled.
        DBEdit12->SetReadOnly(false);
        DBEdit12->SetEnabled(true);
    }
    // 36.
    PageControl1->SetActivePage(Tab_Pedido);
    pnlSituacaoPagamento->SetVisible(F("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT"));
    // Called a second time because the payment panel was shown or hidden just above, which changes
    // the height the group needs.
    AjustaPainelSituacaoCliente();
    // Taken from the order's own row here. When the category query is opened, Q_CategoriaAfterOpen
    // sets the same flag again.
    vValidarCotaEstoqueComercial = F("UTILIZA_COTA_ESTOQUE")->AsInteger() == 1;
    // 37.
    MostraHistoricoReentrega();
    HabilitaObservacoesDistribuicao();
    (void)empresa;
}

// Finds the representative behind the database user by way of the employee and entity tables, and
// decides how far the representative line may be changed. On a new order it also fills in that
// representative. The result depends on vFiltro_digitacao_pedido, so FormShow has to load that
// parameter first.
void TF_DigitacaoPedidoDetalhe::DefineRepresentanteConectado() {
    auto Q = abre(QStringLiteral("SELECT E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, E.NOME_FANTASIA FANTASIA,\n"
                                 "       R.VENDA_PADRAO\n"
                                 "  FROM VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE E, VELDA_RH.FUNCIONARIO F\n"
                                 " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND F.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                 "   AND F.USERNAME = USER"),
                  {});
    vRepresentanteDigitando = !Q->IsEmpty();
    vTipoRepresentante = vRepresentanteDigitando ? Q->FieldByName(QStringLiteral("TIPO_AGENTE"))->AsString() : QString();
    vCodigoRepresentanteConectado =
        vRepresentanteDigitando ? Q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat() : 0;
    const bool modoEquipe = vFiltro_digitacao_pedido == QLatin1String("E");
    const QString condicao = F("CONDICAO_PEDIDO")->AsString();
    // Billed, cancelled and rebilled orders are left out: for them the read-only state of the
    // representative field is not touched.
    const bool aberto = condicao != QLatin1String("FATURADO") && condicao != QLatin1String("CANCELADO") &&
                        F("PEDIDO_REFATURADO")->AsInteger() != 1;
    // Agents of type S or G may enter orders for another representative, so the team mode
    // restriction does not apply to them.
    const bool podeOutro = vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
    bool somenteLeitura = false;
    travaRepresentante_ = false;
    if (vRepresentanteDigitando) {
        if (Inserindo()) {
            // Code, name and sales form are copied together, so that the line shows a complete
            // representative without a search.
            F("CODIGO_ENTIDADE_REPRESENTANTE")->SetValue(Q->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->Value());
            F("CODIGO_REPRESENTANTE")->SetValue(Q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
            F("NOME_FANTASIA_REPRESENTANTE")->SetValue(Q->FieldByName(QStringLiteral("FANTASIA"))->Value());
            F("FORMA_PEDIDO")->SetValue(Q->FieldByName(QStringLiteral("VENDA_PADRAO"))->Value());
            if (modoEquipe && F("CODIGO_EQUIPE_VENDA")->AsString().isEmpty()) {
                F("CODIGO_EQUIPE_VENDA")->SetAsString(buscaEquipeVendaRepresentante(F("CODIGO_REPRESENTANTE")->AsFloat()));
                // Runs the exit handler as if the user had left the field, so a team filled in by
                // the program passes through the same steps as a typed one. A team that was
                // already present is not replaced.
                dbEquipeVendaExit(*dbEquipeVenda);
            }
        }
        if (modoEquipe && aberto && !podeOutro) {
            DBEdit1->SetReadOnly(true);
            b_representante->SetEnabled(false);
            somenteLeitura = true;
        }
    } else {
        // A user who is not a representative starts a new order with an empty line and has to
        // choose one.
        if (Inserindo()) {
            for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE",
                                  "FORMA_PEDIDO"})
                F(c)->Clear();
        }
        if (aberto) {
            DBEdit1->SetReadOnly(false);
            b_representante->SetEnabled(true);
        }
    }
    // The representative and client lines of an order being changed stay closed.
    if (MainTable->State() == data::dsEdit) {
        Trava(DBEdit1, b_representante, true);
        Trava(DBEdit4, B_Cliente, true);
    } else {
        Trava(DBEdit1, b_representante, false);
        Trava(DBEdit4, B_Cliente, false);
        // The unlocking two lines above enabled the button again, so the restriction is applied
        // once more. The edit needs the same only when the order was open, which somenteLeitura
        // remembers.
        if (modoEquipe && vRepresentanteDigitando && !podeOutro) b_representante->SetEnabled(false);
        if (somenteLeitura) DBEdit1->SetReadOnly(true);
        // Remembered for HabilitaAcoesSituacao, which enables the whole screen and must then close
        // this line again.
        travaRepresentante_ = modoEquipe && vRepresentanteDigitando && !podeOutro;
    }
}

void TF_DigitacaoPedidoDetalhe::FormActivate(ui::Component& sender) {
    TF_DetailGrid5::FormActivate(sender);
    // A new order is not checked here, because its charge species may not have been chosen yet.
    if (!MainTable || !MainTable->Active() || Inserindo()) return;
    // The order's charge species must be one the client (or, without species of its own, the
    // representative) may use.
    const bool buscaEspecie = Parametro(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).toInt() != 0;
    // With this parameter on, the species is not checked on activation; FormShow locks the line
    // when the value is 1.
    if (buscaEspecie) return;
    // The text in the box is checked, not the stored field, so a species typed but not yet saved
    // is judged as well.
    const QString especie = DBEdit11->Text().trimmed();
    bool autorizada = true;
    // The client's list replaces the representative's, it does not add to it. If the client has
    // only species 1 and the representative has 1 and 2, an order with species 2 is refused.
    if (!ClienteComEspeciesProprias()) {
        autorizada = !abre(QStringLiteral("SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES\n"
                                          " WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE AND ID_ESPECIE_COBRANCA = :ESPECIE"),
                           {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}, {"ESPECIE", especie}})
                          ->IsEmpty();
    } else {
        autorizada = !abre(QStringLiteral("SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE\n"
                                          " WHERE CODIGO_CLIENTE = :CLIENTE AND ID_ESPECIE_COBRANCA = :ESPECIE"),
                           {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}, {"ESPECIE", especie}})
                          ->IsEmpty();
    }
    if (autorizada) return;
    ui::MessageDlg(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"), ui::mtError, {ui::mbOK});
    // The line is opened directly, even if another rule had locked it, because the user could not
    // correct the species otherwise.
    DBEdit11->SetEnabled(true);
    DBEdit11->SetReadOnly(false);
    DBEdit11->SetColor(ui::clWhite);
    B_EspeciePagamento->SetEnabled(true);
    // The activation ends here; the screen stays open so that the species can be corrected.
    FocaSePuder(DBEdit11);
}

bool TF_DigitacaoPedidoDetalhe::ClienteComEspeciesProprias() {
    // One row is enough to switch to the client's own list, whichever species it names.
    return !abre(QStringLiteral("SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
                 {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}})
                ->IsEmpty();
}

// Counts the client's species that the database function accepts for the order's payment term. The
// result can be 0, either because the client has no list or because none fits the term;
// HabilitaAcoesSituacao treats exactly 1 as no choice left.
int TF_DigitacaoPedidoDetalhe::ContaEspeciesPermitidas() {
    return abre(QStringLiteral("SELECT COUNT(DISTINCT ECC.ID_ESPECIE_COBRANCA) FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
                               " WHERE ECC.CODIGO_CLIENTE = :CLIENTE\n"
                               "   AND VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ECC.ID_ESPECIE_COBRANCA,\n"
                               "         :CONDICAO) = 1"),
                {{"CLIENTE", F("CODIGO_CLIENTE")->Value()}, {"CONDICAO", F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()}})
        ->Fields(0)
        ->AsInteger();
}

// Decides whether the window may close. GravandoPedido is raised first because the checks below
// may save the order, and the posting rules look at that flag.
void TF_DigitacaoPedidoDetalhe::FormCloseQuery(ui::Component&, bool& canClose) {
    sair = true;
    GravandoPedido = true;
    // A closed order passed its checks when it was closed.
    if (MainTable && MainTable->Active() && F("FECHADO")->AsInteger() == 1) {
        canClose = true;
        return;
    }
    // The client's order number first: the minimum check saves the order, and a save must not store what
    // the next check refuses.
    if (!ValidaPedidoCliente() || !ValidaPedidoMinimo()) {
        // The refusal is stored as well as returned, so code that looks at permiteFechar later
        // sees it too.
        permiteFechar = false;
        canClose = false;
        return;
    }
    // Passing the checks is not enough by itself: a flag lowered elsewhere still keeps the window
    // open.
    canClose = permiteFechar;
}

// Cancels the changes first and raises the mark before Close, because FormClose runs inside that
// call and reads it. If Cancela fails, the mark stays down and the screen remains open.
void TF_DigitacaoPedidoDetalhe::DescartaEFecha() {
    Cancela();
    descartado_ = true;
    Close();
}

void TF_DigitacaoPedidoDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // The changes were dropped when the close was asked: nothing is left to save.
    if (descartado_) {
        // Lowered at once, so that the next close of this same object goes through the normal
        // path.
        descartado_ = false;
    } else if (exibeMensagem) {
        // The base close is skipped when exibeMensagem is false, which HabilitaAcoesSituacao sets
        // for orders that are closed, billed or cancelled.
        TF_DetailGrid5::FormClose(sender, action);
    }
    ValidaFecharAutomatico();
    sair = true;
    // Both lines are opened again for the next order shown on this object; FormShow locks them
    // anew when needed.
    Trava(DBEdit1, b_representante, false);
    Trava(DBEdit4, B_Cliente, false);
}

// Finishes the current order before the base class starts the next one. The checks and the
// optional closing must come before the base call, since after it MainTable no longer stands on
// the order being left.
void TF_DigitacaoPedidoDetalhe::B_NovoClick(ui::Component& sender) {
    Trava(DBEdit1, b_representante, false);
    Trava(DBEdit4, B_Cliente, false);
    GravandoPedido = true;
    try {
        // Abort throws a silent exception: the handler below lowers GravandoPedido and passes it
        // on, so no new order is started. The client's number is tested first, because the minimum
        // check may save the order.
        if (!ValidaPedidoCliente() || !ValidaPedidoMinimo()) rtl::Abort();
        if (auto* lista = Lista()) lista->altera = false;
        FocaSePuder(Panel_EquipeVenda->Visible() ? static_cast<ui::Control*>(dbEquipeVenda) : DBEdit1);
        realiza_consulta = Q_Item_Pedido->IsEmpty() ? 1 : 0;
        AtualizaEstadoFechamento();
        ValidaFecharAutomatico();
        // The question is asked only while SEQUENCIAL_ROMANEIO is null. Answering no still goes on
        // to the new order, and the current one stays open.
        if (F("SEQUENCIAL_ROMANEIO")->IsNull() &&
            ui::MessageDlg(QStringLiteral("Fechar o pedido?"), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
            GeraSuperLinkCartao();
            FecharPedido();
        }
        TF_DetailGrid5::B_NovoClick(sender);
    } catch (...) {
        // The flag has to fall on the error path as well. Left raised, it would make the posting
        // rules take any later post for a save of this screen.
        GravandoPedido = false;
        throw;
    }
    realiza_consulta = 1;
    GravandoPedido = false;
    if (auto* lista = Lista()) {
        // Tells the list that the row now being edited is a new order and not a change to an
        // existing one.
        lista->novo = true;
        lista->altera = false;
    }
    // The new order may be for another client, so the credit update counts as not yet done.
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick(ui::Component& sender) {
    // Network distribution rows still being edited are posted first, so that the checks and the
    // save below work on complete data.
    PostaDistribuicao();
    // The list's posting rules tell a save of this screen from other posts.
    GravandoPedido = true;
    try {
        // The same checks and order as in B_NovoClick, with the same silent stop when one of them
        // fails.
        if (!ValidaPedidoCliente() || !ValidaPedidoMinimo()) rtl::Abort();
        ValidaFecharAutomatico();
        if (F("SEQUENCIAL_ROMANEIO")->IsNull() &&
            ui::MessageDlg(QStringLiteral("Fechar o pedido?"), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
            GeraSuperLinkCartao();
            FecharPedido();
        }
        // Comes after the optional closing, so one save stores both the changes and the closed
        // state.
        TF_DetailGrid5::B_GravaClick(sender);
    } catch (...) {
        GravandoPedido = false;
        throw;
    }
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick(ui::Component&) {
    // Only for an order generated by a distribution are the observations posted right here; for
    // other orders leaving does not post them at this point.
    if (pedidoGeradoDistribuicao()) {
        if (auto* lista = Lista()) {
            auto* obs = lista->Q_Observacoes;
            if (obs->State() == data::dsEdit || obs->State() == data::dsInsert) obs->Post();
        }
    }
    // Lowered for the leaving itself; FormCloseQuery raises it again when Close asks for
    // permission.
    GravandoPedido = false;
    sair = true;
    Close();
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(ui::Component&) {
    // Taking the focus away from the field being edited makes its exit handler run before the new
    // tab reads the data. An abort in that handler does not stop the tab change.
    FocaSePuder(PageControl1);
    // The billing date decides: once it is filled, the order and invoice notes can no longer be
    // typed, on whichever tab the user is.
    const bool aberto = F("DATA_FATURAMENTO")->IsNull();
    DBMemoObsPedido->SetEnabled(aberto);
    DBMemoObsCorpoNota->SetEnabled(aberto);
    // These two tabs load their data when they are opened, so it is fresh on each visit and costs
    // nothing if the tab is never used.
    if (PageControl1->ActivePage() == tabDistribuicaoRede) atualizaDistribuicaoRede();
    if (PageControl1->ActivePage() == Tab_Comissao) AbreComissao();
    HabilitaObservacoesDistribuicao();
}

// Without a category row both flags are switched off, so nothing remains from the category chosen
// before. The auxiliary quantity is required only under METODO_M, while the stock quota flag does
// not depend on the method.
void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(data::Dataset& categoria) {
    const bool achou = categoria.Active() && !categoria.IsEmpty();
    const bool metodoM = Lista() && Lista()->vCalculoFaturamento == QLatin1String("METODO_M");
    vExigeInfQtdeAuxiliar =
        achou && metodoM ? categoria.FieldByName(QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"))->AsInteger() : 0;
    vValidarCotaEstoqueComercial = achou && categoria.FieldByName(QStringLiteral("UTILIZA_COTA_ESTOQUE"))->AsInteger() == 1;
}

// ---- Situation -----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    // Reopened each time because the result comes from the stored items and notes. Changes not yet
    // posted to the database do not count in it.
    Q_BuscaSituacao->Close();
    Q_BuscaSituacao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q_BuscaSituacao->Open();
    if (EmEdicaoOuInsercao()) {
        const bool achou = !Q_BuscaSituacao->IsEmpty();
        // The texts are written only while the order is being inserted or edited; in browse the
        // fields keep what they had. A missing row clears them, so an old situation does not stay
        // on display.
        F("SITUACAO_PED")->SetValue(achou ? Q_BuscaSituacao->FieldByName(QStringLiteral("SITUACAO_PED"))->Value() : QVariant());
        F("CONDICAO_PEDIDO")
            ->SetValue(achou ? Q_BuscaSituacao->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->Value() : QVariant());
    }
    // The colour is taken from the field and not from the query, so it has to follow the
    // assignment above.
    atualizaCorSituacaoPedido();
    HabilitaAcoesSituacao();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    struct Cor {
        const char* situacao;
        ui::TColor cor;
    };
    // The texts must equal those produced by Q_BuscaSituacao, accents included, which is why the
    // comparison goes through fromUtf8.
    static const Cor cores[] = {
        {"Pendente", ui::RGB(30, 144, 255)}, {"Incompleto", ui::RGB(255, 0, 0)},    {"Em Expedição", ui::RGB(60, 179, 113)},
        {"Expedido", ui::RGB(0, 128, 0)},    {"Aprovado", ui::RGB(0, 0, 255)},      {"Cancelado", ui::RGB(140, 0, 140)},
        {"Faturado", ui::RGB(128, 128, 128)}, {"Reprovado", ui::RGB(255, 111, 40)},
    };
    // An empty or unknown situation matches no entry, and the label keeps its previous colour.
    const QString situacao = MainTable && MainTable->Active() ? F("SITUACAO_PED")->AsString() : QString();
    for (const Cor& c : cores)
        if (situacao == QString::fromUtf8(c.situacao)) txtSituacaoPedido->SetColor(c.cor);
}

// Turns the order's state into locks. The first branch opens the screen for an order still being
// worked on, the second closes it. After either one come the rules for charge species, derived
// orders, observations and discounts, which may override it.
void TF_DigitacaoPedidoDetalhe::HabilitaAcoesSituacao() {
    // Failures here leave the screen as it is: the posting rules still refuse what may not change.
    try {
        const QString condicao = F("CONDICAO_PEDIDO")->AsString();
        const bool temOrigem = !F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
        const bool distribuicao = F("DISTRIBUICAO_REDE")->AsInteger() == 1;
        const bool buscaEspecie = Parametro(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).toInt() != 0;
        auto colunasDistribuicao = [this](bool editaveis) { EditaDistribuicao(editaveis); };
        // All four conditions are needed for the open branch. An order that was never closed but
        // is already FATURADO or CANCELADO goes to the second branch, without the general
        // disabling that belongs to FECHADO.
        if (F("FECHADO")->AsInteger() != 1 && condicao != QLatin1String("FATURADO") && condicao != QLatin1String("CANCELADO") &&
            F("PEDIDO_REFATURADO")->AsInteger() != 1) {
            B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
            if (!temOrigem) {
                // Enables everything on the screen, so each narrower lock has to come after it. A
                // derived order skips this and keeps its controls as they were.
                HabilitaControles(*this, true);
                // The header lines' own locks outlive the general enabling: an order being changed keeps
                // its representative and client, a representative user keeps himself unless he may choose.
                if (MainTable->State() == data::dsEdit) {
                    Trava(DBEdit1, b_representante, true);
                    Trava(DBEdit4, B_Cliente, true);
                }
                if (travaRepresentante_) {
                    DBEdit1->SetReadOnly(true);
                    b_representante->SetEnabled(false);
                }
            }
            // Network distribution makes sense only for a client with a CGC_MATRIZ. While the
            // client query is closed the box is left enabled, as nothing is known yet.
            if (temOrigem)
                ckbDistribuicaoRede->SetEnabled(false);
            else if (Q_Cliente->Active())
                ckbDistribuicaoRede->SetEnabled(!Q_Cliente->IsEmpty() &&
                                               !Q_Cliente->FieldByName(QStringLiteral("CGC_MATRIZ"))->IsNull());
            else
                ckbDistribuicaoRede->SetEnabled(true);
            // The commercial section can be chosen only while the order is new.
            Trava(DBEdit9, b_secao, !Inserindo());
            // The price table stays open only while the item query is known to be empty, because
            // the items take their prices from it. A query that is not open counts as locked.
            Trava(DBEdit5, B_TabelaPreco, !(Q_Item_Pedido->Active() && Q_Item_Pedido->IsEmpty()));
            HabilitaCondicaoPagamento();
            if (distribuicao) colunasDistribuicao(true);
        } else {
            if (F("FECHADO")->AsInteger() == 1) {
                B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
                HabilitaControles(*this, false);
                // The grid was disabled with the rest; it is enabled again so the user can still
                // scroll through the items of a closed order.
                cxGridItens->SetEnabled(true);
                btnSituacaoPagamento->SetEnabled(true);
            }
            // Must follow the general disabling, or the user would have no exit button.
            B_Sair->SetEnabled(true);
            // A cancelled order cannot be reopened unless it is a network distribution. Otherwise
            // only billing blocks the button, so an order that is closed but not billed can be
            // reopened.
            if (condicao == QLatin1String("CANCELADO") && !distribuicao)
                B_FecharPedido->SetEnabled(false);
            else
                B_FecharPedido->SetEnabled(condicao != QLatin1String("FATURADO"));
            // With this off, FormClose leaves out the base class's close handling.
            exibeMensagem = false;
            // Looks for an outgoing note of this order whose fiscal note is still in situation D.
            // While there is one, the order's notes can still be typed and saved, and
            // exibeMensagem goes back to true.
            const bool emDigitacao =
                !abre(QStringLiteral("SELECT 1 FROM VELDA_MAT.NOTA_SAIDA NS, VELDA_NFE.NOTA_FISCAL NF\n"
                                     " WHERE NS.SEQUENCIAL_PEDIDO = :PEDIDO AND NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                                     "   AND NF.SITUACAO = 'D'"),
                      {{"PEDIDO", F("SEQUENCIAL_PEDIDO")->Value()}})
                     ->IsEmpty();
            if (emDigitacao) {
                DBMemoObsPedido->SetEnabled(true);
                DBMemoObsPedido->SetReadOnly(false);
                B_Grava->SetEnabled(true);
                exibeMensagem = true;
            }
            if (distribuicao) colunasDistribuicao(false);
            // The scroll handler is called directly so that what depends on the current item is
            // worked out again after the locks above.
            Q_Item_PedidoAfterScroll(*Q_Item_Pedido);
        }
        if (!F("ID_ESPECIE_COBRANCA")->IsNull() && F("FECHADO")->AsInteger() == 0) {
            especie_pagamento_cliente = ContaEspeciesPermitidas();
            // With exactly one permitted species there is nothing to choose, so the line is
            // locked. With none or several it is open, unless the company has the species looked
            // up automatically. A derived order is always locked here.
            if (especie_pagamento_cliente != 1 && !temOrigem)
                Trava(DBEdit11, B_EspeciePagamento, buscaEspecie);
            else
                Trava(DBEdit11, B_EspeciePagamento, true);
        }
        // A derived order cannot be closed from its own screen. Its delivery date stays open to
        // change until it is billed.
        if (temOrigem) {
            B_FecharPedido->SetEnabled(false);
            if (condicao != QLatin1String("FATURADO")) {
                CheckBox1->SetChecked(!F("DATA_ENTREGA")->IsNull());
                pnlDataEntrega->SetEnabled(true);
                DBDataEntrega->SetEnabled(true);
            }
        }
        // Called last, together with the discount lock, so that the general enabling cannot undo
        // them.
        HabilitaObservacoesDistribuicao();
        TravaDescontos();
    } catch (const rtl::EAbort&) {
    } catch (const std::exception&) {
    }
}

void TF_DigitacaoPedidoDetalhe::VerificaCabecalhoCompleto() {
    // Works only for a new order and clicks the add button as soon as the last flag turns true,
    // which takes the user straight to the items. It relies on the button: if B_Adiciona is
    // disabled, the click depends on how the control treats that.
    if (Inserindo() && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK &&
        CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK)
        B_Adiciona->Click();
}

// ---- Services ------------------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
    // The answer is no until an order is loaded, as both client and company are read from it.
    if (!MainTable || !MainTable->Active()) return false;
    const double entidade = MainTable->FieldByName(QStringLiteral("ID_ENTIDADE_CLIENTE"))->AsFloat();
    if (!ConsultaSefazHabilitada(QStringLiteral("PEDIDO"), MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(),
                                 entidade))
        return false;
    // Category 0 is what a null field gives through AsFloat, so an order without a category
    // depends on the general permission alone.
    if (categoriaPedido == 0) return true;
    auto Q = abre(QStringLiteral("SELECT NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) CONSULTA FROM VELDA_VEN.CATEGORIA_PEDIDO\n"
                                 " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                  {{"CATEGORIA", categoriaPedido}});
    // A category that leaves the column empty counts as 1 and allows the consultation; only
    // another stored value, or a category that no longer exists, refuses it.
    return !Q->IsEmpty() && Q->Fields(0)->AsInteger() == 1;
}

