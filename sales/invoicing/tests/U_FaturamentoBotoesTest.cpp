// The invoicing tab's tool buttons: the orders of one ticked list, grouping ticked lists alike (each
// refusal in its turn), the freight of the current list enabling invoicing only with something to
// invoice, the marking for distribution and the grid's pop-up menu.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include "core/U_Exportacoes.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "logistics/freight/U_MultiCTe.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_Faturamento_Agrupar_Romaneios.h"
#include "sales/invoicing/U_Faturamento_Detalhe.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

class Botoes : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        FaturamentoTeste::TearDown();
    }
    // An authorised list (its note printed) of the carrier, plate and date given.
    void Autorizado(int romaneio, const QString& placa = "ABC1D23", const QString& extra = QString(),
                    const QString& valores = QString()) {
        Romaneio(romaneio, 1, "02/03/2026 08:00", placa, "L1", 0,
                 QStringLiteral("SEQUENCIAL_TRANSPORTADORA") + (extra.isEmpty() ? QString() : ", " + extra),
                 QStringLiteral("1") + (valores.isEmpty() ? QString() : ", " + valores));
        Pedido(romaneio + 2000, romaneio, "F");
        Nota(romaneio - 5000, romaneio + 2000, "I");
    }
    void Localiza() {
        TodasAsSituacoes();
        ui::testing::UserClick(*tela->B_Localiza);
        dialogs.ClearCalls();
    }
    QStringList erros;
};

TEST_F(Botoes, OrdersNeedExactlyOneTickedListAndShowItsOrders) {
    Autorizado(5101);
    Autorizado(5102);
    Abre();
    Localiza();
    ui::testing::UserClick(*tela->b_Pedidos);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi selecionado um romaneio para exibir os pedidos."});
    Marca(5101);
    Marca(5102);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_Pedidos);
    EXPECT_EQ(dialogs.Texts(), QStringList{"É permitido selecionar apenas 1 romaneio para exibir os pedidos ."});
    Marca(5102);
    int pedidos = -1;
    dialogs.OnModal("TF_Faturamento_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Detalhe&>(f);
        pedidos = d.Q_Pedido.RecordCount();
        EXPECT_EQ(d.Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 7101);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_Pedidos);
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Every ticked list must be alike the first one; a single ticked list passes against itself.
TEST_F(Botoes, GroupingChecksTheTickedListsInTurn) {
    Autorizado(5101);
    Autorizado(5102, "XYZ9K87");
    Autorizado(5100);
    Autorizado(5103, "ABC1D23", "SEQUENCIAL_ROMANEIO_MESTRE", "5100");
    Abre();
    Localiza();
    ui::testing::UserClick(*tela->b_Agrupar);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Selecione um romaneio para continuar."});

    const struct {
        int outro;
        const char* mensagem;
    } casos[] = {
        {5102, "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."},
        {5103, "Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\"."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outro);
        Localiza();
        Marca(5101);
        Marca(c.outro);
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*tela->b_Agrupar);
        EXPECT_EQ(dialogs.Texts().last(), QString::fromUtf8(c.mensagem));
    }

    // One list alone: the grouping dialog opens with it.
    Localiza();
    Marca(5101);
    int linhas = -1;
    dialogs.Answer(ui::mrYes);
    dialogs.OnModal("TF_Faturamento_Agrupar_Romaneios", [&](ui::Form&) {
        linhas = tela->Q_AgruparRomaneios->RecordCount();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_Agrupar);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14 AND NUMERO = 5101").toInt(), 1);
}

TEST_F(Botoes, GroupingAskedAndRefusedDoesNothing) {
    Autorizado(5101);
    Abre();
    Localiza();
    Marca(5101);
    dialogs.Answer(ui::mrNo);
    ui::testing::UserClick(*tela->b_Agrupar);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14").toInt(), 0);
}

// The pop-up menu's "Distribuir" marks the current list and searches again.
TEST_F(Botoes, DistributeMarksTheCurrentListFromTheGridsMenu) {
    // A pending list holding an order whose agent is the customer himself (zizevidi).
    Romaneio(5104, 1, "02/03/2026 08:00", "", "");
    Pedido(7104, 5104, "A");
    Sql("INSERT INTO VELDA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'R')");
    Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (9, 1, 1)");
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9 WHERE SEQUENCIAL_PEDIDO = 7104");
    Abre();
    Localiza();
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5104));
    EXPECT_EQ(tela->cxGrid1->GetPopupMenu(), tela->PopupMenu1);
    EXPECT_FALSE(tela->Detalhes1->Visible());
    dialogs.ChoosePopupItem("Distribuir");
    ui::testing::UserRightClick(*tela->cxGrid1);
    EXPECT_EQ(Valor("SELECT DISTRIBUIR FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5104").toString(), "C");
    EXPECT_EQ(Coluna(5104, "DISTRIBUIR"), "C");
}

// "Dis&tribuir" opens the distribution by quantity ("A") or by weight ("M"), else the manual notes.
TEST_F(Botoes, DistributeOpensTheScreenOfTheCompanysMode) {
    Romaneio(5104, 1, "02/03/2026 08:00", "", "");
    Pedido(7104, 5104, "A");
    Abre();
    Localiza();
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5104));
    const struct {
        const char* modo;
        const char* tela;
    } casos[] = {{"A", "TF_DistribuicaoZizevidi"}, {"M", "TF_DistribuicaoZizevidiPeso"}, {"N", "TF_Gera_Nota_Saida"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET DISTRIBUICAO_ZIZEVIDI = '%1' WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(c.modo)));
        tela->Q_Parametros->Close();
        tela->Q_Parametros->Open();
        QString aberta;
        dialogs.OnModal(QLatin1String(c.tela), [&aberta](ui::Form& f) {
            aberta = f.ClassName();
            return int(ui::mrCancel);
        });
        if (QByteArray(c.modo) == "N") dialogs.Answer(ui::mrYes);  // the note screen asks before leaving
        tela->b_distribuirClick(*tela);
        EXPECT_EQ(aberta, QLatin1String(c.tela));
        dialogs.ClearCalls();
    }
}

// Freight: invoicing stays possible only with something shipped, weighed or to invoice.
TEST_F(Botoes, FreightEnablesInvoicingOnlyWithSomethingToInvoice) {
    Romaneio(5105, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7105, 5105, "A");
    Abre();
    Localiza();
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5105));
    // The freight screen's work leaves nothing shipped, weighed or to invoice.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0, QUANTIDADE_FATURAR = 0 "
        "WHERE SEQUENCIAL_PEDIDO = 7105");
    dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [](ui::Form&) { return int(ui::mrCancel); });
    tela->b_freteClick(*tela);
    EXPECT_FALSE(tela->b_faturar->Enabled());
    EXPECT_FALSE(tela->Faturar1->Enabled());
    EXPECT_FALSE(tela->frete);
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 3 WHERE SEQUENCIAL_PEDIDO = 7105");
    tela->b_freteClick(*tela);
    EXPECT_TRUE(tela->b_faturar->Enabled());
}

}  // namespace

// Monitoring: every ticked list authorised; the later one is monitored; layout "T" resets a pending status.
TEST_F(Botoes, MonitoringOpensTheLaterOfTheTickedAuthorisedLists) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T' "
        "WHERE CODIGO_EMPRESA = 1");
    Autorizado(5101);
    Autorizado(5102);
    Romaneio(5103, 1, "02/03/2026 08:00", "", "");
    Pedido(7103, 5103, "A");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 5102");
    TF_IntegracaoMonitoramentoViagens::Aberturas().clear();
    Abre();
    ASSERT_TRUE(tela->b_Monitoramento->Visible());
    Localiza();
    ui::testing::UserClick(*tela->b_Monitoramento);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi selecionado um romaneio para realizar o monitoramento."});
    Marca(5103);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_Monitoramento);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Para continuar todas as NFes devem estar na situação \"Autorizado\"."});
    Marca(5103);
    Marca(5101);
    Marca(5102);
    dialogs.OnModal("TF_IntegracaoMonitoramentoViagens", [](ui::Form&) { return int(ui::mrOk); });
    ui::testing::UserClick(*tela->b_Monitoramento);
    ASSERT_EQ(TF_IntegracaoMonitoramentoViagens::Aberturas().size(), 1);
    EXPECT_EQ(TF_IntegracaoMonitoramentoViagens::Aberturas()[0].romaneio.toInt(), 5102);
    EXPECT_EQ(TF_IntegracaoMonitoramentoViagens::Aberturas()[0].empresa.toInt(), 1);
    EXPECT_EQ(Valor("SELECT STATUS_MONITORAMENTO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5102").toString(), "0");
}

TEST_F(Botoes, MultiCTeTakesOneAuthorisedList) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    Autorizado(5101);
    Autorizado(5102);
    Romaneio(5103, 1, "02/03/2026 08:00", "", "");
    Pedido(7103, 5103, "A");
    TF_MultiCTe::Abertos().clear();
    Abre();
    ASSERT_TRUE(tela->b_MultiCTe->Visible());
    Localiza();
    const struct {
        QList<int> marcados;
        const char* mensagem;
    } casos[] = {
        {{}, "Não foi selecionado um romaneio para realizar a integração Multi CTe."},
        {{5101, 5102}, "É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."},
        {{5103}, "Para continuar todas as NFes devem estar na situação \"Autorizado\"."},
    };
    for (const auto& c : casos) {
        Localiza();
        for (int r : c.marcados) Marca(r);
        ui::testing::UserClick(*tela->b_MultiCTe);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    Localiza();
    Marca(5102);
    dialogs.OnModal("TF_MultiCTe", [](ui::Form&) { return int(ui::mrOk); });
    ui::testing::UserClick(*tela->b_MultiCTe);
    EXPECT_EQ(TF_MultiCTe::Abertos(), QList<double>{5102});
}

// ---- Trade bills -------------------------------------------------------------------------------------

namespace {

QStringList duplicatasImpressas;
bool condicoesVerificadas = true;

// The routine a customer's layout would export: it records what the invoicing handed over.
void ImprimeDuplicataTeste(TF_Nota_Faturada** nota) {
    duplicatasImpressas << (*nota)->clausula_in;
    condicoesVerificadas = (*nota)->VerificouCondEspeciais;
}

class Duplicatas : public Botoes {
  protected:
    void SetUp() override {
        Botoes::SetUp();
        TabelaExportacoes<TImpressaoNotaFaturada>::Instancia().Registra("ex_teste_imprime_duplicata",
                                                                        ImprimeDuplicataTeste);
        duplicatasImpressas.clear();
        condicoesVerificadas = true;
        Romaneio(5201, 1, "02/03/2026 08:00", "ABC1D23", "L1");
        Romaneio(5202, 1, "02/03/2026 08:00", "ABC1D23", "L1");
        Pedido(7201, 5201, "F");
        Pedido(7202, 5202, "F");
        Pedido(7203, 5202, "F");
    }
    void NotaDoRomaneio(int nota, int pedido, int romaneio, const char* situacao) {
        Nota(nota, pedido, QLatin1String(situacao));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                .arg(romaneio)
                .arg(nota));
    }
    // The range asked and confirmed.
    void Faixa(int inicial, int final) {
        dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [inicial, final](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
            EXPECT_FALSE(d.boleto_1->Visible());
            EXPECT_FALSE(d.rgTipoImpressao->Visible());
            d.Romaneio_Inicial->SetValue(inicial);
            d.Romaneio_Final->SetValue(final);
            ui::testing::UserClick(*d.B_OK);
            return int(d.ModalResult());
        });
    }
};

}  // namespace

TEST_F(Duplicatas, TheRangesGeneratedAndPrintedNotesGoToTheConfiguredRoutine) {
    NotaDoRomaneio(8202, 7202, 5202, "I");
    NotaDoRomaneio(8201, 7201, 5201, "G");
    NotaDoRomaneio(8203, 7203, 5202, "C");  // cancelled: not printed
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = ' ex_teste_imprime_duplicata '");
    Abre();
    Faixa(5201, 5202);
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(duplicatasImpressas, QStringList{"8201,8202"});
    EXPECT_FALSE(condicoesVerificadas);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1").toInt(), 2);
}

TEST_F(Duplicatas, NothingToPrintOrAnUnknownRoutineIsSaid) {
    NotaDoRomaneio(8203, 7203, 5202, "C");
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = 'ex_nao_existe'");
    Abre();
    Faixa(5201, 5202);
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há duplicatas a serem impressas !"});
    NotaDoRomaneio(8201, 7201, 5201, "G");
    dialogs.ClearCalls();
    Faixa(5201, 5202);
    ui::testing::UserClick(*tela->b_imprime_duplicata);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível executar a impressão da(s) duplicata(s)!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_TRUE(duplicatasImpressas.isEmpty());
}
