// The installation settings reader: the environment first, then the host's configuration file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/U_ConfiguracaoInstalacao.h"

namespace {

struct AmbienteTemporario {
    AmbienteTemporario(const char* nome, const QByteArray& valor) : nome_(nome), anterior_(qgetenv(nome)) {
        qputenv(nome, valor);
    }
    ~AmbienteTemporario() {
        if (anterior_.isEmpty())
            qunsetenv(nome_);
        else
            qputenv(nome_, anterior_);
    }
    const char* nome_;
    QByteArray anterior_;
};

}  // namespace

TEST(ConfiguracaoInstalacao, EnvironmentWinsOverTheFileAndTheFileOverNothing) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = QDir(pasta.path()).filePath("corvana.ini");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[EDoc]\r\nForcarUnidadeTributada=1\r\nCodigoCSRT=do-arquivo\r\n");
    f.close();
    AmbienteTemporario config("CORVANA_HOST_CONFIG", arquivo.toUtf8());

    EXPECT_EQ(LeConfiguracaoInstalacao("CORVANA_TESTE_CSRT", "EDoc", "CodigoCSRT"), "do-arquivo");
    {
        AmbienteTemporario env("CORVANA_TESTE_CSRT", "do-ambiente");
        EXPECT_EQ(LeConfiguracaoInstalacao("CORVANA_TESTE_CSRT", "EDoc", "CodigoCSRT"), "do-ambiente");
    }
    EXPECT_TRUE(LeConfiguracaoInstalacaoLigada(nullptr, "EDoc", "ForcarUnidadeTributada"));
    EXPECT_FALSE(LeConfiguracaoInstalacaoLigada(nullptr, "EDoc", "UnidadeComercialCaixa"));
    EXPECT_EQ(LeConfiguracaoInstalacao(nullptr, "EDoc", "Ausente"), "");

    AmbienteTemporario semArquivo("CORVANA_HOST_CONFIG", QDir(pasta.path()).filePath("nao-existe.ini").toUtf8());
    EXPECT_EQ(LeConfiguracaoInstalacao(nullptr, "EDoc", "CodigoCSRT"), "");
}
