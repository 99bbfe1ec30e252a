// What every show of the incoming item screen derives again from the note, its category, the company and
// the item: read-only notes, the IVA country, imported and value-free notes, the note's own discount, the
// list-price boxes, the stock quantity typed by hand, the CIAP parcels, the first focus and the asset tab.

#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

class ItemExibicao : public ItemEntradaDemo {
  protected:
    // A change of the case's setting, committed as the installation would hold it before the screen opens.
    void Executa(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.ExecSQL();
        conexao->commit();
    }
    // The register lists the notes again, so that a note changed in the database shows as changed.
    void Relista() {
        registro->Q_Nota_Entrada.Close();
        registro->Q_Nota_Entrada.Open();
        registro->Q_ConfigVelda.Close();
        registro->Q_ConfigVelda.Open();
    }
    static bool Editavel(ui::Control* c) { return c->Enabled() && !c->ReadOnly(); }
    // Leaves the screen dropping what the show wrote into the row.
    int Sai(TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        if (t.MainTable->State() == data::dsInsert)
            dialogs.Answer(ui::mrNo);
        else
            t.MainTable->Cancel();
        return int(ui::mrCancel);
    }
};

// A note that can no longer change shows every entry read-only and neither "&Novo" nor "&Grava"; the same
// screen then opens an open note's item editable again.
TEST_F(ItemExibicao, ClosedAwaitingCancelledAndDeniedNotesShowReadOnly) {
    const struct {
        const char* situacao;
        bool somenteLeitura;
    } casos[] = {{"F", true}, {"A", false}, {"O", true}, {"C", true}, {"A", false}, {"R", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.situacao);
        Executa(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 28900")
                    .arg(QLatin1String(caso.situacao)));
        Relista();
        bool mostrou = false;
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                mostrou = true;
                EXPECT_EQ(t.B_Grava->Enabled(), !caso.somenteLeitura);
                EXPECT_EQ(t.B_Novo->Enabled(), !caso.somenteLeitura);
                EXPECT_EQ(t.Grava1->Enabled(), !caso.somenteLeitura);
                EXPECT_EQ(t.Novo1->Enabled(), !caso.somenteLeitura);
                EXPECT_EQ(t.DBEdit13->ReadOnly(), caso.somenteLeitura);
                EXPECT_EQ(t.DBEdit3->ReadOnly(), caso.somenteLeitura);
                EXPECT_EQ(t.DBEdit20->ReadOnly(), caso.somenteLeitura);
                EXPECT_EQ(t.cbIcms->Enabled(), !caso.somenteLeitura);
                EXPECT_EQ(t.DBLCBFormatoICMSST->Enabled(), !caso.somenteLeitura);
                EXPECT_EQ(t.SpeedButton12->Enabled(), !caso.somenteLeitura);
                // The "Detalhes" links: locked on a read-only note; on an open one the withholding switch the
                // show re-runs decides.
                const bool retencao =
                    t.MainTable->FieldByName(QStringLiteral("PREV_POSSUI_CONTRIBUICAO"))->AsInteger() == 1;
                EXPECT_EQ(t.lblPrevProcessoPrincipal->Enabled(), !caso.somenteLeitura && retencao);
                EXPECT_EQ(t.lblPrevProcessoAdicional->Enabled(), !caso.somenteLeitura && retencao);
                if (QLatin1String(caso.situacao) == QLatin1String("F"))
                    Renderiza(t, QStringLiteral("incoming_item_exibicao_fechada.png"));
                return Sai(t);
            });
        });
        EXPECT_TRUE(mostrou);
    }
}

// "Tributação" shows for a Brazilian note (55, or 1058 as the country table holds it) or a company of country
// 5860 only.
TEST_F(ItemExibicao, TaxGroupByTheNotesAndTheCompanysCountry) {
    const struct {
        int paisNota;
        int paisEmpresa;
        bool visivel;
    } casos[] = {{55, 1058, true}, {1058, 1058, true}, {1600, 1058, false}, {1600, 5860, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.paisNota);
        Executa(QStringLiteral("UPDATE VELDA_FIS.PAIS SET CODIGO_PAIS = %1 WHERE ID_PAIS = 1").arg(caso.paisNota));
        Executa(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = %1").arg(caso.paisEmpresa));
        Relista();
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_EQ(t.gbTributacao->Visible(), caso.visivel);
                if (caso.paisNota == 55) Renderiza(t, QStringLiteral("incoming_item_exibicao_tributacao.png"));
                return Sai(t);
            });
        });
    }
}

// The company's country decides between the Brazilian tax tabs with the credit boxes and the IVA tab.
TEST_F(ItemExibicao, CountryOfTheCompanyChoosesTheTaxTabs) {
    for (const int pais : {5860, 1058, 5860}) {
        SCOPED_TRACE(pais);
        Executa(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = %1").arg(pais));
        Relista();
        const bool iva = pais == 5860;
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_EQ(t.PageControl4->ActivePage(), iva ? t.tsIVA : t.tsICMS);
                EXPECT_EQ(t.tsIVA->TabVisible(), iva);
                for (ui::TabSheet* aba : {t.tsICMS, t.tsICMSST, t.tsIPI, t.tsPISCOFINS, t.tsISS})
                    EXPECT_EQ(aba->TabVisible(), !iva) << aba->Caption().toStdString();
                for (ui::Control* c : {static_cast<ui::Control*>(t.cbIcms), static_cast<ui::Control*>(t.cbIpi),
                                       static_cast<ui::Control*>(t.cbPis), static_cast<ui::Control*>(t.cbCofins),
                                       static_cast<ui::Control*>(t.DBCheckBox_IcmsSt),
                                       static_cast<ui::Control*>(t.cbxDifAliquota)})
                    EXPECT_EQ(c->Visible(), !iva) << c->Name().toStdString();
                EXPECT_TRUE(t.DBEditValorUnitario->Visible());
                if (iva) {
                    // The group holds the average cost alone.
                    EXPECT_LT(t.gbEstoque->Height(), t.cbIcms->Top() + 100);
                    Renderiza(t, QStringLiteral("incoming_item_exibicao_iva.png"));
                }
                return Sai(t);
            });
        });
    }
}

// An imported open note keeps the code and values panels read-only except the purchase unit, the box
// quantity and the IPI value.
TEST_F(ItemExibicao, ImportedOpenNoteOpensOnlyUnitBoxesAndIpi) {
    Executa(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 28900"));
    Relista();
    NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            for (ui::Control* c : {static_cast<ui::Control*>(t.DBEdit13), static_cast<ui::Control*>(t.DBEdit3),
                                   static_cast<ui::Control*>(t.DBEdit14), static_cast<ui::Control*>(t.DBEdit46),
                                   static_cast<ui::Control*>(t.DBEdit1)})
                EXPECT_FALSE(Editavel(c)) << c->Name().toStdString();
            EXPECT_TRUE(t.DBLookupComboBox1->Enabled());
            EXPECT_FALSE(t.DBEdit19->ReadOnly());
            EXPECT_TRUE(Editavel(t.DBEdit15));
            EXPECT_TRUE(t.B_Grava->Enabled());
            return Sai(t);
        });
    });
}

// A category that moves no stock, on a note without delivered orders or reports: quantities, unit value
// and discounts 0 and locked; a stock-moving category leaves them open with their values.
TEST_F(ItemExibicao, ValueFreeNoteLocksQuantitiesAndValuesAtZero) {
    const struct {
        double nota;
        bool semValores;
    } casos[] = {{28903, true}, {28900, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nota);
        NaNota(caso.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, caso.nota, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                for (ui::Control* c : {static_cast<ui::Control*>(t.DBEdit19), static_cast<ui::Control*>(t.DBEdit13),
                                       static_cast<ui::Control*>(t.DBEdit3), static_cast<ui::Control*>(t.DBEdit12),
                                       static_cast<ui::Control*>(t.DBEdit17)}) {
                    EXPECT_EQ(c->Enabled(), !caso.semValores) << c->Name().toStdString();
                    EXPECT_EQ(c->Color(), caso.semValores ? ui::clMenu : ui::clWindow) << c->Name().toStdString();
                }
                data::Query& i = *t.MainTable;
                EXPECT_DOUBLE_EQ(i.FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->AsFloat(), caso.semValores ? 0 : 1);
                EXPECT_DOUBLE_EQ(i.FieldByName(QStringLiteral("QUANTIDADE_UND"))->AsFloat(), caso.semValores ? 0 : 1);
                EXPECT_DOUBLE_EQ(i.FieldByName(QStringLiteral("VALOR_UNITARIO_ITEM"))->AsFloat(), caso.semValores ? 0 : 1850);
                for (const char* nome : {"QUANTIDADE_CAIXA", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
                    EXPECT_DOUBLE_EQ(i.FieldByName(QLatin1String(nome))->AsFloat(), 0) << nome;
                return Sai(t);
            });
        });
    }
}

// A discount given on the whole note (its edit open and not zero) locks both item discount edits.
TEST_F(ItemExibicao, NoteDiscountLocksTheItemDiscounts) {
    const struct {
        bool editavel;
        double desconto;
        bool travado;
    } casos[] = {{true, 100, true}, {true, 0, false}, {false, 100, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.desconto);
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.DBEdit8->SetEnabled(caso.editavel);
            registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(caso.desconto);
            AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_EQ(t.DBEdit12->Enabled(), !caso.travado);
                EXPECT_EQ(t.DBEdit17->Enabled(), !caso.travado);
                return Sai(t);
            });
        });
    }
}

// The list-price boxes are shown only for categories that ask for a return report, and never open.
TEST_F(ItemExibicao, ListPriceBoxesOnlyForReportCategoriesAndNeverEditable) {
    for (const int boletim : {1, 0}) {
        SCOPED_TRACE(boletim);
        Executa(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = %1"
                               " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28900")
                    .arg(boletim));
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_EQ(t.ckbBaseICMSPauta->Visible(), boletim == 1);
                EXPECT_EQ(t.ckbBaseICMSSTPauta->Visible(), boletim == 1);
                EXPECT_FALSE(t.ckbBaseICMSPauta->Enabled());
                EXPECT_FALSE(t.ckbBaseICMSSTPauta->Enabled());
                return Sai(t);
            });
        });
    }
}

// A new item starts without CIAP parcels; a stored one shows the parcels stored for it, whatever the row held.
TEST_F(ItemExibicao, CiapParcelsComeFromTheStoredItem) {
    NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        NovoItem(d, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            EXPECT_DOUBLE_EQ(t.MainTable->FieldByName(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"))->AsFloat(), 0);
            EXPECT_EQ(t.ActiveControl(), t.DBEdit1);
            return Sai(t);
        });
        // The header's note was posted for the new item: leaving it drops that too.
        dialogs.Answer(ui::mrNo);
        d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28900);
        AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            EXPECT_DOUBLE_EQ(t.MainTable->FieldByName(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"))->AsFloat(), 48);
            return Sai(t);
        });
    });
    // Whether leaving the header asks again depends on what the header kept of the new item.
    dialogs.DiscardAnswers();
}

// With the auxiliary stock quantity and no report line of an order shipped loose, the stock quantity is
// typed: the box quantity goes away and is cleared.
TEST_F(ItemExibicao, AuxiliaryStockQuantityWithoutLooseOrdersIsTyped) {
    Executa(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = 1"
                           " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28900"));
    Executa(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET QUANTIDADE_CAIXA = 3 WHERE SEQUENCIAL_ITEM_ENTRADA = 28900"));
    for (const int auxiliar : {0, 1}) {
        SCOPED_TRACE(auxiliar);
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.vInformarQtdeAuxMovEstoque = auxiliar;
            AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_EQ(t.vCalculaQtdeEstoque, auxiliar == 0);
                EXPECT_EQ(t.DBEdit19->Visible(), auxiliar == 0);
                EXPECT_EQ(t.DBTxtQdtEstoque->Font().Bold(), auxiliar == 0);
                EXPECT_EQ(t.DBTxtQdtEstoque->Color(), auxiliar == 0 ? ui::clBtnFace : ui::clWindow);
                data::Field* caixa = t.MainTable->FieldByName(QStringLiteral("QUANTIDADE_CAIXA"));
                if (auxiliar == 1)
                    EXPECT_TRUE(caixa->IsNull());
                else
                    EXPECT_DOUBLE_EQ(caixa->AsFloat(), 3);
                return Sai(t);
            });
        });
    }
}

// The first focus: the material code for a new item and for an altered one, the purchase quantity when
// purchases by grid keep the material of an altered item.
TEST_F(ItemExibicao, FirstFocusByModeAndGridPurchases) {
    const struct {
        int grade;
        bool novo;
        const char* foco;
    } casos[] = {{0, true, "DBEdit1"}, {0, false, "DBEdit1"}, {1, false, "DBEdit13"}, {1, true, "DBEdit1"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.foco);
        Executa(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET COMPRA_GRADE = %1").arg(caso.grade));
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            auto confere = [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_TRUE(t.ActiveControl());
                if (t.ActiveControl()) { EXPECT_EQ(t.ActiveControl()->Name(), QLatin1String(caso.foco)); }
                EXPECT_EQ(t.DBEdit1->Enabled(), caso.novo || caso.grade == 0);
                return Sai(t);
            };
            if (caso.novo) {
                NovoItem(d, confere);
                dialogs.Answer(ui::mrNo);
            } else
                AlteraItem(d, 28900, confere);
        });
        dialogs.DiscardAnswers();
    }
}

// The asset tab by the category's operation: acquisition with its location by cost object and credit
// pages, return of an existing asset on the first page it keeps, no asset control without the tab.
TEST_F(ItemExibicao, AssetTabByOperationLetter) {
    const struct {
        int controle;
        const char* operacao;
    } casos[] = {{1, "A"}, {1, "R"}, {1, "X"}, {0, "A"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.operacao);
        Executa(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = %1,"
                               " OPERACAO_CONTROLE_PATRIMONIAL = '%2' WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28900")
                    .arg(caso.controle)
                    .arg(QLatin1String(caso.operacao)));
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                const QString op = QLatin1String(caso.operacao);
                EXPECT_EQ(t.TabSheet1->TabVisible(), caso.controle == 1);
                EXPECT_EQ(t.vOperacaoControlePatrimonial, caso.controle == 1 ? op : QString());
                if (caso.controle == 1 && op == QLatin1String("A")) {
                    EXPECT_TRUE(t.DBEdit34->Visible());
                    EXPECT_FALSE(t.DBEdit29->Visible());
                    EXPECT_FALSE(t.DBEdit32->Visible());
                    // One unit bought: the asset may be added to another.
                    EXPECT_TRUE(t.TabSheet7->TabVisible());
                    EXPECT_TRUE(t.TabSheet9->TabVisible());
                    EXPECT_FALSE(t.tsLocalizacaoGeral->TabVisible());
                    EXPECT_FALSE(t.DBEdit23->Enabled());
                    EXPECT_TRUE(t.tsCiap->TabVisible());
                    EXPECT_EQ(t.pcPatrimonio->ActivePage(), t.tsSeriePlaca);
                    EXPECT_EQ(t.pgcLocalizacao->ActivePage(), t.TabSheet9);
                    EXPECT_EQ(t.cbGerarCIAP->Tag(), 1);
                    t.PageControl1->SetActivePage(t.TabSheet1);
                    Renderiza(t, QStringLiteral("incoming_item_exibicao_patrimonio.png"));
                } else if (caso.controle == 1 && op == QLatin1String("R")) {
                    EXPECT_FALSE(t.DBEdit34->Visible());
                    EXPECT_TRUE(t.DBEdit29->Visible());
                    EXPECT_TRUE(t.SpeedButton8->Enabled());
                    EXPECT_TRUE(t.DBEdit21->ReadOnly());
                    EXPECT_TRUE(t.DBEdit32->Visible());
                    EXPECT_FALSE(t.tsDepreciacao->TabVisible());
                    EXPECT_FALSE(t.tsCiap->TabVisible());
                    EXPECT_FALSE(t.tsSeriePlaca->TabVisible());
                    EXPECT_FALSE(t.TabSheet7->TabVisible());
                    EXPECT_TRUE(t.tsLocalizacaoGeral->TabVisible());
                    EXPECT_TRUE(t.DBEdit23->Enabled());
                    EXPECT_TRUE(t.pcPatrimonio->ActivePage()->TabVisible());
                    EXPECT_EQ(t.pcPatrimonio->ActivePage(), t.tsLocalizacao);
                } else if (caso.controle == 1) {
                    // Another letter leaves what the return before it laid out.
                    EXPECT_TRUE(t.DBEdit29->Visible());
                    EXPECT_FALSE(t.tsCiap->TabVisible());
                } else {
                    EXPECT_FALSE(t.TabSheet7->TabVisible());
                    EXPECT_FALSE(t.TabSheet9->TabVisible());
                }
                return Sai(t);
            });
        });
    }
}

// The category's switches and the unified chart decide the lower tabs and the box quantity; a note from a
// physical reception locks the upper panel and lets only the lots' expiry dates change.
TEST_F(ItemExibicao, CategorySwitchesAndReceptionNotes) {
    const struct {
        int objetoCusto, importacao, caixa, plano;
        const char* origem;
    } casos[] = {{1, 1, 1, 1, "M"}, {0, 0, 0, 0, "R"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.origem);
        Executa(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = %1,"
                               " IMPORTACAO = %2, UTILIZA_QUANTIDADE_CAIXA = %3 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28900")
                    .arg(caso.objetoCusto)
                    .arg(caso.importacao)
                    .arg(caso.caixa));
        Executa(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = %1").arg(caso.plano));
        Executa(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET ORIGEM = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 28900")
                    .arg(QLatin1String(caso.origem)));
        Relista();
        const bool recepcao = QLatin1String(caso.origem) == QLatin1String("R");
        NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_EQ(t.TabSheet2->TabVisible(), caso.objetoCusto == 1);
                if (caso.objetoCusto == 1) { EXPECT_EQ(t.PageControl1->ActivePage(), t.TabSheet2); }
                EXPECT_EQ(t.TS_Importacao->TabVisible(), caso.importacao == 1);
                EXPECT_EQ(t.DBEdit19->Visible(), caso.caixa == 1);
                EXPECT_EQ(t.Panel5->Visible(), caso.plano == 1);
                EXPECT_EQ(t.pnlSuperior->Enabled(), !recepcao);
                EXPECT_EQ(t.b_AdicionaLote->Enabled(), !recepcao);
                EXPECT_EQ(t.b_ExcluiLote->Enabled(), !recepcao);
                EXPECT_TRUE(t.b_ModificaLote->Enabled());
                const QString lote = t.Upd_LoteValidade.ModifySQL().Text();
                EXPECT_TRUE(lote.contains(QStringLiteral("DATA_VALIDADE = :DATA_VALIDADE")));
                EXPECT_EQ(lote.contains(QStringLiteral("QUANTIDADE = :QUANTIDADE")), !recepcao);
                return Sai(t);
            });
        });
    }
}

// The demo's open fixed-asset purchase as a clerk opens its item.
TEST_F(ItemExibicao, DemoAssetPurchaseItem) {
    NaNota(28900, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28900, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            EXPECT_EQ(t.DBEdit1->Text(), QStringLiteral("28900"));
            EXPECT_TRUE(t.B_Grava->Enabled());
            EXPECT_EQ(t.PageControl4->ActivePage(), t.tsICMS);
            Renderiza(t, QStringLiteral("incoming_item_exibicao_demo.png"));
            return Sai(t);
        });
    });
}

}  // namespace
