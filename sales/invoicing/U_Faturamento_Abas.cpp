// The " MDFe " and " Consulta " tabs of TF_Faturamento: the cargo manifests of invoiced loading lists
// (creating one, handing the chosen ones to the document manager) and the period's electronic notes,
// whose XML or DANFE goes to a folder.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"

namespace {

// Each tab follows the same path: a Cria method builds query, filters and grid, a Localiza method
// checks the period, binds the filters and reopens the query, and the action buttons then work on
// the rows the user ticked. The tick is a constant 0 column of the SELECT, edited only in cached
// updates, so reopening a query clears it. Chosen values reach other SQL through
// VELDA.CLAUSULA_IN, under key 0 for note situations and key 16 for manifests; that table is
// cleared, filled and committed before its reader runs. The Cria methods must run first, since the
// others use their controls unchecked.
const ui::TColor kCorSelecaoAba = ui::RGB(0x0A, 0x24, 0x6A);

// Loading lists with a carrier whose invoiced notes are all printed or authorised, counted over the
// list and its child lists as the invoicing tab counts them, with their manifest: its vehicles, emitter,
// category, fiscal classification and predominant product.
const char* const kSqlMDFe = R"SQL(SELECT 0 SELECAO, R.SEQUENCIAL_ROMANEIO, TRUNC(R.DATA) DATA, R.OBSERVACOES,
       R.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, R.PLACA_VEICULO, T.GERAR_CONHECIMENTO_TRANSPORTE,
       MD.ID_MDFE, MD.SITUACAO_MDFE, MD.CODIGO_EMPRESA CODIGO_EMPRESA_MDFE,
       CASE WHEN MD.ID_MDFE IS NULL THEN NULL
            WHEN MD.SITUACAO_MDFE = 'D' THEN 'Aberto' WHEN MD.SITUACAO_MDFE = 'A' THEN 'Emitido'
            WHEN MD.SITUACAO_MDFE = 'G' THEN 'Denegado' WHEN MD.SITUACAO_MDFE = 'C' THEN 'Cancelado'
            WHEN MD.SITUACAO_MDFE = 'E' THEN 'Encerrado' ELSE 'Aberto' END SITUACAO_DESCRICAO,
       DECODE(MD.ID_MDFE, NULL, NULL, '58') MODELO, DECODE(MD.ID_MDFE, NULL, NULL, 'MDF') ESPECIE,
       MD.NUMERO_MDFE, MD.SERIE, DECODE(MD.ID_MDFE, NULL, NULL, DECODE(MD.FORMA_EMISSAO, 1, 'Normal', 'Contingência')) MODO,
       MD.DATA_EMISSAO, EM.RAZAO_SOCIAL EMITENTE, MD.VALOR_TOTAL, MD.PESO_TOTAL,
       MD.TOTAL_QUANTIDADE_CTE, MD.TOTAL_QUANTIDADE_NFE, MD.TOTAL_VALOR_MERCADORIA_TRANSP, MD.TOTAL_PESO_BRUTO_CARGA,
       MD.UF_CARREGAMENTO_INICIAL, MD.UF_DESCARREGAMENTO_FINAL,
       MD.EMITENTE_CNPJ, EM.INSCRICAO_ESTADUAL EMITENTE_INSCRICAO_ESTADUAL, EM.NOME_FANTASIA EMITENTE_NOME_FANTASIA,
       EM.ENDERECO EMITENTE_ENDERECO, EM.NUMERO EMITENTE_NUMERO, EM.BAIRRO EMITENTE_BAIRRO, PE.NOME EMITENTE_PAIS,
       MD.CIOT, MD.RNTRC, MD.TIPO_TRANSPORTADOR, MD.CEP_INICIAL, MD.CEP_FINAL, MD.TIPO_CARGA,
       MD.SQ_PRODUTO_PREDOMINANTE, PP.CODIGO_PRODUTO CODIGO_PRODUTO_PREDOMINANTE, PP.DESCRICAO PRODUTO_PREDOMINANTE, MD.CEAN,
       MD.VEICULO1_CODIGO, MD.VEICULO2_CODIGO, MD.VEICULO3_CODIGO, MD.VEICULO4_CODIGO,
       V1.DESCRICAO VEICULO1_DESCRICAO, V1.PLACA VEICULO1_PLACA, V1.RENAVAM VEICULO1_RENAVAM,
       PV1.RAZAO_SOCIAL VEICULO1_PROPRIETARIO,
       V2.DESCRICAO VEICULO2_DESCRICAO, V2.PLACA VEICULO2_PLACA, V2.RENAVAM VEICULO2_RENAVAM,
       PV2.RAZAO_SOCIAL VEICULO2_PROPRIETARIO,
       V3.DESCRICAO VEICULO3_DESCRICAO, V3.PLACA VEICULO3_PLACA, V3.RENAVAM VEICULO3_RENAVAM,
       PV3.RAZAO_SOCIAL VEICULO3_PROPRIETARIO,
       V4.DESCRICAO VEICULO4_DESCRICAO, V4.PLACA VEICULO4_PLACA, V4.RENAVAM VEICULO4_RENAVAM,
       PV4.RAZAO_SOCIAL VEICULO4_PROPRIETARIO,
       MD.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO CATEGORIA_PEDIDO,
       MD.ID_CLASSIFICACAO_FISCAL, CF.NCM, CF.DESCRICAO CLASSIFICACAO_FISCAL,
       NF.NOTAS_FISCAIS, NF.NOTAS_IMPRESSAS
  FROM VELDA_VEN.ROMANEIO R
  JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  JOIN (SELECT O.CHAVE,
               SUM(CASE WHEN NVL(O.REENTREGA, 0) <> 0 THEN O.ENTREGAS_FATURADAS ELSE O.NOTAS END) NOTAS_FISCAIS,
               SUM(CASE WHEN NVL(O.REENTREGA, 0) <> 0 THEN O.ENTREGAS_FATURADAS ELSE O.IMPRESSAS END) NOTAS_IMPRESSAS
          FROM (SELECT DECODE(K.N, 1, RO.SEQUENCIAL_ROMANEIO, RO.SEQUENCIAL_ROMANEIO_MESTRE) CHAVE, P.REENTREGA,
                       )SQL" FATURAMENTO_NOTAS_DO_PEDIDO R"SQL(
                  FROM VELDA_VEN.PEDIDO P
                  JOIN VELDA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                  JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
                  JOIN (SELECT 1 N FROM DUAL UNION ALL SELECT 2 N FROM DUAL) K
                    ON K.N = 1 OR RO.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL
                 WHERE EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO IP
                                WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0)) O
         GROUP BY O.CHAVE) NF ON NF.CHAVE = R.SEQUENCIAL_ROMANEIO
  LEFT JOIN VELDA_FIS.V_MDFE MD ON MD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  LEFT JOIN VELDA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = MD.ID_ENTIDADE_EMITENTE
  LEFT JOIN VELDA_FIS.PAIS PE ON PE.ID_PAIS = EM.ID_PAIS
  LEFT JOIN VELDA_FRO.EQUIPAMENTO V1 ON V1.CODIGO_EQUIPAMENTO = MD.VEICULO1_CODIGO
  LEFT JOIN VELDA_VEN.ENTIDADE PV1 ON PV1.ID_ENTIDADE = V1.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN VELDA_FRO.EQUIPAMENTO V2 ON V2.CODIGO_EQUIPAMENTO = MD.VEICULO2_CODIGO
  LEFT JOIN VELDA_VEN.ENTIDADE PV2 ON PV2.ID_ENTIDADE = V2.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN VELDA_FRO.EQUIPAMENTO V3 ON V3.CODIGO_EQUIPAMENTO = MD.VEICULO3_CODIGO
  LEFT JOIN VELDA_VEN.ENTIDADE PV3 ON PV3.ID_ENTIDADE = V3.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN VELDA_FRO.EQUIPAMENTO V4 ON V4.CODIGO_EQUIPAMENTO = MD.VEICULO4_CODIGO
  LEFT JOIN VELDA_VEN.ENTIDADE PV4 ON PV4.ID_ENTIDADE = V4.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = MD.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = MD.ID_CLASSIFICACAO_FISCAL
  LEFT JOIN VELDA_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = MD.SQ_PRODUTO_PREDOMINANTE
 WHERE TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND R.CODIGO_EMPRESA = DECODE(NVL(:CODIGO_EMPRESA, 0), 0, MD.CODIGO_EMPRESA, :CODIGO_EMPRESA)
   AND NF.NOTAS_FISCAIS > 0 AND NF.NOTAS_IMPRESSAS >= NF.NOTAS_FISCAIS
   AND ((:ABERTO = 1 AND NVL(MD.SITUACAO_MDFE, 'D') IN ('D', 'P') AND MD.NUMERO_MDFE IS NOT NULL)
        OR (:EMITIDO = 1 AND MD.SITUACAO_MDFE = 'A' AND MD.NUMERO_MDFE IS NOT NULL)
        OR (:DENEGADO = 1 AND MD.SITUACAO_MDFE = 'G' AND MD.NUMERO_MDFE IS NOT NULL)
        OR (:CANCELADO = 1 AND MD.SITUACAO_MDFE = 'C' AND MD.NUMERO_MDFE IS NOT NULL)
        OR (:ENCERRADO = 1 AND MD.SITUACAO_MDFE = 'E' AND MD.NUMERO_MDFE IS NOT NULL)
        OR (:SEM_MDFE = 1 AND MD.NUMERO_MDFE IS NULL))
 ORDER BY R.DATA, R.SEQUENCIAL_ROMANEIO)SQL";

// The period's outgoing notes without return and its return notes (to the supplier when there is one,
// with the category of the incoming note returned), of the situations under key 0, with their carrier
// and their order's payment condition, collection species and price index. The situation and
// form of issue read as the electronic document's when the company issued it, else as the note's.
const char* const kSqlConsultaNFe = R"SQL(SELECT * FROM (
SELECT 0 SELECAO_EDOC,
       CASE WHEN ND.ID_NOTA_DEVOLUCAO IS NOT NULL THEN 'Devolução' WHEN NS.ORIGEM = 'M' THEN 'Avulsa'
            ELSE 'Faturamento' END ORIGEM_DOC,
       DECODE(ND.ID_NOTA_DEVOLUCAO, NULL, NS.ORIGEM, 'D') ORIGEM, NS.SEQUENCIAL_ROMANEIO,
       NVL(ME.CODIGO, CP.CODIGO_MODELO_DOCUMENTO) MODELO_DOCUMENTO, NS.ESPECIE, NS.SERIE,
       NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA,
       NVL(NS.SITUACAO, CASE WHEN EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA D
                                           WHERE D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) THEN 'D' ELSE 'P' END)
         SITUACAO_NOTA,
       CASE WHEN NF.EMITENTE = 0 THEN VELDA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF')
            ELSE VELDA_NFE.DESCRICAO_SITUACAO(NS.SITUACAO, 'NS') END DESC_SITUACAO,
       CASE WHEN NF.EMITENTE = 0 THEN VELDA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO) END DESC_FORMA_EMISSAO,
       CASE WHEN ND.ID_NOTA_DEVOLUCAO IS NULL THEN CP.DESCRICAO
            ELSE (SELECT MAX(CE.DESCRICAO) FROM VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO EN
                    JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = EN.SEQUENCIAL_NOTA_ENTRADA
                    JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.SEQUENCIAL_CATEGORIA_NOTA_ENT = NE.SEQUENCIAL_CATEGORIA_NOTA_ENT
                   WHERE EN.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO) END CATEGORIA,
       (SELECT MAX(NE.NOTA_ENTRADA) FROM VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO EN
          JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = EN.SEQUENCIAL_NOTA_ENTRADA
         WHERE EN.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO) NOTA_ENTRADA,
       NVL(F.CODIGO_FORNECEDOR, NS.CODIGO_CLIENTE) DESTINATARIO,
       DECODE(F.CODIGO_FORNECEDOR, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL, NS.DATA_EMISSAO, NS.DATA_SAIDA,
       NF.VALOR_TOTAL, P.CODIGO_REPRESENTANTE AGENTE, RP.RAZAO_SOCIAL NOME_AGENTE,
       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY hh24:mi') CRIACAO,
       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO,
       NS.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL TRANSPORTADORA, CPG.DESCRICAO CONDICAO_PAGAMENTO,
       EC.DESCRICAO ESPECIE_COBRANCA, IX.DESCRICAO INDICE
  FROM VELDA_MAT.NOTA_SAIDA NS
  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD ME ON ME.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN VELDA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = ND.CODIGO_FORNECEDOR
  LEFT JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN VELDA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  LEFT JOIN VELDA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO
  LEFT JOIN VELDA_FIN.INDICE IX ON IX.CODIGO_INDICE = TP.CODIGO_INDICE
 WHERE NS.CODIGO_EMPRESA = :EMPRESA
   AND TRUNC(NS.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL
) X
 WHERE X.SITUACAO_NOTA IN (SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)
   AND X.CHAVE_ACESSO IS NOT NULL
 ORDER BY X.DATA_EMISSAO DESC, X.NOTA_SAIDA DESC)SQL";

using faturamento::Numero;
using faturamento::Recusa;

// A bare panel of a tab, aligned.
ui::Panel* PainelAba(ui::Component* dono, const QString& nome, ui::WinControl* pai, ui::TAlign alinhamento, int altura) {
    // dono owns the component, while pai is the control it is drawn in. The height counts for the
    // panels docked at the top or bottom, which are the alignments the tabs ask for.
    auto* p = new ui::Panel(dono, nome, pai);
    p->SetAlign(alinhamento);
    p->SetHeight(altura);
    p->SetBevelOuter(ui::bvNone);
    p->SetCaption(QString());
    return p;
}

// The three selection buttons under a tab's grid: all, none, inverted.
void BotoesSelecao(ui::Component* dono, ui::Panel* painel, const QString (&nomes)[3], ui::SpeedButton** botoes[3],
                   std::function<void(int)> marca) {
    // The titles, the caller's names and the caller's pointers share one index, so a caller must
    // list its buttons in this order: all, none, invert.
    const QString titulos[3] = {QStringLiteral("Selecionar Todos"), QStringLiteral("Desmarcar Todos"),
                                QStringLiteral("Inverter Seleção")};
    for (int i = 0; i < 3; ++i) {
        // Each button gets its own copy of the callback and of its value, because the click comes
        // long after this function and its locals are gone.
        auto* s = new ui::SpeedButton(dono, nomes[i], painel);
        s->SetCaption(titulos[i]);
        // Places the buttons side by side with a gap of 4: for i = 0, 1, 2 the left edge is 4, 128
        // and 252, each 120 wide.
        s->SetBounds(4 + i * 124, 3, 120, 24);
        // The value given to the callback: i = 0 gives 1 (tick), i = 1 gives 0 (untick), i = 2
        // gives -1. The tabs' callbacks take a negative value as a request to invert.
        const int valor = i == 0 ? 1 : i == 1 ? 0 : -1;
        s->OnClick = [marca, valor](ui::Component&) { marca(valor); };
        *botoes[i] = s;
    }
}

// Ticked rows of a view, in the view's order.
QList<int> RegistrosMarcados(ui::GridTableView& view, int colunaMarca) {
    // Returns record indexes of the data controller, not positions in the view, so the result can
    // be passed straight to Values or DisplayTexts. Rows hidden by a grid filter are left out even
    // when ticked. The indexes hold only while the query stays open and unchanged.
    QList<int> r;
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        // An empty tick converts to 0 and so counts as not ticked.
        if (view.DataController.Values(registro, colunaMarca).toInt() == 1) r << registro;
    }
    return r;
}

}  // namespace

// ---- Building the tabs -----------------------------------------------------------------------------------

void TF_Faturamento::CriaAbaMDFe() {
    // Builds the MDF-e tab from the data outwards: query, data source, filters, buttons, grid. The
    // unique_ptr members own the query and the data source; Q_MDFe and DS_MDFe are plain pointers
    // to the same objects for the rest of the form, and must not be deleted.
    q_mdfe_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_MDFe"));
    Q_MDFe = q_mdfe_.get();
    // A list enters this SELECT only when its printed notes reach its invoiced notes: with 3 notes
    // and 2 printed it stays out, with 3 and 3 it comes in. The join with K counts each order
    // twice where a master list exists, once for its own list and once for the master, so a master
    // list also waits for its children.
    Q_MDFe->SQL().SetText(QString::fromUtf8(kSqlMDFe));
    // Only the tick is edited; nothing is written back.
    Q_MDFe->SetCachedUpdates(true);
    // The data source points at the query, so the query has to exist first.
    ds_mdfe_ = std::make_unique<data::DataSource>(Q_MDFe, QStringLiteral("DS_MDFe"));
    DS_MDFe = ds_mdfe_.get();

    auto* filtros = PainelAba(this, QStringLiteral("pnlFiltrosMDFe"), tbsMDFe, ui::alTop, 44);
    comboPeriodoMDfe = new ui::ComboBox(this, QStringLiteral("comboPeriodoMDfe"), filtros);
    comboPeriodoMDfe->SetStyle(ui::csDropDownList);
    // The periods are copied from the invoicing tab's ComboPeriodo, which therefore must be filled
    // already. Both combos share the meaning of the index: 0 to 5 are computed by
    // PeriodoDaPesquisa, 6 is the period typed by the user.
    comboPeriodoMDfe->SetItems(ComboPeriodo->Items());
    comboPeriodoMDfe->SetItemIndex(0);
    comboPeriodoMDfe->SetBounds(8, 10, 160, 24);
    comboPeriodoMDfe->OnSelect = [this](ui::Component& s) { comboPeriodoMDfeCloseUp(s); };
    pnDataMDFe = new ui::Panel(this, QStringLiteral("pnDataMDFe"), filtros);
    pnDataMDFe->SetBounds(174, 6, 230, 32);
    pnDataMDFe->SetBevelOuter(ui::bvNone);
    pnDataMDFe->SetCaption(QString());
    // Hidden to match item 0, chosen above; comboPeriodoMDfeCloseUp shows the panel when item 6 is
    // picked.
    pnDataMDFe->SetVisible(false);
    DataIniMDFe = new ui::DateEdit(this, QStringLiteral("DataIniMDFe"), pnDataMDFe);
    DataIniMDFe->SetBounds(2, 4, 100, 24);
    DataFimMDFe = new ui::DateEdit(this, QStringLiteral("DataFimMDFe"), pnDataMDFe);
    DataFimMDFe->SetBounds(118, 4, 100, 24);
    // One row per situation box. The last field is the address of the form's own pointer, so the
    // loop can create the box and store it in the member at once. The colour doubles as the grid's
    // legend: grdMDFeDBTableView1CustomDrawCell takes a row's text colour from the font of the
    // matching box.
    struct Caixa {
        const char* nome;
        const char* titulo;
        ui::TColor cor;
        ui::CheckBox** c;
    };
    const Caixa caixas[] = {
        {"cbMDFeAbertos", "Abertos", ui::clWindowText, &cbMDFeAbertos},
        {"cbMDFeEmitidos", "Emitidos", ui::clHighlight, &cbMDFeEmitidos},
        {"cbMDFeDenegados", "Denegados", ui::clGray, &cbMDFeDenegados},
        {"cbMDFeEncerrados", "Encerrados", ui::clGreen, &cbMDFeEncerrados},
        {"cbSemMDFe", "Sem MDFe", ui::clRed, &cbSemMDFe},
        {"cbMDFeCancelados", "Cancelados", ui::RGB(255, 146, 36), &cbMDFeCancelados},
    };
    // Boxes advance by 100 and are 96 wide, so the six start at 410, 510 and so on up to 910.
    // Another row in the table needs space after that.
    int left = 410;
    for (const Caixa& c : caixas) {
        auto* caixa = new ui::CheckBox(this, QString::fromLatin1(c.nome), filtros);
        // Component names are plain ASCII, while titles may carry accents and are read as UTF-8.
        caixa->SetCaption(QString::fromUtf8(c.titulo));
        caixa->SetBounds(left, 12, 96, 20);
        caixa->SetFontColor(c.cor);
        caixa->SetFontStyle(ui::fsBold);
        caixa->OnClick = [this](ui::Component& s) { cbSituacaoClick(s); };
        *c.c = caixa;
        left += 100;
    }
    // Has to follow the loop, which is what fills cbSemMDFe. The tab thus starts on the lists
    // still waiting for a manifest, the only ones btnGerarMDFeClick accepts.
    cbSemMDFe->SetChecked(true);

    auto* botoes = PainelAba(this, QStringLiteral("pnlBotoesMDFe"), tbsMDFe, ui::alTop, 36);
    b_eDocMDFe = new ui::SpeedButton(this, QStringLiteral("b_eDocMDFe"), botoes);
    b_eDocMDFe->SetCaption(QStringLiteral("e&Doc"));
    b_eDocMDFe->SetWidth(100);
    b_eDocMDFe->SetAlign(ui::alRight);
    b_eDocMDFe->OnClick = [this](ui::Component& s) { b_eDocMDFeClick(s); };
    btnGerarMDFe = new ui::SpeedButton(this, QStringLiteral("btnGerarMDFe"), botoes);
    btnGerarMDFe->SetCaption(QStringLiteral("&Gerar MDFe"));
    btnGerarMDFe->SetWidth(100);
    btnGerarMDFe->SetAlign(ui::alRight);
    btnGerarMDFe->OnClick = [this](ui::Component& s) { btnGerarMDFeClick(s); };

    // The order counts, not the digits in the names: SpeedButton11 ticks all, SpeedButton10
    // unticks all and SpeedButton9 inverts.
    const QString nomesMDFe[3] = {QStringLiteral("SpeedButton11"), QStringLiteral("SpeedButton10"),
                                  QStringLiteral("SpeedButton9")};
    ui::SpeedButton** botoesMDFe[3] = {&SpeedButton11, &SpeedButton10, &SpeedButton9};
    // The callback turns a negative value into the invert method and passes 1 or 0 on as the new
    // tick.
    BotoesSelecao(this, PainelAba(this, QStringLiteral("pnlSelecaoMDFe"), tbsMDFe, ui::alBottom, 30), nomesMDFe,
                  botoesMDFe, [this](int valor) { valor < 0 ? InverteSelecaoMDFe() : MarcaRomaneiosMDFe(valor); });

    grdMDFe = new ui::cxGrid(this, QStringLiteral("grdMDFe"), tbsMDFe);
    grdMDFe->SetAlign(ui::alClient);
    grdMDFeDBTableView1 = new ui::GridTableView(this, QStringLiteral("grdMDFeDBTableView1"));
    auto& view = *grdMDFeDBTableView1;
    // Rows come from the SELECT alone; the user may neither add nor remove one in the grid.
    view.OptionsData.Deleting = false;
    view.OptionsData.Inserting = false;
    view.OptionsView.GroupByBox = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
    // The hidden columns are needed too: b_eDocMDFeClick finds ID_MDFE through the view, and
    // GetColumnByFieldName is used there without a test for a missing column. Removing a column
    // from this table therefore means checking the handlers that look it up by field name.
    const Coluna colunas[] = {
        {"SELECAO", "", 24, true},
        {"SEQUENCIAL_ROMANEIO", "Romaneio", 70, true},
        {"DATA", "Data", 76, true},
        {"OBSERVACOES", "Observações", 160, true},
        {"SEQUENCIAL_TRANSPORTADORA", "Transportadora", 86, true},
        {"RAZAO_SOCIAL", "Razão Social", 200, true},
        {"PLACA_VEICULO", "Placa", 70, true},
        {"SITUACAO_DESCRICAO", "Situação MDFe", 90, true},
        {"MODELO", "Mod.", 40, true},
        {"ESPECIE", "Esp.", 40, true},
        {"NUMERO_MDFE", "Documento", 70, true},
        {"SERIE", "Série", 40, true},
        {"MODO", "Modo", 80, true},
        {"DATA_EMISSAO", "Emissão", 76, true},
        {"EMITENTE", "Emitente", 160, true},
        {"VALOR_TOTAL", "Valor Total", 90, true},
        {"PESO_TOTAL", "Peso Total", 90, true},
        {"ID_MDFE", "ID_MDFE", 40, false},
        {"SITUACAO_MDFE", "SITUACAO_MDFE", 40, false},
    };
    for (const Coluna& c : colunas) {
        // The column's name is the view's name followed by the field's, as in
        // grdMDFeDBTableView1DATA, which keeps it distinct from the other tab's columns.
        ui::GridColumn* col = view.CreateColumn(QStringLiteral("grdMDFeDBTableView1") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Visible = c.visivel;
        // Read-only by default; the tick column alone is opened for editing after the loop.
        col->Options.Editing = false;
    }
    // Looked up by field name, so it works wherever the column stands in the table above, but only
    // after the loop has created it.
    ui::GridColumn* marca = view.GetColumnByFieldName(QStringLiteral("SELECAO"));
    marca->Properties.Kind = ui::GridColumnKind::CheckBox;
    marca->Properties.ValueChecked = 1;
    marca->Properties.ValueUnchecked = 0;
    // Posts the tick as soon as it is clicked. Without it the value would wait in the editor until
    // the row is left, and a button pressed right after could miss it.
    marca->Properties.ImmediatePost = true;
    marca->Options.Editing = true;
    // The format is set again after each opening, when the result's fields are there to take it.
    // FindField allows for a result without PESO_TOTAL. With this format 1234.5 shows a thousands
    // separator and three decimals.
    Q_MDFe->AfterOpen = [](data::Dataset& ds) {
        if (data::Field* f = ds.FindField(QStringLiteral("PESO_TOTAL"))) f->SetDisplayFormat(QStringLiteral(",0.000"));
    };
    view.OnCustomDrawCell = [this](ui::GridTableView& v, ui::GridTableView::CustomDrawArgs& a) {
        grdMDFeDBTableView1CustomDrawCell(v, a);
    };
    // Bound once the columns exist, so the view starts with the fields, captions and widths chosen
    // above.
    view.DataController.SetDataSource(DS_MDFe);
    grdMDFe->Levels()->Add(QStringLiteral("grdMDFeLevel1"))->SetGridView(grdMDFeDBTableView1);
}

void TF_Faturamento::CriaAbaConsulta() {
    // Builds the consultation tab in the same order as CriaAbaMDFe, with two additions on the
    // query: an update object, and a BeforeOpen handler that stores the chosen situations. As
    // there, the unique_ptr members own the objects and the plain pointers only refer to them.
    q_consulta_nfe_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ConsultaNFe"));
    Q_ConsultaNFe = q_consulta_nfe_.get();
    // A note without a situation reads as 'D' when it has a divergence and as 'P' otherwise. The
    // three boxes of this tab store only I, C and R, so such notes stay out of the list, as do
    // notes without an access key.
    Q_ConsultaNFe->SQL().SetText(QString::fromUtf8(kSqlConsultaNFe));
    upd_consulta_nfe_ = std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_ConsultaNFe"));
    Upd_ConsultaNFe = upd_consulta_nfe_.get();
    // Ticking writes nothing: the note keeps its own situation.
    Upd_ConsultaNFe->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = SITUACAO WHERE ID_NOTA_FISCAL = :OLD_ID_NOTA_FISCAL"));
    // Inserting and deleting are switched off in the grid below; these statements change no data.
    Upd_ConsultaNFe->InsertSQL().SetText(QStringLiteral("SELECT 1 FROM DUAL"));
    Upd_ConsultaNFe->DeleteSQL().SetText(QStringLiteral("SELECT 1 FROM DUAL"));
    // Ticks are posted to the cache only. The methods here never apply it, and closing the query
    // for the next search drops it.
    Q_ConsultaNFe->SetCachedUpdates(true);
    Q_ConsultaNFe->SetUpdateObject(Upd_ConsultaNFe);
    // Tied to the opening itself, so the situations in CLAUSULA_IN are refreshed whoever opens the
    // query, not only by LocalizaConsulta.
    Q_ConsultaNFe->BeforeOpen = [this](data::Dataset&) { Q_ConsultaNFeBeforeOpen(); };
    ds_consulta_nfe_ = std::make_unique<data::DataSource>(Q_ConsultaNFe, QStringLiteral("DS_ConsultaNFe"));
    DS_ConsultaNFe = ds_consulta_nfe_.get();

    auto* filtros = PainelAba(this, QStringLiteral("pnlFiltrosConsulta"), tbsConsulta, ui::alTop, 44);
    dtInicialConsulta = new ui::DateEdit(this, QStringLiteral("dtInicialConsulta"), filtros);
    dtInicialConsulta->SetBounds(8, 10, 100, 24);
    dtFinalConsulta = new ui::DateEdit(this, QStringLiteral("dtFinalConsulta"), filtros);
    dtFinalConsulta->SetBounds(124, 10, 100, 24);
    // Makes one situation box; the same click handler serves the three here and the six of the
    // MDF-e tab.
    auto caixa = [this, filtros](const QString& nome, const QString& titulo, int left) {
        auto* c = new ui::CheckBox(this, nome, filtros);
        c->SetCaption(titulo);
        c->SetBounds(left, 12, 110, 20);
        c->SetFontStyle(ui::fsBold);
        c->OnClick = [this](ui::Component& s) { cbSituacaoClick(s); };
        return c;
    };
    cbAutorizadas = caixa(QStringLiteral("cbAutorizadas"), QStringLiteral("Autorizadas"), 240);
    cbCanceladas = caixa(QStringLiteral("cbCanceladas"), QStringLiteral("Canceladas"), 354);
    cbDenegadas = caixa(QStringLiteral("cbDenegadas"), QStringLiteral("Denegadas"), 468);
    // The starting search covers authorised notes. With no box ticked the situation list is empty
    // and the query returns no row.
    cbAutorizadas->SetChecked(true);
    btnXMLConsulta = new ui::SpeedButton(this, QStringLiteral("btnXMLConsulta"), filtros);
    btnXMLConsulta->SetCaption(QStringLiteral("XML"));
    btnXMLConsulta->SetBounds(600, 8, 80, 28);
    btnXMLConsulta->OnClick = [this](ui::Component& s) { btnXMLConsultaClick(s); };
    // The DANFE button; cxButton7Click runs the same export as the XML button with another mode.
    cxButton7 = new ui::SpeedButton(this, QStringLiteral("cxButton7"), filtros);
    cxButton7->SetCaption(QStringLiteral("Danfe"));
    cxButton7->SetBounds(686, 8, 80, 28);
    cxButton7->OnClick = [this](ui::Component& s) { cxButton7Click(s); };
    // Created once with the tab and reused by each export, which reads the chosen path from its
    // Folder.
    siSelecionaPasta = new ui::FolderDialog(this, QStringLiteral("siSelecionaPasta"));

    const QString nomesConsulta[3] = {QStringLiteral("btnSelecionarTodosConsulta"),
                                      QStringLiteral("btnDesmarcarTodosConsulta"),
                                      QStringLiteral("btnInverterSelecaoConsulta")};
    ui::SpeedButton** botoesConsulta[3] = {&btnSelecionarTodosConsulta, &btnDesmarcarTodosConsulta,
                                           &btnInverterSelecaoConsulta};
    // Same convention as on the MDF-e tab: -1 goes to the invert method, 1 and 0 to
    // MarcaNotasConsulta.
    BotoesSelecao(this, PainelAba(this, QStringLiteral("pnlSelecaoConsulta"), tbsConsulta, ui::alBottom, 30),
                  nomesConsulta, botoesConsulta,
                  [this](int valor) { valor < 0 ? InverteSelecaoConsulta() : MarcaNotasConsulta(valor); });

    gridConsulta = new ui::cxGrid(this, QStringLiteral("gridConsulta"), tbsConsulta);
    gridConsulta->SetAlign(ui::alClient);
    gridConsultaDBTableView1 = new ui::GridTableView(this, QStringLiteral("gridConsultaDBTableView1"));
    auto& view = *gridConsultaDBTableView1;
    view.OptionsData.Deleting = false;
    view.OptionsData.Inserting = false;
    view.OptionsView.GroupByBox = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
    // ID_NOTA_FISCAL and CHAVE_ACESSO are hidden from the user but read by
    // ExportaDocumentosConsulta, the first to fetch the document and the second to name its file.
    // NOTA_SAIDA is looked up as well, for the error message.
    const Coluna colunas[] = {
        {"SELECAO_EDOC", "", 24, true},      {"ORIGEM_DOC", "Origem Doc.", 80, true},
        {"SEQUENCIAL_ROMANEIO", "Romaneio", 70, true}, {"MODELO_DOCUMENTO", "Modelo", 50, true},
        {"ESPECIE", "Espécie", 50, true},    {"SERIE", "Série", 40, true},
        {"NOTA_SAIDA", "Documento", 70, true}, {"DESC_SITUACAO", "Situação", 100, true},
        {"DESC_FORMA_EMISSAO", "Modo", 80, true}, {"CATEGORIA", "Categoria", 120, true},
        {"DESTINATARIO", "Destinatário", 80, true}, {"RAZAO_SOCIAL", "Razão Social", 200, true},
        {"DATA_EMISSAO", "Emissão", 76, true}, {"DATA_SAIDA", "Saída", 76, true},
        {"VALOR_TOTAL", "Valor Total", 90, true}, {"AGENTE", "Agente", 60, true},
        {"NOME_AGENTE", "Nome", 160, true},  {"CRIACAO", "Criação", 140, true},
        {"ID_NOTA_FISCAL", "ID_NOTA_FISCAL", 40, false}, {"CHAVE_ACESSO", "CHAVE_ACESSO", 40, false},
    };
    for (const Coluna& c : colunas) {
        ui::GridColumn* col =
            view.CreateColumn(QStringLiteral("gridConsultaDBTableView1") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Visible = c.visivel;
        col->Options.Editing = false;
    }
    // The tick column has its own name here, SELECAO_EDOC, while the MDF-e grid calls it SELECAO;
    // code copied between the tabs has to change it.
    ui::GridColumn* marca = view.GetColumnByFieldName(QStringLiteral("SELECAO_EDOC"));
    marca->Properties.Kind = ui::GridColumnKind::CheckBox;
    marca->Properties.ValueChecked = 1;
    marca->Properties.ValueUnchecked = 0;
    // As on the other tab, a click counts at once, so the export sees the last box ticked.
    marca->Properties.ImmediatePost = true;
    marca->Options.Editing = true;
    view.DataController.SetDataSource(DS_ConsultaNFe);
    gridConsulta->Levels()->Add(QStringLiteral("gridConsultaLevel1"))->SetGridView(gridConsultaDBTableView1);
}

// ---- Searches --------------------------------------------------------------------------------------------

void TF_Faturamento::comboPeriodoMDfeCloseUp(ui::Component&) {
    // Item 6 asks the user for dates, so it opens the date panel and waits for the search button.
    // The other items need nothing more and search straight away.
    if (comboPeriodoMDfe->ItemIndex() == 6) {
        pnDataMDFe->SetVisible(true);
        // Focus is given only where it can be taken, as the tab or the form may not be showing
        // yet.
        if (DataIniMDFe->CanFocus()) DataIniMDFe->SetFocus();
    } else {
        pnDataMDFe->SetVisible(false);
        if (comboPeriodoMDfe->CanFocus()) comboPeriodoMDfe->SetFocus();
        B_Localiza->Click();
    }
}

void TF_Faturamento::LocalizaMDFe() {
    // Takes the focus off the field being typed in and puts it on the grid before the dates and
    // boxes are read.
    SetActiveControl(nullptr);
    if (grdMDFe->CanFocus()) grdMDFe->SetFocus();
    // Searches the lists of the chosen period. Both kinds of period end up in the two date edits,
    // and the parameters are read only from there.
    const int indice = comboPeriodoMDfe->ItemIndex();
    // Typed dates are the only ones that can be missing or reversed, so only they are checked. A
    // refusal leaves this method, with the query closed.
    if (indice == 6) ChecaPeriodo(DataIniMDFe, DataFimMDFe, Q_MDFe);
    // Form-wide field: a combo value of 0 stands here for the current company.
    empresa = EmpresaCombo() == 0 ? EmpresaAtual() : EmpresaCombo();
    Q_MDFe->Close();
    if (indice >= 0 && indice <= 5) {
        QDate inicial, final;
        PeriodoDaPesquisa(indice, inicial, final);
        // Writing the computed period back also means that item 6, chosen later, opens with the
        // dates of the last search.
        DataIniMDFe->SetDate(inicial);
        DataFimMDFe->SetDate(final);
    }
    // The SELECT compares whole days, both ends included: the same date twice searches that one
    // day.
    Q_MDFe->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(DataIniMDFe->Date());
    Q_MDFe->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(DataFimMDFe->Date());
    Q_MDFe->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaCombo());
    // The six flags are joined by OR in the SELECT, so each ticked box adds its lists; with none
    // ticked the result is empty. "Sem MDFe" is decided by a missing manifest number, the others
    // by a number together with the situation.
    Q_MDFe->ParamByName(QStringLiteral("SEM_MDFE"))->SetAsInteger(cbSemMDFe->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("ABERTO"))->SetAsInteger(cbMDFeAbertos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("EMITIDO"))->SetAsInteger(cbMDFeEmitidos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("DENEGADO"))->SetAsInteger(cbMDFeDenegados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("CANCELADO"))->SetAsInteger(cbMDFeCancelados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName(QStringLiteral("ENCERRADO"))->SetAsInteger(cbMDFeEncerrados->Checked() ? 1 : 0);
    Q_MDFe->Open();
}

void TF_Faturamento::LocalizaConsulta() {
    // Focus leaves the date edits before they are read below.
    SetActiveControl(nullptr);
    if (gridConsulta->CanFocus()) gridConsulta->SetFocus();
    // An empty date becomes today by the database server's clock, so a workstation with a wrong
    // date searches the same day as the others.
    const QDate hoje = DataHoraServidor().date();
    if (dtInicialConsulta->IsEmpty()) dtInicialConsulta->SetDate(hoje);
    if (dtFinalConsulta->IsEmpty()) dtFinalConsulta->SetDate(hoje);
    // After the filling above only the reversed period can be refused. If today is the 15th and
    // the user typed just a final date of the 10th, the start becomes the 15th and the search is
    // refused.
    ChecaPeriodo(dtInicialConsulta, dtFinalConsulta, Q_ConsultaNFe);
    empresa = EmpresaCombo() == 0 ? EmpresaAtual() : EmpresaCombo();
    Q_ConsultaNFe->Close();
    Q_ConsultaNFe->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(dtInicialConsulta->Date());
    Q_ConsultaNFe->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(dtFinalConsulta->Date());
    Q_ConsultaNFe->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(EmpresaCombo());
    // Opening fires Q_ConsultaNFeBeforeOpen, which stores the ticked situations before the SELECT
    // reads them.
    Q_ConsultaNFe->Open();
}

// Lets a valid period pass silently and otherwise does not return: the callers have no result to
// test and carry on to open their query. Equal dates are valid and mean a single day.
void TF_Faturamento::ChecaPeriodo(ui::DateEdit* inicial, ui::DateEdit* final, data::Query* consulta) {
    // Warns, puts the user back on the start date, closes the query so that no rows of an earlier
    // period remain under the new dates, and only then aborts. Abort has to come last, as nothing
    // after it would run.
    auto recusa = [&](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (inicial->CanFocus()) inicial->SetFocus();
        consulta->Close();
        rtl::Abort();
    };
    // This check goes first, because the comparison below needs two real dates.
    if (inicial->IsEmpty() || final->IsEmpty()) recusa(QStringLiteral("Data Inicial e Data Final não podem ser nulas !"));
    if (final->Date() < inicial->Date()) recusa(QStringLiteral("Data inicial não pode ser maior que a final !"));
}

void TF_Faturamento::Q_ConsultaNFeBeforeOpen() {
    // Key 0 is emptied first; otherwise the letters of the previous search would still match and a
    // box just unticked would have no effect.
    LimpaClausulaIn(0);
    // Adds one situation letter to the list under key 0. The query is local, so each call
    // prepares, runs and releases its own statement.
    auto letra = [](const QString& l) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (0, :LETRA)"));
        q.ParamByName(QStringLiteral("LETRA"))->SetAsString(l);
        q.ExecSQL();
    };
    // These letters are compared with the note's own situation (SITUACAO_NOTA), while the
    // "Situação" column shows the electronic document's when the company issued it.
    if (cbAutorizadas->Checked()) letra(QStringLiteral("I"));
    if (cbCanceladas->Checked()) letra(QStringLiteral("C"));
    if (cbDenegadas->Checked()) letra(QStringLiteral("R"));
    // The tab's own selection of situations, only read by its query: committed at once.
    Data_Base().CommitAtOnce();
}

// ---- MDF-e tab -------------------------------------------------------------------------------------------

void TF_Faturamento::grdMDFeDBTableView1CustomDrawCell(ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
    // Runs for each cell drawn, so it only reads values of the row and sets colours. Text starts
    // black and stays so for a row that has a manifest with a situation not listed here.
    const QString situacao = a.FieldValue(QStringLiteral("SITUACAO_MDFE")).toString();
    const QVariant chave = a.FieldValue(QStringLiteral("ID_MDFE"));
    a.Canvas.Font.Color = ui::clBlack;
    // D and P share the colour of "Abertos", just as the SELECT takes both under that box.
    if (situacao == QLatin1String("D") || situacao == QLatin1String("P"))
        a.Canvas.Font.Color = cbMDFeAbertos->Font().Color;
    else if (situacao == QLatin1String("A"))
        a.Canvas.Font.Color = cbMDFeEmitidos->Font().Color;
    else if (situacao == QLatin1String("G"))
        a.Canvas.Font.Color = cbMDFeDenegados->Font().Color;
    else if (situacao == QLatin1String("C"))
        a.Canvas.Font.Color = cbMDFeCancelados->Font().Color;
    else if (situacao == QLatin1String("E"))
        a.Canvas.Font.Color = cbMDFeEncerrados->Font().Color;
    else if (!chave.isValid() || chave.toString().isEmpty())
        a.Canvas.Font.Color = cbSemMDFe->Font().Color;
    // Comes last on purpose: a selected row turns to white on dark blue whatever its situation,
    // since the situation colours would be hard to read on that background.
    if (a.ViewInfo.Selected) {
        a.Canvas.Font.Color = ui::clWhite;
        a.Canvas.Brush.Color = kCorSelecaoAba;
    }
}

int TF_Faturamento::ContaRomaneiosMDFeSelecionados() {
    // Counts ticks through the view, so a ticked list hidden by a grid filter does not count, and
    // the handlers do not act on it either.
    return int(RegistrosMarcados(*grdMDFeDBTableView1,
                                 grdMDFeDBTableView1->GetColumnByFieldName(QStringLiteral("SELECAO"))->Index())
                   .size());
}

void TF_Faturamento::MarcaRomaneiosMDFe(int valor) {
    // Sets the tick of the lists shown in the grid: 1 ticks, 0 unticks, a negative value inverts.
    // Lists hidden by a grid filter keep theirs. Does nothing while the query is closed or empty,
    // when there would be no current row to read.
    if (!Q_MDFe->Active() || Q_MDFe->IsEmpty()) return;
    auto& view = *grdMDFeDBTableView1;
    const int coluna = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Index();
    // Remembered by key, because the Locate calls below move the dataset off the user's row.
    const QVariant atual = Q_MDFe->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
    // The keys are gathered before anything is edited. Posting in the same loop would change the
    // data the view is walking through, and its indexes could shift.
    QVariantList romaneios;
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i)
        romaneios << view.DataController.Values(view.DataController.FilteredRecordIndex(i), coluna);
    for (const QVariant& romaneio : romaneios) {
        // Moves the dataset to the list's row, since Edit and Post work on the current record, not
        // on a grid row.
        if (!Q_MDFe->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) continue;
        const int marcado = Q_MDFe->FieldByName(QStringLiteral("SELECAO"))->AsInteger();
        // With valor = -1 a ticked row (1) becomes 0 and an unticked one becomes 1. With valor = 1
        // or 0 the old tick plays no part.
        const int novo = valor < 0 ? (marcado == 1 ? 0 : 1) : valor;
        // Rows already as wanted are not edited, which spares a post and a cached change for each.
        if (marcado == novo) continue;
        Q_MDFe->Edit();
        Q_MDFe->FieldByName(QStringLiteral("SELECAO"))->SetAsInteger(novo);
        Q_MDFe->Post();
    }
    // Puts the cursor back on the row the user was on.
    Q_MDFe->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), atual);
}

void TF_Faturamento::InverteSelecaoMDFe() {
    // -1 is the code for inverting, the same value the third selection button sends.
    MarcaRomaneiosMDFe(-1);
}

void TF_Faturamento::btnGerarMDFeClick(ui::Component&) {
    // Creates the manifest of exactly one ticked list. The checks go from the cheapest to the one
    // that needs the database, and the package runs only when all have passed; the code after each
    // Recusa counts on it not returning.
    const int marcados = ContaRomaneiosMDFeSelecionados();
    if (marcados == 0) Recusa(QStringLiteral("Não foi selecionado um Romaneio para gerar o MDFe."));
    if (marcados > 1) Recusa(QStringLiteral("É permitido selecionar apenas 1 romaneio para gerar o MDFe."));
    auto& view = *grdMDFeDBTableView1;
    // Exactly one row is ticked at this point, so the first entry is the list to invoice.
    const int registro =
        RegistrosMarcados(view, view.GetColumnByFieldName(QStringLiteral("SELECAO"))->Index()).value(0);
    // The ticked row need not be the focused one. The key is taken from the ticked row and the
    // dataset moved to it, so that the field reads below speak of the right list. If the row is
    // gone, the method ends without a message.
    const QVariant romaneio =
        view.DataController.Values(registro, view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Index());
    if (!Q_MDFe->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) return;
    // A list that already has a manifest is refused, so a second click cannot create another from
    // this row.
    if (!Q_MDFe->FieldByName(QStringLiteral("ID_MDFE"))->AsString().trimmed().isEmpty())
        Recusa(QStringLiteral("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\"."));
    // With 0 the manifest is issued in the name of the company, which then needs a carrier record
    // with its own CNPJ; the query counts those. Any other value skips this check.
    if (Numero(*Q_MDFe, QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE")) == 0) {
        data::Query propria(&Data_Base());
        propria.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) QUANTIDADE FROM VELDA_VEN.TRANSPORTADORA T JOIN VELDA_FIS.EMPRESA E ON E.CGC = T.CGC "
            "WHERE E.CODIGO_EMPRESA = :EMPRESA"));
        // The company comes from Q_Empresa, not from the combo, whose value may be 0.
        propria.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        propria.Open();
        // One match is enough. The refusal names the carrier of the list, which is still the
        // current row of Q_MDFe.
        if (Numero(propria, QStringLiteral("QUANTIDADE")) == 0)
            Recusa(QStringLiteral("Não é possível gerar o MDFe porque a transportadora \"") +
                      Q_MDFe->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsString() + QStringLiteral(" - ") +
                      Q_MDFe->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString() +
                      QStringLiteral("\" está configurada para gerar o MDFe em nome da Empresa do Romaneio e não foi "
                                     "encontrada uma transportadora com o mesmo CNPJ cadastrado."));
    }
    // The work is done by the database package; the program passes the list's key as a bound
    // parameter. An error raised there leaves the method before the commit and the success
    // message.
    data::Query bloco(&Data_Base());
    bloco.SQL().SetText(QStringLiteral("BEGIN VELDA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); END;"));
    bloco.ParamByName(QStringLiteral("seq_romaneio"))->SetValue(romaneio);
    bloco.ExecSQL();
    // Outside an explicit transaction: committed at once, as the connection's automatic commit does.
    Data_Base().CommitAtOnce();
    ui::MessageDlg(QStringLiteral("Operação concluída."), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    // Presses the form's search button, so the grid is read again and stops showing the list as it
    // was before the manifest.
    B_Localiza->Click();
}

void TF_Faturamento::b_eDocMDFeClick(ui::Component&) {
    // Hands the ticked manifests to the document manager through CLAUSULA_IN: clears key 16, adds
    // one ID_MDFE per ticked list, commits, then opens the manager. Key 16 keeps them apart from
    // the note situations stored under key 0.
    if (ContaRomaneiosMDFeSelecionados() == 0) Recusa(QStringLiteral("Selecione um romaneio para continuar!"));
    LimpaClausulaIn(16);
    auto& view = *grdMDFeDBTableView1;
    // Column positions are looked up once, before the loop over the rows.
    const int marca = view.GetColumnByFieldName(QStringLiteral("SELECAO"))->Index();
    const int chave = view.GetColumnByFieldName(QStringLiteral("ID_MDFE"))->Index();
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        // The loop tests the ticks itself instead of calling RegistrosMarcados, with the same
        // rule: filtered rows only, 1 means ticked.
        if (view.DataController.Values(registro, marca).toInt() != 1) continue;
        // The displayed text serves for the blank test, because it is empty for a null key; the
        // insertion below uses the raw value.
        const QString id = view.DataController.DisplayTexts(registro, chave).trimmed();
        if (id.isEmpty()) {
            // The selection stands on its own, committed at once, also when a list refuses the rest.
            Data_Base().CommitAtOnce();
            Recusa(QStringLiteral("Para continuar todos os romaneios selecionados devem estar com situação diferente "
                                     "de \"Sem MDFe\"."));
        }
        // Reached only with a key present. If the third ticked list has no manifest, the first two
        // are already stored when the refusal comes; the next click starts by clearing them.
        InsereClausulaIn(16, view.DataController.Values(registro, chave));
    }
    // Must come before the manager opens, so that the complete list is already stored by then.
    Data_Base().CommitAtOnce();
    // The document kind is not read by the factory.
    IImplementsEdoc* gerenciador =
        CriaGerenciadorEDoc(2, Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // Control stays in the manager until this call returns; the lines below then clean up and
    // refresh the form.
    gerenciador->gerenciarMDFe();
    // The factory returns an interface, and Free belongs to the component behind it, hence the
    // cast to ui::Component.
    if (auto* tela = dynamic_cast<ui::Component*>(gerenciador)) tela->Free();
    SetExibindoNotasPaineis(0);
    // The panel is refreshed only under this form parameter, since the manager may have changed
    // what it shows.
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
}

// ---- Consultation tab --------------------------------------------------------------------------------

int TF_Faturamento::ContaNotasSelecionadas() {
    // The same count for the notes: ticked and not hidden by a grid filter.
    return int(RegistrosMarcados(*gridConsultaDBTableView1,
                                 gridConsultaDBTableView1->GetColumnByFieldName(QStringLiteral("SELECAO_EDOC"))->Index())
                   .size());
}

void TF_Faturamento::MarcaNotasConsulta(int valor) {
    // Sets the tick of the notes: 1, 0, or negative to invert. It walks the dataset rather than
    // the grid, so notes hidden by a grid filter are changed too, unlike in MarcaRomaneiosMDFe;
    // counting and exporting still look only at the rows shown.
    if (!Q_ConsultaNFe->Active() || Q_ConsultaNFe->IsEmpty()) return;
    Q_ConsultaNFe->First();
    for (; !Q_ConsultaNFe->Eof(); Q_ConsultaNFe->Next()) {
        const int marcado = Q_ConsultaNFe->FieldByName(QStringLiteral("SELECAO_EDOC"))->AsInteger();
        // Inverting swaps 1 and 0 row by row; otherwise valor itself is the new tick.
        const int novo = valor < 0 ? (marcado == 1 ? 0 : 1) : valor;
        if (marcado == novo) continue;
        Q_ConsultaNFe->Edit();
        Q_ConsultaNFe->FieldByName(QStringLiteral("SELECAO_EDOC"))->SetAsInteger(novo);
        Q_ConsultaNFe->Post();
    }
    // Ends on the first note; the row the user was on is not restored here.
    Q_ConsultaNFe->First();
}

void TF_Faturamento::InverteSelecaoConsulta() {
    // Shares the walk of MarcaNotasConsulta, with -1 as the code for inverting.
    MarcaNotasConsulta(-1);
}

void TF_Faturamento::btnXMLConsultaClick(ui::Component&) {
    // Mode 0 writes the stored XML as it is.
    ExportaDocumentosConsulta(0);
}

void TF_Faturamento::cxButton7Click(ui::Component&) {
    // Mode 1 renders the DANFE as a PDF.
    ExportaDocumentosConsulta(1);
}

void TF_Faturamento::ExportaDocumentosConsulta(int modo) {
    // Writes one file per ticked note, named by its access key, into a folder the user picks; modo
    // 0 gives .xml, any other value .pdf. The first failure ends the run by exception: files
    // already written stay in the folder and the success message does not appear.
    auto& view = *gridConsultaDBTableView1;
    // Taken once at the start, so the set of notes is fixed for the whole run.
    const QList<int> marcados =
        RegistrosMarcados(view, view.GetColumnByFieldName(QStringLiteral("SELECAO_EDOC"))->Index());
    if (marcados.isEmpty()) Recusa(QStringLiteral("Selecione ao menos uma nota para continuar."));
    // Cancelling the dialog ends here quietly, before any component or query is created.
    if (!siSelecionaPasta->Execute()) return;
    const QDir pasta(siSelecionaPasta->Folder);

    const double codigoEmpresa = Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // The factory hands over a raw pointer; the unique_ptr takes it, so the component is released
    // on every way out, exceptions included.
    std::unique_ptr<edocs::TspdNFe> componente(CriaComponenteNFe(int(codigoEmpresa)));
    data::Query parametros(&Data_Base(), QStringLiteral("Q_ParametrosNFe"));
    parametros.SQL().SetText(QStringLiteral("SELECT * FROM VELDA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigoEmpresa);
    parametros.Open();
    // The DANFE layout: the company's own ARQUIVO_RTM when filled, else the portrait template of
    // the component. A company without a parameter row is treated like one with an empty setting.
    // The path is joined as it stands, so DiretorioTemplates has to end in a separator.
    QString modelo = parametros.IsEmpty() ? QString() : parametros.FieldByName(QStringLiteral("ARQUIVO_RTM"))->AsString();
    if (modelo.isEmpty()) modelo = componente->DiretorioTemplates + QStringLiteral("Danfe\\retrato.rtm");

    const QVariant atual = Q_ConsultaNFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value();
    // Returns the dataset to the user's note when the method is left, through its destructor, so
    // it also works when the loop throws. The test for Active avoids a Locate on a query closed in
    // the meantime.
    struct Restaura {
        data::Query* q;
        QVariant id;
        ~Restaura() {
            if (q->Active()) q->Locate(QStringLiteral("ID_NOTA_FISCAL"), id);
        }
    } restaura{Q_ConsultaNFe, atual};
    const int colunaId = view.GetColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"))->Index();
    const int colunaChave = view.GetColumnByFieldName(QStringLiteral("CHAVE_ACESSO"))->Index();
    const int colunaNumero = view.GetColumnByFieldName(QStringLiteral("NOTA_SAIDA"))->Index();
    // Static, so the pattern is built once and reused for later notes and exports.
    static const QRegularExpression kChave(QStringLiteral("^[0-9]{44}$"));
    for (int registro : marcados) {
        // The grid row's own note: notes of different series may share a number.
        const QVariant id = view.DataController.Values(registro, colunaId);
        // Key and id come from the same grid record, so file name and content belong to the same
        // note.
        const QString chave = view.DataController.Values(registro, colunaChave).toString();
        // The key names the file: anything but its 44 digits could reach another folder.
        if (!kChave.match(chave).hasMatch())
            throw rtl::Exception(QStringLiteral("Chave de acesso inválida na nota ") +
                                 view.DataController.DisplayTexts(registro, colunaNumero) + QStringLiteral("!"));
        // The document text is not part of the grid's SELECT; it is fetched here, one note at a
        // time, so searches do not load the XML of the whole period.
        data::Query xml(&Data_Base());
        xml.SQL().SetText(QStringLiteral("SELECT ARQUIVO_NFE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
        xml.ParamByName(QStringLiteral("ID"))->SetValue(id);
        xml.Open();
        const QString texto = xml.IsEmpty() ? QString() : xml.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString();
        if (modo == 0) {
            // The file closes when this object goes out of scope, before the next note. Truncate
            // replaces a file left by an earlier export of the same note.
            QFile arquivo(pasta.filePath(chave + QStringLiteral(".xml")));
            // A folder without write permission, for example, stops the export here with the
            // file's name in the message.
            if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo.fileName());
            arquivo.write(texto.toUtf8());
        } else {
            // The component builds the PDF from the same XML text and the layout chosen above. Its
            // errors are thrown again with a text that tells the user the DANFE failed, followed
            // by the original reason.
            try {
                componente->ExportarDanfe(texto, pasta.filePath(chave + QStringLiteral(".pdf")), modelo);
            } catch (const std::exception& e) {
                throw rtl::Exception(QStringLiteral(" Falha ao obter a DANFE da NFe!\r") + QString::fromUtf8(e.what()));
            }
        }
    }
    // Reached only when each ticked note has gone through the loop without an exception.
    ui::MessageDlg(modo == 0 ? QStringLiteral("XML(s) exportado(s) com sucesso!")
                             : QStringLiteral("Danfe(s) exportado(s) com sucesso!"),
                   ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}
