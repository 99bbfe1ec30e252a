#pragma once
// The tax codes an item of a Brazilian note (country 55) is checked against when it is saved: an ICMS situation
// that is not taxed, IPI and PIS/COFINS situations of entry operations, and the PIS/COFINS credit base and credit
// type the CFOP allows. Items take them with kCodigosItemEntrada.

#include <QString>

#include "platform/hostdb/Connection.h"

inline const QString kCodigosItemEntrada = QStringLiteral(
    "CODIGO_SITUACAO_TRIBUTARIA = '090', SITUACAO_TRIBUTARIA_IPI = '03', SITUACAO_TRIBUTARIA_PIS = '98', "
    "CODIGO_BASE_CREDITO = 13, CODIGO_TIPO_CREDITO = 101");

inline void RegistraCodigosEntrada(hostdb::Connection& conexao, int cfop) {
    for (const QString& s : {
             QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                            "CODIGO_TIPO_TRIBUTACAO) VALUES ('090', 'OUTRAS', 3)"),
             QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                            "CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'ENTRADA NAO TRIBUTADA', 'E', 2)"),
             QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                            "OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES "
                            "('98', 'OUTRAS OPERACOES DE ENTRADA', 'E', 3, 0, 1)"),
             QStringLiteral("INSERT INTO VELDA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (13, "
                            "'OUTRAS OPERACOES COM DIREITO A CREDITO')"),
             QStringLiteral("INSERT INTO VELDA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO) VALUES (101, "
                            "'RECEITA TRIBUTADA NO MERCADO INTERNO')"),
             QStringLiteral("INSERT INTO VELDA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) "
                            "VALUES (%1, 13)")
                 .arg(cfop),
             QStringLiteral("INSERT INTO VELDA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) "
                            "VALUES (%1, 101)")
                 .arg(cfop),
         })
        conexao.execute(s);
    conexao.commit();
}
