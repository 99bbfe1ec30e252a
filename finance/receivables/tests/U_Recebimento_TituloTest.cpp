// The settlement screen stand-alone: the search criteria, the settlement type's checks, the proposal
// of each title's settlement on the base date and the single-title settlement through the line detail.

#include <QDate>
#include <QDir>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Drives the settlement screen as a clerk would, typing, leaving fields, pressing keys and
// clicking, and then checks messages, controls and database rows. The first fixture seeds a small
// set of titles, clients and settlement types on a fixed date, and the second runs on the demo
// data set. A modal window is handled by a callback that has to be registered before the action
// that opens it, so a callback for the line detail sits inside the one that runs the main screen.
// A title is collected first, then a settlement type is chosen, then the settle button writes work
// lines and opens the dialog for that type.
struct Chaves {
    // Parametros writes these flags to the company's parameters. The a1 and a2 flags choose which
    // addition takes the fine (Multa) and the daily interest (Mora); d1 and d2 choose which
    // discount takes the dated discount (Ate) and the rebate (Abat). With the defaults, title
    // 16501 on 10/03/2026 gets 30 in addition 1, 20 in discount 1 and 5 in discount 2.
    int a1Multa = 1, a1Mora = 1, a2Multa = 0, a2Mora = 0, d1Ate = 1, d1Abat = 0, d2Ate = 0, d2Abat = 1;
};

// The expected figures below depend on this seed: a changed date, rate or species on a title
// changes proposals, record counts and refusal messages in several tests at once.
class RecebimentoTitulo : public SessaoTeste {
  protected:
    // The base SetUp comes first because the connection used on the next lines belongs to the
    // session it prepares. Server clock and local clock are set to the same moment, so days late
    // come out the same on whatever day the tests run.
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName(QStringLiteral("FINANC1"));
        conexao->setServerClock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // RelogioLocal is global, so the previous function is kept here for TearDown to put back;
        // otherwise later tests in the same process would go on living on 10/03/2026.
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); };
        // The rows are inserted in this order for a reason: the INSERT ... SELECT that grants
        // FINANC1 the settlement types copies what TIPO_BAIXA holds at that moment, so a type
        // added after it would not be granted. Species 7 is paired with types 2 and 5, which makes
        // those two refused for titles 100-1 and 100-2. Title 300-1 belongs to company 2 and 100-3
        // is already settled, so both serve as titles that the searches by key must not find.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')",
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL SUL')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC1', 1)",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FINANC1', 2)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (16501, 'MERCADO BOM PRECO LTDA')",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (16502, 'ATACADO SERRA AZUL')",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (16501, 1, 3101, 'MULTAS RECEBIDAS')",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (16502, 1, 3102, 'JUROS RECEBIDOS')",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (16503, 1, 4101, 'DESCONTOS CONCEDIDOS')",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (16504, 1, 4102, 'ABATIMENTOS')",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'A VISTA', 'D', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (2, 'BANCO', 'B', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (3, 'PERMUTA', 'X', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (4, 'CONVERSAO', 'V', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (5, 'CANCELAMENTO', 'N', 1)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) SELECT CODIGO_TIPO_BAIXA, 'FINANC1' FROM VELDA_FIN.TIPO_BAIXA",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (5, 7)",
            "INSERT INTO VELDA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (2, 7)",
            // Open 1000.00, 5 days late on 10/03/2026: fine 2 % (20.00), interest 0.2 % a day (10.00).
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, ABATIMENTO, ID_ESPECIE_COBRANCA) "
            "VALUES (16501, 1, 1, 16501, '100-1', DATE '2026-03-05', 1000, 2, 0.2, 2, DATE '2026-03-10', 5, 7)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA, NUMERO_TITULO_BANCO) "
            "VALUES (16502, 1, 1, 16501, '100-2', DATE '2026-04-05', 400, 7, '00016502')",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, DATA_VENCIMENTO, VALOR) VALUES (16503, 1, 1, 16502, '200-1', DATE '2026-03-20', 250)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, DATA_VENCIMENTO, VALOR) VALUES (16504, 2, 2, 16501, '300-1', DATE '2026-03-25', 90)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, DATA_VENCIMENTO, VALOR, DATA_BAIXA, NUMERO_TITULO_BANCO) "
            "VALUES (16505, 1, 1, 16501, '100-3', DATE '2026-02-05', 70, DATE '2026-02-06', '00016505')",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        Parametros(Chaves{});
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }
    void TearDown() override {
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    // Holds the local clock that was in force before SetUp replaced it.
    std::function<QDateTime()> relogio;
    // Deletes before inserting, so company 1 has a single parameter row however often a test calls
    // this. It does not commit; the callers do that. Accounts 16501 to 16504 belong to addition 1,
    // addition 2, discount 1 and discount 2 in that order, and the three closing ones allow edits
    // to addition 1's account and amount and to discount 2's amount.
    void Parametros(const Chaves& c) {
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.PARAMETROS"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1, REC_ACRESCIMO2, REC_DESCONTO1, "
                           "REC_DESCONTO2, REC_ACRESCIMO1_MULTA, REC_ACRESCIMO1_MORA, REC_ACRESCIMO2_MULTA, REC_ACRESCIMO2_MORA, "
                           "REC_DESCONTO1_DESCONTO_ATE, REC_DESCONTO1_ABATIMENTO, REC_DESCONTO2_DESCONTO_ATE, "
                           "REC_DESCONTO2_ABATIMENTO, REC_ACRESCIMO1_PERMITE_CONTA, REC_ACRESCIMO1_PERMITE_VALOR, "
                           "REC_DESCONTO2_PERMITE_VALOR) VALUES (1, 16501, 16502, 16503, 16504, %1, %2, %3, %4, %5, %6, %7, %8, "
                           "1, 1, 1)")
                .arg(c.a1Multa).arg(c.a1Mora).arg(c.a2Multa).arg(c.a2Mora).arg(c.d1Ate).arg(c.d1Abat).arg(c.d2Ate)
                .arg(c.d2Abat));
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }

    // Opens the screen stand-alone on company 1 and runs passo while it is shown.
    void Mostra(const std::function<void(TF_Recebimento_Titulo&)>& passo) {
        // Each call builds a new form on the same database, so a test can call this repeatedly to
        // see what an earlier settlement left behind.
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        // Registered before ShowModal, which runs it. The callback returns an int, so ASSERT
        // macros do not compile directly in it; passo returns void and may use them.
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            tela->DBLookupComboBox1->SetKeyValue(1);
            tela->DBLookupComboBox3->SetKeyValue(1);
            passo(*tela);
            return int(ui::mrOk);
        });
        tela->ShowModal();
    }
    // Collects a title by its key (typed, then the field is left).
    static void Coleta(TF_Recebimento_Titulo& t, const QString& chave) {
        // The search happens on leaving the field, not on typing. Focus goes to the type field,
        // which is where Tipo types next, and Tipo in turn hands the focus back to the key field.
        UserType(*t.Edit1, chave);
        UserFocus(*t.Edit3);
    }
    static void Criterio(TF_Recebimento_Titulo& t, int criterio) {
        // The index is set before the change handler is called, so the handler already finds the
        // new criterion in place.
        t.ComboBox1->SetItemIndex(criterio);
        t.ComboBox1Change(*t.ComboBox1);
    }
    static void Tipo(TF_Recebimento_Titulo& t, const QString& codigo) {
        // Leaving the field is what makes the screen check the code, so the messages and the state
        // of the settle button can be read as soon as this returns.
        UserType(*t.Edit3, codigo);
        UserFocus(*t.Edit1);
    }
    // An empty result means that no message has been shown so far. The last message stays until
    // another replaces it, so an unchanged text does not prove that nothing new was shown.
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
};

TEST_F(RecebimentoTitulo, TheSettlementOfATitleIsProposedFromTheParametersOnTheBaseDate) {
    struct Caso {
        const char* nome;
        QDate base;
        Chaves chaves;
        const char* esperado;  // gross:net:add1:add2:disc1:disc2:accounts
    };
    // Puts fine and interest in both additions. Each then carries the full 30 instead of sharing
    // it.
    Chaves ambas;
    ambas.a2Multa = ambas.a2Mora = 1;
    // On 10/03 the title is 5 days late: 2 % of 1000 is 20, plus 5 x 0.2 % of 1000 is 10, giving
    // 30. On 11/03 it is 6 days late, so 20 + 12 = 32, and the discount of 20 lapses together with
    // its account. On the due date itself there is no addition. The proposed net is the gross plus
    // addition 1: 1030 in the first case, and still 1030 in the last, where addition 2 is also 30.
    const Caso casos[] = {
        {"late, discount date, rebate", QDate(2026, 3, 10), Chaves{}, "1000:1030:30:0:20:5:16501//16503/16504"},
        {"one day after the discount date", QDate(2026, 3, 11), Chaves{}, "1000:1032:32:0:0:5:16501///16504"},
        {"not late", QDate(2026, 3, 5), Chaves{}, "1000:1000:0:0:20:5:/ /16503/16504"},
        {"both additions", QDate(2026, 3, 10), ambas, "1000:1030:30:30:20:5:16501/16502/16503/16504"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The parameters are replaced and committed before the screen is created, so each case
        // starts from its own flags.
        Parametros(c.chaves);
        conexao->commit();
        conexao->setServerClock(QDateTime(c.base, QTime(9, 0)));
        // Declared inside the loop so that it is empty again for each case: if the line detail
        // does not open, the comparison fails instead of passing on the previous case's text.
        QString proposta;
        Mostra([&](TF_Recebimento_Titulo& t) {
            t.DataBase->SetDate(c.base);
            Coleta(t, QStringLiteral("16501"));
            Tipo(t, QStringLiteral("1"));
            // Registered before the settle click, because the line detail opens within that click.
            // The proposal is read from the work table while the detail is still open, before
            // anything can change it.
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& f) {
                proposta = Valor(QStringLiteral(
                                     "SELECT VALOR_BRUTO || ':' || VALOR_LIQUIDO || ':' || ACRESCIMO1 || ':' || ACRESCIMO2 || ':' || "
                                     "DESCONTO1 || ':' || DESCONTO2 || ':' || CONTA_ACRESCIMO1 || '/' || CONTA_ACRESCIMO2 || '/' || "
                                     "CONTA_DESCONTO1 || '/' || CONTA_DESCONTO2 FROM WORK_RECEBIMENTO"))
                               .toString();
                // "&Sair" recomputes the net, so the line has changes: the user drops them.
                dialogs.Answer(ui::mrNo);
                // The answer to the question has to be queued before this click, since the
                // question comes up while the click is being handled.
                UserClick(*static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).B_Sair);
                return int(ui::mrCancel);
            });
            UserClick(*t.b_baixar);
        });
        QString esperado = QLatin1String(c.esperado);
        // Turns the "/ /" of the "not late" case into "//", two empty addition accounts. The other
        // expected texts do not contain that sequence and pass through unchanged.
        esperado.replace(QStringLiteral("/ /"), QStringLiteral("//"));
        EXPECT_EQ(proposta, esperado);
        // Leaving the line detail without saving settles nothing.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA")), 0);
    }
}

// Follows one title through a nonexistent type, a type whose letter the screen refuses and two
// accepted ones, and checks after each what becomes of the settle button and the grid.
TEST_F(RecebimentoTitulo, TheSettlementTypeIsChecked) {
    Mostra([&](TF_Recebimento_Titulo& t) {
        EXPECT_TRUE(t.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo.png")));
        ExpectCleanLayout(t);
        // This title has no billing species, so the refusals below come from the type alone.
        Coleta(t, QStringLiteral("16503"));
        UserType(*t.Edit3, QStringLiteral("0"));
        // Enabled by hand so that the click reaches the check while code 0 is still in the field.
        // The refusal is then expected to disable the button again.
        t.b_baixar->SetEnabled(true);
        UserClick(*t.b_baixar);
        EXPECT_EQ(Ultima(), QStringLiteral("Tipo de baixa inválida !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        EXPECT_FALSE(t.b_baixar->Enabled());
        // Type 3 exists and is granted to the user, but its letter X is not one the screen
        // accepts, hence the longer message that lists the accepted kinds.
        Tipo(t, QStringLiteral("3"));
        EXPECT_EQ(Ultima(), QStringLiteral("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque "
                                           "Pré-Datado', 'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."));
        EXPECT_FALSE(t.b_baixar->Enabled());
        Tipo(t, QStringLiteral("1"));
        EXPECT_TRUE(t.b_baixar->Enabled());
        EXPECT_EQ(t.Label4->Caption(), QStringLiteral("A VISTA"));
        // The letter of the type, not its code, is kept here. For D the grid takes one title at a
        // time; for B, a few lines below, it allows several to be marked.
        EXPECT_EQ(t.v_tipo_baixa, QStringLiteral("D"));
        EXPECT_FALSE(t.DBGrid3->Options() & ui::dgMultiSelect);
        Tipo(t, QStringLiteral("2"));
        EXPECT_TRUE(t.DBGrid3->Options() & ui::dgMultiSelect);
        // F3 offers the receiving types the user may use, the refused letter left out.
        auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
        // The global pointer is how F3 reaches the lookup form. It is set back to null after use
        // because the form it points to is destroyed at the end of this block.
        F_PesquisaGlobal = pesquisa.get();
        QStringList oferecidos;
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
            data::Query& q = *pesquisa->Query;
            for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString() + "/" + q.Fields(2)->AsString();
            // The loop leaves the query past its last row. Going back to the first makes "A VISTA"
            // the picked row, which is why the field ends up with code 1 and the letter D.
            q.First();
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
        UserFocus(*t.Edit3);
        PressKey(*t.Edit3, Qt::Key_F3);
        F_PesquisaGlobal = nullptr;
        // The comparison covers the order too: the list is sorted by description, so CANCELAMENTO
        // (code 5) precedes CONVERSAO (code 4). PERMUTA is the type left out.
        EXPECT_EQ(oferecidos, (QStringList{"A VISTA/A Vista", "BANCO/Banco", "CANCELAMENTO/Cancelamento",
                                           "CONVERSAO/Conversão"}));
        EXPECT_EQ(t.Edit3->Text(), QStringLiteral("1"));
        EXPECT_EQ(t.v_tipo_baixa, QStringLiteral("D"));
    });
}

// Checks the refusals that come before any dialog opens. No line detail callback is registered
// here, since the settlement must stop earlier.
TEST_F(RecebimentoTitulo, ARefusedSpeciesAndMissingParametersStopTheSettlement) {
    Mostra([&](TF_Recebimento_Titulo& t) {
        // Types B and N are refused for the billing species of 100-1 and 100-2, marked or settled as the
        // current row.
        Coleta(t, QStringLiteral("16501"));
        Coleta(t, QStringLiteral("16502"));
        Tipo(t, QStringLiteral("2"));
        // Type 2 allows several rows to be marked, so both titles are tested and the message names
        // them both.
        t.DBGrid3->SelectedRows.SelectAll();
        UserClick(*t.b_baixar);
        EXPECT_EQ(Ultima(), QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
                                           "título(s): 100-1, 100-2!"));
        // The species refusal comes before the work lines are written, so the work table is still
        // empty.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")), 0);
        Tipo(t, QStringLiteral("5"));
        // Makes 100-1 the current row. With type 5 it is that row which is settled, so the message
        // names it alone although both titles are listed.
        t.Q_Titulo_Aberto.First();
        UserClick(*t.b_baixar);
        EXPECT_EQ(Ultima(), QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
                                           "título(s): 100-1!"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.PARAMETROS"));
        // Type 1 is not refused for species 7, so this settlement gets past the species check and
        // reaches the one for the parameters, whose row has just been deleted.
        Tipo(t, QStringLiteral("1"));
        UserClick(*t.b_baixar);
        EXPECT_EQ(Ultima(), QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    });
}

// Titles 16502 and 16503 belong to clients 16501 and 16502, and type 4 is not barred for either,
// so the difference of client is the only reason left to refuse.
TEST_F(RecebimentoTitulo, AConversionTakesTheTitlesOfOneClient) {
    Mostra([&](TF_Recebimento_Titulo& t) {
        Coleta(t, QStringLiteral("16502"));
        Coleta(t, QStringLiteral("16503"));
        Tipo(t, QStringLiteral("4"));
        t.DBGrid3->SelectedRows.SelectAll();
        UserClick(*t.b_baixar);
        EXPECT_EQ(Ultima(), QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // Unlike the species refusal, this one comes after the work lines are written: both titles
        // are in the work table when the message appears.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")), 2);
    });
}

// Goes through the five search criteria on one open screen, in the order key, number, bank number,
// client with month, and due date range.
TEST_F(RecebimentoTitulo, TitlesAreFoundByKeyNumberBankNumberClientAndPeriod) {
    Mostra([&](TF_Recebimento_Titulo& t) {
        // Title 16504 belongs to company 2 and 16505 is already settled. Both give the same
        // message, so the user is not told which of the two reasons applies.
        Coleta(t, QStringLiteral("16504"));
        EXPECT_EQ(Ultima(), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
        Coleta(t, QStringLiteral("16505"));
        EXPECT_EQ(Ultima(), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
        Coleta(t, QStringLiteral("16501"));
        // Insert collects the next key at once and leaves the focus in the key field.
        UserType(*t.Edit1, QStringLiteral("16503"));
        PressKey(*t.Edit1, Qt::Key_Insert);
        // Collected titles add up: 16501 and 16503 are listed, while the two keys refused before
        // them added nothing.
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 2);
        EXPECT_TRUE(t.Edit1->Text().isEmpty());
        EXPECT_EQ(t.ActiveControl(), t.Edit1);

        Criterio(t, 1);
        // Changing the criterion closes the list, so titles collected one way do not mix with
        // those found another way.
        EXPECT_FALSE(t.Q_Titulo_Aberto.Active());
        UserType(*t.Edit4, QStringLiteral("100-3"));
        UserFocus(*t.Edit3);
        // This text has no space before the exclamation mark, whereas the message for a search by
        // key has one, so the two cannot share a constant.
        EXPECT_EQ(Ultima(), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
        UserType(*t.Edit4, QStringLiteral("100-2"));
        UserFocus(*t.Edit3);
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 1);

        Criterio(t, 4);
        UserType(*t.Edit4, QStringLiteral("999"));
        UserFocus(*t.Edit3);
        EXPECT_EQ(Ultima(), QStringLiteral("Título receber inexistente nesta empresa!"));
        // A settled title is found by its bank number, though the open list does not show it.
        const int antes = dialogs.Texts().size();
        UserType(*t.Edit4, QStringLiteral("00016505"));
        UserFocus(*t.Edit3);
        // The last message would still be the one for 999, so only the count can show that this
        // search raised none.
        EXPECT_EQ(dialogs.Texts().size(), antes);

        Criterio(t, 2);
        // F3 in the code field picks the client from the lookup; its name shows.
        auto pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa.get();
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
            data::Query& q = *pesquisa->Query;
            // The empty body is intended: the loop stops with the cursor on client 16502, and that
            // row is the one picked. The Eof test comes first, so no field is read past the last
            // row.
            for (q.First(); !q.Eof() && q.Fields(1)->AsInteger() != 16502; q.Next()) {
            }
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
        UserFocus(*t.Edit2);
        PressKey(*t.Edit2, Qt::Key_F3);
        F_PesquisaGlobal2 = nullptr;
        EXPECT_EQ(t.Edit2->Text(), QStringLiteral("16502"));
        EXPECT_EQ(t.Label2->Caption(), QStringLiteral("ATACADO SERRA AZUL"));
        // The lookup left 16502 in the field, so it is emptied before another client is typed.
        t.Edit2->SetText(QString());
        UserType(*t.Edit2, QStringLiteral("16501"));
        t.Edit_Mes->SetText(QString());
        UserType(*t.Edit_Mes, QStringLiteral("3"));
        UserClick(*t.b_executa);
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 1);  // 100-1; 100-2 falls due in April
        t.Edit_Mes->SetText(QString());
        // Month 0 lifts the month filter, and F9 runs the search as the button does. The result is
        // 100-1 and 100-2; 100-3 is settled and 300-1 belongs to company 2.
        UserType(*t.Edit_Mes, QStringLiteral("0"));
        PressKey(*t.Edit_Mes, Qt::Key_F9);
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 2);

        Criterio(t, 3);
        // The range is inverted on purpose. The screen has to reject it, empty the initial date
        // and leave the list closed, so the initial date must be filled in again before the next
        // search.
        t.DateEdit1->SetDate(QDate(2026, 3, 31));
        t.DateEdit2->SetDate(QDate(2026, 3, 1));
        UserClick(*t.b_executa);
        EXPECT_EQ(Ultima(), QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
        EXPECT_TRUE(t.DateEdit1->IsEmpty());
        EXPECT_FALSE(t.Q_Titulo_Aberto.Active());
        t.DateEdit1->SetDate(QDate(2026, 3, 1));
        t.DateEdit2->SetDate(QDate(2026, 3, 31));
        UserClick(*t.b_executa);
        // This criterion is not tied to a client: the two titles belong to different ones. 300-1
        // also falls due in March but is left out because of its company.
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 2);  // 100-1 and 200-1
    });
}

TEST_F(RecebimentoTitulo, ASingleTitleIsSettledWithWhatTheLineDetailSaved) {
    // Without a default account for addition 1, the proposed 30 has nowhere to be posted, which
    // sets up the refusal tested below. The change is committed before the screen opens.
    Sql(QStringLiteral("UPDATE VELDA_FIN.PARAMETROS SET REC_ACRESCIMO1 = NULL"));
    conexao->commit();
    Mostra([&](TF_Recebimento_Titulo& t) {
        Coleta(t, QStringLiteral("16501"));
        Tipo(t, QStringLiteral("1"));
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
            EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Banco_Detalhe.png")));
            ExpectCleanLayout(d);
            // The company lets addition 1's account and amount and discount 2's amount be changed.
            EXPECT_TRUE(d.DBEdit2->Enabled());
            EXPECT_TRUE(d.DBEdit6->Enabled());
            EXPECT_TRUE(d.DBEdit9->Enabled());
            EXPECT_FALSE(d.DBEdit3->Enabled());
            EXPECT_FALSE(d.DBEdit7->Enabled());
            EXPECT_FALSE(d.DBEdit8->Enabled());
            EXPECT_TRUE(d.DBEdit11->Enabled());
            // The labels follow the order of the accounts: index 0 is addition 1 and index 2 is
            // discount 1.
            EXPECT_EQ(d.LabelConta[2]->Caption(), QStringLiteral("DESCONTOS CONCEDIDOS"));
            // Addition 1 of 30 without an account is refused and the form stays.
            UserClick(*d.B_Grava);
            EXPECT_EQ(Ultima(), QStringLiteral("Falta Conta Acréscimo 1 !"));
            EXPECT_EQ(d.Tag(), 0);
            // The user types the account number, 3101, not the key 16501 under which the account
            // is stored. The label shows that the number was resolved.
            UserType(*d.DBEdit2, QStringLiteral("3101"));
            UserFocus(*d.DBEdit6);
            EXPECT_EQ(d.LabelConta[0]->Caption(), QStringLiteral("MULTAS RECEBIDAS"));
            // "&Bruto" mode: the net follows gross + additions - discounts.
            UserType(*d.DBEdit6, QStringLiteral("0"));
            UserFocus(*d.DBEdit9);
            UserType(*d.DBEdit9, QStringLiteral("0"));
            UserFocus(*d.DBEdit6);
            // 1000 + 0 - 20 - 0 = 980: both editable amounts were set to zero and only discount 1
            // of 20 remains. Each amount counts once its field has been left.
            EXPECT_EQ(d.DBEdit10->Text(), QStringLiteral("980,00"));
            UserClick(*d.B_Grava);
            return int(ui::mrOk);
        });
        UserClick(*t.b_baixar);
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 0);
    });
    // Addition 1 is saved as 0, and its account is not saved with it even though 3101 was typed;
    // NVL turns the missing account into 0. Discount 1 keeps both its 20 and account 16503.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || CODIGO_TIPO_BAIXA || ':' || VALOR_BRUTO || ':' || "
                                   "VALOR_LIQUIDO || ':' || ACRESCIMO1 || ':' || DESCONTO1 || ':' || DESCONTO2 || ':' || "
                                   "NVL(CONTA_ACRESCIMO1, 0) || ':' || CONTA_DESCONTO1 || ':' || TO_CHAR(DATA, 'DD/MM/YYYY') "
                                   "FROM VELDA_FIN.RECEBIMENTO_FATURA"))
                  .toString(),
              QStringLiteral("16501:1:1000:980:0:20:0:0:16503:10/03/2026"));
    // Stand-alone, the line and the settlement stay after a rollback.
    conexao->rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA")), 1);
}

// A title of 1.000,00 settled for 400,00 at sight stays open for the 600,00 it still owes, is proposed
// for them and leaves the list once they are settled; the settled total is then its value.
TEST_F(RecebimentoTitulo, ATitleSettledInPartStaysOpenForWhatItStillOwes) {
    // The title has no fine, interest, discount, rebate or species, so the proposed amounts depend
    // only on what has been settled.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                       "CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
                       "VALUES (16506, 1, 1, 16502, '200-2', DATE '2026-03-20', 1000)"));
    conexao->commit();
    const struct {
        const char* proposto;  // the gross the line detail proposes
        const char* digitado;  // the gross the clerk types (empty: kept)
        int listados;          // titles the list shows after the settlement
        const char* aberto;    // the open value the list shows then
    } casos[] = {{"1.000,00", "400", 1, "600,00"}, {"600,00", "", 0, ""}};
    // The rounds depend on each other and must run in this order: the first settles 400 of 1000,
    // and the second can propose 600 only because of that.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.proposto);
        Mostra([&](TF_Recebimento_Titulo& t) {
            Coleta(t, QStringLiteral("16506"));
            // A failed ASSERT leaves just this step, not the whole test. The line detail callback
            // is then not registered and no settlement is attempted.
            ASSERT_EQ(t.Q_Titulo_Aberto.RecordCount(), 1);
            Tipo(t, QStringLiteral("1"));
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& f) {
                auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
                EXPECT_EQ(d.DBEdit1->Text(), QString::fromUtf8(c.proposto));
                // An empty text keeps the proposed gross, so the second round settles exactly the
                // 600 that are still owed.
                if (*c.digitado) {
                    UserType(*d.DBEdit1, QString::fromUtf8(c.digitado));
                    UserFocus(*d.DBEdit10);
                }
                UserClick(*d.B_Grava);
                return int(ui::mrOk);
            });
            UserClick(*t.b_baixar);
            // Has to be read before the title is collected again: in the second round the title is
            // fully settled by then, and searching for it brings up a message of its own.
            EXPECT_EQ(Ultima(), QString());
            // The list is searched again for the title, as the clerk does.
            Coleta(t, QStringLiteral("16506"));
            EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), c.listados);
            if (c.listados == 1) {
                EXPECT_EQ(t.Q_Titulo_Aberto.FieldByName(QStringLiteral("VALOR_ABERTO"))->DisplayText(), QString::fromUtf8(c.aberto));
            }
        });
    }
    // 400 + 600 = 1000 in two rows. The partial settlement keeps its own row instead of being
    // overwritten by the second.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VALOR_BRUTO) || '/' || COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 16506"))
                  .toString(),
              QStringLiteral("1000/2"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = 16506")), 0);
}

// Two clerks propose the same title; the other clerk's session settles it first. This clerk's save is
// refused with the message and writes nothing: the title is settled once, for its value.
TEST_F(RecebimentoTitulo, ATitleSettledMeanwhileByAnotherClerkIsRefusedAtSight) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                       "CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
                       "VALUES (16506, 1, 1, 16502, '200-2', DATE '2026-03-20', 1000)"));
    conexao->commit();
    // A second connection under another user stands in for the other clerk's session, so its
    // insert does not pass through this screen.
    auto outro = conexao->openSecond(QStringLiteral("FINANC2"));
    Mostra([&](TF_Recebimento_Titulo& t) {
        Coleta(t, QStringLiteral("16506"));
        Tipo(t, QStringLiteral("1"));
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
            EXPECT_EQ(d.DBEdit1->Text(), QStringLiteral("1.000,00"));
            // The other clerk settles the whole title at sight while this one is in the line detail.
            outro->execute(QStringLiteral(
                "INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, TIPO, USUARIO) "
                "VALUES (VELDA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, 16506, 1, 1000, 1000, DATE '2026-03-10', 'D', 'FINANC2')"));
            // The detail still shows the 1.000,00 proposed before the other insert, so the save
            // itself has to notice that the title has changed.
            UserClick(*d.B_Grava);
            return int(ui::mrOk);
        });
        UserClick(*t.b_baixar);
        EXPECT_EQ(Ultima(), QStringLiteral("O título 200-2 foi alterado por outro usuário. Atualize a consulta."));
        // After the refusal the title is gone from the list as well, so it cannot be chosen again.
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 0);
    });
    // The refused save must not leave a transaction open on this clerk's connection, where locks
    // could hold up other users.
    EXPECT_FALSE(conexao->inTransaction());
    // One row for 1000, and its user is FINANC2: the settlement that stands is the other clerk's
    // and this save added nothing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VALOR_BRUTO) || '/' || COUNT(*) || '/' || MIN(USUARIO) FROM VELDA_FIN.RECEBIMENTO_FATURA "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 16506"))
                  .toString(),
              QStringLiteral("1000/1/FINANC2"));
}

}  // namespace

namespace {

// The demo installation: the open titles of a client with their proposals.
class RecebimentoTituloDemo : public ui::testing::UiTest {
  protected:
    // The connection is created in the initialiser list, so it exists when the data module's
    // database receives it. The test framework builds a new fixture for each test, so no test sees
    // rows written by another.
    RecebimentoTituloDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~RecebimentoTituloDemo() override {
        // The global data module is owned here and is deleted before the fixture lets go of its
        // connection, since members are released after the destructor body. The pointer is then
        // cleared so that it does not dangle.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao->setUserName(QStringLiteral("DEMO"));
        // The company is set on the session before any form is created. These tests therefore do
        // not choose it in the screen's combo boxes as Mostra does.
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
        conexao->commit();
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

}  // namespace

TEST_F(RecebimentoTituloDemo, AClientsOpenTitlesAreListedAndProposed) {
    std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
    dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
        EXPECT_EQ(tela->permite_cancelar, 1);
        tela->ComboBox1->SetItemIndex(2);
        tela->ComboBox1Change(*tela->ComboBox1);
        UserType(*tela->Edit2, QStringLiteral("16501"));
        UserFocus(*tela->Edit_Mes);
        EXPECT_EQ(tela->Label2->Caption(), QStringLiteral("EMPORIO VALE VERDE LTDA"));
        UserClick(*tela->b_executa);
        EXPECT_EQ(tela->Q_Titulo_Aberto.RecordCount(), 2);
        // In this field 16501 is the code of a settlement type. The same digits in Edit2 above
        // were a client's code.
        UserType(*tela->Edit3, QStringLiteral("16501"));
        UserFocus(*tela->Edit2);
        EXPECT_TRUE(tela->RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Demo.png")));
        ExpectCleanLayout(*tela);
        return int(ui::mrOk);
    });
    tela->ShowModal();
}

// The demo's settlements of two days ago, and a bank settlement of the client's open titles.
TEST_F(RecebimentoTituloDemo, TheSettledReceiptsAndTheBankDialogShowTheDemoRows) {
    std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
    dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
        TF_Recebimento_Titulo& t = *tela;
        t.PageControl1->UserSelectTab(t.TabSheet2);
        // The date range is built from the server clock, not from the machine's date. Seven days
        // back is enough to take in settlements made two days ago.
        const QDate hoje = conexao->serverClock().date();
        t.DateEdit3->SetDate(hoje.addDays(-7));
        t.DateEdit4->SetDate(hoje);
        UserClick(*t.SpeedButton1);
        EXPECT_EQ(t.Q_Baixa.FieldByName(QStringLiteral("QUANTIDADE_TOTAL"))->AsInteger(), 4);
        EXPECT_TRUE(t.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Liquidados_Demo.png")));
        ExpectCleanLayout(t);
        t.PageControl1->UserSelectTab(t.TabSheet1);
        t.ComboBox1->SetItemIndex(2);
        t.ComboBox1Change(*t.ComboBox1);
        UserType(*t.Edit2, QStringLiteral("16501"));
        UserClick(*t.b_executa);
        UserType(*t.Edit3, QStringLiteral("16610"));
        UserFocus(*t.Edit2);
        // All the rows are marked, so the bank dialog receives both titles. It is then left with
        // mrCancel.
        t.DBGrid3->SelectedRows.SelectAll();
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco"), [&](ui::Form& f) {
            EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath("TF_Recebimento_Titulo_Banco_Demo.png")));
            ExpectCleanLayout(f);
            return int(ui::mrCancel);
        });
        UserClick(*t.b_baixar);
        return int(ui::mrOk);
    });
    tela->ShowModal();
}

// The demo's client of the cheque and conversion settlements: its two titles open the cheque dialog
// (with the matrix account) and the conversion dialog.
TEST_F(RecebimentoTituloDemo, TheChequeAndConversionDialogsShowTheDemoRows) {
    std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
    dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
        TF_Recebimento_Titulo& t = *tela;
        t.ComboBox1->SetItemIndex(2);
        t.ComboBox1Change(*t.ComboBox1);
        // Pairs each settlement type code with the class name of the dialog it has to open. The
        // name also becomes the name of the saved picture.
        for (const auto& [tipo, forma] : {std::pair{"22001", "TF_Recebimento_Titulo_Cheque"},
                                          std::pair{"16506", "TF_Recebimento_Titulo_Conversao"}}) {
            // The second pass starts with the fields filled by the first, so client and type are
            // emptied before typing.
            t.Edit2->SetText(QString());
            UserType(*t.Edit2, QStringLiteral("22001"));
            UserClick(*t.b_executa);
            // Finding two titles again in the second pass also shows that cancelling the first
            // dialog settled nothing.
            EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 2);
            t.Edit3->SetText(QString());
            UserType(*t.Edit3, QLatin1String(tipo));
            UserFocus(*t.Edit2);
            t.DBGrid3->SelectedRows.SelectAll();
            // The name is captured by copy because the registered callback is kept outside this
            // loop, while the loop's own variables change with each pass.
            dialogs.OnModal(QLatin1String(forma), [&, forma](ui::Form& f) {
                EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QLatin1String(forma) + QStringLiteral("_Demo.png"))));
                ExpectCleanLayout(f);
                // Find gives null when a form has no such label, so the account name is checked
                // only on a dialog that shows one.
                if (auto* conta = f.Find<ui::Label>(QStringLiteral("Label_NomeConta"))) {
                    EXPECT_EQ(conta->Caption(), QStringLiteral("MOVIMENTO MATRIZ"));
                }
                // Both dialogs need a button with this name, since the result is used directly.
                UserClick(*f.Find<ui::SpeedButton>(QStringLiteral("B_Cancela")));
                return int(ui::mrCancel);
            });
            UserClick(*t.b_baixar);
        }
        return int(ui::mrOk);
    });
    tela->ShowModal();
}
