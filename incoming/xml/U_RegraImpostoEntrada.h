#pragma once
// The automatic incoming tax rules: the switch with its start date and the three finders. Each finder
// returns every column of the most specific rule in force at the entry date, in a fixed order with the
// rule's key first, or the single element 0 when no rule applies (a failed lookup included):
//
//     if (ImpostoEntradaAutomaticoAtivo() && data >= RetornaInicioImpostoEntradaAuto().toDate()) {
//         const TRetornaRegra icms = BuscaRegraImpostoEntradaICMS(categoria, "MG", "SP", 2, 0, ncm, data);
//         if (icms[0].toDouble() > 0) cfop = icms[8]; ...
//     }

#include <QDateTime>
#include <QVariant>
#include <vector>

using TRetornaRegra = std::vector<QVariant>;

// True when the configuration row exists and names a start date.
bool ImpostoEntradaAutomaticoAtivo();
// The start date of the rules as a date-time; Null without a configuration row.
QVariant RetornaInicioImpostoEntradaAuto();

// 32 elements: ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO,
// NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, DATA_INICIAL, DATA_FINAL,
// CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, PERC_ST_INTERNO,
// PERC_ST_MVA, PERC_ST_REDUCAO, ALIQUOTA_DIFERIMENTO, USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO,
// DATA_ALTERACAO, ID_CLASSIFICACAO_FISCAL, ALIQUOTA_DIFERENCIAL, CREDITA_ICMS, CREDITA_ICMS_ST,
// CREDITA_DIFERENCIAL_ALIQUOTA, FORMATO_ICMS_ST_RETIDO, ALIQUOTA_ORIGEM, ALIQUOTA_ICMS_INTERNO, MOTREDADREM,
// ADREMICMSRETEN, ADREMICMSRET, PERCENTUAL_DESTINO.
TRetornaRegra BuscaRegraImpostoEntradaICMS(int sequencial_categoria_entrada, const QString& uf_origem,
                                           const QString& uf_destino, int natureza_estabelecimento,
                                           int enquadramento_estabelecimento, int id_classificacao_fiscal,
                                           const QDateTime& Data_entrada);
// 14 elements: ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, DATA_INICIAL, DATA_FINAL,
// CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO, DATA_ALTERACAO,
// ID_CLASSIFICACAO_FISCAL, CREDITA_IPI, DEBITA_IPI.
TRetornaRegra BuscaRegraImpostoEntradaIPI(int sequencial_categoria_entrada, int id_classificacao_fiscal,
                                          int id_entidade, const QDateTime& Data_entrada);
// 19 elements: ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, ENQUADRAMENTO_ESTABELECIMENTO,
// ID_ENTIDADE, DATA_INICIAL, DATA_FINAL, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO,
// CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITO_PRESUMIDO, USUARIO_CRIACAO,
// DATA_CRIACAO, USUARIO_ALTERACAO, DATA_ALTERACAO, ID_CLASSIFICACAO_FISCAL, CREDITA_PIS, CREDITA_COFINS.
TRetornaRegra BuscaRegraImpostoEntradaPisCofins(int sequencial_categoria_entrada, int id_classificacao_fiscal,
                                                int enquadramento_estabelecimento, int id_entidade,
                                                const QDateTime& Data_entrada);
