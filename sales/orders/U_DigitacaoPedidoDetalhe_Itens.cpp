// The order detail's items: the item dataset with its write statements, the defaults of a new item, the
// checks before an insert, the ordered rules every save of an item runs, the work after a post and around
// a delete, and the price lookup those rules and the mix calculation share.

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {

using pedido_detalhe::abreConsulta;
using pedido_detalhe::vazio;

// The inner query works out one row per item, and the outer one adds window sums, so the order's
// totals repeat on each row and can be read from whichever row is current. NVL on ROTULO matters:
// a null label compared with 'CANCELADO' is not true in SQL, and unlabelled items would drop out
// of the sums. DECODE turns a zero weight into null, so the division gives null instead of an
// error. By weight, 50 KG at an average of 12 gives 4.17 and counts as 4; 5 KG gives 0.42 and
// counts as 1.
const char* const kSqlItens =
    "SELECT X.*, ROW_NUMBER() OVER (ORDER BY X.SEQUENCIAL_ITEM_PEDIDO) - 1 NUM_LINHA,\n"
    "       SUM(CASE WHEN NVL(X.ROTULO, ' ') <> 'CANCELADO' THEN X.VALOR_TOTAL ELSE 0 END) OVER () VALOR_TOTAL_GERAL_PEDIDO,\n"
    "       SUM(CASE WHEN NVL(X.ROTULO, ' ') <> 'CANCELADO' THEN X.QUANTIDADE_ITEM_FATOR ELSE 0 END) OVER () TOTAL_QUANTIDADE_ITEM,\n"
    "       SUM(CASE WHEN NVL(X.ROTULO, ' ') <> 'CANCELADO' THEN X.PRODUTO_ENCOMENDA ELSE 0 END) OVER () TOTAL_PRODUTO_ENCOMENDA\n"
    "  FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PRODUTO,\n"
    "               ROUND(IT.QUANTIDADE, 3) QUANTIDADE, ROUND(IT.QUANTIDADE_ORIGINAL, 3) QUANTIDADE_ORIGINAL,\n"
    "               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'KG') TIPO_UNIDADE_MEDIDA,\n"
    "               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,\n"
    "               IT.MODO_EMBARQUE, IT.EXPEDIDO EXPEDIDO_ITEM,\n"
    "               (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L\n"
    "                 WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO,\n"
    "               NVL(IT.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE,\n"
    "               CASE WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN PR.PESO_LIQUIDO\n"
    "                    ELSE PR.PESO_LIQUIDO / DECODE(NVL(PR.QUANTIDADE_EMBALAGEM, 0), 0, NULL, PR.QUANTIDADE_EMBALAGEM) END PESO_BRUTO,\n"
    "               NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
    "               VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE_PESO,\n"
    "                 IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, IT.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO,\n"
    "                 PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO, CONFIG.CODIGO_PAIS_EMPRESA, :V_INDICE_DOLAR,\n"
    "                 CONFIG.MOEDA_ESTRANGEIRA1, 2) VALOR_TOTAL,\n"
    "               CASE WHEN IT.EXPEDIDO = 1 AND NVL(IT.QUANTIDADE_PESO, 0) > 0 THEN IT.QUANTIDADE_PESO\n"
    "                    WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * NVL(NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0)\n"
    "                    ELSE NVL(IT.QUANTIDADE, 0) END PESO_ITEM,\n"
    "               CASE WHEN IT.EXPEDIDO = 1 THEN DECODE(NVL(IT.QUANTIDADE_EXPEDIDO, 0), 0, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO)\n"
    "                    WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)\n"
    "                    WHEN IT.QUANTIDADE / DECODE(NVL(NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0), 0, NULL,\n"
    "                           NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)) >= 1\n"
    "                    THEN ROUND(IT.QUANTIDADE / NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO))\n"
    "                    ELSE 1 END QUANTIDADE_ITEM,\n"
    "               VELDA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO),\n"
    "                 IT.SEQUENCIAL_PRODUTO,\n"
    "                 CASE WHEN IT.EXPEDIDO = 1 THEN DECODE(NVL(IT.QUANTIDADE_EXPEDIDO, 0), 0, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO)\n"
    "                      WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 0)\n"
    "                      ELSE IT.QUANTIDADE / DECODE(NVL(NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0), 0, NULL,\n"
    "                             NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)) END) QUANTIDADE_ITEM_FATOR,\n"
    "               NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO) SEQUENCIAL_TABELA_PRECO,\n"
    "               TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA, '0,0000' PRECO_MINIMO,\n"
    "               NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) PESO_MEDIO,\n"
    "               IT.QUANTIDADE_FATURAMENTO * IT.VALOR_UNITARIO_FATURAMENTO VALOR_TOTAL_FATURAMENTO,\n"
    "               (IT.VALOR_UNITARIO_US - IT.ACRESCIMO_FINANCEIRO) * IT.QUANTIDADE VALOR_TOTAL_US,\n"
    "               DECODE(IT.PERMITE_CARREGAR_PRODUCAO_DIA, 1, 'Sim', 'Não') SITUACAO_PERMITE_CARREGAR,\n"
    "               NVL(IT.DESATIVAR_CONTRATO, 0) DESATIVAR_CONTRATO,\n"
    "               NVL(IT.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO,\n"
    "               NVL(IT.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO, NVL(IT.PRODUTO_ENCOMENDA, 0) PRODUTO_ENCOMENDA,\n"
    "               PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, PR.SEQUENCIAL_LINHA, PR.TIPO_CLASSIFICACAO, PR.QUANTIDADE_EMBALAGEM,\n"
    "               PF.CODIGO_PRODUTO CODIGO_PRODUTO_FATURAMENTO, PF.DESCRICAO NOME_PRODUTO_FATURAMENTO,\n"
    "               UF.DESCRICAO DESC_UNIDADE_MEDIDA_FAT, UP.DESCRICAO DESC_UNIDADE_PRODUTO, OV.DESCRICAO DESC_ORDEM_VENDA,\n"
    "               DA.DESCRICAO DESCRICAO_DESTINO_ABATE, CF.DESCRICAO DESCRICAO_CAMPANHA,\n"
    "               IT.VALOR_UNITARIO, IT.VALOR_UNITARIO_TABELA, IT.ACRESCIMO_FINANCEIRO, IT.DESCONTO, IT.DATA_VALIDADE,\n"
    "               IT.PRECO_CUSTO, IT.ROTULO, IT.PESO_MINIMO_EXPEDICAO, IT.ID_CONTRATO, IT.ID_TABELA_PCP, IT.COMISSAO,\n"
    "               IT.SEQUENCIAL_PRODUTO_FATURAMENTO, IT.UNIDADE_MEDIDA_FATURAMENTO, IT.PERMITE_CARREGAR_PRODUCAO_DIA,\n"
    "               IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO, IT.QUANTIDADE_PESO_BRUTO, IT.QUANTIDADE_FATURAMENTO,\n"
    "               IT.VALOR_UNITARIO_FATURAMENTO, IT.ID_ORDEM_VENDA, IT.ID_DESTINO_ABATE, IT.LIMITE_CREDITO_CLIENTE,\n"
    "               IT.PESO_MINIMO_NEGOCIADO, IT.VALOR_UNITARIO_MINIMO, IT.CODIGO_ITEM_PEDIDO_CLIENTE, IT.CODIGO_PRODUTO_CLIENTE,\n"
    "               IT.QUANTIDADE_AUXILIAR, IT.OBSERVACAO, IT.PESO_MEDIO_ESTOQUE, IT.NUMERO_DRAWNBACK\n"
    "          FROM VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR, VELDA_VEN.PEDIDO P, VELDA.CONFIG_VELDA CONFIG,\n"
    "               VELDA_VEN.TABELA_PRECO TP, VELDA_VEN.PRODUTO PF, VELDA_VEN.CAMPANHA_FIFO CF,\n"
    "               VELDA_MAT.UNIDADE_MEDIDA UF, VELDA_MAT.UNIDADE_MEDIDA UP, VELDA_PEC.DESTINO_ABATE DA,\n"
    "               VELDA_VEN.ORDEM_VENDA OV\n"
    "         WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "           AND IT.SEQUENCIAL_ITEM_PEDIDO > 0\n"
    "           AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
    "           AND P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
    "           AND TP.SEQUENCIAL_TABELA_PRECO = NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO)\n"
    "           AND PF.SEQUENCIAL_PRODUTO(+) = IT.SEQUENCIAL_PRODUTO_FATURAMENTO\n"
    "           AND CF.ID_CAMPANHA_FIFO(+) = IT.ID_CAMPANHA_FIFO\n"
    "           AND UF.CODIGO_UNIDADE_MEDIDA(+) = IT.UNIDADE_MEDIDA_FATURAMENTO\n"
    "           AND UP.CODIGO_UNIDADE_MEDIDA(+) = PR.CODIGO_UNIDADE_MEDIDA\n"
    "           AND DA.ID_DESTINO_ABATE(+) = IT.ID_DESTINO_ABATE\n"
    "           AND OV.ID_ORDEM_VENDA(+) = IT.ID_ORDEM_VENDA) X\n"
    " ORDER BY X.SEQUENCIAL_ITEM_PEDIDO";

// The names after the colons are dataset fields of kSqlItens, so renaming an alias there breaks
// the binding here. EXPEDIDO takes :EXPEDIDO_ITEM because the dataset's own EXPEDIDO is a count of
// shipped lots, not the column. QUANTIDADE_ORIGINAL is bound to :QUANTIDADE, so a new item starts
// with both equal, and kAlteraItem then leaves the original alone.
const char* const kInsereItem =
    "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE,\n"
    " VALOR_UNITARIO, VALOR_UNITARIO_TABELA, ACRESCIMO_FINANCEIRO, DESCONTO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PRECO_CUSTO,\n"
    " EXPEDIDO, PESO_MINIMO_EXPEDICAO, COMISSAO, QUANTIDADE_ORIGINAL, PERMITE_CARREGAR_PRODUCAO_DIA, PESO_BRUTO,\n"
    " SEQUENCIAL_PRODUTO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO,\n"
    " DESATIVAR_CONTRATO, ID_ORDEM_VENDA, LIMITE_CREDITO_CLIENTE, ID_DESTINO_ABATE, PESO_MINIMO_NEGOCIADO,\n"
    " VALOR_UNITARIO_MINIMO, CODIGO_ITEM_PEDIDO_CLIENTE, CODIGO_PRODUTO_CLIENTE, QUANTIDADE_AUXILIAR, OBSERVACAO,\n"
    " PESO_MEDIO_ESTOQUE, NUMERO_DRAWNBACK, ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO, PRODUTO_ENCOMENDA)\n"
    "VALUES (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :QUANTIDADE,\n"
    " :VALOR_UNITARIO, :VALOR_UNITARIO_TABELA, NVL(:ACRESCIMO_FINANCEIRO, 0), :DESCONTO, :TIPO_UNIDADE_MEDIDA, :MODO_EMBARQUE,\n"
    " :PRECO_CUSTO, :EXPEDIDO_ITEM, :PESO_MINIMO_EXPEDICAO, :COMISSAO, :QUANTIDADE, :PERMITE_CARREGAR_PRODUCAO_DIA, :PESO_BRUTO,\n"
    " :SEQUENCIAL_PRODUTO_FATURAMENTO, :UNIDADE_MEDIDA_FATURAMENTO, :QUANTIDADE_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO,\n"
    " NVL(:DESATIVAR_CONTRATO, 0), :ID_ORDEM_VENDA, :LIMITE_CREDITO_CLIENTE, :ID_DESTINO_ABATE, :PESO_MINIMO_NEGOCIADO,\n"
    " :VALOR_UNITARIO_MINIMO, :CODIGO_ITEM_PEDIDO_CLIENTE, :CODIGO_PRODUTO_CLIENTE, :QUANTIDADE_AUXILIAR, :OBSERVACAO,\n"
    " :PESO_MEDIO_ESTOQUE, :NUMERO_DRAWNBACK, :ID_CAMPANHA_FIFO, :SEQUENCIAL_TABELA_PRECO, :PRODUTO_ENCOMENDA)";

// The designed change: never the key, order, commission, original quantity or campaign.
const char* const kAlteraItem =
    "UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,\n"
    " VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,\n"
    " ACRESCIMO_FINANCEIRO = NVL(:ACRESCIMO_FINANCEIRO, 0), DESCONTO = :DESCONTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,\n"
    " DATA_VALIDADE = :DATA_VALIDADE, MODO_EMBARQUE = :MODO_EMBARQUE, PRECO_CUSTO = :PRECO_CUSTO, EXPEDIDO = :EXPEDIDO_ITEM,\n"
    " PESO_MINIMO_EXPEDICAO = :PESO_MINIMO_EXPEDICAO, PERMITE_CARREGAR_PRODUCAO_DIA = :PERMITE_CARREGAR_PRODUCAO_DIA,\n"
    " PESO_BRUTO = :PESO_BRUTO, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\n"
    " QUANTIDADE_PESO = :QUANTIDADE_PESO, SEQUENCIAL_PRODUTO_FATURAMENTO = :SEQUENCIAL_PRODUTO_FATURAMENTO,\n"
    " UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,\n"
    " VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO, DESATIVAR_CONTRATO = NVL(:DESATIVAR_CONTRATO, 0),\n"
    " ID_ORDEM_VENDA = :ID_ORDEM_VENDA, LIMITE_CREDITO_CLIENTE = :LIMITE_CREDITO_CLIENTE, ID_DESTINO_ABATE = :ID_DESTINO_ABATE,\n"
    " PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO,\n"
    " CODIGO_ITEM_PEDIDO_CLIENTE = :CODIGO_ITEM_PEDIDO_CLIENTE, CODIGO_PRODUTO_CLIENTE = :CODIGO_PRODUTO_CLIENTE,\n"
    " QUANTIDADE_AUXILIAR = :QUANTIDADE_AUXILIAR, OBSERVACAO = :OBSERVACAO, PESO_MEDIO_ESTOQUE = :PESO_MEDIO_ESTOQUE,\n"
    " NUMERO_DRAWNBACK = :NUMERO_DRAWNBACK, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,\n"
    " PRODUTO_ENCOMENDA = :PRODUTO_ENCOMENDA\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

// The commission variant: the commission changes and the original quantity follows the quantity.
const char* const kAlteraItemComissao =
    "UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,\n"
    " VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,\n"
    " ACRESCIMO_FINANCEIRO = NVL(:ACRESCIMO_FINANCEIRO, 0), DESCONTO = :DESCONTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,\n"
    " DATA_VALIDADE = :DATA_VALIDADE, MODO_EMBARQUE = :MODO_EMBARQUE, PRECO_CUSTO = :PRECO_CUSTO, EXPEDIDO = :EXPEDIDO_ITEM,\n"
    " PESO_MINIMO_EXPEDICAO = :PESO_MINIMO_EXPEDICAO, COMISSAO = :COMISSAO, QUANTIDADE_ORIGINAL = :QUANTIDADE,\n"
    " PERMITE_CARREGAR_PRODUCAO_DIA = :PERMITE_CARREGAR_PRODUCAO_DIA, PESO_BRUTO = :PESO_BRUTO,\n"
    " SEQUENCIAL_PRODUTO_FATURAMENTO = :SEQUENCIAL_PRODUTO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,\n"
    " QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,\n"
    " DESATIVAR_CONTRATO = NVL(:DESATIVAR_CONTRATO, 0), ID_ORDEM_VENDA = :ID_ORDEM_VENDA,\n"
    " LIMITE_CREDITO_CLIENTE = :LIMITE_CREDITO_CLIENTE, ID_DESTINO_ABATE = :ID_DESTINO_ABATE,\n"
    " PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

// A table function read like a table; its columns are the prices and flags that the post rules
// test. The arguments are positional on the database side, while the values are bound by name in
// ConsultaPrecosTabela, so a parameter added here needs its assignment there too.
const char* const kSqlPrecos =
    "SELECT * FROM TABLE(VELDA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,\n"
    "  :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE,\n"
    "  :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA, :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO))";

// Ends by raising, so code after a call may rely on the refused condition not holding. The
// noreturn mark is a promise to the compiler: a version that could come back would make each
// caller's behaviour undefined.
[[noreturn]] void recusa(const QString& texto, ui::TMsgDlgType tipo = ui::mtWarning) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    rtl::Abort();
}

// True when the query gives at least one row, whatever its columns hold, which is why callers
// select a bare 1. Do not pass it an ungrouped COUNT(*): that returns a row even when it counts
// nothing, and the answer would be true each time.
bool existe(const QString& sql, pedido_detalhe::Binds binds) {
    return !abreConsulta(sql, binds)->IsEmpty();
}

// Rounds to four places, the precision at which unit prices are compared. Used on both sides of a
// comparison, it keeps binary noise from deciding: 10.00004 and 10 count as equal.
double R(double x) {
    return ArredondaDecimais(4, x);
}

// "%.4F" of the system's format: decimal comma, no thousands separator.
QString quatroCasas(double x) {
    // The Brazilian locale groups thousands with a point, so 1234.5 first comes out as 1.234,5000
    // and removing the points leaves 1234,5000. The decimal mark is a comma, so the removal can't
    // touch it.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 4).remove(u'.');
}

// Compares with the value the row had before the change, not with the last keystroke, so a field
// typed over and then set back counts as unchanged.
bool mudou(data::Field* f) {
    return f->Value() != f->OldValue();
}

}  // namespace

// ---- The dataset ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CriaItens() {
    // The unique_ptr members own the objects, and the raw pointers beside them are the names the
    // rest of the form uses. Neither may be used before this method has run, and the raw ones must
    // not be deleted.
    itemPedido_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido = itemPedido_.get();
    Q_Item_Pedido->SQL().SetText(QString::fromUtf8(kSqlItens));
    updItemPedido_ = std::make_unique<data::UpdateSQL>(QStringLiteral("UpdQ_Item_Pedido"));
    UpdQ_Item_Pedido = updItemPedido_.get();
    UpdQ_Item_Pedido->InsertSQL().SetText(QString::fromUtf8(kInsereItem));
    UpdQ_Item_Pedido->ModifySQL().SetText(QString::fromUtf8(kAlteraItem));
    // The row is found by its old key, as in the update, so the statement hits the stored item
    // even if the key field in the buffer had been touched.
    UpdQ_Item_Pedido->DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    // Taken after ModifySQL has been filled, so it keeps the text of kAlteraItem; moved above that
    // assignment it would miss it. The form thus still has the designed statement at hand if
    // ModifySQL is given another text.
    vUpdateItemPedido = UpdQ_Item_Pedido->ModifySQL().Text();
    // With cached updates a post or delete changes only the local buffer. The row reaches the
    // database when ApplyUpdates runs, which AfterPost and AfterDelete do at once for their item.
    // The query joins many tables, so the update object supplies the statements that write to
    // ITEM_PEDIDO alone.
    Q_Item_Pedido->SetCachedUpdates(true);
    Q_Item_Pedido->SetUpdateObject(UpdQ_Item_Pedido);
    // The handlers capture the form itself, so they are valid only while it lives. For a new item
    // they run as BeforeInsert, AfterInsert, BeforePost, AfterPost: the first and third can refuse
    // by raising, the second fills the defaults, and the last writes to the database.
    Q_Item_Pedido->BeforeOpen = [this](data::Dataset& d) { Q_Item_PedidoBeforeOpen(d); };
    Q_Item_Pedido->AfterOpen = [this](data::Dataset& d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido->BeforeInsert = [this](data::Dataset& d) { Q_Item_PedidoBeforeInsert(d); };
    Q_Item_Pedido->AfterInsert = [this](data::Dataset& d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido->BeforePost = [this](data::Dataset& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](data::Dataset& d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido->BeforeDelete = [this](data::Dataset& d) { Q_Item_PedidoBeforeDelete(d); };
    Q_Item_Pedido->AfterDelete = [this](data::Dataset& d) { Q_Item_PedidoAfterDelete(d); };
    Q_Item_Pedido->AfterScroll = [this](data::Dataset& d) { Q_Item_PedidoAfterScroll(d); };
    // Built on the query created above, so it has to come after it.
    dsItemPedido_ = std::make_unique<data::DataSource>(Q_Item_Pedido, QStringLiteral("DSQ_Item_Pedido"));
    DS_Item_Pedido = dsItemPedido_.get();
    // Two names for one object, not two sources: a change made through either shows in both.
    DSQ_Item_Pedido = DS_Item_Pedido;

    // A query of its own for the commission variant, apart from the update object. Nothing fills
    // its parameters by itself here, so a caller binds them, including OLD_SEQUENCIAL_ITEM_PEDIDO,
    // before running it.
    updateItemPedido_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_UpdateItemPedido"));
    Q_UpdateItemPedido = updateItemPedido_.get();
    Q_UpdateItemPedido->SQL().SetText(QString::fromUtf8(kAlteraItemComissao));
    pplTabelaPreco_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_PPL_TABELA_PRECO"));
    Q_PPL_TABELA_PRECO = pplTabelaPreco_.get();
    Q_PPL_TABELA_PRECO->SQL().SetText(QString::fromUtf8(kSqlPrecos));
    // The date's type is fixed once here; ConsultaPrecosTabela then only assigns the value at each
    // lookup.
    Q_PPL_TABELA_PRECO->ParamByName(QStringLiteral("DATA"))->SetDataType(data::ftDateTime);

    // Comes last, when the dataset and the data source the item grid works with already exist.
    CriaGradeItens();
}

double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double sequencialPedido) {
    // Counts what is stored, not what the dataset holds, so an item still being inserted is not
    // included while cancelled ones are. COUNT(*) gives a row even for an order without items, so
    // the first field can be read without an empty test.
    return abreConsulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                        {{"PEDIDO", sequencialPedido}})
        ->Fields(0)
        ->AsFloat();
}

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    // Finds the currency index of the order's price table and leaves it in IndiceMoedaPedido. That
    // field feeds :V_INDICE_DOLAR when the items open and picks the number of decimals shown
    // afterwards, so this has to run before the items are opened. For other countries it returns
    // without touching the field, and the items' BeforeOpen sets it to zero.
    if (rtl::VarToStr(LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"))) != QLatin1String("5860")) return;
    auto* lista = Lista();
    // The company comes from the order list when that form exists and its company query is open;
    // otherwise the order's own company is used. Step 12 of the post makes the same choice, and
    // the two should stay alike, or the index and the prices could come from different companies.
    const QVariant empresa = lista && lista->Q_Empresa->Active() ? lista->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                                                                 : F("CODIGO_EMPRESA")->Value();
    // The table is looked up by number and company together, because the order shows the number
    // and not the key here. The join to INDICE means a table without a valid index gives no row.
    auto Q = abreConsulta(QStringLiteral("SELECT I.CODIGO_INDICE FROM VELDA_FIN.INDICE I, VELDA_VEN.TABELA_PRECO T\n"
                                         " WHERE T.CODIGO_INDICE = I.CODIGO_INDICE AND T.NUMERO_TABELA = :NUMERO\n"
                                         "   AND T.CODIGO_EMPRESA = :EMPRESA"),
                          {{"NUMERO", F("NUMERO_TABELA")->Value()}, {"EMPRESA", empresa}});
    // Zero stands for no index found.
    IndiceMoedaPedido = Q->IsEmpty() ? 0 : Q->Fields(0)->AsFloat();
}

bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
    try {
        // True only for the value 1. Text that is not a number converts to 0 and so counts as no.
        return LeConfiguracao(QStringLiteral("UTILIZA_TABELA_PRECO")).toInt() == 1;
    } catch (const std::exception&) {
        // A setting that can't be read counts as a table not in use, so in step 14 of the post the
        // branch that depends on this answer is not taken.
        return false;
    }
}

bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
    // Tells whether the order may still be changed. Each test rules out one reason and the order
    // is changeable only if it passes them all. The tests on loaded fields come first, so the
    // database is asked only for a cancelled order that is distributed over a network.
    if (!F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) return false;
    if (F("FECHADO")->AsInteger() == 1) return false;
    if (F("SITUACAO_PED")->AsString() == QLatin1String("Faturado")) return false;
    if (F("PEDIDO_REFATURADO")->AsInteger() == 1) return false;
    const QString condicao = F("CONDICAO_PEDIDO")->AsString();
    if (condicao == QLatin1String("FATURADO")) return false;
    // A cancelled order is normally closed to changes. The exception is a distributed one that
    // other orders name as their origin: with DISTRIBUICAO_REDE at 1 and at least one such order
    // the test lets it through, and with none it returns false.
    if (condicao == QLatin1String("CANCELADO") &&
        !(F("DISTRIBUICAO_REDE")->AsInteger() == 1 &&
          existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :PEDIDO"),
                 {{"PEDIDO", F("SEQUENCIAL_PEDIDO")->Value()}})))
        return false;
    // The last condition: once a seal number is recorded, the order can no longer be changed.
    return F("NUMERO_LACRE")->IsNull();
}

void TF_DigitacaoPedidoDetalhe::ReabreItens() {
    // Closes first so that the query runs again with the current order's key; opening a dataset
    // that is already open would not reload it. Only the order key is bound here, because the
    // other parameter is set by BeforeOpen during Open.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q_Item_Pedido->Open();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen(data::Dataset&) {
    // Runs inside each Open, so whoever opens the items does not need to know about this
    // parameter. Without it the value calculation in the query would get an index left from an
    // earlier order.
    auto* indice = Q_Item_Pedido->ParamByName(QStringLiteral("V_INDICE_DOLAR"));
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble() == 5860) {
        // Whatever ValidaIndiceDolar found, zero included, goes to the query as it stands.
        indice->SetValue(IndiceMoedaPedido);
    } else {
        IndiceMoedaPedido = 0;
        // A null carries no type of its own, so the parameter is declared a float before it is
        // cleared.
        indice->SetDataType(data::ftFloat);
        indice->Clear();
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen(data::Dataset& dataset) {
    // Uses FindField, which gives null for an unknown name, so a column dropped from the query
    // loses its format instead of stopping the open. Formats are set again after each open. In the
    // masks the comma stands for the thousands mark and the point for the decimal mark, whatever
    // signs the system then shows.
    auto formato = [&](const char* campo, const char* mascara) {
        if (auto* f = dataset.FindField(QLatin1String(campo))) f->SetDisplayFormat(QLatin1String(mascara));
    };
    formato("DESCONTO", "#,###,###,##0.00");
    formato("VALOR_UNITARIO", "###,##0.0000");
    formato("VALOR_UNITARIO_FATURAMENTO", "###,##0.0000");
    for (const char* c : {"PRECO_CUSTO", "PESO_MINIMO_EXPEDICAO", "VALOR_TOTAL_FATURAMENTO"}) formato(c, "###,##0.00");
    for (const char* c : {"QUANTIDADE_FATURAMENTO", "QUANTIDADE_AUXILIAR", "QUANTIDADE_EXPEDIDO", "PESO_ITEM"})
        formato(c, "###,###0.000");
    formato("QUANTIDADE_ITEM", "###,##0.#");
    // True when the order's currency index is the company's configured foreign currency. Totals
    // then show three decimals: 1234.5 appears with 500 after the decimal mark instead of 50.
    const bool moedaEstrangeira = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble() == 5860 &&
                                  LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble() == IndiceMoedaPedido;
    // The order's own total gets the same precision as the items' totals, so the two can be
    // compared on screen. The order may be closed while items are being opened, hence the test.
    if (MainTable && MainTable->Active())
        F("VALOR_TOTAL")->SetDisplayFormat(moedaEstrangeira ? QStringLiteral("###,###0.000") : QStringLiteral("#,###,###,##0.00"));
    formato("VALOR_TOTAL", moedaEstrangeira ? "###,###0.000" : "#,###,###,##0.00");
    formato("VALOR_TOTAL_GERAL_PEDIDO", moedaEstrangeira ? "###,##0.000" : "###,##0.00");
    // The minimum price shown is the grid's own (refreshed by AtualizaPrecoMinimoGrade), not the row's.
    if (auto* minimo = dataset.FindField(QStringLiteral("PRECO_MINIMO")))
        minimo->OnGetText = [this](data::Field&, QString& texto, bool) {
            // The key is read when the cell is drawn, so one handler serves whichever row is
            // current. An item without an entry in the map shows zero, formatted like the others.
            const auto chave = Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsLargeInt();
            texto = rtl::FormatFloat(QStringLiteral("###,##0.0000"), precosMinimos_.value(chave, 0));
        };
    // Comes after the open because it reads the items' total, and only where the list works with
    // negotiated mix quantities. It can put the order into edit state, so opening the items is not
    // always free of effect on the order.
    if (auto* lista = Lista(); lista && lista->vExibirQtdeNegociadaMixProduto) RecalculaRestanteMix();
    AtualizaPrecoMinimoGrade();
}

// The planned mix quantity minus the items' total, never below 0.
void TF_DigitacaoPedidoDetalhe::RecalculaRestanteMix() {
    // The result goes into a field of the order, so without an open order there is nothing to do.
    if (!MainTable || !MainTable->Active()) return;
    // The window sum is the same on each row, so the current row is enough. An empty dataset has
    // no row to read and counts as zero.
    const double total = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()
                             ? Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat()
                             : 0;
    // The total is rounded to a whole number before the subtraction: with 100 planned and 37.6 in
    // the items, 38 is taken off and 62 remain. With 120 in the items the result is -20, and zero
    // is stored.
    const double restante =
        hostdb::decimal::sub(F("QUANTIDADE_PREVISTA")->AsFloat(), ArredondaDecimais(0, total));
    // A field can be written only in edit or insert state. Just the browse state is switched,
    // since an order already being edited or inserted must not be disturbed.
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    F("RESTANTE_MIX_PRODUTO")->SetAsFloat(restante < 0 ? 0 : restante);
}

// ---- Insert ---------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(data::Dataset&) {
    // Refusing here, before the row exists, means there is no half-filled item to cancel. The
    // message is shown and the raise stops the insert.
    if (F("SITUACAO_SINTEGRA")->AsString() == QLatin1String("B"))
        recusa(QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"), ui::mtError);
    // In a mix the planned quantity drives the price quantity in step 11 of the post and the
    // remainder in RecalculaRestanteMix, so it has to be known before the first item.
    if (auto* lista = Lista(); lista && lista->vExibirQtdeNegociadaMixProduto && F("QUANTIDADE_PREVISTA")->AsFloat() <= 0)
        recusa(QStringLiteral("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por "
                              "Pedido (Mix de Produtos) e não foi informado a Quantidade Prevista!"),
               ui::mtError);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(data::Dataset& dataset) {
    // Fills the row that has just been created. The fields set here are starting values; the rules
    // in BeforePost may replace several of them, such as the price table fields and the unit code.
    auto campo = [&](const char* nome) { return dataset.FieldByName(QLatin1String(nome)); };
    // The key is taken from the sequence now and not at the write, because the price lookup and
    // the shipping checks in BeforePost already need it. An insert that is given up leaves a gap
    // in the numbering.
    campo("SEQUENCIAL_ITEM_PEDIDO")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ITEM_PEDIDO")));
    campo("SEQUENCIAL_PEDIDO")->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    // This is the stored code. Rows loaded by kSqlItens carry 'UN' instead, so code that tests the
    // unit has to accept both, as step 9 does.
    campo("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
    // Zero instead of null, so that sums and comparisons on a new item work with a number from the
    // start.
    for (const char* c : {"DESCONTO", "PRODUTO_ENCOMENDA", "PRECO_CUSTO", "DESATIVAR_CONTRATO"}) campo(c)->SetAsFloat(0);
    auto* lista = Lista();
    // Simplified manual shipping, or a visible return-note panel, starts the item in mode 'B';
    // otherwise it starts in 'L'. The mode matters later: step 21 derives the shipped flag from
    // it, and the cut notice after a post looks at 'L' alone.
    const bool manual = (lista && lista->ProcessoSimplificadoExpedicaoManual) || pnlNotaDevolucao->Visible();
    campo("MODO_EMBARQUE")->SetAsString(manual ? QStringLiteral("B") : QStringLiteral("L"));
    campo("PERMITE_CARREGAR_PRODUCAO_DIA")
        ->SetAsInteger(rtl::VarToStr(LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO"))) == QLatin1String("METODO_J") ? 1 : 0);
    // Reopened to refresh its figures for the new item, but only if it was in use; a closed credit
    // query stays closed.
    if (Q_Credito->Active()) {
        Q_Credito->Close();
        Q_Credito->Open();
    }
}

// ---- Price lookup ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ConsultaPrecosTabela(const QDateTime& dataEmissao, double campanhaFifo, double itemPedido,
                                                     double quantidadePrevista, double peso, double secaoComercial,
                                                     double especieCobranca, double representante, double regiaoVenda,
                                                     double linha, double condicaoPagamento, double cliente, double empresa,
                                                     double produto, double tabelaPreco) {
    // Leaves its answer in Q_PPL_TABELA_PRECO, open on the first row, until the next lookup
    // replaces it. After the date come fourteen doubles, in the reverse of the order the SQL lists
    // them, and a swapped pair still compiles, so check a new call name by name. Closing first
    // drops the previous result, so that old prices can't be read for new arguments.
    Q_PPL_TABELA_PRECO->Close();
    auto p = [&](const char* nome, const QVariant& v) { Q_PPL_TABELA_PRECO->ParamByName(QLatin1String(nome))->SetValue(v); };
    p("DATA", dataEmissao);
    p("ID_CAMPANHA_FIFO", campanhaFifo);
    p("SEQUENCIAL_ITEM_PEDIDO", itemPedido);
    p("QUANTIDADE_PREVISTA", quantidadePrevista);
    p("PESO", peso);
    p("ID_SECAO_COMERCIAL", secaoComercial);
    p("SEQ_ESPECIE_COBRANCA", especieCobranca);
    p("CODIGO_REPRESENTANTE", representante);
    p("SEQUENCIAL_REGIAO_VENDA", regiaoVenda);
    p("SEQUENCIAL_LINHA", linha);
    p("SEQ_CONDICAO_PAGAMENTO", condicaoPagamento);
    p("CODIGO_CLIENTE", cliente);
    p("CODIGO_EMPRESA", empresa);
    p("SEQ_PRODUTO", produto);
    p("SEQ_TABELA_PRECO", tabelaPreco);
    Q_PPL_TABELA_PRECO->Open();
}

void TF_DigitacaoPedidoDetalhe::ConsultaPrecosDoPedido(double empresa, double tabela, double produto, double linha,
                                                       double prevista, double item, double campanha) {
    // Takes the date, client, region, payment terms and the like from the order, so the callers
    // pass just what varies from item to item. The weight goes as a constant 0. The argument order
    // here differs from that of ConsultaPrecosTabela, which is why the values are rearranged in
    // the call.
    ConsultaPrecosTabela(F("DATA_EMISSAO")->AsDateTime(), campanha, item, prevista, 0, F("ID_SECAO_COMERCIAL")->AsFloat(),
                         F("ID_ESPECIE_COBRANCA")->AsFloat(), F("CODIGO_REPRESENTANTE")->AsFloat(),
                         F("SEQUENCIAL_REGIAO_VENDA")->AsFloat(), linha, F("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(),
                         F("CODIGO_CLIENTE")->AsFloat(), empresa, produto, tabela);
}

// ---- Posting --------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(data::Dataset& dataset) {
    // Runs the rules in their numbered order and refuses by raising, so the row is not posted and
    // the user can correct it. Later steps use what earlier ones worked out: the table from step
    // 1, the product key from step 10, the price row from step 12. Fields changed before a refusal
    // stay changed in the buffer, so a step has to give the same result when the post is tried
    // again. The order's total is the one value that can't stand repetition, and it is changed
    // after the last check.
    auto campo = [&](const char* nome) { return dataset.FieldByName(QLatin1String(nome)); };
    auto* lista = Lista();
    // The item dialog may not exist when a row is posted from elsewhere, so each use tests the
    // pointer. Values it would supply then fall back to zero.
    auto* dialogo = F_DigitacaoPedidoDetalheProduto;
    const bool insercao = dataset.State() == data::dsInsert;
    const bool alteracao = dataset.State() == data::dsEdit;
    const bool mix = lista && lista->vExibirQtdeNegociadaMixProduto;
    // Returns the cursor to the dialog, but only when it is on screen.
    auto refoca = [&] {
        if (dialogo && dialogo->Visible()) dialogo->FocaEditAposMensagem();
    };
    // Like recusa, with the cursor given back to the dialog. The focus call sits between the
    // message and the raise: earlier, the message box would take the focus away again, and later
    // it would not be reached.
    auto recusaRefocando = [&](const QString& texto, ui::TMsgDlgType tipo = ui::mtWarning) {
        ui::MessageDlg(texto, tipo, {ui::mbOK});
        refoca();
        rtl::Abort();
    };
    // The test matters because setting the focus on a hidden or disabled control raises an error,
    // which would take the place of the intended refusal.
    auto foca = [](ui::Control* c) {
        if (c && c->CanFocus()) c->SetFocus();
    };
    const double pedido = F("SEQUENCIAL_PEDIDO")->AsFloat();

    // 1. Effective price table; the order's own is not kept on the item.
    double tabela = F("SEQUENCIAL_TABELA_PRECO")->AsFloat();
    // The item's own table wins over the order's. The number stays in the local variable even when
    // the field is cleared, so the later steps price with the right table in both cases.
    if (!campo("SEQUENCIAL_TABELA_PRECO")->IsNull()) {
        tabela = campo("SEQUENCIAL_TABELA_PRECO")->AsFloat();
        // A null here means that the item follows the order, and the NVL in kSqlItens fills in the
        // order's table on reading. With the order on table 10, an item set to 10 is stored as
        // null, while one set to 12 keeps its 12.
        if (tabela == F("SEQUENCIAL_TABELA_PRECO")->AsFloat()) campo("SEQUENCIAL_TABELA_PRECO")->Clear();
        // By now a table that is still filled in differs from the order's, so the dialog is asked
        // just about real exceptions. A refusal raises without a message from here.
        if (dialogo && !campo("SEQUENCIAL_TABELA_PRECO")->IsNull() && !dialogo->validaTabelaPrecoItem()) rtl::Abort();
    }
    // 2. The average label read as a number in step 11.
    if (dialogo) {
        // Takes out the thousands mark, which is whichever of point and comma is not the decimal
        // mark. With a decimal comma 1.234,5 becomes 1234,5; left in, the mark would make the
        // conversion in step 11 fail and fall back to zero.
        QString media = dialogo->lbMedia->Caption();
        media.remove(rtl::FormatSettings().DecimalSeparator == u',' ? u'.' : u',');
        dialogo->lbMedia->SetCaption(media);
    }
    // 3.
    if (insercao || mudou(campo("VALOR_TOTAL"))) vExecutouAtualizacaoLimiteCredCliente = false;
    // 4. Items per order.
    if (insercao && limite_itens_pedido > 0 && QuantidadeItensPedido(pedido) >= limite_itens_pedido)
        recusaRefocando(QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
    // 5.
    if (old_sequencial_produto == 0) old_sequencial_produto = campo("SEQUENCIAL_PRODUTO")->AsFloat();
    // 6. The shipping mode of a shipped item stays.
    if (alteracao && mudou(campo("MODO_EMBARQUE")) &&
        existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
               {{"ITEM", campo("SEQUENCIAL_ITEM_PEDIDO")->Value()}})) {
        // This refusal carries its text in the exception instead of a message box, so the focus
        // has to be handed back before the throw.
        refoca();
        throw rtl::Exception(QStringLiteral("Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a "
                                            "\"Forma de Expedição\"!"));
    }
    // 7.
    if (campo("QUANTIDADE")->AsFloat() <= 0)
        recusaRefocando(QStringLiteral("Valor inválido para o campo quantidade.\rValor informado: ") +
                        campo("QUANTIDADE")->AsString());
    // 8. The product's line released to the representative.
    if (!existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.LINHA_REPRESENTANTE LR, VELDA_VEN.PRODUTO PR\n"
                               " WHERE LR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND PR.CODIGO_PRODUTO = :PRODUTO\n"
                               "   AND LR.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA"),
                {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}, {"PRODUTO", campo("CODIGO_PRODUTO")->Value()}}))
        recusaRefocando(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\r"
                                       "Verifique as preferências do cadastro do agente."));
    // 9. Display quantity and weight.
    const bool porUnidade = campo("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U") ||
                            campo("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("UN");
    // One of the two figures is what the user typed and the other is the dialog's average. For 10
    // units the quantity is 10 and the weight is MediaPeso; for 150 KG the weight is 150 and the
    // quantity is MediaQuantidade. They are kept in locals and reach the row in step 34, once
    // nothing can refuse it any more.
    const double quantidadeExibida = porUnidade ? campo("QUANTIDADE")->AsFloat() : (dialogo ? dialogo->MediaQuantidade : 0);
    const double pesoExibido = porUnidade ? (dialogo ? dialogo->MediaPeso : 0) : campo("QUANTIDADE")->AsFloat();
    // 10. The product, with its net weight.
    auto produto = abreConsulta(QStringLiteral("SELECT PR.SEQUENCIAL_PRODUTO, NVL(PR.PESO_LIQUIDO, 0) PESO_LIQUIDO, M.TIPO_MATERIAL\n"
                                               "  FROM VELDA_VEN.PRODUTO PR, VELDA_MAT.MATERIAL M\n"
                                               " WHERE PR.CODIGO_PRODUTO = :PRODUTO AND M.CODIGO_MATERIAL(+) = PR.CODIGO_MATERIAL"),
                                {{"PRODUTO", campo("CODIGO_PRODUTO")->Value()}});
    // The product code is what the user gives, so the key is found again from it at each post.
    // This has to happen before the key is read for the price lookup; otherwise a changed code
    // would be priced as the old product.
    if (!produto->IsEmpty()) campo("SEQUENCIAL_PRODUTO")->SetValue(produto->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    // An unknown code and a product without weight get the same refusal. Material type 'S' is let
    // through without a weight. The outer join keeps a product without a material in the result;
    // its type is then blank, so it needs a weight.
    if (produto->IsEmpty() || (produto->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat() <= 0 &&
                               produto->FieldByName(QStringLiteral("TIPO_MATERIAL"))->AsString() != QLatin1String("S")))
        recusaRefocando(QStringLiteral("Produto sem Peso Líquido Cadastrado!"));
    const double sequencialProduto = campo("SEQUENCIAL_PRODUTO")->AsFloat();
    // 11. Price quantity.
    double q;
    // In a mix the item is priced by the negotiated volume: an item of 20 in an order planned for
    // 500 is looked up as 500. An item larger than the plan counts with its own quantity.
    if (mix) {
        q = std::max(campo("QUANTIDADE")->AsFloat(), F("QUANTIDADE_PREVISTA")->AsFloat());
    } else if (insercao || mudou(campo("QUANTIDADE"))) {
        // For a new or changed quantity the factor is asked of the database with the same function
        // kSqlItens uses, so the figure matches the one shown after a reload.
        double n = campo("QUANTIDADE")->AsFloat();
        // Accepts KG as loaded and P as stored. The empty test is needed because an empty text is
        // found inside any text, and a blank unit would pass as weight. For weight items the
        // number of pieces comes from the dialog's average label, cleaned in step 2.
        if (QStringLiteral("KG,P").contains(campo("TIPO_UNIDADE_MEDIDA")->AsString()) && !campo("TIPO_UNIDADE_MEDIDA")->AsString().isEmpty())
            n = dialogo ? rtl::StrToFloatDef(dialogo->lbMedia->Caption(), 0) : 0;
        q = abreConsulta(QStringLiteral("SELECT VELDA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(:TABELA, :PRODUTO, :QUANTIDADE) FROM DUAL"),
                         {{"TABELA", tabela}, {"PRODUTO", sequencialProduto}, {"QUANTIDADE", n}})
                ->Fields(0)
                ->AsFloat();
    } else {
        // With the quantity unchanged, the factor loaded with the row is used and the query is
        // saved.
        q = campo("QUANTIDADE_ITEM_FATOR")->AsFloat();
    }
    // 12. The table's prices for the item.
    const double empresa = lista && lista->Q_Empresa->Active() ? lista->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                                                               : F("CODIGO_EMPRESA")->AsFloat();
    ConsultaPrecosDoPedido(empresa, tabela, sequencialProduto, sequencial_linha, q, campo("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(),
                           campo("ID_CAMPANHA_FIFO")->AsFloat());
    // Reads the current price row, so it is valid only after the lookup above and until the next
    // one.
    auto preco = [&](const char* nome) { return Q_PPL_TABELA_PRECO->FieldByName(QLatin1String(nome))->AsFloat(); };
    // The empty test comes first, since a result without rows has no field values to judge. Past
    // this point there is a price row released for sale, and the steps below read it without
    // testing again.
    if (Q_PPL_TABELA_PRECO->IsEmpty() || preco("VENDA_LIBERADA") != 1) {
        refoca();
        recusa(QStringLiteral("Este produto não está liberado na tabela de preço ! "));
    }
    // 13. FIFO campaign floor.
    const double campanha =
        campo("CODIGO_PRODUTO")->AsFloat() > 0 && campo("ID_CAMPANHA_FIFO")->AsFloat() > 0 ? preco("PRECO_FIFO") : 0;
    // Both sides are taken at four places. With a campaign price of 12.50, a price of 12.4999 is
    // refused, while 12.49996 rounds to 12.5000 and passes; step 22 then raises the passed value
    // to exactly 12.50.
    if (campanha > 0 && R(campo("VALOR_UNITARIO")->AsFloat()) < R(campanha)) {
        ui::MessageDlg(QStringLiteral("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %1 ) !")
                           .arg(quatroCasas(campanha)),
                       ui::mtWarning, {ui::mbOK});
        // Quantity and price are emptied, so the item has to be entered again before it can be
        // posted.
        campo("QUANTIDADE")->Clear();
        campo("VALOR_UNITARIO")->Clear();
        refoca();
        rtl::Abort();
    }
    // 14. Price rules.
    const bool isento = campo("ID_CAMPANHA_FIFO")->AsFloat() != 0;
    // Two forms of the price are compared below: rounded, and cut to four places as step 22 will
    // store it. For 10.99998 the rounded form is 11.0000 and the cut one 10.9999, so against a
    // floor of 11 the first passes and the second is refused. Which form a test uses therefore
    // changes its result.
    const double unitario = campo("VALOR_UNITARIO")->AsFloat();
    const double unitarioCortado = R(TruncaDecimais(4, unitario));
    // The refusal shared by the price floors. It shows the limit that was broken and puts the
    // cursor on the price instead of using the dialog's general focus.
    auto piso = [&](double m) {
        ui::MessageDlg(QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(quatroCasas(m)), ui::mtWarning,
                       {ui::mbOK});
        if (dialogo) foca(dialogo->DBEdit3);
        rtl::Abort();
    };
    // Keeps on the item the minimums in force at this post. It is called after the floors, so a
    // refused price leaves these fields as they were.
    auto precosMinimos = [&] {
        campo("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
        campo("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
        campo("VALOR_UNITARIO_MINIMO")->SetAsFloat(preco("PRECO_MINIMO"));
    };
    const bool abaixoTabela = lista && lista->Q_Parametros->Active() && !lista->Q_Parametros->IsEmpty() &&
                              lista->Q_Parametros->FieldByName(QStringLiteral("ITEM_PEDIDO_ABAIXO_TABELA"))->AsInteger() != 0;
    // The first branch that applies decides, and the others are skipped. With sales below the
    // table allowed, the table minimum is just recorded and neither a floor nor the maximum is
    // tested. If none of the three applies, this step changes nothing.
    if (abaixoTabela) {
        campo("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
    } else if (F("CONDICAO_DESCONTO_ACRESCER")->AsInteger() == 1) {
        const double liberado = preco("PRECO_LIBERADO");
        // A released price replaces the agreement price as the floor. With an agreement at 10, a
        // price of 9.50 is refused while nothing is released, and passes once 9 is released.
        // Campaign items are exempt, as step 13 deals with their price.
        if (liberado <= 0 && R(preco("PRECO_ACORDO")) > unitarioCortado && !isento) piso(R(preco("PRECO_ACORDO")));
        if (liberado > 0) {
            campo("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            if (R(liberado) > unitarioCortado && !isento) piso(R(liberado));
        }
        // Reached only when the floors have passed, since they raise. The three values go in
        // rounded, so the upper limit is judged at the same four places.
        ValidaPrecoMaximo(R(preco("PRECO_MAXIMO")), R(liberado), R(unitario));
    } else if (ValidaTabelaPreco()) {
        const double liberado = preco("PRECO_LIBERADO");
        // A table built on a base table needs the product in both: without it there is no base
        // price to compare with, so the missing product is refused first.
        if (preco("TABELA_PRECO_BASE") != 0) {
            if (Q_PPL_TABELA_PRECO->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_BASE"))->IsNull()) {
                ui::MessageDlg(QStringLiteral("O Produto ") + campo("CODIGO_PRODUTO")->AsString() +
                                   QStringLiteral(" não está informado na Tabela Base ") +
                                   Q_PPL_TABELA_PRECO->FieldByName(QStringLiteral("NUMERO_TABELA_BASE"))->AsString() +
                                   QStringLiteral(" .Verifique!"),
                               ui::mtWarning, {ui::mbOK});
                if (dialogo) foca(dialogo->Codigo_Produto);
                rtl::Abort();
            }
            // At or above the base price no floor is looked at. Below it the limit depends on a
            // release. Say base 20, table 18, no promotion: 17 is refused and 19 gets past the
            // floors. With 16 released, 17 gets past as well, since the release takes the place of
            // the promotion and table prices.
            if (R(preco("PRECO_BASE")) > unitarioCortado) {
                if (liberado <= 0) {
                    // Without a release both floors count, one after the other. The promotion is
                    // skipped when it is zero, and it is compared with the rounded price, while
                    // the table price below is compared with the cut one.
                    if (preco("PRECO_PROMOCAO") > 0 && R(preco("PRECO_PROMOCAO")) > R(unitario) && !isento)
                        piso(R(preco("PRECO_PROMOCAO")));
                    if (R(preco("PRECO_TABELA")) > unitarioCortado && !isento) piso(R(preco("PRECO_TABELA")));
                } else {
                    campo("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
                    // The released price is cut the same way as the typed one, so an item sold at
                    // exactly the released price passes: 15.99999 becomes 15.9999 on both sides.
                    if (R(TruncaDecimais(4, liberado)) > unitarioCortado && !isento) piso(R(TruncaDecimais(4, liberado)));
                }
            }
            precosMinimos();
        } else {
            // Without a base table there is a single floor, the lookup's own minimum, compared
            // with the rounded price.
            if (R(preco("PRECO_MINIMO")) > R(unitario) && !isento) piso(R(preco("PRECO_MINIMO")));
            precosMinimos();
        }
        ValidaPrecoMaximo(R(preco("PRECO_MAXIMO")), R(liberado), R(unitario));
    }
    // 15. Table unit value for a commission composed on it.
    if (existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.REPRESENTANTE R, VELDA_FIN.TIPO_COMISSAO T\n"
                              " WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
                              "   AND T.COMPOSICAO = 'O'"),
               {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}})) {
        // For these representatives the value replaces what step 14 stored, so this step has to
        // stay after it. With the setting at 'T' the database function gives the value; otherwise
        // the lookup's table minimum is used.
        if (rtl::VarToStr(LeConfiguracao(QStringLiteral("VALOR_UNITARIO_TABELA_PRECO"))) == QLatin1String("T"))
            campo("VALOR_UNITARIO_TABELA")
                ->SetValue(abreConsulta(QStringLiteral("SELECT VELDA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:TABELA, :PRODUTO,\n"
                                                       "  :LINHA, :CONDICAO, :CLIENTE, :REGIAO) FROM DUAL"),
                                        {{"TABELA", tabela},
                                         {"PRODUTO", sequencialProduto},
                                         {"LINHA", sequencial_linha},
                                         {"CONDICAO", F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()},
                                         {"CLIENTE", F("CODIGO_CLIENTE")->Value()},
                                         {"REGIAO", F("SEQUENCIAL_REGIAO_VENDA")->Value()}})
                               ->Fields(0)
                               ->Value());
        else
            campo("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
    }
    // 16. The change of the order's value; only an increase is tested against the client's credit.
    const double d = ArredondaDecimais(
        2, alteracao ? campo("VALOR_TOTAL")->AsFloat() - campo("VALOR_TOTAL")->OldValue().toDouble() : campo("VALOR_TOTAL")->AsFloat());
    // The order's total does not hold this change yet, so it is handed to the limit tests on its
    // own. An item raised from 100 to 130 is tested with 30, one lowered to 100 with nothing at
    // all, and a new item with its whole value.
    if (insercao || (alteracao && d > 0)) {
        // Must come before the limit type is read from Q_Cliente below.
        AbreCliente();
        auto adverte = [&](const char* texto) {
            ui::MessageBox(QString::fromUtf8(texto), QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
            refoca();
            rtl::Abort();
        };
        // The general credit limit is tested for each client. After it comes just one of the other
        // two: the daily limit for type 'D', the limit per order for the rest.
        if (UltrapassouLimiteCredito(true, d)) adverte("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        if (Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QLatin1String("D")) {
            if (UltrapassouLimiteDia(d)) adverte("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
        } else if (UltrapassouLimitePedido(d)) {
            adverte("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        }
    }
    // 17 waits for the last check: a refused retry must not add d again.
    // 18. The product priced in the table.
    if (!existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = :PRODUTO\n"
                               "   AND SEQUENCIAL_TABELA_PRECO = :TABELA"),
                {{"PRODUTO", sequencialProduto}, {"TABELA", tabela}}))
        recusaRefocando(QStringLiteral("Este produto não pertence à esta tabela! "));
    // 19. Shipping state from the database.
    auto expedicao = abreConsulta(QStringLiteral("SELECT IT.EXPEDIDO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO,\n"
                                                 "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L\n"
                                                 "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) LOTES\n"
                                                 "  FROM VELDA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                                  {{"ITEM", campo("SEQUENCIAL_ITEM_PEDIDO")->Value()}});
    // Lots may have been shipped since the row was loaded, and kAlteraItem writes these three
    // columns back. Reading them again keeps the save from overwriting the shipment with old
    // values.
    if (!expedicao->IsEmpty() && expedicao->FieldByName(QStringLiteral("LOTES"))->AsInteger() > 0) {
        campo("EXPEDIDO_ITEM")->SetValue(expedicao->FieldByName(QStringLiteral("EXPEDIDO"))->Value());
        campo("QUANTIDADE_EXPEDIDO")->SetValue(expedicao->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->Value());
        campo("QUANTIDADE_PESO")->SetValue(expedicao->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->Value());
    } else {
        // No lots, or a new item that is not stored yet: nothing has been shipped, so flag,
        // quantity and weight start from zero.
        for (const char* c : {"EXPEDIDO_ITEM", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"}) campo(c)->SetAsFloat(0);
    }
    // 20.
    const double quantidadeDialogo = dialogo ? dialogo->Quantidade : 0;
    // A quantity above the one the dialog holds, compared at three decimals, means there is more
    // to ship, so the shipped flag is taken back. Without a dialog the comparison is with zero,
    // which any quantity accepted by step 7 at that precision exceeds.
    if (ComparaDecimais(3, campo("QUANTIDADE")->AsFloat(), quantidadeDialogo) > 0)
        campo("EXPEDIDO_ITEM")->SetAsFloat(0);
    // 21.
    if (!(lista && lista->ProcessoSimplificadoExpedicaoManual)) {
        // Has the last word on the flag set in steps 19 and 20: mode 'B' counts as shipped at
        // once, even if those steps gave zero. Mode 'L' is reset only when neither quantity nor
        // weight was shipped; otherwise the flag stays as it is. Simplified manual shipping skips
        // this.
        if (campo("MODO_EMBARQUE")->AsString() == QLatin1String("B"))
            campo("EXPEDIDO_ITEM")->SetAsFloat(1);
        else if (campo("MODO_EMBARQUE")->AsString() == QLatin1String("L") && campo("QUANTIDADE_EXPEDIDO")->AsFloat() == 0 &&
                 campo("QUANTIDADE_PESO")->AsFloat() == 0)
            campo("EXPEDIDO_ITEM")->SetAsFloat(0);
    }
    // 22. The unit price: the campaign's, or cut to 4 places by the database.
    if (campo("VALOR_UNITARIO")->AsFloat() < campanha && campo("ID_CAMPANHA_FIFO")->AsFloat() > 0)
        campo("VALOR_UNITARIO")->SetAsFloat(campanha);
    else
        campo("VALOR_UNITARIO")
            ->SetValue(abreConsulta(QStringLiteral("SELECT TRUNC(:VALOR, 4) FROM DUAL"), {{"VALOR", campo("VALOR_UNITARIO")->Value()}})
                           ->Fields(0)
                           ->Value());
    // 23.
    if (campo("VALOR_UNITARIO")->AsFloat() == 0) {
        // Tested after the cut of step 22 because the cut can itself produce a zero: 0.00004
        // becomes 0.0000 and is caught here.
        ui::MessageDlg(QStringLiteral("O item está com o valor unitário zerado. Verifique!"), ui::mtError, {ui::mbOK});
        if (dialogo && dialogo->Visible()) foca(dialogo->DBEdit3);
        rtl::Abort();
    }
    // 24. Billing product.
    if (vazio(campo("CODIGO_PRODUTO_FATURAMENTO")->Value()))
        campo("SEQUENCIAL_PRODUTO_FATURAMENTO")->Clear();
    else
        campo("SEQUENCIAL_PRODUTO_FATURAMENTO")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("sequencial_produto"),
                                       QStringLiteral("codigo_produto"), campo("CODIGO_PRODUTO_FATURAMENTO")->Value()));
    // 25. Billing unit among the product's conversions.
    const QString unidadeFaturamento = campo("UNIDADE_MEDIDA_FATURAMENTO")->AsString().trimmed();
    if (!unidadeFaturamento.isEmpty()) {
        // The conversion is looked for on the billing product when one is given, otherwise on the
        // item's own product.
        const QString codigo = campo("CODIGO_PRODUTO_FATURAMENTO")->AsString().trimmed().isEmpty()
                                   ? campo("CODIGO_PRODUTO")->AsString().trimmed()
                                   : campo("CODIGO_PRODUTO_FATURAMENTO")->AsString().trimmed();
        if (!existe(QStringLiteral("SELECT 1 FROM VELDA_MAT.UNIDADE_MEDIDA U, VELDA_MAT.CONVERSAO_UNIDADE C, VELDA_VEN.PRODUTO P\n"
                                   " WHERE C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA AND U.CODIGO_UNIDADE_MEDIDA = :UNIDADE\n"
                                   "   AND P.CODIGO_MATERIAL = C.CODIGO_MATERIAL AND P.CODIGO_PRODUTO = :PRODUTO"),
                    {{"UNIDADE", unidadeFaturamento}, {"PRODUTO", codigo}}))
            recusaRefocando(QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
                                           "conversões de unidade do cadastro de produto."));
    }
    // 26.
    if (dialogo && dialogo->vVisualizaCriterioFat == 1 && campo("UNIDADE_MEDIDA_FATURAMENTO")->AsString() == dialogo->vUnidadeMedida) {
        ui::MessageDlg(QStringLiteral("A unidade de medida do critério de faturamento tem que ser diferente da unidade de "
                                      "medida informada no folder geral opção \"Tipo de Medida\"."),
                       ui::mtError, {ui::mbOK});
        foca(dialogo->DBEdit6);
        rtl::Abort();
    }
    // 27, 28.
    if (dialogo) dialogo->VerificaExpedicao();
    // Asked for changes only, with the item's commission. A refusal ends the post without a
    // message from here.
    if (alteracao && dialogo && !dialogo->ValidaPermissaoUsuario(campo("COMISSAO")->AsFloat())) rtl::Abort();
    // 29. Grouped orders.
    const bool faturamentoMudou =
        mudou(campo("SEQUENCIAL_PRODUTO_FATURAMENTO")) || mudou(campo("UNIDADE_MEDIDA_FATURAMENTO")) ||
        mudou(campo("QUANTIDADE_FATURAMENTO")) || mudou(campo("VALOR_UNITARIO_FATURAMENTO")) ||
        mudou(campo("SEQUENCIAL_PRODUTO")) || mudou(campo("QUANTIDADE")) ||
        (mudou(campo("VALOR_UNITARIO")) && dialogo && dialogo->vVisualizaCriterioFat == 1);
    // Only changes that affect billing are held back, and only where the grouping of orders is in
    // use. An edit of the remarks, for example, goes through.
    if (alteracao && faturamentoMudou && rtl::VarToStr(LeConfiguracao(QStringLiteral("utiliza_pedido_plataforma"))) == QLatin1String("1")) {
        // The two sides of a grouping are treated apart: an order that may have been put into a
        // group, and an order that was itself produced by one.
        if (F("PEDIDO_PLATAFORMA")->AsInteger() == 1) {
            // One query gives two counts: the groupings this order belongs to, and those among
            // them not undone by a cancelled note. The outer join with NVL to 'X' keeps a grouping
            // without a note in the second count, since it is still in force.
            auto contagem = abreConsulta(
                QStringLiteral("SELECT COUNT(*) TODOS,\n"
                               "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO I2, VELDA_VEN.DISTRIBUICAO_PEDIDO D2,\n"
                               "               VELDA_MAT.NOTA_SAIDA N\n"
                               "         WHERE I2.SEQUENCIAL_PEDIDO = :PEDIDO AND D2.ID_DISTRIBUICAO_PEDIDO = I2.ID_DISTRIBUICAO_PEDIDO\n"
                               "           AND N.SEQUENCIAL_PEDIDO(+) = D2.SEQUENCIAL_PEDIDO\n"
                               "           AND NVL(N.SITUACAO, 'X') <> 'C') ABERTOS\n"
                               "  FROM VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO I, VELDA_VEN.DISTRIBUICAO_PEDIDO D\n"
                               " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND D.ID_DISTRIBUICAO_PEDIDO = I.ID_DISTRIBUICAO_PEDIDO"),
                {{"PEDIDO", pedido}});
            if (contagem->Fields(0)->AsInteger() != 0 && contagem->Fields(1)->AsInteger() == 1)
                recusa(QStringLiteral("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"),
                       ui::mtError);
        } else if (existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                          {{"PEDIDO", pedido}})) {
            recusa(QStringLiteral("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário "
                                  "Desfazer o Agrupamento para efetuar a alteração!"),
                   ui::mtError);
        }
    }
    // 30. Invoiced in the database.
    if (rtl::VarToStr(BuscaValorCampo(QStringLiteral("VELDA_VEN.PEDIDO"), QStringLiteral("SITUACAO"),
                                      QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) == QLatin1String("F"))
        recusa(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"), ui::mtError);
    // 31. Items per note.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        // Leaving this item out of the count lets the same sum serve an insert and a change. With
        // a limit of 20, 19 others plus this one pass, and 20 others make 21 and are refused. Step
        // 4 has a different limit and looks at inserts alone.
        const double outros =
            abreConsulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                        "   AND SEQUENCIAL_ITEM_PEDIDO <> :ITEM"),
                         {{"PEDIDO", pedido}, {"ITEM", campo("SEQUENCIAL_ITEM_PEDIDO")->Value()}})
                ->Fields(0)
                ->AsFloat();
        if (outros + 1 > v_total_itens_nota) {
            ui::MessageDlg(QStringLiteral("Este pedido excedeu o total de ") + rtl::FloatToStr(v_total_itens_nota) +
                               QStringLiteral(" itens! Por favor, gere um novo pedido! "),
                           ui::mtError, {ui::mbOK});
            refoca();
            rtl::Abort();
        }
    }
    // 32. The client's purchase-order data.
    if (vExigeInfPedidoCompraXML == 1) {
        // The client's item number has to be above zero, while for the product code below it is
        // enough not to be blank. Each refusal puts the cursor on its own field.
        if (campo("CODIGO_ITEM_PEDIDO_CLIENTE")->AsFloat() <= 0) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"),
                           ui::mtWarning, {ui::mbOK});
            if (dialogo) foca(dialogo->edtItemPedidoCliente);
            rtl::Abort();
        }
        if (vazio(campo("CODIGO_PRODUTO_CLIENTE")->Value())) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"),
                           ui::mtWarning, {ui::mbOK});
            if (dialogo) foca(dialogo->edtCodigoProdutoCliente);
            rtl::Abort();
        }
    }
    // 33.
    if (vExigeInfQtdeAuxiliar == 1 && campo("MODO_EMBARQUE")->AsString() == QLatin1String("B") &&
        campo("QUANTIDADE_AUXILIAR")->AsFloat() <= 0) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"),
                       ui::mtWarning, {ui::mbOK});
        if (dialogo) foca(dialogo->DBEdit10);
        rtl::Abort();
    }
    // 17. Every check passed: the order's total takes the change once.
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    // Added as decimals, so that the running total stays what the items add up to (918 + 64.18 is 982.18).
    F("VALOR_TOTAL")->SetAsFloat(hostdb::decimal::add(F("VALOR_TOTAL")->AsFloat(), d));
    // 34. Derived values and the stored unit codes.
    if (!porUnidade) campo("PESO_MEDIO_ESTOQUE")->SetAsFloat(dialogo ? dialogo->xPeso : 0);
    // Writes the figures from step 9, so the grid shows the new values before the query is run
    // again.
    campo("QUANTIDADE_ITEM")->SetAsFloat(quantidadeExibida);
    campo("PESO_ITEM")->SetAsFloat(pesoExibido);
    // The query shows KG and UN but the table holds P and U, so the codes are turned back before
    // the write. This stays at the end because the steps above test and compare the unit as
    // displayed.
    if (campo("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG")) campo("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
    if (campo("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("UN")) campo("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(data::Dataset& dataset) {
    // The write has to come first: the post so far is only in the cache, and the steps below work
    // with an item that is already stored, among them the distribution row that refers to its key.
    Q_Item_Pedido->ApplyUpdates();
    // Cleared before the client's situation is updated, so that the credit work is not taken as
    // already done for the previous values.
    vExecutouAtualizacaoLimiteCredCliente = false;
    HabilitaCondicaoPagamento();
    AtualizaSituacaoCliente();
    auto campo = [&](const char* nome) { return dataset.FieldByName(QLatin1String(nome)); };
    auto* dialogo = F_DigitacaoPedidoDetalheProduto;
    // 3. Automatic cut notice.
    if (Parametro(QStringLiteral("CORTE_AUTOMATICO_PEDIDO")).toInt() == 1 && campo("MODO_EMBARQUE")->AsString() == QLatin1String("L") &&
        dialogo) {
        // Step 34 of the post has left the unit as U or P, so testing for U is enough to tell
        // units from weight, and it picks which stock column is read.
        const bool porPeso = campo("TIPO_UNIDADE_MEDIDA")->AsString() != QLatin1String("U");
        // Stays zero when the dialog's stock query is closed or empty, so the notice is then
        // raised for any quantity above zero.
        double disponivel = 0;
        if (dialogo->Q_Estoque_venda->Active() && !dialogo->Q_Estoque_venda->IsEmpty())
            disponivel = dialogo->Q_Estoque_venda->FieldByName(porPeso ? QStringLiteral("DISPONIVEL_PESO") : QStringLiteral("DISPONIVEL_CAIXA"))
                             ->AsFloat();
        // For a changed item its former quantity counts as available again. With 5 in stock and a
        // change from 10 to 12, 15 are available and no notice is due; a change to 16 sets it.
        if (modifica_item) disponivel += campo("QUANTIDADE")->OldValue().toDouble();
        // The notice is shown by the dialog's save once its transaction has ended (MostraAvisoCorte).
        if (ComparaDecimais(3, campo("QUANTIDADE")->AsFloat(), disponivel) > 0) avisoCortePendente = true;
    }
    // 4. The item's distribution row on a distributed order, its stores copied from a sibling's.
    if (F("DISTRIBUICAO_REDE")->AsInteger() == 1) {
        // Both lists come from one loop, so column and sum stand at the same position in the
        // INSERT and its SELECT. A change in the number of stores has to be made in the table and
        // here together.
        QStringList colunas, somas;
        for (int i = 1; i <= 50; ++i) {
            colunas << QStringLiteral("CODIGO_CLIENTE_%1").arg(i);
            somas << QStringLiteral("SUM(CODIGO_CLIENTE_%1)").arg(i);
        }
        // Setting the key to itself changes nothing; it is a test for the row, read through
        // SQL%NOTFOUND, so saving an item again does not add a second one. The row is copied from
        // one sibling picked by ROWNUM. SUM without GROUP BY returns a row even with no sibling to
        // copy, so the first item of an order still gets its row, with empty stores.
        auto bloco = std::make_unique<data::Query>(&Data_Base());
        bloco->SQL().SetText(
            QStringLiteral("BEGIN\n"
                           "  UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO\n"
                           "   WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM;\n"
                           "  IF SQL%NOTFOUND THEN\n"
                           "    INSERT INTO VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, ") +
            colunas.join(QStringLiteral(", ")) +
            QStringLiteral(")\n"
                           "    SELECT VELDA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :ITEM, ") +
            somas.join(QStringLiteral(", ")) +
            QStringLiteral("\n      FROM (SELECT * FROM (SELECT D.* FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D, VELDA_VEN.ITEM_PEDIDO I\n"
                           "                            WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO\n"
                           "                              AND I.SEQUENCIAL_PEDIDO = :PEDIDO AND D.SEQUENCIAL_ITEM_PEDIDO <> :ITEM)\n"
                           "             WHERE ROWNUM = 1\n"
                           "            UNION ALL\n"
                           "            SELECT D.* FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE 1 = 0);\n"
                           "  END IF;\n"
                           "END;"));
        // ITEM and PEDIDO are bound by name, so one assignment covers each place where the block
        // uses them.
        bloco->ParamByName(QStringLiteral("ITEM"))->SetValue(campo("SEQUENCIAL_ITEM_PEDIDO")->Value());
        bloco->ParamByName(QStringLiteral("PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
        bloco->ExecSQL();
    }
}

void TF_DigitacaoPedidoDetalhe::MostraAvisoCorte() {
    // Does nothing unless AfterPost has left a notice waiting, so it can be called after any save.
    if (!avisoCortePendente) return;
    // Cleared before the message opens, so one shortage gives one notice even if this is called
    // again while the box is on screen.
    avisoCortePendente = false;
    ui::MessageDlg(QStringLiteral("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!"),
                   ui::mtInformation, {ui::mbOK});
}

// ---- Delete ---------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(data::Dataset& dataset) {
    // Kept now, while the row can still be read; after the delete the current row is another one
    // or none.
    old_sequencial_produto = dataset.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat();
    // The total is a field of the order, and writing to it needs edit state.
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    // The item's value is taken off here because it can be read only while the row exists. Decimal
    // subtraction mirrors the addition in the post: 982.18 less 64.18 gives 918 again, without
    // binary residue.
    F("VALOR_TOTAL")
        ->SetAsFloat(hostdb::decimal::sub(F("VALOR_TOTAL")->AsFloat(),
                                          dataset.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()));
    // Saves the order with its reduced total before the item goes, then returns to edit state so
    // that the user can carry on where they were.
    if (EmEdicaoOuInsercao()) {
        Grava();
        MainTable->Edit();
    }
    const QVariant item = dataset.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    // Rows that refer to the item are deleted first. The item's own DELETE is sent later, by
    // ApplyUpdates in AfterDelete, so at this point it is still stored. These statements run
    // directly and do not pass through the item cache.
    auto exportacao = std::make_unique<data::Query>(&Data_Base());
    exportacao->SQL().SetText(QStringLiteral("DELETE FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE sequencial_item_pedido = :ITEM"));
    exportacao->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
    exportacao->ExecSQL();
    auto distribuicao = std::make_unique<data::Query>(&Data_Base());
    distribuicao->SQL().SetText(QStringLiteral(
        "BEGIN\n  DELETE FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM;\nEND;"));
    distribuicao->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
    distribuicao->ExecSQL();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete(data::Dataset&) {
    // Sends the cached delete to the database before the rest, so that payment terms and client
    // situation are worked out without the item. As after a post, the credit flag is cleared
    // before the situation is updated.
    Q_Item_Pedido->ApplyUpdates();
    HabilitaCondicaoPagamento();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaSituacaoCliente();
}
