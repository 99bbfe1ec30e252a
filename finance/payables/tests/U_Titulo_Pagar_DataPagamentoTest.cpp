// The payment receipts as the payables list prints them: the heading, amount and payment descriptions of
// one day's payments, the payee's payment lines and closing sentence, each payee's own paid total in
// figures and words, and the per-title receipt with its charges and deductions.

#include <QDir>

#include "core/U_Biblioteca.h"
#include "core/U_Preview.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "finance/payables/tests/TituloPagarTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Viewer.h"
#include "platform/rtl/Extenso.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

namespace {

// Payment types: 1 a bank payment, 29 a compensation (both count for receipts), 3 a write-off that does
// not. The workstation and the database on 11/03/2024.
class ReciboTituloPagar : public TituloPagarTeste {
  protected:
    void SetUp() override {
        TituloPagarTeste::SetUp();
        RelogioLocal = [] { return QDateTime(QDate(2024, 3, 11), QTime(9, 30)); };
        for (const char* s : {
                 "UPDATE VELDA.CONFIG_VELDA SET RECIBO_TITULO_PAGAR = 1",
                 "UPDATE VELDA_FIS.EMPRESA SET CIDADE = 'Curitiba', UF = 'PR', ENDERECO = 'RUA XV', NUMERO = '100', "
                 "TIPO_PESSOA = 'J', CGC = '12345678000190' WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO) VALUES (1, 'PAGAMENTO', 1, 'B')",
                 "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO) VALUES (29, 'COMPENSACAO', 1, 'C')",
                 "INSERT INTO VELDA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO) VALUES (3, 'BAIXA', 0, 'B')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO ITA')",
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, AGENCIA, NUMERO_CONTA) VALUES (7, 341, '0123', '4567')",
                 "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, "
                 "DOCUMENTO, DATA) VALUES (77, 7, 'TED', '880', DATE '2024-03-05')",
             })
            Sql(QString::fromUtf8(s));
        for (int f = 43; f <= 49; ++f)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, TIPO_PESSOA, CGC, CIDADE) "
                               "VALUES (%1, 'FORNECEDOR %1', 'A', 'J', '11222333000181', 'Londrina')")
                    .arg(f));
        conexao->commit();
    }
    void TearDown() override {
        RelogioLocal = nullptr;
        TituloPagarTeste::TearDown();
    }
    void Layout(const QString& layout) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_RECIBO_PAGAR = '%1'").arg(layout));
        conexao->commit();
    }
    void Pagamento(int id, int titulo, const QString& data, double valor, int tipo = 1, const QString& extra = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, "
                           "VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, DATA_CRIACAO, MOEDA_PAGAMENTO) VALUES (%1, %2, DATE '%3', %4, %4, %5, SYSDATE, 1)")
                .arg(id)
                .arg(titulo)
                .arg(data)
                .arg(valor)
                .arg(tipo));
        if (!extra.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_FIN.PAGAMENTO_TITULO SET %1 WHERE SEQUENCIAL_PAGAMENTO = %2").arg(extra).arg(id));
        conexao->commit();
    }
    // The receipts of those titles from the list's "&Recibo" (the date dialog answered with its proposal),
    // as the preview generates them.
    QStringList Recibo(const QList<int>& chaves, int* paginas = nullptr, const QDate& data = QDate()) {
        TF_Titulo_Pagar& f = Mostra();
        // The dialog keeps its last date between receipts.
        if (data.isValid()) F_Titulo_Pagar_DataPagamento->data_pagamento->SetDate(data);
        // Open, settled and overdue titles alike.
        for (ui::CheckBox* c : {f.CheckBox1, f.CheckBox2, f.CheckBox3})
            if (!c->Checked()) UserClick(*c);
        UserClick(*f.B_Pesquisa);
        data::Query& q = f.Q_TituloPagar;
        f.DBGrid1->SelectedRows.Clear();
        for (int chave : chaves) {
            int linha = 0;
            for (q.First(); !q.Eof() && q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsInteger() != chave; q.Next())
                ++linha;
            EXPECT_FALSE(q.Eof()) << chave;
            UserClickCell(*f.DBGrid1->Core(), linha, 1, Qt::ControlModifier);
        }
        EXPECT_TRUE(Locate(chaves.first()));
        // Only the layouts of one day's payments ask the date.
        const QString layout = Valor(QStringLiteral("SELECT IMPRIME_RECIBO_PAGAR FROM VELDA.CONFIG_VELDA")).toString();
        if (layout == QLatin1String("LAYOUT_C") || layout == QLatin1String("LAYOUT_D"))
            dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_DataPagamento"), [&](ui::Form& d) {
                UserClick(*static_cast<TF_Titulo_Pagar_DataPagamento&>(d).B_OK);
                return int(ui::mrNone);
            });
        QStringList textos;
        dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
            const report::Document d = static_cast<TF_Preview&>(p).Viewer()->GetReport()->Generate();
            if (paginas) *paginas = d.PageCount();
            for (int i = 0; i < d.PageCount(); ++i) textos << d.PageTexts(i);
            return int(ui::mrOk);
        });
        UserClick(*f.B_Recibo);
        return textos;
    }
    static QString Extenso(double v) {
        rtl::TExtenso e;
        e.SetValue(v);
        return QStringLiteral("(") + e.Text() + QStringLiteral(")");
    }
};

// Layout C, one receipt per payee on the proposed date (05/03/2024): the heading says whether the day's
// payment settled the title, the payment lines carry the amount only when the title was paid more than
// once that day, and a compensation names no document.
TEST_F(ReciboTituloPagar, LayoutCHeadsEachReceiptByWhatTheDaysPaymentsSettled) {
    Layout(QStringLiteral("LAYOUT_C"));
    Titulo(31, QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), 1234.5, QStringLiteral("CODIGO_FORNECEDOR = 43"));
    Pagamento(1, 31, QStringLiteral("2024-03-05"), 1234.5, 1, QStringLiteral("SEQUENCIAL_MOVIMENTO = 77"));
    Titulo(32, QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), 1334.5, QStringLiteral("CODIGO_FORNECEDOR = 44"));
    Pagamento(2, 32, QStringLiteral("2024-03-01"), 100);
    Pagamento(3, 32, QStringLiteral("2024-03-05"), 1234.5);
    Titulo(33, QStringLiteral("2024-03-05"), QString(), 5000, QStringLiteral("CODIGO_FORNECEDOR = 45"));
    Pagamento(4, 33, QStringLiteral("2024-03-05"), 1234.5);
    Pagamento(5, 33, QStringLiteral("2024-03-05"), 100);
    Titulo(34, QStringLiteral("2024-03-05"), QString(), 5000, QStringLiteral("CODIGO_FORNECEDOR = 46"));
    Pagamento(6, 34, QStringLiteral("2024-03-05"), 300, 29);
    const struct Caso {
        int titulo;
        const char* cabecalho;
        const char* valor;
        QStringList formas;
    } casos[] = {
        {31, "referente ao pagamento total do(s):", "1.234,50", {"PAGAMENTO Nº 880 do Banco 341 - BANCO ITA"}},
        {32, "referente ao pagamento final do(s):", "1.234,50", {"PAGAMENTO Nº 0 do Banco 0 - "}},
        {33, "referente ao pagamento parcial do(s):", "1.334,50",
         {"PAGAMENTO Nº 0 do Banco 0 -  no valor de R$1.234,50", "PAGAMENTO Nº 0 do Banco 0 -  no valor de R$100,00"}},
        {34, "referente ao pagamento parcial do(s):", "300,00", {"COMPENSACAO do Banco 0 - "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        dialogs.ClearCalls();
        const QString todo = Recibo({c.titulo}).join(QLatin1Char('\n'));
        EXPECT_EQ(todo.count(QString::fromUtf8(c.cabecalho)), 2) << todo.toStdString();
        EXPECT_TRUE(todo.contains(QString::fromUtf8(c.valor)));
        for (const QString& forma : c.formas) EXPECT_EQ(todo.count(forma.trimmed()), 2) << forma.toStdString() << "\n" << todo.toStdString();
        EXPECT_TRUE(todo.contains(QStringLiteral("NF-%1").arg(c.titulo)));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
    }
}

// Six payments of one payee on the day: the memo lists four; of its observations four are written, the
// title's number once beside the first of its own.
TEST_F(ReciboTituloPagar, LayoutCListsFourPaymentsAndFourObservations) {
    Layout(QStringLiteral("LAYOUT_C"));
    Titulo(35, QStringLiteral("2024-03-05"), QString(), 5000, QStringLiteral("CODIGO_FORNECEDOR = 47"));
    Titulo(36, QStringLiteral("2024-03-05"), QString(), 5000, QStringLiteral("CODIGO_FORNECEDOR = 47"));
    for (int i = 1; i <= 4; ++i)
        Pagamento(10 + i, 35, QStringLiteral("2024-03-05"), 10 * i, 1, i <= 2 ? QStringLiteral("OBSERVACAO = 'OBS A%1'").arg(i) : QString());
    Pagamento(15, 36, QStringLiteral("2024-03-05"), 50, 1, QStringLiteral("OBSERVACAO = 'OBS B1'"));
    Pagamento(16, 36, QStringLiteral("2024-03-05"), 60, 1, QStringLiteral("OBSERVACAO = 'OBS B2'"));
    Recibo({35, 36});
    TF_Titulo_Pagar_DataPagamento& d = *F_Titulo_Pagar_DataPagamento;
    auto memo = [&](const char* nome) {
        return static_cast<report::Memo*>(d.ppReport2.Detail.Find(QLatin1String(nome)))->Lines;
    };
    EXPECT_EQ(memo("ppMemoFormas1").size(), 4);
    EXPECT_EQ(memo("ppMemoFormas2").size(), 4);
    EXPECT_EQ(memo("ppMemoObservacoes1"), QStringList({"OBS A1", "OBS A2", "OBS B1", "OBS B2"}));
    EXPECT_EQ(memo("ppMemoNumeros1"), QStringList({"Título No. NF-35: ", " ", "Título No. NF-36: ", " "}));
    EXPECT_DOUBLE_EQ(d.v_valor_titulo, 210);
}

// Layout D: one copy per payee whose detail lists every payment of the day, here five.
TEST_F(ReciboTituloPagar, LayoutDListsEveryPaymentOfTheDay) {
    Layout(QStringLiteral("LAYOUT_D"));
    Titulo(39, QStringLiteral("2024-03-05"), QString(), 5000, QStringLiteral("CODIGO_FORNECEDOR = 49"));
    for (int i = 1; i <= 5; ++i) Pagamento(40 + i, 39, QStringLiteral("2024-03-05"), 10 * i);
    const QString todo = Recibo({39}).join(QLatin1Char('\n'));
    TF_Titulo_Pagar_DataPagamento& d = *F_Titulo_Pagar_DataPagamento;
    EXPECT_EQ(static_cast<report::Memo*>(d.ppReport3.Detail.Find(QStringLiteral("ppMemoFormas1")))->Lines.size(), 5);
    EXPECT_EQ(todo.count(QStringLiteral("1ª Via")), 1);
    EXPECT_EQ(todo.count(QStringLiteral("2ª Via")), 0);
    EXPECT_EQ(todo.count(QStringLiteral("referente ao pagamento parcial do(s):")), 1);
    EXPECT_TRUE(todo.contains(QStringLiteral("150,00"))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(Extenso(150)));
}

// Layout F: a payee with a settled and an open title gets two receipts, each on its page, the settled one
// with the full-discharge sentence; the payment lines are padded; the date line is the dialog's date.
TEST_F(ReciboTituloPagar, LayoutFGivesOneReceiptPerSettlementStateWithItsPaymentLines) {
    Layout(QStringLiteral("LAYOUT_F"));
    Titulo(37, QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), 1234.5, QStringLiteral("CODIGO_FORNECEDOR = 48"));
    Titulo(38, QStringLiteral("2024-03-20"), QString(), 500, QStringLiteral("CODIGO_FORNECEDOR = 48"));
    Pagamento(21, 37, QStringLiteral("2024-03-05"), 1234.5, 1, QStringLiteral("SEQUENCIAL_MOVIMENTO = 77"));
    int paginas = 0;
    const QStringList textos = Recibo({37, 38}, &paginas, QDate(2024, 3, 15));
    const QString todo = textos.join(QLatin1Char('\n'));
    EXPECT_EQ(paginas, 2) << todo.toStdString();
    EXPECT_EQ(todo.count(QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber.")), 2);
    EXPECT_EQ(todo.count(QStringLiteral("Por ser verdade, firmo o presente recibo.")), 2);
    EXPECT_TRUE(todo.contains(QStringLiteral("15 de MARÇO de 2024"))) << todo.toStdString();
    data::Query& linhas = F_Titulo_Pagar_DataPagamento->Q_FormaPagamento;
    ASSERT_TRUE(linhas.Active());
    ASSERT_EQ(linhas.RecordCount(), 1);
    linhas.First();
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Tipo: ") + QStringLiteral("PAGAMENTO").leftJustified(30));
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
              QStringLiteral("Documento: ") + QStringLiteral("(TED) 880").leftJustified(35));
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("DATA"))->AsString(), QStringLiteral("Data: 05/03/2024"));
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("VALOR"))->AsString(), QStringLiteral("Valor : 1.234,50"));
    EXPECT_TRUE(todo.contains(Extenso(1234.5))) << todo.toStdString();
}

// Layouts B and E: two payees each get their own paid total, in figures and in words (not the value of
// their titles).
TEST_F(ReciboTituloPagar, LayoutsBAndESpellEachPayeesPaidTotal) {
    Titulo(41, QStringLiteral("2024-03-05"), QString(), 100, QStringLiteral("CODIGO_FORNECEDOR = 43"));
    Titulo(42, QStringLiteral("2024-03-05"), QString(), 900, QStringLiteral("CODIGO_FORNECEDOR = 44"));
    Pagamento(31, 41, QStringLiteral("2024-03-04"), 40);
    Pagamento(32, 42, QStringLiteral("2024-03-04"), 250.5);
    for (const char* layout : {"LAYOUT_B", "LAYOUT_E"}) {
        SCOPED_TRACE(layout);
        Layout(QString::fromLatin1(layout));
        const QString todo = Recibo({41, 42}).join(QLatin1Char('\n'));
        EXPECT_TRUE(todo.contains(Extenso(40))) << todo.toStdString();
        EXPECT_TRUE(todo.contains(Extenso(250.5)));
        EXPECT_FALSE(todo.contains(Extenso(100)));
        EXPECT_FALSE(todo.contains(Extenso(900)));
        EXPECT_TRUE(todo.contains(QStringLiteral("250,50")));
        EXPECT_EQ(todo.count(QStringLiteral("FORNECEDOR 43")), 2);
        EXPECT_EQ(todo.count(QStringLiteral("FORNECEDOR 44")), 2);
    }
}

// Layout A: a title 30 days late with a fine of 10,00 adds the fine once; a stored discount of 5,00 is
// deducted once; a customer's title names the customer and leaves the bank data empty.
TEST_F(ReciboTituloPagar, LayoutACountsTheFineAndTheDiscountOnce) {
    Layout(QStringLiteral("LAYOUT_A"));
    Sql(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = '0123', DIGITO_AGENCIA = '4', "
                       "CONTA_CORRENTE = '998877', DIGITO_CONTA_CORRENTE = '1' WHERE CODIGO_FORNECEDOR = 43"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC) VALUES (501, 'CLIENTE "
                       "PAGADOR', 'F', '12345678909')"));
    conexao->commit();
    Titulo(51, QStringLiteral("2024-02-10"), QString(), 100, QStringLiteral("CODIGO_FORNECEDOR = 43, MULTA = 10, DESCONTO = 5"));
    Titulo(52, QStringLiteral("2024-03-20"), QString(), 80, QStringLiteral("CODIGO_CLIENTE = 501"));
    const QString todo = Recibo({51, 52}).join(QLatin1Char('\n'));
    data::Query& a = F_Titulo_Pagar_DataPagamento->Q_Recibo_layoutA;
    ASSERT_EQ(a.RecordCount(), 2);
    a.First();
    EXPECT_EQ(a.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), QStringLiteral("NF-51"));
    EXPECT_EQ(a.FieldByName(QStringLiteral("ACRESCIMOS"))->DisplayText(), QStringLiteral("10,00"));
    EXPECT_EQ(a.FieldByName(QStringLiteral("DESCONTOS"))->DisplayText(), QStringLiteral("5,00"));
    EXPECT_EQ(a.FieldByName(QStringLiteral("CODIGO_AGENCIA"))->AsString(), QStringLiteral("0123-4"));
    EXPECT_EQ(a.FieldByName(QStringLiteral("RECEBEMOS_DE"))->AsString(), QStringLiteral("Recebemos de MATRIZ"));
    EXPECT_EQ(a.FieldByName(QStringLiteral("DATA_VENCIMENTO_DESC"))->AsString(), QStringLiteral("CURITIBA, 10 de FEVEREIRO de 2024"));
    a.Next();
    EXPECT_EQ(a.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), QStringLiteral("CLIENTE PAGADOR"));
    EXPECT_EQ(a.FieldByName(QStringLiteral("CGC"))->AsString(), QStringLiteral("123.456.789-09"));
    for (const char* c : {"CODIGO_BANCO", "CODIGO_AGENCIA", "CONTA_CORRENTE_FORNECEDOR"}) EXPECT_TRUE(a.FieldByName(QLatin1String(c))->AsString().isEmpty()) << c;
    for (const char* t : {"R E C I B O", "Recebemos de MATRIZ", "NF-51", "CLIENTE PAGADOR", "10,00"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t << "\n" << todo.toStdString();
    EXPECT_TRUE(todo.contains(Extenso(100)));
}

// Without a test clock the date dialog measures its range from the computer's date: up to ten years
// ahead is taken, beyond it refused.
TEST_F(ReciboTituloPagar, WithoutATestClockTheDateDialogTakesTheComputersDate) {
    RelogioLocal = nullptr;
    struct Caso {
        int anos;
        bool aceita;
    };
    for (const Caso& k : {Caso{0, true}, Caso{9, true}, Caso{11, false}}) {
        SCOPED_TRACE(k.anos);
        dialogs.ClearCalls();
        std::unique_ptr<TF_Titulo_Pagar_DataPagamento> d(CriaForm<TF_Titulo_Pagar_DataPagamento>(nullptr));
        int resultado = ui::mrNone;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_DataPagamento"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_DataPagamento&>(f);
            t.data_pagamento->SetDate(rtl::HojeNaMaquina().addYears(k.anos));
            UserClick(*t.B_OK);
            resultado = t.ModalResult();
            if (resultado == ui::mrNone) UserClick(*t.B_Cancela);
            return t.ModalResult();
        });
        d->ShowModal();
        EXPECT_EQ(resultado == ui::mrOk, k.aceita);
        EXPECT_EQ(dialogs.Texts(), k.aceita ? QStringList() : QStringList{QStringLiteral("Informe uma data válida !")});
    }
}

}  // namespace
