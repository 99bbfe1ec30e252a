// The CT-e and MDF-e components keep the configuration file they loaded and refuse a missing one.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/edocs/TspdCTe.h"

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
