// The payables list's prints: the listing with its marks and totals, and the payment receipts with the
// selection they need, the layouts' payment checks and the date asked for one day's payments.

#include <QDir>

#include "core/U_Biblioteca.h"
#include "core/U_Preview.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "finance/payables/tests/TituloPagarTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Checks what the payables list prints by catching the preview form, generating its report again
// and searching the page texts. Two titles feed all the tests, 11 partly paid and 12 without a
// payment, and the day is fixed so that date limits do not move. Which receipt is printed depends
// on a layout name in the configuration table, which the tests change between clicks. Handlers for
// the preview and the date form have to be registered before the click that opens them.
class ImpressaoTituloPagar : public TituloPagarTeste {
  protected:
    void SetUp() override {
        TituloPagarTeste::SetUp();
        // The workstation's day, which bounds the receipt dates.
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 11), QTime(9, 30)); };
        // Title 11 is worth 100 with 40 paid, matching the payment row inserted below; title 12 is
        // worth 250.5, carries the number 123 and has no payment. The totals and refusals in the
        // tests rest on these figures.
        Titulo(11, QStringLiteral("2024-03-12"), QString(), 100, QStringLiteral("VALOR_PAGO = 40"));
        Titulo(12, QStringLiteral("2024-03-20"), QString(), 250.5, QStringLiteral("NUMERO_TITULO = '123'"));
        for (const char* s : {
                 "UPDATE VELDA.CONFIG_VELDA SET RECIBO_TITULO_PAGAR = 1",
                 "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO) VALUES (1, 'PAGAMENTO', 1, 'B')",
                 "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO) VALUES (2, 'ESTORNO', 0, 'B')",
                 "INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, CODIGO_TIPO_BAIXA, SEQUENCIAL_MOVIMENTO) VALUES (1, 11, DATE '2024-03-04', 40, 1, NULL)",
             })
            Sql(QString::fromUtf8(s));
        conexao->commit();
    }
    // The clock is a global, so it is cleared here; otherwise the fixed day would carry over into
    // later tests.
    void TearDown() override {
        RelogioLocal = nullptr;
        TituloPagarTeste::TearDown();
    }
    // An empty name is stored as NULL, which selects the plain receipt. Other names are put
    // between quotes as they are, so they must not contain an apostrophe.
    void Layout(const QString& layout) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_RECIBO_PAGAR = %1")
                .arg(layout.isEmpty() ? QStringLiteral("NULL")
                                      : QLatin1Char('\'') + layout + QLatin1Char('\'')));
        conexao->commit();
    }
    // Selects the rows of those keys with the mouse (Ctrl for the second on) and leaves the cursor on
    // `cursor`.
    void Seleciona(TF_Titulo_Pagar& f, const QList<int>& chaves, int cursor) {
        data::Query& q = f.Q_TituloPagar;
        // Starts from an empty selection, since the Ctrl clicks below add to what is already
        // selected.
        f.DBGrid1->SelectedRows.Clear();
        for (int chave : chaves) {
            int linha = 0;
            // Counts the records before the wanted key, which gives its grid row: a key in the
            // third record yields 2. A key that is not listed yields the record count, one past
            // the last row.
            for (q.First();
                 !q.Eof() && q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsInteger() != chave;
                 q.Next())
                ++linha;
            UserClickCell(*f.DBGrid1->Core(), linha, 1, Qt::ControlModifier);
        }
        // Done last because the clicks move the cursor. A failed ASSERT leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(Locate(cursor));
    }
    // The report the preview shows, generated.
    void EsperaPreview(QStringList& textos, QString& relatorio) {
        // Only registers the handler, so both arguments must live until the click that opens the
        // preview is over. Texts are appended, and a caller that prints twice has to clear the
        // list in between.
        dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
            report::Report* r = static_cast<TF_Preview&>(p).Viewer()->GetReport();
            relatorio = r->Name;
            const report::Document d = r->Generate();
            for (int i = 0; i < d.PageCount(); ++i) textos << d.PageTexts(i);
            return int(ui::mrOk);
        });
    }
};

TEST_F(ImpressaoTituloPagar, TheListingShowsTheMarksTheRowsAndTheTotals) {
    TF_Titulo_Pagar& f = Mostra();
    QStringList textos;
    QString relatorio;
    // Written out instead of using EsperaPreview because this handler also saves the generated
    // document as a PDF.
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
        report::Report* r = static_cast<TF_Preview&>(p).Viewer()->GetReport();
        relatorio = r->Name;
        const report::Document d = r->Generate();
        for (int i = 0; i < d.PageCount(); ++i) textos << d.PageTexts(i);
        d.WritePdf(QDir(OutputDir()).filePath(QStringLiteral("Listagem_Titulos_Pagar.pdf")));
        return int(ui::mrOk);
    });
    UserClick(*f.B_Print);
    EXPECT_EQ(relatorio, QStringLiteral("ppRelatorio"));
    // Totals from the two titles: 100 + 250,50 = 350,50 original, 40,00 paid and 310,50 still
    // open. Each text must match a whole printed item, so "123" is not satisfied by a longer
    // number that contains it.
    for (const char* t : {"Listagem de Títulos a Pagar", "[X] Abertos", "[ ] Liquidados", "[ ] Vencidos",
                          "[ ] PagFor", "Empresa: <Todas>", "Vr. Original", "NF-11", "123", "Total", "350,50",
                          "310,50", "40,00", "Usuário: DEMO"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t)))
            << t << "\n"
            << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(ImpressaoTituloPagar, TheReceiptNeedsTheCurrentRowSelected) {
    Layout(QStringLiteral("LAYOUT_B"));
    TF_Titulo_Pagar& f = Mostra();
    EXPECT_TRUE(f.B_Recibo->Visible());
    // A selection alone is not enough: title 11 is selected but the cursor stands on 12, so the
    // receipt is refused with a message.
    Seleciona(f, {11}, 12);
    UserClick(*f.B_Recibo);
    EXPECT_EQ(dialogs.Texts(), QStringList({"ATENÇÃO: É necessário selecionar o(s) Título(s) !"}));
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtInformation);
    // Both selected, the cursor on one: the selection goes into key 0 and the first layout prints.
    dialogs.ClearCalls();
    Seleciona(f, {11, 12}, 12);
    QStringList textos;
    QString relatorio;
    EsperaPreview(textos, relatorio);
    Layout(QStringLiteral("LAYOUT_B"));
    UserClick(*f.B_Recibo);
    // Looks at the keys the click left in the table. The inner query sorts them, so the result is
    // 11,12 whatever order they were inserted in.
    EXPECT_EQ(Valor(QStringLiteral("SELECT WM_CONCAT(NUMERO) FROM (SELECT NUMERO FROM VELDA.CLAUSULA_IN "
                                   "WHERE CHAVE = 0 ORDER BY NUMERO)"))
                  .toString(),
              QStringLiteral("11,12"));
    EXPECT_EQ(relatorio, QStringLiteral("ppReport1"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
}

TEST_F(ImpressaoTituloPagar, LayoutsCheckThePaymentsAndAnEmptyLayoutPrintsThePlainReceipt) {
    TF_Titulo_Pagar& f = Mostra();
    // One day's payments: the title without any payment has none on any date.
    Layout(QStringLiteral("LAYOUT_C"));
    // This selection also serves the next two clicks; only the layout changes between them.
    Seleciona(f, {12}, 12);
    UserClick(*f.B_Recibo);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Não existe Pagamento nesta data!"}));
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtWarning);
    // A layout that checks the payments of a title never paid.
    dialogs.ClearCalls();
    Layout(QStringLiteral("LAYOUT_E"));
    UserClick(*f.B_Recibo);
    // The message names the title by its number, 123, and not by its key, 12.
    EXPECT_EQ(dialogs.Texts(), QStringList({"Não existe pagamento para o título 123!"}));
    // The plain receipt: no payment check.
    dialogs.ClearCalls();
    Layout(QString());
    QStringList textos;
    QString relatorio;
    EsperaPreview(textos, relatorio);
    UserClick(*f.B_Recibo);
    EXPECT_EQ(relatorio, QStringLiteral("ppReport4"));
    EXPECT_TRUE(textos.contains(QStringLiteral("123"))) << textos.join(QStringLiteral(" | ")).toStdString();
    // The day's layout on a paid title: the last payment's date is proposed and the receipt printed.
    dialogs.ClearCalls();
    Layout(QStringLiteral("LAYOUT_D"));
    Seleciona(f, {11}, 11);
    QDate proposta;
    // One click opens two forms in turn, this one and then the preview, so both handlers are
    // registered beforehand. The date is noted before OK is clicked and must be the payment's, 4
    // March, not the fixed day, 11 March.
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_DataPagamento"), [&](ui::Form& d) {
        auto& r = static_cast<TF_Titulo_Pagar_DataPagamento&>(d);
        proposta = r.data_pagamento->Date();
        UserClick(*r.B_OK);
        return int(ui::mrNone);
    });
    // Drops the texts of the plain receipt, so that NF-11 can only be found in the new one.
    textos.clear();
    EsperaPreview(textos, relatorio);
    UserClick(*f.B_Recibo);
    EXPECT_EQ(proposta, QDate(2024, 3, 4));
    EXPECT_EQ(relatorio, QStringLiteral("ppReport3"));
    EXPECT_TRUE(textos.contains(QStringLiteral("NF-11"))) << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
}

TEST_F(ImpressaoTituloPagar, TheDateFormRefusesAnEmptyDate) {
    TF_Titulo_Pagar& f = Mostra();
    (void)f;
    // The form is a global that is used once the list has been shown.
    TF_Titulo_Pagar_DataPagamento& d = *F_Titulo_Pagar_DataPagamento;
    EXPECT_EQ(d.Caption(), QStringLiteral("Informe a data"));
    EXPECT_EQ(d.v_lista_valor_liquidado, QStringLiteral("N"));
    int resultado = ui::mrNone;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_DataPagamento"), [&](ui::Form&) {
        EXPECT_TRUE(
            d.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_DataPagamento.png"))));
        ExpectCleanLayout(d);
        UserFocus(*d.data_pagamento);
        d.data_pagamento->SelectAll();
        UserType(*d.data_pagamento, QString());
        d.data_pagamento->SetText(QString());
        UserClick(*d.B_OK);
        // Noted before the click on B_Cancela, which sets a result of its own; this shows that OK
        // with an empty date did not accept the form.
        resultado = d.ModalResult();
        UserClick(*d.B_Cancela);
        return int(ui::mrNone);
    });
    // The handler returned mrNone, so the result is the one set by the cancel button.
    EXPECT_EQ(d.ShowModal(), int(ui::mrCancel));
    EXPECT_EQ(dialogs.Texts(), QStringList({"Informe uma data válida !"}));
    EXPECT_NE(resultado, int(ui::mrOk));
}

// A date the receipts cannot take is refused like an empty one and the dialog stays open; a date in
// the range closes it.
TEST_F(ImpressaoTituloPagar, TheDateFormRefusesADateOutsideTheReceiptsRange) {
    Mostra();
    TF_Titulo_Pagar_DataPagamento& d = *F_Titulo_Pagar_DataPagamento;
    // The first accepted day is 1970-01-01, the day before it being refused. At the other end
    // 2034-03-10, one day short of ten years after the fixed day, is already refused, while
    // 2024-03-15 shows that a date after that day can be accepted.
    for (const auto& [data, aceita] : {std::pair{QDate(1900, 1, 1), false}, std::pair{QDate(1969, 12, 31), false},
                                       std::pair{QDate(2034, 3, 10), false}, std::pair{QDate(1970, 1, 1), true},
                                       std::pair{QDate(2024, 3, 15), true}}) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        dialogs.ClearCalls();
        int resultado = ui::mrNone;
        bool aberto = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_DataPagamento"), [&](ui::Form&) {
            UserFocus(*d.data_pagamento);
            d.data_pagamento->SetDate(data);
            UserClick(*d.B_OK);
            resultado = d.ModalResult();
            aberto = resultado != ui::mrOk;
            // A refused date leaves the dialog waiting, so it has to be cancelled for ShowModal to
            // return; an accepted one has already closed it.
            if (aberto) UserClick(*d.B_Cancela);
            return int(ui::mrNone);
        });
        d.ShowModal();
        EXPECT_EQ(resultado == ui::mrOk, aceita);
        EXPECT_EQ(dialogs.Texts(), aceita ? QStringList() : QStringList({"Informe uma data válida !"}));
    }
}

}  // namespace
