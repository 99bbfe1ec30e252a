// A receivable title's own settlement columns follow its settlement rows, as the database keeps them:
// the value received, and once nothing is open the date, type and user of the settlement that closed
// it; a title settled in part stays open for its rest, and taking its rows out opens it again.

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

class BaixaTituloReceber : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        c->setUserName(QStringLiteral("CAIXA1"));
        for (const char* l :
             {"INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (10, 'BANCO', 'B', 1)",
              "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (11, 'CHEQUE', 'C', 1)",
              "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (12, 'A VISTA', 'D', 1)",
              "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (13, 'CANCEL.', 'N', 1)",
              "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
              "NUMERO_TITULO, VALOR, DATA_VENCIMENTO) VALUES (1, 1, 1, '1-1', 300, DATE '2027-01-30')"})
            c->execute(QString::fromUtf8(l));
    }
    // Writes one settlement row of a kind: "B" bank, "C" cheque, "D" at sight, "N" cancellation.
    void Liquida(char tipo, const char* bruto, const char* data, const char* usuario) {
        const QString v = QStringLiteral("%1, %1, DATE '%2', '%3'").arg(QLatin1String(bruto), QLatin1String(data),
                                                                        QLatin1String(usuario));
        ++n;
        if (tipo == 'B')
            c->execute(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, "
                                      "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                                      "VALOR_BRUTO, VALOR_LIQUIDO, DATA, USUARIO) VALUES (%1, 7, 1, 10, %2)")
                           .arg(n)
                           .arg(v));
        else if (tipo == 'C')
            c->execute(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
                                      "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, "
                                      "USUARIO) VALUES (%1, 1, 11, %2)")
                           .arg(n)
                           .arg(v));
        else
            c->execute(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
                                      "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, "
                                      "USUARIO) VALUES (%1, 1, %3, %2)")
                           .arg(n)
                           .arg(v)
                           .arg(tipo == 'N' ? 13 : 12));
    }
    // Received value | settlement date | type | user | open value | listed open.
    QString Titulo() {
        return c->selectValue(QStringLiteral(
                                  "SELECT NVL(TO_CHAR(VALOR_RECEBIDO, 'FM9990.00'), '-') || '|' || "
                                  "NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') || '|' || NVL(TO_CHAR(CODIGO_TIPO_BAIXA), '-') "
                                  "|| '|' || NVL(USUARIO_BAIXA, '-') || '|' || "
                                  "TO_CHAR(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(1), 'FM9990.00') || '|' || "
                                  "(SELECT COUNT(*) FROM VELDA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = 1) "
                                  "FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"))
            .toString();
    }
    std::shared_ptr<Connection> c;
    int n = 0;
};

}  // namespace

TEST_F(BaixaTituloReceber, TheTitleTellsWhatItReceivedAndOnceClosedWhenHowAndByWhom) {
    EXPECT_EQ(Titulo(), "-|-|-|-|300.00|1");
    // 100 by bank: received in part, still open for 200 without a settlement date, type or user.
    Liquida('B', "100", "2027-01-10", "CAIXA1");
    EXPECT_EQ(Titulo(), "100.00|-|-|-|200.00|1");
    // 50 by cheque: still in part.
    Liquida('C', "50", "2027-01-12", "CAIXA2");
    EXPECT_EQ(Titulo(), "150.00|-|-|-|150.00|1");
    // The rest at sight closes it: its date, type and clerk.
    Liquida('D', "150", "2027-01-15", "CAIXA3");
    EXPECT_EQ(Titulo(), "300.00|15/01/2027|12|CAIXA3|0.00|0");
    // The at-sight settlement cancelled: open again for its 150.
    c->execute(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 1"));
    EXPECT_EQ(Titulo(), "150.00|-|-|-|150.00|1");
    // Every settlement taken out: as it was before any.
    c->execute(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO"));
    c->execute(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE"));
    EXPECT_EQ(Titulo(), "0.00|-|-|-|300.00|1");
}

TEST_F(BaixaTituloReceber, ACancellationClosesTheTitleWithoutReceivingIt) {
    struct Caso {
        const char* nome;
        const char* antes;  // run before the cancellation of what is open
        const char* cancelado;
        const char* titulo;
    };
    const Caso casos[] = {
        {"intocado", "", "300", "-|20/01/2027|13|CAIXA1|0.00|0"},
        // Received before, outside any settlement row: stays received, only the rest is cancelled.
        {"recebido_antes", "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 120", "180",
         "120.00|20/01/2027|13|CAIXA1|0.00|0"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        if (*k.antes) c->execute(QString::fromLatin1(k.antes));
        Liquida('N', k.cancelado, "2027-01-20", "CAIXA1");
        EXPECT_EQ(Titulo(), QString::fromLatin1(k.titulo));
    }
}
