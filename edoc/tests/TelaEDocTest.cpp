// The e-Doc manager screen opened on a loading list: openings, the status box, the emission mode, the
// printer preference, the communication-failure panel and the certificate expiry warning.

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "edoc/tests/EdocTeste.h"
#include "edoc/dialogs/U_Inutilizacao_eDoc.h"
#include "edoc/dialogs/U_eDocObservacao.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/StdCtrls.h"

// Fixture for the screen tests. SetUp() leaves four notes, ids 1 to 4 in situations D, P, A and C,
// on loading list 900, and a form in tela that has not been shown. Tests either open it through a
// gerenciar...() call and check it from inside a modal handler, or set it up by hand with Show()
// and drive its controls directly.
class TelaEDoc : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        // Entity 55 ties this user to the printer preference: the preference tests look up
        // USUARIO_PREFERENCIAS by ID_ENTIDADE = 55.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
            "VALUES (1, 'FATURISTA', 'FATURISTA', 55)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (70, 'SUPERMERCADO BOA COMPRA LTDA')");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        // The array order fixes which note has which situation: 1 is typed (D), 2 in processing
        // (P), 3 is A and 4 cancelled (C). Tests pick notes by id or grid row on that basis, so
        // reordering the letters changes what they prove.
        const char* situacoes[] = {"D", "P", "A", "C"};
        for (int i = 0; i < 4; ++i) {
            // The key's number part is the id padded to nine digits, so note 2 gets 000000002. The
            // access key test rebuilds the same key from that text, and the padding must stay the
            // same in both places.
            Nota(i + 1, situacoes[i], Chave("55", "1", QStringLiteral("%1").arg(i + 1, 9, 10, QLatin1Char('0'))), 101 + i);
            // The totals are multiples of 1500.5, giving 1500.50, 3001.00, 4501.50 and 6002.00.
            // All four differ, so the grid test can tell the rows apart and also sees the
            // thousands and decimal separators.
            Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70, VALOR_TOTAL = %1 "
                               "WHERE ID_NOTA_FISCAL = %2").arg(1500.5 * (i + 1)).arg(i + 1));
            // QString::arg() replaces both uses of %1 at once, so the outgoing note and the fiscal
            // note share the id i + 1, while %2 takes the note number 101 + i.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %2, %1, 900)")
                    .arg(i + 1)
                    .arg(101 + i));
        }
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
        // The rows are committed here so that a later rollback on this connection, such as the one
        // in the printer preference test, cannot take them away.
        conexao->commit();
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
    }
    void TearDown() override {
        // The form is destroyed before the base class tears down, the reverse of the order in
        // SetUp(), so it does not outlive what the base class set up for it.
        tela.reset();
        EdocTeste::TearDown();
    }
    // The calling screen's selection, committed as the rows the clerk works on are (with the test's own
    // rows written before it).
    void ListaRomaneio(double romaneio) {
        // List 14 is emptied first, so a second call within a test leaves one loading list
        // selected and not two.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, romaneio);
        conexao->commit();
    }
    // Counts by path, which leaves out the query string: a request for /modo?Modo=FSDA counts
    // under /modo. Tests that care about the query compare target instead.
    int Requisicoes(const std::string& caminho) {
        int n = 0;
        for (const auto& r : manager.Requisicoes())
            if (r.path == caminho) ++n;
        return n;
    }
    std::unique_ptr<TF_eDoc> tela;
};

TEST_F(TelaEDoc, AnEmptyLoadingListShowsNothingAndClearsItsSelection) {
    // No note belongs to loading list 999. The call must return without opening the screen or
    // sending a request, and still drop the selection it was handed.
    ListaRomaneio(999);
    tela->gerenciarRomaneio();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14").toInt(), 0);
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(TelaEDoc, OnALoadingListTheScreenShowsItsNotesLogsInAndReadsTheMode) {
    // The mode is set in the manager before the opening, so index 1 in the combo and the visible
    // motive group show that the screen read it and did not just keep its first entry.
    manager.SetModoOperacao("nfe", "FSDA");
    ListaRomaneio(900);
    bool mostrada = false;
    // The handler runs while the screen is open, and its result ends the modal call. Expectations
    // about the open screen belong inside it; those after gerenciarRomaneio() see the closed one.
    // The mostrada flag is needed because a handler that never ran would otherwise leave the test
    // passing with nothing checked.
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        mostrada = true;
        EXPECT_TRUE(t.TabSheetRomaneio->TabVisible());
        EXPECT_FALSE(t.TabSheetNFe->TabVisible());
        EXPECT_EQ(t.Q_Romaneio.RecordCount(), 4);
        EXPECT_TRUE(t.Panel1->Visible());
        EXPECT_FALSE(t.Pnl_Impressao->Visible());
        EXPECT_EQ(t.ClientHeight(), 600);
        // This order is what the numeric indexes in the other tests rely on: 0 is Normal, 1 FS-DA,
        // 2 SVC-RS and 3 EPEC.
        EXPECT_EQ(t.comboModo->Items(), (QStringList{"Normal", "FS-DA", "SVC-RS", "EPEC"}));
        EXPECT_EQ(t.comboModo->ItemIndex(), 1);
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_EQ(t.ComboBoxMotivoContingencia->Items(), (QStringList{"Falha de comunicação", "Sefaz fora do ar"}));
        EXPECT_FALSE(t.pnlStatusComunicacaoManager->Visible());
        EXPECT_FALSE(t.FSemControle);
        EXPECT_EQ(t.lblInfoDataCertificado->Caption(), "30/12/2026 23:59:59");
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Romaneio.png")));
        return ui::mrOk;
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14").toInt(), 0);
    // Closing the screen must also close its query, not only clear selection 14.
    EXPECT_FALSE(tela->Q_Romaneio.Active());
}

TEST_F(TelaEDoc, ACompanyWithoutNFeSeesThePrintOnlyBarAndTheManagerIsNotAsked) {
    // This update has no commit of its own; the one at the end of ListaRomaneio() covers it.
    Sql("UPDATE VELDA_NFE.PARAMETROS SET UTILIZA_NFE = 0");
    ListaRomaneio(900);
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(t.Pnl_Impressao->Visible());
        EXPECT_FALSE(t.Panel1->Visible());
        EXPECT_FALSE(t.pnlVerificaCertificado->Visible());
        EXPECT_FALSE(t.btnCancelaFormulario->Enabled());
        return ui::mrOk;
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(TelaEDoc, WithTheManagerDownTheFailurePanelShowsAndTheScreenIsWithoutControl) {
    // The manager stops before the screen opens, so it is the opening itself that meets the
    // failure, not a later click.
    manager.Stop();
    ListaRomaneio(900);
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(t.FSemControle);
        EXPECT_TRUE(t.pnlStatusComunicacaoManager->Visible());
        EXPECT_FALSE(t.GroupBoxEdoc->Visible());
        EXPECT_FALSE(t.btnEnvia->Enabled());
        EXPECT_TRUE(t.btnDocumentos->Enabled());
        // The text between the brackets depends on how the connection failed, so only the fixed
        // sentence before it and the closing bracket are checked.
        const QString texto = t.MemoMensagemFalhaComunicacao->Text();
        EXPECT_TRUE(texto.contains("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. ["))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith("]"));
        return ui::mrOk;
    });
    tela->gerenciarRomaneio();
    // The certificate check failed too, with its own message.
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    // Only the part up to the carriage return is compared, as the failure detail that follows it
    // can vary.
    EXPECT_TRUE(dialogs.Texts().first().startsWith(
        "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\r"));
}

TEST_F(TelaEDoc, StatusRefreshFillsTheLabelsOncePerInterval) {
    // Here the screen is prepared by hand and shown without a modal loop: company, connection,
    // mode list, then Show(). The test can then click and tick the timer step by step, which a
    // modal handler would make awkward.
    tela->vCodigoEmpresa = 1;
    tela->configurarConexaoManager(QVariant());
    tela->carregarModosNFe();
    tela->Show();
    // The combo starts on SVC-RS so that index 0 after the refresh can only come from
    // MODOATUAL=NORMAL in the status.
    tela->comboModo->SetItemIndex(2);
    // Each value is a code and a text split by a bar. The labels for SCAN and NORMAL keep just the
    // text, so 107|texto shows as "texto", while AMBIENTE keeps both and 2|Homologação shows as "2
    // Homologação".
    manager.SetStatus("nfe", "[Status]\r\nAMBIENTE=2|Homologação\r\nMODOATUAL=NORMAL\r\nSCAN=107|texto\r\n"
                             "NORMAL=107|Serviço em Operação\r\n[Estatística]\r\nEnviadas=10");
    ui::testing::UserClick(*tela->btnAtualizaStatus);
    EXPECT_EQ(tela->lblScan->Caption(), "texto");
    EXPECT_EQ(tela->lblAmbiente->Caption(), "2 Homologação");
    EXPECT_EQ(tela->lblSefaz->Caption(), "Serviço em Operação");
    EXPECT_EQ(tela->comboModo->ItemIndex(), 0);
    EXPECT_FALSE(tela->GroupBoxMotivoContingencia->Visible());
    EXPECT_TRUE(tela->TimerAtualizaStatus->Enabled());
    EXPECT_FALSE(tela->btnAtualizaStatus->Enabled());
    EXPECT_EQ(Requisicoes("/ManagerAPIWeb/nfe/status"), 1);

    // Before the timer fires a second refresh asks nothing.
    tela->atualizarStatusFacade();
    EXPECT_EQ(Requisicoes("/ManagerAPIWeb/nfe/status"), 1);
    // Ticking by hand ends the interval without waiting: the button comes back and the timer
    // switches itself off until the next refresh. The next click needs this, since a disabled
    // button would not start a refresh.
    tela->TimerAtualizaStatus->Tick();
    EXPECT_TRUE(tela->btnAtualizaStatus->Enabled());
    EXPECT_FALSE(tela->TimerAtualizaStatus->Enabled());

    // An EPEC status stops the timer: the button stays off.
    manager.SetStatus("nfe", "AMBIENTE=2|Homologação MODOATUAL=EPEC SCAN=107|x NORMAL=107|y [Estatística]");
    ui::testing::UserClick(*tela->btnAtualizaStatus);
    EXPECT_EQ(tela->comboModo->ItemIndex(), 3);
    EXPECT_FALSE(tela->TimerAtualizaStatus->Enabled());
    EXPECT_FALSE(tela->btnAtualizaStatus->Enabled());
}

TEST_F(TelaEDoc, AnExpiredCertificateInTheStatusShowsTheWarningPanel) {
    tela->vCodigoEmpresa = 1;
    tela->configurarConexaoManager(QVariant());
    tela->carregarModosNFe();
    tela->Show();
    // The panel shows a cut of this message: it starts at "certificado vencido" and ends with the
    // space after the time, so the leading "O" and the words from "nao" on are dropped. The
    // trailing space in the expected text is part of that cut.
    manager.SetStatus("nfe", "EXCEPTION|EspdManException|O certificado vencido em 01/01/2026 12:00:00 nao pode ser usado");
    ui::testing::UserClick(*tela->btnAtualizaStatus);
    EXPECT_TRUE(tela->pnlStatusComunicacaoManager->Visible());
    EXPECT_TRUE(tela->MemoMensagemFalhaComunicacao->Text().endsWith(
        "Atenção! certificado vencido em 01/01/2026 12:00:00 "));
    EXPECT_EQ(tela->MemoMensagemFalhaComunicacao->Font().Size, 12);
    EXPECT_TRUE(tela->MemoMensagemFalhaComunicacao->Font().Bold());
}

TEST_F(TelaEDoc, FSDANotAllowedIsRefusedWithoutAskingTheManager) {
    tela->vCodigoEmpresa = 1;
    tela->configurarConexaoManager(QVariant());
    tela->carregarModosNFe();
    tela->Show();
    // Requests and dialogs left by the setup are cleared, so the checks below see only what
    // choosing the mode caused.
    manager.LimpaRequisicoes();
    dialogs.ClearCalls();
    tela->vPermiteContigenciaFSDA = false;
    ui::testing::UserSelectItem(*tela->comboModo, 1);
    // A refused choice must not stay on display: the combo goes back to Normal although the user
    // picked item 1.
    EXPECT_EQ(tela->comboModo->ItemIndex(), 0);
    EXPECT_EQ(dialogs.Texts(), QStringList{"O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."});
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(TelaEDoc, WithoutFSDAAllowedTheModeListDrawsFSDAInGrey) {
    struct Caso {
        int permite;  // PERMITE_CONTIGENCIA_FSDA of the company
        ui::TComboBoxStyle estilo;
        // Text and background of FS-DA unselected and selected, of Normal selected and of EPEC.
        ui::TColor fsda, fsdaSelecionado, fundoFsdaSelecionado, normalSelecionado, epec;
    };
    // With permission 0 the list is owner-drawn: FS-DA stays grey on white even when selected, and
    // the other entries get fixed white or black text. With 1 it is a plain drop-down list in the
    // system colours, and FS-DA looks like the rest.
    const Caso casos[] = {
        {0, ui::csOwnerDrawFixed, ui::clGray, ui::clGray, ui::clWhite, ui::clWhite, ui::clBlack},
        {1, ui::csDropDownList, ui::clWindowText, ui::clHighlightText, ui::clHighlight, ui::clHighlightText,
         ui::clWindowText},
    };
    for (const Caso& c : casos) {
        // The old row is deleted first, so each pass runs with one parameter row for company 1
        // holding the permission under test.
        Sql("DELETE VELDA_VEN.PARAMETROS");
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, PERMITE_CONTIGENCIA_FSDA) VALUES (1, %1)")
                .arg(c.permite));
        conexao->commit();
        ListaRomaneio(900);
        // Each case builds its own form, so the combo style chosen for the first case cannot carry
        // over into the second. The handler captures t by reference, which holds because t lives
        // until gerenciarRomaneio() has returned.
        auto t = std::make_unique<TF_eDoc>(nullptr);
        t->TempoLimiteManagerMs = 2000;
        dialogs.OnModal("TF_eDoc", [&](ui::Form&) {
            EXPECT_EQ(t->vPermiteContigenciaFSDA, c.permite == 1);
            EXPECT_EQ(t->comboModo->Style(), c.estilo) << c.permite;
            EXPECT_EQ(t->comboModo->Items(), (QStringList{"Normal", "FS-DA", "SVC-RS", "EPEC"}));
            EXPECT_EQ(t->comboModo->DrawItem(1, false).Font.Color, c.fsda) << c.permite;
            // DrawItem() hands back the font and brush used, so text and background can be
            // compared without reading pixels.
            const ui::ComboDrawItemArgs fsda = t->comboModo->DrawItem(1, true);
            EXPECT_EQ(fsda.Font.Color, c.fsdaSelecionado) << c.permite;
            EXPECT_EQ(fsda.Brush.Color, c.fundoFsdaSelecionado) << c.permite;
            EXPECT_EQ(t->comboModo->DrawItem(0, true).Font.Color, c.normalSelecionado) << c.permite;
            EXPECT_EQ(t->comboModo->DrawItem(3, false).Font.Color, c.epec) << c.permite;
            return ui::mrCancel;
        });
        t->gerenciarRomaneio();
    }
}

TEST_F(TelaEDoc, TheLoadingListGridShowsItsCaptionsAndATickedNoteTakesTheObservations) {
    ListaRomaneio(900);
    QStringList titulos, valores;
    // This dialog opens from within the screen's own handler further down, so its handler has to
    // be registered before gerenciarRomaneio() starts.
    dialogs.OnModal("TF_eDocObservacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocObservacao&>(f);
        EXPECT_FALSE(d.DBMemo1->ReadOnly());  // the first note selected is typed (D)
        ui::testing::UserFocus(*d.DBMemo1);
        d.DBMemo1->SelectAll();
        ui::testing::UserType(*d.DBMemo1, "Descarga pela doca 2");
        ui::testing::UserClick(*d.B_Grava);
        return ui::mrNone;
    });
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        ui::GridCore& grade = *t.cxGridRomaneio->Core();
        for (ui::GridColumnCore* c : grade.DisplayColumns()) titulos << c->HeaderText();
        for (int linha = 0; linha < 4; ++linha)
            valores << grade.CellText(linha, t.cxGridRomaneio->Columns[8]);
        // The typed and the one in processing come ticked; the user ticks the cancelled one too.
        EXPECT_TRUE(ui::testing::UserClickCell(grade, 3, 0));
        // The answer is queued before the click, because the question about several notes appears
        // while the click is still being handled.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnObservacoesRomaneio);
        return ui::mrCancel;
    });
    tela->gerenciarRomaneio();
    EXPECT_EQ(titulos, (QStringList{"Sel", "Romaneio", "Esp.", "Série", "Documento", "Situação", "Razão Social", "Emissão",
                                    "Valor Total", "Reentrega", "Chave de Acesso"}));
    EXPECT_EQ(valores, (QStringList{"1.500,50", "3.001,00", "4.501,50", "6.002,00"}));
    // Exactly one question is expected, although three notes are ticked. It is an ASSERT because
    // the next line indexes the first call.
    ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageBox).size(), 1u);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::MessageBox)[0].text.startsWith("Atenção! Existe mais de uma NFe"));
    auto observacao = [this](int id) {
        return Valor(QStringLiteral("SELECT OBSERVACOES_CORPO FROM VELDA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1").arg(id));
    };
    for (int id : {1, 2, 4}) EXPECT_EQ(observacao(id).toString(), "Descarga pela doca 2") << id;
    // Note 3 was not ticked, so its observation must still hold no value. This is what shows that
    // the text goes to the ticked rows and not to the whole list.
    EXPECT_FALSE(observacao(3).isValid());
}

TEST_F(TelaEDoc, SwitchingToFSDAAsksAndTellsTheUserToGiveTheMotive) {
    tela->vCodigoEmpresa = 1;
    tela->configurarConexaoManager(QVariant());
    tela->carregarModosNFe();
    tela->Show();
    manager.LimpaRequisicoes();
    dialogs.ClearCalls();
    // Only the confirmation takes this answer; the second text is the success message. Both are
    // expected in this order, with the motive request attached because FS-DA is a contingency
    // mode.
    dialogs.Answer(ui::mrYes);
    ui::testing::UserSelectItem(*tela->comboModo, 1);
    ASSERT_EQ(dialogs.Texts().size(), 2);
    EXPECT_EQ(dialogs.Texts()[0], "Deseja realmente mudar o Modo de Transmissão?");
    EXPECT_EQ(dialogs.Texts()[1],
              "Modo de Emissão alterado com sucesso para Contingência FS-DA\r\nInforme o Motivo da Contingência.");
    const auto pedidos = manager.Requisicoes();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path, "/ManagerAPIWeb/nfe/modo");
    EXPECT_EQ(pedidos[0].target, "/ManagerAPIWeb/nfe/modo?Modo=FSDA");
    EXPECT_EQ(manager.ModoOperacao("nfe"), "FSDA");
    EXPECT_TRUE(tela->GroupBoxMotivoContingencia->Visible());
    EXPECT_EQ(tela->RichProgresso->LineList().last(), "Modo de operação alterado para FSDA");

    // No keeps the mode.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    ui::testing::UserSelectItem(*tela->comboModo, 0);
    // The list of requests was not cleared after the switch to FS-DA, so a size still at 1 means
    // that answering No sent nothing.
    EXPECT_EQ(manager.Requisicoes().size(), 1u);
}

TEST_F(TelaEDoc, PrinterListSkipsEmptyPartsAndSelectsTheStoredPrinter) {
    tela->carregaImpressorasEdoc("A;;B", "B");
    EXPECT_EQ(tela->ComboBoxImpressoras->Items(), (QStringList{"A", "B"}));
    EXPECT_EQ(tela->ComboBoxImpressoras->Text(), "B");
    // The first list is removed by hand, so that the next expectation describes the second load
    // alone.
    tela->ComboBoxImpressoras->ClearItems();
    // Names are trimmed and the part after the last semicolon is ignored. The stored printer C is
    // not in the list, so the selection falls back to the first entry.
    tela->carregaImpressorasEdoc(" A ; B ;", "C");
    EXPECT_EQ(tela->ComboBoxImpressoras->Items(), (QStringList{"A", "B"}));
    EXPECT_EQ(tela->ComboBoxImpressoras->ItemIndex(), 0);
    tela->CheckUtilizaImpressaoEdoc->SetChecked(true);
    tela->ComboBoxImpressoras->SetItemIndex(0);
    EXPECT_EQ(tela->impressoraEscolhida(), "");
}

TEST_F(TelaEDoc, ThePrinterPreferenceIsRestoredAndStoredOnClosing) {
    ListaRomaneio(900);
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        // Without a stored preference the box starts unticked and the printer list hidden; the
        // click on the box is what reveals and fills the list.
        EXPECT_FALSE(t.CheckUtilizaImpressaoEdoc->Checked());
        EXPECT_FALSE(t.ComboBoxImpressoras->Visible());
        ui::testing::UserClick(*t.CheckUtilizaImpressaoEdoc);
        EXPECT_EQ(t.ComboBoxImpressoras->Items(), (QStringList{"Impressora Padrão eDoc", "Laser Faturamento"}));
        ui::testing::UserSelectItem(*t.ComboBoxImpressoras, 1);
        EXPECT_EQ(t.impressoraEscolhida(), "Laser Faturamento");
        return ui::mrOk;
    });
    tela->gerenciarRomaneio();
    // Rolling back before reading proves that the screen committed the preference itself: an
    // uncommitted row would be gone at this point.
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT IMPRESSORA FROM VELDA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 55").toString(),
              "Laser Faturamento");
    EXPECT_EQ(Valor("SELECT UTILIZA_IMPRESSAO_EDOC FROM VELDA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 55").toInt(), 1);

    // Opened again: the stored printer comes back selected.
    ListaRomaneio(900);
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(t.CheckUtilizaImpressaoEdoc->Checked());
        EXPECT_EQ(t.ComboBoxImpressoras->Text(), "Laser Faturamento");
        ui::testing::UserClick(*t.CheckUtilizaImpressaoEdoc);
        return ui::mrOk;
    });
    tela->gerenciarRomaneio();
    // The second closing must update the user's row and not add another. With the box unticked it
    // stores 0 and clears the printer name.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.USUARIO_PREFERENCIAS").toInt(), 1);
    EXPECT_EQ(Valor("SELECT UTILIZA_IMPRESSAO_EDOC FROM VELDA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 55").toInt(), 0);
    EXPECT_TRUE(Valor("SELECT IMPRESSORA FROM VELDA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 55").isNull());
}

TEST_F(TelaEDoc, CertificateExpiryWarnings) {
    struct Caso {
        int dias;
        QString aviso;
    };
    // The cases sit on the borders: 49 days still gives the countdown and 50 is the first day
    // without it, 0 is the last valid day and -1 the first expired one.
    const Caso casos[] = {
        {49, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
        {50, ""},
        {0, "O Certificado Digital Vence Hoje!"},
        {-1, "O Certificado Digital expirou!"},
    };
    tela->vCodigoEmpresa = 1;
    tela->configurarConexaoManager(QVariant());
    for (const Caso& c : casos) {
        // The expiry date is counted from kAgora and not from the computer's clock, so the result
        // does not depend on the day the test runs.
        manager.SetVencimentoCertificado("nfe", kAgora.date().addDays(c.dias).toString("dd/MM/yyyy") + " 08:00:00");
        tela->VerificaVencimentoCertificado("nfe");
        EXPECT_EQ(tela->lblInfoCertificado->Caption(), c.aviso) << c.dias;
        EXPECT_EQ(tela->lblInfoDataCertificado->Font().Color, c.aviso.isEmpty() ? ui::clNavy : ui::clRed) << c.dias;
    }
    // The last request of the loop shows that the expiry date is asked for through the modo
    // address, with the company's group and CNPJ in the query.
    const auto pedido = manager.Requisicoes().back();
    EXPECT_EQ(pedido.target, "/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=GRUPO1&CNPJ=" + kCnpj.toStdString());

    manager.SetVencimentoCertificado("nfe", "");
    tela->VerificaVencimentoCertificado("nfe");
    EXPECT_EQ(tela->lblInfoCertificado->Caption(), "Data de Validade do Certificado não encontrada!");
    EXPECT_TRUE(dialogs.Texts().isEmpty());

    // A reply that starts with EXCEPTION is the case that opens a message. The first word is
    // dropped and the remaining parts are joined by a space below the fixed text.
    manager.SetVencimentoCertificado("nfe", "EXCEPTION|EspdManException|Certificado nao cadastrado");
    tela->VerificaVencimentoCertificado("nfe");
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível localizar o certificado digital. Favor verifique o "
                                           "cadastro no Manager eDoc!\rEspdManException Certificado nao cadastrado"});
}

TEST_F(TelaEDoc, TheLoadingListTabSetsItsButtonsAndLogsIn) {
    tela->vCodigoEmpresa = 1;
    tela->PageControl1->SetActivePage(tela->TabSheetRomaneio);
    // The button is switched on first, so finding it hidden afterwards proves that
    // configuraBotoesAba() turned it off.
    tela->BtnCertificados->SetVisible(true);
    tela->configuraBotoesAba();
    EXPECT_EQ(tela->LblDanfeDacte->Caption(), "DAMDFE");
    EXPECT_EQ(tela->LblDanfeDacte->Left(), 273);
    EXPECT_EQ(tela->btnImprime->Left(), 274);
    EXPECT_FALSE(tela->BtnCertificados->Visible());
    EXPECT_FALSE(tela->btnEncerra->Visible());
    // The test never calls configurarConexaoManager() itself, so a filled address and mode list
    // show that setting up the tab also did the login.
    EXPECT_EQ(tela->ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(manager.Porta()));
    EXPECT_EQ(tela->comboModo->Items(), (QStringList{"Normal", "FS-DA", "SVC-RS", "EPEC"}));
}

// One tab choice and what must follow from it. Buttons are named by caption, and one that is in
// neither visiveis nor ocultos is not checked. esquerda is the left edge of the print label, with
// the print button expected one pixel further right. A null cnpjLogin means that no login may take
// place.
struct CasoAba {
    const char* caso;
    bool viagem;  // the trip tab (else the manifests' tab)
    bool comDocumentos;
    const char* rotulo;
    int esquerda;
    QStringList visiveis, ocultos;
    const char* cnpjLogin;
};
// GoogleTest finds this function through the parameter's type and prints the case name in failure
// messages in place of the raw bytes of the struct. It has to stay in the same namespace as
// CasoAba.
void PrintTo(const CasoAba& c, std::ostream* os) {
    *os << c.caso;
}
class AbaDocumentos : public TelaEDoc, public ::testing::WithParamInterface<CasoAba> {};

// Choosing the trip or the manifests' tab sets its buttons and print label and logs in as the
// documents' issuer; a trip tab without documents changes nothing.
TEST_P(AbaDocumentos, TheTabsButtonsPrintLabelAndLoginFollowItsDocuments) {
    const CasoAba& c = GetParam();
    if (c.comDocumentos) {
        // The trip's issuer is stored with punctuation, 44.555.666/0001-72, while the login is
        // expected as 44555666000172, so the digits have to be picked out. The manifest below has
        // a different issuer, which shows whose documents each tab logs in with.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) "
            "VALUES (71, 'TRANSPORTES RAPIDO', '44.555.666/0001-72')");
        Sql("INSERT INTO VELDA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, ID_EMITENTE) VALUES (7, 1, 'A', 71)");
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_CTE, ID_ENTIDADE_EMITENTE) VALUES (70, 7, 71)");
        // This row links outgoing note 1, which is on loading list 900, to CT-e 7 through trip 70.
        // Without it the trip tab would have no path from the loading list to the CT-e.
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE) VALUES (70, 1, 7)");
        Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE, "
            "SITUACAO_FECHAMENTO, EMITENTE_CNPJ) VALUES (80, 1, 900, 15, 'D', 'F', '11222333000181')");
        // The manifests' tab works from selection list 16, so manifest 80 has to be entered there
        // as well as in MDFE.
        Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, 80)");
        conexao->commit();
    }
    tela->vCodigoEmpresa = 1;
    tela->v_sequencial_romaneio_selecionado = 900;
    tela->Show();
    // All the buttons are made visible before the tab changes. A hidden one afterwards was hidden
    // by the tab, and in the case without documents a visible one shows that nothing was touched.
    for (ui::Control* b : tela->Panel1->Controls()) b->SetVisible(true);
    ui::TabSheet* aba = c.viagem ? tela->TabSheetViagem : tela->TabSheetMDFe;
    ASSERT_TRUE(ui::testing::UserSelectTab(*tela->PageControl1, *aba));
    EXPECT_EQ(tela->LblDanfeDacte->Caption(), c.rotulo);
    EXPECT_EQ(tela->LblDanfeDacte->Left(), c.esquerda);
    EXPECT_EQ(tela->btnImprime->Left(), c.esquerda + 1);
    for (ui::Control* b : tela->Panel1->Controls()) {
        if (c.visiveis.contains(b->Caption())) {
            EXPECT_TRUE(b->Visible()) << b->Caption().toStdString();
        }
        if (c.ocultos.contains(b->Caption())) {
            EXPECT_FALSE(b->Visible()) << b->Caption().toStdString();
        }
    }
    if (c.cnpjLogin) {
        EXPECT_TRUE(tela->CabecalhoCookie.startsWith(QStringLiteral("ManagerAPIWeb=cnpj=") + c.cnpjLogin))
            << tela->CabecalhoCookie.left(40).toStdString();
    } else {
        EXPECT_TRUE(tela->CabecalhoCookie.isEmpty());  // no login without documents
    }
    if (!c.viagem && c.comDocumentos) {
        EXPECT_EQ(tela->ComboBoxMotivoContingencia->Items(), (QStringList{"Falha de comunicação", "Sefaz fora do ar"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    TelaEDoc, AbaDocumentos,
    ::testing::Values(
        CasoAba{"TripWithItsCTe", true, true, "DACTE", 273, {"Documentos", "Preview", "Exporta XML", "Inutiliza"},
                {"Comprovantes", "Termo Compromisso", "Encerra", "Certificados"}, "44555666000172"},
        // Nothing changes: every button stays as it was, the label keeps its design text.
        CasoAba{"TripWithoutCTe", true, false, "DANFE", 273,
                {"Comprovantes", "Termo Compromisso", "Encerra", "Certificados", "Documentos"}, {}, nullptr},
        CasoAba{"ManifestsListed", false, true, "DAMDFE", 350, {"Encerra", "Exporta XML"},
                {"Inserir Condutor", "Comprovantes", "Documentos", "Termo Compromisso", "Preview", "Inutiliza",
                 "Certificados"},
                "11222333000181"}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST_F(TelaEDoc, OneNoteOpensTheNFeTabAndAnswersItsSituation) {
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(t.TabSheetNFe->TabVisible());
        EXPECT_FALSE(t.TabSheetRomaneio->TabVisible());
        EXPECT_FALSE(t.Panel4->Visible());
        EXPECT_EQ(t.ClientHeight(), 605);
        return ui::mrOk;
    });
    // Note 2 was set up in situation P, and the answer carries both the letter and its
    // description.
    const TNFe nfe = tela->gerenciarNFe(2);
    EXPECT_EQ(nfe.id_nota, 2);
    EXPECT_EQ(nfe.situacao, "P");
    EXPECT_EQ(nfe.descricao_situacao, "Processamento");

    // No note 77 exists: the answer then has id 0 and the user gets a message, so callers can tell
    // the two outcomes apart by the id.
    const TNFe nenhuma = tela->gerenciarNFe(77);
    EXPECT_EQ(nenhuma.id_nota, 0);
    EXPECT_EQ(dialogs.Texts().last(), "Nenhum documento eletrônico (Próprio) a ser gerenciado");
}

TEST_F(TelaEDoc, ACattlePurchaseOrderShowsItsSettlementNotes) {
    // The notes are reached from the order in steps: order 50 has settlement 5, the settlement
    // names sequential 501, and that is given to fiscal note 1. Order 51 has no settlement and so
    // ends in the message without a screen.
    Sql("INSERT INTO VELDA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (5, 50)");
    Sql("INSERT INTO VELDA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA) VALUES (5, 501)");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 501, ORIGEM = 'FE' WHERE ID_NOTA_FISCAL = 1");
    conexao->commit();
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(t.TabSheetOrdemCompra->TabVisible());
        EXPECT_EQ(t.Q_OrdemCompra.RecordCount(), 1);
        EXPECT_EQ(t.Q_OrdemCompra.FieldByName("SEL")->AsInteger(), 1);
        EXPECT_FALSE(t.V_ExistGuiaRecolhimento);
        return ui::mrOk;
    });
    tela->gerenciarOrdemCompra(50);
    tela->gerenciarOrdemCompra(51);
    EXPECT_EQ(dialogs.Texts().last(), "Nenhum documento eletrônico (Próprio) a ser gerenciado");
}

// "Inutiliza" opens the voiding dialog of the kind shown: the manifests only warn, the CT-e and trip
// tabs void CT-e numbers, the NFS-e tab NFS-e numbers (kind 1), the NF-e tabs NF-e numbers (kind 0).
TEST_F(TelaEDoc, VoidingOpensTheDialogOfTheKindShown) {
    struct Caso {
        const char* nome;
        // A pointer to member lets the table name a tab before any form exists; the loop applies
        // it to the new form of each case.
        ui::TabSheet* TF_eDoc::*aba;
        QString dialogo;
        double tipo;
    };
    const Caso casos[] = {
        {"manifests", &TF_eDoc::TabSheetMDFe, QString(), 0},
        {"CT-e", &TF_eDoc::TabSheetCTe, QStringLiteral("TF_Inutilizacao_CTe"), 0},
        {"trip", &TF_eDoc::TabSheetViagem, QStringLiteral("TF_Inutilizacao_CTe"), 0},
        {"NFS-e", &TF_eDoc::TabSheetNFSe, QStringLiteral("TF_Inutilizacao_eDoc"), 1},
        {"NF-e", &TF_eDoc::TabSheetNFe, QStringLiteral("TF_Inutilizacao_eDoc"), 0},
        {"loading list", &TF_eDoc::TabSheetRomaneio, QStringLiteral("TF_Inutilizacao_eDoc"), 0},
    };
    QStringList abertos;
    // -1 is none of the expected kinds, so a dialog that did not open cannot pass for kind 0. It
    // is reset for each case for the same reason.
    double tipo = -1;
    // These handlers stay in place for all the cases of the loop, unlike those set with OnModal(),
    // which the tests register again for each opening.
    dialogs.OnEveryModal(QStringLiteral("TF_Inutilizacao_CTe"), [&](ui::Form& f) {
        abertos << f.ClassName();
        return ui::mrCancel;
    });
    dialogs.OnEveryModal(QStringLiteral("TF_Inutilizacao_eDoc"), [&](ui::Form& f) {
        abertos << f.ClassName();
        tipo = static_cast<TF_Inutilizacao_eDoc&>(f).tipoInutilizacao();
        EXPECT_EQ(f.Caption(), QStringLiteral("Inutilização"));
        return ui::mrCancel;
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<TF_eDoc>(nullptr);
        // Just the tab under test is left visible, and it is then made the active page, so the
        // kind shown is not in doubt.
        for (ui::TabSheet* aba : {t->TabSheetNFe, t->TabSheetRomaneio, t->TabSheetCTe, t->TabSheetViagem,
                                  t->TabSheetMDFe, t->TabSheetNFSe})
            aba->SetTabVisible(aba == (*t).*c.aba);
        t->PageControl1->SetActivePage((*t).*c.aba);
        abertos.clear();
        tipo = -1;
        t->inutilizarFacade();
        if (c.dialogo.isEmpty()) {
            EXPECT_TRUE(abertos.isEmpty());
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Falta Desenvolver!")});
        } else {
            EXPECT_EQ(abertos, QStringList{c.dialogo});
            EXPECT_TRUE(dialogs.Texts().isEmpty());
        }
        if (c.dialogo == QLatin1String("TF_Inutilizacao_eDoc")) { EXPECT_EQ(tipo, c.tipo); }
        // The warning from the manifests case would otherwise still be listed in the next case,
        // which expects no text at all.
        dialogs.ClearCalls();
    }
}

// After a send the pallet voucher of a note with pallets is previewed in its four copies; a note
// without pallets shows nothing.
TEST_F(TelaEDoc, ThePalletVoucherOfANoteIsPreviewedInItsFourCopies) {
    // Only note 2 gets a voucher, so note 1 serves as the case where no preview may open.
    Sql("INSERT INTO VELDA_VEN.VALE_PALLET (ID_NOTA_FISCAL, NOME_CLIENTE, NOME_TRANSPORTADORA, QUANTIDADE_PALLET) "
        "VALUES (2, 'SUPERMERCADO BOA COMPRA LTDA', 'TRANSPORTES RAPIDO LTDA', 12)");
    conexao->commit();
    QStringList textos;
    int previas = 0;
    dialogs.OnEveryModal(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
        ++previas;
        // The report is generated again from the preview's own viewer, and its texts are collected
        // page by page, so the contents are checked and not just that a window opened.
        const report::Document d = static_cast<TF_Preview&>(f).Viewer()->GetReport()->Generate();
        for (int p = 0; p < d.PageCount(); ++p) textos << d.PageTexts(p);
        return ui::mrOk;
    });
    tela->imprimirValePallet(1);
    EXPECT_EQ(previas, 0);
    tela->imprimirValePallet(2);
    ASSERT_EQ(previas, 1);
    QStringList vias;
    for (const QString& t : textos)
        if (t.contains(QStringLiteral("º Via: "))) vias << t;
    EXPECT_EQ(vias, (QStringList{"1º Via: Cliente", "2º Via: Cliente", "1º Via: Transportadora", "2º Via: Transportadora"}));
    // QStringList::count() matches whole entries, so the client, the carrier and the quantity 12
    // must each stand as a text of their own once per copy.
    EXPECT_EQ(textos.count(QStringLiteral("SUPERMERCADO BOA COMPRA LTDA")), 4);
    EXPECT_EQ(textos.count(QStringLiteral("TRANSPORTES RAPIDO LTDA")), 4);
    EXPECT_EQ(textos.count(QStringLiteral("12")), 4);
}

// A click on the NF-e's access key under the grid offers "Copiar Chave Acesso", which puts the key on
// the clipboard; leaving the menu copies nothing.
TEST_F(TelaEDoc, ClickingTheAccessKeyOffersToCopyIt) {
    const QString chave = Chave("55", "1", QStringLiteral("000000002"));
    QString mostrada, copiada, semEscolha;
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        mostrada = t.DBText4->Caption();
        // A known text is put on the clipboard first; finding it again after the menu was closed
        // proves that nothing was copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        dialogs.ClosePopup();
        EXPECT_TRUE(ui::testing::UserClick(*t.DBText4));
        semEscolha = QGuiApplication::clipboard()->text();
        dialogs.ChoosePopupItem(QStringLiteral("Copiar Chave Acesso"));
        EXPECT_TRUE(ui::testing::UserClick(*t.DBText4));
        copiada = QGuiApplication::clipboard()->text();
        return ui::mrOk;
    });
    tela->gerenciarNFe(2);
    EXPECT_EQ(mostrada, chave);
    EXPECT_EQ(semEscolha, QStringLiteral("antes"));
    EXPECT_EQ(copiada, chave);
    // Two menus are expected, one for each click, including the one that was closed without a
    // choice.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::PopupMenu).size(), 2u);
}
