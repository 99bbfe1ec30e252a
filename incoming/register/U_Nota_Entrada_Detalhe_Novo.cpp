/*
 * Builds the detail screen of one incoming invoice in code and holds the queries behind its tabs.
 * The constructor writes the SQL, lays out header, foot and tabs, lets the Cria and Prepara
 * methods fill that frame, then creates the side dialogs and calls Create() last. Header and foot
 * controls edit the list screen's current note when that screen exists at creation time, otherwise
 * this screen's own source. The short methods at the end switch captions, bindings, locks and
 * visibility to suit the note. The global pointer is shared with the payable-title editor through
 * a hook, so it must be null whenever no screen exists.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"

#include <cmath>
#include "platform/report/Report.h"

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/register/U_Nota_Entrada_Frete_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/register/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// The constructor does not set this pointer, so the code that creates the screen has to. The
// destructor clears it if it still points at the instance being destroyed, and the hook below
// takes null to mean that no detail screen exists.
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace {
// The payable-title editor reads the due-date operation of the detail while it exists.
const bool leDetalhe = [] {
    // This runs while the program's static objects are initialised, long before a detail screen
    // exists. The stored lambda captures nothing and looks the global up at each call, so it stays
    // usable while screens come and go. The title editor gets its data through this hook and need
    // not know the screen's class.
    TF_Titulo_Pagar_Detalhe::LeDetalheNotaEntrada() = [](TF_Titulo_Pagar_Detalhe::DetalheNotaEntrada& d) {
        // With no detail screen the structure is left as the caller filled it, so the caller must
        // look at the result before using the fields.
        if (!F_Nota_Entrada_Detalhe_Novo) return false;
        d.flag = F_Nota_Entrada_Detalhe_Novo->flag;
        d.InsereDataVencimentoTitulo = F_Nota_Entrada_Detalhe_Novo->InsereDataVencimentoTitulo;
        return true;
    };
    // The value has no meaning of its own; it lets the assignment above run as the initialiser of
    // a constant.
    return true;
}();
// The components of the note's composite products, summed per component under its parent material: what the
// note brings of each (item quantity times the composition's), what was received, re-invoiced, complemented,
// returned and adjusted of it; weights only in kilograms, and only parents that are items of the note.
const char* const kRecepcaoFisicaComponentes =
    "SELECT MF.CODIGO_MATERIAL, MF.DESCRICAO, MF.UNIDADE_MEDIDA UNIDADE, X.CODIGO_MATERIAL_PAI,\n"
    "       X.SEQUENCIAL_PRODUTO, SUM(X.QTDE_NOTA) QTDE_NOTA,\n"
    "       CASE WHEN MF.UNIDADE_MEDIDA = 'KG' THEN SUM(X.PESO_NOTA) ELSE 0 END PESO_NOTA,\n"
    "       SUM(X.QTDE_RECEPCAO) QTDE_RECEPCAO,\n"
    "       CASE WHEN MF.UNIDADE_MEDIDA = 'KG' THEN SUM(X.PESO_RECEPCAO) ELSE 0 END PESO_RECEPCAO,\n"
    "       SUM(X.QTDE_REFATURAMENTO) QTDE_REFATURAMENTO,\n"
    "       CASE WHEN MF.UNIDADE_MEDIDA = 'KG' THEN SUM(X.PESO_REFATURAMENTO) ELSE 0 END PESO_REFATURAMENTO,\n"
    "       SUM(X.QTDE_COMPLEMENTO) QTDE_COMPLEMENTO,\n"
    "       CASE WHEN MF.UNIDADE_MEDIDA = 'KG' THEN SUM(X.PESO_COMPLEMENTO) ELSE 0 END PESO_COMPLEMENTO,\n"
    "       SUM(X.QTDE_DEVOLUCAO) QTDE_DEVOLUCAO,\n"
    "       CASE WHEN MF.UNIDADE_MEDIDA = 'KG' THEN SUM(X.PESO_DEVOLUCAO) ELSE 0 END PESO_DEVOLUCAO,\n"
    "       SUM(X.QTDE_AJUSTE_ENTRADA) QTDE_AJUSTE_ENTRADA, SUM(X.QTDE_AJUSTE_SAIDA) QTDE_AJUSTE_SAIDA\n"
    "  FROM (\n"
    // The note itself: each composite item times its composition.
    "        SELECT I.CODIGO_MATERIAL CODIGO_MATERIAL_PAI, C.SEQUENCIAL_PRODUTO_FILHO SEQUENCIAL_PRODUTO,\n"
    "               I.QUANTIDADE * NVL(C.QUANTIDADE, 1) QTDE_NOTA, I.QUANTIDADE * NVL(C.QUANTIDADE, 1) PESO_NOTA,\n"
    "               0 QTDE_RECEPCAO, 0 PESO_RECEPCAO, 0 QTDE_REFATURAMENTO, 0 PESO_REFATURAMENTO,\n"
    "               0 QTDE_COMPLEMENTO, 0 PESO_COMPLEMENTO, 0 QTDE_DEVOLUCAO, 0 PESO_DEVOLUCAO,\n"
    "               0 QTDE_AJUSTE_ENTRADA, 0 QTDE_AJUSTE_SAIDA\n"
    "          FROM VELDA_MAT.ITEM_ENTRADA I\n"
    "          JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    "          JOIN VELDA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO\n"
    "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota\n"
    "        UNION ALL\n"
    // What was counted or moved of each component, hung under every composite product it belongs to.
    "        SELECT MP.CODIGO_MATERIAL, S.SEQUENCIAL_PRODUTO, 0, 0, S.QTDE_RECEPCAO, S.PESO_RECEPCAO,\n"
    "               S.QTDE_REFATURAMENTO, S.PESO_REFATURAMENTO, S.QTDE_COMPLEMENTO, S.PESO_COMPLEMENTO,\n"
    "               S.QTDE_DEVOLUCAO, S.PESO_DEVOLUCAO, S.QTDE_AJUSTE_ENTRADA, S.QTDE_AJUSTE_SAIDA\n"
    "          FROM (\n"
    // Physical reception of materials.
    "                SELECT P.SEQUENCIAL_PRODUTO, R.QUANTIDADE QTDE_RECEPCAO, R.PESO PESO_RECEPCAO,\n"
    "                       0 QTDE_REFATURAMENTO, 0 PESO_REFATURAMENTO, 0 QTDE_COMPLEMENTO, 0 PESO_COMPLEMENTO,\n"
    "                       0 QTDE_DEVOLUCAO, 0 PESO_DEVOLUCAO, 0 QTDE_AJUSTE_ENTRADA, 0 QTDE_AJUSTE_SAIDA\n"
    "                  FROM VELDA_MAT.RECEPCAO_MATERIAL R\n"
    "                  JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = R.CODIGO_MATERIAL\n"
    "                 WHERE R.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota\n"
    "                UNION ALL\n"
    // Physical reception of products linked to the note.
    "                SELECT IR.SEQUENCIAL_PRODUTO, IR.QUANTIDADE, IR.PESO, 0, 0, 0, 0, 0, 0, 0, 0\n"
    "                  FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "                  JOIN VELDA_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_RECEPCAO_PRODUTO = N.ID_RECEPCAO_PRODUTO\n"
    "                 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota\n"
    "                UNION ALL\n"
    // Reception of the return lots of the note's return occurrence reports.
    "                SELECT IL.SEQUENCIAL_PRODUTO, IL.QUANTIDADE, IL.PESO, 0, 0, 0, 0, 0, 0, 0, 0\n"
    "                  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "                  JOIN VELDA_VEN.LOTE_DEVOLUCAO L ON L.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
    "                  JOIN VELDA_VEN.ITEM_LOTE_DEVOLUCAO IL ON IL.ID_LOTE_DEVOLUCAO = L.ID_LOTE_DEVOLUCAO\n"
    "                 WHERE B.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota\n"
    "                UNION ALL\n"
    // Re-invoicing of those reports: the outgoing notes of the re-invoiced orders.
    "                SELECT ISP.SEQUENCIAL_PRODUTO, 0, 0, ISP.QUANTIDADE, ISP.PESO, 0, 0, 0, 0, 0, 0\n"
    "                  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "                  JOIN VELDA_VEN.BOLETIM_PEDIDO_REFATURADO BR ON BR.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
    "                  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = BR.SEQUENCIAL_PEDIDO\n"
    "                  JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "                 WHERE B.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota\n"
    "                UNION ALL\n"
    // Closed complement notes of this note.
    "                SELECT P.SEQUENCIAL_PRODUTO, 0, 0, 0, 0, IC.QUANTIDADE, IC.QUANTIDADE, 0, 0, 0, 0\n"
    "                  FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "                  JOIN VELDA_MAT.NOTA_ENTRADA NC ON NC.NOTA_COMPLEMENTO = N.NOTA_ENTRADA\n"
    "                   AND NC.SERIE_COMPLEMENTO = N.SERIE AND NC.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "                   AND NC.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR AND NC.SITUACAO = 'F'\n"
    "                  JOIN VELDA_MAT.ITEM_ENTRADA IC ON IC.SEQUENCIAL_NOTA_ENTRADA = NC.SEQUENCIAL_NOTA_ENTRADA\n"
    "                  JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
    "                 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota\n"
    "                UNION ALL\n"
    // Issued return notes of this note.
    "                SELECT ISP.SEQUENCIAL_PRODUTO, 0, 0, 0, 0, 0, 0, ISP.QUANTIDADE, ISP.PESO, 0, 0\n"
    "                  FROM VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO E\n"
    "                  JOIN VELDA_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO\n"
    "                  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA\n"
    "                   AND NS.SITUACAO = 'I'\n"
    "                  JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "                 WHERE E.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota\n"
    "                UNION ALL\n"
    // The note's stock adjustments.
    "                SELECT P.SEQUENCIAL_PRODUTO, 0, 0, 0, 0, 0, 0, 0, 0,\n"
    "                       CASE WHEN A.OPERACAO = 'E' THEN A.QUANTIDADE ELSE 0 END,\n"
    "                       CASE WHEN A.OPERACAO = 'S' THEN A.QUANTIDADE ELSE 0 END\n"
    "                  FROM VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A\n"
    "                  JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = A.CODIGO_MATERIAL\n"
    "                 WHERE A.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota) S\n"
    "          JOIN VELDA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO_FILHO = S.SEQUENCIAL_PRODUTO\n"
    "          JOIN VELDA_MAT.MATERIAL MP ON MP.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO) X\n"
    "  JOIN VELDA_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELDA_MAT.MATERIAL MF ON MF.CODIGO_MATERIAL = PF.CODIGO_MATERIAL\n"
    " WHERE X.CODIGO_MATERIAL_PAI IN (SELECT I2.CODIGO_MATERIAL FROM VELDA_MAT.ITEM_ENTRADA I2\n"
    "                                  WHERE I2.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota)\n"
    " GROUP BY X.SEQUENCIAL_PRODUTO, MF.DESCRICAO, MF.UNIDADE_MEDIDA, X.CODIGO_MATERIAL_PAI, MF.CODIGO_MATERIAL\n"
    " ORDER BY X.CODIGO_MATERIAL_PAI";

// The note's payable titles: its own without an applied amount, then those applied to it, by due date.
const char* const kTitulosPagarNota =
    "SELECT * FROM (\n"
    "SELECT V.*, T.ORIGEM, T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.CODIGO_INDICE, T.DESPESAS, T.VALOR_PAGO,\n"
    "       T.SEQUENCIAL_NOTA_ENTRADA, I.CIFRA, V.VALOR VALOR_TITULO,\n"
    "       (SELECT SUM(T2.VALOR) FROM VELDA_FIN.TITULO_PAGAR T2\n"
    "         WHERE T2.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
    "           AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
    "                            WHERE VN.SEQUENCIAL_TITULO_PAGAR = T2.SEQUENCIAL_TITULO_PAGAR)) VALOR_TOTAL\n"
    "  FROM VELDA_FIN.V_TITULO_PAGAR V\n"
    "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
    "                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
    "UNION ALL\n"
    "SELECT V.*, T.ORIGEM, T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.CODIGO_INDICE, T.DESPESAS, T.VALOR_PAGO,\n"
    "       T.SEQUENCIAL_NOTA_ENTRADA, I.CIFRA, VN.VALOR_PAGO VALOR_TITULO,\n"
    "       (SELECT SUM(VN2.VALOR_PAGO) FROM VELDA_MAT.VENCIMENTOS_NOTA VN2\n"
    "         WHERE VN2.SEQUENCIAL_NOTA_ENTRADA = :nota) VALOR_TOTAL\n"
    "  FROM VELDA_FIN.V_TITULO_PAGAR V\n"
    "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN VELDA_MAT.VENCIMENTOS_NOTA VN ON VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
    " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
    ") X ORDER BY DATA_VENCIMENTO";

}  // namespace
// One function shared by all instances, empty until other code assigns it. Calling an empty
// std::function throws std::bad_function_call, so test it before a call.
std::function<void(double)> TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento;

// Builds the whole screen, and the order of the parts matters. Queries get their SQL before
// anything can open them, tabs and groups exist before the methods that fill them run, and the
// side dialogs come after the data sources they bind to. Controls are created with this as owner
// and a panel, group or tab as parent, so positions given in SetBounds count from that parent and
// not from the form.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Novo")),
      Q_Item_Entrada(&Data_Base(), "Q_Item_Entrada"),
      qryOrdCompAnimais(&Data_Base(), "qryOrdCompAnimais"),
      Q_ContaContabil(&Data_Base(), "Q_ContaContabil"),
      Q_NumeroNFe(&Data_Base(), "Q_NumeroNFe"),
      DS_MainTable(nullptr, QStringLiteral("DS_MainTable")),
      Q_UF(&Data_Base(), "Q_UF"),
      DS_UF(nullptr, QStringLiteral("DS_UF")),
      Q_TipoDocRelacionados(&Data_Base(), "Q_TipoDocRelacionados"),
      DS_TipoDocRelacionados(nullptr, QStringLiteral("DS_TipoDocRelacionados")),
      q_DocumentosRelacionados(&Data_Base(), "q_DocumentosRelacionados"),
      DS_DocumentosRelacionados(nullptr, QStringLiteral("DS_DocumentosRelacionados")),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_Grid_Tributacao(&Data_Base(), "Q_Grid_Tributacao"),
      DS_Grid_Tributacao(nullptr, QStringLiteral("DS_Grid_Tributacao")),
      Q_Outra_Tributacao(&Data_Base(), "Q_Outra_Tributacao"),
      DS_Outra_Tributacao(nullptr, QStringLiteral("DS_Outra_Tributacao")),
      Q_DistribuicaoCusto(&Data_Base(), "Q_DistribuicaoCusto"),
      DS_DistribuicaoCusto(nullptr, QStringLiteral("DS_DistribuicaoCusto")),
      Q_CartaFrete(&Data_Base(), "Q_CartaFrete"),
      DS_CartaFrete(nullptr, QStringLiteral("DS_CartaFrete")),
      Q_ItensOrdemCompra(&Data_Base(), "Q_ItensOrdemCompra"),
      DS_ItensOrdemCompra(nullptr, QStringLiteral("DS_ItensOrdemCompra")) {
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    SetClientWidth(760);
    SetClientHeight(300);
    // Besides the table's columns the query brings descriptions, which come through LEFT JOINs so
    // that an item without a material, asset or warehouse still appears. The release flags get a
    // second name ending in 1 because I.* already returns the plain one; a null flag reads as 0
    // there. The exporter's supplier is read by subselects with MIN, since one entity may have
    // several supplier rows: with three of them a join would list the item three times. The
    // constant 0 columns are placeholders that have no value in the database.
    Q_Item_Entrada.SQL().SetText(QStringLiteral(
        "SELECT I.*, 0 SELECIONADO, M.DESCRICAO NOME_MATERIAL, M.UTILIZA_LOTE_VALIDADE,\n"
        "       NVL(I.LIBERADO_VALOR_ICMS_NFE, 0) LIBERADO_VALOR_ICMS_NFE1, NVL(I.LIBERADO_VALOR_IPI_NFE, 0) "
        "LIBERADO_VALOR_IPI_NFE1,\n"
        "       NVL(I.LIBERADO_VALOR_PIS_NFE, 0) LIBERADO_VALOR_PIS_NFE1, NVL(I.LIBERADO_VALOR_COFINS_NFE, 0) "
        "LIBERADO_VALOR_COFINS_NFE1,\n"
        "       NVL(I.LIBERADO_VALOR_ISS, 0) LIBERADO_VALOR_ISS1,\n"
        "       TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO, NVL(TI.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS,\n"
        "       RS.DESCRICAO DESCRICAO_TIPO_SERVICO, 0 PREV_TOTAL_PRINCIPAL, 0 PREV_TOTAL_ADICIONAL, 0 PREV_TOTAL_GERAL,\n"
        "       NVL(I.LIBERA_VALOR_DESONERACAO, 0) LIBERA_VALOR_DESONERACAO1, M.CODIGO_PRODUTO_ANP,\n"
        "       NAT.NOME DESCRICAO_NATUREZA_OPERACAO, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA,\n"
        "       BC.DESCRICAO DESCRICAO_BASE_CREDITO, TC.DESCRICAO DESCRICAO_TIPO_CREDITO,\n"
        // The note's values, which the item's unit cost spreads over it.
        "       N.CODIGO_EMPRESA, N.CODIGO_FORNECEDOR, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,\n"
        "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA,\n"
        "       A.NOME NOME_ALMOXARIFADO, NS.NOTA_SAIDA NOTA_REMESSA, UM.DESCRICAO DESC_UNIDADE_ENTRADA,\n"
        // The fixed asset's code and the descriptions of its category, brand, model, cost object and place.
        "       BEM.CODIGO_BEM, CB.DESCRICAO DESC_CATEGORIA, CB.CALCULAR_DEPRECIACAO, MB.DESCRICAO DESC_MARCA_BEM,\n"
        "       MOB.DESCRICAO DESC_MODELO_BEM, OCB.DESCRICAO DESC_OBJETO_CUSTO, LB.DESCRICAO DESC_LOCAL,\n"
        // The import declaration's names: clearance state, exporter (a supplier's entity), intermediary.
        "       (SELECT E.NOME FROM VELDA_MAT.ESTADO E WHERE E.UF = I.UF_DESEMBARACO) UF_DESEMBARACO_DESCRICAO,\n"
        "       (SELECT MIN(FE.CODIGO_FORNECEDOR) FROM VELDA_MAT.FORNECEDOR FE\n"
        "         WHERE FE.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR) CODIGO_FORNECEDOR_EXPORTADOR,\n"
        "       (SELECT MIN(FE.RAZAO_SOCIAL) FROM VELDA_MAT.FORNECEDOR FE\n"
        "         WHERE FE.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR) RAZAO_FORNECEDOR_EXPORTADOR,\n"
        "       (SELECT EI.NOME FROM VELDA_VEN.ENTIDADE EI WHERE EI.ID_ENTIDADE = I.IMPORT_ID_ENTIDADE_INTER) "
        "NOME_INTERMEDIADOR\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA I LEFT JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
        "  LEFT JOIN VELDA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO\n"
        "  LEFT JOIN VELDA_FIS.V_REINF_CLASSIFICACAO_SERVICOS RS ON RS.CODIGO = I.CODIGO_TIPO_SERVICO\n"
        "  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO NAT ON NAT.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN VELDA_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_BASE_CREDITO = I.CODIGO_BASE_CREDITO\n"
        "  LEFT JOIN VELDA_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_TIPO_CREDITO = I.CODIGO_TIPO_CREDITO\n"
        "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN VELDA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
        "  LEFT JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = I.UNIDADE_ENTRADA\n"
        "  LEFT JOIN VELDA_FIS.BEM BEM ON BEM.ID_BEM = I.ID_BEM\n"
        "  LEFT JOIN VELDA_FIS.CATEGORIA CB ON CB.ID_CATEGORIA = I.ID_CATEGORIA_BEM\n"
        "  LEFT JOIN VELDA_FIS.MARCA_BEM MB ON MB.ID_MARCA_BEM = I.ID_MARCA_BEM\n"
        "  LEFT JOIN VELDA_FIS.MODELO_BEM MOB ON MOB.ID_MODELO_BEM = I.ID_MODELO_BEM\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OCB ON OCB.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM\n"
        "  LEFT JOIN VELDA_FIS.LOCAL LB ON LB.ID_LOCAL = I.ID_LOCAL_BEM\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"));
    PreparaItens();
    DS_Item_Entrada.SetDataSet(&Q_Item_Entrada);
    // Opening this query calls the database function for the given company and note type, so a
    // reopen calls it again; it is not a plain read of a table.
    Q_NumeroNFe.SQL().SetText(
        QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO FROM DUAL"));
    DS_UF.SetDataSet(&Q_UF);
    // The added null row lets the user empty the destination state again. Oracle sorts nulls last
    // in ascending order, so the blank entry stands at the end of the list.
    Q_UF.SQL().SetText(QStringLiteral(
        "SELECT UF FROM VELDA_MAT.ESTADO UNION SELECT NULL UF FROM DUAL ORDER BY 1"));
    // The financial parameters come by LEFT JOIN, so a company without a row there still returns
    // its sales parameters, with UTILIZA_COMPENSACAO_FINANCEIRA as 0. A company without sales
    // parameters returns no row at all, even if it has financial ones.
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT V.SERIE_MATERIA_PRIMA, V.ESPECIE_MATERIA_PRIMA, V.VERSAO_XML_NFE, NVL(V.CONTROLA_NUMERACAO_NOTA, 0) CONTROLA_NUMERACAO_NOTA,\n"
        "       V.ESPECIE_DEVOLUCAO_SAIDA, V.SERIE_DEVOLUCAO_SAIDA, V.SERIE_NFE_ENT_PRODUTOR_RURAL,\n"
        "       V.ESPECIE_NFE_ENT_PRODUTOR_RURAL, V.FECHAMENTO_FRETE_FATURAMENTO,\n"
        "       NVL(FP.UTILIZA_COMPENSACAO_FINANCEIRA, 0) UTILIZA_COMPENSACAO_FINANCEIRA\n"
        "  FROM VELDA_VEN.PARAMETROS V\n"
        "  LEFT JOIN VELDA_FIN.PARAMETROS FP ON FP.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
        " WHERE V.CODIGO_EMPRESA = :codigo_empresa"));
    // The livestock purchase orders and the accounting account come with their own tabs.
    qryOrdCompAnimais.SQL().SetText(
        QStringLiteral("SELECT * FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = "
                       ":sequencial_nota_entrada AND 1 = 0"));
    Q_ContaContabil.SQL().SetText(
        QStringLiteral("SELECT CODIGO_CONTA_CONTABIL, POSSUI_CENTRO_CUSTO, POSSUI_OBJETO_CUSTO FROM "
                       "VELDA_FIS.CONTA_CONTABIL\n"
                       " WHERE CONTA = :conta"));

    // The header: Panel1 with the note's fields on the left and its groups on the right.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    // This replaces the 760 by 300 set at the start. The header needs the full 900: its left half
    // is 640 wide and its right half starts at 640 and is 260 wide. Widening one half means moving
    // the other and changing this number.
    SetClientWidth(900);
    SetClientHeight(660);
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(220);
    pnTopoEsquerdo = new ui::Panel(this, QStringLiteral("pnTopoEsquerdo"), Panel1);
    pnTopoEsquerdo->SetBounds(0, 0, 640, 220);
    ui::Control* cabecalho = pnTopoEsquerdo;
    // The four helpers take cabecalho by reference, so pointing that variable at another panel
    // sends the labels, edits, texts and buttons that follow to it. Forgetting to set it back puts
    // the next controls into the wrong panel. The references stay valid because the helpers are
    // used only while the constructor runs.
    auto rotulo = [this, &cabecalho](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, cabecalho);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    // In contrast to the parent, the data source is fixed once: fonte is the list screen's source
    // if that screen exists now, otherwise DS_MainTable. A list screen created later does not
    // change the binding of the controls made here.
    auto edit = [this, &cabecalho, fonte](const QString& nome, const QString& campo, int x, int y,
                                          int largura) {
        auto* e = new ui::DBEdit(this, nome, cabecalho);
        e->SetBounds(x, y, largura, 21);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
        return e;
    };
    auto texto = [this, &cabecalho, fonte](const QString& nome, const QString& campo, int x, int y,
                                           int largura) {
        auto* t = new ui::DBText(this, nome, cabecalho);
        t->SetBounds(x, y, largura, 17);
        t->SetDataSource(fonte);
        t->SetDataField(campo);
        return t;
    };
    auto botao = [this, &cabecalho](const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, cabecalho);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    // Row 1: company, dates, category.
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Empresa"), 8, 4, 60);
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("CODIGO_EMPRESA"), 8, 20, 50);
    b_empresa = botao(QStringLiteral("b_empresa"), 60, 20);
    DBText2 = texto(QStringLiteral("DBText2"), QStringLiteral("RAZAO_SOCIAL_EMPRESA"), 88, 24, 150);
    LabelEntrada = rotulo(QStringLiteral("LabelEntrada"), QStringLiteral("Entrada"), 244, 4, 60);
    // The date fields have their own editor class, so they are bound by hand instead of through
    // the edit helper, but they must use the same fonte to stay on the same record.
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"), cabecalho);
    DBDateEdit1->SetBounds(244, 20, 95, 21);
    DBDateEdit1->SetDataSource(fonte);
    DBDateEdit1->SetDataField(QStringLiteral("DATA_ENTRADA"));
    LabelEmissao = rotulo(QStringLiteral("LabelEmissao"), QStringLiteral("Emissão"), 344, 4, 60);
    dbDataEmissao = new ui::DBDateEdit(this, QStringLiteral("dbDataEmissao"), cabecalho);
    dbDataEmissao->SetBounds(344, 20, 95, 21);
    dbDataEmissao->SetDataSource(fonte);
    dbDataEmissao->SetDataField(QStringLiteral("DATA_EMISSAO"));
    Label28 = rotulo(QStringLiteral("Label28"), QStringLiteral("Categoria"), 444, 4, 60);
    DBEdit28 = edit(QStringLiteral("DBEdit28"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), 444, 20, 50);
    b_categoria = botao(QStringLiteral("b_categoria"), 496, 20);
    dbcategoria = texto(QStringLiteral("dbcategoria"), QStringLiteral("NOME_CATEGORIA"), 444, 44, 190);
    // Row 2: participant.
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Fornecedor"), 8, 56, 80);
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_FORNECEDOR"), 8, 72, 70);
    DBEdtCNPJPessoa = edit(QStringLiteral("DBEdtCNPJPessoa"), QStringLiteral("CGC_FORNECEDOR"), 82, 72, 120);
    b_fornecedor = botao(QStringLiteral("b_fornecedor"), 204, 72);
    // No field is given here because it depends on whether the participant is a supplier or a
    // customer. HabilitaFornecedorOuCliente sets it, and is called once near the end of this
    // constructor.
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), cabecalho);
    DBText1->SetBounds(232, 76, 400, 17);
    DBText1->SetDataSource(fonte);
    // Row 3: the participant's rural property.
    panel_propriedade = new ui::Panel(this, QStringLiteral("panel_propriedade"), cabecalho);
    panel_propriedade->SetBounds(8, 96, 624, 24);
    // From here positions count from the property panel, which itself starts at 8. The edit at 74
    // therefore lands at 82 in the header, in line with the participant's CNPJ edit above it.
    cabecalho = panel_propriedade;
    rotulo(QStringLiteral("Label60"), QStringLiteral("Propriedade"), 0, 4, 70);
    DBEdit32 = edit(QStringLiteral("DBEdit32"), QStringLiteral("ID_PROPRIEDADE_RURAL"), 74, 1, 60);
    b_propriedade = botao(QStringLiteral("b_propriedade"), 136, 1);
    DBText15 = texto(QStringLiteral("DBText15"), QStringLiteral("DESC_PROPRIEDADE_RURAL"), 164, 4, 400);
    // The row is hidden as a whole through its panel, so the label, edit, button and text in it
    // need no visibility calls of their own.
    panel_propriedade->SetVisible(false);
    // Back to the left header half. Left on the property panel, the next row with its top at 122
    // would fall outside a hidden panel that is 24 high.
    cabecalho = pnTopoEsquerdo;
    // Row 4: model, species, series, number, document, complement.
    LabelModelo = rotulo(QStringLiteral("LabelModelo"), QStringLiteral("Modelo"), 8, 122, 44);
    DBEdtModeloDocumento =
        edit(QStringLiteral("DBEdtModeloDocumento"), QStringLiteral("CODIGO_MODELO_DOCUMENTO"), 8, 138, 40);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Espécie"), 56, 122, 50);
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("ESPECIE"), 56, 138, 60);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Série"), 120, 122, 40);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("SERIE"), 120, 138, 40);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Número"), 164, 122, 60);
    DBEdit4 = edit(QStringLiteral("DBEdit4"), QStringLiteral("NOTA_ENTRADA"), 164, 138, 70);
    Label25 = rotulo(QStringLiteral("Label25"), QStringLiteral("Documento"), 240, 122, 70);
    DBEdit25 = edit(QStringLiteral("DBEdit25"), QStringLiteral("DOCUMENTO"), 240, 138, 70);
    Label29 = rotulo(QStringLiteral("Label29"), QStringLiteral("Complemento"), 316, 122, 80);
    DBEdit30 = edit(QStringLiteral("DBEdit30"), QStringLiteral("NUMERO_COMPLEMENTO"), 316, 138, 70);
    // Row 5: access key.
    LabelChave = rotulo(QStringLiteral("LabelChave"), QStringLiteral("Chave de acesso"), 8, 164, 100);
    DBEdit_ChaveAcessoNFe =
        edit(QStringLiteral("DBEdit_ChaveAcessoNFe"), QStringLiteral("CHAVE_ACESSO_NFE"), 8, 180, 330);
    imgChaveValidaSefaz = new ui::Image(this, QStringLiteral("imgChaveValidaSefaz"), cabecalho);
    imgChaveValidaSefaz->SetBounds(344, 180, 21, 21);
    imgChaveValidaSefaz->SetHint(QStringLiteral("Nota Importada, válida no SEFAZ"));
    imgChaveValidaSefaz->SetVisible(false);

    // Row 4, right: origin note of a complement, destination state of a freight note.
    LblNFOrigem = rotulo(QStringLiteral("LblNFOrigem"), QStringLiteral("NF Origem"), 392, 122, 70);
    dbNFOrigem = edit(QStringLiteral("dbNFOrigem"), QStringLiteral("NOTA_COMPLEMENTO"), 392, 138, 70);
    b_NF_Origem = botao(QStringLiteral("b_NF_Origem"), 464, 138);
    LblSerieComplemento = rotulo(QStringLiteral("LblSerieComplemento"), QStringLiteral("Série"), 490, 122, 40);
    dbSerieOrigem = edit(QStringLiteral("dbSerieOrigem"), QStringLiteral("SERIE_COMPLEMENTO"), 490, 138, 40);
    // The five controls for the origin note belong together and start hidden; code that shows one
    // of them should show the other four as well.
    for (ui::Control* c : std::initializer_list<ui::Control*>{LblNFOrigem, dbNFOrigem, b_NF_Origem,
                                                                LblSerieComplemento, dbSerieOrigem})
        c->SetVisible(false);
    Label63 = rotulo(QStringLiteral("Label63"), QStringLiteral("UF Destino"), 540, 122, 70);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), cabecalho);
    DBLookupComboBox1->SetBounds(540, 138, 60, 21);
    DBLookupComboBox1->SetDataSource(fonte);
    DBLookupComboBox1->SetDataField(QStringLiteral("UF_DESTINO"));
    // The list offers the states of Q_UF. Key and display field are the same column, so the field
    // stores the two letters it shows, and choosing the blank row stores null.
    DBLookupComboBox1->SetListSource(&DS_UF);
    DBLookupComboBox1->SetKeyField(QStringLiteral("UF"));
    DBLookupComboBox1->SetListField(QStringLiteral("UF"));
    Label63->SetVisible(false);
    DBLookupComboBox1->SetVisible(false);
    // Row 5, right: currency.
    Label31 = rotulo(QStringLiteral("Label31"), QStringLiteral("Moeda"), 392, 164, 50);
    DBEdit31 = edit(QStringLiteral("DBEdit31"), QStringLiteral("CODIGO_INDICE"), 392, 180, 40);
    b_moeda = botao(QStringLiteral("b_moeda"), 434, 180);
    texto(QStringLiteral("DBText31"), QStringLiteral("DESCRICAO_INDICE"), 460, 184, 174);
    // The placeholders lie over the participant edits while both are empty.
    edtCodTransparente = new ui::Edit(this, QStringLiteral("edtCodTransparente"), pnTopoEsquerdo);
    // These are the bounds of DBEdit1, and the second placeholder has those of DBEdtCNPJPessoa.
    // Moving or resizing an edit without its placeholder would leave the hint text beside the
    // field or covering only a part of it.
    edtCodTransparente->SetBounds(8, 72, 70, 21);
    edtCodTransparente->SetText(QStringLiteral("Código"));
    edtCNPJTransparente = new ui::Edit(this, QStringLiteral("edtCNPJTransparente"), pnTopoEsquerdo);
    edtCNPJTransparente->SetBounds(82, 72, 120, 21);
    edtCNPJTransparente->SetText(QStringLiteral("CNPJ"));
    for (ui::Edit* e : {edtCodTransparente, edtCNPJTransparente}) {
        e->SetColor(ui::clWindow);
        // Tab must reach the real edits, so the placeholders are no tab stops. They can still be
        // entered by a mouse click, which is why they have enter handlers.
        e->SetTabStop(false);
        e->SetFontColor(ui::clGray);
    }
    // The controls are named by text, so renaming a placeholder or an edit has to be repeated
    // here; the compiler will not notice a difference.
    AllowOverlap(QStringLiteral("edtCodTransparente"), QStringLiteral("DBEdit1"));
    AllowOverlap(QStringLiteral("edtCNPJTransparente"), QStringLiteral("DBEdtCNPJPessoa"));
    edtCodTransparente->OnEnter = [this](ui::Component& s) { edtCodTransparenteEnter(s); };
    edtCNPJTransparente->OnEnter = [this](ui::Component& s) { edtCNPJTransparenteEnter(s); };
    edtCodTransparente->OnExit = [this](ui::Component& s) { edtCodTransparenteExit(s); };
    // Both placeholders share one exit handler, so its logic has to suit the code and the CNPJ
    // field alike.
    edtCNPJTransparente->OnExit = [this](ui::Component& s) { edtCodTransparenteExit(s); };

    // The right-hand groups, stacked from the top; each category shows the ones it uses.
    pnTopoDireito = new ui::Panel(this, QStringLiteral("pnTopoDireito"), Panel1);
    pnTopoDireito->SetBounds(640, 0, 260, 220);
    // The groups and panels stacked here would together be 554 high, while the header has 220, so
    // they cannot all be shown at once. Visible from the start are just the purchase order group
    // and the situation group, 70 + 44 = 114. When a category shows further groups, check that
    // their heights still fit into the remaining 106.
    auto grupo = [this](const QString& nome, const QString& titulo, int altura) {
        auto* g = new ui::GroupBox(this, nome, pnTopoDireito);
        g->SetCaption(titulo);
        g->SetAlign(ui::alTop);
        g->SetHeight(altura);
        return g;
    };
    // Same stacking as grupo but without a frame and title, for parts that need a single row of
    // 26.
    auto painel = [this](const QString& nome, int altura) {
        auto* p = new ui::Panel(this, nome, pnTopoDireito);
        p->SetAlign(ui::alTop);
        p->SetHeight(altura);
        return p;
    };
    PnRecepcao = painel(QStringLiteral("PnRecepcao"), 26);
    cabecalho = PnRecepcao;
    rotulo(QStringLiteral("Label64"), QStringLiteral("Recepção Produto"), 4, 5, 110);
    DBEdit16 = edit(QStringLiteral("DBEdit16"), QStringLiteral("ID_RECEPCAO_PRODUTO"), 116, 2, 80);
    SpeedButton7 = botao(QStringLiteral("SpeedButton7"), 198, 2);
    SpeedButton5 = botao(QStringLiteral("SpeedButton5"), 222, 2);
    PnRecepcao->SetVisible(false);
    GroupBox1 = grupo(QStringLiteral("GroupBox1"), QStringLiteral("Ordem Compra"), 70);
    // The requester sits on a panel of its own inside the purchase order group, so it can be
    // hidden while the group itself stays visible.
    panel_Solicitante = new ui::Panel(this, QStringLiteral("panel_Solicitante"), GroupBox1);
    panel_Solicitante->SetBounds(4, 18, 244, 46);
    cabecalho = panel_Solicitante;
    Label11 = rotulo(QStringLiteral("Label11"), QStringLiteral("Solicitante"), 2, 2, 80);
    DBEdit11 = edit(QStringLiteral("DBEdit11"), QStringLiteral("CODIGO_FUNCIONARIO"), 2, 20, 70);
    b_solicitante = botao(QStringLiteral("b_solicitante"), 74, 20);
    texto(QStringLiteral("DBText16"), QStringLiteral("NOME"), 100, 24, 140);
    panel_Solicitante->SetVisible(false);
    GroupBox6 = grupo(QStringLiteral("GroupBox6"), QStringLiteral("Boletim Ocorrência"), 110);
    cabecalho = GroupBox6;
    SpeedButton8 = new ui::SpeedButton(this, QStringLiteral("SpeedButton8"), GroupBox6);
    SpeedButton8->SetCaption(QStringLiteral("+"));
    SpeedButton8->SetHint(QStringLiteral("Adiciona"));
    SpeedButton8->SetBounds(200, 16, 23, 22);
    SpeedButton9 = new ui::SpeedButton(this, QStringLiteral("SpeedButton9"), GroupBox6);
    SpeedButton9->SetCaption(QStringLiteral("-"));
    SpeedButton9->SetHint(QStringLiteral("Exclui"));
    SpeedButton9->SetBounds(225, 16, 23, 22);
    GroupBox6->SetVisible(false);
    GRB_RegraFinanceira = grupo(QStringLiteral("GRB_RegraFinanceira"), QStringLiteral("Regra Financeira"), 44);
    cabecalho = GRB_RegraFinanceira;
    cxDB_RegraFinanceira = new ui::cxDBRadioGroup(this, QStringLiteral("cxDB_RegraFinanceira"), GRB_RegraFinanceira);
    cxDB_RegraFinanceira->SetBounds(6, 16, 244, 24);
    cxDB_RegraFinanceira->SetColumns(2);
    cxDB_RegraFinanceira->SetItems({QStringLiteral("Reembolso"), QStringLiteral("Compensação")});
    // Items and values are paired by position: the first choice stores R and the second C.
    // Reordering or inserting in one list without the other would store the wrong rule for the
    // note.
    cxDB_RegraFinanceira->SetValues({QStringLiteral("R"), QStringLiteral("C")});
    cxDB_RegraFinanceira->SetDataSource(fonte);
    cxDB_RegraFinanceira->SetDataField(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"));
    GRB_RegraFinanceira->SetVisible(false);
    gbOrdemAbastecimento = grupo(QStringLiteral("gbOrdemAbastecimento"), QStringLiteral("Ordem Abastecimento"), 30);
    gbOrdemAbastecimento->SetVisible(false);
    groupOrdemCompraAnimais = grupo(QStringLiteral("groupOrdemCompraAnimais"), QStringLiteral("Ordem Compra Animais"), 44);
    btnAdicionaOc = new ui::SpeedButton(this, QStringLiteral("btnAdicionaOc"), groupOrdemCompraAnimais);
    btnAdicionaOc->SetCaption(QStringLiteral("+"));
    btnAdicionaOc->SetBounds(6, 16, 23, 22);
    btnExcluiOc = new ui::SpeedButton(this, QStringLiteral("btnExcluiOc"), groupOrdemCompraAnimais);
    btnExcluiOc->SetCaption(QStringLiteral("-"));
    btnExcluiOc->SetBounds(31, 16, 23, 22);
    groupOrdemCompraAnimais->SetVisible(false);
    grbContratoDespesas = grupo(QStringLiteral("grbContratoDespesas"), QStringLiteral("Contrato Despesas"), 90);
    grbContratoDespesas->SetVisible(false);
    PnlContaCorrente = painel(QStringLiteral("PnlContaCorrente"), 26);
    cabecalho = PnlContaCorrente;
    rotulo(QStringLiteral("Label65"), QStringLiteral("Fechamento Comissão"), 4, 5, 130);
    PnlContaCorrente->SetVisible(false);
    Pnl_FechamentoComissaEntidade = painel(QStringLiteral("Pnl_FechamentoComissaEntidade"), 26);
    cabecalho = Pnl_FechamentoComissaEntidade;
    Lb_ComissaoEntidade = rotulo(QStringLiteral("Lb_ComissaoEntidade"), QStringLiteral("Fechamento Comissão Compra"), 4, 5, 180);
    Pnl_FechamentoComissaEntidade->SetVisible(false);
    gbCartaFrete = grupo(QStringLiteral("gbCartaFrete"), QStringLiteral("Carta Frete"), 44);
    gbCartaFrete->SetVisible(false);
    GroupBox5 = grupo(QStringLiteral("GroupBox5"), QStringLiteral("Situação"), 44);
    DBText5 = new ui::DBText(this, QStringLiteral("DBText5"), GroupBox5);
    DBText5->SetBounds(8, 20, 236, 17);
    DBText5->SetDataSource(fonte);
    DBText5->SetDataField(QStringLiteral("DESCRICAO_SITUACAO"));
    // Closing and the payment protocol sit on the tool bar, outside the header's locks.
    b_conferir_nota = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_conferir_nota"), QStringLiteral("&Fechar Nota"),
                                     QStringLiteral("Fecha/Reabre a Nota"));
    b_conferir_nota->OnClick = [this](ui::Component& s) { b_conferir_notaClick(s); };
    btnProtocolo = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnProtocolo"), QStringLiteral("Protocolo"),
                                  QStringLiteral("Imprime Protocolo de Pagamento"));
    // The tool bar is arranged once both buttons have been added, so that the new arrangement
    // takes them in.
    ToolBar1->Arrange();

    // The lower header area: transport, accounting and energy data of the note.
    pnlPageControl2 = new ui::Panel(this, QStringLiteral("pnlPageControl2"), this);
    pnlPageControl2->SetAlign(ui::alTop);
    // While this area is hidden it takes no room. Once shown it takes 120 from the tabs below, as
    // those fill whatever height the aligned panels leave.
    pnlPageControl2->SetHeight(120);
    PageControl2 = new ui::PageControl(this, QStringLiteral("PageControl2"), pnlPageControl2);
    PageControl2->SetAlign(ui::alClient);
    tbsTransporte = new ui::TabSheet(this, QStringLiteral("tbsTransporte"), PageControl2);
    tbsTransporte->SetCaption(QStringLiteral("Transporte"));
    tbsContabil = new ui::TabSheet(this, QStringLiteral("tbsContabil"), PageControl2);
    tbsContabil->SetCaption(QStringLiteral("Contábil"));
    PnlOBjCustoEmpenho = new ui::Panel(this, QStringLiteral("PnlOBjCustoEmpenho"), tbsContabil);
    PnlOBjCustoEmpenho->SetAlign(ui::alClient);
    cabecalho = PnlOBjCustoEmpenho;
    tbsEnergia = new ui::TabSheet(this, QStringLiteral("tbsEnergia"), PageControl2);
    tbsEnergia->SetCaption(QStringLiteral("Energia"));
    // Tabs and panel start hidden. Code that shows or hides one of these tabs has to call
    // exibePageControlInferior afterwards, because a visible tab on a hidden panel still cannot be
    // seen.
    for (ui::TabSheet* t : {tbsTransporte, tbsContabil, tbsEnergia}) t->SetTabVisible(false);
    pnlPageControl2->SetVisible(false);

    // The note's values at the foot, under the observation and the tax authority's information.
    Panel35 = new ui::Panel(this, QStringLiteral("Panel35"), this);
    Panel35->SetAlign(ui::alBottom);
    // Panel35 is split in two: the tax authority's information takes 440 on the right when it is
    // shown, and the observation fills the rest. With that group hidden the observation's frame
    // spans the whole width, though its edit stays 420 wide.
    Panel35->SetHeight(60);
    GroupBox4 = new ui::GroupBox(this, QStringLiteral("GroupBox4"), Panel35);
    GroupBox4->SetCaption(QStringLiteral(" Observação "));
    GroupBox4->SetAlign(ui::alClient);
    cabecalho = GroupBox4;
    edit(QStringLiteral("dbObservacoes"), QStringLiteral("OBSERVACOES"), 6, 20, 420);
    grpInformacoesfisco = new ui::GroupBox(this, QStringLiteral("grpInformacoesfisco"), Panel35);
    grpInformacoesfisco->SetCaption(QStringLiteral(" Informações Adicionais do Fisco "));
    grpInformacoesfisco->SetAlign(ui::alRight);
    grpInformacoesfisco->SetWidth(440);
    cabecalho = grpInformacoesfisco;
    edit(QStringLiteral("DBEdit33"), QStringLiteral("INFORMACOES_ADICIONAIS_FISCO"), 6, 20, 420);
    grpInformacoesfisco->SetVisible(false);

    // The note's values at the foot.
    Panel3 = new ui::Panel(this, QStringLiteral("Panel3"), this);
    Panel3->SetAlign(ui::alBottom);
    Panel3->SetHeight(46);
    // The value fields at the foot use the same helpers and therefore the same fonte as the
    // header, so totals and header fields are edited in one record and posted together.
    cabecalho = Panel3;
    rotulo(QStringLiteral("Label7"), QStringLiteral("Valor Produtos"), 8, 4, 100);
    DBEdit7 = edit(QStringLiteral("DBEdit7"), QStringLiteral("TOTAL_PRODUTOS"), 8, 20, 100);
    rotulo(QStringLiteral("Label8"), QStringLiteral("Descontos"), 116, 4, 100);
    DBEdit8 = edit(QStringLiteral("DBEdit8"), QStringLiteral("DESCONTOS"), 116, 20, 100);
    rotulo(QStringLiteral("Label9"), QStringLiteral("Despesas Acessórias"), 224, 4, 120);
    DBEdit9 = edit(QStringLiteral("DBEdit9"), QStringLiteral("DESPESAS_ACESSORIAS"), 224, 20, 100);
    rotulo(QStringLiteral("Label30"), QStringLiteral("Valor Serviço"), 352, 4, 100);
    DBEdit29 = edit(QStringLiteral("DBEdit29"), QStringLiteral("VALOR_SERVICO"), 352, 20, 100);
    rotulo(QStringLiteral("Label10"), QStringLiteral("Valor Total"), 460, 4, 100);
    DBEdit10 = edit(QStringLiteral("DBEdit10"), QStringLiteral("VALOR_TOTAL"), 460, 20, 100);
    rotulo(QStringLiteral("Label6"), QStringLiteral("Frete"), 568, 4, 90);
    DBEdit6 = edit(QStringLiteral("DBEdit6"), QStringLiteral("FRETE"), 568, 20, 90);
    rotulo(QStringLiteral("Label27"), QStringLiteral("IPI"), 666, 4, 90);
    DBEdit27 = edit(QStringLiteral("DBEdit27"), QStringLiteral("VALOR_IPI"), 666, 20, 90);
    rotulo(QStringLiteral("Label26"), QStringLiteral("ICMS Substituição"), 764, 4, 120);
    DBEdit26 = edit(QStringLiteral("DBEdit26"), QStringLiteral("SUBSTITUICAO_ICMS"), 764, 20, 120);
    // Freight and the ICMS substitution start locked, with the grey background as the sign of it.
    // They still get the exit handler below, which comes into play when other code enables them,
    // so whoever unlocks one should also reset its colour.
    for (ui::DBEdit* e : {DBEdit6, DBEdit26}) {
        e->SetEnabled(false);
        e->SetColor(ui::clMenu);
    }
    DBEdit7->OnEnter = [this](ui::Component& s) { DBEdit7Enter(s); };
    DBEdit7->OnExit = [this](ui::Component& s) { DBEdit7Exit(s); };
    DBEdit8->OnExit = [this](ui::Component& s) { DBEdit8Exit(s); };
    DBEdit9->OnEnter = [this](ui::Component& s) { DBEdit9Enter(s); };
    DBEdit9->OnExit = [this](ui::Component& s) { DBEdit9Exit(s); };
    // Four totals share one exit handler, while products, discounts and additional expenses have
    // handlers of their own. A new total that needs no special treatment belongs in this list.
    for (ui::DBEdit* e : {DBEdit6, DBEdit27, DBEdit29, DBEdit26})
        e->OnExit = [this](ui::Component& s) { DBEditTotaisExit(s); };
    DBEdit10->OnEnter = [this](ui::Component& s) { DBEdit10Enter(s); };

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    // The tabs take the height the aligned panels leave. Of the 660, the header uses 220 and the
    // two foot panels 60 and 46, so 334 remain less the tool bar, and 120 fewer while the lower
    // header area is visible.
    PageControl1->SetAlign(ui::alClient);
    TabSheetItens = new ui::TabSheet(this, QStringLiteral("TabSheetItens"), PageControl1);
    TabSheetItens->SetCaption(QStringLiteral("I&tens"));
    TabSheetImpostos = new ui::TabSheet(this, QStringLiteral("TabSheetImpostos"), PageControl1);
    TabSheetImpostos->SetCaption(QStringLiteral("Imp&ostos"));
    // The tax tab is split into a part that fills the space and a part of 90 at the bottom for the
    // other taxes, so a change of the form's height goes to the first part alone.
    GrIcmsIpi = new ui::GroupBox(this, QStringLiteral("GrIcmsIpi"), TabSheetImpostos);
    GrIcmsIpi->SetCaption(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    GrIcmsIpi->SetAlign(ui::alClient);
    GrOutrosImpostos = new ui::GroupBox(this, QStringLiteral("GrOutrosImpostos"), TabSheetImpostos);
    GrOutrosImpostos->SetCaption(QStringLiteral(" Outros Impostos "));
    GrOutrosImpostos->SetAlign(ui::alBottom);
    GrOutrosImpostos->SetHeight(90);
    Edit1 = new ui::ComboBox(this, QStringLiteral("Edit1"), GrIcmsIpi);
    Edit1->SetBounds(8, 20, 90, 21);
    Label32 = new ui::Label(this, QStringLiteral("Label32"), GrIcmsIpi);
    Label32->SetBounds(104, 24, 400, 15);
    TabSheetFrete = new ui::TabSheet(this, QStringLiteral("TabSheetFrete"), PageControl1);
    TabSheetFrete->SetCaption(QStringLiteral("Rateio de Frete"));
    TabSheetCusto = new ui::TabSheet(this, QStringLiteral("TabSheetCusto"), PageControl1);
    TabSheetCusto->SetCaption(QStringLiteral("Fin&anceiro"));
    GrCusto = new ui::GroupBox(this, QStringLiteral("GrCusto"), TabSheetCusto);
    GrCusto->SetCaption(QStringLiteral(" Distribuição Financeira "));
    GrCusto->SetAlign(ui::alClient);
    pnDistribuicaoFinanceiraTopo = new ui::Panel(this, QStringLiteral("pnDistribuicaoFinanceiraTopo"), GrCusto);
    pnDistribuicaoFinanceiraTopo->SetAlign(ui::alTop);
    pnDistribuicaoFinanceiraTopo->SetHeight(30);
    L_Empenho = new ui::Label(this, QStringLiteral("L_Empenho"), pnDistribuicaoFinanceiraTopo);
    L_Empenho->SetCaption(QStringLiteral("Empenho"));
    L_Empenho->SetBounds(8, 8, 100, 15);
    // This strip above the cost lines starts hidden, which gives its 30 to the cost distribution
    // until other code shows it.
    pnDistribuicaoFinanceiraTopo->SetVisible(false);
    GrTitulo = new ui::GroupBox(this, QStringLiteral("GrTitulo"), TabSheetCusto);
    GrTitulo->SetCaption(QStringLiteral(" Títulos a Pagar "));
    GrTitulo->SetAlign(ui::alBottom);
    GrTitulo->SetHeight(60);
    auto* pnTituloBotoes = new ui::Panel(this, QStringLiteral("pnTituloBotoes"), GrTitulo);
    pnTituloBotoes->SetAlign(ui::alTop);
    pnTituloBotoes->SetHeight(31);
    // Helper for the three buttons above the titles. The buttons are 80 wide and placed 84 apart,
    // at 8, 92 and 176, so a fourth one would start at 260.
    auto botaoTitulo = [this, pnTituloBotoes](const QString& nome, const QString& legenda, int x, const QString& dica) {
        auto* b = new ui::SpeedButton(this, nome, pnTituloBotoes);
        b->SetCaption(legenda);
        b->SetHint(dica);
        b->SetBounds(x, 3, 80, 25);
        return b;
    };
    b_add_vencimento = botaoTitulo(QStringLiteral("b_add_vencimento"), QStringLiteral("Adiciona"), 8,
                                   QStringLiteral("Adiciona um novo registro"));
    b_modifica_vencimento = botaoTitulo(QStringLiteral("b_modifica_vencimento"), QStringLiteral("Modifica"), 92,
                                        QStringLiteral("Edita o registro corrente"));
    b_exclui_vencimento = botaoTitulo(QStringLiteral("b_exclui_vencimento"), QStringLiteral("Exclui"), 176,
                                      QStringLiteral("Exclui o registro corrente"));
    b_add_vencimento->OnClick = [this](ui::Component& s) { b_add_vencimentoClick(s); };
    b_modifica_vencimento->OnClick = [this](ui::Component& s) { b_modifica_vencimentoClick(s); };
    b_exclui_vencimento->OnClick = [this](ui::Component& s) { b_exclui_vencimentoClick(s); };
    // This query is a member without constructor arguments in the initialiser list, so its
    // database and name are given here. Without a database it could not be opened.
    Q_Titulo_Pagar.SetDatabase(&Data_Base());
    Q_Titulo_Pagar.SetName(QStringLiteral("Q_Titulo_Pagar"));
    // The first half lists the note's own titles that have no row in VENCIMENTOS_NOTA, the second
    // half those linked to the note there; NOT EXISTS keeps a title from showing up in both.
    // VALOR_TITULO is the amount that counts for this note: a title of 1000 with 300 applied here
    // has VALOR 1000 and VALOR_TITULO 300. VALOR_TOTAL is a sum over the half the row belongs to,
    // repeated on its rows. The outer select exists so that both halves can be sorted together by
    // due date.
    Q_Titulo_Pagar.SQL().SetText(QString::fromUtf8(kTitulosPagarNota));
    // The formats are set after opening, when the result's fields exist. FindField is used in
    // place of FieldByName so that a column missing from the result is skipped. The format changes
    // the display alone: 1234.5 is shown with a thousands separator and two decimals, while the
    // value stays unrounded.
    Q_Titulo_Pagar.AfterOpen = [this](data::Dataset&) {
        for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS", "ABATIMENTO", "DESCONTO",
                              "MULTA", "MORA_DIARIA"})
            if (data::Field* f = Q_Titulo_Pagar.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_Titulo_Pagar.AfterScroll = [this](data::Dataset&) { Q_Titulo_PagarAfterScroll(); };
    DS_Titulo_Pagar.SetDataSet(&Q_Titulo_Pagar);
    grd_Titulo_Pagar = new ui::cxGrid(this, QStringLiteral("grd_Titulo_Pagar"), GrTitulo);
    grd_Titulo_Pagar->SetAlign(ui::alClient);
    view_Titulo_Pagar = new ui::GridTableView(this, QStringLiteral("view_Titulo_Pagar"));
    grd_Titulo_Pagar->Levels()->Add(QStringLiteral("grd_Titulo_PagarLevel1"))->SetGridView(view_Titulo_Pagar);
    // Field name, caption and width of the columns. A field named here has to be in the select
    // list of kTitulosPagarNota.
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"DATA_VENCIMENTO", "Vencimento", 90}, {"NUMERO_TITULO", "Título", 120}, {"CIFRA", "Moeda", 60},
             {"MORA_DIARIA", "Mora Diária", 90}, {"MULTA", "Multa", 90}, {"VALOR_TITULO", "Valor", 110}}) {
        // The column's name is the view's name followed by the field, so it stays unique on the
        // form as long as a field appears once in the list.
        ui::GridColumn* c = view_Titulo_Pagar->CreateColumn(QStringLiteral("view_Titulo_Pagar") + QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        // Captions contain accents and this source is UTF-8, so they are decoded as such; read as
        // Latin-1 a caption such as Título would come out garbled. Field names are plain ASCII,
        // for which both decodings agree.
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        c->Options.Editing = false;
        // The QByteArray makes this a comparison of the text; two const char pointers would be
        // compared by address. The footer adds up VALOR_TITULO, so a title partly applied to the
        // note counts with its applied amount and not with its face value.
        if (QByteArray(campo) == "VALOR_TITULO")
            view_Titulo_Pagar->DataController.Summary.AddFooterItem(c, ui::skSum, QStringLiteral(",0.00"));
    }
    // The grid is for display. Titles are added, changed and removed through the three buttons, so
    // their checks cannot be bypassed by typing in a cell.
    view_Titulo_Pagar->OptionsData.Editing = false;
    view_Titulo_Pagar->OptionsData.Inserting = false;
    view_Titulo_Pagar->OptionsData.Deleting = false;
    view_Titulo_Pagar->OptionsView.GroupByBox = false;
    view_Titulo_Pagar->OptionsView.Footer = true;
    // The double click calls the handler itself instead of clicking the button, so it has to test
    // Enabled on its own. Without the test a title could be opened for change while the button is
    // locked.
    view_Titulo_Pagar->OnDblClick = [this](ui::GridTableView&) {
        if (b_modifica_vencimento->Enabled()) ui::Control::Guarded([this] { b_modifica_vencimentoClick(*b_modifica_vencimento); });
    };
    view_Titulo_Pagar->DataController.SetDataSource(&DS_Titulo_Pagar);
    pgcTitulos = new ui::PageControl(this, QStringLiteral("pgcTitulos"), TabSheetCusto);
    pgcTitulos->SetAlign(ui::alBottom);
    pgcTitulos->SetHeight(30);
    tbsTituloPagar = new ui::TabSheet(this, QStringLiteral("tbsTituloPagar"), pgcTitulos);
    tbsTituloPagar->SetCaption(QStringLiteral(" Títulos a Pagar "));
    tbsTituloReceber = new ui::TabSheet(this, QStringLiteral("tbsTituloReceber"), pgcTitulos);
    tbsTituloReceber->SetCaption(QStringLiteral(" Título a Receber Compensados "));
    // The page control for payable and compensated receivable titles starts hidden as a whole, and
    // its second tab is hidden in addition. Showing the page control alone therefore brings up
    // just the payable tab.
    tbsTituloReceber->SetTabVisible(false);
    pgcTitulos->SetVisible(false);
    TabSheetEquipamento = new ui::TabSheet(this, QStringLiteral("TabSheetEquipamento"), PageControl1);
    TabSheetEquipamento->SetCaption(QStringLiteral("Histórico do Bem"));
    TabInvoice = new ui::TabSheet(this, QStringLiteral("TabInvoice"), PageControl1);
    TabInvoice->SetCaption(QStringLiteral("Invoices"));
    tsDocumentosRelacionados = new ui::TabSheet(this, QStringLiteral("tsDocumentosRelacionados"), PageControl1);
    tsDocumentosRelacionados->SetCaption(QStringLiteral("Documentos Relacionados"));
    TabSheetConferencia = new ui::TabSheet(this, QStringLiteral("TabSheetConferencia"), PageControl1);
    TabSheetConferencia->SetCaption(QStringLiteral("Conferência"));
    pgcConferencia = new ui::PageControl(this, QStringLiteral("pgcConferencia"), TabSheetConferencia);
    pgcConferencia->SetAlign(ui::alClient);
    tbsDivergenciaNota = new ui::TabSheet(this, QStringLiteral("tbsDivergenciaNota"), pgcConferencia);
    tbsDivergenciaNota->SetCaption(QStringLiteral("Divergências Nota"));
    tbsDivergenciaCompra = new ui::TabSheet(this, QStringLiteral("tbsDivergenciaCompra"), pgcConferencia);
    tbsDivergenciaCompra->SetCaption(QStringLiteral("Divergências Compra"));
    tbsDivergenciaResolvida = new ui::TabSheet(this, QStringLiteral("tbsDivergenciaResolvida"), pgcConferencia);
    tbsDivergenciaResolvida->SetCaption(QStringLiteral("Divergências Resolvidas"));
    pgcConferencia->OnChange = [this](ui::Component& s) { pgcConferenciaChange(s); };
    // The settle data of the note (direct settlement) or the state of its approval request (workflow), and
    // the two buttons.
    auto* pnlBaixa = new ui::Panel(this, QStringLiteral("pnlBaixa"), tbsDivergenciaNota);
    pnlBaixa->SetAlign(ui::alTop);
    pnlBaixa->SetHeight(40);
    b_baixar = new ui::SpeedButton(this, QStringLiteral("b_baixar"), pnlBaixa);
    b_baixar->SetCaption(QStringLiteral("&Baixar Divergências"));
    b_baixar->SetHint(QStringLiteral("Baixa as divergências da nota"));
    b_baixar->SetBounds(8, 7, 150, 25);
    // Settling and reopening start locked; other code has to enable them once the note's state is
    // known. The popup entries further down call the same handlers without going through these
    // buttons.
    b_baixar->SetEnabled(false);
    b_baixar->OnClick = [this](ui::Component& s) { b_baixarClick(s); };
    b_reabrir = new ui::SpeedButton(this, QStringLiteral("b_reabrir"), pnlBaixa);
    b_reabrir->SetCaption(QStringLiteral("Rea&brir Divergências"));
    b_reabrir->SetHint(QStringLiteral("Liberar alteração nota"));
    b_reabrir->SetBounds(162, 7, 150, 25);
    b_reabrir->SetEnabled(false);
    b_reabrir->OnClick = [this](ui::Component& s) { b_reabrirClick(s); };
    // Builds a strip of captions with bound texts from a list of pairs and is used twice, with
    // different sources. Both strips get the same bounds, so just one of them may be visible at a
    // time; the workflow strip starts hidden. The name of a label or text is the strip's name plus
    // the field, which keeps the two sets apart.
    auto painelBaixa = [&](const QString& nome, std::initializer_list<std::pair<const char*, const char*>> campos,
                           data::DataSource* origem) {
        auto* p = new ui::Panel(this, nome, pnlBaixa);
        p->SetBounds(318, 2, 570, 36);
        int x = 6;
        for (const auto& [rotulo, campo] : campos) {
            auto* l = new ui::Label(this, nome + QLatin1String(campo) + QStringLiteral("_L"), p);
            l->SetCaption(QString::fromUtf8(rotulo));
            l->SetBounds(x, 2, 105, 15);
            auto* t = new ui::DBText(this, nome + QLatin1String(campo), p);
            // A justification gets 230, the other texts 105. The test looks at the beginning of
            // the name because the two strips use different fields, JUSTIFICATIVA_BAIXA_DIVERGEN
            // and JUSTIFICATIVA.
            t->SetBounds(x, 18, QByteArray(campo).startsWith("JUSTIFICATIVA") ? 230 : 105, 15);
            t->SetDataSource(origem);
            t->SetDataField(QLatin1String(campo));
            // The step is the text's width plus a gap. With four fields the texts start at 6, 116,
            // 226 and 336, and the justification ends at 336 + 230 = 566, just inside the strip's
            // 570. A fifth field would need a wider strip.
            x += QByteArray(campo).startsWith("JUSTIFICATIVA") ? 236 : 110;
        }
        return p;
    };
    Panel36 = painelBaixa(QStringLiteral("Panel36"),
                          {{"Data da Baixa", "DATA_BAIXA_DIVERGENCIA"},
                           {"Usuário", "USUARIO_BAIXA_DIVERGENCIA"},
                           {"Justificativa", "JUSTIFICATIVA_BAIXA_DIVERGEN"}},
                          fonte);
    qryWorkflow.SetDatabase(&Data_Base());
    qryWorkflow.SetName(QStringLiteral("qryWorkflow"));
    DS_Workflow.SetDataSet(&qryWorkflow);
    // The newest request comes first, and that is the row the texts of the workflow strip show
    // after opening. DECODE takes its last argument for a null or unlisted state, so such a
    // request reads as Pendente.
    qryWorkflow.SQL().SetText(QStringLiteral(
        "SELECT DATA, USUARIO, DECODE(SITUACAO, 'R', 'Reprovado', 'A', 'Aprovado', 'V', 'Vistado', 'Pendente') SITUACAO,\n"
        "       JUSTIFICATIVA\n"
        "  FROM VELDA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        " ORDER BY ID_APROVACAO_DIVERG_WORKFLOW DESC"));
    pnlWorkflow = painelBaixa(QStringLiteral("pnlWorkflow"),
                              {{"Data", "DATA"}, {"Usuário", "USUARIO"}, {"Situação", "SITUACAO"},
                               {"Justificativa", "JUSTIFICATIVA"}},
                              &DS_Workflow);
    pnlWorkflow->SetVisible(false);
    // The note's divergences, mandatory ones in red.
    const QString divergencias = QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA,\n"
        "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') THEN 'R' ELSE 'P' END SITUACAO, N.SITUACAO SITUACAO_NOTA,\n"
        "       O.ID_NOTA_ENTRADA_DIVERGENCIA ID_DIVERGENCIA_OCORRENCIA\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA_OCORR_ITEM O ON O.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA\n"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND :console = 0\n"
        "UNION ALL\n"
        "SELECT D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA,\n"
        "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') OR O.SITUACAO = 'A' THEN 'R' ELSE 'P' END SITUACAO,\n"
        "       N.SITUACAO SITUACAO_NOTA, O.ID_NOTA_ENTRADA_DIVERGENCIA ID_DIVERGENCIA_OCORRENCIA\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA_OCORR_ITEM O ON O.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA\n"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND :console = 1\n"
        "   AND O.ID_NOTA_ENTRADA_OCORR_ITEM IS NULL\n"
        ") X ORDER BY ID_NOTA_ENTRADA_DIVERGENCIA");
    Q_Compra.SetDatabase(&Data_Base());
    Q_Compra.SetName(QStringLiteral("Q_Compra"));
    // The text holds two selects, and :console decides which of them returns rows. With 0 the
    // note's divergences are listed whether or not they were sent for analysis. With 1 just those
    // without an occurrence item remain, since the others appear on the purchase tab. SITUACAO
    // turns to R for all rows once the note is in state F, C or R, so it follows the note more
    // than the single divergence.
    Q_Compra.SQL().SetText(divergencias);
    // Both parameters must have their values when the query runs, so the handler is attached to
    // the moment before opening, and callers can reopen the query without repeating that step.
    Q_Compra.BeforeOpen = [this](data::Dataset&) { Q_CompraBeforeOpen(); };
    DS_Compra.SetDataSet(&Q_Compra);
    Q_DivergenciaCompra.SetDatabase(&Data_Base());
    Q_DivergenciaCompra.SetName(QStringLiteral("Q_DivergenciaCompra"));
    // Lists the divergences that already have an occurrence item, hence the inner join to it. The
    // occurrence itself is joined loosely and its state read through NVL: a plain comparison of
    // null with R is not true in SQL, so without NVL an item whose occurrence has no state would
    // vanish from the tab. Resolved occurrences are left out because the third tab shows them.
    Q_DivergenciaCompra.SQL().SetText(QStringLiteral(
        "SELECT D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA,\n"
        "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') THEN 'R' ELSE 'P' END SITUACAO, N.SITUACAO SITUACAO_NOTA,\n"
        "       O.ID_NOTA_ENTRADA_DIVERGENCIA ID_DIVERGENCIA_OCORRENCIA, O.ID_NOTA_ENTRADA_OCORRENCIA,\n"
        "       DECODE(OC.SITUACAO, 'P', 'Pendente', 'A', 'Aguardando Aprovação', 'R', 'Resolvida', 'Pendente')\n"
        "         SITUACAO_OCORRENCIA\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA_OCORR_ITEM O ON O.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA\n"
        "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA_OCORRENCIA OC ON OC.ID_NOTA_ENTRADA_OCORRENCIA = O.ID_NOTA_ENTRADA_OCORRENCIA\n"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        "   AND NVL(OC.SITUACAO, 'P') <> 'R'\n"
        " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA"));
    DS_DivergenciaCompra.SetDataSet(&Q_DivergenciaCompra);
    Q_ItensOcorencias.SetDatabase(&Data_Base());
    Q_ItensOcorencias.SetName(QStringLiteral("Q_ItensOcorencias"));
    // The counterpart of the query above, limited to occurrences in state R. A divergence moves
    // along the tabs: after it is sent it stands on the purchase tab while its occurrence is P or
    // A, and once that becomes R it appears here. The two-way DECODE for TIPO_DIVERGENCIA has no
    // default, so a type other than NO and NF is shown empty.
    Q_ItensOcorencias.SQL().SetText(QStringLiteral(
        "SELECT I.ID_NOTA_ENTRADA_OCORR_ITEM, I.ID_NOTA_ENTRADA_OCORRENCIA, I.ID_NOTA_ENTRADA_DIVERGENCIA,\n"
        "       D.DESCRICAO DIVERGENCIA,\n"
        "       DECODE(I.TIPO_DIVERGENCIA, 'NO', 'Nota Entrada x Ordem Compra', 'NF', 'Nota Entrada x Físico')\n"
        "         TIPO_DIVERGENCIA,\n"
        "       I.ID_OCORRENCIAS_COMPRAS, OC.DESCRICAO OCORRENCIA, NVL(OC.NECESSITA_JUSTIFICATIVA, 0) NECESSITA_JUSTIFICATIVA,\n"
        "       NVL(OC.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO, OC.OPERACAO, I.JUSTIFICATIVA,\n"
        "       I.NECESSITA_DEVOLUCAO_INTEGRAL, I.NECESSITA_AJUSTES, I.NECESSITA_COMPLEMENTO,\n"
        "       I.NECESSITA_DEVOLUCAO_PARCIAL, I.ACEITA_ENTREGA_PARCIAL,\n"
        "       DECODE(I.SITUACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovada', 'R', 'Reprovada')\n"
        "         SITUACAO,\n"
        "       I.USUARIO_CRIACAO, I.DATA_CRIACAO, I.USUARIO_APROVACAO, I.DATA_APROVACAO,\n"
        "       DECODE(O.SITUACAO, 'P', 'Pendente', 'A', 'Aguardando Aprovação', 'R', 'Resolvida', 'Pendente')\n"
        "         SITUACAO_OCORRENCIA\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_OCORR_ITEM I\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA D ON D.ID_NOTA_ENTRADA_DIVERGENCIA = I.ID_NOTA_ENTRADA_DIVERGENCIA\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA_OCORRENCIA O ON O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA\n"
        "  LEFT JOIN VELDA_MAT.OCORRENCIAS_COMPRAS OC ON OC.ID_OCORRENCIAS_COMPRAS = I.ID_OCORRENCIAS_COMPRAS\n"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND O.SITUACAO = 'R'\n"
        " ORDER BY I.ID_NOTA_ENTRADA_OCORRENCIA"));
    DS_ItensOcorencias.SetDataSet(&Q_ItensOcorencias);
    // Both divergence grids draw a mandatory divergence in red, the focused row white on dark blue.
    auto desenhaDivergencia = [](ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
        // The focused row is dealt with first and leaves at once, so a mandatory divergence is not
        // drawn red on the dark blue background.
        if (a.ViewInfo.Focused) {
            a.Canvas.Brush.Color = ui::RGB(10, 36, 106);
            a.Canvas.Font.Color = ui::clWhite;
            return;
        }
        // The test reads the row's TIPO field and not the cell being drawn, so the whole line
        // turns red when the type is O. Black is set explicitly for the others, so the result does
        // not depend on the colour the canvas had before.
        a.Canvas.Font.Color = a.FieldValue(QStringLiteral("TIPO")).toString() == QLatin1String("O") ? ui::clRed : ui::clBlack;
    };
    // Creates a grid with its view for one divergence query. The view comes back through the
    // reference parameter, so the caller's member is set inside the call, and the grid is the
    // return value. The queries used with it must deliver TIPO, OCORRENCIA, VALOR_A and VALOR_B,
    // and TIPO is also what the drawing handler reads.
    auto gradeDivergencias = [&](const QString& nome, ui::Control* pai, data::DataSource* origem,
                                 ui::GridTableView*& visao) {
        auto* g = new ui::cxGrid(this, QStringLiteral("grd_") + nome, pai);
        visao = new ui::GridTableView(this, QStringLiteral("view_") + nome);
        g->Levels()->Add(QStringLiteral("grd_") + nome + QStringLiteral("Level1"))->SetGridView(visao);
        for (const auto& [campo, titulo, largura] :
             {std::tuple{"TIPO", "Tipo", 50}, std::tuple{"OCORRENCIA", "Ocorrência", 420},
              std::tuple{"VALOR_A", "Valor A", 150}, std::tuple{"VALOR_B", "Valor B", 150}}) {
            ui::GridColumn* c = visao->CreateColumn(QStringLiteral("view_") + nome + QLatin1String(campo));
            c->DataBinding.FieldName = QString::fromLatin1(campo);
            c->Caption = QString::fromUtf8(titulo);
            c->Width = largura;
            c->Options.Editing = false;
        }
        visao->OptionsData.Editing = false;
        visao->OptionsData.Inserting = false;
        visao->OptionsData.Deleting = false;
        visao->OptionsView.GroupByBox = false;
        // The handler is copied into the view and captures nothing, so it stays valid after the
        // constructor's local variables are gone.
        visao->OnCustomDrawCell = desenhaDivergencia;
        visao->DataController.SetDataSource(origem);
        return g;
    };
    grd_Conferencia = gradeDivergencias(QStringLiteral("Conferencia"), tbsDivergenciaNota, &DS_Compra, view_Conferencia);
    grd_Conferencia->SetAlign(ui::alTop);
    // The divergence list keeps a fixed height of 72 at the top of the tab; the physical reception
    // comparison below it takes the remaining space.
    grd_Conferencia->SetHeight(72);
    // The title drop-downs filter the divergences themselves.
    view_Conferencia->DataController.Filter.SetAutoDataSetFilter(true);
    auto* pnlDivergenciaCompra = new ui::Panel(this, QStringLiteral("pnlDivergenciaCompra"), tbsDivergenciaCompra);
    pnlDivergenciaCompra->SetAlign(ui::alTop);
    pnlDivergenciaCompra->SetHeight(37);
    b_EnviarAnalise = new ui::SpeedButton(this, QStringLiteral("b_EnviarAnalise"), pnlDivergenciaCompra);
    b_EnviarAnalise->SetCaption(QStringLiteral("Enviar para Análise"));
    b_EnviarAnalise->SetBounds(8, 6, 150, 25);
    b_EnviarAnalise->OnClick = [this](ui::Component& s) { b_EnviarAnaliseClick(s); };
    auto* lblOcorrencia = new ui::Label(this, QStringLiteral("lblIdOcorrencia"), pnlDivergenciaCompra);
    lblOcorrencia->SetCaption(QStringLiteral("ID Ocorrência:"));
    lblOcorrencia->SetBounds(176, 11, 86, 15);
    auto* txtOcorrencia = new ui::DBText(this, QStringLiteral("txtIdOcorrencia"), pnlDivergenciaCompra);
    // The number and state beside the button belong to the current row of the purchase
    // divergences, so they change as the user moves through the list, which may hold more than one
    // occurrence.
    txtOcorrencia->SetBounds(266, 11, 80, 15);
    txtOcorrencia->SetDataSource(&DS_DivergenciaCompra);
    txtOcorrencia->SetDataField(QStringLiteral("ID_NOTA_ENTRADA_OCORRENCIA"));
    auto* txtSituacao = new ui::DBText(this, QStringLiteral("txtSituacaoOcorrencia"), pnlDivergenciaCompra);
    txtSituacao->SetBounds(356, 11, 160, 15);
    txtSituacao->SetDataSource(&DS_DivergenciaCompra);
    txtSituacao->SetDataField(QStringLiteral("SITUACAO_OCORRENCIA"));
    gradeDivergencias(QStringLiteral("DivergenciaCompra"), tbsDivergenciaCompra, &DS_DivergenciaCompra,
                      view_DivergenciaCompra)
        ->SetAlign(ui::alClient);
    // The grid returned by the helper was used up by the SetAlign call, so the member is taken
    // from the view, which knows its grid.
    grd_DivergenciaCompra = view_DivergenciaCompra->Control();
    grd_ItensOcorrencias = new ui::cxGrid(this, QStringLiteral("grd_ItensOcorrencias"), tbsDivergenciaResolvida);
    grd_ItensOcorrencias->SetAlign(ui::alClient);
    view_ItensOcorrencias = new ui::GridBandedTableView(this, QStringLiteral("view_ItensOcorrencias"));
    grd_ItensOcorrencias->Levels()->Add(QStringLiteral("grd_ItensOcorrenciasLevel1"))->SetGridView(view_ItensOcorrencias);
    {
        // AddBand returns the index the columns below refer to, so the bands must exist before the
        // columns. The captions Usuário and Data appear twice and are told apart by their band
        // alone: who created the item and who approved it.
        const int divergencia = view_ItensOcorrencias->AddBand(QStringLiteral("Divergência"));
        const int ocorrencia = view_ItensOcorrencias->AddBand(QStringLiteral("Ocorrência de Resolução"));
        const int criacao = view_ItensOcorrencias->AddBand(QStringLiteral("Criação"));
        const int aprovacao = view_ItensOcorrencias->AddBand(QStringLiteral("Aprovação"));
        for (const auto& [campo, titulo, banda, largura] : std::initializer_list<std::tuple<const char*, const char*, int, int>>{
                 {"DIVERGENCIA", "Divergência", divergencia, 260}, {"TIPO_DIVERGENCIA", "Tipo", divergencia, 170},
                 {"OCORRENCIA", "Ocorrência", ocorrencia, 160}, {"JUSTIFICATIVA", "Justificativa", ocorrencia, 200},
                 {"SITUACAO", "Situação", ocorrencia, 130}, {"USUARIO_CRIACAO", "Usuário", criacao, 90},
                 {"DATA_CRIACAO", "Data", criacao, 80}, {"USUARIO_APROVACAO", "Usuário", aprovacao, 90},
                 {"DATA_APROVACAO", "Data", aprovacao, 80}}) {
            ui::GridColumn* c = view_ItensOcorrencias->CreateColumn(QStringLiteral("view_ItensOcorrencias") + QLatin1String(campo));
            c->DataBinding.FieldName = QString::fromLatin1(campo);
            c->Caption = QString::fromUtf8(titulo);
            c->Position.BandIndex = banda;
            c->Width = largura;
            c->Options.Editing = false;
        }
        view_ItensOcorrencias->OptionsData.Editing = false;
        view_ItensOcorrencias->OptionsView.GroupByBox = false;
        view_ItensOcorrencias->DataController.SetDataSource(&DS_ItensOcorencias);
    }
    grpRecepcaoFisica = new ui::GroupBox(this, QStringLiteral("grpRecepcaoFisica"), tbsDivergenciaNota);
    grpRecepcaoFisica->SetAlign(ui::alClient);
    grpRecepcaoFisica->SetCaption(QStringLiteral("Detalhes da Recepção Física"));
    Q_DivergenciaRecepcaoFisica.SetDatabase(&Data_Base());
    Q_DivergenciaRecepcaoFisica.SetName(QStringLiteral("Q_DivergenciaRecepcaoFisica"));
    // The comparison is calculated in the database by a function used as a table, one row per
    // material. The tolerance is turned into text for display: 2.5 becomes 2.50, then 2,50%, and
    // is padded on the left to nine characters so that the values line up. The zero before the
    // point in the format keeps 0.5 from being shown without its leading digit.
    Q_DivergenciaRecepcaoFisica.SQL().SetText(QStringLiteral(
        "SELECT D.*, SUBSTR(D.CODIGO_MATERIAL || ' - ' || D.DESCRICAO_MATERIAL, 1, 255) PRODUTO,\n"
        "       LPAD(REPLACE(TO_CHAR(D.TOLERANCIA, 'FM999990.00'), '.', ',') || '%', 9) TOLERANCIA_DESC\n"
        "  FROM TABLE(VELDA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:P_SEQUENCIAL_NOTA_ENTRADA)) D\n"
        " ORDER BY D.CODIGO_MATERIAL"));
    // The handlers of this query and of the component query below run after each opening, when the
    // result's fields exist and can be set up.
    Q_DivergenciaRecepcaoFisica.AfterOpen = [this](data::Dataset&) { Q_DivergenciaRecepcaoFisicaAfterOpen(); };
    DS_DivergenciaRecepcaoFisica.SetDataSet(&Q_DivergenciaRecepcaoFisica);
    // The component query stacks its sources with UNION ALL. Plain UNION would merge two
    // receptions of equal quantity into one and lose a count. Column names come from the first
    // select and the others match by position, so a new measure has to be added at the same place
    // in every branch, with 0 where a branch has nothing to report.
    Q_DivergenciaRecepcaoFisicaDet.SetDatabase(&Data_Base());
    Q_DivergenciaRecepcaoFisicaDet.SetName(QStringLiteral("Q_DivergenciaRecepcaoFisicaDet"));
    // An item of 10 composite products whose composition holds 2 of a component counts as 20 of it
    // in the note; a composition without a quantity counts as 1, giving 10. What was received or
    // moved is known per component and hung under every composite containing it, so a component
    // shared by two composites of the note shows the same 18 received under both. Parents that are
    // not items of the note are dropped at the end. Weights are zeroed unless the component's unit
    // is KG.
    Q_DivergenciaRecepcaoFisicaDet.SQL().SetText(QString::fromUtf8(kRecepcaoFisicaComponentes));
    Q_DivergenciaRecepcaoFisicaDet.AfterOpen = [this](data::Dataset&) { Q_DivergenciaRecepcaoFisicaDetAfterOpen(); };
    DS_DivergenciaRecepcaoFisicaDet.SetDataSet(&Q_DivergenciaRecepcaoFisicaDet);
    // How the difference is to be resolved, under the comparison.
    auto* grpComoResolver = new ui::GroupBox(this, QStringLiteral("grpComoResolver"), grpRecepcaoFisica);
    grpComoResolver->SetAlign(ui::alRight);
    grpComoResolver->SetWidth(220);
    grpComoResolver->SetCaption(QStringLiteral(" Resolução da Divergência "));
    mmoComoResolver = new ui::DBMemo(this, QStringLiteral("mmoComoResolver"), grpComoResolver);
    mmoComoResolver->SetAlign(ui::alClient);
    // The text comes from the comparison query and follows its current row; it is advice to read,
    // so typing is blocked.
    mmoComoResolver->SetReadOnly(true);
    mmoComoResolver->SetDataSource(&DS_DivergenciaRecepcaoFisica);
    mmoComoResolver->SetDataField(QStringLiteral("COMO_RESOLVER"));
    grd_RecepcaoFisica = new ui::cxGrid(this, QStringLiteral("grd_RecepcaoFisica"), grpRecepcaoFisica);
    grd_RecepcaoFisica->SetAlign(ui::alClient);
    view_RecepcaoFisica = new ui::GridBandedTableView(this, QStringLiteral("view_RecepcaoFisica"));
    ui::cxGridLevel* nivel1 = grd_RecepcaoFisica->Levels()->Add(QStringLiteral("grd_RecepcaoFisicaLevel1"));
    nivel1->SetGridView(view_RecepcaoFisica);
    {
        const int produto = view_RecepcaoFisica->AddBand(QStringLiteral("Produto"));
        // The columns that identify the product share the first band. TOLERANCIA_DESC is the
        // padded text made in the query, not the numeric tolerance.
        for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
                 {"CODIGO_MATERIAL", "Código", 60}, {"DESCRICAO_MATERIAL", "Descrição", 200},
                 {"TOLERANCIA_DESC", "Tolerância", 70}, {"UNIDADE_ENTRADA", "Un.", 40}}) {
            ui::GridColumn* c = view_RecepcaoFisica->CreateColumn(QStringLiteral("view_RecepcaoFisica") + QLatin1String(campo));
            c->DataBinding.FieldName = QString::fromLatin1(campo);
            c->Caption = QString::fromUtf8(titulo);
            c->Position.BandIndex = produto;
            c->Width = largura;
            c->Options.Editing = false;
        }
        // A band for one kind of movement, with its pieces and its kilograms below it. The nine
        // bands give 18 columns whose captions are just Pç and Kg, so a column is recognised by
        // its band on screen and by its field name in code. The signs in the adjustment titles are
        // part of the caption and change no value.
        for (const auto& [banda, pecas, peso] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"Nota Fiscal", "QTDE_NOTA", "PESO_NOTA"}, {"Recepção", "QTDE_RECEPCAO", "PESO_RECEPCAO"},
                 {"Refaturamento", "QTDE_REFATURAMENTO", "PESO_REFATURAMENTO"},
                 {"Ajus.Entrada(-)", "AJUSTE_ENTRADA_PC", "AJUSTE_ENTRADA"},
                 {"Ajus.Saída(+)", "AJUSTE_SAIDA_PC", "AJUSTE_SAIDA"}, {"NF Saída", "QUANTIDADE_SAIDA", "PESO_SAIDA"},
                 {"NF Compl.", "QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO"},
                 {"NF Dev.", "QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO"},
                 {"Diferença", "DIFERENCA_QTDE", "DIFERENCA_PESO"}}) {
            const int b = view_RecepcaoFisica->AddBand(QString::fromUtf8(banda));
            for (const auto& [campo, titulo] : {std::pair{pecas, "Pç"}, std::pair{peso, "Kg"}}) {
                ui::GridColumn* c = view_RecepcaoFisica->CreateColumn(QStringLiteral("view_RecepcaoFisica") + QLatin1String(campo));
                c->DataBinding.FieldName = QString::fromLatin1(campo);
                c->Caption = QString::fromUtf8(titulo);
                c->Position.BandIndex = b;
                c->Width = 80;
                c->Options.Editing = false;
            }
        }
        view_RecepcaoFisica->OptionsData.Editing = false;
        view_RecepcaoFisica->OptionsData.Inserting = false;
        view_RecepcaoFisica->OptionsData.Deleting = false;
        view_RecepcaoFisica->OptionsView.GroupByBox = false;
        // The material code identifies a product row, and the component rows attach themselves
        // through the same field further down.
        view_RecepcaoFisica->DataController.KeyFieldNames = QStringLiteral("CODIGO_MATERIAL");
        view_RecepcaoFisica->DataController.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    }
    view_RecepcaoFisica->OnCustomDrawCell = [](ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
        if (a.ViewInfo.Focused) {
            a.Canvas.Brush.Color = ui::RGB(10, 36, 106);
            a.Canvas.Font.Color = ui::clWhite;
            // The style is reset too; otherwise the focused row could keep the bold type used for
            // a shortage.
            a.Canvas.Font.Style = 0;
            return;
        }
        auto* coluna = a.ViewInfo.Column;
        // Cells other than the weight difference keep the grid's own colours. The null test on the
        // column comes first, since its field name is read right after it.
        if (!coluna || coluna->FieldName != QLatin1String("DIFERENCA_PESO")) return;
        // The difference as shown, to the nearest whole number (halves to even).
        const double inteiro = std::nearbyint(a.FieldValue(QStringLiteral("DIFERENCA_PESO")).toDouble());
        // The colour follows the rounded number. A difference of -0.4 rounds to zero and stays
        // black, and so does -0.5, as halves go to the even neighbour; -0.6 rounds to -1 and is
        // drawn red and bold. Comparing the raw value instead would mark a row as short while it
        // shows 0.
        const bool falta = inteiro < 0;
        a.Canvas.Font.Color = falta ? ui::clRed : ui::clBlack;
        a.Canvas.Font.Style = falta ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0);
    };
    view_RecepcaoFisicaDet = new ui::GridTableView(this, QStringLiteral("view_RecepcaoFisicaDet"));
    // The level is added below nivel1 and not to the grid itself, which makes the component list a
    // detail that opens under a product row.
    grd_RecepcaoFisicaLevel2 = nivel1->Add(QStringLiteral("grd_RecepcaoFisicaLevel2"));
    grd_RecepcaoFisicaLevel2->SetGridView(view_RecepcaoFisicaDet);
    // The field names are those of the component query and partly differ from the product view's,
    // for example QTDE_COMPLEMENTO here and QTDE_NF_COMPLEMENTO there, so the two lists cannot be
    // shared.
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_MATERIAL", "Código", 60}, {"DESCRICAO", "Descrição", 200}, {"UNIDADE", "Un.", 40},
             {"QTDE_NOTA", "NF Pç", 70}, {"PESO_NOTA", "NF Kg", 80}, {"QTDE_RECEPCAO", "Recepção Pç", 80},
             {"PESO_RECEPCAO", "Recepção Kg", 80}, {"QTDE_REFATURAMENTO", "Refat. Pç", 70},
             {"PESO_REFATURAMENTO", "Refat. Kg", 80}, {"QTDE_COMPLEMENTO", "NF Compl. Pç", 80},
             {"PESO_COMPLEMENTO", "NF Compl. Kg", 80}, {"QTDE_DEVOLUCAO", "NF Dev. Pç", 80},
             {"PESO_DEVOLUCAO", "NF Dev. Kg", 80}, {"QTDE_AJUSTE_ENTRADA", "Ajus.Entrada", 80},
             {"QTDE_AJUSTE_SAIDA", "Ajus.Saída", 80}}) {
        ui::GridColumn* c = view_RecepcaoFisicaDet->CreateColumn(QStringLiteral("view_RecepcaoFisicaDet") + QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        c->Options.Editing = false;
    }
    view_RecepcaoFisicaDet->OptionsData.Editing = false;
    view_RecepcaoFisicaDet->OptionsData.Inserting = false;
    view_RecepcaoFisicaDet->OptionsData.Deleting = false;
    view_RecepcaoFisicaDet->OptionsView.GroupByBox = false;
    // A component belongs under the product row whose CODIGO_MATERIAL equals its
    // CODIGO_MATERIAL_PAI. The component's own CODIGO_MATERIAL is a different material, so linking
    // by that field would attach rows to the wrong product or to none.
    view_RecepcaoFisicaDet->DataController.MasterKeyFieldNames = QStringLiteral("CODIGO_MATERIAL");
    view_RecepcaoFisicaDet->DataController.DetailKeyFieldNames = QStringLiteral("CODIGO_MATERIAL_PAI");
    view_RecepcaoFisicaDet->DataController.SetDataSource(&DS_DivergenciaRecepcaoFisicaDet);
    tabAnexos = new ui::TabSheet(this, QStringLiteral("tabAnexos"), PageControl1);
    tabAnexos->SetCaption(QStringLiteral("Anexos"));
    // The items' buttons and search above the list.
    auto* pnlItensTopo = new ui::Panel(this, QStringLiteral("pnlItensTopo"), TabSheetItens);
    pnlItensTopo->SetAlign(ui::alTop);
    pnlItensTopo->SetHeight(33);
    // Helper for the buttons above the item list, 80 wide by default. The two selection buttons
    // are widened to 110 afterwards, so the first ends at 272 + 110 = 382, just before the second
    // at 386.
    auto botaoItem = [this, pnlItensTopo](const QString& nome, const QString& legenda, int x) {
        auto* b = new ui::SpeedButton(this, nome, pnlItensTopo);
        b->SetCaption(legenda);
        b->SetBounds(x, 4, 80, 25);
        return b;
    };
    b_add_item = botaoItem(QStringLiteral("b_add_item"), QStringLiteral("Adiciona"), 8);
    b_modifica_item = botaoItem(QStringLiteral("b_modifica_item"), QStringLiteral("Modifica"), 92);
    b_exclui_item = botaoItem(QStringLiteral("b_exclui_item"), QStringLiteral("Exclui"), 176);
    b_exclui_item->OnClick = [this](ui::Component& s) { b_exclui_itemClick(s); };
    b_add_item->OnClick = [this](ui::Component& s) { b_add_itemClick(s); };
    b_modifica_item->OnClick = [this](ui::Component& s) { b_modifica_itemClick(s); };
    b_MarcarTodos = botaoItem(QStringLiteral("b_MarcarTodos"), QStringLiteral("Selecionar Todos"), 272);
    b_MarcarTodos->SetWidth(110);
    b_DesmarcarTodos = botaoItem(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"), 386);
    b_DesmarcarTodos->SetWidth(110);
    // One method serves both buttons, with 1 to mark the items and 0 to clear them.
    b_MarcarTodos->OnClick = [this](ui::Component&) { MarcaDesmarcaItens(1); };
    b_DesmarcarTodos->OnClick = [this](ui::Component&) { MarcaDesmarcaItens(0); };
    cbCampoPesq = new ui::ComboBox(this, QStringLiteral("cbCampoPesq"), pnlItensTopo);
    cbCampoPesq->SetBounds(510, 6, 100, 21);
    cbCampoPesq->SetStyle(ui::csDropDownList);
    cbCampoPesq->SetItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    // The entries are numbered from 0, so the search starts with Descrição. A changed order of the
    // entries has to be matched here and wherever the index is read.
    cbCampoPesq->SetItemIndex(1);
    cbCampoPesq->OnClick = [this](ui::Component& s) { cbCampoPesqClick(s); };
    edtPesq = new ui::Edit(this, QStringLiteral("edtPesq"), pnlItensTopo);
    edtPesq->SetBounds(614, 6, 200, 21);
    // The search runs on each change of the text, so it starts while the user is still typing.
    edtPesq->OnChange = [this](ui::Component& s) { edtPesqChange(s); };
    grd_ItensEntrada = new ui::DBGrid(this, QStringLiteral("grd_ItensEntrada"), TabSheetItens);
    grd_ItensEntrada->SetAlign(ui::alClient);
    // The first column has no caption and shows the selection mark. SELECIONADO is a constant 0 in
    // the item query and not a table column, so after a reopen no item is marked.
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"SELECIONADO", "", 24}, {"CODIGO_MATERIAL", "Código", 70}, {"NOME_MATERIAL", "Nome", 260},
             {"CODIGO_ALMOXARIFADO", "Almox.", 50}, {"QUANTIDADE_CONVERSAO", "Quantidade", 80},
             {"VALOR_TOTAL", "Valor Total", 90}, {"CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
             {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 40}}) {
        ui::DBGridColumn* c = grd_ItensEntrada->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    // Items are changed in their own dialog and not in the cells, so the list is read-only and a
    // double click acts as the modify button.
    grd_ItensEntrada->SetReadOnly(true);
    grd_ItensEntrada->SetDataSource(&DS_Item_Entrada);
    grd_ItensEntrada->OnDblClick = [this](ui::Component&) { b_modifica_item->Click(); };
    // These four tabs start hidden, unlike items, taxes, financial, checking and attachments, and
    // appear when other code finds that the note needs them.
    for (ui::TabSheet* t : {TabSheetFrete, TabSheetEquipamento, TabInvoice, tsDocumentosRelacionados})
        t->SetTabVisible(false);

    // The screen's popup entries after the base ones.
    PopupMenu1->AddItem(QStringLiteral("N2"), QStringLiteral("-"));
    // The popup entry calls the same handler as the tool bar button, so closing and reopening run
    // one set of checks. The entry is kept in a member so that its caption or state can be changed
    // along with the button.
    FecharNota1 = PopupMenu1->AddItem(QStringLiteral("FecharNota1"), QStringLiteral("Fechar Nota"), QString(),
                                      [this](ui::Component& s) { b_conferir_notaClick(s); });
    PopupMenu1->AddItem(QStringLiteral("N3"), QStringLiteral("-"));
    BaixarDivergncias1 = PopupMenu1->AddItem(QStringLiteral("BaixarDivergncias1"), QStringLiteral("Baixar Divergências"),
                                             QString(), [this](ui::Component& s) { b_baixarClick(s); });
    ReabrirDivergncias1 = PopupMenu1->AddItem(QStringLiteral("ReabrirDivergncias1"),
                                              QStringLiteral("Reabrir Divergências"), QString(),
                                              [this](ui::Component& s) { b_reabrirClick(s); });
    PopupMenu1->AddItem(QStringLiteral("N4"), QStringLiteral("-"));
    // This entry and the tool bar button lead to the same handler, which is connected to the
    // button just below.
    Protocolo1 = PopupMenu1->AddItem(QStringLiteral("Protocolo1"), QStringLiteral("Protocolo"), QString(),
                                     [this](ui::Component& s) { btnProtocoloClick(s); });
    btnProtocolo->SetHint(QStringLiteral("Imprime Protocolo de Pagamento"));
    btnProtocolo->OnClick = [this](ui::Component& s) { btnProtocoloClick(s); };
    // The titles grid's entries follow the due-date buttons.
    PopupMenu3 = new ui::PopupMenu(this, QStringLiteral("PopupMenu3"));
    // Wraps a button for use in a menu. The inner function holds its own copy of the pointer, so
    // it stays valid after this helper is gone. A menu entry is not disabled along with the
    // button, so without the test Ins or Ctrl+Del would change titles while the buttons are
    // locked.
    auto seHabilitado = [](ui::SpeedButton* b) {
        return [b](ui::Component&) {
            if (b->Enabled()) b->Click();
        };
    };
    Adiciona2 = PopupMenu3->AddItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"), QStringLiteral("Ins"),
                                    seHabilitado(b_add_vencimento));
    Modifica2 = PopupMenu3->AddItem(QStringLiteral("Modifica2"), QStringLiteral("Modifica"), QStringLiteral("Enter"),
                                    seHabilitado(b_modifica_vencimento));
    Exclui2 = PopupMenu3->AddItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"),
                                  seHabilitado(b_exclui_vencimento));
    // The menu is attached to the group and to the grid, so a right click works on the rows as
    // well as around them.
    GrTitulo->SetPopupMenu(PopupMenu3);
    grd_Titulo_Pagar->SetPopupMenu(PopupMenu3);
    // The items' entries run their buttons as they are; the lock disables the list itself.
    PopupMenu4 = new ui::PopupMenu(this, QStringLiteral("PopupMenu4"));
    auto sempre = [](ui::SpeedButton* b) { return [b](ui::Component&) { b->Click(); }; };
    Adiciona3 = PopupMenu4->AddItem(QStringLiteral("Adiciona3"), QStringLiteral("Adiciona"), QStringLiteral("Ins"),
                                    sempre(b_add_item));
    Modifica3 = PopupMenu4->AddItem(QStringLiteral("Modifica3"), QStringLiteral("Modifica"), QStringLiteral("Enter"),
                                    sempre(b_modifica_item));
    Exclui3 = PopupMenu4->AddItem(QStringLiteral("Exclui3"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"),
                                  sempre(b_exclui_item));
    TabSheetItens->SetPopupMenu(PopupMenu4);
    // From here the constructor hands over to methods that work on the finished frame. They are
    // plain calls in a fixed order, so a control or query that one of them uses must have been
    // created above or by an earlier call. Moving a call upwards can hand it a pointer that has
    // not been set yet.
    CriaListasNota();
    CriaDocumentosRelacionados();
    CriaBoletins();
    CriaFechamentosComissao();
    CriaTitulosCompensados();
    CriaInvoices();
    CriaAnexos();
    PreparaTributacao();
    PreparaOutraTributacao();
    CriaDistribuicaoCusto();
    PreparaHistoricoOC();
    CriaOrdensFrete();
    CriaHistoricoEquipamento();
    // The page handler is connected after the tabs have been filled, so no page change during the
    // building above reaches it.
    PageControl1->OnChange = [this](ui::Component& s) { PageControl1Change(s); };

    // Leaving a header field runs its rules; F3 opens the field's lookup when its button is enabled.
    DBEdit5->OnExit = [this](ui::Component& s) { DBEdit5Exit(s); };
    // The participant can be entered by code or by CNPJ. Both edits share the enter and change
    // handlers, but each has its own exit handler, since the value to look up by is a different
    // one.
    DBEdit1->OnEnter = [this](ui::Component& s) { DBEdit1Enter(s); };
    DBEdtCNPJPessoa->OnEnter = [this](ui::Component& s) { DBEdit1Enter(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    DBEdtCNPJPessoa->OnExit = [this](ui::Component& s) { DBEdtCNPJPessoaExit(s); };
    DBEdit32->OnExit = [this](ui::Component& s) { DBEdit32Exit(s); };
    DBEdit28->OnExit = [this](ui::Component& s) { DBEdit28Exit(s); };
    b_fornecedor->OnClick = [this](ui::Component& s) { b_fornecedorClick(s); };
    b_empresa->OnClick = [this](ui::Component& s) { b_empresaClick(s); };
    b_categoria->OnClick = [this](ui::Component& s) { b_categoriaClick(s); };
    b_propriedade->OnClick = [this](ui::Component& s) { b_propriedadeClick(s); };
    DBEdit1->OnChange = [this](ui::Component& s) { DBEdit1Change(s); };
    DBEdtCNPJPessoa->OnChange = [this](ui::Component& s) { DBEdit1Change(s); };
    // Returns a key handler that keeps its own copy of the button pointer. The Enabled test
    // matters: when the header is locked the edit may still receive keys, and F3 must not open a
    // lookup that would change the field.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == 114 && b->Enabled()) b->Click();
        };
    };
    DBEdit1->OnKeyDown = f3(b_fornecedor);
    DBEdtCNPJPessoa->OnKeyDown = f3(b_fornecedor);
    DBEdit5->OnKeyDown = f3(b_empresa);
    DBEdit32->OnKeyDown = f3(b_propriedade);
    DBEdit28->OnKeyDown = f3(b_categoria);
    // The screen starts with the supplier as participant. This call also gives the name text its
    // field for the first time, so leaving it out would keep that text unbound.
    HabilitaFornecedorOuCliente(0);
    // The lower tabs' fields and the access key query are added at this point, still ahead of the
    // side dialogs and Create().
    CriaAbasTransporteEnergia();
    CriaConsultaChaveAcesso();
    // The side dialogs, created once without owner and released with the screen, in this order.
    F_Nota_Entrada_Frete_Novo = new TF_Nota_Entrada_Frete_Novo(nullptr);
    F_Nota_Entrada_Detalhe_Ordem_Novo = new TF_Nota_Entrada_Detalhe_Ordem_Novo(nullptr);
    // Dialogs that receive this bind to the screen's queries while they are being built, as the
    // equipment history dialog does with DS_HistoricoEquip. They can therefore be created only
    // after the methods that prepare those sources have run.
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = new TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(nullptr, this);
    F_Consulta_Divergencia_Detalhe_Novo = new TF_Consulta_Divergencia_Detalhe_Novo(nullptr);
    F_Nota_Entrada_Detalhe_Custo_Novo = new TF_Nota_Entrada_Detalhe_Custo_Novo(nullptr, this);
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = new TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(nullptr, this);
    F_Nota_Entrada_Detalhe_Tributacao_Novo = new TF_Nota_Entrada_Detalhe_Tributacao_Novo(nullptr, this);
    F_Nota_Entrada_Detalhe_Anexos_Novo = new TF_Nota_Entrada_Detalhe_Anexos_Novo(nullptr);
    // Stands last on purpose: whatever it starts finds the controls, queries, handlers and side
    // dialogs of this constructor in place.
    Create();
}

// The side dialogs have no owner, so they are deleted here. This body runs before the screen's
// members are destroyed, which means the dialogs let go of the queries and data sources they are
// bound to while those still exist. The globals are set to null after the delete so that no
// dangling pointer remains; deleting one that is already null does nothing.
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() {
    delete F_Nota_Entrada_Frete_Novo;
    F_Nota_Entrada_Frete_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Ordem_Novo;
    F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;
    delete F_Consulta_Divergencia_Detalhe_Novo;
    F_Consulta_Divergencia_Detalhe_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Custo_Novo;
    F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Tributacao_Novo;
    F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Anexos_Novo;
    F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;
    // Cleared at the end and just for this instance, so a newer screen that has taken over the
    // global keeps it. From then on the title editor's hook reports that no detail exists.
    if (F_Nota_Entrada_Detalhe_Novo == this) F_Nota_Entrada_Detalhe_Novo = nullptr;
}

// Switches the participant fields between supplier and customer by rebinding them: code, CNPJ and
// name change together, so they describe the same party. Exactly 1 means customer; 0, 2 or another
// number means supplier. The note's values are not touched, so a code stored in the other field
// stays there. Code that reads DBEdit1 must keep in mind which field it is bound to at that
// moment.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao) {
    const bool cliente = Devolucao == 1;
    Label1->SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1->SetDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE")
                                  : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

// Reads the state of the electronic document linked to a note, using a query of its own so that
// the screen's cursors do not move. The inner join gives no row when the note has no linked
// document or the number is unknown. These cases and a null state all return D, so a caller cannot
// tell them apart from the result.
QString TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencialNotaEntrada) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(
        QStringLiteral("SELECT NF.SITUACAO FROM VELDA_MAT.NOTA_ENTRADA N\n"
                       "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                       " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial"));
    Q.ParamByName(QStringLiteral("sequencial"))->SetAsFloat(sequencialNotaEntrada);
    Q.Open();
    // Emptiness is tested first, so the field is not read when there is no row.
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("SITUACAO"))->IsNull()) return QStringLiteral("D");
    return Q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

// Decides whether the access key may be typed. It opens when IMPRIME_NOTA of the note is 0 and its
// document model is marked ELETRONICO in the model table; in all other cases, a missing record
// included, it stays locked. The method sets the state outright in both directions, so it has to
// be called again after the model or the note changes, and after other code has locked or unlocked
// the header.
void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso() {
    // The same choice as for fonte in the constructor, but made at each call: the list screen's
    // query if that screen exists, otherwise the main table.
    data::Query* nota = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->Q_Nota_Entrada : MainTable;
    bool abre = false;
    // The tests go from the pointer to the open state to the row, as the fields can be read only
    // when all three hold.
    if (nota && nota->Active() && !nota->IsEmpty() &&
        nota->FieldByName(QStringLiteral("IMPRIME_NOTA"))->AsInteger() == 0) {
        const QVariant modelo = nota->FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->Value();
        // A note without a model skips the lookup and stays locked. A result that cannot be read
        // as a number gives 0 in toInt and counts as not electronic.
        abre = !modelo.isNull() &&
               BuscaValorCampo(QStringLiteral("VELDA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                               QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), modelo)
                       .toInt() == 1;
    }
    // Lock and colour are set from the same value, so a field that looks closed is closed.
    DBEdit_ChaveAcessoNFe->SetEnabled(abre);
    DBEdit_ChaveAcessoNFe->SetColor(abre ? ui::clWindow : ui::clMenu);
}

// The panel is visible as long as one of its three tabs is. The answer comes from the tabs' own
// flags, so it can also bring the panel back after it was hidden. Call it after the last change to
// the tabs, since it does not follow them by itself.
void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior() {
    pnlPageControl2->SetVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

// Shows or hides the label and the two edits together. They are not created in the constructor's
// own body, so this may be called only after its Cria methods have run.
void TF_Nota_Entrada_Detalhe_Novo::ExibeCamposPlaca(bool visivel) {
    Label18->SetVisible(visivel);
    DBEdit14->SetVisible(visivel);
    DBEdit15->SetVisible(visivel);
}
