// The EPEC control of the manager screen: the alert counting the company's EPEC notes still waiting for
// the authority and its timer, and the list "Documentos em Contingência EPEC não Autorizados" that
// resolves them (their NF-e data rebuilt first on "Resolver").

#include <QDir>

#include "edoc/dialogs/U_eDocContingenciaEPEC.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/ui/RichEdit.h"

class ContingenciaEPEC : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, 'OUTRA EMPRESA', "
            "'99.888.777/0001-66', 'MS')");
        Sql("UPDATE VELDA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
        Sql("INSERT INTO VELDA_NFE.SITUACAO_DOCUMENTO (SITUACAO, DESCRICAO) VALUES ('R', 'Rejeitada')");
        conexao->commit();
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
    }

    // An EPEC note (emission form 4) of a company, its key of that model, known to the manager as authorised.
    void NotaEPEC(int id, const QString& situacao, int empresa = 1, const QString& modelo = "55") {
        const QString chave = Chave(modelo, "4", QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0')));
        Nota(id, situacao, chave, 100 + id);
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, CODIGO_EMPRESA = %1, ORIGEM = 'F', "
                           "SEQUENCIAL_NOTA = %2 WHERE ID_NOTA_FISCAL = %2")
                .arg(empresa)
                .arg(id));
        conexao->commit();
        EdocManagerServer::Documento d;
        d.campos = {{"chave", chave}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"xmotivo", "Autorizado o uso da NF-e"},
                    {"nnf", QString::number(100 + id)}, {"serie", "1"}, {"nprotenvio", "15026000000000" + QString::number(id)},
                    {"dtautorizacao", "10/03/2026 09:45:00"}, {"xml", "<nfeProc/>"}};
        manager.AdicionaDocumento("nfe", d);
    }

    // The NF-e screen of note `id`; the handler runs while it shows.
    void NaTela(double id, const std::function<void(TF_eDoc&)>& acao) {
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarNFe(id);
        EXPECT_TRUE(mostrada);
    }

    std::unique_ptr<TF_eDoc> tela;
};

// The alert counts the company's EPEC notes in processing whose key is an NF-e's; the timer refreshes it at
// the company's interval.
TEST_F(ContingenciaEPEC, TheAlertCountsTheCompanysEPECNotesAtTheCompanysInterval) {
    NotaEPEC(1, "P");
    NotaEPEC(2, "P");
    NotaEPEC(3, "P");
    NotaEPEC(4, "P", 2);          // another company's
    NotaEPEC(5, "P", 1, "65");    // a coupon's key
    NotaEPEC(6, "A");             // authorised already
    NaTela(1, [&](TF_eDoc& t) {
        EXPECT_EQ(t.lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 3 (Transmitir)");
        EXPECT_TRUE(t.pnlAlerta->Visible());
        EXPECT_TRUE(t.TimerStandBy->Enabled());
        EXPECT_EQ(t.TimerStandBy->Interval(), 300000);
        // Two of them authorised meanwhile: the next tick recounts.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (2, 3)");
        conexao->commit();
        t.TimerStandBy->Tick();
        EXPECT_EQ(t.lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 1 (Transmitir)");
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1");
        conexao->commit();
        t.TimerStandBy->Tick();
        EXPECT_FALSE(t.pnlAlerta->Visible());
    });
}

TEST_F(ContingenciaEPEC, WithoutAnIntervalTheControlWarns) {
    Sql("UPDATE VELDA_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 0");
    conexao->commit();
    NotaEPEC(1, "P");
    auto t = TelaConectada();
    EXPECT_THROW(t->HabilitarControleContingenciaEPEC(true), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Intervalo para o Controle de Contingência EPEC não configurado nos Parametros "
                                           "da NFe. Por favor Verique!"});
    EXPECT_FALSE(t->TimerStandBy->Enabled());
}

// The list holds the company's EPEC notes only (another company's stays out); "Transmitir" resolves the
// ticked ones at the manager, the counter following the run up to the list's size.
TEST_F(ContingenciaEPEC, TransmittingResolvesTheTickedNotesOfTheCompany) {
    for (int id : {1, 2, 3, 4}) NotaEPEC(id, "P");
    NotaEPEC(5, "P", 2);
    QString contador, ultimaLinha;
    int listadas = -1;
    dialogs.OnModal("TF_eDocContingenciaEPEC", [&](ui::Form& f) {
        auto& e = static_cast<TF_eDocContingenciaEPEC&>(f);
        listadas = e.Q_Nota.RecordCount();
        EXPECT_EQ(e.lblTransmQTD->Caption(), "0 / 4");
        EXPECT_EQ(e.lblErrosQTD->Caption(), "4");
        EXPECT_TRUE(e.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDocContingenciaEPEC.png")));
        ui::testing::UserClick(*e.B_Grava);
        contador = e.lblTransmQTD->Caption();
        ultimaLinha = e.RichProgresso->Lines().List().value(e.RichProgresso->Lines().Count() - 1);
        return ui::mrOk;
    });
    NaTela(1, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnContingencia); });
    EXPECT_EQ(listadas, 4);
    EXPECT_EQ(contador, "4 / 4");
    EXPECT_EQ(ultimaLinha, "Processo Concluído");
    for (int id : {1, 2, 3, 4}) EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "A") << id;
    EXPECT_EQ(CampoNota(5, "SITUACAO").toString(), "P");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.GERACAO_NFE_CHAMADA").toInt(), 0);
}

// "Resolver" first rebuilds each ticked note's NF-e data and its items' from the outgoing note.
TEST_F(ContingenciaEPEC, ResolvingRebuildsTheNotesNFeDataFirst) {
    NotaEPEC(1, "P");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA) VALUES (71, 1)");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA) VALUES (72, 1)");
    conexao->commit();
    dialogs.OnModal("TF_eDocContingenciaEPEC", [&](ui::Form& f) {
        ui::testing::UserClick(*static_cast<TF_eDocContingenciaEPEC&>(f).b_Resolver);
        return ui::mrOk;
    });
    NaTela(1, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnContingencia); });
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT ROTINA || ' ' || ID || ' ' || ORIGEM CHAMADA FROM VELDA_NFE.GERACAO_NFE_CHAMADA "
                               "ORDER BY ROWID"));
    Q.Open();
    QStringList chamadas;
    for (; !Q.Eof(); Q.Next()) chamadas << Q.FieldByName("CHAMADA")->AsString();
    EXPECT_EQ(chamadas, (QStringList{"GERAR_NFE 1 F", "GERAR_ITEM_NFE 71 F", "GERAR_ITEM_NFE 72 F"}));
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
}

// The items rebuilt come from the source document of the note's origin: the cattle note's items by species
// ('FEA'), by description ('FEM') or both ('FE'), a customer return's items ('DS') and the items of a cattle
// note returned to its supplier ('DE').
TEST_F(ContingenciaEPEC, ResolvingRebuildsTheItemsOfTheNotesSourceDocumentByOrigin) {
    Sql("INSERT INTO VELDA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (81, 1)");
    Sql("INSERT INTO VELDA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (82, 1)");
    Sql("INSERT INTO VELDA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (89, 2)");
    Sql("INSERT INTO VELDA_PEC.ITEM_DESCRICAO_NOTA (ID_ITEM_DESCRICAO_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (91, 1)");
    Sql("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA) VALUES (5, 1)");
    Sql("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE) VALUES (51, 5)");
    Sql("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE) VALUES (52, 5)");
    Sql("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA) VALUES (61, 51)");
    Sql("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA) VALUES (62, 52)");
    Sql("INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (7, 1)");
    Sql("INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (71, 7, 30)");
    Sql("INSERT INTO VELDA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO) VALUES (41, 71)");
    Sql("INSERT INTO VELDA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO) VALUES (42, 71)");
    conexao->commit();
    struct Caso {
        const char* origem;
        QStringList chamadas;
    } casos[] = {
        {"FEA", {"GERAR_NFE 1 FEA", "GERAR_ITEM_NFE 81 FEA", "GERAR_ITEM_NFE 82 FEA"}},
        {"FEM", {"GERAR_NFE 1 FEM", "GERAR_ITEM_NFE 91 FEM"}},
        {"FE", {"GERAR_NFE 1 FE", "GERAR_ITEM_NFE 81 FE", "GERAR_ITEM_NFE 82 FE", "GERAR_ITEM_NFE 91 FE"}},
        {"DS", {"GERAR_NFE 1 DS", "GERAR_ITEM_NFE 61 DS", "GERAR_ITEM_NFE 62 DS"}},
        {"DE", {"GERAR_NFE 1 DE", "GERAR_ITEM_NFE 41 DE", "GERAR_ITEM_NFE 42 DE"}},
    };
    NotaEPEC(1, "P");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem);
        Sql("DELETE FROM VELDA_NFE.GERACAO_NFE_CHAMADA");
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P', ORIGEM = '%1' WHERE ID_NOTA_FISCAL = 1")
                .arg(c.origem));
        conexao->commit();
        dialogs.OnModal("TF_eDocContingenciaEPEC", [&](ui::Form& f) {
            ui::testing::UserClick(*static_cast<TF_eDocContingenciaEPEC&>(f).b_Resolver);
            return ui::mrOk;
        });
        NaTela(1, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnContingencia); });
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT ROTINA || ' ' || ID || ' ' || ORIGEM CHAMADA FROM VELDA_NFE.GERACAO_NFE_CHAMADA "
                                   "ORDER BY ROWID"));
        Q.Open();
        QStringList chamadas;
        for (; !Q.Eof(); Q.Next()) chamadas << Q.FieldByName("CHAMADA")->AsString();
        EXPECT_EQ(chamadas, c.chamadas);
    }
}

TEST_F(ContingenciaEPEC, OutsideTheNormalModeTheListDoesNotOpen) {
    NotaEPEC(1, "P");
    NaTela(1, [&](TF_eDoc& t) {
        t.comboModo->SetItemIndex(1);
        ui::testing::UserClick(*t.btnContingencia);
    });
    EXPECT_TRUE(dialogs.Texts().contains("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por "
                                         "Favor Verifique"))
        << dialogs.Texts().join('\n').toStdString();
}

// The selection buttons change the rows the grid shows; a ticked rejected note is refused by the resolve's
// check, and nothing is resolved.
TEST_F(ContingenciaEPEC, TheSelectionButtonsAndARejectedNoteTicked) {
    NotaEPEC(1, "P");
    NotaEPEC(2, "R");
    NotaEPEC(3, "P");
    QList<int> marcadas;
    auto leMarcadas = [&](TF_eDocContingenciaEPEC& e) {
        marcadas.clear();
        for (e.Q_Nota.First(); !e.Q_Nota.Eof(); e.Q_Nota.Next())
            if (e.Q_Nota.FieldByName("SEL")->AsInteger() == 1) marcadas << e.Q_Nota.FieldByName("ID_NOTA_FISCAL")->AsInteger();
        return marcadas;
    };
    dialogs.OnModal("TF_eDocContingenciaEPEC", [&](ui::Form& f) {
        auto& e = static_cast<TF_eDocContingenciaEPEC&>(f);
        EXPECT_EQ(leMarcadas(e), (QList<int>{1, 2, 3}));  // P and R start ticked
        ui::testing::UserClick(*e.b_DesmarcarTodos);
        EXPECT_TRUE(leMarcadas(e).isEmpty());
        ui::testing::UserClick(*e.b_InverterSelecao);
        EXPECT_EQ(leMarcadas(e), (QList<int>{1, 2, 3}));
        dialogs.ClearCalls();
        ui::testing::UserClick(*e.B_Grava);
        return ui::mrOk;
    });
    NaTela(1, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnContingencia); });
    EXPECT_TRUE(dialogs.Texts().contains("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão "
                                         "enviar caso tenha NFe em Digitação."))
        << dialogs.Texts().join('\n').toStdString();
    for (int id : {1, 3}) EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "P") << id;
}

// Control on without an interval: the manager screen warns as it shows and its opening stops there, the
// timer off.
TEST_F(ContingenciaEPEC, WithoutAnIntervalTheScreenWarnsAsItShows) {
    Sql("UPDATE VELDA_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 0");
    conexao->commit();
    NotaEPEC(1, "P");
    tela = std::make_unique<TF_eDoc>(nullptr);
    tela->TempoLimiteManagerMs = 2000;
    EXPECT_THROW(tela->gerenciarNFe(1), rtl::EAbort);
    EXPECT_FALSE(tela->TimerStandBy->Enabled());
    EXPECT_EQ(dialogs.Texts(), QStringList{"Intervalo para o Controle de Contingência EPEC não configurado nos Parametros "
                                           "da NFe. Por favor Verique!"});
}
