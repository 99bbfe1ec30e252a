// The laser slip run over the titles of the selection list: each title numbered by the bank's counter,
// its slip filled and rendered to PDF and stored with its typed line, and the run's slips merged into
// one file and sent to the printer (recorded here, nothing printed).

#include <QDateTime>
#include <QFileInfo>

#include "bench/jobs/Jobs.h"
#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "platform/data/Database.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/Testing.h"

namespace bench {

// Fills one bank's collection setup and the requested number of titles through the session, then
// times only the slip run itself. The run touches process-wide state, namely the file opener, the
// print hook, the local clock and an environment variable, so each is replaced before the
// measurement and put back or removed after it. What the hooks recorded and a count of the stored
// slips then decide whether the figure stands for a complete run.
Medida BoletosPdf(int titulos) {
    Sessao s(false);
    ui::testing::ScriptedDialogs dialogos;
    qputenv("CORVANA_BOLETO_CHAVE_EMBARALHA", "chave-do-bench");
    QStringList impressos, abertos;
    // DefineAbridorArquivo hands back the opener it replaces, which is kept for the end. The
    // lambda holds abertos by reference, so it must not stay installed once this function returns.
    const auto abridor = DefineAbridorArquivo([&](const QString& c) {
        abertos << c;
        return true;
    });
    const auto impressor = ImpressorArquivo;
    ImpressorArquivo = [&](const QString& c) { impressos << c; };
    const auto relogio = RelogioLocal;
    // Local and server clocks are pinned to the same moment, on the date passed to GerarBoleto and
    // before the titles' due date of 1 April, so the result does not depend on the day of the run.
    RelogioLocal = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 0)); };
    s.conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    // These rows lean on each other by key: the titles below use client 24101 and species 24101,
    // which leads to bank 1 and portfolio 17, and the bank to account and agency 24101. Changing
    // one key means changing its partners.
    for (const char* sql : {
             "INSERT INTO VELDA.CONFIG_VELDA (ATIVA_LOG_AUDITORIA) VALUES (0)",
             "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) "
             "VALUES (1, 'FRIGORIFICO CORVANA', '11222333000181', 'CURITIBA', 'PR')",
             "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
             "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 0)",
             "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, DIGITO, NOME, "
             "POSTO_AGENCIA) "
             "VALUES (24101, 1, '1234', '5', 'CENTRO', '01')",
             "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_BOLETO, "
             "TIPO_NUMERACAO_BOLETO) VALUES (1, 'BANCO 1', 24101, 500, 'B')",
             "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, "
             "SEQUENCIAL_AGENCIA, "
             // With the agreement of 7 bank 1's bar code needs.
             "NUMERO_CONTA, DIGITO, CODIGO_EMPRESA, CODIGO_CEDENTE, CODIGO_EMPRESA_BANCO, NOME) VALUES (24101, 1, "
             "24101, '12345', '6', 1, '445566', '1234567', 'FRIGORIFICO CORVANA')",
             "INSERT INTO VELDA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, ESPECIE_BOLETO) VALUES ('17', "
             "'SIMPLES', 'DM')",
             "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, "
             "CODIGO_CARTEIRA, "
             "MULTA) VALUES (24101, 'COBRANCA SIMPLES', 'CO', 1, '17', 2)",
             "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, "
             "ENDERECO, NUMERO, "
             "BAIRRO, CIDADE, UF, CEP) VALUES (24101, 24101, 'MERCADO BOM', '12.345.678/0001-95', 'J', 'RUA "
             "A', '10', "
             "'CENTRO', 'CURITIBA', 'PR', '80000-000')",
         })
        s.Sql(QString::fromLatin1(sql));
    // With 100 titles this makes keys 30001 to 30100, numbers 8301-1 to 8400-1 and values 101 to
    // 200. The parentheses around 8300 + i matter, since || binds tighter than + in SQLite. The
    // first row comes before the limit is tested, so titulos must be at least 1.
    s.Sql(QStringLiteral(
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
              "INSERT INTO \"VELDA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
              "CODIGO_CLIENTE, "
              "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
              "CODIGO_EMPRESA_LOCAL, MORA_DIARIA) SELECT 30000 + i, 1, 24101, (8300 + i) || '-1', "
              "'2026-03-01 00:00:00', '2026-04-01 00:00:00', 100 + i, 24101, 1, 1, 0.5 FROM n")
              .arg(titulos));
    // No title is passed to GerarBoleto; the selection is made here, emptied first so that it
    // holds just the keys inserted above.
    LimpaClausulaIn(10);
    for (int i = 1; i <= titulos; ++i) InsereClausulaIn(10, 30000.0 + i);
    s.conexao->commit();

    // The form is built and destroyed inside the lambda, so both count in the time.
    Medida m = Mede([&] {
        TF_eDocImpressaoBoleto gerador(nullptr);
        if (!gerador.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0,
                                 QDateTime(QDate(2026, 3, 2), QTime()), QString(), false, false, false))
            Falha(QStringLiteral("a geração de boletos recusou: ") + dialogos.Texts().join(QLatin1Char('|')));
    });
    const int guardados =
        s.Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO")).toInt();
    // Slips are stored one per title but printed as one merged file: 100 titles must give 100 rows
    // and a single print.
    if (guardados != titulos || impressos.size() != 1)
        Falha(QStringLiteral("%1 boletos guardados de %2, %3 impressões")
                  .arg(guardados)
                  .arg(titulos)
                  .arg(impressos.size()));
    m.extras << QStringLiteral("arquivo impresso: %1 (%2 kB)")
                    .arg(QFileInfo(impressos[0]).fileName())
                    .arg(QFileInfo(impressos[0]).size() / 1024);
    DefineAbridorArquivo(abridor);
    ImpressorArquivo = impressor;
    RelogioLocal = relogio;
    qunsetenv("CORVANA_BOLETO_CHAVE_EMBARALHA");
    return m;
}

}  // namespace bench
