// A point-of-sale caller loading the manager's parameters of its point of sale, reading the NFC-e and
// NF-e service status, switching the manager's emission mode and recording the emission type of the
// company's points of sale.

#include "edoc/tests/CupomTeste.h"

#include "platform/ui/StdCtrls.h"

class CupomParametros : public CupomTeste {};

TEST_F(CupomParametros, TheLoginComesFromThePointOfSaleRowAndEachMissingValueIsRefusedInOrder) {
    auto tela = TelaPDV();
    EXPECT_EQ(tela->ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(manager.Porta()));
    EXPECT_EQ(tela->CabecalhoCookie, "ManagerAPIWeb=cnpj=" + kCnpj + "&grupo=GRUPO1&usuario=edoc&senha=" + kSenha + ";");
    EXPECT_EQ(tela->fTipoConexao, tcDBE);
    EXPECT_EQ(tela->fOrigemEnvioNota, oePDV);

    const std::pair<const char*, const char*> casos[] = {
        {"EDOC_HOST = NULL", "Atenção! Host não configurado!"},
        {"EDOC_PORTA = '  '", "Atenção! Porta não configurada!"},
        {"EDOC_GRUPO = NULL", "Atenção! Grupo não configurado!"},
        {"EDOC_USUARIO = ' '", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA = NULL", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR = NULL", "Atenção! Delimitador não configurado!"},
        // Host and password both missing: the host is told first.
        {"EDOC_HOST = NULL, EDOC_SENHA = NULL", "Atenção! Host não configurado!"},
    };
    for (const auto& [mudanca, mensagem] : casos) {
        Sql(QStringLiteral("UPDATE VELDA_PDV.PARAMETROS SET %1").arg(QString::fromLatin1(mudanca)));
        TF_eDoc outra(nullptr);
        outra.ConexaoPDV = &pdv;
        try {
            outra.setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
            ADD_FAILURE() << mudanca;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(mensagem)) << mudanca;
            EXPECT_FALSE(e.Message().contains(kSenha));
        }
        EXPECT_TRUE(outra.ServerURL.isEmpty()) << mudanca;
        Sql("ROLLBACK");
    }
}

TEST_F(CupomParametros, APointOfSaleWithoutARowKeepsTheAddressAndLoginAlreadyLoaded) {
    auto tela = TelaPDV(oePDV);
    const QString url = tela->ServerURL, cookie = tela->CabecalhoCookie;
    tela->setarParametrosEDocNFCe(1, tcDBE, 99, oeThreadEnvio);
    EXPECT_EQ(tela->ServerURL, url);
    EXPECT_EQ(tela->CabecalhoCookie, cookie);
    EXPECT_EQ(tela->fOrigemEnvioNota, oePDV);
    // Point of sale 0 reads the company's row through any of its points of sale.
    tela->ServerURL.clear();
    tela->setarParametrosEDocNFCe(1, tcDBE, 0, oeGerenciadoreDOC);
    EXPECT_EQ(tela->ServerURL, url);
    EXPECT_EQ(tela->fOrigemEnvioNota, oeGerenciadoreDOC);
}

TEST_F(CupomParametros, StatusRepliesGiveEnvironmentModeAndServiceTexts) {
    struct Caso {
        const char* modo;
        int esperado;
    };
    const Caso casos[] = {{"Normal", 0}, {"NORMAL", 0}, {"FSDA", 1}, {"FS", 1}, {"DPEC", 2}, {"SCAN", 3},
                          // An unknown name leaves the mode as it was.
                          {"FS-DA", 7}, {"SVCAN", 7}};
    auto tela = TelaPDV();
    for (const Caso& c : casos) {
        manager.SetStatus("nfce", QStringLiteral("[Status]\r\nAMBIENTE=2|Homologação;\r\nMODOATUAL=") +
                                      QString::fromLatin1(c.modo) +
                                      "\r\nNORMAL=107|Serviço em Operação\r\n[Estatística]\r\nMEDIA=1");
        TStatusNFCe status;
        status.Modo = 7;
        tela->ValidarStatusNFCe(tela->requisitaManager("/ManagerAPIWeb/nfce/status"), status);
        EXPECT_EQ(status.Modo, c.esperado) << c.modo;
        EXPECT_EQ(status.Ambiente, "2 Homologação") << c.modo;
        EXPECT_EQ(status.SitSefaz, "Serviço em Operação") << c.modo;
    }

    memo.Clear();
    const TStatusNFCe lido = tela->ConsultarStatusNFCe(&memo);
    EXPECT_EQ(lido.Modo, 0);
    EXPECT_EQ(Linhas(memo).first(), "Consultando Status do Serviço...");
    EXPECT_TRUE(Linhas(memo).at(1).startsWith("   [Status]"));

    // The NF-e status: mode before SCAN=, twelve characters skipped after SCAN= and NORMAL=.
    manager.SetStatus("nfe", "[Status]\r\nAMBIENTE=1|Produção\r\nMODOATUAL=SVCRS\r\nSCAN=107|Serviço SCAN em "
                             "Operação\r\nNORMAL=107|Serviço em Operação\r\n[Estatística]");
    const TStatusNFCe nfe = tela->ConsultarStatusNFe(nullptr);
    EXPECT_EQ(nfe.Modo, 5);
    EXPECT_EQ(nfe.Ambiente, "1 Produção");
    EXPECT_EQ(nfe.SitScan, "SCAN em Operação");
    EXPECT_EQ(nfe.SitSefaz, "em Operação");
}

TEST_F(CupomParametros, StatusFailuresReachTheCallerAndAnExpiredCertificateIsNotRead) {
    auto tela = TelaPDV();
    manager.SetStatus("nfe", "EXCEPTION|EspdManException|Serviço indisponível");
    try {
        tela->ConsultarStatusNFe(&memo);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "EspdManException Serviço indisponível");
    }
    EXPECT_THROW(tela->ConsultarStatusNFeParametros(), rtl::Exception);

    manager.SetStatus("nfe", "Atenção: certificado vencido em 01/03/2026 - renove o certificado");
    EXPECT_EQ(tela->ConsultarStatusNFeParametros(), "");
    EXPECT_TRUE(tela->pnlStatusComunicacaoManager->Visible());

    manager.Stop();
    EXPECT_THROW(tela->ConsultarStatusNFCe(&memo), rtl::Exception);
}

TEST_F(CupomParametros, ThePointOfSaleModeCodesBecomeTheManagersModes) {
    const std::pair<const char*, const char*> casos[] = {{"1", "1"}, {"5", "FSDA"}, {"9", "10"}, {"2", ""}};
    auto tela = TelaPDV();
    for (const auto& [codigo, modo] : casos) {
        manager.LimpaRequisicoes();
        tela->SetarModoManagerNFCe(QString::fromLatin1(codigo));
        const auto r = manager.Requisicoes();
        ASSERT_EQ(r.size(), 1u) << codigo;
        EXPECT_EQ(r[0].path, "/ManagerAPIWeb/nfce/modo");
        EXPECT_EQ(r[0].target, std::string("/ManagerAPIWeb/nfce/modo?modo=") + modo) << codigo;
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(tela->verificarManagerAtivoNFCe());
    EXPECT_EQ(tela->ConsultaFormaEmissaoNFCE(), "ModoOperacao=\r\nNumeroAutomatico=0\r\n");
}

TEST_F(CupomParametros, SwitchingTheNFeModeTellsTheOutcomeAndAnExceptionReplyIsAFailure) {
    auto tela = TelaPDV();
    tela->AlterarModoNFeParametros("");
    EXPECT_TRUE(manager.Requisicoes().empty());

    tela->AlterarModoNFeParametros("FS-DA");
    EXPECT_EQ(manager.Requisicoes().back().target, "/ManagerAPIWeb/nfe/modo?Modo=FSDA");
    tela->AlterarModoNFeParametros("Normal");
    EXPECT_EQ(manager.Requisicoes().back().target, "/ManagerAPIWeb/nfe/modo?Modo=Normal");
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Modo de Emissão alterado com sucesso para Contingência FS-DA\r",
                                            "Modo de Emissão alterado com sucesso para Normal"}));

    dialogs.ClearCalls();
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/modo", "EXCEPTION|EspdManModoException|Modo não permitido");
    tela->AlterarModoNFeParametros("SVCAN");
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_EQ(dialogs.Texts().first(), "Problemas ao alterar Modo!\rEspdManModoException Modo não permitido");
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
}

TEST_F(CupomParametros, AnEmissionTypeChangeMarksActivePointsOfSaleAndLogsEachOnlineOne) {
    auto tela = TelaPDV();
    tela->AtualizarTipoEmissaoPDVs("9", tcDBE, 1, "Sem internet", QDateTime(QDate(2026, 3, 10), QTime(8, 15, 30)));
    tela->InserirLogTipoEmissao(1, "9", 42, 1, "Sem internet", "CAIXA", "OFFLINE", tcDBE);
    for (int p : {1, 2, 4}) {
        EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_EMISSAO FROM VELDA_PDV.PDV WHERE SEQUENCIAL_PDV = %1").arg(p)).toInt(), 9);
        EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI:SS') FROM VELDA_PDV.PDV "
                                       "WHERE SEQUENCIAL_PDV = %1")
                            .arg(p))
                      .toString(),
                  "10/03/2026 08:15:30");
    }
    EXPECT_EQ(Valor("SELECT TIPO_EMISSAO FROM VELDA_PDV.PDV WHERE SEQUENCIAL_PDV = 3").toInt(), 1);

    // Only the active online points of sale (1 and 2) get a row.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PDV.PDV_LOG_TIPO_EMISSAO").toInt(), 2);
    EXPECT_EQ(Valor("SELECT MOTIVO FROM VELDA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 1").toString(),
              "Sem internet");
    EXPECT_EQ(Valor("SELECT MOTIVO FROM VELDA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 2").toString(),
              "Tipo Emissão Alterado pelo PDV:  1 Motivo: Sem internet");
    EXPECT_EQ(Valor("SELECT USUARIO || '/' || ID_USUARIO || '/' || TIPO_EMISSAO || '/' || CONTINGENCIA_FORMA || '/' || "
                    "TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') FROM VELDA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 2")
                  .toString(),
              "CAIXA/42/9/OFFLINE/10/03/2026 08:15:30");
    // Committed at once: a rollback of the session leaves them.
    Sql("ROLLBACK");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PDV.PDV_LOG_TIPO_EMISSAO").toInt(), 2);
}

TEST_F(CupomParametros, BackToNormalWithoutADateClearsItAndTheLogTakesTheServersTimeAndAQuoteIsKept) {
    auto tela = TelaPDV();
    tela->AtualizarTipoEmissaoPDVs("9", tcDBE, 1, "x", QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    tela->AtualizarTipoEmissaoPDVs("1", tcDBE, 1, "", QDateTime());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PDV.PDV WHERE CONTINGENCIA_DATA IS NOT NULL").toInt(), 0);
    const QString motivo = QStringLiteral("Volta d'água ") + QString(300, QLatin1Char('x'));
    tela->InserirLogTipoEmissao(2, "1", 7, 1, motivo, "CAIXA", "", tcDBE);
    EXPECT_EQ(Valor("SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM VELDA_PDV.PDV_LOG_TIPO_EMISSAO WHERE "
                    "SEQUENCIAL_PDV = 1")
                  .toString(),
              "10/03/2026 09:30");
    EXPECT_EQ(Valor("SELECT MOTIVO FROM VELDA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 2").toString(),
              motivo.left(256));
    EXPECT_EQ(Valor("SELECT MOTIVO FROM VELDA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 1").toString(),
              ("Tipo Emissão Alterado pelo PDV:  2 Motivo: " + motivo).left(256));
}

TEST_F(CupomParametros, TheContingencyReasonsFillTheComboTrimmedWithoutBlanksAndNoneChosen) {
    auto tela = TelaPDV();
    ui::ComboBox combo(nullptr, QStringLiteral("ComboMotivo"));
    tela->CarregarMotivosContingenciaNFCe(&combo);
    EXPECT_EQ(combo.Items(), (QStringList{"Sem internet", "Sefaz fora do ar"}));
    EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(CupomParametros, OnTheMainConnectionTheLoginIsTheScreensOwnParameterRow) {
    Sql("UPDATE VELDA_NFE.PARAMETROS SET EDOC_GRUPO = 'GRUPO-NFE'");
    conexao->commit();
    TF_eDoc tela(nullptr);
    tela.setarParametrosEDocNFCe(1, tcBDE, 1, oeThreadEnvio);
    EXPECT_EQ(tela.fTipoConexao, tcBDE);
    EXPECT_EQ(tela.CabecalhoCookie, "ManagerAPIWeb=cnpj=" + kCnpj + "&grupo=GRUPO-NFE&usuario=edoc&senha=" + kSenha + ";");
    // Its statements run on the plug-in's session, with no point-of-sale connection given.
    EXPECT_EQ(&tela.BancoCupom(), &Data_Base());
    tela.AtualizarTipoEmissaoPDVs("9", tcBDE, 1, "Sem internet", QDateTime());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PDV.PDV WHERE TIPO_EMISSAO = 9").toInt(), 3);
}
