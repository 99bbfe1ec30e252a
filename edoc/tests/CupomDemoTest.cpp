// The demo installation's point-of-sale coupons against the demo stand-ins, as ./run serves them.

#include <gtest/gtest.h>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_DataModule_Library.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "platform/data/Database.h"
#include "platform/hostdb/Connection.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"

class CupomDemo : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        sat.SetSAT(true);
        sat.Start();
        // The ports are known only at run time, so they replace the stored ones before any screen
        // is created.
        hostdb::Binds b{{"PORTA", manager.Porta()}};
        conexao->execute("UPDATE VELDA_PDV.PARAMETROS SET EDOC_PORTA = :PORTA", b);
        hostdb::Binds s{{"PORTA", sat.Porta()}};
        // Points of sale without a SAT host keep their port untouched.
        conexao->execute("UPDATE VELDA_PDV.PDV SET SAT_PORTA = :PORTA WHERE SAT_HOST IS NOT NULL", s);
        conexao->commit();
        // The screen's point-of-sale database works on the fixture's own connection, the one
        // Situacao reads through.
        pdv.SetHandle(conexao);
    }
    QString Situacao(int id) {
        return conexao->selectValue(QStringLiteral("SELECT SITUACAO FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = %1").arg(id)).toString();
    }
    services::EdocManagerServer sat;
    data::Database pdv{QStringLiteral("ConexaoPDV")};
    ui::RichEdit memo{nullptr, QStringLiteral("MemoLog")};
};

TEST_F(CupomDemo, TheDemoCouponsWorkAgainstTheDemoManagerAndSat) {
    TF_eDoc tela(nullptr);
    tela.ConexaoPDV = &pdv;
    tela.TempoLimiteManagerMs = 5000;
    tela.setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);

    EXPECT_TRUE(tela.EnviarNFCe(9001, &memo, TFormaEmissao{}, teNFCE));
    EXPECT_EQ(Situacao(9001), "A");
    // The anonymous coupon of the counter.
    EXPECT_TRUE(tela.EnviarNFCe(9005, &memo, TFormaEmissao{}, teNFCE));
    EXPECT_EQ(Situacao(9005), "A");
    EXPECT_TRUE(tela.ReenviarNFCe(9002, &memo, TFormaEmissao{}, "CAIXA", teNFCE, 0));
    EXPECT_EQ(Situacao(9002), "A");
    // A refused resend has to show twice: in the false result and in the stored situation B.
    EXPECT_FALSE(tela.ReenviarNFCe(9004, &memo, TFormaEmissao{}, "CAIXA", teNFCE, 0));
    EXPECT_EQ(Situacao(9004), "B");
    // Yesterday's cash closing does not hold today's coupon.
    tela.CancelarNFCe(9003, QString(), "Cliente desistiu da compra", &memo, "CAIXA", teNFCE);
    // The call's outcome is judged by the stored situation alone.
    EXPECT_EQ(Situacao(9003), "C");

    // Coupon 9001 was left at A by the first send, so it is put back to D and retyped as CFE
    // before going to the SAT unit.
    conexao->execute("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'D', TIPO_NOTA = 'CFE' WHERE ID_CUPOM = 9001");
    conexao->commit();
    TRetornoManager r;
    tela.EnviarCFeSAT(&memo, TFormaEmissao{}, r, TeCFE, 9001);
    EXPECT_EQ(r.situacao, "A");
    // The demo's CF-e: its card, bank slip and cash with the change reach the SAT unit.
    TRetornoManager cfe;
    tela.EnviarCFeSAT(&memo, TFormaEmissao{}, cfe, TeCFE, 27901);
    EXPECT_EQ(cfe.situacao, "A");
    const QString tx2 = conexao->selectValue("SELECT TXT2 FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 27901").toString();
    EXPECT_TRUE(tx2.contains("CPF_E03=12345678909\r\nXNOME_E04=JOAO DA SILVA\r\nXLGR_G02=AV AFONSO PENA\r\n"
                             "NRO_G03=1200\r\nXBAIRRO_G05=CENTRO\r\nXMUN_G06=Campo Grande\r\nUF_G07=MS\r\n"));
    // Matching the end of the text fixes the order too: payments of 80.00, 20.00 and 25.00, 125.00
    // in total, then the printer and the closing SALVAR.
    EXPECT_TRUE(tx2.endsWith("CMP_WA03=03\r\nVMP_WA04=80.00\r\nSALVARPARTE=PAGAMENTO\r\nINCLUIRPARTE=PAGAMENTO\r\n"
                             "CMP_WA03=15\r\nVMP_WA04=20.00\r\nSALVARPARTE=PAGAMENTO\r\nINCLUIRPARTE=PAGAMENTO\r\n"
                             "CMP_WA03=01\r\nVMP_WA04=25.00\r\nSALVARPARTE=PAGAMENTO\r\nImpressora=Bematech Caixa 1\r\n"
                             "SALVAR"))
        << tx2.toStdString();
    // No step may raise a dialog, not even the refused resend of 9004.
    EXPECT_EQ(dialogs.Texts(), QStringList{});
}
