// Stand-alone note detail: the tax-line dialog's field rules, the tax lines typed by hand and their
// posting checks, "Re&processar", and the header totals recomputed from the items.

#include <QAbstractButton>


#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Tributacao.h"

namespace {

// Adds to the base fixture's note the tax types, their country links and the export nature the
// tests need. The helpers open the tax dialog from the open note, read its dataset while a line is
// still being typed, and leave without saving. Tests that open the screen more than once free tela
// and set it to null between openings, so that each case reads the database afresh.
class NotaAvulsaTributos : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        // Runs first because the links below refer to tax type 1, which is not inserted here and
        // has to exist already.
        ItemNotaAvulsaTeste::SetUp();
        // Brazil's output taxes: ICMS (the generation's), ISS 5 and the special 11; 6 is an output tax
        // of no country the company is in; 7 is no output tax.
        Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (5, 'ISS', 1)");
        Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (6, 'IVA', 1)");
        Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (7, 'CREDITO', 0)");
        Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (11, 'FECP', 1)");
        // Type 6 is left out here and type 7 is included although its SAIDA is 0. Each of the two
        // thus breaks one rule alone: 6 is an output tax of another country, 7 belongs to this
        // country but is no output tax.
        for (int tipo : {1, 5, 7, 11})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1, %1)").arg(tipo));
        Sql("INSERT INTO VELDA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (2, 6)");
        // The nature a note to UF 'EX' accepts and the single one its lookup offers. The in-state
        // 5102 and the out-of-state 6102 are not inserted here.
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, TIPO_NATUREZA, OPERACAO) "
            "VALUES (7101, 'EXPORTACAO', 'Venda para o exterior', 'EI', 'S')");
        // Once committed, these rows survive a rollback made later on the same connection.
        conexao->commit();
        CriaPesquisas();
    }

    // "Adi&ciona" on the tax tab, with acao on the dialog.
    void NovaLinha(TF_Nota_Avulsa_Detalhe& d, const std::function<int(TF_Nota_Avulsa_Detalhe_Tributacao&)>& acao) {
        // The add button sits on the tax tab, so the tab is brought to the front before the click.
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Tributacao);
        // The handler has to be registered before the click, because the click opens the dialog
        // modally and acao runs inside it. What acao returns becomes the dialog's result. The cast
        // is valid because the handler is registered for this class name.
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Tributacao",
                        [&](ui::Form& f) { return acao(static_cast<TF_Nota_Avulsa_Detalhe_Tributacao&>(f)); });
        ui::testing::UserClick(*d.B_Adiciona_Tributacao);
    }
    // Reads the current row of the note's own tax dataset. Called inside the dialog it sees the
    // line being typed, before anything is posted.
    double Linha(TF_Nota_Avulsa_Detalhe& d, const char* coluna) {
        return d.Q_Tributacao.FieldByName(QLatin1String(coluna))->AsFloat();
    }
    // Leaves the dialog dropping what was typed.
    int Abandona(TF_Nota_Avulsa_Detalhe& d) {
        // A line still in insert or edit has to be discarded, which Descarta takes care of. With
        // no edit pending there is nothing to discard and a plain cancel closes the dialog.
        return detalhe::EmEdicao(&d.Q_Tributacao) ? Descarta() : ui::mrCancel;
    }
};

TEST_F(NotaAvulsaTributos, TheTaxValueIsTheRateTimesTheBaseRoundedToTheEvenCent) {
    struct Caso {
        const char* base;
        const char* aliquota;
        double valor;
    };
    // 12 x 123,45 = 1481,4; 7 x 123,45 = 864,15; 5 x 0,50 = 2,5 (the tie goes to the even 2); a base of 0
    // leaves the value as typed.
    const Caso casos[] = {{"123,45", "12", 14.81}, {"123,45", "7", 8.64}, {"0,5", "5", 0.02}, {"0", "12", 3.33}};
    // The cases share one opening of the note. Each adds its own line and abandons it, so no typed
    // value reaches the next case.
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        for (const Caso& c : casos)
            NovaLinha(d, [&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
                EXPECT_EQ(f.Caption(), "Tributação Nota Avulsa");
                Digita(*f.DBEdit4, c.base);
                // The value is typed before the rate on purpose. Leaving the rate replaces 3.33
                // with the computed value, and only with a base of 0 does 3.33 stay, which shows
                // that no calculation took place.
                Digita(*f.DBEdit2, "3,33");
                Digita(*f.DBEdit5, c.aliquota);
                Sai(*f.DBEdit6);
                // The tolerance absorbs floating point noise only; a value one cent off fails.
                EXPECT_NEAR(Linha(d, "IMPOSTO_DEBITADO"), c.valor, 1e-9) << c.base << " x " << c.aliquota;
                return Abandona(d);
            });
    });
}

// Item 3, substitution, is left to the next test because it is enabled for tax type 1 alone.
TEST_F(NotaAvulsaTributos, ExemptAndOtherZeroRateAndValueAndNameTheBase) {
    struct Caso {
        // Position in the radio group, counted from 0.
        int opcao;
        const char* rotulo;
        // True when choosing the item must clear rate and value and disable both edits.
        bool zera;
    };
    const Caso casos[] = {{1, "Valor Isentas", true}, {2, "Valor Outras", true}, {0, "Base Cálculo", false}};
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        for (const Caso& c : casos)
            NovaLinha(d, [&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
                // Base 100 at 12% gives 12 when the rate is left, and 12 is then typed over it.
                // Both fields are nonzero before the choice, so a 0 afterwards can only come from
                // choosing the item.
                Digita(*f.DBEdit4, "100");
                Digita(*f.DBEdit5, "12");
                Sai(*f.DBEdit2);
                Digita(*f.DBEdit2, "12");
                Sai(*f.DBEdit7);
                ui::testing::UserChooseItem(*f.DBRadioGroup2, c.opcao);
                EXPECT_EQ(f.Label4->Caption(), QString::fromUtf8(c.rotulo));
                EXPECT_NEAR(Linha(d, "ALIQUOTA"), c.zera ? 0 : 12, 1e-9) << c.rotulo;
                EXPECT_NEAR(Linha(d, "IMPOSTO_DEBITADO"), c.zera ? 0 : 12, 1e-9) << c.rotulo;
                // Disabling goes with clearing: an edit left enabled would let a rate or value be
                // typed again on an exempt line.
                EXPECT_EQ(f.DBEdit5->Enabled(), !c.zera) << c.rotulo;
                EXPECT_EQ(f.DBEdit2->Enabled(), !c.zera) << c.rotulo;
                return Abandona(d);
            });
    });
}

TEST_F(NotaAvulsaTributos, OnlyIcmsOffersSubstitutionAndTheGeneratedTypesShowNoDescription) {
    struct Caso {
        const char* tipo;
        bool substituicao;
        const char* descricao;
    };
    // Type 7 shows its description here although it cannot be stored. Leaving the type edit only
    // looks the type up; the refusal comes when the line is posted, which a later test covers.
    const Caso casos[] = {{"1", true, ""}, {"5", false, "ISS"}, {"11", false, ""}, {"7", false, "CREDITO"}};
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        for (const Caso& c : casos)
            NovaLinha(d, [&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
                Digita(*f.DBEdit3, c.tipo);
                Sai(*f.DBEdit4);
                // Item 3 is the substitution choice.
                EXPECT_EQ(f.DBRadioGroup2->ItemButton(3)->isEnabled(), c.substituicao) << c.tipo;
                EXPECT_EQ(d.Q_Tributacao.FieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))->AsString(), c.descricao) << c.tipo;
                return Abandona(d);
            });
        // A line of ICMS set to substitution goes back to taxed when its type changes.
        NovaLinha(d, [&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
            Digita(*f.DBEdit3, "1");
            Sai(*f.DBEdit4);
            // Substitution differs from the exempt and other choices: the label still names the
            // calculation base and the value edit stays open, while the rate edit is disabled.
            ui::testing::UserChooseItem(*f.DBRadioGroup2, 3);
            EXPECT_EQ(f.Label4->Caption(), "Base Cálculo");
            EXPECT_FALSE(f.DBEdit5->Enabled());
            EXPECT_TRUE(f.DBEdit2->Enabled());
            // Type 5 does not offer substitution, so keeping that choice would leave the line with
            // an option its radio group has disabled. The stored code must fall back to 1.
            Digita(*f.DBEdit3, "5");
            Sai(*f.DBEdit4);
            EXPECT_EQ(d.Q_Tributacao.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger(), 1);
            return Abandona(d);
        });
    });
}

// The cases cover three destinations: MS is inside the state and takes 5102, SP is outside it and
// takes 6102, EX is abroad and takes 7101. Code 9999 does not exist and gets its own message
// whatever the destination's rule says.
TEST_F(NotaAvulsaTributos, ANatureOfTheWrongKindIsRefusedByTheNotesDestination) {
    struct Caso {
        const char* uf;
        const char* natureza;
        const char* mensagem;  // empty: accepted
    };
    const Caso casos[] = {
        {"MS", "6102", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"MS", "5102", ""},
        {"SP", "5102", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {"SP", "6102", ""},
        {"EX", "6102", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {"EX", "7101", ""},
        {"MS", "9999", "Natureza de Operação inexistente !"},
    };
    for (const Caso& c : casos) {
        // The rule reads the destination from the note's header, so UF is changed in the database
        // before the screen is opened on the note.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 1").arg(QLatin1String(c.uf)));
        // Messages pile up across openings. Without clearing them, an accepted case would find the
        // refusal of the case before it and fail the check for no messages.
        dialogs.ClearCalls();
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            NovaLinha(d, [&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
                Digita(*f.DBEdit1, c.natureza);
                Sai(*f.DBEdit3);
                // An accepted case has an empty string, not a null pointer, so its first character
                // is tested.
                if (*c.mensagem) {
                    EXPECT_EQ(Chamada(c.mensagem).type, ui::mtError) << c.uf << " " << c.natureza;
                    // The refusal must put the user back on the nature edit, not let the focus
                    // move on to the tax type.
                    EXPECT_TRUE(f.DBEdit1->Focused()) << c.uf << " " << c.natureza;
                    // Emptied so that the refused code is not checked once more while the dialog
                    // is being left.
                    Digita(*f.DBEdit1, "");
                } else {
                    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
                    // An accepted nature also fills in its name, which proves the lookup ran
                    // rather than being skipped.
                    EXPECT_FALSE(d.Q_Tributacao.FieldByName(QStringLiteral("NOME_NATUREZA_OPERACAO"))->AsString().isEmpty());
                }
                return Abandona(d);
            });
        });
        tela->Free();
        tela = nullptr;
    }
}

// Types 11 and 1 are output taxes of the country but come from the generation, so they get the
// message about manual entry. Types 6 and 7 fail the country and output tests and get the shorter
// one.
TEST_F(NotaAvulsaTributos, PostingALineChecksTheCountrysOutputTaxesAndRefusesTheGeneratedOnes) {
    struct Caso {
        const char* tipo;
        const char* mensagem;
    };
    // The accepted type has to stay last. Its line remains stored, so a refused case after it
    // would count 1 instead of 0.
    const Caso casos[] = {
        {"11", "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"},
        {"1", "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"},
        {"6", "Tipo imposto inválido !"},
        {"7", "Tipo imposto inválido !"},
        {"5", ""},
    };
    for (const Caso& c : casos) {
        dialogs.ClearCalls();
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            NovaLinha(d, [&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
                Digita(*f.DBEdit1, "5102");
                Digita(*f.DBEdit3, c.tipo);
                Digita(*f.DBEdit4, "200");
                Digita(*f.DBEdit5, "2");
                // Leaving the rate computes 2% of 200, the 4 that the final query expects.
                Sai(*f.DBEdit7);
                ui::testing::UserClick(*f.B_Grava);
                if (*c.mensagem) {
                    EXPECT_EQ(Chamada(c.mensagem).type, ui::mtError) << c.tipo;
                    return Abandona(d);
                }
                return int(ui::mrOk);
            });
        });
        tela->Free();
        tela = nullptr;
        // Type 1 is excluded because the note already holds a stored line of that type from the
        // base fixture.
        const int gravadas = Conta("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE CODIGO_TIPO_IMPOSTO <> 1");
        EXPECT_EQ(gravadas, *c.mensagem ? 0 : 1) << c.tipo;
    }
    // The second part, 1, was never typed: it is the taxation code a new line starts with.
    EXPECT_EQ(Texto("SELECT CODIGO_NATUREZA_OPERACAO || '/' || CODIGO_TIPO_TRIBUTACAO || '/' || BASE_CALCULO || '/' || ALIQUOTA "
                    "|| '/' || IMPOSTO_DEBITADO FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE CODIGO_TIPO_IMPOSTO = 5"),
              "5102/1/200/2/4");
}

TEST_F(NotaAvulsaTributos, ATypedLineIsChangedOnTheDialogAndDeletedFromThePopUpAfterTheQuestion) {
    // Turns the fixture's stored line into an ISS line, a type that may be posted by hand. Its
    // value of 2 is 2% of 100.
    Sql("UPDATE VELDA_FIS.TRIBUTACAO_SAIDA SET CODIGO_TIPO_IMPOSTO = 5, BASE_CALCULO = 100, ALIQUOTA = 2, IMPOSTO_DEBITADO = 2");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Tributacao);
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Tributacao", [&](ui::Form& f) {
            auto& t = static_cast<TF_Nota_Avulsa_Detalhe_Tributacao&>(f);
            Digita(*t.DBEdit5, "3");
            Sai(*t.DBEdit7);
            ui::testing::UserClick(*t.B_Grava);
            return int(ui::mrOk);
        });
        // A double click on the grid opens the same dialog on the current line. The new rate of 3
        // over the base of 100 gives the 3/3 checked next.
        ui::testing::UserDblClick(*d.DBGrid_Tributacao);
        EXPECT_EQ(Texto("SELECT ALIQUOTA || '/' || IMPOSTO_DEBITADO FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = 900"),
                  "3/3");
        // Right click: the items follow the buttons; "Exclu&i" asks first.
        for (int resposta : {ui::mrNo, ui::mrYes}) {
            // The menu choice and the answer are both queued before the right click, since the
            // menu and the question run inside that click.
            dialogs.ChoosePopupItem(QString::fromUtf8("Exclu&i"));
            dialogs.Answer(resposta);
            ui::testing::UserRightClick(*d.DBGrid_Tributacao);
            // No comes first because the line has to be there still for the round that answers
            // Yes.
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA"), resposta == ui::mrYes ? 0 : 1);
        }
        // With the last line gone there is nothing to modify, so the button is disabled.
        EXPECT_FALSE(d.B_Modifica_Tributacao->Enabled());
    });
    EXPECT_EQ(Chamada("Deseja excluir registro?").type, ui::mtConfirmation);
}

TEST_F(NotaAvulsaTributos, AGeneratedLineIsKeptFromHandsWhenTheCompanyIssuesNfe) {
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, ORIGEM) "
        "VALUES (901, 1, 5102, 1, 1, 100, 12, 12, 'A')");
    for (int nfe : {0, 1}) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = %1 WHERE CODIGO_EMPRESA = 1").arg(nfe));
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Tributacao);
            for (int linha : {0, 1}) {
                // The buttons follow the current row, so each row is clicked before they are
                // checked.
                ui::testing::UserClickCell(*d.DBGrid_Tributacao->Core(), linha, 1);
                // Read from the row itself, so the test does not depend on the order in which the
                // grid lists the two lines.
                const bool gerada = d.Q_Tributacao.FieldByName(QStringLiteral("ORIGEM"))->AsString() == "A";
                // Of the four combinations one locks the buttons: a generated line while
                // UTILIZA_NFE is 1.
                EXPECT_EQ(d.B_Modifica_Tributacao->Enabled(), !(gerada && nfe == 1)) << nfe << " " << linha;
                EXPECT_EQ(d.B_Exclui_Tributacao->Enabled(), !(gerada && nfe == 1)) << nfe << " " << linha;
            }
        });
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaAvulsaTributos, ReprocessingANoteWithoutLinesAsksFirstAndIsOfferedForBrazilOnly) {
    // Starting from no lines, a count of 1 after the answer Yes can only be the generated line.
    Sql("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA");
    // The generation takes its numbers from this item: nature 5102, base 100 and ICMS 12 come back
    // in the stored line as A/5102/100/12.
    ItemGravado(1, "CODIGO_NATUREZA_OPERACAO = 5102, BASE_CALCULO_ICMS = 100, ICMS = 12, VALOR_ICMS_NFE = 12");
    const char* pergunta = "Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?";
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        dialogs.ClearCalls();
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Tributacao);
            EXPECT_TRUE(d.B_Reprocessar->Visible());
            EXPECT_EQ(d.B_Reprocessar->Hint(), "Exclui Tributação e Gera Novamente");
            dialogs.Answer(resposta);
            ui::testing::UserClick(*d.B_Reprocessar);
            // No must leave the note without lines, which also keeps the starting point intact for
            // the Yes round.
            EXPECT_EQ(d.Q_Tributacao.RecordCount(), resposta == ui::mrYes ? 1 : 0);
            if (resposta == ui::mrYes) SalvaPng(d, "TF_Nota_Avulsa_Detalhe_Tributacao_Aba.png");
        });
        // The question is shown as an information dialog, unlike the confirmation used when a line
        // is deleted.
        EXPECT_EQ(Chamada(pergunta).type, ui::mtInformation);
        tela->Free();
        tela = nullptr;
    }
    EXPECT_EQ(Texto("SELECT ORIGEM || '/' || CODIGO_NATUREZA_OPERACAO || '/' || BASE_CALCULO || '/' || IMPOSTO_DEBITADO "
                    "FROM VELDA_FIS.TRIBUTACAO_SAIDA"),
              "A/5102/100/12");
    // A company of another country has no reprocessing.
    Sql("UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 2 WHERE CODIGO_EMPRESA = 1");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Tributacao);
        EXPECT_FALSE(d.B_Reprocessar->Visible());
    });
}

TEST_F(NotaAvulsaTributos, TheLookupsOfferTheNaturesOfTheDestinationAndTheCountrysManualTaxes) {
    struct Caso {
        const char* uf;
        QStringList naturezas;
    };
    // The natures are offered as name, bar, code, while the tax types further down come as code,
    // bar, description.
    const Caso casos[] = {{"MS", {"VENDA DE MERCADORIA|5102"}},
                          {"SP", {"VENDA FORA DO ESTADO|6102"}},
                          {"EX", {"VENDA PARA O EXTERIOR|7101"}}};
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 1").arg(QLatin1String(c.uf)));
        QStringList naturezas, tipos;
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            NovaLinha(d, [&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
                // Escolhe is told which lookup will open and which row to take, counted from 0, so
                // it has to come before the click on the lookup button.
                Escolhe("TF_PesquisaGlobal2", 0);
                ui::testing::UserClick(*f.b_nop);
                // Copied at once because the second lookup replaces the contents of oferta.
                naturezas = oferta;
                // The part from the bar onwards is the code and the part before it the name; the
                // lookup must fill both fields of the line.
                EXPECT_EQ(d.Q_Tributacao.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString(),
                          c.naturezas.first().section('|', 1)) << c.uf;
                EXPECT_EQ(d.Q_Tributacao.FieldByName(QStringLiteral("NOME_NATUREZA_OPERACAO"))->AsString(),
                          c.naturezas.first().section('|', 0, 0)) << c.uf;
                Escolhe("TF_PesquisaGlobal", 0);
                ui::testing::UserClick(*f.b_imposto);
                tipos = oferta;
                EXPECT_EQ(d.Q_Tributacao.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger(), 5);
                EXPECT_EQ(d.Q_Tributacao.FieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))->AsString(), "ISS");
                // A type picked from the lookup must disable substitution just as a typed one
                // does.
                EXPECT_FALSE(f.DBRadioGroup2->ItemButton(3)->isEnabled());
                return Abandona(d);
            });
        });
        EXPECT_EQ(naturezas, c.naturezas) << c.uf;
        // Brazil's output taxes typed by hand: not 1 to 4 nor 11, not 7 (no output tax), not Paraguay's 6.
        EXPECT_EQ(tipos, QStringList{"5|ISS"}) << c.uf;
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaAvulsaTributos, TheTaxDialogIsPictured) {
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        NovaLinha(d, [&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
            Digita(*f.DBEdit1, "5102");
            Digita(*f.DBEdit3, "5");
            Digita(*f.DBEdit4, "1000");
            Digita(*f.DBEdit5, "5");
            // Leaving the rate fills in the value, 5% of 1000, so the picture shows 50 in it.
            Sai(*f.DBEdit7);
            SalvaPng(f, "TF_Nota_Avulsa_Detalhe_Tributacao.png");
            return Abandona(d);
        });
    });
}

// ---- Totals -------------------------------------------------------------------------------------------

TEST_F(NotaAvulsaTributos, LeavingTheExpensesRecomputesTheTotalsFromTheItems) {
    // One header recomputation. The items and settings go in as SQL column lists, the expected
    // header values follow as numbers, and the one weight is expected in both gross and net
    // weight.
    struct Caso {
        const char* nome;
        std::vector<const char*> itens;  // columns of each item of note 1
        const char* empresa;             // columns of company 1
        const char* nota;                // columns of note 1
        // In the kilo case the KG item is priced by weight, 2 x 4.005 = 8.01, and the other by
        // quantity, 3 x 2.5 = 7.5, so products are 15.51. Weight is 2 + 10 = 12, and volumes add
        // the quantities, 99 + 3 = 102.
        double produtos, total, desconto, peso, volumes;
    };
    const char* mil = "QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000";
    // IRRF of 1% on 1000 is 10.00 and is not deducted; 1.001% is 10.01 and leaves 989.99. ISS of
    // 50 is deducted only with INCIDE_ISS = 1. A discount of 2000 on 1000 stops at a total of 0.
    // In the last case 10% of 1000 plus the discount line of 30 makes 130, leaving 870.
    const std::vector<Caso> casos{
        {"IRRF de 10,00 nao deduzido", {"QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, IRRF = 1"}, "", "",
         1000, 1000, 0, 0, 1},
        {"IRRF de 10,01 deduzido", {"QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, IRRF = 1.001"}, "", "",
         1000, 989.99, 0, 0, 1},
        {"ISS sem incidencia", {"QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, ISS = 5"}, "INCIDE_ISS = 0",
         "", 1000, 1000, 0, 0, 1},
        {"ISS com incidencia", {"QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, ISS = 5"}, "INCIDE_ISS = 1",
         "", 1000, 950, 0, 0, 1},
        {"INSS deduzido", {"QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, INSS = 2"}, "", "", 1000, 980,
         0, 0, 1},
        {"quilo e unidade",
         {"CODIGO_UNIDADE_MEDIDA = 'KG', QUANTIDADE = 99, PESO = 2, VALOR_UNITARIO = 4.005, VALOR_TOTAL = 8.01",
          "QUANTIDADE = 3, PESO = 10, VALOR_UNITARIO = 2.5, VALOR_TOTAL = 7.5"},
         "", "", 15.51, 15.51, 0, 12, 102},
        {"itens zerados mantem o digitado", {"QUANTIDADE = 0, PESO = 0, VALOR_UNITARIO = 0, VALOR_TOTAL = 0"}, "",
         "TOTAL_PRODUTOS = 250", 250, 250, 0, 0, 0},
        {"ST e monofasico somados", {"QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, VALOR_ICMS_ST = 12, "
                                     "VICMSMONORETEN = 3"},
         "", "", 1000, 1015, 0, 0, 1},
        {"IPI pela aliquota", {"QUANTIDADE = 2, PESO = 0, VALOR_UNITARIO = 500, VALOR_TOTAL = 1000, IPI = 10"}, "", "", 1000, 1100,
         0, 0, 2},
        {"total negativo vira zero", {"QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 0, DESCONTO_VALOR = 2000"},
         "", "", 1000, 0, 2000, 0, 1},
        {"desconto removido volta a zero", {mil}, "", "DESCONTO_VALOR = 50", 1000, 1000, 0, 0, 1},
        {"linhas de desconto e percentual pelo peso",
         {"QUANTIDADE = 4, PESO = 4, VALOR_UNITARIO = 250, VALOR_TOTAL = 1000, DESCONTO_PERCENTUAL = 10"}, "", "", 1000, 870,
         130, 4, 4},
    };
    for (const Caso& c : casos) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA_DESCONTO");
        // Returns the company to no ISS, since an earlier case may have switched it on.
        Sql("UPDATE VELDA_FIS.EMPRESA SET INCIDE_ISS = 0");
        // The header starts from a product total of 100, which no case expects, so a recomputation
        // that never ran is noticed.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 100, DESCONTO_VALOR = 0, DESPESAS_ACESSORIAS = 0");
        // The discount line is tied to the case's name. Renaming that case would drop the 30 and
        // leave a discount of 100 where 130 is expected.
        if (QString(c.nome).startsWith("linhas"))
            Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
                "VALUES (1, 1, 'PR', 30)");
        if (*c.empresa) Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET %1").arg(QLatin1String(c.empresa)));
        // Runs after the general reset so that the case's own header values, such as the typed
        // total of 250, win over it.
        if (*c.nota) Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET %1 WHERE SEQUENCIAL_NOTA_SAIDA = 1").arg(QLatin1String(c.nota)));
        int chave = 1;
        for (const char* item : c.itens) ItemGravado(chave++, QLatin1String(item));
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            // Typing the expenses and moving on to the freight is what starts the recomputation.
            // The 0 itself adds nothing to the total.
            Digita(*d.DBE_Despesas_Acessorias, "0");
            Sai(*d.DBE_Frete);
            // The values are read from the dataset of the open screen, before any save.
            data::Dataset& n = d.Nota();
            auto v = [&n](const char* coluna) { return n.FieldByName(QLatin1String(coluna))->AsFloat(); };
            EXPECT_NEAR(v("TOTAL_PRODUTOS"), c.produtos, 1e-9) << c.nome;
            EXPECT_NEAR(v("VALOR_TOTAL"), c.total, 1e-9) << c.nome;
            EXPECT_NEAR(v("DESCONTO_VALOR"), c.desconto, 1e-9) << c.nome;
            EXPECT_NEAR(v("PESO_BRUTO"), c.peso, 1e-9) << c.nome;
            EXPECT_NEAR(v("PESO_LIQUIDO"), c.peso, 1e-9) << c.nome;
            EXPECT_NEAR(v("QUANTIDADE_VOLUMES"), c.volumes, 1e-9) << c.nome;
        });
        tela->Free();
        tela = nullptr;
    }
}

// Checks the two sums themselves as well as their effect on the total: ST is 12 + 1.5 and
// monophasic is 3 + 0.5.
TEST_F(NotaAvulsaTributos, TheStSumAndTheMonophasicSumReachTheHeader) {
    ItemGravado(1, "QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 1000, VALOR_TOTAL = 1000, VALOR_ICMS_ST = 12, VICMSMONORETEN = 3");
    ItemGravado(2, "QUANTIDADE = 1, PESO = 0, VALOR_UNITARIO = 10, VALOR_TOTAL = 10, VALOR_ICMS_ST = 1.5, VICMSMONORETEN = 0.5");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        Digita(*d.DBE_Despesas_Acessorias, "5");
        Sai(*d.DBE_Frete);
        EXPECT_NEAR(d.Nota().FieldByName(QStringLiteral("VALOR_ICMS_ST"))->AsFloat(), 13.5, 1e-9);
        EXPECT_NEAR(d.Nota().FieldByName(QStringLiteral("VICMSMONORETEN"))->AsFloat(), 3.5, 1e-9);
        // 1010 of products, 13,50 of ST, 5 of expenses and 3,50 monophasic.
        EXPECT_NEAR(d.Nota().FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 1032, 1e-9);
    });
}

}  // namespace
