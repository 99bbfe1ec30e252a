// A note invoiced on the demo installation taken through the fiscal components as a clerk takes it: loading
// list 5002 of company 1 put on the component back end (MENSAGEIRO "C", its certificate and the components'
// ini files as corvana-edoc-manager makes them), invoiced by the invoicing routine, sent from the e-Doc
// manager, authorised by the tax authority's stand-in with its protocol, its nfeProc stored (valid against
// procNFe_v4.00.xsd, verifying with xmlsec1); its DANFE previewed (the joined PDF in the print output
// folder, read by pdftotext and zbarimg) and printed on the chosen printer (the print output folder). A note
// whose stored XML cannot be drawn is neither previewed nor printed: the log says why.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "edoc/tests/EstradaNFeTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/rtl/Espera.h"
#include "platform/services/SefazServer.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

class EstradaNFeNativo : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        impressorasAnteriores = TF_eDoc_Nativo::ImpressorasInstaladas;
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList(); };
        esperaAnterior = rtl::SubstituiEspera([](int) {});
        sefaz.Start();
        QDir(pastas.Host()).mkpath("xml");
        QDir(pastas.Host()).mkpath("saida");
        PastasTeste::Escreve(pastas.NoHost("nfeConfig.ini"),
                             (sefaz.Configuracao() + "[NFe]\r\nDiretorioXmlDestinatario=" + pastas.NoHost("xml") + "/\r\n")
                                 .toUtf8());
        QString cnpj = conexao->selectValue("SELECT CGC FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
        cnpj.remove(QRegularExpression("[^0-9]"));
        const QDateTime agora = conexao->selectValue("SELECT SYSDATE FROM DUAL").toDateTime();
        edocs::GeraCertificadoPkcs12(pastas.NoHost("certificado1.pfx"), "senha-da-estrada", agora.addDays(30),
                                     "FRIGORIFICO DEMONSTRACAO LTDA:" + cnpj);
        hostdb::Binds b{{"CAMINHO", pastas.NoHost("certificado1.pfx")}};
        conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'C', CAMINHO_CERTIFICADO = :CAMINHO, "
                         "SENHA_CERTIFICADO = 'senha-da-estrada', IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1",
                         b);
        conexao->commit();
        abridorAnterior = DefineAbridorArquivo([this](const QString& arquivo) {
            abertos << arquivo;
            return true;
        });
        abridorU = AbridorArquivo;
        AbridorArquivo = [this](const QString& arquivo) { abertos << arquivo; };
    }
    void TearDown() override {
        tela.reset();
        LimpaParametrosEDoc();
        AbridorArquivo = abridorU;
        DefineAbridorArquivo(abridorAnterior);
        TF_eDoc_Nativo::ImpressorasInstaladas = impressorasAnteriores;
        rtl::SubstituiEspera(esperaAnterior);
        sefaz.Stop();
        EdocDemoTeste::TearDown();
    }
    QVariant Campo(int id, const QString& campo) {
        return conexao->selectValue(
            QStringLiteral("SELECT %1 FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %2").arg(campo).arg(id));
    }
    // The factory's screen on the list with the notes ticked, the clicks done by acao; its log.
    QStringList NaTela(int romaneio, const QList<int>& marcadas, const std::function<void(TF_eDoc&)>& acao) {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, romaneio);
        conexao->commit();
        tela.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
        EXPECT_NE(tela, nullptr);
        if (!tela) return {};
        tela->TempoLimiteManagerMs = 5000;
        QStringList log;
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
            mostrada = true;
            auto& t = static_cast<TF_eDoc&>(f);
            estrada::MarcaNotas(t, marcadas);
            acao(t);
            log = t.RichProgresso->Lines().List();
            return ui::mrOk;
        });
        tela->gerenciarRomaneio();
        EXPECT_TRUE(mostrada);
        return log;
    }
    QStringList Saida(const QString& filtro) const {
        return QDir(pastas.NoHost("saida")).entryList({filtro}, QDir::Files, QDir::Name);
    }
    PastasTeste pastas;
    services::SefazServer sefaz;
    std::unique_ptr<TF_eDoc_Nativo> tela;
    std::function<QStringList()> impressorasAnteriores;
    rtl::FuncaoEspera esperaAnterior;
    TAbridorArquivo abridorAnterior;
    std::function<void(const QString&)> abridorU;
    QStringList abertos;
};

}  // namespace

TEST_F(EstradaNFeNativo, AnInvoicedNoteIsSentAuthorisedPreviewedAndPrinted) {
    nfeteste::PastaImpressao impressao(pastas.NoHost("saida"));
    const QList<int> notas = estrada::Fatura(*conexao, 5002);
    ASSERT_EQ(notas.size(), 1);
    const int id = notas[0];
    const QStringList envio = NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    ASSERT_EQ(Campo(id, "SITUACAO").toString(), "A") << envio.join('\n').toStdString();
    const QString chave = Campo(id, "CHAVE_ACESSO").toString();
    QString protocoloAutoridade;
    for (const auto& m : sefaz.Recebidas()) {
        const QString resposta = QString::fromStdString(m.answer);
        if (m.path == "/nfe/normal/recibo" && resposta.contains("<chNFe>" + chave + "</chNFe>"))
            protocoloAutoridade = QRegularExpression("<nProt>([0-9]+)</nProt>").match(resposta).captured(1);
    }
    ASSERT_FALSE(protocoloAutoridade.isEmpty());
    EXPECT_EQ(Campo(id, "NUMERO_PROTOCOLO").toString(), protocoloAutoridade);
    const QString xml = Campo(id, "ARQUIVO_NFE").toString();
    EXPECT_TRUE(xml.contains("<nProt>" + protocoloAutoridade + "</nProt>"));
    const QString arquivoXml = nfeteste::Grava(pastas.NoTemp(chave + "-procNFe.xml"), xml);
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivoXml, "procNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivoXml, "infNFe", pastas.Temp()).toStdString(), "");

    // Preview: the joined DANFE kept in the print output folder and opened.
    const QStringList previa = NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnPreview); });
    const QStringList danfes = Saida("Danfe*.pdf");
    ASSERT_EQ(danfes.size(), 1) << previa.join('\n').toStdString();
    const QString pdf = pastas.NoHost("saida/" + danfes[0]);
    EXPECT_EQ(abertos, QStringList{pdf});
    const QString texto = estrada::Executa("pdftotext", {"-layout", pdf, "-"}).simplified();
    EXPECT_TRUE(texto.contains(estrada::Grupos(chave))) << texto.toStdString();
    // The invoice of the note: 2.988,00 with no discount, net 2.988,00, in one instalment.
    EXPECT_TRUE(texto.contains(Campo(id, "NUMERO_DOCUMENTO").toString() + " 2.988,00 0,00 2.988,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Valor: R$ 2.988,00"));
    QProcess::execute("pdftoppm", {"-r", "150", "-png", "-f", "1", "-l", "1", pdf, pastas.NoTemp("previa")});
    EXPECT_EQ(estrada::Executa("zbarimg", {"--raw", "-q", pastas.NoTemp("previa-1.png")}).trimmed().toStdString(),
              chave.toStdString());

    // Print on the printer (printer mode): the DANFE in the print output folder, then the message.
    dialogs.ClearCalls();
    const QStringList antes = Saida("*.pdf");
    NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnImprime); });
    EXPECT_EQ(Saida("*.pdf").size(), antes.size() + 1);
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");
}

// An authorised note whose stored XML is damaged: the preview and the print say why in red, nothing is
// written or opened and no message claims it printed.
TEST_F(EstradaNFeNativo, ANoteWhoseXmlCannotBeDrawnIsNeitherPreviewedNorPrinted) {
    nfeteste::PastaImpressao impressao(pastas.NoHost("saida"));
    const QList<int> notas = estrada::Fatura(*conexao, 5002);
    ASSERT_EQ(notas.size(), 1);
    const int id = notas[0];
    conexao->execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', ARQUIVO_NFE = '<nfeProc versao=\"4.00\">' "
                                    "WHERE ID_NOTA_FISCAL = %1")
                         .arg(id));
    conexao->commit();
    for (auto botao : {&TF_eDoc::btnPreview, &TF_eDoc::btnImprime}) {
        SCOPED_TRACE(botao == &TF_eDoc::btnPreview ? "preview" : "imprime");
        dialogs.ClearCalls();
        const QStringList log = NaTela(5002, {id}, [&](TF_eDoc& t) { ui::testing::UserClick(*(t.*botao)); });
        EXPECT_TRUE(log.join('\n').contains("XML da NF-e danificado")) << log.join('\n').toStdString();
        EXPECT_FALSE(dialogs.Texts().join('\n').contains("impressos")) << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(Saida("*.pdf").isEmpty());
        EXPECT_TRUE(abertos.isEmpty());
    }
}
