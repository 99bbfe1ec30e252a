// The payables list and detail as a goods return uses them: a new title of a return takes the return's
// company, the customer's supplier code and name, the returned value and the server's date and time; the
// detail saves it, or leaves nothing when closed without saving.

#include <QDateTime>

#include "core/tests/SessaoTeste.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Seeds two companies and one supplier under a fixed server clock, then runs the same scenario
// twice, first saving and then leaving. Each pass puts the return's values in the list's fields
// and calls NovoRegistro with the list's query. A modal callback plays the user and copies what
// the screen shows. The checks run after that call returns, against both the table and the query.
class TituloPagar : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Fixed so that the issue date can be compared to the minute: the saved row must read
        // 18/12/2026 09:30.
        conexao->setServerClock(QDateTime(QDate(2026, 12, 18), QTime(9, 30)));
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (40, 'MERCADO BOM PRECO LTDA')");
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }
};

TEST_F(TituloPagar, AReturnsPayableTitleTakesTheReturnsValuesAndIsSavedOnlyWhenSaved) {
    for (const bool grava : {true, false}) {
        SCOPED_TRACE(grava ? "saved" : "closed");
        std::unique_ptr<TF_Titulo_Pagar> lista(CriaForm<TF_Titulo_Pagar>(nullptr));
        lista->Q_Empresa.Open();
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(1);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(0);
        q.Open();
        lista->utiliza_devolucao = 1;
        // Differs from the query's company 1, so the 2 expected in the saved row can't come from
        // the list's filter.
        lista->v_EmpresaDevolucao = 2;
        lista->v_ClienteDevolucao = 40;
        lista->v_ValorDevolucao = 14.5;
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
        QString razao, valor;
        bool editavel = false;
        // Registered before NovoRegistro because the detail runs modally inside that call; the
        // locals captured by reference outlive it.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            razao = d.DBT_Razao_Social->Caption();
            valor = d.DBE_Valor->Text();
            editavel = d.DBE_Valor->Enabled();
            UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-500"));
            // Queued before the click, as the question it answers comes up while the click is
            // handled.
            if (!grava) dialogs.Answer(ui::mrNo);
            UserClick(grava ? *d.B_Grava : *d.B_Sair);
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->NovoRegistro(&q);
        EXPECT_EQ(razao, QStringLiteral("MERCADO BOM PRECO LTDA"));
        EXPECT_EQ(valor, QStringLiteral("14,5"));
        EXPECT_TRUE(editavel);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR")).toInt(), grava ? 1 : 0);
        if (grava) {
            EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_EMPRESA || '/' || CODIGO_FORNECEDOR || '/' || VALOR || '/' || ORIGEM || "
                                           "'/' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI') FROM VELDA_FIN.TITULO_PAGAR"))
                          .toString(),
                      QStringLiteral("2/40/14,5/D/18/12/2026 09:30"));
            // The test doesn't reopen the query, so the new title must already be in it.
            EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), QStringLiteral("DEV-500"));
        } else {
            EXPECT_TRUE(q.IsEmpty());
        }
        // Both passes share the table: without this committed delete, the closing pass would count
        // 1 title instead of 0.
        Sql("DELETE FROM VELDA_FIN.TITULO_PAGAR");
        conexao->commit();
    }
}

}  // namespace
