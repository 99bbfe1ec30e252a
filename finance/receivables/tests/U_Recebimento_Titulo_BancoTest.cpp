// The settlement by bank: the settlement screen opens the bank dialog for the marked titles; "&OK"
// records one movement and one settlement row per title, its checks refuse and write nothing; in a
// goods return the dialog commits its own work as stand-alone and leaves nothing pending.

#include <QDate>
#include <QDir>

#include "core/U_Biblioteca.h"
#include "core/U_PesquisaGlobal.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/tests/RecebimentoTituloTeste.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

class RecebimentoBanco : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName(QStringLiteral("FINANC1"));
        conexao->setServerClock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 10), QTime(15, 30)); };
        const char* linhas[] = {
            "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE, CODIGO_HISTORICO_RECEBIMENTO) "
            "VALUES (1, 'MATRIZ', 1, 16601)",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC1', 1)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (16601, 'MERCADO BOM PRECO LTDA')",
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (16601, 'BANCO URUPEMA')",
            "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, NOME) "
            "VALUES (16601, 16601, '0450', 'CENTRO')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, "
            "CODIGO_EMPRESA, ATIVA) VALUES (16601, 16601, '12345', 'MOVIMENTO MATRIZ', 1, 'S')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, "
            "CODIGO_EMPRESA, ATIVA) VALUES (16602, 16601, '99999', 'CONTA ENCERRADA', 1, 'N')",
            "INSERT INTO VELDA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', 'DEPOSITO', 'C')",
            "INSERT INTO VELDA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('CHQ', 'CHEQUE', 'D')",
            "INSERT INTO VELDA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
            "PERMITE_ALTERAR_ESPECIE) VALUES (16601, 'RECEBIMENTO DE TITULOS', 'DEP', 0)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE, "
            "PERMITE_ALTERAR_CONTA, CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_HISTORICO) "
            "VALUES (2, 'BANCO', 'B', 1, 16601, 1, 16601, 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (2, 'FINANC1')",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) VALUES (16601, 1, 1, 16601, '100-1', DATE '2026-03-20', 1000)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) VALUES (16602, 1, 1, 16601, '100-2', DATE '2026-04-20', 250.5)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // The first column of every row, joined by ";".
    QString Linhas(const QString& sql) {
        data::Query q(&Data_Base(), "Q_Linhas");
        q.SQL().SetText(sql);
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
        return l.join(u';');
    }
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }

    // Shows the screen (stand-alone unless devolucao), marks both titles of the client, types B and
    // runs banco while the bank dialog is shown.
    void Baixa(const std::function<int(TF_Recebimento_Titulo_Banco&)>& banco, bool devolucao = false,
               const std::function<void(TF_Recebimento_Titulo&)>& depois = {}) {
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        tela->devolucao = devolucao;
        if (devolucao) {
            tela->Q_Local.Close();
            tela->Q_Local.SQL().SetText(tela->Q_Empresa.SQL().Text());
            tela->Q_Local.Open();
            tela->DBLookupComboBox1->SetKeyValue(0);
            tela->DBLookupComboBox3->SetKeyValue(0);
            tela->DataBase->SetDate(QDate(2026, 3, 10));
            tela->ComboBox1->SetItemIndex(2);
            tela->ComboBox1Change(*tela->ComboBox1);
            tela->Edit2->SetText(QStringLiteral("16601"));
        }
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            TF_Recebimento_Titulo& t = *tela;
            if (!devolucao) recebimento_teste::BuscaTitulosCliente(t, QStringLiteral("16601"));
            recebimento_teste::MarcaTodosParaBaixa(t, QStringLiteral("2"));
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco"),
                            [&](ui::Form& f) { return banco(static_cast<TF_Recebimento_Titulo_Banco&>(f)); });
            UserClick(*t.b_baixar);
            if (depois) depois(t);
            return int(ui::mrOk);
        });
        tela->ShowModal();
    }
    std::function<QDateTime()> relogio;
    QStringList erros;
};

TEST_F(RecebimentoBanco, MarkedTitlesBecomeOneMovementAndASettlementRowEach) {
    Baixa(
        [&](TF_Recebimento_Titulo_Banco& b) {
            EXPECT_TRUE(b.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Banco.png")));
            ExpectCleanLayout(b);
            // What the screen proposes: the base date, the total of the nets, "DIVERSOS" for two titles,
            // the company's history with its species, the type's account and the company's index.
            EXPECT_EQ(b.DateEdit1->Date(), QDate(2026, 3, 10));
            EXPECT_EQ(b.Label9->Caption(), QStringLiteral("1.250,50"));
            EXPECT_EQ(b.Edit7->Text(), QStringLiteral("DIVERSOS"));
            EXPECT_EQ(b.Edit5->Text(), QStringLiteral("16601"));
            EXPECT_EQ(b.Label_Historico->Caption(), QStringLiteral("RECEBIMENTO DE TITULOS"));
            EXPECT_EQ(b.Edit6->Text(), QStringLiteral("DEP"));
            EXPECT_TRUE(b.Edit6->ReadOnly());  // the history does not allow another species
            EXPECT_EQ(b.Edit1->Text(), QStringLiteral("12345"));
            EXPECT_EQ(b.Label_NomeConta->Caption(), QStringLiteral("MOVIMENTO MATRIZ"));
            EXPECT_EQ(b.Label_NomeBanco->Caption(), QStringLiteral("BANCO URUPEMA"));
            EXPECT_EQ(b.Label14->Caption(), QStringLiteral("REAL"));
            EXPECT_EQ(b.operacao, QStringLiteral("N"));
            EXPECT_EQ(b.DBGrid1->DataSource()->DataSet()->RecordCount(), 2);
            UserClick(*b.B_OK);
            return int(ui::mrOk);
        },
        false,
        [&](TF_Recebimento_Titulo& t) { EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 0); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE || ':' || ORIGEM || ':' || VALOR || ':' || DOCUMENTO || ':' || "
                                   "CODIGO_HISTORICO || ':' || CODIGO_ESPECIE_MOVIMENTO || ':' || CODIGO_EMPRESA || ':' || "
                                   "TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM VELDA_FIN.MOVIMENTO_BANCARIO"))
                  .toString(),
              QStringLiteral("16601:R:1250,5:DIVERSOS:16601:DEP:1:10/03/2026 00:00"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT R.SEQUENCIAL_TITULO_RECEBER || '/' || R.VALOR_BRUTO || '/' || R.VALOR_LIQUIDO || "
                                    "'/' || R.CODIGO_TIPO_BAIXA FROM VELDA_FIN.RECEBIMENTO_TITULO R JOIN VELDA_FIN.MOVIMENTO_BANCARIO M "
                                    "ON M.SEQUENCIAL_MOVIMENTO = R.SEQUENCIAL_MOVIMENTO_BANCARIO ORDER BY 1")),
              QStringLiteral("16601/1000/1000/2;16602/250,5/250,5/2"));
    // Stand-alone the settlement is committed.
    conexao->rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")), 2);
}

// Two clerks propose the same titles; the other clerk's session settles title 100-1 by bank first. This
// clerk's "&OK" is refused with the message after its transaction is rolled back: no movement and no
// settlement row of it, and title 100-1 is settled once, for its value.
TEST_F(RecebimentoBanco, ATitleSettledMeanwhileByAnotherClerkRefusesTheWholeSettlement) {
    auto outro = conexao->openSecond(QStringLiteral("FINANC2"));
    Baixa([&](TF_Recebimento_Titulo_Banco& b) {
        EXPECT_EQ(b.Label9->Caption(), QStringLiteral("1.250,50"));
        outro->execute(QStringLiteral(
            "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, ORIGEM, "
            "CODIGO_EMPRESA) VALUES (VELDA_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL, 16601, DATE '2026-03-10', 1000, 'R', 1)"));
        outro->execute(QStringLiteral(
            "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
            "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
            "SELECT VELDA_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL, MAX(SEQUENCIAL_MOVIMENTO), 16601, 2, 1000, 1000, DATE '2026-03-10' "
            "FROM VELDA_FIN.MOVIMENTO_BANCARIO"));
        UserClick(*b.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("O título 100-1 foi alterado por outro usuário. Atualize a consulta."));
        EXPECT_FALSE(conexao->inTransaction());
        UserClick(*b.B_Cancela);
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 1);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || '/' || VALOR_BRUTO FROM VELDA_FIN.RECEBIMENTO_TITULO "
                                    "ORDER BY 1")),
              QStringLiteral("16601/1000"));
}

TEST_F(RecebimentoBanco, TheChecksOfOKRefuseAndWriteNothing) {
    Baixa([&](TF_Recebimento_Titulo_Banco& b) {
        // An inactive account.
        b.Edit1->SetText(QStringLiteral("99999"));
        UserClick(*b.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("Número de Conta Corrente Inválido !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        b.Edit1->SetText(QStringLiteral("12345"));
        // No history.
        b.Edit5->SetText(QString());
        UserClick(*b.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("Falta Dados !"));
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 0);
        // Leaving the history field empty tells it.
        UserFocus(*b.Edit5);
        UserFocus(*b.Edit7);
        EXPECT_EQ(Ultima(), QStringLiteral("Histórico Inexistente !"));
        EXPECT_EQ(b.Label_Historico->Caption(), QStringLiteral("-"));
        UserClick(*b.B_Cancela);
        return int(ui::mrCancel);
    });
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")), 0);
}

TEST_F(RecebimentoBanco, TheMovementsOwnKeyIsItsDocumentOncePerAccountAndSpecies) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET GERA_DOC_SEQUENCIAL_BANCARIO = 1"));
    // The key to be drawn (1) is already the document of another movement of the account and species.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO, "
                       "CODIGO_ESPECIE_MOVIMENTO, VALOR) VALUES (16690, 16601, '1', 'DEP', 10)"));
    conexao->commit();
    Baixa([&](TF_Recebimento_Titulo_Banco& b) {
        EXPECT_EQ(b.Edit7->Text(), QStringLiteral("1"));
        UserClick(*b.B_OK);
        EXPECT_EQ(Ultima(), QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 1);
        b.Edit7->SetText(QStringLiteral("DEP-77"));
        UserClick(*b.B_OK);
        return int(ui::mrOk);
    });
    // Stored under the key drawn when the dialog opened, whatever the document typed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO || ':' || DOCUMENTO FROM VELDA_FIN.MOVIMENTO_BANCARIO "
                                   "WHERE SEQUENCIAL_MOVIMENTO <> 16690"))
                  .toString(),
              QStringLiteral("1:DEP-77"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1")), 2);
}

TEST_F(RecebimentoBanco, AFailingSettlementRowLeavesNoMovementAndNoRow) {
    // The settlement rows' next key is taken already.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                       "SEQUENCIAL_TITULO_RECEBER) VALUES (1, 16699, 16699)"));
    conexao->commit();
    Baixa([&](TF_Recebimento_Titulo_Banco& b) {
        UserClick(*b.B_OK);
        EXPECT_EQ(erros.size(), 1);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 0);
        // The lines are still there to try again.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1")), 2);
        UserClick(*b.B_Cancela);
        return int(ui::mrCancel);
    });
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")), 1);
}

TEST_F(RecebimentoBanco, InAGoodsReturnTheDialogCommitsItsOwnWorkAndKeepsTheReturnsEarlierWork) {
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "OK" : "Cancela");
        erros.clear();
        // The return's own earlier work, which stood on its own (the wizard opens no transaction).
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (16642, 'PENDENTE')"));
        conexao->commit();
        Baixa(
            [&](TF_Recebimento_Titulo_Banco& b) {
                if (!confirma) {
                    // A line taken out, then the dialog given up.
                    dialogs.Answer(ui::mrYes);
                    UserClick(*b.b_exclui);
                    EXPECT_EQ(b.Label9->Caption(), QStringLiteral("250,50"));
                    UserClick(*b.B_Cancela);
                    return int(ui::mrCancel);
                }
                UserClick(*b.B_OK);
                return int(ui::mrOk);
            },
            true);
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        // Nothing is left pending for the return: "Exclui" and "&OK" committed, "&Cancela" rolled back
        // what was open.
        EXPECT_FALSE(conexao->inTransaction());
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 16642")), 1);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")), confirma ? 2 : 0);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")), confirma ? 1 : 0);
        // A later rollback takes neither the dialog's work nor the return's earlier work away; the
        // deleted line stays deleted.
        conexao->rollback();
        EXPECT_EQ(
            Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 16642")), 1);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO")),
                  confirma ? 2 : 0);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")),
                  confirma ? 1 : 0);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")), confirma ? 2 : 1);
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 16642"));
        conexao->commit();
    }
}

TEST_F(RecebimentoBanco, MarkedTitlesAreDrawnWhiteOnTheSelection) {
    std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
    dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
        TF_Recebimento_Titulo& t = *tela;
        recebimento_teste::BuscaTitulosCliente(t, QStringLiteral("16601"));
        UserType(*t.Edit3, QStringLiteral("2"));
        UserFocus(*t.Edit2);
        t.Q_Titulo_Aberto.Last();
        t.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        // The grid has no focus: the marked row still shows white over the selection colour.
        const ui::GridCanvas marcado = t.DBGrid3->Core()->CellCanvas(1, 0);
        const ui::GridCanvas outro = t.DBGrid3->Core()->CellCanvas(0, 0);
        EXPECT_EQ(marcado.Font.Color, ui::clWhite);
        EXPECT_EQ(marcado.Brush.Color, ui::clHighlight);
        EXPECT_NE(outro.Font.Color, ui::clWhite);
        // A column title sorts the list by it.
        t.DBGrid3->OnTitleClick(t.DBGrid3->Columns[6]);  // "Valor"
        t.Q_Titulo_Aberto.First();
        EXPECT_EQ(t.Q_Titulo_Aberto.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), QStringLiteral("100-2"));
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 2);
        return int(ui::mrOk);
    });
    tela->ShowModal();
}

}  // namespace

namespace {

// Cheques: "Baixar" with a cheque type lists only the cheques entered from then on, a new cheque row
// takes the settlement's company, base date, species and representative, and the cheque dialog (not
// built) answers Cancel; the conversion dialog likewise.
TEST_F(RecebimentoBanco, ANewChequeRowTakesTheSettlementsDefaults) {
    const char* linhas[] = {
        "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'CHEQUE PRE', 'C', 1)",
        "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (7, 'CONVERSAO', 'V', 1)",
        "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (6, 'FINANC1')",
        "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (7, 'FINANC1')",
        "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (16660, 'CH', 'CHEQUE')",
        "UPDATE VELDA_FIN.PARAMETROS SET SEQUENCIAL_ESPECIE_CHEQUE = 16660",
        "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 16670",
        // A cheque of the same day entered before: not listed.
        "INSERT INTO VELDA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, DATA, VALOR) VALUES (0, 1, DATE '2026-03-10', 50)",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    conexao->commit();
    std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
    dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
        TF_Recebimento_Titulo& t = *tela;
        recebimento_teste::BuscaTitulosCliente(t, QStringLiteral("16601"));
        recebimento_teste::MarcaTodosParaBaixa(t, QStringLiteral("6"));
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque"), [](ui::Form& f) {
            UserClick(*f.Find<ui::SpeedButton>(QStringLiteral("B_Cancela")));
            return int(ui::mrCancel);
        });
        UserClick(*t.b_baixar);
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        // The dialog was cancelled: no cheque, no settlement; the titles are still open.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CHEQUE_PRE")), 1);
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 2);
        // "Baixar" drew 1 from the cheque sequence: the list shows the cheques from then on.
        EXPECT_TRUE(t.Q_Cheque_Pre.Active());
        EXPECT_EQ(t.Q_Cheque_Pre.RecordCount(), 0);
        t.Q_Recebimento_Titulo.Open();
        t.Q_Cheque_Pre.Append();
        EXPECT_EQ(t.v_total_cheques_inserido, 0);
        data::Query& c = t.Q_Cheque_Pre;
        EXPECT_EQ(c.FieldByName("TIPO_PESSOA")->AsString(), QStringLiteral("F"));
        EXPECT_EQ(c.FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
        EXPECT_EQ(c.FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
        EXPECT_EQ(c.FieldByName("NUMERO_COBRANCA")->AsInteger(), 0);
        EXPECT_EQ(c.FieldByName("DATA")->AsDateTime().date(), QDate(2026, 3, 10));
        EXPECT_EQ(c.FieldByName("SEQUENCIAL_CHEQUE_PRE")->AsInteger(), 2);
        EXPECT_EQ(c.FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 16670);
        EXPECT_EQ(c.FieldByName("CODIGO_ESPECIE")->AsString(), QStringLiteral("CH"));
        EXPECT_EQ(c.FieldByName("DESCRICAO_ESPECIE")->AsString(), QStringLiteral("CHEQUE"));
        // Posting finds the agency within its bank and the species by its code.
        c.FieldByName("CODIGO_BANCO")->SetAsInteger(16601);
        c.FieldByName("CODIGO_AGENCIA")->SetAsString(QStringLiteral("0450"));
        c.FieldByName("NUMERO_CHEQUE")->SetAsString(QStringLiteral("000123"));
        c.FieldByName("VALOR")->SetAsFloat(250.5);
        c.Post();
        c.ApplyUpdates();
        c.CommitUpdates();
        EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_AGENCIA || ':' || SEQUENCIAL_ESPECIE_TITULO || ':' || "
                                       "TO_CHAR(DATA, 'DD/MM/YYYY') FROM VELDA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = 2"))
                      .toString(),
                  QStringLiteral("16601:16660:10/03/2026"));
        t.Q_Cheque_Pre.Append();
        EXPECT_EQ(t.v_total_cheques_inserido, 1);
        t.Q_Cheque_Pre.Cancel();
        // So is the conversion dialog.
        recebimento_teste::MarcaTodosParaBaixa(t, QStringLiteral("7"));
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Conversao"), [](ui::Form& f) {
            UserClick(*f.Find<ui::SpeedButton>(QStringLiteral("B_Cancela")));
            return int(ui::mrCancel);
        });
        UserClick(*t.b_baixar);
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 2);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA")), 0);
        return int(ui::mrOk);
    });
    tela->ShowModal();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

}  // namespace

namespace {

// "&OK" of the bank dialog with the database failing under it at each statement and each commit it
// issues, and with the file full: the settlement is one transaction, so a failure leaves nothing of it
// (the titles still open), the error is shown, and the clerk's next try settles both titles as a try
// that never failed.
class RecebimentoBancoFalhasCaso : public RecebimentoBanco {};

TEST_F(RecebimentoBancoFalhasCaso, OKLeavesNothingAtEveryFailureAndTheNextTrySettles) {
    data::testing::SaveUnderFailure s;
    s.name = "settling two titles by bank";
    s.connection = conexao.get();
    s.tables = data::testing::AllTables(*conexao);
    // Keys drawn from the sequences: a failed try uses its numbers up.
    s.ignored = {"VELDA_FIN.MOVIMENTO_BANCARIO.SEQUENCIAL_MOVIMENTO", "VELDA_FIN.RECEBIMENTO_TITULO.ID_RECEBIMENTO_TITULO",
                 "VELDA_FIN.RECEBIMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO"};
    // The movement's key is drawn through ProximoSequencial, whose message stands for every failure.
    s.errorTexts = {QStringLiteral("Sequence VELDA_FIN.SQ_MOVIMENTO_BANCARIO não existe!")};
    s.prepare = [this] {
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        erros.clear();
    };
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        // As Baixa does; the bank dialog is not shown when a settlement that stayed left no open title.
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        dialogs.OnEveryModal(QStringLiteral("TF_Recebimento_Titulo_Banco"), [&arm, &disarm](ui::Form& f) {
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            arm();
            UserClick(*b.B_OK);
            disarm();
            if (b.ModalResult() == ui::mrOk) return int(ui::mrOk);
            UserClick(*b.B_Cancela);
            return int(ui::mrCancel);
        });
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            TF_Recebimento_Titulo& t = *tela;
            recebimento_teste::BuscaTitulosCliente(t, QStringLiteral("16601"));
            recebimento_teste::MarcaTodosParaBaixa(t, QStringLiteral("2"));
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
