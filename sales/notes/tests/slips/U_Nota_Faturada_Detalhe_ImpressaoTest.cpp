// Bank-slip dialog opened for a typed note: what it proposes, the checks of pre-printed printing, the
// bank's routine and the warnings of a range of slip numbers.

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CxEditors.h"
#include "sales/notes/slips/U_MensagemNossoNumero.h"
#include "sales/notes/tests/slips/BoletoTeste.h"

namespace {

// What the bank's pre-printed routine received, as its layout reads it.
struct Recebido {
    // Stays 0 when the dialog refuses to print, which is how the tests tell a refusal from a run.
    // The variable is shared by the whole file, and the routine has no other way to hand its
    // findings to a test.
    int chamadas = 0;
    QStringList titulos;  // SEQUENCIAL_TITULO_RECEBER of each row, in order
    QString primeiro, banco, dataBase;
    int linhas = 0, colunas = 0;
} recebido;

// A pre-printed layout as the installation's ones behave: numbers the slips from the first number and
// marks the titles printed.
void ImprimeBoletosTeste(data::Query** q, textprint::TRDprint** rd) {
    data::Query& dados = **q;
    ++recebido.chamadas;
    // The parameters are read before the query is opened: the dialog fills them in, and the
    // routine decides when to run it.
    recebido.banco = dados.ParamByName(QStringLiteral("banco"))->AsString();
    recebido.dataBase = dados.ParamByName(QStringLiteral("data_base"))->AsString();
    recebido.linhas = (*rd)->TamanhoQteLinhas;
    recebido.colunas = (*rd)->TamanhoQteColunas;
    dados.Open();
    // Taken from the first row and then counted up here, one per title, so 701 for the first title
    // gives 702 for the second. A double holds numbers of 11 digits exactly, where a 32-bit int
    // would overflow.
    double numero = dados.FieldByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->AsFloat();
    recebido.primeiro = dados.FieldByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->AsString();
    for (; !dados.Eof(); dados.Next(), ++numero) {
        const QVariant titulo = dados.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
        recebido.titulos << titulo.toString();
        // A separate query for the update, so the result being walked stays open and keeps its
        // place.
        data::Query u(&Data_Base(), QStringLiteral("Q_Numera"));
        u.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :numero, SITUACAO = 'I' "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"));
        // The number goes through qlonglong because QString::number of a large double would switch
        // to exponent form. Padding gives the 11 digits of a bank number: 701 becomes
        // "00000000701".
        u.ParamByName(QStringLiteral("numero"))->SetAsString(QString::number(qlonglong(numero)).rightJustified(11, QLatin1Char('0')));
        u.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
        u.ExecSQL();
    }
    // Commits before returning, so the numbers and the printed mark no longer depend on what the
    // dialog does afterwards.
    Data_Base().CommitAtOnce();
}

}  // namespace

// The exported name must match the text that SetUp stores in PROCEDURE_IMPRIME_BOLETO of bank 341.
// It stands outside the unnamed namespace, whose names are not visible to other units.
EXPORTA_IMPRESSAO_BOLETO(ex_imprime_boletos_nota_saida_teste, ImprimeBoletosTeste)

namespace {

// Gives issued note 1 four titles of which two can be printed, one bank with a routine and one
// without, so that a test needs to change just the detail it is about.
class BoletoNotaAvulsa : public BoletoTeste {
  protected:
    void SetUp() override {
        BoletoTeste::SetUp();
        // recebido outlives the fixture object, so calls recorded by an earlier test would
        // otherwise be counted here.
        recebido = {};
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO, NUMERO_BOLETO) "
            "VALUES (341, 'ITAU', 'ex_imprime_boletos_nota_saida_teste', 500)");
        // Bank 399 has no routine name, which makes it the case of a bank that cannot print.
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (399, 'HSBC')");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO) "
            "VALUES (1, 'COBRANCA ITAU', 'CO', 341)");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO) "
            "VALUES (2, 'COBRANCA HSBC', 'CO', 399)");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'CARTEIRA', 'CA')");
        Nota(1, 101, "I");
        // Two open slip titles, a settled one and one in the wallet.
        Titulo(501, 1, "101-1", 1, 341, "01/04/2026");
        Titulo(502, 1, "101-2", 1, 341, "01/05/2026");
        Titulo(503, 1, "101-3", 1, 341, "01/06/2026", "DATA_BAIXA = SYSDATE");
        // This title carries bank 341 like the others; it is the kind, of type 'CA', that keeps it
        // off the slips.
        Titulo(504, 1, "101-4", 3, 341, "01/07/2026");
        // The greatest title with an 11-digit bank number proposes the next first slip.
        Titulo(490, 9, "OUTRA-1", 1, 341, "01/01/2026", "NUMERO_TITULO_BANCO = '00000000700'");
        // Title 491 has the greater key and the greater number, but '812' has three digits and is
        // passed over. The proposal is thus 700 + 1 = 701, not 813.
        Titulo(491, 9, "OUTRA-2", 1, 341, "01/01/2026", "NUMERO_TITULO_BANCO = '812'");
        conexao->commit();
    }
    // Stores a title of value 50 in situation 'G' and ties it to the note. vencimento is written
    // DD/MM/YYYY. extras is a piece of SQL for the SET clause, such as "DATA_BAIXA = SYSDATE", for
    // columns the insert does not name.
    void Titulo(int chave, int nota, const QString& numero, int especie, int banco, const QString& vencimento,
                const QString& extras = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "NUMERO_TITULO, VALOR, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, SITUACAO) "
                           "VALUES (%1, 1, 1001, '%2', 50, %3, %4, TO_DATE('02/03/2026', 'DD/MM/YYYY'), "
                           "TO_DATE('%5', 'DD/MM/YYYY'), 'G')")
                .arg(chave)
                .arg(numero)
                .arg(especie)
                .arg(banco)
                .arg(vencimento));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                .arg(chave)
                .arg(nota));
        if (!extras.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET %1 WHERE SEQUENCIAL_TITULO_RECEBER = %2").arg(extras).arg(chave));
    }
    // Fills the first slip number and its confirmation. The dialog accepts the pair only when both
    // are equal, so a test passes two values to provoke a mismatch.
    void Primeiro(TF_Nota_Faturada_Detalhe_Impressao& d, double um, double dois) {
        d.boleto_1->SetValue(um);
        d.boleto_2->SetValue(dois);
    }
};

TEST_F(BoletoNotaAvulsa, TheDialogListsTheNotesOpenSlipsSelectsThemAndProposesTheNextSlipNumber) {
    NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
        EXPECT_EQ(d.Caption(), "Detalhe Nota Faturada");
        // One row for the note, not one for each of its titles.
        EXPECT_EQ(d.Q_Nota.RecordCount(), 1);
        EXPECT_EQ(d.Q_Nota.FieldByName(QStringLiteral("SITUACAO"))->AsString(), "Gerado");
        EXPECT_EQ(d.DBGrid1->SelectedRows.Count(), 1);
        EXPECT_EQ(d.CurrencyEdit1->Value(), 341);
        EXPECT_EQ(d.Label5->Caption(), "ITAU");
        EXPECT_EQ(d.boleto_1->Value(), 701);
        EXPECT_EQ(d.boleto_2->Value(), 701);
        EXPECT_TRUE(d.b_imprime->Enabled());
        EXPECT_FALSE(d.B_ImpressaoLaser->Visible());
        EXPECT_FALSE(d.DataBase->Enabled());
        EXPECT_FALSE(d.B_OK->Visible());
        SalvaPng(d, "TF_Nota_Faturada_Detalhe_Impressao.png");
    });
}

TEST_F(BoletoNotaAvulsa, LaserCompaniesAndIndexLinkedTitlesChangeTheDialog) {
    // Both changes are stored before NoDialogo runs, because the dialog settles its buttons and
    // fields as it opens.
    Sql("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_BOLETO_LASER) VALUES (1, 1)");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 502");
    conexao->commit();
    NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
        EXPECT_TRUE(d.B_ImpressaoLaser->Visible());
        EXPECT_FALSE(d.b_imprime->Enabled());
        EXPECT_FALSE(d.boleto_1->Enabled());
        EXPECT_EQ(d.boleto_1->Value(), 0);
        EXPECT_EQ(d.boleto_1->Color(), ui::clMenu);
        EXPECT_TRUE(d.DataBase->Enabled());
        // The base date proposed is 02/03/2026, the day Titulo writes as the issue date.
        EXPECT_EQ(d.DataBase->Date(), QDate(2026, 3, 2));
    });
}

TEST_F(BoletoNotaAvulsa, PrePrintedPrintingRefusesWhatItCannotPrint) {
    struct Caso {
        const char* nome;
        std::function<void(TF_Nota_Faturada_Detalhe_Impressao&)> prepara;
        const char* mensagem;
        ui::TMsgDlgType tipo;
    };
    // The dialog opens ready to print with 701 in both fields, and each case spoils one thing.
    // 100000000000 has twelve digits, one more than a bank number holds, and is put in both fields
    // so that the comparison passes and the length check is reached.
    const std::vector<Caso> casos{
        {"sem_numero", [this](TF_Nota_Faturada_Detalhe_Impressao& d) { Primeiro(d, 0, 0); },
         "Digite o número do primeiro boleto!", ui::mtError},
        {"nao_confere", [this](TF_Nota_Faturada_Detalhe_Impressao& d) { Primeiro(d, 701, 702); },
         "Número do boleto não confere! Digite novamente!", ui::mtWarning},
        {"doze_digitos", [this](TF_Nota_Faturada_Detalhe_Impressao& d) { Primeiro(d, 100000000000.0, 100000000000.0); },
         "Número de Boleto inválido!", ui::mtError},
        {"nenhuma_nota",
         [](TF_Nota_Faturada_Detalhe_Impressao& d) {
             // The numbers stay at 701 and 701, so the empty selection is the sole reason to
             // refuse.
             d.DBGrid1->SelectedRows.Clear();
         },
         "ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtWarning},
    };
    for (const Caso& c : casos) {
        // Drops the messages of the previous case, so that the one looked up below belongs to this
        // case.
        dialogs.ClearCalls();
        NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
            c.prepara(d);
            ui::testing::UserClick(*d.b_imprime);
            // After a mismatch both fields go back to 0, which makes the user type the pair again.
            if (QLatin1String(c.nome) == QLatin1String("nao_confere")) {
                EXPECT_EQ(d.boleto_1->Value(), 0);
                EXPECT_EQ(d.boleto_2->Value(), 0);
            }
        });
        EXPECT_EQ(Chamada(c.mensagem).type, c.tipo) << c.nome;
        EXPECT_EQ(recebido.chamadas, 0) << c.nome;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SITUACAO = 'I'"), 0) << c.nome;
        // The screen is released between cases so that the next one starts from a fresh one. The
        // pointer is cleared with it, since it would otherwise point to a freed form.
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(BoletoNotaAvulsa, ABankWithoutRoutineIsReportedAndPrintsNothing) {
    NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
        // Replaces the proposed bank 341, whose routine exists, while the titles and the selection
        // stay printable.
        d.CurrencyEdit1->SetValue(399);
        ui::testing::UserClick(*d.b_imprime);
    });
    const ui::DialogCall c = Chamada("Não foi possível executar a impressão de boletos do banco");
    EXPECT_EQ(c.kind, ui::DialogKind::MessageBox);
    EXPECT_EQ(c.caption, "Erro na impressão");
    // Masks the flags, because the box may carry button flags besides the icon.
    EXPECT_EQ(c.flags & ui::MB_ICONWARNING, unsigned(ui::MB_ICONWARNING));
    EXPECT_EQ(recebido.chamadas, 0);
}

TEST_F(BoletoNotaAvulsa, TheBanksRoutineGetsTheOpenSlipTitlesOfTheSelectedNoteAndNumbersThem) {
    NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
        ui::testing::UserClick(*d.b_imprime);
        // The list shows the titles printed.
        EXPECT_EQ(d.Q_Nota.FieldByName(QStringLiteral("SITUACAO"))->AsString(), "Impresso");
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    EXPECT_EQ(recebido.chamadas, 1);
    // Title 503 is settled and 504 is of the wallet kind, so neither reaches the routine. The
    // order counts too: the numbers are given out in it.
    EXPECT_EQ(recebido.titulos, (QStringList{"501", "502"}));
    EXPECT_EQ(recebido.primeiro, "701");
    EXPECT_EQ(recebido.banco, "341");
    // The test routine never sets the page size, so 24 lines by 82 columns is what the printer
    // already had when it was handed over.
    EXPECT_EQ(recebido.linhas, 24);
    EXPECT_EQ(recebido.colunas, 82);
    // Oracle joins a null as empty text, so a title left alone reads "/G": no bank number and
    // still in its first situation.
    for (const auto& [titulo, esperado] : {std::pair{501, "00000000701/I"}, std::pair{502, "00000000702/I"},
                                           std::pair{503, "/G"}, std::pair{504, "/G"}})
        EXPECT_EQ(Texto(QStringLiteral("SELECT NUMERO_TITULO_BANCO || '/' || SITUACAO FROM VELDA_FIN.TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo)),
                  esperado)
            << titulo;
    // The selection reaches the titles' query through this table: the chosen note's key must be
    // stored under CHAVE 0.
    EXPECT_EQ(Texto("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0"), "1");
}

// ---- The range of slip numbers -------------------------------------------------------------------------------

TEST_F(BoletoNotaAvulsa, TheRangeCheckWarnsWhenTheRangeEndsOrIsEnding) {
    Sql("INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA) VALUES (1, 341, '0123')");
    Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, "
        "DIGITO, NOME, NUMERO_BOLETO) VALUES (10, 341, 1, '4567', '8', 'COBRANCA', 900)");
    struct Caso {
        const char* nome;
        const char* banco;  // update of bank 341
        const char* conta;  // update of account 10
        bool acabou;
        const char* mensagem;  // nullptr: none
    };
    // The order matters, since an update keeps what earlier cases set. The next number is the
    // counter plus one. Without a type or with 'B' the bank counts: 500 gives 501, and a limit of
    // 501 warns but returns false, as that number still fits. With 'C' the account counts: 900
    // gives 901, past 900, so the result is true. With limit 510 and a margin of 10, 501 brings
    // the early warning, which FLAG_MENSAGEM = 0 silences.
    const Caso casos[] = {
        {"fim_igual_ao_proximo", "TIPO_NUMERACAO_BOLETO = NULL, NUMERO_BOLETO = 500", "NOSSO_NUMERO_FIM = 501", false,
         "A faixa de nosso-número acabou!\r\nNosso-Número:  Atual  -> 501 Limite -> 501\r\n"
         "Entre em contato com o Banco ITAU, para obter uma nova faixa."},
        {"conta_esgotada", "TIPO_NUMERACAO_BOLETO = 'C'", "NOSSO_NUMERO_FIM = 900", true,
         "A faixa de nosso-número da conta corrente 4567-8(COBRANCA) acabou!\r\nNosso-Número:  Atual  -> 901 Limite -> 900\r\n"
         "Entre em contato com o Banco ITAU, para obter uma nova faixa."},
        {"acabando", "TIPO_NUMERACAO_BOLETO = 'B'", "NOSSO_NUMERO_FIM = 510, FLAG_MENSAGEM = 1, QUANTIDADE_RESTA_MSG = 10", false,
         "A faixa de nosso-número atual está acabando!!\r\nNosso-Número:  Atual  -> 501 Limite -> 510\r\n"
         "Entre em contato com o Banco ITAU, para obter uma nova faixa."},
        {"acabando_sem_aviso", "TIPO_NUMERACAO_BOLETO = 'B'", "FLAG_MENSAGEM = 0", false, nullptr},
        {"sem_fim", "TIPO_NUMERACAO_BOLETO = 'B'", "NOSSO_NUMERO_FIM = NULL", false, nullptr},
    };
    // One dialog serves all the cases: AcabouFaixaNN must read the bank and the account again at
    // each call to see the updates made in between.
    NoDialogo([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
        for (const Caso& c : casos) {
            Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET %1 WHERE CODIGO_BANCO = 341").arg(QLatin1String(c.banco)));
            Sql(QStringLiteral("UPDATE VELDA_FIN.CONTA_CORRENTE SET %1 WHERE SEQUENCIAL_CONTA_CORRENTE = 10").arg(QLatin1String(c.conta)));
            QString mostrada;
            QVariant conta;
            bool mostrou = false;
            // The handler is registered just for the cases that expect a message. mostrou records
            // whether it ran, so a warning that failed to appear is noticed.
            if (c.mensagem) dialogs.OnModal("TF_MensagemNossoNumero", [&](ui::Form& f) {
                auto& m = static_cast<TF_MensagemNossoNumero&>(f);
                mostrou = true;
                mostrada = m.lblMensagem->Caption();
                conta = m.SeqNumeroConta;
                EXPECT_EQ(m.Caption(), "Limite da Faixa de Nosso Número atingido ...");
                SalvaPng(m, "TF_MensagemNossoNumero.png");
                EXPECT_EQ(m.lblObservacao3->Caption(), "e desmarque a opção de \"Exibir aviso de término da faixa\".");
                ui::testing::UserClick(*m.btnOk);
                return int(ui::mrOk);
            });
            EXPECT_EQ(d.AcabouFaixaNN(341, 10), c.acabou) << c.nome;
            EXPECT_EQ(mostrou, c.mensagem != nullptr) << c.nome;
            if (c.mensagem) {
                EXPECT_EQ(mostrada, QString::fromUtf8(c.mensagem)) << c.nome;
                // The message form must be told the account it warns about, even where the bank's
                // own counter ran out.
                EXPECT_EQ(conta.toInt(), 10) << c.nome;
            }
        }
        // An unknown account is no range at all.
        EXPECT_FALSE(d.AcabouFaixaNN(341, 99));
    });
}

}  // namespace
