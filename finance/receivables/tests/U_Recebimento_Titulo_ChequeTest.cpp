// The settlement by cheque: the settlement screen opens the cheque dialog for the marked titles; the
// cheques are entered in the cheque detail, typed or read by the serial cheque reader; "&OK" records
// one cheque settlement per title linked to every cheque when the totals agree to the cent, and
// "&Cancela" deletes the cheques again (in a goods return as well, leaving nothing pending).

#include <pty.h>
#include <unistd.h>

#include <QDate>
#include <QDir>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/tests/RecebimentoTituloTeste.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

namespace {

using Cheque = TF_Recebimento_Titulo_Cheque;
using Detalhe = TF_Recebimento_Titulo_Cheque_Detalhe;

class RecebimentoCheque : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName(QStringLiteral("FINANC1"));
        conexao->setServerClock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 10), QTime(15, 30)); };
        estacao = qgetenv("ClientName");
        qputenv("ClientName", "CAIXA01");
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC1', 1)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (22001, 'MERCADO BOM PRECO "
            "LTDA')",
            "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (22001, 'AGENTE "
            "SUL')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (22001, 'VENDAS A PRAZO')",
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BANCO URUPEMA')",
            "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, NOME) "
            "VALUES (22001, 237, '0001', 'CENTRO')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, "
            "NUMERO_CONTA, NOME, "
            "CODIGO_EMPRESA, ATIVA) VALUES (22001, 22001, '12345', 'CHEQUES MATRIZ', 1, 'S')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, "
            "NUMERO_CONTA, NOME, "
            "CODIGO_EMPRESA, ATIVA) VALUES (22002, 22001, '777', 'OUTRA CONTA', 1, 'S')",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, "
            "SEQUENCIAL_CONTA_CORRENTE, "
            "PERMITE_ALTERAR_CONTA) VALUES (3, 'CHEQUE PRE', 'C', 1, 22001, 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (3, 'FINANC1')",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (22001, 'CHQ', 'CHEQUE PRE-DATADO')",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_CHEQUE) VALUES (1, 22001)",
            "BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        Titulos({100});
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        RelogioLocal = relogio;
        if (estacao.isNull())
            qunsetenv("ClientName");
        else
            qputenv("ClientName", estacao);
        if (mestre >= 0) ::close(mestre);
        if (escravo >= 0) ::close(escravo);
        SessaoTeste::TearDown();
    }
    // The client's open titles, keys from 22001 on.
    void Titulos(const std::vector<double>& valores) {
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER"));
        for (size_t i = 0; i < valores.size(); ++i)
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                    "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, CODIGO_REPRESENTANTE, "
                    "NUMERO_TITULO, "
                    "DATA_VENCIMENTO, VALOR) VALUES (%1, 1, 1, 22001, 22001, 22001, '%2', DATE '2026-03-20', "
                    "%3)")
                    .arg(22001 + int(i))
                    .arg(QStringLiteral("500-%1").arg(i + 1))
                    .arg(valores[i], 0, 'f', 2));
        conexao->commit();
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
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

    // Shows the screen, marks every title of the client, types the cheque type and runs cheque while
    // the cheque dialog is shown.
    void Baixa(const std::function<void(Cheque&)>& cheque, bool devolucao = false,
               const std::function<void(TF_Recebimento_Titulo&)>& antes = {}) {
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        tela->devolucao = devolucao;
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            TF_Recebimento_Titulo& t = *tela;
            recebimento_teste::BuscaTitulosCliente(t, QStringLiteral("22001"));
            if (antes) antes(t);
            recebimento_teste::MarcaTodosParaBaixa(t, QStringLiteral("3"));
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque"), [&](ui::Form& f) {
                cheque(static_cast<Cheque&>(f));
                return f.ModalResult();
            });
            UserClick(*t.b_baixar);
            return int(ui::mrOk);
        });
        tela->ShowModal();
    }
    // Adds a cheque through "Adiciona": number and value typed (an empty value keeps the proposal).
    void Adiciona(Cheque& c, const QString& numero, const QString& valor,
                  const QString& vencimento = "20/04/2026", const std::function<void(Detalhe&)>& mais = {}) {
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<Detalhe&>(f);
            Digita(*d.DBEdit_Banco, QStringLiteral("237"));
            Digita(*d.DBEdit_Agencia, QStringLiteral("0001"));
            Digita(*d.DBEdit_Conta, QStringLiteral("012345"));
            Digita(*d.DBEdit_Cheque, numero);
            if (!valor.isEmpty()) Digita(*d.DBEdit_Valor, valor);
            Digita(*d.DBEdit_VencimentoOriginal, vencimento);
            UserFocus(*d.DBEdit_Portador);
            if (mais) mais(d);
            UserClick(*d.B_Grava);
            return int(ui::mrOk);
        });
        UserClick(*c.b_adiciona);
    }
    std::function<QDateTime()> relogio;
    QByteArray estacao;
    QStringList erros;
    int mestre = -1, escravo = -1;
};

TEST_F(RecebimentoCheque, ChequesMustMatchTheLinesToTheCent) {
    struct Caso {
        const char* valor;
        bool aceito;
    };
    for (const Caso& caso : {Caso{"100,004", true}, Caso{"100,01", false}}) {
        SCOPED_TRACE(caso.valor);
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CHEQUE_PRE"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE"));
        conexao->commit();
        Baixa([&](Cheque& c) {
            EXPECT_EQ(c.Label_Total->Caption(), QStringLiteral("100,00"));
            Adiciona(c, QStringLiteral("000001"), QString::fromLatin1(caso.valor));
            UserClick(*c.B_OK);
            if (!caso.aceito) {
                EXPECT_EQ(Ultima(),
                          QStringLiteral(
                              "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                              "Processamento Cancelado."));
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE")),
                          0);
                EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE")), 0);
                UserClick(*c.B_Cancela);
            }
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE")),
                  caso.aceito ? 1 : 0);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE")),
                  caso.aceito ? 1 : 0);
        // A refused settlement is cancelled: its cheque is gone again.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CHEQUE_PRE")), caso.aceito ? 1 : 0);
    }
}

TEST_F(RecebimentoCheque, ThreeTitlesAndOneChequeWriteThreeSettlementsLinkedToIt) {
    Titulos({100, 200.5, 50});
    Baixa([&](Cheque& c) {
        EXPECT_EQ(c.Edit1->Text(), QStringLiteral("12345"));
        EXPECT_EQ(c.Label_NomeConta->Caption(), QStringLiteral("CHEQUES MATRIZ"));
        EXPECT_EQ(c.Label_Total->Caption(), QStringLiteral("350,50"));
        EXPECT_TRUE(c.b_adiciona->Enabled());
        // The first cheque proposes the lines' total.
        Adiciona(c, QStringLiteral("000001"), QString(), "20/04/2026", [&](Detalhe& d) {
            EXPECT_TRUE(
                d.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Cheque_Detalhe.png")));
            ExpectCleanLayout(d);
            EXPECT_EQ(d.DBEdit_Valor->Text(), QStringLiteral("350,50"));
            EXPECT_EQ(d.Label_Empenho->Caption(), QStringLiteral("Empenho"));
            EXPECT_EQ(d.Label_NomeCliente->Caption(), QStringLiteral("MERCADO BOM PRECO LTDA"));
            EXPECT_FALSE(d.B_Porta->Visible());  // no reader
            EXPECT_TRUE(d.DBEdit_CodigoBarra->ReadOnly());
            EXPECT_FALSE(d.B_CodigoBarra->Enabled());
        });
        EXPECT_FALSE(c.b_adiciona->Enabled());
        EXPECT_EQ(c.lbTotalCheque->Caption(), QStringLiteral("350,50"));
        EXPECT_TRUE(c.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Cheque.png")));
        ExpectCleanLayout(c);
        // Changing the cheque and asking for a new one from the detail saves it and starts none.
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<Detalhe&>(f);
            Digita(*d.DBEdit_Portador, QStringLiteral("CAIXA"));
            UserClick(*d.B_Novo);
            EXPECT_NE(d.MainTable->State(), data::dsInsert);  // the new cheque was discarded
            return int(ui::mrOk);
        });
        UserClick(*c.b_modifica_cheque);
        EXPECT_EQ(c.DBGrid2->DataSource()->DataSet()->RecordCount(), 1);
        EXPECT_FALSE(c.b_adiciona->Enabled());
        UserClick(*c.B_OK);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(
        Linhas(QStringLiteral("SELECT R.SEQUENCIAL_TITULO_RECEBER || '/' || R.CODIGO_TIPO_BAIXA || '/' || "
                              "R.VALOR_BRUTO || '/' || "
                              "R.VALOR_LIQUIDO || '/' || TO_CHAR(R.DATA, 'DD/MM/YYYY') FROM "
                              "VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE R "
                              "ORDER BY 1")),
        QStringLiteral("22001/3/100/100/10/03/2026;22002/3/200,5/200,5/10/03/2026;22003/3/50/50/10/03/2026"));
    EXPECT_EQ(Conta(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE L JOIN VELDA_FIN.CHEQUE_PRE C "
                  "ON C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE "
                  "JOIN VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE R ON R.ID_RECEBIMENTO_TITULO_CHEQUE = "
                  "L.ID_RECEBIMENTO_TITULO_CHEQUE "
                  "WHERE L.ID_LINK_RECEBIMENTO_CHEQUE IS NOT NULL")),
              3);
    conexao->rollback();  // stand-alone it is committed
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE")), 3);
}

TEST_F(RecebimentoCheque, OneTitleAndThreeChequesWriteOneSettlementAndThreeLinks) {
    Baixa([&](Cheque& c) {
        Adiciona(c, QStringLiteral("000001"), QStringLiteral("40"));
        EXPECT_TRUE(c.b_adiciona->Enabled());
        // Later cheques get no proposal.
        Adiciona(c, QStringLiteral("000002"), QString(), "20/04/2026", [&](Detalhe& d) {
            EXPECT_EQ(d.DBEdit_Valor->Text(), QString());
            Digita(*d.DBEdit_Valor, QStringLiteral("35"));
        });
        Adiciona(c, QStringLiteral("000003"), QStringLiteral("25"));
        EXPECT_EQ(c.lbTotalCheque->Caption(), QStringLiteral("100,00"));
        UserClick(*c.B_OK);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE")), 1);
    EXPECT_EQ(
        Linhas(QStringLiteral(
            "SELECT C.NUMERO_CHEQUE || '/' || C.VALOR FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE L "
            "JOIN VELDA_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE ORDER BY 1")),
        QStringLiteral("000001/40;000002/35;000003/25"));
}

// Another clerk's session settles the title while this clerk enters the cheque: "&OK" is refused with
// the message after the rollback and writes no settlement row; "&Cancela" then deletes the cheque.
TEST_F(RecebimentoCheque, ATitleSettledMeanwhileByAnotherClerkRefusesOK) {
    auto outro = conexao->openSecond(QStringLiteral("FINANC2"));
    Baixa([&](Cheque& c) {
        Adiciona(c, QStringLiteral("000001"), QStringLiteral("100"));
        outro->execute(QStringLiteral(
            "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
            "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
            "VALUES (VELDA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE.NEXTVAL, 22001, 3, 100, 100, DATE '2026-03-10')"));
        UserClick(*c.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("O título 500-1 foi alterado por outro usuário. Atualize a consulta."));
        EXPECT_FALSE(conexao->inTransaction());
        UserClick(*c.B_Cancela);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || '/' || VALOR_BRUTO FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE")),
              QStringLiteral("22001/100"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CHEQUE_PRE")), 0);
}

// The real program sets no clock of its own: the cheque's due dates are checked against the computer's
// date, a past one refused with the message and a later one taken, and saving the cheque works.
TEST_F(RecebimentoCheque, WithoutATestClockTheDueDatesAreCheckedAgainstTheComputersDate) {
    RelogioLocal = nullptr;
    const QString ontem = rtl::HojeNaMaquina().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString amanha = rtl::HojeNaMaquina().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    Baixa([&](Cheque& c) {
        c.Edit1->SetText(QStringLiteral("777"));
        Adiciona(c, QStringLiteral("000011"), QString(), ontem, [&](Detalhe& d) {
            EXPECT_EQ(Ultima(), QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
            Digita(*d.DBEdit_VencimentoOriginal, amanha);
            UserFocus(*d.DBEdit_Portador);
            EXPECT_EQ(d.DBEdit_Vencimento->Text(), amanha);
            Digita(*d.DBEdit_Vencimento, ontem);
            UserFocus(*d.DBEdit_Portador);
            EXPECT_EQ(Ultima(), QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
            Digita(*d.DBEdit_Vencimento, amanha);
            UserFocus(*d.DBEdit_Portador);
        });
        UserClick(*c.B_OK);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') || ' ' || "
                                   "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM VELDA_FIN.CHEQUE_PRE "
                                   "WHERE NUMERO_CHEQUE = '000011'")),
              amanha + QLatin1Char(' ') + amanha);
}

TEST_F(RecebimentoCheque, ANewChequeRowTakesTheSettlementsDataAndTheDialogsAccount) {
    Baixa([&](Cheque& c) {
        // An unknown account number stops the insert.
        c.Edit1->SetText(QStringLiteral("4444"));
        UserClick(*c.b_adiciona);  // no detail opens (the driver refuses an unexpected form)
        EXPECT_EQ(Ultima(), QStringLiteral("Número de Conta Corrente Inválido !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(c.DBGrid2->DataSource()->DataSet()->RecordCount(), 0);
        c.Edit1->SetText(QStringLiteral("777"));
        // An initial due date before today is refused.
        Adiciona(c, QStringLiteral("000009"), QString(), "09/03/2026", [&](Detalhe& d) {
            EXPECT_EQ(Ultima(), QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
            Digita(*d.DBEdit_VencimentoOriginal, QStringLiteral("15/04/2026"));
            UserFocus(*d.DBEdit_Portador);
            EXPECT_EQ(d.DBEdit_Vencimento->Text(), QStringLiteral("15/04/2026"));
            Digita(*d.DBEdit_Portador, QStringLiteral("JOAO DA SILVA"));
        });
        UserClick(*c.B_OK);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT TIPO_PESSOA || ':' || CODIGO_EMPRESA || ':' || CODIGO_EMPRESA_LOCAL || "
                             "':' || NUMERO_COBRANCA || ':' || "
                             "TO_CHAR(DATA, 'DD/MM/YYYY') || ':' || CODIGO_CLIENTE || ':' || CODIGO_EMPENHO "
                             "|| ':' || CODIGO_REPRESENTANTE || "
                             "':' || SEQUENCIAL_CONTA_CORRENTE || ':' || SEQUENCIAL_AGENCIA || ':' || "
                             "SEQUENCIAL_ESPECIE_TITULO || ':' || "
                             "CODIGO_BANCO || ':' || CODIGO_AGENCIA || ':' || CONTA || ':' || NUMERO_CHEQUE "
                             "|| ':' || VALOR || ':' || "
                             "TO_CHAR(VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') || ':' || TO_CHAR(DATA_VENCIMENTO, "
                             "'DD/MM/YYYY') || ':' || "
                             "PORTADOR FROM VELDA_FIN.CHEQUE_PRE"))
            .toString(),
        QStringLiteral(
            "F:1:1:0:10/03/2026:22001:22001:22001:22002:22001:22001:237:0001:012345:000009:100:15/04/2026:"
            "15/04/2026:JOAO DA SILVA"));
}

TEST_F(RecebimentoCheque, ATypesAccountThatFailsItsCheckIsLeftEditableWithoutAMessage) {
    // The type may not change its account, but its own account is inactive.
    Sql(QStringLiteral(
        "UPDATE VELDA_FIN.CONTA_CORRENTE SET ATIVA = 'N' WHERE SEQUENCIAL_CONTA_CORRENTE = 22001"));
    Sql(QStringLiteral(
        "UPDATE VELDA_FIN.TIPO_BAIXA SET PERMITE_ALTERAR_CONTA = 0 WHERE CODIGO_TIPO_BAIXA = 3"));
    conexao->commit();
    Baixa([&](Cheque& c) {
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
        EXPECT_EQ(c.Edit1->Text(), QStringLiteral("12345"));
        EXPECT_FALSE(c.Edit1->ReadOnly());
        EXPECT_TRUE(c.b_conta->Enabled());
        EXPECT_EQ(c.Label_NomeConta->Caption(), QString());
        UserClick(*c.B_Cancela);
    });
    // With an active account the same type fixes it.
    Sql(QStringLiteral(
        "UPDATE VELDA_FIN.CONTA_CORRENTE SET ATIVA = 'S' WHERE SEQUENCIAL_CONTA_CORRENTE = 22001"));
    conexao->commit();
    Baixa([&](Cheque& c) {
        EXPECT_TRUE(c.Edit1->ReadOnly());
        EXPECT_FALSE(c.b_conta->Enabled());
        UserClick(*c.B_Cancela);
    });
}

TEST_F(RecebimentoCheque, CancelDeletesTheSavedChequesAndDropsTheLinesFromTheList) {
    Baixa([&](Cheque& c) {
        Adiciona(c, QStringLiteral("000001"), QStringLiteral("60"));
        Adiciona(c, QStringLiteral("000002"), QStringLiteral("40"));
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CHEQUE_PRE")), 2);
        UserClick(*c.B_Cancela);
        EXPECT_EQ(c.DBGrid1->DataSource()->DataSet()->RecordCount(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CHEQUE_PRE")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")), 1);  // the work table keeps it
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE")), 0);
}

TEST_F(RecebimentoCheque, InAGoodsReturnCancelKeepsTheReturnsWork) {
    Baixa(
        [&](Cheque& c) {
            Adiciona(c, QStringLiteral("000001"), QStringLiteral("60"));
            Adiciona(c, QStringLiteral("000002"), QStringLiteral("40"));
            UserClick(*c.B_Cancela);
        },
        true,
        [&](TF_Recebimento_Titulo&) {
            // The return's own earlier work, which stood on its own (the wizard opens no transaction).
            Sql(QStringLiteral(
                "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (22099, 'DEVOLUCAO')"));
            conexao->commit();
        });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // The cheques were committed when saved; "&Cancela" deleted them again.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CHEQUE_PRE")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 22099")),
              1);
    // Nothing is left pending: a later rollback brings no cheque back and keeps the return's work.
    EXPECT_FALSE(conexao->inTransaction());
    conexao->rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 22099")),
              1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CHEQUE_PRE")), 0);
}

TEST_F(RecebimentoCheque, InAGoodsReturnOKCommitsTheSettlementAndTheCheque) {
    Baixa(
        [&](Cheque& c) {
            Adiciona(c, QStringLiteral("000001"), QString());
            UserClick(*c.B_OK);
        },
        true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE")), 1);
    // "&OK" committed the settlement, and the cheque was committed when saved: a later rollback takes
    // neither away.
    EXPECT_FALSE(conexao->inTransaction());
    conexao->rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE")), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CHEQUE_PRE")), 1);
}

}  // namespace

namespace {

// The serial cheque reader: a pseudo-terminal stands for the port, its other end for the reader.
class LeitorCheque : public RecebimentoCheque {
  protected:
    void SetUp() override {
        RecebimentoCheque::SetUp();
        char nome[256] = {};
        ASSERT_EQ(::openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
        porta = QString::fromLatin1(nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_LEITOR_CHEQUE = 1"));
        Parametros(QStringLiteral("S"), porta);
    }
    void Parametros(const QString& tipo, const QString& p) {
        Sql(QStringLiteral("DELETE FROM VELDA_PCP.PARAMETRO_BALANCA"));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, "
                "PORTA_LEITOR, "
                "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                "CONTROLE_FLUXO_LEITOR) VALUES (1, 'CAIXA01', '%1', '%2', 9600, 8, 1.5, 'Par', 'Nenhum')")
                .arg(tipo, p));
        conexao->commit();
    }
    void Envia(const QByteArray& dados) {
        ASSERT_EQ(::write(mestre, dados.constData(), size_t(dados.size())), dados.size());
    }
    // Opens the cheque detail of a new cheque and runs detalhe in it; the cheque is saved afterwards.
    void NoDetalhe(const std::function<void(Detalhe&)>& detalhe) {
        Baixa([&](Cheque& c) {
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe"), [&](ui::Form& f) {
                detalhe(static_cast<Detalhe&>(f));
                dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
                return int(ui::mrCancel);
            });
            UserClick(*c.b_adiciona);
            UserClick(*c.B_Cancela);
        });
    }
    QString porta;
};

TEST_F(LeitorCheque, APacketOfTheReaderFillsTheCheque) {
    NoDetalhe([&](Detalhe& d) {
        EXPECT_TRUE(d.ComPort1->Connected());
        EXPECT_EQ(d.Leitor->Hint(), QStringLiteral("Leitor Ativado"));
        EXPECT_TRUE(d.B_Porta->Visible());
        // The station's parameters: 9600 baud, 8 data bits, even parity, one and a half stop bits.
        EXPECT_EQ(d.ComPort1->BaudRateAtual(), 9600);
        EXPECT_EQ(d.ComPort1->DataBitsAtual(), 8);
        // A pseudo-terminal has no parity: the port asked for it and keeps the device's own.
        EXPECT_EQ(d.ComPort1->Parity, ui::TParityBits::prEven);
        EXPECT_EQ(d.ComPort1->Recusados, QStringList{QStringLiteral("Parity")});
        EXPECT_EQ(d.ComPort1->StopBits, ui::TStopBits::sbOne5StopBits);
        EXPECT_EQ(d.ComPort1->FlowControlAtual(), ui::TFlowControl::fcNone);
        // Typing the reader's fields is not possible; the code waits for the reader.
        EXPECT_TRUE(d.DBEdit_Banco->ReadOnly());
        EXPECT_FALSE(d.b_banco->Enabled());
        EXPECT_TRUE(d.DBEdit_CodigoBarra->ReadOnly());
        EXPECT_TRUE(d.B_CodigoBarra->Enabled());
        Envia(QByteArray("\x02<237000180180000015500000123456:\x03"));
        EXPECT_TRUE(d.ComPort1->LePendente());
        data::Query& c = *d.MainTable;
        EXPECT_EQ(c.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger(), 237);
        EXPECT_EQ(c.FieldByName(QStringLiteral("BANCO"))->AsString(), QStringLiteral("BANCO URUPEMA"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("CODIGO_AGENCIA"))->AsString(), QStringLiteral("0001"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("NUMERO_CHEQUE"))->AsString(), QStringLiteral("000001"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString(), QStringLiteral("012345"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("CODIGO_BARRA"))->AsString(),
                  QStringLiteral("237000180180000015500000123456"));
        EXPECT_TRUE(d.DBEdit_VencimentoOriginal->Focused());
        // A packet that is no code line.
        Envia(QByteArray("\x02<XYZ:\x03"));
        d.ComPort1->LePendente();
        EXPECT_EQ(Ultima(), QStringLiteral("Erro na leitura do cheque!"));
        // "Configurar" changes the port's settings and opens it again.
        dialogs.OnModal(QStringLiteral("TF_ConfiguraPorta"), [&](ui::Form& f) {
            EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath("TF_ConfiguraPorta.png")));
            ExpectCleanLayout(f);
            f.Find<ui::ComboBox>(QStringLiteral("Velocidade"))->SetItemIndex(1);
            return int(ui::mrOk);
        });
        UserClick(*d.B_Porta);
        EXPECT_TRUE(d.ComPort1->Connected());
        EXPECT_EQ(d.ComPort1->BaudRateAtual(), 4800);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(LeitorCheque, APortThatCannotOpenLeavesTypingPossible) {
    Parametros(QStringLiteral("S"), QStringLiteral("/dev/corvana-sem-leitor"));
    NoDetalhe([&](Detalhe& d) {
        EXPECT_EQ(
            Ultima(),
            QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\r"
                           "Verifique as suas configurações no cadastro de parâmetros ou no botão \"Leitor\" "
                           "desta Tela!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_FALSE(d.ComPort1->Connected());
        EXPECT_EQ(d.Leitor->Hint(), QStringLiteral("Leitor Desativado"));
        EXPECT_FALSE(d.DBEdit_CodigoBarra->ReadOnly());
        EXPECT_FALSE(d.B_CodigoBarra->Enabled());
    });
}

TEST_F(LeitorCheque, ATypedCodeIsReadAndCountedWithoutItsSeparators) {
    Parametros(QStringLiteral("L"), QString());
    struct Caso {
        const char* digitado;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"23700018018000001550000012345", "Quantidade de caracteres inválida para o código de barras !"},
        {"<23700018<0180000015>500000123456:", nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        NoDetalhe([&](Detalhe& d) {
            EXPECT_FALSE(d.ComPort1->Connected());  // "L" opens no port
            EXPECT_FALSE(d.DBEdit_CodigoBarra->ReadOnly());
            EXPECT_FALSE(d.B_CodigoBarra->Enabled());
            const int antes = dialogs.Texts().size();
            Digita(*d.DBEdit_CodigoBarra, QString::fromLatin1(caso.digitado));
            UserFocus(*d.DBEdit_Portador);
            if (caso.mensagem) {
                EXPECT_EQ(Ultima(), QString::fromUtf8(caso.mensagem));
                EXPECT_TRUE(d.DBEdit_CodigoBarra->Focused());
            } else {
                EXPECT_EQ(dialogs.Texts().size(), antes);
                EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("CODIGO_BARRA"))->AsString(),
                          QStringLiteral("237000180180000015500000123456"));
                EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString(),
                          QStringLiteral("012345"));
            }
        });
    }
}

}  // namespace

namespace {

// "&OK" of the cheque dialog with the database failing under it at each statement and each commit it
// issues, and with the file full: the settlements and their links are one transaction, so a failure
// leaves only the cheque the detail had saved on its own; the error is shown, the dialog stays open
// with nothing pending, "&Cancela" deletes the cheque again, and the clerk's next try settles both
// titles as a try that never failed.
class RecebimentoChequeFalhasCaso : public RecebimentoCheque {};

TEST_F(RecebimentoChequeFalhasCaso, OKLeavesTheSavedChequeOnlyAtEveryFailureAndTheNextTrySettles) {
    Titulos({100, 50});
    data::testing::SaveUnderFailure s;
    s.name = "settling two titles by one cheque";
    s.connection = conexao.get();
    s.tables = data::testing::AllTables(*conexao);
    // Keys drawn from the sequences: a failed try uses its numbers up.
    s.ignored = {"VELDA_FIN.CHEQUE_PRE.SEQUENCIAL_CHEQUE_PRE", "ID_RECEBIMENTO_TITULO_CHEQUE",
                 "VELDA_FIN.LINK_RECEBIMENTO_CHEQUE.ID_LINK_RECEBIMENTO_CHEQUE",
                 "VELDA_FIN.LINK_RECEBIMENTO_CHEQUE.SEQUENCIAL_CHEQUE_PRE"};
    // The settlements' keys are drawn through ProximoSequencial, whose message stands for every failure.
    s.errorTexts = {QStringLiteral("Sequence VELDA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE não existe!")};
    s.prepare = [this] {
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        erros.clear();
    };
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        // As Baixa does; the cheque dialog is not shown when a settlement that stayed left no open title.
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        dialogs.OnEveryModal(QStringLiteral("TF_Recebimento_Titulo_Cheque"), [&](ui::Form& f) {
            auto& c = static_cast<Cheque&>(f);
            Adiciona(c, QStringLiteral("000001"), QString());
            arm();
            UserClick(*c.B_OK);
            disarm();
            if (c.ModalResult() == ui::mrOk) return c.ModalResult();
            EXPECT_FALSE(conexao->inTransaction()) << "the failed settlement left its transaction open";
            UserClick(*c.B_Cancela);
            return c.ModalResult();
        });
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            TF_Recebimento_Titulo& t = *tela;
            recebimento_teste::BuscaTitulosCliente(t, QStringLiteral("22001"));
            recebimento_teste::MarcaTodosParaBaixa(t, QStringLiteral("3"));
            UserClick(*t.b_baixar);
            return int(ui::mrOk);
        });
        tela->ShowModal();
        return dialogs.Texts() + erros;
    };
    s.sample = 3;
    const int casos = data::testing::RunFailureTable(s);
    EXPECT_GE(casos, 5);
    RecordProperty("failure_cases", casos);
}

}  // namespace
