// The e-Doc manager opened by the incoming-note screen on a received document: the DF-e tab with the
// print buttons only, named by the document's kind.

#include "edoc/tests/EdocTeste.h"
#include "platform/ui/ExtCtrls.h"

namespace {

// One opening of the manager: the first inputs shape the stored rows and the caller's name, the
// rest is what the screen should show. Cases with recebido false leave rotulo and aba empty, since
// the test returns before comparing them.
struct CasoRecebido {
    const char* caso;
    const char* especie;   // ESPECIE of the received note
    int importada;         // IMPORTADA of the received note
    const char* identificador;
    int utilizaNFe;
    bool recebido;         // the received-document view is expected
    const char* rotulo;    // LblDanfeDacte
    const char* aba;       // caption of TabSheetDFe
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoRecebido; failures then print the case name instead of raw bytes.
void PrintTo(const CasoRecebido& c, std::ostream* os) {
    *os << c.caso;
}

class DocumentoRecebido : public EdocTeste, public ::testing::WithParamInterface<CasoRecebido> {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        const CasoRecebido& c = GetParam();
        Nota(50, "A", Chave());
        // Entry 60 points to note 50 and carries the same access key, so the received record and
        // the fiscal note describe one document.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                           "NOTA_ENTRADA, IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE) VALUES (60, 1, 50, 4455, %1, '%2', '%3')")
                .arg(c.importada)
                .arg(QString::fromLatin1(c.especie), Chave()));
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET UTILIZA_NFE = %1").arg(c.utilizaNFe));
        conexao->commit();
    }
};

TEST_P(DocumentoRecebido, OnlyTheDFeTabAndItsPrintButtonsShowForAReceivedDocument) {
    const CasoRecebido& c = GetParam();
    TF_eDoc tela(nullptr);
    tela.TempoLimiteManagerMs = 2000;
    tela.fncSetIdentificador(QString::fromLatin1(c.identificador));
    // The checks sit in the modal handler, so without this flag a screen that never opened would
    // pass the test.
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc", [&](ui::Form&) {
        mostrada = true;
        // Any other opening must keep the ordinary view: NF-e tab shown, DF-e tab hidden.
        if (!c.recebido) {
            EXPECT_TRUE(tela.TabSheetNFe->TabVisible());
            EXPECT_FALSE(tela.TabSheetDFe->TabVisible());
            return ui::mrCancel;
        }
        EXPECT_FALSE(tela.TabSheetNFe->TabVisible());
        EXPECT_TRUE(tela.TabSheetDFe->TabVisible());
        EXPECT_EQ(tela.PageControl1->ActivePage(), tela.TabSheetDFe);
        EXPECT_EQ(tela.TabSheetDFe->Caption(), c.aba);
        EXPECT_EQ(tela.LblDanfeDacte->Caption(), c.rotulo);
        EXPECT_FALSE(tela.comboModo->Enabled());
        EXPECT_TRUE(tela.Panel1->Visible());
        for (ui::Control* escondido : std::initializer_list<ui::Control*>{
                 tela.pnlVerificaCertificado, tela.Pnl_Impressao, tela.GroupBoxEdoc, tela.LblOperacoes, tela.LblExtras})
            EXPECT_FALSE(escondido->Visible()) << escondido->Name().toStdString();
        // Collects every visible speed button of the panel, so an extra one fails too; sorting
        // makes the comparison independent of control order.
        QStringList botoes;
        for (ui::Control* b : tela.Panel1->Controls())
            if (dynamic_cast<ui::SpeedButton*>(b) && b->Visible()) botoes << b->Caption();
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList{"Exporta XML", "Imprime", "Preview"}));
        // The buttons are spaced 79 apart, 75 of width plus a gap of 4: 11, 90, 169.
        EXPECT_EQ(tela.LblDanfeDacte->Left(), 14);
        EXPECT_EQ(tela.btnImprime->Left(), 11);
        EXPECT_EQ(tela.btnPreview->Left(), 90);
        EXPECT_EQ(tela.btnExporta->Left(), 169);
        for (ui::Control* b : std::initializer_list<ui::Control*>{tela.btnImprime, tela.btnPreview, tela.btnExporta})
            EXPECT_EQ(b->Width(), 75) << b->Name().toStdString();
        if (c.utilizaNFe == 1) {
            EXPECT_EQ(tela.ClientHeight(), 531);
        }
        return ui::mrCancel;
    });
    // The modal handler runs inside this call, so it has to be registered beforehand.
    tela.gerenciarNFe(50);
    EXPECT_TRUE(mostrada);
    // The manager is asked for its mode only by a company that issues NF-e.
    EXPECT_EQ(!manager.Requisicoes().empty(), c.utilizaNFe == 1);
}

// The first case is the base and each other one changes a single input: kind, NF-e use, imported
// flag or caller. Lower-case "cte" must still give DACTE, and a company without NF-e must still
// get the received view.
INSTANTIATE_TEST_SUITE_P(
    DocumentoRecebido, DocumentoRecebido,
    ::testing::Values(
        CasoRecebido{"ReceivedNFe", "NFE", 1, "Ex_F_Nota_Entrada_Novo", 1, true, "DANFE", " NFe "},
        CasoRecebido{"ReceivedCTeKindInLowerCase", "cte", 1, "Ex_F_Nota_Entrada_Novo", 1, true, "DACTE", " CTe "},
        CasoRecebido{"ReceivedByACompanyWithoutNFe", "NFE", 1, "Ex_F_Nota_Entrada_Novo", 0, true, "DANFE", " NFe "},
        CasoRecebido{"TypedNotImported", "NFE", 0, "Ex_F_Nota_Entrada_Novo", 1, false, "", ""},
        CasoRecebido{"OpenedByAnotherScreen", "NFE", 1, "", 1, false, "", ""}),
    [](const auto& info) { return std::string(info.param.caso); });

}  // namespace
