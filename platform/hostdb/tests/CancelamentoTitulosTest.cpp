// A cancelled note's open titles are cancelled, not received: the database side of an NF-e's
// cancellation (CANCELAR_NFE, as the e-Doc manager runs it after SET_USUARIO) and the stand-alone note's
// cancellation of one title (GERA_CANCELAMENTO_TITULO) settle each title with the receivables'
// cancellation type and its history row, leave its received value as it was, and put the company's
// bank-withdrawal instruction on it with its date and user. What the receivables screens read of such a
// title follows: nothing open, nothing received, its value cancelled.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

struct Titulo {
    int chave;
    const char* valor;
    const char* recebimento;  // SQL run after the title is in (a receipt on it), or ""
};

class CancelamentoTitulos : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        c->setUserName(QStringLiteral("FATURISTA"));
        c->setUid(57);
        c->setServerClock(QDateTime(QDate(2027, 3, 16), QTime(9, 30, 0)));
        // The settlement types of the settlement screen: cash and cancellation.
        Sql("INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (16501, "
            "'A VISTA', 'D', 1)");
        Sql("INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (16505, "
            "'CANCELAMENTO', 'N', 1)");
        Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, "
            "TIPO_COMPLEMENTO, "
            "GERA_REMESSA) VALUES (22804, 'PEDIDO DE BAIXA', 1, 'V', 1)");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, "
            "22804)");
        Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) "
            "VALUES (9001, 1, 1234, 'A')");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ID_NOTA_FISCAL, SITUACAO) "
            "VALUES (501, 1, 1234, 9001, 'I')");
    }
    void Sql(const QString& sql) { c->execute(sql); }
    void Titulos(std::initializer_list<Titulo> titulos) {
        for (const Titulo& t : titulos) {
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "CODIGO_EMPRESA, NUMERO_TITULO, "
                               "VALOR, SEQUENCIAL_NOTA_SAIDA, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (%1, 1, "
                               "'1234-%1', %2, 501, "
                               "DATE '2027-02-15', DATE '2027-04-15')")
                    .arg(t.chave)
                    .arg(QLatin1String(t.valor)));
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                    "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 501)")
                    .arg(t.chave));
            if (*t.recebimento) Sql(QString::fromUtf8(t.recebimento));
        }
    }
    // The block the e-Doc manager runs for the note, cancelled on 15/03/2027 at 14:20.
    void CancelaNFe() {
        Binds b{{QStringLiteral("ID"), 9001},
                {QStringLiteral("REIMPRIME"), 0},
                {QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Erro na Digitação da Nota Fiscal")},
                {QStringLiteral("DATA"), QDateTime(QDate(2027, 3, 15), QTime(14, 20, 0))},
                {QStringLiteral("MOTIVO"), QString()},
                {QStringLiteral("RECEPCAO"), QVariant()},
                {QStringLiteral("DESTINO"), QVariant()}};
        c->execute(QStringLiteral(
                       "BEGIN VELDA.PKG_VELDA.SET_USUARIO(USER); VELDA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:ID, "
                       ":REIMPRIME, :JUSTIFICATIVA, :DATA, :MOTIVO, :RECEPCAO, :DESTINO); END;"),
                   b);
    }
    // What a title is after the cancellation, as the receivables read it: settlement date, type and user,
    // received value, then the package's cancelled, open and received (settled) values.
    QString Baixa(int titulo) {
        return Texto(
            QStringLiteral(
                "SELECT NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY HH24:MI'), '-') || ' ' || "
                "NVL(TO_CHAR(CODIGO_TIPO_BAIXA), '-') "
                "|| ' ' || NVL(USUARIO_BAIXA, '-') || ' ' || NVL(TO_CHAR(VALOR_RECEBIDO), '-') || ' ' || "
                "TO_CHAR(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(SEQUENCIAL_TITULO_RECEBER), "
                "'FM9990.00') || ' ' || "
                "TO_CHAR(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER), 'FM9990.00') "
                "|| ' ' || "
                "TO_CHAR(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(SEQUENCIAL_TITULO_RECEBER, SYSDATE, "
                "NULL), "
                "'FM9990.00') FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                .arg(titulo));
    }
    // The title's settlement history rows: date, kind, type, gross, net, user.
    QString Historico(int titulo) {
        return Linhas(
            QStringLiteral(
                "SELECT TO_CHAR(F.DATA, 'DD/MM/YYYY HH24:MI') || ' ' || NVL(F.TIPO, '-') || ' ' || "
                "F.CODIGO_TIPO_BAIXA || ' ' || TB.DESCRICAO || ' ' || TO_CHAR(F.VALOR_BRUTO, 'FM9990.00') || "
                "' ' || TO_CHAR(F.VALOR_LIQUIDO, 'FM9990.00') || ' ' || F.USUARIO FROM "
                "VELDA_FIN.RECEBIMENTO_FATURA F LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON "
                "TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA WHERE F.SEQUENCIAL_TITULO_RECEBER = %1 "
                "ORDER BY F.SEQUENCIAL_RECEBIMENTO_FATURA")
                .arg(titulo));
    }
    // The title's instructions: origin, code, complement, date, user id, user name.
    QString Instrucoes(int titulo) {
        return Linhas(
            QStringLiteral(
                "SELECT NVL(ORIGEM, '-') || ' ' || NVL(TO_CHAR(CODIGO_INSTRUCAO_COBRANCA), '-') || ' ' || "
                "NVL(COMPLEMENTO, '-') || ' ' || NVL(TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI'), '-') || ' ' || "
                "NVL(TO_CHAR(USUARIO), '-') || ' ' || NVL(USUARIO_CRIACAO, '-') FROM "
                "VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = %1 "
                "ORDER BY SEQUENCIAL_INSTRUCAO_RECEBER")
                .arg(titulo));
    }
    QString Texto(const QString& sql) { return c->selectValue(sql).toString(); }
    QString Linhas(const QString& sql) {
        QStringList linhas;
        auto q = c->prepare(sql);
        q->execute();
        while (q->next()) linhas << q->value(0).toString();
        return linhas.join(QLatin1Char('\n'));
    }
    std::shared_ptr<Connection> c;
};

TEST_F(CancelamentoTitulos, ACancelledNFesOpenTitlesAreCancelledAtTheirOpenValueAndAskTheBankForTheWriteOff) {
    struct Esperado {
        int titulo;
        const char*
            baixa;  // as Baixa(): date, type, user, received, cancelled, open, received by the package
        const char* historico;
    };
    struct Caso {
        const char* nome;
        std::initializer_list<Titulo> titulos;
        std::initializer_list<Esperado> esperados;
    };
    // Settled on the cancellation's day (a date, as settlements are), by the cancellation type 16505,
    // by the user SET_USUARIO named; nothing received; the whole open value cancelled.
    const Caso casos[] = {
        {"um_titulo_aberto",
         {{701, "348.90", ""}},
         {{701, "15/03/2027 00:00 16505 FATURISTA - 348.90 0.00 0.00",
           "15/03/2027 00:00 N 16505 CANCELAMENTO 348.90 348.90 FATURISTA"}}},
        {"dois_titulos",
         {{701, "200.00", ""}, {702, "148.90", ""}},
         {{701, "15/03/2027 00:00 16505 FATURISTA - 200.00 0.00 0.00",
           "15/03/2027 00:00 N 16505 CANCELAMENTO 200.00 200.00 FATURISTA"},
          {702, "15/03/2027 00:00 16505 FATURISTA - 148.90 0.00 0.00",
           "15/03/2027 00:00 N 16505 CANCELAMENTO 148.90 148.90 FATURISTA"}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        Titulos(k.titulos);
        CancelaNFe();
        EXPECT_EQ(Texto("SELECT SITUACAO || ' ' || USUARIO_CANCELAMENTO FROM VELDA_NFE.NOTA_FISCAL WHERE "
                        "ID_NOTA_FISCAL = 9001"),
                  "C FATURISTA");
        EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 501"), "C");
        for (const Esperado& e : k.esperados) {
            SCOPED_TRACE(e.titulo);
            EXPECT_EQ(Baixa(e.titulo), e.baixa);
            EXPECT_EQ(Historico(e.titulo), e.historico);
            // The company's withdrawal instruction, its complement filled by the system, on the day, by the
            // session's database user (id and name).
            EXPECT_EQ(Instrucoes(e.titulo), "C 22804 . 15/03/2027 00:00 57 FATURISTA");
            EXPECT_EQ(Texto(QStringLiteral(
                                "SELECT VELDA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(%1) FROM DUAL")
                                .arg(e.titulo)),
                      "1");
            EXPECT_EQ(
                Texto(QStringLiteral("SELECT VELDA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(%1) FROM DUAL")
                          .arg(e.titulo))
                    .toDouble(),
                0.0);
        }
        // No cancelled title is left among the open ones the settlement screen offers.
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELDA_FIN.V_TITULO_RECEBER_ABERTO"), "0");
    }
}

TEST_F(CancelamentoTitulos, ANoteWithMoneyReceivedOnATitleIsRefusedAndLeftAsItWas) {
    struct Caso {
        const char* nome;
        const char* recebimento;
    };
    const Caso casos[] = {
        {"recebido_em_parte",
         "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 100 WHERE SEQUENCIAL_TITULO_RECEBER = 702"},
        {"recebido_em_parte_no_banco",
         "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
         "SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 1, 702, 16501, 100, 100, DATE "
         "'2027-03-01')"},
        {"recebido_a_vista",
         "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
         "SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 702, 16501, 48.90, 48.90, DATE "
         "'2027-03-01')"},
        {"recebido_todo",
         "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = VALOR, DATA_BAIXA = DATE '2027-03-01', "
         "CODIGO_TIPO_BAIXA = 16501, USUARIO_BAIXA = 'CAIXA' WHERE SEQUENCIAL_TITULO_RECEBER = 702"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        Titulos({{701, "200.00", ""}, {702, "148.90", k.recebimento}});
        const QString antes = Baixa(701) + " | " + Baixa(702);
        try {
            CancelaNFe();
            ADD_FAILURE() << "cancelled";
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), 20001);
            EXPECT_TRUE(e.Message().contains(QStringLiteral("possui título recebido")))
                << e.Message().toStdString();
        }
        EXPECT_EQ(Baixa(701) + " | " + Baixa(702), antes);
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO"), "0");
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA WHERE TIPO = 'N' OR "
                        "CODIGO_TIPO_BAIXA = 16505"),
                  "0");
        EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9001"), "A");
    }
}

TEST_F(CancelamentoTitulos, TheCancellationRunAgainForTheSameNoteLeavesItsTitlesAsTheFirstRunDid) {
    Titulos({{701, "348.90", ""}});
    CancelaNFe();
    const QString baixa = Baixa(701), historico = Historico(701), instrucoes = Instrucoes(701);
    CancelaNFe();
    EXPECT_EQ(Baixa(701), baixa);
    EXPECT_EQ(Historico(701), historico);
    EXPECT_EQ(Instrucoes(701), instrucoes);
    EXPECT_EQ(baixa, "15/03/2027 00:00 16505 FATURISTA - 348.90 0.00 0.00");
}

TEST_F(CancelamentoTitulos, AStandAloneNotesTitleIsCancelledAtTheOpenValueItsCancellationGives) {
    struct Caso {
        const char* nome;
        const char* recebimento;
        double valorBaixado;  // the open value the note's cancellation passes
        const char* baixa;    // as Baixa(), or nullptr: refused
    };
    // Settled on the server's day; a part received before stays received and only the rest is cancelled.
    const Caso casos[] = {
        {"aberto", "", 348.90, "16/03/2027 00:00 16505 FATURISTA - 348.90 0.00 0.00"},
        {"recebido_em_parte",
         "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 100 WHERE SEQUENCIAL_TITULO_RECEBER = 701",
         248.90, "16/03/2027 00:00 16505 FATURISTA 100 248.90 0.00 100.00"},
        {"ja_baixado",
         "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = VALOR, DATA_BAIXA = DATE '2027-03-01' WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 701",
         348.90, nullptr},
        {"sem_valor", "", 0, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        Titulos({{701, "348.90", k.recebimento}});
        Binds b{{QStringLiteral("TITULO"), 701},
                {QStringLiteral("EMPRESA"), 1},
                {QStringLiteral("VALOR_ATUALIZADO"), k.valorBaixado},
                {QStringLiteral("VALOR_BAIXADO"), k.valorBaixado}};
        const QString bloco = QStringLiteral(
            "BEGIN VELDA_NFE.PKG_NOTA_FISCAL.GERA_CANCELAMENTO_TITULO(:TITULO, :EMPRESA, :VALOR_ATUALIZADO, "
            ":VALOR_BAIXADO); END;");
        if (!k.baixa) {
            const QString antes = Baixa(701);
            EXPECT_THROW(c->execute(bloco, b), rtl::EDBEngineError);
            EXPECT_EQ(Baixa(701), antes);
            EXPECT_EQ(Instrucoes(701), "");
            continue;
        }
        c->execute(bloco, b);
        EXPECT_EQ(Baixa(701), k.baixa);
        EXPECT_EQ(Historico(701), QStringLiteral("16/03/2027 00:00 N 16505 CANCELAMENTO %1 %1 FATURISTA")
                                      .arg(k.valorBaixado, 0, 'f', 2));
        EXPECT_EQ(Instrucoes(701), "C 22804 . 16/03/2027 00:00 57 FATURISTA");
    }
}

}  // namespace
