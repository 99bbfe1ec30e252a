/*
 * Holds the SQL and builds the window with which a loading list is turned into outgoing notes. The
 * constructor first gives each query its text and events, then lays out the controls and binds
 * grids and footer totals to the data sources; no query is opened along the way. Goods flow from
 * the list query in the upper grid to the cached item dataset in the lower one, and the box
 * queries decide which weighed boxes back an item. The small accessors at the end keep no copy of
 * the list: they read the current row of F_Faturamento on each call, so moving that row changes
 * what this screen works on.
 */
#include "sales/invoicing/U_Gera_Nota_Saida.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"

// Null while no screen is alive, so a reader has to test it first. It points to the form without
// owning it.
TF_Gera_Nota_Saida* F_Gera_Nota_Saida = nullptr;

namespace {

// The goods of the list still to be put on notes: per order item, the shipped quantity less what the
// list's notes already hold of the product.
const char* const kItemPedido = R"(SELECT * FROM (
SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,
       P.CODIGO_UNIDADE_MEDIDA, P.SEQUENCIAL_LINHA, P.ESPECIE_VOLUME, P.MARCA, IP.VALOR_UNITARIO VALOR,
       NVL(IP.DESCONTO, 0) DESCONTO, IP.QUANTIDADE_PESO PESO,
       NVL(IP.QUANTIDADE_EXPEDIDO, 0) - NVL((SELECT SUM(S.QUANTIDADE) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO S
                 JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
                WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
                  AND S.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO), 0) QUANTIDADE,
       ROUND(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'
                  THEN NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(IP.PESO_BRUTO, 0) * NVL(IP.VALOR_UNITARIO, 0)
                  ELSE NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(IP.VALOR_UNITARIO, 0) END, 2) VALOR_TOTAL
  FROM VELDA_VEN.ITEM_PEDIDO IP
  JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
 WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) X
 WHERE QUANTIDADE <> 0
 ORDER BY DESCRICAO)";

// A list marked for distribution: one row per product of the whole list.
const char* const kItemPedidoDistribuir = R"(SELECT * FROM (
SELECT 0 SEQUENCIAL_ITEM_PEDIDO, 0 SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,
       P.CODIGO_UNIDADE_MEDIDA, P.SEQUENCIAL_LINHA, P.ESPECIE_VOLUME, P.MARCA, 0 VALOR, 0 DESCONTO,
       SUM(NVL(IP.QUANTIDADE_PESO, 0)) PESO,
       SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) - NVL((SELECT SUM(S.QUANTIDADE) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO S
                 JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
                WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
                  AND S.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO), 0) QUANTIDADE,
       0 VALOR_TOTAL
  FROM VELDA_VEN.ITEM_PEDIDO IP
  JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
 WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 GROUP BY IP.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA, P.SEQUENCIAL_LINHA,
          P.ESPECIE_VOLUME, P.MARCA) X
 WHERE QUANTIDADE <> 0
 ORDER BY DESCRICAO)";

// The value of an item as the note shows it: by unit for "U" items, by weight otherwise.
#define VALOR_ITEM(I)                                                                                        \
    "ROUND(CASE WHEN " I ".TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(" I ".QUANTIDADE, 0) ELSE NVL(" I ".PESO, 0) END * " \
    "(NVL(" I ".VALOR_UNITARIO, 0) - NVL(" I ".VALOR_UNITARIO, 0) * NVL(" I ".DESCONTO, 0) / 100), 2)"

// Items of one note, with the note's three totals repeated on every row so that the footer texts
// can show them from whichever row is current. The totals are subselects over the stored items, so
// a row that is still cached counts only after it is applied and the query reopened. Value
// example: a "U" item of 10 units at 5.00 with a DESCONTO of 10 gives 10 * (5.00 - 0.50) = 45.00;
// for another type the weight takes the place of the 10. The LEFT JOIN keeps an item whose product
// row is not found.
const char* const kItemSaida =
    "SELECT I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO,\n"
    "       I.TIPO_UNIDADE_MEDIDA, I.DESCONTO, I.PESO, I.VALOR_UNITARIO_PAUTA, I.CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       I.CODIGO_NATUREZA_OPERACAO, P.CODIGO_PRODUTO, P.DESCRICAO, P.ESPECIE_VOLUME, P.MARCA,\n"
    "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,\n"
    "       " VALOR_ITEM("I") " VALOR_TOTAL,\n"
    "       (SELECT SUM(NVL(T.QUANTIDADE, 0)) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO T\n"
    "         WHERE T.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA) TOTAL_PECAS,\n"
    "       (SELECT SUM(" VALOR_ITEM("T") ") FROM VELDA_VEN.ITEM_SAIDA_PRODUTO T\n"
    "         WHERE T.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_GERAL,\n"
    "       (SELECT SUM(NVL(T.PESO, 0)) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO T\n"
    "         WHERE T.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA) PESO_TOTAL_GERAL\n"
    "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";

// The item values already carry the percentage discount of each item; TOTAL_DESCONTOS is a
// separate sum, from NOTA_SAIDA_DESCONTO. Products of 1000, discounts of 50 and freight of 30 give
// a TOTAL_NOTA of 980. Selecting from DUAL with NVL around each part returns exactly one row even
// for a note without items, whose total is then the freight less the discounts, so the caller can
// read the fields without testing for empty.
const char* const kTotais =
    "SELECT TOTAL_PRODUTOS, TOTAL_DESCONTOS, TOTAL_PRODUTOS - TOTAL_DESCONTOS + VALOR_FRETE TOTAL_NOTA FROM (\n"
    "SELECT NVL((SELECT SUM(" VALOR_ITEM("I") ") FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "             WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA), 0) TOTAL_PRODUTOS,\n"
    "       NVL((SELECT SUM(D.VALOR) FROM VELDA_MAT.NOTA_SAIDA_DESCONTO D\n"
    "             WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA), 0) TOTAL_DESCONTOS,\n"
    "       NVL(:VALOR_FRETE, 0) VALOR_FRETE FROM DUAL) X";

#undef VALOR_ITEM

// Free boxes: not distributed and not on a note item.
const char* const kLoteLivre = "NVL(L.DISTRIBUIDO, 0) = 0 AND L.ID_ITEM_SAIDA_PRODUTO IS NULL";

}  // namespace

// Each data source is given the address of its query, so the members have to stay declared in an
// order that puts the query before its source. The body then sets the window up in two stages,
// datasets and controls, and publishes the form last.
TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Gera_Nota_Saida")),
      Q_Pedido(&Data_Base(), "Q_Pedido"),
      Q_Item_Pedido(&Data_Base(), "Q_Item_Pedido"),
      DS_Item_Pedido(&Q_Item_Pedido, QStringLiteral("DS_Item_Pedido")),
      Q_ItemPedidoDistribuir(&Data_Base(), "Q_ItemPedidoDistribuir"),
      Q_Item_Saida(&Data_Base(), "Q_Item_Saida"),
      Upd_Item_Saida("Upd_Item_Saida"),
      DS_Item_Saida(&Q_Item_Saida, QStringLiteral("DS_Item_Saida")),
      Q_Peso_Romaneio(&Data_Base(), "Q_Peso_Romaneio"),
      DS_Peso_Romaneio(&Q_Peso_Romaneio, QStringLiteral("DS_Peso_Romaneio")),
      Q_Totais(&Data_Base(), "Q_Totais"),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_NumeroNFe(&Data_Base(), "Q_NumeroNFe"),
      Q_CategoriaPedido(&Data_Base(), "Q_CategoriaPedido"),
      Q_GrupoIcms(&Data_Base(), "Q_GrupoIcms"),
      Q_Item_Pedido_Lote(&Data_Base(), "Q_Item_Pedido_Lote"),
      Q_BkpItemPedidoLote(&Data_Base(), "Q_BkpItemPedidoLote"),
      Q_ItemLoteDistribuir(&Data_Base(), "Q_ItemLoteDistribuir"),
      Q_Composicao(&Data_Base(), "Q_Composicao"),
      Q_ExisteComposicao(&Data_Base(), "Q_ExisteComposicao"),
      Q_ExisteSimilar(&Data_Base(), "Q_ExisteSimilar") {
    SetCaption(QStringLiteral("Gera Nota Fiscal"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(900);
    SetClientHeight(560);
    // With key preview the form's own OnKeyDown receives keys typed in its controls, which a
    // shortcut such as the F9 named in the hint of b_executa needs in order to work from any
    // field.
    SetKeyPreview(true);
    CriaDatasets();
    CriaControles();
    // The handlers capture this and are stored in the form itself, so they live no longer than the
    // object they point to.
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) { FormKeyDown(s, key, shift); };
    // Set as the last step, so code that finds the pointer non-null finds datasets and controls
    // already built, and an exception thrown earlier in the constructor leaves no pointer to a
    // half-made form.
    F_Gera_Nota_Saida = this;
}

TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida() {
    // The comparison matters when a second screen was created while this one lived: the pointer
    // then belongs to the newer form and must survive the end of the older one.
    if (F_Gera_Nota_Saida == this) F_Gera_Nota_Saida = nullptr;
}

// Sets texts, update statements and events, but opens nothing: the parameters, such as the list
// and the note, are bound by the methods that open each query.
void TF_Gera_Nota_Saida::CriaDatasets() {
    Q_Pedido.SQL().SetText(QStringLiteral(
        "SELECT * FROM VELDA_VEN.V_PEDIDO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO"));
    // The constant is local to this unit, so the member makes the text per order item available to
    // the class's other units. It is needed because Q_Item_Pedido can be given the text for
    // distribution instead, after which the query itself no longer holds this one.
    sqlItemPedido_ = QString::fromUtf8(kItemPedido);
    Q_Item_Pedido.SQL().SetText(sqlItemPedido_);
    Q_ItemPedidoDistribuir.SQL().SetText(QString::fromUtf8(kItemPedidoDistribuir));

    Q_Item_Saida.SQL().SetText(QString::fromUtf8(kItemSaida));
    // A posted or deleted row stays in memory until the updates are applied, and then the
    // statements of Upd_Item_Saida carry it to the table. The query joins PRODUTO and computes
    // columns, so the statements must name the table's own columns themselves.
    Q_Item_Saida.SetCachedUpdates(true);
    // Adding a column that the item must store means changing both this statement and kItemSaida,
    // since the parameters take their values from the dataset's fields of the same name. The '040'
    // is used when the item carries no tax situation, which happens if the ICMS row found in
    // Q_Item_SaidaBeforePost has a null there.
    Upd_Item_Saida.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,\n"
        "  QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA,\n"
        "  CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO)\n"
        "VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO,\n"
        "  :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA, NVL(:CODIGO_SITUACAO_TRIBUTARIA, '040'),\n"
        "  :CODIGO_NATUREZA_OPERACAO)"));
    // The OLD_ prefix asks for the value the field had when the row was read, so the delete finds
    // the stored row.
    Upd_Item_Saida.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);
    // For a new item these run in the order AfterInsert (key and zeros), BeforePost (boxes, checks
    // and tax codes), AfterPost. A removal goes through AfterDelete, which frees the boxes.
    Q_Item_Saida.AfterInsert = [this](data::Dataset& d) { Q_Item_SaidaAfterInsert(d); };
    Q_Item_Saida.BeforePost = [this](data::Dataset& d) { Q_Item_SaidaBeforePost(d); };
    Q_Item_Saida.AfterPost = [this](data::Dataset& d) { Q_Item_SaidaAfterPost(d); };
    Q_Item_Saida.AfterDelete = [this](data::Dataset& d) { Q_Item_SaidaAfterDelete(d); };
    // Formats belong to the field objects, so they are given after each opening, when the fields
    // exist. Quantities and weights show three decimals. FindField with the test for null lets a
    // column be missing from the text without breaking the opening.
    Q_Item_Saida.AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"QUANTIDADE", "PESO", "TOTAL_PECAS", "PESO_TOTAL_GERAL"})
            if (data::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral("#,##0.000"));
        // Money shows two decimals, matching the ROUND(..., 2) of the item value.
        for (const char* campo : {"VALOR_UNITARIO", "VALOR_TOTAL", "VALOR_TOTAL_GERAL"})
            if (data::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    };
    // Serves both texts that Q_Item_Pedido can hold, since each of them returns QUANTIDADE and
    // PESO.
    Q_Item_Pedido.AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"QUANTIDADE", "PESO"})
            if (data::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral("#,##0.000"));
    };

    // Net weight of the list's stored items over its notes, leaving out those in situation C or R.
    // NVL turns a null SITUACAO into a blank because NULL NOT IN (...) is not true in SQL, and
    // such notes would otherwise drop out of the sum. The aggregate returns one row even when
    // nothing matches, and the outer NVL makes that row 0.
    Q_Peso_Romaneio.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(I.PESO), 0) PESO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')"));
    Q_Peso_Romaneio.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("PESO"))->SetDisplayFormat(QStringLiteral("#,##0.000"));
    };
    // Both places that name :SEQUENCIAL_NOTA_SAIDA in this text mean the same note;
    // Atualiza_Totais binds it once by name, together with the freight.
    Q_Totais.SQL().SetText(QString::fromUtf8(kTotais));
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT UTILIZA_ORDEM_CARREGAMENTO, CONSULTA_SINTEGRA, CONSULTA_SINTEGRA_ZIZEVIDI, UTILIZA_FRETE_PEDIDO, SERIE,\n"
        "       ESPECIE FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Each opening runs the database function again, so two openings need not give the same
    // number: a caller has to keep the value it read.
    Q_NumeroNFe.SQL().SetText(
        QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, 'NS') NUMERO_NOTA FROM DUAL"));
    // The orders of one list may belong to several categories, so more than one row can come back.
    // IN keeps a category from repeating for each of its orders, and the ordering by key makes the
    // first row the same at each reading.
    Q_CategoriaPedido.SQL().SetText(QStringLiteral(
        "SELECT C.GERA_DOC_SEM_VALIDADE_FISCAL, C.SERIE, C.ESPECIE FROM VELDA_VEN.CATEGORIA_PEDIDO C\n"
        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO IN (SELECT P.SEQUENCIAL_CATEGORIA_PEDIDO FROM VELDA_VEN.PEDIDO P\n"
        "                                           WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)\n"
        " ORDER BY C.SEQUENCIAL_CATEGORIA_PEDIDO"));
    // Finds the tax situation and nature of operation by three keys: the product's ICMS group, the
    // order category and the region of the customer's state. If the customer or its state is not
    // found the subselect is null, the comparison with DESTINO fails and no row comes back, which
    // makes Q_Item_SaidaBeforePost refuse the item.
    Q_GrupoIcms.SQL().SetText(QStringLiteral(
        "SELECT G.CODIGO_SITUACAO_TRIBUTARIA, G.CODIGO_NATUREZA_OPERACAO\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS G\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS\n"
        " WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
        "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND G.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM VELDA_MAT.ESTADO E\n"
        "                               JOIN VELDA_FIN.CLIENTE C ON C.UF = E.UF\n"
        "                              WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)"));

    // Boxes. Each takes the product, and the list where it needs it; the caller reads as many as it may take.
    const QString colunas = QStringLiteral("SELECT L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0) PESO, "
                                           "NVL(L.PESO_EMBALAGEM, 0) PESO_EMBALAGEM FROM VELDA_VEN.ITEM_PEDIDO_LOTE L\n");
    // Widens the search to the boxes of every order on the list. The text ends in "AND ", so a
    // condition has to follow it; both uses of the box filters append kLoteLivre.
    const QString doRomaneio = QStringLiteral(
        " WHERE L.SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "   JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)\n"
        "   AND L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND ");
    // The narrow search: boxes of one order item, with no condition on the product. Its single
    // parameter is taken by ParametrosLote from the product row chosen in the item dialog.
    Q_BkpItemPedidoLote.SQL().SetText(colunas +
                                      QStringLiteral(" WHERE L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND ") +
                                      QString::fromLatin1(kLoteLivre));
    // The wide search, by list and product. It serves lists marked for distribution, whose goods
    // rows are grouped by product and carry 0 as order item, so the narrow search could not be
    // used for them.
    Q_ItemLoteDistribuir.SQL().SetText(colunas + doRomaneio + QString::fromLatin1(kLoteLivre) +
                                       QString());
    // Children of a composition and substitutes read the list's boxes of the child / substitute.
    Q_Composicao.SQL().SetText(Q_ItemLoteDistribuir.SQL().Text());
    // Returns rows only for a product whose ROMANEIO_COMPOSICAO is 1. An empty result is therefore
    // the answer "ship the product itself", and EscolheLotes goes on to the product's own boxes.
    // QUANTIDADE is how many boxes of the child go with one unit of the parent.
    Q_ExisteComposicao.SQL().SetText(QStringLiteral(
        "SELECT C.SEQUENCIAL_PRODUTO_FILHO, NVL(C.QUANTIDADE, 0) QUANTIDADE FROM VELDA_VEN.COMPOSICAO C\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
        " WHERE C.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND NVL(P.ROMANEIO_COMPOSICAO, 0) = 1\n"
        " ORDER BY C.SEQUENCIAL_PRODUTO_FILHO"));
    // Read when the product's own boxes add up to no weight. The ordering fixes the sequence in
    // which the PRODUTO_SUBSTITUIDO rows are tried.
    Q_ExisteSimilar.SQL().SetText(QStringLiteral(
        "SELECT G.PRODUTO_SUBSTITUIDO FROM VELDA_VEN.GRUPO_PRODUTO G WHERE G.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
        " ORDER BY G.PRODUTO_SUBSTITUIDO"));
}

// The controls are made with this form as their owner, and the destructor deletes none of them.
// Local helpers build the repeated kinds; whatever they need later, such as a handler or a button,
// is captured by value because the stored events outlive this method.
void TF_Gera_Nota_Saida::CriaControles() {
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint,
                        void (TF_Gera_Nota_Saida::*handler)(ui::Component&)) {
        auto* b = CriaBotaoBarra(this, ToolBar1, nome, caption, hint);
        // The member pointer is called on this form, so the toolbar buttons share one piece of
        // wiring and each names just its method.
        b->OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
        return b;
    };
    b_executa = botao(QStringLiteral("b_executa"), QStringLiteral("&Gerar Nota"), QStringLiteral("Gerar Nota [F9]"),
                      &TF_Gera_Nota_Saida::b_executaClick);
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), QStringLiteral("&Adiciona"), QStringLiteral("Adiciona Produto"),
                         &TF_Gera_Nota_Saida::SpeedButton1Click);
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), QStringLiteral("&Remove"), QStringLiteral("Remove Produto"),
                         &TF_Gera_Nota_Saida::SpeedButton2Click);
    SpeedButton3 = botao(QStringLiteral("SpeedButton3"), QStringLiteral("&Nova Nota"), QStringLiteral("Nova Nota"),
                         &TF_Gera_Nota_Saida::SpeedButton3Click);
    b_Detalhe = botao(QStringLiteral("b_Detalhe"), QStringLiteral("&Detalhes"), QStringLiteral("Notas Fiscais do Romaneio"),
                      &TF_Gera_Nota_Saida::b_DetalheClick);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetBounds(0, 40, 900, 100);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int w = 90) {
        auto* l = new ui::Label(this, nome, Panel1);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    // Small "..." buttons beside a code field; clicking one and pressing F3 in the field lead to
    // the same handler.
    auto pesquisa = [this](const QString& nome, int x, int y, void (TF_Gera_Nota_Saida::*handler)(ui::Component&)) {
        auto* b = new ui::SpeedButton(this, nome, Panel1);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 22, 21);
        b->OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
        return b;
    };
    // Returns a key handler that holds a copy of the button's pointer, so the button must already
    // exist when f3 is called: b_cliente is created before Edit2 gets its handler, and b_categoria
    // before Edit3. The Enabled test keeps F3 from opening a lookup that the mouse could not open.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Cliente"), 8, 6);
    Edit2 = new ui::Edit(this, QStringLiteral("Edit2"), Panel1);
    Edit2->SetBounds(8, 22, 80, 21);
    b_cliente = pesquisa(QStringLiteral("b_cliente"), 90, 22, &TF_Gera_Nota_Saida::b_clienteClick);
    Label4 = rotulo(QStringLiteral("Label4"), QString(), 118, 25, 300);
    Edit2->OnKeyDown = f3(b_cliente);
    // Leaving the field runs the exit handler, so a typed code and one picked by the lookup button
    // are separate ways in.
    Edit2->OnExit = [this](ui::Component& s) { Edit2Exit(s); };
    Label6 = rotulo(QStringLiteral("Label6"), QStringLiteral("Categoria"), 8, 50);
    Edit3 = new ui::Edit(this, QStringLiteral("Edit3"), Panel1);
    Edit3->SetBounds(8, 66, 80, 21);
    b_categoria = pesquisa(QStringLiteral("b_categoria"), 90, 66, &TF_Gera_Nota_Saida::b_categoriaClick);
    Label7 = rotulo(QStringLiteral("Label7"), QString(), 118, 69, 300);
    Edit3->OnKeyDown = f3(b_categoria);
    Edit3->OnExit = [this](ui::Component& s) { Edit3Exit(s); };
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Emissão"), 430, 6);
    DataEmissao = new ui::DateEdit(this, QStringLiteral("DataEmissao"), Panel1);
    DataEmissao->SetBounds(430, 22, 100, 21);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Saída"), 540, 6);
    DataSaida = new ui::DateEdit(this, QStringLiteral("DataSaida"), Panel1);
    DataSaida->SetBounds(540, 22, 100, 21);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), Panel1);
    CheckBox1->SetCaption(QStringLiteral("Utiliza Pauta"));
    CheckBox1->SetBounds(430, 68, 110, 17);
    CheckBox1->SetChecked(true);
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Nota"), 660, 6);
    Label8 = rotulo(QStringLiteral("Label8"), QString(), 660, 22, 120);
    Label8->SetFontStyle(ui::fsBold);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(0, 144, 900, 170);
    DBGrid1->SetReadOnly(true);
    // The grid follows the current row of Q_Item_Pedido, which Q_Item_SaidaAfterPost moves forward
    // after an item is posted.
    DBGrid1->SetDataSource(&DS_Item_Pedido);
    // The titles hold accented letters and are converted from UTF-8 below; the field names are
    // plain ASCII, for which Latin-1 is enough.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Produto", 70}, Coluna{"DESCRICAO", "Descrição", 330},
                            Coluna{"CODIGO_UNIDADE_MEDIDA", "Unidade", 60}, Coluna{"QUANTIDADE", "Quantidade", 90},
                            Coluna{"PESO", "Peso", 90}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), this);
    DBGrid2->SetBounds(0, 318, 900, 190);
    // Read-only because items change through the item dialog, where the boxes, the balance and the
    // tax codes are settled together with the row.
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetDataSource(&DS_Item_Saida);
    // The unit column shows the decoded text of TIPO_UNIDADE_MEDIDA rather than the stored letter,
    // and DESCONTO is a percentage, not an amount.
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Produto", 70}, Coluna{"DESCRICAO", "Descrição", 260},
                            Coluna{"DESCRICAO_TIPO_UNIDADE", "Unidade", 60}, Coluna{"QUANTIDADE", "Quantidade", 80},
                            Coluna{"PESO", "Peso", 80}, Coluna{"VALOR_UNITARIO", "Valor Unitário", 90},
                            Coluna{"DESCONTO", "Desc (%)", 60}, Coluna{"VALOR_TOTAL", "Valor Total", 100}}) {
        auto* col = DBGrid2->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    // The caption must be set before the bounds, since the width read back from the label depends
    // on it.
    auto rodape = [this](const QString& nome, const QString& texto, int x) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, 520, l->Width(), 15);  // as wide as its caption, clear of the total beside it
        return l;
    };
    // Shows one field of the data source's current row. For the item source that is enough for a
    // total, because kItemSaida repeats the totals on each row; a note without items has no row to
    // show.
    auto total = [this](const QString& nome, data::DataSource* ds, const QString& campo, int x) {
        auto* t = new ui::DBText(this, nome, this);
        t->SetBounds(x, 520, 100, 15);
        t->Bind(ds, campo);
        return t;
    };
    Label9 = rodape(QStringLiteral("Label9"), QStringLiteral("Peso Total Distribuído"), 8);
    // This weight covers the notes of the whole list, while the two totals to its right belong to
    // the current note alone.
    DBText1 = total(QStringLiteral("DBText1"), &DS_Peso_Romaneio, QStringLiteral("PESO"), 150);
    Label10 = rodape(QStringLiteral("Label10"), QStringLiteral("Total Peças"), 520);
    DBText2 = total(QStringLiteral("DBText2"), &DS_Item_Saida, QStringLiteral("TOTAL_PECAS"), 600);
    Label11 = rodape(QStringLiteral("Label11"), QStringLiteral("Total Quilos"), 700);
    DBText3 = total(QStringLiteral("DBText3"), &DS_Item_Saida, QStringLiteral("PESO_TOTAL_GERAL"), 790);
}

// Key of the list on which the invoicing screen stands, or 0 when that screen is absent or shows
// no list. Callers bind the result straight into queries, so 0 stands for "no list".
double TF_Gera_Nota_Saida::Romaneio() const {
    if (!F_Faturamento || F_Faturamento->Q_Romaneio->IsEmpty()) return 0;
    // Keys are handled as double throughout the class, which is exact for whole numbers up to
    // 2^53.
    return F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
}

// Exactly "C" marks a list for distribution; any other value, or no list, gives false. The answer
// decides in EscolheLotes whether an item may take boxes from the whole list or just those of its
// own order item.
bool TF_Gera_Nota_Saida::Distribuir() const {
    if (!F_Faturamento || F_Faturamento->Q_Romaneio->IsEmpty()) return false;
    return F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() == QLatin1String("C");
}

double TF_Gera_Nota_Saida::EmpresaRomaneio() const {
    if (!F_Faturamento || F_Faturamento->Q_Romaneio->IsEmpty()) return 0;
    return F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

// The company chosen in the invoicing screen wins over the list's own. With company 3 chosen and a
// list of company 5 the result is 3; with no company chosen it is 5, and with no list either it is
// 0.
double TF_Gera_Nota_Saida::EmpresaParametros() const {
    double empresa = 0;
    // Active is tested before IsEmpty so that a company query that was not opened counts as no
    // choice.
    if (F_Faturamento && F_Faturamento->Q_Empresa->Active() && !F_Faturamento->Q_Empresa->IsEmpty())
        empresa = F_Faturamento->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // "<Todas>" holds no parameters: the note follows its list's company.
    return empresa > 0 ? empresa : EmpresaRomaneio();
}

// Takes the date from whichever of two edits is in use. Without the invoicing screen the result is
// a null QDate, which isValid() reports as false.
QDate TF_Gera_Nota_Saida::DataFaturamento() const {
    if (!F_Faturamento) return QDate();
    // Under the billing-date control the date shows on its own panel.
    return F_Faturamento->FparametroControleDataFaturamento == 1 ? F_Faturamento->DataFaturamentoControleEdit->Date()
                                                                  : F_Faturamento->DataFaturamentoEdit->Date();
}
