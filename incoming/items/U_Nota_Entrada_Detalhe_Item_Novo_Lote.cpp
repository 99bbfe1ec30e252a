// TF_Nota_Entrada_Detalhe_Item_Novo: the "Lote Validade" tab. The item's lots (its own and those moved to it
// from another item), their total in stock units, Adiciona/Modifica/Exclui and the row checks. Every posted
// or deleted lot is written and committed at once, not at the item's save.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Grid positions of the lot columns.
constexpr int kColQtde = 4;
// Positions count from 0 in the order in which CriaLote adds the columns: ID_LOTE_VALIDADE is 0,
// CODIGO_PRODUTO 1, DESCRICAO 2, DESCRICAO_UNIDADE_MEDIDA 3, QUANTIDADE 4, DATA_VALIDADE 5 and
// NUMERO_LOTE_FABRICA 6. A column added or moved there shifts these constants, on which the
// refusals in BeforePost and the posting in DBGrid2ColExit depend.
constexpr int kColValidade = 5;
constexpr int kColLoteFabrica = 6;

// The item's own lots that were not moved back to it, then the lots moved to it with the moved quantity.
const char* const kLotes =
    "SELECT L.ID_LOTE_VALIDADE, P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, L.QUANTIDADE,\n"
    "       L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA, L.SEQUENCIAL_ITEM_ENTRADA,\n"
    "       L.SEQUENCIAL_PRODUTO, L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA, L.REFERENCIA2\n"
    "  FROM VELDA_MAT.LOTE_VALIDADE L\n"
    "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
    " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
    "                    WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE\n"
    "                      AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)\n"
    "UNION ALL\n"
    "SELECT L.ID_LOTE_VALIDADE, P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, T.QUANTIDADE,\n"
    "       L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA,\n"
    "       NVL(L.SEQUENCIAL_ITEM_ENTRADA, T.SEQUENCIAL_ITEM_ENTRADA) SEQUENCIAL_ITEM_ENTRADA,\n"
    "       L.SEQUENCIAL_PRODUTO, L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA, L.REFERENCIA2\n"
    "  FROM VELDA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
    "  JOIN VELDA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE\n"
    "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
    " WHERE T.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_transferencia\n"
    " ORDER BY 1";

}  // namespace

// Sets up the datasets, grid columns, total and popup menu, but opens nothing: LigaLote ties the
// dataset and button handlers, and AbreLoteValidade supplies the item key and opens both queries.
// DBGrid2 and pnlLoteBotoes must exist before this runs.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaLote() {
    Q_LoteValidade.SetDatabase(&Data_Base());
    Q_LoteValidade.SetName(QStringLiteral("Q_LoteValidade"));
    // The two halves of the list cannot show one lot twice through the same transfer: a lot of the
    // item that also has a transfer to it is left out of the first half and comes from the second.
    // ORDER BY 1 sorts the whole union by lot number.
    Q_LoteValidade.SQL().SetText(QLatin1String(kLotes));
    // With cached updates a Post or Delete changes only the rows in memory; ApplyUpdates in the
    // AfterPost and AfterDelete handlers sends them on. The statements are given by hand because
    // the list is a union with joined product and unit columns, not one plain table.
    Q_LoteValidade.SetCachedUpdates(true);
    // Only columns of LOTE_VALIDADE are named. The product code, description and unit of a new row
    // are there for display and are not stored. Parameters take their values from the fields of
    // the same name, so a further stored column has to be added to kLotes as well.
    Upd_LoteValidade.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
        "       DATA_VALIDADE, NUMERO_LOTE_FABRICA, DOCUMENTO, REFERENCIA, REFERENCIA2)\n"
        "VALUES (:ID_LOTE_VALIDADE, :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_VALIDADE,\n"
        "        :NUMERO_LOTE_FABRICA, :DOCUMENTO, :REFERENCIA, :REFERENCIA2)"));
    // The OLD_ prefix asks for the value the field had before the change, so the row is found by
    // its stored key.
    Upd_LoteValidade.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"));
    DefineAtualizacaoLote(false);
    Q_LoteValidade.SetUpdateObject(&Upd_LoteValidade);
    DS_LoteValidade.SetDataSet(&Q_LoteValidade);

    // Each row in stock units, over the same rows the list shows: a lot of the item that was also moved
    // to it counts once, with the moved quantity.
    Q_TotalLote.SetDatabase(&Data_Base());
    Q_TotalLote.SetName(QStringLiteral("Q_TotalLote"));
    // For example, a lot of 10 that belongs to the item and has a transfer of 4 to it adds 4, not
    // 14. NVL turns the sum over no rows into 0, so the comparison in AfterPost has a number even
    // without lots. The row conditions must stay the same as in kLotes, or the total and the list
    // drift apart.
    Q_TotalLote.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(VELDA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(X.SEQUENCIAL_PRODUTO,\n"
        "                                                                         X.QUANTIDADE)), 0) QUANTIDADE\n"
        "  FROM (SELECT L.SEQUENCIAL_PRODUTO, L.QUANTIDADE\n"
        "          FROM VELDA_MAT.LOTE_VALIDADE L\n"
        "         WHERE L.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada\n"
        "           AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
        "                            WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE\n"
        "                              AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)\n"
        "        UNION ALL\n"
        "        SELECT L.SEQUENCIAL_PRODUTO, T.QUANTIDADE\n"
        "          FROM VELDA_MAT.LOTE_VALIDADE_TRANSFERENCIA T\n"
        "          JOIN VELDA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE\n"
        "         WHERE T.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_transferencia) X"));
    DS_TotalLote.SetDataSet(&Q_TotalLote);

    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The order of this list is what kColQtde, kColValidade and kColLoteFabrica count on.
    for (const Coluna& c : {Coluna{"ID_LOTE_VALIDADE", "Nº Lote", 60}, Coluna{"CODIGO_PRODUTO", "Código", 60},
                            Coluna{"DESCRICAO", "Produto", 240}, Coluna{"DESCRICAO_UNIDADE_MEDIDA", "Unidade", 90},
                            Coluna{"QUANTIDADE", "Qtde", 90}, Coluna{"DATA_VALIDADE", "Validade", 80},
                            Coluna{"NUMERO_LOTE_FABRICA", "Nº Lote Fábrica", 110},
                            Coluna{"DOCUMENTO", "Documento", 90}, Coluna{"REFERENCIA", "Referência", 90}}) {
        auto* col = DBGrid2->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    DBGrid2->SetDataSource(&DS_LoteValidade);
    // Has to follow the loop above, since it walks the columns already in the grid.
    BloqueiaColunasLote();

    // The total beside the buttons, with the item's unit.
    lblTotalLote = new ui::Label(this, QStringLiteral("lblTotalLote"), pnlLoteBotoes);
    lblTotalLote->SetCaption(QStringLiteral("Total do Lote"));
    lblTotalLote->SetBounds(560, 8, 80, 15);
    DBTextTotalLote = new ui::DBText(this, QStringLiteral("DBTextTotalLote"), pnlLoteBotoes);
    DBTextTotalLote->Bind(&DS_TotalLote, QStringLiteral("QUANTIDADE"));
    DBTextTotalLote->SetBounds(645, 8, 110, 15);
    DBTextUnidadeLote = new ui::DBText(this, QStringLiteral("DBTextUnidadeLote"), pnlLoteBotoes);
    DBTextUnidadeLote->Bind(&DS_Item, QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    DBTextUnidadeLote->SetBounds(760, 8, 60, 15);

    PopupMenuLote = new ui::PopupMenu(this, QStringLiteral("PopupMenuLote"));
    Adiciona2 = PopupMenuLote->AddItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"), QStringLiteral("Ins"),
                                       [this](ui::Component& s) { Adiciona2Click(s); });
    Exclui2 = PopupMenuLote->AddItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"),
                                     [this](ui::Component& s) { Exclui2Click(s); });
    DBGrid2->SetPopupMenu(PopupMenuLote);
}

// Ties the events to the methods below. The chain for a lot is: BeforeInsert lets the row in,
// BeforePost checks it, AfterPost writes, commits and totals it. Without these ties a posted row
// would stay in the cache and not reach the table.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaLote() {
    Q_LoteValidade.BeforeInsert = [this](data::Dataset& d) { Q_LoteValidadeBeforeInsert(d); };
    Q_LoteValidade.BeforePost = [this](data::Dataset& d) { Q_LoteValidadeBeforePost(d); };
    Q_LoteValidade.AfterPost = [this](data::Dataset& d) { Q_LoteValidadeAfterPost(d); };
    Q_LoteValidade.AfterDelete = [this](data::Dataset& d) { Q_LoteValidadeAfterDelete(d); };
    Q_LoteValidade.AfterOpen = [this](data::Dataset& d) { Q_LoteValidadeAfterOpen(d); };
    // An appended row goes through the same preparation as an opened list, so its fields are
    // writable before b_AdicionaLoteClick starts to fill them.
    Q_LoteValidade.AfterInsert = [this](data::Dataset& d) { Q_LoteValidadeAfterOpen(d); };
    Q_TotalLote.AfterOpen = [this](data::Dataset& d) { Q_TotalLoteAfterOpen(d); };
    b_AdicionaLote->OnClick = [this](ui::Component& s) { b_AdicionaLoteClick(s); };
    b_ModificaLote->OnClick = [this](ui::Component& s) { b_ModificaLoteClick(s); };
    b_ExcluiLote->OnClick = [this](ui::Component& s) { b_ExcluiLoteClick(s); };
    DBGrid2->OnColExit = [this](ui::Component& s) { DBGrid2ColExit(s); };
}

// Chooses what an edited lot may write. With NotaRetorno true only the expiry date reaches the
// table, whatever else was typed in the row; otherwise product, quantity, date, factory lot number
// and references do. Neither text touches SEQUENCIAL_ITEM_ENTRADA, so an edit cannot move a lot to
// another item. The choice counts from the next ApplyUpdates on.
void TF_Nota_Entrada_Detalhe_Item_Novo::DefineAtualizacaoLote(bool NotaRetorno) {
    Upd_LoteValidade.ModifySQL().SetText(
        NotaRetorno
            ? QStringLiteral("UPDATE VELDA_MAT.LOTE_VALIDADE SET DATA_VALIDADE = :DATA_VALIDADE\n"
                             " WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE")
            : QStringLiteral("UPDATE VELDA_MAT.LOTE_VALIDADE SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,\n"
                             "       QUANTIDADE = :QUANTIDADE, DATA_VALIDADE = :DATA_VALIDADE,\n"
                             "       NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA, DOCUMENTO = :DOCUMENTO,\n"
                             "       REFERENCIA = :REFERENCIA, REFERENCIA2 = :REFERENCIA2\n"
                             " WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE"));
}

// Reopens list and total together for the current item, so that both describe the same rows.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLoteValidade() {
    const data::Field* item = MainTable ? MainTable->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")) : nullptr;
    // Without a main table or without the field the key stays null. A comparison with null matches
    // no row in SQL, so the list comes up empty and the total is 0.
    const QVariant chave = item ? item->Value() : QVariant();
    for (data::Query* q : {&Q_LoteValidade, &Q_TotalLote}) {
        q->Close();
        // Both halves of each union compare with the same item, but under two parameter names, and
        // both need the value before Open.
        q->ParamByName(QStringLiteral("sequencial_item_entrada"))->SetValue(chave);
        q->ParamByName(QStringLiteral("sequencial_item_transferencia"))->SetValue(chave);
        q->Open();
    }
}

// Locks the columns filled by the program, found by field name so that their position does not
// matter. The lock sits on the grid column and not on the field: the fields themselves are made
// writable in Q_LoteValidadeAfterOpen, because b_AdicionaLoteClick has to write them.
void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaColunasLote() {
    for (int i = 0; i < DBGrid2->Columns.Count(); ++i) {
        const QString campo = DBGrid2->Columns[i]->FieldName;
        DBGrid2->Columns[i]->ReadOnly = campo == QLatin1String("ID_LOTE_VALIDADE") ||
                                        campo == QLatin1String("CODIGO_PRODUTO") ||
                                        campo == QLatin1String("DESCRICAO");
    }
}

// Counts the material's products once for each of its products packed by 1 in the material's own
// unit. With three products of which one is such a single unit the result is 3 x 1 = 3; with no
// single unit it is 0, however many products there are. COUNT gives one row in every case, so the
// field can be read without a test for empty.
double TF_Nota_Entrada_Detalhe_Item_Novo::qtdeProdutoCaixaUnitaria() {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(PR.SEQUENCIAL_PRODUTO) PRODUTO\n"
        "  FROM VELDA_MAT.MATERIAL M, VELDA_VEN.PRODUTO PR, VELDA_VEN.PRODUTO P\n"
        " WHERE M.UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
        "   AND P.QUANTIDADE_CAIXA = 1\n"
        "   AND M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "   AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "   AND M.CODIGO_MATERIAL = :codigo_material"));
    q.ParamByName(QStringLiteral("codigo_material"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q.Open();
    return q.FieldByName(QStringLiteral("PRODUTO"))->AsFloat();
}

// Saves the item, lets the clerk choose a product of its material and stores a lot of quantity 0
// for it, which is then filled in on the grid. Nothing happens unless the item is being edited or
// inserted.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaLoteClick(ui::Component&) {
    ClickAdiciona = true;
    if (!MainTable || (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert)) return;
    // The item is saved first because the lot refers to it by key and is committed on its own,
    // before the clerk confirms the item. If the save leaves the table in browse state, editing is
    // resumed on the next line.
    Grava();
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    // Opens the gate in Q_LoteValidadeBeforeInsert; without it the Append below would be aborted.
    Q_LoteValidade.Tag = 1;

    const QVariant material = MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    // The library's lookup, or one of our own when the host created none.
    std::unique_ptr<TF_PesquisaGlobal> propria;
    // A lookup made here belongs to propria and goes away with it at the end of the method; the
    // shared one is only borrowed.
    TF_PesquisaGlobal* lookup = F_PesquisaGlobal;
    if (!lookup) {
        propria = std::make_unique<TF_PesquisaGlobal>(nullptr);
        lookup = propria.get();
    }
    data::Query* pesquisa = lookup->Query;
    pesquisa->Close();
    // Up to 1 offers every product of the material. Above that, those in the material's own unit
    // are left out: with a single unit and a box the count is 2 x 1 = 2, and only the box is
    // listed. Products without a unit drop out too, as a comparison with null is not true.
    if (qtdeProdutoCaixaUnitaria() <= 1)
        pesquisa->SQL().SetText(QStringLiteral(
            "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\", U.DESCRICAO \"Unidade Medida\"\n"
            "  FROM VELDA_VEN.PRODUTO P\n"
            "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
            " WHERE P.CODIGO_MATERIAL = :material\n"
            "   AND P.DESCRICAO LIKE :wordsearch\n"
            " ORDER BY P.DESCRICAO"));
    else
        pesquisa->SQL().SetText(QStringLiteral(
            "SELECT P.CODIGO_PRODUTO \"Codigo\", P.DESCRICAO \"Descrição\", U.DESCRICAO \"Unidade Medida\"\n"
            "  FROM VELDA_VEN.PRODUTO P\n"
            "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
            "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
            " WHERE P.CODIGO_MATERIAL = :material\n"
            "   AND P.CODIGO_UNIDADE_MEDIDA <> M.UNIDADE_MEDIDA\n"
            "   AND P.DESCRICAO LIKE :wordsearch\n"
            " ORDER BY P.DESCRICAO"));
    pesquisa->ParamByName(QStringLiteral("material"))->SetValue(material);
    // The first column of both texts is the product code, which is how the result is used below.
    lookup->ResultField = 1;
    lookup->WordSearch = true;
    QVariant codigo;
    lookup->Open(codigo);

    // With nothing chosen no lot is made, and the method goes straight on to place the cursor in
    // the existing list.
    if (!codigo.isNull() && codigo.isValid()) {
        data::Query produto(&Data_Base());
        // The lookup returns only the code, so the key and the display columns are read here. The
        // condition on the material keeps out a code that belongs to another one.
        produto.SQL().SetText(QStringLiteral(
            "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA\n"
            "  FROM VELDA_VEN.PRODUTO P\n"
            "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
            " WHERE P.CODIGO_PRODUTO = :codigo AND P.CODIGO_MATERIAL = :material"));
        produto.ParamByName(QStringLiteral("codigo"))->SetValue(codigo);
        produto.ParamByName(QStringLiteral("material"))->SetValue(material);
        produto.Open();
        if (!produto.IsEmpty()) {
            const double chave = ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_LOTE_VALIDADE"));
            if (!Q_LoteValidade.Active()) AbreLoteValidade();
            Q_LoteValidade.Last();
            Q_LoteValidade.Append();
            auto campo = [this](const char* nome) { return Q_LoteValidade.FieldByName(QLatin1String(nome)); };
            campo("SEQUENCIAL_ITEM_ENTRADA")
                ->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
            campo("ID_LOTE_VALIDADE")->SetAsFloat(chave);
            // CODIGO_PRODUTO is more than display: Q_LoteValidadeAfterPost and DBGrid2ColExit
            // delete a row that has none.
            for (const char* c : {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "DESCRICAO_UNIDADE_MEDIDA"})
                campo(c)->SetValue(produto.FieldByName(QLatin1String(c))->Value());
            campo("QUANTIDADE")->SetAsFloat(0);
            // The placeholder row alone skips the row checks: the clerk fills it in next.
            LoteAdicionado = true;
            try {
                // Post runs the whole chain, so the row is in the table and committed when it
                // returns. The flag is lowered on failure as well, since leaving it up would let
                // later lots pass without the row checks.
                Q_LoteValidade.Post();
            } catch (...) {
                LoteAdicionado = false;
                throw;
            }
            LoteAdicionado = false;
            // Read again so that the grid shows the row as stored. Last reaches the new lot
            // because the list is sorted by lot number.
            AbreLoteValidade();
            Q_LoteValidade.Last();
            if (DBGrid2->CanFocus()) DBGrid2->SetFocus();
        }
    }
    if (Q_LoteValidade.Active() && !Q_LoteValidade.IsEmpty()) {
        if (DBGrid2->CanFocus()) DBGrid2->SetFocus();
        DBGrid2->SetSelectedIndex(kColQtde);
    }
}

// Only puts the row in edit state; the writing comes later, from the Post in DBGrid2ColExit.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_ModificaLoteClick(ui::Component&) {
    ClickAdiciona = false;
    if (Q_LoteValidade.Active() && !Q_LoteValidade.IsEmpty()) Q_LoteValidade.Edit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiLoteClick(ui::Component&) {
    if (!Q_LoteValidade.Active() || Q_LoteValidade.IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    // The AfterDelete handler applies and commits the deletion, but does not touch the total. It
    // is reopened here with the parameters AbreLoteValidade left in it.
    Q_LoteValidade.Delete();
    Q_TotalLote.Close();
    Q_TotalLote.Open();
}

// Going through the button makes the menu and its shortcut obey the button: when that is disabled,
// they do nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::Adiciona2Click(ui::Component&) {
    if (b_AdicionaLote->Enabled()) b_AdicionaLote->Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Exclui2Click(ui::Component&) {
    if (b_ExcluiLote->Enabled()) b_ExcluiLote->Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforeInsert(data::Dataset&) {
    // Lots need a stored item: only "Adiciona" and the first save of a new item let them in.
    if (Q_LoteValidade.Tag != 1) rtl::Abort();
}

// Checks stop at the first refusal, and Abort keeps the row unposted and in editing. The test of
// the item key at the end also holds for the placeholder row, which skips the others.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforePost(data::Dataset& d) {
    auto recusa = [this](const QString& texto, int coluna) {
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        // The move to the offending column is no clerk leaving a column.
        MovendoColunaLote = true;
        // A failure to move the cursor is swallowed, so that the flag is lowered and the row is
        // still refused.
        try {
            DBGrid2->SetSelectedIndex(coluna);
        } catch (...) {
        }
        MovendoColunaLote = false;
        rtl::Abort();
    };
    if (!LoteAdicionado) {
        if (d.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() == 0)
            recusa(QStringLiteral("Quantidade do Lote não pode ser zero! "), kColQtde);
        if (d.FieldByName(QStringLiteral("DATA_VALIDADE"))->IsNull())
            recusa(QStringLiteral("Data de Validade não pode ser nula! "), kColValidade);
        if (d.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))->AsString().isEmpty())
            recusa(QStringLiteral("Número do Lote não pode ser nulo! "), kColLoteFabrica);
        // The comparison includes the time of day. A date typed alone means midnight, so today's
        // date is already behind the server's clock and is refused; tomorrow's is the first
        // accepted. The null test above has to come first.
        if (d.FieldByName(QStringLiteral("DATA_VALIDADE"))->AsDateTime() <= DataHoraServidor())
            recusa(QStringLiteral("Data de Validade tem que ser maior que a Data Atual !"), kColValidade);
    }
    if (d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Sequencial Item Entrada não pode ser nulo !"), ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
}

// Writes the lot as soon as the grid posts it. The order matters: the total is summed by the
// database, so it sees the row only after ApplyUpdates has sent it.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterPost(data::Dataset& d) {
    // A row without a product is taken out again; that Delete passes through
    // Q_LoteValidadeAfterDelete, and Abort ends the work here.
    if (d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
        d.Delete();
        rtl::Abort();
    }
    Q_LoteValidade.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_LoteValidade});
    Q_TotalLote.Close();
    Q_TotalLote.Open();
    // For example, 100 units on the note against lots of 60 and 50 give 100 < 110 and the message;
    // lots that add up to exactly 100 pass.
    if (MainTable->FieldByName(QStringLiteral("QUANTIDADE_UND"))->AsFloat() <
        Q_TotalLote.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()) {
        ui::MessageDlg(QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"),
                       ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterDelete(data::Dataset&) {
    Q_LoteValidade.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_LoteValidade});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterOpen(data::Dataset& d) {
    // The joined product columns must accept values from the program on an appended row. The clerk
    // is kept out of the locked ones by BloqueiaColunasLote.
    for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i)->SetReadOnly(false);
    d.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    d.FieldByName(QStringLiteral("DATA_VALIDADE"))->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_TotalLoteAfterOpen(data::Dataset& d) {
    d.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    // Tells the bound controls that the data changed, so the total is drawn again with the format
    // just set.
    Q_TotalLote.DataEvent(data::deDataSetChange);
}

// Posts the lot as the clerk moves through the columns. After Adiciona, leaving the quantity does
// not post because the date is still null, nor does leaving the date while the lot number is
// empty; leaving the lot number posts, and BeforePost judges the whole row.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBGrid2ColExit(ui::Component&) {
    // The column change made by a refusal in BeforePost would otherwise come back here and post
    // the row again.
    if (MovendoColunaLote) return;
    if (!Q_LoteValidade.Active() || Q_LoteValidade.IsEmpty()) rtl::Abort();
    const int coluna = DBGrid2->SelectedIndex();
    const data::TDataSetState estado = Q_LoteValidade.State();
    if (coluna == kColLoteFabrica) {
        if (Q_LoteValidade.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            Q_LoteValidade.Delete();
            rtl::Abort();
        }
        if (estado == data::dsInsert || estado == data::dsEdit) Q_LoteValidade.Post();
    } else if ((coluna == kColQtde || coluna == kColValidade) && estado == data::dsEdit) {
        // All three values must be there before these columns post, so the clerk gets no refusal
        // for a row that is still half typed.
        if (!Q_LoteValidade.FieldByName(QStringLiteral("DATA_VALIDADE"))->IsNull() &&
            !Q_LoteValidade.FieldByName(QStringLiteral("QUANTIDADE"))->IsNull() &&
            !Q_LoteValidade.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))->AsString().isEmpty())
            Q_LoteValidade.Post();
    }
}
