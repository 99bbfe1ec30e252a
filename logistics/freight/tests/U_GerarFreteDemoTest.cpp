// "Gerar Frete" and "Opções" on the demo installation, opened from the invoiced notes of a loading list.

#include <QDir>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_GerarFrete.h"
#include "logistics/freight/U_Nota_Faturada_CTRC.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

class GerarFreteDemo : public ui::testing::UiTest {
  protected:
    GerarFreteDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~GerarFreteDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    }
    void TearDown() override {
        if (faturamento) faturamento->Free();
        faturamento = nullptr;
        F_Faturamento = nullptr;
        ui::testing::UiTest::TearDown();
    }
    // The invoicing screen on the loading list, and its notes list shown.
    TF_Nota_Faturada& Notas(int romaneio) {
        faturamento = new TF_Faturamento(&ui::Application::Instance());
        F_Faturamento = faturamento;
        data::Query* q = faturamento->Q_Romaneio;
        q->Close();
        q->SQL().SetText(
            QStringLiteral(
                "SELECT R.*, 0 ZIZEVIDI FROM VELDA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = %1")
                .arg(romaneio));
        q->Open();
        faturamento->Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 1);
        F_Nota_Faturada->ShowForm();
        return *F_Nota_Faturada;
    }
    void Seleciona(TF_Nota_Faturada& l, std::initializer_list<int> notas) {
        data::Query& q = l.Q_Nota_Fiscal;
        for (int n : notas) {
            int linha = 0;
            for (q.First(); !q.Eof(); q.Next(), ++linha)
                if (q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() == n) break;
            ASSERT_FALSE(q.Eof()) << n;
            ui::testing::UserClickCell(*l.DBGrid1->Core(), linha, 2, Qt::ControlModifier);
        }
    }
    static void Png(ui::Form& f, const char* nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QString::fromLatin1(nome))));
        ui::testing::ExpectCleanLayout(f);
    }

    std::shared_ptr<hostdb::Connection> conexao;
    TF_Faturamento* faturamento = nullptr;
};

TEST_F(GerarFreteDemo, TheLoadingListsNotesOpenGerarFreteWithTheirWeightsAndCarrier) {
    TF_Nota_Faturada& l = Notas(6101);
    ASSERT_TRUE(l.b_Exportacao_Frete->Visible());
    ASSERT_EQ(l.b_Exportacao_Frete->Caption(), "Gerar CTRC");
    Seleciona(l, {6201, 6202});
    bool abriu = false;
    dialogs.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        abriu = true;
        auto& g = static_cast<TF_GerarFrete&>(f);
        // The items' weight of the two notes, "A Pagar" for the customer's freight.
        EXPECT_DOUBLE_EQ(g.NumEdit4->Value(), conexao
                                                  ->selectValue(QStringLiteral(
                                                      "SELECT SUM(PESO) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO "
                                                      "WHERE SEQUENCIAL_NOTA_SAIDA IN (6201, 6202)"))
                                                  .toDouble());
        EXPECT_GT(g.NumEdit4->Value(), 0);
        EXPECT_EQ(g.RadioGroup1->ItemIndex(), 1);
        ui::testing::UserFocus(*g.Edit1);
        ui::testing::UserType(*g.Edit1, "1");
        ui::testing::UserFocus(*g.Memo1);
        EXPECT_EQ(g.Label16->Caption(), "Transportes Rapido Ltda");
        ui::testing::UserClick(*g.SpeedButton2);
        EXPECT_TRUE(
            g.Memo1->Text().endsWith("PROPRIETARIA DO VEICULO MARCA VOLVO FH 540, PLACA MNO5P67, UF MS"));
        Png(g, "TF_GerarFrete_demo.png");
        return ui::mrCancel;
    });
    ASSERT_TRUE(ui::testing::UserClick(*l.b_Exportacao_Frete));
    EXPECT_TRUE(abriu);
}

TEST_F(GerarFreteDemo, AListWhoseNotesHaveBillsOffersToEditThem) {
    TF_Nota_Faturada& l = Notas(13001);
    ASSERT_EQ(l.b_Exportacao_Frete->Caption(), "CTRC");
    Seleciona(l, {13001});
    QStringList numeros;
    dialogs.OnModal("TF_Nota_Faturada_CTRC", [&](ui::Form& f) {
        auto& o = static_cast<TF_Nota_Faturada_CTRC&>(f);
        dialogs.OnModal("TF_Fretes_CTRC", [&](ui::Form& lf) {
            data::Query& q = static_cast<TF_Fretes_CTRC&>(lf).Q_Fretes;
            for (q.First(); !q.Eof(); q.Next()) numeros << q.FieldByName("NUMERO_CTRC")->AsString();
            q.First();
            Png(lf, "TF_Fretes_CTRC_editar_demo.png");
            return ui::mrCancel;
        });
        ui::testing::UserClick(*o.SpeedButton2);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*l.b_Exportacao_Frete));
    EXPECT_EQ(numeros, QStringList{"13001"});
}

}  // namespace
