// The title detail's instruction tab: a stored title opened from the list, its instructions added,
// changed, deleted and looked at through the instruction dialog and the observation viewer.

#include <QDir>

// clang-format off
#include "platform/ui/StdCtrls.h"  // before the test driver, which names its radio groups
// clang-format on
#include "core/U_Biblioteca.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"

using namespace ui::testing;

namespace {

// Title 26710 of company 1, open; user DEMO may apply every instruction but 26705 and may delete
// instructions. Instructions: 26701 "PROTESTAR" (complement "C"), 26702 "BAIXAR" (none), 26703
// "ALTERAR ESPECIE" (changes the species), 26704 "ABATIMENTO" (updates the title), 26705 "SUSTAR"
// (not granted), 26706 "PRORROGAR" (needs approval).
class TituloReceberDetalheInstrucoes : public SessaoTeste {
  protected:
    // Stores the title with everything it refers to, then opens the list form on it. The clocks
    // are fixed and the rows committed before the form and its query exist, so nothing is read too
    // early.
    void SetUp() override {
        SessaoTeste::SetUp();
        // Server and local clock show the same instant, which lets tests expect "15/03/2024 10:30"
        // on whatever day they run. RelogioLocal outlives the fixture, so its previous function is
        // kept in `relogio` for TearDown.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        relogio = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); };
        // The statements run in this order. The closing grant selects from the instructions
        // inserted above it, so an instruction that a test adds later needs a grant of its own, as
        // 26707 does.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'MATRIZ', 1)",
            "BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
            "UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1",
            "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
            "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO, "
            "PERMITE_EXCLUIR_INSTRUCOES) VALUES (1, 'DEMO', 'DEMO', 1, '1', 1)",
            "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'DM', 'DUPLICATA')",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (400, 'SILVA, JOAO', 1)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (40, 400, 'SILVA, JOAO')",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, SEQUENCIAL_GRUPO_EMPENHO) "
            "VALUES (7, 'VENDAS', 1, 1, 1)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
            "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
            "VALOR, ORIGEM, MANUAL, SITUACAO_APROVACAO, CODIGO_INDICE) VALUES (26710, 1, 1, 40, 'T26710', 4, 'DM', 7, "
            "DATE '2024-03-01', DATE '2024-04-01', DATE '2024-04-01', 500, 'D', 1, 'P', 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, "
            "VISIVEL_TITULO_RECEBER) VALUES (26701, 'PROTESTAR', 1, 'C', 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, VISIVEL_TITULO_RECEBER) "
            "VALUES (26702, 'BAIXAR', 0, 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, CAMPO_MODIFICACAO, "
            "VISIVEL_TITULO_RECEBER) VALUES (26703, 'ALTERAR ESPECIE', 0, 'I', 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, ATUALIZA_TITULO, "
            "VISIVEL_TITULO_RECEBER) VALUES (26704, 'ABATIMENTO', 0, 1, 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, VISIVEL_TITULO_RECEBER) "
            "VALUES (26705, 'SUSTAR', 0, 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, NECESSITA_APROVACAO, "
            "VISIVEL_TITULO_RECEBER) VALUES (26706, 'PRORROGAR', 0, 1, 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) "
            "SELECT CODIGO_INSTRUCAO_COBRANCA, 'DEMO' FROM VELDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA <> 26705",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        lista = new TF_Titulo_Receber_Novo(nullptr);
        // The parameters are filled before Open. CHAVE names the one title and all three status
        // parameters get 'S', so the list shows the row that B_Altera later opens.
        data::Query& q = lista->Q_Titulo_Receber;
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("CHAVE"))->SetValue(26710);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
        q.Open();
        lista->ShowForm();
    }
    // The list goes first, while the connection its query uses is still there; the clock is put
    // back next, and the base class closes down last.
    void TearDown() override {
        delete lista;
        RelogioLocal = relogio;
        SessaoTeste::TearDown();
    }
    // An instruction of the title written beforehand: key, code, creation time and one more column
    // ("COLUMN=value").
    void Instrucao(int chave, int codigo, const char* criacao, const char* extra = nullptr) {
        // Splits at the first "=": "SEQUENCIAL_REMESSA=1" gives ", SEQUENCIAL_REMESSA" for the
        // column list and ", 1" for the values. The value goes into the SQL as written, so text
        // needs its own quotes, as in "SITUACAO_APROVACAO='A'". Without `extra` both parts are
        // empty and just the fixed columns are written.
        const QString coluna = extra ? QStringLiteral(", ") + QString::fromUtf8(extra).section(u'=', 0, 0) : QString();
        const QString valor = extra ? QStringLiteral(", ") + QString::fromUtf8(extra).section(u'=', 1) : QString();
        // %3 stands twice, so DATA and DATA_CRIACAO get the same instant. The last arg call fills
        // %3, %4 and %5 in one pass, which keeps a percent sign inside one of them from being
        // taken for a placeholder.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_INSTRUCAO_COBRANCA, DATA, DATA_CRIACAO, USUARIO_CRIACAO, COMPLEMENTO%4) VALUES (%1, 26710, %2, "
                           "TIMESTAMP '%3', TIMESTAMP '%3', 'DEMO', '.'%5)")
                .arg(chave)
                .arg(codigo)
                .arg(QLatin1String(criacao), coluna, valor));
        conexao->commit();
    }
    // Opens the title's detail on the instruction tab and runs acao there.
    void NoDetalhe(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao) {
        // Turns true in the handler. Without the check after the click, a detail that never opened
        // would skip every expectation inside `acao` and the test would still pass.
        bool aberto = false;
        // Registered before the click, because UserClick on B_Altera comes back only when the
        // modal detail has closed; `acao` thus runs in the middle of that click.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            aberto = true;
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            d.PageControl1->UserSelectTab(d.tsInstrucoes);
            acao(d);
            // The detail holds the title in edit, and an action may already have ended that.
            // Cancelling when needed leaves the list's row in browse state for the next opening.
            if (d.MainTable->State() != data::dsBrowse) d.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Altera);
        EXPECT_TRUE(aberto);
    }
    // Replaces whatever code is there and moves on to the observation, so the code has been dealt
    // with before the caller fills other fields or saves.
    static void Codigo(TF_Titulo_Receber_Novo_Detalhe_Instrucao& i, const QString& codigo) {
        UserFocus(*i.DBEdit1);
        i.DBEdit1->SelectAll();
        UserType(*i.DBEdit1, codigo);
        UserFocus(*i.DBMemo1);
    }
    // "Adiciona" with the dialog filled by preenche and saved; a refused row is then given up.
    void Adiciona(TF_Titulo_Receber_Novo_Detalhe& d, const std::function<void(TF_Titulo_Receber_Novo_Detalhe_Instrucao&)>& preenche) {
        // Runs nested inside the detail's own modal handler. The click on B_AdicionaInstrucao
        // returns after this dialog has closed, so callers can check the row or `recusa` on the
        // next line.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](ui::Form& f) {
            auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            preenche(i);
            UserClick(*i.B_Grava);
            // A save that went through leaves the query in browse state; any other state means the
            // row was refused. The message is copied at once because later dialogs would replace
            // it as the last one, and a missing message becomes an empty DialogCall.
            if (d.Q_Instrucao.State() != data::dsBrowse) {
                recusa = dialogs.LastMessage() ? *dialogs.LastMessage() : ui::DialogCall();
                // Given before the handler returns, so that the No is ready when the dialog closes
                // over the unsaved row.
                dialogs.Answer(ui::mrNo);
            }
            return int(ui::mrCancel);
        });
        UserClick(*d.B_AdicionaInstrucao);
    }
    // The keys left in the table, ascending and joined by commas, such as "26720,26722"; an empty
    // table gives an empty string.
    QString Chaves() {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM VELDA_FIN.INSTRUCAO_TITULO ORDER BY SEQUENCIAL_INSTRUCAO_RECEBER"));
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
        return l.join(u',');
    }
    // Counts the whole table without naming a title, which is enough while 26710 is the one title
    // the fixture stores.
    int Instrucoes() { return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO")).toInt(); }
    // Keeps its content until the next refusal or an explicit reset. An empty text is how the
    // tests recognise that a save was accepted.
    ui::DialogCall recusa;  // the message of the last refused save
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    TF_Titulo_Receber_Novo* lista = nullptr;
    std::function<QDateTime()> relogio;
};

TEST_F(TituloReceberDetalheInstrucoes, AddWritesTheNewRowWithItsDefaultsAndListsIt) {
    // The row records its user twice: USUARIO holds this numeric id, USUARIO_CRIACAO the name.
    // Both are compared at the end.
    const int uid = Valor(QStringLiteral("SELECT UID FROM DUAL")).toInt();
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.Q_Instrucao.IsEmpty());
        EXPECT_TRUE(d.B_AdicionaInstrucao->Enabled());
        EXPECT_FALSE(d.B_ModificaInstrucao->Enabled());
        EXPECT_FALSE(d.B_ExcluiInstrucao->Enabled());
        bool dataLivre = true;
        Adiciona(d, [&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& i) {
            dataLivre = i.DBDateEdit1->Enabled();
            Codigo(i, QStringLiteral("26701"));
            UserFocus(*i.DBEdit2);
            UserType(*i.DBEdit2, QStringLiteral("CARTORIO 2"));
            UserFocus(*i.DBMemo1);
            UserType(*i.DBMemo1, QStringLiteral("Pedido do gerente"));
        });
        // The title is being edited: the date stays the server's, not editable.
        EXPECT_FALSE(dataLivre);
        d.AbreInstrucoes();
        ASSERT_EQ(d.Q_Instrucao.RecordCount(), 1);
        EXPECT_EQ(d.Q_Instrucao.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("PROTESTAR"));
        EXPECT_EQ(d.Q_Instrucao.FieldByName(QStringLiteral("DATA"))->DisplayText(), QStringLiteral("15/03/2024 10:30"));
        EXPECT_TRUE(d.B_ModificaInstrucao->Enabled());
        EXPECT_TRUE(d.B_ExcluiInstrucao->Enabled());
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_instrucoes.png")));
    });
    // No message at all may have appeared, neither an error nor a question.
    EXPECT_EQ(dialogs.Texts(), QStringList());
    // Joins seven columns into one text so that a single comparison covers the row. DATA keeps the
    // time 10:30 here, whereas the instruction of a title still being inserted gets the bare date.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT SEQUENCIAL_INSTRUCAO_RECEBER || ';' || SEQUENCIAL_TITULO_RECEBER || ';' || CODIGO_INSTRUCAO_COBRANCA || ';' "
                  "|| COMPLEMENTO || ';' || OBSERVACAO || ';' || TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') || ';' || "
                  "TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') FROM VELDA_FIN.INSTRUCAO_TITULO"))
                  .toString(),
              QStringLiteral("1;26710;26701;CARTORIO 2;Pedido do gerente;15/03/2024 10:30;15/03/2024 10:30"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO FROM VELDA_FIN.INSTRUCAO_TITULO")).toInt(), uid);
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO_CRIACAO FROM VELDA_FIN.INSTRUCAO_TITULO")).toString(), QStringLiteral("DEMO"));
    // The refresh of the title wrote nothing into the title.
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 26710")).toDouble(),
              500.0);
}

// The bank's discount instruction changes the stored title as it is saved (the database does it): the
// title row then shows the stored title, nothing is written for it, and the discount is locked at once.
TEST_F(TituloReceberDetalheInstrucoes, AfterAnInstructionTheRowIsTheStoredTitleAndADiscountOneLocksTheDiscount) {
    // Gives the title a discount of 20 beforehand, so that the later 35 can be told from the value
    // the list had loaded.
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET DESCONTO = 20, DATA_DESCONTO = DATE '2024-03-25' "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = 26710"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, "
                       "CAMPO_MODIFICACAO, ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER) VALUES (26707, 'CONCEDER DESCONTO', 0, 'T', 1, 1)"));
    // The fixture's grants were written before 26707 existed, so the user needs this one to apply
    // it.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES (26707, 'DEMO')"));
    conexao->commit();
    // The list read the title in SetUp, before the discount was written. Searching again brings
    // the 20 into the row that the detail will edit.
    lista->B_PesquisaClick(*lista->B_Pesquisa);
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        data::Query& t = lista->Q_Titulo_Receber;
        EXPECT_TRUE(d.DBEdit_Desconto->Enabled());
        Adiciona(d, [&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& i) {
            Codigo(i, QStringLiteral("26707"));
            // What the database does with the title when the instruction is stored.
            Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET DESCONTO = 35, OBSERVACAO = 'DESCONTO DO BANCO' "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = 26710"));
        });
        EXPECT_EQ(recusa.text, QString());
        // The row shows the stored title, in edit, with nothing of its own to write.
        EXPECT_EQ(t.State(), data::dsEdit);
        EXPECT_EQ(t.FieldByName(QStringLiteral("DESCONTO"))->AsFloat(), 35.0);
        EXPECT_EQ(t.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("DESCONTO DO BANCO"));
        // Compared with the package function instead of a fixed number, so the row must agree with
        // the database's own calculation.
        EXPECT_EQ(t.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat(),
                  Valor(QStringLiteral("SELECT VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(26710) FROM DUAL")).toDouble());
        // Edit state with Modified false means the new values were loaded as the stored ones, not
        // typed over the old. Cancel proves it: had 35 been an edit, the discount would fall back
        // to 20.
        EXPECT_FALSE(t.Modified());
        t.Cancel();
        EXPECT_FALSE(t.UpdatesPending());
        EXPECT_EQ(t.FieldByName(QStringLiteral("DESCONTO"))->AsFloat(), 35.0);
        // A discount instruction locks the discount and its date at once.
        EXPECT_FALSE(d.DBEdit_Desconto->Enabled());
        EXPECT_FALSE(d.DBEdit_Data_Desconto->Enabled());
        // The slip actions' refresh does the same.
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET OBSERVACAO = 'BAIXA PARCIAL' WHERE SEQUENCIAL_TITULO_RECEBER = 26710"));
        // Cancel has just ended the edit, so this call has to fetch the title and put the row back
        // into edit by itself.
        d.AtualizaTituloReceber();
        EXPECT_EQ(t.State(), data::dsEdit);
        EXPECT_EQ(t.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("BAIXA PARCIAL"));
        EXPECT_FALSE(t.Modified());
        // Makes the two direct updates permanent before the detail closes; the query after
        // NoDetalhe reads them back.
        conexao->commit();
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCONTO || ';' || OBSERVACAO || ';' || VALOR FROM VELDA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 26710"))
                  .toString(),
              QStringLiteral("35;BAIXA PARCIAL;500"));
    // The searches and reloads above must leave no rows behind in this table.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN")).toInt(), 0);
}

// An abatement of the whole value: the reloaded row's updated value is 0, so the list searches again
// when the detail closes.
TEST_F(TituloReceberDetalheInstrucoes, AnInstructionLeavingNothingToReceiveMarksTheListForANewSearch) {
    // `recebido` is text because it goes into the UPDATE as it is; `integral` is the flag the
    // detail must then carry.
    struct Caso {
        const char* recebido;
        int integral;
    };
    // Against a value of 500, receiving 500 leaves 0 and sets the flag, while receiving 120 leaves
    // 380 and must not.
    for (const Caso& c : {Caso{"500", 1}, Caso{"120", 0}}) {
        SCOPED_TRACE(c.recebido);
        NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            Adiciona(d, [&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& i) {
                Codigo(i, QStringLiteral("26704"));
                // Written before the save, as the discount above, so the reloaded row already
                // counts the amount received.
                Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = %1 WHERE SEQUENCIAL_TITULO_RECEBER = 26710")
                        .arg(QLatin1String(c.recebido)));
            });
            EXPECT_EQ(recusa.text, QString());
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat(),
                             500 - QString::fromLatin1(c.recebido).toDouble());
            EXPECT_EQ(d.gerou_abatimento_integral, c.integral);
        });
        // Takes back what the case did. The new search matters as much as the two statements,
        // since the list's row would otherwise still carry the updated value of the previous case.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.INSTRUCAO_TITULO"));
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = NULL"));
        conexao->commit();
        lista->B_PesquisaClick(*lista->B_Pesquisa);
    }
}

TEST_F(TituloReceberDetalheInstrucoes, ASavedRowIsRefusedInTheOrderTheRulesGive) {
    // One refusal to provoke. An empty `titulo` means that the caption of the message is not
    // compared.
    struct Caso {
        const char* codigo;
        const char* complemento;
        QString mensagem;
        QString titulo;
    };
    // The first case lacks both code and complement and must be told about the code. 26703 is
    // refused for CAMPO_MODIFICACAO 'I', although it is granted and needs no complement; 26701
    // passes those checks and fails for its missing complement.
    const Caso casos[] = {
        {"", "", QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."), QString()},
        {"26703", "",
         QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa "
                        "específico para inclusão de instruções -> \"Cadastro de Instruções\""),
         QStringLiteral(".:: Atenção ::.")},
        {"26701", "", QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogs.ClearCalls();
        NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            Adiciona(d, [&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& i) {
                // An empty code leaves the field untouched instead of typing nothing into it, so
                // the row is saved just as the dialog opened it.
                if (*c.codigo) Codigo(i, QString::fromUtf8(c.codigo));
            });
        });
        EXPECT_EQ(recusa.text, c.mensagem);
        if (!c.titulo.isEmpty()) { EXPECT_EQ(recusa.caption, c.titulo); }
        // Without the reset, a later case that was wrongly accepted would still show the message
        // of the one before.
        recusa = ui::DialogCall();
        EXPECT_EQ(Instrucoes(), 0);
    }
}

TEST_F(TituloReceberDetalheInstrucoes, ChangingAnExistingRowWritesOnlyItsObservation) {
    // Dated 10 March while the clock stands at 15 March, so the date compared at the end shows
    // that saving the observation does not renew DATA.
    Instrucao(26720, 26702, "2024-03-10 09:00:00");
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_EQ(d.Q_Instrucao.RecordCount(), 1);
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](ui::Form& f) {
            auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            EXPECT_FALSE(i.DBEdit1->Enabled());
            EXPECT_FALSE(i.DBDateEdit1->Enabled());
            EXPECT_FALSE(i.DBEdit2->Enabled());
            UserFocus(*i.DBMemo1);
            UserType(*i.DBMemo1, QStringLiteral("Cliente pagou em cartorio"));
            UserClick(*i.B_Grava);
            return int(ui::mrCancel);
        });
        UserClick(*d.B_ModificaInstrucao);
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_INSTRUCAO_COBRANCA || ';' || OBSERVACAO || ';' || TO_CHAR(DATA, 'DD/MM/YYYY') "
                                   "FROM VELDA_FIN.INSTRUCAO_TITULO"))
                  .toString(),
              QStringLiteral("26702;Cliente pagou em cartorio;10/03/2024"));
}

TEST_F(TituloReceberDetalheInstrucoes, AFinancialReturnsInstructionIsKeptByItsOwnScreen) {
    // ID_BOLETIM_OCORRENCIA_DEV is what ties the row to a financial return. Being filled is enough
    // to refuse both the change and the deletion, with the same message.
    Instrucao(26720, 26702, "2024-03-10 09:00:00", "ID_BOLETIM_OCORRENCIA_DEV=77");
    const QString devolucao = QStringLiteral(
        "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) "
        "para efetuar a manutenção da instrução.");
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](ui::Form& f) {
            auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            UserFocus(*i.DBMemo1);
            UserType(*i.DBMemo1, QStringLiteral("x"));
            UserClick(*i.B_Grava);
            EXPECT_EQ(Ultima(), devolucao);
            // The typed "x" was not saved, so the row is still pending when the dialog closes; the
            // No gives it up.
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        UserClick(*d.B_ModificaInstrucao);
        // A Yes is ready in case the deletion asks, so the row must survive through the refusal
        // and not for lack of a confirmation.
        dialogs.Answer(ui::mrYes);
        UserClick(*d.B_ExcluiInstrucao);
    });
    EXPECT_EQ(Ultima(), devolucao);
    // "1;-" says that the row is still there and its observation still null, which NVL turns into
    // "-".
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) || ';' || NVL(MAX(OBSERVACAO), '-') FROM VELDA_FIN.INSTRUCAO_TITULO")).toString(),
              QStringLiteral("1;-"));
}

TEST_F(TituloReceberDetalheInstrucoes, DeletingAsksTheRightAndRemovesTitleUpdatesLastFirst) {
    // 26720 and 26721 use an instruction with ATUALIZA_TITULO 1, created a day apart. 26722 is the
    // newest of the three but does not update the title, and its instruction 26705 is not granted
    // to DEMO.
    Instrucao(26720, 26704, "2024-03-10 09:00:00");
    Instrucao(26721, 26704, "2024-03-11 09:00:00");
    Instrucao(26722, 26705, "2024-03-12 09:00:00");
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_EQ(d.Q_Instrucao.RecordCount(), 3);
        // The older title-updating instruction goes only after the newer one.
        d.Q_Instrucao.First();
        // The Yes is supplied although the deletion must fail, so the order rule is shown to hold
        // even against a user who would confirm.
        dialogs.Answer(ui::mrYes);
        UserClick(*d.B_ExcluiInstrucao);
        EXPECT_EQ(Ultima(), QStringLiteral(
                                "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                                "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a "
                                "primeira a ser excluída."));
        EXPECT_EQ(Instrucoes(), 3);
        // The user may not apply the third one's instruction.
        d.AbreInstrucoes();
        d.Q_Instrucao.Last();
        UserClick(*d.B_ExcluiInstrucao);
        EXPECT_EQ(Ultima(), QStringLiteral("Operação não permitida! Usuário: \"DEMO\", não tem permissão na instrução de "
                                           "cobrança.  Por favor, verifique!"));
        EXPECT_EQ(Instrucoes(), 3);
        // The newest title-updating one, after the question.
        d.AbreInstrucoes();
        // First and Next lead to 26721. It may go although 26722 is newer, because the order rule
        // compares title-updating instructions with each other and 26722 is not one of them.
        d.Q_Instrucao.First();
        d.Q_Instrucao.Next();
        dialogs.Answer(ui::mrYes);
        UserClick(*d.B_ExcluiInstrucao);
        EXPECT_EQ(Ultima(), QStringLiteral("Deseja excluir registro?"));
    });
    EXPECT_EQ(Chaves(), QStringLiteral("26720,26722"));

    // Without the employee's right nothing is asked.
    Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0"));
    conexao->commit();
    // Forgets the messages of the first part, so the one-entry list compared below proves that no
    // question came before or after the refusal.
    dialogs.ClearCalls();
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) { UserClick(*d.B_ExcluiInstrucao); });
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Usuário não possui permissão para excluir a Instrução !")});
    EXPECT_EQ(Instrucoes(), 2);
    // Nor for a user who is no employee.
    Sql(QStringLiteral("DELETE FROM VELDA_RH.FUNCIONARIO"));
    conexao->commit();
    dialogs.ClearCalls();
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) { UserClick(*d.B_ExcluiInstrucao); });
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Usuário não possui permissão para excluir a Instrução !")});
    EXPECT_EQ(Instrucoes(), 2);
}

TEST_F(TituloReceberDetalheInstrucoes, RemittedReturnedAndApprovedRowsLockTheirButtons) {
    // The remittance and the return that the first two instructions point to.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (1, 55, DATE '2024-03-11')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.RETORNO (SEQUENCIAL_RETORNO, DATA) VALUES (2, DATE '2024-03-12')"));
    // Switches payment approval on; instruction 26706 has NECESSITA_APROVACAO 1, so the last two
    // rows differ in nothing but their approval status.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET APROVACAO_PAGAMENTO = 1"));
    // Created an hour apart, so the list shows them in the same order as the expectations below.
    Instrucao(26720, 26702, "2024-03-10 09:00:00", "SEQUENCIAL_REMESSA=1");
    Instrucao(26721, 26702, "2024-03-10 10:00:00", "SEQUENCIAL_RETORNO=2");
    Instrucao(26722, 26706, "2024-03-10 11:00:00", "SITUACAO_APROVACAO='A'");
    Instrucao(26723, 26706, "2024-03-10 12:00:00", "SITUACAO_APROVACAO='P'");
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        struct Esperado {
            bool modifica, exclui;
        };
        // A remitted or returned row can still be changed but not deleted. An approved one ('A')
        // is the reverse, and a pending one ('P') allows both.
        const Esperado esperados[] = {{true, false}, {true, false}, {false, true}, {true, true}};
        int n = 0;
        // No button is clicked: moving the cursor alone has to bring the buttons and the popup
        // item in line with the current row.
        for (d.Q_Instrucao.First(); !d.Q_Instrucao.Eof(); d.Q_Instrucao.Next(), ++n) {
            SCOPED_TRACE(n);
            // Keeps `n` inside the array. A failed ASSERT here leaves the lambda and not the whole
            // test, and the count after the loop catches the opposite case of too few rows.
            ASSERT_LT(n, 4);
            EXPECT_EQ(d.B_ModificaInstrucao->Enabled(), esperados[n].modifica);
            EXPECT_EQ(d.B_ExcluiInstrucao->Enabled(), esperados[n].exclui);
            EXPECT_EQ(d.ExcluiInstrucao1->Enabled(), esperados[n].exclui);
        }
        EXPECT_EQ(n, 4);
    });
}

TEST_F(TituloReceberDetalheInstrucoes, ADoubleClickShowsANonEmptyObservationReadOnly) {
    Instrucao(26720, 26702, "2024-03-10 09:00:00");
    Instrucao(26721, 26702, "2024-03-10 10:00:00", "OBSERVACAO='Cliente pediu baixa'");
    NoDetalhe([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        int vezes = 0;
        bool somenteLeitura = false;
        QString texto;
        // Registered for every opening, not just one, so that `vezes` would also count a viewer
        // opened by the first double click.
        dialogs.OnEveryModal(QStringLiteral("TF_Titulo_Receber_Novo_Observacao_Instrucao"), [&](ui::Form& f) {
            auto& v = static_cast<TF_Titulo_Receber_Novo_Observacao_Instrucao&>(f);
            ++vezes;
            somenteLeitura = v.DBMemo1->ReadOnly();
            texto = v.DBMemo1->Text();
            return int(ui::mrOk);
        });
        // 26720 has no observation, so its double click must open nothing; the count of 0 is
        // checked before moving to the row that has one.
        d.Q_Instrucao.First();
        UserDblClick(*d.DBGridInstrucao);
        EXPECT_EQ(vezes, 0);
        d.Q_Instrucao.Last();
        UserDblClick(*d.DBGridInstrucao);
        EXPECT_EQ(vezes, 1);
        EXPECT_TRUE(somenteLeitura);
        EXPECT_EQ(texto, QStringLiteral("Cliente pediu baixa"));
    });
}

// Not an instruction matter, but the same stored title: a new title keeps its customer read-only while
// the list edits a supplier-advance title, and writable otherwise.
TEST_F(TituloReceberDetalheInstrucoes, ANewTitleOfASupplierAdvanceKeepsItsCustomer) {
    for (bool adiantamento : {true, false}) {
        SCOPED_TRACE(adiantamento);
        // Set before the click, because the detail looks at the list's flag when it opens for the
        // new title.
        lista->AdiantamentoFornecedorDetalhe = adiantamento;
        bool aberto = false;
        // NoDetalhe does not serve here, as it opens the stored title through B_Altera while this
        // test needs the insert state that B_Novo brings.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            aberto = true;
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            EXPECT_EQ(d.MainTable->State(), data::dsInsert);
            EXPECT_EQ(d.DBE_Codigo_Cliente->ReadOnly(), adiantamento);
            EXPECT_EQ(d.b_cliente->Enabled(), !adiantamento);
            // The title number stays writable in both passes, so the flag is shown to lock the
            // customer and not the whole form.
            EXPECT_FALSE(d.DBE_Numero_Titulo->ReadOnly());
            // Drops the title being inserted, so that the second pass starts from a list with
            // nothing pending.
            d.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Novo);
        EXPECT_TRUE(aberto);
    }
}

}  // namespace

namespace {

// The demo title with instructions: a remitted one, a title-updating one and a long observation.
class TituloReceberDetalheInstrucoesDemo : public ui::testing::UiTest {
  protected:
    // Does without SessaoTeste and prepares the session itself: the global data module is created
    // first, then the connection is handed to Data_Base(). The clocks are not fixed, so the test
    // checks no dates.
    TituloReceberDetalheInstrucoesDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // The pointer is global, so it is cleared after the delete and later tests do not meet a
    // dangling address. `conexao` is released after this body, hence after the module that used
    // the connection.
    ~TituloReceberDetalheInstrucoesDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(TituloReceberDetalheInstrucoesDemo, TheDemoTitleListsItsInstructions) {
    hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    auto* lista = new TF_Titulo_Receber_Novo(nullptr);
    data::Query& q = lista->Q_Titulo_Receber;
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
    q.ParamByName(QStringLiteral("CHAVE"))->SetValue(25300);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    q.Open();
    lista->ShowForm();
    // B_Altera opens the list's current row, so the cursor must be on the demo title first.
    // Without it the test ends here instead of checking another title.
    ASSERT_TRUE(q.Locate(QStringLiteral("CHAVE"), 25300));
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        d.PageControl1->UserSelectTab(d.tsInstrucoes);
        QStringList linhas;
        // Builds one text per row from its key and the state of the delete button while the cursor
        // is on it, so "26702:-" is a row that cannot be deleted and "26703:E" one that can.
        for (d.Q_Instrucao.First(); !d.Q_Instrucao.Eof(); d.Q_Instrucao.Next())
            linhas << d.Q_Instrucao.FieldByName(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"))->AsString() + u':' +
                          (d.B_ExcluiInstrucao->Enabled() ? u'E' : u'-');
        // The remitted one may not be deleted.
        EXPECT_EQ(linhas, (QStringList{"26702:-", "26703:E", "26704:E"}));
        bool rolagem = false;
        // Registered from within the detail's handler, because the viewer opens on top of the
        // detail while that is still modal.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Observacao_Instrucao"), [&](ui::Form& v) {
            auto& o = static_cast<TF_Titulo_Receber_Novo_Observacao_Instrucao&>(v);
            rolagem = o.DBMemo1->ScrollBars() == ui::ssVertical;
            EXPECT_TRUE(v.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Observacao_Instrucao_demo.png")));
            return int(ui::mrOk);
        });
        // The loop ran to the end and left the cursor on the last row, 26704. A vertical bar means
        // that its observation is longer than 500 characters, the limit checked in the viewer's
        // own test.
        UserDblClick(*d.DBGridInstrucao);
        EXPECT_TRUE(rolagem);
        EXPECT_TRUE(d.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_instrucoes_demo.png")));
        d.MainTable->Cancel();
        return int(ui::mrCancel);
    });
    UserClick(*lista->B_Altera);
    // This fixture keeps no list of its own, so the test deletes the form, and does so before the
    // destructor takes the data module away.
    delete lista;
}

}  // namespace
