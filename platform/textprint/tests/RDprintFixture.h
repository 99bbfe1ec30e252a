#pragma once
// A print job as a layout runs it: every test prints into an output directory of its own, sees the
// jobs Fechar ends, and leaves no hook behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"

namespace textprint {

inline QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RDprintJob : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        DefinePastaSaida(pasta.path());
        DefineObservador([this](const TRDprint&, const Trabalho& t) { fechados.push_back(t); });
    }
    void TearDown() override {
        DefinePastaSaida(QString());
        DefineObservador(nullptr);
        DefineSetup(nullptr);
        DefineApresentacaoPreview(nullptr);
    }
    QStringList Arquivos() const { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir pasta;
    std::vector<Trabalho> fechados;
};

}  // namespace textprint
