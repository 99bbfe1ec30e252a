// CT-e on the e-Doc manager's CT-e tab: the TX2 the send posts in each layout, the vehicle and ICMS
// checks, the send refusals and the write-back of the manager's results, driven through the tab's grid
// and the Envia button against the document-manager stand-in.

#include <QCryptographicHash>
#include <QRegularExpression>

#include "core/U_VELDA.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kHomologacao = QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

::testing::AssertionResult MesmasLinhas(const QStringList& obtidas, const QStringList& esperadas) {
    for (qsizetype i = 0; i < std::max(obtidas.size(), esperadas.size()); ++i)
        if (obtidas.value(i, "<fim>") != esperadas.value(i, "<fim>"))
            return ::testing::AssertionFailure() << "linha " << i + 1 << ": \"" << obtidas.value(i, "<fim>").toStdString()
                                                 << "\" em vez de \"" << esperadas.value(i, "<fim>").toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace

class EnvioCTe : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00', CNPJ_RESP_TECNICO = '99888777000166', "
            "CONTATO_RESP_TECNICO = 'SUPORTE', EMAIL_RESP_TECNICO = 'suporte@corvana.example', "
            "FONE_RESP_TECNICO = '6733334444', ID_CSRT_RESP_TECNICO = '01', ENVIA_HASH_RESP_TECNICO = 0 "
            "WHERE CODIGO_EMPRESA = 1");
        for (const char* linha : {"'S', 'D', 'Digitação'", "'S', 'P', 'Processamento'", "'S', 'A', 'Autorizado'",
                                  "'S', 'C', 'Cancelado'", "'F', '1', 'Normal'", "'F', '5', 'FS-DA'"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_DESCRICAO (TIPO, CODIGO, DESCRICAO) VALUES (%1)")
                    .arg(QString::fromUtf8(linha)));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (60, "
                           "'FRIGORIFICO TESTE', '%1')")
                .arg(kCnpj));
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (61, 'REMETENTE LTDA', "
            "'22333444000155')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (62, 'DESTINO SA', "
            "'33444555000166')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (1, 61, 'fiscal@remetente.example', 'FA')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (2, 61, 'compras@remetente.example', 'CO')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (3, 61, 'frete@remetente.example', 'FA')");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (900, 'UN', "
            "'FRETE PESO SOBRE CARGA')");
        Sql("INSERT INTO VELDA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (1, 900)");
        Sql("INSERT INTO VELDA_FIS.V_CTE_TIPO_MEDIDA (UNIDADE, TIPO_MEDIDA) VALUES ('01', 'PESO BRUTO')");
        conexao->commit();
        manager.SetVencimentoCertificado("cte", "30/12/2026 23:59:59");
    }

    static QString ChaveCTe(int numero) { return Chave("57", "1", QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))); }
    static QString ChaveNFe(int numero) { return Chave("55", "1", QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))); }

    // A closed, typed CT-e of the test's kind: company 1 carries 50 t of beef for REMETENTE LTDA (the taker)
    // to DESTINO SA, ICMS 00, one NF-e, one freight component, one cargo line, one vehicle and one driver.
    void CTe(int id, int numero, const QString& versao) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, ESPECIE, MODELO, SERIE, NUMERO_DOCUMENTO, CHAVE_ACESSO, "
                "FECHADO, SITUACAO, FORMA_EMISSAO, VERSAO_MODAL, TIPO_CTE, TIPO_SERVICO, ID_EMITENTE, DATA_EMISSAO, "
                "FUSO_HORARIO, CCT, CFOP, CFOP_DESCRICAO, TIPO_IMPRESSAO, DIGITO_VERIFICADOR, TIPO_AMBIENTE, "
                "PROCESSO_EMISSAO, VERSAO_PROCESSO, EMITENTE_CODIGO_UF, EMITENTE_CODIGO_MUNICIPIO, EMITENTE_MUNICIPIO, "
                "EMITENTE_UF, EMITENTE_CNPJ, EMITENTE_INSCRICAO_ESTADUAL, EMITENTE_RAZAO_SOCIAL, MODAL, "
                "CIDADE_INICIO_CODIGO, CIDADE_INICIO, UF_INICIO, CIDADE_FIM_CODIGO, CIDADE_FIM, UF_FIM, RETIRA, "
                "TOMADOR_PAPEL, ID_ENTIDADE_REMETENTE, REMETENTE_CNPJ, REMETENTE_INSCRICAO_ESTADUAL, "
                "REMETENTE_RAZAO_SOCIAL, REMETENTE_NAOCONTRIBUINTE_ICMS, REMETENTE_UF, ID_ENTIDADE_DESTINATARIO, "
                "DESTINATARIO_CNPJ, DESTINATARIO_RAZAO_SOCIAL, DESTINATARIO_UF, VALOR_PRESTACAO_SERVICO_TOTAL, "
                "VALOR_RECEBER, VALOR_TOTAL_CARGA, PRODUTO_PREDOMINANTE, VERSAO_MODAL_RODOVIARIO, ICMS_CST, "
                "ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, MRODO_RNTRC, REGIME_TRIBUTARIO, USUARIO_CRIACAO) "
                "VALUES (%1, 1, 'CTe', '57', '1', %2, '%3', 1, 'D', 1, '%4', 0, 0, 60, TO_DATE('10/03/2026 09:30:00', "
                "'DD/MM/YYYY HH24:MI:SS'), '-04:00', '12345678', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', 1, 9, 2, "
                "0, 'CORVANA', '50', '5002704', 'CAMPO GRANDE', 'MS', '%5', '283000001', 'FRIGORIFICO TESTE', '01', "
                "'5002704', 'CAMPO GRANDE', 'MS', '3550308', 'SAO PAULO', 'SP', 1, 0, 61, '22333444000155', "
                "'283456789', 'REMETENTE LTDA', 0, 'MS', 62, '33444555000166', 'DESTINO SA', 'SP', 1500, 1500, 50000, "
                "'CARNE BOVINA', '4.00', '00', 1500, 12, 180, '12345678', 3, 'FATURISTA')")
                .arg(id)
                .arg(numero)
                .arg(ChaveCTe(numero), versao, kCnpj));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) "
                           "VALUES (%1, %1, 55, '%2')")
                .arg(id)
                .arg(ChaveNFe(numero)));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, "
                           "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (%1, %1, 1, 1500)")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, UNIDADE, TIPO_MEDIDA, QUANTIDADE) "
                           "VALUES (%1, %1, '01', 'KG', 12000)")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, RENAVAM, TARA, CAPACIDADE_KG, "
                           "TIPO_PROPRIEDADE_VEICULO, UF) VALUES (%1, %1, 'ABC1234', '12345678', 8000, 30000, 'P', 'MS')")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) "
                           "VALUES (%1, %1, 'JOAO DA SILVA', '12345678901')")
                .arg(id));
        conexao->commit();
    }

    void ApagaCTes() {
        for (const char* t : {"CTE", "CTE_DOCUMENTO", "CTE_SERVICO_COMPONENTE", "CTE_CARGA", "CTE_VEICULO", "CTE_MOTORISTA"})
            Sql(QStringLiteral("DELETE FROM VELDA_FIS.%1").arg(QString::fromLatin1(t)));
        conexao->commit();
    }

    // The CT-e block of CT-e 5 of the fixture, as the layout writes it.
    static QStringList BlocoCTe(const QString& versao, int numero = 5) {
        const bool v4 = versao == QLatin1String("4.00");
        const bool v34 = v4 || versao == QLatin1String("3.00");
        const QString nomeHomologacao = v4 ? QStringLiteral("REMETENTE LTDA") : kHomologacao;
        QStringList l{"incluirCTe",
                      "versao_2=" + (v34 ? versao : QStringLiteral("2.00")),
                      "id_3=CTe" + ChaveCTe(numero),
                      "cUF_5=50",
                      "cCT_6=12345678",
                      "CFOP_7=5353",
                      "natOp_8=PRESTACAO DE SERVICO DE TRANSPORTE",
                      "mod_10=57",
                      "serie_11=1",
                      "nCT_12=" + QString::number(numero),
                      "dhEmi_13=2026-03-10T09:30:00" + (v34 ? QStringLiteral("-04:00") : QString()),
                      "tpImp_14=1",
                      "tpEmis_15=1",
                      "cDV_16=9",
                      "tpAmb_17=2",
                      "tpCTE_18=0",
                      "procEmi_19=0",
                      "verProc_20=CORVANA",
                      "cMunEnv_672=5002704",
                      "xMunEnv_673=CAMPO GRANDE",
                      "UFEnv_674=MS",
                      "modal_25=01",
                      "tpServ_26=0",
                      "cMunIni_27=5002704",
                      "xMunIni_28=CAMPO GRANDE",
                      "UFini_29=MS",
                      "cMunFim_30=3550308",
                      "xMunFim_31=SAO PAULO",
                      "UFFim_32=SP",
                      "retira_33=1"};
        if (v34) l << "indIEToma_1406=1";
        l << "toma_36=0"
          << "cnpj_95=" + kCnpj << "ie_96=283000001" << "xNome_97=" + nomeHomologacao << "cMun_104=5002704"
          << "xMun_105=CAMPO GRANDE" << "uf_107=MS";
        if (v4) l << "CRT_1573=3";
        l << "cnpj_112=22333444000155" << "ie_114=283456789"
          << "xNome_115=" + nomeHomologacao << "uf_126=MS"
          << "cnpj_199=33444555000166" << "xNome_202=" + nomeHomologacao << "uf_213=SP"
          << "vTPrest_228=1500.00" << "vRec_229=1500.00"
          << "cst_609=00" << "vBC_610=1500.00" << "pICMS_611=12.00" << "vICMS_612=180.00"
          << "vCarga_671=50000.00" << "proPred_271=CARNE BOVINA" << "versaoModal_636=4.00"
          << "nfat_637=" + QString::number(numero) << "vOrig_638=1500.00" << "vLiq_640=1500.00"
          << "rntrc_305=12345678"
          << "CNPJ_471=99888777000166" << "xContato_472=SUPORTE" << "email_473=suporte@corvana.example"
          << "fone_474=6733334444" << "salvarCTe";
        return l;
    }

    // The blocks after the CT-e block, as the layout writes them for the fixture's details.
    static QStringList Detalhes(const QString& versao, int numero = 5) {
        const bool v34 = versao == QLatin1String("4.00") || versao == QLatin1String("3.00");
        QStringList l{"incluirInfNFe", "chave_156=" + ChaveNFe(numero), "salvarInfNFe",
                      "incluirComp",   "xNome_231=FRETE PESO SOBR", "vComp_232=1500.00", "salvarComp",
                      "incluirinfQ",   "cUnid_274=01", "tpMed_275=PESO BRUTO", "qCarga_276=12000.0000", "salvarinfQ"};
        if (v34)
            l << "incluirObsCont" << "xCampo_89=PLACA" << "xTexto_90=ABC1234" << "salvarObsCont"
              << "incluirObsCont" << "xCampo_89=MOTORISTA" << "xTexto_90=JOAO DA SILVA" << "salvarObsCont";
        else
            l << "incluirveic" << "renavam_333=012345678" << "placa_334=ABC1234" << "tara_335=8000" << "capKG_336=30000"
              << "capM3_337=0" << "tpProp_338=P" << "tpVeic_339=1" << "tpRod_340=00" << "tpCar_341=00" << "uf_342=MS"
              << "salvarveic"
              << "incluirmoto" << "xNome_354=JOAO DA SILVA" << "CPF_355=12345678901" << "salvarmoto";
        l << "emaildestinatario=fiscal@remetente.example,frete@remetente.example";
        return l;
    }

    // The CT-e tab opened by the CT-e entry point for the CT-e listed; the handler runs while it shows.
    void NaAbaCTe(const QList<int>& ids, const std::function<void(TF_eDoc&)>& acao) {
        LimpaClausulaIn(15);
        for (int id : ids) InsereClausulaIn(15, id);
        conexao->commit();
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarCTe();
        EXPECT_TRUE(mostrada);
    }

    // The user ticks or unticks a row of the CT-e grid in its check box.
    static void Marca(TF_eDoc& t, int linha, int valor) {
        t.cxGridDBTCTeAvulso->ViewData.Records(linha).SetValues(0, valor);
    }

    static QStringList Log(TF_eDoc& t) { return t.RichProgresso->Lines().List(); }

    std::vector<EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<EdocManagerServer::Requisicao> r;
        for (const auto& q : manager.Requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }

    QVariant CampoCTe(int id, const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_FIS.CTE WHERE ID_CTE = %2").arg(campo).arg(id));
    }

    std::unique_ptr<TF_eDoc> tela;
};

TEST_F(EnvioCTe, ABatchOfLayout300PostsHeaderFormatAndEachCTeAndWritesTheAuthorisation) {
    CTe(1, 5, "3.00");
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        EXPECT_EQ(t.Q_Cte.FieldByName("SEL")->AsInteger(), 1);
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 1u);
        QStringList esperado{"incluirenviCTe", "idLote=1", "versao=3.00", "salvarenviCTe", "Formato=tx2"};
        esperado << BlocoCTe("3.00") << Detalhes("3.00");
        EXPECT_TRUE(MesmasLinhas(QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf), esperado));
        EXPECT_EQ(QString::fromStdString(envios[0].Campo("arquivo")), esperado.join(kCrLf));
        // The CT-e's own TX2 is kept on its row, without the batch's lines.
        EXPECT_EQ(CampoCTe(1, "ARQUIVO_TX2").toString(), (BlocoCTe("3.00") + Detalhes("3.00")).join(kCrLf));
        const auto consultas = Pedidos("/ManagerAPIWeb/cte/consulta");
        ASSERT_FALSE(consultas.empty());
        EXPECT_NE(consultas[0].target.find("Filtro=lote=1"), std::string::npos);
        EXPECT_TRUE(Log(t).contains("CTe 5 adicionado ao lote."));
        EXPECT_TRUE(Log(t).contains("CTe: 5 : Resultado: 100  Autorizado o uso do CT-e")) << Log(t).join('\n').toStdString();
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_FALSE(CampoCTe(1, "NUMERO_PROTOCOLO").toString().isEmpty());
    EXPECT_FALSE(CampoCTe(1, "DATA_AUTORIZACAO").isNull());
    EXPECT_TRUE(CampoCTe(1, "ARQUIVO_CTE").toString().startsWith("<cteProc"));
    EXPECT_TRUE(CampoCTe(1, "ARQUIVO_CTE").toString().endsWith("</cteProc>"));
    EXPECT_EQ(CampoCTe(1, "USUARIO_TRANSMISSAO").toString(), "FATURISTA");
}

TEST_F(EnvioCTe, Layout400SendsOneRequestPerCTeInGridOrderWithoutBatchNumber) {
    Sql("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00' WHERE CODIGO_EMPRESA = 1");
    CTe(2, 6, "4.00");
    CTe(1, 5, "4.00");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 2u);
        QStringList esperado{"Formato=tx2"};
        esperado << BlocoCTe("4.00", 5) << Detalhes("4.00", 5);
        EXPECT_TRUE(MesmasLinhas(QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf), esperado));
        EXPECT_EQ(QString::fromStdString(envios[0].Campo("arquivo")), esperado.join(kCrLf));
        EXPECT_TRUE(QString::fromStdString(envios[1].Campo("arquivo")).contains("nCT_12=6"));
        EXPECT_TRUE(Log(t).contains("CTe 5 enviado a SEFAZ."));
        EXPECT_TRUE(Log(t).contains("CTe 5 aguardando retorno da SEFAZ"));
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "A");
    // The batch sequence was not taken.
    EXPECT_EQ(ProximoSequencial("VELDA_FIS.SQ_CTE_NUMERO_LOTE"), 1);
}

TEST_F(EnvioCTe, TheTechnicalResponsibleHashIsWrittenOnlyWithTheSwitchOn) {
    qputenv("CORVANA_EDOC_CSRT", "CSRT-SECRETO");
    struct Caso {
        int chave;
        bool comLinhas;
    } casos[] = {{0, false}, {1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = %1").arg(c.chave));
        ApagaCTes();
        CTe(1, 5, "3.00");
        TF_eDoc tela(nullptr);
        tela.vCodigoEmpresa = 1;
        TCTe cte;
        cte.id_cte = 1;
        tela.montarTX2CTe(cte);
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(("CSRT-SECRETO" + ChaveCTe(5)).toUtf8(), QCryptographicHash::Sha1).toBase64());
        EXPECT_EQ(cte.CTe.contains("idCSRT_475=01"), c.comLinhas);
        EXPECT_EQ(cte.CTe.contains("hashCSRT_476=" + hash), c.comLinhas);
        if (c.comLinhas) EXPECT_EQ(cte.CTe.indexOf("hashCSRT_476=" + hash), cte.CTe.indexOf("salvarCTe") - 1);
        EXPECT_EQ(cte.chave_acesso, ChaveCTe(5));
    }
    qunsetenv("CORVANA_EDOC_CSRT");
}

TEST_F(EnvioCTe, ATakerWithoutBillingAddressGivesAnEmptyRecipientLineAndThreeRedLines) {
    CTe(1, 5, "3.00");
    Sql("UPDATE VELDA_FIS.CTE SET TOMADOR_PAPEL = 3 WHERE ID_CTE = 1");
    conexao->commit();
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 1u);
        EXPECT_TRUE(QString::fromStdString(envios[0].Campo("arquivo")).endsWith("\r\nemaildestinatario="));
        const QStringList log = Log(t);
        const qsizetype i = log.indexOf("Email não enviado ao Destinatario");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(log.value(i + 1), "Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"");
        EXPECT_EQ(log.value(i + 2), "Destinatario: 62 - DESTINO SA");
        for (int k = 0; k < 3; ++k) EXPECT_EQ(t.RichProgresso->LineAttributes(int(i) + k).Color, ui::clRed);
    });
}

// The checks on the very rows the TX2 is written from, one CT-e of layout 2.00 per case.
TEST_F(EnvioCTe, TheVehicleAndIcmsChecksLeaveOutTheCTeWithRedLines) {
    struct Caso {
        const char* nome;
        const char* ajuste;
        QStringList vermelhas;  // after the empty red line; empty: the CT-e is sent
        QString preta;
    } casos[] = {
        {"capacidade e UFs",
         "UPDATE VELDA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567, UF = 'EX', TIPO_PROPRIEDADE_VEICULO = 'T', "
         "PROPRIETARIO_UF = 'XX', PROPRIETARIO_CPF_CNPJ = '12345678901'",
         {"ERRO TAG CTe 5.O campo Capacidade (KG) do Veículo ABC1234 ultrapassou 6 caracteres.",
          "ERRO TAG CTe 5.O campo UF Placa do Veículo ABC1234 está incorreto.",
          "ERRO TAG CTe 5.O campo UF do Proprietário do Veículo ABC1234 está incorreto."},
         {}},
        {"UF em minúsculas", "UPDATE VELDA_FIS.CTE_VEICULO SET UF = 'sp'", {}, {}},
        {"CST 20 sem redução",
         "UPDATE VELDA_FIS.CTE SET ICMS_CST = '20', ICMS_PERCENTUAL_REDUCAO = 0",
         {"ERRO TAG CTe 5.O campo Alíquota Redução ICMS deverá ser preenchido."},
         {}},
        {"CST 00 sem base", "UPDATE VELDA_FIS.CTE SET ICMS_BASE_CALCULO = NULL",
         {"ERRO TAG CTe 5.O campo Base de Cálculo ICMS deverá ser preenchido."}, {}},
        {"CST 60 sem valores", "UPDATE VELDA_FIS.CTE SET ICMS_CST = '60'",
         {"ERRO TAG CTe 5.O campo Base de Cálculo ICMS deverá ser preenchido.",
          "ERRO TAG CTe 5.O campo Valor Imposto ICMS deverá ser preenchido.",
          "ERRO TAG CTe 5.O campo Alíquota ICMS deverá ser preenchido."},
         {}},
        {"sem veículo", "DELETE FROM VELDA_FIS.CTE_VEICULO", {}, "ERRO CTE: 5. É necessário informar um veículo."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ApagaCTes();
        CTe(1, 5, "2.00");
        Sql(QString::fromUtf8(c.ajuste));
        conexao->commit();
        manager.LimpaRequisicoes();
        NaAbaCTe({1}, [&](TF_eDoc& t) {
            ui::testing::UserClick(*t.btnEnvia);
            const QStringList log = Log(t);
            if (c.vermelhas.isEmpty()) {
                EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/envia").size(), 1u);
            } else {
                // Alone in the batch, the CT-e left out leaves nothing to post.
                EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
                const qsizetype i = log.indexOf(c.vermelhas.first());
                ASSERT_GE(i, 1) << log.join('\n').toStdString();
                EXPECT_EQ(log.value(i - 1), "");
                EXPECT_EQ(t.RichProgresso->LineAttributes(int(i) - 1).Color, ui::clRed);
                EXPECT_EQ(log.mid(i, c.vermelhas.size()), c.vermelhas);
                for (int k = 0; k < c.vermelhas.size(); ++k)
                    EXPECT_EQ(t.RichProgresso->LineAttributes(int(i) + k).Color, ui::clRed);
                EXPECT_FALSE(log.contains("CTe 5 adicionado ao lote."));
            }
            if (!c.preta.isEmpty()) {
                const qsizetype p = log.indexOf(c.preta);
                ASSERT_GE(p, 0) << log.join('\n').toStdString();
                EXPECT_EQ(t.RichProgresso->LineAttributes(int(p)).Color, ui::clBlack);
            }
        });
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), c.vermelhas.isEmpty() ? "A" : "D");
    }
}

TEST_F(EnvioCTe, OnlyTheCTeThatPassTheirChecksGoIntoTheBatch) {
    CTe(1, 5, "2.00");
    CTe(2, 6, "2.00");
    Sql("UPDATE VELDA_FIS.CTE_VEICULO SET UF = 'EX' WHERE ID_CTE = 1");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
        ASSERT_EQ(envios.size(), 1u);
        const QString arquivo = QString::fromStdString(envios[0].Campo("arquivo"));
        EXPECT_FALSE(arquivo.contains("nCT_12=5"));
        EXPECT_TRUE(arquivo.contains("nCT_12=6"));
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoCTe(2, "SITUACAO").toString(), "A");
}

TEST_F(EnvioCTe, TheSendIsRefusedWithTheReasonAndNothingIsPosted) {
    CTe(1, 5, "3.00");
    CTe(2, 6, "3.00");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 2");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_TRUE(dialogs.Texts().contains("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o "
                                             "botão resolver caso tenha CTe em Processamento."))
            << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
        // With nothing ticked the actions are off; the send's own check still names the missing selection.
        dialogs.ClearCalls();
        Marca(t, 0, 0);
        Marca(t, 1, 0);
        EXPECT_FALSE(t.btnEnvia->Enabled());
        t.enviarFacade();
        EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Selecione um CTe para prosseguir! "});
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
}

TEST_F(EnvioCTe, AutomaticNumberingAtTheManagerStopsTheSend) {
    CTe(1, 5, "3.00");
    manager.SetNumeroAutomatico("cte", true);
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const QStringList log = Log(t);
        // The log shows the message's carriage returns as line breaks of the same paragraph.
        const qsizetype i = log.indexOf(QRegularExpression("^Atenção! Operação não permitida!\\s+O ducumento CT-e está com "
                                                           "numeração\\s+automática ativa no ManagerEdoc\\.$"));
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
}

TEST_F(EnvioCTe, ARejectedCTeStaysInProcessingWithARedResult) {
    CTe(1, 5, "3.00");
    manager.SetResultadoEnvio(ChaveCTe(5), {{"situacao", "REJEITADA"},
                                            {"cstat", "539"},
                                            {"xmotivo", "Rejeicao: CFOP invalido"},
                                            {"xmlcteautorizado", ""},
                                            {"xml", ""}});
    NaAbaCTe({1}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        const QStringList log = Log(t);
        const qsizetype i = log.indexOf("CTe: 5 : Resultado: 539  Rejeicao: CFOP invalido");
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "P");
}
