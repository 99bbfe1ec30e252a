// A point-of-sale caller cancelling, discarding, voiding, printing, e-mailing and recovering the XML of
// a coupon through the document manager.

#include "edoc/tests/CupomTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "core/C_Print_Form5.h"
#include "edoc/manager/coupon/U_eDoc_Cupom_Comum.h"
#include "platform/edocs/tests/NFCeTeste.h"
#include "platform/net/Http.h"
#include "platform/rtl/Exceptions.h"

namespace {
// The bare rule, without indent: the preview frames its log with it as it is, while cancelling and
// discarding put three blanks before it.
const QString kTracos = QStringLiteral("----------------------------------------");

// The text of a PDF as pdftotext lays it out, blanks made single.
QString TextoPdf(const QString& arquivo) {
    // Needs pdftotext on the machine. If it cannot start, the text comes back empty and the phrase
    // checks that use it fail. The wait has no time limit.
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
}  // namespace

class CupomOperacoes : public CupomTeste {
  protected:
    void SetUp() override {
        CupomTeste::SetUp();
        // The creation time is fixed to the second because a cash closing at this same moment is
        // one of the refused cancellations.
        Cupom(1, "A", QString(), "CRIACAO_DATA = TO_DATE('10/03/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS')");
        EdocManagerServer::Documento d;
        // The XML is held inside a CDATA wrapper, which the test that saves it expects to be
        // removed.
        d.campos = {{"chave", Chave1()},     {"situacao", "AUTORIZADA"}, {"cstat", "100"},
                    {"xmotivo", "Autorizado"}, {"nprotenvio", "150260000000011"},
                    {"xmldestinatario", "<![CDATA[<nfeProc><NFe/></nfeProc>]]>"}};
        manager.AdicionaDocumento("nfce", d);
        Sql("INSERT INTO VELDA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (5, '05', 1)");
        // RECEBIMENTO_ENVIADO starts at 1, so that a confirmed cancellation can be seen turning it
        // to 0 and a refused one leaving it alone.
        Sql("INSERT INTO VELDA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, "
            "RECEBIMENTO_ENVIADO) VALUES (1, 1, 5, 1)");
        conexao->commit();
        // Notes the path and reports success without starting a program. The lambda holds this
        // fixture's address, so the previous opener is kept to be put back in TearDown.
        anterior = DefineAbridorArquivo([this](const QString& c) {
            abertos << c;
            return true;
        });
    }
    void TearDown() override {
        // Put back while the fixture still exists; otherwise the next test's opener would point to
        // a destroyed object.
        DefineAbridorArquivo(anterior);
        CupomTeste::TearDown();
    }
    QString Chave1() const { return ChaveNFCe("1", "000000101"); }
    // NFC-e 1234 as the manager keeps it once authorised: the nfeProc the component makes of it
    // (converted, signed with its QR code, authorised by the tax-authority stand-in), made once per
    // program; its coupon in the point of sale's table as coupon 2.
    void CupomAutorizadoNoManager() {
        // A static local, so the conversion, signing and authorisation run on the first call and
        // later tests share the text. The temporary folder is gone when the lambda returns, but
        // the XML is already in memory.
        static const QString xml = [] {
            QTemporaryDir pasta;
            return nfeteste::NFCeAutorizada(pasta.path());
        }();
        // An ASSERT leaves just this helper, not the calling test. On failure the test goes on
        // without the coupon and the document, and its later checks fail as well.
        ASSERT_TRUE(xml.contains("<protNFe")) << xml.left(200).toStdString();
        // Id 2, as SetUp already used 1. The key is given because it must be that of the signed
        // note, not one derived from the id.
        Cupom(2, "A", nfeteste::kChaveNFCe, "NUMERO_CUPOM = 1234");
        EdocManagerServer::Documento d;
        d.campos = {{"chave", nfeteste::kChaveNFCe}, {"situacao", "AUTORIZADA"}, {"cstat", "100"},
                    {"xmotivo", "Autorizado o uso da NF-e"}, {"xmldestinatario", "<![CDATA[" + xml + "]]>"}};
        manager.AdicionaDocumento("nfce", d);
    }
    TAbridorArquivo anterior;
    QStringList abertos;
};

// A confirmed cancellation writes situation, date, reason, user and protocol to the coupon and
// marks its payment as unsent again, and all of it must be committed by the call itself.
TEST_F(CupomOperacoes, ACancellationTheManagerConfirmsMarksTheCouponAndKeepsTheProtocol) {
    auto tela = TelaPDV();
    tela->CancelarNFCe(1, Chave1(), "Cliente desistiu da compra", &memo, "CAIXA", teNFCE);
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "C");
    // Compared to the second, so it depends on the fixed time of the test set-up and not on the
    // machine's clock.
    EXPECT_EQ(CampoCupom(1, "TO_CHAR(CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI:SS')").toString(), "10/03/2026 09:30:00");
    EXPECT_EQ(CampoCupom(1, "CANCELAMENTO_MOTIVO || '/' || CANCELAMENTO_USER").toString(),
              "Cliente desistiu da compra/CAIXA");
    EXPECT_TRUE(CampoCupom(1, "CANCELAMENTO_PROTOCOLO").toString().startsWith("13526"));
    EXPECT_EQ(Valor("SELECT RECEBIMENTO_ENVIADO FROM VELDA_PDV.CUPOM_RECEBIMENTO").toInt(), 0);
    EXPECT_FALSE(pdv.InTransaction());
    // A rollback after the call changes nothing if the cancellation was really committed; the
    // situation is read again to prove it.
    Sql("ROLLBACK");
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "C");
    const auto r = manager.Requisicoes();
    // Found by path, since the cancellation need not be the first or last request. The ASSERT must
    // precede the uses of the iterator, which would otherwise read past the end.
    const auto cancela = std::find_if(r.begin(), r.end(), [](const auto& x) { return x.path == "/ManagerAPIWeb/nfce/cancela"; });
    ASSERT_NE(cancela, r.end());
    EXPECT_EQ(cancela->Campo("ChaveNota"), Chave1().toStdString());
    EXPECT_EQ(cancela->Campo("Justificativa"), "Cliente desistiu da compra");
    EXPECT_EQ(cancela->Campo("CNPJ"), kCnpj.toStdString());
    EXPECT_EQ(cancela->Campo("Grupo"), "GRUPO1");
    EXPECT_EQ(Linhas(memo), (QStringList{"   " + kTracos, "   Cancelando NFCe...",
                                         "      Evento Registrado e Vinculado a NFCe!", "   " + kTracos}));
    EXPECT_EQ(memo.LineAttributes(2).Color, ui::clGreen);
}

TEST_F(CupomOperacoes, RefusedCancellationsLeaveTheCouponAuthorised) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* caixa;      // the error box, or none
        const char* linhaRed;   // the red line
    };
    // Three ways to be refused. The closing has the coupon's exact creation time, 09:00:00, so an
    // equal time already blocks. An EXCEPTION reply shows a box like the closing does. A reply
    // with a blank protocol, such as "|218|...", is logged in red with no box.
    const Caso casos[] = {
        {"closing at the creation time",
         [this] {
             Sql("INSERT INTO VELDA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (1, 1, "
                 "TO_DATE('10/03/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'))");
         },
         "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.",
         "      Fechamento de caixa já realizado."},
        {"exception reply",
         [this] { manager.RespondeCaminho("/ManagerAPIWeb/nfce/cancela", "EXCEPTION|EspdManException|Prazo excedido"); },
         "Ocorreu um erro durante o cancelamento do Cupom! EspdManException Prazo excedido",
         "      EspdManException Prazo excedido"},
        {"not confirmed",
         [this] { manager.RespondeCaminho("/ManagerAPIWeb/nfce/cancela", "|218|Rejeicao: NFC-e ja cancelada"); },
         nullptr, "      Rejeicao: NFC-e ja cancelada"},
    };
    for (const Caso& c : casos) {
        // Undoes what the case before may have left: its closing, the payment's mark and the fixed
        // reply. The coupon needs no reset, as all cases must leave it in A.
        Sql("DELETE FROM VELDA_PDV.FECHAMENTO");
        Sql("UPDATE VELDA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 1");
        conexao->commit();
        manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfce/cancela");
        c.prepara();
        // The closing inserted by the first case must be committed before the cancellation looks
        // for it.
        conexao->commit();
        dialogs.ClearCalls();
        memo.Clear();
        auto tela = TelaPDV();
        if (c.caixa) {
            // After a box has been shown the call ends with EAbort; where there is no box it
            // returns normally.
            EXPECT_THROW(tela->CancelarNFCe(1, Chave1(), "x", &memo, "CAIXA", teNFCE), rtl::EAbort) << c.nome;
        } else {
            tela->CancelarNFCe(1, Chave1(), "x", &memo, "CAIXA", teNFCE);
        }
        EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "A") << c.nome;
        // Date and payment are checked besides the situation, so a cancellation that was half
        // written would show.
        EXPECT_TRUE(CampoCupom(1, "CANCELAMENTO_DATA").isNull()) << c.nome;
        EXPECT_EQ(Valor("SELECT RECEBIMENTO_ENVIADO FROM VELDA_PDV.CUPOM_RECEBIMENTO").toInt(), 1) << c.nome;
        EXPECT_EQ(dialogs.Texts(), c.caixa ? QStringList{QString::fromUtf8(c.caixa)} : QStringList{}) << c.nome;
        const QStringList linhas = Linhas(memo);
        const qsizetype i = linhas.indexOf(QString::fromUtf8(c.linhaRed));
        // indexOf gives -1 when the line is missing, and the colour check below needs a real
        // index.
        ASSERT_GE(i, 0) << c.nome;
        EXPECT_EQ(memo.LineAttributes(int(i)).Color, ui::clRed) << c.nome;
        // The closing rule is written even when the cancellation ends in an exception.
        EXPECT_EQ(linhas.last(), "   " + kTracos) << c.nome;
    }
}

// From any other situation, here P, the user gets a box, the call returns without an exception and
// the manager receives no cancellation.
TEST_F(CupomOperacoes, OnlyAnAuthorisedCouponIsCancelled) {
    Sql("UPDATE VELDA_PDV.CUPOM SET SITUACAO = 'P'");
    conexao->commit();
    auto tela = TelaPDV();
    tela->CancelarNFCe(1, Chave1(), "x", &memo, "CAIXA", teNFCE);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica "
                                           "na situação \"Autorizada\"!"});
    EXPECT_EQ(CampoCupom(1, "SITUACAO").toString(), "P");
    for (const auto& r : manager.Requisicoes()) EXPECT_NE(r.path, "/ManagerAPIWeb/nfce/cancela");
}

// Discarding the same key twice shows both outcomes: the first call removes the document, so the
// second is answered as not found.
TEST_F(CupomOperacoes, DiscardLogsTheReplyAndAFailureReachesTheCaller) {
    auto tela = TelaPDV();
    tela->DescartarNFCe(1, Chave1(), &memo, teNFCE);
    EXPECT_EQ(Linhas(memo), (QStringList{"   " + kTracos, "      Descartando NFCe...",
                                         "      OK|Documento descartado com sucesso", "   " + kTracos}));
    try {
        tela->DescartarNFCe(1, Chave1(), &memo, teNFCE);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        // The program's own opening, then the manager's class and message joined by a blank; the
        // EXCEPTION mark and the separators are gone.
        EXPECT_EQ(e.Message(), "Problemas ao descartar no Manager e-Doc! EspdManNFeHandleNotFoundException Documento não "
                               "encontrado: " + Chave1());
    }
}

TEST_F(CupomOperacoes, VoidingReadsTheReplyAndRaisesOnlyRefusals) {
    struct Caso {
        const char* resposta;
        bool mostrar;
        const char* erro;  // nullptr: none
    };
    // A first field that is blank marks a refusal, and the error is all the text after the second
    // "|", even if it holds another one. For an EXCEPTION reply the error is the message without
    // its class, raised when the flag is true and left silent when it is false.
    const Caso casos[] = {
        {"150260000000077|102|Inutilizacao de numero homologado", true, nullptr},
        {"150260000000077|102|Inutilizacao de numero homologado", false, nullptr},
        {"|241|Rejeicao: Um numero da faixa ja foi utilizado", true, "Rejeicao: Um numero da faixa ja foi utilizado"},
        {"|241|Rejeição: faixa já usada|x", true, "Rejeição: faixa já usada|x"},
        {"EXCEPTION|EspdManException|Serie invalida", true, "Serie invalida"},
        {"EXCEPTION|EspdManException|Serie invalida", false, nullptr},
    };
    auto tela = TelaPDV();
    for (const Caso& c : casos) {
        // Replaces the fixed reply of the case before.
        manager.RespondeCaminho("/ManagerAPIWeb/nfce/inutiliza", c.resposta);
        try {
            const TRetornoManager r = tela->InutilizarNFCe("1", "120", "125", "Falha no sistema", c.mostrar, teNFCE);
            EXPECT_EQ(c.erro, nullptr) << c.resposta;
            EXPECT_EQ(r.retorno_completo, c.resposta);
            // Holds for the silent exception too: its second field, "EspdManException", comes back
            // as the return code.
            EXPECT_EQ(r.codigoRetorno, QString(c.resposta).section('|', 1, 1));
        } catch (const rtl::Exception& e) {
            ASSERT_NE(c.erro, nullptr) << c.resposta;
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro));
        }
    }
    // The last case's request; the series and the range go out as the caller gave them, and the
    // year has two digits.
    const auto r = manager.Requisicoes().back();
    EXPECT_EQ(r.Campo("Ano"), "26");
    EXPECT_EQ(r.Campo("Serie"), "1");
    EXPECT_EQ(r.Campo("NFIni"), "120");
    EXPECT_EQ(r.Campo("NFFin"), "125");
    EXPECT_EQ(r.Campo("CNPJ"), kCnpj.toStdString());
    EXPECT_EQ(r.Campo("Justificativa"), "Falha no sistema");
}

// The point of sale's FORMA_IMPRESSAO and the print type together decide whether a request is made
// and which one. The requests are compared in full, including the order and the case of their
// parameters.
TEST_F(CupomOperacoes, PrintRequestsFollowThePrintForm) {
    struct Caso {
        const char* forma;
        const char* impressora;
        const char* tipo;
        std::string alvo;  // the request, or "" for none
    };
    // The coupon printed is one the manager keeps as authorised.
    CupomAutorizadoNoManager();
    const QString cupom = nfeteste::kChaveNFCe;
    const std::string chave = cupom.toStdString();
    // Form E prints at the manager: the printer goes in percent-encoded, and with no printer set
    // the parameter is left out. With type I, forms E and P ask for nothing. Form L asks for a
    // link with url=1 and prints the file here. Type R adds the text SEGUNDA VIA.
    const Caso casos[] = {
        {"E", "EPSON TM-T20", "R",
         "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave +
             "&Url=0&ModoImpressao=impressora&Impressora=EPSON%20TM-T20&quantidade=1&TextoLivre=SEGUNDA%20VIA"},
        {"E", "", "R",
         "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave + "&Url=0&ModoImpressao=impressora&quantidade=1&TextoLivre=SEGUNDA%20VIA"},
        {"E", "", "I", ""},
        {"L", "", "R", "/ManagerAPIWeb/nfce/imprime?chavenota=" + chave + "&url=1&TextoLivre=SEGUNDA%20VIA"},
        {"P", "", "I", ""},
    };
    std::function<bool(const QString&)> antes = ImpressorArquivoCupom;
    int impressos = 0;
    // Counts the print and reports success in one expression, as the count is above zero after the
    // increment.
    ImpressorArquivoCupom = [&](const QString&) { return ++impressos > 0; };
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_PDV.PDV SET FORMA_IMPRESSAO = '%1', NFCE_IMPRESSORA = '%2' WHERE SEQUENCIAL_PDV = 1")
                .arg(QString::fromLatin1(c.forma), QString::fromLatin1(c.impressora)));
        conexao->commit();
        auto tela = TelaPDV();
        // Cleared after the screen is made, so that what is recorded belongs to the print alone.
        manager.LimpaRequisicoes();
        tela->ImprimirNFe_NFCeManagerEdoc("1", cupom, c.tipo, teNFCE);
        const auto r = manager.Requisicoes();
        if (c.alvo.empty()) {
            EXPECT_TRUE(r.empty()) << c.forma << c.tipo;
        } else {
            ASSERT_FALSE(r.empty()) << c.forma << c.tipo;
            // The first request is compared, because form L goes on to download the PDF.
            EXPECT_EQ(r.front().target, c.alvo);
        }
    }
    ImpressorArquivoCupom = antes;
    // Of the five cases, just the one with form L may reach the local printer.
    EXPECT_EQ(impressos, 1);

    // Form P reprints through the print manager.
    Sql("UPDATE VELDA_PDV.PDV SET FORMA_IMPRESSAO = 'P' WHERE SEQUENCIAL_PDV = 1");
    conexao->commit();
    auto tela = TelaPDV();
    manager.LimpaRequisicoes();
    EXPECT_EQ(tela->ImprimirNFCe(cupom, &memo), "OK");
    const auto r = manager.Requisicoes();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].method, "POST");
    EXPECT_EQ(r[0].path, "/ManagerAPIWeb/printmanager");
    // Sent as a form in the body rather than in the address, and the pairs are compared in order.
    EXPECT_EQ(r[0].formulario, (std::vector<std::pair<std::string, std::string>>{
                                   {"chave", chave}, {"Visao", "TspdNFCe"}, {"sincronizadopm", "0"},
                                   {"cnpj", kCnpj.toStdString()}, {"grupo", "GRUPO1"}}));
    // A blank key prints nothing.
    manager.LimpaRequisicoes();
    // The key is a single blank, not an empty string, so a blank key is recognised even when it
    // holds a space.
    EXPECT_EQ(tela->ImprimirNFe_NFCeManagerEdoc("1", " ", "R", teNFCE), "");
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(CupomOperacoes, ThePreviewOpensTheNFePdfAndALinkThatIsNoPdfLeavesNoFile) {
    CupomAutorizadoNoManager();
    const QString cupom = nfeteste::kChaveNFCe;
    auto tela = TelaPDV();
    tela->PreviewNFCe(cupom, &memo);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), cupom + ".pdf");
    // The preview of an NFC-e goes through the nfe path, with the key parameter in lower case and
    // the PDF mode asked for.
    EXPECT_EQ(manager.Requisicoes().front().target,
              "/ManagerAPIWeb/nfe/imprime?chavenota=" + cupom.toStdString() + "&url=1&ModoImpressao=PDF");
    EXPECT_EQ(Linhas(memo), (QStringList{kTracos, "  Gerando PDF...", kTracos}));
    // The file opened is that coupon's DANFE NFC-e: its number, series and key in groups of four.
    const QString texto = TextoPdf(abertos[0]);
    for (const char* trecho : {"NFC-e nº 000001234 Série 001", "3526 0311 2223 3300 0181 6500 1000 0012 3410 0001 2342"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();

    // The good preview left its PDF under this same name. It must go first, or the check at the
    // end could not tell whether the failed calls had written one.
    QFile::remove(abertos[0]);
    // Two links that must fail: one that is not a web address, and one the manager answers with
    // something other than a PDF. Both raise an exception, leave no file and open nothing, so the
    // list still holds the one earlier path.
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/imprime", "file:///etc/passwd");
    EXPECT_THROW(tela->PreviewNFCe(cupom, &memo), rtl::Exception);
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/imprime", manager.BaseUrl() + "/ManagerAPIWeb/nfce/status");
    EXPECT_THROW(tela->PreviewNFCe(cupom, &memo), rtl::Exception);
    EXPECT_FALSE(QFileInfo::exists(tela->GetNomeDiretorioTemp() + cupom + ".pdf"));
    EXPECT_EQ(abertos.size(), 1);
}

// A coupon the manager does not keep has no DANFE NFC-e: its print link is answered "Documento não
// encontrado", and the local print and the preview fail with the download's message, printing, opening
// and writing nothing.
TEST_F(CupomOperacoes, APrintOfACouponTheManagerDoesNotKeepFailsAndWritesNoPdf) {
    // Number 999 has a well-formed key, but no document was added to the manager for it.
    const QString cupom = ChaveNFCe("1", "000000999");
    Sql("UPDATE VELDA_PDV.PDV SET FORMA_IMPRESSAO = 'L' WHERE SEQUENCIAL_PDV = 1");
    conexao->commit();
    int impressos = 0;
    // Keeps the current printer when created and puts it back when the scope ends, also after a
    // failed ASSERT or an exception. It must be declared before the hook is replaced, or it would
    // keep the replacement.
    struct Volta {
        std::function<bool(const QString&)> antes = ImpressorArquivoCupom;
        ~Volta() { ImpressorArquivoCupom = antes; }
    } volta;
    ImpressorArquivoCupom = [&](const QString&) { return ++impressos > 0; };
    auto tela = TelaPDV();
    const QString arquivo = tela->GetNomeDiretorioTemp() + cupom + ".pdf";
    const QString link = manager.BaseUrl() + "/ManagerAPIWeb/pdf/" + cupom + ".pdf";
    // Both ways of getting the PDF run through the same checks, and SCOPED_TRACE names the one
    // that failed.
    const struct {
        const char* nome;
        std::function<void()> acao;
    } rotas[] = {
        {"impressão local", [&] { tela->ImprimirNFe_NFCeManagerEdoc("1", cupom, "R", teNFCE); }},
        {"visualização", [&] { tela->PreviewNFCe(cupom, &memo); }},
    };
    for (const auto& r : rotas) {
        SCOPED_TRACE(r.nome);
        try {
            r.acao();
            ADD_FAILURE() << "printed";
        } catch (const rtl::Exception& e) {
            // The message is compared letter by letter and ends with the link, so its wording
            // cannot change without this test.
            EXPECT_EQ(e.Message(), "Falha no Donwload do PDF: " + link);
        }
        EXPECT_FALSE(QFileInfo::exists(arquivo));
    }
    EXPECT_EQ(impressos, 0);
    EXPECT_TRUE(abertos.isEmpty());
    // What the manager answers that link.
    net::HttpRequest pedido;
    pedido.url = link;
    const net::HttpResponse resposta = net::HttpClient().Execute(pedido);
    EXPECT_EQ(resposta.status, 404);
    EXPECT_EQ(resposta.Text(), "EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado: " + cupom);
    EXPECT_FALSE(resposta.body.startsWith("%PDF"));
}

// The coupon's DANFE NFC-e as the manager serves it from the authorised XML it keeps (a note made by the
// component: converted, signed with its QR code, authorised): printed on authorisation with the local
// print form, and refused with the reason for a note the manager keeps without its authorisation.
TEST_F(CupomOperacoes, TheLocalPrintOfAnAuthorisedNFCeIsItsRollDrawnFromTheXml) {
    QTemporaryDir pasta;
    const QString xml = nfeteste::NFCeAutorizada(pasta.path());
    ASSERT_TRUE(xml.contains("<protNFe"));
    EdocManagerServer::Documento d;
    d.campos = {{"chave", nfeteste::kChaveNFCe}, {"situacao", "AUTORIZADA"}, {"cstat", "100"},
                {"xmldestinatario", "<![CDATA[" + xml + "]]>"}};
    manager.AdicionaDocumento("nfce", d);
    Sql("UPDATE VELDA_PDV.PDV SET FORMA_IMPRESSAO = 'L' WHERE SEQUENCIAL_PDV = 1");
    conexao->commit();
    QStringList impressos;
    struct Volta {
        std::function<bool(const QString&)> antes = ImpressorArquivoCupom;
        ~Volta() { ImpressorArquivoCupom = antes; }
    } volta;
    // Keeps the text of what would be printed, so the size of the list is also the number of
    // prints.
    ImpressorArquivoCupom = [&](const QString& arquivo) {
        QProcess p;
        p.start("pdftotext", {"-layout", arquivo, "-"});
        p.waitForFinished(-1);
        impressos << QString::fromUtf8(p.readAllStandardOutput()).simplified();
        return true;
    };
    auto tela = TelaPDV();
    // Type I, the print made on authorisation: form L does print for it, while forms E and P do
    // not.
    tela->ImprimirNFe_NFCeManagerEdoc("1", nfeteste::kChaveNFCe, "I", teNFCE);
    ASSERT_EQ(impressos.size(), 1);
    // The amounts belong together: 60,00 in cash and 40,00 by debit card make 100,00, and less the
    // 93,17 to pay the change is 6,83.
    for (const char* trecho : {"Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica", "VALOR A PAGAR R$ 93,17",
                               "Dinheiro 60,00", "Cartão de Débito 40,00", "TROCO R$ 6,83", "CONSUMIDOR NÃO IDENTIFICADO",
                               "NFC-e nº 000001234 Série 001 10/03/2026 09:30:00",
                               "3526 0311 2223 3300 0181 6500 1000 0012 3410 0001 2342"})
        EXPECT_TRUE(impressos[0].contains(QString::fromUtf8(trecho))) << trecho << "\n" << impressos[0].toStdString();

    QString semProtocolo = xml;
    // The dot does not match a line break here, so this relies on the protocol element being on
    // one line of the XML.
    semProtocolo.remove(QRegularExpression("<protNFe.*</protNFe>"));
    // The situation is still AUTORIZADA, so the refusal can come only from the missing protocol in
    // the XML. The document is added again under the same key to replace the complete one.
    d.campos["xmldestinatario"] = "<![CDATA[" + semProtocolo + "]]>";
    manager.AdicionaDocumento("nfce", d);
    try {
        tela->ImprimirNFe_NFCeManagerEdoc("1", nfeteste::kChaveNFCe, "I", teNFCE);
        ADD_FAILURE() << "printed";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("Falha no Donwload do PDF: ")) << e.Message().toStdString();
    }
    // Still the one print from the authorised note.
    EXPECT_EQ(impressos.size(), 1);
}

TEST_F(CupomOperacoes, EmailSendsTheAddressesAndLogsTheReply) {
    auto tela = TelaPDV();
    // Without an address nothing is asked of the manager, which the next line checks before the
    // real sending.
    tela->EnviarEmailNFCe(1, "", Chave1(), &memo, teNFCE);
    EXPECT_TRUE(manager.Requisicoes().empty());
    tela->EnviarEmailNFCe(1, "a@b.com;c@d.com", Chave1(), &memo, teNFCE);
    const auto r = manager.Requisicoes();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Campo("EmailDestinatario"), "a@b.com;c@d.com");
    EXPECT_EQ(r[0].Campo("ChaveNota"), Chave1().toStdString());
    // The opening rule has no indent and the closing one has three blanks; the comparison keeps
    // that difference.
    EXPECT_EQ(Linhas(memo), (QStringList{kTracos, "Enviando e-mail...", "      Email enviado com sucesso",
                                         "      E-mail enviado para: a@b.com;c@d.com", "   " + kTracos}));

    manager.RespondeCaminho("/ManagerAPIWeb/nfce/email", "EXCEPTION|EspdManException|Servidor SMTP recusou");
    memo.Clear();
    EXPECT_THROW(tela->EnviarEmailNFCe(1, "a@b.com", Chave1(), &memo, teNFCE), rtl::Exception);
    // On failure the raw reply is logged, separators included, after the rule and the heading, and
    // the exception still reaches the caller.
    EXPECT_EQ(Linhas(memo).at(2), "      EXCEPTION|EspdManException|Servidor SMTP recusou");
}

TEST_F(CupomOperacoes, TheXmlIsSavedWithoutItsWrapperAndOpenedOnYes) {
    auto tela = TelaPDV();
    // The answer is set before the call, because the question is asked inside it.
    dialogs.Answer(ui::mrYes);
    tela->RecuperarXMLNFCe(Chave1(), &memo, 1, teNFCE);
    const QString arquivo = tela->GetNomeDiretorioTemp() + Chave1() + ".xml";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the bare XML, without the CDATA wrapper under which the manager keeps it.
    EXPECT_EQ(f.readAll(), "<nfeProc><NFe/></nfeProc>");
    EXPECT_EQ(abertos, QStringList{arquivo});
    ASSERT_EQ(dialogs.Texts().size(), 1);
    // The 1 is the coupon number passed to the call, not a count of files.
    EXPECT_EQ(dialogs.Texts().first(), "Deseja visualizar o arquivo XML referente ao cupom nº 1?");
    EXPECT_TRUE(Linhas(memo).contains("      Arquivo xml gerado em: " + arquivo));
    // The filter asks for the key and for AUTORIZADA together, so a document in another situation
    // is not returned.
    EXPECT_TRUE(manager.Requisicoes().back().target.find("Filtro=chave=" + Chave1().toStdString() +
                                                         "+and+situacao=AUTORIZADA") != std::string::npos);

    // A coupon the manager has not authorised.
    memo.Clear();
    dialogs.ClearCalls();
    // Number 999 is not in the manager, so there is no XML to save: the log says so and the
    // question about opening the file is not asked.
    tela->RecuperarXMLNFCe(ChaveNFCe("1", "000000999"), &memo, 1, teNFCE);
    EXPECT_TRUE(Linhas(memo).contains("     Não foi possível recuperar o xml."));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}
