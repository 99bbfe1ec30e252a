// Stand-alone note detail: the "Títulos" tab (add through the receivables screen, delete at once, the
// sum against the note's total), the generation on the tab and on closing, and the category that
// allows no titles.

#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

namespace {

// Follows the receivable titles of one note worth 1000, through the titles tab and through closing
// the screen. SetUp provides a category that forbids titles, a condition in two instalments and a
// user allowed to change titles; Titulo adds a title already linked to note 1. The tests then add,
// change, sort, delete or generate titles and compare the stored rows and the sum warning. Loops
// delete links and titles before each round, because the screen stores its changes for good.
class NotaAvulsaTitulosAba : public NotaAvulsaTeste {
  protected:
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        // The value 2 marks the category under which the tests expect titles to be refused and not
        // generated.
        Categoria(30, "SEM TITULOS", "OBRIGATORIO_TITULO_RECEBER = 2");
        // Payment condition 7 in two instalments (30 and 60 days), billing species 3 of title species DUP.
        Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (7, 7, '30/60')");
        // Two instalments mean two generated titles, which is the count the generation tests
        // expect.
        Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (7, 1, 30)");
        Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (7, 2, 60)");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) "
            "VALUES (3, 'CARTEIRA', 1, 1)");
        // The total of 1000 is what every sum warning is measured against. The note gets no
        // condition or billing species here, so the tests about generation set them first.
        Nota(1, 101, "", "02/03/2026", "VALOR_TOTAL = 1000");
        // The user sees every receivable title and may change them.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) "
            "VALUES (90, 'FATURISTA', 'FATURISTA', 1, '1')");
        // Keeps the seed through the rollback in the deletion test.
        conexao->commit();
    }
    // Stores a title and its link to note 1; both rows are needed for the note to list it.
    // Titulo(501, 600) gives title 501, numbered 101-501, worth 600. The note key is fixed, so
    // this cannot serve another note.
    void Titulo(int chave, double valor) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
                           "SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, DATA_VENCIMENTO) VALUES (%1, 1, '101-%1', %2, 1, 1, "
                           "TO_DATE('01/04/2026', 'DD/MM/YYYY'))")
                .arg(chave)
                .arg(valor));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                           "VALUES (%1, 1)")
                .arg(chave));
    }
    static inline const char* kAviso = "Atenção! Para esta Categoria de Saída está configurado que não é permitido lançamento de "
                                       "Título a Receber! Verifique!";
};

// No handler is registered for the receivables screen, because the refusal must come before it
// opens. The count of zero covers opening the tab as well as clicking the button.
TEST_F(NotaAvulsaTitulosAba, ACategoryWithoutTitlesRefusesAddingOne) {
    // Without a WHERE this reaches all notes; the fixture itself adds just note 1.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 30");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos);
        ui::testing::UserClick(*d.B_Adiciona_Titulo);
    });
    EXPECT_EQ(Chamada(kAviso).type, ui::mtWarning);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER"), 0);
}

TEST_F(NotaAvulsaTitulosAba, ANewTitleTakesTheNotesDefaultsAndIsLinkedToIt) {
    // An existing title lets the test see the sum of old and new, and that the new one is added
    // beside it.
    Titulo(501, 600);
    // After this no species has the code DUP, yet the new title is still expected to start with
    // it, so that default does not depend on a matching row. Typing BOL then leads to a stored
    // species.
    Sql("UPDATE VELDA_FIN.ESPECIE_TITULO SET CODIGO_ESPECIE = 'BOL'");
    Sql("INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'ZZZ', 'OUTRA')");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos);
        dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            data::Dataset& r = *t.MainTable;
            // Reads through a reference to the dialog's own table, so it is good only while this
            // handler runs.
            auto campo = [&r](const char* c) { return r.FieldByName(QLatin1String(c))->AsString(); };
            EXPECT_EQ(campo("CODIGO_EMPRESA"), "1");
            EXPECT_EQ(campo("CODIGO_CLIENTE"), "1001");
            EXPECT_EQ(campo("ORIGEM"), "F");
            EXPECT_EQ(campo("CODIGO_ESPECIE"), "DUP");
            EXPECT_EQ(campo("CODIGO_INDICE"), "1");
            EXPECT_EQ(campo("SEQUENCIAL_NOTA_SAIDA"), "1");
            // The species typed: its key is resolved when the title is stored.
            Digita(*t.DBEdit_Especie, "BOL");
            r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(1);
            Digita(*t.DBE_Numero_Titulo, "101-2");
            Digita(*t.DBE_Valor, "300");
            Digita(*t.DBE_Data_Vencimento, "02/05/2026");
            ui::testing::UserClick(*t.B_Grava);
            return ui::mrOk;
        });
        ui::testing::UserClick(*d.B_Adiciona_Titulo);
        // The detail screen must reload its list after the receivables screen closes: the old
        // title and the new one.
        EXPECT_EQ(d.Q_Titulo_Receber.RecordCount(), 2);
        // A note with titles keeps its client.
        EXPECT_FALSE(d.DBE_Codigo_Cliente->Enabled());
        EXPECT_TRUE(d.B_Exclui_Titulo->Enabled());
    });
    // 600 + 300 against 1.000,00.
    EXPECT_EQ(Chamada("AVISO: O valor total das duplicatas ( 900,00 ) não confere com o total da nota ( 1.000,00 ) !").type,
              ui::mtInformation);
    // Puts three facts into one text: the link points to note 1, it has no order (shown as "-"),
    // and the value is 300. The join also shows that title and link were both stored.
    EXPECT_EQ(Texto("SELECT R.SEQUENCIAL_NOTA_SAIDA || '/' || NVL(TO_CHAR(R.SEQUENCIAL_PEDIDO), '-') || '/' || T.VALOR "
                    "FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_FIN.TITULO_RECEBER T "
                    "ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER WHERE T.NUMERO_TITULO = '101-2'"),
              "1/-/300");
}

TEST_F(NotaAvulsaTitulosAba, ChangingTheSelectedTitleOpensItOnTheReceivablesScreen) {
    // 400 and 600 add up to the note's total, so the warning below can come only from the change
    // to 500.
    Titulo(501, 400);
    Titulo(502, 600);
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos);
        // The double click opens the current row, so the query is placed on 502 first; otherwise
        // the first title could be the one opened.
        d.Q_Titulo_Receber.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 502);
        dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger(), 502);
            // The receivables screen must load this one title and not the note's whole list.
            EXPECT_EQ(t.MainTable->RecordCount(), 1);
            Digita(*t.DBE_Valor, "500");
            ui::testing::UserClick(*t.B_Grava);
            return int(ui::mrOk);
        });
        ui::testing::UserDblClick(*d.DBGrid_Titulos);
    });
    // 400 + 500 against 1.000,00.
    EXPECT_TRUE(dialogs.Texts().contains(
        "AVISO: O valor total das duplicatas ( 900,00 ) não confere com o total da nota ( 1.000,00 ) !"));
    EXPECT_EQ(Texto("SELECT VALOR FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502"), "500");
}

TEST_F(NotaAvulsaTitulosAba, AClickOnAColumnTitleOrdersTheTitlesByIt) {
    // The first title has the higher value, so a list left in its initial order cannot pass for
    // one sorted by value.
    Titulo(501, 700);
    Titulo(502, 300);
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos);
        // Walks the query anew at each call, so the second call sees the order after the click. It
        // leaves the query at the end.
        auto ordem = [&d] {
            QStringList valores;
            for (d.Q_Titulo_Receber.First(); !d.Q_Titulo_Receber.Eof(); d.Q_Titulo_Receber.Next())
                valores << d.Q_Titulo_Receber.FieldByName(QStringLiteral("VALOR"))->AsString();
            return valores;
        };
        EXPECT_EQ(ordem(), (QStringList{"700", "300"}));
        // "Valor" is the eighth column.
        ui::testing::UserClickTitle(*d.DBGrid_Titulos->Core(), 7);
        EXPECT_EQ(ordem(), (QStringList{"300", "700"}));
    });
}

// Removes one of three titles worth 900, 100 and 0. Without 502 the sum is 900 and the warning is
// due; without 503 it is still 900 + 100 = 1000 and none may appear.
TEST_F(NotaAvulsaTitulosAba, DeletingATitleRemovesItAndItsLinkAtOnceAndChecksTheSum) {
    struct Caso {
        int excluido;
        const char* aviso;  // empty: the remaining titles match the total
    };
    const Caso casos[] = {
        {502, "AVISO: O valor total das duplicatas ( 900,00 ) não confere com o total da nota ( 1.000,00 ) !"},
        {503, ""},
    };
    for (const Caso& c : casos) {
        // Links go before the titles they point to. Both tables are refilled in each round because
        // the deletion of the previous one is permanent.
        Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        Sql("DELETE FROM VELDA_FIN.TITULO_RECEBER");
        Titulo(501, 900);
        Titulo(502, 100);
        Titulo(503, 0);
        dialogs.ClearCalls();
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos);
            d.Q_Titulo_Receber.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), c.excluido);
            // Queued before the click, which asks for confirmation while it is being handled.
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*d.B_Exclui_Titulo);
        });
        EXPECT_EQ(Chamada("Deseja excluir registro?").type, ui::mtConfirmation);
        if (*c.aviso) {
            EXPECT_TRUE(dialogs.Texts().contains(QString::fromUtf8(c.aviso))) << c.excluido;
        } else {
            // Looks for the warning's first word instead of the full text, so a warning with any
            // sum would fail the check.
            EXPECT_EQ(dialogs.Texts().filter("AVISO").size(), 0) << c.excluido;
        }
        // Gone also after the note's own changes were dropped.
        conexao->rollback();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                            .arg(c.excluido)),
                  0);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                            .arg(c.excluido)),
                  0);
        // The other two titles must survive, so the deletion reached no further than the selected
        // row.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER"), 2);
        tela->Free();
        tela = nullptr;
    }
}

// Selecting the tab is the only action here, so any titles found were generated by that alone. The
// two rounds differ just in the category: 10 allows titles, 30 does not.
TEST_F(NotaAvulsaTitulosAba, TheTitlesTabGeneratesThemWhenAllowedAndNoneExist) {
    struct Caso {
        int categoria;
        int titulos;
    };
    for (const Caso& c : {Caso{10, 2}, Caso{30, 0}}) {
        Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        Sql("DELETE FROM VELDA_FIN.TITULO_RECEBER");
        // Condition and billing species are set in both rounds, so in category 30 the category is
        // the one reason for generating nothing.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1, SEQUENCIAL_CONDICAO_PAGAMENTO = 7, "
                           "ID_ESPECIE_COBRANCA = 3")
                .arg(c.categoria));
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos);
            EXPECT_EQ(d.Q_Titulo_Receber.RecordCount(), c.titulos) << c.categoria;
            if (c.titulos) SalvaPng(d, "TF_Nota_Avulsa_Detalhe_Titulos.png");
        });
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 1"), c.titulos);
        // The condition's two instalments share the total.
        if (c.titulos) {
            // The lowest and highest values are equal, so with two titles 1000 was split into 500
            // and 500.
            EXPECT_EQ(Texto("SELECT MIN(VALOR) || '/' || MAX(VALOR) FROM VELDA_FIN.TITULO_RECEBER"), "500/500");
        }
        tela->Free();
        tela = nullptr;
    }
}

// The question comes on leaving the screen, and titles appear only if it is answered with yes.
TEST_F(NotaAvulsaTitulosAba, ClosingANoteWithConditionAndSpeciesButNoTitleOffersThem) {
    const char* pergunta = "Não existe título gerado para esta nota! Deseja gerar um título neste momento?";
    struct Caso {
        const char* nota;
        int resposta;  // mrNone: not asked
        int titulos;
    };
    // The same note is answered first with no, then with yes, giving none and two titles. The
    // third case has no payment condition and the fourth is in category 30; in both the screen
    // must close without asking.
    const Caso casos[] = {
        {"SEQUENCIAL_CONDICAO_PAGAMENTO = 7, ID_ESPECIE_COBRANCA = 3", ui::mrNo, 0},
        {"SEQUENCIAL_CONDICAO_PAGAMENTO = 7, ID_ESPECIE_COBRANCA = 3", ui::mrYes, 2},
        {"SEQUENCIAL_CONDICAO_PAGAMENTO = NULL, ID_ESPECIE_COBRANCA = 3", ui::mrNone, 0},
        {"SEQUENCIAL_CONDICAO_PAGAMENTO = 7, ID_ESPECIE_COBRANCA = 3, SEQUENCIAL_CATEGORIA_PEDIDO = 30", ui::mrNone, 0},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        Sql("DELETE FROM VELDA_FIN.TITULO_RECEBER");
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 10, %1").arg(QLatin1String(c.nota)));
        dialogs.ClearCalls();
        // The callback stays away from the titles tab, since opening it would already generate the
        // titles and leave nothing to ask about.
        NaNota([&](TF_Nota_Avulsa_Detalhe&) {
            // An answer is queued only where the question is expected, so none is left over in the
            // other cases.
            if (c.resposta != ui::mrNone) dialogs.Answer(c.resposta);
        });
        // Compares in both directions: the question must appear when an answer is given and must
        // be absent when the case says mrNone.
        EXPECT_EQ(dialogs.Texts().contains(QString::fromUtf8(pergunta)), c.resposta != ui::mrNone) << c.nota;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER"), c.titulos) << c.nota;
        tela->Free();
        tela = nullptr;
    }
}

}  // namespace
