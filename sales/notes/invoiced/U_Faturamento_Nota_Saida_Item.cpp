/*
 * Edits one item of an invoiced note, on the row the note detail owns, together with the item's
 * weighings, held in a query of its own. Leaving a field or changing the unit recalculates the
 * item total, while posting or deleting a weighing moves the note's net weight and is committed at
 * once, apart from the item's own save. FormShow loads the weighings of the current item. Closing
 * the dialog or asking for a new item first posts a half-typed weighing and then compares the
 * stored weighings with the quantity, in that order because the comparison reads the database and
 * not the grid.
 */
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida_Item.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"

namespace {
// The dialog's height for "FRIG" companies, which leaves the weighings out of sight.
constexpr int AlturaFrig = 218;
// The weighings group starts at y 218, so a client height of 218 ends right where it begins. At
// 400 it fits whole: 400 - 218 - 8 gives a group 174 high, with a grid of 146 inside.
constexpr int AlturaComPesagens = 400;
}  // namespace

// The item fields bind to the detail's DS_Item_Saida here, and the handlers keep using detalhe_
// afterwards, so the detail must be built before this dialog and outlive it.
TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida* detalhe)
    : TF_DetailGrid2(detalhe, QStringLiteral("F_Faturamento_Nota_Saida_Item")),
      Q_Item_Lote(&Data_Base(), "Q_Item_Lote"),
      Upd_Item_Lote("Upd_Item_Lote"),
      DS_Item_Lote(&Q_Item_Lote),
      detalhe_(detalhe) {
    Q_Item_Lote.SQL().SetText(QStringLiteral("SELECT * FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE\n"
                                             " WHERE ID_ITEM_SAIDA_PRODUTO = :id_item_saida_produto\n"
                                             " ORDER BY ID_ITEM_SAIDA_PRODUTO_LOTE"));
    // With cached updates a Post changes just the local copy. ApplyUpdates, called in AfterPost
    // and in B_ExcluiClick, sends the change through the statements of Upd_Item_Lote.
    Q_Item_Lote.SetCachedUpdates(true);
    // The OLD_ parameter carries the key as it was read, so the row is found even though the key
    // column is itself among those being set.
    Upd_Item_Lote.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE SET ID_ITEM_SAIDA_PRODUTO_LOTE = :ID_ITEM_SAIDA_PRODUTO_LOTE,\n"
        "       ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO, ID_LOTE = :ID_LOTE, PESO = :PESO,\n"
        "       NUMERO_CAIXA = :NUMERO_CAIXA, DATA_PRODUCAO = :DATA_PRODUCAO\n"
        " WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE"));
    Upd_Item_Lote.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE,\n"
        "       PESO, NUMERO_CAIXA, DATA_PRODUCAO)\n"
        "VALUES (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO, :ID_LOTE, :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO)"));
    Upd_Item_Lote.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE"));
    Q_Item_Lote.SetUpdateObject(&Upd_Item_Lote);
    // Typing in the grid does not start an edit by itself; a weighing is opened for change through
    // B_ModificaClick.
    DS_Item_Lote.SetAutoEdit(false);

    SetCaption(QStringLiteral("Detalhes Item"));
    SetClientWidth(420);
    SetClientHeight(AlturaComPesagens);
    // What is typed goes straight into the detail's Q_Item_Saida row, so there is nothing to copy
    // back when the item is saved.
    data::DataSource* ds = &detalhe->DS_Item_Saida;
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int largura = 100) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    auto campo = [this, ds](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, this);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    auto texto = [this, ds](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* t = new ui::DBText(this, nome, this);
        t->SetBounds(x, y, largura, 15);
        t->Bind(ds, coluna);
        return t;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, const QString& caption, int x, int y, int largura) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(caption);
        b->SetBounds(x, y, largura, 21);
        return b;
    };
    rotulo(this, QStringLiteral("Label1"), QStringLiteral("Produto"), 8, 48);
    DBE_Codigo_Produto = campo(QStringLiteral("DBE_Codigo_Produto"), QStringLiteral("CODIGO_PRODUTO"), 8, 64, 80);
    b_produto = botao(this, QStringLiteral("b_produto"), QStringLiteral("..."), 90, 64, 22);
    DBT_Descricao_Produto = texto(QStringLiteral("DBT_Descricao_Produto"), QStringLiteral("DESCRICAO_PRODUTO"), 118, 67, 290);
    rotulo(this, QStringLiteral("Label2"), QStringLiteral("Quantidade"), 8, 92, 90);
    DBE_Quantidade = campo(QStringLiteral("DBE_Quantidade"), QStringLiteral("QUANTIDADE"), 8, 108, 90);
    rotulo(this, QStringLiteral("Label3"), QStringLiteral("Valor Unitário"), 106, 92, 90);
    DBE_Valor_Unitario = campo(QStringLiteral("DBE_Valor_Unitario"), QStringLiteral("VALOR_UNITARIO"), 106, 108, 90);
    Label_Desconto = rotulo(this, QStringLiteral("Label_Desconto"), QStringLiteral("Desconto"), 204, 92, 60);
    DBE_Desconto = campo(QStringLiteral("DBE_Desconto"), QStringLiteral("DESCONTO"), 204, 108, 50);
    Label_Percentual = rotulo(this, QStringLiteral("Label_Percentual"), QStringLiteral("%"), 256, 111, 12);
    rotulo(this, QStringLiteral("Label4"), QStringLiteral("Peso"), 290, 92);
    DBE_Peso = campo(QStringLiteral("DBE_Peso"), QStringLiteral("PESO"), 290, 108, 90);
    DBRG_Tipo_Unidade = new ui::DBRadioGroup(this, QStringLiteral("DBRG_Tipo_Unidade"), this);
    DBRG_Tipo_Unidade->SetBounds(8, 136, 160, 44);
    DBRG_Tipo_Unidade->SetColumns(2);
    DBRG_Tipo_Unidade->SetItems({QStringLiteral("Peso"), QStringLiteral("Unidade")});
    // Values pair with the captions by position: index 0 stores "P" and index 1 stores "U".
    // Valor_Total and Verifica_Pesagens test the index itself, so reordering the items would
    // change both calculations.
    DBRG_Tipo_Unidade->SetValues({QStringLiteral("P"), QStringLiteral("U")});
    DBRG_Tipo_Unidade->Bind(ds, QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    rotulo(this, QStringLiteral("Label5"), QStringLiteral("Valor Total"), 180, 140);
    DBT_Valor_Total = texto(QStringLiteral("DBT_Valor_Total"), QStringLiteral("VALOR_TOTAL"), 290, 140, 110);
    rotulo(this, QStringLiteral("Label6"), QStringLiteral("Valor Unit. Pauta"), 180, 162);
    DBT_Valor_Unitario_Pauta =
        texto(QStringLiteral("DBT_Valor_Unitario_Pauta"), QStringLiteral("VALOR_UNITARIO_PAUTA"), 290, 162, 110);

    GB_Pesagens = new ui::GroupBox(this, QStringLiteral("GB_Pesagens"), this);
    GB_Pesagens->SetCaption(QStringLiteral("Pesagens"));
    GB_Pesagens->SetBounds(8, AlturaFrig, 404, AlturaComPesagens - AlturaFrig - 8);
    DBGrid_Lote = new ui::DBGrid(this, QStringLiteral("DBGrid_Lote"), GB_Pesagens);
    DBGrid_Lote->SetBounds(8, 18, 300, AlturaComPesagens - AlturaFrig - 36);
    DBGrid_Lote->SetDataSource(&DS_Item_Lote);
    for (const auto& [coluna, titulo] : {std::pair{"ID_LOTE", "Lote"}, std::pair{"PESO", "Peso"}}) {
        auto* c = DBGrid_Lote->Columns.Add();
        c->FieldName = QLatin1String(coluna);
        c->Title.Caption = QLatin1String(titulo);
        c->Width = 120;
    }
    DBGrid_Lote->SetPopupMenu(PopupMenu2);
    B_Adiciona = botao(GB_Pesagens, QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"), 314, 18, 82);
    B_Modifica = botao(GB_Pesagens, QStringLiteral("B_Modifica"), QStringLiteral("&Modifica"), 314, 44, 82);
    B_Exclui = botao(GB_Pesagens, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), 314, 70, 82);
    Modifica1->SetVisible(false);
    Modifica1->SetEnabled(false);
    // The menu entries act through their buttons and do nothing while the button is disabled, so
    // enabling is decided in one place.
    Adiciona1->OnClick = [this](ui::Component&) {
        if (B_Adiciona->Enabled()) B_Adiciona->Click();
    };
    Exclui1->OnClick = [this](ui::Component&) {
        if (B_Exclui->Enabled()) B_Exclui->Click();
    };

    b_produto->OnClick = [this](ui::Component& s) { b_produtoClick(s); };
    DBE_Codigo_Produto->OnExit = [this](ui::Component& s) { DBE_Codigo_ProdutoExit(s); };
    // F3 follows the state of b_produto, which FormShow disables for an existing item; the key
    // therefore cannot change the product of a stored item.
    DBE_Codigo_Produto->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3 && b_produto->Enabled()) b_produto->Click();
    };
    for (ui::DBEdit* e : {DBE_Quantidade, DBE_Valor_Unitario, DBE_Desconto})
        e->OnExit = [this](ui::Component&) { Valor_Total(); };
    DBRG_Tipo_Unidade->OnClick = [this](ui::Component&) { Valor_Total(); };
    B_Adiciona->OnClick = [this](ui::Component& s) { B_AdicionaClick(s); };
    B_Modifica->OnClick = [this](ui::Component& s) { B_ModificaClick(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };

    LigaGravacao();
    // The weighing gets its own key from the sequence as soon as the row is created, and its link
    // to the item from the current item row. The item must already have its ID_ITEM_SAIDA_PRODUTO
    // by then.
    Q_Item_Lote.OnNewRecord = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO_LOTE"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE")));
        d.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))
            ->SetValue(Item().FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->Value());
    };
    // The note's net weight follows the weighings: a new weighing adds its weight, a corrected one
    // the difference, a deleted one gives its weight back.
    Q_Item_Lote.BeforePost = [this](data::Dataset& d) {
        data::Field* peso = d.FieldByName(QStringLiteral("PESO"));
        const double antes = d.State() == data::dsInsert ? 0 : peso->CurValue().toDouble();
        // A weighing corrected from 20.000 to 18.500 gives -1.5, and a new one of 12.000 gives 12.
        // The amount is kept in pesoPendente_ because AfterPost must take back exactly this much
        // if the database refuses the row.
        pesoPendente_ = peso->AsFloat() - antes;
        detalhe_->SomaPesoLiquido(pesoPendente_);
    };
    // The weight is taken off before the deletion, while the row is still current and its PESO can
    // be read.
    Q_Item_Lote.BeforeDelete = [this](data::Dataset& d) {
        detalhe_->SomaPesoLiquido(-d.FieldByName(QStringLiteral("PESO"))->AsFloat());
    };
    // A posted weighing is stored at once; one the database refuses is dropped with its weight.
    Q_Item_Lote.AfterPost = [this](data::Dataset&) {
        try {
            Q_Item_Lote.ApplyUpdates();
            Data_Base().CommitAtOnce({&Q_Item_Lote});
        } catch (...) {
            // CancelUpdates drops the refused row from the cache, so it is not sent again with the
            // next weighing. The exception goes on, which also stops a close or a new item that
            // was waiting for this post.
            Q_Item_Lote.CancelUpdates();
            detalhe_->SomaPesoLiquido(-pesoPendente_);
            throw;
        }
    };
    // The format is set on every opening, and the record event makes the bound grid show the rows
    // with it.
    Q_Item_Lote.AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("PESO"))) f->SetDisplayFormat(QStringLiteral(",0.000"));
        d.DataEvent(data::deRecordChange);
    };
}

// Work that must follow the item row into the database runs inside the save's transaction.
void TF_Faturamento_Nota_Saida_Item::LigaGravacao() {
    // Just code 0 is answered; with other codes the detail is not told that the item was stored.
    OnCommit = [this](short codigo) {
        if (codigo == 0) detalhe_->ItemGravado();
    };
}

void TF_Faturamento_Nota_Saida_Item::FormCreate(ui::Component& sender) {
    TF_DetailGrid2::FormCreate(sender);
    // The handler is assigned again after the base FormCreate, so it is the one in place whatever
    // that step did to OnCommit.
    LigaGravacao();
}

// Returns a reference to the detail's own query: moving, editing or closing it here does the same
// to the detail.
data::Query& TF_Faturamento_Nota_Saida_Item::Item() {
    return detalhe_->Q_Item_Saida;
}

void TF_Faturamento_Nota_Saida_Item::Valor_Total() {
    data::Query& item = Item();
    // The events that lead here also fire while the item is merely being viewed. Without an open
    // edit there is no row to write the total into.
    if (!detalhe::EmEdicao(&item)) return;
    const double q = item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    const double w = item.FieldByName(QStringLiteral("PESO"))->AsFloat();
    const double v = item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat();
    const double d = item.FieldByName(QStringLiteral("DESCONTO"))->AsFloat();
    bool porPeso = false;
    // Charging by weight exists for "FRIG" companies alone; elsewhere the quantity is used
    // whatever the unit says. Either the stored "P" or the radio button on "Peso" is enough.
    if (detalhe_->RamoAtividade() == QLatin1String("FRIG"))
        porPeso = item.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("P") ||
                  DBRG_Tipo_Unidade->ItemIndex() == 0;
    // DESCONTO is a percentage. With quantity 10, weight 25.5, unit value 4 and discount 10, the
    // total is 25.5 * 4 * 0.9 = 91.80 by weight and 10 * 4 * 0.9 = 36.00 by quantity.
    const double total = (porPeso ? w : q) * v * (1 - d / 100);
    item.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(ArredondaDecimais(2, total));
}

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
    if (DBE_Codigo_Produto->Enabled() && DBE_Codigo_Produto->CanFocus()) DBE_Codigo_Produto->SetFocus();
    // An item without weighings passes: the comparison applies from the first weighing on.
    if (!Q_Item_Lote.Active() || Q_Item_Lote.IsEmpty()) return;
    data::Query& item = Item();
    const QVariant id = item.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->Value();
    data::Field* quantidade = item.FieldByName(QStringLiteral("QUANTIDADE"));
    // What the database holds for the item: the weighings counted and weighed.
    data::Query Q(&Data_Base());
    // The totals come from the table, so a weighing still being typed would not be counted;
    // callers run PostaPesagem first. NVL makes the sum 0 when no row is found.
    Q.SQL().SetText(QStringLiteral("SELECT COUNT(1) CONTAGEM, NVL(SUM(PESO), 0) PESO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE\n"
                                   " WHERE ID_ITEM_SAIDA_PRODUTO = :item"));
    Q.ParamByName(QStringLiteral("item"))->SetValue(id);
    Q.Open();
    QString pesagens, esperado;
    // Index 1 is "Unidade". Every other state, including no choice at all, goes to the comparison
    // by weight.
    if (DBRG_Tipo_Unidade->ItemIndex() == 1) {
        pesagens = rtl::FormatFloat(QStringLiteral(",0"), Q.FieldByName(QStringLiteral("CONTAGEM"))->AsFloat());
        if (pesagens == rtl::FormatFloat(QStringLiteral(",0"), quantidade->AsInteger())) return;
        esperado = quantidade->AsString();
    } else {
        // Comparing the formatted texts rounds both sides to three decimals, so 20.0004 and 20.000
        // agree while 20.001 and 20.000 do not. The weight is held against QUANTIDADE, not against
        // the item's PESO.
        pesagens = rtl::FormatFloat(QStringLiteral(",0.000"), Q.FieldByName(QStringLiteral("PESO"))->AsFloat());
        esperado = rtl::FormatFloat(QStringLiteral(",0.000"), quantidade->AsFloat());
        if (pesagens == esperado) return;
    }
    ui::MessageDlg(QStringLiteral("O total de pesagens ( ") + pesagens +
                       QStringLiteral(" ), não confere com a quantidade do item ( ") + esperado + QStringLiteral(" ) !"),
                   ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    // The item is put back in edit for the user to correct it. Abort then raises an exception
    // without a message of its own, which stops the caller: B_NovoClick does not reach the base
    // step and FormClose keeps the dialog open.
    item.Edit();
    rtl::Abort();
}

// Posting runs BeforePost and AfterPost, so on return the weighing is committed and its weight is
// in the note. A refused weighing leaves through the exception.
void TF_Faturamento_Nota_Saida_Item::PostaPesagem() {
    if (detalhe::EmEdicao(&Q_Item_Lote)) Q_Item_Lote.Post();
}

void TF_Faturamento_Nota_Saida_Item::FormShow(ui::Component& sender) {
    const bool frig = detalhe_->RamoAtividade() == QLatin1String("FRIG");
    SetClientHeight(frig ? AlturaFrig : AlturaComPesagens);
    DBE_Peso->SetColor(frig ? ui::clWindow : ui::clSilver);
    // The item in dsEdit is one already stored: its product is locked and the cursor starts at the
    // quantity. A new item starts at the product code.
    const bool existente = Item().State() == data::dsEdit;
    DBE_Codigo_Produto->SetEnabled(!existente);
    b_produto->SetEnabled(!existente);
    FirstTabField = existente ? static_cast<ui::Control*>(DBE_Quantidade) : DBE_Codigo_Produto;
    TF_DetailGrid2::FormShow(sender);
    Q_Item_Lote.Close();
    // The query keeps the previous item's rows until it is reopened, so each showing closes it and
    // binds the current item's key.
    Q_Item_Lote.ParamByName(QStringLiteral("id_item_saida_produto"))
        ->SetAsFloat(Item().FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsFloat());
    Q_Item_Lote.Open();
    // The discount is hidden on every showing, yet DESCONTO still takes part in Valor_Total if the
    // row carries a value.
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_Desconto, Label_Desconto, Label_Percentual})
        c->SetVisible(false);
}

void TF_Faturamento_Nota_Saida_Item::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    // The base class may refuse the close; the weighings are then left alone and the dialog stays
    // as it is.
    if (action == ui::caNone) return;
    PostaPesagem();
    // Under "METODO_C" the weighings need not match the quantity when the dialog closes.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) {
        try {
            Verifica_Pesagens();
        } catch (...) {
            // The action is turned back to caNone before the exception goes on, so a mismatch
            // leaves the dialog open on the item.
            action = ui::caNone;
            throw;
        }
    }
    // Reached when nothing above refused the close, so the detail's item list is reopened after
    // the last weighing is stored.
    detalhe_->ReabreItens();
}

void TF_Faturamento_Nota_Saida_Item::B_NovoClick(ui::Component& sender) {
    // Both steps come before the base call because they concern the item being left; after it the
    // current row would be another one.
    PostaPesagem();
    Verifica_Pesagens();
    TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Faturamento_Nota_Saida_Item::b_produtoClick(ui::Component&) {
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    data::Query& q = *pesquisa.Query;
    // The query belongs to the search screen and is reused, so it is closed before its text is
    // replaced.
    q.Close();
    QString sql = QStringLiteral(
        "SELECT P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Código\" FROM VELDA_VEN.PRODUTO P\n"
        " WHERE UPPER(P.DESCRICAO) LIKE :wordsearch\n");
    const QVariant pedido = detalhe_->Nota().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // A note made from an order offers just the products of that order, except under "METODO_C"; a
    // note without an order offers the whole product table.
    const bool doPedido = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C") &&
                          pedido.isValid() && !pedido.isNull();
    if (doPedido)
        sql += QStringLiteral("   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                              "                  AND IP.SEQUENCIAL_PEDIDO = :sequencial_pedido)\n");
    q.SQL().SetText(sql + QStringLiteral(" ORDER BY P.DESCRICAO"));
    // The parameter exists in the text only when the EXISTS clause was added, so it is bound under
    // the same condition.
    if (doPedido) q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido.toDouble());
    // Column 2 of the select is CODIGO_PRODUTO, so the code comes back and not the description.
    // Changing the column order means changing this number.
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    QVariant codigo;
    pesquisa.Open(codigo);
    if (!codigo.isValid() || codigo.isNull()) return;
    data::Query& item = Item();
    if (!detalhe::EmEdicao(&item)) item.Edit();
    item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(codigo);
    // Setting the field from code does not leave the control, so the exit handler is called
    // directly to fetch the description.
    DBE_Codigo_ProdutoExit(*DBE_Codigo_Produto);
}

void TF_Faturamento_Nota_Saida_Item::DBE_Codigo_ProdutoExit(ui::Component&) {
    data::Query& item = Item();
    // Leaving the field while just viewing must not write a description into a row that is not
    // being edited.
    if (!detalhe::EmEdicao(&item)) return;
    item.FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_PRODUTO"),
                                   item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString()));
}

void TF_Faturamento_Nota_Saida_Item::B_AdicionaClick(ui::Component&) {
    if (DBGrid_Lote->CanFocus()) DBGrid_Lote->SetFocus();
    // A weighing is committed as soon as it is posted and points at the item's key, so an item
    // still being edited is saved first. Altera then reopens it for editing. If saving raises, no
    // weighing is appended.
    if (detalhe::EmEdicao(&Item())) {
        Grava();
        Altera();
    }
    Q_Item_Lote.Append();
}

void TF_Faturamento_Nota_Saida_Item::B_ModificaClick(ui::Component&) {
    if (DBGrid_Lote->CanFocus()) DBGrid_Lote->SetFocus();
    Q_Item_Lote.Edit();
}

void TF_Faturamento_Nota_Saida_Item::B_ExcluiClick(ui::Component&) {
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // The note's weight moves with the deletion; a failure puts both back as they were.
    data::Query& nota = detalhe_->Nota();
    // Taken before Delete, because BeforeDelete lowers the note's weight before the database has
    // accepted anything. Deleting 12.000 from a note of 100 shows 88 until a failure restores 100.
    const QVariant pesoAntes = nota.FieldByName(QStringLiteral("PESO_LIQUIDO"))->Value();
    try {
        Q_Item_Lote.Delete();
        Q_Item_Lote.ApplyUpdates();
        Data_Base().CommitAtOnce({&Q_Item_Lote});
    } catch (...) {
        Q_Item_Lote.CancelUpdates();
        // The weight can be written back only while the note is in edit; the original exception is
        // passed on either way.
        if (detalhe::EmEdicao(&nota)) nota.FieldByName(QStringLiteral("PESO_LIQUIDO"))->SetValue(pesoAntes);
        throw;
    }
}
