// The cost distribution of a payable title: rights, the proposed amount, the save and delete rules of a
// line, the apportionment check, the apportionment tables and the lines of an incoming invoice's title.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The controls first: the test helpers name them.
// clang-format off
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "finance/payables/tests/TituloPagarTeste.h"
// clang-format on
#include "core/C_Print_Form5.h"
#include "platform/hostdb/Binds.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/hostdb/Connection.h"
#include "platform/data/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui::testing;

// Commitments 9001 (expenses) and 9002 (receipts, group R) of company 1, both linked to cost objects 20
// (granted to DEMO) and 21 (not granted); DEMO may change distributions. Title 200 of 1.000,00.
class CustoTituloPagar : public TituloPagarTeste {
  protected:
    // The base class sets up first because everything below needs its connection. Cost object 21
    // is linked to commitment 9001 but has no OBJETO_CUSTO_FUNCIONARIO row, so a test can tell a
    // refusal for a missing grant from one for a missing link.
    void SetUp() override {
        TituloPagarTeste::SetUp();
        // The order matters to the data: groups come before the commitments that name them, and
        // commitments and cost objects before the EMPENHO_CONTA rows that join them. The closing
        // UPDATE gives both distribution rights, so a test that wants a refusal has to take one
        // away.
        for (const char* s : {
                 "INSERT INTO VELDA_GER.GRUPO_EMPENHO VALUES (1, 'DESPESAS', 'D')",
                 "INSERT INTO VELDA_GER.GRUPO_EMPENHO VALUES (2, 'RECEITAS', 'R')",
                 "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (9001, 'MATERIAL DE ESCRITORIO', 1)",
                 "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (9002, 'VENDAS', 2)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (20, 'ADMINISTRATIVO')",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (21, 'FABRICA')",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (20, 1)",
                 "INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (9001, 1, 20)",
                 "INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (9001, 1, 21)",
                 "INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (9002, 1, 20)",
                 "UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 1",
             })
            Sql(QString::fromUtf8(s));
        // Committed because several tests roll back later to prove what the code under test
        // committed, and that rollback must not take the seed rows with it.
        conexao->commit();
        Titulo(200, QStringLiteral("2024-03-20"), QString(), 1000);
    }
    // Answers that a test queued and no dialog asked for are dropped before the base class tears
    // down.
    void TearDown() override {
        dialogs.DiscardAnswers();
        TituloPagarTeste::TearDown();
    }
    int Contagem(const QString& sql) { return Valor(sql).toInt(); }
    // The stored lines of the title: commitment/cost object/value, in key order.
    QString Linhas(int titulo = 200) {
        auto q = conexao->prepare(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM VELDA_FIN.CUSTO_TITULO_PAGAR "
                                                 "WHERE SEQUENCIAL_TITULO_PAGAR = %1 ORDER BY ID_CUSTO_TITULO_PAGAR")
                                      .arg(titulo));
        q->execute();
        QStringList r;
        // A line without a cost object prints a dash in its place, and a title without lines gives
        // an empty string. Values are rounded to two decimals here, so a comparison cannot tell
        // 333.333 from 333.33.
        while (q->next())
            r << QStringLiteral("%1/%2/%3")
                     .arg(q->value(0).toLongLong())
                     .arg(q->value(1).isValid() ? q->value(1).toString() : QStringLiteral("-"))
                     .arg(q->value(2).toDouble(), 0, 'f', 2);
        return r.join(QLatin1Char(' '));
    }
    // Stores a line directly, past the form and its rules. `objeto` and `valor` go into the
    // statement as raw SQL text, which is how a caller passes "NULL" for a line without a cost
    // object. The commit also makes permanent whatever the test had pending on the connection.
    void Linha(int id, int titulo, int empenho, const QString& objeto, const QString& valor) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                           "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (%1, %2, %3, %4, %5)")
                .arg(id)
                .arg(titulo)
                .arg(empenho)
                .arg(objeto, valor));
        conexao->commit();
    }
    // The list over one title, the editor open for changes on it.
    data::Query& Abre(int chave) {
        // The query handed back is a member of this list form, so the reference is good only until
        // `lista` is reset or replaced.
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(chave);
        q.Open();
        EXPECT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        // Marks the title as open for changes. With 0 it counts as only shown, and the
        // apportionment check lets it pass, as the test of Verifica_Rateio shows.
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        return q;
    }
    // The editor shown on its distribution tab; it is closed after the handler unless it closed.
    void Editor(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& dentro, bool assistente = false) {
        // Abre runs first because it creates the list that the wizard's values below are written
        // to, and because AlteraRegistro needs the query standing on the title.
        data::Query& q = Abre(chave);
        // The values of the wizard's path are set on the list before the editor opens. They match
        // title 200, with company 1 and a value of 1000, so both paths can expect the same lines.
        if (assistente) {
            lista->utiliza_devolucao = 1;
            lista->v_EmpresaDevolucao = 1;
            lista->v_ClienteDevolucao = 40;
            lista->v_ValorDevolucao = 1000;
        }
        // The handler must be registered before AlteraRegistro, which shows the editor modally:
        // the test's own steps run inside that call, while the form is on screen. That is also why
        // the lambdas may capture locals by reference.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            UserSelectTab(*e.PageControl1, *e.tsDistribuicao);
            dentro(e);
            // A save may already have closed the editor, and then there is nothing left to click.
            // Otherwise No is queued first, for the question that leaving with unsaved changes can
            // raise.
            if (e.Visible()) {
                dialogs.Answer(ui::mrNo);
                UserClick(*e.B_Sair);
            }
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        // An answer nobody asked for would otherwise stay queued and be given to some later
        // question.
        dialogs.DiscardAnswers();
    }
    // The cost-line form as a click opens it: the handler fills it; "Grava" is clicked when asked, and the
    // form, when it stays open, is left without saving.
    void Linha(ui::Control& botao, const std::function<void(TF_Titulo_Pagar_Detalhe_Custo&)>& preenche, bool grava = true) {
        // Tests pass `grava` as false either to leave the form unsaved or to click B_Grava
        // themselves and look at the message it raises. A refused save leaves the form visible, so
        // the branch below closes it and the editor underneath can go on.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& d) {
            auto& f = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(d);
            preenche(f);
            if (grava) UserClick(*f.B_Grava);
            if (f.Visible()) {
                dialogs.Answer(ui::mrNo);
                UserClick(*f.B_Sair);
                f.CheckModalClose();
                // No question when nothing was left to save.
                dialogs.DiscardAnswers();
            }
            return int(ui::mrNone);
        });
        // The whole visit to the form happens inside this click, so what the handler wrote to the
        // caller's variables can be read as soon as Linha returns.
        UserClick(botao);
    }
    // Types into a field and leaves it for the next one, as the user does.
    static void Digita(ui::Control& c, const QString& texto, ui::Control& proximo) {
        // Selecting everything first makes the typed text replace the proposed or stored value
        // instead of being added to it. Moving the focus comes last because leaving the field is
        // what sets off the form's work on the value, such as looking up a commitment's
        // description.
        UserFocus(c);
        if (auto* e = dynamic_cast<ui::DBEdit*>(&c)) e->SelectAll();
        UserType(c, texto);
        UserFocus(proximo);
    }
    // Writes to the dataset and not to the control, so the steps tied to typing and leaving a
    // field do not run. Tests use it to bring a combination straight to the save rules. An empty
    // QVariant stands for a field without a value.
    static void Define(TF_Titulo_Pagar_Detalhe_Custo& f, const char* campo, const QVariant& valor) {
        f.MainTable->FieldByName(QLatin1String(campo))->SetValue(valor);
    }
    // Gives the last message in the same "type|text" shape as Msg, so one comparison covers both
    // the kind of box and its wording. Without any message it is empty, which no result of Msg can
    // equal.
    QString Ultima() {
        const ui::DialogCall* m = dialogs.LastMessage();
        return m ? QStringLiteral("%1|%2").arg(int(m->type)).arg(m->text) : QString();
    }
    static QString Msg(ui::TMsgDlgType tipo, const QString& texto) { return QStringLiteral("%1|%2").arg(int(tipo)).arg(texto); }
};

// Walks the three buttons of the distribution through missing rights, approved and endorsed
// titles, and titles of origin P. Whatever a case does, the stored line must come out unchanged.
TEST_F(CustoTituloPagar, RightsDecideWhoMayAddChangeOrDeleteLines) {
    // Gives the change and delete buttons a line to work on, and the check after each case
    // something to compare with.
    Linha(1, 200, 9001, QStringLiteral("20"), QStringLiteral("400"));
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET APROVACAO_PAGAMENTO = 1"));
    conexao->commit();
    // An empty `mensagem` means that the action is allowed. The `funcionario` and `titulo` texts
    // are the SET parts of the updates run before the editor opens.
    struct Caso {
        const char* nome;
        QString funcionario;  // the DEMO row's rights, or "" without a row
        QString titulo;
        int botao;  // 0 add, 1 change, 2 delete
        QString mensagem;
    };
    // The %1 is filled for each case with the verb of the button clicked: adicionar, alterar or
    // excluir.
    const QString sem = QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !");
    const QString aprovado =
        QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    // The last three cases use the same missing right and the same approval states as the refused
    // ones. They differ in ORIGEM 'P', so that origin alone lifts the refusal for each of the
    // three buttons.
    for (const Caso& c : {
             Caso{"no right", "PERMITE_EXCLUIR_DISTRIB_FIN = 0", "SITUACAO_APROVACAO = 'N'", 0, sem.arg("adicionar")},
             Caso{"no row", "", "SITUACAO_APROVACAO = 'N'", 2, sem.arg("excluir")},
             Caso{"approved", "ALTERAR_DISTRIBUICAO = 0", "SITUACAO_APROVACAO = 'A'", 1, aprovado.arg("alterar")},
             Caso{"endorsed", "ALTERAR_DISTRIBUICAO = 0", "SITUACAO_APROVACAO = 'V'", 0, aprovado.arg("adicionar")},
             Caso{"forecast", "ALTERAR_DISTRIBUICAO = 0", "SITUACAO_APROVACAO = 'A', ORIGEM = 'P'", 2, QString()},
             Caso{"forecast adds", "ALTERAR_DISTRIBUICAO = 0", "SITUACAO_APROVACAO = 'V', ORIGEM = 'P'", 0, QString()},
             Caso{"forecast changes", "ALTERAR_DISTRIBUICAO = 0", "SITUACAO_APROVACAO = 'A', ORIGEM = 'P'", 1, QString()},
         }) {
        SCOPED_TRACE(c.nome);
        // Both rights and the user name are put back before each case, because the case without a
        // row renames the user and would otherwise leave the following ones without DEMO.
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET USERNAME = 'DEMO', PERMITE_EXCLUIR_DISTRIB_FIN = 1, "
                           "ALTERAR_DISTRIBUICAO = 1"));
        if (c.funcionario.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET USERNAME = 'OUTRO'"));
        else
            Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET %1").arg(c.funcionario));
        // ORIGEM is not put back between cases. Those that set it to 'P' therefore have to stay at
        // the end, or the cases after them would be allowed where a refusal is expected.
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = 200").arg(c.titulo));
        conexao->commit();
        // Set from inside the line form's handler, so it records that the form really opened and
        // not just that no message came.
        bool abriu = false;
        // A form the rights let open is left without saving.
        if (c.mensagem.isEmpty() && c.botao != 2)
            dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& d) {
                abriu = true;
                auto& f = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(d);
                dialogs.Answer(ui::mrNo);
                UserClick(*f.B_Sair);
                f.CheckModalClose();
                dialogs.DiscardAnswers();
                return int(ui::mrNone);
            });
        Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
            // No keeps the line in place where the delete is allowed, since every case expects to
            // find it again at the end.
            if (c.botao == 2) dialogs.Answer(ui::mrNo);  // "Deseja excluir registro?"
            ui::Control* botoes[] = {e.b_adiciona, e.b_modifica, e.b_exclui};
            // The number of dialogs so far is also the index of the first one the click will
            // raise.
            const size_t antes = dialogs.Calls().size();
            UserClick(*botoes[c.botao]);
            EXPECT_EQ(abriu, c.mensagem.isEmpty() && c.botao != 2) << "the line form opens only when allowed";
            if (c.mensagem.isEmpty()) {
                // An allowed action may still ask its own question, as the delete does. What it
                // must not do is start with an information box, the type both refusals use.
                EXPECT_TRUE(dialogs.Calls().size() == antes || dialogs.Calls()[antes].type != ui::mtInformation);
            } else {
                EXPECT_EQ(Ultima(), Msg(ui::mtInformation, c.mensagem));
            }
        });
        dialogs.DiscardAnswers();
        EXPECT_EQ(Linhas(), QStringLiteral("9001/20/400.00"));
        // Abre builds the new list before `lista` lets go of the old one. Emptying it here keeps
        // two list forms from being alive at the same time.
        lista.reset();
    }
}

// Follows one title through its remainder: 1000 with no lines, 400 once 600 is distributed, and
// 1000 again after the delete.
TEST_F(CustoTituloPagar, ANewLineProposesTheRestAndDeletingTheLastWarnsOfTheWholeValue) {
    Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_EQ(e.lblADistribuir->Caption(), QStringLiteral("1.000,00"));
        double proposto = 0;
        // The proposal has to be read before anything is typed, because the first Digita replaces
        // it with 600.
        Linha(*e.b_adiciona, [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
            proposto = f.MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat();
            Digita(*f.DBEdit1, QStringLiteral("600"), *f.DBEdit3);
            Digita(*f.DBEdit3, QStringLiteral("9001"), *f.DBEdit2);
            Digita(*f.DBEdit2, QStringLiteral("20"), *f.DBMemo1);
            // Nobody typed this description: the form filled it in from commitment 9001 after its
            // field was left.
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString(),
                      QStringLiteral("(9001) MATERIAL DE ESCRITORIO"));
            EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo.png"))));
        });
        EXPECT_DOUBLE_EQ(proposto, 1000.0) << "a title without lines proposes its whole value";
        EXPECT_EQ(Linhas(), QStringLiteral("9001/20/600.00"));
        EXPECT_EQ(e.lblDistribuido->Caption(), QStringLiteral("600,00"));
        EXPECT_EQ(e.lblADistribuir->Caption(), QStringLiteral("400,00"));
        // Opened and left without saving, just to read the second proposal: 1000 less the 600
        // already stored gives 400. The check on the stored lines then shows that a proposal alone
        // writes nothing.
        Linha(*e.b_adiciona, [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
            proposto = f.MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat();
        }, false);
        EXPECT_DOUBLE_EQ(proposto, 400.0) << "the rest still to distribute";
        EXPECT_EQ(Linhas(), QStringLiteral("9001/20/600.00"));
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_Distribuicao.png"))));
        // Yes goes to the delete question. The warning that follows needs no queued answer and is
        // the last message, which is why Ultima finds it and not the question.
        dialogs.Answer(ui::mrYes);  // "Deseja excluir registro?"
        UserClick(*e.b_exclui);
        EXPECT_EQ(Ultima(), Msg(ui::mtWarning, QStringLiteral("Atenção! Faltam 1.000,00 a serem distribuídos na apuração dos custos!!!")));
    });
    EXPECT_EQ(Linhas(), QString());
}

// Each case breaks one rule and expects that rule's message first and no stored line. The last
// case satisfies them all and is saved.
TEST_F(CustoTituloPagar, TheSaveRulesRefuseInTheirOrderAndWriteNothing) {
    // The commitment's own minimum (the editor's close holds the title to the company's).
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO, ID_PARAMETRO) VALUES (1, 0, 7)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.PARAMETROS_EMPENHO VALUES (7, 9001, 10)"));
    conexao->commit();
    struct Caso {
        const char* nome;
        const char* ajuste;  // the installation or the title, before the editor opens
        int empenho;
        QVariant objeto;
        QString mensagem;  // empty: saved
    };
    const QString prazo = Msg(ui::mtInformation, QStringLiteral("O prazo de vencimento deve ser maior que 10 dias!"));
    // The adjustments add up from case to case, so the order counts. Method C, once set, stays on;
    // cost object 21 then gets past the first message and is stopped by a later rule with another
    // wording. The due date of 6 March also stays, and the release in the last case is for that
    // very date: with the earlier due date it would prove nothing.
    for (const Caso& c : {
             Caso{"no cost object", "", 9001, QVariant(),
                  Msg(ui::mtWarning, QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"))},
             Caso{"cost object not granted", "", 9001, 21,
                  Msg(ui::mtWarning, QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"))},
             Caso{"method C skips the first rule only", "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'", 9001, 21,
                  Msg(ui::mtWarning, QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"))},
             Caso{"receipts group", "", 9002, 20,
                  Msg(ui::mtError, QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou "
                                                  "'Não Operacionais' !"))},
             Caso{"term of 5 days", "UPDATE VELDA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = DATE '2024-03-06'", 9001, 20, prazo},
             Caso{"term released",
                  "INSERT INTO VELDA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                  "USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 40, 'NF-200', 'DEMO', DATE '2024-03-06')",
                  9001, 20, QString()},
         }) {
        SCOPED_TRACE(c.nome);
        if (*c.ajuste) Sql(QString::fromUtf8(c.ajuste));
        conexao->commit();
        // Without lines the title proposes its full value again. This is where the 1000.00 of the
        // saved case comes from, as no case sets an amount.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CUSTO_TITULO_PAGAR"));
        conexao->commit();
        QString vista;
        Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
            Linha(*e.b_adiciona, [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
                Define(f, "CODIGO_EMPENHO", c.empenho);
                Define(f, "CODIGO_OBJETO_CUSTO", c.objeto);
                // The first dialog after the click tells which rule refused. Leaving the form
                // afterwards can raise further ones, so the last message would not do.
                const size_t antes = dialogs.Calls().size();
                UserClick(*f.B_Grava);
                vista = dialogs.Calls().size() > antes ? Msg(dialogs.Calls()[antes].type, dialogs.Calls()[antes].text) : QString();
            }, false);
        });
        EXPECT_EQ(vista, c.mensagem);
        // A refusal must leave the table empty, which also shows that nothing was written before
        // the rule was checked.
        EXPECT_EQ(Linhas(), c.mensagem.isEmpty() ? QStringLiteral("9001/20/1000.00") : QString());
        lista.reset();
    }
}

// The unified chart: the commitment field holds an account number; the account's cost objects decide.
// Account 9001 takes cost objects 20 and 21, account 9004 only 20, account 9005 sums other accounts.
TEST_F(CustoTituloPagar, UnderTheUnifiedChartTheAccountsCostObjectsDecide) {
    // The accounts' cost objects are linked by the account's key and not by its number: (1, 20)
    // belongs to account 9001 and (4, 20) to 9004. Account 9006 names key 5 as its parent, which
    // makes 9005 an account that sums others. Cost object 22 is granted to DEMO but linked to no
    // account, the reverse of 21.
    for (const char* s : {
             "UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1",
             "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (9004, 'TELEFONE', 1)",
             "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (9005, 'DESPESAS GERAIS', 1)",
             "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (22, 'COMERCIAL')",
             "INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (22, 1)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) "
             "VALUES (1, 1, 9001, 'MATERIAL DE ESCRITORIO', 1)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) "
             "VALUES (4, 1, 9004, 'TELEFONE', 1)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) "
             "VALUES (5, 1, 9005, 'DESPESAS GERAIS', 1)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, CONTA_PAI) "
             "VALUES (6, 1, 9006, 'DESPESAS GERAIS - FILHA', 5)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (1, 20)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (1, 21)",
             "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (4, 20)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // `linhas` is kept apart from `mensagem` because the saved line holds a cost object that the
    // case did not supply.
    struct Caso {
        const char* nome;
        const char* ajuste;
        int conta;
        QVariant objeto;
        QString mensagem;  // empty: saved
        QString linhas;
    };
    // The second case turns method C on and the third puts it back to NULL, so the last two run
    // without it. In the third no cost object is given: account 9004 has just number 20, and the
    // saved line carries it.
    for (const Caso& c : {
             Caso{"cost object not granted", "", 9001, 21,
                  Msg(ui::mtWarning, QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado "
                                                    "para a conta, verifique no Plano de Contas Unificado, aba Objeto Custo!")),
                  QString()},
             Caso{"cost object of another account under method C",
                  "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'", 9001, 22,
                  Msg(ui::mtWarning, QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!")),
                  QString()},
             Caso{"the account's only cost object is taken", "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = NULL", 9004,
                  QVariant(), QString(), QStringLiteral("9004/20/1000.00")},
             Caso{"an account that sums others is refused on leaving it", "", 9005, QVariant(),
                  Msg(ui::mtWarning, QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não "
                                                    "estar marcada como visível para o módulo financeiro! Verifique o cadastro "
                                                    "de Conta Contábil!")),
                  QString()},
         }) {
        SCOPED_TRACE(c.nome);
        if (*c.ajuste) Sql(QString::fromUtf8(c.ajuste));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CUSTO_TITULO_PAGAR"));
        conexao->commit();
        QString vista;
        Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
            // The setting also renames the commitment in the grid, and in the line form further
            // down, so both captions are checked along with the rules.
            EXPECT_EQ(e.DBGrid2->Columns[2]->Title.Caption, QStringLiteral("Conta Contábil"));
            Linha(*e.b_adiciona, [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
                EXPECT_EQ(f.lblEmpenho->Caption(), QStringLiteral("Conta Contábil"));
                // The account typed reads its cost objects; the cost object comes as an earlier choice left it.
                Digita(*f.DBEdit3, QString::number(c.conta), *f.DBMemo1);
                if (c.objeto.isValid()) Define(f, "CODIGO_OBJETO_CUSTO", c.objeto);
                // Counted after the typing, so the message compared is one raised by the click on
                // B_Grava.
                const size_t antes = dialogs.Calls().size();
                UserClick(*f.B_Grava);
                vista = dialogs.Calls().size() > antes ? Msg(dialogs.Calls()[antes].type, dialogs.Calls()[antes].text) : QString();
            }, false);
        });
        EXPECT_EQ(vista, c.mensagem);
        EXPECT_EQ(Linhas(), c.linhas);
        lista.reset();
    }
}

// A changed value saved from the editor: the note's lines are spread over the value being saved, and
// they are written with the title, in its save.
TEST_F(CustoTituloPagar, AnInvoicesTitleSavedWithANewValueSpreadsTheNoteOverIt) {
    // The note's lines of 600 and 400 add up to the title's old value of 1000. With ORIGEM 'M' and
    // the note's number the title counts as coming from that invoice.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA) VALUES (77, 'M', DATE '2024-03-01')"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                       "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 77, 9001, 20, 600)"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                       "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (2, 77, 9001, 21, 400)"));
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET DATA_SISTEMA_CUSTO_NE = DATE '2024-02-01'"));
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 77"));
    conexao->commit();
    // The stored lines already match the note at the old value, so the amounts expected at the end
    // can only come from a new spreading during the save.
    Linha(1, 200, 9001, QStringLiteral("20"), QStringLiteral("600"));
    Linha(2, 200, 9001, QStringLiteral("21"), QStringLiteral("400"));
    Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
        UserSelectTab(*e.PageControl1, *e.tsDocumento);
        // Half of the old value, so each line must come out halved: 600 x 500 / 1000 = 300 and 400
        // x 500 / 1000 = 200.
        e.MainTable->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(500);
        UserClick(*e.B_Grava);
    });
    // Drops whatever the save left uncommitted. The reads below then see just what was really
    // stored, for the title and its lines alike.
    conexao->rollback();
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 200")).toDouble(), 500.0);
    EXPECT_EQ(Linhas(), QStringLiteral("9001/20/300.00 9001/21/200.00")) << "spread over the saved value";
}

// Adding, changing the commitment and deleting are refused with one and the same message, while a
// new amount goes through.
TEST_F(CustoTituloPagar, AnInvoicesLinesChangeOnlyTheirAmount) {
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA) VALUES (77, 'M', DATE '2024-03-01')"));
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET DATA_SISTEMA_CUSTO_NE = DATE '2024-02-01'"));
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 77"));
    // Commitment 9003 is in the expenses group and linked to cost object 20, so it passes the
    // ordinary save rules. Its refusal must then come from the rule about invoices.
    Sql(QStringLiteral("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (9003, 'LIMPEZA', 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (9003, 1, 20)"));
    conexao->commit();
    Linha(1, 200, 9001, QStringLiteral("20"), QStringLiteral("1000"));
    const QString recusa = Msg(ui::mtError, QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de "
                                                           "Títulos originados de Notas de Entrada, é necessário ajustar a "
                                                           "Distribuição Financeira da Nota!"));
    Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
        QString vista;
        // Keeps the first message of this click, or an empty string when the save raised none.
        // Each call overwrites `vista`, so it has to be checked before the next form is opened.
        auto grava = [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
            const size_t antes = dialogs.Calls().size();
            UserClick(*f.B_Grava);
            vista = dialogs.Calls().size() > antes ? Msg(dialogs.Calls()[antes].type, dialogs.Calls()[antes].text) : QString();
        };
        // The same commitment and cost object as the stored line, a valid pair, so being a new
        // line is all there is to refuse.
        Linha(*e.b_adiciona, [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
            Define(f, "CODIGO_EMPENHO", 9001);
            Define(f, "CODIGO_OBJETO_CUSTO", 20);
            grava(f);
        }, false);
        EXPECT_EQ(vista, recusa) << "a new line";
        Linha(*e.b_modifica, [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
            Define(f, "CODIGO_EMPENHO", 9003);
            grava(f);
        }, false);
        EXPECT_EQ(vista, recusa) << "another commitment";
        // The commitment and cost object are left alone here. The refused change before it was not
        // stored, so the line still reads 9001/20 when its amount goes to 900.
        Linha(*e.b_modifica, [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
            Define(f, "VALOR", 900);
            grava(f);
        }, false);
        EXPECT_EQ(vista, QString()) << "the amount";
        // The clerk confirms and the delete is refused all the same, so the line must still be
        // there at the end.
        dialogs.Answer(ui::mrYes);
        UserClick(*e.b_exclui);
        EXPECT_EQ(Ultima(), recusa) << "a delete";
    });
    EXPECT_EQ(Linhas(), QStringLiteral("9001/20/900.00"));
}

// Calls Verifica_Rateio directly, without showing the editor, with a total one cent short, one
// that rounds to the title's value, and one far off on a title that is only shown.
TEST_F(CustoTituloPagar, TheApportionmentCheckComparesToTheCent) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE CODIGO_ESPECIE = 'DUP'"));
    conexao->commit();
    Linha(1, 200, 9001, QStringLiteral("20"), QStringLiteral("500"));
    // The line has no cost object and still counts in the total: 500 + 499.99 = 999.99 against
    // 1000.00.
    Linha(2, 200, 9001, QStringLiteral("NULL"), QStringLiteral("499.99"));
    Abre(200);
    // AlteraRegistro is not called in this test, so the editor is pointed at the list's query by
    // hand. Verifica_Rateio works on the title it finds there.
    F_Titulo_Pagar_Detalhe->MainTable = &lista->Q_TituloPagar;
    // The message box tells the user and EAbort then stops the caller. It is the silent exception,
    // so no second error text is to be expected.
    EXPECT_THROW(F_Titulo_Pagar_Detalhe->Verifica_Rateio(), rtl::EAbort);
    EXPECT_EQ(Ultima(), Msg(ui::mtError, QStringLiteral("O total do rateio custo ( 999,99 ) não confere com o \rvalor do "
                                                        "título ( 1.000,00 ) !")));
    // After a refusal the title is left in edit mode, so the clerk can correct it. The test
    // cancels that before it goes on.
    EXPECT_EQ(lista->Q_TituloPagar.State(), data::dsEdit);
    lista->Q_TituloPagar.Cancel();
    // The total becomes 500 + 499.995 = 999.995, which is 1000.00 to the cent and has to be
    // accepted.
    Sql(QStringLiteral("UPDATE VELDA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 499.995 WHERE ID_CUSTO_TITULO_PAGAR = 2"));
    conexao->commit();
    // Clears the refusal recorded above, or the check for no texts would find it.
    dialogs.ClearCalls();
    EXPECT_NO_THROW(F_Titulo_Pagar_Detalhe->Verifica_Rateio());
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // Species that do not require it, and a title only shown, are not checked.
    Sql(QStringLiteral("UPDATE VELDA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 1 WHERE ID_CUSTO_TITULO_PAGAR = 2"));
    conexao->commit();
    // The lines now add up to 501 against 1000. Only the 0 set here keeps the check from refusing.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 0;
    EXPECT_NO_THROW(F_Titulo_Pagar_Detalhe->Verifica_Rateio());
}

// Runs the same steps twice, for an ordinary title and with the wizard's values set, and expects
// the same lines and the same commit both times.
TEST_F(CustoTituloPagar, AnApportionmentTableSpreadsTheValueAndItsBlockCommitsAlsoForTheWizard) {
    Sql(QStringLiteral("INSERT INTO VELDA_GER.TABELA_RATEIO VALUES (5, 'ADMINISTRACAO E FABRICA')"));
    // The percentages carry four decimals and add up to exactly 100, so the spread lines can reach
    // the full value of the title.
    Sql(QStringLiteral("INSERT INTO VELDA_GER.TABELA_RATEIO_ITEM VALUES (1, 5, 9001, 20, 33.3333)"));
    Sql(QStringLiteral("INSERT INTO VELDA_GER.TABELA_RATEIO_ITEM VALUES (2, 5, 9001, 21, 66.6667)"));
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1"));
    conexao->commit();
    for (const bool assistente : {false, true}) {
        SCOPED_TRACE(assistente);
        // The editor's texts are compared as a complete list below, so those of the earlier pass
        // must not be among them.
        dialogs.ClearCalls();
        Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
            EXPECT_TRUE(e.pnlTabelaRateio->Visible());
            // Typing the table's number and moving on to the grid makes the editor look up its
            // name. That name appears in the caption and again in the question.
            UserFocus(*e.Edit2);
            UserType(*e.Edit2, QStringLiteral("5"));
            UserFocus(*e.DBGrid2);
            EXPECT_EQ(e.Label44->Caption(), QStringLiteral("ADMINISTRACAO E FABRICA"));
            // The No comes first, while the title still has no lines, so an empty result shows
            // that the question is asked before anything is written.
            dialogs.Answer(ui::mrNo);
            UserClick(*e.SpeedButton5);
            EXPECT_EQ(Linhas(), QString()) << "No leaves the lines";
            dialogs.Answer(ui::mrYes);
            UserClick(*e.SpeedButton5);
            const QString pergunta =
                QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ADMINISTRACAO E FABRICA?");
            EXPECT_EQ(dialogs.Texts(), QStringList({pergunta, pergunta}));
            EXPECT_EQ(e.Q_Custo_Titulo_Pagar.RecordCount(), 2);
            // 1000 x 33.3333 % gives 333.33 and 1000 x 66.6667 % gives 666.67, together the full
            // 1000.00.
            EXPECT_EQ(Linhas(), QStringLiteral("9001/20/333.33 9001/21/666.67"));
        }, assistente);
        // The block commits inside itself, for the wizard's title as well: a later rollback keeps the
        // lines.
        conexao->rollback();
        EXPECT_EQ(Linhas(), QStringLiteral("9001/20/333.33 9001/21/666.67"));
        // The lines are committed by now, so they have to be deleted for good before the wizard's
        // pass, which also expects to start without any.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CUSTO_TITULO_PAGAR"));
        conexao->commit();
        lista.reset();
    }
}

// The note's lines total 2000 and the title is 1000, so each line is taken at half: 1500 becomes
// 750 and 500 becomes 250.
TEST_F(CustoTituloPagar, AnInvoicesTitleTakesTheNotesCostLinesInProportion) {
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA) VALUES (77, 'M', DATE '2024-03-01')"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                       "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 77, 9001, 20, 1500)"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                       "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (2, 77, 9001, 21, 500)"));
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET DATA_SISTEMA_CUSTO_NE = DATE '2024-02-01'"));
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 77"));
    conexao->commit();
    Abre(200);
    F_Titulo_Pagar_Detalhe->MainTable = &lista->Q_TituloPagar;
    // Called directly and followed by a rollback, with no commit by the test in between. Lines
    // that are still there were committed by the method itself.
    F_Titulo_Pagar_Detalhe->GeraCustoTituloPagar();
    conexao->rollback();
    EXPECT_EQ(Linhas(), QStringLiteral("9001/20/750.00 9001/21/250.00")) << "the block commits";
    // The editor's own query must show the new lines too, without the test reopening it.
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.RecordCount(), 2);
    // With lines and the value unchanged nothing happens.
    Sql(QStringLiteral("UPDATE VELDA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 1 WHERE CODIGO_OBJETO_CUSTO = 21"));
    // The line of cost object 21 is set to an amount that no spreading would give. If the second
    // call spread the note again, it would be back at 250.
    conexao->commit();
    F_Titulo_Pagar_Detalhe->GeraCustoTituloPagar();
    EXPECT_EQ(Linhas(), QStringLiteral("9001/20/750.00 9001/21/1.00"));
}

// Installments of a title: what the form is filled with, the numbers, values and due dates of the new
// titles, the contract's and the invoice's remainders, a duplicate number and the copied cost lines.
class ParcelasTituloPagar : public CustoTituloPagar {
  protected:
    // The editor's "Gerar Parcelas" on the title; `preenche` fills the form, then "OK" is clicked (answering
    // Yes) and the form left.
    QStringList Gera(int chave, const std::function<void(TF_GerarParcelasContasPagar&)>& preenche, bool contrato = false,
                     double valorContrato = 0) {
        QStringList vistos;
        Editor(chave, [&](TF_Titulo_Pagar_Detalhe& e) {
            // Set inside the editor's handler because Editor creates a new list each time: values
            // written to `lista` before the call would be lost.
            lista->v_CadastroContrato = contrato;
            lista->v_ValorContrato = valorContrato;
            UserSelectTab(*e.PageControl1, *e.tsDocumento);
            dialogs.OnModal(QStringLiteral("TF_GerarParcelasContasPagar"), [&](ui::Form& d) {
                auto& f = static_cast<TF_GerarParcelasContasPagar&>(d);
                preenche(f);
                // Clears the calls once the form is filled, so the texts returned begin with the
                // question that the click on OK raises.
                dialogs.ClearCalls();
                dialogs.Answer(ui::mrYes);
                UserClick(*f.B_OK);
                // Copied before the form is left, so that nothing leaving it may show gets into
                // the result.
                vistos = dialogs.Texts();
                EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_GerarParcelasContasPagar.png"))));
                UserClick(*f.B_Sair);
                return int(ui::mrNone);
            });
            UserClick(*e.b_parcela);
        });
        return vistos;
    }
    // The titles after the source: number/value/due date/origin, in key order.
    QString Titulos(int depoisDe = 200) {
        // Every title except the source is listed, whatever its key. In the test of the duplicate
        // number this includes the title that existed before the run.
        auto q = conexao->prepare(QStringLiteral("SELECT NUMERO_TITULO, VALOR, DATA_VENCIMENTO, ORIGEM FROM VELDA_FIN.TITULO_PAGAR "
                                                 "WHERE SEQUENCIAL_TITULO_PAGAR <> %1 ORDER BY SEQUENCIAL_TITULO_PAGAR")
                                      .arg(depoisDe));
        q->execute();
        QStringList r;
        // A title number can itself hold a slash, as in "1234-2/3/1000.00/19.04.2024/D", so the
        // text is meant to be compared whole and not split.
        while (q->next())
            r << QStringLiteral("%1/%2/%3/%4")
                     .arg(q->value(0).toString())
                     .arg(q->value(1).toDouble(), 0, 'f', 2)
                     .arg(q->value(2).toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")), q->value(3).toString());
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(ParcelasTituloPagar, NumbersFollowTheSourcesInstallment) {
    const QString sucesso = QStringLiteral("Parcelas geradas com sucesso !");
    // `esperado` shows how the new numbers are formed. "1234-1/3" goes on as 2/3 and 3/3 and keeps
    // its total, "1234/1" continues with a dash as 1234-2, and "A-B", with no number after the
    // dash, starts at A-1.
    struct Caso {
        const char* numero;
        int parcelas;
        QString esperado;
    };
    // Every 30 days from the original due date (20/03/2024).
    for (const Caso& c : {Caso{"1234-1/3", 2, "1234-2/3/1000.00/19.04.2024/D 1234-3/3/1000.00/19.05.2024/D"},
                          Caso{"1234/1", 1, "1234-2/1000.00/19.04.2024/D"}, Caso{"A-B", 1, "A-1/1000.00/19.04.2024/D"},
                          Caso{"1234", 1, "-1235/1000.00/19.04.2024/D"}}) {
        SCOPED_TRACE(c.numero);
        // The installments of the case before are removed, since they would show up in this one's
        // list and could clash with its numbers.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 200"));
        // The slip number 0042 is put on the source so that the copies can be counted by it: two
        // installments and the source make three titles.
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '%1', DATA_VENCIMENTO_ORIGINAL = DATE '2024-03-20', "
                           "NOSSO_NUMERO = '0042' WHERE SEQUENCIAL_TITULO_PAGAR = 200")
                .arg(QLatin1String(c.numero)));
        conexao->commit();
        QString proposto;
        const QStringList vistos = Gera(200, [&](TF_GerarParcelasContasPagar& f) {
            proposto = f.Edit1->Text();
            // The term option at index 2 goes with the 30 days in Edit2. Counted from 20 March
            // that gives 19 April and then 19 May.
            EXPECT_EQ(f.rgPrazo->ItemIndex(), 2);
            EXPECT_EQ(f.Edit2->Text(), QStringLiteral("30"));
            EXPECT_FALSE(f.Label6->Visible());
            f.Edit1->SetText(QString::number(c.parcelas));
        });
        EXPECT_EQ(proposto, QStringLiteral("1"));
        EXPECT_EQ(vistos, QStringList({QStringLiteral("Confirma a criação das parcelas?"), sucesso}));
        EXPECT_EQ(Titulos(), c.esperado);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE NOSSO_NUMERO = '0042'")).toInt(),
                  c.parcelas + 1)
            << "the slip columns are copied";
        lista.reset();
    }
}

// In both halves the last installment takes what is left of a total: first the contract's value
// passed to Gera, then the invoice's VALOR_TOTAL.
TEST_F(ParcelasTituloPagar, AContractReachesItsValueAndAnInvoiceItsTotal) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET VALOR = 300, NUMERO_TITULO = 'CT-1', "
                       "DATA_VENCIMENTO_ORIGINAL = DATE '2024-03-20'"));
    conexao->commit();
    QString proposto;
    Gera(200, [&](TF_GerarParcelasContasPagar& f) {
        proposto = f.Edit1->Text();
        EXPECT_EQ(f.rgPrazo->ItemIndex(), 0);
    }, true, 1000);
    // The three titles, counting the source, reach the contract's value: 300 + 300 + 400 = 1000.
    // The last one is larger because it takes the remainder. With the term option at 0 they all
    // keep the source's due date.
    EXPECT_EQ(proposto, QStringLiteral("3"));
    EXPECT_EQ(Titulos(), QStringLiteral("CT-2/300.00/20.03.2024/D CT-3/400.00/20.03.2024/D"));

    Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 200"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES (78, 1000)"));
    // No condition is needed because the source is the one title left. Its original due date is
    // still 20 March, which the expected dates build on.
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET VALOR = 400, NUMERO_TITULO = 'NF-1', SEQUENCIAL_NOTA_ENTRADA = 78"));
    conexao->commit();
    lista.reset();
    Gera(200, [&](TF_GerarParcelasContasPagar& f) { f.Edit1->SetText(QStringLiteral("2")); });
    // Two installments are asked for at 400 each, but the source and the first already make 800 of
    // the invoice's 1000, so the second gets 200.
    EXPECT_EQ(Titulos(), QStringLiteral("NF-2/400.00/19.04.2024/D NF-3/200.00/19.05.2024/D"));
}

TEST_F(ParcelasTituloPagar, AFixedDayGoesByMonthsAndADuplicateStopsKeepingTheEarlierOnes) {
    // The last day of January tests the month ends: February 2024 gives the 29th and March the
    // 31st again. Each date is therefore reckoned from the original day and not from the shortened
    // one before it.
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'X-1', DATA_VENCIMENTO_ORIGINAL = DATE '2024-01-31'"));
    // The third installment's number exists already.
    Titulo(300, QStringLiteral("2024-06-01"), QString(), 50, QStringLiteral("NUMERO_TITULO = 'X-4'"));
    conexao->commit();
    const QStringList vistos = Gera(200, [&](TF_GerarParcelasContasPagar& f) {
        // Option 1 is the fixed day of the month, in place of the number of days that is otherwise
        // preset.
        f.rgPrazo->SetItemIndex(1);
        f.Edit1->SetText(QStringLiteral("3"));
    });
    // The duplicate's message stands where the success message would be, so the run does not
    // report success after stopping halfway.
    EXPECT_EQ(vistos, QStringList({QStringLiteral("Confirma a criação das parcelas?"),
                                   QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, "
                                                  "fornecedor, espécie e empresa!")}));
    // X-2 and X-3 were stored before the run stopped at the third number. X-4 is the title of
    // 50.00 that was there already, unchanged.
    EXPECT_EQ(Titulos(), QStringLiteral("X-2/1000.00/29.02.2024/D X-3/1000.00/31.03.2024/D X-4/50.00/01.06.2024/D"));
}

TEST_F(ParcelasTituloPagar, CostLinesAreCopiedInProportionToTheInstallment) {
    // The title's value of 250 deliberately differs from its lines' total of 1000, which shows
    // what the proportion is taken from.
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET VALOR = 250, NUMERO_TITULO = 'P-1'"));
    conexao->commit();
    Linha(1, 200, 9001, QStringLiteral("20"), QStringLiteral("600"));
    Linha(2, 200, 9001, QStringLiteral("21"), QStringLiteral("400"));
    Gera(200, [&](TF_GerarParcelasContasPagar& f) { f.Edit1->SetText(QStringLiteral("1")); });
    const int nova = Valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM VELDA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'P-2'")).toInt();
    // The factor is the installment over the sum of the lines, 250 / 1000, and not over the source
    // title's value: 600 becomes 150 and 400 becomes 100.
    EXPECT_EQ(Linhas(nova), QStringLiteral("9001/20/150.00 9001/21/100.00"));
    // At the source's own value the lines are copied as they are.
    F_GerarParcelasContasPagar->CopiaCustoParcela(1000, 999, 200);
    // The value passed, 1000, equals the sum of the source's lines, so the factor is 1.
    EXPECT_EQ(Linhas(999), QStringLiteral("9001/20/600.00 9001/21/400.00"));
    // A title that has lines gets none.
    F_GerarParcelasContasPagar->CopiaCustoParcela(250, 999, 200);
    // With 250 a second copy would have added lines of 150 and 100, so the unchanged text shows
    // that the call wrote nothing.
    EXPECT_EQ(Linhas(999), QStringLiteral("9001/20/600.00 9001/21/400.00"));
}

// Attachments: the chosen file's bytes are stored and kept on a description change; a file is required;
// opening writes the stored name's last part into the run's own folder and never opens a program.
class AnexosTituloPagar : public CustoTituloPagar {
  protected:
    // The opener that a test installs may hold references to that test's local variables, which
    // are gone by now. It is taken out before anything else is torn down.
    void TearDown() override {
        DefineAbridorArquivo(nullptr);
        CustoTituloPagar::TearDown();
    }
    // An attachment that does not exist and one with an empty file both give an empty array, so
    // compare it with bytes known not to be empty.
    QByteArray Bytes(int id) {
        auto q = conexao->prepare(QStringLiteral("SELECT ARQUIVO FROM VELDA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = %1").arg(id));
        q->execute();
        return q->next() ? q->value(0).toByteArray() : QByteArray();
    }
    // The attachment form as a button opens it; the handler fills it and "Grava" is clicked.
    void Anexo(ui::Control& botao, const std::function<void(TF_Titulo_Pagar_Detalhe_Anexos&)>& preenche) {
        // The helper clicks B_Grava itself after the handler. A handler that also clicks it, to
        // see a refusal, must leave the form in a state that can then be saved.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos"), [&](ui::Form& d) {
            auto& f = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(d);
            preenche(f);
            UserClick(*f.B_Grava);
            if (f.Visible()) {
                dialogs.Answer(ui::mrNo);
                UserClick(*f.B_Sair);
                f.CheckModalClose();
                dialogs.DiscardAnswers();
            }
            return int(ui::mrNone);
        });
        UserClick(botao);
    }
};

TEST_F(AnexosTituloPagar, TheChosenBytesAreStoredAndADescriptionChangeKeepsThem) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("boleto marco.pdf"));
    // A zero byte, a byte above 127 and both kinds of line end would be cut or changed if the
    // content were treated as text on its way to the database. The length is given so that the
    // first nine bytes are taken as they are.
    QByteArray conteudo("%PDF-1.4\n", 9);
    conteudo.append('\0').append(char(0xFF)).append("fim\r\n");
    {
        // The file object lives only in this block, so the file is flushed and closed before the
        // form reads it.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
        UserSelectTab(*e.PageControl1, *e.tabAnexos);
        // With no attachment there is nothing to change, and the button is enabled once the first
        // one has been saved.
        EXPECT_FALSE(e.B_ModificaAnexos->Enabled());
        Anexo(*e.B_AdicionaAnexos, [&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
            // A first save without a file has to be refused and leave the form open, so the same
            // visit can go on to choose one.
            UserClick(*f.B_Grava);
            EXPECT_EQ(Ultima(), Msg(ui::mtError, QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. "
                                                                 "Por favor verifique.")));
            // The path is queued before the click, because the file dialog asks for it during the
            // click.
            dialogs.AnswerFile(caminho);
            UserClick(*f.B_Anexo);
            // The name alone is kept, without the folder the file was chosen from.
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(), QStringLiteral("boleto marco.pdf"));
            f.edtDescricao->SetText(QStringLiteral("Boleto de marco"));
            EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos.png"))));
        });
        const int id = Valor(QStringLiteral("SELECT MAX(ID_TITULO_PAGAR_ANEXOS) FROM VELDA_FIN.TITULO_PAGAR_ANEXOS")).toInt();
        EXPECT_EQ(Bytes(id), conteudo);
        EXPECT_TRUE(e.B_ModificaAnexos->Enabled());
        // No file is chosen this time, and the save is accepted all the same: the requirement is
        // met by the one already stored.
        Anexo(*e.B_ModificaAnexos, [&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
            f.edtDescricao->SetText(QStringLiteral("Boleto de marco pago"));
        });
        EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIN.TITULO_PAGAR_ANEXOS")).toString(),
                  QStringLiteral("Boleto de marco pago"));
        EXPECT_EQ(Bytes(id), conteudo) << "the description alone keeps the file";
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_tabAnexos.png"))));
    });
}

TEST_F(AnexosTituloPagar, OpeningWritesOnlyIntoTheRunsFolderAndNeverRunsAProgram) {
    // The stored names carry folders in both notations, and the second has its extension in
    // capitals. The checks below expect just the last part to be used and the type to be
    // recognised in either case.
    for (const auto& [id, nome, bytes] : {std::tuple{1, "../../x.pdf", QByteArray("%PDF\n")},
                                          std::tuple{2, "C:\\temp\\setup.EXE", QByteArray("MZ")}}) {
        hostdb::Binds b{{QStringLiteral("ID"), id}, {QStringLiteral("NOME"), QString::fromUtf8(nome)},
                        {QStringLiteral("ARQUIVO"), bytes}};
        // The rows are inserted directly because the form keeps only a file's name, so names with
        // folders could not be made through it.
        conexao->execute(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, "
                                        "SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (:ID, 200, 'Anexo', "
                                        ":NOME, :ARQUIVO)"),
                         b);
    }
    conexao->commit();
    QStringList abertos;
    // Stands in for the system's file opener: it records the path and reports success, so no
    // program starts during the test.
    DefineAbridorArquivo([&](const QString& c) {
        abertos << c;
        return true;
    });
    Abre(200);
    F_Titulo_Pagar_Detalhe->MainTable = &lista->Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->AbreAnexo(1);
    // An assertion and not an expectation, since the lines below read the first element and must
    // not run when there is none.
    ASSERT_EQ(abertos.size(), 1);
    const QFileInfo aberto(abertos[0]);
    EXPECT_EQ(aberto.fileName(), QStringLiteral("x.pdf"));
    EXPECT_NE(aberto.absolutePath(), QDir::tempPath()) << "a folder of its own";
    EXPECT_NE(aberto.absolutePath(), QDir::currentPath());
    // The group and others must have neither read nor execute permission on the folder, so on a
    // shared machine other accounts can neither list nor enter it.
    EXPECT_EQ(QFile(aberto.absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                          QFileDevice::ExeGroup),
              QFileDevice::Permissions())
        << "the folder is the user's alone";
    QFile f(abertos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF\n"));
    // The count staying at 1 shows that the opener was not even called for the second attachment.
    // The user gets a warning instead.
    F_Titulo_Pagar_Detalhe->AbreAnexo(2);
    EXPECT_EQ(abertos.size(), 1) << "an executable is not opened";
    EXPECT_EQ(Ultima(), Msg(ui::mtWarning, QStringLiteral("Tipo de arquivo não permitido para abertura.")));
}

// "G&erar Parcelas" of a title with cost lines, the database failing at each statement and commit: each
// installment and then its cost lines are committed on their own, so a failure keeps what was committed
// before it (the earlier installments, the installment whose lines it hit) and nothing of the step it hit;
// the error is shown and the clerk's second run goes through.
TEST_F(ParcelasTituloPagar, GeneratingInstallmentsKeepsWhatEachCommittedAtEveryFailure) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET VALOR = 250, NUMERO_TITULO = 'P-1', "
                       "DATA_VENCIMENTO_ORIGINAL = DATE '2024-03-20'"));
    conexao->commit();
    // The title has two cost lines, so every installment writes to both tables and a failure can
    // fall between a title and its lines.
    Linha(1, 200, 9001, QStringLiteral("20"), QStringLiteral("600"));
    Linha(2, 200, 9001, QStringLiteral("21"), QStringLiteral("400"));
    data::testing::SaveUnderFailure s;
    s.name = "generating a payable title's installments";
    s.connection = conexao.get();
    // These two tables are compared after each failure. Among the ignored columns is the cost
    // line's link to its title, because it repeats a key drawn from the sequence and differs from
    // run to run in the same way.
    s.tables = {"VELDA_FIN.TITULO_PAGAR", "VELDA_FIN.CUSTO_TITULO_PAGAR"};
    // The new titles' and lines' keys are drawn from their sequences: a failed run uses some up.
    s.ignored = {"VELDA_FIN.TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR", "VELDA_FIN.CUSTO_TITULO_PAGAR.ID_CUSTO_TITULO_PAGAR",
                 "VELDA_FIN.CUSTO_TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR"};
    // Drops the list form left over from the run before, so that the next one opens the title
    // anew.
    s.prepare = [this] { lista.reset(); };
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        // The texts returned at the end must belong to this run alone, so dialogs, queued answers
        // and collected errors are all emptied first.
        erros.clear();
        Editor(200, [&](TF_Titulo_Pagar_Detalhe& e) {
            UserSelectTab(*e.PageControl1, *e.tsDocumento);
            dialogs.OnModal(QStringLiteral("TF_GerarParcelasContasPagar"), [&](ui::Form& d) {
                auto& f = static_cast<TF_GerarParcelasContasPagar&>(d);
                f.Edit1->SetText(QStringLiteral("2"));
                dialogs.Answer(ui::mrYes);
                // Failures are switched on just around the click on OK. Opening the editor,
                // filling the form and leaving it run against a working database, so a failure
                // falls within the generation itself.
                arm();
                UserClick(*f.B_OK);
                disarm();
                // A Yes that was not used must not answer a question raised while the form is
                // being left.
                dialogs.DiscardAnswers();
                UserClick(*f.B_Sair);
                return int(ui::mrNone);
            });
            UserClick(*e.b_parcela);
        });
        // An error can reach the user as a dialog or through the fixture's error list, so both are
        // handed back for the check on the texts.
        return dialogs.Texts() + erros;
    };
    // The new title's key: any failure of the sequence is shown in the shared routine's one message.
    s.errorTexts = {QStringLiteral("Sequence VELDA_FIN.SQ_TITULO_PAGAR não existe!")};
    s.sample = 4;
    EXPECT_GE(data::testing::RunFailureTable(s), 4);
}

}  // namespace
