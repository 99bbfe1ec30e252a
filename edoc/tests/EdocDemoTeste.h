#pragma once
// The demo installation's database with the document-manager stand-in serving the demo's documents, as
// ./run and corvana-edoc-manager serve them.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "platform/hostdb/Connection.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/ui/Testing.h"

class EdocDemoTeste : public ui::testing::UiTest {
  protected:
    EdocDemoTeste() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~EdocDemoTeste() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        manager.AdicionaDadosDemo();
        manager.Start();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    services::EdocManagerServer manager;
};
