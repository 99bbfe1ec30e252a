/*
 * Lists a company's outgoing notes and returns for a period and opens the screens that work on the
 * current one. The filter panel feeds MainTableBeforeOpen, which binds company and dates and
 * writes the ticked situations to VELDA.CLAUSULA_IN before the query runs. Opening and scrolling
 * then set formats and the history button. The note detail edits the same MainTable row and is
 * freed in FormDestroy. Actions that may change what the list shows either reopen it or alter the
 * shown value alone.
 */
#include "fiscalnotes/register/U_NotasFiscais.h"

#include <memory>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"
#include "fiscalnotes/register/U_HistoricoAlteracaoNFSaida.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Other forms reach the current note through this pointer, such as the tax line's lookups. It
// starts null, and the destructor clears it if it still points to that instance.
TF_NotasFiscais* F_NotasFiscais = nullptr;

namespace {

// The note's own columns both branches return.
const char* const kColunasNota[] = {"SEQUENCIAL_NOTA_SAIDA",
                                    "SEQUENCIAL_LANCAMENTO",
                                    "NOTA_SAIDA",
                                    "SEQUENCIAL_PEDIDO",
                                    "CODIGO_EMPRESA",
                                    "ESPECIE",
                                    "SERIE",
                                    "DATA_SAIDA",
                                    "DATA_EMISSAO",
                                    "TOTAL_PRODUTOS",
                                    "VALOR_TOTAL",
                                    "OBSERVACOES",
                                    "DESCONTO",
                                    "FRETE",
                                    "DESPESAS_ACESSORIAS",
                                    "OBSERVACOES_LIVROS_FISCAIS",
                                    "OBSERVACAO_MANUAL_LIVRO",
                                    "OBSERVACOES_CORPO",
                                    "OBSERVACOES_ADICIONAIS",
                                    "QUANTIDADE_VOLUMES",
                                    "ESPECIE_VOLUMES",
                                    "MARCA",
                                    "SITUACAO",
                                    "PRORROGACAO_VENCIMENTO",
                                    "DESCONTO_VALOR",
                                    "SEQUENCIAL_ROMANEIO",
                                    "TIPO_FRETE",
                                    "SEQUENCIAL_TIPO_TRANSFERENCIA",
                                    "NUMERO_LIVROS",
                                    "CODIGO_EMPRESA_ORIGEM",
                                    "SEQUENCIAL_DISPLAY",
                                    "DATA_CANCELAMENTO",
                                    "SEQUENCIAL_TRANSPORTADORA",
                                    "USUARIO_CANCELAMENTO",
                                    "SEQUENCIAL_CATEGORIA_PEDIDO",
                                    "PESO_BRUTO",
                                    "PESO_LIQUIDO",
                                    "PLACA_VEICULO",
                                    "UF_PLACA",
                                    "UF",
                                    "ID_PROPRIEDADE_RURAL",
                                    "NOTA_MANUAL",
                                    "VALOR_IPI",
                                    "SELO_FISCAL",
                                    "ID_ESPECIE_COBRANCA",
                                    "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                    "BLOQUEIA_INTEGRACAO",
                                    "NUMERO_COMPLEMENTO",
                                    "CODIGO_CLIENTE",
                                    "CODIGO_FORNECEDOR",
                                    "CHAVE_ACESSO_NFE",
                                    "CODIGO_INDICE",
                                    "ID_NOTA_FISCAL_REFERENCIA",
                                    "SEQUENCIAL_PDV",
                                    "NUMERO_CUPOM_FISCAL",
                                    "DATA_EMISSAO_CUPOM_FISCAL",
                                    "ID_NOTA_FISCAL",
                                    "SELO_FISCAL_NUMERO",
                                    "SELO_FISCAL_DIGITO",
                                    "SELO_FISCAL_SERIE"};

// The stored columns the note detail saves, in the order the update object writes them. ORIGEM is not
// among them: the detail never changes it, and a return's row carries the synthetic "D".
const char* const kColunasGravadas[] = {"SEQUENCIAL_LANCAMENTO",
                                        "NOTA_SAIDA",
                                        "SEQUENCIAL_PEDIDO",
                                        "CODIGO_FORNECEDOR",
                                        "CODIGO_EMPRESA",
                                        "ESPECIE",
                                        "SERIE",
                                        "DATA_SAIDA",
                                        "DATA_EMISSAO",
                                        "TOTAL_PRODUTOS",
                                        "VALOR_TOTAL",
                                        "OBSERVACOES",
                                        "DESCONTO",
                                        "FRETE",
                                        "DESPESAS_ACESSORIAS",
                                        "OBSERVACOES_LIVROS_FISCAIS",
                                        "OBSERVACOES_CORPO",
                                        "OBSERVACOES_ADICIONAIS",
                                        "QUANTIDADE_VOLUMES",
                                        "ESPECIE_VOLUMES",
                                        "MARCA",
                                        "PRORROGACAO_VENCIMENTO",
                                        "DESCONTO_VALOR",
                                        "SEQUENCIAL_ROMANEIO",
                                        "TIPO_FRETE",
                                        "SEQUENCIAL_TIPO_TRANSFERENCIA",
                                        "NUMERO_LIVROS",
                                        "CODIGO_CLIENTE",
                                        "CODIGO_EMPRESA_ORIGEM",
                                        "SEQUENCIAL_DISPLAY",
                                        "DATA_CANCELAMENTO",
                                        "SEQUENCIAL_TRANSPORTADORA",
                                        "USUARIO_CANCELAMENTO",
                                        "SEQUENCIAL_CATEGORIA_PEDIDO",
                                        "PESO_BRUTO",
                                        "PESO_LIQUIDO",
                                        "PLACA_VEICULO",
                                        "UF_PLACA",
                                        "ID_PROPRIEDADE_RURAL",
                                        "NOTA_MANUAL",
                                        "VALOR_IPI",
                                        "ALIQUOTA_FRETE",
                                        "ID_ESPECIE_COBRANCA",
                                        "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                        "UF",
                                        "NUMERO_COMPLEMENTO",
                                        "CODIGO_INDICE",
                                        "CHAVE_ACESSO_NFE",
                                        "SEQUENCIAL_PDV",
                                        "NUMERO_CUPOM_FISCAL",
                                        "DATA_EMISSAO_CUPOM_FISCAL",
                                        "ID_NOTA_FISCAL_REFERENCIA",
                                        "OBSERVACAO_MANUAL_LIVRO",
                                        "SELO_FISCAL_NUMERO",
                                        "SELO_FISCAL_DIGITO",
                                        "SELO_FISCAL_SERIE"};

// The columns both branches derive the same way (the counterpart's columns come per branch).
const char* const kDerivadasComuns =
    "       CASE WHEN N.FRETE IS NULL THEN 0 ELSE N.ALIQUOTA_FRETE END ALIQUOTA_FRETE,\n"
    "       ROUND(N.FRETE * CASE WHEN N.FRETE IS NULL THEN 0 ELSE N.ALIQUOTA_FRETE END / 100, 2) "
    "VALOR_ICMS_FRETE,\n"
    "       CAP.DESCRICAO DESCRICAO_CATEGORIA, T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, PR.DESCRICAO,\n"
    "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
    "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, P.NUMERO_PEDIDO, P.DATA_EMISSAO EMISSAO_PEDIDO,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_MAT.HISTORICO_ALTERACAO_NF_SAIDA H\n"
    "                          WHERE H.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) THEN 1 ELSE 0 END "
    "HISTORICO,\n"
    "       E.RAZAO_SOCIAL, E.UF UF_EMPRESA, ES.NOME DESCRICAO_UF, I.DESCRICAO DESCRICAO_INDICE,\n"
    "       R.NOTA_SAIDA NUMERO_NOTA_REFERENCIADA, R.ESPECIE ESPECIE_REFERENCIADA, R.SERIE "
    "SERIE_REFERENCIADA,\n"
    "       R.DATA_EMISSAO DATA_EMISSAO_REFERENCIADA, PD.CODIGO_PDV, PD.NOME_PDV, CAP.OPERACAO,\n"
    "       NVL(CAP.GERA_ESTORNO_DEB_IND_DEVOLUCAO, 0) GERA_ESTORNO_DEB_IND_DEVOLUCAO,\n"
    "       NVL(E.EXIGE_BENEFICIO_FISCAL_ICMS, 0) EXIGE_BENEFICIO_FISCAL_ICMS,\n"
    "       C.ORGAO_PUBLICO, C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,\n"
    "       NVL(N.SITUACAO, CASE WHEN EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA DV\n"
    "                                          WHERE DV.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
    "                                THEN 'D' ELSE 'P' END) SITUACAO_NOTA,\n"
    "       SUBSTR(CASE WHEN NFE.SITUACAO IS NOT NULL AND NFE.EMITENTE = 0\n"
    "                   THEN VELDA_NFE.DESCRICAO_SITUACAO(NFE.SITUACAO, 'NF')\n"
    "                   ELSE VELDA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NS') END, 1, 255) DESC_SITUACAO,\n"
    "       SUBSTR(CASE WHEN NFE.SITUACAO IS NOT NULL AND NFE.EMITENTE = 0\n"
    "                   THEN VELDA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NFE.FORMA_EMISSAO, 1)) END, 1, 255) "
    "DESC_FORMA_EMISSAO,\n"
    "       NVL(MD.CODIGO, MDC.CODIGO) MODELO_DOCUMENTO, NVL(MD.VALIDA_CFOP, MDC.VALIDA_CFOP) VALIDA_CFOP,\n"
    "       NFE.USUARIO_CRIACAO || ' ' || TO_CHAR(NFE.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO";

// The joins both branches share (N is the note, C its customer).
const char* const kJuncoesComuns =
    "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE\n"
    "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CAP ON CAP.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = "
    "NFE.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = "
    "CAP.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN VELDA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = "
    "N.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = N.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = N.UF\n"
    "  LEFT JOIN VELDA_FIN.PDV PD ON PD.SEQUENCIAL_PDV = N.SEQUENCIAL_PDV\n"
    "  LEFT JOIN VELDA_MAT.NOTA_SAIDA R ON R.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL_REFERENCIA\n";

// Begins with AND, so each branch must already have a WHERE: the notes have their NOT EXISTS and
// the returns a plain 1 = 1. BETWEEN includes both bounds.
const char* const kFiltroNota =
    "   AND N.CODIGO_EMPRESA = :EMPRESA\n"
    "   AND N.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n";

// Prefixes each name with the note's alias, giving "N.SEQUENCIAL_NOTA_SAIDA,
// N.SEQUENCIAL_LANCAMENTO, ...". The text ends in a comma, so further columns must follow it.
QString ColunasNota() {
    QStringList c;
    for (const char* coluna : kColunasNota) c << QStringLiteral("N.") + QString::fromLatin1(coluna);
    return QStringLiteral("       ") + c.join(QStringLiteral(", ")) + QStringLiteral(",\n");
}

// Notes and returns of a company and period, the situations of selection 0 of VELDA.CLAUSULA_IN; the
// outer select takes the list's title ordering after its marker lines.
QString SqlNotasFiscais() {
    // Both branches start with this same text. UNION ALL pairs columns by position, so the columns
    // that follow must also keep the same number, order and compatible types in both; a column
    // added to one branch needs a partner in the other, even if just a NULL.
    const QString comuns = ColunasNota() + QString::fromLatin1(kDerivadasComuns);
    // Notes that have a NOTA_DEVOLUCAO are left out here because the second branch returns them;
    // without the NOT EXISTS, UNION ALL would list each such return twice. The return-only columns
    // are filled with 0 or NULL. The customer join is an inner one, so a note without a customer
    // does not appear in this branch.
    const QString notas =
        QStringLiteral("SELECT ") + comuns +
        QStringLiteral(
            ",\n"
            "       CASE WHEN N.ORIGEM = 'M' THEN 'Avulsa' ELSE 'Faturamento' END DESC_ORIGEM, N.ORIGEM,\n"
            "       NULL RAZAO_SOCIAL_FORNECEDOR,\n"
            "       C.CODIGO_CLIENTE CODIGO_CLIENTE_FORNECEDOR, C.RAZAO_SOCIAL NOME_CLIENTE_FORNECEDOR,\n"
            "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.UF ESTADO_CLIENTE,\n"
            "       C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE, C.CIDADE CIDADE_CLIENTE,\n"
            "       C.BAIRRO BAIRRO_CLIENTE, C.CEP CEP_CLIENTE, C.INSCRICAO INSCRICAO_CLIENTE,\n"
            "       C.ENDERECO_COBRANCA ENDERECO_COBRANCA_CLIENTE, C.CEP_COBRANCA CEP_COBRANCA_CLIENTE,\n"
            "       0 ID_NOTA_DEVOLUCAO, 0 SITUACAO_DEV, NULL DATA_ENTRADA,\n"
            "       NULL UF_CLIENTE_FORNECEDOR, NULL ENQUADRAMENTO,\n"
            "       NULL NATUREZA_ESTABELECIMENTO,\n"
            "       NULL SEQUENCIAL_CATEGORIA_ENTRADA\n"
            "  FROM VELDA_MAT.NOTA_SAIDA N\n"
            "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n") +
        QString::fromLatin1(kJuncoesComuns) +
        QStringLiteral(
            " WHERE NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_DEVOLUCAO D\n"
            "                    WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n") +
        QString::fromLatin1(kFiltroNota);
    // The counterpart of a return: the customer when the note names no supplier, else the supplier.
    auto contraparte = [](const char* fornecedor, const char* cliente, const char* nome) {
        // The arguments come supplier first, but the customer fills %1. contraparte("F.UF",
        // "C.UF", "ESTADO_CLIENTE") gives CASE WHEN N.CODIGO_FORNECEDOR IS NULL THEN C.UF ELSE
        // F.UF END ESTADO_CLIENTE. The single arg call replaces all three marks at once, and the
        // text ends in a comma for the next column.
        return QStringLiteral("       CASE WHEN N.CODIGO_FORNECEDOR IS NULL THEN %1 ELSE %2 END %3,\n")
            .arg(QLatin1String(cliente), QLatin1String(fornecedor), QLatin1String(nome));
    };
    // A return may have several entries; the MIN subquery joins just the first, so the note stays
    // one row. F comes from the return's own supplier code, while contraparte chooses by the
    // note's. ENQUADRAMENTO looks at the customer when the entry's category has DEVOLUCAO = 1 and
    // at the supplier otherwise: 2 for SIMPLES_NACIONAL, 1 for a customer who is CONSUMIDOR_FINAL,
    // else 0. A return without any entry counts as DEVOLUCAO 0 and so takes the supplier's path.
    const QString devolucoes =
        QStringLiteral("SELECT ") + comuns +
        QStringLiteral(
            ",\n"
            "       'Devolução' DESC_ORIGEM, 'D' ORIGEM, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,\n") +
        contraparte("F.CODIGO_FORNECEDOR", "C.CODIGO_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR") +
        contraparte("F.RAZAO_SOCIAL", "C.RAZAO_SOCIAL", "NOME_CLIENTE_FORNECEDOR") +
        contraparte("F.RAZAO_SOCIAL", "C.RAZAO_SOCIAL", "RAZAO_SOCIAL_CLIENTE") +
        contraparte("F.CGC", "C.CGC", "CGC_CLIENTE") + contraparte("F.UF", "C.UF", "ESTADO_CLIENTE") +
        contraparte("F.ENDERECO || ' ' || F.NUMERO", "C.ENDERECO || ' ' || C.NUMERO", "ENDERECO_CLIENTE") +
        contraparte("F.CIDADE", "C.CIDADE", "CIDADE_CLIENTE") +
        contraparte("F.BAIRRO", "C.BAIRRO", "BAIRRO_CLIENTE") + contraparte("F.CEP", "C.CEP", "CEP_CLIENTE") +
        contraparte("F.INSCRICAO", "C.INSCRICAO", "INSCRICAO_CLIENTE") +
        QStringLiteral(
            "       C.ENDERECO_COBRANCA ENDERECO_COBRANCA_CLIENTE, C.CEP_COBRANCA CEP_COBRANCA_CLIENTE,\n"
            "       ND.ID_NOTA_DEVOLUCAO,\n"
            "       (SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_DEVOLUCAO IT\n"
            "          JOIN VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO EX\n"
            "            ON EX.ID_ENTRADA_NOTA_DEVOLUCAO = IT.ID_ENTRADA_NOTA_DEVOLUCAO\n"
            "         WHERE EX.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO) SITUACAO_DEV,\n"
            "       NE.DATA_ENTRADA,\n"
            "       NVL((SELECT CI.UF FROM VELDA_FIN.CEP CE JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = "
            "CE.CODIGO_CIDADE\n"
            "             WHERE CE.CEP = PR.CEP),\n"
            "           CASE WHEN F.CGC IS NOT NULL THEN F.UF ELSE C.UF END) UF_CLIENTE_FORNECEDOR,\n"
            "       CASE WHEN NVL(CNE.DEVOLUCAO, 0) = 1\n"
            "            THEN CASE WHEN NVL(ENC.SIMPLES_NACIONAL, 0) = 1 THEN 2\n"
            "                      WHEN NVL(C.CONSUMIDOR_FINAL, 0) = 1 THEN 1 ELSE 0 END\n"
            "            ELSE CASE WHEN NVL(ENF.SIMPLES_NACIONAL, 0) = 1 THEN 2 ELSE 0 END END "
            "ENQUADRAMENTO,\n"
            "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,\n"
            "       NE.SEQUENCIAL_CATEGORIA_NOTA_ENT SEQUENCIAL_CATEGORIA_ENTRADA\n"
            "  FROM VELDA_MAT.NOTA_DEVOLUCAO ND\n"
            "  JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = ND.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n") +
        QString::fromLatin1(kJuncoesComuns) +
        QStringLiteral(
            "  LEFT JOIN VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO EN\n"
            "    ON EN.ID_ENTRADA_NOTA_DEVOLUCAO = (SELECT MIN(E2.ID_ENTRADA_NOTA_DEVOLUCAO)\n"
            "                                         FROM VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO E2\n"
            "                                        WHERE E2.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO)\n"
            "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = "
            "EN.SEQUENCIAL_NOTA_ENTRADA\n"
            "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA CNE\n"
            "    ON CNE.SEQUENCIAL_CATEGORIA_NOTA_ENT = NE.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
            "  LEFT JOIN VELDA_VEN.ENTIDADE ENC ON ENC.ID_ENTIDADE = C.ID_ENTIDADE\n"
            "  LEFT JOIN VELDA_VEN.ENTIDADE ENF ON ENF.ID_ENTIDADE = F.ID_ENTIDADE\n"
            " WHERE 1 = 1\n") +
        QString::fromLatin1(kFiltroNota);
    // The situation filter sits outside the union because SITUACAO_NOTA is computed in each
    // branch: the stored SITUACAO, or for a null one 'D' with a recorded divergence and 'P'
    // without. Rows pass only if that letter is among those stored under key 0, which
    // MainTableBeforeOpen writes before each open. CCE counts the correction letters of the note's
    // electronic document and is 0 when there are none.
    return QStringLiteral(
               "SELECT * FROM (\n"
               "SELECT W.*, NVL((SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL_CCE CC\n"
               "                  WHERE CC.ID_NOTA_FISCAL = W.ID_NOTA_FISCAL), 0) CCE\n"
               "  FROM (SELECT V.* FROM (\n") +
           notas + QStringLiteral("UNION ALL\n") + devolucoes +
           QStringLiteral(
               ") V) W\n"
               " WHERE W.SITUACAO_NOTA IN (SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
               " ORDER BY W.DATA_EMISSAO DESC, W.NOTA_SAIDA DESC\n"
               ") X");
}

// The value bound for a column: an empty PRORROGACAO_VENCIMENTO or VALOR_IPI is written as 0.
QString Valor(const QString& coluna) {
    // MARCA becomes ":MARCA", while VALOR_IPI becomes "NVL(:VALOR_IPI, 0)". The choice is by
    // column name, so another column that must not be written as null has to be added here.
    if (coluna == QLatin1String("PRORROGACAO_VENCIMENTO") || coluna == QLatin1String("VALOR_IPI"))
        return QStringLiteral("NVL(:%1, 0)").arg(coluna);
    return QLatin1Char(':') + coluna;
}

// Builds "SEQUENCIAL_LANCAMENTO = :SEQUENCIAL_LANCAMENTO, NOTA_SAIDA = :NOTA_SAIDA, ..." from the
// list of stored columns. Each name must be both a column of NOTA_SAIDA and a field of the list's
// query, since the parameters take their values from the fields. Columns that are selected but not
// in that list, such as SITUACAO and ID_NOTA_FISCAL, are shown and not saved. The OLD_ parameter
// finds the row by the key it was read with.
QString SqlModifica() {
    QStringList pares;
    for (const char* c : kColunasGravadas)
        pares << QString::fromLatin1(c) + QStringLiteral(" = ") + Valor(QString::fromLatin1(c));
    return QStringLiteral(
               "UPDATE VELDA_MAT.NOTA_SAIDA SET %1\n WHERE SEQUENCIAL_NOTA_SAIDA = "
               ":OLD_SEQUENCIAL_NOTA_SAIDA")
        .arg(pares.join(QStringLiteral(", ")));
}

// An rtl::Exception gives its own Message(); any other exception falls back to what(), read as
// UTF-8.
QString MensagemDoErro(const std::exception& e) {
    const auto* erro = dynamic_cast<const rtl::Exception*>(&e);
    return erro ? erro->Message() : QString::fromUtf8(e.what());
}

// RelogioLocal, when set, replaces the system clock, so the starting period follows it.
QDate Hoje() {
    return (RelogioLocal ? RelogioLocal() : rtl::Now()).date();
}

}  // namespace

// Asks the database afresh on each call, so it also sees changes recorded after the list was
// opened. COUNT returns one row even for a note without history, which is why the field is read
// without testing for an empty result.
bool NotaPossuiHistorico(double sequencial_nota_saida) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(
        QStringLiteral("SELECT COUNT(1) QTDE FROM VELDA_MAT.HISTORICO_ALTERACAO_NF_SAIDA WHERE "
                       "SEQUENCIAL_NOTA_SAIDA = :sequencial"));
    Q->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(sequencial_nota_saida);
    Q->Open();
    return Q->FieldByName(QStringLiteral("QTDE"))->AsInteger() != 0;
}

TF_NotasFiscais::TF_NotasFiscais(ui::Component* owner)
    : TF_EntryGrid5(owner, QStringLiteral("F_NotasFiscais")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa, QStringLiteral("DS_Empresa")) {
    SetCaption(QStringLiteral("Notas Fiscais"));
    SetClientWidth(1000);
    SetClientHeight(560);
    // The default way to get the eDoc manager. It is a replaceable member, and Btn_EdocClick goes
    // through it instead of calling CriaGerenciadorEDoc itself.
    CriaGerenciador = [](double empresa) { return CriaGerenciadorEDoc(0, empresa); };

    MainTable->SQL().SetText(SqlNotasFiscais());
    // The update statement is the one this constructor supplies; inserting and deleting are not
    // offered on this screen, whose New and Delete buttons are hidden.
    UPD_MainTable->ModifySQL().SetText(SqlModifica());
    // The handlers capture this and use the filter controls and buttons, which CriaControles
    // builds further down; the query must therefore not be opened before that call.
    MainTable->BeforeOpen = [this](data::Dataset& d) { MainTableBeforeOpen(d); };
    MainTable->AfterOpen = [this](data::Dataset& d) { MainTableAfterOpen(d); };
    MainTable->AfterScroll = [this](data::Dataset& d) { MainTableAfterScroll(d); };
    // Lists the companies for which PERMISSAO_EMPRESA returns 1. ORDER BY 2 sorts by the text
    // built in the second column; TO_CHAR pads the code to two digits behind a blank for the sign,
    // so company 1 reads "( 01) " plus its name and comes before company 10.
    Q_Empresa.SQL().SetText(
        QStringLiteral("SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL "
                       "RAZAO_SOCIAL, UF,\n"
                       "       CIDADE || '-' || UF CIDADE, RAZAO_SOCIAL NOME_EMPRESA\n"
                       "  FROM VELDA_FIS.EMPRESA\n"
                       " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                       " ORDER BY 2"));
    CriaControles();
    Create();
}

TF_NotasFiscais::~TF_NotasFiscais() {
    // These handlers use controls of this class. They are removed first so that an open or a
    // scroll during the base's destruction cannot call into a screen that is already partly gone.
    MainTable->BeforeOpen = nullptr;
    MainTable->AfterScroll = nullptr;
    if (F_NotasFiscais == this) F_NotasFiscais = nullptr;
}

void TF_NotasFiscais::CriaControles() {
    // New, Delete and Print are not offered here.
    for (ui::SpeedButton* b : {B_Novo, B_Exclui, B_Print}) b->SetVisible(false);
    for (ui::MenuItem* m : {Novo1, Exclui1, Imprime1}) m->SetVisible(false);
    Btn_Edoc = CriaBotaoBarra(this, ToolBar1, QStringLiteral("Btn_Edoc"), QStringLiteral("e&Doc"),
                              QStringLiteral("Abrir gerenciador eDoc"), ui::blGlyphTop);
    btnCartaCorrecao =
        CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnCartaCorrecao"), QStringLiteral("&Carta Correção"),
                       QStringLiteral("Impressão da Carta de Correção"), ui::blGlyphTop);
    btnHistorico =
        CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnHistorico"), QStringLiteral("&Histórico"),
                       QStringLiteral("Histórico de Alterações na Nota Fiscal"), ui::blGlyphTop);
    btnEventos = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnEventos"), QStringLiteral("E&ventos"),
                                QStringLiteral("Histórico de Alterações na Nota Fiscal"), ui::blGlyphTop);
    // Placed after the four buttons are created, so that the layout includes them.
    ToolBar1->Arrange();
    Btn_Edoc->OnClick = [this](ui::Component& s) { Btn_EdocClick(s); };
    btnCartaCorrecao->OnClick = [this](ui::Component& s) { btnCartaCorrecaoClick(s); };
    btnHistorico->OnClick = [this](ui::Component& s) { btnHistoricoClick(s); };
    btnEventos->OnClick = [this](ui::Component& s) { btnEventosClick(s); };

    Panel_Filtro = new ui::Panel(this, QStringLiteral("Panel_Filtro"), this);
    Panel_Filtro->SetAlign(ui::alTop);
    Panel_Filtro->SetHeight(58);
    // Returns the label so a caller can keep it, as is done for LabelExplicacao; the others are
    // found by name or not needed again.
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, Panel_Filtro);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Empresa"), 8, 4, 60);
    combo_empresas = new ui::DBLookupComboBox(this, QStringLiteral("combo_empresas"), Panel_Filtro);
    combo_empresas->SetBounds(8, 20, 320, 21);
    // The box shows RAZAO_SOCIAL and yields CODIGO_EMPRESA as its key value, which
    // EmpresaSelecionada reads.
    combo_empresas->SetListSource(&DS_Empresa);
    combo_empresas->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo_empresas->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    rotulo(QStringLiteral("Label2"), QStringLiteral("Período"), 336, 4, 60);
    ADTDataInicial = new ui::DateEdit(this, QStringLiteral("ADTDataInicial"), Panel_Filtro);
    ADTDataInicial->SetBounds(336, 20, 95, 21);
    ADTDataFinal = new ui::DateEdit(this, QStringLiteral("ADTDataFinal"), Panel_Filtro);
    ADTDataFinal->SetBounds(436, 20, 95, 21);
    // Leaving the end date searches.
    ADTDataFinal->OnExit = [this](ui::Component&) { B_Localiza->Click(); };
    // The boxes start unticked and without a caption; FormShow gives them caption and colour from
    // the database.
    auto caixa = [this](const QString& nome, int x, int y) {
        auto* c = new ui::CheckBox(this, nome, Panel_Filtro);
        c->SetBounds(x, y, 110, 17);
        c->SetChecked(false);
        return c;
    };
    CkbEmEmissao = caixa(QStringLiteral("CkbEmEmissao"), 545, 6);
    CkbEmitidas = caixa(QStringLiteral("CkbEmitidas"), 660, 6);
    CkbCanceladas = caixa(QStringLiteral("CkbCanceladas"), 545, 30);
    CkbDenegadas = caixa(QStringLiteral("CkbDenegadas"), 660, 30);
    LabelExplicacao = rotulo(QStringLiteral("LabelExplicacao"), QString(), 780, 8, 200);
    LabelExplicacao->SetVisible(false);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(DS_MainTable);
    DBGrid1->SetReadOnly(true);
    // Adds whole-row selection to the options the grid already has instead of replacing them.
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The field names must match columns of SqlNotasFiscais. CCE and HISTORICO are computed there,
    // and btnCartaCorrecaoClick later changes the shown CCE without a new search.
    for (const Coluna& c :
         {Coluna{"MODELO_DOCUMENTO", "Mod.", 33}, Coluna{"ESPECIE", "Esp.", 37}, Coluna{"SERIE", "Série", 28},
          Coluna{"NOTA_SAIDA", "Documento", 62}, Coluna{"DESC_SITUACAO", "Situação", 71},
          Coluna{"DESC_FORMA_EMISSAO", "Modo", 69}, Coluna{"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 55},
          Coluna{"CODIGO_CLIENTE_FORNECEDOR", "Destinatário", 60},
          Coluna{"NOME_CLIENTE_FORNECEDOR", "Razão Social ", 191}, Coluna{"DATA_EMISSAO", "Emissão", 71},
          Coluna{"DATA_SAIDA", "Saída", 65}, Coluna{"VALOR_TOTAL", "Valor Total", 101},
          Coluna{"CCE", "CCe", 40}, Coluna{"CRIACAO", "Criação", 130}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromUtf8(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Title.Alignment = int(ui::taCenter);
        col->Width = c.largura;
    }
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { CliqueTitulo(c); };
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { DBGrid1DrawColumnCell(a); };
    // Goes through the button rather than calling the handler, so a double click does nothing when
    // the user may not use B_Altera.
    DBGrid1->OnDblClick = [this](ui::Component&) {
        if (B_Altera->Enabled()) B_Altera->Click();
    };
    // Tells the base form which grid is the list's; it must be set before the constructor's
    // Create().
    Grid = DBGrid1;
}

// ---- Showing and closing -------------------------------------------------------------------------------

void TF_NotasFiscais::FormShow(ui::Component& sender) {
    // 1. Captions and colours of the situation boxes.
    const std::pair<ui::CheckBox*, const char*> caixas[] = {
        {CkbEmEmissao, "E"}, {CkbEmitidas, "A"}, {CkbCanceladas, "C"}, {CkbDenegadas, "R"}};
    // The procedure takes its own codes, E and A for the first two boxes, where the list filter
    // uses G and I; C and R are the same in both. The two tables must not be merged. The colour
    // received here is also the one DBGrid1DrawColumnCell uses for the rows, so the boxes double
    // as the list's legend.
    for (const auto& [caixa, codigo] : caixas) {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(
            QStringLiteral("BEGIN VELDA_NFE.DESCRICAO_SITUACAO_TELAS(SITUACAO => :SITUACAO, COR_LABEL => "
                           ":COR_LABEL); END;"));
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(QString::fromLatin1(codigo));
        // One parameter carries the code in and the caption out. Bound as input alone, it would
        // still hold the letter when the caption is read below.
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetParamType(data::ptInputOutput);
        Q.ParamByName(QStringLiteral("COR_LABEL"))->SetDataType(data::ftString);
        Q.ParamByName(QStringLiteral("COR_LABEL"))->SetParamType(data::ptOutput);
        Q.ExecSQL();
        caixa->SetCaption(Q.ParamByName(QStringLiteral("SITUACAO"))->AsString());
        caixa->SetFontColor(ui::StringToColor(Q.ParamByName(QStringLiteral("COR_LABEL"))->AsString()));
    }
    // 2. Companies, the session's one selected; today as the period.
    Q_Empresa.Close();
    Q_Empresa.Open();
    // The company and both dates must be in place before the base's FormShow: the search made
    // there reads them in MainTableBeforeOpen. The key is set after Q_Empresa is open, so the box
    // can find the company's row.
    combo_empresas->SetKeyValue(EmpresaAtual());
    const QDate hoje = Hoje();
    ADTDataInicial->SetDate(hoje);
    ADTDataFinal->SetDate(hoje);
    // 3. Rights and the first search.
    TF_EntryGrid5::FormShow(sender);
    // 4. The note detail, one for the screen's life.
    if (!F_NotasFiscaisDetalhe)
        F_NotasFiscaisDetalhe = new TF_NotasFiscaisDetalhe(&ui::Application::Instance(), DS_MainTable);
}

// The detail is owned by the application, not by this screen, so closing the screen would not free
// it. A later FormShow finds the pointer null and creates a new one for the then current
// DS_MainTable.
void TF_NotasFiscais::FormDestroy(ui::Component& sender) {
    TF_EntryGrid5::FormDestroy(sender);
    if (F_NotasFiscaisDetalhe) {
        TF_NotasFiscaisDetalhe* detalhe = F_NotasFiscaisDetalhe;
        // Cleared before Free(), so code that runs while the detail is being destroyed sees null
        // instead of a dying form.
        F_NotasFiscaisDetalhe = nullptr;
        detalhe->Free();
    }
}

int TF_NotasFiscais::EmpresaSelecionada() const {
    // With nothing chosen the key value is an empty QVariant and this returns 0.
    return combo_empresas->KeyValue().toInt();
}

// ---- The list ------------------------------------------------------------------------------------------

void TF_NotasFiscais::MainTableBeforeOpen(data::Dataset&) {
    // Runs before each open, so closing and opening MainTable is enough to apply changed filters;
    // nothing else has to be refreshed.
    MainTable->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    // An empty QTime makes QDateTime use midnight, here and for the final date below.
    MainTable->ParamByName(QStringLiteral("DATA_INICIAL"))
        ->SetAsDateTime(QDateTime(ADTDataInicial->Date(), QTime()));
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))
        ->SetAsDateTime(QDateTime(ADTDataFinal->Date(), QTime()));
    // The letters of the previous search are removed first; otherwise a situation unticked since
    // then would still pass the filter. Key 0 must be the same one that SqlNotasFiscais reads.
    LimpaClausulaIn(0);
    // These are the letters stored in SITUACAO, not the ones FormShow sends for the captions.
    // Ticking CkbEmEmissao and CkbEmitidas inserts G and I, and the list then shows the notes
    // whose SITUACAO_NOTA is either of them.
    const std::pair<ui::CheckBox*, const char*> letras[] = {
        {CkbEmEmissao, "G"}, {CkbEmitidas, "I"}, {CkbCanceladas, "C"}, {CkbDenegadas, "R"}};
    for (const auto& [caixa, letra] : letras)
        if (caixa->Checked()) InsereClausulaIn(0, QString::fromLatin1(letra));
    // The situations are all the list writes: a search does not keep the session inside a transaction.
    Data_Base().CommitAtOnce();
}

void TF_NotasFiscais::MainTableAfterOpen(data::Dataset& d) {
    // The base's handling comes first, and the formats are then set on the fields of this opening.
    TF_EntryGrid5::MainTableAfterOpen(d);
    // Amounts get two decimals and the fields of the next loop three; the 0 before the point keeps
    // the leading zero, so a half shows as 0.50 here and 0.500 there. FindField returns null for
    // an absent field, which is skipped without an error.
    for (const char* campo : {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE",
                              "VALOR_ICMS_FRETE", "DESPESAS_ACESSORIAS"})
        if (data::Field* f = d.FindField(QLatin1String(campo)))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    for (const char* campo : {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"})
        if (data::Field* f = d.FindField(QLatin1String(campo)))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.000"));
    // The mask has 2 + 4 + 14 + 2 + 3 + 9 + 9 + 1 = 44 digits, the length of an NF-e access key.
    // The 0 after the first semicolon keeps the separators out of the stored value, so the key
    // remains plain digits.
    if (data::Field* f = d.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))
        f->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    btnCartaCorrecao->SetEnabled(!d.IsEmpty());
    // Called directly so that the history button is also right just after opening, including for
    // an empty list, where there is no row to scroll to.
    MainTableAfterScroll(d);
}

// Keeps btnHistorico in step with the current note. HISTORICO was read when the list was opened,
// so the database is asked again: a note whose first change has just been saved gets its button
// without a new search. The flag only goes from 0 to 1 here. During an edit the check is skipped,
// because the row is then not in browse state.
void TF_NotasFiscais::MainTableAfterScroll(data::Dataset& d) {
    if (!d.Active()) return;
    data::Field* historico = d.FieldByName(QStringLiteral("HISTORICO"));
    // A shown flag, never a change of the note: the detail's save must not write it.
    if (!d.IsEmpty() && d.State() == data::dsBrowse &&
        NotaPossuiHistorico(d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat()) &&
        historico->AsInteger() != 1)
        d.SetShownValue(*historico, 1);
    // An empty list disables the button before the flag is looked at.
    btnHistorico->SetEnabled(!d.IsEmpty() && historico->AsInteger() == 1);
}

void TF_NotasFiscais::DBGrid1DrawColumnCell(ui::DBGridDrawArgs& a) {
    // The background is set before the test for the selected row, so the CCE column keeps it there
    // too.
    if (a.Column && a.Column->FieldName == QLatin1String("CCE")) a.Canvas.Brush.Color = ui::TColor(13434363);
    // White text is used for the selected row while the grid has the focus. Without the focus,
    // that row keeps the colour of its situation like the others.
    if ((a.State & ui::gdSelected) && DBGrid1->Focused()) {
        a.Canvas.Font.Color = ui::clWhite;
        return;
    }
    const QString s = a.FieldValue(QStringLiteral("SITUACAO_NOTA")).toString();
    // C takes this default; I, G and R replace it below. The colour is read from the check box at
    // each drawing, so the rows follow whatever FormShow received from the database.
    ui::CheckBox* caixa = CkbCanceladas;
    if (s == QLatin1String("I"))
        caixa = CkbEmitidas;
    else if (s == QLatin1String("G"))
        caixa = CkbEmEmissao;
    else if (s == QLatin1String("R"))
        caixa = CkbDenegadas;
    a.Canvas.Font.Color = caixa->Font().Color;
}

void TF_NotasFiscais::B_LocalizaClick(ui::Component& sender) {
    TF_EntryGrid5::B_LocalizaClick(sender);
    // Reopening makes MainTableBeforeOpen bind the filters again; an Open() on a query that is
    // already open would not run it.
    MainTable->Close();
    MainTable->Open();
}

// ---- Actions on the current note -----------------------------------------------------------------------

void TF_NotasFiscais::B_AlteraClick(ui::Component& sender) {
    TF_EntryGrid5::B_AlteraClick(sender);
    // The base's handler has already run at this point; with no open list or no current note there
    // is nothing to hand to the detail.
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // The detail works on this same dataset, positioned on the current note, and not on a copy.
    F_NotasFiscaisDetalhe->AlteraRegistro(MainTable);
    // The edit may have recorded the note's first history entry without any scroll taking place,
    // so the button is brought up to date here.
    MainTableAfterScroll(*MainTable);
}

void TF_NotasFiscais::Btn_EdocClick(ui::Component&) {
    data::Field* id = MainTable->FieldByName(QStringLiteral("ID_NOTA_FISCAL"));
    // A note without an electronic document has a null ID_NOTA_FISCAL, so the user gets a message
    // and no manager is created.
    if (MainTable->IsEmpty() || id->IsNull()) {
        ui::MessageDlg(
            QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
            ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // The note's own company: the box may have been changed since the search.
    IImplementsEdoc* edoc =
        CriaGerenciador(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // Its destructor reopens the list on the way out, also when gerenciarNFe throws, because the
    // manager may have changed the document's situation. It is declared after the manager is
    // obtained, so a failure there leaves the list as it is. The id field is read inside the
    // function, before the list is closed.
    struct Reabre {
        data::Query* q;
        ~Reabre() {
            q->Close();
            q->Open();
        }
    } reabre{MainTable};
    edoc->gerenciarNFe(id->AsInteger());
}

void TF_NotasFiscais::btnCartaCorrecaoClick(ui::Component&) {
    if (MainTable->IsEmpty()) return;
    // Company and document are copied to plain values before the correction-letter screen opens,
    // so the call below does not depend on the list.
    const int empresa = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    const int id = MainTable->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
    std::int16_t quantidade = 0;
    {
        // Holds whichever form is created and releases it with Free() instead of delete. The inner
        // block ends its life before the list is touched, also when gerenciarCCE throws.
        std::unique_ptr<ui::Form, void (*)(ui::Form*)> tela(nullptr, [](ui::Form* f) { f->Free(); });
        IImplementsCCe* cce = nullptr;
        // Messenger "M" uses TF_CartaCorrecaoEletronica and any other value the component-based
        // form. Both are used through IImplementsCCe; cce is a second pointer to the form held by
        // tela and must not be freed on its own.
        if (RetornaMensageiroEmpresa(empresa) == QLatin1String("M")) {
            auto* f = new TF_CartaCorrecaoEletronica(&ui::Application::Instance());
            tela.reset(f);
            cce = f;
        } else {
            auto* f = new TF_CartaCorrecaoEletronicaComponente(&ui::Application::Instance());
            tela.reset(f);
            cce = f;
        }
        // quantidade is passed for the form to fill with the number of correction letters; it
        // stays 0 if the form does not set it.
        cce->gerenciarCCE(id, quantidade);
    }
    try {
        // Changes the displayed count alone, so the list keeps its position and the note is not
        // marked as edited. A failure here is only a warning, since the correction-letter screen
        // has already finished its work.
        MainTable->SetShownValue(*MainTable->FieldByName(QStringLiteral("CCE")), int(quantidade));
    } catch (const std::exception& e) {
        ui::MessageBox(QStringLiteral("Problemas ao atualizar a quantidade de CCe´s!") +
                           QStringLiteral("\r\n") + MensagemDoErro(e),
                       QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    }
}

void TF_NotasFiscais::btnHistoricoClick(ui::Component&) {
    auto* f = new TF_HistoricoAlteracaoNFSaida(&ui::Application::Instance());
    // Frees the form when the function ends, also if ShowModal throws.
    std::unique_ptr<ui::Form, void (*)(ui::Form*)> libera(f, [](ui::Form* x) { x->Free(); });
    // Must be set before ShowModal, because the history form binds it to its query in its
    // FormShow. MainTableAfterScroll enables this button only on a note with history, so there is
    // a current row to read.
    f->SequencialNota = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    f->ShowModal();
}

void TF_NotasFiscais::btnEventosClick(ui::Component&) {
    auto* f = new TF_Consultar_Eventos_NFe(&ui::Application::Instance());
    // The same ownership as in btnHistoricoClick: the application is the owner on creation, but
    // the form is freed here as soon as the consultation returns.
    std::unique_ptr<ui::Form, void (*)(ui::Form*)> libera(f, [](ui::Form* x) { x->Free(); });
    f->ConsultaEventosNFe(MainTable->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
}
