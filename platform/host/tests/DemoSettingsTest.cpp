// A new demo installation carries the demo's settings in the configuration file the programs read, so
// that a command typed by hand prints what it prints through ./run, with no setting in the environment.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/IniFiles.h"

namespace {

class DemoSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        banco = pasta.filePath("demo.db");
        configuracao = pasta.filePath("corvana.ini");
        saida = pasta.filePath("impressao");
    }
    // The host as a newcomer starts it: without a display and without any CORVANA_ setting but the
    // configuration file of this test (and the tests' installation cache).
    int Roda(const QStringList& argumentos) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& v : env.keys())
            if (v.startsWith("CORVANA_") && v != "CORVANA_HOSTDB_CACHE") env.remove(v);
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
        env.insert("CORVANA_HOST_CONFIG", configuracao);
        env.insert("CORVANA_REGISTRY_FILE", pasta.filePath("registry.ini"));
        p.setProcessEnvironment(env);
        p.start(CORVANA_HOST_PROGRAM, QStringList{"--db", banco, "--print-to", saida} + argumentos);
        EXPECT_TRUE(p.waitForFinished(120000));
        erros = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Every print job written, one after the other.
    QString Impresso() {
        QString texto;
        QDirIterator it(saida, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) texto += QString::fromUtf8(f.readAll());
        }
        return texto;
    }
    QString Chave(const char* secao, const char* chave) {
        return rtl::TMemIniFile(configuracao).ReadString(secao, chave, QStringLiteral("(none)"));
    }

    QTemporaryDir pasta;
    QString banco, configuracao, saida, erros;
};

const QStringList kDemanta{"--call", "ex_impressao_nota_avulsa_demanta", "--notas", "25951,25952"};
const QStringList kSilvatro{"--call", "ex_impressao_nota_devolucao_silvatro", "--devolucoes", "23461,23462,23463"};

TEST_F(DemoSettings, ANewInstallationWritesThemAndTheFormsPrintThem) {
    ASSERT_EQ(Roda(kDemanta), 0) << erros.toStdString();
    struct Caso {
        const char* secao;
        const char* chave;
        QString valor;
    };
    const Caso casos[] = {
        {"Faturamento", "PastaPesosPedido", QDir(hostdb::Connection::dataDirectory()).filePath("demo/pesos")},
        {"Demanta", "ResponsavelIcmsFrete", "TRANSPORTES RAPIDO LTDA"},
        {"Trafegus", "CodigoAplicacao", "101"},
        {"Silvatro", "Registro", "REG. MAPA PR-000123-4"},
        {"Silvatro", "LocalDevolucaoEmbalagem", "RUA DO CAMPO 10, CENTRO, CAMPO NOVO - PR"},
        {"Silvatro", "TelefoneAgendamento", "(45) 3333-0000"},
        {"Documentos", "EditorTexto", "WORD"},
        {"Certificados", "SifDemantaBrumal", "1001"},
        {"Certificados", "SifTrindeo", "1002"},
        {"Certificados", "SifQuintrel", "1003"},
        {"Certificados", "SifQuissa", "1004"},
        {"Certificados", "SifVelturo", "1005"},
        {"Certificados", "SifLorvane", "1006"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Chave(c.secao, c.chave), c.valor) << c.secao << " " << c.chave;
    // Note 25951's CIF freight: the responsible firm after the label.
    EXPECT_TRUE(Impresso().contains("RESPONSAVEL PELO ICMS - TRANSPORTES RAPIDO LTDA")) << Impresso().toStdString();

    // The same installation, a second command: the Silvatro return prints its registration and telephone.
    QDir(saida).removeRecursively();
    ASSERT_EQ(Roda(kSilvatro), 0) << erros.toStdString();
    EXPECT_TRUE(Impresso().contains("REG. MAPA PR-000123-4")) << Impresso().toStdString();
    EXPECT_TRUE(Impresso().contains("(45) 3333-0000")) << Impresso().toStdString();
}

TEST_F(DemoSettings, WhatTheClerkSetStaysAndTheMissingKeysAreAdded) {
    {
        QFile f(configuracao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[XmlStore]\r\nUrl=http://127.0.0.1:9/consulta\r\n[Demanta]\r\nResponsavelIcmsFrete=FRETES DO SUL LTDA\r\n"
                "[Silvatro]\r\nRegistro=\r\n");
    }
    ASSERT_EQ(Roda(kDemanta), 0) << erros.toStdString();
    EXPECT_EQ(Chave("XmlStore", "Url"), "http://127.0.0.1:9/consulta");
    EXPECT_EQ(Chave("Demanta", "ResponsavelIcmsFrete"), "FRETES DO SUL LTDA");
    EXPECT_EQ(Chave("Silvatro", "Registro"), "");  // emptied on purpose: kept empty
    EXPECT_EQ(Chave("Silvatro", "TelefoneAgendamento"), "(45) 3333-0000");
    EXPECT_EQ(Chave("Certificados", "SifLorvane"), "1006");
    EXPECT_TRUE(Impresso().contains("RESPONSAVEL PELO ICMS - FRETES DO SUL LTDA")) << Impresso().toStdString();
}

TEST_F(DemoSettings, AnInstallationThatExistsIsLeftWithItsFile) {
    hostdb::Connection::open(banco, true).reset();
    ASSERT_EQ(Roda(kDemanta), 0) << erros.toStdString();
    EXPECT_FALSE(QFile::exists(configuracao));
    // Without the settings the label prints alone.
    EXPECT_TRUE(Impresso().contains("RESPONSAVEL PELO ICMS - ")) << Impresso().toStdString();
    EXPECT_FALSE(Impresso().contains("RESPONSAVEL PELO ICMS - TRANSPORTES")) << Impresso().toStdString();
}

}  // namespace
