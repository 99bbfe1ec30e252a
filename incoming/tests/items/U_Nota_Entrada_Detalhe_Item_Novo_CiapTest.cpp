// The CIAP panel and page of the incoming item screen's asset tab: "Gerar CIAP" for an acquisition and a
// transfer, the credit and the parcel count, "Gerar Parcelas" with its refusals, the parcels month by month
// from the note's entry date, unticking, and the parcel check that holds the close.

#include "incoming/tests/ItemEntradaTeste.h"
#include "incoming/tests/items/ItemImpostosTeste.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/GridCx.h"

using namespace ui::testing;

namespace {

// The demo purchase of five tractors ("A") and the transfer of a harvester ("T").
constexpr int kCompra = 29300;
constexpr int kTransferencia = 29301;

}  // namespace

class ItemCiap : public ItemImpostos {
  protected:
    void TearDown() override {
        conexao->setServerClock(QDateTime());
        ItemImpostos::TearDown();
    }
    // The item's CIAP fields as stored, its parcels left as given (-1: all deleted).
    void Prepara(int item, int gerar, double credito, const QVariant& parcelas) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = :g, VALOR_BASE_CIAP_BEM = :c,\n"
            "       NUMERO_PARCELA_CIAP_BEM = :n WHERE SEQUENCIAL_ITEM_ENTRADA = :i"));
        q.ParamByName(QStringLiteral("g"))->SetAsInteger(gerar);
        q.ParamByName(QStringLiteral("c"))->SetAsFloat(credito);
        q.ParamByName(QStringLiteral("n"))->SetValue(parcelas);
        q.ParamByName(QStringLiteral("i"))->SetAsInteger(item);
        q.ExecSQL();
        conexao->commit();
    }
    void SemParcelas(int item) {
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = %1")
                .arg(item));
        conexao->commit();
    }
    // The note entered on 15/03/2024, the server a few days later so that the register lists it.
    void EntradaEmMarco(int nota) {
        Sql(QStringLiteral(
                "UPDATE VELDA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = TO_DATE('15/03/2024', 'DD/MM/YYYY'),\n"
                "       DATA_EMISSAO = TO_DATE('14/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_NOTA_ENTRADA = "
                "%1")
                .arg(nota));
        conexao->commit();
        conexao->setServerClock(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    }
    // The screen on the item with its asset tab and the page "CIAP" in front.
    void AbreCiap(int nota, int sequencial) {
        Abre(nota, sequencial);
        // The screen stores the item row before its parcels are made, as the header's item dataset is stored.
        gravaItem.ModifySQL().SetText(QStringLiteral(
            "UPDATE VELDA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = :GERAR_CIAP_BEM, VALOR_BASE_CIAP_BEM = :VALOR_BASE_CIAP_BEM,\n"
            "       NUMERO_PARCELA_CIAP_BEM = :NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM = :VALOR_ORIGINAL_CIAP_BEM\n"
            " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
        item->SetUpdateObject(&gravaItem);
        ASSERT_TRUE(tela->TabSheet1->TabVisible());
        ASSERT_TRUE(UserSelectTab(*tela->PageControl1, *tela->TabSheet1));
        ASSERT_TRUE(UserSelectTab(*tela->pcPatrimonio, *tela->tsCiap));
        dialogs.ClearCalls();
    }
    QVariant Valor(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    }
    int ParcelasGravadas(int item) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE "
                                    "SEQUENCIAL_ITEM_ENTRADA = %1")
                         .arg(item))
            .toInt();
    }
    bool Visivel(const char* nome) { return tela->Find<ui::Control>(QLatin1String(nome))->Visible(); }
    data::Query& Parcelas() { return tela->Q_CiapBem; }
    data::UpdateSQL gravaItem;
    QString MesAno() {
        return Parcelas().FieldByName(QStringLiteral("MES"))->AsString() + QLatin1Char('/') +
               Parcelas().FieldByName(QStringLiteral("ANO"))->AsString();
    }
};

TEST_F(ItemCiap, AnAcquisitionTakes48ParcelsOfItsCreditFromTheEntryMonth) {
    Prepara(kCompra, 0, 0, 0);
    SemParcelas(kCompra);
    EntradaEmMarco(kCompra);
    AbreCiap(kCompra, kCompra);
    // Unticked: only the box shows.
    EXPECT_FALSE(Visivel("DBValorCredito"));
    EXPECT_FALSE(Visivel("bGerarParcelas"));
    EXPECT_FALSE(tela->cxgCiap->Enabled());

    ASSERT_TRUE(Clica("cbGerarCIAP"));
    EXPECT_EQ(Campo("NUMERO_PARCELA_CIAP_BEM").AsInteger(), 48);
    for (const char* c : {"DBValorCredito", "lblDBValorCredito", "bGerarParcelas"})
        EXPECT_TRUE(Visivel(c)) << c;
    for (const char* c : {"cbNumeroParcela", "lblcbNumeroParcela", "edtValorParcela", "dbeValorOriginalCiap"})
        EXPECT_FALSE(Visivel(c)) << c;
    EXPECT_TRUE(tela->cxgCiap->Enabled());

    Digita("DBValorCredito", QStringLiteral("4800"), "cbGerarCIAP");
    EXPECT_DOUBLE_EQ(Campo("VALOR_ORIGINAL_CIAP_BEM").AsFloat(), 4800);
    ASSERT_TRUE(UserClick(*tela->bGerarParcelas));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(rtl::StrToFloatDef(tela->edtValorParcela->Text(), -1), 100);

    // Written and committed: 48 parcels of 100.
    conexao->rollback();
    EXPECT_EQ(ParcelasGravadas(kCompra), 48);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT SUM(VALOR) FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE "
                                          "SEQUENCIAL_ITEM_ENTRADA = 29300"))
                         .toDouble(),
                     4800);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT MIN(VALOR) FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE "
                                          "SEQUENCIAL_ITEM_ENTRADA = 29300"))
                         .toDouble(),
                     100);

    // Listed month by month from March 2024 to February 2028.
    ASSERT_EQ(Parcelas().RecordCount(), 48);
    Parcelas().First();
    EXPECT_EQ(Parcelas().FieldByName(QStringLiteral("NUMERO_PARCELA"))->AsInteger(), 1);
    EXPECT_EQ(MesAno(), QStringLiteral("03/2024"));
    Parcelas().MoveBy(10);
    EXPECT_EQ(MesAno(), QStringLiteral("01/2025"));
    Parcelas().Last();
    EXPECT_EQ(Parcelas().FieldByName(QStringLiteral("NUMERO_PARCELA"))->AsInteger(), 48);
    EXPECT_EQ(MesAno(), QStringLiteral("02/2028"));
    ui::GridTableView* v = tela->cxgCiapDBTableView1;
    EXPECT_EQ(v->FooterText(v->GetColumnByFieldName(QStringLiteral("VALOR"))),
              QStringLiteral("R$ 4.800,000"));
    // An acquisition's parcels are not typed.
    EXPECT_FALSE(v->GetColumnByFieldName(QStringLiteral("VALOR"))->Options.Editing());
    Foto("incoming_item_ciap.png");
    ExpectCleanLayout(*tela);
}

TEST_F(ItemCiap, GeneratingWithoutCountOrCreditIsRefusedAndWritesNothing) {
    struct Caso {
        const char* nome;
        int item;
        double credito;
        int parcelas;  // as stored, which the show keeps
        const char* mensagem;
    };
    for (const Caso& c : {
             Caso{"transfer without a count", kTransferencia, 1000, 0,
                  "O número de parcelas do CIAP deve ser informado. Por favor verifique!"},
             Caso{"acquisition without a stored count", kCompra, 4800, 0,
                  "O número de parcelas do CIAP deve ser informado. Por favor verifique!"},
             Caso{"acquisition without credit", kCompra, 0, 48,
                  "O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"},
         }) {
        SCOPED_TRACE(c.nome);
        Prepara(c.item, 1, c.credito, c.parcelas);
        SemParcelas(c.item);
        AbreCiap(c.item, c.item);
        ASSERT_TRUE(UserClick(*tela->bGerarParcelas));
        ASSERT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(dialogs.Calls().front().type, ui::mtError);
        EXPECT_EQ(ParcelasGravadas(c.item), 0);
        EXPECT_EQ(item->State(), data::dsEdit);
        Fecha();
    }
}

TEST_F(ItemCiap, ATransferTakesTheCountAndTheParcelValueTyped) {
    Prepara(kTransferencia, 1, 0, QVariant());
    SemParcelas(kTransferencia);
    AbreCiap(kTransferencia, kTransferencia);
    // The count and the parcel value are the clerk's; the count starts empty.
    for (const char* c : {"cbNumeroParcela", "edtValorParcela", "dbeValorOriginalCiap", "bGerarParcelas"})
        EXPECT_TRUE(Visivel(c)) << c;
    EXPECT_TRUE(Campo("NUMERO_PARCELA_CIAP_BEM").IsNull());
    Digita("DBValorCredito", QStringLiteral("1000"), "cbGerarCIAP");
    // A credit without a count proposes 48, and then the full value is the credit.
    EXPECT_EQ(Campo("NUMERO_PARCELA_CIAP_BEM").AsInteger(), 48);
    EXPECT_DOUBLE_EQ(Campo("VALOR_ORIGINAL_CIAP_BEM").AsFloat(), 1000);
    // 20 remaining parcels: the parcel value follows, and leaving the list clears the full value that equals
    // the credit, so that the asset's own is typed.
    UserFocus(*tela->cbNumeroParcela);
    ASSERT_TRUE(UserSelectItem(*tela->cbNumeroParcela, 20));
    EXPECT_DOUBLE_EQ(rtl::StrToFloatDef(tela->edtValorParcela->Text(), -1), 50);
    UserFocus(*tela->cbGerarCIAP);
    EXPECT_EQ(Campo("NUMERO_PARCELA_CIAP_BEM").AsInteger(), 20);
    EXPECT_DOUBLE_EQ(Campo("VALOR_ORIGINAL_CIAP_BEM").AsFloat(), 0);
    EXPECT_TRUE(tela->dbeValorOriginalCiap->Enabled());
    // A parcel value of its own: the last parcel takes the rest.
    UserFocus(*tela->edtValorParcela);
    tela->edtValorParcela->SelectAll();
    UserType(*tela->edtValorParcela, QStringLiteral("40"));
    ASSERT_TRUE(UserClick(*tela->bGerarParcelas));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(ParcelasGravadas(kTransferencia), 20);
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral(
                  "SELECT VALOR FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 29301 "
                  "AND NUMERO_PARCELA = 1"))
            .toDouble(),
        40);
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral(
                  "SELECT VALOR FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 29301 "
                  "AND NUMERO_PARCELA = 20"))
            .toDouble(),
        240);
    // A transfer's parcel values are adjusted in the grid, each written at once.
    ASSERT_TRUE(UserSelectTab(*tela->pcPatrimonio, *tela->tsComplemento));
    ASSERT_TRUE(UserSelectTab(*tela->pcPatrimonio, *tela->tsCiap));
    ui::GridTableView* v = tela->cxgCiapDBTableView1;
    EXPECT_TRUE(v->GetColumnByFieldName(QStringLiteral("VALOR"))->Options.Editing());
    ASSERT_TRUE(UserTypeInCell(*v->Core(), 0, 3, QStringLiteral("45")));
    // Leaving the row posts it.
    UserClickCell(*v->Core(), 1, 0);
    EXPECT_EQ(Parcelas().State(), data::dsBrowse);
    conexao->rollback();
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral(
                  "SELECT VALOR FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 29301 "
                  "AND NUMERO_PARCELA = 1"))
            .toDouble(),
        45);
    // Setting the credit back to 0 empties the count.
    Digita("DBValorCredito", QStringLiteral("0"), "cbGerarCIAP");
    EXPECT_TRUE(Campo("NUMERO_PARCELA_CIAP_BEM").IsNull());
}

TEST_F(ItemCiap, UntickingDropsTheParcelsOnlyWhenTheClerkDoesItOnAnEditedItem) {
    // Viewing the item: the controls go, the parcels stay.
    AbreCiap(kCompra, kCompra);
    item->Cancel();
    tela->cbGerarCIAP->SetTag(1);
    tela->cbGerarCIAPClick(*tela->cbGerarCIAP);
    EXPECT_FALSE(Visivel("DBValorCredito"));
    EXPECT_EQ(ParcelasGravadas(kCompra), 48);
    Fecha();

    // Edited: every CIAP value back to 0 and the parcels deleted at once.
    AbreCiap(kCompra, kCompra);
    EXPECT_TRUE(Visivel("DBValorCredito"));
    ASSERT_TRUE(Clica("cbGerarCIAP"));
    EXPECT_FALSE(Visivel("DBValorCredito"));
    EXPECT_FALSE(Visivel("bGerarParcelas"));
    EXPECT_EQ(Campo("GERAR_CIAP_BEM").AsInteger(), 0);
    EXPECT_DOUBLE_EQ(Campo("VALOR_BASE_CIAP_BEM").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(Campo("VALOR_ORIGINAL_CIAP_BEM").AsFloat(), 0);
    EXPECT_EQ(Campo("NUMERO_PARCELA_CIAP_BEM").AsInteger(), 0);
    EXPECT_FALSE(tela->Q_CiapBem.Active());
    conexao->rollback();
    EXPECT_EQ(ParcelasGravadas(kCompra), 0);
}

TEST_F(ItemCiap, TheCloseWaitsForParcelsThatMatchTheCountAndAddUpToTheCredit) {
    const QString quebra = QStringLiteral("\r\n");
    struct Caso {
        const char* nome;
        int parcelas;
        double credito;
        std::vector<double> valores;
        QString mensagem;  // empty: the close goes on to ask about the changes
    };
    const std::vector<Caso> casos = {
        {"no parcels",
         1,
         100,
         {},
         QStringLiteral("As parcelas do CIAP não foram geradas. ") + quebra +
             QStringLiteral("Por favor, verifique na aba CIAP dentro da aba Patrimônio!")},
        {"one parcel missing",
         3,
         100,
         {50, 50},
         QStringLiteral("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. ") +
             quebra + QStringLiteral("Por favor, verifique na aba CIAP dentro da aba Patrimônio!")},
        {"short in the fourth decimal",
         1,
         100,
         {99.9999},
         QStringLiteral(
             "A Soma das parcelas do CIAP (R$ 100,00) não confere com o valor do Crédito (R$ 100,00). ") +
             quebra +
             QStringLiteral("Por favor, verifique os valores na aba CIAP dentro da aba Patrimônio!")},
        {"off beyond the fourth decimal", 2, 100, {50.00002, 50.00002}, QString()},
        {"exact", 2, 1234.5, {1000, 234.5}, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(kCompra, 1, c.credito, c.parcelas);
        SemParcelas(kCompra);
        for (size_t i = 0; i < c.valores.size(); ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, "
                               "SEQUENCIAL_ITEM_ENTRADA, "
                               "NUMERO_PARCELA, VALOR) VALUES (%1, 29300, %2, %3)")
                    .arg(29390 + i)
                    .arg(i + 1)
                    .arg(c.valores[i], 0, 'f', 6));
        conexao->commit();
        AbreCiap(kCompra, kCompra);
        // The changes question that follows a passed check: Cancel keeps the window.
        if (c.mensagem.isEmpty()) dialogs.Answer(ui::mrCancel);
        tela->Close();
        ASSERT_FALSE(dialogs.Texts().isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs.Texts(),
                      QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
        } else {
            EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
            EXPECT_EQ(dialogs.Calls().front().type, ui::mtInformation);
        }
        EXPECT_TRUE(tela->Visible());
        Fecha();
    }
}

// The same check on the header's own save of the item, as the screen's "Grava" runs it.
class ItemCiapCabecalho : public ItemEntradaDemo {};

TEST_F(ItemCiapCabecalho, TheItemIsNotStoredWhileItsParcelsDoNotAddUpToTheCredit) {
    const struct {
        const char* nome;
        const char* parcelas;  // what becomes of the demo's 48 parcels of 100
        const char* detalhes;  // typed on the item
        bool grava;
        const char* guardado;
    } casos[] = {
        {"all there", "UPDATE VELDA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = 100", "REVISADO", true, "REVISADO"},
        {"a parcel short", "DELETE FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE NUMERO_PARCELA = 48", "OUTRO",
         false, "REVISADO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        conexao->execute(QLatin1String(c.parcelas));
        conexao->commit();
        bool mostrou = false;
        NaNota(kCompra, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, kCompra, [&](TF_Nota_Entrada_Detalhe_Item_Novo& tela) {
                mostrou = true;
                data::Query& itens = d.Q_Item_Entrada;
                tela.PageControl1->SetActivePage(tela.TabSheet1);
                tela.pcPatrimonio->SetActivePage(tela.tsCiap);
                Renderiza(tela, QStringLiteral("incoming_item_ciap_cabecalho.png"));
                itens.FieldByName(QStringLiteral("DETALHES"))->SetAsString(QLatin1String(c.detalhes));
                dialogs.ClearCalls();
                UserClick(*tela.B_Grava);
                const QString recusa = QStringLiteral(
                    "A quantidade de parcelas do CIAP não confere com o número de parcelas "
                    "informado. \r\nPor favor, verifique na aba CIAP dentro da aba Patrimônio!");
                EXPECT_EQ(dialogs.Texts().contains(recusa), !c.grava)
                    << dialogs.Texts().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(itens.State(), c.grava ? data::dsBrowse : data::dsEdit);
                if (itens.State() != data::dsBrowse) itens.Cancel();
                // The close waits for the same parcels: the missing one comes back first.
                conexao->execute(QStringLiteral(
                    "INSERT INTO VELDA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, "
                    "SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR) SELECT 29347, 29300, 48, 100 "
                    "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP "
                    "WHERE ID_ITEM_ENTRADA_BEM_CIAP = 29347)"));
                conexao->commit();
                return int(ui::mrCancel);
            });
        });
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(Valor(QStringLiteral("SELECT NVL(DETALHES, '-') FROM VELDA_MAT.ITEM_ENTRADA WHERE "
                                       "SEQUENCIAL_ITEM_ENTRADA = 29300"))
                      .toString(),
                  QLatin1String(c.guardado));
    }
}
