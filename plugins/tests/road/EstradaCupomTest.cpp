// The NFC-e's road on a new demo installation: one of the demo's typed coupons sent by the calls the
// point of sale makes (the coupon unit of the e-Doc manager), authorised through company 1's document
// manager by the tax authority's stand-in.

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "plugins/tests/road/EstradaPassos.h"

#include "edoc/manager/U_eDoc.h"
#include "platform/data/Database.h"


namespace {

class EstradaCupom : public estrada::InstalacaoNova {
  protected:
    void SetUp() override {
        InstalacaoNova::SetUp();
        hostdb::Binds b{{QStringLiteral("PORTA"), manager.Porta()}};
        conexao->execute(QStringLiteral("UPDATE VELDA_PDV.PARAMETROS SET EDOC_PORTA = :PORTA"), b);
        conexao->commit();
        pdv.SetHandle(conexao);
    }
    QString Cupom(int id, const QString& campo) {
        return Texto(QStringLiteral("SELECT %1 FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = %2").arg(campo).arg(id));
    }
    data::Database pdv{QStringLiteral("ConexaoPDV")};
    ui::RichEdit memo{nullptr, QStringLiteral("MemoLog")};
};

TEST_F(EstradaCupom, ATypedCouponIsSentByThePointOfSaleCallsAndAuthorised) {
    TF_eDoc tela(nullptr);
    tela.ConexaoPDV = &pdv;
    tela.TempoLimiteManagerMs = 10000;
    tela.setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
    EXPECT_TRUE(tela.EnviarNFCe(9001, &memo, TFormaEmissao{}, teNFCE)) << memo.Lines().List().join('\n').toStdString();
    EXPECT_EQ(Cupom(9001, "SITUACAO"), "A") << memo.Lines().List().join('\n').toStdString();
    const QString chave = Cupom(9001, "CHAVE_ACESSO");
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(20, 2), "65");
    const QString protocolo = ProtocoloAutoridade(chave);
    ASSERT_FALSE(protocolo.isEmpty());
    EXPECT_EQ(Cupom(9001, "NUMERO_PROTOCOLO"), protocolo);
    const QString xml = Cupom(9001, "XML_SEFAZ");
    EXPECT_TRUE(xml.contains("<nProt>" + protocolo + "</nProt>")) << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains("<infNFeSupl>")) << xml.left(400).toStdString();
    EXPECT_EQ(ConfereXml(xml, chave + "-procNFe.xml", "procNFe_v4.00.xsd", "infNFe").toStdString(), "");
    ConfereBanco();
}

}  // namespace
