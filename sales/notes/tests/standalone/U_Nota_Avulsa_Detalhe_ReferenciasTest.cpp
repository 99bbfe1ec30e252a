// Stand-alone note detail: the referenced note, the ECF and its coupons, and the referenced documents
// with their dialog (documents of the system ticked on a list, or another issuer's access key).

#include "core/U_PesquisaGlobal2.h"
#include "platform/ui/GridCx.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"
#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

namespace {

// 20 characters of state, date and issuer, then model 55, series 001, number 000012345 and 10 more.
const char* const kChave = "35260311222333000181550010000123451123456789";

// Runs the note detail screen against a seeded database. SetUp stores three categories, two
// document models, four fiscal documents and two notes. A test then opens the screen through
// NaNota, types and clicks in the callback, and checks the datasets, the recorded dialogs and the
// stored rows. Tests about the complemented note or the coupon move note 1 to category 60 or 70
// before opening it, because the panels they use depend on the category. Tests that open the
// screen in a loop free tela and set it to null between rounds.
class NotaAvulsaReferencias : public NotaAvulsaTeste {
  protected:
    // The base SetUp comes first because the statements here build on its rows: the UPDATE of
    // entity 1 below changes nothing if that row is not there yet.
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        // Note 1 starts in category 50, which makes the documents tab visible. Categories 60 and
        // 70 wait for the tests that switch the note to them.
        Categoria(50, "COM REFERENCIAS", "INFORMAR_REF_NFE = 1");
        Categoria(60, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
        Categoria(70, "CUPOM", "CUPOM_FISCAL_REFERENCIADO = 1");
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, '55')");
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (2, '2D')");
        // Client 1001 is entity 1001. Its documents: outgoing 81 (category 10) and 82 (no category), incoming 83;
        // 84 is note 1's own NF-e.
        for (const char* nf : {"81, 1, 10, 2, 'NF', '1', 801, '02/03/2026', 500", "82, 1, NULL, 2, 'NF', '1', 802, '01/03/2026', 600",
                               "83, 0, 10, NULL, 'NFE', '3', 803, '28/02/2026', 700", "84, 1, 10, 1, 'NF', '1', 101, '02/03/2026', 100"}) {
            // Splits the row into nine values at comma plus blank, so no value may contain that
            // pair. The quotes stay in the pieces because they go straight into the SQL: for 82,
            // v[2] is the bare NULL and v[4] is 'NF' with its quotes.
            const QStringList v = QString::fromLatin1(nf).split(QStringLiteral(", "));
            // The two fixed values at the end give all four documents recipient entity 1 and model
            // key 1. That key is the row with code 55, which is why document 81 is later listed
            // with model 55.
            Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, TIPO_DOCUMENTO, CATEGORIA, SEQUENCIAL_NOTA, "
                               "ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO, VALOR_TOTAL, ID_ENTIDADE_DEST, "
                               "ID_MODELO_DOCUMENTO_EFD) VALUES (%1, %2, %3, %4, %5, %6, %7, TO_DATE(%8, 'DD/MM/YYYY'), %9, 1, 1)")
                    .arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
        }
        Sql("UPDATE VELDA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 1001 WHERE ID_ENTIDADE = 1");
        // ID_NOTA_FISCAL = 84 ties the note to its own fiscal document, which the dialog's list
        // must leave out. The date, 02/03/2026, is also the one from which the dialog's default
        // period is worked out.
        Nota(1, 101, "", "02/03/2026", "SEQUENCIAL_CATEGORIA_PEDIDO = 50, ID_NOTA_FISCAL = 84, UF = 'MS'");
        // Note 2 of number 102, series 1, species NF, with its NF-e 85, to be complemented.
        Nota(2, 102, "I", "20/02/2026", "ID_NOTA_FISCAL = 85");
        // Commits the seed so that a later rollback, such as the one in the deletion test, cannot
        // take it away.
        conexao->commit();
        CriaPesquisas();
    }
    // "A&diciona" on the documents tab, with acao on the dialog.
    void NoDialogo(TF_Nota_Avulsa_Detalhe& d, const std::function<int(TF_Nota_Avulsa_Detalhe_Documentos_Referenciados&)>& acao) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Documentos);
        // The handler has to be registered before the click, because the dialog is modal and acao
        // runs while it is open. The cast is unchecked and relies on the class name given here.
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Documentos_Referenciados",
                        [&](ui::Form& f) { return acao(static_cast<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados&>(f)); });
        ui::testing::UserClick(*d.B_Adiciona_Documento);
    }
    // The listed documents, "TIPO|MODELO|SERIE|DOCUMENTO".
    static QStringList Listados(TF_Nota_Avulsa_Detalhe& d) {
        // Walks the detail's own query and leaves it at the end, so a caller that needs a current
        // row must position it again. Rows come in the query's order, and null columns become
        // empty parts, as in "Terceiro|||".
        QStringList linhas;
        data::Query& q = d.Q_NotaSaidaDocumentos;
        for (q.First(); !q.Eof(); q.Next())
            linhas << QStringList{q.FieldByName(QStringLiteral("TIPO"))->AsString(), q.FieldByName(QStringLiteral("MODELO"))->AsString(),
                                  q.FieldByName(QStringLiteral("SERIE"))->AsString(), q.FieldByName(QStringLiteral("DOCUMENTO"))->AsString()}
                          .join(QLatin1Char('|'));
        return linhas;
    }
    // Counts the whole table, not just note 1, so a reference seeded for another note would change
    // the result.
    int Referencias() { return Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA_DOCUMENTOS"); }
};

TEST_F(NotaAvulsaReferencias, AnAccessKeyShowsItsModelSeriesAndNumber) {
    // The values are the row's key, the note, the referenced fiscal document and the access key.
    // Rows 1 and 2 carry a key and no document, row 3 a document and no key.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_DOCUMENTOS VALUES (1, 1, NULL, '%1')").arg(QLatin1String(kChave)));
    // This key is cut after 25 characters. It still contains model 55 and series 001, yet the list
    // is expected to show neither, so a partial key is not taken apart.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DOCUMENTOS VALUES (2, 1, NULL, '3526031122233300018155001')");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DOCUMENTOS VALUES (3, 1, 81, NULL)");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.TS_Documentos->TabVisible());
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Documentos);
        // Document 81 comes first although it was inserted last. For the full key, characters
        // 21-22 give model 55, 23-25 give series 001 with its zeros kept, and 26-34, 000012345,
        // give 12345 without them.
        EXPECT_EQ(Listados(d), (QStringList{"Saída|55|1|801", "Terceiro|55|001|12345", "Terceiro|||"}));
        SalvaPng(d, "TF_Nota_Avulsa_Detalhe_Documentos.png");
    });
}

// Tries five keys, each on a newly opened screen. The accepted one has to stay last: its row
// remains in the table, and a refused case after it would find one reference where it expects
// none.
TEST_F(NotaAvulsaReferencias, AKeyOfAnotherIssuerMustBeFortyFourDigits) {
    struct Caso {
        QString chave;
        const char* mensagem;  // empty: stored
    };
    const QString chave = QLatin1String(kChave);
    // In order: blanks only, one digit short, a letter in the last place, a blank inside, and a
    // good key with blanks around it. left(20) + " " + mid(21) swaps one character, so the length
    // stays 44 and the refusal must come from the content. In the last case the outer blanks are
    // dropped before the check.
    const Caso casos[] = {
        {"   ", "Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados"},
        {chave.left(43), "Chave de Acesso deve possuir 44 dígitos"},
        {chave.left(43) + "X", "Chave de Acesso deve possuir 44 dígitos"},
        {chave.left(20) + " " + chave.mid(21), "Chave de Acesso deve possuir 44 dígitos"},
        {"  " + chave + " ", ""},
    };
    for (const Caso& c : casos) {
        // Three cases expect the same text, so without this a warning left from an earlier round
        // could satisfy a later one.
        dialogs.ClearCalls();
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            NoDialogo(d, [&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados& f) {
                EXPECT_EQ(f.Caption(), "Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados");
                ui::testing::UserClick(*f.rdbTerceiro);
                // Choosing the other issuer's option swaps the list of documents for the key
                // panel, so the two are never expected together.
                EXPECT_TRUE(f.pnlChave->Visible());
                EXPECT_FALSE(f.cxGrid2->Visible());
                Digita(*f.edtChaveAcesso, c.chave);
                ui::testing::UserClick(*f.bConfirmar);
                if (*c.mensagem) {
                    EXPECT_EQ(Chamada(c.mensagem).type, ui::mtWarning) << c.chave.toStdString();
                    // A refused confirmation leaves the dialog open, so it is closed by hand.
                    ui::testing::UserClick(*f.bCancelar);
                }
                // Returned in the accepted case too, which still expects one stored row: the
                // storing is done by the click on bConfirmar and does not depend on this value.
                return int(ui::mrCancel);
            });
            if (!*c.mensagem) {
                EXPECT_EQ(Listados(d), QStringList{"Terceiro|55|001|12345"});
            }
        });
        EXPECT_EQ(Referencias(), *c.mensagem ? 0 : 1) << c.chave.toStdString();
        // The next round needs a new screen, and the pointer is cleared so that the freed one is
        // not used again.
        tela->Free();
        tela = nullptr;
    }
    // Reads a single value, which works because one case out of five stored a row. It must equal
    // the key without the blanks typed around it.
    EXPECT_EQ(Texto("SELECT CHAVE_ACESSO FROM VELDA_MAT.NOTA_SAIDA_DOCUMENTOS"), QLatin1String(kChave));
}

// Makes the insertion fail in the database after the key itself has passed the check, then looks
// at three things: the dialog stays open, one error is shown, and nothing is stored.
TEST_F(NotaAvulsaReferencias, AFailureWhileInsertingIsShownAndUndoesTheConfirmation) {
    // Without the key sequence the insertion of the key fails.
    Sql("DROP SEQUENCE VELDA_MAT.SQ_NOTA_SAIDA_DOCUMENTO");
    bool aberto = false;
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        NoDialogo(d, [&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados& f) {
            ui::testing::UserClick(*f.rdbTerceiro);
            Digita(*f.edtChaveAcesso, QLatin1String(kChave));
            ui::testing::UserClick(*f.bConfirmar);
            // Noted here because the form can be asked only while it is modal; the check itself
            // waits until the screen is done.
            aberto = f.Visible();
            ui::testing::UserClick(*f.bCancelar);
            return int(ui::mrCancel);
        });
    });
    EXPECT_TRUE(aberto);
    // Filters on the fixed heading and the carriage return after it. What follows in the message
    // is not compared.
    const QStringList problemas = dialogs.Texts().filter("Problemas ao Inserir Documentos Referenciados\r");
    // ASSERT rather than EXPECT, because first() below must not be called on an empty list.
    ASSERT_EQ(problemas.size(), 1) << dialogs.Texts().join('|').toStdString();
    EXPECT_EQ(Chamada(problemas.first().toUtf8().constData()).type, ui::mtError);
    EXPECT_EQ(Referencias(), 0);
}

TEST_F(NotaAvulsaReferencias, TheListOffersTheEntitysCategorisedDocumentsNotYetReferencedAndStoresTheTicked) {
    // Document 83 is the seed's single incoming document, so referencing it beforehand must leave
    // the incoming list empty.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DOCUMENTOS VALUES (9, 1, 83, NULL)");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        NoDialogo(d, [&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados& f) {
            EXPECT_EQ(f.EdtEntidade->Text(), "1001");
            // The period ends on the note's date and starts 30 days earlier: 2 March less 30 days
            // is 31 January 2026. All four seeded documents fall inside it, so the date is not
            // what keeps any of them off the list.
            EXPECT_EQ(f.EdtDataEmissaoInicial->Date(), QDate(2026, 1, 31));
            EXPECT_EQ(f.EdtDataEmissaoFinal->Date(), QDate(2026, 3, 2));
            // Confirming nothing ticked is refused.
            ui::testing::UserClick(*f.bConfirmar);
            EXPECT_EQ(Chamada("Selecione ao menos um documento para Confirmar a Inserção de Documentos Referenciados").type,
                      ui::mtWarning);
            // Incoming: 83 is referenced already.
            ui::testing::UserClick(*f.RBNotaEntrada);
            EXPECT_EQ(f.Q_Documentos.RecordCount(), 0);
            // Outgoing: 81 only (82 has no category, 84 is the note's own NF-e).
            ui::testing::UserClick(*f.RBNotaSaida);
            EXPECT_EQ(f.Q_Documentos.RecordCount(), 1);
            EXPECT_EQ(f.Q_Documentos.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger(), 81);
            // Clicking the first cell of the first row ticks document 81. Without a tick,
            // confirming would be refused as it was above.
            ui::testing::UserClickCell(*f.cxGridDBTableView1->Core(), 0, 0);
            SalvaPng(f, "TF_Nota_Avulsa_Detalhe_Documentos_Referenciados.png");
            ui::testing::UserClick(*f.bConfirmar);
            return int(ui::mrOk);
        });
        // Document 83 from the seed plus the ticked 81. The count is read on the detail screen, so
        // its list must have been refreshed after the dialog closed.
        EXPECT_EQ(d.Q_NotaSaidaDocumentos.RecordCount(), 2);
    });
    // A document of the system is stored by its id with the access key left null, the reverse of
    // another issuer's document.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA_DOCUMENTOS WHERE ID_NOTA_FISCAL_REFERENCIADA = 81 "
                    "AND SEQUENCIAL_NOTA_SAIDA = 1 AND CHAVE_ACESSO IS NULL"),
              1);
}

TEST_F(NotaAvulsaReferencias, DeletingAReferencedDocumentIsCommittedAtOnce) {
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DOCUMENTOS VALUES (3, 1, 81, NULL)");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Documentos);
        // The answer is queued before the click because the question comes up while the click is
        // being handled.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.B_Exclui_Documento);
        EXPECT_TRUE(d.Q_NotaSaidaDocumentos.IsEmpty());
    });
    // Drops whatever is still pending on the connection, so the count below sees committed data.
    conexao->rollback();
    EXPECT_EQ(Referencias(), 0);
}

// Types species, series and number, then leaves the number field, which starts the search for the
// note. Category 60 is what brings up the panel holding these fields.
TEST_F(NotaAvulsaReferencias, TheReferencedNumberFindsTheNoteOrTellsWhatIsMissing) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 60 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    struct Caso {
        const char* especie;
        const char* serie;
        const char* numero;
        const char* mensagem;  // empty: found
        const char* foco;
    };
    // Note 2 is NF, series 1, number 102, so the first case finds it and 999 finds nothing. The
    // last two leave out the species or the series. On success the focus goes on to DBE_Frete;
    // otherwise it must return to the field that needs correcting.
    const Caso casos[] = {
        {"NF", "1", "102", "", "DBE_Frete"},
        {"NF", "1", "999", "Nota de Referência não encontrada!", "DBE_Numero_Nota_Referenciada"},
        {"", "1", "102", "A espécie da nota de referência deve ser informada.", "DBE_Especie_Referenciada"},
        {"NF", "", "102", "A série da nota de referência deve ser informada.", "DBE_Serie_Referenciada"},
    };
    for (const Caso& c : casos) {
        dialogs.ClearCalls();
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            EXPECT_TRUE(d.Panel_NotaReferenciada->Visible());
            Digita(*d.DBE_Especie_Referenciada, c.especie);
            Digita(*d.DBE_Serie_Referenciada, c.serie);
            Digita(*d.DBE_Numero_Nota_Referenciada, c.numero);
            Sai(*d.DBE_Frete);
            data::Dataset& n = d.Nota();
            if (*c.mensagem) {
                EXPECT_EQ(Chamada(c.mensagem).type, ui::mtInformation) << c.numero;
            } else {
                // The reference holds the found note's fiscal document, 85, and not its own key,
                // 2. The date is that note's, 20/02/2026.
                EXPECT_EQ(n.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->AsInteger(), 85);
                EXPECT_EQ(n.FieldByName(QStringLiteral("DATA_EMISSAO_REFERENCIADA"))->AsDateTime().date(), QDate(2026, 2, 20));
                // Clearing the number drops the reference but keeps species and series.
                Digita(*d.DBE_Numero_Nota_Referenciada, "");
                Sai(*d.DBE_Frete);
                EXPECT_TRUE(n.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->IsNull());
                EXPECT_TRUE(n.FieldByName(QStringLiteral("DATA_EMISSAO_REFERENCIADA"))->IsNull());
                EXPECT_EQ(n.FieldByName(QStringLiteral("ESPECIE_REFERENCIADA"))->AsString(), "NF");
            }
            ui::Control* f = d.ActiveControl();
            // ActiveControl may be null; an empty name then fails the comparison instead of
            // crashing the test.
            EXPECT_EQ(f ? f->Name() : QString(), QLatin1String(c.foco)) << c.numero;
            Digita(*d.DBE_Numero_Nota_Referenciada, "");
        });
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaAvulsaReferencias, TheReferencedNoteLookupOffersTheCustomersNotesWithNfeAndGivesBackItsSize) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 60 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // Makes customer 1002 a branch of 1001: its own number differs, but its CGC_MATRIZ equals the
    // CGC of 1001. This is how note 3 gets into the offer.
    Sql("UPDATE VELDA_FIN.CLIENTE SET CGC = '11222333000181' WHERE CODIGO_CLIENTE = 1001");
    Sql("UPDATE VELDA_FIN.CLIENTE SET CGC = '99888777000166', CGC_MATRIZ = '11222333000181' WHERE CODIGO_CLIENTE = 1002");
    // Note 3: a branch of the customer (offered); 4 cancelled, 5 without NF-e, 6 of another company (not offered).
    Nota(3, 103, "I", "21/02/2026", "CODIGO_CLIENTE = 1002, ID_NOTA_FISCAL = 86, SERIE = '2'");
    // Notes 4, 5 and 6 each break one condition and keep the others, so a condition lost from the
    // lookup shows up as one extra id: 87 for the cancelled note, 88 for the other company's.
    Nota(4, 104, "C", "21/02/2026", "ID_NOTA_FISCAL = 87");
    Nota(5, 105, "I", "21/02/2026");
    Nota(6, 106, "I", "21/02/2026", "ID_NOTA_FISCAL = 88, CODIGO_EMPRESA = 2");
    struct Caso {
        const char* serie;  // the referenced series typed before the lookup
        QStringList ids;    // "Id Nota" of the offered notes (the note's own NF-e among them)
        const char* escolhida;
    };
    // With no series typed, the three notes that qualify are offered. Typing "2" narrows them to
    // note 3, the one of that series. The ids are compared as a list, so their order counts too.
    const Caso casos[] = {{"", {"84", "85", "86"}, "85"}, {"2", {"86"}, "86"}};
    for (const Caso& c : casos) {
        QStringList ids;
        int altura = 0;
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            // Taken before the lookup opens, because the lookup resizes this shared search screen
            // to 693 by 513 and must give the height back afterwards.
            altura = pesquisa2->Height();
            Digita(*d.DBE_Serie_Referenciada, c.serie);
            dialogs.OnModal("TF_Pesquisa" "Global2", [&](ui::Form& f) {
                EXPECT_EQ(f.Height(), 513);
                EXPECT_EQ(f.Width(), 693);
                data::Query& q = *pesquisa2->Query;
                for (q.First(); !q.Eof(); q.Next()) ids << q.FieldByName(QStringLiteral("Id Nota"))->AsString();
                // The loop above leaves the query past its last row, so the chosen note has to be
                // located before the dialog is accepted.
                q.Locate(QStringLiteral("Id Nota"), QString::fromLatin1(c.escolhida));
                // Checked while the search is open: the customer's number must be there under key
                // 0 exactly once, although two customers are related to it.
                EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0 AND CARACTER = '11222333000181'"), 1);
                f.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.SB_Nota_Referenciada);
            data::Dataset& n = d.Nota();
            EXPECT_EQ(n.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->AsString(), c.escolhida);
            // Document 85 belongs to note 102 and 86 to note 103. The QString is needed because ==
            // on two char pointers would compare addresses, not text.
            EXPECT_EQ(n.FieldByName(QStringLiteral("NUMERO_NOTA_REFERENCIADA"))->AsString(),
                      QString(c.escolhida) == "85" ? "102" : "103");
        });
        EXPECT_EQ(ids, c.ids) << c.serie;
        EXPECT_EQ(pesquisa2->Height(), altura);
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaAvulsaReferencias, TheEcfLookupOffersTheCompanysEcfsAndTakesTheChosenOne) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 70 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Sql("INSERT INTO VELDA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, MODELO, NUMERO_SERIE) "
        "VALUES (5, '7', 'CAIXA 7', 1, 'MP-4200', 'BE01')");
    Sql("INSERT INTO VELDA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, MODELO, NUMERO_SERIE) "
        "VALUES (6, '3', 'CAIXA 3', 1, 'FS700', 'DR02')");
    // Belongs to company 2 while the note is of company 1, so it must not be offered.
    Sql("INSERT INTO VELDA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA) VALUES (7, '1', 'OUTRA LOJA', 2)");
    QStringList oferta;
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        dialogs.OnModal("TF_Pesquisa" "Global2", [&](ui::Form& f) {
            data::Query& q = *pesquisa2->Query;
            // Reads the first four columns by position (code, name, model and serial number), so a
            // change in the lookup's column order breaks this test.
            for (q.First(); !q.Eof(); q.Next())
                oferta << q.Fields(0)->AsString() + "|" + q.Fields(1)->AsString() + "|" + q.Fields(2)->AsString() + "|" +
                              q.Fields(3)->AsString();
            q.Locate(QStringLiteral("Código"), QStringLiteral("7"));
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*d.SB_PDV);
        // The note keeps the ECF's key, 5, and not the code 7 by which it was located.
        EXPECT_EQ(d.Nota().FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->AsInteger(), 5);
        EXPECT_EQ(d.Nota().FieldByName(QStringLiteral("NOME_PDV"))->AsString(), "CAIXA 7");
    });
    // ECF 3 comes before ECF 7 although it was inserted later and has the higher key.
    EXPECT_EQ(oferta, (QStringList{"3|CAIXA 3|FS700|DR02", "7|CAIXA 7|MP-4200|BE01"}));
}

// Goes through the ECF code, the date and the coupon number on one open screen, so the steps build
// on each other: ECF 7 and the date typed midway stay in force for the three number searches that
// follow.
TEST_F(NotaAvulsaReferencias, CouponsAreLookedForByEcfAndDate) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 70 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Sql("INSERT INTO VELDA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA) VALUES (5, '7', 'CAIXA 7', 1)");
    // An ECF coded "0" really exists, so the refusal below comes from the code itself and not from
    // a missing row.
    Sql("INSERT INTO VELDA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA) VALUES (6, '0', 'SEM CAIXA', 1)");
    // Coupons 3001 and 3002 both of number 55 of ECF 5, each sold on an outgoing note.
    for (int cupom : {3001, 3002}) {
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.CUPOM (ID_CUPOM, SITUACAO, SEQUENCIAL_PDV, NUMERO_CUPOM, SERIE, DATA_EMISSAO, "
                           "VALOR_LIQUIDO) VALUES (%1, 'A', 5, 55, '1', TO_DATE('01/03/2026', 'DD/MM/YYYY'), 10)")
                .arg(cupom));
        // The same number serves as note key, note number, coupon and fiscal document, which makes
        // the ids easy to trace.
        Nota(cupom, cupom, "I", "01/03/2026", QStringLiteral("ID_CUPOM = %1, ID_NOTA_FISCAL = %1").arg(cupom));
    }
    // Here the note number is 56 while the key and the fiscal document are 3003, so the reference
    // checked at the end cannot be mistaken for the coupon number.
    Nota(3003, 56, "I", "01/03/2026", "ID_CUPOM = 3003, ID_NOTA_FISCAL = 3003");
    Sql("INSERT INTO VELDA_PDV.CUPOM (ID_CUPOM, SITUACAO, SEQUENCIAL_PDV, NUMERO_CUPOM, SERIE, DATA_EMISSAO, VALOR_LIQUIDO) "
        "VALUES (3003, 'A', 5, 56, '1', TO_DATE('01/03/2026', 'DD/MM/YYYY'), 10)");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.Panel_CupomFiscal->Visible());
        // An ECF coded "0" counts as none for the coupon search.
        Digita(*d.DBE_Codigo_PDV, "0");
        Sai(*d.DBE_Numero_Cupom_Fiscal);
        // Forgets what leaving the ECF field may have shown, so the message below must come from
        // the search button.
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.SB_Cupom);
        const ui::DialogCall semPdv = Chamada("Informe o PDV para realizar a pesquisa dos cupons!");
        EXPECT_EQ(semPdv.kind, ui::DialogKind::MessageBox);
        EXPECT_EQ(semPdv.caption, d.Caption());
        // An unknown ECF is refused on leaving.
        dialogs.ClearCalls();
        Digita(*d.DBE_Codigo_PDV, "8");
        Sai(*d.DBE_Numero_Cupom_Fiscal);
        EXPECT_EQ(Chamada("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!").type, ui::mtWarning);
        Digita(*d.DBE_Codigo_PDV, "7");
        Sai(*d.DBE_Data_Emissao_Cupom);
        EXPECT_EQ(d.Nota().FieldByName(QStringLiteral("NOME_PDV"))->AsString(), "CAIXA 7");
        Digita(*d.DBE_Data_Emissao_Cupom, "01/03/2026");
        // Number 55 matches two coupons: the search opens with the number emptied.
        dialogs.ClearCalls();
        bool pesquisou = false;
        dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            pesquisou = true;
            // All three coupons of ECF 5 on 01/03/2026 are offered, 56 among them: the typed 55 no
            // longer filters the search.
            EXPECT_EQ(pesquisa2->Query->RecordCount(), 3);
            return int(ui::mrCancel);
        });
        Digita(*d.DBE_Numero_Cupom_Fiscal, "55");
        Sai(*d.DBE_Codigo_PDV);
        EXPECT_EQ(Chamada("Foram encontrados 2 Cupons Fiscais com o número informado!").type, ui::mtInformation);
        // Shows that the handler ran; its own check would be skipped unnoticed if the search never
        // opened.
        EXPECT_TRUE(pesquisou);
        // The search was cancelled, so no coupon was taken and the number stays empty.
        EXPECT_TRUE(d.Nota().FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->IsNull());
        // Number 56 matches one: its note becomes the referenced one.
        Digita(*d.DBE_Numero_Cupom_Fiscal, "56");
        Sai(*d.DBE_Codigo_PDV);
        // Coupon 3003 is the single match. Its note's fiscal document becomes the reference
        // without any search opening, and the typed number is kept.
        EXPECT_EQ(d.Nota().FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->AsInteger(), 3003);
        EXPECT_EQ(d.Nota().FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->AsInteger(), 56);
        // Number 57 matches none.
        dialogs.ClearCalls();
        Digita(*d.DBE_Numero_Cupom_Fiscal, "57");
        Sai(*d.DBE_Codigo_PDV);
        EXPECT_EQ(Chamada("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!").type,
                  ui::mtInformation);
        EXPECT_TRUE(d.Nota().FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->IsNull());
    });
}

}  // namespace
