// TF_Nota_Entrada_Detalhe_Novo: the purchase-order items of the current item's material and the history of
// the notes delivered against an order item ("Histórico OC"); the note's purchase orders, cattle orders and
// fuel supply orders, each link written at once.

#include "core/C_DetailGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Key of the note open in the register form, or a null QVariant when that form does not exist or
// its query is closed. The reopen methods bind the result as it comes: a null key matches no row
// in an SQL equality, so the lists then open empty instead of failing.
QVariant ChaveNota() {
    if (!F_Nota_Entrada_Novo || !F_Nota_Entrada_Novo->Q_Nota_Entrada.Active()) return QVariant();
    return F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->Value();
}

}  // namespace

// Sets up the order-item query, its data source and the history button; nothing is opened here. It
// must run before AtualizaBotaoHistoricoOC, which uses b_Historico_OC without testing the pointer.
void TF_Nota_Entrada_Detalhe_Novo::PreparaHistoricoOC() {
    // Goes from the note's order links to the items of those orders, limited to one material. The
    // balance treats nulls as zero: 10 ordered with nothing received gives 10, and 10 ordered with
    // 12 received gives -2. The left join keeps an item whose material row is missing.
    Q_ItensOrdemCompra.SQL().SetText(QStringLiteral(
        "SELECT IC.ID_ITEM_COMPRA, IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA,\n"
        "       IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA ANO_NUMERO_ORDEM_COMPRA,\n"
        "       IC.CODIGO_MATERIAL, M.DESCRICAO NOME_MATERIAL, IC.CODIGO_MATERIAL || ' - ' || M.DESCRICAO "
        "CODIGO_DESCRICAO_MATERIAL,\n"
        "       IC.QUANTIDADE, IC.QUANTIDADE_RECEBIDA, NVL(IC.QUANTIDADE, 0) - NVL(IC.QUANTIDADE_RECEBIDA, "
        "0) "
        "QUANTIDADE_SALDO,\n"
        "       IC.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.FRETE, IC.VALOR_IMPOSTOS, "
        "IC.DESCONTO_VALOR,\n"
        "       IC.ACRESCIMO_VALOR, IC.VALOR_TOTAL\n"
        "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
        "  JOIN VELDA_MAT.ITEM_COMPRA IC ON IC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA\n"
        "                              AND IC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA\n"
        "  LEFT JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
        " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND IC.CODIGO_MATERIAL = "
        ":codigo_material\n"
        " ORDER BY IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.ID_ITEM_COMPRA"));
    DS_ItensOrdemCompra.SetDataSet(&Q_ItensOrdemCompra);
    Q_ItensOrdemCompra.AfterScroll = [this](data::Dataset&) { AtualizaBotaoHistoricoOC(); };
    auto* pai = b_add_item->Parent();
    b_Historico_OC = new ui::SpeedButton(this, QStringLiteral("b_Historico_OC"), pai);
    b_Historico_OC->SetCaption(QStringLiteral("Histórico OC"));
    b_Historico_OC->SetHint(QStringLiteral("Histórico OC"));
    b_Historico_OC->SetBounds(818, 4, 76, 25);
    // Starts hidden; AtualizaBotaoHistoricoOC decides from the database when it appears.
    b_Historico_OC->SetVisible(false);
    b_Historico_OC->OnClick = [this](ui::Component& s) { b_Historico_OCClick(s); };
    // Moving over the items re-evaluates the button, except while the show or a selection walks them.
    Q_Item_Entrada.AfterScroll = [this](data::Dataset&) {
        if (!vSelecao) AtualizaBotaoHistoricoOC();
    };
}

// Binds the current note and the material of the current item, then runs the query again. With no
// current item the material is null and the result is empty. The values are fixed at opening, so
// moving to another item needs a new call before this list is read.
void TF_Nota_Entrada_Detalhe_Novo::ReabreItensOrdemCompra() {
    Q_ItensOrdemCompra.Close();
    Q_ItensOrdemCompra.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(ChaveNota());
    Q_ItensOrdemCompra.ParamByName(QStringLiteral("codigo_material"))
        ->SetValue(Q_Item_Entrada.Active() && !Q_Item_Entrada.IsEmpty()
                       ? Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()
                       : QVariant());
    Q_ItensOrdemCompra.Open();
}

// Shows the history button when the note has at least one linked order and at least one of those
// orders contains the current item's material. It asks the database on each call, so every scroll
// that reaches it costs one query.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaBotaoHistoricoOC() {
    const QVariant nota = ChaveNota();
    // Without a note key or a current item there is no material to look for, so the button is
    // hidden before any query is run.
    if (nota.isNull() || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) {
        b_Historico_OC->SetVisible(false);
        return;
    }
    data::Query q(&Data_Base());
    // Two scalar counts selected from DUAL give exactly one row, so both fields can be read
    // without an empty check. A note with 2 orders, neither holding the material, returns 2 and 0
    // and hides the button.
    q.SQL().SetText(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :nota) "
        "ORDENS,\n"
        "       (SELECT COUNT(*) FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
        "          JOIN VELDA_MAT.ITEM_COMPRA IC ON IC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA\n"
        "                                      AND IC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA\n"
        "         WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :nota AND IC.CODIGO_MATERIAL = :material) DO_MATERIAL\n"
        "  FROM DUAL"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.ParamByName(QStringLiteral("material"))
        ->SetValue(Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q.Open();
    b_Historico_OC->SetVisible(q.FieldByName(QStringLiteral("ORDENS"))->AsInteger() > 0 &&
                               q.FieldByName(QStringLiteral("DO_MATERIAL"))->AsInteger() > 0);
}

// The list is reopened first because the item may have changed since the last opening. The dialog
// then receives the order and material of the row the query stands on, which after opening is the
// first by year, number and item id.
void TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick(ui::Component&) {
    ReabreItensOrdemCompra();
    auto campo = [this](const char* nome) { return Q_ItensOrdemCompra.FieldByName(QLatin1String(nome)); };
    // Formats are set after the reopen, on the fields of the open query: two decimals for money,
    // four decimals and the unit suffix for quantities.
    for (const char* c :
         {"VALOR_UNITARIO", "FRETE", "VALOR_IMPOSTOS", "ACRESCIMO_VALOR", "DESCONTO_VALOR", "VALOR_TOTAL"})
        campo(c)->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO"})
        campo(c)->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000 UN"));
    // The dialog shares this form's data source instead of loading the items itself, so
    // Q_ItensOrdemCompra has to stay open while it is shown. It lives on the stack and is gone
    // when ShowModal returns.
    TF_Nota_Entrada_Detalhe_OC_Novo dialogo(nullptr, &DS_ItensOrdemCompra);
    dialogo.AbreNotas(campo("ANO_ORDEM_COMPRA")->Value(), campo("NUMERO_ORDEM_COMPRA")->Value(),
                      campo("CODIGO_MATERIAL")->Value());
    dialogo.lblMaterial->SetCaption(campo("CODIGO_DESCRICAO_MATERIAL")->AsString());
    dialogo.ShowModal();
}

// ---- Purchase orders, cattle orders and fuel supply orders of the note ----

namespace {

// Unlike ChaveNota, this does not test the form pointer; callers need F_Nota_Entrada_Novo to
// exist. ControlaBotoesOrdens checks it before its first use.
data::Query& NotaOC() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* CampoOC(const char* nome) {
    return NotaOC().FieldByName(QLatin1String(nome));
}

// Puts the note in edit mode unless it is already being edited or inserted, so a new note stays an
// insert. The handlers call it on both sides of Grava and so do not depend on the state the save
// leaves behind.
void EditaNota() {
    if (NotaOC().State() != data::dsEdit && NotaOC().State() != data::dsInsert) NotaOC().Edit();
}

void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

// Shared by the check made when adding an order and the one made before the link is posted. It
// holds accented UTF-8 text, hence the QString::fromUtf8 at both uses.
const char* const kVariasOrdens =
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de "
    "Compra "
    "para a mesma nota fiscal. Por favor verifique.";

// The payment condition of the order's winning quotation, else its payment forms joined.
const char* const kPrazoPagamento =
    "SUBSTR(NVL((SELECT MAX(CP.DESCRICAO) FROM VELDA_MAT.COTACAO_COMPRA CC\n"
    "              JOIN VELDA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = "
    "CC.ID_COTACAO_COMPRA\n"
    "              JOIN VELDA_MAT.CONDICAO_PAGAMENTO_COMPRA CP\n"
    "                ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA\n"
    "             WHERE CC.NUMERO_PROCESSO = OC.NUMERO_PROCESSO AND CC.ANO_PROCESSO = OC.ANO_PROCESSO\n"
    "               AND CF.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR),\n"
    "           VELDA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(OC.NUMERO_ORDEM_COMPRA, "
    "OC.ANO_ORDEM_COMPRA)), 1, 40)";

// The register's parameters allow several orders per note (no parameters: one).
bool PermiteVariasOrdens() {
    // A closed or empty parameter query counts as "not allowed", so the stricter rule of one order
    // per note applies until the parameters are loaded.
    data::Query& p = F_Nota_Entrada_Novo->Q_NotaEntradaParametro;
    return p.Active() && !p.IsEmpty() &&
           p.FieldByName(QStringLiteral("PERMITE_VARIAS_ORDENS_COMPRA"))->AsInteger() != 0;
}

}  // namespace

// Uses the head office's number when the note's supplier has one, else the supplier's own. The
// result feeds the :cnpj parameter of the order lookup in Q_Ordem_Compra_EntregueBeforePost. A
// head office value made only of blanks counts as absent because it is trimmed first.
QString TF_Nota_Entrada_Detalhe_Novo::CnpjGrupoFornecedor() {
    const QString matriz = CampoOC("CGC_MATRIZ")->AsString().trimmed();
    return matriz.isEmpty() ? CampoOC("CGC_FORNECEDOR")->AsString() : matriz;
}

// Reads from the note's entry category whether order and note issue dates must be compared. A note
// without a category answers false without a lookup, and only the value 1 turns the check on.
bool TF_Nota_Entrada_Detalhe_Novo::ValidaEmissaoOrdemCompra() {
    const QVariant categoria = CampoOC("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    if (categoria.isNull()) return false;
    return BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"),
                           QStringLiteral("VALIDAR_EMISSAO_COMPRA"),
                           QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"), categoria)
               .toInt() == 1;
}

// Builds the queries, update statements, grids, buttons and menus for the three kinds of order,
// then calls CriaFreteNota. No list is opened here; the Reabre methods do that once a note key is
// known. The event handlers capture this and use its members when they fire, so the queries and
// controls must live as long as the form's events can run.
void TF_Nota_Entrada_Detalhe_Novo::CriaOrdensFrete() {
    auto prepara = [](data::Query& q, const char* nome) {
        q.SetDatabase(&Data_Base());
        q.SetName(QLatin1String(nome));
    };
    prepara(Q_Ordem_Compra_Entregue, "Q_Ordem_Compra_Entregue");
    prepara(Q_OrdemAbastecimento, "Q_OrdemAbastecimento");
    prepara(Q_Frete_Nota, "Q_Frete_Nota");
    auto coluna = [](ui::DBGrid* g, const char* campo, const char* titulo, int largura) {
        ui::DBGridColumn* c = g->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, const QString& legenda, const QString& dica,
                        int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(legenda);
        b->SetHint(dica);
        b->SetBounds(x, y, 23, 22);
        return b;
    };
    // The grids are read-only: links are added and removed through the click handlers, which do
    // the checks and the commits.
    auto grade = [this](ui::Control* pai, const QString& nome, data::DataSource* ds) {
        auto* g = new ui::DBGrid(this, nome, pai);
        g->SetReadOnly(true);
        g->SetDataSource(ds);
        return g;
    };

    // Purchase orders: the link rows with the order's fields.
    Q_Ordem_Compra_Entregue.SQL().SetText(
        QStringLiteral("SELECT V.*, ") + QLatin1String(kPrazoPagamento) +
        QStringLiteral(
            " PRAZO_PAGAMENTO\n"
            "  FROM VELDA_MAT.V_ORDEM_COMPRA_ENTREGUE V\n"
            "  LEFT JOIN VELDA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = V.ANO_ORDEM_COMPRA\n"
            "                                     AND OC.NUMERO_ORDEM_COMPRA = V.NUMERO_ORDEM_COMPRA\n"
            " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
            " ORDER BY V.ID_ORDEM_COMPRA_ENTREGUE"));
    // The rows come from a view joined to the order table, so they are written through explicit
    // statements on the link table. A post stays in the cache until the updates are applied.
    Q_Ordem_Compra_Entregue.SetCachedUpdates(true);
    Q_Ordem_Compra_Entregue.SetUpdateObject(&Upd_Ordem_Compra_Entregue);
    // The id comes from the sequence inside the INSERT, so the row in memory does not learn it.
    // Only the note, year and number are stored; the other columns shown come from the view and
    // the joined order.
    Upd_Ordem_Compra_Entregue.InsertSQL().SetText(
        QStringLiteral("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, "
                       "SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA,\n"
                       "  NUMERO_ORDEM_COMPRA)\n"
                       "VALUES (VELDA_MAT.SQ_ORDEM_COMPRA_ENTREGUE.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA, "
                       ":ANO_ORDEM_COMPRA, :NUMERO_ORDEM_COMPRA)"));
    // The OLD_ parameters carry the values as they were read. The update finds its row by note,
    // year and number, not by id, so it still matches after one of these fields has been changed
    // in memory.
    Upd_Ordem_Compra_Entregue.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.ORDEM_COMPRA_ENTREGUE SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
        "       ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA AND ANO_ORDEM_COMPRA = "
        ":OLD_ANO_ORDEM_COMPRA\n"
        "   AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA"));
    Upd_Ordem_Compra_Entregue.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE\n"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA AND ANO_ORDEM_COMPRA = "
                       ":OLD_ANO_ORDEM_COMPRA\n"
                       "   AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA"));
    DS_Ordem_Compra_Entregue.SetDataSet(&Q_Ordem_Compra_Entregue);
    // Runs at each opening. FindField is used rather than FieldByName so that a result without
    // this column is simply left unformatted.
    Q_Ordem_Compra_Entregue.AfterOpen = [this](data::Dataset&) {
        if (data::Field* f = Q_Ordem_Compra_Entregue.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    // Stamps the new link with the note's key, whichever code inserts the row; the INSERT
    // statement needs it.
    Q_Ordem_Compra_Entregue.AfterInsert = [this](data::Dataset&) {
        Q_Ordem_Compra_Entregue.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetValue(CampoOC("SEQUENCIAL_NOTA_ENTRADA")->Value());
    };
    // Puts the order checks on the dataset itself, so they also run for a post made by the order
    // form, which is handed this query.
    Q_Ordem_Compra_Entregue.BeforePost = [this](data::Dataset&) { Q_Ordem_Compra_EntregueBeforePost(); };

    // The order group: the buttons on the left of the list, both under the requester when it is asked.
    b_add_ordem = botao(GroupBox1, QStringLiteral("b_add_ordem"), QStringLiteral("+"),
                        QStringLiteral("Adiciona"), 4, 16);
    b_exclui_ordem = botao(GroupBox1, QStringLiteral("b_exclui_ordem"), QStringLiteral("-"),
                           QStringLiteral("Exclui"), 4, 40);
    grd_OC = grade(GroupBox1, QStringLiteral("grd_OC"), &DS_Ordem_Compra_Entregue);
    // These positions are for a hidden requester panel: the grid covers 14 to 66 and the buttons
    // start at 16 and 40. ControlaBotoesOrdens recomputes the tops when the panel is visible.
    grd_OC->SetBounds(30, 14, 224, 52);
    coluna(grd_OC, "ANO_ORDEM_COMPRA", "Ano", 40);
    coluna(grd_OC, "NUMERO_ORDEM_COMPRA", "Número", 55);
    coluna(grd_OC, "CODIGO_EMPENHO", "Conta Contábil", 80);
    coluna(grd_OC, "PRAZO_PAGAMENTO", "Prazo Pagamento", 120);
    coluna(grd_OC, "VALOR_TOTAL", "Valor", 80);
    b_add_ordem->OnClick = [this](ui::Component& s) { b_add_ordemClick(s); };
    b_exclui_ordem->OnClick = [this](ui::Component& s) { b_exclui_ordemClick(s); };
    // The menu entries go through the buttons, so both ways end in the same handler. The handlers
    // test Enabled themselves and do not rely on a disabled button being unclickable.
    PopupMenuOrdem = new ui::PopupMenu(this, QStringLiteral("PopupMenuOrdem"));
    PopupMenuOrdem->AddItem(QStringLiteral("AdicionaOrdem1"), QStringLiteral("Adiciona"), QString(),
                            [this](ui::Component&) { b_add_ordem->Click(); });
    PopupMenuOrdem->AddItem(QStringLiteral("ExcluiOrdem1"), QStringLiteral("Exclui"), QString(),
                            [this](ui::Component&) { b_exclui_ordem->Click(); });
    grd_OC->SetPopupMenu(PopupMenuOrdem);

    // Cattle orders.
    qryOrdCompAnimais.SQL().SetText(QStringLiteral(
        "SELECT L.ID_NOTA_ENTRADA_ORD_COMP_GADO, L.SEQUENCIAL_NOTA_ENTRADA, L.ID_ORDEM_COMPRA_GADO,\n"
        "       E.RAZAO_SOCIAL PECUARISTA, PR.NOME PROPRIEDADE, O.VALOR_TOTAL\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO L\n"
        "  LEFT JOIN VELDA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN VELDA_PEC.PROPRIEDADE_RURAL PR ON PR.SEQUENCIAL_PROPRIEDADE_RURAL = "
        "O.SEQUENCIAL_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE\n"
        " WHERE L.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        " ORDER BY L.ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    qryOrdCompAnimais.SetCachedUpdates(true);
    qryOrdCompAnimais.SetUpdateObject(&updOrdCompAnimais);
    // Here the id is a bound value, unlike in the purchase-order insert. btnAdicionaOcClick takes
    // it from the sequence before posting, and the update and delete statements find the row by
    // this id alone.
    updOrdCompAnimais.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, "
        "SEQUENCIAL_NOTA_ENTRADA,\n"
        "  ID_ORDEM_COMPRA_GADO)\n"
        "VALUES (:ID_NOTA_ENTRADA_ORD_COMP_GADO, :SEQUENCIAL_NOTA_ENTRADA, :ID_ORDEM_COMPRA_GADO)"));
    updOrdCompAnimais.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO SET SEQUENCIAL_NOTA_ENTRADA = "
                       ":SEQUENCIAL_NOTA_ENTRADA,\n"
                       "       ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                       " WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    updOrdCompAnimais.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO\n"
                       " WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    DS_OrdCompAnimais.SetDataSet(&qryOrdCompAnimais);
    qryOrdCompAnimais.AfterOpen = [this](data::Dataset&) {
        if (data::Field* f = qryOrdCompAnimais.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    // 70 leaves 4 pixels under a grid that starts at 14 and is 52 high. The grid begins at 58 to
    // leave room for the two buttons beside it.
    groupOrdemCompraAnimais->SetHeight(70);
    grd_OrdCompAnimais =
        grade(groupOrdemCompraAnimais, QStringLiteral("grd_OrdCompAnimais"), &DS_OrdCompAnimais);
    grd_OrdCompAnimais->SetBounds(58, 14, 196, 52);
    coluna(grd_OrdCompAnimais, "ID_ORDEM_COMPRA_GADO", "Núumero", 50);
    coluna(grd_OrdCompAnimais, "PECUARISTA", "Pecuarista", 120);
    coluna(grd_OrdCompAnimais, "PROPRIEDADE", "Propriedade", 120);
    coluna(grd_OrdCompAnimais, "VALOR_TOTAL", "Valor Total", 80);
    btnAdicionaOc->SetHint(QStringLiteral("Adiciona"));
    btnExcluiOc->SetHint(QStringLiteral("Exclui"));
    btnAdicionaOc->OnClick = [this](ui::Component& s) { btnAdicionaOcClick(s); };
    btnExcluiOc->OnClick = [this](ui::Component& s) { btnExcluiOcClick(s); };
    PopupMenu15 = new ui::PopupMenu(this, QStringLiteral("PopupMenu15"));
    PopupMenu15->AddItem(QStringLiteral("MenuItem16"), QStringLiteral("Adiciona"), QString(),
                         [this](ui::Component&) { btnAdicionaOc->Click(); });
    PopupMenu15->AddItem(QStringLiteral("MenuItem17"), QStringLiteral("Modifica"), QString(),
                         [](ui::Component&) {});
    PopupMenu15->AddItem(QStringLiteral("MenuItem18"), QStringLiteral("Exclui"), QString(),
                         [this](ui::Component&) { btnExcluiOc->Click(); });
    grd_OrdCompAnimais->SetPopupMenu(PopupMenu15);

    // Fuel supply orders of the trips.
    Q_OrdemAbastecimento.SQL().SetText(QStringLiteral(
        "SELECT A.ID_CTE_VIAGEM_ABASTECIMENTO, A.CODIGO_ORDEM_ABASTECIMENTO, A.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       V.ID_CTE_VIAGEM, V.DATA_EMISSAO\n"
        "  FROM VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
        "  JOIN VELDA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM\n"
        " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        " ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO"));
    // No cached updates or update object here: the link is a column of the trip's own supply row,
    // and the two click handlers change it with direct UPDATE statements.
    DS_OrdemAbastecimento.SetDataSet(&Q_OrdemAbastecimento);
    Q_OrdemAbastecimento.AfterOpen = [this](data::Dataset&) {
        // Pads the order code to at least five digits, so 42 is shown as 00042; longer codes are
        // shown in full.
        if (data::Field* f = Q_OrdemAbastecimento.FindField(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO")))
            f->SetDisplayFormat(QStringLiteral("#00000"));
    };
    gbOrdemAbastecimento->SetHeight(70);
    // The two buttons sit side by side, unlike the stacked pair of the purchase orders: 23 wide
    // from 6 ends at 29, the second runs from 31 to 54, and the grid starts at 58.
    btnAdicionaOrdemAbastecimento =
        botao(gbOrdemAbastecimento, QStringLiteral("btnAdicionaOrdemAbastecimento"), QStringLiteral("+"),
              QStringLiteral("Adiciona"), 6, 16);
    btnExcluiOrdemAbastecimento = botao(gbOrdemAbastecimento, QStringLiteral("btnExcluiOrdemAbastecimento"),
                                        QStringLiteral("-"), QStringLiteral("Exclui"), 31, 16);
    grd_OrdemAbastecimento =
        grade(gbOrdemAbastecimento, QStringLiteral("grd_OrdemAbastecimento"), &DS_OrdemAbastecimento);
    grd_OrdemAbastecimento->SetBounds(58, 14, 196, 52);
    coluna(grd_OrdemAbastecimento, "CODIGO_ORDEM_ABASTECIMENTO", "Abastecimento", 80);
    coluna(grd_OrdemAbastecimento, "ID_CTE_VIAGEM", "Viagem", 50);
    coluna(grd_OrdemAbastecimento, "DATA_EMISSAO", "Data Emissão", 80);
    btnAdicionaOrdemAbastecimento->OnClick = [this](ui::Component& s) {
        btnAdicionaOrdemAbastecimentoClick(s);
    };
    btnExcluiOrdemAbastecimento->OnClick = [this](ui::Component& s) { btnExcluiOrdemAbastecimentoClick(s); };
    PopupMenu12 = new ui::PopupMenu(this, QStringLiteral("PopupMenu12"));
    PopupMenu12->AddItem(QStringLiteral("MenuItem14"), QStringLiteral("Adiciona"), QString(),
                         [this](ui::Component& s) { btnAdicionaOrdemAbastecimentoClick(s); });
    PopupMenu12->AddItem(QStringLiteral("MenuItem15"), QStringLiteral("Exclui"), QString(),
                         [this](ui::Component&) { btnExcluiOrdemAbastecimento->Click(); });
    grd_OrdemAbastecimento->SetPopupMenu(PopupMenu12);

    CriaFreteNota();
}

// Reloads the purchase orders, the freight and the fuel supply orders for the current note. The
// cattle list is not part of this and has to be reopened with ReabreOrdCompAnimais.
void TF_Nota_Entrada_Detalhe_Novo::ReabreOrdensFrete() {
    ReabreOrdemCompraEntregue();
    ReabreFreteNota();
    ReabreOrdemAbastecimento();
}

// The query is closed before the new key is bound, so that Open runs it again. Besides following a
// change of note, this brings in what the database supplies for a new link: the sequence id and
// the order columns of the view.
void TF_Nota_Entrada_Detalhe_Novo::ReabreOrdemCompraEntregue() {
    Q_Ordem_Compra_Entregue.Close();
    Q_Ordem_Compra_Entregue.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(ChaveNota());
    Q_Ordem_Compra_Entregue.Open();
}

// Also called after each add or removal, since a row just inserted in memory holds only the ids;
// the farmer, property and total arrive with this reload.
void TF_Nota_Entrada_Detalhe_Novo::ReabreOrdCompAnimais() {
    qryOrdCompAnimais.Close();
    qryOrdCompAnimais.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(ChaveNota());
    qryOrdCompAnimais.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::ReabreOrdemAbastecimento() {
    Q_OrdemAbastecimento.Close();
    Q_OrdemAbastecimento.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(ChaveNota());
    Q_OrdemAbastecimento.Open();
}

// Places the order group's controls and sets the button and flags that the click handlers test. It
// should be called again when the requester panel is shown or hidden, or when the note or its
// state changes.
void TF_Nota_Entrada_Detalhe_Novo::ControlaBotoesOrdens() {
    // The requester, when asked, sits above the order list.
    const int topo = panel_Solicitante->Visible() ? 64 : 14;
    GroupBox1->SetHeight(topo + 56);
    b_add_ordem->SetTop(topo + 2);
    b_exclui_ordem->SetTop(topo + 26);
    grd_OC->SetTop(topo);
    // The layout above needs no note; everything below reads its fields, so it stops here when the
    // register has none open.
    if (!F_Nota_Entrada_Novo || !NotaOC().Active()) return;
    // A note still being inserted is not treated as imported, even if its flag is already 1.
    const bool importada = CampoOC("IMPORTADA")->AsInteger() == 1 && NotaOC().State() != data::dsInsert;
    if (!importada) {
        const QString s = CampoOC("SITUACAO")->AsString();
        // Situations A and D switch the button on. For other situations nothing is assigned, and
        // the button keeps the state it had.
        if (s == QLatin1String("A") || s == QLatin1String("D")) b_add_ordem->SetEnabled(true);
    } else {
        b_add_ordem->SetEnabled(false);
        acaoOrdemCompra = acaoOrdemCompraAnimais = false;
    }
    if (GroupBox1->Enabled()) acaoOrdemCompra = true;
    if (groupOrdemCompraAnimais->Enabled()) acaoOrdemCompraAnimais = true;
}

// Saves the note, lets the order form add a link, then recalculates and saves again. The note is
// saved first because the link row refers to it by key. Each Abort ends the handler at that point,
// so the later steps do not run.
void TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick(ui::Component&) {
    if (!b_add_ordem->Enabled() || !acaoOrdemCompra) return;
    const QVariant nota = CampoOC("SEQUENCIAL_NOTA_ENTRADA")->Value();
    {
        // The confirmation appears only if the note already has items. It comes before the first
        // save, so answering no leaves the note unsaved by this handler. The inner block releases
        // the query before the longer work starts.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) N FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
        q.Open();
        if (q.FieldByName(QStringLiteral("N"))->AsInteger() > 0 &&
            ui::MessageDlg(
                QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"),
                ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
            rtl::Abort();
    }
    EditaNota();
    Grava();
    EditaNota();
    // Refuses a second order before the order form opens, judging by the list already loaded. The
    // note has been saved by then, so a refusal does not undo that save. The check before posting
    // asks the database instead.
    if (!PermiteVariasOrdens() && Q_Ordem_Compra_Entregue.Active() && !Q_Ordem_Compra_Entregue.IsEmpty()) {
        Erro(QString::fromUtf8(kVariasOrdens));
        rtl::Abort();
    }
    // The list is tied to the note just saved before the order form inserts into it. Its post
    // passes through Q_Ordem_Compra_EntregueBeforePost. The second reload then shows the link as
    // the view returns it.
    ReabreOrdemCompraEntregue();
    F_Nota_Entrada_Detalhe_Ordem_Novo->NovoRegistro(&Q_Ordem_Compra_Entregue);
    ReabreOrdemCompraEntregue();
    PesoNota();
    // The exit handlers of the two edits are called directly, as the user has not left these
    // fields and their recalculation would not start by itself. The save that follows stores what
    // they changed in the note.
    DBEdit7Exit(*DBEdit7);
    DBEditTotaisExit(*DBEdit29);
    EditaNota();
    Grava();
    EditaNota();
}

// Turns the typed order number into a valid link: checks the one-order rule, finds the order,
// copies its key into the row and compares the issue dates. An Abort at any step stops the post,
// so the row does not reach the cache as a finished link.
void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueBeforePost() {
    data::Query& l = Q_Ordem_Compra_Entregue;
    const QString numero = l.FieldByName(QStringLiteral("NUMERO_ORDEM"))->AsString().trimmed();
    if (!PermiteVariasOrdens() && !numero.isEmpty()) {
        // Counts the links stored in the database; the row being posted is not among them. With
        // single orders only, a count of 0 lets the first link through and a count of 1 refuses
        // the next.
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("SELECT COUNT(*) N FROM VELDA_MAT.V_ORDEM_COMPRA_ENTREGUE WHERE "
                           "SEQUENCIAL_NOTA_ENTRADA = :nota"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(CampoOC("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q.Open();
        if (q.FieldByName(QStringLiteral("N"))->AsInteger() > 0) {
            Erro(QString::fromUtf8(kVariasOrdens));
            rtl::Abort();
        }
    }
    // A blank number stops the post without a message. The count above is skipped for it too, so
    // an empty entry costs no query.
    if (numero.isEmpty()) rtl::Abort();
    // Only the orders of the note's own company are linked, as the lookup offers them.
    data::Query oc(&Data_Base());
    // Both sides are trimmed, so padding in the stored number does not prevent a match. The
    // payment-term fragment refers to the alias OC, so the order table must keep that alias. The
    // :cnpj parameter bound below is not in this literal; it belongs to the text
    // CondicaoOrdensAbertas returns.
    oc.SQL().SetText(
        QStringLiteral(
            "SELECT OC.NUMERO_ORDEM_COMPRA, OC.ANO_ORDEM_COMPRA, OC.CODIGO_EMPENHO, OC.DATA_EMISSAO, ") +
        QLatin1String(kPrazoPagamento) +
        QStringLiteral(" PRAZO_PAGAMENTO\n"
                       "  FROM VELDA_MAT.ORDEM_COMPRA OC\n"
                       " WHERE TRIM(OC.NUMERO_ORDEM) = :numero AND OC.CODIGO_EMPRESA = :empresa AND ") +
        CondicaoOrdensAbertas());
    oc.ParamByName(QStringLiteral("numero"))->SetAsString(numero);
    oc.ParamByName(QStringLiteral("empresa"))->SetValue(CampoOC("CODIGO_EMPRESA")->Value());
    oc.ParamByName(QStringLiteral("cnpj"))->SetAsString(CnpjGrupoFornecedor());
    oc.Open();
    // One message covers every reason for an empty result: an unknown number, another company,
    // another supplier, or an order outside the open-order condition.
    if (oc.IsEmpty()) {
        Erro(QStringLiteral("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"));
        rtl::Abort();
    }
    // Year and number are what the INSERT stores. The account and payment term are copied only so
    // that the row shows them before the list is reloaded.
    for (const char* c : {"NUMERO_ORDEM_COMPRA", "ANO_ORDEM_COMPRA", "CODIGO_EMPENHO", "PRAZO_PAGAMENTO"})
        l.FieldByName(QLatin1String(c))->SetValue(oc.FieldByName(QLatin1String(c))->Value());
    // Compares calendar days and ignores the time. An order issued on the 10th at 15:00 passes for
    // a note of the 10th at 08:00, while one of the 11th is refused. If either date is null, or
    // the category does not ask for the check, no comparison is made.
    if (ValidaEmissaoOrdemCompra() && !oc.FieldByName(QStringLiteral("DATA_EMISSAO"))->IsNull() &&
        !CampoOC("DATA_EMISSAO")->IsNull() &&
        oc.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date() >
            CampoOC("DATA_EMISSAO")->AsDateTime().date()) {
        Erro(QStringLiteral("A emissão da ordem compra (") +
             oc.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsString() +
             QStringLiteral(") não pode ser maior que a emissão da nota (") +
             CampoOC("DATA_EMISSAO")->AsString() + QStringLiteral(") !"));
        rtl::Abort();
    }
}

// Removes the current order link after confirmation. The package procedure runs before the
// removal, while the link row still exists for it to read.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick(ui::Component&) {
    if (!b_exclui_ordem->Enabled() || !acaoOrdemCompra) return;
    if (!Q_Ordem_Compra_Entregue.Active() || Q_Ordem_Compra_Entregue.IsEmpty()) return;
    // Asked first; the order's update and the link's removal are then one transaction.
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    data::Database& banco = Data_Base();
    // Joins a transaction that is already open, otherwise starts one; starting unconditionally
    // would not respect work in progress on the same connection.
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        data::Query q(&banco);
        q.SQL().SetText(QStringLiteral(
            "BEGIN\n  velda_mat.pkg_nota_entrada.AtualizaOrdemCompra(:sequencial_nota_entrada);\nEND;"));
        q.ParamByName(QStringLiteral("sequencial_nota_entrada"))
            ->SetValue(CampoOC("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q.ExecSQL();
    } catch (...) {
        // On a failure the transaction is rolled back and the exception passed on, so the removal
        // below is not reached and the link stays.
        if (banco.InTransaction()) banco.Rollback();
        throw;
    }
    // The order form is pointed at this list before the removal. The callback given to Exclui
    // discards the changes still waiting in the list's cache.
    F_Nota_Entrada_Detalhe_Ordem_Novo->MainTable = &Q_Ordem_Compra_Entregue;
    detalhe::Exclui(Q_Ordem_Compra_Entregue, nullptr, [this] { Q_Ordem_Compra_Entregue.CancelUpdates(); });
}

// Saves the note, lets the user pick a cattle order and writes the link at once. Leaving the
// search without a choice adds nothing, but the save already made remains.
void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick(ui::Component&) {
    if (!btnAdicionaOc->Enabled() || !acaoOrdemCompraAnimais) return;
    EditaNota();
    // The flag is down for this one save and raised again on both paths. Without the catch, an
    // exception from Grava would leave it false for later saves. The exception is rethrown, so the
    // search does not open after a failed save.
    valida_ordem_compra_animais = false;
    try {
        Grava();
    } catch (...) {
        valida_ordem_compra_animais = true;
        throw;
    }
    valida_ordem_compra_animais = true;
    EditaNota();
    QVariant escolhida;
    // Offers orders with a total above zero that are not yet linked to this note. One linked only
    // to another note is still offered, because the NOT EXISTS also compares the note. The most
    // recent come first.
    F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT O.ID_ORDEM_COMPRA_GADO \"Número\", TO_CHAR(O.VALOR_TOTAL, 'FM999G999G999D90') "
            "\"Valor\",\n"
            "       P.ID_PECUARISTA \"Código\", E.RAZAO_SOCIAL \"Pecuarista\", PR.NOME \"Propriedade\"\n"
            "  FROM VELDA_PEC.ORDEM_COMPRA_GADO O\n"
            "  LEFT JOIN VELDA_PEC.PROPRIEDADE_RURAL PR ON PR.SEQUENCIAL_PROPRIEDADE_RURAL = "
            "O.SEQUENCIAL_PROPRIEDADE_RURAL\n"
            "  LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE\n"
            "  LEFT JOIN VELDA_PEC.PECUARISTA P ON P.ID_ENTIDADE = PR.ID_ENTIDADE\n"
            " WHERE NVL(O.VALOR_TOTAL, 0) > 0\n"
            "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO L\n"
            "                    WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
            "                      AND L.SEQUENCIAL_NOTA_ENTRADA = :nota)\n"
            " ORDER BY O.DATA DESC"),
        {{QStringLiteral("nota"), CampoOC("SEQUENCIAL_NOTA_ENTRADA")->Value()}}, 1, escolhida, QString(),
        pgWordSearch, 1, 4);
    if (!escolhida.isNull()) {
        // Reopening first binds the list to the current note before the row is inserted.
        ReabreOrdCompAnimais();
        qryOrdCompAnimais.Insert();
        // The id must be set before posting because the INSERT binds it instead of calling the
        // sequence.
        qryOrdCompAnimais.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ORD_COMP_GADO"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO")));
        qryOrdCompAnimais.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetValue(CampoOC("SEQUENCIAL_NOTA_ENTRADA")->Value());
        qryOrdCompAnimais.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetValue(escolhida);
        // Three separate steps: Post puts the row in the cache, ApplyUpdates sends the INSERT, and
        // CommitAtOnce makes it permanent. Leaving out the second would commit without the new
        // link.
        qryOrdCompAnimais.Post();
        qryOrdCompAnimais.ApplyUpdates();
        Data_Base().CommitAtOnce({&qryOrdCompAnimais});
    }
    ReabreOrdCompAnimais();
}

// Removes the selected cattle link, not the cattle order. The question comes before any change, so
// a refusal leaves both the cache and the database as they were.
void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick(ui::Component&) {
    if (!btnExcluiOc->Enabled() || !acaoOrdemCompraAnimais) return;
    if (!qryOrdCompAnimais.Active() || qryOrdCompAnimais.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // Delete only marks the row in the cache; the DELETE statement goes out with ApplyUpdates,
    // using the link id as it was read.
    qryOrdCompAnimais.Delete();
    qryOrdCompAnimais.ApplyUpdates();
    Data_Base().CommitAtOnce({&qryOrdCompAnimais});
    ReabreOrdCompAnimais();
}

// Saves the note, then links a fuel supply order by writing the note's key into its row. As the
// link is a single column, a supply order belongs to at most one note, unlike the cattle orders
// with their separate link table.
void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick(ui::Component&) {
    if (!btnAdicionaOrdemAbastecimento->Enabled()) return;
    EditaNota();
    Grava();
    EditaNota();
    QVariant escolhida;
    // Offers supply orders of the note's supplier that are neither cancelled nor tied to a note.
    // The supplier is read after the save, so the search uses the one just stored.
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT A.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\", V.ID_CTE_VIAGEM \"Viagem\",\n"
                       "       V.DATA_EMISSAO \"Data Emissão\"\n"
                       "  FROM VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
                       "  JOIN VELDA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM\n"
                       " WHERE A.DATA_CANCELAMENTO IS NULL AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
                       "   AND A.CODIGO_FORNECEDOR = :fornecedor"),
        {{QStringLiteral("fornecedor"), CampoOC("CODIGO_FORNECEDOR")->Value()}}, 1, escolhida, QString(),
        pgWordSearch, 1, 1);
    if (!escolhida.isNull()) {
        data::Query q(&Data_Base());
        // The search returns the order code, so the row is found by code here; the removal handler
        // has the row's id at hand and uses that.
        q.SQL().SetText(
            QStringLiteral("UPDATE VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                           " WHERE CODIGO_ORDEM_ABASTECIMENTO = :ordem"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(CampoOC("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q.ParamByName(QStringLiteral("ordem"))->SetValue(escolhida);
        q.ExecSQL();
        Data_Base().CommitAtOnce();
    }
    ReabreOrdemAbastecimento();
}

// Frees the selected supply order by clearing its note key; the row itself stays with the trip.
// Once committed it meets the search's condition again and can be linked to another note of the
// same supplier, provided it has not been cancelled.
void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick(ui::Component&) {
    if (!btnExcluiOrdemAbastecimento->Enabled()) return;
    if (!Q_OrdemAbastecimento.Active() || Q_OrdemAbastecimento.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"),
                       ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("UPDATE VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = NULL\n"
                       " WHERE ID_CTE_VIAGEM_ABASTECIMENTO = :id"));
    // The id is read from the current grid row, so the reload has to wait until after the update.
    q.ParamByName(QStringLiteral("id"))
        ->SetValue(Q_OrdemAbastecimento.FieldByName(QStringLiteral("ID_CTE_VIAGEM_ABASTECIMENTO"))->Value());
    q.ExecSQL();
    Data_Base().CommitAtOnce();
    ReabreOrdemAbastecimento();
}
