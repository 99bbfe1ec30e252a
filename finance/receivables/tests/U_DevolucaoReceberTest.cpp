// The receivables screens a goods return drives: the instruction screen (recorded and committed outside
// a return; inside one linked to the return, each statement standing on its own, since the wizard
// opens no transaction around the screen), the settlement screen (the customer's open titles settled
// on the base date, at zero value for an integral return, each settlement standing on its own) and the
// title detail writing a return's title without a commit of its own.

#include <QDate>

#include "core/tests/SessaoTeste.h"
#include "core/C_Filter.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

class DevolucaoReceber : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName(QStringLiteral("FINANC1"));
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC1', 1)",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) "
            "VALUES (7, 'VENDAS', 1, 1, 1)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (40, 'MERCADO BOM PRECO LTDA', 1)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (40, 40, 'MERCADO BOM PRECO LTDA')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (11, 'ABATIMENTO')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES (11, 'FINANC1')",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR) VALUES (700, 1, 40, '15320-1', 35)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR) VALUES (701, 1, 40, '15320-2', 65)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR, DATA_BAIXA) VALUES (702, 1, 40, '15000-1', 10, DATE '2026-11-01')",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR) VALUES (703, 1, 41, '16000-1', 20)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // The settlement by cash at sight (type 1) the clerk may use, the company's finance parameters, the
    // customer's titles due on 20/12/2026.
    void PreparaBaixaAVista() {
        const char* linhas[] = {
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC1', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'A VISTA', 'D', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (1, 'FINANC1')",
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
            "UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1, DATA_VENCIMENTO = DATE '2026-12-20'",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
    }
    // The settlement screen as a goods return opens it for customer 40 on 18/12/2026.
    std::unique_ptr<TF_Recebimento_Titulo> TelaDaDevolucao(bool integral) {
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        tela->devolucao = true;
        tela->devolucao_integral = integral;
        tela->Q_Local.Close();
        tela->Q_Local.SQL().SetText(tela->Q_Empresa.SQL().Text());
        tela->Q_Local.Open();
        tela->DBLookupComboBox1->SetKeyValue(0);
        tela->DBLookupComboBox3->SetKeyValue(0);
        tela->DataBase->SetDate(QDate(2026, 12, 18));
        tela->ComboBox1->SetItemIndex(2);
        tela->ComboBox1Change(*tela->ComboBox1);
        tela->Edit2->SetText(QStringLiteral("40"));
        return tela;
    }
};

TEST_F(DevolucaoReceber, AnInstructionIsRecordedAndLinkedToTheReturnOnlyInsideOne) {
    for (const bool devolucao : {false, true}) {
        SCOPED_TRACE(devolucao ? "return" : "stand-alone");
        std::unique_ptr<TF_Instrucao_Titulo> tela(CriaForm<TF_Instrucao_Titulo>(nullptr));
        tela->devolucao = devolucao;
        tela->id_devolucao_pedido = 9;
        tela->Q_Titulo.SQL().SetText(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.VALOR \"Valor\" FROM "
            "VELDA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_PEDIDO"));
        tela->Q_Titulo.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(700);
        tela->Q_Titulo.Open();
        tela->Edit_Instrucao->SetText(QStringLiteral("11"));
        QString mensagem;
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form&) {
            dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [&](ui::Form& d) {
                UserClick(*static_cast<TFilter&>(d).B_OK);
                return int(ui::mrNone);
            });
            UserClick(*tela->b_adiciona);
            UserClick(*tela->b_confirmar);
            mensagem = dialogs.LastMessage()->text;
            return int(ui::mrOk);
        });
        tela->ShowModal();
        EXPECT_EQ(mensagem, QStringLiteral("Operação confirmada !"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_INSTRUCAO_COBRANCA || '/' || SEQUENCIAL_TITULO_RECEBER || '/' || "
                                       "USUARIO_CRIACAO FROM VELDA_FIN.INSTRUCAO_TITULO"))
                      .toString(),
                  QStringLiteral("11/700/FINANC1"));
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 9")),
                  devolucao ? 1 : 0);
        // Outside a return the screen commits; inside one no transaction is open around the screen, so
        // each statement stood on its own: a later rollback takes nothing away in either mode.
        conexao->rollback();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO")), 1);
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.INSTRUCAO_TITULO"));
        conexao->commit();
    }
}

TEST_F(DevolucaoReceber, AnUnknownInstructionIsRefused) {
    std::unique_ptr<TF_Instrucao_Titulo> tela(CriaForm<TF_Instrucao_Titulo>(nullptr));
    tela->devolucao = true;
    tela->Q_Titulo.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER \"Chave\" FROM VELDA_FIN.TITULO_RECEBER"));
    tela->Q_Titulo.Open();
    tela->Edit_Instrucao->SetText(QStringLiteral("99"));
    dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form&) {
        UserClick(*tela->b_adiciona);
        return int(ui::mrOk);
    });
    tela->ShowModal();
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Instrução cobrança inválida !"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO")), 0);
    // The screen left its work to the return, which is cancelled.
    conexao->rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO")), 0);
}

TEST_F(DevolucaoReceber, TheCustomersOpenTitlesAreSettledAtZeroForAnIntegralReturn) {
    PreparaBaixaAVista();
    for (const bool integral : {false, true}) {
        SCOPED_TRACE(integral ? "integral" : "partial");
        // The return's own earlier work, which stood on its own (the wizard opens no transaction).
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (42, 'PENDENTE')"));
        conexao->commit();
        std::unique_ptr<TF_Recebimento_Titulo> tela = TelaDaDevolucao(integral);
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            EXPECT_EQ(tela->Q_Titulo_Aberto.RecordCount(), 2);
            UserType(*tela->Edit3, QStringLiteral("1"));
            UserFocus(*tela->b_baixar);
            for (int i = 0; i < 2; ++i) {
                dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&, i](ui::Form& f) {
                    auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
                    if (i == 0 && !integral) {
                        // The net the user confirms reaches the settlement row.
                        UserClick(*d.Radio_Liquido);
                        UserType(*d.DBEdit10, QStringLiteral("30"));
                        UserFocus(*d.DBMemo1);
                    }
                    UserClick(*d.B_Grava);
                    return int(ui::mrOk);
                });
                // The clerk puts the cursor on the title to settle: 15320-1 first, then 15320-2.
                data::Query& q = tela->Q_Titulo_Aberto;
                for (q.First(); !q.Eof() && q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger() != 700 + i;)
                    q.Next();
                EXPECT_FALSE(q.Eof());
                UserClick(*tela->b_baixar);
            }
            // A full return settles both at no amount; a partial one leaves 15320-1 open for the 5,00
            // its settlement of 30,00 did not cover.
            data::Query& q = tela->Q_Titulo_Aberto;
            EXPECT_EQ(q.RecordCount(), integral ? 0 : 1);
            if (!integral && q.RecordCount() == 1) {
                q.First();
                EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger(), 700);
                EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat(), 5);
            }
            return int(ui::mrOk);
        });
        tela->ShowModal();
        for (const auto& [titulo, valor] : {std::pair{700, "30"}, std::pair{701, "65"}})
            EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR_BRUTO || ':' || VALOR_LIQUIDO || ':' || TO_CHAR(DATA, 'DD/MM/YYYY') "
                                           "FROM VELDA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                                .arg(titulo))
                          .toString(),
                      QStringLiteral("%1:%1:18/12/2026").arg(integral ? QStringLiteral("0") : QLatin1String(valor)));
        // The settled title and the other customer's title get no settlement.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA")), 2);
        // No transaction was open around the screen: each settlement stood on its own, so a later
        // rollback takes neither the settlements nor the return's earlier work away.
        conexao->rollback();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA")), 2);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 42")),
                  1);
        // The next case starts from open titles again.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_FATURA"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 42"));
        conexao->commit();
    }
}

TEST_F(DevolucaoReceber, AReturnsTitleIsWrittenWithoutACommitOfItsOwn) {
    for (const bool doRetorno : {false, true}) {
        SCOPED_TRACE(doRetorno ? "return's title" : "ordinary title");
        auto* lista = new TF_Titulo_Receber_Novo(nullptr);
        F_Titulo_Receber_Novo = lista;
        lista->Q_Empresa.Open();
        lista->ShowForm();
        data::Query& q = lista->Q_Titulo_Receber;
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(1);
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
        for (const char* f : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(f))->SetAsString(QStringLiteral("S"));
        q.Open();
        F_Titulo_Receber_Novo_Detalhe->TituloDevolucao = [doRetorno] { return doRetorno; };
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-1"));
            UserType(*d.DBE_Codigo_Cliente, QStringLiteral("40"));
            UserFocus(*d.DBEdit_Empenho);
            UserType(*d.DBEdit_Empenho, QStringLiteral("7"));
            UserClick(*d.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*lista->B_Novo);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-1'")), 1);
        conexao->rollback();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-1'")),
                  doRetorno ? 0 : 1);
        delete lista;
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-1'"));
        conexao->commit();
    }
}

}  // namespace

// In a goods return the cash settlement of a title is checked as any settlement: another clerk's session
// settles the title while the line detail is open; this clerk's save is refused with the message and
// writes nothing, so the title is settled once.
TEST_F(DevolucaoReceber, ATitleAnotherClerkSettledMeanwhileIsRefusedInsideAReturnToo) {
    PreparaBaixaAVista();
    auto outro = conexao->openSecond(QStringLiteral("FINANC2"));
    std::unique_ptr<TF_Recebimento_Titulo> tela = TelaDaDevolucao(false);
    QString mensagem;
    dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
        UserType(*tela->Edit3, QStringLiteral("1"));
        UserFocus(*tela->b_baixar);
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& f) {
            // The other clerk settles 15320-1 whole while this one is in the line detail.
            outro->execute(QStringLiteral(
                "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, TIPO, USUARIO) "
                "VALUES (VELDA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, 700, 1, 35, 35, DATE '2026-12-18', 'D', 'FINANC2')"));
            UserClick(*static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).B_Grava);
            return int(ui::mrOk);
        });
        data::Query& q = tela->Q_Titulo_Aberto;
        for (q.First(); !q.Eof() && q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger() != 700;) q.Next();
        EXPECT_FALSE(q.Eof());
        UserClick(*tela->b_baixar);
        if (dialogs.LastMessage()) mensagem = dialogs.LastMessage()->text;
        return int(ui::mrOk);
    });
    tela->ShowModal();
    EXPECT_EQ(mensagem, QStringLiteral("O título 15320-1 foi alterado por outro usuário. Atualize a consulta."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) || '/' || SUM(VALOR_BRUTO) || '/' || MAX(USUARIO) FROM "
                                   "VELDA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 700"))
                  .toString(),
              QStringLiteral("1/35/FINANC2"));
    EXPECT_FALSE(conexao->inTransaction());
}
