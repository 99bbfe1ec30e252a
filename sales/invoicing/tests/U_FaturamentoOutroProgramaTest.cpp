// Invoicing a loading list while another clerk's program works on the same installation file: the
// question "Deseja distribuir?" and the manual note screen wait for the clerk outside the invoicing's
// transaction, so the other clerk's save, refused at once when anything holds the installation's write
// lock, goes through while they wait, and the invoicing still commits whole.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"
#include "sales/invoicing/tests/FaturamentoDemoTeste.h"

#ifdef CORVANA_HOSTDB_SQL

namespace {

// Another clerk's program (the database tool) on the installation, running `script`; it waits at most
// `esperaMs` for the write lock.
std::unique_ptr<QProcess> OutroPrograma(const QString& arquivo, const QString& script, int esperaMs) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANA_HOSTDB_LOCK_WAIT_MS"), QString::number(esperaMs));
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
// "Deseja distribuir?" after the confirmation; Yes opens the manual note screen. While each waits for
// the clerk, another clerk's program saves without waiting for any lock (its wait set to nothing) and
// reads: both go through, the reading seeing the order as it stands committed. The invoicing then
// commits whole: the order invoiced with its note, and the other clerk's rows kept.
TEST_F(FaturamentoAoLadoDeOutroPrograma, AnotherClerksSaveGoesThroughWhileTheDistributionQuestionWaits) {
    struct Caso {
        const char* nome;
        int resposta;             // to "Deseja distribuir?"
        QStringList mensagens;    // the messages of the invoicing
        int gravacoes;            // the other clerk's saves that went through
    };
    const Caso casos[] = {
        {"não distribui", ui::mrNo,
         {"Confirma a geração do Faturamento ?", "Deseja distribuir?", "Processamento Concluído!"}, 1},
        {"distribui na tela de notas", ui::mrYes,
         {"Confirma a geração do Faturamento ?", "Deseja distribuir?", "Deseja Sair?", "Processamento Concluído!"}, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("demo.db"));
        Instalacao(arquivo);
        Abre(1);
        dialogs.ClearCalls();
        QStringList falhas;
        int gravacoes = 0;
        QString situacaoLida;
        // The other clerk saves and reads while the clerk looks at the dialog.
        auto outroCaixa = [&](const char* onde) {
            EXPECT_FALSE(conexao->inTransaction()) << onde;
            const Fim g = Termina(*OutroPrograma(arquivo, kGravacao, 0));
            if (g.codigo == 0 && !g.erro.contains(QStringLiteral("ORA-")))
                ++gravacoes;
            else
                falhas << QString::fromLatin1(onde) + QStringLiteral(": ") + g.erro;
            const Fim l = Termina(*OutroPrograma(arquivo, kLeitura, 0));
            EXPECT_EQ(l.codigo, 0) << l.erro.toStdString();
            situacaoLida = l.saida.split(u'\n').value(1);
        };
        dialogs.Answer(ui::mrYes);  // "Confirma a geração do Faturamento ?"
        const int resposta = c.resposta;
        dialogs.AnswerBy([&, resposta](const ui::DialogCall&) {
            outroCaixa("a pergunta");
            EXPECT_EQ(situacaoLida, "A");
            return resposta;
        });
        if (c.resposta == ui::mrYes)
            dialogs.OnModal("TF_Gera_Nota_Saida", [&](ui::Form& f) {
                outroCaixa("a tela de notas");
                // The invoicing procedure's work was committed before the screen opened.
                EXPECT_EQ(situacaoLida, "F");
                dialogs.Answer(ui::mrYes);  // "Deseja Sair?"
                ui::testing::UserClick(*static_cast<TF_Gera_Nota_Saida&>(f).B_Sair);
                return ui::mrNone;
            });
        Fatura(5030);
        EXPECT_EQ(dialogs.Texts(), c.mensagens);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
        EXPECT_EQ(gravacoes, c.gravacoes);
        EXPECT_FALSE(conexao->inTransaction());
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
                  2 * c.gravacoes);
    }
}

}  // namespace

#endif
