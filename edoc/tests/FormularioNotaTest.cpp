// Notes of a company without NF-e printed on pre-printed paper forms: the printing panel's "Imprime" on
// the loading list, the number of the form confirmed, each note on its category's stored layout on
// 180 x 180 mm paper and then A ("printed"); the selection's limits; a category without layout; the
// cancellation of printed notes ("Integral", "Formulário") in the database only.

#include <QTemporaryDir>

#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/manager/printing/U_eDocValidaNumeroNota.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Formularios.h"
#include "platform/report/Report.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/RichEdit.h"

namespace {

// The layout of the category's notes: the note's number, customer, items and amount in words.
const char* const kFactura =
    "REPORT Name=\"FACTURA CONTADO\" Title=\"Factura\" Pipeline=\"RBpp_NotaFiscal\"\n"
    "PAGE Width=210 Height=297 Left=5 Top=5 Right=5 Bottom=5\n"
    "BAND Kind=Detail Height=160\n"
    "LABEL Name=\"lblNro\" Left=120 Top=4 Width=14 Height=5 Caption=\"Nro.\"\n"
    "DBTEXT Name=\"dbNro\" Left=136 Top=4 Width=30 Height=5 Field=\"NUMERO_DOCUMENTO\"\n"
    "DBTEXT Name=\"dbCliente\" Left=10 Top=14 Width=110 Height=5 Field=\"NOME_DEST\"\n"
    "DBTEXT Name=\"dbRuc\" Left=125 Top=14 Width=40 Height=5 Field=\"CNPJ_DEST\"\n"
    "DBTEXT Name=\"dbCondicao\" Left=10 Top=20 Width=40 Height=5 Field=\"CONDICAO_VENDA\"\n"
    "SUBREPORT Name=\"subItens\" Pipeline=\"RBpp_ItemNota\"\n"
    "SUBBAND Kind=Detail Height=5\n"
    "DBTEXT Name=\"dbLinha\" Left=10 Top=0 Width=150 Height=5 Field=\"DESCRICAO_LINHA\"\n"
    "ENDSUBREPORT\n"
    "DBTEXT Name=\"dbExtenso\" Left=10 Top=140 Width=160 Height=5 Field=\"VALOR_TOTAL_EXTENSO\"\n"
    "DBTEXT Name=\"dbIva\" Left=10 Top=146 Width=40 Height=5 Field=\"VALOR_IVA\" Format=\"#,0.00\"\n";

// Joins the texts of all pages into one list. QStringList::contains compares whole entries, so an
// expected "11" must be a text of its own on the form; a longer text holding 11 doesn't satisfy
// it.
QStringList TextosDe(const report::Document& d) {
    QStringList t;
    for (int p = 0; p < d.PageCount(); ++p) t << d.PageTexts(p);
    return t;
}

}  // namespace

// Sets up the shared company, list, layout and two categories, and swaps the global report printer
// for one that keeps each generated document in memory. Tests add notes with NotaPapel, drive the
// screen through Imprime or MostraRomaneios, then read impressos and the database.
class FormularioNota : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        // The setting is 0 in both parameter tables, and the tests then expect the printing panel
        // to be visible.
        Sql("UPDATE VELDA_NFE.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (3, 'GUARANIES')");
        Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, "
            "TIPO_CONDICAO) "
            "VALUES (1, 'A VISTA', 0)");
        // The template goes inside an SQL literal, so single quotes in it are doubled. The present
        // text has none; the replacement keeps the INSERT valid if one is added.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) "
                "VALUES (1, 'FACTURA CONTADO', '%1')")
                .arg(QString::fromUtf8(kFactura).replace(QLatin1Char('\''), QStringLiteral("''"))));
        // Category 40 points to layout 1. Category 41 below leaves the layout column out, which is
        // the case ACategoryWithoutLayoutEndsThePrinting needs.
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "ID_LAYOUT_NOTA_FISCAL) "
            "VALUES (40, 'VENTA CONTADO', 1)");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (41, "
            "'DONACION')");
        // Committed because several tests call rollback() before checking results; these rows have
        // to outlive it.
        conexao->commit();
        textprint::DefinePastaSaida(pasta.path());
        report::RestauraFormularios();
        // The printer is a global shared with other tests, so the previous one is kept here for
        // TearDown to put back.
        impressorAnterior = ImpressorRelatorioEDoc;
        // Runs once per printed report. nomes and impressos grow together, so the same index in
        // both refers to the same print. The lambda holds this, so it must be replaced before the
        // fixture is destroyed.
        ImpressorRelatorioEDoc = [this](report::Report& r) {
            nomes << r.Name;
            impressos.push_back(r.Generate());
        };
    }
    void TearDown() override {
        // Members are destroyed only after TearDown returns, so without this reset the form would
        // outlive what EdocTeste::TearDown() takes down.
        tela.reset();
        ImpressorRelatorioEDoc = impressorAnterior;
        textprint::DefinePastaSaida(QString());
        report::RestauraFormularios();
        EdocTeste::TearDown();
    }

    // A typed note of loading list 900 under that category, for 1.500.000 guaraníes in two items.
    void NotaPapel(int id, const QString& situacao = QStringLiteral("D"), int categoria = 40) {
        // One id serves as note, order, dispatch note and document number. NotaPapel(11) is
        // therefore the note whose form number is 11, which is what the confirmation dialog
        // compares with.
        Nota(id, situacao, QString(), id);
        Sql(QStringLiteral(
                "UPDATE VELDA_NFE.NOTA_FISCAL SET CATEGORIA = %1, VALOR_TOTAL = 1500000, TIPO_DOCUMENTO = 1, "
                "CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = %2")
                .arg(categoria)
                .arg(id));
        // Index 3 is GUARANIES, the currency name expected at the end of the amount in words;
        // payment condition 1 is the one of type 0 from SetUp.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_INDICE, "
                           "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (%1, 1, 3, 1)")
                .arg(id));
        // This row ties the note to loading list 900, the list the tests open; it also links the
        // note to its order.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                           "NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (%1, 1, %1, %1, 900, %1)")
                .arg(id));
        // The total is written here a second time and has to agree with the UPDATE above and with
        // the sum of the two items. The customer's number 80012345 is expected on paper as
        // 8001234-5.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.VW_NFE2 (ID_NOTA, ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, NOME_DEST, "
                "CNPJ_CPF_DEST, VALOR_TOTAL) VALUES (%1, %1, %1, '1', 'COMERCIAL LA ESPERANZA S.A.', "
                "'80012345', "
                "1500000)")
                .arg(id));
        // The total is quantity times unit price, 10 x 110000 = 1100000; the weight of 250.5 only
        // shows in the printed line. The tax is contained in the price: 1100000 / 11 = 100000 at
        // 10%.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.VW_ITEM_NFE2 (ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, "
                "UNIDADE_MEDIDA, "
                "QUANTIDADE, PESO, VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS, VALOR_ICMS) VALUES (%1, '1', "
                "'LOMO VACUNO', 'CX', 10, 250.5, '110000', 1100000, 10, 100000)")
                .arg(id));
        // 80 x 5000 = 400000, and at 5% the contained tax is 400000 / 21 = 19047.62. With the
        // first item that gives the 1500000 of the note and the tax of 119.047,62 expected on the
        // form.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.VW_ITEM_NFE2 (ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, "
                "UNIDADE_MEDIDA, "
                "QUANTIDADE, PESO, VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS, VALOR_ICMS) VALUES (%1, '2', "
                "'COSTILLA', 'KG', 80, 4, '5000', 400000, 5, 19047.62)")
                .arg(id));
        conexao->commit();
    }

    // The user ticks the notes, presses the printing panel's "Imprime" and types the form's number
    // (nothing typed: the dialog is not expected).
    void Imprime(const QList<int>& ids, const QString& numero,
                 const std::function<void(TF_eDoc&)>& depois = {}) {
        // The expectations and clicks in this lambda run while the screen is showing the list, so
        // whatever a test needs afterwards has to be copied into members there.
        MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
            EXPECT_TRUE(t.Pnl_Impressao->Visible());
            Marca(t, ids);
            // The test is isNull, not isEmpty: QString() means that no dialog handler is
            // registered, whereas an empty but non-null string would still register one and
            // confirm an empty field.
            if (!numero.isNull())
                dialogs.OnModal("TF_eDocValidaNumeroNota", [&](ui::Form& f) {
                    auto& d = static_cast<TF_eDocValidaNumeroNota&>(f);
                    // Read before typing, so it holds the number the dialog itself expects and
                    // owes nothing to the test's input.
                    esperado = d.v_numero_nota;
                    ui::testing::UserType(*d.edtNumero, numero);
                    ui::testing::UserClick(*d.SpeedButton2);
                    return ui::mrNone;
                });
            // The handler above has to be registered first, since the dialog opens during this
            // click.
            EXPECT_TRUE(ui::testing::UserClick(*t.btnImprimeNota));
            // Copied before depois runs, so log holds the progress lines exactly as the printing
            // left them.
            log = t.RichProgresso->Lines().List();
            if (depois) depois(t);
        });
    }

    QString Situacao(int id) { return CampoNota(id, "SITUACAO").toString(); }

    std::unique_ptr<TF_eDoc> tela;
    QTemporaryDir pasta;
    std::function<void(report::Report&)> impressorAnterior;
    // log is overwritten by each Imprime, while nomes and impressos accumulate until a test clears
    // them.
    QStringList nomes, log;
    QString esperado;
    std::vector<report::Document> impressos;
};

// Each typed note prints on its layout, on the 180 x 180 mm form defined on the printer, and becomes A;
// the number typed with leading zeros is the first note's.
TEST_F(FormularioNota, TheTypedNotesPrintOnTheirLayoutAndBecomePrinted) {
    NotaPapel(11);
    NotaPapel(12);
    Imprime({11, 12}, QStringLiteral("00011"));
    // The dialog keeps the number without padding, so "00011" can only have been accepted by value
    // and not by comparing the texts.
    EXPECT_EQ(esperado, QStringLiteral("11"));
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("FACTURA CONTADO"), QStringLiteral("FACTURA CONTADO")}));
    for (const report::Document& d : impressos) {
        // The template declares a page of 210 x 297, so 180 shows that the paper form's size
        // replaces the layout's own.
        EXPECT_NEAR(d.PageSize.width(), 180, 1e-9);
        EXPECT_NEAR(d.PageSize.height(), 180, 1e-9);
    }
    // Besides the label and stored values, this checks converted ones: the hyphen in the
    // customer's number, the decimal comma, the amount in words. CONTADO is not the stored
    // description of the payment condition, which is A VISTA.
    const QStringList t = TextosDe(impressos[0]);
    for (const char* e :
         {"Nro.", "11", "COMERCIAL LA ESPERANZA S.A.", "8001234-5", "CONTADO",
          "10 UNID. LOMO VACUNO 250,5 KG.", "UN MILLÓN QUINIENTOS MIL GUARANIES", "119.047,62"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e)))
            << e << " in " << t.join(QLatin1Char('|')).toStdString();
    // Only the first number was typed; the second document has to carry the number of its own
    // note.
    EXPECT_TRUE(TextosDe(impressos[1]).contains(QStringLiteral("12")));
    // The printer's paper is the custom form.
    const auto form = report::FormularioSelecionado();
    // Fatal on failure, because the lines below dereference the optional.
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->Nome, QStringLiteral("Custom"));
    // The form is measured in thousandths of a millimetre: 180000 is 180 mm.
    EXPECT_EQ(form->Largura, 180000);
    EXPECT_EQ(form->Altura, 180000);
    // Drops whatever is uncommitted on this connection, so the A read below proves that the
    // printing committed it.
    conexao->rollback();
    EXPECT_EQ(Situacao(11), QStringLiteral("A"));
    EXPECT_EQ(Situacao(12), QStringLiteral("A"));
    EXPECT_TRUE(
        impressos[0].PageImage(0, 96).save(ui::testing::OutputDir() + QStringLiteral("/FormularioNota.png")));
}

// The confirmation keeps the dialog open for an empty or a wrong number; leaving it prints nothing.
TEST_F(FormularioNota, AWrongNumberIsRefusedAndLeavingPrintsNothing) {
    NotaPapel(11);
    QStringList erros;
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        Marca(t, {11});
        // Both refusals and the exit happen in a single opening of the dialog: confirm while
        // empty, confirm with 12 when 11 is expected, then leave by the other button.
        dialogs.OnModal("TF_eDocValidaNumeroNota", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocValidaNumeroNota&>(f);
            ui::testing::UserClick(*d.SpeedButton2);
            erros << dialogs.LastMessage()->text;
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            ui::testing::UserType(*d.edtNumero, QStringLiteral("12"));
            ui::testing::UserClick(*d.SpeedButton2);
            erros << dialogs.LastMessage()->text;
            // Still modal after two refusals, so neither of them closed the dialog.
            EXPECT_TRUE(d.Modal());
            EXPECT_TRUE(
                d.RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_eDocValidaNumeroNota.png")));
            ui::testing::UserClick(*d.SpeedButton1);
            return ui::mrNone;
        });
        EXPECT_TRUE(ui::testing::UserClick(*t.btnImprimeNota));
    });
    EXPECT_EQ(
        erros,
        (QStringList{QStringLiteral("É necessário informar o número da Nota!"),
                     QStringLiteral("O Número de Documento informado (12) não corresponde com a Sequencia "
                                    "correta de Numeração das Notas (11). Por favor, verifique!")}));
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(Situacao(11), QStringLiteral("D"));
}

// At most fifty notes, all of them typed; the refusal comes before the number is asked.
TEST_F(FormularioNota, TheSelectionIsFiftyTypedNotesAtMost) {
    // 101 to 151 inclusive makes 51 notes, one above the limit.
    for (int id = 101; id <= 151; ++id) NotaPapel(id);
    QList<int> cinquentaUma;
    for (int id = 101; id <= 151; ++id) cinquentaUma << id;
    // A null number registers no handler, as the refusal is expected before the dialog would open.
    Imprime(cinquentaUma, QString());
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas"));

    // Fifty pass: the number is asked.
    dialogs.ClearCalls();
    // Removing 151 leaves 101 to 150, exactly fifty, which tests the limit from its permitted
    // side.
    cinquentaUma.removeLast();
    bool perguntado = false;
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        Marca(t, cinquentaUma);
        dialogs.OnModal("TF_eDocValidaNumeroNota", [&](ui::Form&) {
            perguntado = true;
            // Cancelling prints nothing, so the notes stay typed and 101 can be used again below.
            return ui::mrCancel;
        });
        ui::testing::UserClick(*t.btnImprimeNota);
    });
    EXPECT_TRUE(perguntado);

    // Only one of the two selected notes is printed already; a single such note is enough to
    // refuse the whole selection.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 102");
    conexao->commit();
    Imprime({101, 102}, QString());
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"));
    // Covers the three attempts together, as impressos is not cleared between them.
    EXPECT_TRUE(impressos.empty());
}

// A note of a category without layout ends the printing with the category named; the note printed
// before stays printed. A layout whose template cannot be read ends it with a red line.
TEST_F(FormularioNota, ACategoryWithoutLayoutEndsThePrinting) {
    NotaPapel(11);
    NotaPapel(12, QStringLiteral("D"), 41);
    // Note 13 has a valid layout and comes after the failing one. Its staying in D shows that the
    // printing stops at note 12 and does not skip over it.
    NotaPapel(13);
    Imprime({11, 12, 13}, QStringLiteral("11"));
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Layout não cadastrado na Categoria DONACION! Por favor, verifique!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(impressos.size(), 1u);
    EXPECT_EQ(Situacao(11), QStringLiteral("A"));
    EXPECT_EQ(Situacao(12), QStringLiteral("D"));
    EXPECT_EQ(Situacao(13), QStringLiteral("D"));

    // Without a WHERE this changes the stored layout for category 40 too. CHR(10) puts SCRIPT on a
    // line of its own, where it is read as an instruction; the BAND line before it is valid.
    Sql("UPDATE VELDA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = 'BAND Kind=Detail Height=5' || CHR(10) || 'SCRIPT "
        "Code=1'");
    conexao->commit();
    // Note 11's document from the first printing is still in the list and would defeat the
    // emptiness check.
    impressos.clear();
    Imprime({13}, QStringLiteral("13"));
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(Situacao(13), QStringLiteral("D"));
    // Fatal on failure, because last() must not be called on an empty list.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QStringLiteral("instrução desconhecida: SCRIPT")))
        << log.last().toStdString();
}

// "Integral" and "Formulário" cancel printed notes in the database, telling it whether the note is
// printed again; nothing goes to a document manager. "Formulário" waits for a first use of the panel on
// the loading list.
TEST_F(FormularioNota, PrintedNotesAreCancelledInTheDatabaseOnly) {
    NotaPapel(21, QStringLiteral("A"));
    NotaPapel(22, QStringLiteral("A"));
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        EXPECT_FALSE(t.btnCancelaFormulario->Enabled());
        // The order matters: "Formulário" starts disabled and becomes enabled in the pass for note
        // 21, so note 22 can be cancelled with it only in the second pass.
        for (auto [id, botao] :
             {std::pair{21, t.btnCancelaIntegral}, std::pair{22, t.btnCancelaFormulario}}) {
            Marca(t, {id});
            // The yes to the confirmation question and the handler for the reason dialog are both
            // prepared before the click that needs them.
            dialogs.Answer(ui::mrYes);
            dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& f) {
                auto& d = static_cast<TF_eDocCancelamento&>(f);
                ui::testing::UserType(*d.MemoJustificativaCancelamento,
                                      QStringLiteral("Nota impressa com defeito no papel"));
                ui::testing::UserClick(*d.B_Sair);
                return ui::mrNone;
            });
            EXPECT_TRUE(ui::testing::UserClick(*botao)) << id;
            EXPECT_TRUE(t.btnCancelaFormulario->Enabled());
        }
    });
    // "Integral" records 0, the note is not printed again; "Formulário" records 1, it is.
    for (auto [id, reimprime] : {std::pair{21, 0}, std::pair{22, 1}})
        EXPECT_EQ(Valor(QStringLiteral("SELECT REIMPRIME_NOTA FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE "
                                       "ID_NOTA_FISCAL = %1")
                            .arg(id))
                      .toInt(),
                  reimprime)
            << id;
    for (const auto& r : manager.Requisicoes()) EXPECT_EQ(r.path.find("/cancela"), std::string::npos);
    // After the rollback only committed rows remain, so a count of 2 shows that both cancellations
    // were committed.
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toInt(), 2);
}

// On the note's own tab a confirmed cancellation shows the cancellation group, without a protocol.
TEST_F(FormularioNota, TheNotesTabShowsTheCancellationWithoutProtocol) {
    NotaPapel(21, QStringLiteral("A"));
    tela = std::make_unique<TF_eDoc>(nullptr);
    // Registered before gerenciarNFe opens the form; the checks inside run during that call, first
    // with the cancellation group hidden and then with it shown.
    dialogs.OnModal("TF_eDoc", [&](ui::Form&) {
        EXPECT_TRUE(tela->Pnl_Impressao->Visible());
        EXPECT_FALSE(tela->GroupCancelamento->Visible());
        dialogs.Answer(ui::mrYes);
        dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            ui::testing::UserType(*d.MemoJustificativaCancelamento, QStringLiteral("Nota impressa com defeito no papel"));
            ui::testing::UserClick(*d.B_Sair);
            return ui::mrNone;
        });
        EXPECT_TRUE(ui::testing::UserClick(*tela->btnCancelaIntegral));
        EXPECT_TRUE(tela->GroupCancelamento->Visible());
        EXPECT_FALSE(tela->PnlProtocolo->Visible());
        EXPECT_EQ(tela->GroupCancelamento->Height(), 50);
        return ui::mrOk;
    });
    tela->gerenciarNFe(21);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE ID_NOTA_FISCAL = 21").toInt(), 1);
}

// The printing panel's "Documentos" is the documents button: a typed note of the normal mode is refused.
TEST_F(FormularioNota, ThePanelsDocumentsButtonPrintsTheDocuments) {
    NotaPapel(11);
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        Marca(t, {11});
        EXPECT_TRUE(ui::testing::UserClick(*t.btnDocumentosImpressao));
        EXPECT_TRUE(t.RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_eDoc_Formulario.png")));
    });
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral(
                  "Não é permitido a impressão dos Documentos da(s) nota(s) 11 pois somente é permitido a "
                  "impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! "));
}

// The demo's paper-form loading list of company 2: its typed notes print on "FACTURA CONTADO".
#include "edoc/tests/EdocDemoTeste.h"

// Does not derive from FormularioNota, so the test replaces and restores the printer, the output
// folder and the paper forms itself.
class FormularioNotaDemo : public EdocDemoTeste {};

TEST_F(FormularioNotaDemo, TheTypedNotesOfTheListPrintOnTheDemoLayout) {
    conexao->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(2); END;");
    // gerenciarRomaneio() takes no argument; the loading list to open, 9390, is left under key 14.
    // Earlier rows of that key are removed first so that they don't add other lists.
    conexao->execute("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14");
    conexao->execute("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 9390)");
    conexao->commit();
    QTemporaryDir pasta;
    textprint::DefinePastaSaida(pasta.path());
    report::RestauraFormularios();
    std::vector<report::Document> impressos;
    const auto anterior = ImpressorRelatorioEDoc;
    // Holds a reference to the local vector, so the previous printer must be back before this test
    // returns.
    ImpressorRelatorioEDoc = [&](report::Report& r) { impressos.push_back(r.Generate()); };
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(t.Pnl_Impressao->Visible());
        // Writes SEL on every row: 1 for typed notes and 0 for the others, since a selection
        // containing a note that is not typed is refused.
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                t.Q_Romaneio.FieldByName("SITUACAO")->AsString() == "D" ? 1 : 0);
            t.Q_Romaneio.Post();
        }
        dialogs.OnModal("TF_eDocValidaNumeroNota", [&](ui::Form& d) {
            auto& v = static_cast<TF_eDocValidaNumeroNota&>(d);
            ui::testing::UserType(*v.edtNumero, QStringLiteral("411"));
            ui::testing::UserClick(*v.SpeedButton2);
            return ui::mrNone;
        });
        EXPECT_TRUE(ui::testing::UserClick(*t.btnImprimeNota));
        // Joining the lines lets blank ones pass but fails on any text, such as the line a layout
        // that can't be read leaves there.
        EXPECT_TRUE(t.RichProgresso->Lines().List().join(QString()).isEmpty())
            << t.RichProgresso->Lines().List().join("|").toStdString();
        return ui::mrOk;
    });
    auto tela = std::make_unique<TF_eDoc>(nullptr);
    tela->gerenciarRomaneio();
    // Restored ahead of the ASSERT below, which leaves the function on failure and would otherwise
    // skip these three lines.
    ImpressorRelatorioEDoc = anterior;
    textprint::DefinePastaSaida(QString());
    report::RestauraFormularios();
    ASSERT_EQ(impressos.size(), 2u);
    const QStringList t = TextosDe(impressos[0]);
    for (const char* e : {"FACTURA", "411", "SUPERMERCADO LA ESPERANZA S.A.", "8001234-5", "CONTADO",
                          "LOMO VACUNO ENFRIADO", "DOS MILLONES SETECIENTOS CINCUENTA MIL GUARANIES"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e)))
            << e << " in " << t.join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(impressos[0].PageSize.width(), 180, 1e-9);
    EXPECT_TRUE(impressos[0].PageImage(0, 96).save(ui::testing::OutputDir() +
                                                   QStringLiteral("/FormularioNotaDemo.png")));
    EXPECT_EQ(
        conexao
            ->selectValue("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (9391, 9392) "
                          "AND SITUACAO = 'A'")
            .toInt(),
        2);
}
