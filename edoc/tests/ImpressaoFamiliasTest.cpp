// "Imprime" and "Preview" of the other families and of a received document: MDF-e on the printer or
// as joined PDFs with the refused manifests named; NFS-e on the printer, as local PDFs and in preview
// with the conference report; a failed NF-e print said in red; the received NF-e or CT-e of the
// incoming-note screen printed, previewed or its XML exported; the NF-e's access key copied.

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "edoc/tests/ImpressaoTeste.h"
#include "edoc/tests/MDFeTeste.h"
#include "platform/edocs/tests/NFeAutorizadaTeste.h"
#include "platform/ui/DBCtrls.h"

// ---------------------------------------------------------------- MDF-e

class ImpressaoMDFe : public MDFeTeste {
  protected:
    void SetUp() override {
        MDFeTeste::SetUp();
        RelogioLocal = [] { return kAgora; };
        abridorAnterior = DefineAbridorArquivo([this](const QString& arquivo) {
            QFile f(arquivo);
            abertos << QFileInfo(arquivo).fileName();
            abertoEhPdf << (f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-");
            return true;
        });
    }
    void TearDown() override {
        tela.reset();
        RelogioLocal = nullptr;
        DefineAbridorArquivo(abridorAnterior);
        MDFeTeste::TearDown();
    }
    // Manifest 21 (55) authorised, 22 (56) typed in the normal mode; the user ticks them and clicks.
    void Clica(const QList<int>& linhas, ui::SpeedButton* TF_eDoc::*botao) {
        Autorizado(21, 55);
        NaAbaMDFe({21, 22}, [&](TF_eDoc& t) {
            for (int l : {0, 1}) Marca(t, l, linhas.contains(l) ? 1 : 0);
            manager.LimpaRequisicoes();
            EXPECT_TRUE(ui::testing::UserClick(*(t.*botao)));
            log = Log(t);
            if (!log.isEmpty()) ultimaCor = t.RichProgresso->LineAttributes(int(log.size()) - 1).Color;
        });
    }
    TAbridorArquivo abridorAnterior;
    ui::TColor ultimaCor = ui::clBlack;
    QStringList abertos, log;
    QList<bool> abertoEhPdf;
};

// The authorised manifest goes to the manager's printer; the typed one is named.
TEST_F(ImpressaoMDFe, PrintSendsTheAnsweredManifestAndNamesTheTypedOne) {
    Clica({0, 1}, &TF_eDoc::btnImprime);
    const auto pedidos = Pedidos("/ManagerAPIWeb/mdfe/imprime");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_NE(pedidos[0].target.find("ChaveNota=" + ChaveMDFe(55).toStdString() +
                                     "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0"),
              std::string::npos)
        << pedidos[0].target;
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral(
                  "Os Documentos 56 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                  "Denegados!\r\nOS outros Documentos Selecionados foram impressos!"));
}

// The preview opens the joined PDF of the answered manifests after the two-line warning; with only the
// typed one ticked, the warning names it and nothing is opened.
TEST_F(ImpressaoMDFe, PreviewOpensTheJoinedPdfOfTheAnsweredManifests) {
    Clica({0, 1}, &TF_eDoc::btnPreview);
    const auto pedidos = Pedidos("/ManagerAPIWeb/mdfe/imprime");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_NE(pedidos[0].target.find("ChaveNota=" + ChaveMDFe(55).toStdString() + "&Url=1"),
              std::string::npos);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("MDFe10032026093000.pdf")});
    EXPECT_EQ(abertoEhPdf, QList<bool>{true});
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_TRUE(dialogs.LastMessage()->text.endsWith(
        QStringLiteral("OS outros Documentos Selecionados foram impressos!")));

    abertos.clear();
    dialogs.ClearCalls();
    Clica({1}, &TF_eDoc::btnPreview);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral(
                  "Os Documentos 56 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                  "Denegados!"));
}

// The manager's own failure stops the preview and is said in red.
TEST_F(ImpressaoMDFe, AManagerExceptionStopsThePreviewInRed) {
    manager.RespondeCaminho("/ManagerAPIWeb/mdfe/imprime",
                            "EXCEPTION|Falha ao gerar o DAMDFE|MDFe nao encontrado");
    Clica({0}, &TF_eDoc::btnPreview);
    EXPECT_TRUE(abertos.isEmpty());
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QStringLiteral("Falha ao gerar o DAMDFE"))) << log.last().toStdString();
    EXPECT_EQ(ultimaCor, ui::clRed);
}

// ---------------------------------------------------------------- NFS-e

class ImpressaoNFSe : public Impressao {
  protected:
    // An NFS-e numbered like its id, series A1, listed for the NFS-e tab under key 20.
    void NotaServico(int id, const QString& situacao) {
        NotaRomaneio(id, situacao);
        Sql(QStringLiteral(
                "UPDATE VELDA_NFE.NOTA_FISCAL SET ESPECIE = 'NFSE', SERIE = 'A1' WHERE ID_NOTA_FISCAL = %1")
                .arg(id));
        conexao->commit();
    }
    void NaAbaNFSe(const QList<int>& ids, const QList<int>& marcadas, ui::SpeedButton* TF_eDoc::*botao) {
        manager.SetVencimentoCertificado("nfse", "30/12/2026 23:59:59");
        LimpaClausulaIn(20);
        for (int id : ids) InsereClausulaIn(20, id);
        conexao->commit();
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            auto& t = static_cast<TF_eDoc&>(f);
            for (t.Q_NFSe.First(); !t.Q_NFSe.Eof(); t.Q_NFSe.Next()) {
                t.Q_NFSe.Edit();
                t.Q_NFSe.FieldByName("SEL")->SetAsInteger(
                    marcadas.contains(t.Q_NFSe.FieldByName("ID_NOTA_FISCAL")->AsInteger()));
                t.Q_NFSe.Post();
            }
            manager.LimpaRequisicoes();
            EXPECT_TRUE(ui::testing::UserClick(*(t.*botao)));
            log = t.RichProgresso->Lines().List();
            return ui::mrOk;
        });
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarNFSe(20);
    }
};

// On a printer: the city, RPS number and series go with the key, after the taxable-unit switch.
TEST_F(ImpressaoNFSe, PrintSendsTheRpsToThePrinter) {
    NotaServico(31, "A");
    NaAbaNFSe({31}, {31}, &TF_eDoc::btnImprime);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_NE(pedidos[0].target.find("ImprimirUnidadeTributada="), std::string::npos);
    EXPECT_EQ(pedidos[1].path, "/ManagerAPIWeb/nfse/imprime");
    EXPECT_NE(pedidos[1].target.find(
                  "NomeCidade=CAMPO%20GRANDE&NumRPS=31&SerieRPS=A1&ChaveNota=" + ChaveNota(31).toStdString() +
                  "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0"),
              std::string::npos)
        << pedidos[1].target;
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Documentos impressos na impressora padrão!"));
}

// Printed here: the PDF is fetched under the note's number and the joined "Danfe" file printed.
TEST_F(ImpressaoNFSe, LocalPdfModeFetchesThePdfUnderTheNotesNumber) {
    Parametro("IMPRIME_DOCUMENTO_PDF", 1);
    NotaServico(31, "A");
    NaAbaNFSe({31}, {31}, &TF_eDoc::btnImprime);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_NE(pedidos[1].target.find("SerieRPS=A1&ChaveNota=" + ChaveNota(31).toStdString() + "&url=1"),
              std::string::npos);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(QFileInfo(impressos[0]).fileName(), QStringLiteral("Danfe10032026093000.pdf"));
    EXPECT_TRUE(QFileInfo::exists(tela->GetNomeDiretorioTemp() + QStringLiteral("31.pdf")));
}

// The preview opens the authorised note's PDF and shows the typed one in the NFS-e conference report.
TEST_F(ImpressaoNFSe, PreviewOpensThePdfAndShowsTheTypedNoteForConference) {
    NotaServico(31, "A");
    NotaServico(32, "D");
    Conferencia(32, "CLIENTE SERVICOS LTDA");
    NaAbaNFSe({31, 32}, {31, 32}, &TF_eDoc::btnPreview);
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos.value(0)).fileName(), QStringLiteral("Danfe10032026093000.pdf"));
    EXPECT_EQ(previas, QStringList{QStringLiteral("RelatorioNFSe")});
    EXPECT_TRUE(textosPrevia.contains(QStringLiteral("CLIENTE SERVICOS LTDA")));
    EXPECT_TRUE(log.contains(QStringLiteral("Realizando download da NFS-e 31 ...")));
    EXPECT_FALSE(log.contains(QStringLiteral("Realizando download da NFS-e 32 ...")));
}

// ---------------------------------------------------------------- a failed NF-e print

// The print that got no reply says so in red, and nothing claims to be printed.
TEST_F(Impressao, AFailedNFePrintIsSaidInRed) {
    NotaRomaneio(11, "A");
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        Marca(t, {11});
        // The manager went away after the screen opened: the connection is refused.
        manager.Stop();
        EXPECT_TRUE(ui::testing::UserClick(*t.btnImprime));
        log = t.RichProgresso->Lines().List();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(log.size()) - 1).Color, ui::clRed);
    });
    ASSERT_FALSE(log.isEmpty());
    for (const auto& m : dialogs.Texts())
        EXPECT_NE(m, QStringLiteral("Documentos impressos na impressora padrão!"));
}

// ---------------------------------------------------------------- the received document

struct CasoRecebido {
    const char* nome;
    const char* especie;
    const char* botao;        // "Imprime", "Preview" or "Exporta"
    const char* caminho;      // the request of the manager, none for the export
    const char* consulta;     // what follows the key in it
    const char* aberto;       // the joined file opened, or empty
    const char* mensagem;     // the information shown, or empty
    const char* ultimaLinha;  // the log's last line
};

class ImpressaoRecebido : public Impressao, public ::testing::WithParamInterface<CasoRecebido> {
  protected:
    static void SetUpTestSuite() { emissor = new nfeteste::EmissorTeste(); }
    static void TearDownTestSuite() {
        delete emissor;
        emissor = nullptr;
    }
    // The received note, authorised through the converter, signer and authority once per program; the
    // manager keeps it, so its print link serves that note's own DANFE.
    static QString ChaveRecebida() { return nfeteste::ChaveNFe(50); }
    static const QString& XmlRecebida() {
        static const QString xml =
            emissor->Autoriza(nfeteste::NotaNumerada(50, 1, {nfeteste::Item{nfeteste::ImpostosPadrao()}}));
        return xml;
    }
    void SetUp() override {
        Impressao::SetUp();
        Nota(50, "A", ChaveRecebida());
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                "ID_NOTA_FISCAL, "
                "NOTA_ENTRADA, IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE) VALUES (60, 1, 50, 4455, 1, '%1', '%2')")
                .arg(QString::fromLatin1(GetParam().especie), ChaveRecebida()));
        conexao->commit();
        ASSERT_TRUE(XmlRecebida().contains("<protNFe"));
        EdocManagerServer::Documento d;
        d.campos = {{"chave", ChaveRecebida()}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"xml", XmlRecebida()}};
        manager.AdicionaDocumento("nfe", d);
    }
    static nfeteste::EmissorTeste* emissor;
    // The incoming-note screen opens the manager on the received note; the user clicks the button.
    void Clica(const QString& botao) {
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        tela->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
        dialogs.OnModal("TF_eDoc", [&](ui::Form&) {
            manager.LimpaRequisicoes();
            ui::SpeedButton* b = botao == QLatin1String("Imprime")   ? tela->btnImprime
                                 : botao == QLatin1String("Preview") ? tela->btnPreview
                                                                     : tela->btnExporta;
            EXPECT_TRUE(ui::testing::UserClick(*b));
            log = tela->RichProgresso->Lines().List();
            return ui::mrOk;
        });
        tela->gerenciarNFe(50);
    }
};

nfeteste::EmissorTeste* ImpressaoRecebido::emissor = nullptr;

TEST_P(ImpressaoRecebido, TheReceivedDocumentIsPrintedPreviewedOrExported) {
    const CasoRecebido& c = GetParam();
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("recebida.xml"));
    if (QLatin1String(c.botao) == QLatin1String("Exporta")) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES ('%1', "
                "'NFe%1', '<nfeProc>recebida</nfeProc>')")
                .arg(ChaveRecebida()));
        conexao->commit();
        dialogs.AnswerFile(destino);
    }
    if (QString::fromLatin1(c.nome).contains(QLatin1String("Exception")))
        manager.RespondeCaminho(QString::fromLatin1(c.caminho), "EXCEPTION|Documento nao encontrado|");
    Clica(QString::fromLatin1(c.botao));
    if (*c.caminho) {
        std::vector<EdocManagerServer::Requisicao> pedidos;
        for (const auto& r : manager.Requisicoes())
            if (r.path == c.caminho) pedidos.push_back(r);
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_NE(pedidos[0].target.find("ChaveNota=" + ChaveRecebida().toStdString() + c.consulta),
                  std::string::npos)
            << pedidos[0].target;
    }
    EXPECT_EQ(abertos.isEmpty() ? QString() : QFileInfo(abertos[0]).fileName(),
              QString::fromLatin1(c.aberto));
    if (*c.mensagem) {
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.mensagem));
    }
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), QString::fromUtf8(c.ultimaLinha));
    if (QLatin1String(c.botao) == QLatin1String("Exporta") &&
        QString::fromLatin1(c.nome).contains(QLatin1String("Saved"))) {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("<nfeProc>recebida</nfeProc>"));
        const auto salvar = dialogs.CallsOf(ui::DialogKind::SaveFile);
        ASSERT_EQ(salvar.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImpressaoRecebido,
    ::testing::Values(CasoRecebido{"PreviewOfAnNFe", "NFE", "Preview", "/ManagerAPIWeb/nfe/imprime",
                                   "&url=1&ModoImpressao=PDF", "Danfe10032026093000.pdf", "",
                                   "Donwload realizado com sucesso, abrindo arquivo ..."},
                      CasoRecebido{"PreviewOfACTe", "CTE", "Preview", "/ManagerAPIWeb/cte/imprime", "&url=1",
                                   "Dactes10032026093000.pdf", "",
                                   "Donwload realizado com sucesso, abrindo arquivo ..."},
                      CasoRecebido{"PrintOfACTe", "CTE", "Imprime", "/ManagerAPIWeb/cte/imprime",
                                   "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1", "",
                                   "Documento impresso na impressora padrão!",
                                   "Realizando download da CT-e 4455 ..."},
                      CasoRecebido{"ExceptionOfAnNFePreview", "NFE", "Preview", "/ManagerAPIWeb/nfe/imprime",
                                   "&url=1", "", "", "EXCEPTION|Documento nao encontrado|"},
                      CasoRecebido{"ExportSavedWhereChosen", "NFE", "Exporta", "", "", "", "",
                                   "Documento eletrônico salvo na pasta selecionada..."}),
    [](const auto& info) { return std::string(info.param.nome); });

// Without the authority's XML the export says it is not there yet.
TEST_F(Impressao, TheReceivedXmlNotThereYetIsSaidInRed) {
    Nota(50, "A", ChaveNota(50));
    Sql(QStringLiteral(
            "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
            "NOTA_ENTRADA, IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE) VALUES (60, 1, 50, 4455, 1, 'NFE', '%1')")
            .arg(ChaveNota(50)));
    conexao->commit();
    tela = std::make_unique<TF_eDoc>(nullptr);
    tela->TempoLimiteManagerMs = 2000;
    tela->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
    dialogs.OnModal("TF_eDoc", [&](ui::Form&) {
        EXPECT_TRUE(ui::testing::UserClick(*tela->btnExporta));
        EXPECT_EQ(
            tela->RichProgresso->Lines().List(),
            QStringList{QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz...")});
        EXPECT_EQ(tela->RichProgresso->LineAttributes(0).Color, ui::clRed);
        return ui::mrOk;
    });
    tela->gerenciarNFe(50);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::SaveFile).empty());
}

// ---------------------------------------------------------------- CT-e preview

class ImpressaoCTePdf : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        RelogioLocal = [] { return kAgora; };
        abridorAnterior = DefineAbridorArquivo([this](const QString& arquivo) {
            abertos << QFileInfo(arquivo).fileName();
            return true;
        });
        dialogs.OnEveryModal(QStringLiteral("TF_Preview"), [this](ui::Form& f) {
            previas << static_cast<TF_Preview&>(f).Viewer()->GetReport()->Name;
            return ui::mrOk;
        });
    }
    void TearDown() override {
        tela.reset();
        RelogioLocal = nullptr;
        DefineAbridorArquivo(abridorAnterior);
        CTeTeste::TearDown();
    }
    TAbridorArquivo abridorAnterior;
    QStringList abertos, previas;
};

// The authorised CT-e and the one issued in mode 5 come from the manager, joined as "Dactes"; the typed
// one of the normal mode goes to the conference DACTE.
TEST_F(ImpressaoCTePdf, ThePreviewFetchesAnsweredAndModeFiveCTe) {
    CTe(5, 5, "4.00");
    CTe(6, 6, "4.00");
    CTe(7, 7, "4.00");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 5");
    Sql("UPDATE VELDA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 6");
    conexao->commit();
    NaAbaCTe({5, 6, 7}, [&](TF_eDoc& t) {
        for (int l : {0, 1, 2}) Marca(t, l, 1);
        manager.LimpaRequisicoes();
        EXPECT_TRUE(ui::testing::UserClick(*t.btnPreview));
    });
    QStringList chaves;
    for (const auto& r : Pedidos("/ManagerAPIWeb/cte/imprime")) {
        EXPECT_NE(r.target.find("&url=1"), std::string::npos) << r.target;
        chaves << QString::fromStdString(r.query.find("ChaveNota")->second);
    }
    EXPECT_EQ(chaves, (QStringList{ChaveCTe(5), ChaveCTe(6)}));
    EXPECT_EQ(abertos, QStringList{QStringLiteral("Dactes10032026093000.pdf")});
    EXPECT_EQ(previas, QStringList{QStringLiteral("DacteConferencia")});
}

// ---------------------------------------------------------------- the access key

// A click on the NF-e's key offers to copy it; the copy puts it on the clipboard.
TEST_F(Impressao, TheNotesAccessKeyIsCopiedFromItsPopUpMenu) {
    NotaRomaneio(11, "A");
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    tela = std::make_unique<TF_eDoc>(nullptr);
    tela->TempoLimiteManagerMs = 2000;
    dialogs.OnModal("TF_eDoc", [&](ui::Form&) {
        dialogs.ChoosePopupItem(QStringLiteral("Copiar Chave Acesso"));
        EXPECT_TRUE(ui::testing::UserClick(*tela->DBText4));
        return ui::mrOk;
    });
    tela->gerenciarNFe(11);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ChaveNota(11));
}
