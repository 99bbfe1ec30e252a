// The "Lote Validade" tab of the incoming item screen: the item's own lots and those moved to it, their total
// in stock units, "Adiciona" with the product lookup, the row checks when a lot is posted from the grid,
// "Exclui" and the write of a note that came back.

#include "core/U_PesquisaGlobal.h"
#include "incoming/tests/items/ItemImpostosTeste.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"

using namespace ui::testing;

namespace {

const QDateTime kAgora(QDate(2026, 6, 10), QTime(9, 30));

}  // namespace

class ItemLote : public ItemImpostos {
  protected:
    void TearDown() override {
        conexao->setServerClock(QDateTime());
        ItemImpostos::TearDown();
    }
    // The screen on the item, its lot tab in front and its lots open, as the show leaves them; the server's
    // clock fixed once the register has listed the demo notes of today.
    void AbreLotes(int nota, int sequencialItem) {
        conexao->setServerClock(QDateTime());
        Abre(nota, sequencialItem);
        conexao->setServerClock(kAgora);
        // The header's item dataset stores the row; here its stock quantity is all the lots need.
        gravaItem.ModifySQL().SetText(
            QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = :QUANTIDADE_UND\n"
                           " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
        item->SetUpdateObject(&gravaItem);
        ui::testing::UserSelectTab(*tela->PageControl1, *tela->tsLoteValidade);
        tela->AbreLoteValidade();
    }
    data::Query& Lotes() { return tela->Q_LoteValidade; }
    data::Field& Lote(const char* campo) { return *Lotes().FieldByName(QLatin1String(campo)); }
    double Total() { return tela->Q_TotalLote.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(); }
    QVariant Valor(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    }
    // The clerk leaves the "Nº Lote Fábrica" column of the current row for "Documento".
    void SaiDoLoteFabrica() {
        tela->DBGrid2->SetSelectedIndex(6);
        UserClickCell(*tela->DBGrid2->Core(), Lotes().RecNo() - 1, 7);
    }
    // "Adiciona" with the lookup answered by the product named.
    void Adiciona(const QString& produto) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [this, produto](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            if (!p.Query->Active()) p.Query->Open();
            oferecidos.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos << p.Query->Fields(1)->AsString();
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("Descrição"), produto));
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        ASSERT_TRUE(UserClick(*tela->b_AdicionaLote));
    }
    QStringList oferecidos;
    data::UpdateSQL gravaItem;
};

TEST_F(ItemLote, TheListShowsOwnAndMovedLotsOnceAndTheTotalCountsEachOnce) {
    AbreLotes(28980, 28980);
    ASSERT_EQ(Lotes().RecordCount(), 2);
    Lotes().First();
    EXPECT_EQ(Lote("ID_LOTE_VALIDADE").AsInteger(), 28980);
    EXPECT_EQ(Lote("QUANTIDADE").DisplayText(), QStringLiteral("4,000"));
    EXPECT_EQ(Lote("DESCRICAO_UNIDADE_MEDIDA").AsString(), QStringLiteral("UNIDADE"));
    Lotes().Next();
    // The own lot that was also moved to the item: the moved 6, not its own 9.
    EXPECT_EQ(Lote("ID_LOTE_VALIDADE").AsInteger(), 28981);
    EXPECT_EQ(Lote("QUANTIDADE").AsFloat(), 6);
    EXPECT_EQ(Total(), 10);
    EXPECT_EQ(tela->Q_TotalLote.FieldByName(QStringLiteral("QUANTIDADE"))->DisplayText(), QStringLiteral("10,000"));
    for (int c : {0, 1, 2}) EXPECT_TRUE(tela->DBGrid2->Columns[c]->ReadOnly) << c;
    for (int c : {3, 4, 5, 6, 7, 8}) EXPECT_FALSE(tela->DBGrid2->Columns[c]->ReadOnly) << c;
    EXPECT_EQ(tela->DBGrid2->Columns[6]->Title.Caption, QStringLiteral("Nº Lote Fábrica"));
    Foto("incoming_item_lotes.png");
    ui::testing::ExpectCleanLayout(*tela);
}

TEST_F(ItemLote, APostedLotIsCheckedInOrderAndKeptOnTheOffendingColumn) {
    struct Caso {
        const char* nome;
        double quantidade;
        QDate validade;
        const char* loteFabrica;
        const char* mensagem;
        int coluna;
    };
    const QDate hoje = kAgora.date();
    for (const Caso& c : {
             Caso{"zero", 0, hoje.addDays(30), "AF1", "Quantidade do Lote não pode ser zero! ", 4},
             Caso{"no expiry", 2, QDate(), "AF1", "Data de Validade não pode ser nula! ", 5},
             Caso{"no maker lot", 2, hoje.addDays(30), "", "Número do Lote não pode ser nulo! ", 6},
             Caso{"today", 2, hoje, "AF1", "Data de Validade tem que ser maior que a Data Atual !", 5},
             Caso{"yesterday", 2, hoje.addDays(-1), "AF1", "Data de Validade tem que ser maior que a Data Atual !", 5},
         }) {
        SCOPED_TRACE(c.nome);
        AbreLotes(28980, 28980);
        ASSERT_TRUE(UserClick(*tela->b_ModificaLote));
        ASSERT_EQ(Lotes().State(), data::dsEdit);
        Lote("QUANTIDADE").SetAsFloat(c.quantidade);
        if (c.validade.isValid())
            Lote("DATA_VALIDADE").SetAsDateTime(QDateTime(c.validade, QTime()));
        else
            Lote("DATA_VALIDADE").Clear();
        Lote("NUMERO_LOTE_FABRICA").SetAsString(QLatin1String(c.loteFabrica));
        dialogs.ClearCalls();
        SaiDoLoteFabrica();
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(Lotes().State(), data::dsEdit);
        EXPECT_EQ(tela->DBGrid2->SelectedIndex(), c.coluna);
        EXPECT_EQ(Valor(QStringLiteral("SELECT QUANTIDADE FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 28980"))
                      .toDouble(),
                  4);
        Lotes().Cancel();
        Fecha();
    }
}

TEST_F(ItemLote, ALotExpiringTomorrowIsStoredAtOnce) {
    AbreLotes(28980, 28980);
    ASSERT_TRUE(UserClick(*tela->b_ModificaLote));
    Lote("QUANTIDADE").SetAsFloat(3);
    Lote("DATA_VALIDADE").SetAsDateTime(QDateTime(kAgora.date().addDays(1), QTime()));
    Lote("NUMERO_LOTE_FABRICA").SetAsString(QStringLiteral("AF2499"));
    dialogs.ClearCalls();
    SaiDoLoteFabrica();
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Lotes().State(), data::dsBrowse);
    // Committed: another session of the same database sees it.
    conexao->rollback();
    EXPECT_EQ(Valor(QStringLiteral("SELECT QUANTIDADE FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 28980"))
                  .toDouble(),
              3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_LOTE_FABRICA FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 28980"))
                  .toString(),
              QStringLiteral("AF2499"));
    EXPECT_EQ(Total(), 9);
}

TEST_F(ItemLote, AddingOffersTheOtherUnitsStoresAPlaceholderAndChecksTheLotTypedAfterIt) {
    AbreLotes(28980, 28981);
    ASSERT_TRUE(Lotes().IsEmpty());
    // Two products, one of them in the material's unit with box quantity 1: only the other units.
    EXPECT_EQ(tela->qtdeProdutoCaixaUnitaria(), 2);
    Adiciona(QStringLiteral("VACINA AFTOSA CAIXA 12"));
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("VACINA AFTOSA CAIXA 12")});
    EXPECT_TRUE(tela->ClickAdiciona);
    ASSERT_EQ(Lotes().RecordCount(), 1);
    EXPECT_EQ(Lote("CODIGO_PRODUTO").AsInteger(), 28981);
    EXPECT_EQ(Lote("QUANTIDADE").AsFloat(), 0);
    EXPECT_EQ(tela->DBGrid2->SelectedIndex(), 4);
    const QString chave = Lote("ID_LOTE_VALIDADE").AsString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 28981"))
                  .toInt(),
              1);
    // Typed straight after "Adiciona", without "Modifica": a past expiry is still refused.
    Lotes().Edit();
    Lote("QUANTIDADE").SetAsFloat(1);
    Lote("DATA_VALIDADE").SetAsDateTime(QDateTime(kAgora.date(), QTime()));
    Lote("NUMERO_LOTE_FABRICA").SetAsString(QStringLiteral("CX01"));
    dialogs.ClearCalls();
    // Leaving "Qtde" for "Validade" posts the filled row.
    UserClickCell(*tela->DBGrid2->Core(), Lotes().RecNo() - 1, 5);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Data de Validade tem que ser maior que a Data Atual !")});
    EXPECT_EQ(tela->DBGrid2->SelectedIndex(), 5);
    EXPECT_EQ(Lotes().State(), data::dsEdit);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT DATA_VALIDADE FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = ") +
                      chave)
                    .isNull());
    // One box of 12 against 5 units: stored, then reported.
    Lote("DATA_VALIDADE").SetAsDateTime(QDateTime(kAgora.date().addDays(60), QTime()));
    dialogs.ClearCalls();
    UserClickCell(*tela->DBGrid2->Core(), Lotes().RecNo() - 1, 6);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !")});
    EXPECT_EQ(Total(), 12);
    EXPECT_EQ(Valor(QStringLiteral("SELECT QUANTIDADE FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = ") + chave)
                  .toDouble(),
              1);
}

TEST_F(ItemLote, AMaterialWithOneProductInItsUnitOffersAllItsProducts) {
    AbreLotes(28980, 28983);
    EXPECT_EQ(tela->qtdeProdutoCaixaUnitaria(), 1);
    Adiciona(QStringLiteral("SORO ANTIOFIDICO AMPOLA"));
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("SORO ANTIOFIDICO AMPOLA")});
    ASSERT_EQ(Lotes().RecordCount(), 1);
    EXPECT_EQ(Lote("DESCRICAO_UNIDADE_MEDIDA").AsString(), QStringLiteral("UNIDADE"));
}

// An item without lots gets one empty lot of its material's first product, once however often it is asked.
TEST_F(ItemLote, TheProposedLotOfAnItemWithoutLotsIsOneEmptyLotOfTheFirstProduct) {
    data::Query bloco(&Data_Base());
    bloco.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(sequencial_item => :item, codigo_material => :material);\n"
        "  COMMIT;\n"
        "END;"));
    bloco.ParamByName(QStringLiteral("item"))->SetAsInteger(28983);
    bloco.ParamByName(QStringLiteral("material"))->SetAsInteger(28981);
    bloco.ExecSQL();
    bloco.ExecSQL();
    AbreLotes(28980, 28983);
    ASSERT_EQ(Lotes().RecordCount(), 1);
    EXPECT_EQ(Lote("CODIGO_PRODUTO").AsInteger(), 28982);
    EXPECT_EQ(Lote("QUANTIDADE").AsFloat(), 0);
    EXPECT_EQ(Total(), 0);
}

TEST_F(ItemLote, AddingIsCancelledWithTheLookupAndRefusedWithoutAStoredItem) {
    AbreLotes(28980, 28981);
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [](ui::Form&) { return int(ui::mrCancel); });
    ASSERT_TRUE(UserClick(*tela->b_AdicionaLote));
    EXPECT_TRUE(Lotes().IsEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 28981"))
                  .toInt(),
              0);
    Fecha();
    // A fresh screen: the list takes no row until a stored item lets it.
    AbreLotes(28980, 28981);
    EXPECT_ANY_THROW(Lotes().Append());
    EXPECT_EQ(Lotes().State(), data::dsBrowse);
}

TEST_F(ItemLote, DeletingAsksFirstAndStoresAtOnce) {
    struct Caso {
        int resposta;
        int restantes;
        double total;
    };
    for (const Caso& c : {Caso{ui::mrNo, 2, 10}, Caso{ui::mrYes, 1, 6}}) {
        SCOPED_TRACE(c.resposta);
        AbreLotes(28980, 28980);
        Lotes().First();
        dialogs.Answer(c.resposta);
        dialogs.ClearCalls();
        // From the grid's menu, as Ctrl+Del does.
        tela->Exclui2->Click();
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
        conexao->rollback();
        EXPECT_EQ(Valor(QStringLiteral(
                            "SELECT COUNT(*) FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE IN (28980, 28981)"))
                      .toInt(),
                  c.restantes);
        EXPECT_EQ(Total(), c.total);
        Fecha();
    }
}

TEST_F(ItemLote, ANoteThatCameBackWritesOnlyTheExpiry) {
    AbreLotes(28981, 28982);
    tela->DefineAtualizacaoLote(true);
    ASSERT_TRUE(UserClick(*tela->b_ModificaLote));
    Lote("QUANTIDADE").SetAsFloat(2);
    Lote("NUMERO_LOTE_FABRICA").SetAsString(QStringLiteral("OUTRO"));
    Lote("DATA_VALIDADE").SetAsDateTime(QDateTime(QDate(2026, 12, 31), QTime()));
    SaiDoLoteFabrica();
    EXPECT_EQ(Valor(QStringLiteral("SELECT QUANTIDADE FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 28982"))
                  .toDouble(),
              3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_LOTE_FABRICA FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 28982"))
                  .toString(),
              QStringLiteral("AF2310"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DATA_VALIDADE FROM VELDA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 28982"))
                  .toDateTime()
                  .date(),
              QDate(2026, 12, 31));
}
