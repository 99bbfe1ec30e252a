// Note detail's tax lines: the buttons by the company's NF-e use, a new line's defaults, the tax check
// before posting, the tax-line form's field rules, changing and deleting a line, and the validation on
// closing after a change.

#include <QAbstractButton>

#include "core/C_DetailGrid2.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/data/Query.h"
#include "fiscalnotes/items/U_NotasFiscaisTributacaoDetalhe.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"
#include "platform/hostdb/routines/PackageState.h"

namespace {

// Drives the note detail's values page and the tax-line form opened from it with simulated clicks
// and keys, then checks the result both in the open query and in the TRIBUTACAO_SAIDA table. The
// fixture seeds countries, taxes, a nature and one ICMS line, and empties the list that counts
// validation calls. Tests enter through NaNotaUm and nest NaLinha inside it; each modal handler
// has to be registered before the click that opens its form. The form edits the detail's own
// Q_Tributacao_Saida, so what is typed in the form is read back through the detail.
void Digita(ui::Control& c, const QString& texto) {
    ui::testing::UserFocus(c);
    // Selecting everything and deleting it first makes texto replace the stored value instead of
    // being added to it.
    ui::testing::PressKey(c, Qt::Key_A, Qt::ControlModifier);
    ui::testing::PressKey(c, Qt::Key_Delete);
    ui::testing::UserType(c, texto);
}

// Keeps the tax lines small and known: one nature, four taxes and a single line with key 900, so
// counts and sums in the tests can be exact.
class NotaTributacao : public NotasFiscaisTeste {
  protected:
    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')");
        Sql("INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (2, 1600, 'PARAGUAI')");
        // Every company gets Brazil, since the tax check and the tax lookup both compare a tax
        // with the company's country.
        Sql("UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 1");
        // With 0 the three tax-line buttons are enabled, which NaLinha needs for its click. The
        // first test overrides this value case by case.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        // ICMS and IPI are Brazil's outgoing taxes; 6 is one of another country; 7 is no outgoing tax.
        for (const char* t : {"1, 'ICMS', 1", "2, 'IPI', 1", "6, 'IVA', 1", "7, 'CREDITO', 0"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (%1)")
                    .arg(QLatin1String(t)));
        // Tax 7 is linked to Brazil on purpose, so only its SAIDA = 0 can rule it out. Tax 6 has
        // SAIDA = 1 and can be ruled out only by its country. Each refusal therefore exercises one
        // condition.
        for (const char* t : {"1, 1", "1, 2", "1, 7", "2, 6"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (%1)")
                    .arg(QLatin1String(t)));
        // The values 'DE' and 'S' matter later: they are what makes 5101 the one nature listed by
        // F3 for a customer in the company's state.
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) "
            "VALUES (5101, 'VENDA DE PRODUCAO', 'DE', 'S')");
        // Note 1's ICMS line: 12 % of 1000.
        Linha(900, 1, 1, 1000, 12, 120);
        // The seed must not leave a transaction open, because tests later expect inTransaction()
        // to be false after a line is posted or deleted.
        conexao->commit();
        // Emptied after the seeding, so Validacoes() counts only calls made while a test runs.
        conexao->packageState(hostdb::routines::kValidarNotaChamadas) = QVariantList();
        CriaPesquisa();
    }
    // The note (1) and the nature (5101) are fixed in the statement. Nothing is committed here;
    // the caller does that once its lines are in.
    void Linha(int chave, int imposto, int tributacao, double base, double aliquota, double valor) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO) VALUES (%1, 1, 5101, %2, %3, %4, %5, %6)")
                .arg(chave)
                .arg(imposto)
                .arg(tributacao)
                .arg(base)
                .arg(aliquota)
                .arg(valor));
    }
    // Note 1 opened from the browse; acao works on its "&Valores" page.
    void NaNotaUm(const std::function<void(TF_NotasFiscaisDetalhe&)>& acao) {
        // The screen is asked for on each call rather than kept, because some tests free it and
        // clear tela between cases.
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmitidas});
        NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbValores);
            acao(d);
            // The detail is left by cancelling. Tax lines are posted and committed by their own
            // form before this point, so cancelling does not undo them, and the validation of a
            // changed note still runs on the way out.
            return int(ui::mrCancel);
        });
    }
    // The tax-line form opened by botao; acao's answer closes it.
    void NaLinha(ui::SpeedButton& botao, const std::function<int(TF_NotasFiscaisTributacaoDetalhe&)>& acao) {
        // The handler goes in first because the click does not return until the modal form closes.
        // That is also why acao can be captured by reference: it runs inside this call.
        dialogs.OnModal("TF_NotasFiscaisTributacaoDetalhe",
                        [&](ui::Form& f) { return acao(static_cast<TF_NotasFiscaisTributacaoDetalhe&>(f)); });
        ui::testing::UserClick(botao);
    }
    // Closes the tax-line form dropping what was typed.
    int Abandona(TF_NotasFiscaisDetalhe& d) {
        // Cancelling a changed line raises a question, so the No has to be queued before mrCancel
        // is returned. It is queued only when the record really changed, to avoid leaving an
        // answer for a question that is not asked.
        if (RegistroAlterado(&d.Q_Tributacao_Saida)) dialogs.Answer(ui::mrNo);
        return ui::mrCancel;
    }
    double Campo(TF_NotasFiscaisDetalhe& d, const char* coluna) {
        return d.Q_Tributacao_Saida.FieldByName(QLatin1String(coluna))->AsFloat();
    }
    QString Gravada(int chave) {
        return Valor(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO || '/' || CODIGO_TIPO_TRIBUTACAO || '/' || BASE_CALCULO "
                                    "|| '/' || ALIQUOTA || '/' || IMPOSTO_DEBITADO FROM VELDA_FIS.TRIBUTACAO_SAIDA "
                                    "WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = %1")
                         .arg(chave))
            .toString();
    }
    // The package state holds a list with one entry per validation call, and its size is the
    // number of calls since SetUp.
    int Validacoes() { return conexao->packageState(hostdb::routines::kValidarNotaChamadas).toList().size(); }
};

TEST_F(NotaTributacao, TheButtonsAreOfferedOnlyToACompanyThatDoesNotIssueNFe) {
    struct Caso {
        const char* utiliza;
        bool oferece;
    };
    // NULL must behave like 0: a company without the setting is treated as one that does not issue
    // NF-e.
    for (const Caso& c : {Caso{"1", false}, Caso{"0", true}, Caso{"NULL", true}}) {
        // Changed before the note is opened, since the buttons are checked as they stand right
        // after opening.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(c.utiliza)));
        NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
            for (ui::SpeedButton* b : {d.btnAdicionaTributacao, d.btnModificaTributacao, d.btnExcluiTributacao})
                EXPECT_EQ(b->Enabled(), c.oferece) << c.utiliza << " " << b->Name().toStdString();
            // The list shows the line with its texts and formats.
            EXPECT_EQ(d.Q_Tributacao_Saida.RecordCount(), 1);
            // The seeded line holds only codes; this text comes from taxation type 1 and the next
            // one from tax 1.
            EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("TIPO_TRIBUTACAO"))->AsString(), "Tributado");
            EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))->AsString(), "ICMS");
            // The base shows two decimals and the rate four, both with a decimal comma; 1000 has
            // no thousands separator here.
            EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("BASE_CALCULO"))->DisplayText(), "1000,00");
            EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("ALIQUOTA"))->DisplayText(), "12,0000");
            if (!c.oferece) {
                // Neither the double click opens the form.
                ui::testing::UserDblClick(*d.DBGrid2);
                EXPECT_TRUE(dialogs.Texts().isEmpty());
            }
        });
        // Each case needs a newly built screen. Clearing tela matters as much as freeing, or the
        // next case would work on a dead pointer.
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaTributacao, ANewLineStartsTaxedAtZeroAndAnOutgoingTaxOfTheCountryIsStored) {
    // Asking for NEXTVAL uses up a number, so the program's next one is at least one higher. The
    // refused attempts below may use numbers too, which is why the key is later compared with
    // "greater or equal".
    const double proxima = Valor("SELECT VELDA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL FROM DUAL").toDouble() + 1;
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        // Another country's tax and a tax that is no outgoing one are refused; nothing is written.
        for (const char* imposto : {"6", "7"}) {
            NaLinha(*d.btnAdicionaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
                EXPECT_EQ(f.Caption(), QStringLiteral("Detalhe Tributação de Impostos"));
                EXPECT_FALSE(f.B_Novo->Visible());
                // The nature is valid in both passes, which leaves the tax as the only reason for
                // the refusal.
                Digita(*f.DBEdit1, "5101");
                Digita(*f.DBEdit3, imposto);
                ui::testing::UserClick(*f.B_Grava);
                EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("Tipo imposto inválido !"));
                EXPECT_EQ(dialogs.Calls().back().type, ui::mtError);
                // A refusal keeps the form open with the typed values, so the handler has to leave
                // through Abandona.
                EXPECT_TRUE(f.Visible());
                return Abandona(d);
            });
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA").toInt(), 1) << imposto;
        }
        // Drops the two refusal messages, so that the later check for no messages speaks only of
        // the valid line.
        dialogs.ClearCalls();
        NaLinha(*d.btnAdicionaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
            // The record is already in insert state when the form appears; key, note, type and
            // zeros are set before anything is typed.
            EXPECT_EQ(d.Q_Tributacao_Saida.State(), data::dsInsert);
            EXPECT_GE(Campo(d, "SEQUENCIAL_TRIBUTACAO_SAIDA"), proxima);
            EXPECT_EQ(Campo(d, "SEQUENCIAL_NOTA_SAIDA"), 1);
            EXPECT_EQ(Campo(d, "CODIGO_TIPO_TRIBUTACAO"), 1);
            // The radio index is not the stored code: item 0 stands for code 1, and item 1 for
            // code 2.
            EXPECT_EQ(f.rgTipoTributacao->ItemIndex(), 0);
            for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"}) {
                // Null is checked apart from the value, because the column must hold a real 0 and
                // not merely read as one.
                EXPECT_FALSE(d.Q_Tributacao_Saida.FieldByName(QLatin1String(c))->IsNull()) << c;
                EXPECT_EQ(Campo(d, c), 0) << c;
            }
            Digita(*f.DBEdit1, "5101");
            Digita(*f.DBEdit3, "2");
            Digita(*f.DBEdit4, "500");
            // Focus has moved past both code fields by now, and the names belonging to 5101 and 2
            // have been brought into the record.
            EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("NOME"))->AsString(), "VENDA DE PRODUCAO");
            EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))->AsString(), "IPI");
            // On a new line the rate computes nothing: the user types the value.
            Digita(*f.DBEdit5, "10");
            // Leaving the rate field gives a calculation its chance to run. Ten per cent of 500
            // would be 50, yet the value must still be 0.
            ui::testing::UserFocus(*f.DBEdit7);
            EXPECT_EQ(Campo(d, "IMPOSTO_DEBITADO"), 0);
            // 49 is deliberately not the 50 the rate would give, so a recalculation on posting
            // would show up in the stored row.
            Digita(*f.DBEdit6, "49");
            ui::testing::UserClick(*f.B_Grava);
            return int(ui::mrOk);
        });
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        EXPECT_TRUE(d.alterou_tributacao);
        // Posting also commits, so the line is final while the note itself is still open.
        EXPECT_FALSE(conexao->inTransaction());
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1 "
                        "AND CODIGO_TIPO_IMPOSTO = 2 AND CODIGO_NATUREZA_OPERACAO = 5101 AND CODIGO_TIPO_TRIBUTACAO = 1 "
                        "AND BASE_CALCULO = 500 AND ALIQUOTA = 10 AND IMPOSTO_DEBITADO = 49")
                      .toInt(),
                  1);
        // Posting a line does not validate the note; that waits until the detail closes.
        EXPECT_EQ(Validacoes(), 0);
    });
    // Closing the detail afterwards validates the note once.
    EXPECT_EQ(Validacoes(), 1);
}

TEST_F(NotaTributacao, ChangingTheRateOfATaxedLineRecomputesItsValueAndExemptZeroesBoth) {
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        NaLinha(*d.btnModificaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
            EXPECT_EQ(f.LabelBase->Caption(), QStringLiteral("Base Cálculo"));
            Digita(*f.DBEdit5, "18");
            // On an existing line the value follows the rate: 1000 at 18 % gives 180 in place of
            // the stored 120.
            EXPECT_DOUBLE_EQ(Campo(d, "IMPOSTO_DEBITADO"), 180);
            ui::testing::UserClick(*f.B_Grava);
            return int(ui::mrOk);
        });
        EXPECT_EQ(Gravada(900), "1/1/1000/18/180");
        // Double click opens the same form.
        NaLinha(*d.btnModificaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
            // Choosing exempt clears the rate of 18 and the value of 180 but keeps the base of
            // 1000, which only gets another label.
            ui::testing::UserChooseItem(*f.rgTipoTributacao, 1);
            EXPECT_EQ(f.LabelBase->Caption(), QStringLiteral("Valor Isentas"));
            EXPECT_EQ(Campo(d, "ALIQUOTA"), 0);
            EXPECT_EQ(Campo(d, "IMPOSTO_DEBITADO"), 0);
            EXPECT_FALSE(f.DBEdit5->Enabled());
            EXPECT_FALSE(f.DBEdit6->Enabled());
            // Back to taxed: both stay 0 until typed.
            ui::testing::UserChooseItem(*f.rgTipoTributacao, 0);
            EXPECT_TRUE(f.DBEdit5->Enabled());
            EXPECT_EQ(Campo(d, "ALIQUOTA"), 0);
            EXPECT_EQ(Campo(d, "IMPOSTO_DEBITADO"), 0);
            // Exempt is chosen again so that the line is posted in that state.
            ui::testing::UserChooseItem(*f.rgTipoTributacao, 1);
            ui::testing::UserClick(*f.B_Grava);
            return int(ui::mrOk);
        });
        // Type 2 is stored with the base intact and both other amounts at 0.
        EXPECT_EQ(Gravada(900), "1/2/1000/0/0");
    });
    // Two postings during one opening of the note lead to a single validation.
    EXPECT_EQ(Validacoes(), 1);
}

TEST_F(NotaTributacao, TheTaxationTypeDecidesWhichValuesCanBeTyped) {
    // An IPI line marked as substitution.
    Linha(901, 2, 5, 300, 0, 30);
    // Linha does not commit, and the note should be opened with no transaction pending.
    conexao->commit();
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        // Walks the lines by key instead of relying on their order; the check after the loop stops
        // here if 901 was not listed.
        for (d.Q_Tributacao_Saida.First(); !d.Q_Tributacao_Saida.Eof(); d.Q_Tributacao_Saida.Next())
            if (Campo(d, "SEQUENCIAL_TRIBUTACAO_SAIDA") == 901) break;
        ASSERT_FALSE(d.Q_Tributacao_Saida.Eof());
        NaLinha(*d.btnModificaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
            // Opening the form already changes this line: code 5 is not offered for IPI, so the
            // record falls back to taxed, code 1. Nothing was typed, yet Abandona will find a
            // changed record.
            EXPECT_EQ(Campo(d, "CODIGO_TIPO_TRIBUTACAO"), 1);
            EXPECT_EQ(f.rgTipoTributacao->ItemIndex(), 0);
            EXPECT_FALSE(f.rgTipoTributacao->ItemButton(3)->isEnabled());
            EXPECT_TRUE(f.DBEdit5->Enabled());
            // One row per taxation choice: its index, the label expected over the base, and
            // whether the rate, the value and the corresponding rate can be typed.
            struct Caso {
                int opcao;
                const char* rotulo;
                bool aliquota, valor, correspondente;
            };
            // Item 0 comes last because the form starts on it; in this order each choice is a real
            // change.
            for (const Caso& c : {Caso{1, "Valor Isentas", false, false, true}, Caso{2, "Valor Outras", false, false, true},
                                  Caso{0, "Base Cálculo", true, true, false}}) {
                ui::testing::UserChooseItem(*f.rgTipoTributacao, c.opcao);
                EXPECT_EQ(f.LabelBase->Caption(), QString::fromUtf8(c.rotulo));
                EXPECT_EQ(f.DBEdit6->Enabled(), c.valor) << c.opcao;
                EXPECT_EQ(f.DBEdit10->Enabled(), c.correspondente) << c.opcao;
                EXPECT_EQ(f.DBEdit10->Color(), c.correspondente ? ui::clWindow : ui::clMenu) << c.opcao;
                if (c.opcao != 2) { EXPECT_EQ(f.DBEdit5->Enabled(), c.aliquota) << c.opcao; }
            }
            return Abandona(d);
        });
        // An ICMS line may be a substitution: the rate is closed, the value open.
        d.Q_Tributacao_Saida.First();
        NaLinha(*d.btnModificaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
            EXPECT_TRUE(f.rgTipoTributacao->ItemButton(3)->isEnabled());
            EXPECT_FALSE(f.DBEdit10->Enabled());
            ui::testing::UserChooseItem(*f.rgTipoTributacao, 3);
            EXPECT_FALSE(f.DBEdit5->Enabled());
            EXPECT_EQ(f.DBEdit5->Color(), ui::clInactiveBorder);
            EXPECT_TRUE(f.DBEdit6->Enabled());
            // The choice is a change of the line: closing asks, and the line is dropped.
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
    });
    // The fallback to taxed lived only in the open record. Since the line was dropped, the table
    // still holds type 5 and the value 30.
    EXPECT_EQ(Gravada(901), "2/5/300/0/30");
    // Both lines were abandoned, so closing the note has nothing to validate.
    EXPECT_EQ(Validacoes(), 0);
}

TEST_F(NotaTributacao, DeletingALineAsksFirstAndWritesAtOnce) {
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        // No comes first, since the row must survive it for Yes to have something to delete.
        for (int resposta : {ui::mrNo, ui::mrYes}) {
            dialogs.Answer(resposta);
            ui::testing::UserClick(*d.btnExcluiTributacao);
            EXPECT_EQ(dialogs.Calls().back().type, ui::mtConfirmation);
            // Holds for both answers: No opens no lasting transaction, and Yes has committed
            // before the click returns.
            EXPECT_FALSE(conexao->inTransaction());
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA").toInt(), resposta == ui::mrYes ? 0 : 1);
        }
    });
    // One question per click, and no further message when the detail closes.
    EXPECT_EQ(dialogs.Texts().size(), 2);
}

TEST_F(NotaTributacao, F3OnTheNatureListsTheOutgoingNaturesOfTheNotesDestination) {
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) "
        "VALUES (6101, 'VENDA FORA DO ESTADO', 'FE', 'S')");
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) "
        "VALUES (7101, 'VENDA EXTERIOR', 'EI', 'S')");
    // Differs from 5101 only in being incoming: it shares the 'DE' type, so in the MS case
    // OPERACAO alone keeps it out of the list.
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) "
        "VALUES (1101, 'COMPRA', 'DE', 'E')");
    struct Caso {
        const char* uf;
        const char* titulo;
        int natureza;
        const char* nome;
    };
    // The company is in MS: a customer there gets the in-state natures, elsewhere the out-of-state ones,
    // abroad the export ones.
    for (const Caso& c : {Caso{"MS", "Nome", 5101, "VENDA DE PRODUCAO"}, Caso{"SP", "Descrição", 6101, "VENDA FORA DO ESTADO"},
                          Caso{"EX", "Descrição", 7101, "VENDA EXTERIOR"}}) {
        // All customers are moved, so it does not matter which one note 1 belongs to.
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET UF = '%1'").arg(QLatin1String(c.uf)));
        NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
            NaLinha(*d.btnModificaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
                QStringList colunas, codigos;
                // A third level of modal form: the lookup opens over the tax-line form, which is
                // open over the detail.
                dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
                    auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
                    for (int i = 0; i < pesquisa.Query->FieldCount(); ++i)
                        colunas << pesquisa.Query->Fields(i)->FieldName();
                    for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
                        codigos << pesquisa.Query->Fields(1)->AsString();
                    // The loop above ends past the last row. The lookup returns the current row,
                    // so the cursor goes back to the first.
                    pesquisa.Query->First();
                    pesquisa.SetModalResult(ui::mrOk);
                    return int(ui::mrOk);
                });
                ui::testing::UserFocus(*f.DBEdit1);
                ui::testing::PressKey(*f.DBEdit1, Qt::Key_F3);
                // The in-state list titles its first column differently from the other two; the
                // code is second in all of them, which is why Fields(1) is read above.
                EXPECT_EQ(colunas.mid(0, 2), (QStringList{QString::fromUtf8(c.titulo), QStringLiteral("Código")})) << c.uf;
                EXPECT_EQ(codigos, QStringList{QString::number(c.natureza)}) << c.uf;
                // The line already had 5101, so it is the SP and EX cases that show the chosen
                // nature being written to the record.
                EXPECT_EQ(Campo(d, "CODIGO_NATUREZA_OPERACAO"), c.natureza) << c.uf;
                EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("NOME"))->AsString(), QLatin1String(c.nome));
                return Abandona(d);
            });
        });
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaTributacao, TheTaxLookupOffersTheOutgoingTaxesOfTheCompanysCountry) {
    // The tax lookup is reached through the global F_PesquisaGlobal, so the test puts its own form
    // there and can read its query.
    TF_PesquisaGlobal unica(nullptr);
    // Puts the old pointer back when the test ends, on an early return too. Declared after unica,
    // it is destroyed before it, so the global never points to a destroyed form.
    struct Devolve {
        // Taken when devolve is created, which therefore has to happen before the global is
        // replaced.
        TF_PesquisaGlobal* antes = F_PesquisaGlobal;
        ~Devolve() { F_PesquisaGlobal = antes; }
    } devolve;
    F_PesquisaGlobal = &unica;
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        NaLinha(*d.btnModificaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
            QStringList oferta;
            dialogs.OnModal("TF_PesquisaGlobal", [&](ui::Form& p) {
                data::Query& q = *unica.Query;
                for (q.First(); !q.Eof(); q.Next()) oferta << q.Fields(0)->AsString() + QLatin1Char('|') + q.Fields(1)->AsString();
                q.First();
                // From the first row, one step forward lands on the second, IPI.
                q.MoveBy(1);
                p.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            ui::testing::UserFocus(*f.DBEdit3);
            ui::testing::PressKey(*f.DBEdit3, Qt::Key_F3);
            // Tax 6 is missing because it belongs to another country, and tax 7 because it is not
            // outgoing.
            EXPECT_EQ(oferta, (QStringList{"1|ICMS", "2|IPI"}));
            // IPI: no substitution, and the corresponding rate only for exempt and other lines.
            EXPECT_EQ(Campo(d, "CODIGO_TIPO_IMPOSTO"), 2);
            EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))->AsString(), "IPI");
            // The line was ICMS until the lookup returned, so the field rules are applied again as
            // soon as the tax changes.
            EXPECT_FALSE(f.rgTipoTributacao->ItemButton(3)->isEnabled());
            EXPECT_FALSE(f.DBEdit10->Enabled());
            return Abandona(d);
        });
    });
}

TEST_F(NotaTributacao, ScreenshotOfTheTaxLineForm) {
    NaNotaUm([&](TF_NotasFiscaisDetalhe& d) {
        // Taken before the tax-line form opens, with the values page already selected by NaNotaUm.
        SalvaPng(d, QStringLiteral("TF_NotasFiscaisDetalhe_Valores.png"));
        NaLinha(*d.btnModificaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& f) {
            SalvaPng(f, QStringLiteral("TF_NotasFiscaisTributacaoDetalhe.png"));
            return Abandona(d);
        });
    });
}

}  // namespace
