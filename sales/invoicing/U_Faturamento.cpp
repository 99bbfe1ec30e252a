/*
 * Runs the outgoing-invoicing screen: searches loading lists by period, company and situation,
 * shows them in a grid and checks a changed list before it is posted. The constructor builds the
 * queries first and the controls on top of them; FormShow then reads the company's switches and
 * picks the tabs, buttons and date panel in use. Period, situation boxes, tab changes and the
 * timer search through B_Localiza's Click, which works on the active tab. Q_Romaneio is the shared
 * state behind grid, observations, buttons and checks. BeforeEdit saves old values, BeforePost may
 * refuse, and grava_romaneio tells a real change from a tick of the selection mark.
 */
#include "sales/invoicing/U_Faturamento.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_DocumentosInconsistentes.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

TF_Faturamento* F_Faturamento = nullptr;

namespace {

// Font colour of the "Aptos a Faturar" box. The grid's draw handler takes the colour of 'A' rows
// from that box's font, so changing it here recolours the box and the rows together.
const ui::TColor kCorAptos = ui::RGB(0x3E, 0x9E, 0xFF);
// Background of selected grid rows; the draw handler sets white text with it, so it has to stay
// dark enough to read.
const ui::TColor kCorSelecao = ui::RGB(0x0A, 0x24, 0x6A);


// The loading lists of a period with their order aggregate and situation letter.
const char* const kSqlRomaneio = R"SQL(SELECT *
FROM (SELECT Y.*,
             NVL(Y.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_TRANSBORDO,
             0 SELECAO_EDOC,
             NVL(Y.VALOR_FRETE, 0) * NVL(Y.CAPACIDADE_CARGA, 0) + NVL(Y.DESPESA_ADICIONAL_PEDIDO, 0) TOTAL_FRETE_ROMANEIO,
             CASE
               WHEN (Y.PEDIDOS_FATURADOS < Y.PEDIDOS AND Y.PLACA_VEICULO IS NOT NULL AND Y.UF_PLACA IS NOT NULL
                     AND Y.NUMERO_LACRE IS NOT NULL)
                    OR (Y.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND Y.DATA_FATURAMENTO IS NULL) THEN 'A'
               WHEN Y.PEDIDOS_FATURADOS < Y.PEDIDOS AND Y.CODIGO_MODALIDADE_FRETE = 9 AND Y.NUMERO_LACRE IS NOT NULL THEN 'A'
               WHEN Y.PEDIDOS_FATURADOS < Y.PEDIDOS
                    AND (Y.PLACA_VEICULO IS NULL OR Y.UF_PLACA IS NULL OR Y.NUMERO_LACRE IS NULL) THEN 'P'
               WHEN Y.NOTAS_IMPRESSAS < Y.NOTAS_FISCAIS THEN 'F'
               WHEN Y.NOTAS_IMPRESSAS > 0 AND Y.NOTAS_IMPRESSAS >= Y.NOTAS_FISCAIS THEN 'I'
               WHEN Y.PEDIDOS_FATURADOS >= Y.PEDIDOS THEN 'F'
               ELSE 'P'
             END TIPO_ROMANEIO,
             DECODE(Y.MULTI_CTE, 'I', 'Integrado', 'Pendente') SITUACAO_MULTI_CTE
      FROM (SELECT R.*,
                   TRIM(PS.PLACA) || ' - ' || TO_CHAR(PS.DATA_TARA, 'DD/MM/YYYY HH24:mi:ss') DESCRICAO_PESAGEM,
                   DECODE(E.RAMO_ATIVIDADE, 'AGRI',
                          (SELECT MAX(CL.RAZAO_SOCIAL) FROM VELDA_VEN.PEDIDO PC, VELDA_FIN.CLIENTE CL
                            WHERE PC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND CL.CODIGO_CLIENTE = PC.CODIGO_CLIENTE),
                          SUBSTR(R.OBSERVACOES, 1, 1024)) OBSERVACOES_ROMANEIO,
                   TRUNC(R.DATA) DATA_ROMANEIO,
                   RV.NOME DESCRICAO_REGIAO_VENDA,
                   AGR.QUANTIDADE_DUPLICATAS, AGR.QUANTIDADE_BOLETOS, AGR.PEDIDOS_FATURADOS, AGR.PEDIDOS,
                   AGR.DESPESA_ADICIONAL_PEDIDO, AGR.NOTAS_FISCAIS, AGR.NOTAS_IMPRESSAS, AGR.OBRIGA_CONFERENCIA_PESAGEM,
                   CASE
                     WHEN (SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE IM WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) > 0
                          AND (SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE IM WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
                            = (SELECT SUM(DECODE(IM.INTEGRADO, NULL, 0, 1)) FROM VELDA_VEN.ITEM_MULTICTE IM
                                WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) THEN 'I'
                     ELSE 'P'
                   END MULTI_CTE,
                   (SELECT COUNT(*)
                      FROM VELDA_VEN.PEDIDO PZ, VELDA_FIN.CLIENTE CZ, VELDA_FIN.REPRESENTANTE RZ, VELDA_FIN.TIPO_COMISSAO TZ
                     WHERE PZ.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND CZ.CODIGO_CLIENTE = PZ.CODIGO_CLIENTE
                       AND RZ.CODIGO_REPRESENTANTE = PZ.CODIGO_REPRESENTANTE AND RZ.ID_ENTIDADE = CZ.ID_ENTIDADE
                       AND TZ.ID_TIPO_COMISSAO = RZ.ID_TIPO_COMISSAO AND TZ.COMPOSICAO = 'R') ZIZEVIDI,
                   NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA,
                   T.RAZAO_SOCIAL,
                   E.RAMO_ATIVIDADE,
                   MOT.NOME MOTORISTA_NOME,
                   ENT1.NOME ENTREGADOR_NOME,
                   ENT2.NOME ENTREGADOR_NOME2,
                   SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO,
                   SE.CODIGO_SETOR_ENTREGA,
                   SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
                   CASE
                     WHEN NVL(PA.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN
                       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE IM
                         WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IM.CTE_CHAVE_ACESSO IS NOT NULL)
                     WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0
                     ELSE (SELECT COUNT(DISTINCT CT.ID_CTE)
                             FROM VELDA_FIS.CTE CT, VELDA_FIS.CTE_VIAGEM CV, VELDA_FIS.CTE_VIAGEM_PEDIDO CVP, VELDA_MAT.NOTA_SAIDA NC
                            WHERE CV.ID_CTE = CT.ID_CTE AND CVP.ID_CTE_VIAGEM = CV.ID_CTE_VIAGEM
                              AND NC.SEQUENCIAL_NOTA_SAIDA = CVP.SEQUENCIAL_NOTA_SAIDA
                              AND NC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
                   END QTD_CTE,
                   CASE
                     WHEN NVL(PA.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN
                       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE IM
                         WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IM.CTE_CHAVE_ACESSO IS NOT NULL
                           AND IM.CTE_SITUACAO = 'A')
                     WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0
                     ELSE (SELECT COUNT(DISTINCT CT.ID_CTE)
                             FROM VELDA_FIS.CTE CT, VELDA_FIS.CTE_VIAGEM CV, VELDA_FIS.CTE_VIAGEM_PEDIDO CVP, VELDA_MAT.NOTA_SAIDA NC
                            WHERE CV.ID_CTE = CT.ID_CTE AND CVP.ID_CTE_VIAGEM = CV.ID_CTE_VIAGEM
                              AND NC.SEQUENCIAL_NOTA_SAIDA = CVP.SEQUENCIAL_NOTA_SAIDA
                              AND NC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND CT.SITUACAO = 'A')
                   END QTD_CTE_AUTORIZADOS,
                   R.ID_ARMAZEM_EXPORTACAO || ' - ' || AE.NOME DESC_ARMAZEM,
                   NE.NOTA_ENTRADA,
                   NE.DATA_EMISSAO,
                   C.FORMA_FATURAMENTO,
                   PR.CODIGO_PRODUTO,
                   PR.DESCRICAO DESC_PRODUTO,
                   (SELECT MAX(NF.DATA_SAIDA) FROM VELDA_MAT.NOTA_SAIDA NF WHERE NF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) DATA_FATURAMENTO,
                   DECODE(R.SEQUENCIAL_TRANSPORTADORA, NULL, NULL, DECODE(T.GERA_MDFE_AUTOMATICO, 1, 'Sim', 'Não')) GERA_MDFE_AUTOMATICO,
                   MD.ID_MDFE,
                   (SELECT DECODE(COUNT(*), 0, 0, 1) FROM VELDA_VEN.ROMANEIO RF
                     WHERE RF.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO) RM,
                   E.CEP PRODUTO_PREDOMINANTE_CEP,
                   CASE PA.LAYOUT_INTEGRACAO
                     WHEN 'P' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'Carregamento Confirmado', '2', 'Viagem em Liberacao',
                                          '3', 'Viagem Liberada', 'Pendente')
                     WHEN 'T' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'Agendada', '2', 'Efetivada', '3', 'Cancelada', 'Pendente')
                     WHEN 'X' THEN
                       CASE
                         WHEN NVL(R.ID_INTEGRACAO_RAVEX, 0) = 0 THEN 'Pendente'
                         WHEN NVL(R.ID_VIAGEM_MONITORAMENTO, 0) > 0
                              AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO PX WHERE PX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                 AND PX.ID_INTEGRACAO_RAVEX IS NULL AND PX.ID_ENTREGA_MONITORAMENTO IS NULL)
                              AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA NX, VELDA_NFE.NOTA_FISCAL FX
                                               WHERE NX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                 AND FX.ID_NOTA_FISCAL = NX.ID_NOTA_FISCAL
                                                 AND FX.ID_INTEGRACAO_MONITORAMENTO IS NULL)
                              AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA NX, VELDA_NFE.ITEM_NOTA IX
                                               WHERE NX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                 AND IX.ID_NOTA_FISCAL = NX.ID_NOTA_FISCAL
                                                 AND IX.ID_INTEGRACAO_MONITORAMENTO IS NULL) THEN 'Enviada'
                         ELSE 'Pendente'
                       END
                     WHEN 'A' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'SMP inserida com sucesso', '7', 'SMP em processamento',
                                          'Pendente de envio')
                     ELSE NULL
                   END MONITORAMENTO,
                   PA.ATIVAR_CONTROLE_PALLET
              FROM VELDA_VEN.ROMANEIO R
              JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
              CROSS JOIN VELDA.CONFIG_VELDA C
              LEFT JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA
              LEFT JOIN VELDA_FIS.V_MDFE MD ON MD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
              LEFT JOIN VELDA_PEC.PESAGEM PS ON PS.ID_PESAGEM = R.ID_PESAGEM
              LEFT JOIN VELDA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
              LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
              LEFT JOIN VELDA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
              LEFT JOIN VELDA_RH.FUNCIONARIO ENT1 ON ENT1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
              LEFT JOIN VELDA_RH.FUNCIONARIO ENT2 ON ENT2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
              LEFT JOIN VELDA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
              LEFT JOIN VELDA_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
              LEFT JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA
              LEFT JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = R.SQ_PRODUTO_PREDOMINANTE
              LEFT JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
              LEFT JOIN (SELECT O.CHAVE SEQUENCIAL_ROMANEIO,
                                SUM(DECODE(O.TIPO_ESPECIE, 'CA', 1, 0)) QUANTIDADE_DUPLICATAS,
                                SUM(DECODE(O.TIPO_ESPECIE, 'CO', 1, 0)) QUANTIDADE_BOLETOS,
                                SUM(CASE WHEN NVL(O.REENTREGA, 0) <> 0 THEN O.ENTREGAS_FATURADAS
                                         WHEN O.SITUACAO = 'F' THEN 1 ELSE 0 END) PEDIDOS_FATURADOS,
                                SUM(CASE WHEN NVL(O.SITUACAO, ' ') <> 'C' THEN 1 ELSE 0 END) PEDIDOS,
                                SUM(NVL(O.DESPESA_ADICIONAL, 0)) DESPESA_ADICIONAL_PEDIDO,
                                SUM(CASE WHEN NVL(O.REENTREGA, 0) <> 0 THEN O.ENTREGAS_FATURADAS ELSE O.NOTAS END) NOTAS_FISCAIS,
                                SUM(CASE WHEN NVL(O.REENTREGA, 0) <> 0 THEN O.ENTREGAS_FATURADAS ELSE O.IMPRESSAS END) NOTAS_IMPRESSAS,
                                MAX(NVL(O.OBRIGA_CONFERENCIA_PESAGEM, 0)) OBRIGA_CONFERENCIA_PESAGEM
                           FROM (SELECT DECODE(K.N, 1, RO.SEQUENCIAL_ROMANEIO, RO.SEQUENCIAL_ROMANEIO_MESTRE) CHAVE,
                                        EC.TIPO TIPO_ESPECIE, P.SITUACAO, P.REENTREGA, P.DESPESA_ADICIONAL,
                                        CP.OBRIGA_CONFERENCIA_PESAGEM,
                                        )SQL" FATURAMENTO_NOTAS_DO_PEDIDO R"SQL(
                                   FROM VELDA_VEN.PEDIDO P
                                   JOIN VELDA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                   JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
                                   JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
                                   JOIN (SELECT 1 N FROM DUAL UNION ALL SELECT 2 N FROM DUAL) K
                                     ON K.N = 1 OR RO.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL
                                  WHERE EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO IP
                                                 WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0)
                                    AND RO.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL) O
                          GROUP BY O.CHAVE) AGR ON AGR.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
             WHERE NVL(R.SITUACAO, ' ') <> 'C'
               AND NVL(R.TRANSBORDO_CARGA, 0) = 0
               AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
               AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, R.CODIGO_EMPRESA, :CODIGO_EMPRESA)
               AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO PD, VELDA_MAT.NOTA_SAIDA ND, VELDA_MAT.NOTA_DEVOLUCAO DV
                                WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                  AND ND.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO
                                  AND DV.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA)) Y) X
WHERE X.PEDIDOS > 0
  AND ((:PENDENTES = 1 AND X.TIPO_ROMANEIO = 'P') OR (:APTOS = 1 AND X.TIPO_ROMANEIO = 'A')
       OR (:FATURADOS = 1 AND X.TIPO_ROMANEIO = 'F') OR (:AURORIZADOS = 1 AND X.TIPO_ROMANEIO = 'I'))
ORDER BY X.DATA, X.SEQUENCIAL_ROMANEIO DESC)SQL";

// The columns Upd_Romaneio writes back; nothing else of the row reaches the table.
const char* const kCamposGravados[] = {
    "PLACA_VEICULO", "UF_PLACA", "NUMERO_LACRE", "NUMERO_CERTIFICADO", "SEQUENCIAL_TRANSPORTADORA",
    "QUANTIDADE_GANCHO", "QUANTIDADE_GANCHEIRA", "CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR",
    "CODIGO_ENTREGADOR2", "FRETE", "VALOR_FRETE_TABELA", "HORARIO_LACRE", "NUMERO_CONTAINER",
    "NUMERO_LACRE_AGENCIA", "PLACA_CARRETA", "PLACA_CARRETA2", "CARREGAMENTO", "ID_SETOR_ENTREGA",
    "PAGAR_DESCARGA", "PAGAR_ENTREGA", "DESPESA_ADICIONAL_FRETE", "JUSTIFICATIVA_ALTERACAO_FRETE",
    "USUARIO_FECHAMENTO_FRETE", "DATA_FECHAMENTO_FRETE", "ID_PESAGEM", "QUANTIDADE_PALLET", "ID_CTE_PEDIDO",
    "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO", "SELO_FISCAL_SERIE", "SEQUENCIAL_NOTA_ENTRADA", "LACRE_NAVIO",
    "LACRE_INSPECAO", "CODIGO_MODALIDADE_FRETE", "VALOR_DESCARGA", "VALOR_PEDAGIO", "VALOR_SEGURO",
    "SQ_PRODUTO_PREDOMINANTE", "TIPO_CARGA", "CEP_INICIAL", "CEP_FINAL", "DATA_LIBERACAO_FATURAMENTO",
    "USUARIO_LIBERACAO_FATURAMENTO", "ID_TIPO_OPERACAO_TRANSP"};

// An invalid value and one whose text is empty both count as not filled in. A numeric 0 has the
// text "0" and so counts as filled; checks that must refuse zero compare the number instead, as
// the one for ID_TIPO_OPERACAO_TRANSP does with <= 0.
bool Vazio(const QVariant& v) {
    return !v.isValid() || v.toString().isEmpty();
}

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

}  // namespace

// The order of the builders matters. The header, the tabs and the grids bind to data sources made
// by the Cria...Consultas methods, and CriaMenus copies button pointers that CriaAbas has filled.
// Moving a builder up would bind controls to pointers that are not set yet.
TF_Faturamento::TF_Faturamento(ui::Component* owner) : TF_Single_Form(owner, QStringLiteral("F_Faturamento")) {
    SetCaption(QStringLiteral("Faturamento de Saída"));
    SetBounds(0, 0, 1180, 680);
    SetWindowState(ui::wsMaximized);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);

    CriaConsultas();
    CriaConsultasFaturamento();
    CriaConsultasBoleto();
    // Made before the tabs because the page-change handler and the menu items reach searches
    // through this button's Click.
    B_Localiza = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                QStringLiteral("Localizar (F9)"));
    B_Localiza->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
    CriaCabecalho();
    CriaAbas();
    CriaMenus();
    // Can be wired only here or later: b_faturar is created inside CriaAbas, by the button table
    // of the invoicing tab.
    b_faturar->OnClick = [this](ui::Component& s) { b_faturarClick(s); };

    // Fires once a minute (60000 ms) and starts disabled. FormShow and combo_empresasCloseUp
    // enable it, and do so only when the company works without the simplified expedition and has
    // PESQUISA_AUTOMATICA_ROMANEIO set to 1.
    Timer1 = new ui::Timer(this, QStringLiteral("Timer1"));
    Timer1->SetInterval(60000);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](ui::Component& s) { Timer1Timer(s); };

    OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) { FormKeyDown(s, key, shift); };
    OnResize = [this](ui::Component& s) { FormResize(s); };
    // Kept as the last step, when the controls, queries and handlers above exist: FormCreate
    // already uses Timer1 and opens Q_Empresa.
    Create();
}

// The global is cleared only when it points at this very instance, so destroying a second screen
// leaves the pointer to another one intact.
TF_Faturamento::~TF_Faturamento() {
    if (F_Faturamento == this) F_Faturamento = nullptr;
}

// ---- Building the screen ---------------------------------------------------------------------------

void TF_Faturamento::CriaConsultas() {
    // Each query is owned by a unique_ptr member, while the public raw pointer beside it is a
    // plain view of the same object for handlers and bindings. The raw pointers must not be
    // deleted, and they are valid for as long as the owning member holds the object.
    q_empresa_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Empresa"));
    Q_Empresa = q_empresa_.get();
    // The combo lists the companies the user has permission for plus a made-up row with code 0,
    // "<Todas>". That 0 is a convention for the whole screen: the loading-list search reads it as
    // no company filter, while code that needs one real company replaces it with EmpresaAtual().
    Q_Empresa->SQL().Add(QStringLiteral(
        "SELECT * FROM (SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL "
        "RAZAO_SOCIAL, P.CODIGO_PAIS FROM VELDA_FIS.EMPRESA E LEFT JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS "
        "WHERE VELDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 "
        "UNION SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL, 55 CODIGO_PAIS FROM DUAL) ORDER BY RAZAO_SOCIAL"));
    // Moving to another company record refreshes vRamoAtividade, so a Locate on Q_Empresa is
    // enough to bring the business line up to date.
    Q_Empresa->AfterScroll = [this](data::Dataset& d) { Q_EmpresaAfterScroll(d); };
    ds_empresa_ = std::make_unique<data::DataSource>(Q_Empresa, QStringLiteral("DS_Empresa"));
    DS_Empresa = ds_empresa_.get();

    q_parametros_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Parametros"));
    Q_Parametros = q_parametros_.get();
    // Holds the switches of a single company and is reopened through AbreParametros. Columns
    // without NVL can come back null, and Parametro treats a null as "does not match", so a switch
    // that was not filled in behaves as off when it is tested against 1.
    Q_Parametros->SQL().Add(QStringLiteral(
        "SELECT DISTRIBUICAO_ZIZEVIDI, CONFERIR_PESAGEM, FECHAMENTO_EXPEDICAO, DESCONTO_ABATIMENTO_BOLETO, "
        "FECHAMENTO_FRETE_FATURAMENTO, CALCULA_FRETE_AUTOMATICO, PESO_MAXIMO_BALANCAO, PESO_MINIMO_BALANCAO, "
        "SOLICITA_PLACA_EXPEDICAO, DESABILITAR_PESAGEM_BALANCAO, PESQUISA_AUTOMATICA_ROMANEIO, "
        "INCLUIR_LINHA_DIGITAVEL_DANFE, ATIVAR_CONTROLE_DT_FATURAMENTO, DATA_INICIO_CONTROLE_FAT, "
        "NVL(EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA, TIPO_NOME_CLIENTE, "
        "DECODE(TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') DESC_NOME_CLIENTE, "
        "NVL(VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE, VALIDAR_TIPO_FRETE_ROMANEIO, "
        "NVL(HORA_SAIDA_FATURAMENTO, 0) HORA_SAIDA_FATURAMENTO, TIPO_CARGA, SEQ_PRODUTO_PREDOMINANTE, "
        "NVL(PREENCHER_CEP_AUTOMATICAMENTE, 0) PREENCHER_CEP_AUTOMATICAMENTE, "
        "NVL(ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE, CONSISTE_EXPED_PESO_LIQUIDO, "
        "NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, "
        "ID_API_CARGA_TRAFEGUS, ID_API_RAVEX, ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX "
        "FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    q_romaneio_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Romaneio"));
    Q_Romaneio = q_romaneio_.get();
    // Letters for a list of 5 orders with 3 invoiced: with plate, plate state and seal filled it
    // is 'A'; without the seal it is 'P', unless someone released it for invoicing and it has no
    // invoice date yet. With all 5 invoiced and 5 notes, 4 printed gives 'F' and 5 printed gives
    // 'I'. The order aggregate is counted once for the list itself and once more for its master
    // list when it has one, so a master's totals include its children's orders.
    Q_Romaneio->SQL().SetText(QString::fromUtf8(kSqlRomaneio));
    upd_romaneio_ = std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_Romaneio"));
    Upd_Romaneio = upd_romaneio_.get();
    // Builds one "COLUMN = :COLUMN" pair per name in kCamposGravados; arg replaces both %1 marks,
    // so "PLACA_VEICULO" becomes "PLACA_VEICULO = :PLACA_VEICULO". A field to be saved has to be
    // added to that array. The selection mark SELECAO_EDOC is not in it and so stays a screen
    // value.
    QStringList sets;
    for (const char* campo : kCamposGravados)
        sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(campo));
    // The row is found by the OLD_ value of the key, the one it was loaded with, so the statement
    // still hits the right list whatever the current record holds.
    Upd_Romaneio->ModifySQL().SetText(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET ") + sets.join(QStringLiteral(", ")) +
                                      QStringLiteral(" WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO"));
    // The big SELECT joins and aggregates many tables and could not be updated by itself; the
    // cached updates and the update object give Q_Romaneio an explicit UPDATE on
    // VELDA_VEN.ROMANEIO alone.
    Q_Romaneio->SetCachedUpdates(true);
    Q_Romaneio->SetUpdateObject(Upd_Romaneio);
    // The edit cycle depends on these four together: BeforeEdit stores the old mark and seal,
    // BeforePost compares against them and may refuse, and AfterPost restores grava_romaneio.
    // Dropping one leaves the others working on stale values.
    Q_Romaneio->AfterOpen = [this](data::Dataset& d) { Q_RomaneioAfterOpen(d); };
    Q_Romaneio->BeforeEdit = [this](data::Dataset& d) { Q_RomaneioBeforeEdit(d); };
    Q_Romaneio->BeforePost = [this](data::Dataset& d) { Q_RomaneioBeforePost(d); };
    Q_Romaneio->AfterPost = [this](data::Dataset& d) { Q_RomaneioAfterPost(d); };
    // The distribution button and menu item depend on the current row, so they are worked out
    // again whenever the row changes.
    Q_Romaneio->AfterScroll = [this](data::Dataset&) { AtualizaBotoesRomaneio(); };
    ds_romaneio_ = std::make_unique<data::DataSource>(Q_Romaneio, QStringLiteral("DS_Romaneio"));
    DS_Romaneio = ds_romaneio_.get();

    q_observacao_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ObservacaoFaturamento"));
    Q_ObservacaoFaturamento = q_observacao_.get();
    Q_ObservacaoFaturamento->SQL().Add(QStringLiteral(
        "SELECT P.NUMERO_PEDIDO, SUBSTR(P.OBSERVACAO_NOTA, 1, 1024) OBSERVACAO_NOTA FROM VELDA_VEN.PEDIDO P "
        "JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.OBSERVACAO_NOTA IS NOT NULL "
        "ORDER BY P.NUMERO_PEDIDO"));
    ds_observacao_ = std::make_unique<data::DataSource>(Q_ObservacaoFaturamento, QStringLiteral("DS_ObservacaoFaturamento"));
    DS_ObservacaoFaturamento = ds_observacao_.get();
    // It follows the current loading list.
    DS_Romaneio->OnDataChange = [this](data::DataSource&, data::Field* campo) {
        // A non-null field means that a single field changed, not the row, so there is nothing to
        // reload.
        if (campo || !Q_ObservacaoFaturamento) return;
        // While a list is being edited the observations stay as they are; they are refreshed from
        // a row that is merely being browsed.
        if (Q_Romaneio->State() != data::dsBrowse) return;
        const QVariant atual = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
        const QVariant aberto = Q_ObservacaoFaturamento->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
        // Data-change events can arrive repeatedly for the same row. Comparing the bound number
        // with the current one avoids running the query again when the list has not changed.
        if (Q_ObservacaoFaturamento->Active() && atual == aberto) return;
        Q_ObservacaoFaturamento->Close();
        Q_ObservacaoFaturamento->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(atual);
        Q_ObservacaoFaturamento->Open();
        // The box under the grid shows only for lists with at least one order that has an
        // invoicing note. The pointer is tested because this query exists before
        // CriaAbaFaturamento creates the box.
        if (gbObservacaoFaturamento) gbObservacaoFaturamento->SetVisible(!Q_ObservacaoFaturamento->IsEmpty());
    };

    q_controle_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ControleDataFaturamento"));
    Q_ControleDataFaturamento = q_controle_.get();
    // Reads the control row of one company and one day. DESC_ABERTURA and DESC_FECHAMENTO join
    // user and time into one text for the two labels at the foot of the panel, so these labels
    // need no formatting code.
    Q_ControleDataFaturamento->SQL().Add(QStringLiteral(
        "SELECT C.*, C.USUARIO_ABERTURA || ' ' || TO_CHAR(C.DATA_ABERTURA, 'DD/MM/YYYY HH24:MI:SS') DESC_ABERTURA, "
        "C.USUARIO_FECHAMENTO || ' ' || TO_CHAR(C.DATA_FECHAMENTO, 'DD/MM/YYYY HH24:MI:SS') DESC_FECHAMENTO "
        "FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO C "
        "WHERE C.DATA_FATURAMENTO = :DATA_FATURAMENTO AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ControleDataFaturamento->SetCachedUpdates(true);
    ds_controle_ = std::make_unique<data::DataSource>(Q_ControleDataFaturamento, QStringLiteral("DS_ControleDataFaturamento"));
    DS_ControleDataFaturamento = ds_controle_.get();

    // The eight counts of the day's outgoing notes by fiscal state.
    const QString base = QStringLiteral(
        "(SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA N JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.ORIGEM = 'A' AND %1) %2");
    // The date criteria ignore the time of day on both sides. A note that left at 18:00 counts for
    // its day, and "antes" takes in whole days before the chosen one, so a note is never in both
    // groups.
    const QString dia = QStringLiteral("TRUNC(N.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO)");
    const QString antes = QStringLiteral("TRUNC(N.DATA_SAIDA) < TRUNC(:DATA_FATURAMENTO)");
    // The contingency counters share this list of emission forms, while most of the other counters
    // ask for form 1. btn_FecharClick repeats the same list in its own query, so the two must
    // change together.
    const QString contingencia = QStringLiteral("NF.FORMA_EMISSAO IN (2, 3, 4, 5)");
    // Each entry fills the template's two marks in one call: the criteria and the column name.
    // QTD_CONTINGENCIA counts notes of the day in situation 'P' with a contingency form;
    // QTD_ANTERIORES applies the same test to earlier days. The column names are those that the
    // boxes of the dashboard bind to.
    const QStringList contagens = {
        base.arg(QStringLiteral("P.SITUACAO = 'F' AND NF.FORMA_EMISSAO = 1 AND ") + dia, QStringLiteral("QTD_FATURADA")),
        base.arg(QStringLiteral("NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 1 AND ") + dia, QStringLiteral("QTD_AUTORIZADA")),
        base.arg(QStringLiteral("NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 AND ") + dia, QStringLiteral("QTD_DIGITACAO")),
        base.arg(QStringLiteral("NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 1 AND ") + dia,
                 QStringLiteral("QTD_PROCESSAMENTO")),
        base.arg(QStringLiteral("NF.SITUACAO = 'P' AND ") + contingencia + QStringLiteral(" AND ") + dia,
                 QStringLiteral("QTD_CONTINGENCIA")),
        base.arg(QStringLiteral("NF.SITUACAO = 'P' AND ") + contingencia + QStringLiteral(" AND ") + antes,
                 QStringLiteral("QTD_ANTERIORES")),
        base.arg(QStringLiteral("NF.SITUACAO = 'G' AND NF.FORMA_EMISSAO = 1 AND ") + dia, QStringLiteral("QTD_DENEGADA")),
        base.arg(QStringLiteral("NF.SITUACAO = 'C' AND ") + dia, QStringLiteral("QTD_CANCELADA")),
    };
    q_painel_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Painel"));
    Q_Painel = q_painel_.get();
    // Eight scalar subqueries selected from DUAL give one row, also when nothing was invoiced: the
    // counters then show 0 instead of blank. The two parameters recur in the subqueries and are
    // bound once by name in AtualizaPainel.
    Q_Painel->SQL().SetText(QStringLiteral("SELECT ") + contagens.join(QStringLiteral(",\n")) +
                            QStringLiteral(",\nUSER USUARIO_CONECTADO FROM DUAL"));
    ds_painel_ = std::make_unique<data::DataSource>(Q_Painel, QStringLiteral("DS_Painel"));
    DS_Painel = ds_painel_.get();

    q_agrupar_ = std::make_unique<data::MemoryDataset>(QStringLiteral("Q_AgruparRomaneios"));
    // A table held in memory, with no SQL behind it. The fields have to be declared before
    // CreateDataSet, which builds the structure from them; a column added after that call would
    // not be in the open dataset.
    Q_AgruparRomaneios = q_agrupar_.get();
    Q_AgruparRomaneios->FieldDefs().Add(QStringLiteral("SEQUENCIAL_ROMANEIO"), data::ftFloat);
    Q_AgruparRomaneios->FieldDefs().Add(QStringLiteral("CODIGO_EMPRESA"), data::ftFloat);
    Q_AgruparRomaneios->FieldDefs().Add(QStringLiteral("DATA_ROMANEIO"), data::ftDateTime);
    Q_AgruparRomaneios->FieldDefs().Add(QStringLiteral("PEDIDOS"), data::ftFloat);
    Q_AgruparRomaneios->FieldDefs().Add(QStringLiteral("NOTAS_FISCAIS"), data::ftFloat);
    Q_AgruparRomaneios->FieldDefs().Add(QStringLiteral("PLACA_VEICULO"), data::ftString, 10);
    Q_AgruparRomaneios->FieldDefs().Add(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), data::ftFloat);
    Q_AgruparRomaneios->FieldDefs().Add(QStringLiteral("RAZAO_SOCIAL"), data::ftString, 100);
    Q_AgruparRomaneios->CreateDataSet();
    ds_agrupar_ = std::make_unique<data::DataSource>(Q_AgruparRomaneios, QStringLiteral("DS_AgruparRomaneios"));
    DS_AgruparRomaneios = ds_agrupar_.get();
}

// Both variants of the billing date are built here: a read-only date in
// pnl_dataFaturamentoOriginal and the control panel with its buttons and counters. FormShow makes
// one of them visible according to ATIVAR_CONTROLE_DT_FATURAMENTO.
void TF_Faturamento::CriaCabecalho() {
    pnlTopoPrincipalFaturamento = new ui::Panel(this, QStringLiteral("pnlTopoPrincipalFaturamento"), this);
    pnlTopoPrincipalFaturamento->SetAlign(ui::alTop);
    pnlTopoPrincipalFaturamento->SetHeight(68);
    pnlTopoPrincipalFaturamento->SetBevelOuter(ui::bvNone);
    pnlTopoPrincipalFaturamento->SetCaption(QString());

    lblEmpresa = new ui::Label(this, QStringLiteral("lblEmpresa"), pnlTopoPrincipalFaturamento);
    lblEmpresa->SetCaption(QStringLiteral("Empresa"));
    lblEmpresa->SetBounds(12, 8, 60, 16);
    combo_empresas = new ui::DBLookupComboBox(this, QStringLiteral("combo_empresas"), pnlTopoPrincipalFaturamento);
    combo_empresas->SetBounds(12, 26, 380, 24);
    combo_empresas->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo_empresas->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    combo_empresas->SetListSource(DS_Empresa);
    combo_empresas->SetDropDownCount(16);
    // Choosing a company reloads everything that depends on it, through combo_empresasCloseUp; the
    // handler reads the combo's key and not the event's sender.
    combo_empresas->OnClick = [this](ui::Component& s) { combo_empresasCloseUp(s); };

    pnl_dataFaturamentoOriginal = new ui::Panel(this, QStringLiteral("pnl_dataFaturamentoOriginal"), pnlTopoPrincipalFaturamento);
    pnl_dataFaturamentoOriginal->SetBounds(410, 4, 200, 56);
    pnl_dataFaturamentoOriginal->SetBevelOuter(ui::bvNone);
    pnl_dataFaturamentoOriginal->SetCaption(QString());
    lblDataFaturamento = new ui::Label(this, QStringLiteral("lblDataFaturamento"), pnl_dataFaturamentoOriginal);
    lblDataFaturamento->SetCaption(QStringLiteral("Data Faturamento"));
    lblDataFaturamento->SetBounds(4, 4, 120, 16);
    DataFaturamentoEdit = new ui::DateEdit(this, QStringLiteral("DataFaturamentoEdit"), pnl_dataFaturamentoOriginal);
    DataFaturamentoEdit->SetBounds(4, 22, 110, 24);
    // The date comes from the database through DataFaturamentoEmpresa, so the user can read it
    // here but not type another.
    DataFaturamentoEdit->SetReadOnly(true);
    DataFaturamentoEdit->SetColor(ui::clMenu);

    CriaPainelDataFaturamento();
}

// Starts hidden and is shown by FormShow when the billing-date control is switched on. The
// counters bind to DS_Painel and the texts to DS_ControleDataFaturamento, so AtualizaPainel and
// AtualizaControleDataFaturamento refresh them just by reopening the queries.
void TF_Faturamento::CriaPainelDataFaturamento() {
    pnl_DataFaturamento = new ui::Panel(this, QStringLiteral("pnl_DataFaturamento"), pnlTopoPrincipalFaturamento);
    pnl_DataFaturamento->SetAlign(ui::alRight);
    pnl_DataFaturamento->SetWidth(760);
    pnl_DataFaturamento->SetColor(ui::clWhite);
    pnl_DataFaturamento->SetBevelOuter(ui::bvNone);
    pnl_DataFaturamento->SetCaption(QString());
    pnl_DataFaturamento->SetVisible(false);

    pnl_botoesFaturamento = new ui::Panel(this, QStringLiteral("pnl_botoesFaturamento"), pnl_DataFaturamento);
    pnl_botoesFaturamento->SetAlign(ui::alTop);
    pnl_botoesFaturamento->SetHeight(34);
    pnl_botoesFaturamento->SetColor(ui::clWhite);
    pnl_botoesFaturamento->SetBevelOuter(ui::bvNone);
    pnl_botoesFaturamento->SetCaption(QString());
    lblDataFaturamentoControle = new ui::Label(this, QStringLiteral("lblDataFaturamentoControle"), pnl_botoesFaturamento);
    lblDataFaturamentoControle->SetCaption(QStringLiteral("Data Faturamento"));
    lblDataFaturamentoControle->SetBounds(8, 9, 110, 16);
    DataFaturamentoControleEdit = new ui::DateEdit(this, QStringLiteral("DataFaturamentoControleEdit"), pnl_botoesFaturamento);
    DataFaturamentoControleEdit->SetBounds(120, 5, 100, 24);
    // Both events lead to the same handler, so a date that is changed and a date that is left both
    // refresh the panel. The handler only queries again, so running it twice for one date has no
    // other effect.
    DataFaturamentoControleEdit->OnChange = [this](ui::Component& s) { DataFaturamentoControleEditChange(s); };
    DataFaturamentoControleEdit->OnExit = [this](ui::Component& s) { DataFaturamentoControleEditChange(s); };
    auto botao = [this](const QString& nome, const QString& titulo, const QString& dica, int left) {
        auto* b = new ui::Button(this, nome, pnl_botoesFaturamento);
        b->SetCaption(titulo);
        b->SetHint(dica);
        b->SetShowHint(true);
        b->SetBounds(left, 5, 80, 24);
        return b;
    };
    btn_abrir = botao(QStringLiteral("btn_abrir"), QStringLiteral("Abrir"), QStringLiteral("Abrir Data Faturamento"), 228);
    btn_Fechar = botao(QStringLiteral("btn_Fechar"), QStringLiteral("Fechar"), QStringLiteral("Fechar Data Faturamento"), 312);
    btnAtualizar = botao(QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar"),
                         QStringLiteral("Atualiza Controle Data Faturamento"), 396);
    btn_abrir->OnClick = [this](ui::Component& s) { btn_abrirClick(s); };
    btn_Fechar->OnClick = [this](ui::Component& s) { btn_FecharClick(s); };
    btnAtualizar->OnClick = [this](ui::Component& s) { btnAtualizarClick(s); };
    // Hidden until AtualizaControleDataFaturamento finds a control row for the day. White bold
    // text is set once here; that method changes just the background colour and the caption.
    pnl_EtiquetaSituacaoFat = new ui::Panel(this, QStringLiteral("pnl_EtiquetaSituacaoFat"), pnl_botoesFaturamento);
    pnl_EtiquetaSituacaoFat->SetBounds(486, 5, 110, 24);
    pnl_EtiquetaSituacaoFat->SetBevelOuter(ui::bvNone);
    pnl_EtiquetaSituacaoFat->SetFontColor(ui::clWhite);
    pnl_EtiquetaSituacaoFat->SetFontStyle(ui::fsBold);
    pnl_EtiquetaSituacaoFat->SetVisible(false);

    pnlDashBoard = new ui::Panel(this, QStringLiteral("pnlDashBoard"), pnl_DataFaturamento);
    pnlDashBoard->SetAlign(ui::alClient);
    pnlDashBoard->SetColor(ui::clWhite);
    pnlDashBoard->SetBevelOuter(ui::bvNone);
    pnlDashBoard->SetCaption(QString());
    // One row describes a whole counter box. The last two members hold the addresses of the form's
    // own pointers, so the loop below can create the controls and also store them in the matching
    // members.
    struct Caixa {
        const char* painel;
        const char* contador;
        const char* titulo;
        const char* campo;
        ui::TColor cor;
        const char* dica;
        const char* codigo;
        ui::Panel** p;
        ui::DBText** t;
    };
    // The fourth column has to match a column name of Q_Painel, and the short code must be one
    // that ExibeDocumentosPainel knows; a code unknown there would switch on no criterion at all.
    const Caixa caixas[] = {
        {"pnl_faturados", "DBTXT_Faturadas", "Faturadas", "QTD_FATURADA", ui::clMoneyGreen,
         "Clique aqui para visualizar as notas Faturadas", "F", &pnl_faturados, &DBTXT_Faturadas},
        {"pnl_autorizadas", "DBTXT_Autorizadas", "Autorizadas", "QTD_AUTORIZADA", ui::clWhite,
         "Clique aqui para visualizar as notas Autorizadas", "A", &pnl_autorizadas, &DBTXT_Autorizadas},
        {"pnl_digitacao", "DBTXT_Digitacao", "Digitação", "QTD_DIGITACAO", ui::RGB(0xFF, 0xCF, 0xCF),
         "Clique aqui para visualizar as notas em Digitação", "DI", &pnl_digitacao, &DBTXT_Digitacao},
        {"pnl_processamento", "DBTXT_Processamento", "Processamento", "QTD_PROCESSAMENTO", ui::RGB(0x8F, 0xB7, 0xCF),
         "Clique aqui para visualizar as notas em Processamento", "P", &pnl_processamento, &DBTXT_Processamento},
        {"pnl_contingencia", "DBTXT_Contingencia", "Contingências", "QTD_CONTINGENCIA", ui::RGB(0xFF, 0xF8, 0xB3),
         "Clique aqui para visualizar as notas em Contingência", "CO", &pnl_contingencia, &DBTXT_Contingencia},
        {"pnl_anteriores", "DBTXT_Anteriores", "Anteriores", "QTD_ANTERIORES", ui::RGB(0xFF, 0xF8, 0xB3),
         "Clique aqui para visualizar as Contingências Anteriores", "COA", &pnl_anteriores, &DBTXT_Anteriores},
        {"pnl_Denegadas", "DBTXT_Denegadas", "Denegadas", "QTD_DENEGADA", ui::clWhite,
         "Clique aqui para visualizar as notas Denegadas", "D", &pnl_Denegadas, &DBTXT_Denegadas},
        {"pnl_Canceladas", "DBTXT_Canceladas", "Canceladas", "QTD_CANCELADA", ui::clWhite,
         "Clique aqui para visualizar as notas Canceladas", "C", &pnl_Canceladas, &DBTXT_Canceladas},
    };
    // Boxes are 88 wide and start 93 apart, which leaves a gap of 5. The first starts at 8 and the
    // eighth at 8 + 7 * 93 = 659, ending at 747, inside the panel's width of 760. A ninth box
    // would not fit without widening the panel.
    int left = 8;
    for (const Caixa& c : caixas) {
        auto* p = new ui::Panel(this, QString::fromLatin1(c.painel), pnlDashBoard);
        p->SetBounds(left, 4, 88, 52);
        p->SetColor(c.cor);
        p->SetBevelOuter(ui::bvNone);
        p->SetCaption(QString());
        p->SetHint(QString::fromUtf8(c.dica));
        p->SetShowHint(true);
        p->SetCursor(ui::crHandPoint);
        auto* titulo = new ui::Label(this, QStringLiteral("lbl") + QString::fromLatin1(c.painel), p);
        titulo->SetCaption(QString::fromUtf8(c.titulo));
        // The whole box's width: "Processamento" needs more than 80 pixels in our font.
        titulo->SetBounds(2, 4, 84, 16);
        auto* t = new ui::DBText(this, QString::fromLatin1(c.contador), p);
        t->Bind(DS_Painel, QString::fromLatin1(c.campo));
        t->SetBounds(4, 22, 80, 24);
        t->SetFontStyle(ui::fsBold);
        t->SetHint(p->Hint());
        t->SetShowHint(true);
        // A copy is captured by the two lambdas because the table is local to this method and is
        // gone by the time the user clicks.
        const QString codigo = QString::fromLatin1(c.codigo);
        // The number lies on top of the box, so it gets the same click and the same hint;
        // otherwise the middle of the box would not react like the rest.
        p->OnClick = [this, codigo](ui::Component&) { ExibeDocumentosPainel(codigo); };
        t->OnClick = [this, codigo](ui::Component&) { ExibeDocumentosPainel(codigo); };
        *c.p = p;
        *c.t = t;
        left += 93;
    }

    pnl_dadosFaturamento = new ui::Panel(this, QStringLiteral("pnl_dadosFaturamento"), pnl_DataFaturamento);
    pnl_dadosFaturamento->SetAlign(ui::alBottom);
    pnl_dadosFaturamento->SetHeight(28);
    pnl_dadosFaturamento->SetColor(ui::clWhite);
    pnl_dadosFaturamento->SetBevelOuter(ui::bvNone);
    pnl_dadosFaturamento->SetCaption(QString());
    auto* abertura = new ui::Label(this, QStringLiteral("lblAbertura"), pnl_dadosFaturamento);
    abertura->SetCaption(QStringLiteral("Abertura:"));
    abertura->SetBounds(8, 6, 64, 16);
    DBTXT_DescAbertura = new ui::DBText(this, QStringLiteral("DBTXT_DescAbertura"), pnl_dadosFaturamento);
    DBTXT_DescAbertura->Bind(DS_ControleDataFaturamento, QStringLiteral("DESC_ABERTURA"));
    DBTXT_DescAbertura->SetBounds(74, 6, 260, 16);
    auto* fechamento = new ui::Label(this, QStringLiteral("lblFechamento"), pnl_dadosFaturamento);
    fechamento->SetCaption(QStringLiteral("Fechamento:"));
    fechamento->SetBounds(350, 6, 80, 16);
    DBTXT_DescFechamento = new ui::DBText(this, QStringLiteral("DBTXT_DescFechamento"), pnl_dadosFaturamento);
    DBTXT_DescFechamento->Bind(DS_ControleDataFaturamento, QStringLiteral("DESC_FECHAMENTO"));
    DBTXT_DescFechamento->SetBounds(432, 6, 260, 16);
}

// The tab sheets are created first and filled by their own builders afterwards. The Romaneio tab
// gets its left panel and inner page control here, before CriaAbaRomaneio runs.
void TF_Faturamento::CriaAbas() {
    pgcPrincipal = new ui::PageControl(this, QStringLiteral("pgcPrincipal"), this);
    pgcPrincipal->SetAlign(ui::alClient);
    auto aba = [this](const QString& nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, nome, pgcPrincipal);
        t->SetCaption(titulo);
        return t;
    };
    tbsExpedicao = aba(QStringLiteral("tbsExpedicao"), QStringLiteral(" Expedição "));
    tbsRomaneio = aba(QStringLiteral("tbsRomaneio"), QStringLiteral(" Romaneio "));
    tbsFaturamento = aba(QStringLiteral("tbsFaturamento"), QStringLiteral(" Faturamento "));
    tbsMDFe = aba(QStringLiteral("tbsMDFe"), QStringLiteral(" MDFe "));
    tbsConsulta = aba(QStringLiteral("tbsConsulta"), QStringLiteral(" Consulta "));

    CriaAbaExpedicao();
    pnlBackgroudPedidoRomaneio = new ui::Panel(this, QStringLiteral("pnlBackgroudPedidoRomaneio"), tbsRomaneio);
    pnlBackgroudPedidoRomaneio->SetAlign(ui::alClient);
    pnlBackgroudPedidoRomaneio->SetBevelOuter(ui::bvNone);
    pnlBackgroudPedidoRomaneio->SetCaption(QString());
    pnlRomaneioPedidosExpedido = new ui::Panel(this, QStringLiteral("pnlRomaneioPedidosExpedido"), pnlBackgroudPedidoRomaneio);
    pnlRomaneioPedidosExpedido->SetAlign(ui::alLeft);
    pnlRomaneioPedidosExpedido->SetCaption(QString());
    pgcRomaneio = new ui::PageControl(this, QStringLiteral("pgcRomaneio"), pnlBackgroudPedidoRomaneio);
    pgcRomaneio->SetAlign(ui::alClient);
    tbsRomaneioPedidos = new ui::TabSheet(this, QStringLiteral("tbsRomaneioPedidos"), pgcRomaneio);
    tbsRomaneioPedidos->SetCaption(QStringLiteral(" Romaneio "));
    tbsRomaneioTransporte = new ui::TabSheet(this, QStringLiteral("tbsRomaneioTransporte"), pgcRomaneio);
    tbsRomaneioTransporte->SetCaption(QStringLiteral(" Transporte "));
    CriaAbaRomaneio();

    CriaAbaFaturamento();
    CriaAbaMDFe();
    CriaAbaConsulta();
    // Opening a tab refreshes it. The expedition tab is left alone, the Romaneio tab has its own
    // preparation, and the other three run the search, which B_LocalizaClick directs to the tab
    // that has just become active.
    pgcPrincipal->OnChange = [this](ui::Component&) {
        if (pgcPrincipal->ActivePage() == tbsRomaneio)
            PreparaAbaRomaneio();
        else if (pgcPrincipal->ActivePage() != tbsExpedicao)
            B_Localiza->Click();
    };
}

// Controls docked to the same edge share the space of the tab, and the grid takes what remains
// because it is created last with alClient. The checkboxes have to exist before the grid is drawn,
// since the draw handler reads their fonts.
void TF_Faturamento::CriaAbaFaturamento() {
    pnlFiltrosFaturamento = new ui::Panel(this, QStringLiteral("pnlFiltrosFaturamento"), tbsFaturamento);
    pnlFiltrosFaturamento->SetAlign(ui::alTop);
    pnlFiltrosFaturamento->SetHeight(44);
    pnlFiltrosFaturamento->SetBevelOuter(ui::bvNone);
    pnlFiltrosFaturamento->SetCaption(QString());
    lblPeriodo = new ui::Label(this, QStringLiteral("lblPeriodo"), pnlFiltrosFaturamento);
    lblPeriodo->SetCaption(QStringLiteral("&Período"));
    lblPeriodo->SetBounds(8, 13, 50, 16);
    ComboPeriodo = new ui::ComboBox(this, QStringLiteral("ComboPeriodo"), pnlFiltrosFaturamento);
    ComboPeriodo->SetStyle(ui::csDropDownList);
    // The positions in this list are a contract: PeriodoDaPesquisa turns 0 to 5 into dates, and 6
    // means the typed period in LocalizaRomaneios and ComboPeriodoCloseUp. A new entry in the
    // middle would shift the meaning of those numbers.
    ComboPeriodo->SetItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Esta Semana"),
                            QStringLiteral("Semana Passada"), QStringLiteral("Este Mês"), QStringLiteral("Mês Passado"),
                            QStringLiteral("Periodo Personalizado")});
    ComboPeriodo->SetItemIndex(0);
    ComboPeriodo->SetBounds(60, 10, 160, 24);
    ComboPeriodo->OnSelect = [this](ui::Component& s) { ComboPeriodoCloseUp(s); };
    lblPeriodo->SetFocusControl(ComboPeriodo);

    pnData = new ui::Panel(this, QStringLiteral("pnData"), pnlFiltrosFaturamento);
    pnData->SetBounds(226, 6, 240, 32);
    pnData->SetBevelOuter(ui::bvNone);
    pnData->SetCaption(QString());
    // The two date fields show only for the custom period. For the fixed periods they stay hidden
    // but are still filled, because the search takes its parameters from them.
    pnData->SetVisible(false);
    DataInicial = new ui::DateEdit(this, QStringLiteral("DataInicial"), pnData);
    DataInicial->SetBounds(2, 4, 100, 24);
    lblA = new ui::Label(this, QStringLiteral("lblA"), pnData);
    lblA->SetCaption(QStringLiteral("a"));
    lblA->SetBounds(108, 8, 10, 16);
    DataFinal = new ui::DateEdit(this, QStringLiteral("DataFinal"), pnData);
    DataFinal->SetBounds(122, 4, 100, 24);

    // Each box ends before the next one starts.
    auto caixa = [this](const QString& nome, const QString& titulo, int left, ui::TColor cor, int width = 124) {
        auto* c = new ui::CheckBox(this, nome, pnlFiltrosFaturamento);
        c->SetCaption(titulo);
        c->SetBounds(left, 12, width, 20);
        c->SetFontColor(cor);
        c->SetFontStyle(ui::fsBold);
        return c;
    };
    // The captions are bold and the widths are chosen by hand: 476 + 110 = 586 ends before 590,
    // 590 + 124 = 714 before 724, and 724 + 110 = 834 before 838. A longer caption means moving
    // the boxes after it.
    cbPendentes = caixa(QStringLiteral("cbPendentes"), QStringLiteral("Pendentes"), 476, ui::clBlack, 110);
    // With just this box ticked, the first search brings the lists in situation 'P'. The tick is
    // set before the click handlers are attached below, so it starts no search.
    cbPendentes->SetChecked(true);
    cbAptosFaturar = caixa(QStringLiteral("cbAptosFaturar"), QStringLiteral("Aptos a Faturar"), 590, kCorAptos);
    cbFaturados = caixa(QStringLiteral("cbFaturados"), QStringLiteral("Faturados"), 724, ui::clNavy, 110);
    cbAutorizados = caixa(QStringLiteral("cbAutorizados"), QStringLiteral("Autorizados"), 838, ui::clGreen);
    for (ui::CheckBox* c : {cbPendentes, cbAptosFaturar, cbFaturados, cbAutorizados})
        c->OnClick = [this](ui::Component& s) { cbSituacaoClick(s); };

    // Tool buttons of the tab, right-aligned.
    pnlBotoesFuncoes = new ui::Panel(this, QStringLiteral("pnlBotoesFuncoes"), tbsFaturamento);
    pnlBotoesFuncoes->SetAlign(ui::alTop);
    pnlBotoesFuncoes->SetHeight(36);
    pnlBotoesFuncoes->SetBevelOuter(ui::bvNone);
    pnlBotoesFuncoes->SetCaption(QString());
    // The last member is the address of the form's button pointer, filled by the loop below, so
    // one table row creates a button and makes it reachable by its member name.
    struct Botao {
        const char* nome;
        const char* titulo;
        const char* dica;
        ui::SpeedButton** b;
    };
    // Aligned to the right edge in this order, so the visible ones stand side by side there.
    const Botao botoes[] = {
        {"b_Monitoramento", "Monitoramento", "Monitoramento de Viagem", &b_Monitoramento},
        {"b_MultiCTe", "&Multi CTe", "Integração Multi CTe", &b_MultiCTe},
        {"b_Agrupar", "&Agrupar", "Agrupar Romaneios", &b_Agrupar},
        {"b_eDoc", "&eDoc", "Gerenciador de Documentos Eletrônicos", &b_eDoc},
        {"b_faturar", "&Faturar", "Gerar Notas Fiscais para os Pedidos do Romaneio", &b_faturar},
        {"b_fechamento", "F&echamento", "Fechamento do Romaneio", &b_fechamento},
        {"b_Pedidos", "Pe&didos", "Pedidos do Romaneio", &b_Pedidos},
        {"b_frete", "Fre&te", "Frete do Romaneio", &b_frete},
        {"b_distribuir", "Dis&tribuir", "Distribuir Zizevidi", &b_distribuir},
        {"b_ordem_entrega", "&Ordem Entrega", "Imprime Ordem de Entrega", &b_ordem_entrega},
        {"b_imprime_duplicata", "D&uplicatas", "Imprimir as Duplicatas dos Romaneios", &b_imprime_duplicata},
        {"b_imprime_boleto", "&Boletos", "Imprimir os Boletos dos Romaneios", &b_imprime_boleto},
    };
    // Width and alignment are the same for the whole table, and the panel does the placing. That
    // is why hiding or showing a button later must be followed by OrganizaBotoesFuncoes, which
    // lines up the remaining ones.
    for (const Botao& b : botoes) {
        auto* s = new ui::SpeedButton(this, QString::fromLatin1(b.nome), pnlBotoesFuncoes);
        s->SetCaption(QString::fromUtf8(b.titulo));
        s->SetHint(QString::fromUtf8(b.dica));
        s->SetShowHint(true);
        s->SetFlat(true);
        s->SetWidth(100);
        s->SetAlign(ui::alRight);
        *b.b = s;
    }
    b_eDoc->OnClick = [this](ui::Component& s) { b_eDocClick(s); };
    b_fechamento->OnClick = [this](ui::Component& s) { b_fechamentoClick(s); };
    b_imprime_duplicata->OnClick = [this](ui::Component& s) { b_imprime_duplicataClick(s); };
    b_ordem_entrega->OnClick = [this](ui::Component& s) { b_ordem_entregaClick(s); };
    b_imprime_boleto->OnClick = [this](ui::Component& s) { b_imprime_boletoClick(s); };
    // These five start hidden because their visibility depends on data: distribution on the
    // current row, delivery order on the business line 'AGRI', and Multi CTe and monitoring on the
    // company's parameters. The freight button is also hidden again by AtualizaBotoesRomaneio.
    b_frete->SetVisible(false);
    b_distribuir->SetVisible(false);
    b_ordem_entrega->SetVisible(false);
    b_MultiCTe->SetVisible(false);
    b_Monitoramento->SetVisible(false);

    // Observations for invoicing, under the grid.
    gbObservacaoFaturamento = new ui::GroupBox(this, QStringLiteral("gbObservacaoFaturamento"), tbsFaturamento);
    gbObservacaoFaturamento->SetCaption(QStringLiteral("Observações p/ faturamento"));
    gbObservacaoFaturamento->SetAlign(ui::alBottom);
    gbObservacaoFaturamento->SetHeight(120);
    // Stays hidden until a current list turns out to have orders with an invoicing note;
    // LocalizaRomaneios and the data-change handler of DS_Romaneio decide that.
    gbObservacaoFaturamento->SetVisible(false);
    cxGridObservacao = new ui::cxGrid(this, QStringLiteral("cxGridObservacao"), gbObservacaoFaturamento);
    cxGridObservacao->SetAlign(ui::alLeft);
    cxGridObservacao->SetWidth(420);
    cxGridObservacaoDBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGridObservacaoDBTableView1"));
    cxGridObservacaoDBTableView1->OptionsData.Editing = false;
    cxGridObservacaoDBTableView1->OptionsView.GroupByBox = false;
    auto* numero = cxGridObservacaoDBTableView1->CreateColumn(QStringLiteral("cxGridObservacaoNUMERO_PEDIDO"));
    numero->Caption = QStringLiteral("Número Pedido");
    numero->DataBinding.FieldName = QStringLiteral("NUMERO_PEDIDO");
    numero->Width = 100;
    auto* obs = cxGridObservacaoDBTableView1->CreateColumn(QStringLiteral("cxGridObservacaoOBSERVACAO_NOTA"));
    obs->Caption = QStringLiteral("Observação Nota");
    obs->DataBinding.FieldName = QStringLiteral("OBSERVACAO_NOTA");
    obs->Width = 300;
    cxGridObservacaoDBTableView1->DataController.SetDataSource(DS_ObservacaoFaturamento);
    cxGridObservacao->Levels()->Add(QStringLiteral("cxGridObservacaoLevel1"))->SetGridView(cxGridObservacaoDBTableView1);
    DBMemoObservacao = new ui::DBMemo(this, QStringLiteral("DBMemoObservacao"), gbObservacaoFaturamento);
    DBMemoObservacao->SetAlign(ui::alClient);
    DBMemoObservacao->SetReadOnly(true);
    // Memo and grid share one data source, so the memo shows the full text of the order selected
    // in the grid, whose column is too narrow for long notes.
    DBMemoObservacao->Bind(DS_ObservacaoFaturamento, QStringLiteral("OBSERVACAO_NOTA"));

    // Selection buttons and the progress label.
    pnlSelecao = new ui::Panel(this, QStringLiteral("pnlSelecao"), tbsFaturamento);
    pnlSelecao->SetAlign(ui::alBottom);
    pnlSelecao->SetHeight(30);
    pnlSelecao->SetBevelOuter(ui::bvNone);
    pnlSelecao->SetCaption(QString());
    auto selecao = [this](const QString& nome, const QString& titulo, int left) {
        auto* s = new ui::SpeedButton(this, nome, pnlSelecao);
        s->SetCaption(titulo);
        s->SetHint(titulo);
        s->SetShowHint(true);
        s->SetBounds(left, 3, 120, 24);
        return s;
    };
    b_SelecionarTodos = selecao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"), 4);
    b_DesmarcarTodos = selecao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"), 128);
    b_InverterSelecao = selecao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"), 252);
    b_SelecionarTodos->OnClick = [this](ui::Component& s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](ui::Component& s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](ui::Component& s) { b_InverterSelecaoClick(s); };
    LblMensagem = new ui::Label(this, QStringLiteral("LblMensagem"), pnlSelecao);
    LblMensagem->SetBounds(390, 7, 500, 16);
    LblMensagem->SetFontStyle(ui::fsBold);
    LblMensagem->SetVisible(false);

    // The loading-list grid.
    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), tbsFaturamento);
    // The view gets its columns before it is connected to DS_Romaneio and attached to the grid's
    // level, so the data arrives in a view that is complete.
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    auto& view = *cxGrid1DBTableView1;
    view.OptionsData.Deleting = false;
    view.OptionsData.Inserting = false;
    view.OptionsView.Footer = true;
    view.OptionsView.GroupByBox = false;
    struct Coluna {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
    // Hidden columns are still needed: TIPO_ROMANEIO, for example, is read by the draw handler to
    // colour the row. SITUACAO_MULTI_CTE and MONITORAMENTO start hidden and are shown by FormShow
    // and combo_empresasCloseUp when the company uses those integrations.
    const Coluna colunas[] = {
        {"cxRomaneio", "SELECAO_EDOC", "", 24, true},
        {"cxGrid1DBTableView1SEQUENCIAL_ROMANEIO", "SEQUENCIAL_ROMANEIO", "Romaneio", 70, true},
        {"cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_MESTRE", "SEQUENCIAL_ROMANEIO_MESTRE", "Rom. Mestre", 72, true},
        {"cxGrid1DBTableView1POSSUI_TRANSBORDO", "POSSUI_TRANSBORDO", "Transbordo", 66, true},
        {"cxGrid1DBTableView1PLACA_VEICULO", "PLACA_VEICULO", "Placa", 70, true},
        {"cxGrid1DBTableView1DATA_ROMANEIO", "DATA_ROMANEIO", "Data", 76, true},
        {"cxGrid1DBTableView1DATA_FATURAMENTO", "DATA_FATURAMENTO", "Data Faturamento", 96, true},
        {"cxGrid1DBTableView1PEDIDOS", "PEDIDOS", "Pedido", 50, true},
        {"cxGrid1DBTableView1NOTAS_FISCAIS", "NOTAS_FISCAIS", "Notas Fiscais", 76, true},
        {"cxGrid1DBTableView1NOTAS_IMPRESSAS", "NOTAS_IMPRESSAS", "Notas Autorizadas", 100, true},
        {"cxGrid1DBTableView1SITUACAO_MULTI_CTE", "SITUACAO_MULTI_CTE", "Multi CTe", 70, false},
        {"cxGrid1DBTableView1MONITORAMENTO", "MONITORAMENTO", "Monitoramento", 110, false},
        {"cxGrid1DBTableView1QTD_CTE", "QTD_CTE", "CTes ", 44, true},
        {"cxGrid1DBTableView1QTD_CTE_AUTORIZADOS", "QTD_CTE_AUTORIZADOS", "CTes Autorizados", 96, true},
        {"cxGrid1DBTableView1QUANTIDADE_BOLETOS", "QUANTIDADE_BOLETOS", "Boletos", 52, true},
        {"cxGrid1DBTableView1QUANTIDADE_DUPLICATAS", "QUANTIDADE_DUPLICATAS", "Duplicatas", 64, true},
        {"cxGrid1DBTableView1DESCRICAO_REGIAO_VENDA", "DESCRICAO_REGIAO_VENDA", "Região de Venda", 140, true},
        {"cxGrid1DBTableView1OBSERVACOES_ROMANEIO", "OBSERVACOES_ROMANEIO", "Observações", 200, true},
        {"cxGrid1DBTableView1TIPO_ROMANEIO", "TIPO_ROMANEIO", "TIPO_ROMANEIO", 40, false},
        {"cxGrid1DBTableView1LIBERADO", "LIBERADO", "LIBERADO", 40, false},
        {"cxGrid1DBTableView1SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA", "Transportadora", 86, true},
        {"cxGrid1DBTableView1RAZAO_SOCIAL", "RAZAO_SOCIAL", "Razão Social", 220, true},
        {"cxGrid1DBTableView1GERA_MDFE_AUTOMATICO", "GERA_MDFE_AUTOMATICO", "MDFe Automático", 96, true},
        {"cxGrid1DBTableView1local_expedicao", "LOCAL_EXPEDICAO", "local_expedicao", 40, false},
        {"cxGrid1DBTableView1CODIGO_MODALIDADE_FRETE", "CODIGO_MODALIDADE_FRETE", "CODIGO_MODALIDADE_FRETE", 40, false},
        {"cxGrid1DBTableView1CODIGO_VEICULO", "CODIGO_VEICULO", "CODIGO_VEICULO", 40, false},
        {"cxGrid1DBTableView1CODIGO_MOTORISTA", "CODIGO_MOTORISTA", "CODIGO_MOTORISTA", 40, false},
        {"cxGrid1DBTableView1ID_MDFE", "ID_MDFE", "ID_MDFE", 40, false},
        {"cxGrid1DBTableView1RM", "RM", "RM", 40, false},
    };
    for (const Coluna& c : colunas) {
        ui::GridColumn* col = view.CreateColumn(QString::fromLatin1(c.nome));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Visible = c.visivel;
        // Cells are read-only by default; the selection column is opened for editing again after
        // the loop. A column made editable here would let the grid change the list itself and send
        // it through the checks in Q_RomaneioBeforePost.
        col->Options.Editing = false;
    }
    // The checkbox works on the numbers 1 and 0, the same ones that
    // QuantidadeRomaneiosSelecionados counts and InverteSelecaoRomaneios swaps. The query delivers
    // 0 for the column, so a fresh search starts with nothing ticked.
    cxRomaneio = view.GetColumnByFieldName(QStringLiteral("SELECAO_EDOC"));
    cxRomaneio->Properties.Kind = ui::GridColumnKind::CheckBox;
    cxRomaneio->Properties.ValueChecked = 1;
    cxRomaneio->Properties.ValueUnchecked = 0;
    // Posted at once, after the edit-value handler has said that only the mark changes.
    cxRomaneio->Properties.ImmediatePost = false;
    cxRomaneio->Options.Editing = true;
    // The order matters: the flag goes to false first and the post follows. Posting with
    // grava_romaneio still true would run the seal and transport-operation checks for a mere tick,
    // and with the detail screen open a list without an operation type could not be ticked.
    cxRomaneio->Properties.OnEditValueChanged = [this](ui::GridColumnCore*) {
        cxRomaneioPropertiesEditValueChanged();
        if (Q_Romaneio->State() == data::dsEdit) Q_Romaneio->Post();
    };
    view.GetColumnByFieldName(QStringLiteral("POSSUI_TRANSBORDO"))->Properties.Kind = ui::GridColumnKind::CheckBox;
    // Rows are sorted by date and then by list number, both ascending. The view's order therefore
    // differs from the query's, which has the numbers descending within a date, so code that walks
    // the rows must not assume that the two agree.
    view.GetColumnByFieldName(QStringLiteral("DATA_ROMANEIO"))->SortOrder = ui::soAscending;
    view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SortOrder = ui::soAscending;
    view.DataController.Summary.AddFooterItem(view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO")),
                                              ui::skCount, QStringLiteral("0"));
    view.DataController.Summary.AddFooterItem(view.GetColumnByFieldName(QStringLiteral("PEDIDOS")), ui::skSum,
                                              QStringLiteral("0"));
    view.DataController.Summary.AddFooterItem(view.GetColumnByFieldName(QStringLiteral("NOTAS_FISCAIS")), ui::skSum,
                                              QStringLiteral("0"));
    view.DataController.Summary.AddFooterItem(view.GetColumnByFieldName(QStringLiteral("NOTAS_IMPRESSAS")), ui::skSum,
                                              QStringLiteral("0"));
    view.OnCustomDrawCell = [this](ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
        a.Canvas.Font.Color = ui::clBlack;
        const QString tipo = a.FieldValue(QStringLiteral("TIPO_ROMANEIO")).toString();
        if (tipo == QLatin1String("A"))
            a.Canvas.Font.Color = cbAptosFaturar->Font().Color;
        else if (tipo == QLatin1String("P"))
            a.Canvas.Font.Color = cbPendentes->Font().Color;
        else if (tipo == QLatin1String("F"))
            a.Canvas.Font.Color = cbFaturados->Font().Color;
        else if (tipo == QLatin1String("I"))
            a.Canvas.Font.Color = cbAutorizados->Font().Color;
        if (a.ViewInfo.Selected) {
            a.Canvas.Font.Color = ui::clWhite;
            a.Canvas.Brush.Color = kCorSelecao;
        }
    };
    // Repeats the work of the dataset's AfterScroll for focus changes made in the view, so that
    // the distribution button matches the row the user sees focused.
    view.OnFocusedRecordChanged = [this](ui::GridTableView&) { AtualizaBotoesRomaneio(); };
    view.DataController.SetDataSource(DS_Romaneio);
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);
}

// Has to run after CriaAbas. The helper copies the button pointer at this moment, so the button
// must exist already, while its OnClick may be assigned later: the menu item calls Click, which
// runs whatever handler the button has by then. The assignments at the end rely on that.
void TF_Faturamento::CriaMenus() {
    auto clica = [](ui::SpeedButton* b) { return [b](ui::Component&) { b->Click(); }; };
    Faturar1 = PopupMenu3->AddItem(QStringLiteral("Faturar1"), QStringLiteral("&Faturar"), QStringLiteral("Ctrl+F"),
                                   clica(b_faturar));
    Pedidos1 = PopupMenu3->AddItem(QStringLiteral("Pedidos1"), QStringLiteral("&Pedidos"), QStringLiteral("Ctrl+P"),
                                   clica(b_Pedidos));
    eDoc1 = PopupMenu3->AddItem(QStringLiteral("eDoc1"), QStringLiteral("e&Doc"), QStringLiteral("Ctrl+D"), clica(b_eDoc));
    Fechamento1 = PopupMenu3->AddItem(QStringLiteral("Fechamento1"), QStringLiteral("F&echamento"),
                                      QStringLiteral("Ctrl+E"), clica(b_fechamento));
    Frete1 = PopupMenu3->AddItem(QStringLiteral("Frete1"), QStringLiteral("Fre&te"), QStringLiteral("Ctrl+T"),
                                 clica(b_frete));
    Frete1->SetVisible(false);
    // Goes through B_Localiza like the F9 key, so the menu item searches whatever the active tab
    // shows.
    ExecutaConsulta1 = PopupMenu3->AddItem(QStringLiteral("ExecutaConsulta1"), QStringLiteral("Executa Consulta"),
                                           QStringLiteral("F9"), [this](ui::Component&) { B_Localiza->Click(); });

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Faturar2 = PopupMenu1->AddItem(QStringLiteral("Faturar2"), QStringLiteral("&Faturar"), QString(), clica(b_faturar));
    Detalhes1 = PopupMenu1->AddItem(QStringLiteral("Detalhes1"), QStringLiteral("&Detalhes"), QString(),
                                    clica(b_fechamento));
    SelecionarTodos1 = PopupMenu1->AddItem(QStringLiteral("SelecionarTodos1"), QStringLiteral("Selecionar &Todos"),
                                           QString(), clica(b_SelecionarTodos));
    Distribuir1 = PopupMenu1->AddItem(QStringLiteral("Distribuir1"), QStringLiteral("Distribuir"), QString(),
                                      [this](ui::Component& s) { DistribuirClick(s); });
    // No screen names what "&Detalhes" does: it stays out of the menu.
    Detalhes1->SetVisible(false);
    // The right-click menu belongs to the loading-list grid. Distribuir1 in it is enabled or
    // disabled for the current row by AtualizaBotoesRomaneio.
    cxGrid1->SetPopupMenu(PopupMenu1);
    b_Pedidos->OnClick = [this](ui::Component& s) { b_PedidosClick(s); };
    b_frete->OnClick = [this](ui::Component& s) { b_freteClick(s); };
    b_Agrupar->OnClick = [this](ui::Component& s) { b_AgruparClick(s); };
    b_distribuir->OnClick = [this](ui::Component& s) { b_distribuirClick(s); };
    b_Monitoramento->OnClick = [this](ui::Component& s) { b_MonitoramentoClick(s); };
    b_MultiCTe->OnClick = [this](ui::Component& s) { b_MultiCTeClick(s); };
}

// ---- Creation, show, release -----------------------------------------------------------------------

void TF_Faturamento::FormCreate(ui::Component& sender) {
    // The base class comes first, then the resources that the screen needs before it is shown: the
    // open company list, the invoiced-notes list and the print-parameters form. FormDestroy
    // releases the last two, so what is created here has to be matched there.
    TF_Single_Form::FormCreate(sender);
    Timer1->SetEnabled(false);
    Q_Empresa->Open();
    CriaNotaFaturada(&ui::Application::Instance());
    F_Faturamento_Impressao_Parametros = new TF_Faturamento_Impressao_Parametros(&ui::Application::Instance());
    F_Faturamento_Impressao_Parametros->Create();
    // Timer1Timer searches only while this is 0, so starting from 0 lets the automatic refresh
    // work.
    FexibindoNotasPaineis = 0;
    // Centres the window on the main screen, and skips that when the platform reports none. For a
    // width of 1180 on a screen 1920 wide, Left becomes (1920 - 1180) / 2 = 370.
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        SetLeft((tela->geometry().width() - Width()) / 2);
        SetTop((tela->geometry().height() - Height()) / 2);
    }
}

void TF_Faturamento::FormShow(ui::Component& sender) {
    // The steps depend on one another: company first, then its parameters, then the tabs and the
    // first search, then the billing date and the optional buttons. Moving a step up would make it
    // read the switches or the company of an earlier state.
    TF_Single_Form::FormShow(sender);
    calculo_faturamento = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    Metodo_Faturamento = LeConfiguracao(QStringLiteral("Calculo_Faturamento")).toString();
    Calculo_Mora = LeConfiguracao(QStringLiteral("calculo_mora")).toString();
    Utiliza_Liberacao_Romaneio = LeConfiguracao(QStringLiteral("Utiliza_Liberacao_Romaneio")).toDouble();
    utiliza_pedido_balcao = LeConfiguracao(QStringLiteral("utiliza_pedido_balcao")).toDouble();
    forma_faturamento = LeConfiguracao(QStringLiteral("forma_faturamento")).toString();

    // Uses the server's date, so a wrong clock on the workstation does not shift the periods.
    // Yesterday to today is what the date fields hold at first; a search with a fixed period
    // overwrites them.
    const QDate hoje = DataHoraServidor().date();
    DataInicial->SetDate(hoje.addDays(-1));
    DataFinal->SetDate(hoje);

    combo_empresas->SetKeyValue(EmpresaAtual());
    // Setting the combo's key is followed by an explicit Locate because the next line, and
    // DataFaturamentoEmpresa later, read the current record of Q_Empresa and not the combo. The
    // move also refreshes vRamoAtividade.
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual());
    AbreParametros(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());

    // The simplified manual expedition turns the screen round: its two tabs become visible, the
    // expedition tab opens with the cursor in the order field, and the timer stays off. Without it
    // the screen opens on the invoicing tab.
    ProcessoSimplificadoExpedicaoManual = Parametro(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"), 1);
    tbsExpedicao->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    tbsRomaneio->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        pgcPrincipal->SetActivePage(tbsExpedicao);
        if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
    } else {
        pgcPrincipal->SetActivePage(tbsFaturamento);
        if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
        // Without the automatic search the lists are loaded at once. With it, the timer is started
        // instead and the first tick comes after a minute; the user can search earlier with F9 or
        // the button.
        if (!Parametro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), 1))
            B_Localiza->Click();
        else
            Timer1->SetEnabled(true);
    }
    pgcRomaneio->SetActivePageIndex(0);
    // "<Todas>" has no company of its own, so the member falls back to the user's current one. The
    // search itself still passes the combo's 0 and therefore covers all companies.
    empresa = EmpresaCombo() == 0 ? EmpresaAtual() : EmpresaCombo();
    b_ordem_entrega->SetVisible(vRamoAtividade.toUpper() == QLatin1String("AGRI"));

    // No parameter row counts as 0, the plain read-only date. The value 1 shows the control panel
    // with the counters, and a value other than 0 raises the header from 68 to 130 pixels to make
    // room for it.
    FparametroControleDataFaturamento =
        Q_Parametros->IsEmpty() ? 0 : Q_Parametros->FieldByName(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO"))->AsInteger();
    pnl_dataFaturamentoOriginal->SetVisible(FparametroControleDataFaturamento == 0);
    pnl_DataFaturamento->SetVisible(FparametroControleDataFaturamento == 1);
    pnlTopoPrincipalFaturamento->SetHeight(FparametroControleDataFaturamento != 0 ? 130 : 68);

    const QVariant data = DataFaturamentoEmpresa();
    // The date goes into the edit first because both refreshing methods take the day from that
    // edit. Called before it, they would query the counters and the open or closed state of
    // another day.
    if (FparametroControleDataFaturamento == 1) {
        DataFaturamentoControleEdit->SetDate(data.toDateTime().date());
        AtualizaPainel();
        AtualizaControleDataFaturamento();
    } else {
        DataFaturamentoEdit->SetDate(data.toDateTime().date());
    }

    b_MultiCTe->SetVisible(Parametro(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), 1));
    // Sets a position at the right edge before the panel aligns its buttons again, which
    // OrganizaBotoesFuncoes does at the end once the other visibilities are settled.
    b_MultiCTe->SetLeft(pnlBotoesFuncoes->Width() - b_MultiCTe->Width());
    cxGrid1DBTableView1->GetColumnByFieldName(QStringLiteral("SITUACAO_MULTI_CTE"))->Visible = b_MultiCTe->Visible();
    OrganizaBotoesBarra(*ToolBar1);
    if (!Q_Parametros->Active()) AbreParametros(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    const QString layout = Q_Parametros->IsEmpty() ? QString() : Texto(*Q_Parametros, QStringLiteral("LAYOUT_INTEGRACAO"));
    // Monitoring needs both the company switch and one of the listed layout letters. With the
    // switch on but the layout empty, the button and the grid column stay hidden.
    const bool monitoramento = Parametro(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"), 1) &&
                               QStringList{"P", "T", "R", "X", "A"}.contains(layout);
    b_Monitoramento->SetVisible(monitoramento);
    cxGrid1DBTableView1->GetColumnByFieldName(QStringLiteral("MONITORAMENTO"))->Visible = monitoramento;
    OrganizaBotoesFuncoes();
}

void TF_Faturamento::FormDestroy(ui::Component& sender) {
    TF_Single_Form::FormDestroy(sender);
    // Freeing the list puts back the instance it replaced.
    if (F_Nota_Faturada) F_Nota_Faturada->Free();
    // The pointer is set to null after the release, so a later test of this global does not find a
    // form that is gone. The form was created with the application as owner, so it is not released
    // by this screen's own destruction.
    if (F_Faturamento_Impressao_Parametros) {
        F_Faturamento_Impressao_Parametros->Free();
        F_Faturamento_Impressao_Parametros = nullptr;
    }
}

void TF_Faturamento::FormKeyDown(ui::Control&, int& key, ui::TShiftState) {
    // F9 searches the active tab and F5 concludes the expedition. Setting key to 0 marks the
    // stroke as used, and it also keeps the second test from matching after the first one has
    // acted.
    if (key == ui::VK_F9) {
        key = 0;
        B_Localiza->Click();
    }
    if (key == ui::VK_F5) {
        key = 0;
        btnConcluirExpedicaoClick(*this);
    }
}

// Enter in the expedition grid ends the cell's edit there (and posts it) instead of moving on.
void TF_Faturamento::FormKeyPress(ui::Control& sender, QChar& key) {
    // 13 is the Enter key. Returning without the base handler affects only the expedition grid; in
    // other controls the form's usual treatment of keys goes on.
    if (key == QChar(13) && ActiveControl() == grdPedidoExpedicao) return;
    TF_Single_Form::FormKeyPress(sender, key);
}

void TF_Faturamento::FormResize(ui::Component&) {
    // The pointers are tested because a resize can arrive while the constructor is still building
    // the screen, before the panel and the tabs exist.
    if (pnlBotoesFuncoes) OrganizaBotoesFuncoes();
    if (pgcPrincipal && pgcPrincipal->ActivePage() == tbsRomaneio)
        pnlRomaneioPedidosExpedido->SetWidth(pnlBackgroudPedidoRomaneio->Width() / 2);
}

// ---- Company and parameters ------------------------------------------------------------------------

int TF_Faturamento::EmpresaCombo() const {
    // Returns 0 for the "<Todas>" row and also when nothing is chosen, since an empty key converts
    // to 0. Callers that need a real company must replace that 0 themselves, as the assignments to
    // the member empresa do.
    return combo_empresas->KeyValue().toInt();
}

// The business line steers much of the screen: the automatic search, the return to the remembered
// row and the delivery-order button. For code 0 the line of the user's current company stands in.
void TF_Faturamento::Q_EmpresaAfterScroll(data::Dataset& ds) {
    const int codigo = ds.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    vRamoAtividade = RamoAtividadeEmpresa(codigo == 0 ? EmpresaAtual() : codigo);
}

// Closes before binding so that the query runs again with the new company; the parameter keeps the
// code, which ParametrosDoRomaneioAtual later compares to see whose switches are loaded.
void TF_Faturamento::AbreParametros(double codigoEmpresa) {
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigoEmpresa);
    Q_Parametros->Open();
}

// Answers false for a closed query, an empty result, a column that is not there and a null value.
// A false therefore does not prove that the switch holds another value: Parametro(campo, 0) is
// false, too, when the column is null.
bool TF_Faturamento::Parametro(const QString& campo, int valor) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return false;
    data::Field* f = Q_Parametros->FindField(campo);
    return f && !f->IsNull() && f->AsInteger() == valor;
}

// The lists of a search over all companies can belong to different ones, so the switches are
// reloaded for the company of the current row before a check uses them. Nothing is queried when
// the right company is loaded already, which keeps posting many rows cheap.
void TF_Faturamento::ParametrosDoRomaneioAtual() {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    const double empresaRomaneio = Numero(*Q_Romaneio, QStringLiteral("CODIGO_EMPRESA"));
    if (Q_Parametros->Active() &&
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() == empresaRomaneio)
        return;
    AbreParametros(empresaRomaneio);
}

// Asks the database for the billing date of the company in the current record of Q_Empresa, so
// callers must position that dataset first. The function is selected from dual, which gives one
// row to read without a test for emptiness.
QVariant TF_Faturamento::DataFaturamentoEmpresa() {
    data::Query q(&Data_Base(), QStringLiteral("Q_DataFaturamento"));
    q.SQL().Add(QStringLiteral(
        "SELECT VELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:codigo_empresa) data_faturamento FROM dual"));
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q.Open();
    return q.FieldByName(QStringLiteral("data_faturamento"))->Value();
}

void TF_Faturamento::combo_empresasCloseUp(ui::Component&) {
    // Locate comes first because DataFaturamentoEmpresa reads the company from Q_Empresa's current
    // record; with the calls swapped, the date shown would still be that of the company chosen
    // before.
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), EmpresaCombo());
    empresa = EmpresaCombo() == 0 ? EmpresaAtual() : EmpresaCombo();
    const QDate data = DataFaturamentoEmpresa().toDateTime().date();
    if (FparametroControleDataFaturamento == 1)
        DataFaturamentoControleEdit->SetDate(data);
    else
        DataFaturamentoEdit->SetDate(data);
    // Loads the switches with the replaced code, so choosing "<Todas>" reads those of the user's
    // current company for the decisions that follow.
    AbreParametros(empresa);
    ProcessoSimplificadoExpedicaoManual = Parametro(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"), 1);
    b_MultiCTe->SetVisible(Parametro(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), 1));
    b_MultiCTe->SetLeft(pnlBotoesFuncoes->Width() - b_MultiCTe->Width());
    cxGrid1DBTableView1->GetColumnByFieldName(QStringLiteral("SITUACAO_MULTI_CTE"))->Visible = b_MultiCTe->Visible();
    // The same choice of tab as in FormShow. Here the search runs in any case on the invoicing
    // tab, and the timer is then started in addition when the company wants the automatic search.
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        pgcPrincipal->SetActivePage(tbsExpedicao);
        if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
    } else {
        pgcPrincipal->SetActivePage(tbsFaturamento);
        if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
        B_Localiza->Click();
        // Tested after the search on purpose or not, the order has an effect: opening the lists
        // makes Q_RomaneioAfterOpen load the parameters again from Q_Empresa's current code.
        if (Parametro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), 1)) Timer1->SetEnabled(true);
    }
    if (!Q_Parametros->Active()) AbreParametros(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    const QString layout = Q_Parametros->IsEmpty() ? QString() : Texto(*Q_Parametros, QStringLiteral("LAYOUT_INTEGRACAO"));
    const bool monitoramento = Parametro(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"), 1) &&
                               QStringList{"P", "T", "R", "X", "A"}.contains(layout);
    b_Monitoramento->SetVisible(monitoramento);
    cxGrid1DBTableView1->GetColumnByFieldName(QStringLiteral("MONITORAMENTO"))->Visible = monitoramento;
    OrganizaBotoesFuncoes();
}

// ---- Search ----------------------------------------------------------------------------------------

void TF_Faturamento::PeriodoDaPesquisa(int indice, QDate& inicial, QDate& final) const {
    // For Wednesday the 15th, dayOfWeek is 3, so Monday is the 13th: "this week" runs from the
    // 13th to the 15th and "last week" from the 6th to the 12th. The current week and month end
    // today, not at their calendar end.
    const QDate hoje = DataHoraServidor().date();
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());  // weeks begin on Monday
    switch (indice) {
        case 0: inicial = final = hoje; break;
        case 1: inicial = final = hoje.addDays(-1); break;
        case 2: inicial = segunda; final = hoje; break;
        case 3: inicial = segunda.addDays(-7); final = segunda.addDays(-1); break;
        case 4: inicial = QDate(hoje.year(), hoje.month(), 1); final = hoje; break;
        case 5: {
            // Last month is reckoned from the first day of this one: a month back gives its start,
            // and one day back gives its end. From any day in March that is 1 February to the last
            // day of February, in leap years as well.
            const QDate primeiro = QDate(hoje.year(), hoje.month(), 1);
            inicial = primeiro.addMonths(-1);
            final = primeiro.addDays(-1);
            break;
        }
        // Another index leaves both dates as they were passed in. LocalizaRomaneios calls the
        // method for 0 to 5 only, so its fresh QDate variables are filled in every case it uses.
        default: break;
    }
}

void TF_Faturamento::B_LocalizaClick(ui::Component&) {
    // The expedition tab has no branch, so a search started while it is open does nothing. A new
    // tab that should answer to F9 needs its own branch here.
    ui::TabSheet* aba = pgcPrincipal->ActivePage();
    if (aba == tbsFaturamento)
        LocalizaRomaneios();
    else if (aba == tbsMDFe)
        LocalizaMDFe();
    else if (aba == tbsConsulta)
        LocalizaConsulta();
    else if (aba == tbsRomaneio)
        AtualizaPedidosExpedidos();
}

void TF_Faturamento::LocalizaRomaneios() {
    SetActiveControl(nullptr);
    // The current list's number has to be read before the query is closed further down, since the
    // record is gone after that. An invalid value marks that there was no row to return to.
    QVariant lembrado;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        lembrado = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();

    const int indice = ComboPeriodo->ItemIndex();
    // Only the typed period can be incomplete or reversed. On either fault the old result is
    // closed, so the grid does not show lists that do not belong to the dates on screen, and Abort
    // leaves the search before the parameters are touched. Equal dates pass and mean a single day.
    if (indice == 6) {
        if (DataInicial->IsEmpty() || DataFinal->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Data Inicial e Data Final não podem ser nulas !"), ui::mtWarning,
                           ui::MsgDlgButtons{ui::mbOK});
            if (DataInicial->CanFocus()) DataInicial->SetFocus();
            Q_Romaneio->Close();
            rtl::Abort();
        }
        if (rtl::StrToDate(DataFinal->Text()) < rtl::StrToDate(DataInicial->Text())) {
            ui::MessageDlg(QStringLiteral("Data inicial não pode ser maior que a final !"), ui::mtWarning,
                           ui::MsgDlgButtons{ui::mbOK});
            if (DataInicial->CanFocus()) DataInicial->SetFocus();
            Q_Romaneio->Close();
            rtl::Abort();
        }
    }
    empresa = EmpresaCombo() == 0 ? EmpresaAtual() : EmpresaCombo();
    Q_Romaneio->Close();
    // A fixed period is written into the date fields and read back from there, so both kinds of
    // period take the same path to the parameters and the fields show what was searched.
    if (indice >= 0 && indice <= 5) {
        QDate inicial, final;
        PeriodoDaPesquisa(indice, inicial, final);
        DataInicial->SetDate(inicial);
        DataFinal->SetDate(final);
    }
    // The first day starts at 00:00:00 and the last ends at 23:59:59. A list dated the last day at
    // 15:30 is therefore found; with the bare date as upper limit it would be missed.
    Q_Romaneio->ParamByName(QStringLiteral("DATA_INICIAL"))
        ->SetAsDateTime(rtl::StrToDateTime(DataInicial->Text() + QStringLiteral(" 00:00:00")));
    Q_Romaneio->ParamByName(QStringLiteral("DATA_FINAL"))
        ->SetAsDateTime(rtl::StrToDateTime(DataFinal->Text() + QStringLiteral(" 23:59:59")));
    // Passes the combo's own value and not the member empresa: the query's DECODE turns 0 into
    // "the list's own company", which lifts the filter, and any other code limits the search to
    // that company.
    Q_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaCombo());
    Q_Romaneio->ParamByName(QStringLiteral("PENDENTES"))->SetAsInteger(cbPendentes->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("APTOS"))->SetAsInteger(cbAptosFaturar->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("FATURADOS"))->SetAsInteger(cbFaturados->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("AURORIZADOS"))->SetAsInteger(cbAutorizados->Checked() ? 1 : 0);
    Q_Romaneio->Open();
    const QString ramo = vRamoAtividade.toUpper();
    // For 'FRIG' and 'SOAP', the lines that the timer refreshes, the search goes back to the list
    // that was current, so an automatic refresh does not throw the user to another row. When that
    // list is no longer in the result, Locate simply does not find it.
    if ((ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) && lembrado.isValid())
        Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), lembrado);
    // The observations are bound again explicitly after the search. With no list found the
    // parameter is null, which equals nothing in SQL, so the query comes back empty and the box
    // under the grid disappears.
    Q_ObservacaoFaturamento->Close();
    if (!Q_Romaneio->IsEmpty())
        Q_ObservacaoFaturamento->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            ->SetValue(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    else
        Q_ObservacaoFaturamento->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Clear();
    Q_ObservacaoFaturamento->Open();
    gbObservacaoFaturamento->SetVisible(!Q_ObservacaoFaturamento->IsEmpty());
    AtualizaBotoesRomaneio();
    // The counters are refreshed along with the lists, but only where the control panel is in use.
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
}

void TF_Faturamento::Q_RomaneioAfterOpen(data::Dataset& ds) {
    // FindField gives null for a column that is not in the result, so a name missing there skips
    // its format instead of failing the whole search.
    auto formato = [&ds](const char* campo, const char* mascara) {
        if (data::Field* f = ds.FindField(QString::fromLatin1(campo))) f->SetDisplayFormat(QString::fromLatin1(mascara));
    };
    formato("QUANTIDADE_GANCHO", "##,##0");
    formato("QUANTIDADE_PALLET", "##,##0");
    formato("VALOR_FRETE", "##,##0.0000");
    formato("VALOR_FRETE_TABELA", "##,##0.0000");
    for (const char* campo : {"DESPESA_ADICIONAL_PEDIDO", "TOTAL_FRETE_ROMANEIO", "VALOR_DESCARGA", "VALOR_PEDAGIO",
                              "VALOR_SEGURO", "CAPACIDADE_CARGA"})
        formato(campo, "##,##0.00");
    formato("DESPESA_ADICIONAL_FRETE", ",0.00");
    // Loads the parameters for the company of the combo's record again, because a check on a
    // single list may have left those of that list's company in the query.
    AbreParametros(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    b_ordem_entrega->SetEnabled(!ds.IsEmpty());
}

void TF_Faturamento::ComboPeriodoCloseUp(ui::Component&) {
    // The custom period just opens the date fields and waits, since its dates are still to be
    // typed. A fixed period is complete as soon as it is chosen, so it searches at once.
    if (ComboPeriodo->ItemIndex() == 6) {
        pnData->SetVisible(true);
        if (DataInicial->CanFocus()) DataInicial->SetFocus();
    } else {
        pnData->SetVisible(false);
        if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
        B_Localiza->Click();
    }
}

void TF_Faturamento::cbSituacaoClick(ui::Component&) {
    // While the screen is being built the boxes get their first state; no search then.
    if (!Visible()) return;
    B_Localiza->Click();
}

void TF_Faturamento::Timer1Timer(ui::Component&) {
    // The search is limited to two business lines and pauses while notes of the panels are being
    // shown, when FexibindoNotasPaineis is not 0. The billing date is read again at each tick for
    // every line, so a change made elsewhere shows within a minute.
    const QString ramo = vRamoAtividade.toUpper();
    if ((ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) && FexibindoNotasPaineis == 0)
        B_Localiza->Click();
    DataFaturamentoEdit->SetDate(DataFaturamentoEmpresa().toDateTime().date());
}

void TF_Faturamento::OrganizaBotoesFuncoes() {
    pnlBotoesFuncoes->AlignControls();
}

void TF_Faturamento::AtualizaBotoesRomaneio() {
    // Starts from the plain state and opens things up only at the end, so each early return leaves
    // the buttons correct for "no distribution". Every way out lines up the button panel, since
    // visibility may have changed.
    b_frete->SetVisible(false);
    Frete1->SetVisible(false);
    b_faturar->SetCaption(QStringLiteral("&Faturar"));
    b_faturar->SetHint(QStringLiteral("Gerar Notas Fiscais para os Pedidos do Romaneio"));
    // The distribution follows the row: none without a row or for a list of another business line.
    Distribuir1->SetEnabled(false);
    b_distribuir->SetVisible(false);
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) {
        OrganizaBotoesFuncoes();
        return;
    }
    // The line is taken from the list's own company and not from the combo, because a search over
    // all companies mixes lists of several.
    const QString ramo = RamoAtividadeEmpresa(int(Numero(*Q_Romaneio, QStringLiteral("CODIGO_EMPRESA"))));
    if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP")) {
        OrganizaBotoesFuncoes();
        return;
    }
    // Distribution applies when the query counted at least one matching order or the list itself
    // carries 'C' in DISTRIBUIR, and then only while its situation is 'P'. For a count of 2 on a
    // list in situation 'F' the button stays hidden.
    const bool zizevidi = Numero(*Q_Romaneio, QStringLiteral("ZIZEVIDI")) > 0 ||
                          Texto(*Q_Romaneio, QStringLiteral("DISTRIBUIR")) == QLatin1String("C");
    const bool pendente = Texto(*Q_Romaneio, QStringLiteral("TIPO_ROMANEIO")) == QLatin1String("P");
    Distribuir1->SetEnabled(zizevidi && pendente);
    b_distribuir->SetVisible(zizevidi && pendente);
    OrganizaBotoesFuncoes();
}

// Takes the highest flag among the list's orders, so one order that charges freight is enough:
// flags 0, 1, 0 give true. A list without orders yields a null from MAX and the answer is false.
bool TF_Faturamento::cobrarFreteCliente(double sequencialRomaneio) {
    // An aggregate is no plain column, which the column look-up refuses.
    const QVariant v = faturamento::Valor(QStringLiteral("SELECT MAX(NVL(COBRAR_FRETE_VENDA, 0)) FROM VELDA_VEN.PEDIDO "
                                                         "WHERE SEQUENCIAL_ROMANEIO = :VALOR"),
                                          sequencialRomaneio);
    return v.isValid() && v.toDouble() > 0;
}

// ---- Selection -------------------------------------------------------------------------------------

int TF_Faturamento::QuantidadeRomaneiosSelecionados() {
    // Counts what the grid shows after its filter, so a ticked list that the filter hides is not
    // included. The loop goes over filtered positions and translates each into a record index
    // before reading the value.
    auto& view = *cxGrid1DBTableView1;
    const int coluna = cxRomaneio->Index();
    int n = 0;
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i)
        if (view.DataController.Values(view.DataController.FilteredRecordIndex(i), coluna).toInt() == 1) ++n;
    return n;
}

// Sets the e-Doc mark of every list the grid shows, in view order, to what novaMarca gives for its current
// mark; a row whose mark stays is not posted (re-posting it would run the loading-list checks on it and
// stop at a list that fails one of them).
void TF_Faturamento::RemarcaRomaneiosVisiveis(const std::function<int(int)>& novaMarca) {
    auto& view = *cxGrid1DBTableView1;
    const int coluna = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Index();
    // The numbers are collected before anything is posted. Moving and posting in the dataset can
    // change the positions in the view, so a loop that read them on the way could skip a list or
    // meet it twice.
    QVariantList romaneios;
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i)
        romaneios << view.DataController.Values(view.DataController.FilteredRecordIndex(i), coluna);
    Q_Romaneio->DisableControls();
    // The destructor switches the controls on again on every way out. BeforePost can leave this
    // method with an exception, and without the guard the grid would then stay frozen.
    struct Reativa {
        data::Query* q;
        ~Reativa() { q->EnableControls(); }
    } reativa{Q_Romaneio};
    for (const QVariant& romaneio : romaneios) {
        if (!Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) continue;
        const int atual = Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->AsInteger();
        const int nova = novaMarca(atual);
        if (nova == atual) continue;
        // Set again for each row because it has to be false when that row is posted: BeforePost
        // then skips the checks meant for a real edit. Marks 1, 1, 0 with a target of 1 lead to
        // just one post, for the third row.
        grava_romaneio = false;
        Q_Romaneio->Edit();
        Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->SetAsInteger(nova);
        Q_Romaneio->Post();
    }
}

void TF_Faturamento::MarcaTodosRomaneios(int valor) {
    // Reopening delivers the mark as 0 in all rows, including those that the grid's filter hides,
    // so a tick on a hidden list does not survive. For valor 0 the work is then done already and
    // nothing is posted.
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    Q_Romaneio->First();
    RemarcaRomaneiosVisiveis([valor](int) { return valor; });
}

void TF_Faturamento::InverteSelecaoRomaneios() {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    // Works on the rows as they are, because reopening would lose the marks to be inverted. Marks
    // 1, 0, 1 become 0, 1, 0, and the record that was current is restored at the end, since the
    // marking moves through the dataset.
    const int registro = Q_Romaneio->RecNo();
    RemarcaRomaneiosVisiveis([](int atual) { return atual == 1 ? 0 : 1; });
    Q_Romaneio->SetRecNo(registro);
}

void TF_Faturamento::b_SelecionarTodosClick(ui::Component&) {
    MarcaTodosRomaneios(1);
}

void TF_Faturamento::b_DesmarcarTodosClick(ui::Component&) {
    MarcaTodosRomaneios(0);
}

void TF_Faturamento::b_InverterSelecaoClick(ui::Component&) {
    InverteSelecaoRomaneios();
}

void TF_Faturamento::AtualizaRomaneios(double romaneio) {
    // Runs the last search again with the parameters still bound and returns to a list; 0 means
    // the one that is current. That number must be taken before Close. Controls are off meanwhile,
    // so the grid does not show the jump to the first row.
    Q_Romaneio->DisableControls();
    struct Reativa {
        data::Query* q;
        ~Reativa() { q->EnableControls(); }
    } reativa{Q_Romaneio};
    if (romaneio == 0 && Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        romaneio = Numero(*Q_Romaneio, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
}

// ---- Posting the current loading list -------------------------------------------------------------

void TF_Faturamento::cxRomaneioPropertiesEditValueChanged() {
    grava_romaneio = false;
}

void TF_Faturamento::Q_RomaneioBeforeEdit(data::Dataset& ds) {
    // Only the two fields that the checks compare are kept. A check that needs the old value of
    // another field has to add its name here; otherwise ValorAntesDaEdicao gives an invalid value,
    // which Vazio reads as empty and toInt as 0.
    antesDaEdicao_.clear();
    for (const char* campo : {"SELECAO_EDOC", "NUMERO_LACRE"})
        antesDaEdicao_.insert(QString::fromLatin1(campo), ds.FieldByName(QString::fromLatin1(campo))->Value());
}

QVariant TF_Faturamento::ValorAntesDaEdicao(const QString& campo) const {
    return antesDaEdicao_.value(campo);
}

void TF_Faturamento::FocaDetalhe(const QString& controle) {
    // Puts the cursor in the field that caused a refusal. It does nothing when the detail screen
    // is not open or has no usable control of that name, so callers need no test. The control is
    // found by its name, so renaming it there breaks the link silently.
    if (!F_Faturamento_Detalhe_Romaneio) return;
    auto* c = F_Faturamento_Detalhe_Romaneio->Find<ui::Control>(controle);
    if (c && c->CanFocus()) c->SetFocus();
}

void TF_Faturamento::Q_RomaneioBeforePost(data::Dataset& ds) {
    // The checks read the switches of the list's own company, whatever the combo shows.
    ParametrosDoRomaneioAtual();
    // Kept in a member because AfterPost compares with it once more to tell a tick from a real
    // change. The checks then run from the cheap ones on the record to those that query the
    // database, and a changed selection mark returns after step 2, so ticking a list does not
    // demand complete freight data.
    selecaoAntesDoPost_ = ValorAntesDaEdicao(QStringLiteral("SELECAO_EDOC"));
    const bool detalhe = F_Faturamento_Detalhe_Romaneio != nullptr;
    const bool edicao = grava_romaneio;
    // Freight modes 2 and 9 free the list from the transport rules: no carrier, weighing, CT-e
    // order or active staff is asked for. The vehicle, warehouse note and pallet checks apply to
    // them all the same.
    const int modalidade = int(Numero(ds, QStringLiteral("CODIGO_MODALIDADE_FRETE")));
    const bool transportado = modalidade != 2 && modalidade != 9;

    // 1. Seal needs the freight closed.
    if (edicao && frete) {
        // Fires when the seal was changed in this edit, is filled in and nobody has released the
        // list for invoicing. Clearing the seal passes, as does saving a list whose seal is the
        // same as before.
        const QVariant lacre = ds.FieldByName(QStringLiteral("NUMERO_LACRE"))->Value();
        if (lacre.toString() != ValorAntesDaEdicao(QStringLiteral("NUMERO_LACRE")).toString() && !Vazio(lacre) &&
            Vazio(ds.FieldByName(QStringLiteral("USUARIO_LIBERACAO_FATURAMENTO"))->Value()))
            Recusa(QStringLiteral("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"),
                   ui::mtWarning);
    }
    // 2. Transport operation type.
    if (detalhe && edicao) {
        // With the Multi CTe integration the operation type is required and must be above 0.
        // Without it the field is emptied, so a type chosen under other settings is not saved with
        // the list.
        if (Parametro(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), 1)) {
            if (Numero(ds, QStringLiteral("ID_TIPO_OPERACAO_TRANSP")) <= 0)
                Recusa(QStringLiteral("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique."),
                       ui::mtInformation);
        } else {
            ds.FieldByName(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"))->Clear();
        }
    }
    // 3. Ticking or clearing a selection box passes here.
    if (ds.FieldByName(QStringLiteral("SELECAO_EDOC"))->Value().toInt() != selecaoAntesDoPost_.toInt()) return;
    // 4. Checks of the detail screen.
    if (detalhe) ChecaDetalhe(transportado, edicao);
    // 5 to 9.
    ChecaNotaRetornoArmazem();
    // Applies while freight is being recorded. Blanks at both ends do not count: a text of 14
    // characters plus spaces is refused, one of 15 passes.
    if (GravandoFreteRomaneio &&
        ds.FieldByName(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE"))->AsString().trimmed().size() < 15)
        Recusa(QStringLiteral("É Necessário informar uma Justificativa maior que 15 caracteres"), ui::mtWarning);
    if (transportado) ChecaPessoasAtivas(transportado);
    ChecaVeiculo();
    ChecaPallets();
}

void TF_Faturamento::ChecaDetalhe(bool transportado, bool edicao) {
    data::Dataset& ds = *Q_Romaneio;
    const QVariant romaneio = ds.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
    if (edicao) {
        const QVariant lacre = ds.FieldByName(QStringLiteral("NUMERO_LACRE"))->Value();
        // Runs when a seal is entered where there was none, not when one seal is replaced by
        // another. A single order of the list that is not yet closed in expedition is enough to
        // refuse it; the cursor then goes back to the seal field.
        if (Vazio(ValorAntesDaEdicao(QStringLiteral("NUMERO_LACRE"))) && !Vazio(lacre)) {
            data::Query q(&Data_Base(), QStringLiteral("Q_PedidosNaoExpedidos"));
            q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
                                       "AND NVL(EXPEDIDO, 0) = 0"));
            q.ParamByName(QStringLiteral("ROMANEIO"))->SetValue(romaneio);
            q.Open();
            if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
                ui::MessageDlgCaption(QStringLiteral(".:: Advertência ::."),
                                      QStringLiteral("Não é permitido gravar o número do lacre no romaneio, pois existem "
                                                     "pedidos que não foram encerrados na Expedição. Por favor, verifique!"),
                                      ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
                FocaDetalhe(QStringLiteral("DBEdit6"));
                rtl::Abort();
            }
        }
        if (transportado && Vazio(ds.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value()))
            Recusa(QStringLiteral("É necessário selecionar a Transportadora !"), ui::mtError);
        // Hooks only make sense for products of class 'CCO'. A quantity of 0 skips the query
        // altogether.
        const double ganchos = Numero(ds, QStringLiteral("QUANTIDADE_GANCHO"));
        if (ganchos != 0) {
            data::Query q(&Data_Base(), QStringLiteral("Q_Ganchos"));
            // The first branch sums the shipped quantity of items without boxes, the second counts
            // boxes. The outer filter drops a null or zero result and ORDEM puts the first branch
            // ahead, so the first row read is the sum when there is one and the number of boxes
            // otherwise. No row at all means that the list carries none of these products.
            q.SQL().SetText(QStringLiteral(
                "SELECT QUANTIDADE FROM ("
                "SELECT 1 ORDEM, SUM(I.QUANTIDADE_EXPEDIDO) QUANTIDADE FROM VELDA_VEN.PEDIDO P "
                "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.EXPEDIDO = 1 AND I.EXPEDIDO = 1 "
                "AND PR.TIPO_CLASSIFICACAO = 'CCO' AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOTE L "
                "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) "
                "UNION ALL "
                "SELECT 2 ORDEM, COUNT(*) QUANTIDADE FROM VELDA_VEN.PEDIDO P "
                "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                "JOIN VELDA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
                "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.EXPEDIDO = 1 AND I.EXPEDIDO = 1 "
                "AND PR.TIPO_CLASSIFICACAO = 'CCO') WHERE QUANTIDADE > 0 ORDER BY ORDEM"));
            q.ParamByName(QStringLiteral("ROMANEIO"))->SetValue(romaneio);
            q.Open();
            if (q.IsEmpty())
                Recusa(QStringLiteral("Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não "
                                      "possui carregamento de carne com osso!"),
                       ui::mtError);
            // Signs are ignored on both sides, and the comparison works with 3 decimals so that
            // rounding noise does not count. With a load of 38, 38 hooks pass and 40 are refused.
            const double carga = std::fabs(q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
            if (ComparaDecimais(3, std::fabs(ganchos), carga) > 0)
                Recusa(QStringLiteral("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ "
                                      "osso (") +
                           rtl::FloatToStr(carga) + QStringLiteral(")!"),
                       ui::mtError);
        }
        if (transportado && Parametro(QStringLiteral("SOLICITA_PLACA_EXPEDICAO"), 1) &&
            Vazio(ds.FieldByName(QStringLiteral("ID_PESAGEM"))->Value())) {
            ui::MessageBox(QStringLiteral("É necessário informar uma pesagem para este romaneio."),
                           QStringLiteral("Faturamento"), ui::MB_OK | ui::MB_ICONERROR);
            rtl::Abort();
        }
    }
    // Delivery sector.
    const QVariant setor = ds.FieldByName(QStringLiteral("CODIGO_SETOR_ENTREGA"))->Value();
    // The screen works with the sector's code while the table stores its id, so the id is looked
    // up here just before saving. It is emptied when the code is blank or the freight mode
    // involves no transport, so that no id of an earlier choice remains.
    if (transportado && !Vazio(setor))
        ds.FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))
            ->SetValue(BuscaValorCampo(QStringLiteral("velda_ven.setor_entrega"), QStringLiteral("id_setor_entrega"),
                                       QStringLiteral("codigo_setor_entrega"), setor));
    else
        ds.FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->Clear();
    // CT-e order required, only while the detail screen is showing.
    if (transportado && F_Faturamento_Detalhe_Romaneio->Visible() &&
        TransportadoraTerceira(Numero(ds, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))) && transp_conhecimento_tr == 1 &&
        Vazio(ds.FieldByName(QStringLiteral("ID_CTE_PEDIDO"))->Value())) {
        ui::MessageDlg(QStringLiteral("Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
                                      "Transporte.\r\nÉ necessário informar o Pedido CT-e. "),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        FocaDetalhe(QStringLiteral("edtPedidoCTe"));
        rtl::Abort();
    }
    ChecaPedidoCTe(transportado);
}

void TF_Faturamento::ChecaPedidoCTe(bool transportado) {
    data::Dataset& ds = *Q_Romaneio;
    const QVariant pedido = ds.FieldByName(QStringLiteral("ID_CTE_PEDIDO"))->Value();
    // Nothing to verify without a CT-e order or without transport; whether the order is required
    // at all was decided by the caller.
    if (!transportado || Vazio(pedido)) return;
    data::Query q(&Data_Base(), QStringLiteral("Q_PedidoCTe"));
    // The carrier is found through the entity that issues the order, so a single row gives the
    // situation, the carrier and the remaining balance. An order whose issuer is not registered as
    // a carrier gives no row and is treated like one that does not exist.
    q.SQL().Add(QStringLiteral(
        "SELECT CP.SITUACAO, T.SEQUENCIAL_TRANSPORTADORA, VELDA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) SALDO "
        "FROM VELDA_FIS.CTE_PEDIDO CP JOIN VELDA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = CP.ID_EMITENTE "
        "WHERE CP.ID_CTE_PEDIDO = :ID_CTE_PEDIDO"));
    q.ParamByName(QStringLiteral("ID_CTE_PEDIDO"))->SetValue(pedido);
    q.Open();
    // Ends with Abort, which is why the tests below need no else: each one runs only when those
    // before it have passed, and the fields are read only once a row is known to exist.
    auto recusa = [this](const QString& texto, ui::TMsgDlgType tipo) {
        ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
        FocaDetalhe(QStringLiteral("edtPedidoCTe"));
        rtl::Abort();
    };
    if (q.IsEmpty()) recusa(QStringLiteral("Atenção! Pedido CT-e não cadastrado."), ui::mtInformation);
    // The tests go from identity to state: the carrier must be the list's own, the order neither
    // closed ('F') nor cancelled ('C'), and the balance above 0. A balance of exactly 0 is
    // refused.
    if (q.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsFloat() !=
        Numero(ds, QStringLiteral("SEQUENCIAL_TRANSPORTADORA")))
        recusa(QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."),
               ui::mtConfirmation);
    const QString situacao = q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (situacao == QLatin1String("F"))
        recusa(QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado."), ui::mtConfirmation);
    if (situacao == QLatin1String("C"))
        recusa(QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado."), ui::mtConfirmation);
    if (q.FieldByName(QStringLiteral("SALDO"))->AsFloat() <= 0)
        recusa(QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero."), ui::mtInformation);
}

// Does two things: it tells whether the carrier is a third party and leaves its CT-e switch in
// transp_conhecimento_tr. ChecaDetalhe reads that member right after the call in the same
// condition, so the call has to stay in front of it.
bool TF_Faturamento::TransportadoraTerceira(double transportadora) {
    data::Query q(&Data_Base(), QStringLiteral("Q_TransportadoraTerceira"));
    q.SQL().Add(QStringLiteral(
        "SELECT T.GERAR_CONHECIMENTO_TRANSPORTE, (SELECT COUNT(*) FROM VELDA_FIS.EMPRESA E "
        "WHERE VELDA.SO_NUMERO(E.CGC) = VELDA.SO_NUMERO(T.CGC)) EMPRESAS "
        "FROM VELDA_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA"));
    q.ParamByName(QStringLiteral("TRANSPORTADORA"))->SetAsFloat(transportadora);
    q.Open();
    if (q.IsEmpty()) {
        // An unknown carrier also resets the member, so the switch of a carrier checked earlier
        // cannot leak into this answer.
        transp_conhecimento_tr = 0;
        return false;
    }
    transp_conhecimento_tr = q.FieldByName(QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE"))->AsFloat();
    // A carrier is a third party when none of the registered companies has its tax number. Both
    // numbers are reduced to digits first, so different punctuation does not make one company look
    // like two.
    return q.FieldByName(QStringLiteral("EMPRESAS"))->AsInteger() == 0;
}

void TF_Faturamento::ChecaNotaRetornoArmazem() {
    data::Dataset& ds = *Q_Romaneio;
    const QVariant nota = ds.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    // Only lists shipped from 'A' with an entry note attached are concerned.
    if (Texto(ds, QStringLiteral("LOCAL_EXPEDICAO")) != QLatin1String("A") || Vazio(nota)) return;
    data::Query q(&Data_Base(), QStringLiteral("Q_NotaRetornoArmazem"));
    // Counts the note when its supplier is the same entity as the warehouse of the list and no
    // other list uses it. The list's own number is excluded from that last test, so saving it
    // again with the same note passes. The warehouse is read from the stored row, not from the
    // values being edited.
    q.SQL().Add(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_MAT.NOTA_ENTRADA NE "
        "JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR "
        "JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = :ROMANEIO "
        "JOIN VELDA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO "
        "JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = A.ID_ENTIDADE "
        "WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND F.ID_ENTIDADE = E.ID_ENTIDADE "
        "AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ROMANEIO O WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "AND O.SEQUENCIAL_ROMANEIO <> :ROMANEIO)"));
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetValue(ds.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    q.ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0)
        Recusa(QStringLiteral("Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada a outro "
                              "Romaneio! "),
               ui::mtError);
}

void TF_Faturamento::ChecaPessoasAtivas(bool) {
    data::Dataset& ds = *Q_Romaneio;
    // One row per role: where the code and the name stand in the list, and which table and columns
    // lead from the code to the entity. Staff and carriers use different tables but end in the
    // same test of the entity.
    struct Pessoa {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* campo;
        const char* chave;
        const char* erro;
    };
    const Pessoa pessoas[] = {
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "VELDA_VEN.TRANSPORTADORA", "id_entidade",
         "Sequencial_Transportadora",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "VELDA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "VELDA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "VELDA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Pessoa& p : pessoas) {
        const double codigo = Numero(ds, QString::fromLatin1(p.codigo));
        // Skipped when the role has no code or the query brought no name for it, so a list without
        // a second helper passes. The name is part of the loaded row and serves as proof that the
        // code was found in its table.
        if (codigo == 0 || Texto(ds, QString::fromLatin1(p.nome)).isEmpty()) continue;
        const QVariant entidade = BuscaValorCampo(QString::fromLatin1(p.tabela), QString::fromLatin1(p.campo),
                                                  QString::fromLatin1(p.chave), codigo);
        // The loop follows the table's order, so with both carrier and driver inactive the message
        // is about the carrier.
        if (EntidadeAtiva(entidade.toDouble()) == 0) Recusa(QString::fromUtf8(p.erro), ui::mtError);
    }
}

void TF_Faturamento::ChecaVeiculo() {
    data::Dataset& ds = *Q_Romaneio;
    const QVariant veiculo = ds.FieldByName(QStringLiteral("CODIGO_VEICULO"))->Value();
    // A list without a vehicle passes; the vehicle is not compulsory here.
    if (Vazio(veiculo)) return;
    data::Query q(&Data_Base(), QStringLiteral("Q_Veiculo"));
    q.SQL().Add(QStringLiteral("SELECT ATIVO_INATIVO FROM VELDA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsInteger(int(veiculo.toDouble()));
    q.Open();
    if (q.IsEmpty()) Recusa(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), ui::mtWarning);
    // Any situation other than 'A' refuses the vehicle, a blank one included.
    if (q.FieldByName(QStringLiteral("ATIVO_INATIVO"))->AsString() != QLatin1String("A"))
        Recusa(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), ui::mtWarning);
}

void TF_Faturamento::ChecaPallets() {
    data::Dataset& ds = *Q_Romaneio;
    // The switch comes with the list's own row, joined from the parameters of its company, so it
    // does not depend on which company Q_Parametros has loaded.
    if (Numero(ds, QStringLiteral("ATIVAR_CONTROLE_PALLET")) != 1) return;
    data::Query q(&Data_Base(), QStringLiteral("Q_Pallets"));
    // One row per order. The join to the lot entries is limited to class 'CSO', so pallets of
    // other products are not counted, and DISTINCT counts a pallet once however many boxes stand
    // on it.
    q.SQL().Add(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, COUNT(DISTINCT LE.ID_PALLET_EXPEDICAO) PALLETS, "
        "SUM(CASE WHEN PR.TIPO_CLASSIFICACAO = 'CSO' THEN 1 ELSE 0 END) CSO, "
        "NVL(MAX(P.QUANTIDADE_PALLET), 0) QUANTIDADE_PALLET "
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "LEFT JOIN VELDA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
        "LEFT JOIN VELDA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA "
        "AND PR.TIPO_CLASSIFICACAO = 'CSO' "
        "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO GROUP BY P.SEQUENCIAL_PEDIDO"));
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetValue(ds.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    q.Open();
    // An order with boxes on 3 pallets and a declared quantity of 0 is refused. The two numbers
    // are not compared: a declared 2 would pass. The first order that fails stops the post.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("PALLETS"))->AsInteger() > 0 && q.FieldByName(QStringLiteral("CSO"))->AsInteger() > 0 &&
            q.FieldByName(QStringLiteral("QUANTIDADE_PALLET"))->AsFloat() == 0)
            Recusa(QStringLiteral("Atenção! Informe a quantidade de pallets por pedido em Controle de Pallets!"),
                   ui::mtInformation);
}

void TF_Faturamento::Q_RomaneioAfterPost(data::Dataset& ds) {
    // When the mark did not change, the post was a real one, or a re-save, and the next post is
    // again treated as an edit. After a tick the flag keeps the false that was set before it.
    if (ds.FieldByName(QStringLiteral("SELECAO_EDOC"))->Value().toInt() == selecaoAntesDoPost_.toInt())
        grava_romaneio = true;
}

// ---- Billing-date control and status panel --------------------------------------------------------

void TF_Faturamento::AtualizaPainel() {
    // The eight counters are computed anew for the day in the control edit and the company in the
    // combo. Each caller that changes the date must do so before this call.
    Q_Painel->Close();
    Q_Painel->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(DataFaturamentoControleEdit->Date());
    Q_Painel->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaCombo());
    Q_Painel->Open();
}

void TF_Faturamento::AtualizaControleDataFaturamento() {
    Q_ControleDataFaturamento->Close();
    // Takes the same day and company as the counters, so the label, the buttons and the numbers
    // describe one and the same day.
    Q_ControleDataFaturamento->ParamByName(QStringLiteral("DATA_FATURAMENTO"))
        ->SetAsDate(DataFaturamentoControleEdit->Date());
    Q_ControleDataFaturamento->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaCombo());
    Q_ControleDataFaturamento->Open();
    const QString situacao =
        Q_ControleDataFaturamento->IsEmpty() ? QString() : Texto(*Q_ControleDataFaturamento, QStringLiteral("SITUACAO"));
    // Situation 'A' offers closing, 'F' offers reopening, and a day without a control row offers
    // opening and shows no label. Exactly one of the two buttons is enabled in each case, so the
    // user cannot ask for the state the day already has.
    if (situacao == QLatin1String("A")) {
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        pnl_EtiquetaSituacaoFat->SetColor(ui::clGreen);
        pnl_EtiquetaSituacaoFat->SetCaption(QStringLiteral("ABERTO"));
        btn_abrir->SetEnabled(false);
        btn_Fechar->SetEnabled(true);
    } else if (situacao == QLatin1String("F")) {
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        pnl_EtiquetaSituacaoFat->SetColor(ui::clGray);
        pnl_EtiquetaSituacaoFat->SetCaption(QStringLiteral("FECHADO"));
        btn_abrir->SetEnabled(true);
        btn_Fechar->SetEnabled(false);
    } else {
        pnl_EtiquetaSituacaoFat->SetVisible(false);
        btn_abrir->SetEnabled(true);
        btn_Fechar->SetEnabled(false);
    }
}

void TF_Faturamento::DataFaturamentoControleEditChange(ui::Component&) {
    // FormShow sets the date while the screen is not yet shown and refreshes both parts itself, so
    // changes made before that are ignored here. The same holds for companies without the date
    // control.
    if (FparametroControleDataFaturamento != 1 || !Visible()) return;
    AtualizaPainel();
    AtualizaControleDataFaturamento();
}

void TF_Faturamento::btnAtualizarClick(ui::Component&) {
    AtualizaPainel();
}

void TF_Faturamento::btn_abrirClick(ui::Component&) {
    // The date is repeated in the question because the action applies to the day in the edit,
    // which need not be today.
    if (ui::MessageDlg(QStringLiteral("Deseja Abrir o Faturamento do dia ") + DataFaturamentoControleEdit->Text() +
                           QStringLiteral("?"),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Label, buttons and counters are refreshed before the change as well, so the user sees the
    // day as it stands now if the database then refuses the request.
    AtualizaControleDataFaturamento();
    AtualizaPainel();
    try {
        data::Query q(&Data_Base(), QStringLiteral("Q_AbrirDataFaturamento"));
        q.SQL().Add(QStringLiteral("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(:CODIGO_EMPRESA, "
                                   ":DATA_FATURAMENTO); END;"));
        // The procedure decides whether the day may be opened; this method only passes company and
        // day and shows the reason when it is refused.
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaCombo());
        q.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(DataFaturamentoControleEdit->Date());
        q.ExecSQL();
        // The day's state is everyone's: committed at once, as the connection's automatic commit does.
        Data_Base().CommitAtOnce();
        AtualizaControleDataFaturamento();
    } catch (const rtl::EAbort&) {
        // An abort is a silent end of the action and goes on to the caller. It has to be caught
        // ahead of the general exception, which would otherwise show it as an error message.
        throw;
    } catch (const rtl::Exception& e) {
        // A refused block undid its own writes; the session is left with nothing pending.
        Data_Base().CommitAtOnce();
        ui::MessageDlg(QStringLiteral("Erro: ") + e.Message(), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    }
}

void TF_Faturamento::btn_FecharClick(ui::Component&) {
    // Mirrors btn_abrirClick with one more step in between: notes still waiting in contingency
    // have to be accepted by the user before the day is closed.
    if (ui::MessageDlg(QStringLiteral("Deseja Fechar o Faturamento do dia ") + DataFaturamentoControleEdit->Text() +
                           QStringLiteral("?"),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    AtualizaControleDataFaturamento();
    AtualizaPainel();
    {
        // Looks for notes of this company and day with situation 'P' and a contingency form, close
        // to what the "Contingências" box counts. It queries afresh instead of reading the
        // counter, so notes that changed since the last refresh are seen.
        data::Query q(&Data_Base(), QStringLiteral("Q_ContingenciaPendente"));
        q.SQL().Add(QStringLiteral(
            "SELECT COUNT(*) QTDE FROM VELDA_MAT.NOTA_SAIDA N JOIN VELDA_NFE.NOTA_FISCAL NF "
            "ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.ORIGEM = 'A' "
            "AND TRUNC(N.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO) AND NF.SITUACAO = 'P' "
            "AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaCombo());
        q.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(DataFaturamentoControleEdit->Date());
        q.Open();
        // The second question appears only when there is such a note. Any answer but yes aborts
        // before the closing procedure is called, so the day stays as it was.
        if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0 &&
            ui::MessageDlg(QStringLiteral("Encontramos notas em contingência que não foram transmitidas ainda. Deseja "
                                          "continuar?"),
                           ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            rtl::Abort();
    }
    // The label and the buttons are refreshed only after a successful commit; after an error they
    // keep the state read at the start, which still holds.
    try {
        data::Query q(&Data_Base(), QStringLiteral("Q_FecharDataFaturamento"));
        q.SQL().Add(QStringLiteral("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO(:CODIGO_EMPRESA, "
                                   ":DATA_FATURAMENTO); END;"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaCombo());
        q.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(DataFaturamentoControleEdit->Date());
        q.ExecSQL();
        // The day's state is everyone's: committed at once, as the connection's automatic commit does.
        Data_Base().CommitAtOnce();
        AtualizaControleDataFaturamento();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const rtl::Exception& e) {
        // A refused block undid its own writes; the session is left with nothing pending.
        Data_Base().CommitAtOnce();
        ui::MessageDlg(QStringLiteral("Erro: ") + e.Message(), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    }
}

void TF_Faturamento::ExibeDocumentosPainel(const QString& codigo) {
    // The custom deleter calls Free, the way forms are released here, and does so on every way
    // out, including the Abort taken when there is nothing to show.
    std::unique_ptr<TF_DocumentosInconsistentes, void (*)(TF_DocumentosInconsistentes*)> dialogo(
        new TF_DocumentosInconsistentes(nullptr), [](TF_DocumentosInconsistentes* f) { f->Free(); });
    dialogo->Create();
    data::Query& q = *dialogo->Q_DocumentosInconsistentes;
    // The query is closed before its text is changed, and it is opened again only after the
    // criteria are chosen and the parameters bound.
    q.Close();
    // All optional criteria are listed so that they can be switched off first. The choice for the
    // clicked box then starts from a known state; a new criterion in the dialog's SQL must be
    // added here too.
    const QStringList todos = {
        QStringLiteral("CRITERIO-DATA-SAIDA"),          QStringLiteral("CRITERIO-EMISSAO-NORMAL"),
        QStringLiteral("CRITERIO-FATURADO"),            QStringLiteral("CRITERIO-FATURADO-02"),
        QStringLiteral("CRITERIO-AUTORIZADO"),          QStringLiteral("CRITERIO-DIGITACAO"),
        QStringLiteral("CRITERIO-PROCESSAMENTO"),       QStringLiteral("CRITERIO-CONTINGENCIA"),
        QStringLiteral("CRITERIO-CONTINGENCIA-ANTERIORES"), QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"),
        QStringLiteral("CRITERIO-DENEGADO"),            QStringLiteral("CRITERIO-CANCELADA")};
    AtivaTrechosSQL(q, todos, false);
    const QString dataSaida = QStringLiteral("CRITERIO-DATA-SAIDA"), normal = QStringLiteral("CRITERIO-EMISSAO-NORMAL");
    QStringList ativos;
    // "CO" and "COA" differ in the date: the first takes the chosen departure day, the second
    // replaces that criterion with the one for earlier days. Both add the contingency and
    // processing criteria, just as the two counters share situation 'P' and the contingency forms.
    if (codigo == QLatin1String("F"))
        ativos = {dataSaida, normal};
    else if (codigo == QLatin1String("A"))
        ativos = {dataSaida, normal, QStringLiteral("CRITERIO-AUTORIZADO")};
    else if (codigo == QLatin1String("DI"))
        ativos = {dataSaida, normal, QStringLiteral("CRITERIO-DIGITACAO")};
    else if (codigo == QLatin1String("P"))
        ativos = {dataSaida, normal, QStringLiteral("CRITERIO-PROCESSAMENTO")};
    else if (codigo == QLatin1String("CO"))
        ativos = {dataSaida, QStringLiteral("CRITERIO-CONTINGENCIA"), QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"),
                  QStringLiteral("CRITERIO-PROCESSAMENTO")};
    else if (codigo == QLatin1String("COA"))
        ativos = {QStringLiteral("CRITERIO-CONTINGENCIA-ANTERIORES"), QStringLiteral("CRITERIO-CONTINGENCIA"),
                  QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"), QStringLiteral("CRITERIO-PROCESSAMENTO")};
    else if (codigo == QLatin1String("D"))
        ativos = {dataSaida, normal, QStringLiteral("CRITERIO-DENEGADO")};
    else if (codigo == QLatin1String("C"))
        ativos = {dataSaida, normal, QStringLiteral("CRITERIO-CANCELADA")};
    if (!ativos.isEmpty()) AtivaTrechosSQL(q, ativos, true);
    // Uses the same date and company as the counters, so the dialog opens for the day shown beside
    // the box that was clicked.
    q.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(DataFaturamentoControleEdit->Date());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaCombo());
    q.Open();
    // An empty list is reported and the dialog is not shown at all, which happens for instance
    // after a click on a box that shows 0.
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Sem dados para exibir!"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    dialogo->ShowModal();
}
