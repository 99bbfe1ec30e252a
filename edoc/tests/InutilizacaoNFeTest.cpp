// Voiding a range of NF-e or NFS-e numbers from the manager screen's "Inutiliza": the checks of the
// dialog in their order, the request to the document manager, the recorded voiding with its protocol and
// operation, the refusals, and the NF-e component's road for a company not served by the manager.

#include <QDir>

#include "edoc/dialogs/U_Inutilizacao_eDoc.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EdocTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/services/SefazServer.h"
#include "platform/ui/DBCtrls.h"
#include "platform/rtl/Relogio.h"

namespace {

struct Faixa {
    QString serie, inicial, final_, motivo;
    int operacao = -1;  // the operation chosen before typing; -1 leaves "1 - Saída"
};

}  // namespace

class InutilizacaoNFe : public EdocTeste {
  protected:
    // The component back end keeps its ini files in these folders, not beside the test program.
    PastasTeste pastas;
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE_NFSE) VALUES (1, '900')");
        Nota(1, "A", Chave());
        conexao->commit();
    }

    // The dialog as "Inutiliza" opens it on the NF-e tab (kind 0) or on the NFS-e tab (kind 1): the user
    // fills the range and confirms "Inutilizar"; the handler runs before the dialog closes.
    // The screen is the manager screen unless one is given (the component back end of the factory).
    void Inutiliza(const Faixa& f, double tipo = 0,
                   const std::function<void(TF_Inutilizacao_eDoc&)>& depois = {}, TF_eDoc* dada = nullptr) {
        dialogs.OnModal("TF_Inutilizacao_eDoc", [&](ui::Form& form) {
            auto& d = static_cast<TF_Inutilizacao_eDoc&>(form);
            d.TempoLimiteMs = 2000;
            if (f.operacao >= 0) ui::testing::UserSelectItem(*d.cmbOperacao, f.operacao);
            if (!f.serie.isEmpty()) ui::testing::UserType(*d.DBEdit1, f.serie);
            if (!f.inicial.isEmpty()) ui::testing::UserType(*d.DBEdit2, f.inicial);
            if (!f.final_.isEmpty()) ui::testing::UserType(*d.DBEdit3, f.final_);
            if (!f.motivo.isEmpty()) ui::testing::UserType(*d.DBEdit4, f.motivo);
            // The operation is the one chosen when the row started.
            ui::testing::UserSelectItem(*d.cmbOperacao, f.operacao == 0 ? 1 : 0);
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*d.B_Grava);
            if (depois) depois(d);
            return ui::mrCancel;
        });
        std::unique_ptr<TF_eDoc> propria;
        if (!dada) propria = std::make_unique<TF_eDoc>(nullptr);
        TF_eDoc* tela = dada ? dada : propria.get();
        for (ui::TabSheet* aba : {tela->TabSheetNFe, tela->TabSheetRomaneio, tela->TabSheetCTe,
                                  tela->TabSheetViagem, tela->TabSheetMDFe, tela->TabSheetNFSe})
            aba->SetTabVisible(aba == (tipo == 0 ? tela->TabSheetNFe : tela->TabSheetNFSe));
        tela->PageControl1->SetActivePage(tipo == 0 ? tela->TabSheetNFe : tela->TabSheetNFSe);
        tela->Show();
        ASSERT_TRUE(ui::testing::UserClick(*tela->btnInutiliza));
    }

    int Inutilizacoes() { return Valor("SELECT COUNT(*) FROM VELDA_MAT.INUTILIZACAO_NFE").toInt(); }
    QVariant Campo(const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.INUTILIZACAO_NFE").arg(campo));
    }
    size_t Pedidos(const std::string& caminho) {
        size_t n = 0;
        for (const auto& q : manager.Requisicoes()) n += q.path == caminho;
        return n;
    }
};

// Each check in its order, the range filled one box more per case; none reaches the manager.
TEST_F(InutilizacaoNFe, TheInputChecksComeInTheirOrder) {
    const QString motivo15 = QStringLiteral("Numero pulado!!");  // 15 characters pass
    ASSERT_EQ(motivo15.size(), 15);
    struct Caso {
        Faixa faixa;
        QString mensagem;
        bool pedido;
    } casos[] = {
        {{"", "", "", ""}, "O Campo faixa inicial deve ser preenchido!", false},
        {{"", "10", "", ""}, "O Campo faixa final deve ser preenchido!", false},
        {{"", "10", "12", ""}, "O Campo Série deve ser preenchido!", false},
        {{"1", "10", "9", motivo15},
         "O campo faixa inicial não pode ser maior que o campo faixa final!",
         false},
        {{"1", "10", "12", "Numero pulado!"},
         "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!",
         false},
        {{"1", "10", "10", motivo15}, "Inutilizacao de numero homologado", true},
    };
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/inutiliza", "135151|102|Inutilizacao de numero homologado");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        Inutiliza(c.faixa);
        const QStringList textos = dialogs.Texts();
        ASSERT_GE(textos.size(), 2);
        EXPECT_EQ(textos[0], "Deseja realmente Inutilizar essa faixa de numeração?");
        EXPECT_TRUE(textos[1].endsWith(c.mensagem)) << textos.join('\n').toStdString();
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/inutiliza"), c.pedido ? 1u : 0u);
    }
}

// An accepted range is recorded with the authority's protocol, the session's date and user and the
// operation chosen when the row started, and the list shows it; the request carries the company's
// login and the range.
TEST_F(InutilizacaoNFe, AnAcceptedRangeIsRecordedWithItsProtocolAndOperation) {
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/inutiliza",
                            "135151|102|Inutilizacao de numero homologado,Faixa 10 a 12");
    int listadas = -1;
    Inutiliza({"1", "10", "12", "Numeracao pulada por falha", 0}, 0, [&](TF_Inutilizacao_eDoc& d) {
        listadas = d.Q_Inutilizacoes.RecordCount();
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Inutilizacao_eDoc.png")));
    });
    EXPECT_TRUE(dialogs.Texts().contains("Faixa 10 a 12")) << dialogs.Texts().join('\n').toStdString();
    ASSERT_EQ(Pedidos("/ManagerAPIWeb/nfe/inutiliza"), 1u);
    const auto r = manager.Requisicoes().back();
    const std::vector<std::pair<std::string, std::string>> campos = {
        {"Grupo", "GRUPO1"},
        {"CNPJ", kCnpj.toStdString()},
        {"Ano", "26"},
        {"Serie", "1"},
        {"NFIni", "10"},
        {"NFFin", "12"},
        {"Justificativa", "Numeracao pulada por falha"}};
    EXPECT_EQ(r.formulario, campos);
    EXPECT_TRUE(r.cookieSenhaConfere);
    ASSERT_EQ(Inutilizacoes(), 1);
    EXPECT_EQ(Campo("NUMERO_PROTOCOLO").toString(), "135151");
    EXPECT_EQ(Campo("INDICADOR_OPERACAO").toInt(), 0);
    EXPECT_EQ(Campo("USUARIO_CRIACAO").toString(), "FATURISTA");
    EXPECT_EQ(Campo("DATA_CRIACAO").toDateTime(), kAgora);
    EXPECT_EQ(Campo("CODIGO_EMPRESA").toInt(), 1);
    EXPECT_EQ(Campo("SERIE || '/' || NUMERO_INICIAL || '-' || NUMERO_FINAL").toString(), "1/10-12");
    EXPECT_EQ(listadas, 1);
    // Committed with the voiding.
    conexao->rollback();
    EXPECT_EQ(Inutilizacoes(), 1);
}

TEST_F(InutilizacaoNFe, RefusedRepliesShowTheTextAfterTheSecondCommaAndRecordNothing) {
    struct Caso {
        const char* resposta;
        QString mensagem;
    } casos[] = {
        {"0|241|Rejeicao: Numero, ja, inutilizado anteriormente",
         "Problemas ao inutilizar faixa de numeração!\r inutilizado anteriormente"},
        {"EXCEPTION|Falha,no,certificado", "Problemas ao inutilizar faixa de numeração!\rcertificado"},
        {"135151|103|Lote recebido", "Problemas ao inutilizar faixa de numeração!\r135151|103|Lote recebido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        manager.RespondeCaminho("/ManagerAPIWeb/nfe/inutiliza", c.resposta);
        dialogs.ClearCalls();
        Inutiliza({"1", "10", "12", "Numeracao pulada por falha"});
        EXPECT_TRUE(dialogs.Texts().contains(c.mensagem)) << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(Inutilizacoes(), 0);
    }
}

// On the NFS-e tab the range goes to the NFS-e voiding, and only the NFS-e series' voidings are listed.
TEST_F(InutilizacaoNFe, AnNFSeRangeGoesToTheNFSeVoiding) {
    Sql("INSERT INTO VELDA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
        "CODIGO_EMPRESA, NUMERO_PROTOCOLO) VALUES (50, '1', 5, 5, 1, '111')");
    conexao->commit();
    manager.RespondeCaminho("/ManagerAPIWeb/nfse/inutiliza", "777|102|Inutilizado");
    int listadas = -1;
    Inutiliza({"900", "30", "31", "Numeracao pulada por falha"}, 1,
              [&](TF_Inutilizacao_eDoc& d) { listadas = d.Q_Inutilizacoes.RecordCount(); });
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfse/inutiliza"), 1u);
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/inutiliza"), 0u);
    EXPECT_EQ(Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_MAT.INUTILIZACAO_NFE WHERE SERIE = '900'").toString(),
              "777");
    EXPECT_EQ(listadas, 1);  // the NF-e series' voiding is not listed
}

// A company not served by the document manager voids through the NF-e component of the factory's
// screen: the component gets an empty batch id, the year, the CNPJ digits, model "55", the series, the
// range and the justification; the authority's answer is shown, "102" records the range with its
// protocol and the authority's reply, a refusal or a failure records nothing.
TEST_F(InutilizacaoNFe, WithoutTheManagerTheComponentVoidsTheRange) {
    // The company's A1 certificate the component signs the voiding with.
    edocs::GeraCertificadoPkcs12(pastas.NoHost("certificado.pfx"), "senha-do-certificado-a1",
                                 rtl::AgoraLocal().addYears(1), "FRIGORIFICO TESTE:" + kCnpj);
    Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = '%1', "
                       "SENHA_CERTIFICADO = 'senha-do-certificado-a1'")
            .arg(pastas.NoHost("certificado.pfx")));
    conexao->commit();
    services::SefazServer sefaz;
    sefaz.Start();
    QDir(pastas.Host()).mkpath("xml");
    const QString pastaXml = pastas.NoHost("xml") + "/";
    PastasTeste::Escreve(pastas.NoHost("nfeConfig.ini"),
                         (sefaz.Configuracao() + "[NFe]\r\nDiretorioXmlDestinatario=" +
                          pastaXml + "\r\n")
                             .toUtf8());
    // The voiding's Id: "ID", the state (MS, 50), the year, the CNPJ, the model, the series in three
    // digits, the first and last numbers in nine.
    const QString id = "50261122233300018155001000000010000000012";
    const QString arquivo = pastaXml + id + "-procInutNFe.xml";
    // The workstation's printers and the factory's parameters put back however the test ends.
    struct Restaura {
        std::function<QStringList()> impressoras = TF_eDoc_Nativo::ImpressorasInstaladas;
        ~Restaura() {
            TF_eDoc_Nativo::ImpressorasInstaladas = impressoras;
            LimpaParametrosEDoc();
        }
    } restaura;
    TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList(); };
    std::unique_ptr<TF_eDoc_Nativo> tela(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
    ASSERT_NE(tela, nullptr);
    tela->spdNFe.TempoLimiteMs = 2000;
    using Resposta = services::SefazServer::RespostaInutilizacao;
    using Falha = services::SefazServer::Falha;
    struct Caso {
        const char* nome;
        Resposta resposta;
        QString mensagem;
        int registros;
    } casos[] = {
        {"refused",
         {"241", "Rejeicao: Um numero da faixa ja foi utilizado", "", Falha::Nenhuma},
         "241 - Rejeicao: Um numero da faixa ja foi utilizado",
         0},
        {"authority down",
         {"102", "", "", Falha::Http500},
         "Problemas ao inutilizar faixa de numeração!\rFalha na comunicação com a SEFAZ: HTTP 500",
         0},
        {"accepted",
         {"102", "Inutilizacao de numero homologado", "150260000000099", Falha::Nenhuma},
         "102 - Inutilizacao de numero homologado",
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sefaz.DefineInutilizacao(c.resposta);
        sefaz.LimpaRecebidas();
        tela->spdNFe.LimpaChamadas();
        dialogs.ClearCalls();
        Inutiliza({"1", "10", "12", "Numeracao pulada por falha"}, 0, {}, tela.get());
        ASSERT_EQ(tela->spdNFe.Chamadas().size(), 1);
        EXPECT_EQ(tela->spdNFe.Chamadas()[0].operacao, "InutilizarNF");
        EXPECT_EQ(tela->spdNFe.Chamadas()[0].argumentos,
                  (QStringList{"", "26", kCnpj, "55", "1", "10", "12", "Numeracao pulada por falha"}));
        EXPECT_EQ(sefaz.Caminhos(), std::vector<std::string>{"/nfe/normal/inutilizacao"});
        EXPECT_TRUE(dialogs.Texts().contains(c.mensagem)) << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/inutiliza"), 0u);
        ASSERT_EQ(Inutilizacoes(), c.registros);
        EXPECT_EQ(QFile::exists(arquivo), c.registros == 1);
    }
    // The accepted voiding kept as the authority's layout has it: valid, its signature verifying.
    EXPECT_TRUE(QString::fromUtf8(PastasTeste::Le(arquivo)).contains("<infInut Id=\"ID" + id + "\">"));
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procInutNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infInut", pastaXml).toStdString(), "");
    if (const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT"); !saida.isEmpty()) {
        QDir().mkpath(saida + "/nfe");
        QFile::remove(saida + "/nfe/" + id + "-procInutNFe.xml");
        QFile::copy(arquivo, saida + "/nfe/" + id + "-procInutNFe.xml");
    }
    EXPECT_EQ(Campo("NUMERO_PROTOCOLO").toString(), "150260000000099");
    EXPECT_EQ(Campo("XML").toString(), QString::fromStdString(sefaz.Recebidas().back().answer));
    EXPECT_TRUE(Campo("XML").toString().contains("<cStat>102</cStat>"));
}
