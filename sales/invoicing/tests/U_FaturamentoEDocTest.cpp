// The invoicing screen's "&eDoc": the ticked loading lists, all invoiced or authorised, go with their
// child lists to the company's e-Doc manager under the billing-date control, and the screen comes back
// to the same list when the manager closes.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include <set>

#include "edoc/manager/U_eDoc.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Testing.h"

namespace {

class FaturamentoEDoc : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        // Company 1 works through the document manager; it prints only (no NF-e operations), so the
        // manager's service is never asked.
        Sql("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, UTILIZA_NFE) VALUES (1, 'M', 0)");
        // 5501 invoiced with child list 5504, 5502 authorised, 5503 pending; in the grid's order.
        Romaneio(5501, 1, "02/03/2026 07:00", "ABC1D23", "L1");
        Pedido(7501, 5501, "F");
        NotaFiscal(9501, 7501, 5501, "P");
        Romaneio(5502, 1, "02/03/2026 08:00", "ABC1D23", "L2");
        Pedido(7502, 5502, "F");
        NotaFiscal(9502, 7502, 5502, "A");
        Romaneio(5503, 1, "02/03/2026 09:00", "", "");
        Pedido(7503, 5503, "A");
        Romaneio(5504, 1, "02/03/2026 10:00", "", "", 0, "SEQUENCIAL_ROMANEIO_MESTRE", "5501");
        Pedido(7504, 5504, "F");
        NotaFiscal(9504, 7504, 5504, "P");
        Abre();
        TodasAsSituacoes();
        ASSERT_EQ(Coluna(5501, "TIPO_ROMANEIO"), "F");
        ASSERT_EQ(Coluna(5502, "TIPO_ROMANEIO"), "I");
        ASSERT_EQ(Coluna(5503, "TIPO_ROMANEIO"), "P");
        dialogs.ClearCalls();
    }
    // An outgoing note of an order of a list, with its electronic note in that situation.
    void NotaFiscal(int numero, int pedido, int romaneio, const QString& situacao) {
        Nota(numero, pedido, situacao == "A" ? "I" : "N");
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = %1, ID_NOTA_FISCAL = %2 "
                           "WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                .arg(romaneio)
                .arg(numero));
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, "
                           "NUMERO_DOCUMENTO, SERIE, ESPECIE) VALUES (%1, 1, '%2', %1, '1', 'NFE')")
                .arg(numero)
                .arg(situacao));
    }
    std::set<int> Chave14() {
        std::set<int> r;
        data::Query q(&Data_Base());
        q.SQL().Add("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14");
        q.Open();
        for (; !q.Eof(); q.Next()) r.insert(q.Fields(0)->AsInteger());
        return r;
    }
    // What the manager showed: its lists and notes, its billing-date control and its layout.
    struct Gerenciador {
        bool mostrado = false;
        std::set<int> romaneios, notas;
        int parametroDataFaturamento = -1;
        QString dataFaturamento;
        int empresa = -1;
        bool somenteImpressao = false;
    };
    void RegistraGerenciador(Gerenciador& g) {
        dialogs.OnModal("TF_eDoc", [&g, this](ui::Form& f) {
            auto& t = static_cast<TF_eDoc&>(f);
            g.mostrado = true;
            g.romaneios = Chave14();
            for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next())
                g.notas.insert(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger());
            g.parametroDataFaturamento = t.vParametroDataFaturamento;
            g.dataFaturamento = t.vDataFaturamento;
            g.empresa = t.vCodigoEmpresa;
            g.somenteImpressao = t.Pnl_Impressao->Visible() && !t.Panel1->Visible();
            return ui::mrCancel;
        });
    }
};

TEST_F(FaturamentoEDoc, NothingTickedAsksForALoadingList) {
    ui::testing::UserClick(*tela->b_eDoc);
    ASSERT_EQ(dialogs.Texts(), QStringList{"Selecione um romaneio para continuar."});
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtWarning);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
    EXPECT_EQ(F_eDoc, nullptr);
}

TEST_F(FaturamentoEDoc, APendingListAmongInvoicedOnesIsRefusedAndTheListsBeforeItStayStored) {
    Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 1)");  // left by an earlier use
    // Ticked in another order than the grid's: 5501, 5502, 5503 are stored in the grid's order.
    Marca(5503);
    Marca(5502);
    Marca(5501);
    ui::testing::UserClick(*tela->b_eDoc);
    ASSERT_EQ(dialogs.Texts(), QStringList{"Para continuar todos os romaneios selecionados devem estar na situação "
                                           "\"Faturado\" ou \"Autorizado\"."});
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtWarning);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
    EXPECT_EQ(F_eDoc, nullptr);
    EXPECT_EQ(Chave14(), (std::set<int>{5501, 5502}));
}

struct CasoEDoc {
    const char* caso;
    bool peloMenu;  // Ctrl+D of the screen's menu instead of the button
};
void PrintTo(const CasoEDoc& c, std::ostream* os) {
    *os << c.caso;
}
class EntregaAoGerenciador : public FaturamentoEDoc, public ::testing::WithParamInterface<CasoEDoc> {};

TEST_P(EntregaAoGerenciador, TheTickedListsAndTheirChildrenGoToTheManagerUnderTheBillingDate) {
    Gerenciador g;
    RegistraGerenciador(g);
    Marca(5502);
    Marca(5501);
    ASSERT_TRUE(tela->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 5502));
    tela->SetExibindoNotasPaineis(1);
    if (GetParam().peloMenu)
        ui::testing::PressKey(*tela, Qt::Key_D, Qt::ControlModifier);
    else
        ui::testing::UserClick(*tela->b_eDoc);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    ASSERT_TRUE(g.mostrado);
    EXPECT_EQ(g.romaneios, (std::set<int>{5501, 5502, 5504}));
    EXPECT_EQ(g.notas, (std::set<int>{9501, 9502, 9504}));
    EXPECT_TRUE(g.somenteImpressao);
    // Company 1 is under the billing-date control: the manager works on the panel's date.
    EXPECT_EQ(g.parametroDataFaturamento, 1);
    EXPECT_EQ(g.dataFaturamento, "02/03/2026");
    EXPECT_EQ(g.empresa, 1);
    // Released afterwards; its selection emptied; the panels' flag cleared; back on the same list.
    EXPECT_EQ(F_eDoc, nullptr);
    EXPECT_TRUE(Chave14().empty());
    EXPECT_EQ(tela->exibindoNotasPaineis(), 0);
    EXPECT_EQ(tela->empresa, 1);
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 5502);
}

INSTANTIATE_TEST_SUITE_P(FaturamentoEDoc, EntregaAoGerenciador,
                         ::testing::Values(CasoEDoc{"Button", false}, CasoEDoc{"MenuCtrlD", true}),
                         [](const auto& info) { return std::string(info.param.caso); });

TEST_F(FaturamentoEDoc, WithoutTheBillingDateControlTheManagerGetsNoDate) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 0 WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    Fecha();
    Abre();
    TodasAsSituacoes();
    ASSERT_EQ(tela->FparametroControleDataFaturamento, 0);
    Gerenciador g;
    RegistraGerenciador(g);
    Marca(5502);
    ui::testing::UserClick(*tela->b_eDoc);
    ASSERT_TRUE(g.mostrado);
    EXPECT_EQ(g.romaneios, std::set<int>{5502});
    EXPECT_EQ(g.parametroDataFaturamento, 0);
    EXPECT_EQ(g.dataFaturamento, "");
}

TEST_F(FaturamentoEDoc, AFailingManagerIsReleasedAndThePanelsFlagClearedAnyway) {
    // The manager cannot read its company's parameters.
    Sql("DROP TABLE VELDA_FIN.PARAMETROS");
    Marca(5502);
    tela->SetExibindoNotasPaineis(1);
    ui::testing::UserClick(*tela->b_eDoc);
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_TRUE(dialogs.Texts()[0].startsWith("ORA-00942")) << dialogs.Texts()[0].toStdString();
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
    EXPECT_EQ(F_eDoc, nullptr);
    EXPECT_EQ(tela->exibindoNotasPaineis(), 0);
    EXPECT_TRUE(Chave14().empty());
}

}  // namespace
