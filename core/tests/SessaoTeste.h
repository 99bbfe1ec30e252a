#pragma once
// A data module on a fresh in-memory installation for each test: the session Data_Base() adopts it as
// the host hands its session over.

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

#include "core/U_DataModule_Library.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/Testing.h"

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class SessaoTeste : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao = hostdb::Connection::openMemory(false);
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    void TearDown() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
        conexao.reset();
        ui::testing::UiTest::TearDown();
    }
    // Runs a statement on the test's session.
    void Sql(const QString& sql) { conexao->execute(sql); }
    QVariant Valor(const QString& sql) { return conexao->selectValue(sql); }

    std::shared_ptr<hostdb::Connection> conexao;
};
