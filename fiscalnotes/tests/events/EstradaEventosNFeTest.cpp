// The clerk's road after a note is authorised, on both routes: the note of an invoiced loading list (its
// outgoing note printed, one open title) is sent and authorised, corrected by a letter from the
// fiscal-notes register (its protocol, the signed event where the route keeps it), cancelled from the e-Doc
// manager with the authority's protocol, its signed procEventoNFe, the user, the outgoing note and its
// title cancelled, and both events stored by the NF-e event query, each procEventoNFe valid against its
// schema and its signature verifying; a refused cancellation stores nothing and shows the authority's code
// and reason. Component route (MENSAGEIRO "N": the NF-e component and the tax
// authority's stand-in) and document-manager route ("M": the manager's stand-in, transmitting to the
// authority's stand-in).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/tests/NFeNativoTeste.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"
#include "platform/data/Query.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

namespace {

// MS, 03/2026, the company's CNPJ, model 55, series 1, numbers 1234 and 1235, the number as the random
// code; the check digits worked out by hand (modulus 11).
const QString kChave1 = QStringLiteral("50260311222333000181550010000012341000012346");
const QString kChave2 = QStringLiteral("50260311222333000181550010000012351000012351");
const QString kJustificativa = QStringLiteral("Venda desfeita pelo cliente antes da entrega");

// A procEventoNFe stored: valid against the event's published schema (the cancellation's by default),
// its signature verifying.
QString ConfereEvento(const QString& xml, const QString& pasta,
                      const QString& esquema = QStringLiteral("procEventoCancNFe_v1.00.xsd")) {
    const QString arquivo = nfeteste::Grava(QDir(pasta).filePath(QStringLiteral("procEventoNFe.xml")), xml);
    return nfeteste::ValidaXmllint(arquivo, esquema) +
           nfeteste::VerificaXmlsec(arquivo, QStringLiteral("infEvento"), pasta);
}
const QString kEsquemaCarta = QStringLiteral("procCCeNFe_v1.00.xsd");

// The XML of an event row as text: its bytes are in the encoding its declaration names (UTF-8).
QString TextoDoEvento(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

// The procEventoNFe of event tpEvento in an event row's XML: the row itself from the document manager, the
// authority's whole situation reply (which holds one per event) from the component.
QString ProcEvento(const QString& xml, const QString& tpEvento) {
    qsizetype inicio = 0;
    while ((inicio = xml.indexOf(QLatin1String("<procEventoNFe"), inicio)) >= 0) {
        const qsizetype fim = xml.indexOf(QLatin1String("</procEventoNFe>"), inicio);
        if (fim < 0) break;
        const QString proc = xml.mid(inicio, fim + 16 - inicio);
        if (proc.contains("<tpEvento>" + tpEvento + "</tpEvento>")) return proc;
        inicio = fim;
    }
    return QString();
}

}  // namespace

// What both routes share: the invoiced notes, the send and the cancellation through the screen, the checks.
template <class Base>
class EstradaEventos : public Base {
  protected:
    // Note id of loading list 900 with its outgoing note printed ('I') and one open title of 100,00.
    void NotaFaturada(int id) {
        this->Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', DATA_SAIDA = TO_DATE('10/03/2026', "
                                 "'DD/MM/YYYY') WHERE ID_NOTA_FISCAL = %1")
                      .arg(id));
        this->Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                 "NUMERO_TITULO, PARCELA, VALOR, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 1, '%2-1', 1, 100, %3)")
                      .arg(id * 100)
                      .arg(id)
                      .arg(this->Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE "
                                                      "ID_NOTA_FISCAL = %1")
                                           .arg(id))
                               .toInt()));
        this->Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                 "SEQUENCIAL_NOTA_SAIDA) SELECT %1, SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE "
                                 "ID_NOTA_FISCAL = %2")
                      .arg(id * 100)
                      .arg(id));
        this->conexao->commit();
    }
    // "Cancela" with the notes ticked, confirmed, the justification typed in the route's dialog.
    void Cancela(TF_eDoc& t, const QList<int>& ids, const char* dialogo) {
        EdocTeste::Marca(t, ids);
        auto& dialogs = this->dialogs;
        const auto responde = [](TF_eDocCancelamento& d) {
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            ui::testing::UserClick(*d.B_Sair);
            return int(ui::mrNone);
        };
        dialogs.OnModal(dialogo, [&](ui::Form& f) { return responde(static_cast<TF_eDocCancelamento&>(f)); });
        dialogs.Answer(ui::mrYes);
        ASSERT_TRUE(ui::testing::UserClick(*t.btnCancela));
    }
    QVariant Campo(const QString& sql) { return this->Valor(sql); }
    // Another customer of the company with an invoicing address of its own: the letters are not its.
    void OutroCliente() {
        this->Sql(
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (71, 'MERCADO BOM PRECO "
            "LTDA')");
        this->Sql(
            "INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
            "(71, 71, "
            "'fiscal@bompreco.example', 'FA')");
        this->conexao->commit();
    }
    // A correction letter of note id written and sent from the fiscal-notes register's letter screen of
    // the route (the list screen given), its text typed and OK clicked; its answers acknowledged.
    void CartaCorrecao(TF_CartaCorrecaoEletronica* lista, const QString& classe, int id,
                       const QString& texto) {
        this->dialogs.OnModal(classe, [&](ui::Form& form) {
            auto& t = static_cast<TF_CartaCorrecaoEletronica&>(form);
            t.TempoLimiteMs = 5000;
            this->dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form& f) {
                auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(f);
                ui::testing::UserFocus(*d.cxMemoTextoCorrecao);
                d.cxMemoTextoCorrecao->SetText(texto);
                ui::testing::UserClick(*d.B_Grava);
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*t.B_Novo);
            return int(ui::mrCancel);
        });
        std::int16_t quantidade = -1;
        lista->gerenciarCCE(id, quantidade);
        lista->Free();
    }
    // The letter of note 1 stored with the authority's protocol (and, where the route's Part keeps it, its
    // procEventoNFe), and the event query's row of it.
    void ConfereCarta(bool xmlNaCarta, const QString& pasta) {
        EXPECT_EQ(Campo("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 1").toInt(),
                  1);
        const QString protocolo =
            Campo("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 1")
                .toString();
        EXPECT_FALSE(protocolo.isEmpty());
        const QString xml =
            Campo("SELECT XML FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 1").toString();
        if (xmlNaCarta) {
            EXPECT_TRUE(xml.contains("<tpEvento>110110</tpEvento>")) << xml.toStdString();
            EXPECT_TRUE(xml.contains("<nProt>" + protocolo + "</nProt>")) << xml.toStdString();
            EXPECT_EQ(ConfereEvento(xml, pasta, kEsquemaCarta).toStdString(), "");
        } else {
            EXPECT_TRUE(xml.isEmpty()) << xml.toStdString();
        }
        EXPECT_EQ(
            Campo(
                "SELECT TIPO || '|' || PROTOCOLO || '|' || SITUACAO FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE "
                "ID_NOTA_FISCAL = 1 AND TIPO = 'Carta de Correção'")
                .toString(),
            QStringLiteral("Carta de Correção|") + protocolo + "|135");
        const QByteArray evento =
            Campo(
                "SELECT XML FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 1 AND "
                "TIPO = 'Carta de Correção'")
                .toByteArray();
        EXPECT_TRUE(evento.contains("<xCorrecao>Onde se le peso 10 kg, leia-se 12 kg</xCorrecao>"))
            << evento.toStdString();
        EXPECT_TRUE(evento.contains("<nProt>" + protocolo.toUtf8() + "</nProt>")) << evento.toStdString();
        EXPECT_EQ(
            ConfereEvento(ProcEvento(TextoDoEvento(evento), "110110"), pasta, kEsquemaCarta).toStdString(),
            "");
    }
    // The note's events as the NF-e event query fetches and stores them.
    void LocalizaEventos(int id) {
        auto* f = new TF_Consultar_Eventos_NFe(&ui::Application::Instance());
        f->TempoLimiteMs = 5000;
        this->dialogs.OnModal(QStringLiteral("TF_Consultar_Eventos_NFe"), [&](ui::Form& form) {
            ui::testing::UserClick(*static_cast<TF_Consultar_Eventos_NFe&>(form).B_Imprime);
            return int(ui::mrCancel);
        });
        f->ConsultaEventosNFe(id);
        f->Free();
    }
    // What the cancellation of note 1 left, the same on both routes.
    void ConfereCancelada(const QString& protocolo, const QString& pasta) {
        EXPECT_EQ(this->CampoNota(1, "SITUACAO").toString(), "C");
        EXPECT_EQ(this->CampoNota(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), protocolo);
        EXPECT_EQ(this->CampoNota(1, "JUSTIFICATIVA_CANCELAMENTO").toString(), kJustificativa);
        EXPECT_EQ(this->CampoNota(1, "USUARIO_CANCELAMENTO").toString(), "FATURISTA");
        EXPECT_FALSE(this->CampoNota(1, "DATA_CANCELAMENTO").isNull());
        const QString xml = this->CampoNota(1, "XML_CANCELAMENTO").toString();
        EXPECT_TRUE(xml.contains("<procEventoNFe")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<tpEvento>110111</tpEvento>"));
        EXPECT_TRUE(xml.contains("<nProt>" + protocolo + "</nProt>"));
        EXPECT_TRUE(xml.contains("<xJust>" + kJustificativa + "</xJust>"));
        EXPECT_EQ(ConfereEvento(xml, pasta).toStdString(), "");
        // What depends on the NF-e: its outgoing note and its title, settled by the cancellation.
        EXPECT_EQ(Campo("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 1").toString(), "C");
        EXPECT_FALSE(Campo("SELECT DATA_BAIXA FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 100").isNull());
        EXPECT_EQ(Campo("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 100 AND "
                        "ORIGEM = 'C'")
                      .toInt(),
                  1);
    }
    // Note 2, whose cancellation the authority refused: nothing of a cancellation stored.
    void ConfereNadaGuardado() {
        EXPECT_EQ(this->CampoNota(2, "SITUACAO").toString(), "P");
        EXPECT_TRUE(this->CampoNota(2, "NUMERO_PROTOCOLO_CANCELAMENTO").toString().isEmpty());
        EXPECT_TRUE(this->CampoNota(2, "XML_CANCELAMENTO").toString().isEmpty());
        EXPECT_TRUE(this->CampoNota(2, "USUARIO_CANCELAMENTO").isNull());
        EXPECT_TRUE(this->CampoNota(2, "DATA_CANCELAMENTO").isNull());
        EXPECT_EQ(Campo("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 2").toString(), "I");
        EXPECT_TRUE(Campo("SELECT DATA_BAIXA FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 200").isNull());
        EXPECT_EQ(Campo("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 2").toInt(), 0);
    }
    void ConfereEventoGuardado(const QString& protocolo, const QString& pasta) {
        EXPECT_EQ(
            Campo(
                "SELECT TIPO || '|' || PROTOCOLO || '|' || SITUACAO FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE "
                "ID_NOTA_FISCAL = 1 AND TIPO = 'Cancelamento'")
                .toString(),
            "Cancelamento|" + protocolo + "|135");
        const QByteArray xml =
            Campo(
                "SELECT XML FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 1 AND "
                "TIPO = 'Cancelamento'")
                .toByteArray();
        EXPECT_TRUE(xml.contains("<nProt>" + protocolo.toUtf8() + "</nProt>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<xJust>" + kJustificativa.toUtf8() + "</xJust>")) << xml.toStdString();
        EXPECT_EQ(ConfereEvento(ProcEvento(TextoDoEvento(xml), "110111"), pasta).toStdString(), "");
    }
};

// The refusal the authority gives the second note's cancellation.
const services::SefazServer::RespostaEvento kRecusa{
    QStringLiteral("501"), QStringLiteral("Rejeição: Prazo de Cancelamento superior ao previsto na Legislação"), QString(),
    QStringLiteral("2026-03-10T09:40:00-04:00")};

class EstradaEventosComponente : public EstradaEventos<NFeNativoTeste> {
  protected:
    void SetUp() override {
        EstradaEventos<NFeNativoTeste>::SetUp();
        // The authority takes the notes on their day.
        sefaz.DefineRelogio([] { return RecebimentoNaAutoridade(); });
        NotaNativa(1, "D", kChave1, 1234);
        NotaNativa(2, "D", kChave2, 1235);
        // The notes' state and its authority, as the letters are addressed.
        Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = 50 WHERE UF = 'MS'");
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET UF = 50");
        NotaFaturada(1);
        NotaFaturada(2);
        OutroCliente();
    }
};

TEST_F(EstradaEventosComponente, TheAuthorisedNoteIsCancelledWithItsEventAndARefusedCancellationStoresNothing) {
    QStringList vermelhas;
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {1, 2});
        ASSERT_TRUE(ui::testing::UserClick(*t.btnEnvia));
        ASSERT_EQ(CampoNota(1, "SITUACAO").toString(), "A") << Log(t).join('\n').toStdString();
        ASSERT_EQ(CampoNota(2, "SITUACAO").toString(), "A");
        // Each note its own protocol.
        EXPECT_EQ(CampoNota(1, "NUMERO_PROTOCOLO").toString(), "135260000001234");
        EXPECT_EQ(CampoNota(2, "NUMERO_PROTOCOLO").toString(), "135260000001235");

        // The letter and the cancellations are dated now by their screens: the authority takes them on its
        // clock, set a minute ahead of the machine's.
        const QDateTime registro = rtl::AgoraLocal().addSecs(60);
        sefaz.DefineRelogio([registro] { return registro; });
        // The clerk corrects the note from the fiscal-notes register before cancelling it.
        CartaCorrecao(new TF_CartaCorrecaoEletronicaComponente(&ui::Application::Instance()),
                      QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), 1,
                      QStringLiteral("Onde se le peso 10 kg, leia-se 12 kg"));
        Cancela(t, {1}, "TF_eDocNFeCancelamento");
        sefaz.DefineEvento(kRecusa);
        t.RichProgresso->Clear();
        Cancela(t, {2}, "TF_eDocNFeCancelamento");
        vermelhas = LogNaCor(t, ui::clRed);
    });
    ConfereCancelada(QStringLiteral("135260000007777"), pastas.Host());
    // The refusal: the note, the authority's code and its reason.
    EXPECT_TRUE(vermelhas.contains(QStringLiteral("NFe: 000001235 : Código 501  Rejeição: Prazo de Cancelamento superior "
                                                  "ao previsto na Legislação")))
        << vermelhas.join('\n').toStdString();
    ConfereNadaGuardado();
    // The event query fetches the cancellation from the authority and keeps it.
    LocalizaEventos(1);
    ConfereEventoGuardado(QStringLiteral("135260000007777"), pastas.Host());
    ConfereCarta(true, pastas.Host());
    // The letter mailed to the note's own customer, its PDF and XML attached under the note's key.
    int cartas = 0;
    for (const auto& m : smtp.Mensagens()) {
        if (m.dados.find("filename=\"" + kChave1.toStdString() + ".xml\"") != std::string::npos) {
            ++cartas;
            EXPECT_EQ(m.destinatarios, std::vector<std::string>{"nfe@boacompra.com.br"});
            EXPECT_NE(m.dados.find(kChave1.toStdString() + ".pdf"), std::string::npos);
        }
        for (const auto& d : m.destinatarios) EXPECT_NE(d, "fiscal@bompreco.example");
    }
    EXPECT_EQ(cartas, 1);
}

// The document manager of company 1, transmitting what it issues to the tax authority's stand-in.
class EstradaEventosManager : public EstradaEventos<EdocTeste> {
  protected:
    void SetUp() override {
        EstradaEventos<EdocTeste>::SetUp();
        sefaz.Start();
        // The authority takes the notes on their day.
        sefaz.DefineRelogio([] { return RecebimentoNaAutoridade(); });
        const QString certificado = pasta.filePath("empresa.pfx");
        edocs::GeraCertificadoPkcs12(certificado, "senha-do-teste", rtl::AgoraLocal().addYears(1),
                                     "FRIGORIFICO TESTE:" + kCnpj);
        manager.SetCertificadoNFe(certificado, "senha-do-teste");
        manager.SetAutoridadeNFe(sefaz.Configuracao());
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_XML = '4.00', IDENTIFICACAO_AMBIENTE_NFE = 1, "
                           "XML_HOST = '127.0.0.1', XML_PORTA = %1, XML_GRUPO = 'GRUPO1', XML_USUARIO = 'edoc', "
                           "XML_SENHA = '%2' WHERE CODIGO_EMPRESA = 1")
                .arg(manager.Porta())
                .arg(kSenha));
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (70, 'SUPERMERCADO BOA COMPRA LTDA')");
        conexao->commit();
        NotaDoRomaneio(1, 1234, kChave1);
        NotaDoRomaneio(2, 1235, kChave2);
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, FUSO_HORARIO, CODIGO_ORGAO_SEFAZ) VALUES ('MS', "
            "'MATO GROSSO DO SUL', '-04:00', 50)");
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET UF = 50");
        NotaFaturada(1);
        NotaFaturada(2);
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
            "(70, 70, "
            "'nfe@boacompra.com.br', 'FA')");
        OutroCliente();
    }
    void TearDown() override {
        tela.reset();
        sefaz.Stop();
        EstradaEventos<EdocTeste>::TearDown();
    }
    // Note id of loading list 900 numbered numero: a whole NF-e of the layout (issuer and recipient with
    // their addresses, one item not taxed, paid at 100.00).
    void NotaDoRomaneio(int id, int numero, const QString& chave) {
        Nota(id, "D", chave, numero);
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70, TIPO_DOCUMENTO = 1, VALOR_TOTAL = 100, "
                           "SEQUENCIAL_NOTA = %1, ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = %1")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %2, %1, 900)")
                .arg(id)
                .arg(numero));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.V_NFE_TX2 (ID_NOTA_FISCAL, SENHA_CHAVE_ACESSO, VERSAO_A02, CUF_B02, NATOP_B04, "
                "SERIE_B07, NNF_B08, DHEMI_B09, TPNF_B11, CMUNFG_B12, TPEMIS_B22, CDV_B23, TPAMB_B24, FINNFE_B25, "
                "VERPROC_B27, DOCUMENTO_EMITENTE, XNOME_C03, XLGR_C06, NRO_C07, XBAIRRO_C09, CMUN_C10, XMUN_C11, UF_C12, "
                "CEP_C13, CPAIS_C14, XPAIS_C15, IE_C17, CRT_C21, DOCUMENTO_DEST, XNOME_E04, INDIEDEST_E16A, XLGR_E06, "
                "NRO_E07, XBAIRRO_E09, CMUN_E10, XMUN_E11, UF_E12, CEP_E13, VICMSDESON_W04A, VPROD_W07, VNF_W16, "
                "MODFRETE_X02) "
                "VALUES (%1, '%2', '4.00', '50', 'VENDA', '1', '%3', '2026-03-10T09:30:00-04:00', '1', '5002704', '1', "
                "'%4', '1', '1', 'CORVANA', '11222333000181', 'FRIGORIFICO TESTE', 'RUA UM', '1', 'CENTRO', '5002704', "
                "'CAMPO GRANDE', 'MS', '79002000', '1058', 'BRASIL', '283000001', '3', '22333444000181', "
                "'SUPERMERCADO BOA COMPRA LTDA', '9', 'AVENIDA DOIS', '2', 'JARDIM', '5002704', 'CAMPO GRANDE', 'MS', "
                "'79003000', '0.00', '100.00', '100.00', '9')")
                .arg(id)
                .arg(QString::number(numero).rightJustified(8, '0'))
                .arg(numero)
                .arg(chave.right(1)));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, CPROD_I02, NCM_I05, "
                "CFOP_I08, UCOM_I09, QCOM_I10, VUNCOM_I10A, VPROD_I11, UTRIB_I13, QTRIB_I14, VUNTRIB_I14A, INDTOT_I17B, "
                "ORIG_N11, CST_N12, CST_Q06, CST_S06) VALUES (%1, %2, 'PICANHA', '1001', '02013000', '5101', 'KG', "
                "'10.0000', '10.0000000000', '100.00', 'KG', '10.0000', '10.0000000000', '1', '0', '41', '07', '07')")
                .arg(id * 10)
                .arg(id));
        conexao->commit();
    }
    QTemporaryDir pasta;
    services::SefazServer sefaz;
    std::unique_ptr<TF_eDoc> tela;
};

TEST_F(EstradaEventosManager, TheAuthorisedNoteIsCancelledWithItsEventAndARefusedCancellationStoresNothing) {
    QStringList vermelhas;
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        Marca(t, {1, 2});
        ASSERT_TRUE(ui::testing::UserClick(*t.btnEnvia));
        ASSERT_EQ(CampoNota(1, "SITUACAO").toString(), "A") << t.RichProgresso->Lines().List().join('\n').toStdString();
        ASSERT_EQ(CampoNota(2, "SITUACAO").toString(), "A");
        EXPECT_EQ(CampoNota(1, "NUMERO_PROTOCOLO").toString(), "135260000001234");
        EXPECT_EQ(CampoNota(2, "NUMERO_PROTOCOLO").toString(), "135260000001235");

        // The letter and the cancellations are dated now by their screens: the authority takes them on its
        // clock, set a minute ahead of the machine's.
        const QDateTime registro = rtl::AgoraLocal().addSecs(60);
        sefaz.DefineRelogio([registro] { return registro; });
        CartaCorrecao(new TF_CartaCorrecaoEletronica(&ui::Application::Instance()),
                      QStringLiteral("TF_CartaCorrecaoEletronica"), 1,
                      QStringLiteral("Onde se le peso 10 kg, leia-se 12 kg"));
        Cancela(t, {1}, "TF_eDocCancelamento");
        sefaz.DefineEvento(kRecusa);
        t.RichProgresso->Clear();
        Cancela(t, {2}, "TF_eDocCancelamento");
        vermelhas = LinhasNaCor(t, ui::clRed);
    });
    ConfereCancelada(QStringLiteral("135260000007777"), pasta.path());
    EXPECT_TRUE(vermelhas.contains(QStringLiteral("NFe: 1235 : Código 501  Rejeição: Prazo de Cancelamento superior ao "
                                                  "previsto na Legislação")))
        << vermelhas.join('\n').toStdString();
    ConfereNadaGuardado();
    // The event query fetches the cancellation from the document manager and keeps it.
    LocalizaEventos(1);
    ConfereEventoGuardado(QStringLiteral("135260000007777"), pasta.path());
    ConfereCarta(false, pasta.path());
    // The letter mailed to the note's own customer.
    std::vector<std::string> enderecos;
    for (const auto& p : manager.Requisicoes())
        if (p.path == "/ManagerAPIWeb/nfe/email") enderecos.push_back(p.Campo("EmailDestinatario"));
    EXPECT_EQ(enderecos, std::vector<std::string>{"nfe@boacompra.com.br"});
}
