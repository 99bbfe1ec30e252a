#pragma once
// The incoming register as the detail tests open it: shown, listing the notes of every situation; and the
// fixture of the tests that open it on a new demo installation of company 1.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Testing.h"

inline void AbreRegistroTodasSituacoes(std::unique_ptr<TF_Nota_Entrada_Novo>& registro) {
    // The previous register goes first: the new one's header detail binds to the register then current.
    registro.reset();
    registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    registro->Show();
    data::Query& q = registro->Q_Nota_Entrada;
    q.Close();
    for (const char* p : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE", "ANALISADO",
                          "FECHADA"})
        q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    q.Open();
}

class RegistroEntradaDemo : public ui::testing::UiTest {
  protected:
    RegistroEntradaDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~RegistroEntradaDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        conexao->commit();
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        UiTest::TearDown();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};
