// "Layout Nota Fiscal": the register of the paper-form layouts, its detail and the designer "Gerador de
// Relatórios": a new layout is saved before its template opens, the designer lists the fields of the
// three pipelines and previews on a note, and closing asks whether the changes are kept.

#include "core/C_Global_Form.h"
#include "core/U_Preview.h"
#include "edoc/manager/printing/U_GeradorRelatorios.h"
#include "edoc/manager/printing/U_LayoutNotaFiscal.h"
#include "edoc/manager/printing/U_LayoutNotaFiscalDetalhe.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"

namespace {

// A note band with a subreport of items inside it. NOME_DEST is a field of the note and DESCRICAO
// one of the item, so a preview showing both proves that the two pipelines were read. The report's
// name equals the description of the layout it is typed into.
const QString kModelo = QStringLiteral(
    "REPORT Name=\"FACTURA CREDITO\" Title=\"Factura\" Pipeline=\"RBpp_NotaFiscal\"\n"
    "PAGE Width=180 Height=180 Left=5 Top=5 Right=5 Bottom=5\n"
    "BAND Kind=Detail Height=20\n"
    "DBTEXT Name=\"dbCliente\" Left=10 Top=4 Width=100 Height=5 Field=\"NOME_DEST\"\n"
    "SUBREPORT Name=\"subItens\" Pipeline=\"RBpp_ItemNota\"\n"
    "SUBBAND Kind=Detail Height=5\n"
    "DBTEXT Name=\"dbDesc\" Left=10 Top=0 Width=90 Height=5 Field=\"DESCRICAO\"\n"
    "ENDSUBREPORT\n");

}  // namespace

// Opens the register over one layout without a template and one note with one item. NovoLayout
// drives the chain from the list to the detail to the designer, and Layout reads back what was
// stored.
class LayoutNotaFiscal : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (900, "
            "'REMISION')");
        // The note the designer previews: 11 is its id and its document number, and is what the
        // test types in the note box.
        Nota(11, "D", QString(), 11);
        Sql("INSERT INTO VELDA_NFE.VW_NFE2 (ID_NOTA, ID_NOTA_FISCAL, NUMERO_DOCUMENTO, NOME_DEST) "
            "VALUES (11, 11, 11, 'COMERCIAL LA ESPERANZA S.A.')");
        Sql("INSERT INTO VELDA_NFE.VW_ITEM_NFE2 (ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, "
            "TOTAL_ITEM) "
            "VALUES (11, '1', 'LOMO VACUNO', 10, 1100000)");
        conexao->commit();
        // Created after the commit, so the register opens on the rows above.
        lista = CriaForm<TF_LayoutNotaFiscal>(nullptr);
        lista->ShowForm();
    }
    void TearDown() override {
        // The pointer is still null if SetUp stopped before creating the form. The form is freed
        // before the base fixture closes down.
        if (lista) lista->Free();
        EdocTeste::TearDown();
    }

    // The detail of a new layout: the description typed, then "Abrir Arquivo"; `designer` plays it.
    void NovoLayout(const QString& descricao, const std::function<int(TF_GeradorRelatorios&)>& designer) {
        // Handlers are registered from the outside in: the detail's before the click on "Novo",
        // the designer's inside it before the click on "Abrir Arquivo". Each click returns only
        // after the form it opened has been played.
        dialogs.OnModal("TF_LayoutNotaFiscalDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_LayoutNotaFiscalDetalhe&>(f);
            if (!descricao.isEmpty()) ui::testing::UserType(*d.DBEdit2, descricao);
            // Without a function no designer is expected and none is prepared for.
            if (designer)
                dialogs.OnModal("TppDesigner",
                                [&](ui::Form& g) { return designer(static_cast<TF_GeradorRelatorios&>(g)); });
            ui::testing::UserClick(*d.B_AbrirArquivo);
            // Leaving the detail with cancel does not undo the new layout, which was saved before
            // the designer opened.
            return ui::mrCancel;
        });
        EXPECT_TRUE(ui::testing::UserClick(*lista->B_Novo));
    }

    // The description must be given as stored, in capitals: "factura credito" is found as "FACTURA
    // CREDITO". A null result means either no such row or an empty column, so a test that cares
    // asks for the id as well.
    QVariant Layout(const QString& campo, const QString& descricao) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO = '%2'")
                         .arg(campo, descricao));
    }

    // A raw pointer owned by the fixture, which gives it up through Free in TearDown.
    TF_LayoutNotaFiscal* lista = nullptr;
};

TEST_F(LayoutNotaFiscal, TheListShowsTheLayoutsWithoutLocateAndPrint) {
    EXPECT_EQ(lista->Caption(), QStringLiteral("Layout Nota Fiscal"));
    EXPECT_FALSE(lista->B_Localiza->Visible());
    EXPECT_FALSE(lista->B_Print->Visible());
    // The columns are read by index below, so a wrong count ends the test here.
    ASSERT_EQ(lista->cxGridLayout->Columns.Count(), 2);
    EXPECT_EQ(lista->cxGridLayout->Columns[0]->Title.Caption, QStringLiteral("Código"));
    EXPECT_EQ(lista->cxGridLayout->Columns[1]->Title.Caption, QStringLiteral("Descrição"));
    EXPECT_EQ(lista->MainTable->FieldByName("DESCRICAO")->AsString(), QStringLiteral("REMISION"));
    EXPECT_TRUE(lista->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_LayoutNotaFiscal.png")));
}

// A new layout is saved before its template opens; the designer lists the three pipelines' fields,
// previews on a note and keeps the changes on "Yes", after a "Cancel" that left it open.
TEST_F(LayoutNotaFiscal, ANewLayoutIsSavedFirstAndItsTemplateKeptOnYes) {
    QStringList campos, previa;
    bool ficouAberto = false;
    QVariant idAoAbrir;
    NovoLayout(QStringLiteral("factura credito"), [&](TF_GeradorRelatorios& g) {
        // Asked while the designer is open, which shows that the row existed before any template
        // was saved.
        idAoAbrir = Layout("ID_LAYOUT_NOTA_FISCAL", "FACTURA CREDITO");
        EXPECT_EQ(g.Caption(), QStringLiteral("Gerador de Relatórios"));
        campos = g.ListaCampos->Items();
        // The empty report of a new layout, replaced by the user's text.
        EXPECT_TRUE(g.MemoTemplate->Text().startsWith(QStringLiteral("REPORT Name=\"FACTURA CREDITO\"")));
        // Emptied first so that the typed model is the entire text.
        g.MemoTemplate->SetText(QString());
        ui::testing::UserType(*g.MemoTemplate, kModelo);
        // Has to be in place before the click on btnVisualizar opens the preview.
        dialogs.OnModal("TF_Preview", [&](ui::Form& f) {
            auto* v = static_cast<TF_Preview&>(f).Viewer();
            if (!v->Generated()) v->Generate();
            for (int p = 0; p < v->GetDocument().PageCount(); ++p) previa << v->GetDocument().PageTexts(p);
            return ui::mrOk;
        });
        ui::testing::UserType(*g.edtNota, QStringLiteral("11"));
        ui::testing::UserClick(*g.btnVisualizar);
        EXPECT_TRUE(g.RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TppDesigner.png")));
        // Closing is tried twice. The first question is answered with cancel, so CloseQuery gives
        // false and ficouAberto becomes true; the second, raised by btnFechar, is answered with
        // yes and saves.
        dialogs.Answer(ui::mrCancel);
        ficouAberto = !g.CloseQuery();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*g.btnFechar);
        // The form has already been closed by its own button, so the handler adds no result.
        return ui::mrNone;
    });
    EXPECT_TRUE(ficouAberto);
    EXPECT_FALSE(idAoAbrir.isNull());
    // Samples from each of the three pipelines, among them amounts written out in words.
    for (const char* c :
         {"RBpp_NotaFiscal.NUMERO_DOCUMENTO", "RBpp_NotaFiscal.VALOR_TOTAL_EXTENSO",
          "RBpp_ItemNota.DESCRICAO_LINHA", "RBpp_Imprime_Comprovante_Retencao.TOTAL_RETENCAO_EXTENSO"})
        EXPECT_TRUE(campos.contains(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(previa.contains(QStringLiteral("COMERCIAL LA ESPERANZA S.A.")));
    EXPECT_TRUE(previa.contains(QStringLiteral("LOMO VACUNO")));
    // One question for the cancelled attempt and one for the accepted one.
    EXPECT_EQ(dialogs.Texts().count(QStringLiteral("Deseja salvar as alterações?")), 2);
    // Throws away whatever was not committed, so the reads below see only what the designer really
    // saved.
    conexao->rollback();
    const QString guardado = Layout("LAYOUT", "FACTURA CREDITO").toString();
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("REPORT Name=\"FACTURA CREDITO\"")))
        << guardado.toStdString();
    EXPECT_TRUE(guardado.contains(QStringLiteral("Field=\"DESCRICAO\""))) << guardado.toStdString();
    // The same id as when the designer opened: the template went into that row and not into a
    // second one.
    EXPECT_EQ(Layout("ID_LAYOUT_NOTA_FISCAL", "FACTURA CREDITO"), idAoAbrir);
}

// "No" closes without saving; a text that is no template is refused on "Yes" and the designer stays.
TEST_F(LayoutNotaFiscal, NoKeepsNothingAndAFaultyTextIsNotStored) {
    QStringList erros;
    NovoLayout(QStringLiteral("NOTA REMISION"), [&](TF_GeradorRelatorios& g) {
        g.MemoTemplate->SetText(QString());
        // The reader knows BAND but not SCRIPT, and its message names the unknown word.
        ui::testing::UserType(*g.MemoTemplate,
                              QStringLiteral("BAND Kind=Detail Height=5\nSCRIPT Code=\"x\"\n"));
        dialogs.Answer(ui::mrYes);
        // Yes asks for the save, the faulty text makes it fail, and the designer refuses to close.
        EXPECT_FALSE(g.CloseQuery());
        // Taken at once, before the next closing question becomes the last message.
        erros << dialogs.LastMessage()->text;
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*g.btnFechar);
        return ui::mrNone;
    });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("instrução desconhecida: SCRIPT")))
        << erros[0].toStdString();
    // The row is there because it was saved before the designer opened; only its template stays
    // null.
    EXPECT_FALSE(Layout("ID_LAYOUT_NOTA_FISCAL", "NOTA REMISION").isNull());
    EXPECT_TRUE(Layout("LAYOUT", "NOTA REMISION").isNull());
}

// With the description left blank, the click on "Abrir Arquivo" ends in a message. The single
// modal counted is the detail itself, so the designer never opened.
TEST_F(LayoutNotaFiscal, TheTemplateNeedsADescription) {
    NovoLayout(QString(), nullptr);
    EXPECT_TRUE(dialogs.Texts().contains(
        QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!")));
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Modal).size(), 1u);
}

// "Exclui" asks before it deletes the layout.
TEST_F(LayoutNotaFiscal, ALayoutIsDeletedAfterTheQuestion) {
    // The same layout is used for both answers: no must leave the row for the second click to
    // delete.
    dialogs.Answer(ui::mrNo);
    EXPECT_TRUE(ui::testing::UserClick(*lista->B_Exclui));
    EXPECT_FALSE(Layout("ID_LAYOUT_NOTA_FISCAL", "REMISION").isNull());
    dialogs.Answer(ui::mrYes);
    EXPECT_TRUE(ui::testing::UserClick(*lista->B_Exclui));
    // Shows that the deletion was committed, as the rollback would otherwise bring the row back.
    conexao->rollback();
    EXPECT_TRUE(Layout("ID_LAYOUT_NOTA_FISCAL", "REMISION").isNull());
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 2u);
}
