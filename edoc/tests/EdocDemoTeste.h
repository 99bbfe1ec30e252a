#pragma once
// The demo installation's database with the document-manager stand-in serving the demo's documents, as
// ./run and corvana-edoc-manager serve them.

#include <memory>

#include <QRegularExpression>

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
    // The installation's parameters name the manager's port (this one's, or another started in its
    // place), as ./run writes it.
    void PortaDoManager() { PortaDoManager(manager); }
    void PortaDoManager(services::EdocManagerServer& servidor) {
        hostdb::Binds b{{"PORTA", servidor.Porta()}};
        conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA", b);
        conexao->commit();
    }
    // Company 1's certificate (the lists' issuer) in that folder, as corvana-edoc-manager makes every
    // manager company's.
    void CertificadoDaEmpresa1(const QString& pasta) { CertificadoDaEmpresa1(manager, pasta); }
    void CertificadoDaEmpresa1(services::EdocManagerServer& servidor, const QString& pasta) {
        servidor.AdicionaCertificadosDemo(
            pasta, {{conexao->selectValue("SELECT CGC FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")
                         .toString()
                         .remove(QRegularExpression("[^0-9]")),
                     conexao->selectValue("SELECT RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")
                         .toString()}});
    }

    std::shared_ptr<hostdb::Connection> conexao;
    services::EdocManagerServer manager;
};
