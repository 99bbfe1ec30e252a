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

// The session exists from the fixture's construction to its destruction, so that queries held as
// members of a derived fixture may name Data_Base() and are gone before it.
class SessaoTeste : public ui::testing::UiTest {
  protected:
    SessaoTeste() : conexao(hostdb::Connection::openMemory(false)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~SessaoTeste() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override { ui::testing::UiTest::SetUp(); }
    void TearDown() override { ui::testing::UiTest::TearDown(); }
    // Runs a statement on the test's session.
    void Sql(const QString& sql) { conexao->execute(sql); }
    QVariant Valor(const QString& sql) { return conexao->selectValue(sql); }

    std::shared_ptr<hostdb::Connection> conexao;
};
