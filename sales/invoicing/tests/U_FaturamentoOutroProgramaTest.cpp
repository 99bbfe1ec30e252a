// Invoicing a loading list while another clerk's program works on the same installation file: the
// question "Deseja distribuir?" is asked inside the invoicing transaction, so the other clerk's save
// waits for it (as long as the installation says) and his reading does not; a wait that runs out
// refuses his save with ORA-00054 and writes nothing of it, and the invoicing goes on unharmed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "sales/invoicing/tests/FaturamentoDemoTeste.h"

#ifdef CORVANA_HOSTDB_SQL

namespace {

const QString kOcupado =
    QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
const QString kEsperando = QStringLiteral("hostdb: waiting for another session's write lock");

// Another clerk's program (the database tool) on the installation, running `script`; it tells on its
// standard error when it starts waiting for the write lock, and waits at most `esperaMs`.
std::unique_ptr<QProcess> OutroPrograma(const QString& arquivo, const QString& script, int esperaMs) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANA_HOSTDB_LOCK_WAIT_MS"), QString::number(esperaMs));
    env.insert(QStringLiteral("CORVANA_HOSTDB_LOCK_WAIT_NOTICE"), QStringLiteral("1"));
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(CORVANA_HOSTDB_SQL), {QStringLiteral("--db"), arquivo});
    if (!p->waitForStarted()) return p;
    p->write(script.toUtf8());
    p->closeWriteChannel();
    return p;
}

struct Fim {
    int codigo = -1;
    QString saida, erro;
};

// A guard, not a wait: the tool ends as soon as its script does (or its wait runs out).
Fim Termina(QProcess& p, QString erroLido = QString()) {
    Fim f;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        f.erro = QStringLiteral("não terminou");
        return f;
    }
    f.codigo = p.exitCode();
    f.saida = QString::fromUtf8(p.readAllStandardOutput());
    f.erro = erroLido + QString::fromUtf8(p.readAllStandardError());
    return f;
}

// Reads the program's standard error until it says it waits for the lock (or it ended without).
QString AteEsperar(QProcess& p) {
    QString lido;
    p.setReadChannel(QProcess::StandardError);
    while (!lido.contains(kEsperando)) {
        const bool chegou = p.waitForReadyRead(120000);
        lido += QString::fromUtf8(p.readAllStandardError());
        if (!chegou) break;  // it ended (or the guard ran out) without saying so
    }
    return lido;
}

class FaturamentoAoLadoDeOutroPrograma : public FaturamentoDemoTeste {
  protected:
    FaturamentoAoLadoDeOutroPrograma() : FaturamentoDemoTeste(hostdb::Connection::openMemory(false)) {}
    // The demo installation on a file of its own, as the host opens it, the screen's session on it.
    void Instalacao(const QString& arquivo) {
        FechaTela();
        conexao = hostdb::Connection::open(arquivo, true);
        Data_Base().SetHandle(conexao);
        conexao->setUserName("DEMO");
    }
    void FechaTela() {
        if (tela) tela->Free();
        tela = nullptr;
        F_Faturamento = nullptr;
    }
    void TearDown() override {
        FechaTela();
        Data_Base().SetHandle(nullptr);
        conexao.reset();
        FaturamentoDemoTeste::TearDown();
    }
    // The clerk ticks the list under "Aptos a Faturar" and clicks "&Faturar"; the customers' check is
    // closed and the list invoiced from the order review.
    void Fatura(int romaneio) {
        if (!tela->cbAptosFaturar->Checked()) ui::testing::UserClick(*tela->cbAptosFaturar);
        auto& v = *tela->cxGrid1DBTableView1;
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        bool marcado = false;
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == romaneio)
                marcado = ui::testing::UserClickCell(*v.Core(), i, 0);
        ASSERT_TRUE(marcado);
        dialogs.OnModal("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return ui::mrCancel; });
        dialogs.OnModal("TF_Faturamento_Consulta_Pedidos", [](ui::Form& f) {
            ui::testing::UserClick(*static_cast<TF_Faturamento_Consulta_Pedidos&>(f).b_faturar);
            return ui::mrCancel;
        });
        ui::testing::UserClick(*tela->b_faturar);
    }
};

// The other clerk saves two rows in one transaction; the first write asks for the write lock.
const QString kGravacao = QStringLiteral(
    "INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('OUTRO CAIXA', 1);\n"
    "INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('OUTRO CAIXA', 2);\n"
    "COMMIT;\n");
// And reads the list's order as it stands committed.
const QString kLeitura = QStringLiteral("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9701;\n");

// List 5030 of the slaughterhouse carries zizevidi order 9701 (situation "A", ready): invoicing it asks
// "Deseja distribuir?" after the invoicing procedure ran and before the transaction commits. While the
// question waits for the clerk, another clerk's program saves and reads: the save waits (the clerk
// answers only once it is known to wait) and goes through after the invoicing's commit; with its wait
// lowered it ends as ORA-00054 before the clerk answers, with nothing of it written. The reading never
// waits and sees the order as committed before the invoicing. Either way the invoicing commits whole.
TEST_F(FaturamentoAoLadoDeOutroPrograma, AnotherClerksSaveWaitsForTheDistributionQuestion) {
    struct Caso {
        const char* nome;
        int esperaMs;        // the other program's wait for the write lock
        int codigo;          // its exit code
        int linhasGravadas;  // its rows present at the end
        bool recusado;       // its save ended as ORA-00054
    };
    const Caso casos[] = {
        {"a gravação espera e passa depois do faturamento", 120000, 0, 2, false},
        {"a espera se esgota", 50, 1, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("demo.db"));
        Instalacao(arquivo);
        Abre(1);
        dialogs.ClearCalls();
        std::unique_ptr<QProcess> outro;
        QString erroDoOutro;
        bool transacaoAberta = false;
        Fim leitura;
        dialogs.Answer(ui::mrYes);  // "Confirma a geração do Faturamento ?"
        dialogs.AnswerBy([&](const ui::DialogCall&) {
            transacaoAberta = conexao->inTransaction();
            outro = OutroPrograma(arquivo, kGravacao, c.esperaMs);
            erroDoOutro = AteEsperar(*outro);
            // Its wait ran out while the clerk still looks at the question.
            if (c.recusado) {
                const Fim f = Termina(*outro, erroDoOutro);
                erroDoOutro = f.erro;
                EXPECT_EQ(f.codigo, c.codigo) << f.erro.toStdString();
            }
            auto leitor = OutroPrograma(arquivo, kLeitura, 0);
            leitura = Termina(*leitor);
            return ui::mrNo;
        });
        Fatura(5030);
        EXPECT_EQ(dialogs.Texts(), (QStringList{"Confirma a geração do Faturamento ?", "Deseja distribuir?",
                                                "Processamento Concluído!"}));
        EXPECT_TRUE(transacaoAberta) << "the question was asked outside the invoicing transaction";
        EXPECT_FALSE(conexao->inTransaction());
        ASSERT_TRUE(outro);
        EXPECT_TRUE(erroDoOutro.contains(kEsperando)) << erroDoOutro.toStdString();
        if (!c.recusado) {
            const Fim f = Termina(*outro, erroDoOutro);
            EXPECT_EQ(f.codigo, c.codigo) << f.erro.toStdString();
            EXPECT_FALSE(f.erro.contains(QStringLiteral("ORA-"))) << f.erro.toStdString();
        } else {
            EXPECT_TRUE(erroDoOutro.contains(kOcupado)) << erroDoOutro.toStdString();
        }
        EXPECT_EQ(leitura.codigo, 0) << leitura.erro.toStdString();
        EXPECT_EQ(leitura.saida.split(u'\n').mid(0, 2), (QStringList{"SITUACAO", "A"}));
        EXPECT_FALSE(leitura.erro.contains(kEsperando)) << leitura.erro.toStdString();
        // What stands after the host closed its session.
        FechaTela();
        Data_Base().SetHandle(nullptr);
        conexao.reset();
        auto depois = hostdb::Connection::open(arquivo, false);
        EXPECT_EQ(depois->selectValue("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9701").toString(),
                  "F");
        EXPECT_EQ(depois->selectValue("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 9701").toInt(),
                  1);
        EXPECT_EQ(depois->selectValue("SELECT COUNT(*) FROM VELDA.VELDA_SESSION WHERE NAME = 'OUTRO CAIXA'").toInt(),
                  c.linhasGravadas);
    }
}

}  // namespace

#endif
