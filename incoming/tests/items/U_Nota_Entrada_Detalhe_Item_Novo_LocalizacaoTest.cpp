// The single units of an incoming item's fixed assets: the page "Série e Placa (Registro)" (one row per unit,
// serials and plates written at once, no row added or removed, read-only on a closed note) and the page
// "Objeto Custo" of "Localização" (rows added through "Adiciona" with a typed or looked-up cost object,
// "Exclui", the quantity sum against the purchase quantity, and the close handing each asset its cost
// object). A new item of an asset category through the header: opening its serial page stores it and lists
// the units and assets the database then holds, unless its CIAP unit value is not below its unit value.

#include "core/U_PesquisaGlobal2.h"
#include "incoming/tests/ItemEntradaTeste.h"
#include "incoming/tests/items/ItemImpostosTeste.h"
#include "incoming/tests/ItemNotaDemoTeste.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// The demo purchase of five tractors, its assets 29300 to 29304 placed 2 + 3, and a closed purchase of two.
constexpr int kCompra = 29300;
constexpr int kFechada = 29302;
constexpr int kSoja = 29310;
constexpr int kPecuaria = 29320;
constexpr int kInativo = 29330;

// Visible columns of the location grid.
constexpr int kColObjeto = 0;
constexpr int kColQuantidade = 2;

}  // namespace

class ItemLocalizacao : public ItemImpostos {
  protected:
    QVariant Valor(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    }
    // The screen on the item, its asset tab in front on the page given; the item row is stored as the
    // header would store it (here only its purchase quantity matters).
    void AbrePagina(int nota, int sequencial, ui::TabSheet* (*pagina)(TF_Nota_Entrada_Detalhe_Item_Novo&)) {
        Abre(nota, sequencial);
        gravaItem.ModifySQL().SetText(
            QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = :QUANTIDADE_CONVERSAO\n"
                           " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
        item->SetUpdateObject(&gravaItem);
        ASSERT_TRUE(tela->TabSheet1->TabVisible());
        UserSelectTab(*tela->PageControl1, *tela->TabSheet1);
        // Another page first, so that opening the one asked for is a change of page.
        UserSelectTab(*tela->pcPatrimonio, *tela->tsComplemento);
        UserSelectTab(*tela->pcPatrimonio, *pagina(*tela));
        dialogs.ClearCalls();
    }
    static ui::TabSheet* SeriePlaca(TF_Nota_Entrada_Detalhe_Item_Novo& t) { return t.tsSeriePlaca; }
    static ui::TabSheet* Localizacao(TF_Nota_Entrada_Detalhe_Item_Novo& t) { return t.tsLocalizacao; }
    data::Query& Series() { return tela->Q_SeriePlaca; }
    data::Query& Locais() { return tela->Q_Localizacao_Bem; }
    ui::GridCore& GradeLocais() { return *tela->cxGrid1DBTableView1->Core(); }
    // The grid draws its footer: the quantity sum as the clerk sees it.
    QString Rodape() {
        ui::GridTableView* v = tela->cxGrid1DBTableView1;
        return v->FooterText(v->GetColumnByFieldName(QStringLiteral("QUANTIDADE")));
    }
    // "Adiciona", then the cost object and the quantity typed into the new row.
    void AdicionaLocal(int objeto, int quantidade) {
        ASSERT_TRUE(UserClick(*tela->b_AdicionaHistorico));
        ASSERT_EQ(Locais().State(), data::dsInsert);
        // The new row is the grid's focused one.
        const int linha = GradeLocais().FocusedRow();
        ASSERT_TRUE(UserTypeInCell(GradeLocais(), linha, kColObjeto, QString::number(objeto)));
        ASSERT_TRUE(UserTypeInCell(GradeLocais(), linha, kColQuantidade, QString::number(quantidade)));
    }
    // The clerk leaves the new row for another one, which posts it; a lone row is posted by the grid as
    // the clerk moves on.
    void SaiDoLocal() {
        const int linha = GradeLocais().FocusedRow();
        if (Locais().RecordCount() > 1)
            UserClickCell(GradeLocais(), linha == 0 ? 1 : 0, kColQuantidade);
        else
            Locais().Post();
    }
    // The cost object of each of the item's assets, by key.
    QStringList ObjetosDosBens(int sequencial) {
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("SELECT NVL(TO_CHAR(CODIGO_OBJETO_CUSTO), '-') FROM VELDA_FIS.BEM\n"
                           " WHERE SEQUENCIAL_ITEM_ENTRADA = :item ORDER BY ID_BEM"));
        q.ParamByName(QStringLiteral("item"))->SetAsInteger(sequencial);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r;
    }
    data::UpdateSQL gravaItem;
};

TEST_F(ItemLocalizacao, TheSerialPageListsEachUnitWithItsAssetAndWritesWhatIsTypedAtOnce) {
    AbrePagina(29300, kCompra, SeriePlaca);
    ASSERT_EQ(Series().RecordCount(), 5);
    Series().First();
    EXPECT_EQ(Series().FieldByName(QStringLiteral("SEQ"))->AsInteger(), 1);
    EXPECT_EQ(Series().FieldByName(QStringLiteral("CODIGO_BEM"))->AsString(), QStringLiteral("300"));
    EXPECT_EQ(Series().FieldByName(QStringLiteral("NUMERO_SERIE"))->AsString(), QStringLiteral("TR75-0001"));
    Series().Last();
    EXPECT_EQ(Series().FieldByName(QStringLiteral("SEQ"))->AsInteger(), 5);
    EXPECT_EQ(Series().FieldByName(QStringLiteral("ID_ITEM_ENTRADA_BEM"))->AsInteger(), 29304);
    EXPECT_FALSE(tela->dbgSeriePlaca->ReadOnly());
    Foto("incoming_item_serie_placa.png");
    ExpectCleanLayout(*tela);

    // The third unit's serial and plate, posted on leaving the row.
    ASSERT_TRUE(UserTypeInCell(*tela->dbgSeriePlaca->Core(), 2, 5, QStringLiteral("TR75-0003")));
    ASSERT_TRUE(UserTypeInCell(*tela->dbgSeriePlaca->Core(), 2, 6, QStringLiteral("XYZ9K87")));
    UserClickCell(*tela->dbgSeriePlaca->Core(), 0, 5);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    conexao->rollback();
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "SELECT NUMERO_SERIE || '/' || NUMERO_PLACA_REGISTRO || '/' || SEQUENCIAL_ITEM_ENTRADA "
                  "|| '/' || ID_BEM FROM VELDA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = 29302"))
            .toString(),
        QStringLiteral("TR75-0003/XYZ9K87/29300/29302"));

    // Rows are neither added nor removed, and nothing is said.
    PressKey(*tela->dbgSeriePlaca, Qt::Key_Insert);
    PressKey(*tela->dbgSeriePlaca, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Series().RecordCount(), 5);
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 29300"))
            .toInt(),
        5);
}

TEST_F(ItemLocalizacao, AClosedNoteShowsTheSerialPageReadOnly) {
    Abre(kFechada, kFechada, false);
    ASSERT_TRUE(tela->TabSheet1->TabVisible());
    EXPECT_EQ(Series().RecordCount(), 2);
    // The page opened as its tab would open it.
    tela->pcPatrimonio->SetActivePage(tela->tsComplemento);
    tela->pcPatrimonio->SetActivePage(tela->tsSeriePlaca);
    tela->pcPatrimonioChange(*tela->pcPatrimonio);
    EXPECT_TRUE(tela->dbgSeriePlaca->ReadOnly());
    // Nor are locations added or removed, from the buttons or the grid's menu.
    EXPECT_FALSE(tela->b_AdicionaHistorico->Enabled());
    EXPECT_FALSE(tela->b_ExcluiHistorico->Enabled());
    UserChoose(*tela->AdicionaLocalizacao);
    UserChoose(*tela->ExcluiLocalizacao);
    EXPECT_EQ(Locais().State(), data::dsBrowse);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ItemLocalizacao, LocationsAddedFromTheGridAreStoredAndTheCloseHandsTheAssetsTheirCostObjects) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, int>> locais;  // cost object, quantity
        QString rodape;
        bool pergunta;  // the sum differs from the purchase quantity of 5
        QStringList objetos;
    };
    const QString soja = QString::number(kSoja), pecuaria = QString::number(kPecuaria),
                  antes = QString::number(kInativo);
    const std::vector<Caso> casos = {
        {"two and three",
         {{kSoja, 2}, {kPecuaria, 3}},
         QStringLiteral("5"),
         false,
         {soja, soja, pecuaria, pecuaria, pecuaria}},
        // A row of quantity 0 takes no asset; the ones beyond the total keep theirs.
        {"a row of none",
         {{kSoja, 0}, {kPecuaria, 3}},
         QStringLiteral("3"),
         true,
         {pecuaria, pecuaria, pecuaria, antes, antes}},
        {"one short",
         {{kPecuaria, 4}},
         QStringLiteral("4"),
         true,
         {pecuaria, pecuaria, pecuaria, pecuaria, antes}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.LOCALIZACAO_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 29300"));
        Sql(QStringLiteral(
            "UPDATE VELDA_FIS.BEM SET CODIGO_OBJETO_CUSTO = 29330 WHERE SEQUENCIAL_ITEM_ENTRADA = 29300"));
        conexao->commit();
        AbrePagina(29300, kCompra, Localizacao);
        ASSERT_TRUE(Locais().IsEmpty());
        for (const auto& [objeto, quantidade] : c.locais) AdicionaLocal(objeto, quantidade);
        SaiDoLocal();
        EXPECT_EQ(Locais().State(), data::dsBrowse);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        // Listed again by key, as the next show lists them.
        tela->AbreLocalizacoesItem();
        ASSERT_EQ(Locais().RecordCount(), int(c.locais.size()));
        Locais().First();
        EXPECT_EQ(Locais().FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                  c.locais.front().first == kSoja ? QStringLiteral("Lavoura de soja")
                                                  : QStringLiteral("Pecuaria de corte"));
        EXPECT_EQ(Rodape(), c.rodape);
        // Stored and committed with the item's key.
        conexao->rollback();
        EXPECT_EQ(
            Valor(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_FIS.LOCALIZACAO_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 29300"))
                .toInt(),
            int(c.locais.size()));
        if (c.pergunta) dialogs.Answer(ui::mrYes);
        // Whatever was typed on the item goes.
        dialogs.Answer(ui::mrNo);
        tela->Close();
        QStringList esperado;
        if (c.pergunta)
            esperado << QStringLiteral(
                "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser "
                "igual a quantidade Compra do Item da Nota! Deseja continuar?");
        esperado << QStringLiteral("Dados alterados. Deseja gravar o registro?");
        EXPECT_EQ(dialogs.Texts(), esperado);
        EXPECT_EQ(ObjetosDosBens(kCompra), c.objetos);
        Fecha();
    }
}

TEST_F(ItemLocalizacao, ADifferentSumAnsweredNoKeepsTheScreenAndTheAssets) {
    Sql(QStringLiteral(
        "UPDATE VELDA_FIS.LOCALIZACAO_BEM SET QUANTIDADE = 1 WHERE ID_LOCALIZACAO_BEM = 29301"));
    Sql(QStringLiteral(
        "UPDATE VELDA_FIS.BEM SET CODIGO_OBJETO_CUSTO = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = 29300"));
    conexao->commit();
    AbrePagina(29300, kCompra, Localizacao);
    EXPECT_EQ(Rodape(), QStringLiteral("3"));
    Foto("incoming_item_localizacao.png");
    ExpectCleanLayout(*tela);
    dialogs.Answer(ui::mrNo);
    tela->Close();
    EXPECT_EQ(dialogs.Texts().size(), 1);
    EXPECT_TRUE(tela->Visible());
    EXPECT_EQ(ObjetosDosBens(kCompra), (QStringList{"-", "-", "-", "-", "-"}));
}

TEST_F(ItemLocalizacao, ASumAboveThePurchaseQuantityIsReportedAndKept) {
    AbrePagina(29300, kCompra, Localizacao);
    EXPECT_EQ(Rodape(), QStringLiteral("5"));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    AdicionaLocal(kSoja, 1);
    SaiDoLocal();
    EXPECT_EQ(Rodape(), QStringLiteral("6"));
    // Said each time the sum is drawn, never refused.
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    for (const QString& t : dialogs.Texts())
        EXPECT_EQ(t,
                  QStringLiteral(
                      "A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "));
    EXPECT_EQ(dialogs.Calls().back().type, ui::mtError);
    EXPECT_EQ(tela->qtde_objeto.toDouble(), 6);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(QUANTIDADE) FROM VELDA_FIS.LOCALIZACAO_BEM WHERE "
                                   "SEQUENCIAL_ITEM_ENTRADA = 29300"))
                  .toInt(),
              6);
}

TEST_F(ItemLocalizacao, TheCostObjectLookupOffersTheActiveOnesAndExcluiAsksFirst) {
    AbrePagina(29300, kCompra, Localizacao);
    QStringList oferecidos;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(f);
        data::Query& q = *p.Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString();
        EXPECT_TRUE(q.Locate(QStringLiteral("Objeto Custo"), QStringLiteral("Lavoura de soja")));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    // The second row's cost object from the lookup.
    ASSERT_TRUE(UserClickCellButton(GradeLocais(), 1, kColObjeto));
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("Pecuaria de corte")));
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("Armazem antigo (inativo)")));
    EXPECT_EQ(Locais().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsInteger(), kSoja);
    EXPECT_EQ(Locais().FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
              QStringLiteral("Lavoura de soja"));
    Locais().Post();
    conexao->rollback();
    EXPECT_EQ(
        Valor(
            QStringLiteral(
                "SELECT CODIGO_OBJETO_CUSTO FROM VELDA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = 29301"))
            .toInt(),
        kSoja);
    // An inactive code typed has no description.
    ASSERT_TRUE(UserTypeInCell(GradeLocais(), 0, kColObjeto, QString::number(kInativo)));
    EXPECT_TRUE(Locais().FieldByName(QStringLiteral("DESCRICAO"))->AsString().isEmpty());
    Locais().Cancel();

    // "Exclui": No keeps the row, Yes deletes it at once.
    dialogs.ClearCalls();
    Locais().First();
    dialogs.Answer(ui::mrNo);
    ASSERT_TRUE(UserClick(*tela->b_ExcluiHistorico));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(Locais().RecordCount(), 2);
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(UserClick(*tela->b_ExcluiHistorico));
    EXPECT_EQ(Locais().RecordCount(), 1);
    conexao->rollback();
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_FIS.LOCALIZACAO_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 29300"))
            .toInt(),
        1);
    // The grid's menu runs the same "Adiciona": a new row of the item, keyed from its sequence.
    UserChoose(*tela->AdicionaLocalizacao);
    ASSERT_EQ(Locais().State(), data::dsInsert);
    EXPECT_EQ(Locais().FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsInteger(), kCompra);
    EXPECT_GT(Locais().FieldByName(QStringLiteral("ID_LOCALIZACAO_BEM"))->AsInteger(), 0);
    Locais().Cancel();
}

// A new item of an asset category meets its serial page through the header: opening the page stores the
// item, the database builds a unit row and an asset per unit, and the list shows them.
namespace {

constexpr double kNotaAquisicao = 29200;     // category "A"
constexpr double kNotaTransferencia = 29201; // category "T"

// Visible columns of the serial grid.
constexpr int kColSerie = 5;
constexpr int kColPlaca = 6;

}  // namespace

class ItemSeriePlacaNovo : public ItemEntradaDemo {
  protected:
    int Conta(const char* tabela, const QString& chave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_ITEM_ENTRADA = %2")
                         .arg(QLatin1String(tabela), chave))
            .toInt();
    }
    void Apaga(const QString& chave) {
        for (const char* t : {"VELDA_FIS.BEM", "VELDA_MAT.ITEM_ENTRADA_BEM", "VELDA_MAT.ITEM_ENTRADA"})
            conexao->execute(
                QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_ITEM_ENTRADA = %2").arg(QLatin1String(t), chave));
        conexao->commit();
    }
    // The tractor material of three units at 1000 each, as the material and value entries leave the row.
    static void PreencheNovo(TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        Campo(t, "CODIGO_MATERIAL")->SetAsInteger(29200);
        Campo(t, "CODIGO_ALMOXARIFADO")->SetAsInteger(9750);
        Campo(t, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(1102);
        Campo(t, "UNIDADE_MEDIDA")->SetAsString(QStringLiteral("UN"));
        Campo(t, "QUANTIDADE_CONVERSAO")->SetAsFloat(3);
        Campo(t, "QUANTIDADE_UND")->SetAsFloat(3);
        Campo(t, "VALOR_UNITARIO_ITEM")->SetAsFloat(1000);
        Campo(t, "VALOR_MERCADORIA")->SetAsFloat(3000);
    }
    // The asset data reach the row in one of two ways: already on the new row when the asset tab is entered
    // (the row stays inserted), or typed on the tab, which stores the empty item first (the row is in edit).
    static void DadosDoBem(TF_Nota_Entrada_Detalhe_Item_Novo& t, bool digitados) {
        if (!digitados) {
            Campo(t, "CODIGO_BEM_INICIAL")->SetAsInteger(10);
            Campo(t, "DESCRICAO_BEM")->SetAsString(QStringLiteral("PLANTADEIRA 9 LINHAS"));
            UserSelectTab(*t.PageControl1, *t.TabSheet1);
            return;
        }
        // Leaving the changed code stores the row again, still without a description.
        Digita(*t.DBEdit34, QStringLiteral("10"));
        Digita(*t.DBEdit21, QStringLiteral("PLANTADEIRA 9 LINHAS"));
        UserFocus(*t.DBEdit33);
    }
    // The page "Série e Placa (Registro)" chosen, as the application's loop runs it: a refusal ends
    // silently after its message.
    static void AbreSeriePlaca(TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        UserSelectTab(*t.PageControl1, *t.TabSheet1);
        UserSelectTab(*t.pcPatrimonio, *t.tsComplemento);
        ui::Application::Instance().Guard([&] { UserSelectTab(*t.pcPatrimonio, *t.tsSeriePlaca); });
    }
};

TEST_F(ItemSeriePlacaNovo, OpeningTheSerialPageStoresTheNewItemAndListsItsUnitsWithTheirAssets) {
    struct Caso {
        const char* nome;
        double nota;
        bool digitados;
        data::TDataSetState estado;  // of the item row when the page opens
    };
    for (const Caso& c : {Caso{"acquisition, data on the new row", kNotaAquisicao, false, data::dsInsert},
                          Caso{"transfer, data typed on the tab", kNotaTransferencia, true, data::dsEdit}}) {
        SCOPED_TRACE(c.nome);
        QString chave;
        NaNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                PreencheNovo(t);
                chave = Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsString();
                DadosDoBem(t, c.digitados);
                EXPECT_EQ(t.MainTable->State(), c.estado);
                EXPECT_EQ(Conta("VELDA_MAT.ITEM_ENTRADA_BEM", chave), 0);
                dialogs.ClearCalls();
                AbreSeriePlaca(t);
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
                // Stored once and back in edit.
                EXPECT_EQ(Conta("VELDA_MAT.ITEM_ENTRADA", chave), 1);
                EXPECT_EQ(t.MainTable->State(), data::dsEdit);
                EXPECT_TRUE(bool(t.MainTable->BeforePost));
                // One row per unit the database now holds, each with its asset's code.
                data::Query& s = t.Q_SeriePlaca;
                QStringList linhas;
                for (s.First(); !s.Eof(); s.Next())
                    linhas << s.FieldByName(QStringLiteral("SEQ"))->AsString() + u' ' +
                                  s.FieldByName(QStringLiteral("CODIGO_BEM"))->AsString() + u' ' +
                                  s.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsString();
                EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 10 ") + chave, QStringLiteral("2 11 ") + chave,
                                               QStringLiteral("3 12 ") + chave}));
                EXPECT_EQ(Conta("VELDA_MAT.ITEM_ENTRADA_BEM", chave), 3);
                EXPECT_EQ(Lista(QStringLiteral("SELECT B.CODIGO_BEM FROM VELDA_MAT.ITEM_ENTRADA_BEM U JOIN "
                                               "VELDA_FIS.BEM B ON B.ID_BEM = U.ID_BEM WHERE "
                                               "U.SEQUENCIAL_ITEM_ENTRADA = ") +
                                chave + QStringLiteral(" ORDER BY U.ID_ITEM_ENTRADA_BEM")),
                          (QStringList{"10", "11", "12"}));
                EXPECT_FALSE(t.dbgSeriePlaca->ReadOnly());
                if (!c.digitados) Renderiza(t, QStringLiteral("incoming_item_serie_placa_novo.png"));

                // The second unit's serial and plate, written as the clerk moves to another row.
                ui::GridCore& grade = *t.dbgSeriePlaca->Core();
                EXPECT_TRUE(UserTypeInCell(grade, 1, kColSerie, QStringLiteral("PL9-0002")));
                EXPECT_TRUE(UserTypeInCell(grade, 1, kColPlaca, QStringLiteral("REG-77")));
                UserClickCell(grade, 0, kColSerie);
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'|').toStdString();
                conexao->rollback();
                EXPECT_EQ(Lista(QStringLiteral("SELECT NVL(NUMERO_SERIE, '-') || '/' || "
                                               "NVL(NUMERO_PLACA_REGISTRO, '-') FROM VELDA_MAT.ITEM_ENTRADA_BEM "
                                               "WHERE SEQUENCIAL_ITEM_ENTRADA = ") +
                                chave + QStringLiteral(" ORDER BY ID_ITEM_ENTRADA_BEM")),
                          (QStringList{"-/-", "PL9-0002/REG-77", "-/-"}));
                EXPECT_EQ(s.RecordCount(), 3);
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        ASSERT_FALSE(chave.isEmpty());
        Apaga(chave);
    }
}

TEST_F(ItemSeriePlacaNovo, ACiapUnitValueNotBelowTheUnitValueRefusesTheStoreOfTheSerialPage) {
    struct Caso {
        const char* nome;
        double nota;
        bool digitados;
        const char* credito;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{"new row, equal", kNotaAquisicao, false, "1000",
               "ATENÇÃO! O valor ICMS unitário do CIAP 1.000,00 (Aba Patrimônio) deve ser menor que o valor "
               "unitário do item 1.000,00"},
          Caso{"stored row in edit, above", kNotaTransferencia, true, "1500",
               "ATENÇÃO! O valor ICMS unitário do CIAP 1.500,00 (Aba Patrimônio) deve ser menor que o valor "
               "unitário do item 1.000,00"}}) {
        SCOPED_TRACE(c.nome);
        QString chave;
        NaNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                PreencheNovo(t);
                chave = Campo(t, "SEQUENCIAL_ITEM_ENTRADA")->AsString();
                DadosDoBem(t, c.digitados);
                const data::TDataSetState estado = t.MainTable->State();
                // The CIAP credit of one unit, on the page "CIAP".
                UserSelectTab(*t.pcPatrimonio, *t.tsCiap);
                EXPECT_TRUE(UserClick(*t.cbGerarCIAP));
                Digita(*t.DBValorCredito, QLatin1String(c.credito));
                UserFocus(*t.cbGerarCIAP);
                dialogs.ClearCalls();
                AbreSeriePlaca(t);
                EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
                if (!dialogs.Texts().isEmpty()) { EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError); }
                // Nothing stored: the row still in edit as it was, the header's handlers on, no units.
                EXPECT_EQ(t.MainTable->State(), estado);
                EXPECT_TRUE(bool(t.MainTable->BeforePost));
                EXPECT_TRUE(t.Q_SeriePlaca.IsEmpty());
                EXPECT_EQ(Conta("VELDA_MAT.ITEM_ENTRADA_BEM", chave), 0);
                EXPECT_EQ(Conta("VELDA_FIS.BEM", chave), 0);
                EXPECT_EQ(Conta("VELDA_MAT.ITEM_ENTRADA", chave), c.digitados ? 1 : 0);
                EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA WHERE "
                                               "SEQUENCIAL_ITEM_ENTRADA = ") +
                                chave + QStringLiteral(" AND NVL(VALOR_BASE_CIAP_BEM, 0) > 0"))
                              .toInt(),
                          0);
                t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        ASSERT_FALSE(chave.isEmpty());
        Apaga(chave);
    }
}
