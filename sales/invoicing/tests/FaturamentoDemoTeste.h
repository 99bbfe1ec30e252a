#pragma once
// The demo installation, as ./run opens it: the session's user DEMO and the invoicing screen of a
// company, freed again after each test.

#include <memory>

#include <QString>

#include "core/U_DataModule_Library.h"
#include "platform/hostdb/Connection.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_Faturamento.h"

class FaturamentoDemoTeste : public ui::testing::UiTest {
  protected:
    FaturamentoDemoTeste() : FaturamentoDemoTeste(hostdb::Connection::openMemory(true)) {}
    // On another installation of the demo (a file, as the host opens it).
    explicit FaturamentoDemoTeste(std::shared_ptr<hostdb::Connection> instalacao) : conexao(std::move(instalacao)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~FaturamentoDemoTeste() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao->setUserName("DEMO");
    }
    void TearDown() override {
        if (tela) tela->Free();
        tela = nullptr;
        F_Faturamento = nullptr;
        ui::testing::UiTest::TearDown();
    }
    // The invoicing screen shown for `empresa`; one opened before is freed first (see FaturamentoTeste).
    void Abre(int empresa) {
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(%1); END;").arg(empresa));
        conexao->commit();
        if (tela) tela->Free();
        tela = new TF_Faturamento(&ui::Application::Instance());
        F_Faturamento = tela;
        tela->ShowForm();
    }

    std::shared_ptr<hostdb::Connection> conexao;
    TF_Faturamento* tela = nullptr;
};
