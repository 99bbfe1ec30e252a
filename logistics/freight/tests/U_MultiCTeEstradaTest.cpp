// "Multi CTe" on the demo installation against the service as the demo runs it: demo load 13101 sent,
// resolved into its CT-e (one per authorised NF-e, issued by the load's carrier), printed as the DACTE
// a reader decodes, and followed again after the service restarted under the open screen.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "logistics/freight/U_MultiCTe.h"
#include "logistics/freight/U_MultiCTeMotivoCancelamento.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/report/tests/Leitura.h"
#include "platform/services/MultiCTeServer.h"
#include "platform/services/tools/MultiCTeDemo.h"
#include "platform/ui/Application.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

// The check digit of an access key by the published rule: weights 2 to 9 from the right over the 43
// digits, 11 minus the remainder of the sum by 11, 0 when that is 10 or 11.
int DigitoChave(const QString& chave43) {
    int soma = 0, peso = 2;
    for (qsizetype i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int digito = 11 - soma % 11;
    return digito >= 10 ? 0 : digito;
}

QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class MultiCTeEstrada : public ui::testing::UiTest {
  protected:
    MultiCTeEstrada() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~MultiCTeEstrada() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        impressor = ImpressorArquivo;
        // The merged file lives in the screen's own folder: a copy kept to read it as the printer would.
        ImpressorArquivo = [this](const QString& arquivo) {
            const QString copia = pasta.filePath(QStringLiteral("impresso-%1.pdf").arg(impressos.size() + 1));
            QFile::copy(arquivo, copia);
            impressos << copia;
        };
        // The incoming notes the CT-e would become are another road; here each one is left unsaved.
        dialogs.OnEveryModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [](ui::Form&) { return int(ui::mrCancel); });
    }
    void TearDown() override {
        ImpressorArquivo = impressor;
        ui::testing::UiTest::TearDown();
    }
    // The service as the demo's program starts it on this installation.
    void Inicia(services::MultiCTeServer& servico) {
        ferramenta::PreparaMultiCTeDemo(*conexao, instalacao, servico);
        servico.Start();
        ferramenta::PublicaMultiCTeDemo(*conexao, servico);
        conexao->commit();
    }
    QString Texto(const QString& sql) { return conexao->selectValue(sql).toString(); }

    std::shared_ptr<hostdb::Connection> conexao;
    QTemporaryDir pasta;
    const QString instalacao = pasta.filePath(QStringLiteral("demo.db"));
    QStringList impressos;
    std::function<void(const QString&)> impressor;
};

TEST_F(MultiCTeEstrada, TheDemoLoadComesBackWithItsCTePrintedAndFollowedAcrossARestart) {
    auto servico = std::make_unique<services::MultiCTeServer>();
    Inicia(*servico);
    const QString url = servico->BaseUrl();
    QStringList linhas;
    dialogs.OnModal(QStringLiteral("TF_MultiCTe"), [&](ui::Form& f) {
        auto& t = static_cast<TF_MultiCTe&>(f);
        ui::testing::UserClick(*t.btnEnviarNFe);
        EXPECT_EQ(t.btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
        // Sent and closed, the NF-e files not yet with the service.
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("DESCR_SIT_CARGA_MULTICTE"))->AsString(),
                  QStringLiteral("Aguardando NFe"));
        ui::testing::UserClick(*t.btnResolveNFe);
        linhas = t.RichProgresso->LineList();
        EXPECT_EQ(t.Q_Romaneio.FieldByName(QStringLiteral("DESCR_SIT_CARGA_MULTICTE"))->AsString(),
                  QStringLiteral("Em Transporte"));
        EXPECT_TRUE(t.btnImprimeCTe->Enabled());
        EXPECT_TRUE(t.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Demo_CTe.png"))));
        // The clerk ticks the notes and prints their CT-e.
        ui::testing::UserClick(*t.b_SelecionarTodos);
        ui::testing::UserClick(*t.btnImprimeCTe);

        // The service stops and starts again while the screen stays open: same address, same CT-e.
        servico.reset();
        servico = std::make_unique<services::MultiCTeServer>();
        Inicia(*servico);
        ui::testing::UserClick(*t.btnResolveNFe);
        const QStringList depois = t.RichProgresso->LineList();
        EXPECT_TRUE(depois.contains(QStringLiteral("Busca de CTEs por Carga realizada com sucesso!")))
            << depois.join(QLatin1Char('|')).toStdString();
        return int(ui::mrOk);
    });
    auto* t = new TF_MultiCTe(&ui::Application::Instance());
    t->SequencialRomaneio = 13101;
    t->ShowModal();
    delete t;
    EXPECT_EQ(servico->BaseUrl(), url);
    EXPECT_TRUE(linhas.contains(QStringLiteral("Busca de CTEs por Carga realizada com sucesso!")))
        << linhas.join(QLatin1Char('|')).toStdString();

    // One CT-e per authorised NF-e of the load (13103 is cancelled and stays out), each with its own order
    // protocol, token and key, issued by the load's carrier.
    auto q = conexao->prepare(QStringLiteral(
        "SELECT I.SEQUENCIAL_PEDIDO, I.PROTOCOLO_INTEGRACAO, I.PROTOCOLO_INTEGRACAO_CARGA, I.TOKEN_NF, I.CTE_NUMERO, "
        "I.CTE_CHAVE_ACESSO, I.CTE_SITUACAO, I.CTE_XML, N.CHAVE_ACESSO, T.CGC, S.PESO_BRUTO FROM VELDA_VEN.ITEM_MULTICTE I "
        "JOIN VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL "
        "JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = I.SEQUENCIAL_ROMANEIO "
        "JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
        "WHERE I.SEQUENCIAL_ROMANEIO = 13101 ORDER BY I.SEQUENCIAL_PEDIDO"));
    q->execute();
    QStringList pedidos, chaves;
    QSet<QString> protocolos, tokens;
    QString protocoloCarga;
    while (q->next()) {
        pedidos << q->value(0).toString();
        protocolos << q->value(1).toString();
        tokens << q->value(3).toString();
        protocoloCarga = q->value(2).toString();
        const QString chave = q->value(5).toString();
        chaves << chave;
        SCOPED_TRACE(chave.toStdString());
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(chave.right(1).toInt(), DigitoChave(chave.left(43)));
        EXPECT_EQ(chave.mid(20, 2), QStringLiteral("57"));
        QString cnpj = q->value(9).toString();
        cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        EXPECT_EQ(chave.mid(6, 14), cnpj);
        EXPECT_EQ(q->value(6).toString(), QStringLiteral("A"));
        const QString xml = q->value(7).toString();
        // The NF-e it carries, and the freight: 0,35 a kilogram of gross weight, ICMS 12 % of it.
        EXPECT_TRUE(xml.contains(QStringLiteral("<infNFe><chave>") + q->value(8).toString() + QStringLiteral("</chave>")));
        const double frete = std::round(q->value(10).toDouble() * 0.35 * 100) / 100;
        EXPECT_TRUE(xml.contains(QStringLiteral("<vTPrest>") + QString::number(frete, 'f', 2) + QStringLiteral("</vTPrest>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<vICMS>") + QString::number(std::round(frete * 12) / 100, 'f', 2) +
                                 QStringLiteral("</vICMS>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>100</cStat>")));
    }
    EXPECT_EQ(pedidos, (QStringList{"13101", "13102", "13104"}));
    EXPECT_EQ(protocolos.size(), 3);
    EXPECT_EQ(tokens.size(), 3);
    EXPECT_FALSE(tokens.contains(QString()));
    EXPECT_EQ(QSet<QString>(chaves.begin(), chaves.end()).size(), 3);
    // The demo's load sent yesterday kept its protocol; today's is another.
    EXPECT_NE(protocoloCarga, QStringLiteral("913201"));
    EXPECT_GT(protocoloCarga.toLongLong(), 913201);

    // The print: one merged file, each DACTE with its key as the readers take it.
    ASSERT_EQ(impressos.size(), 1);
    const QString guardado = QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Demo_DACTE.pdf"));
    QFile::remove(guardado);
    QFile::copy(impressos[0], guardado);
    const QString texto = TextoDoPdf(impressos[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("DACTE"))) << texto.toStdString();
    for (const QString& chave : chaves) {
        EXPECT_TRUE(texto.contains(chave.left(4) + QLatin1Char(' ') + chave.mid(4, 4))) << chave.toStdString();
    }
    QStringList lidos;
    for (int pagina = 1; pagina <= 3; ++pagina)
        lidos << leitura::CodigosDaPagina(impressos[0], pagina,
                                           pasta.filePath(QStringLiteral("dacte-%1.png").arg(pagina)), 200);
    lidos.sort();
    QStringList esperadas = chaves;
    esperadas.sort();
    EXPECT_EQ(lidos, esperadas);
}

TEST_F(MultiCTeEstrada, ARestartedServiceNeverHandsOutALoadProtocolOrTokenAgain) {
    // The load sent and resolved, then cancelled at the service; the service stopped and started again;
    // the same load sent again is a new load: each answer its own.
    QStringList protocolosCarga, tokensVistos;
    for (int vez = 0; vez < 2; ++vez) {
        services::MultiCTeServer servico;
        Inicia(servico);
        servico.situacaoCancelamento = QStringLiteral("Cancelada");
        dialogs.OnModal(QStringLiteral("TF_MultiCTe"), [&](ui::Form& f) {
            auto& t = static_cast<TF_MultiCTe&>(f);
            ui::testing::UserClick(*t.btnEnviarNFe);
            ui::testing::UserClick(*t.btnResolveNFe);
            protocolosCarga << t.Q_Romaneio.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsString();
            auto q = conexao->prepare(QStringLiteral("SELECT TOKEN_NF FROM VELDA_VEN.ITEM_MULTICTE WHERE "
                                                     "SEQUENCIAL_ROMANEIO = 13101 AND PROTOCOLO_INTEGRACAO_CARGA = :CARGA"));
            q->bind(QStringLiteral("CARGA"), protocolosCarga.last());
            q->execute();
            while (q->next()) tokensVistos << q->value(0).toString();
            if (vez == 0) {
                dialogs.OnModal(QStringLiteral("TF_MultiCTeMotivoCancelamento"), [](ui::Form& m) {
                    auto& motivo = static_cast<TF_MultiCTeMotivoCancelamento&>(m);
                    ui::testing::UserType(*motivo.edtMotivo, QStringLiteral("Carga refeita com outro veiculo"));
                    ui::testing::UserClick(*motivo.B_Confirmar);
                    return int(ui::mrNone);
                });
                ui::testing::UserClick(*t.btnCancelaNFe);
            }
            return int(ui::mrOk);
        });
        auto* t = new TF_MultiCTe(&ui::Application::Instance());
        t->SequencialRomaneio = 13101;
        t->ShowModal();
        delete t;
    }
    ASSERT_EQ(protocolosCarga.size(), 2);
    EXPECT_FALSE(protocolosCarga[0].isEmpty());
    EXPECT_NE(protocolosCarga[0], protocolosCarga[1]);
    EXPECT_EQ(tokensVistos.size(), 6) << tokensVistos.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(QSet<QString>(tokensVistos.begin(), tokensVistos.end()).size(), tokensVistos.size())
        << tokensVistos.join(QLatin1Char(',')).toStdString();
}

}  // namespace
