#include "core/U_CEP.h"

#include "core/U_DataModule_Library.h"
#include "platform/hostdb/Connection.h"
#include "platform/services/CepServer.h"
#include "platform/ui/Testing.h"

#include <gtest/gtest.h>

using services::CepServer;

namespace {

// An in-memory installation whose company 1 has the CNPJ 12.345.678/0001-90, the postal-code stand-in
// expecting the hash of that installation, and the lookup form pointed at the stand-in.
class CEPTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao = hostdb::Connection::openMemory(false);
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
        conexao->execute("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) "
                         "VALUES (1, 'FRIGORIFICO TESTE', '12.345.678/0001-90')");
        conexao->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        conexao->commit();

        server.Adiciona({"4106902", "80010000", "PRAÇA TIRADENTES", "PR", "CURITIBA", "CENTRO"});
        server.Adiciona({"4106902", "80020000", "RUA XV DE NOVEMBRO", "PR", "CURITIBA", "CENTRO"});
        server.Adiciona({"3550308", "01001000", "PRAÇA DA SÉ", "SP", "SÃO PAULO", "SÉ"});
        // MD5 of "PX" + database name + CNPJ digits + service code + "ZQ7W2KR".
        server.SetHashEsperado("3FDE831B2D02936E3A04A05905A6F817");
        server.Start();

        form = new TF_CEP(nullptr);
        form->Configuracao = {server.Url(), "PX", "ZQ7W2KR", "9"};
    }
    void TearDown() override {
        delete form;
        delete DataModule_Library;
        DataModule_Library = nullptr;
        conexao.reset();
        ui::testing::UiTest::TearDown();
    }
    int Conta(const QString& sql) { return conexao->selectValue(sql).toInt(); }

    std::shared_ptr<hostdb::Connection> conexao;
    CepServer server;
    TF_CEP* form = nullptr;
};

}  // namespace

TEST_F(CEPTest, CodesNotWrittenAsFiveDigitsHyphenThreeAreRefusedWithoutCallingTheService) {
    for (const char* cep : {"80010000", "8001-0000", "800100-00", "80010-00", "80010-0000", "", "80010 000"}) {
        EXPECT_EQ(form->Consulta(cep), -1) << cep;
    }
    EXPECT_TRUE(server.Chamadas().empty());
}

TEST_F(CEPTest, KnownCodeInANewCityCreatesCityAndPostalCode) {
    ASSERT_EQ(form->Consulta("80010-000"), 0);
    // Outside a transaction of the caller both rows are committed at once: a rollback keeps them.
    EXPECT_FALSE(conexao->inTransaction());
    conexao->rollback();

    EXPECT_EQ(form->Dados.CEP, "80010-000");
    EXPECT_EQ(form->Dados.CodigoMunicipio, "4106902");
    EXPECT_EQ(form->Dados.Endereco, QStringLiteral("PRAÇA TIRADENTES"));
    EXPECT_EQ(form->Dados.UF, "PR");
    EXPECT_EQ(form->Dados.Municipio, "CURITIBA");
    EXPECT_EQ(form->Dados.Bairro, "CENTRO");
    EXPECT_EQ(form->Dados.IDCidade, 1.0);

    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CIDADE WHERE ID_CIDADE = 1 AND CODIGO = 1 AND "
                    "DESCRICAO = 'CURITIBA' AND UF = 'PR' AND CODIGO_MUNICIPIO_IBGE = 4106902"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CEP WHERE CEP = '80010-000' AND CODIGO_CIDADE = 1 AND "
                    "BAIRRO = 'CENTRO'"), 1);

    // What was sent: the eight digits, the installation's hash and the session information only.
    const auto calls = server.Chamadas();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operacao, "ConsultaCep");
    EXPECT_EQ(calls[0].argumentos.value("cep"), "80010000");
    const QString info = calls[0].argumentos.value("pInfo");
    EXPECT_TRUE(info.startsWith("SR:")) << info.toStdString();
    for (const char* part : {" CL:", " DB:MEMORY", " U:", " UC:"}) EXPECT_TRUE(info.contains(part)) << part;
}

TEST_F(CEPTest, KnownCityAndKnownCodeAreNotInsertedAgain) {
    conexao->execute("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
                     "VALUES (77, 77, 'CURITIBA', 'PR', 4106902)");
    conexao->execute("INSERT INTO VELDA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) "
                     "VALUES ('80020-000', 'RUA ANTIGA', 77, 'CENTRO')");
    conexao->commit();

    ASSERT_EQ(form->Consulta("80020-000"), 0);
    EXPECT_EQ(form->Dados.IDCidade, 77.0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CIDADE"), 1);
    EXPECT_EQ(conexao->selectValue("SELECT LOGRADOURO FROM VELDA_FIN.CEP WHERE CEP = '80020-000'").toString(),
              "RUA ANTIGA");

    // A second code of the same city only adds the code.
    ASSERT_EQ(form->Consulta("80010-000"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CIDADE"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CEP WHERE CODIGO_CIDADE = 77"), 2);
}

TEST_F(CEPTest, UnknownCodeLeavesDadosCleared) {
    form->Dados.Endereco = "resto de outra consulta";
    form->Dados.IDCidade = 5;
    EXPECT_EQ(form->Consulta("99999-999"), -1);
    EXPECT_TRUE(form->Dados.Endereco.isEmpty());
    EXPECT_EQ(form->Dados.IDCidade, 0.0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CEP"), 0);
}

TEST_F(CEPTest, EveryFailureAfterTheFormatCheckIsNine) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"fault", [&] { server.SetModo(CepServer::Modo::Falha); }},
        {"malformed reply", [&] { server.SetModo(CepServer::Modo::RespostaInvalida); }},
        {"hash of another company", [&] {
             server.SetModo(CepServer::Modo::Normal);
             conexao->execute("UPDATE VELDA_FIS.EMPRESA SET CGC = '99.999.999/0001-99'");
             conexao->commit();
         }},
        {"service unreachable", [&] { server.Stop(); }},
    };
    for (const auto& c : cases) {
        c.arrange();
        EXPECT_EQ(form->Consulta("80010-000"), 9) << c.what;
    }
    EXPECT_TRUE(dialogs.Calls().empty()) << "nothing is shown";
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CEP"), 0);
}

TEST_F(CEPTest, DatabaseFailureIsNineToo) {
    conexao->execute("DROP TABLE VELDA_FIN.CEP");
    EXPECT_EQ(form->Consulta("80010-000"), 9);
    // The city written before the failing insert was committed at once; nothing is left open.
    EXPECT_FALSE(conexao->inTransaction());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.CIDADE WHERE DESCRICAO = 'CURITIBA'"), 1);
}

TEST_F(CEPTest, SearchFillsTheGridAndOkAnswersTheChosenRow) {
    dialogs.OnModal("TF_CEP", [](ui::Form& f) {
        auto& cep = static_cast<TF_CEP&>(f);
        ui::testing::UserType(*cep.edtMunic, "curitiba");
        EXPECT_EQ(cep.edtMunic->Text(), "CURITIBA");
        ui::testing::UserClick(*cep.B_Localiza);
        EXPECT_EQ(cep.CDS->RecordCount(), 2);
        cep.CDS->Next();
        EXPECT_EQ(cep.CDS->FieldByName("Cep")->AsString(), "80020-000");
        EXPECT_EQ(cep.CDS->FieldByName("Municipio")->AsString(), "CURITIBA");
        ui::testing::UserClick(*cep.B_OK);
        return ui::mrNone;
    });
    EXPECT_EQ(form->Pesquisa(), 0);
    EXPECT_EQ(form->Dados.CEP, "80020-000");
    EXPECT_EQ(form->Dados.Endereco, "RUA XV DE NOVEMBRO");

    const auto calls = server.Chamadas();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operacao, "ConsultaEndereco");
    EXPECT_EQ(calls[0].argumentos.value("nome_munic"), "CURITIBA");
    EXPECT_EQ(calls[0].argumentos.value("limit"), "30");
    EXPECT_EQ(calls[1].operacao, "ConsultaCep");
}

TEST_F(CEPTest, SearchWithEmptyEditsStillCallsTheServiceWithTheLimit) {
    dialogs.OnModal("TF_CEP", [](ui::Form& f) {
        auto& cep = static_cast<TF_CEP&>(f);
        cep.spnLimite->SetValue(2);
        ui::testing::UserClick(*cep.B_Localiza);
        EXPECT_EQ(cep.CDS->RecordCount(), 2);
        ui::testing::UserClick(*cep.B_Cancela);
        return ui::mrNone;
    });
    EXPECT_EQ(form->Pesquisa(), -2);
    const auto calls = server.Chamadas();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argumentos.value("limit"), "2");
    for (const char* name : {"endereco", "bairro", "nome_munic", "uf"}) EXPECT_EQ(calls[0].argumentos.value(name), "") << name;
}

TEST_F(CEPTest, SearchFailureReachesTheApplicationHandler) {
    server.SetModo(CepServer::Modo::Falha);
    server.SetMensagemFalha("Serviço indisponível");
    EXPECT_THROW(form->B_LocalizaClick(*form->B_Localiza), net::ESoapFault);
}

TEST_F(CEPTest, ScreenLayout) {
    EXPECT_EQ(form->Caption(), "Pesquisa CEP");
    EXPECT_EQ(form->ClientWidth(), 822);
    EXPECT_EQ(form->ClientHeight(), 476);
    EXPECT_EQ(form->spnLimite->Value(), 30);
    EXPECT_EQ(form->edtUf->CharCase(), ui::ecUpperCase);
    EXPECT_EQ(form->B_OK->Caption(), "&OK");
    EXPECT_EQ(form->B_Cancela->Caption(), "&Cancela");
    EXPECT_EQ(form->B_Localiza->Caption(), "&Localizar");
    EXPECT_EQ(form->cxGrid1DBTableView1->GetColumnByFieldName("Cep")->Caption(), "CEP");
    EXPECT_EQ(form->cxGrid1DBTableView1->GetColumnByFieldName("Uf")->Caption(), "UF");
    EXPECT_EQ(form->Pesquisar1->ShortCut(), ui::TextToShortCut("F3"));
    EXPECT_EQ(form->cxGrid1->GetPopupMenu(), form->PopupMenu1);
    form->RenderToPng(ui::testing::OutputDir() + "/TF_CEP.png");
}
