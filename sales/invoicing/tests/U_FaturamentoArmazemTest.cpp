// The warehouse page of a loading list shipped from an outside warehouse: the return note, the import of
// the warehouse's return file with its inconsistencies, the undo, and the boxes of the list's orders.

#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

#include <QDir>
#include <QFile>

#include "core/U_PesquisaGlobal5.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio_Remessa.h"

namespace {

// Drives the warehouse page of the detail screen through real button clicks and checks the outcome
// both on the page and in the database. SetUp seeds one loading list tied to a warehouse, a return
// note and a fixed-width file layout; a test then changes the rows its case needs, commits, and
// does its work inside Pagina, which opens the screen, selects the tab and closes it again. Return
// files are written by Arquivo to match the seeded layout. Importado and ItemExpedido read back
// what the screen stored, so most tests call them after the page has closed.
class ExpedicaoArmazem : public DetalheRomaneio {
  protected:
    void SetUp() override {
        DetalheRomaneio::SetUp();
        // The library's look-up dialog.
        if (!F_PesquisaGlobal5) {
            pesquisa = std::make_unique<TF_PesquisaGlobal5>();
            F_PesquisaGlobal5 = pesquisa.get();
        }
        // Entity 960 links the warehouse to supplier 96, and note 800 belongs to that supplier.
        // The look-up test depends on this chain to tell the warehouse's notes from those of
        // supplier 500.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (960, 'ARMAZEM GERAL LTDA', 1)");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (96, 960, 'ARMAZEM GERAL')");
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, "
            "DATA_EMISSAO) VALUES (800, 1, 96, 12345, TO_DATE('01/03/2026', 'DD/MM/YYYY'))");
        Sql("INSERT INTO VELDA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE, ID_LAYOUT_INTEGRACAO_RET_FAT) "
            "VALUES (1, 'ARMAZEM GERAL', 960, 10)");
        // Order (6), product (6), boxes (4), weight (8, dot decimals), bar code (13).
        Sql("INSERT INTO VELDA_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, ID_LAYOUT_INTEGRACAO, DESCRICAO) "
            "VALUES (11, 10, 'RETORNO')");
        // Start positions count from 1 and each field begins where the one before ends: 1+6=7,
        // 7+6=13, 13+4=17, 17+8=25. The test lines carry 12-digit bar codes, so they end one
        // character before the last field does and the staged code has 12 digits.
        Campo(1, "SEQUENCIAL_PEDIDO", 1, 6);
        Campo(2, "CODIGO_PRODUTO", 7, 6);
        Campo(3, "QUANTIDADE", 13, 4);
        Campo(4, "PESO", 17, 8);
        Campo(5, "CODIGO_BARRA", 25, 13);
        Lista();
        // An UPDATE reaches only rows that already exist, so this has to follow Lista().
        Sql("UPDATE VELDA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'A', ID_ARMAZEM_EXPORTACAO = 1, SEQUENCIAL_NOTA_ENTRADA = 800");
        // Product 101: 2 boxes, 20 kg shipped.
        Item(1, 7001, 1, 2, 2, 20);
        // Committed so that a rollback during a test, such as the one after an unreadable order
        // number, cannot take the seeded rows with it.
        conexao->commit();
    }
    void TearDown() override {
        DetalheRomaneio::TearDown();
        // The global is cleared before the dialog is destroyed, so it is not left pointing at a
        // deleted form. A dialog that existed before SetUp stays untouched, because pesquisa is
        // then null.
        if (pesquisa) F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
    }
    // Owns the look-up dialog only if SetUp found F_PesquisaGlobal5 empty; null means that the
    // dialog belongs to someone else.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    // Adds one field to record 11, the record SetUp creates for layout 10. The name is placed
    // between quotes in the statement text, so it must not contain an apostrophe.
    void Campo(int id, const char* nome, int inicio, int tamanho) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, "
                           "POSICAO_INICIAL, TAMANHO) VALUES (%1, 11, '%2', %3, %4)")
                .arg(id)
                .arg(QLatin1String(nome))
                .arg(inicio)
                .arg(tamanho));
    }
    // Writes the lines under a name taken from the running test, so tests do not overwrite each
    // other's files, while a second call within one test replaces the first file.
    QString Arquivo(const QStringList& linhas) {
        const QString caminho = QDir(ui::testing::OutputDir())
                                    .filePath(QStringLiteral("retorno-armazem-%1.txt")
                                                  .arg(QString::fromLatin1(
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name())));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Latin-1 gives one byte per character, which keeps the layout's positions equal to byte
        // offsets. The extra line end closes the last line, and f is flushed and closed when it
        // goes out of scope, before a test hands the path to the screen.
        f.write(linhas.join("\r\n").toLatin1() + "\r\n");
        return caminho;
    }
    // The page of the detail screen; acao runs on it.
    void Pagina(const std::function<void(Detalhe&)>& acao) {
        AbreMarcada();
        EXPECT_TRUE(Fechamento([&](Detalhe& d) {
            EXPECT_TRUE(d.TabExpedicaoArmazem->TabVisible());
            d.PageControl1->UserSelectTab(d.TabExpedicaoArmazem);
            acao(d);
            // Decided after acao has run, since only then is it known whether the list still has
            // unsaved changes. mrNo is queued as the reply for them; a test that saves on the page
            // itself leaves nothing to answer.
            if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
        }));
    }
    // Turns the stored file into a word that can be compared. In Oracle an empty LOB is not NULL,
    // so "sem arquivo" demands that the column was really set to null.
    QString Importado() {
        return Le("SELECT CASE WHEN ARQUIVO_IMPORTADO IS NULL THEN 'sem arquivo' ELSE 'com arquivo' END FROM "
                  "VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001");
    }
    // Gives boxes and weight of item 1 as one text, "2/20" as seeded. The database converts the
    // weight, so decimals appear with the session's separator, as in "3/21,75".
    QString ItemExpedido() {
        return Le("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_PESO FROM VELDA_VEN.ITEM_PEDIDO WHERE "
                  "SEQUENCIAL_ITEM_PEDIDO = 1");
    }
};

TEST_F(ExpedicaoArmazem, AWarehouseWithoutReturnLayoutIsRefusedBeforeAnyFileDialog) {
    Sql("UPDATE VELDA_VEN.ARMAZEM_EXPORTACAO SET ID_LAYOUT_INTEGRACAO_RET_FAT = NULL");
    conexao->commit();
    QStringList mensagens;
    // Starts as true and is lowered inside the page, so the check at the end also fails if the
    // page's code did not run.
    bool arquivoPedido = true;
    Pagina([&](Detalhe& d) {
        EXPECT_EQ(d.B_importar->Caption(), "&Importar");
        EXPECT_FALSE(d.B_Detalhes->Enabled());
        // Forgets the dialogs shown while the screen opened; what is recorded from here on comes
        // from the click.
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_importar);
        mensagens = Mensagens();
        arquivoPedido = false;
        for (const auto& c : dialogs.Calls()) arquivoPedido = arquivoPedido || c.kind == ui::DialogKind::OpenFile;
    });
    EXPECT_EQ(mensagens, QStringList{"É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do "
                                     "Armazém ! "});
    EXPECT_FALSE(arquivoPedido);
    EXPECT_EQ(Importado(), "sem arquivo");
}

TEST_F(ExpedicaoArmazem, WithoutReturnNoteNothingIsImported) {
    // The layout stays in place here, so the missing return note is the one thing that can stop
    // the import.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = NULL");
    conexao->commit();
    QStringList mensagens;
    Pagina([&](Detalhe& d) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_importar);
        mensagens = Mensagens();
    });
    EXPECT_EQ(mensagens, QStringList{"É necessário informar a Nota de Retorno! "});
    EXPECT_EQ(Importado(), "sem arquivo");
}

// An order not on the list is a mandatory inconsistency: the file is kept, nothing is applied.
TEST_F(ExpedicaoArmazem, AMandatoryInconsistencyKeepsTheFileAndAppliesNothing) {
    // The first line reads as order 7001, product 101, 1 box, 10 kg, and is valid. Order 7999 on
    // the second line is not on the list. Applying just the valid line would change the item to
    // 1/10, so the unchanged 2/20 below shows that a mandatory inconsistency holds back the whole
    // file.
    const QString arquivo = Arquivo({"007001000101   1  10.000789000000001", "007999000101   1  10.000789000000002"});
    QStringList mensagens;
    Pagina([&](Detalhe& d) {
        // Queued before the click, because the file dialog opens and closes inside it.
        dialogs.AnswerFile(arquivo);
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_importar);
        mensagens = Mensagens();
        EXPECT_EQ(d.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_FALSE(d.B_Detalhes->Enabled());
        EXPECT_TRUE(d.tbsArmazemInconsistencias->TabVisible());
        EXPECT_FALSE(d.DBEditNotaRetorno->Enabled());
        // A lower bound, since informative rows may stand beside the mandatory one; the query on
        // type O below checks that one exactly.
        EXPECT_GE(d.Q_Inconsistencias->RecordCount(), 1);
    });
    EXPECT_EQ(mensagens, QStringList{"O Arquivo possui inconsistências. Por favor, verifique! "});
    EXPECT_EQ(Importado(), "com arquivo");
    EXPECT_EQ(ItemExpedido(), "2/20");
    EXPECT_EQ(Linhas("SELECT TIPO FROM VELDA_VEN.ROMANEIO_DIVERGENCIA WHERE TIPO = 'O'"), "O");
}

// Only informative inconsistencies: the file is applied to the items, the product code loses its
// leading zeros, the boxes can be looked at; the undo empties the stored file.
TEST_F(ExpedicaoArmazem, AnImportWithoutMandatoryInconsistencyIsAppliedAndCanBeUndone) {
    // Two lines for the same item add up: 1+2 boxes and 10.25+11.5 kg give the 3/21,75 expected
    // below, in place of the seeded 2/20.
    const QString arquivo = Arquivo({"007001000101   1  10.250789000000001", "007001000101   2  11.500789000000002"});
    QStringList mensagens;
    QString estagiado;
    Pagina([&](Detalhe& d) {
        dialogs.AnswerFile(arquivo);
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_importar);
        mensagens = Mensagens();
        // Read before the second click, while the staged lines of the import are still there.
        estagiado = Linhas("SELECT CODIGO_PRODUTO || ':' || QUANTIDADE || ':' || PESO || ':' || CODIGO_BARRAS "
                           "FROM VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM");
        EXPECT_EQ(d.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_TRUE(d.B_Detalhes->Enabled());
        EXPECT_TRUE(d.tbsArmazemInconsistencias->TabVisible());  // the totals differ from what was shipped
        d.pgcArmazem->UserSelectTab(d.tbsArmazemInconsistencias);
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_Romaneio_Armazem.png")));
        dialogs.ClearCalls();
        // The same button undoes the import; its caption tells which of the two the next click
        // will do.
        ui::testing::UserClick(*d.B_importar);
        EXPECT_EQ(d.B_importar->Caption(), "&Importar");
        EXPECT_TRUE(d.DBEditNotaRetorno->Enabled());
    });
    EXPECT_EQ(mensagens, QStringList{"Arquivo Importado com Sucesso! "});
    EXPECT_EQ(estagiado, "101:1:10,25:789000000001 101:2:11,5:789000000002");
    // The undo removes the file and the divergences but leaves the applied quantities on the item:
    // it stays at 3/21,75 and does not return to 2/20.
    EXPECT_EQ(ItemExpedido(), "3/21,75");
    EXPECT_EQ(Importado(), "sem arquivo");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO_DIVERGENCIA"), "0");
}

// An order number that cannot be read stops the import: the stored file, the staged lines and the
// divergences of the lines before it are undone, and the button offers the undo.
TEST_F(ExpedicaoArmazem, AnUnreadableOrderNumberUndoesTheWholeImport) {
    QStringList erros;
    ui::Application::Instance().OnException = [&erros](const std::exception& e) { erros << QString::fromUtf8(e.what()); };
    // The first line alone would stage a row and record a divergence for order 7999. The second
    // stops the run at 00A001, so the zero counts below show that work already done was taken
    // back.
    const QString arquivo = Arquivo({"007999000101   1  10.000789000000001", "00A001000101   1  10.000789000000002"});
    QString estagiado;
    Pagina([&](Detalhe& d) {
        dialogs.AnswerFile(arquivo);
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_importar);
        estagiado = Linhas("SELECT COUNT(*) FROM VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM");
        EXPECT_EQ(d.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_FALSE(d.B_Detalhes->Enabled());
        EXPECT_FALSE(d.DBEditNotaRetorno->Enabled());
        // The list stays in edit although the transaction has ended, so the user is still inside
        // the change that the failed import began.
        EXPECT_EQ(tela->Q_Romaneio->State(), data::dsEdit);
        EXPECT_FALSE(conexao->inTransaction());
    });
    // Detached before the ASSERT below: a failed ASSERT leaves the test at once, and the handler
    // would go on referring to the local list erros.
    ui::Application::Instance().OnException = nullptr;
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("00A001")) << erros[0].toStdString();
    EXPECT_EQ(estagiado, "0");
    EXPECT_EQ(Importado(), "sem arquivo");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO_DIVERGENCIA"), "0");
    EXPECT_EQ(ItemExpedido(), "2/20");
}

TEST_F(ExpedicaoArmazem, ALayoutWithoutQuantityStagesEveryLineAsOneBox) {
    // Without this field nothing reads columns 13 to 16, where the lines below carry a 9. Each
    // line then counts as one box, giving 1+1 boxes and 10+10 kg; reading the column would give 18
    // boxes.
    Sql("DELETE VELDA_VEN.LAYOUT_IMP_CAMPO WHERE NOME = 'QUANTIDADE'");
    conexao->commit();
    const QString arquivo = Arquivo({"007001000101   9  10.000789000000001", "007001000101   9  10.000789000000002"});
    Pagina([&](Detalhe& d) {
        dialogs.AnswerFile(arquivo);
        ui::testing::UserClick(*d.B_importar);
    });
    EXPECT_EQ(ItemExpedido(), "2/20");
}

// The boxes of the list's orders, by order and product, with counts and weights.
TEST_F(ExpedicaoArmazem, TheDetailsShowTheBoxesByOrderAndProduct) {
    Pedido(7002, 5001, "A");
    Item(2, 7002, 1, 1, 1, 5);
    // Adds one box to an item. The id serves three times, as key, as tail of the lot code and as
    // box number, so distinct ids keep all three distinct. QString::arg writes a double with a dot
    // whatever the locale, which keeps the SQL literal valid.
    auto caixa = [this](int id, int item, double peso) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_ITEM_PEDIDO_LOTE, ID_LOTE, "
                           "PESO, NUMERO_CAIXA, DATA_PRODUCAO) VALUES (%1, %2, '7890000%2', %3, '%2', "
                           "TO_DATE('01/03/2026', 'DD/MM/YYYY'))")
                .arg(item)
                .arg(id)
                .arg(peso));
    };
    // Boxes 1 and 2 belong to item 1 and weigh 10.5+9.25=19.75; box 3 belongs to item 2 and weighs
    // 5. That gives the group sums 19,750 and 5,000 and the total 24,750.
    caixa(1, 1, 10.5);
    caixa(2, 1, 9.25);
    caixa(3, 2, 5);
    // A file imported before, without inconsistencies.
    data::Query arquivo(&Data_Base(), "Q_Arquivo");
    arquivo.SQL().SetText("UPDATE VELDA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = :ARQUIVO");
    arquivo.ParamByName("ARQUIVO")->SetAsBlob("007001000101   1  10.500789000000001");
    arquivo.ExecSQL();
    conexao->commit();
    Pagina([&](Detalhe& d) {
        // An ASSERT inside a lambda leaves just the lambda, so Pagina still closes the screen
        // after a failure here.
        ASSERT_TRUE(d.B_Detalhes->Enabled());
        // Registered before the click further down, because the modal form runs inside that click.
        // The returned mrCancel is the form's result.
        dialogs.OnModal("TF_Faturamento_Detalhe_Romaneio_Remessa", [&](ui::Form& f) {
            auto& r = static_cast<TF_Faturamento_Detalhe_Romaneio_Remessa&>(f);
            EXPECT_EQ(r.Caption(), "Detalhes Pedidos Remessa Armazenagem");
            auto& v = *r.cxGridDBTableView3;
            EXPECT_EQ(v.FooterText(v.GetColumnByFieldName("QUANTIDADE")), "3");
            EXPECT_EQ(v.FooterText(v.GetColumnByFieldName("PESO")), "24,750");
            // Two orders, each with its product group: 4 group rows and 3 boxes.
            int grupos = 0, caixas = 0;
            for (int i = 0; i < v.ViewData.RecordCount(); ++i) {
                if (v.ViewData.Records(i).IsGroup()) ++grupos;
                if (v.ViewData.Records(i).IsData()) ++caixas;
            }
            EXPECT_EQ(grupos, 4);
            EXPECT_EQ(caixas, 3);
            // Each product group under its order sums its boxes and weights.
            QStringList somas;
            // Levels count from 0: orders are level 0 and products level 1, so the order rows are
            // passed over.
            for (int i = 0; i < v.ViewData.RecordCount(); ++i)
                if (v.ViewData.Records(i).IsGroup() && v.ViewData.Records(i).Level() == 1)
                    somas << v.GroupFooterText(i, v.GetColumnByFieldName("QUANTIDADE")) + "/" +
                                 v.GroupFooterText(i, v.GetColumnByFieldName("PESO"));
            EXPECT_EQ(somas, (QStringList{"2/19,750", "1/5,000"}));
            // Newest box first within the group.
            EXPECT_EQ(r.Q_Item_Pedido_Lote->FieldByName("ID_ITEM_PEDIDO_LOTE")->AsInteger(), 2);
            EXPECT_TRUE(r.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_Romaneio_Remessa.png")));
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_Detalhes);
    });
}

// The return-note look-up offers the warehouse's incoming notes no list uses yet; F3 opens it too.
TEST_F(ExpedicaoArmazem, TheReturnNoteLookupOffersTheWarehousesUnusedNotes) {
    // Note 801 belongs to the warehouse's supplier and no list uses it, so it qualifies. Note 802
    // differs in its supplier, 500, which must keep it out.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, "
        "DATA_EMISSAO) VALUES (801, 1, 96, 12346, TO_DATE('02/03/2026', 'DD/MM/YYYY'))");
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, "
        "DATA_EMISSAO) VALUES (802, 1, 500, 777, TO_DATE('02/03/2026', 'DD/MM/YYYY'))");
    conexao->commit();
    QStringList oferecidas;
    QString numero;
    Pagina([&](Detalhe& d) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            data::Query& q = *F_PesquisaGlobal5->Query;
            for (q.First(); !q.Eof(); q.Next()) oferecidas << q.FieldByName("Chave")->AsString();
            // Leaves the look-up on note 801, so that mrOk takes that row as the choice.
            EXPECT_TRUE(q.Locate(QStringLiteral("Chave"), 801));
            return ui::mrOk;
        });
        ui::testing::UserFocus(*d.DBEditNotaRetorno);
        ui::testing::PressKey(*d.DBEditNotaRetorno, Qt::Key_F3);
        numero = tela->Q_Romaneio->FieldByName("NOTA_ENTRADA")->AsString();
        // Saving on the page puts the new note into the database for the last check.
        ui::testing::UserClick(*d.B_Grava);
    });
    // 800 is this list's own; 802 is another supplier's.
    EXPECT_EQ(oferecidas, QStringList{"801"});
    EXPECT_EQ(numero, "12346");
    EXPECT_EQ(Le("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"), "801");
}

}  // namespace
