// The fiscal-notes register's letter on a new demo installation, for a note that holds letters already:
// NF-e 95001 of company 1 (the document manager, transmitting to the tax authority's stand-in) with its two
// stored letters takes a third, as the clerk sends it from the letter screen: sequence 3, registered by the
// authority with its own protocol and stored with it; the register's "E&ventos" then fetches the note's
// events the manager keeps, each naming the note's own key.

#include "plugins/tests/road/EstradaPassos.h"

#include <QDate>

#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

namespace {

class EstradaCarta : public estrada::InstalacaoNova {};

TEST_F(EstradaCarta, TheRegistersNoteWithTwoLettersTakesAThirdRegisteredByTheAuthority) {
    const int id = 95001;
    const QString chave = CampoNota(id, QStringLiteral("CHAVE_ACESSO")).toString();
    ASSERT_EQ(chave.size(), 44);
    // The demo's note is of the day the installation was made, and so is its key (year and month, on the
    // clock of its state).
    EXPECT_EQ(chave.mid(2, 4), nfeteste::HojeNoEstado(chave).toString(QStringLiteral("yyMM")));
    ASSERT_EQ(Valor(QStringLiteral("SELECT MAX(SEQUENCIAL_EVENTO) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1")
                        .arg(id))
                  .toInt(),
              2);
    QString log;
    dialogs.ClearCalls();
    auto* lista = new TF_CartaCorrecaoEletronica(&ui::Application::Instance());
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronica"), [&](ui::Form& form) {
        auto& t = static_cast<TF_CartaCorrecaoEletronica&>(form);
        t.TempoLimiteMs = 10000;
        estrada::NovaCarta(dialogs, t, QStringLiteral("Onde se le volumes 10, leia-se volumes 14"),
                           [&](TF_CartaCorrecaoEletronicaDetalhe& d) {
                               log = d.logProgresso->Lines().List().join('\n');
                               Foto(d, QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe_Estrada_Terceira"));
                           });
        return int(ui::mrCancel);
    });
    std::int16_t quantidade = -1;
    lista->gerenciarCCE(id, quantidade);
    lista->Free();

    // The authority took the letter as the note's third event, and answered it with its protocol.
    EXPECT_FALSE(log.contains(QStringLiteral("594"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("CCe enviada com sucesso!"))) << log.toStdString();
    const QString protocolo = ProtocoloEvento(chave, QStringLiteral("110110"));
    ASSERT_FALSE(protocolo.isEmpty()) << log.toStdString();
    bool terceira = false;
    for (const auto& m : sefaz.Recebidas())
        if (m.path.find("/evento") != std::string::npos && QString::fromStdString(m.body).contains(chave))
            terceira = QString::fromStdString(m.body).contains(QStringLiteral("<nSeqEvento>3</nSeqEvento>"));
    EXPECT_TRUE(terceira);
    EXPECT_EQ(Texto(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1 "
                                   "AND SEQUENCIAL_EVENTO = 3")
                        .arg(id)),
              protocolo);
    // Neither of the stored letters' protocols.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE NUMERO_PROTOCOLO = '%1'").arg(protocolo))
                  .toInt(),
              1);
    EXPECT_EQ(quantidade, 3);
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(dialogs.Texts().last().startsWith(QStringLiteral("Carta de Correção enviada com sucesso!")))
        << dialogs.Texts().join('\n').toStdString();

    // "E&ventos", "&Localizar": the letters the manager keeps beside the one stored, each event the note's.
    auto* eventos = new TF_Consultar_Eventos_NFe(&ui::Application::Instance());
    eventos->TempoLimiteMs = 10000;
    dialogs.OnModal(QStringLiteral("TF_Consultar_Eventos_NFe"), [&](ui::Form& form) {
        ui::testing::UserClick(*static_cast<TF_Consultar_Eventos_NFe&>(form).B_Imprime);
        Foto(form, QStringLiteral("TF_Consultar_Eventos_NFe_Estrada_Terceira"));
        return int(ui::mrCancel);
    });
    eventos->ConsultaEventosNFe(id);
    eventos->Free();
    auto xmls = conexao->prepare(QStringLiteral(
        "SELECT PROTOCOLO, XML FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 95001 "
        "AND TIPO = 'Carta de Correção' ORDER BY PROTOCOLO"));
    xmls->execute();
    QStringList protocolos;
    int comXml = 0;
    while (xmls->next()) {
        protocolos << xmls->value(0).toString();
        const QString xml = QString::fromUtf8(xmls->value(1).toByteArray());
        if (xml.isEmpty()) continue;
        ++comXml;
        EXPECT_TRUE(xml.contains(QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>")))
            << protocolos.last().toStdString() << " " << xml.left(400).toStdString();
        // The new letter's event is the authority's: valid against the letter's schema, its signature verifying.
        if (protocolos.last() == protocolo) {
            EXPECT_EQ(ConfereXml(xml, chave + QStringLiteral("-procEventoCCe.xml"), QStringLiteral("procCCeNFe_v1.00.xsd"),
                                 QStringLiteral("infEvento"))
                          .toStdString(),
                      "");
        }
    }
    // The stored letter, the manager's second one, the new one (past every protocol the installation kept).
    EXPECT_EQ(protocolos, (QStringList{QStringLiteral("135260000015601"), QStringLiteral("135260000015602"), protocolo}));
    EXPECT_GT(protocolo.toLongLong(), 135260013202001LL);
    EXPECT_EQ(comXml, 2);
    ConfereBanco();
}

}  // namespace
