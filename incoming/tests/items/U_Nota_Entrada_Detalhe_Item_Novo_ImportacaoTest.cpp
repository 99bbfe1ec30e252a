// The lower tab "Importação" of the incoming item screen on the demo import note 29100, opened from the
// header detail: the declaration's names, the exits and lookups of clearance state, exporter and
// intermediary, the intermediary type and the transport way, and the additions grid with its buttons.

#include <memory>

#include "core/U_PesquisaGlobal2.h"
#include "incoming/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

using ItemTela = TF_Nota_Entrada_Detalhe_Item_Novo;

// Fixture for the import tab. It owns one lookup form for the length of a test and publishes it in
// the global F_PesquisaGlobal2, where the lookup buttons and F3 find it. The tests do their work
// inside NoItem, so edits to the item itself are cancelled at the end; additions are a table of
// their own and are checked in the database by SQL.
class ImportacaoItem : public ItemEntradaDemo {
  protected:
    void SetUp() override {
        ItemEntradaDemo::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        // The base is torn down while the lookup form still exists; then the global is cleared
        // before the form is destroyed, so it does not point to a dead form.
        ItemEntradaDemo::TearDown();
        F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
    }
    // The item of the import note shown for alteration; corpo runs on the screen, which is then left
    // without keeping anything.
    void NoItem(const std::function<void(ItemTela&)>& corpo) {
        // Two nested callbacks: the outer one runs on the opened note, the inner one on the item
        // screen. The inner return value is the result the item screen closes with, so mrCancel
        // leaves it without saving.
        NaNota(29100, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 29100, [&](ItemTela& t) {
                // Chooses only the outer tab. The pages inside pgcImportacao are chosen by the
                // tests themselves.
                UserSelectTab(*t.PageControl1, *t.TS_Importacao);
                corpo(t);
                // A test may already have cancelled the edit, as the browse test does, so Cancel
                // is called just for a row still in edit or insert.
                if (t.MainTable->State() != data::dsBrowse) t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
    }
    static data::Field* Campo(ItemTela& t, const char* nome) { return t.MainTable->FieldByName(QLatin1String(nome)); }
    // A null field gives a null QString. Qt treats null and empty strings as equal, so an expected
    // QString() matches both a null field and an empty text.
    static QString Texto(ItemTela& t, const char* nome) { return Campo(t, nome)->IsNull() ? QString() : Campo(t, nome)->AsString(); }
    // Types into the edit (empty: clears it) and leaves it for the next entry.
    static void Digita(ui::Control& edit, const QString& texto, ui::Control& proximo) {
        // The exit handler runs when the focus moves on, so proximo has to be another control, and
        // one that can take the focus. Ctrl+A with Delete removes the old text first; without it
        // the new text would be added to the old one.
        UserFocus(edit);
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        PressKey(edit, Qt::Key_Delete);
        if (!texto.isEmpty()) UserType(edit, texto);
        UserFocus(proximo);
    }
    // Owner of the form; F_PesquisaGlobal2 is just a second pointer to it.
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
};

// Goes through the inner pages in turn and compares what the controls show with the demo data. It
// changes nothing, so its values are the starting point of the tests that follow.
TEST_F(ImportacaoItem, TheTabShowsTheDeclarationWithItsNamesAndTheAdditions) {
    NoItem([&](ItemTela& t) {
        EXPECT_TRUE(t.TS_Importacao->TabVisible());
        EXPECT_EQ(t.edtNumeroDI->Text(), QStringLiteral("25/0291000-4"));
        EXPECT_EQ(t.edtNumeroAcDraw->Text(), QStringLiteral("20250029100"));
        // The label shows the name that goes with the stored code: the field UF_DESEMBARACO holds
        // SP.
        EXPECT_EQ(t.DBTextUFDesembaraco->Caption(), QStringLiteral("Sao Paulo"));
        EXPECT_EQ(t.edtExportador->Text(), QStringLiteral("29100"));
        EXPECT_EQ(t.DBTextExportador->Caption(), QStringLiteral("Shanghai Harbour Export Co."));
        Renderiza(t, QStringLiteral("incoming_item_importacao_declaracao.png"));

        UserSelectTab(*t.pgcImportacao, *t.tsValoresImportacao);
        EXPECT_EQ(t.edtValorImpostoImportacao->Text(), QStringLiteral("672,00"));
        Renderiza(t, QStringLiteral("incoming_item_importacao_valores.png"));

        // By sea, on account and order: the surcharge and the intermediary with its name show.
        UserSelectTab(*t.pgcImportacao, *t.tsIntermediador);
        // Value() is the stored code, not the position in the list: "1" is the entry at index 0
        // and, for the intermediary type below, "2" is the one at index 1.
        EXPECT_EQ(t.rgViaTransporteIntermediador->Value(), QStringLiteral("1"));
        EXPECT_TRUE(t.edtValorAdicionalRenov->Visible());
        EXPECT_EQ(t.rgTipoIntermediador->Value(), QStringLiteral("2"));
        EXPECT_TRUE(t.DBIntermediador->Visible());
        EXPECT_TRUE(t.b_Intermediador->Visible());
        EXPECT_EQ(t.DBIntermediador->Text(), QStringLiteral("29101"));
        EXPECT_EQ(t.DBTextIntermediador->Caption(), QStringLiteral("Trading Porto Seguro Ltda"));
        EXPECT_EQ(t.rgViaTransporteIntermediador->Items().size(), 13);
        EXPECT_EQ(t.rgViaTransporteIntermediador->Items().at(4), QStringLiteral("Postar"));
        EXPECT_EQ(t.rgViaTransporteIntermediador->Columns(), 2);
        Renderiza(t, QStringLiteral("incoming_item_importacao_intermediador.png"));

        // The grid shows the manufacturer's entity, the addition screen its supplier code.
        UserSelectTab(*t.pgcImportacao, *t.tsAdicao);
        // Asserted, because the row checks below make no sense without the two additions.
        ASSERT_EQ(t.Q_Adicao.RecordCount(), 2);
        ui::GridTableView& v = *t.cxGrid2DBTableView1;
        ASSERT_EQ(v.ColumnCount(), 3);
        EXPECT_EQ(v.Columns(0)->Caption, QStringLiteral("Número Adição"));
        EXPECT_EQ(v.Columns(1)->Caption, QStringLiteral("Código Fabricante"));
        EXPECT_EQ(v.Columns(2)->Caption, QStringLiteral("Desconto"));
        t.Q_Adicao.First();
        // One company under two numbers: supplier code 29101 belongs to entity 29102. The grid
        // column is bound to the entity, so it shows 29102 where the addition screen shows 29101.
        EXPECT_EQ(t.Q_Adicao.FieldByName(QStringLiteral("CODIGO_FABRICANTE"))->AsInteger(), 29102);
        EXPECT_EQ(t.Q_Adicao.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(), 29101);
        EXPECT_EQ(t.Q_Adicao.FieldByName(QStringLiteral("DESCONTO"))->DisplayText(), QStringLiteral("35,50"));
        EXPECT_EQ(t.SpeedButton12->Parent(), t.pnlAdicaoBotoes);
        Renderiza(t, QStringLiteral("incoming_item_importacao_adicao.png"));
        // No page may raise a message just by being shown. Any text that did appear is printed
        // with the failure.
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    });
}

// Types each code as a clerk would and reads the fields after the exit. A code that is found sets
// the name and, where there is one, the entity id; one that is not found, inactive or empty clears
// both without a message.
TEST_F(ImportacaoItem, LeavingTheStateExporterOrIntermediaryNamesItOrEmptiesItSilently) {
    struct Caso {
        const char* nome;
        // Pointers to members let the table be built before a screen exists; they are applied to
        // the open screen inside the loop.
        ui::DBEdit* ItemTela::*edit;
        const char* digitado;
        const char* colunaNome;
        QString nomeEsperado;
        // The state has no id to check, so its rows carry nullptr here and just the name is
        // compared.
        const char* colunaId;  // the stored id the exit sets, or nullptr
        QVariant idEsperado;   // invalid: empty
    };
    // The exporter is typed by supplier code and the intermediary by entity number: 29101 in the
    // one and 29102 in the other both give entity 29102, Osaka Precision Motors. The same 29102
    // typed as exporter is an inactive supplier and empties the fields.
    const Caso casos[] = {
        {"state", &ItemTela::DBEdit66, "MS", "UF_DESEMBARACO_DESCRICAO", QStringLiteral("Mato Grosso do Sul"), nullptr, {}},
        {"foreign state", &ItemTela::DBEdit66, "EX", "UF_DESEMBARACO_DESCRICAO", QString(), nullptr, {}},
        {"unknown state", &ItemTela::DBEdit66, "ZZ", "UF_DESEMBARACO_DESCRICAO", QString(), nullptr, {}},
        {"no state", &ItemTela::DBEdit66, "", "UF_DESEMBARACO_DESCRICAO", QString(), nullptr, {}},
        {"exporter", &ItemTela::edtExportador, "29101", "RAZAO_FORNECEDOR_EXPORTADOR",
         QStringLiteral("Osaka Precision Motors"), "ID_ENTIDADE_EXPORTADOR", 29102},
        {"inactive exporter", &ItemTela::edtExportador, "29102", "RAZAO_FORNECEDOR_EXPORTADOR", QString(),
         "ID_ENTIDADE_EXPORTADOR", {}},
        {"no exporter", &ItemTela::edtExportador, "", "RAZAO_FORNECEDOR_EXPORTADOR", QString(), "ID_ENTIDADE_EXPORTADOR", {}},
        {"intermediary", &ItemTela::DBIntermediador, "29102", "NOME_INTERMEDIADOR", QStringLiteral("Osaka Precision Motors"),
         "IMPORT_ID_ENTIDADE_INTER", 29102},
        {"unknown intermediary", &ItemTela::DBIntermediador, "99999", "NOME_INTERMEDIADOR", QString(),
         "IMPORT_ID_ENTIDADE_INTER", {}},
    };
    NoItem([&](ItemTela& t) {
        // The cases share one open screen and run in order, each starting from what the one before
        // left. The inactive exporter follows a found one, so its empty name shows that the exit
        // cleared the old value.
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            ui::DBEdit& edit = *(t.*c.edit);
            // An entry on a hidden page cannot be focused, so the parents are climbed to find its
            // page. Comparing the page control skips the outer TS_Importacao, which is a tab sheet
            // too but belongs to PageControl1.
            for (ui::Control* p = edit.Parent(); p; p = p->Parent())
                if (auto* aba = dynamic_cast<ui::TabSheet*>(p); aba && aba->GetPageControl() == t.pgcImportacao)
                    UserSelectTab(*t.pgcImportacao, *aba);
            // The focus has to go to an entry on a page that is showing. The surcharge entry
            // serves for the intermediary; it is visible because the demo item travels by sea.
            ui::Control& proximo = c.edit == &ItemTela::DBIntermediador ? static_cast<ui::Control&>(*t.edtValorAdicionalRenov)
                                                                      : static_cast<ui::Control&>(*t.edtNumeroDI);
            // Messages are counted for each case alone.
            dialogs.ClearCalls();
            Digita(edit, QString::fromLatin1(c.digitado), proximo);
            EXPECT_EQ(Texto(t, c.colunaNome), c.nomeEsperado);
            if (c.colunaId) {
                // An invalid QVariant counts as null, so this line covers both outcomes; the
                // number is compared just where one is expected.
                EXPECT_EQ(Campo(t, c.colunaId)->IsNull(), c.idEsperado.isNull());
                if (!c.idEsperado.isNull()) { EXPECT_EQ(Campo(t, c.colunaId)->AsInteger(), c.idEsperado.toInt()); }
            }
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        }
    });
}

// Guards the rule that the exits write to a row in edit or insert and leave one in browse alone.
TEST_F(ImportacaoItem, TheExitsLeaveARowInBrowseAsItIs) {
    NoItem([&](ItemTela& t) {
        // Ends the edit that AlteraItem began, which puts the row back to browse.
        t.MainTable->Cancel();
        // The handlers are called directly with the screen as argument, without typing, as
        // keystrokes could put the row into edit again.
        for (auto saida : {&ItemTela::DBEdtExportadorExit, &ItemTela::DBIntermediadorExit, &ItemTela::DBEdit66Exit})
            (t.*saida)(t);
        EXPECT_EQ(t.MainTable->State(), data::dsBrowse);
        EXPECT_EQ(Texto(t, "RAZAO_FORNECEDOR_EXPORTADOR"), QStringLiteral("Shanghai Harbour Export Co."));
        EXPECT_EQ(Campo(t, "ID_ENTIDADE_EXPORTADOR")->AsInteger(), 29100);
        EXPECT_EQ(Texto(t, "NOME_INTERMEDIADOR"), QStringLiteral("Trading Porto Seguro Ltda"));
    });
}

// Each button opens the lookup, the offered rows are collected and one is chosen. The name field
// then has to be filled as if the code had been typed, which shows that the choice goes through
// the exit.
TEST_F(ImportacaoItem, TheLookupsOfferTheirRowsAndTheChoiceRunsTheExit) {
    struct Caso {
        const char* nome;
        ui::SpeedButton* ItemTela::*botao;
        QString escolha;       // first column of the row chosen
        // These are the codes the typed entries do not accept either: EX for the state and the
        // inactive 29102 for the exporter.
        QStringList ausentes;  // first columns never offered
        const char* colunaNome;
        QString nomeEsperado;
    };
    const Caso casos[] = {
        {"state", &ItemTela::B_UF_Desembaracao, QStringLiteral("MS"), {QStringLiteral("EX")}, "UF_DESEMBARACO_DESCRICAO",
         QStringLiteral("Mato Grosso do Sul")},
        {"exporter", &ItemTela::B_exportador, QStringLiteral("29101"), {QStringLiteral("29102")},
         "RAZAO_FORNECEDOR_EXPORTADOR", QStringLiteral("Osaka Precision Motors")},
        {"intermediary", &ItemTela::b_Intermediador, QStringLiteral("29100"), {}, "NOME_INTERMEDIADOR",
         QStringLiteral("Shanghai Harbour Export Co.")},
    };
    NoItem([&](ItemTela& t) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            QStringList oferecidos;
            // Registered before the click, because the lookup is modal and runs inside it. The
            // locals captured by reference are still alive then.
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
                auto& p = static_cast<TF_PesquisaGlobal2&>(f);
                data::Query& q = *p.Query;
                // The walk ends behind the last row, so Locate has to bring the cursor back to the
                // wanted one before OK is clicked.
                for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString();
                EXPECT_TRUE(q.Locate(q.Fields(0)->FieldName(), c.escolha));
                UserClick(*p.B_OK);
                // mrNone adds no result of its own; the form closes with the one B_OK gives.
                return int(ui::mrNone);
            });
            ui::SpeedButton& b = *(t.*c.botao);
            for (ui::Control* p = b.Parent(); p; p = p->Parent())
                if (auto* aba = dynamic_cast<ui::TabSheet*>(p); aba && aba->GetPageControl() == t.pgcImportacao)
                    UserSelectTab(*t.pgcImportacao, *aba);
            // Without a successful click the handler would not run and the list would stay empty,
            // so the case stops here.
            ASSERT_TRUE(UserClick(b));
            EXPECT_TRUE(oferecidos.contains(c.escolha)) << oferecidos.join(QLatin1Char(',')).toStdString();
            for (const QString& a : c.ausentes) EXPECT_FALSE(oferecidos.contains(a)) << a.toStdString();
            EXPECT_EQ(Texto(t, c.colunaNome), c.nomeEsperado);
        }
    });
}

// Both radio groups clear data when an entry makes it meaningless, and going back does not restore
// it.
TEST_F(ImportacaoItem, TypeOneClearsTheIntermediaryAndLeavingMaritimeZeroesTheSurcharge) {
    NoItem([&](ItemTela& t) {
        UserSelectTab(*t.pgcImportacao, *t.tsIntermediador);
        // "Importação por conta própria": hidden and cleared; back to "por conta e ordem" nothing returns.
        ASSERT_TRUE(UserChooseItem(*t.rgTipoIntermediador, 0));
        EXPECT_TRUE(Campo(t, "IMPORT_ID_ENTIDADE_INTER")->IsNull());
        EXPECT_TRUE(Campo(t, "NOME_INTERMEDIADOR")->IsNull());
        for (ui::Control* c : {static_cast<ui::Control*>(t.DBIntermediador), static_cast<ui::Control*>(t.b_Intermediador),
                               static_cast<ui::Control*>(t.DBTextIntermediador)})
            EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
        ASSERT_TRUE(UserChooseItem(*t.rgTipoIntermediador, 1));
        EXPECT_TRUE(t.DBIntermediador->Visible());
        // The entry is back on the screen, but 29101 is gone.
        EXPECT_TRUE(Campo(t, "IMPORT_ID_ENTIDADE_INTER")->IsNull());
        // The third type needs an intermediary as well, so the entry stays visible.
        ASSERT_TRUE(UserChooseItem(*t.rgTipoIntermediador, 2));
        EXPECT_TRUE(t.DBIntermediador->Visible());

        // "Fluvial": the surcharge goes to 0 and hides; back to "Marítima" it shows with 0.
        EXPECT_DOUBLE_EQ(Campo(t, "IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 250);
        ASSERT_TRUE(UserChooseItem(*t.rgViaTransporteIntermediador, 1));
        EXPECT_DOUBLE_EQ(Campo(t, "IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 0);
        // Tells a stored zero from an emptied field.
        EXPECT_FALSE(Campo(t, "IMPORT_VALOR_ADICIONAL_RENOV")->IsNull());
        EXPECT_FALSE(t.edtValorAdicionalRenov->Visible());
        ASSERT_TRUE(UserChooseItem(*t.rgViaTransporteIntermediador, 0));
        EXPECT_TRUE(t.edtValorAdicionalRenov->Visible());
        // The earlier 250 is not brought back; the clerk has to type it again.
        EXPECT_DOUBLE_EQ(Campo(t, "IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 0);
    });
}

// Drives the addition screen from inside its modal handler: three saves that are refused, then one
// that is stored. The database is asked after each step, so a refusal has to leave the demo's two
// additions as they were.
TEST_F(ImportacaoItem, AnAdditionNeedsANumberAndAManufacturerAndIsStoredForTheItem) {
    NoItem([&](ItemTela& t) {
        UserSelectTab(*t.pgcImportacao, *t.tsAdicao);
        dialogs.OnModal(QStringLiteral("TF_NotaEntradaDetalheItemAdicao_Novo"), [&](ui::Form& f) {
            auto& a = static_cast<TF_NotaEntradaDetalheItemAdicao_Novo&>(f);
            // The button has already begun the insert when the screen opens, and the new row
            // carries its own id and the key of the item before the clerk types anything.
            EXPECT_EQ(t.Q_Adicao.State(), data::dsInsert);
            EXPECT_EQ(t.Q_Adicao.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsInteger(), 29100);
            EXPECT_FALSE(t.Q_Adicao.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"))->IsNull());
            struct Passo {
                const char* numero;
                const char* fabricante;
                const char* mensagem;
            };
            // Each pass breaks one rule: no number, an inactive supplier, no supplier. The last
            // two give the same message.
            for (const Passo& p : {Passo{"", "29101", "O campo número adição deve ser informado!"},
                                   Passo{"3", "29102", "Código do Fabricante inválido ou não informado!"},
                                   Passo{"3", "", "Código do Fabricante inválido ou não informado!"}}) {
                SCOPED_TRACE(p.mensagem);
                dialogs.ClearCalls();
                // Both entries are left by way of DBEdit3, so their exits have run before B_Grava
                // checks the row.
                Digita(*a.DBEdit1, QString::fromLatin1(p.numero), *a.DBEdit3);
                Digita(*a.DBEdtCodFabricante, QString::fromLatin1(p.fabricante), *a.DBEdit3);
                UserClick(*a.B_Grava);
                EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(p.mensagem)});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                // A refused save keeps the screen open for correction.
                EXPECT_TRUE(a.Visible());
                EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_ADICAO "
                                               "WHERE SEQUENCIAL_ITEM_ENTRADA = 29100")).toInt(),
                          2);
            }
            dialogs.ClearCalls();
            // The number 3 still stands from the last refused pass, so just the manufacturer and
            // the discount are typed.
            Digita(*a.DBEdtCodFabricante, QStringLiteral("29101"), *a.DBEdit3);
            Digita(*a.DBEdit3, QStringLiteral("12,5"), *a.DBEdit1);
            UserClick(*a.B_Grava);
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
            // The screen is left with mrCancel after the save; the queries below still find the
            // row, so B_Grava itself has stored it.
            return int(ui::mrCancel);
        });
        ASSERT_TRUE(UserClick(*t.SpeedButton12));
        const QString nova = QStringLiteral(" FROM VELDA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 29100 "
                                            "AND NUMERO_ADICAO = '3'");
        // Supplier code 29101 was typed, but the table keeps the entity, 29102.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_FABRICANTE") + nova).toInt(), 29102);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT DESCONTO") + nova).toDouble(), 12.5);
    });
}

// Three ways to modify and two ways to delete, on the demo's two additions.
TEST_F(ImportacaoItem, ModifyAndDeleteActOnTheCurrentAdditionFromButtonsMenuAndDoubleClick) {
    NoItem([&](ItemTela& t) {
        UserSelectTab(*t.pgcImportacao, *t.tsAdicao);
        int aberturas = 0;
        dialogs.OnEveryModal(QStringLiteral("TF_NotaEntradaDetalheItemAdicao_Novo"), [&](ui::Form&) {
            ++aberturas;
            // Each way has to open the screen with the row already in edit. The cancel returned
            // below ends that edit before the next way is tried.
            EXPECT_EQ(t.Q_Adicao.State(), data::dsEdit);
            return int(ui::mrCancel);
        });
        t.Q_Adicao.First();
        UserClick(*t.SpeedButton13);
        t.Modifica4->Click();
        UserDblClick(*t.cxGrid2);
        EXPECT_EQ(aberturas, 3);

        // "Exclui": No keeps the addition, Yes deletes it in the database.
        t.Q_Adicao.Last();
        // Read before the deletion, as the row cannot be asked for its id afterwards.
        const int id = t.Q_Adicao.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"))->AsInteger();
        const QString conta =
            QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = %1").arg(id);
        // The answer is set before the click, because the question is asked inside it. No is tried
        // on the button, Yes on the menu entry.
        dialogs.Answer(ui::mrNo);
        UserClick(*t.SpeedButton14);
        EXPECT_EQ(Valor(conta).toInt(), 1);
        dialogs.Answer(ui::mrYes);
        t.Exclui4->Click();
        EXPECT_EQ(Valor(conta).toInt(), 0);
        // The grid's query has to follow the database: two additions less one.
        EXPECT_EQ(t.Q_Adicao.RecordCount(), 1);
    });
}

// F3 in a declaration entry opens its lookup only while the lookup button is enabled.
TEST_F(ImportacaoItem, F3OpensTheLookupOnlyWhileItsButtonIsEnabled) {
    struct Caso {
        const char* nome;
        ui::DBEdit* ItemTela::*edit;
        ui::SpeedButton* ItemTela::*botao;
        ui::TabSheet* ItemTela::*aba;
    };
    const Caso casos[] = {
        {"state", &ItemTela::DBEdit66, &ItemTela::B_UF_Desembaracao, &ItemTela::tsDeclaracaoImportacao},
        {"exporter", &ItemTela::edtExportador, &ItemTela::B_exportador, &ItemTela::tsDeclaracaoImportacao},
        {"intermediary", &ItemTela::DBIntermediador, &ItemTela::b_Intermediador, &ItemTela::tsIntermediador},
    };
    NoItem([&](ItemTela& t) {
        int aberturas = 0;
        // One handler for every opening, since each case opens the lookup again.
        dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            ++aberturas;
            return int(ui::mrCancel);
        });
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            UserSelectTab(*t.pgcImportacao, *(t.*c.aba));
            ui::DBEdit& e = *(t.*c.edit);
            // Counted from zero for each case: the first F3 makes it 1, and the second, with the
            // button disabled, has to leave it at 1.
            aberturas = 0;
            UserFocus(e);
            PressKey(e, Qt::Key_F3);
            EXPECT_EQ(aberturas, 1);
            (t.*c.botao)->SetEnabled(false);
            PressKey(e, Qt::Key_F3);
            EXPECT_EQ(aberturas, 1);
            (t.*c.botao)->SetEnabled(true);
        }
        // A cancelled lookup changes nothing.
        EXPECT_EQ(Campo(t, "ID_ENTIDADE_EXPORTADOR")->AsInteger(), 29100);
        EXPECT_EQ(Texto(t, "UF_DESEMBARACO"), QStringLiteral("SP"));
    });
}

// On a closed note the additions are shown only: the menu's "Adiciona" and "Exclui" open nothing and
// delete nothing.
TEST_F(ImportacaoItem, AClosedNoteNeitherAddsNorDeletesAdditions) {
    // The note is closed in the database before its screen opens. The commit ends the change, and
    // closing and reopening the register's query makes it read the new SITUACAO instead of the row
    // it already holds.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 29100"));
    q.ExecSQL();
    conexao->commit();
    registro->Q_Nota_Entrada.Close();
    registro->Q_Nota_Entrada.Open();
    NoItem([&](ItemTela& t) {
        UserSelectTab(*t.pgcImportacao, *t.tsAdicao);
        EXPECT_FALSE(t.SpeedButton12->Enabled());
        EXPECT_FALSE(t.SpeedButton14->Enabled());
        // The menu entries are called directly, because disabled buttons say nothing about them:
        // the handlers must refuse by themselves.
        t.Adiciona4->Click();
        t.Exclui4->Click();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 29100"))
                      .toInt(),
                  2);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    });
}

}  // namespace
