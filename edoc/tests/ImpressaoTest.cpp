// "Imprime" and "Preview" of the e-Doc manager on the notes of a loading list: the manager prints the
// authorised notes (or hands their PDFs, joined here), typed notes are refused or go to the conference
// report, and the preview opens the PDFs and shows the conference report.

#include "edoc/tests/ImpressaoTeste.h"

// Nothing ticked: the warning, and nothing goes to the manager.
TEST_F(Impressao, AnEmptySelectionIsRefused) {
    NotaRomaneio(11, "A");
    for (auto botao : {&TF_eDoc::btnImprime, &TF_eDoc::btnPreview}) {
        dialogs.ClearCalls();
        Clica({}, botao);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        for (const auto& r : manager.Requisicoes()) EXPECT_EQ(r.path.find("/imprime"), std::string::npos);
    }
}

// Authorised notes go to the chosen printer, the taxable-unit switch first; a typed note is named.
TEST_F(Impressao, AuthorisedNotesGoToThePrinterAndATypedOneIsNamed) {
    NotaRomaneio(11, "A");
    NotaRomaneio(12, "A");
    NotaRomaneio(13, "D");
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        t.CheckUtilizaImpressaoEdoc->SetChecked(true);
        t.ComboBoxImpressoras->SetItemIndex(1);
        Marca(t, {11, 12, 13});
        manager.LimpaRequisicoes();
        EXPECT_TRUE(ui::testing::UserClick(*t.btnImprime));
    });
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_NE(pedidos[0].target.find("ImprimirUnidadeTributada=0"), std::string::npos);
    for (int i : {1, 2}) {
        EXPECT_EQ(pedidos[i].path, "/ManagerAPIWeb/nfe/imprime");
        EXPECT_EQ(Consulta(pedidos[i], "ChaveNota"), ChaveNota(10 + i));
        EXPECT_EQ(Consulta(pedidos[i], "ModoImpressao"), QStringLiteral("Impressora"));
        EXPECT_EQ(Consulta(pedidos[i], "Url"), QStringLiteral("0"));
        EXPECT_NE(pedidos[i].target.find("Impressora=Laser%20Faturamento"), std::string::npos) << pedidos[i].target;
    }
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Os Documentos 13 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                             "Denegados!\r\nOS outros Documentos Selecionados foram impressos!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
}

TEST_F(Impressao, EveryNoteSentGivesTheInformation) {
    NotaRomaneio(11, "A");
    NotaRomaneio(12, "A");
    Clica({11, 12}, &TF_eDoc::btnImprime);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Documentos impressos na impressora padrão!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    // Without a chosen printer the manager chooses.
    for (const auto& r : Pedidos())
        if (r.path == "/ManagerAPIWeb/nfe/imprime") { EXPECT_EQ(Consulta(r, "Impressora"), QString()); }
}

// Local PDF printing: the PDFs of the answered notes are fetched in list order, joined as "Danfe" +
// ddmmyyyyhhmmss + ".pdf" and printed here; a typed note is named as refused.
TEST_F(Impressao, LocalPdfModeJoinsThePdfsAndNamesTheTypedNote) {
    Parametro("IMPRIME_DOCUMENTO_PDF", 1);
    NotaRomaneio(11, "A");
    NotaRomaneio(12, "A");
    NotaRomaneio(13, "D");
    Clica({11, 12, 13}, &TF_eDoc::btnImprime);
    QStringList chaves;
    for (const auto& r : Pedidos())
        if (r.path == "/ManagerAPIWeb/nfe/imprime") {
            EXPECT_EQ(Consulta(r, "url"), QStringLiteral("1"));
            EXPECT_EQ(Consulta(r, "ModoImpressao"), QStringLiteral("PDF"));
            chaves << Consulta(r, "ChaveNota");
        }
    EXPECT_EQ(chaves, (QStringList{ChaveNota(11), ChaveNota(12)}));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(QFileInfo(impressos[0]).fileName(), QStringLiteral("Danfe10032026093000.pdf"));
    QFile f(impressos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(QStringLiteral("Os Documentos 13 não serão impressos")));
    EXPECT_TRUE(dialogs.LastMessage()->text.endsWith(QStringLiteral("OS outros Documentos Selecionados foram impressos!")));
}

// Only typed notes in local-PDF mode: nothing prints and the warning names them.
TEST_F(Impressao, LocalPdfModeWithOnlyTypedNotesPrintsNothing) {
    Parametro("IMPRIME_DOCUMENTO_PDF", 1);
    NotaRomaneio(13, "D");
    NotaRomaneio(14, "D");
    Clica({13, 14}, &TF_eDoc::btnImprime);
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(relatoriosImpressos.isEmpty());
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Os Documentos 13, 14 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                             "Denegados!"));
}

// With the cancelled stamp a cancelled note is printed as the conference report titled
// "Documento", " ", "Cancelado" instead of asking the manager.
TEST_F(Impressao, ACancelledNoteWithTheStampPrintsTheCancelledReport) {
    Parametro("NFE_TARJA_CANCELADA", 1);
    NotaRomaneio(14, "C");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 14");
    Conferencia(14, "SUPERMERCADO BOA COMPRA LTDA");
    Clica({14}, &TF_eDoc::btnImprime);
    for (const auto& r : Pedidos()) EXPECT_NE(r.path, "/ManagerAPIWeb/nfe/imprime");
    EXPECT_EQ(relatoriosImpressos, QStringList{QStringLiteral("Relatorio")});
    EXPECT_TRUE(textosImpressos.contains(QStringLiteral("Documento")));
    EXPECT_TRUE(textosImpressos.contains(QStringLiteral("Cancelado")));
    EXPECT_FALSE(textosImpressos.contains(QStringLiteral("Conferência")));
    EXPECT_TRUE(textosImpressos.contains(QStringLiteral("SUPERMERCADO BOA COMPRA LTDA")));
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Documentos impressos na impressora padrão!"));
}

// Every cancelled note of the selection prints its cancelled report, in the selection's order, also when an
// authorised note comes last; the authorised ones go to the manager.
TEST_F(Impressao, EveryCancelledNoteOfTheSelectionPrintsItsCancelledReportInOrder) {
    Parametro("NFE_TARJA_CANCELADA", 1);
    NotaRomaneio(11, "A");
    NotaRomaneio(14, "C");
    NotaRomaneio(15, "C");
    NotaRomaneio(16, "A");
    Conferencia(14, "SUPERMERCADO BOA COMPRA LTDA");
    Conferencia(15, "ACOUGUE DO ZE");
    QList<QStringList> porRelatorio;
    ImpressorRelatorioEDoc = [&](report::Report& r) {
        relatoriosImpressos << r.Name;
        porRelatorio << TextosDe(r.Generate());
    };
    Clica({11, 14, 15, 16}, &TF_eDoc::btnImprime);
    QStringList chaves;
    for (const auto& r : Pedidos())
        if (r.path == "/ManagerAPIWeb/nfe/imprime") chaves << Consulta(r, "ChaveNota");
    EXPECT_EQ(chaves, (QStringList{ChaveNota(11), ChaveNota(16)}));
    ASSERT_EQ(relatoriosImpressos, (QStringList{"Relatorio", "Relatorio"}));
    const QList<QPair<QString, QString>> esperados = {{"SUPERMERCADO BOA COMPRA LTDA", "ACOUGUE DO ZE"},
                                                      {"ACOUGUE DO ZE", "SUPERMERCADO BOA COMPRA LTDA"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(porRelatorio[i].contains("Cancelado")) << i;
        EXPECT_FALSE(porRelatorio[i].contains(QStringLiteral("Conferência"))) << i;
        EXPECT_TRUE(porRelatorio[i].contains(esperados[i].first)) << i;
        EXPECT_FALSE(porRelatorio[i].contains(esperados[i].second)) << i;
    }
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Documentos impressos na impressora padrão!"));
}

// Preview: the PDFs of the answered notes are fetched and opened joined; the typed note appears in the
// conference report titled "Documento", "para", "Conferência".
TEST_F(Impressao, PreviewOpensThePdfsAndShowsTypedNotesForConference) {
    NotaRomaneio(11, "A");
    NotaRomaneio(13, "D");
    Conferencia(13, "ACOUGUE BOI GORDO LTDA");
    Clica({11, 13}, &TF_eDoc::btnPreview);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), QStringLiteral("Danfe10032026093000.pdf"));
    EXPECT_EQ(abertoEhPdf, QList<bool>{true});
    EXPECT_EQ(previas, QStringList{QStringLiteral("Relatorio")});
    for (const char* t : {"Documento", "para", "Conferência", "ACOUGUE BOI GORDO LTDA", "PICANHA BOVINA"})
        EXPECT_TRUE(textosPrevia.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(documentosPrevia.front().PageImage(0, 96).save(ui::testing::OutputDir() + QStringLiteral("/Relatorio.png")));
    EXPECT_TRUE(log.contains(QStringLiteral("Buscando documentos eletrônicos...")));
    EXPECT_TRUE(log.contains(QStringLiteral("Realizando download da NF-e 11 ...")));
    EXPECT_TRUE(log.contains(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...")));
}

// The conference report shows the note's own ICMS and ICMS-ST, their FCP parts taken off.
TEST_F(Impressao, TheConferenceShowsTheIcmsWithoutItsFcpParts) {
    NotaRomaneio(13, "D");
    Conferencia(13, "ACOUGUE BOI GORDO LTDA");
    Sql("UPDATE VELDA_NFE.VW_NFE2 SET VALOR_ICMS = 180, VALOR_FCP = 30, VALOR_ICMS_ST = 50, VALOR_FCP_ST = 10 "
        "WHERE ID_NOTA = 13");
    conexao->commit();
    Clica({13}, &TF_eDoc::btnPreview);
    ASSERT_EQ(previas, QStringList{QStringLiteral("Relatorio")});
    EXPECT_TRUE(textosPrevia.contains(QStringLiteral("150,00"))) << textosPrevia.join('|').toStdString();
    EXPECT_TRUE(textosPrevia.contains(QStringLiteral("40,00")));
    EXPECT_FALSE(textosPrevia.contains(QStringLiteral("180,00")));
    EXPECT_FALSE(textosPrevia.contains(QStringLiteral("50,00")));
}

// A cancelled last note without the stamp stops the conference report with the warning.
TEST_F(Impressao, ACancelledLastNoteWithoutTheStampIsNotShown) {
    NotaRomaneio(13, "D");
    NotaRomaneio(14, "C");
    Conferencia(13, "ACOUGUE BOI GORDO LTDA");
    Conferencia(14, "ACOUGUE BOI GORDO LTDA");
    Clica({13, 14}, &TF_eDoc::btnPreview);
    EXPECT_TRUE(previas.isEmpty());
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
}

// A reply that is no http(s) address, or an address that serves no PDF, is never opened, and no file
// is kept.
TEST_F(Impressao, WhatIsNotAFetchedPdfIsNeverOpened) {
    NotaRomaneio(11, "A");
    for (const QString& resposta : {QStringLiteral("file:///etc/passwd"), manager.BaseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/status")}) {
        manager.RespondeCaminho("/ManagerAPIWeb/nfe/imprime", resposta);
        abertos.clear();
        Clica({11}, &TF_eDoc::btnPreview);
        EXPECT_TRUE(abertos.isEmpty()) << resposta.toStdString();
        tela.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(TF_eDoc(nullptr).GetNomeDiretorioTemp() + ChaveNota(11) + QStringLiteral(".pdf")));
}
