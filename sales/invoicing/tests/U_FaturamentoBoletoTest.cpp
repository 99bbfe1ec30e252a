// Bank slips of a range of loading lists from the invoicing screen: the nosso-número range warning, the
// pre-printed run through the bank's routine (and its refusals, several banks included) and the laser
// slips with their numbers, wallets, payment places and instruction lines; the demo installation's slips
// and delivery order.

// The controls first: the test helpers' declarations name their classes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_Preview.h"
#include "finance/receivables/tests/DevolucaoIntegralTeste.h"
#include "platform/hostdb/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/invoicing/tests/FaturamentoDemoTeste.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"
#include "sales/notes/slips/U_MensagemNossoNumero.h"

namespace {

// What the bank's pre-printed routine received.
struct Recebido {
    int chamadas = 0;
    QStringList titulos, valores;
    QString primeiro, dataBase;
    int linhas = 0, colunas = 0;
    bool aberta = false;
    // Addresses of the screen's own pointers, kept for comparison with the members of the open
    // screen. They must not be followed once that screen has been freed.
    data::Query** consulta = nullptr;
    textprint::TRDprint** impressora = nullptr;
} recebido;

// A pre-printed layout as the installation's behave: numbers the rows from the first slip number and
// marks the titles printed, committing each.
void ImprimeBoletosTeste(data::Query** q, textprint::TRDprint** rd) {
    data::Query& dados = **q;
    ++recebido.chamadas;
    // Taken before the Close and Open below, which would hide the state in which the screen handed
    // the query over.
    recebido.aberta = dados.Active();
    recebido.consulta = q;
    recebido.impressora = rd;
    recebido.dataBase = dados.ParamByName(QStringLiteral("data_base"))->AsString();
    recebido.linhas = (*rd)->TamanhoQteLinhas;
    recebido.colunas = (*rd)->TamanhoQteColunas;
    // Running the query again puts it on its first row, whatever row the caller had reached.
    dados.Close();
    dados.Open();
    recebido.primeiro = dados.FieldByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->AsString();
    double numero = dados.FieldByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->AsFloat();
    // Title and number advance together: from 7001, titles 902, 901 and 903 receive 7001, 7002 and
    // 7003. An empty selection is at Eof from the start and numbers nothing.
    for (; !dados.Eof(); dados.Next(), ++numero) {
        const QVariant titulo = dados.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
        recebido.titulos << titulo.toString();
        recebido.valores << dados.FieldByName(QStringLiteral("VALOR"))->AsString();
        // A separate query does the update, so dados keeps its place in the selection.
        data::Query u(&Data_Base(), QStringLiteral("Q_Numera"));
        u.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :numero, SITUACAO = 'I' "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"));
        // The cast to a whole number matters: QString::number on a double keeps six significant
        // digits by default and would write 1234567 as 1.23457e+06.
        u.ParamByName(QStringLiteral("numero"))->SetAsString(QString::number(qlonglong(numero)));
        u.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
        u.ExecSQL();
        Data_Base().CommitAtOnce();
    }
}

}  // namespace

// The exported name has to equal the text SetUp stores in PROCEDURE_IMPRIME_BOLETO of bank 341,
// since the screen reaches the routine through that column. The refusal cases show that an empty
// or unknown name ends in a message.
EXPORTA_IMPRESSAO_BOLETO(ex_imprime_boletos_nota_saida_fatteste, ImprimeBoletosTeste)

namespace {

// Seeds two invoiced loading lists with three titles at bank 341 and prints their slips through
// the invoicing screen. A test prepares the parameter dialog with Dialogo or Imprime, clicks the
// slip button and then looks at one of two results: the global recebido, filled by the pre-printed
// routine, or Impressos, the field values of the laser slips. Exceptions that reach the
// application's handler collect in erros.
class Boletos : public FaturamentoTeste {
  public:
    using FaturamentoTeste::Sql;

  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        // A global, because the exported routine is a plain function without access to the
        // fixture. It is emptied here so that no test sees the calls of the one before.
        recebido = {};
        // The handler refers to this fixture, so TearDown detaches it before the object goes away.
        ui::Application::Instance().OnException = [this](const std::exception& e) { erros << QString::fromUtf8(e.what()); };
        Sql("INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, DIGITO) VALUES (1, 341, '1550', '3')");
        // The range ends at 99999, far above the 501 to 503 that the laser runs hand out from the
        // banks' counter of 500; tests of the limit lower it themselves.
        Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
            "DIGITO, NOME, CODIGO_EMPRESA, NOSSO_NUMERO_FIM) VALUES (10, 341, 1, '40123', '9', 'COBRANCA TESTE', 1, 99999)");
        // Each bank starts at counter 500 and falls back on account 10, so a test can move titles
        // to another bank without further preparation.
        for (int banco : {1, 107, 341, 399, 453, 741})
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, NUMERO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
                               "CODIGO_EMPRESA_BANCO) VALUES (%1, 'BANCO %1', 500, 10, '1234567')")
                    .arg(banco));
        // The name ITAU appears in the range messages that are compared letter by letter.
        Sql("UPDATE VELDA_FIN.BANCO SET NOME = 'ITAU', PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_fatteste' "
            "WHERE CODIGO_BANCO = 341");
        // Portfolio 109: Itaú's bar code needs one.
        Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 341, MULTA = 2, CODIGO_CARTEIRA = '109' "
            "WHERE ID_ESPECIE_COBRANCA = 1");
        // A second species at another bank, which the case of two banks in one run needs.
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, MULTA) "
            "VALUES (3, 'BOLETO HSBC', 'CO', 399, 2)");
        for (int especie : {1, 3})
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) "
                               "VALUES (%1, 10)")
                    .arg(especie));
        // The customer's postal code leads through CEP to this city, whose name the laser slip
        // prints in the payer's address; the code has to be written alike in CEP and CLIENTE.
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (1, 1, 'CAMPO GRANDE', 'MS')");
        Sql("INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000-000', 1)");
        Sql("UPDATE VELDA_FIN.CLIENTE SET CEP = '79000-000', TIPO_PESSOA = 'J', CGC = '12.345.678/0001-95' "
            "WHERE CODIGO_CLIENTE = 1001");
        // Two invoiced lists: 5301 with one note of two titles, 5302 with one note of one title.
        for (int romaneio : {5301, 5302}) {
            Romaneio(romaneio, 1, "02/03/2026 08:00", "ABC1D23", "L1");
            // Keys follow from the list's number: list 5301 has order 7301 and note 8301, list
            // 5302 has 7302 and 8302. Titulo relies on the same distance between order and note.
            Pedido(romaneio + 2000, romaneio, "F");
            Nota(romaneio + 3000, romaneio + 2000, "I");
            Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = %1, VALOR_TOTAL = 450 "
                               "WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                    .arg(romaneio)
                    .arg(romaneio + 3000));
        }
        // Keys and title numbers run in opposite order on purpose of the checks: key 901 is 8301-2
        // and key 902 is 8301-1. The expected sequence 902, 901, 903 therefore shows sorting by
        // title number and not by key.
        Titulo(901, 7301, "8301-2", 1, 341);
        Titulo(902, 7301, "8301-1", 1, 341);
        Titulo(903, 7302, "8302-1", 1, 341);
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        FaturamentoTeste::TearDown();
    }
    // Creates a title and its link to order and note. The note is derived as order plus 1000, so
    // 7301 gives 8301; an order outside that scheme would be linked to the wrong note. The default
    // of 150 is the amount that the fine and quotation checks calculate with.
    void Titulo(int chave, int pedido, const QString& numero, int especie, int banco, double valor = 150) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                           "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, NUMERO_TITULO, PARCELA, VALOR, "
                           "ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, SITUACAO) VALUES (%1, 1, 1, 1001, 7, "
                           "'%2', 1, %3, %4, %5, TO_DATE('02/03/2026', 'DD/MM/YYYY'), TO_DATE('01/04/2026', 'DD/MM/YYYY'), 'G')")
                .arg(chave)
                .arg(numero)
                .arg(valor)
                .arg(especie)
                .arg(banco));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
                           "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2, %3)")
                .arg(chave)
                .arg(pedido)
                .arg(pedido + 1000));
    }
    // The print dialog answered: range, print type (0 pre-printed, 1 laser), bank and first number.
    void Dialogo(int inicial, int final, int tipo, int banco, int primeiro = 0) {
        // Captured by copy, because the handler runs during the later click, when Dialogo has
        // returned and its parameters no longer exist.
        dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [=](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
            EXPECT_TRUE(d.boleto_1->Visible());
            EXPECT_TRUE(d.rgTipoImpressao->Visible());
            EXPECT_TRUE(d.CurrencyEdit1->Visible());
            d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Impressao_Parametros_Boletos.png"));
            d.Romaneio_Inicial->SetValue(inicial);
            d.Romaneio_Final->SetValue(final);
            ui::testing::UserChooseItem(*d.rgTipoImpressao, tipo);
            // Zero leaves the bank open. The run then goes by the bank of the titles and is
            // refused if they belong to more than one.
            d.CurrencyEdit1->SetValue(banco);
            d.boleto_1->SetValue(primeiro);
            d.boleto_2->SetValue(primeiro);
            ui::testing::UserClick(*d.B_OK);
            // Hands back the result the form reached by itself after the click on OK, so the
            // handler does not force an acceptance.
            return int(d.ModalResult());
        });
    }
    // Prepares the dialog before clicking, as it opens inside the click. Messages of earlier steps
    // are dropped, so dialogs.Texts() afterwards belongs to this run. A run that is expected to
    // raise an error cannot use this method, because it requires erros to be empty.
    void Imprime(int inicial, int final, int tipo, int banco, int primeiro = 0) {
        Dialogo(inicial, final, tipo, banco, primeiro);
        dialogs.ClearCalls();
        ui::testing::UserClick(*tela->b_imprime_boleto);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    }
    // Lowest and highest bank number over all titles, "-/-" if none has one. The numbers are
    // compared as text, which orders them correctly only while they have the same length, as 41
    // and 42 do.
    QString NumerosBanco() {
        return Valor("SELECT NVL(MIN(NUMERO_TITULO_BANCO), '-') || '/' || NVL(MAX(NUMERO_TITULO_BANCO), '-') "
                     "FROM VELDA_FIN.TITULO_RECEBER")
            .toString();
    }
    // A reference into the open screen: it must be read before the screen is freed.
    const std::vector<QMap<QString, QString>>& Impressos() { return tela->gbBoleto.Impressos(); }
    QStringList erros;
};

// ---- Range of nosso-número --------------------------------------------------------------------------

TEST_F(Boletos, TheRangeCheckWarnsWhenTheRangeEndsOrIsEndingAndAnswersOnlyWhenItIsPast) {
    // Each case is a pair of SET lists for the bank and the account. Columns that a case does not
    // name keep the value from the case before, so the order of the table matters: acabando_conta
    // needs the limit, flag and remaining quantity that acabando sets, and acabando_sem_aviso
    // still has its counter of 990.
    struct Caso {
        const char* nome;
        const char* banco;
        const char* conta;
        // True only when the next number lies beyond the limit. With limit 1000, counter 999 gives
        // 1000, which shows the message but still answers false; counter 1000 gives 1001 and
        // answers true.
        bool acabou;
        const char* mensagem;  // nullptr: none shown
    };
    // The current number in the messages is the counter plus one. In acabando, 990 becomes 991,
    // which leaves 9 numbers up to 1000, within the 10 at which the warning starts. With numbering
    // type C the counter comes from the account and the message names it; with B or null it comes
    // from the bank.
    const Caso casos[] = {
        {"ultimo_do_intervalo", "TIPO_NUMERACAO_BOLETO = NULL, NUMERO_BOLETO = 999", "NOSSO_NUMERO_FIM = 1000", false,
         "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 1000\r Limite -> 1000\r\r"
         "Entre em contato com o Banco ITAU, para obter uma nova faixa."},
        {"passou_do_fim", "NUMERO_BOLETO = 1000", "NOSSO_NUMERO_FIM = 1000", true,
         "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 1001\r Limite -> 1000\r\r"
         "Entre em contato com o Banco ITAU, para obter uma nova faixa."},
        {"por_conta", "TIPO_NUMERACAO_BOLETO = 'C'", "NUMERO_BOLETO = 1000, NOSSO_NUMERO_FIM = 1000", true,
         "A faixa de nosso-número da conta corrente 40123-9(COBRANCA TESTE) acabou!\rNosso-Número: \r Atual  -> 1001\r"
         " Limite -> 1000\r\rEntre em contato com o Banco ITAU, para obter uma nova faixa."},
        {"acabando", "TIPO_NUMERACAO_BOLETO = 'B', NUMERO_BOLETO = 990",
         "NOSSO_NUMERO_FIM = 1000, FLAG_MENSAGEM = 1, QUANTIDADE_RESTA_MSG = 10", false,
         "A faixa de nosso-número atual está acabando!!\rNosso-Número: \r Atual  -> 991\r Limite -> 1000\r\r"
         "Entre em contato com o Banco ITAU, para obter uma nova faixa."},
        {"acabando_conta", "TIPO_NUMERACAO_BOLETO = 'C'", "NUMERO_BOLETO = 995", false,
         "A faixa de nosso-número atual da conta corrente 40123-9(COBRANCA TESTE) está acabando!!\rNosso-Número: \r"
         " Atual  -> 996\r Limite -> 1000\r\rEntre em contato com o Banco ITAU, para obter uma nova faixa."},
        {"acabando_sem_aviso", "TIPO_NUMERACAO_BOLETO = 'B'", "FLAG_MENSAGEM = 0", false, nullptr},
        {"sem_fim", "NUMERO_BOLETO = 5000", "NOSSO_NUMERO_FIM = NULL", false, nullptr},
    };
    Abre();
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET %1 WHERE CODIGO_BANCO = 341").arg(QLatin1String(c.banco)));
        Sql(QStringLiteral("UPDATE VELDA_FIN.CONTA_CORRENTE SET %1 WHERE SEQUENCIAL_CONTA_CORRENTE = 10").arg(QLatin1String(c.conta)));
        conexao->commit();
        dialogs.ClearCalls();
        QString mostrada;
        QVariant conta;
        // A handler is prepared just for the cases that expect the message; the count of modal
        // dialogs below covers the silent ones too.
        if (c.mensagem)
            dialogs.OnModal("TF_MensagemNossoNumero", [&](ui::Form& f) {
                auto& m = static_cast<TF_MensagemNossoNumero&>(f);
                mostrada = m.lblMensagem->Caption();
                conta = m.SeqNumeroConta;
                EXPECT_EQ(m.Caption(), "Limite da Faixa de Nosso Número atingido ...");
                if (c.acabou) {
                    EXPECT_TRUE(m.RenderToPng(
                        QDir(ui::testing::OutputDir()).filePath("TF_MensagemNossoNumero_Faturamento.png")));
                }
                ui::testing::UserClick(*m.btnOk);
                return int(ui::mrOk);
            });
        // Called on the screen's instance, as the slip generator of the receivables does.
        EXPECT_EQ(F_Faturamento->AcabouFaixaNN(341, 10), c.acabou) << c.nome;
        // Proves that the message appeared once or not at all; without this count a case with no
        // message would pass even if one were shown.
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Modal).size(), c.mensagem ? 1u : 0u) << c.nome;
        if (c.mensagem) {
            EXPECT_EQ(mostrada, QString::fromUtf8(c.mensagem)) << c.nome;
            EXPECT_EQ(conta.toInt(), 10) << c.nome;
        }
    }
    // No such account, or no bank: no range.
    EXPECT_FALSE(F_Faturamento->AcabouFaixaNN(341, 99));
    // Null bank and null account must also be answered with false, not with an error.
    EXPECT_FALSE(F_Faturamento->AcabouFaixaNN(QVariant(), QVariant()));
    // With the invoicing screen closed, as the receivables' slip generator may call it.
    tela->Free();
    // Both pointers are cleared along with the screen, since they would otherwise still refer to
    // the freed form.
    tela = nullptr;
    F_Faturamento = nullptr;
    Sql("UPDATE VELDA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'B', NUMERO_BOLETO = 1000 WHERE CODIGO_BANCO = "
        "341");
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 1000 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    conexao->commit();
    dialogs.ClearCalls();
    dialogs.OnModal("TF_MensagemNossoNumero", [](ui::Form&) { return int(ui::mrOk); });
    // Called through the class and without an instance, so the check must not use anything that
    // belongs to the screen.
    EXPECT_TRUE(TF_Faturamento::AcabouFaixaNN(341, 10));
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Modal).size(), 1u);
}

// A failure inside the check never reaches the caller nor the application's handler: a bank code the
// database cannot read as a number (ORA-01722) answers false without a message.
TEST_F(Boletos, TheRangeCheckSwallowsItsErrors) {
    // Counter and limit are the same as in passou_do_fim, where the answer is true for bank 341.
    // The false below can thus be put down to the unreadable bank code and not to a free range.
    Sql("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 1000 WHERE CODIGO_BANCO = 341");
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 1000 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    Abre();
    // Starts as true, so that the false checked below has to come from the call.
    bool acabou = true;
    EXPECT_NO_THROW(acabou = F_Faturamento->AcabouFaixaNN(QStringLiteral("ITAU"), 10));
    EXPECT_FALSE(acabou);
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// ---- Pre-printed ------------------------------------------------------------------------------------

TEST_F(Boletos, PrePrintedSlipsGoOnceToTheBanksRoutineInTitleOrder) {
    Abre();
    // Bank 0 leaves the choice to the titles, which all belong to 341, and 7001 is the first
    // number of the pre-printed forms.
    Imprime(5301, 5302, 0, 0, 7001);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(recebido.chamadas, 1);
    EXPECT_EQ(recebido.titulos, (QStringList{"902", "901", "903"}));
    EXPECT_EQ(recebido.primeiro, "7001");
    EXPECT_EQ(recebido.linhas, 24);
    EXPECT_EQ(recebido.colunas, 82);
    // The screen's own selection, open, and its printer, both by reference.
    EXPECT_TRUE(recebido.aberta);
    // Compares addresses of the screen's members, so passing a copy of the query or printer
    // pointer would fail here.
    EXPECT_EQ(recebido.consulta, &tela->Q_Impressao_Boleto);
    EXPECT_EQ(recebido.impressora, &tela->RDprint);
    // No base date was entered in the dialog, and the empty parameter reads as empty text.
    EXPECT_EQ(recebido.dataBase, "");
    EXPECT_EQ(Valor("SELECT NUMERO_TITULO_BANCO || SITUACAO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 903")
                  .toString(),
              "7003I");
    EXPECT_FALSE(tela->Timer1->Enabled());
}

// A price table in another currency: the final list's exit proposes the server's date as base date and
// each title of an indexed value reaches the routine at that date's quotation.
TEST_F(Boletos, PrePrintedValuesOfAnIndexedTableTakeTheQuotationOfTheBaseDate) {
    // The quotation of 02/03 gives 150 x 1.5 = 225. The 9 of the day before is there to expose a
    // wrong date, as it would give 1350.
    Sql("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('02/03/2026', "
        "'DD/MM/YYYY'), 1.5)");
    Sql("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/03/2026', "
        "'DD/MM/YYYY'), 9)");
    Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO, CODIGO_INDICE) VALUES (1, "
        "'DOLAR', 2)");
    // Just order 7302 gets the indexed table, so title 903 is converted while 901 and 902 keep 150
    // in the same run.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 1 WHERE SEQUENCIAL_PEDIDO = 7302");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 903");
    Abre();
    QDate base;
    bool baseHabilitada = false;
    dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
        // Typed, where Dialogo sets the values directly, because the base date is proposed when
        // the user leaves the final list's field. Moving the focus to boleto_1 causes that exit.
        ui::testing::UserType(*d.Romaneio_Inicial, QStringLiteral("5301"));
        ui::testing::UserType(*d.Romaneio_Final, QStringLiteral("5302"));
        ui::testing::UserFocus(*d.boleto_1);
        // Read at this point, while the form exists; the checks run after the dialog has closed.
        baseHabilitada = d.edtDataBase->Enabled();
        base = d.edtDataBase->Date();
        ui::testing::UserType(*d.boleto_1, QStringLiteral("7001"));
        ui::testing::UserType(*d.boleto_2, QStringLiteral("7001"));
        ui::testing::UserClick(*d.B_OK);
        return int(d.ModalResult());
    });
    ui::testing::UserClick(*tela->b_imprime_boleto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(baseHabilitada);
    EXPECT_EQ(base, QDate(2026, 3, 2));
    EXPECT_EQ(recebido.chamadas, 1);
    EXPECT_EQ(recebido.dataBase, "02/03/2026");
    EXPECT_EQ(recebido.titulos, (QStringList{"902", "901", "903"}));
    EXPECT_EQ(recebido.valores, (QStringList{"150", "150", "225"}));
}

// Each case breaks one condition, opens a fresh screen, tries a pre-printed run and restores the
// rows. The run has to end in exactly one message, without a call of the routine and without a
// number on any title.
TEST_F(Boletos, PrePrintedRefusalsPrintNothing) {
    struct Caso {
        const char* nome;
        const char* preparo;  // SQL run before the screen opens
        const char* desfaz;   // and after the case
        int banco;
        const char* mensagem;
        ui::DialogKind tipo;
        ui::TMsgDlgType nivel;  // of a message dialog
        const char* titulo;     // of a message box
    };
    // Shared by the two cases that alter the routine's name, to put back what SetUp stored.
    const char* const kRotina =
        "UPDATE VELDA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_fatteste' WHERE CODIGO_BANCO = 341";
    // A case with bank 0 lets the titles decide, while 399 asks for a bank that none of the
    // selected titles has. In sem_conta neither the titles nor their bank names an account, so
    // there is nothing to fall back on.
    const Caso casos[] = {
        {"sem_notas", "UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'C'", "UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I'", 0, "Não há boletos a serem impressos !",
         ui::DialogKind::MessageDlg, ui::mtInformation, ""},
        {"outro_banco", "", "", 399, "Não há boletos a serem impressos para este banco!", ui::DialogKind::MessageDlg, ui::mtError,
         ""},
        {"dois_bancos",
         "UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 3, CODIGO_BANCO = 399 WHERE SEQUENCIAL_TITULO_RECEBER = 903",
         "UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1, CODIGO_BANCO = 341 WHERE SEQUENCIAL_TITULO_RECEBER = 903", 0, "Os boletos selecionados pertencem a mais de um banco. Informe o banco!", ui::DialogKind::MessageBox, ui::mtCustom,
         "Erro na impressão"},
        {"sem_conta", "UPDATE VELDA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL",
         "UPDATE VELDA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 10", 341,
         "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!", ui::DialogKind::MessageDlg,
         ui::mtError, ""},
        {"rotina_vazia", "UPDATE VELDA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = NULL", kRotina, 0,
         "Não foi possível executar a impressão de boletos do banco", ui::DialogKind::MessageBox, ui::mtCustom,
         "Erro na impressão"},
        {"rotina_desconhecida", "UPDATE VELDA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_nenhum'",
         kRotina, 341, "Não foi possível executar a impressão de boletos do banco", ui::DialogKind::MessageBox, ui::mtCustom,
         "Erro na impressão"},
    };
    for (const Caso& c : casos) {
        // The first character is tested, so an empty text means that no statement is run.
        if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
        Abre();
        Imprime(5301, 5302, 0, c.banco, 7001);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.nome;
        // The pointer is tested because a case that shows no message has already failed above and
        // should not crash the remaining ones.
        if (const ui::DialogCall* m = dialogs.LastMessage()) {
            EXPECT_EQ(m->kind, c.tipo) << c.nome;
            if (c.tipo == ui::DialogKind::MessageDlg) {
                EXPECT_EQ(m->type, c.nivel) << c.nome;
            }
            // The caption is compared for message boxes alone; the cases with a MessageDlg leave
            // it empty.
            if (*c.titulo) {
                EXPECT_EQ(m->caption, QString::fromUtf8(c.titulo)) << c.nome;
            }
        }
        // recebido is not emptied between the cases, so zero here covers the cases before this one
        // too.
        EXPECT_EQ(recebido.chamadas, 0) << c.nome;
        EXPECT_EQ(NumerosBanco(), "-/-") << c.nome;
        // The next case needs a new screen that opens after its own preparation. Clearing both
        // pointers keeps them off the freed form.
        tela->Free();
        tela = nullptr;
        F_Faturamento = nullptr;
        if (*c.desfaz) Sql(QString::fromUtf8(c.desfaz));
    }
}

// ---- Laser ------------------------------------------------------------------------------------------

TEST_F(Boletos, LaserSlipsNumberEachTitleAndFillTheSlip) {
    // The abatement and fine placeholders are part of the remark, so both amounts are expected in
    // the instruction text of the slip.
    Sql("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'NF <numero nota> PEDIDO <numero pedido> CLIENTE <codigo cliente>"
        " AGENTE <codigo agente><valor abatimento> MULTA <valor_multa>' WHERE CODIGO_BANCO = 341");
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO) "
        "VALUES (1, 'ABATIMENTO', 'A', 'N')");
    // Only title 902 carries the abatement of 10, so the first slip shows it and the second does
    // not.
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (1, 902, 1, '10')");
    Abre();
    QTemporaryDir pasta;
    // Sends the pages to a folder of this test. The setting is taken back directly after the run,
    // ahead of the checks, because pasta deletes its folder when the test ends.
    textprint::DefinePastaSaida(pasta.path());
    Imprime(5301, 5302, 1, 341);
    textprint::DefinePastaSaida(QString());
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    // One page per title in the print folder.
    const QStringList paginas = QDir(pasta.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(paginas, (QStringList{"boleto-0001.pdf", "boleto-0002.pdf", "boleto-0003.pdf"}));
    if (!paginas.isEmpty()) {
        const QString copia =
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("Boleto_Laser_Faturamento.pdf"));
        // QFile::copy refuses to overwrite, so the copy of an earlier run has to go first.
        QFile::remove(copia);
        QFile::copy(QDir(pasta.path()).filePath(paginas.first()), copia);
    }
    const auto& s = Impressos();
    // An ASSERT, because the lines below index three slips and would read past the end of a
    // shorter list.
    ASSERT_EQ(s.size(), 3u);
    // In title-number order, each with the bank's next number.
    EXPECT_EQ(s[0].value("NumeroDocumento"), "8301-1");
    EXPECT_EQ(s[0].value("NossoNumero"), "501");
    EXPECT_EQ(s[1].value("NossoNumero"), "502");
    EXPECT_EQ(s[2].value("NossoNumero"), "503");
    EXPECT_EQ(Valor("SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 903").toString(),
              "503");
    EXPECT_EQ(s[0].value("LocalPagamento"), "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
    EXPECT_EQ(s[0].value("Parcela"), "01");
    EXPECT_EQ(s[0].value("DataVencimento"), "01/04/2026");
    // Day of the year in three digits followed by the last digit of the year: 1 April 2026 is
    // 31+28+31+1 = day 91, which gives 091 and 6.
    EXPECT_EQ(s[0].value("DataJuliana"), "0916");
    EXPECT_EQ(s[0].value("Cedente.ContaBancaria.Banco.Codigo"), "341");
    EXPECT_EQ(s[0].value("Cedente.ContaBancaria.CodigoAgencia"), "1550");
    EXPECT_EQ(s[0].value("Cedente.ContaBancaria.NumeroConta"), "40123");
    // The bank's seven-digit company code is filled with zeros to nine digits.
    EXPECT_EQ(s[0].value("Cedente.CodigoCedente"), "001234567");
    // The 14 digits of the customer's CNPJ without punctuation, filled with a zero to 15.
    EXPECT_EQ(s[0].value("Sacado.NumeroCPFCGC"), "012345678000195");
    EXPECT_EQ(s[0].value("Sacado.Endereco.Cidade"), "CAMPO GRANDE");
    // The remark with its placeholders; the abatement the remark carries is not given again.
    EXPECT_EQ(s[0].value("Instrucoes"), QStringLiteral("\r\nNF 8301 PEDIDO 7301 CLIENTE 1001 AGENTE 7 Conceder Abatimento de "
                                                       "R$10,00 sobre o Valor do Título MULTA 3"));
    // The fine is the species' 2 percent of 150, which is 3. Without an abatement instruction the
    // placeholder disappears and leaves no gap.
    EXPECT_EQ(s[1].value("Instrucoes"), QStringLiteral("\r\nNF 8301 PEDIDO 7301 CLIENTE 1001 AGENTE 7 MULTA 3"));
    EXPECT_EQ(s[0].value("DescontoAbatimento"), "0.00");
}

// An "Integral" return of 1.234,56 instructed on title 902 as an abatement: the laser run still prints its
// slip, with the abatement in the remark.
TEST_F(Boletos, AnIntegralReturnOfMoreThanAThousandStillGetsItsLaserSlip) {
    Sql("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = 'NF <numero nota><valor abatimento>' WHERE CODIGO_BANCO = 341");
    // Raised from 150 so that the title is larger than the abatement of 1.234,56.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 2000 WHERE SEQUENCIAL_TITULO_RECEBER = 902");
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, CAMPO_MODIFICACAO, "
        "TIPO_COMPLEMENTO) VALUES (1, 'ABATIMENTO', 1, 'A', 'N')");
    // Assigns the instruction to the database user the test runs under, whatever its name is.
    Sql("INSERT INTO VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) SELECT 1, USER FROM DUAL");
    // The amount comes back as text with a thousands separator. Printing has to cope with this
    // form, which cannot be read as a number until the dot is removed.
    EXPECT_EQ(InstruiDevolucaoIntegral(dialogs, 902, 7301, 1), QStringLiteral("1.234,56"));
    Data_Base().CommitAtOnce();
    Abre();
    QTemporaryDir pasta;
    textprint::DefinePastaSaida(pasta.path());
    Imprime(5301, 5302, 1, 341);
    textprint::DefinePastaSaida(QString());
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    const auto& s = Impressos();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].value("NumeroDocumento"), "8301-1");
    EXPECT_EQ(s[0].value("Instrucoes"),
              QStringLiteral("\r\nNF 8301 Conceder Abatimento de R$1.234,56 sobre o Valor do Título"));
    // The other titles have no return, so their remark ends after the note number.
    EXPECT_EQ(s[1].value("Instrucoes"), QStringLiteral("\r\nNF 8301"));
}

TEST_F(Boletos, LaserBankCodesPlacesAndWalletsFollowTheBank) {
    // Wallet 109 has no separate wallet for printing and 112 has I12, so the cases can tell a bank
    // that uses the printing wallet from one that does not.
    Sql("INSERT INTO VELDA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO, TIPO_COBRANCA_CARTEIRA) "
        "VALUES ('109', 'CARTEIRA 109', NULL, 0)");
    Sql("INSERT INTO VELDA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO, TIPO_COBRANCA_CARTEIRA) "
        "VALUES ('112', 'CARTEIRA 112', 'I12', 0)");
    struct Caso {
        const char* nome;
        int banco;
        const char* carteira;  // the species' wallet
        int registrada;
        const char* esperada;
        const char* codigo;  // bank code printed
    };
    // Bank 399 prints CSB or CNR according to the registered flag, and 453 and 741 print fixed
    // wallets; for 399 and 741 this holds even where the species' wallet has a printing wallet.
    // Bank 107 prints the species' own 109, and 341 takes I12. Banks 741 and 107 both appear on
    // the slip under code 237.
    const Caso casos[] = {
        {"rural", 453, "109", 1, "CS-46", "453"},
        {"hsbc_registrada", 399, "109", 1, "CSB", "399"},
        {"hsbc_nao_registrada", 399, "109", 0, "CNR", "399"},
        {"hsbc_impressao_registrada", 399, "112", 1, "CSB", "399"},
        {"741", 741, "109", 1, "19", "237"},
        {"741_impressao", 741, "112", 1, "19", "237"},
        {"107", 107, "109", 1, "109", "237"},
        {"impressao", 341, "112", 1, "I12", "341"},
    };
    for (const Caso& c : casos) {
        // Species 1 belongs to all three titles, so one update sets the wallet for the list
        // printed below.
        Sql(QStringLiteral("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '%1', COBRANCA_REGISTRADA = %2 "
                           "WHERE ID_ESPECIE_COBRANCA = 1")
                .arg(QLatin1String(c.carteira))
                .arg(c.registrada));
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = %1").arg(c.banco));
        // Bank 341 is left out because its slips are expected with the Itaú text and not with a
        // place from this column.
        Sql("UPDATE VELDA_FIN.BANCO SET LOCAL_PAGAMENTO = 'PAGAVEL EM QUALQUER BANCO' WHERE CODIGO_BANCO <> 341");
        Abre();
        // List 5302 has a single title, so each case gives one slip to look at.
        Imprime(5302, 5302, 1, c.banco);
        ASSERT_EQ(Impressos().size(), 1u) << c.nome;
        EXPECT_EQ(Impressos()[0].value("Carteira"), QString::fromUtf8(c.esperada)) << c.nome;
        EXPECT_EQ(Impressos()[0].value("Cedente.ContaBancaria.Banco.Codigo"), QString::fromUtf8(c.codigo)) << c.nome;
        EXPECT_EQ(Impressos()[0].value("LocalPagamento"),
                  c.banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                 : QStringLiteral("PAGAVEL EM QUALQUER BANCO"))
            << c.nome;
        tela->Free();
        tela = nullptr;
        F_Faturamento = nullptr;
    }
}

TEST_F(Boletos, LaserSlipsOfAnotherBankOrOfZizevidiLists) {
    Abre();
    // The titles belong to 341, so asking for 399 finds none. The refusal must come before
    // numbering, which is why the successful run below still starts at 501.
    Imprime(5301, 5302, 1, 399);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há boletos a serem impressos para este banco!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_TRUE(Impressos().empty());
    EXPECT_EQ(NumerosBanco(), "-/-");
    // A list marked for distribution prints one slip per note, for the note's total.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET DISTRIBUIR = 'C'");
    conexao->commit();
    // The screen was opened before the lists were marked, so the search is run again to load their
    // new values.
    TodasAsSituacoes();
    ui::testing::UserClick(*tela->B_Localiza);
    ASSERT_FALSE(tela->Q_Romaneio->IsEmpty());
    Imprime(5301, 5302, 1, 341);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    const auto& s = Impressos();
    // One slip per note: the two titles of note 8301 share a slip. Its value is the note's 450.00,
    // not the 300 that its two titles add up to.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].value("NumeroDocumento"), "8301");
    EXPECT_EQ(s[0].value("ValorDocumento"), "450.00");
    EXPECT_EQ(s[1].value("NumeroDocumento"), "8302");
    EXPECT_EQ(s[0].value("NossoNumero"), "501");
    EXPECT_EQ(s[1].value("NossoNumero"), "502");
}

// The numbering refuses the third title: the run ends with the database's message; the two slips before
// it stay printed with their numbers, and the refused title has none.
TEST_F(Boletos, AFailedNossoNumeroEndsTheLaserRunAndKeepsTheSlipsAlreadyPrinted) {
    // Type C numbers from the account's own counter, which is set to 40 below, so the first two
    // slips get 41 and 42.
    Sql("UPDATE VELDA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C' WHERE CODIGO_BANCO = 341");
    Sql("UPDATE VELDA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 40 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    // Title 903 names account 99 in place of 10. It comes last in title-number order, so the two
    // titles ahead of it are already numbered and printed when the numbering fails.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 99, SEQ_CONTA_CORRESPONDENTE = 10 "
        "WHERE SEQUENCIAL_TITULO_RECEBER = 903");
    Abre();
    // Uses Dialogo and a direct click, because Imprime would report the expected exception as a
    // failure.
    Dialogo(5301, 5302, 1, 341);
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_imprime_boleto);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("ORA-20001"))) << erros[0].toStdString();
    EXPECT_EQ(Impressos().size(), 2u);
    EXPECT_EQ(NumerosBanco(), "41/42");
    EXPECT_TRUE(
        Valor(
            "SELECT NUMERO_TITULO_BANCO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 903")
            .isNull());
    // The failed third title must not leave its transaction open on the shared connection.
    EXPECT_FALSE(Data_Base().InTransaction());
    // The numbers given are committed.
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT NUMERO_BOLETO FROM VELDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 10")
                  .toInt(),
              42);
}

TEST_F(Boletos, ASeventeenDigitNumberAtBankOneGivesItsFirstSevenToTheAgreement) {
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1");
    // One more than this counter is 10000000000000000, which has 17 digits; its first seven,
    // 1000000, become the agreement code. A counter one lower would still give 16 digits and miss
    // the case.
    Sql("UPDATE VELDA_FIN.BANCO SET NUMERO_BOLETO = 9999999999999999 WHERE CODIGO_BANCO = 1");
    Abre();
    Imprime(5302, 5302, 1, 1);
    ASSERT_EQ(Impressos().size(), 1u);
    EXPECT_EQ(Impressos()[0].value("NossoNumero"), "10000000000000000");
    EXPECT_EQ(Impressos()[0].value("Cedente.CodigoConvenio"), "1000000");
}

TEST_F(Boletos, MethodBProtestsAfterFiveDaysAboveThreeHundred) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_B'");
    // One above the limit of 300, so the protest line is due; the seeded 150 would stay below it.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 301 WHERE SEQUENCIAL_TITULO_RECEBER = 903");
    Abre();
    Imprime(5302, 5302, 1, 341);
    ASSERT_EQ(Impressos().size(), 1u);
    // The text is built by the method itself and does not come from the bank's remark. The last
    // line identifies customer 1001, agent 7 and note 8302.
    EXPECT_EQ(Impressos()[0].value("Instrucoes"),
              QStringLiteral("\r\nPROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO\r\n\r\nC.N.P.J./CEDENTE - 11.222.333/0001-81"
                             "\r\n\r\n\r\n\r\n"
                             "(1001/7) (NF: 8302)"));
}

TEST_F(Boletos, ANoteNotReleasedStopsTheWholeLaserRun) {
    // Links note 8302 to an electronic note in state P. The titles of note 8301 have no such link,
    // yet their slips are held back as well.
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (77, 'P', 1)");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 77 WHERE SEQUENCIAL_NOTA_SAIDA = 8302");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 8302 WHERE SEQUENCIAL_TITULO_RECEBER = 903");
    Abre();
    Imprime(5301, 5302, 1, 341);
    EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"});
    EXPECT_TRUE(Impressos().empty());
    EXPECT_EQ(NumerosBanco(), "-/-");
    // The counter still stands at 500, so the refusal comes before any number is taken, including
    // those for titles that could have been printed.
    EXPECT_EQ(Valor("SELECT NUMERO_BOLETO FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 341").toInt(), 500);
}

TEST_F(Boletos, CancellingTheDialogPrintsNothingAndTheButtonSitsOnTheToolBar) {
    Abre();
    EXPECT_EQ(tela->b_imprime_boleto->Caption(), "&Boletos");
    EXPECT_TRUE(tela->b_imprime_boleto->Visible());
    // Closes the parameter dialog with Cancel, without filling in or checking any field.
    dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [](ui::Form&) { return int(ui::mrCancel); });
    ui::testing::UserClick(*tela->b_imprime_boleto);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(recebido.chamadas, 0);
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Boletos.png")));
}

}  // namespace

// ---- The demo installation ------------------------------------------------------------------------

namespace {

// Prints from the demo installation's own lists instead of seeded ones. Its Dialogo fills in the
// same form as the one in Boletos but leaves out the checks and the picture, and uses 100 as the
// form number in both boxes.
class DemoBoletos : public FaturamentoDemoTeste {
  protected:
    // The print dialog answered with a range, a print type (0 pre-printed, 1 laser) and a bank.
    void Dialogo(int inicial, int final, int tipo, int banco) {
        // Copies the parameters, as the handler runs during the click, after Dialogo has returned.
        dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [=](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
            d.Romaneio_Inicial->SetValue(inicial);
            d.Romaneio_Final->SetValue(final);
            ui::testing::UserChooseItem(*d.rgTipoImpressao, tipo);
            d.CurrencyEdit1->SetValue(banco);
            d.boleto_1->SetValue(100);
            d.boleto_2->SetValue(100);
            ui::testing::UserClick(*d.B_OK);
            return int(d.ModalResult());
        });
    }
};

}  // namespace

// Itaú's laser slips of the demo lists, one PDF page each, with the warning that its range is ending;
// the pre-printed route says that no bank layout is configured.
TEST_F(DemoBoletos, TheInvoicedDemoListsPrintTheirSlips) {
    Abre(1);
    QStringList erros;
    ui::Application::Instance().OnException = [&](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    };
    QTemporaryDir pasta;
    textprint::DefinePastaSaida(pasta.path());
    int avisos = 0;
    // Answers the warning however often it appears, since it may come up more than once in a run;
    // the test asks for at least one.
    dialogs.OnEveryModal("TF_MensagemNossoNumero", [&avisos](ui::Form&) {
        ++avisos;
        return int(ui::mrOk);
    });
    Dialogo(5003, 5004, 1, 341);
    ui::testing::UserClick(*tela->b_imprime_boleto);
    textprint::DefinePastaSaida(QString());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Prints the dialog texts on failure, because a refused run explains itself there. The ASSERT
    // also protects the access to the first slip.
    ASSERT_EQ(tela->gbBoleto.Impressos().size(), 2u) << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(tela->gbBoleto.Impressos()[0].value("NumeroDocumento"), "12001-1");
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
    EXPECT_GE(avisos, 1);
    // Drops the laser run's dialogs, so the comparison below sees just the message of the
    // pre-printed attempt.
    dialogs.ClearCalls();
    Dialogo(5003, 5004, 0, 341);
    ui::testing::UserClick(*tela->b_imprime_boleto);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível executar a impressão de boletos do banco"});
    ui::Application::Instance().OnException = nullptr;
}

// The AGRI company's list 6103: its delivery order goes to the customer's farm.
TEST_F(DemoBoletos, TheAgriculturalDemoListHasItsDeliveryOrder) {
    Abre(3);
    ASSERT_TRUE(tela->b_ordem_entrega->Visible());
    // The click opens two forms in turn, first the parameters and then the preview, so both
    // handlers are registered before it.
    dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
        d.Romaneio_Inicial->SetValue(6103);
        d.Romaneio_Final->SetValue(6103);
        ui::testing::UserClick(*d.B_OK);
        return int(d.ModalResult());
    });
    QString pagina;
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&pagina](ui::Form& f) {
        // Generates the document again from the report behind the preview, which lets the test
        // read its texts without looking at the picture.
        const report::Document d = static_cast<TF_Preview&>(f).Viewer()->GetReport()->Generate();
        // Takes the first page, with a bar between its texts. An expected phrase must therefore
        // lie within one text of the page: "GLI-2611 (40)" is found only if lot and quantity are
        // printed together.
        if (d.PageCount() > 0) pagina = d.PageTexts(0).join(QLatin1Char('|'));
        return int(ui::mrOk);
    });
    ui::testing::UserClick(*tela->b_ordem_entrega);
    for (const char* t :
         {"6103", "Rodovia MS 156 km 12", "Entrada pela porteira azul, 3 km de terra", "Joao Carreteiro",
          "Herbicida Glifosato 1L", "Litro", "GLI-2611 (40)", "Adubo NPK 50kg"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(t))) << t << " | " << pagina.toStdString();
}
