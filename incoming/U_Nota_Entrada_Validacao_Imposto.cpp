/*
 * Finds which DIFAL calculation form applies to an incoming item and has the database compute the
 * rate difference, the base and the value. RetornaFormaCalculoDifal chooses the form by ranking
 * candidate rows in one query. The other functions are thin wrappers that send a one-row SELECT
 * through Numero, so the arithmetic stays in SQL or in the database package. The form is an input
 * to both the base and the value, and the value also takes a base, which gives the order form,
 * difference, base, value. No state is kept between calls.
 */
#include "incoming/U_Nota_Entrada_Validacao_Imposto.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace {

// Runs a query and returns the first column of its first row, or 0.0 when there is no row, so a
// caller cannot tell a missing row from a real zero. Each name in the list must match a
// placeholder in the SQL.
double Numero(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) Q.ParamByName(QLatin1String(nome))->SetValue(valor);
    Q.Open();
    return Q.IsEmpty() ? 0.0 : Q.Fields(0)->AsFloat();
}

}  // namespace

QString RetornaFormaCalculoDifal(const QString& situacao, const QString& ufOrigem, const QString& ufDestino,
                                 double fornecedor, double material, double categoria,
                                 double naturezaEstabelecimento, double enquadramento, double classificacaoFiscal,
                                 double naturezaOperacao, const QDateTime& data) {
    // The incoming ICMS rules count only when the start date is filled and the flag is above 0. A
    // missing configuration row is read as 'N', which empties the first branch of the query below
    // and leaves the fiscal class and the supplier to decide.
    data::Query C(&Data_Base());
    C.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN INICIO_IMPOSTO_ENTRADA_AUTO IS NOT NULL AND NVL(ATIVA_NOTA_ENTRADA_UNIFICADA, 0) > 0\n"
        "            THEN 'S' ELSE 'N' END ATIVO FROM VELDA.CONFIG_VELDA"));
    C.Open();
    const QString ativo = C.IsEmpty() ? QStringLiteral("N") : C.FieldByName(QStringLiteral("ATIVO"))->AsString();

    data::Query Q(&Data_Base());
    // ORDEM ranks the rows, lowest first, by how specific a rule is. A rule with establishment
    // nature and fiscal class filled gets 2 and beats one with the nature alone, 4, which beats a
    // general rule, 7; the fiscal class's exception follows with 9 and the supplier with 10. A
    // blank or 0 column in a rule matches every item, and a 0 from the caller matches every rule.
    // CODIGO_NATUREZA_OPERACAO and CODIGO_SITUACAO_TRIBUTARIA only filter and do not change the
    // rank. The validity dates are inclusive, and a null date leaves that side open.
    Q.SQL().SetText(QStringLiteral(
        "SELECT FORMA FROM (\n"
        "  SELECT P.DIFAL_FORMA_CALCULO FORMA,\n"
        "         CASE WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0\n"
        "                   AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 0\n"
        "              WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 THEN 1\n"
        "              WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 2\n"
        "              WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 3\n"
        "              WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 THEN 4\n"
        "              WHEN NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 5\n"
        "              WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 THEN 6\n"
        "              ELSE 7 END ORDEM\n"
        "    FROM VELDA_FIS.PARAMETRO_IMP_ENT_ICMS P\n"
        "   WHERE :ativo = 'S' AND P.UF_ORIGEM = :uf_origem AND P.UF_DESTINO = :uf_destino\n"
        "     AND P.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria\n"
        "     AND (P.DATA_INICIAL IS NULL OR P.DATA_INICIAL <= :data)\n"
        "     AND (P.DATA_FINAL IS NULL OR P.DATA_FINAL >= :data)\n"
        "     AND (NVL(P.NATUREZA_ESTABELECIMENTO, 0) = 0 OR :natureza_est = 0\n"
        "          OR P.NATUREZA_ESTABELECIMENTO = :natureza_est)\n"
        "     AND (NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) = 0 OR :enquadramento = 0\n"
        "          OR P.ENQUADRAMENTO_ESTABELECIMENTO = :enquadramento)\n"
        "     AND (NVL(P.ID_CLASSIFICACAO_FISCAL, 0) = 0 OR :classificacao = 0\n"
        "          OR P.ID_CLASSIFICACAO_FISCAL = :classificacao)\n"
        "     AND (NVL(P.CODIGO_NATUREZA_OPERACAO, 0) = 0 OR :natureza = 0 OR P.CODIGO_NATUREZA_OPERACAO = :natureza)\n"
        "     AND (NVL(P.CODIGO_SITUACAO_TRIBUTARIA, '0') = '0' OR :situacao = '0'\n"
        "          OR P.CODIGO_SITUACAO_TRIBUTARIA = :situacao)\n"
        "  UNION ALL\n"
        "  SELECT C.FORMA_CALCULO_DIFAL, 9 FROM VELDA_FIS.CLASSIFICACAO_FISCAL C\n"
        "    JOIN VELDA_MAT.MATERIAL M ON M.ID_CLASSIFICACAO_FISCAL = C.ID_CLASSIFICACAO_FISCAL\n"
        "   WHERE M.CODIGO_MATERIAL = :material AND C.POSSUI_EXCECAO_REGRA_DIFAL = 1\n"
        "  UNION ALL\n"
        "  SELECT F.FORMA_CALCULO_DIFAL, 10 FROM VELDA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :fornecedor)\n"
        " ORDER BY ORDEM"));
    Q.ParamByName(QStringLiteral("ativo"))->SetAsString(ativo);
    Q.ParamByName(QStringLiteral("uf_origem"))->SetAsString(ufOrigem);
    Q.ParamByName(QStringLiteral("uf_destino"))->SetAsString(ufDestino);
    Q.ParamByName(QStringLiteral("categoria"))->SetAsFloat(categoria);
    Q.ParamByName(QStringLiteral("data"))->SetValue(data);
    Q.ParamByName(QStringLiteral("natureza_est"))->SetAsFloat(naturezaEstabelecimento);
    Q.ParamByName(QStringLiteral("enquadramento"))->SetAsFloat(enquadramento);
    Q.ParamByName(QStringLiteral("classificacao"))->SetAsFloat(classificacaoFiscal);
    Q.ParamByName(QStringLiteral("natureza"))->SetAsFloat(naturezaOperacao);
    // Oracle treats an empty string as null, and a null would fail the test against '0' and drop
    // the rules that name a situation. Sending '0' lets them match.
    Q.ParamByName(QStringLiteral("situacao"))->SetAsString(situacao.isEmpty() ? QStringLiteral("0") : situacao);
    Q.ParamByName(QStringLiteral("material"))->SetAsFloat(material);
    Q.ParamByName(QStringLiteral("fornecedor"))->SetAsFloat(fornecedor);
    Q.Open();
    if (Q.IsEmpty()) return QStringLiteral("U");
    // Only the first row is read. If its form is blank the result is empty, even when a
    // lower-ranked row has one; "U" is the answer only when no row was found at all.
    return Q.FieldByName(QStringLiteral("FORMA"))->AsString().trimmed();
}

// The order of the two rates does not affect the result: 18 and 12 give 6, and so do 12 and 18.
double CalculaDiferencialAliquota(double aliquotaInterna, double aliquotaOrigem) {
    return Numero(QStringLiteral("SELECT ABS(NVL(:interna, 0) - NVL(:origem, 0)) DIFERENCIAL FROM DUAL"),
                  {{"interna", aliquotaInterna}, {"origem", aliquotaOrigem}});
}

// The package function receives its arguments by position, so the order of the placeholders in the
// SQL text matters, while the order of the list below does not.
double CalculaBaseDifal(const QString& forma, double valorMercadoria, double diferencialAliquota,
                        double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseDefinida) {
    return Numero(QStringLiteral("SELECT VELDA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA(:p_forma_calculo_difal, "
                                 ":p_valor_mercadoria, :p_diferencial_aliquota, :p_aliquota_estado_origem, "
                                 ":p_aliquota_icms_interno, :p_libera_base_dif_aliquota, "
                                 ":p_base_diferencial_aliquota) BASE FROM DUAL"),
                  {{"p_forma_calculo_difal", forma},
                   {"p_valor_mercadoria", valorMercadoria},
                   {"p_diferencial_aliquota", diferencialAliquota},
                   {"p_aliquota_estado_origem", aliquotaOrigem},
                   {"p_aliquota_icms_interno", aliquotaInterna},
                   {"p_libera_base_dif_aliquota", liberaBase},
                   {"p_base_diferencial_aliquota", baseDefinida}});
}

// The origin and internal rates come in the opposite order to CalculaBaseDifal: here the internal
// rate is first. Both are doubles, so the compiler does not notice a swap.
double CalculaValorDifal(const QString& forma, double valorMercadoria, double baseDifal,
                         double diferencialAliquota, double aliquotaInterna, double aliquotaOrigem) {
    return Numero(QStringLiteral("SELECT VELDA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA(:p_forma_calculo_difal, "
                                 ":p_valor_mercadoria, :p_base_diferencial_aliquota, :p_diferencial_aliquota, "
                                 ":p_aliquota_icms_interno, :p_aliquota_estado_origem) VALOR FROM DUAL"),
                  {{"p_forma_calculo_difal", forma},
                   {"p_valor_mercadoria", valorMercadoria},
                   {"p_base_diferencial_aliquota", baseDifal},
                   {"p_diferencial_aliquota", diferencialAliquota},
                   {"p_aliquota_icms_interno", aliquotaInterna},
                   {"p_aliquota_estado_origem", aliquotaOrigem}});
}
