/*
 * Holds the shared core of the XML import screens: it builds the in-memory tables and controls,
 * reads an NF-e or CT-e into them and serves the preview and the divergence report. The
 * constructor creates the tables first, then the controls bound to them, then the SQL texts, and
 * ends with FormCreate. A caller puts the text into XMLDocument1 and calls ExecutaWS, which parses
 * it and finds emitter and recipient; FormShow then runs CarregaDadosNotaFiscal, which needs that
 * parsed document. The flags segundaGeracao_ and primeiraGeracao_ switch the older rules on, so a
 * change here has to be checked against all three screens.
 */
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Preview.h"
#include "platform/report/Report.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Comum.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using de_para_v3::DataDoXML;

// Shared by the whole program rather than kept per screen. FormCreate turns it off for the third
// generation, so a caller that wants it on has to set it after creating the screen.
bool ImportacaoAutomatica = false;

namespace {

// One column of the item table. The size counts for text columns and is 0 for the numeric ones.
struct CampoItem {
    const char* nome;
    data::TFieldType tipo;
    int tamanho;
};

// The item table: DE values of the supplier beside the company's PARA values. Codes and descriptions
// are the layout's maxima, as they key the learnt mappings.
const CampoItem kCamposItem[] = {
    {"ProdutoDe", data::ftString, 60},
    {"ProdutoPara", data::ftString, 20},
    {"ProdutoDescricao", data::ftString, 120},
    {"ProdutoQtde", data::ftFloat, 0},
    {"ProdutoUnitario", data::ftFloat, 0},
    {"ProdutoValor", data::ftFloat, 0},
    {"CfopDe", data::ftString, 20},
    {"AgruparMaterial", data::ftString, 20},
    {"CfopPara", data::ftString, 20},
    {"IcmsDe", data::ftString, 20},
    {"IcmsPara", data::ftString, 20},
    {"IpiDe", data::ftString, 20},
    {"IpiPara", data::ftString, 20},
    {"CofinsDe", data::ftString, 20},
    {"CofinsPara", data::ftString, 20},
    {"AliquotaIPI", data::ftFloat, 0},
    {"AliquotaIcms", data::ftFloat, 0},
    {"ReducaoIcms", data::ftFloat, 0},
    {"AliquotaPis", data::ftFloat, 0},
    {"AliquotaCofins", data::ftFloat, 0},
    {"BaseCalculoIcms", data::ftFloat, 0},
    {"BaseCalculoIcmsST", data::ftFloat, 0},
    {"AliquotaIcmsST", data::ftFloat, 0},
    {"ValorIcmsST", data::ftFloat, 0},
    {"BaseCalculoIPI", data::ftFloat, 0},
    {"ValorIPI", data::ftFloat, 0},
    {"BaseCalculoPIS", data::ftFloat, 0},
    {"BaseCalculoCofins", data::ftFloat, 0},
    {"ValorPIS", data::ftFloat, 0},
    {"ValorCofins", data::ftFloat, 0},
    {"DescontoItem", data::ftFloat, 0},
    {"ValorFrete", data::ftFloat, 0},
    {"DespesasAcessorias", data::ftFloat, 0},
    {"ValorIcms", data::ftFloat, 0},
    {"UnidadeMedida", data::ftString, 20},
    {"DescricaoProdutoPara", data::ftString, 60},
    {"UnidadeMaterial", data::ftString, 20},
    {"FatorConversao", data::ftFloat, 0},
    {"QuantidadeConvertida", data::ftFloat, 0},
    {"CodigoAlmoxarifado", data::ftFloat, 0},
    {"AplicacaoDireta", data::ftInteger, 0},
    {"id_item", data::ftInteger, 0},
    {"ProdutoValorLiquido", data::ftFloat, 0},
    {"QuantidadeCompra", data::ftFloat, 0},
    {"UnidadeEstoque", data::ftString, 20},
    {"NotaRemessa", data::ftInteger, 0},
    {"SequencialNotaSaida", data::ftInteger, 0},
    {"QtdeCxPc", data::ftInteger, 0},
    {"PctReducaoAliq", data::ftInteger, 0},
    {"id_parametro_imp_ent_ICMS", data::ftFloat, 0},
    {"id_parametro_imp_ent_IPI", data::ftFloat, 0},
    {"id_parametro_imp_ent_PISCOFINS", data::ftFloat, 0},
    {"FORMATO_ICMS_ST_RETIDO", data::ftFloat, 0},
    {"ALIQUOTA_ICMS_ST_RETIDO", data::ftFloat, 0},
    {"BASE_CALCULO_ICMS_ST_RETIDO", data::ftFloat, 0},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", data::ftFloat, 0},
    {"VALOR_ICMS_ST_RETIDO", data::ftFloat, 0},
};

// The text ends in an always true condition, so the load can append exactly one condition starting
// with AND. Simples Nacional is tested first, so a client that is also a final consumer gets 2,
// not 1. The outer joins keep an entity that is no supplier or no client in the result.
const QString kSqlEntidade = QStringLiteral(
    "SELECT E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR,\n"
    "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,\n"
    "       CASE WHEN E.SIMPLES_NACIONAL = 1 THEN 2 WHEN C.CONSUMIDOR_FINAL = 1 THEN 1 ELSE 0 END ENQUADRAMENTO_CLIENTE,\n"
    "       CASE WHEN E.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END ENQUADRAMENTO_FORNECEDOR\n"
    "  FROM VELDA_VEN.ENTIDADE E\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
    " WHERE 1 = 1\n");

// The label sizes itself to its text, so only the position is given. The captions that are still
// empty here, such as the sender's, are filled when a document is loaded.
ui::Label* Rotulo(ui::Form* f, const char* nome, const QString& texto, ui::Control* pai, int x, int y) {
    auto* l = new ui::Label(f, QString::fromLatin1(nome), pai);
    l->SetCaption(texto);
    l->SetAutoSize(true);
    l->SetLeft(x);
    l->SetTop(y);
    return l;
}

}  // namespace

// The public way in is the third generation under its own form name; the derived screens use the
// protected constructor below.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* owner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(owner, QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), false) {}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* owner, const QString& nome,
                                                                                   bool segundaGeracao)
    : TF_DetailGrid5(owner, nome),
      RxMemoryData(QStringLiteral("RxMemoryData")),
      RxMemoryDataAux(QStringLiteral("RxMemoryDataAux")),
      RxMTitulos(QStringLiteral("RxMTitulos")),
      RxMemoryDocRelacionados(QStringLiteral("RxMemoryDocRelacionados")),
      RxMDistribuicaoCusto(QStringLiteral("RxMDistribuicaoCusto")),
      RxMDistribuicaoCustoAux(QStringLiteral("RxMDistribuicaoCustoAux")),
      RxMemoryOrdemCompra(QStringLiteral("RxMemoryOrdemCompra")),
      RxMemoryBO(QStringLiteral("RxMemoryBO")),
      RxMemoryOcAnimais(QStringLiteral("RxMemoryOcAnimais")),
      DS_Titulos(&RxMTitulos, QStringLiteral("DS_Titulos")),
      DS_Itens(&RxMemoryData, QStringLiteral("DS_Itens")),
      Q_FormatoST(&Data_Base(), "Q_FormatoST"),
      Q_ParametrosMateriais(&Data_Base(), "Q_ParametrosMateriais"),
      Q_Entidade(&Data_Base(), "Q_Entidade"),
      Q_Titulo_Adiantamento(&Data_Base(), "Q_Titulo_Adiantamento"),
      Q_VerificaTransportadora(&Data_Base(), "Q_VerificaTransportadora"),
      Q_GravaXML(&Data_Base(), "Q_GravaXML"),
      Q_Divergencia(&Data_Base(), "Q_Divergencia"),
      q_CategoriaEntrada(&Data_Base(), "q_CategoriaEntrada"),
      Q_InsereItemNota(&Data_Base(), "Q_InsereItemNota"),
      DS_OrdemCompra(&RxMemoryOrdemCompra, QStringLiteral("DS_OrdemCompra")),
      DS_BO(&RxMemoryBO, QStringLiteral("DS_BO")),
      DS_OcAnimais(&RxMemoryOcAnimais, QStringLiteral("DS_OcAnimais")),
      DS_Distribuicao(&RxMDistribuicaoCusto, QStringLiteral("DS_Distribuicao")),
      DS_DocRelacionados(&RxMemoryDocRelacionados, QStringLiteral("DS_DocRelacionados")),
      Q_BuscaNotaEntradaSaida(&Data_Base(), "Q_BuscaNotaEntradaSaida"),
      Q_InsereNotaEntrada(&Data_Base(), "Q_InsereNotaEntrada") {
    // Has to be set before CriaTabelas, which already chooses display formats by it.
    segundaGeracao_ = segundaGeracao;
    SetCaption(QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00"));
    SetWindowState(ui::wsMaximized);
    SetClientWidth(1130);
    SetClientHeight(560);
    CriaTabelas();
    // Comes after the tables: the grids are bound to their data sources and the item grid gets a
    // scroll handler on RxMemoryData.
    CriaControles();

    // A fixed list of two choices written as a query so that controls can read it like a table.
    // Only the third generation opens it during the load.
    Q_FormatoST.SQL().SetText(QStringLiteral(
        "SELECT 1 CODIGO, 'ICMS Retido por ST' DESCRICAO FROM DUAL UNION ALL\n"
        "SELECT 2, 'ICMS/ST Apurado no Momento da Entrada no Estabelecimento' FROM DUAL"));

    Q_ParametrosMateriais.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM VELDA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Lists titles of origin A or T that still have an open amount, leaving out those already put
    // into the selection table under key 1. It covers the supplier with its head office and sister
    // branches, and likewise the company with its related branches. Example of the open amount: a
    // value of 1000 with 300 paid, 200 compensated and 100 reimbursed leaves 400; a title that
    // comes to 0 is dropped by the outer condition.
    Q_Titulo_Adiantamento.SQL().SetText(QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR,\n"
        "       T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, T.ORIGEM,\n"
        "       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos', 'P', 'Previsões') DESCRICAO_ORIGEM,\n"
        "       CASE WHEN T.SITUACAO_APROVACAO = 'A' THEN 1 ELSE 0 END SITUACAO_APROVACAO,\n"
        "       CASE WHEN NVL(T.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(T.NUMERO_ORDEM_COMPRA, 0) <> 0\n"
        "            THEN T.ANO_ORDEM_COMPRA || '/' || T.NUMERO_ORDEM_COMPRA END OC,\n"
        "       T.ANO_ORDEM_COMPRA, T.NUMERO_ORDEM_COMPRA,\n"
        "       T.VALOR - (NVL((SELECT SUM(V.VALOR_PAGO) FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "                + NVL(VELDA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "                + VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR)) VALOR_ABERTO,\n"
        "       NVL((SELECT SUM(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))\n"
        "              FROM VELDA_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
        "             WHERE R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0) RESSARCIMENTO_ABERTO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T, VELDA_MAT.FORNECEDOR F\n"
        " WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "   AND T.ORIGEM IN ('A', 'T')\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA.CLAUSULA_IN C WHERE C.CHAVE = 1 AND C.NUMERO = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   AND T.CODIGO_FORNECEDOR IN (\n"
        "       SELECT G.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR G\n"
        "        WHERE G.CGC = :CGC_FORNECEDOR OR G.CGC_MATRIZ = :CGC_FORNECEDOR\n"
        "           OR G.CGC_MATRIZ IN (SELECT M.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR M WHERE M.CGC = :CGC_FORNECEDOR)\n"
        "           OR G.CGC IN (SELECT M.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR M WHERE M.CGC = :CGC_FORNECEDOR))\n"
        "   AND ((NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)\n"
        "     OR T.VALOR > NVL((SELECT SUM(V.VALOR_PAGO) FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "                + VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR))\n"
        "   AND (T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "     OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FI WHERE FI.CODIGO_FILIAL = :CODIGO_EMPRESA)\n"
        "     OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_FILIAL FROM VELDA_FIS.FILIAL FI\n"
        "                              WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "                                 OR FI.CODIGO_EMPRESA IN (SELECT FM.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FM\n"
        "                                                           WHERE FM.CODIGO_FILIAL = :CODIGO_EMPRESA)))\n"
        ") X WHERE VALOR_ABERTO > 0\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA"));
    // Gives one row per instalment rule of the carrier, in order. GERA_TITULO_FRETE_AUTO is 1 only
    // when the category is freight, the carrier has a rule and the general setting is on. A
    // carrier without instalments still gives one row, with NUMERO, PERCENTUAL and DIAS_VENCIMENTO
    // null, and a supplier that is no carrier gives none.
    Q_VerificaTransportadora.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN C.FRETE = 1 AND NVL(T.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0\n"
        "             AND (SELECT MAX(UTILIZA_FECHAMENTO_FIN_FRETE) FROM VELDA.CONFIG_VELDA) = 1 THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,\n"
        "       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO, T.RAZAO_SOCIAL,\n"
        "       NVL(T.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,\n"
        "       (SELECT MAX(U.NUMERO) FROM VELDA_VEN.TRANSP_PARAMETROS_PARCELAS U\n"
        "         WHERE U.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS) ULTIMA_PARCELA\n"
        "  FROM VELDA_MAT.FORNECEDOR F\n"
        "  JOIN VELDA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :sequencial_categoria_entrada\n"
        "  LEFT JOIN VELDA_VEN.TRANSP_PARAMETROS_PARCELAS P ON P.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS\n"
        " WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor\n"
        " ORDER BY P.NUMERO"));
    Q_GravaXML.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA SET ARQUIVO_XML = :ARQUIVO_XML\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    // Only the divergences imported today, by the database's date, for one company. The inner
    // joins leave out a row whose return code has no entry in DIVERGENCIAS_SEFAZ.
    Q_Divergencia.SQL().SetText(QStringLiteral(
        "SELECT D.DATA_IMPORTACAO, D.USUARIO, D.CODIGO_RETORNO_SEFAZ, S.DESCRICAO, D.CHAVE_NFE, E.RAZAO_SOCIAL\n"
        "  FROM VELDA_MAT.DIVERGENCIA_XML D, VELDA_MAT.DIVERGENCIAS_SEFAZ S,\n"
        "       VELDA_FIS.EMPRESA E\n"
        " WHERE S.CODIGO_RETORNO_SEFAZ = D.CODIGO_RETORNO_SEFAZ AND E.CODIGO_EMPRESA = D.CODIGO_EMPRESA\n"
        "   AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(D.DATA_IMPORTACAO) = TRUNC(SYSDATE)\n"
        " ORDER BY D.DATA_IMPORTACAO"));
    // Except for the key and the description, a null setting of the category is read as 0, that
    // is, switched off. Code using these columns need not tell null from 0.
    q_CategoriaEntrada.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, NVL(RELACIONAR_DOCUMENTOS, 0) RELACIONAR_DOCUMENTOS,\n"
        "       NVL(DEVOLUCAO, 0) DEVOLUCAO, NVL(REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM,\n"
        "       NVL(UTILIZA_QUANTIDADE_CAIXA, 0) UTILIZA_QUANTIDADE_CAIXA, NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO,\n"
        "       NVL(SERVICOS, 0) SERVICOS, NVL(ID_MODALIDADE_TRANSPORTE, 0) ID_MODALIDADE_TRANSPORTE,\n"
        "       NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA, NVL(CONTRATO_DESPESA, 0) CONTRATO_DESPESA,\n"
        "       NVL(EXIGE_ORDEM_COMPRA_ANIMAIS, 0) EXIGE_ORDEM_COMPRA_ANIMAIS, NVL(IMPRIME_NOTA_DEVOLUCAO, 0) IMPRIME_NOTA_DEVOLUCAO,\n"
        "       NVL(FRETE, 0) FRETE, NVL(EMPENHO_FRETE, 0) EMPENHO_FRETE, NVL(OBJETO_CUSTO_FRETE, 0) OBJETO_CUSTO_FRETE,\n"
        "       NVL(PERMITIR_TRANSP_INTERESTADUAL, 0) PERMITIR_TRANSP_INTERESTADUAL,\n"
        "       NVL(OBTER_CONTA_DOC_REFERENCIADO, 0) OBTER_CONTA_DOC_REFERENCIADO,\n"
        "       NVL(INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0) INFORMAR_QTDE_AUX_MOV_ESTOQUE\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :SEQUENCIAL_CATEGORIA_ENTRADA"));
    // Called directly at the end of construction, when tables, controls and queries exist. During
    // a constructor C++ runs the version of this class, so an override in a derived screen would
    // not be reached from here.
    FormCreate(*this);
}

// Defined here, where report::Report is a complete type, because the pointer that owns the report
// has to be able to destroy it.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() = default;

// Stops the operation in either generation, so nothing after a call to it runs. The third
// generation throws the text itself for its caller to show or log; the older ones show it in a
// box, with the note's prefix in front, and then abort. The title is used only by the box.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Recusa(const QString& texto, const QString& titulo) {
    if (!segundaGeracao_) throw rtl::Exception(texto);
    ui::MessageBox(PrefixoNota() + texto, titulo, ui::MB_OK | ui::MB_ICONINFORMATION);
    rtl::Abort();
}

// Works in three steps: the column definitions, then CreateDataSet, then the handlers and formats
// of single fields, which are found by name. A new column belongs in the first step. The handlers
// come last, when the tables exist.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaTabelas() {
    // Both item tables are built from the same list, so a column added to kCamposItem appears in
    // both and rows can be copied between them by name.
    for (data::MemoryDataset* m : {&RxMemoryData, &RxMemoryDataAux})
        for (const CampoItem& c : kCamposItem) m->FieldDefs().Add(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    RxMTitulos.FieldDefs().Add(QStringLiteral("Fornecedor"), data::ftFloat);
    RxMTitulos.FieldDefs().Add(QStringLiteral("RazaoSocial"), data::ftString, 100);
    RxMTitulos.FieldDefs().Add(QStringLiteral("NumeroDuplicata"), data::ftString, 7);
    RxMTitulos.FieldDefs().Add(QStringLiteral("Valor"), data::ftFloat);
    RxMTitulos.FieldDefs().Add(QStringLiteral("Sequencial"), data::ftInteger);
    RxMTitulos.FieldDefs().Add(QStringLiteral("DataVencimento"), data::ftDate);
    RxMTitulos.FieldDefs().Add(QStringLiteral("Aprovado"), data::ftInteger);
    RxMTitulos.FieldDefs().Add(QStringLiteral("Adiantamento"), data::ftInteger);
    RxMTitulos.FieldDefs().Add(QStringLiteral("SequencialTitulo"), data::ftFloat);
    {
        auto& d = RxMemoryDocRelacionados.FieldDefs();
        d.Add(QStringLiteral("Nota"), data::ftFloat);
        d.Add(QStringLiteral("DataEmissao"), data::ftString, 100);
        d.Add(QStringLiteral("especie"), data::ftString, 7);
        d.Add(QStringLiteral("serie"), data::ftString, 19);
        // 44 is the length of the access key without the letters that stand before it in the Id
        // attribute.
        d.Add(QStringLiteral("chaveacesso"), data::ftString, 44);
        d.Add(QStringLiteral("Mod"), data::ftString, 20);
        d.Add(QStringLiteral("Valor"), data::ftString, 30);
        d.Add(QStringLiteral("NotaNaoEncontrada"), data::ftInteger);
        d.Add(QStringLiteral("sequencial_nota"), data::ftFloat);
        d.Add(QStringLiteral("tipo_doc"), data::ftString, 10);
        d.Add(QStringLiteral("situacao"), data::ftString, 30);
    }
    // ProdutoPara, CodigoAlmoxarifado and id_item tie a distribution row to its item row. The same
    // definitions serve the working table and its auxiliary copy.
    for (data::MemoryDataset* m : {&RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux}) {
        auto& d = m->FieldDefs();
        d.Add(QStringLiteral("CodigoContaContabil"), data::ftFloat);
        d.Add(QStringLiteral("ContaContabil"), data::ftString, 100);
        d.Add(QStringLiteral("CodigoObjetoCusto"), data::ftString, 7);
        d.Add(QStringLiteral("ObjetoCusto"), data::ftString, 19);
        d.Add(QStringLiteral("Valor"), data::ftFloat);
        d.Add(QStringLiteral("ProdutoPara"), data::ftString, 20);
        d.Add(QStringLiteral("CodigoAlmoxarifado"), data::ftFloat);
        d.Add(QStringLiteral("id_item"), data::ftInteger);
        // 1: appended by a proposal of the save (removed again when that save is refused).
        d.Add(QStringLiteral("PropostaGravacao"), data::ftInteger);
    }
    {
        auto& d = RxMemoryOrdemCompra.FieldDefs();
        d.Add(QStringLiteral("NUMERO_ORDEM_COMPRA"), data::ftString, 15);
        d.Add(QStringLiteral("ANO_ORDEM_COMPRA"), data::ftFloat);
        d.Add(QStringLiteral("CODIGO_EMPENHO"), data::ftFloat);
        d.Add(QStringLiteral("PRAZO_PAGAMENTO"), data::ftString, 40);
    }
    {
        auto& d = RxMemoryBO.FieldDefs();
        d.Add(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), data::ftFloat);
        d.Add(QStringLiteral("DATA"), data::ftDateTime);
        d.Add(QStringLiteral("SEQUENCIAL_PEDIDO"), data::ftFloat);
        d.Add(QStringLiteral("DESC_RECEPCAO_FISICA"), data::ftString, 3);
        d.Add(QStringLiteral("NF"), data::ftFloat);
        d.Add(QStringLiteral("TIPO_DEVOLUCAO"), data::ftString, 8);
    }
    {
        auto& d = RxMemoryOcAnimais.FieldDefs();
        d.Add(QStringLiteral("ID_NOTA_ENTRADA_ORD_COMP_GADO"), data::ftFloat);
        d.Add(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), data::ftFloat);
        d.Add(QStringLiteral("ID_ORDEM_COMPRA_GADO"), data::ftFloat);
        d.Add(QStringLiteral("PECUARISTA"), data::ftString, 100);
        d.Add(QStringLiteral("PROPRIEDADE"), data::ftString, 40);
        d.Add(QStringLiteral("VALOR_TOTAL"), data::ftFloat);
    }
    // Not stored but worked out from Adiantamento: 1 gives the text, anything else an empty one.
    // It exists only to feed the observation column of the title grid.
    RxMTitulos.AddField(QStringLiteral("AdiantamentoDescricao"), data::ftString, 40, data::fkCalculated);
    RxMTitulos.OnCalcFields = [this](data::Dataset&) {
        RxMTitulos.FieldByName(QStringLiteral("AdiantamentoDescricao"))
            ->SetAsString(RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->AsInteger() == 1 ? QStringLiteral("Adiantamento")
                                                                                                 : QString());
    };
    for (data::MemoryDataset* m : {&RxMemoryData, &RxMemoryDataAux, &RxMTitulos, &RxMemoryDocRelacionados,
                                   &RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux, &RxMemoryOrdemCompra, &RxMemoryBO,
                                   &RxMemoryOcAnimais})
        m->CreateDataSet();
    // Keeps the text list of chosen orders in step with the rows, both when one is added and when
    // one is removed. The second generation takes both handlers off again, because there the user
    // fills the list directly.
    RxMemoryOrdemCompra.AfterPost = [this](data::Dataset&) { montaListaOrdensCompra(); };
    RxMemoryOrdemCompra.AfterDelete = [this](data::Dataset&) { montaListaOrdensCompra(); };
    RxMemoryOcAnimais.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetDisplayFormat(QStringLiteral(",0.00"));
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetDisplayFormat(QStringLiteral(",0.00"));
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->OnChange = [this](data::Field& f) {
        RxMDistribuicaoCustoCodigoContaContabilChange(f);
    };
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->OnChange = [this](data::Field& f) {
        RxMDistribuicaoCustoCodigoObjetoCustoChange(f);
    };
    // The filter and post handlers of the distribution are attached here once; whether a filter is
    // in force is decided elsewhere, for instance when the item row changes.
    RxMDistribuicaoCusto.BeforePost = [this](data::Dataset& d) { RxMDistribuicaoCustoBeforePost(d); };
    RxMDistribuicaoCusto.OnFilterRecord = [this](data::Dataset& d, bool& a) { RxMDistribuicaoCustoFilterRecord(d, a); };
    RxMDistribuicaoCustoAux.OnFilterRecord = [this](data::Dataset& d, bool& a) { RxMDistribuicaoCustoAuxFilterRecord(d, a); };
    // A new item starts with its rates at 0 instead of null, so a tax the document does not
    // mention still has a number in its rate column.
    RxMemoryData.OnNewRecord = [this](data::Dataset&) {
        for (const char* c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
            RxMemoryData.FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
    };
    RxMemoryData.FieldByName(QStringLiteral("AliquotaIcms"))->SetDisplayFormat(QStringLiteral(",00.00"));
    RxMemoryData.FieldByName(QStringLiteral("AliquotaIPI"))->SetDisplayFormat(QStringLiteral(",00.00"));
    // The second generation shows PIS and COFINS with two decimals too.
    const QString formatoPisCofins = segundaGeracao_ ? QStringLiteral(",00.00") : QStringLiteral(",00.0000");
    RxMemoryData.FieldByName(QStringLiteral("AliquotaPis"))->SetDisplayFormat(formatoPisCofins);
    RxMemoryData.FieldByName(QStringLiteral("AliquotaCofins"))->SetDisplayFormat(formatoPisCofins);
    // Marks a new title as no advance and without a sequence, so only code that says otherwise
    // makes it one. The blue colour and the observation text both depend on this 0.
    RxMTitulos.OnNewRecord = [this](data::Dataset&) {
        RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->SetAsInteger(0);
        RxMTitulos.FieldByName(QStringLiteral("Sequencial"))->SetAsInteger(0);
    };
    RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetDisplayFormat(QStringLiteral("###,###,###,##0.00"));
    // From here on the item fields get their checks and their follow-up actions. These belong to
    // the table's fields; LigaColunasItens adds separate checks on some grid columns.
    RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->OnValidate = [this](data::Field& f) { RxMemoryDataProdutoParaValidate(f); };
    RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->OnChange = [this](data::Field& f) { RxMemoryDataProdutoParaChange(f); };
    RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->OnValidate = [this](data::Field& f) { RxMemoryDataUnidadeMaterialValidate(f); };
    RxMemoryData.FieldByName(QStringLiteral("FatorConversao"))->OnChange = [this](data::Field& f) { RxMemoryDataFatorConversaoChange(f); };
    RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->OnChange = [this](data::Field& f) { RxMTitulosFornecedorChange(f); };
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    campo("CfopPara")->OnValidate = [this](data::Field& f) { RxMemoryDataCfopParaValidate(f); };
    campo("IcmsPara")->OnValidate = [this](data::Field& f) { RxMemoryDataIcmsParaValidate(f); };
    campo("IcmsPara")->OnChange = [this](data::Field& f) { RxMemoryDataIcmsParaChange(f); };
    campo("IpiPara")->OnValidate = [this](data::Field& f) { RxMemoryDataIpiParaValidate(f); };
    campo("IpiPara")->OnChange = [this](data::Field& f) { RxMemoryDataIpiParaChange(f); };
    campo("CofinsPara")->OnValidate = [this](data::Field& f) { RxMemoryDataCofinsParaValidate(f); };
    campo("CofinsPara")->OnChange = [this](data::Field& f) { RxMemoryDataCofinsParaChange(f); };
    campo("NotaRemessa")->OnValidate = [this](data::Field& f) { RxMemoryDataNotaRemessaValidate(f); };
}

// Creates each container before what lies in it, as the parent is given at construction. The item
// grid needs its columns before LigaColunasItens and exibeColunaNotaRemessa can find them by field
// name. The measures written here are those of an NF-e in the third generation; the load and the
// derived screens move things afterwards.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaControles() {
    // The buttons of the inherited form get new meanings: the one for a new record prints the
    // divergences and the one for saving runs the import. B_NovoClick is therefore the report's
    // handler.
    B_Novo->SetCaption(QStringLiteral("&Imprimir Divergencias"));
    B_Novo->SetVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Importar"));
    // Both names point to the same inherited menu item, so hiding or showing one does it for the
    // other.
    ImprimirDivergencias1 = Novo1;
    Novo1->SetVisible(false);

    Panel_Dados = new ui::Panel(this, QStringLiteral("Panel_Dados"), this);
    Panel_Dados->SetBounds(0, 41, 900, 110);
    Panel_Dados->SetBevelOuter(ui::bvNone);
    lblDocumento = Rotulo(this, "lblDocumento", QStringLiteral("Nota Entrada"), Panel_Dados, 8, 8);
    L_Documento = Rotulo(this, "L_Documento", QString(), Panel_Dados, 100, 8);
    lblRemetente = Rotulo(this, "lblRemetente", QStringLiteral("Remetente"), Panel_Dados, 8, 28);
    L_Remetente = Rotulo(this, "L_Remetente", QString(), Panel_Dados, 100, 28);
    lblValor = Rotulo(this, "lblValor", QStringLiteral("Valor"), Panel_Dados, 8, 48);
    L_Valor = Rotulo(this, "L_Valor", QString(), Panel_Dados, 100, 48);
    lblData = Rotulo(this, "lblData", QStringLiteral("Data Entrada"), Panel_Dados, 420, 8);
    edt_Data = new ui::DateEdit(this, QStringLiteral("edt_Data"), Panel_Dados);
    edt_Data->SetBounds(540, 4, 100, 21);
    lblDataEmi = Rotulo(this, "lblDataEmi", QStringLiteral("Data Emissão"), Panel_Dados, 420, 34);
    edt_DataEmi = new ui::DateEdit(this, QStringLiteral("edt_DataEmi"), Panel_Dados);
    edt_DataEmi->SetBounds(540, 30, 100, 21);
    lblCategoriaEntrada = Rotulo(this, "lblCategoriaEntrada", QStringLiteral("Categoria de Entrada"), Panel_Dados, 420, 60);
    edt_CategoriaEntrada = new ui::Edit(this, QStringLiteral("edt_CategoriaEntrada"), Panel_Dados);
    edt_CategoriaEntrada->SetBounds(540, 56, 100, 21);
    edt_CategoriaEntrada->OnExit = [this](ui::Component& s) { edt_CategoriaEntradaExit(s); };
    edt_CategoriaEntrada->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { edt_CategoriaEntradaKeyDown(s, k, sh); };
    b_Pesquisa = new ui::SpeedButton(this, QStringLiteral("b_Pesquisa"), Panel_Dados);
    b_Pesquisa->SetBounds(644, 56, 23, 21);
    b_Pesquisa->SetCaption(QStringLiteral("..."));
    b_Pesquisa->OnClick = [this](ui::Component& s) { b_PesquisaClick(&s); };
    lblCategoria = Rotulo(this, "lblCategoria", QString(), Panel_Dados, 672, 60);
    btnVisualizaRegrasImpostos = new ui::SpeedButton(this, QStringLiteral("btnVisualizaRegrasImpostos"), Panel_Dados);
    btnVisualizaRegrasImpostos->SetBounds(680, 30, 110, 23);
    btnVisualizaRegrasImpostos->SetCaption(QStringLiteral("Regras Impostos"));
    btnVisualizaRegrasImpostos->SetHint(QStringLiteral("Visualizar Regras de Impostos"));
    btnVisualizaRegrasImpostos->SetShowHint(true);
    btnVisualizaRegrasImpostos->SetVisible(false);
    btnVisualizaRegrasImpostos->OnClick = [this](ui::Component& s) { btnVisualizaRegrasImpostosClick(s); };
    // The boxes of the category, right of the header: at most one shows at a time.
    auto caixa = [this](const char* nome, const QString& titulo) {
        auto* g = new ui::GroupBox(this, QString::fromLatin1(nome), this);
        g->SetCaption(titulo);
        g->SetBounds(902, 41, 224, 314);
        g->SetVisible(false);
        return g;
    };
    GBOrdemCompra = caixa("GBOrdemCompra", QStringLiteral("Ordem Compra"));
    GBBoletimOcorrencia = caixa("GBBoletimOcorrencia", QStringLiteral("Boletim Ocorrência"));
    GBOrdemCompraAnimais = caixa("GBOrdemCompraAnimais", QStringLiteral("Ordem Compra Animais"));
    GBContratoDespesas = caixa("GBContratoDespesas", QStringLiteral("Contrato Despesas"));
    auto botao = [this](const char* nome, const QString& texto, ui::Control* pai, int x, int y) {
        auto* b = new ui::SpeedButton(this, QString::fromLatin1(nome), pai);
        b->SetBounds(x, y, 60, 23);
        b->SetCaption(texto);
        return b;
    };
    // The columns are given as pairs of field and title, and each is 60 wide. The grid is for
    // reading only: rows come and go through the buttons above it.
    auto grade = [this](const char* nome, ui::Control* pai, data::DataSource* ds,
                        std::initializer_list<std::pair<const char*, const char*>> cols, int y, int altura) {
        auto* g = new ui::DBGrid(this, QString::fromLatin1(nome), pai);
        g->SetBounds(8, y, 208, altura);
        for (const auto& [campo, titulo] : cols) {
            ui::DBGridColumn* c = g->Columns.Add();
            c->FieldName = QString::fromLatin1(campo);
            c->Title.Caption = QString::fromUtf8(titulo);
            c->Width = 60;
        }
        g->SetReadOnly(true);
        g->SetDataSource(ds);
        return g;
    };
    b_add_ordem = botao("b_add_ordem", QStringLiteral("Adiciona"), GBOrdemCompra, 8, 20);
    b_exclui_ordem = botao("b_exclui_ordem", QStringLiteral("Exclui"), GBOrdemCompra, 72, 20);
    b_add_ordem->OnClick = [this](ui::Component& s) { b_add_ordemClick(s); };
    b_exclui_ordem->OnClick = [this](ui::Component& s) { b_exclui_ordemClick(s); };
    cxGridOrdemCompra = grade("cxGridOrdemCompra", GBOrdemCompra, &DS_OrdemCompra,
                              {{"ANO_ORDEM_COMPRA", "Ano"}, {"NUMERO_ORDEM_COMPRA", "Número"},
                               {"CODIGO_EMPENHO", "Conta Contábil"}, {"PRAZO_PAGAMENTO", "Prazo Pagamento"}},
                              48, 258);
    btnAdicionaBO = botao("btnAdicionaBO", QStringLiteral("Adiciona"), GBBoletimOcorrencia, 8, 20);
    btnExcluiBO = botao("btnExcluiBO", QStringLiteral("Exclui"), GBBoletimOcorrencia, 72, 20);
    btnAdicionaBO->OnClick = [this](ui::Component& s) { btnAdicionaBOClick(s); };
    btnExcluiBO->OnClick = [this](ui::Component& s) { btnExcluiBOClick(s); };
    cxGridBO = grade("cxGridBO", GBBoletimOcorrencia, &DS_BO,
                     {{"ID_BOLETIM_OCORRENCIA_DEV", "B.O."}, {"DATA", "Data"}, {"SEQUENCIAL_PEDIDO", "Pedido"},
                      {"NF", "N.F."}, {"TIPO_DEVOLUCAO", "Tipo Devolução"}},
                     48, 190);
    // Lies inside the occurrence box, so it can be seen only while that box is visible too.
    GBRegraFinanceira = new ui::GroupBox(this, QStringLiteral("GBRegraFinanceira"), GBBoletimOcorrencia);
    GBRegraFinanceira->SetCaption(QStringLiteral("Regra Financeira"));
    GBRegraFinanceira->SetBounds(8, 244, 208, 62);
    GBRegraFinanceira->SetVisible(false);
    cxDB_RegraFinanceira = new ui::RadioGroup(this, QStringLiteral("cxDB_RegraFinanceira"), GBRegraFinanceira);
    cxDB_RegraFinanceira->SetBounds(6, 18, 196, 38);
    cxDB_RegraFinanceira->SetColumns(2);
    cxDB_RegraFinanceira->SetItems({QStringLiteral("Reembolso"), QStringLiteral("Compensação")});
    btnAdicionaOcAnimais = botao("btnAdicionaOcAnimais", QStringLiteral("Adiciona"), GBOrdemCompraAnimais, 8, 20);
    btnExcluiOcAnimais = botao("btnExcluiOcAnimais", QStringLiteral("Exclui"), GBOrdemCompraAnimais, 72, 20);
    btnAdicionaOcAnimais->OnClick = [this](ui::Component& s) { btnAdicionaOcAnimaisClick(s); };
    btnExcluiOcAnimais->OnClick = [this](ui::Component& s) { btnExcluiOcAnimaisClick(s); };
    cxGridOcAnimais = grade("cxGridOcAnimais", GBOrdemCompraAnimais, &DS_OcAnimais,
                            {{"ID_ORDEM_COMPRA_GADO", "Número"}, {"PECUARISTA", "Pecuarista"},
                             {"PROPRIEDADE", "Propriedade"}, {"VALOR_TOTAL", "Valor Total"}},
                            48, 258);
    // The expense contract and the contract instalment the note pays.
    pnlContrato = new ui::Panel(this, QStringLiteral("pnlContrato"), GBContratoDespesas);
    pnlContrato->SetBounds(4, 16, 216, 150);
    pnlContrato->SetBevelOuter(ui::bvNone);
    Rotulo(this, "lblContrato", QStringLiteral("Contrato"), pnlContrato, 4, 6);
    edtContrato = new ui::Edit(this, QStringLiteral("edtContrato"), pnlContrato);
    edtContrato->SetBounds(70, 2, 80, 21);
    edtContrato->SetAlignment(ui::taRightJustify);
    btnContrato = botao("btnContrato", QStringLiteral("..."), pnlContrato, 154, 1);
    btnContrato->SetWidth(23);
    txtContrato = Rotulo(this, "txtContrato", QString(), pnlContrato, 4, 30);
    Rotulo(this, "lblParcela", QStringLiteral("Parcela"), pnlContrato, 4, 56);
    edtParcela = new ui::Edit(this, QStringLiteral("edtParcela"), pnlContrato);
    edtParcela->SetBounds(70, 52, 80, 21);
    // Disabled from the start, so no instalment can be typed before other code enables it.
    edtParcela->SetEnabled(false);
    btnParcela = botao("btnParcela", QStringLiteral("..."), pnlContrato, 154, 51);
    btnParcela->SetWidth(23);
    txtValor = Rotulo(this, "txtValor", QString(), pnlContrato, 4, 80);
    Rotulo(this, "lblVencimento", QStringLiteral("Vencimento"), pnlContrato, 4, 106);
    edtDataVencimento = new ui::DateEdit(this, QStringLiteral("edtDataVencimento"), pnlContrato);
    edtDataVencimento->SetBounds(70, 102, 100, 21);
    btnContrato->OnClick = [this](ui::Component& s) { btnContratoClick(s); };
    btnParcela->OnClick = [this](ui::Component& s) { btnParcelaClick(s); };
    edtContrato->OnExit = [this](ui::Component& s) { edtContratoExit(s); };
    edtParcela->OnExit = [this](ui::Component& s) { edtParcelaExit(s); };
    edtDataVencimento->OnExit = [this](ui::Component& s) { edtDataVencimentoExit(s); };
    // The key does the same as the button and respects its state: with the button disabled, F3
    // does nothing. The instalment field below follows the same rule.
    edtContrato->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3 && btnContrato->Enabled()) btnContrato->Click();
    };
    edtParcela->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3 && btnParcela->Enabled()) btnParcela->Click();
    };
    btnPreview = new ui::SpeedButton(this, QStringLiteral("btnPreview"), Panel_Dados);
    btnPreview->SetBounds(680, 4, 90, 25);
    btnPreview->SetCaption(QStringLiteral("&DANFE"));
    btnPreview->OnClick = [this](ui::Component& s) { btnPreviewClick(s); };
    lbPreenchimento = Rotulo(this, "lbPreenchimento",
                             QStringLiteral("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos"),
                             Panel_Dados, 8, 86);
    // A changed entry date affects both the hint about what is still to be filled in and the
    // decision on automatic tax rules, so both are worked out again.
    edt_Data->OnChange = [this](ui::Component&) {
        AtualizaLbPreenchimento();
        HabilitaDesabilitaImpostoEntradaAutomatico();
    };
    edt_CategoriaEntrada->OnChange = [this](ui::Component& s) { edt_CategoriaEntradaChange(s); };

    pTituloPagar = new ui::Panel(this, QStringLiteral("pTituloPagar"), this);
    pTituloPagar->SetBounds(0, 360, 566, 200);
    pTituloPagar->SetBevelOuter(ui::bvNone);
    grpTitulos = new ui::GroupBox(this, QStringLiteral("grpTitulos"), pTituloPagar);
    grpTitulos->SetCaption(QStringLiteral("Títulos a Pagar"));
    grpTitulos->SetBounds(4, 4, 560, 190);
    sbInserirTitulo = new ui::SpeedButton(this, QStringLiteral("sbInserirTitulo"), grpTitulos);
    sbInserirTitulo->SetBounds(8, 20, 100, 23);
    sbInserirTitulo->SetCaption(QStringLiteral("Inclui Titulo"));
    sbInserirTitulo->OnClick = [this](ui::Component& s) { sbInserirTituloClick(s); };
    sbExcluirTitulo = new ui::SpeedButton(this, QStringLiteral("sbExcluirTitulo"), grpTitulos);
    sbExcluirTitulo->SetBounds(112, 20, 100, 23);
    sbExcluirTitulo->SetCaption(QStringLiteral("Exclui Titulo"));
    sbExcluirTitulo->OnClick = [this](ui::Component& s) { sbExcluirTituloClick(s); };
    cxGrid2DBTableView1 = new ui::DBGrid(this, QStringLiteral("cxGrid2DBTableView1"), grpTitulos);
    cxGrid2DBTableView1->SetBounds(8, 48, 544, 134);
    auto coluna = [this](const char* campo, const QString& titulo, int largura) {
        ui::DBGridColumn* c = cxGrid2DBTableView1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = titulo;
        c->Width = largura;
    };
    coluna("Fornecedor", QStringLiteral("Fornecedor"), 70);
    coluna("RazaoSocial", QStringLiteral("Razão Social"), 200);
    coluna("DataVencimento", QStringLiteral("Data Vencimento"), 100);
    coluna("Valor", QStringLiteral("Valor"), 90);
    coluna("AdiantamentoDescricao", QStringLiteral("Observação"), 90);
    // Advance rows in blue; a selected row black on the window colour.
    cxGrid2DBTableView1->OnDrawColumnCell = [](ui::DBGridDrawArgs& a) {
        // The advance test comes last on purpose of order: a selected row is first set to black on
        // the window colour, and if it is an advance its text then turns blue. Swapping the two
        // tests would hide advances on the selected row.
        if (a.State & ui::gdSelected) {
            a.Canvas.Font.Color = ui::clBlack;
            a.Canvas.Brush.Color = ui::clWindow;
        }
        if (a.FieldValue(QStringLiteral("Adiantamento")).toString() == QLatin1String("1")) a.Canvas.Font.Color = ui::clBlue;
    };
    cxGrid2DBTableView1->SetDataSource(&DS_Titulos);
    // The handler gets readOnly by reference and decides, each time an editor opens, whether that
    // cell may be changed.
    cxGrid2DBTableView1->OnInitEdit = [this](ui::DBGrid& g, ui::DBGridColumn* c, bool& readOnly) {
        cxGrid2DBTableView1InitEdit(g, c, readOnly);
    };

    grpDocReferenciados = new ui::GroupBox(this, QStringLiteral("grpDocReferenciados"), this);
    grpDocReferenciados->SetCaption(QStringLiteral("Documentos Referenciados"));
    grpDocReferenciados->SetBounds(570, 364, 326, 190);
    pnlDocRefNaoEncontrado = new ui::Panel(this, QStringLiteral("pnlDocRefNaoEncontrado"), grpDocReferenciados);
    pnlDocRefNaoEncontrado->SetBounds(8, 144, 310, 18);
    pnlDocRefNaoEncontrado->SetBevelOuter(ui::bvNone);
    lbDocRefNaoEncontrado = Rotulo(this, "lbDocRefNaoEncontrado",
                                   QStringLiteral("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada"),
                                   pnlDocRefNaoEncontrado, 0, 2);
    lbDocRefNaoEncontrado->SetAutoSize(false);
    lbDocRefNaoEncontrado->SetBounds(0, 2, 310, 14);
    lbDocRefNaoEncontrado->SetFontColor(ui::clRed);
    pnlDocRefNaoEncontradoSaida = new ui::Panel(this, QStringLiteral("pnlDocRefNaoEncontradoSaida"), grpDocReferenciados);
    pnlDocRefNaoEncontradoSaida->SetBounds(8, 166, 310, 18);
    pnlDocRefNaoEncontradoSaida->SetBevelOuter(ui::bvNone);
    lbDocRefNaoEncontradoSaida = Rotulo(this, "lbDocRefNaoEncontradoSaida",
                                        QStringLiteral("Documento referenciado como Nota de Saída não autorizado."),
                                        pnlDocRefNaoEncontradoSaida, 0, 2);
    lbDocRefNaoEncontradoSaida->SetFontColor(ui::clBlue);
    // Both notes stay hidden at the start, and FormShow hides them again after its load.
    pnlDocRefNaoEncontrado->SetVisible(false);
    pnlDocRefNaoEncontradoSaida->SetVisible(false);
    cxGridDBTableView1 = new ui::DBGrid(this, QStringLiteral("cxGridDBTableView1"), grpDocReferenciados);
    cxGridDBTableView1->SetBounds(8, 18, 310, 122);
    // Only the document type can be edited. NotaNaoEncontrada and situacao are hidden columns,
    // present in the grid but not shown.
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Nota", "Nota"}, {"DataEmissao", "Data Emissão"}, {"especie", "Espécie"}, {"serie", "Série"},
             {"chaveacesso", "Chave Acesso"}, {"Mod", "Modelo"}, {"tipo_doc", "Tipo Doc."},
             {"NotaNaoEncontrada", "NotaNaoEncontrada"}, {"situacao", "situacao"}}) {
        ui::DBGridColumn* c = cxGridDBTableView1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        // The comparison goes through string_view because two plain C strings compared with ==
        // would compare addresses, not letters.
        c->Width = campo == std::string_view("chaveacesso") ? 120 : 50;
        c->ReadOnly = campo != std::string_view("tipo_doc");
        c->Visible = campo != std::string_view("NotaNaoEncontrada") && campo != std::string_view("situacao");
    }
    cxGridDBTableView1->SetDataSource(&DS_DocRelacionados);
    cxGridDBTableView1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { cxGridDBTableView1CustomDrawCell(a); };

    // The item rows, DE beside PARA; the proposal of the category exit fills them.
    cxGrid1DBBandedTableView1 = new ui::DBGrid(this, QStringLiteral("cxGrid1DBBandedTableView1"), this);
    cxGrid1DBBandedTableView1->SetBounds(4, 155, 892, 200);
    // This set serves the second and third generations; the first one clears it and adds its own.
    // Titles may repeat, such as the two descriptions, so code has to find a column by its field
    // name.
    const std::pair<const char*, const char*> colunas[] = {
        {"ProdutoDe", "Código"},        {"ProdutoDescricao", "Descrição"}, {"ProdutoQtde", "Qtde"},
        {"ProdutoValor", "Valor"},      {"UnidadeMedida", "Und"},          {"ProdutoPara", "Material"},
        {"DescricaoProdutoPara", "Descrição"}, {"UnidadeMaterial", "Und Compra"}, {"FatorConversao", "Fator"},
        {"QuantidadeConvertida", "Qtde Convertida"}, {"CodigoAlmoxarifado", "Almoxarifado"}, {"CfopDe", "CFOP DE"},      {"CfopPara", "CFOP PARA"},
        {"IcmsDe", "ICMS DE"},          {"IcmsPara", "ICMS PARA"},         {"IpiDe", "IPI DE"},
        {"IpiPara", "IPI PARA"},        {"CofinsDe", "PIS/COFINS DE"},     {"CofinsPara", "PIS/COFINS PARA"},
        {"AliquotaIcms", "Alíq."},      {"ReducaoIcms", "% Redução"},      {"AliquotaIPI", "Alíq.IPI"},
        {"AliquotaPis", "Alíq.PIS"},    {"AliquotaCofins", "Alíq.COF"},    {"QtdeCxPc", "Qtde Cx/Pç"},
        {"QuantidadeCompra", "Qtde Compra"}, {"NotaRemessa", "Nota Remessa"},
    };
    for (const auto& [campo, titulo] : colunas) {
        ui::DBGridColumn* c = cxGrid1DBBandedTableView1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = 70;
    }
    // Needs all columns in place, since it goes through them once and attaches the editors by
    // field name.
    LigaColunasItens();
    cxGrid1DBBandedTableView1->SetDataSource(&DS_Itens);
    // F3 clicks the button of the CFOP, ICMS, IPI and PIS/COFINS PARA cells.
    cxGrid1DBBandedTableView1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key != ui::VK_F3) return;
        // The first generation's F3 serves an NF-e only.
        if (primeiraGeracao_ && TipoDocumento != QLatin1String("NFe")) return;
        data::Field* f = cxGrid1DBBandedTableView1->SelectedField();
        // Without a selected field, or with one that has no column here, the key is ignored.
        ui::DBGridColumn* c = f ? ColunaItem(f->FieldName()) : nullptr;
        if (!c) return;
        const QString campo = c->FieldName;
        if (campo == QLatin1String("CfopPara") || campo == QLatin1String("IcmsPara") || campo == QLatin1String("IpiPara") ||
            campo == QLatin1String("CofinsPara"))
            c->ClickButton();
    };
    // These two columns start hidden. The test is needed because a generation's column set need
    // not contain every field.
    for (const char* c : {"QtdeCxPc", "ReducaoIcms"})
        if (ui::DBGridColumn* col = ColunaItem(QString::fromLatin1(c))) col->Visible = false;
    // Applied once here, so the remittance column already follows its flag before any category is
    // chosen.
    exibeColunaNotaRemessa();

    // The chosen purchase orders, as every consumer reads them.
    Memo_OrdemCompra = new ui::Memo(this, QStringLiteral("Memo_OrdemCompra"), Panel_Dados);
    Memo_OrdemCompra->SetBounds(800, 4, 90, 60);
    Memo_OrdemCompra->SetVisible(false);
    Memo_OrdemCompra->SetEnabled(false);

    // The cost distribution of a direct-application item (filled by the later steps of the import).
    GBDistribuicao = new ui::GroupBox(this, QStringLiteral("GBDistribuicao"), this);
    GBDistribuicao->SetCaption(QStringLiteral("Distribuição Financeira"));
    GBDistribuicao->SetBounds(902, 364, 224, 190);
    GBDistribuicao->SetVisible(false);
    BIncluirDistribuicao = new ui::SpeedButton(this, QStringLiteral("BIncluirDistribuicao"), GBDistribuicao);
    BIncluirDistribuicao->SetBounds(8, 18, 208, 23);
    BIncluirDistribuicao->SetCaption(QStringLiteral("Inclui Distribuição Financeira"));
    BIncluirDistribuicao->OnClick = [this](ui::Component& s) { BIncluirDistribuicaoClick(s); };
    BExcluirDistribuicao = new ui::SpeedButton(this, QStringLiteral("BExcluirDistribuicao"), GBDistribuicao);
    BExcluirDistribuicao->SetBounds(8, 44, 208, 23);
    BExcluirDistribuicao->SetCaption(QStringLiteral("Exclui Distribuição Financeira"));
    BExcluirDistribuicao->OnClick = [this](ui::Component& s) { BExcluirDistribuicaoClick(s); };
    cxGrid5DBTableView1 = new ui::DBGrid(this, QStringLiteral("cxGrid5DBTableView1"), GBDistribuicao);
    cxGrid5DBTableView1->SetBounds(8, 70, 208, 112);
    // Codes and the amount can be typed, while the two name columns are only shown. Both code
    // columns carry a lookup button that opens the search for that code.
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CodigoContaContabil", "Código"}, {"ContaContabil", "Conta Contábil"},
             {"CodigoObjetoCusto", "Código"}, {"ObjetoCusto", "Objeto Custo"}, {"Valor", "Valor"}}) {
        ui::DBGridColumn* c = cxGrid5DBTableView1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = 60;
        const std::string_view nome(campo);
        if (nome == "ContaContabil" || nome == "ObjetoCusto") c->ReadOnly = true;
        if (nome == "CodigoContaContabil") {
            c->Kind = ui::GridColumnKind::ButtonEdit;
            c->OnButtonClick = [this](ui::GridColumnCore*) { cxGrid5DBCodigoContaContabilPropertiesButtonClick(*cxGrid5DBTableView1); };
        } else if (nome == "CodigoObjetoCusto") {
            c->Kind = ui::GridColumnKind::ButtonEdit;
            c->OnButtonClick = [this](ui::GridColumnCore*) { cxGrid5DBCodObjetoCustoPropertiesButtonClick(*cxGrid5DBTableView1); };
        }
    }
    cxGrid5DBTableView1->SetDataSource(&DS_Distribuicao);
    // F3 opens the lookup of the selected code column; on the other columns and without a selected
    // field it does nothing.
    cxGrid5DBTableView1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        data::Field* f = cxGrid5DBTableView1->SelectedField();
        if (key == ui::VK_F3 && f) {
            if (f->FieldName() == QLatin1String("CodigoContaContabil")) cxGrid5DBCodigoContaContabilPropertiesButtonClick(*cxGrid5DBTableView1);
            else if (f->FieldName() == QLatin1String("CodigoObjetoCusto")) cxGrid5DBCodObjetoCustoPropertiesButtonClick(*cxGrid5DBTableView1);
        }
    };
    // The menu offers the same two actions as the buttons above the grid and gives them shortcuts.
    // The entry for changing a row is created but kept hidden.
    PopupMenuDistribuicao = new ui::PopupMenu(this, QStringLiteral("PopupMenuDistribuicao"));
    PopupMenuDistribuicao->AddItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"),
                                   [this](ui::Component& s) { BIncluirDistribuicaoClick(s); });
    ui::MenuItem* modifica = PopupMenuDistribuicao->AddItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"));
    modifica->SetVisible(false);
    PopupMenuDistribuicao->AddItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"),
                                   [this](ui::Component& s) { BExcluirDistribuicaoClick(s); });
    cxGrid5DBTableView1->SetPopupMenu(PopupMenuDistribuicao);
    // Moving to an item of direct application limits the distribution rows to that item's material
    // and shows the box. For other items the box is hidden, and in the first generation it is
    // never shown from here. It runs on every move between rows, so it should stay quick.
    RxMemoryData.AfterScroll = [this](data::Dataset&) {
        const bool direta = RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() == 1;
        if (direta) {
            RxMDistribuicaoCusto.SetFilter(QStringLiteral("ProdutoPara = ") +
                                           RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString());
            RxMDistribuicaoCusto.SetFiltered(true);
        }
        GBDistribuicao->SetVisible(direta && !primeiraGeracao_);
    };
}

// The item grid's editors: lookup buttons, the checks of typed values and the columns only shown.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaColunasItens() {
    // Works by field name and not by position, since the generations have different columns in a
    // different order. It has to be called again whenever the columns are rebuilt, as the first
    // generation does, because the handlers live on the column objects.
    for (int i = 0; i < cxGrid1DBBandedTableView1->Columns.Count(); ++i) {
        ui::DBGridColumn* c = cxGrid1DBBandedTableView1->Columns[i];
        const QString campo = c->FieldName;
        if (campo == QLatin1String("ProdutoPara")) {
            c->Kind = ui::GridColumnKind::ButtonEdit;
            c->OnButtonClick = [this](ui::GridColumnCore*) { cxGrid1DBBandedTableView1Column2PropertiesButtonClick(cxGrid1DBBandedTableView1); };
            c->OnValidate = [this](ui::GridColumnCore*, QVariant& v, QString& t, bool& e) {
                cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(v, t, e);
            };
        } else if (campo == QLatin1String("UnidadeMaterial")) {
            c->Kind = ui::GridColumnKind::ButtonEdit;
            c->OnButtonClick = [this](ui::GridColumnCore*) {
                cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(cxGrid1DBBandedTableView1);
            };
        } else if (campo == QLatin1String("CfopPara") || campo == QLatin1String("IcmsPara") ||
                   campo == QLatin1String("IpiPara") || campo == QLatin1String("CofinsPara") ||
                   campo == QLatin1String("NotaRemessa")) {
            c->Kind = ui::GridColumnKind::ButtonEdit;
            // The field name is captured by copy: the handler runs long after this loop turn, when
            // the loop's own variable is gone. One handler serves five columns and picks the
            // lookup by that name.
            c->OnButtonClick = [this, campo](ui::GridColumnCore*) {
                ui::Component* s = cxGrid1DBBandedTableView1;
                if (campo == QLatin1String("CfopPara")) cxGrid1DBBandedTableView1Column8PropertiesButtonClick(s);
                else if (campo == QLatin1String("IcmsPara")) cxGrid1DBBandedTableView1Column10PropertiesButtonClick(s);
                else if (campo == QLatin1String("IpiPara")) cxGrid1DBBandedTableView1Column12PropertiesButtonClick(s);
                else if (campo == QLatin1String("CofinsPara")) cxGrid1DBBandedTableView1Column14PropertiesButtonClick(s);
                else cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(s);
            };
        } else if (campo == QLatin1String("ReducaoIcms")) {
            // The reduction has no lookup button, only a check of the typed value.
            c->OnValidate = [this](ui::GridColumnCore*, QVariant& v, QString& t, bool& e) {
                cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(v, t, e);
            };
        } else if (campo == QLatin1String("CodigoAlmoxarifado")) {
            c->Kind = ui::GridColumnKind::ButtonEdit;
            c->OnButtonClick = [this](ui::GridColumnCore*) {
                cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(cxGrid1DBBandedTableView1);
            };
        }
    }
    // What the supplier sent and what is calculated can be read but not typed over. ColunaItem
    // gives null for a column the current generation lacks, such as QuantidadeCompra in the first
    // one, and it is then skipped.
    for (const char* c : {"ProdutoDe", "ProdutoDescricao", "CfopDe", "IcmsDe", "IpiDe", "CofinsDe", "QuantidadeConvertida", "QuantidadeCompra"})
        if (ui::DBGridColumn* col = ColunaItem(QString::fromLatin1(c))) col->ReadOnly = true;
}

// Sets the starting state of the import. The last line creates the tax rule screen owned by this
// form and stores it in the shared pointer, so the newest import screen is the one that pointer
// belongs to.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormCreate(ui::Component& sender) {
    TF_DetailGrid5::FormCreate(sender);
    // Stays 0 until a load has run to its end, where CarregaDadosNotaFiscal sets it to 1.
    Confere = 0;
    ExisteRegraCTE = false;
    ExisteRegraNFE = false;
    // The older generations leave the shared flag as it is.
    if (!segundaGeracao_) ImportacaoAutomatica = false;
    F_Nota_Entrada_Detalhe_Item_RegrasImposto = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(this);
}

// The document must already be parsed, as the load only reads from it. The tax rule decision comes
// before the load, and the load ends by arranging the columns according to it. The two notes are
// hidden after the load, so one shown while the related documents were read does not stay.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
    pnlDocRefNaoEncontrado->SetVisible(false);
    pnlDocRefNaoEncontradoSaida->SetVisible(false);
    vCategoriaServico = 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // Closing destroys the form, so a caller must not use its pointer afterwards. The action is
    // set before the inherited handler so that this one still has the last word.
    action = ui::caFree;
    TF_DetailGrid5::FormClose(sender, action);
}

// The path starts below the document's root, so NFe has to be a child of the root, as in the
// envelope that also carries the authorisation. When a step is not there the node is empty and
// every text read from it is "", without an error.
TNoXML TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InfNFe() const {
    return XMLDocument1.Documento().Raiz().No(QStringLiteral("NFe/infNFe"));
}

// The CT-e counterpart, with the same rule: CTe lies directly below the root.
TNoXML TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InfCte() const {
    return XMLDocument1.Documento().Raiz().No(QStringLiteral("CTe/infCte"));
}

// Parses the document and reads just the two parties, which lets the caller find supplier and
// company before the screen is shown. Any species other than "NFE" is read as a CT-e. A text that
// is no XML raises its error from the first line.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const QString& sEspecie) {
    XMLDocument1.SetActive(true);
    const bool nfe = sEspecie == QLatin1String("NFE");
    const TNoXML inf = nfe ? InfNFe() : InfCte();
    CNPJDestinatario = inf.Texto(QStringLiteral("dest/CNPJ"));
    // A recipient or emitter who is a person has a CPF instead of a CNPJ, and it goes into the
    // same variable. The emitter's CPF is accepted only for an NF-e and not in the first
    // generation.
    if (CNPJDestinatario.isEmpty()) CNPJDestinatario = inf.Texto(QStringLiteral("dest/CPF"));
    CNPJEmitente = inf.Texto(QStringLiteral("emit/CNPJ"));
    if (nfe && CNPJEmitente.isEmpty() && !primeiraGeracao_) CNPJEmitente = inf.Texto(QStringLiteral("emit/CPF"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaLbPreenchimento() {
    // The first generation has no such hint.
    if (primeiraGeracao_) {
        lbPreenchimento->SetVisible(false);
        return;
    }
    // The hint stays as long as the date is empty or the category is not a number other than 0.
    // With a date, "12" hides it, whereas "", "0" and "abc" keep it visible.
    bool ok = false;
    const int categoria = edt_CategoriaEntrada->Text().trimmed().toInt(&ok);
    lbPreenchimento->SetVisible(edt_Data->IsEmpty() || !ok || categoria == 0);
}

// Loads the parsed document into the screen in this order: old rows out, header values from the
// XML, layout by document type, the emitter's entity from the database, then titles and related
// documents. The item table is only emptied here; its rows come later, when the category is left.
// An entity that is not registered stops the load halfway, before titles are made and before
// Confere becomes 1.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal() {
    if (!segundaGeracao_) {
        Q_FormatoST.Close();
        Q_FormatoST.Open();
    }
    // The numbering of titles begins again with each document.
    contadorTitulo_ = 1;

    edt_CategoriaEntrada->SetText(QString());
    DataEmissao.clear();
    edt_DataEmi->SetText(QString());
    // From here on the type is "NFe" or "CTe" in mixed case, while nEspecie is in capitals.
    // Comparisons have to use the spelling of the variable they test.
    TipoDocumento = nEspecie == QLatin1String("NFE") ? QStringLiteral("NFe") : QStringLiteral("CTe");
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    // Titles are shown and edited here only for a CT-e.
    pTituloPagar->SetVisible(!nfe);

    // The same form can load more than once, so rows of the previous document are taken out first.
    for (data::MemoryDataset* m : {&RxMemoryData, &RxMDistribuicaoCusto, &RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais})
        m->EmptyTable();
    Q_ParametrosMateriais.Close();
    Q_ParametrosMateriais.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    Q_ParametrosMateriais.Open();

    if (nfe) {
        const TNoXML inf = InfNFe();
        // The parties are read again although ExecutaWS has read them, with the same preference of
        // CNPJ over CPF, so the load does not depend on values a caller may have changed in
        // between.
        CNPJEmitente = inf.Texto(QStringLiteral("emit/CNPJ"));
        if (CNPJEmitente.isEmpty() && !primeiraGeracao_) CNPJEmitente = inf.Texto(QStringLiteral("emit/CPF"));
        CNPJDestinatario = inf.Texto(QStringLiteral("dest/CNPJ"));
        if (CNPJDestinatario.isEmpty()) CNPJDestinatario = inf.Texto(QStringLiteral("dest/CPF"));
        ChaveAcessoNFe = inf.Atributo(QStringLiteral("Id"));
        // The emission date arrives with time and zone in the XML; DataDoXML gives the text that
        // goes into the date field. The outcome "//" is tested further down as the sign of no
        // date.
        DataEmissao = DataDoXML(inf.Texto(QStringLiteral("ide/dhEmi")));
        NumeroNota = inf.Texto(QStringLiteral("ide/nNF"));
        Serie = inf.Texto(QStringLiteral("ide/serie"));
        Especie = inf.Texto(QStringLiteral("ide/mod"));
        // The totals stay texts exactly as the document writes them, with a point as decimal sign.
        // A total that is absent is "", not "0".
        const TNoXML tot = inf.No(QStringLiteral("total/ICMSTot"));
        DespesasAcessorias = tot.Texto(QStringLiteral("vOutro"));
        ValorTotal = tot.Texto(QStringLiteral("vNF"));
        Descontos = tot.Texto(QStringLiteral("vDesc"));
        TotalProdutos = tot.Texto(QStringLiteral("vProd"));
        ValorIPINota = tot.Texto(QStringLiteral("vIPI"));
        ValorFrete = tot.Texto(QStringLiteral("vFrete"));
        SubstituicaoICMS = tot.Texto(QStringLiteral("vST"));
        PesoBruto.clear();
        PesoLiquido.clear();
        EspVol.clear();
        // With several volumes each one replaces the values of the one before, so those of the
        // last remain. The clearing above makes sure a document without volumes does not keep
        // older ones.
        for (const TNoXML& vol : inf.Nos(QStringLiteral("transp/vol"))) {
            PesoBruto = vol.Texto(QStringLiteral("pesoB"));
            PesoLiquido = vol.Texto(QStringLiteral("pesoL"));
            EspVol = vol.Texto(QStringLiteral("esp"));
        }
        PlacaTransporte = inf.Texto(QStringLiteral("transp/veicTransp/placa"));
        UFTransportadora = inf.Texto(QStringLiteral("transp/transporta/UF"));
    } else {
        // A CT-e has no goods totals, weights or vehicle to take over, so those variables get "0"
        // or are emptied. Leaving them out would keep the values of an NF-e loaded earlier.
        const TNoXML inf = InfCte();
        CNPJEmitente = inf.Texto(QStringLiteral("emit/CNPJ"));
        CNPJDestinatario = inf.Texto(QStringLiteral("dest/CNPJ"));
        if (CNPJDestinatario.isEmpty()) CNPJDestinatario = inf.Texto(QStringLiteral("dest/CPF"));
        ChaveAcessoNFe = inf.Atributo(QStringLiteral("Id"));
        // The Id is three letters followed by the 44 digits of the key, 47 characters together;
        // dropping the first three leaves the key. A text of another length is kept as it is.
        if (ChaveAcessoNFe.size() == 47) ChaveAcessoNFe = ChaveAcessoNFe.mid(3);
        DataEmissao = DataDoXML(inf.Texto(QStringLiteral("ide/dhEmi")));
        NumeroNota = inf.Texto(QStringLiteral("ide/nCT"));
        Serie = inf.Texto(QStringLiteral("ide/serie"));
        // The model number of the CT-e is fixed here, while an NF-e brings its own in ide/mod.
        Especie = QStringLiteral("57");
        DespesasAcessorias = QStringLiteral("0");
        // The value of the note is the total of the transport service, and valorServico receives
        // the same amount.
        ValorTotal = inf.Texto(QStringLiteral("vPrest/vTPrest"));
        Descontos = QStringLiteral("0");
        TotalProdutos = QStringLiteral("0");
        valorServico = ValorTotal;
        ValorIPI = QStringLiteral("0");
        ValorIPINota = QStringLiteral("0");
        ValorFrete = QStringLiteral("0");
        SubstituicaoICMS = QStringLiteral("0");
        PesoBruto = PesoLiquido = EspVol = QStringLiteral("0");
        PlacaTransporte.clear();
        UFTransportadora.clear();
        // Start and end of the transport are read only for a CT-e; they describe the route, not
        // the addresses of the parties.
        cMunicipioOrigem = inf.Texto(QStringLiteral("ide/cMunIni"));
        cMunicipioDestino = inf.Texto(QStringLiteral("ide/cMunFim"));
        UFIni = inf.Texto(QStringLiteral("ide/UFIni"));
        UFFim = inf.Texto(QStringLiteral("ide/UFFim"));
    }
    btnPreview->SetVisible(nfe);
    grpDocReferenciados->SetVisible(!nfe);
    if (segundaGeracao_) {
        // The item grid leaves the CT-e's titles and related documents more room.
        cxGrid1DBBandedTableView1->SetHeight(nfe ? 262 : 135);
        if (!nfe) {
            // The CT-e's boxes follow the shorter grid.
            const int topo = cxGrid1DBBandedTableView1->Top() + cxGrid1DBBandedTableView1->Height() + 5;
            pTituloPagar->SetTop(topo);
            grpDocReferenciados->SetTop(topo + 4);
            GBDistribuicao->SetTop(topo + 4);
        }
        // The order list sits on the header panel, for an NF-e only.
        Memo_OrdemCompra->SetVisible(nfe);
        // The label and the two buttons belong to the derived class, so this class finds them by
        // component name. If one does not exist the cast gives null and it is skipped.
        if (ui::Control* c = dynamic_cast<ui::Control*>(FindComponent(QStringLiteral("Label2")))) c->SetVisible(nfe);
        if (ui::Control* c = dynamic_cast<ui::Control*>(FindComponent(QStringLiteral("B_OrdemCompra")))) c->SetVisible(nfe);
        if (ui::Control* c = dynamic_cast<ui::Control*>(FindComponent(QStringLiteral("B_LimpaOC")))) c->SetVisible(nfe);
    }

    // The emitter's entity: by the supplier the caller found, else by the emitter's CNPJ.
    Q_Entidade.Close();
    // The text is rebuilt at each load because the condition changes. The parameter filled below
    // has to match the condition chosen here, so both tests on codigo_fornecedor must stay the
    // same.
    Q_Entidade.SQL().SetText(kSqlEntidade + (codigo_fornecedor != 0 ? QStringLiteral("   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")
                                                                     : QStringLiteral("   AND E.CPF_CNPJ = :CNPJ")));
    if (codigo_fornecedor != 0)
        Q_Entidade.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigo_fornecedor);
    else
        Q_Entidade.ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJEmitente);
    Q_Entidade.Open();
    // Whoever runs the load, it ends here without an entity. A box would block a run that nobody
    // watches, hence the exception in that case.
    if (Q_Entidade.IsEmpty()) {
        // The Multi CT-e generation runs with nobody at the screen: the text goes to its row's log.
        if (ImportacaoAutomaticaMultiCTe) throw rtl::Exception(QStringLiteral("Entidade não cadastrada"));
        ui::MessageBox(QStringLiteral("Entidade não cadastrada"), QStringLiteral("Importação XML"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        rtl::Abort();
    }
    // All three variables now hold the supplier found. When the entity is a supplier, a later load
    // on this form finds it by that code and no longer by the emitter's CNPJ, so a caller loading
    // another document has to set codigo_fornecedor anew.
    codFornec = Q_Entidade.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
    codFornecNf = codFornec;
    codigo_fornecedor = codFornec;
    IdEntidade = Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    UF = Q_Entidade.FieldByName(QStringLiteral("UF"))->AsString();
    RazaoSocialFornecedor = Q_Entidade.FieldByName(QStringLiteral("NOME"))->AsString();
    L_Remetente->SetCaption(RazaoSocialFornecedor);
    // The codes serve as positions in the lists of texts below: 2 gives "Fabricante" here and
    // "Simples Nacional" in the second list. The range tests keep a code without a text from
    // reading past the end of the list.
    NaturezaEstabelecimento = Q_Entidade.FieldByName(QStringLiteral("NATUREZA_ESTABELECIMENTO"))->AsInteger();
    static const QStringList naturezas = {QStringLiteral("Nulo"), QStringLiteral("Distribuidor"),
                                          QStringLiteral("Fabricante"), QStringLiteral("Operador Logístico"),
                                          QStringLiteral("Importador")};
    if (NaturezaEstabelecimento >= 0 && NaturezaEstabelecimento < naturezas.size())
        NaturezaEstabelecimentoDescricao = naturezas.at(NaturezaEstabelecimento);
    static const QStringList enquadramentos = {QStringLiteral("Nulo"), QStringLiteral("Consumidor"),
                                               QStringLiteral("Simples Nacional")};
    EnquadramentoCliente = Q_Entidade.FieldByName(QStringLiteral("ENQUADRAMENTO_CLIENTE"))->AsInteger();
    EnquadramentoFornecedor = Q_Entidade.FieldByName(QStringLiteral("ENQUADRAMENTO_FORNECEDOR"))->AsInteger();
    if (EnquadramentoCliente >= 0 && EnquadramentoCliente < 3) EnquadramentoClienteDescricao = enquadramentos.at(EnquadramentoCliente);
    if (EnquadramentoFornecedor >= 0 && EnquadramentoFornecedor < 3)
        EnquadramentoFornecedorDescricao = enquadramentos.at(EnquadramentoFornecedor);
    // Closed once the values are copied, so later code reads the variables and not the query.
    Q_Entidade.Close();

    // A date found in the document is authoritative and the field is locked. Only without one may
    // the user type it.
    if (DataEmissao != QLatin1String("//")) {
        edt_DataEmi->SetText(DataEmissao);
        edt_DataEmi->SetEnabled(false);
    } else {
        edt_DataEmi->SetEnabled(true);
    }

    {
        // The state of the importing company comes from the company's record and not from the XML.
        // A company that is not found gives an empty text.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q.Open();
        UfDestinatario = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("UF"))->AsString();
    }
    L_Documento->SetCaption(NumeroNota);
    L_Valor->SetCaption(ValorTotal);

    // Runs after the supplier's code and name are known and after the totals have been read, which
    // is why it cannot move further up.
    TitulosNaCarga();
    if (!nfe) {
        // Only a CT-e lists the documents it transports. The older screens and the third
        // generation read them with different routines.
        if (segundaGeracao_)
            carregaDocumentosRelacionadosV2();
        else
            carregaDocumentosRelacionados();
    }

    // Item rows are ordered by the company's material code. Changing that code in a row can
    // therefore move the row.
    RxMemoryData.SetIndexFieldNames(QStringLiteral("ProdutoPara"));
    // Reached only when nothing above failed, so 1 means that the screen holds a completely loaded
    // document.
    Confere = 1;
    AtualizaLbPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

QVariant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::executaPesquisaGlobal(const QString& sql, int campoPadrao) {
    // Shorthand for a search whose SQL has no values to fill in.
    return executaPesquisaGlobal(sql, ValoresPesquisa(), campoPadrao);
}

// Runs the general search window on the given SQL and returns the chosen value. The shared window
// is used when there is one; otherwise a window of its own is created for this call.
QVariant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::executaPesquisaGlobal(const QString& sql, const ValoresPesquisa& valores,
                                                                        int campoPadrao) {
    // Declared outside the condition so that the temporary window lives until the search has
    // returned; it is destroyed on every way out, an exception included. A shared window is never
    // destroyed here.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant resultado;
    pesquisa->Open(sql, valores, 1, resultado, QString(), pgWordSearch, 3, campoPadrao);
    // A null result becomes an empty text, so a caller that tests the text for emptiness covers
    // it.
    return resultado.isNull() ? QVariant(QString()) : resultado;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::exibeColunaNotaRemessa() {
    // Follows the flag at the moment of the call, so it has to be called again after the flag
    // changes. In a generation without this column the loop finds nothing and changes nothing.
    for (int i = 0; i < cxGrid1DBBandedTableView1->Columns.Count(); ++i)
        if (QString(cxGrid1DBBandedTableView1->Columns[i]->FieldName) == QLatin1String("NotaRemessa"))
            cxGrid1DBBandedTableView1->Columns[i]->Visible = vRealizaApontamentoRetornoNotaRemessa == 1;
}

// Replaces the XML stored with the note. The text is the lines of XMLDocument1 joined by line
// breaks, so it has to be called while the component still holds the document of this very note.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaArquivoXML(double sequencialNotaEntrada) {
    // The whole document, whatever its length: the note keeps what the supplier sent.
    Q_GravaXML.ParamByName(QStringLiteral("ARQUIVO_XML"))->SetAsString(XMLDocument1.Texto());
    // The note must already exist under this number: the statement is an update and does not
    // insert a row.
    Q_GravaXML.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNotaEntrada);
    Q_GravaXML.ExecSQL();
    // Committed at once; inside the save's own transaction (the second generation's call) it stays with
    // that transaction. The first generation writes it after its commit: it ends there too.
    Data_Base().CommitAtOnce();
}

// Gives the client of the register screen and, through the parameter, the server's address. The
// caller does not own the client. With null, servidor is left untouched and the preview is
// skipped; the first generation overrides this to use its dialog instead.
TIdHTTPManager* TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ClienteDocumentos(QString& servidor) const {
    if (!F_Nota_Entrada_Novo) return nullptr;
    servidor = F_Nota_Entrada_Novo->ServerURL;
    return &F_Nota_Entrada_Novo->IdHTTP1;
}

// Fetches the printed form of the note in two requests: the first asks the document service for
// the address where the PDF lies, the second downloads it from there. The PDF is then written to a
// temporary folder and opened. Each failure along the way raises an error with its own text, so
// nothing is opened unless the whole download has arrived.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(ui::Component&) {
    QString servidor;
    TIdHTTPManager* cliente = ClienteDocumentos(servidor);
    if (!cliente) return;  // nothing reaches the document manager
    // Only a key of the layout goes into the address and the file name.
    bool chaveValida = nChaveAcesso.size() == 44;
    for (const QChar c : nChaveAcesso) chaveValida = chaveValida && c.isDigit();
    if (!chaveValida) throw rtl::Exception(QStringLiteral("Informe uma chave válida! Por favor Verifique!"));
    // The answer's body is the address of the PDF as plain text, not the PDF itself.
    const net::HttpResponse resposta = cliente->Get(
        servidor + QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + nChaveAcesso +
        QStringLiteral("&Url=1"));
    if (!resposta.Ok()) throw rtl::Exception(QStringLiteral("Erro ao obter a DANFE: HTTP %1").arg(resposta.status));
    const QString endereco = resposta.Text().trimmed();
    // The address comes from the service's answer, so it is checked before use. Strict parsing
    // refuses malformed text, the host test refuses a relative path, and the scheme test refuses
    // for example a file address.
    const QUrl url(endereco, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        throw rtl::Exception(QStringLiteral("Endereço da DANFE inválido: ") + endereco);
    // The PDF's address needs no login: the credentials stay with the service's own requests.
    net::HttpRequest pedido;
    // The request is built by hand but keeps the time limits of the service's client, so the
    // download waits no longer than the other calls.
    pedido.url = endereco;
    pedido.connectTimeoutMs = cliente->ConnectTimeout;
    pedido.timeoutMs = cliente->ReadTimeout;
    const net::HttpResponse pdf = cliente->Cliente.Execute(pedido);
    if (!pdf.Ok()) throw rtl::Exception(QStringLiteral("Erro ao obter a DANFE: HTTP %1").arg(pdf.status));
    // A server can answer an error page with a success status. The signature at the start of the
    // body tells a PDF from such a page before anything is saved.
    if (!pdf.body.startsWith("%PDF-")) throw rtl::Exception(QStringLiteral("A DANFE recebida não é um arquivo PDF."));
    // A folder of the user's own under the temporary folder.
    const QString pasta = PastaTemporaria() + QStringLiteral("/corvana-danfe");
    // Does nothing when the folder is already there. The permissions are set each time, so a
    // folder from an earlier preview is restricted to its owner as well.
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // One document per key: previewing the same note again overwrites its earlier copy.
    const QString arquivo = pasta + QLatin1Char('/') + nChaveAcesso + QStringLiteral(".pdf");
    QFile f(arquivo);
    // The count of bytes written is compared with the size of the body, so a short write, for
    // example on a full disk, is reported instead of opening half a document.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf.body) != pdf.body.size())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar a DANFE em ") + arquivo);
    // Closing writes out what is still buffered; the viewer started next would otherwise find an
    // incomplete document.
    f.close();
    AbreArquivo(arquivo);
}

// Lays out the divergence report in code, once for each form, and leaves the data to
// Q_Divergencia. Positions are counted from the left edge in report units, with 190 as the full
// width. What can change between two prints is filled in BeforePrint and not here.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MontaRelatorioDivergencia() {
    using report::TAlignment;
    ppRDivergencia = std::make_unique<report::Report>(QStringLiteral("ppRDivergencia"));
    report::Report& r = *ppRDivergencia;
    r.Title = QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA");
    r.SetDataPipeline(report::PipelineDe(Q_Divergencia));
    // Sets the font size and hands the element back, so creation and size fit in one expression.
    // It returns the base type, which is why callers that need more cast it; the cast has to name
    // the very type that was added.
    auto texto = [](report::Element* e, double pontos = 8) {
        e->Font.setPointSize(int(pontos));
        return e;
    };
    r.PageHeader.Height = 34;
    auto* logo = r.PageHeader.Add<report::Image>(QStringLiteral("ppImage1"), 0.0, 0.0, 30.0, 14.0);
    auto* titulo = r.PageHeader.Add<report::Label>(
        QStringLiteral("ppTitulo"), QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"), 32.0,
        2.0, 158.0, 7.0);
    titulo->Font.setPointSize(11);
    titulo->Font.setBold(true);
    titulo->Alignment = TAlignment::Center;
    texto(r.PageHeader.Add<report::DBText>(QStringLiteral("ppEmpresa"), QStringLiteral("RAZAO_SOCIAL"), 32.0, 12.0, 158.0, 5.0));
    struct Coluna {
        const char *titulo, *campo;
        double x, w;
    };
    // Each column starts where the one before ends: 0, 28, 53, 78 and 140, with the last reaching
    // 140 + 50 = 190. Widening one means moving those after it and taking the width from
    // somewhere.
    const Coluna colunas[] = {{"Data Importação", "DATA_IMPORTACAO", 0, 28},
                              {"Usuário", "USUARIO", 28, 25},
                              {"Cód. Divergencia", "CODIGO_RETORNO_SEFAZ", 53, 25},
                              {"Descrição Divergencia", "DESCRICAO", 78, 62},
                              {"Chave NFe", "CHAVE_NFE", 140, 50}};
    r.Detail.Height = 5;
    for (const Coluna& c : colunas) {
        // The title in the page header and the value in the detail band share x and width, which
        // keeps them aligned. The field name also makes the element names unique.
        auto* l = texto(r.PageHeader.Add<report::Label>(QStringLiteral("ppLabel") + QLatin1String(c.campo),
                                                        QString::fromUtf8(c.titulo), c.x, 27.0, c.w, 5.0));
        l->Font.setBold(true);
        auto* t = static_cast<report::DBText*>(texto(r.Detail.Add<report::DBText>(
            QStringLiteral("ppDB") + QLatin1String(c.campo), QLatin1String(c.campo), c.x, 0.5, c.w, 4.5), 7));
        // The import moment is stored with its time, but the query already limits the rows to one
        // day, so the date is enough.
        if (QLatin1String(c.campo) == QLatin1String("DATA_IMPORTACAO")) t->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    }
    // The line lies at 33, just inside the header's height of 34; the column titles above it end
    // at 32.
    r.PageHeader.Add<report::Shape>(QStringLiteral("ppLinhaCabecalho"), 0.0, 33.0, 190.0, 0.5);
    r.PageFooter.Height = 8;
    r.PageFooter.Add<report::Shape>(QStringLiteral("ppLinhaRodape"), 0.0, 0.0, 190.0, 0.5);
    texto(r.PageFooter.Add<report::Label>(QStringLiteral("ppSistema"), QStringLiteral("Sistemas Corporativos - VELDA"), 0.0,
                                          2.0, 50.0, 4.0),
          7);
    auto* emissao =
        static_cast<report::SysData*>(texto(r.PageFooter.Add<report::SysData>(QStringLiteral("ppEmissao"), 52.0, 2.0, 52.0, 4.0), 7));
    emissao->Text = QStringLiteral("Emissão: ");
    auto* usuario = static_cast<report::Label*>(
        texto(r.PageFooter.Add<report::Label>(QStringLiteral("ppUsuario"), QStringLiteral("Usuário:"), 106.0, 2.0, 52.0, 4.0), 7));
    auto* pagina =
        static_cast<report::SysData*>(texto(r.PageFooter.Add<report::SysData>(QStringLiteral("ppPagina"), 160.0, 2.0, 30.0, 4.0), 7));
    // Without a kind set, as for the emission element above, the element keeps its default; this
    // one is switched to the page number.
    pagina->Kind = report::TSysDataKind::PageNumber;
    pagina->Text = QStringLiteral("Pag.: ");
    pagina->Alignment = TAlignment::Right;
    // The handler keeps plain pointers to two elements. The report owns both the elements and the
    // handler, so they live equally long.
    r.BeforePrint = [logo, usuario](report::Report&) {
        if (logo->Tag == 0) {
            // Set before the attempt, so the logo is read at most once per report, even when
            // reading it fails. The user's name, by contrast, is written again for each print.
            logo->Tag = 1;
            try {
                logo->Picture = LogotipoEmpresa();
            } catch (...) {
                // A logo that cannot be read leaves the box empty.
            }
        }
        usuario->Caption = QStringLiteral("Usuário: ") + UsuarioAtual();
    };
}

// Reads today's divergences of the company afresh at each click, while the report layout is built
// at the first click and kept. The query has to be open with its parameter set before the preview
// runs, because the report takes its rows from it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(ui::Component&) {
    Q_Divergencia.Close();
    Q_Divergencia.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    Q_Divergencia.Open();
    if (!ppRDivergencia) MontaRelatorioDivergencia();
    ppRDivergencia->DeviceType = report::TDeviceType::Screen;
    auto* preview = new TF_Preview(this);
    try {
        // The preview gets a plain pointer; the form keeps ownership of the report, which
        // therefore survives the preview and serves the next click.
        preview->Execute(ppRDivergencia.get());
    } catch (...) {
        // Releases the preview on failure too, then passes the error on, so a failed print does
        // not leave a window behind until the form itself is destroyed.
        preview->Release();
        throw;
    }
    preview->Release();
}

