// The slip certification gate every slip print asks first, and the keyed scramble of the certified
// configuration keys.

#include <QRegularExpression>
#include <QSet>

#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "finance/receivables/slips/U_HomologacaoBoleto.h"
#include "finance/receivables/tests/PlugBoletoTeste.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace {

class HomologacaoBoleto : public SessaoTeste {
  protected:
    ServicoPlugBoletoTeste servico;  // its settings hold the scramble key
};

}  // namespace

TEST_F(HomologacaoBoleto, TheGatePassesARowWhateverItsFlagAndWarnsOtherwise) {
    Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
        "HOMOLOGADO) VALUES (7, 16100, 0)");
    conexao->commit();
    EXPECT_TRUE(BoletoHomologado("1234-5", 1, 7, 16100));
    EXPECT_TRUE(dialogs.Texts().isEmpty());

    EXPECT_FALSE(BoletoHomologado("1234-5", 0, 12, 16100));
    EXPECT_TRUE(dialogs.Texts().isEmpty());

    EXPECT_FALSE(BoletoHomologado("1234-5", 1, 12, 16100));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].caption, QString::fromUtf8(".:: Advertência ::."));
    EXPECT_EQ(dialogs.Calls()[0].flags & ui::MB_ICONWARNING, unsigned(ui::MB_ICONWARNING));
    EXPECT_EQ(
        dialogs.Calls()[0].text,
        QString::fromUtf8(
            "ATENÇÃO: Não está homologada a impressão de boleto para a conta 1234-5, espécie de cobrança "
            "00012  e não será possível a emissão do boleto, por favor, contacte o administrador do "
            "sistema!"));
}

TEST_F(HomologacaoBoleto, TheLibraryInstallsTheGateIntoTheCore) {
    EXPECT_EQ(BoletoHomologadoGate, &BoletoHomologado);
}

TEST_F(HomologacaoBoleto, ScrambleRoundTripsAndKeepsItsShape) {
    const QString texto = QStringLiteral("001|55667-8|00012|PM|Carteira 09");
    QSet<QString> embaralhados;
    for (int i = 0; i < 8; ++i) {
        const QString e = Embaralha("E", texto);
        EXPECT_EQ(e.size(), 2 + 2 * texto.size());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(e).hasMatch()) << e.toStdString();
        EXPECT_EQ(Embaralha("D", e), texto);
        embaralhados.insert(e);
    }
    EXPECT_GT(embaralhados.size(), 1) << "the random offset changes the result";

    // Codes 1 to 255 come back; 0 comes back as 255.
    QString todos;
    for (int c = 1; c <= 255; ++c) todos += QChar(c);
    EXPECT_EQ(Embaralha("D", Embaralha("E", todos)), todos);
    EXPECT_EQ(Embaralha("D", Embaralha("E", QString(QChar(0)))), QString(QChar(255)));
    // After a scrambled byte FF the codes 0 and 255 would both read back as 0; whatever the draw,
    // a run of them comes back (as many times as it takes to meet such a draw).
    const QString extremos = QString(12, QChar(255)) + QString(12, QChar(0));
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(Embaralha("D", Embaralha("E", extremos)), QString(24, QChar(255))) << "tentativa " << i;
    // The caller's key joins the installation's.
    const QString comChave = Embaralha("E", texto, "conta16100");
    EXPECT_EQ(Embaralha("D", comChave, "conta16100"), texto);
    EXPECT_NE(Embaralha("D", comChave), texto);

    EXPECT_EQ(Embaralha("E", "").size(), 2);
    EXPECT_EQ(Embaralha("e", texto), "");
    EXPECT_EQ(Embaralha("d", Embaralha("E", texto)), "");
    EXPECT_THROW(Embaralha("D", "0AZZ"), rtl::EConvertError);
    EXPECT_THROW(Embaralha("D", "0A"), rtl::EConvertError);
}

TEST_F(HomologacaoBoleto, AScrambleWithoutTheInstallationKeyFailsNamingIt) {
    servico.Define("CORVANA_BOLETO_CHAVE_EMBARALHA", QByteArray());
    try {
        Embaralha("E", "texto");
        FAIL() << "sem chave";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("CORVANA_BOLETO_CHAVE_EMBARALHA"));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String(kChaveEmbaralha)));
    }
}
