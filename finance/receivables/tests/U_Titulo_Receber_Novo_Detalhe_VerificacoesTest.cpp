// The title detail's header: the party and register checks on leaving a code, the lookups (button
// and F3), the account lookup and the accounting account of the commitment under the unified chart.

#include <QDir>
#include <QFile>
#include <QFileInfo>

// clang-format off
#include "platform/ui/StdCtrls.h"  // before the test driver, which names its radio groups
// clang-format on
#include "core/C_Print_Form5.h"
#include "core/U_Biblioteca.h"
#include "core/U_Notify.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "core/U_DataModule_Library.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/titles/U_Acompanhamento_Titulo_Receber.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Company 1 (head office of branch company 2); customers 501 (active, CGC 11.111.111/0001-11), 502
// (inactive entity), 503 (active); agent 7 inactive; bank 341 with accounts 10 and 11 sharing the
// number "1234-5" and 15 ("4321-0") its default account.
class TituloReceberDetalheVerificacoes : public SessaoTeste {
  protected:
    // Builds the register every test here starts from, then the two forms the detail depends on.
    // The base set-up has to run first because it provides the connection used on the next line.
    // The rows are committed before any form exists, so the forms open on finished data, and no
    // title is stored at this level; derived fixtures add their own after calling this one.
    void SetUp() override {
        SessaoTeste::SetUp();
        // Server clock and local clock are pinned to the same instant, 15/03/2024 10:00. Tests
        // rely on it for values derived from "today": a quote dated 2024-03-15 counts as the day's
        // quote, and a new comment is expected to be stamped 15/03/2024 10:00. Moving one clock
        // without the other would make those expectations depend on which clock a routine reads.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // The previous clock function is kept before it is replaced, so that TearDown can put it
        // back; RelogioLocal is shared by the whole program and would otherwise stay frozen for
        // tests of other fixtures.
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'MATRIZ', 1)",
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'FILIAL NORTE', 1)",
            "INSERT INTO VELDA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_FILIAL, CODIGO_EMPRESA_FILIAL) VALUES (1, 2, 2)",
            "BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
            "UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1",
            "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) "
            "VALUES (1, 'DEMO', 'DEMO', 1, '1')",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (1, 'ARMAZEM BOA VISTA', 1)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (2, 'COMERCIAL PARADA', 0)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (3, 'BOA SAFRA LTDA', 1)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (4, 'AGENTE AFASTADO', 0)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
            "VALUES (501, 1, 'ARMAZEM BOA VISTA', '11.111.111/0001-11')",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (502, 2, 'COMERCIAL PARADA')",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (503, 3, 'BOA SAFRA LTDA')",
            "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) "
            "VALUES (7, 4, 'AGENTE AFASTADO')",
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (341, 'BANCO ITAPUA', 15)",
            "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA) VALUES (1, 341, '0001')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "CODIGO_EMPRESA, NOME) VALUES (10, 341, 1, '1234-5', 1, 'CONTA ITAPUA')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "CODIGO_EMPRESA, NOME) VALUES (11, 341, 1, '1234-5', 1, 'CONTA ITAPUA DOIS')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "CODIGO_EMPRESA, NOME) VALUES (15, 341, 1, '4321-0', 1, 'CONTA MOVIMENTO')",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The lookup form is owned by the fixture, while the program reaches it through the global
        // F_PesquisaGlobal. Both have to be in place before a test presses a lookup button or F3,
        // and Pesquisa() reads the offered rows straight from this object's query.
        pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal = pesquisa.get();
        lista = new TF_Titulo_Receber_Novo(nullptr);
        lista->ShowForm();
        // Reopens the list's query with a key of -1 and the three status flags at "N", so the
        // starting point does not depend on what ShowForm loaded. The query is closed before its
        // parameters change because the new values take effect when it is opened again. Altera()
        // of the approval fixture goes through the same parameters to bring in one title.
        data::Query& q = lista->Q_Titulo_Receber;
        q.Close();
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(-1);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("N"));
        q.Open();
    }
    void TearDown() override {
        // The list goes first, while the lookup form and the frozen clock still exist. The global
        // pointer is then emptied before the lookup form is destroyed, so it is not left pointing
        // at a deleted form, and the base tear-down comes last because it ends the session that
        // the forms were using.
        delete lista;
        F_PesquisaGlobal = nullptr;
        pesquisa.reset();
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    // Replaces the content of a field the way a user would: focus, empty, type. Emptying first
    // matters because typing alone would add to a value that is already there, such as a default
    // or the entry of the previous step. The focus stays in the field, so the check made on
    // leaving has not run yet; the caller triggers it by focusing another control, usually
    // DBE_Valor.
    static void Digita(ui::Control& c, const QString& texto) {
        UserFocus(c);
        c.SetText(QString());
        UserType(c, texto);
    }
    // Runs the detail of a new title; nothing is saved.
    void NovoTitulo(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&, data::Query&)>& passos) {
        // Set by the modal handler and checked after the click. Without it a click that opened no
        // detail would skip all the expectations inside passos and the test would pass without
        // having tested anything.
        bool aberto = false;
        // The handler is registered before the click because the detail is modal: it runs and
        // closes inside UserClick. An ASSERT that fails within passos returns from passos only, so
        // the record is still cancelled and the form still closed.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            aberto = true;
            passos(static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f), lista->Q_Titulo_Receber);
            // The new record is abandoned before the form closes, which keeps the list's query out
            // of insert state for the next call. Several tests call this helper in a loop and
            // depend on each round starting from a fresh title.
            lista->Q_Titulo_Receber.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Novo);
        EXPECT_TRUE(aberto);
        // The count covers the whole table, so this helper suits only fixtures without stored
        // titles. In the approval fixture and those built on it, where title 601 exists, the
        // expectation would fail; those tests go through Altera().
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER").toInt(), 0);
    }
    // The next global lookup: the rows it offers (columns joined by "/"), then the row whose first
    // column is escolha is chosen (empty: cancelled).
    void Pesquisa(QStringList& oferecidas, const QString& escolha) {
        // The list of rows is captured by reference and filled when the lookup opens, so it must
        // still exist then, while the choice is captured by value because callers pass a
        // temporary. Rows are appended, not replaced: a list used for a second lookup has to be
        // cleared first.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [this, &oferecidas, escolha](ui::Form&) {
            data::Query& q = *pesquisa->Query;
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList linha;
                for (int i = 0; i < q.FieldCount(); ++i) linha << q.Fields(i)->AsString();
                oferecidas << linha.join(QLatin1Char('/'));
            }
            if (escolha.isEmpty()) return int(ui::mrCancel);
            // The loop has no body because its only purpose is to leave the query positioned on
            // the chosen row, which is the row taken when the lookup ends with mrOk. It stops at
            // the first match, so of two rows with the same first column the earlier one is
            // chosen. If no row matches, the query is at its end and the lookup is cancelled, so a
            // mistyped choice shows up as a missing value and not as the last row.
            for (q.First(); !q.Eof() && q.Fields(0)->AsString() != escolha; q.Next()) {
            }
            return int(q.Eof() ? ui::mrCancel : ui::mrOk);
        });
    }
    // Reads from the dataset and not from the edit on screen, so the expectations cover what would
    // be stored with the title, including columns the detail fills without the user typing them.
    static QString Texto(data::Query& t, const char* campo) { return t.FieldByName(QLatin1String(campo))->AsString(); }
    // Owned by the fixture and deleted in TearDown. Tests reach the detail only through its
    // buttons, and its query is also the dataset the detail edits, which is why the helpers can
    // hand it to the steps as the title's record.
    TF_Titulo_Receber_Novo* lista = nullptr;
    std::unique_ptr<TF_PesquisaGlobal> pesquisa;
    // The clock function that was active before SetUp, restored in TearDown.
    std::function<QDateTime()> relogio;
};

// A typed number that fits more than one account cannot decide the key, so the detail warns and
// opens the lookup. The test follows both ways out of it: a choice writes the account's key, and a
// cancelled lookup empties what was typed, so that no number is left behind without an account
// chosen for it.
TEST_F(TituloReceberDetalheVerificacoes, TwoAccountsWithOneNumberOfferTheBanksAccountsAndTheChosenKeyIsWritten) {
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        // The bank is entered first because the lookup that follows is expected to list the
        // accounts of bank 341.
        Digita(*d.DBEdit_Banco, QStringLiteral("341"));
        QStringList oferecidas;
        Pesquisa(oferecidas, QStringLiteral("1234-5"));
        Digita(*d.DBEdit_Conta, QStringLiteral("1234-5"));
        // Leaving the account field is what starts the search by number; the lookup handler has to
        // be waiting by then.
        UserFocus(*d.DBE_Valor);
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Existem várias contas correntes com o número informado..\r "
                                                              "Informe a conta corrente desejada na pesquisa a seguir!"));
        // All three accounts of the bank are offered, including 4321-0, which does not have the
        // typed number. The last column is the account's key, the only one that tells the two rows
        // "1234-5" apart.
        EXPECT_EQ(oferecidas, (QStringList{"1234-5/CONTA ITAPUA/BANCO ITAPUA/0001/10",
                                           "1234-5/CONTA ITAPUA DOIS/BANCO ITAPUA/0001/11",
                                           "4321-0/CONTA MOVIMENTO/BANCO ITAPUA/0001/15"}));
        // Pesquisa() stops at the first row whose number is 1234-5, which is the one with key 10;
        // key 11 has the same number and comes second. The number alone could not prove which
        // account was taken, so the key is checked as well.
        EXPECT_EQ(Texto(t, "SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("10"));
        EXPECT_EQ(Texto(t, "NUMERO_CONTA"), QStringLiteral("1234-5"));

        // The same typed again, the lookup cancelled: number and name are emptied.
        QStringList outra;
        Pesquisa(outra, QString());
        Digita(*d.DBEdit_Conta, QStringLiteral("1234-5"));
        UserFocus(*d.DBE_Valor);
        EXPECT_EQ(outra.size(), 3);
        EXPECT_EQ(Texto(t, "NUMERO_CONTA"), QString());
        EXPECT_EQ(Texto(t, "NOME_CONTA_CORRENTE"), QString());
    });
}

// The lookup opened by the key writes the account's key, number and name together. Here the choice
// identifies one account, 4321-0 with key 15, so the later leaving of the field has nothing left
// to resolve and must neither show a message nor change the key.
TEST_F(TituloReceberDetalheVerificacoes, F3OnTheAccountFieldChoosesAnAccountWithItsNumberAndName) {
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        Digita(*d.DBEdit_Banco, QStringLiteral("341"));
        QStringList oferecidas;
        Pesquisa(oferecidas, QStringLiteral("4321-0"));
        UserFocus(*d.DBEdit_Conta);
        PressKey(*d.DBEdit_Conta, Qt::Key_F3);
        EXPECT_EQ(oferecidas.size(), 3);
        EXPECT_EQ(Texto(t, "SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("15"));
        EXPECT_EQ(Texto(t, "NUMERO_CONTA"), QStringLiteral("4321-0"));
        EXPECT_EQ(Texto(t, "NOME_CONTA_CORRENTE"), QStringLiteral("CONTA MOVIMENTO"));
        // Chosen, not typed: leaving the field resolves nothing.
        dialogs.ClearCalls();
        UserFocus(*d.DBE_Valor);
        EXPECT_EQ(dialogs.Texts(), QStringList());
        EXPECT_EQ(Texto(t, "SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("15"));
    });
}

// With the company setting switched on, entering a bank also fills the account. Bank 341 was
// stored with 15 as its account, so leaving the bank field must bring key 15 and its number 4321-0
// without the account field being touched. The setting is written and committed before the detail
// opens.
TEST_F(TituloReceberDetalheVerificacoes, ANewBankBringsItsDefaultAccountWhenTitlesCarryAnAccount) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTA_CORRENTE_TITULO_RECEBER = 1"));
    conexao->commit();
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        Digita(*d.DBEdit_Banco, QStringLiteral("341"));
        UserFocus(*d.DBE_Valor);
        EXPECT_EQ(Texto(t, "NOME_BANCO"), QStringLiteral("BANCO ITAPUA"));
        EXPECT_EQ(Texto(t, "SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("15"));
        EXPECT_EQ(Texto(t, "NUMERO_CONTA"), QStringLiteral("4321-0"));
    });
}

// One table drives the four party fields through the same steps: type a code, leave, compare the
// name and the message. A refused inactive party still has its name filled in, so the user sees
// whom the message is about: code 502 gives COMERCIAL PARADA together with the error. Unknown
// codes differ by field: 999 is refused as customer and as assignor, but accepted without a name
// as issuer.
TEST_F(TituloReceberDetalheVerificacoes, LeavingThePartiesFillsTheirNamesAndRefusesInactiveOrUnknownOnes) {
    struct Caso {
        const char* campo;  // the detail's edit
        const char* codigo;
        QString mensagem;   // empty: accepted
        const char* coluna;
        QString nome;
    };
    const QString inativo = QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    const Caso casos[] = {
        {"DBE_Codigo_Cliente", "502", inativo.arg(QStringLiteral("Cliente")), "RAZAO_SOCIAL_CLIENTE",
         QStringLiteral("COMERCIAL PARADA")},
        {"DBE_Codigo_Cliente", "999", QStringLiteral("Cliente inexistente!"), "RAZAO_SOCIAL_CLIENTE", QString()},
        {"DBEdit_Emitente", "502", inativo.arg(QStringLiteral("Emitente")), "EMITENTE", QStringLiteral("COMERCIAL PARADA")},
        {"DBEdit_Emitente", "999", QString(), "EMITENTE", QString()},
        {"DBE_Representante", "7", inativo.arg(QStringLiteral("Agente")), "RAZAO_SOCIAL_REPRESENTANTE",
         QStringLiteral("AGENTE AFASTADO")},
        {"edtCedente", "503", QString(), "RAZAO_SOCIAL_CEDENTE", QStringLiteral("BOA SAFRA LTDA")},
        {"edtCedente", "502", inativo.arg(QStringLiteral("Cedente")), "RAZAO_SOCIAL_CEDENTE", QStringLiteral("COMERCIAL PARADA")},
        {"edtCedente", "999", QStringLiteral("Cedente inexistente!"), "RAZAO_SOCIAL_CEDENTE", QString()},
    };
    // Each case gets its own new title. This matters because the parties influence each other: a
    // customer accepted on an empty title also becomes its assignor, so running the cases on one
    // record would mix their results.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.codigo);
        NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
            Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EMITENTE_TITULO = 1"));
            conexao->commit();
            auto* campo = d.Find<ui::DBEdit>(QLatin1String(c.campo));
            ASSERT_TRUE(campo);
            // The field is made editable first, so the typed code reaches it whatever state the
            // new title opened it in. Messages caused by opening the detail are dropped right
            // after, which lets the later comparison demand exactly one message.
            HabilitaEdicaoControle(*campo, 1);
            dialogs.ClearCalls();
            Digita(*campo, QLatin1String(c.codigo));
            UserFocus(*d.DBE_Valor);
            EXPECT_EQ(Texto(t, c.coluna), c.nome);
            if (c.mensagem.isEmpty()) {
                EXPECT_EQ(dialogs.Texts(), QStringList());
                // An accepted code shows no message at all, so the checks on the last message
                // below do not apply. The return leaves only these steps; the helper still cancels
                // the title.
                return;
            }
            ASSERT_TRUE(dialogs.LastMessage());
            EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            // The refusal concerns the field only: the title must still be in insert state,
            // neither posted nor cancelled, so that the user can correct the code and go on.
            EXPECT_EQ(t.State(), data::dsInsert);
        });
    }
}

// Leaving the customer field copies the customer into the assignor only while the assignor is
// empty. Code 501 fills both, and changing the customer to 503 afterwards renames the customer but
// leaves 501 as the assignor. Copying without that condition would overwrite an assignor the user
// had set on purpose.
TEST_F(TituloReceberDetalheVerificacoes, ACustomerWithoutAssignorBecomesTheAssignorAndShowsItsCnpj) {
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        Digita(*d.DBE_Codigo_Cliente, QStringLiteral("501"));
        UserFocus(*d.DBE_Valor);
        EXPECT_EQ(dialogs.Texts(), QStringList());
        EXPECT_EQ(Texto(t, "RAZAO_SOCIAL_CLIENTE"), QStringLiteral("ARMAZEM BOA VISTA"));
        EXPECT_EQ(Texto(t, "CODIGO_CEDENTE"), QStringLiteral("501"));
        EXPECT_EQ(Texto(t, "RAZAO_SOCIAL_CEDENTE"), QStringLiteral("ARMAZEM BOA VISTA"));
        // The label shows the CGC stored with customer 501. Customers 502 and 503 have none in
        // this register, which is why this check is made with 501.
        EXPECT_EQ(d.LabelCNPJ->Caption(), QStringLiteral("11.111.111/0001-11"));
        // An assignor already set stays.
        Digita(*d.DBE_Codigo_Cliente, QStringLiteral("503"));
        UserFocus(*d.DBE_Valor);
        EXPECT_EQ(Texto(t, "RAZAO_SOCIAL_CLIENTE"), QStringLiteral("BOA SAFRA LTDA"));
        EXPECT_EQ(Texto(t, "CODIGO_CEDENTE"), QStringLiteral("501"));
    });
}

// F3 on the field has to lead to the same result as typing the code and leaving: the chosen
// customer is written and then checked. The inactive customer 502 is picked on purpose, since its
// refusal message proves that the check ran after the lookup.
TEST_F(TituloReceberDetalheVerificacoes, F3OnTheCustomerOffersTheCustomersAndRunsTheCheckOfTheChosenOne) {
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        QStringList oferecidas;
        Pesquisa(oferecidas, QStringLiteral("COMERCIAL PARADA"));
        UserFocus(*d.DBE_Codigo_Cliente);
        PressKey(*d.DBE_Codigo_Cliente, Qt::Key_F3);
        // The rows come in order of name, not of code: 501, 503, 502. The last column is the CGC,
        // so the two customers without one end in a bare "/". Inactive customers are offered too;
        // it is the check after the choice that refuses them.
        EXPECT_EQ(oferecidas, (QStringList{"ARMAZEM BOA VISTA/501/11.111.111/0001-11", "BOA SAFRA LTDA/503/",
                                           "COMERCIAL PARADA/502/"}));
        EXPECT_EQ(Texto(t, "CODIGO_CLIENTE"), QStringLiteral("502"));
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                             "Entidades! ")});
        // A disabled button: F3 does nothing.
        d.b_cliente->SetEnabled(false);
        PressKey(*d.DBE_Codigo_Cliente, Qt::Key_F3);
        EXPECT_EQ(dialogs.Pending(), 0);
    });
}

// The assignor is looked up among the customers, so the same three rows are expected as for the
// customer field. The test goes through the button with an active customer and then through the
// key with an inactive one, on the same title, so the second choice also has to replace the first.
TEST_F(TituloReceberDetalheVerificacoes, TheAssignorsLookupOffersTheCustomersAndChecksTheChosenOne) {
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        ASSERT_TRUE(d.btnCedente->Enabled());
        QStringList oferecidas;
        Pesquisa(oferecidas, QStringLiteral("BOA SAFRA LTDA"));
        UserClick(*d.btnCedente);
        EXPECT_EQ(oferecidas, (QStringList{"ARMAZEM BOA VISTA/501/11.111.111/0001-11", "BOA SAFRA LTDA/503/",
                                           "COMERCIAL PARADA/502/"}));
        EXPECT_EQ(Texto(t, "CODIGO_CEDENTE"), QStringLiteral("503"));
        EXPECT_EQ(Texto(t, "RAZAO_SOCIAL_CEDENTE"), QStringLiteral("BOA SAFRA LTDA"));
        // The name label is checked besides the dataset column because it is what the user sees;
        // it has to follow a value written by the lookup and not typed into the field.
        EXPECT_EQ(d.DBTextCedente->Caption(), QStringLiteral("BOA SAFRA LTDA"));
        // F3 on the field does the same; an inactive assignor is refused.
        oferecidas.clear();
        Pesquisa(oferecidas, QStringLiteral("COMERCIAL PARADA"));
        UserFocus(*d.edtCedente);
        PressKey(*d.edtCedente, Qt::Key_F3);
        // The refused assignor stays in the record: the key is 502 although the error was shown.
        // The message informs the user but does not put the previous value, 503, back.
        EXPECT_EQ(Texto(t, "CODIGO_CEDENTE"), QStringLiteral("502"));
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                             "Entidades! ")});
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_cedente.png")));
    });
}

// Leaving the discount or the exchange-closing value: an empty discount becomes 0 and its date is
// locked and emptied.
TEST_F(TituloReceberDetalheVerificacoes, LeavingTheDiscountOrTheExchangeValueWithoutDiscountLocksItsDate) {
    // Both fields lead to the same rule about the discount, so the same steps run for each. They
    // are looked up by name and as plain controls because the test needs nothing from them but the
    // focus.
    for (const char* campo : {"DBEdit_Desconto", "DBEdit_ValorFechamentoCambio"}) {
        SCOPED_TRACE(campo);
        NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
            // The discount is emptied and its date filled on purpose, a combination the rule has
            // to resolve. Without a date there beforehand, the later expectation of an empty date
            // would hold even if leaving the field did nothing.
            t.FieldByName(QStringLiteral("DESCONTO"))->Clear();
            t.FieldByName(QStringLiteral("DATA_DESCONTO"))->SetAsDateTime(QDateTime(QDate(2024, 3, 20), QTime()));
            auto* c = d.Find<ui::Control>(QLatin1String(campo));
            ASSERT_TRUE(c);
            UserFocus(*c);
            UserFocus(*d.DBE_Valor);
            EXPECT_EQ(Texto(t, "DESCONTO"), QStringLiteral("0"));
            EXPECT_TRUE(t.FieldByName(QStringLiteral("DATA_DESCONTO"))->IsNull());
            EXPECT_TRUE(d.DBEdit_Data_Desconto->ReadOnly());
        });
    }
}

// One table covers the lookups that share a pattern: a button, the rows offered, and two columns
// written by the choice, a code and its description. The row is picked by its first column, which
// is the description for most lookups but the code for the collection species, hence the choice
// "31" there.
TEST_F(TituloReceberDetalheVerificacoes, TheLookupsOfferTheirRegisters) {
    // These rows are added only here because the base fixture has no species of either kind and a
    // single bank. Two title species and a second bank make the order of the rows and the picking
    // of one of them visible: the species CH is stored second but expected first, since CHEQUE
    // sorts before DUPLICATA.
    const char* linhas[] = {
        "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'DUPLICATA')",
        "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'CH', 'CHEQUE')",
        "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (31, 'CARTEIRA', 'CA')",
        "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BANCO BRADA')",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    conexao->commit();
    struct Caso {
        const char* botao;
        const char* escolha;
        QStringList oferecidas;
        const char* coluna;
        QString codigo;
        const char* descricao;
        QString nome;
    };
    // Both company lookups are expected to offer MATRIZ alone. FILIAL NORTE exists as company 2,
    // but the fixture grants user DEMO only company 1.
    const Caso casos[] = {
        {"b_especie", "DUPLICATA", {"CHEQUE/CH", "DUPLICATA/DM"}, "CODIGO_ESPECIE", "DM", "DESCRICAO_ESPECIE_TITULO", "DUPLICATA"},
        {"b_especie_cobranca", "31", {"31/CARTEIRA"}, "ID_ESPECIE_COBRANCA", "31", "DESCRICAO_ESPECIE_COBRANCA", "CARTEIRA"},
        {"b_banco", "BANCO BRADA", {"BANCO BRADA/237", "BANCO ITAPUA/341"}, "CODIGO_BANCO", "237", "NOME_BANCO", "BANCO BRADA"},
        {"b_empresa", "MATRIZ", {"MATRIZ/1"}, "CODIGO_EMPRESA", "1", "RAZAO_SOCIAL_EMPRESA", "MATRIZ"},
        {"b_local", "MATRIZ", {"MATRIZ/1"}, "CODIGO_EMPRESA_LOCAL", "1", "RAZAO_SOCIAL_EMPRESA_ORIGEM", "MATRIZ"},
        {"b_indice", "REAL", {"REAL/1"}, "CODIGO_INDICE", "1", "DESCRICAO_INDICE", "REAL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
            auto* botao = d.Find<ui::SpeedButton>(QLatin1String(c.botao));
            ASSERT_TRUE(botao);
            // The lookup is under test here and not the rules that lock it, so the button is
            // enabled whatever state a new title gave it.
            botao->SetEnabled(true);
            // The code is emptied before the lookup. A column that already held the expected code,
            // as a default could for the company or the index, would satisfy the check without the
            // lookup having written it.
            t.FieldByName(QLatin1String(c.coluna))->Clear();
            QStringList oferecidas;
            Pesquisa(oferecidas, QLatin1String(c.escolha));
            UserClick(*botao);
            EXPECT_EQ(oferecidas, c.oferecidas);
            EXPECT_EQ(Texto(t, c.coluna), c.codigo);
            EXPECT_EQ(Texto(t, c.descricao), c.nome);
        });
    }
}

// Each stored row breaks exactly one condition, so each message can come from only one check:
// commitment 40 is inactive but financial, 41 is active but not financial, and cost object 60 is
// inactive. Unlike the parties, these refusals are warnings and hold the user in the field.
TEST_F(TituloReceberDetalheVerificacoes, ACommitmentOrCostObjectThatCannotTakePostingsIsRefused) {
    const char* linhas[] = {
        "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')",
        "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) "
        "VALUES (40, 'ALUGUEIS', 0, 1, 1)",
        "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) "
        "VALUES (41, 'JUROS', 1, 0, 1)",
        "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (60, 'LOJA FECHADA', 0)",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    conexao->commit();
    struct Caso {
        const char* campo;
        const char* codigo;
        QString mensagem;
        const char* coluna;
        QString descricao;
    };
    const Caso casos[] = {
        {"DBEdit_Empenho", "40", QStringLiteral("Empenho Desativado!!"), "DESCRICAO_EMPENHO", QStringLiteral("ALUGUEIS")},
        {"DBEdit_Empenho", "41", QStringLiteral("Empenho não ativado para Financeiro!!"), "DESCRICAO_EMPENHO",
         QStringLiteral("JUROS")},
        {"DBEdit_ObjetoCusto", "60", QStringLiteral("Objeto de Custo Desativado!!"), "DESCRICAO_OBJETO_CUSTO",
         QStringLiteral("LOJA FECHADA")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
            auto* campo = d.Find<ui::DBEdit>(QLatin1String(c.campo));
            ASSERT_TRUE(campo);
            // The field is shown and unlocked first because, depending on the settings, a new
            // title may open with it hidden or locked, and the test has to be able to focus it and
            // type.
            campo->SetVisible(true);
            HabilitaEdicaoControle(*campo, 1);
            dialogs.ClearCalls();
            Digita(*campo, QLatin1String(c.codigo));
            UserFocus(*d.DBE_Valor);
            EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
            ASSERT_TRUE(dialogs.LastMessage());
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(Texto(t, c.coluna), c.descricao);
            // The focus was sent to DBE_Valor, so finding it back in the field shows that the
            // check returned it. The description is filled all the same, telling the user which
            // commitment or cost object was refused.
            EXPECT_TRUE(campo->Focused());
        });
    }
}

// Unified chart: accounts 3100 (one cost object), 3200 (two), 3300 (none, no cost centre) and 3110, a
// parent of 3111.
class TituloReceberDetalhePlanoUnificado : public TituloReceberDetalheVerificacoes {
  protected:
    // Extends the base register before any detail is opened. The commitment and the accounting
    // account are tied by number, since CONTA carries the same 3100 as CODIGO_EMPENHO, while the
    // other links use the account's internal code: the parent of 3111 is 4, which is account 3110,
    // and the cost objects belong to accounts 1 and 2. New rows must keep the two kinds of number
    // apart.
    void SetUp() override {
        TituloReceberDetalheVerificacoes::SetUp();
        const char* linhas[] = {
            "UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (3100, 'VENDAS', 1)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (3200, 'SERVICOS', 1)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (3300, 'ALUGUEIS', 1)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (3110, 'RECEITAS', 1)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (3111, 'FRETES', 1)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) "
            "VALUES (1, 1, 3100, 1)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) "
            "VALUES (2, 1, 3200, 1)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) "
            "VALUES (3, 1, 3300, 0)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) "
            "VALUES (4, 1, 3110, 0)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO, CONTA_PAI) "
            "VALUES (5, 1, 3111, 0, 4)",
            "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (61, 'LOJA CENTRO', 1)",
            "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (62, 'LOJA PORTO', 1)",
            "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (63, 'DEPOSITO', 1)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 61)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (2, 61)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (2, 62)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
    }
};

// How many cost objects the account has decides the cost object field. One object is filled in and
// locked (3100 gives 61), several leave the choice to the user (3200), and none empties and locks
// the field (3300). Both the edit and its lookup button must follow, otherwise a locked field
// could still be changed through the button.
TEST_F(TituloReceberDetalhePlanoUnificado, TheAccountsCostObjectsDecideTheCostObjectField) {
    struct Caso {
        const char* conta;
        QString objeto, descricao;
        // True when the cost object stays open to the user; it decides whether the preset value
        // must survive and whether the edit and the button are usable.
        bool livre;
    };
    const Caso casos[] = {
        {"3100", QStringLiteral("61"), QStringLiteral("LOJA CENTRO"), false},
        {"3200", QString(), QString(), true},
        {"3300", QString(), QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
            EXPECT_EQ(d.LabelEmpenho->Caption(), QStringLiteral("Conta Contábil"));
            // Object 63 is linked to none of the accounts, so its fate shows what the account did.
            // It is replaced by 61 for account 3100 and removed for 3300, but it survives for
            // 3200: with two possible objects the value present is left alone, even though it is
            // not one of the two.
            t.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsInteger(63);
            Digita(*d.DBEdit_Empenho, QLatin1String(c.conta));
            UserFocus(*d.DBE_Valor);
            EXPECT_EQ(dialogs.Texts(), QStringList());
            if (c.livre) {
                EXPECT_EQ(Texto(t, "CODIGO_OBJETO_CUSTO"), QStringLiteral("63"));
            } else {
                EXPECT_EQ(Texto(t, "CODIGO_OBJETO_CUSTO"), c.objeto);
                EXPECT_EQ(Texto(t, "DESCRICAO_OBJETO_CUSTO"), c.descricao);
            }
            EXPECT_EQ(d.DBEdit_ObjetoCusto->ReadOnly(), !c.livre);
            EXPECT_EQ(d.b_objeto_custo->Enabled(), c.livre);
        });
    }
}

// Postings go only to accounts without children. Account 3110 is the parent of 3111, so typing it
// is refused and the focus returns. The lookup applies the same rule by not offering 3110 at all,
// while its child 3111 is in the list.
TEST_F(TituloReceberDetalhePlanoUnificado, AnAccountWithChildrenIsRefusedAndTheLookupOffersOnlyLastLevelAccounts) {
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        Digita(*d.DBEdit_Empenho, QStringLiteral("3110"));
        UserFocus(*d.DBE_Valor);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Não pode haver lançamentos para conta 3110 porque ela não é do Ultimo Nível")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_TRUE(d.DBEdit_Empenho->Focused());

        QStringList oferecidas;
        Pesquisa(oferecidas, QStringLiteral("VENDAS"));
        PressKey(*d.DBEdit_Empenho, Qt::Key_F3);
        // Here the rows are ordered by account number, 3100, 3111, 3200, 3300, unlike the party
        // lookups, which are ordered by name.
        EXPECT_EQ(oferecidas, (QStringList{"VENDAS/3100", "FRETES/3111", "SERVICOS/3200", "ALUGUEIS/3300"}));
        EXPECT_EQ(Texto(t, "CODIGO_EMPENHO"), QStringLiteral("3100"));
        // Choosing the account also brings its only cost object, 61, which shows that the lookup
        // applies the same rule about cost objects as typing the account and leaving the field.
        EXPECT_EQ(Texto(t, "CODIGO_OBJETO_CUSTO"), QStringLiteral("61"));
    });
}

// Collection species 30 carries a bank, a daily interest rate and a fine, and the fields for these
// three are expected to be disabled once the species is entered. They must also look disabled by
// taking the button-face colour, because a white field that refuses input would puzzle the user.
// The value field stays white as the counterpart.
TEST_F(TituloReceberDetalheVerificacoes, ADisabledFieldLooksDisabled) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, "
                       "PERCENTUAL_MORA_DIARIA, MULTA) VALUES (30, 'COBRANCA BANCO', 'CO', 341, 2, 5)"));
    conexao->commit();
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        Digita(*d.DBE_Especie_Cobranca, QStringLiteral("30"));
        Digita(*d.DBE_Valor, QStringLiteral("1000"));
        UserFocus(*d.DBEdit_Desconto);
        // The casts give the braced list a single element type; the loop could not deduce one from
        // pointers to different control classes.
        for (ui::Control* c : {static_cast<ui::Control*>(d.DBEdit_Banco), static_cast<ui::Control*>(d.DBE_Mora_Diaria),
                               static_cast<ui::Control*>(d.DBEdit_Multa)}) {
            SCOPED_TRACE(c->Name().toStdString());
            EXPECT_FALSE(c->Enabled());
            EXPECT_EQ(c->Color(), ui::clBtnFace);
        }
        EXPECT_EQ(d.DBE_Valor->Color(), ui::clWhite);
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_campos_desabilitados.png")));
    });
}

// Company 1 requires the approval of manual titles; title 601 is a manual "Diversos" title of customer
// 501 in the state of each case.
class TituloReceberDetalheAprovacao : public TituloReceberDetalheVerificacoes {
  protected:
    // Adds the parameter that makes manual titles go through approval and one stored title to work
    // on. The title is pending but already carries an approver and an approval date, which gives
    // the sending something to clear; left empty, the later check that both are null would prove
    // nothing. It has neither a collection species nor an account, and the slip fixtures add what
    // they need.
    void SetUp() override {
        TituloReceberDetalheVerificacoes::SetUp();
        const char* linhas[] = {
            "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIG_APROV_RECEBER_MANUAIS) VALUES (1, 1)",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'DM', 'DUPLICATA')",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (7, 'VENDAS', 1)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
            "VALOR, ORIGEM, MANUAL, SITUACAO_APROVACAO, CODIGO_INDICE, USUARIO_APROVACAO, DATA_APROVACAO, CODIGO_EMPENHO) "
            "VALUES (601, 1, 1, 501, "
            "'T601', 4, 'DM', DATE '2024-03-01', DATE '2024-03-30', DATE '2024-03-30', 250, 'D', 1, 'P', 1, 'CHEFE', "
            "DATE '2024-03-10', 7)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
        F_Titulo_Receber_Novo = lista;
    }
    // Puts the stored title into another approval state. There is no condition on the key, so
    // every stored title changes, which is fine while 601 is the only one. It has to be called
    // before Altera(), since a detail that is already open would go on showing the state it
    // loaded.
    void Situacao(const char* s) {
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = '%1'").arg(QLatin1String(s)));
        conexao->commit();
    }
    // Reads the state from the table and not from the form's dataset, so it shows what was really
    // written. It expects a single stored title, because the query does not name one.
    QString Gravada() { return Valor(QStringLiteral("SELECT SITUACAO_APROVACAO FROM VELDA_FIN.TITULO_RECEBER")).toString(); }
    // Opens title 601 in the detail as the list's "Altera" does.
    void Altera(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&, data::Query&)>& passos) {
        // The list's query is narrowed to the key 601 and opened with all three status flags at
        // "S", so the title is found whether it is open, settled or overdue. It is opened anew on
        // each call, so changes that a test wrote to the database between two calls are seen.
        data::Query& q = lista->Q_Titulo_Receber;
        q.Close();
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(601);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
        q.Open();
        bool aberto = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            aberto = true;
            passos(static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f), q);
            // Cancelled only when still in edit state. Some steps save the title or leave the
            // record unedited, and then there is no edit to undo.
            if (q.State() == data::dsEdit) q.Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Altera);
        EXPECT_TRUE(aberto);
    }
};

// Sending moves the title from "P" to "N" as one unit: the approver and date are cleared, one
// document is attached, and the button, status panel and header follow. The test checks the table
// as well as the form, since a form that only repainted itself would look the same.
TEST_F(TituloReceberDetalheAprovacao, APendingTitleIsSentWithItsDocumentAndTheHeaderLocked) {
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        ASSERT_TRUE(d.B_EnviarAprovacao->Visible());
        EXPECT_EQ(d.B_EnviarAprovacao->Caption(), QStringLiteral("Enviar Aprovação"));
        EXPECT_EQ(d.PanelSituacaoAprovacao->Color(), ui::RGB(43, 120, 228));
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_aprovacao.png")));
        // "No" changes nothing.
        dialogs.Answer(ui::mrNo);
        // Answers are queued before the click because the question appears and is answered inside
        // it. After "No" the stored state has to be "P" still.
        UserClick(*d.B_EnviarAprovacao);
        EXPECT_EQ(Gravada(), QStringLiteral("P"));
        dialogs.Answer(ui::mrYes);
        UserClick(*d.B_EnviarAprovacao);
        EXPECT_EQ(dialogs.Texts(), (QStringList{QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?"),
                                                QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?")}));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtConfirmation);
        EXPECT_EQ(Gravada(), QStringLiteral("N"));
        // NVL turns a null into "-", so "--" means that both the approver and the date are empty.
        // The title started with CHEFE and 10/03/2024, and leaving either in place would change
        // the text.
        EXPECT_EQ(Valor(QStringLiteral("SELECT NVL(USUARIO_APROVACAO, '-') || NVL(TO_CHAR(DATA_APROVACAO), '-') "
                                       "FROM VELDA_FIN.TITULO_RECEBER")).toString(),
                  QStringLiteral("--"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 601"))
                      .toInt(),
                  1);
        EXPECT_EQ(d.B_EnviarAprovacao->Caption(), QStringLiteral("Retornar Edição"));
        EXPECT_EQ(d.B_EnviarAprovacao->Hint(), QStringLiteral("Retornar Enviar Título Edição"));
        EXPECT_EQ(Texto(t, "DESCRICAO_SITUACAO_APROVACAO"), QStringLiteral("Aguardando Aprovação"));
        EXPECT_EQ(d.PanelSituacaoAprovacao->Color(), ui::clYellow);
        // The customer and the due date stand for the locked header: while approval is awaited,
        // the data to be approved must not change.
        EXPECT_TRUE(d.DBE_Codigo_Cliente->ReadOnly());
        EXPECT_TRUE(d.DBE_Data_Vencimento->ReadOnly());

        // Sent: a second click is refused without a question.
        dialogs.ClearCalls();
        UserClick(*d.B_EnviarAprovacao);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                       "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo "
                                       "processo de Aprovação para Reabrir e realizar novas alterações!.")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(Gravada(), QStringLiteral("N"));
    });
}

// For an approved title the same button works in the other direction. One confirmation takes the
// state from "A" back to "P", no document is attached, the caption offers sending again and the
// customer can be edited.
TEST_F(TituloReceberDetalheAprovacao, AnApprovedTitleAsksToRemoveTheApprovalAndBecomesPending) {
    Situacao("A");
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        EXPECT_EQ(d.B_EnviarAprovacao->Caption(), QStringLiteral("Retornar Edição"));
        EXPECT_EQ(d.PanelSituacaoAprovacao->Color(), ui::RGB(0, 158, 15));
        dialogs.Answer(ui::mrYes);
        UserClick(*d.B_EnviarAprovacao);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")});
        EXPECT_EQ(Gravada(), QStringLiteral("P"));
        // Sending attaches a document, but taking an approval back must not; the table started
        // empty and has to stay so.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_ANEXO")).toInt(), 0);
        EXPECT_EQ(d.B_EnviarAprovacao->Caption(), QStringLiteral("Enviar Aprovação"));
        EXPECT_EQ(Texto(t, "DESCRICAO_SITUACAO_APROVACAO"), QStringLiteral("Pendente"));
        EXPECT_FALSE(d.DBE_Codigo_Cliente->ReadOnly());
    });
}

// Dropping the attachment table makes the sending fail while its document is being stored. The new
// state must not outlive that failure: the table, the dataset and the button all have to show "P"
// again. Otherwise the title would wait for an approval for which no document exists.
TEST_F(TituloReceberDetalheAprovacao, AFailingDocumentLeavesThePendingStateStoredAndShown) {
    Sql(QStringLiteral("DROP TABLE VELDA_FIN.TITULO_RECEBER_ANEXO"));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        dialogs.Answer(ui::mrYes);
        UserClick(*d.B_EnviarAprovacao);
        // Two texts are expected, the confirmation and then the error. The count is asserted
        // because the next line reads the second one by position, and only the beginning of the
        // error is compared since the database's own words follow it.
        ASSERT_EQ(dialogs.Texts().size(), 2);
        EXPECT_TRUE(dialogs.Texts().at(1).startsWith(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ")))
            << dialogs.Texts().at(1).toStdString();
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(Gravada(), QStringLiteral("P"));
        EXPECT_EQ(d.B_EnviarAprovacao->Caption(), QStringLiteral("Enviar Aprovação"));
        EXPECT_EQ(Texto(t, "SITUACAO_APROVACAO"), QStringLiteral("P"));
    });
}

// "Lucros e Perdas": choosing an index converts the stored open value (250) at the index's value of
// the due date (30/03/2024: 5,2).
TEST_F(TituloReceberDetalheAprovacao, TheGainAndLossIndexConvertsTheOpenValueAtTheDueDate) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_LUCRO_PERDA = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2024-03-30', 5.2)"));
    // A second quote dated today is stored as a decoy. With the due date's quote the result is 250
    // x 5.2 = 1300; with today's it would be 250 x 4.9 = 1225, so the expected value also proves
    // which date was used.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2024-03-15', 4.9)"));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        ASSERT_TRUE(d.tsLucrosPerdas->TabVisible());
        UserSelectTab(*d.PageControl1, *d.tsLucrosPerdas);
        UserFocus(*d.DBLookupIndiceLucroPerda);
        d.DBLookupIndiceLucroPerda->SelectIndex(0);  // DOLAR
        // The conversion is expected once the lookup field is left, so the focus has to move on
        // before the values are read.
        UserFocus(*d.DBEdit_DataLucroPerda);
        EXPECT_EQ(Texto(t, "CODIGO_INDICE_LUCRO_PERDA"), QStringLiteral("2"));
        EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("VALOR_LUCRO_PERDA"))->AsFloat(), 1300.0);
        EXPECT_EQ(d.DBEdit_ValorLucroPerda->Text(), QStringLiteral("1.300,00"));
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_lucros_perdas.png")));
    });
}

// The installments divide the title's value, so without one the button must stop at an error. No
// handler for an installments form is registered, since none may open.
TEST_F(TituloReceberDetalheVerificacoes, InstallmentsWithoutAValueAreRefusedAndOpenNothing) {
    NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
        t.FieldByName(QStringLiteral("VALOR"))->Clear();
        UserClick(*d.b_parcela);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Valor deve ser digitado !")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    });
}

// Title 601 of the collection species 30 (bank 341); species 32 is registered at the slip service.
class TituloReceberDetalheBoleto : public TituloReceberDetalheAprovacao {
  protected:
    // Gives title 601 a bank collection species, without an account, and prepares two outgoing
    // notes for the slip checks. Each note is reached in two steps: outgoing note 80 leads to
    // invoice 70, number 455, authorised, and 81 leads to invoice 71, number 456, with status "R".
    // Tests link the title to 80 or 81, but the messages name the invoice's number.
    void SetUp() override {
        TituloReceberDetalheAprovacao::SetUp();
        const char* linhas[] = {
            // Portfolio 109: bank 341's bar code needs one.
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, CODIGO_CARTEIRA) "
            "VALUES (30, 'COBRANCA BANCO', 'CO', 341, '109')",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, ID_CONVENIO_PLUGBOLETO) "
            "VALUES (32, 'COBRANCA SERVICO', 'CO', 341, 'CONV-9')",
            "UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 30, CODIGO_BANCO = 341",
            "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO) VALUES (70, 'A', 455)",
            "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO) VALUES (71, 'R', 456)",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (80, 70)",
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (81, 71)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
    }
    // Stores a slip for title 601 without its printed document. That is enough for tests that only
    // ask whether a slip exists.
    void Boleto() {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                           "NOME_ARQUIVO, VALOR_BOLETO) VALUES (1, 601, 'B601.pdf', 250)"));
        conexao->commit();
    }
    // Stores a receipt of 10 against the title's 250. The title stays partly open; the slip rules
    // tested here turn on there being a receipt at all, not on its amount.
    void Recebimento() {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                           "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO) VALUES (1, 1, 601, 10)"));
        conexao->commit();
    }
};

// Three reasons not to renew a slip, each with its own message and its own kind of dialog. The
// button itself is enabled in all of them, so the refusal comes from the click, and the slip list
// must still be empty afterwards.
TEST_F(TituloReceberDetalheBoleto, ANewSlipIsRefusedWithoutADialogForTheServiceSpeciesAnUnauthorisedNoteOrReceipts) {
    struct Caso {
        const char* nome;
        QString prepara;
        QString mensagem;
        ui::TMsgDlgType tipo;
    };
    const Caso casos[] = {
        {"species of the slip service",
         QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 32"),
         QStringLiteral("Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto! Utilize as "
                        "opções substituir ou complementar"),
         ui::mtWarning},
        {"note not authorised",
         QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                        "SEQUENCIAL_NOTA_SAIDA) VALUES (601, 81)"),
         QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal 456 estiver Autorizada! Por favor, verifique!"),
         ui::mtError},
        {"receipts",
         QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                        "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO) VALUES (1, 1, 601, 10)"),
         QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
                        "Complementar!"),
         ui::mtInformation},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case adds exactly one obstacle. The second links the title to outgoing note 81,
        // whose invoice has the number 456, and that is the number the message must name.
        Sql(c.prepara);
        conexao->commit();
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
            UserClick(*d.tsBoleto);
            d.PageControl1->SetActivePage(d.tsBoleto);
            ASSERT_TRUE(d.btnAtualizarBoleto->Enabled());
            dialogs.ClearCalls();
            UserClick(*d.btnAtualizarBoleto);
            EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
            ASSERT_TRUE(dialogs.LastMessage());
            EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
            EXPECT_EQ(d.qryTituloReceberBoleto.RecordCount(), 0);
        });
        // The obstacle is taken away again before the next case. Left in place, an earlier reason
        // could answer first and hide the one being tested.
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 30"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO"));
        conexao->commit();
    }
}

// Once a supplier authorisation code is stored, the slip may still be viewed and sent, but
// renewing, complementing and substituting it are switched off. The case without a code runs
// through the same checks, which shows that it is the code that disables the three buttons and not
// the state of the title.
TEST_F(TituloReceberDetalheBoleto, ASupplierFinancedTitleKeepsOnlyViewAndSend) {
    struct Caso {
        const char* autorizacao;
        bool livres;  // "Atualizar", "Complementar", "Substituir"
    };
    for (const Caso& c : {Caso{nullptr, true}, Caso{"SUP-778", false}}) {
        SCOPED_TRACE(c.autorizacao ? c.autorizacao : "none");
        // The value is put into the statement as a quoted text or as the bare word NULL. Quoting
        // it in both cases would store the text "NULL" and make the first case look authorised.
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = %1")
                .arg(c.autorizacao ? QStringLiteral("'%1'").arg(QLatin1String(c.autorizacao)) : QStringLiteral("NULL")));
        conexao->commit();
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
            UserSelectTab(*d.PageControl1, *d.tsBoleto);
            EXPECT_TRUE(d.btnVisualizaBoleto->Enabled());
            EXPECT_TRUE(d.btnEnvia->Enabled());
            EXPECT_EQ(d.btnAtualizarBoleto->Enabled(), c.livres);
            EXPECT_EQ(d.btnComplementar->Enabled(), c.livres);
            EXPECT_EQ(d.btnSubstituirBoleto->Enabled(), c.livres);
        });
    }
}

// The counterpart of the refused note: outgoing note 80 leads to the authorised invoice 455, so
// the note check must let the slip pass. The run still stops at the next check, and exactly one
// warning that does not mention the note shows how far it got.
TEST_F(TituloReceberDetalheBoleto, AnAuthorisedNoteLetsTheSlipThroughToTheCertificationGate) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                       "VALUES (601, 80)"));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        d.PageControl1->SetActivePage(d.tsBoleto);
        dialogs.ClearCalls();
        UserClick(*d.btnAtualizarBoleto);
        // No certified configuration for the account: the gate's own warning, no slip dialog.
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_FALSE(dialogs.Texts().at(0).contains(QStringLiteral("Nota Fiscal")));
    });
}

// Viewing with no slip stored asks whether to generate one. The answer "No" is queued beforehand,
// and the question is expected to be the only dialog.
TEST_F(TituloReceberDetalheBoleto, ViewingWithoutSlipsOffersToGenerateOne) {
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        d.PageControl1->SetActivePage(d.tsBoleto);
        dialogs.Answer(ui::mrNo);
        UserClick(*d.btnVisualizaBoleto);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_boleto.png")));
    });
}

// The two buttons divide the cases by receipts: a title with receipts needs a complementary slip,
// one without needs a substitute. The wrong button is refused with a message naming the right one.
// When no slip was ever made, both buttons give the same refusal, which comes before any question
// about receipts.
TEST_F(TituloReceberDetalheBoleto, ComplementaryAndSubstituteSlipsPointToEachOther) {
    struct Caso {
        bool boleto, recebido, complementar;
        QString mensagem;
    };
    const Caso casos[] = {
        {false, false, true, QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!")},
        {false, false, false, QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!")},
        {true, false, true,
         QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção "
                        "Substituir!")},
        {true, true, false,
         QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
                        "Complementar!")},
    };
    for (const Caso& c : casos) {
        // The button's letter is added to the trace because the first two cases expect the same
        // message and could not be told apart by it.
        SCOPED_TRACE(c.mensagem.toStdString() + (c.complementar ? " C" : " S"));
        if (c.boleto) Boleto();
        if (c.recebido) Recebimento();
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
            d.PageControl1->SetActivePage(d.tsBoleto);
            dialogs.ClearCalls();
            UserClick(c.complementar ? *d.btnComplementar : *d.btnSubstituirBoleto);
            EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        });
        // Slips and receipts are removed after each case, since the next one inserts its rows with
        // the same keys and expects only what it asked for.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER_BOLETO"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO"));
        conexao->commit();
    }
}

// Three stages on the same title, which keeps its slip and receipt throughout, so the general
// conditions for a complement hold each time. A conversion of origin "B" blocks it first, then the
// missing withdrawal instruction does, and once both are dealt with the complementary dialog
// opens. The stages build on each other and cannot be reordered.
TEST_F(TituloReceberDetalheBoleto, ASlipMadeFromASubstituteCannotBeComplementedAndAWithdrawnTitleOpensTheDialog) {
    Boleto();
    Recebimento();
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_RECEBER, "
                       "SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (1, 1, 601, 'B')"));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        d.PageControl1->SetActivePage(d.tsBoleto);
        dialogs.ClearCalls();
        UserClick(*d.btnComplementar);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi "
                                                              "originado de um Boleto Substituto ou Complementar! ")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    });
    // Without the withdrawal instruction the complement names the company's instruction.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9)"));
    conexao->commit();
    // The conversion is gone, so the next condition answers. The 9 in the message is the
    // cancellation instruction just stored in the company's parameters, not fixed text.
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        d.PageControl1->SetActivePage(d.tsBoleto);
        dialogs.ClearCalls();
        UserClick(*d.btnComplementar);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Operação não permitida! O título não possui a instrução (9) de "
                                                              "retirada do banco, ou já está baixado. Por favor verifique!")});
    });
    // With it, the complementary dialog opens.
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 10"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (9, 'BAIXA')"));
    // The title now has the instruction that the previous message asked for, and it was also given
    // account 10. With these in place the click must lead to the dialog and no longer to a
    // refusal.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                       "CODIGO_INSTRUCAO_COBRANCA) VALUES (1, 601, 9)"));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        d.PageControl1->SetActivePage(d.tsBoleto);
        bool aberto = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"), [&](ui::Form& f) {
            aberto = true;
            EXPECT_EQ(f.Caption(), QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
            return int(ui::mrCancel);
        });
        dialogs.ClearCalls();
        UserClick(*d.btnComplementar);
        // If the dialog did not open, the messages shown instead are printed, since they name the
        // condition that stopped it.
        EXPECT_TRUE(aberto) << dialogs.Texts().join(u'|').toStdString();
    });
}

// The run from the list handles several marked titles and must not stop at the first that fails:
// each reason is stored with its title, and a report is printed at the end. Title 601 has no
// account, while 602 has one but no approved slip layout for it, so the two stored messages differ
// and no slip may come out.
TEST_F(TituloReceberDetalheBoleto, TheListsRunRecordsAMissingAccountAndACertificationRefusal) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO) "
                       "VALUES (3, 'COBRANCA REGISTRADA', 'CO', 341)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                       "CODIGO_CLIENTE, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DATA_EMISSAO, DATA_VENCIMENTO, "
                       "DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, MANUAL, SITUACAO_APROVACAO, CODIGO_INDICE, CODIGO_EMPENHO, "
                       "ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (602, 1, 1, 501, 'T602', 4, 'DM', "
                       "DATE '2024-03-01', DATE '2024-03-30', DATE '2024-03-30', 300, 'D', 1, 'P', 1, 7, 3, 341, 10)"));
    conexao->commit();
    // Unlike Altera(), this opens the list for company 1 with the key at 0, because both titles
    // have to be in it at once.
    data::Query& q = lista->Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(1);
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    q.Open();
    for (int t : {601, 602}) {
        // MarcaTitulo acts on the current row, so the query is moved to each title before it is
        // marked.
        ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), t));
        lista->MarcaTitulo(true);
    }
    // A refusal of the certification gate: the run prints the divergence report.
    bool relatorio = false;
    // The report's preview opens within the click, so its handler must be waiting. The flag proves
    // that the report was really shown.
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form&) {
        relatorio = true;
        return int(ui::mrOk);
    });
    dialogs.Answer(ui::mrYes);
    UserClick(*lista->b_Boleto);
    EXPECT_TRUE(relatorio);
    // Fetches the message stored for one title, so each title's reason can be checked on its own.
    auto inconsistencia = [this](int t) {
        return Valor(QStringLiteral("SELECT MENSAGEM FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(t))
            .toString();
    };
    EXPECT_EQ(inconsistencia(601), QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"));
    // The account and the species are those of title 602: account 10 has the number 1234-5, and
    // species 3 is written with five digits as 00003.
    EXPECT_EQ(inconsistencia(602),
              QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 1234-5 \", espécie de cobrança "
                             "00003 e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO")).toInt(), 0);

    // A title with receipts ends the run with the history message.
    Recebimento();
    // The list is opened again so that it picks up the receipt stored since it was loaded. The
    // title is then located and marked anew before the second run.
    q.Close();
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 601));
    lista->MarcaTitulo(true);
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    UserClick(*lista->b_Boleto);
    // Shown by the application's handler.
    EXPECT_TRUE(dialogs.Texts().last().startsWith(QStringLiteral(
        "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!")))
        << dialogs.Texts().join(u'|').toStdString();
}

// Comments of title 601: 101 by DEMO (300 characters), 102 by another user.
class TituloReceberDetalheComentarios : public TituloReceberDetalheAprovacao {
  protected:
    // Prepares one comment by the session's user and a later one by somebody else, so the rules
    // about authorship can be tried on both.
    void SetUp() override {
        TituloReceberDetalheAprovacao::SetUp();
        // The sentence has 17 characters, so 18 copies make 306, cut to 300. The length is chosen
        // to exceed the 200 characters that the grid column shows, and the cut falls inside a
        // word, so the text does not end in a space that could be lost on saving.
        longo = QString(QStringLiteral("COBRAR NA SEXTA. ")).repeated(18).left(300);
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                           "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (101, 601, DATE '2024-03-11', '%1', 'DEMO')")
                .arg(longo));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                           "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (102, 601, DATE '2024-03-12', 'LIGOU O GERENTE', 'MARIA')"));
        conexao->commit();
    }
    // The full text of comment 101, kept so the test can compare the editor and the stored value
    // with it.
    QString longo;
};

// Only the author may change a comment, and the change must not damage it. The grid works with a
// text shortened to 200 characters, so the test sets a new date and checks that all 300 characters
// are still stored: saving from the grid's column would have lost the last 100.
TEST_F(TituloReceberDetalheComentarios, OnlyTheAuthorChangesACommentAndAChangeKeepsItsFullText) {
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        UserSelectTab(*d.PageControl1, *d.tsComentarios);
        data::Query& c = *d.Q_Comentario;
        ASSERT_EQ(c.RecordCount(), 2);
        // The newest comment comes first: MARIA's of 12/03 stands before DEMO's of 11/03. The
        // first click therefore meets somebody else's comment and is refused.
        EXPECT_EQ(c.FieldByName(QStringLiteral("USUARIO"))->AsString(), QStringLiteral("MARIA"));
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_comentarios.png")));
        UserClick(*d.btnModificaComentario);
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"));
        EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Mensagem do Sistema"));

        // Moves on to the user's own comment, the one that may be changed.
        c.Next();
        EXPECT_EQ(c.FieldByName(QStringLiteral("COMENTARIO_GRADE"))->AsString().size(), 200);
        dialogs.OnModal(QStringLiteral("TF_Acompanhamento_Titulo_Receber"), [&](ui::Form& f) {
            auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            EXPECT_EQ(a.DBRichEdit1->Text(), longo);
            // The date of the next occurrence stays locked until the check box is ticked, so it
            // has to be ticked before a date can be typed.
            EXPECT_FALSE(a.DBDateEdit1->Enabled());
            EXPECT_TRUE(a.RenderToPng(QDir(OutputDir()).filePath("TF_Acompanhamento_Titulo_Receber.png")));
            UserClick(*a.CheckBox1);
            EXPECT_TRUE(a.DBDateEdit1->Enabled());
            UserFocus(*a.DBDateEdit1);
            UserType(*a.DBDateEdit1, QStringLiteral("20/03/2024"));
            UserClick(*a.B_Grava);
            // The handler gives no result of its own, because the save button has already been
            // clicked inside it.
            return int(ui::mrNone);
        });
        UserClick(*d.btnModificaComentario);
    });
    // Read back from the table after the detail has closed, so both the kept text and the new date
    // are checked as stored and not as shown.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COMENTARIO FROM VELDA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = 101"))
                  .toString(),
              longo);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(DATA_PROX_OCORRENCIA, 'DD/MM/YYYY') FROM VELDA_FIN.COMENTARIO_TITULO_RECEBER "
                                   "WHERE ID_COMENTARIO_TITULO_RECEBER = 101"))
                  .toString(),
              QStringLiteral("20/03/2024"));
}

// A new comment takes its author from the session, its title from the open detail and its time
// from the pinned clock. Deleting is a matter of parameters: MARIA's comment is refused to DEMO
// while none exist, and allowed once the company permits deleting others' comments and DEMO is
// listed as a collection user.
TEST_F(TituloReceberDetalheComentarios, ANewCommentIsTheUsersAndDeletingFollowsTheCollectionParameters) {
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        UserSelectTab(*d.PageControl1, *d.tsComentarios);
        dialogs.OnModal(QStringLiteral("TF_Acompanhamento_Titulo_Receber"), [&](ui::Form& f) {
            auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            UserFocus(*a.DBRichEdit1);
            UserType(*a.DBRichEdit1, QStringLiteral("PROMETEU PAGAR"));
            UserClick(*a.B_Grava);
            // Saving a complete comment must show no message. This is checked inside the handler,
            // before later steps add texts of their own.
            EXPECT_EQ(dialogs.Texts(), QStringList());
            return int(ui::mrNone);
        });
        UserClick(*d.btnAdicionaComentario);
        EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO || ' ' || SEQUENCIAL_TITULO_RECEBER || ' ' || "
                                       "TO_CHAR(DATA_OCORRENCIA, 'DD/MM/YYYY HH24:MI') FROM VELDA_FIN.COMENTARIO_TITULO_RECEBER "
                                       "WHERE COMENTARIO = 'PROMETEU PAGAR'"))
                      .toString(),
                  QStringLiteral("DEMO 601 15/03/2024 10:00"));

        // MARIA's comment: not without the parameters.
        data::Query& c = *d.Q_Comentario;
        // After the insertion the current row may be the new comment, so the one to delete is
        // located by its key. The same is done again before the second attempt.
        ASSERT_TRUE(c.Locate(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"), 102));
        dialogs.ClearCalls();
        UserClick(*d.btnExcluiComentario);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os "
                                                              "parametros de \"Crédito e Cobrança\" nos Parâmetros de Vendas!")});
        EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Mensagem do Sistema"));
        // The author's own is deletable under the author's switch only; another's by a collection user.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, BO_PERMITE_USUARIO_EXCLUIR, BO_PERMITE_OUTROS_EXCLUIR) "
                           "VALUES (1, 1, 1)"));
        // The permission has two parts: the company's switches and the user's entry in the list of
        // collection users. This row supplies the second part for DEMO.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, 'DEMO')"));
        conexao->commit();
        ASSERT_TRUE(c.Locate(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"), 102));
        dialogs.Answer(ui::mrYes);
        UserClick(*d.btnExcluiComentario);
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = 102"))
                  .toInt(),
              0);
    // Two comments stored by the fixture, one added and one deleted leave two: DEMO's long comment
    // and the new one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.COMENTARIO_TITULO_RECEBER")).toInt(), 2);
}

// An observation is kept only when its day, note and value are all present. The incomplete ones
// are dropped without a row being stored while the title itself is saved. The setting written
// first is needed for the observations tab to be shown.
TEST_F(TituloReceberDetalheAprovacao, AnObservationWithoutItsDayIsDroppedAndACompleteOneIsSavedWithTheTitle) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_COOPERATIVA = 1"));
    conexao->commit();
    struct Caso {
        const char *dia, *nota, *valor;
        int linhas;
    };
    // The complete case comes last because its row stays in the table. Placed earlier, it would be
    // counted in the cases that expect none.
    const Caso casos[] = {{"", "123", "10", 0}, {"15", "124", "", 0}, {"15", "124", "20", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.dia) + "/" + c.nota + "/" + c.valor);
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
            ASSERT_TRUE(d.tsObservacoes->TabVisible());
            UserSelectTab(*d.PageControl1, *d.tsObservacoes);
            UserClick(*d.btnAdicionaObservacao);
            // The pairs give the grid column and its text. Column 2 is left out, and empty texts
            // are not typed at all, so the cell stays as the new row created it.
            const std::pair<int, const char*> celulas[] = {{0, c.dia}, {1, c.nota}, {3, c.valor}};
            for (const auto& [coluna, texto] : celulas)
                if (*texto) { ASSERT_TRUE(UserTypeInCell(*d.grdObservacoes->Core(), 0, coluna, QLatin1String(texto))); }
            if (c.linhas == 1) {
                EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_observacoes.png")));
            }
            UserClick(*d.B_Grava);
        });
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_OBSERVACAO")).toInt(), c.linhas);
    }
    // The grid columns 0, 1 and 3 end up in OBSERVACAO1, 2 and 4. The joined text 15/124/20 checks
    // that none of the three values slipped into its neighbour's column.
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO1 || '/' || OBSERVACAO2 || '/' || OBSERVACAO4 FROM "
                                   "VELDA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 601"))
                  .toString(),
              QStringLiteral("15/124/20"));
}

// The demo installation: title 25300's comments and observation, and the two accounts of one number.
class TituloReceberDetalheDemo : public ui::testing::UiTest {
  protected:
    // This fixture does not use the session fixture of the others, so it creates the data module
    // itself and hands it the connection. Both have to be done before a test creates a form, and
    // the base register with its titles and customers does not exist here.
    TituloReceberDetalheDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // The global is emptied after the deletion so that a later fixture does not find a pointer to
    // the deleted data module.
    ~TituloReceberDetalheDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

// Repeats on the demo data what the first test shows on prepared rows: a number shared by two
// accounts leads to the lookup. The test builds and removes the list and the lookup form itself,
// since this fixture only supplies the connection.
TEST_F(TituloReceberDetalheDemo, TheDemoTitleShowsItsCommentsAndTheSharedAccountNumberAsksForTheLookup) {
    hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal = pesquisa.get();
    auto* lista = new TF_Titulo_Receber_Novo(nullptr);
    lista->ShowForm();
    // The title is reached as a user would reach it, by ticking all three filters and searching,
    // instead of by setting the query's parameters.
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
    UserClick(*lista->B_Pesquisa);
    data::Query& q = lista->Q_Titulo_Receber;
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 25300));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        UserSelectTab(*d.PageControl1, *d.tsComentarios);
        EXPECT_EQ(d.Q_Comentario->RecordCount(), 2);
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_demo_comentarios.png")));
        EXPECT_EQ(d.Q_Observacao->RecordCount(), 1);
        // The shared number: the warning and the lookup, here cancelled.
        QStringList oferecidas;
        // Registered while the detail is open, because the lookup opens on top of it. Only the
        // second column, the account's name, is collected; cancelling leaves the title without a
        // choice.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
            data::Query& p = *pesquisa->Query;
            for (p.First(); !p.Eof(); p.Next()) oferecidas << p.Fields(1)->AsString();
            return int(ui::mrCancel);
        });
        // The stored title may open with the bank and account locked or hidden, so both are made
        // usable before anything is typed. The bank comes first, as it decides which accounts the
        // lookup offers.
        HabilitaEdicaoControle(*d.DBEdit_Banco, 1);
        d.DBEdit_Banco->SetEnabled(true);
        d.DBEdit_Conta->SetVisible(true);
        HabilitaEdicaoControle(*d.DBEdit_Conta, 1);
        UserFocus(*d.DBEdit_Banco);
        d.DBEdit_Banco->SetText(QString());
        UserType(*d.DBEdit_Banco, QStringLiteral("341"));
        UserFocus(*d.DBEdit_Conta);
        d.DBEdit_Conta->SetText(QString());
        UserType(*d.DBEdit_Conta, QStringLiteral("26600"));
        UserFocus(*d.DBE_Valor);
        EXPECT_TRUE(oferecidas.contains(QStringLiteral("Itau Movimento")));
        EXPECT_TRUE(oferecidas.contains(QStringLiteral("Itau Garantia")));
        // The changes typed into the demo title are thrown away before the detail closes.
        q.Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*lista->B_Altera);
    // The list is deleted while the lookup form still exists, and the global is emptied before the
    // local owner releases that form at the end of the test.
    delete lista;
    F_PesquisaGlobal = nullptr;
}

// Title 25301 belongs to a credit-bureau item that covers two titles. The tab has to list both,
// 25301 itself and 25303, and allow their common slip to be viewed.
TEST_F(TituloReceberDetalheDemo, TheDemoOverdueTitleShowsItsCreditBureauItemsTitles) {
    hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    auto* lista = new TF_Titulo_Receber_Novo(nullptr);
    lista->ShowForm();
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
    UserClick(*lista->B_Pesquisa);
    data::Query& q = lista->Q_Titulo_Receber;
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 25301));
    bool aberto = false;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
        aberto = true;
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        UserSelectTab(*d.PageControl1, *d.tsSerasa);
        QStringList chaves;
        for (d.Q_OrigemSerasa->First(); !d.Q_OrigemSerasa->Eof(); d.Q_OrigemSerasa->Next())
            chaves << d.Q_OrigemSerasa->FieldByName(QStringLiteral("CHAVE"))->AsString();
        EXPECT_EQ(chaves, (QStringList{QStringLiteral("25301"), QStringLiteral("25303")}));
        EXPECT_TRUE(d.btnVisualizaBoletoSerasa->Enabled());
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_demo_serasa.png")));
        // Cancelled only if opening or viewing left the record in an edit state; nothing in this
        // test changes the title.
        if (q.State() != data::dsBrowse) q.Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*lista->B_Altera);
    EXPECT_TRUE(aberto);
    delete lista;
}

// Title 601 is held by item 5 of the credit-bureau communication 4 (remittance 77, not closed).
class TituloReceberDetalheSerasa : public TituloReceberDetalheBoleto {
  protected:
    // Adds a communication with one item for title 601. The item's amount is 260 against the
    // title's 250, so a test can tell which of the two is shown. Neither the closing user nor the
    // closing date is set, and each test closes the remittance in its own way.
    void SetUp() override {
        TituloReceberDetalheBoleto::SetUp();
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, TIPO_COMUNICACAO, NUMERO_REMESSA) VALUES (4, 'B', 77)"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_EMPRESA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BASE, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO) "
                           "VALUES (5, 4, 601, 1, DATE '2024-03-15', DATE '2024-03-25', DATE '2024-03-15', 260, 30, 'PEFIN-5')"));
        conexao->commit();
        // Files that the program would open on the desktop are only recorded by name here, and the
        // opener answers true as if it had worked. The call returns the opener that was active
        // before, which is kept to be put back.
        abridor = DefineAbridorArquivo([this](const QString& caminho) {
            abertos << QFileInfo(caminho).fileName();
            return true;
        });
    }
    void TearDown() override {
        // The recording function refers to this fixture, so it has to be replaced before the
        // fixture is destroyed.
        DefineAbridorArquivo(abridor);
        TituloReceberDetalheBoleto::TearDown();
    }
    // Counts all stored titles. Making an item's slip creates a title for a while, and a count
    // back at 1 shows that it is gone.
    int Titulos() { return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER")).toInt(); }
    // Opens title 601 on its credit-bureau tab and clicks the button for the slip. Messages from
    // opening the detail are dropped just before the click, so what remains afterwards comes from
    // the slip alone and the caller can compare it.
    void Visualiza() {
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
            UserSelectTab(*d.PageControl1, *d.tsSerasa);
            ASSERT_TRUE(d.btnVisualizaBoletoSerasa->Enabled());
            dialogs.ClearCalls();
            UserClick(*d.btnVisualizaBoletoSerasa);
        });
    }
    TAbridorArquivo abridor;
    QStringList abertos;
};

// While the remittance is open the slip is refused and nothing is created. After closing, the slip
// is produced through a temporary title, its document is stored on the item, and that title is
// removed again, so the debt is not counted twice among the receivables.
TEST_F(TituloReceberDetalheSerasa, AnOpenRemittanceIsRefusedAndAClosedOnesSlipIsKeptOnTheItemWithoutItsTitle) {
    Visualiza();
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa 77 ainda não "
                                                          "foi fechada. Por favor, verifique!")});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(Titulos(), 1);
    EXPECT_TRUE(abertos.isEmpty());
    // Closed by its user only: the slip is made, kept on the item and shown; its title goes.
    Sql(QStringLiteral("UPDATE VELDA_FIN.SERASA_PEFIN SET USUARIO_FECHAMENTO = 'DEMO'"));
    conexao->commit();
    Visualiza();
    EXPECT_EQ(abertos, QStringList{QStringLiteral("Merge.pdf")});
    // The stored document is what stays of the slip, which is why it is checked apart from the
    // file that was opened.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.SERASA_PEFIN_ITEM WHERE BOLETO_IMPRESSO IS NOT NULL")).toInt(), 1);
    EXPECT_EQ(Titulos(), 1);
    // The item must not go on pointing to the title that was removed.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_GERADO FROM VELDA_FIN.SERASA_PEFIN_ITEM")).isNull());
}

// The item covers two titles, and both are listed with the texts the grid shows. The links are
// stored with 602 first, yet 601 is expected first, so the order does not come from the order of
// insertion.
TEST_F(TituloReceberDetalheSerasa, TheItemsTitlesAreListedAsItsOrigin) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
                       "CODIGO_ESPECIE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, CODIGO_INDICE) VALUES (602, 1, 501, 'T602', "
                       "'DM', DATE '2024-03-01', DATE '2024-04-10', 1234.5, 'D', 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) "
                       "VALUES (5, 602)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) "
                       "VALUES (5, 601)"));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        UserSelectTab(*d.PageControl1, *d.tsSerasa);
        data::Query& o = *d.Q_OrigemSerasa;
        QStringList linhas;
        for (o.First(); !o.Eof(); o.Next()) {
            QStringList l;
            for (const char* c : {"CODIGO_EMPRESA", "CHAVE", "DESCRICAO_INDICE", "CODIGO_ESPECIE", "NUMERO_TITULO",
                                  "DATA_VENCIMENTO", "VALOR"})
                l << o.FieldByName(QLatin1String(c))->DisplayText();
            linhas << l.join(u'/');
        }
        // The date contains slashes of its own, so a row has more parts than columns; the
        // comparison is meant for the whole line. Amounts appear with a decimal comma and a point
        // for thousands: 1234.5 becomes 1.234,50.
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("1/601/REAL/DM/T601/30/03/2024/250,00"),
                                       QStringLiteral("1/602/REAL/DM/T602/10/04/2024/1.234,50")}));
        // Its slip beside them.
        EXPECT_EQ(d.Q_BoletoSerasa->RecordCount(), 1);
        // This is the item's amount of 260, not the title's 250.
        EXPECT_EQ(d.Q_BoletoSerasa->FieldByName(QStringLiteral("VALOR_BOLETO"))->DisplayText(), QStringLiteral("260,00"));
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_serasa.png")));
    });
}

// The slip fails after its temporary title has been made, because the table that holds the
// selection for printing is missing. The title must be removed on this path too, and the item must
// not keep its key. The remittance is closed here by its date alone, the other way besides the
// closing user.
TEST_F(TituloReceberDetalheSerasa, AFailureAfterTheItemsTitleWasMadeLeavesNoOpenTitleBehind) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = DATE '2024-03-14'"));
    // The slip's selection cannot be written.
    Sql(QStringLiteral("DROP TABLE VELDA.CLAUSULA_IN"));
    conexao->commit();
    Visualiza();
    EXPECT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(Titulos(), 1);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_GERADO FROM VELDA_FIN.SERASA_PEFIN_ITEM")).isNull());
}

// A title can be settled without any receipt being stored. The history then shows one line made
// from the title's own columns: its number as the document, and its settlement date, user and
// amount. Without that line a settled title would look as if nothing had been paid.
TEST_F(TituloReceberDetalheAprovacao, ASettledTitleWithoutReceiptsShowsItsOwnSettlement) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'A VISTA', 'D')"));
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = DATE '2024-03-12', VALOR_RECEBIDO = 250, "
                       "USUARIO_BAIXA = 'CAIXA', CODIGO_TIPO_BAIXA = 1, SITUACAO_APROVACAO = 'A'"));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        UserSelectTab(*d.PageControl1, *d.tsHistorico);
        data::Query& b = *d.Q_Baixa;
        ASSERT_EQ(b.RecordCount(), 1);
        EXPECT_EQ(b.FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("BAI"));
        EXPECT_EQ(b.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(), QStringLiteral("T601"));
        EXPECT_EQ(b.FieldByName(QStringLiteral("DATA"))->AsDateTime().date(), QDate(2024, 3, 12));
        EXPECT_EQ(b.FieldByName(QStringLiteral("USUARIO"))->AsString(), QStringLiteral("CAIXA"));
        EXPECT_DOUBLE_EQ(b.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsFloat(), 250);
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_historico.png")));
    });
}

// Three receipts of different kinds are stored: 40 of a type "D" settlement, 60 of a type "V"
// conversion and 10 from a bank movement. Without gain and loss control the conversion does not
// count, so 40 + 10 = 50; with it all three do, 40 + 60 + 10 = 110.
TEST_F(TituloReceberDetalheAprovacao, WithoutGainAndLossControlOnlyCashAndPayrollInvoiceReceiptsCount) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'A VISTA', 'D')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (2, 'CONVERSAO', 'V')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, "
                       "VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (1, 601, DATE '2024-03-10', 40, 40, 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, "
                       "VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (2, 601, DATE '2024-03-11', 60, 60, 2)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                       "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 1, 601, 10, 10, DATE '2024-03-09')"));
    conexao->commit();
    struct Caso {
        int controle;
        double recebido;
        const char* texto;
    };
    for (const Caso& c : {Caso{0, 50, "Valor Recebido: 50,00"}, Caso{1, 110, "Valor Recebido: 110,00"}}) {
        SCOPED_TRACE(c.controle);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_LUCRO_PERDA = %1").arg(c.controle));
        conexao->commit();
        Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
            // The history lists all three receipts in both cases; the setting changes only what is
            // added up, not what is shown.
            EXPECT_EQ(d.Q_Baixa->RecordCount(), 3);
            EXPECT_DOUBLE_EQ(d.ValorRecebido(601), c.recebido);
            EXPECT_EQ(d.LabelValorRecebido->Caption(), QLatin1String(c.texto));
        });
    }
}

// Only one slip may go out with the notification, the one with the latest creation date: number 2
// of 10/03 and not number 1 of 01/03. The subject comes from the text that the company's
// parameters refer to. The two documents have different contents, so the attached file itself can
// prove which slip was taken.
TEST_F(TituloReceberDetalheBoleto, TheNotificationAttachesTheNewestSlipWithTheCompanysText) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                       "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (1, 601, 'Antigo601.pdf', '%PDF-1', DATE '2024-03-01')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                       "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (2, 601, '..\\Novo601.pdf', '%PDF-2', DATE '2024-03-10')"));
    Sql(QStringLiteral("INSERT INTO VELDA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                       "VALUES (3, 1, 'Seu boleto', 'Segue o boleto de <TITULO_DATA_VENCIMENTO>.')"));
    Sql(QStringLiteral("UPDATE VELDA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 3 WHERE CODIGO_EMPRESA = 1"));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        d.PageControl1->SetActivePage(d.tsBoleto);
        bool mostrado = false;
        // The return type is written out, and the count is checked with EXPECT and an explicit
        // return, because an ASSERT can only be used where the function returns nothing. Without
        // that return the next lines would read an attachment that may not exist.
        dialogs.OnModal(QStringLiteral("TF_Notify"), [&](ui::Form& f) -> int {
            mostrado = true;
            auto& n = static_cast<TF_Notify&>(f);
            EXPECT_EQ(n.listaAnexos.Count(), 1);
            if (n.listaAnexos.Count() != 1) return int(ui::mrCancel);
            // The stored name has a folder part in front, "..\", and the attachment must carry
            // only the file name that follows it.
            EXPECT_EQ(n.listaAnexos.Objects(0)->nomeArquivo.toString(), QStringLiteral("Novo601.pdf"));
            QFile arquivo(n.listaAnexos.Objects(0)->caminhoArquivo.toString());
            EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
            EXPECT_EQ(arquivo.readAll(), QByteArray("%PDF-2"));
            // The document is expected in a folder of its own and not directly in the temporary
            // directory, so that files with equal names do not meet there.
            EXPECT_FALSE(QFileInfo(arquivo.fileName()).absolutePath() == QDir::tempPath());
            EXPECT_EQ(n.edtAssunto->Text(), QStringLiteral("Seu boleto"));
            return int(ui::mrCancel);
        });
        dialogs.Answer(ui::mrYes);
        UserClick(*d.btnEnvia);
        EXPECT_TRUE(mostrado);
        EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"));
    });
}

// For a foreign index the value is converted at today's quote: 100 at 5 gives 500 as the open,
// converted and updated value, while the total in the foreign currency stays 100. For the national
// index the rate is 1, the converted value is 100, and the open and total columns are not written.
TEST_F(TituloReceberDetalheVerificacoes, ANewTitlesValueTakesTodaysQuoteOfAForeignIndex) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2024-03-15', 5)"));
    conexao->commit();
    struct Caso {
        const char* indice;
        QString aberto, totalConvertido;
        double convertido, cambio;
        bool cotacaoDia;
    };
    const Caso casos[] = {{"2", QStringLiteral("500"), QStringLiteral("100"), 500, 5, true},
                          {"1", QString(), QString(), 100, 1, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
            t.FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime()));
            // Both columns are emptied first so that the national case can show they were left
            // alone; a value from opening the title would hide the difference.
            for (const char* f : {"VALOR_ABERTO", "VALOR_TOTAL_CONVERTIDO"}) t.FieldByName(QLatin1String(f))->Clear();
            Digita(*d.DBEdit_Indice, QLatin1String(c.indice));
            Digita(*d.DBE_Valor, QStringLiteral("100"));
            UserFocus(*d.DBEdit_Desconto);
            EXPECT_EQ(d.PanelCotacaoDia->Visible(), c.cotacaoDia);
            if (c.cotacaoDia) {
                EXPECT_EQ(Texto(t, "COTACAO_DIA"), QStringLiteral("15/03/2024 - R$ 5,00000"));
            }
            // Null is mapped to an empty text before comparing. Read directly as a number, an
            // empty column could not be told apart from a real zero.
            EXPECT_EQ(t.FieldByName(QStringLiteral("VALOR_ABERTO"))->IsNull() ? QString()
                                                                               : QString::number(t.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat()),
                      c.aberto);
            EXPECT_EQ(t.FieldByName(QStringLiteral("VALOR_TOTAL_CONVERTIDO"))->IsNull()
                          ? QString()
                          : QString::number(t.FieldByName(QStringLiteral("VALOR_TOTAL_CONVERTIDO"))->AsFloat()),
                      c.totalConvertido);
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("VALOR_CONVERTIDO"))->AsFloat(), c.convertido);
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat(), c.convertido);
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("VALOR_CAMBIO"))->AsFloat(), c.cambio);
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("COTACAO_HOJE"))->AsFloat(), c.cambio);
        });
    }
}

// Leaving the index: the national symbol beside the value and the fine for another currency, the
// amounts in the value's format; leaving the value places the currency panels.
TEST_F(TituloReceberDetalheVerificacoes, AnotherCurrencyShowsTheNationalSymbolsAndPlacesTheCurrencyPanels) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')"));
    conexao->commit();
    struct Caso {
        const char* indice;
        bool estrangeira;
        int esquerdaNacional, larguraNacional;
    };
    // Alone, the national panel starts at 10 and is 608 wide. Beside the other two it moves to 185
    // and shrinks to 409, so it ends at 594, just before the quote panel at 602; the foreign panel
    // follows at 680.
    const Caso casos[] = {{"2", true, 185, 409}, {"1", false, 10, 608}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        NovoTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query& t) {
            // The history tab's currency panels (national, quote, foreign), moved away first.
            ui::Control* paineis[3] = {d.pMoedaNacional, d.pCotacao, d.pMoedaEstrangeira};
            for (ui::Control* p : paineis) p->SetLeft(10);
            // The format of one amount is blanked so that the comparison below has something to
            // prove: leaving the index has to give it the format of the value again.
            t.FieldByName(QStringLiteral("DESPESAS"))->SetDisplayFormat(QString());
            Digita(*d.DBEdit_Indice, QLatin1String(c.indice));
            // This first move leaves the index and covers the symbols and formats. The panels are
            // placed only by the later move out of the value field, so the two groups of checks
            // must keep their order.
            UserFocus(*d.DBE_Valor);
            EXPECT_EQ(d.lbCifraValor->Visible(), c.estrangeira);
            EXPECT_EQ(d.lbCifraMulta->Visible(), c.estrangeira);
            if (c.estrangeira) { EXPECT_EQ(d.lbCifraValor->Caption(), QStringLiteral("R$")); }
            for (const char* f : {"MULTA", "DESPESAS", "VALOR_ABERTO", "ABATIMENTO"})
                EXPECT_EQ(t.FieldByName(QLatin1String(f))->DisplayFormat(), t.FieldByName(QStringLiteral("VALOR"))->DisplayFormat())
                    << f;
            Digita(*d.DBE_Valor, QStringLiteral("100"));
            UserFocus(*d.DBEdit_Desconto);
            EXPECT_TRUE(paineis[0]->Visible());
            EXPECT_EQ(paineis[1]->Visible(), c.estrangeira);
            EXPECT_EQ(paineis[2]->Visible(), c.estrangeira);
            EXPECT_EQ(paineis[0]->Left(), c.esquerdaNacional);
            EXPECT_EQ(paineis[0]->Width(), c.larguraNacional);
            if (c.estrangeira) {
                EXPECT_EQ(paineis[1]->Left(), 602);
                EXPECT_EQ(paineis[2]->Left(), 680);
                EXPECT_EQ(d.lbMoedaEstrangeira->Caption(), QStringLiteral("US$"));
                EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_moeda_estrangeira.png")));
            }
        });
    }
}

// The tab looks at a title's conversions from two sides. Origins are gathered over all conversions
// the title took part in, while destinations come from the last one only, because those are the
// titles that now stand in its place.
TEST_F(TituloReceberDetalheAprovacao, ConversionsListTheOriginsOfAllAndTheDestinationsOfTheLast) {
    // 601 went into conversion 1 (to 701) and, with 602, into conversion 2 (to 702 and 703).
    for (int t : {602, 701, 702, 703})
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "NUMERO_TITULO, CODIGO_ESPECIE, DATA_VENCIMENTO, VALOR, CODIGO_INDICE) VALUES (%1, 1, 501, 'T%1', 'DM', "
                           "DATE '2024-04-30', 100, 1)")
                .arg(t));
    // Each row holds the item, its conversion, the origin and the destination, and a 0 stands for
    // a side that is stored as null. An item names either an origin or a destination, not both.
    const int itens[][4] = {{1, 1, 601, 0}, {2, 1, 0, 701}, {3, 2, 601, 0}, {4, 2, 602, 0}, {5, 2, 0, 702}, {6, 2, 0, 703}};
    for (const auto& i : itens)
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_RECEBER, "
                           "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (%1, %2, %3, %4, 50)")
                .arg(i[0])
                .arg(i[1])
                .arg(i[2] ? QString::number(i[2]) : QStringLiteral("NULL"))
                .arg(i[3] ? QString::number(i[3]) : QStringLiteral("NULL")));
    conexao->commit();
    Altera([&](TF_Titulo_Receber_Novo_Detalhe& d, data::Query&) {
        UserSelectTab(*d.PageControl1, *d.tsConversao);
        auto chaves = [](data::Query& q) {
            QStringList l;
            for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName(QStringLiteral("CHAVE"))->AsString();
            return l;
        };
        // Title 601 appears twice, once for each conversion it entered, and 602 once, through the
        // second conversion it shared with 601.
        EXPECT_EQ(chaves(*d.Q_Origem), (QStringList{"601", "601", "602"}));
        // Title 701 is missing on purpose: it came out of conversion 1, and conversion 2 is the
        // last.
        EXPECT_EQ(chaves(*d.Q_Destino), (QStringList{"702", "703"}));
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_conversao.png")));
    });
}

}  // namespace
