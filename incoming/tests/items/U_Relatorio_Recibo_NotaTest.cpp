// The material receipt "Recibo Materiais" of an incoming note: the register asks the user's password,
// then the printer, and prints the receipt without preview; its header lists the purchase orders, the
// database users that may approve them, their buyers and the confirmed receiver.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "core/U_Login_Confirmacao.h"
#include "incoming/items/U_Relatorio_Recibo_Nota.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/report/Document.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Adds to the demo register a way to insert committed rows, and purchase orders for a note that
// has none. One test builds the receipt directly to examine its header; the other goes through the
// register's button with its login and print dialogs.
class ReciboNota : public RegistroEntradaDemo {
  protected:
    void TearDown() override {
        // The output folder is a global setting, so it is put back for the tests that follow.
        textprint::DefinePastaSaida(QString());
        RegistroEntradaDemo::TearDown();
    }
    void Sql(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.ExecSQL();
        conexao->commit();
    }
    // Orders 15 and 12 of 2023 delivered with note 28861, 12 approved by level 28860, 15 by the special
    // level 28861, each bought by someone.
    void OrdensDaNota28861() {
        // Order 15 is inserted before order 12, so the expected "12/2023; 15/2023; " shows that
        // the header sorts the orders and does not follow insertion.
        Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
            "CODIGO_FORNECEDOR, TIPO_ALCADA, SEQUENCIAL_ALCADA) VALUES (2023, 15, 1, 28860, 'E', 28861), "
            "(2023, 12, 1, 28860, 'N', 28860)");
        // The user 'VENDAS1 ' is stored with a trailing space while the header is expected to read
        // "VENDAS1; ", so the receipt has to trim the name.
        Sql("INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
            "CODIGO_MATERIAL, USUARIO) VALUES (28870, 2023, 15, 9101, 'VENDAS1 '), (28871, 2023, 12, 9101, "
            "'DEMO')");
        // These rows tie the orders to the note. Without them note 28861 has an empty header, as
        // the first case of the test expects.
        Sql("INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, "
            "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (28870, 28861, 2023, 15), (28871, 28861, 2023, "
            "12)");
    }
    static QString Texto(const report::Label* l) { return l->Caption; }
};

TEST_F(ReciboNota, TheHeaderListsOrdersApproversThatAreDatabaseUsersAndBuyers) {
    struct Caso {
        const char* nome;
        int nota;
        bool ordens;  // orders 12 and 15 of 2023 delivered first
        // The separator follows the last entry too, so the expected lists end in "; ".
        const char *oc, *autorizantes, *executores;
        QStringList materiais;
    };
    // The order of the cases matters. The first needs note 28861 without orders, and the second
    // commits rows that remain for the rest of the test. Setting ordens in a second case would
    // insert the same keys again.
    const Caso casos[] = {
        {"no delivered orders", 28861, false, "", "", "", {"PICANHA BOVINA RESFRIADA"}},
        {"orders 12 and 15 of 2023",
         28861,
         true,
         "12/2023; 15/2023; ",
         "DEMO; SUPERVISOR; ",
         "DEMO; VENDAS1; ",
         {"PICANHA BOVINA RESFRIADA"}},
        // GERENTE_ANTIGO may approve level 28860 but is no database user.
        {"the demo note",
         28860,
         false,
         "28860/2023; 28861/2023; ",
         "DEMO; SUPERVISOR; ",
         "SUPERVISOR; VENDAS1; ",
         {"ALCATRA BOVINA RESFRIADA", "COSTELA BOVINA PECA", "PICANHA BOVINA RESFRIADA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.ordens) OrdensDaNota28861();
        TF_Relatorio_Recibo_Nota recibo;
        // The queries must be opened on the note before Generate runs over them.
        recibo.AbreConsultas(c.nota);
        // No login takes place in this test, so the receiver, who otherwise is the confirmed user,
        // is filled in by hand.
        recibo.QRL_Receptor->Caption = QStringLiteral("SUPERVISOR");
        const report::Document doc = recibo.Generate();
        ASSERT_EQ(doc.PageCount(), 1);
        EXPECT_EQ(Texto(recibo.QRL_OrdemCompra), QLatin1String(c.oc));
        EXPECT_EQ(Texto(recibo.QRL_Autorizante), QLatin1String(c.autorizantes));
        EXPECT_EQ(Texto(recibo.QRL_Executor), QLatin1String(c.executores));
        const QStringList textos = doc.PageTexts(0);
        for (const char* t :
             {"Recibo Materiais", "Nota:", "Fornecedor:", "Frigorifico Campo Verde Ltda", "O.C.:",
              "Dt. Entrada:", "Autorizante Compra:", "Executor Compra:", "Receptor Compra:", "SUPERVISOR",
              "Itens", "Código", "Material", "Und.", "Qtd. Nota", "Qtd. Conferida"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
        // The items by name.
        QStringList materiais;
        // The expected material names share this word, so the filter picks them out in page order.
        // Comparing whole lists checks the sorting too: by code, picanha (9101) would come before
        // alcatra (9102), but by name alcatra comes first.
        for (const QString& t : textos)
            if (t.contains(QLatin1String("BOVINA"))) materiais << t;
        EXPECT_EQ(materiais, c.materiais);
    }
}

TEST_F(ReciboNota, TheRegisterPrintsTheConfirmedUsersReceiptWithoutPreviewInTheCopiesChosen) {
    QTemporaryDir pasta;
    // The PDFs land in a temporary folder, so the number of files tells how many copies were
    // printed.
    textprint::DefinePastaSaida(pasta.path());
    AbreRegistroTodasSituacoes(registro);
    ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28860));

    // A refused login prints nothing and asks for no printer.
    dialogs.OnModal(QStringLiteral("TF_Login_Confirmacao"), [&](ui::Form& f) {
        auto& l = static_cast<TF_Login_Confirmacao&>(f);
        EXPECT_FALSE(l.Usuario->Enabled()) << "the user is the session's";
        // The handler stands in for the user: it sets the outcome on the login form and returns
        // the matching modal result, here a refusal.
        l.conectou = false;
        return int(ui::mrCancel);
    });
    registro->b_reciboClick(*registro);
    EXPECT_TRUE(QDir(pasta.path()).entryList({"*.pdf"}).isEmpty());
    // No print call at this point shows that the password comes before the printer choice.
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Print).empty());

    // Confirmed as SUPERVISOR, two copies: two PDFs, each naming the receiver.
    dialogs.OnModal(QStringLiteral("TF_Login_Confirmacao"), [&](ui::Form& f) {
        auto& l = static_cast<TF_Login_Confirmacao&>(f);
        l.conectou = true;
        // This name must reach the receipt as its receiver.
        l.current_user = QStringLiteral("SUPERVISOR");
        return int(ui::mrOk);
    });
    ui::PrintChoice escolha;
    escolha.copies = 2;
    dialogs.AnswerPrint(escolha);
    registro->b_reciboClick(*registro);
    EXPECT_EQ(F_Login_Confirmacao, nullptr) << "the login dialog is released";
    // Sorting by name makes first() the same file on each run, and the size assertion below
    // protects that call from an empty list.
    const QStringList pdfs = QDir(pasta.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 2);
    QProcess p;
    // Needs the pdftotext program on the path; if it cannot start, the wait below returns false
    // and the test stops. The -layout option keeps a label and its value on one line, and "-"
    // sends the text to standard output.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QDir(pasta.path()).filePath(pdfs.first()), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"Recibo Materiais", "28860/2023; 28861/2023;", "DEMO; SUPERVISOR;",
                          "SUPERVISOR; VENDAS1;", "PICANHA BOVINA RESFRIADA", "119,50", "120,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // SUPERVISOR also appears among the approvers and the buyers, so finding the name alone proves
    // nothing about the receiver. The pattern ties it to its label and allows for however many
    // spaces the layout puts between them.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Receptor Compra:\\s+SUPERVISOR"))));
    QDir().mkpath(OutputDir());
    // Copied out because the temporary folder disappears with the test.
    QFile::copy(QDir(pasta.path()).filePath(pdfs.first()),
                QDir(OutputDir()).filePath("incoming_recibo_materiais.pdf"));
}

}  // namespace
