// The incoming-invoice detail screen on the demo installation: the open CT-e with its carrier, plate and
// cities on the Transporte tab, and the electricity bill with its connection type and voltage group.

#include <QDir>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Opens a freight note and an electricity bill from the demo register and checks the tab that
// belongs to each. Both go through the same path: find the note, register the handler, call the
// change button's handler, and run the checks while the modal form is open. The transport data is
// read from the register's query, which the screen shares, so a pending edit is cancelled before
// the next note is looked up.
class TransporteEntradaDemo : public RegistroEntradaDemo {};

TEST_F(TransporteEntradaDemo, TheFreightAndTheElectricityBill) {
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    // The picture name travels with the note; which checks run is decided further down by the
    // note's number.
    const struct {
        int nota;
        const char* png;
    } casos[] = {{28340, "nota_entrada_detalhe_demo_transporte.png"}, {28341, "nota_entrada_detalhe_demo_energia.png"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), c.nota));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            // Reads a column of the register's current record as text, so a code such as "01"
            // keeps its leading zero.
            auto campo = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
            if (c.nota == 28340) {
                EXPECT_TRUE(d.tbsTransporte->TabVisible());
                EXPECT_EQ(campo("RAZAO_SOCIAL"), QStringLiteral("TRANSPORTES PANTANAL LTDA"));
                EXPECT_EQ(campo("CODIGO_MODALIDADE_TRANSPORTE"), QStringLiteral("01"));
                EXPECT_EQ(campo("CID_ORIG_DESC"), QStringLiteral("CAMPO GRANDE"));
                EXPECT_EQ(campo("CID_DEST_DESC"), QStringLiteral("DOURADOS"));
                EXPECT_EQ(campo("TIPO_FRETE"), QStringLiteral("F"));
                EXPECT_TRUE(d.DBEdit14->Visible());
                // The page is brought to the front after its checks, so that the picture shows it.
                // The other branch does the same for the energy page.
                d.PageControl2->SetActivePage(d.tbsTransporte);
            } else {
                EXPECT_TRUE(d.tbsEnergia->TabVisible());
                EXPECT_EQ(d.cmbTipoLigacao->Text(), QStringLiteral("Trifásico"));
                // The voltage group is checked by its stored code, while the connection type above
                // is checked by the text the combo shows.
                EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_GRUPO_TENSAO"))->AsInteger(), 4);
                d.PageControl2->SetActivePage(d.tbsEnergia);
            }
            const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
            if (!saida.isEmpty()) {
                QDir().mkpath(saida);
                EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + QLatin1String(c.png)));
                ExpectCleanLayout(f);
            }
            // Without this, the shared query could still be in edit or insert state when the loop
            // looks up the second note.
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
}

}  // namespace
