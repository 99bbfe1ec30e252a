// TF_Nota_Entrada_Detalhe_Item_Novo: the item's financial distribution. Its rows over cost objects and
// commitments (ledger accounts under the unified chart), the balance still to distribute, the checks a
// row passes before it is stored, "Adiciona"/"Modifica"/"Exclui" through the line screen, apportionment
// tables, trip expenses and the recalculation in the database. Every row refers to a stored item, so
// each action that creates rows stores the item first.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "core/C_Global_Form.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::ValorNota;

namespace {

// Shows a single OK button and returns to the caller. It does not stop anything by itself, so a
// caller that must break off the action calls rtl::Abort after it, as recusa and
// b_add_obj_custo_empenhoClick do.
void Mensagem(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// Runs a block with its binds.
void Executa(const QString& texto, const std::vector<std::pair<QString, QVariant>>& parametros) {
    // A fresh query for each call, so no text or bind is left over from an earlier one. Each name
    // in parametros has to occur as a bind in texto, and values travel as binds, never joined into
    // the text. The block runs against the database at once, outside the cached updates of
    // Q_Objeto_Custo_Empenho.
    data::Query q(&Data_Base());
    q.SQL().SetText(texto);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome)->SetValue(valor);
    q.ExecSQL();
}

}  // namespace

// Builds the grid, the popup menu and the hint in code. The field names in the list must match
// columns of the select in LigaDistribuicao, and TabSheet2Show finds columns again by the same
// names, so a renamed field has to change in all of these places.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaDistribuicao() {
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : std::initializer_list<Coluna>{{"CODIGO_OBJETO_CUSTO", "Objeto Custo", 95},
                                                         {"DESCRICAO_OBJETO_CUSTO", "Descrição", 200},
                                                         {"CODIGO_EMPENHO", "Empenho", 105},
                                                         {"DESCRICAO_EMPENHO", "Descrição", 200},
                                                         {"CODIGO_BEM", "Bem", 80},
                                                         {"VALOR", "Valor", 90},
                                                         {"QUANTIDADE_COMBUSTIVEL", "Qtde. Comb", 80},
                                                         {"KM_ATUAL", "Km Atual", 80},
                                                         {"NUM_OS_SERVICO", "OS", 70},
                                                         {"QUANTIDADE_OS_MANUTENCAO", "Qtde. OS", 80}}) {
        // The field name is appended to the view's name, which gives each column its own component
        // name: VALOR becomes cxGridDistribuicaoDBTableView1VALOR.
        ui::GridColumn* col =
            cxGridDistribuicaoDBTableView1->CreateColumn(QStringLiteral("cxGridDistribuicaoDBTableView1") + QLatin1String(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Options.Editing = false;
    }
    // The four optional columns wait for the tab's show.
    for (const char* c : {"QUANTIDADE_COMBUSTIVEL", "KM_ATUAL", "NUM_OS_SERVICO", "QUANTIDADE_OS_MANUTENCAO"})
        cxGridDistribuicaoDBTableView1->GetColumnByFieldName(QLatin1String(c))->Visible = false;
    // The grid is for display. Editing, inserting and deleting are closed here so that rows change
    // through the line screen, which stores the item first when a row is added or modified and
    // fills in the lookups the grid cannot.
    cxGridDistribuicaoDBTableView1->OptionsData.Editing = false;
    cxGridDistribuicaoDBTableView1->OptionsData.Inserting = false;
    cxGridDistribuicaoDBTableView1->OptionsData.Deleting = false;
    cxGridDistribuicaoDBTableView1->OptionsView.GroupByBox = false;
    cxGridDistribuicaoDBTableView1->DataController.SetDataSource(&DS_Objeto_Custo_Empenho);

    PopupMenuDistribuicao = new ui::PopupMenu(this, QStringLiteral("PopupMenuDistribuicao"));
    // The menu items call the Click handlers further down, which test the matching button first. A
    // shortcut such as Ins therefore does nothing while its button is disabled.
    Adiciona1 = PopupMenuDistribuicao->AddItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"),
                                               [this](ui::Component& s) { Adiciona1Click(s); });
    Modifica1 = PopupMenuDistribuicao->AddItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                               QStringLiteral("Alt+Enter"), [this](ui::Component& s) { Modifica1Click(s); });
    Exclui1 = PopupMenuDistribuicao->AddItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"),
                                             [this](ui::Component& s) { Exclui1Click(s); });
    Despesa1 = PopupMenuDistribuicao->AddItem(QStringLiteral("Despesa1"), QStringLiteral("Despesa"), QString(),
                                              [this](ui::Component& s) { Despesa1Click(s); });
    cxGridDistribuicao->SetPopupMenu(PopupMenuDistribuicao);
    btnDespesa->SetHint(QStringLiteral("Incluir despesas de viagem"));
    btnDespesa->SetShowHint(true);
}

// Wires queries, update statements, events and buttons. In the row list both sides of the
// warehouse comparison go through NVL, so an item without a warehouse finds the rows stored
// without one. NUM_OS_SERVICO prefers the fleet order: with fleet order 12 and maintenance order
// 40 it shows 12, and the description likewise takes the fleet opening date before the maintenance
// text.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaDistribuicao() {
    data::Query& l = Q_Objeto_Custo_Empenho;
    l.SetDatabase(&Data_Base());
    l.SetName(QStringLiteral("Q_Objeto_Custo_Empenho"));
    // A row whose commitment is gone is not listed.
    l.SQL().SetText(QStringLiteral(
        "SELECT O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.CODIGO_MATERIAL, O.CODIGO_ALMOXARIFADO, O.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       O.CODIGO_OBJETO_CUSTO, O.CODIGO_EMPENHO, O.VALOR, O.ID_BEM, O.QUANTIDADE_COMBUSTIVEL, O.KM_ATUAL,\n"
        "       O.NUM_OS_MANUTENCAO_INDUSTRIAL, O.QUANTIDADE_OS_MANUTENCAO, O.NUM_OS_FROTAS,\n"
        "       B.CODIGO_BEM, B.DESCRICAO DESCRICAO_BEM, E.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
        "       SUBSTR(NVL(TO_CHAR(FO.DATA_ABERTURA, 'DD/MM/YYYY'), MO.DESCRICAO_ORDEM_SERVICO), 1, 255) DESC_ORDEM_SERVICO,\n"
        "       NVL(O.NUM_OS_FROTAS, O.NUM_OS_MANUTENCAO_INDUSTRIAL) NUM_OS_SERVICO\n"
        "  FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
        "  JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN VELDA_FIS.BEM B ON B.ID_BEM = O.ID_BEM\n"
        "  LEFT JOIN VELDA_MAN.ORDEM_SERVICO MO ON MO.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_MANUTENCAO_INDUSTRIAL\n"
        "  LEFT JOIN VELDA_FRO.ORDEM_SERVICO FO ON FO.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_FROTAS\n"
        " WHERE O.CODIGO_MATERIAL = :MATERIAL\n"
        "   AND NVL(O.CODIGO_ALMOXARIFADO, 0) = NVL(:ALMOXARIFADO, 0)\n"
        "   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    // Posting a row changes the cache first; the three statements of UPD_Objeto_Custo_Empenho
    // write it to the table when the cache is applied. The select joins six tables, so these
    // statements name just the columns of OBJETO_CUSTO_ITEM_ENTRADA.
    l.SetCachedUpdates(true);
    l.SetUpdateObject(&UPD_Objeto_Custo_Empenho);
    // Binds are filled from the dataset's fields of the same name, so a column added here must
    // also be returned by the select. Descriptions and CODIGO_BEM come from the joined tables and
    // are left out; the asset is stored through ID_BEM.
    UPD_Objeto_Custo_Empenho.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
        "  CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_BEM,\n"
        "  QUANTIDADE_COMBUSTIVEL, KM_ATUAL, NUM_OS_MANUTENCAO_INDUSTRIAL, QUANTIDADE_OS_MANUTENCAO, NUM_OS_FROTAS)\n"
        "VALUES (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO,\n"
        "  :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :VALOR, :ID_BEM, :QUANTIDADE_COMBUSTIVEL, :KM_ATUAL,\n"
        "  :NUM_OS_MANUTENCAO_INDUSTRIAL, :QUANTIDADE_OS_MANUTENCAO, :NUM_OS_FROTAS)"));
    // The OLD_ bind carries the key as it was read, so the update still finds its row if the key
    // field itself was changed in the cache.
    UPD_Objeto_Custo_Empenho.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA,\n"
        "  SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
        "  CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,\n"
        "  CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR, ID_BEM = :ID_BEM,\n"
        "  QUANTIDADE_COMBUSTIVEL = :QUANTIDADE_COMBUSTIVEL, KM_ATUAL = :KM_ATUAL,\n"
        "  NUM_OS_MANUTENCAO_INDUSTRIAL = :NUM_OS_MANUTENCAO_INDUSTRIAL,\n"
        "  QUANTIDADE_OS_MANUTENCAO = :QUANTIDADE_OS_MANUTENCAO, NUM_OS_FROTAS = :NUM_OS_FROTAS\n"
        " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    UPD_Objeto_Custo_Empenho.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
                       " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    // These handlers have to be in place before the first Open, because BeforeOpen supplies the
    // three binds of the select. The row's life then runs through AfterInsert for the defaults,
    // BeforePost for the checks and BeforeDelete for the trip expense.
    l.BeforeOpen = [this](data::Dataset&) { Q_Objeto_Custo_EmpenhoBeforeOpen(); };
    l.AfterOpen = [this](data::Dataset&) { Q_Objeto_Custo_EmpenhoAfterOpen(); };
    l.AfterInsert = [this](data::Dataset&) { Q_Objeto_Custo_EmpenhoAfterInsert(); };
    l.BeforePost = [this](data::Dataset&) { Q_Objeto_Custo_EmpenhoBeforePost(); };
    l.BeforeDelete = [this](data::Dataset&) { Q_Objeto_Custo_EmpenhoBeforeDelete(); };
    // The trip expense follows the current row.
    l.AfterScroll = [this](data::Dataset&) {
        // Closed first so that the new bind takes effect on the reopening.
        // Q_Objeto_Custo_EmpenhoBeforeDelete reads this query to learn which expense to release,
        // so it has to stay in step with the current row.
        Q_Viagem_Despesa.Close();
        // With no rows the bind is null and the query finds no expense. A first row still being
        // inserted is the exception: the list may count as empty, but the row is there and its own
        // key is used.
        Q_Viagem_Despesa.ParamByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))
            ->SetValue(Q_Objeto_Custo_Empenho.IsEmpty() && Q_Objeto_Custo_Empenho.State() != data::dsInsert
                           ? QVariant()
                           : Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->Value());
        Q_Viagem_Despesa.Open();
    };
    DS_Objeto_Custo_Empenho.SetDataSet(&l);
    Q_Viagem_Despesa.SetDatabase(&Data_Base());
    Q_Viagem_Despesa.SetName(QStringLiteral("Q_Viagem_Despesa"));
    Q_Viagem_Despesa.SQL().SetText(
        QStringLiteral("SELECT ID_CTE_VIAGEM, ID_CTE_VIAGEM_DESPESA FROM VELDA_FIS.CTE_VIAGEM_DESPESA\n"
                       " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA"));

    // The balance over every warehouse of the material in the note. The note's discount is spread by
    // goods value only while no item of the note carries a discount of its own (this one as typed).
    Q_Total_Custo.SetDatabase(&Data_Base());
    Q_Total_Custo.SetName(QStringLiteral("Q_Total_Custo"));
    // VALOR_TOTAL here already includes DESPESAS_ACESSORIAS. Example: total and goods 200, freight
    // 10, 80 distributed, note discount 50 over products and services of 1000, no item discount.
    // PERC_DESCONTO is 5, the item's share is 50 * 20 / 100 = 10, and A_DISTRIBUIR is 200 + 10 -
    // 10 - 80 = 120. With a discount on some item the share drops out and 130 remain.
    // A_DISTRIBUIR_ differs in weighting the share by VALOR_TOTAL instead of VALOR_MERCADORIA. S =
    // 0 gives no share, which avoids a division by zero.
    Q_Total_Custo.SQL().SetText(QStringLiteral(
        "SELECT P.VALOR_DISTRIBUIDO, P.VALOR_TOTAL, P.VALOR_MERCADORIA, P.PERC_DESCONTO, P.DESCONTO_NOTA,\n"
        "       NVL(CASE WHEN P.PERC_DESCONTO = 0 THEN ROUND(P.VALOR_TOTAL + P.VALOR_FRETE, 2) - P.VALOR_DISTRIBUIDO\n"
        "                ELSE ROUND(P.VALOR_TOTAL + P.VALOR_FRETE - P.DESCONTO_NOTA, 2) - P.VALOR_DISTRIBUIDO END, 0)\n"
        "         A_DISTRIBUIR,\n"
        "       NVL(ROUND(P.VALOR_TOTAL + P.VALOR_FRETE - P.DESCONTO_TOTAL, 2) - P.VALOR_DISTRIBUIDO, 0) A_DISTRIBUIR_,\n"
        "       ROUND(P.VALOR_TOTAL + P.VALOR_FRETE, 2) VLR_AUX\n"
        "  FROM (SELECT T.*,\n"
        "               CASE WHEN T.OUTROS + NVL(:VALOR_DESCONTO, 0) > 0 OR T.S = 0 OR T.DESCONTOS = 0 THEN 0\n"
        "                    ELSE T.DESCONTOS * 100 / T.S END PERC_DESCONTO,\n"
        "               CASE WHEN T.OUTROS + NVL(:VALOR_DESCONTO, 0) > 0 OR T.S = 0 THEN 0\n"
        "                    ELSE ROUND(T.DESCONTOS * (T.VALOR_MERCADORIA * 100 / T.S) / 100, 2) END DESCONTO_NOTA,\n"
        "               CASE WHEN T.OUTROS + NVL(:VALOR_DESCONTO, 0) > 0 OR T.S = 0 THEN 0\n"
        "                    ELSE T.DESCONTOS * (T.VALOR_TOTAL * 100 / T.S) / 100 END DESCONTO_TOTAL\n"
        "          FROM (SELECT I.SEQUENCIAL_ITEM_ENTRADA,\n"
        "                       NVL((SELECT SUM(O.VALOR) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
        "                             WHERE O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        "                               AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL), 0) VALOR_DISTRIBUIDO,\n"
        "                       NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) VALOR_TOTAL,\n"
        "                       NVL(I.VALOR_FRETE, 0) VALOR_FRETE, NVL(I.VALOR_MERCADORIA, 0) VALOR_MERCADORIA,\n"
        "                       NVL(N.DESCONTOS, 0) DESCONTOS,\n"
        "                       NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) S,\n"
        "                       NVL((SELECT SUM(NVL(X.VALOR_DESCONTO_ITEM, 0)) FROM VELDA_MAT.ITEM_ENTRADA X\n"
        "                             WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        "                               AND X.SEQUENCIAL_ITEM_ENTRADA <> I.SEQUENCIAL_ITEM_ENTRADA), 0) OUTROS\n"
        "                  FROM VELDA_MAT.ITEM_ENTRADA I\n"
        "                  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        "                 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND I.CODIGO_MATERIAL = :MATERIAL) T) P\n"
        " ORDER BY P.SEQUENCIAL_ITEM_ENTRADA"));
    // The binds are read again from MainTable at each opening, so ReabreTotalCusto is enough to
    // bring the balance up to date after a change.
    Q_Total_Custo.BeforeOpen = [this](data::Dataset&) { Q_Total_CustoBeforeOpen(); };
    Q_Total_Custo.AfterOpen = [this](data::Dataset&) { Q_Total_CustoAfterOpen(); };
    DS_Total_Custo.SetDataSet(&Q_Total_Custo);

    b_add_obj_custo_empenho->OnClick = [this](ui::Component& s) { b_add_obj_custo_empenhoClick(s); };
    b_modify_obj_custo_empenho->OnClick = [this](ui::Component& s) { b_modify_obj_custo_empenhoClick(s); };
    b_exc_obj_custo_empenho->OnClick = [this](ui::Component& s) { b_exc_obj_custo_empenhoClick(s); };
    btnDespesa->OnClick = [this](ui::Component& s) { btnDespesaClick(s); };
    cxGridDistribuicaoDBTableView1->OnDblClick = [this](ui::GridTableView&) {
        cxGridDistribuicaoDBTableView1DblClick(*cxGridDistribuicao);
    };
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    Edit2->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) { Edit2KeyDown(s, key, shift); };
    Edit2->OnExit = [this](ui::Component& s) { Edit2Exit(s); };
}

// ---- Rows, balance, defaults ----

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforeOpen() {
    // Pairs each bind with the item column that feeds it. Two of the names differ, MATERIAL and
    // ALMOXARIFADO, hence the table instead of one shared name.
    const struct {
        const char* parametro;
        const char* coluna;
    } ligacoes[] = {{"MATERIAL", "CODIGO_MATERIAL"},
                    {"ALMOXARIFADO", "CODIGO_ALMOXARIFADO"},
                    {"SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"}};
    for (const auto& l : ligacoes) {
        // Without a MainTable, or without the column, the bind is null. A null material or note
        // matches no row, so the list opens empty instead of failing; a null warehouse is compared
        // as 0.
        const data::Field* f = MainTable ? MainTable->FindField(QLatin1String(l.coluna)) : nullptr;
        Q_Objeto_Custo_Empenho.ParamByName(QLatin1String(l.parametro))->SetValue(f ? f->Value() : QVariant());
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoAfterOpen() {
    data::Query& l = Q_Objeto_Custo_Empenho;
    // Display formats change what the grid and the bound controls show, not the stored value. They
    // are set after the opening because the fields are looked up in the result.
    l.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
    l.FieldByName(QStringLiteral("QUANTIDADE_COMBUSTIVEL"))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    l.FieldByName(QStringLiteral("KM_ATUAL"))->SetDisplayFormat(QStringLiteral("##,###,##0"));
    l.FieldByName(QStringLiteral("QUANTIDADE_OS_MANUTENCAO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    // The descriptions are filled in by the line screen's lookups.
    for (const char* c : {"CODIGO_BEM", "DESCRICAO_BEM", "DESCRICAO_EMPENHO", "DESCRICAO_OBJETO_CUSTO", "DESC_ORDEM_SERVICO",
                          "NUM_OS_SERVICO"})
        l.FieldByName(QLatin1String(c))->SetReadOnly(false);
}

// Material and note select the item, while the discount is taken from MainTable and not from the
// table in the database. A discount typed but not yet stored thus already switches off the spread
// of the note's discount; a null one counts as 0 in the query.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Total_CustoBeforeOpen() {
    auto valor = [this](const char* c) {
        const data::Field* f = MainTable ? MainTable->FindField(QLatin1String(c)) : nullptr;
        return f ? f->Value() : QVariant();
    };
    Q_Total_Custo.ParamByName(QStringLiteral("MATERIAL"))->SetValue(valor("CODIGO_MATERIAL"));
    Q_Total_Custo.ParamByName(QStringLiteral("NOTA_ENTRADA"))->SetValue(valor("SEQUENCIAL_NOTA_ENTRADA"));
    Q_Total_Custo.ParamByName(QStringLiteral("VALOR_DESCONTO"))->SetValue(valor("VALOR_DESCONTO_ITEM"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Total_CustoAfterOpen() {
    for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        Q_Total_Custo.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
    // Tells the bound controls that the data changed, so the totals are redrawn with the formats
    // set just above.
    Q_Total_Custo.DataEvent(data::deDataSetChange);
}

// A close and reopen, since the sums are worked out by the database and the open result does not
// follow later changes. It is called after each action that may change the rows or the item's
// values.
void TF_Nota_Entrada_Detalhe_Item_Novo::ReabreTotalCusto() {
    Q_Total_Custo.Close();
    Q_Total_Custo.Open();
}

// Full reload after the database itself has written rows or when the item changes: the rows first,
// then the balance. Both take their keys from the current record of MainTable.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreObjetoCusto() {
    DS_Item.SetDataSet(MainTable);
    Q_Objeto_Custo_Empenho.Close();
    Q_Objeto_Custo_Empenho.Open();
    ReabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoAfterInsert() {
    data::Query& l = Q_Objeto_Custo_Empenho;
    // The key is drawn from the sequence on insertion, not on storing. The row needs it early: the
    // balance check excludes the row by this key, and the trip expense query is bound to it.
    l.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA")));
    // Proposes the whole remaining balance as the row's value, so an item distributed in one row
    // needs no typing. With 120 left the new row starts at 120. The balance must be reopened
    // before the insertion, as the add button does; if the query is closed or empty, VALOR is left
    // unset.
    if (Q_Total_Custo.Active() && !Q_Total_Custo.IsEmpty())
        l.FieldByName(QStringLiteral("VALOR"))->SetValue(Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->Value());
    // The same three columns the list filters on. Copying them from the item makes the new row
    // appear again when the list is reopened.
    for (const char* c : {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"})
        l.FieldByName(QLatin1String(c))->SetValue(MainTable->FieldByName(QLatin1String(c))->Value());
}

// ---- Checks before a row is stored ----

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforePost() {
    data::Query& l = Q_Objeto_Custo_Empenho;
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* dlg = F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
    auto campo = [&l](const char* nome) { return l.FieldByName(QLatin1String(nome)); };
    auto item = [this](const char* c) { return Numero(MainTable->FieldByName(QLatin1String(c))); };
    // Does not return: Abort raises a silent exception, which leaves the row unposted and still in
    // the line screen. The message comes first and the focus second, so the user lands on the
    // field to correct. CanFocus guards against a hidden or disabled control, where SetFocus would
    // raise an error of its own.
    auto recusa = [](const QString& texto, ui::TMsgDlgType tipo, ui::Control* foco = nullptr) {
        Mensagem(texto, tipo);
        if (foco && foco->CanFocus()) foco->SetFocus();
        rtl::Abort();
    };
    const QVariant nota = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();

    // 1. What the other rows of this material and warehouse leave of the item, in cents.
    {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT NVL(SUM(VALOR), 0) V FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
            " WHERE CODIGO_MATERIAL = :material AND NVL(CODIGO_ALMOXARIFADO, 0) = NVL(:almoxarifado, 0)\n"
            "   AND SEQUENCIAL_NOTA_ENTRADA = :nota AND ID_OBJETO_CUSTO_ITEM_ENTRADA <> :linha"));
        q.ParamByName(QStringLiteral("material"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
        q.ParamByName(QStringLiteral("almoxarifado"))
            ->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
        q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
        // The row being posted is left out of the sum. Without this, changing a stored row of 50
        // to 60 would count both the old 50 and the new 60 against the item.
        q.ParamByName(QStringLiteral("linha"))->SetValue(campo("ID_OBJETO_CUSTO_ITEM_ENTRADA")->Value());
        q.Open();
        namespace dec = hostdb::decimal;
        // Example: goods 100, accessory expenses 5, IPI 10 and freight 15 make 130; other rows of
        // 90 leave 40, and an ICMS ST of 8 brings the balance to 48. The components come from
        // MainTable, so the values on the screen count, while the sum V comes from the table.
        const double saldo = dec::add(
            dec::sub(dec::add(dec::add(dec::add(item("VALOR_MERCADORIA"), item("DESPESAS_ACESSORIAS")),
                                       item("VALOR_IPI")),
                              item("VALOR_FRETE")),
                     q.FieldByName(QStringLiteral("V"))->AsFloat()),
            item("VALOR_ICMS_ST"));
        // Both sides are rounded to two places before they are compared, so a remainder beyond the
        // cents cannot refuse a row that uses up the balance exactly. With a balance of 48.00,
        // 48.00 passes and 48.01 is refused.
        if (ArredondaDecimais(2, Numero(campo("VALOR"))) > ArredondaDecimais(2, saldo))
            recusa(QStringLiteral("Valor maior que saldo a ser Distribuído!!!"), ui::mtWarning, dlg ? dlg->DBEdit3 : nullptr);
    }

    // 2. The asset, while the line screen asks for one.
    if (dlg && dlg->DBEdit4->Visible()) {
        // The user types CODIGO_BEM, but the table stores ID_BEM, so the code is resolved anew on
        // each post. An empty code clears the key first; otherwise the key of an asset chosen
        // earlier would stay in the row and pass the next test.
        const QString codigo = campo("CODIGO_BEM")->AsString().trimmed();
        if (codigo.isEmpty())
            campo("ID_BEM")->Clear();
        else
            campo("ID_BEM")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.BEM"), QStringLiteral("ID_BEM"),
                                                      QStringLiteral("CODIGO_BEM"), codigo));
        if (campo("ID_BEM")->IsNull())
            recusa(QStringLiteral("É obrigatório a escolha um patrimônio.!"), ui::mtWarning, dlg->DBEdit4);
        // A filled DATA_BAIXA means the asset has been written off, and such an asset takes no new
        // cost.
        if (!BuscaValorCampo(QStringLiteral("VELDA_FIS.BEM"), QStringLiteral("DATA_BAIXA"), QStringLiteral("ID_BEM"),
                             campo("ID_BEM")->Value())
                 .isNull())
            recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."),
                   ui::mtError, dlg->DBEdit4);
        // The cost object may itself be tied to an asset, which can be a different one from the
        // asset typed. This second test looks at that link and puts the focus on the cost object.
        // A row without a cost object skips it.
        if (!campo("CODIGO_OBJETO_CUSTO")->IsNull()) {
            data::Query b(&Data_Base());
            b.SQL().SetText(QStringLiteral("SELECT ID_BEM, CODIGO_BEM, DATA_BAIXA FROM VELDA_FIS.BEM\n"
                                           " WHERE CODIGO_OBJETO_CUSTO = :objeto ORDER BY ID_BEM"));
            b.ParamByName(QStringLiteral("objeto"))->SetValue(campo("CODIGO_OBJETO_CUSTO")->Value());
            b.Open();
            if (!b.IsEmpty() && !b.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull())
                recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já "
                                      "foi baixado. Por favor verifique."),
                       ui::mtError, dlg->DBEdit1);
        }
    }

    // 3. The unified chart: the account decides which cost objects the row may take.
    if (dlg && dlg->plano_contas_unificado == 1) {
        // Loads Q_ContaContabil for the account in CODIGO_EMPENHO, which holds a ledger account
        // under the unified chart. It has to run before daConta reads the flags, or they would
        // belong to the account of an earlier row.
        dlg->verifica_conta_contabil(Numero(campo("CODIGO_EMPENHO")));
        data::Query& conta = dlg->Q_ContaContabil;
        // An account that was not found reads as 0 for both flags: the check of permitted cost
        // objects is skipped, and the cost object is cleared below.
        auto daConta = [&conta](const char* c) {
            return conta.IsEmpty() ? 0 : conta.FieldByName(QLatin1String(c))->AsInteger();
        };
        // Accounts with this flag accept the cost objects linked to them, and of those just the
        // active ones. A null cost object equals nothing in SQL, so the count is 0 and the row is
        // refused.
        if (daConta("POSSUI_OBJETO_CUSTO") >= 1) {
            data::Query o(&Data_Base());
            o.SQL().SetText(QStringLiteral(
                "SELECT COUNT(*) N FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
                "  JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO\n"
                " WHERE L.CODIGO_CONTA_CONTABIL = :conta AND L.CODIGO_OBJETO_CUSTO = :objeto AND O.ATIVO = 1"));
            o.ParamByName(QStringLiteral("conta"))->SetValue(conta.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
            o.ParamByName(QStringLiteral("objeto"))->SetValue(campo("CODIGO_OBJETO_CUSTO")->Value());
            o.Open();
            if (o.FieldByName(QStringLiteral("N"))->AsInteger() == 0)
                recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                       ui::mtError, dlg->DBEdit1);
        }
        // An account without cost centres must not carry a cost object, so code and description
        // are both emptied. Clearing the code alone would leave the old description showing in the
        // grid.
        if (daConta("POSSUI_CENTRO_CUSTO") == 0) {
            campo("CODIGO_OBJETO_CUSTO")->Clear();
            campo("DESCRICAO_OBJETO_CUSTO")->Clear();
        }
        if (!campo("CODIGO_EMPENHO")->IsNull() && !dlg->ContaContabilValida(campo("CODIGO_EMPENHO")->Value()))
            recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                  "É necessário configurá-la no cadastro de Plano de Contas! "),
                   ui::mtError, dlg->DBEdit2);
    }

    // 4. Fleet fuel.
    if (dlg && dlg->gbFrotas->Visible() && (Numero(campo("QUANTIDADE_COMBUSTIVEL")) <= 0 || Numero(campo("KM_ATUAL")) < 1))
        recusa(QStringLiteral("O Material pertence a um Grupo da Família combustível. ") + QLatin1Char('\r') +
                   QStringLiteral("Os campos Quantidade e KM Atual são obrigatórios!"),
               ui::mtWarning, dlg->edtQuantidadeComb);

    // 5. Industrial maintenance, while the note is open.
    if (dlg && dlg->gbManutencaoIndustrial->Visible() &&
        ValorNota("SITUACAO").toString().left(1) != QLatin1String("F")) {
        if (Numero(campo("NUM_OS_MANUTENCAO_INDUSTRIAL")) == 0)
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição "
                                  "financeira do item!"),
                   ui::mtWarning, dlg->DBEditNROS);
        if (Numero(campo("QUANTIDADE_OS_MANUTENCAO")) == 0)
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a quantidade executada da ordem de "
                                  "serviço na distribuição financeira do item!"),
                   ui::mtWarning, dlg->DBEditQTOS);
        // Closed before the binds change and then reopened, so the orders tested belong to this
        // note. When the query returns nothing there is no list to compare with and the order
        // typed is accepted; when it returns rows, the order must be among them.
        Q_VerificaOrdemServicoIndustrial.Close();
        Q_VerificaOrdemServicoIndustrial.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(nota);
        Q_VerificaOrdemServicoIndustrial.ParamByName(QStringLiteral("sequencial_ordem_servico"))->SetAsInteger(0);
        Q_VerificaOrdemServicoIndustrial.Open();
        if (!Q_VerificaOrdemServicoIndustrial.IsEmpty() &&
            !Q_VerificaOrdemServicoIndustrial.Locate(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"),
                                                     campo("NUM_OS_MANUTENCAO_INDUSTRIAL")->Value()))
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição "
                                  "financeira do item que esteja relacionado com as Orden(s) de Compra(s) informado(s) "
                                  "na Nota de Entrada!"),
                   ui::mtWarning, dlg->DBEditNROS);
    }

    // 6
    ValorUnitarioAntigo = item("VALOR_UNITARIO");
}

// A row booked from a trip expense gives the expense back.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforeDelete() {
    // The key of the expense tied to the current row, as loaded by the AfterScroll handler. It is
    // null when the query is closed or the row has no expense.
    const QVariant despesa = Q_Viagem_Despesa.Active() && !Q_Viagem_Despesa.IsEmpty()
                                 ? Q_Viagem_Despesa.FieldByName(QStringLiteral("ID_CTE_VIAGEM_DESPESA"))->Value()
                                 : QVariant();
    // Clears the link so that the expense no longer points at a row about to disappear. With a
    // null bind the comparison is never true in SQL, so for a row without an expense the statement
    // runs and changes nothing.
    Executa(QStringLiteral("BEGIN\n"
                           "  UPDATE VELDA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = NULL\n"
                           "   WHERE ID_CTE_VIAGEM_DESPESA = :ID_CTE_VIAGEM_DESPESA;\n"
                           "END;"),
            {{QStringLiteral("ID_CTE_VIAGEM_DESPESA"), despesa.isNull() ? QVariant(QString()) : QVariant(despesa.toString())}});
}

// ---- Storing the item before its rows ----

void TF_Nota_Entrada_Detalhe_Item_Novo::GravaItemAntesDependentes() {
    if (!MainTable) return;
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) MainTable->Edit();
    // The item's own post checks run on the final save; here only the header's completion.
    eventoBefore = MainTable->BeforePost;
    // The handler is kept in the member eventoBefore and put back by devolve. This must not be
    // entered a second time before devolve has run: the inner call would save the emptied handler,
    // and the item's post checks would then be gone for good.
    MainTable->BeforePost = nullptr;
    auto devolve = [this] {
        MainTable->BeforePost = eventoBefore;
        if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) MainTable->Edit();
    };
    try {
        // Compares addresses: the header's completion applies when MainTable is the register
        // detail's own item query. With another dataset, or without that form, the item is stored
        // without it.
        if (F_Nota_Entrada_Detalhe_Novo && &F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada == MainTable)
            F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
        Grava();
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaMaterialDistribuicao() {
    // Rows carry a copy of the item's material. If the material changed while rows exist, the list
    // would filter on the new code and no longer find them. The field and its search button are
    // therefore open only while the list is empty.
    const bool semLinhas = Q_Objeto_Custo_Empenho.IsEmpty();
    DBEdit1->SetEnabled(semLinhas);
    b_material->SetEnabled(semLinhas);
}

// ---- Adiciona, Modifica, Exclui ----

void TF_Nota_Entrada_Detalhe_Item_Novo::b_add_obj_custo_empenhoClick(ui::Component&) {
    // Order matters here: the warehouse is validated before anything is stored, the item is stored
    // before the balance is read, and the balance is read before the line screen inserts, because
    // the new row takes its default value from it.
    if (!b_add_obj_custo_empenho->Enabled()) return;
    const double almoxarifado = Numero(MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")));
    if (almoxarifado > 0 && F_Nota_Entrada_Detalhe_Novo) {
        const data::Field* empresaItem = MainTable->FindField(QStringLiteral("CODIGO_EMPRESA"));
        // The item's own company goes first; the note's is used when the item has no such column
        // or leaves it empty.
        const double empresa = empresaItem && !empresaItem->IsNull() ? empresaItem->AsFloat()
                                                                     : ValorNota("CODIGO_EMPRESA").toDouble();
        if (F_Nota_Entrada_Detalhe_Novo
                ->ValidaAlmoxarifado(almoxarifado, empresa, Numero(MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))))
                .isEmpty()) {
            // An empty answer from ValidaAlmoxarifado means the warehouse was not accepted. The
            // focus goes to the material, direct application is switched off, and Abort stops
            // before the item is stored.
            if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
            MarcaAplicacaoDireta(false);
            rtl::Abort();
        }
    }
    GravaItemAntesDependentes();
    // Q_Total_Custo reads ITEM_ENTRADA in the database, so it shows the values on the screen only
    // after the item has been stored.
    ReabreTotalCusto();
    // An item with nothing distributed yet always gets its row, even with a balance of 0.
    if (Numero(Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))) == 0 &&
        Numero(Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))) > 0) {
        Mensagem(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mtWarning);
        rtl::Abort();
    }
    // The reception is the register's note's; a screen opened without the register has none.
    if (F_Nota_Entrada_Novo) ValidaNotaAlmoxarifado();
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo->NovoRegistro(&Q_Objeto_Custo_Empenho);
    // The first row locks the material. If the user cancelled the line screen and no row came
    // about, the list is still empty and the material stays open.
    HabilitaMaterialDistribuicao();
    ReabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_modify_obj_custo_empenhoClick(ui::Component&) {
    if (!b_modify_obj_custo_empenho->Enabled()) return;
    GravaItemAntesDependentes();
    // Tested again because storing the item runs other code, after which the button may be
    // disabled or the list empty. The row count does not change on a modification, so the material
    // lock needs no update below.
    if (!b_modify_obj_custo_empenho->Enabled() || Q_Objeto_Custo_Empenho.IsEmpty()) return;
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo->AlteraRegistro(&Q_Objeto_Custo_Empenho);
    ReabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_exc_obj_custo_empenhoClick(ui::Component&) {
    // Unlike the other two buttons this one does not store the item first, since a row to delete
    // already refers to a stored item. Removing the last row opens the material for changes again.
    if (!b_exc_obj_custo_empenho->Enabled() || Q_Objeto_Custo_Empenho.IsEmpty()) return;
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo->ExcluiRegistro(&Q_Objeto_Custo_Empenho);
    HabilitaMaterialDistribuicao();
    ReabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Adiciona1Click(ui::Component&) {
    // Goes through the button's Click instead of repeating the steps, so menu, shortcut and button
    // run the same handler. The two menu items below and the double click on the grid work the
    // same way.
    if (b_add_obj_custo_empenho->Enabled()) b_add_obj_custo_empenho->Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Modifica1Click(ui::Component&) {
    if (b_modify_obj_custo_empenho->Enabled()) b_modify_obj_custo_empenho->Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Exclui1Click(ui::Component&) {
    if (b_exc_obj_custo_empenho->Enabled()) b_exc_obj_custo_empenho->Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGridDistribuicaoDBTableView1DblClick(ui::Component&) {
    if (b_modify_obj_custo_empenho->Enabled()) b_modify_obj_custo_empenho->Click();
}

// The menu acts only while the button does: on a read-only note it would write rows.
void TF_Nota_Entrada_Detalhe_Item_Novo::Despesa1Click(ui::Component& sender) {
    if (btnDespesa->Enabled()) btnDespesaClick(sender);
}

// ---- The tab ----

bool TF_Nota_Entrada_Detalhe_Item_Novo::MaterialFamiliaCombustivel() {
    // True when the material's group and family are both the ones set as fuel for the note's
    // company. A company without a row in PARAMETRO_EMPRESA, or a material with an empty group or
    // family, gives no match and counts as not fuel.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT 1 FROM VELDA_MAT.MATERIAL M, VELDA_FRO.PARAMETRO_EMPRESA P\n"
        " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
        "   AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL\n"
        "   AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    QVariant empresa = ValorNota("CODIGO_EMPRESA");
    // Without the register (a line screen opened on its own) the item's note names the company.
    if (empresa.isNull())
        empresa = BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_ENTRADA"), QStringLiteral("CODIGO_EMPRESA"),
                                  QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                  MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    q.Open();
    return !q.IsEmpty();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::TabSheet2Show(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const QVariant equipamento = BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"),
                                                 QStringLiteral("INFORMAR_EQUIPAMENTO_ITEM"),
                                                 QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"),
                                                 ValorNota("SEQUENCIAL_CATEGORIA_NOTA_ENT"));
    // Fuel quantity and odometer show when both conditions hold: the material is fuel and the
    // category asks for the equipment. An empty category value converts to 0 and hides them.
    const bool frota = MaterialFamiliaCombustivel() && equipamento.toInt() == 1;
    auto mostra = [this](const char* campo, bool visivel) {
        cxGridDistribuicaoDBTableView1->GetColumnByFieldName(QLatin1String(campo))->Visible = visivel;
    };
    mostra("QUANTIDADE_COMBUSTIVEL", frota);
    mostra("KM_ATUAL", frota);
    // The register carries the category's switch on the note row; without it the category tells.
    const bool naNota = F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_Nota_Entrada.Active() &&
                        F_Nota_Entrada_Novo->Q_Nota_Entrada.FindField(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA"));
    const QVariant exige = naNota ? ValorNota("EXIGE_OS_MNT_APLICACAO_DIRETA")
                                  : BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"),
                                                    QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA"),
                                                    QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"),
                                                    ValorNota("SEQUENCIAL_CATEGORIA_NOTA_ENT"));
    const bool ordem = exige.toInt() == 1;
    mostra("NUM_OS_SERVICO", ordem);
    mostra("QUANTIDADE_OS_MANUTENCAO", ordem);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PreparaDistribuicaoFinanceira() {
    // Calls the tab's show handler directly, so the columns suit the current item even when the
    // tab is already open and its own event does not fire.
    TabSheet2Show(*TabSheet2);
    HabilitaDespesa();
}

// Trip expenses only where "Exclui" acts and the category books them.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDespesa() {
    const QVariant usa = BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"),
                                         QStringLiteral("UTILIZA_DESPESA_VIAGEM"),
                                         QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"),
                                         ValorNota("SEQUENCIAL_CATEGORIA_NOTA_ENT"));
    // Takes over the state of the delete button, so this has to run after that button has been
    // enabled or disabled for the note.
    btnDespesa->SetEnabled(b_exc_obj_custo_empenho->Enabled() && usa.toInt() == 1);
}

// ---- Apportionment tables ----

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton1Click(ui::Component&) {
    if (Edit2->CanFocus()) Edit2->SetFocus();
    QVariant tabela;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT id_tabela_rateio \"Tabela\", descricao \"Descrição\"\n"
                                           "  FROM VELDA_GER.TABELA_RATEIO"),
                            1, tabela, pgWordSearch, 1, 2);
    // A null result means no table was picked, and the code and description already on the screen
    // stay as they are.
    if (tabela.isNull() || !tabela.isValid()) return;
    Edit2->SetText(rtl::VarToStr(tabela));
    // Setting the text from code does not fire the exit event, so the description is fetched by a
    // direct call.
    Edit2Exit(*Edit2);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edit2KeyDown(ui::Component& sender, int& key, ui::TShiftState) {
    if (key == 114 && SpeedButton1->Enabled()) SpeedButton1Click(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edit2Exit(ui::Component&) {
    const QString texto = Edit2->Text().trimmed();
    if (texto.isEmpty()) return;
    // The caption is more than decoration: SpeedButton2Click puts it into its question, so the
    // user confirms the table by its description. A code without a match gives an empty caption.
    Label29->SetCaption(rtl::VarToStr(BuscaValorCampo(QStringLiteral("VELDA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                                      QStringLiteral("ID_TABELA_RATEIO"), texto)));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton2Click(ui::Component&) {
    GravaItemAntesDependentes();
    if (Edit2->Text().isEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label29->Caption() +
                           QStringLiteral("?"),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The code is typed as free text. Text that is not a number raises an error here, before the
    // procedure in the database is called.
    const double tabela = rtl::StrToFloat(Edit2->Text());
    // The procedure writes the rows itself and the block commits them. They do not pass through
    // Q_Objeto_Custo_Empenho, so neither its insert defaults nor its post checks run for them. The
    // commit also makes final whatever else is pending in the same session.
    Executa(QStringLiteral("BEGIN\n"
                           "  VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(\n"
                           "    p_id_tabela_rateio => :p_id_tabela_rateio,\n"
                           "    p_codigo_almoxarifado => :p_codigo_almoxarifado,\n"
                           "    p_codigo_material => :p_codigo_material,\n"
                           "    p_sequencial_nota_entrada => :p_sequencial_nota_entrada);\n"
                           "  COMMIT;\n"
                           "END;"),
            {{QStringLiteral("p_id_tabela_rateio"), tabela},
             {QStringLiteral("p_codigo_almoxarifado"), MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value()},
             {QStringLiteral("p_codigo_material"), MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()},
             {QStringLiteral("p_sequencial_nota_entrada"), ValorNota("SEQUENCIAL_NOTA_ENTRADA")}});
    // The open list knows nothing of rows written by the database, so rows and balance are both
    // read again.
    AbreObjetoCusto();
}

// ---- Trip expenses and the recalculation ----

void TF_Nota_Entrada_Detalhe_Item_Novo::btnDespesaClick(ui::Component&) {
    GravaItemAntesDependentes();
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo* despesa = nullptr;
    // Used on success and on failure. The AfterScroll handler is called by hand so that the trip
    // expense query is read again for the current row even if the reopening did not move the
    // cursor; the expense screen may have just linked an expense to it.
    auto reabre = [this] {
        AbreObjetoCusto();
        if (Q_Objeto_Custo_Empenho.AfterScroll) Q_Objeto_Custo_Empenho.AfterScroll(Q_Objeto_Custo_Empenho);
    };
    try {
        despesa = CriaForm<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>(this);
        despesa->Q_ViagemDespesa.Close();
        // The expenses offered are limited to the note's company and supplier. The binds must be
        // set before the Open that follows.
        despesa->Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(ValorNota("CODIGO_EMPRESA"));
        despesa->Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_fornecedor"))
            ->SetValue(ValorNota("CODIGO_FORNECEDOR"));
        despesa->Q_ViagemDespesa.Open();
        despesa->ShowModal();
        despesa->Free();
        // Set to null after Free so that an error in the reload below does not make the catch
        // block free the form a second time.
        despesa = nullptr;
        reabre();
    } catch (...) {
        // The form is released and the rows reloaded on an error too, because the expense screen
        // may have written some before it failed. The error then goes on to the caller.
        if (despesa) despesa->Free();
        reabre();
        throw;
    }
    HabilitaMaterialDistribuicao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizarDistribuicaoFinanceira() {
    // The procedure receives just the item's key and works from the stored record, so values still
    // being edited have to reach the table first. The block commits, and the reload below shows
    // the recalculated rows and balance.
    GravaItemAntesDependentes();
    Executa(QStringLiteral("BEGIN\n"
                           "  VELDA_MAT.PKG_ITEM_ENTRADA.atualizar_distribuicao_financ(:SEQUENCIAL_ITEM_ENTRADA);\n"
                           "  COMMIT;\n"
                           "END;"),
            {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value()}});
    AbreObjetoCusto();
}
