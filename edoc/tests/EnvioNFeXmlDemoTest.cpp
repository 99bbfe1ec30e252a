// The demo installation's manager notes sent from the loading list as a clerk sends them, the manager
// holding the issuer's certificate as the demo's set-up makes it: the typed notes of loading lists 8001
// and 8002 are authorised and store their nfeProc, valid against procNFe_v4.00.xsd and verifying with
// xmlsec1 (left in the test output as nfe/<key>-procNFe.xml).

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

class EnvioNFeXmlDemo : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        PortaDoManager();
        // The certificate of the lists' issuer (company 1), as corvana-edoc-manager makes every manager
        // company's.
        std::vector<std::pair<QString, QString>> empresas;
        auto consulta = conexao->prepare(
            "SELECT E.CGC, E.RAZAO_SOCIAL FROM VELDA_NFE.PARAMETROS P JOIN VELDA_FIS.EMPRESA E ON "
            "E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.MENSAGEIRO = 'M' AND P.CODIGO_EMPRESA = 1");
        consulta->execute();
        while (consulta->next())
            empresas.emplace_back(consulta->value(0).toString().remove(QRegularExpression("[^0-9]")),
                                  consulta->value(1).toString());
        manager.AdicionaCertificadosDemo(pasta.filePath("certificados"), empresas);
    }
    QVariant Campo(int id, const QString& campo) {
        return conexao->selectValue(
            QStringLiteral("SELECT %1 FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %2").arg(campo).arg(id));
    }
    static QList<int> Sequencia(int de, int ate) {
        QList<int> l;
        for (int i = de; i <= ate; ++i) l << i;
        return l;
    }
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(EnvioNFeXmlDemo, TheTypedNotesOfTheDemoListsAreAuthorisedValidAndSigned) {
    struct Caso {
        int romaneio;
        QList<int> notas;  // the notes selected
        int enviadas;
    } casos[] = {
        {8001, {8101, 8106}, 2},
        // A batch takes at most 50 notes: the clerk sends the first fifty, then the redelivery's note.
        {8002, Sequencia(8401, 8450), 50},
        {8002, {8451}, 1},
    };
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.romaneio);
        LimpaClausulaIn(14);
        InsereClausulaIn(14, c.romaneio);
        conexao->commit();
        QStringList progresso;
        QList<int> enviadas;
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            auto& t = static_cast<TF_eDoc&>(f);
            for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
                const int id = t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger();
                const bool marcada = c.notas.contains(id);
                if (marcada) enviadas << id;
                t.Q_Romaneio.Edit();
                t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(marcada ? 1 : 0);
                t.Q_Romaneio.Post();
            }
            ui::testing::UserClick(*t.btnEnvia);
            progresso = t.RichProgresso->Lines().List();
            return ui::mrOk;
        });
        TF_eDoc tela(nullptr);
        tela.TempoLimiteManagerMs = 5000;
        tela.gerenciarRomaneio();
        ASSERT_TRUE(mostrada);
        ASSERT_EQ(enviadas.size(), c.enviadas);
        for (int id : enviadas) {
            SCOPED_TRACE(id);
            ASSERT_EQ(Campo(id, "SITUACAO").toString(), "A")
                << progresso.join('\n').toStdString() << dialogs.Texts().join('\n').toStdString();
            const QString chave = Campo(id, "CHAVE_ACESSO").toString();
            const QString xml = Campo(id, "ARQUIVO_NFE").toString();
            EXPECT_TRUE(xml.contains("<infNFe versao=\"4.00\" Id=\"NFe" + chave + "\">")) << xml.left(300).toStdString();
            const QString arquivo = nfeteste::Grava(pasta.filePath(chave + "-procNFe.xml"), xml);
            EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
            EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
            if (!saida.isEmpty()) {
                QDir().mkpath(saida + "/nfe");
                QFile::remove(saida + "/nfe/" + chave + "-procNFe.xml");
                QFile::copy(arquivo, saida + "/nfe/" + chave + "-procNFe.xml");
            }
        }
    }
    // Note 1001's key is made of its own code 46081357 (not its id), of the demo's month, its check digit
    // worked again by the modulo-11 rule; its export lines, written with the older layout's names beside the
    // current ones, are the layout's exporta group.
    const QString chave = nfeteste::ChaveDaDemo("50260311222333000181550010000010011460813570");
    EXPECT_EQ(Campo(8101, "CHAVE_ACESSO").toString(), chave);
    const QString xml = Campo(8101, "ARQUIVO_NFE").toString();
    EXPECT_TRUE(xml.contains("<cNF>46081357</cNF>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<cDV>" + chave.right(1) + "</cDV>"));
    EXPECT_TRUE(xml.contains("<exporta><UFSaidaPais>PR</UFSaidaPais><xLocExporta>PARANAGUA</xLocExporta></exporta>"));
}

// The demo's point-of-sale coupons issued as NFC-e through the manager's NFC-e kind, the manager holding
// the issuer's certificate and the installation's CSC: authorised, their nfeProc valid and verifying.
TEST_F(EnvioNFeXmlDemo, TheDemoCouponsAreAuthorisedAsValidSignedNFCe) {
    hostdb::Binds b{{"PORTA", manager.Porta()}};
    conexao->execute("UPDATE VELDA_PDV.PARAMETROS SET EDOC_PORTA = :PORTA", b);
    conexao->commit();
    manager.SetCSCNFCe("000001", "A1B2C3D4E5F60718293A4B5C6D7E8F901234");
    data::Database pdv{QStringLiteral("ConexaoPDV")};
    pdv.SetHandle(conexao);
    ui::RichEdit memo{nullptr, QStringLiteral("MemoLog")};
    TF_eDoc tela(nullptr);
    tela.ConexaoPDV = &pdv;
    tela.TempoLimiteManagerMs = 5000;
    tela.setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    // The customer's coupon and the counter's anonymous one.
    for (int id : {9001, 9005}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(tela.EnviarNFCe(id, &memo, TFormaEmissao{}, teNFCE)) << memo.Lines().List().join('\n').toStdString();
        const auto cupom = [&](const char* campo) {
            return conexao->selectValue(QStringLiteral("SELECT %1 FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = %2").arg(campo).arg(id)).toString();
        };
        QStringList motivos;
        for (const auto& d : manager.Documentos("nfce")) motivos << d.Campo("chave") + ": " + d.Campo("xmotivo");
        ASSERT_EQ(cupom("SITUACAO"), "A") << motivos.join('\n').toStdString();
        const QString chave = cupom("CHAVE_ACESSO");
        const QString xml = manager.Documentos("nfce").empty() ? QString() : [&] {
            for (const auto& d : manager.Documentos("nfce"))
                if (d.Campo("chave") == chave) return d.Campo("xml");
            return QString();
        }();
        EXPECT_TRUE(xml.contains("<infNFe versao=\"4.00\" Id=\"NFe" + chave + "\">")) << xml.left(300).toStdString();
        EXPECT_TRUE(xml.contains("<mod>65</mod>"));
        EXPECT_TRUE(xml.contains("</infNFe><infNFeSupl><qrCode>"));
        const QString arquivo = nfeteste::Grava(pasta.filePath(chave + "-procNFe.xml"), xml);
        EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
        EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
        if (!saida.isEmpty()) {
            QDir().mkpath(saida + "/nfe");
            QFile::remove(saida + "/nfe/" + chave + "-procNFe.xml");
            QFile::copy(arquivo, saida + "/nfe/" + chave + "-procNFe.xml");
        }
    }
}

// The customer's coupon paid 100,00 by card through the TEF and 29,75 in cash with 5,25 of change: the
// writer gives the card part first and the change in the cash part, the second; the NFC-e has one pag with
// both payments (the cash one as amount plus change, 35,00) and the change after them, authorised, valid
// and verifying.
TEST_F(EnvioNFeXmlDemo, ACouponPaidByCardThenCashWithChangeHasOnePaymentGroup) {
    hostdb::Binds b{{"PORTA", manager.Porta()}};
    conexao->execute("UPDATE VELDA_PDV.PARAMETROS SET EDOC_PORTA = :PORTA", b);
    conexao->execute("UPDATE VELDA_PDV.CUPOM SET VALOR_TROCO = 5.25 WHERE ID_CUPOM = 9001");
    conexao->execute("UPDATE VELDA_PDV.CUPOM_RECEBIMENTO SET VALOR = 29.75 WHERE ID_CUPOM = 9001");
    conexao->execute("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, "
                     "ORIGEM, ID_CARTAO_OPERADORA, NOME_ADQUIRENTE, PROTOCOLO_AUTORIZACAO) VALUES (90019, 9001, 2, 100, "
                     "'T', 1, 'CIELO', '778899')");
    conexao->execute("INSERT INTO VELDA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO) VALUES (90019, 90019, 'CRT')");
    conexao->commit();
    manager.SetCSCNFCe("000001", "A1B2C3D4E5F60718293A4B5C6D7E8F901234");
    data::Database pdv{QStringLiteral("ConexaoPDV")};
    pdv.SetHandle(conexao);
    ui::RichEdit memo{nullptr, QStringLiteral("MemoLog")};
    TF_eDoc tela(nullptr);
    tela.ConexaoPDV = &pdv;
    tela.TempoLimiteManagerMs = 5000;
    tela.setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
    EXPECT_TRUE(tela.EnviarNFCe(9001, &memo, TFormaEmissao{}, teNFCE)) << memo.Lines().List().join('\n').toStdString();
    QStringList motivos;
    QString xml;
    const QString chave = conexao->selectValue("SELECT CHAVE_ACESSO FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 9001").toString();
    for (const auto& d : manager.Documentos("nfce")) {
        motivos << d.Campo("chave") + ": " + d.Campo("xmotivo");
        if (d.Campo("chave") == chave) xml = d.Campo("xml");
    }
    ASSERT_EQ(conexao->selectValue("SELECT SITUACAO FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 9001").toString(), "A")
        << motivos.join('\n').toStdString();
    EXPECT_EQ(xml.count("<pag>"), 1) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<pag><detPag><tPag>03</tPag><vPag>100.00</vPag><card><tpIntegra>1</tpIntegra>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<cAut>778899</cAut></card></detPag><detPag><tPag>01</tPag><vPag>35.00</vPag></detPag>"
                             "<vTroco>5.25</vTroco></pag>"))
        << xml.toStdString();
    const QString arquivo = nfeteste::Grava(pasta.filePath("cupom-cartao-dinheiro-procNFe.xml"), xml);
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
}
