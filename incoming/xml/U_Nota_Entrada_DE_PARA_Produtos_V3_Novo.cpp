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

bool ImportacaoAutomatica = false;

namespace {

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

// "dd/mm/yyyy" from an XML date-time ("2024-03-07T10:00:00-03:00"); "//" when empty.
QString DataDoXML(const QString& t) {
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.mid(0, 4);
}

QVariant DataTexto(const QString& ddmmyyyy) {
    const QDate d = QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d) : QVariant();
}

// The document total read as carrying exactly two decimals, whatever its separators.
// A total written "100" or "100.5" is a decimal of its own: read as such (0 when unreadable).
double TotalDoDocumento(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

const QString kSqlEntidade = QStringLiteral(
    "SELECT E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR,\n"
    "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,\n"
    "       CASE WHEN E.SIMPLES_NACIONAL = 1 THEN 2 WHEN C.CONSUMIDOR_FINAL = 1 THEN 1 ELSE 0 END ENQUADRAMENTO_CLIENTE,\n"
    "       CASE WHEN E.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END ENQUADRAMENTO_FORNECEDOR\n"
    "  FROM VELDA_VEN.ENTIDADE E\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
    " WHERE 1 = 1\n");

ui::Label* Rotulo(ui::Form* f, const char* nome, const QString& texto, ui::Control* pai, int x, int y) {
    auto* l = new ui::Label(f, QString::fromLatin1(nome), pai);
    l->SetCaption(texto);
    l->SetAutoSize(true);
    l->SetLeft(x);
    l->SetTop(y);
    return l;
}

}  // namespace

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
    segundaGeracao_ = segundaGeracao;
    SetCaption(QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00"));
    SetWindowState(ui::wsMaximized);
    SetClientWidth(1130);
    SetClientHeight(560);
    CriaTabelas();
    CriaControles();

    Q_FormatoST.SQL().SetText(QStringLiteral(
        "SELECT 1 CODIGO, 'ICMS Retido por ST' DESCRICAO FROM DUAL UNION ALL\n"
        "SELECT 2, 'ICMS/ST Apurado no Momento da Entrada no Estabelecimento' FROM DUAL"));

    Q_ParametrosMateriais.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM VELDA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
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
    Q_Divergencia.SQL().SetText(QStringLiteral(
        "SELECT D.DATA_IMPORTACAO, D.USUARIO, D.CODIGO_RETORNO_SEFAZ, S.DESCRICAO, D.CHAVE_NFE, E.RAZAO_SOCIAL\n"
        "  FROM VELDA_MAT.DIVERGENCIA_XML D, VELDA_MAT.DIVERGENCIAS_SEFAZ S,\n"
        "       VELDA_FIS.EMPRESA E\n"
        " WHERE S.CODIGO_RETORNO_SEFAZ = D.CODIGO_RETORNO_SEFAZ AND E.CODIGO_EMPRESA = D.CODIGO_EMPRESA\n"
        "   AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(D.DATA_IMPORTACAO) = TRUNC(SYSDATE)\n"
        " ORDER BY D.DATA_IMPORTACAO"));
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
    FormCreate(*this);
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() = default;

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Recusa(const QString& texto, const QString& titulo) {
    if (!segundaGeracao_) throw rtl::Exception(texto);
    ui::MessageBox(PrefixoNota() + texto, titulo, ui::MB_OK | ui::MB_ICONINFORMATION);
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaTabelas() {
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
        d.Add(QStringLiteral("chaveacesso"), data::ftString, 44);
        d.Add(QStringLiteral("Mod"), data::ftString, 20);
        d.Add(QStringLiteral("Valor"), data::ftString, 30);
        d.Add(QStringLiteral("NotaNaoEncontrada"), data::ftInteger);
        d.Add(QStringLiteral("sequencial_nota"), data::ftFloat);
        d.Add(QStringLiteral("tipo_doc"), data::ftString, 10);
        d.Add(QStringLiteral("situacao"), data::ftString, 30);
    }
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
    RxMDistribuicaoCusto.BeforePost = [this](data::Dataset& d) { RxMDistribuicaoCustoBeforePost(d); };
    RxMDistribuicaoCusto.OnFilterRecord = [this](data::Dataset& d, bool& a) { RxMDistribuicaoCustoFilterRecord(d, a); };
    RxMDistribuicaoCustoAux.OnFilterRecord = [this](data::Dataset& d, bool& a) { RxMDistribuicaoCustoAuxFilterRecord(d, a); };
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
    RxMTitulos.OnNewRecord = [this](data::Dataset&) {
        RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->SetAsInteger(0);
        RxMTitulos.FieldByName(QStringLiteral("Sequencial"))->SetAsInteger(0);
    };
    RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetDisplayFormat(QStringLiteral("###,###,###,##0.00"));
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

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaControles() {
    B_Novo->SetCaption(QStringLiteral("&Imprimir Divergencias"));
    B_Novo->SetVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Importar"));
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
        if (a.State & ui::gdSelected) {
            a.Canvas.Font.Color = ui::clBlack;
            a.Canvas.Brush.Color = ui::clWindow;
        }
        if (a.FieldValue(QStringLiteral("Adiantamento")).toString() == QLatin1String("1")) a.Canvas.Font.Color = ui::clBlue;
    };
    cxGrid2DBTableView1->SetDataSource(&DS_Titulos);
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
    pnlDocRefNaoEncontrado->SetVisible(false);
    pnlDocRefNaoEncontradoSaida->SetVisible(false);
    cxGridDBTableView1 = new ui::DBGrid(this, QStringLiteral("cxGridDBTableView1"), grpDocReferenciados);
    cxGridDBTableView1->SetBounds(8, 18, 310, 122);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Nota", "Nota"}, {"DataEmissao", "Data Emissão"}, {"especie", "Espécie"}, {"serie", "Série"},
             {"chaveacesso", "Chave Acesso"}, {"Mod", "Modelo"}, {"tipo_doc", "Tipo Doc."},
             {"NotaNaoEncontrada", "NotaNaoEncontrada"}, {"situacao", "situacao"}}) {
        ui::DBGridColumn* c = cxGridDBTableView1->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = campo == std::string_view("chaveacesso") ? 120 : 50;
        c->ReadOnly = campo != std::string_view("tipo_doc");
        c->Visible = campo != std::string_view("NotaNaoEncontrada") && campo != std::string_view("situacao");
    }
    cxGridDBTableView1->SetDataSource(&DS_DocRelacionados);
    cxGridDBTableView1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { cxGridDBTableView1CustomDrawCell(a); };

    // The item rows, DE beside PARA; the proposal of the category exit fills them.
    cxGrid1DBBandedTableView1 = new ui::DBGrid(this, QStringLiteral("cxGrid1DBBandedTableView1"), this);
    cxGrid1DBBandedTableView1->SetBounds(4, 155, 892, 200);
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
    LigaColunasItens();
    cxGrid1DBBandedTableView1->SetDataSource(&DS_Itens);
    // F3 clicks the button of the CFOP, ICMS, IPI and PIS/COFINS PARA cells.
    cxGrid1DBBandedTableView1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key != ui::VK_F3) return;
        // The first generation's F3 serves an NF-e only.
        if (primeiraGeracao_ && TipoDocumento != QLatin1String("NFe")) return;
        data::Field* f = cxGrid1DBBandedTableView1->SelectedField();
        ui::DBGridColumn* c = f ? ColunaItem(f->FieldName()) : nullptr;
        if (!c) return;
        const QString campo = c->FieldName;
        if (campo == QLatin1String("CfopPara") || campo == QLatin1String("IcmsPara") || campo == QLatin1String("IpiPara") ||
            campo == QLatin1String("CofinsPara"))
            c->ClickButton();
    };
    for (const char* c : {"QtdeCxPc", "ReducaoIcms"})
        if (ui::DBGridColumn* col = ColunaItem(QString::fromLatin1(c))) col->Visible = false;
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
    cxGrid5DBTableView1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        data::Field* f = cxGrid5DBTableView1->SelectedField();
        if (key == ui::VK_F3 && f) {
            if (f->FieldName() == QLatin1String("CodigoContaContabil")) cxGrid5DBCodigoContaContabilPropertiesButtonClick(*cxGrid5DBTableView1);
            else if (f->FieldName() == QLatin1String("CodigoObjetoCusto")) cxGrid5DBCodObjetoCustoPropertiesButtonClick(*cxGrid5DBTableView1);
        }
    };
    PopupMenuDistribuicao = new ui::PopupMenu(this, QStringLiteral("PopupMenuDistribuicao"));
    PopupMenuDistribuicao->AddItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"),
                                   [this](ui::Component& s) { BIncluirDistribuicaoClick(s); });
    ui::MenuItem* modifica = PopupMenuDistribuicao->AddItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"));
    modifica->SetVisible(false);
    PopupMenuDistribuicao->AddItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"),
                                   [this](ui::Component& s) { BExcluirDistribuicaoClick(s); });
    cxGrid5DBTableView1->SetPopupMenu(PopupMenuDistribuicao);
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
            c->OnButtonClick = [this, campo](ui::GridColumnCore*) {
                ui::Component* s = cxGrid1DBBandedTableView1;
                if (campo == QLatin1String("CfopPara")) cxGrid1DBBandedTableView1Column8PropertiesButtonClick(s);
                else if (campo == QLatin1String("IcmsPara")) cxGrid1DBBandedTableView1Column10PropertiesButtonClick(s);
                else if (campo == QLatin1String("IpiPara")) cxGrid1DBBandedTableView1Column12PropertiesButtonClick(s);
                else if (campo == QLatin1String("CofinsPara")) cxGrid1DBBandedTableView1Column14PropertiesButtonClick(s);
                else cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(s);
            };
        } else if (campo == QLatin1String("ReducaoIcms")) {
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
    for (const char* c : {"ProdutoDe", "ProdutoDescricao", "CfopDe", "IcmsDe", "IpiDe", "CofinsDe", "QuantidadeConvertida", "QuantidadeCompra"})
        if (ui::DBGridColumn* col = ColunaItem(QString::fromLatin1(c))) col->ReadOnly = true;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormCreate(ui::Component& sender) {
    TF_DetailGrid5::FormCreate(sender);
    Confere = 0;
    ExisteRegraCTE = false;
    ExisteRegraNFE = false;
    if (!segundaGeracao_) ImportacaoAutomatica = false;
    F_Nota_Entrada_Detalhe_Item_RegrasImposto = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(this);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
    pnlDocRefNaoEncontrado->SetVisible(false);
    pnlDocRefNaoEncontradoSaida->SetVisible(false);
    vCategoriaServico = 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    action = ui::caFree;
    TF_DetailGrid5::FormClose(sender, action);
}

TNoXML TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InfNFe() const {
    return XMLDocument1.Documento().Raiz().No(QStringLiteral("NFe/infNFe"));
}

TNoXML TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InfCte() const {
    return XMLDocument1.Documento().Raiz().No(QStringLiteral("CTe/infCte"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const QString& sEspecie) {
    XMLDocument1.SetActive(true);
    const bool nfe = sEspecie == QLatin1String("NFE");
    const TNoXML inf = nfe ? InfNFe() : InfCte();
    CNPJDestinatario = inf.Texto(QStringLiteral("dest/CNPJ"));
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
    bool ok = false;
    const int categoria = edt_CategoriaEntrada->Text().trimmed().toInt(&ok);
    lbPreenchimento->SetVisible(edt_Data->IsEmpty() || !ok || categoria == 0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal() {
    if (!segundaGeracao_) {
        Q_FormatoST.Close();
        Q_FormatoST.Open();
    }
    contadorTitulo_ = 1;

    edt_CategoriaEntrada->SetText(QString());
    DataEmissao.clear();
    edt_DataEmi->SetText(QString());
    TipoDocumento = nEspecie == QLatin1String("NFE") ? QStringLiteral("NFe") : QStringLiteral("CTe");
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    pTituloPagar->SetVisible(!nfe);

    for (data::MemoryDataset* m : {&RxMemoryData, &RxMDistribuicaoCusto, &RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais})
        m->EmptyTable();
    Q_ParametrosMateriais.Close();
    Q_ParametrosMateriais.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    Q_ParametrosMateriais.Open();

    if (nfe) {
        const TNoXML inf = InfNFe();
        CNPJEmitente = inf.Texto(QStringLiteral("emit/CNPJ"));
        if (CNPJEmitente.isEmpty() && !primeiraGeracao_) CNPJEmitente = inf.Texto(QStringLiteral("emit/CPF"));
        CNPJDestinatario = inf.Texto(QStringLiteral("dest/CNPJ"));
        if (CNPJDestinatario.isEmpty()) CNPJDestinatario = inf.Texto(QStringLiteral("dest/CPF"));
        ChaveAcessoNFe = inf.Atributo(QStringLiteral("Id"));
        DataEmissao = DataDoXML(inf.Texto(QStringLiteral("ide/dhEmi")));
        NumeroNota = inf.Texto(QStringLiteral("ide/nNF"));
        Serie = inf.Texto(QStringLiteral("ide/serie"));
        Especie = inf.Texto(QStringLiteral("ide/mod"));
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
        for (const TNoXML& vol : inf.Nos(QStringLiteral("transp/vol"))) {
            PesoBruto = vol.Texto(QStringLiteral("pesoB"));
            PesoLiquido = vol.Texto(QStringLiteral("pesoL"));
            EspVol = vol.Texto(QStringLiteral("esp"));
        }
        PlacaTransporte = inf.Texto(QStringLiteral("transp/veicTransp/placa"));
        UFTransportadora = inf.Texto(QStringLiteral("transp/transporta/UF"));
    } else {
        const TNoXML inf = InfCte();
        CNPJEmitente = inf.Texto(QStringLiteral("emit/CNPJ"));
        CNPJDestinatario = inf.Texto(QStringLiteral("dest/CNPJ"));
        if (CNPJDestinatario.isEmpty()) CNPJDestinatario = inf.Texto(QStringLiteral("dest/CPF"));
        ChaveAcessoNFe = inf.Atributo(QStringLiteral("Id"));
        if (ChaveAcessoNFe.size() == 47) ChaveAcessoNFe = ChaveAcessoNFe.mid(3);
        DataEmissao = DataDoXML(inf.Texto(QStringLiteral("ide/dhEmi")));
        NumeroNota = inf.Texto(QStringLiteral("ide/nCT"));
        Serie = inf.Texto(QStringLiteral("ide/serie"));
        Especie = QStringLiteral("57");
        DespesasAcessorias = QStringLiteral("0");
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
        if (ui::Control* c = dynamic_cast<ui::Control*>(FindComponent(QStringLiteral("Label2")))) c->SetVisible(nfe);
        if (ui::Control* c = dynamic_cast<ui::Control*>(FindComponent(QStringLiteral("B_OrdemCompra")))) c->SetVisible(nfe);
        if (ui::Control* c = dynamic_cast<ui::Control*>(FindComponent(QStringLiteral("B_LimpaOC")))) c->SetVisible(nfe);
    }

    // The emitter's entity: by the supplier the caller found, else by the emitter's CNPJ.
    Q_Entidade.Close();
    Q_Entidade.SQL().SetText(kSqlEntidade + (codigo_fornecedor != 0 ? QStringLiteral("   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")
                                                                     : QStringLiteral("   AND E.CPF_CNPJ = :CNPJ")));
    if (codigo_fornecedor != 0)
        Q_Entidade.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigo_fornecedor);
    else
        Q_Entidade.ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJEmitente);
    Q_Entidade.Open();
    if (Q_Entidade.IsEmpty()) {
        // The Multi CT-e generation runs with nobody at the screen: the text goes to its row's log.
        if (ImportacaoAutomaticaMultiCTe) throw rtl::Exception(QStringLiteral("Entidade não cadastrada"));
        ui::MessageBox(QStringLiteral("Entidade não cadastrada"), QStringLiteral("Importação XML"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        rtl::Abort();
    }
    codFornec = Q_Entidade.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
    codFornecNf = codFornec;
    codigo_fornecedor = codFornec;
    IdEntidade = Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    UF = Q_Entidade.FieldByName(QStringLiteral("UF"))->AsString();
    RazaoSocialFornecedor = Q_Entidade.FieldByName(QStringLiteral("NOME"))->AsString();
    L_Remetente->SetCaption(RazaoSocialFornecedor);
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
    Q_Entidade.Close();

    if (DataEmissao != QLatin1String("//")) {
        edt_DataEmi->SetText(DataEmissao);
        edt_DataEmi->SetEnabled(false);
    } else {
        edt_DataEmi->SetEnabled(true);
    }

    {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q.Open();
        UfDestinatario = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("UF"))->AsString();
    }
    L_Documento->SetCaption(NumeroNota);
    L_Valor->SetCaption(ValorTotal);

    TitulosNaCarga();
    if (!nfe) {
        if (segundaGeracao_)
            carregaDocumentosRelacionadosV2();
        else
            carregaDocumentosRelacionados();
    }

    RxMemoryData.SetIndexFieldNames(QStringLiteral("ProdutoPara"));
    Confere = 1;
    AtualizaLbPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AdicionaTitulo(const QVariant& valor, const QString& numero,
                                                              const QVariant& vencimento, double fornecedor,
                                                              const QString& razao, int sequencial, int aprovado,
                                                              int adiantamento, const QVariant& sequencialTitulo) {
    RxMTitulos.Append();
    if (!valor.isNull()) RxMTitulos.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor.toDouble());
    RxMTitulos.FieldByName(QStringLiteral("NumeroDuplicata"))->SetAsString(numero);
    RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))->SetValue(vencimento);
    RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(fornecedor);
    RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->SetAsString(razao);
    RxMTitulos.FieldByName(QStringLiteral("Sequencial"))->SetAsInteger(sequencial);
    RxMTitulos.FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(aprovado);
    RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->SetAsInteger(adiantamento);
    if (!sequencialTitulo.isNull()) RxMTitulos.FieldByName(QStringLiteral("SequencialTitulo"))->SetValue(sequencialTitulo);
    RxMTitulos.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AdicionaAdiantamento(double limite, double fornecedor, const QString& razao) {
    const data::Query& q = Q_Titulo_Adiantamento;
    const double aberto = q.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat();
    const QVariant sequencial = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    AdicionaTitulo(ComparaDecimais(2, aberto, limite) > 0 ? limite : aberto, q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                   q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value(), fornecedor, razao, sequencial.toInt(),
                   q.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsInteger(), 1, sequencial);
}

namespace {

// The oldest layouts' values are converted as found: an absent element is the platform's conversion
// error, which ends the building of the titles with the rows already there.
double NumeroXMLPresente(const QString& texto) {
    if (texto.trimmed().isEmpty()) return rtl::StrToFloat(texto);
    return NumeroXML(texto);
}

}  // namespace

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::somaTitulosAdiantamento() const {
    double soma = 0;
    auto& t = const_cast<data::MemoryDataset&>(RxMTitulos);
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("Adiantamento"))->AsInteger() == 1)
            soma += TextoParaNumero(t.FieldByName(QStringLiteral("Valor"))->AsString(), 0);
    return rtl::RoundTo(soma, -2);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TitulosNaCarga() {
    RxMTitulos.EmptyTable();
    RxMemoryDocRelacionados.EmptyTable();
    // The second generation offers no advances: it neither clears their selection nor looks them up.
    if (!segundaGeracao_) {
        // The loading writes nothing else: its selections are committed at once (the save has its own
        // transaction).
        LimpaClausulaIn(1);
        Data_Base().CommitAtOnce();
        Q_Titulo_Adiantamento.Close();
        Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetAsString(CNPJEmitente);
        Q_Titulo_Adiantamento.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        Q_Titulo_Adiantamento.Open();
        for (const char* campo : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            Q_Titulo_Adiantamento.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    }
    nValotTotalNF = TotalDoDocumento(ValorTotal);

    const int abertos = segundaGeracao_ ? 0 : Q_Titulo_Adiantamento.RecordCount();
    if (abertos == 1) {
        if (ui::MessageDlg(QStringLiteral("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
                                          "adicionar esse título na Nota Entrada?"),
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
            Q_Titulo_Adiantamento.First();
            AdicionaAdiantamento(nValotTotalNF, codFornec, RazaoSocialFornecedor);
        }
    } else if (abertos >= 2) {
        if (ui::MessageDlg(QStringLiteral("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar "
                                          "os títulos para adicionar na Nota Entrada?"),
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
            std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3> dialogo(
                new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(this, *this));
            dialogo->rVALOR_TOTAL = nValotTotalNF;
            dialogo->ShowModal();
        }
    }

    const double adiantamentos = somaTitulosAdiantamento();
    if (nValotTotalNF != 0 && !(nValotTotalNF > adiantamentos)) return;
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    if (!nfe) {
        AbreVerificaTransportadora(TextoParaNumero(SeqCategoriaEntrada.toString(), 0));
        sbInserirTitulo->SetEnabled(true);
        sbExcluirTitulo->SetEnabled(true);
        if (Q_VerificaTransportadora.IsEmpty() ||
            Q_VerificaTransportadora.FieldByName(QStringLiteral("GERA_TITULO_FRETE_AUTO"))->AsInteger() != 1) {
            const std::vector<TNoXML> faturas = InfCte().Nos(QStringLiteral("infCTeNorm/cobr/fat"));
            for (const TNoXML& fat : faturas) {
                QVariant valor;
                const QString vOrig = fat.Texto(QStringLiteral("vOrig"));
                const QString vComp = InfCte().No(QStringLiteral("vPrest/Comp")).Texto(QStringLiteral("vComp"));
                if (primeiraGeracao_) valor = NumeroXMLPresente(vOrig);
                else if (!vOrig.isEmpty()) valor = NumeroXML(vOrig);
                else if (!vComp.isEmpty() && !segundaGeracao_) valor = NumeroXML(vComp);
                if (!valor.isNull()) valor = rtl::RoundTo(valor.toDouble() - adiantamentos, -2);
                AdicionaTitulo(valor, NumeroNota, DataTexto(DataEmissao), codFornec, RazaoSocialFornecedor,
                               contadorTitulo_++, 0);
            }
        } else {
            sbInserirTitulo->SetEnabled(false);
            sbExcluirTitulo->SetEnabled(false);
            TitulosDoPlano(rtl::RoundTo(NumeroXML(ValorTotal) - adiantamentos, -2), contadorTitulo_, true,
                           RazaoSocialFornecedor);
        }
        return;
    }
    // NF-e instalments; the advances are taken off them in document order, each down to 0 at most, so the
    // rows still add up to the note's total; an instalment the advances cover entirely is left out.
    double resto = adiantamentos;
    for (const TNoXML& dup : InfNFe().Nos(QStringLiteral("cobr/dup"))) {
        QVariant valor;
        const QString vDup = dup.Texto(QStringLiteral("vDup"));
        if (primeiraGeracao_) NumeroXMLPresente(vDup);
        if (!vDup.isEmpty()) {
            double v = NumeroXML(vDup);
            const double abatido = std::min(v, resto);
            resto = rtl::RoundTo(resto - abatido, -2);
            v = rtl::RoundTo(v - abatido, -2);
            if (abatido > 0 && v <= 0) continue;
            valor = v;
        }
        AdicionaTitulo(valor, dup.Texto(QStringLiteral("nDup")), DataTexto(DataDoXML(dup.Texto(QStringLiteral("dVenc")))),
                       codFornec, RazaoSocialFornecedor, contadorTitulo_++, 0);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AbreVerificaTransportadora(double categoria) {
    Q_VerificaTransportadora.Close();
    Q_VerificaTransportadora.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(codFornec);
    Q_VerificaTransportadora.ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(categoria);
    Q_VerificaTransportadora.Open();
}

// The carrier's plan: each share rounded to cents (halves away from zero); the last instalment takes
// what the rounding left (at loading only under the approval criterion "S").
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TitulosDoPlano(double base, int& contador, bool naCarga,
                                                              const QString& razao) {
    data::Query& q = Q_VerificaTransportadora;
    const QDate emissao = QDate::fromString(DataEmissao, QStringLiteral("dd/MM/yyyy"));
    double acumulado = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString criterio = q.FieldByName(QStringLiteral("CRITERIO_APROVACAO_PARCELAS"))->AsString();
        const int numero = q.FieldByName(QStringLiteral("NUMERO"))->AsInteger();
        const int ultima = q.FieldByName(QStringLiteral("ULTIMA_PARCELA"))->AsInteger();
        const bool ultimaParcela = q.FieldByName(QStringLiteral("NUMERO"))->AsString() ==
                                   q.FieldByName(QStringLiteral("ULTIMA_PARCELA"))->AsString();
        double valor;
        if (ultimaParcela && (!naCarga || criterio == QLatin1String("S"))) {
            valor = rtl::RoundTo(base - acumulado, -2);
        } else {
            valor = rtl::SimpleRoundTo(q.FieldByName(QStringLiteral("PERCENTUAL"))->AsFloat() * base / 100, -2);
            acumulado = rtl::RoundTo(acumulado + valor, -2);
        }
        if (valor <= 0) continue;
        const bool aprovado = (!naCarga || criterio == QLatin1String("S")) && numero == 1 && ultima > 1;
        const QVariant vencimento =
            emissao.isValid() ? QVariant(emissao.addDays(q.FieldByName(QStringLiteral("DIAS_VENCIMENTO"))->AsInteger())) : QVariant();
        AdicionaTitulo(valor, NumeroNota, vencimento, codFornec, razao, contador++, aprovado ? 1 : 0);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraTitulosAutomaticos() {
    if (TipoDocumento != QLatin1String("CTe")) return;
    AbreVerificaTransportadora(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
    sbInserirTitulo->SetEnabled(true);
    sbExcluirTitulo->SetEnabled(true);
    cxGrid2DBTableView1->SetReadOnly(false);
    RxMTitulos.EmptyTable();
    const bool plano = !Q_VerificaTransportadora.IsEmpty() &&
                       Q_VerificaTransportadora.FieldByName(QStringLiteral("GERA_TITULO_FRETE_AUTO"))->AsInteger() == 1;
    const QString razao = Q_VerificaTransportadora.IsEmpty()
                              ? RazaoSocialFornecedor
                              : Q_VerificaTransportadora.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
    int contador = 0;
    if (!plano) {
        for (const TNoXML& fat : InfCte().Nos(QStringLiteral("infCTeNorm/cobr/fat"))) {
            const QString vOrig = fat.Texto(QStringLiteral("vOrig"));
            if (primeiraGeracao_) NumeroXMLPresente(vOrig);
            AdicionaTitulo(vOrig.isEmpty() ? QVariant() : QVariant(NumeroXML(vOrig)), NumeroNota, DataTexto(DataEmissao),
                           codFornec, razao, contador++, 0);
        }
        return;
    }
    sbInserirTitulo->SetEnabled(false);
    sbExcluirTitulo->SetEnabled(false);
    cxGrid2DBTableView1->SetReadOnly(true);
    TitulosDoPlano(NumeroXML(ValorTotal), contador, false, razao);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick(ui::Component&) {
    if (TipoDocumento != QLatin1String("CTe")) return;
    AdicionaTitulo(0.0, QStringLiteral("0"), DataTexto(DataEmissao), codFornec, L_Remetente->Caption(), 0, 0);
    // The second generation leaves the focus where it was.
    if (!segundaGeracao_ && cxGrid2DBTableView1->CanFocus()) cxGrid2DBTableView1->SetFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid2DBTableView1InitEdit(ui::DBGrid&, ui::DBGridColumn*, bool& readOnly) {
    if (RxMTitulos.FieldByName(QStringLiteral("Adiantamento"))->AsInteger() != 1) return;
    readOnly = true;
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid2DBTableView1FornedeorPropertiesButtonClick(ui::Component&) {
    const QString codigo = abrePesquisaCodigo(6);
    if (codigo.isEmpty() || RxMTitulos.IsEmpty()) return;
    if (RxMTitulos.State() == data::dsBrowse) RxMTitulos.Edit();
    RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick(ui::Component&) {
    if (TipoDocumento != QLatin1String("CTe")) return;
    if (!RxMTitulos.IsEmpty()) RxMTitulos.Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosFornecedorChange(data::Field& field) {
    if (field.IsNull() || field.AsString().isEmpty()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(field.AsFloat());
    q.Open();
    if (q.IsEmpty()) Recusa(QStringLiteral("Fornecedor não existe!"), QStringLiteral("Títulos"));
    if (RxMTitulos.State() == data::dsBrowse) RxMTitulos.Edit();
    RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->SetAsString(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoICMSNFe(const TNoXML& icms) {
    AliquotaICMS.clear(); BaseICMS.clear(); ValorICMS.clear(); AliquotaICMSReducao.clear();
    AliquotaICMSST.clear(); BaseICMSST.clear(); ValorICMSST.clear(); AliquotaICMSReducaoST.clear();
    CstICMS.clear();
    struct Variante {
        const char* nome;
        bool csosn;
        const char *aliq, *base, *valor, *reducao, *aliqST, *baseST, *valorST, *reducaoST;
    };
    static const Variante variantes[] = {
        {"ICMS00", false, "pICMS", "vBC", "vICMS", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMS10", false, "pICMS", "vBC", "vICMS", nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMS20", false, "pICMS", "vBC", "vICMS", "pRedBC", nullptr, nullptr, nullptr, nullptr},
        {"ICMS30", false, nullptr, nullptr, nullptr, nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMS40", false, nullptr, nullptr, "vICMSDeson", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMS51", false, "pICMS", "vBC", "vICMS", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMS60", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMS70", false, "pICMS", "vBC", "vICMS", "pRedBC", "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMS90", false, "pICMS", "vBC", "vICMS", nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
        {"ICMSSN101", true, "pCredSN", nullptr, "vCredICMSSN", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMSSN102", true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMSSN201", true, "pCredSN", nullptr, "vCredICMSSN", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMSSN202", true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"ICMSSN500", true, nullptr, "vBCSTRet", nullptr, nullptr, nullptr, "vICMSSTRet", nullptr, nullptr},
        {"ICMSSN900", true, "pICMS", "vBC", "vICMS", nullptr, "pICMSST", "vBCST", "vICMSST", "pRedBCST"},
    };
    for (const Variante& v : variantes) {
        const TNoXML g = icms.No(QString::fromLatin1(v.nome));
        const QString codigo = v.csosn ? g.Texto(QStringLiteral("CSOSN")) : g.Texto(QStringLiteral("CST"));
        if (codigo.isEmpty()) continue;
        CstICMS = v.csosn ? codigo : g.Texto(QStringLiteral("orig")) + codigo;
        auto le = [&g](const char* e) { return e ? g.Texto(QString::fromLatin1(e)) : QString(); };
        AliquotaICMS = le(v.aliq);
        BaseICMS = le(v.base);
        ValorICMS = le(v.valor);
        // The 2.00 layout's ICMS40 carries its value as vICMS.
        if (primeiraGeracao_ && std::string_view(v.nome) == "ICMS40") ValorICMS = g.Texto(QStringLiteral("vICMS"));
        // The second generation reads no reductions.
        AliquotaICMSReducao = segundaGeracao_ ? QString() : le(v.reducao);
        AliquotaICMSST = le(v.aliqST);
        BaseICMSST = le(v.baseST);
        ValorICMSST = le(v.valorST);
        AliquotaICMSReducaoST = segundaGeracao_ ? QString() : le(v.reducaoST);
        return;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoICMSCTe(const TNoXML& imp) {
    AliquotaICMS.clear(); BaseICMS.clear(); ValorICMS.clear(); AliquotaICMSReducao.clear();
    AliquotaICMSST.clear(); BaseICMSST.clear(); ValorICMSST.clear(); AliquotaICMSReducaoST.clear();
    CstICMS.clear();
    const TNoXML icms = imp.No(QStringLiteral("ICMS"));
    for (const char* nome : {"ICMS00", "ICMS20", "ICMS45", "ICMS60", "ICMS90"}) {
        const TNoXML g = icms.No(QString::fromLatin1(nome));
        const QString cst = g.Texto(QStringLiteral("CST"));
        if (cst.isEmpty()) continue;
        CstICMS = cst;
        const QString n = QString::fromLatin1(nome);
        if (n == QLatin1String("ICMS45")) {
            AliquotaICMS = BaseICMS = ValorICMS = QStringLiteral("0");
        } else if (n != QLatin1String("ICMS60")) {
            AliquotaICMS = g.Texto(QStringLiteral("pICMS"));
            BaseICMS = g.Texto(QStringLiteral("vBC"));
            ValorICMS = g.Texto(QStringLiteral("vICMS"));
            if (n == QLatin1String("ICMS90")) {
                AliquotaICMSST = g.Texto(QStringLiteral("pRedBC"));
                BaseICMSST = g.Texto(QStringLiteral("vBC"));
                ValorICMSST = g.Texto(QStringLiteral("vCred"));
            }
        }
        return;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoIPI(const TNoXML& ipi) {
    AliquotaIPI.clear(); BaseIPI.clear(); ValorIPI_Item.clear(); CstIPI.clear();
    const QString nt = ipi.Texto(QStringLiteral("IPINT/CST"));
    if (!nt.isEmpty()) {
        CstIPI = nt;
        return;
    }
    const TNoXML trib = ipi.No(QStringLiteral("IPITrib"));
    if (!trib.Texto(QStringLiteral("CST")).isEmpty()) {
        CstIPI = trib.Texto(QStringLiteral("CST"));
        AliquotaIPI = trib.Texto(QStringLiteral("pIPI"));
        BaseIPI = trib.Texto(QStringLiteral("vBC"));
        ValorIPI_Item = trib.Texto(QStringLiteral("vIPI"));
    }
}

namespace {

// PIS and COFINS groups have the same shape: Aliq, NT, Outr, Qtde.
void LeGrupoPisCofins(const TNoXML& grupo, const QString& prefixo, const QString& taxa, const QString& valorNome,
                      QString& cst, QString& aliquota, QString& base, QString& valor) {
    cst.clear(); aliquota.clear(); base.clear(); valor.clear();
    for (const QString& sufixo : {QStringLiteral("Aliq"), QStringLiteral("NT"), QStringLiteral("Outr"), QStringLiteral("Qtde")}) {
        const TNoXML g = grupo.No(prefixo + sufixo);
        const QString c = g.Texto(QStringLiteral("CST"));
        if (c.isEmpty()) continue;
        cst = c;
        if (sufixo == QLatin1String("Aliq") || sufixo == QLatin1String("Outr")) {
            aliquota = g.Texto(taxa);
            base = g.Texto(QStringLiteral("vBC"));
            valor = g.Texto(valorNome);
        } else if (sufixo == QLatin1String("Qtde")) {
            valor = g.Texto(valorNome);
        }
        return;
    }
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoCOFINS(const TNoXML& cofins) {
    LeGrupoPisCofins(cofins, QStringLiteral("COFINS"), QStringLiteral("pCOFINS"), QStringLiteral("vCOFINS"), CstCOFINS,
                     AliquotaCOFINS, BaseCOFINS, ValorCOFINS);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leGrupoPIS(const TNoXML& pis) {
    LeGrupoPisCofins(pis, QStringLiteral("PIS"), QStringLiteral("pPIS"), QStringLiteral("vPIS"), CstPIS, AliquotaPIS,
                     BasePIS, ValorPIS);
}

QVariant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::executaPesquisaGlobal(const QString& sql, int campoPadrao) {
    return executaPesquisaGlobal(sql, ValoresPesquisa(), campoPadrao);
}

QVariant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::executaPesquisaGlobal(const QString& sql, const ValoresPesquisa& valores,
                                                                        int campoPadrao) {
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant resultado;
    pesquisa->Open(sql, valores, 1, resultado, QString(), pgWordSearch, 3, campoPadrao);
    return resultado.isNull() ? QVariant(QString()) : resultado;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::exibeColunaNotaRemessa() {
    for (int i = 0; i < cxGrid1DBBandedTableView1->Columns.Count(); ++i)
        if (QString(cxGrid1DBBandedTableView1->Columns[i]->FieldName) == QLatin1String("NotaRemessa"))
            cxGrid1DBBandedTableView1->Columns[i]->Visible = vRealizaApontamentoRetornoNotaRemessa == 1;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaArquivoXML(double sequencialNotaEntrada) {
    // The whole document, whatever its length: the note keeps what the supplier sent.
    Q_GravaXML.ParamByName(QStringLiteral("ARQUIVO_XML"))->SetAsString(XMLDocument1.Texto());
    Q_GravaXML.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNotaEntrada);
    Q_GravaXML.ExecSQL();
    // Committed at once; inside the save's own transaction (the second generation's call) it stays with
    // that transaction. The first generation writes it after its commit: it ends there too.
    Data_Base().CommitAtOnce();
}

TIdHTTPManager* TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ClienteDocumentos(QString& servidor) const {
    if (!F_Nota_Entrada_Novo) return nullptr;
    servidor = F_Nota_Entrada_Novo->ServerURL;
    return &F_Nota_Entrada_Novo->IdHTTP1;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(ui::Component&) {
    QString servidor;
    TIdHTTPManager* cliente = ClienteDocumentos(servidor);
    if (!cliente) return;  // nothing reaches the document manager
    // Only a key of the layout goes into the address and the file name.
    bool chaveValida = nChaveAcesso.size() == 44;
    for (const QChar c : nChaveAcesso) chaveValida = chaveValida && c.isDigit();
    if (!chaveValida) throw rtl::Exception(QStringLiteral("Informe uma chave válida! Por favor Verifique!"));
    const net::HttpResponse resposta = cliente->Get(
        servidor + QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + nChaveAcesso +
        QStringLiteral("&Url=1"));
    if (!resposta.Ok()) throw rtl::Exception(QStringLiteral("Erro ao obter a DANFE: HTTP %1").arg(resposta.status));
    const QString endereco = resposta.Text().trimmed();
    const QUrl url(endereco, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        throw rtl::Exception(QStringLiteral("Endereço da DANFE inválido: ") + endereco);
    // The PDF's address needs no login: the credentials stay with the service's own requests.
    net::HttpRequest pedido;
    pedido.url = endereco;
    pedido.connectTimeoutMs = cliente->ConnectTimeout;
    pedido.timeoutMs = cliente->ReadTimeout;
    const net::HttpResponse pdf = cliente->Cliente.Execute(pedido);
    if (!pdf.Ok()) throw rtl::Exception(QStringLiteral("Erro ao obter a DANFE: HTTP %1").arg(pdf.status));
    if (!pdf.body.startsWith("%PDF-")) throw rtl::Exception(QStringLiteral("A DANFE recebida não é um arquivo PDF."));
    // A folder of the user's own under the temporary folder.
    const QString pasta = PastaTemporaria() + QStringLiteral("/corvana-danfe");
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString arquivo = pasta + QLatin1Char('/') + nChaveAcesso + QStringLiteral(".pdf");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf.body) != pdf.body.size())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar a DANFE em ") + arquivo);
    f.close();
    AbreArquivo(arquivo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MontaRelatorioDivergencia() {
    using report::TAlignment;
    ppRDivergencia = std::make_unique<report::Report>(QStringLiteral("ppRDivergencia"));
    report::Report& r = *ppRDivergencia;
    r.Title = QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA");
    r.SetDataPipeline(report::PipelineDe(Q_Divergencia));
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
    const Coluna colunas[] = {{"Data Importação", "DATA_IMPORTACAO", 0, 28},
                              {"Usuário", "USUARIO", 28, 25},
                              {"Cód. Divergencia", "CODIGO_RETORNO_SEFAZ", 53, 25},
                              {"Descrição Divergencia", "DESCRICAO", 78, 62},
                              {"Chave NFe", "CHAVE_NFE", 140, 50}};
    r.Detail.Height = 5;
    for (const Coluna& c : colunas) {
        auto* l = texto(r.PageHeader.Add<report::Label>(QStringLiteral("ppLabel") + QLatin1String(c.campo),
                                                        QString::fromUtf8(c.titulo), c.x, 27.0, c.w, 5.0));
        l->Font.setBold(true);
        auto* t = static_cast<report::DBText*>(texto(r.Detail.Add<report::DBText>(
            QStringLiteral("ppDB") + QLatin1String(c.campo), QLatin1String(c.campo), c.x, 0.5, c.w, 4.5), 7));
        if (QLatin1String(c.campo) == QLatin1String("DATA_IMPORTACAO")) t->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    }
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
    pagina->Kind = report::TSysDataKind::PageNumber;
    pagina->Text = QStringLiteral("Pag.: ");
    pagina->Alignment = TAlignment::Right;
    r.BeforePrint = [logo, usuario](report::Report&) {
        if (logo->Tag == 0) {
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

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(ui::Component&) {
    Q_Divergencia.Close();
    Q_Divergencia.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    Q_Divergencia.Open();
    if (!ppRDivergencia) MontaRelatorioDivergencia();
    ppRDivergencia->DeviceType = report::TDeviceType::Screen;
    auto* preview = new TF_Preview(this);
    try {
        preview->Execute(ppRDivergencia.get());
    } catch (...) {
        preview->Release();
        throw;
    }
    preview->Release();
}

// ---- Own material, unit and warehouse of an item row ----

namespace {

const QString kMaterialNaoExiste = QStringLiteral("Material não existe ou está bloqueado!");

// The material's default warehouse and direct-application flag.
const QString kSqlMaterialProprio = QStringLiteral(
    "SELECT M.APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO FROM VELDA_MAT.V_MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL");

}  // namespace

QStringList TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::OrdensListadas() const {
    QStringList r;
    const QStringList linhas = Memo_OrdemCompra->Lines().List();
    for (const QString& l : linhas)
        if (!l.trimmed().isEmpty()) r << l.trimmed();
    return r;
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InOrdens(data::Query& q, const QString& expressao) const {
    const QStringList ordens = OrdensListadas();
    QStringList nomes;
    for (int i = 0; i < ordens.size(); ++i) nomes << QStringLiteral(":OC%1").arg(i);
    if (nomes.isEmpty()) nomes << QStringLiteral("NULL");
    const QString texto = expressao + QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
    Q_UNUSED(q);
    return texto;
}

namespace {

void BindOrdens(data::Query& q, const QStringList& ordens) {
    for (int i = 0; i < ordens.size(); ++i) q.ParamByName(QStringLiteral("OC%1").arg(i))->SetAsString(ordens[i]);
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::verificaOrdemCompraDireta() {
    const QStringList ordens = OrdensListadas();
    ordemCompraDireta = 0;
    if (ordens.isEmpty()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT DIRETA FROM VELDA_MAT.ORDEM_COMPRA WHERE ") +
                    InOrdens(q, QStringLiteral("ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA")) +
                    QStringLiteral("\n ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA"));
    BindOrdens(q, ordens);
    q.Open();
    ordemCompraDireta = !q.IsEmpty() && q.FieldByName(QStringLiteral("DIRETA"))->AsInteger() == 1 ? 1 : 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EditaItem() {
    if (RxMemoryData.State() == data::dsBrowse) RxMemoryData.Edit();
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DadosMaterial TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeMaterial(const QString& codigo,
                                                                                                         bool comBoletim) {
    data::Query q(&Data_Base());
    // The second generation matches the document's unit as printed.
    QString sql = QStringLiteral(
                      "SELECT M.NOME, M.CODIGO_UNIDADE_MEDIDA,\n"
                      "       NVL((SELECT MIN(U.CODIGO_UNIDADE_MEDIDA) FROM VELDA_MAT.UNIDADE_MEDIDA U, VELDA_MAT.CONVERSAO_UNIDADE C\n"
                      "             WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
                      "               AND U.CODIGO_UNIDADE_MEDIDA = ") +
                  (segundaGeracao_ ? QStringLiteral(":UNIDADE_DOCUMENTO") : QStringLiteral("UPPER(:UNIDADE_DOCUMENTO)")) +
                  QStringLiteral("), M.CODIGO_UNIDADE_MEDIDA) UNIDADE_COMPRA\n"
                                 "  FROM VELDA_MAT.V_MATERIAL M\n"
                                 " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.SITUACAO = 'D'");
    double boletim = 0;
    if (comBoletim && solicita_boletim_ocorrencia == 1 && !RxMemoryBO.IsEmpty())
        boletim = RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsFloat();
    if (boletim > 0)
        sql += QStringLiteral(
            "\n   AND M.CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL FROM VELDA_VEN.PRODUTO P, VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B\n"
            "                              WHERE B.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND B.ID_BOLETIM_OCORRENCIA_DEV = :BO)");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    q.ParamByName(QStringLiteral("UNIDADE_DOCUMENTO"))->SetAsString(RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->AsString());
    if (boletim > 0) q.ParamByName(QStringLiteral("BO"))->SetAsFloat(boletim);
    q.Open();
    DadosMaterial d;
    if (q.IsEmpty()) return d;
    d.existe = true;
    d.nome = q.FieldByName(QStringLiteral("NOME"))->AsString();
    d.unidadeEstoque = q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString();
    d.unidadeCompra = q.FieldByName(QStringLiteral("UNIDADE_COMPRA"))->AsString();
    return d;
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AlmoxarifadoAplicacao
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeAlmoxarifadoAplicacao(const QString& codigo, bool releitura) {
    const QStringList ordens = OrdensListadas();
    const QString chave = QStringLiteral("I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA");
    data::Query q(&Data_Base());
    // The second generation re-reads the rows with the product change's queries, the default warehouse's
    // company of the direct and no-order variants taken from the other warehouse table.
    const QString almoxarifadoDireta = segundaGeracao_ && !releitura ? QStringLiteral("V_ALMOXARIFADO") : QStringLiteral("ALMOXARIFADO");
    const QString almoxarifadoSemOrdem = segundaGeracao_ && releitura ? QStringLiteral("ALMOXARIFADO") : QStringLiteral("V_ALMOXARIFADO");
    if (!ordens.isEmpty() && ordemCompraDireta == 1) {
        // Direct orders: the order item says how the material is applied.
        if (releitura && !segundaGeracao_)
            q.SQL().SetText(QStringLiteral(
                "SELECT CASE I.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0 ELSE M.APLICACAO_DIRETA END APLICACAO_DIRETA,\n"
                "       M.CODIGO_ALMOXARIFADO,\n"
                "       (SELECT A.CODIGO_EMPRESA FROM VELDA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO) CODIGO_EMPRESA,\n"
                "       0 SEMPRE\n"
                "  FROM VELDA_MAT.ITEM_COMPRA I, VELDA_MAT.ORDEM_COMPRA O, VELDA_MAT.V_MATERIAL M\n"
                " WHERE O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA\n"
                "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ") +
                            InOrdens(q, chave) + QStringLiteral("\n ORDER BY I.ID_ITEM_COMPRA"));
        else
            q.SQL().SetText(QStringLiteral(
                "SELECT CASE I.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0 ELSE M.APLICACAO_DIRETA END APLICACAO_DIRETA,\n"
                "       (SELECT A.CODIGO_ALMOXARIFADO FROM VELDA_MAT.") + almoxarifadoDireta + QStringLiteral(" A\n"
                "         WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA) CODIGO_ALMOXARIFADO,\n"
                "       NULL CODIGO_EMPRESA, 1 SEMPRE\n"
                "  FROM VELDA_MAT.ITEM_COMPRA I, VELDA_MAT.V_MATERIAL M\n"
                " WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ") +
                            InOrdens(q, chave) + QStringLiteral("\n ORDER BY I.ID_ITEM_COMPRA"));
    } else if (!ordens.isEmpty()) {
        // Other orders: the purchase request behind the item, else the material's own values.
        q.SQL().SetText(QStringLiteral(
            "SELECT APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, SEMPRE FROM (\n"
            "SELECT NVL(CASE WHEN S.ID_ITEM_COMPRA IS NULL THEN NULL WHEN S.TIPO = 2 THEN 1 ELSE 0 END, M.APLICACAO_DIRETA) APLICACAO_DIRETA,\n"
            "       NVL(S.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO, O.CODIGO_EMPRESA, 0 SEMPRE,\n"
            "       0 ORDEM, I.ID_ITEM_COMPRA\n"
            "  FROM VELDA_MAT.ITEM_COMPRA I\n"
            "  JOIN VELDA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
            "  LEFT JOIN VELDA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
            "  LEFT JOIN VELDA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA\n"
            " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ") +
                        InOrdens(q, chave) +
                        QStringLiteral("\nUNION ALL\n"
                                       "SELECT M.APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO,\n"
                                       "       (SELECT A.CODIGO_EMPRESA FROM VELDA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO),\n"
                                       "       0, 1, 0\n"
                                       "  FROM VELDA_MAT.V_MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
                                       ") X ORDER BY ORDEM, ID_ITEM_COMPRA"));
    } else {
        // No order: the default warehouse of the company, else the lowest one of the company (or of
        // none) that stocks the material, else the default one whatever its company.
        q.SQL().SetText(QStringLiteral(
            "SELECT APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, SEMPRE FROM (\n"
            "SELECT M.APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO, A.CODIGO_EMPRESA, 0 SEMPRE, 0 ORDEM\n"
            "  FROM VELDA_MAT.V_MATERIAL M, VELDA_MAT.") + almoxarifadoSemOrdem + QStringLiteral(" A\n"
            " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
            "   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "UNION ALL\n"
            "SELECT M.APLICACAO_DIRETA,\n"
            "       NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM VELDA_MAT.ESTOQUE E, VELDA_MAT.V_ALMOXARIFADO A\n"
            "             WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
            "               AND (A.CODIGO_EMPRESA = :CODIGO_EMPRESA OR A.CODIGO_EMPRESA IS NULL)), M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,\n"
            "       NULL, 1, 1\n"
            "  FROM VELDA_MAT.V_MATERIAL M\n"
            " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
            ") X ORDER BY ORDEM"));
    }
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    if (q.Params().FindParam(QStringLiteral("CODIGO_EMPRESA"))) q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    BindOrdens(q, ordens);
    q.Open();
    AlmoxarifadoAplicacao r;
    if (q.IsEmpty()) return r;
    r.existe = true;
    r.aplicacao = q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->Value();
    r.almoxarifado = q.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value();
    r.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    r.sempre = q.FieldByName(QStringLiteral("SEMPRE"))->AsInteger() == 1;
    return r;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraDistribuicao(const QString& codigo, bool direta) {
    if (direta) {
        RxMDistribuicaoCusto.SetFilter(QStringLiteral("ProdutoPara = ") + codigo);
        RxMDistribuicaoCusto.SetFiltered(true);
    }
    GBDistribuicao->SetVisible(direta && !primeiraGeracao_);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataProdutoParaValidate(data::Field& sender) {
    // The second generation's check does nothing: its cost box follows the row when the grid moves.
    if (segundaGeracao_) return;
    const QString codigo = sender.AsString().trimmed();
    if (codigo.isEmpty()) return;
    EditaItem();
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT MAX(APLICACAO_DIRETA) APLICACAO_DIRETA FROM VELDA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    q.Open();
    const QVariant aplicacao = q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->Value();
    RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetValue(aplicacao);
    MostraDistribuicao(codigo, aplicacao.isValid() && aplicacao.toInt() == 1);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataProdutoParaChange(data::Field& sender) { rxmDataProdutoChange(sender); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rxmDataProdutoChange(data::Field& sender) {
    const QString codigo = sender.AsString().trimmed();
    if (codigo.isEmpty()) return;
    const DadosMaterial m = LeMaterial(codigo, false);
    if (!m.existe) {
        RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Clear();
        RxMemoryData.FieldByName(QStringLiteral("DescricaoProdutoPara"))->Clear();
        RxMemoryData.Refresh();
        // The second generation shows it, and whoever wrote the code goes on with the row.
        if (segundaGeracao_) {
            ui::MessageBox(PrefixoNota() + kMaterialNaoExiste, QStringLiteral("Material"),
                           ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
        throw rtl::Exception(kMaterialNaoExiste);
    }
    EditaItem();
    RxMemoryData.FieldByName(QStringLiteral("DescricaoProdutoPara"))->SetAsString(m.nome);
    if (primeiraGeracao_) {
        // The material's own unit; only the document's unit gives the factor (below).
        RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(m.unidadeEstoque);
    } else {
        RxMemoryData.FieldByName(QStringLiteral("UnidadeEstoque"))->SetAsString(m.unidadeEstoque);
        RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(m.unidadeCompra);
        if (!m.unidadeCompra.isEmpty()) AtualizaFatorConversao(codigo, m.unidadeCompra);
    }
    verificaOrdemCompraDireta();
    const AlmoxarifadoAplicacao a = LeAlmoxarifadoAplicacao(codigo, false);
    EditaItem();
    RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(a.existe ? a.almoxarifado : QVariant(0));
    RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetValue(a.existe ? a.aplicacao : QVariant(0));
    if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
    AtualizaFatorConversao(codigo, RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(QVariant& DisplayValue,
                                                                                                   QString&, bool&) {
    if (primeiraGeracao_) return;  // the product change of the row is all the first generation does
    if (DisplayValue.isValid() && !DisplayValue.toString().trimmed().isEmpty()) atualizaDadosMateriais();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaDadosMateriais() {
    if (RxMemoryData.IsEmpty() || RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString().trimmed().isEmpty()) return;
    if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
    const int linha = RxMemoryData.RecNo();
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next()) {
        const QString codigo = RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString().trimmed();
        if (codigo.isEmpty()) continue;
        const DadosMaterial m = LeMaterial(codigo, true);
        if (!m.existe) {
            if (Automatica()) throw rtl::Exception(kMaterialNaoExiste);
            ui::MessageBox(segundaGeracao_ ? PrefixoNota() + kMaterialNaoExiste : kMaterialNaoExiste, QStringLiteral("Material"), ui::MB_OK | ui::MB_ICONINFORMATION);
            EditaItem();
            RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Clear();
            RxMemoryData.FieldByName(QStringLiteral("DescricaoProdutoPara"))->Clear();
            RxMemoryData.Post();
            RxMemoryData.Refresh();
            continue;
        }
        const int aqui = RxMemoryData.RecNo();
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("DescricaoProdutoPara"))->SetAsString(m.nome);
        RxMemoryData.FieldByName(QStringLiteral("UnidadeEstoque"))->SetAsString(m.unidadeEstoque);
        RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(m.unidadeCompra);
        if (!m.unidadeCompra.isEmpty()) AtualizaFatorConversao(codigo, m.unidadeCompra);
        verificaOrdemCompraDireta();
        const AlmoxarifadoAplicacao a = LeAlmoxarifadoAplicacao(codigo, true);
        EditaItem();
        // The second generation's queries return no company: the warehouse found is taken.
        if (segundaGeracao_)
            RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(a.existe ? a.almoxarifado : QVariant(0));
        else if (a.existe && (a.sempre || (a.empresa.isValid() && a.empresa.toDouble() == CodigoEmpresa)))
            RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(a.almoxarifado);
        RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetValue(a.existe ? a.aplicacao : QVariant(0));
        if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
        AtualizaFatorConversao(codigo, RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->AsString());
        RxMemoryData.SetRecNo(aqui);
        if (RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() == 1) propoeDistribuicaoOrdemCompra(codigo);
    }
    if (linha > 0 && linha <= RxMemoryData.RecordCount()) RxMemoryData.SetRecNo(linha);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column2PropertiesButtonClick(ui::Component* sender) {
    if (!sender || RxMemoryData.IsEmpty()) return;
    const QString codigo = abrePesquisaCodigo(0);
    if (codigo.isEmpty()) return;
    RxMemoryData.Edit();
    RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(codigo);
    // The first generation leaves the rest to the product change.
    if (primeiraGeracao_) return;
    EditaItem();
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT MAX(APLICACAO_DIRETA) APLICACAO_DIRETA FROM VELDA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    q.Open();
    int direta = q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger();
    RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetAsInteger(direta);
    const QStringList ordens = OrdensListadas();
    if (direta == 0 && !RxMemoryOrdemCompra.IsEmpty() && !ordens.isEmpty()) {
        // A direct-application purchase request of the supplier's listed orders makes it direct.
        data::Query s(&Data_Base());
        s.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) QTDE FROM VELDA_MAT.ORDEM_COMPRA O, VELDA_MAT.SOLICITACAO_COMPRA S\n"
            " WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND S.NUMERO_PROCESSO = O.NUMERO_PROCESSO\n"
            "   AND S.ANO_PROCESSO = O.ANO_PROCESSO AND S.TIPO = 2 AND S.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
            "   AND ") +
                        InOrdens(s, QStringLiteral("O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA")));
        s.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codFornec);
        s.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
        BindOrdens(s, ordens);
        s.Open();
        if (s.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
            direta = 1;
            RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetAsInteger(1);
        }
    }
    if (segundaGeracao_ && direta == 1) {
        // The list's orders become the note's order rows the first time a direct material is chosen.
        if (RxMemoryOrdemCompra.IsEmpty())
            for (const QString& l : Memo_OrdemCompra->Lines().List()) {
                if (l.trimmed().isEmpty()) continue;
                RxMemoryOrdemCompra.Append();
                RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(l.trimmed());
                RxMemoryOrdemCompra.Post();
            }
        propoeDistribuicaoOrdemCompra(codigo);
    } else if (direta == 1 && !RxMemoryOrdemCompra.IsEmpty()) {
        propoeDistribuicaoOrdemCompra(codigo);
    }
    MostraDistribuicao(codigo, direta == 1);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(ui::Component* sender) {
    if (!sender || RxMemoryData.IsEmpty()) return;
    const QString unidade = abrePesquisaCodigo(7);
    if (unidade.isEmpty()) return;
    RxMemoryData.Edit();
    // The first generation takes only the unit's factor; the row's unit stays.
    if (!primeiraGeracao_) RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(unidade);
    const QString material = RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString();
    if (!material.isEmpty()) AtualizaFatorConversao(material, unidade);
    if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(ui::Component* sender) {
    if (!sender || RxMemoryData.IsEmpty()) return;
    const QString almoxarifado = abrePesquisaCodigo(5);
    if (almoxarifado.isEmpty()) return;
    RxMemoryData.Edit();
    RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetAsString(almoxarifado);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataUnidadeMaterialValidate(data::Field& sender) {
    // Clearing the unit is no unit to check; the first generation checks none.
    if (primeiraGeracao_ || sender.IsNull() || sender.AsString().isEmpty()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.CONVERSAO_UNIDADE\n"
                                   " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString());
    q.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(sender.AsString());
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) {
        ui::MessageBox(QStringLiteral("Unidade de Medida não cadastrada para este material!"), QStringLiteral("Atenção"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        rtl::Abort();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataFatorConversaoChange(data::Field& sender) {
    if (primeiraGeracao_) {
        // Only the converted quantity, whatever the factor.
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("QuantidadeConvertida"))
            ->SetAsFloat(rtl::RoundTo(RxMemoryData.FieldByName(QStringLiteral("ProdutoQtde"))->AsFloat() * sender.AsFloat(), -3));
        RxMemoryData.Post();
        return;
    }
    if (sender.IsNull()) return;
    EditaItem();
    const double qtde = RxMemoryData.FieldByName(QStringLiteral("ProdutoQtde"))->AsFloat();
    RxMemoryData.FieldByName(QStringLiteral("QuantidadeCompra"))->SetAsFloat(qtde);
    RxMemoryData.FieldByName(QStringLiteral("QuantidadeConvertida"))->SetAsFloat(rtl::RoundTo(sender.AsFloat() * qtde, -3));
    if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaFatorConversao(const QString& CodigoMaterial, const QString& UnidadeDANFE) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT FATOR_CONVERSAO FROM VELDA_MAT.V_CONVERSAO_UNIDADE\n"
                                   " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(CodigoMaterial);
    q.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(segundaGeracao_ ? UnidadeDANFE : UnidadeDANFE.toUpper());
    q.Open();
    if (q.IsEmpty()) return;
    const bool inserindo = RxMemoryData.State() == data::dsInsert;
    EditaItem();
    RxMemoryData.FieldByName(QStringLiteral("FatorConversao"))->SetValue(q.FieldByName(QStringLiteral("FATOR_CONVERSAO"))->Value());
    if (!inserindo && RxMemoryData.State() == data::dsEdit) RxMemoryData.Post();
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaAlmoxarifadoMaterial(const QString& almoxarifado, const QString& material) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.ESTOQUE\n"
                                   " WHERE CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO AND CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q.ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetAsString(almoxarifado);
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(material);
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return true;
    const QString texto = QStringLiteral("ATENÇÃO: O almoxarifado ") + almoxarifado +
                          QStringLiteral(" não está permitido para o material/produto ") + material + QStringLiteral("!") +
                          QStringLiteral("\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    if (Automatica()) throw rtl::Exception(texto);
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    return false;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaUnidadeMedida(const QString& unidade) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :UNIDADE"));
    q.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(segundaGeracao_ ? unidade : unidade.toUpper());
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0)
        Recusa(QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"), QStringLiteral("Nota Entrada"));
}

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::retornaQtd(double codigoMaterial, double produtoQtde, double qtdeConvertida,
                                                            const QString& unidade) {
    if (calcula_qtd != 0) return qtdeConvertida;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT VELDA_MAT.f_fator_conversao_compra(:CODIGO_MATERIAL, :UNIDADE) FATOR_CONVERSAO FROM DUAL"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(codigoMaterial);
    q.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(unidade);
    q.Open();
    return q.FieldByName(QStringLiteral("FATOR_CONVERSAO"))->AsFloat() * produtoQtde;
}

// ---- The lookup catalogue ----

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::abrePesquisaCodigo(int tipo) {
    // The second generation's catalogue ends at kind 9, the first's at kind 7.
    if (tipo < 0 || tipo > (primeiraGeracao_ ? 7 : segundaGeracao_ ? 9 : 10)) return QString();
    const QString material = RxMemoryData.Active() && !RxMemoryData.IsEmpty()
                                 ? RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString()
                                 : QString();
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->Text(), 0);
    ValoresPesquisa valores;
    QString sql;
    int campo = 2;
    switch (tipo) {
        case 0: {
            const QStringList ordens = OrdensListadas();
            if (ordens.isEmpty() && segundaGeracao_) {
                // The second generation has no import product code and no occurrence reports.
                sql = QStringLiteral("SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\"\n"
                                     "  FROM VELDA_MAT.V_MATERIAL M\n"
                                     " WHERE M.SITUACAO = 'D'\n"
                                     " ORDER BY M.CODIGO_MATERIAL");
            } else if (ordens.isEmpty()) {
                sql = QStringLiteral(
                    "SELECT M.CODIGO_MATERIAL \"Código Material\", M.CODIGO_PRODUTO_IMPORTACAO \"Código Produto\", M.NOME \"Descrição\"\n"
                    "  FROM VELDA_MAT.V_MATERIAL M\n"
                    " WHERE M.SITUACAO = 'D'");
                const double boletim = solicita_boletim_ocorrencia == 1 && !RxMemoryBO.IsEmpty()
                                           ? RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsFloat()
                                           : 0;
                if (boletim > 0) {
                    sql += QStringLiteral(
                        "\n   AND M.CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL FROM VELDA_VEN.PRODUTO P, VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B\n"
                        "                              WHERE B.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                        "                                AND B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV)");
                    valores.push_back({QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), boletim});
                }
                sql += QStringLiteral("\n ORDER BY M.CODIGO_MATERIAL");
                campo = 3;
            } else {
                QStringList nomes;
                for (int i = 0; i < ordens.size(); ++i) {
                    nomes << QStringLiteral(":OC%1").arg(i);
                    valores.push_back({QStringLiteral("OC%1").arg(i), ordens[i]});
                }
                // The orders' materials first, then every material with no order key.
                sql = QStringLiteral(
                          "SELECT \"Código\", \"Ordem Compra\", \"Descrição\" FROM (\n"
                          "SELECT M.CODIGO_MATERIAL \"Código\", SUBSTR(I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA, 1, 15) \"Ordem Compra\",\n"
                          "       M.NOME \"Descrição\", 0 GRUPO\n"
                          "  FROM VELDA_MAT.ITEM_COMPRA I, VELDA_MAT.V_MATERIAL M\n"
                          " WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND M.SITUACAO = 'D'\n"
                          "   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (") +
                      nomes.join(QStringLiteral(", ")) +
                      QStringLiteral(")\n"
                                     "UNION ALL\n"
                                     "SELECT M.CODIGO_MATERIAL, NULL, M.NOME, 1 FROM VELDA_MAT.V_MATERIAL M WHERE M.SITUACAO = 'D'\n"
                                     ") X ORDER BY GRUPO, \"Ordem Compra\", \"Código\"");
            }
            break;
        }
        case 1: {
            // The supplier of the document, by the emitter's CNPJ: the entity's, or for the second
            // generation the supplier's own CGC (none found is supplier 0).
            data::Query f(&Data_Base());
            if (segundaGeracao_)
                f.SQL().SetText(QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.UF FROM VELDA_MAT.FORNECEDOR F WHERE F.CGC = :CPF_CNPJ\n"
                                               " ORDER BY F.CODIGO_FORNECEDOR"));
            else
                f.SQL().SetText(QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.UF FROM VELDA_MAT.FORNECEDOR F, VELDA_VEN.ENTIDADE E\n"
                                               " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND E.CPF_CNPJ = :CPF_CNPJ"));
            f.ParamByName(QStringLiteral("CPF_CNPJ"))->SetAsString(CNPJEmitente);
            f.Open();
            if (!f.IsEmpty())
                codigo_fornecedor = f.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
            else if (segundaGeracao_)
                codigo_fornecedor = 0;
            const QString ufFornecedor = f.IsEmpty() ? QString() : f.FieldByName(QStringLiteral("UF"))->AsString();
            montaRegraCFOP();
            if (ExisteRegraNFE) {
                sql = SQLRegraCFOPNFE;
                break;
            }
            data::Query e(&Data_Base());
            e.SQL().SetText(QStringLiteral(
                "SELECT (SELECT C.PERMITIR_TRANSP_INTERESTADUAL FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                "         WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA) PERMITIR_TRANSP_INTERESTADUAL,\n"
                "       (SELECT COUNT(*) FROM VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP X\n"
                "         WHERE X.SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA AND X.UF = :UF) EXCECOES,\n"
                "       (SELECT EM.UF FROM VELDA_FIS.EMPRESA EM WHERE EM.CODIGO_EMPRESA = :CODIGO_EMPRESA) UF_EMPRESA\n"
                "  FROM DUAL"));
            e.ParamByName(QStringLiteral("UF"))->SetAsString(UfDestinatario);
            e.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
            e.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoria);
            e.Open();
            // The second generation knows no interstate exception.
            const bool excecao = !segundaGeracao_ && e.FieldByName(QStringLiteral("PERMITIR_TRANSP_INTERESTADUAL"))->AsInteger() == 1 &&
                                 e.FieldByName(QStringLiteral("EXCECOES"))->AsInteger() > 0;
            sql = QStringLiteral("SELECT N.CODIGO_NATUREZA_OPERACAO \"Código\", N.DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
                                 " WHERE N.OPERACAO = 'E'");
            if (!excecao) {
                sql += QStringLiteral("\n   AND N.TIPO_NATUREZA = :TIPO_NATUREZA");
                const bool mesmoEstado = ufFornecedor == e.FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
                valores.push_back({QStringLiteral("TIPO_NATUREZA"), mesmoEstado ? QStringLiteral("DE") : QStringLiteral("FE")});
            }
            break;
        }
        case 2:
            sql = QStringLiteral("SELECT CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA ORDER BY CODIGO_SITUACAO_TRIBUTARIA");
            break;
        case 3:
            sql = QStringLiteral("SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY CODIGO_SITUACAO_IPI");
            break;
        case 4:
            sql = QStringLiteral("SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY CODIGO_SITUACAO_PIS_COFINS");
            break;
        case 5:
            sql = QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\"\n"
                                 "  FROM VELDA_MAT.V_ALMOXARIFADO A\n"
                                 " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                 "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ESTOQUE E\n"
                                 "                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
                                 " ORDER BY A.CODIGO_ALMOXARIFADO");
            valores = {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa}, {QStringLiteral("CODIGO_MATERIAL"), material}};
            break;
        case 6:
            sql = QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\"\n"
                                 "  FROM VELDA_MAT.FORNECEDOR ORDER BY CODIGO_FORNECEDOR");
            break;
        case 7:
            sql = QStringLiteral("SELECT U.CODIGO_UNIDADE_MEDIDA \"Código\", U.DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_MAT.UNIDADE_MEDIDA U\n"
                                 " WHERE U.CODIGO_UNIDADE_MEDIDA IN (SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM VELDA_MAT.CONVERSAO_UNIDADE C\n"
                                 "                                    WHERE C.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
                                 " ORDER BY U.CODIGO_UNIDADE_MEDIDA");
            valores = {{QStringLiteral("CODIGO_MATERIAL"), material}};
            break;
        case 8:
            // The consumption accounts the material's group allows.
            sql = QStringLiteral(
                "SELECT DISTINCT E.CODIGO_EMPENHO \"Conta Contábil\", E.DESCRICAO \"Descrição\"\n"
                "  FROM VELDA_GER.EMPENHO E, VELDA_GER.GRUPO_EMPENHO G, VELDA_MAT.V_MATERIAL M, VELDA_MAT.GRUPO GR\n"
                " WHERE G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO AND E.ATIVO = 1 AND G.TIPO IN ('D', 'I')\n"
                "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
                "   AND GR.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GR.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
                "   AND ((GR.CODIGO_EMPENHO IS NOT NULL AND NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0\n"
                "         AND E.CODIGO_EMPENHO = GR.CODIGO_EMPENHO)\n"
                "     OR (GR.CODIGO_EMPENHO IS NULL AND NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0\n"
                "         AND E.CODIGO_EMPENHO IN (SELECT GO.CODIGO_EMPENHO FROM VELDA_MAT.GRUPO_OBJETO_EMPENHO GO\n"
                "                                   WHERE GO.CODIGO_FAMILIA = GR.CODIGO_FAMILIA AND GO.CODIGO_GRUPO = GR.CODIGO_GRUPO))\n"
                "     OR GR.PERMITE_TODAS_CONTAS_CONSUMO = 1)");
            valores = {{QStringLiteral("CODIGO_MATERIAL"), material}};
            break;
        case 9: {
            sql = QStringLiteral(
                "SELECT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\"\n"
                "  FROM VELDA_GER.OBJETO_CUSTO O\n"
                " WHERE O.ATIVO = 1\n"
                "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO FROM VELDA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, VELDA_RH.FUNCIONARIO F\n"
                "                                  WHERE F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND F.USERNAME = USER)");
            const QVariant conta = RxMDistribuicaoCusto.Active() && !RxMDistribuicaoCusto.IsEmpty()
                                       ? RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->Value()
                                       : QVariant();
            const QString objetosDaConta = QStringLiteral(
                "SELECT CO.CODIGO_OBJETO_CUSTO FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, VELDA_FIS.CONTA_CONTABIL C\n"
                "                                  WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL AND C.CONTA = :CONTA");
            if (conta.isValid()) {
                data::Query c(&Data_Base());
                c.SQL().SetText(QStringLiteral("SELECT COUNT(DISTINCT CODIGO_OBJETO_CUSTO) QTDE FROM (") + objetosDaConta + QStringLiteral(") X"));
                c.ParamByName(QStringLiteral("CONTA"))->SetValue(conta);
                c.Open();
                // An account with a single configured object leaves the user's list as it is.
                if (c.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 1) {
                    sql += QStringLiteral("\n   AND O.CODIGO_OBJETO_CUSTO IN (") + objetosDaConta + QLatin1Char(')');
                    valores.push_back({QStringLiteral("CONTA"), conta});
                }
            }
            break;
        }
        case 10:
            sql = QStringLiteral(
                "SELECT DISTINCT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"\n"
                "  FROM VELDA_MAT.NOTA_SAIDA NS, VELDA_VEN.CATEGORIA_PEDIDO CP, VELDA_FIN.CLIENTE C, VELDA_MAT.FORNECEDOR F\n"
                " WHERE NS.SITUACAO = 'I' AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                "   AND CP.REMESSA_ARMAZENAGEM = 1 AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND C.ID_ENTIDADE = F.ID_ENTIDADE\n"
                "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I, VELDA_VEN.PRODUTO P\n"
                "                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                "                  AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
                " ORDER BY NS.DATA_SAIDA");
            valores = {{QStringLiteral("CODIGO_FORNECEDOR"), codFornec}, {QStringLiteral("CODIGO_MATERIAL"), material}};
            break;
    }
    const QVariant r = executaPesquisaGlobal(sql, valores, campo);
    return r.isValid() ? r.toString() : QString();
}

// ---- Entry category, the mapping proposal and the fiscal codes of an item row ----

namespace {

const QString kErroRegra = QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de %1: \r");

// The first character of a CFOP read as a number and written back as text.
QString PrimeiroDigito(const QString& cfop) {
    const double n = TextoParaNumero(cfop, 0);
    return QString::number(n, 'f', 0).left(1);
}

QString SemMenosUm(QString cst) { return cst.remove(QStringLiteral("-1")); }

}  // namespace

ui::DBGridColumn* TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ColunaItem(const QString& campo) const {
    for (int i = 0; i < cxGrid1DBBandedTableView1->Columns.Count(); ++i)
        if (QString(cxGrid1DBBandedTableView1->Columns[i]->FieldName) == campo) return cxGrid1DBBandedTableView1->Columns[i];
    return nullptr;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SomenteLeitura(const char* campo, bool somenteLeitura) {
    if (ui::DBGridColumn* c = ColunaItem(QString::fromLatin1(campo))) c->ReadOnly = somenteLeitura;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    vImpostoEntradaAutomatico = false;
    if (ImpostoEntradaAutomaticoAtivo()) {
        vDataImpostoEntradaAutomatico = RetornaInicioImpostoEntradaAuto();
        const QDate entrada = edt_Data->Date();
        const QDate inicio = vDataImpostoEntradaAutomatico.toDateTime().date();
        vImpostoEntradaAutomatico = entrada.isValid() && !(entrada < inicio);
    }
    btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto() {
    for (const char* c : {"CfopDe", "IcmsDe", "IpiDe", "CofinsDe"}) SomenteLeitura(c, true);
    for (const char* c : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}) SomenteLeitura(c, vImpostoEntradaAutomatico);
    if (vImpostoEntradaAutomatico)
        for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"}) SomenteLeitura(c, true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaChange(ui::Component&) { AtualizaLbPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == ui::VK_F3) b_Pesquisa->Click();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick(ui::Component* sender) {
    if (sender != b_Pesquisa) return;
    const QVariant r = executaPesquisaGlobal(
        QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_NOTA_ENT \"Código\", DESCRICAO \"Descrição\"\n"
                       "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY DESCRICAO"),
        2);
    if (r.isNull() || r.toString().isEmpty()) return;
    edt_CategoriaEntrada->SetText(r.toString());
    edt_CategoriaEntradaExit(*edt_CategoriaEntrada);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::limpaDadosCategoria() {
    NumeroTitulo.clear();
    SeqTituloPagar = 0;
    edtContrato->SetText(QString());
    edtParcela->SetText(QString());
    edtDataVencimento->SetText(QString());
    txtContrato->SetCaption(QString());
    txtValor->SetCaption(QString());
    RxMemoryOrdemCompra.EmptyTable();
    RxMemoryBO.EmptyTable();
    RxMemoryOcAnimais.EmptyTable();
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(ui::Component&) {
    vRealizaApontamentoRetornoNotaRemessa = 0;
    vIdModalidadeTransporte = 0;
    const QString texto = edt_CategoriaEntrada->Text().trimmed();
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"), texto);
    lblCategoria->SetCaption(descricao.isNull() ? QString() : descricao.toString());
    const double categoria = TextoParaNumero(texto, 0);
    if (categoria > 0) {
        if (categoria != old_Categoria) permiteAlterarAliqPISCOFINS = false;
        q_CategoriaEntrada.Close();
        q_CategoriaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(categoria);
        q_CategoriaEntrada.Open();
        const data::Query& c = q_CategoriaEntrada;
        if (ui::DBGridColumn* col = ColunaItem(QStringLiteral("QtdeCxPc")))
            col->Visible = !segundaGeracao_ && !c.IsEmpty() && c.FieldByName(QStringLiteral("UTILIZA_QUANTIDADE_CAIXA"))->AsInteger() == 1;
        if (c.IsEmpty()) {
            if (segundaGeracao_) {
                ui::MessageBox(PrefixoNota() + QStringLiteral("Categoria de entrada não cadastrada"), QStringLiteral(".:: Informação ::."),
                               ui::MB_OK | ui::MB_ICONINFORMATION);
                if (edt_CategoriaEntrada->CanFocus()) edt_CategoriaEntrada->SetFocus();
                rtl::Abort();
            }
            if (edt_CategoriaEntrada->CanFocus()) edt_CategoriaEntrada->SetFocus();
            throw rtl::Exception(QStringLiteral("Categoria de entrada não cadastrada"));
        }
        devolucaoCategoria_ = c.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger();
        descricaoCategoria_ = c.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        FSeqCategoriaEntrada = categoria;
        if (old_Categoria == 0) {
            // The second generation decides the rules' mode for the entry date before it proposes.
            if (segundaGeracao_) HabilitaDesabilitaImpostoEntradaAutomatico();
            buscaDeParaCategoria();
            atualizaListaOrdensCompra();
        }
        // The second generation has no remittance returns, service switch, transport mode or interstate exception.
        if (!segundaGeracao_) {
            vRealizaApontamentoRetornoNotaRemessa = c.FieldByName(QStringLiteral("REALIZAR_APONTAMENTO_RET_REM"))->AsInteger();
            vCategoriaServico = c.FieldByName(QStringLiteral("SERVICOS"))->AsInteger();
            vIdModalidadeTransporte = c.FieldByName(QStringLiteral("ID_MODALIDADE_TRANSPORTE"))->AsInteger();
            vPermiteTrasporteInterestadual = c.FieldByName(QStringLiteral("PERMITIR_TRANSP_INTERESTADUAL"))->AsInteger();
        }
        const bool quantidades = c.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() == 1 ||
                                 c.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsInteger() == 1;
        // The second generation's quantities are read-only for every category.
        SomenteLeitura("QuantidadeConvertida", segundaGeracao_ || !quantidades);
        SomenteLeitura("QuantidadeCompra", segundaGeracao_ || !quantidades);
        geraTitulosAutomaticos();
    }
    exibeColunaNotaRemessa();
    if (RxMemoryData.Active() && !RxMemoryData.IsEmpty()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA\n"
            " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA"));
        const QString icms = RxMemoryData.FieldByName(QStringLiteral("IcmsDe"))->AsString().trimmed();
        q.ParamByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->SetAsString(icms.isEmpty() ? QStringLiteral("0") : icms);
        q.Open();
        const bool reducao = !q.IsEmpty() && q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() == 1 &&
                             q.FieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO"))->AsInteger() != 0;
        if (ui::DBGridColumn* col = ColunaItem(QStringLiteral("ReducaoIcms"))) col->Visible = reducao && !segundaGeracao_;
        // The second generation has no category boxes, and its order rows come from the items.
        if (!segundaGeracao_) {
            limpaDadosCategoria();
            configuraPaineisCategoria();
        }
    }
    AtualizaLbPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

// ---- The proposal ----

QVariant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DeParaUnico(const QString& sql, const QVariant& de) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
    q.ParamByName(QStringLiteral("DE"))->SetAsString(de.toString());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Several rows for one key: the lowest key.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ParaDeParaCfop(const QString& cfop) {
    return DeParaUnico(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM VELDA_MAT.DEPARA_NATUREZA_OPERACAO\n"
                                      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_NATUREZA_OPERACAO_DE = :DE\n"
                                      " ORDER BY ID_DEPARA_NATUREZA_OPERACAO"),
                       cfop)
        .toString();
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ParaDeParaIcms(const QString& cst) {
    return DeParaUnico(QStringLiteral("SELECT CODIGO_ST_PARA FROM VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA\n"
                                      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_ST_DE = :DE\n"
                                      " ORDER BY ID_DEPARA_ST"),
                       cst)
        .toString();
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ParaDeParaIpi(const QString& cst) {
    QString codigo = cst;
    codigo.remove(QLatin1Char('.'));
    codigo = codigo.rightJustified(3, QLatin1Char('0'));
    return DeParaUnico(QStringLiteral("SELECT CODIGO_SITUACAO_IPI_PARA FROM VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI\n"
                                      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_SITUACAO_IPI_DE = :DE\n"
                                      " ORDER BY ID_DEPARA_ST_IPI"),
                       codigo)
        .toString();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SetaTexto(const char* campo, const QString& texto) {
    if (!texto.isEmpty()) RxMemoryData.FieldByName(QString::fromLatin1(campo))->SetAsFloat(NumeroXML(texto));
}

int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Enquadramento() const {
    return devolucaoCategoria_ == 1 ? EnquadramentoCliente : EnquadramentoFornecedor;
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EnquadramentoDescricao() const {
    return devolucaoCategoria_ == 1 ? EnquadramentoClienteDescricao : EnquadramentoFornecedorDescricao;
}

namespace {

// No rule of the tax for the item.
class SemRegra : public rtl::Exception {
  public:
    using rtl::Exception::Exception;
};

// Runs a rule step; whatever it raises comes back wrapped in the step's text. A silent abort (a
// check that already showed its message) passes unchanged. The second generation (fechar given) shows
// what went wrong, asks the screen to close and goes on with the next tax and item.
template <typename F>
void PassoRegra(const QString& imposto, F passo, const std::function<void()>& fechar = {}) {
    try {
        passo();
    } catch (const rtl::EAbort&) {
        if (!fechar) throw;
        fechar();
    } catch (const SemRegra& e) {
        if (!fechar) throw rtl::Exception(kErroRegra.arg(imposto) + e.Message());
        ui::MessageDlg(e.Message(), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        fechar();
    } catch (const rtl::Exception& e) {
        if (!fechar) throw rtl::Exception(kErroRegra.arg(imposto) + e.Message());
        ui::MessageDlg(kErroRegra.arg(imposto) + e.Message(), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        fechar();
    } catch (const std::exception& e) {
        if (!fechar) throw rtl::Exception(kErroRegra.arg(imposto) + QString::fromLocal8Bit(e.what()));
        ui::MessageDlg(kErroRegra.arg(imposto) + QString::fromLocal8Bit(e.what()), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        fechar();
    }
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegraICMS() {
    PassoRegra(QStringLiteral("ICMS"), [this] {
        const int categoria = int(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
        const TRetornaRegra r = BuscaRegraImpostoEntradaICMS(categoria, UF, UfEmpresa, NaturezaEstabelecimento, Enquadramento(),
                                                             IdClassificacaoFiscal, QDateTime(edt_Data->Date(), QTime()));
        if (!(r.at(0).toDouble() > 0))
            throw SemRegra(
                QStringLiteral("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: \r Produto: ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString() + QStringLiteral(" - ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString() + QStringLiteral("\r") +
                QStringLiteral(" Categoria: ") + edt_CategoriaEntrada->Text() + QStringLiteral(" - ") + descricaoCategoria_ +
                QStringLiteral("\r") + QStringLiteral(" UF Origem: ") + UF + QStringLiteral("\r") + QStringLiteral(" UF Destino: ") +
                UfEmpresa + QStringLiteral("\r") + QStringLiteral(" Natureza: ") + QString::number(NaturezaEstabelecimento) +
                QStringLiteral("\r") + QStringLiteral(" Enquadramento: ") + EnquadramentoDescricao() + QStringLiteral("\r") +
                QStringLiteral(" Data Entrada: ") + edt_Data->Text());
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_ICMS"))->SetValue(r.at(0));
        RxMemoryData.FieldByName(QStringLiteral("CfopPara"))->SetAsString(r.at(8).toString());
        RxMemoryData.FieldByName(QStringLiteral("IcmsPara"))->SetAsString(r.at(9).toString());
        RxMemoryData.FieldByName(QStringLiteral("AliquotaIcms"))->SetValue(r.at(10));
        // The second generation takes no retained-ST format, and no reduction for a CT-e.
        if (!segundaGeracao_ || TipoDocumento == QLatin1String("NFe"))
            RxMemoryData.FieldByName(QStringLiteral("ReducaoIcms"))->SetValue(r.at(11));
        if (!segundaGeracao_) RxMemoryData.FieldByName(QStringLiteral("FORMATO_ICMS_ST_RETIDO"))->SetValue(r.at(25));
    }, FechaAposRegra());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegraIPI() {
    PassoRegra(QStringLiteral("IPI"), [this] {
        const int categoria = int(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
        const TRetornaRegra r =
            BuscaRegraImpostoEntradaIPI(categoria, IdClassificacaoFiscal, int(IdEntidade), QDateTime(edt_Data->Date(), QTime()));
        if (!(r.at(0).toDouble() > 0))
            throw SemRegra(
                QStringLiteral("Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: \r Produto: ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString() + QStringLiteral(" - ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString() + QStringLiteral("\r") +
                QStringLiteral(" Categoria: ") + edt_CategoriaEntrada->Text() + QStringLiteral(" - ") + descricaoCategoria_ +
                QStringLiteral("\r") + QStringLiteral(" Fornecedor: ") + QString::number(IdEntidade, 'f', 0) + QStringLiteral(" - ") +
                L_Remetente->Caption() + QStringLiteral("\r") + QStringLiteral(" Data Entrada: ") + edt_Data->Text() +
                QStringLiteral("\r") + QStringLiteral("Classificação Fiscal: ") + QString::number(IdClassificacaoFiscal));
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_IPI"))->SetValue(r.at(0));
        RxMemoryData.FieldByName(QStringLiteral("IpiPara"))->SetAsString(r.at(5).toString());
        RxMemoryData.FieldByName(QStringLiteral("AliquotaIPI"))->SetValue(r.at(6));
    }, FechaAposRegra());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegraPISCOFINS() {
    PassoRegra(QStringLiteral("PISCOFINS"), [this] {
        const int categoria = int(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
        const TRetornaRegra r = BuscaRegraImpostoEntradaPisCofins(categoria, IdClassificacaoFiscal, Enquadramento(), int(IdEntidade),
                                                                  QDateTime(edt_Data->Date(), QTime()));
        if (!(r.at(0).toDouble() > 0))
            throw SemRegra(
                QStringLiteral("Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: \r Produto: ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString() + QStringLiteral(" - ") +
                RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString() + QStringLiteral("\r") +
                QStringLiteral(" Categoria: ") + edt_CategoriaEntrada->Text() + QStringLiteral(" - ") + descricaoCategoria_ +
                QStringLiteral("\r") + QStringLiteral(" UF Origem: ") + UF + QStringLiteral("\r") + QStringLiteral(" UF Destino: ") +
                UfEmpresa + QStringLiteral("\r") + QStringLiteral(" Natureza: ") + QString::number(NaturezaEstabelecimento) +
                QStringLiteral("\r") + QStringLiteral(" Enquadramento: ") + EnquadramentoDescricao());
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_PISCOFINS"))->SetValue(r.at(0));
        RxMemoryData.FieldByName(QStringLiteral("CofinsPara"))->SetAsString(r.at(8).toString());
        RxMemoryData.FieldByName(QStringLiteral("AliquotaPis"))->SetValue(r.at(9));
        RxMemoryData.FieldByName(QStringLiteral("AliquotaCofins"))->SetValue(r.at(10));
    }, FechaAposRegra());
}

std::function<void()> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FechaAposRegra() {
    if (!segundaGeracao_) return {};
    return [this] { B_SairClick(*this); };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaDeParaCategoria() {
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->Text(), 0);
    if (!(categoria > 0)) return;
    old_Categoria = categoria;
    try {
        if (TipoDocumento == QLatin1String("CTe"))
            PropoeCTe();
        else
            PropoeNFe();
    } catch (...) {
        // The proposal stops at the refused row; the rows before it stay.
        if (RxMemoryData.State() == data::dsInsert) RxMemoryData.Cancel();
        throw;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PropoeCTe() {
    const TNoXML inf = InfCte();
    cteAnterior_ = ParametroCteAnterior();
    // The second generation proposes one row per service component; without components, one freight row.
    const std::vector<TNoXML> componentes =
        segundaGeracao_ ? inf.Nos(QStringLiteral("vPrest/Comp")) : std::vector<TNoXML>();
    if (componentes.empty()) {
        PropoeLinhaCTe(0, QStringLiteral("FRETE"), NumeroXML(inf.Texto(QStringLiteral("vPrest/vTPrest"))));
        return;
    }
    int item = 0;
    for (const TNoXML& c : componentes) {
        if (RxMemoryData.State() != data::dsBrowse) RxMemoryData.Post();
        PropoeLinhaCTe(item++, c.Texto(QStringLiteral("xNome")), NumeroXML(c.Texto(QStringLiteral("vComp"))));
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PropoeLinhaCTe(int item, const QString& descricao, double prestacao) {
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    const TNoXML inf = InfCte();
    RxMemoryData.Append();
    campo("ProdutoDe")->SetAsString(QString());
    campo("id_item")->SetAsInteger(item);
    campo("ProdutoDescricao")->SetAsString(descricao);
    campo("ProdutoUnitario")->SetAsFloat(prestacao);
    campo("ProdutoValor")->SetAsFloat(prestacao);
    campo("ProdutoValorLiquido")->SetAsFloat(campo("ProdutoValor")->AsFloat());

    data::Query p(&Data_Base());
    p.SQL().SetText(QStringLiteral(
        "SELECT P.MATERIAL_DESCRICAO_DE, P.CODIGO_MATERIAL, P.UNIDADE_MEDIDA, P.CST_ICMS, P.ALIQUOTA_ICMS, P.CST_IPI,\n"
        "       P.ALIQUOTA_IPI, P.CST_PIS_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS,\n"
        "       (SELECT MAX(M.ID_CLASSIFICACAO_FISCAL) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL) ID_CLASSIFICACAO_FISCAL\n"
        "  FROM VELDA_MAT.PARAMETRO_IMPORT_XML_CTE P\n"
        " WHERE P.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND UPPER(P.MATERIAL_DESCRICAO_DE) = UPPER(:DESCRICAO)\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL)\n"
        " ORDER BY P.ID_PARAMETRO_IMPORT_XML_CTE"));
    p.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
    p.ParamByName(QStringLiteral("DESCRICAO"))->SetAsString(campo("ProdutoDescricao")->AsString().toUpper());
    p.Open();

    // CFOP and ICMS of the document, with their mappings.
    auto cfopEIcms = [&](QString& cfopPara, QString& icmsPara) {
        campo("CfopDe")->SetAsString(inf.Texto(QStringLiteral("ide/CFOP")));
        cfopPara = ParaDeParaCfop(campo("CfopDe")->AsString());
        leGrupoICMSCTe(inf.No(QStringLiteral("imp")));
        campo("IcmsDe")->SetAsString(SemMenosUm(CstICMS));
        icmsPara = ParaDeParaIcms(CstICMS);
    };
    QString cfopPara, icmsPara;
    if (!p.IsEmpty()) {
        IdClassificacaoFiscal = p.FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->AsInteger();
        campo("ProdutoQtde")->SetAsFloat(1);
        campo("UnidadeMedida")->SetAsString(p.FieldByName(QStringLiteral("UNIDADE_MEDIDA"))->AsString());
        campo("ProdutoPara")->SetAsString(p.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString());
        EditaItem();
        campo("DescricaoProdutoPara")->SetAsString(p.FieldByName(QStringLiteral("MATERIAL_DESCRICAO_DE"))->AsString());
        cfopEIcms(cfopPara, icmsPara);
        if (vImpostoEntradaAutomatico) {
            RegraICMS();
            RegraIPI();
            RegraPISCOFINS();
            btnVisualizaRegrasImpostos->SetVisible(true);
        } else {
            campo("IcmsPara")->SetAsString(p.FieldByName(QStringLiteral("CST_ICMS"))->AsString());
            campo("IpiPara")->SetAsString(p.FieldByName(QStringLiteral("CST_IPI"))->AsString());
            campo("CofinsPara")->SetAsString(p.FieldByName(QStringLiteral("CST_PIS_COFINS"))->AsString());
            campo("AliquotaIPI")->SetValue(p.FieldByName(QStringLiteral("ALIQUOTA_IPI"))->Value());
            campo("AliquotaPis")->SetValue(p.FieldByName(QStringLiteral("ALIQUOTA_PIS"))->Value());
            campo("AliquotaCofins")->SetValue(p.FieldByName(QStringLiteral("ALIQUOTA_COFINS"))->Value());
            campo("AliquotaIcms")->SetValue(p.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->Value());
            campo("CfopPara")->SetAsString(cfopPara);
            if (!icmsPara.isEmpty()) campo("IcmsPara")->SetAsString(icmsPara);
            btnVisualizaRegrasImpostos->SetVisible(false);
        }
        if (primeiraGeracao_)
            cteAnterior_ = {campo("UnidadeMedida")->AsString(), campo("ProdutoPara")->AsString(),
                            campo("DescricaoProdutoPara")->AsString(), campo("CofinsPara")->AsString(),
                            campo("AliquotaPis")->Value()};
        // Left open: the next movement in the grid or the save posts it.
        return;
    }
    campo("ProdutoQtde")->SetAsFloat(1);
    IdClassificacaoFiscal = 0;
    for (const char* c : {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"}) campo(c)->Clear();
    cfopEIcms(cfopPara, icmsPara);
    campo("IpiDe")->SetAsString(CstIPI);
    const QString ipiPara = ParaDeParaIpi(CstIPI);
    if (vImpostoEntradaAutomatico) {
        RegraICMS();
        RegraIPI();
        RegraPISCOFINS();
        for (const char* c : {"BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS"}) campo(c)->SetAsFloat(0);
        CstPIS.clear();
        btnVisualizaRegrasImpostos->SetVisible(true);
    } else {
        campo("CfopPara")->SetAsString(cfopPara);
        campo("IcmsPara")->SetAsString(icmsPara);
        AliquotaIPI = BaseIPI = ValorIPI_Item = QStringLiteral("0");
        CstIPI = QStringLiteral("053");
        if (!ipiPara.isEmpty()) campo("IpiPara")->SetAsString(ipiPara);
        CstCOFINS.clear();
        CstPIS.clear();
        campo("CofinsDe")->SetAsString(QString());
        campo("CofinsPara")->SetAsString(QString());
        for (const char* c : {"AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis", "BaseCalculoPIS", "ValorPIS"})
            campo(c)->SetAsFloat(0);
        SetaTexto("AliquotaIcms", AliquotaICMS);
        SetaTexto("AliquotaIcmsST", AliquotaICMSST);
        SetaTexto("AliquotaIPI", AliquotaIPI);
        SetaTexto("BaseCalculoIcms", BaseICMS);
        SetaTexto("BaseCalculoIcmsST", BaseICMSST);
        SetaTexto("BaseCalculoIPI", BaseIPI);
        SetaTexto("ValorIcms", ValorICMS);
        SetaTexto("ValorIcmsST", ValorICMSST);
        SetaTexto("ValorIPI", ValorIPI_Item);
        btnVisualizaRegrasImpostos->SetVisible(false);
    }
    for (const char* c : {"ValorFrete", "DescontoItem", "DespesasAcessorias"}) campo(c)->SetAsFloat(0);
    campo("UnidadeMedida")->SetAsString(QString());
    if (primeiraGeracao_ && !vImpostoEntradaAutomatico) {
        // As the first generation does: the last parameter's material, unit and PIS go on.
        campo("UnidadeMedida")->SetAsString(cteAnterior_.unidade);
        if (!cteAnterior_.material.isEmpty()) campo("ProdutoPara")->SetAsString(cteAnterior_.material);
        EditaItem();
        campo("DescricaoProdutoPara")->SetAsString(cteAnterior_.descricao);
        campo("AliquotaPis")->SetValue(cteAnterior_.aliquotaPis.isValid() ? cteAnterior_.aliquotaPis : QVariant(0.0));
        campo("CofinsPara")->SetAsString(cteAnterior_.cofinsPara);
    }
    RxMemoryData.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PropoeNFe() {
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    calcula_qtd = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty()
                      ? q_CategoriaEntrada.FieldByName(QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"))->AsFloat()
                      : 0;
    // The saves keep only the digits of the supplier's code ("P002" as "002"): a code is found as printed
    // or by its digits, the printed one first.
    data::Query mf(&Data_Base());
    mf.SQL().SetText(QStringLiteral(
        "SELECT MF.CODIGO_MATERIAL, MF.CODIGO_FORNECEDOR,\n"
        "       (SELECT MAX(M.DESCRICAO) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL) NOME,\n"
        "       (SELECT MAX(M.ID_CLASSIFICACAO_FISCAL) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL) ID_CLASSIFICACAO_FISCAL\n"
        "  FROM VELDA_MAT.MATERIAL_FORNECEDOR MF\n"
        " WHERE MF.CODIGO_MATERIAL_FORNECEDOR IN (:CODIGO_MATERIAL_FORNECEDOR, VELDA.SO_NUMERO(:CODIGO_MATERIAL_FORNECEDOR))\n"
        "   AND MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR F WHERE F.CGC = :CGC)\n"
        " ORDER BY DECODE(MF.CODIGO_MATERIAL_FORNECEDOR, :CODIGO_MATERIAL_FORNECEDOR, 0, 1), MF.SEQUENCIAL_MATERIAL_FORNECEDOR"));
    // The second generation takes the mappings of the one supplier of that CNPJ (its first).
    if (segundaGeracao_)
        mf.SQL().SetText(mf.SQL().Text().replace(
            QStringLiteral("MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM"),
            QStringLiteral("MF.CODIGO_FORNECEDOR = (SELECT MIN(F.CODIGO_FORNECEDOR) FROM")));
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->Text(), 0);
    for (const TNoXML& det : InfNFe().Nos(QStringLiteral("det"))) {
        const TNoXML prod = det.No(QStringLiteral("prod"));
        const TNoXML imposto = det.No(QStringLiteral("imposto"));
        // N1, N2.
        RxMemoryData.Append();
        campo("ProdutoDe")->SetAsString(prod.Texto(QStringLiteral("cProd")));
        campo("ProdutoDescricao")->SetAsString(prod.Texto(QStringLiteral("xProd")));
        campo("id_item")->SetAsInteger(det.Atributo(QStringLiteral("nItem")).toInt());
        campo("ProdutoQtde")->SetAsFloat(NumeroXML(prod.Texto(QStringLiteral("qCom"))));
        campo("UnidadeMedida")->SetAsString(prod.Texto(QStringLiteral("uCom")));
        campo("ProdutoUnitario")->SetAsFloat(NumeroXML(prod.Texto(QStringLiteral("vUnCom"))));
        campo("ProdutoValor")->SetAsFloat(NumeroXML(prod.Texto(QStringLiteral("vProd"))));
        SetaTexto("ValorFrete", prod.Texto(QStringLiteral("vFrete")));
        SetaTexto("DescontoItem", prod.Texto(QStringLiteral("vDesc")));
        SetaTexto("DespesasAcessorias", prod.Texto(QStringLiteral("vOutro")));
        double liquido = campo("ProdutoValor")->AsFloat();
        if (campo("DescontoItem")->AsFloat() > 0)
            liquido = hostdb::decimal::sub(liquido, campo("DescontoItem")->AsFloat());
        if (campo("DespesasAcessorias")->AsFloat() > 0)
            liquido = hostdb::decimal::add(liquido, campo("DespesasAcessorias")->AsFloat());
        campo("ProdutoValorLiquido")->SetAsFloat(liquido);
        // The second generation keeps the items' order references, once per item.
        if (segundaGeracao_ && !prod.Texto(QStringLiteral("xPed")).isEmpty()) {
            RxMemoryOrdemCompra.Append();
            RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(prod.Texto(QStringLiteral("xPed")));
            RxMemoryOrdemCompra.Post();
        }
        // N3 - N5.
        campo("CfopDe")->SetAsString(prod.Texto(QStringLiteral("CFOP")));
        mf.Close();
        mf.ParamByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->SetAsString(prod.Texto(QStringLiteral("cProd")));
        mf.ParamByName(QStringLiteral("CGC"))->SetAsString(CNPJEmitente);
        mf.Open();
        const bool mapeado = !mf.IsEmpty();
        const QString materialMapeado = mapeado ? mf.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString() : QString();
        const QVariant fornecedorMapeado = mapeado ? mf.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value() : QVariant();
        if (mapeado) {
            IdClassificacaoFiscal = mf.FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->AsInteger();
            campo("ProdutoPara")->SetAsString(materialMapeado);
            EditaItem();
        } else {
            IdClassificacaoFiscal = 0;
            for (const char* c : {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"}) campo(c)->Clear();
        }
        const QString cfopPara = ParaDeParaCfop(campo("CfopDe")->AsString());
        // N6, N7.
        leGrupoICMSNFe(imposto.No(QStringLiteral("ICMS")));
        campo("IcmsDe")->SetAsString(SemMenosUm(CstICMS));
        const QString icmsPara = ParaDeParaIcms(CstICMS);
        if (vImpostoEntradaAutomatico) {
            RegraICMS();
            SetaTexto("ALIQUOTA_ICMS_ST_RETIDO", AliquotaICMSST);
            SetaTexto("BASE_CALCULO_ICMS_ST_RETIDO", BaseICMSST);
            SetaTexto("ALIQUOTA_RED_ICMS_ST_RETIDO", AliquotaICMSReducaoST);
            SetaTexto("VALOR_ICMS_ST_RETIDO", ValorICMSST);
        } else {
            campo("CfopPara")->SetAsString(cfopPara);
            campo("IcmsPara")->SetAsString(icmsPara);
        }
        // N8, N9.
        leGrupoIPI(imposto.No(QStringLiteral("IPI")));
        campo("IpiDe")->SetAsString(SemMenosUm(CstIPI));
        const QString ipiPara = ParaDeParaIpi(CstIPI);
        if (vImpostoEntradaAutomatico) {
            RegraIPI();
        } else {
            QString ipi = ipiPara;
            // The second generation never consults an earlier entry.
            if (CstIPI.isEmpty() && mapeado && !segundaGeracao_) {
                // The most recent earlier entry of the same supplier, material and incoming CFOP.
                data::Query h(&Data_Base());
                h.SQL().SetText(QStringLiteral(
                    "SELECT I.SITUACAO_TRIBUTARIA_IPI, I.SITUACAO_TRIBUTARIA_ICMS, I.SITUACAO_TRIBUTARIA_PIS\n"
                    "  FROM VELDA_MAT.ITEM_ENTRADA I, VELDA_MAT.NOTA_ENTRADA N\n"
                    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                    "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND N.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                    "   AND I.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO\n"
                    " ORDER BY N.DATA_ENTRADA DESC, I.SEQUENCIAL_ITEM_ENTRADA DESC"));
                h.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(TextoParaNumero(materialMapeado, 0));
                h.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(fornecedorMapeado);
                h.ParamByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(TextoParaNumero(cfopPara, 0));
                h.Open();
                if (!h.IsEmpty()) ipi = h.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->AsString();
            }
            campo("IpiPara")->SetAsString(ipi);
        }
        // N10, N11: the DE column shows the PIS situation; the mapping goes by the COFINS one.
        leGrupoCOFINS(imposto.No(QStringLiteral("COFINS")));
        campo("CofinsDe")->SetAsString(SemMenosUm(CstCOFINS));
        leGrupoPIS(imposto.No(QStringLiteral("PIS")));
        campo("CofinsDe")->SetAsString(SemMenosUm(CstPIS));
        if (vImpostoEntradaAutomatico) {
            RegraPISCOFINS();
            btnVisualizaRegrasImpostos->SetVisible(true);
        } else {
            SetaTexto("AliquotaCofins", AliquotaCOFINS);
            SetaTexto("BaseCalculoCofins", BaseCOFINS);
            SetaTexto("ValorCofins", ValorCOFINS);
            SetaTexto("AliquotaPis", AliquotaPIS);
            SetaTexto("BaseCalculoPIS", BasePIS);
            SetaTexto("ValorPIS", ValorPIS);
            data::Query pc(&Data_Base());
            pc.SQL().SetText(QStringLiteral(
                "SELECT D.CODIGO_ST_PIS_COFINS_PARA,\n"
                "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO ELSE S.ALIQ_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT,\n"
                "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO ELSE S.ALIQ_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT\n"
                "  FROM VELDA_MAT.DEPARA_ST_PIS_COFINS D\n"
                "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S\n"
                "         ON S.CODIGO_SITUACAO_PIS_COFINS = D.CODIGO_ST_PIS_COFINS_PARA AND S.OPERACAO = 'E'\n"
                " WHERE D.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND D.CODIGO_ST_PIS_COFINS_DE = :DE\n"
                " ORDER BY D.ID_DEPARA_ST_PIS_COFINS"));
            pc.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
            pc.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoria);
            pc.ParamByName(QStringLiteral("DE"))->SetAsString(CstCOFINS);
            pc.Open();
            if (!pc.IsEmpty()) {
                // The second generation applies no default rates.
                const double pis = segundaGeracao_ ? 0 : pc.FieldByName(QStringLiteral("ALIQ_PIS_DEFAULT"))->AsFloat();
                if (pis > 0) {
                    campo("AliquotaPis")->SetAsFloat(pis);
                    if (campo("BaseCalculoPIS")->AsFloat() == 0) campo("BaseCalculoPIS")->SetAsFloat(campo("ProdutoValorLiquido")->AsFloat());
                    campo("ValorPIS")->SetAsFloat(
                        rtl::RoundTo(campo("AliquotaPis")->AsFloat() * campo("BaseCalculoPIS")->AsFloat() / 100, -2));
                    permiteAlterarAliqPISCOFINS = true;
                }
                const double cofins = segundaGeracao_ ? 0 : pc.FieldByName(QStringLiteral("ALIQ_COFINS_DEFAULT"))->AsFloat();
                if (cofins > 0) {
                    campo("AliquotaCofins")->SetAsFloat(cofins);
                    if (campo("BaseCalculoCofins")->AsFloat() == 0)
                        campo("BaseCalculoCofins")->SetAsFloat(campo("ProdutoValorLiquido")->AsFloat());
                    campo("ValorCofins")->SetAsFloat(
                        rtl::RoundTo(campo("AliquotaCofins")->AsFloat() * campo("BaseCalculoCofins")->AsFloat() / 100, -2));
                    permiteAlterarAliqPISCOFINS = true;
                }
                campo("CofinsPara")->SetAsString(pc.FieldByName(QStringLiteral("CODIGO_ST_PIS_COFINS_PARA"))->AsString());
            } else {
                campo("CofinsPara")->SetAsString(QString());
            }
            // N12.
            SetaTexto("AliquotaIcms", AliquotaICMS);
            SetaTexto("AliquotaIcmsST", AliquotaICMSST);
            SetaTexto("AliquotaIPI", AliquotaIPI);
            SetaTexto("ReducaoIcms", AliquotaICMSReducao);
            SetaTexto("BaseCalculoIcms", BaseICMS);
            SetaTexto("BaseCalculoIcmsST", BaseICMSST);
            SetaTexto("BaseCalculoIPI", BaseIPI);
            SetaTexto("ValorIcms", ValorICMS);
            SetaTexto("ValorIcmsST", ValorICMSST);
            SetaTexto("VALOR_ICMS_ST_RETIDO", ValorICMSST);
            SetaTexto("ALIQUOTA_ICMS_ST_RETIDO", AliquotaICMSST);
            SetaTexto("ALIQUOTA_RED_ICMS_ST_RETIDO", AliquotaICMSReducaoST);
            SetaTexto("BASE_CALCULO_ICMS_ST_RETIDO", BaseICMSST);
            if (!ValorICMSST.isEmpty() && ValorICMSST != QLatin1String("0"))
                campo("FORMATO_ICMS_ST_RETIDO")->SetAsFloat(1);
            else
                campo("FORMATO_ICMS_ST_RETIDO")->Clear();
            if (!ValorIPI_Item.isEmpty()) {
                const double ipiValor = NumeroXML(ValorIPI_Item);
                campo("ValorIPI")->SetAsFloat(ipiValor);
                if (!segundaGeracao_)
                    campo("ProdutoValorLiquido")
                        ->SetAsFloat(hostdb::decimal::add(campo("ProdutoValorLiquido")->AsFloat(), ipiValor));
                if (!segundaGeracao_ && campo("BaseCalculoPIS")->AsFloat() != 0)
                    campo("BaseCalculoPIS")
                        ->SetAsFloat(hostdb::decimal::add(campo("BaseCalculoPIS")->AsFloat(), ipiValor));
            }
            btnVisualizaRegrasImpostos->SetVisible(false);
        }
        // N13.
        if (RxMemoryData.State() != data::dsBrowse) RxMemoryData.Post();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaParametrosCte() {
    if (ParametroCteGravado) return;
    const QString descricao = RxMemoryData.FieldByName(QStringLiteral("ProdutoDescricao"))->AsString().toUpper();
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.PARAMETRO_IMPORT_XML_CTE\n"
                                   " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND MATERIAL_DESCRICAO_DE = :DESCRICAO"));
    q.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(FSeqCategoriaEntrada);
    q.ParamByName(QStringLiteral("DESCRICAO"))->SetAsString(descricao);
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) {
        data::Query i(&Data_Base());
        i.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,\n"
            "         MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,\n"
            "         CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS)\n"
            "  VALUES (:ID, :CATEGORIA, :DESCRICAO, :CODIGO_MATERIAL, :UNIDADE_MEDIDA, :CST_ICMS, :ALIQUOTA_ICMS, :CST_IPI,\n"
            "         :ALIQUOTA_IPI, :CST_PIS_COFINS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS);\n"
            "END;"));
        auto item = [this](const char* nome) {
            const data::Param* p = Q_InsereItemNota.Params().FindParam(QString::fromLatin1(nome));
            return p ? p->Value() : QVariant();
        };
        i.ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE")));
        i.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(FSeqCategoriaEntrada);
        i.ParamByName(QStringLiteral("DESCRICAO"))->SetAsString(descricao);
        i.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(item("CODIGO_MATERIAL"));
        i.ParamByName(QStringLiteral("UNIDADE_MEDIDA"))->SetValue(item("CODIGO_UNIDADE_MEDIDA"));
        i.ParamByName(QStringLiteral("CST_ICMS"))->SetValue(item("CODIGO_SITUACAO_TRIBUTARIA"));
        i.ParamByName(QStringLiteral("ALIQUOTA_ICMS"))->SetValue(item("ALIQUOTA_ICMS_NFE"));
        i.ParamByName(QStringLiteral("CST_IPI"))->SetValue(item("SITUACAO_TRIBUTARIA_IPI"));
        i.ParamByName(QStringLiteral("ALIQUOTA_IPI"))->SetValue(item("ALIQUOTA_IPI_NFE"));
        i.ParamByName(QStringLiteral("CST_PIS_COFINS"))->SetValue(item("SITUACAO_TRIBUTARIA_PIS"));
        i.ParamByName(QStringLiteral("ALIQUOTA_PIS"))->SetValue(item("ALIQUOTA_PIS"));
        i.ParamByName(QStringLiteral("ALIQUOTA_COFINS"))->SetValue(item("ALIQUOTA_COFINS"));
        i.ExecSQL();
    }
    ParametroCteGravado = true;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(ui::Component&) {
    if (!RxMemoryData.Active() || RxMemoryData.IsEmpty()) return;
    F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_ICMS"))->AsFloat(),
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_IPI"))->AsFloat(),
        RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_PISCOFINS"))->AsFloat());
}

// ---- Checks of the fiscal codes ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaRegraCFOP() {
    ExisteRegraNFE = false;
    SQLRegraCFOPNFE.clear();
    // The second generation applies the first-digit rule to a CT-e as well; the first knows none.
    if (primeiraGeracao_) return;
    if ((TipoDocumento != QLatin1String("NFe") && !segundaGeracao_) || !RxMemoryData.Active() || RxMemoryData.IsEmpty()) return;
    const QString digito = PrimeiroDigito(RxMemoryData.FieldByName(QStringLiteral("CfopDe"))->AsString());
    QString entrada;
    if (digito == QLatin1String("5")) entrada = QStringLiteral("1");
    else if (digito == QLatin1String("6")) entrada = QStringLiteral("2");
    else if (digito == QLatin1String("7")) entrada = QStringLiteral("3");
    if (entrada.isEmpty()) return;
    ExisteRegraNFE = true;
    // The digit is one of three literals of the code, never a typed text.
    SQLRegraCFOPNFE = QStringLiteral("SELECT N.CODIGO_NATUREZA_OPERACAO \"Código\", N.NOME \"Descrição\"\n"
                                     "  FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
                                     " WHERE N.OPERACAO = 'E' AND SUBSTR(TO_CHAR(N.CODIGO_NATUREZA_OPERACAO), 1, 1) = '") +
                      entrada + QStringLiteral("'\n ORDER BY N.CODIGO_NATUREZA_OPERACAO");
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaCFOPOperacao(const QString& CfopDe, const QString& CfopPara) {
    const QString de = PrimeiroDigito(CfopDe);
    const QString para = PrimeiroDigito(CfopPara);
    static const QString textoA = QStringLiteral(
        " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Dentro do Estado! Por favor, verifique!");
    static const QString textoB = QStringLiteral(
        " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Fora do Estado! Por favor, verifique!");
    static const QString textoC = QStringLiteral(
        " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização em Exportação! Por favor, verifique!");
    auto erro = [&](const QString& texto) {
        // The second generation warns without nNF and stops silently.
        if (segundaGeracao_) {
            ui::MessageDlg(QStringLiteral("O CFOP informado ") + CfopPara + texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
        throw rtl::Exception(nNF + QStringLiteral(" - O CFOP informado ") + CfopPara + texto);
    };
    // The second generation applies the first-digit rows to a CT-e too.
    if (TipoDocumento == QLatin1String("NFe") || segundaGeracao_) {
        if (de == QLatin1String("5") && para != QLatin1String("1")) erro(textoA);
        if (de == QLatin1String("6") && para != QLatin1String("2")) erro(textoB);
        if (de == QLatin1String("7") && para != QLatin1String("3")) erro(textoC);
        return;
    }
    if (vPermiteTrasporteInterestadual == 1) {
        data::Query x(&Data_Base());
        x.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP\n"
                                       " WHERE UF = :UF AND SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
        x.ParamByName(QStringLiteral("UF"))->SetAsString(UfDestinatario);
        x.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
        x.Open();
        if (x.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return;
    }
    if (UF == UfDestinatario) {
        if (para != QLatin1String("1")) erro(textoA);
    } else if (para != QLatin1String("2")) {
        erro(textoB);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCfopParaValidate(data::Field& sender) {
    data::Query f(&Data_Base());
    f.SQL().SetText(QStringLiteral("SELECT CODIGO_FORNECEDOR, UF FROM VELDA_MAT.FORNECEDOR WHERE CGC = :CGC ORDER BY CODIGO_FORNECEDOR"));
    f.ParamByName(QStringLiteral("CGC"))->SetAsString(CNPJEmitente);
    f.Open();
    const QString ufFornecedor = f.IsEmpty() ? QString() : f.FieldByName(QStringLiteral("UF"))->AsString();
    if (Confere == 0) return;
    const QString cfop = sender.AsString().trimmed();
    if (primeiraGeracao_) {
        // Only the entry natures of the supplier's side: "DE" within the company's state, else "FE".
        if (cfop.isEmpty()) return;
        data::Query e(&Data_Base());
        e.SQL().SetText(QStringLiteral("SELECT UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        e.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        e.Open();
        const QString ufEmpresa = e.IsEmpty() ? QString() : e.FieldByName(QStringLiteral("UF"))->AsString();
        data::Query n(&Data_Base());
        n.SQL().SetText(QStringLiteral("SELECT N.CST_PADRAO_IPI FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
                                       " WHERE N.OPERACAO = 'E' AND N.CODIGO_NATUREZA_OPERACAO = :CFOP AND N.TIPO_NATUREZA = :TIPO_NATUREZA"));
        n.ParamByName(QStringLiteral("CFOP"))->SetAsFloat(TextoParaNumero(cfop, -1));
        n.ParamByName(QStringLiteral("TIPO_NATUREZA"))
            ->SetAsString(!ufFornecedor.isEmpty() && ufFornecedor == ufEmpresa ? QStringLiteral("DE") : QStringLiteral("FE"));
        n.Open();
        if (n.IsEmpty()) Recusa(QStringLiteral("CFOP inválido."), QStringLiteral("CFOP"));
        const QString ipi = n.FieldByName(QStringLiteral("CST_PADRAO_IPI"))->AsString().trimmed();
        if (!ipi.isEmpty()) RxMemoryData.FieldByName(QStringLiteral("IpiPara"))->SetAsString(ipi);
        return;
    }
    montaRegraCFOP();
    data::Query q(&Data_Base());
    QString sql;
    if (ExisteRegraNFE) {
        sql = QStringLiteral("SELECT COUNT(*) QTDE FROM (") + SQLRegraCFOPNFE + QStringLiteral(") X WHERE X.\"Código\" = :CFOP");
        q.SQL().SetText(sql);
    } else {
        data::Query e(&Data_Base());
        e.SQL().SetText(QStringLiteral("SELECT UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        e.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        e.Open();
        const QString ufEmpresa = e.IsEmpty() ? QString() : e.FieldByName(QStringLiteral("UF"))->AsString();
        bool excecao = false;
        if (vPermiteTrasporteInterestadual == 1) {
            data::Query x(&Data_Base());
            x.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP\n"
                                           " WHERE UF = :UF AND SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
            x.ParamByName(QStringLiteral("UF"))->SetAsString(UfDestinatario);
            x.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(TextoParaNumero(edt_CategoriaEntrada->Text(), 0));
            x.Open();
            excecao = x.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
        }
        sql = QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
                             " WHERE N.OPERACAO = 'E' AND N.CODIGO_NATUREZA_OPERACAO = :CFOP");
        if (!excecao) sql += QStringLiteral(" AND N.TIPO_NATUREZA = :TIPO_NATUREZA");
        q.SQL().SetText(sql);
        if (!excecao) {
            const bool mesmoEstado = !ufFornecedor.isEmpty() && !ufEmpresa.isEmpty() && ufFornecedor == ufEmpresa;
            q.ParamByName(QStringLiteral("TIPO_NATUREZA"))->SetAsString(mesmoEstado ? QStringLiteral("DE") : QStringLiteral("FE"));
        }
    }
    if (cfop.isEmpty()) return;
    q.ParamByName(QStringLiteral("CFOP"))->SetAsFloat(TextoParaNumero(cfop, -1));
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return;
    validaCFOPOperacao(RxMemoryData.FieldByName(QStringLiteral("CfopDe"))->AsString(), cfop);
    ui::MessageDlg(QStringLiteral("CFOP Inválido, ou não cadastrado!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoTributacao(const QString& sql, const QString& codigo, bool& existe) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    existe = !q.IsEmpty();
    return existe ? q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() : 0;
}

namespace {

const QString kSqlIcms = QStringLiteral(
    "SELECT CODIGO_TIPO_TRIBUTACAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO");
const QString kSqlIpi = QStringLiteral(
    "SELECT CODIGO_TIPO_TRIBUTACAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO AND OPERACAO = 'E'");
const QString kSqlPisCofins = QStringLiteral(
    "SELECT CODIGO_TIPO_TRIBUTACAO,\n"
    "       NVL(ALIQ_PIS_NAO_CUMULATIVO, NVL(ALIQ_PIS_CUMULATIVO, CASE WHEN CODIGO_TIPO_TRIBUTACAO = 1 THEN NULL ELSE 0 END)) ALIQ_PIS,\n"
    "       NVL(ALIQ_COFINS_NAO_CUMULATIVO, NVL(ALIQ_COFINS_CUMULATIVO, CASE WHEN CODIGO_TIPO_TRIBUTACAO = 1 THEN NULL ELSE 0 END)) ALIQ_COFINS\n"
    "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND OPERACAO = 'E'");

}  // namespace

// A typed situation code that the situation table does not hold is refused with "<tax> inválido.", while
// the codes are checked.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RecusaSituacaoInexistente(const QString& sql, data::Field& sender,
                                                                          const QString& imposto) {
    if (Confere == 0) return;
    const QString codigo = sender.AsString().trimmed();
    if (codigo.isEmpty()) return;
    bool existe = false;
    TipoTributacao(sql, codigo, existe);
    if (existe) return;
    ui::MessageBox((segundaGeracao_ ? PrefixoNota() : QString()) + imposto + QStringLiteral(" inválido."), imposto,
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIcmsParaValidate(data::Field& sender) {
    RecusaSituacaoInexistente(kSqlIcms, sender, QStringLiteral("ICMS"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIcmsParaChange(data::Field& sender) {
    if (primeiraGeracao_) return;  // the first generation locks and clears no rate
    if (TipoDocumento != QLatin1String("CTe")) {
        SomenteLeitura("AliquotaIcms", true);
        return;
    }
    bool existe = false;
    if (TipoTributacao(kSqlIcms, sender.AsString().trimmed(), existe) != 1) {
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("AliquotaIcms"))->SetAsFloat(0);
        SomenteLeitura("AliquotaIcms", true);
    } else {
        SomenteLeitura("AliquotaIcms", false);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(QVariant& DisplayValue,
                                                                                                   QString&, bool&) {
    if (!DisplayValue.isValid() || DisplayValue.toString().trimmed().isEmpty()) return;
    const QString icms = RxMemoryData.FieldByName(QStringLiteral("IcmsPara"))->AsString().trimmed();
    QString texto;
    if (icms.isEmpty())
        texto = QStringLiteral("Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!");
    else if (icms != QLatin1String("020") && icms != QLatin1String("070"))
        texto = QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!");
    if (texto.isEmpty()) return;
    if (Automatica()) throw rtl::Exception(texto);
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    EditaItem();
    RxMemoryData.FieldByName(QStringLiteral("ReducaoIcms"))->Clear();
    cxGrid1DBBandedTableView1->SetSelectedField(RxMemoryData.FieldByName(QStringLiteral("IcmsPara")));
    // The message is shown: the edit is refused without a second one.
    DisplayValue = QVariant();
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIpiParaValidate(data::Field& sender) {
    RecusaSituacaoInexistente(kSqlIpi, sender, QStringLiteral("IPI"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIpiParaChange(data::Field& sender) {
    if (Confere == 0) return;
    const QString codigo = sender.AsString().trimmed();
    bool existe = false;
    const int tipo = TipoTributacao(kSqlIpi, codigo, existe);
    if (!existe && !codigo.isEmpty()) Recusa(QStringLiteral("IPI inválido."), QStringLiteral("IPI"));
    if (primeiraGeracao_) return;  // only the check
    if (TipoDocumento != QLatin1String("CTe")) {
        SomenteLeitura("AliquotaIPI", true);
    } else if (tipo != 1) {
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("AliquotaIPI"))->SetAsFloat(0);
        SomenteLeitura("AliquotaIPI", true);
    } else {
        SomenteLeitura("AliquotaIPI", false);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCofinsParaValidate(data::Field& sender) {
    if (Confere == 0) return;
    const QString codigo = sender.AsString().trimmed();
    data::Query q(&Data_Base());
    q.SQL().SetText(kSqlPisCofins);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        if (codigo.isEmpty()) return;
        ui::MessageBox((segundaGeracao_ ? PrefixoNota() : QString()) + QStringLiteral("PIS/Cofins inválido."),
                       QStringLiteral("PIS/Cofins"), ui::MB_OK | ui::MB_ICONINFORMATION);
        rtl::Abort();
    }
    // The second generation only checks the code: the row's rates and bases stay.
    if (segundaGeracao_) return;
    EditaItem();
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    const QVariant pis = q.FieldByName(QStringLiteral("ALIQ_PIS"))->Value();
    if (!pis.isNull()) {
        campo("AliquotaPis")->SetAsFloat(pis.toDouble());
        if (campo("BaseCalculoPIS")->AsFloat() == 0 && campo("AliquotaPis")->AsFloat() > 0)
            campo("BaseCalculoPIS")->SetAsFloat(campo("ProdutoValorLiquido")->AsFloat());
    }
    const QVariant cofins = q.FieldByName(QStringLiteral("ALIQ_COFINS"))->Value();
    if (!cofins.isNull()) {
        campo("AliquotaCofins")->SetAsFloat(cofins.toDouble());
        if (campo("BaseCalculoCofins")->AsFloat() == 0 && campo("AliquotaCofins")->AsFloat() > 0)
            campo("BaseCalculoCofins")->SetAsFloat(campo("ProdutoValorLiquido")->AsFloat());
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCofinsParaChange(data::Field& sender) {
    if (primeiraGeracao_) return;  // the first generation locks and clears no rate
    if (TipoDocumento != QLatin1String("CTe")) {
        SomenteLeitura("AliquotaPis", true);
        SomenteLeitura("AliquotaCofins", true);
    } else {
        bool existe = false;
        data::Query q(&Data_Base());
        q.SQL().SetText(kSqlPisCofins);
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(sender.AsString().trimmed());
        q.Open();
        existe = !q.IsEmpty();
        if (!existe || q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() != 1) {
            EditaItem();
            RxMemoryData.FieldByName(QStringLiteral("AliquotaCofins"))->SetAsFloat(0);
            RxMemoryData.FieldByName(QStringLiteral("AliquotaPis"))->SetAsFloat(0);
            SomenteLeitura("AliquotaPis", true);
            SomenteLeitura("AliquotaCofins", true);
        } else {
            SomenteLeitura("AliquotaPis", false);
            SomenteLeitura("AliquotaCofins", false);
        }
    }
    if (permiteAlterarAliqPISCOFINS) {
        SomenteLeitura("AliquotaPis", false);
        SomenteLeitura("AliquotaCofins", false);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataNotaRemessaValidate(data::Field& sender) {
    const QString numero = sender.AsString().trimmed();
    if (numero.isEmpty()) {
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("SequencialNotaSaida"))->Clear();
        return;
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NS, VELDA_VEN.CATEGORIA_PEDIDO CP, VELDA_FIN.CLIENTE C, VELDA_MAT.FORNECEDOR F\n"
        " WHERE NS.NOTA_SAIDA = :NOTA_SAIDA AND NS.SITUACAO = 'I'\n"
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO AND CP.REMESSA_ARMAZENAGEM = 1\n"
        "   AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        "   AND C.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I, VELDA_VEN.PRODUTO P\n"
        "                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "                  AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
        " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("NOTA_SAIDA"))->SetAsFloat(TextoParaNumero(numero, 0));
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigo_fornecedor);
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(
        TextoParaNumero(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString(), 0));
    q.Open();
    EditaItem();
    if (q.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Nota Remessa inválido ou não localizada."), QStringLiteral("Nota Remessa"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        RxMemoryData.FieldByName(QStringLiteral("SequencialNotaSaida"))->Clear();
        rtl::Abort();
    }
    RxMemoryData.FieldByName(QStringLiteral("SequencialNotaSaida"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
}

// ---- Buttons of the fiscal-code cells: a chosen code goes through its check ----

namespace {

void GravaEscolha(data::MemoryDataset& m, const char* campo, const QString& valor) {
    if (valor.isEmpty() || m.IsEmpty()) return;
    if (m.State() == data::dsBrowse) m.Edit();
    m.FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    m.Post();
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column8PropertiesButtonClick(ui::Component* sender) {
    if (!sender || vImpostoEntradaAutomatico) return;
    GravaEscolha(RxMemoryData, "CfopPara", abrePesquisaCodigo(1));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column10PropertiesButtonClick(ui::Component* sender) {
    if (!sender || vImpostoEntradaAutomatico) return;
    GravaEscolha(RxMemoryData, "IcmsPara", abrePesquisaCodigo(2));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column12PropertiesButtonClick(ui::Component* sender) {
    if (!sender || vImpostoEntradaAutomatico) return;
    GravaEscolha(RxMemoryData, "IpiPara", abrePesquisaCodigo(3));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column14PropertiesButtonClick(ui::Component* sender) {
    if (!sender || vImpostoEntradaAutomatico) return;
    GravaEscolha(RxMemoryData, "CofinsPara", abrePesquisaCodigo(4));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(ui::Component* sender) {
    if (!sender) return;
    GravaEscolha(RxMemoryData, "NotaRemessa", abrePesquisaCodigo(10));
}

// ---- Purchase orders, occurrence reports, cattle orders and the expense contract ----

namespace {

void Aviso(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

bool ConfirmaExclusao() {
    return ui::MessageDlg(QStringLiteral("Confirma exclusão do registro selecionado?"), ui::mtConfirmation,
                          {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// Titles of a contract still open for this note: not settled and not tied to another incoming note.
const QString kTituloContratoPendente = QStringLiteral(
    "T.DATA_BAIXA IS NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "                    WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> NVL(T.SEQUENCIAL_NOTA_ENTRADA, -1))");

QString Texto(double v) { return QString::number(v, 'f', 0); }

}  // namespace

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::novaDevolucaoFinanceiraAtiva() {
    const QVariant inicio = LeConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    if (inicio.isNull() || !inicio.isValid()) return false;
    return edt_Data->Date() >= inicio.toDate();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::configuraPaineisCategoria() {
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
    GBOrdemCompraAnimais->SetVisible(false);
    GBContratoDespesas->SetVisible(false);
    GBBoletimOcorrencia->SetVisible(false);
    GBRegraFinanceira->SetVisible(false);
    GBOrdemCompra->SetVisible(nfe);
    const data::Query& c = q_CategoriaEntrada;
    auto coluna = [&c](const char* nome) {
        return c.Active() && !c.IsEmpty() ? c.FieldByName(QString::fromLatin1(nome))->AsInteger() : 0;
    };
    if (coluna("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
        solicita_boletim_ocorrencia = 1;
        GBBoletimOcorrencia->SetVisible(true);
        GBOrdemCompra->SetVisible(false);
        GBRegraFinanceira->SetVisible(novaDevolucaoFinanceiraAtiva());
    } else if (coluna("CONTRATO_DESPESA") == 1) {
        GBContratoDespesas->SetVisible(true);
        GBOrdemCompra->SetVisible(false);
        GBBoletimOcorrencia->SetVisible(false);
        GBOrdemCompraAnimais->SetVisible(false);
        contrato_despesa = 1;
    } else {
        GBOrdemCompra->SetVisible(nfe);
        GBBoletimOcorrencia->SetVisible(false);
        GBContratoDespesas->SetVisible(false);
        GBOrdemCompraAnimais->SetVisible(false);
        solicita_boletim_ocorrencia = 0;
        contrato_despesa = 0;
    }
    if (coluna("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
        GBBoletimOcorrencia->SetVisible(false);
        GBContratoDespesas->SetVisible(false);
        GBOrdemCompra->SetVisible(false);
        GBRegraFinanceira->SetVisible(false);
        GBOrdemCompraAnimais->SetVisible(true);
        solicita_boletim_ocorrencia = 0;
        ordem_compra_animais = 1;
    } else {
        GBOrdemCompraAnimais->SetVisible(false);
        ordem_compra_animais = 0;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(ui::Component&) {
    const QVariant documento = PesquisaOrdemCompra();
    if (documento.isNull() || !documento.isValid()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.CODIGO_EMPENHO,\n"
        "       SUBSTR(NVL((SELECT MAX(C.DESCRICAO)\n"
        "                     FROM VELDA_MAT.COTACAO_COMPRA CC\n"
        "                     JOIN VELDA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = CC.ID_COTACAO_COMPRA\n"
        "                     JOIN VELDA_MAT.CONDICAO_PAGAMENTO_COMPRA C ON C.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA\n"
        "                    WHERE CC.NUMERO_PROCESSO = O.NUMERO_PROCESSO AND CC.ANO_PROCESSO = O.ANO_PROCESSO\n"
        "                      AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR),\n"
        "                  VELDA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO\n"
        "  FROM VELDA_MAT.ORDEM_COMPRA O\n"
        " WHERE O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA = :DOCUMENTO"));
    q.ParamByName(QStringLiteral("DOCUMENTO"))->SetAsString(documento.toString());
    q.Open();
    if (!q.IsEmpty()) {
        RxMemoryOrdemCompra.Append();
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetAsFloat(q.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsFloat());
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(q.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(q.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->SetAsString(q.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString());
        RxMemoryOrdemCompra.Post();
    }
    atualizaDadosMateriais();
}

QVariant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaOrdemCompra() {
    std::unique_ptr<TF_PesquisaGlobal> propria;
    TF_PesquisaGlobal* pesquisa = F_PesquisaGlobal;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal>(nullptr);
        pesquisa = propria.get();
    }
    pesquisa->WordSearch = false;
    pesquisa->SetWidth(750);
    pesquisa->ResultField = 2;
    pesquisa->Query->Close();
    pesquisa->Query->SQL().SetText(QStringLiteral(
        "SELECT SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\",\n"
        "       O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA \"Documento\",\n"
        "       O.DATA_EMISSAO \"Data\",\n"
        "       CASE WHEN O.NUMERO_PROCESSO IS NULL THEN '' ELSE SUBSTR(O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO, 1, 12) END \"Processo Compra\",\n"
        "       O.DATA_PREVISAO_ENTREGA \"Previsão Entrega\",\n"
        "       TRUNC(SYSDATE) - TRUNC(O.DATA_PREVISAO_ENTREGA) \"Atraso\",\n"
        "       TO_CHAR(NVL(O.VALOR_TOTAL, 0) * DECODE(NVL(VELDA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA), 0), 0, 1,\n"
        "               VELDA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA)), 'FM999G999G990D00') \"Valor\",\n"
        "       TO_CHAR(SUM((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * NVL(I.VALOR_UNITARIO, 0)) *\n"
        "               DECODE(NVL(VELDA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA), 0), 0, 1,\n"
        "               VELDA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA)), 'FM999G999G990D00') \"Vr.Pendente\",\n"
        "       X.DESCRICAO \"Índice\",\n"
        "       TO_CHAR(NVL(O.VALOR_TOTAL, 0), 'FM999G999G990D00') \"Valor Índice\"\n"
        "  FROM VELDA_MAT.ORDEM_COMPRA O\n"
        "  JOIN VELDA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA\n"
        "  LEFT JOIN VELDA_FIN.INDICE X ON X.CODIGO_INDICE = O.CODIGO_INDICE\n"
        " WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "/* Filter */\n"
        "   AND I.APROVADO = 1 AND NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE\n"
        "   AND O.ENVIADA = 1 AND O.APROVADO = 'S' AND O.DATA_BAIXA IS NULL\n"
        "   AND O.CODIGO_FORNECEDOR IN (\n"
        "       SELECT F.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR F\n"
        "        WHERE F.CGC = :CNPJ\n"
        "           OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR F2 WHERE F2.CGC = :CNPJ AND F2.CGC_MATRIZ IS NOT NULL)\n"
        "           OR F.CGC IN (SELECT F3.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR F3 WHERE F3.CGC = :CNPJ)\n"
        "           OR F.CGC_MATRIZ = :CNPJ)\n"
        " GROUP BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.DATA_EMISSAO, O.NUMERO_PROCESSO, O.ANO_PROCESSO,\n"
        "          O.DATA_PREVISAO_ENTREGA, O.VALOR_TOTAL, O.CODIGO_INDICE, X.DESCRICAO\n"
        " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"));
    pesquisa->Query->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    pesquisa->Query->ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJEmitente);
    pesquisa->Query->ParamByName(QStringLiteral("DATA_ENTRADA"))->SetAsDateTime(QDateTime(edt_Data->Date(), QTime(0, 0)));
    QVariant documento;
    pesquisa->Open(documento);
    return documento;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_exclui_ordemClick(ui::Component&) {
    if (RxMemoryOrdemCompra.IsEmpty()) return;
    if (ConfirmaExclusao()) RxMemoryOrdemCompra.Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaListaOrdensCompra() {
    Memo_OrdemCompra->Lines().Clear();
    const int linha = RxMemoryOrdemCompra.RecNo();
    for (RxMemoryOrdemCompra.First(); !RxMemoryOrdemCompra.Eof(); RxMemoryOrdemCompra.Next())
        Memo_OrdemCompra->Lines().Add(Texto(RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsFloat()) +
                                      QLatin1Char('/') +
                                      RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
    if (linha > 0 && linha <= RxMemoryOrdemCompra.RecordCount()) RxMemoryOrdemCompra.SetRecNo(linha);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaListaOrdensCompra() {
    if (RxMemoryOrdemCompra.IsEmpty()) return;
    LimpaClausulaIn(99);
    LimpaClausulaIn(98);
    for (const QString& l : Memo_OrdemCompra->Lines().List())
        if (!l.trimmed().isEmpty()) InsereClausulaIn(98, QVariant(l));
    Memo_OrdemCompra->Lines().Clear();
    for (RxMemoryOrdemCompra.First(); !RxMemoryOrdemCompra.Eof(); RxMemoryOrdemCompra.Next()) {
        const QString numero = buscaNumeroOrdem(RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
        if (!numero.isEmpty()) InsereClausulaIn(99, QVariant(numero));
    }
    Data_Base().CommitAtOnce();
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE IN (98, 99) GROUP BY CARACTER ORDER BY CARACTER"));
    q.Open();
    for (; !q.Eof(); q.Next()) Memo_OrdemCompra->Lines().Add(q.FieldByName(QStringLiteral("CARACTER"))->AsString());
    atualizaDadosMateriais();
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaNumeroOrdem(const QString& ordem) {
    const double ano = TextoParaNumero(ordem.mid(0, 4), 0);
    const double numero = TextoParaNumero(ordem.mid(5), 0);
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_ORDEM FROM VELDA_MAT.ORDEM_COMPRA\n"
                                   " WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO"));
    q.ParamByName(QStringLiteral("ANO"))->SetAsFloat(ano);
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(numero);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NUMERO_ORDEM"))->AsString();
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ordemCompraObrigatoria(double categoria) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT OBRIGATORIO_ORDEM_COMPRA FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                   " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
    q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoria);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA"))->AsInteger() == 1;
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::boletimPedidoCartao(double sequencial_nota_entrada) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND E.TIPO = 'CT'"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota_entrada);
    q.Open();
    return q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaBOClick(ui::Component&) {
    {
        data::Query c(&Data_Base());
        c.SQL().SetText(QStringLiteral("SELECT CODIGO_CLIENTE, CGC FROM VELDA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
        c.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(IdEntidade);
        c.Open();
        if (c.IsEmpty()) {
            ClienteBOCodigo = 0;
            ClienteBOCnpj.clear();
            Aviso(QStringLiteral("Cliente não encontrado! "));
        }
        ClienteBOCodigo = c.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
        ClienteBOCnpj = c.FieldByName(QStringLiteral("CGC"))->AsString();
    }
    const QString sql = QStringLiteral(
        "SELECT B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\",\n"
        "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END \"Efetuar Devolução Física\",\n"
        "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\"\n"
        "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
        " WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R' AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND (B.CODIGO_CLIENTE = :CODIGO_CLIENTE OR C.CGC_MATRIZ = :CGC)");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant boletim;
    pesquisa->Open(sql,
                   {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa},
                    {QStringLiteral("CODIGO_CLIENTE"), ClienteBOCodigo},
                    {QStringLiteral("CGC"), ClienteBOCnpj}},
                   1, boletim, QString(), pgWordSearch, 1, 1);
    if (boletim.isNull() || !boletim.isValid()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO, B.GERA_RECEPCAO_FISICA, B.OPERACAO, S.NOTA_SAIDA NF\n"
        "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
        "  LEFT JOIN VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
        " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID AND NVL(B.OPERACAO, ' ') <> 'R'"));
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(boletim.toDouble());
    q.Open();
    if (q.IsEmpty())
        Aviso(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "));
    RxMemoryBO.Append();
    RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetValue(q.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->Value());
    RxMemoryBO.FieldByName(QStringLiteral("DATA"))->SetValue(q.FieldByName(QStringLiteral("DATA"))->Value());
    RxMemoryBO.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    RxMemoryBO.FieldByName(QStringLiteral("DESC_RECEPCAO_FISICA"))
        ->SetAsString(q.FieldByName(QStringLiteral("GERA_RECEPCAO_FISICA"))->AsInteger() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    RxMemoryBO.FieldByName(QStringLiteral("NF"))->SetValue(q.FieldByName(QStringLiteral("NF"))->Value());
    const QString operacao = q.FieldByName(QStringLiteral("OPERACAO"))->AsString();
    RxMemoryBO.FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))
        ->SetAsString(operacao == QLatin1String("I") ? QStringLiteral("Integral")
                                                     : operacao == QLatin1String("P") ? QStringLiteral("Parcial") : QString());
    RxMemoryBO.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiBOClick(ui::Component&) {
    if (RxMemoryBO.IsEmpty()) return;
    if (ConfirmaExclusao()) RxMemoryBO.Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaOcAnimaisClick(ui::Component&) {
    if (cxGridOcAnimais->CanFocus()) cxGridOcAnimais->SetFocus();
    const QString sql = QStringLiteral(
        "SELECT O.ID_ORDEM_COMPRA_GADO \"Número\", TO_CHAR(O.VALOR_TOTAL, 'FM999G999G999D90') \"Valor\",\n"
        "       P.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", R.NOME \"Propriedade\"\n"
        "  FROM VELDA_PEC.ORDEM_COMPRA_GADO O\n"
        "  JOIN VELDA_PEC.PROPRIEDADE_RURAL R ON R.SEQUENCIAL_PROPRIEDADE_RURAL = O.SEQUENCIAL_PROPRIEDADE_RURAL\n"
        "  JOIN VELDA_PEC.PECUARISTA P ON P.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE O.VALOR_TOTAL > 0\n"
        " ORDER BY O.DATA DESC");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant ordem;
    pesquisa->Open(sql, ValoresPesquisa(), 1, ordem, QString(), pgWordSearch, 1, 4);
    if (ordem.isNull() || !ordem.isValid()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT O.ID_ORDEM_COMPRA_GADO, E.NOME PECUARISTA, R.NOME PROPRIEDADE, O.VALOR_TOTAL\n"
        "  FROM VELDA_PEC.ORDEM_COMPRA_GADO O\n"
        "  JOIN VELDA_PEC.PROPRIEDADE_RURAL R ON R.SEQUENCIAL_PROPRIEDADE_RURAL = O.SEQUENCIAL_PROPRIEDADE_RURAL\n"
        "  JOIN VELDA_PEC.PECUARISTA P ON P.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE O.ID_ORDEM_COMPRA_GADO = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(ordem.toDouble());
    q.Open();
    if (q.IsEmpty()) return;
    RxMemoryOcAnimais.Append();
    for (const char* c : {"ID_ORDEM_COMPRA_GADO", "PECUARISTA", "PROPRIEDADE", "VALOR_TOTAL"})
        RxMemoryOcAnimais.FieldByName(QString::fromLatin1(c))->SetValue(q.FieldByName(QString::fromLatin1(c))->Value());
    RxMemoryOcAnimais.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiOcAnimaisClick(ui::Component&) {
    if (RxMemoryOcAnimais.IsEmpty()) return;
    if (ConfirmaExclusao()) RxMemoryOcAnimais.Delete();
}

namespace {

void LimpaContrato(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
    t.edtContrato->SetText(QString());
    t.txtContrato->SetCaption(QString());
    t.edtParcela->SetText(QString());
    t.txtValor->SetCaption(QString());
    t.edtDataVencimento->SetText(QString());
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnContratoClick(ui::Component&) {
    if (edtContrato->CanFocus()) edtContrato->SetFocus();
    if (codFornec <= 0) {
        LimpaContrato(*this);
        Aviso(QStringLiteral("É necessário informar o fornecedor!"));
    }
    const QString sql = QStringLiteral(
        "SELECT C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", C.ID_TIPO_CONTRATO \"Tipo\",\n"
        "       TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(P.PENDENTE, 'FM999G999G990D90') \"Valor Pendente\"\n"
        "  FROM VELDA_FIN.CONTRATO C\n"
        "  LEFT JOIN VELDA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
        "  JOIN (SELECT T.ID_CONTRATO, SUM(T.VALOR) PENDENTE FROM VELDA_FIN.TITULO_PAGAR T\n"
        "         WHERE ") + kTituloContratoPendente + QStringLiteral("\n"
        "         GROUP BY T.ID_CONTRATO) P ON P.ID_CONTRATO = C.ID_CONTRATO\n"
        " WHERE C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND P.PENDENTE > 0\n"
        " ORDER BY C.ID_CONTRATO");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant contrato;
    pesquisa->Open(sql, {{QStringLiteral("CODIGO_FORNECEDOR"), codFornec}}, 1, contrato, QString(), pgWordSearch, 1, 1);
    if (contrato.isNull() || !contrato.isValid()) return;
    edtContrato->SetText(contrato.toString());
    edtContratoExit(*edtContrato);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtContratoExit(ui::Component&) {
    const double contrato = TextoParaNumero(edtContrato->Text(), 0);
    if (contrato <= 0) {
        LimpaContrato(*this);
        return;
    }
    if (codFornec <= 0) {
        LimpaContrato(*this);
        Aviso(QStringLiteral("É necessário informar o fornecedor!"));
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT C.DESCRICAO FROM VELDA_FIN.CONTRATO C\n"
        " WHERE C.ID_CONTRATO = :ID_CONTRATO\n"
        "   AND (SELECT NVL(SUM(T.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR T\n"
        "         WHERE T.ID_CONTRATO = C.ID_CONTRATO AND ") + kTituloContratoPendente + QStringLiteral(") > 0"));
    q.ParamByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(contrato);
    q.Open();
    txtContrato->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnParcelaClick(ui::Component&) {
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
    const double contrato = TextoParaNumero(edtContrato->Text(), 0);
    if (contrato <= 0) {
        SeqTituloPagar = 0;
        Aviso(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
    }
    const QString sql = QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número Título\",\n"
        "       T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\"\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.ID_CONTRATO = :ID_CONTRATO AND ") + kTituloContratoPendente + QStringLiteral("\n"
        " ORDER BY T.DATA_VENCIMENTO DESC");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant sequencial;
    pesquisa->Open(sql, {{QStringLiteral("ID_CONTRATO"), contrato}}, 1, sequencial, QString(), pgWordSearch, 1, 2);
    if (sequencial.isNull() || !sequencial.isValid()) return;
    SeqTituloPagar = sequencial.toDouble();
    const QVariant numero = BuscaValorCampo(QStringLiteral("VELDA_FIN.TITULO_PAGAR"), QStringLiteral("NUMERO_TITULO"),
                                            QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), sequencial);
    NumeroTitulo = numero.isNull() ? QString() : numero.toString();
    edtParcela->SetText(NumeroTitulo);
    edtParcelaExit(*edtParcela);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtParcelaExit(ui::Component&) {
    if (edtParcela->Text().trimmed().isEmpty()) {
        NumeroTitulo.clear();
        txtValor->SetCaption(QString());
        return;
    }
    const double contrato = TextoParaNumero(edtContrato->Text(), 0);
    if (contrato <= 0) {
        NumeroTitulo.clear();
        txtValor->SetCaption(QString());
        Aviso(QStringLiteral("É necessário informar o contrato!"));
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.ID_CONTRATO = :ID_CONTRATO AND T.NUMERO_TITULO = :NUMERO_TITULO AND ") +
                    kTituloContratoPendente + QStringLiteral("\n ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC"));
    q.ParamByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(contrato);
    q.ParamByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(edtParcela->Text().trimmed());
    q.Open();
    if (q.IsEmpty()) return;
    edtDataVencimento->SetDate(q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date());
    NumeroTitulo = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    if (v_numero_titulo) *v_numero_titulo = NumeroTitulo;
    txtValor->SetCaption(rtl::FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QStringLiteral("VALOR"))->AsFloat()));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtDataVencimentoExit(ui::Component&) {
    if (contrato_despesa != 1) return;
    if (edtDataVencimento->Date().isValid() && edtDataVencimento->Date() < edt_Data->Date())
        Aviso(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela "
                             "do título do contrato!"));
}

// ---- Cost distribution ----

namespace {

int ComoInteiro(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoFilterRecord(data::Dataset& d, bool& accept) {
    const QString item = RxMemoryData.Active() && !RxMemoryData.IsEmpty()
                             ? RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString()
                             : QString();
    accept = ComoInteiro(d.FieldByName(QStringLiteral("ProdutoPara"))->AsString()) == ComoInteiro(item);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoAuxFilterRecord(data::Dataset& d, bool& accept) {
    accept = ComoInteiro(d.FieldByName(QStringLiteral("ProdutoPara"))->AsString()) == static_cast<int>(CodigoProdutoAux);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(ui::Component&) {
    RxMDistribuicaoCusto.Append();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(0);
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoAlmoxarifado"))
        ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
    RxMDistribuicaoCusto.Post();
    // The second generation makes the account the grid's column without moving the keyboard into it.
    if (!segundaGeracao_ && cxGrid5DBTableView1->CanFocus()) cxGrid5DBTableView1->SetFocus();
    cxGrid5DBTableView1->SetSelectedIndex(0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(ui::Component&) {
    if (!RxMDistribuicaoCusto.IsEmpty()) RxMDistribuicaoCusto.Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid5DBCodigoContaContabilPropertiesButtonClick(ui::Component&) {
    const QString codigo = abrePesquisaCodigo(8);
    if (codigo.isEmpty()) return;
    if (RxMDistribuicaoCusto.State() == data::dsBrowse) RxMDistribuicaoCusto.Edit();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid5DBCodObjetoCustoPropertiesButtonClick(ui::Component&) {
    const QString codigo = abrePesquisaCodigo(9);
    if (codigo.isEmpty()) return;
    if (RxMDistribuicaoCusto.State() == data::dsBrowse) RxMDistribuicaoCusto.Edit();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoCodigoContaContabilChange(data::Field& sender) {
    if (sender.AsString().isEmpty()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO FROM VELDA_FIS.CONTA_CONTABIL\n"
        " WHERE CONTA = :CONTA\n"
        "   AND (CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "        OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsFloat(sender.AsFloat());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    q.Open();
    if (q.IsEmpty()) Recusa(QStringLiteral("Conta Contábil não existe!"), QStringLiteral("Distribuição de Custo"));
    if (RxMDistribuicaoCusto.State() == data::dsBrowse) RxMDistribuicaoCusto.Edit();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoCodigoObjetoCustoChange(data::Field& sender) {
    if (sender.AsString().isEmpty()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM VELDA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(sender.AsString());
    q.Open();
    if (q.IsEmpty()) Recusa(QStringLiteral("Objeto de Custo não existe!"), QStringLiteral("Distribuição de Custo"));
    if (RxMDistribuicaoCusto.State() == data::dsBrowse) RxMDistribuicaoCusto.Edit();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ObjetoCusto"))->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMDistribuicaoCustoBeforePost(data::Dataset& d) {
    if (d.FieldByName(QStringLiteral("Valor"))->AsFloat() == 0 && d.FieldByName(QStringLiteral("CodigoContaContabil"))->AsFloat() > 0) {
        ui::MessageDlg(QStringLiteral("É necessário informar o Valor! "), segundaGeracao_ ? ui::mtError : ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::valorProporcional(double rateio) {
    auto termo = [this, rateio](const char* campo) {
        return rtl::RoundTo(rateio * RxMemoryData.FieldByName(QString::fromLatin1(campo))->AsFloat(), -2);
    };
    namespace dec = hostdb::decimal;
    const double base = dec::add(
        dec::add(dec::sub(termo("ProdutoValor"), termo("DescontoItem")), termo("DespesasAcessorias")),
        termo("ValorFrete"));
    // The second generation's share has no IPI and no retained-ST term.
    if (segundaGeracao_) return base;
    return dec::add(dec::add(base, termo("ValorIPI")), termo("VALOR_ICMS_ST_RETIDO"));
}

namespace {

// The groups of a material over the listed orders: by purchase request (items) or by the direct
// orders' cost lines.
const QString kGruposSolicitacao = QStringLiteral(
    "SELECT I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, S.CODIGO_OBJETO_CUSTO,\n"
    "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) VALOR_TOTAL\n"
    "  FROM VELDA_MAT.ITEM_COMPRA I\n"
    "  LEFT JOIN VELDA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
    "  LEFT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = S.CODIGO_EMPENHO\n"
    "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = S.CODIGO_OBJETO_CUSTO\n"
    " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ");
const QString kGruposCusto = QStringLiteral(
    "SELECT I.CODIGO_MATERIAL, C.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
    "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, SUM(C.VALOR) VALOR_TOTAL\n"
    "  FROM VELDA_MAT.ITEM_COMPRA I\n"
    "  JOIN VELDA_MAT.ITEM_COMPRA_CUSTO C ON C.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
    "  LEFT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
    "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
    " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ");
const QString kGruposFim = QStringLiteral(
    "\n GROUP BY I.CODIGO_MATERIAL, %1.CODIGO_EMPENHO, E.DESCRICAO, %1.CODIGO_OBJETO_CUSTO, OC.DESCRICAO\n"
    " ORDER BY %1.CODIGO_EMPENHO, %1.CODIGO_OBJETO_CUSTO");

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::propoeDistribuicaoOrdemCompra(const QString& material) {
    RxMDistribuicaoCusto.SetFiltered(false);
    RxMDistribuicaoCusto.SetFilter(QStringLiteral("ProdutoPara = ") + material);
    RxMDistribuicaoCusto.SetFiltered(true);
    if (!RxMDistribuicaoCusto.IsEmpty()) return;
    ProporGrupos(material, false, false);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ProporGrupos(const QString& material, bool custo, bool gravacao) {
    const QStringList ordens = OrdensListadas();
    data::Query q(&Data_Base());
    q.SQL().SetText((custo ? kGruposCusto : kGruposSolicitacao) +
                    InOrdens(q, QStringLiteral("I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA")) +
                    kGruposFim.arg(custo ? QStringLiteral("C") : QStringLiteral("S")));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(material);
    BindOrdens(q, ordens);
    q.Open();
    double total = 0;
    for (q.First(); !q.Eof(); q.Next()) total += q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    for (q.First(); !q.Eof(); q.Next()) {
        const double rateio = total != 0 ? q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat() / total : 0;
        RxMDistribuicaoCusto.Append();
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("PropostaGravacao"))->SetAsInteger(gravacao ? 1 : 0);
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(material);
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoAlmoxarifado"))
            ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))
            ->SetAsFloat(q.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))
            ->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString());
        if (q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat() > 0)
            RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))
                ->SetAsString(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("ObjetoCusto"))
            ->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->AsString());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valorProporcional(rateio));
        RxMDistribuicaoCusto.Post();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::propoeDistribuicaoAplicacaoDireta() {
    RxMDistribuicaoCusto.SetFiltered(false);
    if (!RxMDistribuicaoCusto.IsEmpty() || OrdensListadas().isEmpty()) return;
    verificaOrdemCompraDireta();
    const int linha = RxMemoryData.RecNo();
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next()) {
        if (RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() != 1) continue;
        ProporGrupos(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString(), ordemCompraDireta == 1, false);
    }
    if (linha > 0 && linha <= RxMemoryData.RecordCount()) RxMemoryData.SetRecNo(linha);
    cxGrid5DBTableView1->SetSelectedIndex(0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::propoeDistribuicaoMultiCte() {
    if (!ImportacaoAutomatica) return;
    RxMDistribuicaoCusto.SetFiltered(false);
    RxMemoryData.First();
    RxMDistribuicaoCusto.Append();
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("PropostaGravacao"))->SetAsInteger(1);
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoAlmoxarifado"))
        ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))
        ->SetAsFloat(rtl::RoundTo(RxMemoryData.FieldByName(QStringLiteral("ProdutoValor"))->AsFloat(), -2));
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(MultiCte_CONTA);
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->SetAsString(MultiCte_DESCR_CONTA_CONTABIL_MC);
    if (MultiCte_OBJETO_CUSTO > 0)
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(Texto(MultiCte_OBJETO_CUSTO));
    RxMDistribuicaoCusto.FieldByName(QStringLiteral("ObjetoCusto"))->SetAsString(MultiCte_DESCR_OBJETO_CUSTO_MC);
    RxMDistribuicaoCusto.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::propoeDistribuicaoFrete() {
    const data::Query& c = q_CategoriaEntrada;
    if (!c.Active() || c.IsEmpty() || c.FieldByName(QStringLiteral("FRETE"))->AsInteger() != 1) return;
    double total = 0;
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next())
        total += RxMemoryData.FieldByName(QStringLiteral("ProdutoValorLiquido"))->AsFloat();
    RxMDistribuicaoCusto.SetFiltered(false);
    RxMemoryData.First();
    const double objeto = c.FieldByName(QStringLiteral("OBJETO_CUSTO_FRETE"))->AsFloat();
    auto linha = [&](double conta, double valor) {
        RxMDistribuicaoCusto.Append();
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("PropostaGravacao"))->SetAsInteger(1);
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("id_item"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("id_item"))->Value());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))->SetValue(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Value());
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoAlmoxarifado"))
            ->SetValue(RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->Value());
        if (conta > 0) RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsFloat(conta);
        if (objeto > 0) RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(Texto(objeto));
        RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
        RxMDistribuicaoCusto.Post();
    };
    if (c.FieldByName(QStringLiteral("OBTER_CONTA_DOC_REFERENCIADO"))->AsInteger() != 0) {
        if (RxMemoryDocRelacionados.IsEmpty() ||
            !RxMemoryDocRelacionados.FieldByName(QStringLiteral("tipo_doc"))->AsString().startsWith(QLatin1Char('E')))
            return;
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT CC.CONTA, I.VALOR_TOTAL / N.VALOR_TOTAL * 100 PERC\n"
            "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
            "  JOIN VELDA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
            "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
            "  JOIN VELDA_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
            "       AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
            "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = G.CONTA_ESTOQUE\n"
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetAsFloat(RxMemoryDocRelacionados.FieldByName(QStringLiteral("sequencial_nota"))->AsFloat());
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q.Open();
        for (; !q.Eof(); q.Next())
            linha(q.FieldByName(QStringLiteral("CONTA"))->AsFloat(),
                  rtl::RoundTo(total * q.FieldByName(QStringLiteral("PERC"))->AsFloat() / 100, -2));
        return;
    }
    linha(c.FieldByName(QStringLiteral("EMPENHO_FRETE"))->AsFloat(), rtl::RoundTo(total, -2));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::removeDistribuicaoPropostaGravacao() {
    if (RxMDistribuicaoCusto.State() != data::dsBrowse) RxMDistribuicaoCusto.Cancel();
    RxMDistribuicaoCusto.SetFiltered(false);
    RxMDistribuicaoCusto.First();
    while (!RxMDistribuicaoCusto.Eof()) {
        if (RxMDistribuicaoCusto.FieldByName(QStringLiteral("PropostaGravacao"))->AsInteger() == 1)
            RxMDistribuicaoCusto.Delete();
        else
            RxMDistribuicaoCusto.Next();
    }
}

// ---- Related documents ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PreparaBuscaNotaEntradaSaida() {
    if (Q_BuscaNotaEntradaSaida.SQL().Text().trimmed().isEmpty())
        Q_BuscaNotaEntradaSaida.SQL().SetText(QStringLiteral(
            "SELECT 'E' TIPO, 'Entrada' TIPO_DOC, N.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL, N.ESPECIE, N.SERIE,\n"
            "       N.NOTA_ENTRADA DOCUMENTO, N.DATA_EMISSAO, N.VALOR_TOTAL,\n"
            "       NVL(M.CODIGO, MC.CODIGO) MODELO, N.CHAVE_ACESSO_NFE CHAVE, N.SITUACAO\n"
            "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
            "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
            "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
            "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
            " WHERE N.CHAVE_ACESSO_NFE = :CHAVE AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "UNION ALL\n"
            "SELECT 'S' TIPO, 'Saida' TIPO_DOC, S.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL, S.ESPECIE, S.SERIE,\n"
            "       S.NOTA_SAIDA DOCUMENTO, S.DATA_EMISSAO, S.VALOR_TOTAL,\n"
            "       NVL(M.CODIGO, MC.CODIGO) MODELO, S.CHAVE_ACESSO_NFE CHAVE, S.SITUACAO\n"
            "  FROM VELDA_MAT.NOTA_SAIDA S\n"
            "  LEFT JOIN VELDA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
            "  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = F.ID_MODELO_DOCUMENTO_EFD\n"
            "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD\n"
            " WHERE S.CHAVE_ACESSO_NFE = :CHAVE AND S.CODIGO_EMPRESA = :CODIGO_EMPRESA"));}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaDocumentosRelacionados() {
    RxMemoryDocRelacionados.EmptyTable();
    PreparaBuscaNotaEntradaSaida();

    struct Chave {
        QString chave;
        bool cte;
    };
    std::vector<Chave> chaves;
    const TNoXML inf = InfCte();
    for (const TNoXML& n : inf.Nos(QStringLiteral("infCTeNorm/infDoc/infNFe")))
        chaves.push_back({n.Texto(QStringLiteral("chave")), false});
    const TNoXML comp = inf.No(QStringLiteral("infCteComp"));
    if (comp.Existe()) chaves.push_back({comp.Texto(QStringLiteral("chCTe")), true});
    for (const Chave& k : chaves) {
        Q_BuscaNotaEntradaSaida.Close();
        Q_BuscaNotaEntradaSaida.ParamByName(QStringLiteral("CHAVE"))->SetAsString(k.chave);
        Q_BuscaNotaEntradaSaida.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        Q_BuscaNotaEntradaSaida.Open();
        const data::Query& q = Q_BuscaNotaEntradaSaida;
        auto campo = [this](const char* nome) { return RxMemoryDocRelacionados.FieldByName(QString::fromLatin1(nome)); };
        RxMemoryDocRelacionados.Append();
        campo("chaveacesso")->SetAsString(k.chave);
        if (!q.IsEmpty()) {
            campo("DataEmissao")->SetAsString(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
            campo("serie")->SetAsString(q.FieldByName(QStringLiteral("SERIE"))->AsString());
            campo("Nota")->SetValue(q.FieldByName(QStringLiteral("DOCUMENTO"))->Value());
            campo("Mod")->SetAsString(q.FieldByName(QStringLiteral("MODELO"))->AsString());
            campo("Valor")->SetAsString(q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString());
            campo("especie")->SetAsString(q.FieldByName(QStringLiteral("ESPECIE"))->AsString());
            campo("sequencial_nota")->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL"))->Value());
            campo("tipo_doc")->SetAsString(q.FieldByName(QStringLiteral("TIPO_DOC"))->AsString());
            campo("situacao")->SetAsString(q.FieldByName(QStringLiteral("SITUACAO"))->AsString());
            campo("NotaNaoEncontrada")->SetAsInteger(0);
        } else {
            campo("NotaNaoEncontrada")->SetAsInteger(1);
            campo("serie")->SetAsString(k.chave.mid(22, 3));
            campo("Nota")->SetAsFloat(TextoParaNumero(k.chave.mid(25, 9), 0));
            campo("Mod")->SetAsString(k.chave.mid(20, 2));
            campo("especie")->SetAsString(k.cte ? QStringLiteral("CTe") : QStringLiteral("NFe"));
            campo("tipo_doc")->SetAsString(QStringLiteral("Não Encon."));
        }
        RxMemoryDocRelacionados.Post();
    }
    Q_BuscaNotaEntradaSaida.Close();
    RxMemoryDocRelacionados.First();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaDocumentosRelacionadosV2() {
    RxMemoryDocRelacionados.EmptyTable();
    auto campo = [this](const char* nome) { return RxMemoryDocRelacionados.FieldByName(QString::fromLatin1(nome)); };
    TNoXML infDoc = InfCte().No(QStringLiteral("infCTeNorm/infDoc"));
    TNoXML eletronicas = infDoc;
    if (primeiraGeracao_) {
        // The 1.04 layout lists the sender's notes in its group rem (paper notes else under infCTeNorm).
        const TNoXML rem = InfCte().No(QStringLiteral("rem"));
        infDoc = rem.Nos(QStringLiteral("infNF")).empty() ? InfCte().No(QStringLiteral("infCTeNorm")) : rem;
        eletronicas = rem;
    }
    // Paper notes as written in the document.
    for (const TNoXML& n : infDoc.Nos(QStringLiteral("infNF"))) {
        RxMemoryDocRelacionados.Append();
        campo("chaveacesso")->SetAsString(QString());
        const QString d = n.Texto(QStringLiteral("dEmi"));
        campo("DataEmissao")->SetAsString(d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.mid(0, 4));
        campo("serie")->SetAsString(n.Texto(QStringLiteral("serie")));
        campo("Nota")->SetAsString(n.Texto(QStringLiteral("nDoc")));
        const QString mod = n.Texto(QStringLiteral("mod"));
        campo("Mod")->SetAsString(mod);
        campo("Valor")->SetAsString(n.Texto(QStringLiteral("vNF")));
        if (mod == QLatin1String("01") || mod == QLatin1String("1"))
            campo("especie")->SetAsString(QStringLiteral("NF"));
        else if (mod == QLatin1String("04") || mod == QLatin1String("4"))
            campo("especie")->SetAsString(QStringLiteral("NFP"));
        RxMemoryDocRelacionados.Post();
    }
    // Electronic notes: the company's fiscal document of the key, when there is one.
    data::Query Q_BuscaNfe(&Data_Base(), "Q_BuscaNfe");
    Q_BuscaNfe.SQL().SetText(QStringLiteral(
        "SELECT ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO\n"
        "  FROM VELDA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :CHAVE_ACESSO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    for (const TNoXML& n : eletronicas.Nos(QStringLiteral("infNFe"))) {
        const QString chave = n.Texto(QStringLiteral("chave"));
        Q_BuscaNfe.Close();
        Q_BuscaNfe.ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
        Q_BuscaNfe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        Q_BuscaNfe.Open();
        RxMemoryDocRelacionados.Append();
        campo("chaveacesso")->SetAsString(chave);
        if (!Q_BuscaNfe.IsEmpty()) {
            const data::Field* emissao = Q_BuscaNfe.FieldByName(QStringLiteral("DATA_EMISSAO"));
            if (!emissao->IsNull())
                campo("DataEmissao")->SetAsString(emissao->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
            campo("serie")->SetAsString(Q_BuscaNfe.FieldByName(QStringLiteral("SERIE"))->AsString());
            campo("Nota")->SetValue(Q_BuscaNfe.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->Value());
        }
        campo("especie")->SetAsString(QStringLiteral("NFe"));
        campo("Mod")->SetAsString(QStringLiteral("NFe"));
        RxMemoryDocRelacionados.Post();
    }
    RxMemoryDocRelacionados.First();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGridDBTableView1CustomDrawCell(ui::DBGridDrawArgs& a) {
    if (TipoDocumento != QLatin1String("CTe")) return;
    const QString tipo = a.FieldValue(QStringLiteral("tipo_doc")).toString();
    const QString situacao = a.FieldValue(QStringLiteral("situacao")).toString();
    const QString longo =
        QStringLiteral("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada");
    if (a.FieldValue(QStringLiteral("NotaNaoEncontrada")).toInt() == 1) {
        a.Canvas.Font.Color = ui::clRed;
        lbDocRefNaoEncontrado->SetCaption(tipo == QStringLiteral("Não Encon.") ? QStringLiteral("Documento Referenciado não encontrado")
                                                                             : longo);
        pnlDocRefNaoEncontrado->SetVisible(true);
    } else if (tipo.startsWith(QLatin1Char('E')) && situacao != QLatin1String("F")) {
        a.Canvas.Font.Color = ui::clRed;
        lbDocRefNaoEncontrado->SetCaption(longo);
        pnlDocRefNaoEncontrado->SetVisible(true);
    } else if (tipo.startsWith(QLatin1Char('S')) && situacao != QLatin1String("I")) {
        a.Canvas.Font.Color = ui::clBlue;
        pnlDocRefNaoEncontradoSaida->SetVisible(true);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaDocumentosRelacionados(double sequencial_nota_entrada) {
    const data::Query& c = q_CategoriaEntrada;
    if (!c.Active() || c.IsEmpty() || c.FieldByName(QStringLiteral("RELACIONAR_DOCUMENTOS"))->AsInteger() != 1) return;
    QString tipo = QStringLiteral("NE");
    bool achou = false;
    for (RxMemoryDocRelacionados.First(); !RxMemoryDocRelacionados.Eof(); RxMemoryDocRelacionados.Next()) {
        auto campo = [this](const char* nome) { return RxMemoryDocRelacionados.FieldByName(QString::fromLatin1(nome)); };
        QVariantMap v;
        const QString chave = campo("chaveacesso")->AsString().trimmed();
        if (!chave.isEmpty()) {
            data::Query f(&Data_Base());
            f.SQL().SetText(QStringLiteral(
                "SELECT ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO, CHAVE_ACESSO\n"
                "  FROM VELDA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :CHAVE AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
            f.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
            f.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
            f.Open();
            v[QStringLiteral("TIPO")] = QStringLiteral("I");
            // A key no fiscal-document record knows keeps its key, so the link can be traced later.
            v[QStringLiteral("CHAVE_ACESSO")] = chave;
            for (; !f.Eof(); f.Next()) {
                achou = true;
                v.remove(QStringLiteral("NOTA_SAIDA_RELACIONADA"));
                v.remove(QStringLiteral("NOTA_ENTRADA_RELACIONADA"));
                v[QStringLiteral("MODELO")] = QStringLiteral("NFE");
                if (f.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1) {
                    v[QStringLiteral("TIPO")] = QStringLiteral("S");
                    v[QStringLiteral("NOTA_SAIDA_RELACIONADA")] = f.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value();
                    tipo = QStringLiteral("NS");
                } else {
                    v[QStringLiteral("TIPO")] = QStringLiteral("E");
                    v[QStringLiteral("NOTA_ENTRADA_RELACIONADA")] = f.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value();
                    tipo = QStringLiteral("NE");
                }
            }
        } else {
            const QString mod = campo("Mod")->AsString().trimmed();
            const bool nf = mod == QLatin1String("1") || mod == QLatin1String("01");
            const bool nfp = mod == QLatin1String("4") || mod == QLatin1String("04");
            const QDate data = QDate::fromString(campo("DataEmissao")->AsString().left(10), QStringLiteral("dd/MM/yyyy"));
            v[QStringLiteral("TIPO")] = QStringLiteral("I");
            if (nf || nfp) {
                v[QStringLiteral("MODELO")] = nf ? QStringLiteral("NF") : QStringLiteral("NFP");
                const QString valor = campo("Valor")->AsString().trimmed();
                data::Query p(&Data_Base());
                p.SQL().SetText(QStringLiteral(
                                    "SELECT ID_NOTA_FISCAL_PRODUTOR FROM VELDA_PEC.NOTA_FISCAL_PRODUTOR\n"
                                    " WHERE CHAVE_ACESSO IS NULL AND TRUNC(DATA_EMISSAO) = :DATA_EMISSAO AND ESPECIE = :ESPECIE\n"
                                    "   AND NUMERO_NOTA = :NUMERO AND SERIE = :SERIE") +
                                (valor != QLatin1String("0") ? QStringLiteral(" AND VALOR_TOTAL = :VALOR_TOTAL") : QString()));
                p.ParamByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(QDateTime(data, QTime(0, 0)));
                p.ParamByName(QStringLiteral("ESPECIE"))->SetAsString(campo("especie")->AsString());
                p.ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(campo("Nota")->AsFloat());
                p.ParamByName(QStringLiteral("SERIE"))->SetAsString(campo("serie")->AsString());
                if (valor != QLatin1String("0")) p.ParamByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(TextoParaNumero(valor, 0));
                p.Open();
                for (; !p.Eof(); p.Next()) {
                    v[QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")] = p.FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))->Value();
                    v[QStringLiteral("TIPO")] = QStringLiteral("R");
                }
            }
            if (v.value(QStringLiteral("TIPO")).toString() == QLatin1String("I")) {
                v[QStringLiteral("SERIE")] = campo("serie")->AsString();
                v[QStringLiteral("NUMERO_DOCUMENTO")] = campo("Nota")->Value();
                if (data.isValid()) v[QStringLiteral("DATA_EMISSAO")] = data;
            }
        }
        static const QStringList colunas = {
            QStringLiteral("TIPO"),          QStringLiteral("MODELO"),         QStringLiteral("CHAVE_ACESSO"),
            QStringLiteral("NOTA_SAIDA_RELACIONADA"), QStringLiteral("NOTA_ENTRADA_RELACIONADA"),
            QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"), QStringLiteral("SERIE"), QStringLiteral("NUMERO_DOCUMENTO"),
            QStringLiteral("DATA_EMISSAO")};
        data::Query i(&Data_Base());
        i.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO,\n"
            "       CHAVE_ACESSO, NOTA_SAIDA_RELACIONADA, NOTA_ENTRADA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR, SERIE,\n"
            "       NUMERO_DOCUMENTO, DATA_EMISSAO)\n"
            "VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA, :TIPO, :MODELO, :CHAVE_ACESSO,\n"
            "        :NOTA_SAIDA_RELACIONADA, :NOTA_ENTRADA_RELACIONADA, :ID_NOTA_FISCAL_PRODUTOR, :SERIE,\n"
            "        :NUMERO_DOCUMENTO, :DATA_EMISSAO)"));
        i.ParamByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS")));
        i.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota_entrada);
        for (const QString& col : colunas) {
            data::Param* p = i.ParamByName(col);
            if (!v.contains(col)) {
                p->SetDataType(col == QLatin1String("DATA_EMISSAO") ? data::ftDateTime : data::ftString);
                p->Clear();
            } else if (col == QLatin1String("DATA_EMISSAO")) {
                p->SetAsDateTime(QDateTime(v.value(col).toDate(), QTime(0, 0)));
            } else {
                p->SetValue(v.value(col));
            }
        }
        i.ExecSQL();
    }
    // The second generation leaves the note's type of related documents unset.
    if (achou && !segundaGeracao_) {
        data::Query u(&Data_Base());
        u.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = :TIPO\n"
                                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        u.ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
        u.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota_entrada);
        u.ExecSQL();
    }
}
