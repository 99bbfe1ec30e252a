// The financial distribution of an incoming note on its "Fin&anceiro" tab: adding a line (date, balance,
// the proposed value), what refuses changing and deleting lines, the checks before a line is saved in both
// charts, the apportionment table, and the cost line dialog's field checks and read-only openings.

#include <QDir>
#include <sqlite3.h>

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Each test gets a small database built anew: one open note, number 284, worth 100, with the
// accounts, commitments, cost objects and employee that its checks read. A test first says how the
// line dialog is to be handled (NoDialogo or dialogs.OnModal) and only then opens the note through
// NaNota, because the screens are modal and the handlers run inside that call. What was stored is
// read back afterwards with Linhas.
class DistribuicaoCusto : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The clock stands six days after the note's entry date and the cost system's start, both
        // 5 March 2024, so results do not depend on the day the tests are run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        const QString usuario = conexao->userName();
        // The same keys recur from table to table: 28400 is a supplier, an account, a group and
        // more, depending on the column. Keep an account's code apart from its number: code 28402
        // is account number 3130, and the tests expect now one, now the other.
        // DATA_SISTEMA_CUSTO_NE equals the note's entry date, which puts the note on the first day
        // accepted. CONFIG_VELDA is updated, not inserted, so its row must already exist when this
        // list runs.
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', 35)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (28400, '01', 0)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA) VALUES (28400, "
                 "'DESPESAS', 1, 28400, 'N', 0)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ) VALUES (28400, "
                 "'PAPELARIA CENTRAL LTDA', 1, '44555666000343')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (28400, 28400, 'PAPELARIA CENTRAL LTDA', '44555666000343', 'SP', 'A')",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)",
                 "UPDATE VELDA.CONFIG_VELDA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0, APROVACAO_PAGAMENTO = 1, "
                 "PLANO_CONTAS_UNIFICADO = 1, DATA_SISTEMA_CUSTO_NE = DATE '2024-03-05'",
                 // Commitment groups: expenses, and receipts (refused).
                 "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (28400, "
                 "'DESPESAS', 'D')",
                 "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (28401, "
                 "'RECEITAS', 'R')",
                 // Cost objects: two of the user's, one of another employee, one of the user's but inactive.
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (28410, "
                 "'ADMINISTRACAO', 1)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (28411, "
                 "'COMERCIAL', 1)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (28412, "
                 "'DIRETORIA', 1)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (28413, "
                 "'FILIAL FECHADA', 0)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
                 "(28410, 28400)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
                 "(28411, 28400)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
                 "(28413, 28400)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
                 "(28412, 28401)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (28414, "
                 "'MARKETING', 1)",
                 "INSERT INTO VELDA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
                 "(28414, 28400)",
                 // Accounts (the unified chart's commitments): no cost object, one, several, receipts, a
                 // parent with its child, and one that takes any cost object.
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO) VALUES (28400, 1, 3110, 'MATERIAL DE ESCRITORIO', 0, 28400)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO) VALUES (28401, 1, 3120, 'HONORARIOS DIRETORIA', 1, 28400)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO) VALUES (28402, 1, 3130, 'ENERGIA ELETRICA', 1, 28400)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO) VALUES (28403, 1, 3140, 'VENDAS', 0, 28401)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO) VALUES (28404, 1, 3150, 'DESPESAS GERAIS', 0, 28400)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO, CONTA_PAI) VALUES (28405, 1, 3151, 'LIMPEZA', 0, 28400, "
                 "28404)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO) VALUES (28406, 1, 3160, 'VIAGENS', 1, 28400)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                 "VALUES (28401, 28412)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                 "VALUES (28402, 28410)",
                 "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                 "VALUES (28402, 28411)",
                 "INSERT INTO VELDA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (28400, 'RATEIO ADM')",
                 "INSERT INTO VELDA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
                 "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (28400, 28400, 3130, 28410, 33.3333)",
                 "INSERT INTO VELDA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
                 "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (28401, 28400, 3130, 28411, 66.6667)",
             })
            Sql(QString::fromUtf8(s));
        // Each commitment carries the number of an account. The unified chart relies on this,
        // since there the commitment typed on a line is also its account number. One arg() call
        // fills both places marked %1, so 3110 is named 'CONTA 3110'.
        for (const char* e : {"3110", "3120", "3130", "3150", "3151", "3160"})
            Sql(QStringLiteral("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
                               "SEQUENCIAL_GRUPO_EMPENHO) VALUES (%1, 'CONTA %1', 1, 1, 28400)")
                    .arg(QLatin1String(e)));
        // 3140 is kept out of the loop because its group is 28401, of type 'R'. It is the
        // commitment that the expense checks must refuse.
        Sql(QStringLiteral("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
                           "SEQUENCIAL_GRUPO_EMPENHO) VALUES (3140, 'CONTA 3140', 1, 1, 28401)"));
        Sql(QStringLiteral("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('%1', 1)").arg(usuario));
        // The employee is tied to the session by USERNAME, and the cost objects linked to employee
        // 28400 thereby become the user's own. She starts with the right to delete lines and
        // without the right to change those of approved titles; the tests of refusals vary both.
        Sql(QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN, "
                           "ALTERAR_DISTRIBUICAO) VALUES (28400, 'ANA', '%1', 1, 0)")
                .arg(usuario));
        // VALOR_TOTAL is the amount to distribute: what is left on the tab is 100 less the sum of
        // the note's lines. SITUACAO 'A' is the open state, in which the line dialog can be
        // edited.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                           "SERIE, ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, "
                           "SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, TOTAL_PRODUTOS, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                           "VALUES (28400, 1, 284, '1', 'NF', DATE '2024-03-05', DATE '2024-03-05', 28400, 'A', 'M', 1, "
                           "28400, 100, 100, 0, 28400)"));
        // Committed here so that a later rollback cannot take the scene away with it.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The current company must be 1, the one that the note, the accounts and the user's access
        // row belong to.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The screens reach this form through the global pointer, while the fixture owns the
        // object. The two have to be set and cleared together.
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        // The register goes first, while the search form and the session still exist. Both globals
        // are cleared as well, F_PesquisaGlobal5 before its object is destroyed, so that no
        // pointer to a dead form is left for the next test.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    // Opens the note on the detail screen at its financial tab, runs the step and leaves the screen.
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        // Every call starts from a new register, so a test that loops over cases sees the settings
        // and rows it has just committed, not those read by the previous round.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        AbreRegistroTodasSituacoes(registro);
        // A failed ASSERT leaves this method only, not the test that called it. The step is then
        // not run, which is why many tests also check a flag such as abriu, set by their handler.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("NOTA_ENTRADA"), 284));
        // The handler has to be in place before the click below, since B_AlteraClick shows the
        // detail screen modally and comes back only when it is closed. The captures by reference
        // are good for that same reason: passo and the register outlive the call.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetCusto));
            passo(d);
            // Header changes still in edit are dropped before the screen is left, so a step may
            // type into the header without undoing it. A return or a failed ASSERT inside passo
            // leaves only passo, and this still runs. What the screen has already saved is not
            // undone.
            if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // Stores a distribution line directly, past the screen's checks. The texts go into the
    // statement as they are, so "NULL" for objeto gives a line without a cost object. The account
    // code is looked up from the commitment's number: "3120" finds account 28401. The two-argument
    // arg() fills %2, in both its places, and %3 in one pass.
    void Linha(int id, const char* empenho, const char* objeto, double valor, const char* origem) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (%1, 28400, %2, "
                           "%3, (SELECT MIN(CODIGO_CONTA_CONTABIL) FROM VELDA_FIS.CONTA_CONTABIL WHERE CONTA = %2), %4, '%5')")
                .arg(id)
                .arg(QLatin1String(empenho), QLatin1String(objeto))
                .arg(valor)
                .arg(QLatin1String(origem)));
        conexao->commit();
    }
    // Gives the stored lines of the note in order of their key, each as "commitment cost-object
    // account-code value origin". A line without a cost object shows two spaces in a row, as in
    // "3110  28400 40.00 M". Values are rounded to two decimals, so a share of 33.3333 reads
    // 33.33.
    QStringList Linhas() {
        QStringList r;
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM "
                                       "FROM VELDA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 28400 "
                                       "ORDER BY ID_NOTA_ENTRADA_CUSTO"));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                          QString::number(q.Fields(3)->AsFloat(), 'f', 2), q.Fields(4)->AsString());
        return r;
    }
    // Without any message the result is an empty text, so a comparison with an expected message
    // fails plainly instead of following a null pointer.
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        // Without the output folder in the environment neither the picture nor the layout check is
        // made, so an ordinary run does not cover the layout.
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    // The line has changes the dialog's close asks about.
    static bool Alterada() {
        // Changes can sit in two places: in the record still being edited, or in updates already
        // posted to the dataset but not yet applied. Either one makes the close ask. The global
        // detail form is read here, so this may be called only while that screen is open.
        data::Query& l = F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto;
        return (l.State() != data::dsBrowse && l.Modified()) || l.UpdatesPending();
    }
    // The line dialog's handler: fills the line as given and saves it (or only looks at it).
    using Preenche = std::function<void(TF_Nota_Entrada_Detalhe_Custo_Novo&)>;
    void NoDialogo(Preenche p) {
        // Only registers the handler; it runs later, when a button on the tab opens the dialog. p
        // is therefore captured by value, while whatever p itself refers to must live until NaNota
        // returns. p runs before the check for changes because what it did to the line decides
        // whether the close will ask.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Custo_Novo"), [this, p](ui::Form& f) {
            p(static_cast<TF_Nota_Entrada_Detalhe_Custo_Novo&>(f));
            // Leaving without saving what is left in the line (a saved line closed the dialog).
            if (f.Visible() && Alterada()) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
    }

    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// For each case the date and the lines are stored first, then "Adiciona" is clicked and either a
// warning or the proposed value is checked. The proposal is the total less what is distributed:
// 100 - 40 = 60. Only a balance of exactly zero is refused. With 120 distributed the dialog still
// opens and proposes -20, which lets the user correct the excess.
TEST_F(DistribuicaoCusto, AddingChecksTheEntryDateAndTheBalanceAndProposesWhatIsLeft) {
    struct Caso {
        const char* nome;
        const char* dataEntrada;
        std::vector<std::pair<const char*, double>> linhas;  // commitment and value already distributed
        QString mensagem;  // empty: the dialog opens
        double proposto;
        QString aDistribuir;
    };
    // "TYPED" is a marker, not a date: the note is stored with 5 March and 4 March is entered once
    // the tab is open. A stored earlier date would hide the group on the tab, and the button's own
    // check could not be reached. The second case shows that the first day itself is accepted.
    const std::vector<Caso> casos{
        {"a day before the cost system", "TYPED", {}, QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"), 0,
         QString()},
        {"on the cost system's day", "2024-03-05", {}, QString(), 100, QStringLiteral("100,00")},
        {"part distributed", "2024-03-06", {{"3110", 40}}, QString(), 60, QStringLiteral("60,00")},
        {"nothing left", "2024-03-05", {{"3110", 100}}, QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), 0,
         QStringLiteral("0,00")},
        {"over-distributed", "2024-03-05", {{"3110", 120}}, QString(), -20, QStringLiteral("-20,00")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO"));
        // The text is wrapped in a QByteArray because == between two const char* would compare
        // addresses, not characters.
        const bool digitada = QByteArray(c.dataEntrada) == "TYPED";
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = DATE '%1'")
                .arg(digitada ? QStringLiteral("2024-03-05") : QLatin1String(c.dataEntrada)));
        conexao->commit();
        // Line keys count up from 28400 in each round, which is possible because the lines of the
        // previous case were deleted above.
        int id = 28400;
        for (const auto& [empenho, valor] : c.linhas) Linha(id++, empenho, "NULL", valor, "M");
        bool abriu = false;
        // -1 is a value no case expects, so a dialog that never opened cannot pass for one that
        // proposed the right amount.
        double proposto = -1;
        // The handler is registered only where the dialog is expected. In the refused cases the
        // warning must come instead of it.
        if (c.mensagem.isEmpty())
            NoDialogo([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
                abriu = true;
                proposto = F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto.FieldByName(QStringLiteral("VALOR"))->AsFloat();
                EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto.FieldByName(QStringLiteral("ORIGEM"))->AsString(),
                          QStringLiteral("M"));
                // In the unified chart the commitment is the account, so its label says so and the
                // panel with the separate account stays hidden. The separate chart shows the
                // opposite of both.
                EXPECT_EQ(f.Label2->Caption(), QStringLiteral("Conta Contábil"));
                EXPECT_FALSE(f.Panel1->Visible());
                if (QByteArray(c.nome) == "part distributed") Renderiza(f, QStringLiteral("nota_entrada_custo_linha.png"));
            });
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            dialogs.ClearCalls();
            // The entry date typed a day before the cost system's start.
            if (digitada) {
                // The date is set on the header's dataset and not posted here, so the check has to
                // look at the value in edit, not at the stored one, which is still 5 March.
                UserFocus(*d.DBDateEdit1);
                registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DATA_ENTRADA"))->SetAsDateTime(QDateTime(QDate(2024, 3, 4), QTime()));
            }
            if (!c.aDistribuir.isEmpty()) {
                EXPECT_EQ(d.DBTextADistribuir->Caption(), c.aDistribuir);
            }
            // The line dialog opens inside this click, so the handler above has filled abriu and
            // proposto by the time it returns.
            EXPECT_TRUE(UserClick(*d.b_AdicionaCusto));
            if (QByteArray(c.nome) == "part distributed") Renderiza(d, QStringLiteral("nota_entrada_distribuicao_financeira.png"));
            if (QByteArray(c.nome) == "over-distributed") {
                // The due dates wait until the distribution is whole.
                EXPECT_FALSE(d.b_add_vencimento->Enabled());
                EXPECT_FALSE(d.b_modifica_vencimento->Enabled());
                EXPECT_FALSE(d.b_exclui_vencimento->Enabled());
            }
        });
        // Checked only after the screen has been left, because the handler may never have run and
        // then could not report it itself.
        EXPECT_EQ(abriu, c.mensagem.isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_DOUBLE_EQ(proposto, c.proposto);
        } else {
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(Ultima(), c.mensagem);
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        }
        EXPECT_EQ(Linhas().size(), int(c.linhas.size())) << "a cancelled dialog writes nothing";
    }
}

// Due dates may be touched only when nothing is left to distribute: one line of 100 on a total of
// 100 leaves 0,00. After that the category decides. With OBRIGATORIO_TITULO_PAGAR at 2, titles can
// be modified but neither added nor deleted. An excess of 20, as in the test before, keeps all
// three buttons closed.
TEST_F(DistribuicaoCusto, AWholeDistributionOpensTheDueDatesAsTheCategoryAllows) {
    struct Caso {
        const char* nome;
        int ativoPermanente, obrigatorioTitulo;
        bool adiciona, modifica, exclui;
    };
    const std::vector<Caso> casos{
        {"plain category", 0, 0, true, true, true},
        {"category without titles", 0, 2, false, true, false},
    };
    // One line serves both cases, since only the category changes between them and no step touches
    // the distribution.
    Linha(28400, "3110", "NULL", 100, "M");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITO_ICMS_ATIVO_PERMANENTE = %1, "
                           "OBRIGATORIO_TITULO_PAGAR = %2")
                .arg(c.ativoPermanente)
                .arg(c.obrigatorioTitulo));
        // The header's save on the tab recomputes the total from the (absent) items: put it back.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100 WHERE SEQUENCIAL_NOTA_ENTRADA = 28400"));
        conexao->commit();
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.DBTextADistribuir->Caption(), QStringLiteral("0,00"));
            EXPECT_TRUE(d.GrTitulo->Enabled());
            EXPECT_EQ(d.b_add_vencimento->Enabled(), c.adiciona);
            EXPECT_EQ(d.b_modifica_vencimento->Enabled(), c.modifica);
            EXPECT_EQ(d.b_exclui_vencimento->Enabled(), c.exclui);
            // The menu items repeat the state of the three buttons. They are checked too, because
            // a menu left enabled would be a way round a disabled button.
            EXPECT_EQ(d.Adiciona2->Enabled(), c.adiciona);
            EXPECT_EQ(d.Modifica2->Enabled(), c.modifica);
            EXPECT_EQ(d.Exclui2->Enabled(), c.exclui);
        });
    }
}

// Each case builds its own line, titles, employee and item distribution, then clicks "Modifica"
// and "Exclui" on the same line. The two do not follow the same rules: a commitment that comes
// from the item distribution may not be changed, yet its deletion is still offered. Lacking the
// right, or having no employee record at all, refuses both.
TEST_F(DistribuicaoCusto, ModifyAndDeleteRefuseGeneratedLinesMissingRightsAndApprovedTitles) {
    struct Caso {
        const char* nome;
        std::vector<const char*> sql;
        const char* origem;
        QString modifica;  // empty: the dialog opens
        QString exclui;    // empty: the deletion is asked
    };
    const QString semDireitoAltera = QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !");
    const QString semDireitoExclui = QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !");
    const QString aprovadoAltera = QStringLiteral(
        "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    const QString aprovadoExclui = QStringLiteral(
        "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    // An approved title first, an open one after it: the titles grid stands on the open one.
    const char* aprovado1 =
        "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, VALOR, "
        "DATA_VENCIMENTO, ORIGEM, SITUACAO_APROVACAO) VALUES (28400, 1, 28400, 50, DATE '2024-04-01', '%1', 'A')";
    // This title is open and has the later key and due date, so it comes after the approved one.
    const char* aberto =
        "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, VALOR, "
        "DATA_VENCIMENTO, ORIGEM) VALUES (28401, 1, 28400, 50, DATE '2024-05-01', 'M')";
    // Not every entry in sql is a statement. "APROVADO:M" and "VISADO" are markers that the loop
    // turns into a title: the letter after the colon becomes its ORIGEM, and VISADO stores 'V' in
    // place of 'A'. An approved title of origin 'P' does not block the line. The empty exclui of
    // the first case is never compared, as its step ends earlier.
    const std::vector<Caso> casos{
        {"generated line", {}, "A",
         QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                        "item.\rCaso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do "
                        "Material!"),
         QString()},
        {"commitment of the item distribution",
         {"INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
          "CODIGO_EMPENHO, VALOR) VALUES (28400, 28400, 3110, 40)"},
         "M",
         QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                        "item. Por favor, altere a distribuição pelo item !"),
         QString()},
        {"without the right", {"UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0"}, "M", semDireitoAltera,
         semDireitoExclui},
        {"without an employee", {"DELETE FROM VELDA_RH.FUNCIONARIO"}, "M", semDireitoAltera, semDireitoExclui},
        {"approved title before the current one", {"APROVADO:M", aberto}, "M", aprovadoAltera, aprovadoExclui},
        {"visaed title", {"VISADO", aberto}, "M", aprovadoAltera, aprovadoExclui},
        {"approved title of a payment order", {"APROVADO:P", aberto}, "M", QString(), QString()},
        {"with the right to change approved", {"APROVADO:M", aberto, "UPDATE VELDA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 1"},
         "M", QString(), QString()},
    };
    bool abriu = false;
    // Registered once for all the cases, as many of them never open the dialog and would leave a
    // handler of their own waiting. It shares one abriu between the rounds, so the flag must be
    // reset before each.
    dialogs.OnEveryModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Custo_Novo"), [&](ui::Form&) {
        abriu = true;
        if (Alterada()) dialogs.Answer(ui::mrNo);
        return int(ui::mrCancel);
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Everything a case may have added or removed is wiped, including the employee, who is put
        // back with her starting rights. Without this, the case that deletes her would spoil those
        // after it.
        for (const char* s : {"DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO", "DELETE FROM VELDA_FIN.TITULO_PAGAR",
                              "DELETE FROM VELDA_RH.FUNCIONARIO", "DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"})
            Sql(QString::fromUtf8(s));
        Sql(QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN, "
                           "ALTERAR_DISTRIBUICAO) VALUES (28400, 'ANA', '%1', 1, 0)")
                .arg(conexao->userName()));
        for (const char* s : c.sql) {
            const QByteArray t(s);
            // "APROVADO:" has nine characters, so mid(9) of "APROVADO:P" is "P", which goes into
            // the title's ORIGEM.
            if (t.startsWith("APROVADO:"))
                Sql(QString::fromUtf8(aprovado1).arg(QString::fromUtf8(t.mid(9))));
            else if (t == "VISADO")
                Sql(QString::fromUtf8(aprovado1).arg(QStringLiteral("M")).replace(QStringLiteral("'A')"), QStringLiteral("'V')")));
            else
                Sql(QString::fromUtf8(s));
        }
        conexao->commit();
        // The line uses 3110, the same commitment as the item distribution inserted by the second
        // case. That match, not the line's origin 'M', is what blocks the change there.
        Linha(28400, "3110", "NULL", 40, c.origem);
        abriu = false;
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The current title is now the open one. A refusal therefore shows that all the note's
            // titles were looked at, not just the record the grid stands on.
            d.Q_Titulo_Pagar.Last();
            dialogs.ClearCalls();
            EXPECT_TRUE(UserClick(*d.b_ModificaCusto));
            EXPECT_EQ(abriu, c.modifica.isEmpty());
            if (!c.modifica.isEmpty()) {
                EXPECT_EQ(Ultima(), c.modifica);
                if (dialogs.LastMessage()) {
                    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
                }
            }
            // Cleared between the two clicks so that the refusal of "Modifica" cannot be taken for
            // the answer to "Exclui".
            dialogs.ClearCalls();
            if (QByteArray(c.origem) == "A") {
                EXPECT_FALSE(d.b_ExcluiCusto->Enabled()) << "a generated line is not deleted by hand";
                return;
            }
            // The answer is queued before the click, as the question is modal and has to be
            // answered while the click is still running. No is given, so the line is still there
            // for the count after the screen closes.
            if (c.exclui.isEmpty()) dialogs.Answer(ui::mrNo);
            EXPECT_TRUE(UserClick(*d.b_ExcluiCusto));
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(Ultima(), c.exclui.isEmpty() ? QStringLiteral("Deseja excluir registro?") : c.exclui);
        });
        EXPECT_EQ(Linhas().size(), 1) << "nothing is deleted";
    }
}

// The foot shows 40 + 25,50 + 10 = 75,50, whatever the origin of the lines. Once the second line
// is deleted it must show 50,00 without the tab being reopened.
TEST_F(DistribuicaoCusto, TheValueColumnSumsTheLinesAtTheFoot) {
    // A typed line, another and a generated one: the foot sums them all; deleting one lowers it.
    Linha(28400, "3110", "NULL", 40, "M");
    Linha(28401, "3120", "NULL", 25.5, "M");
    Linha(28402, "3130", "NULL", 10, "A");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::GridTableView* v = d.view_DistribuicaoCusto;
        ui::GridColumn* valor = v->GetColumnByFieldName(QStringLiteral("VALOR"));
        ASSERT_NE(valor, nullptr);
        EXPECT_EQ(v->FooterText(valor), QStringLiteral("75,50"));
        // A double click opens the current line, as "Modifica" does.
        bool abriu = false;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Custo_Novo"), [&](ui::Form&) {
            abriu = true;
            EXPECT_EQ(d.Q_DistribuicaoCusto.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"))->AsInteger(), 28400);
            return int(ui::mrCancel);
        });
        // The record is chosen with Locate because the double click acts on the current line; the
        // handler then confirms that it is 28400 that was opened.
        EXPECT_TRUE(d.Q_DistribuicaoCusto.Locate(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"), 28400));
        EXPECT_TRUE(UserDblClick(*d.grd_DistribuicaoCusto));
        EXPECT_TRUE(abriu);
        EXPECT_TRUE(d.Q_DistribuicaoCusto.Locate(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"), 28401));
        dialogs.Answer(ui::mrYes);
        EXPECT_TRUE(UserClick(*d.b_ExcluiCusto));
        EXPECT_EQ(Ultima(), QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(v->FooterText(valor), QStringLiteral("50,00"));
        Renderiza(d, QStringLiteral("nota_entrada_distribuicao_financeira_rodape.png"));
    });
    // Read after the header was cancelled and the screen left: the deletion had already been saved
    // by then and did not depend on saving the note. The empty place in each text is the missing
    // cost object.
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("3110  28400 40.00 M"), QStringLiteral("3130  28402 10.00 A")}));
}

// Opening a line first saves the header, and here that save fails. The sequence checked is: the
// warning appears with the database's own text, the typed series goes back to '1', the header
// returns to edit, and the line dialog opens all the same.
TEST_F(DistribuicaoCusto, AHeaderThatCannotBeSavedIsWarnedAboutAndTheLineOpensAnyway) {
    // The database refuses the header's change of series.
    char* erro = nullptr;
    // The trigger fires only for series '9', so other updates of the note go through. RAISE(ABORT)
    // fails the statement with the text 'nota bloqueada', which the warning has to repeat. The dot
    // is part of the quoted table name: schema and table are one identifier in SQLite.
    ASSERT_EQ(sqlite3_exec(conexao->handle(),
                           "CREATE TRIGGER TESTE_RECUSA_NOTA BEFORE UPDATE ON \"VELDA_MAT.NOTA_ENTRADA\" "
                           "WHEN NEW.SERIE = '9' BEGIN SELECT RAISE(ABORT, 'nota bloqueada'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    Linha(28400, "3110", "NULL", 40, "M");
    bool abriu = false;
    QString serieNoDialogo;
    // The series is read while the dialog is open, to show that the typed change was dropped
    // before the line opened and not afterwards.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Custo_Novo"), [&](ui::Form&) {
        abriu = true;
        serieNoDialogo = registro->Q_Nota_Entrada.FieldByName(QStringLiteral("SERIE"))->AsString();
        if (Alterada()) dialogs.Answer(ui::mrNo);
        return int(ui::mrCancel);
    });
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        registro->Q_Nota_Entrada.FieldByName(QStringLiteral("SERIE"))->SetAsString(QStringLiteral("9"));
        dialogs.ClearCalls();
        EXPECT_TRUE(UserClick(*d.b_ModificaCusto));
        // The warning is searched for by its caption among all the calls since the click, because
        // it need not be the last one.
        const ui::DialogCall* aviso = nullptr;
        for (const ui::DialogCall& c : dialogs.Calls())
            if (c.caption == QStringLiteral("Atenção")) aviso = &c;
        ASSERT_NE(aviso, nullptr) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(aviso->text.contains(QStringLiteral("nota bloqueada"))) << aviso->text.toStdString();
        // The mask 0xF0 keeps the bits that hold a message box's icon, so the comparison does not
        // depend on which buttons it has.
        EXPECT_EQ(aviso->flags & 0xF0u, unsigned(ui::MB_ICONWARNING));
        // The typed change is dropped and the header is back in edit.
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("SERIE"))->AsString(), QStringLiteral("1"));
        EXPECT_NE(registro->Q_Nota_Entrada.State(), data::dsBrowse);
    });
    EXPECT_TRUE(abriu) << "the line opens anyway";
    EXPECT_EQ(serieNoDialogo, QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SERIE FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 28400")).toString(),
              QStringLiteral("1"));
    // The trigger belongs to the connection's database and not to the screen, so it is dropped
    // here explicitly.
    ASSERT_EQ(sqlite3_exec(conexao->handle(), "DROP TRIGGER TESTE_RECUSA_NOTA", nullptr, nullptr, &erro), SQLITE_OK);
}

// The fields are written straight to the dataset, so the checks made when a field is left do not
// step in and the button's own checks are what is tested. A refused line must leave the table as
// it was; a good one is compared as Linhas prints it.
TEST_F(DistribuicaoCusto, ALineIsCheckedBeforeItIsSavedAsTheChartOfAccountsAsks) {
    struct Caso {
        const char* nome;
        int unificado;
        bool existente;  // the stored line 28400 is changed instead of a new one
        // A null QVariant leaves the field empty on the line, which for the cost object is itself
        // one of the conditions tested.
        QVariant empenho, objeto, conta;
        QString mensagem;  // empty: saved
        ui::TMsgDlgType tipo;
        QString gravada;
    };
    const std::vector<Caso> casos{
        {"receipts group", 1, false, 3140, QVariant(), QVariant(),
         QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"), ui::mtError,
         QString()},
        {"account with children", 1, false, 3150, QVariant(), 3150, QStringLiteral("Conta Contábil não é do último nível !"),
         ui::mtError, QString()},
        {"stored cost object on an account without cost centre", 1, true, 3110, 28410, QVariant(),
         QStringLiteral("Objeto de Custo não Permitido! A Conta Contábil 3110 não requer Objeto de Custo! Verifique o "
                        "Cadastro de Plano de Contas !"),
         ui::mtError, QString()},
        {"several linked cost objects and none on the line", 1, false, 3130, QVariant(), QVariant(),
         QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), ui::mtError,
         QString()},
        {"cost object not linked to the account", 1, false, 3130, 28414, QVariant(),
         QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), ui::mtError,
         QString()},
        {"inactive cost object on an account with several", 1, false, 3130, 28413, QVariant(),
         QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!"), ui::mtWarning,
         QString()},
        {"another employee's cost object on a one-object account", 1, false, 3120, 28412, QVariant(),
         QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!"), ui::mtWarning,
         QString()},
        {"linked cost object", 1, false, 3130, 28411, QVariant(), QString(), ui::mtInformation,
         QStringLiteral("3130 28411 28402 100.00 M")},
        {"separate chart, commitment without the link", 0, false, 3130, 28410, 3130,
         QStringLiteral("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"), ui::mtWarning, QString()},
        {"separate chart, unknown account", 0, false, 3160, QVariant(), 9999, QStringLiteral("Conta Contábil inválida !"),
         ui::mtError, QString()},
        {"separate chart, linked", 0, false, 3160, 28411, 3160, QString(), ui::mtInformation,
         QStringLiteral("3160 28411 28406 100.00 M")},
    };
    // In the separate chart a commitment is accepted with a cost object only through such a link.
    // 3160 with 28411 has one, and 3130 with 28410 does not, which is why one case is saved and
    // the other refused.
    Sql(QStringLiteral("INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES "
                       "(3160, 1, 28411)"));
    conexao->commit();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO"));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = %1").arg(c.unificado));
        conexao->commit();
        // Account 3110 takes no cost object, yet the line is stored with one. The step changes
        // nothing and only presses save, so the check has to cover what was already in the line.
        if (c.existente) Linha(28400, "3110", "28410", 100, "M");
        NoDialogo([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            data::Query& l = F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto;
            if (!c.existente) {
                l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(c.empenho);
                l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(c.objeto);
                // In the unified chart the commitment's exit writes its number as the account.
                l.FieldByName(QStringLiteral("CONTA"))->SetValue(c.unificado == 1 && c.conta.isNull() ? c.empenho : c.conta);
            }
            dialogs.ClearCalls();
            UserClick(*f.B_Grava);
            if (c.mensagem.isEmpty()) {
                // A line that is saved must bring no message at all, not merely no error.
                EXPECT_EQ(dialogs.Texts().join(QLatin1Char('|')), QString());
            } else {
                ASSERT_NE(dialogs.LastMessage(), nullptr);
                EXPECT_EQ(Ultima(), c.mensagem);
                EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
            }
        });
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            UserClick(c.existente ? *d.b_ModificaCusto : *d.b_AdicionaCusto);
        });
        // A refused change of a stored line leaves nothing the close asks about.
        dialogs.DiscardAnswers();
        // Read only now, with the screen closed, so this is what reached the database and not what
        // the dataset held.
        const QStringList linhas = Linhas();
        if (c.gravada.isEmpty())
            EXPECT_EQ(linhas, c.existente ? QStringList{QStringLiteral("3110 28410 28400 100.00 M")} : QStringList{});
        else
            EXPECT_EQ(linhas, QStringList{c.gravada});
    }
}

TEST_F(DistribuicaoCusto, SeparateChartTheCommitmentAndTheCostObjectProposeTheAccount) {
    // 3120 books to its own account (number 3110); 3160 has none, its link for COMERCIAL books to 3120's.
    for (const char* s : {"UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 0",
                          "UPDATE VELDA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 28400 WHERE CODIGO_EMPENHO = 3120",
                          "INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) "
                          "VALUES (3120, 1, 28410)",
                          "INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, "
                          "CODIGO_CONTA_CONTABIL) VALUES (3160, 1, 28411, 28401)"})
        Sql(QString::fromUtf8(s));
    conexao->commit();
    struct Passo {
        const char* campo;  // "E" commitment, "O" cost object
        const char* texto;
        QString conta, codigoConta, mensagem;
    };
    // The steps run one after another in the same dialog, and the third depends on the second.
    // With 3160 on the line and no cost object, the account is the one with its own number, 28406.
    // Typing 28411 then finds the link of that pair, and the account becomes 28401, number 3120.
    // The first step takes the account stored on the commitment itself.
    const std::vector<Passo> passos{
        {"E", "3120", QStringLiteral("3110"), QStringLiteral("28400"), QString()},
        {"E", "3160", QStringLiteral("3160"), QStringLiteral("28406"), QString()},
        {"O", "28411", QStringLiteral("3120"), QStringLiteral("28401"), QString()},
        // A commitment no entitled cost object is linked to.
        {"E", "3130", QString(), QString(),
         QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo "
                        "ou não ser um empenho financeiro! Verifique no cadastro de empenho!")},
    };
    NoDialogo([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
        data::Query& l = F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto;
        EXPECT_TRUE(f.Panel1->Visible());
        EXPECT_EQ(f.Label2->Caption(), QStringLiteral("Empenho"));
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.texto);
            // DBEdit2 holds the commitment and DBEdit1 the cost object. The check runs when the
            // field is left, so the text is typed, the calls are cleared, and only then does the
            // focus move to DBEdit4.
            ui::DBEdit* e = QByteArray(p.campo) == "E" ? f.DBEdit2 : f.DBEdit1;
            UserFocus(*e);
            UserType(*e, QString::fromLatin1(p.texto));
            dialogs.ClearCalls();
            UserFocus(*f.DBEdit4);
            if (p.mensagem.isEmpty()) {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << Ultima().toStdString();
                EXPECT_EQ(l.FieldByName(QStringLiteral("CONTA"))->AsString(), p.conta);
                EXPECT_EQ(l.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->AsString(), p.codigoConta);
            } else {
                EXPECT_EQ(Ultima(), p.mensagem);
            }
        }
    });
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) { UserClick(*d.b_AdicionaCusto); });
}

// The header has its own commitment and cost object on the accounting tab, with checks similar to
// the line's. Only the commitment rows are switched off here, not the accounts, yet in the unified
// chart the message speaks of the "Conta Contábil": the chart changes the wording, not the record
// that is checked.
TEST_F(DistribuicaoCusto, TheAccountingTabChecksTheHeadersCommitmentAndCostObject) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_OBJETO_CUSTO_ENTRADA = 1"));
    Sql(QStringLiteral("UPDATE VELDA_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 3150"));
    Sql(QStringLiteral("UPDATE VELDA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = 0 WHERE CODIGO_EMPENHO = 3151"));
    conexao->commit();
    struct Caso {
        int unificado;
        const char* campo;  // "E" commitment, "O" cost object
        const char* texto;
        QString mensagem;
    };
    // The two refused cost objects differ in kind: 28413 is the user's own but inactive and has a
    // message of its own, while 28412 is active but another employee's. For the latter the wording
    // again follows the chart.
    const std::vector<Caso> casos{
        {1, "E", "3150", QStringLiteral("Conta Contábil Desativada!!")},
        {0, "E", "3150", QStringLiteral("Empenho Desativado!!")},
        {1, "E", "3151", QStringLiteral("Conta Contábil não ativada para Financeiro!!")},
        {0, "E", "3151", QStringLiteral("Empenho não ativado para Financeiro!!")},
        {1, "O", "28413", QStringLiteral("Objeto de Custo não esta Ativo!!")},
        {1, "O", "28412", QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!")},
        {0, "O", "28412", QStringLiteral("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!")},
        {0, "O", "28411", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + std::to_string(c.unificado));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = %1").arg(c.unificado));
        conexao->commit();
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(UserSelectTab(*d.PageControl2, *d.tbsContabil));
            EXPECT_EQ(d.Label68->Caption(), c.unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
            ui::DBEdit* e = QByteArray(c.campo) == "E" ? d.DBEdit23 : d.DBEdit24;
            // In the unified chart the cost object can be typed only after an account that leaves
            // a choice. 3130 has two linked objects, 28410 and 28411, so leaving its field opens
            // the next one.
            if (c.unificado == 1 && e == d.DBEdit24) {
                // An account that takes several cost objects opens the field.
                UserFocus(*d.DBEdit23);
                UserType(*d.DBEdit23, QStringLiteral("3130"));
                UserFocus(*d.DBEdit24);
                EXPECT_FALSE(d.DBEdit24->ReadOnly());
            }
            UserFocus(*e);
            UserType(*e, QString::fromLatin1(c.texto));
            dialogs.ClearCalls();
            // The focus goes to the other of the two fields, since it is leaving the field that
            // runs its check.
            UserFocus(*(e == d.DBEdit23 ? d.DBEdit24 : d.DBEdit23));
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << Ultima().toStdString();
                EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->AsString(),
                          QStringLiteral("COMERCIAL"));
            } else {
                EXPECT_EQ(Ultima(), c.mensagem);
                if (dialogs.LastMessage()) {
                    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                }
            }
        });
    }
    // An account with a single cost object sets it on the header and locks the field.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1"));
    conexao->commit();
    // Account 3120 is linked to 28412 alone, so there is nothing to choose: the object is filled
    // in, and both the field and its search button are locked. This happens although 28412 belongs
    // to another employee.
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl2, *d.tbsContabil));
        UserFocus(*d.DBEdit23);
        UserType(*d.DBEdit23, QStringLiteral("3120"));
        UserFocus(*d.DBEdit24);
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString(), QStringLiteral("28412"));
        EXPECT_TRUE(d.DBEdit24->ReadOnly());
        EXPECT_FALSE(d.b_objeto_custo->Enabled());
        Renderiza(d, QStringLiteral("nota_entrada_contabil.png"));
    });
}

// The search form is answered by a handler that first notes every code offered and then picks
// 28411. The list is compared at the end, and the header must have received both the code and the
// description.
TEST_F(DistribuicaoCusto, TheCostObjectLookupsOfferOnlyTheUsersActiveCostObjects) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_OBJETO_CUSTO_ENTRADA = 1, PLANO_CONTAS_UNIFICADO = 0"));
    conexao->commit();
    // The form lives on the stack while the screens reach it through the global. The pointer is
    // therefore cleared before the test ends, as it would otherwise outlive the form.
    TF_PesquisaGlobal antiga(nullptr);
    F_PesquisaGlobal = &antiga;
    QStringList codigos;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        if (!p.Query->Active()) p.Query->Open();
        // Walking the query leaves it at its end, so the wanted row is located only after all the
        // codes have been collected.
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) codigos << p.Query->Fields(1)->AsString();
        EXPECT_TRUE(p.Query->Locate(p.Query->Fields(1)->FieldName(), 28411));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl2, *d.tbsContabil));
        EXPECT_TRUE(UserClick(*d.b_objeto_custo));
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsInteger(), 28411);
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->AsString(),
                  QStringLiteral("COMERCIAL"));
    });
    F_PesquisaGlobal = nullptr;
    // Not DIRETORIA (another employee's) nor the inactive one.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("28410"), QStringLiteral("28411"), QStringLiteral("28414")}));
}

// The date is changed while another tab is open. Returning to the financial tab saves the header
// first and then decides from the saved date whether the group is shown: 5 March shows it, 4 March
// hides it.
TEST_F(DistribuicaoCusto, TheGroupFollowsTheSavedEntryDateWhenTheTabIsActivated) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.GrCusto->Visible());
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetItens));
        registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DATA_ENTRADA"))->SetAsDateTime(QDateTime(QDate(2024, 3, 4), QTime()));
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetCusto));
        EXPECT_FALSE(d.GrCusto->Visible()) << "saved before the cost system's start";
    });
    // The stored date proves that activating the tab did the saving, since NaNota cancels whatever
    // is still in edit when it leaves.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(DATA_ENTRADA, 'YYYY-MM-DD') FROM VELDA_MAT.NOTA_ENTRADA WHERE "
                                   "SEQUENCIAL_NOTA_ENTRADA = 28400")).toString(),
              QStringLiteral("2024-03-04"));
}

// The table splits the balance of 100 into 33.3333 and 66.6667 per cent, stored as 33.33 and
// 66.67. Together they make 100.00, so 0,00 is left. The lines carry origin 'T', which sets them
// apart from typed ones ('M') and generated ones ('A').
TEST_F(DistribuicaoCusto, TheApportionmentTableWritesItsSharesOnYes) {
    // No comes first because it must leave the note empty, and the lines written on Yes stay for
    // the comparison after the loop.
    for (int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
        SCOPED_TRACE(resposta);
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.Edit2->SetText(QStringLiteral("28400"));
            // The exit is called directly, as SetText alone does not leave the field. It fetches
            // the table's description into Label39, and the question below quotes it.
            d.Edit2Exit();
            EXPECT_EQ(d.Label39->Caption(), QStringLiteral("RATEIO ADM"));
            dialogs.Answer(resposta);
            d.SpeedButton3->Click();
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(Ultima(), QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela RATEIO ADM?"));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtConfirmation);
            EXPECT_EQ(d.Q_DistribuicaoCusto.RecordCount(), resposta == ui::mrYes ? 2 : 0);
            if (resposta == ui::mrYes) {
                EXPECT_EQ(d.DBTextADistribuir->Caption(), QStringLiteral("0,00"));
            }
        });
        if (resposta == ui::mrNo) {
            EXPECT_TRUE(Linhas().isEmpty());
        }
    }
    // One third and the rest; the accounts are the table's commitments.
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("3130 28410 28402 33.33 T"), QStringLiteral("3130 28411 28402 66.67 T")}));
    // An entry date typed before the cost system's start: nothing is asked.
    Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO"));
    conexao->commit();
    // The date is tested when the button is pressed. As in the first test, 4 March is only in edit
    // while the stored date is still the permitted one, and the warning takes the place of the
    // question.
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DATA_ENTRADA"))->SetAsDateTime(QDateTime(QDate(2024, 3, 4), QTime()));
        d.Edit2->SetText(QStringLiteral("28400"));
        d.SpeedButton3->Click();
        EXPECT_EQ(Ultima(), QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"));
    });
    EXPECT_TRUE(Linhas().isEmpty());
}

// Leaving the commitment field settles the cost object by what the account allows: none clears it,
// one replaces it, several keep it. The field is locked unless a choice remains. The
// separate-chart cases type an account instead, and there the cost object is left alone.
TEST_F(DistribuicaoCusto, TheLineDialogsCommitmentExitFollowsTheAccountsCostObjects) {
    struct Caso {
        const char* nome;
        int unificado;
        bool existente;      // the stored line 28400 (3120, cost object 28410) is opened instead of a new one
        const char* campo;   // "E" commitment, "C" account (separate chart); empty: only opened
        const char* texto;
        QString mensagem;    // empty: accepted
        QString objeto;      // the line's cost object afterwards
        bool objetoTravado;  // the cost-object field read-only and its button disabled
        QString conta, codigoConta;
    };
    const QString contaInvalida = QStringLiteral(
        "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o módulo "
        "financeiro! Verifique o cadastro de Conta Contábil!");
    // New lines start with cost object 28410, so each outcome can be told apart: 3110 empties it,
    // 3120 turns it into 28412, 3130 keeps it. Refused accounts also empty and lock it, while the
    // typed number stays in CONTA. The stored line on 3120 keeps 28410 although the account is
    // linked to 28412, so merely opening a line does not rewrite it.
    const std::vector<Caso> casos{
        {"account without cost centre clears and locks", 1, false, "E", "3110", QString(), QString(), true,
         QStringLiteral("3110"), QString()},
        {"account with one cost object sets and locks it", 1, false, "E", "3120", QString(), QStringLiteral("28412"), true,
         QStringLiteral("3120"), QString()},
        {"account with several leaves the choice open", 1, false, "E", "3130", QString(), QStringLiteral("28410"), false,
         QStringLiteral("3130"), QString()},
        {"receipts group", 1, false, "E", "3140", contaInvalida, QString(), true, QStringLiteral("3140"),
         QString()},
        {"account with children", 1, false, "E", "3150", contaInvalida, QString(), true, QStringLiteral("3150"), QString()},
        {"stored line keeps its cost object, locked", 1, true, "", "", QString(), QStringLiteral("28410"), true,
         QStringLiteral("3120"), QStringLiteral("28401")},
        {"separate chart, unknown account", 0, false, "C", "9999", QStringLiteral("Conta contábil não cadastrada ou inativa!"),
         QStringLiteral("28410"), false, QStringLiteral("9999"), QString()},
        {"separate chart, account with children", 0, false, "C", "3150",
         QStringLiteral("Conta contábil não cadastrada ou inativa!"), QStringLiteral("28410"), false, QStringLiteral("3150"),
         QString()},
        {"separate chart, active last-level account", 0, false, "C", "3160", QString(), QStringLiteral("28410"), false,
         QStringLiteral("3160"), QStringLiteral("28406")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO"));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = %1").arg(c.unificado));
        conexao->commit();
        if (c.existente) Linha(28400, "3120", "28410", 40, "M");
        bool abriu = false;
        NoDialogo([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            abriu = true;
            data::Query& l = F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto;
            // Put in before the field is typed, to give the exit something to clear, replace or
            // keep.
            if (!c.existente) l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsInteger(28410);
            dialogs.ClearCalls();
            if (QByteArray(c.campo) == "E" || QByteArray(c.campo) == "C") {
                ui::DBEdit* e = QByteArray(c.campo) == "E" ? f.DBEdit2 : f.DBEdit3;
                UserFocus(*e);
                UserType(*e, QString::fromLatin1(c.texto));
                UserFocus(*f.DBEdit4);
            }
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << Ultima().toStdString();
            } else {
                ASSERT_NE(dialogs.LastMessage(), nullptr);
                EXPECT_EQ(Ultima(), c.mensagem);
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            }
            EXPECT_EQ(l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString(), c.objeto);
            EXPECT_EQ(f.DBEdit1->ReadOnly(), c.objetoTravado);
            EXPECT_EQ(f.b_ObjetoCusto->Enabled(), !c.objetoTravado);
            EXPECT_EQ(l.FieldByName(QStringLiteral("CONTA"))->AsString(), c.conta);
            EXPECT_EQ(l.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->AsString(), c.codigoConta);
        });
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            UserClick(c.existente ? *d.b_ModificaCusto : *d.b_AdicionaCusto);
        });
        // NoDialogo may have queued a No that no question used up. It is thrown away so that it
        // cannot answer something in the next case.
        dialogs.DiscardAnswers();
        EXPECT_TRUE(abriu);
    }
}

TEST_F(DistribuicaoCusto, SeparateChartARelatedNoteBoundsTheProposedAccount) {
    // 3160 books to 3120's account through its link for COMERCIAL, and to its own number otherwise; the
    // related goods note distributed only to the latter.
    for (const char* s : {"UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 0",
                          "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1",
                          "INSERT INTO VELDA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, "
                          "CODIGO_CONTA_CONTABIL) VALUES (3160, 1, 28411, 28401)",
                          "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                          "ESPECIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR, SITUACAO, ORIGEM, CODIGO_INDICE, "
                          "SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, TOTAL_PRODUTOS, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                          "VALUES (28720, 1, 287, '1', 'NF', DATE '2024-03-05', DATE '2024-03-05', 28400, 'F', 'M', 1, "
                          "28400, 80, 80, 0, 28400)",
                          "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                          "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (28720, 28720, "
                          "3160, 28411, 28406, 80, 'M')"})
        Sql(QString::fromUtf8(s));
    conexao->commit();
    struct Caso {
        const char* nome;
        bool relacionada;
        QString conta, codigoConta;
    };
    const std::vector<Caso> casos{
        {"no related document: the link's account", false, QStringLiteral("3120"), QStringLiteral("28401")},
        {"a related note: only its accounts", true, QStringLiteral("3160"), QStringLiteral("28406")},
    };
    // Both rounds type the same pair, 3160 with 28411, whose link books to account 28401. The
    // related note has its only line on 28406, so the link's account is not among the accounts of
    // that note, and the proposal falls back to the one with the commitment's own number.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS"));
        if (c.relacionada)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, "
                               "SEQUENCIAL_NOTA_ENTRADA, TIPO, NOTA_ENTRADA_RELACIONADA) VALUES (28720, 28400, 'E', 28720)"));
        conexao->commit();
        bool abriu = false;
        NoDialogo([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            abriu = true;
            data::Query& l = F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto;
            // The cost object goes in before the commitment, since the link is found by the pair.
            // With the object missing, leaving the commitment would propose account 3160 in both
            // rounds, and they could not be told apart.
            l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsInteger(28411);
            UserFocus(*f.DBEdit2);
            UserType(*f.DBEdit2, QStringLiteral("3160"));
            dialogs.ClearCalls();
            UserFocus(*f.DBEdit4);
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << Ultima().toStdString();
            EXPECT_EQ(l.FieldByName(QStringLiteral("CONTA"))->AsString(), c.conta);
            EXPECT_EQ(l.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->AsString(), c.codigoConta);
        });
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The tab for related documents depends on the category, which is the same in both
            // cases, so it shows even when no document is related yet.
            EXPECT_TRUE(d.tsDocumentosRelacionados->TabVisible());
            UserClick(*d.b_AdicionaCusto);
        });
        dialogs.DiscardAnswers();
        EXPECT_TRUE(abriu);
    }
}

TEST_F(DistribuicaoCusto, TheLineDialogChecksTheCostObjectTyped) {
    struct Caso {
        const char* objeto;
        QString mensagem;
    };
    // An object that belongs to someone else and one that does not exist share a message; only the
    // user's own inactive object is named as inactive.
    const std::vector<Caso> casos{
        {"28413", QStringLiteral("Objeto de Custo não esta Ativo!!")},
        {"28412", QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!")},
        {"99999", QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!")},
        {"28411", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.objeto);
        NoDialogo([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            // Sets the commitment without typing it and runs the account's check by hand. 3160
            // asks for a cost object but has none linked to it, so the choice is left to the user
            // and the field can be typed in.
            F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(3160);
            f.verifica_conta_contabil(3160);
            UserFocus(*f.DBEdit1);
            UserType(*f.DBEdit1, QString::fromLatin1(c.objeto));
            dialogs.ClearCalls();
            UserFocus(*f.DBEdit4);
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << Ultima().toStdString();
                EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->Q_DistribuicaoCusto.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
                              ->AsString(),
                          QStringLiteral("COMERCIAL"));
            } else {
                ASSERT_NE(dialogs.LastMessage(), nullptr);
                EXPECT_EQ(Ultima(), c.mensagem);
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                EXPECT_TRUE(f.DBEdit1->Focused()) << "the focus stays in the field";
            }
        });
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) { UserClick(*d.b_AdicionaCusto); });
    }
}

// The same line is opened under each status of the note. In 'F', 'C' and 'R' the dialog still
// opens, but its fields are read-only and saving, adding another and searching for a commitment
// are switched off. 'A' comes last as the counter-check that the same controls are otherwise
// enabled.
TEST_F(DistribuicaoCusto, TheLineDialogOpensReadOnlyForClosedCancelledAndDeniedNotes) {
    Linha(28400, "3130", "28410", 40, "M");
    for (const char* situacao : {"F", "C", "R", "A"}) {
        SCOPED_TRACE(situacao);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = '%1'").arg(QLatin1String(situacao)));
        conexao->commit();
        const bool aberta = QByteArray(situacao) == "A";
        bool abriu = false;
        NoDialogo([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            abriu = true;
            EXPECT_EQ(f.B_Grava->Enabled(), aberta);
            EXPECT_EQ(f.B_Novo->Enabled(), aberta);
            EXPECT_EQ(f.DBEdit4->ReadOnly(), !aberta);
            EXPECT_EQ(f.DBEdit2->ReadOnly(), !aberta);
            EXPECT_EQ(f.b_empenho->Enabled(), aberta);
        });
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_TRUE(d.b_ModificaCusto->Enabled()) << "a line can still be looked at";
            UserClick(*d.b_ModificaCusto);
        });
        EXPECT_TRUE(abriu);
    }
}

// The demo note of the distribution: what it shows and refuses as the demo user opens it.
class DistribuicaoCustoDemo : public RegistroEntradaDemo {};

TEST_F(DistribuicaoCustoDemo, TheStationeryNoteShowsItsLinesAndWhatIsLeft) {
    // With payment approval in force.
    conexao->execute(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET APROVACAO_PAGAMENTO = 1"));
    conexao->commit();
    // This class does not have the NaNota helper, so the test opens the register, registers the
    // handler and cancels the header itself, in the same order.
    AbreRegistroTodasSituacoes(registro);
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28400));
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetCusto));
        EXPECT_TRUE(d.GrCusto->Visible());
        EXPECT_EQ(d.Q_DistribuicaoCusto.RecordCount(), 2);
        // The two lines add up to 750, and 500 is still open, so the note is worth 1250 in all.
        EXPECT_EQ(d.DBTextDistribuido->Caption(), QStringLiteral("750,00"));
        EXPECT_EQ(d.DBTextADistribuir->Caption(), QStringLiteral("500,00"));
        // Something is left to distribute: no due dates are changed yet.
        EXPECT_FALSE(d.b_add_vencimento->Enabled());
        // The demo user may not change the lines of a note with approved titles.
        d.Q_DistribuicaoCusto.First();
        dialogs.ClearCalls();
        EXPECT_TRUE(UserClick(*d.b_ModificaCusto));
        EXPECT_EQ(dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(),
                  QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou "
                                 "Vistados !"));
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            EXPECT_TRUE(d.RenderToPng(saida + QStringLiteral("/nota_entrada_distribuicao_demo.png")));
            ExpectCleanLayout(d);
        }
        // As in NaNota, a header still in edit is cancelled before the screen closes, so that
        // leaving it does not depend on unsaved changes.
        if (registro->Q_Nota_Entrada.State() != data::dsBrowse) registro->Q_Nota_Entrada.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
}

}  // namespace
