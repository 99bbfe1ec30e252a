// The items of the return order: the returned goods added to the order, an item replaced by its
// composition, the grid's editing rules, the deletion, and the checks and price-table rules run before
// an item is posted.

#include <QDate>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/notes/returns/U_DevolucaoMercadoria.h"
#include "sales/notes/returns/U_DevolucaoMercadoriaAssistente.h"

namespace {

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

// Opens a SELECT and hands the caller the open query. The caller owns it, so a chained call such
// as Le(...)->IsEmpty() frees it at the end of that statement. A name in the list that the SQL
// does not use is skipped.
std::unique_ptr<data::Query> Le(const QString& sql, Parametros parametros) {
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_Item");
    q->SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        if (data::Param* p = q->Params().FindParam(QString::fromLatin1(nome))) p->SetValue(valor);
    q->Open();
    return q;
}

// Runs a statement that returns no rows and does not commit: the callers commit once their whole
// batch of inserts is done. Names absent from the SQL are skipped here too, which b_adicionaClick
// relies on for "tabela".
void Executa(const QString& sql, Parametros parametros) {
    data::Query q(&Data_Base(), "Q_Item");
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        if (data::Param* p = q.Params().FindParam(QString::fromLatin1(nome))) {
            // An invalid QVariant carries no type of its own, so the parameter gets one before the
            // null is bound.
            if (!valor.isValid()) p->SetDataType(data::ftFloat);
            p->SetValue(valor);
        }
    q.ExecSQL();
}

// Prices are compared in cents.
double Centavos(double valor) {
    // Both sides of a price comparison go through here, so a floor of 10.004 does not refuse a
    // typed price of 10.00.
    return ArredondaDecimais(2, valor);
}

// Shows the message and then raises the abort, so control does not come back to the caller. Called
// from the BeforePost handler, it stops the post; the code after a call can count on the check
// having passed.
[[noreturn]] void Recusa(const QString& mensagem, ui::TMsgDlgType tipo) {
    ui::MessageDlg(mensagem, tipo, {ui::mbOK});
    rtl::Abort();
}

// A missing or null setting reads as 0, which the caller takes as "not configured".
double Numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// %1 takes an extra column and %2 its value. Both must be filled or both left empty, or the column
// and value lists no longer match.
const QString InsereItem = QStringLiteral(
    "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
    "  VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO,\n"
    "  UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO%1)\n"
    "VALUES (:item, :pedido, :produto, :quantidade, :valor, :tipo, 'B', :permite, :expedido, :unidade_faturamento,\n"
    "  :valor_faturamento, :quantidade_faturamento%2)");

}  // namespace

// Gives the queries their SQL and connects the dataset, grid and button events. It has to run
// before AbreItens, which sets a parameter that exists only once this SQL is in place.
void TF_DevolucaoDigitacaoPedido::CriaItens() {
    // The unit is stored as U or P but read as UN or KG, so the BeforePost handler must turn it
    // back before the update writes it. Unit items are valued by net weight: 10 units of 2.5 at
    // 4.00 give 100.00. The general total rounds the sum once, so it can differ by cents from the
    // sum of the rounded lines.
    Q_Item_Pedido.SQL().SetText(QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO NOME,\n"
        "       P.SEQUENCIAL_LINHA, P.PESO_BRUTO, P.PESO_LIQUIDO, I.DATA_VALIDADE, I.QUANTIDADE, I.VALOR_UNITARIO,\n"
        "       I.VALOR_UNITARIO_TABELA, I.PRECO_CUSTO, I.DESCONTO,\n"
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', NULL) TIPO_UNIDADE_MEDIDA,\n"
        "       I.QUANTIDADE_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO,\n"
        "       I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO,\n"
        "       ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * P.PESO_LIQUIDO * I.VALOR_UNITARIO\n"
        "                  ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2) VALOR_TOTAL,\n"
        "       ROUND((SELECT SUM(CASE WHEN X.TIPO_UNIDADE_MEDIDA = 'U' THEN X.QUANTIDADE * PX.PESO_LIQUIDO * X.VALOR_UNITARIO\n"
        "                              ELSE X.QUANTIDADE * X.VALOR_UNITARIO END)\n"
        "                FROM VELDA_VEN.ITEM_PEDIDO X\n"
        "                JOIN VELDA_VEN.PRODUTO PX ON PX.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
        "               WHERE X.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND X.SEQUENCIAL_ITEM_PEDIDO > 0), 2) VALOR_TOTAL_GERAL\n"
        "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_ITEM_PEDIDO > 0\n"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    // With cached updates, Post and Delete change only the local copy. The database changes when
    // ApplyUpdates runs, in the AfterPost handler and in ItemExcluido.
    Q_Item_Pedido.SetCachedUpdates(true);
    // VALOR_TOTAL is absent because it is calculated by the SELECT; what the screen writes into it
    // is for display only. No insert statement is set, since new items are inserted directly
    // through Executa. The OLD_ parameter carries the key as it was read.
    UpdQ_Item_Pedido.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,\n"
        "  VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, PRECO_CUSTO = :PRECO_CUSTO,\n"
        "  TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,\n"
        "  UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,\n"
        "  PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO\n"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    UpdQ_Item_Pedido.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido.SetUpdateObject(&UpdQ_Item_Pedido);
    Q_Item_Pedido.AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"VALOR_TOTAL", "DESCONTO"})
            d.FieldByName(QLatin1String(campo))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
        for (const char* campo : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE",
                                  "VALOR_UNITARIO_FATURAMENTO", "QUANTIDADE_FATURAMENTO"})
            d.FieldByName(QLatin1String(campo))->SetDisplayFormat(QStringLiteral("###,##0.00"));
        // The line total shown while typing is the screen's; the unit is changed with keys only.
        d.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetReadOnly(false);
        // The grid column for the unit is read-only, but the field itself must accept the value
        // that DBGrid1KeyPress assigns.
        d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetReadOnly(false);
    };
    // Only the returned goods become items.
    Q_Item_Pedido.BeforeInsert = [](data::Dataset&) { rtl::Abort(); };
    // Checks and conversions happen before the post, where an abort can still stop it; saving and
    // reloading wait until the post has succeeded.
    Q_Item_Pedido.BeforePost = [this](data::Dataset& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.AfterPost = [this](data::Dataset& d) { Q_Item_PedidoAfterPost(d); };
    // Both the delete button and the composition button delete through this dataset, so both get
    // their deletion applied and committed here.
    Q_Item_Pedido.AfterDelete = [this](data::Dataset&) { ItemExcluido(); };

    // The left join keeps a component in the list even if its product row is not found; its
    // PERMITE_CARREGAR_PRODUCAO_DIA is then null.
    Q_Composicao.SQL().SetText(QStringLiteral(
        "SELECT C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE, P.PERMITE_CARREGAR_PRODUCAO_DIA\n"
        "  FROM VELDA_VEN.COMPOSICAO C\n"
        "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO\n"
        " WHERE C.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
    Q_TipoComissao.SQL().SetText(QStringLiteral(
        "SELECT T.COMPOSICAO FROM VELDA_FIN.TIPO_COMISSAO T\n"
        "  JOIN VELDA_FIN.REPRESENTANTE R ON R.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO\n"
        " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
    // The price rules come from a database table function. Its parameters are filled for the item
    // being posted, in step 5 of the BeforePost handler.
    Q_PPL_TABELA_PRECO.SQL().SetText(QStringLiteral(
        "SELECT * FROM TABLE(VELDA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,\n"
        "  :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,\n"
        "  :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO))"));

    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool somenteLeitura;
    };
    // Read-only here stops typing in the column, not assignment by code: the total is written by
    // DBGrid1ColExit and the unit by DBGrid1KeyPress.
    const Coluna colunas[] = {
        {"CODIGO_PRODUTO", "Produto", 60, true},
        {"NOME", "Descrição", 230, true},
        {"DATA_VALIDADE", "Validade", 70, true},
        {"QUANTIDADE", "Quantidade", 70, false},
        {"TIPO_UNIDADE_MEDIDA", "Und", 36, true},
        {"VALOR_UNITARIO", "Unitário", 70, false},
        {"VALOR_TOTAL", "Total", 80, true},
        {"UNIDADE_MEDIDA_FATURAMENTO", "Unidade Faturamento", 90, false},
        {"QUANTIDADE_FATURAMENTO", "Quantidade Faturamento", 100, false},
        {"VALOR_UNITARIO_FATURAMENTO", "Vr. Unitário Faturamento", 110, false},
    };
    for (const Coluna& c : colunas) {
        ui::DBGridColumn* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        // The titles hold accented letters and are decoded as UTF-8; the field names are plain
        // ASCII, for which Latin-1 is enough.
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->ReadOnly = c.somenteLeitura;
    }
    DBGrid1->SetReadOnly(false);
    DBGrid1->OnColEnter = [this](ui::Component&) { EditaItem(); };
    DBGrid1->OnColExit = [this](ui::Component&) { DBGrid1ColExit(); };
    DBGrid1->OnKeyPress = [this](ui::Control&, QChar& key) { DBGrid1KeyPress(key); };
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* coluna) { OrdenaColunaSQL(DBGrid1, coluna); };
    SpeedButton4->SetHint(QStringLiteral("Exclui Item"));
    SpeedButton4->OnClick = [this](ui::Component& s) { SpeedButton4Click(s); };
    b_Composicao->OnClick = [this](ui::Component& s) { b_ComposicaoClick(s); };
}

// Only the value "1", spaces aside, turns the price floor on. With anything else step 5 of the
// BeforePost handler is skipped.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() {
    return LeConfiguracao(QStringLiteral("UTILIZA_TABELA_PRECO")).toString().trimmed() == QLatin1String("1");
}

// Acts only on an open, non-empty dataset in browse state, so it can be called repeatedly without
// disturbing an edit already under way.
void TF_DevolucaoDigitacaoPedido::EditaItem() {
    if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() && Q_Item_Pedido.State() == data::dsBrowse) Q_Item_Pedido.Edit();
}

// Reloads the order's items and its weight query. With a valid item key the cursor goes back to
// that item. Pending changes have to be applied beforehand, since the items query is closed and
// read again.
void TF_DevolucaoDigitacaoPedido::AbreItens(const QVariant& item) {
    const QVariant pedido = Pedido().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    Q_Item_Pedido.Open();
    if (item.isValid()) Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
    Q_Peso.Close();
    Q_Peso.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    Q_Peso.Open();
}

// Puts the current row in edit and selects the quantity, so the user can type at once after a load
// or a post. With no items, EditaItem leaves the dataset as it is.
void TF_DevolucaoDigitacaoPedido::FocaQuantidade() {
    EditaItem();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    DBGrid1->SetSelectedField(Q_Item_Pedido.FindField(QStringLiteral("QUANTIDADE")));
}

// Saves the order header before item rows that refer to it are written by separate statements. A
// header that is not being edited is left alone.
void TF_DevolucaoDigitacaoPedido::PostaCabecalhoEmEdicao() {
    data::Query& pedido = Pedido();
    if (pedido.State() != data::dsEdit && pedido.State() != data::dsInsert) return;
    pedido.Post();
    pedido.ApplyUpdates();
    Data_Base().CommitAtOnce({&pedido});
    // The header goes back to edit state so the user can carry on typing in it.
    pedido.Edit();
}

// Saves the header, links the order to its return and copies in the returned goods the order does
// not have yet. When the button is disabled or hidden, only the reload and the focus at the end
// take place.
void TF_DevolucaoDigitacaoPedido::b_adicionaClick(ui::Component&) {
    if (b_adiciona->Enabled() && b_adiciona->Visible()) {
        data::Query& pedido = Pedido();
        const QVariant chave = pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
        const QVariant devolucao = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->id_devolucao_pedido : QVariant();
        // PostaCabecalhoEmEdicao leaves the header in edit state, so this block can run again on a
        // later click; the lookup below then finds the existing link and skips the insert.
        if (pedido.State() == data::dsEdit || pedido.State() == data::dsInsert) {
            PostaCabecalhoEmEdicao();
            // One link of the order to its return, however often items are added.
            if (Le(QStringLiteral("SELECT 1 FROM VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO\n"
                                  " WHERE SEQUENCIAL_PEDIDO = :pedido AND ID_DEVOLUCAO_PEDIDO = :devolucao"),
                   {{"pedido", chave}, {"devolucao", devolucao}})
                    ->IsEmpty())
                Executa(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO_REFATURADO,\n"
                                       "  ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO)\n"
                                       "VALUES (VELDA_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO.NEXTVAL, :devolucao, :pedido)"),
                        {{"devolucao", devolucao}, {"pedido", chave}});
        }
        if (F_DevolucaoMercadoria) {
            const bool refaturamento = F_DevolucaoMercadoria->tipo_devolucao == TF_DevolucaoMercadoria::Refaturamento;
            data::MemoryDataset& itens = F_DevolucaoMercadoria->Q_WorkItemPedido;
            auto campo = [&itens](const char* nome) { return itens.FieldByName(QLatin1String(nome)); };
            for (itens.First(); !itens.Eof(); itens.Next()) {
                const QVariant produto = campo("SEQUENCIAL_PRODUTO")->Value();
                // A product already in the order is skipped, so after a deletion this brings back
                // only what is missing. It also means that when two returned rows have the same
                // product, only the first becomes an item.
                if (!Le(QStringLiteral("SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = :produto "
                                       "AND SEQUENCIAL_PEDIDO = :pedido"),
                        {{"produto", produto}, {"pedido", chave}})
                         ->IsEmpty())
                    continue;
                const QString tipo = campo("TIPO_UNIDADE_MEDIDA")->AsString();
                // Unit items are counted in boxes. A returned row with QUANTIDADE 50 and
                // QUANTIDADE_CAIXAS 5 is stored as 5 when its type is U, and as 50 otherwise.
                const QVariant quantidade =
                    tipo != QLatin1String("U") ? campo("QUANTIDADE")->Value() : campo("QUANTIDADE_CAIXAS")->Value();
                // Without a billing unit the item enters with price 0, to be typed in the grid.
                const QVariant valor = campo("UNIDADE_MEDIDA_FATURAMENTO")->AsString().isEmpty()
                                           ? QVariant(0.0)
                                           : campo("VALOR_UNITARIO")->Value();
                // Only a re-invoicing brings the table price of the returned sale. Step 6 of the
                // BeforePost handler later protects that value.
                const QString sql = InsereItem.arg(refaturamento ? QStringLiteral(", VALOR_UNITARIO_TABELA") : QString(),
                                                   refaturamento ? QStringLiteral(", :tabela") : QString());
                // "tabela" is passed in both cases; Executa drops it when the SQL has no such
                // parameter.
                Executa(sql, {{"item", ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ITEM_PEDIDO"))},
                              {"pedido", chave},
                              {"produto", produto},
                              {"quantidade", quantidade},
                              {"valor", valor},
                              {"tipo", tipo},
                              {"permite", BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"),
                                                          QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"),
                                                          QStringLiteral("SEQUENCIAL_PRODUTO"), produto)},
                              {"expedido", 1},
                              {"unidade_faturamento", campo("UNIDADE_MEDIDA_FATURAMENTO")->Value()},
                              {"valor_faturamento", campo("VALOR_UNITARIO_FATURAMENTO")->Value()},
                              {"quantidade_faturamento", campo("QUANTIDADE_FATURAMENTO")->Value()},
                              {"tabela", campo("VALOR_UNITARIO_TABELA")->Value()}});
            }
            // The header was committed earlier by PostaCabecalhoEmEdicao; this commit covers the
            // link and the items together.
            Data_Base().CommitAtOnce();
        }
    }
    // The rows were inserted outside Q_Item_Pedido, so it must be reopened to show them.
    AbreItens();
    FocaQuantidade();
    // The button stays off until ItemExcluido turns it on again, when a deleted item leaves
    // something to add back.
    b_adiciona->SetEnabled(false);
    b_Composicao->SetEnabled(true);
}

// Replaces the current item with the products of its composition. The product, order and unit are
// read first, because the delete moves the cursor off the row.
void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(ui::Component&) {
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty() || Q_Item_Pedido.State() == data::dsInsert) return;
    PostaCabecalhoEmEdicao();
    const QVariant produto = Q_Item_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value();
    const QVariant pedido = Pedido().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // The components take the unit of the item they replace.
    const QString unidade = Q_Item_Pedido.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString();
    // The inserts below bypass the BeforePost handler, so the screen unit has to be turned into
    // the stored code here. Any other text passes unchanged.
    const QString tipo = unidade == QLatin1String("KG") ? QStringLiteral("P")
                         : unidade == QLatin1String("UN") ? QStringLiteral("U")
                                                          : unidade;
    Q_Composicao.Close();
    Q_Composicao.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(produto);
    Q_Composicao.Open();
    // This refusal must come before the delete, so that a product without a composition keeps its
    // item.
    if (Q_Composicao.IsEmpty()) Recusa(QStringLiteral("Este produto não possui composição!"), ui::mtInformation);
    // The grid usually leaves the row in edit. Cancelling drops what was typed, though a unit
    // changed but not posted has already been read above and still goes to the components.
    if (Q_Item_Pedido.State() != data::dsBrowse) Q_Item_Pedido.Cancel();
    // Fires AfterDelete, so ItemExcluido applies and commits the deletion before the first
    // component is inserted.
    Q_Item_Pedido.Delete();
    // Components enter with quantity and price 0, to be filled in through the grid, where each
    // post then goes through the usual checks.
    for (Q_Composicao.First(); !Q_Composicao.Eof(); Q_Composicao.Next())
        Executa(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,\n"
                               "  QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)\n"
                               "VALUES (:item, :pedido, :produto, 0, 0, :tipo, 'B', :permite)"),
                {{"item", ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ITEM_PEDIDO"))},
                 {"pedido", pedido},
                 {"produto", Q_Composicao.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FILHO"))->Value()},
                 {"tipo", tipo.isEmpty() ? QVariant() : QVariant(tipo)},
                 {"permite", Q_Composicao.FieldByName(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"))->Value()}});
    Data_Base().CommitAtOnce();
    AbreItens();
    FocaQuantidade();
}

// An edit in progress is cancelled rather than posted, so the price checks cannot get in the way
// of deleting the item.
void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(ui::Component&) {
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
    if (Q_Item_Pedido.State() != data::dsBrowse) Q_Item_Pedido.Cancel();
    Q_Item_Pedido.Delete();
}

// Runs after every delete on the items dataset. Without ApplyUpdates the deletion would stay in
// the local cache.
void TF_DevolucaoDigitacaoPedido::ItemExcluido() {
    Q_Item_Pedido.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_Item_Pedido});
    b_adiciona->SetEnabled(true);
    // The weight query keeps the order key set by AbreItens, so reopening it is enough to leave
    // the deleted item out.
    Q_Peso.Close();
    Q_Peso.Open();
}

// Recalculates the line total when the user leaves the quantity or the unit price, before anything
// is saved.
void TF_DevolucaoDigitacaoPedido::DBGrid1ColExit() {
    EditaItem();
    data::Field* coluna = DBGrid1->SelectedField();
    // If the dataset is still in browse after EditaItem, there was no row to edit and no total to
    // write.
    if (!coluna || Q_Item_Pedido.State() == data::dsBrowse) return;
    const QString nome = coluna->FieldName().toUpper();
    if (nome != QLatin1String("QUANTIDADE") && nome != QLatin1String("VALOR_UNITARIO")) return;
    auto valor = [this](const char* campo) { return Q_Item_Pedido.FieldByName(QLatin1String(campo))->AsFloat(); };
    // The total shown follows the stored line amount's rule: net weight for unit items.
    const bool unidade = Q_Item_Pedido.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("UN");
    // For quantity 4, net weight 2.5 and price 3.00, a UN item shows 30.00 and a KG item 12.00.
    const double total = unidade ? valor("QUANTIDADE") * valor("PESO_LIQUIDO") * valor("VALOR_UNITARIO")
                                 : valor("QUANTIDADE") * valor("VALOR_UNITARIO");
    Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(Centavos(total));
}

// Lets one key choose the unit: G, K or P give KG, N or U give UN. Outside that column, or when
// the row is not in edit, the key passes through untouched.
void TF_DevolucaoDigitacaoPedido::DBGrid1KeyPress(QChar& key) {
    data::Field* coluna = DBGrid1->SelectedField();
    if (!coluna || coluna->FieldName().toUpper() != QLatin1String("TIPO_UNIDADE_MEDIDA")) return;
    if (Q_Item_Pedido.State() != data::dsEdit) return;
    const QChar letra = key.toUpper();
    if (letra == u'G' || letra == u'K' || letra == u'P')
        coluna->SetAsString(QStringLiteral("KG"));
    else if (letra == u'N' || letra == u'U')
        coluna->SetAsString(QStringLiteral("UN"));
    // The key is cleared even when it matched no unit, so no other text can enter the column.
    key = QChar();
}

// Checks and completes the item before it is posted; a refusal aborts the post. The steps depend
// on their order: step 5 compares the stored unit codes set in step 1, and steps 6 to 8 may
// replace the table price that step 5 writes. The item limit counts rows already in the database,
// this item included, so with a limit of 20 the count of 20 passes and 21 is refused.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(data::Dataset& d) {
    auto item = [&d](const char* nome) { return d.FieldByName(QLatin1String(nome)); };
    data::Query& pedido = Pedido();
    auto cabecalho = [&pedido](const char* nome) { return pedido.FieldByName(QLatin1String(nome)); };

    // 1. The unit as stored.
    const QString unidade = item("TIPO_UNIDADE_MEDIDA")->AsString();
    // Only the screen forms are converted, so a post tried again after a refusal leaves P and U as
    // they are.
    if (unidade == QLatin1String("KG")) item("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
    if (unidade == QLatin1String("UN")) item("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));

    // 2. The number of items; a limit of 0 or none sets no limit.
    if (LimiteItensPedido > 0 &&
        Le(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido"),
           {{"pedido", cabecalho("SEQUENCIAL_PEDIDO")->Value()}})
                ->FieldByName(QStringLiteral("QTDE"))
                ->AsInteger() > LimiteItensPedido)
        Recusa(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), ui::mtWarning);

    // 3. The product belongs to the order's price table.
    if (Le(QStringLiteral("SELECT 1 FROM VELDA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = :produto "
                          "AND SEQUENCIAL_TABELA_PRECO = :tabela"),
           {{"produto", item("SEQUENCIAL_PRODUTO")->Value()}, {"tabela", cabecalho("SEQUENCIAL_TABELA_PRECO")->Value()}})
            ->IsEmpty())
        Recusa(QStringLiteral("Este produto não pertence à esta tabela! "), ui::mtError);

    // 4. The table price the item had.
    const QVariant tabelaAnterior = item("VALOR_UNITARIO_TABELA")->Value();
    // Stays 0 when step 5 does not run.
    double precoMinimo = 0;
    const double unitario = Centavos(item("VALOR_UNITARIO")->AsFloat());
    // Ends in Recusa, so it does not return: the lines after the price checks are reached only
    // with an accepted price.
    auto abaixo = [](double valor) {
        Recusa(rtl::Format(QStringLiteral("Valor unitário não pode ser menor que %.2F !"), {valor}), ui::mtWarning);
    };

    // 5. The price table's floor.
    if (ValidaTabelaPreco()) {
        const QString tipoPreco = BuscaValorCampo(QStringLiteral("VELDA_VEN.TABELA_PRECO"), QStringLiteral("TIPO_PRECO"),
                                                  QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
                                                  cabecalho("SEQUENCIAL_TABELA_PRECO")->Value())
                                      .toString();
        const double vista = Numero(LeConfiguracao(QStringLiteral("CONDICAO_PAGAMENTO_VISTA")));
        QVariant condicao = cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value();
        // For these two table types the configured condition replaces the order's own, but only in
        // the query of this step; step 7 still passes the order's condition. A setting of 0 or
        // none leaves the order's condition in use.
        if ((tipoPreco == QLatin1String("CA") || tipoPreco == QLatin1String("CO")) && vista != 0) condicao = vista;
        const bool peso = item("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P");
        const double quantidade = item("QUANTIDADE")->AsFloat();
        Q_PPL_TABELA_PRECO.Close();
        auto parametro = [this](const char* nome, const QVariant& valor) {
            data::Param* p = Q_PPL_TABELA_PRECO.ParamByName(QLatin1String(nome));
            if (!valor.isValid()) p->SetDataType(data::ftFloat);
            p->SetValue(valor);
        };
        parametro("SEQ_TABELA_PRECO", cabecalho("SEQUENCIAL_TABELA_PRECO")->Value());
        parametro("SEQ_PRODUTO", item("SEQUENCIAL_PRODUTO")->Value());
        parametro("CODIGO_EMPRESA", cabecalho("CODIGO_EMPRESA")->Value());
        parametro("CODIGO_CLIENTE", cabecalho("CODIGO_CLIENTE")->Value());
        parametro("SEQ_CONDICAO_PAGAMENTO", condicao);
        parametro("DATA", cabecalho("DATA_EMISSAO")->Value());
        parametro("SEQUENCIAL_LINHA", sequencial_linha);
        parametro("SEQUENCIAL_REGIAO_VENDA", cabecalho("SEQUENCIAL_REGIAO_VENDA")->Value());
        parametro("CODIGO_REPRESENTANTE", cabecalho("CODIGO_REPRESENTANTE")->Value());
        parametro("SEQ_ESPECIE_COBRANCA", cabecalho("ID_ESPECIE_COBRANCA")->Value());
        parametro("ID_SECAO_COMERCIAL", cabecalho("ID_SECAO_COMERCIAL")->Value());
        // The rule is looked up by gross weight, while the line totals use net weight. A P item
        // already has its weight as quantity; 10 units with gross weight 2.6 are passed as 26.
        parametro("PESO", peso ? quantidade : quantidade * item("PESO_BRUTO")->AsFloat());
        Q_PPL_TABELA_PRECO.Open();
        auto regra = [this](const char* nome) { return Q_PPL_TABELA_PRECO.FieldByName(QLatin1String(nome)); };
        precoMinimo = regra("PRECO_MINIMO")->AsFloat();
        // With a base table, the floor is the base price, eased by a released or promotional
        // price. Without one, the floor is the minimum price.
        if (regra("TABELA_PRECO_BASE")->AsFloat() != 0) {
            if (regra("SEQUENCIAL_PRODUTO_BASE")->AsString().isEmpty()) {
                ui::MessageDlg(QStringLiteral("O Produto ") + item("CODIGO_PRODUTO")->AsString() +
                                   QStringLiteral(" não está informado na Tabela Base ") + regra("NUMERO_TABELA_BASE")->AsString() +
                                   QStringLiteral(" .Verifique!"),
                               ui::mtWarning, {ui::mbOK});
                rtl::Abort();
            }
            // Take a base price of 10.00 and a typed price of 9.00. A released price of 8.50
            // accepts it and one of 9.50 refuses it. With no released price, a promotion of 8.80
            // accepts it, one of 9.20 refuses it, and no promotion refuses it against 10.00. At
            // 10.00 or more neither is looked at.
            if (Centavos(regra("PRECO_BASE")->AsFloat()) > unitario) {
                const double liberado = regra("PRECO_LIBERADO")->AsFloat();
                const double promocao = Centavos(regra("PRECO_PROMOCAO")->AsFloat());
                // A released price takes precedence: when it is above zero the promotion is not
                // consulted, even if the promotion is lower.
                if (liberado > 0) {
                    if (Centavos(liberado) > unitario) abaixo(liberado);
                } else if (promocao <= 0) {
                    abaixo(regra("PRECO_BASE")->AsFloat());
                } else if (unitario < promocao) {
                    abaixo(promocao);
                }
            }
        } else if (Centavos(precoMinimo) > unitario) {
            abaixo(precoMinimo);
        }
        // The minimum price is stored in both branches, also where the check was made against the
        // base table.
        item("VALOR_UNITARIO_TABELA")->SetAsFloat(precoMinimo);
        item("PESO_MINIMO_NEGOCIADO")->SetValue(regra("PESO_MINIMO_NEGOCIADO")->Value());
        item("VALOR_UNITARIO_MINIMO")->SetAsFloat(precoMinimo);
    }

    // 6. A re-invoicing keeps the returned sale's table price.
    if (F_DevolucaoMercadoria && F_DevolucaoMercadoria->tipo_devolucao == TF_DevolucaoMercadoria::Refaturamento) {
        // Undoes what step 5 wrote to this field. The negotiated weight and the minimum price from
        // step 5 remain, and the return skips the agent rule below.
        item("VALOR_UNITARIO_TABELA")->SetValue(tabelaAnterior);
        return;
    }

    // 7, 8. Agents paid on a composition "O" store the table's price.
    Q_TipoComissao.Close();
    Q_TipoComissao.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(cabecalho("CODIGO_REPRESENTANTE")->Value());
    Q_TipoComissao.Open();
    // An agent with no commission type, or with another composition, keeps the table price as the
    // earlier steps left it.
    if (Q_TipoComissao.IsEmpty() || Q_TipoComissao.FieldByName(QStringLiteral("COMPOSICAO"))->AsString() != QLatin1String("O"))
        return;
    // The setting decides the source: "T" asks the database function for the price, any other
    // value uses the minimum price found in step 5.
    if (LeConfiguracao(QStringLiteral("valor_unitario_tabela_preco")).toString() == QLatin1String("T")) {
        auto q = Le(QStringLiteral("SELECT VELDA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:tabela, :produto, :linha, :condicao,\n"
                                   "  :cliente, :regiao) VALOR_TABELA FROM DUAL"),
                    {{"tabela", cabecalho("SEQUENCIAL_TABELA_PRECO")->Value()},
                     {"produto", item("SEQUENCIAL_PRODUTO")->Value()},
                     {"linha", sequencial_linha},
                     {"condicao", cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()},
                     {"cliente", cabecalho("CODIGO_CLIENTE")->Value()},
                     {"regiao", cabecalho("SEQUENCIAL_REGIAO_VENDA")->Value()}});
        item("VALOR_UNITARIO_TABELA")->SetValue(q->FieldByName(QStringLiteral("VALOR_TABELA"))->Value());
    } else {
        item("VALOR_UNITARIO_TABELA")->SetAsFloat(precoMinimo);
    }
}

// Saves the posted row and reads everything again, which brings the unit back as UN or KG and the
// totals as the database calculates them.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(data::Dataset& d) {
    // The key is read before the reload closes the dataset, so that AbreItens can return to the
    // same item instead of the first one.
    const QVariant chave = d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    Q_Item_Pedido.ApplyUpdates();
    Data_Base().CommitAtOnce({&Q_Item_Pedido});
    AbreItens(chave);
    FocaQuantidade();
}
