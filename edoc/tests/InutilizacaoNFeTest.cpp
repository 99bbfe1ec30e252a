// Voiding a range of NF-e or NFS-e numbers from the manager screen's "Inutiliza": the checks of the
// dialog in their order, the request to the document manager, the recorded voiding with its protocol and
// operation, the refusals, and the NF-e component's road for a company not served by the manager.

#include <QDir>

#include "edoc/dialogs/U_Inutilizacao_eDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/PastasTeste.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/ui/DBCtrls.h"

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
    void Inutiliza(const Faixa& f, double tipo = 0, const std::function<void(TF_Inutilizacao_eDoc&)>& depois = {}) {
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
        auto tela = std::make_unique<TF_eDoc>(nullptr);
        for (ui::TabSheet* aba : {tela->TabSheetNFe, tela->TabSheetRomaneio, tela->TabSheetCTe, tela->TabSheetViagem,
                                  tela->TabSheetMDFe, tela->TabSheetNFSe})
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
        {{"1", "10", "9", motivo15}, "O campo faixa inicial não pode ser maior que o campo faixa final!", false},
        {{"1", "10", "12", "Numero pulado!"}, "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", false},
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
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/inutiliza", "135151|102|Inutilizacao de numero homologado,Faixa 10 a 12");
    int listadas = -1;
    Inutiliza({"1", "10", "12", "Numeracao pulada por falha", 0}, 0, [&](TF_Inutilizacao_eDoc& d) {
        listadas = d.Q_Inutilizacoes.RecordCount();
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Inutilizacao_eDoc.png")));
    });
    EXPECT_TRUE(dialogs.Texts().contains("Faixa 10 a 12")) << dialogs.Texts().join('\n').toStdString();
    ASSERT_EQ(Pedidos("/ManagerAPIWeb/nfe/inutiliza"), 1u);
    const auto r = manager.Requisicoes().back();
    const std::vector<std::pair<std::string, std::string>> campos = {
        {"Grupo", "GRUPO1"}, {"CNPJ", kCnpj.toStdString()}, {"Ano", "26"},         {"Serie", "1"},
        {"NFIni", "10"},     {"NFFin", "12"},                {"Justificativa", "Numeracao pulada por falha"}};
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
    EXPECT_EQ(Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_MAT.INUTILIZACAO_NFE WHERE SERIE = '900'").toString(), "777");
    EXPECT_EQ(listadas, 1);  // the NF-e series' voiding is not listed
}

// A company not served by the document manager voids through the NF-e component: its answer is shown,
// and "102" records the range with its protocol and the component's reply.
TEST_F(InutilizacaoNFe, WithoutTheManagerTheComponentVoidsTheRange) {
    Sql("UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N'");
    conexao->commit();
    struct Caso {
        const char* codigo;
        int registros;
    } casos[] = {{"241", 0}, {"102", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        QStringList argumentos;
        TF_eDoc_Nativo::RespostaInutilizacao = [&](const QString& ano, const QString& cnpj, const QString& justificativa,
                                                   int numeroFinal, int numeroInicial, const QString& serie,
                                                   const QString& modelo) {
            argumentos = {ano, cnpj, justificativa, QString::number(numeroFinal), QString::number(numeroInicial), serie,
                          modelo};
            TRetornoManager r;
            r.codigoRetorno = QString::fromLatin1(c.codigo);
            r.descricaoRetorno = QStringLiteral("Inutilizacao de numero homologado");
            r.protocolo = QStringLiteral("150260000000099");
            r.XML = QStringList{"<retInutNFe>", "<cStat>102</cStat>", "</retInutNFe>"};
            return r;
        };
        dialogs.ClearCalls();
        Inutiliza({"1", "10", "12", "Numeracao pulada por falha"});
        TF_eDoc_Nativo::RespostaInutilizacao = nullptr;
        EXPECT_EQ(argumentos, (QStringList{"26", kCnpj, "Numeracao pulada por falha", "12", "10", "1", "55"}));
        EXPECT_TRUE(dialogs.Texts().contains(QString::fromLatin1(c.codigo) + " - Inutilizacao de numero homologado"))
            << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/inutiliza"), 0u);
        ASSERT_EQ(Inutilizacoes(), c.registros);
    }
    EXPECT_EQ(Campo("NUMERO_PROTOCOLO").toString(), "150260000000099");
    EXPECT_EQ(Campo("XML").toString(), "<retInutNFe>\r\n<cStat>102</cStat>\r\n</retInutNFe>");
}
