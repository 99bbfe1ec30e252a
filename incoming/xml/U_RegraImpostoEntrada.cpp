/*
 * Finds the tax rule that applies to an incoming item, separately for ICMS, IPI and PIS/COFINS,
 * and reads the switch and start date of the automatic rules. Each finder lists its match
 * conditions in order of precedence and hands them to MontaSqlRegra, which joins them into one
 * SELECT; AbreRegra then binds the values, runs it and copies the row into a vector by position.
 * The column lists, the counts passed to AbreRegra and the indexes callers use therefore have to
 * change together. The finders turn a database exception into the no-rule result, while the two
 * configuration readers let it through.
 */
#include "incoming/xml/U_RegraImpostoEntrada.h"

#include <QStringList>
#include <exception>

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace {

// Columns of each rule table in the order the callers index them.
const char* const kColunasICMS =
    "ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
    "NATUREZA_ESTABELECIMENTO,\n"
    "       ENQUADRAMENTO_ESTABELECIMENTO, DATA_INICIAL, DATA_FINAL, CODIGO_NATUREZA_OPERACAO, "
    "CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       ALIQUOTA, ALIQUOTA_REDUCAO, PERC_ST_INTERNO, PERC_ST_MVA, PERC_ST_REDUCAO, "
    "ALIQUOTA_DIFERIMENTO,\n"
    "       USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO, DATA_ALTERACAO, ID_CLASSIFICACAO_FISCAL,\n"
    "       ALIQUOTA_DIFERENCIAL, CREDITA_ICMS, CREDITA_ICMS_ST, CREDITA_DIFERENCIAL_ALIQUOTA, "
    "FORMATO_ICMS_ST_RETIDO,\n"
    "       ALIQUOTA_ORIGEM, ALIQUOTA_ICMS_INTERNO, MOTIVO_REDUCAO_AD_REM MOTREDADREM,\n"
    "       CASE WHEN CODIGO_SITUACAO_TRIBUTARIA = '015' THEN ALIQUOTA ELSE 0 END ADREMICMSRETEN,\n"
    "       ALIQUOTA_AD_REM_ICMS_RET_ANT ADREMICMSRET, ALIQUOTA_DESTINO PERCENTUAL_DESTINO";
// Fourteen columns, the count BuscaRegraImpostoEntradaIPI passes to AbreRegra. A column inserted
// in the middle shifts the index of those after it; CREDITA_IPI is element 12 and DEBITA_IPI
// element 13.
const char* const kColunasIPI =
    "ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, DATA_INICIAL, DATA_FINAL,\n"
    "       CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO, "
    "DATA_ALTERACAO,\n"
    "       ID_CLASSIFICACAO_FISCAL, CREDITA_IPI, DEBITA_IPI";
// Nineteen columns read by position: ALIQUOTA_PIS and ALIQUOTA_COFINS are elements 9 and 10,
// CREDITA_PIS and CREDITA_COFINS elements 17 and 18.
const char* const kColunasPisCofins =
    "ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, ENQUADRAMENTO_ESTABELECIMENTO, "
    "ID_ENTIDADE,\n"
    "       DATA_INICIAL, DATA_FINAL, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITO_PRESUMIDO, USUARIO_CRIACAO, DATA_CRIACAO, "
    "USUARIO_ALTERACAO,\n"
    "       DATA_ALTERACAO, ID_CLASSIFICACAO_FISCAL, CREDITA_PIS, CREDITA_COFINS";

// One statement: every level tagged with its priority, the most specific first; within a level the
// lowest key, so that two rules of one level always give the same answer.
QString MontaSqlRegra(const QString& tabela, const QString& chave, const QString& colunas,
                      const QString& comum, const QStringList& niveis) {
    QStringList partes;
    // Each level becomes a SELECT of its own tagged i + 1, so the order of the list alone decides
    // precedence. Both date limits are inclusive and compared by day through TRUNC: a rule ending
    // on the 31st still applies to an entry on the 31st at 15:30, and a null limit leaves that
    // side open. comum lands right before the level's AND, so it must be empty or a condition that
    // starts with AND and ends in a line break.
    for (int i = 0; i < niveis.size(); ++i)
        partes << QStringLiteral(
                      "SELECT %1, %2 PRIORIDADE\n  FROM %3\n WHERE SEQUENCIAL_CATEGORIA_ENTRADA = "
                      ":sequencial_categoria_entrada\n"
                      "   AND (DATA_INICIAL IS NULL OR TRUNC(DATA_INICIAL) <= TRUNC(:Data_entrada))\n"
                      "   AND (DATA_FINAL IS NULL OR TRUNC(DATA_FINAL) >= TRUNC(:Data_entrada))\n%4   AND %5")
                      .arg(colunas)
                      .arg(i + 1)
                      .arg(tabela, comum, niveis[i]);
    // Oracle assigns ROWNUM before it sorts, so the limit has to stay outside the ordered
    // subquery; in the same SELECT it would keep an arbitrary row. A rule that satisfies two
    // levels comes out of the UNION ALL twice with different PRIORIDADE, and the lower number
    // wins.
    return QStringLiteral("SELECT * FROM (\n%1\n ORDER BY PRIORIDADE, %2\n) WHERE ROWNUM <= 1")
        .arg(partes.join(QStringLiteral("\nUNION ALL\n")), chave);
}

// The selected columns of the first row (PRIORIDADE left out), or [0].
TRetornaRegra AbreRegra(const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores,
                        int colunas) {
    try {
        data::Query q(&Data_Base(), "Q_Regra");
        q.SQL().SetText(sql);
        for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
        q.Open();
        // The 0 lets callers test element 0 whether or not a rule was found. Without that test,
        // reading element 8 of this one-element vector would go past its end.
        if (q.IsEmpty()) return {QVariant(0)};
        TRetornaRegra r;
        r.reserve(colunas);
        // PRIORIDADE sits at index colunas, right after the rule's own columns, so the count must
        // equal the length of the column list: one too many would return the priority as if it
        // were rule data.
        for (int i = 0; i < colunas; ++i) r.push_back(q.Fields(i)->Value());
        return r;
    } catch (const std::exception&) {
        // A failed lookup reads as "no rule": the caller reports it.
        return {QVariant(0)};
    }
}

QVariant Data(const QDateTime& d) {
    return QVariant(d);
}

}  // namespace

// COUNT(*) yields one row even when nothing matches, so the field is read without an IsEmpty
// check.
bool ImpostoEntradaAutomaticoAtivo() {
    data::Query q(&Data_Base(), "Q_ImpostoEntradaAutomatico");
    q.SQL().SetText(
        QStringLiteral("SELECT CASE WHEN COUNT(*) > 0 THEN 1 ELSE 0 END imposto_entrada_automatico\n"
                       "  FROM VELDA.CONFIG_VELDA WHERE INICIO_IMPOSTO_ENTRADA_AUTO IS NOT NULL"));
    q.Open();
    return q.FieldByName(QStringLiteral("imposto_entrada_automatico"))->AsInteger() == 1;
}

// Reads the first row only. A null INICIO_IMPOSTO_ENTRADA_AUTO gives the same null QVariant as an
// empty table, so callers check the switch or test for null before comparing dates.
QVariant RetornaInicioImpostoEntradaAuto() {
    data::Query q(&Data_Base(), "Q_InicioImpostoEntradaAuto");
    q.SQL().SetText(QStringLiteral("SELECT INICIO_IMPOSTO_ENTRADA_AUTO FROM VELDA.CONFIG_VELDA"));
    q.Open();
    if (q.IsEmpty()) return QVariant();
    data::Field* f = q.FieldByName(QStringLiteral("INICIO_IMPOSTO_ENTRADA_AUTO"));
    return f->IsNull() ? QVariant() : QVariant(f->AsDateTime());
}

// At each level a criterion must either equal the item's value or be blank in the rule, so a rule
// that names a different natureza, enquadramento or classification is found by no level. Both
// states are compared for equality at every level; a rule with a null UF_ORIGEM or UF_DESTINO is
// never chosen.
TRetornaRegra BuscaRegraImpostoEntradaICMS(int sequencial_categoria_entrada, const QString& uf_origem,
                                           const QString& uf_destino, int natureza_estabelecimento,
                                           int enquadramento_estabelecimento, int id_classificacao_fiscal,
                                           const QDateTime& Data_entrada) {
    const QString nat = QStringLiteral("NATUREZA_ESTABELECIMENTO = :natureza_estabelecimento");
    const QString enq = QStringLiteral("ENQUADRAMENTO_ESTABELECIMENTO = :enquadramento_estabelecimento");
    const QString cla = QStringLiteral("ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal");
    // Blank means null or 0. For an item with enquadramento 0, a rule storing 0 matches both enq
    // and enqB, while one storing null matches only enqB, because an SQL equality with null is not
    // true.
    const QString natB = QStringLiteral("NVL(NATUREZA_ESTABELECIMENTO, 0) = 0");
    const QString enqB = QStringLiteral("NVL(ENQUADRAMENTO_ESTABELECIMENTO, 0) = 0");
    const QString claB = QStringLiteral("NVL(ID_CLASSIFICACAO_FISCAL, 0) = 0");
    auto e = [](const QString& a, const QString& b, const QString& c) {
        return a + " AND " + b + " AND " + c;
    };
    // All three criteria come first, then the pairs, the single ones and the fully blank rule. A
    // rule for the item's natureza and classification with blank enquadramento has priority 3 and
    // beats one for enquadramento and classification, priority 4. Among single criteria, natureza
    // precedes classification, which precedes enquadramento.
    const QStringList niveis{e(nat, enq, cla),   e(nat, enq, claB),  e(nat, enqB, cla),  e(natB, enq, cla),
                             e(nat, enqB, claB), e(natB, enqB, cla), e(natB, enq, claB), e(natB, enqB, claB)};
    const QString sql =
        MontaSqlRegra(QStringLiteral("VELDA_FIS.PARAMETRO_IMP_ENT_ICMS"),
                      QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS"), QString::fromLatin1(kColunasICMS),
                      QStringLiteral("   AND UF_ORIGEM = :uf_origem AND UF_DESTINO = :uf_destino\n"), niveis);
    return AbreRegra(sql,
                     {{QStringLiteral("sequencial_categoria_entrada"), sequencial_categoria_entrada},
                      {QStringLiteral("Data_entrada"), Data(Data_entrada)},
                      {QStringLiteral("uf_origem"), uf_origem},
                      {QStringLiteral("uf_destino"), uf_destino},
                      {QStringLiteral("natureza_estabelecimento"), natureza_estabelecimento},
                      {QStringLiteral("enquadramento_estabelecimento"), enquadramento_estabelecimento},
                      {QStringLiteral("id_classificacao_fiscal"), id_classificacao_fiscal}},
                     32);
}

TRetornaRegra BuscaRegraImpostoEntradaIPI(int sequencial_categoria_entrada, int id_classificacao_fiscal,
                                          int id_entidade, const QDateTime& Data_entrada) {
    // A rule naming both the classification and the entity gets priority 1; rules without a
    // classification are the last resort, at priority 3.
    const QStringList niveis{
        QStringLiteral("ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal AND ID_ENTIDADE = :id_entidade"),
        QStringLiteral("ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal"),
        QStringLiteral("NVL(ID_CLASSIFICACAO_FISCAL, 0) = 0"),
    };
    const QString sql = MontaSqlRegra(QStringLiteral("VELDA_FIS.PARAMETRO_IMP_ENT_IPI"),
                                      QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI"),
                                      QString::fromLatin1(kColunasIPI), QString(), niveis);
    return AbreRegra(sql,
                     {{QStringLiteral("sequencial_categoria_entrada"), sequencial_categoria_entrada},
                      {QStringLiteral("Data_entrada"), Data(Data_entrada)},
                      {QStringLiteral("id_classificacao_fiscal"), id_classificacao_fiscal},
                      {QStringLiteral("id_entidade"), id_entidade}},
                     14);
}

TRetornaRegra BuscaRegraImpostoEntradaPisCofins(int sequencial_categoria_entrada, int id_classificacao_fiscal,
                                                int enquadramento_estabelecimento, int id_entidade,
                                                const QDateTime& Data_entrada) {
    const QString cla = QStringLiteral("ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal");
    // NVL on both sides makes null and 0 equal, so an item with enquadramento 0 also matches a
    // rule that leaves the column null. The plain equality in the ICMS finder does not do this.
    const QString enq =
        QStringLiteral("NVL(ENQUADRAMENTO_ESTABELECIMENTO, 0) = NVL(:enquadramento_estabelecimento, 0)");
    const QString ent = QStringLiteral("NVL(ID_ENTIDADE, 0) = :id_entidade");
    const QStringList niveis{
        cla + " AND " + enq + " AND " + ent,
        cla + " AND " + enq + " AND NVL(ID_ENTIDADE, 0) = 0",
        cla + " AND NVL(ENQUADRAMENTO_ESTABELECIMENTO, 0) = 0 AND ID_ENTIDADE = :id_entidade",
        cla,
        QStringLiteral("NVL(ID_CLASSIFICACAO_FISCAL, 0) = 0"),
    };
    const QString sql = MontaSqlRegra(QStringLiteral("VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS"),
                                      QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS"),
                                      QString::fromLatin1(kColunasPisCofins), QString(), niveis);
    return AbreRegra(sql,
                     {{QStringLiteral("sequencial_categoria_entrada"), sequencial_categoria_entrada},
                      {QStringLiteral("Data_entrada"), Data(Data_entrada)},
                      {QStringLiteral("id_classificacao_fiscal"), id_classificacao_fiscal},
                      {QStringLiteral("enquadramento_estabelecimento"), enquadramento_estabelecimento},
                      {QStringLiteral("id_entidade"), id_entidade}},
                     19);
}
