// The cargo manifest of a loading list invoiced on the demo installation, taken as a clerk takes it. Through
// the document manager: list 5030 of company 1 (its own fleet's carrier makes the manifest at invoicing)
// invoiced, its NF-e sent and authorised, then its manifest, made whole at invoicing (key with its check
// digit, issuer, the list's vehicle and driver, the note's key, totals), sent from the manager's MDF-e tab,
// authorised, its DAMDFE printed on the manager's printer (read by pdftotext and zbarimg) and closed. Through
// the fiscal components: the SP company's manifest 19500 sent, its XML kept and its DAMDFE printed from it;
// a manifest without its traction vehicle or driver refused before anything is sent; the typed note 19503
// of list 19502 sent with its key, and a malformed key refused with what is wrong with it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "core/U_Arquivos.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "edoc/tests/EstradaNFeTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/edocs/ConversorNFe.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/rtl/Espera.h"
#include "platform/services/SefazServer.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// What a reader takes of a printed DAMDFE: its text and the bar codes of its page.
struct Impresso {
    QString texto;
    QString codigos;
};

Impresso LeImpresso(const QString& pdf, const QString& pasta) {
    Impresso r;
    r.texto = estrada::Executa("pdftotext", {"-layout", pdf, "-"}).simplified();
    const QString base = QDir(pasta).filePath("damdfe");
    QProcess::execute("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, base});
    r.codigos = estrada::Executa("zbarimg", {"--raw", "-q", base + ".png"}).trimmed();
    return r;
}

bool DigitoCerto(const QString& chave) {
    return chave.size() == 44 && QString::number(edocs::DigitoChaveAcesso(chave.left(43))) == chave.right(1);
}

// ---------------------------------------------------------------- the document manager

class EstradaMDFeManager : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        sefaz.Start();
        manager.SetAutoridadeNFe(sefaz.Configuracao());
        PortaDoManager();
        CertificadoDaEmpresa1(pasta.filePath("certificados"));
    }
    void TearDown() override {
        sefaz.Stop();
        EdocDemoTeste::TearDown();
    }
    QString Mdfe(int id, const QString& campo) {
        return conexao->selectValue(QStringLiteral("SELECT %1 FROM VELDA_FIS.MDFE WHERE ID_MDFE = %2").arg(campo).arg(id))
            .toString();
    }
    // The manager screen on the list's notes, those given ticked, the clicks done by acao; its log.
    QStringList NoRomaneio(int romaneio, const QList<int>& marcadas, const std::function<void(TF_eDoc&)>& acao) {
        return estrada::NoGerenciadorDoRomaneio(dialogs, *conexao, romaneio, marcadas, acao);
    }
    // The MDF-e tab on the manifest, as the invoicing screen's "eDoc" opens it (key 16); its log.
    QStringList NaAbaMDFe(int id, const std::function<void(TF_eDoc&)>& acao) {
        return estrada::NaAbaMDFe(dialogs, *conexao, id, acao);
    }
    QTemporaryDir pasta;
    services::SefazServer sefaz;
};

TEST_F(EstradaMDFeManager, TheInvoicedListsManifestIsSentAuthorisedPrintedAndClosed) {
    // Invoicing list 5030 as the invoicing screen does it: the notes, then, the company's own carrier making
    // manifests automatically, the list's manifest.
    const QList<int> notas = estrada::Fatura(*conexao, 5030);
    ASSERT_EQ(notas.size(), 1);
    ASSERT_EQ(conexao->selectValue("SELECT NVL(T.GERA_MDFE_AUTOMATICO, 0) FROM VELDA_VEN.TRANSPORTADORA T JOIN "
                                   "VELDA_FIS.EMPRESA E ON E.CGC = T.CGC WHERE E.CODIGO_EMPRESA = 1 "
                                   "ORDER BY T.SEQUENCIAL_TRANSPORTADORA")
                  .toInt(),
              1);
    conexao->execute("BEGIN VELDA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(5030, 1); END;");
    conexao->commit();
    const int id = conexao->selectValue("SELECT ID_MDFE FROM VELDA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 5030").toInt();
    ASSERT_GT(id, 0);

    // The manifest as the invoicing leaves it: typed, closed for sending, whole.
    const QString chave = Mdfe(id, "CHAVE_ACESSO");
    EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "D");
    EXPECT_EQ(Mdfe(id, "SITUACAO_FECHAMENTO"), "F");
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(DigitoCerto(chave)) << chave.toStdString();
    EXPECT_EQ(Mdfe(id, "CHAVE_ACESSO_DIGITO"), chave.right(1));
    EXPECT_EQ(chave.left(2), "50");                  // Mato Grosso do Sul
    EXPECT_EQ(chave.mid(6, 14), "11222333000181");  // the company's CNPJ
    EXPECT_EQ(chave.mid(20, 2), "58");
    EXPECT_EQ(chave.mid(25, 9).toInt(), Mdfe(id, "NUMERO_MDFE").toInt());
    EXPECT_EQ(chave.mid(34, 1), "1");  // normal emission
    EXPECT_EQ(Mdfe(id, "EMITENTE_CNPJ"), "11222333000181");
    EXPECT_EQ(Mdfe(id, "EMITENTE_RAZAO_SOCIAL"), "Frigorifico Demonstracao Ltda");
    EXPECT_EQ(Mdfe(id, "EMITENTE_UF"), "MS");
    EXPECT_EQ(Mdfe(id, "EMITENTE_UF_CODIGO_IBGE"), "50");
    EXPECT_EQ(Mdfe(id, "EMITENTE_MUNICIPIO_CODIGO"), "5002704");
    EXPECT_EQ(Mdfe(id, "FORMA_EMISSAO"), "1");
    EXPECT_EQ(Mdfe(id, "TIPO_EMITENTE"), "2");  // carrying its own goods: the carrier bills no transport
    EXPECT_EQ(Mdfe(id, "MODELO_CODIGO_DOCUMENTO"), "58");
    EXPECT_EQ(Mdfe(id, "UF_CARREGAMENTO_INICIAL"), "MS");
    EXPECT_FALSE(Mdfe(id, "UF_DESCARREGAMENTO_FINAL").isEmpty());
    EXPECT_EQ(Mdfe(id, "TOTAL_QUANTIDADE_NFE"), "1");
    EXPECT_EQ(Mdfe(id, "TO_CHAR(TOTAL_VALOR_MERCADORIA_TRANSP, 'FM9990.00')"), "348.90");  // the note's total
    EXPECT_GT(Mdfe(id, "TOTAL_PESO_BRUTO_CARGA").toDouble(), 0);
    // The list's closing: vehicle 1 (ABC1D23, MS) and driver 10, Joao da Silva.
    EXPECT_EQ(Mdfe(id, "VEICULO1_CODIGO"), "1");
    EXPECT_EQ(conexao->selectValue(QStringLiteral("SELECT PLACA || '|' || UF FROM VELDA_FIS.MDFE_VEICULO WHERE ID_MDFE = "
                                                  "%1 AND ORDEM = 1").arg(id))
                  .toString(),
              "ABC1D23|MS");
    EXPECT_EQ(conexao->selectValue(QStringLiteral("SELECT NOME || '|' || CPF FROM VELDA_FIS.MDFE_MOTORISTA WHERE "
                                                  "ID_MDFE = %1").arg(id))
                  .toString(),
              "JOAO DA SILVA|11144477735");
    const QString chaveNota =
        conexao->selectValue(QStringLiteral("SELECT CHAVE_ACESSO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                                 .arg(notas[0]))
            .toString();
    EXPECT_EQ(conexao->selectValue(QStringLiteral("SELECT CHAVE_ACESSO FROM VELDA_FIS.MDFE_DOCUMENTO WHERE ID_MDFE = %1 "
                                                  "AND MODELO_TIPO = 3").arg(id))
                  .toString(),
              chaveNota);

    // The note first: the manifest waits for it.
    const QStringList envioNota =
        NoRomaneio(5030, notas, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    ASSERT_EQ(conexao->selectValue(QStringLiteral("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                                       .arg(notas[0]))
                  .toString(),
              "A")
        << envioNota.join('\n').toStdString();

    // Sent from the MDF-e tab, authorised, printed on the manager's printer.
    const QString saida = pasta.filePath("saida");
    SaidaImpressao impressao(saida);
    const QStringList envio = NaAbaMDFe(id, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnImprime);
    });
    ASSERT_EQ(Mdfe(id, "SITUACAO_MDFE"), "A") << envio.join('\n').toStdString();
    EXPECT_FALSE(Mdfe(id, "NUMERO_PROTOCOLO").isEmpty());
    EXPECT_TRUE(Mdfe(id, "ARQUIVO_MDFE").contains("MDFe" + chave));
    EXPECT_EQ(Mdfe(id, "CASE WHEN DATA_AUTORIZACAO >= DATA_EMISSAO THEN 1 ELSE 0 END"), "1");
    const QStringList impressos = QDir(saida).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(impressos, QStringList{"DAMDFE_" + chave + ".pdf"}) << dialogs.Texts().join('|').toStdString();
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");
    const Impresso damdfe = LeImpresso(QDir(saida).filePath(impressos[0]), pasta.path());
    EXPECT_TRUE(damdfe.texto.contains("DAMDFE")) << damdfe.texto.toStdString();
    EXPECT_TRUE(damdfe.texto.contains(estrada::Grupos(chave))) << damdfe.texto.toStdString();
    EXPECT_TRUE(damdfe.texto.contains("MDF-e " + Mdfe(id, "NUMERO_MDFE"))) << damdfe.texto.toStdString();
    // The manager keeps the whole manifest it authorised: its DAMDFE names the vehicle and the driver.
    EXPECT_TRUE(damdfe.texto.contains("ABC1D23")) << damdfe.texto.toStdString();
    EXPECT_TRUE(damdfe.texto.contains("JOAO DA SILVA")) << damdfe.texto.toStdString();
    EXPECT_EQ(damdfe.codigos, chave);

    // Closed at the end of the trip.
    dialogs.ClearCalls();
    const QStringList encerramento = NaAbaMDFe(id, [&](TF_eDoc& t) {
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnEncerra);
    });
    EXPECT_EQ(dialogs.Texts().value(0), "Deseja realmente Encerrar esta(s) MDFe(s)?");
    EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "E") << encerramento.join('\n').toStdString();
    EXPECT_FALSE(Mdfe(id, "NUMERO_PROTOCOLO_ENCERRAMENTO").isEmpty());
    EXPECT_EQ(Mdfe(id, "CASE WHEN DATA_ENCERRAMENTO >= DATA_EMISSAO THEN 1 ELSE 0 END"), "1");
}

// ---------------------------------------------------------------- the fiscal components

class EstradaMDFeNativo : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        impressorasAnteriores = TF_eDoc_Nativo::ImpressorasInstaladas;
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList{"Laser Expedicao"}; };
        esperaAnterior = rtl::SubstituiEspera([](int) {});
        sefaz.Start();
        QDir(pastas.Host()).mkpath("xml");
        // The components' ini files as corvana-edoc-manager writes them: the authorised documents kept in xml/.
        const QString xml = pastas.NoHost("xml") + "/";
        PastasTeste::Escreve(pastas.NoHost("nfeConfig.ini"),
                             (sefaz.Configuracao() + "[NFe]\r\nDiretorioXmlDestinatario=" + xml + "\r\n").toUtf8());
        PastasTeste::Escreve(pastas.NoHost("cteConfig.ini"),
                             (sefaz.Configuracao() + "[CTe]\r\nDiretorioXmlTomadorServico=" + xml + "\r\n").toUtf8());
        PastasTeste::Escreve(pastas.NoHost("mdfeConfig.ini"),
                             (sefaz.Configuracao() + "[MDFe]\r\nDiretorioXmlDestinatario=" + xml + "\r\n").toUtf8());
        const QString senha =
            conexao->selectValue("SELECT SENHA_CERTIFICADO FROM VELDA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 14").toString();
        QString cnpj = conexao->selectValue("SELECT CGC FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 14").toString();
        cnpj.remove(QRegularExpression("[^0-9]"));
        const QDateTime agora = conexao->selectValue("SELECT SYSDATE FROM DUAL").toDateTime();
        edocs::GeraCertificadoPkcs12(pastas.NoHost("certificado14.pfx"), senha, agora.addDays(30),
                                     "EMPRESA DEMONSTRACAO LTDA:" + cnpj);
        hostdb::Binds b{{"PORTA", manager.Porta()}, {"CAMINHO", pastas.NoHost("certificado14.pfx")}};
        conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA, CAMINHO_CERTIFICADO = :CAMINHO "
                         "WHERE CODIGO_EMPRESA = 14",
                         b);
        conexao->commit();
    }
    void TearDown() override {
        tela.reset();
        LimpaParametrosEDoc();
        TF_eDoc_Nativo::ImpressorasInstaladas = impressorasAnteriores;
        rtl::SubstituiEspera(esperaAnterior);
        sefaz.Stop();
        EdocDemoTeste::TearDown();
    }
    QString Mdfe(int id, const QString& campo) {
        return conexao->selectValue(QStringLiteral("SELECT %1 FROM VELDA_FIS.MDFE WHERE ID_MDFE = %2").arg(campo).arg(id))
            .toString();
    }
    TF_eDoc_Nativo& Cria() {
        tela.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 14)));
        EXPECT_NE(tela, nullptr);
        tela->TempoLimiteManagerMs = 5000;
        tela->spdMDFe.TempoLimiteMs = 5000;
        tela->spdNFe.TempoLimiteMs = 5000;
        return *tela;
    }
    // The screen shown modally through `abre`, `acao` run on it; its log.
    QStringList Mostrada(const std::function<void(TF_eDoc_Nativo&)>& abre,
                         const std::function<void(TF_eDoc_Nativo&)>& acao) {
        TF_eDoc_Nativo& t = Cria();
        QStringList log;
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
            mostrada = true;
            acao(t);
            log = t.RichProgresso->Lines().List();
            return ui::mrOk;
        });
        abre(t);
        EXPECT_TRUE(mostrada);
        return log;
    }
    // The MDF-e tab on the demo's manifests 19500 to 19505 with those given ticked; its log.
    QStringList NaAbaMDFe(const QList<int>& marcados, const std::function<void(TF_eDoc_Nativo&)>& acao) {
        LimpaClausulaIn(16);
        for (int id = 19500; id <= 19505; ++id) InsereClausulaIn(16, id);
        conexao->commit();
        return Mostrada([](TF_eDoc_Nativo& t) { t.gerenciarMDFe(); },
                        [&](TF_eDoc_Nativo& t) {
                            Marca(t, marcados);
                            t.spdMDFe.LimpaChamadas();
                            acao(t);
                        });
    }
    // The user ticks the manifests given in the grid and unticks the others.
    static void Marca(TF_eDoc_Nativo& t, const QList<int>& marcados) {
        for (int i = 0; i < t.cxGridDBTVMDFe->ViewData.RecordCount(); ++i) {
            ui::GridViewRecord linha = t.cxGridDBTVMDFe->ViewData.Records(i);
            const int id = linha.Values(t.cxGridDBTVMDFe->GetColumnByFieldName("ID_MDFE")->Index()).toInt();
            linha.SetValues(0, marcados.contains(id) ? 1 : 0);
        }
    }
    // The loading list's notes with those given ticked; its log.
    QStringList NoRomaneio(int romaneio, const QList<int>& marcadas, const std::function<void(TF_eDoc_Nativo&)>& acao) {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, romaneio);
        conexao->commit();
        return Mostrada([](TF_eDoc_Nativo& t) { t.gerenciarRomaneio(); },
                        [&](TF_eDoc_Nativo& t) {
                            for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
                                t.Q_Romaneio.Edit();
                                t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                                    marcadas.contains(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()) ? 1 : 0);
                                t.Q_Romaneio.Post();
                            }
                            acao(t);
                        });
    }
    static int Chamadas(const edocs::TspdComponenteConfiguravel& c, const QString& operacao) {
        int n = 0;
        for (const auto& ch : c.Chamadas()) n += ch.operacao == operacao ? 1 : 0;
        return n;
    }
    PastasTeste pastas;
    services::SefazServer sefaz;
    std::unique_ptr<TF_eDoc_Nativo> tela;
    std::function<QStringList()> impressorasAnteriores;
    rtl::FuncaoEspera esperaAnterior;
};

TEST_F(EstradaMDFeNativo, TheSentManifestKeepsItsXmlAndPrintsItsDamdfeFromIt) {
    const QString chave = Mdfe(19500, "CHAVE_ACESSO");
    ASSERT_TRUE(DigitoCerto(chave)) << chave.toStdString();
    QTemporaryDir saida;
    ASSERT_TRUE(saida.isValid());
    SaidaImpressao impressao(saida.filePath("impressora"));
    int impressoes = 0;
    const QStringList log = NaAbaMDFe({19500}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserClick(*t.btnEnvia);
        // The list comes back with every manifest ticked: the clerk keeps the one sent.
        Marca(t, {19500});
        ui::testing::UserSelectItem(*t.cmbImpressoras, 0);
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnImprime);
        impressoes = Chamadas(t.spdMDFe, "ImprimirMDFe");
    });
    ASSERT_EQ(Mdfe(19500, "SITUACAO_MDFE"), "A") << log.join('\n').toStdString();
    EXPECT_FALSE(log.join('\n').contains("XML do MDF-e não informado.")) << log.join('\n').toStdString();
    // The authorised manifest as the component left it: the manifest sent with the authority's protocol.
    const QString xml = Mdfe(19500, "ARQUIVO_MDFE");
    EXPECT_TRUE(xml.contains("Id=\"MDFe" + chave + "\"")) << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains("<protMDFe")) << xml.right(300).toStdString();
    EXPECT_TRUE(xml.contains("<nProt>" + Mdfe(19500, "NUMERO_PROTOCOLO") + "</nProt>"));

    EXPECT_EQ(impressoes, 1);
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");
    const QStringList impressos = QDir(saida.filePath("impressora")).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(impressos, QStringList{"DAMDFE_" + chave + ".pdf"});
    const Impresso damdfe = LeImpresso(QDir(saida.filePath("impressora")).filePath(impressos[0]), saida.path());
    EXPECT_TRUE(damdfe.texto.contains(estrada::Grupos(chave))) << damdfe.texto.toStdString();
    EXPECT_TRUE(damdfe.texto.contains("MDF-e 19500")) << damdfe.texto.toStdString();
    EXPECT_TRUE(damdfe.texto.contains("FPD1A23")) << damdfe.texto.toStdString();
    EXPECT_TRUE(damdfe.texto.contains("CARLOS PEREIRA")) << damdfe.texto.toStdString();
    EXPECT_EQ(damdfe.codigos, chave);
}

TEST_F(EstradaMDFeNativo, AManifestWithoutItsTractionVehicleOrDriverIsRefusedBeforeSending) {
    const struct {
        const char* nome;
        bool semVeiculo, semCondutor;
        const char* falta;
    } casos[] = {
        {"no vehicle", true, false, "MDFe 19500: falta o veículo de tração (placa)"},
        {"no driver", false, true, "MDFe 19500: falta o condutor (nome e CPF)"},
        {"neither", true, true, "MDFe 19500: falta o veículo de tração (placa) e o condutor (nome e CPF)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.semVeiculo) conexao->execute("DELETE FROM VELDA_FIS.MDFE_VEICULO WHERE ID_MDFE = 19500");
        if (c.semCondutor) conexao->execute("DELETE FROM VELDA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 19500");
        conexao->commit();
        dialogs.ClearCalls();
        int enviados = -1;
        NaAbaMDFe({19500}, [&](TF_eDoc_Nativo& t) {
            ui::testing::UserClick(*t.btnEnvia);
            enviados = Chamadas(t.spdMDFe, "EnviarMDFeSincrono");
        });
        EXPECT_EQ(enviados, 0);
        const QString esperado = QStringLiteral(
                                     "Atenção! Não é permitido enviar MDFe sem o veículo de tração e o condutor!\r") +
                                 QString::fromUtf8(c.falta) +
                                 QStringLiteral("\rInforme-os no fechamento do romaneio antes de enviar.");
        EXPECT_TRUE(dialogs.Texts().contains(esperado)) << dialogs.Texts().join('|').toStdString();
        EXPECT_EQ(Mdfe(19500, "SITUACAO_MDFE"), "D");
        EXPECT_EQ(Mdfe(19500, "USUARIO_TRANSMISSAO"), "");
        EXPECT_EQ(Mdfe(19500, "ARQUIVO_TX2"), "");
        // Put back for the next case.
        conexao->execute("DELETE FROM VELDA_FIS.MDFE_VEICULO WHERE ID_MDFE = 19500");
        conexao->execute("DELETE FROM VELDA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 19500");
        conexao->execute("INSERT INTO VELDA_FIS.MDFE_VEICULO (ID_MDFE, ORDEM, PLACA, TARA, CAPACIDADE_KG, CAPACIDADE_M3, "
                         "OUTRO_PROPRIETARIO, TIPO_RODADO, TIPO_CARROCERIA, UF) VALUES (19500, 1, 'FPD1A23', 8000, 30000, "
                         "90, 0, '03', '02', 'SP')");
        conexao->execute("INSERT INTO VELDA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (19500, "
                         "19500, 'CARLOS PEREIRA', '52998224725')");
        conexao->commit();
    }
}

TEST_F(EstradaMDFeNativo, AWellFormedKeyGoesAndAMalformedOneSaysWhatIsWrongWithIt) {
    // Note 19503 holds manifest 19505 back; its key is well formed.
    const QString chave = conexao->selectValue("SELECT CHAVE_ACESSO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 19503")
                              .toString();
    ASSERT_TRUE(DigitoCerto(chave)) << chave.toStdString();
    const QStringList envio = NoRomaneio(19502, {19503}, [](TF_eDoc_Nativo& t) { ui::testing::UserClick(*t.btnEnvia); });
    EXPECT_FALSE(envio.join('\n').contains("não foi gerada corretamente")) << envio.join('\n').toStdString();
    EXPECT_EQ(conexao->selectValue("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 19503").toString(),
              "A")
        << envio.join('\n').toStdString();

    // A key whose check digit is wrong: the note is left as the send leaves it, the message says why.
    const QString errada = chave.left(43) + QString::number((chave.right(1).toInt() + 1) % 10);
    hostdb::Binds b{{"CHAVE", errada}};
    conexao->execute("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = :CHAVE, NUMERO_PROTOCOLO = NULL, "
                     "ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 19503",
                     b);
    conexao->commit();
    const QStringList recusa = NoRomaneio(19502, {19503}, [](TF_eDoc_Nativo& t) { ui::testing::UserClick(*t.btnEnvia); });
    const QString texto = recusa.join('\n') + '\n' + dialogs.Texts().join('\n');
    EXPECT_TRUE(texto.contains("Atenção! A Chave de acesso não foi gerada corretamente!")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("O dígito verificador da chave %1 é %2; o correto é %3.")
                                   .arg(errada, errada.right(1), chave.right(1))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("\"Resolve\"")) << texto.toStdString();
    EXPECT_EQ(conexao->selectValue("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 19503").toString(),
              "P");
}

}  // namespace
