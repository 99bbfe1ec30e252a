// The header fields of the return order entry as the user works them: typing a code and leaving its
// edit, F3 and the lookup beside each edit, the keys of the client and species edits, the delivery
// date, the discounts tab and the client situation panel.

#include <QStringList>
#include <functional>
#include <vector>

#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "sales/notes/tests/returns/DevolucaoTeste.h"

namespace {

using ui::testing::PressKey;
using ui::testing::UserClick;
using ui::testing::UserFocus;
using ui::testing::UserType;

// What a lookup offered: its column titles, its rows (values joined by "|"), the search column and
// operator it started with.
struct Oferta {
    // Filled by CabecalhoTeste::Responde while the lookup is open. Values are taken with AsString,
    // so they are compared without display formats.
    QStringList colunas;
    QStringList linhas;
    QString coluna, operador;
};

// Fixture for the header of the return order entry. It puts its own lookup form behind the global
// F_PesquisaGlobal2, opens the entry through NaTela and acts on it with simulated focus, typing
// and keys. Responde scripts the lookup that the next action opens. What the tests need is copied
// into locals during the modal run and compared after it, and Reabre prepares a fresh entry when a
// test loops over cases.
class CabecalhoTeste : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal2>();
        // The former global is kept so that TearDown can put it back. The lookups opened by the
        // screen must use the fixture's form, because Responde reads the rows and combo boxes from
        // it.
        anterior = F_PesquisaGlobal2;
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        // The order matters: the base finishes first, then the global goes back to its former
        // value, and last the lookup form is destroyed. Destroying it earlier would leave the
        // global pointing at a dead form.
        DevolucaoTeste::TearDown();
        F_PesquisaGlobal2 = anterior;
        pesquisa.reset();
    }
    // Opens the entry on a new order (or shows order 500 with viewing), runs age inside it and
    // leaves without saving. The messages seen inside are kept in `vistas`.
    void NaTela(const std::function<void()>& age, bool existente = false) {
        // The entry is created first but shown at the end, by NovoRegistro or AlteraRegistro,
        // after its script has been registered. Inside the script the order is: drop earlier
        // calls, act, copy the messages, leave.
        CriaTela();
        dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form&) {
            // Drops whatever was recorded while the screen opened, so that the copies below hold
            // what age caused.
            dialogs.ClearCalls();
            age();
            // Copied before the exit click, so a question about unsaved changes does not count as
            // a message of the test.
            vistas = dialogs.CallsOf(ui::DialogKind::MessageDlg);
            textos = dialogs.Texts();
            // Skipped when age has already closed the screen.
            if (tela->Visible() && tela->ModalResult() == ui::mrNone) {
                // Leaving with changes asks whether to save, and No discards them. The answer is
                // queued just when there is something to save, so that none is left over for a
                // later dialog.
                if (Pedido().UpdatesPending() || RegistroAlterado(&Pedido())) dialogs.Answer(ui::mrNo);
                UserClick(*tela->B_Sair);
            }
            return ui::mrNone;
        });
        if (existente)
            tela->AlteraRegistro(&Pedido());
        else
            tela->NovoRegistro(&Pedido());
    }
    // The next screen on a fresh opening of the returned order.
    void Reabre() {
        // The old screen goes first, since AbrePedido reopens the order it was working on. Tests
        // that loop call this at the end of each round, after changing rows that the next screen
        // must read.
        tela.reset();
        assistente->AbrePedido(500);
    }
    // Types over the edit's text and leaves it for the company edit, as the user would.
    void DigitaESai(ui::DBEdit* edit, const QString& texto) {
        // Selecting the whole text makes the typing replace it. The final focus change is what
        // runs the field's leaving step, which may refuse and take the focus back or send it to
        // another edit. Callers read ActiveControl afterwards to see which.
        UserFocus(*edit);
        edit->SelectAll();
        UserType(*edit, texto);
        UserFocus(*tela->DBEdit2);
    }
    // Empties a refused edit, so that the user may leave it.
    void Desiste(ui::DBEdit* edit) {
        // A refused code keeps the focus in its edit, and the exit click would run the same check
        // again. Backspace over the full selection empties the edit, after which the focus can
        // move on.
        edit->SelectAll();
        PressKey(*edit, Qt::Key_Backspace);
        UserFocus(*tela->DBEdit2);
    }
    // Every message seen inside the screen, errors reaching the application's handler included.
    QStringList Textos() const { return textos; }
    // Answers the next lookup: records what it offers and picks the row at escolha (0-based), or
    // cancels with -1.
    void Responde(Oferta& oferta, int escolha) {
        // oferta is captured by reference and filled when the lookup opens, so it must still exist
        // then. The callers declare it outside NaTela. One call answers one lookup, and it has to
        // come before the click or key that opens it.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [this, &oferta, escolha](ui::Form&) {
            data::Query& q = *pesquisa->Query;
            oferta.colunas = q.GetFieldNames();
            // Makes the record describe this lookup alone if the same Oferta is used again.
            oferta.linhas.clear();
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList valores;
                for (int i = 0; i < q.FieldCount(); ++i) valores << q.Fields(i)->AsString();
                oferta.linhas << valores.join(QLatin1Char('|'));
            }
            // Read before any row is chosen, so these are the settings the lookup opened with.
            oferta.coluna = pesquisa->ComboBox1->Text();
            oferta.operador = pesquisa->ComboBox2->Text();
            // Cancelling returns before the cursor is repositioned. The casts to int give both
            // return statements the same type, which the lambda's deduced return type requires.
            if (escolha < 0) return int(ui::mrCancel);
            // The walk above ended past the last row, so the cursor goes back to the start and
            // then forward by escolha rows.
            q.First();
            q.MoveBy(escolha);
            return int(ui::mrOk);
        });
    }

    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    // The global lookup form as it was before SetUp.
    TF_PesquisaGlobal2* anterior = nullptr;
    // Copies of the message dialogs and texts of the latest NaTela run. They are assigned after
    // age returns, so they are meant to be read after NaTela.
    std::vector<ui::DialogCall> vistas;
    QStringList textos;
};

}  // namespace

TEST_F(CabecalhoTeste, ByTeamAnAgentOutsideTheUsersTeamsIsRefusedWithAWarning) {
    // E switches the entry to filtering by sales team. The user belongs to team 1, but agent 300
    // is not yet a member, which causes the refusal.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.EQUIPE_VENDA VALUES (1, 10, 'EQUIPE NORTE')"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USUARIO) VALUES (1, 'VENDAS1')"));
    Sql(QStringLiteral("COMMIT"));
    QString representante, nome, forma;
    bool ficou = false;
    NaTela([&] {
        DigitaESai(tela->DBEdit1, QStringLiteral("300"));
        // Still empty after the refusal. The second half is appended further down, so the final
        // "/30" proves both steps: nothing stored at first, then internal code 30 for the typed
        // entity code 300.
        representante = Campo("CODIGO_REPRESENTANTE")->AsString();
        ficou = tela->ActiveControl() == tela->DBEdit1;
        // A member of the user's team is taken.
        Sql(QStringLiteral(
            "INSERT INTO VELDA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_ENTIDADE) VALUES (1, 300)"));
        // The edit still contains 300, so leaving it again is enough to repeat the check, now with
        // the membership in place.
        UserFocus(*tela->DBEdit2);
        nome = Campo("NOME_FANTASIA_REPRESENTANTE")->AsString();
        representante += QStringLiteral("/") + Campo("CODIGO_REPRESENTANTE")->AsString();
        forma = Campo("FORMA_PEDIDO")->AsString();
    });
    // One text for both attempts: the accepted one is silent.
    EXPECT_EQ(Textos().size(), 1);
    // ASSERT and not EXPECT, because the next lines index the first element.
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(
        vistas[0].text,
        QStringLiteral(
            "Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda informada !"));
    EXPECT_EQ(vistas[0].type, ui::mtWarning);
    EXPECT_TRUE(ficou);  // the user is no agent: back to the agent edit
    EXPECT_EQ(representante, QStringLiteral("/30"));
    EXPECT_EQ(nome, QStringLiteral("JOAO"));
    EXPECT_EQ(forma, QStringLiteral("N"));  // the agent's default sale form
}

// Each leaving check that refuses: its message and kind, the focus kept in the edit and nothing of
// the step stored.
TEST_F(CabecalhoTeste, ALeavingCheckThatFailsShowsItsMessageAndStoresNothing) {
    struct Caso {
        const char* nome;
        QStringList linhas;                       // set-up of the case
        // Functions rather than values: the screen does not exist until NaTela creates it, so the
        // edits and fields are looked up when the case runs.
        std::function<void()> antes;              // what the user did first
        std::function<ui::DBEdit*()> edit;        // where the code is typed
        QString codigo;
        QString mensagem;
        ui::TMsgDlgType tipo;
        const char* campo;  // what the refused step would have filled
    };
    // Sets the field directly, which supplies the agent without going through the agent edit.
    auto agente = [this] { Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30); };
    // Goes through the client edit, so the client's own leaving step also fills whatever it
    // derives, such as the payment condition.
    auto cliente = [this] {
        Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
        DigitaESai(tela->DBEdit4, QStringLiteral("400"));
    };
    // Each case breaks one rule. For the blocked client, the row of October has type D and the
    // later one of November type B, and the later one decides. The two species cases show which
    // list applies: once the client has species 3 of its own, the agent's species 2 is refused.
    // Without such a row the agent's list counts, and species 3 is refused because the agent does
    // not have it.
    const Caso casos[] = {
        {"blocked client (last row blocks)",
         {QStringLiteral("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, "
                         "DATA, TIPO) VALUES (1, 40, DATE '2026-10-01', 'D')"),
          QStringLiteral("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, "
                         "DATA, TIPO) VALUES (2, 40, DATE '2026-11-01', 'B')")},
         [this] { Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30); },
         [this] { return tela->DBEdit4; },
         QStringLiteral("400"),
         QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
         ui::mtError,
         "CODIGO_CLIENTE"},
        {"client of another agent",
         {QStringLiteral("DELETE FROM VELDA_FIN.CLIENTE_REPRESENTANTE")},
         [this] { Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30); },
         [this] { return tela->DBEdit4; },
         QStringLiteral("400"),
         QStringLiteral("Esse Cliente não é desse Representante!"),
         ui::mtError,
         "CODIGO_CLIENTE"},
        {"category of neither the agent nor the client",
         {QStringLiteral("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES "
                         "(6, 'BONIFICACAO')")},
         cliente,
         [this] { return tela->DBEdit3; },
         QStringLiteral("6"),
         QStringLiteral("Essa Categoria não pertence a este Cliente ou Representante!"),
         ui::mtWarning,
         "DESCRICAO_CATEGORIA"},
        {"price table of another agent",
         {QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, "
                         "CODIGO_EMPRESA, DESCRICAO) VALUES (12, 102, 1, 'TABELA RJ')")},
         agente,
         [this] { return tela->DBEdit5; },
         QStringLiteral("102"),
         QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"),
         ui::mtError,
         "DESCRICAO_TABELA_PRECO"},
        {"condition not allowed for the client's situation",
         {QStringLiteral("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (22, 60, '60 DIAS')")},
         cliente,
         [this] { return tela->DBEdit6; },
         QStringLiteral("60"),
         QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"),
         ui::mtError,
         "DESCRICAO_CONDICAO_PAGAMENTO"},
        {"species not the client's, when the client has its own",
         {QStringLiteral("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
                         "(3, 'CARTEIRA', 'CA')"),
          QStringLiteral("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE) "
                         "VALUES (3, 40)")},
         cliente,
         [this] { return tela->DBEdit11; },
         QStringLiteral("2"),
         QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"),
         ui::mtError,
         "DESCRICAO_ESPECIE_COBRANCA"},
        {"species not the agent's",
         {QStringLiteral("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
                         "(3, 'CARTEIRA', 'CA')")},
         cliente,
         [this] { return tela->DBEdit11; },
         QStringLiteral("3"),
         QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"),
         ui::mtError,
         "DESCRICAO_ESPECIE_COBRANCA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows must be in place before the screen opens and the code is typed.
        for (const QString& l : c.linhas) Sql(l);
        Sql(QStringLiteral("COMMIT"));
        QStringList antes, depois;
        QString guardadoAntes, guardado;
        std::vector<ui::DialogCall> recusa;
        bool ficou = false;
        NaTela([&] {
            // Prepares the case and keeps its messages apart. They must be empty, otherwise the
            // refusal checked later could come from the preparation.
            c.antes();
            antes = dialogs.Texts();
            // The field may already have a value. In the condition case, leaving the client has
            // already taken the single allowed condition, so the test compares with this value and
            // does not expect an empty field.
            guardadoAntes = Campo(c.campo)->AsString();
            dialogs.ClearCalls();
            DigitaESai(c.edit(), c.codigo);
            recusa = dialogs.CallsOf(ui::DialogKind::MessageDlg);
            // Takes all recorded texts and not just message dialogs, so an error reported in
            // another way would show up in the comparison.
            depois = dialogs.Texts();
            // DigitaESai asked for the company edit; finding the typed edit active shows that the
            // check took the focus back.
            ficou = tela->ActiveControl() == c.edit();
            guardado = Campo(c.campo)->AsString();
            // Without this the refused code would still be in the edit when NaTela clicks the exit
            // button.
            Desiste(c.edit());
        });
        EXPECT_TRUE(antes.isEmpty()) << antes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(depois, QStringList{c.mensagem});
        ASSERT_EQ(recusa.size(), 1u);
        EXPECT_EQ(recusa[0].text, c.mensagem);
        EXPECT_EQ(recusa[0].type, c.tipo);
        EXPECT_TRUE(ficou);
        // The refused step changed nothing, whether the field was empty or filled before.
        EXPECT_EQ(guardado, guardadoAntes);
        // Undo the case's rows for the next one.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE"));
        // The client's link to species 3 is removed before the species itself, and the species
        // must go because the last case inserts it again.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 3"));
        // Deleting and inserting restores the link between client 40 and agent 30 whether or not
        // the case removed it. The category, table and condition added by other cases stay, since
        // each is inserted by a single case.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CLIENTE_REPRESENTANTE"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (40, 30)"));
        Sql(QStringLiteral("COMMIT"));
        Reabre();
    }
}

TEST_F(CabecalhoTeste, LeavingTheClientFillsItAndTakesTheOnlyAllowedCondition) {
    struct Caso {
        const char* nome;
        // Whether a second condition is allowed for the client's situation.
        bool segunda;
        QString condicao;
    };
    for (const Caso& c :
         {Caso{"one condition", false, QStringLiteral("28 28 DIAS")}, Caso{"two conditions", true, QStringLiteral(" ")}}) {
        SCOPED_TRACE(c.nome);
        // With condition 22 also linked to situation 1, the client has two allowed conditions and
        // the screen must not pick one. The expected " " is two empty fields joined by a blank.
        if (c.segunda) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (22, 1, 'A VISTA')"));
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
                               "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (22, 1)"));
            Sql(QStringLiteral("COMMIT"));
        }
        QString condicao, cliente;
        bool foco = false;
        NaTela([&] {
            Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
            DigitaESai(tela->DBEdit4, QStringLiteral("400"));
            // Code and description are read together, which catches a step that fills one and not
            // the other.
            condicao = Campo("CODIGO_CONDICAO_PAGAMENTO")->AsString() + QStringLiteral(" ") +
                       Campo("DESCRICAO_CONDICAO_PAGAMENTO")->AsString();
            cliente = Campo("CODIGO_CLIENTE")->AsString() + QStringLiteral(" ") +
                      Campo("NOME_FANTASIA_CLIENTE")->AsString();
            // No sections: on to the category.
            foco = tela->ActiveControl() == tela->DBEdit3;
        });
        EXPECT_EQ(condicao, c.condicao);
        // The typed 400 is the entity code, and the field stores the client code 40.
        EXPECT_EQ(cliente, QStringLiteral("40 BOM PRECO"));
        EXPECT_TRUE(foco);
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
        Reabre();
    }
}

TEST_F(CabecalhoTeste, AClientWithSectionsGetsNoTableWithoutSectionsItsOwnAndTheTableLocks) {
    // The section exists for all cases, but only the last one links it to the client.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.SECAO_COMERCIAL VALUES (70, 'ACOUGUE')"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, "
                       "DESCRICAO) VALUES (13, 103, 1, 'TABELA ACOUGUE')"));
    struct Caso {
        const char* nome;
        QStringList linhas;
        QString tabela;
        // Whether the table edit and its button are open, and whether the section panel is
        // expected.
        bool tabelaLivre, secoes;
    };
    // The cases build on each other, because their rows are not undone. The one that adds the
    // client's section is last for that reason: moved up, it would give the following cases a
    // section too.
    const Caso casos[] = {
        {"own table, no sections",
         {QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 11")},
         QStringLiteral("101 TABELA SP"), false, false},
        {"neither own table nor sections",
         {QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = NULL")},
         QStringLiteral(" "), true, false},
        // The sections decide the table: none by default, and the table edit stays closed.
        {"own table and a section",
         {QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 11"),
          QStringLiteral("INSERT INTO VELDA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE, "
                         "SEQUENCIAL_TABELA_PRECO) VALUES (70, 40, 13)")},
         QStringLiteral(" "), false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& l : c.linhas) Sql(l);
        Sql(QStringLiteral("COMMIT"));
        QString tabela, secao;
        bool tabelaLivre = false, botaoLivre = false, painel = false, focoSecao = false;
        NaTela([&] {
            Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
            DigitaESai(tela->DBEdit4, QStringLiteral("400"));
            // Read before a section is typed, so this is the table that the client alone brings.
            // For a client with sections it must be empty, even though its own table 11 is set.
            tabela = Campo("NUMERO_TABELA")->AsString() + QStringLiteral(" ") +
                     Campo("DESCRICAO_TABELA_PRECO")->AsString();
            tabelaLivre = tela->DBEdit5->Enabled();
            botaoLivre = tela->B_TabelaPreco->Enabled();
            painel = tela->pnlSecao->Visible();
            // A client with sections is sent to the section edit instead of the category edit.
            focoSecao = tela->ActiveControl() == tela->DBEdit9;
            if (c.secoes) {
                // The section brings its description and the table the client has in it.
                DigitaESai(tela->DBEdit9, QStringLiteral("70"));
                secao = Campo("DESCRICAO_SECAO_COMERCIAL")->AsString() + QStringLiteral(" ") +
                        Campo("NUMERO_TABELA")->AsString() + QStringLiteral(" ") +
                        Campo("DESCRICAO_TABELA_PRECO")->AsString();
            }
        });
        EXPECT_EQ(tabela, c.tabela);
        EXPECT_EQ(tabelaLivre, c.tabelaLivre);
        // The lookup button follows the edit, so a closed table cannot be changed through the
        // lookup either.
        EXPECT_EQ(botaoLivre, c.tabelaLivre);
        EXPECT_EQ(painel, c.secoes);
        EXPECT_EQ(focoSecao, c.secoes);
        if (c.secoes) {
            EXPECT_EQ(secao, QStringLiteral("ACOUGUE 103 TABELA ACOUGUE"));
        }
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
        Reabre();
    }
}

TEST_F(CabecalhoTeste, ARegionNotTheUsersIsClearedWithoutAWordUnlessTheUserSeesEveryOrder) {
    // Region 8 exists but is not linked to the user, who has region 7. The flag VISUALIZAR_PEDIDOS
    // is 0, so the link is required.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (8, 'INTERIOR')"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (7, 'VENDAS1')"));
    Sql(QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS) "
                       "VALUES (1, 'VENDEDOR', 'VENDAS1', 0)"));
    Sql(QStringLiteral("COMMIT"));
    QString outra, propria;
    bool focoFicou = false;
    NaTela([&] {
        DigitaESai(tela->DBEdit7, QStringLiteral("8"));
        outra = Campo("REGIAO_VENDA")->AsString();
        focoFicou = tela->ActiveControl() == tela->DBEdit7;
        // Starts the second attempt from an empty edit, so that its result does not depend on what
        // the refusal left there.
        tela->DBEdit7->SetText(QString());
        DigitaESai(tela->DBEdit7, QStringLiteral("7"));
        propria = Campo("REGIAO_VENDA")->AsString();
    });
    EXPECT_EQ(outra, QString());
    // The refusal is visible in the focus alone, since no message is expected.
    EXPECT_TRUE(focoFicou);
    EXPECT_EQ(propria, QStringLiteral("GRANDE SP"));
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();

    // With the flag set, the same region 8 without a link is accepted and the focus moves on.
    Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1"));
    Sql(QStringLiteral("COMMIT"));
    // The second part works on a new screen, opened after the flag has changed.
    Reabre();
    NaTela([&] {
        DigitaESai(tela->DBEdit7, QStringLiteral("8"));
        outra = Campo("REGIAO_VENDA")->AsString();
        focoFicou = tela->ActiveControl() == tela->DBEdit7;
    });
    EXPECT_EQ(outra, QStringLiteral("INTERIOR"));
    EXPECT_FALSE(focoFicou);
}

// An order shown unchanged: leaving its edits checks only the company, the region and the payment
// condition.
TEST_F(CabecalhoTeste, AnUnchangedOrderIsCheckedOnlyByCompanyRegionAndCondition) {
    // The returned order's client is now blocked and its condition no longer allowed.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, "
                       "DATA, TIPO) VALUES (1, 40, DATE '2026-11-01', 'B')"));
    // Removes the allowed conditions of every situation, so the condition the order already has is
    // no longer permitted.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.CONDICAO_SITUACAO"));
    // The flag lets the user see all orders, so the region cannot be the cause of a message.
    Sql(QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS) "
                       "VALUES (1, 'VENDEDOR', 'VENDAS1', 1)"));
    Sql(QStringLiteral("COMMIT"));
    QStringList antes;
    NaTela(
        [&] {
            // Focusing one edit leaves the previous one, so this walk runs the leaving step of
            // each edit without typing anything. The focus change after the loop leaves the last
            // of them.
            for (ui::DBEdit* e : {tela->DBEdit1, tela->DBEdit4, tela->DBEdit3, tela->DBEdit5, tela->DBEdit11})
                UserFocus(*e);
            UserFocus(*tela->DBEdit2);
            antes = Textos();
            dialogs.ClearCalls();
            // Entering the condition edit and leaving it is enough to have the stored condition
            // checked; its text is not touched.
            UserFocus(*tela->DBEdit6);
            UserFocus(*tela->DBEdit2);
        },
        true);
    EXPECT_TRUE(antes.isEmpty()) << antes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!")});
}

TEST_F(CabecalhoTeste, TheClientPanelShowsLimitDebitAndTheBalanceLeft) {
    // An open title of 1.500,00, a settled one, a cheque of 500,00 and another open order of 1.000,00.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                       "CODIGO_CLIENTE, VALOR) VALUES (1, 1, 40, 1500)"));
    // The settlement date marks this title as paid, so its 900 must not appear in the debit.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                       "CODIGO_CLIENTE, VALOR, DATA_BAIXA) VALUES (2, 1, 40, 900, DATE '2026-12-01')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, "
                       "CODIGO_CLIENTE, VALOR) VALUES (1, 1, 40, 500)"));
    // The other open order takes part through its items: the item below has 10 units at 100, which
    // makes 1.000,00.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                       "SITUACAO) VALUES (501, 1, 40, 'A')"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, VALOR_UNITARIO) VALUES (9, 501, 900, 10, 100)"));
    Sql(QStringLiteral("COMMIT"));
    QStringList painel;
    NaTela([&] {
        Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
        DigitaESai(tela->DBEdit4, QStringLiteral("400"));
        // The panel is filled by leaving the client edit, so the captions are read after that
        // step.
        painel << tela->gbSituacaoCliente->Caption() << tela->lbLimitePedido->Caption()
               << tela->lbLimiteCredito->Caption() << tela->lbDebito->Caption() << tela->lbSaldo->Caption();
    });
    // The debit is 1500 + 500 = 2000, without the open order. The balance takes both from the
    // credit limit: 10000 - 2000 - 1000 = 7000.
    EXPECT_EQ(painel, QStringList({QStringLiteral("NORMAL"), QStringLiteral("Limite p/ Pedido 2.500,00"),
                                   QStringLiteral("Limite Crédito 10.000,00"),
                                   QStringLiteral("Débito 2.000,00"), QStringLiteral("Saldo 7.000,00")}));
}

// F3 in each code edit opens its lookup on the rows the field allows; the chosen row fills the code
// and the edit's leaving step fills the rest.
TEST_F(CabecalhoTeste, EachLookupOffersTheFieldsRowsAndTheChoiceRunsTheLeavingStep) {
    // For each lookup there is at least one row that must be left out, so a missing filter shows
    // as an extra line in the offer.
    const char* linhas[] = {
        "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (12, 'VELDA NORDESTE')",
        "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'VELDA SUL')",
        "INSERT INTO VELDA.USUARIO_EMPRESA VALUES ('VENDAS1', 1)",
        "INSERT INTO VELDA.USUARIO_EMPRESA VALUES ('VENDAS1', 12)",
        "INSERT INTO VELDA.USUARIO_EMPRESA VALUES ('OUTRO', 3)",
        // Agent 31 (entity 310), a client 41 (entity 410) of agent 31 only.
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA) VALUES "
        "(5, 310, 'MARIA VENDAS', 'MARIA')",
        "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (31, 5, "
        "'MARIA')",
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ) "
        "VALUES (6, 410, 'ARMAZEM CENTRAL LTDA', 'ARMAZEM', '11222333000181')",
        "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (41, 6, 1)",
        "INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (41, 31)",
        // A second client of agent 30, to see the order by trade name.
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ) "
        "VALUES (7, 420, 'ATACADO ALFA SA', 'ALFA', '33444555000100')",
        "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (42, 7, 1)",
        "INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (42, 30)",
        // Regions: 7 is the user's, 8 not.
        "INSERT INTO VELDA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (8, 'INTERIOR')",
        "INSERT INTO VELDA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (7, 'VENDAS1')",
        "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS) VALUES (1, "
        "'VENDEDOR', 'VENDAS1', 0)",
        // Price tables of agent 30: 101, a cancelled one and one of agent 31.
        "INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO, "
        "CANCELADO) VALUES (12, 102, 1, 'TABELA VELHA', 1)",
        "INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (12, 30)",
        "INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO) "
        "VALUES (13, 103, 1, 'TABELA MARIA')",
        "INSERT INTO VELDA_VEN.TABELA_PRECO_REPRESENTANTE VALUES (13, 31)",
        // Conditions: 28 for situation 1, 60 for another situation.
        "INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (22, 60, '60 DIAS')",
        "INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) "
        "VALUES (22, 2)",
        // Species of agent 30: 2 (CO) and 4 (AV); 5 (CH) is agent 31's.
        "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (4, 'DINHEIRO', "
        "'AV')",
        "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (4, 30)",
        "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (5, 'CHEQUE', 'CH')",
        "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (5, 31)",
        "COMMIT",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));

    struct Caso {
        const char* nome;
        // May also set the header field that the lookup filters by, so it is called once per case
        // and the result is kept.
        std::function<ui::DBEdit*()> edit;
        QStringList colunas;
        QStringList linhas;
        QString coluna, operador;
        int escolha;
        QStringList campos;    // header columns after the choice
        QString esperado;      // their values joined by " "
        bool ficaNoEdit = true;  // the client goes on to the category
    };
    // The offered texts may differ from what is stored. The company list shows "(12) VELDA
    // NORDESTE", while the header receives the plain name, so the value comes from the leaving
    // step and not from the lookup row. Company 3 belongs to another user and is not offered.
    const Caso casos[] = {
        {"company: the user's companies",
         [this] { return tela->DBEdit2; },
         {QStringLiteral("Código Empresa"), QStringLiteral("Razão Social")},
         {QStringLiteral("1|(01) VELDA ALIMENTOS"), QStringLiteral("12|(12) VELDA NORDESTE")},
         QStringLiteral("Razão Social"), QStringLiteral("Contendo"), 1,
         {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL")},
         QStringLiteral("12 VELDA NORDESTE")},
        {"region: the user's regions",
         [this] { return tela->DBEdit7; },
         {QStringLiteral("Código"), QStringLiteral("Nome")},
         {QStringLiteral("7|GRANDE SP")},
         QStringLiteral("Nome"), QStringLiteral("Contendo"), 0,
         {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("REGIAO_VENDA")},
         QStringLiteral("7 GRANDE SP")},
        {"client: the clients of the order's agent, by trade name",
         [this] {
             // The client lookup depends on the order's agent. With agent 30 it offers 420 and 400
             // and leaves out 410, which belongs to agent 31. ALFA sorts before BOM PRECO, so
             // choice 1 is entity 400, client 40.
             Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
             return tela->DBEdit4;
         },
         {QStringLiteral("Código"), QStringLiteral("Fantasia"), QStringLiteral("Razão Social"), QStringLiteral("CNPJ")},
         {QStringLiteral("420|ALFA|ATACADO ALFA SA|33444555000100"),
          QStringLiteral("400|BOM PRECO|MERCADO BOM PRECO LTDA|61585865000151")},
         QStringLiteral("Fantasia"), QStringLiteral("Contendo"), 1,
         {QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
          QStringLiteral("NOME_FANTASIA_CLIENTE")},
         QStringLiteral("400 40 BOM PRECO"), false},
        {"price table: the agent's tables not cancelled",
         [this] {
             // Of the three tables, 102 is cancelled and 103 is linked to agent 31, which leaves
             // 101.
             Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
             return tela->DBEdit5;
         },
         {QStringLiteral("Descrição"), QStringLiteral("Número")},
         {QStringLiteral("TABELA SP|101")},
         QStringLiteral("Descrição"), QStringLiteral("Contendo"), 0,
         {QStringLiteral("NUMERO_TABELA"), QStringLiteral("DESCRICAO_TABELA_PRECO")},
         QStringLiteral("101 TABELA SP")},
        {"condition: the conditions of the client's situation",
         [this] {
             // The condition lookup follows the client's situation, so the client is set here and
             // not the agent. Condition 60 is linked to situation 2 and does not appear.
             Campo("CODIGO_CLIENTE")->SetAsInteger(40);
             return tela->DBEdit6;
         },
         {QStringLiteral("Descrição"), QStringLiteral("Código")},
         {QStringLiteral("28 DIAS|28")},
         QStringLiteral("Descrição"), QStringLiteral("Contendo"), 0,
         {QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO")},
         QStringLiteral("28 28 DIAS")},
        {"species: the agent's, with their kinds",
         [this] {
             // Species 5 belongs to agent 31. The kind is offered as words: CO reads Cobrança and
             // AV reads À Vista.
             Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
             return tela->DBEdit11;
         },
         {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Tipo")},
         {QStringLiteral("BOLETO|2|Cobrança"), QStringLiteral("DINHEIRO|4|À Vista")},
         QStringLiteral("Descrição"), QStringLiteral("Contendo"), 1,
         {QStringLiteral("ID_ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")},
         QStringLiteral("4 DINHEIRO")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Oferta oferta;
        QString obtido;
        bool foco = false;
        NaTela([&] {
            ui::DBEdit* edit = c.edit();
            // Registered before F3 is pressed, because the key opens the lookup at once.
            Responde(oferta, c.escolha);
            UserFocus(*edit);
            PressKey(*edit, Qt::Key_F3);
            QStringList valores;
            // The temporary made by toLatin1 lives to the end of the full expression, which covers
            // the call to Campo.
            for (const QString& campo : c.campos) valores << Campo(campo.toLatin1().constData())->AsString();
            obtido = valores.join(QLatin1Char(' '));
            // Most fields keep the focus after the choice; the client is the case that expects it
            // to have moved on.
            foco = tela->ActiveControl() == edit;
        });
        EXPECT_EQ(oferta.colunas, c.colunas);
        EXPECT_EQ(oferta.linhas, c.linhas);
        EXPECT_EQ(oferta.coluna, c.coluna);
        EXPECT_EQ(oferta.operador, c.operador);
        EXPECT_EQ(obtido, c.esperado);
        EXPECT_EQ(foco, c.ficaNoEdit);
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
        // No script is left, so F3 did open the lookup.
        EXPECT_EQ(dialogs.Pending(), 0);
        Reabre();
    }
}

// The lookups of the team mode: the user's teams, the members of the header's team, and F3 off with
// the lookup button.
TEST_F(CabecalhoTeste, ByTeamTheLookupsOfferTheUsersTeamsAndTheirMembers) {
    // Teams 1 and 2 are the user's, each with one agent, and team 3 belongs to another user. This
    // separates three offers: the user's teams, the members of one team, and the members of both.
    const char* linhas[] = {
        "UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'",
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA VALUES (1, 10, 'NORTE')",
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA VALUES (2, 20, 'LESTE')",
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA VALUES (3, 30, 'CENTRO')",
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USUARIO) VALUES (1, 'VENDAS1')",
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USUARIO) VALUES (2, 'VENDAS1')",
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USUARIO) VALUES (3, 'OUTRO')",
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA) VALUES "
        "(5, 310, 'MARIA VENDAS', 'MARIA')",
        "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (31, 5, "
        "'MARIA')",
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_ENTIDADE) VALUES (1, 300)",
        "INSERT INTO VELDA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_ENTIDADE) VALUES (2, 310)",
        "COMMIT",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    Oferta equipes, todos, daEquipe;
    QString equipe, agente;
    bool semF3 = false;
    NaTela([&] {
        Responde(equipes, 1);  // NORTE, after LESTE by description
        UserFocus(*tela->dbEquipeVenda);
        PressKey(*tela->dbEquipeVenda, Qt::Key_F3);
        // Code, description and internal id together show that the choice filled the whole team,
        // not just the typed code.
        equipe = Campo("CODIGO_EQUIPE_VENDA")->AsString() + QStringLiteral(" ") +
                 Campo("DESCRICAO_EQUIPE_VENDA")->AsString() + QStringLiteral(" ") +
                 Campo("ID_EQUIPE_VENDA")->AsString();
        // The header now has team NORTE, so its single member is expected and MARIA of team LESTE
        // is not.
        Responde(daEquipe, 0);
        UserClick(*tela->b_representante);
        agente = Campo("CODIGO_ENTIDADE_REPRESENTANTE")->AsString() + QStringLiteral(" ") +
                 Campo("CODIGO_REPRESENTANTE")->AsString() + QStringLiteral(" ") +
                 Campo("NOME_FANTASIA_REPRESENTANTE")->AsString();
        // Without a team, the members of every team of the user.
        Campo("CODIGO_EQUIPE_VENDA")->Clear();
        // Cancelled on purpose: this lookup is opened just to record its rows.
        Responde(todos, -1);
        UserClick(*tela->b_representante);
        // The team's lookup button off: F3 does nothing.
        tela->b_EquipeVenda->SetEnabled(false);
        UserFocus(*tela->dbEquipeVenda);
        // No lookup is scripted at this point, so the number of recorded calls is compared before
        // and after the key.
        const int antes = int(dialogs.Calls().size());
        PressKey(*tela->dbEquipeVenda, Qt::Key_F3);
        semF3 = int(dialogs.Calls().size()) == antes;
    });
    EXPECT_EQ(equipes.colunas, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
    // LESTE comes before NORTE by description although its code is higher, and CENTRO is missing
    // because its user is another one.
    EXPECT_EQ(equipes.linhas, (QStringList{QStringLiteral("20|LESTE"), QStringLiteral("10|NORTE")}));
    EXPECT_EQ(equipes.coluna, QStringLiteral("Descrição"));
    EXPECT_EQ(equipe, QStringLiteral("10 NORTE 1"));
    EXPECT_EQ(daEquipe.colunas, (QStringList{QStringLiteral("Código"), QStringLiteral("Nome Fantasia")}));
    EXPECT_EQ(daEquipe.linhas, QStringList{QStringLiteral("300|JOAO")});
    EXPECT_EQ(agente, QStringLiteral("300 30 JOAO"));
    // With the team code cleared, the members of teams 1 and 2 are offered together.
    EXPECT_EQ(todos.linhas, (QStringList{QStringLiteral("300|JOAO"), QStringLiteral("310|MARIA")}));
    EXPECT_TRUE(semF3);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

// By region: the agents of the header's region and the clients of that agent in that region.
TEST_F(CabecalhoTeste, ByRegionTheLookupsOfferTheRegionsAgentsAndTheirClientsThere) {
    // R switches the entry to filtering by region. Each region has one agent, and agent 30 also
    // gets a client in region 8, so the client list can be tested for the region and not just for
    // the agent.
    const char* linhas[] = {
        "UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'",
        "INSERT INTO VELDA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (8, 'INTERIOR')",
        "INSERT INTO VELDA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (7, 'VENDAS1')",
        "INSERT INTO VELDA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (8, 'OUTRO')",
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA) VALUES "
        "(5, 310, 'MARIA VENDAS', 'MARIA')",
        "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (31, 5, "
        "'MARIA')",
        "INSERT INTO VELDA_FIN.REGIAO_REPRESENTANTE VALUES (7, 300)",
        "INSERT INTO VELDA_FIN.REGIAO_REPRESENTANTE VALUES (8, 310)",
        // A client of agent 30 in region 8: not offered for region 7.
        "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA) VALUES "
        "(7, 420, 'ATACADO ALFA SA', 'ALFA')",
        "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, SEQUENCIAL_REGIAO_VENDA) VALUES (42, 7, 8)",
        "INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (42, 30)",
        "COMMIT",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    Oferta agentes, outraRegiao, clientes;
    QString agente;
    NaTela([&] {
        // Region 8 has agent 310, so an empty offer here comes from the user's missing link and
        // not from a lack of agents.
        Campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(8);
        Responde(outraRegiao, -1);
        UserClick(*tela->b_representante);  // region 8 is no region of this user
        // The same button is tried again with the user's own region, and the chosen agent stays in
        // the header for the client lookup below.
        Campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(7);
        Responde(agentes, 0);
        UserClick(*tela->b_representante);
        agente = Campo("CODIGO_REPRESENTANTE")->AsString() + QStringLiteral(" ") +
                 Campo("NOME_FANTASIA_REPRESENTANTE")->AsString();
        Responde(clientes, -1);
        UserClick(*tela->b_Cliente);
    });
    EXPECT_TRUE(outraRegiao.linhas.isEmpty()) << outraRegiao.linhas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(agentes.linhas, QStringList{QStringLiteral("300|JOAO")});
    EXPECT_EQ(agente, QStringLiteral("30 JOAO"));
    // Client 420 belongs to the same agent but to region 8, so it must not be offered.
    EXPECT_EQ(clientes.linhas, QStringList{QStringLiteral("400|BOM PRECO|MERCADO BOM PRECO LTDA|61585865000151")});
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

// Sections and categories: returned from their second and first columns, searched "Finalizado";
// in the mixed modes the agent's category comes first in mode 2, the client's in mode 3.
TEST_F(CabecalhoTeste, SectionAndCategoryLookupsFollowTheClientAndTheCategoryMode) {
    // Section 71 is not linked to the client, and category 6 is the agent's but restricted to
    // company 2. Both are there to be left out of the offers.
    const char* linhas[] = {
        "INSERT INTO VELDA_VEN.SECAO_COMERCIAL VALUES (70, 'ACOUGUE')",
        "INSERT INTO VELDA_VEN.SECAO_COMERCIAL VALUES (71, 'PADARIA')",
        "INSERT INTO VELDA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (70, 40)",
        "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
        "CATEGORIA_DEFAULT) VALUES (5, 40, 1)",
        "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, PERMISSAO_EMPRESA) "
        "VALUES (6, 'SO FILIAL', 1)",
        "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) "
        "VALUES (6, 30)",
        "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA VALUES (6, 2)",
        "COMMIT",
    };
    for (const char* l : linhas) Sql(QString::fromUtf8(l));
    Oferta secoes;
    QString secao;
    NaTela([&] {
        // The client has sections: leaving it shows the section panel.
        Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
        // This step is needed because the section button sits with the panel that appears when a
        // client with sections is left.
        DigitaESai(tela->DBEdit4, QStringLiteral("400"));
        Responde(secoes, 0);
        UserClick(*tela->b_secao);
        secao = Campo("ID_SECAO_COMERCIAL")->AsString() + QStringLiteral(" ") +
                Campo("DESCRICAO_SECAO_COMERCIAL")->AsString();
    });
    // The description comes first and the code second, so the choice has to return the second
    // column. The check for "70 ACOUGUE" below covers that.
    EXPECT_EQ(secoes.colunas, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Código")}));
    EXPECT_EQ(secoes.linhas, QStringList{QStringLiteral("ACOUGUE|70")});
    EXPECT_EQ(secoes.coluna, QStringLiteral("Descrição"));
    EXPECT_EQ(secoes.operador, QStringLiteral("Finalizado"));
    EXPECT_EQ(secao, QStringLiteral("70 ACOUGUE"));
    // Opens the order again so that the loop's first screen starts without the agent, client and
    // section chosen above.
    Reabre();

    // The mode is the value written to FILTRO_CATEGORIA_PEDIDO, and linhas holds the rows expected
    // for it. Mode 0 offers the agent's categories and mode 1 the client's. Modes 2 and 3 offer
    // both, so category 5 appears twice, marked R and C, with its own default flag in each row.
    struct Caso {
        int modo;
        QStringList linhas;
    };
    // Category 5 is the agent's (not default) and the client's default; 6 is only for company 2.
    const Caso casos[] = {
        {0, {QStringLiteral("5|REFATURAMENTO|0")}},
        {1, {QStringLiteral("5|REFATURAMENTO|1")}},
        {2, {QStringLiteral("5|REFATURAMENTO|0|R"), QStringLiteral("5|REFATURAMENTO|1|C")}},
        {3, {QStringLiteral("5|REFATURAMENTO|1|C"), QStringLiteral("5|REFATURAMENTO|0|R")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = %1").arg(c.modo));
        Sql(QStringLiteral("COMMIT"));
        Oferta categorias;
        QString categoria;
        NaTela([&] {
            // Agent and client are set directly in the header, without their leaving steps, so
            // just the lookup's own filter is under test.
            Campo("CODIGO_REPRESENTANTE")->SetAsInteger(30);
            Campo("CODIGO_CLIENTE")->SetAsInteger(40);
            // The first row is category 5 in all four modes, so the stored category is the same
            // whichever order applies.
            Responde(categorias, 0);
            UserFocus(*tela->DBEdit3);
            PressKey(*tela->DBEdit3, Qt::Key_F3);
            categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString() + QStringLiteral(" ") +
                        Campo("DESCRICAO_CATEGORIA")->AsString();
        });
        // Compares the first three titles, because the mixed modes have a fourth column with the
        // origin mark.
        EXPECT_EQ(categorias.colunas.mid(0, 3),
                  (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Default")}));
        EXPECT_EQ(categorias.linhas, c.linhas);
        EXPECT_EQ(categorias.coluna, QStringLiteral("Código"));
        EXPECT_EQ(categorias.operador, QStringLiteral("Finalizado"));
        EXPECT_EQ(categoria, QStringLiteral("5 REFATURAMENTO")) << dialogs.Texts().join("|").toStdString();
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
        Reabre();
    }
}

// Esc in the client edit goes to the agent edit (the screen stays); Enter in the species edit runs
// "&Adiciona Itens"; a fixed agent's F3 opens nothing.
TEST_F(CabecalhoTeste, EscInTheClientGoesToTheAgentAndEnterInTheSpeciesAddsItems) {
    int adiciona = 0;
    bool aberta = false, noAgente = false;
    NaTela([&] {
        // Replaces the button's handler with a counter, so the key can be tested without opening
        // the entry of items.
        tela->b_adiciona->OnClick = [&](ui::Component&) { ++adiciona; };
        UserFocus(*tela->DBEdit4);
        PressKey(*tela->DBEdit4, Qt::Key_Escape);
        // Escape often closes a dialog; here the screen must still be visible and without a modal
        // result.
        aberta = tela->Visible() && tela->ModalResult() == ui::mrNone;
        noAgente = tela->ActiveControl() == tela->DBEdit1;
        UserFocus(*tela->DBEdit11);
        PressKey(*tela->DBEdit11, Qt::Key_Return);
        // The agent fixed: its lookup button is off and F3 follows it.
        tela->b_representante->SetEnabled(false);
        UserFocus(*tela->DBEdit1);
        PressKey(*tela->DBEdit1, Qt::Key_F3);
    });
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(noAgente);
    // Exactly one run: Enter must reach the button once and not also through a second route.
    EXPECT_EQ(adiciona, 1);
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

// The discounts the agent and the client allow, prepared when the agent is left.
TEST_F(CabecalhoTeste, TheDiscountsTabShowsWhatTheAgentAndTheClientAllow) {
    struct Caso {
        const char* nome;
        // The first three are flags of the agent and the last one is the client's.
        int promocional, concedido, especialAgente, especialCliente;
        bool aba, vePromocional, veFinanceiro, veEspecial;
    };
    // The special discount needs both sides. In the first case the agent allows it and the client
    // does not, in the second it is the reverse, and both hide it. The third case has both flags
    // and shows it, together with the granted discount, which appears in the financial edit.
    const Caso casos[] = {
        {"no flag at all", 0, 0, 1, 0, false, false, false, false},
        {"promotional only", 1, 0, 0, 1, true, true, false, false},
        {"granted and special", 0, 1, 1, 1, true, false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = %1, DESCONTO_CONCEDIDO = %2, "
                           "DESCONTO_ESPECIAL = %3 WHERE CODIGO_REPRESENTANTE = 30")
                .arg(c.promocional)
                .arg(c.concedido)
                .arg(c.especialAgente));
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = %1").arg(c.especialCliente));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'"));
        Sql(QStringLiteral("COMMIT"));
        bool aba = true, promocional = true, financeiro = true, especial = true;
        QString zerados;
        NaTela([&] {
            // The client must be in the header before the agent is left, because the special
            // discount also depends on the client's flag.
            Campo("CODIGO_CLIENTE")->SetAsInteger(40);
            // Three different values, so that the joined text shows which of the discounts was
            // reset.
            Campo("DESCONTO_PROMOCIONAL")->SetAsFloat(2);
            Campo("DESCONTO_DUPLICATA")->SetAsFloat(3);
            Campo("DESCONTO_ESPECIAL")->SetAsFloat(4);
            // Leaving the agent edit is the step that prepares the tab, so the values above must
            // be set before it and the visibility read after it.
            DigitaESai(tela->DBEdit1, QStringLiteral("300"));
            aba = tela->tsDescontos->TabVisible();
            promocional = tela->DBEditDescontoPromocional->Visible();
            financeiro = tela->DBEditDescontoFinanceiro->Visible();
            especial = tela->DBEditDescontoEspecial->Visible();
            zerados = Campo("DESCONTO_PROMOCIONAL")->AsString() + QStringLiteral(" ") +
                      Campo("DESCONTO_DUPLICATA")->AsString() + QStringLiteral(" ") +
                      Campo("DESCONTO_ESPECIAL")->AsString();
        });
        EXPECT_EQ(aba, c.aba);
        // When the tab is hidden, the visibility of the edits on it is not compared.
        if (c.aba) {
            EXPECT_EQ(promocional, c.vePromocional);
            EXPECT_EQ(financeiro, c.veFinanceiro);
            EXPECT_EQ(especial, c.veEspecial);
            // A hidden discount is set to 0.
            EXPECT_EQ(zerados, QStringLiteral("%1 %2 %3")
                                   .arg(c.vePromocional ? 2 : 0)
                                   .arg(c.veFinanceiro ? 3 : 0)
                                   .arg(c.veEspecial ? 4 : 0));
        } else {
            EXPECT_EQ(zerados, QStringLiteral("2 3 4"));  // nothing else changes
        }
        Reabre();
    }
}

// Ticking "Data Entrega" opens the date for typing; unticking clears and closes it and moves on to
// the agent of a new order.
TEST_F(CabecalhoTeste, TheDeliveryDateBoxOpensAndClearsTheDate) {
    bool liberada = false, focada = false, fechada = true, noAgente = false;
    QString data;
    NaTela([&] {
        // Holds the initial state first. The line after the click combines both readings, so the
        // result is true when the date was closed before and open after it.
        liberada = tela->dtDataEntrega->Enabled();
        UserClick(*tela->cbDataEntrega);
        liberada = !liberada && tela->dtDataEntrega->Enabled();
        focada = tela->ActiveControl() == tela->dtDataEntrega;
        // Gives the field a value, so that the empty text read later proves that unticking cleared
        // it.
        Campo("DATA_ENTREGA")->SetAsDateTime(QDateTime(QDate(2026, 12, 24), QTime()));
        // The second click unticks the box. Clearing, closing and moving the focus are all read
        // after it.
        UserClick(*tela->cbDataEntrega);
        fechada = !tela->dtDataEntrega->Enabled();
        data = Campo("DATA_ENTREGA")->AsString();
        noAgente = tela->ActiveControl() == tela->DBEdit1;
    });
    EXPECT_TRUE(liberada);
    EXPECT_TRUE(focada);
    EXPECT_TRUE(fechada);
    EXPECT_EQ(data, QString());
    EXPECT_TRUE(noAgente);
}
