// Installments of a receivable title: "G&erar Parcelas" of the title detail opens the dialog, which
// writes full-value copies with the next installment numbers and their due dates, stops at a number in
// use, and leaves the title detail on the last installment written.

#include <QDir>

// clang-format off
#include "platform/ui/StdCtrls.h"  // before the test driver, which names its radio groups
// clang-format on
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/instructions/U_GerarParcelasContasReceber.h"
#include "platform/data/Field.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/ui/Application.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

using Parcelas = TF_GerarParcelasContasReceber;

class GerarParcelas : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) "
            "VALUES (7, 'VENDAS', 1, 1, 1)",
            "BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA) VALUES (1, '-')",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (22001, 'DM', 'DUPLICATA')",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
            "DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, "
            "CODIGO_REPRESENTANTE, OBSERVACAO, NUMERO_TITULO_BANCO, VALOR_RECEBIDO, USUARIO_BAIXA, "
            "CODIGO_TIPO_BAIXA, "
            "CODIGO_REPRESENTANTE_BAIXA, CODIGO_EMPENHO, CODIGO_ESPECIE) VALUES (22010, 1, 1, 22001, '123-1', 22001, DATE '2026-03-01', DATE "
            "'2026-03-16', "
            "DATE '2026-03-16', 250, 'D', 22001, 'VENDA BALCAO', '00098765', 0, 'FINANC1', 3, 22001, 7, 'DM')",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        lista = new TF_Titulo_Receber_Novo(nullptr);
        F_Titulo_Receber_Novo = lista;
        lista->Q_Empresa.Open();
        data::Query& q = lista->Q_Titulo_Receber;
        q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(1);
        q.ParamByName(QStringLiteral("CHAVE"))->SetValue(22010);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
        q.Open();
        lista->ShowForm();
    }
    void TearDown() override {
        delete lista;
        SessaoTeste::TearDown();
    }
    QString Linhas(const QString& sql) {
        data::Query q(&Data_Base(), "Q_Linhas");
        q.SQL().SetText(sql);
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
        return l.join(u';');
    }
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    static void Digita(ui::Control& c, const QString& texto) {
        UserFocus(c);
        c.SetText(QString());
        UserType(c, texto);
    }
    // Opens the title in its detail, clicks "G&erar Parcelas" and runs parcelas in the dialog; depois
    // runs in the detail afterwards.
    void Gera(const std::function<void(Parcelas&)>& parcelas,
              const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& depois = {}) {
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            EXPECT_EQ(d.b_parcela->Caption(), QStringLiteral("G&erar Parcelas"));
            dialogs.OnModal(QStringLiteral("TF_GerarParcelasContasReceber"), [&](ui::Form& g) {
                parcelas(static_cast<Parcelas&>(g));
                return int(ui::mrOk);
            });
            // The list's change disables the button; here the installments start from a stored title.
            d.b_parcela->SetEnabled(true);
            UserClick(*d.b_parcela);
            if (depois) depois(d);
            d.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Altera);
    }
    TF_Titulo_Receber_Novo* lista = nullptr;
};

const QString Copias = QStringLiteral(
    "SELECT NUMERO_TITULO || ':' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || ':' || "
    "TO_CHAR(DATA_VENCIMENTO_ORIGINAL, "
    "'DD/MM/YYYY') || ':' || VALOR || ':' || CODIGO_CLIENTE || ':' || SEQUENCIAL_ESPECIE_TITULO || ':' || "
    "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || ':' || OBSERVACAO FROM VELDA_FIN.TITULO_RECEBER "
    "WHERE SEQUENCIAL_TITULO_RECEBER <> 22010 ORDER BY SEQUENCIAL_TITULO_RECEBER");

TEST_F(GerarParcelas, ProjectedDaysWriteFullValueCopiesWithTheNextNumbers) {
    Gera(
        [&](Parcelas& g) {
            EXPECT_EQ(g.Caption(), QStringLiteral("Gerar Parcelas Contas Receber"));
            // Prepared by the title detail.
            EXPECT_EQ(g.Edit1->Text(), QStringLiteral("1"));
            EXPECT_EQ(g.Label7->Caption(), QStringLiteral("250,00"));
            EXPECT_EQ(g.Label3->Caption(), QStringLiteral("16/03/2026"));
            EXPECT_EQ(g.rgPrazo->ItemIndex(), 1);
            EXPECT_FALSE(g.Label3->Visible());
            EXPECT_EQ(g.Edit2->Text(), QStringLiteral("30"));
            EXPECT_EQ(g.v_new_sequencial, 0);
            EXPECT_TRUE(g.RenderToPng(QDir(OutputDir()).filePath("TF_GerarParcelasContasReceber.png")));
            ExpectCleanLayout(g);
            Digita(*g.Edit1, QStringLiteral("3"));
            dialogs.Answer(ui::mrYes);
            UserClick(*g.B_OK);
            EXPECT_EQ(Ultima(), QStringLiteral("Parcelas geradas com sucesso !"));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(g.v_numero_titulo, QStringLiteral("123-4"));
        },
        [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            // The detail now edits the last installment.
            EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                      QStringLiteral("123-4"));
            EXPECT_EQ(d.MainTable->State(), data::dsEdit);
        });
    EXPECT_EQ(Linhas(Copias),
              QStringLiteral("123-2:15/04/2026:15/04/2026:250:22001:22001:01/03/2026:VENDA BALCAO;"
                             "123-3:15/05/2026:15/05/2026:250:22001:22001:01/03/2026:VENDA BALCAO;"
                             "123-4:14/06/2026:14/06/2026:250:22001:22001:01/03/2026:VENDA BALCAO"));
    // The copies carry neither the title's bank number nor its settlement.
    EXPECT_EQ(Linhas(QStringLiteral(
                  "SELECT NVL(NUMERO_TITULO_BANCO, '-') || NVL(TO_CHAR(VALOR_RECEBIDO), '-') || "
                  "NVL(USUARIO_BAIXA, '-') || NVL(TO_CHAR(CODIGO_TIPO_BAIXA), '-') || "
                  "NVL(TO_CHAR(CODIGO_REPRESENTANTE_BAIXA), '-') || NVL(TO_CHAR(DATA_BAIXA), '-') "
                  "FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER <> 22010")),
              QStringLiteral("------;------;------"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 33 ORDER BY NUMERO")),
              QStringLiteral("100000;100001;100002"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NUMERO_TITULO || ':' || VALOR || ':' || NUMERO_TITULO_BANCO FROM "
                                    "VELDA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = 22010")),
              QStringLiteral("123-1:250:00098765"));
    conexao->rollback();  // each installment was committed
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")), QStringLiteral("4"));
}

TEST_F(GerarParcelas, AFixedTermKeepsTheTitlesDueDate) {
    Gera([&](Parcelas& g) {
        Digita(*g.Edit1, QStringLiteral("2"));
        UserChooseItem(*g.rgPrazo, 0);
        EXPECT_TRUE(g.Label3->Visible());
        EXPECT_FALSE(g.Edit2->Visible());
        dialogs.Answer(ui::mrYes);
        UserClick(*g.B_OK);
    });
    EXPECT_EQ(Linhas(Copias),
              QStringLiteral("123-2:16/03/2026:16/03/2026:250:22001:22001:01/03/2026:VENDA BALCAO;"
                             "123-3:16/03/2026:16/03/2026:250:22001:22001:01/03/2026:VENDA BALCAO"));
}

TEST_F(GerarParcelas, RefusalsWriteNothingAndANumberInUseStopsTheRun) {
    // "No" to the question, then an empty count.
    Gera([&](Parcelas& g) {
        Digita(*g.Edit1, QStringLiteral("3"));
        dialogs.Answer(ui::mrNo);
        UserClick(*g.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("Confirma a criação das parcelas?"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        g.Edit1->SetText(QString());
        dialogs.Answer(ui::mrYes);
        UserClick(*g.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("Digite a quantidade de parcelas !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    });
    EXPECT_EQ(Linhas(Copias), QString());
    // 123-3 exists for the same client, company, species and issue date: 123-2 is written, then it stops.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, VALOR) "
        "VALUES (22011, 1, 22001, '123-3', 22001, DATE '2026-03-01', 10)"));
    conexao->commit();
    Gera([&](Parcelas& g) {
        Digita(*g.Edit1, QStringLiteral("3"));
        dialogs.Answer(ui::mrYes);
        UserClick(*g.B_OK);
        EXPECT_EQ(
            Ultima(),
            QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, "
                           "cliente, data emissão, espécie e empresa!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    });
    EXPECT_EQ(Linhas(QStringLiteral(
                  "SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER")),
              QStringLiteral("123-1;123-3;123-2"));
}

TEST_F(GerarParcelas, ATitleWithoutValueIsRefused) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = NULL"));
    conexao->commit();
    lista->Q_Titulo_Receber.Close();
    lista->Q_Titulo_Receber.Open();
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        d.b_parcela->SetEnabled(true);
        UserClick(*d.b_parcela);  // the dialog does not open
        EXPECT_EQ(Ultima(), QStringLiteral("Valor deve ser digitado !"));
        d.MainTable->Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*lista->B_Altera);
}

}  // namespace

namespace {

// "&OK" of the installments dialog, three installments, with the database failing under it at each
// statement and each commit, and with the file full. Each installment is committed on its own, so a
// failure leaves the installments written before it (with their keys in selection 33) and nothing of
// the one it hit; the error is shown. The clerk's next press on "&OK" then goes through when nothing
// stayed, as a try that never failed; when an installment stayed, it stops at the first number in
// use, as a run meeting a number in use does.
class GerarParcelasFalhasCaso : public GerarParcelas {
  protected:
    void SetUp() override {
        GerarParcelas::SetUp();
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        GerarParcelas::TearDown();
    }
    QStringList erros;
};

TEST_F(GerarParcelasFalhasCaso, OKLeavesTheInstallmentsCommittedBeforeAtEveryFailure) {
    data::testing::SaveUnderFailure s;
    s.name = "three installments of a receivable";
    s.connection = conexao.get();
    s.tables = data::testing::AllTables(*conexao);
    // The installments' keys come from the sequence: a failed try uses its numbers up.
    s.ignored = {"VELDA_FIN.TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER", "VELDA.CLAUSULA_IN.NUMERO"};
    // The keys are drawn through ProximoSequencial, whose message stands for every failure.
    s.errorTexts = {QStringLiteral("Sequence VELDA_FIN.SQ_TITULO_RECEBER não existe!")};
    s.prepare = [this] {
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        erros.clear();
        // The list back on the title, as the clerk finds it.
        data::Query& q = lista->Q_Titulo_Receber;
        q.Close();
        q.ParamByName(QStringLiteral("CHAVE"))->SetValue(22010);
        q.Open();
    };
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        Gera([&](Parcelas& g) {
            Digita(*g.Edit1, QStringLiteral("3"));
            dialogs.Answer(ui::mrYes);
            arm();
            UserClick(*g.B_OK);
            disarm();
            EXPECT_FALSE(conexao->inTransaction()) << "the failed installment left its transaction open";
        });
        return dialogs.Texts() + erros;
    };
    s.sample = 3;
    // Where the table found the first installment's failed insert keeping its transaction (and the
    // installation's write lock) open.
    s.statementsAlso = {5};
    const int casos = data::testing::RunFailureTable(s);
    EXPECT_GE(casos, 5);
    RecordProperty("failure_cases", casos);
}

}  // namespace
