// A single title's instruction dialog and observation viewer, over the title detail's instruction rows.

#include <QDir>

#include "core/tests/SessaoTeste.h"
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Drives the instruction dialog and the observation viewer straight over in-memory rows, with no
// title detail form around them. SetUp stores three collection instructions in the test database
// and opens two memory datasets, one for the instruction rows behind `ds` and one for the title. A
// test first puts those datasets in the state it needs, then creates the form, because that state
// decides which controls are enabled. The handler given to OnModal runs while ShowModal is still
// under way, so typing and reading of controls happen there, and the captured values are checked
// once ShowModal has returned.
class InstrucaoUmTitulo : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Must match the USUARIO of the grants inserted below, or the codes typed by the tests
        // would belong to another user.
        conexao->setUserName(QStringLiteral("VENDAS1"));
        conexao->setServerClock(QDateTime(QDate(2026, 12, 27), QTime(10, 0)));
        // The grants come last because their SELECT covers the instructions already stored. Code
        // 18 is therefore granted as well, and differs from 15 in VISIVEL_TITULO_RECEBER being 0,
        // so its refusal is about visibility and not about permission.
        const char* linhas[] = {
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, "
            "VISIVEL_TITULO_RECEBER) VALUES (14, 'VALOR SISTEMA', 1, 'V', 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, VISIVEL_TITULO_RECEBER) "
            "VALUES (15, 'BAIXAR', 0, 1)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, VISIVEL_TITULO_RECEBER) "
            "VALUES (18, 'SUSTAR PROTESTO', 0, 0)",
            "INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) "
            "SELECT CODIGO_INSTRUCAO_COBRANCA, 'VENDAS1' FROM VELDA_FIN.INSTRUCAO_COBRANCA",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        conexao->commit();
        // The definitions have to be complete before CreateDataSet builds the columns from them.
        // OBSERVACAO is wide enough for the 501 characters of the viewer test.
        data::FieldDefs& d = instrucoes.FieldDefs();
        d.Add(QStringLiteral("DATA"), data::ftDateTime);
        d.Add(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), data::ftFloat);
        d.Add(QStringLiteral("DESCRICAO"), data::ftString, 100);
        d.Add(QStringLiteral("COMPLEMENTO"), data::ftString, 100);
        d.Add(QStringLiteral("OBSERVACAO"), data::ftString, 1024);
        instrucoes.CreateDataSet();
        instrucoes.Open();
        titulo.FieldDefs().Add(QStringLiteral("VALOR"), data::ftFloat);
        titulo.CreateDataSet();
        titulo.Open();
    }
    // Enters a code as a user would. SelectAll makes the typed text replace the previous code, and
    // moving the focus to the memo leaves the code field, so the caller can read the row's
    // COMPLEMENTO straight afterwards.
    void Codigo(TF_Titulo_Receber_Novo_Detalhe_Instrucao& d, const QString& codigo) {
        UserFocus(*d.DBEdit1);
        d.DBEdit1->SelectAll();
        UserType(*d.DBEdit1, codigo);
        UserFocus(*d.DBMemo1);
    }
    data::MemoryDataset instrucoes;
    data::DataSource ds{&instrucoes};
    data::MemoryDataset titulo;
};

TEST_F(InstrucaoUmTitulo, ANewRowOfANewTitleTakesTheServerDateAndOnlyVisibleInstructions) {
    // Both datasets are left in insert state: the pending title row is what makes this a new
    // title, the pending instruction row a new instruction.
    titulo.Append();
    instrucoes.Append();
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Instrucao> d(
        CriaForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(nullptr, &ds, &titulo));
    // Both flags start at the opposite of what is expected, so a handler that never ran would fail
    // the test.
    bool dataLivre = true, codigoLivre = false;
    QString complementoV, complementoNenhum;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](ui::Form& f) {
        dataLivre = d->DBDateEdit1->Enabled();
        codigoLivre = d->DBEdit1->Enabled();
        // The hidden code goes first so that its error is call 0 of the message list checked
        // below. 14 asks for a complement and 15 does not, yet both are expected to leave "." in
        // the field.
        Codigo(*d, QStringLiteral("18"));
        Codigo(*d, QStringLiteral("14"));
        complementoV = instrucoes.FieldByName(QStringLiteral("COMPLEMENTO"))->AsString();
        Codigo(*d, QStringLiteral("15"));
        complementoNenhum = instrucoes.FieldByName(QStringLiteral("COMPLEMENTO"))->AsString();
        EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe_Instrucao.png")));
        return int(ui::mrCancel);
    });
    d->ShowModal();
    // The server clock stands at 10:00 but midnight is expected, so the time of day is dropped
    // here.
    EXPECT_EQ(instrucoes.FieldByName(QStringLiteral("DATA"))->AsDateTime(), QDateTime(QDate(2026, 12, 27), QTime()));
    EXPECT_FALSE(dataLivre);
    EXPECT_TRUE(codigoLivre);
    const auto c = dialogs.CallsOf(ui::DialogKind::MessageDlg);
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0].text, QStringLiteral("A instrução de cobrança informada não é válida."));
    EXPECT_EQ(c[0].type, ui::mtError);
    EXPECT_EQ(complementoV, QStringLiteral("."));
    EXPECT_EQ(complementoNenhum, QStringLiteral("."));
    EXPECT_EQ(instrucoes.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("BAIXAR"));
}

TEST_F(InstrucaoUmTitulo, AnExistingRowLeavesOnlyTheObservationEditable) {
    // Posting takes the row out of insert state, which is the difference from the test above: the
    // dialog now meets a row that exists.
    instrucoes.Append();
    instrucoes.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))->SetAsFloat(15);
    instrucoes.Post();
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Instrucao> d(
        CriaForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(nullptr, &ds, &titulo));
    // Stays empty unless the handler runs, so comparing it with five values also proves that the
    // dialog opened. The order is date, code, complement, search button, observation.
    QList<bool> livres;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](ui::Form&) {
        livres = {d->DBDateEdit1->Enabled(), d->DBEdit1->Enabled(), d->DBEdit2->Enabled(), d->b_instrucao->Enabled(),
                  d->DBMemo1->Enabled()};
        return int(ui::mrCancel);
    });
    d->ShowModal();
    EXPECT_EQ(livres, QList<bool>({false, false, false, false, true}));
}

TEST_F(InstrucaoUmTitulo, TheViewerScrollsOnlyPastFiveHundredCharacters) {
    // Both sides of the limit: 500 characters must show no bar, 501 a vertical one. Each pass
    // appends its own row, which is then the current one for the viewer.
    for (const int tamanho : {500, 501}) {
        SCOPED_TRACE(tamanho);
        instrucoes.Append();
        instrucoes.FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QString(tamanho, QLatin1Char('x')));
        instrucoes.Post();
        std::unique_ptr<TF_Titulo_Receber_Novo_Observacao_Instrucao> v(
            new TF_Titulo_Receber_Novo_Observacao_Instrucao(nullptr, &ds));
        v->DBMemo1->SetReadOnly(true);
        // Starts at a style that neither pass expects.
        ui::TScrollStyle barras = ui::ssBoth;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Observacao_Instrucao"), [&](ui::Form& f) {
            barras = v->DBMemo1->ScrollBars();
            if (tamanho == 501) {
                EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath("TF_Titulo_Receber_Novo_Observacao_Instrucao.png")));
            }
            return int(ui::mrOk);
        });
        v->ShowModal();
        EXPECT_EQ(barras, tamanho == 500 ? ui::ssNone : ui::ssVertical);
    }
}

}  // namespace
