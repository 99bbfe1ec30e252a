// The invoiced-notes list on the demo installation: loading list 6101 of company 1, opened from the
// invoicing screen as the clerk opens it, with its generated, printed, cancelled and denied notes.

#include <QDir>

#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoDemoTeste.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

class NotaFaturadaDemo : public FaturamentoDemoTeste {
  protected:
    void SetUp() override {
        FaturamentoDemoTeste::SetUp();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }
    // The invoicing screen of company 1 standing on the loading list, and its notes list shown.
    TF_Nota_Faturada& Notas(int romaneio) {
        Abre(1);
        data::Query* q = tela->Q_Romaneio;
        q->Close();
        q->SQL().SetText(
            QStringLiteral("SELECT R.*, 0 ZIZEVIDI FROM VELDA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = %1").arg(romaneio));
        q->Open();
        tela->Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 1);
        F_Nota_Faturada->ShowForm();
        return *F_Nota_Faturada;
    }
};

TEST_F(NotaFaturadaDemo, TheListOfLoadingList6101ShowsItsNotesOfEverySituation) {
    TF_Nota_Faturada& lista = Notas(6101);
    EXPECT_EQ(lista.Caption(), "Notas Faturadas  -  Romaneio: 6101");
    // Note number and situation of every note of the list, as the grid shows them.
    QStringList notas;
    data::Query& q = lista.Q_Nota_Fiscal;
    for (q.First(); !q.Eof(); q.Next())
        notas << q.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsString() + " " + q.FieldByName("DESCRICAO_SITUACAO")->AsString();
    for (const char* nota : {"6201 Gerada", "6202 Impressa", "6203 Cancelada", "6204 Denegada"})
        EXPECT_TRUE(notas.contains(QString::fromLatin1(nota))) << nota << ": " << notas.join(", ").toStdString();
    q.First();
    EXPECT_TRUE(lista.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Nota_Faturada_Demo.png")));
}

}  // namespace
