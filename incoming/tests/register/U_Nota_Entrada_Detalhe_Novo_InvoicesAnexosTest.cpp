// The detail screen's invoices (lookup, the same invoice twice, the footer sum against the note's total, rows
// written at once), the import-declaration check of an import note's item, and the attachments (the dialog's
// checks, the stored bytes, the titles' files, opening from a new private folder, programs refused).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// The tests compare these texts whole with what the dialogs show, so the accents, the blank before
// "!" and the blank after it are part of the expectation. A wording change in the screens has to
// be made here as well.
const QString kDuplicada = QStringLiteral(
    "Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de Entrada !");
// Ends in a blank that belongs to the message; trimming it would make the comparison with
// dialogs.Texts() fail.
const QString kAcimaTotal =
    QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ");
const QString kSemArquivo =
    QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
const QString kSemDescricao = QStringLiteral(
    "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
const QString kTipoProibido = QStringLiteral(
    "OPERAÇÃO NÃO PERMITIDA! Tipo de arquivo não permitido para abertura. Por favor verifique.");

// Base fixture: seeds one open import note, 28550, with a total of 100, then drives the real
// screens over it. Seeded keys stay far below 100000 while rows written by the screens take theirs
// from a sequence at or above it, which is how the tests tell new rows from seeded ones.
class InvoicesAnexosEntrada : public SessaoTeste {
  protected:
    // The base SetUp comes first because it provides the connection used from the next line on.
    // Rows go in before any form exists, and the two globals the screens depend on, the lookup
    // form and the file opener, are replaced last.
    void SetUp() override {
        SessaoTeste::SetUp();
        // Pins the server's time to 11 March 2024, six days after the note's entry date, so that
        // whatever reads this clock gives the same result on whichever day the tests run.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        // One key, 28550, is reused across many tables for the rows that belong to the note. The
        // exceptions matter: title 28551 points at note 28599, so its file must never appear in
        // the attachments tab, and invoice 28551 hangs on a second sales order so that a mixed-up
        // order would show.
        for (
            const char* s : {
                "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
                "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                "'MATRIZ', '11222333000181', 'SP', 1)",
                "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', 35)",
                "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                "VALUES (28550, '01', 0)",
                // A return category that takes invoices and is an import category.
                "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
                "ATIVA, "
                "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, DEVOLUCAO, "
                "SOLICITAR_BOLETIM_OCORRENCIA, IMPRIME_NOTA_DEVOLUCAO, SEQUENCIAL_ESPECIE_TITULO, "
                "UTILIZA_INVOICE, "
                "IMPORTACAO) VALUES (28550, 'DEVOLUCAO EXPORTACAO', 1, 28550, 'N', 0, 1, 0, 0, 7, 1, 1)",
                "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
                "VALUES (7, "
                "'DUP', 'DUPLICATA')",
                "INSERT INTO VELDA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (7, "
                "'DEMO')",
                "INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) "
                "VALUES (1, 7)",
                "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ, CODIGO_CLIENTE) "
                "VALUES (28550, "
                "'IMPORTADORA SUL LTDA', 1, '55666777000181', 28550)",
                "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
                "(28550, 28550, "
                "'IMPORTADORA SUL LTDA', '55666777000181', 'SP')",
                "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)",
                "UPDATE VELDA.CONFIG_VELDA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0, APROVACAO_PAGAMENTO = 0",
                // Two sales orders with their invoices.
                "INSERT INTO VELDA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, CODIGO_EMPRESA) VALUES "
                "(28550, "
                "'EMBARQUE ROTERDA', 1)",
                "INSERT INTO VELDA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, CODIGO_EMPRESA) VALUES "
                "(28551, "
                "'EMBARQUE XANGAI', 1)",
                "INSERT INTO VELDA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (28550, "
                "28550, "
                "'INV-2024/001')",
                "INSERT INTO VELDA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (28551, "
                "28551, "
                "'INV-2024/002')",
                // A payable title of the note with its file, and the file of another note's title.
                "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                "SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (28550, 1, '7781', 28550, 100)",
                "INSERT INTO VELDA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
                "DESCRICAO, "
                "NOME_ARQUIVO, ARQUIVO) VALUES (28550, 28550, 'Boleto do frete', 'boleto.pdf', '%PDF-')",
                "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                "SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (28551, 1, '9999', 28599, 10)",
                "INSERT INTO VELDA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
                "DESCRICAO, "
                "NOME_ARQUIVO) VALUES (28551, 28551, 'De outra nota', 'outra.pdf')",
                // The note's own files: a report stored with its folder, and a script.
                "INSERT INTO VELDA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, "
                "DESCRICAO, "
                "NOME_ARQUIVO, ARQUIVO) VALUES (28551, 28550, 'Laudo', 'C:\\docs\\laudo.txt', 'LAUDO')",
                "INSERT INTO VELDA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, "
                "DESCRICAO, "
                "NOME_ARQUIVO, ARQUIVO) VALUES (28552, 28550, 'Rotina', 'instala.sh', '#!/bin/sh')",
            })
            Sql(QString::fromUtf8(s));
        // The total of 100 is the figure the invoice tests work against: rows of 60 and 40 reach
        // it exactly. The note names category 28550, whose UTILIZA_INVOICE and IMPORTACAO flags
        // are both 1.
        Sql(QStringLiteral(
            "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
            "SERIE, ESPECIE, DATA_ENTRADA, CODIGO_CLIENTE, SITUACAO, ORIGEM, CODIGO_INDICE, "
            "SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, TOTAL_PRODUTOS, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
            "VALUES (28550, 1, 28550, '1', 'NF', DATE '2024-03-05', 28550, 'A', 'M', 1, "
            "28550, 100, 100, 0, 28550)"));
        // Commits the seed so that a rollback during a test takes back only that test's work, and
        // so that the later InTransaction() checks do not meet a transaction left open by the
        // setup.
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // Selects company 1, the one the note, the titles and the user's permission row belong to.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        // The fixture owns the lookup form; the global is a plain pointer to it and must be
        // cleared before the form is destroyed.
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
        // Replaces the function that opens a file with one that records the path in abertos, so no
        // external program starts. The lambda captures this fixture, which is why the previous
        // function has to be put back before the fixture goes away.
        abridorAntes = AbridorArquivo;
        AbridorArquivo = [this](const QString& caminho) { abertos << caminho; };
    }
    // The order matters. The opener is restored first because the replacement refers to this
    // object, the register and the lookup go next along with their globals, and the base teardown
    // comes last because those forms work over the session it set up.
    void TearDown() override {
        AbridorArquivo = abridorAntes;
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    // Runs a step inside the note's detail window. The handler is registered first; the click on
    // Altera then opens the window modally and calls it, so the step has finished by the time this
    // returns and may capture the test's locals by reference. An ASSERT failing in the step leaves
    // only the step: the cancel and the close below still happen.
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        AbreRegistroTodasSituacoes(registro);
        data::Query& q = registro->Q_Nota_Entrada;
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28550));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            passo(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f));
            // Drops a header edit still pending, so a row found in the database after this call
            // was stored by its own save and not by the header's.
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // Picks the invoice in the lookup by its key ("Código", the second column).
    void EscolheInvoice(int invoice) {
        // Only prepares the answer; the lookup opens later, when the column's button or F3 asks
        // for it, so this must be called before that action. An invoice not in the list cancels
        // the lookup. After a hit, mrNone leaves the outcome to the click on OK.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [invoice](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            if (!p.Query->Locate(p.Query->Fields(1)->FieldName(), invoice)) return int(ui::mrCancel);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
    }
    // Adds a row through the button, chooses its invoice through the column's button and types the value.
    void AdicionaInvoice(TF_Nota_Entrada_Detalhe_Novo& d, int invoice, double valor, bool porF3 = false) {
        // The new row must exist before the lookup is asked for, since the chosen invoice is
        // written into the current row.
        UserClick(*d.SpeedButton4);
        EscolheInvoice(invoice);
        ui::GridColumn* numero =
            d.view_NotaEntradaInvoice->GetColumnByFieldName(QStringLiteral("NUMERO_INVOICE"));
        // F3 acts on the focused column, so the invoice number column has to be focused before the
        // key is pressed. Both branches must end in the same lookup.
        if (porF3) {
            d.view_NotaEntradaInvoice->Controller.SetFocusedColumn(numero);
            PressKey(*d.grd_NotaEntradaInvoice, Qt::Key_F3);
        } else {
            numero->ClickButton();
        }
        d.Q_NotaEntradaInvoice.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
        Grava(d.Q_NotaEntradaInvoice);
    }
    // Leaving the row posts it, as the grid does: a refusal stops there.
    static void Grava(data::Query& q) {
        // After a refusal the caller carries on and can examine the state the query was left in,
        // such as still editing or back to browsing.
        ui::Control::Guarded([&q] { q.Post(); });
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // Gives an empty text when no message was shown, so a missing message fails the comparison
    // instead of dereferencing null.
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    // Does nothing unless CORVANA_TEST_OUTPUT names a folder. The layout check sits behind the
    // same condition, so an ordinary run checks neither the picture nor the layout.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }

    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    // Filled when the register is opened. It has to be released while the session still exists,
    // which TearDown does.
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
    std::function<void(const QString&)> abridorAntes;
    // Paths handed to the replaced opener, in order. Tests clear it before a click so that what it
    // holds afterwards comes from that click.
    QStringList abertos;
};

// Follows one note through its whole invoice life: a row of 60, the same invoice refused, a second
// row moved between 40 and 40.01, a change to a duplicate undone, and a delete that leaves 60.
// Each step relies on the rows left by the one before, so steps cannot be reordered on their own.
TEST_F(InvoicesAnexosEntrada, InvoicesAreWrittenAtOnceRefusedTwiceAndSummedAgainstTheNote) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.TabInvoice->TabVisible());
        UserSelectTab(*d.PageControl1, *d.TabInvoice);
        AdicionaInvoice(d, 28550, 60);
        // A reference into the detail form, usable only while the window is open.
        data::Query& inv = d.Q_NotaEntradaInvoice;
        EXPECT_EQ(inv.FieldByName(QStringLiteral("NUMERO_INVOICE"))->AsString(),
                  QStringLiteral("INV-2024/001"));
        // Only the invoice was chosen; the order's key and description must have been brought
        // along from the sales order that invoice 28550 belongs to.
        EXPECT_EQ(inv.FieldByName(QStringLiteral("ID_ORDEM_VENDA"))->AsInteger(), 28550);
        EXPECT_EQ(inv.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                  QStringLiteral("EMBARQUE ROTERDA"));
        EXPECT_EQ(inv.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1);
        EXPECT_GE(inv.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))->AsInteger(), 100000)
            << "from the sequence";
        // Read through SQL while the window is still open, which shows that the row reached the
        // table and is not just in the grid's data.
        EXPECT_EQ(Conta(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA "
                      "= 28550 AND ID_INVOICE = 28550 AND VALOR = 60")),
                  1);
        EXPECT_FALSE(Data_Base().InTransaction()) << "the row is committed at once";

        // The same invoice again: warned, and the new row is dropped.
        dialogs.ClearCalls();
        // A value of 10 would bring the sum to 70, well under the total of 100, so the duplicate
        // check is the only one of the two invoice rules that can speak here.
        AdicionaInvoice(d, 28550, 10);
        EXPECT_EQ(dialogs.Texts(), QStringList{kDuplicada});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // One row and a browsing query mean that the refused row left nothing half typed behind.
        EXPECT_EQ(inv.RecordCount(), 1);
        EXPECT_EQ(inv.State(), data::dsBrowse);
        EXPECT_EQ(Conta(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA "
                      "= 28550")),
                  1);

        // Up to the note's total nothing is said; above it the error is shown and the value stays.
        const struct {
            const char* caso;
            double valor;
            QStringList textos;
            double soma;
        } casos[] = {
            {"equal to the total", 40, {}, 100},
            {"one cent above", 40.01, {kAcimaTotal}, 100.01},
            {"back to the total", 40, {}, 100},
        };
        // Adds the second invoice by F3, so the keyboard route is covered as well as the button.
        // The rows now make 100.
        AdicionaInvoice(d, 28551, 40, true);
        EXPECT_EQ(inv.FieldByName(QStringLiteral("NUMERO_INVOICE"))->AsString(),
                  QStringLiteral("INV-2024/002"));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            dialogs.ClearCalls();
            ASSERT_TRUE(inv.Locate(QStringLiteral("ID_INVOICE"), 28551));
            inv.Edit();
            inv.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(c.valor);
            Grava(inv);
            EXPECT_EQ(dialogs.Texts(), c.textos);
            if (!c.textos.isEmpty()) {
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            }
            // EXPECT_DOUBLE_EQ tolerates a few steps in the last binary place, needed because
            // amounts such as 40.01 have no exact binary form.
            EXPECT_DOUBLE_EQ(d.valor_total_invoice, c.soma);
            // The table holds the typed value in all three cases, 40.01 included: the message
            // about the total does not undo the save.
            EXPECT_DOUBLE_EQ(
                Valor(QStringLiteral("SELECT VALOR FROM VELDA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_INVOICE = "
                                     "28551"))
                    .toDouble(),
                c.valor);
        }
        // Changing the second row to the first one's invoice goes back to what is stored.
        dialogs.ClearCalls();
        // This row is already stored, unlike the refused new row earlier. The refusal must
        // therefore bring back its own invoice, 28551, and not remove the row.
        ASSERT_TRUE(inv.Locate(QStringLiteral("ID_INVOICE"), 28551));
        EscolheInvoice(28550);
        d.view_NotaEntradaInvoice->GetColumnByFieldName(QStringLiteral("NUMERO_INVOICE"))->ClickButton();
        Grava(inv);
        EXPECT_EQ(dialogs.Texts(), QStringList{kDuplicada});
        EXPECT_EQ(inv.FieldByName(QStringLiteral("ID_INVOICE"))->AsInteger(), 28551);
        EXPECT_EQ(Conta(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_INVOICE WHERE ID_INVOICE = 28551")),
                  1);
        d.view_NotaEntradaInvoice->Control()->SetFocus();
        Renderiza(d, QStringLiteral("nota_entrada_invoices.png"));

        // Delete: No keeps the rows; Yes deletes the chosen row at once.
        dialogs.Answer(ui::mrNo);
        UserClick(*d.SpeedButton6);
        EXPECT_EQ(Ultima(), QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(inv.RecordCount(), 2);
        ASSERT_TRUE(inv.Locate(QStringLiteral("ID_INVOICE"), 28551));
        // The grid's selection is separate from the current record, so it is emptied and then
        // given just this row. RecNo counts from 1 and SelectRecord from 0, hence the subtraction.
        d.view_NotaEntradaInvoice->Controller.ClearSelection();
        d.view_NotaEntradaInvoice->Controller.SelectRecord(inv.RecNo() - 1);
        dialogs.Answer(ui::mrYes);
        UserClick(*d.SpeedButton6);
        EXPECT_EQ(inv.RecordCount(), 1);
        EXPECT_EQ(Conta(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA "
                      "= 28550 AND ID_INVOICE = 28550")),
                  1);
        // Removing the row of 40 takes the sum from 100 down to 60, so the running total follows
        // deletes as well as edits.
        EXPECT_DOUBLE_EQ(d.valor_total_invoice, 60);
        // 60 of 100: the close asks first.
        dialogs.Answer(ui::mrYes);
    });
    EXPECT_EQ(
        Ultima(),
        QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja "
                       "continuar?"));
    // Cancelling the header afterwards keeps the invoice rows.
    EXPECT_EQ(
        Conta(QStringLiteral(
            "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 28550")),
        1);
}

// The note's total typed as products and IPI is the decimal sum of the two (918 + 64,18 is 982,18, not
// the binary 982.1800000000001), and invoices adding up to it close without the question. Adding an
// invoice saves the header first, so a matching note closes at once.
TEST_F(InvoicesAnexosEntrada, InvoicesAddingUpToTheTypedTotalCloseWithoutTheQuestion) {
    const QString kDiferente = QStringLiteral(
        "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?");
    // Amounts are texts because they are typed as a user would, with a decimal comma. "textos" is
    // what the first attempt to close must show, and "fica" whether the window is still open after
    // it. In the last case 918 + 64.17 is 982.17 against a total of 982.18, so one cent is enough
    // to raise the question.
    const struct {
        const char* caso;
        const char* produtos;
        const char* ipi;
        std::vector<double> invoices;
        double total;
        QStringList textos;
        bool fica;
    } casos[] = {
        {"918,00 + 64,18 against invoices of 918,00 and 64,18",
         "918",
         "64,18",
         {918, 64.18},
         982.18,
         {},
         false},
        {"0,1 + 0,2 against one invoice of 0,3", "0,1", "0,2", {0.3}, 0.3, {}, false},
        {"invoices one cent short", "918", "64,18", {918, 64.17}, 982.18, {kDiferente}, true},
    };
    // The register is opened once and the same note edited in each pass, so what one case stores
    // is still there when the next one begins.
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Rows of the previous case would add to this one's sum, and their invoices would be
        // refused as duplicates.
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_INVOICE"));
        conexao->commit();
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28550));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            for (const auto& [edit, texto] :
                 {std::pair{d.DBEdit7, c.produtos}, std::pair{d.DBEdit27, c.ipi}}) {
                // The field still shows the last stored amount; selecting and erasing it keeps the
                // new digits from being appended to the old ones.
                UserFocus(*edit);
                PressKey(*edit, Qt::Key_A, Qt::ControlModifier);
                PressKey(*edit, Qt::Key_Backspace);
                UserType(*edit, QString::fromUtf8(texto));
            }
            // Moves the focus off the IPI field so that its text is taken over into the record
            // before the total is read.
            UserFocus(*d.DBEdit10);
            // Compared with EXPECT_EQ on purpose. 982.18 and 982.1800000000001 are so close that
            // EXPECT_DOUBLE_EQ would accept either one, and the same goes for 0.3 and the binary
            // 0.1 + 0.2.
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), c.total);
            UserSelectTab(*d.PageControl1, *d.TabInvoice);
            // Invoices are taken in key order, 28550 and then 28551. Two are seeded, so a case can
            // list at most two amounts.
            int invoice = 28550;
            for (double v : c.invoices) AdicionaInvoice(d, invoice++, v);
            // The user closes the window; No to the question keeps it.
            dialogs.ClearCalls();
            if (c.fica) dialogs.Answer(ui::mrNo);
            // Sets the result and runs the close check by hand, because the test is still inside
            // the modal handler. This lets it look at the window after a refused close, when
            // Modal() is still true.
            d.SetModalResult(ui::mrCancel);
            d.CheckModalClose();
            EXPECT_EQ(dialogs.Texts(), c.textos);
            EXPECT_EQ(d.Modal(), c.fica);
            // Leaving after all: Yes lets the window go.
            if (c.fica) dialogs.Answer(ui::mrYes);
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
}

// Starts from two stored invoice rows of 60 and 40, so the deletes can be tested without going
// through the lookup. Row key and invoice key are the same number.
class ExclusaoInvoices : public InvoicesAnexosEntrada {
  protected:
    void SetUp() override {
        InvoicesAnexosEntrada::SetUp();
        // The first arg() fills both places marked %1, the row's key and the invoice's; the second
        // gives the value, 60 for 28550 and 40 for 28551.
        for (int k : {28550, 28551})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, "
                               "SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE, VALOR) VALUES (%1, 28550, %1, %2)")
                    .arg(k)
                    .arg(k == 28550 ? 60 : 40));
        conexao->commit();
    }
    // Chooses the rows in the grid, stands on one, deletes through the menu and answers Yes.
    void Exclui(const std::vector<int>& escolhidas, int atual, const std::vector<int>& restantes) {
        // The arguments are row keys. "restantes" is compared as an ordered list, once with the
        // rows on the screen and once with the table sorted by key, so it has to be given in
        // ascending order.
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            UserSelectTab(*d.PageControl1, *d.TabInvoice);
            data::Query& inv = d.Q_NotaEntradaInvoice;
            EXPECT_DOUBLE_EQ(d.valor_total_invoice, 100);
            d.view_NotaEntradaInvoice->Controller.ClearSelection();
            for (int k : escolhidas) {
                EXPECT_TRUE(inv.Locate(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"), k));
                d.view_NotaEntradaInvoice->Controller.SelectRecord(inv.RecNo() - 1);
            }
            // Comes after the selection because each Locate above also moves the current row. With
            // nothing selected, this is the row the delete must take.
            EXPECT_TRUE(inv.Locate(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"), atual));
            dialogs.Answer(ui::mrYes);
            // Uses the menu entry, while the earlier invoice test deletes through SpeedButton6.
            UserChoose(*d.Exclui11);
            EXPECT_EQ(Ultima(), QStringLiteral("Deseja excluir registro?"));
            std::vector<int> lista;
            for (inv.First(); !inv.Eof(); inv.Next())
                lista.push_back(inv.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))->AsInteger());
            EXPECT_EQ(lista, restantes);
            // What is left differs from the note's total: the close asks.
            dialogs.Answer(ui::mrYes);
        });
        // Read with a separate query after the window has closed and the header edit was
        // cancelled, so it shows what the delete itself made permanent.
        std::vector<int> gravadas;
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("SELECT ID_NOTA_ENTRADA_INVOICE FROM VELDA_MAT.NOTA_ENTRADA_INVOICE ORDER BY 1"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) gravadas.push_back(q.Fields(0)->AsInteger());
        EXPECT_EQ(gravadas, restantes);
    }
};

// With an empty selection the delete falls back to the current row: 28551 goes and 28550 stays.
TEST_F(ExclusaoInvoices, NoneChosenDeletesTheCurrentRow) {
    Exclui({}, 28551, {28550});
}

// The current row, 28550, is one of the two selected. Both must go, not just the one the cursor
// stands on.
TEST_F(ExclusaoInvoices, TheChosenRowsAreAllDeleted) {
    Exclui({28550, 28551}, 28550, {});
}

// Starts from an item with its import fields filled, spoils one field per case and tries to save.
// The check must name that field, turn to its page, focus its control and leave the item in edit.
TEST_F(InvoicesAnexosEntrada, AnImportItemNamesTheFirstMissingDeclarationFieldOnItsPage) {
    Sql(
        QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, UNIDADE_MEDIDA) VALUES "
                       "(28550, 'MALTE', 'KG')"));
    // TIPO_DI, DESPESAS_ADUANEIRAS and IOF are stored as 0 and still count as filled in; they are
    // missing only when null. The calculation base is stricter: it is 100 here, and one of the
    // cases below expects 0 to be refused.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, "
        "QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, VALOR_UNITARIO, VALOR_TOTAL, VALOR_MERCADORIA, "
        "TIPO_DI, "
        "NUMERO_DI, DATA_REGISTRO_DI, ID_ENTIDADE_EXPORTADOR, UF_DESEMBARACO, LOCAL_DESEMBARACO, "
        "DATA_DESEMBARACO, "
        "BASE_CALCULO_IMPORTACAO, DESPESAS_ADUANEIRAS, IOF) VALUES (28550, 28550, 28550, 10, 10, 10, 10, "
        "100, 100, 0, "
        "'24/0001234-5', DATE '2024-03-01', 28550, 'SP', 'PORTO DE SANTOS', DATE '2024-03-04', 100, 0, 0)"));
    conexao->commit();
    TF_Nota_Entrada_Detalhe_Item_Novo item(nullptr);
    // The item check runs when the query posts, and it turns the pages and sets the focus of the
    // form this global points to. The form is a local variable, so the global has to be cleared
    // before the test returns.
    F_Nota_Entrada_Detalhe_Item_Novo = &item;
    // Listed in the order in which the check looks at the fields. Besides null, the cases cover
    // blanks alone in NUMERO_DI, an empty text in UF_DESEMBARACO and a zero base. The page is a
    // pointer to a member, resolved on the form when compared; the control is found by its name.
    const struct {
        const char* coluna;
        QVariant valor;  // invalid: Null
        const char* texto;
        ui::TabSheet* TF_Nota_Entrada_Detalhe_Item_Novo::*pagina;
        const char* controle;
    } casos[] = {
        {"TIPO_DI",
         {},
         "Para nota de importação é necessário informar o Tipo DI!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsDeclaracaoImportacao,
         "cxDBRadioGroup2"},
        {"NUMERO_DI", QStringLiteral("  "), "Para nota de importação é necessário informar o Número DI!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsDeclaracaoImportacao, "edtNumeroDI"},
        {"DATA_REGISTRO_DI",
         {},
         "Para nota de importação é necessário informar a Data Registro DI!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsDeclaracaoImportacao,
         "edtDataRegistroDI"},
        {"ID_ENTIDADE_EXPORTADOR",
         {},
         "Código do exportador incorreto ou não informado!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsDeclaracaoImportacao,
         "edtExportador"},
        {"UF_DESEMBARACO", QString(), "Para nota de importação é necessário informar a UF Desembaraço!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsDeclaracaoImportacao, "DBEdit66"},
        {"LOCAL_DESEMBARACO",
         {},
         "Para nota de importação é necessário informar o Local Desembaraço!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsDeclaracaoImportacao,
         "edtLocalDesembaraco"},
        {"DATA_DESEMBARACO",
         {},
         "Para nota de importação é necessário informar a Data Desembaraco!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsDeclaracaoImportacao,
         "edtDataDesembaraco"},
        {"BASE_CALCULO_IMPORTACAO", 0,
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsValoresImportacao, "edtBaseCalculoImportacao"},
        {"BASE_CALCULO_IMPORTACAO",
         {},
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsValoresImportacao,
         "edtBaseCalculoImportacao"},
        {"DESPESAS_ADUANEIRAS",
         {},
         "Para nota de importação é necessário informar o valor de despesas aduaneiras!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsValoresImportacao,
         "edtDespesasAduaneiras"},
        {"IOF",
         {},
         "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!",
         &TF_Nota_Entrada_Detalhe_Item_Novo::tsValoresImportacao,
         "edtIOF"},
    };
    // The note has no invoice rows in this test; with the flag off, closing the window does not
    // ask about their sum.
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_INVOICE = 0"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& i = d.Q_Item_Entrada;
        ASSERT_EQ(i.RecordCount(), 1);
        // The form is shown so that its active page and focused control can be examined after each
        // refused save.
        item.Show();
        for (const auto& c : casos) {
            SCOPED_TRACE(c.coluna);
            dialogs.ClearCalls();
            // Sets both page controls anew, so a page left open by the previous case cannot pass
            // for the result of this one.
            item.PageControl1->SetActivePageIndex(0);
            item.pgcImportacao->SetActivePageIndex(
                c.pagina == &TF_Nota_Entrada_Detalhe_Item_Novo::tsValoresImportacao ? 0 : 1);
            i.Edit();
            // A later field missing too: the first one in the order is named.
            i.FieldByName(QStringLiteral("IOF"))->Clear();
            // Written after IOF was cleared. In the IOF case itself both lines leave the same
            // null, and no earlier field is missing.
            i.FieldByName(QLatin1String(c.coluna))->SetValue(c.valor);
            Grava(i);
            // An ASSERT because last() below must not be called on an empty list.
            ASSERT_FALSE(dialogs.Texts().isEmpty());
            EXPECT_EQ(dialogs.Texts().last(), QString::fromUtf8(c.texto));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(item.PageControl1->ActivePage(), item.TS_Importacao);
            EXPECT_EQ(item.pgcImportacao->ActivePage(), item.*c.pagina);
            // The focus has to land on the field to be filled in, not merely on its page.
            EXPECT_EQ(item.ActiveControl(), item.Find<ui::Control>(QLatin1String(c.controle)));
            EXPECT_EQ(i.State(), data::dsEdit) << "the item is not saved";
            // Brings back the stored values, so the next case again begins with a complete item.
            i.Cancel();
        }
        Renderiza(item, QStringLiteral("nota_entrada_item_importacao.png"));
        item.Close();
        // After all the refused saves the stored number is still the seeded one, so none of the
        // spoiled values reached the table.
        EXPECT_EQ(
            Valor(QStringLiteral(
                      "SELECT NUMERO_DI FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 28550"))
                .toString(),
            QStringLiteral("24/0001234-5"));
        // Every field filled (nothing but 0 for customs and IOF): no import message.
        dialogs.ClearCalls();
        // Changes one field to a different valid value so that there is something to save. Only
        // texts beginning like the import messages are ruled out; other item checks may still
        // speak about this sparsely filled item.
        i.Edit();
        i.FieldByName(QStringLiteral("LOCAL_DESEMBARACO"))->SetAsString(QStringLiteral("PORTO DE ITAJAI"));
        Grava(i);
        for (const QString& t : dialogs.Texts())
            EXPECT_FALSE(t.startsWith(QStringLiteral("Para nota de importação"))) << t.toStdString();
        // Another check may have refused the save, and the item must not stay in edit when the
        // window closes.
        if (i.State() != data::dsBrowse) i.Cancel();
    });
    F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

// Adds a private temporary folder to the base fixture. TMPDIR points to it while a test runs, so
// the folders made for opened files can be found and compared, and they are removed together with
// the fixture.
class AnexosEntrada : public InvoicesAnexosEntrada {
  protected:
    void SetUp() override {
        InvoicesAnexosEntrada::SetUp();
        // No invoices here: the close asks nothing about them.
        Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_INVOICE = 0"));
        conexao->commit();
        ASSERT_TRUE(temporaria.isValid());
        // The old value is kept because the environment belongs to the whole process and would
        // otherwise carry over into later tests.
        tmpAntes = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
    }
    void TearDown() override {
        // An empty saved value is treated as a variable that was not set, and it is removed again
        // instead of being left defined but empty.
        if (tmpAntes.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpAntes);
        InvoicesAnexosEntrada::TearDown();
    }
    // A click on the row's "Arquivo" cell.
    void ClicaArquivo(TF_Nota_Entrada_Detalhe_Novo& d, int idAnexo) {
        // Moves to the record first, because the cell to click is given by its row: RecNo counts
        // from 1 and the grid's rows from 0. The 2 is the position of the "Arquivo" column.
        ASSERT_TRUE(d.Q_NotaEntradaAnexos.Locate(QStringLiteral("ID_ANEXO"), idAnexo));
        const int linha = d.Q_NotaEntradaAnexos.RecNo() - 1;
        ASSERT_TRUE(UserClickCell(*d.view_Anexos->Core(), linha, 2));
    }
    QTemporaryDir temporaria;
    QByteArray tmpAntes;
};

// Takes one file through adding, changing its description and reading it back, then deletes a
// seeded one. The counts go from three listed rows to four, and the note's own files end at two:
// two seeded, one added, one deleted.
TEST_F(AnexosEntrada, AFileIsStoredByteForByteAndAModifiedDescriptionKeepsIt) {
    QTemporaryDir origem;
    const QString caminho = origem.filePath(QStringLiteral("nota fiscal.pdf"));
    // A short PDF heading followed by each of the 256 byte values. Zero bytes, line ends and
    // values above 127 are all in it, so a save that treated the content as text or stopped at a
    // zero would be noticed.
    QByteArray conteudo("%PDF-1.4\n");
    for (int b = 0; b < 256; ++b) conteudo.append(char(b));
    {
        // The block closes the file, so its content is completely written before the dialog reads
        // it.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserSelectTab(*d.PageControl1, *d.tabAnexos);
        data::Query& a = d.Q_NotaEntradaAnexos;
        // The note's two files and its title's, not another note's.
        QStringList origens;
        // A title's file is labelled with the title's number, so 7781 must appear, while 9999,
        // which belongs to the other note's title, must not.
        for (a.First(); !a.Eof(); a.Next()) origens << a.FieldByName(QStringLiteral("ORIGEM"))->AsString();
        EXPECT_EQ(origens, (QStringList{QStringLiteral("Nota Entrada"), QStringLiteral("Nota Entrada"),
                                        QStringLiteral("Título - 7781")}));
        // A title's file cannot be changed here; the note's own can.
        ASSERT_TRUE(a.Locate(QStringLiteral("ID_ANEXO"), 28550));
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
        EXPECT_FALSE(d.B_ExcluiAnexos->Enabled());
        ASSERT_TRUE(a.Locate(QStringLiteral("ID_ANEXO"), 28551));
        EXPECT_TRUE(d.B_ModificaAnexos->Enabled());
        EXPECT_TRUE(d.B_ExcluiAnexos->Enabled());
        Renderiza(d, QStringLiteral("nota_entrada_anexos.png"));

        // Add: no file, then no description, are refused and the dialog stays; then it is stored.
        QStringList vistas;
        // Saves three times in a row: with nothing filled in, with a file but no description, and
        // complete. The messages are collected in "vistas" and compared once the dialog is gone.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"), [&](ui::Form& f) {
            auto& dlg = static_cast<TF_Nota_Entrada_Detalhe_Anexos_Novo&>(f);
            UserClick(*dlg.B_Grava);
            vistas << Ultima();
            dialogs.AnswerFile(caminho);
            UserClick(*dlg.B_Anexo);
            EXPECT_EQ(dlg.edtArquivo->Text(), QStringLiteral("nota fiscal.pdf"));
            // The field shows just the name; the full path is kept apart because the save needs it
            // to read the file.
            EXPECT_EQ(dlg.arquivoAnexado, caminho);
            UserClick(*dlg.B_Grava);
            vistas << Ultima();
            UserType(*dlg.edtDescricao, QStringLiteral("DANFE do fornecedor"));
            Renderiza(dlg, QStringLiteral("nota_entrada_anexos_dialogo.png"));
            UserClick(*dlg.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*d.B_AdicionaAnexos);
        EXPECT_EQ(vistas, (QStringList{kSemArquivo, kSemDescricao}));
        // A template for one column of the new row. Both seeded files have keys below 100000, so
        // the condition finds just the row added here.
        const QString novo = QStringLiteral(
            "SELECT %1 FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = "
            "28550 AND ID_NOTA_ENTRADA_ANEXOS >= 100000");
        EXPECT_EQ(Valor(novo.arg(QStringLiteral("NOME_ARQUIVO"))).toString(),
                  QStringLiteral("nota fiscal.pdf"));
        EXPECT_EQ(Valor(novo.arg(QStringLiteral("DESCRICAO"))).toString(),
                  QStringLiteral("DANFE do fornecedor"));
        EXPECT_EQ(Valor(novo.arg(QStringLiteral("ARQUIVO"))).toByteArray(), conteudo);
        // After the save the list stands on the new row, and the modify step below depends on
        // that.
        EXPECT_EQ(a.FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("N"));
        EXPECT_EQ(a.FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("Nota Entrada"));
        EXPECT_EQ(a.RecordCount(), 4);

        // Modify only the description: the stored file stays.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"), [&](ui::Form& f) {
            auto& dlg = static_cast<TF_Nota_Entrada_Detalhe_Anexos_Novo&>(f);
            UserFocus(*dlg.edtDescricao);
            dlg.edtDescricao->SelectAll();
            UserType(*dlg.edtDescricao, QStringLiteral("DANFE conferida"));
            UserClick(*dlg.B_Grava);
            return int(ui::mrNone);
        });
        UserDblClick(*d.grd_Anexos);
        EXPECT_EQ(Valor(novo.arg(QStringLiteral("DESCRICAO"))).toString(), QStringLiteral("DANFE conferida"));
        // No file was chosen this time; the save must leave the stored bytes as they are and not
        // overwrite them with nothing.
        EXPECT_EQ(Valor(novo.arg(QStringLiteral("ARQUIVO"))).toByteArray(), conteudo);

        // Delete the note's own file after the question.
        ASSERT_TRUE(a.Locate(QStringLiteral("ID_ANEXO"), 28552));
        dialogs.Answer(ui::mrYes);
        UserClick(*d.B_ExcluiAnexos);
        EXPECT_EQ(Ultima(), QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(Conta(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = "
                      "28552")),
                  0);
    });
    // Written by the dialog's own save: cancelling the header keeps them.
    EXPECT_EQ(
        Conta(QStringLiteral(
            "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 28550")),
        2);
}

// Each opening must write the stored bytes into a folder of its own directly below the temporary
// one, closed to other users. The refused script comes last, after the allowed files have shown
// that clicks do reach the opener.
TEST_F(AnexosEntrada, OpeningWritesANewPrivateFolderAndRefusesPrograms) {
    // A file of the same name in the temporary folder itself is left alone.
    const QString alheio = QDir(temporaria.path()).filePath(QStringLiteral("laudo.txt"));
    {
        QFile f(alheio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("NAO MEXER");
    }
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserSelectTab(*d.PageControl1, *d.tabAnexos);
        // The first file is stored under a Windows path, and only its last part, laudo.txt, may
        // become the name on disk. Opening it a second time checks that the folder is not reused.
        const struct {
            const char* caso;
            int anexo;
            const char* nome;
            QByteArray conteudo;
        } casos[] = {
            {"a name stored with its folder", 28551, "laudo.txt", QByteArray("LAUDO")},
            {"the same file opened again", 28551, "laudo.txt", QByteArray("LAUDO")},
            {"a title's file", 28550, "boleto.pdf", QByteArray("%PDF-")},
        };
        QStringList pastas;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            abertos.clear();
            ClicaArquivo(d, c.anexo);
            // An ASSERT because the next line reads the first path, which must exist.
            ASSERT_EQ(abertos.size(), 1);
            const QFileInfo aberto(abertos.first());
            EXPECT_EQ(aberto.fileName(), QLatin1String(c.nome));
            // The folder's parent is the temporary folder itself, so exactly one new level was
            // made.
            EXPECT_EQ(QFileInfo(aberto.absolutePath()).absolutePath(),
                      QFileInfo(temporaria.path()).absoluteFilePath());
            EXPECT_FALSE(pastas.contains(aberto.absolutePath())) << "a new folder per opening";
            pastas << aberto.absolutePath();
            // In Qt's permission flags 0x0077 covers the read, write and execute bits of the group
            // and of others; none of them may be set on the folder.
            EXPECT_EQ(QFile::permissions(aberto.absolutePath()) & 0x0077, QFileDevice::Permissions());
            EXPECT_EQ(QFile::permissions(aberto.absolutePath()) & QFileDevice::ReadOwner,
                      QFileDevice::ReadOwner);
            // An exact comparison: read and write for the owner and nothing else, so no execute
            // bit either. The User flags describe the current user, who is the owner here, and
            // therefore repeat the same two rights.
            EXPECT_EQ(QFile::permissions(abertos.first()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ReadUser |
                                                               QFileDevice::WriteUser);
            QFile f(abertos.first());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.conteudo);
        }
        // The file that already had this name still holds its own text, so the two openings of
        // laudo.txt did not write over it.
        QFile f(alheio);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("NAO MEXER"));
        // A script is not opened.
        abertos.clear();
        dialogs.ClearCalls();
        ClicaArquivo(d, 28552);
        EXPECT_TRUE(abertos.isEmpty());
        EXPECT_EQ(dialogs.Texts(), QStringList{kTipoProibido});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    });
}

// "Novo" stores this file and starts the next one, which carries nothing of the first.
TEST_F(AnexosEntrada, NovoStoresTheFileAndStartsAnEmptyNextOne) {
    // Two files of different type and content, so a mix-up between the first entry and the second
    // would show in the stored bytes.
    QTemporaryDir origem;
    const QString primeiro = origem.filePath(QStringLiteral("romaneio.pdf"));
    const QString segundo = origem.filePath(QStringLiteral("foto.jpg"));
    for (const auto& [caminho, conteudo] :
         {std::pair{primeiro, QByteArray("%PDF-romaneio")}, std::pair{segundo, QByteArray("\xFF\xD8\xFF")}}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserSelectTab(*d.PageControl1, *d.tabAnexos);
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"), [&](ui::Form& f) {
            auto& dlg = static_cast<TF_Nota_Entrada_Detalhe_Anexos_Novo&>(f);
            dialogs.AnswerFile(primeiro);
            UserClick(*dlg.B_Anexo);
            UserType(*dlg.edtDescricao, QStringLiteral("Romaneio"));
            UserClick(*dlg.B_Novo);
            // The path is checked as well as the two visible fields, because the save works from
            // the path. If it stayed behind, the next entry would store the first file again.
            EXPECT_TRUE(dlg.arquivoAnexado.isEmpty());
            EXPECT_TRUE(dlg.edtArquivo->Text().isEmpty());
            EXPECT_TRUE(dlg.edtDescricao->Text().isEmpty());
            EXPECT_EQ(dlg.ActiveControl(), dlg.edtArquivo);
            // The next one without a file is refused: the first one's file is not reused.
            UserType(*dlg.edtDescricao, QStringLiteral("Sem arquivo"));
            UserClick(*dlg.B_Grava);
            EXPECT_EQ(Ultima(), kSemArquivo);
            dialogs.AnswerFile(segundo);
            UserClick(*dlg.B_Anexo);
            // The refusal above left the typed description in place. The second file is therefore
            // stored as "Sem arquivo", which the checks after the window closes expect.
            UserClick(*dlg.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*d.B_AdicionaAnexos);
    });
    // Column and file name are filled in per query; the name tells the two new rows apart from
    // each other and from the seeded ones.
    const QString sql = QStringLiteral(
        "SELECT %1 FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 28550 AND NOME_ARQUIVO = '%2'");
    EXPECT_EQ(Valor(sql.arg(QStringLiteral("ARQUIVO"), QStringLiteral("romaneio.pdf"))).toByteArray(),
              QByteArray("%PDF-romaneio"));
    EXPECT_EQ(Valor(sql.arg(QStringLiteral("DESCRICAO"), QStringLiteral("romaneio.pdf"))).toString(),
              QStringLiteral("Romaneio"));
    EXPECT_EQ(Valor(sql.arg(QStringLiteral("ARQUIVO"), QStringLiteral("foto.jpg"))).toByteArray(),
              QByteArray("\xFF\xD8\xFF"));
    EXPECT_EQ(Valor(sql.arg(QStringLiteral("DESCRICAO"), QStringLiteral("foto.jpg"))).toString(),
              QStringLiteral("Sem arquivo"));
    // Two seeded files plus the two stored here; the refused save in between added none.
    EXPECT_EQ(Conta(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 28550")),
              4);
}

TEST_F(AnexosEntrada, AFileThatCannotBeReadStoresNothingAndF3ChoosesTheFile) {
    QTemporaryDir origem;
    // Only a path: the file is never created. The chooser still returns it, so the failure comes
    // when the save tries to read it.
    const QString caminho = origem.filePath(QStringLiteral("sumiu.pdf"));
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserSelectTab(*d.PageControl1, *d.tabAnexos);
        bool fechou = false;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"), [&](ui::Form& f) {
            auto& dlg = static_cast<TF_Nota_Entrada_Detalhe_Anexos_Novo&>(f);
            // F3 in "Arquivo" opens the chooser; the file is gone before the save.
            dialogs.AnswerFile(caminho);
            UserFocus(*dlg.edtArquivo);
            PressKey(*dlg.edtArquivo, Qt::Key_F3);
            EXPECT_EQ(dlg.edtArquivo->Text(), QStringLiteral("sumiu.pdf"));
            UserType(*dlg.edtDescricao, QStringLiteral("Arquivo removido"));
            UserClick(*dlg.B_Grava);
            // Noted while the dialog exists, because the check is made after it has closed.
            fechou = !dlg.Visible();
            // Leaving it drops what was typed.
            dialogs.Answer(ui::mrNo);
            dlg.Close();
            return int(ui::mrNone);
        });
        UserClick(*d.B_AdicionaAnexos);
        EXPECT_FALSE(fechou) << "the failed save keeps the dialog open";
        // Just the two seeded files: the failed save must leave neither a row without content nor
        // an open transaction.
        EXPECT_EQ(Conta(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = "
                      "28550")),
                  2);
        EXPECT_FALSE(Data_Base().InTransaction());
    });
}

TEST_F(AnexosEntrada, AClosedNoteOnlyOpensItsFiles) {
    Sql(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 28550"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        UserSelectTab(*d.PageControl1, *d.tabAnexos);
        // Stands on a file of the note itself, for which an open note enables both buttons. That
        // they are off here is therefore due to the note being closed and not to the kind of file.
        ASSERT_TRUE(d.Q_NotaEntradaAnexos.Locate(QStringLiteral("ID_ANEXO"), 28551));
        EXPECT_FALSE(d.B_AdicionaAnexos->Enabled());
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
        EXPECT_FALSE(d.B_ExcluiAnexos->Enabled());
        // The menu's entries do nothing while their buttons are off.
        const auto antes = dialogs.Calls().size();
        UserChoose(*d.Adiciona14);
        UserChoose(*d.Modifica14);
        UserChoose(*d.Exclui14);
        EXPECT_EQ(dialogs.Calls().size(), antes);
        EXPECT_EQ(Conta(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = "
                      "28550")),
                  2);
    });
}

// Which titles' files the tab lists: the note's own titles only while it has no due-date rows and the title
// pays no cattle settlement; the titles of its due-date rows; the titles paying a settlement that includes it.
TEST_F(AnexosEntrada, TheTitlesFilesComeFromTheDueDatesOrTheCattleSettlement) {
    // Two more titles of no note, each with a file.
    for (const char* s : {
             "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
             "VALUES (28760, 1, '8801', 50)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
             "DESCRICAO, NOME_ARQUIVO) VALUES (28760, 28760, 'Parcela 1', 'parcela1.pdf')",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
             "VALUES (28761, 1, '8802', 50)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
             "DESCRICAO, NOME_ARQUIVO) VALUES (28761, 28761, 'Acerto', 'acerto.pdf')",
             "INSERT INTO VELDA_PEC.ACERTO (ID_ACERTO) VALUES (28760)",
             "INSERT INTO VELDA_PEC.ACERTO (ID_ACERTO) VALUES (28761)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    const QString nota = QStringLiteral("Nota Entrada");
    // Title 8801 belongs to the due-date row and 8802 pays settlement 28760. The due-date row
    // makes 7781 disappear in favour of 8801. The settlement that includes the note adds 8802
    // beside 7781. In the last case 7781 itself pays settlement 28761, to which the note does not
    // belong, and neither title is listed.
    const struct {
        const char* caso;
        std::vector<const char*> linhas;  // what the case adds, removed afterwards
        QStringList origens;
    } casos[] = {
        {"paid directly", {}, {nota, nota, QStringLiteral("Título - 7781")}},
        {"through its due-date rows",
         {"INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, "
          "SEQUENCIAL_TITULO_PAGAR) VALUES (28760, 28550, 28760)"},
         {nota, nota, QStringLiteral("Título - 8801")}},
        {"through a settlement that includes the note",
         {"INSERT INTO VELDA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA, SEQUENCIAL_NOTA_ENTRADA) "
          "VALUES (28760, 1, 28550)",
          "INSERT INTO VELDA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (28760, "
          "28761)"},
         {nota, nota, QStringLiteral("Título - 7781"), QStringLiteral("Título - 8802")}},
        {"the note's own title paying a settlement of another note",
         {"INSERT INTO VELDA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (28761, "
          "28550)"},
         {nota, nota}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char* s : c.linhas) Sql(QString::fromUtf8(s));
        conexao->commit();
        // Declared outside the step so that the list can be compared after the window has closed.
        QStringList origens;
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            UserSelectTab(*d.PageControl1, *d.tabAnexos);
            data::Query& a = d.Q_NotaEntradaAnexos;
            for (a.First(); !a.Eof(); a.Next()) origens << a.FieldByName(QStringLiteral("ORIGEM"))->AsString();
        });
        EXPECT_EQ(origens, c.origens);
        // The register is opened afresh in each pass, so the old one and its global are dropped
        // before the tables beneath it change.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        // Removes only the links a case may have added. The titles, their files and the
        // settlements stay, since all the cases share them.
        for (const char* t : {"VELDA_MAT.VENCIMENTOS_NOTA", "VELDA_PEC.ACERTO_NOTA_FISCAL",
                              "VELDA_PEC.ACERTO_FORMA_PAGAMENTO"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conexao->commit();
    }
}

// The demo's import note: its two invoices make up its total, its files and its title's are listed, and an
// item without its clearance date is not saved.
class InvoicesAnexosDemo : public UiTest {
  protected:
    // Builds its own session over an in-memory database instead of using the seeded one. The data
    // module has to exist before the connection is handed to it.
    InvoicesAnexosDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // Runs after TearDown has released the register, so no form still uses the data module when it
    // is deleted.
    ~InvoicesAnexosDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        // Company 1 is set by hand, as this fixture does not go through the seeded setup that does
        // it for the other tests.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        conexao->commit();
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        UiTest::TearDown();
    }
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

// Note 28550 here is the demo's record, not the one the other fixture inserts: its two invoices
// add up to 1000 and it lists three files. The sums and counts depend on the demo data and must
// follow it when it changes.
TEST_F(InvoicesAnexosDemo, TheImportNoteShowsItsInvoicesAndFiles) {
    AbreRegistroTodasSituacoes(registro);
    data::Query& q = registro->Q_Nota_Entrada;
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28550));
    // As in the item test, the global lets the check find the form, and it is cleared before this
    // local goes out of scope.
    TF_Nota_Entrada_Detalhe_Item_Novo item(nullptr);
    F_Nota_Entrada_Detalhe_Item_Novo = &item;
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        EXPECT_TRUE(d.TabInvoice->TabVisible());
        UserSelectTab(*d.PageControl1, *d.TabInvoice);
        EXPECT_EQ(d.Q_NotaEntradaInvoice.RecordCount(), 2);
        EXPECT_DOUBLE_EQ(d.valor_total_invoice, 1000);
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_demo_invoices.png"));
        UserSelectTab(*d.PageControl1, *d.tabAnexos);
        EXPECT_EQ(d.Q_NotaEntradaAnexos.RecordCount(), 3);
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_demo_anexos.png"));
        EXPECT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28551));
        // Nothing is changed between Edit and Post: the refusal comes from the clearance date
        // missing in the stored item.
        d.Q_Item_Entrada.Edit();
        ui::Control::Guarded([&] { d.Q_Item_Entrada.Post(); });
        EXPECT_EQ(dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(),
                  QStringLiteral("Para nota de importação é necessário informar a Data Desembaraco!"));
        // The refused item is still in edit; it is cancelled before the header so that the window
        // can close without saving either of them.
        if (d.Q_Item_Entrada.State() != data::dsBrowse) d.Q_Item_Entrada.Cancel();
        if (q.State() != data::dsBrowse) q.Cancel();
        return int(ui::mrCancel);
    });
    registro->B_AlteraClick(*registro->B_Altera);
    F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

}  // namespace
