// Stand-alone note detail: what showing a note sets from the parameters and the note, the freight
// modalities, the container tab, the numbering by species and series and the header lookups.

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Container.h"
#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

namespace {

// This fixture adds the freight modalities and container types, and opens either a new or an
// existing note through Abre. The tests look at the detail while it is showing, so their checks
// sit in the lambda given to Abre.
class NotaAvulsaExibicao : public NotaAvulsaTeste {
  protected:
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        // The inserts name no columns, so the values must follow the table's column order, code
        // first and description second.
        for (const auto& [codigo, descricao] :
             {std::pair{0, "Contratação do Frete por conta do Remetente (CIF)"},
              std::pair{1, "Contratação do Frete por conta do Destinatário (FOB)"},
              std::pair{2, "Contratação do Frete por conta de Terceiros"},
              std::pair{3, "Transporte Próprio por conta do Remetente"},
              std::pair{4, "Transporte Próprio por conta do Destinatário"}, std::pair{9, "Sem Ocorrência de Transporte"}})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.MODALIDADE_FRETE_NFE VALUES (%1, '%2')").arg(codigo).arg(QString::fromUtf8(descricao)));
        // The order of the two types matters to the container test, which picks row 1 of the list
        // and expects 45R1 to be stored.
        Sql("INSERT INTO VELDA_FIS.TIPO_CONTAINER VALUES ('22G1', '20 PES DRY')");
        Sql("INSERT INTO VELDA_FIS.TIPO_CONTAINER VALUES ('45R1', '40 PES REEFER')");
        conexao->commit();
        CriaPesquisas();
    }
    // Opens a new note (chave 0) or changes the listed note chave; acao acts on the detail, which is
    // then left without saving.
    void Abre(int chave, const std::function<void(TF_Nota_Avulsa_Detalhe&)>& acao) {
        // An open main form is reused, so filters set by a test, such as listing issued notes,
        // still hold when the note is clicked.
        TF_Nota_Avulsa& t = tela ? *tela : Tela();
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            acao(static_cast<TF_Nota_Avulsa_Detalhe&>(f));
            // Leaves without saving: nothing is left to ask about.
            data::Query& n = F_Nota_Avulsa->Q_Nota_Saida;
            if (n.State() == data::dsEdit || n.State() == data::dsInsert) n.Cancel();
            return ui::mrCancel;
        });
        if (chave == 0) {
            ui::testing::UserClick(*t.B_Novo);
        } else {
            // The row has to be selected before B_Altera, which acts on the current note of the
            // list.
            Clica(chave);
            ui::testing::UserClick(*t.B_Altera);
        }
    }
    QString Campo(const char* nome) { return F_Nota_Avulsa->Q_Nota_Saida.FieldByName(QLatin1String(nome))->AsString(); }
    data::Query& Nota_Saida() { return F_Nota_Avulsa->Q_Nota_Saida; }
};

// ---- Showing a note -----------------------------------------------------------------------------------------

TEST_F(NotaAvulsaExibicao, ControlledOrProductionNumberingLocksTheNumberingEditsNoteByNote) {
    // Each case updates the parameters and opens the same note again. The main form stays open for
    // the whole loop, so the new values must be picked up by the opening of the detail itself.
    struct Caso {
        const char* nome;
        const char* parametros;
        bool travado;
    };
    // Two roads lead to the lock: controlled numbering alone, or NF-e in use with environment 1.
    // Environment 2 leaves the edits free. An update touches only the columns it names, so the
    // second case still has UTILIZA_NFE = 0 from the first and tests controlled numbering by
    // itself.
    const Caso casos[] = {
        {"livre", "CONTROLA_NUMERACAO_NOTA = 0, UTILIZA_NFE = 0", false},
        {"controlada", "CONTROLA_NUMERACAO_NOTA = 1", true},
        {"nfe_producao", "CONTROLA_NUMERACAO_NOTA = 0, UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1", true},
        {"nfe_homologacao", "CONTROLA_NUMERACAO_NOTA = 0, UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 2", false},
        // After a locked note the next one follows its own parameters again.
        {"livre_de_novo", "CONTROLA_NUMERACAO_NOTA = 0, UTILIZA_NFE = 0", false},
    };
    Nota(1, 101, "");
    Tela();
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 1").arg(QString::fromLatin1(c.parametros)));
        conexao->commit();
        Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
            // The list names ui::Control* explicitly because the edits may have different classes,
            // from which no common pointer type would be deduced.
            for (ui::Control* e : std::initializer_list<ui::Control*>{d.DBE_Nota_Saida, d.DBE_Especie, d.DBE_Serie, d.DBE_Chave_Acesso})
                EXPECT_EQ(e->Enabled(), !c.travado) << c.nome << " " << e->Name().toStdString();
            // The access key also shows its lock by colour, button grey when locked and white when
            // free, so the colour has to be restored along with Enabled.
            EXPECT_EQ(d.DBE_Chave_Acesso->Color(), c.travado ? ui::clBtnFace : ui::clWhite) << c.nome;
        });
    }
}

// One note is opened under four settings in turn, and each of the four flags in a case says
// whether its group of controls is shown.
TEST_F(NotaAvulsaExibicao, SealComplementNumberManualPrintAndOrderFieldsFollowTheSettings) {
    Nota(1, 101, "");
    Tela();
    struct Caso {
        const char* nome;
        const char* parametros;
        const char* configuracao;
        bool selo, complemento, manual, pedido;
    };
    // The order of the cases is part of the test. The value 2 keeps the order fields as they were,
    // so the second case needs the first to have shown them and the last needs the third to have
    // hidden them. NULL acts like 0 for the seal, the complement number and the order fields, and
    // the manual-print box shows with METODO_A but not with METODO_B or NULL.
    const Caso casos[] = {
        {"tudo", "UTILIZA_SELO_FISCAL = 1, EXIBIR_PEDIDO_NOTA_AVULSA = 1",
         "VISUALIZA_NUMERO_COMPLEMENTO = 1, CALCULO_FATURAMENTO = 'METODO_A'", true, true, true, true},
        // 2 leaves the order fields as the last opening left them (shown).
        {"pedido_2", "UTILIZA_SELO_FISCAL = 0, EXIBIR_PEDIDO_NOTA_AVULSA = 2",
         "VISUALIZA_NUMERO_COMPLEMENTO = 0, CALCULO_FATURAMENTO = 'METODO_B'", false, false, false, true},
        {"nada", "UTILIZA_SELO_FISCAL = NULL, EXIBIR_PEDIDO_NOTA_AVULSA = NULL",
         "VISUALIZA_NUMERO_COMPLEMENTO = NULL, CALCULO_FATURAMENTO = NULL", false, false, false, false},
        // ... and hidden after an opening that hid them.
        {"pedido_2_depois", "EXIBIR_PEDIDO_NOTA_AVULSA = 2", "CALCULO_FATURAMENTO = NULL", false, false, false, false},
    };
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 1").arg(QString::fromLatin1(c.parametros)));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET %1").arg(QString::fromLatin1(c.configuracao)));
        conexao->commit();
        Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
            EXPECT_EQ(d.DBE_Selo_Fiscal->Visible(), c.selo) << c.nome;
            EXPECT_EQ(d.Label_Selo_Fiscal->Visible(), c.selo) << c.nome;
            EXPECT_EQ(d.DBE_Selo_Fiscal->Enabled(), c.selo) << c.nome;
            // The seal mask is checked only where the seal is shown.
            if (c.selo) {
                EXPECT_EQ(d.DBE_Selo_Fiscal->Mask().Source(), "0000000 0");
            }
            EXPECT_EQ(d.DBE_Numero_Complemento->Visible(), c.complemento) << c.nome;
            EXPECT_EQ(d.Label_Complemento->Visible(), c.complemento) << c.nome;
            // Without the complement number the manual-print box takes its place.
            if (!c.complemento) {
                // The position is compared even though the box itself is hidden in these cases, so
                // placing it does not depend on showing it.
                EXPECT_EQ(d.DBCB_Nota_Manual->Left(), d.Label_Complemento->Left()) << c.nome;
            }
            EXPECT_EQ(d.DBCB_Nota_Manual->Visible(), c.manual) << c.nome;
            for (ui::Control* p : std::initializer_list<ui::Control*>{d.Label_Pedido, d.DBE_Numero_Pedido, d.DBT_Emissao_Pedido, d.SB_Pedido})
                EXPECT_EQ(p->Visible(), c.pedido) << c.nome << " " << p->Name().toStdString();
            // The plate mask and the disabled discount value hold in every case, whatever the
            // settings.
            EXPECT_EQ(d.DBE_Placa_Veiculo->Mask().Source(), "aaa 9a99;0;_");
            EXPECT_FALSE(d.DBE_Desconto_Valor->Enabled());
        });
    }
}

// Five notes combine three situations (open, G and I) with and without category 20, whose NF-e is
// transmitted outside the system.
TEST_F(NotaAvulsaExibicao, TheSituationDecidesCloseOrReopenAndTheCancelButton) {
    Categoria(20, "FORA DO SISTEMA", "NFE_TRANSMITIDA_FORA_SISTEMA = 1");
    Nota(1, 101, "");
    Nota(2, 102, "G");
    Nota(3, 103, "I", "02/03/2026", "SEQUENCIAL_CATEGORIA_PEDIDO = 20");
    Nota(4, 104, "I");
    Nota(5, 105, "", "02/03/2026", "SEQUENCIAL_CATEGORIA_PEDIDO = 20");
    struct Caso {
        int nota;
        const char* botao;
        const char* dica;
        bool cabecalhoEditavel;
        bool cancelaVisivel;
        bool acionavel;  // closing, or reopening a generated note: issued ones are not reopened
    };
    // Only note 3 shows the cancel button, because it is both issued and of category 20. Note 4 is
    // issued without that category and note 5 has the category but is still open, so neither
    // condition is enough alone. The header can be edited only on the open notes 1 and 5.
    const Caso casos[] = {
        {1, "Fec&har", "Efetua o Fechamento da Nota Fiscal", true, false, true},
        {2, "&Reabrir", "Reabri a Nota Fiscal", false, false, true},
        {3, "&Reabrir", "Reabri a Nota Fiscal", false, true, false},
        {4, "&Reabrir", "Reabri a Nota Fiscal", false, false, false},
        {5, "Fec&har", "Efetua o Fechamento da Nota Fiscal", true, false, true},
    };
    TF_Nota_Avulsa& t = Tela();
    // Notes 3 and 4 are issued, and the list has to include them before Abre can click on them,
    // hence the box and a new search.
    t.CkbEmitidas->SetChecked(true);
    ui::testing::UserClick(*t.B_Localiza);
    for (const Caso& c : casos) {
        Abre(c.nota, [&](TF_Nota_Avulsa_Detalhe& d) {
            EXPECT_EQ(d.b_conferir_nota->Caption(), c.botao) << c.nota;
            EXPECT_EQ(d.b_conferir_nota->Hint(), c.dica) << c.nota;
            // The menu item does the same as the button but has its own access key, Fecha&r
            // against Fec&har. The conversion to QString makes this a comparison of text, as two
            // const char pointers would compare addresses.
            EXPECT_EQ(d.Fechar1->Caption(), QString(c.botao) == "Fec&har" ? "Fecha&r" : "&Reabrir") << c.nota;
            // The freight edit stands for the whole header here, through its ReadOnly property.
            EXPECT_EQ(!d.DBE_Frete->ReadOnly(), c.cabecalhoEditavel) << c.nota;
            EXPECT_EQ(d.B_Cancela_Nota->Visible(), c.cancelaVisivel) << c.nota;
            EXPECT_EQ(d.Fechar1->Enabled(), c.acionavel) << c.nota;
            EXPECT_EQ(d.b_conferir_nota->Enabled(), c.acionavel) << c.nota;
        });
    }
}

TEST_F(NotaAvulsaExibicao, TitlesLockTheClientAndItemsLockTheCategory) {
    Nota(1, 101, "");
    Nota(2, 102, "");
    // Note 1 gets a receivable title, tied to it by the relation row, and a service item. Note 2
    // gets neither and shows that the edits are otherwise enabled.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
        "SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) VALUES (501, 1, '101-1', 100, 1, 1)");
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (501, 1)");
    Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1)");
    Tela();
    // Each lock covers the edit and its search button, so that the lookup cannot change a value
    // the edit protects.
    Abre(1, [](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_FALSE(d.DBE_Codigo_Cliente->Enabled());
        EXPECT_FALSE(d.SB_Cliente->Enabled());
        EXPECT_FALSE(d.DBE_Categoria->Enabled());
        EXPECT_FALSE(d.SB_Categoria->Enabled());
    });
    Abre(2, [](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.DBE_Codigo_Cliente->Enabled());
        EXPECT_TRUE(d.SB_Cliente->Enabled());
        EXPECT_TRUE(d.DBE_Categoria->Enabled());
    });
}

TEST_F(NotaAvulsaExibicao, TheReferencedCouponIsTypedOnlyWhileTheNoteIsNotAuthorised) {
    Categoria(21, "CUPOM", "CUPOM_FISCAL_REFERENCIADO = 1");
    // Both notes have the coupon category and differ only in the NF-e record they point to. Note 1
    // points to 9001 in situation A, which locks the coupon, and note 2 to 9002 in situation E,
    // which leaves it open.
    Nota(1, 101, "", "02/03/2026", "SEQUENCIAL_CATEGORIA_PEDIDO = 21, ID_NOTA_FISCAL = 9001");
    Nota(2, 102, "", "02/03/2026", "SEQUENCIAL_CATEGORIA_PEDIDO = 21, ID_NOTA_FISCAL = 9002");
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (9001, 'A')");
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (9002, 'E')");
    Tela();
    for (const auto& [nota, livre] : {std::pair{1, false}, std::pair{2, true}}) {
        // The init captures give the lambda ordinary variables, because C++17 does not let a
        // lambda capture structured bindings directly.
        Abre(nota, [&, livre = livre, nota = nota](TF_Nota_Avulsa_Detalhe& d) {
            // The panel is visible for both notes, since the category alone decides that; the
            // authorisation only decides whether its edits accept typing.
            EXPECT_TRUE(d.Panel_CupomFiscal->Visible());
            for (ui::Control* c : std::initializer_list<ui::Control*>{d.DBE_Codigo_PDV, d.DBE_Numero_Cupom_Fiscal,
                                                                      d.DBE_Data_Emissao_Cupom, d.SB_PDV})
                EXPECT_EQ(c->Enabled(), livre) << nota << " " << c->Name().toStdString();
            EXPECT_EQ(d.DBE_Numero_Cupom_Fiscal->Color(), livre ? ui::clWhite : ui::clSilver) << nota;
        });
    }
}

// ---- Freight modalities -------------------------------------------------------------------------------------

TEST_F(NotaAvulsaExibicao, TheFreightModalitiesFollowTheCompanysXmlVersion) {
    struct Caso {
        const char* versao;  // nullptr: not set, read as 3.10
        QStringList codigos;
    };
    // The lists hold the codes common to all versions. Modalities 0 and 1 come out as C and F,
    // while the others keep their number. Code 5 is left out here and added below for 4.00 alone.
    const Caso casos[] = {
        {"4.00", {"C", "F", "2", "3", "4", "9"}},
        {"3.10", {"C", "F", "2", "3", "4", "9"}},
        {nullptr, {"C", "F", "2", "3", "4", "9"}},
    };
    // A modality only the newer layout knows.
    Sql("INSERT INTO VELDA_FIS.MODALIDADE_FRETE_NFE VALUES (5, 'Modalidade nova')");
    Nota(1, 101, "");
    conexao->commit();
    Tela();
    for (const Caso& c : casos) {
        // The quotes belong to the argument and not to the statement, so that a missing version is
        // written as a real NULL and not as the text 'NULL'.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET VERSAO_XML_NFE = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(c.versao ? QStringLiteral("'%1'").arg(QLatin1String(c.versao)) : QStringLiteral("NULL")));
        conexao->commit();
        QStringList esperado = c.codigos;
        // Index 5 puts the new code between 4 and 9, giving C, F, 2, 3, 4, 5, 9, because the
        // comparison also checks the order of the rows.
        if (c.versao && QLatin1String(c.versao) == QLatin1String("4.00")) esperado.insert(5, QStringLiteral("5"));
        Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
            QStringList codigos, textos;
            data::Query& q = d.Q_ModalidadeFrete;
            for (q.First(); !q.Eof(); q.Next()) {
                codigos << q.FieldByName(QStringLiteral("CODIGO"))->AsString();
                textos << q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
            }
            EXPECT_EQ(codigos, esperado) << (c.versao ? c.versao : "null");
            // The description keeps the numeric code 0 although the CODIGO column of the same row
            // holds C.
            EXPECT_EQ(textos.first(), QString::fromUtf8("0 - Contratação do Frete por conta do Remetente (CIF)"));
            // Choosing the second modality stores "F".
            ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Transporte);
            // Items count from zero, so 1 is the second row, whose code is F.
            ui::testing::UserSelectItem(*d.DBLCB_Tipo_Frete, 1);
            EXPECT_EQ(Campo("TIPO_FRETE"), "F");
        });
    }
}

// ---- Containers ---------------------------------------------------------------------------------------------

TEST_F(NotaAvulsaExibicao, ContainersAreAddedCheckedChangedAndDeletedFromTheirTab) {
    // The tab depends on the category: note 1 has the one that asks for a third-party service
    // order, note 2 does not.
    Categoria(22, "EXPORTACAO OS", "INFORMAR_OS_TERCEIRO = 1");
    Nota(1, 101, "", "02/03/2026", "SEQUENCIAL_CATEGORIA_PEDIDO = 22");
    Nota(2, 102, "");
    conexao->commit();
    Tela();
    Abre(2, [](TF_Nota_Avulsa_Detalhe& d) { EXPECT_FALSE(d.TS_Container->TabVisible()); });
    // Each case fills the dialog; the messages and the container rows that follow.
    struct Caso {
        const char* os;
        const char* container;
        int tipo;  // row of the type list, -1 none
        const char* mensagem;
    };
    // The three refused cases come first and the accepted one last, because each refusal is
    // followed by a check that the table is still empty. In the second case the container is a
    // single blank, which counts as not informed.
    const Caso casos[] = {
        {"", "MSCU1234567", 0, "O Número OS deve ser informado!"},
        {"OS-1", " ", 0, "O Número Container deve ser informado!"},
        {"OS-1", "MSCU1234567", -1, "O Tipo Container deve ser informado!"},
        {"OS-1", "MSCU1234567", 1, nullptr},
    };
    Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.TS_Container->TabVisible());
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Container);
        // With no container in the grid there is nothing to change or delete, so only adding is
        // possible.
        EXPECT_FALSE(d.B_Altera_Container->Enabled());
        EXPECT_FALSE(d.B_Exclui_Container->Enabled());
        for (const Caso& c : casos) {
            // Forgets the messages of the previous case, so that Chamada finds the one raised by
            // this save.
            dialogs.ClearCalls();
            dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Container", [&](ui::Form& f) {
                auto& dc = static_cast<TF_Nota_Avulsa_Detalhe_Container&>(f);
                Digita(*dc.DBEdit1, c.os);
                Digita(*dc.DBEdit2, c.container);
                // A row of -1 skips the choice and leaves the type empty for the third refusal.
                if (c.tipo >= 0) ui::testing::UserSelectItem(*dc.DBLookupComboBox1, c.tipo);
                ui::testing::UserClick(*dc.B_Grava);
                // A refused save leaves ModalResult at mrNone. The comma expression then cancels
                // the row still being edited in Q_Container before closing, so that the next case
                // starts with a clean insert. The casts give both branches the same type, int.
                return dc.ModalResult() == ui::mrNone ? (d.Q_Container.Cancel(), int(ui::mrCancel)) : int(ui::mrOk);
            });
            ui::testing::UserClick(*d.B_Inclui_Container);
            if (c.mensagem) {
                EXPECT_EQ(Chamada(c.mensagem).type, ui::mtInformation);
                EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO"), 0) << c.mensagem;
            }
        }
        // The row carries the note's own key, 1, which no one typed, and 45R1 from the second row
        // of the type list.
        EXPECT_EQ(Texto("SELECT SEQUENCIAL_NOTA_SAIDA || '/' || NUMERO_OS || '/' || NUMERO_CONTAINER || '/' || TIPO_CONTAINER "
                        "FROM VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO"),
                  "1/OS-1/MSCU1234567/45R1");
        EXPECT_EQ(d.Q_Container.RecordCount(), 1);
        EXPECT_TRUE(d.B_Altera_Container->Enabled());
        EXPECT_TRUE(d.B_Exclui_Container->Enabled());
        SalvaPng(d, "TF_Nota_Avulsa_Detalhe_Container_aba.png");
        // Change by a double click on the grid.
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Container", [&](ui::Form& f) {
            auto& dc = static_cast<TF_Nota_Avulsa_Detalhe_Container&>(f);
            SalvaPng(dc, "TF_Nota_Avulsa_Detalhe_Container.png");
            // Only the order number is typed again; the container and the type come from the row
            // under the double click, so the save passes the same checks.
            Digita(*dc.DBEdit1, "OS-2");
            ui::testing::UserClick(*dc.B_Grava);
            return int(ui::mrOk);
        });
        ui::testing::UserDblClick(*d.DBGrid_Container);
        EXPECT_EQ(Texto("SELECT NUMERO_OS FROM VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO"), "OS-2");
        // The answer is set before the click because deleting asks for confirmation while the
        // click is still running.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.B_Exclui_Container);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO"), 0);
        // Deleting the last row has to disable the buttons again, without the tab being left and
        // reopened.
        EXPECT_FALSE(d.B_Altera_Container->Enabled());
    });
}

// ---- Numbering by species and series ------------------------------------------------------------------------

TEST_F(NotaAvulsaExibicao, SpeciesAndSeriesProposeTheNextNumberOfTheirOwn) {
    // A case prepares the notes with its SQL, types a species and a series and expects the number
    // proposed for them.
    struct Caso {
        const char* nome;
        const char* serie;
        const char* especie;
        const char* notas;  // SQL run before (notes of company 1)
        const char* numero;
    };
    // The SQL of the cases accumulates, so their order matters. Series 5 has no note and starts at
    // 1. Series 2 goes from 41 to 42, then to 61 because an entry note of origin D holds 60. Once
    // that entry has origin T, its 900 is ignored and 42 returns. From 1999999 the next would be
    // 2000000, but a number ending in six zeros is skipped, giving 2000001, while 1200000 has only
    // five and is kept.
    const Caso casos[] = {
        {"primeira_da_serie", "5", "NF", "", "1"},
        {"maior_mais_um", "2", "NF", "UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 41 WHERE SEQUENCIAL_NOTA_SAIDA = 9", "42"},
        {"entrada_propria", "2", "NF",
         "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM) "
         "VALUES (1, 1, 60, '2', 'NF', 'D')",
         "61"},
        {"entrada_de_terceiro_nao_conta", "2", "NF",
         "UPDATE VELDA_MAT.NOTA_ENTRADA SET ORIGEM = 'T', NOTA_ENTRADA = 900", "42"},
        {"seis_zeros", "2", "NF", "UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1999999 WHERE SEQUENCIAL_NOTA_SAIDA = 9", "2000001"},
        {"sem_seis_zeros", "2", "NF", "UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1199999 WHERE SEQUENCIAL_NOTA_SAIDA = 9", "1200000"},
        // Back to the species and series the note opened with: its own number.
        {"volta_ao_inicial", "1", "NF", "", "101"},
    };
    // With controlled numbering on, the series and species edits would be locked, and leaving them
    // is what this test is about.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1");
    // Numbering edits stay writable for a category whose NF-e is transmitted outside the system.
    Categoria(20, "FORA DO SISTEMA", "NFE_TRANSMITIDA_FORA_SISTEMA = 1");
    Nota(1, 101, "", "02/03/2026", "SEQUENCIAL_CATEGORIA_PEDIDO = 20");
    // Note 9 exists only to be the highest number of series 2; it is created in the default series
    // and moved by the next statement.
    Nota(9, 40, "", "01/01/2026");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SERIE = '2' WHERE SEQUENCIAL_NOTA_SAIDA = 9");
    Tela();
    for (const Caso& c : casos) {
        // An empty text means the case needs no preparation and is not sent to the database.
        if (*c.notas) Sql(QString::fromUtf8(c.notas));
        conexao->commit();
        Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
            // Passes through the category edit before the numbering edits, as a user tabbing along
            // would, and then makes sure that the series accepts typing.
            ui::testing::UserFocus(*d.DBE_Categoria);
            Sai(*d.DBE_Especie);
            // ASSERT returns from this lambda alone, so on a failure the detail still closes and
            // the next case runs.
            ASSERT_TRUE(d.DBE_Serie->Enabled()) << c.nome;
            // Another series first, so that going back to the opening one is tested too.
            Digita(*d.DBE_Serie, "7");
            Sai(*d.DBE_Especie);
            // No note uses series 7, so the proposal is 1. It also replaces the opening number,
            // without which the last case would find 101 simply because it had never changed.
            EXPECT_EQ(Campo("NOTA_SAIDA"), "1") << c.nome;
            // The species is typed before the series, so the number seen at the end was worked out
            // with both values in place.
            Digita(*d.DBE_Especie, c.especie);
            Digita(*d.DBE_Serie, c.serie);
            Sai(*d.DBE_Chave_Acesso);
            EXPECT_EQ(Campo("NOTA_SAIDA"), c.numero) << c.nome;
        });
    }
    // Without controlled numbering leaving the series changes nothing.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0");
    conexao->commit();
    // The same steps as before with the control off: series 5 would have proposed 1, but the note
    // keeps 101.
    Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
        ASSERT_TRUE(d.DBE_Serie->Enabled());
        Digita(*d.DBE_Serie, "5");
        Sai(*d.DBE_Chave_Acesso);
        EXPECT_EQ(Campo("NOTA_SAIDA"), "101");
    });
}

// ---- Lookups ------------------------------------------------------------------------------------------------

TEST_F(NotaAvulsaExibicao, F3OffersTheAllowedRowsAndTheChoiceRunsTheEditsCheck) {
    // Both 30 and 31 are limited by company, 30 to company 2 and 31 to company 1, and 32 is
    // inactive. The lookup run for company 1 must therefore offer 31 and the unrestricted 10, and
    // leave out 30 and 32.
    Categoria(30, "OUTRA EMPRESA", "PERMISSAO_EMPRESA = 1");
    Categoria(31, "DA EMPRESA", "PERMISSAO_EMPRESA = 1");
    Categoria(32, "INATIVA", "ATIVA = 0");
    Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (30, 2)");
    Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (31, 1)");
    // Of the three weighings only 5 may be offered, since 6 is cancelled and 7 belongs to company
    // 2.
    Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, CANCELADO, PLACA, UF_PLACA, PESO_BRUTO, PESO_LIQUIDO, "
        "DATA_CRIACAO) VALUES (5, 1, 0, 'ABC1D23', 'MS', 1200, 1000, TO_DATE('01/03/2026', 'DD/MM/YYYY'))");
    Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, CANCELADO, PLACA, UF_PLACA, PESO_BRUTO) "
        "VALUES (6, 1, 1, 'CAN0C00', 'MS', 900)");
    Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, CANCELADO, PLACA, UF_PLACA, PESO_BRUTO) "
        "VALUES (7, 2, 0, 'OUT0E00', 'SP', 900)");
    Sql("INSERT INTO VELDA_MAT.CODIGO_ATIVIDADE (CODIGO_ATIVIDADE, DESCRICAO) VALUES ('0107', 'DESENVOLVIMENTO')");
    Nota(1, 101, "");
    Tela();
    // A case names the edit, the search dialog it opens and the row to choose. The rows offered
    // are compared as well as the result, so a wrong filter fails even when the chosen row is
    // right.
    struct Caso {
        const char* nome;
        std::function<ui::DBEdit*(TF_Nota_Avulsa_Detalhe&)> edit;
        const char* dialogo;
        int linha;
        QStringList oferecidas;
        const char* coluna;
        const char* valor;
        const char* descricao;  // column filled by the edit's check, and its value
        const char* descrito;
    };
    // The client case picks row 1, the inactive client, on purpose: the lookup does offer it, and
    // it is the edit's check that objects afterwards.
    const std::vector<Caso> casos{
        {"categoria", [](TF_Nota_Avulsa_Detalhe& d) { return d.DBE_Categoria; }, "TF_PesquisaGlobal", 0,
         {"DA EMPRESA|31", "VENDA AVULSA|10"}, "SEQUENCIAL_CATEGORIA_PEDIDO", "31", "DESCRICAO_CATEGORIA", "DA EMPRESA"},
        {"cliente", [](TF_Nota_Avulsa_Detalhe& d) { return d.DBE_Codigo_Cliente; }, "TF_PesquisaGlobal2", 1,
         {"MERCADO BOM LTDA|1001|", "MERCADO FECHADO LTDA|1002|"}, "CODIGO_CLIENTE", "1002", "RAZAO_SOCIAL_CLIENTE",
         "MERCADO FECHADO LTDA"},
        {"pesagem", [](TF_Nota_Avulsa_Detalhe& d) { return d.DBE_Pesagem; }, "TF_PesquisaGlobal", 0,
         {"ABC1D23|MS|5|01/03/2026|"}, "ID_PESAGEM", "5", "PLACA_VEICULO", "ABC1D23"},
        {"moeda", [](TF_Nota_Avulsa_Detalhe& d) { return d.DBE_Codigo_Indice; }, "TF_PesquisaGlobal", 0, {"REAL|1"},
         "CODIGO_INDICE", "1", "DESCRICAO_INDICE", "REAL"},
    };
    for (const Caso& c : casos) {
        dialogs.ClearCalls();
        Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
            ui::DBEdit* e = c.edit(d);
            // The weighing edit sits on the transport page, which must be in front before the edit
            // can take the focus.
            if (e == d.DBE_Pesagem) ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Transporte);
            // The choice is arranged before F3 is pressed, because the dialog opens and closes
            // within the key press.
            Escolhe(QString::fromLatin1(c.dialogo), c.linha);
            ui::testing::UserFocus(*e);
            ui::testing::PressKey(*e, Qt::Key_F3);
            EXPECT_EQ(oferta, c.oferecidas) << c.nome;
            EXPECT_EQ(Campo(c.coluna), c.valor) << c.nome;
            // The description is not part of what was chosen: it is there only if the edit's own
            // check ran after the lookup filled in the code.
            EXPECT_EQ(Campo(c.descricao), c.descrito) << c.nome;
        });
        // The inactive client's check refused it.
        if (QLatin1String(c.nome) == QLatin1String("cliente")) {
            // The refusal is a message only; the checks above have already seen code 1002 and its
            // name in the note. A count of 1 also shows that the check did not run twice for one
            // choice.
            EXPECT_EQ(dialogs.Texts().count(QStringLiteral(
                          "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")),
                      1);
        }
    }
    // A cancelled lookup leaves the note as it was.
    Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
        // Row -1 closes the dialog without choosing. The offer is still recorded, which shows that
        // the lookup did open.
        Escolhe(QStringLiteral("TF_PesquisaGlobal"), -1);
        ui::testing::UserClick(*d.SB_Indice);
        EXPECT_EQ(Campo("CODIGO_INDICE"), "1");
        EXPECT_EQ(oferta, QStringList{"REAL|1"});
    });
}

TEST_F(NotaAvulsaExibicao, TheOrderLookupOpensAlsoOnAViewedNoteButChangesNothing) {
    // Three orders separate the two conditions of the lookup. Order 77 is in situation A and has a
    // SEQUENCIAL_ROMANEIO, 78 has one but is in situation F, and 79 is in situation A without one.
    // Only 77 may be offered.
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, "
        "SEQUENCIAL_ROMANEIO) VALUES (77, '77', 1, 'A', TO_DATE('20/02/2026', 'DD/MM/YYYY'), 9)");
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, "
        "SEQUENCIAL_ROMANEIO) VALUES (78, '78', 1, 'F', TO_DATE('21/02/2026', 'DD/MM/YYYY'), 9)");
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO) "
        "VALUES (79, '79', 1, 'A', TO_DATE('22/02/2026', 'DD/MM/YYYY'))");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EXIBIR_PEDIDO_NOTA_AVULSA = 1");
    // An issued note can be viewed but not edited, and it is listed only after the box for issued
    // notes is ticked and the search is run again.
    Nota(1, 101, "I");
    TF_Nota_Avulsa& t = Tela();
    t.CkbEmitidas->SetChecked(true);
    ui::testing::UserClick(*t.B_Localiza);
    Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
        Escolhe(QStringLiteral("TF_PesquisaGlobal"), 0);
        ui::testing::UserFocus(*d.DBE_Numero_Pedido);
        ui::testing::PressKey(*d.DBE_Numero_Pedido, Qt::Key_F3);
        EXPECT_EQ(oferta, QStringList{"20/02/2026|77|9"});
        // Row 0 was chosen in the dialog, yet the order number stays empty because the note is not
        // open for changes.
        EXPECT_EQ(Campo("NUMERO_PEDIDO"), "");
    });
}

TEST_F(NotaAvulsaExibicao, TheRuralPropertyIsDescribedOnlyWhenItIsTheClients) {
    // The two properties differ in their owner: 40 belongs to entity 1 and 41 to entity 2. With
    // client 1001 in the note, 40 is described and 41 leaves the description empty.
    Sql("INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME) VALUES (40, 1, 'FAZENDA BOA')");
    Sql("INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME) VALUES (41, 2, 'FAZENDA ALHEIA')");
    // The property is used only by companies of this business line, so the line is set before the
    // first opening.
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    Nota(1, 101, "");
    Tela();
    for (const auto& [propriedade, descricao] : {std::pair{"40", "FAZENDA BOA"}, std::pair{"41", ""}}) {
        Abre(1, [&, propriedade = propriedade, descricao = descricao](TF_Nota_Avulsa_Detalhe& d) {
            // The client has to be in place first, as the property is checked against it.
            Digita(*d.DBE_Codigo_Cliente, "1001");
            Sai(*d.DBE_Propriedade_Rural);
            // Without this stop, a disabled edit would make the empty description expected for 41
            // pass for the wrong reason.
            ASSERT_TRUE(d.DBE_Propriedade_Rural->Enabled());
            Digita(*d.DBE_Propriedade_Rural, propriedade);
            Sai(*d.DBE_Chave_Acesso);
            EXPECT_EQ(Campo("DESCRICAO"), descricao) << propriedade;
        });
    }
    // Another business line hides the property.
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    Abre(1, [&](TF_Nota_Avulsa_Detalhe& d) {
        // The client is typed here too, so the business line is the only thing that differs from
        // the openings above.
        Digita(*d.DBE_Codigo_Cliente, "1001");
        Sai(*d.DBE_Chave_Acesso);
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.Label_Propriedade_Rural, d.DBE_Propriedade_Rural,
                                                                  d.SB_Propriedade_Rural, d.DBT_Descricao_Propriedade})
            EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    });
}

}  // namespace
