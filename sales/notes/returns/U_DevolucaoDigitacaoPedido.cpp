/*
 * Edits or shows an order tied to a return, working on the Q_Pedido dataset of the return wizard,
 * which must exist before this form and outlive it. The constructor builds and binds the controls,
 * FormShow applies the company's and the user's rules and opens the queries, and PostaCabecalho
 * writes the header for both the new and the save button. FormClose then decides by two flags:
 * visualizacao_, set by AlteraRegistro, prevents deletions, and efetivado, set by B_GravaClick,
 * puts the orders under VELDA.CLAUSULA_IN key 0 on a new loading list.
 */
#include "sales/notes/returns/U_DevolucaoDigitacaoPedido.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "sales/notes/returns/U_DevolucaoMercadoria.h"
#include "sales/notes/returns/U_DevolucaoMercadoriaAssistente.h"

TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

// Money text for the credit labels, with two decimals even for zero.
QString TextoFormatado(double valor) {
    return rtl::FormatFloat(QStringLiteral("#,###,###,##0.00"), valor);
}

// A query of one step, freed with its scope.
std::unique_ptr<data::Query> NovaConsulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_Consulta");
    q->SQL().SetText(sql);
    return q;
}

}  // namespace

// Builds the screen without reading data; the queries get their SQL here and are opened from
// FormShow on. Efetivado starts false, so closing an order that was not saved makes no loading
// list.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_DevolucaoDigitacaoPedido")),
      Q_Item_Pedido(&Data_Base(), "Q_Item_Pedido"),
      UpdQ_Item_Pedido("UpdQ_Item_Pedido"),
      DS_Item_Pedido(&Q_Item_Pedido),
      Q_Peso(&Data_Base(), "Q_Peso"),
      DS_Peso(&Q_Peso),
      Q_Credito_Cliente(&Data_Base(), "Q_Credito_Cliente"),
      DS_Credito_Cliente(&Q_Credito_Cliente),
      Q_VerificaPermissao(&Data_Base(), "Q_VerificaPermissao"),
      Q_Cliente(&Data_Base(), "Q_Cliente"),
      Q_Entidade(&Data_Base(), "Q_Entidade"),
      Q_Composicao(&Data_Base(), "Q_Composicao"),
      Q_TipoComissao(&Data_Base(), "Q_TipoComissao"),
      Q_PPL_TABELA_PRECO(&Data_Base(), "Q_PPL_TABELA_PRECO") {
    SetCaption(QStringLiteral("Digitação Pedido"));
    SetClientWidth(780);
    SetClientHeight(560);
    // Null when no wizard exists. The helpers below then leave the controls unbound, but Pedido()
    // still needs the wizard, so the form cannot be shown without it.
    data::DataSource* ds =
        F_DevolucaoMercadoriaAssistente ? &F_DevolucaoMercadoriaAssistente->DS_Pedido : nullptr;

    // An item sold by weight ('P') already has its weight as the quantity; others multiply by the
    // product's net weight. 10 of type 'P' plus 4 units at 2.5 give 10 + 10 = 20. An order without
    // items gives 0 through the NVL.
    Q_Peso.SQL().SetText(
        QStringLiteral("SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE\n"
                       "                    ELSE P.PESO_LIQUIDO * I.QUANTIDADE END), 0) PESO_BRUTO\n"
                       "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
                       "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    // LIMITE_DEBITO joins open titles and open post-dated cheques. A credit limit of 10000 with
    // 3000 in titles, 1000 in cheques and 2000 in pending orders gives a debit of 4000 and a SALDO
    // of 10000 - 4000 - 2000 = 4000. The inner SELECT exists because the outer one computes with
    // its aliases, which cannot be reused at the level that defines them.
    Q_Credito_Cliente.SQL().SetText(QStringLiteral(
        "SELECT X.*, X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO\n"
        "  FROM (SELECT NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO,\n"
        "               NVL((SELECT "
        "SUM(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER))\n"
        "                      FROM VELDA_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE), "
        "0) +\n"
        "               NVL((SELECT SUM(VELDA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(CH.SEQUENCIAL_CHEQUE_PRE, "
        "TRUNC(SYSDATE)))\n"
        "                      FROM VELDA_FIN.CHEQUE_PRE CH WHERE CH.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) "
        "LIMITE_DEBITO,\n"
        "               NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO, S.DESCRICAO,\n"
        "               NVL(VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :CODIGO_EMPRESA, "
        ":SEQUENCIAL_PEDIDO), 0) PEDIDOS_PENDENTES\n"
        "          FROM VELDA_FIN.CLIENTE C\n"
        "          LEFT JOIN VELDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = "
        "C.SEQUENCIAL_SITUACAO_CLIENTE\n"
        "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X"));
    Q_Credito_Cliente.AfterOpen = [this](data::Dataset& d) { Q_Credito_ClienteAfterOpen(d); };
    // The user's own row: the name compared exactly, not as a pattern.
    Q_VerificaPermissao.SQL().SetText(
        QStringLiteral("SELECT VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS FROM VELDA_RH.FUNCIONARIO\n"
                       " WHERE UPPER(TRIM(USERNAME)) = :USUARIO"));
    // Starts from the entity, with the client as a LEFT JOIN, so an entity without a client still
    // gives a row, with a null CGC_MATRIZ and TEM_SECAO 0.
    Q_Cliente.SQL().SetText(
        QStringLiteral("SELECT E.ID_ENTIDADE, C.CGC_MATRIZ,\n"
                       "       (SELECT COUNT(*) FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE S WHERE "
                       "S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) "
                       "TEM_SECAO\n"
                       "  FROM VELDA_VEN.ENTIDADE E\n"
                       "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    // Hooked to the open and not to a button, so the section panel follows the client whichever
    // code reopens the query.
    Q_Cliente.AfterOpen = [this](data::Dataset& d) { Q_ClienteAfterOpen(d); };
    Q_Entidade.SQL().SetText(QStringLiteral(
        "SELECT ID_ENTIDADE FROM VELDA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));

    // ---- Header ----
    pnlCabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho"), this);
    pnlCabecalho->SetAlign(ui::alTop);
    pnlCabecalho->SetHeight(262);
    pnlCabecalho->SetCaption(QString());
    auto rotulo = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, 140, 15);
        return l;
    };
    // Makes an edit and binds it to the order when the wizard is there. The coordinates are
    // relative to pai, which is why fields inside a small panel start near its own corner.
    auto edit = [this, ds](const QString& nome, const QString& campo, ui::Control* pai, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, w, 21);
        if (ds) e->Bind(ds, campo);
        return e;
    };
    auto botao = [this](const QString& nome, ui::Control* pai, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    // Read-only text beside a code field, moved down 3 so that it lines up with the taller edit.
    auto texto = [this, ds](const QString& nome, const QString& campo, ui::Control* pai, int x, int y,
                            int w) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y + 3, w, 15);
        if (ds) t->Bind(ds, campo);
        return t;
    };
    ui::Control* cab = pnlCabecalho;
    rotulo(QStringLiteral("lbEmpresa"), QStringLiteral("Empresa"), cab, 8, 4);
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_EMPRESA"), cab, 8, 20, 50);
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), cab, 60, 20);
    DBTextEmpresa = texto(QStringLiteral("DBTextEmpresa"), QStringLiteral("RAZAO_SOCIAL"), cab, 88, 20, 300);
    rotulo(QStringLiteral("lbPedido"), QStringLiteral("Pedido"), cab, 560, 4);
    DBTextPedido = texto(QStringLiteral("DBTextPedido"), QStringLiteral("NUMERO_PEDIDO"), cab, 560, 18, 200);
    DBTextPedido->SetFontStyle(ui::fsBold);
    rotulo(QStringLiteral("lbData"), QStringLiteral("Data"), cab, 400, 4);
    DBTextData = texto(QStringLiteral("DBTextData"), QStringLiteral("DATA_EMISSAO"), cab, 400, 20, 100);

    // Takes up the same rectangle as pnlEquipeVenda. FormShow makes one of the two visible;
    // showing both would put one on top of the other.
    pnlRegiao = new ui::Panel(this, QStringLiteral("pnlRegiao"), cab);
    pnlRegiao->SetBounds(4, 44, 380, 44);
    pnlRegiao->SetCaption(QString());
    rotulo(QStringLiteral("lbRegiao"), QStringLiteral("Região de Venda"), pnlRegiao, 4, 2);
    DBEdit7 =
        edit(QStringLiteral("DBEdit7"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), pnlRegiao, 4, 18, 50);
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), pnlRegiao, 56, 18);
    DBTextRegiao =
        texto(QStringLiteral("DBTextRegiao"), QStringLiteral("REGIAO_VENDA"), pnlRegiao, 84, 18, 290);
    pnlEquipeVenda = new ui::Panel(this, QStringLiteral("pnlEquipeVenda"), cab);
    pnlEquipeVenda->SetBounds(4, 44, 380, 44);
    pnlEquipeVenda->SetCaption(QString());
    rotulo(QStringLiteral("lbEquipeVenda"), QStringLiteral("Equipe de Venda"), pnlEquipeVenda, 4, 2);
    dbEquipeVenda = edit(QStringLiteral("dbEquipeVenda"), QStringLiteral("CODIGO_EQUIPE_VENDA"),
                         pnlEquipeVenda, 4, 18, 50);
    b_EquipeVenda = botao(QStringLiteral("b_EquipeVenda"), pnlEquipeVenda, 56, 18);
    DBTextEquipeVenda = texto(QStringLiteral("DBTextEquipeVenda"), QStringLiteral("DESCRICAO_EQUIPE_VENDA"),
                              pnlEquipeVenda, 84, 18, 290);

    cbDataEntrega = new ui::CheckBox(this, QStringLiteral("cbDataEntrega"), cab);
    cbDataEntrega->SetCaption(QStringLiteral("Data Entrega"));
    cbDataEntrega->SetBounds(400, 46, 120, 17);
    // FormShow takes this handler off while it sets the box from the record, since unticking
    // clears the delivery date.
    cbDataEntrega->OnClick = [this](ui::Component& s) { cbDataEntregaClick(s); };
    dtDataEntrega = new ui::DBDateEdit(this, QStringLiteral("dtDataEntrega"), cab);
    dtDataEntrega->SetBounds(400, 64, 110, 21);
    if (ds) dtDataEntrega->Bind(ds, QStringLiteral("DATA_ENTREGA"));

    rotulo(QStringLiteral("lbAgente"), QStringLiteral("Agente"), cab, 8, 92);
    DBEdit1 =
        edit(QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), cab, 8, 108, 60);
    b_representante = botao(QStringLiteral("b_representante"), cab, 70, 108);
    DBTextRepresentante = texto(QStringLiteral("DBTextRepresentante"),
                                QStringLiteral("NOME_FANTASIA_REPRESENTANTE"), cab, 98, 108, 280);
    rotulo(QStringLiteral("lbCliente"), QStringLiteral("Cliente"), cab, 8, 132);
    DBEdit4 = edit(QStringLiteral("DBEdit4"), QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), cab, 8, 148, 60);
    b_Cliente = botao(QStringLiteral("b_Cliente"), cab, 70, 148);
    DBTextCliente =
        texto(QStringLiteral("DBTextCliente"), QStringLiteral("NOME_FANTASIA_CLIENTE"), cab, 98, 148, 280);
    pnlSecao = new ui::Panel(this, QStringLiteral("pnlSecao"), cab);
    pnlSecao->SetBounds(4, 172, 380, 44);
    pnlSecao->SetCaption(QString());
    rotulo(QStringLiteral("lbSecao"), QStringLiteral("Seção"), pnlSecao, 4, 2);
    DBEdit9 = edit(QStringLiteral("DBEdit9"), QStringLiteral("ID_SECAO_COMERCIAL"), pnlSecao, 4, 18, 60);
    b_secao = botao(QStringLiteral("b_secao"), pnlSecao, 66, 18);
    DBTextSecao = texto(QStringLiteral("DBTextSecao"), QStringLiteral("DESCRICAO_SECAO_COMERCIAL"), pnlSecao,
                        94, 18, 280);

    rotulo(QStringLiteral("lbCategoria"), QStringLiteral("Categoria"), cab, 400, 92);
    DBEdit3 =
        edit(QStringLiteral("DBEdit3"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), cab, 400, 108, 50);
    B_Categoria = botao(QStringLiteral("B_Categoria"), cab, 452, 108);
    DBTextCategoria =
        texto(QStringLiteral("DBTextCategoria"), QStringLiteral("DESCRICAO_CATEGORIA"), cab, 480, 108, 290);
    rotulo(QStringLiteral("lbTabela"), QStringLiteral("Tabela Preço"), cab, 400, 132);
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("NUMERO_TABELA"), cab, 400, 148, 50);
    B_TabelaPreco = botao(QStringLiteral("B_TabelaPreco"), cab, 452, 148);
    DBTextTabela =
        texto(QStringLiteral("DBTextTabela"), QStringLiteral("DESCRICAO_TABELA_PRECO"), cab, 480, 148, 290);
    rotulo(QStringLiteral("lbCondicao"), QStringLiteral("Condição Pagamento"), cab, 400, 172);
    DBEdit6 = edit(QStringLiteral("DBEdit6"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), cab, 400, 188, 50);
    B_CondicaoPagamento = botao(QStringLiteral("B_CondicaoPagamento"), cab, 452, 188);
    DBTextCondicao = texto(QStringLiteral("DBTextCondicao"), QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"),
                           cab, 480, 188, 290);
    rotulo(QStringLiteral("lbEspecie"), QStringLiteral("Espécie Pagamento"), cab, 400, 212);
    DBEdit11 = edit(QStringLiteral("DBEdit11"), QStringLiteral("ID_ESPECIE_COBRANCA"), cab, 400, 228, 50);
    B_EspeciePagamento = botao(QStringLiteral("B_EspeciePagamento"), cab, 452, 228);
    DBTextEspecie = texto(QStringLiteral("DBTextEspecie"), QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), cab,
                          480, 228, 290);

    gbSituacaoCliente = new ui::GroupBox(this, QStringLiteral("gbSituacaoCliente"), cab);
    gbSituacaoCliente->SetCaption(QStringLiteral("Situação do Cliente"));
    gbSituacaoCliente->SetBounds(8, 214, 380, 46);
    auto valor = [this](const QString& nome, int x, int y) {
        auto* l = new ui::Label(this, nome, gbSituacaoCliente);
        l->SetBounds(x, y, 184, 15);
        return l;
    };
    lbLimitePedido = valor(QStringLiteral("lbLimitePedido"), 6, 14);
    lbLimiteCredito = valor(QStringLiteral("lbLimiteCredito"), 192, 14);
    lbDebito = valor(QStringLiteral("lbDebito"), 6, 29);
    lbSaldo = valor(QStringLiteral("lbSaldo"), 192, 29);

    // ---- Tabs ----
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    tsProdutos = new ui::TabSheet(this, QStringLiteral("tsProdutos"), PageControl1);
    tsProdutos->SetCaption(QStringLiteral("&Produtos"));
    tsObservacoes = new ui::TabSheet(this, QStringLiteral("tsObservacoes"), PageControl1);
    tsObservacoes->SetCaption(QStringLiteral("&Observações"));
    tsDescontos = new ui::TabSheet(this, QStringLiteral("tsDescontos"), PageControl1);
    tsDescontos->SetCaption(QStringLiteral("Descontos"));

    b_adiciona = new ui::SpeedButton(this, QStringLiteral("b_adiciona"), tsProdutos);
    b_adiciona->SetCaption(QStringLiteral("&Adiciona Itens"));
    b_adiciona->SetBounds(4, 4, 110, 24);
    b_Composicao = new ui::SpeedButton(this, QStringLiteral("b_Composicao"), tsProdutos);
    b_Composicao->SetCaption(QStringLiteral("&Composição"));
    b_Composicao->SetHint(QStringLiteral("Inclui Produto Composição"));
    b_Composicao->SetBounds(118, 4, 100, 24);
    b_Composicao->SetEnabled(false);
    SpeedButton4 = new ui::SpeedButton(this, QStringLiteral("SpeedButton4"), tsProdutos);
    SpeedButton4->SetBounds(222, 4, 24, 24);
    auto* lbPeso = new ui::Label(this, QStringLiteral("lbPeso"), tsProdutos);
    lbPeso->SetCaption(QStringLiteral("Peso Total Pedido"));
    lbPeso->SetBounds(520, 8, 110, 15);
    DBTextPeso = new ui::DBText(this, QStringLiteral("DBTextPeso"), tsProdutos);
    DBTextPeso->SetBounds(634, 8, 120, 15);
    // Filled by Q_Peso, a query separate from the items, so the figure changes when Q_Peso is
    // reopened and not by itself when an item does.
    DBTextPeso->Bind(&DS_Peso, QStringLiteral("PESO_BRUTO"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), tsProdutos);
    DBGrid1->SetBounds(4, 32, 760, 200);
    DBGrid1->SetDataSource(&DS_Item_Pedido);
    DBTextValorTotal = new ui::DBText(this, QStringLiteral("DBTextValorTotal"), tsProdutos);
    DBTextValorTotal->SetBounds(374, 8, 120, 15);
    // Bound to the items query, so the order's total has to come as a column of the item rows.
    DBTextValorTotal->Bind(&DS_Item_Pedido, QStringLiteral("VALOR_TOTAL_GERAL"));
    auto* lbValorTotal = new ui::Label(this, QStringLiteral("lbValorTotal"), tsProdutos);
    lbValorTotal->SetCaption(QStringLiteral("Valor Total Pedido"));
    lbValorTotal->SetBounds(260, 8, 110, 15);
    CriaItens();

    // Memo bound to a field of the order. The third note below is made separately because it does
    // not belong to the order record.
    auto memo = [this, ds](const QString& nome, const QString& titulo, const QString& campo, int x) {
        auto* l = new ui::Label(this, nome + QStringLiteral("_Label"), tsObservacoes);
        l->SetCaption(titulo);
        l->SetBounds(x, 4, 200, 15);
        auto* m = new ui::DBMemo(this, nome, tsObservacoes);
        m->SetBounds(x, 20, 245, 180);
        if (ds) m->Bind(ds, campo);
        return m;
    };
    DBMemoObservacao = memo(QStringLiteral("DBMemoObservacao"), QStringLiteral("Obs. Expedição"),
                            QStringLiteral("OBSERVACAO"), 4);
    DBMemoObservacaoNota = memo(QStringLiteral("DBMemoObservacaoNota"), QStringLiteral("Obs. Faturamento"),
                                QStringLiteral("OBSERVACAO_NOTA"), 256);
    auto* lbRomaneio = new ui::Label(this, QStringLiteral("lbObsRomaneio"), tsObservacoes);
    lbRomaneio->SetCaption(QStringLiteral("Obs. Romaneio"));
    lbRomaneio->SetBounds(508, 4, 200, 15);
    // A plain memo without a binding: its text stays in the control until FormClose writes it to
    // the loading list's OBSERVACOES, and it is lost when no list is made.
    mmObsRomaneio = new ui::Memo(this, QStringLiteral("mmObsRomaneio"), tsObservacoes);
    mmObsRomaneio->SetBounds(508, 20, 245, 180);

    // Returns the edit and hands the label back through l, because PreparaDescontos has to show or
    // hide the two together.
    auto desconto = [this, ds](const QString& nome, const QString& titulo, const QString& campo, int y,
                               ui::Label*& l) {
        l = new ui::Label(this, nome + QStringLiteral("_Label"), tsDescontos);
        l->SetCaption(titulo);
        l->SetBounds(8, y, 160, 15);
        auto* e = new ui::DBEdit(this, nome, tsDescontos);
        e->SetBounds(170, y - 3, 80, 21);
        if (ds) e->Bind(ds, campo);
        return e;
    };
    DBEditDescontoPromocional =
        desconto(QStringLiteral("DBEditDescontoPromocional"), QStringLiteral("Desconto Promocional"),
                 QStringLiteral("DESCONTO_PROMOCIONAL"), 12, lbDescontoPromocional);
    DBEditDescontoEspecial =
        desconto(QStringLiteral("DBEditDescontoEspecial"), QStringLiteral("Desconto Especial"),
                 QStringLiteral("DESCONTO_ESPECIAL"), 40, lbDescontoEspecial);
    // The field behind this one is DESCONTO_DUPLICATA, and the agent's DESCONTO_CONCEDIDO flag
    // decides whether it appears; the three names differ but belong together.
    DBEditDescontoFinanceiro =
        desconto(QStringLiteral("DBEditDescontoFinanceiro"), QStringLiteral("Desconto Financeiro"),
                 QStringLiteral("DESCONTO_DUPLICATA"), 68, lbDescontoFinanceiro);

    b_devolucao = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_devolucao"), QStringLiteral("&Devolução"),
                                 QString());
    // Hidden until FormShow finds Historico_Pedido set, so an opener has to set that flag after
    // construction and before showing the form.
    b_devolucao->SetVisible(false);
    b_devolucao->OnClick = [this](ui::Component& s) { b_devolucaoClick(s); };

    // Comes after the fields and buttons above have been created, so that both calls find their
    // controls.
    LigaSaidas();
    LigaPesquisas();
    b_adiciona->OnClick = [this](ui::Component& s) { b_adicionaClick(s); };
    FirstTabField = DBEdit2;
    efetivado = false;
    Historico_Pedido = false;
    // The newest instance takes the global pointer. The return details screen uses it in history
    // mode to find the order that is open here.
    F_DevolucaoDigitacaoPedido = this;
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    // Leaves the pointer alone when a later instance has already taken it.
    if (F_DevolucaoDigitacaoPedido == this) F_DevolucaoDigitacaoPedido = nullptr;
}

// Reached through the global pointer at each call instead of being stored, so the wizard must be
// alive whenever a method here uses the order.
data::Query& TF_DevolucaoDigitacaoPedido::Pedido() const {
    return F_DevolucaoMercadoriaAssistente->Q_Pedido;
}

// Gives 0 when the permission query is closed or the user has no employee row, so a missing
// permission counts as refused.
int TF_DevolucaoDigitacaoPedido::VisualizarPedidos() const {
    if (!Q_VerificaPermissao.Active() || Q_VerificaPermissao.IsEmpty()) return 0;
    return Q_VerificaPermissao.FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger();
}

// Marks the form as a view before the base class takes over, so the flag is in place when
// FormClose asks whether it may delete the order.
void TF_DevolucaoDigitacaoPedido::AlteraRegistro(data::Query* MTable) {
    visualizacao_ = true;
    TF_DetailGrid2::AlteraRegistro(MTable);
}

// Field, colour and search button change together; a disabled field with a live button could still
// be changed through the search.
void TF_DevolucaoDigitacaoPedido::HabilitaEdit(ui::DBEdit* edit, ui::SpeedButton* botao, bool habilita) {
    edit->SetEnabled(habilita);
    edit->SetColor(habilita ? ui::clWindow : ui::clMenu);
    botao->SetEnabled(habilita);
}

// Runs when the form is shown and again from B_NovoClick for the next order, so it must set each
// state afresh and not rely on what the previous order left. Settings come first, then the client,
// item and permission queries, then the rules that depend on their results.
void TF_DevolucaoDigitacaoPedido::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    data::Query& pedido = Pedido();
    // The company of the return, or 0 without a return form. It chooses the category and entry
    // filters, while the price table and invoicing settings further down go by the order's own
    // company.
    const int empresaDevolucao = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->codigo_empresa : 0;
    const QString parametros = QStringLiteral("VELDA_VEN.PARAMETROS");
    const QString chaveEmpresa = QStringLiteral("CODIGO_EMPRESA");
    vFiltroCategoriaVenda =
        BuscaValorCampo(parametros, QStringLiteral("FILTRO_CATEGORIA_PEDIDO"), chaveEmpresa, empresaDevolucao)
            .toInt();
    vFiltro_digitacao_pedido =
        BuscaValorCampo(parametros, QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), chaveEmpresa, empresaDevolucao)
            .toString();

    // "E" chooses the sales team panel; another value, or none, chooses the region panel.
    pnlEquipeVenda->SetVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    pnlRegiao->SetVisible(!pnlEquipeVenda->Visible());
    pnlCabecalho->SetHeight(262);

    const QVariant empresa = pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    tabela_preco_descentralizada =
        BuscaValorCampo(parametros, QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"), chaveEmpresa, empresa)
            .toInt();
    LimiteItensPedido = LeConfiguracao(QStringLiteral("LIMITE_ITENS_PEDIDO")).toInt();

    // Set early because the base class works on MainTable and the return details screen reads the
    // order number from it.
    MainTable = &pedido;
    {
        // Setting the box from the record is no user's click.
        const ui::TNotifyEvent clique = cbDataEntrega->OnClick;
        // The handler is kept in clique and put back after the box is set. Left in place,
        // unticking could put the order into edit mode and clear its date.
        cbDataEntrega->OnClick = nullptr;
        if (pedido.State() == data::dsEdit) {
            // An existing order shows the box ticked when it has a delivery date, and only in this
            // state are the discounts prepared. A new or merely viewed order gets an empty box and
            // no discounts tab.
            cbDataEntrega->SetChecked(!pedido.FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull());
            PreparaDescontos();
        } else {
            cbDataEntrega->SetChecked(false);
            tsDescontos->SetTabVisible(false);
        }
        cbDataEntrega->OnClick = clique;
    }
    if (cbDataEntrega->Checked()) {
        dtDataEntrega->SetEnabled(true);
        dtDataEntrega->SetColor(ui::clWindow);
        if (dtDataEntrega->CanFocus()) dtDataEntrega->SetFocus();
    } else {
        // The date is cleared only while the order is being edited; writing to a field of a
        // dataset in browse state would raise an error.
        if (detalhe::EmEdicao(&pedido)) pedido.FieldByName(QStringLiteral("DATA_ENTREGA"))->Clear();
        dtDataEntrega->SetEnabled(false);
        dtDataEntrega->SetColor(ui::clMenu);
    }

    // Comes after the date block on purpose: the company field ends up with the focus even when
    // the date field took it a moment ago.
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    // Hidden before Q_Cliente opens, because that query's AfterOpen may show it again. For an
    // order that is only viewed AfterOpen returns at once, and the panel stays hidden.
    pnlSecao->SetVisible(false);
    const QVariant sequencial = pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    Q_Cliente.Close();
    Q_Cliente.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))
        ->SetValue(pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->Value());
    Q_Cliente.Open();
    AbreCreditoCliente();
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(sequencial);
    Q_Item_Pedido.Open();
    Q_VerificaPermissao.Close();
    Q_VerificaPermissao.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    Q_VerificaPermissao.Open();

    HabilitaEdit(DBEdit5, B_TabelaPreco, Q_Item_Pedido.IsEmpty());
    Q_Peso.Close();
    Q_Peso.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(sequencial);
    Q_Peso.Open();
    // The client's own price table decides over the items.
    HabilitaEdit(DBEdit5, B_TabelaPreco,
                 pedido.FieldByName(QStringLiteral("TABELA_CLIENTE"))->AsString().isEmpty());

    // The payment terms are open on a new order; on an existing one they need VISUALIZAR_PEDIDOS
    // equal to 1. This has to follow the opening of Q_VerificaPermissao, since a closed query
    // counts as no permission.
    HabilitaEdit(DBEdit6, B_CondicaoPagamento, pedido.State() == data::dsInsert || VisualizarPedidos() == 1);

    PageControl1->SetActivePage(tsProdutos);
    b_devolucao->SetVisible(Historico_Pedido);
    b_devolucao->SetEnabled(Historico_Pedido);

    const bool criterio =
        BuscaValorCampo(parametros, QStringLiteral("HABILITA_CRITERIO_FATURAMENTO"), chaveEmpresa, empresa)
            .toInt() == 1;
    // Touches just the three invoicing columns and finds them by field name, so their place in the
    // grid may change. The flag is applied both ways, which matters when FormShow runs again.
    for (int i = 0; i < DBGrid1->Columns.Count(); ++i) {
        ui::DBGridColumn* c = DBGrid1->Columns.Items(i);
        const QString campo = c->FieldName;
        if (campo == QLatin1String("UNIDADE_MEDIDA_FATURAMENTO") ||
            campo == QLatin1String("QUANTIDADE_FATURAMENTO") ||
            campo == QLatin1String("VALOR_UNITARIO_FATURAMENTO"))
            c->Visible = criterio;
    }

    // The agent behind the database user, when the user is one.
    auto agente = NovaConsulta(
        QStringLiteral("SELECT E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, R.NOME_FANTASIA\n"
                       "  FROM VELDA_FIN.REPRESENTANTE R\n"
                       "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                       "  JOIN VELDA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " WHERE UPPER(TRIM(F.USERNAME)) = USER"));
    // USER is the Oracle session's user, not a parameter. The joins need an employee whose entity
    // is also an agent; for anyone else the result is empty, the agent code becomes 0 and the
    // agent type an empty text.
    agente->Open();
    vRepresentanteDigitando = !agente->IsEmpty();
    vCodigoRepresentanteConectado =
        vRepresentanteDigitando ? agente->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsFloat() : 0;
    vTipoRepresentante =
        vRepresentanteDigitando ? agente->FieldByName(QStringLiteral("TIPO_AGENTE"))->AsString() : QString();
    const bool novo = pedido.State() == data::dsInsert;
    // Three cases follow. An agent under filter "E" gets a new order filled with his own data; a
    // user who is not an agent gets an empty, open agent field; an agent under another filter
    // matches neither branch, and the field stays as it was.
    if (vRepresentanteDigitando && vFiltro_digitacao_pedido == QLatin1String("E")) {
        // The agent's fields are written on a new order only, so showing an existing order does
        // not replace the agent it was made for.
        if (novo) {
            pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))
                ->SetValue(agente->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->Value());
            pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))
                ->SetValue(agente->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
            pedido.FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
                ->SetValue(agente->FieldByName(QStringLiteral("NOME_FANTASIA"))->Value());
        }
        // Agents of type "S" or "G" may choose another agent; other types keep the field locked,
        // with its search button disabled.
        const bool livre =
            vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
        DBEdit1->SetReadOnly(!livre);
        DBEdit1->SetColor(livre ? ui::clWindow : ui::clMenu);
        b_representante->SetEnabled(livre);
    } else if (!vRepresentanteDigitando) {
        if (novo) {
            pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->Clear();
            pedido.FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))->Clear();
            pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Clear();
        }
        DBEdit1->SetReadOnly(false);
        DBEdit1->SetColor(ui::clWindow);
        b_representante->SetEnabled(true);
    }
}

// Adapts the screen to the client just loaded and does nothing for an order that is only viewed.
// The panel appears when the client has at least one commercial section.
void TF_DevolucaoDigitacaoPedido::Q_ClienteAfterOpen(data::Dataset& d) {
    data::Query& pedido = Pedido();
    if (!detalhe::EmEdicao(&pedido)) return;
    const bool temSecao = !d.IsEmpty() && d.FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() > 0;
    pnlSecao->SetVisible(temSecao);
    // On a new order, a client with sections locks the price table; an existing order keeps the
    // state FormShow gave it.
    if (pedido.State() == data::dsInsert) HabilitaEdit(DBEdit5, B_TabelaPreco, !temSecao);
}

// Writes the client's figures into the credit box on each open. A client that is not found shows
// zeros and the plain box title, so the figures of the previous client do not remain.
void TF_DevolucaoDigitacaoPedido::Q_Credito_ClienteAfterOpen(data::Dataset& d) {
    auto valor = [&d](const char* campo) {
        return d.IsEmpty() ? 0.0 : d.FieldByName(QString::fromLatin1(campo))->AsFloat();
    };
    gbSituacaoCliente->SetCaption(d.IsEmpty() ? QStringLiteral("Situação do Cliente")
                                              : d.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    lbLimitePedido->SetCaption(QStringLiteral("Limite p/ Pedido ") + TextoFormatado(valor("LIMITE_PEDIDO")));
    lbLimiteCredito->SetCaption(QStringLiteral("Limite Crédito ") + TextoFormatado(valor("LIMITE_CREDITO")));
    lbDebito->SetCaption(QStringLiteral("Débito ") + TextoFormatado(valor("LIMITE_DEBITO")));
    lbSaldo->SetCaption(QStringLiteral("Saldo ") + TextoFormatado(valor("SALDO")));
}

// Works out which discounts this order may have. Promotional and financial depend on the agent
// alone; the special one needs the consent of both the agent and the client. An order whose agent
// is not found has no discounts at all.
void TF_DevolucaoDigitacaoPedido::PreparaDescontos() {
    data::Query& pedido = Pedido();
    auto agente = NovaConsulta(
        QStringLiteral("SELECT NVL(DESCONTO_PROMOCIONAL, 0) DESCONTO_PROMOCIONAL, NVL(DESCONTO_CONCEDIDO, 0) "
                       "DESCONTO_CONCEDIDO,\n"
                       "       NVL(DESCONTO_ESPECIAL, 0) DESCONTO_ESPECIAL\n"
                       "  FROM VELDA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
    agente->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))
        ->SetValue(pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
    agente->Open();
    const int promocional =
        agente->IsEmpty() ? 0 : agente->FieldByName(QStringLiteral("DESCONTO_PROMOCIONAL"))->AsInteger();
    const int concedido =
        agente->IsEmpty() ? 0 : agente->FieldByName(QStringLiteral("DESCONTO_CONCEDIDO"))->AsInteger();
    const int especialAgente =
        agente->IsEmpty() ? 0 : agente->FieldByName(QStringLiteral("DESCONTO_ESPECIAL"))->AsInteger();
    const int especialCliente =
        BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("PERMITIR_DESCONTO_ESPECIAL"),
                        QStringLiteral("CODIGO_CLIENTE"),
                        pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value())
            .toInt();
    const bool especial = especialCliente == 1 && especialAgente == 1;
    // With no discount allowed the whole tab goes, and the method returns before it touches the
    // order's values.
    if (promocional != 1 && concedido != 1 && !especial) {
        tsDescontos->SetTabVisible(false);
        return;
    }
    tsDescontos->SetTabVisible(true);
    const bool edita = detalhe::EmEdicao(&pedido);
    auto mostra = [&](ui::Label* l, ui::DBEdit* e, bool visivel, const char* campo) {
        l->SetVisible(visivel);
        e->SetVisible(visivel);
        // A hidden discount is set to zero so that it does not keep counting unseen. Agent flags
        // promotional 1, granted 0, special 1 with client special 0 show the promotional field and
        // set the financial and special ones to 0. While viewing, the values stay as they are.
        if (!visivel && edita) pedido.FieldByName(QString::fromLatin1(campo))->SetAsFloat(0);
    };
    mostra(lbDescontoPromocional, DBEditDescontoPromocional, promocional == 1, "DESCONTO_PROMOCIONAL");
    mostra(lbDescontoFinanceiro, DBEditDescontoFinanceiro, concedido == 1, "DESCONTO_DUPLICATA");
    mostra(lbDescontoEspecial, DBEditDescontoEspecial, especial, "DESCONTO_ESPECIAL");
}

// Runs on the user's click only, as FormShow suspends it. Ticking opens the date field and moves
// to it; unticking removes the date from the order.
void TF_DevolucaoDigitacaoPedido::cbDataEntregaClick(ui::Component&) {
    data::Query& pedido = Pedido();
    if (cbDataEntrega->Checked()) {
        dtDataEntrega->SetEnabled(true);
        dtDataEntrega->SetColor(ui::clWindow);
        if (dtDataEntrega->CanFocus()) dtDataEntrega->SetFocus();
        return;
    }
    // Clearing the field is a change to the record, so a header already posted has to go back into
    // edit mode first.
    if (!detalhe::EmEdicao(&pedido)) pedido.Edit();
    pedido.FieldByName(QStringLiteral("DATA_ENTREGA"))->Clear();
    dtDataEntrega->SetEnabled(false);
    dtDataEntrega->SetColor(ui::clMenu);
    // Moves on to the agent on a new order and to the category on an existing one. The state can
    // still be asked here because Edit is not called on a record being inserted.
    ui::Control* proximo = pedido.State() == data::dsInsert ? static_cast<ui::Control*>(DBEdit1) : DBEdit3;
    if (proximo->CanFocus()) proximo->SetFocus();
}

// Posts the header (its checks run first) and applies it as a statement of its own.
void TF_DevolucaoDigitacaoPedido::PostaCabecalho() {
    // Runs before anything is written: a check that throws leaves the header unposted, and the
    // callers do not go on to the next order or to closing.
    ExecutaOnExit();
    data::Query& pedido = Pedido();
    // Covers a header that was posted earlier, since Post needs a record in edit or insert mode.
    if (!detalhe::EmEdicao(&pedido)) pedido.Edit();
    pedido.Post();
    pedido.ApplyUpdates();
    // The header gets its own commit, so it exists in the database before items are added and
    // stays there if a later step fails. That is why FormClose has to remove orders left without
    // items.
    Data_Base().CommitAtOnce({&pedido});
}

// Saves the current order and starts another. If saving throws, Insert is not reached and the
// current order stays on the screen.
void TF_DevolucaoDigitacaoPedido::B_NovoClick(ui::Component& sender) {
    PostaCabecalho();
    Pedido().Insert();
    // Called directly to set the screen up again for the inserted record: filters, client, items,
    // agent and locks.
    FormShow(sender);
    b_adiciona->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick(ui::Component&) {
    PostaCabecalho();
    // Only a confirmed order makes the loading list when the screen is left.
    efetivado = true;
    // Closing comes after the flag is set, since FormClose reads it; a failed save throws earlier
    // and leaves both undone.
    Close();
}

// Runs after the base class and may still refuse by setting action to caNone. Deletions come
// before the loading list, so that an order removed here is no longer counted for the list.
void TF_DevolucaoDigitacaoPedido::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    if (action == ui::caNone) return;
    data::Query& pedido = Pedido();
    data::Database& banco = Data_Base();
    // Taken once at the start, before the steps below delete anything.
    const QVariant sequencial = pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();

    // An order being viewed is the return's own: leaving never deletes it.
    if (!visualizacao_) {
        // 1. An order left without items goes, with its link to the return.
        auto itens = NovaConsulta(
            QStringLiteral("SELECT COUNT(*) QTDE, NVL(SUM(CASE WHEN NVL(VALOR_UNITARIO, 0) <= 0 THEN 1 ELSE "
                           "0 END), 0) ZERADOS\n"
                           "  FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        // One query answers both questions. Items priced 10, 0 and null give QTDE 3 and ZERADOS 2,
        // because a null price counts as zero and a negative one is caught as well. Without items
        // both are 0, so step 2 does not run after step 1.
        itens->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(sequencial);
        itens->Open();
        if (itens->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) {
            data::Query exclui(&banco, "Q_ExcluiPedido");
            // Both deletes travel in one PL/SQL block: if one fails, Oracle undoes the block and
            // the link does not go without its order. The link row goes first because it refers to
            // the order.
            exclui.SQL().SetText(QStringLiteral(
                "BEGIN\n"
                "  DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO\n"
                "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND ID_DEVOLUCAO_PEDIDO = "
                ":ID_DEVOLUCAO_PEDIDO;\n"
                "  DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\n"
                "END;"));
            exclui.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
                ->SetAsFloat(F_DevolucaoMercadoriaAssistente->pedido);
            exclui.ParamByName(QStringLiteral("ID_DEVOLUCAO_PEDIDO"))
                ->SetValue(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->id_devolucao_pedido : QVariant());
            exclui.ExecSQL();
            banco.CommitAtOnce();
        }
        // 2. Items without a price: the whole order goes, or the user stays.
        if (itens->FieldByName(QStringLiteral("ZERADOS"))->AsInteger() > 0) {
            if (ui::MessageDlg(
                    QStringLiteral(
                        "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                        "excluído. Deseja continuar?"),
                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
                // Refusing keeps the form open and returns before the loading list, so a saved
                // order with unpriced items gets no list until they are dealt with.
                action = ui::caNone;
                return;
            }
            data::Query exclui(&banco, "Q_ExcluiPedido");
            // Items first, then the order they belong to, again in one block so that an order is
            // not left stripped of its items.
            exclui.SQL().SetText(QStringLiteral(
                "BEGIN\n"
                "  DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\n"
                "  DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\n"
                "END;"));
            exclui.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(sequencial);
            exclui.ExecSQL();
            banco.CommitAtOnce();
        }
    }

    // 3. The confirmed orders leave on one released loading list: made and attached together, and
    // only when one of them is still there.
    if (!efetivado) return;
    // Counts the orders under key 0 that still exist, since the steps above may just have deleted
    // one; with none left, no empty list is made.
    auto pedidos = NovaConsulta(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_VEN.PEDIDO P\n"
        " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT C.NUMERO FROM VELDA.CLAUSULA_IN C WHERE C.CHAVE = 0)"));
    pedidos->Open();
    if (pedidos->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) return;
    // Joins a transaction that is already open, or starts its own. Commit and rollback below
    // happen for its own one only, so an outer caller keeps control of its work.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        // Taken before the insert because the same number is needed twice: as the key of the list
        // and in the orders attached to it.
        const double romaneio = ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ROMANEIO"));
        data::Query insere(&banco, "Q_Romaneio");
        insere.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA,\n"
            "  SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE,\n"
            "  SEQUENCIAL_TRANSPORTADORA, LIBERADO)\n"
            "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, SYSDATE, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, "
            "USER,\n"
            "  :OBSERVACOES, :PLACA_VEICULO, :NUMERO_LACRE, :SEQUENCIAL_TRANSPORTADORA, 1)"));
        insere.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
        // Company, region and departure date come from the order on the screen, although the list
        // takes in all the orders under key 0; these are expected to share them.
        insere.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetValue(pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        insere.ParamByName(QStringLiteral("DATA_SAIDA"))
            ->SetValue(pedido.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
        insere.ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))
            ->SetValue(pedido.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Value());
        insere.ParamByName(QStringLiteral("OBSERVACOES"))->SetAsString(mmObsRomaneio->Text());
        // Plate, seal and carrier belong to the return, not to the order, and stay empty when no
        // return form is open.
        insere.ParamByName(QStringLiteral("PLACA_VEICULO"))
            ->SetAsString(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->placa_veiculo : QString());
        insere.ParamByName(QStringLiteral("NUMERO_LACRE"))
            ->SetAsString(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->numero_lacre : QString());
        insere.ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
            ->SetValue(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->sequencial_transportadora : QVariant());
        insere.ExecSQL();
        data::Query anexa(&banco, "Q_AnexaPedidos");
        // Follows the insert, so the orders point at a list that exists. The same subselect as in
        // the count above chooses them, and the two must stay alike.
        anexa.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
            " WHERE SEQUENCIAL_PEDIDO IN (SELECT C.NUMERO FROM VELDA.CLAUSULA_IN C WHERE C.CHAVE = 0)"));
        anexa.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
        anexa.ExecSQL();
        if (propria) banco.Commit();
    } catch (...) {
        // Rolls back its own transaction if it is still open, so no list remains without its
        // orders. The exception goes on, and in a shared transaction the caller decides what
        // happens to it.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
}

// Opens the return details for this order in history mode. The details form is freed when the
// modal view ends.
void TF_DevolucaoDigitacaoPedido::b_devolucaoClick(ui::Component&) {
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> detalhe(CriaForm<TF_AprovacaoTituloPagarDetalhe>(this));
    // Must be set before ShowModal: it makes the details form take the title from the query
    // parameter filled below instead of from an approval list.
    detalhe->titulo_historico = true;
    // Null without an origin list; the title and instruction queries then open without rows.
    const QVariant titulo =
        OrigemAprovacao && OrigemAprovacao->Q_Titulos
            ? OrigemAprovacao->Q_Titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value()
            : QVariant();
    const QVariant pedido = Pedido().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // The title has to be in Q_Detalhes' parameter before the form is shown, because FormShow
    // there reads it back and reopens the queries with it. That query spells the name in lower
    // case, so the lookup must ignore case.
    for (data::Query* q : {&detalhe->Q_Detalhes, &detalhe->Q_Instrucao}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetValue(titulo);
        q->Open();
    }
    // The order is passed the same way. FormShow prefers the order in this form's MainTable, which
    // is the same dataset, and falls back on this parameter.
    for (data::Query* q : {&detalhe->Q_Comissao, &detalhe->Q_ContaCorrente}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
        q->Open();
    }
    detalhe->ShowModal();
}
