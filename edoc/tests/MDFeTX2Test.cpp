// The MDF-e TX2 batch: what the manager receives when the user sends two manifests from the MDF-e tab, and
// what each manifest keeps in ARQUIVO_TX2, line by line.

#include "edoc/tests/MDFeTX2Esperado.h"

class MDFeTX2 : public MDFeTeste, public ::testing::WithParamInterface<bool> {};

// With 2021.001 in force the batch carries the PIX key, the vehicle combination and the toll type; before
// it, the bank data instead.
TEST_P(MDFeTX2, TwoManifestsGoAsOneBatchWithTheSameBatchNumberAndTheirOwnKeys) {
    const bool nt = GetParam();
    if (nt) NotaTecnica2021001();
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) {
        // The service's status names the environment whose technical notes apply.
        t.btnAtualizaStatus->Click();
        EXPECT_EQ(t.lblAmbiente->Caption(), QStringLiteral("Homologação"));
        t.btnEnvia->Click();
    });

    const auto envios = Pedidos("/ManagerAPIWeb/mdfe/envia");
    ASSERT_EQ(envios.size(), 1u);
    QStringList lote{"Formato=tx2"};
    lote << Manifesto21(nt) << Manifesto22(nt);
    const QStringList enviado = QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf);
    EXPECT_TRUE(MesmasLinhas(enviado, lote));
    EXPECT_EQ(QString::fromStdString(envios[0].Campo("arquivo")), lote.join(kCrLf));
    EXPECT_EQ(CampoMDFe(21, "ARQUIVO_TX2").toString(), Manifesto21(nt).join(kCrLf));
    EXPECT_EQ(CampoMDFe(22, "ARQUIVO_TX2").toString(), Manifesto22(nt).join(kCrLf));
}

INSTANTIATE_TEST_SUITE_P(NotaTecnica, MDFeTX2, ::testing::Values(false, true));

TEST_F(MDFeTeste, AMissingKeyStopsTheSendBeforeAnythingIsPosted) {
    Sql("UPDATE VELDA_FIS.MDFE SET CHAVE_ACESSO = ' ' WHERE ID_MDFE = 22");
    conexao->commit();
    NaAbaMDFe({21, 22}, [&](TF_eDoc& t) {
        t.btnEnvia->Click();
        EXPECT_TRUE(Log(t).contains("Atenção! A Chave de acesso não foi gerada corretamente!"));
    });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/envia").empty());
}

TEST_F(MDFeTeste, TheTechnicalResponsiblesHashGoesWithTheCompanysSwitchAndTheManifestsKey) {
    qputenv("CORVANA_EDOC_CSRT", "CODIGOCSRT");
    Sql("UPDATE VELDA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1 WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    NaAbaMDFe({22}, [&](TF_eDoc& t) { t.btnEnvia->Click(); });
    qunsetenv("CORVANA_EDOC_CSRT");
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(("CODIGOCSRT" + ChaveMDFe(56)).toUtf8(), QCryptographicHash::Sha1)
            .toBase64());
    const QStringList linhas = CampoMDFe(22, "ARQUIVO_TX2").toString().split(kCrLf);
    const qsizetype fone = linhas.indexOf("FONE_182=6733334444");
    ASSERT_GE(fone, 0);
    EXPECT_EQ(linhas.value(fone + 1), "idCSRT_183=01");
    EXPECT_EQ(linhas.value(fone + 2), "hashCSRT_184=" + hash);
}
