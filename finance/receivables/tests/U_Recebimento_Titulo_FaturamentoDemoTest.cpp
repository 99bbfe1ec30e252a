// The day's invoicing on the demo installation and its titles on the cash side: the loading lists are
// invoiced as the invoicing screen does, the settlement screen finds each title by its key, and list
// 5030's title is settled in part by a post-dated cheque and for its rest by bank, as a clerk does. The
// title itself then tells what was received, when, how and by whom; every settlement row and the bank
// movement carry their user (and the rows their moment).

#include <QDate>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

namespace {

class FaturamentoDemo : public ui::testing::UiTest {
  protected:
    FaturamentoDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~FaturamentoDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao->setUserName(QStringLiteral("DEMO"));
        // The day's invoicing: the lists of company 1 (document manager) and company 14 (components).
        conexao->execute(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5030); "
                                        "VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(11010); COMMIT; END;"));
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
        conexao->commit();
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        ui::testing::UiTest::TearDown();
    }
    QString Valor(const QString& sql) { return conexao->selectValue(sql).toString(); }
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    // The settlement screen stand-alone on the title's company, with its key collected.
    void Mostra(int empresa, const QString& chave, const std::function<void(TF_Recebimento_Titulo&)>& passo) {
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            TF_Recebimento_Titulo& t = *tela;
            t.DBLookupComboBox1->SetKeyValue(empresa);
            t.DBLookupComboBox3->SetKeyValue(empresa);
            UserType(*t.Edit1, chave);
            UserFocus(*t.Edit3);
            passo(t);
            return int(ui::mrOk);
        });
        tela->ShowModal();
    }
    static void Digita(ui::Control& c, const QString& texto) {
        UserFocus(c);
        c.SetText(QString());
        UserType(c, texto);
    }
    // The title's own settlement columns: received value, settlement date (today or empty), type, user.
    QString Baixa(const QString& chave) {
        return Valor(QStringLiteral("SELECT NVL(TO_CHAR(VALOR_RECEBIDO, 'FM9990.00'), '-') || '|' || "
                                    "DECODE(DATA_BAIXA, NULL, '-', TRUNC(SYSDATE), 'hoje', TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY')) "
                                    "|| '|' || NVL(TO_CHAR(CODIGO_TIPO_BAIXA), '-') || '|' || NVL(USUARIO_BAIXA, '-') "
                                    "FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(chave));
    }
    std::shared_ptr<hostdb::Connection> conexao;
    QStringList erros;
};

}  // namespace

TEST_F(FaturamentoDemo, TheSettlementScreenFindsEveryInvoicedTitleByItsKey) {
    data::Query q(&Data_Base(), "Q_Faturados");
    q.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA FROM VELDA_FIN.TITULO_RECEBER T "
        "JOIN VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA "
        "WHERE S.SEQUENCIAL_ROMANEIO IN (5030, 11010) ORDER BY 1"));
    q.Open();
    std::vector<std::pair<QString, int>> titulos;
    for (q.First(); !q.Eof(); q.Next()) titulos.emplace_back(q.Fields(0)->AsString(), q.Fields(1)->AsInteger());
    q.Close();
    ASSERT_EQ(titulos.size(), 2u) << "one title for each list's one order";
    for (const auto& [chave, empresa] : titulos) {
        SCOPED_TRACE(chave.toStdString());
        // As the demo's own titles: its company as local, the duplicate species (DM) with its key, the
        // order's representative, invoicing as origin.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CASE WHEN T.CODIGO_EMPRESA_LOCAL = T.CODIGO_EMPRESA THEN 'local' END || '|' || "
                                       "T.CODIGO_ESPECIE || '/' || T.SEQUENCIAL_ESPECIE_TITULO || '|' || "
                                       "CASE WHEN NVL(T.CODIGO_REPRESENTANTE, -1) = NVL(P.CODIGO_REPRESENTANTE, -1) "
                                       "THEN 'representante do pedido' END || '|' || T.ORIGEM "
                                       "FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_MAT.NOTA_SAIDA S "
                                       "ON S.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA JOIN VELDA_VEN.PEDIDO P "
                                       "ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO WHERE T.SEQUENCIAL_TITULO_RECEBER = %1")
                            .arg(chave)),
                  QStringLiteral("local|DM/1|representante do pedido|F"));
        dialogs.ClearCalls();
        Mostra(empresa, chave, [&](TF_Recebimento_Titulo& t) {
            EXPECT_EQ(Ultima(), QString()) << "no \"inexistente\" for a title of the day";
            ASSERT_TRUE(t.Q_Titulo_Aberto.Active());
            ASSERT_EQ(t.Q_Titulo_Aberto.RecordCount(), 1);
            EXPECT_EQ(t.Q_Titulo_Aberto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsString(), chave);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FaturamentoDemo, AnInvoicedTitleSettledByChequeInPartThenByBankTellsWhatWhenHowAndByWhom) {
    const QString chave = Valor(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_MAT.NOTA_SAIDA S "
        "ON S.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA WHERE S.SEQUENCIAL_ROMANEIO = 5030"));
    ASSERT_FALSE(chave.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(VALOR, 'FM9990.00') FROM VELDA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = ") + chave),
              QStringLiteral("348.90"));
    EXPECT_EQ(Baixa(chave), QStringLiteral("-|-|-|-"));
    const QString vencimento = rtl::HojeNaMaquina().addDays(20).toString(QStringLiteral("dd/MM/yyyy"));

    // 100,00 of it by a post-dated cheque (type 22001 of the matrix's account): the line lowered to 100,00.
    Mostra(1, chave, [&](TF_Recebimento_Titulo& t) {
        UserType(*t.Edit3, QStringLiteral("22001"));
        UserFocus(*t.Edit1);
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque"), [&](ui::Form& f) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& g) {
                auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(g);
                Digita(*d.DBEdit1, QStringLiteral("100,00"));
                UserFocus(*d.DBEdit6);
                UserClick(*d.B_Grava);
                return int(ui::mrOk);
            });
            UserClick(*c.b_modifica);
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe"), [&](ui::Form& g) {
                auto& d = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(g);
                EXPECT_EQ(d.DBEdit_Valor->Text(), QStringLiteral("100,00"));
                Digita(*d.DBEdit_Banco, QStringLiteral("237"));
                Digita(*d.DBEdit_Agencia, QStringLiteral("0001"));
                Digita(*d.DBEdit_Conta, QStringLiteral("012345"));
                Digita(*d.DBEdit_Cheque, QStringLiteral("000501"));
                Digita(*d.DBEdit_VencimentoOriginal, vencimento);
                UserFocus(*d.DBEdit_Portador);
                UserClick(*d.B_Grava);
                return int(ui::mrOk);
            });
            UserClick(*c.b_adiciona);
            UserClick(*c.B_OK);
            return c.ModalResult();
        });
        UserClick(*t.b_baixar);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Received in part: what was received, and still open for its rest (no date, type or user yet).
    EXPECT_EQ(Baixa(chave), QStringLiteral("100.00|-|-|-"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(VALOR_ABERTO, 'FM9990.00') FROM VELDA_FIN.V_TITULO_RECEBER_ABERTO "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = ") + chave),
              QStringLiteral("248.90"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO || '|' || DECODE(TRUNC(DATA_CRIACAO), TRUNC(SYSDATE), 'hoje', '-') "
                                   "FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = ") +
                        chave),
              QStringLiteral("DEMO|hoje"));

    // The rest by bank (type 16610, the matrix's movement account): the line proposes the 248,90 open.
    dialogs.ClearCalls();
    Mostra(1, chave, [&](TF_Recebimento_Titulo& t) {
        EXPECT_EQ(Ultima(), QString()) << "a title settled in part is still found";
        UserType(*t.Edit3, QStringLiteral("16610"));
        UserFocus(*t.Edit1);
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco"), [&](ui::Form& f) {
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            EXPECT_EQ(b.Label9->Caption(), QStringLiteral("248,90"));
            UserClick(*b.B_OK);
            return b.ModalResult();
        });
        UserClick(*t.b_baixar);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Settled: the whole value received, today, by the bank type, by the clerk.
    EXPECT_EQ(Baixa(chave), QStringLiteral("348.90|hoje|16610|DEMO"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT R.USUARIO || '|' || DECODE(TRUNC(R.DATA_CRIACAO), TRUNC(SYSDATE), 'hoje', '-') "
                                   "|| '|' || TO_CHAR(R.VALOR_BRUTO, 'FM9990.00') || '|' || M.USUARIO || '|' || M.ORIGEM "
                                   "FROM VELDA_FIN.RECEBIMENTO_TITULO R JOIN VELDA_FIN.MOVIMENTO_BANCARIO M "
                                   "ON M.SEQUENCIAL_MOVIMENTO = R.SEQUENCIAL_MOVIMENTO_BANCARIO "
                                   "WHERE R.SEQUENCIAL_TITULO_RECEBER = ") +
                        chave),
              QStringLiteral("DEMO|hoje|248.90|DEMO|R"));
    // And no longer offered for settlement.
    dialogs.ClearCalls();
    Mostra(1, chave, [&](TF_Recebimento_Titulo&) {
        EXPECT_EQ(Ultima(), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    });
}

// The screens of the cash side that take today from the workstation's clock run on the computer's date
// when no test clock is set (the cheque detail has its own case in the cheque tests).
TEST_F(FaturamentoDemo, WithoutATestClockTheScreensTakeTheComputersDate) {
    struct Volta {
        std::function<QDateTime()> relogio = RelogioLocal;
        ~Volta() { RelogioLocal = relogio; }
    } volta;
    RelogioLocal = nullptr;
    struct Caso {
        const char* tela;
        std::function<QDate()> hoje;  // shows the screen as a clerk opens it and reads the date it proposes
    };
    const Caso casos[] = {
        {"TF_Recebimento_Titulo",  // the settlement's base date
         [this] {
             std::unique_ptr<TF_Recebimento_Titulo> t(CriaForm<TF_Recebimento_Titulo>(nullptr));
             QDate d;
             dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
                 d = t->DataBase->Date();
                 return int(ui::mrOk);
             });
             t->ShowModal();
             return d;
         }},
        {"TF_Instrucao_Titulo",  // the period proposed when it is switched on
         [this] {
             std::unique_ptr<TF_Instrucao_Titulo> t(CriaForm<TF_Instrucao_Titulo>(nullptr));
             QDate d;
             dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form&) {
                 if (!t->CheckBox1->Checked()) UserClick(*t->CheckBox1);
                 d = t->DataFinal->Date();
                 EXPECT_EQ(t->DataInicial->Date(), d);
                 return int(ui::mrOk);
             });
             t->ShowModal();
             return d;
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tela);
        EXPECT_EQ(k.hoje(), rtl::HojeNaMaquina());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}
