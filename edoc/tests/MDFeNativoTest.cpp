// The MDF-e road of the component back end: the MDF-e tab opened by the factory's screen for a company
// that issues without the document manager, each ticked MDF-e sent on its own to the tax authority's
// stand-in under one batch number, the results written back, the recipients mailed on the mail
// stand-in, the resolve, the emission mode, the cancellation and closing events, the mail resend and
// the DAMDFE preview.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/MDFeTX2Esperado.h"
#include "edoc/tests/NFeNativoTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"
#include "platform/services/SefazServer.h"
#include "platform/services/SmtpServer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

namespace {

const QString kSenhaCertificado = QStringLiteral("senha-certificado-mdfe");
const QString kSenhaEmail = QStringLiteral("senha-smtp-mdfe");
const QString kJustificativa = QStringLiteral("Viagem cancelada pelo cliente");

QString Cabecalho(const std::string& dados, const QString& nome) {
    const QString texto = QString::fromUtf8(dados.c_str());
    const QRegularExpression re("^" + nome + ": (.*)$", QRegularExpression::MultilineOption);
    QString valor = re.match(texto).captured(1).trimmed();
    const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    const auto m = palavra.match(valor);
    if (m.hasMatch()) valor = QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
    return valor;
}

QList<QPair<QString, QByteArray>> Anexos(const std::string& dados) {
    QList<QPair<QString, QByteArray>> r;
    const QString texto = QString::fromUtf8(dados.c_str());
    const QRegularExpression parte(QStringLiteral(
        "Content-Disposition: attachment; filename=\"([^\"]*)\"\r\n\r\n([A-Za-z0-9+/=\r\n]*)"));
    for (auto it = parte.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        QString b64 = m.captured(2);
        b64.remove(QRegularExpression(QStringLiteral("\\s")));
        r << qMakePair(m.captured(1), QByteArray::fromBase64(b64.toLatin1()));
    }
    return r;
}

}  // namespace

class MDFeNativo : public MDFeTeste {
  protected:
    void SetUp() override {
        MDFeTeste::SetUp();
        impressoras_ = TF_eDoc_Nativo::ImpressorasInstaladas;
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList(); };
        abridor_ = AbridorArquivo;
        AbridorArquivo = [this](const QString& arquivo) { abertos << arquivo; };
        relogio_ = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 45, 7)); };
        sefaz.Start();
        // The authority receives the fixture's manifests, issued at 09:30 of 10/03/2026, on their day, and
        // holds as authorised the NF-e they carry.
        sefaz.DefineRelogio([] { return RecebimentoNaAutoridade(); });
        for (QString chave = QStringLiteral("0");;) {
            chave = Valor(QStringLiteral("SELECT MIN(C) FROM (SELECT CHAVE_ACESSO C FROM VELDA_FIS.MDFE_DOCUMENTO UNION "
                                         "SELECT CHAVE_ACESSO FROM VELDA_NFE.NOTA_FISCAL) WHERE C > '%1'")
                              .arg(chave))
                        .toString();
            if (chave.isEmpty()) break;
            if (chave.mid(20, 2) == QLatin1String("55")) sefaz.DefineNFe(chave, {});
        }
        smtp.Start();
        QDir(pastas.Host()).mkpath("xmlmdfe");
        edocs::GeraCertificadoPkcs12(pastas.NoHost("certificado.pfx"), kSenhaCertificado,
                                     QDateTime(QDate(2030, 6, 30), QTime(23, 59, 59)));
        Sql(QStringLiteral(
                "UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = '%1', "
                "SENHA_CERTIFICADO = '%2', SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %3, "
                "EMAIL_REMETENTE = 'mdfe@frigorifico.com.br', SENHA_EMAIL = '%4' WHERE CODIGO_EMPRESA = 1")
                .arg(pastas.NoHost("certificado.pfx"), kSenhaCertificado)
                .arg(smtp.Porta())
                .arg(kSenhaEmail));
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MS', 'MATO GROSSO DO SUL', "
            "'-04:00')");
        // The issuer and the carried note's recipient have invoicing addresses; the issuer one of
        // another kind as well.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (71, 'ATACADO "
            "DESTINO', "
            "'33444555000166')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
            "(1, 60, "
            "'fiscal@frigoteste.example', 'FA')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
            "(2, 60, "
            "'compras@frigoteste.example', 'CO')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
            "(3, 71, "
            "'nfe@atacado.example', 'FA')");
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 71 WHERE ID_NOTA_FISCAL = 500");
        // Manifest 22 carries another loading list; manifest 23 (number 57) is listed too.
        Sql("UPDATE VELDA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 801 WHERE ID_MDFE = 22");
        Manifesto(23, 57, "TAC", 0, 0, 1, 0);
        Sql("INSERT INTO VELDA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (3, 23, "
            "'MARIA SOUZA', "
            "'98765432100')");
        conexao->commit();
        for (const char* arquivo : {"nfeConfig.ini", "cteConfig.ini"})
            PastasTeste::Escreve(pastas.NoHost(arquivo),
                                 (sefaz.Configuracao()).toUtf8());
        PastasTeste::Escreve(pastas.NoHost("mdfeConfig.ini"),
                             (sefaz.Configuracao() +
                              "[MDFe]\r\nDiretorioXmlDestinatario=" + PastaXml() + "\r\n")
                                 .toUtf8());
    }
    void TearDown() override {
        nativa.reset();
        LimpaParametrosEDoc();
        TF_eDoc_Nativo::ImpressorasInstaladas = impressoras_;
        AbridorArquivo = abridor_;
        RelogioLocal = relogio_;
        smtp.Stop();
        sefaz.Stop();
        MDFeTeste::TearDown();
    }
    QString PastaXml() const { return pastas.NoHost("xmlmdfe") + "/"; }

    // A note of a loading list in that situation and emission form.
    void NotaRomaneio(int id, int romaneio, const char* situacao, int forma) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, "
                "NUMERO_DOCUMENTO, SERIE, ESPECIE, FORMA_EMISSAO) VALUES (%1, 1, '%2', %1, '1', 'NFE', %3)")
                .arg(id)
                .arg(QString::fromLatin1(situacao))
                .arg(forma));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %1, %1, %2)")
                .arg(id)
                .arg(romaneio));
        conexao->commit();
    }

    void Situacao(int id, const char* situacao, const QString& xml = QString()) {
        Sql(QStringLiteral(
                "UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = '%1', NUMERO_PROTOCOLO = '15826000000%2', "
                "ARQUIVO_MDFE = '%3' WHERE ID_MDFE = %2")
                .arg(QString::fromLatin1(situacao))
                .arg(id)
                .arg(xml));
        conexao->commit();
    }

    // The MDF-e tab on the manifests listed (key 16); the handler runs while it shows.
    void NaAba(const QList<int>& ids, const std::function<void(TF_eDoc_Nativo&)>& acao) {
        LimpaClausulaIn(16);
        for (int id : ids) InsereClausulaIn(16, id);
        conexao->commit();
        mostrada = false;
        if (acao)
            dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
                mostrada = true;
                auto& t = static_cast<TF_eDoc_Nativo&>(f);
                t.spdMDFe.TempoLimiteMs = 2000;
                t.spdMDFe.LimpaChamadas();
                acao(t);
                EXPECT_TRUE(t.RenderToPng(NomePngNativo()));
                return ui::mrOk;
            });
        nativa.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
        ASSERT_NE(nativa, nullptr);
        nativa->TempoLimiteManagerMs = 2000;
        nativa->gerenciarMDFe();
    }
    static QList<QStringList> Chamadas(const edocs::TspdComponenteConfiguravel& c, const QString& op) {
        return ChamadasComponente(c, op);
    }
    static QString Texto(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    PastasTeste pastas;
    services::SefazServer sefaz;
    services::SmtpServer smtp;
    std::unique_ptr<TF_eDoc_Nativo> nativa;
    bool mostrada = false;
    QStringList abertos;

  private:
    std::function<QStringList()> impressoras_;
    std::function<void(const QString&)> abridor_;
    std::function<QDateTime()> relogio_;
};

TEST_F(MDFeNativo, TheTabOpensAloneWithItsButtonsAndAnEmptyListShowsNoScreen) {
    NaAba({}, {});
    EXPECT_EQ(dialogs.Texts(), QStringList{"Nenhum documento eletrônico (Próprio) a ser gerenciado"});
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(t.TabSheetMDFe->TabVisible());
        for (ui::TabSheet* a : {t.TabSheetCTe, t.TabSheetNFSe, t.TabSheetOrdemCompra, t.TabSheetRomaneio,
                                t.TabSheetNFe, t.TabSheetViagem})
            EXPECT_FALSE(a->TabVisible());
        for (ui::Control* b :
             std::initializer_list<ui::Control*>{t.Panel4, t.btnEncerra, t.btnPreview, t.btnExporta})
            EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
        for (ui::Control* b :
             std::initializer_list<ui::Control*>{t.btnInserirCondutor, t.btnComprovante, t.btnInutiliza,
                                                 t.btnDocumentos, t.btnTermoCompromisso, t.BtnCertificados})
            EXPECT_FALSE(b->Visible()) << b->Name().toStdString();
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DAMDFE");
        EXPECT_EQ(t.LblDanfeDacte->Left(), 350);
        EXPECT_EQ(t.btnPreview->Left(), 350);
        EXPECT_EQ(t.btnImprime->Left(), 350 + t.btnPreview->Width() + 5);
        EXPECT_EQ(t.comboModo->Items(), (QStringList{"Normal", "Contingência"}));
        EXPECT_EQ(t.comboModo->ItemIndex(), 0);
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_EQ(t.lblAmbiente->Caption(), "Homologação");
    });
    EXPECT_TRUE(mostrada);
}

// Two of three ticked: sent in the grid's order, each in its own request under one batch number; 55
// authorised with its XML stored and mailed to the invoicing addresses, 56 rejected and left in
// processing with a red line.
TEST_F(MDFeNativo, TheTickedManifestsAreSentOneByOneUnderOneBatchAndWrittenBack) {
    sefaz.DefineMDFe(ChaveMDFe(56),
                     {"611", "Rejeicao: Chave de acesso invalida", "", "2026-03-10T09:31:00-04:00"});
    NaAba({21, 22, 23}, [&](TF_eDoc_Nativo& t) {
        Marca(t, 2, 0);
        ui::testing::UserClick(*t.btnEnvia);
        const auto tx2 = Chamadas(t.spdMDFe, "ConverterTx2ParaXml");
        ASSERT_EQ(tx2.size(), 2);
        QStringList esperado{"Formato=tx2"};
        esperado << Manifesto21(false);
        EXPECT_TRUE(MesmasLinhas(tx2[0][0].split(kCrLf), esperado));
        EXPECT_EQ(tx2[0][0], esperado.join(kCrLf));
        EXPECT_TRUE(tx2[1][0].contains("nMDF_10=56"));
        for (const auto& c : tx2) EXPECT_TRUE(c[0].contains("\r\nidLote=1\r\n"));
        EXPECT_EQ(Chamadas(t.spdMDFe, "AssinarMDFe").size(), 2);
        EXPECT_EQ(Chamadas(t.spdMDFe, "EnviarMDFeSincrono").size(), 2);
        const QStringList log = Log(t);
        EXPECT_EQ(log.value(0), "Montando lote de envio MDFe...");
        EXPECT_TRUE(log.contains("MDFe 55 adicionado ao lote."));
        EXPECT_GT(log.indexOf("MDFe 56 adicionado ao lote."), log.indexOf("MDFe 55 adicionado ao lote."));
        EXPECT_FALSE(log.contains("MDFe 57 adicionado ao lote."));
        bool vermelha = false;
        for (const QString& l : LinhasNaCor(t, ui::clRed)) vermelha |= l.contains("Chave de acesso invalida");
        EXPECT_TRUE(vermelha) << log.join('\n').toStdString();
        // The mails after the send log nothing.
        EXPECT_FALSE(log.contains("Configurando envio de email..."));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('\n').toStdString();
    });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
    EXPECT_EQ(CampoMDFe(21, "NUMERO_PROTOCOLO").toString(), "135260000001234");
    EXPECT_EQ(CampoMDFe(21, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(),
              "10/03/2026 09:31:00");
    EXPECT_EQ(CampoMDFe(21, "USUARIO_TRANSMISSAO").toString(), "FATURISTA");
    const QString autorizado = Texto(PastaXml() + ChaveMDFe(55) + "-mdfe.xml");
    ASSERT_FALSE(autorizado.isEmpty());
    EXPECT_EQ(CampoMDFe(21, "ARQUIVO_MDFE").toString(), autorizado);
    EXPECT_EQ(CampoMDFe(22, "SITUACAO_MDFE").toString(), "P");
    EXPECT_TRUE(CampoMDFe(22, "ARQUIVO_MDFE").isNull());
    EXPECT_EQ(CampoMDFe(23, "SITUACAO_MDFE").toString(), "D");

    const auto mails = smtp.Mensagens();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].destinatarios, std::vector<std::string>{"fiscal@frigoteste.example"});
    EXPECT_EQ(mails[1].destinatarios, std::vector<std::string>{"nfe@atacado.example"});
    for (const auto& m : mails) {
        EXPECT_EQ(Cabecalho(m.dados, "Subject"), "Envio de Manifesto Eletrônico de Documentos Fiscais");
        EXPECT_EQ(m.dados.find(kSenhaEmail.toStdString()), std::string::npos);
        const auto anexos = Anexos(m.dados);
        ASSERT_EQ(anexos.size(), 2);
        EXPECT_EQ(anexos[0].first, ChaveMDFe(55) + ".xml");
        EXPECT_EQ(QString::fromUtf8(anexos[0].second), autorizado);
        EXPECT_EQ(anexos[1].first, ChaveMDFe(55) + ".pdf");
        EXPECT_TRUE(anexos[1].second.startsWith("%PDF"));
    }
}

// Without the authorised file the manifest is authorised with no XML stored.
TEST_F(MDFeNativo, AnAuthorisedManifestWithoutItsFileKeepsNoXml) {
    PastasTeste::Escreve(pastas.NoHost("mdfeConfig.ini"),
                         (sefaz.Configuracao()).toUtf8());
    NaAba({21}, [&](TF_eDoc_Nativo& t) { ui::testing::UserClick(*t.btnEnvia); });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
    EXPECT_TRUE(CampoMDFe(21, "ARQUIVO_MDFE").isNull());
}

// The second ticked manifest's loading list still has a typed normal note: nothing goes out. A typed
// note of the contingency form does not block.
TEST_F(MDFeNativo, ANoteNotSettledOnAnyTickedLoadingListStopsTheSend) {
    NotaRomaneio(601, 800, "D", 2);
    NotaRomaneio(602, 801, "D", 1);
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_TRUE(Chamadas(t.spdMDFe, "ConverterTx2ParaXml").isEmpty());
    });
    EXPECT_EQ(dialogs.Texts(),
              QStringList{
                  "Atenção! Não foi possível transmitir MDFe: Documento 56\rPossui nota(s) em que a situação "
                  "não está Autorizada, Cancelada ou Contingência."});
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "D");
    EXPECT_EQ(CampoMDFe(22, "SITUACAO_MDFE").toString(), "D");

    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 602");
    conexao->commit();
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) { ui::testing::UserClick(*t.btnEnvia); });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
    EXPECT_EQ(CampoMDFe(22, "SITUACAO_MDFE").toString(), "A");
}

// "Contingência" switches the component and the next send writes the form, moment and reason; the
// resolve refuses to run; without FS-DA the choice is refused.
TEST_F(MDFeNativo, TheContingencyModeGoesToTheComponentAndToTheNextSend) {
    // The contingency moment is the current instant on the clock of the issuer's state (MS, -04:00): taken
    // between the two readings of the clock around the clerk's choice and send, to the second it keeps.
    const QDateTime antes = QDateTime::fromSecsSinceEpoch(rtl::AgoraUtc().toSecsSinceEpoch());
    NaAba({21}, [&](TF_eDoc_Nativo& t) {
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*t.comboModo, 1);
        EXPECT_EQ(t.spdMDFe.ModoOperacao, edocs::moContingencia);
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_TRUE(
            dialogs.Texts().contains("Modo de Emissão alterado com sucesso para Contingência CONTINGENCIA\r"
                                     "Informe o Motivo da Contingência."))
            << dialogs.Texts().join('\n').toStdString();
        ui::testing::UserSelectItem(*t.ComboBoxMotivoContingencia, 0);
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(dialogs.Texts().last(), "Atenção! Somente é possível utilizar o Resolve no modo Normal!");
        ui::testing::UserClick(*t.btnEnvia);
        const auto envio = Chamadas(t.spdMDFe, "EnviarMDFeSincrono");
        ASSERT_EQ(envio.size(), 1);
        EXPECT_TRUE(envio[0][0].contains("<tpEmis_15>2</tpEmis_15>")) << envio[0][0].toStdString();
    });
    const QDateTime depois = QDateTime::fromSecsSinceEpoch(rtl::AgoraUtc().toSecsSinceEpoch() + 1);
    EXPECT_EQ(CampoMDFe(21, "FORMA_EMISSAO").toInt(), 2);
    const QString contingencia = CampoMDFe(21, "TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI:SS')").toString();
    const QDateTime lido = QDateTime::fromString(contingencia, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    ASSERT_TRUE(lido.isValid()) << contingencia.toStdString();
    const QDateTime noFuso(lido.date(), lido.time(), QTimeZone(-4 * 3600));
    EXPECT_TRUE(antes <= noFuso && noFuso <= depois)
        << contingencia.toStdString() << " not between " << antes.toOffsetFromUtc(-4 * 3600).toString().toStdString()
        << " and " << depois.toOffsetFromUtc(-4 * 3600).toString().toStdString();
    EXPECT_EQ(CampoMDFe(21, "CONTINGENCIA_JUSTIFICATIVA").toString(), "Falha de comunicação");

    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    dialogs.ClearCalls();
    NaAba({22}, [&](TF_eDoc_Nativo& t) {
        t.spdMDFe.ModoOperacao = edocs::moNormal;
        ui::testing::UserSelectItem(*t.comboModo, 1);
        EXPECT_EQ(t.comboModo->ItemIndex(), 0);
        EXPECT_EQ(t.spdMDFe.ModoOperacao, edocs::moNormal);
    });
    EXPECT_TRUE(dialogs.Texts().contains("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."))
        << dialogs.Texts().join('\n').toStdString();
}

// Resolve: a rejection goes back to typing with the normal form, a closed manifest is written closed
// with its closing's protocol and moment, one still in processing stays with its result line.
TEST_F(MDFeNativo, TheResolveWritesWhatTheAuthorityKnows) {
    Situacao(21, "P");
    Situacao(22, "P");
    Situacao(23, "P");
    Sql("UPDATE VELDA_FIS.MDFE SET FORMA_EMISSAO = 2 WHERE ID_MDFE = 21");
    conexao->commit();
    sefaz.DefineMDFe(ChaveMDFe(55), {"217", "Rejeicao: MDF-e nao consta na base de dados da SEFAZ", "", ""});
    sefaz.DefineMDFe(ChaveMDFe(57), {"105", "Lote em processamento", "", ""});
    // 56 is closed at the authority: its closing event is there, registered at its moment.
    sefaz.DefineRelogio([] { return QDateTime::fromString("2026-03-10T09:40:00-04:00", Qt::ISODate); });
    NaAba({21, 22, 23}, [&](TF_eDoc_Nativo& t) {
        Situacao(22, "A");
        t.spdMDFe.EncerrarMDFe(ChaveMDFe(56), "1", "2026-03-10T09:40:00-04:00", "1", "2026-03-10", "50",
                               "5002704", "-04:00", "");
        Situacao(22, "P");
        ui::testing::UserClick(*t.btnResolve);
        const QStringList log = Log(t);
        EXPECT_TRUE(log.contains("Consultando MDFe ..."));
        bool processamento = false;
        for (const QString& l : LinhasNaCor(t, ui::clRed))
            processamento |= l.contains("Lote em processamento");
        EXPECT_TRUE(processamento) << log.join('\n').toStdString();
    });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "D");
    EXPECT_EQ(CampoMDFe(21, "FORMA_EMISSAO").toInt(), 1);
    EXPECT_EQ(CampoMDFe(22, "SITUACAO_MDFE").toString(), "E");
    EXPECT_EQ(CampoMDFe(22, "NUMERO_PROTOCOLO_ENCERRAMENTO").toString(), "135260000007777");
    EXPECT_EQ(CampoMDFe(22, "TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS')").toString(),
              "10/03/2026 09:40:00");
    EXPECT_EQ(CampoMDFe(22, "USUARIO_ENCERRAMENTO").toString(), "FATURISTA");
    EXPECT_EQ(CampoMDFe(23, "SITUACAO_MDFE").toString(), "P");
}

// The resolve asks the authority's base: manifest 55, sent and authorised but whose answer was never
// written, comes back authorised with its protocol; 56, which never reached the authority, is no MDF-e
// there (217 in red) and goes back to typing.
TEST_F(MDFeNativo, TheResolveAnswersFromWhatTheAuthorityHolds) {
    NaAba({21}, [&](TF_eDoc_Nativo& t) { ui::testing::UserClick(*t.btnEnvia); });
    ASSERT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'P', NUMERO_PROTOCOLO = NULL, DATA_AUTORIZACAO = NULL "
        "WHERE ID_MDFE = 21");
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 22");
    conexao->commit();
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(Chamadas(t.spdMDFe, "ConsultarMDFe"), (QList<QStringList>{{ChaveMDFe(55)}, {ChaveMDFe(56)}}));
        // Each result line in its colour: the authorised one green, the unknown one red with the code and
        // the authority's text.
        const auto linha = [&](ui::TColor cor, const QString& fim) {
            for (const QString& l : LinhasNaCor(t, cor))
                if (l.startsWith("MDFe: ") && l.endsWith(fim)) return true;
            return false;
        };
        EXPECT_TRUE(linha(ui::clGreen, "55 : Resultado: 100  Autorizado o uso do MDF-e"))
            << Log(t).join('\n').toStdString();
        EXPECT_TRUE(linha(ui::clRed, "56 : Resultado: 217  Rejeição: MDF-e não consta na base de dados da SEFAZ"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
    EXPECT_EQ(CampoMDFe(21, "NUMERO_PROTOCOLO").toString(), "135260000001234");
    EXPECT_EQ(CampoMDFe(22, "SITUACAO_MDFE").toString(), "D");
    EXPECT_TRUE(CampoMDFe(22, "NUMERO_PROTOCOLO").isNull());
}

// Cancellation: 135 writes the cancelled state; a manifest not authorised is warned about and the loop
// goes on; a refusal leaves the manifest in processing and cancels none of the rest.
TEST_F(MDFeNativo, TheCancellationEventCancelsAuthorisedManifestsOnly) {
    // The screen dates the event now; the authority registers it on its clock, a minute after the test
    // begins, writing that instant in MS's offset.
    const QDateTime registro = rtl::AgoraLocal().addSecs(60);
    sefaz.DefineRelogio([registro] { return registro; });
    Situacao(21, "A");
    Situacao(22, "D");
    auto cancela = [&](TF_eDoc_Nativo& t) {
        dialogs.OnModal("TF_eDocNFeCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            ui::testing::UserClick(*d.B_Sair);
            return ui::mrNone;
        });
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnCancela);
    };
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        Marca(t, 1, 0);
        cancela(t);
        const auto eventos = Chamadas(t.spdMDFe, "CancelarMDFe");
        ASSERT_EQ(eventos.size(), 1);
        // Now on the clock of the issuer's state (MS), with its offset.
        ASSERT_EQ(eventos[0].size(), 6);
        EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(eventos[0][3], -4 * 3600, "-04:00"))
            << eventos[0][3].toStdString();
        EXPECT_EQ(eventos[0], (QStringList{ChaveMDFe(55), "1582600000021", kJustificativa, eventos[0][3], "1",
                                           "-04:00"}));
    });
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "C");
    EXPECT_EQ(CampoMDFe(21, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), "135260000007777");
    EXPECT_EQ(CampoMDFe(21, "JUSTIFICATIVA_CANCELAMENTO").toString(), kJustificativa);
    EXPECT_EQ(CampoMDFe(21, "USUARIO_CANCELAMENTO").toString(), "FATURISTA");
    EXPECT_EQ(CampoMDFe(21, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')").toString(),
              registro.toOffsetFromUtc(-4 * 3600).toString("dd/MM/yyyy HH:mm:ss"));

    Situacao(21, "A");
    Situacao(22, "A");
    Situacao(23, "A");
    // A closed manifest passes the selection check and is refused on its own.
    Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 21");
    conexao->commit();
    sefaz.DefineCancelamentoMDFe({"218", "Rejeicao: MDF-e ja cancelado", "", "2026-03-10T09:40:00-04:00"});
    dialogs.ClearCalls();
    NaAba({21, 22, 23}, [&](TF_eDoc_Nativo& t) {
        cancela(t);
        EXPECT_EQ(Chamadas(t.spdMDFe, "CancelarMDFe").size(), 1);
        EXPECT_TRUE(LinhasNaCor(t, ui::clRed).contains("Rejeicao: MDF-e ja cancelado"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_TRUE(dialogs.Texts().contains(
        "Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"));
    EXPECT_EQ(CampoMDFe(22, "SITUACAO_MDFE").toString(), "P");
    EXPECT_TRUE(CampoMDFe(22, "NUMERO_PROTOCOLO_CANCELAMENTO").isNull());
    EXPECT_EQ(CampoMDFe(23, "SITUACAO_MDFE").toString(), "A");
}

// Closing: the event with the manifest's data, then the consult answering 132 writes the closed state;
// a closed manifest is warned about; an event reply carrying an exception stops the loop.
TEST_F(MDFeNativo, TheClosingEventAndItsConsultCloseAuthorisedManifests) {
    // The screen dates the event now; the authority registers it on its clock, a minute after the test
    // begins, writing that instant in MS's offset.
    const QDateTime registro = rtl::AgoraLocal().addSecs(60);
    sefaz.DefineRelogio([registro] { return registro; });
    Situacao(21, "E");
    Situacao(22, "A");
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnEncerra);
        const auto eventos = Chamadas(t.spdMDFe, "EncerrarMDFe");
        ASSERT_EQ(eventos.size(), 1);
        // Now and today on the clock of the issuer's state (MS).
        ASSERT_EQ(eventos[0].size(), 9);
        EXPECT_TRUE(rtl::testing::EAgoraNoRelogio(eventos[0][2], -4 * 3600, "-04:00"))
            << eventos[0][2].toStdString();
        EXPECT_EQ(eventos[0], (QStringList{ChaveMDFe(56), "1582600000022", eventos[0][2], "1",
                                           eventos[0][2].left(10), "50", "5002704", "-04:00", ""}));
        EXPECT_EQ(Chamadas(t.spdMDFe, "ConsultarMDFe").size(), 1);
    });
    EXPECT_EQ(dialogs.Texts().value(0), "Deseja realmente Encerrar esta(s) MDFe(s)?");
    EXPECT_TRUE(dialogs.Texts().contains(
        "Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"));
    EXPECT_EQ(CampoMDFe(22, "SITUACAO_MDFE").toString(), "E");
    EXPECT_EQ(CampoMDFe(22, "NUMERO_PROTOCOLO_ENCERRAMENTO").toString(), "135260000007777");
    EXPECT_EQ(CampoMDFe(22, "TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS')").toString(),
              registro.toOffsetFromUtc(-4 * 3600).toString("dd/MM/yyyy HH:mm:ss"));

    Situacao(21, "A");
    Situacao(23, "A");
    sefaz.DefineEncerramentoMDFe({"135", "", "", "", services::SefazServer::Falha::Excecao});
    dialogs.ClearCalls();
    NaAba({21, 23}, [&](TF_eDoc_Nativo& t) {
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnEncerra);
        EXPECT_EQ(Chamadas(t.spdMDFe, "EncerrarMDFe").size(), 1);
        EXPECT_FALSE(LinhasNaCor(t, ui::clRed).isEmpty());
    });
    EXPECT_TRUE(
        dialogs.Texts().contains("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem "
                                 "destacada em vermelho no campo \"Progresso\" !"));
    EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), "A");
    EXPECT_EQ(CampoMDFe(23, "SITUACAO_MDFE").toString(), "A");
}

// The manual resend: a manifest not authorised names it and nothing goes; none ticked asks for one;
// authorised ones are mailed with the log lines.
TEST_F(MDFeNativo, TheMailResendIsForAuthorisedManifestsOnly) {
    const QString xml = "<mdfeProc><MDFe><infMDFe Id=\"MDFe" + ChaveMDFe(55) + "\"/></MDFe></mdfeProc>";
    Situacao(21, "A", xml);
    Situacao(22, "P");
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_EQ(dialogs.Texts().last(),
                  "Para a(s) mdfe(s) 56 selecionada(s) não é permitido envio de email! "
                  "Somente é permitido enviar e-mail de MDFes Autorizadas! ");
        Marca(t, 0, 0);
        Marca(t, 1, 0);
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_EQ(dialogs.Texts().last(), "Atenção! Selecione uma MDFe para prosseguir! ");
        EXPECT_TRUE(smtp.Mensagens().empty());
        Marca(t, 0, 1);
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_TRUE(Log(t).contains("Configurando envio de email..."));
        EXPECT_TRUE(LinhasNaCor(t, ui::clGreen).contains("! MDFe: 55 ! Destinatário :nfe@atacado.example"));
    });
    ASSERT_EQ(smtp.Mensagens().size(), 2u);
    const auto anexos = Anexos(smtp.Mensagens()[0].dados);
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(QString::fromUtf8(anexos[0].second), xml);
}

// DAMDFE: two authorised open one merged PDF; with one typed normal manifest the PDF made is opened
// and the message names the other.
TEST_F(MDFeNativo, ThePreviewMergesTheDamdfeOfTheManifestsThatMayBePrinted) {
    Situacao(21, "A", "<mdfeProc><MDFe><infMDFe Id=\"MDFe" + ChaveMDFe(55) + "\"/></MDFe></mdfeProc>");
    Situacao(22, "A", "<mdfeProc><MDFe><infMDFe Id=\"MDFe" + ChaveMDFe(56) + "\"/></MDFe></mdfeProc>");
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserClick(*t.btnPreview);
        EXPECT_EQ(Chamadas(t.spdMDFe, "ExportarMDFe").size(), 2);
    });
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), "MDFe10032026094507.pdf");
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('\n').toStdString();

    Situacao(22, "D");
    abertos.clear();
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserClick(*t.btnPreview);
        EXPECT_EQ(Chamadas(t.spdMDFe, "ExportarMDFe").size(), 1);
    });
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(dialogs.Texts().last(),
              "Os Documentos 56 não serão impressos pois não se encontram Autorizados, "
              "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
}

// The print: the DAMDFE from the stored XML on the printer chosen in the list; a typed normal manifest
// is named in the warning; none ticked asks for a selection.
TEST_F(MDFeNativo, ThePrintDrawsTheDamdfeOnTheChosenPrinter) {
    const QString xml = "<mdfeProc><MDFe><infMDFe Id=\"MDFe" + ChaveMDFe(55) + "\"/></MDFe></mdfeProc>";
    Situacao(21, "A", xml);
    TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList{"Laser Expedicao", "Matricial"}; };
    NaAba({21, 22}, [&](TF_eDoc_Nativo& t) {
        ui::testing::UserSelectItem(*t.cmbImpressoras, 0);
        ui::testing::UserClick(*t.btnImprime);
        const auto impressos = Chamadas(t.spdMDFe, "ImprimirMDFe");
        ASSERT_EQ(impressos.size(), 1);
        EXPECT_EQ(impressos[0], (QStringList{xml, "", "Laser Expedicao"}));
        EXPECT_EQ(dialogs.Texts().last(),
                  "Os Documentos 56 não serão impressos pois não se encontram Autorizados, "
                  "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        Marca(t, 1, 0);
        ui::testing::UserClick(*t.btnImprime);
        EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");
        Marca(t, 0, 0);
        ui::testing::UserClick(*t.btnImprime);
        EXPECT_EQ(dialogs.Texts().last(), "Nenhum Documento Selecionado para ser Impresso!");
        EXPECT_EQ(Chamadas(t.spdMDFe, "ImprimirMDFe").size(), 2);
    });
}
