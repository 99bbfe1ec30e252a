// The tab "Patrimônio" of the incoming item screen on the demo acquisition note: the proposed initial code,
// the duplicate-code check, the category's depreciation, the lookups and exits, the intermediate store with
// its CIAP check, and what storing an item leaves in the database (unit rows, assets, the asset update).

#include "core/U_PesquisaGlobal2.h"
#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/hostdb/OpenTransactions.h"
#include "incoming/tests/ItemNotaDemoTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "sales/invoicing/tests/OutroProgramaTeste.h"

using namespace ui::testing;

namespace {

// The note and its tractor item carry the same number, 29200. The two names keep apart which key a
// call expects: NaNota takes the note, AlteraItem the item.
constexpr double kNotaAquisicao = 29200;
constexpr double kTratores = 29200;

// A test opens the note with NaNota, then an item with NovoItem or AlteraItem, and works on the
// screen inside the callback. The callbacks end by cancelling MainTable and answering mrCancel, so
// what the database holds afterwards was written by B_Grava or by an intermediate store, not by
// the closing.
class ItemPatrimonio : public ItemEntradaDemo {
  protected:
    // The lookup dialog is created after the base's set-up and destroyed before its tear-down, so
    // it lives only while the base's environment stands.
    void SetUp() override {
        ItemEntradaDemo::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        // The global is cleared before the form is destroyed, so it does not point at a dead
        // object while the base tears down.
        F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
        ItemEntradaDemo::TearDown();
    }
    // Types into the edit and leaves it for the next control, as Tab would.
    static void DigitaESai(ui::Control& edit, const QString& texto, ui::Control& proximo) {
        Digita(edit, texto);
        // Leaving the edit is what runs its exit. Without this change of focus the checks would
        // read the screen before the typed code has been looked up or refused.
        UserFocus(proximo);
    }
    // A new item of the tractor material, its values typed, as the material and value entries leave it.
    static void PreencheNovo(TF_Nota_Entrada_Detalhe_Item_Novo& t, double quantidade) {
        Campo(t, "CODIGO_MATERIAL")->SetAsInteger(29200);
        Campo(t, "CODIGO_ALMOXARIFADO")->SetAsInteger(9750);
        Campo(t, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(1102);
        Campo(t, "UNIDADE_MEDIDA")->SetAsString(QStringLiteral("UN"));
        // Both quantities are kept equal and the goods value is 1000 per unit: 3 units give 3000.
        // The 1000 is what each asset later shows as its purchase value.
        Campo(t, "QUANTIDADE_CONVERSAO")->SetAsFloat(quantidade);
        Campo(t, "QUANTIDADE_UND")->SetAsFloat(quantidade);
        Campo(t, "VALOR_UNITARIO_ITEM")->SetAsFloat(1000);
        Campo(t, "VALOR_MERCADORIA")->SetAsFloat(1000 * quantidade);
    }
    // The lookup dialog answers with the row whose column has the value, and records what it offered.
    void Escolhe(const QString& coluna, const QVariant& valor) {
        // Has to be called before the click or key that opens the dialog, since the handler runs
        // while the dialog is shown. Column and value are captured as copies because this method
        // has returned by then and its reference parameters may be gone.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [this, coluna, valor](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(f);
            data::Query& q = *p.Query;
            // Emptied at each showing, so the list holds the rows of the last dialog only.
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next()) oferecidos << q.FieldByName(coluna)->AsString();
            // The loop has left the query at its end, so Locate moves it to the wanted row before
            // OK is clicked. An invalid QVariant means look only: the rows are recorded and the
            // dialog is cancelled. A value that is not offered ends the same way.
            if (valor.isValid() && q.Locate(coluna, valor)) {
                UserClick(*p.B_OK);
            } else {
                f.SetModalResult(ui::mrCancel);
            }
            // The closing is left to the click on B_OK or to SetModalResult above, so the handler
            // itself answers mrNone.
            return int(ui::mrNone);
        });
    }
    // The text of the asked column for each row of the last lookup, in the dialog's order. It
    // means something only after a lookup prepared by Escolhe has been shown.
    QStringList oferecidos;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
};

// The proposal is the highest code over all companies plus one: 5 in company 1 and 8 in company 2
// give 9. With no asset at all it is 1.
TEST_F(ItemPatrimonio, EnteringAnEmptyInitialCodeProposesTheNextCodeOfEveryCompany) {
    struct Caso {
        const char* nome;
        std::vector<const char*> bens;  // "code company"
        const char* proposto;
    };
    for (const Caso& c :
         {Caso{"no asset yet", {}, "1"}, Caso{"codes of two companies", {"5 1", "8 2"}, "9"}}) {
        SCOPED_TRACE(c.nome);
        // The demo's assets 700 and 701 have to go, otherwise they would decide the proposal in
        // both cases.
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.BEM"));
        int id = 29290;
        for (const char* b : c.bens) {
            // The first part is the code, the second the company: "8 2" becomes code 8 of company
            // 2. The key is incremented before use, so the two assets get 29291 and 29292.
            const QStringList partes = QString::fromLatin1(b).split(u' ');
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA) VALUES (%1, '%2', %3)")
                    .arg(++id)
                    .arg(partes[0], partes[1]));
        }
        NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_TRUE(t.TabSheet1->TabVisible());
                EXPECT_TRUE(t.DBEdit34->Visible());
                Entra(*t.DBEdit34);
                EXPECT_EQ(Campo(t, "CODIGO_BEM_INICIAL")->AsString(), QLatin1String(c.proposto));
                // Field and codBemNew must agree after the entry. The save tests further down
                // write the field directly and therefore set codBemNew by hand.
                EXPECT_EQ(t.codBemNew, QLatin1String(c.proposto));
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        conexao->rollback();
    }
}

// A code is refused only when another item of the same company holds it. 900 belongs to item 28820
// of company 1 and is refused; 901 is company 2's and 902 the item's own, so both pass.
TEST_F(ItemPatrimonio, ACodeOfAnotherItemOfTheCompanyIsRefusedOnLeavingTheEdit) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA) "
        "VALUES (29290, '900', 1, 28820)"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA) VALUES (29291, '901', 2)"));
    struct Caso {
        const char* codigo;
        bool recusa;
    };
    NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            PreencheNovo(t, 1);
            // Entering the tab stores the item first; an asset it already has holds its own code.
            Entra(*t.DBEdit34);
            // A new item would be in insert state. Finding it in edit, with one row in the table,
            // shows that entering the tab posted it and opened it again, before any click on
            // B_Grava.
            EXPECT_EQ(t.MainTable->State(), data::dsEdit);
            const QString chave = Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsString();
            EXPECT_EQ(
                Valor(QStringLiteral(
                          "SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
                      chave)
                    .toInt(),
                1);
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA) "
                    "VALUES (29292, '902', 1, %1)")
                    .arg(chave));
            for (const Caso& c : {Caso{"900", true}, Caso{"901", false}, Caso{"902", false}}) {
                SCOPED_TRACE(c.codigo);
                // Cleared for each code, so that the message for 900 is not counted against 901
                // and 902.
                dialogs.ClearCalls();
                DigitaESai(*t.DBEdit34, QLatin1String(c.codigo), *t.DBEdit21);
                EXPECT_EQ(dialogs.Texts(),
                          c.recusa ? QStringList{QStringLiteral("O Código do Bem informado já existe! Por "
                                                                "favor verifique")}
                                   : QStringList());
                if (c.recusa) {
                    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
                    // On a refusal the focus comes back to the code although it had been moved on
                    // to DBEdit21; an accepted code leaves it there.
                    EXPECT_EQ(t.ActiveControl(), t.DBEdit34);
                } else {
                    EXPECT_EQ(t.ActiveControl(), t.DBEdit21);
                }
                // The typed code is kept even when it was refused, so codBemNew alone does not
                // tell that a code is free.
                EXPECT_EQ(t.codBemNew, QLatin1String(c.codigo));
            }
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
}

// The life is 100 divided by the rate: 20 gives 5, and a rate of 0 gives a life of 0 instead of a
// division by zero. A category with a rate of its own, 10 here, fixes both values and locks their
// edits; one with rate 0 leaves them to the clerk.
TEST_F(ItemPatrimonio, TheCategoryRateFixesRateAndLifeOtherwiseTheRateGivesTheLife) {
    struct Caso {
        const char* nome;
        const char* categoria;
        const char* taxaDigitada;  // nullptr: not typed
        bool depreciacao;
        double taxa, vida;
        bool travados;
        const char* descricao;
    };
    for (const Caso& c : {Caso{"rate 10", "29200", nullptr, true, 10, 10, true, "MAQUINAS E EQUIPAMENTOS"},
                          Caso{"rate 0, typed 20", "29201", "20", true, 20, 5, false, "VEICULOS USADOS"},
                          Caso{"rate 0, typed 0", "29201", "0", true, 0, 0, false, "VEICULOS USADOS"},
                          Caso{"no depreciation", "29202", nullptr, false, 10, 10, false, "TERRENOS"}}) {
        SCOPED_TRACE(c.nome);
        NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, kTratores, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                DigitaESai(*t.DBEdit22, QLatin1String(c.categoria), *t.DBEdit21);
                EXPECT_EQ(Campo(t, "DESC_CATEGORIA")->AsString(), QLatin1String(c.descricao));
                EXPECT_EQ(t.tsDepreciacao->TabVisible(), c.depreciacao);
                // Typed only where the category leaves the rate open; under the category with rate
                // 10 this edit is read-only.
                if (c.taxaDigitada) DigitaESai(*t.DBEdit31, QLatin1String(c.taxaDigitada), *t.DBEdit32);
                EXPECT_DOUBLE_EQ(Campo(t, "TAXA_DEPRECIACAO_BEM")->AsFloat(), c.taxa);
                EXPECT_DOUBLE_EQ(Campo(t, "VIDA_UTIL_BEM")->AsFloat(), c.vida);
                // The lock is compared only for categories that depreciate, so the value of
                // travados in the case without depreciation is not read.
                if (c.depreciacao) {
                    EXPECT_EQ(t.DBEdit27->ReadOnly(), c.travados);
                    EXPECT_EQ(t.DBEdit31->ReadOnly(), c.travados);
                    EXPECT_EQ(t.DBEdit31->Color(), c.travados ? ui::clMenu : ui::clWindow);
                }
                // Compared as std::string because == between two const char pointers would compare
                // addresses, not texts.
                if (std::string(c.nome) == "rate 10")
                    Renderiza(t, QStringLiteral("incoming_item_patrimonio.png"));
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
    }
}

// The lookups build on each other: the brand has to be chosen first because the model lookup lists
// only the models of the brand in the item.
TEST_F(ItemPatrimonio, TheLookupsStoreTheChosenColumnAndRunTheExit) {
    NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, kTratores, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            // Brand "VL": its key and name; the model lookup then lists that brand's only model.
            Escolhe(QStringLiteral("Marca"), QStringLiteral("VOLVO"));
            Clica(*t.B_Marca);
            EXPECT_EQ(oferecidos, (QStringList{"MASSEY FERGUSON", "VOLVO"}));
            // The dialog gives the brand's code; the exit it runs turns VL into the key 29201 and
            // the name. The model lookup below needs that key.
            EXPECT_EQ(Campo(t, "CODIGO_MARCA_BEM")->AsString(), QStringLiteral("VL"));
            EXPECT_EQ(Campo(t, "ID_MARCA_BEM")->AsInteger(), 29201);
            EXPECT_EQ(Campo(t, "DESC_MARCA_BEM")->AsString(), QStringLiteral("VOLVO"));
            Escolhe(QStringLiteral("Modelo"), QStringLiteral("FH 540"));
            Clica(*t.SpeedButton4);
            EXPECT_EQ(oferecidos, QStringList{QStringLiteral("FH 540")});
            EXPECT_EQ(Campo(t, "CODIGO_MODELO_BEM")->AsString(), QStringLiteral("275"));
            // The model code "275" of that brand, not Massey Ferguson's.
            EXPECT_EQ(Campo(t, "ID_MODELO_BEM")->AsInteger(), 29202);
            EXPECT_EQ(Campo(t, "DESC_MODELO_BEM")->AsString(), QStringLiteral("FH 540"));
            // Without a brand no model is offered.
            Campo(t, "ID_MARCA_BEM")->Clear();
            // Only the brand's key has been cleared. The invalid value makes the handler record
            // the rows and cancel, so the test sees what was offered without choosing anything.
            Escolhe(QStringLiteral("Modelo"), QVariant());
            Clica(*t.SpeedButton4);
            EXPECT_TRUE(oferecidos.isEmpty());
            // The category by F3 in its edit.
            Escolhe(QStringLiteral("Descrição"), QStringLiteral("VEICULOS USADOS"));
            Entra(*t.DBEdit22);
            // The dialog opens within the key press, so its answer has been prepared before; the
            // edit has to hold the focus to receive F3.
            PressKey(*t.DBEdit22, Qt::Key_F3);
            EXPECT_EQ(Campo(t, "ID_CATEGORIA_BEM")->AsInteger(), 29201);
            EXPECT_EQ(Campo(t, "DESC_CATEGORIA")->AsString(), QStringLiteral("VEICULOS USADOS"));
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
}

// With a return the item does not create assets: the typed code finds one and its data is copied
// into the item. The lookups of place, cost object and responsible person then work on that copied
// data.
TEST_F(ItemPatrimonio, AReturnPointsAtAnExistingAssetWhosePlacesFollowTheCostObject) {
    // The note's category as a return ("R"): the item takes an asset that exists, with its general location.
    Sql(QStringLiteral(
        "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET OPERACAO_CONTROLE_PATRIMONIAL = 'RETORNO' "
        "WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 29200"));
    // The item is emptied of its own asset data and the asset 701 filled with values unlike the
    // item's, so whatever shows up after the code is typed came from the asset.
    Sql(QStringLiteral(
        "UPDATE VELDA_MAT.ITEM_ENTRADA SET ID_BEM = NULL, DESCRICAO_BEM = NULL, ID_MODELO_BEM = NULL, "
        "CODIGO_MARCA_BEM = NULL, ID_LOCAL_BEM = NULL, CODIGO_OBJETO_CUSTO_BEM = NULL "
        "WHERE SEQUENCIAL_ITEM_ENTRADA = 29200"));
    Sql(QStringLiteral(
        "UPDATE VELDA_FIS.BEM SET DESCRICAO = 'TRATOR DEVOLVIDO', ID_CATEGORIA = 29200, ID_MARCA_BEM = "
        "29201, "
        "ID_MODELO_BEM = 29202, NUMERO_SERIE = 'SN-77', VIDA_UTIL = 10, TAXA_DEPRECIACAO = 10, "
        "VALOR_DEPRECIACAO_ACUMULADA = 300, CODIGO_OBJETO_CUSTO = 29200, ID_LOCAL = 29200, "
        "RESPONSAVEL = 'MARIA' WHERE CODIGO_BEM = '701'"));
    NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, kTratores, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            // For a return the edit of an existing code takes the place of the one for a new
            // initial code: DBEdit29 shows and DBEdit34 is hidden.
            EXPECT_TRUE(t.DBEdit29->Visible());
            EXPECT_FALSE(t.DBEdit34->Visible());
            // A code without an asset changes nothing.
            DigitaESai(*t.DBEdit29, QStringLiteral("999"), *t.DBEdit23);
            EXPECT_TRUE(Campo(t, "DESCRICAO_BEM")->IsNull());
            DigitaESai(*t.DBEdit29, QStringLiteral("701"), *t.DBEdit23);
            // The asset's row was given only keys for category, brand, model, cost object and
            // place. Their codes and names have to be read as well: brand 29201 must also bring VL
            // and VOLVO. All values are compared as text, so keys, numbers and names share one
            // table.
            const char* const esperados[][2] = {{"DESCRICAO_BEM", "TRATOR DEVOLVIDO"},
                                                {"ID_CATEGORIA_BEM", "29200"},
                                                {"DESC_CATEGORIA", "MAQUINAS E EQUIPAMENTOS"},
                                                {"ID_MARCA_BEM", "29201"},
                                                {"CODIGO_MARCA_BEM", "VL"},
                                                {"DESC_MARCA_BEM", "VOLVO"},
                                                {"ID_MODELO_BEM", "29202"},
                                                {"CODIGO_MODELO_BEM", "275"},
                                                {"DESC_MODELO_BEM", "FH 540"},
                                                {"NUMERO_SERIE_BEM", "SN-77"},
                                                {"VIDA_UTIL_BEM", "10"},
                                                {"VALOR_DEPRECIACAO_ACUMULADA", "300"},
                                                {"CODIGO_OBJETO_CUSTO_BEM", "29200"},
                                                {"DESC_OBJETO_CUSTO", "MECANIZACAO AGRICOLA"},
                                                {"ID_LOCAL_BEM", "29200"},
                                                {"DESC_LOCAL", "GALPAO DE TRATORES"},
                                                {"RESPONSAVEL_BEM", "MARIA"}};
            for (const auto& e : esperados)
                EXPECT_EQ(Campo(t, e[0])->AsString(), QLatin1String(e[1])) << e[0];
            // The asset's key is not fixed in this test, so the expected one is read from the
            // database by its code.
            EXPECT_EQ(Campo(t, "ID_BEM")->AsString(),
                      Valor(QStringLiteral("SELECT ID_BEM FROM VELDA_FIS.BEM WHERE CODIGO_BEM = '701'"))
                          .toString());
            // The place lookup: places of the item's cost object or of none.
            EXPECT_TRUE(t.DBEdit23->Enabled());
            Escolhe(QStringLiteral("Local"), QStringLiteral("SEDE ADMINISTRATIVA"));
            Clica(*t.SpeedButton5);
            EXPECT_EQ(oferecidos.contains(QStringLiteral("GALPAO DE TRATORES")), true);
            EXPECT_EQ(oferecidos.contains(QStringLiteral("SEDE ADMINISTRATIVA")), true);
            EXPECT_EQ(Campo(t, "ID_LOCAL_BEM")->AsInteger(), 29201);
            EXPECT_EQ(Campo(t, "DESC_LOCAL")->AsString(), QStringLiteral("SEDE ADMINISTRATIVA"));
            // Under cost object 17302 the place GALPAO DE TRATORES drops out because it belongs to
            // 29200. SEDE ADMINISTRATIVA is offered under both, being tied to none.
            Campo(t, "CODIGO_OBJETO_CUSTO_BEM")->SetAsInteger(17302);
            Escolhe(QStringLiteral("Local"), QVariant());
            Clica(*t.SpeedButton5);
            EXPECT_FALSE(oferecidos.contains(QStringLiteral("GALPAO DE TRATORES")));
            EXPECT_TRUE(oferecidos.contains(QStringLiteral("SEDE ADMINISTRATIVA")));
            // The cost object by its lookup; an inactive one reads no description.
            Escolhe(QStringLiteral("Objeto Custo"), QStringLiteral("MECANIZACAO AGRICOLA"));
            Clica(*t.SpeedButton7);
            EXPECT_FALSE(oferecidos.contains(QStringLiteral("FROTA DESATIVADA")));
            EXPECT_EQ(Campo(t, "CODIGO_OBJETO_CUSTO_BEM")->AsInteger(), 29200);
            EXPECT_EQ(Campo(t, "DESC_OBJETO_CUSTO")->AsString(), QStringLiteral("MECANIZACAO AGRICOLA"));
            // The lookup does not offer an inactive cost object, but its key can still be typed.
            // The exit then has to remove the description of the object chosen before, or it would
            // stand beside the wrong key.
            DigitaESai(*t.DBEdit23, QStringLiteral("29201"), *t.DBEdit28);
            EXPECT_TRUE(Campo(t, "DESC_OBJETO_CUSTO")->AsString().isEmpty());
            // The responsible person is kept by name.
            const QString nome =
                Valor(QStringLiteral("SELECT MIN(NOME) FROM VELDA_RH.FUNCIONARIO")).toString();
            // The name was read from the employees' table just above, so the row to pick exists
            // there and the test rests on no fixed name.
            Escolhe(QStringLiteral("Nome"), nome);
            Clica(*t.SpeedButton6);
            EXPECT_EQ(Campo(t, "RESPONSAVEL_BEM")->AsString(), nome);
            Renderiza(t, QStringLiteral("incoming_item_patrimonio_retorno.png"));
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
}

// A save with quantity 3 gives three unit rows, each pointing at its own asset, with consecutive
// codes. With 10 free they run from 10 to 12. When company 2 holds 10, the highest code, the
// demo's 701, gives 702 to 704, and the item's initial code is rewritten to 702.
TEST_F(ItemPatrimonio, SavingANewItemLeavesAUnitRowAndAnAssetPerUnit) {
    struct Caso {
        const char* nome;
        const char* outroBem;  // code of another company's asset, or nullptr
        QStringList bens;
        int inicial;
    };
    for (const Caso& c : {Caso{"free code", nullptr, {"10", "11", "12"}, 10},
                          // The code is another company's: the item's assets go under the highest code + 1.
                          Caso{"code taken", "10", {"702", "703", "704"}, 702}}) {
        SCOPED_TRACE(c.nome);
        if (c.outroBem)
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA) VALUES (29290, '%1', 2)")
                    .arg(QLatin1String(c.outroBem)));
        QString chave;
        NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                PreencheNovo(t, 3);
                Campo(t, "CODIGO_BEM_INICIAL")->SetAsInteger(10);
                Campo(t, "DESCRICAO_BEM")->SetAsString(QStringLiteral("PLANTADEIRA 9 LINHAS"));
                Campo(t, "VIDA_UTIL_BEM")->SetAsFloat(10);
                // The code was written to the field without going through DBEdit34, whose entry
                // and exit keep codBemNew, so it is set here to match.
                t.codBemNew = QStringLiteral("10");
                // Read while the screen is open; the queries after it has closed find the saved
                // rows by this key.
                chave = Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsString();
                dialogs.ClearCalls();
                Clica(*t.B_Grava);
                // No message is expected in either case: when the code is another company's, the
                // move to a free one happens without asking.
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        EXPECT_EQ(
            Valor(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
                  chave)
                .toInt(),
            3);
        // The codes are read through the unit rows, in the order those were created by key, so the
        // check also proves that each unit is joined to an asset and that the codes follow the
        // units.
        EXPECT_EQ(Lista(QStringLiteral(
                            "SELECT B.CODIGO_BEM FROM VELDA_MAT.ITEM_ENTRADA_BEM U JOIN VELDA_FIS.BEM B ON "
                            "B.ID_BEM = U.ID_BEM WHERE U.SEQUENCIAL_ITEM_ENTRADA = ") +
                        chave + QStringLiteral(" ORDER BY U.ID_ITEM_ENTRADA_BEM")),
                  c.bens);
        // DISTINCT folds the three assets into one line, so a single result means they agree in
        // company, description and value. The value is the 1000 of a unit, not the 3000 of the
        // item.
        EXPECT_EQ(
            Lista(QStringLiteral(
                      "SELECT DISTINCT CODIGO_EMPRESA || ' ' || DESCRICAO || ' ' || VALOR_AQUISICAO FROM "
                      "VELDA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
                  chave),
            QStringList{QStringLiteral("1 PLANTADEIRA 9 LINHAS 1000")});
        EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_BEM_INICIAL FROM VELDA_MAT.ITEM_ENTRADA WHERE "
                                       "SEQUENCIAL_ITEM_ENTRADA = ") +
                        chave)
                      .toInt(),
                  c.inicial);
        // The next case needs 10 free in company 1 and 701 as the highest code again, so
        // everything this case stored is deleted. The rows that carry the item's key go before the
        // item itself.
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.BEM WHERE ID_BEM = 29290 OR SEQUENCIAL_ITEM_ENTRADA = ") +
            chave);
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
            chave);
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = ") + chave);
    }
}

// The same save without description and life: a quantity of 2 and an initial code alone are not
// enough to create unit rows or assets.
TEST_F(ItemPatrimonio, AnItemWithoutAssetTextsCreatesNoAssets) {
    QString chave;
    NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            PreencheNovo(t, 2);
            Campo(t, "CODIGO_BEM_INICIAL")->SetAsInteger(10);
            chave = Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsString();
            Clica(*t.B_Grava);
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
    // Proves that the save went through; without this the two zeros below could just as well come
    // from an item that was never stored.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
              chave)
            .toInt(),
        1);
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
                    chave)
                  .toInt(),
              0);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = ") + chave)
            .toInt(),
        0);
}

// Saving an edited item creates no further assets: it carries the item's asset fields over to the
// asset with the initial code, 700. The second tractor, 701, came from the same item but keeps its
// own description and responsible person.
TEST_F(ItemPatrimonio, EditingTheItemWritesTheAssetOfItsInitialCode) {
    // The demo's tractors got assets 700 and 701 when the item was stored.
    EXPECT_EQ(Lista(QStringLiteral(
                  "SELECT CODIGO_BEM FROM VELDA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 29200 ORDER BY 1")),
              (QStringList{"700", "701"}));
    NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, kTratores, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            Campo(t, "DESCRICAO_BEM")->SetAsString(QStringLiteral("TRATOR MF 275 CABINADO"));
            Campo(t, "RESPONSAVEL_BEM")->SetAsString(QStringLiteral("JOSE DA SILVA"));
            Campo(t, "OBSERVACAO_LOCAL_BEM")->SetAsString(QStringLiteral("Box 3"));
            // Expected back in 700 only; 701 still shows 0.
            Campo(t, "VALOR_DEPRECIACAO_ACUMULADA")->SetAsFloat(1250);
            Clica(*t.B_Grava);
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
    // One line of text per asset makes any stray change visible. NVL gives missing values a sign
    // of their own, so 701 reads "-" for its empty note on the place and 0 for its depreciation.
    EXPECT_EQ(
        Lista(QStringLiteral(
            "SELECT CODIGO_BEM || ' ' || DESCRICAO || ' ' || NVL(RESPONSAVEL, '-') || ' ' || "
            "NVL(OBSERVACAO_LOCAL, '-') || ' ' || NVL(VALOR_DEPRECIACAO_ACUMULADA, 0) || ' ' || "
            "VALOR_AQUISICAO || ' ' || ID_MODELO_BEM FROM VELDA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = "
            "29200 ORDER BY CODIGO_BEM")),
        (QStringList{"700 TRATOR MF 275 CABINADO JOSE DA SILVA Box 3 1250 150000 29200",
                     "701 TRATOR MF 275 4X4 ADMINISTRADOR - 0 150000 29200"}));
}

// A save of the edited item that a check after the asset's step refuses (the clearance state "EX") shows
// the refusal while nothing of the save holds the installation's write lock and leaves the asset as it was;
// once the check passes, the same save writes the asset.
TEST_F(ItemPatrimonio, ARefusedSaveOfAnEditedItemLeavesItsAssetAsItWas) {
    // Reads the stored row at each call, so the comparison is between states of the database and
    // not with what the screen shows.
    const auto bem700 = [&] {
        return Valor(QStringLiteral("SELECT DESCRICAO || ' ' || NVL(RESPONSAVEL, '-') FROM VELDA_FIS.BEM "
                                    "WHERE SEQUENCIAL_ITEM_ENTRADA = 29200 AND CODIGO_BEM = '700'"))
            .toString();
    };
    const QString antes = bem700();
    // The refused case has to come first: it is compared with the asset as it was before any save,
    // and the second case changes that asset for good.
    const struct {
        const char* uf;
        bool recusa;
    } casos[] = {{"EX", true}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        dialogs.ClearCalls();
        NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, kTratores, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                Campo(t, "DESCRICAO_BEM")->SetAsString(QStringLiteral("TRATOR MF 275 CABINADO"));
                Campo(t, "RESPONSAVEL_BEM")->SetAsString(QStringLiteral("JOSE DA SILVA"));
                Campo(t, "UF_DESEMBARACO")->SetAsString(QLatin1String(c.uf));
                Clica(*t.B_Grava);
                // Checked right after the click, with the screen still open. A transaction still
                // held at this point would keep other programs waiting for as long as the clerk
                // leaves the screen open.
                EXPECT_FALSE(hostdb::holdsWriteTransaction(*conexao));
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        if (c.recusa) {
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("UF do desembaraço deve ser diferente de EX!")});
            EXPECT_EQ(bem700(), antes);
        } else {
            EXPECT_EQ(bem700(), QStringLiteral("TRATOR MF 275 CABINADO JOSE DA SILVA"));
        }
    }
}

// A save of a new item that a check after the asset's step refuses (the clearance state "EX") shows the
// refusal while nothing of the save holds the installation's write lock and leaves no asset of the item;
// once the check passes, the same save writes one asset per unit.
TEST_F(ItemPatrimonio, ARefusedSaveOfANewItemLeavesNoAsset) {
    // The two cases differ only in the clearance state; quantity, code and texts are the same, so
    // nothing else can explain why one leaves assets and the other does not.
    const struct {
        const char* uf;
        bool recusa;
    } casos[] = {{"EX", true}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        QString chave;
        dialogs.ClearCalls();
        NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                PreencheNovo(t, 3);
                Campo(t, "CODIGO_BEM_INICIAL")->SetAsInteger(10);
                Campo(t, "DESCRICAO_BEM")->SetAsString(QStringLiteral("PLANTADEIRA 9 LINHAS"));
                Campo(t, "VIDA_UTIL_BEM")->SetAsFloat(10);
                Campo(t, "UF_DESEMBARACO")->SetAsString(QLatin1String(c.uf));
                t.codBemNew = QStringLiteral("10");
                // Each case has a new item with a key of its own, so the counts below take in
                // neither the demo's assets nor the rows of the other case.
                chave = Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsString();
                Clica(*t.B_Grava);
                EXPECT_FALSE(hostdb::holdsWriteTransaction(*conexao));
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        // Counts after the screen has closed, so it sees what the save left in the tables and not
        // pending edits.
        const auto conta = [&](const char* tabela) {
            return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_ITEM_ENTRADA = ")
                             .arg(QLatin1String(tabela)) +
                         chave)
                .toInt();
        };
        if (c.recusa) {
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("UF do desembaraço deve ser diferente de EX!")});
            EXPECT_EQ(conta("VELDA_FIS.BEM"), 0);
            // The unit rows must be missing along with the assets: one without the other would be
            // half a save. An accepted save gives 3 of each for the quantity of 3.
            EXPECT_EQ(conta("VELDA_MAT.ITEM_ENTRADA_BEM"), 0);
        } else {
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
            EXPECT_EQ(conta("VELDA_FIS.BEM"), 3);
            EXPECT_EQ(conta("VELDA_MAT.ITEM_ENTRADA_BEM"), 3);
        }
    }
}

// Leaving the edit with a changed code stores the item at once, without B_Grava, but only if the
// CIAP value per unit is below the unit value. 2000 against 1500 is refused with an error; 100
// passes and 810 is stored.
TEST_F(ItemPatrimonio, ChangingTheCodeOfAnEditedItemStoresItUnlessTheCiapUnitValueIsTooHigh) {
    // An item of the note stored without an asset code yet.
    Sql(QStringLiteral(
            "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_MATERIAL, "
            "CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_MEDIDA, "
            "VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_TOTAL, VALOR_MERCADORIA, CODIGO_NATUREZA_OPERACAO, "
            "CODIGO_SITUACAO_TRIBUTARIA, NUMERO_PARCELA_CIAP_BEM, VALOR_BASE_CIAP_BEM) VALUES (29201, 29200, "
            "29200, 9750, 1, 1, 1, 'UN', 1500, 1500, 1500, 1500, 1102, '000', 0, %1)")
            .arg(2000));
    struct Caso {
        const char* nome;
        double baseCiap;
        QStringList mensagens;
        QVariant gravado;
    };
    for (const Caso& c : {Caso{"CIAP unit value above the unit value",
                               2000,
                               {QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP 2.000,00 (Aba "
                                               "Patrimônio) deve ser menor que o valor "
                                               "unitário do item 1.500,00")},
                               QVariant()},
                          Caso{"below", 100, {}, 810}}) {
        SCOPED_TRACE(c.nome);
        // The code is emptied for each case, so that typing 810 is a change and leaving the edit
        // has something to store.
        Sql(QStringLiteral(
                "UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_BASE_CIAP_BEM = %1, CODIGO_BEM_INICIAL = NULL "
                "WHERE SEQUENCIAL_ITEM_ENTRADA = 29201")
                .arg(c.baseCiap));
        NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 29201, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                // The handler is shown to be set before the exit, so that finding it set
                // afterwards means something.
                const auto antes = t.MainTable->BeforePost;
                EXPECT_TRUE(bool(antes));
                Entra(*t.DBEdit34);
                // Cleared between entering and leaving, so that only messages of the exit are
                // counted.
                dialogs.ClearCalls();
                DigitaESai(*t.DBEdit34, QStringLiteral("810"), *t.DBEdit21);
                EXPECT_EQ(dialogs.Texts(), c.mensagens);
                if (!c.mensagens.isEmpty()) {
                    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                }
                // Back in edit with the header's handlers on.
                EXPECT_EQ(t.MainTable->State(), data::dsEdit);
                EXPECT_TRUE(bool(t.MainTable->BeforePost));
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        // Drops whatever is still uncommitted. The 810 read afterwards was therefore committed by
        // the intermediate store, although the clerk cancelled the screen.
        conexao->rollback();
        // A null code and the invalid QVariant of the refused case both read as 0 through toInt,
        // so nothing stored compares equal to nothing expected.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_BEM_INICIAL FROM VELDA_MAT.ITEM_ENTRADA WHERE "
                                       "SEQUENCIAL_ITEM_ENTRADA = 29201"))
                      .toInt(),
                  c.gravado.toInt());
    }
}

// The base is computed as the net unit value less the CIAP value when the item has none yet. A
// base that is already there stays as long as the net unit value has not changed.
TEST_F(ItemPatrimonio, TheDepreciationBaseIsTheNetUnitValueLessTheCiapUnitValue) {
    struct Caso {
        const char* nome;
        QVariant base;
        bool recalcula;
    };
    for (const Caso& c :
         {Caso{"no base yet", 0, true}, Caso{"a base and nothing changed since", 99, false}}) {
        SCOPED_TRACE(c.nome);
        // The CIAP value is taken off whole, not divided by the quantity: with 1000 here the
        // expected base is the net unit value less 1000.
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_BASE_CIAP_BEM = 1000, "
                           "VALOR_BASE_DEPRECIACAO_BEM = %1 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 29200")
                .arg(c.base.toDouble()));
        double liquido = 0, base = 0;
        NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, kTratores, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                t.Valor_Unitario(t);
                if (!c.recalcula) {
                    // The recomputation above brought the net unit value up to date; a base set now stays.
                    Campo(t, "VALOR_BASE_DEPRECIACAO_BEM")->SetAsFloat(99);
                    t.Valor_Unitario(t);
                }
                // Copied out before Cancel, which discards the edited values.
                liquido = Campo(t, "VALOR_UNITARIO")->AsFloat();
                base = Campo(t, "VALOR_BASE_DEPRECIACAO_BEM")->AsFloat();
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        // A net value above 1000 makes the expected base positive, so the comparison below tests a
        // real subtraction.
        EXPECT_GT(liquido, 1000);
        EXPECT_DOUBLE_EQ(base, c.recalcula ? liquido - 1000 : 99);
    }
}

}  // namespace

namespace {

// The code typed in DBEdit35 brings the description and the key of the asset the item is added to;
// an emptied code has to take both away again.
TEST_F(ItemPatrimonio, AOneUnitItemIsAddedToAnExistingAssetByItsCode) {
    // An item with quantity 1 is inserted because the page under test belongs to the acquisition
    // of a single unit.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, "
        "CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_MEDIDA, "
        "VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_TOTAL, VALOR_MERCADORIA, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_SITUACAO_TRIBUTARIA, NUMERO_PARCELA_CIAP_BEM) VALUES (29202, 29200, 29200, 9750, 1, 1, 1, "
        "'UN', 800, 800, 800, 800, 1102, '000', 0)"));
    NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 29202, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            // The page "Agregado" of an acquisition of one unit.
            EXPECT_TRUE(t.TabSheet7->TabVisible());
            DigitaESai(*t.DBEdit35, QStringLiteral("700"), *t.DBEdit21);
            EXPECT_EQ(Campo(t, "DESC_AGREGADO")->AsString(), QStringLiteral("TRATOR MF 275 4X4"));
            // The key is read by the code 700 because the test does not fix which key the demo's
            // asset has.
            EXPECT_EQ(Campo(t, "ID_AGREGADO")->AsString(),
                      Valor(QStringLiteral("SELECT ID_BEM FROM VELDA_FIS.BEM WHERE CODIGO_BEM = '700'"))
                          .toString());
            // No code: no asset to add to.
            DigitaESai(*t.DBEdit35, QString(), *t.DBEdit21);
            EXPECT_TRUE(Campo(t, "DESC_AGREGADO")->AsString().isEmpty());
            // Checked for null and not for 0, since a 0 would still be a key pointing at some
            // asset.
            EXPECT_TRUE(Campo(t, "ID_AGREGADO")->IsNull());
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
}

#ifdef CORVANA_HOSTDB_SQL
// The item screen on an installation file, beside which another clerk's program runs.
class ItemPatrimonioAoLadoDeOutroPrograma : public ItemPatrimonio {
  protected:
    // The other program is a process of its own and opens the database by path, so this fixture
    // needs one in a file. The constructor runs before SetUp, so the base prepares the demo data
    // on this connection; the folder already exists because members are built before the
    // constructor's body.
    ItemPatrimonioAoLadoDeOutroPrograma() {
        conexao = hostdb::Connection::open(pasta.filePath(QStringLiteral("bens.db")), true);
        Data_Base().SetHandle(conexao);
    }
    // The handle is given up only after the base's tear-down, which may still use the connection,
    // and before the fixture's destructor removes the folder.
    void TearDown() override {
        ItemPatrimonio::TearDown();
        Data_Base().SetHandle(nullptr);
    }
    QTemporaryDir pasta;
};

// The typed code is another company's, so the item's assets go under the highest code + 1; another clerk's
// program storing an asset under the highest code + 1 meanwhile waits for the item's save and takes the
// code after the item's last asset: no code is held by two assets.
TEST_F(ItemPatrimonioAoLadoDeOutroPrograma, AnotherClerksAssetWaitsAndTakesTheCodeAfterTheItemsAssets) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA) VALUES (29290, '10', 2)"));
    QString chave, doOutro;
    // Declared outside the callbacks because the process starts in the middle of the save and is
    // finished only after the screen has closed.
    std::unique_ptr<QProcess> outro;
    NaNota(kNotaAquisicao, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            PreencheNovo(t, 3);
            Campo(t, "CODIGO_BEM_INICIAL")->SetAsInteger(10);
            Campo(t, "DESCRICAO_BEM")->SetAsString(QStringLiteral("PLANTADEIRA 9 LINHAS"));
            Campo(t, "VIDA_UTIL_BEM")->SetAsFloat(10);
            t.codBemNew = QStringLiteral("10");
            chave = Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsString();
            dialogs.ClearCalls();
            // The listener is called for the statements of the save. The one that looks for the
            // highest code plus one marks the moment at which a second program could work out the
            // same code.
            const int ouvinte = conexao->addStatementListener([&](const QString& sql) {
                // A process that has been started makes later statements pass by, so the other
                // clerk's asset is stored once however often the code is looked up.
                if (outro || !sql.contains(QLatin1String("MAX(CODIGO_BEM)+1"))) return;
                outro = outro_programa::Inicia(
                    QStringLiteral(CORVANA_HOSTDB_SQL), conexao->path(),
                    QStringLiteral("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA)\n"
                                   " SELECT 29291, MAX(TO_NUMBER(CODIGO_BEM)) + 1, 2 FROM VELDA_FIS.BEM;\nCOMMIT;\n"));
                // Holds the save at this statement until the other program reports that it is
                // waiting or ends, so the two overlap on every run and not by chance of timing.
                doOutro = outro_programa::AteEsperarOuTerminar(*outro);
            });
            Clica(*t.B_Grava);
            // Taken off right after the save: the lambda holds references to locals of this test
            // and must not react to the statements of the checks.
            conexao->removeStatementListener(ouvinte);
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
            t.MainTable->Cancel();
            return int(ui::mrCancel);
        });
    });
    // Fails here if the awaited statement never came, since the lines below use the process
    // without a check.
    ASSERT_TRUE(outro);
    // Had the other program gone ahead without waiting, it would have read 701 as the highest code
    // and taken 702, the first code of this item's assets.
    EXPECT_TRUE(doOutro.contains(outro_programa::kEsperando)) << doOutro.toStdString();
    // The save has let go of the database, so the other program can now store its row and end; its
    // output is collected for the check on errors.
    doOutro = outro_programa::Termina(*outro, doOutro);
    EXPECT_FALSE(doOutro.contains(QLatin1String("ORA-"))) << doOutro.toStdString();
    EXPECT_FALSE(conexao->inTransaction());
    EXPECT_EQ(Lista(QStringLiteral("SELECT B.CODIGO_BEM FROM VELDA_MAT.ITEM_ENTRADA_BEM U JOIN VELDA_FIS.BEM B ON "
                                   "B.ID_BEM = U.ID_BEM WHERE U.SEQUENCIAL_ITEM_ENTRADA = ") +
                    chave + QStringLiteral(" ORDER BY U.ID_ITEM_ENTRADA_BEM")),
              (QStringList{"702", "703", "704"}));
    // 704 + 1 = 705: the other program worked out its code only after the item's last asset was
    // visible to it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_NUMBER(CODIGO_BEM) FROM VELDA_FIS.BEM WHERE ID_BEM = 29291")).toInt(), 705);
}
#endif

}  // namespace
