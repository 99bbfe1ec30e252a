// Note detail: the show (item page by origin, property panel, locks, value right, category rules), the
// header checks and lookups, saving and closing.

#include "fiscalnotes/tests/NotasFiscaisTeste.h"
#include "platform/hostdb/routines/PackageState.h"

namespace {

// Fixture for the detail screen. SetUp adds the employees, entity types, coupon equipment, freight
// modes and categories the rules look up, and the tests then open a note through the list, act
// inside the modal callback and compare the screen, the dataset or the stored row.
class NotaDetalhe : public NotasFiscaisTeste {
  protected:
    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        // ALTERAR_VALOR_NOTA is the right to change the note values: DEMO has it, FATURISTA below
        // does not. No row is added here for VENDAS1, which gives the test a user without an
        // employee record.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_VALOR_NOTA) "
            "VALUES (1, 'DEMO', 'DEMO', 1)");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_VALOR_NOTA) "
            "VALUES (2, 'FATURISTA', 'FATURISTA', 0)");
        // Type 5 is the one the property panel test links to entity 1.
        Sql("INSERT INTO VELDA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) "
            "VALUES (5, 5, 'PRODUTOR')");
        Sql("INSERT INTO VELDA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) "
            "VALUES (9, 9, 'PARCEIRO')");
        // The user types the code 'PDV1', while the note stores the key 1; the lookup has to turn
        // one into the other.
        Sql("INSERT INTO VELDA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA) VALUES (1, "
            "'PDV1', "
            "'CAIXA LOJA', 1)");
        for (int m = 0; m <= 9; ++m)
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
                    "VALUES (%1, 'MODALIDADE %1')")
                    .arg(m));
        // Each category sets a single flag, so a panel that appears can be traced to one rule: 20
        // the reference group, 30 the coupon, 40 the referenced documents.
        Categoria(20, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
        Categoria(30, "CUPOM", "CUPOM_FISCAL_REFERENCIADO = 1");
        Categoria(40, "REFERENCIA NFE", "INFORMAR_REF_NFE = 1");
        conexao->commit();
        CriaPesquisa();
    }
    // The browse on the four situations of March.
    TF_NotasFiscais& Lista() {
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmEmissao, t.CkbEmitidas, t.CkbCanceladas, t.CkbDenegadas});
        return t;
    }
    // Reads the column from the table and not from the list's dataset, so a value that is only
    // pending on screen does not pass for a saved one.
    QVariant ValorNota(int chave, const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                         .arg(QLatin1String(coluna))
                         .arg(chave));
    }
    // Collects the item pages whose tab is visible. The four are alternatives, so a caller expects
    // exactly one.
    std::vector<ui::TabSheet*> PaginasDeItens(TF_NotasFiscaisDetalhe& d) {
        std::vector<ui::TabSheet*> v;
        for (ui::TabSheet* p : {d.tbItensFaturamento, d.tbItensAvulsa, d.tbItensDevolucao, d.tbItensGado})
            if (p->TabVisible()) v.push_back(p);
        return v;
    }
};

// Returns name a supplier and the other origins a customer. Note 7 is opened twice, since a return
// shows a different page with and without return items.
TEST_F(NotaDetalhe, TheItemPageAndTheCounterpartFollowTheOriginAndTheBusinessLine) {
    // The three inserts form a chain: entry note 700, its link to return 72, and one item hanging
    // from that link. Record 71 gets none of it and stays without items.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (700, 1)");
    Sql("INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 72, 700)");
    Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO) "
        "VALUES (1, 1)");
    TF_NotasFiscais& t = Lista();
    struct Caso {
        const char* nome;
        int nota;
        int ocorrencia;
        const char* pagina;
        const char* rotulo;
        const char* codigo;
    };
    // Record 71 has no return items, 72 one; the newest issue date first, so 7 is listed twice on top.
    const int primeira71 = [&] {
        // Both records of note 7 share their place at the top, so their order is read and not
        // assumed. If 71 comes first it is occurrence 0 and 72 is 1 - 0 = 1; otherwise the two
        // swap.
        t.MainTable->First();
        return Coluna("ID_NOTA_DEVOLUCAO")->AsInteger() == 71 ? 0 : 1;
    }();
    for (const Caso& c :
         {Caso{"return without items", 7, primeira71, "tbItensGado", "Fornecedor", "CODIGO_FORNECEDOR"},
          Caso{"return with items", 7, 1 - primeira71, "tbItensDevolucao", "Fornecedor", "CODIGO_FORNECEDOR"},
          Caso{"invoiced", 1, 0, "tbItensFaturamento", "Cliente", "CODIGO_CLIENTE"},
          Caso{"stand-alone", 2, 0, "tbItensAvulsa", "Cliente", "CODIGO_CLIENTE"}}) {
        // The second argument picks between rows that show the same note; it is 0 where the note
        // is listed once.
        Clica(c.nota, c.ocorrencia);
        // Registered before the click further down, because the detail opens modally and these
        // checks can only run while it is open.
        dialogs.OnModal("TF_NotasFiscaisDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_NotasFiscaisDetalhe&>(f);
            const auto paginas = PaginasDeItens(d);
            EXPECT_EQ(paginas.size(), 1u) << c.nome;
            // The size check above does not stop the test, so an empty list is skipped before its
            // first element is read.
            if (!paginas.empty()) {
                EXPECT_EQ(paginas[0]->Name(), QString::fromLatin1(c.pagina)) << c.nome;
            }
            EXPECT_EQ(d.LabelCliente->Caption(), QString::fromLatin1(c.rotulo)) << c.nome;
            EXPECT_EQ(d.DBEdit5->DataField(), QString::fromLatin1(c.codigo)) << c.nome;
            EXPECT_EQ(d.PageControl1->ActivePage(), d.TbCorpoNota) << c.nome;
            EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes Nota Fiscal"));
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*t.B_Altera);
    }
    // Merely viewed: nothing asked, nothing to write.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // Opening a note sets up panels and captions from its data; none of that may leave a change
    // waiting in the list's dataset.
    EXPECT_FALSE(t.MainTable->UpdatesPending());
}

TEST_F(NotaDetalhe, IdentityFieldsAreLockedAndTheAccessKeyOnceItsTextExists) {
    // Only note 1 gets a text row. Note 2 is the counterpart whose access key must stay editable.
    Sql("INSERT INTO VELDA_MAT.ARQUIVO_TEXTO_NFE (SEQUENCIAL_NOTA_SAIDA) VALUES (1)");
    Lista();
    for (int nota : {1, 2}) {
        NaNota(nota, [&](TF_NotasFiscaisDetalhe& d) {
            // Lock and colour go together: read-only in the menu colour for note 1, writable in
            // the window colour for note 2.
            EXPECT_EQ(d.DBEdit_ChaveAcessoNFe->ReadOnly(), nota == 1) << nota;
            EXPECT_EQ(d.DBEdit_ChaveAcessoNFe->Color(), nota == 1 ? ui::clMenu : ui::clWindow) << nota;
            EXPECT_FALSE(d.Panel1->Enabled());
            EXPECT_FALSE(d.panel_propriedade->Enabled());
            // The element type is spelled out because a braced list of different control classes
            // has no common type to deduce.
            for (ui::Control* c : std::initializer_list<ui::Control*>{d.DBEditDataSaida, d.DBEditDataEmissao,
                                                                      d.DBEditFrete, d.DBEditAliquotaFrete}) {
                EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
                EXPECT_EQ(c->Color(), ui::clMenu) << c->Name().toStdString();
            }
            // The test asks whether the user can get into the field, whatever it is that keeps him
            // out.
            for (ui::DBEdit* e :
                 {d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit25, d.DBEdit26, d.DBEdit5, d.DBEdit14})
                EXPECT_FALSE(e->CanFocus()) << e->Name().toStdString();
            for (ui::SpeedButton* b : {d.B_Empresa, d.B_UF, d.B_Cliente, d.B_Propriedade})
                EXPECT_FALSE(b->Enabled());
            // The rest stays open to changes.
            EXPECT_TRUE(d.DBEdit11->CanFocus());
            EXPECT_TRUE(d.DBEdit27->CanFocus());
            return int(ui::mrCancel);
        });
    }
}

TEST_F(NotaDetalhe, OnlyAUserWithTheRightChangesTheNoteValues) {
    struct Caso {
        const char* usuario;
        bool muda;
    };
    // A user without an employee row is treated like one whose right is 0; only the stored 1 opens
    // the fields.
    for (const Caso& c : {Caso{"VENDAS1", false}, Caso{"FATURISTA", false}, Caso{"DEMO", true}}) {
        // Set before the list is built, so both the list and the detail run under this user.
        conexao->setUserName(c.usuario);
        TF_NotasFiscais& t = Lista();
        NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
            // The two totals are enabled together and their colour follows: white when open, menu
            // colour when locked.
            for (ui::DBEdit* e : {d.DBEditValorTotal, d.DBEditTotalProdutos}) {
                EXPECT_EQ(e->Enabled(), c.muda) << c.usuario;
                EXPECT_EQ(e->Color(), c.muda ? ui::clWhite : ui::clMenu) << c.usuario;
            }
            return int(ui::mrCancel);
        });
        // The list belongs to this turn's user. It is freed and the pointer cleared, so the next
        // turn does not go on with it.
        tela->Free();
        tela = nullptr;
        (void)t;
    }
}

// The line of business is decided first. On a FRIG company the panel depends on the producer link,
// on AGRI it appears without one, and on another line it stays hidden even though the link exists.
TEST_F(NotaDetalhe, ThePropertyPanelNeedsAProducerRelationshipOnAFrigCompany) {
    struct Caso {
        const char* nome;
        const char* ramo;
        bool relacionamento;
        // The height also tells whether the panel shows: 148 with it, 128 without, the difference
        // being the 20 it takes up.
        int altura;
    };
    for (const Caso& c : {Caso{"FRIG producer", "FRIG", true, 148}, Caso{"FRIG other", "FRIG", false, 128},
                          Caso{"AGRI", "AGRI", false, 148}, Caso{"other line", "OUTR", true, 128}}) {
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1' WHERE CODIGO_EMPRESA = 1")
                .arg(c.ramo));
        // Clears the link the previous turn may have left; otherwise "FRIG other" would still
        // count as a producer.
        Sql("DELETE FROM VELDA_VEN.RELACIONAMENTO_ENTIDADE");
        if (c.relacionamento)
            Sql("INSERT INTO VELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (1, "
                "5)");
        Lista();
        NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
            EXPECT_EQ(d.Panel20->Height(), c.altura) << c.nome;
            EXPECT_EQ(d.panel_propriedade->Visible(), c.altura == 148) << c.nome;
            return int(ui::mrCancel);
        });
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaDetalhe, TheCategoryDecidesTheHeightTheReferenceGroupAndTheCoupon) {
    // The note starts with coupon data, so a category that takes no coupon has something to clear.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_PDV = 1, NUMERO_CUPOM_FISCAL = 55 WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 1");
    TF_NotasFiscais& t = Lista();
    struct Caso {
        const char* nome;
        int categoria;
        int altura;
        bool referencia;
        bool cupom;
        bool documentos;
        bool limpaCupom;
    };
    NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
        // The coupon category is the only one that needs the taller form, 741 against 701, and the
        // only one that keeps the coupon fields. The three panels exclude each other.
        for (const Caso& c : {Caso{"coupon", 30, 741, false, true, false, false},
                              Caso{"complement", 20, 701, true, false, false, true},
                              Caso{"references", 40, 701, false, false, true, true}}) {
            // Filled again on every turn, because categories 20 and 40 clear both fields. Without
            // this the third turn would find them empty already and prove nothing.
            Coluna("SEQUENCIAL_PDV")->SetValue(1);
            Coluna("NUMERO_CUPOM_FISCAL")->SetValue(55);
            // The rules run when the user leaves the category field. Focus therefore goes in, the
            // text is replaced, and moving on to the next field triggers the lookup.
            ui::testing::UserFocus(*d.DBEdit11);
            d.DBEdit11->SetText(QString::number(c.categoria));
            ui::testing::UserFocus(*d.DBEdit27);
            EXPECT_EQ(d.Height(), c.altura) << c.nome;
            EXPECT_EQ(d.PainelNotaReferencia->Visible(), c.referencia) << c.nome;
            EXPECT_EQ(d.PainelCupomFiscal->Visible(), c.cupom) << c.nome;
            EXPECT_EQ(d.TabDocumentosReferenciados->TabVisible(), c.documentos) << c.nome;
            // Coupon key and number are cleared together: kept for 30, null for 20 and 40.
            EXPECT_EQ(Coluna("SEQUENCIAL_PDV")->IsNull(), c.limpaCupom) << c.nome;
            EXPECT_EQ(Coluna("NUMERO_CUPOM_FISCAL")->IsNull(), c.limpaCupom) << c.nome;
        }
        // Drops the changes made in the loop, so the form closes without a row in edit.
        d.MainTable->Cancel();
        return int(ui::mrCancel);
    });
    (void)t;
}

TEST_F(NotaDetalhe, F3OnTheCategoryLooksItUpFillsItsDescriptionAndAppliesItsRules) {
    Lista();
    NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
        // -1 stands for closing the lookup without a choice. It comes first, while the note still
        // has its stored category 10 to compare with.
        for (int escolha : {-1, 20}) {
            QStringList colunas;
            // Registered on each turn before F3 is pressed, since the lookup is modal and has to
            // be answered from inside.
            dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
                auto& p = static_cast<TF_PesquisaGlobal5&>(f);
                // The column names are gathered here and compared once the lookup has closed.
                for (int i = 0; i < p.Query->FieldCount(); ++i) colunas << p.Query->Fields(i)->FieldName();
                EXPECT_TRUE(p.Panel_Pesquisa->Visible());
                EXPECT_EQ(p.ComboBox2->Text(), QStringLiteral("Iniciado"));
                if (escolha < 0) return int(ui::mrCancel);
                // Field 1 is the code, after the description in field 0; the loop below walks to
                // the row whose code is 20.
                p.Query->First();
                while (!p.Query->Eof() && p.Query->Fields(1)->AsInteger() != escolha) p.Query->Next();
                // The caller gets mrOk from the form and as the result of the modal call; the
                // lookup's current row is the choice.
                p.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            ui::testing::UserFocus(*d.DBEdit11);
            ui::testing::PressKey(*d.DBEdit11, Qt::Key_F3);
            EXPECT_EQ(colunas, (QStringList{"Descrição", "Código"}));
            if (escolha < 0) {
                // Closed without a choice: nothing changes.
                EXPECT_EQ(Coluna("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 10);
                // A cancelled lookup may not even mark the record as changed, or the user would be
                // asked to save something he never did.
                EXPECT_FALSE(RegistroAlterado(d.MainTable));
                EXPECT_FALSE(d.PainelNotaReferencia->Visible());
            } else {
                // Choosing 20 must bring its description and show the reference group at once,
                // with no need to leave the field.
                EXPECT_EQ(Coluna("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 20);
                EXPECT_EQ(Coluna("DESCRICAO_CATEGORIA")->AsString(), QStringLiteral("COMPLEMENTO"));
                EXPECT_TRUE(d.PainelNotaReferencia->Visible());
            }
        }
        d.MainTable->Cancel();
        return int(ui::mrCancel);
    });
}

TEST_F(NotaDetalhe, AnUnknownCouponEquipmentIsRefusedAndClearsItsFields) {
    // Category 30 makes the coupon panel visible, which the equipment field needs to take the
    // focus.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 30 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Lista();
    NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
        ui::testing::UserFocus(*d.DBEdit8);
        // The known code first: leaving the field resolves 'PDV1' to key 1 and its name, without a
        // message. The refusal that follows then has real values to clear.
        ui::testing::UserType(*d.DBEdit8, QStringLiteral("PDV1"));
        ui::testing::UserFocus(*d.DBEdit27);
        EXPECT_EQ(Coluna("SEQUENCIAL_PDV")->AsInteger(), 1);
        EXPECT_EQ(Coluna("NOME_PDV")->AsString(), QStringLiteral("CAIXA LOJA"));
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        ui::testing::UserFocus(*d.DBEdit8);
        d.DBEdit8->SetText(QStringLiteral("PDV9"));
        ui::testing::UserFocus(*d.DBEdit27);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{"ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // Key and name are both emptied, so the note cannot keep the equipment found before under
        // a code that does not exist.
        EXPECT_TRUE(Coluna("SEQUENCIAL_PDV")->IsNull());
        EXPECT_TRUE(Coluna("NOME_PDV")->IsNull());
        // The focus comes back to the refused field although the user had moved on.
        EXPECT_EQ(d.ActiveControl(), d.DBEdit8);
        // Emptied before the form closes, so the refused code is no longer in the field.
        d.DBEdit8->SetText(QString());
        d.MainTable->Cancel();
        return int(ui::mrCancel);
    });
}

TEST_F(NotaDetalhe, AReferenceThatMatchesNoNoteOfTheCompanyIsReported) {
    // Category 20 opens the reference group on note 2. Kind and series are set on the note itself
    // as well.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 20, ESPECIE = 'NFe', SERIE = '1' "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Lista();
    NaNota(2, [&](TF_NotasFiscaisDetalhe& d) {
        // Kind and series are given first, because the number alone does not identify a note; the
        // search runs when the number field is left.
        Coluna("ESPECIE_REFERENCIADA")->SetValue(QStringLiteral("NFe"));
        Coluna("SERIE_REFERENCIADA")->SetValue(QStringLiteral("1"));
        // 109 is the number of a note of company 2 only.
        ui::testing::UserFocus(*d.DBEditNumeroReferencia);
        ui::testing::UserType(*d.DBEditNumeroReferencia, QStringLiteral("109"));
        ui::testing::UserFocus(*d.DBEdit27);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Nota de Referência não encontrada!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        EXPECT_EQ(d.ActiveControl(), d.DBEditNumeroReferencia);
        // 101 is company 1's: the five fields follow.
        d.DBEditNumeroReferencia->SetText(QStringLiteral("101"));
        ui::testing::UserFocus(*d.DBEdit27);
        // 9001 is the fiscal note linked to note 1, whose number is 101; the issue date comes from
        // the same match.
        EXPECT_EQ(Coluna("ID_NOTA_FISCAL_REFERENCIA")->AsInteger(), 9001);
        EXPECT_EQ(Coluna("DATA_EMISSAO_REFERENCIADA")->AsDateTime().date(), QDate(2026, 3, 2));
        d.MainTable->Cancel();
        return int(ui::mrCancel);
    });
}

TEST_F(NotaDetalhe, TheReferenceLookupListsTheCompanysNotesAtItsSizeAndGetsItsSizeBack) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 20 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    conexao->commit();
    // These sizes differ from those the lookup uses, 513 by 693 with a search box of 439, so a
    // size that is not given back shows up at the end.
    pesquisa->SetHeight(300);
    pesquisa->SetWidth(400);
    pesquisa->Word_Search->SetWidth(150);
    Lista();
    struct Caso {
        const char* nome;
        bool apaga;  // the chosen note disappears before it is read back
    };
    // The failing choice runs first. Its turn ends by restoring the note, which the successful
    // turn then needs.
    for (const Caso& c : {Caso{"unreadable", true}, Caso{"chosen", false}}) {
        // Drops the messages of the previous turn; the second one expects none, and the first one
        // has just shown an error.
        dialogs.ClearCalls();
        NaNota(2, [&](TF_NotasFiscaisDetalhe& d) {
            dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
                auto& p = static_cast<TF_PesquisaGlobal5&>(f);
                EXPECT_EQ(p.Height(), 513);
                EXPECT_EQ(p.Width(), 693);
                EXPECT_EQ(p.Word_Search->Width(), 439);
                QStringList notas;
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    notas << p.Query->Fields(2)->AsString() + QLatin1Char('/') +
                                 p.Query->Fields(6)->AsString();
                // Not cancelled nor denied, with an NF-e, the note's company: 101 and 102.
                notas.sort();
                // Sorted before the comparison, so the check covers which notes are listed and not
                // their order.
                EXPECT_EQ(notas, (QStringList{"101/1", "102/1"})) << c.nome;
                p.Query->First();
                while (p.Query->Fields(2)->AsInteger() != 101) p.Query->Next();
                // The list is already loaded, so the row can still be chosen, but reading note 101
                // back finds no fiscal note behind it.
                if (c.apaga) {
                    // Another clerk's change, stored before the note is read back.
                    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = "
                        "1");
                    conexao->commit();
                }
                p.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.B_Nota_Referencia);
            if (c.apaga) {
                EXPECT_EQ(dialogs.Texts(), QStringList{"Erro ao buscar dados da nota"});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                EXPECT_EQ(d.ActiveControl(), d.DBEditNumeroReferencia);
                // A note that cannot be read back leaves no half-filled reference.
                EXPECT_TRUE(Coluna("ID_NOTA_FISCAL_REFERENCIA")->IsNull());
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty());
                EXPECT_EQ(Coluna("NUMERO_NOTA_REFERENCIADA")->AsInteger(), 101);
                EXPECT_EQ(Coluna("ID_NOTA_FISCAL_REFERENCIA")->AsInteger(), 9001);
            }
            // The search form is shared with other lookups, so its size is checked after the
            // failing choice as well as after the good one.
            EXPECT_EQ(pesquisa->Height(), 300);
            EXPECT_EQ(pesquisa->Width(), 400);
            EXPECT_EQ(pesquisa->Word_Search->Width(), 150);
            // Cancels only if the lookup left the row in edit, which depends on the turn.
            if (detalhe::EmEdicao(d.MainTable)) d.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        // Links note 1 to 9001 again, so that the next turn finds it in the list and can read it
        // back.
        if (c.apaga) {
            Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 9001 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
            conexao->commit();
        }
    }
}

TEST_F(NotaDetalhe, SaveWritesTheHeaderKeepsAReturnsOriginAndStoresZeroForEmptyValues) {
    // 'M' differs from the origin the list shows for a return, so a save that wrote the shown
    // value would be noticed.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_SAIDA = 7");
    TF_NotasFiscais& t = Lista();
    // Note 1 is an ordinary invoice and note 7 a return; both go through the same save, and only
    // the origin is treated differently.
    for (int nota : {1, 7}) {
        NaNota(nota, [&](TF_NotasFiscaisDetalhe& d) {
            ui::testing::UserFocus(*d.DBEdit27);
            Coluna("MARCA")->SetValue(QStringLiteral("BOVINOS"));
            // Both numeric fields are emptied to null on screen; the save has to turn them into 0.
            Coluna("PRORROGACAO_VENCIMENTO")->Clear();
            Coluna("VALOR_IPI")->Clear();
            ui::testing::UserClick(*d.B_Grava);
            return int(ui::mrOk);
        });
        EXPECT_EQ(ValorNota(nota, "MARCA").toString(), QStringLiteral("BOVINOS")) << nota;
        EXPECT_EQ(ValorNota(nota, "PRORROGACAO_VENCIMENTO").toInt(), 0) << nota;
        // A null also converts to 0 with toInt(), so null is ruled out before the value is
        // compared.
        EXPECT_FALSE(ValorNota(nota, "VALOR_IPI").isNull()) << nota;
        EXPECT_EQ(ValorNota(nota, "VALOR_IPI").toInt(), 0) << nota;
        // The written changes must also have left the dataset's cache, or a later save would send
        // them again.
        EXPECT_FALSE(t.MainTable->UpdatesPending()) << nota;
    }
    // The return's stored origin stays; the list shows "D".
    EXPECT_EQ(ValorNota(7, "ORIGEM").toString(), QStringLiteral("M"));
    EXPECT_EQ(ValorNota(1, "ORIGEM").toString(), QStringLiteral("F"));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(NotaDetalhe, AFailingSaveRollsBackAndLeavesTheRowInEdit) {
    TF_NotasFiscais& t = Lista();
    // A header no longer valid for the table: the update is refused by the database.
    const QString update = t.UPD_MainTable->ModifySQL().Text();
    // The added condition names a column that does not exist, so the statement fails in the
    // database and not in a check of the screen.
    t.UPD_MainTable->ModifySQL().SetText(update + QStringLiteral(" AND 1 = NAO_EXISTE"));
    NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
        Coluna("MARCA")->SetValue(QStringLiteral("FALHA"));
        ui::testing::UserClick(*d.B_Grava);
        // After the failure the row is still in edit, so what the user typed is kept and can be
        // saved again.
        EXPECT_TRUE(detalhe::EmEdicao(d.MainTable));
        EXPECT_FALSE(dialogs.Texts().isEmpty());
        // Cancel drops the edit of the row, CancelUpdates whatever is still held in the cache;
        // both are needed to leave the form with nothing waiting.
        d.MainTable->Cancel();
        d.MainTable->CancelUpdates();
        return int(ui::mrCancel);
    });
    // Puts the working statement back on the list's update object.
    t.UPD_MainTable->ModifySQL().SetText(update);
    EXPECT_TRUE(ValorNota(1, "MARCA").isNull());
}

TEST_F(NotaDetalhe, ClosingValidatesTheNoteOnlyAfterATaxLineChange) {
    Lista();
    for (bool tributacao : {false, true}) {
        // The recorded calls live on the connection and outlast the form, so they are emptied
        // before each turn to count only this closing.
        conexao->packageState(hostdb::routines::kValidarNotaChamadas) = QVariantList();
        NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
            EXPECT_FALSE(d.alterou_tributacao);
            // Set by hand in place of an actual change to a tax line; the closing looks at this
            // flag.
            d.alterou_tributacao = tributacao;
            return int(ui::mrCancel);
        });
        const QVariantList chamadas = conexao->packageState(hostdb::routines::kValidarNotaChamadas).toList();
        // One call when the flag was set, none otherwise. An assert, because the first call is
        // read below.
        ASSERT_EQ(chamadas.size(), tributacao ? 1 : 0) << tributacao;
        if (tributacao) {
            EXPECT_EQ(chamadas[0].toInt(), 1);
        }
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(NotaDetalhe, AValidationTheDatabaseRefusesIsShownAfterTheScreenHasClosed) {
    // Makes the validation routine refuse note 1.
    conexao->packageState(hostdb::routines::kValidarNotaRecusadas) = QVariantList{1};
    Lista();
    NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
        d.alterou_tributacao = true;
        return int(ui::mrCancel);
    });
    // The form is already hidden when the error has been shown, so a refusal does not keep the
    // user in the screen.
    EXPECT_FALSE(F_NotasFiscaisDetalhe->Visible());
    // An assert, because last() needs at least one text.
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_TRUE(dialogs.Texts().last().contains(QStringLiteral("ORA-20001")))
        << dialogs.Texts().last().toStdString();
    // The refused validation is recorded too, and it is not tried a second time.
    EXPECT_EQ(conexao->packageState(hostdb::routines::kValidarNotaChamadas).toList().size(), 1);
    // Takes the refusal off the connection again.
    conexao->packageState(hostdb::routines::kValidarNotaRecusadas) = QVariantList();
}

TEST_F(NotaDetalhe, ScreenshotOfTheDetail) {
    Lista();
    NaNota(1, [&](TF_NotasFiscaisDetalhe& d) {
        SalvaPng(d, QStringLiteral("TF_NotasFiscaisDetalhe.png"));
        return int(ui::mrCancel);
    });
}

}  // namespace
