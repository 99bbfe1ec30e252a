// The single units of an incoming item's fixed assets: the page "Série e Placa (Registro)" (one row per unit,
// serials and plates written at once, no row added or removed, read-only on a closed note) and the page
// "Objeto Custo" of "Localização" (rows added through "Adiciona" with a typed or looked-up cost object,
// "Exclui", the quantity sum against the purchase quantity, and the close handing each asset its cost
// object).

#include "core/U_PesquisaGlobal2.h"
#include "incoming/tests/ItemImpostosTeste.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"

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
