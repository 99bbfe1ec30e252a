// The CT-e and trip tabs of the e-Doc manager: what each entry point lists, the ticks and the buttons
// that follow the last ticked kind, undoing a trip CT-e's invoicing and the CT-e e-mail on the tab.

#include <QDir>

#include "edoc/tests/CTeTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"

class AbaCTe : public CTeTeste {
  protected:
    // Trip 70 of the company's own carrier (entity 60) with two orders: order 700 is CT-e 1's own, order
    // 701 names CT-e 3; CT-e 2 claims order 700 but was issued by another carrier.
    void Viagem() {
        CTe(1, 5, "3.00");
        CTe(2, 6, "3.00");
        CTe(3, 7, "3.00");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (63, 'OUTRA TRANSPORTADORA', "
            "'44555666000177')");
        Sql("UPDATE VELDA_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = 700 WHERE ID_CTE IN (1, 2)");
        Sql("UPDATE VELDA_FIS.CTE SET ID_EMITENTE = 63 WHERE ID_CTE = 2");
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (70, 60)");
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM_PEDIDO) "
            "VALUES (70, 1, 700)");
        Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM_PEDIDO, ID_CTE) "
            "VALUES (70, 2, 701, 3)");
        conexao->commit();
    }

    void NaAbaViagem(const std::function<void(TF_eDoc&)>& acao) { NaAbaCTe({70}, acao, true); }

    // Trip 70 carries the sale notes of loading list 900: note 12 (in processing) on order 700, note 13
    // (authorised) on order 701. Loading list 901 has a note of its own and no trip.
    void RomaneioComViagem() {
        Viagem();
        Sql("UPDATE VELDA_NFE.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
        for (int romaneio : {900, 901})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (%1, 1)")
                    .arg(romaneio));
        const struct {
            int id;
            const char* situacao;
            int romaneio;
        } notas[] = {{1, "P", 900}, {2, "A", 900}, {3, "A", 901}};
        for (const auto& n : notas) {
            Nota(n.id, QString::fromLatin1(n.situacao), ChaveNFe(11 + n.id), 11 + n.id);
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %2, %1, %3)")
                    .arg(n.id)
                    .arg(11 + n.id)
                    .arg(n.romaneio));
        }
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
        conexao->commit();
    }

    // The loading lists opened by the invoicing's entry point; the handler runs while the screen shows.
    void NoRomaneio(const QList<int>& romaneios, const std::function<void(TF_eDoc&)>& acao) {
        MostraRomaneios(tela, romaneios, acao);
    }

    static QList<int> Listados(data::Query& Q) {
        QList<int> ids;
        for (Q.First(); !Q.Eof(); Q.Next()) ids << Q.FieldByName("ID_CTE")->AsInteger();
        return ids;
    }
};

TEST_F(AbaCTe, WithoutCTeEachEntryPointWarnsAndTheScreenIsNotShown) {
    struct Caso {
        bool viagem;
        const char* aviso;
    } casos[] = {{false, "Nenhum documento eletrônico (Próprio) a ser gerenciado"},
                 {true, "Nenhum documento eletrônico a ser gerenciado"}};
    for (const Caso& c : casos) {
        dialogs.ClearCalls();
        LimpaClausulaIn(14);
        LimpaClausulaIn(15);
        conexao->commit();
        // No modal form is scripted: showing the screen would fail the test.
        TF_eDoc t(nullptr);
        c.viagem ? t.gerenciarViagem() : t.gerenciarCTe();
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.aviso)});
    }
}

TEST_F(AbaCTe, TypedAndProcessingCTeStartTickedUnlessTheirCategoryIsManual) {
    CTe(1, 5, "3.00");
    CTe(2, 6, "3.00");
    CTe(3, 7, "3.00");
    CTe(4, 8, "3.00");
    Sql("INSERT INTO VELDA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) VALUES (9, 'MANUAL', 1)");
    Sql("UPDATE VELDA_FIS.CTE SET ID_CATEGORIA_CTE = 9 WHERE ID_CTE = 2");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 4");
    conexao->commit();
    NaAbaCTe({1, 2, 3, 4}, [&](TF_eDoc& t) {
        EXPECT_TRUE(t.TabSheetCTe->TabVisible());
        EXPECT_FALSE(t.TabSheetViagem->TabVisible());
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DACTE");
        QMap<int, int> marcas;
        for (t.Q_Cte.First(); !t.Q_Cte.Eof(); t.Q_Cte.Next())
            marcas[t.Q_Cte.FieldByName("ID_CTE")->AsInteger()] = t.Q_Cte.FieldByName("SEL")->AsInteger();
        EXPECT_EQ(marcas, (QMap<int, int>{{1, 1}, {2, 0}, {3, 1}, {4, 0}}));
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_CTe.png")));
    });
}

TEST_F(AbaCTe, TheLastTickedKindDecidesTheButtons) {
    CTe(1, 5, "3.00");
    CTe(2, 6, "3.00");
    Sql("UPDATE VELDA_FIS.CTE SET ESPECIE = 'CT' WHERE ID_CTE = 2");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        Marca(t, 1, 0);
        Marca(t, 0, 1);
        EXPECT_TRUE(t.btnEnvia->Enabled());
        EXPECT_TRUE(t.btnExporta->Enabled());
        // A paper bill of lading ticked after the CT-e: only printing.
        Marca(t, 1, 1);
        for (ui::SpeedButton* b : {t.btnImprime, t.btnPreview}) EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        for (ui::SpeedButton* b : {t.btnEnvia, t.btnResolve, t.btnCancela, t.btnEncerra, t.btnReenvia, t.btnExporta,
                                   t.btnInutiliza, t.btnDocumentos, t.BtnCertificados})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        // Nothing ticked: nothing enabled.
        Marca(t, 0, 0);
        Marca(t, 1, 0);
        EXPECT_FALSE(t.btnImprime->Enabled());
        EXPECT_FALSE(t.btnEnvia->Enabled());
    });
}

TEST_F(AbaCTe, TheTripTabListsTheTripsCTeOfItsOwnCarrierOnly) {
    Viagem();
    NaAbaViagem([&](TF_eDoc& t) {
        EXPECT_TRUE(t.TabSheetViagem->TabVisible());
        EXPECT_FALSE(t.TabSheetCTe->TabVisible());
        EXPECT_EQ(Listados(t.Q_Viagem), (QList<int>{1, 3}));
        EXPECT_TRUE(t.cteAtivo());
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Viagem.png")));
    });
}

TEST_F(AbaCTe, UndoingTheInvoicingOfTripCTeRemovesTheirOrderLinks) {
    Viagem();
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME) VALUES (1, 'FATURISTA')");
    conexao->commit();
    NaAbaViagem([&](TF_eDoc& t) {
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnDesfazerFaturamentoCTe);
        EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?",
                                                "Processamento Concluído!"}));
        EXPECT_TRUE(Listados(t.Q_Viagem).isEmpty());
    });
    EXPECT_TRUE(CampoCTe(1, "ID_CTE_VIAGEM_PEDIDO").isNull());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 3").toInt(), 0);
    // Each undo commits on its own.
    conexao->rollback();
    EXPECT_TRUE(CampoCTe(1, "ID_CTE_VIAGEM_PEDIDO").isNull());
}

TEST_F(AbaCTe, TheCTeEmailOfTheTabGoesToTheTakersAddressesOrLogsThatItHasNone) {
    CTe(1, 5, "3.00");
    CTe(2, 6, "3.00");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE IN (1, 2)");
    Sql("UPDATE VELDA_FIS.CTE SET TOMADOR_PAPEL = 5 WHERE ID_CTE = 2");
    conexao->commit();
    NaAbaCTe({1, 2}, [&](TF_eDoc& t) {
        Marca(t, 0, 1);
        Marca(t, 1, 1);
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnReenvia);
        const auto emails = Pedidos("/ManagerAPIWeb/cte/email");
        ASSERT_EQ(emails.size(), 2u);
        EXPECT_EQ(QString::fromStdString(emails[0].Campo("EmailDestinatario")), "fiscal@remetente.example");
        EXPECT_EQ(QString::fromStdString(emails[1].Campo("EmailDestinatario")), "frete@remetente.example");
        EXPECT_EQ(QString::fromStdString(emails[0].Campo("ChaveNota")), ChaveCTe(5));
        const QStringList log = Log(t);
        EXPECT_TRUE(log.contains("Não existe email cadastrado para destinatário: , cte :6")) << log.join('\n').toStdString();
        EXPECT_FALSE(log.join('\n').contains("Email não enviado"));
    });
}

TEST_F(AbaCTe, TripObservationsOpenOnlyForTypedCTe) {
    Viagem();
    Sql("UPDATE VELDA_FIS.CTE SET OBSERVACOES_GERAIS = 'Carga refrigerada' WHERE ID_CTE = 1");
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3");
    conexao->commit();
    QString texto;
    dialogs.OnModal("TF_eDocObservacao", [&](ui::Form& f) {
        texto = f.findChild<ui::DBMemo*>("DBMemo1")->Text();
        return ui::mrCancel;
    });
    NaAbaViagem([&](TF_eDoc& t) {
        // CT-e 3 is authorised: tick it too and the observations are refused.
        t.cxGridDBTViagem->ViewData.Records(1).SetValues(0, 1);
        ui::testing::UserClick(*t.btnObservacoesViagem);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{"Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"});
        t.cxGridDBTViagem->ViewData.Records(1).SetValues(0, 0);
        ui::testing::UserClick(*t.btnObservacoesViagem);
    });
    EXPECT_EQ(texto, "Carga refrigerada");
}

// A loading list whose sale notes travel on a trip shows the trip's CT-e on the trip tab; they are sent
// only once every note of their trip orders is authorised, and undoing their invoicing goes through the
// loading list's routine.
TEST_F(AbaCTe, ALoadingListShowsItsTripCTeWhichWaitForItsNotesAuthorisation) {
    RomaneioComViagem();
    NoRomaneio({900}, [&](TF_eDoc& t) {
        EXPECT_TRUE(t.TabSheetRomaneio->TabVisible());
        EXPECT_TRUE(t.TabSheetViagem->TabVisible());
        EXPECT_EQ(t.v_id_viagem_romaneio, 70);
        EXPECT_EQ(t.v_sequencial_romaneio_viagem, 900);
        ASSERT_TRUE(ui::testing::UserSelectTab(*t.PageControl1, *t.TabSheetViagem));
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DACTE");
        EXPECT_EQ(Listados(t.Q_Viagem), (QList<int>{1, 3}));
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_RomaneioViagem.png")));

        // CT-e 5 carries note 12, still in processing.
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_TRUE(dialogs.Texts().contains(
            "Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \rCTe 5 - NFe 12"))
            << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());

        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1");
        conexao->commit();
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_FALSE(dialogs.Texts().join('\n').contains("ainda não foram Autorizadas"));
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/envia").size(), 1u);
    });
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoCTe(3, "SITUACAO").toString(), "A");
}

TEST_F(AbaCTe, UndoingFromALoadingListUsesTheLoadingListsRoutine) {
    RomaneioComViagem();
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME) VALUES (1, 'FATURISTA')");
    conexao->commit();
    NoRomaneio({900}, [&](TF_eDoc& t) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*t.PageControl1, *t.TabSheetViagem));
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnDesfazerFaturamentoCTe);
        EXPECT_EQ(dialogs.Texts().last(), "Processamento Concluído!");
    });
    // The loading list's routine unlinks the CT-e whatever their trip (called with trip 0).
    EXPECT_TRUE(CampoCTe(1, "ID_CTE_VIAGEM_PEDIDO").isNull());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 3").toInt(), 0);
}

// Moving the loading-list grid to another loading list looks its trip CT-e up again; moving within the
// same loading list does not.
TEST_F(AbaCTe, TheTripCTeAreLookedUpAgainOnlyWhenTheGridReachesAnotherLoadingList) {
    RomaneioComViagem();
    NoRomaneio({900, 901}, [&](TF_eDoc& t) {
        EXPECT_EQ(Listados(t.Q_Viagem), (QList<int>{1, 3}));
        // CT-e 3 leaves the trip meanwhile.
        Sql("UPDATE VELDA_FIS.CTE_VIAGEM_PEDIDO SET ID_CTE = NULL WHERE ID_CTE = 3");
        conexao->commit();
        struct Passo {
            int linha;
            double romaneio;
            bool comViagem;
            QList<int> listados;
        } passos[] = {{1, 900, true, {1, 3}}, {2, 901, false, {1, 3}}, {0, 900, true, {1}}};
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.linha);
            ASSERT_TRUE(ui::testing::UserClickCell(*t.cxGridRomaneio->Core(), p.linha, 1));
            EXPECT_EQ(t.v_sequencial_romaneio_selecionado, p.romaneio);
            EXPECT_EQ(!t.Q_VerificaFat_NFe_CTe.IsEmpty(), p.comViagem);
            EXPECT_EQ(Listados(t.Q_Viagem), p.listados);
        }
    });
}

// The MDF-e tab of a loading list (its master's manifests for a child list) and of a trip: shown with the
// closed manifests, none ticked; on the trip tab the manifests are read again only when the grid reaches
// another trip.
TEST_F(AbaCTe, ALoadingListOrATripShowsItsManifestsOnTheMDFeTab) {
    RomaneioComViagem();
    CTe(4, 8, "3.00");
    Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (71, 60)");
    Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM_PEDIDO, ID_CTE) "
        "VALUES (71, 3, 702, 4)");
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (902, 1, "
        "900)");
    struct Manifesto {
        int id, numero;
        const char* romaneio;
        const char* viagem;
        const char* fechamento;
    };
    for (const Manifesto& m : {Manifesto{81, 15, "900", "NULL", "F"}, Manifesto{82, 16, "900", "NULL", "A"},
                               Manifesto{83, 17, "NULL", "70", "F"}, Manifesto{84, 18, "NULL", "71", "F"}})
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE, "
                           "SITUACAO_FECHAMENTO, SEQUENCIAL_ROMANEIO, ID_CTE_VIAGEM, EMITENTE_CNPJ) VALUES (%1, 1, %2, 'D', "
                           "'%3', %4, %5, '%6')")
                .arg(m.id)
                .arg(m.numero)
                .arg(QString::fromLatin1(m.fechamento), QString::fromLatin1(m.romaneio), QString::fromLatin1(m.viagem),
                     kCnpj));
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
        "FORMA_EMISSAO) VALUES (9, 1, 'A', 99, '1', 'NFE', 1)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
        "SEQUENCIAL_ROMANEIO) VALUES (9, 1, 99, 9, 902)");
    conexao->commit();
    auto manifestos = [](TF_eDoc& t) {
        QList<int> ids;
        for (t.Q_MDFe.First(); !t.Q_MDFe.Eof(); t.Q_MDFe.Next()) {
            ids << t.Q_MDFe.FieldByName("ID_MDFE")->AsInteger();
            EXPECT_EQ(t.Q_MDFe.FieldByName("SEL")->AsInteger(), 0);
        }
        return ids;
    };
    for (int romaneio : {900, 902}) {
        SCOPED_TRACE(romaneio);
        NoRomaneio({romaneio}, [&](TF_eDoc& t) {
            EXPECT_TRUE(t.TabSheetMDFe->TabVisible());
            EXPECT_EQ(manifestos(t), QList<int>{81});
        });
    }
    NaAbaCTe({70, 71}, [&](TF_eDoc& t) {
        ASSERT_TRUE(t.TabSheetMDFe->TabVisible());
        EXPECT_EQ(manifestos(t), QList<int>{83});
        // CT-e 1 and 3 of trip 70, then CT-e 4 of trip 71.
        ASSERT_EQ(t.cxGridDBTViagem->ViewData.RecordCount(), 3);
        EXPECT_EQ(t.Q_Viagem.FieldByName("ID_CTE")->AsInteger(), 1);
        // A tick on the trip's manifest stays while the grid moves inside the trip.
        t.Q_MDFe.First();
        t.Q_MDFe.Edit();
        t.Q_MDFe.FieldByName("SEL")->SetAsInteger(1);
        t.Q_MDFe.Post();
        ASSERT_TRUE(ui::testing::UserClickCell(*t.cxGridDBTViagem->Core(), 1, 1));
        EXPECT_EQ(t.Q_Viagem.FieldByName("ID_CTE")->AsInteger(), 3);
        EXPECT_EQ(t.Q_MDFe.FieldByName("SEL")->AsInteger(), 1);
        ASSERT_TRUE(ui::testing::UserClickCell(*t.cxGridDBTViagem->Core(), 2, 1));
        EXPECT_EQ(t.Q_Viagem.FieldByName("ID_CTE")->AsInteger(), 4);
        EXPECT_EQ(manifestos(t), QList<int>{84});
    }, true);
}
