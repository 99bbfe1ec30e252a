/*
 * Shows and edits one note of the invoiced-notes list: header, items, transport, values and
 * titles. The header controls are bound to the list's own note query, so there is no second copy
 * of the row; the detail queries are opened by the note's key through AbreDaNota. FormShow picks
 * the item and title SQL by the company's branch. Item changes go through the item editor, after
 * which Atualiza_Totais writes new totals into the note row, still unsaved. Title operations end
 * in AbreTitulos, which reloads the grid and decides whether titles may still be generated.
 */
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida_Item.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

// An item's discounted unit value.
#define DESCONTADO "(I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100)"
// The value base of an item with weighing batches (or, in the second form, its own weight): the weight
// when the item has no unit of its own and the product is sold by "KG", the product's gross weight when
// the item's own unit is "KG", else the quantity.
#define BASE_LOTES(peso)                                                                             \
    "(CASE WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN (CASE WHEN P.CODIGO_UNIDADE_MEDIDA = 'KG' THEN " peso \
    " ELSE I.QUANTIDADE END) ELSE (CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN P.PESO_BRUTO ELSE "       \
    "I.QUANTIDADE END) END)"
// The select list shared by the item queries, so that both halves of the union in SqlItens have
// the same columns in the same order. %1 takes the expression shown as QUANTIDADE and %2 the one
// shown as VALOR_TOTAL.
#define COLUNAS_ITEM                                                                                        \
    "I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, %1 QUANTIDADE, I.VALOR_UNITARIO,\n" \
    "       I.VALOR_UNITARIO_PAUTA, I.TIPO_UNIDADE_MEDIDA, I.SEQUENCIAL_CONTA_CORRENTE, I.DESCONTO, I.PESO,\n"      \
    "       I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS, I.ALIQUOTA_REDUCAO, P.CODIGO_UNIDADE_MEDIDA,\n"           \
    "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, P.ESPECIE_VOLUME, P.MARCA,\n"                         \
    "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,\n"     \
    "       TO_NUMBER(%2) VALOR_TOTAL\n"
// The batch weights are summed per item before any join. Joining the batch table directly would
// repeat an item once for each of its batches and multiply its value in the totals.
#define LOTES                                                                                     \
    "(SELECT ID_ITEM_SAIDA_PRODUTO, SUM(PESO) PESO_LOTES FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE " \
    "GROUP BY ID_ITEM_SAIDA_PRODUTO)"

// Lists each item of the note once: the first half takes the items without weighing batches, the
// second those with them, and NOT EXISTS against the join keeps the halves apart. The note
// parameter stands in both halves, and AbreDaNota sets it by name.
QString SqlItens() {
    // The value goes by quantity when the type is 'U' or the item has its own unit, otherwise by
    // weight. With quantity 3, weight 20, unit value 10 and discount 5, the discounted unit value
    // is 9.50, so the total is 28.50 by quantity or 190.00 by weight. A null discount counts as 0.
    const QString semLotes =
        QStringLiteral("SELECT " COLUNAS_ITEM
                       "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
                       "                    WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)\n")
            .arg(QStringLiteral("I.QUANTIDADE"),
                 QStringLiteral("ROUND((CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE WHEN I.CODIGO_UNIDADE_MEDIDA "
                                "IS NULL THEN I.PESO ELSE I.QUANTIDADE END) * " DESCONTADO ", 2)"));
    // Here QUANTIDADE is the sum of the batch weights, not the stored quantity. Batches of 12.5
    // and 7.5 show 20; for a product sold by 'KG', an item without its own unit and a unit value
    // of 4 without discount, the total is 80.00.
    const QString comLotes =
        QStringLiteral("SELECT " COLUNAS_ITEM
                       "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       "  JOIN " LOTES " L ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO\n"
                       " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n")
            .arg(QStringLiteral("L.PESO_LOTES"), QStringLiteral("ROUND(" DESCONTADO " * " BASE_LOTES("L.PESO_LOTES") ", 2)"));
    // The order has to be applied outside the union, since it must run across both halves. The
    // item key keeps the rows in the same places when the query is reopened.
    return QStringLiteral("SELECT * FROM (\n") + semLotes + QStringLiteral("UNION ALL\n") + comLotes +
           QStringLiteral(") X ORDER BY ID_ITEM_SAIDA_PRODUTO");
}

// The item list for FRIG and SOAP companies: one plain select without the batch split, where the
// item's own PESO is the weight base. Weight 20, unit value 5 and discount 10 give 20 * 4.50 =
// 90.00 for a product sold by 'KG' when the item has no unit of its own.
QString SqlItensMetodoC() {
    return QStringLiteral("SELECT " COLUNAS_ITEM
                          "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                          " ORDER BY I.ID_ITEM_SAIDA_PRODUTO")
        .arg(QStringLiteral("I.QUANTIDADE"), QStringLiteral("ROUND(" DESCONTADO " * " BASE_LOTES("I.PESO") ", 2)"));
}

// Each item is rounded to two decimals before the sum, so two items worth 0.335 add up to 0.68 and
// not 0.67. The NVL around each SUM makes a note without items or discounts count as 0; a null
// there would turn the whole total into null. Products 100, discounts 10, freight 8 and IPI 0 give
// TOTAL_NOTA 98.
const char* const SqlTotais =
    "SELECT T.TOTAL_PRODUTOS, T.TOTAL_DESCONTOS,\n"
    "       T.TOTAL_PRODUTOS - T.TOTAL_DESCONTOS + :valor_frete + :Valor_IPI TOTAL_NOTA\n"
    "  FROM (SELECT (SELECT NVL(SUM(ROUND(I.QUANTIDADE * " DESCONTADO ", 2)), 0)\n"
    "                  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "                   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
    "                                    WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO))\n"
    "             + (SELECT NVL(SUM(ROUND(" DESCONTADO " * " BASE_LOTES("L.PESO_LOTES") ", 2)), 0)\n"
    "                  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "                  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "                  JOIN " LOTES " L ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO\n"
    "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) TOTAL_PRODUTOS,\n"
    "               (SELECT NVL(SUM(VALOR), 0) FROM VELDA_MAT.NOTA_SAIDA_DESCONTO\n"
    "                 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) TOTAL_DESCONTOS\n"
    "          FROM DUAL) T";

// Differs from SqlTotais in three ways: the item's own weight is the base, the ICMS substitution
// is added, and 'ES' discounts are left out. NVL(TIPO, ' ') is needed because a null compared with
// <> is not true, which would drop discounts without a type. Products 100, discounts 5 'PR' and 10
// 'ES', freight 8, IPI 2 and substitution 3 give 100 - 5 + 8 + 2 + 3 = 108.
const char* const SqlTotaisMetodoC =
    "SELECT T.TOTAL_PRODUTOS, T.TOTAL_DESCONTOS,\n"
    "       T.TOTAL_PRODUTOS - T.TOTAL_DESCONTOS + :valor_frete + :Valor_IPI + :ICMS_Substituicao TOTAL_NOTA\n"
    "  FROM (SELECT (SELECT NVL(SUM(ROUND(" DESCONTADO " * " BASE_LOTES("I.PESO") ", 2)), 0)\n"
    "                  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "                  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) TOTAL_PRODUTOS,\n"
    "               (SELECT NVL(SUM(VALOR), 0) FROM VELDA_MAT.NOTA_SAIDA_DESCONTO\n"
    "                 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND NVL(TIPO, ' ') <> 'ES') TOTAL_DESCONTOS\n"
    "          FROM DUAL) T";

// The titles linked to the note, or to its order by a link without note; in the second form a link
// without order counts as the note's order.
QString TitulosVinculados(bool pedidoDaNota) {
    // For note 10 of order 7, a link to note 10 and order 7 matches in both forms, and so does a
    // link to order 7 without a note. A link to note 10 without an order matches only in the
    // second form, where the missing order is read as 7; the first form compares 0 with 7.
    return QStringLiteral(
               "   SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, VELDA_MAT.NOTA_SAIDA N\n"
               "    WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
               "      AND (RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR RT.SEQUENCIAL_NOTA_SAIDA IS NULL)\n") +
           (pedidoDaNota ? QStringLiteral("      AND NVL(RT.SEQUENCIAL_PEDIDO, NVL(N.SEQUENCIAL_PEDIDO, 0)) = NVL(N.SEQUENCIAL_PEDIDO, 0)")
                         : QStringLiteral("      AND NVL(RT.SEQUENCIAL_PEDIDO, 0) = NVL(N.SEQUENCIAL_PEDIDO, 0)"));
}

// The title kind and the EMPENHO row are inner joins, so a title needs both to be listed, while
// company, index and collection kind may be missing. MASCARA is selected for the AfterOpen
// handler, which formats VALOR with it.
QString SqlTitulos() {
    return QStringLiteral(
               "SELECT T.*, ET.CODIGO_ESPECIE, SUBSTR(VELDA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40)\n"
               "       DESCRICAO_TITULO,\n"
               "       SUBSTR(VELDA_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,\n"
               "       EM.DESCRICAO DESCRICAO_EMPENHO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\n"
               "       VELDA_FIN.DATA_LIQUIDACAO(T.SEQUENCIAL_TITULO_RECEBER) DATA_LIQUIDACAO,\n"
               "       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
               "       I.DESCRICAO DESCRICAO_INDICE, I.MASCARA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\n"
               "  FROM VELDA_FIN.TITULO_RECEBER T\n"
               "  JOIN VELDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               "  JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
               "  LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
               "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
               "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (\n") +
           TitulosVinculados(false) + QStringLiteral(")\n ORDER BY T.NUMERO_TITULO");
}

// Reads the same kind of list from the view V_TITULO_RECEBER, with the wider link rule. CONTADOR
// is the number of linked titles plus one and is equal on every row: with two titles, both rows
// carry 3.
QString SqlTitulosMetodoC() {
    return QStringLiteral("SELECT V.*, I.MASCARA,\n"
                          "       (SELECT COUNT(*) FROM VELDA_FIN.V_TITULO_RECEBER V2 WHERE V2.SEQUENCIAL_TITULO_RECEBER IN (\n") +
           TitulosVinculados(true) +
           QStringLiteral(")) + 1 CONTADOR\n"
                          "  FROM VELDA_FIN.V_TITULO_RECEBER V\n"
                          "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = V.CODIGO_INDICE\n"
                          " WHERE V.SEQUENCIAL_TITULO_RECEBER IN (\n") +
           TitulosVinculados(true) + QStringLiteral(")\n ORDER BY V.NUMERO_TITULO");
}

#undef DESCONTADO
#undef BASE_LOTES
#undef COLUNAS_ITEM
#undef LOTES

// The note's tax line amount of a tax and taxation type (0 when none).
double ImpostoDaNota(double nota, int imposto, int tributacao) {
    // A tributacao of 0 turns the taxation filter off. Atualiza_Totais uses both cases: (2, 0)
    // adds up all lines of tax 2, and (1, 5) takes only the lines of tax 1 with taxation type 5.
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) VALOR FROM VELDA_FIS.TRIBUTACAO_SAIDA\n"
                                   " WHERE SEQUENCIAL_NOTA_SAIDA = :nota AND CODIGO_TIPO_IMPOSTO = :imposto\n"
                                   "   AND (:tributacao = 0 OR CODIGO_TIPO_TRIBUTACAO = :tributacao)"));
    Q.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    Q.ParamByName(QStringLiteral("imposto"))->SetAsInteger(imposto);
    Q.ParamByName(QStringLiteral("tributacao"))->SetAsInteger(tributacao);
    Q.Open();
    return Q.FieldByName(QStringLiteral("VALOR"))->AsFloat();
}

// The oldest lookup in word-search mode over a select of "LIKE :wordsearch" with the values of its
// other parameters; Null when the user gives up.
QVariant PesquisaPalavra(const QString& sql, int resultado, const std::vector<std::pair<QString, QVariant>>& valores = {}) {
    // Works on the one shared lookup form, so the SQL, the result column and the search mode are
    // set again for each search. The form must already exist.
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    pesquisa.Query->Close();
    pesquisa.Query->SQL().SetText(sql);
    // Only the extra parameters are set here. The :wordsearch parameter is left to the lookup
    // form.
    for (const auto& [nome, valor] : valores) pesquisa.Query->ParamByName(nome)->SetValue(valor);
    // Columns count from 1: the callers pass 2 and have the code as the second column of their
    // select.
    pesquisa.ResultField = resultado;
    pesquisa.WordSearch = true;
    QVariant escolha;
    pesquisa.Open(escolha);
    return escolha;
}
// An invalid variant and a null one both mean that nothing was chosen.
bool Vazio(const QVariant& v) {
    return !v.isValid() || v.isNull();
}
}  // namespace

// Tells whether the client's latest history row is a block ('B'). Several rows on the latest date
// are ordered by falling ID and only the first is read: with ID 10 'B' and ID 11 of another type
// on the same day, the client is not blocked. A client without history isn't either.
bool ClienteBloqueado(double cliente) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT TIPO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
        " WHERE H.CODIGO_CLIENTE = :cliente\n"
        "   AND H.DATA = (SELECT MAX(H2.DATA) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
        "                  WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE)\n"
        " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"));
    Q.ParamByName(QStringLiteral("cliente"))->SetAsFloat(cliente);
    Q.Open();
    return !Q.IsEmpty() && Q.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B");
}

// The constructor turns it on, and nothing in this code turns it off again.
bool TF_Faturamento_Nota_Saida::CriadoDesdeCarga = false;

// Sets up the SQL, the controls and the event handlers, but opens none of the detail queries: the
// note to show is known only when FormShow runs. The data sources are built on the form's own
// query members.
TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(TF_Nota_Faturada* lista)
    : TF_DetailGrid2(lista, QStringLiteral("F_Faturamento_Nota_Saida")),
      Q_Item_Saida(&Data_Base(), "Q_Item_Saida"),
      Upd_Item_Saida("Upd_Item_Saida"),
      DS_Item_Saida(&Q_Item_Saida),
      Q_Item_Saida_MetodoC(&Data_Base(), "Q_Item_Saida_MetodoC"),
      Q_Tributacao_Saida(&Data_Base(), "Q_Tributacao_Saida"),
      DS_Tributacao_Saida(&Q_Tributacao_Saida),
      Q_Desconto_Nota(&Data_Base(), "Q_Desconto_Nota"),
      DS_Desconto_Nota(&Q_Desconto_Nota),
      Q_Total_Desconto(&Data_Base(), "Q_Total_Desconto"),
      DS_Total_Desconto(&Q_Total_Desconto),
      Q_Totais(&Data_Base(), "Q_Totais"),
      Q_Totais_MetodoC(&Data_Base(), "Q_Totais_MetodoC"),
      Q_ValidaPedido(&Data_Base(), "Q_ValidaPedido"),
      Q_Titulos(&Data_Base(), "Q_Titulos"),
      Q_Titulos_MetodoC(&Data_Base(), "Q_Titulos_MetodoC"),
      DS_Titulos(&Q_Titulos),
      lista_(lista) {
    CriadoDesdeCarga = true;
    Q_Item_Saida.SQL().SetText(SqlItens());
    // Edited rows stay in memory until the updates are applied. The select joins several tables,
    // so the update object supplies the statements that write to the item table alone.
    Q_Item_Saida.SetCachedUpdates(true);
    // The OLD_ prefix gives the key as it was before the edit, so the row is found by its stored
    // key. Joined and calculated columns such as DESCRICAO_PRODUTO and VALOR_TOTAL are not
    // written.
    Upd_Item_Saida.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,\n"
        "       TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, DESCONTO = :DESCONTO, PESO = :PESO,\n"
        "       VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
        "       ALIQUOTA_ICMS = :ALIQUOTA_ICMS, ALIQUOTA_REDUCAO = :ALIQUOTA_REDUCAO\n"
        " WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    // The item key and the note key come from Q_Item_SaidaNewRecord, and SEQUENCIAL_PRODUTO from
    // Q_Item_SaidaBeforePost.
    Upd_Item_Saida.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,\n"
        "       QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA,\n"
        "       CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO)\n"
        "VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO,\n"
        "       :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA, :CODIGO_NATUREZA_OPERACAO,\n"
        "       :ALIQUOTA_ICMS, :ALIQUOTA_REDUCAO)"));
    Upd_Item_Saida.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);
    // Serves as a store for the SQL text, which FormShow copies into Q_Item_Saida. The grid, the
    // events and the update object therefore stay on one dataset for both kinds of company. The
    // titles and the totals work the same way.
    Q_Item_Saida_MetodoC.SQL().SetText(SqlItensMetodoC());
    // The left join keeps a tax line whose tax type has no description, and a taxation type
    // outside 1 to 5 shows an empty name.
    Q_Tributacao_Saida.SQL().SetText(QStringLiteral(
        "SELECT T.*, TI.DESCRICAO TIPO_IMPOSTO,\n"
        "       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença', 5,\n"
        "              'Substituição') TIPO_TRIBUTACAO\n"
        "  FROM VELDA_FIS.TRIBUTACAO_SAIDA T\n"
        "  LEFT JOIN VELDA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO"));
    // VALOR_TOTAL is the sum of the note's discounts and is repeated on each row.
    Q_Desconto_Nota.SQL().SetText(QStringLiteral(
        "SELECT D.*, DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca', 'SF',\n"
        "              'Suframa', 'IC', 'ICMS Dispensado') DESCRICAO_TIPO,\n"
        "       (SELECT NVL(SUM(NVL(D2.VALOR, 0)), 0) FROM VELDA_MAT.NOTA_SAIDA_DESCONTO D2\n"
        "         WHERE D2.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL\n"
        "  FROM VELDA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY D.ID_NOTA_SAIDA_DESCONTO"));
    // The aggregate returns one row even for a note without discounts, so the bound text shows 0
    // instead of staying empty.
    Q_Total_Desconto.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(VALOR), 0) TOTAL_DESCONTO FROM VELDA_MAT.NOTA_SAIDA_DESCONTO\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    Q_Titulos.SQL().SetText(SqlTitulos());
    Q_Titulos_MetodoC.SQL().SetText(SqlTitulosMetodoC());
    Q_Totais.SQL().SetText(QString::fromUtf8(SqlTotais));
    Q_Totais_MetodoC.SQL().SetText(QString::fromUtf8(SqlTotaisMetodoC));
    // Returns a row only if the order belongs to the given ROMANEIO; DBE_Numero_PedidoExit tests
    // just for emptiness.
    Q_ValidaPedido.SQL().SetText(QStringLiteral(
        "SELECT 1 FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        " WHERE P.NUMERO_PEDIDO = :PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO"));

    SetCaption(QStringLiteral("Detalhes Nota Fiscal"));
    SetClientWidth(640);
    // 40 pixels stay free above the header and the pages take 294. FormShow works the height out
    // again when it hides the seal fields.
    SetClientHeight(40 + AlturaCabecalho + 294);
    // The data source belongs to the list, so typing in the header changes the list's current row
    // directly. Moving the list to another note would also change what this form shows.
    data::DataSource* ds = &lista->DS_Nota_Fiscal;

    Panel_Cabecalho = new ui::Panel(this, QStringLiteral("Panel_Cabecalho"), this);
    Panel_Cabecalho->SetBounds(0, 40, 640, AlturaCabecalho);
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);  // as wide as its caption, clear of its neighbours
    };
    auto campo = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    // The offset of 3 centres the 15-pixel text beside an edit 21 pixels high: for y = 62 the edit
    // covers 62 to 83 and the text 65 to 80.
    auto texto = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y + 3, largura, 15);
        t->Bind(ds, coluna);
        return t;
    };
    // From here on the name data is a local variable, but data::Field and the like still compile,
    // because a name before :: is looked up only among namespaces and types.
    auto data = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y) {
        auto* d = new ui::DBDateEdit(this, nome, pai);
        d->SetBounds(x, y, 100, 21);
        d->Bind(ds, coluna);
        return d;
    };
    ui::Control* c = Panel_Cabecalho;
    rotulo(c, QStringLiteral("Label1"), QStringLiteral("Número"), 8, 4);
    DBE_Nota_Saida = campo(c, QStringLiteral("DBE_Nota_Saida"), QStringLiteral("NOTA_SAIDA"), 8, 20, 80);
    rotulo(c, QStringLiteral("Label2"), QStringLiteral("Espécie"), 96, 4);
    DBE_Especie = campo(c, QStringLiteral("DBE_Especie"), QStringLiteral("ESPECIE"), 96, 20, 50);
    rotulo(c, QStringLiteral("Label3"), QStringLiteral("Série"), 154, 4);
    DBE_Serie = campo(c, QStringLiteral("DBE_Serie"), QStringLiteral("SERIE"), 154, 20, 40);
    rotulo(c, QStringLiteral("Label4"), QStringLiteral("Emissão"), 202, 4);
    DBE_Data_Emissao = data(c, QStringLiteral("DBE_Data_Emissao"), QStringLiteral("DATA_EMISSAO"), 202, 20);
    rotulo(c, QStringLiteral("Label5"), QStringLiteral("Saída"), 310, 4);
    DBE_Data_Saida = data(c, QStringLiteral("DBE_Data_Saida"), QStringLiteral("DATA_SAIDA"), 310, 20);
    rotulo(c, QStringLiteral("Label6"), QStringLiteral("Pedido"), 418, 4);
    DBE_Numero_Pedido = campo(c, QStringLiteral("DBE_Numero_Pedido"), QStringLiteral("NUMERO_PEDIDO"), 418, 20, 80);
    rotulo(c, QStringLiteral("Label7"), QStringLiteral("Cliente"), 8, 46);
    DBE_Codigo_Cliente = campo(c, QStringLiteral("DBE_Codigo_Cliente"), QStringLiteral("CODIGO_CLIENTE"), 8, 62, 80);
    DBT_Razao_Social = texto(c, QStringLiteral("DBT_Razao_Social"), QStringLiteral("RAZAO_SOCIAL"), 118, 62, 300);
    rotulo(c, QStringLiteral("Label8"), QStringLiteral("Categoria Nota"), 8, 88);
    DBE_Categoria = campo(c, QStringLiteral("DBE_Categoria"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 8, 104, 80);
    DBT_Descricao_Categoria =
        texto(c, QStringLiteral("DBT_Descricao_Categoria"), QStringLiteral("DESCRICAO_CATEGORIA"), 118, 104, 300);
    auto botao = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(texto);
        b->SetBounds(x, y, largura, 21);
        return b;
    };
    b_pedido = botao(c, QStringLiteral("b_pedido"), QStringLiteral("..."), 500, 20, 22);
    b_cliente = botao(c, QStringLiteral("b_cliente"), QStringLiteral("..."), 90, 62, 22);
    b_categoria = botao(c, QStringLiteral("b_categoria"), QStringLiteral("..."), 90, 104, 22);
    // Created by hand because rotulo returns nothing, and FormShow needs the pointers of both seal
    // labels to hide them.
    Label_Selo = new ui::Label(this, QStringLiteral("Label9"), c);
    Label_Selo->SetCaption(QStringLiteral("Selo Fiscal"));
    Label_Selo->SetBounds(8, 134, 70, 15);
    DBE_Selo_Numero = campo(c, QStringLiteral("DBE_Selo_Numero"), QStringLiteral("SELO_FISCAL_NUMERO"), 80, 130, 80);
    DBE_Selo_Digito = campo(c, QStringLiteral("DBE_Selo_Digito"), QStringLiteral("SELO_FISCAL_DIGITO"), 164, 130, 30);
    Label_Selo_Serie = new ui::Label(this, QStringLiteral("Label10"), c);
    Label_Selo_Serie->SetCaption(QStringLiteral("Série"));
    Label_Selo_Serie->SetBounds(202, 134, 40, 15);
    DBE_Selo_Serie = campo(c, QStringLiteral("DBE_Selo_Serie"), QStringLiteral("SELO_FISCAL_SERIE"), 240, 130, 60);
    DBE_Selo_Serie->SetCharCase(ui::ecUpperCase);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 40 + AlturaCabecalho, 640, 294);
    auto aba = [this](const QString& nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, nome, PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    TS_Itens = aba(QStringLiteral("TS_Itens"), QStringLiteral("&Itens"));
    TS_Transporte = aba(QStringLiteral("TS_Transporte"), QStringLiteral("Trans&porte"));
    TS_Valores = aba(QStringLiteral("TS_Valores"), QStringLiteral("&Valores"));
    TS_Titulos = aba(QStringLiteral("TS_Titulos"), QStringLiteral("Tít&ulos"));

    // c is the parent for the controls that follow and moves on from tab to tab. A control created
    // after the wrong assignment lands on another tab.
    c = TS_Itens;
    DBGrid_Itens = new ui::DBGrid(this, QStringLiteral("DBGrid_Itens"), c);
    DBGrid_Itens->SetBounds(0, 0, 540, 122);
    DBGrid_Itens->SetDataSource(&DS_Item_Saida);
    DBGrid_Itens->SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    auto colunas = [](ui::DBGrid* grade, std::initializer_list<Coluna> lista) {
        for (const Coluna& k : lista) {
            auto* col = grade->Columns.Add();
            col->FieldName = QString::fromUtf8(k.campo);
            col->Title.Caption = QString::fromUtf8(k.titulo);
            col->Width = k.largura;
        }
    };
    colunas(DBGrid_Itens, {{"CODIGO_PRODUTO", "Produto", 50}, {"DESCRICAO_PRODUTO", "Descrição", 150},
                           {"QUANTIDADE", "Qtde", 55}, {"PESO", "Peso", 55}, {"CODIGO_UNIDADE_MEDIDA", "Unidade", 45},
                           {"VALOR_UNITARIO", "Valor Unitário", 70}, {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 70},
                           {"DESCONTO", "Desc. (%)", 45}, {"VALOR_TOTAL", "Valor Total", 75}});
    Panel_Botoes_Item = new ui::Panel(this, QStringLiteral("Panel_Botoes_Item"), c);
    Panel_Botoes_Item->SetBounds(544, 0, 90, 100);
    B_Adiciona = botao(Panel_Botoes_Item, QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"), 4, 4, 80);
    B_Modifica = botao(Panel_Botoes_Item, QStringLiteral("B_Modifica"), QStringLiteral("&Modifica"), 4, 30, 80);
    B_Exclui = botao(Panel_Botoes_Item, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), 4, 56, 80);
    rotulo(c, QStringLiteral("Label23"), QStringLiteral("Total Produtos"), 340, 128);
    DBT_Total_Produtos = texto(c, QStringLiteral("DBT_Total_Produtos"), QStringLiteral("TOTAL_PRODUTOS"), 440, 125, 100);
    rotulo(c, QStringLiteral("Label11"), QStringLiteral("Espécie"), 8, 150);
    DBE_Especie_Volumes = campo(c, QStringLiteral("DBE_Especie_Volumes"), QStringLiteral("ESPECIE_VOLUMES"), 8, 166, 120);
    rotulo(c, QStringLiteral("Label12"), QStringLiteral("Quantidade"), 136, 150);
    DBE_Quantidade_Volumes =
        campo(c, QStringLiteral("DBE_Quantidade_Volumes"), QStringLiteral("QUANTIDADE_VOLUMES"), 136, 166, 70);
    rotulo(c, QStringLiteral("Label13"), QStringLiteral("Marca"), 214, 150);
    DBE_Marca = campo(c, QStringLiteral("DBE_Marca"), QStringLiteral("MARCA"), 214, 166, 100);
    rotulo(c, QStringLiteral("Label14"), QStringLiteral("Peso Líquido"), 322, 150);
    DBE_Peso_Liquido = campo(c, QStringLiteral("DBE_Peso_Liquido"), QStringLiteral("PESO_LIQUIDO"), 322, 166, 90);
    rotulo(c, QStringLiteral("Label15"), QStringLiteral("Peso Bruto"), 420, 150);
    DBE_Peso_Bruto = campo(c, QStringLiteral("DBE_Peso_Bruto"), QStringLiteral("PESO_BRUTO"), 420, 166, 90);
    rotulo(c, QStringLiteral("Label16"), QStringLiteral("Observação Corpo"), 8, 192);
    DBM_Observacoes_Corpo = new ui::DBMemo(this, QStringLiteral("DBM_Observacoes_Corpo"), c);
    DBM_Observacoes_Corpo->SetBounds(8, 208, 600, 50);
    DBM_Observacoes_Corpo->Bind(ds, QStringLiteral("OBSERVACOES_CORPO"));

    c = TS_Transporte;
    rotulo(c, QStringLiteral("Label17"), QStringLiteral("Transportadora"), 8, 8);
    DBE_Transportadora =
        campo(c, QStringLiteral("DBE_Transportadora"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 8, 24, 80);
    DBT_Razao_Social_Transportadora = texto(c, QStringLiteral("DBT_Razao_Social_Transportadora"),
                                            QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), 96, 24, 300);
    b_transportadora = botao(c, QStringLiteral("b_transportadora"), QStringLiteral("..."), 400, 24, 22);
    rotulo(c, QStringLiteral("Label18"), QStringLiteral("Valor Frete"), 8, 52);
    DBE_Frete = campo(c, QStringLiteral("DBE_Frete"), QStringLiteral("FRETE"), 8, 68, 90);
    rotulo(c, QStringLiteral("Label19"), QStringLiteral("Alíquota Frete"), 106, 52);
    DBE_Aliquota_Frete = campo(c, QStringLiteral("DBE_Aliquota_Frete"), QStringLiteral("ALIQUOTA_FRETE"), 106, 68, 60);
    rotulo(c, QStringLiteral("Label20"), QStringLiteral("%"), 170, 71);
    DBRG_Tipo_Frete = new ui::DBRadioGroup(this, QStringLiteral("DBRG_Tipo_Frete"), c);
    DBRG_Tipo_Frete->SetCaption(QStringLiteral("Tipo Frete"));
    DBRG_Tipo_Frete->SetBounds(8, 100, 160, 60);
    // Items and values are matched by position: CIF stores "C" and FOB stores "F". Change the
    // order of both lists together.
    DBRG_Tipo_Frete->SetItems({QStringLiteral("CIF"), QStringLiteral("FOB")});
    DBRG_Tipo_Frete->SetValues({QStringLiteral("C"), QStringLiteral("F")});
    DBRG_Tipo_Frete->Bind(ds, QStringLiteral("TIPO_FRETE"));

    c = TS_Valores;
    rotulo(c, QStringLiteral("Label24"), QStringLiteral("Produtos"), 8, 4);
    texto(c, QStringLiteral("DBT_Produtos"), QStringLiteral("TOTAL_PRODUTOS"), 70, 1, 90);
    rotulo(c, QStringLiteral("Label25"), QStringLiteral("Descontos"), 8, 22);
    // Built without the texto helper, which binds to the note row; this text reads its own query,
    // Q_Total_Desconto.
    DBT_Total_Desconto = new ui::DBText(this, QStringLiteral("DBT_Total_Desconto"), c);
    DBT_Total_Desconto->SetBounds(70, 22, 90, 15);
    DBT_Total_Desconto->Bind(&DS_Total_Desconto, QStringLiteral("TOTAL_DESCONTO"));
    rotulo(c, QStringLiteral("Label26"), QStringLiteral("Total"), 8, 40);
    DBT_Valor_Total = texto(c, QStringLiteral("DBT_Valor_Total"), QStringLiteral("VALOR_TOTAL"), 70, 37, 90);
    DBGrid_Desconto = new ui::DBGrid(this, QStringLiteral("DBGrid_Desconto"), c);
    DBGrid_Desconto->SetBounds(170, 0, 200, 90);
    DBGrid_Desconto->SetDataSource(&DS_Desconto_Nota);
    DBGrid_Desconto->SetReadOnly(true);
    DBGrid_Desconto->SetEnabled(false);
    colunas(DBGrid_Desconto, {{"DESCRICAO_TIPO", "Tipo", 100}, {"VALOR", "Valor", 70}});
    Panel_Botoes_Desconto = new ui::Panel(this, QStringLiteral("Panel_Botoes_Desconto"), c);
    Panel_Botoes_Desconto->SetBounds(372, 0, 30, 90);
    b_adiciona_desconto = botao(Panel_Botoes_Desconto, QStringLiteral("b_adiciona_desconto"), QStringLiteral("+"), 4, 4, 22);
    b_modifica_desconto = botao(Panel_Botoes_Desconto, QStringLiteral("b_modifica_desconto"), QStringLiteral("*"), 4, 30, 22);
    b_exclui_desconto = botao(Panel_Botoes_Desconto, QStringLiteral("b_exclui_desconto"), QStringLiteral("-"), 4, 56, 22);
    DBGrid_Tributacao = new ui::DBGrid(this, QStringLiteral("DBGrid_Tributacao"), c);
    DBGrid_Tributacao->SetBounds(0, 94, 540, 80);
    DBGrid_Tributacao->SetDataSource(&DS_Tributacao_Saida);
    DBGrid_Tributacao->SetReadOnly(true);
    colunas(DBGrid_Tributacao, {{"TIPO_IMPOSTO", "Imposto", 80}, {"TIPO_TRIBUTACAO", "Tributação", 90},
                                {"CODIGO_NATUREZA_OPERACAO", "Natureza Operação", 100}, {"BASE_CALCULO", "Base Cálculo", 90},
                                {"ALIQUOTA", "Alíquota", 70}, {"IMPOSTO_DEBITADO", "Valor", 80}});
    b_gerar = botao(c, QStringLiteral("b_gerar"), QStringLiteral("Gerar"), 544, 94, 80);
    rotulo(c, QStringLiteral("Label27"), QStringLiteral("Natureza Operação"), 420, 4);
    DBT_Natureza = texto(c, QStringLiteral("DBT_Natureza"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"), 420, 18, 60);
    DBT_Descricao_Natureza =
        texto(c, QStringLiteral("DBT_Descricao_Natureza"), QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), 480, 18, 150);
    rotulo(c, QStringLiteral("Label21"), QStringLiteral("Observações"), 8, 180);
    DBM_Observacoes = new ui::DBMemo(this, QStringLiteral("DBM_Observacoes"), c);
    DBM_Observacoes->SetBounds(8, 196, 600, 60);
    DBM_Observacoes->Bind(ds, QStringLiteral("OBSERVACOES"));

    c = TS_Titulos;
    // The lambda copies c, so it has to be created after c points to the titles tab. The fields
    // are plain edits without a data binding and start at "0", which stands for no code.
    auto numero = [this, c, &rotulo](const QString& nome, const QString& titulo, const QString& rotuloNome, int x) {
        rotulo(c, rotuloNome, titulo, x, 4);
        auto* e = new ui::Edit(this, nome, c);
        e->SetBounds(x, 20, 60, 21);
        e->SetText(QStringLiteral("0"));
        return e;
    };
    Edit1 = numero(QStringLiteral("Edit1"), QStringLiteral("Espécie Cobrança"), QStringLiteral("Label28"), 8);
    Edit2 = numero(QStringLiteral("Edit2"), QStringLiteral("Agente Venda"), QStringLiteral("Label29"), 214);
    Edit3 = numero(QStringLiteral("Edit3"), QStringLiteral("Condição Pagamento"), QStringLiteral("Label22"), 420);
    b_especie_cobranca = botao(c, QStringLiteral("b_especie_cobranca"), QStringLiteral("..."), 70, 20, 22);
    b_agente = botao(c, QStringLiteral("b_agente"), QStringLiteral("..."), 276, 20, 22);
    b_condicao = botao(c, QStringLiteral("b_condicao"), QStringLiteral("..."), 482, 20, 22);
    auto descricao = [this, c](const QString& nome, int x) {
        auto* l = new ui::Label(this, nome, c);
        l->SetBounds(x, 46, 200, 15);
        return l;
    };
    Label_Especie = descricao(QStringLiteral("Label_Especie"), 8);
    Label_Agente = descricao(QStringLiteral("Label_Agente"), 214);
    Label_Condicao = descricao(QStringLiteral("Label_Condicao"), 420);
    DBGrid_Titulos = new ui::DBGrid(this, QStringLiteral("DBGrid_Titulos"), c);
    DBGrid_Titulos->SetBounds(0, 66, 540, 200);
    DBGrid_Titulos->SetDataSource(&DS_Titulos);
    DBGrid_Titulos->SetReadOnly(true);
    // The position of CODIGO_EMPENHO matters: FormShow renames Columns[5], the sixth column. A
    // column added before it would shift the new caption to the wrong one.
    colunas(DBGrid_Titulos, {{"CODIGO_BANCO", "Banco", 45}, {"DATA_EMISSAO", "Data Emissão", 75},
                             {"DATA_VENCIMENTO", "Vencimento", 75}, {"NUMERO_TITULO", "Número Título", 85},
                             {"VALOR", "Valor", 75}, {"CODIGO_EMPENHO", "Empenho", 60}, {"DATA_BAIXA", "Data Baixa", 75},
                             {"VALOR_RECEBIDO", "Valor Recebido", 75}});
    b_GerarTitulo = botao(c, QStringLiteral("b_GerarTitulo"), QStringLiteral("G&erar Títulos "), 544, 66, 90);
    b_adicionartitulo = botao(c, QStringLiteral("b_adicionartitulo"), QStringLiteral("Adiciona&r Títulos"), 544, 92, 90);
    b_modificartitulo = botao(c, QStringLiteral("b_modificartitulo"), QStringLiteral("&Modificar Títu&los"), 544, 118, 90);
    b_GerarTitulo->OnClick = [this](ui::Component& b) { b_GerarTituloClick(b); };
    b_adicionartitulo->OnClick = [this](ui::Component& b) { b_adicionartituloClick(b); };
    b_modificartitulo->OnClick = [this](ui::Component& b) { b_modificartituloClick(b); };
    // A double click goes through the button, so it does nothing while the button is disabled.
    DBGrid_Titulos->OnDblClick = [this](ui::Component&) {
        if (b_modificartitulo->Enabled()) b_modificartitulo->Click();
    };
    PopupMenu_Titulos = new ui::PopupMenu(this, QStringLiteral("PopupMenu_Titulos"));
    // Each menu entry stands for one button and runs the button's own click handler. Inside this
    // loop botao is the button from the tuple and hides the helper of the same name.
    for (const auto& [nome, titulo, atalho, botao] :
         {std::tuple{"GerarTitulos1", "Gerar Títulos", "Ctrl+G", b_GerarTitulo},
          std::tuple{"AdicionarTitulos1", "Adicionar Títulos", "Ins", b_adicionartitulo},
          std::tuple{"ModificarTitulos1", "Modificar Títulos", "Enter", b_modificartitulo}}) {
        // Copied to a plain variable because before C++20 a lambda may not capture a structured
        // binding.
        ui::SpeedButton* b = botao;
        PopupMenu_Titulos->AddItem(QLatin1String(nome), QString::fromUtf8(titulo), QLatin1String(atalho), [b](ui::Component&) {
            if (b->Enabled()) b->Click();
        });
    }
    DBGrid_Titulos->SetPopupMenu(PopupMenu_Titulos);
    b_especie_cobranca->OnClick = [this](ui::Component& b) { b_especie_cobrancaClick(b); };
    b_agente->OnClick = [this](ui::Component& b) { b_agenteClick(b); };
    b_condicao->OnClick = [this](ui::Component& b) { b_condicaoClick(b); };
    Edit1->OnExit = [this](ui::Component& e) { Edit1Exit(e); };
    Edit2->OnExit = [this](ui::Component& e) { Edit2Exit(e); };
    Edit3->OnExit = [this](ui::Component& e) { Edit3Exit(e); };
    // A title's value in its index's number mask (the general format without one).
    Q_Titulos.AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR_RECEBIDO"))) f->SetDisplayFormat(QStringLiteral("0.00"));
        // MASCARA comes from the title's index, so titles in one grid can have different masks.
        data::Field* mascara = d.FindField(QStringLiteral("MASCARA"));
        // The handler is set again after each open and only if both fields exist, since the SQL
        // text of the query can change between openings.
        if (data::Field* valor = d.FindField(QStringLiteral("VALOR")); valor && mascara)
            valor->OnGetText = [mascara](data::Field& f, QString& texto, bool) {
                // Read at display time, so the mask belongs to the same row as the value being
                // shown.
                const QString formato = mascara->AsString();
                // Null shows as empty text, so a missing value can be told from a zero.
                texto = f.IsNull()           ? QString()
                        : formato.isEmpty() ? rtl::FloatToStr(f.AsFloat())
                                            : rtl::FormatFloat(formato, f.AsFloat());
            };
        d.DataEvent(data::deRecordChange);
    };

    FirstTabField = DBE_Nota_Saida;
    b_pedido->OnClick = [this](ui::Component& b) { b_pedidoClick(b); };
    b_cliente->OnClick = [this](ui::Component& b) { b_clienteClick(b); };
    b_categoria->OnClick = [this](ui::Component& b) { b_categoriaClick(b); };
    b_transportadora->OnClick = [this](ui::Component& b) { b_transportadoraClick(b); };
    DBE_Categoria->OnExit = [this](ui::Component& e) { DBE_CategoriaExit(e); };
    DBE_Transportadora->OnExit = [this](ui::Component& e) { DBE_TransportadoraExit(e); };
    // F3 in an edit now does the same as its "..." button. The buttons must exist by this point,
    // because LigaF3 keeps their pointers.
    LigaF3(DBE_Numero_Pedido, b_pedido);
    LigaF3(DBE_Codigo_Cliente, b_cliente);
    LigaF3(DBE_Categoria, b_categoria);
    LigaF3(DBE_Transportadora, b_transportadora);
    LigaF3(Edit1, b_especie_cobranca);
    LigaF3(Edit2, b_agente);
    LigaF3(Edit3, b_condicao);
    B_Adiciona->OnClick = [this](ui::Component& b) { B_AdicionaClick(b); };
    B_Modifica->OnClick = [this](ui::Component& b) { B_ModificaClick(b); };
    B_Exclui->OnClick = [this](ui::Component& b) { B_ExcluiClick(b); };
    // These four handlers carry the item rules: defaults and key on a new row, derived fields
    // before the post, an audit entry after it, and the release of batches after a deletion. They
    // act whichever form edits the dataset.
    Q_Item_Saida.OnNewRecord = [this](data::Dataset& d) { Q_Item_SaidaNewRecord(d); };
    Q_Item_Saida.BeforePost = [this](data::Dataset& d) { Q_Item_SaidaBeforePost(d); };
    Q_Item_Saida.AfterPost = [this](data::Dataset& d) { Q_Item_SaidaAfterPost(d); };
    Q_Item_Saida.AfterDelete = [this](data::Dataset& d) { Q_Item_SaidaAfterDelete(d); };
    // The item editor is created once with this form as its owner, and the add, change and delete
    // buttons all use it.
    F_Faturamento_Nota_Saida_Item = new TF_Faturamento_Nota_Saida_Item(this);
    b_gerar->OnClick = [this](ui::Component& b) { b_gerarClick(b); };
    // The discount total is read again on each change of tab.
    PageControl1->OnChange = [this](ui::Component&) { AbreDaNota(Q_Total_Desconto); };
    DBE_Numero_Pedido->OnExit = [this](ui::Component& e) { DBE_Numero_PedidoExit(e); };
    DBE_Codigo_Cliente->OnExit = [this](ui::Component& e) { DBE_Codigo_ClienteExit(e); };
    // Q_Titulos is not in this list: it has its own AfterOpen above, which an assignment here
    // would replace.
    for (data::Query* q : {&Q_Item_Saida, &Q_Tributacao_Saida, &Q_Desconto_Nota, &Q_Total_Desconto}) {
        q->AfterOpen = [](data::Dataset& d) {
            // One table of formats serves all four queries, because FindField gives null for a
            // column a query does not have. A leading comma asks for thousands separators, so
            // VALOR_TOTAL has them and BASE_CALCULO does not.
            for (const auto& [campo, formato] :
                 {std::pair{"VALOR_UNITARIO", ",0.000"}, {"QUANTIDADE", ",0.000"}, {"VALOR_TOTAL", ",0.00"},
                  {"DESCONTO", "0.00"}, {"VALOR_UNITARIO_PAUTA", "0.000"}, {"BASE_CALCULO", "0.00"}, {"ALIQUOTA", "0.0000"},
                  {"IMPOSTO_DEBITADO", "0.00"}, {"VALOR", ",0.00"}, {"PERCENTUAL", "0.00"}, {"TOTAL_DESCONTO", ",0.00"}})
                if (data::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QLatin1String(formato));
            // The controls read the values again in their formats.
            d.DataEvent(data::deRecordChange);
        };
    }
}

// This test chooses between the two sets of item, title and totals SQL. It reads the company of
// the note itself, so the list must stand on the note.
bool TF_Faturamento_Nota_Saida::EmpresaFrigOuSoap() const {
    const QString ramo =
        RamoAtividadeEmpresa(lista_->Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
}

// Reopens a detail query for the list's current note. The query must have a :sequencial_nota_saida
// parameter, and other parameters must be set beforehand. Closing first makes the open read the
// database again instead of keeping old rows.
void TF_Faturamento_Nota_Saida::AbreDaNota(data::Query& q) {
    q.Close();
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetAsFloat(lista_->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    q.Open();
}

// Locks the header, item and discount controls. FormShow calls it first and then frees a part of
// them if the list's batches are not distributed yet.
void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBE_Frete, DBE_Aliquota_Frete, DBE_Nota_Saida, DBE_Numero_Pedido, DBE_Codigo_Cliente, DBE_Categoria,
             DBE_Data_Emissao, DBE_Data_Saida, b_pedido, b_cliente, b_categoria, Panel_Botoes_Item, B_Adiciona,
             B_Modifica, B_Exclui, Panel_Botoes_Desconto, b_adiciona_desconto, b_modifica_desconto, b_exclui_desconto})
        c->SetEnabled(false);
}

// Recalculates the note after an item change. The money totals are added up by the database, so an
// item counts only once it has reached its table, while the volume count is added up from the rows
// of Q_Item_Saida. The results go into the note row and are not saved here; the row stays in edit
// mode.
void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
    data::Query& nota = lista_->Q_Nota_Fiscal;
    const double chave = nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    // Tax type 2 with any taxation type.
    const double ipi = ImpostoDaNota(chave, 2, 0);
    Q_Totais.Close();
    // METODO_D adds IPI and no freight, the other methods freight and no IPI. With products 100,
    // discounts 10, freight 8 and IPI 5, METODO_D gives 95 and the others 98.
    if (!EmpresaFrigOuSoap()) {
        // The text is set on each call, because the other branch puts a different one into the
        // same query. It has to come before the parameters, which belong to the text.
        Q_Totais.SQL().SetText(QString::fromUtf8(SqlTotais));
        const bool metodoD = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_D");
        Q_Totais.ParamByName(QStringLiteral("valor_frete"))
            ->SetAsFloat(metodoD ? 0 : nota.FieldByName(QStringLiteral("FRETE"))->AsFloat());
        Q_Totais.ParamByName(QStringLiteral("Valor_IPI"))->SetAsFloat(metodoD ? ipi : 0);
    } else {
        Q_Totais.SQL().SetText(Q_Totais_MetodoC.SQL().Text());
        // Freight counts only if the note's category has FRETE_VALOR_FIXO equal to 1. If no value
        // is found, toInt gives 0 and the freight is left out.
        const QVariant fixo = BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("FRETE_VALOR_FIXO"),
                                              QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                              nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat());
        Q_Totais.ParamByName(QStringLiteral("Valor_IPI"))->SetAsFloat(ipi);
        // Only this SQL text has the substitution parameter: tax type 1 with taxation type 5.
        Q_Totais.ParamByName(QStringLiteral("ICMS_Substituicao"))->SetAsFloat(ImpostoDaNota(chave, 1, 5));
        Q_Totais.ParamByName(QStringLiteral("valor_frete"))
            ->SetAsFloat(fixo.toInt() == 1 ? nota.FieldByName(QStringLiteral("FRETE"))->AsFloat() : 0);
    }
    Q_Totais.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    Q_Totais.Open();
    // With SqlItens the column holds the batch weight for items with batches and the quantity for
    // the rest. An item of quantity 3 and one with batches of 12.5 and 7.5 give 23 volumes.
    double quantidade = 0;
    for (Q_Item_Saida.First(); !Q_Item_Saida.Eof(); Q_Item_Saida.Next())
        quantidade += Q_Item_Saida.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    // The discount grid and its total are reopened, so the values tab matches the figures written
    // below.
    AbreDaNota(Q_Desconto_Nota);
    AbreDaNota(Q_Total_Desconto);
    // The fields can be written only in edit or insert mode. A note already being edited keeps its
    // pending changes.
    if (nota.State() != data::dsEdit && nota.State() != data::dsInsert) nota.Edit();
    nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(Q_Totais.FieldByName(QStringLiteral("TOTAL_NOTA"))->AsFloat());
    nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))
        ->SetAsFloat(Q_Totais.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat());
    nota.FieldByName(QStringLiteral("QUANTIDADE_VOLUMES"))->SetAsFloat(quantidade);
}

// Has the database work out the note's tax lines and then fetches the operation nature that
// follows from them. The nature goes into the note row, which is left in edit mode for the user to
// save.
void TF_Faturamento_Nota_Saida::b_gerarClick(ui::Component&) {
    data::Query& nota = lista_->Q_Nota_Fiscal;
    // Taking the focus away makes the header field being typed in hand its text to the note row
    // before the row is saved.
    if (DBGrid_Tributacao->CanFocus()) DBGrid_Tributacao->SetFocus();
    // The database procedure sees only stored data, so pending header changes are saved first.
    // Edit then puts the row back into the mode the user had left it in.
    if (nota.State() == data::dsEdit || nota.State() == data::dsInsert) {
        Grava();
        nota.Edit();
    }
    const double chave = nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(:sequencial_nota_saida); END;"));
        Q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        Q.ExecSQL();
    }
    // The tax lines follow the note's stored items (the row was saved above): committed at once, so that
    // a later cancel of the row's edit does not leave them pending in the session.
    Data_Base().CommitAtOnce();
    AbreDaNota(Q_Tributacao_Saida);
    data::Query Q(&Data_Base());
    // Both functions take the note's key and are read in one select, after the tax lines have been
    // committed.
    Q.SQL().SetText(QStringLiteral("SELECT VELDA_VEN.CODIGO_NATUREZA(:sequencial_nota_saida) CODIGO,\n"
                                   "       VELDA_VEN.DESCRICAO_NATUREZA(:sequencial_nota_saida) DESCRICAO FROM DUAL"));
    Q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    Q.Open();
    if (nota.State() != data::dsEdit && nota.State() != data::dsInsert) nota.Edit();
    // The code and its description are written together, so the two texts on the values tab stay
    // in step.
    nota.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(Q.FieldByName(QStringLiteral("CODIGO"))->Value());
    nota.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))
        ->SetValue(Q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// Reloads the title grid and sets the fields above it. The first title supplies the collection
// kind and the agent; without titles both fields return to "0". Edit3 keeps its text, which
// FormShow fills from the note.
void TF_Faturamento_Nota_Saida::AbreTitulos() {
    AbreDaNota(Q_Titulos);
    Q_Titulos.First();
    const bool temTitulos = !Q_Titulos.IsEmpty();
    // Gives an empty text when there are no titles, so the fields of an empty query are not read
    // and the labels are cleared.
    auto campo = [this, temTitulos](const char* nome) {
        return temTitulos ? Q_Titulos.FieldByName(QLatin1String(nome))->AsString() : QString();
    };
    Edit1->SetText(temTitulos ? QString::number(Q_Titulos.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsInteger())
                              : QStringLiteral("0"));
    Edit2->SetText(temTitulos ? QString::number(Q_Titulos.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsInteger())
                              : QStringLiteral("0"));
    Label_Especie->SetCaption(campo("DESCRICAO_ESPECIE_COBRANCA"));
    Label_Agente->SetCaption(campo("RAZAO_SOCIAL_REPRESENTANTE"));
    // Titles can be generated only while the note has none. Once there are some, the input fields
    // and their lookups are locked too, and further titles come through b_adicionartitulo, which
    // takes the kind and the agent from the locked fields.
    for (ui::Control* c : std::initializer_list<ui::Control*>{b_GerarTitulo, Edit1, Edit2, Edit3, b_agente,
                                                              b_especie_cobranca, b_condicao})
        c->SetEnabled(!temTitulos);
}

namespace {
// A missing title field: its warning, the focus back in it, and the operation stops.
void Exige(ui::Edit* campo, bool falta, const QString& texto) {
    // When nothing is missing the call just returns, so checks can be written one after another.
    // Abort throws, and the lines after a failed check in the calling method do not run.
    if (!falta) return;
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    if (campo->CanFocus()) campo->SetFocus();
    rtl::Abort();
}
}  // namespace

void TF_Faturamento_Nota_Saida::ExigeAgenteEEspecie() {
    Exige(Edit2, Edit2->Text().trimmed().toDouble() == 0, QStringLiteral("Agente de Vendas deve ser informado!"));
    Exige(Edit1, Edit1->Text().trimmed().toDouble() == 0, QStringLiteral("Espécie de cobrança deve ser informada!"));
}

// Generates the titles of the note from the three fields above the grid. Nothing is sent to the
// database until the agent, the collection kind and the condition have passed their checks.
void TF_Faturamento_Nota_Saida::b_GerarTituloClick(ui::Component&) {
    ExigeAgenteEEspecie();
    // The condition code is compared as text and not as a number, because it is looked up below as
    // a string.
    Exige(Edit3, Edit3->Text().trimmed() == QLatin1String("0") || Edit3->Text().trimmed().isEmpty(),
          QStringLiteral("Condição de Pagamento deve ser informada!"));
    // The user types the condition's code, but the procedure wants its internal key. The same
    // query shows whether the code exists.
    data::Query condicao(&Data_Base());
    condicao.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM VELDA_VEN.CONDICAO_PAGAMENTO\n"
                                          " WHERE CODIGO_CONDICAO_PAGAMENTO = :condicao"));
    condicao.ParamByName(QStringLiteral("condicao"))->SetAsString(Edit3->Text().trimmed());
    condicao.Open();
    Exige(Edit3, condicao.IsEmpty(), QStringLiteral("Condição de Pagamento não cadastrada!"));
    data::Query gera(&Data_Base());
    // The block commits by itself, so the titles are stored as soon as it succeeds. The commit
    // covers the whole session, including changes still pending from elsewhere in it.
    gera.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:sequencial_nota_saida, :agente, :especie, :condicao);\n"
        "  COMMIT;\n"
        "END;"));
    gera.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetAsFloat(lista_->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    gera.ParamByName(QStringLiteral("agente"))->SetAsFloat(Edit2->Text().trimmed().toDouble());
    gera.ParamByName(QStringLiteral("especie"))->SetAsFloat(Edit1->Text().trimmed().toDouble());
    gera.ParamByName(QStringLiteral("condicao"))->SetAsFloat(condicao.Fields(0)->AsFloat());
    gera.ExecSQL();
    // Shows the new titles and, if there are any, locks the generation fields.
    AbreTitulos();
}

// Runs an operation on a title list form that lives only for that time. The form goes into the
// global F_Titulo_Receber_Novo, and the operation gets it by reference, so that reference must not
// be kept after the call.
void TF_Faturamento_Nota_Saida::NaListaDeTitulos(const std::function<void(TF_Titulo_Receber_Novo&)>& operacao) {
    // Used on both ways out: it deletes the form, clears the global so that no dangling pointer
    // remains, and points MainTable back to the note.
    auto libera = [this] {
        delete F_Titulo_Receber_Novo;
        F_Titulo_Receber_Novo = nullptr;
        MainTable = &Nota();
    };
    // An exception, including the one Abort throws, still releases the form before it travels on.
    // In that case the title grid is not reloaded.
    try {
        F_Titulo_Receber_Novo = new TF_Titulo_Receber_Novo(this);
        F_Titulo_Receber_Novo->avulsa = 0;
        F_Titulo_Receber_Novo->Q_Empresa.Open();
        operacao(*F_Titulo_Receber_Novo);
    } catch (...) {
        libera();
        throw;
    }
    libera();
    // Runs after the temporary form is gone, so the grid shows what the operation stored.
    AbreTitulos();
}

// Opens the title detail on a new title already filled from the note and from the two fields above
// the grid. The user completes and stores it there, or gives up. The payment condition is not
// needed for this.
void TF_Faturamento_Nota_Saida::b_adicionartituloClick(ui::Component&) {
    data::Query& nota = Nota();
    // A note still being inserted is saved first, so that its row exists before a title is made
    // for it. Edit keeps the form in editing.
    if (nota.State() == data::dsInsert) {
        Grava();
        nota.Edit();
    }
    ExigeAgenteEEspecie();
    const double especie = Edit1->Text().trimmed().toDouble();
    NaListaDeTitulos([&](TF_Titulo_Receber_Novo& lista) {
        data::Query& t = lista.Q_Titulo_Receber;
        t.Open();
        t.Insert();
        auto campo = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)); };
        // The collection kind leads to the title kind, and the title kind to CODIGO_ESPECIE
        // further down. The user enters only the first of the three.
        const QVariant especieTitulo = BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"),
                                                       QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                                       QStringLiteral("ID_ESPECIE_COBRANCA"), especie);
        campo("CODIGO_CLIENTE")->SetValue(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        campo("ORIGEM")->SetAsString(QStringLiteral("F"));
        campo("SEQUENCIAL_ESPECIE_TITULO")->SetValue(especieTitulo);
        campo("CODIGO_ESPECIE")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"),
                                                          QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especieTitulo));
        campo("CODIGO_EMPRESA")->SetValue(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        campo("CODIGO_REPRESENTANTE")->SetAsFloat(Edit2->Text().trimmed().toDouble());
        campo("CODIGO_EMPENHO")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"),
                                                          QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                                          especie));
        campo("ID_ESPECIE_COBRANCA")->SetAsFloat(especie);
        campo("DATA_EMISSAO")->SetValue(nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
        // FRIG and SOAP companies also get a value and a number suggested. Note 1234 with two
        // titles in the grid gives "1234-3" and the note's full total.
        if (EmpresaFrigOuSoap()) {
            campo("VALOR")->SetValue(nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
            campo("NUMERO_TITULO")->SetAsString(nota.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() + QLatin1Char('-') +
                                               QString::number(Q_Titulos.RecordCount() + 1));
        }
        TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Titulo_Receber_Novo_Detalhe;
        // The origin was set to "F" above, and the user can't change it in the detail form.
        detalhe.RG_Origem->SetEnabled(false);
        detalhe.B_Novo->SetVisible(false);
        detalhe.Novo1->SetVisible(false);
        detalhe.Novo1->SetEnabled(false);
        // The call must be modal: the title list form behind the detail is deleted as soon as this
        // operation returns.
        detalhe.ShowModal();
    });
}

// Opens the title selected in the grid for editing in the same detail form. No agent or collection
// kind is asked for, since the title has its own.
void TF_Faturamento_Nota_Saida::b_modificartituloClick(ui::Component&) {
    // The company and the key are taken from the grid row before the title form is created.
    const QVariant empresa = Q_Titulos.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    const QVariant chave = Q_Titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    NaListaDeTitulos([&](TF_Titulo_Receber_Novo& lista) {
        data::Query& t = lista.Q_Titulo_Receber;
        t.ParamByName(QStringLiteral("empresa"))->SetValue(empresa);
        t.ParamByName(QStringLiteral("chave"))->SetValue(chave);
        // All three status switches are on, so the title is not looked for in just one status.
        for (const char* filtro : {"aberto", "liquidado", "vencido"})
            t.ParamByName(QLatin1String(filtro))->SetAsString(QStringLiteral("S"));
        t.Open();
        t.Edit();
        TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Titulo_Receber_Novo_Detalhe;
        detalhe.B_Novo->SetVisible(false);
        detalhe.Novo1->SetVisible(false);
        detalhe.Novo1->SetEnabled(false);
        detalhe.ShowModal();
    });
}

namespace {
// A code chosen in a title lookup goes into its edit, whose exit step runs.
void EscolheCodigo(ui::Edit* edit, const QVariant& codigo, const std::function<void()>& saida) {
    // Setting the text from code does not count as leaving the field, so the exit step is called
    // by hand to bring the description up to date. When the user gives up, the edit keeps its old
    // code.
    if (Vazio(codigo)) return;
    edit->SetText(codigo.toString());
    saida();
}
// The description of a title field's code under it (nothing for the code "0", which means none).
void Descreve(ui::Edit* edit, ui::Label* rotulo, const QString& tabela, const QString& campo, const QString& chave,
              bool numero) {
    const QString codigo = edit->Text().trimmed();
    if (numero ? codigo.toDouble() == 0 : codigo == QLatin1String("0")) return;
    // The value is passed as a number or as text according to the numero flag, so that it suits
    // the type of the key column.
    rotulo->SetCaption(BuscaValorCampo(tabela, campo, chave, numero ? QVariant(codigo.toDouble()) : QVariant(codigo)).toString());
}
}  // namespace

void TF_Faturamento_Nota_Saida::b_especie_cobrancaClick(ui::Component&) {
    // The description is the first column and is what the word search compares; the second column,
    // the code, is what comes back.
    EscolheCodigo(Edit1,
                  PesquisaPalavra(QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" FROM "
                                                 "VELDA_FIN.ESPECIE_COBRANCA\n WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO"),
                                  2),
                  [this] { Edit1Exit(*Edit1); });
}

void TF_Faturamento_Nota_Saida::b_agenteClick(ui::Component&) {
    EscolheCodigo(Edit2,
                  PesquisaPalavra(QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" FROM "
                                                 "VELDA_FIN.REPRESENTANTE\n WHERE RAZAO_SOCIAL LIKE :wordsearch ORDER BY RAZAO_SOCIAL"),
                                  2),
                  [this] { Edit2Exit(*Edit2); });
}

// The payment conditions of the note client's situation.
void TF_Faturamento_Nota_Saida::b_condicaoClick(ui::Component&) {
    // A condition is offered only if CONDICAO_SITUACAO links it to the situation of the note's
    // client. Without a client the comparison with null finds no row, so the list is empty.
    EscolheCodigo(
        Edit3,
        PesquisaPalavra(
            QStringLiteral("SELECT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                           "  FROM VELDA_VEN.CONDICAO_PAGAMENTO CP, VELDA_FIN.CONDICAO_SITUACAO CS, VELDA_FIN.CLIENTE C\n"
                           " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                           "   AND C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :cliente\n"
                           "   AND CP.DESCRICAO LIKE :wordsearch ORDER BY CP.DESCRICAO"),
            2, {{QStringLiteral("cliente"), Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}}),
        [this] { Edit3Exit(*Edit3); });
}

// Collection kind and agent have numeric codes, so "0", a blank and "00" all count as none.
void TF_Faturamento_Nota_Saida::Edit1Exit(ui::Component&) {
    Descreve(Edit1, Label_Especie, QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
             QStringLiteral("ID_ESPECIE_COBRANCA"), true);
}

void TF_Faturamento_Nota_Saida::Edit2Exit(ui::Component&) {
    Descreve(Edit2, Label_Agente, QStringLiteral("VELDA_FIN.REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL"),
             QStringLiteral("CODIGO_REPRESENTANTE"), true);
}

// The condition's code is handled as text, so a code such as "030" is looked up with its leading
// zero.
void TF_Faturamento_Nota_Saida::Edit3Exit(ui::Component&) {
    Descreve(Edit3, Label_Condicao, QStringLiteral("VELDA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
             QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), false);
}

// Checks the order typed in the header and takes over its category. Depending on the result the
// category is fixed by the order or left for the user to fill in. It also runs after a choice in
// the order lookup, through Escolhe.
void TF_Faturamento_Nota_Saida::DBE_Numero_PedidoExit(ui::Component&) {
    data::Query& nota = lista_->Q_Nota_Fiscal;
    // Outside edit and insert mode the user can't have changed anything, and writing the fields
    // would fail.
    if (nota.State() != data::dsEdit && nota.State() != data::dsInsert) return;
    const QString pedido = nota.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString().trimmed();
    // Without an order there is nothing to derive the category from, so it is cleared and opened
    // for manual entry.
    if (pedido.isEmpty()) {
        nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsFloat(0);
        nota.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->SetAsString(QString());
        DBE_Categoria->SetEnabled(true);
        b_categoria->SetEnabled(true);
        return;
    }
    const double romaneio = lista_->RomaneioSelecionado();
    // Only FRIG and SOAP companies require the order to belong to the list's ROMANEIO. The check
    // comes before any field is changed.
    if (EmpresaFrigOuSoap()) {
        Q_ValidaPedido.Close();
        Q_ValidaPedido.ParamByName(QStringLiteral("PEDIDO"))->SetAsString(pedido);
        Q_ValidaPedido.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        Q_ValidaPedido.Open();
        if (Q_ValidaPedido.IsEmpty()) {
            ui::MessageBox(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !!!"), QString());
            if (DBE_Numero_Pedido->CanFocus()) DBE_Numero_Pedido->SetFocus();
            // Stops the exit step here, so a refused order does not reach the category lookup
            // below.
            rtl::Abort();
        }
    }
    // FormShow remembered the number the note came with. Leaving the field with that number
    // unchanged does not replace the category stored in the note.
    if (pedido == numero_pedido) return;
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, C.DESCRICAO FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE P.NUMERO_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa"));
    Q.ParamByName(QStringLiteral("pedido"))->SetAsString(pedido);
    // The number is searched within the company of the ROMANEIO, so an equal number in another
    // company does not match.
    Q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(lista_->EmpresaDoRomaneio());
    Q.Open();
    const bool achou = !Q.IsEmpty();
    // An unknown order is accepted here: its key and category become 0 and the description empty,
    // and the category is then freed for the user. A known order fills all three and locks the
    // category.
    nota.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(achou ? Q.Fields(0)->AsFloat() : 0);
    nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsFloat(achou ? Q.Fields(1)->AsFloat() : 0);
    nota.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->SetAsString(achou ? Q.Fields(2)->AsString() : QString());
    DBE_Categoria->SetEnabled(!achou);
    b_categoria->SetEnabled(!achou);
}

// Refuses a blocked client and otherwise copies the client's name into the note row. It also runs
// after a choice in the client lookup, through Escolhe.
void TF_Faturamento_Nota_Saida::DBE_Codigo_ClienteExit(ui::Component&) {
    data::Query& nota = lista_->Q_Nota_Fiscal;
    if (nota.State() != data::dsEdit && nota.State() != data::dsInsert) return;
    data::Field* cliente = nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"));
    if (cliente->IsNull()) return;
    // Checked before the name is filled in, so the name of a blocked client is not taken over.
    // Abort stops the rest of the step.
    if (ClienteBloqueado(cliente->AsFloat())) {
        ui::MessageDlg(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        if (DBE_Codigo_Cliente->CanFocus()) DBE_Codigo_Cliente->SetFocus();
        rtl::Abort();
    }
    nota.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                   QStringLiteral("CODIGO_CLIENTE"), cliente->AsFloat()));
}

// Prepares the form for the list's current note each time it is shown. The order matters: the
// controls are locked first, the SQL is chosen before the queries open, and the exceptions for
// undistributed batches come last, because they enable controls that the earlier steps disabled.
void TF_Faturamento_Nota_Saida::FormShow(ui::Component& sender) {
    data::Query& nota = lista_->Q_Nota_Fiscal;
    // 1.
    FirstTabField = DBE_Nota_Saida;
    DesabilitaAlteracoes();
    TF_DetailGrid2::FormShow(sender);
    // 2. The title grid's sixth column is named by this switch (with the Titles tab).
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // The caption goes by position, so CODIGO_EMPENHO has to remain the sixth column.
    DBGrid_Titulos->Columns[5]->Title.Caption =
        plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    // 3. - 5.
    const bool frig = EmpresaFrigOuSoap();
    // The text is replaced only while the query is closed. It is chosen again at each show, since
    // the next note may belong to a company of another branch.
    Q_Item_Saida.Close();
    Q_Item_Saida.SQL().SetText(frig ? Q_Item_Saida_MetodoC.SQL().Text() : SqlItens());
    AbreDaNota(Q_Item_Saida);
    AbreDaNota(Q_Tributacao_Saida);
    AbreDaNota(Q_Desconto_Nota);
    AbreDaNota(Q_Total_Desconto);
    Q_Titulos.Close();
    // AbreTitulos opens whatever text is in the query, so the choice has to be made before the
    // call.
    Q_Titulos.SQL().SetText(frig ? Q_Titulos_MetodoC.SQL().Text() : SqlTitulos());
    AbreTitulos();
    DBE_Especie->SetEnabled(!frig);
    DBE_Serie->SetEnabled(!frig);
    // 6. The note's payment condition by its code, "0" when it has none.
    const QVariant condicao = nota.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsVariant();
    // The note stores the condition's internal key, while the field shows the code the user knows;
    // b_GerarTituloClick translates it the other way.
    if (!condicao.isValid() || condicao.isNull()) {
        Edit3->SetText(QStringLiteral("0"));
    } else {
        Edit3->SetText(BuscaValorCampo(QStringLiteral("VELDA_VEN.CONDICAO_PAGAMENTO"),
                                       QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                                       QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao)
                           .toString());
    }
    // 7.
    numero_pedido = nota.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    PageControl1->SetActivePage(TS_Itens);
    // 8. A zizevidi or "C" list whose batches are not distributed yet is changed through the lookups.
    if (lista_->ListaZizevidiOuDistribuida()) {
        // The count belongs to the list's ROMANEIO and not to this note, and it is read again at
        // each show.
        lista_->Q_Distribuido.Close();
        lista_->Q_Distribuido.ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(lista_->RomaneioSelecionado());
        lista_->Q_Distribuido.Open();
        // Nothing distributed yet: the listed controls are freed, undoing part of what
        // DesabilitaAlteracoes and AbreTitulos locked. The edits for the order, client and
        // category numbers are not among them, so those values change only through the lookup
        // buttons.
        if (lista_->Q_Distribuido.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0) {
            for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_Data_Emissao, DBE_Data_Saida, DBRG_Tipo_Frete,
                                                                      b_pedido, b_cliente, b_categoria, b_transportadora,
                                                                      b_gerar, B_Adiciona, B_Modifica, B_Exclui,
                                                                      b_adiciona_desconto, b_modifica_desconto,
                                                                      b_exclui_desconto, b_GerarTitulo, b_agente,
                                                                      b_especie_cobranca, b_condicao, Edit1, Edit2})
                c->SetEnabled(true);
        } else {
            B_Sair->SetEnabled(true);
        }
    }
    // 9. Fiscal-seal fields only where the company uses the seal.
    const bool selo = BuscaValorCampo(QStringLiteral("VELDA_VEN.PARAMETROS"), QStringLiteral("UTILIZA_SELO_FISCAL"),
                                      QStringLiteral("CODIGO_EMPRESA"),
                                      nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat())
                          .toInt() == 1;
    // Labels and fields are hidden together. A company without a parameter row gives 0 and is
    // treated as not using the seal.
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBE_Selo_Numero, DBE_Selo_Digito, DBE_Selo_Serie, Label_Selo,
                                                              Label_Selo_Serie})
        c->SetVisible(selo);
    // Without the seal row the header is 22 pixels lower in height, the pages move up by the same
    // amount and the form shrinks to fit. Each line uses the result of the one before, so their
    // order can't change.
    Panel_Cabecalho->SetHeight(selo ? AlturaCabecalho : AlturaCabecalho - 22);
    PageControl1->SetTop(Panel_Cabecalho->Top() + Panel_Cabecalho->Height());
    SetClientHeight(PageControl1->Top() + PageControl1->Height());
}

// ---- Lookups ---------------------------------------------------------------------------------------


void TF_Faturamento_Nota_Saida::LigaF3(ui::Control* edit, ui::SpeedButton* botao) {
    // Takes over the edit's key handler, so an OnKeyDown set earlier is lost. The enabled check
    // keeps F3 from opening a lookup whose button is locked.
    edit->OnKeyDown = [botao](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3 && botao->Enabled()) botao->Click();
    };
}

// Puts a looked-up value into the note as if the user had typed it and left the field. The exit
// step comes as a method pointer, so validation and descriptions stay in one place. An empty
// choice changes nothing.
void TF_Faturamento_Nota_Saida::Escolhe(ui::DBEdit* edit, const QString& coluna, const QVariant& valor,
                                        void (TF_Faturamento_Nota_Saida::*saida)(ui::Component&)) {
    if (Vazio(valor)) return;
    data::Query& nota = Nota();
    // The exit steps return at once when the note is not being edited, so edit mode must come
    // before the call. The value must be written before it too, since they read it from the field.
    if (!detalhe::EmEdicao(&nota)) nota.Edit();
    nota.FieldByName(coluna)->SetValue(valor);
    (this->*saida)(*edit);
}

// Offers the orders of the list's ROMANEIO, so a choice made here also meets the check that
// DBE_Numero_PedidoExit makes for FRIG and SOAP companies.
void TF_Faturamento_Nota_Saida::b_pedidoClick(ui::Component&) {
    if (DBE_Numero_Pedido->CanFocus()) DBE_Numero_Pedido->SetFocus();
    QVariant pedido;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\",\n"
                                           "       P.CODIGO_CLIENTE \"Cliente\", C.RAZAO_SOCIAL \"Razão Social\"\n"
                                           "  FROM VELDA_VEN.PEDIDO P, VELDA_FIN.CLIENTE C\n"
                                           " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.SEQUENCIAL_ROMANEIO = :romaneio"),
                            {{QStringLiteral("romaneio"), lista_->RomaneioSelecionado()}}, 1, pedido, pgWordSearch, 1, 3);
    // The number is passed on as text. An empty choice is left unconverted, because a variant made
    // from an empty string is valid and could pass for a choice in Escolhe.
    Escolhe(DBE_Numero_Pedido, QStringLiteral("NUMERO_PEDIDO"), Vazio(pedido) ? pedido : QVariant(pedido.toString()),
            &TF_Faturamento_Nota_Saida::DBE_Numero_PedidoExit);
}

// The NOT EXISTS follows the same rule as ClienteBloqueado: latest date first, then highest ID.
// The lookup thus leaves out the clients that DBE_Codigo_ClienteExit would refuse, and keeps those
// without any history.
void TF_Faturamento_Nota_Saida::b_clienteClick(ui::Component&) {
    QString sql = QStringLiteral(
        "SELECT C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\"\n"
        "  FROM VELDA_FIN.CLIENTE C\n"
        " WHERE NOT EXISTS (SELECT 1 FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
        "                    WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND H.TIPO = 'B'\n"
        "                      AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO)\n"
        "                            FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
        "                           WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        "                             AND H2.DATA = (SELECT MAX(H3.DATA) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3\n"
        "                                             WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE)))");
    ValoresPesquisa valores;
    const QVariant pedido = Nota().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // Outside METODO_C, a note with an order offers only the clients of that order's agent. A null
    // key and a key of 0 both mean no order and leave the list open.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C") && !Vazio(pedido) &&
        pedido.toDouble() != 0) {
        // The condition can be appended because the text above ends inside its WHERE clause.
        sql += QStringLiteral(
            "\n   AND EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_VEN.PEDIDO P\n"
            "                WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
            "                  AND P.SEQUENCIAL_PEDIDO = :pedido)");
        // Added together with the clause, since the shorter SQL has no :pedido parameter.
        valores.push_back({QStringLiteral("pedido"), pedido});
    }
    QVariant cliente;
    // The client's code is the third column of the select, hence the 3.
    F_PesquisaGlobal2->Open(sql, valores, 3, cliente, pgWordSearch, 1, 1);
    Escolhe(DBE_Codigo_Cliente, QStringLiteral("CODIGO_CLIENTE"), cliente, &TF_Faturamento_Nota_Saida::DBE_Codigo_ClienteExit);
}

// Sets the category and then goes straight on to adding an item. The item needs the category,
// because Q_Item_SaidaBeforePost looks up the ICMS data by it.
void TF_Faturamento_Nota_Saida::b_categoriaClick(ui::Component&) {
    const QVariant categoria = PesquisaPalavra(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" FROM VELDA_VEN.CATEGORIA_PEDIDO\n"
                       " WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO"),
        2);
    // Escolhe would ignore an empty choice by itself; the check here also keeps the item editor
    // from opening after the user gives up.
    if (Vazio(categoria)) return;
    Escolhe(DBE_Categoria, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria,
            &TF_Faturamento_Nota_Saida::DBE_CategoriaExit);
    B_Adiciona->Click();
}

void TF_Faturamento_Nota_Saida::b_transportadoraClick(ui::Component&) {
    Escolhe(DBE_Transportadora, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
            PesquisaPalavra(QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                                           "  FROM VELDA_VEN.TRANSPORTADORA WHERE RAZAO_SOCIAL LIKE :wordsearch ORDER BY RAZAO_SOCIAL"),
                            2),
            &TF_Faturamento_Nota_Saida::DBE_TransportadoraExit);
}

// Refreshes only the name shown beside the code. Outside editing it returns, because writing the
// field needs edit mode.
void TF_Faturamento_Nota_Saida::DBE_CategoriaExit(ui::Component&) {
    data::Query& nota = Nota();
    if (!detalhe::EmEdicao(&nota)) return;
    nota.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                   nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value()));
}

void TF_Faturamento_Nota_Saida::DBE_TransportadoraExit(ui::Component&) {
    data::Query& nota = Nota();
    if (!detalhe::EmEdicao(&nota)) return;
    nota.FieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
                                   QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
                                   nota.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value()));
}

// ---- Items ----------------------------------------------------------------------------------------

data::Query& TF_Faturamento_Nota_Saida::Nota() {
    return lista_->Q_Nota_Fiscal;
}

QString TF_Faturamento_Nota_Saida::RamoAtividade() const {
    return RamoAtividadeEmpresa(lista_->Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
}

// In this method the net and gross weights are worked out by the database, through CalculaPesoB.
bool TF_Faturamento_Nota_Saida::MetodoB() const {
    return LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_B");
}

// Changes the net weight of the note row without saving it. A negative value takes weight off: 50
// with -2.5 becomes 47.5.
void TF_Faturamento_Nota_Saida::SomaPesoLiquido(double peso) {
    data::Query& nota = Nota();
    if (!detalhe::EmEdicao(&nota)) nota.Edit();
    data::Field* f = nota.FieldByName(QStringLiteral("PESO_LIQUIDO"));
    f->SetAsFloat(f->AsFloat() + peso);
}

void TF_Faturamento_Nota_Saida::ReabreItens() {
    AbreDaNota(Q_Item_Saida);
}

// Adds the user and the date to each item entry. The date comes from DataHoraServidor, not from
// the clock of this machine.
void TF_Faturamento_Nota_Saida::AuditaItem(const QString& texto, const QString& acao) {
    GravaLogAuditoria(texto + QStringLiteral(" - Usuário: ") + UsuarioAtual() + QStringLiteral(" - Data: ") +
                          DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy")),
                      acao, QStringLiteral("F_Faturamento_Nota_Saida"));
}

// Describes the current item row, so it has to be called while the item is still current: before a
// deletion, and before an edit if the old values are wanted.
QString TF_Faturamento_Nota_Saida::TextoItem() const {
    const data::Query& q = Q_Item_Saida;
    return q.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsString() + QStringLiteral(" - Quantidade: ") +
           q.FieldByName(QStringLiteral("QUANTIDADE"))->AsString() + QStringLiteral(" - Peso: ") +
           q.FieldByName(QStringLiteral("PESO"))->AsString() + QStringLiteral(" - Total: ") +
           q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString();
}

// Has the database work out the note's weights from the stored rows and brings them back to the
// screen. The block commits by itself, which also commits other changes pending in the session.
void TF_Faturamento_Nota_Saida::CalculaPesoB() {
    data::Query& nota = Nota();
    const double chave = nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral("BEGIN\n"
                                       "  VELDA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL);\n"
                                       "  COMMIT;\n"
                                       "END;"));
        Q.ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(chave);
        Q.ExecSQL();
    }
    // With no edit under way the list can simply be reloaded. During an edit a reload would lose
    // the pending header values, so the code below copies two fields instead.
    if (!detalhe::EmEdicao(&nota)) {
        lista_->Ativa_Query(lista_->RomaneioSelecionado());
        return;
    }
    // The header's own pending changes stay; only the weights come back.
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT PESO_LIQUIDO, PESO_BRUTO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
    Q.ParamByName(QStringLiteral("nota"))->SetAsFloat(chave);
    Q.Open();
    // A note not stored yet has no row, and its weights stay as they are.
    if (Q.IsEmpty()) return;
    for (const char* campo : {"PESO_LIQUIDO", "PESO_BRUTO"})
        nota.FieldByName(QLatin1String(campo))->SetValue(Q.FieldByName(QLatin1String(campo))->Value());
}

void TF_Faturamento_Nota_Saida::ItemGravado() {
    if (MetodoB()) CalculaPesoB();
}

// Adds an item through the editor and then brings the note up to date. The audit entry is written
// before the editor opens, so it shows the note's total without the new item and exists even if
// the user gives up.
void TF_Faturamento_Nota_Saida::B_AdicionaClick(ui::Component&) {
    data::Query& nota = Nota();
    AuditaItem(QStringLiteral("(Inclusão - Itens NF) - Nota Saída: ") + nota.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() +
                   QStringLiteral(" - Valor Total: ") + nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString(),
               QStringLiteral("insert"));
    // The note must be stored before an item refers to it, and the totals are read from the
    // database. Edit reopens the row so that the user can go on changing the header.
    if (detalhe::EmEdicao(&nota)) {
        Grava();
        nota.Edit();
    }
    F_Faturamento_Nota_Saida_Item->NovoRegistro(&Q_Item_Saida);
    // Runs before CalculaPesoB and leaves the note in edit mode. CalculaPesoB then copies only the
    // two weights; a reload of the list would drop the totals just written.
    Atualiza_Totais();
    if (MetodoB()) CalculaPesoB();
}

// The first audit entry holds the values before the change. Q_Item_SaidaAfterPost writes the
// second one with the new values, so the log shows both.
void TF_Faturamento_Nota_Saida::B_ModificaClick(ui::Component&) {
    AuditaItem(QStringLiteral("(Alteração - Itens NF) - ID Item Saida Produto: ") + TextoItem(), QStringLiteral("update"));
    F_Faturamento_Nota_Saida_Item->AlteraRegistro(&Q_Item_Saida);
    Atualiza_Totais();
}

// The entry is written first, while the row can still be read; it records the request, whether or
// not the deletion goes through.
void TF_Faturamento_Nota_Saida::B_ExcluiClick(ui::Component&) {
    AuditaItem(QStringLiteral("(Exclusão - Itens NF [Antes]) - ID Item Saida Produto: ") + TextoItem(),
               QStringLiteral("delete"));
    // Kept for Q_Item_SaidaAfterDelete: by then the deleted row is gone and the query stands on
    // another item or on none.
    item_saida = Q_Item_Saida.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsFloat();
    F_Faturamento_Nota_Saida_Item->ExcluiRegistro(&Q_Item_Saida);
    Atualiza_Totais();
    if (MetodoB()) CalculaPesoB();
}

// Gives a new item its key from the sequence, the link to the note and its starting values. The
// key is fetched when the row is created, so a cancelled item leaves a gap in the numbering.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaNewRecord(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ITEM_SAIDA_PRODUTO")));
    d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    for (const char* campo : {"VALOR_UNITARIO", "QUANTIDADE", "DESCONTO"}) d.FieldByName(QLatin1String(campo))->SetAsFloat(0);
    // New items are measured by weight unless METODO_B applies, which starts them by unit with a
    // weight of 0.
    d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("P"));
    d.FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))->SetAsString(QStringLiteral("Peso"));
    if (MetodoB()) {
        d.FieldByName(QStringLiteral("PESO"))->SetAsFloat(0);
        d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("U"));
    }
}

// Fills in what the user does not type: the product key, the unit description, the pauta price and
// the ICMS data. Any of these may depend on the product code just entered, so this runs at the
// post. An Abort here stops the item from being posted.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost(data::Dataset& d) {
    data::Query& nota = Nota();
    const QVariant produto = BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                             QStringLiteral("CODIGO_PRODUTO"),
                                             d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString());
    d.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(produto);
    // In the select this text comes from a DECODE in the database. A row changed in memory needs
    // it set here to agree with its type.
    d.FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))
        ->SetAsString(d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U")
                          ? QStringLiteral("Unidade")
                          : QStringLiteral("Peso"));
    // Only a missing price is looked up, so a typed one stays, even 0. If the pauta table has no
    // price above 0 for the product, 0 is stored.
    if (d.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))->IsNull()) {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
            "SELECT IP.PRECO FROM VELDA_VEN.ITEM_PRECO IP, VELDA.CONFIG_VELDA CV\n"
            " WHERE IP.SEQUENCIAL_PRODUTO = :produto AND IP.SEQUENCIAL_TABELA_PRECO = CV.TABELA_PAUTA AND IP.PRECO > 0"));
        Q.ParamByName(QStringLiteral("produto"))->SetValue(produto);
        Q.Open();
        d.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))->SetAsFloat(Q.IsEmpty() ? 0 : Q.Fields(0)->AsFloat());
    }
    // The three values are kept only if all of them are filled in. If one is missing, all three
    // are replaced: a typed ALIQUOTA_ICMS of 12 without an operation nature gives way to the rate
    // of the group.
    if (!d.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->IsNull() &&
        !d.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->IsNull() && !d.FieldByName(QStringLiteral("ALIQUOTA_REDUCAO"))->IsNull())
        return;
    // The product's ICMS group row for the note's category and the region of the client's state.
    data::Query Q(&Data_Base());
    // The row depends on three things: the product's ICMS group, the note's category and the
    // region that ESTADO gives for the client's state. A missing client or category therefore
    // finds nothing.
    Q.SQL().SetText(QStringLiteral(
        "SELECT NVL(IG.ALIQUOTA, 0) ALIQUOTA, NVL(IG.REDUCAO, 0) REDUCAO, IG.CODIGO_NATUREZA_OPERACAO\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS IG, VELDA_VEN.PRODUTO P, VELDA_FIN.CLIENTE C, VELDA_MAT.ESTADO E\n"
        " WHERE P.SEQUENCIAL_PRODUTO = :produto AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria AND C.CODIGO_CLIENTE = :cliente AND E.UF = C.UF\n"
        "   AND IG.DESTINO = E.CODIGO_REGIAO_UF"));
    Q.ParamByName(QStringLiteral("produto"))->SetValue(produto);
    Q.ParamByName(QStringLiteral("categoria"))->SetAsFloat(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat());
    Q.ParamByName(QStringLiteral("cliente"))->SetAsFloat(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    Q.Open();
    // Without a group row there is no rate or nature to store, so the post is refused and the user
    // stays on the item.
    if (Q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Grupo Icms não encontrado para o produto!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    d.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->SetValue(Q.FieldByName(QStringLiteral("ALIQUOTA"))->Value());
    d.FieldByName(QStringLiteral("ALIQUOTA_REDUCAO"))->SetValue(Q.FieldByName(QStringLiteral("REDUCAO"))->Value());
    d.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))
        ->SetValue(Q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value());
}

// Records the values as they were posted, the counterpart of the entry B_ModificaClick writes
// before the edit.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterPost(data::Dataset&) {
    AuditaItem(QStringLiteral("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ") + TextoItem(),
               QStringLiteral("update"));
}

// A deleted item gives back the order batches distributed to it, in the deletion's transaction.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterDelete(data::Dataset&) {
    // Batches are given back only for FRIG and SOAP companies, and there only for the lists that
    // distribute them. For other notes the deletion needs no further step.
    if (!EmpresaFrigOuSoap() || !lista_->ListaZizevidiOuDistribuida()) return;
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
        " WHERE ID_ITEM_SAIDA_PRODUTO = :item AND DISTRIBUIDO = 1"));
    // The key B_ExcluiClick saved before the deletion. A deletion started from elsewhere would
    // have to set item_saida first, or the batches of another item would be released.
    Q.ParamByName(QStringLiteral("item"))->SetAsFloat(item_saida);
    Q.ExecSQL();
}
