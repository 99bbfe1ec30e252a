// The MDF-e tab: what its entry point lists and shows, the ticks, the e-mail of the manifests, their XML
// export and their observations, and the manifests of a loading list.

#include <QFile>
#include <QTemporaryDir>

#include "edoc/dialogs/U_eDocObservacao.h"
#include "edoc/tests/MDFeTeste.h"
#include "platform/ui/DBCtrls.h"

// Drives the eDoc form's MDF-e page with simulated clicks and checks what follows in the dialog
// texts, the requests the manager received and the database rows. The fixture gives entity 60 two
// addresses of different types, so that the e-mail test can tell which one is picked. Tests that
// alter rows commit before the form is used. Dialog answers are queued before the click that
// raises the question.
class AbaMDFe : public MDFeTeste {
  protected:
    void SetUp() override {
        MDFeTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 60, "
            "'x@y.com', 'FA')");
        // A second address of another type for the same entity: the e-mail test expects one
        // request, to the 'FA' address, so it fails if this one is used as well.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (2, 60, "
            "'compras@y.com', 'CO')");
        conexao->commit();
    }
};

TEST_F(AbaMDFe, OnlyClosedManifestsAreManaged) {
    // Without a WHERE this reaches every manifest, so none is left closed.
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_FECHAMENTO = 'A'");
    conexao->commit();
    // The list is emptied before 21 goes in, so the message comes from that manifest's closing
    // state and not from a leftover id or an empty list.
    LimpaClausulaIn(16);
    InsereClausulaIn(16, 21);
    conexao->commit();
    // No screen is shown: the scripted driver would fail on an unexpected modal form.
    TF_eDoc t(nullptr);
    t.gerenciarMDFe();
    EXPECT_EQ(dialogs.Texts(), QStringList{"Nenhum documento eletrônico (Próprio) a ser gerenciado"});
}

TEST_F(AbaMDFe, TheTabShowsItsManifestsTickedWithTheirButtons) {
    // The ids are given in reverse on purpose: the first row must still be number 55, which
    // belongs to id 21.
    NaAbaMDFe({22, 21}, [&](TF_eDoc& t) {
        EXPECT_TRUE(t.TabSheetMDFe->TabVisible());
        for (ui::TabSheet* a : {t.TabSheetNFe, t.TabSheetCTe, t.TabSheetNFSe, t.TabSheetRomaneio, t.TabSheetViagem})
            EXPECT_FALSE(a->TabVisible());
        for (ui::Control* b : std::initializer_list<ui::Control*>{t.btnEncerra, t.btnPreview, t.btnExporta})
            EXPECT_TRUE(b->Visible());
        for (ui::Control* b : std::initializer_list<ui::Control*>{t.btnInserirCondutor, t.btnComprovante, t.btnInutiliza,
                                                                t.btnDocumentos, t.BtnCertificados})
            EXPECT_FALSE(b->Visible());
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DAMDFE");
        // These are exact positions, so moving or resizing the buttons on the form means updating
        // them here.
        EXPECT_EQ(t.LblDanfeDacte->Left(), 350);
        EXPECT_EQ(t.btnPreview->Left(), 351);
        EXPECT_EQ(t.btnImprime->Left(), 429);
        // Ordered by number, both ticked, the values formatted.
        ASSERT_EQ(t.cxGridDBTVMDFe->ViewData.RecordCount(), 2);
        EXPECT_EQ(t.Q_MDFe.FieldByName("NUMERO_MDFE")->AsInteger(), 55);
        // DisplayText is the value after the field's format: 15000.50 is shown with a dot for
        // thousands and a comma for decimals.
        EXPECT_EQ(t.Q_MDFe.FieldByName("TOTAL_VALOR_MERCADORIA_TRANSP")->DisplayText(), "15.000,50");
        EXPECT_EQ(t.Q_MDFe.FieldByName("TOTAL_QUANTIDADE_DOC")->AsInteger(), 3);
        EXPECT_EQ(t.Q_MDFe.FieldByName("DESCRICAO_SITUACAO")->AsString(), "Digitação");
        // Rows count from zero and 0 unticks: row 1 is number 56 (id 22), so only 21 stays
        // selected. Inverting then leaves only 22.
        Marca(t, 1, 0);
        data::Query* selecao = t.selecionarMDFe();
        EXPECT_EQ(selecao->RecordCount(), 1);
        EXPECT_EQ(selecao->FieldByName("ID_MDFE")->AsInteger(), 21);
        ui::testing::UserClick(*t.b_InverterSelecao);
        // The selection is asked for again after each button, because the ticks have changed since
        // the last call.
        selecao = t.selecionarMDFe();
        EXPECT_EQ(selecao->RecordCount(), 1);
        EXPECT_EQ(selecao->FieldByName("ID_MDFE")->AsInteger(), 22);
        ui::testing::UserClick(*t.b_DesmarcarTodos);
        // With nothing ticked the result is an empty query, not a null pointer, so it can be asked
        // directly.
        EXPECT_TRUE(t.selecionarMDFe()->IsEmpty());
        ui::testing::UserClick(*t.b_SelecionarTodos);
        EXPECT_EQ(t.selecionarMDFe()->RecordCount(), 2);
    });
}

// Both manifests start ticked, 55 authorised and 56 still being typed. The first click is refused;
// with 56 unticked the second one goes through.
TEST_F(AbaMDFe, AuthorisedManifestsAreEMailedToTheirPartiesAndTypedOnesRefused) {
    Autorizado(21, 55);
    manager.RespondeCaminho("/ManagerAPIWeb/mdfe/email", "OK,Enviado");
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Para a(s) mdfe(s) 56 selecionada(s) não é permitido envio de email! "
                                               "Somente é permitido enviar e-mail de MDFes Autorizadas ou Canceladas! "});
        // One unsuitable manifest stops the whole selection: not even 55, which could be sent,
        // produces a request.
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/email").empty());
        Marca(t, 1, 0);
        // The next check compares the complete list of texts, so the refusal has to be cleared
        // first.
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja reenviar o email da MDFe?"});
        const QStringList log = Log(t);
        // The position in the log doubles as the line number for the colour, so the log must keep
        // one entry for each line of RichProgresso.
        const qsizetype i = log.indexOf("Enviado! MDFe: 55 ! Destinatário :x@y.com");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clGreen);
    });
    const auto emails = Pedidos("/ManagerAPIWeb/mdfe/email");
    ASSERT_EQ(emails.size(), 1u);
    EXPECT_EQ(emails[0].Campo("EmailDestinatario"), "x@y.com");
    EXPECT_EQ(emails[0].Campo("ChaveNota"), ChaveMDFe(55).toStdString());
    EXPECT_EQ(emails[0].Campo("Assunto"), "Envio de Manifesto Eletrônico de Documentos Fiscais");
    EXPECT_EQ(emails[0].Campo("AnexaPDF"), "1");
}

TEST_F(AbaMDFe, TheExportWritesTheXmlOfAuthorisedManifestsUnderTheirKeys) {
    Autorizado(21, 55);
    // Declared outside the lambda because the folder is deleted with the object, and the exported
    // file is read after the form is done.
    QTemporaryDir pasta;
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnExporta);
        EXPECT_EQ(dialogs.Texts(), QStringList{"O(s) MDFe(s) 56 selecionado(s) não podem ser exportados! Somente é "
                                               "permitido exportar XML de MDFes Autorizados ou Cancelados! "});
        Marca(t, 1, 0);
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        // The click asks for a confirmation and then for a folder, so both answers are queued
        // before it.
        dialogs.AnswerFile(pasta.path());
        ui::testing::UserClick(*t.btnExporta);
        EXPECT_EQ(Log(t).last(), "Xml gerado com Sucesso no caminho: " + pasta.path());
    });
    QFile arquivo(pasta.filePath(ChaveMDFe(55) + ".xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Only the start is compared: the root element shows that the file holds the processed
    // manifest.
    EXPECT_TRUE(arquivo.readAll().startsWith("<mdfeProc"));
}

TEST_F(AbaMDFe, ObservationsAreKeptInEveryTickedManifestsComplementaryInformation) {
    // Registered before the click, since this handler runs when the observation form opens. The
    // only answer for the question about several manifests is queued inside it, ahead of the save.
    dialogs.OnModal("TF_eDocObservacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocObservacao&>(f);
        EXPECT_EQ(d.DBMemo1->Text(), "CARGA REFRIGERADA");
        // The typing adds to the stored text instead of replacing it, which gives "CARGA
        // REFRIGERADA - MANTER A -18 GRAUS" below.
        ui::testing::UserType(*d.DBMemo1, QStringLiteral(" - MANTER A -18 GRAUS"));
        dialogs.Answer(ui::IDYES);
        ui::testing::UserClick(*d.B_Grava);
        return ui::mrOk;
    });
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnObservacaoMDFe); });
    EXPECT_TRUE(dialogs.Texts().contains("Atenção! Existe mais de uma MDFe selecionada. Esta observação será aplicada em "
                                         "todas MDFe´s selecionadas.\rCofirma a operação?"))
        << dialogs.Texts().join('\n').toStdString();
    for (int id : {21, 22})
        EXPECT_EQ(CampoMDFe(id, "INFORMACAO_COMPLEMENTAR").toString(), "CARGA REFRIGERADA - MANTER A -18 GRAUS");
    // The outgoing notes keep theirs.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE OBSERVACOES_CORPO LIKE '%MANTER%'").toInt(), 0);
}

TEST_F(AbaMDFe, ObservationsOfAManifestNotTypedAreRefused) {
    Autorizado(21, 55);
    NaAbaMDFe({21}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnObservacaoMDFe); });
    // The refusal is the only text, and no handler is registered for the observation form, so the
    // check must come before that form opens.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Somente é permitido alterar observações de MDFe em digitaçao!"});
    EXPECT_EQ(CampoMDFe(21, "INFORMACAO_COMPLEMENTAR").toString(), "CARGA REFRIGERADA");
}

// Follows note 500 through three states of manifest 21: typed gives false, authorised gives true
// with the description, cancelled gives false again. The description is checked only after the
// true result.
TEST_F(AbaMDFe, ANoteCarriedByALiveManifestIsLinked) {
    TF_eDoc t(nullptr);
    QString descricao;
    EXPECT_FALSE(t.existeMDFeVinculado(500, 0, descricao));  // typing
    Autorizado(21, 55);
    EXPECT_TRUE(t.existeMDFeVinculado(500, 0, descricao));
    EXPECT_EQ(descricao, "Autorizado");
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 21");
    conexao->commit();
    EXPECT_FALSE(t.existeMDFeVinculado(500, 0, descricao));
}
