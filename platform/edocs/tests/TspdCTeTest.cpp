// The CT-e and MDF-e components keep the configuration file they loaded and refuse a missing one.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/edocs/TspdCTe.h"
#include "platform/textprint/Saida.h"

TEST(TspdCTeTest, LoadConfigKeepsTheFileAndRefusesAMissingOne) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = QDir(pasta.path()).filePath("cteConfig.ini");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[CTE]\r\nAmbiente=2\r\n");
    f.close();

    edocs::TspdCTe cte;
    EXPECT_FALSE(cte.Configurado());
    cte.LoadConfig(arquivo);
    EXPECT_TRUE(cte.Configurado());
    EXPECT_EQ(cte.ArquivoConfig(), arquivo);

    edocs::TspdMDFe mdfe;
    EXPECT_THROW(mdfe.LoadConfig(QDir(pasta.path()).filePath("mdfeConfig.ini")), edocs::EspdNFe);
    EXPECT_FALSE(mdfe.Configurado());
}

// The disagreement answers the reply file named for the key; the observation's length and a configured
// failure are refused without a reply; every call is recorded with its arguments.
TEST(TspdCTeTest, DisagreementAnswersTheKeysReplyFileAndRefusesAnObservationOutOfItsLimits) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto grava = [&pasta](const char* nome, const QByteArray& conteudo) {
        QFile f(QDir(pasta.path()).filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    const QString chave = QStringLiteral("35240377666555000144570010000000011000000017");
    const QString falha = QStringLiteral("35240377666555000144570010000000021000000012");
    const QByteArray resposta = "<retEventoCTe versao=\"4.00\"><infEvento><cStat>135</cStat></infEvento></retEventoCTe>";
    grava("desacordo.xml", resposta);
    grava("cteConfig.ini", QStringLiteral("[DESACORDO]\r\n%1=desacordo.xml\r\n[DESACORDO_FALHA]\r\n%2=Rejeicao: "
                                          "certificado\r\n")
                               .arg(chave, falha)
                               .toUtf8());
    edocs::TspdCTe cte;
    cte.LoadConfig(QDir(pasta.path()).filePath("cteConfig.ini"));
    edocs::TspdCTe::DesacordosEnviados().clear();
    const QString hora = QStringLiteral("2024-03-11T09:00:00-03:00");
    const QString observacao = QStringLiteral("Servico nao contratado");
    EXPECT_EQ(cte.EnviarDesacordo(chave, hora, QStringLiteral("01"), observacao), QString::fromUtf8(resposta));
    struct Caso {
        QString chave, observacao;
    };
    for (const Caso& c : {Caso{chave, QString(14, u'x')}, Caso{chave, QString(256, u'x')}, Caso{falha, observacao},
                          Caso{QStringLiteral("35240377666555000144570010000000031000000018"), observacao}})
        EXPECT_THROW(cte.EnviarDesacordo(c.chave, hora, QStringLiteral("01"), c.observacao), edocs::EspdNFe)
            << c.observacao.size();
    EXPECT_NO_THROW(cte.EnviarDesacordo(chave, hora, QStringLiteral("01"), QString(15, u'x')));
    EXPECT_NO_THROW(cte.EnviarDesacordo(chave, hora, QStringLiteral("01"), QString(255, u'x')));
    ASSERT_EQ(edocs::TspdCTe::DesacordosEnviados().size(), 7);
    EXPECT_EQ(edocs::TspdCTe::DesacordosEnviados().first().argumentos,
              (QStringList{chave, hora, QStringLiteral("01"), observacao}));
    EXPECT_EQ(cte.Chamadas().size(), 7);
    edocs::TspdCTe::DesacordosEnviados().clear();
}

// The DACTE and the DAMDFE printed go to the installation's print output folder as the host's
// --print-to sets it, as every other print does, with no CORVANA_PRINT_DIR in the environment.
TEST(TspdCTeTest, ThePrintedDacteAndDamdfeGoToTheHostsPrintOutputFolder) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray ambiente = qgetenv("CORVANA_PRINT_DIR");
    qunsetenv("CORVANA_PRINT_DIR");
    const QString saida = QDir(pasta.path()).filePath("impressao");
    textprint::DefinePastaSaida(saida);
    const QString chaveCTe = "50261212345678000195570010000196001000196006";
    const QString chaveMDFe = "50261212345678000195580010000196011000196010";
    edocs::TspdCTe cte;
    cte.ImprimirDACTE("<CTe><infCte Id=\"CTe" + chaveCTe + "\"/></CTe>", "", "Impressora 1");
    edocs::TspdMDFe mdfe;
    mdfe.ImprimirMDFe("<MDFe><infMDFe Id=\"MDFe" + chaveMDFe + "\"/></MDFe>", "", "Impressora 1");
    textprint::DefinePastaSaida(QString());
    if (!ambiente.isEmpty()) qputenv("CORVANA_PRINT_DIR", ambiente);
    EXPECT_EQ(QDir(saida).entryList(QDir::Files, QDir::Name),
              (QStringList{"DACTE_" + chaveCTe + ".pdf", "DAMDFE_" + chaveMDFe + ".pdf"}));
}
