#pragma once
// The component back end for company 1 (MS) that issues without the document manager: the factory's
// screen on a loading list of notes, the tax authority's stand-in named by the NF-e component's ini, a
// certificate made for the run, the authorised XML folder of the component, the company's mail server
// on the mail stand-in, and the waits recorded instead of slept.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EdocTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/rtl/Espera.h"
#include "platform/services/SefazServer.h"
#include "platform/services/SmtpServer.h"
#include "platform/ui/RichEdit.h"

// The progress lines written in one colour.
inline QStringList LinhasNaCor(TF_eDoc& t, ui::TColor cor) {
    // Text and attributes are read by the same index, so the lines keep their order on the screen;
    // a colour that no line has gives an empty list.
    QStringList linhas;
    for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
        if (t.RichProgresso->LineAttributes(i).Color == cor) linhas << t.RichProgresso->Lines()[i];
    return linhas;
}

// The screen as the test left it, named by the test.
inline QString NomePngNativo() {
    // current_test_info() is null while no test is running, so call this only from a test or from
    // its SetUp or TearDown.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together keep the pictures of different tests apart; a second picture
    // within one test gets the same name.
    return QDir(ui::testing::OutputDir())
        .filePath(QStringLiteral("TF_eDoc_Nativo_%1_%2.png").arg(info->test_suite_name(), info->name()));
}

// A component's calls of one operation, in order.
inline QList<QStringList> ChamadasComponente(const edocs::TspdComponenteConfiguravel& c,
                                             const QString& operacao) {
    QList<QStringList> r;
    for (const auto& ch : c.Chamadas())
        if (ch.operacao == operacao) r << ch.argumentos;
    return r;
}

class NFeNativoTeste : public EdocTeste {
  protected:
    // Used both to create the certificate and as SENHA_CERTIFICADO; the two must match or the
    // certificate cannot be opened.
    static inline const QString kSenhaCertificado = QStringLiteral("senha-do-certificado-a1");
    static inline const QString kSenhaEmail = QStringLiteral("senha-smtp-secreta");

    void SetUp() override {
        EdocTeste::SetUp();
        // The hook is static and outlives the fixture, so its old value is kept for TearDown. The
        // empty list makes the run independent of the printers of the machine.
        impressorasAnteriores_ = TF_eDoc_Nativo::ImpressorasInstaladas;
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList(); };
        // The recorder captures this fixture, so it must be replaced before the fixture is
        // destroyed; SubstituiEspera hands back the function to restore.
        esperaAnterior_ = rtl::SubstituiEspera([this](int ms) { esperas << ms; });
        sefaz.Start();
        smtp.Start();
        QDir(pastas.Host()).mkpath("xml");
        edocs::GeraCertificadoPkcs12(pastas.NoHost("certificado.pfx"), kSenhaCertificado,
                                     QDateTime(QDate(2030, 6, 30), QTime(23, 59, 59)),
                                     "FRIGORIFICO TESTE:" + kCnpj);
        // An UPDATE touches only an existing row, so company 1 must already have its parameters
        // once the base SetUp has run. The two-argument arg() fills %1 and %2 in one pass, then
        // the port fills %3 and the mail password %4.
        Sql(QStringLiteral(
                "UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N', VERSAO_XML = '4.00', "
                "IDENTIFICACAO_AMBIENTE_NFE = 1, CAMINHO_CERTIFICADO = '%1', SENHA_CERTIFICADO = '%2', "
                "SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %3, EMAIL_REMETENTE = 'nfe@frigorifico.com.br', "
                "SENHA_EMAIL = '%4' WHERE CODIGO_EMPRESA = 1")
                .arg(pastas.NoHost("certificado.pfx"), kSenhaCertificado)
                .arg(smtp.Porta())
                .arg(kSenhaEmail));
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        // The offset agrees with the -04:00 in the issue time that NotaNativa writes.
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MS', 'MATO GROSSO DO SUL', "
            "'-04:00')");
        // Loading list 900 is the one NotaNativa puts its notes on and NoRomaneio opens.
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (70, 'SUPERMERCADO BOA COMPRA "
            "LTDA')");
        // The two addresses of recipient 70 differ in TIPO_MAIL, 'FA' here and 'CO' below, so a
        // test can tell from the received mail which of them was used.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (1, 70, 'nfe@boacompra.com.br', 'FA')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (2, 70, 'comercial@boacompra.com.br', 'CO')");
        conexao->commit();
        EscreveConfiguracao();
    }
    void TearDown() override {
        // The screen goes first, while the hooks, the servers and the connection it was working
        // with are still in place.
        tela.reset();
        LimpaParametrosEDoc();
        TF_eDoc_Nativo::ImpressorasInstaladas = impressorasAnteriores_;
        rtl::SubstituiEspera(esperaAnterior_);
        smtp.Stop();
        sefaz.Stop();
        EdocTeste::TearDown();
    }

    void EscreveConfiguracao(const QString& extra = QString()) {
        // The text in extra lands after the [NFe] header, so plain keys belong to that section;
        // other sections need their own header in it. Call this after sefaz has started.
        PastasTeste::Escreve(pastas.NoHost("nfeConfig.ini"),
                             (sefaz.Configuracao() +
                              "[NFe]\r\nDiretorioXmlDestinatario=" + PastaXml() + "\r\n" + extra)
                                 .toUtf8());
    }
    QString PastaXml() const { return pastas.NoHost("xml") + "/"; }

    // A note of loading list 900 for recipient 70 with the smallest NF-e view row.
    void NotaNativa(int id, const QString& situacao, const QString& chave, int numero) {
        Nota(id, situacao, chave, numero);
        // The note's own id is also its SEQUENCIAL_NOTA, which ties it to the NOTA_SAIDA row
        // below. The creation minute is id % 60 with two digits: id 125 gives 08:05, and ids 60
        // apart share a minute.
        Sql(QStringLiteral(
                "UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70, TIPO_DOCUMENTO = 1, ARQUIVO_NFE = "
                "NULL, "
                "SEQUENCIAL_NOTA = %1, DATA_CRIACAO = TO_DATE('10/03/2026 08:%2', 'DD/MM/YYYY HH24:MI') "
                "WHERE ID_NOTA_FISCAL = %1")
                .arg(id)
                .arg(id % 60, 2, 10, QLatin1Char('0')));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                           "NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %2, %1, 900)")
                .arg(id)
                .arg(numero));
        // A whole NF-e of the layout: issuer and recipient with their addresses, one item not taxed (CST 41,
        // PIS and COFINS 07), paid at 100.00; the key's random code is the note's number.
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 100.00 WHERE ID_NOTA_FISCAL = %1").arg(id));
        // The last arg() fills %3 to %5: the number padded to eight digits (120 becomes 00000120),
        // the key's last digit for CDV_B23, and the character at index 34 for TPEMIS_B22. The key
        // must therefore be a full one of 44 digits, or these columns disagree with it.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.V_NFE_TX2 (ID_NOTA_FISCAL, SENHA_CHAVE_ACESSO, VERSAO_A02, CUF_B02, NATOP_B04, "
                "SERIE_B07, NNF_B08, DHEMI_B09, TPNF_B11, CMUNFG_B12, TPEMIS_B22, CDV_B23, TPAMB_B24, FINNFE_B25, "
                "VERPROC_B27, DOCUMENTO_EMITENTE, XNOME_C03, XLGR_C06, NRO_C07, XBAIRRO_C09, CMUN_C10, XMUN_C11, UF_C12, "
                "CEP_C13, CPAIS_C14, XPAIS_C15, IE_C17, CRT_C21, DOCUMENTO_DEST, XNOME_E04, INDIEDEST_E16A, XLGR_E06, "
                "NRO_E07, XBAIRRO_E09, CMUN_E10, XMUN_E11, UF_E12, CEP_E13, VICMSDESON_W04A, VPROD_W07, VNF_W16, "
                "MODFRETE_X02) "
                "VALUES (%1, '%3', '4.00', '50', 'VENDA', '1', '%2', '2026-03-10T09:30:00-04:00', '1', '5002704', '%5', "
                "'%4', '1', '1', 'CORVANA', '11222333000181', 'FRIGORIFICO TESTE', 'RUA UM', '1', 'CENTRO', '5002704', "
                "'CAMPO GRANDE', 'MS', '79002000', '1058', 'BRASIL', '283000001', '3', '22333444000181', "
                "'SUPERMERCADO BOA COMPRA LTDA', '9', 'AVENIDA DOIS', '2', 'JARDIM', '5002704', 'CAMPO GRANDE', 'MS', "
                "'79003000', '0.00', '100.00', '100.00', '9')")
                .arg(id)
                .arg(numero)
                .arg(QString::number(numero).rightJustified(8, '0'), chave.right(1), chave.mid(34, 1)));
        // The item id is ten times the note id, so notes with different ids never collide. 10 KG
        // at 10.00 make the 100.00 that the note row holds as product and note total.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, CPROD_I02, NCM_I05, "
                "CFOP_I08, UCOM_I09, QCOM_I10, VUNCOM_I10A, VPROD_I11, UTRIB_I13, QTRIB_I14, VUNTRIB_I14A, INDTOT_I17B, "
                "ORIG_N11, CST_N12, CST_Q06, CST_S06) VALUES (%1, %2, 'PICANHA', '1001', '02013000', '5101', 'KG', "
                "'10.0000', '10.0000000000', '100.00', 'KG', '10.0000', '10.0000000000', '1', '0', '41', '07', '07')")
                .arg(id * 10)
                .arg(id));
        conexao->commit();
    }

    // The factory's screen on loading list 900; the handler runs while it shows.
    void NoRomaneio(const std::function<void(TF_eDoc_Nativo&)>& acao) {
        // Working list 14 is emptied first so that 900 is its sole entry, even when a test calls
        // this twice.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 900);
        conexao->commit();
        bool mostrada = false;
        // The handler must be registered before gerenciarRomaneio opens the screen. The picture is
        // taken after acao, so it shows the result of the actions.
        dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
            mostrada = true;
            auto& t = static_cast<TF_eDoc_Nativo&>(f);
            t.spdNFe.TempoLimiteMs = 2000;
            t.spdCTe.TempoLimiteMs = 2000;
            acao(t);
            EXPECT_TRUE(t.RenderToPng(NomePngNativo()));
            return ui::mrOk;
        });
        tela.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
        // A fatal assertion leaves this method only; the calling test goes on, with tela empty.
        ASSERT_NE(tela, nullptr);
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarRomaneio();
        // Without this check a screen that never opened would pass, since the expectations inside
        // acao would not have run.
        EXPECT_TRUE(mostrada);
    }

    static QStringList Log(TF_eDoc& t) { return t.RichProgresso->Lines().List(); }
    static QStringList LogNaCor(TF_eDoc& t, ui::TColor cor) { return LinhasNaCor(t, cor); }
    static QList<QStringList> Chamadas(const edocs::TspdComponenteConfiguravel& c, const QString& operacao) {
        return ChamadasComponente(c, operacao);
    }

    PastasTeste pastas;
    services::SefazServer sefaz;
    services::SmtpServer smtp;
    // The milliseconds of each requested wait, in the order of the requests.
    QList<int> esperas;
    std::unique_ptr<TF_eDoc_Nativo> tela;

  private:
    std::function<QStringList()> impressorasAnteriores_;
    rtl::FuncaoEspera esperaAnterior_;
};
