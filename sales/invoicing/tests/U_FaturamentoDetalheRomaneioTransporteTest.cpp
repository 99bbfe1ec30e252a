// The detail screen's "Transporte" page: cargo type, predominant product with its NCM and GTIN, the
// route's postal codes, the company's defaults, and the toll vouchers; and the seal time.

#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

#include <QDir>

#include "platform/ui/DBCtrls.h"
#include "sales/invoicing/U_ControlePallet.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioValePedagio.h"

namespace {

class DetalheTransporte : public DetalheRomaneio {
  protected:
    void SetUp() override {
        DetalheRomaneio::SetUp();
        // Carrier 1 manifests automatically: its lists show the transport page.
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET MDFE_GERAR = 1, GERA_MDFE_AUTOMATICO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CODIGO_NCM) "
            "VALUES (5, '0201.30.00', '02013000')");
        Sql("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 5 WHERE SEQUENCIAL_PRODUTO = 2");
        Sql("INSERT INTO VELDA_FIN.CEP (CEP, LOGRADOURO) VALUES ('79000-000', 'AV. AFONSO PENA')");
        Sql("INSERT INTO VELDA_FIN.CEP (CEP, LOGRADOURO) VALUES ('01001-000', 'PRACA DA SE')");
        Sql("UPDATE VELDA_FIN.CLIENTE SET CEP = '01001-000' WHERE CODIGO_CLIENTE = 1001");
        Lista();
        Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1");
        conexao->commit();
    }
    // Types a value into a header field of the page and leaves it, as the user does.
    void Digita(Detalhe& d, ui::DBEdit& campo, const QString& texto) {
        ui::testing::UserFocus(campo);
        campo.SelectAll();
        if (texto.isEmpty())
            ui::testing::PressKey(campo, Qt::Key_Backspace);
        else
            ui::testing::UserType(campo, texto);
        ui::testing::UserFocus(&campo == d.DBE_CEPFinal ? *d.DBE_CEPInicial : *d.DBE_CEPFinal);
    }
};

TEST_F(DetalheTransporte, ACarrierThatManifestsShowsThePageWithTheCompanyDefaults) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET TIPO_CARGA = '03', SEQ_PRODUTO_PREDOMINANTE = 2, "
        "PREENCHER_CEP_AUTOMATICAMENTE = 1 WHERE CODIGO_EMPRESA = 1");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ASSERT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_EQ(d.PageControl1->ActivePage(), d.tbsTransporte);
        // The cargo types of the database's list.
        EXPECT_TRUE(d.Q_TipoCarga->Active());
        EXPECT_EQ(d.Q_TipoCarga->RecordCount(), 11);
        data::Query& r = *tela->Q_Romaneio;
        EXPECT_EQ(r.FieldByName("TIPO_CARGA")->AsString(), "03");
        EXPECT_EQ(d.cmbTipoCarga->Text(), "Frigorificada");
        EXPECT_EQ(r.FieldByName("CODIGO_PRODUTO")->AsString(), "205");
        EXPECT_EQ(r.FieldByName("SQ_PRODUTO_PREDOMINANTE")->AsInteger(), 2);
        EXPECT_EQ(d.DBEDescProduto->Text(), "PICANHA");
        EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        // The company's postal code starts the route; the first order's client ends it.
        EXPECT_EQ(r.FieldByName("CEP_INICIAL")->AsString(), "79000-000");
        EXPECT_EQ(r.FieldByName("CEP_FINAL")->AsString(), "01001-000");
        ui::testing::UserClick(*d.B_Grava);
    }));
    EXPECT_EQ(Le("SELECT TIPO_CARGA || '|' || SQ_PRODUTO_PREDOMINANTE || '|' || CEP_INICIAL || '|' || CEP_FINAL "
                 "FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"),
              "03|2|79000-000|01001-000");
}

TEST_F(DetalheTransporte, TheListsOwnValuesAreKeptAndACarrierWithoutManifestHidesThePage) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET TIPO_CARGA = '03', SEQ_PRODUTO_PREDOMINANTE = 2, "
        "PREENCHER_CEP_AUTOMATICAMENTE = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET TIPO_CARGA = '05', SQ_PRODUTO_PREDOMINANTE = 1, CEP_INICIAL = '01001-000'");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        data::Query& r = *tela->Q_Romaneio;
        EXPECT_EQ(r.FieldByName("TIPO_CARGA")->AsString(), "05");
        EXPECT_EQ(r.FieldByName("CODIGO_PRODUTO")->AsString(), "101");
        EXPECT_EQ(d.LBL_NCM->Caption(), "-");  // the product has no fiscal classification
        EXPECT_EQ(r.FieldByName("CEP_INICIAL")->AsString(), "01001-000");
        EXPECT_EQ(r.FieldByName("CEP_FINAL")->AsString(), "01001-000");
        // A carrier that does not manifest hides the page.
        ui::testing::UserFocus(*d.DBEdit2);
        d.DBEdit2->SelectAll();
        ui::testing::UserType(*d.DBEdit2, "2");
        ui::testing::UserFocus(*d.DBEdit7);
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
    }));
}

// The GTIN shown for the predominant product, by the preference of its sources.
struct CasoGTIN {
    const char* caso;
    std::vector<const char*> linhas;
    const char* gtin;
};

TEST_F(DetalheTransporte, TheGTINComesFromTheMaterialThenARangedProductEANThenAMaterialEAN) {
    const char* material = "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, SEQUENCIAL_PRODUTO, "
                           "TIPO_MATERIAL, CODIGO_BARRA, PADRAO_CODIGO_BARRA) VALUES ";
    const char* ean = "INSERT INTO VELDA_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, NATUREZA, CODIGO, CODIGO_EAN, "
                      "PADRAO) VALUES ";
    auto l = [](const char* a, const char* b) { return QString::fromLatin1(a) + QString::fromLatin1(b); };
    // Contract 7891234 of EAN-13: products 000000 to 000999.
    Sql("INSERT INTO VELDA_MAT.EAN_HOMOLOGADO (ID_EAN_HOMOLOGADO, PADRAO_CODIGO_BARRA, CONTRATO, NUMERO_INICIAL, "
        "NUMERO_FINAL) VALUES (1, '13', '7891234', 0, 999)");
    const CasoGTIN casos[] = {
        {"material first", {"(1, 'KG', 2, 'M', '7891000100103', '13')", "#(1, 1, 'P', 205, '7891234000057', '13')"},
         "7891000100103"},
        {"internal material code skipped", {"(1, 'KG', 2, 'M', '0000000000205', 'UI')",
                                            "#(1, 1, 'P', 205, '7891234000064', '13')",
                                            "#(2, 1, 'P', 205, '7891234000057', '13')"},
         "7891234000057"},
        {"non-goods material skipped", {"(1, 'KG', 2, 'S', '7891000100103', '13')", "#(1, 1, 'P', 205, '7891234000057', '13')"},
         "7891234000057"},
        {"out of range, then the material EAN", {"#(1, 1, 'P', 205, '7891234001002', '13')",
                                                 "#(2, 1, 'M', 205, '7890000000017', '13')"},
         "7890000000017"},
        {"length of another standard", {"#(1, 1, 'P', 205, '789123400005', '13')"}, ""},
        {"another company", {"#(1, 2, 'P', 205, '7891234000057', '13')", "#(2, 2, 'M', 205, '7890000000017', '13')"}, ""},
        {"internal product code", {"#(1, 1, 'P', 205, '7891234000057', 'UI')"}, ""},
        {"another product", {"#(1, 1, 'P', 101, '7891234000057', '13')"}, ""},
    };
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        for (const CasoGTIN& c : casos) {
            SCOPED_TRACE(c.caso);
            Sql("DELETE FROM VELDA_MAT.MATERIAL");
            Sql("DELETE FROM VELDA_VEN.PRODUTO_EAN");
            for (const char* linha : c.linhas)
                Sql(linha[0] == '#' ? l(ean, linha + 1) : l(material, linha));
            d.PageControl1->UserSelectTab(d.tbsTransporte);
            Digita(d, *d.DBEProdPredominante, "205");
            EXPECT_EQ(d.LBL_GTIN->Caption(), QString::fromLatin1(c.gtin));
            EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        }
        dialogs.Answer(ui::mrNo);
    }));
}

TEST_F(DetalheTransporte, AnUnknownProductIsRefusedAndAnEmptyOneChangesNothing) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        data::Query& r = *tela->Q_Romaneio;
        Digita(d, *d.DBEProdPredominante, "205");
        EXPECT_EQ(d.DBEDescProduto->Text(), "PICANHA");
        EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        // Clearing the code leaves description and labels as they were.
        Digita(d, *d.DBEProdPredominante, "");
        EXPECT_EQ(d.DBEDescProduto->Text(), "PICANHA");
        EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        dialogs.ClearCalls();
        Digita(d, *d.DBEProdPredominante, "999");
        ASSERT_EQ(Mensagens(), QStringList{"Produto não encontrado. Por favor, verifique!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_TRUE(r.FieldByName("CODIGO_PRODUTO")->IsNull());
        EXPECT_TRUE(r.FieldByName("DESC_PRODUTO")->IsNull());
        EXPECT_EQ(d.LBL_NCM->Caption(), "-");
        EXPECT_EQ(d.LBL_GTIN->Caption(), "");
        EXPECT_EQ(d.ActiveControl(), d.DBEProdPredominante);
        dialogs.Answer(ui::mrNo);
    }));
}

TEST_F(DetalheTransporte, APostalCodeMissingFromTheRegisterIsRefusedAndEmptied) {
    struct Caso {
        const char* digitado;
        const char* guardado;  // CEP_INICIAL afterwards ("" = empty)
        bool recusado;
    };
    const Caso casos[] = {{"99999-999", "", true}, {"79000-000", "79000-000", false}, {"", "", false}};
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.digitado);
            dialogs.ClearCalls();
            Digita(d, *d.DBE_CEPInicial, QString::fromLatin1(c.digitado));
            EXPECT_EQ(tela->Q_Romaneio->FieldByName("CEP_INICIAL")->AsString(), QString::fromLatin1(c.guardado));
            if (c.recusado) {
                ASSERT_EQ(Mensagens(), QStringList{"CEP Inexistente. Por Favor, verifique!"});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                EXPECT_EQ(d.ActiveControl(), d.DBE_CEPInicial);
            } else {
                EXPECT_TRUE(Mensagens().isEmpty());
            }
        }
    }));
}

TEST_F(DetalheTransporte, TollVouchersNeedEveryFieldButTypeAndAreWrittenAtOnce) {
    AbreMarcada();
    bool emTransacao = true;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        d.PageControl1->UserSelectTab(d.tbsTransporte);
        d.pgcTransporte->UserSelectTab(d.tbsValePedagio);
        QStringList recusas;
        dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioValePedagio", [&](ui::Form& f) {
            auto& v = static_cast<TF_Faturamento_Detalhe_RomaneioValePedagio&>(f);
            EXPECT_EQ(v.Caption(), "Detalhes CT-e Vale Pedagio");
            EXPECT_EQ(v.Q_TipoValePedagio->RecordCount(), 3);
            auto digita = [](ui::DBEdit& e, const QString& t) {
                ui::testing::UserFocus(e);
                ui::testing::UserType(e, t);
            };
            digita(*v.DBEFornecedorCNPJ, "12345678000195");
            digita(*v.DBENumComprovante, "vp-001");
            digita(*v.DBEResponsavelCNPJ, "11222333000181");
            // No value yet: refused, the dialog stays.
            dialogs.ClearCalls();
            ui::testing::UserClick(*v.B_Grava);
            recusas = Mensagens();
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            digita(*v.DBEValor, "35,5");
            ui::testing::UserClick(*v.B_Grava);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*d.btnInserirValePedagio);
        EXPECT_EQ(recusas, QStringList{"Todos os campos são de preenchimento obrigatório"});
        emTransacao = conexao->inTransaction();
        EXPECT_EQ(d.Q_CteValePedagio->RecordCount(), 1);
        EXPECT_EQ(d.grdValePedagioDBTableView->FooterText(
                      d.grdValePedagioDBTableView->GetColumnByFieldName("VALOR")),
                  "35,50");
    }));
    EXPECT_FALSE(emTransacao);
    EXPECT_EQ(Le("SELECT SEQUENCIAL_ROMANEIO || '|' || FORNECEDOR_CNPJ || '|' || NUM_COMPROVANTE || '|' || "
                 "RESPONSAVEL_CNPJ || '|' || VALOR || '|' || NVL(TIPO, '-') FROM VELDA_FIS.ROMANEIO_VALE_PEDAGIO"),
              "5001|12345678000195|VP-001|11222333000181|35,5|-");
}

TEST_F(DetalheTransporte, TheSealTimeIsTypedInHoursAndMinutes) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        EXPECT_EQ(d.DBEditHorarioLacre->ClassName(), "TcxDBTimeEdit");
        ui::testing::UserFocus(*d.DBEditHorarioLacre);
        d.DBEditHorarioLacre->SelectAll();
        ui::testing::UserType(*d.DBEditHorarioLacre, "0930");
        ui::testing::UserFocus(*d.DBEdit6);
        ui::testing::UserClick(*d.B_Grava);
    }));
    EXPECT_EQ(Le("SELECT HORARIO_LACRE FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"), "09:30");
}

// The demo installation: list 5020 of the own fleet, which manifests automatically.
class DemoTransporte : public ui::testing::UiTest {
  protected:
    DemoTransporte() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~DemoTransporte() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao->setUserName("DEMO");
    }
    void TearDown() override {
        if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->Free();
        if (tela) tela->Free();
        ui::testing::UiTest::TearDown();
    }
    // The invoicing screen of the company with every situation listed and the list ticked.
    void AbreMarcada(int romaneio, int empresa = 1) {
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(%1); END;").arg(empresa));
        conexao->commit();
        tela = new TF_Faturamento(&ui::Application::Instance());
        F_Faturamento = tela;
        tela->ShowForm();
        for (ui::CheckBox* c : {tela->cbPendentes, tela->cbAptosFaturar, tela->cbFaturados, tela->cbAutorizados})
            c->SetChecked(true);
        auto& v = *tela->cxGrid1DBTableView1;
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == romaneio) v.Core()->ClickCell(i, 0);
    }
    std::shared_ptr<hostdb::Connection> conexao;
    TF_Faturamento* tela = nullptr;
};

TEST_F(DemoTransporte, TheReadyListShowsItsTransportDataAndVoucher) {
    AbreMarcada(5020);
    bool aberta = false;
    dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
        auto& d = static_cast<Detalhe&>(f);
        aberta = true;
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_EQ(d.cmbTipoCarga->Text(), "Frigorificada");
        EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        EXPECT_EQ(d.LBL_GTIN->Caption(), "7891234000057");
        EXPECT_EQ(d.Q_CteValePedagio->RecordCount(), 1);
        const QDir saida(ui::testing::OutputDir());
        d.PageControl1->UserSelectTab(d.tbsTransporte);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_Transporte.png")));
        d.pgcTransporte->UserSelectTab(d.tbsValePedagio);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_ValePedagio.png")));
        dialogs.Answer(ui::mrNo);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_fechamento);
    EXPECT_TRUE(aberta);
}

// List 5024 of company 9 opens in freight mode with the own fleet's calculation, and its pallets.
TEST_F(DemoTransporte, TheFreightListShowsItsFreightAndPallets) {
    AbreMarcada(5024, 9);
    bool aberta = false;
    dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
        auto& d = static_cast<Detalhe&>(f);
        aberta = true;
        const QDir saida(ui::testing::OutputDir());
        EXPECT_TRUE(d.TBS_frete->TabVisible());
        d.pgc_dados_gerais->UserSelectTab(d.TBS_frete);
        EXPECT_EQ(d.LbValorFrete->Caption(), "Valor Frete (Kg)");
        EXPECT_DOUBLE_EQ(tela->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->AsFloat(), 0.18);
        EXPECT_TRUE(d.btnCalcularFrete->Enabled());
        dialogs.Answer(ui::mrYes);  // "Deseja calcular o frete ?"
        dialogs.Answer(ui::mrNo);   // the container's freight is not taken
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.btnCalcularFrete);
        EXPECT_EQ(dialogs.LastMessage()->text, "Frete Calculado !");
        EXPECT_EQ(dialogs.Calls().size(), 3u);  // the question, the container's freight, the information
        EXPECT_EQ(d.Q_FretePedidoAutomatico->RecordCount(), 2);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_Frete.png")));
        d.pgc_dados_gerais->UserSelectTab(d.tbsDadosGerais);
        d.PageControl1->UserSelectTab(d.TabFreteAutomatico);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_FretesPorPedido.png")));
        EXPECT_TRUE(d.btnControlePallet->Visible());
        dialogs.OnModal("TF_ControlePallet", [&](ui::Form& p) {
            auto& pallets = static_cast<TF_ControlePallet&>(p);
            QList<int> propostas;
            data::Query& q = *pallets.q_pedidos;
            for (q.First(); !q.Eof(); q.Next()) propostas << q.FieldByName("QUANTIDADE_PALLET")->AsInteger();
            EXPECT_EQ(propostas, (QList<int>{2, 0}));
            EXPECT_TRUE(pallets.RenderToPng(saida.filePath("TF_ControlePallet.png")));
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.btnControlePallet);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_fechamento);
    EXPECT_TRUE(aberta);
}

}  // namespace
