// "Documentos" and "Certificados" of the e-Doc manager and the bank slips of authorised notes: the
// route by the account's remittance type, the program's own slip generation, the PlugBoleto service,
// the trade-bill layouts, the voucher, the pending-stub report and the certificate form per note.

#include <QDir>

#include <QFileInfo>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "core/U_Preview.h"
#include "edoc/tests/EdocTeste.h"
#include "finance/receivables/U_PlugBoleto.h"
#include "finance/receivables/tests/PlugBoletoTeste.h"
#include "platform/rtl/Espera.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/documents/U_Duplicata_eDoc.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/RichEdit.h"

namespace {

struct LinhaLog {
    QString texto;
    ui::TColor cor;
};

}  // namespace

// Loading list 900 with two authorised notes (11 and 12) of orders paid by slip (species 5, "CO") on
// account 10 of bank 1, homologated for slips; each note has one open receivable title (101, 102).
class DocumentosBoletos : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        // A stored slip shown to the user is opened by the desktop: here it is only noted.
        abridor = AbridorArquivo;
        AbridorArquivo = [](const QString&) {};
        TF_eDocImpressaoBoleto::GeracoesRegistradas().clear();
        // Slips opened or printed are only noted.
        abridorDesktop = DefineAbridorArquivo([this](const QString& a) {
            abertos << a;
            return true;
        });
        impressor = ImpressorArquivo;
        ImpressorArquivo = [this](const QString& a) { impressos << a; };
        ImpressoesDuplicataEDoc().clear();
        Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 1058, IMPRIME_DUPLICATA = NULL");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 'BANCO DO BRASIL', 10)");
        // Agreement of 7 and portfolio 17: what bank 1's bar code needs; the slip service holds the
        // account with the same, as registered there.
        servico.servidor.CadastraConta("001", "55667", {.agencia = "1234", .convenio = "1234567", .carteira = "17"});
        Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, AGENCIA, NUMERO_CONTA, DIGITO, "
            "CODIGO_EMPRESA, CODIGO_EMPRESA_BANCO) VALUES (10, 1, '1234', '55667', '8', 1, '1234567')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA) "
            "VALUES (5, 'BOLETO', 'CO', '17')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (6, 'CARTEIRA', 'CA')");
        Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (5, 10)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (70, 'SUPERMERCADO BOA COMPRA LTDA', "
            "'22333444000155')");
        NotaComTitulo(11, "A", 5);
        NotaComTitulo(12, "A", 5);
        conexao->commit();
    }

    // An NF-e of loading list 900, its outgoing note and order (the same id), and its receivable title
    // (100 + id) in the order's species.
    void NotaComTitulo(int id, const QString& situacao, int especie, int formaEmissao = 1) {
        Nota(id, situacao, Chave("55", "1", QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0'))));
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = %1, FORMA_EMISSAO = %2, VALOR_TOTAL = 1234.5 "
                           "WHERE ID_NOTA_FISCAL = %1")
                .arg(id)
                .arg(formaEmissao));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO) VALUES (%1, 1, 70, %2, 900)")
                .arg(id)
                .arg(especie));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, VALOR_TOTAL) VALUES "
                           "(%1, 1, %1, %1, 900, %1, 70, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 1234.5)")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "NUMERO_TITULO, VALOR, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_NOTA_SAIDA, "
                           "DATA_VENCIMENTO) VALUES (%1, 1, 70, '%2-1', 1234.5, %3, 1, %2, "
                           "TO_DATE('31/03/2026', 'DD/MM/YYYY'))")
                .arg(100 + id)
                .arg(id)
                .arg(especie));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                .arg(100 + id)
                .arg(id));
        conexao->commit();
    }

    // The screen on loading list 900 with those notes ticked; the handler runs while it shows.
    void NoRomaneio(const QList<int>& marcadas, const std::function<void(TF_eDoc&)>& acao) {
        MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
            Marca(t, marcadas);
            dialogs.ClearCalls();
            acao(t);
        });
    }

    static std::vector<LinhaLog> Log(TF_eDoc& t) {
        std::vector<LinhaLog> linhas;
        const QStringList textos = t.RichProgresso->Lines().List();
        for (int i = 0; i < textos.size(); ++i) linhas.push_back({textos[i], t.RichProgresso->LineAttributes(i).Color});
        return linhas;
    }

    // The company e-mails its slips and the customer has a financial address, but the notification
    // process names no sender.
    void EmailSemRemetente() {
        Sql("UPDATE VELDA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) SELECT 1, 1 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1)");
        Sql("UPDATE VELDA_FIN.CLIENTE SET ID_ENTIDADE = 70");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 70, 'a@x.com.br', 'FI')");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
        conexao->commit();
    }

    int ChaveCount(int chave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = %1").arg(chave)).toInt();
    }

    // Requests of one route of the slip service.
    std::vector<services::PlugBoletoServer::Pedido> Pedidos(const std::string& rota) {
        std::vector<services::PlugBoletoServer::Pedido> lista;
        for (const auto& p : servico.servidor.Pedidos())
            if (p.rota == rota) lista.push_back(p);
        return lista;
    }
    bool ServicoChamado() { return !servico.servidor.Pedidos().empty(); }

    void TearDown() override {
        AbridorArquivo = abridor;
        DefineAbridorArquivo(abridorDesktop);
        ImpressorArquivo = impressor;
        EdocTeste::TearDown();
    }

    std::function<void(const QString&)> abridor, impressor;
    TAbridorArquivo abridorDesktop;
    QStringList abertos, impressos;
    ServicoPlugBoletoTeste servico;
    rtl::EsperaSubstituida semEspera{[](int) {}};
    std::unique_ptr<TF_eDoc> tela;
};

// ---------------------------------------------------------------- slips after authorisation

TEST_F(DocumentosBoletos, ProgramSlipsOfTheAuthorisedNotesAreGeneratedAndSent) {
    NotaComTitulo(13, "D", 5);
    std::vector<LinhaLog> log;
    NoRomaneio({11, 12, 13}, [&](TF_eDoc& t) {
        t.exibirLog("Lote 1", ui::clBlack);
        t.gerenciaBoletosAutorizados(*t.selecionarNFe());
        log = Log(t);
    });
    const auto& g = TF_eDocImpressaoBoleto::GeracoesRegistradas();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].operacao, opEnviar);
    EXPECT_TRUE(g[0].enviar);
    EXPECT_FALSE(g[0].somenteLinhaDigitavel);
    EXPECT_TRUE(g[0].apenasSeNaoExistir);
    EXPECT_EQ(g[0].empresa, 1);
    EXPECT_EQ(g[0].notasNFe, (QList<double>{11, 12}));  // the typed note gets no slip
    EXPECT_EQ(g[0].notas, (QList<double>{11, 12}));
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].texto, "");
    EXPECT_EQ(log[2].texto, "Iniciando geração e envio dos Boletos...");
    EXPECT_EQ(log[2].cor, ui::clBlack);
    EXPECT_EQ(log[3].texto, "Geração dos Boletos Concluída...");
    EXPECT_EQ(log[3].cor, ui::clGreen);
    // Each title of an authorised note has its stored slip and typed line; the new slips print merged.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE ORIGEM = 'A' "
                    "AND SEQUENCIAL_TITULO_RECEBER IN (111, 112)").toInt(), 2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 113").toInt(), 0);
    for (int titulo : {111, 112})
        EXPECT_TRUE(ValidaLinhaDigitavel(
            Valor(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                      .arg(titulo)).toString()));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].endsWith("/Merge.pdf"));
    EXPECT_EQ(ChaveCount(7), 0);
    EXPECT_EQ(ChaveCount(9), 0);
}

// The company e-mails its slips but its notification process names no sender: the manager is told in
// red and the run fails; the slip stays stored.
TEST_F(DocumentosBoletos, AFailedGenerationIsLoggedInRed) {
    EmailSemRemetente();
    std::vector<LinhaLog> log;
    NoRomaneio({11}, [&](TF_eDoc& t) {
        F_eDoc = &t;  // the manager on screen is the library's one
        t.exibirLog("Lote 1", ui::clBlack);
        t.gerenciaBoletosAutorizados(*t.selecionarNFe());
        log = Log(t);
        F_eDoc = nullptr;
    });
    QStringList textos;
    for (const LinhaLog& l : log) textos << l.texto;
    ASSERT_EQ(log.size(), 5u) << textos.join("|").toStdString() << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(log[3].texto, QString::fromUtf8("É necessário informar o email do remetente(Processo Notificação 1) para a NFe 11 série 1"));
    EXPECT_EQ(log[3].cor, ui::clRed);
    EXPECT_EQ(log[4].texto, "Falha no Envio dos Boletos!");
    EXPECT_EQ(log[4].cor, ui::clRed);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 111").toInt(), 1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 0);
    EXPECT_TRUE(impressos.isEmpty());
}

// Without a sender the manager is told once: the first title answers False with the red line, the next
// one of the same run answers True and adds no line.
TEST_F(DocumentosBoletos, TheMissingSenderIsToldOncePerRun) {
    EmailSemRemetente();
    std::vector<LinhaLog> antes, depois;
    bool primeiro = true, segundo = false;
    NoRomaneio({11}, [&](TF_eDoc& t) {
        F_eDoc = &t;
        TF_eDocImpressaoBoleto gerador(nullptr);
        antes = Log(t);
        primeiro = gerador.GerarNotificacaoEnvioBoleto(111, true);
        depois = Log(t);
        segundo = gerador.GerarNotificacaoEnvioBoleto(112, true);
        const std::vector<LinhaLog> fim = Log(t);
        EXPECT_EQ(fim.size(), depois.size());
        F_eDoc = nullptr;
    });
    EXPECT_FALSE(primeiro);
    EXPECT_TRUE(segundo);
    ASSERT_EQ(depois.size(), antes.size() + 1);
    EXPECT_EQ(depois.back().texto,
              QString::fromUtf8("É necessário informar o email do remetente(Processo Notificação 1) para a NFe 11 série 1"));
    EXPECT_EQ(depois.back().cor, ui::clRed);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO").toInt(), 0);
}

// A note that already has its typed line is sent again (opReenviar); a note paid with a "CA" species
// gets no slip, so a batch of such notes produces nothing and says nothing.
TEST_F(DocumentosBoletos, TypedLineResendsAndCarteiraNotesGetNoSlip) {
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL = '00190.00009 0000000111' WHERE SEQUENCIAL_TITULO_RECEBER = 111");
    NotaComTitulo(14, "A", 6);
    std::vector<LinhaLog> logCarteira;
    NoRomaneio({11}, [&](TF_eDoc& t) {
        t.gerenciaBoletosAutorizados(*t.selecionarNFe());
        Marca(t, {14});
        t.RichProgresso->Clear();
        t.gerenciaBoletosAutorizados(*t.selecionarNFe());
        logCarteira = Log(t);
    });
    const auto& g = TF_eDocImpressaoBoleto::GeracoesRegistradas();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].operacao, opReenviar);
    EXPECT_TRUE(logCarteira.empty());
}

TEST_F(DocumentosBoletos, AnAccountWithoutHomologationWarnsAndMakesNoSlip) {
    Sql("DELETE FROM VELDA_FIN.HOMOLOGACAO_BOLETO");
    conexao->commit();
    std::vector<LinhaLog> log;
    NoRomaneio({11}, [&](TF_eDoc& t) {
        t.exibirLog("Lote 1", ui::clBlack);
        t.gerenciaBoletosAutorizados(*t.selecionarNFe());
        log = Log(t);
    });
    EXPECT_TRUE(TF_eDocImpressaoBoleto::GeracoesRegistradas().empty());
    const ui::DialogCall* aviso = dialogs.LastMessage();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->caption, ".:: Advertência ::.");
    EXPECT_TRUE(aviso->text.startsWith("ATENÇÃO: Não está homologada a impressão de boleto para a conta 55667-8"));
    EXPECT_TRUE(aviso->text.contains("00005"));
    ASSERT_EQ(log.size(), 2u);  // the empty line only, no start message
    EXPECT_EQ(log[1].texto, "");
}

// A title financed through Supplier Pay needs no homologation.
TEST_F(DocumentosBoletos, SupplierPayTitlesPassTheHomologation) {
    Sql("DELETE FROM VELDA_FIN.HOMOLOGACAO_BOLETO");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'SP-77'");
    conexao->commit();
    NoRomaneio({11}, [&](TF_eDoc& t) { t.gerenciaBoletosAutorizados(*t.selecionarNFe()); });
    EXPECT_EQ(TF_eDocImpressaoBoleto::GeracoesRegistradas().size(), 1u);
}

// ---------------------------------------------------------------- the slip service

struct CasoRemessa {
    const char* nome;
    const char* tipoRemessa;    // TIPO_REMESSA of the account
    const char* contaPlug;      // ID_CONTA_PLUGBOLETO
    bool servico;               // routed to the slip service
    bool programa;              // routed to the program's own slips
};

class RotaRemessa : public DocumentosBoletos, public ::testing::WithParamInterface<CasoRemessa> {};

TEST_P(RotaRemessa, TheAccountsRemittanceTypeChoosesTheRoute) {
    const CasoRemessa& c = GetParam();
    Sql(QStringLiteral("UPDATE VELDA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = %1, ID_CONTA_PLUGBOLETO = %2")
            .arg(c.tipoRemessa ? QStringLiteral("'%1'").arg(c.tipoRemessa) : QStringLiteral("NULL"),
                 c.contaPlug ? QStringLiteral("'%1'").arg(c.contaPlug) : QStringLiteral("NULL")));
    conexao->commit();
    NoRomaneio({11}, [&](TF_eDoc& t) { t.gerenciaBoletosAutorizados(*t.selecionarNFe()); });
    EXPECT_EQ(ServicoChamado(), c.servico);
    EXPECT_EQ(!TF_eDocImpressaoBoleto::GeracoesRegistradas().empty(), c.programa);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RotaRemessa,
    ::testing::Values(CasoRemessa{"Vazio", nullptr, nullptr, false, true}, CasoRemessa{"SM", "SM", nullptr, false, true},
                      CasoRemessa{"PM", "PM", nullptr, true, false}, CasoRemessa{"PA", "PA", nullptr, true, false},
                      CasoRemessa{"PG", "PG", nullptr, true, false},
                      CasoRemessa{"ContaPlugBoleto", "SM", "conta-plug-1", true, false},
                      CasoRemessa{"Outro", "XX", nullptr, false, false}),
    [](const ::testing::TestParamInfo<CasoRemessa>& i) { return std::string(i.param.nome); });

TEST_F(DocumentosBoletos, TheSlipServiceGetsTheSetNumbersItAndPrintsTheFirstTitle) {
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 'conta-plug-1'");
    Sql("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 500");
    conexao->commit();
    std::vector<LinhaLog> log;
    NoRomaneio({11, 12}, [&](TF_eDoc& t) {
        t.gerenciaBoletosAutorizados(*t.selecionarNFe());
        log = Log(t);
    });
    // Both titles of the loading list got their bank number, in the set's order.
    EXPECT_EQ(Valor("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 111").toString(),
              "501");
    EXPECT_EQ(Valor("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 112").toString(),
              "502");
    // Both titles registered, in the set's order, then their PDFs stored as slips of the invoicing.
    const auto inclusoes = Pedidos("/api/v1/boletos/lote");
    ASSERT_EQ(inclusoes.size(), 2u);
    EXPECT_NE(inclusoes[0].corpo.find("\"TituloNossoNumero\":\"501\""), std::string::npos);
    EXPECT_NE(inclusoes[1].corpo.find("\"TituloNossoNumero\":\"502\""), std::string::npos);
    EXPECT_EQ(inclusoes[0].ambiente, "homologacao");
    EXPECT_EQ(Pedidos("/api/v1/boletos").size(), 2u);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE ORIGEM = 'A'").toInt(), 2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL").toInt(), 2);
    // The first title's stored slip is shown.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(),
              Valor("SELECT NOME_ARQUIVO FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 111 "
                    "ORDER BY DATA_CRIACAO DESC").toString());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].texto, "Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...");
    for (int chave : {7, 9, 10, 12, 13}) EXPECT_EQ(ChaveCount(chave), 0) << "chave " << chave;
}

// A set whose first title already has its bank number skips the generation for every title.
TEST_F(DocumentosBoletos, AFirstTitleWithABankNumberSkipsTheNumbering) {
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PG'");
    Sql("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 500");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '321' WHERE SEQUENCIAL_TITULO_RECEBER = 111");
    conexao->commit();
    NoRomaneio({11, 12}, [&](TF_eDoc& t) { t.gerenciaBoletosAutorizados(*t.selecionarNFe()); });
    EXPECT_TRUE(Valor("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 112").isNull());
    EXPECT_EQ(Valor("SELECT NUMERO_BOLETO FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1").toInt(), 500);
    EXPECT_EQ(Pedidos("/api/v1/boletos/lote").size(), 2u);
}

// On the NF-e tab the set is the receivables of the note shown.
TEST_F(DocumentosBoletos, OnTheNoteTabTheSetIsTheNotesTitles) {
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PA'");
    conexao->commit();
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        ui::testing::UserClick(*t.btnDocumentos);
        return ui::mrOk;
    });
    tela = std::make_unique<TF_eDoc>(nullptr);
    tela->TempoLimiteManagerMs = 2000;
    tela->gerenciarNFe(12);
    const auto inclusoes = Pedidos("/api/v1/boletos/lote");
    ASSERT_EQ(inclusoes.size(), 1u);
    EXPECT_NE(inclusoes[0].corpo.find("\"TituloNumeroDocumento\":\"12-1\""), std::string::npos);
}

// ---------------------------------------------------------------- "Documentos"

TEST_F(DocumentosBoletos, DocumentsPrintTheSlipsOfTheSelectedNotes) {
    NoRomaneio({11, 12}, [&](TF_eDoc& t) {
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Documentos.png")));
        ui::testing::UserClick(*t.btnDocumentos);
        EXPECT_TRUE(t.btnDocumentos->Enabled());
        EXPECT_TRUE(t.btnEnvia->Enabled());
    });
    const auto& g = TF_eDocImpressaoBoleto::GeracoesRegistradas();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].operacao, opVisualizar);
    EXPECT_TRUE(g[0].enviar);
    EXPECT_FALSE(g[0].somenteLinhaDigitavel);
    EXPECT_FALSE(g[0].apenasSeNaoExistir);
    EXPECT_EQ(g[0].notasNFe, (QList<double>{11, 12}));
    EXPECT_EQ(g[0].notas, (QList<double>{11, 12}));
    for (int chave : {7, 8, 9}) EXPECT_EQ(ChaveCount(chave), 0) << "chave " << chave;
}

TEST_F(DocumentosBoletos, AnUnknownBillLayoutStopsBeforeAnythingPrints) {
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO = 'CA' WHERE ID_ESPECIE_COBRANCA = 5");
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = 'ex_impressao_duplicata_outra'");
    conexao->commit();
    int previas = 0;
    dialogs.OnEveryModal("TF_Preview", [&](ui::Form&) {
        ++previas;
        return ui::mrOk;
    });
    NoRomaneio({11}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnDocumentos); });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Layout de Duplicata (EX_IMPRESSAO_DUPLICATA_OUTRA) não homologado para o eDoc! "
                                           "Verifique os parametros de configuração do sistema."});
    EXPECT_EQ(previas, 0);
    EXPECT_TRUE(ImpressoesDuplicataEDoc().empty());
    EXPECT_TRUE(TF_eDocImpressaoBoleto::GeracoesRegistradas().empty());
}

// "PADRAO" previews the slip form's bills; a customer layout receives the screen and reads its bill
// query; an accepted name that is not exported is an error, and the click goes on.
TEST_F(DocumentosBoletos, BillLayoutsPrintTheBillsOfTheCarteiraNotes) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 6 WHERE SEQUENCIAL_PEDIDO = 11");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 6 WHERE SEQUENCIAL_TITULO_RECEBER = 111");
    // Every receivable of the selection is checked for slips, the bill's too.
    Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (6, 10)");
    conexao->commit();
    QStringList textos;
    dialogs.OnEveryModal("TF_Preview", [&](ui::Form& f) {
        const report::Document d = static_cast<TF_Preview&>(f).Viewer()->GetReport()->Generate();
        for (int p = 0; p < d.PageCount(); ++p) textos << d.PageTexts(p);
        return ui::mrOk;
    });

    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = 'padrao'");
    conexao->commit();
    NoRomaneio({11, 12}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnDocumentos); });
    EXPECT_TRUE(textos.contains("DUPLICATA"));
    EXPECT_TRUE(textos.contains("11-1"));
    EXPECT_FALSE(textos.contains("12-1"));
    // The slips still go for the other note.
    ASSERT_EQ(TF_eDocImpressaoBoleto::GeracoesRegistradas().size(), 1u);
    EXPECT_EQ(TF_eDocImpressaoBoleto::GeracoesRegistradas()[0].notas, QList<double>{12});

    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = 'EX_EDOC_IMPRESSAO_DUPLICATA_DRAMOR'");
    conexao->commit();
    NoRomaneio({11, 12}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnDocumentos);
        ASSERT_EQ(ImpressoesDuplicataEDoc().size(), 1u);
        EXPECT_EQ(ImpressoesDuplicataEDoc()[0].sql, t.Q_Impressao_Duplicata.SQL().Text());
    });
    EXPECT_EQ(ImpressoesDuplicataEDoc()[0].notas, QList<double>{11});

    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = 'EX_IMPRESSAO_DUPLICATA_DRAMOR'");
    conexao->commit();
    NoRomaneio({11, 12}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnDocumentos); });
    const ui::DialogCall* erro = dialogs.LastMessage();
    ASSERT_NE(erro, nullptr);
    EXPECT_EQ(erro->text, "Não foi possível executar a impressão da(s) duplicata(s)!");
    EXPECT_EQ(erro->type, ui::mtError);
    EXPECT_EQ(TF_eDocImpressaoBoleto::GeracoesRegistradas().size(), 3u);
}

struct CasoSelecao {
    const char* nome;
    const char* situacao;
    int formaEmissao;
    bool imprime;
};

class SelecaoDocumentos : public DocumentosBoletos, public ::testing::WithParamInterface<CasoSelecao> {};

// Only authorised notes, or notes typed or in processing that went out in contingency, print.
TEST_P(SelecaoDocumentos, OnlyAuthorisedOrContingencyNotesPrint) {
    const CasoSelecao& c = GetParam();
    NotaComTitulo(13, c.situacao, 5, c.formaEmissao);
    NoRomaneio({11, 13}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnDocumentos); });
    EXPECT_EQ(TF_eDocImpressaoBoleto::GeracoesRegistradas().size(), c.imprime ? 1u : 0u);
    if (!c.imprime) {
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{"Não é permitido a impressão dos Documentos da(s) nota(s) 13 pois somente é permitido a "
                              "impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! "});
    }
    // The click's own lists are empty at the end (key 9 also lists the slip set the type was read from).
    for (int chave : {7, 8}) EXPECT_EQ(ChaveCount(chave), 0) << "chave " << chave;
}

INSTANTIATE_TEST_SUITE_P(Casos, SelecaoDocumentos,
                         ::testing::Values(CasoSelecao{"DigitadaNormal", "D", 1, false},
                                           CasoSelecao{"DigitadaContingencia", "D", 2, true},
                                           CasoSelecao{"ProcessandoFSDA", "P", 5, true},
                                           CasoSelecao{"ProcessandoNormal", "P", 1, false},
                                           CasoSelecao{"Cancelada", "C", 1, false},
                                           CasoSelecao{"Denegada", "G", 1, false}),
                         [](const ::testing::TestParamInfo<CasoSelecao>& i) { return std::string(i.param.nome); });

TEST_F(DocumentosBoletos, NoNoteSelectedAsksForOne) {
    NoRomaneio({}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnDocumentos); });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Selecione uma nota para prosseguir! "});
    EXPECT_TRUE(TF_eDocImpressaoBoleto::GeracoesRegistradas().empty());
}

// Settled titles give their warning; the voucher, the pending-stub report and the pallet voucher still
// print.
TEST_F(DocumentosBoletos, SettledTitlesWarnAndTheOtherDocumentsStillPrint) {
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('05/03/2026', 'DD/MM/YYYY')");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPCAO_DEVOLUCAO) "
        "VALUES (40, 11, 'C')");
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, VALOR_TOTAL, "
        "ID_BOLETIM_OCORRENCIA_DEV, VOUCHER_UTILIZADO) VALUES (700, 1, 4455, '1', 321.5, 40, 0)");
    Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_CANHOTO_PENDENTE_FAT, CANHOTO_PENDENTE_DIAS) VALUES (1, 1, 5)");
    Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_CANHOTO (SEQUENCIAL_NOTA_SAIDA) VALUES (12)");
    Sql("INSERT INTO VELDA_VEN.VALE_PALLET (ID_NOTA_FISCAL, NOME_CLIENTE, NOME_TRANSPORTADORA, QUANTIDADE_PALLET) "
        "VALUES (11, 'SUPERMERCADO BOA COMPRA LTDA', 'TRANSPORTES RAPIDO LTDA', 12)");
    conexao->commit();
    QStringList relatorios;
    QStringList textos;
    dialogs.OnEveryModal("TF_Preview", [&](ui::Form& f) {
        report::Report* r = static_cast<TF_Preview&>(f).Viewer()->GetReport();
        relatorios << r->Name;
        const report::Document d = r->Generate();
        for (int p = 0; p < d.PageCount(); ++p) textos << d.PageTexts(p);
        return ui::mrOk;
    });
    NoRomaneio({11}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnDocumentos); });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                                           "direto no programa de Títulos a Receber."});
    EXPECT_TRUE(TF_eDocImpressaoBoleto::GeracoesRegistradas().empty());
    EXPECT_EQ(relatorios, (QStringList{"ppVoucher", "ppRelatorio", "ValePallet"}));
    EXPECT_TRUE(textos.contains("4455"));
    // Note 11's stub is pending since 01/03 (9 days); note 12's came back.
    EXPECT_TRUE(textos.contains("Notas com Canhoto Pendente"));
    EXPECT_EQ(textos.count("12"), 4);  // the pallets of the four voucher copies, no line of note 12
}

TEST_F(DocumentosBoletos, ARemittanceTypeOfNoRoutePrintsNothing) {
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'XX'");
    conexao->commit();
    int previas = 0;
    dialogs.OnEveryModal("TF_Preview", [&](ui::Form&) {
        ++previas;
        return ui::mrOk;
    });
    NoRomaneio({11}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnDocumentos); });
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(previas, 0);
    EXPECT_TRUE(TF_eDocImpressaoBoleto::GeracoesRegistradas().empty());
    EXPECT_FALSE(ServicoChamado());
}

// ---------------------------------------------------------------- "Certificados"

TEST_F(DocumentosBoletos, TheCertificateFormOpensOncePerSelectedNote) {
    QStringList titulos;
    QStringList notas;  // the note record of each screen: key, number, company, name, city
    dialogs.OnEveryModal("TF_Rel_Nota_Avulsa_Certificado_Inspecao", [&](ui::Form& f) {
        titulos << f.Caption();
        const NotaCertificado n = static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(f).Nota();
        notas << QStringLiteral("%1/%2/%3/%4/%5").arg(n.sequencial).arg(n.numero).arg(n.empresa).arg(n.nomeEmpresa, n.cidade);
        return ui::mrOk;
    });
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 5012 WHERE ID_NOTA_FISCAL = 12");
    NoRomaneio({11, 12}, [&](TF_eDoc& t) { t.BtnCertificadosClick(*t.BtnCertificados); });
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(notas, (QStringList{"11/11/1/FRIGORIFICO TESTE/CAMPO GRANDE - MS",
                                  "12/5012/1/FRIGORIFICO TESTE/CAMPO GRANDE - MS"}));
    EXPECT_EQ(titulos, (QStringList{"Parâmetros de Impressão do Certificado / Guia",
                                    "Parâmetros de Impressão do Certificado / Guia"}));
}

TEST_F(DocumentosBoletos, CertificatesOfATypedNormalNoteAreRefused) {
    NotaComTitulo(13, "D", 5);
    NoRomaneio({13}, [&](TF_eDoc& t) { EXPECT_THROW(t.BtnCertificadosClick(*t.BtnCertificados), rtl::EAbort); });
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Não é permitido a impressão dos Documentos da(s) nota(s) 13 pois somente é permitido a "
                          "impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! "});
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
}
