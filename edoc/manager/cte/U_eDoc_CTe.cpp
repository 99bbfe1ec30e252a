// TF_eDoc, CT-e TX2: the batch header, the blocks of one CT-e read from VELDA_FIS.V_CTE and the CT-e
// detail tables (one query per block, the field name being the column's), the recipients' addresses, and
// the vehicle and ICMS checks made on the very queries the TX2 is written from.

#include <algorithm>
#include <memory>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Layout of the CT-e row: "4.00", "3.00", or the older 2.00 for anything else.
const QString V4 = QStringLiteral("v.VERSAO_MODAL = '4.00'");
const QString V3 = QStringLiteral("v.VERSAO_MODAL = '3.00'");
// A NULL VERSAO_MODAL makes this test unknown, which a CASE treats as false. A row with no version
// therefore falls to the ELSE branch wherever this is the WHEN, and to NULL in a CASE without one.
const QString V34 = QStringLiteral("v.VERSAO_MODAL IN ('3.00', '4.00')");
// NVL turns a missing version into a blank, because NULL NOT IN (...) would be unknown and the row
// would match no layout at all. With it, a NULL version and an old version both count as 2.00.
const QString V2 = QStringLiteral("NVL(v.VERSAO_MODAL, ' ') NOT IN ('3.00', '4.00')");

// The CASE has no ELSE, so the column stays in the SELECT and is NULL whenever the condition is
// false or unknown. Callers rely on that to keep one fixed column list for all layouts. The
// condition is pasted without parentheses, which is harmless here since WHEN and THEN delimit it.
QString Quando(const QString& condicao, const QString& valor) {
    return QStringLiteral("CASE WHEN ") + condicao + QStringLiteral(" THEN ") + valor + QStringLiteral(" END");
}

// Formats the amount in SQL so that the text does not depend on how a number is converted later.
// FM drops the padding, the dot in the mask is a literal point whatever the session's decimal
// sign, and the 0 before it keeps a leading zero: 0.5 gives 0.50 and 1234.5 gives 1234.50. NULL
// stays NULL, while zero becomes the text 0.00, a difference validarDadosCTe depends on.
QString Valor2(const QString& coluna) {
    return QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(", 'FM9999999999990.00')");
}

// Drops the time of day and fixes the order of the parts, whatever the session's date format. A
// NULL date stays NULL.
QString Data(const QString& coluna) {
    return QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(", 'YYYY-MM-DD')");
}

// The name written where the party's name goes: the name itself in production, else the homologation text
// (in 4.00 the sender's name).
QString NomeHomologacao(const QString& nome) {
    // The order of the branches matters: production is tested first, so the 4.00 branch is reached
    // only outside production. A NULL TIPO_AMBIENTE also counts as not production. Outside
    // production and below 4.00 the result is a constant, so it is not NULL even for a party that
    // does not exist, and callers with an optional party must guard for that.
    return QStringLiteral("CASE WHEN v.TIPO_AMBIENTE = 1 THEN ") + nome + QStringLiteral(" WHEN ") + V4 +
           QStringLiteral(" THEN v.REMETENTE_RAZAO_SOCIAL ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR "
                          "FISCAL' END");
}

using Campos = std::vector<std::pair<QString, QString>>;

// The taker's state-registration indicator for one party prefix.
QString IndicadorIE(const QString& p) {
    // The non-contributor flag decides first: 1 gives 9 whatever the registration holds. With flag
    // 0, the text ISENTO gives 2 and any other registration gives 1. A NULL flag, or flag 0 with
    // no registration, gives NULL. A single arg call fills every %1, so the prefix must be the
    // bare column prefix, such as EXPEDIDOR.
    return QStringLiteral("CASE WHEN v.%1_NAOCONTRIBUINTE_ICMS = 1 THEN 9 WHEN v.%1_NAOCONTRIBUINTE_ICMS = 0 THEN "
                          "CASE WHEN TRIM(v.%1_INSCRICAO_ESTADUAL) = 'ISENTO' THEN 2 WHEN v.%1_INSCRICAO_ESTADUAL IS NOT "
                          "NULL THEN 1 END END")
        .arg(p);
}

// Columns of a party block: field names paired with the party's column suffixes.
void Parte(Campos& c, const QString& prefixo, const std::vector<std::pair<const char*, const char*>>& campos,
           const QString& condicao = QString()) {
    // The prefix and suffix are joined with an underscore: prefix TOMADOR with the pair cnpj_39
    // and CNPJ yields v.TOMADOR_CNPJ under the name cnpj_39. Columns are appended in list order,
    // so a block can be built from several calls with single fields pushed between them, as the
    // issuer's name is. An empty condition means the column is taken as it is.
    for (const auto& [campo, sufixo] : campos) {
        const QString coluna = QStringLiteral("v.") + prefixo + QLatin1Char('_') + QString::fromLatin1(sufixo);
        c.push_back({QString::fromLatin1(campo), condicao.isEmpty() ? coluna : Quando(condicao, coluna)});
    }
}

// The ICMS group of one tax situation: its fields when the CT-e's CST is one of `csts` (and `extra` holds).
void GrupoICMS(Campos& c, const QString& condicao, const Campos& campos) {
    // CT-e rows under the Simples Nacional flag are kept out of all these groups, and indSN_635 is
    // filled for them instead; NVL makes a missing flag count as not flagged. The group's
    // condition is appended after AND without parentheses, so it must not contain an OR at its top
    // level, or it would escape the flag test.
    const QString base = QStringLiteral("NVL(v.ICMS_SIMPLES_NACIONAL, 0) <> 1 AND ") + condicao;
    for (const auto& [campo, valor] : campos) c.push_back({campo, Quando(base, valor)});
}

// Builds the single wide SELECT that feeds the CTe block, with one column per field and NULL where
// the field does not apply to the row's layout, type or tax situation. Both :id_cte and :hashCSRT
// have to be bound before opening, even when there is no hash. montarTX2CTe and validarDadosCTe
// share this text, so renaming a field here also means changing the names they read.
QString SqlPrincipalCTe() {
    Campos c;
    c.push_back({"versao_2", QStringLiteral("CASE WHEN ") + V34 + QStringLiteral(" THEN v.VERSAO_MODAL ELSE '2.00' END")});
    // In Oracle a NULL operand adds nothing to a concatenation, so a CT-e without a key gives just
    // the three letters CTe, not NULL. montarTX2CTe strips those three characters and finds the
    // key empty, which is how it detects the missing key.
    c.push_back({"id_3", QStringLiteral("'CTe' || v.CHAVE_ACESSO")});
    c.push_back({"cUF_5", "v.EMITENTE_CODIGO_UF"});
    c.push_back({"cCT_6", "v.CCT"});
    c.push_back({"CFOP_7", "v.CFOP"});
    c.push_back({"natOp_8", "v.CFOP_DESCRICAO"});
    c.push_back({"forpag_9", Quando(V2, "v.FORMA_PAGAMENTO")});
    c.push_back({"mod_10", "v.MODELO"});
    c.push_back({"serie_11", "v.SERIE"});
    c.push_back({"nCT_12", "v.NUMERO_DOCUMENTO"});
    // From 3.00 the offset in FUSO_HORARIO is appended to the issue time; 2.00 carries the time
    // without an offset. montarTX2CTe may still replace this field through emitidoAgora after the
    // block is written.
    c.push_back({"dhEmi_13", QStringLiteral("CASE WHEN ") + V34 +
                                 QStringLiteral(" THEN v.DATA_EMISSAO_FORMATADA || v.FUSO_HORARIO ELSE "
                                                "v.DATA_EMISSAO_FORMATADA END")});
    c.push_back({"tpImp_14", "v.TIPO_IMPRESSAO"});
    c.push_back({"tpEmis_15", "v.FORMA_EMISSAO"});
    c.push_back({"cDV_16", "v.DIGITO_VERIFICADOR"});
    c.push_back({"tpAmb_17", "v.TIPO_AMBIENTE"});
    c.push_back({"tpCTE_18", "v.TIPO_CTE"});
    // The complemented key travels in a different place for each layout: here for 3.00, in
    // chave_467 further down for 2.00, and in a row of its own from SqlComplementos for 4.00.
    // Changing one condition without the others could write the key twice or not at all.
    c.push_back({"chCTE_1414", Quando(V3 + QStringLiteral(" AND v.TIPO_CTE = 1"), "v.CHAVE_ACESSO_COMPLEMENTO")});
    c.push_back({"procEmi_19", "v.PROCESSO_EMISSAO"});
    c.push_back({"verProc_20", "v.VERSAO_PROCESSO"});
    c.push_back({"RefCTE_21", Quando(V2, "v.CHAVE_ACESSO_REFERENCIADO")});
    c.push_back({"cMunEnv_672", "v.EMITENTE_CODIGO_MUNICIPIO"});
    c.push_back({"xMunEnv_673", "v.EMITENTE_MUNICIPIO"});
    c.push_back({"UFEnv_674", "v.EMITENTE_UF"});
    c.push_back({"modal_25", "v.MODAL"});
    c.push_back({"tpServ_26", "v.TIPO_SERVICO"});
    c.push_back({"cMunIni_27", "v.CIDADE_INICIO_CODIGO"});
    c.push_back({"xMunIni_28", "v.CIDADE_INICIO"});
    c.push_back({"UFini_29", "v.UF_INICIO"});
    c.push_back({"cMunFim_30", "v.CIDADE_FIM_CODIGO"});
    c.push_back({"xMunFim_31", "v.CIDADE_FIM"});
    c.push_back({"UFFim_32", "v.UF_FIM"});
    c.push_back({"retira_33", "v.RETIRA"});
    // The taker is one of the CT-e's parties, so the role picks whose flag and registration are
    // examined: role 3, for example, reads the DESTINATARIO columns. A role outside 0 to 4, or a
    // NULL one, leaves the field NULL, as does the 2.00 layout.
    c.push_back({"indIEToma_1406",
                 Quando(V34, QStringLiteral("CASE v.TOMADOR_PAPEL WHEN 0 THEN ") + IndicadorIE("REMETENTE") +
                                 QStringLiteral(" WHEN 1 THEN ") + IndicadorIE("EXPEDIDOR") + QStringLiteral(" WHEN 2 THEN ") +
                                 IndicadorIE("RECEBEDOR") + QStringLiteral(" WHEN 3 THEN ") + IndicadorIE("DESTINATARIO") +
                                 QStringLiteral(" WHEN 4 THEN ") + IndicadorIE("TOMADOR") + QStringLiteral(" END"))});
    // The same role goes to one of two fields, never both. Roles 0 to 3 point to a party already
    // described elsewhere in the CT-e; role 4 is somebody else, so toma_38 comes with the TOMADOR
    // address columns, which carry the same condition.
    c.push_back({"toma_36", Quando("v.TOMADOR_PAPEL BETWEEN 0 AND 3", "v.TOMADOR_PAPEL")});
    c.push_back({"toma_38", Quando("v.TOMADOR_PAPEL = 4", "v.TOMADOR_PAPEL")});
    Parte(c, "TOMADOR",
          {{"cnpj_39", "CNPJ"}, {"cpf_40", "CPF"}, {"IE_41", "INSCRICAO_ESTADUAL"}, {"xNome_42", "RAZAO_SOCIAL"},
           {"xFant_43", "NOME_FANTASIA"}, {"fone_44", "TELEFONE"}, {"xlgr_46", "LOGRADOURO"}, {"nro_47", "NUMERO"},
           {"xcpl_48", "COMPLEMENTO"}, {"xBairro_49", "BAIRRO"}, {"cMun_50", "CODIGO_MUNICIPIO"}, {"xMun_51", "MUNICIPIO"},
           {"cep_52", "CEP"}, {"uf_53", "UF"}, {"cPais_54", "CODIGO_PAIS"}, {"xPais_55", "PAIS"}, {"Email_601", "EMAIL"}},
          "v.TOMADOR_PAPEL = 4");
    // The guard on the date is needed because concatenating NULL dates in Oracle would still leave
    // the letter T, giving a field for a CT-e that has no contingency. The inner CASE adds the
    // offset from 3.00 on and adds nothing in 2.00.
    c.push_back(
        {"dhCont_602", Quando("v.CONTINGENCIA_DATA IS NOT NULL",
                              QStringLiteral("TO_CHAR(v.CONTINGENCIA_DATA, 'YYYY-MM-DD') || 'T' || "
                                             "TO_CHAR(v.CONTINGENCIA_DATA, 'HH24:MI:SS') || CASE WHEN ") +
                                  V34 + QStringLiteral(" THEN v.FUSO_HORARIO END"))});
    c.push_back({"xJust_603", "v.CONTINGENCIA_JUSTIFICATIVA"});
    c.push_back({"xObs_87", "v.OBSERVACOES_GERAIS"});
    Parte(c, "EMITENTE", {{"cnpj_95", "CNPJ"}, {"ie_96", "INSCRICAO_ESTADUAL"}});
    c.push_back({"xNome_97", NomeHomologacao("v.EMITENTE_RAZAO_SOCIAL")});
    Parte(c, "EMITENTE",
          {{"xFant_98", "NOME_FANTASIA"}, {"xLgr_100", "LOGRADOURO"}, {"nro_101", "NUMERO"}, {"xCpl_102", "COMPLEMENTO"},
           {"xBairro_103", "BAIRRO"}, {"cMun_104", "CODIGO_MUNICIPIO"}, {"xMun_105", "MUNICIPIO"}, {"cep_106", "CEP"},
           {"uf_107", "UF"}, {"fone_110", "TELEFONE"}});
    c.push_back({"CRT_1573", Quando(V4, "v.REGIME_TRIBUTARIO")});
    Parte(c, "REMETENTE", {{"cnpj_112", "CNPJ"}, {"cpf_113", "CPF"}, {"ie_114", "INSCRICAO_ESTADUAL"}});
    // In 4.00 the sender keeps its own name in both environments, so the homologation text can
    // replace it only in the older layouts.
    c.push_back({"xNome_115", QStringLiteral("CASE WHEN ") + V4 + QStringLiteral(" THEN v.REMETENTE_RAZAO_SOCIAL ELSE ") +
                                  NomeHomologacao("v.REMETENTE_RAZAO_SOCIAL") + QStringLiteral(" END")});
    Parte(c, "REMETENTE",
          {{"xFant_116", "NOME_FANTASIA"}, {"fone_117", "TELEFONE"}, {"xLgr_119", "LOGRADOURO"}, {"nro_120", "NUMERO"},
           {"xCpl_121", "COMPLEMENTO"}, {"xBairro_122", "BAIRRO"}, {"cMun_123", "CODIGO_MUNICIPIO"},
           {"xMun_124", "MUNICIPIO"}, {"cep_125", "CEP"}, {"uf_126", "UF"}, {"cPais_127", "CODIGO_PAIS"},
           {"xPais_128", "PAIS"}, {"email_604", "EMAIL"}});
    // Dispatcher and receiver: their name only when the party has a CNPJ or CPF.
    auto parteOpcional = [&c](const char* prefixo, const char* cnpj, const char* cpf, const char* ie, const char* nome,
                              const std::vector<std::pair<const char*, const char*>>& resto) {
        const QString p = QString::fromLatin1(prefixo);
        Parte(c, p, {{cnpj, "CNPJ"}, {cpf, "CPF"}, {ie, "INSCRICAO_ESTADUAL"}});
        // An absent party must not get a name. Outside production NomeHomologacao returns a
        // non-NULL value even when the party's own columns are all NULL, so without this test
        // every CT-e lacking a dispatcher or receiver would carry a name with no document behind
        // it.
        c.push_back({QString::fromLatin1(nome),
                     QStringLiteral("CASE WHEN v.%1_CNPJ IS NULL AND v.%1_CPF IS NULL THEN NULL ELSE ").arg(p) +
                         NomeHomologacao(QStringLiteral("v.") + p + QStringLiteral("_RAZAO_SOCIAL")) + QStringLiteral(" END")});
        Parte(c, p, resto);
    };
    parteOpcional("EXPEDIDOR", "cnpj_165", "cpf_166", "ie_167", "xNome_168",
                  {{"fone_169", "TELEFONE"}, {"xLgr_171", "LOGRADOURO"}, {"nro_172", "NUMERO"}, {"xCpl_173", "COMPLEMENTO"},
                   {"xBairro_174", "BAIRRO"}, {"cMun_175", "CODIGO_MUNICIPIO"}, {"xMun_176", "MUNICIPIO"},
                   {"CEP_177", "CEP"}, {"UF_178", "UF"}, {"cpais_179", "CODIGO_PAIS"}, {"xPais_180", "PAIS"}});
    parteOpcional("RECEBEDOR", "cnpj_182", "cpf_183", "ie_184", "xNome_185",
                  {{"fone_186", "TELEFONE"}, {"xLgr_188", "LOGRADOURO"}, {"nro_189", "NUMERO"}, {"xCpl_190", "COMPLEMENTO"},
                   {"xBairro_191", "BAIRRO"}, {"cMun_192", "CODIGO_MUNICIPIO"}, {"xMun_193", "MUNICIPIO"},
                   {"CEP_194", "CEP"}, {"UF_195", "UF"}, {"cpais_196", "CODIGO_PAIS"}, {"xPais_197", "PAIS"}});
    Parte(c, "DESTINATARIO", {{"cnpj_199", "CNPJ"}, {"cpf_200", "CPF"}, {"ie_201", "INSCRICAO_ESTADUAL"}});
    c.push_back({"xNome_202", NomeHomologacao("v.DESTINATARIO_RAZAO_SOCIAL")});
    c.push_back({"fone_203", "v.DESTINATARIO_TELEFONE"});
    c.push_back({"isuf_204", "v.DESTINATARIO_SUFRAMA"});
    Parte(c, "DESTINATARIO",
          {{"xLgr_206", "LOGRADOURO"}, {"nro_207", "NUMERO"}, {"xCpl_208", "COMPLEMENTO"}, {"xBairro_209", "BAIRRO"},
           {"cMun_210", "CODIGO_MUNICIPIO"}, {"xMun_211", "MUNICIPIO"}, {"cep_212", "CEP"}, {"uf_213", "UF"},
           {"cPais_214", "CODIGO_PAIS"}, {"xPais_215", "PAIS"}, {"email_608", "EMAIL"}});
    // In 2.00 the pickup address is given here for the CT-e and again on each paper invoice in
    // SqlDocumentos. Both need RETIRADA_DIFERENTE = 1, so a NULL flag means no separate address.
    Parte(c, "RETIRADA",
          {{"cnpj_217", "CNPJ"}, {"xNome_219", "RAZAO_SOCIAL"}, {"xLgr_220", "LOGRADOURO"}, {"nro_221", "NUMERO"},
           {"xBairro_223", "BAIRRO"}, {"cMun_224", "CODIGO_MUNICIPIO"}, {"xMun_225", "MUNICIPIO"}, {"uf_226", "UF"}},
          V2 + QStringLiteral(" AND v.RETIRADA_DIFERENTE = 1"));
    c.push_back({"vTPrest_228", Valor2("v.VALOR_PRESTACAO_SERVICO_TOTAL")});
    c.push_back({"vRec_229", Valor2("v.VALOR_RECEBER")});
    const QString cst = QStringLiteral("v.ICMS_CST");
    const QString deson = Valor2("v.ICMS_VALOR_DESONERADO");
    const QString benef = QStringLiteral("v.ICMS_CODIGO_BENEFICIO");
    // Adds a layout test inside the group's own test: GrupoICMS wraps the result in a second CASE,
    // so the exempted amount and the benefit code need both the right CST and layout 3.00 or 4.00.
    // In 2.00 the rest of the group is still filled.
    auto so34 = [](const QString& valor) { return Quando(V34, valor); };
    GrupoICMS(c, "v.ICMS_CST = '00'",
              {{"cst_609", cst}, {"vBC_610", Valor2("v.ICMS_BASE_CALCULO")}, {"pICMS_611", Valor2("v.ICMS_ALIQUOTA")},
               {"vICMS_612", Valor2("v.ICMS_VALOR")}});
    GrupoICMS(c, "v.ICMS_CST = '20'",
              {{"cst_613", cst}, {"pRedBC_614", Valor2("v.ICMS_PERCENTUAL_REDUCAO")},
               {"vBC_615", Valor2("v.ICMS_BASE_CALCULO")}, {"pICMS_616", Valor2("v.ICMS_ALIQUOTA")},
               {"vICMS_617", Valor2("v.ICMS_VALOR")}, {"vICMSDeson_522", so34(deson)}, {"cBenef_523", so34(benef)}});
    // These four situations share one group that has no base, rate or tax amount. The CST column
    // itself tells them apart.
    GrupoICMS(c, "v.ICMS_CST IN ('40', '41', '45', '51')",
              {{"cst_618", cst}, {"vICMSDeson_524", so34(deson)}, {"cBenef_525", so34(benef)}});
    GrupoICMS(c, "v.ICMS_CST = '60'",
              {{"cst_619", cst}, {"vBCSTRet_620", Valor2("v.ICMS_ST_BASE_RETIDO")},
               {"vICMSSTRet_621", Valor2("v.ICMS_ST_VALOR_RETIDO")}, {"pICMSSTRet_622", Valor2("v.ICMS_ST_ALIQUOTA_RETIDO")},
               {"vICMSDeson_526", so34(deson)}, {"cBenef_527", so34(benef)}});
    // CST 90 has two groups, split by where the carriage starts. With an issuer in SP, a start in
    // SP fills cst_624 and its companions, and a start in MG fills cst_630 and the OutraUF fields.
    // If either state is NULL both comparisons are unknown and neither group is filled.
    GrupoICMS(c, "v.ICMS_CST = '90' AND v.UF_INICIO = v.EMITENTE_UF",
              {{"cst_624", cst}, {"pRedBC_625", Valor2("v.ICMS_PERCENTUAL_REDUCAO")},
               {"vBC_626", Valor2("v.ICMS_BASE_CALCULO")}, {"pICMS_627", Valor2("v.ICMS_ALIQUOTA")},
               {"vICMS_628", Valor2("v.ICMS_VALOR")}, {"vICMSDeson_528", so34(deson)}, {"cBenef_529", so34(benef)}});
    GrupoICMS(c, "v.ICMS_CST = '90' AND v.UF_INICIO <> v.EMITENTE_UF",
              {{"cst_630", cst}, {"pRedBCOutraUF_631", Valor2("v.ICMS_PERCENTUAL_REDUCAO")},
               {"vBCOutraUF_632", Valor2("v.ICMS_BASE_CALCULO")}, {"pICMSOutraUF_633", Valor2("v.ICMS_ALIQUOTA")},
               {"vICMSOutraUF_634", Valor2("v.ICMS_VALOR")}, {"vICMSDeson_530", so34(deson)}, {"cBenef_531", so34(benef)}});
    c.push_back({"indSN_635", Quando("v.ICMS_SIMPLES_NACIONAL = 1", "1")});
    c.push_back({"infAdFisco_267", "v.OBSERVACOES_FISCO"});
    // Types 0 and 3 carry cargo, billing and road data; types 1 and 2 do not. A NULL type fails
    // the IN test, so those fields are then NULL as well.
    const QString normal = QStringLiteral("v.TIPO_CTE IN (0, 3)");
    c.push_back({"vCarga_671", Quando(normal, Valor2("v.VALOR_TOTAL_CARGA"))});
    c.push_back({"proPred_271", Quando(normal, "v.PRODUTO_PREDOMINANTE")});
    c.push_back({"versaoModal_636", Quando(normal, "v.VERSAO_MODAL_RODOVIARIO")});
    c.push_back({"nfat_637", Quando(normal, "v.NUMERO_DOCUMENTO")});
    c.push_back({"vOrig_638", Quando(normal, Valor2("v.VALOR_PRESTACAO_SERVICO_TOTAL"))});
    // The discount is a constant NULL, and vOrig_638 and vLiq_640 both take the full service
    // value, so the billing data shows the same gross and net amount.
    c.push_back({"vDesc_639", "NULL"});
    c.push_back({"vLiq_640", Quando(normal, Valor2("v.VALOR_PRESTACAO_SERVICO_TOTAL"))});
    c.push_back({"chcte_452", Quando("v.TIPO_CTE = 3", "v.CHAVE_ACESSO_SUBSTITUIDO")});
    c.push_back({"indAlteraToma_1412",
                 Quando(V4 + QStringLiteral(" AND v.TIPO_CTE = 3 AND EXISTS (SELECT 1 FROM VELDA_FIS.CTE S WHERE "
                                            "S.ID_CTE = v.ID_CTE_SUBSTITUIDO AND (NVL(S.TOMADOR_PAPEL, -1) <> "
                                            "NVL(v.TOMADOR_PAPEL, -1) OR NVL(S.ID_ENTIDADE_TOMADOR, -1) <> "
                                            "NVL(v.ID_ENTIDADE_TOMADOR, -1)))"),
                        "1")});
    const QString sub = QStringLiteral("v.TIPO_CTE = 3 AND v.CTESUB_TOMADOR_ICMS = 1");
    c.push_back({"refNFe_454", Quando(sub, "v.CTESUB_CHV_NFE_EMITIDO_TOMADOR")});
    // AND binds tighter than OR, so the substitution test is repeated on both sides. Written once
    // in front, it would guard only the 2.00 side, and every 3.00 row would fill the field.
    c.push_back({"refCTe_463", Quando(sub + QStringLiteral(" AND ") + V2 + QStringLiteral(" OR ") + sub +
                                          QStringLiteral(" AND ") + V3,
                                      "v.CTESUB_CHV_CTE_EMITIDO_TOMADOR")});
    // Narrows the previous condition, so the fields of the taker's own document appear only on a
    // substitute CT-e that also has CTESUB_INF_NFE_CTE_TOMADOR set to 1.
    const QString inf = sub + QStringLiteral(" AND v.CTESUB_INF_NFE_CTE_TOMADOR = 1");
    c.push_back({"cnpj_456", Quando(inf, "v.CTESUB_TOMADOR_CNPJ")});
    c.push_back({"mod_457", Quando(inf, "v.CTESUB_TOMADOR_MODELO")});
    c.push_back({"serie_458", Quando(inf, "v.CTESUB_TOMADOR_SERIE")});
    c.push_back({"nro_460", Quando(inf, "v.CTESUB_TOMADOR_NUMERO")});
    c.push_back({"valor_461", Quando(inf, Valor2("v.CTESUB_TOMADOR_VALOR"))});
    c.push_back({"dEmi_462", Quando(inf, Data("v.CTESUB_TOMADOR_DATA"))});
    // This is the counterpart of the block above: CTESUB_TOMADOR_ICMS = 0 instead of 1. A NULL
    // there satisfies neither, so no reference is filled.
    c.push_back({"refCTeAnu_465",
                 Quando(V2 + QStringLiteral(" AND v.TIPO_CTE = 3 AND v.CTESUB_TOMADOR_ICMS = 0"), "v.CHAVE_ACESSO_ANULACAO")});
    c.push_back({"chCTe_509", Quando(QStringLiteral("NOT ") + V4 + QStringLiteral(" AND v.TIPO_CTE = 2"), "v.CHAVE_ACESSO_ANULADO")});
    c.push_back({"dEmi_510", Quando(QStringLiteral("NOT ") + V4 + QStringLiteral(" AND v.TIPO_CTE = 2"),
                                    Data("v.DATA_DECLARACAO_NAO_CONTRIB"))});
    c.push_back({"rntrc_305", Quando(normal, "v.MRODO_RNTRC")});
    c.push_back({"dPrev_306", Quando(V2 + QStringLiteral(" AND ") + normal, Data("v.DATA_PREVISAO_ENTREGA"))});
    c.push_back({"lota_307", Quando(V2 + QStringLiteral(" AND ") + normal, "v.LOTACAO")});
    c.push_back({"CIOT_1001", Quando(V2, "v.CIOT")});
    c.push_back({"xNome_354", "v.MOTORISTA_NOME"});
    c.push_back({"cpf_355", "v.MOTORISTA_CPF"});
    c.push_back({"chave_467", Quando(V2, "v.CHAVE_ACESSO_COMPLEMENTO")});
    // One rate decides the whole interstate share: when the destination state's rate is missing or
    // zero, all the fields in the loop are NULL, even if the other DIFA columns hold amounts.
    // Above zero, all are formatted, zeros included.
    const QString difa = QStringLiteral("NVL(v.DIFA_ALIQUOTA_UF_DESTINO, 0) > 0");
    for (const auto& [campo, coluna] : std::vector<std::pair<const char*, const char*>>{
             {"vBCUFFim_676", "DIFA_BASE_CALCULO"},
             {"pICMSUFFim_677", "DIFA_ALIQUOTA_UF_DESTINO"},
             {"pICMSInter_678", "DIFA_ALIQUOTA_INTERESTADUAL"},
             {"pICMSInterPart_679", "DIFA_PERCENTUAL_PARTILHA"},
             {"vICMSUFFim_680", "DIFA_VALOR_UF_DESTINO"},
             {"vICMSUFIni_681", "DIFA_VALOR_UF_INICIO"},
             {"pFCPUFFim_682", "DIFA_PERCENTUAL_FCP"},
             {"vFCPUFFim_683", "DIFA_VALOR_FCP"}})
        c.push_back({QString::fromLatin1(campo), Quando(difa, Valor2(QStringLiteral("v.") + QString::fromLatin1(coluna)))});
    // These columns come from the company's parameters. The LEFT JOIN keeps the CT-e row when the
    // company has none, and they are then NULL; an inner join would lose the CT-e and make it look
    // as if it had no key.
    c.push_back({"CNPJ_471", "p.CNPJ_RESP_TECNICO"});
    c.push_back({"xContato_472", "p.NOME_RESP_TECNICO"});
    c.push_back({"email_473", "p.EMAIL_RESP_TECNICO"});
    c.push_back({"fone_474", "p.FONE_RESP_TECNICO"});
    // Without a CSRT code there is no hash, and neither line is written.
    const QString comHash = QStringLiteral("p.ENVIA_HASH_RESP_TECNICO = 1 AND :hashCSRT IS NOT NULL");
    c.push_back({"idCSRT_475", Quando(comHash, "p.ID_CSRT_RESP_TECNICO")});
    c.push_back({"hashCSRT_476", Quando(comHash, ":hashCSRT")});
    QStringList lista;
    // The alias is in double quotes because Oracle would otherwise fold it to upper case, and
    // names such as dhEmi_13 are looked up and written with their exact spelling.
    for (const auto& [campo, valor] : c) lista << valor + QStringLiteral(" \"") + campo + QLatin1Char('"');
    lista << QStringLiteral("v.ID_CTE \"id_cte\"");
    return QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM VELDA_FIS.V_CTE v LEFT JOIN VELDA_NFE.PARAMETROS p ON p.CODIGO_EMPRESA = "
                          "v.CODIGO_EMPRESA WHERE v.ID_CTE = :id_cte");
}

// A detail block's query: its columns, the CT-e row as v and the key column last.
QString SqlBloco(const Campos& campos, const QString& de, const QString& onde, const QString& ordem) {
    // The parts passed in must follow a convention: the detail table has alias d and an ID_CTE
    // column, and the CT-e row is available as v. The filter is placed after AND without
    // parentheses, so a top-level OR in it would bring in rows of other CT-es. Ordering by the
    // table's key keeps the blocks in the same sequence each time they are built.
    QStringList lista;
    for (const auto& [campo, valor] : campos) lista << valor + QStringLiteral(" \"") + campo + QLatin1Char('"');
    lista << QStringLiteral("v.ID_CTE \"id_cte\"");
    return QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + de +
           QStringLiteral(" JOIN VELDA_FIS.V_CTE v ON v.ID_CTE = d.ID_CTE WHERE d.ID_CTE = :id_cte AND ") + onde +
           QStringLiteral(" ORDER BY ") + ordem;
}

// Services 3 and 4 list no transported documents and no issuer of previous documents. A NULL
// service counts as 0 and does list them. The text refers to alias v, so any query using it must
// have the CT-e row under that name.
const QString kServicoDocumentos = QStringLiteral("NVL(v.TIPO_SERVICO, 0) NOT IN (3, 4)");

// One query serves both invoice kinds, and model 55 separates them. Model 1 gives mod_605 the text
// 01 with the paper invoice's fields filled; model 55 leaves all of those NULL and fills chave_156
// and pin_157. montarTX2CTe picks the block name from mod_605 being NULL, so that column must stay
// NULL for model 55 and filled for the rest.
QString SqlDocumentos() {
    const QString nf = QStringLiteral("d.MODELO <> 55");
    Campos c = {{"mod_605", Quando(nf, "LPAD(TO_CHAR(d.MODELO), 2, '0')")},
                {"serie_132", Quando(nf, "d.SERIE")},
                {"nDoc_133", Quando(nf, "d.NUMERO")},
                {"dEmi_134", Quando(nf, Data("d.DATA_EMISSAO"))},
                {"vBC_135", Quando(nf, Valor2("d.VALOR_BASE_ICMS"))},
                {"vICMS_136", Quando(nf, Valor2("d.VALOR_ICMS"))},
                {"vBCST_137", Quando(nf, Valor2("d.VALOR_BASE_ST"))},
                {"vST_138", Quando(nf, Valor2("d.VALOR_ST"))},
                {"vProd_139", Quando(nf, Valor2("d.VALOR_PRODUTOS"))},
                {"vNF_140", Quando(nf, Valor2("d.VALOR_NOTA"))},
                {"nCFOP_141", Quando(nf, "d.CFOP")}};
    Parte(c, "RETIRADA",
          {{"cnpj_145", "CNPJ"}, {"xNome_147", "RAZAO_SOCIAL"}, {"xLgr_148", "LOGRADOURO"}, {"nro_149", "NUMERO"},
           {"xBairro_151", "BAIRRO"}, {"cMun_152", "CODIGO_MUNICIPIO"}, {"xMun_153", "MUNICIPIO"}, {"uf_154", "UF"}},
          nf + QStringLiteral(" AND ") + V2 + QStringLiteral(" AND v.RETIRADA_DIFERENTE = 1"));
    c.push_back({"chave_156", Quando("d.MODELO = 55", "d.CHAVE_ACESSO")});
    c.push_back({"pin_157", Quando("d.MODELO = 55", "d.PIN")});
    return SqlBloco(c, QStringLiteral("VELDA_FIS.CTE_DOCUMENTO d"),
                    QStringLiteral("NVL(v.TIPO_CTE, 0) NOT IN (1, 2) AND ") + kServicoDocumentos +
                        QStringLiteral(" AND d.MODELO IN (1, 4, 55)"),
                    QStringLiteral("d.ID_CTE_DOCUMENTO"));
}

// Reads the same table as SqlDocumentos, but with models 0, 10 and 99, so a document goes to one
// block or the other and never to both. Model 0 is padded to 00. Model 99 always gets the fixed
// description, and the others keep the one typed in.
QString SqlOutrosDocumentos() {
    return SqlBloco({{"tpDoc_159", "LPAD(TO_CHAR(d.MODELO), 2, '0')"},
                     {"descOutros_160", "CASE WHEN d.MODELO = 99 THEN 'Outros' ELSE d.DESCRICAO_OUTROS END"},
                     {"nDoc_161", "d.NUMERO"},
                     {"dEmi_162", Data("d.DATA_EMISSAO")},
                     {"vDocFisc_163", Valor2("d.VALOR_NOTA")},
                     {"dPrev_801", Data("d.DATA_PREVISTA")}},
                    QStringLiteral("VELDA_FIS.CTE_DOCUMENTO d"),
                    QStringLiteral("NVL(v.TIPO_CTE, 0) <> 1 AND ") + kServicoDocumentos +
                        QStringLiteral(" AND d.MODELO IN (0, 10, 99)"),
                    QStringLiteral("d.ID_CTE_DOCUMENTO"));
}

// The LEFT JOIN keeps a component whose type is missing, so its value is still listed, with a NULL
// name. MAX makes the subquery return exactly one value even if the material code repeats, where a
// plain select would raise an error. The name is cut to 15 characters.
QString SqlComponentes() {
    return SqlBloco({{"xNome_231", "SUBSTR((SELECT MAX(M.DESCRICAO) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = "
                                   "T.CODIGO_MATERIAL), 1, 15)"},
                     {"vComp_232", Valor2("d.VALOR")}},
                    QStringLiteral("VELDA_FIS.CTE_SERVICO_COMPONENTE d LEFT JOIN VELDA_FIS.CTE_COMPONENTE_TRANSPORTE T "
                                   "ON T.ID_CTE_COMPONENTE_TRANSPORTE = d.ID_CTE_COMPONENTE_TRANSPORTE"),
                    QStringLiteral("NVL(v.TIPO_CTE, 0) <> 1"), QStringLiteral("d.ID_CTE_SERVICO_COMPONENTE"));
}

// The measure type registered for the unit takes precedence over the one typed on the cargo row,
// which is used only when the unit is not in the view. MAX over no rows gives NULL, and that is
// what lets NVL fall back. Quantities carry four decimals: 1500 becomes 1500.0000.
QString SqlCarga() {
    return SqlBloco({{"cUnid_274", "d.UNIDADE"},
                     {"tpMed_275", "NVL((SELECT MAX(TM.TIPO_MEDIDA) FROM VELDA_FIS.V_CTE_TIPO_MEDIDA TM WHERE "
                                   "TM.UNIDADE = d.UNIDADE), d.TIPO_MEDIDA)"},
                     {"qCarga_276", "TO_CHAR(d.QUANTIDADE, 'FM99999999990.0000')"}},
                    QStringLiteral("VELDA_FIS.CTE_CARGA d"), QStringLiteral("v.TIPO_CTE IN (0, 3)"),
                    QStringLiteral("d.ID_CTE_CARGA"));
}

// Insurance is listed only in 2.00. The endorsement number is limited to type 0, so a substitute
// CT-e has the policy without it, and a cargo value of zero is turned into NULL instead of 0.00.
QString SqlSeguro() {
    return SqlBloco({{"respSeg_299", "d.RESPONSAVEL_SEGURO"},
                     {"xSeg_300", "(SELECT MAX(S.NOME) FROM VELDA_FIS.SEGURADORA S WHERE S.ID_SEGURADORA = d.ID_SEGURADORA)"},
                     {"nApol_301", "d.NUMERO_APOLICE"},
                     {"nAver_302", Quando("v.TIPO_CTE = 0", "d.NUMERO_AVERBACAO")},
                     {"vCarga_675", "CASE WHEN d.VALOR_CARGA = 0 THEN NULL ELSE " + Valor2("d.VALOR_CARGA") + " END"}},
                    QStringLiteral("VELDA_FIS.CTE_SEGURO d"), QStringLiteral("v.TIPO_CTE IN (0, 3) AND ") + V2,
                    QStringLiteral("d.ID_CTE_SEGURO"));
}

// The CT-e complemented: one row per complement, and in layouts from 4 on one more with the CT-e's own
// complemented key; the last column is the complement (0 for that row).
QString SqlComplementos() {
    // The two halves are mutually exclusive by column: a complement row fills chave_467, the
    // CT-e's own row fills chCTE_1414. The zero identifier sorts last through the CASE, so
    // complements 12 and 15 come out as 12, 15, 0. montarTX2CTe reads that zero as a row without
    // components, so real complements need an identifier above zero.
    return QStringLiteral(
        "SELECT \"chave_467\", \"chCTE_1414\", \"id_complemento\" FROM (SELECT d.CHAVE_ACESSO_COMPLEMENTO "
        "\"chave_467\", NULL \"chCTE_1414\", d.ID_CTE_COMPLEMENTO \"id_complemento\" FROM VELDA_FIS.CTE_COMPLEMENTO d "
        "JOIN VELDA_FIS.V_CTE v ON v.ID_CTE = d.ID_CTE WHERE d.ID_CTE = :id_cte AND v.TIPO_CTE = 1 UNION ALL SELECT "
        "NULL, v.CHAVE_ACESSO_COMPLEMENTO, 0 FROM VELDA_FIS.V_CTE v WHERE v.ID_CTE = :id_cte AND v.TIPO_CTE = 1 AND "
        "SUBSTR(v.VERSAO_MODAL, 1, 1) IN ('4', '5', '6', '7', '8', '9')) ORDER BY CASE WHEN \"id_complemento\" = 0 "
        "THEN 1 ELSE 0 END, \"id_complemento\"");
}

QString SqlComponentesComplemento() {
    // The filter is the complement's key and not the CT-e's, so this query cannot go through
    // SqlBloco or ConsultaCTe, which both work with :id_cte. It is run once for each complement
    // row.
    return QStringLiteral(
        "SELECT (SELECT MAX(M.DESCRICAO) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = d.CODIGO_MATERIAL) "
        "\"xNome_471\", TO_CHAR(d.VALOR, 'FM9999999999990.00') \"vComp_472\", d.ID_CTE_COMPLEMENTO_COMPONENTE \"id\" "
        "FROM VELDA_FIS.CTE_COMPLEMENTO_COMPONENTE d WHERE d.ID_CTE_COMPLEMENTO = :id_complemento "
        "ORDER BY d.ID_CTE_COMPLEMENTO_COMPONENTE");
}

// Both document numbers are reduced to digits by removing dots, slashes and hyphens. REPLACE with
// an empty string deletes the match in Oracle, and a NULL number stays NULL.
QString SqlValePedagio() {
    return SqlBloco({{"CNPJForn_1002", "REPLACE(REPLACE(REPLACE(d.CNPJ_FORNECEDOR, '.', ''), '/', ''), '-', '')"},
                     {"nCompra_1003", "d.NUMERO_COMPRA"},
                     {"CNPJPg_1004", "REPLACE(REPLACE(REPLACE(d.CNPJ_PAGADOR, '.', ''), '/', ''), '-', '')"}},
                    QStringLiteral("VELDA_FIS.CTE_VALE_PEDAGIO d"), QStringLiteral("v.TIPO_CTE IN (0, 3) AND ") + V2,
                    QStringLiteral("d.ID_CTE_VALE_PEDAGIO"));
}

// The vehicles: the whole record in 2.00, an observation with the plate in 3.00 and 4.00.
QString SqlVeiculos() {
    // Owner data is written only for vehicles of type T in 2.00. The owner's document is stripped
    // of punctuation first and its length then chooses the field: 11 digits go to CPF_344, 14 to
    // CNPJ_345, and any other length leaves both NULL.
    const QString terceiro = V2 + QStringLiteral(" AND d.TIPO_PROPRIEDADE_VEICULO = 'T'");
    const QString digitos = QStringLiteral("REPLACE(REPLACE(REPLACE(d.PROPRIETARIO_CPF_CNPJ, '.', ''), '/', ''), '-', '')");
    // Each row serves one of two blocks: in 2.00 the vehicle columns are filled and xCampo_89 is
    // NULL; from 3.00 it is the reverse. That NULL is what montarTX2CTe tests to choose between
    // veic and ObsCont. tpVeic_339 is 1 when the wheel type is missing or 00 and 0 otherwise, and
    // OrdemVeiculos sorts on it.
    return SqlBloco({{"cInt_332", Quando(V2, "d.CODIGO_INTERNO")},
                     {"renavam_333", Quando(V2, "LPAD(d.RENAVAM, 9, '0')")},
                     {"placa_334", Quando(V2, "d.PLACA")},
                     {"tara_335", Quando(V2, "d.TARA")},
                     {"capKG_336", Quando(V2, "NVL(d.CAPACIDADE_KG, 0)")},
                     {"capM3_337", Quando(V2, "NVL(d.CAPACIDADE_M3, 0)")},
                     {"tpProp_338", Quando(V2, "d.TIPO_PROPRIEDADE_VEICULO")},
                     {"tpVeic_339", Quando(V2, "CASE WHEN NVL(d.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END")},
                     {"tpRod_340", Quando(V2, "NVL(d.TIPO_RODADO, '00')")},
                     {"tpCar_341", Quando(V2, "NVL(d.TIPO_CARROCERIA, '00')")},
                     {"uf_342", Quando(V2, "d.UF")},
                     {"CPF_344", Quando(terceiro + QStringLiteral(" AND LENGTH(") + digitos + QStringLiteral(") = 11"), digitos)},
                     {"CNPJ_345", Quando(terceiro + QStringLiteral(" AND LENGTH(") + digitos + QStringLiteral(") = 14"), digitos)},
                     {"RNTRC_346", Quando(terceiro, "LPAD(d.PROPRIETARIO_RNTRC, 8, '0')")},
                     {"xNome_347", Quando(terceiro, "d.PROPRIETARIO_NOME")},
                     {"IE_348", Quando(terceiro, "CASE WHEN d.PROPRIETARIO_IE = 'ISENTO' THEN 'ISENTO' ELSE "
                                                 "REPLACE(REPLACE(REPLACE(d.PROPRIETARIO_IE, '.', ''), '/', ''), '-', '') END")},
                     {"UF_349", Quando(terceiro, "d.PROPRIETARIO_UF")},
                     {"tpProp_350", Quando(terceiro, "2")},
                     {"xCampo_89", Quando(V34, "'PLACA'")},
                     {"xTexto_90", Quando(V34, "d.PLACA")}},
                    QStringLiteral("VELDA_FIS.CTE_VEICULO d"), QStringLiteral("v.TIPO_CTE IN (0, 3)"),
                    QStringLiteral("d.ID_CTE_VEICULO"));
}

// Follows the same scheme as the vehicles: name and CPF in 2.00, a labelled observation with the
// name from 3.00. LPAD restores leading zeros, so a CPF held as ten digits comes out with eleven.
QString SqlMotoristas() {
    return SqlBloco({{"xNome_354", Quando(V2, "d.NOME")},
                     {"CPF_355", Quando(V2, "LPAD(d.CPF, 11, '0')")},
                     {"xCampo_89", Quando(V34, "'MOTORISTA'")},
                     {"xTexto_90", Quando(V34, "d.NOME")}},
                    QStringLiteral("VELDA_FIS.CTE_MOTORISTA d"), QStringLiteral("v.TIPO_CTE IN (0, 3)"),
                    QStringLiteral("d.ID_CTE_MOTORISTA"));
}

// The keys of the CT-e's previous documents: those of its trip order, or its own when it has none.
const char* const kChavesAnteriores =
    "SELECT D.CHAVE_ACESSO CHAVE, D.ID_VIAGEM_PEDIDO_DOCANTERIOR SEQ FROM VELDA_FIS.VIAGEM_PEDIDO_DOCANTERIOR D "
    "WHERE D.CHAVE_ACESSO IS NOT NULL AND D.ID_CTE_VIAGEM_PEDIDO IN (SELECT VP.ID_CTE_VIAGEM_PEDIDO FROM "
    "VELDA_FIS.CTE_VIAGEM_PEDIDO VP JOIN VELDA_FIS.CTE C ON C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO WHERE "
    "C.ID_CTE = :id_cte) UNION ALL SELECT D.CHAVE_ACESSO, D.ID_CTE_DOCANTERIOR FROM VELDA_FIS.CTE_DOCANTERIOR D WHERE "
    "D.ID_CTE = :id_cte AND D.CHAVE_ACESSO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.CTE_VIAGEM_PEDIDO VP "
    "JOIN VELDA_FIS.CTE C ON C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO WHERE C.ID_CTE = :id_cte)";

// One key per row, under the field of its block, for the services the block belongs to.
QString SqlChavesAnteriores(const char* campo, const QString& servico) {
    // The key list has no CT-e column, so the join is made on the parameter itself and pairs each
    // key with the single CT-e row, whose service then lets all keys through or none. The list's
    // two halves exclude each other, which is why SEQ may come from different tables without
    // mixing. A trip order that has no keys does not fall back to the CT-e's own.
    return QStringLiteral("SELECT K.CHAVE \"") + QString::fromLatin1(campo) +
           QStringLiteral("\", v.ID_CTE \"id_cte\" FROM (") + QString::fromLatin1(kChavesAnteriores) +
           QStringLiteral(") K JOIN VELDA_FIS.V_CTE v ON v.ID_CTE = :id_cte WHERE ") + servico +
           QStringLiteral(" ORDER BY K.SEQ");
}

// A field of the CT-e's party in a role (0 sender, 1 dispatcher, 2 receiver, 3 recipient, 4 another).
QString ParteDoPapel(const QString& papel, const char* sufixo) {
    // The role is an SQL expression, not a value, so one query can choose the party row by row.
    // The two-argument arg fills both markers in one pass, so text inside the role expression is
    // never taken for a marker. A role outside 0 to 4 gives NULL.
    const QString s = QString::fromLatin1(sufixo);
    return QStringLiteral("CASE %1 WHEN 0 THEN v.REMETENTE_%2 WHEN 1 THEN v.EXPEDIDOR_%2 WHEN 2 THEN v.RECEBEDOR_%2 "
                          "WHEN 3 THEN v.DESTINATARIO_%2 WHEN 4 THEN v.TOMADOR_%2 END")
        .arg(papel, s);
}

// The issuer of the previous documents, one row per key: the party of the trip order's role, else the
// party of the CT-e's own role (only the key's CNPJ for a role out of range), else the entity whose
// document is the key's CNPJ. The issuer written is the first row's.
QString SqlEmissorDocAnterior() {
    const QString vp = QStringLiteral("VP.EMISSOR_DOC_ANTERIOR_PAPEL");
    const QString proprio = QStringLiteral("v.EMISSOR_DOC_ANTERIOR_PAPEL");
    const QString semPedido = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM VELDA_FIS.CTE_VIAGEM_PEDIDO VP WHERE VP.ID_CTE_VIAGEM_PEDIDO = v.ID_CTE_VIAGEM_PEDIDO)");
    // A 44-digit access key starts with two digits of state and four of year and month; the
    // issuer's CNPJ follows in positions 7 to 20. The expression names alias D, so it fits only
    // the branches that have the previous document under that alias.
    const QString cnpjChave = QStringLiteral("SUBSTR(D.CHAVE_ACESSO, 7, 14)");
    // For a role from 0 to 4 the party's column is used as it stands, even if NULL. Outside that
    // range only the CNPJ has a substitute, taken from the key; registration, state and name are
    // then NULL, because a key does not hold them.
    auto papelOuChave = [&](const char* sufixo, bool cnpj) {
        return QStringLiteral("CASE WHEN ") + proprio + QStringLiteral(" BETWEEN 0 AND 4 THEN ") + ParteDoPapel(proprio, sufixo) +
               (cnpj ? QStringLiteral(" ELSE ") + cnpjChave : QString()) + QStringLiteral(" END");
    };
    // ORDEM ranks the sources 1, 2 and 3, and SEQ orders the documents within one, so the first
    // row is the preferred issuer. Both stay out of the outer select list, and so out of the
    // columns written to the TX2. The first and third branches can return rows together, when the
    // trip order has a role and the CT-e has none; the ranking settles it for the trip order.
    return QStringLiteral("SELECT X.\"CNPJ_284\", X.\"IE_286\", X.\"UF_287\", X.\"xNome_288\", X.ID_CTE \"id_cte\" FROM (") +
           QStringLiteral("SELECT ") + ParteDoPapel(vp, "CNPJ") + QStringLiteral(" \"CNPJ_284\", ") +
           ParteDoPapel(vp, "INSCRICAO_ESTADUAL") + QStringLiteral(" \"IE_286\", ") + ParteDoPapel(vp, "UF") +
           QStringLiteral(" \"UF_287\", ") + ParteDoPapel(vp, "RAZAO_SOCIAL") +
           QStringLiteral(" \"xNome_288\", v.ID_CTE, 1 ORDEM, D.ID_VIAGEM_PEDIDO_DOCANTERIOR SEQ FROM VELDA_FIS.V_CTE v "
                          "JOIN VELDA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = v.ID_CTE_VIAGEM_PEDIDO JOIN "
                          "VELDA_FIS.VIAGEM_PEDIDO_DOCANTERIOR D ON D.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO WHERE "
                          "v.ID_CTE = :id_cte AND ") +
           vp + QStringLiteral(" IS NOT NULL AND D.CHAVE_ACESSO IS NOT NULL UNION ALL SELECT ") + papelOuChave("CNPJ", true) +
           QStringLiteral(", ") + papelOuChave("INSCRICAO_ESTADUAL", false) + QStringLiteral(", ") + papelOuChave("UF", false) +
           QStringLiteral(", ") + papelOuChave("RAZAO_SOCIAL", false) +
           QStringLiteral(", v.ID_CTE, 2, D.ID_CTE_DOCANTERIOR FROM VELDA_FIS.V_CTE v JOIN VELDA_FIS.CTE_DOCANTERIOR D ON "
                          "D.ID_CTE = v.ID_CTE WHERE v.ID_CTE = :id_cte AND ") +
           proprio + QStringLiteral(" IS NOT NULL AND D.CHAVE_ACESSO IS NOT NULL AND ") + semPedido +
           QStringLiteral(" UNION ALL SELECT SUBSTR(K.CHAVE, 7, 14), E.RG_INSCRICAO, E.UF, E.RAZAO_SOCIAL, v.ID_CTE, 3, "
                          "K.SEQ FROM (") +
           QString::fromLatin1(kChavesAnteriores) +
           QStringLiteral(") K JOIN VELDA_FIS.V_CTE v ON v.ID_CTE = :id_cte JOIN VELDA_VEN.ENTIDADE E ON "
                          "VELDA.SO_NUMERO(E.CPF_CNPJ) = SUBSTR(K.CHAVE, 7, 14) WHERE ") +
           proprio + QStringLiteral(" IS NULL) X JOIN VELDA_FIS.V_CTE v ON v.ID_CTE = X.ID_CTE WHERE ") + kServicoDocumentos +
           QStringLiteral(" ORDER BY X.ORDEM, X.SEQ");
}

// The query is returned closed, so the caller can bind further parameters, such as hashCSRT,
// before opening it. The SQL must contain :id_cte.
std::unique_ptr<data::Query> ConsultaCTe(const QString& nome, const QString& sql, double id_cte) {
    auto q = std::make_unique<data::Query>(&Data_Base(), nome);
    q->SQL().Add(sql);
    q->ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
    return q;
}

// The vehicle rows as written: the first four, those of the single-wheel type first.
std::vector<int> OrdemVeiculos(data::Query& Q) {
    // Returns row positions, not rows, and leaves the cursor moved, so callers go back with First
    // and MoveBy before reading. The limit of four is applied before sorting: a fifth vehicle is
    // ignored whatever its type. With tpVeic_339 values 0, 1, 0, 1 the result is 1, 3, 0, 2, since
    // the stable sort keeps the query's order among equals.
    std::vector<std::pair<int, int>> linhas;
    int i = 0;
    for (Q.First(); !Q.Eof() && i < 4; Q.Next(), ++i)
        linhas.push_back({i, Q.FieldByName(QStringLiteral("tpVeic_339"))->AsInteger()});
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<int> ordem;
    for (const auto& l : linhas) ordem.push_back(l.first);
    return ordem;
}

}  // namespace

// A batch number is drawn from the sequence on every call and returned even when no header is
// written. The header is left out only for version 4.00; a closed or empty parameter set gives an
// empty version, and the header is then written with it. This method does not open the parameters
// itself.
double TF_eDoc::montarCabecalhoLoteCTe(QStringList& lote) {
    const double numero = ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_CTE_NUMERO_LOTE"));
    const QString versao = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                               ? Q_Parametros.FieldByName(QStringLiteral("VERSAO_CTE_MODAL"))->AsString()
                               : QString();
    // The cast to an integer matters: QString::number on a double keeps six significant digits, so
    // batch 1234567 would be written as 1.23457e+06.
    if (versao.trimmed() != QLatin1String("4.00"))
        lote << QStringLiteral("incluirenviCTe") << QStringLiteral("idLote=") + QString::number(qint64(numero))
             << QStringLiteral("versao=") + versao << QStringLiteral("salvarenviCTe");
    return numero;
}

// Rebuilds the CT-e's text from nothing: main block, one block per detail row, the address line,
// then the stored copy. The list is emptied first, so a second call does not duplicate blocks. A
// missing key throws before any line is added, leaving cte.CTe and cte.chave_acesso empty and the
// stored copy untouched.
void TF_eDoc::montarTX2CTe(TCTe& cte) {
    if (!Q_Parametros.Active()) abreParametros(empresaAtiva());
    cte.CTe = QStringList();
    QStringList& linhas = cte.CTe;
    // The CSRT hash is computed from the key stored on the CT-e, before its fields are read.
    const QString hash = hashResponsavelTecnico(QStringLiteral("VELDA_FIS.CTE"), QStringLiteral("ID_CTE"), cte.id_cte);
    auto Q_TagsCTe = ConsultaCTe(QStringLiteral("Q_TagsCTe"), SqlPrincipalCTe(), cte.id_cte);
    // The parameter has to be bound in both cases. Clearing it binds NULL, which makes the test on
    // :hashCSRT false in SqlPrincipalCTe, so the identifier is withheld together with the hash.
    if (hash.isEmpty())
        Q_TagsCTe->ParamByName(QStringLiteral("hashCSRT"))->Clear();
    else
        Q_TagsCTe->ParamByName(QStringLiteral("hashCSRT"))->SetAsString(hash);
    Q_TagsCTe->Open();
    // Skips the three letters CTe and takes the 44 characters of the key. No row at all and a row
    // without a key both end as an empty string, and so raise the same error.
    const QString chave =
        Q_TagsCTe->IsEmpty() ? QString() : Q_TagsCTe->FieldByName(QStringLiteral("id_3"))->AsString().mid(3, 44);
    cte.chave_acesso = chave;
    if (chave.trimmed().isEmpty()) throw rtl::Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));

    // Writes the current row only and does not move the cursor; walking the rows is up to the
    // caller. The opening and closing lines must carry the same name, which is why both are built
    // from one argument.
    auto bloco = [&](const QString& nome, data::Dataset& Q) {
        linhas << QStringLiteral("incluir") + nome;
        adicionaCamposTX2(Q, linhas);
        linhas << QStringLiteral("salvar") + nome;
    };
    // A query with no rows writes nothing, so the conditions in each WHERE clause decide whether a
    // block exists. The query lives only for this call, so the callback must not keep a reference
    // to it.
    auto cadaLinha = [&](const char* nome, const QString& sql, const std::function<void(data::Query&)>& faz) {
        auto Q = ConsultaCTe(QString::fromLatin1(nome), sql, cte.id_cte);
        Q->Open();
        for (; !Q->Eof(); Q->Next()) faz(*Q);
    };
    bloco(QStringLiteral("CTe"), *Q_TagsCTe);
    Q_TagsCTe->Close();
    // Sent now: a CT-e dated today is issued at the current instant on the clock of its state (the offset
    // its dhEmi carries), whatever the machine's zone.
    emitidoAgora(linhas, {"dhEmi_13"});
    cadaLinha("Q_TagsCTeDocumentos", SqlDocumentos(), [&](data::Query& Q) {
        bloco(Q.FieldByName(QStringLiteral("mod_605"))->IsNull() ? QStringLiteral("InfNFe") : QStringLiteral("InfNF"), Q);
    });
    cadaLinha("Q_TagsCTeOutros", SqlOutrosDocumentos(), [&](data::Query& Q) { bloco(QStringLiteral("InfOutros"), Q); });
    cadaLinha("Q_TagsCTeComponentes", SqlComponentes(), [&](data::Query& Q) { bloco(QStringLiteral("Comp"), Q); });
    cadaLinha("Q_TagsCTeCarga", SqlCarga(), [&](data::Query& Q) { bloco(QStringLiteral("infQ"), Q); });
    cadaLinha("Q_TagsCTeSeguro", SqlSeguro(), [&](data::Query& Q) { bloco(QStringLiteral("seg"), Q); });
    {
        // The issuer block stays open while the keys are added inside it, so it is written by hand
        // instead of through bloco. Only the first issuer row is used, since the cursor is never
        // advanced. If no issuer is found, the keys are not written either, because they have no
        // block to sit in.
        auto Q = ConsultaCTe(QStringLiteral("Q_TagsCTeEmissorDocAnterior"), SqlEmissorDocAnterior(), cte.id_cte);
        Q->Open();
        if (!Q->IsEmpty()) {
            linhas << QStringLiteral("incluiremiDocAnt");
            adicionaCamposTX2(*Q, linhas);
            cadaLinha("Q_TagsCTeDocAnterior", SqlChavesAnteriores("chCTe_1410", kServicoDocumentos),
                      [&](data::Query& C) { bloco(QStringLiteral("idDocAntEle"), C); });
            linhas << QStringLiteral("salvaremiDocAnt");
        }
    }
    // Uses the same key list as the block above, but for service 4, which kServicoDocumentos
    // excludes. A CT-e therefore lists its previous keys in one of the two blocks at most, and
    // with service 3 in neither.
    cadaLinha("Q_TagsCTeMultimodal", SqlChavesAnteriores("ChCTeMultimodal_1415", QStringLiteral("v.TIPO_SERVICO = 4")),
              [&](data::Query& Q) { bloco(QStringLiteral("infCTeMultimodal"), Q); });
    // The complement's block is closed before its components follow as blocks of their own. The
    // row with identifier 0 stands for the CT-e's own complemented key and has no components to
    // look up, so the callback returns early.
    cadaLinha("Q_TagsCTeComplemento", SqlComplementos(), [&](data::Query& Q) {
        bloco(QStringLiteral("infCTeComp"), Q);
        const double complemento = Q.FieldByName(QStringLiteral("id_complemento"))->AsFloat();
        if (complemento <= 0) return;
        data::Query C(&Data_Base(), QStringLiteral("Q_TagsCTeComplementoComponente"));
        C.SQL().Add(SqlComponentesComplemento());
        C.ParamByName(QStringLiteral("id_complemento"))->SetAsFloat(complemento);
        C.Open();
        for (; !C.Eof(); C.Next()) bloco(QStringLiteral("compComp"), C);
    });
    cadaLinha("Q_TagsCTeValePedagio", SqlValePedagio(), [&](data::Query& Q) { bloco(QStringLiteral("valePed"), Q); });
    {
        // The rows are written in sorted order, not cursor order, so the loop cannot use
        // cadaLinha. Each position counts from the first row, hence the First before every MoveBy;
        // without it the offsets would add up.
        auto Q = ConsultaCTe(QStringLiteral("Q_TagsCTeVeiculos"), SqlVeiculos(), cte.id_cte);
        Q->Open();
        for (int linha : OrdemVeiculos(*Q)) {
            Q->First();
            Q->MoveBy(linha);
            bloco(Q->FieldByName(QStringLiteral("xCampo_89"))->IsNull() ? QStringLiteral("veic") : QStringLiteral("ObsCont"),
                  *Q);
        }
    }
    cadaLinha("Q_TagsCTeMotoristas", SqlMotoristas(), [&](data::Query& Q) {
        bloco(Q.FieldByName(QStringLiteral("xCampo_89"))->IsNull() ? QStringLiteral("moto") : QStringLiteral("ObsCont"), Q);
    });
    // The address line has to be added before saving, or the stored copy would lack it.
    montarEmailDestinatarioCTe(cte);
    gravarTX2CTe(cte);
}

// The commit is made at once, so the copy stays even if later steps for this CT-e fail. A
// std::exception from the database ends here, and the caller gets no sign that the copy was not
// stored. Lines are joined with CR LF and none is added after the last one.
void TF_eDoc::gravarTX2CTe(const TCTe& cte) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("UPDATE VELDA_FIS.CTE SET ARQUIVO_TX2 = :TX2 WHERE ID_CTE = :ID"));
        Q.ParamByName(QStringLiteral("TX2"))->SetAsMemo(cte.CTe.join(QStringLiteral("\r\n")));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(cte.id_cte);
        Q.ExecSQL();
        Data_Base().CommitAtOnce();
    } catch (const std::exception&) {
        // The stored copy is for reference only: the CT-e goes out without it.
    }
}

// Addresses are those of type FA belonging to whichever entity the role names as taker. The LEFT
// JOIN returns one row with a NULL address when the entity has none, and that row supplies the
// label, code and name for the warning. A role outside 0 to 4 matches no entity, so there are no
// rows and no warning.
void TF_eDoc::montarEmailDestinatarioCTe(TCTe& cte) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_EmailDestinatarioCTe"));
    Q.SQL().Add(QStringLiteral(
        "SELECT DECODE(C.TOMADOR_PAPEL, 0, 'Remetente', 1, 'Expedidor', 2, 'Recebedor', 3, 'Destinatario', 'Tomador') "
        "ROTULO, E.ID_ENTIDADE, E.RAZAO_SOCIAL NOME, M.EMAIL FROM VELDA_FIS.CTE C JOIN VELDA_VEN.ENTIDADE E ON "
        "E.ID_ENTIDADE = DECODE(C.TOMADOR_PAPEL, 0, C.ID_ENTIDADE_REMETENTE, 1, C.ID_ENTIDADE_EXPEDIDOR, 2, "
        "C.ID_ENTIDADE_RECEBEDOR, 3, C.ID_ENTIDADE_DESTINATARIO, 4, C.ID_ENTIDADE_TOMADOR) LEFT JOIN "
        "VELDA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE AND M.TIPO_MAIL = 'FA' WHERE C.ID_CTE = :ID "
        "ORDER BY M.ID_ENTIDADE_EMAIL"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(cte.id_cte);
    Q.Open();
    QStringList enderecos;
    for (; !Q.Eof(); Q.Next()) {
        const QString email = Q.FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
        // Several addresses give several rows, all collected in key order. A blank address is
        // reported in the log but does not stop the CT-e.
        if (!email.isEmpty()) {
            enderecos << email;
            continue;
        }
        const QString rotulo = Q.FieldByName(QStringLiteral("ROTULO"))->AsString();
        exibirLog(QStringLiteral("Email não enviado ao ") + rotulo, ui::clRed);
        exibirLog(QStringLiteral("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""), ui::clRed);
        exibirLog(rotulo + QStringLiteral(": ") + Q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsString() +
                      QStringLiteral(" - ") + Q.FieldByName(QStringLiteral("NOME"))->AsString(),
                  ui::clRed);
    }
    // The line is written even when no address was found, with nothing after the equals sign.
    cte.CTe << QStringLiteral("emaildestinatario=") + enderecos.join(QLatin1Char(','));
}

// The codes are packed in pairs, so a match counts only at an even position: PM is found at 1,
// across SP and MG, and is rejected, while MG at 2 is accepted. Only the first match is examined,
// so a new code must not appear earlier at an odd position. MA also occurs across AM and AP, but
// its own pair comes first. Empty input passes, since an absent state is not an error here.
bool TF_eDoc::ufValida(const QString& uf) {
    static const QString lista = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    if (uf.isEmpty()) return true;
    const qsizetype posicao = lista.indexOf(uf.toUpper());
    return posicao >= 0 && posicao % 2 == 0;
}

// Runs the same queries as montarTX2CTe, so the values checked are those that would be written.
// All problems are gathered before logging, so the user sees them together, and the result is true
// only if there are none.
bool TF_eDoc::validarDadosCTe(const QString& rotulo, double id_cte) {
    QStringList problemas;
    const QString erro = QStringLiteral("ERRO TAG CTe ") + rotulo;
    {
        auto Q = ConsultaCTe(QStringLiteral("Q_TagsCTeVeiculos"), SqlVeiculos(), id_cte);
        Q->Open();
        // A CT-e with no vehicle rows is logged but not added to the list of problems, so on its
        // own it does not make the result false.
        if (Q->IsEmpty())
            exibirLog(QStringLiteral("ERRO CTE: ") + rotulo + QStringLiteral(". É necessário informar um veículo."), ui::clBlack);
        for (int linha : OrdemVeiculos(*Q)) {
            Q->First();
            Q->MoveBy(linha);
            const QString placa = Q->FieldByName(QStringLiteral("placa_334"))->AsString();
            // Counts characters of the text, so 999999 passes and 1000000 is reported. The
            // capacity is NULL from 3.00 on, as are both states tested below, which ufValida
            // accepts when empty; these checks therefore bear on the 2.00 layout.
            if (Q->FieldByName(QStringLiteral("capKG_336"))->AsString().size() > 6)
                problemas << erro + QStringLiteral(".O campo Capacidade (KG) do Veículo ") + placa +
                                 QStringLiteral(" ultrapassou 6 caracteres.");
            if (!ufValida(Q->FieldByName(QStringLiteral("uf_342"))->AsString()))
                problemas << erro + QStringLiteral(".O campo UF Placa do Veículo ") + placa + QStringLiteral(" está incorreto.");
            if (!ufValida(Q->FieldByName(QStringLiteral("UF_349"))->AsString()))
                problemas << erro + QStringLiteral(".O campo UF do Proprietário do Veículo ") + placa +
                                 QStringLiteral(" está incorreto.");
        }
    }
    {
        auto Q = ConsultaCTe(QStringLiteral("Q_TagsCTe"), SqlPrincipalCTe(), id_cte);
        // The hash plays no part in the checks, but the query names the parameter, so it is bound
        // as NULL.
        Q->ParamByName(QStringLiteral("hashCSRT"))->Clear();
        Q->Open();
        auto texto = [&Q](const char* campo) { return Q->FieldByName(QString::fromLatin1(campo))->AsString(); };
        const QString base = QStringLiteral(".O campo Base de Cálculo ICMS deverá ser preenchido.");
        const QString aliquota = QStringLiteral(".O campo Alíquota ICMS deverá ser preenchido.");
        const QString valor = QStringLiteral(".O campo Valor Imposto ICMS deverá ser preenchido.");
        // Tests only for a missing value. A zero amount arrives as the text 0.00 and passes.
        auto exige = [&](const char* campo, const QString& mensagem) {
            if (texto(campo).isEmpty()) problemas << erro + mensagem;
        };
        // A filled CST column shows which ICMS group applies, since GrupoICMS leaves the others
        // NULL. The groups examined are those for CST 00, 20 and 60.
        if (!Q->IsEmpty() && !texto("cst_609").isEmpty()) {
            exige("vBC_610", base);
            exige("pICMS_611", aliquota);
            exige("vICMS_612", valor);
        }
        if (!Q->IsEmpty() && !texto("cst_613").isEmpty()) {
            // The reduction percentage is the one value where zero is refused as well: CST 20 with
            // 0.00 is reported just like an empty field. The comparison with 0.00 depends on the
            // two decimals that Valor2 produces.
            if (texto("pRedBC_614").isEmpty() || texto("pRedBC_614") == QLatin1String("0.00"))
                problemas << erro + QStringLiteral(".O campo Alíquota Redução ICMS deverá ser preenchido.");
            exige("vBC_615", base);
            exige("pICMS_616", aliquota);
            exige("vICMS_617", valor);
        }
        if (!Q->IsEmpty() && !texto("cst_619").isEmpty()) {
            exige("vBCSTRet_620", base);
            exige("vICMSSTRet_621", valor);
            exige("pICMSSTRet_622", aliquota);
        }
    }
    // Logs an empty line first, to set the list of problems apart from the messages before it.
    if (!problemas.isEmpty()) exibirLog(QString(), ui::clRed);
    for (const QString& p : problemas) exibirLog(p, ui::clRed);
    return problemas.isEmpty();
}
