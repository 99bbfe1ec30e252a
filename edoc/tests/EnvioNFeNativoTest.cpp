// NF-e sent by the component back end from the loading-list tab: the headerless TX2 batch handed to the
// NF-e component, the receipt polls after the recorded waits, receipt numbers and authorised XML stored,
// each note's result written back with its log line, the EPEC resend, a failed write stopping the
// batch, and the mails of the authorised notes on the mail stand-in.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "edoc/tests/NFeNativoTeste.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/net/Email.h"
#include "platform/ui/StdCtrls.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The notes' own keys (MS, 03/2026, the company's CNPJ, series 1, numbers 1234 and 1235, the number as the
// random code), check digits worked out by hand.
const QString kChave1 = QStringLiteral("50260311222333000181550010000012341000012346");
const QString kChave2 = QStringLiteral("50260311222333000181550010000012351000012351");
const QString kChave3 = QStringLiteral("50260311222333000181550010000012361000012367");

// The key with "4" (EPEC) as its emission form.
// The key of note 1234 issued in EPEC (emission mode 4), its check digit worked out by hand.
QString ChaveEPEC(const QString& chave) {
    Q_UNUSED(chave);
    return QStringLiteral("50260311222333000181550010000012344000012340");
}



// One note's TX2 block: the fixture's view row (issuer and recipient with addresses, one item not taxed,
// no invoice, no carrier), the payment of the note's value, the recipient's invoicing address for the
// component's own mail.
QStringList Bloco(const QString& chave, int numero, int id) {
    Q_UNUSED(id);
    const QString n = QString::number(numero);
    return {"INCLUIR",
            "versao_A02=4.00",
            "ID_A03=NFe" + chave,
            "cUF_B02=50",
            "cNF_B03=" + n.rightJustified(8, '0'),
            "natOp_B04=VENDA",
            "mod_B06=55",
            "serie_B07=1",
            "nNF_B08=" + n,
            "dhEmi_B09=2026-03-10T09:30:00-04:00",
            "tpNF_B11=1",
            "cMunFG_B12=5002704",
            "tpImp_B21=1",
            "tpEmis_B22=" + chave.mid(34, 1),
            "cDV_B23=" + chave.right(1),
            "tpAmb_B24=1",
            "finNFe_B25=1",
            "indFinal_B25a=1",
            "indPres_B25b=9",
            "procEmi_B26=0",
            "verProc_B27=CORVANA",
            "CNPJ_C02=11222333000181",
            "xNome_C03=FRIGORIFICO TESTE",
            "xLgr_C06=RUA UM",
            "nro_C07=1",
            "xBairro_C09=CENTRO",
            "cMun_C10=5002704",
            "xMun_C11=CAMPO GRANDE",
            "UF_C12=MS",
            "CEP_C13=79002000",
            "cPais_C14=1058",
            "xPais_C15=BRASIL",
            "IE_C17=283000001",
            "CRT_C21=3",
            "CNPJ_E02=22333444000181",
            "xNome_E04=SUPERMERCADO BOA COMPRA LTDA",
            "indIEDest_E16a=9",
            "xLgr_E06=AVENIDA DOIS",
            "nro_E07=2",
            "xBairro_E09=JARDIM",
            "cMun_E10=5002704",
            "xMun_E11=CAMPO GRANDE",
            "UF_E12=MS",
            "CEP_E13=79003000",
            "vBC_W03=0",
            "vICMS_W04=0",
            "vICMSDeson_W04a=0.00",
            "vBCST_W05=0",
            "vST_W06=0",
            "vFCPST_W06a=0.00",
            "vFCPSTRet_W06b=0.00",
            "vProd_W07=100.00",
            "vFrete_W08=0",
            "vSeg_W09=0",
            "vDesc_W10=0",
            "vII_W11=0",
            "vIPI_W12=0",
            "vIPIDevol_W12a=0",
            "vPIS_W13=0",
            "vCOFINS_W14=0",
            "vOutro_W15=0",
            "vNF_W16=100.00",
            "vTotTrib_W16a=0",
            "modFrete_X02=9",
            "idDest_B11a=1",
            "vFCP_W04h=0.00",
            "INCLUIRITEM",
            "nItem_H02=1",
            "cProd_I02=1001",
            "cEAN_I03=SEM GTIN",
            "xProd_I04=PICANHA",
            "NCM_I05=02013000",
            "CFOP_I08=5101",
            "uCom_I09=KG",
            "qCom_I10=10.0000",
            "vUnCom_I10a=10.0000000000",
            "vProd_I11=100.00",
            "cEANTrib_I12=SEM GTIN",
            "uTrib_I13=KG",
            "qTrib_I14=10.0000",
            "vUnTrib_I14a=10.0000000000",
            "indTot_I17b=1",
            "orig_N11=0",
            "CST_N12=41",
            "CST_Q06=07",
            "CST_S06=07",
            "SALVARITEM",
            "INCLUIRPARTE=YA",
            "TPAG_YA02=99",
            "VPAG_YA03=100.00",
            "SALVARPARTE=YA",
            "EmailDestinatario=nfe@boacompra.com.br",
            "Assunto=NOTA FISCAL ELETRÔNICA : " + n,
            "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ",
            "AnexaPDF=1",
            "SALVAR"};
}

::testing::AssertionResult MesmasLinhas(const QStringList& obtidas, const QStringList& esperadas) {
    for (qsizetype i = 0; i < std::max(obtidas.size(), esperadas.size()); ++i)
        if (obtidas.value(i, "<fim>") != esperadas.value(i, "<fim>"))
            return ::testing::AssertionFailure()
                   << "linha " << i + 1 << ": \"" << obtidas.value(i, "<fim>").toStdString()
                   << "\" em vez de \"" << esperadas.value(i, "<fim>").toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

// A header of a recorded message, its encoded words decoded.
QString Cabecalho(const std::string& dados, const QString& nome) {
    const QString texto = QString::fromUtf8(dados.c_str());
    const QRegularExpression re("^" + nome + ": (.*)$", QRegularExpression::MultilineOption);
    QString valor = re.match(texto).captured(1).trimmed();
    const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    const auto m = palavra.match(valor);
    if (m.hasMatch()) valor = QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
    return valor;
}

// The attachments of a recorded message: file name and content.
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

class EnvioNFeNativo : public NFeNativoTeste {
  protected:
    void SetUp() override {
        NFeNativoTeste::SetUp();
        // The authority receives the notes on their day.
        sefaz.DefineRelogio([] { return RecebimentoNaAutoridade(); });
        NotaNativa(1, "D", kChave1, 1234);
        NotaNativa(2, "D", kChave2, 1235);
    }
    // "Envia" on the loading list with the notes ticked; then the check runs on the screen.
    void Envia(const QList<int>& ids, const std::function<void(TF_eDoc_Nativo&)>& depois,
               const std::function<void(TF_eDoc_Nativo&)>& antes = {}) {
        NoRomaneio([&](TF_eDoc_Nativo& t) {
            Marca(t, ids);
            if (antes) antes(t);
            t.spdNFe.LimpaChamadas();
            ASSERT_TRUE(ui::testing::UserClick(*t.btnEnvia));
            depois(t);
        });
    }
};

TEST_F(EnvioNFeNativo, TheBatchIsTheNotesTX2OneAfterTheOtherConvertedSignedAndSent) {
    Envia({1, 2}, [&](TF_eDoc_Nativo& t) {
        const auto conversoes = Chamadas(t.spdNFe, "ConverterLoteParaXml");
        ASSERT_EQ(conversoes.size(), 1);
        const QStringList lote = Bloco(kChave1, 1234, 1) + Bloco(kChave2, 1235, 2);
        EXPECT_TRUE(MesmasLinhas(conversoes[0][0].split(kCrLf), lote));
        EXPECT_EQ(conversoes[0][0], lote.join(kCrLf));
        EXPECT_EQ(conversoes[0].mid(1), (QStringList{"lkTXTDataSet", "pl_009", "false"}));
        const auto assinaturas = Chamadas(t.spdNFe, "AssinarNota");
        const auto envios = Chamadas(t.spdNFe, "EnviarNF");
        ASSERT_EQ(assinaturas.size(), 1);
        ASSERT_EQ(envios.size(), 1);
        EXPECT_EQ(envios[0][0], "1");
        EXPECT_TRUE(envios[0][1].contains("<Signature"));
        EXPECT_EQ(envios[0][2], "false");
        const QStringList log = Log(t);
        const QStringList passos{"Montando lote de envio NFe...", "NFe 1234 adicionado ao lote.",
                                 "NFe 1235 adicionado ao lote.",
                                 "Enviando Lote...aguardando retorno da SEFAZ", "Processando retorno..."};
        EXPECT_EQ(log.mid(0, 5), passos) << log.join('\n').toStdString();
        EXPECT_EQ(LogNaCor(t, ui::clGreen), (QStringList{"NFe: 000001234 : Autorizado o uso da NF-e",
                                                         "NFe: 000001235 : Autorizado o uso da NF-e"}));
        EXPECT_TRUE(LogNaCor(t, ui::clRed).isEmpty()) << LogNaCor(t, ui::clRed).join('\n').toStdString();
    });
    // One wait before the first consult; the authority had finished.
    EXPECT_EQ(esperas, QList<int>{5000});
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "A");
        // Each note authorised with a protocol of its own, the authority's next one.
        const QString protocolo = QString::number(135260000001233LL + id);
        EXPECT_EQ(CampoNota(id, "NUMERO_PROTOCOLO").toString(), protocolo);
        EXPECT_EQ(CampoNota(id, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')").toString(),
                  "10/03/2026 09:31:00");
        EXPECT_EQ(CampoNota(id, "USUARIO_TRANSMISSAO").toString(), "FATURISTA");
        EXPECT_FALSE(CampoNota(id, "NUMERO_RECIBO").toString().isEmpty());
        const QString chave = id == 1 ? kChave1 : kChave2;
        EXPECT_EQ(CampoNota(id, "ARQUIVO_NFE").toString(),
                  QString::fromUtf8(PastasTeste::Le(PastaXml() + chave + "-nfe.xml"))
                      .split(QRegularExpression("\r\n|\n|\r"))
                      .join(kCrLf));
        EXPECT_TRUE(CampoNota(id, "ARQUIVO_NFE").toString().contains("<nProt>" + protocolo + "</nProt>"));
        // The authorised file is the nfeProc of the layout, its signature verifying.
        const QString arquivo = PastaXml() + chave + "-nfe.xml";
        EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
        EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pastas.Host()).toStdString(), "");
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida + "/nfe");
            QFile::remove(saida + "/nfe/" + chave + "-procNFe.xml");
            QFile::copy(arquivo, saida + "/nfe/" + chave + "-procNFe.xml");
        }
    }
}

// The authority still processing on every consult: one consult after 5 s and one after each interval,
// the reason logged in black, the notes kept in "P" with their receipt and no result line.
TEST_F(EnvioNFeNativo, AReceiptStillInProcessingIsPolledAndLeavesTheNotesInProcessing) {
    sefaz.DefineRecibo({"105", "Lote em processamento", services::SefazServer::Falha::Nenhuma});
    Envia({1, 2}, [&](TF_eDoc_Nativo& t) {
        EXPECT_EQ(Chamadas(t.spdNFe, "ConsultarRecibo").size(), 3);
        EXPECT_TRUE(LogNaCor(t, ui::clBlack).contains("Lote em processamento"));
        for (const QString& linha : Log(t)) EXPECT_FALSE(linha.startsWith("NFe: ")) << linha.toStdString();
    });
    EXPECT_EQ(esperas, (QList<int>{5000, 5000, 5000}));
    for (int id : {1, 2}) {
        EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "P");
        EXPECT_EQ(CampoNota(id, "USUARIO_TRANSMISSAO").toString(), "FATURISTA");
        EXPECT_EQ(CampoNota(id, "NUMERO_RECIBO").toString(), "350000000000001");
    }
}

TEST_F(EnvioNFeNativo, WithoutRetriesTheReceiptIsConsultedOnce) {
    EscreveConfiguracao("NumeroTentativas=0\r\nIntervaloConsulta=2000\r\n");
    sefaz.DefineRecibo({"105", "Lote em processamento", services::SefazServer::Falha::Nenhuma});
    Envia({1}, [&](TF_eDoc_Nativo& t) { EXPECT_EQ(Chamadas(t.spdNFe, "ConsultarRecibo").size(), 1); });
    EXPECT_EQ(esperas, QList<int>{5000});
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "P");
}

TEST_F(EnvioNFeNativo, ANoteTheReceiptDoesNotListStaysInProcessingWithItsReceipt) {
    NotaNativa(3, "D", kChave3, 1236);
    sefaz.OmiteNoRecibo(kChave3);
    Envia({1, 2, 3}, [](TF_eDoc_Nativo&) {});
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(3, "SITUACAO").toString(), "P");
    EXPECT_EQ(CampoNota(3, "NUMERO_RECIBO").toString(), CampoNota(1, "NUMERO_RECIBO").toString());
}

// Each kind of answer for one note: the state, the emission form and the log line written back.
TEST_F(EnvioNFeNativo, EachResultIsWrittenBackWithItsLine) {
    // The log shows the reason's line break as nothing (the progress box keeps one line per entry).
    const QString hint = QStringLiteral(
        "Por Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da "
        "NFe "
        "Novamente.");
    struct Caso {
        const char* nome;
        QString chave;
        services::SefazServer::ResultadoNFe resultado;
        QString situacao;
        QString linha;
        ui::TColor cor;
    } casos[] = {
        {"rejected",
         kChave1,
         {"539", "Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso", "",
          "2026-03-10T09:31:00-03:00"},
         "D",
         "NFe: 000001234 : Código 539  Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso",
         ui::clRed},
        {"denied",
         kChave1,
         {"110", "Uso Denegado", "", "2026-03-10T09:31:00-03:00"},
         "G",
         "NFe: 000001234 : Código 110  Uso Denegado",
         ui::clRed},
        {"EPEC not yet shared",
         ChaveEPEC(kChave1),
         {"468", "Rejeicao: NF-e com Tipo Emissao = 4, sem EPEC correspondente", "",
          "2026-03-10T09:31:00-03:00"},
         "D",
         "NFe: 000001234 : Código 468  Rejeicao: NF-e com Tipo Emissao = 4, sem EPEC correspondente" + hint,
         ui::clRed},
    };
    int id = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        NotaNativa(id, "D", c.chave, 1234);
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4 WHERE ID_NOTA_FISCAL = %1")
                .arg(id));
        conexao->commit();
        sefaz.DefineNFe(c.chave, c.resultado);
        Envia({id}, [&](TF_eDoc_Nativo& t) {
            EXPECT_TRUE(LogNaCor(t, c.cor).contains(c.linha)) << Log(t).join('\n').toStdString();
        });
        EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), c.situacao);
        if (c.situacao == "D") {
            EXPECT_EQ(CampoNota(id, "FORMA_EMISSAO").toInt(), 1);
        }
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'X' WHERE ID_NOTA_FISCAL = %1")
                .arg(id));
        conexao->commit();
    }
}

// Without the component's authorised file the note is authorised and its stored XML stays.
TEST_F(EnvioNFeNativo, WithoutTheAuthorisedFileTheStoredXmlStays) {
    PastasTeste::Escreve(pastas.NoHost("nfeConfig.ini"),
                         (sefaz.Configuracao()).toUtf8());
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = 'XML ANTIGO' WHERE ID_NOTA_FISCAL = 1");
    conexao->commit();
    Envia({1}, [](TF_eDoc_Nativo&) {});
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(1, "NUMERO_PROTOCOLO").toString(), "135260000001234");
    EXPECT_EQ(CampoNota(1, "ARQUIVO_NFE").toString(), "XML ANTIGO");
}

// In EPEC the authority's "received" is processing in contingency; an EPEC note left in processing is
// resent once, alone, its TX2 ending "ignorarmodo=true", and the resend's "P" is not resent again.
TEST_F(EnvioNFeNativo, AnEPECNoteInProcessingIsResentOnceIgnoringTheMode) {
    const QString chave = ChaveEPEC(kChave1);
    Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = 1")
            .arg(chave));
    Sql(QStringLiteral("UPDATE VELDA_NFE.V_NFE_TX2 SET TPEMIS_B22 = '%1', CDV_B23 = '%2' WHERE ID_NOTA_FISCAL = 1")
            .arg(chave.mid(34, 1), chave.right(1)));
    conexao->commit();
    sefaz.DefineNFe(
        chave, {"124", "124 - EPEC RECEBIDO PELO SISTEMA DE CONTINGENCIA", "", "2026-03-10T09:31:00-03:00"});
    Envia(
        {1},
        [&](TF_eDoc_Nativo& t) {
            const auto conversoes = Chamadas(t.spdNFe, "ConverterLoteParaXml");
            ASSERT_EQ(conversoes.size(), 2);
            EXPECT_EQ(conversoes[1][0], (Bloco(chave, 1234, 1) << "ignorarmodo=true").join(kCrLf));
            EXPECT_TRUE(
                LogNaCor(t, ui::clGreen).contains("NFe: 000001234 : NFe emitida em Contingência EPEC"))
                << Log(t).join('\n').toStdString();
            EXPECT_TRUE(Log(t).contains("Envio NFe..."));
            EXPECT_TRUE(Log(t).contains("Enviando NFe...aguardando retorno da SEFAZ"));
        },
        [&](TF_eDoc_Nativo& t) {
            dialogs.Answer(ui::mrYes);  // "Deseja realmente mudar o Modo de Transmissão?"
            ui::testing::UserSelectItem(*t.comboModo, t.comboModo->Items().indexOf("EPEC"));
            ui::testing::UserSelectItem(*t.ComboBoxMotivoContingencia, 0);
        });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "P");
    EXPECT_EQ(CampoNota(1, "FORMA_EMISSAO").toInt(), 4);
}

// A database error on the authorised write stops the batch with the write's message; the note
// written before keeps its state.
TEST_F(EnvioNFeNativo, AFailedAuthorisedWriteStopsTheBatch) {
    sefaz.DefineNFe(kChave2,
                    {"100", "Autorizado o uso da NF-e", "135260000001235", "2026-13-45T99:99:99-03:00"});
    Envia({1, 2}, [&](TF_eDoc_Nativo& t) {
        const QStringList vermelhas = LogNaCor(t, ui::clRed);
        ASSERT_FALSE(vermelhas.isEmpty());
        EXPECT_TRUE(vermelhas.last().startsWith("Problemas ao setar a NFe para AutorizadaORA-"))
            << vermelhas.join('\n').toStdString();
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "P");
    // The batch stopped: no mail went out.
    EXPECT_TRUE(smtp.Mensagens().empty());
}

// ---------------------------------------------------------------- mail after authorisation

TEST_F(EnvioNFeNativo, EachAuthorisedNoteIsMailedToEachInvoicingAddressWithItsXmlAndDanfe) {
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (73, 'ATACADO DOIS ENDERECOS')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (3, 73, 'fiscal@atacado.com.br', 'FA')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (4, 73, 'xml@atacado.com.br', 'FA')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (74, 'CLIENTE SEM EMAIL')");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 73 WHERE ID_NOTA_FISCAL = 2");
    NotaNativa(3, "D", kChave3, 1236);
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 74 WHERE ID_NOTA_FISCAL = 3");
    conexao->commit();
    QStringList log;
    Envia({1, 2, 3}, [&](TF_eDoc_Nativo& t) { log = Log(t); });
    const auto mensagens = smtp.Mensagens();
    ASSERT_EQ(mensagens.size(), 3u);
    const std::vector<std::vector<std::string>> destinatarios = {
        {"nfe@boacompra.com.br"}, {"fiscal@atacado.com.br"}, {"xml@atacado.com.br"}};
    const QStringList numeros{"1234", "1235", "1235"};
    const QStringList chaves{kChave1, kChave2, kChave2};
    for (size_t i = 0; i < mensagens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mensagens[i].remetente, "nfe@frigorifico.com.br");
        EXPECT_EQ(mensagens[i].destinatarios, destinatarios[i]);
        EXPECT_EQ(Cabecalho(mensagens[i].dados, "Subject"), "NOTA FISCAL ELETRÔNICA : " + numeros[i]);
        EXPECT_NE(mensagens[i].dados.find("Segue em anexo o XML e o PDF da Nota Fiscal Eletr\xc3\xb4nica"),
                  std::string::npos);
        const auto anexos = Anexos(mensagens[i].dados);
        ASSERT_EQ(anexos.size(), 2);
        EXPECT_EQ(anexos[0].first, chaves[i] + ".pdf");
        EXPECT_TRUE(anexos[0].second.startsWith("%PDF"));
        EXPECT_EQ(anexos[1].first, chaves[i] + ".xml");
        EXPECT_EQ(anexos[1].second, CampoNota(i == 0 ? 1 : 2, "ARQUIVO_NFE").toString().toUtf8());
        // The attached XML is the stored nfeProc and the DANFE was made from it.
        EXPECT_TRUE(anexos[1].second.contains("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
        // The attached PDF is that note's DANFE: its key in groups of four.
        QTemporaryDir pasta;
        QFile pdf(pasta.filePath("anexo.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(anexos[0].second);
        pdf.close();
        QProcess p;
        p.start("pdftotext", {"-layout", pdf.fileName(), "-"});
        p.waitForFinished(-1);
        QStringList grupos;
        for (int g = 0; g < 44; g += 4) grupos << chaves[i].mid(g, 4);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).simplified().contains(grupos.join(' ')));
    }
    // Right after the send nothing is logged for the mails, not even the recipient without address.
    for (const QString& linha : log) {
        EXPECT_FALSE(linha.contains("email")) << linha.toStdString();
        EXPECT_FALSE(linha.contains(kSenhaEmail));
    }
    for (const std::string& c : smtp.Comandos()) EXPECT_EQ(c.find("AUTH"), std::string::npos);
}

// A recipient the server refuses stops that note's mails only; the next note is still mailed.
TEST_F(EnvioNFeNativo, ARefusedRecipientStopsOnlyThatNotesMails) {
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (5, 70, 'zzz@boacompra.com.br', 'FA')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (73, 'ATACADO')");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (3, 73, 'fiscal@atacado.com.br', 'FA')");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 73 WHERE ID_NOTA_FISCAL = 2");
    conexao->commit();
    smtp.RecusaDestinatario("nfe@boacompra.com.br");
    Envia({1, 2}, [](TF_eDoc_Nativo&) {});
    const auto mensagens = smtp.Mensagens();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].destinatarios, std::vector<std::string>{"fiscal@atacado.com.br"});
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
}

// A manual resend logs its steps; the password never appears.
TEST_F(EnvioNFeNativo, AManualResendLogsItsStepsAndARecipientWithoutAddress) {
    // The stored authorised notes (the note with its protocol), the DANFE drawn from them.
    auto autorizada = [](const QString& chave) {
        return "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><mod>55</mod></ide>"
               "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" + chave +
               "</chNFe><nProt>135260000001234</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
    };
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', ARQUIVO_NFE = '" + autorizada(kChave1) + "' "
        "WHERE ID_NOTA_FISCAL = 1");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (74, 'CLIENTE SEM EMAIL')");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', ARQUIVO_NFE = '" + autorizada(kChave2) + "', "
        "ID_ENTIDADE_DEST = 74 WHERE ID_NOTA_FISCAL = 2");
    conexao->commit();
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {1, 2});
        t.RichProgresso->Clear();
        t.gerenciaReenvioemails(*t.selecionarNFe(), false);
        const QStringList log = Log(t);
        EXPECT_TRUE(
            LogNaCor(t, ui::clGreen).contains("! Nota: 1234 ! Destinatário :SUPERMERCADO BOA COMPRA LTDA"))
            << log.join('\n').toStdString();
        EXPECT_TRUE(
            LogNaCor(t, ui::clRed)
                .contains("Não  existe email cadastrado para destinatário: CLIENTE SEM EMAIL, nota :1235"))
            << log.join('\n').toStdString();
        for (const char* passo : {"Configurando envio de email...", "Carregando parâmetros...",
                                  "Enviando email...", "Recuperando retorno..."})
            EXPECT_TRUE(log.contains(passo)) << passo;
        for (const QString& linha : log) EXPECT_FALSE(linha.contains(kSenhaEmail));
    });
    ASSERT_EQ(smtp.Mensagens().size(), 1u);
    const auto anexos = Anexos(smtp.Mensagens()[0].dados);
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[1].second, autorizada(kChave1).toUtf8());
}

// A company whose mail server asks for a login: the mail goes after STARTTLS, the login inside TLS, and
// the password is seen nowhere but by the server.
TEST_F(EnvioNFeNativo, WithALoginTheMailGoesInsideTls) {
    smtp.Stop();
    services::SmtpServer tls;
    tls.AtivaStartTls();
    tls.Start();
    const QString anterior = net::CertificadosConfiaveisEmail();
    net::CertificadosConfiaveisEmail() = QString::fromStdString(tls.CertificadoPem());
    Sql(QStringLiteral(
            "UPDATE VELDA_NFE.PARAMETROS SET PORTA_SMTP = %1, USUARIO_AUT_SMTP = 'nfe@frigorifico.com.br' "
            "WHERE CODIGO_EMPRESA = 1")
            .arg(tls.Porta()));
    conexao->commit();
    QStringList log;
    Envia({1}, [&](TF_eDoc_Nativo& t) { log = Log(t); });
    net::CertificadosConfiaveisEmail() = anterior;
    ASSERT_EQ(tls.Mensagens().size(), 1u);
    EXPECT_EQ(tls.Mensagens()[0].destinatarios, std::vector<std::string>{"nfe@boacompra.com.br"});
    const auto comandos = tls.Comandos();
    const auto starttls = std::find(comandos.begin(), comandos.end(), "STARTTLS");
    ASSERT_NE(starttls, comandos.end());
    const auto auth = std::find_if(comandos.begin(), comandos.end(),
                                   [](const std::string& c) { return c.rfind("AUTH", 0) == 0; });
    ASSERT_NE(auth, comandos.end());
    EXPECT_LT(starttls, auth);
    for (const QString& linha : log) EXPECT_FALSE(linha.contains(kSenhaEmail));
    for (const auto& ch : tela->spdNFe.Chamadas())
        EXPECT_FALSE(ch.argumentos.join('|').contains(kSenhaEmail));
}

// The TX2 names the user's printer only when the preference asks for a printer of its own (2); no row,
// 0 and 1 send none.
TEST_F(EnvioNFeNativo, TheTX2NamesThePreferredPrinterOnlyForPreferenceTwo) {
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
        "VALUES (11001, 'FATURISTA', 'FATURISTA', 11001)");
    conexao->commit();
    struct Caso {
        QString preferencia;  // empty: no row
        bool impressora;
    } casos[] = {{"", false}, {"0", false}, {"1", false}, {"2", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preferencia.toStdString());
        Sql("DELETE FROM VELDA.USUARIO_PREFERENCIAS");
        if (!c.preferencia.isEmpty())
            Sql(QStringLiteral("INSERT INTO VELDA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, "
                               "UTILIZA_IMPRESSAO_EDOC, "
                               "IMPRESSORA, ID_ENTIDADE) VALUES (11001, %1, 'Laser Fiscal', 11001)")
                    .arg(c.preferencia));
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 1");
        conexao->commit();
        Envia({1}, [&](TF_eDoc_Nativo& t) {
            const auto conversoes = Chamadas(t.spdNFe, "ConverterLoteParaXml");
            ASSERT_EQ(conversoes.size(), 1);
            const QStringList linhas = conversoes[0][0].split(kCrLf);
            EXPECT_EQ(linhas.contains("impressora=Laser Fiscal"), c.impressora)
                << conversoes[0][0].toStdString();
            int impressoras = 0;
            for (const QString& l : linhas) impressoras += l.startsWith("impressora=");
            EXPECT_EQ(impressoras, c.impressora ? 1 : 0);
        });
    }
}

// On the purchase-order tab an entry note and a return note are not sent together: the box, nothing written.
TEST_F(EnvioNFeNativo, ThePurchaseOrderTabRefusesEntryAndReturnNotesTogether) {
    Sql("INSERT INTO VELDA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA) "
        "VALUES (11001, 1, TO_DATE('10/03/2026', 'DD/MM/YYYY'))");
    Sql("INSERT INTO VELDA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (11001, 11001)");
    Sql("INSERT INTO VELDA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA) VALUES (11001, 1)");
    Sql("INSERT INTO VELDA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA) VALUES (11001, 2)");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 2");
    conexao->commit();
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) -> int {
        mostrada = true;
        auto& t = static_cast<TF_eDoc_Nativo&>(f);
        t.spdNFe.TempoLimiteMs = 2000;
        EXPECT_EQ(t.Q_OrdemCompra.RecordCount(), 2);
        t.spdNFe.LimpaChamadas();
        dialogs.ClearCalls();
        EXPECT_TRUE(ui::testing::UserClick(*t.btnEnvia));
        EXPECT_TRUE(dialogs.Texts().contains(
            "Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"))
            << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(Chamadas(t.spdNFe, "ConverterLoteParaXml").isEmpty());
        EXPECT_TRUE(t.RenderToPng(NomePngNativo()));
        return ui::mrOk;
    });
    tela.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
    ASSERT_NE(tela, nullptr);
    tela->gerenciarOrdemCompra(11001);
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "D");
}

// A note the schema refuses is not sent: the schema's element and reason in red, nothing reaches the
// authority and nothing is stored as sent; the batch's notes stay in processing, as a conversion error
// leaves them, for the resolve to settle.
TEST_F(EnvioNFeNativo, ANoteTheSchemaRefusesIsNotSentAndItsMessageIsShownInRed) {
    Sql("UPDATE VELDA_NFE.V_NFE_TX2 SET NATOP_B04 = NULL WHERE ID_NOTA_FISCAL = 2");
    conexao->commit();
    Envia({1, 2}, [&](TF_eDoc_Nativo& t) {
        const QString vermelhas = LogNaCor(t, ui::clRed).join('\n');
        EXPECT_TRUE(vermelhas.contains("NF-e " + kChave2 + ": ")) << vermelhas.toStdString();
        EXPECT_TRUE(vermelhas.contains("Campo mod não é esperado nesta posição; esperado: natOp."))
            << vermelhas.toStdString();
        EXPECT_FALSE(vermelhas.contains("NF-e " + kChave1 + ": ")) << vermelhas.toStdString();
        EXPECT_TRUE(Chamadas(t.spdNFe, "ConsultarRecibo").isEmpty());
    });
    for (const std::string& caminho : sefaz.Caminhos()) EXPECT_EQ(caminho.find("/lote"), std::string::npos) << caminho;
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "P");
        EXPECT_TRUE(CampoNota(id, "ARQUIVO_NFE").isNull());
        EXPECT_TRUE(CampoNota(id, "NUMERO_PROTOCOLO").isNull());
        EXPECT_TRUE(CampoNota(id, "NUMERO_RECIBO").isNull());
    }
}

// What the authority checks of each note that the component cannot, through the send screen: a second
// note under a number already authorised with another key shows the authority's code and text in red
// and is not authorised; mended to its own number it goes through.
TEST_F(EnvioNFeNativo, ANoteTheAuthorityRefusesShowsItsCodeInRedAndGoesThroughMended) {
    NotaNativa(3, "D", kChave3, 1236);
    conexao->commit();
    Envia({3}, [](TF_eDoc_Nativo&) {});
    ASSERT_EQ(CampoNota(3, "SITUACAO").toString(), "A");

    // Number 1236 again, its random code 00009999: check digit worked out by hand (3).
    const QString outraChave = QStringLiteral("50260311222333000181550010000012361000099993");
    NotaNativa(4, "D", outraChave, 1236);
    Sql("UPDATE VELDA_NFE.V_NFE_TX2 SET SENHA_CHAVE_ACESSO = '00009999' WHERE ID_NOTA_FISCAL = 4");
    conexao->commit();
    Envia({4}, [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(LogNaCor(t, ui::clRed)
                        .contains("NFe: 000001236 : Código 539  Rejeição: Duplicidade de NF-e, com diferença na "
                                  "Chave de Acesso [chNFe: " +
                                  kChave3 + "]"))
            << Log(t).join('\n').toStdString();
        EXPECT_TRUE(LogNaCor(t, ui::clGreen).isEmpty());
    });
    EXPECT_EQ(CampoNota(4, "SITUACAO").toString(), "D");
    EXPECT_TRUE(CampoNota(4, "NUMERO_PROTOCOLO").isNull());
    EXPECT_FALSE(QFile::exists(PastaXml() + outraChave + "-nfe.xml"));

    // Mended: its own number 1237 and the key of it (check digit 2, worked out by hand).
    const QString chave1237 = QStringLiteral("50260311222333000181550010000012371000012372");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 1237, CHAVE_ACESSO = '" + chave1237 +
        "' WHERE ID_NOTA_FISCAL = 4");
    Sql("UPDATE VELDA_NFE.V_NFE_TX2 SET NNF_B08 = '1237', SENHA_CHAVE_ACESSO = '00001237', CDV_B23 = '2' "
        "WHERE ID_NOTA_FISCAL = 4");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1237 WHERE ID_NOTA_FISCAL = 4");
    conexao->commit();
    Envia({4}, [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(LogNaCor(t, ui::clGreen).contains("NFe: 000001237 : Autorizado o uso da NF-e"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoNota(4, "SITUACAO").toString(), "A");
}
