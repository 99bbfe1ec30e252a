// The NFC-e's road on a new demo installation: one of the demo's typed coupons sent by the calls the
// point of sale makes (the coupon unit of the e-Doc manager), authorised through company 1's document
// manager by the tax authority's stand-in.

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "plugins/tests/road/EstradaPassos.h"

#include <QCryptographicHash>
#include <QDate>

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
    // The coupon sent by the point of sale's calls through the manager and authorised; its key.
    QString EnviaAutorizado(TF_eDoc& tela, int cupom) {
        tela.ConexaoPDV = &pdv;
        tela.TempoLimiteManagerMs = 10000;
        tela.setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        EXPECT_TRUE(tela.EnviarNFCe(cupom, &memo, TFormaEmissao{}, teNFCE)) << Memo();
        EXPECT_EQ(Cupom(cupom, "SITUACAO"), "A") << Memo();
        return Cupom(cupom, "CHAVE_ACESSO");
    }
    std::string Memo() { return memo.Lines().List().join('\n').toStdString(); }
    static QString Entre(const QString& xml, const QString& elemento) {
        const qsizetype i = xml.indexOf("<" + elemento + ">"), f = xml.indexOf("</" + elemento + ">");
        return i < 0 || f < i ? QString() : xml.mid(i + elemento.size() + 2, f - i - elemento.size() - 2);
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

// The coupon's key is of the day the demo was made on the clock of the issuer's state (MS), as the point
// of sale gives it: its month, its check digit; the coupon is of the installation's day.
TEST_F(EstradaCupom, TheCouponsStillToBeSentCarryTheirDaysMonthInTheirKey) {
    for (int cupom : {9001, 9005}) {
        SCOPED_TRACE(cupom);
        const QString chave = Cupom(cupom, "CHAVE_ACESSO");
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(chave.mid(2, 4), nfeteste::HojeNoEstado(chave).toString(QStringLiteral("yyMM")));
        EXPECT_EQ(Cupom(cupom, "TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD')"), Texto("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL"));
        EXPECT_EQ(chave.right(1).toInt(), estrada::DigitoChave(chave.left(43)));
    }
}

// The point of sale printing the PDF itself ("L"): the DANFE NFC-e printed on the authorisation and
// reprinted through its call, both into the print output folder, read back by pdftotext and zbarimg; the
// QR code is the stored one, worked by hand by the published rule of its version 2 (online): key | 2 |
// environment | token id without its zeros | SHA-1 in hexadecimal of those four with the CSC after them.
TEST_F(EstradaCupom, TheAuthorisedCouponsDanfeIsPrintedAndReprintedWithItsQrCode) {
    conexao->execute(QStringLiteral("UPDATE VELDA_PDV.PDV SET FORMA_IMPRESSAO = 'L' WHERE SEQUENCIAL_PDV = 1"));
    conexao->commit();
    TF_eDoc tela(nullptr);
    const QStringList antes = NaSaida("*.pdf");
    const QString chave = EnviaAutorizado(tela, 9001);
    ASSERT_EQ(chave.size(), 44);
    const QStringList naAutorizacao = estrada::Novos(antes, NaSaida("*.pdf"));
    EXPECT_EQ(naAutorizacao.size(), 1) << naAutorizacao.join(' ').toStdString() << Memo();
    tela.ImprimirNFCe(chave, &memo);
    const QStringList impressos = estrada::Novos(antes, NaSaida("*.pdf"));
    ASSERT_EQ(impressos.size(), 2) << impressos.join(' ').toStdString() << Memo();

    const QString xml = Cupom(9001, "XML_SEFAZ");
    const QString qrCode = Entre(xml, "qrCode").remove("<![CDATA[").remove("]]>").trimmed();
    ASSERT_FALSE(qrCode.isEmpty()) << xml.toStdString();
    const QString base = chave + QStringLiteral("|2|2|1");
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((base + QStringLiteral("0123456789abcdef0123456789abcdef")).toUtf8(),
                                 QCryptographicHash::Sha1).toHex());
    const qsizetype p = qrCode.indexOf(QStringLiteral("?p="));
    ASSERT_GT(p, 0) << qrCode.toStdString();
    EXPECT_TRUE(qrCode.startsWith(QStringLiteral("http"))) << qrCode.toStdString();
    EXPECT_EQ(qrCode.mid(p + 3).toLower(), (base + QLatin1Char('|') + hash).toLower()) << qrCode.toStdString();

    for (const QString& nome : impressos) {
        SCOPED_TRACE(nome.toStdString());
        const QString pdf = QDir(Saida()).filePath(nome);
        const QString texto = estrada::TextoPdf(pdf);
        EXPECT_TRUE(texto.contains(estrada::Grupos(chave))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("129,75"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("104,85"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("24,90"))) << texto.toStdString();
        EXPECT_EQ(estrada::CodigosPdf(pdf, pastas.Temp(), 300), QStringList{qrCode});
    }
    ConfereBanco();
}

// The authorised coupon cancelled by the point of sale's call: a cancellation the authority refuses
// stores nothing and the memo shows its reason; the one it registers moves the coupon to "C" with the
// authority's protocol, the date, reason and user, and the manager keeps the signed event's
// procEventoNFe, valid against the cancellation's schema and verifying.
TEST_F(EstradaCupom, TheAuthorisedCouponIsCancelledThroughTheAuthorityAndARefusalStoresNothing) {
    TF_eDoc tela(nullptr);
    const QString chave = EnviaAutorizado(tela, 9001);
    ASSERT_EQ(chave.size(), 44);
    const QString justificativa = QStringLiteral("Cliente desistiu da compra no caixa");

    // ---- refused: the authority answers 501 ------------------------------------------------------------
    services::SefazServer::RespostaEvento recusa;
    recusa.codigo = QStringLiteral("501");
    recusa.motivo = QStringLiteral("Rejeição: Prazo de cancelamento superior ao previsto na Legislação");
    sefaz.DefineEvento(recusa);
    memo.Clear();
    tela.CancelarNFCe(9001, chave, justificativa, &memo, QStringLiteral("CAIXA"), teNFCE);
    EXPECT_TRUE(memo.Lines().List().join('\n').contains(recusa.motivo)) << Memo();
    EXPECT_FALSE(memo.Lines().List().join('\n').contains(QStringLiteral("Evento Registrado"))) << Memo();
    EXPECT_EQ(Cupom(9001, "SITUACAO"), "A");
    for (const char* campo : {"CANCELAMENTO_PROTOCOLO", "CANCELAMENTO_DATA", "CANCELAMENTO_MOTIVO", "CANCELAMENTO_USER"})
        EXPECT_TRUE(Valor(QStringLiteral("SELECT %1 FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 9001").arg(campo)).isNull()) << campo;
    ConfereBanco();

    // ---- registered ----------------------------------------------------------------------------------
    sefaz.DefineEvento(services::SefazServer::RespostaEvento{});
    memo.Clear();
    tela.CancelarNFCe(9001, chave, justificativa, &memo, QStringLiteral("CAIXA"), teNFCE);
    EXPECT_TRUE(memo.Lines().List().join('\n').contains(QStringLiteral("   Evento Registrado e Vinculado a NFCe!"))) << Memo();
    const QString protocolo = ProtocoloEvento(chave, QStringLiteral("110111"));
    ASSERT_FALSE(protocolo.isEmpty());
    EXPECT_EQ(Cupom(9001, "SITUACAO"), "C");
    EXPECT_EQ(Cupom(9001, "CANCELAMENTO_PROTOCOLO"), protocolo);
    EXPECT_EQ(Cupom(9001, "CANCELAMENTO_MOTIVO"), justificativa);
    EXPECT_EQ(Cupom(9001, "CANCELAMENTO_USER"), "CAIXA");
    EXPECT_FALSE(Valor(QStringLiteral("SELECT CANCELAMENTO_DATA FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = 9001")).isNull());
    QString evento;
    for (const auto& d : manager.Documentos(QStringLiteral("nfce")))
        if (d.Campo("chave") == chave) evento = d.Campo("xmlcancdestinatario").remove("<![CDATA[").remove("]]>");
    ASSERT_TRUE(evento.contains("<nProt>" + protocolo + "</nProt>")) << evento.left(400).toStdString();
    EXPECT_TRUE(evento.contains(QStringLiteral("<tpEvento>110111</tpEvento>"))) << evento.left(400).toStdString();
    EXPECT_TRUE(evento.contains("<xJust>" + justificativa + "</xJust>")) << evento.left(400).toStdString();
    EXPECT_EQ(ConfereXml(evento, chave + "-procEventoNFe.xml", "procEventoCancNFe_v1.00.xsd", "infEvento").toStdString(), "");
    ConfereBanco();
}

}  // namespace
