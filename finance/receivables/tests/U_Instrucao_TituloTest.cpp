// The collection instruction screen: the instruction, species and account checks, the rows added for
// one or many titles, their confirmation with the fine and interest of a species change, the title
// list's filters, search and sort, and return mode (proposal, complement, relation, close check).

#include <QDir>

#include "core/C_Filter.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/tests/DevolucaoIntegralTeste.h"
#include "finance/receivables/instructions/U_Instrucao_Titulo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Drives the collection instruction screen as a clerk would, against seeded tables, and checks its
// messages, its pending rows and what reaches the database. SetUp writes the rows and creates the
// screen; Roda shows it modally and runs the steps given to it, which copy what they see into
// locals that are compared after it closes. Handlers and answers for inner dialogs have to be
// queued before the click that opens them. A second fixture puts the same screen in return mode,
// where it works on the titles of one order and confirms without a surrounding transaction.
class InstrucaoTitulo : public SessaoTeste {
  protected:
    // The user name is set before the rows are written because the company and instruction rights
    // below are granted to VENDAS1, and the screen checks rights by that name. The screen comes
    // last, after the COMMIT in the list, so whatever it reads on creation finds the rows.
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName(QStringLiteral("VENDAS1"));
        // The parameters row is keyed by the session's current company, read from the package,
        // while the titles and accounts below use the literal company 1.
        const int empresa = Valor(QStringLiteral("SELECT VELDA.PKG_VELDA.GET_EMPRESA FROM DUAL")).toInt();
        // Order matters: the rights are copied by a SELECT over the instructions, so they must
        // follow them; VENDAS1 gets each one except 17. The parameters name the codes proposed in
        // return mode, and 50 as the ceiling of the lookup. Of the titles, 700 (100,00) and 701
        // (250,50) are open; 702 has a DATA_BAIXA, so the lists expected below leave it out.
        const QStringList linhas = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')",
            "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('VENDAS1', 1)",
            QStringLiteral("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_PARCIAL, "
                           "CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO, INSTRUCAO_INTEGRAL_DEPOSITO, "
                           "CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO, DEVOLUCAO_OUTRA_VENDA_C_ENVIO, "
                           "DEVOLUCAO_OUTRA_VENDA_S_ENVIO) VALUES (%1, 50, 11, 12, 21, 22, 31, 32, 41, 42)")
                .arg(empresa),
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (40, 'MERCADO BOM PRECO LTDA')",
            // Instructions: a number, a date, a text, a value, none, a species change, a forbidden one.
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO) "
            "VALUES (11, 'ABATIMENTO', 1, 'N')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO) "
            "VALUES (12, 'PRORROGAR VENCIMENTO', 1, 'D')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO) "
            "VALUES (13, 'OBSERVAR', 1, 'C')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO) "
            "VALUES (14, 'VALOR SISTEMA', 1, 'V')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO) VALUES (15, 'BAIXAR', 0)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) "
            "VALUES (16, 'ALTERAR ESPECIE', 'I')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (17, 'PROTESTAR')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (21, 'ABATIMENTO DEPOSITO')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (32, 'CLASSIFICACAO')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (42, 'OUTRA VENDA')",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) "
            "SELECT CODIGO_INSTRUCAO_COBRANCA, 'VENDAS1' FROM VELDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA <> 17",
            // Banks, branches, accounts; a "CO" species of bank 237 with interest and fine.
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')",
            "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')",
            "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, NOME) VALUES (5, 237, '0450', 'CENTRO')",
            "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, NOME) VALUES (6, 1, '1200', 'PRACA')",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA) "
            "VALUES (70, 5, '12345', 'COBRANCA BRADESCO', 1)",
            "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA) "
            "VALUES (71, 6, '999', 'MOVIMENTO BB', 1)",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, "
            "MULTA, COBRANCA_ELETRONICA) VALUES (3, 'COBRANCA BRADESCO', 'CO', 237, 0.33, 2, 1)",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, COBRANCA_ELETRONICA) "
            "VALUES (4, 'CARTEIRA', 'CA', 0)",
            // Open titles, one settled.
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR, ORIGEM, CODIGO_BANCO, NUMERO_TITULO_BANCO, DATA_VENCIMENTO, CODIGO_EMPRESA_LOCAL) VALUES (700, 1, 40, '15320-1', 100, 'D', 1, '0001', "
            "DATE '2026-12-10', 1)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR, ORIGEM, DATA_VENCIMENTO, CODIGO_EMPRESA_LOCAL) VALUES (701, 1, 40, '15320-2', 250.5, 'M', DATE '2027-01-10', 1)",
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "VALOR, DATA_BAIXA) VALUES (702, 1, 40, '15000-1', 10, DATE '2026-11-01')",
            "COMMIT",
        };
        for (const QString& l : linhas) Sql(l);
        tela.reset(CriaForm<TF_Instrucao_Titulo>(nullptr));
    }
    // Reverse order of SetUp: the screen and its queries go first, then the session they were
    // opened on.
    void TearDown() override {
        tela.reset();
        SessaoTeste::TearDown();
    }
    // Shows the screen and runs age inside it, then closes it.
    void Roda(const std::function<void()>& age, const QString& png = QString()) {
        // The handler must be registered before ShowModal, which runs it while the screen is up.
        // The picture is taken after the steps, so it shows the state they left, and the returned
        // mrOk closes the screen, passing through its close handling once more.
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form& f) {
            age();
            if (!png.isEmpty()) { EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(png))); }
            return int(ui::mrOk);
        });
        tela->ShowModal();
    }
    // SetText alone does not run the check of the code; leaving the field does. Word_Search serves
    // only as another control to move the focus to. Return-mode tests that set Edit_Instrucao
    // directly skip this check on purpose of the steps they exercise.
    void Instrucao(const QString& codigo) {
        UserFocus(*tela->Edit_Instrucao);
        tela->Edit_Instrucao->SetText(codigo);
        UserFocus(*tela->Word_Search);
    }
    // Same focus round trip as Instrucao. Leaving the species field is what shows or hides the
    // account panel and, in return mode, what proposes an instruction.
    void Especie(const QString& especie) {
        UserFocus(*tela->Edit_Especie);
        tela->Edit_Especie->SetText(especie);
        UserFocus(*tela->Word_Search);
    }
    // The detail dialog answered with a complement and an observation (OK), or cancelled.
    void Detalhe(const QString& complemento, const QString& observacao, bool ok = true) {
        // Captures by value, because the handler runs at a later click, when the parameters of
        // this call are gone.
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [=, this](ui::Form& f) {
            auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
            if (!ok) return int(ui::mrCancel);
            // Null and empty differ here: a null complement means the field is not touched, for
            // instructions that take none, whereas an empty string would still select its content.
            if (!complemento.isNull()) {
                // The field may already hold a proposed value; selecting it makes the typed text
                // replace it instead of being added to it.
                d.DBEdit_Complemento->SelectAll();
                UserType(*d.DBEdit_Complemento, complemento);
            }
            UserType(*d.DBMemo1, observacao);
            UserClick(*d.B_OK);
            // mrNone leaves the outcome to the click on B_OK, so the dialog's own validation
            // decides how it ends.
            return int(ui::mrNone);
        });
    }
    // Walks the title list from the first row and leaves the cursor past the end. A step that
    // needs a current title afterwards has to call First or Locate again.
    QStringList Chaves() {
        QStringList r;
        for (tela->Q_Titulo.First(); !tela->Q_Titulo.Eof(); tela->Q_Titulo.Next())
            r << tela->Q_Titulo.FieldByName(QStringLiteral("Chave"))->AsString();
        return r;
    }
    // Owned by the fixture and rebuilt by tests that change parameters or need a fresh screen. In
    // reset(CriaForm(...)) the new screen is built before the old one is destroyed, so for a
    // moment both exist.
    std::unique_ptr<TF_Instrucao_Titulo> tela;
};

// Code 99 does not exist, 17 exists without a right for VENDAS1, 11 is allowed and leaves the
// species closed, and 16, whose CAMPO_MODIFICACAO is 'I', opens it.
TEST_F(InstrucaoTitulo, TheInstructionIsCheckedWhenTheUserLeavesIt) {
    // Both flags start at the opposite of what is expected, so steps that never ran could not
    // pass.
    bool especieComI = false, especieSemI = true;
    QString descricao;
    Roda([&] {
        Instrucao(QStringLiteral("99"));
        Instrucao(QStringLiteral("17"));
        Instrucao(QStringLiteral("11"));
        // Joined with "or" here and with "and" for code 16: one enabled control is enough to break
        // "closed", and one disabled control is enough to break "open".
        especieSemI = tela->Edit_Especie->Enabled() || tela->b_especie->Enabled();
        descricao = tela->Lb_Instrucao->Caption();
        Instrucao(QStringLiteral("16"));
        especieComI = tela->Edit_Especie->Enabled() && tela->b_especie->Enabled();
    });
    // Only MessageDlg calls are taken, in the order they were shown; the size is asserted first
    // because the checks below index into the list.
    const auto c = dialogs.CallsOf(ui::DialogKind::MessageDlg);
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c[0].text, QStringLiteral("Instrução cobrança inválida !"));
    EXPECT_EQ(c[0].type, ui::mtError);
    EXPECT_EQ(c[1].text, QStringLiteral("Operação não permitida! Usuário: \"VENDAS1\", não tem permissão na instrução de "
                                        "cobrança: \"PROTESTAR\".  Por favor, verifique"));
    EXPECT_EQ(c[1].type, ui::mtInformation);
    EXPECT_EQ(descricao, QStringLiteral("ABATIMENTO"));
    EXPECT_FALSE(especieSemI);
    EXPECT_TRUE(especieComI);
}

TEST_F(InstrucaoTitulo, TheLookupOffersTheUsersInstructionsUpToTheCompanysCeiling) {
    const int empresa = Valor(QStringLiteral("SELECT VELDA.PKG_VELDA.GET_EMPRESA FROM DUAL")).toInt();
    struct Caso {
        int teto;
        QStringList codigos;
        QString escolhido;
    };
    // A ceiling of 13 lets through 11, 12 and 13 and cuts 14 and above; a ceiling of 0 leaves the
    // lookup empty, so nothing can be chosen and the field stays blank.
    const Caso casos[] = {{13, {"11", "12", "13"}, "13"}, {0, {}, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teto);
        Sql(QStringLiteral("UPDATE VELDA_FIN.PARAMETROS SET CODIGO_INSTRUCAO_COBRANCA = %1 WHERE CODIGO_EMPRESA = %2")
                .arg(c.teto)
                .arg(empresa));
        conexao->commit();
        // Created again after the commit, so the screen starts under the new ceiling in each case.
        tela.reset(CriaForm<TF_Instrucao_Titulo>(nullptr));
        auto pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        // The screen reaches the lookup through this global pointer, while the local unique_ptr
        // owns the form. The pointer is cleared after Roda, before the form is destroyed at the
        // end of the iteration, so it never dangles into the next case.
        F_PesquisaGlobal2 = pesquisa.get();
        QStringList codigos;
        QString escolhido;
        Roda([&] {
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
                data::Query& q = *pesquisa->Query;
                for (q.First(); !q.Eof(); q.Next()) codigos << q.Fields(1)->AsString();
                // With no row there is nothing to pick, so the lookup is cancelled; otherwise the
                // last row is chosen, which is expected to be 13.
                if (q.IsEmpty()) return int(ui::mrCancel);
                q.Last();
                f.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            UserClick(*tela->b_instrucao);
            escolhido = tela->Edit_Instrucao->Text();
        });
        F_PesquisaGlobal2 = nullptr;
        // Sorted so that the set of codes is compared whatever order the lookup used. The code
        // chosen still depends on the lookup's last row.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(escolhido, c.escolhido);
    }
}

// Walks through the species and account fields in the order a clerk fills them, alternating
// refused and accepted entries, and expects one message for each refused one.
TEST_F(InstrucaoTitulo, TheSpeciesAndTheAccountOfASpeciesChange) {
    QStringList textos, captions;
    bool painel = false, painelCarteira = true;
    QString descricao, banco, agencia;
    Roda(
        [&] {
            // Instruction 16 has to come first, since the species field is closed until a
            // species-changing instruction is entered.
            Instrucao(QStringLiteral("16"));
            UserFocus(*tela->Edit_Especie);
            UserFocus(*tela->Word_Search);  // empty species
            Especie(QStringLiteral("4"));
            // Species 4 has no bank and is not electronic, so the account panel stays hidden;
            // species 3 belongs to bank 237 and shows it.
            painelCarteira = tela->pnlContaCorrente->Visible();
            Especie(QStringLiteral("3"));
            painel = tela->pnlContaCorrente->Visible();
            UserFocus(*tela->EdtEmpresaLocal);
            // Company 9 was not seeded and is refused; company 1 then replaces it, so the next
            // message can only be about the account.
            tela->EdtEmpresaLocal->SetText(QStringLiteral("9"));
            UserFocus(*tela->Word_Search);
            UserFocus(*tela->EdtEmpresaLocal);
            tela->EdtEmpresaLocal->SetText(QStringLiteral("1"));
            UserFocus(*tela->Word_Search);
            UserClick(*tela->b_adiciona);  // no account typed
            UserFocus(*tela->EdtContaCorrente);
            tela->EdtContaCorrente->SetText(QStringLiteral("999"));  // an account of bank 1
            UserFocus(*tela->Word_Search);
            UserFocus(*tela->EdtContaCorrente);
            // Account 12345 is sequence 70, at agency 5 of bank 237, the bank of species 3. The
            // three captions read below follow that chain: account name, then bank, then agency.
            tela->EdtContaCorrente->SetText(QStringLiteral("12345"));
            UserFocus(*tela->Word_Search);
            descricao = tela->lblDescricaoContaCorrente->Caption();
            banco = tela->lblDescricaoBanco->Caption();
            agencia = tela->lblDescricaoAgencia->Caption();
            // Taken as the last of the steps, before the screen closes, so messages of the closing
            // cannot enter the list.
            textos = dialogs.Texts();
            for (const ui::DialogCall& c : dialogs.Calls())
                if (c.text == QStringLiteral("Empresa Local não cadastrada!")) captions << c.caption;
        },
        QStringLiteral("TF_Instrucao_Titulo_Conta.png"));
    // Exactly four: the empty species, company 9, the missing account and the account of another
    // bank. Species 4 and 3, company 1 and account 12345 therefore raised nothing. The assertion
    // also guards the indexes used below.
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos[0], QStringLiteral("É necessário selecionar uma Espécie Cobrança!"));
    EXPECT_EQ(textos[1], QStringLiteral("Empresa Local não cadastrada!"));
    EXPECT_EQ(captions, QStringList({".:: Atenção ::."}));
    EXPECT_EQ(textos[2], QStringLiteral("Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de "
                                        "alteração de Espécie de Cobrança."));
    EXPECT_EQ(textos[3], QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"));
    EXPECT_FALSE(painelCarteira);
    EXPECT_TRUE(painel);
    EXPECT_EQ(descricao, QStringLiteral("COBRANCA BRADESCO"));
    EXPECT_EQ(banco, QStringLiteral("237 - BRADESCO"));
    EXPECT_EQ(agencia, QStringLiteral("0450 - CENTRO"));
}

TEST_F(InstrucaoTitulo, TwoTitlesOneDialogTwoRowsThatLeaveTheListAndComeBackWhenRemoved) {
    QStringList antes, depois, removido, complementos, observacoes;
    QString total, totalRemovido;
    int linhas = 0;
    Roda(
        [&] {
            antes = Chaves();
            Instrucao(QStringLiteral("13"));
            // Both open titles are marked, and the one complement and observation given to the
            // dialog must land in both rows.
            tela->DBGrid1->SelectedRows.SelectAll();
            Detalhe(QStringLiteral("LIGAR ANTES"), QStringLiteral("PEDIDO DO CLIENTE"));
            UserClick(*tela->b_adiciona);
            depois = Chaves();
            linhas = tela->Q_Instrucao.RecordCount();
            for (tela->Q_Instrucao.First(); !tela->Q_Instrucao.Eof(); tela->Q_Instrucao.Next()) {
                complementos << tela->Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->AsString();
                observacoes << tela->Q_Instrucao.FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
            }
            total = tela->Label6->Caption();
            // The loop above left the cursor past the last row, and b_remove works on the current
            // one, so title 700 is located first. Removing it takes its 100,00 from the total of
            // 350,50 and leaves 250,50, and puts only that title back in the list.
            tela->Q_Instrucao.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 700);
            UserClick(*tela->b_remove);
            removido = Chaves();
            totalRemovido = tela->Label6->Caption();
        },
        QStringLiteral("TF_Instrucao_Titulo.png"));
    EXPECT_EQ(antes, QStringList({"700", "701"}));
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(depois.isEmpty());
    EXPECT_EQ(complementos, QStringList({"LIGAR ANTES", "LIGAR ANTES"}));
    EXPECT_EQ(observacoes, QStringList({"PEDIDO DO CLIENTE", "PEDIDO DO CLIENTE"}));
    EXPECT_EQ(total, QStringLiteral("350,50"));
    EXPECT_EQ(removido, QStringList({"700"}));
    EXPECT_EQ(totalRemovido, QStringLiteral("250,50"));
}

TEST_F(InstrucaoTitulo, TheDetailDialogRefusesBadComplementsAndItsCancelAddsNothing) {
    struct Caso {
        const char* instrucao;
        const char* complemento;
        const char* mensagem;
    };
    // Instruction 11 takes a number, so -5 is refused for its sign; instruction 12 takes a date,
    // and 31 February does not exist.
    const Caso casos[] = {{"11", "-5", "Não são permitidos valores negativos!"},
                          {"12", "31022024", "Data inválida. Por favor, verifique!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.instrucao);
        tela.reset(CriaForm<TF_Instrucao_Titulo>(nullptr));
        // Cleared per case, so LastMessage cannot return the refusal of the case before.
        dialogs.ClearCalls();
        QString mensagem;
        // Starts at -1, a count no query gives, so the expected 0 has to come from the screen
        // itself.
        int linhas = -1;
        Roda([&] {
            Instrucao(QLatin1String(c.instrucao));
            dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [&](ui::Form& f) {
                auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
                UserType(*d.DBEdit_Complemento, QLatin1String(c.complemento));
                UserClick(*d.B_OK);
                // Message and visibility are read while the dialog is still up: a refused OK must
                // leave it open for correction. Only then does the handler cancel it, and the row
                // that was being prepared must disappear with it.
                mensagem = dialogs.LastMessage() ? dialogs.LastMessage()->text : QString();
                EXPECT_TRUE(d.Visible());
                return int(ui::mrCancel);
            });
            UserClick(*tela->b_adiciona);
            linhas = tela->Q_Instrucao.RecordCount();
        });
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(linhas, 0);
        EXPECT_EQ(tela->Label6->Caption(), QStringLiteral("0,00"));
    }
    // A value filled by the system and one without complement both write ".".
    for (const char* codigo : {"14", "15"}) {
        SCOPED_TRACE(codigo);
        tela.reset(CriaForm<TF_Instrucao_Titulo>(nullptr));
        QString complemento;
        Roda([&] {
            Instrucao(QLatin1String(codigo));
            // Nothing is typed in the complement, so the point found in the row was put there by
            // the screen.
            Detalhe(QString(), QStringLiteral("OBS"));
            UserClick(*tela->b_adiciona);
            complemento = tela->Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->AsString();
        });
        EXPECT_EQ(complemento, QStringLiteral("."));
    }
}

TEST_F(InstrucaoTitulo, ConfirmingWritesOneInstructionPerRowInOneTransaction) {
    // The clock carries a time of day, yet the query below compares DATA with a plain date; it
    // matches only if the day is stored without the 15:30.
    conexao->setServerClock(QDateTime(QDate(2026, 12, 27), QTime(15, 30)));
    QString mensagem, total;
    int linhas = -1;
    Roda([&] {
        Instrucao(QStringLiteral("13"));
        tela->DBGrid1->SelectedRows.SelectAll();
        Detalhe(QStringLiteral("LIGAR"), QStringLiteral("OBS"));
        UserClick(*tela->b_adiciona);
        UserClick(*tela->b_confirmar);
        mensagem = dialogs.LastMessage()->text;
        linhas = tela->Q_Instrucao.RecordCount();
        total = tela->Label6->Caption();
    });
    EXPECT_EQ(mensagem, QStringLiteral("Operação confirmada !"));
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(total, QStringLiteral("0.00"));
    conexao->rollback();  // committed by the screen
    // All conditions sit in one query, so the count of 2 means that both rows meet every one of
    // them. SEQ_CONTA_CORRENTE is null because instruction 13 changes no species. The second count
    // shows that no further row was written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO WHERE CODIGO_INSTRUCAO_COBRANCA = 13 AND "
                                   "COMPLEMENTO = 'LIGAR' AND OBSERVACAO = 'OBS' AND DATA = DATE '2026-12-27' AND "
                                   "SEQ_CONTA_CORRENTE IS NULL AND USUARIO = UID AND SEQUENCIAL_TITULO_RECEBER IN (700, 701)"))
                  .toInt(),
              2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO")).toInt(), 2);
}

TEST_F(InstrucaoTitulo, ASpeciesChangeOfATitleFromADocumentRewritesItsFineAndInterest) {
    struct Caso {
        const char* metodo;
        double mora, multa;
    };
    // Species 3 has interest 0.33 and fine 2, and the title is worth 200. Under METODO_C the
    // interest is stored as the percentage, 0.33, and the fine as an amount, 200 * 2 / 100 = 4.
    // Under METODO_A it is the other way round: interest 200 * 0.33 / 100 = 0.66, and the fine
    // stays 2.
    const Caso casos[] = {{"METODO_C", 0.33, 4.0}, {"METODO_A", 0.66, 2.0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        // Deleting first keeps a single configuration row, so each case runs under its own method.
        Sql(QStringLiteral("DELETE FROM VELDA.CONFIG_VELDA"));
        Sql(QStringLiteral("INSERT INTO VELDA.CONFIG_VELDA (CALCULO_MORA, CALCULO_MULTA) VALUES ('%1', '%1')")
                .arg(QLatin1String(c.metodo)));
        // Fine and interest are emptied before each case, so the second cannot pass on values left
        // by the first.
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET MULTA = NULL, MORA_DIARIA = NULL, VALOR = 200"));
        conexao->commit();
        tela.reset(CriaForm<TF_Instrucao_Titulo>(nullptr));
        Roda([&] {
            Instrucao(QStringLiteral("16"));
            Especie(QStringLiteral("3"));
            // The fields are filled without moving the focus out of them, so the account must be
            // resolved by the time the instruction is added and confirmed.
            tela->EdtEmpresaLocal->SetText(QStringLiteral("1"));
            tela->EdtContaCorrente->SetText(QStringLiteral("12345"));
            tela->Q_Titulo.First();  // 700, ORIGEM "D" of bank 1
            UserClick(*tela->b_adiciona);
            UserClick(*tela->b_confirmar);
        });
        // 200 of value: METODO_C takes the species' percentage as interest and the fine as a share.
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT MORA_DIARIA FROM VELDA_FIN.TITULO_RECEBER WHERE "
                                              "SEQUENCIAL_TITULO_RECEBER = 700")).toDouble(), c.mora);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT MULTA FROM VELDA_FIN.TITULO_RECEBER WHERE "
                                              "SEQUENCIAL_TITULO_RECEBER = 700")).toDouble(), c.multa);
        // The highest key is the row of this case, since the row of the case before is still
        // stored. For a species change the complement is the new species, 3, and the account is
        // stored by its sequence, 70, not by its number 12345.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COMPLEMENTO || '/' || SEQ_CONTA_CORRENTE FROM VELDA_FIN.INSTRUCAO_TITULO WHERE "
                                       "SEQUENCIAL_INSTRUCAO_RECEBER = (SELECT MAX(SEQUENCIAL_INSTRUCAO_RECEBER) FROM "
                                       "VELDA_FIN.INSTRUCAO_TITULO)"))
                      .toString(),
                  QStringLiteral("3/70"));
    }
}

TEST_F(InstrucaoTitulo, AFailingInsertRollsBackAndWritesNothing) {
    // Occupies key 2. The first of the two inserts draws key 1 and succeeds, the second draws 2
    // and fails, so there is something to roll back.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (2)"));
    conexao->commit();
    QStringList textos;
    Roda([&] {
        Instrucao(QStringLiteral("15"));
        tela->DBGrid1->SelectedRows.SelectAll();
        Detalhe(QString(), QStringLiteral("OBS"));
        UserClick(*tela->b_adiciona);
        UserClick(*tela->b_confirmar);  // the second key is taken
        textos = dialogs.Texts();
    });
    EXPECT_NE(textos.join(QLatin1Char('|')), QStringLiteral("Operação confirmada !"));
    conexao->rollback();
    // Only the row planted above remains: the insert that had succeeded was undone together with
    // the one that failed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO")).toInt(), 1);
    // Both rows are still pending on the screen, so the clerk can confirm again without entering
    // them anew.
    EXPECT_EQ(tela->Q_Instrucao.RecordCount(), 2);
}

TEST_F(InstrucaoTitulo, TheTitleListsFiltersSearchAndSort) {
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 701"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (41, 'D''AVILA & CIA')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                       "NUMERO_TITULO, VALOR, DATA_VENCIMENTO) VALUES (703, 1, 41, '16000-1', 20, DATE '2026-12-05')"));
    conexao->commit();
    QStringList todos, vazio, aspas, ordenado;
    bool periodoDesmarca = true, pastasDesmarca = true;
    Roda([&] {
        todos = Chaves();
        // Even with an empty search text, choosing this column drops the titles where it is null:
        // 701 and 703 have no bank number, so only 700 is listed.
        UserSelectItem(*tela->ComboBox1, 12);  // NUMERO_TITULO_BANCO
        UserClick(*tela->B_Pesquisa);
        vazio = Chaves();
        UserSelectItem(*tela->ComboBox1, 4);
        // The apostrophe must reach the query as data; unescaped, it would end the SQL string
        // early.
        tela->Word_Search->SetText(QStringLiteral("D'AVILA"));
        UserClick(*tela->B_Pesquisa);
        aspas = Chaves();
        tela->Word_Search->SetText(QString());
        UserClick(*tela->B_Pesquisa);
        UserClickTitle(*tela->DBGrid1->Core(), 7);  // Valor
        // By due date the order is 703 (5 December 2026), 700 (10 December 2026), 701 (10 January
        // 2027).
        UserClickTitle(*tela->DBGrid1->Core(), 6);  // Vencimento
        ordenado = Chaves();
        // The two boxes exclude each other: checking the second must clear the first, and checking
        // the first again must clear the second. Both flags start true, so the false expected has
        // to be read from the boxes.
        UserClick(*tela->CheckBox1);
        UserClick(*tela->CheckBox2);
        periodoDesmarca = tela->CheckBox1->Checked();
        UserClick(*tela->CheckBox1);
        pastasDesmarca = tela->CheckBox2->Checked();
    });
    EXPECT_EQ(todos, QStringList({"700", "701", "703"}));
    EXPECT_EQ(vazio, QStringList({"700"}));
    EXPECT_EQ(aspas, QStringList({"703"}));
    EXPECT_EQ(ordenado, QStringList({"703", "700", "701"}));
    EXPECT_FALSE(periodoDesmarca);
    EXPECT_FALSE(pastasDesmarca);
}

TEST_F(InstrucaoTitulo, SearchAndAddGathersBothSearchesAndAddsTheCurrentTitleEachTime) {
    QStringList primeira, segunda, instruidos;
    Roda([&] {
        Instrucao(QStringLiteral("15"));
        UserSelectItem(*tela->ComboBox1, 1);  // Numero
        // Queued before the click because SpeedButton2 searches and adds in one go, opening the
        // detail dialog at once; the second search needs its own handler.
        Detalhe(QString(), QStringLiteral("A"));
        tela->Word_Search->SetText(QStringLiteral("15320-1"));
        UserClick(*tela->SpeedButton2);
        primeira = Chaves();
        Detalhe(QString(), QStringLiteral("B"));
        tela->Word_Search->SetText(QStringLiteral("15320-2"));
        UserClick(*tela->SpeedButton2);
        segunda = Chaves();
        for (tela->Q_Instrucao.First(); !tela->Q_Instrucao.Eof(); tela->Q_Instrucao.Next())
            instruidos << tela->Q_Instrucao.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsString();
    });
    // Each search's title joins selection 0 and is instructed at once, so it leaves the list.
    EXPECT_TRUE(primeira.isEmpty());
    EXPECT_TRUE(segunda.isEmpty());
    instruidos.sort();
    EXPECT_EQ(instruidos, QStringList({"700", "701"}));
}

TEST_F(InstrucaoTitulo, TruncarRoundsTheThirdDecimal) {
    // 10.125 is exact in binary, so this is a true half and shows that halves go up, to 10.13;
    // 10.124 goes down to 10.12.
    EXPECT_DOUBLE_EQ(Truncar(10.125), 10.13);
    EXPECT_DOUBLE_EQ(Truncar(10.124), 10.12);
}

// ---- return mode ----

class InstrucaoDevolucao : public InstrucaoTitulo {
  protected:
    // Builds a fresh screen in return mode on return 9 and order 500. The mode and the return's
    // data are set before the titles of the order are opened. Tests that need totals fill
    // dados_devolucao after this call, since each call starts from a new screen and would lose
    // earlier values.
    void Prepara(int tipo, int abrangencia) {
        tela.reset(CriaForm<TF_Instrucao_Titulo>(nullptr));
        tela->devolucao = true;
        tela->id_devolucao_pedido = 9;
        DadosDevolucaoInstrucao& d = tela->dados_devolucao;
        d.tipo_devolucao = tipo;
        d.abrangencia = abrangencia;
        d.sequencial_pedido = 500;
        d.codigo_instrucao_integral = 12;
        AbreTitulosDoPedido(*tela, 500);
    }
    // The goods return that opened the screen ends its work, recorded or cancelled; it holds no
    // transaction around the screen, so what the screen wrote already stands on its own.
    void FimDaDevolucao(bool gravada) {
        // Passing false is the stricter ending: whatever is still found after the rollback had
        // already been made permanent by the screen.
        if (gravada)
            conexao->commit();
        else
            conexao->rollback();
    }
    int Instrucoes() { return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO")).toInt(); }
    void SetUp() override {
        InstrucaoTitulo::SetUp();
        // Runs after the base SetUp because it relates the titles that exist at that moment to
        // order 500, the order Prepara opens. The settled 702 is related too, but the lists
        // expected below hold only 700 and 701.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
                           "SELECT SEQUENCIAL_TITULO_RECEBER, 500 FROM VELDA_FIN.TITULO_RECEBER"));
        conexao->commit();
    }
};

TEST_F(InstrucaoDevolucao, TheInstructionIsProposedByReturnKindAndSpecies) {
    struct Caso {
        int tipo, abrangencia;
        const char* especie;
        const char* codigo;
    };
    // For kind 0, electronic species 3 proposes the partial instruction 11, and species 4 its
    // deposit counterpart 21. Kind 6 with species 3 gives 32, the classification with sending;
    // kind 8 with species 4 gives 42, another sale without sending. Kind 2 proposes nothing.
    const Caso casos[] = {{0, 0, "3", "11"}, {0, 0, "4", "21"}, {6, 0, "3", "32"}, {8, 0, "4", "42"}, {2, 0, "3", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.tipo).arg(QLatin1String(c.especie)).toStdString());
        Prepara(c.tipo, c.abrangencia);
        QString codigo;
        Roda([&] {
            Especie(QLatin1String(c.especie));
            codigo = tela->Edit_Instrucao->Text();
        });
        EXPECT_EQ(codigo, QLatin1String(c.codigo));
    }
    FimDaDevolucao(false);
    EXPECT_EQ(Instrucoes(), 0);
}

TEST_F(InstrucaoDevolucao, TheComplementComesFromTheReturn) {
    struct Caso {
        const char* nome;
        QString composicao;
        int abrangencia, agrupado;
        double icms, desconto2, geral, desconto, sobrepreco;
        const char* complemento;
    };
    // Each case fills only the totals its rule reads. Composition "O" takes the 10.125 and rounds
    // it to 10,13. The integral one adds 1200 and 34.56 and is written with thousands and two
    // decimals. The partial one takes total_geral and the grouped one total_desconto, both without
    // padding zeros.
    const Caso casos[] = {
        {"composition O", QStringLiteral("O"), 0, 0, 0, 0, 0, 0, 10.125, "10,13"},
        {"integral", QString(), 1, 0, 34.56, 1200, 0, 0, 0, "1.234,56"},
        {"partial", QString(), 0, 0, 0, 0, 77.5, 0, 0, "77,5"},
        {"grouped", QString(), 0, 1, 0, 0, 0, 40, 0, "40"},
    };
    // The largest complement below is 1.234,56; a title of 2000 has room for it, while the seeded
    // 100 would be smaller than the return.
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 2000 WHERE SEQUENCIAL_TITULO_RECEBER = 700"));
    conexao->commit();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(0, c.abrangencia);
        DadosDevolucaoInstrucao& d = tela->dados_devolucao;
        d.composicao = c.composicao;
        d.agrupado = c.agrupado;
        d.total_valor_icms_st = c.icms;
        d.total_desconto_2 = c.desconto2;
        d.total_geral = c.geral;
        d.total_desconto = c.desconto;
        d.desconto_sobrepreco = c.sobrepreco;
        tela->Edit_Instrucao->SetText(QStringLiteral("15"));
        QString complemento;
        // The proposal is read from the pending row while the dialog is open, before anything is
        // typed. Cancelling then drops the row, which is why no instruction is stored at the end.
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [&](ui::Form&) {
            complemento = tela->Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->AsString();
            return int(ui::mrCancel);
        });
        Roda([&] {
            tela->Q_Titulo.First();
            UserClick(*tela->b_adiciona);
        });
        EXPECT_EQ(complemento, QLatin1String(c.complemento));
    }
    FimDaDevolucao(false);
    EXPECT_EQ(Instrucoes(), 0) << "every detail dialog was cancelled";
}

// The complement's sums and comparisons are those of the decimals: a grouped return's title of 100,3 less
// its rebate of 30,1 leaves 70,2; an integral return of 0,1 + 0,2 fits a title open by 0,3.
TEST_F(InstrucaoDevolucao, TheComplementIsTheDecimalOfItsSums) {
    struct Caso {
        const char* nome;
        double valorTitulo, abatimento;
        int abrangencia, agrupado;
        double icms, desconto2, desconto;
        const char* complemento;
    };
    // The grouped return totals 80, more than the 70,2 still open on the title, so the open amount
    // is what must appear. In the integral case, binary doubles make 0.1 + 0.2 slightly more than
    // 0.3; a raw comparison would find the return larger than the title.
    const Caso casos[] = {
        {"grouped, 100,3 less 30,1", 100.3, 30.1, 0, 1, 0, 0, 80, "70,2"},
        {"integral, 0,1 + 0,2 on an open 0,3", 0.3, 0, 1, 0, 0.1, 0.2, 0, "0,30"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // QString::arg writes a double with a decimal point whatever the locale, so the statement
        // receives 100.3 and not 100,3.
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = %1, ABATIMENTO = %2 WHERE "
                           "SEQUENCIAL_TITULO_RECEBER = 700")
                .arg(c.valorTitulo)
                .arg(c.abatimento));
        conexao->commit();
        Prepara(0, c.abrangencia);
        DadosDevolucaoInstrucao& d = tela->dados_devolucao;
        d.agrupado = c.agrupado;
        d.total_valor_icms_st = c.icms;
        d.total_desconto_2 = c.desconto2;
        d.total_desconto = c.desconto;
        tela->Edit_Instrucao->SetText(QStringLiteral("15"));
        QString complemento;
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [&](ui::Form&) {
            complemento = tela->Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->AsString();
            return int(ui::mrCancel);
        });
        Roda([&] {
            // Located by key, as the amounts were set on 700 only. The ASSERT leaves just the
            // lambda, not the test; the complement would then stay empty and fail the comparison
            // below.
            ASSERT_TRUE(tela->Q_Titulo.Locate(QStringLiteral("Chave"), 700));
            UserClick(*tela->b_adiciona);
        });
        EXPECT_EQ(complemento, QLatin1String(c.complemento));
    }
    FimDaDevolucao(false);
    EXPECT_EQ(Instrucoes(), 0) << "every detail dialog was cancelled";
}

TEST_F(InstrucaoDevolucao, ConfirmedInstructionsAreRelatedAndLeaveTheListWithoutATransaction) {
    QStringList depois;
    Prepara(0, 0);
    Roda([&] {
        tela->Edit_Instrucao->SetText(QStringLiteral("15"));
        tela->Q_Titulo.First();
        Detalhe(QString(), QStringLiteral("OBS"));
        UserClick(*tela->b_adiciona);
        UserClick(*tela->b_confirmar);
        depois = Chaves();
    });
    // Title 700 was instructed and is no longer offered, even though the pending rows were already
    // confirmed.
    EXPECT_EQ(depois, QStringList({"701"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 9"))
                  .toInt(),
              1);
    // No transaction was opened around the confirmation: each statement stood on its own, so a later
    // rollback of the connection takes nothing away.
    FimDaDevolucao(false);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO")).toInt(), 1);
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 9"))
            .toInt(),
        1);
    // The instructed title is also recorded in selection 5, and that row too survives the
    // rollback.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 700"))
                  .toInt(),
              1);
}

TEST_F(InstrucaoDevolucao, AFailedConfirmationKeepsTheRowsWrittenAndConfirmingAgainWritesEachOnce) {
    // The second instruction's key is taken.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (2)"));
    conexao->commit();
    Prepara(0, 0);
    QStringList primeira, segunda;
    int restantes = -1;
    Roda([&] {
        tela->Edit_Instrucao->SetText(QStringLiteral("15"));
        tela->DBGrid1->SelectedRows.SelectAll();
        Detalhe(QString(), QStringLiteral("OBS"));
        UserClick(*tela->b_adiciona);
        // Calls are cleared before each press of b_confirmar, so each list of texts belongs to one
        // attempt.
        dialogs.ClearCalls();
        UserClick(*tela->b_confirmar);
        primeira = dialogs.Texts();
        // The first row was written with key 1 and left the pending rows; the second met the
        // occupied key 2 and stays. The next press draws a new key and has only that row to write.
        restantes = tela->Q_Instrucao.RecordCount();
        dialogs.ClearCalls();
        UserClick(*tela->b_confirmar);
        segunda = dialogs.Texts();
    });
    EXPECT_FALSE(primeira.contains(QStringLiteral("Operação confirmada !")));
    EXPECT_EQ(restantes, 1) << "the row written stays written and leaves the list";
    EXPECT_EQ(segunda, QStringList({QStringLiteral("Operação confirmada !")}));
    // Nothing is left pending; each title is instructed and related to the return once.
    EXPECT_FALSE(conexao->inTransaction());
    FimDaDevolucao(false);
    // The planted row has no title and is filtered out. "2/2" means two instructions for two
    // different titles, so the repeated confirmation did not write the first one twice.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM "
                                   "VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IS NOT NULL"))
                  .toString(),
              QStringLiteral("2/2"));
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 9"))
            .toInt(),
        2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5")).toInt(), 2);
}

TEST_F(InstrucaoDevolucao, TheCloseCheckComparesTheIntegralTotalAndNoDeletesOnlyThisRun) {
    // An older instruction of the same order, 100.00.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                       "SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO) VALUES (1, 12, 701, '100,00')"));
    // Instruction 12 becomes one with a free text complement, so the dialog takes "800,00" as
    // typed instead of expecting a date.
    Sql(QStringLiteral("UPDATE VELDA_FIN.INSTRUCAO_COBRANCA SET COMPLEMENTO = 1, TIPO_COMPLEMENTO = 'C' WHERE "
                       "CODIGO_INSTRUCAO_COBRANCA = 12"));
    // The planted instruction holds key 1; starting the sequence at 10 keeps the one confirmed
    // below clear of it.
    Sql(QStringLiteral("DROP SEQUENCE VELDA_FIN.SQ_INSTRUCAO_TITULO"));
    Sql(QStringLiteral("CREATE SEQUENCE VELDA_FIN.SQ_INSTRUCAO_TITULO START WITH 10"));
    conexao->commit();
    Prepara(0, 1);
    // The order's instructions will add up to 800,00 from this run plus the older 100,00, that is
    // 900,00, which differs from 1.000,00 and makes the close ask.
    tela->dados_devolucao.total_desconto = 1000;
    QString pergunta;
    bool aberta = false;
    QStringList lista;
    Roda([&] {
        tela->Edit_Instrucao->SetText(QStringLiteral("12"));
        tela->Q_Titulo.First();
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
            UserType(*d.DBEdit_Complemento, QStringLiteral("800,00"));
            UserClick(*d.B_OK);
            return int(ui::mrNone);
        });
        UserClick(*tela->b_adiciona);
        UserClick(*tela->b_confirmar);
        // The answer must be waiting before FormClose is called, since the question is asked
        // inside it.
        dialogs.Answer(ui::mrNo);
        // Preset to caHide, so finding caNone afterwards proves that the close handler refused.
        // The catch lets the test read this value even if the refusal is also raised as an
        // exception.
        ui::TCloseAction acao = ui::caHide;
        try {
            tela->FormClose(*tela, acao);
        } catch (...) {
        }
        aberta = acao == ui::caNone;
        pergunta = dialogs.LastMessage()->text;
        // Title 700 is back in the list because answering "No" removed the instruction written in
        // this run.
        lista = Chaves();
        dialogs.Answer(ui::mrYes);  // closing again: the older 100,00 still differs
    });
    EXPECT_EQ(pergunta, QStringLiteral("Valor da Instrução (R$ 900,00) não confere com o Valor Total da Devolução (R$ "
                                       "1.000,00). Deseja Continuar!"));
    EXPECT_TRUE(aberta);
    EXPECT_EQ(lista, QStringList({"700", "701"}));
    // Recorded by the return: only the older instruction is stored.
    FimDaDevolucao(true);
    // The commit makes the deletion final: one row is left, and its key is 1, the older
    // instruction. The relation to the return went away with the deleted one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) || '/' || MIN(SEQUENCIAL_INSTRUCAO_RECEBER) FROM VELDA_FIN.INSTRUCAO_TITULO"))
                  .toString(),
              QStringLiteral("1/1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO")).toInt(), 0);
}

TEST_F(InstrucaoDevolucao, EqualTotalsCloseWithoutAQuestionAndThousandsAreRead) {
    // The stored complement has a thousands point and a decimal comma. It equals the 1234.56 below
    // only if the point is skipped and the comma is read as the decimal mark.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                       "SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO) VALUES (1, 12, 701, '1.234,56')"));
    conexao->commit();
    Prepara(0, 1);
    tela->dados_devolucao.total_desconto = 1234.56;
    bool aberta = true;
    Roda([&] {
        // No answer is queued and earlier calls are cleared, so the empty list of texts means that
        // closing asked nothing.
        dialogs.ClearCalls();
        ui::TCloseAction acao = ui::caHide;
        tela->FormClose(*tela, acao);
        aberta = acao == ui::caNone;
    });
    EXPECT_FALSE(aberta);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    FimDaDevolucao(true);
    EXPECT_EQ(Instrucoes(), 1) << "the order's instruction stays";
}

}  // namespace
