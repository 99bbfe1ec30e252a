// NF-e through the e-Doc manager issued as the layout 4.00 writes it: the manager converts the note's
// TX2, signs it with the company's certificate and validates it. A batch of two notes from the
// loading-list tab: the valid one is authorised and stores the nfeProc (valid against
// procNFe_v4.00.xsd, verifying with xmlsec1, left in the test output as nfe/<key>-procNFe.xml); the one
// without its nature of operation is refused by the schema, its line of the progress log says the
// schema's element and reason in red, and the note stays in typing with nothing stored as sent.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/tests/EdocTeste.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"
#include "platform/rtl/Relogio.h"

namespace {

// The notes' keys (MS, 03/2026, the company's CNPJ, series 1, numbers 1234 and 1235, the number as the
// random code), check digits worked out by hand.
const QString kChave1234 = QStringLiteral("50260311222333000181550010000012341000012346");
const QString kChave1235 = QStringLiteral("50260311222333000181550010000012351000012351");

class EnvioNFeXml : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        const QString certificado = pasta.filePath("empresa.pfx");
        edocs::GeraCertificadoPkcs12(certificado, "senha-do-teste", rtl::AgoraLocal().addYears(1),
                                     "FRIGORIFICO TESTE:" + kCnpj);
        manager.SetCertificadoNFe(certificado, "senha-do-teste");
        QDir(pasta.path()).mkpath("exportados");
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
        Sql("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_XML = '4.00', IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (70, 'SUPERMERCADO BOA COMPRA LTDA')");
        conexao->commit();
    }

    // A note of loading list 900: a whole NF-e of the layout (issuer and recipient with their addresses,
    // one item not taxed, paid at 100.00), its nature of operation as given (an SQL literal); the key's
    // random code is the note's number.
    void NotaDoRomaneio(int numero, const QString& chave, const QString& natOp) {
        Nota(numero, "D", chave);
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70, TIPO_DOCUMENTO = 1, VALOR_TOTAL = 100, "
                           "SEQUENCIAL_NOTA = %1, ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = %1")
                .arg(numero));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %1, %1, 900)")
                .arg(numero));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.V_NFE_TX2 (ID_NOTA_FISCAL, SENHA_CHAVE_ACESSO, VERSAO_A02, CUF_B02, NATOP_B04, "
                "SERIE_B07, NNF_B08, DHEMI_B09, TPNF_B11, CMUNFG_B12, TPEMIS_B22, CDV_B23, TPAMB_B24, FINNFE_B25, "
                "VERPROC_B27, DOCUMENTO_EMITENTE, XNOME_C03, XLGR_C06, NRO_C07, XBAIRRO_C09, CMUN_C10, XMUN_C11, UF_C12, "
                "CEP_C13, CPAIS_C14, XPAIS_C15, IE_C17, CRT_C21, DOCUMENTO_DEST, XNOME_E04, INDIEDEST_E16A, XLGR_E06, "
                "NRO_E07, XBAIRRO_E09, CMUN_E10, XMUN_E11, UF_E12, CEP_E13, VICMSDESON_W04A, VPROD_W07, VNF_W16, "
                "MODFRETE_X02) "
                "VALUES (%1, '%2', '4.00', '50', %3, '1', '%1', '2026-03-10T09:30:00-04:00', '1', '5002704', '1', "
                "'%4', '1', '1', 'CORVANA', '11222333000181', 'FRIGORIFICO TESTE', 'RUA UM', '1', 'CENTRO', '5002704', "
                "'CAMPO GRANDE', 'MS', '79002000', '1058', 'BRASIL', '283000001', '3', '22333444000181', "
                "'SUPERMERCADO BOA COMPRA LTDA', '9', 'AVENIDA DOIS', '2', 'JARDIM', '5002704', 'CAMPO GRANDE', 'MS', "
                "'79003000', '0.00', '100.00', '100.00', '9')")
                .arg(numero)
                .arg(QString::number(numero).rightJustified(8, '0'), natOp, chave.right(1)));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, CPROD_I02, NCM_I05, "
                "CFOP_I08, UCOM_I09, QCOM_I10, VUNCOM_I10A, VPROD_I11, UTRIB_I13, QTRIB_I14, VUNTRIB_I14A, INDTOT_I17B, "
                "ORIG_N11, CST_N12, CST_Q06, CST_S06) VALUES (%1, %2, 'PICANHA', '1001', '02013000', '5101', 'KG', "
                "'10.0000', '10.0000000000', '100.00', 'KG', '10.0000', '10.0000000000', '1', '0', '41', '07', '07')")
                .arg(numero * 10)
                .arg(numero));
        conexao->commit();
    }

    QTemporaryDir pasta;
    std::unique_ptr<TF_eDoc> tela;
};

}  // namespace

TEST_F(EnvioNFeXml, TheValidNoteIsAuthorisedAndTheNoteTheSchemaRefusesShowsItsMessageInRedAndStaysInTyping) {
    NotaDoRomaneio(1234, kChave1234, "'VENDA'");
    NotaDoRomaneio(1235, kChave1235, "NULL");
    QStringList vermelhas, verdes;
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        Marca(t, {1234, 1235});
        ui::testing::UserClick(*t.btnEnvia);
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i) {
            const auto cor = t.RichProgresso->LineAttributes(i).Color;
            if (cor == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
            if (cor == ui::clGreen) verdes << t.RichProgresso->Lines()[i];
        }
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_NFeForaDoEsquema.png")));
        // The authorised note's XML exported from the manager: the nfeProc it keeps.
        Marca(t, {1234});
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        dialogs.AnswerFile(pasta.filePath("exportados"));
        ui::testing::UserClick(*t.btnExporta);
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja realmente Exportar o XML?"});

    // The refused note's own line: its number, the authority's code and the schema's element and reason.
    ASSERT_EQ(vermelhas.size(), 1) << vermelhas.join(" / ").toStdString();
    EXPECT_TRUE(vermelhas[0].startsWith("NFe: 1235 : Código 225  Rejeição: Falha no Schema XML da NFe: "))
        << vermelhas[0].toStdString();
    EXPECT_TRUE(vermelhas[0].contains("Campo mod não é esperado nesta posição; esperado: natOp."))
        << vermelhas[0].toStdString();
    EXPECT_EQ(verdes, QStringList{"NFe: 1234 : Autorizado o uso da NF-e"});
    // The refused note stays as it was: typing, normal emission, no protocol, nothing stored as sent.
    EXPECT_EQ(CampoNota(1235, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoNota(1235, "FORMA_EMISSAO").toInt(), 1);
    EXPECT_TRUE(CampoNota(1235, "NUMERO_PROTOCOLO").isNull());
    EXPECT_TRUE(CampoNota(1235, "ARQUIVO_NFE").isNull());
    EXPECT_TRUE(CampoNota(1235, "DATA_AUTORIZACAO").isNull());

    // The authorised note stores its nfeProc.
    EXPECT_EQ(CampoNota(1234, "SITUACAO").toString(), "A");
    const QString xml = CampoNota(1234, "ARQUIVO_NFE").toString();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\""))
        << xml.left(200).toStdString();
    EXPECT_TRUE(xml.endsWith("</protNFe></nfeProc>")) << xml.right(200).toStdString();
    EXPECT_TRUE(xml.contains("<nProt>" + CampoNota(1234, "NUMERO_PROTOCOLO").toString() + "</nProt>"));
    QFile exportado(pasta.filePath("exportados/" + kChave1234 + ".xml"));
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(exportado.readAll()), xml);
    const QString arquivo = exportado.fileName();
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (!saida.isEmpty()) {
        QDir().mkpath(saida + "/nfe");
        QFile::remove(saida + "/nfe/" + kChave1234 + "-procNFe.xml");
        QFile::copy(arquivo, saida + "/nfe/" + kChave1234 + "-procNFe.xml");
    }
}
