// The incoming-invoice header record of the register: its query with the joined and computed columns,
// the statements that write it, and its events (new-row defaults, the ordered checks before a save,
// the follow-up after it, the delete check, scrolling) and the origin note of a complement.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Every column of the note, the joined names and flags the incoming screens read, the NF-e texts and
// the last manifest event of the key. Sections: "CHAVE" (one note by its sequence) and "DATA" (the
// entry period); the register's search goes to /*FILTRO*/.
const char* const SqlNotaEntrada =
    "SELECT X.*,\n"
    "       CASE WHEN X.ULT_EVENTO IN ('CO', '1') THEN 'Sim/Confirmado'\n"
    "            WHEN X.ULT_EVENTO IS NOT NULL THEN 'Sim' END MDE,\n"
    "       CASE WHEN X.ULT_EVENTO IN ('1', 'CO') THEN 'Confirmação da Operação'\n"
    "            WHEN X.ULT_EVENTO IN ('2', 'CC') THEN 'Ciência da Operação'\n"
    "            WHEN X.ULT_EVENTO IN ('3', 'DO') THEN 'Desconhecimento'\n"
    "            WHEN X.ULT_EVENTO IN ('4', 'OR') THEN 'Operação não Realizada'\n"
    "            WHEN X.ULT_EVENTO = 'X' THEN 'Desacordo' END ULTIMO_EVENTO\n"
    "  FROM (\n"
    "SELECT N.*, N.SITUACAO SITUACAO_NOTA, N.SEQUENCIAL_CATEGORIA_NOTA_ENT SEQUENCIAL_CATEGORIA_ENTRADA,\n"
    "       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'\n"
    "            ELSE DECODE(N.SITUACAO, 'A', 'ABERTA', 'C', 'CANCELADA', 'R', 'DENEGADA', 'D', "
    "'DIVERGÊNCIAS',\n"
    "                        'V', 'ADVERTÊNCIAS', 'O', 'AG. ANÁLISE', 'L', 'ANALISADO', 'FECHADA') END "
    "DESCRICAO_SITUACAO,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.UF UF_EMPRESA, E.CGC CGC_EMPRESA,\n"
    "       NVL(E.DEDUZ_ICMS_PIS, 0) DEDUZ_ICMS_PIS, NVL(E.DEDUZ_ICMS_COFINS, 0) DEDUZ_ICMS_COFINS,\n"
    "       NVL(E.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(E.DEDUZ_FECP_BASE_COFINS, 0) "
    "DEDUZ_FECP_BASE_COFINS,\n"
    "       P.CODIGO_PAIS,\n"
    "       SUBSTR(T.DESCRICAO, 1, 40) NOME_CATEGORIA, NVL(T.OBRIGATORIO_TITULO_PAGAR, 0) "
    "OBRIGATORIO_TITULO_PAGAR,\n"
    "       T.FRETE EH_FRETE, T.IMPRIME_NOTA_DEVOLUCAO IMPRIME_NOTA, T.REGISTRO_88_GRF, T.CREDITO_CIAP,\n"
    "       NVL(T.LIVRO_FISCAL, 0) LIVRO_FISCAL, NVL(T.CONTABILIZAR, 0) CONTABILIZAR, T.IMPORTACAO,\n"
    "       T.EXIGE_ORDEM_COMPRA_ANIMAIS, T.EXIGE_OS_MNT_APLICACAO_DIRETA, T.NOTA_COMPLEMENTO "
    "CATEGORIA_NOTA_COMPLEMENTO,\n"
    "       NVL(T.REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM, T.DEVOLUCAO,\n"
    "       I.DESCRICAO DESCRICAO_INDICE,\n"
    "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.CGC CGC_FORNECEDOR, F.CGC_MATRIZ, F.UF UF_FORNECEDOR,\n"
    "       NVL(F.FORMA_CALCULO_DIFAL, 'U') FORMA_CALCULO_DIFAL, NVL(F.NATUREZA_ESTABELECIMENTO, 0) "
    "NATUREZA_ESTABELECIMENTO,\n"
    "       NVL(F.LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) LIMINAR_EXCLUIR_ICMS_BASE_PIS,\n"
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.ORGAO_PUBLICO, C.SUFRAMA, "
    "C.DATA_VALIDADE_SUFRAMA,\n"
    "       NVL(EF.TIPO_ENTIDADE, EC.TIPO_ENTIDADE) TIPO_ENTIDADE,\n"
    "       DECODE(T.DEVOLUCAO, 1, C.ID_ENTIDADE, F.ID_ENTIDADE) ID_ENTIDADE,\n"
    "       CASE WHEN T.DEVOLUCAO = 1 THEN CASE WHEN EC.SIMPLES_NACIONAL = 1 THEN 2 WHEN C.CONSUMIDOR_FINAL "
    "= 1 THEN 1 ELSE 0 END\n"
    "            ELSE CASE WHEN EF.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END END ENQUADRAMENTO,\n"
    "       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,\n"
    "       DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR,\n"
    "       NVL(CIP.UF, DECODE(F.CGC, NULL, C.UF, F.UF)) UF_CLIENTE_FORNECEDOR,\n"
    "       FU.NOME, EM.DESCRICAO DESCRICAO_EMPENHO, O.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
    "       PR.DESCRICAO DESC_PROPRIEDADE_RURAL,\n"
    "       CASE WHEN B.ID_BOLETIM_OCORRENCIA_DEV IS NOT NULL THEN 'Pedido: ' || B.SEQUENCIAL_PEDIDO || ' - "
    "' ||\n"
    "            DECODE(B.OPERACAO, 'I', 'Integral', 'Parcial') END DESC_BOLETIM,\n"
    "       TR.RAZAO_SOCIAL,\n"
    "       MT.CODIGO_MODALIDADE_TRANSPORTE, MT.DESCRICAO DESCRICAO_MODALIDADE_TRANSP, NVL(MT.UTILIZA_PLACA, "
    "1) UTILIZA_PLACA,\n"
    "       NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO, MD.DESCRICAO DESCRICAO_MODELO_DOCUMENTO,\n"
    "       SUBSTR(CASE WHEN NFE.ID_NOTA_FISCAL IS NOT NULL AND NFE.EMITENTE = 0\n"
    "                   THEN VELDA_NFE.DESCRICAO_SITUACAO(NFE.SITUACAO, 'NF')\n"
    "                   ELSE VELDA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE') END, 1, 255) DESC_SITUACAO,\n"
    "       CASE WHEN NFE.ID_NOTA_FISCAL IS NOT NULL AND NFE.EMITENTE = 0\n"
    "            THEN VELDA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NFE.FORMA_EMISSAO, 1)) END DESC_FORMA_EMISSAO,\n"
    "       CASE WHEN NFE.ID_NOTA_FISCAL IS NOT NULL\n"
    "            THEN NFE.USUARIO_CRIACAO || ' ' || TO_CHAR(NFE.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') END "
    "CRIACAO,\n"
    "       CT.NUMERO_TIMBRADO, CT.DATA_VALIDADE,\n"
    "       RPAD(UPPER(TRIM(CO.DESCRICAO)), 250) DESCRICAO_CONTRATO,\n"
    "       TI.VALOR VALOR_TITULO,\n"
    "       TL.DESCRICAO DESC_TIPO_LIGACAO, TN.DESCRICAO DESC_GRUPO_TENSAO,\n"
    "       CID_O.DESCRICAO CID_ORIG_DESC, CID_D.DESCRICAO CID_DEST_DESC,\n"
    "       (SELECT MAX(M.SITUACAO_NFE) FROM VELDA_FIS.MDE_CONSULTARETORNO M WHERE M.CHAVE = "
    "N.CHAVE_ACESSO_NFE) SITUACAO_MDE,\n"
    "       (SELECT MAX(M.TIPO_CONSULTA) FROM VELDA_FIS.MDE_CONSULTARETORNO M WHERE M.CHAVE = "
    "N.CHAVE_ACESSO_NFE) ESPECIE_MDE,\n"
    "       (SELECT MAX(M.ARQUIVO_XML_INVALIDO) FROM VELDA_FIS.MDE_CONSULTARETORNO M\n"
    "         WHERE M.CHAVE = N.CHAVE_ACESSO_NFE) ARQUIVO_XML_INVALIDO_MDE,\n"
    "       (SELECT H.EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO H\n"
    "         WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM "
    "VELDA_NFE.HISTORICO_MANIFESTO H2\n"
    "                                             WHERE H2.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)) ULT_EVENTO,\n"
    "       (SELECT COUNT(*) FROM VELDA_MAT.ENTRADA_TRANSFERENCIA ET\n"
    "         WHERE ET.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) TRANSFERENCIA,\n"
    "       DECODE(N.IMPORTADA, 1, 'Sim', 'Não') IMPORTADA_D,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = "
    "N.CHAVE_ACESSO_NFE)\n"
    "            THEN 'Sim' ELSE 'Não' END MultiCte,\n"
    "       :CHAVE WP_CHAVE, :DATA_INICIAL WP_DATA_INICIAL, :DATA_FINAL WP_DATA_FINAL,\n"
    "       :ELIMINAR_FILTRO_DATA ELIMINAR_FILTRO_DATA\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
    "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.SEQUENCIAL_CATEGORIA_NOTA_ENT = "
    "N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
    "  JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = N.CODIGO_FUNCIONARIO\n"
    "  LEFT JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = N.CODIGO_EMPENHO\n"
    "  LEFT JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = N.CODIGO_OBJETO_CUSTO\n"
    "  LEFT JOIN VELDA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN VELDA_FIN.CEP CEPP ON CEPP.CEP = PR.CEP\n"
    "  LEFT JOIN VELDA_FIN.CIDADE CIP ON CIP.ID_CIDADE = CEPP.CODIGO_CIDADE\n"
    "  LEFT JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = "
    "N.ID_BOLETIM_OCORRENCIA_DEV\n"
    "  LEFT JOIN VELDA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN VELDA_MAT.MODALIDADE_TRANSPORTE MT ON MT.ID_MODALIDADE_TRANSPORTE = "
    "N.ID_MODALIDADE_TRANSPORTE\n"
    "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = "
    "N.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = "
    "T.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  LEFT JOIN VELDA_FIS.CONTROLE_TIMBRADO CT ON CT.ID_CONTROLE_TIMBRADO = N.ID_CONTROLE_TIMBRADO\n"
    "  LEFT JOIN VELDA_FIN.CONTRATO CO ON CO.ID_CONTRATO = N.ID_CONTRATO\n"
    "  LEFT JOIN VELDA_FIN.TITULO_PAGAR TI ON TI.SEQUENCIAL_TITULO_PAGAR = N.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN VELDA_FIS.V_TIPO_LIGACAO TL ON TL.CODIGO = N.CODIGO_TIPO_LIGACAO\n"
    "  LEFT JOIN VELDA_FIS.V_GRUPO_TENSAO TN ON TN.CODIGO = N.CODIGO_GRUPO_TENSAO\n"
    "  LEFT JOIN VELDA_FIN.CIDADE CID_O ON CID_O.ID_CIDADE = N.ORIGEM_FRETE\n"
    "  LEFT JOIN VELDA_FIN.CIDADE CID_D ON CID_D.ID_CIDADE = N.DESTINO_FRETE\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA > 0\n"
    "   AND (:CODIGO_EMPRESA = 0 OR N.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
    "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS EP)\n"
    "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.DEVOLUCAO_CLIENTE DC\n"
    "                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
    // A settled divergence reads as closed whatever its letter.
    "   AND (((:ABERTA = 'S' AND N.SITUACAO = 'A') OR (:DIVERGENTE = 'S' AND N.SITUACAO = 'D')\n"
    "      OR (:ADVERTENCIA = 'S' AND N.SITUACAO = 'V') OR (:CANCELADA = 'S' AND N.SITUACAO = 'C')\n"
    "      OR (:DENEGADA = 'S' AND N.SITUACAO = 'R') OR (:AG_ANALISE = 'S' AND N.SITUACAO = 'O')\n"
    "      OR (:ANALISADO = 'S' AND N.SITUACAO = 'L')) AND N.DATA_BAIXA_DIVERGENCIA IS NULL\n"
    "     OR (:FECHADA = 'S' AND (N.SITUACAO = 'F' OR N.DATA_BAIXA_DIVERGENCIA IS NOT NULL)))\n"
    "   AND (NVL(T.UTILIZA_PERMISSAO_USUARIO, 0) = 0\n"
    "     OR EXISTS (SELECT 1 FROM VELDA_MAT.CATEGORIA_ENTRADA_USUARIO CU\n"
    "                 WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_NOTA_ENT AND "
    "CU.USERNAME = USER))\n"
    "   AND (:SEQUENCIAL_NOTA_ENTRADA IS NULL OR N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
    "   /*FILTRO*/\n"
    "   /*CHAVE(I)*/ AND N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE /*CHAVE(F)*/\n"
    "   /*DATA(I)*/ AND (TRUNC(N.DATA_ENTRADA) BETWEEN :DATA_INICIAL AND :DATA_FINAL OR "
    ":ELIMINAR_FILTRO_DATA = 1) /*DATA(F)*/\n"
    ") X";

// Columns the insert writes, in order, with the value written for each (":COLUMN" unless a Null is
// stored as 0 or "N", or a 0 as Null).
struct ColunaGravada {
    // Names a column of VELDA_MAT.NOTA_ENTRADA, which can differ from the dataset field that feeds
    // it. SEQUENCIAL_CATEGORIA_NOTA_ENT, for instance, takes its value from the parameter
    // :SEQUENCIAL_CATEGORIA_ENTRADA, the alias the screens edit.
    const char* coluna;
    const char* insere;    // nullptr: not inserted
    const char* modifica;  // nullptr: not updated
};
// A new stored column needs one row here, and both statements pick it up. A column can sit in just
// one of them: SENHA, VOUCHER and VOUCHER_UTILIZADO are fixed by the insert, so later edits to
// them do not reach the table, while the three divergence settlement columns are written by the
// update alone. The guard on CHAVE_ACESSO_NFE reads the stored IMPORTADA, because in an UPDATE the
// columns on the right still hold their values from before the statement.
constexpr ColunaGravada kColunas[] = {
    {"SEQUENCIAL_NOTA_ENTRADA", ":SEQUENCIAL_NOTA_ENTRADA", nullptr},
    {"CODIGO_FORNECEDOR", "DECODE(:CODIGO_FORNECEDOR, 0, NULL, :CODIGO_FORNECEDOR)",
     "DECODE(:CODIGO_FORNECEDOR, 0, NULL, :CODIGO_FORNECEDOR)"},
    {"CODIGO_EMPRESA", ":CODIGO_EMPRESA", ":CODIGO_EMPRESA"},
    {"NOTA_ENTRADA", ":NOTA_ENTRADA", ":NOTA_ENTRADA"},
    {"SERIE", ":SERIE", ":SERIE"},
    {"ESPECIE", ":ESPECIE", ":ESPECIE"},
    {"DATA_EMISSAO", ":DATA_EMISSAO", ":DATA_EMISSAO"},
    {"DATA_ENTRADA", ":DATA_ENTRADA", ":DATA_ENTRADA"},
    {"DESPESAS_ACESSORIAS", "NVL(:DESPESAS_ACESSORIAS, 0)", "NVL(:DESPESAS_ACESSORIAS, 0)"},
    {"VALOR_TOTAL", ":VALOR_TOTAL", "NVL(:VALOR_TOTAL, 0)"},
    {"DESCONTOS", "NVL(:DESCONTOS, 0)", "NVL(:DESCONTOS, 0)"},
    {"TOTAL_PRODUTOS", "NVL(:TOTAL_PRODUTOS, 0)", "NVL(:TOTAL_PRODUTOS, 0)"},
    {"SENHA", "NVL(:SENHA, 0)", nullptr},
    {"NOTA_SAIDA", ":NOTA_SAIDA", ":NOTA_SAIDA"},
    {"ORIGEM", ":ORIGEM", ":ORIGEM"},
    {"CONFERIDA", "NVL(:CONFERIDA, 'N')", "NVL(:CONFERIDA, 'N')"},
    {"VALOR_IPI", "NVL(:VALOR_IPI, 0)", "NVL(:VALOR_IPI, 0)"},
    {"OBSERVACOES", ":OBSERVACOES", ":OBSERVACOES"},
    {"FRETE", "NVL(:FRETE, 0)", "NVL(:FRETE, 0)"},
    {"SITUACAO", ":SITUACAO", ":SITUACAO"},
    {"SEQUENCIAL_CATEGORIA_NOTA_ENT", ":SEQUENCIAL_CATEGORIA_ENTRADA", ":SEQUENCIAL_CATEGORIA_ENTRADA"},
    {"CODIGO_OBJETO_CUSTO", ":CODIGO_OBJETO_CUSTO", ":CODIGO_OBJETO_CUSTO"},
    {"CODIGO_EMPENHO", ":CODIGO_EMPENHO", ":CODIGO_EMPENHO"},
    {"DOCUMENTO", ":DOCUMENTO", ":DOCUMENTO"},
    {"SUBSTITUICAO_ICMS", "NVL(:SUBSTITUICAO_ICMS, 0)", "NVL(:SUBSTITUICAO_ICMS, 0)"},
    {"CODIGO_CLIENTE", "DECODE(:CODIGO_CLIENTE, 0, NULL, :CODIGO_CLIENTE)",
     "DECODE(:CODIGO_CLIENTE, 0, NULL, :CODIGO_CLIENTE)"},
    {"VALOR_SERVICO", "NVL(:VALOR_SERVICO, 0)", "NVL(:VALOR_SERVICO, 0)"},
    {"NUMERO_COMPLEMENTO", ":NUMERO_COMPLEMENTO", ":NUMERO_COMPLEMENTO"},
    {"CODIGO_INDICE", ":CODIGO_INDICE", ":CODIGO_INDICE"},
    {"ID_PROPRIEDADE_RURAL", ":ID_PROPRIEDADE_RURAL", ":ID_PROPRIEDADE_RURAL"},
    {"UF_DESTINO", ":UF_DESTINO", ":UF_DESTINO"},
    {"NOTA_COMPLEMENTO", ":NOTA_COMPLEMENTO", ":NOTA_COMPLEMENTO"},
    {"SERIE_COMPLEMENTO", ":SERIE_COMPLEMENTO", ":SERIE_COMPLEMENTO"},
    {"CODIGO_FUNCIONARIO", ":CODIGO_FUNCIONARIO", ":CODIGO_FUNCIONARIO"},
    // The key of a note the company prints is never changed by an update; nor that of an imported note.
    {"CHAVE_ACESSO_NFE", ":CHAVE_ACESSO_NFE",
     "CASE WHEN NVL((SELECT T.IMPRIME_NOTA_DEVOLUCAO FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA T\n"
     "                WHERE T.SEQUENCIAL_CATEGORIA_NOTA_ENT = :SEQUENCIAL_CATEGORIA_ENTRADA), 0) <> 0 THEN "
     "CHAVE_ACESSO_NFE\n"
     "     WHEN NVL(IMPORTADA, 0) = 1 THEN CHAVE_ACESSO_NFE ELSE :CHAVE_ACESSO_NFE END"},
    {"ID_BOLETIM_OCORRENCIA_DEV", ":ID_BOLETIM_OCORRENCIA_DEV", ":ID_BOLETIM_OCORRENCIA_DEV"},
    {"PLACA_VEICULO", ":PLACA_VEICULO", ":PLACA_VEICULO"},
    {"UF_PLACA", ":UF_PLACA", ":UF_PLACA"},
    {"TIPO_FRETE", ":TIPO_FRETE", ":TIPO_FRETE"},
    {"ID_RECEPCAO_PRODUTO", ":ID_RECEPCAO_PRODUTO", ":ID_RECEPCAO_PRODUTO"},
    {"ID_MODALIDADE_TRANSPORTE", ":ID_MODALIDADE_TRANSPORTE", ":ID_MODALIDADE_TRANSPORTE"},
    {"ID_CONTA_CORRENTE_AGENTE", ":ID_CONTA_CORRENTE_AGENTE", ":ID_CONTA_CORRENTE_AGENTE"},
    {"PESO_BRUTO", ":PESO_BRUTO", ":PESO_BRUTO"},
    {"PESO_LIQUIDO", ":PESO_LIQUIDO", ":PESO_LIQUIDO"},
    {"ID_ORDEM_COMPRA_ANIMAL", ":ID_ORDEM_COMPRA_ANIMAL", ":ID_ORDEM_COMPRA_ANIMAL"},
    {"VALOR_IMPOSTO_IMPORTACAO", ":VALOR_IMPOSTO_IMPORTACAO", ":VALOR_IMPOSTO_IMPORTACAO"},
    {"ID_MODELO_DOCUMENTO_EFD", ":ID_MODELO_DOCUMENTO_EFD", ":ID_MODELO_DOCUMENTO_EFD"},
    {"ESPECIE_VOLUMES", ":ESPECIE_VOLUMES", ":ESPECIE_VOLUMES"},
    {"QUANTIDADE_VOLUMES", ":QUANTIDADE_VOLUMES", ":QUANTIDADE_VOLUMES"},
    {"ID_CONTROLE_TIMBRADO", ":ID_CONTROLE_TIMBRADO", ":ID_CONTROLE_TIMBRADO"},
    {"FORMA_PAGAMENTO", ":FORMA_PAGAMENTO", ":FORMA_PAGAMENTO"},
    {"IMPORTADA", ":IMPORTADA", ":IMPORTADA"},
    {"TIPO_DOCUMENTOS_RELACIONADOS", ":TIPO_DOCUMENTOS_RELACIONADOS", ":TIPO_DOCUMENTOS_RELACIONADOS"},
    {"RATEIO_MANUAL", ":RATEIO_MANUAL", ":RATEIO_MANUAL"},
    {"ID_CONTRATO", ":ID_CONTRATO", ":ID_CONTRATO"},
    {"SEQUENCIAL_TITULO_PAGAR", ":SEQUENCIAL_TITULO_PAGAR", ":SEQUENCIAL_TITULO_PAGAR"},
    {"VENCIMENTO_PARCELA", ":VENCIMENTO_PARCELA", ":VENCIMENTO_PARCELA"},
    {"CODIGO_TIPO_LIGACAO", ":CODIGO_TIPO_LIGACAO", ":CODIGO_TIPO_LIGACAO"},
    {"CODIGO_GRUPO_TENSAO", ":CODIGO_GRUPO_TENSAO", ":CODIGO_GRUPO_TENSAO"},
    {"ID_CONTA_CORRENTE_ENTIDADE", ":ID_CONTA_CORRENTE_ENTIDADE", ":ID_CONTA_CORRENTE_ENTIDADE"},
    {"VOUCHER", ":VOUCHER", nullptr},
    {"VOUCHER_UTILIZADO", ":VOUCHER_UTILIZADO", nullptr},
    {"ORIGEM_FRETE", ":ORIGEM_FRETE", ":ORIGEM_FRETE"},
    {"DESTINO_FRETE", ":DESTINO_FRETE", ":DESTINO_FRETE"},
    {"REGRA_FINANCEIRA_DEVOLUCAO", ":REGRA_FINANCEIRA_DEVOLUCAO", ":REGRA_FINANCEIRA_DEVOLUCAO"},
    {"VALOR_RESSARCIMENTO", ":VALOR_RESSARCIMENTO", "NVL(:VALOR_RESSARCIMENTO, 0)"},
    {"INFORMACOES_ADICIONAIS_FISCO", ":INFORMACOES_ADICIONAIS_FISCO", ":INFORMACOES_ADICIONAIS_FISCO"},
    {"USUARIO_BAIXA_DIVERGENCIA", nullptr, ":USUARIO_BAIXA_DIVERGENCIA"},
    {"DATA_BAIXA_DIVERGENCIA", nullptr, ":DATA_BAIXA_DIVERGENCIA"},
    {"JUSTIFICATIVA_BAIXA_DIVERGEN", nullptr, ":JUSTIFICATIVA_BAIXA_DIVERGEN"},
    {"QBCMONORETEN", nullptr, ":QBCMONORETEN"},
    {"VICMSMONORETEN", nullptr, ":VICMSMONORETEN"},
    // The contract instalment's title number the XML import chose (kept with the note).
    {"NUMERO_TITULO", ":NUMERO_TITULO", ":NUMERO_TITULO"},
};

// Builds the INSERT from the rows of kColunas that have an insert expression. Column and value are
// appended in the same pass, so the nth name meets the nth expression; adding to one list without
// the other would shift every value after it.
QString SqlInsere() {
    QStringList colunas, valores;
    for (const ColunaGravada& c : kColunas) {
        if (!c.insere) continue;
        colunas << QString::fromLatin1(c.coluna);
        valores << QString::fromLatin1(c.insere);
    }
    // The two-argument form of arg fills %1 and %2 in a single pass, so text that arrives with the
    // first list is not scanned again for place markers.
    return QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (%1)\nVALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Builds the UPDATE as "COLUMN = expression" pairs, such as FRETE = NVL(:FRETE, 0). Every
// updatable column is written on each save, changed or not, so a field that is wrong in the row in
// memory overwrites the stored value even if the user never touched it.
QString SqlModifica() {
    QStringList pares;
    for (const ColunaGravada& c : kColunas)
        if (c.modifica)
            pares << QString::fromLatin1(c.coluna) + QStringLiteral(" = ") + QString::fromLatin1(c.modifica);
    // The row is found by the key it had before the edit (the OLD_ parameter). The key itself has
    // no update expression in kColunas, so an update cannot renumber a note.
    return QStringLiteral(
               "UPDATE VELDA_MAT.NOTA_ENTRADA SET %1\n WHERE SEQUENCIAL_NOTA_ENTRADA = "
               ":OLD_SEQUENCIAL_NOTA_ENTRADA")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

// Runs one small SELECT on the shared connection and returns it already open. The caller owns the
// query, and the fields read from it belong to it, so the returned pointer must stay alive while
// they are in use. Values are set by name, which lets a name that occurs several times in the
// text, such as :id, be given once.
std::unique_ptr<data::Query> Consulta(const QString& sql,
                                      std::initializer_list<std::pair<const char*, QVariant>> params) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    for (const auto& [nome, valor] : params) Q->ParamByName(QLatin1String(nome))->SetValue(valor);
    Q->Open();
    return Q;
}

// Shorthand for a column that has to exist in the dataset: the result is used without a null test
// throughout. Where a column may be absent, Q_Nota_EntradaAfterOpen uses FindField and tests the
// pointer instead.
data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

QString Texto(data::Dataset& d, const char* nome) {
    return Campo(d, nome)->AsString();
}

// Text made only of spaces counts as empty, so a field the user blanked with the space bar fails
// the required-field checks in the same way as an untouched one.
bool Vazio(data::Dataset& d, const char* nome) {
    return Campo(d, nome)->AsString().trimmed().isEmpty();
}

// Accepts a null control, which is how callers say that no focus should move. The CanFocus test
// skips a control that is hidden or disabled, as happens when a note is saved without its screen.
void Foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// A refusal: the message, then the silent abort.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo = ui::mtError,
                         ui::Control* foco = nullptr) {
    // The order matters: the message is closed first, then the focus moves, and the abort comes
    // last because it leaves by an exception and nothing after it runs. Raised inside a
    // before-save or before-delete event, that exception is what stops the operation.
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    Foca(foco);
    rtl::Abort();
}

// Same contract as Recusa, but in a titled warning box and without moving the focus. Being
// noreturn, it lets the code after a call rely on the refused condition being false.
[[noreturn]] void RecusaAdvertencia(const QString& texto) {
    ui::MessageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    rtl::Abort();
}

// Strips punctuation from documents and keys so that they compare digit by digit:
// "12.345.678/0001-90" becomes "12345678000190". Text without digits gives an empty string.
QString SoDigitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

// True when the whole trimmed text reads as an integer: "1" and " 001 " pass, "A", "1A" and the
// empty string do not. Q_Nota_EntradaBeforePost uses it before turning a series into a number,
// since a failed conversion would quietly give 0.
bool EhNumero(const QString& texto) {
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

const QString kMensagemEspecie = QStringLiteral(
    "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em maiúsculo ou "
    "minúsculo no campo \"Espécie\".\r\nDeseja realmente gravar essa Nota Fiscal?");

}  // namespace

// Gives the datasets their texts, links the events and sets the starting parameters. It has to run
// before any of these queries is opened, and within it each text is set before its parameters are
// addressed, because the parameters come from the names in the text.
void TF_Nota_Entrada_Novo::CriaDatasets() {
    // The inner SELECT is wrapped as X so that the outer one can refer to the computed ULT_EVENTO
    // by name and turn it into the two manifest texts without repeating its subquery. The inner
    // WHERE also limits what can be seen: permitted companies, the origins M, D, R and A, no note
    // tied to a customer return, and categories restricted by user only for the users listed. The
    // text holds accented letters, hence the UTF-8 conversion.
    Q_Nota_Entrada.SQL().SetText(QString::fromUtf8(SqlNotaEntrada));
    // With cached updates a posted row waits in memory until the updates are applied. A joined
    // SELECT with computed columns cannot be written back by itself, so the update object set
    // below supplies the INSERT, UPDATE and DELETE for the one base table.
    Q_Nota_Entrada.SetCachedUpdates(true);
    Upd_Nota_Entrada.InsertSQL().SetText(SqlInsere());
    Upd_Nota_Entrada.ModifySQL().SetText(SqlModifica());
    Upd_Nota_Entrada.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"));
    Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);
    Q_Nota_Entrada.BeforeOpen = [this](data::Dataset& d) { Q_Nota_EntradaBeforeOpen(d); };
    Q_Nota_Entrada.AfterOpen = [this](data::Dataset& d) { Q_Nota_EntradaAfterOpen(d); };
    Q_Nota_Entrada.AfterInsert = [this](data::Dataset& d) { Q_Nota_EntradaAfterInsert(d); };
    Q_Nota_Entrada.BeforePost = [this](data::Dataset& d) { Q_Nota_EntradaBeforePost(d); };
    Q_Nota_Entrada.AfterPost = [this](data::Dataset& d) { Q_Nota_EntradaAfterPost(d); };
    Q_Nota_Entrada.BeforeDelete = [this](data::Dataset& d) { Q_Nota_EntradaBeforeDelete(d); };
    Q_Nota_Entrada.AfterScroll = [this](data::Dataset& d) { Q_Nota_EntradaAfterScroll(d); };
    // Until a caller sets them: every permitted company, the usual situations, no note asked for.
    Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(0);
    // Each flag lets one situation through, but only while the divergence has no settlement date.
    // A note in situation D with DATA_BAIXA_DIVERGENCIA filled is hidden by these defaults
    // although DIVERGENTE is "S"; it appears when FECHADA is "S", whatever DIVERGENTE says.
    for (const char* p : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO"})
        Q_Nota_Entrada.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    for (const char* p : {"CANCELADA", "DENEGADA", "FECHADA"})
        Q_Nota_Entrada.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("N"));
    // Zero stands for "no single note asked for". Q_Nota_EntradaBeforeOpen reads this value to
    // decide between opening by key and opening by period.
    Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
    Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsInteger(0);
    // A null here makes the condition on the sequence true for every note. The type is given
    // before the value is cleared, since a null value carries no type of its own.
    Q_Nota_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetDataType(data::ftFloat);
    Q_Nota_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Clear();

    // The added row with code 0 is the "all companies" choice, matching the 0 that the main query
    // reads as no company filter. The sign in the number format shows in the list: company 1
    // appears as "(+01) " followed by its name.
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'S09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       CGC CNPJ, VELDA.SO_NUMERO(CGC) CNPJ_NUMEROS\n"
        "  FROM VELDA_FIS.EMPRESA\n"
        " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        "UNION ALL\n"
        "SELECT 0, '<Todas>', NULL, NULL FROM DUAL\n"
        " ORDER BY 2"));
    Q_NotaEntradaParametro.SQL().SetText(
        QStringLiteral("SELECT MASCARA_NUMERO_DOCUMENTO, NVL(PERMITE_VARIAS_ORDENS_COMPRA, 0) "
                       "PERMITE_VARIAS_ORDENS_COMPRA,\n"
                       "       NVL(UTILIZA_CONSOLE_DIVERGENCIA, 0) UTILIZA_CONSOLE_DIVERGENCIA\n"
                       "  FROM VELDA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_ConfigVelda.SQL().SetText(
        QStringLiteral("SELECT CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO FROM VELDA.CONFIG_VELDA"));
    qryFluxoEntrada.SQL().SetText(QStringLiteral(
        "SELECT FLUXO_ENTRADA FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :p_codigo_empresa"));
    // When the parameter is 0, the choice of all companies, DECODE falls back to the company given
    // by PKG_VELDA.GET_EMPRESA, so the document settings still come from one company.
    Q_ParametrosEDoc.SQL().SetText(
        QStringLiteral("SELECT P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, "
                       "P.XML_SENHA, P.EDOC_DELIMITADOR,\n"
                       "       VELDA.SO_NUMERO(E.CGC) CNPJ, ES.FUSO_HORARIO, E.UF\n"
                       "  FROM VELDA_NFE.PARAMETROS P\n"
                       "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                       "  LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF\n"
                       " WHERE P.CODIGO_EMPRESA = DECODE(:codigo_empresa, 0, VELDA.PKG_VELDA.GET_EMPRESA, "
                       ":codigo_empresa)"));
    Q_ParametrosEDoc.BeforeOpen = [this](data::Dataset& d) { Q_ParametrosEDocBeforeOpen(d); };
    // One step of the search made by BuscaNFOrigem: it finds the note whose number and series are
    // those recorded as the complement. The participant compared is the supplier when :devolucao
    // is 0 and the customer otherwise. COD_CLI_FOR and DEVOLUCAO come back from the category of
    // the note found, ready to be the parameters of the next step.
    Q_BuscaNFOrigem.SQL().SetText(QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE, N.NOTA_COMPLEMENTO,\n"
        "       N.SERIE_COMPLEMENTO, DECODE(NVL(T.DEVOLUCAO, 0), 0, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) "
        "COD_CLI_FOR,\n"
        "       NVL(T.DEVOLUCAO, 0) DEVOLUCAO\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
        "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.SEQUENCIAL_CATEGORIA_NOTA_ENT = "
        "N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        " WHERE N.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND N.NOTA_ENTRADA = :nota_complemento\n"
        "   AND N.SERIE = :serie_complemento\n"
        "   AND DECODE(:devolucao, 0, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :cod_cli_for"));
}

// Turns an empty combo into 0, the same value as its "<Todas>" row, so callers have a single case
// to test for "no particular company". Where one company is needed they replace 0 with
// EmpresaAtual.
int TF_Nota_Entrada_Novo::EmpresaSelecionada() const {
    const QVariant k = Combo_Empresa->KeyValue();
    return k.isNull() ? 0 : k.toInt();
}

// Sets the company at each opening, so the dataset follows the combo as it stands then. A later
// change of company has no effect until the dataset is closed and opened again.
void TF_Nota_Entrada_Novo::Q_ParametrosEDocBeforeOpen(data::Dataset&) {
    Q_ParametrosEDoc.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(EmpresaSelecionada());
}

// Chooses which optional section of the query is active. The two exclude each other: a note asked
// for by key is found even if it lies outside the period on screen, and without a key the period
// applies. The choice is made again on each opening, so nothing is left over from the last search.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen(data::Dataset&) {
    AtivaTrechosSQL(Q_Nota_Entrada, {QStringLiteral("DATA")}, false);
    // The parameter can be read whichever section is switched off, because :CHAVE also appears in
    // the select list as WP_CHAVE. The two dates and ELIMINAR_FILTRO_DATA are kept present in the
    // same way.
    const bool porChave = Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->AsFloat() != 0;
    AtivaTrechosSQL(Q_Nota_Entrada, {QStringLiteral("CHAVE")}, porChave);
    if (!porChave) AtivaTrechosSQL(Q_Nota_Entrada, {QStringLiteral("DATA")}, true);
    // Type and direction are stated again on every opening, after the sections have been switched,
    // so that a null sequence still goes to the database as a numeric input.
    data::Param* seq = Q_Nota_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    seq->SetDataType(data::ftFloat);
    seq->SetParamType(data::ptInput);
}

// Opens the supporting datasets and applies the display formats once the columns exist. The
// configuration is opened once and kept, while the entry parameters are closed and read again each
// time because they depend on the company selected.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(data::Dataset& d) {
    if (telaChamadaNotaEntrada && !Q_Empresa.Active()) Q_Empresa.Open();
    if (!Q_ConfigVelda.Active()) Q_ConfigVelda.Open();
    Q_NotaEntradaParametro.Close();
    const int empresa = EmpresaSelecionada();
    // The parameters belong to one company, so a selection of 0 is replaced by the current
    // company; a search with 0 would match no parameter row meant for a real company.
    Q_NotaEntradaParametro.ParamByName(QStringLiteral("codigo_empresa"))
        ->SetAsInteger(empresa > 0 ? empresa : EmpresaAtual());
    Q_NotaEntradaParametro.Open();
    // FindField lets the formatting pass over a column that the query does not bring, where
    // FieldByName would insist on it.
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL",
                          "VALOR_IPI", "VALOR_SERVICO", "VALOR_TITULO"})
        if (data::Field* f = d.FindField(QLatin1String(c)))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    for (const char* c : {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
        if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    // The groups hold 2+4+2+3+3+4+2+2+3+9+9+1 = 44 digits, the length of an NF-e access key. The
    // separators follow the parts of the key: state, year and month, the 14-digit CNPJ, model,
    // series, number, code and check digit.
    if (data::Field* f = d.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))
        f->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    // Only for this country code does the note number follow a mask, and the mask comes from the
    // company's entry parameters opened above. This is why both datasets have to be open before
    // this point.
    if (Q_ConfigVelda.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860) {
        const QString mascara =
            Q_NotaEntradaParametro.FieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO"))->AsString();
        data::Field* numero = d.FieldByName(QStringLiteral("NOTA_ENTRADA"));
        numero->SetDisplayFormat(mascara);
        numero->SetEditMask(mascara);
    }
}

// Fills a new row with what the save and the screen expect. The joined columns have to be set by
// hand here, since a row that has not come from the database has no values from the query's joins.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(data::Dataset& d) {
    Campo(d, "TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    for (const char* c : {"TOTAL_PRODUTOS", "VALOR_SERVICO", "VALOR_TOTAL"}) Campo(d, c)->SetAsFloat(0);
    // The key is given as soon as the row exists, not at the save. The checks in
    // Q_Nota_EntradaBeforePost can then already use it to leave the note itself out of the search
    // for duplicates and to find what is linked to it.
    Campo(d, "SEQUENCIAL_NOTA_ENTRADA")
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_ENTRADA")));
    // A note belongs to one company, so "all companies" becomes the current one. Name, state and
    // country are then read for that company and not for the one whose screen parameters happen to
    // be open.
    const int empresa = EmpresaSelecionada() > 0 ? EmpresaSelecionada() : EmpresaAtual();
    Campo(d, "CODIGO_EMPRESA")->SetAsInteger(empresa);
    auto E = Consulta(
        QStringLiteral("SELECT E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM VELDA_FIS.EMPRESA E\n"
                       "  JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS WHERE E.CODIGO_EMPRESA = :empresa"),
        {{"empresa", empresa}});
    Campo(d, "RAZAO_SOCIAL_EMPRESA")->SetValue(E->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    Campo(d, "UF_EMPRESA")->SetValue(E->FieldByName(QStringLiteral("UF"))->Value());
    Campo(d, "CODIGO_PAIS")->SetValue(E->FieldByName(QStringLiteral("CODIGO_PAIS"))->Value());
    // Companies of this country code start with series "A". For the others the series stays empty,
    // and an electronic document must have a numeric one when it is saved.
    if (E->FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger() == 598)
        Campo(d, "SERIE")->SetAsString(QStringLiteral("A"));
    Campo(d, "CONFERIDA")->SetAsString(QStringLiteral("N"));
    // Takes the date from the server, so a wrong clock on the workstation does not matter, and
    // sets the time to midnight because the entry date is handled as a whole day.
    Campo(d, "DATA_ENTRADA")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    // This number comes from a sequence of its own, apart from the note's key. As the update
    // leaves SENHA out, the value given here stays with the note for good.
    Campo(d, "SENHA")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_Mat.SQ_Senha_Nota")));
    for (const char* c :
         {"SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO"})
        Campo(d, c)->SetAsFloat(0);
    // The letter is what is stored and the description is what the screens read. The description
    // is computed by the query, so for a new row the two have to be set together.
    Campo(d, "SITUACAO")->SetAsString(QStringLiteral("A"));
    Campo(d, "DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("ABERTA"));
    Campo(d, "ORIGEM")->SetAsString(QStringLiteral("M"));
    Campo(d, "TRANSFERENCIA")->SetAsInteger(0);
    Campo(d, "CODIGO_INDICE")->SetAsInteger(1);
    Campo(d, "IMPORTADA")->SetAsInteger(0);
    Campo(d, "TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString(QStringLiteral("NE"));
    for (const char* c : {"RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO", "VALOR_RESSARCIMENTO"})
        Campo(d, c)->SetAsFloat(0);
    // Guarded because a row can be inserted while the detail screen does not exist.
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(0);
}

// Says whether this save must carry an access key. Without the detail screen or an open query the
// answer is no, and so it is when the key field is disabled. The answer also matters the other way
// round: when it is false, Q_Nota_EntradaBeforePost empties a key that is present, so a change to
// these conditions affects stored keys as well as the requirement.
bool TF_Nota_Entrada_Novo::ChaveAcessoObrigatoria() {
    TF_Nota_Entrada_Detalhe_Novo* det = F_Nota_Entrada_Detalhe_Novo;
    if (!det || !Q_Nota_Entrada.Active()) return false;
    // The note's own model, else the one its category gives.
    const QVariant id = Q_Nota_Entrada.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->Value();
    const QString modelo =
        Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->AsString().trimmed();
    // With neither a model identifier nor a code there is nothing to look up. The code tested here
    // may come from the category, since the query falls back to the category's model when the note
    // has none.
    if (id.isNull() && modelo.isEmpty()) return false;
    // The identifier decides when there is one, and the code is used only when it is null. MAX
    // returns a row even if nothing matches, and NVL turns its null into 0, so an unknown model
    // reads as not electronic. Among several models with the same code, one electronic model is
    // enough.
    auto M = Consulta(
        QStringLiteral("SELECT NVL(MAX(ELETRONICO), 0) ELETRONICO FROM VELDA_FIS.MODELO_DOCUMENTO_EFD\n"
                       " WHERE (:id IS NOT NULL AND ID_MODELO_DOCUMENTO_EFD = :id) OR (:id IS NULL AND "
                       "CODIGO = :modelo)"),
        {{"id", id}, {"modelo", modelo}});
    return M->FieldByName(QStringLiteral("ELETRONICO"))->AsInteger() == 1 &&
           det->DBEdit_ChaveAcessoNFe->Enabled();
}

// Runs the checks in order and completes the row on the way. Any refusal leaves by an exception,
// so the row is not posted, but fields already changed by then, such as ORIGEM, SITUACAO or the
// number, are not put back here. Order counts: several steps rely on values that earlier ones set,
// and on the category row read halfway through.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(data::Dataset& d) {
    // The checks read flags, captions and datasets of the detail screen, so the object has to
    // exist even when it is not displayed. After the save and on scrolling its absence is simply
    // accepted; here it is an error.
    if (!F_Nota_Entrada_Detalhe_Novo)
        throw rtl::Exception(QStringLiteral("Tela de Notas de Entrada não está ativa."));
    TF_Nota_Entrada_Detalhe_Novo& det = *F_Nota_Entrada_Detalhe_Novo;
    // Tells a save made by the user from one made with the screen hidden, such as an import. It
    // decides whether the focus may move and whether a key divergence stops the save.
    const bool naTela = det.Showing();
    const bool novo = d.State() == data::dsInsert;
    // The closed state is read from the button, which offers to reopen only when the note is
    // closed. Changing that caption on the detail screen, even its accelerator mark, would turn
    // this test off and apply the checks of an open note to closed ones.
    const bool fechada = det.b_conferir_nota->Caption() == QLatin1String("&Reabrir Nota");
    // Yields a null control when the screen is hidden, which Foca takes as "leave the focus
    // alone".
    auto focoSeNaTela = [&](ui::Control* c) { return naTela ? c : nullptr; };

    // Notes of the accounting API are kept by their own maintenance screen.
    if (!Campo(d, "IMPORTACAO_CORVANA_API")->IsNull())
        Recusa(QStringLiteral(
            "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
            "utilizar o cadastro de Manutenção Nota Entrada! "));
    // A key the tax authority cancelled or does not know.
    const QString erroSefaz = det.ErroChaveAcessoSefaz.trimmed();
    // The trimmed key is kept for the later tests as well. It is the value as it stood when the
    // save began, even after the field itself has been cleared.
    const QString chave = Texto(d, "CHAVE_ACESSO_NFE").trimmed();
    if ((erroSefaz == QLatin1String("CANCELADA") || erroSefaz == QStringLiteral("NÃO LOCALIZADA")) &&
        !chave.isEmpty())
        Recusa(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ") + chave +
               QStringLiteral(" pois ela se encontra com a situação ") + det.ErroChaveAcessoSefaz +
               QStringLiteral(", na SEFAZ! Por favor,verifique! "));
    // Rural-producer series.
    if (det.vNFE_Produtor_Rural == 1 && !Vazio(d, "SERIE")) {
        bool ok = false;
        const int serie = Texto(d, "SERIE").trimmed().toInt(&ok);
        // Both limits are allowed: 920 and 969 pass, 919 and 970 are refused. A series with
        // letters fails the conversion and is refused too, while a blank one does not get here.
        if (!ok || serie < 920 || serie > 969)
            Recusa(QStringLiteral(
                "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                "configuração nos Parametros Comerciais, aba Faturamento!"));
    }
    // Participant.
    if (!NotaRecemImportada && det.DBEdit1->Text().trimmed().isEmpty())
        Recusa(QStringLiteral("Informe o ") + det.Label1->Caption() +
                   QStringLiteral(" para prosseguir com o cadastro da Nota de Entrada"),
               ui::mtError, focoSeNaTela(det.DBEdit1));
    // The same note with the species only differing in case.
    {
        // A supplier takes precedence over a customer, as in the NVL of the query below. The flag
        // goes along with the code because the two have separate numbering: supplier 15 and
        // customer 15 would otherwise count as the same participant.
        const bool fornecedor = !Campo(d, "CODIGO_FORNECEDOR")->IsNull();
        const QVariant participante =
            fornecedor ? Campo(d, "CODIGO_FORNECEDOR")->Value() : Campo(d, "CODIGO_CLIENTE")->Value();
        // Only a note tied to a rural property narrows the search to that property, so the same
        // number and series from two properties of one producer do not clash. Without a property
        // the condition is switched off and a match with any property counts.
        const bool comPropriedade = !Campo(d, "ID_PROPRIEDADE_RURAL")->IsNull();
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) QTDE FROM VELDA_MAT.NOTA_ENTRADA\n"
            " WHERE CODIGO_EMPRESA = :empresa\n"
            "   AND ((:fornecedor = 1 AND CODIGO_FORNECEDOR IS NOT NULL) OR (:fornecedor = 0 AND "
            "CODIGO_FORNECEDOR IS NULL))\n"
            "   AND NVL(CODIGO_FORNECEDOR, CODIGO_CLIENTE) = :participante\n"
            "   AND NOTA_ENTRADA = :nota AND SERIE = :serie AND UPPER(ESPECIE) = UPPER(:especie)\n"
            "   AND ORIGEM = :origem AND SEQUENCIAL_NOTA_ENTRADA <> :sequencial\n"
            "   AND (:com_propriedade = 0 OR ID_PROPRIEDADE_RURAL = :propriedade)"));
        Q->ParamByName(QStringLiteral("empresa"))->SetValue(Campo(d, "CODIGO_EMPRESA")->Value());
        Q->ParamByName(QStringLiteral("fornecedor"))->SetAsInteger(fornecedor ? 1 : 0);
        Q->ParamByName(QStringLiteral("participante"))->SetValue(participante);
        Q->ParamByName(QStringLiteral("nota"))->SetAsFloat(Campo(d, "NOTA_ENTRADA")->AsFloat());
        Q->ParamByName(QStringLiteral("serie"))->SetAsString(Texto(d, "SERIE"));
        Q->ParamByName(QStringLiteral("especie"))->SetAsString(Texto(d, "ESPECIE"));
        Q->ParamByName(QStringLiteral("origem"))->SetAsString(Texto(d, "ORIGEM"));
        // Leaves the note itself out of the count. Without this, saving a change to an existing
        // note would report the note as its own duplicate.
        Q->ParamByName(QStringLiteral("sequencial"))
            ->SetAsFloat(Campo(d, "SEQUENCIAL_NOTA_ENTRADA")->AsFloat());
        Q->ParamByName(QStringLiteral("com_propriedade"))->SetAsInteger(comPropriedade ? 1 : 0);
        Q->ParamByName(QStringLiteral("propriedade"))->SetValue(Campo(d, "ID_PROPRIEDADE_RURAL")->Value());
        Q->Open();
        // The question is put only when a match exists, and any answer other than Yes gives up the
        // save. It is a warning the user can overrule, unlike the refusals around it.
        if (Q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0 &&
            ui::MessageDlg(kMensagemEspecie, ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) !=
                ui::mrYes)
            rtl::Abort();
    }
    // Inactive parties.
    {
        struct Parte {
            // The first two are fields of the note, holding the party's code and its name. The
            // next two are the table and key column that lead from that code to the party's
            // entity, and the last is the text of the refusal.
            const char *codigo, *nome, *tabela, *chave, *mensagem;
        };
        const Parte partes[] = {
            {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "VELDA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR",
             "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
             "Entidades! "},
            {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "VELDA_FIN.CLIENTE", "CODIGO_CLIENTE",
             "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
            {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "VELDA_VEN.TRANSPORTADORA",
             "SEQUENCIAL_TRANSPORTADORA",
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
             "Entidades! "},
            {"CODIGO_FUNCIONARIO", "NOME", "VELDA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
             "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de "
             "Entidades! "},
        };
        for (const Parte& p : partes) {
            data::Field* codigo = Campo(d, p.codigo);
            // A party that was not given is skipped: a null or 0 code, or a code whose name did
            // not come with the row. Without this test a note with no carrier would be checked for
            // an inactive one.
            if (codigo->IsNull() || codigo->AsFloat() == 0 || Vazio(d, p.nome)) continue;
            // Active or inactive is a property of the entity, not of the supplier, customer,
            // carrier or employee record, so the code is first turned into ID_ENTIDADE. This lets
            // one loop serve four tables.
            const QVariant entidade =
                BuscaValorCampo(QString::fromLatin1(p.tabela), QStringLiteral("ID_ENTIDADE"),
                                QString::fromLatin1(p.chave), codigo->Value());
            if (EntidadeAtiva(entidade.toDouble()) != 1) Recusa(QString::fromUtf8(p.mensagem));
        }
    }
    // Document model.
    if (!fechada && Vazio(d, "CODIGO_MODELO_DOCUMENTO")) {
        ui::MessageDlg(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        // The page is activated before the focus is asked for, since a field on a hidden page
        // cannot take it. That step between the message and the focus is why Recusa is not used
        // here.
        det.PageControl1->SetActivePage(det.TabSheetItens);
        if (naTela) Foca(det.DBEdtModeloDocumento);
        rtl::Abort();
    }
    // Category and supplier.
    auto categoria = Consulta(
        QStringLiteral(
            "SELECT NVL(DEVOLUCAO, 0) DEVOLUCAO, NVL(EXIGE_ORDEM_COMPRA_ANIMAIS, 0) "
            "EXIGE_ORDEM_COMPRA_ANIMAIS, NVL(ATIVA, 1) ATIVA,\n"
            "       NVL(IMPRIME_NOTA_DEVOLUCAO, 0) IMPRIME_NOTA_DEVOLUCAO, ATUALIZA_ESTOQUE_ENTRADA, "
            "NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO,\n"
            "       NVL(SOLICITA_NUMERO_RECEPCAO, 0) SOLICITA_NUMERO_RECEPCAO, "
            "NVL(UTILIZA_PERMISSAO_USUARIO, 0) UTILIZA_PERMISSAO_USUARIO,\n"
            "       NVL(POSSUI_RECEPCAO_FISICA, 0) POSSUI_RECEPCAO_FISICA, SUBSTR(DESCRICAO, 1, 40) "
            "NOME_CATEGORIA\n"
            "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria"),
        {{"categoria", Campo(d, "SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}});
    // Reads a column of the category fetched above, and depends on that query staying alive until
    // the end of the method. Uses before the permission check are tied to existeCategoria, because
    // an unknown category gives an empty result.
    auto cat = [&](const char* c) { return categoria->FieldByName(QLatin1String(c)); };
    // A category that is not found does not stop the save at once: the checks that depend on it
    // are skipped, and the permission test further down refuses the note.
    const bool existeCategoria = !categoria->IsEmpty();
    const bool devolucao = existeCategoria && cat("DEVOLUCAO")->AsInteger() == 1;
    if (existeCategoria) {
        if (!devolucao) {
            // Return notes come from a customer, so the supplier is required only for the other
            // categories. A null supplier code equals nothing in SQL and therefore ends in the
            // same refusal as an unknown or inactive one.
            auto forn = Consulta(QStringLiteral("SELECT FORMA_CALCULO_DIFAL FROM VELDA_MAT.FORNECEDOR\n"
                                                " WHERE CODIGO_FORNECEDOR = :fornecedor AND SITUACAO = 'A'"),
                                 {{"fornecedor", Campo(d, "CODIGO_FORNECEDOR")->Value()}});
            if (forn->IsEmpty())
                Recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError,
                       focoSeNaTela(det.DBEdit1));
            const QString difal = forn->FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->AsString();
            // Brings the row up to date with the supplier's record, as the joined value may be
            // older. An empty setting leaves the row as it is. The column is not in kColunas, so
            // this affects the row in memory and not the table.
            if (!difal.isEmpty()) Campo(d, "FORMA_CALCULO_DIFAL")->SetAsString(difal);
        }
        // Gives new notes a message of their own. An existing note in an inactive category passes
        // here and is stopped later by the permission test, which also requires an active
        // category.
        if (novo && cat("ATIVA")->AsInteger() == 0)
            Recusa(QStringLiteral("Categoria informada não está ativa!"));
    }
    // Emitter and company documents; the company is the row's own.
    QString documentoEmitente;
    if (!Campo(d, "ID_PROPRIEDADE_RURAL")->IsNull()) {
        // The property's CNPJ, else the breeder's document, else the entity's.
        auto pr =
            Consulta(QStringLiteral("SELECT NVL(P.CNPJ_PROPRIEDADE, DECODE(NVL(PE.POSSUI_CNPJ, 0), 0, "
                                    "PE.CPF_CNPJ, PE.CNPJ)) DOCUMENTO,\n"
                                    "       E.CPF_CNPJ\n"
                                    "  FROM VELDA_PEC.PROPRIEDADE_RURAL P\n"
                                    "  LEFT JOIN VELDA_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = P.ID_ENTIDADE\n"
                                    "  LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
                                    " WHERE P.SEQUENCIAL_PROPRIEDADE_RURAL = :propriedade"),
                     {{"propriedade", Campo(d, "ID_PROPRIEDADE_RURAL")->Value()}});
        documentoEmitente = pr->FieldByName(QStringLiteral("DOCUMENTO"))->AsString();
        if (documentoEmitente.isEmpty())
            documentoEmitente = SoDigitos(pr->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString());
    } else {
        // The document comes from the joined columns of the row and may carry punctuation. It is
        // reduced to digits when it is passed to the key check.
        documentoEmitente =
            !Campo(d, "CODIGO_FORNECEDOR")->IsNull() ? Texto(d, "CGC_FORNECEDOR") : Texto(d, "CGC_CLIENTE");
    }
    const QString cnpjEmpresa =
        SoDigitos(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("CGC"),
                                  QStringLiteral("CODIGO_EMPRESA"), Campo(d, "CODIGO_EMPRESA")->Value())
                      .toString());
    // Access key of an electronic model.
    if (ChaveAcessoObrigatoria()) {
        if (chave.isEmpty())
            Recusa(QStringLiteral(
                       "Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"),
                   ui::mtWarning, det.DBEdit_ChaveAcessoNFe);
        // The series has to be a number because it is compared with the one inside the key as an
        // integer: "001" and "1" both give 1. A letter would turn into 0 and produce a misleading
        // divergence.
        if (!EhNumero(Texto(d, "SERIE")))
            Recusa(QStringLiteral(
                       "Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
                   ui::mtWarning, det.DBEdit3);
        // The participant's state gives the numeric code that opens an access key. With a rural
        // property that has a city, the query takes the state of the property before that of the
        // supplier or customer.
        const QString uf = Texto(d, "UF_CLIENTE_FORNECEDOR");
        auto estado = Consulta(
            QStringLiteral(
                "SELECT NVL(CODIGO_ORGAO_SEFAZ, 0) CODIGO_ORGAO_SEFAZ FROM VELDA_MAT.ESTADO WHERE UF = :uf"),
            {{"uf", uf}});
        if (estado->IsEmpty())
            Recusa(QStringLiteral("Estado (") + uf +
                       QStringLiteral(") Informado no Cadastro do fornecedor, Não Informado no Cadastro de "
                                      "Estado, Por Favor "
                                      "Verifique o Cadastro!"),
                   ui::mtWarning);
        const int orgao = estado->FieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ"))->AsInteger();
        // Without the numeric code the state part of the key cannot be compared, so the save stops
        // with a hint at the state register instead of reporting a wrong key.
        if (orgao == 0)
            Recusa(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado ") + uf +
                       QStringLiteral(", Esse Código deve ser informado no Cadastro de estado!"),
                   ui::mtWarning);
        // The key carries most of the note's identity inside it, so each part is compared with
        // what was entered: state, issue month, issuer's document, model, series and number. An
        // empty result means agreement. The number occupies nine digits in the key, so 999999999
        // is the largest and fits an int.
        const QString divergencia = ValidaChaveAcesso(
            SoDigitos(chave), orgao, SoDigitos(documentoEmitente), cnpjEmpresa,
            Campo(d, "DATA_EMISSAO")->AsDateTime(), Texto(d, "CODIGO_MODELO_DOCUMENTO").toInt(),
            Texto(d, "SERIE").trimmed().toInt(), int(Campo(d, "NOTA_ENTRADA")->AsFloat()));
        if (!divergencia.isEmpty()) {
            ui::MessageDlg(divergencia, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            // Saved without the screen (XML import, outsourced CT-e), the divergence is only reported.
            if (naTela) {
                Foca(det.DBEdit_ChaveAcessoNFe);
                rtl::Abort();
            }
        }
    } else if (!chave.isEmpty()) {
        // A model that does not require a key does not keep one. Since the field is emptied here,
        // the save writes a null, except where the guard in the UPDATE keeps the stored key.
        Campo(d, "CHAVE_ACESSO_NFE")->Clear();
    }
    // A note complementing itself.
    if (!Campo(d, "NOTA_COMPLEMENTO")->IsNull() &&
        Campo(d, "NOTA_COMPLEMENTO")->AsFloat() == Campo(d, "NOTA_ENTRADA")->AsFloat() &&
        Texto(d, "SERIE") == Texto(d, "SERIE_COMPLEMENTO"))
        RecusaAdvertencia(QStringLiteral("O N° da NF(") + Texto(d, "NOTA_ENTRADA") + QLatin1Char('/') +
                          Texto(d, "SERIE") + QStringLiteral(")") +
                          QStringLiteral(" não pode ser igual ao N° da NF Complementar(") +
                          Texto(d, "NOTA_COMPLEMENTO") + QLatin1Char('/') + Texto(d, "SERIE_COMPLEMENTO") +
                          QStringLiteral(")"));
    // Purchase orders issued after the note.
    if (det.validar_emissao_compra) {
        // Counts linked purchase orders with a later issue date than the note. The comparison is
        // strict, so an order with exactly the same date and time value is accepted.
        auto oc =
            Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.V_ORDEM_COMPRA_ENTREGUE\n"
                                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND DATA_EMISSAO > :emissao"),
                     {{"nota", Campo(d, "SEQUENCIAL_NOTA_ENTRADA")->Value()},
                      {"emissao", Campo(d, "DATA_EMISSAO")->Value()}});
        if (oc->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0)
            Recusa(QStringLiteral(
                "ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"));
    }
    // Origin of a new return note.
    if (novo && devolucao)
        Campo(d, "ORIGEM")
            ->SetAsString(cat("IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 1 ? QStringLiteral("D")
                                                                          : QStringLiteral("M"));
    // Physical reception, by the flow of the note's own company.
    const bool solicitaRecepcao = existeCategoria && cat("SOLICITA_NUMERO_RECEPCAO")->AsInteger() == 1;
    {
        auto fluxo = Consulta(
            QStringLiteral("SELECT FLUXO_ENTRADA FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
            {{"empresa", Campo(d, "CODIGO_EMPRESA")->Value()}});
        // The reception checks apply only to companies whose entry flow is "EN", and not to
        // returns, whose participant is a customer and not a supplier.
        if (fluxo->FieldByName(QStringLiteral("FLUXO_ENTRADA"))->AsString() == QLatin1String("EN") &&
            existeCategoria && !devolucao) {
            // Starts with the note itself as the one to look up in the receptions. Returns were
            // excluded above, so the participant is the supplier and devolucao is 0, the pairing
            // that BuscaNFOrigem expects.
            TRetornoNFOrigem nota;
            nota.codigo_empresa = Campo(d, "CODIGO_EMPRESA")->AsFloat();
            nota.sequencial_nota_entrada = Campo(d, "SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
            nota.cod_cli_for = Campo(d, "CODIGO_FORNECEDOR")->AsFloat();
            nota.devolucao = 0;
            nota.Nota_Entrada = Campo(d, "NOTA_ENTRADA")->AsFloat();
            nota.Serie = Texto(d, "SERIE");
            nota.Nota_Complemento = Campo(d, "NOTA_COMPLEMENTO")->AsFloat();
            nota.Serie_Complemento = Texto(d, "SERIE_COMPLEMENTO");
            // A complement brings no goods of its own, so its reception is sought under the note
            // at the start of the chain. If no origin is found, the record comes back unchanged
            // and the note's own number is used.
            if (cat("NOTA_COMPLEMENTO")->AsInteger() == 1) nota = BuscaNFOrigem(nota);
            // Receptions are recorded by entity, so the supplier code is translated inside the
            // query. The number, series and supplier all come from the same record, whether that
            // is this note or its origin.
            auto recepcao = Consulta(
                QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.RECEPCAO_PRODUTO R\n"
                               " WHERE R.NUMERO_NOTA_ENTRADA = :nota AND R.SERIE = :serie\n"
                               "   AND R.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR F "
                               "WHERE F.CODIGO_FORNECEDOR = :fornecedor)"),
                {{"nota", nota.Nota_Entrada}, {"serie", nota.Serie}, {"fornecedor", nota.cod_cli_for}});
            const bool existeRecepcao = recepcao->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
            const bool atualizaEstoque = cat("ATUALIZA_ESTOQUE_ENTRADA")->AsString() == QLatin1String("S");
            if (atualizaEstoque && existeRecepcao && solicitaRecepcao &&
                Campo(d, "ID_RECEPCAO_PRODUTO")->IsNull())
                Recusa(QStringLiteral(
                    "Não existe recepção para esta nota. É necessário recepcionar a mercadoria."));
            if (!atualizaEstoque && existeRecepcao)
                Recusa(
                    QStringLiteral("A categoria usada é do tipo \"não atualiza estoque entrada\", porém "
                                   "existe recepção para "
                                   "esta nota.\r\nNão é possível gravar a nota."));
        }
    }
    // Reception number asked by the category.
    if (solicitaRecepcao && Campo(d, "ID_RECEPCAO_PRODUTO")->IsNull())
        Recusa(QStringLiteral(
            "A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta "
            "nota.\r\nInforme uma Recepção!"));
    // Accounting account of the unified chart.
    if (det.plano_contas_unificado == 1) {
        det.verifica_conta_contabil();
        data::Query& conta = det.Q_ContaContabil;
        // The account comes from a dataset of the detail screen. When it is closed or empty,
        // neither check on the cost object applies.
        if (conta.Active() && !conta.IsEmpty()) {
            if (conta.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() >= 1) {
                // The cost object must be active and linked to this very account. A null cost
                // object matches no row, so an account that works with cost objects cannot be
                // saved without one.
                auto oc = Consulta(
                    QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_GER.OBJETO_CUSTO O\n"
                                   "  JOIN VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON "
                                   "CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                                   " WHERE O.CODIGO_OBJETO_CUSTO = :objeto AND O.ATIVO = 1 AND "
                                   "CO.CODIGO_CONTA_CONTABIL = :conta"),
                    {{"objeto", Campo(d, "CODIGO_OBJETO_CUSTO")->Value()},
                     {"conta", conta.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()}});
                if (oc->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0)
                    Recusa(
                        QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar "
                                       "Tabela de Rateio! "));
            }
            // An account without a cost centre does not keep a cost object: the field is emptied,
            // and the save writes a null even if the user had chosen one.
            if (conta.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0)
                Campo(d, "CODIGO_OBJETO_CUSTO")->Clear();
        }
        if (!Campo(d, "CODIGO_EMPENHO")->IsNull()) {
            // The account is accepted when it belongs to the note's company or to the company of
            // which that one is a branch. The last condition admits only accounts without
            // children, so a grouping level of the chart cannot receive the note.
            auto em = Consulta(
                QStringLiteral(
                    "SELECT COUNT(*) QTDE FROM VELDA_GER.EMPENHO EM\n"
                    "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CONTA = EM.CODIGO_EMPENHO\n"
                    " WHERE EM.CODIGO_EMPENHO = :empenho AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = "
                    "1\n"
                    "   AND (CC.CODIGO_EMPRESA = :empresa\n"
                    "     OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FI WHERE "
                    "FI.CODIGO_FILIAL = :empresa))\n"
                    "   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
                {{"empenho", Campo(d, "CODIGO_EMPENHO")->Value()},
                 {"empresa", Campo(d, "CODIGO_EMPRESA")->Value()}});
            if (em->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0)
                Recusa(
                    QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no "
                                   "Módulo Financeiro! É "
                                   "necessário configurá-la no cadastro de Plano de Contas! "));
        }
    }
    // The note a return complement refers to.
    if (existeCategoria && devolucao && cat("NOTA_COMPLEMENTO")->AsInteger() == 1) {
        auto origem = Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.NOTA_ENTRADA\n"
                                              " WHERE NOTA_ENTRADA = :nota AND SERIE = :serie\n"
                                              "   AND NVL(CODIGO_CLIENTE, CODIGO_FORNECEDOR) = :cliente"),
                               {{"nota", Campo(d, "NOTA_COMPLEMENTO")->Value()},
                                {"serie", Campo(d, "SERIE_COMPLEMENTO")->Value()},
                                {"cliente", Campo(d, "CODIGO_CLIENTE")->Value()}});
        // Compares the value being saved with the one the row had before: from "A" to "F" is a
        // closing, from "F" to "F" is not. An unfinished complement can therefore be saved without
        // its origin, which is demanded only at the moment the note is closed.
        const bool fechando = Texto(d, "SITUACAO") == QLatin1String("F") &&
                              Campo(d, "SITUACAO")->OldValue().toString() != QLatin1String("F");
        if (origem->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0 && fechando)
            RecusaAdvertencia(
                QStringLiteral("A categoria Informada (") + cat("NOME_CATEGORIA")->AsString() +
                QStringLiteral(
                    ") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \r\nA NF informada (") +
                Texto(d, "NOTA_COMPLEMENTO") + QLatin1Char('-') + Texto(d, "SERIE_COMPLEMENTO") +
                QStringLiteral(") não existe."));
    }
    // Own numbering of return notes in production is serialised until the save ends.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && novo && Texto(d, "ORIGEM") == QLatin1String("D")) {
        // ORIGEM was given its final value a few steps above, so the test already sees "D" on a
        // new return. The lock must come before the number is read below: while it is held, other
        // sessions can read both tables but not write to them. Oracle releases it when the
        // transaction is committed or rolled back.
        data::Query bloqueio(&Data_Base());
        bloqueio.SQL().SetText(QStringLiteral(
            "BEGIN LOCK TABLE VELDA_MAT.NOTA_SAIDA, VELDA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE; END;"));
        bloqueio.ExecSQL();
    }
    // A cancelled NF-e cancels the note.
    if (det.retornaSituacaoNfe(Campo(d, "SEQUENCIAL_NOTA_ENTRADA")->AsFloat()) == QLatin1String("C") &&
        Texto(d, "SITUACAO") != QLatin1String("C"))
        Campo(d, "SITUACAO")->SetAsString(QStringLiteral("C"));
    // The next own number of a note the company prints.
    if (novo && existeCategoria && cat("IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 1) {
        // A return takes precedence over the rural-producer setting: with both, the type is "DS".
        // Only a note that is not a return is split between "NEP" and "NE".
        const QString tipo = devolucao                      ? QStringLiteral("DS")
                             : det.vNFE_Produtor_Rural == 1 ? QStringLiteral("NEP")
                                                            : QStringLiteral("NE");
        // Closed first so that the query runs again with this company and type; an opening left
        // from an earlier note would hand out an old number.
        det.Q_NumeroNFe.Close();
        det.Q_NumeroNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetValue(Campo(d, "CODIGO_EMPRESA")->Value());
        det.Q_NumeroNFe.ParamByName(QStringLiteral("TIPO_NOTA"))->SetAsString(tipo);
        det.Q_NumeroNFe.Open();
        // Replaces whatever number was in the field, since the company numbers the notes it
        // prints. It happens only on a new row, so saving a change later keeps the number.
        Campo(d, "NOTA_ENTRADA")->SetValue(det.Q_NumeroNFe.FieldByName(QStringLiteral("NUMERO"))->Value());
    }
    // Livestock purchase orders.
    if (existeCategoria && cat("EXIGE_ORDEM_COMPRA_ANIMAIS")->AsInteger() == 1 &&
        det.valida_ordem_compra_animais &&
        (!det.qryOrdCompAnimais.Active() || det.qryOrdCompAnimais.IsEmpty()))
        Recusa(QStringLiteral(
            "A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"));
    // Negative total.
    if (Campo(d, "VALOR_TOTAL")->AsFloat() < 0)
        Recusa(QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado "
                              "o valor total dos "
                              "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total "
                              "da nota com valor "
                              "Negativo!"),
               ui::mtWarning);
    // Stamp number.
    if (!Q_ConfigVelda.Active()) Q_ConfigVelda.Open();
    // The stamp applies only to this country code and only when a number was entered; a blank one
    // passes without a check.
    if (Q_ConfigVelda.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860 &&
        !Vazio(d, "NUMERO_TIMBRADO")) {
        // The stamp may belong to the supplier, or to the supplier that is the same entity as the
        // customer, which covers notes whose participant is a customer. Because of the ordering,
        // the row read is the one with the earliest validity when the number is registered more
        // than once.
        auto timbrado = Consulta(
            QStringLiteral(
                "SELECT ID_CONTROLE_TIMBRADO, DATA_VALIDADE FROM VELDA_FIS.CONTROLE_TIMBRADO T\n"
                " WHERE T.NUMERO_TIMBRADO = :numero\n"
                "   AND (T.CODIGO_FORNECEDOR = :fornecedor\n"
                "     OR T.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR F\n"
                "                                  JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = "
                "F.ID_ENTIDADE\n"
                "                                 WHERE C.CODIGO_CLIENTE = :cliente))\n"
                " ORDER BY T.DATA_VALIDADE"),
            {{"numero", Texto(d, "NUMERO_TIMBRADO")},
             {"fornecedor", Campo(d, "CODIGO_FORNECEDOR")->Value()},
             {"cliente", Campo(d, "CODIGO_CLIENTE")->Value()}});
        if (timbrado->IsEmpty())
            Recusa(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
        // What is stored with the note is the identifier, not the number typed. The validity date
        // is a joined column and is set only so that the row shows the right value before it is
        // read again.
        Campo(d, "ID_CONTROLE_TIMBRADO")
            ->SetValue(timbrado->FieldByName(QStringLiteral("ID_CONTROLE_TIMBRADO"))->Value());
        Campo(d, "DATA_VALIDADE")->SetValue(timbrado->FieldByName(QStringLiteral("DATA_VALIDADE"))->Value());
    }
    // Expense-contract instalment.
    if (det.contrato_despesa == 1 && !Campo(d, "ID_CONTRATO")->IsNull() &&
        !Campo(d, "VENCIMENTO_PARCELA")->IsNull() &&
        Campo(d, "VENCIMENTO_PARCELA")->AsDateTime().date() < Campo(d, "DATA_ENTRADA")->AsDateTime().date())
        Recusa(QStringLiteral(
            "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
            "título do contrato!"));
    // The category must be active and allowed to the user.
    {
        // The order of the tests matters: existence comes first because the others read the
        // category row, and the user table is queried only when the category is restricted. The
        // temporary query lives until the end of this expression, long enough for its count to be
        // compared. Past the refusal below, the category is known to exist, so later steps read it
        // without testing again.
        const bool permitida =
            existeCategoria && cat("ATIVA")->AsInteger() == 1 &&
            (cat("UTILIZA_PERMISSAO_USUARIO")->AsInteger() == 0 ||
             Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.CATEGORIA_ENTRADA_USUARIO\n"
                                     " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :categoria AND USERNAME = USER"),
                      {{"categoria", Campo(d, "SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}})
                     ->FieldByName(QStringLiteral("QTDE"))
                     ->AsInteger() > 0);
        if (!permitida)
            Recusa(QStringLiteral(
                "Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
    }
    // Reception date and freight municipalities, unless the note is closed.
    if (!fechada) {
        if (cat("POSSUI_RECEPCAO_FISICA")->AsInteger() == 1) {
            // Looks for the reception of this note itself, by company and document type, and not
            // for that of an origin note. If nothing is found the entry date is left alone; if
            // there are several, only the first row is considered.
            auto rec = Consulta(
                QStringLiteral(
                    "SELECT R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO FROM VELDA_VEN.RECEPCAO_PRODUTO R\n"
                    "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                    " WHERE R.NUMERO_NOTA_ENTRADA = :nota AND R.SERIE = :serie AND R.CODIGO_EMPRESA = "
                    ":empresa\n"
                    "   AND R.TIPO_DOCUMENTO = 'N' AND E.CODIGO_ENTIDADE = :fornecedor"),
                {{"nota", Campo(d, "NOTA_ENTRADA")->Value()},
                 {"serie", Campo(d, "SERIE")->Value()},
                 {"empresa", Campo(d, "CODIGO_EMPRESA")->Value()},
                 {"fornecedor", Campo(d, "CODIGO_FORNECEDOR")->Value()}});
            if (!rec->IsEmpty()) {
                const QDate dataRecepcao =
                    rec->FieldByName(QStringLiteral("DATA_RECEPCAO"))->AsDateTime().date();
                const QString id = rec->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsString();
                const QString data = dataRecepcao.toString(QStringLiteral("dd/MM/yyyy"));
                // Only a difference in days matters, so the time of the reception is ignored. With
                // a reception on the 8th and entry on the 9th, an issue date of the 10th is
                // refused, because goods cannot arrive before their note is issued. An issue date
                // of the 5th leads to the question below.
                if (dataRecepcao != Campo(d, "DATA_ENTRADA")->AsDateTime().date()) {
                    if (Campo(d, "DATA_EMISSAO")->AsDateTime().date() > dataRecepcao)
                        Recusa(QStringLiteral("Atenção! Existem problemas com a Data Emissão e Entrada da "
                                              "Nota. A Data Emissão da "
                                              "Nota está maior que a Data da Recepção Física das "
                                              "mercadorias! Recepção Física "
                                              "no. ") +
                                   id + QStringLiteral(" feita na data: ") + data +
                                   QStringLiteral("! Verifique!"),
                               ui::mtWarning);
                    if (ui::MessageDlg(
                            QStringLiteral(
                                "Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física "
                                "das mercadorias! Recepção Física no. ") +
                                id + QStringLiteral(" feita na data: ") + data +
                                QStringLiteral("! Deseja atualizar a Data Entrada da Nota? (S/N)"),
                            ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
                        rtl::Abort();
                    // The entry date takes the day of the reception at midnight. Answering No does
                    // not keep the typed date; it gives up the save, so while the note is not
                    // closed the two dates cannot be saved apart.
                    Campo(d, "DATA_ENTRADA")->SetAsDateTime(QDateTime(dataRecepcao, QTime(0, 0)));
                }
            }
        }
        const QString modelo = Texto(d, "CODIGO_MODELO_DOCUMENTO").trimmed();
        // The codes are compared as text after trimming, so they have to match exactly: "57"
        // counts, "057" would not.
        const bool frete =
            modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
        // The stored situation is looked at, not the new one. A note that was already closed in
        // the database is exempt, so an old note without municipalities can still be reopened or
        // corrected, whereas new ones and those being closed must have both.
        if (frete && (novo || Campo(d, "SITUACAO")->OldValue().toString() != QLatin1String("F"))) {
            if (Campo(d, "ORIGEM_FRETE")->IsNull())
                Recusa(QStringLiteral(
                    "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                    "Origem. Por favor, verifique!"));
            if (Campo(d, "DESTINO_FRETE")->IsNull())
                Recusa(QStringLiteral(
                    "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                    "Destino. Por favor, verifique!"));
        }
    }
}

// Follows up a successful post. Without the detail screen it returns at once, so in that case
// neither the locking of the fields nor the update of the occurrence report takes place.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(data::Dataset& d) {
    if (!F_Nota_Entrada_Detalhe_Novo) return;
    TF_Nota_Entrada_Detalhe_Novo& det = *F_Nota_Entrada_Detalhe_Novo;
    // Once saved, a note keeps its company and category.
    if (!Campo(d, "SEQUENCIAL_CATEGORIA_ENTRADA")->IsNull()) {
        // The field and its search button are disabled together, because either one would be
        // enough to change the category. The colour shows the user that the field can no longer be
        // edited.
        det.DBEdit28->SetEnabled(false);
        det.DBEdit28->SetColor(ui::clMenu);
        det.b_categoria->SetEnabled(false);
    }
    if (!Campo(d, "CODIGO_EMPRESA")->IsNull()) {
        det.DBEdit5->SetEnabled(false);
        det.DBEdit5->SetColor(ui::clMenu);
        det.b_empresa->SetEnabled(false);
    }
    // The test uses the description and not the letter. In the query that text also reads
    // "FECHADA" for a divergence that has been settled, so such a note completes its report too.
    // Notes the company prints and notes without a report are left out.
    if (Texto(d, "DESCRICAO_SITUACAO") == QLatin1String("FECHADA") &&
        Campo(d, "IMPRIME_NOTA")->AsInteger() == 0 && !Campo(d, "ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        // This statement goes straight to the connection, while the note's own change waits in the
        // cached updates until they are applied.
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("UPDATE VELDA_VEN.BOLETIM_OCORRENCIA_DEV SET SITUACAO = 'I'\n"
                           " WHERE ID_BOLETIM_OCORRENCIA_DEV = :boletim"));
        q.ParamByName(QStringLiteral("boletim"))->SetValue(Campo(d, "ID_BOLETIM_OCORRENCIA_DEV")->Value());
        q.ExecSQL();
    }
}

// Refuses the deletion while purchase orders are still linked to the note. The abort is raised
// before the row is removed, so the dataset is left as it was and the user can unlink the orders
// and try again.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(data::Dataset& d) {
    auto oc = Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE "
                                      "SEQUENCIAL_NOTA_ENTRADA = :nota"),
                       {{"nota", Campo(d, "SEQUENCIAL_NOTA_ENTRADA")->Value()}});
    if (oc->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0)
        Recusa(
            QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE "
                           "COMPRA ANTES DE "
                           "EXCLUIR A NOTA"));
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll(data::Dataset& d) {
    if (!F_Nota_Entrada_Detalhe_Novo) return;
    // The empty test comes first so that IMPORTADA is read only when there is a current row; with
    // an empty list the image is simply hidden.
    F_Nota_Entrada_Detalhe_Novo->imgChaveValidaSefaz->SetVisible(!d.IsEmpty() &&
                                                                 Campo(d, "IMPORTADA")->AsInteger() == 1);
}

// Follows the chain of complements back to its first note, one query per step. If 300 complements
// 200 and 200 complements 100, it looks up 200, then 100, finds nothing further and returns the
// data of 100. The record is passed by value, so the caller's copy changes only if the result is
// assigned to it. When the first search finds nothing, the record returns as it came.
TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(TRetornoNFOrigem registro) {
    // Starts with the note itself, so a note that leads back to its own number ends the search at
    // once. The keys are kept as doubles, which hold whole numbers exactly up to 2^53, so
    // comparing them for equality works.
    QList<double> visitadas{registro.sequencial_nota_entrada};
    for (;;) {
        // The one query object is reused for all steps, so it has to be closed before the
        // parameters change; otherwise the next opening would still show the previous note.
        Q_BuscaNFOrigem.Close();
        Q_BuscaNFOrigem.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(registro.codigo_empresa);
        Q_BuscaNFOrigem.ParamByName(QStringLiteral("nota_complemento"))
            ->SetAsFloat(registro.Nota_Complemento);
        Q_BuscaNFOrigem.ParamByName(QStringLiteral("serie_complemento"))
            ->SetAsString(registro.Serie_Complemento);
        Q_BuscaNFOrigem.ParamByName(QStringLiteral("devolucao"))->SetAsInteger(registro.devolucao);
        Q_BuscaNFOrigem.ParamByName(QStringLiteral("cod_cli_for"))->SetAsFloat(registro.cod_cli_for);
        Q_BuscaNFOrigem.Open();
        // The normal end of the chain: the note in the record refers to no other note that exists
        // for this company and participant.
        if (Q_BuscaNFOrigem.IsEmpty()) break;
        auto f = [this](const char* c) { return Q_BuscaNFOrigem.FieldByName(QLatin1String(c)); };
        // Read before the record is touched, so that on a repeated note the loop leaves the last
        // new one in place.
        const double sequencial = f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
        // A chain that comes back to a note already met ends there.
        if (visitadas.contains(sequencial)) break;
        visitadas << sequencial;
        // All fields are replaced together, because the next search combines them: the complement
        // number and series of the note just found, with its company and its participant. Leaving
        // one from the previous note would look for a mixture of two notes.
        registro.sequencial_nota_entrada = sequencial;
        registro.codigo_empresa = f("CODIGO_EMPRESA")->AsFloat();
        registro.Nota_Entrada = f("NOTA_ENTRADA")->AsFloat();
        registro.Serie = f("SERIE")->AsString();
        registro.Nota_Complemento = f("NOTA_COMPLEMENTO")->AsFloat();
        registro.Serie_Complemento = f("SERIE_COMPLEMENTO")->AsString();
        // The participant and the return flag have to change as a pair. The flag tells the next
        // query whether the code is a supplier's or a customer's, and the same number can exist in
        // both registers.
        registro.cod_cli_for = f("COD_CLI_FOR")->AsFloat();
        registro.devolucao = f("DEVOLUCAO")->AsInteger();
    }
    // Leaves the shared dataset closed whichever way the loop ended; the result is already in the
    // record.
    Q_BuscaNFOrigem.Close();
    return registro;
}
