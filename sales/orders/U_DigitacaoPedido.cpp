/*
 * Runs the sales order list: it turns the filter panel into a search statement, shows the orders
 * with their items in a two-level grid, and opens a detail form to create or change an order. Each
 * search starts from a template whose marker comments are replaced by conditions; opening the
 * result stores the listed keys in a selection table that the item query reads. Saving an order
 * runs numbered checks that also fill derived fields, then the writes those checks queued, then
 * the numbering occurrence. Posts that merely tick a row set vSelecao and skip those steps. The
 * company chosen in the combo box is bound into the order, item and parameter queries, so changing
 * it means reopening them.
 */
#include "sales/orders/U_DigitacaoPedido.h"

#include <QDate>
#include <QMap>
#include <QScopeGuard>
#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Login_Confirmacao.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "core/U_Utilitarios.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "sales/invoicing/U_SEFAZ.h"
#include "platform/rtl/Relogio.h"

// Shared handle to the list form. The destructor clears it when it still points at the form being
// destroyed, so code that tests it for null does not reach a dead object.
TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;


namespace {

const QString kCaption = QStringLiteral("Digitação Pedido Venda");

// The columns both branches of the order query give, for the orders joined as PEDIDO.
QStringList colunasPedido(const QString& equipeCodigo, const QString& equipeDescricao) {
    // The two parameters are SQL expressions, not values: one branch passes NULL twice, the other
    // the team's columns, so both sides of the UNION ALL give the same column list in the same
    // order. Item totals, counts and the latest note come from scalar subqueries instead of joins,
    // because a join to the items would repeat the order once per item. The last entry ends the
    // FROM list without a comma, and sqlPedidos appends to that entry.
    return {
        "SELECT PEDIDO.*,",
        "       CLIENTE.CGC CGC_CLIENTE, CLIENTE.TIPO_PESSOA, CLIENTE.CEP CEP_CLIENTE, CLIENTE.UF,",
        "       CLIENTE.TABELA_CLIENTE, CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE,",
        "       SUBSTR(VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(PEDIDO.CODIGO_CLIENTE, :CODIGO_EMPRESA), 1, 60) NOME_CLIENTE,",
        "       ENT_CLI.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, ENT_CLI.ID_ENTIDADE ID_ENTIDADE_CLIENTE,",
        "       CIDADE.DESCRICAO CIDADE_CLIENTE,",
        "       REPRESENTANTE.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,",
        "       ENT_REP.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,",
        "       TABELA_PRECO.NUMERO_TABELA, TABELA_PRECO.TIPO_PRECO, TABELA_PRECO.TIPO_QTDE_NEGOCIADA,",
        "       TABELA_PRECO.VARIACAO_UNIDADE_VENDIDA, TABELA_PRECO.CODIGO_INDICE,",
        "       TABELA_PRECO.DESCRICAO || DECODE(CONFIG.CODIGO_PAIS_EMPRESA, 5860, ' - ' || INDICE.DESCRICAO) DESCRICAO_TABELA_PRECO,",
        "       CONDICAO_PAGAMENTO.CODIGO_CONDICAO_PAGAMENTO, CONDICAO_PAGAMENTO.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,",
        "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, CATEGORIA_PEDIDO.NECESSITA_APROVACAO CATG_NECESSITA_APROVACAO,",
        "       CATEGORIA_PEDIDO.UTILIZA_COTA_ESTOQUE, CATEGORIA_PEDIDO.BLOQUEIA_FORMA_EXPEDICAO,",
        "       DECODE(CONFIG.CALCULO_FATURAMENTO, 'METODO_M', CATEGORIA_PEDIDO.INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0) INFORMAR_QTDE_AUX_MOV_ESTOQUE,",
        "       CATEGORIA_PEDIDO.CODIGO_MODELO_DOCUMENTO MODELO_CATEGORIA,",
        "       SITUACAO_CLIENTE.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,",
        "       ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, ESPECIE_COBRANCA.TIPO TIPO_ESPECIE_COBRANCA,",
        "       ESPECIE_COBRANCA.VALIDA_MINIMO_PARCELAS, ESPECIE_COBRANCA.VALOR_MINIMO_PARCELA,",
        "       REGIAO_VENDA.NOME REGIAO_VENDA,",
        "       ROMANEIO.NUMERO_LACRE, NVL(ROMANEIO.EXPEDIDO, 0) ROM_EXPEDIDO,",
        "       SECAO_COMERCIAL.DESCRICAO DESCRICAO_SECAO_COMERCIAL, PORTO.DESCRICAO DESCRICAO_PORTO,",
        "       CLIENTE_REMESSA.RAZAO_SOCIAL NOME_CLIENTE_REMESSA, CLIENTE_REMESSA.RAZAO_SOCIAL RAZAO_CLIENTE_REMESSA,",
        "       NOTA_DEV.NOTA_ENTRADA NRO_NOTA_DEV,",
        "       DECODE(NOTA_DEV.SEQUENCIAL_NOTA_ENTRADA, NULL, NULL,",
        "              'Nota: ' || NOTA_DEV.NOTA_ENTRADA || ' Série: ' || NOTA_DEV.SERIE) DESC_ENTRADA_DEV,",
        "       NVL(PARAMETROS.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO, PARAMETROS.MODELO_IMPRESSAO_PEDIDO,",
        "       ESTADO.CODIGO_REGIAO_UF, SETOR_VENDA.DESCRICAO DESCRICAO_SETOR_VENDA,",
        "       " + equipeCodigo + " CODIGO_EQUIPE_VENDA, " + equipeDescricao + " DESCRICAO_EQUIPE_VENDA,",
        "       NVL((SELECT SUM(VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA,",
        "                 IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE,",
        "                 IT.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,",
        "                 CONFIG.CODIGO_PAIS_EMPRESA, TABELA_PRECO.CODIGO_INDICE, CONFIG.MOEDA_ESTRANGEIRA1, 2))",
        "              FROM VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "               AND PR.SEQUENCIAL_PRODUTO(+) = IT.SEQUENCIAL_PRODUTO), 0) VALOR_TOTAL,",
        "       NVL((SELECT SUM(CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 AND NVL(IT.QUANTIDADE_PESO, 0) <> 0 THEN IT.QUANTIDADE_PESO",
        "                            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * NVL(NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0)",
        "                            ELSE IT.QUANTIDADE END)",
        "              FROM VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "               AND PR.SEQUENCIAL_PRODUTO(+) = IT.SEQUENCIAL_PRODUTO), 0) PESO,",
        "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES ECR",
        "             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
        "               AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,",
        "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,",
        "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "           AND IT.EXPEDIDO = 1) COUNT_EXPEDIDO,",
        "       NVL((SELECT SUM(IT.QUANTIDADE_PESO) FROM VELDA_VEN.ITEM_PEDIDO IT",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_PESO,",
        "       NVL((SELECT SUM(IT.QUANTIDADE_EXPEDIDO) FROM VELDA_VEN.ITEM_PEDIDO IT",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_EXPEDIDO,",
        "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "           AND IT.MODO_EMBARQUE = 'B') MODO_EMBARQUE,",
        "       (SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) NOTA_SAIDA,",
        "       (SELECT MAX(NS.SEQUENCIAL_NOTA_SAIDA) FROM VELDA_MAT.NOTA_SAIDA NS",
        "         WHERE NS.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) SEQUENCIAL_NOTA_SAIDA,",
        "       CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP",
        "                 WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END V_PEDIDO_PLATAFORMA,",
        "       (SELECT COUNT(*) FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE ECC",
        "         WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) ESPCOB_CLIENTE,",
        "       CASE WHEN NVL(TABELA_PRECO.VARIACAO_UNIDADE_VENDIDA, 0) = 0 THEN 0",
        "            WHEN TABELA_PRECO.VARIACAO_UNIDADE_VENDIDA = 1 AND TABELA_PRECO.TIPO_QTDE_NEGOCIADA = 'P' THEN 1",
        "            WHEN TABELA_PRECO.VARIACAO_UNIDADE_VENDIDA = 1 THEN 0 END PEDIDO_MIX,",
        "       CASE WHEN :SOMENTE_AGUARDANDO_LIBERACAO = 1 AND NVL(FUNC.PERMITE_LIBERAR_PRECO_VENDA, 0) <> 0 THEN",
        "            VELDA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(PEDIDO.SEQUENCIAL_PEDIDO,",
        "              PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.CODIGO_EMPRESA, PEDIDO.CODIGO_CLIENTE,",
        "              PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO.DATA_EMISSAO, PEDIDO.SEQUENCIAL_REGIAO_VENDA,",
        "              PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.ID_ESPECIE_COBRANCA, PEDIDO.ID_SECAO_COMERCIAL,",
        "              PEDIDO.QUANTIDADE_PREVISTA) ELSE 0 END QTDE_AGUARDANDO_LIBERACAO,",
        "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_VEN.BOLETIM_PEDIDO_REFATURADO BPR",
        "                 WHERE BPR.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND BPR.ID_BOLETIM_OCORRENCIA_DEV IS NOT NULL)",
        "            THEN 1 ELSE 0 END PEDIDO_REFATURADO,",
        "       PEDIDO.QUANTIDADE_PREVISTA - NVL((SELECT SUM(VELDA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(PEDIDO.SEQUENCIAL_TABELA_PRECO,",
        "                 IT.SEQUENCIAL_PRODUTO, DECODE(IT.EXPEDIDO, 1, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE)))",
        "              FROM VELDA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) RESTANTE_MIX_PRODUTO",
        "  FROM VELDA_VEN.PEDIDO PEDIDO, VELDA_RH.FUNCIONARIO FUNC, VELDA_FIN.CLIENTE CLIENTE, VELDA_VEN.ENTIDADE ENT_CLI,",
        "       VELDA_FIN.REPRESENTANTE REPRESENTANTE, VELDA_VEN.ENTIDADE ENT_REP, VELDA_VEN.TABELA_PRECO TABELA_PRECO,",
        "       VELDA_VEN.CONDICAO_PAGAMENTO CONDICAO_PAGAMENTO, VELDA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO,",
        "       VELDA_FIN.SITUACAO_CLIENTE SITUACAO_CLIENTE, VELDA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA,",
        "       VELDA_FIN.REGIAO_VENDA REGIAO_VENDA, VELDA_VEN.ROMANEIO ROMANEIO, VELDA_VEN.SECAO_COMERCIAL SECAO_COMERCIAL,",
        "       VELDA_VEN.PORTO PORTO, VELDA_FIN.CLIENTE CLIENTE_REMESSA, VELDA_FIN.INDICE INDICE,",
        "       VELDA_MAT.NOTA_ENTRADA NOTA_DEV, VELDA_VEN.PARAMETROS PARAMETROS, VELDA_MAT.ESTADO ESTADO,",
        "       VELDA_FIN.SETOR_VENDA SETOR_VENDA, VELDA_FIN.CEP CEP, VELDA_FIN.CIDADE CIDADE, VELDA.CONFIG_VELDA CONFIG",
    };
}

// The joins and the visibility both branches share.
QStringList juncoesPedido() {
    // These lines begin with AND, so they must follow a WHERE that already has a condition. Joins
    // without (+) drop an order whose customer, price table, category, region or similar row is
    // missing; the (+) ones keep it with nulls. FUNC is tied to the database user, so a user
    // without an employee row sees no orders. CONFIG has no join condition and counts on holding
    // one row, since two would double the list. With CONSULTA bound to 0, orders tied to a
    // container are left out.
    return {
        "   AND PEDIDO.SEQUENCIAL_PEDIDO > 0",
        "   AND (:CONSULTA = 1 OR NOT EXISTS (SELECT 1 FROM VELDA_VEN.CONTAINER CT",
        "                                      WHERE CT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO))",
        "   AND FUNC.USERNAME = USER",
        "   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE",
        "   AND ENT_CLI.ID_ENTIDADE = CLIENTE.ID_ENTIDADE",
        "   AND REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
        "   AND ENT_REP.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE",
        "   AND TABELA_PRECO.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO",
        "   AND CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND SITUACAO_CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE",
        "   AND ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA",
        "   AND REGIAO_VENDA.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA",
        "   AND ROMANEIO.SEQUENCIAL_ROMANEIO(+) = PEDIDO.SEQUENCIAL_ROMANEIO",
        "   AND SECAO_COMERCIAL.ID_SECAO_COMERCIAL(+) = PEDIDO.ID_SECAO_COMERCIAL",
        "   AND PORTO.SEQUENCIAL_PORTO(+) = PEDIDO.SEQUENCIAL_PORTO",
        "   AND CLIENTE_REMESSA.CODIGO_CLIENTE(+) = PEDIDO.CODIGO_CLIENTE_REMESSA",
        "   AND INDICE.CODIGO_INDICE(+) = TABELA_PRECO.CODIGO_INDICE",
        "   AND NOTA_DEV.SEQUENCIAL_NOTA_ENTRADA(+) = PEDIDO.NOTA_DEVOLUCAO",
        "   AND PARAMETROS.CODIGO_EMPRESA(+) = PEDIDO.CODIGO_EMPRESA",
        "   AND ESTADO.UF(+) = CLIENTE.UF",
        "   AND SETOR_VENDA.SEQUENCIAL_SETOR_VENDA(+) = REGIAO_VENDA.SEQUENCIAL_SETOR_VENDA",
        "   AND CEP.CEP(+) = CLIENTE.CEP",
        "   AND CIDADE.ID_CIDADE(+) = CEP.CODIGO_CIDADE",
    };
}

// Builds the order statement in three layers. The innermost, X, is a UNION ALL of orders without
// and with a sales team; the middle one turns raw codes into texts and adds the note; the outer
// one, Y, adds totals and takes the filters on computed columns. The marker comments must survive
// here unchanged, because B_LocalizaClick finds its insertion points by their exact text.
// SITUACAO_PED is also compared as text by the filter boxes, the row colours and the save checks,
// so its wording is part of the contract.
QStringList sqlPedidos() {
    QStringList s;
    // SELECIONA starts at 0 on each row and exists in this result, not in the order table; the
    // grid's tick column edits it. The OVER () totals are worked out after the outer WHERE, so
    // they cover the filtered orders. In the SITUACAO_PED CASE the first match wins: an order with
    // SITUACAO 'A' and FECHADO 0 reads 'Incompleto' even when its items are all shipped, because
    // that test stands before 'Expedido'. An order matching no branch gets a null text.
    s << "/*PRG#1021*/"
      << "SELECT 0 SELECIONA, Y.*,"
      << "       SUM(Y.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL, SUM(Y.PESO) OVER () TOTAL_PESO,"
      << "       COUNT(*) OVER () TOTAL_PEDIDO, 1 QTD_PEDIDOS, Y.VALOR_TOTAL VALOR_TOTAL_GRID,"
      << "       :DATA DATA, :DATA_FINAL DATA_FINAL, :REGIAO_VENDA RE, :CODIGO_EQUIPE_VENDA EV"
      << "  FROM (SELECT X.*,"
      << "               CASE WHEN NVL(X.FECHADO, 0) = 1 AND X.SITUACAO = 'E' AND X.QUANTIA_ITENS > 0"
      << "                     AND (X.PEDIDO_MIX = 0 OR (X.PEDIDO_MIX = 1 AND NVL(X.FECHADO, 0) = 1))"
      << "                     AND (X.VALOR_TOTAL >= X.PEDIDO_MINIMO OR X.CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'"
      << "                    WHEN X.SITUACAO NOT IN ('C', 'F', 'R') AND (NVL(X.FECHADO, 0) = 0 OR X.QUANTIA_ITENS = 0"
      << "                     OR (X.ESPCOB_CLIENTE <> 1 AND X.VALOR_TOTAL < X.PEDIDO_MINIMO AND X.CORTE_AUTOMATICO_PEDIDO = 0)"
      << "                     OR X.SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'"
      << "                    WHEN X.SITUACAO = 'A' AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO THEN 'Expedido'"
      << "                    WHEN X.SITUACAO = 'A' AND (X.QUANTIDADE_EXPEDIDO <> 0 OR X.QUANTIDADE_PESO <> 0) THEN 'Em Expedição'"
      << "                    WHEN X.SITUACAO = 'A' THEN 'Aprovado'"
      << "                    WHEN X.SITUACAO = 'C' THEN 'Cancelado'"
      << "                    WHEN X.SITUACAO = 'F' THEN 'Faturado'"
      << "                    WHEN X.SITUACAO = 'R' THEN 'Reprovado' END SITUACAO_PED,"
      << "               CASE WHEN X.SITUACAO = 'C' THEN 'CA'"
      << "                    WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C' ELSE 'E' END SITUACAO_PEDIDO,"
      << "               CASE WHEN X.SITUACAO = 'C' THEN 'CANCELADO'"
      << "                    WHEN X.NOTA_SAIDA > 0 OR X.V_PEDIDO_PLATAFORMA = 1"
      << "                      OR (X.DESCONTO_ESPECIAL = 100 AND X.SITUACAO = 'F') THEN 'FATURADO'"
      << "                    WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,"
      << "               DECODE(X.SITUACAO_SINTEGRA, 'N', 'Não foi possível consultar...', 'H', 'HABILITADO',"
      << "                      'B', 'NÃO HABILITADO - VENDA BLOQUEADA!', 'F', 'HABILITADO PELO USUÁRIO') DESCRICAO_SITUACAO_SINTEGRA,"
      << "               DECODE(X.SITUACAO_SEFAZ_REMESSA, 'N', 'Não foi possível consultar...', 'H', 'HABILITADO',"
      << "                      'B', 'NÃO HABILITADO - VENDA BLOQUEADA!', 'F', 'HABILITADO PELO USUÁRIO') DESCR_SITUACAO_SEFAZ_REMESSA,"
      << "               DECODE(X.SITUACAO_PRODUCAO, 'PL', 'Planejamento', 'PR', 'Produzindo', 'FI', 'Finalizado',"
      << "                      'Estoque') DESCRICAO_SITUACAO_PRODUCAO,"
      << "               DECODE(X.CARTAO_SITUACAO, 'P', 'Aguardando Aprovação Financeira', 'A', 'Financeiro Aprovado',"
      << "                      'R', 'Financeiro Reprovado', 'C', 'Aprovação Cancelado') DESCRICAO_CARTAO_SITUACAO,"
      << "               CASE WHEN NS.ID_NOTA_FISCAL IS NOT NULL THEN DECODE(NF.SITUACAO, 'G', 'Gerada', 'I', 'Autorizada',"
      << "                      'C', 'Cancelada', 'R', 'Denegada', 'Divergente') END SITUACAO_NF,"
      << "               NVL(NS.CODIGO_MODELO_DOCUMENTO, X.MODELO_CATEGORIA) MODELO_NF,"
      << "               NS.NOTA_SAIDA NUMERO_NOTA, NS.SERIE SERIE_NOTA, NS.ESPECIE ESPECIE_NOTA, NS.DATA_EMISSAO DATA_NOTA,"
      << "               X.DATA_CRIACAO CRIACAO,"
      << "               CASE WHEN X.VALIDA_MINIMO_PARCELAS = 1"
      << "                    THEN TO_CHAR(X.VALOR_MINIMO_PARCELA, 'FM999G999G999G990D00') ELSE 'Não há' END DESCR_VALOR_MIN_PARCELA"
      << "          FROM (";
    // Orders of this branch have no team, so NULL stands in for both team columns and keeps the
    // column count equal to the second branch, as UNION ALL demands.
    s << colunasPedido("NULL", "NULL");
    // Covers the orders without a team. The second branch joins on the team key, which a null key
    // cannot match, so an order cannot come from both and UNION ALL adds no duplicates. Visibility
    // has two tests joined by AND: the user sees all orders or is assigned to the order's region,
    // and a user limited to own orders must have typed it or be its representative.
    s << " WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA"
      << "/*FILTRO_DATA*/"
      << "/*FILTRO_PEDIDO*/"
      << "/*FILTRO_ROMANEIO*/"
      << "   AND PEDIDO.ID_EQUIPE_VENDA IS NULL"
      << "   AND (FUNC.VISUALIZAR_PEDIDOS = 1 OR EXISTS (SELECT 1 FROM VELDA_FIN.REGIAO_USUARIO RU"
      << "          WHERE RU.USUARIO = USER AND RU.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA))"
      << "   AND (NVL(FUNC.VISUALIZA_PEDIDOS_USUARIO, 0) = 0 OR PEDIDO.USUARIO_DIGITACAO = USER"
      << "        OR FUNC.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE)";
    s << juncoesPedido();
    s << " UNION ALL";
    // The team branch reuses the column list with real team columns. Its last line closes the FROM
    // list, so a comma is added to that line before the two team tables follow. Anything placed
    // after the FROM list in colunasPedido would break this splice.
    QStringList equipe = colunasPedido("EQUIPE_VENDA.CODIGO_EQUIPE_VENDA", "EQUIPE_VENDA.DESCRICAO");
    equipe.last() += QStringLiteral(",");
    equipe << "       VELDA_VEN.EQUIPE_VENDA EQUIPE_VENDA, VELDA_VEN.EQUIPE_VENDA_USUARIO EVU";
    s << equipe;
    // Covers the orders that belong to a team. Visibility comes from the user's membership of that
    // team: with VISUALIZA_PEDIDO_EQUIPE at 1 the member sees the team's orders, otherwise the
    // orders the member typed. The region rule of the first branch does not apply here. The same
    // three inner markers stand in both branches, so a number, shipment or date condition has to
    // reach both.
    s << " WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0"
      << "/*FILTRO_DATA*/"
      << "/*FILTRO_PEDIDO*/"
      << "/*FILTRO_ROMANEIO*/"
      << "   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA"
      << "   AND EQUIPE_VENDA.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA"
      << "   AND EVU.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA AND EVU.USUARIO = USER"
      << "   AND (NVL(EVU.VISUALIZA_PEDIDO_EQUIPE, 0) = 1 OR PEDIDO.USUARIO_DIGITACAO = USER)";
    s << juncoesPedido();
    // The note is joined on the highest note key found in X, so an order with several notes still
    // gives one row. FILTRO, FILTRO_SITUACAO and FILTRO_PRODUCAO_ENCOMENDA stand at this outer
    // level because they test aliases such as SITUACAO_PED or CGC_CLIENTE, which do not exist
    // inside the branches.
    s << "               ) X, VELDA_MAT.NOTA_SAIDA NS, VELDA_NFE.NOTA_FISCAL NF"
      << "         WHERE NS.SEQUENCIAL_NOTA_SAIDA(+) = X.SEQUENCIAL_NOTA_SAIDA"
      << "           AND NF.ID_NOTA_FISCAL(+) = NS.ID_NOTA_FISCAL"
      << "         ORDER BY X.NUMERO_PEDIDO DESC) Y"
      << " WHERE (:SOMENTE_AGUARDANDO_LIBERACAO = 0"
      << "        OR (:SOMENTE_AGUARDANDO_LIBERACAO = 1 AND Y.QTDE_AGUARDANDO_LIBERACAO > 0))"
      << "/*FILTRO*/"
      << "/*FILTRO_SITUACAO*/"
      << "/*FILTRO_PRODUCAO_ENCOMENDA*/";
    return s;
}

// Items of an order, with the same weight rule as the order total: a shipped item with a weighed
// quantity counts that weight; a unit item counts quantity times average stock weight, or net
// weight when there is no average; other items count the quantity itself. Ten units at 2.5 thus
// weigh 25. Price and total columns depend on CODIGO_INDICE, bound by Q_ItemPedidoBeforeOpen. The
// FILTRO marker receives the listed orders' selection in MainTableAfterOpen.
QStringList sqlItens() {
    return {
        "/*PRG#1021*/",
        "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO,",
        "       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') UNIDADE, IT.QUANTIDADE, IT.QUANTIDADE_ORIGINAL,",
        "       IT.QUANTIDADE_CORTADA, IT.QUANTIDADE_EXPEDIDO,",
        "       CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 AND NVL(IT.QUANTIDADE_PESO, 0) <> 0 THEN IT.QUANTIDADE_PESO",
        "            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * NVL(NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0)",
        "            ELSE IT.QUANTIDADE END PESO_LIQUIDO,",
        "       IT.VALOR_UNITARIO,",
        "       VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE_PESO,",
        "         IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, IT.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO,",
        "         PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO, CONFIG.CODIGO_PAIS_EMPRESA, :CODIGO_INDICE,",
        "         CONFIG.MOEDA_ESTRANGEIRA1, 2) VALOR_TOTAL,",
        "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOG L WHERE L.SEQUENCIAL_ITEM_PEDIDO ="
        "         IT.SEQUENCIAL_ITEM_PEDIDO AND L.LIBERACAO = 1) THEN 1 ELSE 0 END PRECO_LIBERADO,",
        "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO ="
        "         IT.SEQUENCIAL_ITEM_PEDIDO) THEN 1 ELSE 0 END POSSUI_LOTE,",
        "       IT.COMPOSICAO, IT.PESO_MINIMO_EMBARQUE, IT.PESO_BRUTO",
        "  FROM VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR, VELDA_VEN.PEDIDO P, VELDA.CONFIG_VELDA CONFIG",
        " WHERE PR.SEQUENCIAL_PRODUTO(+) = IT.SEQUENCIAL_PRODUTO",
        "   AND P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO",
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "/*FILTRO*/",
        " ORDER BY IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO",
    };
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------------------

TF_DigitacaoPedido::TF_DigitacaoPedido(ui::Component* owner, const QString& name) : TF_EntryGrid5(owner, name) {
    SetCaption(kCaption);
    SetBounds(0, 0, 1200, 700);
    // The order of these three calls matters: criaTela and criaGrade attach to what criaConsultas
    // makes, and the grid takes DS_ItemPedido, which would still be unset if the grid were built
    // first.
    criaConsultas();
    criaTela();
    criaGrade();
    // The registry lookup sits behind a replaceable function so that ConsultaSituacaoSefazCliente
    // does not depend on the form that performs it. Without F_SEFAZ it returns -1 and leaves xml
    // untouched; the caller then finds no status in the reply and reports the customer as not
    // consulted. Otherwise the reply text is handed back through xml beside the result code.
    ConsultaCNPJ = [](double empresa, const QString& cnpj, const QString& uf, QString& xml) {
        if (!F_SEFAZ) return -1;
        const int resultado = F_SEFAZ->ConsultaCNPJ(empresa, cnpj, uf);
        xml = F_SEFAZ->XMLCadastro.XML;
        return resultado;
    };
}

// The handlers cleared here capture this form. The datasets they hang on can still raise events
// while they are torn down, and by then the form's own part is gone, so the links are cut before
// destruction goes on.
TF_DigitacaoPedido::~TF_DigitacaoPedido() {
    MainTable->AfterInsert = nullptr;
    MainTable->OnNewRecord = nullptr;
    MainTable->BeforeEdit = nullptr;
    MainTable->BeforePost = nullptr;
    MainTable->AfterCancel = nullptr;
    MainTable->BeforeDelete = nullptr;
    Q_Empresa->AfterOpen = nullptr;
    Q_Empresa->AfterScroll = nullptr;
    if (F_DigitacaoPedido == this) F_DigitacaoPedido = nullptr;
}

namespace {
// One of the list's queries on the session, owned by `dono`, with its statement.
data::Query* consultaDaLista(std::unique_ptr<data::Query>& dono, const QString& nome, const QString& sql) {
    // Assigning to dono destroys whatever it held, which would leave an earlier raw pointer
    // dangling. criaConsultas fills each holder once, so the pointer returned here stays good for
    // as long as the form keeps the holder.
    dono = std::make_unique<data::Query>(&Data_Base(), nome);
    dono->SQL().SetText(sql);
    return dono.get();
}
// Same ownership as consultaDaLista: the holder owns the data source and the raw pointer is
// borrowed by the controls. The query must already exist, as the source is built on it.
data::DataSource* fonteDaLista(std::unique_ptr<data::DataSource>& dono, data::Query* consulta, const QString& nome) {
    dono = std::make_unique<data::DataSource>(consulta, nome);
    return dono.get();
}
}  // namespace

// Gives the datasets their statements and handlers without opening any of them; FormCreate,
// FormShow and the search open them once a company is known. MainTable and UPD_MainTable are used
// as they are, while the list's further queries are created here and owned by the form.
void TF_DigitacaoPedido::criaConsultas() {
    // The text goes in with its markers intact. FormCreate copies it to MainTableOriginal, and
    // each search starts again from that copy.
    MainTable->SQL().SetText(sqlPedidos().join(QLatin1Char('\n')));
    // The select joins many tables, but a change is written to PEDIDO alone, found by its old key.
    // NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, FECHADO and ORIGEM are absent, so altering those
    // fields on an existing row does not reach the table through this statement. The NVL calls
    // turn blank discounts into 0 and a blank customer order into 'S/N'.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        " CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,\n"
        " SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
        " COMISSAO = NVL(:COMISSAO, 0), DATA_CHEGADA = :DATA_CHEGADA, SEQUENCIAL_COTA = :SEQUENCIAL_COTA,\n"
        " SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0),\n"
        " DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0), DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),\n"
        " DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0), PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'),\n"
        " PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, MERCADO = NVL(:MERCADO, 'I'), VALOR_FRETE = :VALOR_FRETE,\n"
        " CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA,\n"
        " USUARIO_DIGITACAO = :USUARIO_DIGITACAO, FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,\n"
        " SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO = :DATA_CANCELAMENTO,\n"
        " DATA_ENTREGA = :DATA_ENTREGA, TIPO_FRETE = :TIPO_FRETE, SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,\n"
        " ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO,\n"
        " PEDIDO_PLATAFORMA = NVL(:PEDIDO_PLATAFORMA, 0), ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA,\n"
        " SITUACAO_SINTEGRA = :SITUACAO_SINTEGRA, SEQUENCIAL_PORTO = :SEQUENCIAL_PORTO,\n"
        " CODIGO_CLIENTE_REMESSA = :CODIGO_CLIENTE_REMESSA, CONDICAO_DESCONTO_VALOR = :CONDICAO_DESCONTO_VALOR,\n"
        " CONDICAO_DESCONTO_ACRESCER = :CONDICAO_DESCONTO_ACRESCER, DATA_EMBARQUE = :DATA_EMBARQUE,\n"
        " SERIE_RESERVADO_NOTA = :SERIE_RESERVADO_NOTA, NOTA_DEVOLUCAO = :NOTA_DEVOLUCAO, OBS_CONT = :OBS_CONT,\n"
        " NUMERO_RESERVADO_NOTA = :NUMERO_RESERVADO_NOTA, QUANTIDADE_PREVISTA = :QUANTIDADE_PREVISTA,\n"
        " DISTRIBUICAO_REDE = :DISTRIBUICAO_REDE, CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE,\n"
        " COBRAR_FRETE_VENDA = :COBRAR_FRETE_VENDA, REENTREGA = NVL(:REENTREGA, 0),\n"
        " SITUACAO_SEFAZ_REMESSA = :SITUACAO_SEFAZ_REMESSA\n"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    // The key and the order number are bound from the row, where MainTableAfterInsert put them;
    // the statement draws no sequence itself. SITUACAO, FECHADO, ORIGEM and the company are
    // written here and not in the update, so they have to be right when the order is first stored.
    // DISTRIBUICAO_REDE, FECHADO and COBRAR_FRETE_VENDA have no NVL and depend on the zeros set
    // for a new row.
    UPD_MainTable->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO,\n"
        " SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        " CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_ESPECIAL, DESCONTO_DUPLICATA,\n"
        " DESCONTO_CONCEDIDO, PEDIDO_CLIENTE, USUARIO_DIGITACAO, FORMA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, MERCADO,\n"
        " ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA, TIPO_FRETE,\n"
        " SEQUENCIAL_LOCAL_ENTREGA, ID_SECAO_COMERCIAL, PEDIDO_PLATAFORMA, ID_EQUIPE_VENDA, VALOR_FRETE,\n"
        " SITUACAO_SINTEGRA, SEQUENCIAL_PORTO, CODIGO_CLIENTE_REMESSA, ORIGEM, CONDICAO_DESCONTO_VALOR,\n"
        " CONDICAO_DESCONTO_ACRESCER, DATA_EMBARQUE, NUMERO_RESERVADO_NOTA, NOTA_DEVOLUCAO, OBS_CONT,\n"
        " SERIE_RESERVADO_NOTA, QUANTIDADE_PREVISTA, FECHADO, DISTRIBUICAO_REDE, CODIGO_MODALIDADE_FRETE,\n"
        " COBRAR_FRETE_VENDA, REENTREGA, SITUACAO_SEFAZ_REMESSA)\n"
        "VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO,\n"
        " :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        " :CODIGO_REPRESENTANTE, :DATA_CHEGADA, NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_ESPECIAL, 0),\n"
        " NVL(:DESCONTO_DUPLICATA, 0), NVL(:DESCONTO_CONCEDIDO, 0), NVL(:PEDIDO_CLIENTE, 'S/N'), :USUARIO_DIGITACAO,\n"
        " :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, NVL(:MERCADO, 'I'),\n"
        " :ORDEM_CARREGAMENTO, :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :TIPO_FRETE,\n"
        " :SEQUENCIAL_LOCAL_ENTREGA, :ID_SECAO_COMERCIAL, NVL(:PEDIDO_PLATAFORMA, 0), :ID_EQUIPE_VENDA,\n"
        " NVL(:VALOR_FRETE, 0), :SITUACAO_SINTEGRA, :SEQUENCIAL_PORTO, :CODIGO_CLIENTE_REMESSA, :ORIGEM,\n"
        " :CONDICAO_DESCONTO_VALOR, :CONDICAO_DESCONTO_ACRESCER, :DATA_EMBARQUE, :NUMERO_RESERVADO_NOTA,\n"
        " :NOTA_DEVOLUCAO, :OBS_CONT, :SERIE_RESERVADO_NOTA, :QUANTIDADE_PREVISTA, :FECHADO, :DISTRIBUICAO_REDE,\n"
        " :CODIGO_MODALIDADE_FRETE, :COBRAR_FRETE_VENDA, NVL(:REENTREGA, 0), :SITUACAO_SEFAZ_REMESSA)"));
    UPD_MainTable->DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));

    // An order's life runs through these handlers: AfterInsert fills the defaults and takes the
    // key, BeforePost checks and writes the side rows, AfterPost checks the delivery date and
    // resets the flags. AfterOpen serves the search instead and loads the items. They capture the
    // form, so they must not outlive it.
    MainTable->AfterOpen = [this](data::Dataset& d) { MainTableAfterOpen(d); };
    MainTable->AfterInsert = [this](data::Dataset& d) { MainTableAfterInsert(d); };
    MainTable->OnNewRecord = [this](data::Dataset& d) { MainTableNewRecord(d); };
    MainTable->BeforeEdit = [this](data::Dataset& d) { MainTableBeforeEdit(d); };
    MainTable->BeforePost = [this](data::Dataset& d) { MainTableBeforePost(d); };
    MainTable->AfterPost = [this](data::Dataset& d) { MainTableAfterPost(d); };
    MainTable->BeforeCancel = [this](data::Dataset& d) { MainTableBeforeCancel(d); };
    MainTable->AfterCancel = [this](data::Dataset& d) { MainTableAfterCancel(d); };
    MainTable->BeforeDelete = [this](data::Dataset& d) { MainTableBeforeDelete(d); };

    // Lists the companies the user may work with. The join to PARAMETROS is a plain one, so a
    // company without a sales parameter row is not offered, while a missing production row just
    // reads as 0. ORDER BY 3 sorts on the composed name: company 2 shows as '(02) ...' and
    // therefore comes before '(10) ...', which plain text order would not give.
    Q_Empresa = consultaDaLista(empresa_, QStringLiteral("Q_Empresa"), QStringLiteral(
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL,\n"
        "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL NOME_EMPRESA,\n"
        "       P.FRETE_PADRAO CODIGO_MODALIDADE_FRETE, P.TIPO_NOME_CLIENTE, P.EXPEDICAO_MANUAL_SIMPLIFICADA,\n"
        "       NVL(PCP.UTILIZA_PRODUCAO_ENCOMENDA, 0) UTILIZA_PRODUCAO_ENCOMENDA\n"
        "  FROM VELDA_FIS.EMPRESA E, VELDA_VEN.PARAMETROS P, VELDA_PCP.PARAMETROS PCP\n"
        " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        "   AND PCP.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA\n"
        "   AND E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS)\n"
        " ORDER BY 3"));
    Q_Empresa->AfterOpen = [this](data::Dataset& d) { Q_EmpresaAfterOpen(d); };
    Q_Empresa->AfterScroll = [this](data::Dataset& d) { Q_EmpresaAfterScroll(d); };
    DsQ_Empresa = fonteDaLista(dsEmpresa_, Q_Empresa, QStringLiteral("DsQ_Empresa"));

    // The NVL calls make an unset permission read as 0, that is, not granted. The row is read
    // again through BuscaPermissaoUsuario before the actions that depend on it, so nothing should
    // hold on to its fields across such a call.
    Q_VerificaPermissao = consultaDaLista(permissao_, QStringLiteral("Q_VerificaPermissao"), QStringLiteral(
        "SELECT NVL(VISUALIZAR_PEDIDOS, 0) VISUALIZAR_PEDIDOS, NVL(VISUALIZA_PEDIDOS_USUARIO, 0) VISUALIZA_PEDIDOS_USUARIO,\n"
        "       NVL(ALTERAR_PEDIDOS, 0) ALTERAR_PEDIDOS, NVL(ALTERA_PEDIDO_APROVADO, 0) ALTERA_PEDIDO_APROVADO,\n"
        "       NVL(CANCELAR_PEDIDO, 0) CANCELAR_PEDIDO, NVL(VISUALIZAR_REGIOES, 0) VISUALIZAR_REGIOES\n"
        "  FROM VELDA_RH.FUNCIONARIO WHERE USERNAME LIKE :USUARIO"));

    // One row of sales parameters for one company. The checks read it through Q_Parametros without
    // passing a company, so it has to be reopened whenever the chosen company changes;
    // ComboEmpresaCloseUp does that after the search.
    Q_Parametros = consultaDaLista(parametros_, QStringLiteral("Q_Parametros"), QStringLiteral(
        "SELECT UTILIZA_ORDEM_CARREGAMENTO, UTILIZA_LIMITE_CREDITO_RPL, CONSULTA_SINTEGRA, CONSULTA_SINTEGRA_ZIZEVIDI,\n"
        "       UTILIZA_FRETE_PEDIDO, DIAS_MAXIMO_ENTREGA, TABELA_PRECO_DESCENTRALIZADA, FILTRO_DIGITACAO_PEDIDO,\n"
        "       VALIDAR_TIPO_FRETE_ROMANEIO, ALTERA_COMISSAO_ITEM_PEDIDO, CORTE_AUTOMATICO_PEDIDO,\n"
        "       NVL(LAYOUT_EXPORTACAO_DADOS, 0) LAYOUT_EXPORTACAO_DADOS,\n"
        "       NVL(EMITIR_ALERTA_PEDIDO_PENDENTE, 0) EMITIR_ALERTA_PEDIDO_PENDENTE,\n"
        "       NVL(EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) EMITIR_ALERT_PEDIDO_DT_FUTURA,\n"
        "       NVL(CANCELAR_AUT_PEDIDOS, 0) CANCELAR_AUT_PEDIDOS,\n"
        "       NVL(BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA,\n"
        "       NVL(PED_EXIBIR_OBS_CORPO, 0) PED_EXIBIR_OBS_CORPO, NVL(UTILIZA_ESTOQUE_RESERVADO, 0) UTILIZA_ESTOQUE_RESERVADO,\n"
        "       NVL(PED_EXIBIR_OBS_FATURAMENTO, 0) PED_EXIBIR_OBS_FATURAMENTO, ID_ESPECIE_COBRANCA_PADRAO,\n"
        "       ITEM_PEDIDO_ABAIXO_TABELA, NVL(TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO_DIAS_MAXIMO_ENTREGA,\n"
        "       VALIDAR_DUPLICIDADE_PEDIDO, SQ_PEDIDO, FRETE_PADRAO\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    Q_ItemPedido = consultaDaLista(itemPedido_, QStringLiteral("Q_ItemPedido"), sqlItens().join(QLatin1Char('\n')));
    Q_ItemPedido->SetCachedUpdates(true);
    // The data source link supplies the order key, but company and price index are not fields the
    // link can be counted on for, so they are bound by this handler just before each open.
    Q_ItemPedido->BeforeOpen = [this](data::Dataset& d) { Q_ItemPedidoBeforeOpen(d); };
    // The items are those of the order row the clerk is on: its key comes from the order query, and
    // moving to another order reads that order's items.
    Q_ItemPedido->SetDataSource(DS_MainTable);
    DS_ItemPedido = fonteDaLista(dsItemPedido_, Q_ItemPedido, QStringLiteral("DS_ItemPedido"));

    // Notes of one order. The second SELECT gives a row of blanks when the order is not in the
    // table yet, so the note fields have a record to edit while a new order is being typed. NOT
    // EXISTS makes the two parts exclude each other, which leaves one row in both cases.
    Q_Observacoes = consultaDaLista(observacoes_, QStringLiteral("Q_Observacoes"), QStringLiteral(
        "SELECT OBSERVACAO, OBSERVACAO_NOTA, OBSERVACAO_CORPO_NOTA, OBSERVACAO_CERTIFICADO, OBSERVACAO_FRETE,\n"
        "       OBSERVACAO_PEDIDO, OBSERVACAO_NOTA_REMESSA, SEQUENCIAL_PEDIDO\n"
        "  FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "UNION ALL\n"
        "SELECT ' ', ' ', ' ', ' ', ' ', ' ', ' ', :SEQUENCIAL_PEDIDO FROM DUAL\n"
        " WHERE NOT EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    updObservacoes_ = std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_Observacoes"));
    UPD_Observacoes = updObservacoes_.get();
    // Writes the notes into the order's own row. It is an update by key, so it has an effect once
    // the order itself has been stored; for a key not yet in the table it touches no row.
    UPD_Observacoes->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA,\n"
        " OBSERVACAO_CORPO_NOTA = :OBSERVACAO_CORPO_NOTA, OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO,\n"
        " OBSERVACAO_FRETE = :OBSERVACAO_FRETE, OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO,\n"
        " OBSERVACAO_NOTA_REMESSA = :OBSERVACAO_NOTA_REMESSA\n"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    // Changes are held in the cache and reach the table when Q_ObservacoesAfterPost applies them.
    // Until then MainTableAfterCancel can still drop them together with the order's changes.
    Q_Observacoes->SetCachedUpdates(true);
    Q_Observacoes->SetUpdateObject(UPD_Observacoes);
    Q_Observacoes->AfterPost = [this](data::Dataset& d) { Q_ObservacoesAfterPost(d); };
    DS_Observacoes = fonteDaLista(dsObservacoes_, Q_Observacoes, QStringLiteral("DS_Observacoes"));

    // Tells whether the database user may release sale prices. FormShow reads it to show or hide
    // the box that lists orders waiting for such a release, and the order statement tests the same
    // column before it counts the waiting items.
    Q_Funcionario = consultaDaLista(funcionario_, QStringLiteral("Q_Funcionario"), QStringLiteral(
        "SELECT NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) PERMITE_LIBERAR_PRECO_VENDA FROM VELDA_RH.FUNCIONARIO\n"
        " WHERE USERNAME = USER"));
}

// Lays out the screen in code: the base form's buttons are adapted first, then the filter panel,
// the situation and stage boxes, the bottom buttons and the small grid buttons. Deleting is not
// offered, and the base search button becomes the stock button. The positions of the combo box
// entries are read as numbers elsewhere, so entries may not be reordered here alone.
void TF_DigitacaoPedido::criaTela() {
    B_Exclui->SetVisible(false);
    Exclui1->SetVisible(false);
    B_Novo->SetEnabled(false);
    B_Pesquisa_Principal->SetVisible(true);
    B_Pesquisa_Principal->SetCaption(QStringLiteral("Est&oque"));
    B_Filtro->SetVisible(false);
    Filtro1->SetVisible(false);
    ToolBar1->Arrange();
    // The menu entries press the toolbar buttons instead of calling handlers, so they follow
    // whatever handler the button has at that moment, including the stock handler assigned a few
    // lines further down.
    Estoque1 = PopupMenu1->AddItem(QStringLiteral("Estoque1"), QStringLiteral("Estoque"), QString(),
                                   [this](ui::Component&) { B_Pesquisa_Principal->Click(); });
    Localiza1 = PopupMenu1->AddItem(QStringLiteral("Localiza1"), QStringLiteral("Localiza"), QString(),
                                    [this](ui::Component&) { B_Localiza->Click(); });
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Pesquisa_Principal->OnClick = [this](ui::Component& s) { B_Pesquisa_PrincipalClick(s); };

    pnTop = new ui::Panel(this, QStringLiteral("pnTop"), this);
    pnTop->SetAlign(ui::alTop);
    pnTop->SetHeight(118);
    // These small factories pass the form as owner and the panel as parent. Nothing here deletes
    // the controls; they go with their owner.
    auto rotulo = [this](const QString& texto, int left, int top, int width = 90) {
        auto* l = new ui::Label(this, QString(), pnTop);
        l->SetCaption(texto);
        l->SetBounds(left, top, width, 16);
        return l;
    };
    // The drop-down-list style allows a choice from the list but no free text. That matters for
    // the operator box, whose text is placed into the SQL statement as it stands.
    auto combo = [this](const QString& nome, const QStringList& itens, int left, int top, int width) {
        auto* c = new ui::ComboBox(this, nome, pnTop);
        c->SetStyle(ui::csDropDownList);
        c->SetItems(itens);
        c->SetBounds(left, top, width, 21);
        return c;
    };
    rotulo(QStringLiteral("Empresa"), 8, 4);
    ComboEmpresa = combo(QStringLiteral("ComboEmpresa"), {}, 8, 20, 300);
    rotulo(QStringLiteral("Data"), 316, 4);
    // The position is bound as TIPO_DATA: 0 filters on the issue date and 1 on the invoicing date,
    // through the DECODE in the date condition.
    ComboTipoData = combo(QStringLiteral("ComboTipoData"), {QStringLiteral("Emitidos"), QStringLiteral("Faturados")}, 316,
                          20, 90);
    ComboTipoData->SetItemIndex(0);
    rotulo(QStringLiteral("Período"), 412, 4);
    // B_LocalizaClick works out the period from the position, 0 to 6 in this order. The last entry
    // is the one that shows the two date fields, so a new period has to be added together with a
    // case in that switch.
    ComboPeriodo = combo(QStringLiteral("ComboPeriodo"),
                         {QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Esta Semana"),
                          QStringLiteral("Semana Passada"), QStringLiteral("Este Mês"), QStringLiteral("Mês Passado"),
                          QStringLiteral("Periodo Personalizado")},
                         412, 20, 150);
    ComboPeriodo->SetItemIndex(0);
    // Hidden until the last period is chosen. The dates inside still hold a value from FormShow,
    // and a new order reads the first of them for its issue date even while the panel is hidden.
    pnData = new ui::Panel(this, QStringLiteral("pnData"), pnTop);
    pnData->SetBounds(568, 16, 220, 28);
    pnData->SetVisible(false);
    Data = new ui::DateEdit(this, QStringLiteral("Data"), pnData);
    Data->SetBounds(2, 4, 100, 21);
    DataFinal = new ui::DateEdit(this, QStringLiteral("DataFinal"), pnData);
    DataFinal->SetBounds(110, 4, 100, 21);

    rotulo(QStringLiteral("Campo"), 8, 48);
    // The position is the search field's number throughout this form: 0 order number, 1 category,
    // 2 shipment, 3 customer, 4 customer document, 5 sales team, 6 sales region. It indexes the
    // column and marker tables in B_LocalizaClick and is compared as a bare number in the
    // search-text handlers, RegVenda and EqpVenda.
    ComboCampo = combo(QStringLiteral("ComboCampo"),
                       {QStringLiteral("Número Pedido"), QStringLiteral("Categoria"), QStringLiteral("Romaneio"),
                        QStringLiteral("Cliente"), QStringLiteral("CNPJ/CPF Cliente"), QStringLiteral("Equipe de Venda"),
                        QStringLiteral("Região de Venda")},
                       8, 64, 150);
    ComboCampo->SetItemIndex(0);
    rotulo(QStringLiteral("Operador"), 164, 48);
    // The first three entries become a LIKE with the wildcard placed by the search. The others are
    // SQL operators and are pasted into the condition as written, so an entry added here must
    // either be valid SQL or be handled there by name.
    ComboOperador = combo(QStringLiteral("ComboOperador"),
                          {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                           QStringLiteral(">="), QStringLiteral("<>")},
                          164, 64, 90);
    // Position 3 is '='. ComboCampoCloseUp returns to it when the field changes, and the jump from
    // a typed order number straight into the order depends on that operator.
    ComboOperador->SetItemIndex(3);
    rotulo(QStringLiteral("Pesquisa"), 260, 48);
    Word_Search = new ui::Edit(this, QStringLiteral("Word_Search"), pnTop);
    Word_Search->SetCharCase(ui::ecUpperCase);
    Word_Search->SetBounds(260, 64, 150, 21);
    // The customer, team and region panels share one place beside the search text.
    // ComboCampoCloseUp shows the one that fits the chosen field and hides the other two, so they
    // do not cover each other. The button and label are handed back through the reference
    // parameters.
    auto painelPesquisa = [this](const QString& nome, const QString& botao, const QString& rotuloNome, ui::SpeedButton*& b,
                                 ui::Label*& l) {
        auto* p = new ui::Panel(this, nome, pnTop);
        p->SetBounds(414, 60, 320, 28);
        p->SetVisible(false);
        b = new ui::SpeedButton(this, botao, p);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(2, 4, 23, 21);
        l = new ui::Label(this, rotuloNome, p);
        l->SetBounds(30, 6, 280, 16);
        return p;
    };
    pnPesqCliente = painelPesquisa(QStringLiteral("pnPesqCliente"), QStringLiteral("btnPesqCliente"),
                                   QStringLiteral("lblCliente"), btnPesqCliente, lblCliente);
    pnPesqEquipeVendas = painelPesquisa(QStringLiteral("pnPesqEquipeVendas"), QStringLiteral("btnPesqEquipeVendas"),
                                        QStringLiteral("lblEquipeVendas"), btnPesqEquipeVendas, lblEquipeVendas);
    pnPesqRegiaoVenda = painelPesquisa(QStringLiteral("pnPesqRegiaoVenda"), QStringLiteral("btnPesqRegiaoVenda"),
                                       QStringLiteral("lblRegiaoVenda"), btnPesqRegiaoVenda, lblRegiaoVenda);
    pnSomenteAguardandoLiberacao = new ui::Panel(this, QStringLiteral("pnSomenteAguardandoLiberacao"), pnTop);
    pnSomenteAguardandoLiberacao->SetBounds(8, 90, 300, 24);
    cb_somente_aguardando_liberacao =
        new ui::CheckBox(this, QStringLiteral("cb_somente_aguardando_liberacao"), pnSomenteAguardandoLiberacao);
    cb_somente_aguardando_liberacao->SetCaption(QStringLiteral("Somente pedidos aguardando liberação de preço"));
    cb_somente_aguardando_liberacao->SetBounds(2, 2, 292, 20);

    gbSituacoes = new ui::GroupBox(this, QStringLiteral("gbSituacoes"), pnTop);
    gbSituacoes->SetCaption(QStringLiteral("Situação"));
    gbSituacoes->SetBounds(740, 2, 300, 112);
    // Creates a ticked box in a given colour. The colour is more than decoration:
    // view_PedidoCustomDrawCell reads it back to paint the orders of that situation, so the box
    // doubles as the legend. Ticking happens before any click handler is attached, so it sets
    // nothing in motion.
    auto caixa = [this](ui::Control* pai, const QString& nome, const QString& texto, int left, int top, ui::TColor cor) {
        auto* c = new ui::CheckBox(this, nome, pai);
        c->SetCaption(texto);
        c->SetBounds(left, top, 110, 18);
        c->SetFontColor(cor);
        c->SetChecked(true);
        return c;
    };
    // This box stands for the other eight. Its click sets them all, and a click on one of them
    // recomputes it; the flag marcandoSituacoes_ keeps the two handlers from answering each other.
    cbSituacoes = caixa(gbSituacoes, QStringLiteral("cbSituacoes"), QStringLiteral("Todas"), 8, 16, ui::clBlack);
    cbIncompletos = caixa(gbSituacoes, QStringLiteral("cbIncompletos"), QStringLiteral("Incompletos"), 8, 34, ui::clRed);
    cbPendentes = caixa(gbSituacoes, QStringLiteral("cbPendentes"), QStringLiteral("Pendentes"), 8, 52,
                        ui::RGB(0x1E, 0x90, 0xFF));
    cbExpedidos = caixa(gbSituacoes, QStringLiteral("cbExpedidos"), QStringLiteral("Expedidos"), 8, 70, ui::clGreen);
    cbEmExpedicao = caixa(gbSituacoes, QStringLiteral("cbEmExpedicao"), QStringLiteral("Em Expedição"), 8, 88,
                          ui::RGB(0x00, 0xFF, 0x80));
    cbAprovados = caixa(gbSituacoes, QStringLiteral("cbAprovados"), QStringLiteral("Aprovados"), 150, 34, ui::clBlue);
    cbCancelados = caixa(gbSituacoes, QStringLiteral("cbCancelados"), QStringLiteral("Cancelados"), 150, 52,
                         ui::RGB(0x8C, 0x00, 0x8C));
    cbFaturados = caixa(gbSituacoes, QStringLiteral("cbFaturados"), QStringLiteral("Faturados"), 150, 70, ui::clGray);
    cbReprovados = caixa(gbSituacoes, QStringLiteral("cbReprovados"), QStringLiteral("Reprovados"), 150, 88,
                         ui::RGB(0xFF, 0x6F, 0x28));
    cbSituacoes->OnClick = [this](ui::Component& s) { cbSituacoesClick(s); };
    for (ui::CheckBox* c : {cbIncompletos, cbPendentes, cbExpedidos, cbEmExpedicao, cbAprovados, cbCancelados,
                            cbFaturados, cbReprovados})
        c->OnClick = [this](ui::Component& s) { cbSituacaoClick(s); };

    gbProducaoEncomenda = new ui::GroupBox(this, QStringLiteral("gbProducaoEncomenda"), pnTop);
    gbProducaoEncomenda->SetCaption(QStringLiteral("Produção sob Encomenda"));
    gbProducaoEncomenda->SetBounds(1044, 2, 150, 112);
    // Hidden by default and shown by Q_EmpresaAfterScroll for companies that produce to order. The
    // search also looks at this visibility before it applies the stage filter.
    gbProducaoEncomenda->SetVisible(false);
    ckbProducaoSobEncomenda = caixa(gbProducaoEncomenda, QStringLiteral("ckbProducaoSobEncomenda"),
                                    QStringLiteral("Todas"), 8, 16, ui::clBlack);
    // The captions of the four stage boxes are used as filter values. They must match the texts
    // that the DECODE of DESCRICAO_SITUACAO_PRODUCAO gives, so translating or rewording a caption
    // here would make its stage find nothing.
    ckbProducaoSobEncomendaPlanejamento = caixa(gbProducaoEncomenda, QStringLiteral("ckbProducaoSobEncomendaPlanejamento"),
                                                QStringLiteral("Planejamento"), 8, 34, ui::clBlack);
    ckbProducaoSobEncomendaProduzindo = caixa(gbProducaoEncomenda, QStringLiteral("ckbProducaoSobEncomendaProduzindo"),
                                              QStringLiteral("Produzindo"), 8, 52, ui::clBlack);
    ckbProducaoSobEncomendaFinalizado = caixa(gbProducaoEncomenda, QStringLiteral("ckbProducaoSobEncomendaFinalizado"),
                                              QStringLiteral("Finalizado"), 8, 70, ui::clBlack);
    ckbProducaoSobEncomendaEstoque = caixa(gbProducaoEncomenda, QStringLiteral("ckbProducaoSobEncomendaEstoque"),
                                           QStringLiteral("Estoque"), 8, 88, ui::clBlack);
    ckbProducaoSobEncomenda->OnClick = [this](ui::Component& s) { ckbProducaoSobEncomendaClick(s); };
    for (ui::CheckBox* c : {ckbProducaoSobEncomendaPlanejamento, ckbProducaoSobEncomendaProduzindo,
                            ckbProducaoSobEncomendaFinalizado, ckbProducaoSobEncomendaEstoque})
        c->OnClick = [this](ui::Component& s) { ckbEtapaClick(s); };

    // Changing the company searches at once and changing the period does not; there the clerk
    // still has to search. The handlers are attached after the controls were filled, so setting
    // the first positions above ran none of them.
    ComboEmpresa->OnSelect = [this](ui::Component& s) { ComboEmpresaCloseUp(s); };
    ComboPeriodo->OnSelect = [this](ui::Component& s) { ComboPeriodoChange(s); };
    ComboCampo->OnSelect = [this](ui::Component& s) { ComboCampoCloseUp(s); };
    Word_Search->OnChange = [this](ui::Component& s) { Word_SearchChange(s); };
    Word_Search->OnEnter = [this](ui::Component& s) { Word_SearchEnter(s); };
    Word_Search->OnExit = [this](ui::Component& s) { Word_SearchExit(s); };
    Word_Search->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    // Ticking or unticking this box runs the search directly. FormShow therefore takes the handler
    // away while it resets the box.
    cb_somente_aguardando_liberacao->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
    btnPesqCliente->OnClick = [this](ui::Component& s) { btnPesqClienteClick(s); };
    btnPesqEquipeVendas->OnClick = [this](ui::Component& s) { btnPesqEquipeVendasClick(s); };
    btnPesqRegiaoVenda->OnClick = [this](ui::Component& s) { btnPesqRegiaoVendaClick(s); };

    pnBottom = new ui::Panel(this, QStringLiteral("pnBottom"), this);
    pnBottom->SetAlign(ui::alBottom);
    pnBottom->SetHeight(36);
    auto botao = [this](const QString& nome, const QString& texto, int left) {
        auto* b = new ui::Button(this, nome, pnBottom);
        b->SetCaption(texto);
        b->SetBounds(left, 6, 120, 25);
        return b;
    };
    // The three order buttons share a bottom panel. B_Carregamento stays hidden until FormCreate
    // finds the matching setting, and then follows the focused order's shipment state.
    B_Carregamento = botao(QStringLiteral("B_Carregamento"), QStringLiteral("&Gerar Romaneio"), 8);
    B_Cancela = botao(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), 136);
    B_MoverPedido = botao(QStringLiteral("B_MoverPedido"), QStringLiteral("&Mover"), 264);
    B_Carregamento->SetVisible(false);
    B_Cancela->SetHint(QStringLiteral("Cancelar Pedido"));
    B_Cancela->OnClick = [this](ui::Component& s) { B_CancelaClick(s); };
    B_MoverPedido->SetHint(QStringLiteral("Mover o pedido para outra Empresa"));
    B_MoverPedido->OnClick = [this](ui::Component& s) { B_MoverPedidoClick(s); };
    B_Carregamento->OnClick = [this](ui::Component& s) { B_CarregamentoClick(s); };

    pnBotoesGrid = new ui::Panel(this, QStringLiteral("pnBotoesGrid"), this);
    pnBotoesGrid->SetAlign(ui::alTop);
    pnBotoesGrid->SetHeight(28);
    // The captions are single signs, so the hint carries the meaning and has to be switched on
    // explicitly.
    auto pequeno = [this](const QString& nome, const QString& dica, const QString& texto, int left) {
        auto* b = new ui::SpeedButton(this, nome, pnBotoesGrid);
        b->SetHint(dica);
        b->SetShowHint(true);
        b->SetCaption(texto);
        b->SetBounds(left, 2, 26, 24);
        return b;
    };
    btnSelecionarTodos = pequeno(QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos"),
                                 QStringLiteral("☑"), 4);
    btnDesmarcarTodos = pequeno(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"),
                                QStringLiteral("☐"), 32);
    btnInverterSelecao = pequeno(QStringLiteral("btnInverterSelecao"), QStringLiteral("Inverter Seleção"),
                                 QStringLiteral("⇄"), 60);
    btnExpandir = pequeno(QStringLiteral("btnExpandir"), QStringLiteral("Expandir Ítens"), QStringLiteral("+"), 96);
    btnRetrair = pequeno(QStringLiteral("btnRetrair"), QStringLiteral("Retrair Ítens"), QStringLiteral("-"), 124);
    btnExportaExcel = pequeno(QStringLiteral("btnExportaExcel"), QStringLiteral("Exportar para Excel"),
                              QStringLiteral("X"), 160);
    btnSelecionarTodos->OnClick = [this](ui::Component& s) { btnSelecionarTodosClick(s); };
    btnDesmarcarTodos->OnClick = [this](ui::Component& s) { btnDesmarcarTodosClick(s); };
    btnInverterSelecao->OnClick = [this](ui::Component& s) { btnInverterSelecaoClick(s); };
    btnExpandir->OnClick = [this](ui::Component& s) { btnExpandirClick(s); };
    btnRetrair->OnClick = [this](ui::Component& s) { btnRetrairClick(s); };
    btnExportaExcel->OnClick = [this](ui::Component& s) { btnExportaExcelClick(s); };
}

namespace {
// The view is given the address of this style, so the object must outlive the grid. A
// function-level static does that and is built once, on first use; every list form shares it, and
// changing it would change them all.
ui::GridStyles& estiloPedidos() {
    static ui::GridStyles estilo = [] {
        ui::GridStyles e = ui::GridStyles::WindowsStandard();
        e.ContentEven = Qt::white;
        e.ContentOdd = QColor(0xF4, 0xF4, 0xF4);
        e.Selection = QColor(0x0A, 0x24, 0x6A);
        e.SelectionText = Qt::white;
        return e;
    }();
    return estilo;
}
}  // namespace

// Builds the order grid and the item grid nested under it. Columns are bound by field name to the
// aliases of sqlPedidos and sqlItens, so renaming an alias there empties a column here. The
// queries and data sources must exist before this runs.
void TF_DigitacaoPedido::criaGrade() {
    grd_Pedido = new ui::cxGrid(this, QStringLiteral("grd_Pedido"), this);
    grd_Pedido->SetAlign(ui::alClient);
    view_Pedido = new ui::GridBandedTableView(this, QStringLiteral("view_Pedido"));
    view_ItemPedido = new ui::GridTableView(this, QStringLiteral("view_ItemPedido"));
    // The item level is added inside the order level, not beside it; that nesting is what lets an
    // order row expand to show its items.
    ui::cxGridLevel* nivel = grd_Pedido->Levels()->Add(QStringLiteral("grd_PedidoLevel1"));
    nivel->SetGridView(view_Pedido);
    nivel->Add(QStringLiteral("grd_PedidoLevel2"))->SetGridView(view_ItemPedido);

    // AddBand returns the position that a column later takes as its band, and the bands stand on
    // screen in the order of these calls. The numbers are kept in named constants so a band can be
    // inserted without renumbering the columns.
    const int fixa = view_Pedido->AddBand(QString());
    const int pedido = view_Pedido->AddBand(QStringLiteral("Pedido"));
    const int condicoes = view_Pedido->AddBand(QStringLiteral("Condições Comerciais"));
    const int cliente = view_Pedido->AddBand(QStringLiteral("Cliente"));
    const int faturamento = view_Pedido->AddBand(QStringLiteral("Faturamento"));
    const int criacao = view_Pedido->AddBand(QStringLiteral("Criação"));
    const int alteracao = view_Pedido->AddBand(QStringLiteral("Alteração"));
    const int cancelamento = view_Pedido->AddBand(QStringLiteral("Cancelamento"));
    const int oculta = view_Pedido->AddBand(QStringLiteral("Outros"));
    const int imprime = view_Pedido->AddBand(QString());
    // This band carries the order key and the counter without showing them. The key is still
    // needed, because printing and ticking read SEQUENCIAL_PEDIDO from the grid's rows.
    view_Pedido->SetBandVisible(oculta, false);
    // Columns are read-only by default; the tick column turns editing back on for itself. A
    // display format is set when one is passed, and otherwise the field's own format shows.
    auto coluna = [this](const QString& campo, const QString& titulo, int banda, int largura,
                         const QString& formato = QString()) {
        ui::GridColumn* c = view_Pedido->CreateColumn(QStringLiteral("view_Pedido") + campo);
        c->DataBinding.FieldName = campo;
        c->Caption = titulo;
        c->Position.BandIndex = banda;
        c->Width = largura;
        c->Options.Editing = false;
        if (!formato.isEmpty()) c->Properties.DisplayFormat = formato;
        return c;
    };
    ui::GridColumn* colEmpresa = coluna(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Emp."), fixa, 80);
    ui::GridColumn* colNumero = coluna(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), fixa, 80);
    coluna(QStringLiteral("SITUACAO_PED"), QStringLiteral("Situação"), fixa, 90);
    // Hidden at first. Q_EmpresaAfterScroll shows it for companies that produce to order, together
    // with the stage filter.
    coluna(QStringLiteral("DESCRICAO_SITUACAO_PRODUCAO"), QStringLiteral("Encomenda"), fixa, 90)->Visible = false;
    coluna(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("Categoria"), pedido, 60);
    coluna(QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"), pedido, 70);
    coluna(QStringLiteral("DATA_ENTREGA"), QStringLiteral("Entrega"), pedido, 80);
    coluna(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), pedido, 60);
    coluna(QStringLiteral("NOME_CLIENTE"), QStringLiteral("Nome Fantasia"), pedido, 200);
    ui::GridColumn* colPeso = coluna(QStringLiteral("PESO"), QStringLiteral("Peso Total"), pedido, 90, QStringLiteral(",0.000"));
    ui::GridColumn* colPromo = coluna(QStringLiteral("DESCONTO_PROMOCIONAL"), QStringLiteral("Desc. Promocional"), pedido, 80,
                                      QStringLiteral(",0.00"));
    ui::GridColumn* colEsp = coluna(QStringLiteral("DESCONTO_ESPECIAL"), QStringLiteral("Desc. Especial"), pedido, 80,
                                    QStringLiteral(",0.00"));
    ui::GridColumn* colDup = coluna(QStringLiteral("DESCONTO_DUPLICATA"), QStringLiteral("Desc. Duplicata"), pedido, 80,
                                    QStringLiteral(",0.00"));
    ui::GridColumn* colValor = coluna(QStringLiteral("VALOR_TOTAL_GRID"), QStringLiteral("Valor Total"), pedido, 100,
                                      QStringLiteral(",0.00"));
    coluna(QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("Agente"), condicoes, 60);
    coluna(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"), QStringLiteral("Nome Agente"), condicoes, 150);
    coluna(QStringLiteral("DESCRICAO_TABELA_PRECO"), QStringLiteral("Tabela de Preço"), condicoes, 150);
    coluna(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"), QStringLiteral("Condição Pagamento"), condicoes, 120);
    coluna(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), QStringLiteral("Espécie Cobrança"), condicoes, 120);
    coluna(QStringLiteral("TIPO_PESSOA"), QStringLiteral("Tipo Pessoa"), cliente, 40);
    coluna(QStringLiteral("CGC_CLIENTE"), QStringLiteral("CNPJ/CPF"), cliente, 120);
    coluna(QStringLiteral("CEP_CLIENTE"), QStringLiteral("CEP"), cliente, 80);
    coluna(QStringLiteral("CIDADE_CLIENTE"), QStringLiteral("Cidade"), cliente, 120);
    coluna(QStringLiteral("UF"), QStringLiteral("UF"), cliente, 30);
    coluna(QStringLiteral("REGIAO_VENDA"), QStringLiteral("Região de Venda"), cliente, 120);
    coluna(QStringLiteral("MODELO_NF"), QStringLiteral("Modelo"), faturamento, 50);
    coluna(QStringLiteral("ESPECIE_NOTA"), QStringLiteral("Espécie"), faturamento, 50);
    coluna(QStringLiteral("NUMERO_NOTA"), QStringLiteral("Nota Fiscal"), faturamento, 80);
    coluna(QStringLiteral("SERIE_NOTA"), QStringLiteral("Série"), faturamento, 40);
    coluna(QStringLiteral("DATA_NOTA"), QStringLiteral("Data"), faturamento, 80);
    coluna(QStringLiteral("SITUACAO_NF"), QStringLiteral("Situação NF"), faturamento, 80);
    coluna(QStringLiteral("USUARIO_DIGITACAO"), QStringLiteral("Usuário"), criacao, 80);
    coluna(QStringLiteral("CRIACAO"), QStringLiteral("Data"), criacao, 120);
    coluna(QStringLiteral("USUARIO_ALTERACAO"), QStringLiteral("Usuário"), alteracao, 80);
    coluna(QStringLiteral("DATA_ALTERACAO"), QStringLiteral("Data"), alteracao, 120);
    coluna(QStringLiteral("USUARIO_CANCELAMENTO"), QStringLiteral("Usuário"), cancelamento, 80);
    coluna(QStringLiteral("DATA_CANCELAMENTO"), QStringLiteral("Data"), cancelamento, 120);
    coluna(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Sequencial"), oculta, 80);
    ui::GridColumn* colQtd = coluna(QStringLiteral("QTD_PEDIDOS"), QStringLiteral("Qtd."), oculta, 40);
    // The column edits SELECIONA, which comes from the statement as 0. The values 1 and 0 set here
    // are the ones marcaTodas writes and B_PrintClick looks for, so the three places must agree.
    ui::GridColumn* colImprime = coluna(QStringLiteral("SELECIONA"), QStringLiteral("Imprime"), imprime, 50);
    colImprime->Properties.Kind = ui::GridColumnKind::CheckBox;
    colImprime->Properties.ValueChecked = 1;
    colImprime->Properties.ValueUnchecked = 0;
    colImprime->Properties.ImmediatePost = true;
    colImprime->Options.Editing = true;
    // Ticking an order for printing posts it at once; the header checks are skipped meanwhile.
    colImprime->Properties.OnChange = [this](ui::GridColumnCore*) { vSelecao = true; };
    Q_UNUSED(colQtd);

    // Orders are created and changed through the detail form, so inserting and deleting rows in
    // the grid is switched off. Editing stays on for the view because the tick column needs it;
    // the other columns refuse it one by one.
    view_Pedido->OptionsView.Footer = true;
    view_Pedido->OptionsView.GroupByBox = false;
    view_Pedido->OptionsData.Inserting = false;
    view_Pedido->OptionsData.Deleting = false;
    view_Pedido->Styles.StyleSheet = &estiloPedidos();
    auto& rodape = view_Pedido->DataController.Summary;
    // The count of this item is discarded and replaced by a fixed text, which turns the footer
    // cell into a label for the number in the next cell.
    rodape.AddFooterItem(colEmpresa, ui::skCount).OnGetText = [](ui::GridSummaryItem&, const QVariant&, QString& texto) {
        texto = QStringLiteral("Quantidade->");
    };
    // The sum of QTD_PEDIDOS (1 per order) under the order number.
    rodape.AddFooterItem(colNumero, ui::skCount, QStringLiteral("0")).OnGetText =
        [](ui::GridSummaryItem&, const QVariant& valor, QString& texto) {
            // An empty list leaves the cell blank instead of showing a zero; a count of 12 reads
            // '12 Pedidos'. The value goes through a 64-bit integer so that no decimals appear.
            texto = valor.toDouble() == 0 ? QString() : QString::number(valor.toLongLong()) + QStringLiteral(" Pedidos");
        };
    rodape.AddFooterItem(colPeso, ui::skSum, QStringLiteral(",0.000"));
    rodape.AddFooterItem(colPromo, ui::skSum, QStringLiteral(",0.00"));
    rodape.AddFooterItem(colEsp, ui::skSum, QStringLiteral(",0.00"));
    rodape.AddFooterItem(colDup, ui::skSum, QStringLiteral(",0.00"));
    rodape.AddFooterItem(colValor, ui::skSum, QStringLiteral(",0.00"));
    view_Pedido->OnCustomDrawCell = [this](ui::GridTableView& s, ui::GridTableView::CustomDrawArgs& a) {
        view_PedidoCustomDrawCell(s, a);
    };
    view_Pedido->OnFocusedRecordChanged = [this](ui::GridTableView& s) { view_PedidoFocusedRecordChanged(s); };
    view_Pedido->OnDblClick = [this](ui::GridTableView&) { ui::Control::Guarded([this] { B_AlteraClick(*B_Altera); }); };
    view_Pedido->DataController.SetDataSource(DS_MainTable);

    // The item columns are built like the order columns, without bands. All are read-only, and the
    // view as a whole has editing off as well.
    auto item = [this](const QString& campo, const QString& titulo, int largura, const QString& formato = QString()) {
        ui::GridColumn* c = view_ItemPedido->CreateColumn(QStringLiteral("view_ItemPedido") + campo);
        c->DataBinding.FieldName = campo;
        c->Caption = titulo;
        c->Width = largura;
        c->Options.Editing = false;
        if (!formato.isEmpty()) c->Properties.DisplayFormat = formato;
        return c;
    };
    item(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 70);
    item(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220);
    ui::GridColumn* iQtd = item(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90, QStringLiteral(",0.000"));
    ui::GridColumn* iPeso = item(QStringLiteral("PESO_LIQUIDO"), QStringLiteral("Peso"), 90, QStringLiteral(",0.000"));
    item(QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 60);
    item(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"), 90, QStringLiteral(",0.00"));
    ui::GridColumn* iTotal = item(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 100, QStringLiteral(",0.00"));
    ui::GridColumn* iOrig =
        item(QStringLiteral("QUANTIDADE_ORIGINAL"), QStringLiteral("Qtde. Original"), 90, QStringLiteral(",0.000"));
    view_ItemPedido->OptionsData.Editing = false;
    view_ItemPedido->OptionsData.Inserting = false;
    view_ItemPedido->OptionsData.Deleting = false;
    view_ItemPedido->OptionsView.Footer = true;
    view_ItemPedido->OptionsView.GroupByBox = false;
    auto& rodapeItens = view_ItemPedido->DataController.Summary;
    rodapeItens.AddFooterItem(iTotal, ui::skSum, QStringLiteral(",0.00"));
    rodapeItens.AddFooterItem(iQtd, ui::skSum, QStringLiteral(",0.000"));
    rodapeItens.AddFooterItem(iPeso, ui::skSum, QStringLiteral(",0.000"));
    rodapeItens.AddFooterItem(iOrig, ui::skSum, QStringLiteral(",0.000"));
    // Item rows are matched to their order by this field, which both statements return under the
    // same name. Dropping it from either select would leave the expanded rows without a link.
    view_ItemPedido->DataController.MasterKeyFieldNames = QStringLiteral("SEQUENCIAL_PEDIDO");
    view_ItemPedido->DataController.DetailKeyFieldNames = QStringLiteral("SEQUENCIAL_PEDIDO");
    view_ItemPedido->DataController.SetDataSource(DS_ItemPedido);
}

// ---- Creation, show and destruction ----------------------------------------------------------------------

void TF_DigitacaoPedido::FormCreate(ui::Component& sender) {
    TF_EntryGrid5::FormCreate(sender);
    // Kept while the item statement still has its FILTRO marker. MainTableAfterOpen replaces the
    // marker in the live query and needs this copy to start from the next time.
    SqlItemPedido = Q_ItemPedido->SQL().Text();
    Q_Empresa->Open();
    // The current company is preselected when it is among the permitted ones; otherwise indice
    // stays 0 and the first company is taken. With no permitted company the combo box keeps no
    // selection and EmpresaSelecionada returns 0.
    const int atual = EmpresaAtual();
    int indice = 0;
    for (int i = 0; i < int(empresas_.size()); ++i)
        if (empresas_[size_t(i)] == atual) indice = i;
    if (!empresas_.empty()) {
        ComboEmpresa->SetItemIndex(indice);
        Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), empresas_[size_t(indice)]);
        // Called directly because Locate may land on the row that is already current, in which
        // case no scroll event would set up the company-dependent columns and boxes.
        Q_EmpresaAfterScroll(*Q_Empresa);
    }
    // Taken before the first search, while the markers are still in the text. Every search
    // restores this copy, so taking it later would freeze one search's conditions into all the
    // following ones.
    MainTableOriginal = MainTable->SQL().Text();
    // The registry lookup is the list's companion for as long as it lives.
    F_SEFAZ = new TF_SEFAZ(this);
    // The permission row has to be open before the cancel button reads it. The button is looked at
    // again whenever another order gets the focus.
    BuscaPermissaoUsuario();
    B_Cancela->SetEnabled(Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
    Q_Parametros->Close();
    // Depends on the company selected above; with the combo box still empty the parameters would
    // be read for company 0.
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    Q_Parametros->Open();
    vFiltro_digitacao_pedido = Q_Parametros->FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->AsString();
    vGerarRomaneioPedido = LeConfiguracao(QStringLiteral("gerar_romaneio_pedido")).toInt();
    B_Carregamento->SetVisible(vGerarRomaneioPedido != 0);
}

void TF_DigitacaoPedido::FormShow(ui::Component& sender) {
    SqlItemPedido = Q_ItemPedido->SQL().Text();
    origem = QStringLiteral("CA");
    // The date comes from the database server, not from the workstation, so a wrong local clock
    // does not shift the default period. Both fields are filled before the base FormShow runs, so
    // whatever that triggers finds a valid period.
    const QDate hoje = DataHoraServidor().date();
    Data->SetDate(hoje);
    DataFinal->SetDate(hoje);
    TF_EntryGrid5::FormShow(sender);
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    v_controla_numeracao_pedido = LeConfiguracao(QStringLiteral("controla_numeracao_pedido")).toInt();
    vCalculoFaturamento = rtl::VarToStr(LeConfiguracao(QStringLiteral("calculo_faturamento")));
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    // Changing the tick raises the click handler, which would start a search. The handler is taken
    // off, the box cleared and the handler put back, so showing the form does not search because
    // of this reset.
    cb_somente_aguardando_liberacao->OnClick = nullptr;
    cb_somente_aguardando_liberacao->SetChecked(false);
    cb_somente_aguardando_liberacao->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
    // Users who may not release prices do not see the box. An absent employee row counts as no
    // permission, and the empty test comes first so that no field is read from an empty result.
    pnSomenteAguardandoLiberacao->SetVisible(
        !Q_Funcionario->IsEmpty() && Q_Funcionario->FieldByName(QStringLiteral("PERMITE_LIBERAR_PRECO_VENDA"))->AsInteger() == 1);
    ChamadaTelaDetalhe = false;
    try {
        LePreferencia(Name(), *gbSituacoes);
    } catch (...) {
        // A damaged preference never keeps the list from opening.
    }
}

void TF_DigitacaoPedido::FormDestroy(ui::Component& sender) {
    TF_EntryGrid5::FormDestroy(sender);
    // The pointer is cleared after the object is freed, since ConsultaCNPJ decides by that pointer
    // whether a lookup is possible.
    if (F_SEFAZ) {
        F_SEFAZ->Free();
        F_SEFAZ = nullptr;
    }
}

// Translates the combo box position into a company code through empresas_, which
// Q_EmpresaAfterOpen fills in the same order as the names. No selection, or a position beyond the
// list, gives 0, and callers bind that 0 like any other code.
int TF_DigitacaoPedido::EmpresaSelecionada() const {
    const int i = ComboEmpresa->ItemIndex();
    if (i < 0 || i >= int(empresas_.size())) return 0;
    return empresas_[size_t(i)];
}

// The detail form this list opened comes first; the shared one is the fallback. The result can be
// null, for instance when ticking rows in the grid, so callers test it before they touch the form.
TF_DigitacaoPedidoDetalhe* TF_DigitacaoPedido::Detalhe() const {
    return detalhe_ ? detalhe_ : F_DigitacaoPedidoDetalhe;
}

// Fills the codes and the names in one pass, which is what keeps position i of the combo box and
// empresas_[i] on the same company. Anything that sorts or filters one of the two alone would bind
// the wrong company. The cursor goes back to the first row before the customer column gets its
// title.
void TF_DigitacaoPedido::Q_EmpresaAfterOpen(data::Dataset& d) {
    empresas_.clear();
    QStringList nomes;
    for (d.First(); !d.Eof(); d.Next()) {
        empresas_.push_back(d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
        nomes << d.FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
    }
    d.First();
    ComboEmpresa->SetItems(nomes);
    // The value 'R' means the company shows customers by legal name; other values use the trade
    // name. The open and empty tests come first, so a user without companies does not cause a read
    // from a missing row.
    const bool razao = d.Active() && !d.IsEmpty() &&
                       d.FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R");
    if (auto* c = view_Pedido->GetColumnByFieldName(QStringLiteral("NOME_CLIENTE")))
        c->Caption = razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia");
}

// Applies what depends on the company: the simplified manual shipping flag, the
// production-to-order column and boxes, and the title of the customer column. With no row it
// returns early and leaves the previous state. It is also called directly after a Locate, so it
// must stay harmless when run twice for one row.
void TF_DigitacaoPedido::Q_EmpresaAfterScroll(data::Dataset& d) {
    if (!d.Active() || d.IsEmpty()) return;
    ProcessoSimplificadoExpedicaoManual = d.FieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->AsInteger() != 0;
    const bool encomenda = d.FieldByName(QStringLiteral("UTILIZA_PRODUCAO_ENCOMENDA"))->AsInteger() == 1;
    if (auto* c = view_Pedido->GetColumnByFieldName(QStringLiteral("DESCRICAO_SITUACAO_PRODUCAO"))) c->Visible = encomenda;
    gbProducaoEncomenda->SetVisible(encomenda);
    if (auto* c = view_Pedido->GetColumnByFieldName(QStringLiteral("NOME_CLIENTE")))
        c->Caption = d.FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R")
                         ? QStringLiteral("Razão Social")
                         : QStringLiteral("Nome Fantasia");
}

// Closes and reopens the query so that a permission changed in the meantime counts from the next
// action on. The cost is one read per call, including each change of the focused order.
void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    Q_VerificaPermissao->Open();
}

namespace {
// A closed query or an unknown user gives 0, which the callers treat as not granted, so a failed
// look-up leads to refusal and not to access.
int permissao(data::Query* q, const char* coluna) {
    if (!q->Active() || q->IsEmpty()) return 0;
    return q->FieldByName(QLatin1String(coluna))->AsInteger();
}
}  // namespace

// ---- Search ------------------------------------------------------------------------------------------------

void TF_DigitacaoPedido::B_LocalizaClick(ui::Component& sender) {
    // Rebuilds the order statement from its template, inserts the chosen conditions, binds the
    // values and opens it. Opening raises MainTableAfterOpen, which reads the items. Conditions go
    // into the text first and values are bound afterwards, because a parameter exists only once
    // the text names it.
    TF_EntryGrid5::B_LocalizaClick(sender);
    MainTable->Close();
    // The items go with the orders they belonged to: the new list's open does not read them again.
    Q_ItemPedido->Close();
    // The previous search replaced some markers, so they are gone from the live text. Restoring
    // the template brings them back and drops the old conditions; unused markers remain as plain
    // SQL comments.
    MainTable->SQL().SetText(MainTableOriginal);

    const int campo = ComboCampo->ItemIndex();
    QString valor = Word_Search->Text().trimmed();
    // The team code is reduced to its digits before it is compared as a number, so '12-A' searches
    // for 12. If no digit is left the text counts as empty and no field condition is added.
    if (campo == 5) valor = SomenteDigitos(valor);
    bool porValor = false;
    if (!valor.isEmpty()) {
        // The two tables run in parallel, indexed by the search field's position. Columns with a
        // table prefix go to markers inside the branches, where the tables are visible; the others
        // are aliases and go to the outer FILTRO marker. For customer, '=' and '120' the statement
        // receives ' AND CODIGO_CLIENTE = TO_NUMBER(:VALOR_PESQUISA)'.
        static const char* colunas[] = {"PEDIDO.NUMERO_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "ROMANEIO.SEQUENCIAL_ROMANEIO",
                                        "CODIGO_CLIENTE",       "CGC_CLIENTE",                 "CODIGO_EQUIPE_VENDA",
                                        "SEQUENCIAL_REGIAO_VENDA"};
        static const char* marcadores[] = {"/*FILTRO_PEDIDO*/", "/*FILTRO*/", "/*FILTRO_ROMANEIO*/", "/*FILTRO*/",
                                           "/*FILTRO*/",        "/*FILTRO*/", "/*FILTRO*/"};
        if (campo >= 0 && campo < 7) {
            const QString coluna = QLatin1String(colunas[campo]);
            const QString op = ComboOperador->Text();
            // Order number and customer document are compared as text, so leading zeros count. The
            // other fields are keys and the bound text is converted to a number, except under
            // LIKE, which works on text for all of them.
            const bool comoTexto = campo == 0 || campo == 4;
            QString condicao;
            if (op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") || op == QLatin1String("Finalizado"))
                condicao = QStringLiteral(" AND %1 LIKE :VALOR_PESQUISA").arg(coluna);
            else if (comoTexto)
                condicao = QStringLiteral(" AND %1 %2 :VALOR_PESQUISA").arg(coluna, op);
            else
                condicao = QStringLiteral(" AND %1 %2 TO_NUMBER(:VALOR_PESQUISA)").arg(coluna, op);
            // The marker is swapped for the condition before the value is bound, since
            // VALOR_PESQUISA appears in the statement only through this condition. The typed text
            // itself never enters the SQL; it travels as a parameter.
            SubstituiTextoSQL(*MainTable, QLatin1String(marcadores[campo]), condicao);
            // The wildcards are added to the bound value and not to the statement. For '12' the
            // parameter becomes '%12%' for contains, '12%' for starts with and '%12' for ends
            // with; with the plain operators it stays '12'.
            QString ligado = valor;
            if (op == QLatin1String("Contendo")) ligado = QLatin1Char('%') + valor + QLatin1Char('%');
            else if (op == QLatin1String("Iniciado")) ligado = valor + QLatin1Char('%');
            else if (op == QLatin1String("Finalizado")) ligado = QLatin1Char('%') + valor;
            MainTable->ParamByName(QStringLiteral("VALOR_PESQUISA"))->SetAsString(ligado);
            // A search by order number or by shipment looks through all dates and situations,
            // because the period and situation conditions below are skipped. habilitaFiltros greys
            // out the matching controls so the clerk can see it.
            porValor = campo == 0 || campo == 2;
        }
    }
    // The types are declared apart from the values because some parameters may stay null: DATA and
    // DATA_FINAL are cleared when the search goes by number, and they then still reach the
    // database as dates.
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetDataType(data::ftFloat);
    MainTable->ParamByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"))->SetDataType(data::ftFloat);
    MainTable->ParamByName(QStringLiteral("CONSULTA"))->SetDataType(data::ftFloat);
    MainTable->ParamByName(QStringLiteral("REGIAO_VENDA"))->SetDataType(data::ftFloat);
    MainTable->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetDataType(data::ftFloat);
    MainTable->ParamByName(QStringLiteral("DATA"))->SetDataType(data::ftDateTime);
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetDataType(data::ftDateTime);

    if (!porValor) {
        // TRUNC on both sides compares whole days, so both ends of the period are included
        // whatever the time of the order. TIPO_DATA comes into the statement with this text and
        // may be bound only in this branch.
        SubstituiTextoSQL(*MainTable, QStringLiteral("/*FILTRO_DATA*/"),
                          QStringLiteral(" AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), "
                                         "TRUNC(PEDIDO.DATA_FATURAMENTO)) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)"));
        const QDate d = DataHoraServidor().date();
        QDate inicio = d, fim = d;
        // Qt numbers the days of the week from 1 for Monday to 7 for Sunday, so adding 1 minus
        // that number gives this week's Monday: on a Wednesday (3) it goes back 2 days, on a
        // Sunday (7) it goes back 6.
        const QDate segunda = d.addDays(1 - d.dayOfWeek());
        // Both ends start as today, so 'Hoje' and an empty selection need no case. This week and
        // this month run up to today, while last week is the full Monday to Sunday before. Last
        // month is found backwards: the day before the first of this month ends it, which handles
        // month lengths and the turn of the year without a table.
        switch (ComboPeriodo->ItemIndex()) {
            case 1: inicio = fim = d.addDays(-1); break;
            case 2: inicio = segunda; break;
            case 3: inicio = segunda.addDays(-7); fim = segunda.addDays(-1); break;
            case 4: inicio = QDate(d.year(), d.month(), 1); break;
            case 5:
                fim = QDate(d.year(), d.month(), 1).addDays(-1);
                inicio = QDate(fim.year(), fim.month(), 1);
                break;
            case 6: inicio = Data->Date(); fim = DataFinal->Date(); break;
            default: break;
        }
        // With nothing selected the position is -1, which qMax turns into 0, the issue date.
        MainTable->ParamByName(QStringLiteral("TIPO_DATA"))->SetAsInteger(qMax(0, ComboTipoData->ItemIndex()));
        MainTable->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(inicio, QTime(0, 0)));
        MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateTime(fim, QTime(0, 0)));

        // The right-hand texts must equal the results of the SITUACAO_PED CASE letter for letter,
        // accents included. The captions of the boxes are plurals and cannot serve as values,
        // hence this table.
        const std::pair<ui::CheckBox*, const char*> situacoes[] = {
            {cbIncompletos, "Incompleto"}, {cbPendentes, "Pendente"},   {cbExpedidos, "Expedido"},
            {cbEmExpedicao, "Em Expedição"}, {cbAprovados, "Aprovado"}, {cbCancelados, "Cancelado"},
            {cbFaturados, "Faturado"},     {cbReprovados, "Reprovado"}};
        QStringList marcadas;
        for (const auto& [caixa, rotulo] : situacoes)
            if (caixa->Checked()) marcadas << QString::fromUtf8(rotulo);
        // No tick and eight ticks both leave the filter out. This is not quite the same as listing
        // all eight texts, because an order whose situation text is null would fail an IN list.
        // With 'Pendente' and 'Aprovado' ticked the condition reads IN (:SITUACAO_0, :SITUACAO_1),
        // one bind per text.
        if (!marcadas.isEmpty() && marcadas.size() < 8) {
            QStringList nomes;
            for (int i = 0; i < marcadas.size(); ++i) nomes << QStringLiteral(":SITUACAO_%1").arg(i);
            SubstituiTextoSQL(*MainTable, QStringLiteral("/*FILTRO_SITUACAO*/"),
                              QStringLiteral(" AND SITUACAO_PED IN (%1)").arg(nomes.join(QStringLiteral(", "))));
            for (int i = 0; i < marcadas.size(); ++i)
                MainTable->ParamByName(QStringLiteral("SITUACAO_%1").arg(i))->SetAsString(marcadas[i]);
        }
    } else {
        // The date condition is absent in a search by number, yet the statement still returns DATA
        // and DATA_FINAL as columns, so both parameters must be bound, here as nulls.
        MainTable->ParamByName(QStringLiteral("DATA"))->Clear();
        MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->Clear();
    }
    // Applies for companies with production to order while the 'Todas' box is ticked. As with the
    // situations, one to three ticked stages give a condition and four give none. The captions
    // themselves are the values compared.
    if (ckbProducaoSobEncomenda->Checked() && gbProducaoEncomenda->Visible()) {
        QStringList etapas;
        for (ui::CheckBox* c : {ckbProducaoSobEncomendaPlanejamento, ckbProducaoSobEncomendaProduzindo,
                                ckbProducaoSobEncomendaFinalizado, ckbProducaoSobEncomendaEstoque})
            if (c->Checked()) etapas << c->Caption();
        if (!etapas.isEmpty() && etapas.size() < 4) {
            QStringList nomes;
            for (int i = 0; i < etapas.size(); ++i) nomes << QStringLiteral(":ETAPA_%1").arg(i);
            SubstituiTextoSQL(*MainTable, QStringLiteral("/*FILTRO_PRODUCAO_ENCOMENDA*/"),
                              QStringLiteral(" AND DESCRICAO_SITUACAO_PRODUCAO IN (%1)").arg(nomes.join(QStringLiteral(", "))));
            for (int i = 0; i < etapas.size(); ++i)
                MainTable->ParamByName(QStringLiteral("ETAPA_%1").arg(i))->SetAsString(etapas[i]);
        }
    }
    // A disabled box counts as unticked, since habilitaFiltros disables it without clearing it
    // when the search goes by order number or shipment. The value 1 also makes the statement count
    // the items awaiting a price release, a count it skips otherwise.
    MainTable->ParamByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"))
        ->SetAsInteger(cb_somente_aguardando_liberacao->Enabled() && cb_somente_aguardando_liberacao->Checked() ? 1 : 0);
    BuscaPermissaoUsuario();
    // CONSULTA at 0 leaves out the orders tied to a container. REGIAO_VENDA and
    // CODIGO_EQUIPE_VENDA do not filter anything here; the statement merely returns them as the
    // columns RE and EV, so 0 is enough.
    MainTable->ParamByName(QStringLiteral("CONSULTA"))->SetAsInteger(0);
    MainTable->ParamByName(QStringLiteral("REGIAO_VENDA"))->SetAsInteger(0);
    MainTable->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsInteger(0);
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    // By the time this returns, MainTableAfterOpen has stored the listed keys and opened the
    // items.
    MainTable->Open();
    MainTable->First();

    if (MainTable->IsEmpty())
        B_Cancela->SetEnabled(false);
    else
        atualizaBotoesLinha();
}

namespace {
// The order statement derives both computed fields from SITUACAO = 'C', so on a row just read the
// three tests agree. On a row changed in memory they can differ, and then the order does not yet
// count as cancelled.
bool pedidoCancelado(data::Query* t) {
    return t->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C") &&
           t->FieldByName(QStringLiteral("SITUACAO_PEDIDO"))->AsString() == QLatin1String("CA") &&
           t->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString() == QLatin1String("CANCELADO");
}
}  // namespace

// Needs a current order row, so the search calls it only for a result with rows. Being cancelled
// weighs more than the permission: a cancelled order keeps the button off for everyone.
void TF_DigitacaoPedido::atualizaBotoesLinha() {
    if (pedidoCancelado(MainTable))
        B_Cancela->SetEnabled(false);
    else
        B_Cancela->SetEnabled(permissao(Q_VerificaPermissao, "CANCELAR_PEDIDO") == 1);
}

// Prepares a freshly opened list: display formats, then the keys of the listed orders written to
// the selection table under key 2, then the items opened on that selection. With no orders the
// selection is left alone and the items stay closed.
void TF_DigitacaoPedido::MainTableAfterOpen(data::Dataset& d) {
    TF_EntryGrid5::MainTableAfterOpen(d);
    MainTable->FieldByName(QStringLiteral("DESCONTO_PROMOCIONAL"))->SetDisplayFormat(QStringLiteral(",0.000000"));
    for (const char* f : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        MainTable->FieldByName(QLatin1String(f))->SetDisplayFormat(QStringLiteral(",0.00"));
    // Closed first: walking the orders for the selection must not read each one's items.
    Q_ItemPedido->Close();
    if (!MainTable->IsEmpty()) {
        LimpaClausulaIn(2);
        // The walk moves the cursor, so the place is remembered and restored, and the controls are
        // switched off meanwhile to spare a redraw per order. GotoBookmark comes before
        // EnableControls so that the screen sees just the final position.
        const data::TBookmark marca = MainTable->GetBookmark();
        MainTable->DisableControls();
        QVariantList pedidos;
        pedidos.reserve(MainTable->RecordCount());
        // The field object is fetched once; its value follows the cursor, so the loop avoids a
        // search by name for each order.
        data::Field* sequencial = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
        for (MainTable->First(); !MainTable->Eof(); MainTable->Next()) pedidos << sequencial->Value();
        InsereClausulaIn(2, pedidos);
        MainTable->GotoBookmark(marca);
        MainTable->EnableControls();
        // The list's own selection, read only by its item query: committed at once, so that no search
        // leaves the session inside a transaction.
        Data_Base().CommitAtOnce();
        // Starts from the saved text because the previous open has replaced the FILTRO marker in
        // the live statement. Without this the old text would have no marker left to replace.
        Q_ItemPedido->SQL().SetText(SqlItemPedido);
        SubstituiTextoSQL(*Q_ItemPedido, QStringLiteral("/*FILTRO*/"),
                          QStringLiteral(" AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE "
                                         "CHAVE = 2) "));
        Q_ItemPedido->Open();
    }
}

// Binds what the master link does not supply. The price index comes from the focused order and
// serves the total calculation; with no order it is bound as null, which keeps the parameter
// defined.
void TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen(data::Dataset&) {
    Q_ItemPedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    QVariant indice;
    if (MainTable->Active() && !MainTable->IsEmpty()) indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
    Q_ItemPedido->ParamByName(QStringLiteral("CODIGO_INDICE"))->SetValue(indice);
}

// ---- Search-field behaviour ------------------------------------------------------------------------------

void TF_DigitacaoPedido::habilitaFiltros() {
    // Order number and shipment searches ignore period and situations, so those controls are
    // disabled as soon as a text is typed: field 0 with '1234' disables them, and clearing the
    // text enables them again. The test has to match the porValor rule in B_LocalizaClick.
    const int campo = ComboCampo->ItemIndex();
    const bool habilita = !((campo == 0 || campo == 2) && !Word_Search->Text().trimmed().isEmpty());
    for (ui::Control* c : std::initializer_list<ui::Control*>{ComboTipoData, ComboPeriodo, Data, DataFinal, gbSituacoes,
                                                              cb_somente_aguardando_liberacao})
        c->SetEnabled(habilita);
}

void TF_DigitacaoPedido::ComboEmpresaCloseUp(ui::Component& sender) {
    // Locate may leave the cursor on the same row and then raise no scroll event, so the
    // company-dependent settings are applied by hand. This stands before the search because the
    // search looks at whether the stage box group is visible.
    if (Q_Empresa->Active()) {
        Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada());
        Q_EmpresaAfterScroll(*Q_Empresa);
    }
    B_LocalizaClick(sender);
    // The parameters belong to one company and are reopened for the new one.
    // vFiltro_digitacao_pedido is a copy of one of their columns and has to be refreshed along
    // with them, since the save checks choose between region and team rules by it.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    Q_Parametros->Open();
    vFiltro_digitacao_pedido = Q_Parametros->FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->AsString();
}

void TF_DigitacaoPedido::ComboPeriodoChange(ui::Component&) {
    // The focus moves to the first date after the panel is made visible. CanFocus is asked first
    // because the form itself may not be able to take the focus at that moment.
    const bool personalizado = ComboPeriodo->ItemIndex() == 6;
    pnData->SetVisible(personalizado);
    if (personalizado && Data->CanFocus()) Data->SetFocus();
}

void TF_DigitacaoPedido::ComboCampoCloseUp(ui::Component&) {
    // Text and descriptions belong to the previous field, so they are cleared before the matching
    // panel appears. The operator returns to '=', which suits a typed or chosen code.
    // habilitaFiltros is called explicitly, as its answer depends on the field as well as on the
    // text.
    Word_Search->SetText(QString());
    lblCliente->SetCaption(QString());
    lblEquipeVendas->SetCaption(QString());
    lblRegiaoVenda->SetCaption(QString());
    const int campo = ComboCampo->ItemIndex();
    pnPesqCliente->SetVisible(campo == 3);
    pnPesqEquipeVendas->SetVisible(campo == 5);
    pnPesqRegiaoVenda->SetVisible(campo == 6);
    habilitaFiltros();
    ComboOperador->SetItemIndex(3);
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_DigitacaoPedido::Word_SearchChange(ui::Component&) {
    habilitaFiltros();
}

void TF_DigitacaoPedido::Word_SearchEnter(ui::Component&) {
    // The region look-up on leaving the text depends on VISUALIZAR_PEDIDOS, so the permission is
    // read afresh when the clerk enters the text and not when it is left.
    const int campo = ComboCampo->ItemIndex();
    if (campo == 5 || campo == 6) BuscaPermissaoUsuario();
}

// Looks up the description of the typed code for the customer, team or region field and shows it
// beside the text; an unknown code empties the label and raises no message. It is also called
// directly after a code was chosen in the search dialog and before a search started by the
// keyboard. For the other fields it does nothing.
void TF_DigitacaoPedido::Word_SearchExit(ui::Component&) {
    const int campo = ComboCampo->ItemIndex();
    const QString texto = Word_Search->Text().trimmed();
    auto Q = std::make_unique<data::Query>(&Data_Base());
    if (campo == 3) {
        if (texto.isEmpty()) {
            lblCliente->SetCaption(QString());
            return;
        }
        // The company's setting decides which name is shown, and the choice is made in the
        // statement by DECODE, so one query serves both. A setting other than 'R' gives the trade
        // name.
        Q->SQL().Add(QStringLiteral("SELECT DECODE(:TIPO, 'R', RAZAO_SOCIAL, NOME_FANTAZIA) NOME FROM VELDA_FIN.CLIENTE"));
        Q->SQL().Add(QStringLiteral(" WHERE CODIGO_CLIENTE = TO_NUMBER(:CODIGO)"));
        Q->ParamByName(QStringLiteral("TIPO"))->SetAsString(
            Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString()
                                                         : QString());
        Q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(texto);
        Q->Open();
        lblCliente->SetCaption(Q->IsEmpty() ? QString() : Q->Fields(0)->AsString());
    } else if (campo == 5) {
        // The join to the team's users hides teams the user does not belong to: their code gives
        // an empty label, just like a code that does not exist.
        Q->SQL().Add(QStringLiteral("SELECT EV.DESCRICAO FROM VELDA_VEN.EQUIPE_VENDA EV, VELDA_VEN.EQUIPE_VENDA_USUARIO U"));
        Q->SQL().Add(QStringLiteral(" WHERE EV.CODIGO_EQUIPE_VENDA = TO_NUMBER(:CODIGO) AND U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"));
        Q->SQL().Add(QStringLiteral("   AND U.USUARIO = USER"));
        Q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(SomenteDigitos(texto));
        Q->Open();
        lblEquipeVendas->SetCaption(Q->IsEmpty() ? QString() : Q->Fields(0)->AsString());
    } else if (campo == 6) {
        Q->SQL().Add(QStringLiteral("SELECT R.NOME FROM VELDA_FIN.REGIAO_VENDA R WHERE R.SEQUENCIAL_REGIAO_VENDA = TO_NUMBER(:CODIGO)"));
        // Users without the general permission get a description just for regions assigned to
        // them, the same rule the region search dialog applies.
        if (permissao(Q_VerificaPermissao, "VISUALIZAR_PEDIDOS") == 0)
            Q->SQL().Add(QStringLiteral(" AND EXISTS (SELECT 1 FROM VELDA_FIN.REGIAO_USUARIO RU WHERE RU.USUARIO = USER"
                                        " AND RU.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA)"));
        Q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(texto);
        Q->Open();
        lblRegiaoVenda->SetCaption(Q->IsEmpty() ? QString() : Q->Fields(0)->AsString());
    }
}

// Enter and Tab search at once when there is a text. The description is fetched first, then the
// search runs, and a search by order number with '=' that finds one order opens it straight away.
// The flag ChamadaTelaDetalhe, set while the detail's own refresh runs, blocks that step. The key
// is left as it is, so it still does its normal work.
void TF_DigitacaoPedido::Word_SearchKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if ((key != ui::VK_RETURN && key != ui::VK_TAB) || Word_Search->Text().trimmed().isEmpty()) return;
    Word_SearchExit(*Word_Search);
    B_LocalizaClick(*B_Localiza);
    if (!ChamadaTelaDetalhe && ComboCampo->ItemIndex() == 0 && ComboOperador->Text() == QLatin1String("=") &&
        MainTable->RecordCount() == 1)
        B_AlteraClick(*B_Altera);
}

// The chosen code goes into the search text and its description follows, as leaving the text does.
void TF_DigitacaoPedido::pesquisa(const QString& sql, const QString& ordem) {
    // codigo stays null when the dialog is closed without a choice, and then the current search
    // text is kept. Otherwise the code is written and the exit handler called by hand, because
    // setting the text from code does not move the focus.
    QVariant codigo;
    F_PesquisaGlobal5->Open(sql, 1, codigo, ordem, pgWordSearch, 4, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    Word_Search->SetText(rtl::VarToStr(codigo));
    Word_SearchExit(*Word_Search);
}

void TF_DigitacaoPedido::btnPesqClienteClick(ui::Component&) {
    // The column title is part of the statement and is also passed as the sort column, so both are
    // switched together according to the company's customer name setting.
    const bool razao = Q_Empresa->Active() && !Q_Empresa->IsEmpty() &&
                       Q_Empresa->FieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->AsString() == QLatin1String("R");
    pesquisa(razao ? QStringLiteral("SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM VELDA_FIN.CLIENTE")
                   : QStringLiteral("SELECT CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\" FROM VELDA_FIN.CLIENTE"),
             razao ? QStringLiteral("\"Razão Social\"") : QStringLiteral("\"Nome Fantasia\""));
}

void TF_DigitacaoPedido::btnPesqEquipeVendasClick(ui::Component&) {
    // Offers the teams the user belongs to, the same set Word_SearchExit accepts, so a chosen code
    // finds its description.
    pesquisa(QStringLiteral("SELECT EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\" FROM "
                            "VELDA_VEN.EQUIPE_VENDA EV, VELDA_VEN.EQUIPE_VENDA_USUARIO U WHERE U.ID_EQUIPE_VENDA = "
                            "EV.ID_EQUIPE_VENDA AND U.USUARIO = USER ORDER BY EV.DESCRICAO"),
             QStringLiteral("\"Descrição\""));
}

void TF_DigitacaoPedido::btnPesqRegiaoVendaClick(ui::Component&) {
    // The permission decides the statement, so it is read first. The WHERE is added to the end and
    // therefore belongs to the second SELECT; the '< Todas >' row with code 0 stays on offer for
    // every user.
    BuscaPermissaoUsuario();
    QString sql = QStringLiteral("SELECT 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL UNION ALL "
                                 "SELECT R.SEQUENCIAL_REGIAO_VENDA, R.NOME FROM VELDA_FIN.REGIAO_VENDA R");
    if (permissao(Q_VerificaPermissao, "VISUALIZAR_PEDIDOS") == 0)
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM VELDA_FIN.REGIAO_USUARIO RU WHERE RU.USUARIO = USER AND "
                              "RU.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA)");
    pesquisa(sql, QStringLiteral("\"Nome\""));
}

// ---- Situation and stage boxes ---------------------------------------------------------------------------

void TF_DigitacaoPedido::cbSituacoesClick(ui::Component&) {
    // Setting a box raises its click handler. Without the flag, ticking 'Todas' on a mixed group
    // would tick the first box, cbSituacaoClick would find the others still empty and untick
    // 'Todas' again, and the loop would go on with the wrong value.
    if (marcandoSituacoes_) return;
    marcandoSituacoes_ = true;
    for (ui::CheckBox* c : {cbIncompletos, cbPendentes, cbExpedidos, cbEmExpedicao, cbAprovados, cbCancelados,
                            cbFaturados, cbReprovados})
        c->SetChecked(cbSituacoes->Checked());
    marcandoSituacoes_ = false;
}

// The counterpart of cbSituacoesClick: 'Todas' is ticked exactly when all eight situations are.
// The flag is set around the change so that 'Todas' does not in turn overwrite the eight boxes,
// which would wipe out the single box just unticked.
void TF_DigitacaoPedido::cbSituacaoClick(ui::Component&) {
    if (marcandoSituacoes_) return;
    bool todas = true;
    for (ui::CheckBox* c : {cbIncompletos, cbPendentes, cbExpedidos, cbEmExpedicao, cbAprovados, cbCancelados,
                            cbFaturados, cbReprovados})
        todas = todas && c->Checked();
    marcandoSituacoes_ = true;
    cbSituacoes->SetChecked(todas);
    marcandoSituacoes_ = false;
}

// Uses the same flag as the situation boxes. That is enough because a click on one group finishes
// before a click on the other can start.
void TF_DigitacaoPedido::ckbProducaoSobEncomendaClick(ui::Component&) {
    if (marcandoSituacoes_) return;
    marcandoSituacoes_ = true;
    for (ui::CheckBox* c : {ckbProducaoSobEncomendaPlanejamento, ckbProducaoSobEncomendaProduzindo,
                            ckbProducaoSobEncomendaFinalizado, ckbProducaoSobEncomendaEstoque})
        c->SetChecked(ckbProducaoSobEncomenda->Checked());
    marcandoSituacoes_ = false;
}

// Keeps at least one stage ticked when stages are clicked one by one. If 'Estoque', position 3, is
// the last one unticked, (3 + 1) % 4 gives 0 and 'Planejamento' comes back. With the focus on some
// other control, atual stays 0 and 'Produzindo' is ticked. Clearing them through 'Todas' does not
// come this way, as the flag is set.
void TF_DigitacaoPedido::ckbEtapaClick(ui::Component& sender) {
    if (marcandoSituacoes_) return;
    ui::CheckBox* etapas[] = {ckbProducaoSobEncomendaPlanejamento, ckbProducaoSobEncomendaProduzindo,
                              ckbProducaoSobEncomendaFinalizado, ckbProducaoSobEncomendaEstoque};
    for (ui::CheckBox* c : etapas)
        if (c->Checked()) return;
    // None left ticked: the stage after the focused one comes back.
    int atual = 0;
    for (int i = 0; i < 4; ++i)
        if (etapas[i] == ActiveControl() || (!ActiveControl() && etapas[i] == &sender)) atual = i;
    marcandoSituacoes_ = true;
    etapas[(atual + 1) % 4]->SetChecked(true);
    marcandoSituacoes_ = false;
}

// ---- Grid ----------------------------------------------------------------------------------------------------

void TF_DigitacaoPedido::view_PedidoCustomDrawCell(ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
    // A selected cell gets the highlight colours and returns before the situation colour is
    // applied, since several of those colours would be hard to read on the dark background.
    if (a.ViewInfo.Selected) {
        a.Canvas.Brush.Color = ui::RGB(0x0A, 0x24, 0x6A);
        a.Canvas.Font.Color = ui::clWhite;
        return;
    }
    const QString situacao = a.FieldValue(QStringLiteral("SITUACAO_PED")).toString();
    // Pairs each situation text with the filter box whose font colour it takes, so row and legend
    // cannot drift apart. A situation missing here, or a null one, keeps the default colour.
    const std::pair<const char*, ui::CheckBox*> cores[] = {
        {"Pendente", cbPendentes},   {"Incompleto", cbIncompletos}, {"Em Expedição", cbEmExpedicao},
        {"Expedido", cbExpedidos},   {"Aprovado", cbAprovados},     {"Cancelado", cbCancelados},
        {"Faturado", cbFaturados},   {"Reprovado", cbReprovados}};
    for (const auto& [rotulo, caixa] : cores)
        if (situacao == QString::fromUtf8(rotulo)) a.Canvas.Font.Color = caixa->Font().Color;
}

// Adjusts the buttons to the focused order, reading the permissions again each time. The shipment
// button depends on the shipment not having left yet, the cancel button on the permission, and a
// cancelled order switches both off whatever the earlier tests said.
void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged(ui::GridTableView&) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    BuscaPermissaoUsuario();
    B_Carregamento->SetEnabled(MainTable->FieldByName(QStringLiteral("ROM_EXPEDIDO"))->AsInteger() == 0);
    if (pedidoCancelado(MainTable)) {
        B_Cancela->SetEnabled(false);
        B_Carregamento->SetEnabled(false);
    } else {
        B_Cancela->SetEnabled(permissao(Q_VerificaPermissao, "CANCELAR_PEDIDO") == 1);
    }
    // An order that belongs to a contract cannot be changed from this list. This line also enables
    // the button again after B_AlteraClick switched it off for an order the user may not alter;
    // the menu entry simply copies the button's state.
    B_Altera->SetEnabled(MainTable->FieldByName(QStringLiteral("ID_CONTRATO"))->IsNull());
    Altera1->SetEnabled(B_Altera->Enabled());
}

// Ticks the orders the grid currently shows: 1 ticks, 0 unticks, -1 inverts. Works on the dataset
// and not on the grid, since a tick is a post like any other, and puts the cursor back on the
// order that had the focus.
void TF_DigitacaoPedido::marcaTodas(int valor) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    const QVariant atual = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    view_Pedido->BeginUpdate();
    MainTable->DisableControls();
    try {
        // The keys are gathered before the first post. Posting changes the rows the view is
        // filtering, so the position numbers could shift while the loop is still using them; keys
        // stay valid.
        std::vector<QVariant> chaves;
        for (int i = 0; i < view_Pedido->DataController.FilteredRecordCount(); ++i) {
            const int registro = view_Pedido->DataController.FilteredRecordIndex(i);
            chaves.push_back(view_Pedido->Core()->Rows()->Value(registro, QStringLiteral("SEQUENCIAL_PEDIDO")));
        }
        for (const QVariant& chave : chaves) {
            if (!MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), chave)) continue;
            const int antes = MainTable->FieldByName(QStringLiteral("SELECIONA"))->AsInteger();
            MainTable->Edit();
            // For inversion a 1 becomes 0 and anything else becomes 1, so a row with no value
            // counts as unticked.
            MainTable->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(valor < 0 ? (antes == 1 ? 0 : 1) : valor);
            // Has to stand between Edit and Post, in each pass: MainTableBeforeEdit clears the
            // flag when the edit starts and MainTableAfterPost clears it when the post ends.
            // Without it every tick would run the full set of order checks.
            vSelecao = true;
            MainTable->Post();
        }
    } catch (...) {
        // After a failed post the flag must not remain set, or the next real save would skip its
        // checks. Controls and grid are released before the error goes on, because otherwise the
        // screen would stay frozen.
        vSelecao = false;
        MainTable->EnableControls();
        view_Pedido->EndUpdate();
        throw;
    }
    vSelecao = false;
    MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
    MainTable->EnableControls();
    view_Pedido->EndUpdate();
}

void TF_DigitacaoPedido::btnSelecionarTodosClick(ui::Component&) {
    marcaTodas(1);
}

void TF_DigitacaoPedido::btnDesmarcarTodosClick(ui::Component&) {
    marcaTodas(0);
}

void TF_DigitacaoPedido::btnInverterSelecaoClick(ui::Component&) {
    marcaTodas(-1);
}

void TF_DigitacaoPedido::btnExpandirClick(ui::Component&) {
    // Goes through the filtered positions and translates each to a record number, so orders hidden
    // by the grid's own filter are not expanded.
    for (int i = 0; i < view_Pedido->DataController.FilteredRecordCount(); ++i)
        view_Pedido->SetMasterExpanded(view_Pedido->DataController.FilteredRecordIndex(i), true);
}

void TF_DigitacaoPedido::btnRetrairClick(ui::Component&) {
    for (int i = 0; i < view_Pedido->DataController.FilteredRecordCount(); ++i)
        view_Pedido->SetMasterExpanded(view_Pedido->DataController.FilteredRecordIndex(i), false);
}

void TF_DigitacaoPedido::btnExportaExcelClick(ui::Component&) {
    if (!MainTable->SQL().Text().isEmpty()) ExportaGridExcel(*grd_Pedido);
}

// ---- Order actions -----------------------------------------------------------------------------------------

void TF_DigitacaoPedido::abreDetalhe(const std::function<bool(TF_DigitacaoPedidoDetalhe&)>& abre) {
    // Creates the detail form, lets abre work with it, then refreshes the list and returns to the
    // order. The form is freed on each way out, so abre must not come back before the form is done
    // with. When abre returns false nothing was opened and the list is not read again.
    auto* detalhe = CriaForm<TF_DigitacaoPedidoDetalhe>(this);
    detalhe_ = detalhe;
    F_DigitacaoPedidoDetalhe = detalhe;
    // Both pointers are cleared before the form is freed, so events raised during its destruction
    // do not find it through Detalhe(). The shared pointer is cleared only while it still means
    // this form; another one may have taken its place.
    auto libera = [this, detalhe] {
        detalhe_ = nullptr;
        if (F_DigitacaoPedidoDetalhe == detalhe) F_DigitacaoPedidoDetalhe = nullptr;
        detalhe->Free();
    };
    try {
        detalhe->realiza_consulta = 1;
        detalhe->btnHabilitaPedido->SetEnabled(false);
        detalhe->LigaPedido(DS_MainTable);
        if (!abre(*detalhe)) {
            libera();
            return;
        }
        // The key is read before the refresh, as the search closes the order query. It may be a
        // new order's key, so the list can move to an order that was not in it before.
        const QVariant chave = MainTable->Active() ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()
                                                   : QVariant();
        // Tells the search-text handler that this search comes from the detail's refresh, so that
        // it does not open the single order found once more. The catch block resets it as well, or
        // the jump would stay blocked after an error.
        ChamadaTelaDetalhe = true;
        B_LocalizaClick(*B_Localiza);
        ChamadaTelaDetalhe = false;
        // If the changed order no longer fits the filters, Locate finds nothing and the list stays
        // where the search left it, on the first row.
        if (chave.isValid()) MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), chave);
    } catch (...) {
        ChamadaTelaDetalhe = false;
        libera();
        throw;
    }
    libera();
}

void TF_DigitacaoPedido::B_NovoClick(ui::Component&) {
    // The two flags are set before the detail starts its insert, because the events of the insert
    // already run inside NovoRegistro.
    abreDetalhe([this](TF_DigitacaoPedidoDetalhe& detalhe) {
        novo = true;
        altera = false;
        detalhe.NovoRegistro(MainTable);
        return true;
    });
}

void TF_DigitacaoPedido::B_AlteraClick(ui::Component& sender) {
    TF_EntryGrid5::B_AlteraClick(sender);
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // Permissions are read fresh before the decision below. The refusals sit inside the callback,
    // so the detail form already exists by then and is freed by abreDetalhe when the callback
    // returns false.
    BuscaPermissaoUsuario();
    abreDetalhe([this](TF_DigitacaoPedidoDetalhe& detalhe) {
        // MODO_EMBARQUE is here the number of items with mode 'B', as counted by the order
        // statement, so one such item is enough to treat the order as shipped even if its
        // condition says otherwise.
        const bool expedido = MainTable->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString() == QLatin1String("EXPEDIDO") ||
                              MainTable->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsInteger() > 0;
        // The approved state needs its own permission only when the category asks for approval.
        // SITUACAO_PED is tested as well because an order with SITUACAO 'A' may read 'Incompleto'
        // or 'Em Expedição' and then does not fall under this rule.
        const bool aprovado =
            MainTable->FieldByName(QStringLiteral("CATG_NECESSITA_APROVACAO"))->AsString() == QLatin1String("S") &&
            MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A") &&
            MainTable->FieldByName(QStringLiteral("SITUACAO_PED"))->AsString() == QLatin1String("Aprovado");
        // Shipping is tested first, so an order that fails on both counts is reported as shipped.
        // A null result means no objection; otherwise the word goes into the message.
        const char* sem = expedido && permissao(Q_VerificaPermissao, "ALTERAR_PEDIDOS") != 1 ? "Expedido"
                          : aprovado && permissao(Q_VerificaPermissao, "ALTERA_PEDIDO_APROVADO") != 1 ? "Aprovado"
                                                                                                    : nullptr;
        if (sem) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido %1! Verifique as "
                                          "permissões do funcionário!")
                               .arg(QLatin1String(sem)),
                           ui::mtWarning, {ui::mbOK});
            // The button stays off for this order and is judged again when another row gets the
            // focus.
            B_Altera->SetEnabled(false);
            Altera1->SetEnabled(false);
            return false;
        }
        novo = false;
        altera = true;
        detalhe.AlteraRegistro(MainTable);
        return true;
    });
}

void TF_DigitacaoPedido::B_PrintClick(ui::Component&) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // The details are collapsed before the update lock, which then keeps the grid still until the
    // guard releases it on any way out, including an exception.
    btnRetrairClick(*btnRetrair);
    view_Pedido->BeginUpdate();
    auto retoma = qScopeGuard([this] { view_Pedido->EndUpdate(); });
    auto executa = [](const QString& sql, const QVariant& numero) {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(sql);
        if (numero.isValid()) Q.ParamByName(QStringLiteral("NUMERO"))->SetValue(numero);
        Q.ExecSQL();
    };
    // Key 2 is the one MainTableAfterOpen fills for the items, so the old rows have to go before
    // the orders to print are written under it.
    executa(QStringLiteral("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2"), QVariant());
    // The orders the grid lists (after its own filtering) that are ticked; none ticked: the focused one.
    std::vector<QVariant> marcados;
    // Reads the ticks from the grid's rows, through the filtered positions. An order that was
    // ticked and afterwards hidden by a grid filter is therefore not printed.
    for (int i = 0; i < view_Pedido->DataController.FilteredRecordCount(); ++i) {
        const int registro = view_Pedido->DataController.FilteredRecordIndex(i);
        if (view_Pedido->Core()->Rows()->Value(registro, QStringLiteral("SELECIONA")).toInt() == 1)
            marcados.push_back(view_Pedido->Core()->Rows()->Value(registro, QStringLiteral("SEQUENCIAL_PEDIDO")));
    }
    // Gives the report at least one order: with no tick the focused one is printed, and the check
    // at the top makes sure there is one.
    if (marcados.empty()) marcados.push_back(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    std::unique_ptr<TF_DigitacaoPedidoParametroRelatorio> relatorio(
        CriaForm<TF_DigitacaoPedidoParametroRelatorio>(this));
    F_DigitacaoPedidoParametroRelatorio = relatorio.get();
    for (const QVariant& chave : marcados)
        executa(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :NUMERO)"), chave);
    // The report only reads the selection: a dialog closed without printing holds no transaction.
    Data_Base().CommitAtOnce();
    // The marker in the report's statement is replaced by a condition on the same selection key,
    // so the report prints exactly the orders stored above.
    relatorio->Q_Pedidos->SQL().SetText(relatorio->Q_Pedidos->SQL().Text().replace(
        QStringLiteral("/*FILTRO*/"),
        QStringLiteral(" AND EXISTS (SELECT 1 FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = "
                       "PEDIDO.SEQUENCIAL_PEDIDO) ")));
    relatorio->ShowModal();
}


// ---- The order query's handlers --------------------------------------------------------------------------

namespace {

using Binds = std::initializer_list<std::pair<const char*, QVariant>>;

// Binds the values by name; a statement that does not name a value leaves it out.
void liga(data::Query& Q, Binds binds) {
    // The type of the value decides how it is bound: text as text, dates as date and time, the
    // rest as a floating number, integers included. A null is declared as a number and cleared, so
    // the parameter still has a type. The text test comes first, so an empty text goes out as text
    // and not as a number.
    for (const auto& [nome, valor] : binds) {
        data::Param* p = Q.Params().FindParam(QLatin1String(nome));
        if (!p) continue;
        if (valor.typeId() == QMetaType::QString)
            p->SetAsString(valor.toString());
        else if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate)
            p->SetAsDateTime(valor.toDateTime());
        else if (!valor.isValid() || valor.isNull()) {
            p->SetDataType(data::ftFloat);
            p->Clear();
        } else
            p->SetAsFloat(valor.toDouble());
    }
}

// A query on the session for one look-up.
std::unique_ptr<data::Query> consulta(const QString& sql, Binds binds = {}) {
    // Builds, binds and opens in one step and passes ownership to the caller, so the cursor closes
    // when the pointer goes out of scope. Errors from the database pass straight through.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    liga(*Q, binds);
    Q->Open();
    return Q;
}

// First column of the first row, or an invalid value when there is none. Callers use that: toInt()
// then gives 0 and VarToStr an empty text, which the comparisons treat as 'not set'. Further rows
// are ignored, so the order of the statement matters when there can be several.
QVariant valor(const QString& sql, Binds binds = {}) {
    auto Q = consulta(sql, binds);
    return Q->IsEmpty() ? QVariant() : Q->Fields(0)->Value();
}

// Asks for rows, not for their content, so a statement may select a constant. A null bound into a
// comparison matches nothing, and the answer is then false.
bool existe(const QString& sql, Binds binds = {}) {
    return !consulta(sql, binds)->IsEmpty();
}

// Runs a write without committing it. Inside an order's save the statement thus belongs to the
// save's transaction and disappears with it when the save is refused.
void executa(const QString& sql, Binds binds = {}) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    liga(*Q, binds);
    Q->ExecSQL();
}

// Shows the refusal and stops the post silently. Inside the order's save the refusal fails the save, so
// its transaction is rolled back first: the box never waits for the clerk while the save's writes hold the
// session (on the installation's database every other clerk's save would wait too).
[[noreturn]] void recusa(const QString& texto, ui::TMsgDlgType tipo) {
    if (Data_Base().InTransaction()) Data_Base().Rollback();
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    rtl::Abort();
}

// Moving the focus is a courtesy before a refusal. Errors are swallowed here because a failed
// SetFocus would otherwise take the place of the silent abort that follows and show the clerk an
// unrelated error.
void focaSePuder(ui::Control* c) {
    try {
        if (c && c->CanFocus()) c->SetFocus();
    } catch (...) {
    }
}

// Treats 0 like a missing key. New orders start with region 0 when none was searched for, and that
// must count as not filled in.
bool nuloOuZero(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toDouble() == 0;
}

// The numbering occurrence of a new order, with the key and time it was given when the order was started.
void insereOcorrenciaNumeracao(const QVariant& id, const QDateTime& data, const QVariant& pedido,
                               const QVariant& empresa) {
    executa(QStringLiteral("INSERT INTO VELDA_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, "
                           "CODIGO_EMPRESA, DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, "
                           "STATUS_FATURAMENTO, DATA_PEDIDO) VALUES (:ID, :PEDIDO, :EMPRESA, :DATA, 0, USER, 0, :DATA)"),
            {{"ID", id}, {"PEDIDO", pedido}, {"EMPRESA", empresa}, {"DATA", data}});
}

}  // namespace

void TF_DigitacaoPedido::MainTableNewRecord(data::Dataset&) {
    // There may be no detail form when a record is started, hence the test.
    if (auto* d = Detalhe()) d->DBEdit1->SetEnabled(true);
}

void TF_DigitacaoPedido::MainTableBeforeEdit(data::Dataset&) {
    // A real edit must go through the checks, so a flag left from ticking is cleared as the edit
    // starts. This is also why marcaTodas sets the flag after calling Edit.
    vSelecao = false;
}

// Fills a new order before the clerk sees it: key and number, company, user, region or team taken
// from the current search, dates, zeros and the default freight mode. Several of these columns are
// inserted without a fallback, so the values set here are what reaches the table. The two alerts
// come last, when the row is complete.
void TF_DigitacaoPedido::MainTableAfterInsert(data::Dataset&) {
    IndiceMoedaPedido = 0;
    auto F = [this](const char* n) { return MainTable->FieldByName(QLatin1String(n)); };
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
        Q_Parametros->Open();
    }
    // A company may name its own sequence for order keys; a missing or blank name falls back to
    // the common one.
    QString sequencia = Q_Parametros->FieldByName(QStringLiteral("SQ_PEDIDO"))->AsString().trimmed();
    if (Q_Parametros->FieldByName(QStringLiteral("SQ_PEDIDO"))->IsNull() || sequencia.isEmpty())
        sequencia = QStringLiteral("Velda_Ven.SQ_Pedido");
    const double chave = ProximoSequencial(sequencia);
    // Key and order number start out equal. The number is written through a 64-bit integer,
    // because a floating number turned into text directly would read 1.23457e+06 for 1234567.
    F("SEQUENCIAL_PEDIDO")->SetAsFloat(chave);
    F("NUMERO_PEDIDO")->SetAsString(QString::number(qint64(chave)));
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;
    F("CODIGO_EMPRESA")->SetAsInteger(EmpresaSelecionada());
    F("USUARIO_DIGITACAO")->SetAsString(UsuarioAtual());
    // RegVenda gives '0' unless the search is by region. A 0 is kept for now and replaced by the
    // customer's region in check 6 of the save.
    F("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(RegVenda().toInt());
    const QString equipe = EqpVenda();
    // Takes the team over from the search when the company works by teams and the search field is
    // the team. EqpVenda gives '0' for other fields and may give an empty text, so both are ruled
    // out before the code is looked up.
    if (vFiltro_digitacao_pedido == QLatin1String("E") && !equipe.isEmpty() && equipe != QLatin1String("0")) {
        F("CODIGO_EQUIPE_VENDA")->SetAsString(equipe);
        F("ID_EQUIPE_VENDA")->SetValue(valor(QStringLiteral("SELECT ID_EQUIPE_VENDA FROM VELDA_VEN.EQUIPE_VENDA "
                                                             "WHERE CODIGO_EQUIPE_VENDA = TO_NUMBER(:CODIGO)"),
                                             {{"CODIGO", equipe}}));
        F("DESCRICAO_EQUIPE_VENDA")->SetAsString(lblEquipeVendas->Caption());
    }
    const QDateTime agora = DataHoraServidor();
    const QDate hoje = agora.date();
    F("MERCADO")->SetAsString(QStringLiteral("I"));
    F("SITUACAO")->SetAsString(QStringLiteral("A"));
    F("DATA_CHEGADA")->SetAsDateTime(QDateTime(hoje, QTime(0, 0)));
    F("CRIACAO")->SetAsDateTime(agora);
    // The issue date is today, unless the first date of the list's period lies ahead: with today
    // the 10th and the field on the 15th the order gets the 15th, with the field on the 5th it
    // stays the 10th.
    QDate emissao = hoje;
    if (Data->Date().isValid() && Data->Date() > hoje) emissao = Data->Date();
    F("DATA_EMISSAO")->SetAsDateTime(QDateTime(emissao, QTime(0, 0)));
    F("PERCENTUAL_FATURAMENTO")->SetAsString(QStringLiteral("0"));
    F("PERCENTUAL_RECEBIMENTO")->SetAsString(QStringLiteral("0"));
    F("ORDEM_CARREGAMENTO")->SetAsInteger(0);
    F("REGIAO_VENDA")->SetAsString(lblRegiaoVenda->Caption());
    F("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    // These must be 0 and not null. Some of them are inserted without NVL, and DISTRIBUICAO_REDE
    // and COBRAR_FRETE_VENDA are compared with 0 and 1 by the save checks.
    for (const char* n : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
                          "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
        F(n)->SetAsInteger(0);
    // The same text the order statement would give: SITUACAO 'A' with FECHADO 0 falls into the
    // 'Incompleto' branch. Set by hand because the row has not been read back from the database
    // yet.
    F("SITUACAO_PED")->SetAsString(QStringLiteral("Incompleto"));
    F("CODIGO_MODALIDADE_FRETE")->SetValue(Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                                               ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value()
                                               : QVariant());
    F("DESCRICAO_CARTAO_SITUACAO")->SetAsString(QStringLiteral("Aguardando geração do link."));
    // The order's numbering occurrence takes its key and time now; its row is written by the save that
    // stores the order, in the same transaction, so that no write waits in the session while the clerk
    // reads the alerts and types the order (on the installation's database that would stop every other
    // clerk's save) and an order given up leaves nothing behind.
    vOcorrenciaNumeracao = {};
    if (v_controla_numeracao_pedido == 1)
        vOcorrenciaNumeracao = {ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_OCORRENCIA_PEDIDO")), agora};
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

// Warns a representative of open orders from earlier days that are not in a shipment. Opens the
// parameters if needed, and verificaPedidoEntregaFutura, which runs next, relies on that.
void TF_DigitacaoPedido::verificaPedidoPedentes() {
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
        Q_Parametros->Open();
    }
    if (Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE"))->AsInteger() != 1) return;
    // The order with the fewest days left is the one named.
    auto Q = consulta(QStringLiteral(
        "SELECT MIN(GREATEST(TRUNC(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO)) + NVL(NVL(EX.DIAS_CANCELAMENTO,\n"
        "         PAR.DIAS_CANCELAMENTO_PEDIDO), 0) - TRUNC(SYSDATE), 0)) DIAS, COUNT(*) QUANTOS\n"
        "  FROM VELDA_VEN.PEDIDO P, VELDA_FIN.REPRESENTANTE R, VELDA_RH.FUNCIONARIO FU,\n"
        "       VELDA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX, VELDA_VEN.PARAMETROS PAR\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
        "   AND TRUNC(P.DATA_EMISSAO) < TRUNC(SYSDATE)\n"
        "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND FU.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "   AND FU.USERNAME = USER\n"
        "   AND EX.CODIGO_REPRESENTANTE(+) = P.CODIGO_REPRESENTANTE AND EX.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA\n"
        "   AND PAR.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"),
        {{"EMPRESA", EmpresaSelecionada()}});
    // MIN and COUNT without GROUP BY return one row even when no order matches, so the count is
    // tested and not whether the result is empty. The days run from the delivery date, or the
    // issue date without one, plus the agent's own limit or else the company's. Delivery on the
    // 1st with 5 days, read on the 4th, leaves 2; overdue orders give 0, not a negative number.
    if (Q->FieldByName(QStringLiteral("QUANTOS"))->AsInteger() == 0) return;
    QString texto = QStringLiteral(
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    // The sentence about cancellation is added for companies that cancel automatically; the others
    // get the plain reminder.
    if (Q_Parametros->FieldByName(QStringLiteral("CANCELAR_AUT_PEDIDOS"))->AsInteger() == 1)
        texto += QStringLiteral(" Não havendo atualizações o pedido será cancelado em %1 dias!")
                     .arg(Q->FieldByName(QStringLiteral("DIAS"))->AsInteger());
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
}

// Warns of orders typed before today whose delivery is still to come. Needs Q_Parametros open,
// which the alert before it has seen to. The statement reaches the representative through the
// entity of the logged-in employee, so a user who is no representative gets no warning.
void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    if (Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"))->AsInteger() != 1) return;
    if (!existe(QStringLiteral(
            "SELECT 1 FROM VELDA_VEN.PEDIDO P, VELDA_FIN.REPRESENTANTE R, VELDA_RH.FUNCIONARIO FU\n"
            " WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
            "   AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE) AND TRUNC(P.DATA_ENTREGA) > TRUNC(SYSDATE)\n"
            "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND FU.ID_ENTIDADE = R.ID_ENTIDADE\n"
            "   AND FU.USERNAME = USER"),
            {{"EMPRESA", EmpresaSelecionada()}}))
        return;
    ui::MessageDlg(QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, "
                                  "verifique os pedidos para evitar futuros problemas!"),
                   ui::mtWarning, {ui::mbOK});
}

namespace {
// Compares the field's stored and current value as text. Null against null is no change; null
// against a value is one, in both directions. Many checks run only for changed fields, so an old
// order is not refused for a rule it does not touch.
bool mudou(data::Field* f) {
    const QVariant a = f->OldValue(), b = f->Value();
    if (!a.isValid() || a.isNull()) return b.isValid() && !b.isNull();
    if (!b.isValid() || b.isNull()) return true;
    return rtl::VarToStr(a) != rtl::VarToStr(b);
}
}  // namespace

// Gate for every save of an order. A tick post leaves at once; otherwise the checks run in two
// parts, and a refusal in either ends the post by exception, before the queued writes. Checks thus
// come first and writes after, with the numbering occurrence last.
void TF_DigitacaoPedido::MainTableBeforePost(data::Dataset&) {
    if (vSelecao) return;
    auto F = [this](const char* n) { return MainTable->FieldByName(QLatin1String(n)); };
    // Customer, representative and category are copied once and used throughout both parts. Fields
    // that the checks fill themselves, such as region, price table and payment condition, are not
    // in here and have to be read from the row after the step that sets them.
    const Postagem postagem{MainTable->State() == data::dsInsert, MainTable->State() == data::dsEdit, Detalhe(),
                            EmpresaSelecionada(), F("CODIGO_CLIENTE")->Value(), F("CODIGO_REPRESENTANTE")->Value(),
                            F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value()};
    // A save that was refused halfway may have left writes queued. They belong to that attempt and
    // must not run with this one.
    gravacoesDoPost_.clear();
    verificacoesAntesGravar(postagem);
    verificacoesAntesGravarParte2(postagem);
    // Every check passed: the writes they decided on, in their order.
    const auto gravacoes = std::move(gravacoesDoPost_);
    // The list is emptied before the writes run, so a write that fails leaves nothing behind for
    // the next attempt. The explicit clear is there because a moved-from vector is not guaranteed
    // to be empty.
    gravacoesDoPost_.clear();
    for (const auto& grava : gravacoes) grava();
    // The numbering occurrence of the new order, taken when it was started, is written with the order; a
    // refused save rolls it back with the rest and the post that stores the order writes it again, so the
    // order keeps its one row.
    const bool novo = MainTable->State() == data::dsInsert || MainTable->UpdateStatus() == data::usInserted;
    if (novo && v_controla_numeracao_pedido == 1) {
        const QVariant pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
        if (!existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                    {{"PEDIDO", pedido}})) {
            // The key taken at the start may be gone, since cancelling an insert clears it; a
            // fresh key and time are then drawn so that the order still gets its row.
            if (vOcorrenciaNumeracao.id.isNull() || !vOcorrenciaNumeracao.id.isValid())
                vOcorrenciaNumeracao = {ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_OCORRENCIA_PEDIDO")),
                                        DataHoraServidor()};
            insereOcorrenciaNumeracao(vOcorrenciaNumeracao.id, vOcorrenciaNumeracao.data, pedido,
                                      MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        }
    }
}

// Checks 1 to 24. Several steps fill a field that later steps need: the region (6) comes before
// the region rules (8 and 22), the price table key (14) before 15, 16 and 20, and the condition
// key (17) before 18 to 21. Moving a step means checking who reads its result. A refusal leaves by
// exception, through recusa or rtl::Abort.
void TF_DigitacaoPedido::verificacoesAntesGravar(const Postagem& postagem) {
    auto F = [this](const char* n) { return MainTable->FieldByName(QLatin1String(n)); };
    const auto& [insercao, edicao, detalhe, empresa, cliente, representante, categoria] = postagem;
    const QString usuario = UsuarioAtual();

    // 1. Category active.
    if (insercao || mudou(F("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        // Asked for a new order or a changed category, so an existing order whose category was
        // deactivated later can still be edited.
        if (!CategoriaPedidoAtiva(F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat())) {
            if (detalhe) focaSePuder(detalhe->DBEdit3);
            rtl::Abort();
        }
    }
    // 2. Freight type from the modality.
    {
        // Modalities 1, 2 and 4 give type 'F', and all others, including none at all, give 'C'.
        // The type is recomputed on each save, so a value set elsewhere does not last.
        const int m = F("CODIGO_MODALIDADE_FRETE")->AsInteger();
        F("TIPO_FRETE")->SetAsString((m == 1 || m == 2 || m == 4) && !F("CODIGO_MODALIDADE_FRETE")->IsNull()
                                         ? QStringLiteral("F")
                                         : QStringLiteral("C"));
    }
    // 3. ICMS groups of the items for the new category.
    if (edicao && !F("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull() && mudou(F("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        // Counts, per item, the entries of its tax group for the new category and the customer's
        // destination. Items with a count of 0 are collected and reported together, so the clerk
        // does not have to find them one save at a time. This needs stored items and therefore
        // applies to edits.
        auto Q = consulta(QStringLiteral(
                              "SELECT PR.CODIGO_PRODUTO, SUBSTR(PR.DESCRICAO, 1, 20) DESCRICAO, G.CODIGO_GRUPO_ICMS,\n"
                              "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_GRUPO_ICMS IG\n"
                              "         WHERE IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
                              "           AND IG.DESTINO = :DESTINO\n"
                              "           AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA) TEM\n"
                              "  FROM VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR, VELDA_VEN.GRUPO_ICMS G\n"
                              " WHERE IT.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
                              "   AND G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
                              " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO"),
                          {{"DESTINO", F("CODIGO_REGIAO_UF")->AsString()},
                           {"CATEGORIA", categoria},
                           {"PEDIDO", F("SEQUENCIAL_PEDIDO")->Value()}});
        QStringList faltam;
        QString grupo;
        for (Q->First(); !Q->Eof(); Q->Next()) {
            grupo = Q->FieldByName(QStringLiteral("CODIGO_GRUPO_ICMS"))->AsString();
            if (Q->FieldByName(QStringLiteral("TEM"))->AsInteger() == 0)
                faltam << Q->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString() + QLatin1Char(' ') +
                              Q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        }
        if (!faltam.isEmpty()) {
            ui::MessageBox(QStringLiteral("Operação cancelada! Os seguintes itens não possuem grupo de icms informado "
                                          "para a categoria ") +
                               F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString() + QStringLiteral(" e destino ") +
                               F("CODIGO_REGIAO_UF")->AsString() + QStringLiteral("\r\nGrupo ICMS: ") + grupo +
                               QStringLiteral("\r\nProdutos: \r\n") + faltam.join(QStringLiteral("\r\n")),
                           Caption(), ui::MB_OK | ui::MB_ICONWARNING);
            rtl::Abort();
        }
    }
    // 4 and 5. Addresses of the customer's entity and of the customer.
    if (!F("CODIGO_CLIENTE")->IsNull()) {
        // One statement serves two addresses: the argument names the column the postal code comes
        // from, the entity's or the customer's own. It is a fixed text from this code, not input.
        // The outer joins return a row with nulls when the code or city is missing, which lets
        // confere say what is lacking.
        auto enderecos = [&](const QString& origemCep) {
            return consulta(QStringLiteral("SELECT CEP.CEP, CIDADE.ID_CIDADE, CIDADE.DESCRICAO, CIDADE.CODIGO_MUNICIPIO_IBGE\n"
                                           "  FROM VELDA_FIN.CLIENTE C, VELDA_VEN.ENTIDADE E, VELDA_FIN.CEP CEP, "
                                           "VELDA_FIN.CIDADE CIDADE\n"
                                           " WHERE C.CODIGO_CLIENTE = :CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                           "   AND CEP.CEP(+) = ") +
                                origemCep + QStringLiteral("\n   AND CIDADE.ID_CIDADE(+) = CEP.CODIGO_CIDADE"),
                            {{"CLIENTE", cliente}});
        };
        // Goes from the postal code to the city to the municipality code, because each can be
        // present only if the one before is. The first gap refuses the save with its own message.
        // A customer without an entity row gives no result and passes.
        auto confere = [&](data::Query* Q, const QString& semCep, const QString& semCidade) {
            if (Q->IsEmpty()) return;
            Q->Last();
            if (Q->FieldByName(QStringLiteral("CEP"))->IsNull()) recusa(semCep, ui::mtWarning);
            if (Q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull())
                recusa(semCidade + Q->FieldByName(QStringLiteral("CEP"))->AsString(), ui::mtWarning);
            if (Q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->IsNull())
                recusa(QStringLiteral("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: ") +
                           Q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() + QStringLiteral(" - ") +
                           Q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                       ui::mtWarning);
        };
        auto entidade = enderecos(QStringLiteral("E.CEP"));
        confere(entidade.get(), QStringLiteral("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"),
                QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: "));
        auto proprio = enderecos(QStringLiteral("C.CEP"));
        confere(proprio.get(),
                QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"),
                QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: "));
    }
    // 6. Sales region from the customer.
    if (nuloOuZero(F("SEQUENCIAL_REGIAO_VENDA")->Value())) {
        // A new order may carry region 0; the customer's region then replaces it. If the customer
        // has none either, the save is refused, as the region key is needed by the checks below
        // and by the list's own join.
        const QVariant regiao = valor(
            QStringLiteral("SELECT SEQUENCIAL_REGIAO_VENDA FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
            {{"CLIENTE", cliente}});
        F("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
        if (!regiao.isValid() || regiao.isNull())
            recusa(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o "
                                  "cliente ou informe uma região \r na tela de seleção de pedidos."),
                   ui::mtInformation);
    }
    // Read again after the step above, which may just have filled it.
    const QVariant regiao = F("SEQUENCIAL_REGIAO_VENDA")->Value();
    // 7. Reserved note number.
    if (detalhe && detalhe->pnlNumeroReservado->Visible()) {
        if (F("NUMERO_RESERVADO_NOTA")->AsFloat() > 0 && F("SERIE_RESERVADO_NOTA")->AsString().trimmed().isEmpty())
            recusa(QStringLiteral("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por "
                                  "Favor Verifique!"),
                   ui::mtWarning);
        // Runs the check on the reserved number now but keeps the write for later. If a further
        // check refuses the order, no reservation has been touched.
        gravacoesDoPost_.push_back(geraRegistroNumeroReservado());
    }
    BuscaPermissaoUsuario();
    const int visualizarPedidos = permissao(Q_VerificaPermissao, "VISUALIZAR_PEDIDOS");
    // 8. Region allowed to the user.
    if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        // A user who sees all orders needs the region merely to exist; for the others it must also
        // be assigned to them. Applies to companies that work by region.
        const QString sql = visualizarPedidos != 0
                                ? QStringLiteral("SELECT 1 FROM VELDA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO")
                                : QStringLiteral("SELECT 1 FROM VELDA_FIN.REGIAO_VENDA R, VELDA_FIN.REGIAO_USUARIO U\n"
                                                 " WHERE R.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n"
                                                 "   AND U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER");
        if (!existe(sql, {{"REGIAO", regiao}}))
            recusa(QStringLiteral("Região de Venda não permitida para o usuário! "), ui::mtError);
    }
    // 9. Sales team.
    if (vFiltro_digitacao_pedido != QLatin1String("E")) {
        // Companies that do not work by team must not keep a team on the order: the list statement
        // would then place it in the team branch, visible to team members alone.
        F("ID_EQUIPE_VENDA")->Clear();
    } else {
        const QString equipe = F("CODIGO_EQUIPE_VENDA")->AsString().trimmed();
        if (equipe.isEmpty())
            recusa(QStringLiteral("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."),
                   ui::mtInformation);
        // The code typed by the clerk is resolved to the team's key through the user's membership,
        // so an unknown team and someone else's team lead to the same message.
        auto Q = consulta(QStringLiteral("SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM VELDA_VEN.EQUIPE_VENDA EV,\n"
                                         "       VELDA_VEN.EQUIPE_VENDA_USUARIO U\n"
                                         " WHERE EV.CODIGO_EQUIPE_VENDA = TO_NUMBER(:CODIGO)\n"
                                         "   AND U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND U.USUARIO = USER"),
                          {{"CODIGO", equipe}});
        if (Q->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("O usuário \"") + usuario +
                               QStringLiteral("\" não possui permissão de cadastro de pedidos\r\nna Equipe de Venda "
                                              "informada ou a equipe de venda não existe.\r\n\r\nInforme uma Equipe de "
                                              "Venda válida!"),
                           ui::mtInformation, {ui::mbOK});
            if (detalhe) focaSePuder(detalhe->dbEquipeVenda);
            rtl::Abort();
        }
        F("ID_EQUIPE_VENDA")->SetValue(Q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
        F("DESCRICAO_EQUIPE_VENDA")->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // The representative has to be a member of the team. Team members are recorded by entity
        // code, so the link runs from the representative over the entity. Uses the team key set
        // two lines earlier.
        if (!existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.EQUIPE_VENDA_MEMBRO M, VELDA_VEN.EQUIPE_VENDA_USUARIO U,\n"
                                   "       VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE E\n"
                                   " WHERE M.ID_EQUIPE_VENDA = :EQUIPE AND U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                                   "   AND U.USUARIO = USER AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                                   "   AND E.ID_ENTIDADE = R.ID_ENTIDADE AND M.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE"),
                    {{"EQUIPE", F("ID_EQUIPE_VENDA")->Value()}, {"REPRESENTANTE", representante}})) {
            ui::MessageDlg(QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda "
                                          "informada !"),
                           ui::mtWarning, {ui::mbOK});
            if (detalhe) {
                // Puts the focus where the clerk can correct the agent; when that field cannot
                // take it, the page control gets it instead.
                if (detalhe->DBEdit1->CanFocus())
                    focaSePuder(detalhe->DBEdit1);
                else
                    focaSePuder(detalhe->PageControl1);
            }
            rtl::Abort();
        }
    }
    // 10. Duplicate order of the customer for the same delivery date.
    if (Q_Parametros->FieldByName(QStringLiteral("VALIDAR_DUPLICIDADE_PEDIDO"))->AsInteger() == 1) {
        // Looks for another open order of the same customer, not yet in a shipment, with the same
        // delivery day. The order itself is excluded, or saving it a second time would find
        // itself. Without a delivery date the comparison matches nothing.
        auto Q = consulta(QStringLiteral("SELECT P.DATA_ENTREGA, NVL(P.DATA_EMISSAO, P.DATA_CRIACAO) DIGITADO\n"
                                         "  FROM VELDA_VEN.PEDIDO P\n"
                                         " WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_CLIENTE = :CLIENTE\n"
                                         "   AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
                                         "   AND TRUNC(P.DATA_ENTREGA) = TRUNC(:ENTREGA)\n"
                                         "   AND P.SEQUENCIAL_PEDIDO <> :PEDIDO"),
                          {{"EMPRESA", empresa},
                           {"CLIENTE", cliente},
                           {"ENTREGA", F("DATA_ENTREGA")->Value()},
                           {"PEDIDO", F("SEQUENCIAL_PEDIDO")->Value()}});
        if (!Q->IsEmpty()) {
            // The clerk answered No to this question before and the duplicate is still there. The
            // question is not repeated: the post stops, and if the detail was saving the order it
            // is discarded and closed. A successful post resets the flag.
            if (vValidouDuplicidadePedido) {
                if (detalhe && detalhe->GravandoPedido) detalhe->DescartaEFecha();
                rtl::Abort();
            }
            const QString pergunta =
                QStringLiteral("Esse cliente já possui pedido para a entrega no dia ") +
                Q->FieldByName(QStringLiteral("DATA_ENTREGA"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(". Este pedido foi digitado em ") +
                Q->FieldByName(QStringLiteral("DIGITADO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral("! Deseja continuar?");
            if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
                vValidouDuplicidadePedido = true;
                rtl::Abort();
            }
        }
    }
    // 11 and 12. Blocked customer and remittance customer inactive at the tax authority.
    const QString tipoEspecie = rtl::VarToStr(valor(
        QStringLiteral("SELECT TIPO FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
        {{"ESPECIE", F("ID_ESPECIE_COBRANCA")->Value()}}));
    // Orders with charge species type 'CT' skip both blocking checks. The type is looked up from
    // the species key on the order; an unknown key gives an empty text and the checks apply.
    if (tipoEspecie != QLatin1String("CT")) {
        // The most recent history row decides, so a later release lifts an earlier block. Rows
        // with the same time are ordered by key, highest first, and the first row is the one
        // tested.
        const QString ultimo = QStringLiteral(
            "SELECT H.TIPO, H.TIPO_MOTIVO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
            " WHERE H.CODIGO_CLIENTE = :CLIENTE\n"
            "   AND H.DATA = (SELECT MAX(H2.DATA) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
            "                  WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE)\n"
            " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC");
        auto Q = consulta(ultimo, {{"CLIENTE", cliente}});
        if (!Q->IsEmpty() && Q->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B"))
            recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::mtError);
        if (!F("CODIGO_CLIENTE_REMESSA")->IsNull()) {
            // The remittance customer is refused only for a block with motive 7, the one
            // ConsultaSituacaoSefazCliente records for a customer inactive in the registry. Blocks
            // for other motives do not stop a remittance.
            auto R = consulta(ultimo, {{"CLIENTE", F("CODIGO_CLIENTE_REMESSA")->Value()}});
            if (!R->IsEmpty() && R->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B") &&
                R->FieldByName(QStringLiteral("TIPO_MOTIVO"))->AsInteger() == 7)
                recusa(QStringLiteral("Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está "
                                      "\"NEGATIVADO - INATIVO NA SEFAZ\"!"),
                       ui::mtError);
        }
    }
    // 13. Customer of the representative.
    if (!existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE\n"
                               "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                {{"CLIENTE", cliente}, {"REPRESENTANTE", representante}}))
        recusa(QStringLiteral("Esse Cliente não é deste Representante!"), ui::mtError);
    // 14. Price table key from its number.
    {
        // The clerk types the table's number, and the order stores its key. With decentralised
        // price tables the same number can exist in several companies, so the company joins the
        // condition. A number not found becomes 0, which the following checks then fail to find.
        QString sql = QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM VELDA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO");
        const bool porEmpresa = Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
        if (porEmpresa) sql += QStringLiteral(" AND CODIGO_EMPRESA = :EMPRESA");
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(sql);
        Q->ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(F("NUMERO_TABELA")->AsFloat());
        if (porEmpresa) Q->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
        Q->Open();
        F("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(Q->IsEmpty() ? 0 : Q->Fields(0)->AsFloat());
    }
    // Taken after the key has been resolved; the price table checks below all use this value.
    const QVariant tabela = F("SEQUENCIAL_TABELA_PRECO")->Value();
    // 15. Blocked price table.
    if (rtl::VarToStr(valor(QStringLiteral("SELECT O.SITUACAO FROM VELDA_VEN.OCORRENCIA_TABELA_PRECO O\n"
                                           " WHERE O.SEQUENCIAL_TABELA_PRECO = :TABELA\n"
                                           "   AND O.DATA = (SELECT MAX(O2.DATA) FROM VELDA_VEN.OCORRENCIA_TABELA_PRECO O2\n"
                                           "                  WHERE O2.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO)"),
                            {{"TABELA", tabela}})) == QLatin1String("B"))
        recusa(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"), ui::mtError);
    // 16. Table of the representative or of the customer.
    if (detalhe && detalhe->B_TabelaPreco->Enabled() && (insercao || edicao)) {
        // Checked while the price table button is enabled, that is, while the clerk can still
        // choose one. A table passes if it is linked to the representative or to the customer
        // directly; UNION ALL is enough, since only the presence of a row matters.
        if (!existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = :TABELA\n"
                                   "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                                   "UNION ALL\n"
                                   "SELECT 1 FROM VELDA_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :CLIENTE\n"
                                   "   AND SEQUENCIAL_TABELA_PRECO = :TABELA"),
                    {{"TABELA", tabela}, {"REPRESENTANTE", representante}, {"CLIENTE", cliente}}))
            recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), ui::mtWarning);
    }
    // 17. Payment condition key from its code.
    F("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(valor(
        QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM VELDA_VEN.CONDICAO_PAGAMENTO\n"
                       " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
        {{"CODIGO", F("CODIGO_CONDICAO_PAGAMENTO")->Value()}}));
    // An unknown condition code has left a null key here, and the next check refuses it because
    // nothing matches a null.
    const QVariant condicao = F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value();
    // 18. Condition allowed for the customer's situation.
    if (!existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.CONDICAO_SITUACAO CS, VELDA_FIN.CLIENTE C\n"
                               " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND C.CODIGO_CLIENTE = :CLIENTE\n"
                               "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
                               "   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :EMPRESA)\n"
                               "   AND EXISTS (SELECT 1 FROM VELDA_VEN.PARCELA_CONDICAO PC\n"
                               "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO)"),
                {{"CONDICAO", condicao}, {"CLIENTE", cliente}, {"EMPRESA", F("CODIGO_EMPRESA")->Value()}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::mtError);
    // 19. Installments.
    if (!existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"),
                {{"CONDICAO", condicao}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"), ui::mtError);
    // 20. Condition for the price table.
    {
        // The table's type decides. 'UN' accepts any condition, 'CA' needs the condition listed
        // for the table, 'CO' needs at least one price recorded for it. Any other type, or a table
        // that was not found, leaves aceita false and refuses the order.
        const QString tipo = rtl::VarToStr(valor(
            QStringLiteral("SELECT TIPO FROM VELDA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA"),
            {{"TABELA", tabela}}));
        bool aceita = tipo == QLatin1String("UN");
        if (tipo == QLatin1String("CA"))
            aceita = existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.TABELA_PRECO_CONDICAO WHERE SEQUENCIAL_TABELA_PRECO = "
                                           ":TABELA AND SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"),
                            {{"TABELA", tabela}, {"CONDICAO", condicao}});
        else if (tipo == QLatin1String("CO"))
            aceita = existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
                                           "AND SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"),
                            {{"TABELA", tabela}, {"CONDICAO", condicao}});
        if (!aceita)
            recusa(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                   ui::mtWarning);
    }
    const QVariant especie = F("ID_ESPECIE_COBRANCA")->Value();
    // 21. Charge species for the customer or the representative.
    if (Q_Parametros->FieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))->AsInteger() == 0) {
        // Runs when the company does not fetch the species by itself. The detail form knows
        // whether species are tied to customers; otherwise the representative's list counts. In
        // both cases the database function must also allow the species for the payment condition.
        if (detalhe && detalhe->especie_pagamento_cliente) {
            if (!existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :ESPECIE\n"
                                       "   AND CODIGO_CLIENTE = :CLIENTE\n"
                                       "   AND VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(:ESPECIE, :CONDICAO) = 1"),
                        {{"ESPECIE", especie}, {"CLIENTE", cliente}, {"CONDICAO", condicao}})) {
                ui::MessageDlg(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida "
                                              "para a Condição de Pagamento!"),
                               ui::mtError, {ui::mbOK});
                // Opens the species field again before giving it the focus, since it may be locked
                // and the clerk could not correct the value otherwise.
                detalhe->DBEdit11->SetEnabled(true);
                detalhe->DBEdit11->SetReadOnly(false);
                detalhe->DBEdit11->SetColor(ui::clWhite);
                focaSePuder(detalhe->DBEdit11);
                rtl::Abort();
            }
        } else if (!existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :ESPECIE\n"
                                          "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                                          "   AND VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(:ESPECIE, "
                                          ":CONDICAO) = 1"),
                           {{"ESPECIE", especie}, {"REPRESENTANTE", representante}, {"CONDICAO", condicao}})) {
            recusa(QStringLiteral("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de "
                                  "Pagamento!"),
                   ui::mtError);
        }
    }
    // 22. Region rules.
    if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        // A region without any listed species accepts all of them; as soon as one is listed, the
        // order's species must be among them. Hence the two look-ups, the first asking whether
        // there is a list.
        if (existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.REGIAO_ESPECIE_COBRANCA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO"),
                   {{"REGIAO", regiao}}) &&
            !existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.REGIAO_ESPECIE_COBRANCA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO\n"
                                   "   AND ID_ESPECIE_COBRANCA = :ESPECIE"),
                    {{"REGIAO", regiao}, {"ESPECIE", especie}}))
            recusa(QStringLiteral("Espécie de Cobrança não permitida para esta Região de Venda! "), ui::mtError);
        // Both statements are reused below. The agent is tied to the region by entity code, as in
        // the team rule, while the user is tied by database name.
        const QString agente = QStringLiteral(
            "SELECT 1 FROM VELDA_FIN.REGIAO_REPRESENTANTE RR, VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE E\n"
            " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
            "   AND E.ID_ENTIDADE = R.ID_ENTIDADE AND RR.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE");
        const QString doUsuario = QStringLiteral(
            "SELECT 1 FROM VELDA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO AND USUARIO = TRIM(USER)");
        // A user who sees all orders needs the agent to fit the region and, without the permission
        // for all regions, the region to be assigned as well. Other users need both, and get one
        // message that does not tell which of the two failed.
        if (visualizarPedidos != 0) {
            if (!existe(agente, {{"REGIAO", regiao}, {"REPRESENTANTE", representante}}))
                recusa(QStringLiteral("Este agente não é permitido para a região do cliente!"), ui::mtInformation);
            if (permissao(Q_VerificaPermissao, "VISUALIZAR_REGIOES") == 0 && !existe(doUsuario, {{"REGIAO", regiao}}))
                recusa(QStringLiteral("Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar "
                                      "todas as regiões de venda"),
                       ui::mtInformation);
        } else if (!existe(agente, {{"REGIAO", regiao}, {"REPRESENTANTE", representante}}) ||
                   !existe(doUsuario, {{"REGIAO", regiao}})) {
            recusa(QStringLiteral("Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! "),
                   ui::mtInformation);
        }
    }
    // 23. Category allowed for the agent or the customer, and for the order's company.
    {
        // Values outside 0-3 behave as 0, as the category look-up does.
        int filtro = 0;
        // A company without a parameter row gives an invalid value, which toInt() turns into 0,
        // the filter by agent.
        filtro = valor(QStringLiteral("SELECT NVL(FILTRO_CATEGORIA_PEDIDO, 0) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                       {{"EMPRESA", empresa}})
                     .toInt();
        if (filtro < 0 || filtro > 3) filtro = 0;
        // A category without the company restriction is open to all companies; with it, the
        // order's company must be listed. This part is added whichever filter applies.
        const QString daEmpresa = QStringLiteral(
            "   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
            "         WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :EMPRESA))");
        const QString porAgente = QStringLiteral(
            "EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = "
            "C.SEQUENCIAL_CATEGORIA_PEDIDO AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE)");
        const QString porCliente = QStringLiteral(
            "EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE CC WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = "
            "C.SEQUENCIAL_CATEGORIA_PEDIDO AND CC.CODIGO_CLIENTE = :CLIENTE)");
        // Filter 0 asks for the agent, 1 for the customer, and 2 and 3 accept either. The brackets
        // around the OR are needed, as the company condition follows with AND and would otherwise
        // bind to the customer part alone.
        QString condicaoCategoria, texto;
        if (filtro == 0) {
            condicaoCategoria = porAgente;
            texto = QStringLiteral("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!");
        } else if (filtro == 1) {
            condicaoCategoria = porCliente;
            texto = QStringLiteral("Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!");
        } else {
            condicaoCategoria = QLatin1Char('(') + porAgente + QStringLiteral(" OR ") + porCliente + QLatin1Char(')');
            texto = QStringLiteral(
                "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!");
        }
        if (!existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = "
                                   ":CATEGORIA\n   AND ") +
                        condicaoCategoria + QLatin1Char('\n') + daEmpresa,
                    {{"CATEGORIA", categoria},
                     {"REPRESENTANTE", representante},
                     {"CLIENTE", cliente},
                     {"EMPRESA", F("CODIGO_EMPRESA")->Value()}}))
            recusa(texto, ui::mtInformation);
    }
    // 24. Customer of the agent, reached through the customer's entity; a return of goods processed for
    // others needs the third party's warehouse.
    {
        // Starts from the customer's entity, so a link between the agent and any customer record
        // of that entity is enough here. The query stays open because the warehouse message
        // further down takes the entity's code and name from it.
        auto Q = consulta(QStringLiteral("SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE, E.RAZAO_SOCIAL FROM VELDA_FIN.CLIENTE C,\n"
                                         "       VELDA_VEN.ENTIDADE E\n"
                                         " WHERE C.CODIGO_CLIENTE = :CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE"),
                          {{"CLIENTE", cliente}});
        const QVariant idEntidade = Q->IsEmpty() ? QVariant() : Q->Fields(0)->Value();
        if (!existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_FIN.CLIENTE C\n"
                                   " WHERE C.ID_ENTIDADE = :ENTIDADE AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                                   "   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                    {{"ENTIDADE", idEntidade}, {"REPRESENTANTE", representante}}))
            recusa(QStringLiteral("Este Cliente não pertence ao Agente informado! "), ui::mtInformation);
        // For categories that return goods processed for third parties, the customer's entity must
        // have a related warehouse. An unknown category gives 0 and is not held to this.
        const bool retorno = valor(QStringLiteral("SELECT NVL(RETORNO_BENEF_TERCEIRO, 0) FROM VELDA_VEN.CATEGORIA_PEDIDO "
                                                  "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                                   {{"CATEGORIA", categoria}})
                                 .toInt() == 1;
        if (retorno && !existe(QStringLiteral("SELECT 1 FROM VELDA_MAT.V_ALMOXARIFADO WHERE ID_ENTIDADE_RELACIONADA = :ENTIDADE"),
                               {{"ENTIDADE", idEntidade}}))
            recusa(QStringLiteral("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ") +
                       Q->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsString() + QStringLiteral(" - ") +
                       Q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                   ui::mtError);
    }
}

// Checks 25 to 45, run after the first part and counting on what it stored in the row, the region
// and the payment condition key among others. The steps on limits, discounts and delivery place
// need the detail form and are skipped without it.
void TF_DigitacaoPedido::verificacoesAntesGravarParte2(const Postagem& postagem) {
    auto F = [this](const char* n) { return MainTable->FieldByName(QLatin1String(n)); };
    const auto& [insercao, edicao, detalhe, empresa, cliente, representante, categoria] = postagem;
    // Worked out once, since the category does not change during this part and several checks ask
    // for it.
    const bool categoriaMudou = mudou(F("SEQUENCIAL_CATEGORIA_PEDIDO"));

    // 25. Category of an order already in shipping.
    const QString situacaoPed = F("SITUACAO_PED")->AsString();
    if (edicao && (situacaoPed == QLatin1String("Expedido") || situacaoPed == QStringLiteral("Em Expedição")) &&
        categoriaMudou) {
        // The category may change during shipping as long as the old and the new one agree on this
        // flag: 1 to 1 passes, 0 to 1 is refused. The old value comes from the field's stored
        // side, as the row already holds the new one.
        const QString sql = QStringLiteral("SELECT NVL(GERA_CONSISTENCIA_ENTRADA, 0) FROM VELDA_VEN.CATEGORIA_PEDIDO "
                                           "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA");
        const QVariant anterior = F("SEQUENCIAL_CATEGORIA_PEDIDO")->OldValue();
        if (valor(sql, {{"CATEGORIA", anterior}}).toInt() != valor(sql, {{"CATEGORIA", categoria}}).toInt())
            recusa(QStringLiteral("Não é permitido alterar a Categoria Pedido ") + rtl::VarToStr(anterior) +
                       QStringLiteral(" para categoria ") + rtl::VarToStr(categoria) +
                       QStringLiteral(", pois divergem no parâmetro Gera Consistência Entrada.\r\nInforme uma categoria "
                                      "com o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria "
                                      "anterior, ou caso \r\nseja necessário gere um novo pedido com a categoria "
                                      "desejada, e transfira as caixas expedidas pelo programa de \"Exportação Produtos "
                                      "Expedidos\"."),
                   ui::mtInformation);
    }
    // 26 and 27. Credit and per-order limits.
    if (detalhe) {
        // The credit limit is looked at when something that affects it changed: the value, the
        // customer or the category, or any non-zero value on a new order. Correcting an unrelated
        // field on an old order is thus not blocked by a limit passed in the meantime. The limit
        // per order, below, is tested on each save.
        if ((insercao && F("VALOR_TOTAL")->AsFloat() != 0) ||
            (edicao && (mudou(F("VALOR_TOTAL")) || mudou(F("CODIGO_CLIENTE")) || categoriaMudou))) {
            if (detalhe->UltrapassouLimiteCredito(false, 0)) {
                ui::MessageBox(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"),
                               QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
                rtl::Abort();
            }
        }
        if (detalhe->UltrapassouLimitePedido(0)) {
            ui::MessageBox(QStringLiteral("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"),
                           QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
            rtl::Abort();
        }
        // 28. Maximum discounts (0: no maximum).
        if (detalhe->promocional_ate != 0 &&
            ComparaDecimais(6, F("DESCONTO_PROMOCIONAL")->AsFloat(), detalhe->promocional_ate) > 0)
            recusa(QStringLiteral("O desconto promocional informado é maior que o desconto promocional máximo permitido."),
                   ui::mtError);
        if (detalhe->especial_ate != 0 &&
            ComparaDecimais(2, F("DESCONTO_ESPECIAL")->AsFloat(), detalhe->especial_ate) > 0)
            recusa(QStringLiteral("O desconto especial informado é maior que o desconto especial máximo permitido."),
                   ui::mtError);
        if (detalhe->financeiro_ate != 0 &&
            ComparaDecimais(2, F("DESCONTO_DUPLICATA")->AsFloat(), detalhe->financeiro_ate) > 0)
            recusa(QStringLiteral("O desconto financeiro informado é maior que o desconto financeiro máximo permitido."),
                   ui::mtError);
        // 29. Delivery place from the detail's list.
        const QVariant local = detalhe->DBLookupComboBox2->KeyValue();
        // The list must be open and have rows besides a chosen key, because the place is read from
        // its current record. Otherwise the field is cleared, so an earlier customer's delivery
        // place does not stay on the order.
        if (local.isValid() && !local.isNull() && detalhe->Q_LocalEntrega->Active() && !detalhe->Q_LocalEntrega->IsEmpty())
            F("SEQUENCIAL_LOCAL_ENTREGA")->SetValue(
                detalhe->Q_LocalEntrega->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Value());
        else
            F("SEQUENCIAL_LOCAL_ENTREGA")->Clear();
    }
    // 30. Commercial section of the customer.
    {
        // A section counts only for customers that have sections, and must be one of theirs. For a
        // customer without sections the field is emptied instead of refused, which also drops a
        // section left from a customer chosen before.
        const bool temSecoes = existe(
            QStringLiteral("SELECT 1 FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
            {{"CLIENTE", cliente}});
        if (temSecoes && !F("ID_SECAO_COMERCIAL")->IsNull()) {
            if (!existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE\n"
                                       "   AND ID_SECAO_COMERCIAL = :SECAO"),
                        {{"CLIENTE", cliente}, {"SECAO", F("ID_SECAO_COMERCIAL")->Value()}}))
                recusa(QStringLiteral("Seção inválida para o cliente informado !"), ui::mtError);
        } else {
            F("ID_SECAO_COMERCIAL")->Clear();
        }
    }
    // 31. SUFRAMA validity.
    {
        // Both dates come from the database without a time part, so the day of expiry itself is
        // still accepted: valid to the 10th passes on the 10th and is refused on the 11th. A
        // customer without a registration number or without a date is not checked.
        auto Q = consulta(QStringLiteral("SELECT NVL(CAT.VALIDA_SUFRAMA, 0) VALIDA, C.SUFRAMA, TRUNC(C.DATA_VALIDADE_SUFRAMA) "
                                         "VALIDADE,\n       TRUNC(SYSDATE) HOJE\n"
                                         "  FROM VELDA_VEN.CATEGORIA_PEDIDO CAT, VELDA_FIN.CLIENTE C\n"
                                         " WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND C.CODIGO_CLIENTE = :CLIENTE"),
                          {{"CATEGORIA", categoria}, {"CLIENTE", cliente}});
        if (!Q->IsEmpty() && Q->FieldByName(QStringLiteral("VALIDA"))->AsInteger() == 1 &&
            !Q->FieldByName(QStringLiteral("SUFRAMA"))->AsString().trimmed().isEmpty() &&
            !Q->FieldByName(QStringLiteral("VALIDADE"))->IsNull() &&
            Q->FieldByName(QStringLiteral("HOJE"))->AsDateTime() > Q->FieldByName(QStringLiteral("VALIDADE"))->AsDateTime()) {
            ui::MessageDlg(QStringLiteral("A data de validade SUFRAMA deste cliente venceu dia ") +
                               Q->FieldByName(QStringLiteral("VALIDADE"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral("!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido "
                                              "que não valide clientes suframa."),
                           ui::mtError, {ui::mbOK});
            if (detalhe) detalhe->Categoria_OK = false;
            rtl::Abort();
        }
    }
    // 32. A platform order already grouped.
    if (edicao && !(detalhe && detalhe->modifica_item) && F("PEDIDO_PLATAFORMA")->AsInteger() == 1 &&
        rtl::VarToStr(LeConfiguracao(QStringLiteral("utiliza_pedido_plataforma"))) == QLatin1String("1")) {
        // The outer join keeps a distribution that has no note yet, and NVL turns its missing
        // situation into 'X', so it passes the test against cancelled notes and is counted. Item
        // changes made through the detail are exempt from this check.
        const QVariant pedido = F("SEQUENCIAL_PEDIDO")->Value();
        const int distribuicoes =
            valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_PEDIDO D, VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO I\n"
                                 " WHERE I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO AND I.SEQUENCIAL_PEDIDO = :PEDIDO"),
                  {{"PEDIDO", pedido}})
                .toInt();
        const int comNotas =
            valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_PEDIDO D, VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO I,\n"
                                 "       VELDA_MAT.NOTA_SAIDA N\n"
                                 " WHERE I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO AND I.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                 "   AND N.SEQUENCIAL_PEDIDO(+) = D.SEQUENCIAL_PEDIDO AND NVL(N.SITUACAO, 'X') <> 'C'"),
                  {{"PEDIDO", pedido}})
                .toInt();
        if (distribuicoes != 0 && comNotas == 1)
            recusa(QStringLiteral("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"),
                   ui::mtError);
    }
    // 33. An invoiced order whose note went out.
    if (edicao && mudou(F("SITUACAO"))) {
        // Reads the situation from the table, because the row in memory already carries the new
        // one. The refusal applies when the stored order is invoiced and its electronic note is in
        // any state but 'D'.
        auto Q = consulta(QStringLiteral("SELECT P.SITUACAO, NF.SITUACAO SITUACAO_NFE FROM VELDA_VEN.PEDIDO P,\n"
                                         "       VELDA_MAT.NOTA_SAIDA N, VELDA_NFE.NOTA_FISCAL NF\n"
                                         " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND N.SEQUENCIAL_PEDIDO(+) = P.SEQUENCIAL_PEDIDO\n"
                                         "   AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL"),
                          {{"PEDIDO", F("SEQUENCIAL_PEDIDO")->Value()}});
        if (!Q->IsEmpty() && Q->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("F") &&
            Q->FieldByName(QStringLiteral("SITUACAO_NFE"))->AsString() != QLatin1String("D"))
            recusa(QStringLiteral("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"),
                   ui::mtError);
    }
    // 34. Export port.
    if (detalhe && detalhe->Tab_Exp->TabVisible() && detalhe->Q_Item_Pedido->Active() && !detalhe->Q_Item_Pedido->IsEmpty()) {
        const int indireta = valor(QStringLiteral("SELECT NVL(VENDA_EXPORTACAO_INDIRETA, 0) FROM VELDA_VEN.CATEGORIA_PEDIDO "
                                                  "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                                   {{"CATEGORIA", categoria}})
                                 .toInt();
        if (indireta > 0 && !F("SEQUENCIAL_PORTO")->IsNull() &&
            !existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :PORTO"),
                    {{"PORTO", F("SEQUENCIAL_PORTO")->Value()}})) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com "
                                          "um valor válido! Por favor verifique."),
                           ui::mtWarning, {ui::mbOK});
            detalhe->PageControl1->SetActivePage(detalhe->PageControl1->Pages(5));
            focaSePuder(detalhe->DBEdit14);
            rtl::Abort();
        }
    }
    // 35. The customer's registry situation.
    if ((insercao || (edicao && (mudou(F("CODIGO_CLIENTE")) || categoriaMudou))) && detalhe &&
        detalhe->ativaConsultaSEFAZ(F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat())) {
        // The letter is stored on the order and the text shown in the detail. F, H, B and N mean
        // the same here as in the order statement, so both lists of texts have to be kept alike.
        // An unknown letter shows the 'could not consult' text.
        const QString letra = ConsultaSituacaoSefazCliente(F("CODIGO_CLIENTE")->AsFloat(), empresa);
        F("SITUACAO_SINTEGRA")->SetAsString(letra);
        QString texto = QStringLiteral("Não foi possível consultar...");
        if (letra == QLatin1String("F")) texto = QStringLiteral("HABILITADO PELO USUÁRIO");
        else if (letra == QLatin1String("H")) texto = QStringLiteral("HABILITADO");
        else if (letra == QLatin1String("B")) texto = QStringLiteral("NÃO HABILITADO - VENDA BLOQUEADA!");
        detalhe->txtSituacaoConsultaSefaz->SetCaption(texto);
        // The button to enable the order by hand is offered when no answer could be had, and not
        // when the registry gave one.
        detalhe->btnHabilitaPedido->SetEnabled(letra == QLatin1String("N"));
    }
    // 36. Remittance customer.
    if (insercao || (edicao && (mudou(F("CODIGO_CLIENTE_REMESSA")) || categoriaMudou))) ConsultaClienteNotaRemessaSituacaoSEFAZ();
    // 37. Sales team of a re-invoiced order.
    if (vFiltro_digitacao_pedido == QLatin1String("E") && F("ORIGEM")->AsString() == QLatin1String("R") &&
        F("CODIGO_EQUIPE_VENDA")->AsString().trimmed().isEmpty())
        recusa(QStringLiteral("Atenção! Informe a Equipe de Venda!"), ui::mtWarning);
    // 38. Commercial agreement.
    if (insercao || (edicao && (mudou(F("CODIGO_EMPRESA")) || mudou(F("CODIGO_CLIENTE")) ||
                                mudou(F("CODIGO_REPRESENTANTE")) || mudou(F("ID_ESPECIE_COBRANCA")) ||
                                mudou(F("SEQUENCIAL_CONDICAO_PAGAMENTO")) || mudou(F("ID_SECAO_COMERCIAL"))))) {
        // A null criterion in an agreement means it holds for all, so each line accepts null or an
        // equal value. Section 0 stands for an order without a section and switches that test off.
        // The text is used in both halves of the statement so that they judge alike.
        const QString casa = QStringLiteral(
            "   AND (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :EMPRESA)\n"
            "   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :REPRESENTANTE)\n"
            "   AND (D.SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR D.SEQUENCIAL_ESPECIE_COBRANCA = :ESPECIE)\n"
            "   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)\n"
            "   AND (:SECAO = 0 OR D.ID_SECAO_COMERCIAL IS NULL OR D.ID_SECAO_COMERCIAL = :SECAO)\n");
        // The first half finds the agreements for the customer or for all customers, the second
        // those of the parent company that extend to its chain. REDE sorts the first group ahead
        // of the second. VALOR is the financial discount when above zero, otherwise the
        // instruction discount: 0 and 3 give 3, 2 and 3 give 2, and ACRESCER follows the same
        // choice.
        auto Q = consulta(
            QStringLiteral("SELECT * FROM (\n"
                           "SELECT 0 REDE, D.CODIGO_EMPRESA, D.CODIGO_CLIENTE, D.CODIGO_REPRESENTANTE,\n"
                           "       D.SEQUENCIAL_ESPECIE_COBRANCA, D.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
                           "       CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO ELSE "
                           "D.DESCONTO_INSTRUCAO END VALOR,\n"
                           "       NVL(CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO_ACRESCIDO\n"
                           "                ELSE D.DESCONTO_INSTRUCAO_ACRESCIDO END, 0) ACRESCER\n"
                           "  FROM VELDA_VEN.CONDICAO_DESCONTO D\n"
                           " WHERE (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = :CLIENTE)\n") +
                casa +
                QStringLiteral("UNION ALL\n"
                               "SELECT 1 REDE, D.CODIGO_EMPRESA, D.CODIGO_CLIENTE, D.CODIGO_REPRESENTANTE,\n"
                               "       D.SEQUENCIAL_ESPECIE_COBRANCA, D.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
                               "       CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO ELSE "
                               "D.DESCONTO_INSTRUCAO END VALOR,\n"
                               "       NVL(CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO_ACRESCIDO\n"
                               "                ELSE D.DESCONTO_INSTRUCAO_ACRESCIDO END, 0) ACRESCER\n"
                               "  FROM VELDA_VEN.CONDICAO_DESCONTO D, VELDA_FIN.CLIENTE MATRIZ, VELDA_FIN.CLIENTE C\n"
                               " WHERE C.CODIGO_CLIENTE = :CLIENTE AND MATRIZ.CGC = C.CGC_MATRIZ\n"
                               "   AND D.CODIGO_CLIENTE = MATRIZ.CODIGO_CLIENTE AND D.INCLUIR_REDE = 1\n") +
                casa +
                // Oracle places Nulls first in a descending order.
                QStringLiteral(") ORDER BY REDE, CODIGO_EMPRESA DESC NULLS FIRST, CODIGO_CLIENTE DESC NULLS FIRST,\n"
                               " CODIGO_REPRESENTANTE DESC NULLS FIRST, SEQUENCIAL_ESPECIE_COBRANCA DESC NULLS FIRST,\n"
                               " SEQUENCIAL_CONDICAO_PAGAMENTO DESC NULLS FIRST"),
            {{"CLIENTE", cliente},
             {"EMPRESA", F("CODIGO_EMPRESA")->Value()},
             {"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()},
             {"ESPECIE", F("ID_ESPECIE_COBRANCA")->Value()},
             {"CONDICAO", F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()},
             {"SECAO", F("ID_SECAO_COMERCIAL")->IsNull() ? QVariant(0) : F("ID_SECAO_COMERCIAL")->Value()}});
        // The first row in the sort order supplies both values. Without an agreement they are
        // cleared, so the terms of an earlier customer or condition do not remain.
        if (Q->IsEmpty()) {
            F("CONDICAO_DESCONTO_VALOR")->Clear();
            F("CONDICAO_DESCONTO_ACRESCER")->Clear();
        } else {
            F("CONDICAO_DESCONTO_VALOR")->SetValue(Q->FieldByName(QStringLiteral("VALOR"))->Value());
            F("CONDICAO_DESCONTO_ACRESCER")->SetValue(Q->FieldByName(QStringLiteral("ACRESCER"))->Value());
        }
    }
    // 39. Return note required by the category.
    if (detalhe && detalhe->pnlNotaDevolucao->Visible() && F("NOTA_DEVOLUCAO")->IsNull()) {
        // The panel is visible when the category asks for a return note, so its visibility serves
        // as the condition here.
        ui::MessageDlg(QStringLiteral("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor "
                                      "verifique!"),
                       ui::mtError, {ui::mbOK});
        focaSePuder(detalhe->DBNotaDevolucao);
        rtl::Abort();
    }
    // 40. Sales sector of the region.
    if (!nuloOuZero(F("SEQUENCIAL_REGIAO_VENDA")->Value()))
        F("SEQUENCIAL_SETOR_VENDA")->SetValue(
            valor(QStringLiteral("SELECT SEQUENCIAL_SETOR_VENDA FROM VELDA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = "
                                 ":REGIAO"),
                  {{"REGIAO", F("SEQUENCIAL_REGIAO_VENDA")->Value()}}));
    // 41. Chain-store distribution switched off.
    {
        // A new order has no earlier value and counts as 0. Going from 1 to 0 queues the deletion
        // of the order's distribution rows, so they stay if a later check refuses the save. The
        // key is copied into the lambda because it runs after the checks have ended.
        const int antes = insercao ? 0 : F("DISTRIBUICAO_REDE")->OldValue().toInt();
        if (F("DISTRIBUICAO_REDE")->AsInteger() == 0 && antes == 1)
            gravacoesDoPost_.push_back([pedido = F("SEQUENCIAL_PEDIDO")->Value()] {
                executa(QStringLiteral("DELETE FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN\n"
                                       " (SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                                       ":PEDIDO)"),
                        {{"PEDIDO", pedido}});
            });
    }
    // 42. Delivery date required by the export layout.
    {
        // Two of the export layouts need a delivery date. Besides the message the detail's box is
        // ticked and the date field gets the focus, so the clerk can type it straight away.
        const int layout = Q_Parametros->FieldByName(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))->AsInteger();
        if ((layout == 3 || layout == 5) && F("DATA_ENTREGA")->IsNull()) {
            ui::MessageDlg(QStringLiteral("É necessário informar a data de entrega!"), ui::mtInformation, {ui::mbOK});
            if (detalhe) {
                detalhe->CheckBox1->SetChecked(true);
                focaSePuder(detalhe->DBDataEntrega);
            }
            rtl::Abort();
        }
    }
    // 43 and 44. Active customer and agent.
    if (!nuloOuZero(cliente)) {
        // Being active is a property of the entity, not of the customer record, so the entity key
        // is looked up first. The agent goes through the same test just below.
        const QVariant entidade = valor(
            QStringLiteral("SELECT ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"), {{"CLIENTE", cliente}});
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            recusa(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                  "Entidades! "),
                   ui::mtError);
    }
    {
        const QVariant entidade =
            valor(QStringLiteral("SELECT ID_ENTIDADE FROM VELDA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                  {{"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}});
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            recusa(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                  "Entidades! "),
                   ui::mtError);
    }
    // 45. Freight charged to the customer only for modalities 0 and 3.
    if (F("COBRAR_FRETE_VENDA")->AsInteger() == 1) {
        // The null test is needed apart from the number: an empty modality reads as 0, and 0 is
        // one of the two allowed, so an order without a modality would slip through.
        const int m = F("CODIGO_MODALIDADE_FRETE")->AsInteger();
        if (F("CODIGO_MODALIDADE_FRETE")->IsNull() || (m != 0 && m != 3))
            recusa(QStringLiteral("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "),
                   ui::mtError);
    }
}

// Splits the reservation into a check that may refuse now and a write returned for later.
// BeforePost runs the write after the last check, so a refused order leaves the reservations as
// they were.
std::function<void()> TF_DigitacaoPedido::geraRegistroNumeroReservado() {
    auto F = [this](const char* n) { return MainTable->FieldByName(QLatin1String(n)); };
    // The values are copied here and captured by value, since the returned function runs after
    // this method has ended and must not depend on its local helpers.
    const QVariant pedido = F("SEQUENCIAL_PEDIDO")->Value();
    const QString serie = F("SERIE_RESERVADO_NOTA")->AsString();
    const QVariant numero = F("NUMERO_RESERVADO_NOTA")->Value(), empresa = F("CODIGO_EMPRESA")->Value();
    const bool reserva = !nuloOuZero(numero);
    // The order's own rows are the ones its write replaces: the check reads only the other orders' rows.
    if (reserva) {
        // A reason found on another order's row, or on a row tied to no order, means the number is
        // already taken; the reason is shown to the clerk. A text of '0' counts as none.
        const QString motivo = rtl::VarToStr(
            valor(QStringLiteral("SELECT MOTIVO FROM VELDA_MAT.INUTILIZACAO_NFE WHERE SERIE = :SERIE AND NUMERO_INICIAL = :NUMERO\n"
                                 "   AND NVL(SEQUENCIAL_PEDIDO, 0) <> :PEDIDO"),
                  {{"SERIE", serie}, {"NUMERO", numero}, {"PEDIDO", pedido}}));
        if (!motivo.isEmpty() && motivo != QLatin1String("0"))
            recusa(QStringLiteral("Numeração de Nota Fiscal Reservada não permitida! ") + motivo + QStringLiteral("! Verifique!"),
                   ui::mtWarning);
    }
    // The order's rows deleted, then its one reservation row when it reserves a number.
    return [pedido, serie, numero, empresa, reserva] {
        // Deleting first makes the write repeatable: an order going from 500 to 501 loses the row
        // for 500 and gains one for 501, and saving it again still leaves one. With the number
        // emptied just the deletion runs, which gives the reservation up.
        executa(QStringLiteral("DELETE FROM VELDA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                {{"PEDIDO", pedido}});
        if (!reserva) return;
        executa(QStringLiteral("INSERT INTO VELDA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL,\n"
                               " MOTIVO, USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO)\n"
                               "VALUES (VELDA_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL, :SERIE, :NUMERO, :NUMERO, :MOTIVO, USER, SYSDATE,\n"
                               " :EMPRESA, :PEDIDO)"),
                {{"SERIE", serie},
                 {"NUMERO", numero},
                 {"MOTIVO", QStringLiteral("Numeração Reservada para o Pedido ") + QString::number(qint64(pedido.toDouble()))},
                 {"EMPRESA", empresa},
                 {"PEDIDO", pedido}});
    };
}

// Runs after the row is posted. Locks the price table fields, checks the delivery date and resets
// the flags. A tick post skips all but the reset of the flags.
void TF_DigitacaoPedido::MainTableAfterPost(data::Dataset& d) {
    if (!vSelecao) {
        TF_EntryGrid5::MainTableAfterPost(d);
        TF_DigitacaoPedidoDetalhe* detalhe = Detalhe();
        if (detalhe) {
            // Once the order is stored its price table can no longer be changed in the detail.
            // With the button disabled, check 16 of the next save is skipped as well.
            detalhe->DBEdit5->SetEnabled(false);
            detalhe->DBEdit5->SetColor(ui::clBtnFace);
            detalhe->B_TabelaPreco->SetEnabled(false);
        }
        auto F = [this](const char* n) { return MainTable->FieldByName(QLatin1String(n)); };
        if (!F("DATA_ENTREGA")->IsNull() && detalhe && detalhe->CheckBox1->Checked()) {
            // The latest delivery day is the issue date plus the company's maximum: issued on the
            // 10th with 5 days, the 15th is the last one accepted. For type 'U' the loop asks the
            // database for each step, handing it the next calendar day and going on from the date
            // returned, so days it skips do not use up the allowance.
            const int dias = Q_Parametros->FieldByName(QStringLiteral("DIAS_MAXIMO_ENTREGA"))->AsInteger();
            const bool uteis = Q_Parametros->FieldByName(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"))->AsString() ==
                               QLatin1String("U");
            const QDate emissao = F("DATA_EMISSAO")->AsDateTime().date();
            QDate limite = emissao.addDays(dias);
            if (uteis) {
                limite = emissao;
                for (int i = 0; i < dias; ++i)
                    limite = valor(QStringLiteral("SELECT VELDA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DATA) "
                                                  "FROM DUAL"),
                                   {{"EMPRESA", F("CODIGO_EMPRESA")->Value()},
                                    {"DATA", QDateTime(limite.addDays(1), QTime(0, 0))}})
                                 .toDateTime()
                                 .date();
            }
            const QDate entrega = F("DATA_ENTREGA")->AsDateTime().date();
            // Both ends are allowed, the issue date and the limit. The order is already posted at
            // this point, so a refusal counts on recusa rolling back the open transaction.
            if (entrega > limite || entrega < emissao)
                recusa(QStringLiteral("Data de Entrega ultrapassou o limite permitido de ") + QString::number(dias) +
                           QStringLiteral(" dias") + (uteis ? QStringLiteral(" úteis") : QString()) +
                           QStringLiteral("! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro "
                                          "Comercial!"),
                       ui::mtError);
        } else if (!F("DATA_ENTREGA")->IsNull() && detalhe) {
            // The box for a delivery date is not ticked, so the focus goes to the first of these
            // controls that can take it, in the order listed.
            for (ui::Control* c : std::initializer_list<ui::Control*>{detalhe->DBEdit1, detalhe->dbEquipeVenda,
                                                                      detalhe->Panel_AgenteCliente, detalhe->PageControl1})
                if (c->CanFocus()) {
                    focaSePuder(c);
                    break;
                }
        }
    }
    // Both flags hold for a single post. The tick flag has to be set again for each row, and the
    // next order asks about duplicates afresh.
    vSelecao = false;
    vValidouDuplicidadePedido = false;
}

// A new order given up before it was stored takes its numbering occurrence with it: the occurrence was
// never written (only the order's save writes it), so the key it was given is simply dropped.
void TF_DigitacaoPedido::MainTableBeforeCancel(data::Dataset&) {
    if (MainTable->State() == data::dsInsert) vOcorrenciaNumeracao = {};
}

void TF_DigitacaoPedido::MainTableAfterCancel(data::Dataset&) {
    // The notes are cached apart from the order, so cancelling the order alone would keep them
    // waiting and write them with the next post of the notes.
    if (Q_Observacoes->Active()) Q_Observacoes->CancelUpdates();
}

// The reservation rows carry the order's key and are removed before the order itself, so none is
// left pointing at an order that no longer exists.
void TF_DigitacaoPedido::MainTableBeforeDelete(data::Dataset&) {
    executa(QStringLiteral("DELETE FROM VELDA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
            {{"PEDIDO", MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()}});
}

// Sends the cached notes to the table as soon as they are posted, then lets the cache accept them
// as stored. Without the second call they would still count as pending and be sent again.
void TF_DigitacaoPedido::Q_ObservacoesAfterPost(data::Dataset&) {
    Q_Observacoes->ApplyUpdates();
    Q_Observacoes->CommitUpdates();
}

// ---- Registry situation of the order's customers -----------------------------------------------------------

namespace {
// Returns the text between the first opening and the first closing tag: for '<a>xy</a>' the
// opening is at 0 and the closing at 5, so 2 characters are taken from position 3. Missing tags,
// or a closing one that comes first, give an empty text. A tag with attributes is not recognised.
QString marcaXml(const QString& tag, const QString& xml) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>'), fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const int a = xml.indexOf(abre), f = xml.indexOf(fecha);
    if (a < 0 || f < 0 || f < a) return {};
    return xml.mid(a + abre.size(), f - a - abre.size());
}
}  // namespace

// Answers with a letter: 'H' enabled, 'B' blocked, 'N' not consulted. An answer from the registry
// is recorded with its reply, and a blocking one adds a block to the customer's history, which
// checks 11 and 12 of later saves then find. Nothing is committed here.
QString TF_DigitacaoPedido::ConsultaSituacaoSefazCliente(double codigoCliente, double codigoEmpresa) {
    try {
        auto C = consulta(QStringLiteral("SELECT CGC, UF, TIPO_PESSOA FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
                          {{"CLIENTE", codigoCliente}});
        // The registry is asked about legal persons. Others, and a customer that is not found,
        // count as enabled without a lookup.
        if (C->IsEmpty() || C->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("J"))
            return QStringLiteral("H");
        const QString cnpj = C->FieldByName(QStringLiteral("CGC"))->AsString();
        QString xml;
        const int resultado = ConsultaCNPJ(codigoEmpresa, cnpj, C->FieldByName(QStringLiteral("UF"))->AsString(), xml);
        // A lookup that got no reply with a status (no parameters, no connection, an error text) is not an
        // answer of the registry: nothing is recorded and the order is left "not consulted".
        if (resultado != 0 && resultado != 1 && marcaXml(QStringLiteral("cStat"), xml).trimmed().isEmpty())
            return QStringLiteral("N");
        executa(QStringLiteral("INSERT INTO VELDA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, "
                               "DATA,\n DATA_CRIACAO, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, NOME_ARQUIVO, "
                               "ARQUIVO)\nVALUES (VELDA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, SYSDATE, "
                               "'Z', 0,\n 'Consulta Automática Sefaz', USER, :NOME, :ARQUIVO)"),
                {{"CLIENTE", codigoCliente},
                 {"NOME", cnpj + rtl::HojeNaMaquina().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml")},
                 {"ARQUIVO", xml}});
        // Result 1 is the one that blocks. The other results that get this far carried an answer
        // and leave the customer enabled.
        if (resultado != 1) return QStringLiteral("H");
        // Type 'B' and motive 7 are what the save checks look for, so these two values must stay
        // in step with them.
        executa(QStringLiteral("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,\n"
                               " CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)\n"
                               "VALUES (VELDA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, "
                               "'NEGATIVADO - INATIVO NA SEFAZ', 'B',\n :CLIENTE, USER, 7)"),
                {{"CLIENTE", codigoCliente}});
        return QStringLiteral("B");
    } catch (const rtl::EAbort&) {
        // A deliberate abort has to go on and stop the save. Any other error, in the lookup or
        // while recording it, ends as 'not consulted', so trouble with the registry does not keep
        // an order from being stored.
        throw;
    } catch (...) {
        return QStringLiteral("N");
    }
}

// Does for the remittance customer what check 35 does for the buyer, when the category issues a
// remittance note. In all other cases the stored situation is cleared, so the result for an
// earlier customer or category does not remain on the order.
void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ() {
    auto F = [this](const char* n) { return MainTable->FieldByName(QLatin1String(n)); };
    TF_DigitacaoPedidoDetalhe* detalhe = Detalhe();
    const double remessa = F("CODIGO_CLIENTE_REMESSA")->AsFloat();
    const double categoria = F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat();
    if (remessa > 0 && categoria > 0) {
        const int gera = valor(QStringLiteral("SELECT NVL(GERAR_NOTA_REMESSA, 0) FROM VELDA_VEN.CATEGORIA_PEDIDO "
                                              "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                               {{"CATEGORIA", categoria}})
                             .toInt();
        if (gera == 1 && detalhe && detalhe->ativaConsultaSEFAZ(categoria))
            F("SITUACAO_SEFAZ_REMESSA")->SetAsString(ConsultaSituacaoSefazCliente(remessa, EmpresaSelecionada()));
        else
            F("SITUACAO_SEFAZ_REMESSA")->Clear();
        // The panel shows up for a customer with a motive 7 block anywhere in the history, not
        // just as the latest entry. It is tested after the lookup above, which may have added such
        // a row a moment ago.
        if (detalhe)
            detalhe->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(
                existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE\n"
                                      "   AND TIPO_MOTIVO = 7"),
                       {{"CLIENTE", remessa}}));
    } else {
        F("SITUACAO_SEFAZ_REMESSA")->Clear();
        if (detalhe) detalhe->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
    }
}

// ---- Services for the loading-list screens -------------------------------------------------------------------

QString TF_DigitacaoPedido::RegVenda() {
    // '0' stands for no region, both when another field is searched and when the text is empty, so
    // callers can convert the result to a number without a test.
    const QString texto = Word_Search->Text().trimmed();
    return ComboCampo->ItemIndex() == 6 && !texto.isEmpty() ? texto : QStringLiteral("0");
}

QString TF_DigitacaoPedido::EqpVenda() {
    // Unlike RegVenda this can return an empty text, when the team field is chosen but nothing is
    // typed. MainTableAfterInsert therefore tests for both empty and '0'.
    return ComboCampo->ItemIndex() == 5 ? Word_Search->Text().trimmed() : QStringLiteral("0");
}

// Decides whether an order of this customer may go into a shipment. Without overdue debts the
// answer is yes at once; otherwise the clerk must confirm and a user with the right permission
// must log in. The user and time of the approval are kept in the form's fields for whoever records
// it.
bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa) {
    // Two kinds of debt are joined: unpaid receivables past their due day, and cheques with a
    // return movement that are still open. Both halves also ask for the company's parameter, so a
    // company that does not use this check gets no rows, the same as a customer without debts.
    auto Q = consulta(QStringLiteral(
                          "SELECT * FROM (\n"
                          "SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO NUMERO, T.DATA_VENCIMENTO, T.VALOR\n"
                          "  FROM VELDA_FIN.TITULO_RECEBER T, VELDA_FIN.CLIENTE C, VELDA_FIN.ESPECIE_COBRANCA E\n"
                          " WHERE T.CODIGO_CLIENTE = :CLIENTE AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
                          "   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO IN ('CO', 'CA')\n"
                          "   AND T.DATA_BAIXA IS NULL AND TRUNC(T.DATA_VENCIMENTO) < TRUNC(SYSDATE)\n"
                          "   AND T.CODIGO_EMPRESA_LOCAL = :EMPRESA\n"
                          "   AND EXISTS (SELECT 1 FROM VELDA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA\n"
                          "                  AND P.VALIDA_CLIENTE_DEV_ROMANEIO = 1)\n"
                          "UNION ALL\n"
                          "SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, CH.NUMERO_CHEQUE NUMERO, CH.DATA_VENCIMENTO, CH.VALOR\n"
                          "  FROM VELDA_FIN.CHEQUE_PRE CH, VELDA_FIN.MOVIMENTO_CHEQUE_PRE M, VELDA_FIN.MOTIVO_DEVOLUCAO MD,\n"
                          "       VELDA_FIN.CLIENTE C\n"
                          " WHERE CH.CODIGO_CLIENTE = :CLIENTE AND C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE\n"
                          "   AND M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND M.TIPO = 2\n"
                          "   AND MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO\n"
                          "   AND CH.DATA_BAIXA IS NULL AND CH.CODIGO_EMPRESA = :EMPRESA\n"
                          "   AND EXISTS (SELECT 1 FROM VELDA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA\n"
                          "                  AND P.VALIDA_CLIENTE_DEV_ROMANEIO = 1)\n"
                          ") ORDER BY DATA_VENCIMENTO"),
                      {{"CLIENTE", codigoCliente}, {"EMPRESA", codigoEmpresa}});
    if (Q->IsEmpty()) {
        usuarioInclusaoRomaneio = UsuarioAtual();
        dataInclusaoRomaneio = DataHoraServidor();
        return true;
    }
    // The rows are sorted by due date, so the first one names the oldest debt.
    const QString texto = QStringLiteral("O cliente \"") + Q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString() +
                          QStringLiteral(" - ") + Q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString() +
                          QStringLiteral("\" possui título vencido desde ") +
                          Q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    // Answering No ends here and the order stays out. Yes is not enough by itself, as the login
    // below has to follow.
    if (ui::MessageBox(texto, QStringLiteral(".:Aviso:."), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::mrYes) return false;
    auto* login = new TF_Login_Confirmacao(this);
    bool aceito = false;
    try {
        login->ShowModal();
        if (login->conectou) {
            // The permission is that of the user who has just logged in, not of the clerk at the
            // screen, and it is that user who is recorded. A login given up, or one without the
            // permission, leaves aceito false.
            if (login->permiteClienteDevRomaneio()) {
                usuarioInclusaoRomaneio = login->Usuario->Text();
                dataInclusaoRomaneio = DataHoraServidor();
                aceito = true;
            } else {
                ui::MessageBox(QStringLiteral("O usuário informado não possue permissão para incluir Cliente Inadimplente "
                                              "na Montagem de Romaneio!"),
                               QStringLiteral(".:Aviso:."), ui::MB_OK | ui::MB_ICONERROR);
            }
        }
    } catch (...) {
        // The dialog is freed on the error path too, and the operation stops silently instead of
        // returning a yes or no that was never reached.
        login->Free();
        rtl::Abort();
    }
    login->Free();
    return aceito;
}

// Counts the different freight modalities among a shipment's orders: 0, 0 and 1 make two groups
// and are refused, while three orders with 0 make one. Orders without a modality form a group of
// their own. An empty shipment gives 0 and passes. Needs Q_Parametros open for the company, whose
// setting can switch the check off.
bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio) {
    if (Q_Parametros->FieldByName(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"))->AsInteger() == 0) return true;
    const int grupos = valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT CODIGO_MODALIDADE_FRETE FROM VELDA_VEN.PEDIDO\n"
                                            " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO GROUP BY CODIGO_MODALIDADE_FRETE)"),
                             {{"ROMANEIO", pSequencialRomaneio}})
                           .toInt();
    if (grupos <= 1) return true;
    ui::MessageBox(QStringLiteral("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de "
                                  "Frete diferentes. Verifique!"),
                   QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}
