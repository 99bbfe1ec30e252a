// Invoiced-notes list: printing notes (selection, number, value check, configured routine and its
// write-back, electronic-note hand-off, document without fiscal validity), trade bills, releasing printed
// notes, cancelling a note and undoing an invoicing.

#include <QDir>

#include "core/U_Exportacoes.h"
#include "core/U_VELDA.h"
#include "core/U_Preview.h"
#include "edoc/txt/U_NFe.h"
#include "platform/report/Document.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/Editors.h"
#include "sales/notes/invoiced/U_Faturamento_Mensagem.h"
#include "sales/notes/invoiced/U_Nota_Fiscal_Cancela.h"
#include "sales/notes/invoiced/U_Numero_Nota.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

// What the test layouts saw.
struct Chamada {
    // Address of the pointer the routine was handed, so a test can check that it is the global
    // F_Nota_Faturada variable itself and not a copy of it.
    TF_Nota_Faturada** endereco = nullptr;
    // Keys stored under CHAVE 0 at the moment of the call, in ascending order whatever the order
    // of the clicks.
    QList<int> chave0;
    // The inline alternative to the table: a comma-separated list such as "12,15", or empty when
    // the selection travels through CLAUSULA_IN.
    QString clausula_in;
    QList<int> chave1;
    // Starts as true, so a recorded false can only have been read from the form during the call.
    bool verificouCondEspeciais = true;
    // How many electronic hand-offs had already been recorded when the routine ran; this lets a
    // test prove which of the two came first.
    std::size_t geracoesNFe = 0;
};
// Global because the layouts are plain functions that receive nothing but the form pointer. It
// outlives a test, so SetUp empties it, and tests that loop over cases empty it again where a case
// may have added a call.
std::vector<Chamada> chamadas;

// Reads the selection back from the table. The ORDER BY makes the result comparable with a fixed
// list: clicks on 22 and then 21 still give 21, 22. A key without rows gives an empty list.
QList<int> Chave(int chave) {
    QList<int> r;
    auto Q = AbreConsulta(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = %1 ORDER BY NUMERO").arg(chave));
    for (; !Q->Eof(); Q->Next()) r << Q->FieldByName(QStringLiteral("NUMERO"))->AsInteger();
    return r;
}

// A note layout as the customer layouts are written: the header statement from sql_impressao with the
// selection, one row per note (customer, freight type, carrier, number), the seal line of the note's
// lines, then the write-back of the printed note with the next number.
void ImprimeNotaTeste(TF_Nota_Faturada** f) {
    TF_Nota_Faturada& n = **f;
    // The snapshot is taken before anything else, so the tests see the form and the selection
    // table as they stood on entry, untouched by the layout's own work.
    chamadas.push_back({f, Chave(0), n.clausula_in, Chave(1), n.VerificouCondEspeciais, GeracoesNFe().size()});
    // The form passes a selection in one of two ways. An empty clausula_in means the keys are in
    // CLAUSULA_IN under key 0; otherwise its text is placed in the IN list, giving for example "IN
    // (12,15)".
    const QString condicao = n.clausula_in.isEmpty()
                                 ? QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM "
                                                  "VELDA.CLAUSULA_IN WHERE CHAVE = 0)")
                                 : QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (") + n.clausula_in +
                                       QStringLiteral(")");
    n.Q_Imprime_Nota.Close();
    // The condition begins with AND, so sql_impressao must already end inside a WHERE clause. The
    // sort by the current note number decides which note gets which new number: 21 (5010) comes
    // before 22 (5012), so they become 5013 and 5014.
    n.Q_Imprime_Nota.SQL().SetText(n.sql_impressao + condicao + QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
    n.Q_Imprime_Nota.Open();
    // The number confirmed by the user goes to the first note; the loop adds 1 for each following
    // one.
    double numero = n.numero_nota_inicial;
    n.RDprint.Abrir();
    int linha = 1;
    for (; !n.Q_Imprime_Nota.Eof(); n.Q_Imprime_Nota.Next()) {
        auto campo = [&](const char* c) { return n.Q_Imprime_Nota.FieldByName(QLatin1String(c))->AsString(); };
        n.RDprint.Imp(linha, 1, campo("NOME_CLIENTE"));
        n.RDprint.Imp(linha, 40, campo("TIPO_FRETE"));
        n.RDprint.Imp(linha, 45, campo("RAZAO_SOCIAL_TRANSPORTADORA"));
        // Right-aligned in ten positions from column 70, so a four-digit number occupies columns
        // 76 to 79. That is why the page check expects "5013" at column 76.
        n.RDprint.Imp(linha, 70, n.RetRec(rtl::FloatToStr(numero), 10));
        const double chave = n.Q_Imprime_Nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        // The line query depends on the note's key, so it is closed, given the new key and opened
        // again for each note.
        n.Q_Item_Nota_Frig.Close();
        n.Q_Item_Nota_Frig.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        n.Q_Item_Nota_Frig.Open();
        // Only lines of TIPO 3 are printed, on the row below the note's own. A note without such a
        // line leaves that row unwritten.
        for (; !n.Q_Item_Nota_Frig.Eof(); n.Q_Item_Nota_Frig.Next())
            if (n.Q_Item_Nota_Frig.FieldByName(QStringLiteral("TIPO"))->AsInteger() == 3)
                n.RDprint.Imp(linha + 1, 1, n.Q_Item_Nota_Frig.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        // Two rows per note: the first note uses rows 1 and 2, the second rows 3 and 4.
        linha += 2;
        // The write-back runs inside the loop, once per note, with that note's own key, order and
        // company. The layout does it, not the form, so a routine that skipped it would leave the
        // notes unnumbered.
        data::Query& q = n.Q_Atualiza_Nota;
        q.ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        q.ParamByName(QStringLiteral("sequencial_pedido"))
            ->SetAsFloat(n.Q_Imprime_Nota.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        q.ParamByName(QStringLiteral("empresa"))
            ->SetAsFloat(n.Q_Imprime_Nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        q.ExecSQL();
        numero += 1;
    }
    // Ends the print job; the test then reads the pages through UltimoTrabalho.
    n.RDprint.Fechar();
}

// Records the call and prints nothing. The hand-off count is a fixed 0, so geracoesNFe says
// nothing about a trade bill call.
void ImprimeDuplicataTeste(TF_Nota_Faturada** f) {
    chamadas.push_back({f, Chave(0), (*f)->clausula_in, Chave(1), (*f)->VerificouCondEspeciais, 0});
}

}  // namespace

// The form finds a layout by its exported name. A configured name with no matching export ends in
// the error message checked by AnUnknownRoutineShowsTheCallSiteMessage.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_teste, ImprimeNotaTeste)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_duplicata_teste, ImprimeDuplicataTeste)

namespace {

// A row of the page as its cells: the texts at their columns, blanks between.
QString Celulas(std::initializer_list<std::pair<int, QString>> textos) {
    // Columns count from 1 and the texts must be given from left to right. With {1, "AB"} and {5,
    // "C"} the row is padded from 2 to 4 characters and becomes "AB  C".
    QString linha;
    for (const auto& [coluna, texto] : textos) {
        if (linha.size() < coluna - 1) linha += QString(coluna - 1 - linha.size(), QLatin1Char(' '));
        // When an earlier text runs past the next column, it is cut there and its tail is dropped,
        // so the new text always starts exactly at its column.
        linha = linha.left(coluna - 1) + texto;
    }
    // No blanks are added after the last text, so the result matches a page row that ends with its
    // last cell.
    return linha;
}

// Fixture for the print tests. A test first queues the answers to the dialogs it expects, then
// clicks; the handlers run later, while the click is being processed.
class NotaFaturadaImpressao : public NotaFaturadaTeste {
  protected:
    void SetUp() override {
        NotaFaturadaTeste::SetUp();
        // The call list and the hand-off list are both global, so entries from an earlier test
        // would otherwise be counted in this one.
        chamadas.clear();
        GeracoesNFe().clear();
        // Sends the print output to a folder under the test output directory; TearDown takes the
        // setting back before the base class is torn down.
        textprint::DefinePastaSaida(QDir(ui::testing::OutputDir()).filePath("notas-faturadas"));
    }
    void TearDown() override {
        textprint::DefinePastaSaida(QString());
        NotaFaturadaTeste::TearDown();
    }
    // The number dialog answered with the text typed (empty: the proposal kept), OK or Cancel.
    void Numero(const QString& texto, bool ok = true, QString* proposto = nullptr) {
        // Everything is captured by value because the handler runs after Numero has returned. The
        // variable behind proposto must therefore still exist when the dialog opens. Returning
        // mrNone leaves the dialog's result to the button that was clicked.
        dialogs.OnModal("TF_Numero_Nota", [=](ui::Form& f) {
            auto& d = static_cast<TF_Numero_Nota&>(f);
            // The proposal has to be read before the typed text replaces it.
            if (proposto) *proposto = d.CurrencyEdit1->Text();
            if (!texto.isEmpty()) d.CurrencyEdit1->SetText(texto);
            ui::testing::UserClick(ok ? *d.B_OK : *d.B_Cancela);
            return ui::mrNone;
        });
    }
    // The text goes unchanged into the SET clause, so several columns can be passed separated by
    // commas.
    void Parametros(const QString& valores, int empresa = 1) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = %2").arg(valores).arg(empresa));
    }
    // Clicks through the global form pointer, so Lista must have opened the form first.
    void Imprime() { ui::testing::UserClick(*F_Nota_Faturada->b_imprime_nota); }
};

// Follows a whole print from the clicks to the refreshed list. Of the four notes clicked, 23 is
// cancelled and 24 denied, so just 21 and 22 reach the table and the routine.
TEST_F(NotaFaturadaImpressao, FrigNotesGoToKey0AndTheRoutineWritesTheNoteBackWithTheConfirmedNumber) {
    // Note 22 ("I", freight "F") travels with the group's carrier.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 22");
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(23);
    Clica(22);
    Clica(24);
    Clica(21);
    QString proposto;
    Numero(QString(), true, &proposto);
    Imprime();
    // The greatest number of the category's series and species, plus 1.
    EXPECT_EQ(proposto, "5013");
    ASSERT_EQ(chamadas.size(), 1u);
    // The routine gets the address of the global pointer, which is why the layouts dereference
    // twice to reach the form.
    EXPECT_EQ(chamadas[0].endereco, &F_Nota_Faturada);
    EXPECT_EQ(chamadas[0].chave0, (QList<int>{21, 22}));
    EXPECT_EQ(chamadas[0].clausula_in, "");
    EXPECT_TRUE(dialogs.Texts().isEmpty());

    // The page, cell by cell: customer "<entity code> - <name>", freight "C" as 1, no carrier.
    const textprint::Trabalho* trabalho = lista.RDprint.UltimoTrabalho();
    ASSERT_NE(trabalho, nullptr);
    const textprint::Pagina& pagina = trabalho->paginas.at(0);
    EXPECT_EQ(pagina.Texto(1), Celulas({{1, "501 - MERCADO BOM"}, {40, "1"}, {45, "O PROPRIO"}, {76, "5013"}}));
    EXPECT_EQ(pagina.Texto(2), "NUMERO DO LACRE..........:  L-778");
    // The second note shows the other values: freight "F" comes out as 2, the carrier set at the
    // start replaces "O PROPRIO", and the number has moved on by 1.
    EXPECT_EQ(pagina.Texto(3),
              Celulas({{1, "501 - MERCADO BOM"}, {40, "2"}, {45, "TRANSPORTES DO GRUPO"}, {76, "5014"}}));
    EXPECT_EQ(pagina.Texto(4), "NUMERO DO LACRE..........:  L-778");
    // Two notes at two rows each, with nothing printed after them.
    EXPECT_EQ(pagina.UltimaLinha(), 4);

    // Q_Atualiza_Nota: note, order, titles (the advance title kept) and the company's counter.
    EXPECT_EQ(ValorTexto("SELECT SITUACAO || '/' || SERIE || '/' || NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA "
                         "WHERE SEQUENCIAL_NOTA_SAIDA = 21"),
              "I/1/5013");
    EXPECT_EQ(Valor("SELECT DATA_IMPRESSAO_NOTA FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 77").toDateTime(), kAgora);
    // Title 502 takes the new note number and keeps its suffix, giving "5013-2", while the advance
    // title 501 still carries the order number 77.
    EXPECT_EQ(ValorTexto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502"),
              "5013-2");
    EXPECT_EQ(ValorTexto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501"),
              "77-1");
    // The counter holds the last number given out, not the next one: two notes starting at 5013
    // leave 5014.
    EXPECT_EQ(Valor("SELECT SEQUENCIA_NOTA FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 5014);
    // The list was refreshed.
    lista.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", 21);
    EXPECT_EQ(lista.Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO")->AsString(), "Impressa");
}

// Runs the second write-back statement directly, without a layout. Unlike Q_Atualiza_Nota, it also
// sets series and species and renumbers the advance title, so 501 becomes "7001-1" here where the
// other statement leaves "77-1".
TEST_F(NotaFaturadaImpressao, TheSeriesWriteBackAlsoRenumbersAdvanceTitlesAndTheEntityAccount) {
    Sql("INSERT INTO VELDA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, SEQUENCIAL_NOTA_SAIDA, DOCUMENTO) "
        "VALUES (1, 21, '5010')");
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(123, 1);
    data::Query& q = lista.Q_Atualiza_NotaC;
    q.ParamByName("serie")->SetAsString("2");
    q.ParamByName("especie")->SetAsString("NFE");
    q.ParamByName("nota")->SetAsFloat(7001);
    q.ParamByName("sequencial_nota_saida")->SetAsFloat(21);
    q.ParamByName("sequencial_pedido")->SetAsFloat(77);
    q.ParamByName("empresa")->SetAsFloat(1);
    q.ExecSQL();
    EXPECT_EQ(ValorTexto("SELECT SITUACAO || '/' || SERIE || '/' || ESPECIE || '/' || NOTA_SAIDA FROM "
                         "VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21"),
              "I/2/NFE/7001");
    EXPECT_EQ(ValorTexto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501"),
              "7001-1");
    EXPECT_EQ(ValorTexto("SELECT DOCUMENTO FROM VELDA_VEN.CONTA_CORRENTE_ENTIDADE"), "7001");
    // Committed by the block itself.
    conexao->rollback();
    EXPECT_EQ(ValorTexto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502"),
              "7001-2");
}

// The counterpart of the key 0 route: for this list the selection arrives as text in clausula_in
// and the table stays empty. A typed number that differs from the proposal has to be confirmed.
TEST_F(NotaFaturadaImpressao, OtherCompaniesListTheSelectedKeysAndAskWhenTheNumberIsNotTheProposal) {
    TF_Nota_Faturada& lista = Lista(124, 2);
    ui::testing::UserClick(*lista.b_Selecionar);
    QString proposto;
    Numero("105", true, &proposto);
    // Answers the question that follows the number dialog, because 105 is not the proposed 100.
    dialogs.Answer(ui::mrYes);
    Imprime();
    // The company's greatest printed number, plus 1.
    EXPECT_EQ(proposto, "100");
    ASSERT_EQ(dialogs.Texts(),
              QStringList{"A última Nota de Saída impressa foi a 100\r\nConfirma a Impressão da Nota de número: 105?"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].clausula_in, "12,15");
    EXPECT_TRUE(chamadas[0].chave0.isEmpty());
    // Numbering starts from the typed 105, not from the proposal, so the second note gets 106.
    EXPECT_EQ(Valor("SELECT NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 12").toInt(), 105);
    EXPECT_EQ(Valor("SELECT NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 15").toInt(), 106);
}

// Each case stops at a different point: 5020 is refused by the user, 5012 is confirmed but already
// belongs to printed note 22, and "abc" fails before any question is asked.
TEST_F(NotaFaturadaImpressao, NumberChecksStopThePrintBeforeTheRoutine) {
    struct Caso {
        const char* nome;
        QString digitado;
        // With mrNone no answer is queued, since the question is not expected to appear.
        int resposta;  // to the number question; mrNone: none asked
        QStringList mensagens;
        ui::TMsgDlgType tipo;
    };
    const Caso casos[] = {
        {"número não confirmado", "5020", ui::mrNo,
         {"A última Nota de Saída impressa foi a 5013\r\nConfirma a Impressão da Nota de número: 5020?"},
         ui::mtInformation},
        {"número já usado", "5012", ui::mrYes,
         {"A última Nota de Saída impressa foi a 5013\r\nConfirma a Impressão da Nota de número: 5012?",
          " Já existe uma Nota impressa com este mesmo número!"},
         ui::mtError},
        {"texto que não é número", "abc", ui::mrNone, {"Número Inválido!"}, ui::mtWarning},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The recorded messages add up over the loop, so they are cleared for the exact comparison
        // of each case.
        dialogs.ClearCalls();
        TF_Nota_Faturada& lista = Lista(123, 1);
        lista.DBGrid1->SelectedRows.Clear();
        Clica(21);
        Numero(c.digitado);
        if (c.resposta != ui::mrNone) dialogs.Answer(c.resposta);
        Imprime();
        EXPECT_EQ(dialogs.Texts(), c.mensagens);
        // This is the type of the last message. In the duplicate case that is the error, not the
        // question shown before it.
        EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
        EXPECT_TRUE(chamadas.empty());
        // The note must still be waiting in "G", which shows that no write-back took place.
        EXPECT_EQ(ValorTexto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21"), "G");
        lista.Close();
    }
}

TEST_F(NotaFaturadaImpressao, ACancelledNumberDialogPrintsNothing) {
    Lista(123, 1);
    Clica(21);
    Numero(QString(), false);
    Imprime();
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// An empty selection and a selection made up of unprintable notes must end in the same message,
// because 23 and 24 are filtered out before the check. No number handler is queued, as the dialog
// must not open.
TEST_F(NotaFaturadaImpressao, WithoutANoteToPrintNothingIsAskedOrCalled) {
    struct Caso {
        const char* nome;
        QList<int> notas;
    };
    for (const Caso& c : {Caso{"nada selecionado", {}}, Caso{"só canceladas e denegadas", {23, 24}}}) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        TF_Nota_Faturada& lista = Lista(123, 1);
        lista.DBGrid1->SelectedRows.Clear();
        for (int n : c.notas) Clica(n);
        if (c.notas.isEmpty()) Clica(21, false), lista.DBGrid1->SelectedRows.Clear();
        // Enabled by hand so that the click reaches the form's own check, whatever state the
        // selection left the button in.
        lista.b_imprime_nota->SetEnabled(true);
        Imprime();
        EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO: É necessário selecionar a(s) nota(s) !"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        EXPECT_TRUE(chamadas.empty());
        lista.Close();
    }
}

// The order is worth 1.000,00 while its titles now add up to 900,00: 300 in title 501 and 600 in
// the rest. The company setting decides whether the user may go on.
TEST_F(NotaFaturadaImpressao, OrderValueDifferentFromItsTitlesAsksOrStops) {
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 300 WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    struct Caso {
        const char* nome;
        // Goes into TRAVAR_FAT_VALOR_DIVERGENTE. With 1 there is no way to continue: the yes
        // button is hidden, and the other one reads "&Sair" and sits at 240 instead of 320.
        int travar;
        bool continua;
        QString label2;
        bool simVisivel;
        QString outro;
        int left;
        bool imprime;
    };
    const Caso casos[] = {
        {"Não", 0, false, "com o valor do Título (R$ 900,00)! Deseja continuar?", true, "&Não", 320, false},
        {"Sim", 0, true, "com o valor do Título (R$ 900,00)! Deseja continuar?", true, "&Não", 320, true},
        {"travado", 1, false, "com o valor do Título (R$ 900,00)!", false, "&Sair", 240, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        chamadas.clear();
        // The "Sim" case really prints and renumbers the note, so status and number are put back
        // before every case.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 5010 WHERE SEQUENCIAL_NOTA_SAIDA = 21");
        Parametros(QStringLiteral("TRAVAR_FAT_VALOR_DIVERGENTE = %1").arg(c.travar));
        TF_Nota_Faturada& lista = Lista(123, 1);
        lista.DBGrid1->SelectedRows.Clear();
        Clica(21);
        dialogs.OnModal("TF_Faturamento_Mensagem", [&](ui::Form& f) {
            auto& m = static_cast<TF_Faturamento_Mensagem&>(f);
            EXPECT_EQ(m.Label1->Caption(), "O Valor do Pedido 77 (R$ 1.000,00) não confere ");
            EXPECT_EQ(m.Label2->Caption(), c.label2);
            EXPECT_EQ(m.BitBtn3->Visible(), c.simVisivel);
            EXPECT_EQ(m.BitBtn2->Caption(), c.outro);
            EXPECT_EQ(m.BitBtn2->Left(), c.left);
            // The cast to the common base gives both arms of the conditional one type.
            ui::testing::UserClick(c.continua ? static_cast<ui::Control&>(*m.BitBtn3) : *m.BitBtn2);
            return ui::mrNone;
        });
        // The number dialog follows only when the user continues, so its handler is queued for
        // that case alone.
        if (c.imprime) Numero(QString());
        Imprime();
        EXPECT_EQ(chamadas.size(), c.imprime ? 1u : 0u);
        // Nothing may be left in the queue, which proves that the value dialog opened, and the
        // number dialog too where it was expected.
        EXPECT_EQ(dialogs.Pending(), 0);
        lista.Close();
    }
}

TEST_F(NotaFaturadaImpressao, AnUnknownRoutineShowsTheCallSiteMessage) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_inexistente'");
    Lista(123, 1);
    Clica(21);
    Numero(QString());
    Imprime();
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível executar a impressão da(s) nota(s)!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(dialogs.LastMessage()->buttons, ui::MsgDlgButtons{ui::mbOK});
    EXPECT_TRUE(chamadas.empty());
}

// Environment 1 hands the notes off and does not call the layout; environment 2 hands them off and
// then calls the layout as well.
TEST_F(NotaFaturadaImpressao, ElectronicNotesAreHandedOffByEnvironment) {
    struct Caso {
        const char* nome;
        int ambiente;
        // CONTROLA_FORMULARIO: with 0 the number dialog does not open and the hand-off gets -1 as
        // its first number; with 1 it gets the confirmed one.
        double controla;
        double nfini;
        bool rotina;
    };
    const Caso casos[] = {
        {"produção", 1, 1, 5013, false},
        {"produção, numeração dos layouts", 1, 0, -1, false},
        {"homologação", 2, 1, 5013, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        chamadas.clear();
        GeracoesNFe().clear();
        Parametros(QStringLiteral("UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = %1").arg(c.ambiente));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(c.controla));
        // The counter is rebuilt for each case with 5012 as the last number, so the expected first
        // number stays at 5013 throughout the loop.
        Sql("DELETE FROM VELDA_MAT.NUMERO_NFE");
        Sql("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'NS', 5012)");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA IN (21, 22)");
        TF_Nota_Faturada& lista = Lista(123, 1);
        lista.DBGrid1->SelectedRows.Clear();
        Clica(22);
        Clica(21);
        // A handler queued for a dialog that does not open would be left waiting, so it is added
        // only when numbering is controlled.
        if (c.controla > 0) Numero(QString());
        Imprime();
        ASSERT_EQ(GeracoesNFe().size(), 1u);
        const GeracaoNFe& g = GeracoesNFe()[0];
        // The hand-off list follows the clicks, 22 and then 21, whereas the keys read from the
        // table come out sorted.
        EXPECT_EQ(g.notas, (std::vector<int>{22, 21}));
        EXPECT_EQ(g.count, 2);
        EXPECT_EQ(g.tpnf, "F");
        EXPECT_EQ(g.nfini, c.nfini);
        EXPECT_EQ(g.funcaoEmissor, 1);
        EXPECT_EQ(chamadas.size(), c.rotina ? 1u : 0u);
        // In homologation the hand-off comes first.
        if (c.rotina) { EXPECT_EQ(chamadas[0].geracoesNFe, 1u); }
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        lista.Close();
    }
}

// The same production settings hand ordinary notes off. Here the note's category 2 sends it to the
// preview instead, with neither a hand-off nor a call to the layout.
TEST_F(NotaFaturadaImpressao, InProductionANoteWithoutFiscalValidityIsPreviewedNotHandedOff) {
    Parametros(QStringLiteral("UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1"));
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 21");
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(21);
    Numero(QString());
    QStringList textos;
    dialogs.OnModal("TF_Preview", [&](ui::Form&) {
        // The report is generated while the preview is open, that is, while the form still has its
        // data prepared for this note. The texts are checked after the print has returned.
        report::Document doc = lista.ppReport_Doc.Generate();
        for (int i = 0; i < doc.PageCount(); ++i) textos += doc.PageTexts(i);
        return ui::mrOk;
    });
    Imprime();
    EXPECT_TRUE(GeracoesNFe().empty());
    EXPECT_TRUE(chamadas.empty());
    // The document shows the note's existing number 5010, filled with zeros to eight digits, and
    // not a new one.
    EXPECT_TRUE(textos.contains("00005010")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("Destinatário"));
    EXPECT_TRUE(textos.contains("501 - MERCADO BOM") || textos.contains("MERCADO BOM LTDA"));
    // The preview still counts as printing: the note ends in "I".
    EXPECT_EQ(ValorTexto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21"), "I");
}

TEST_F(NotaFaturadaImpressao, MoreThanTwoHundredNotesForTheHandOffAreRefusedBeforeTheNumber) {
    Parametros(QStringLiteral("UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 2"));
    // These 200 notes, with keys 1000 to 1199, come on top of the printable ones the fixture
    // already has, so selecting everything goes over the limit.
    for (int i = 0; i < 200; ++i)
        Nota(1000 + i, 77, 123, 1, "G", 3000 + i, 10);
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(123, 1);
    ui::testing::UserClick(*lista.b_Selecionar);
    // No number handler is queued: the refusal has to come before that dialog would open.
    Imprime();
    EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO: Selecione no máximo 200 notas por vez!"});
    EXPECT_TRUE(GeracoesNFe().empty());
    EXPECT_TRUE(chamadas.empty());
}

// The bill routine finds the selection under both keys, 1 and 0, unlike the note print, which was
// checked under key 0.
TEST_F(NotaFaturadaImpressao, TradeBillsGoToKeys1And0AndClearTheSpecialConditionsFlag) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    lista.b_imprime_duplicata->SetEnabled(true);
    // Set to true beforehand, so the false recorded by the routine shows that the form cleared it
    // before the call.
    lista.VerificouCondEspeciais = true;
    Clica(21);
    Clica(22);
    ui::testing::UserClick(*lista.b_imprime_duplicata);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].chave1, (QList<int>{21, 22}));
    EXPECT_EQ(chamadas[0].chave0, (QList<int>{21, 22}));
    EXPECT_FALSE(chamadas[0].verificouCondEspeciais);
    EXPECT_EQ(chamadas[0].endereco, &F_Nota_Faturada);

    // The form is still open, so this checks the empty selection too; trade bills have their own
    // wording for it.
    lista.DBGrid1->SelectedRows.Clear();
    ui::testing::UserClick(*lista.b_imprime_duplicata);
    EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"});
}

// Printed note 22 goes from "I" to "G" and from 5012 to 6012, while cancelled note 23 keeps both
// its status and its number although it was selected.
TEST_F(NotaFaturadaImpressao, ReleasingMovesOnlyPrintedNotesBackRaisedByAThousand) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(23);
    Clica(22);
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*lista.SpeedButton1);
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja liberar as Notas Selecionadas para uma nova impressão? ",
                                            "Processo concluído com sucesso!"}));
    EXPECT_EQ(ValorTexto("SELECT SITUACAO || NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22"),
              "G6012");
    EXPECT_EQ(ValorTexto("SELECT SITUACAO || NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 23"),
              "C5011");
    // Whatever was left uncommitted is discarded here, so the second read of note 22 shows that
    // the release was committed.
    conexao->rollback();
    EXPECT_EQ(ValorTexto("SELECT SITUACAO || NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22"),
              "G6012");
}

TEST_F(NotaFaturadaImpressao, ReleasingAnsweredNoChangesNoNote) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(22);
    dialogs.Answer(ui::mrNo);
    ui::testing::UserClick(*lista.SpeedButton1);
    EXPECT_EQ(ValorTexto("SELECT SITUACAO || NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22"),
              "I5012");
}

// ---- Cancelling and undoing -----------------------------------------------------------------------

class NotaFaturadaCancela : public NotaFaturadaTeste {
  protected:
    // The cancellation dialog filled and confirmed (or left with Cancel).
    void Cancela(const QString& motivo, bool novaNota, bool confirma = true) {
        // Queues the handler only; the dialog opens later, on the click on b_Cancelar. The
        // question that follows it needs its own queued answer.
        dialogs.OnModal("TF_Nota_Fiscal_Cancela", [=](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Fiscal_Cancela&>(f);
            ui::testing::UserType(*d.Edit1, motivo);
            if (novaNota) ui::testing::UserClick(*d.CheckBox1);
            ui::testing::UserClick(confirma ? *d.B_OK : *d.B_Cancela);
            return ui::mrNone;
        });
    }
    // MAX picks the greatest text, not the latest line, so it identifies the new entry only while
    // the log holds a single one. The test that uses it empties the log first.
    QString Auditoria() { return ValorTexto("SELECT MAX(OBSERVACAO) FROM VELDA.LOG_VELDA"); }
};

// Neither the dialog nor an answer is queued, because the message must be the only thing shown;
// note and log stay as they were.
TEST_F(NotaFaturadaCancela, TheOwnEmitterInProductionOnlyDirectsTheUserToIt) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1, TIPO_EMISSOR = 1");
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(22, false);
    ui::testing::UserClick(*lista.b_Cancelar);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Velda."});
    EXPECT_EQ(ValorTexto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22"), "I");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.LOG_VELDA").toInt(), 0);
}

// Order 78 has two notes here, 22 being cancelled and 25 added by the test. With 25 already in "C"
// the order becomes "C"; with 25 in "G" it stays "F".
TEST_F(NotaFaturadaCancela, AFrigOrderIsCancelledOnlyWhenNoOtherNoteStaysOpen) {
    struct Caso {
        const char* nome;
        const char* outraNota;
        const char* pedido;
    };
    for (const Caso& c : {Caso{"a outra nota já cancelada", "C", "C"}, Caso{"outra nota aberta", "G", "F"}}) {
        SCOPED_TRACE(c.nome);
        // Note 25 from the previous case is removed so that it can be inserted again with the same
        // key. The statements below likewise restore note 22, the order and the log.
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 25"));
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', OBSERVACOES_LIVROS_FISCAIS = NULL "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 78");
        Sql("DELETE FROM VELDA.LOG_VELDA");
        Nota(25, 78, 123, 1, c.outraNota, 4999, 10);
        conexao->commit();
        dialogs.ClearCalls();
        TF_Nota_Faturada& lista = Lista(123, 1);
        Clica(22, false);
        ASSERT_TRUE(lista.b_Cancelar->Enabled());
        Cancela("CLIENTE DESISTIU", false);
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*lista.b_Cancelar);
        // The dialog for the reason is not a message, so just the question and the final notice
        // are listed.
        EXPECT_EQ(dialogs.Texts(), (QStringList{"Confirma o cancelamento da Nota de Saida!", "Cancelamento Concluído!"}));
        EXPECT_EQ(ValorTexto("SELECT SITUACAO || '/' || OBSERVACOES_LIVROS_FISCAIS FROM VELDA_MAT.NOTA_SAIDA "
                             "WHERE SEQUENCIAL_NOTA_SAIDA = 22"),
                  "C/CLIENTE DESISTIU");
        EXPECT_EQ(ValorTexto("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 78"), c.pedido);
        EXPECT_EQ(Auditoria(), "(Cancelamento) - Nota Saída: 5012 - Usuário: FATURISTA - Data: 02/03/2026");
        // Committed.
        conexao->rollback();
        EXPECT_EQ(ValorTexto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22"), "C");
        lista.Close();
    }
}

// With the check box marked, a new note is created for the same order.
TEST_F(NotaFaturadaCancela, AReprintCopyWaitsInGenerated) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(22, false);
    Cancela("ERRO DE DIGITACAO", true);
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*lista.b_Cancelar);
    // Note 22 is now cancelled and no longer counts, so the one note in "G" must be the copy.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 78 AND SITUACAO = 'G'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT REIMPRIMIR_NOTA FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 78").toInt(), 0);
}

// Three attempts in a row on one open list: Cancel in the dialog, No to the question, and a
// failure in the database. The checks at the end cover all three together.
TEST_F(NotaFaturadaCancela, AbandonedOrFailedCancellationsWriteNothingAndNoAuditLine) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(22, false);
    // Cancel in the dialog, then No to the question.
    Cancela("X", false, false);
    ui::testing::UserClick(*lista.b_Cancelar);
    Clica(22, false);
    Cancela("Y", false);
    dialogs.Answer(ui::mrNo);
    ui::testing::UserClick(*lista.b_Cancelar);
    // The procedure refuses a note that is no longer printed: everything is rolled back.
    Clica(22, false);
    dialogs.OnModal("TF_Nota_Fiscal_Cancela", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Fiscal_Cancela&>(f);
        ui::testing::UserType(*d.Edit1, "Z");
        // A second connection changes the note while the dialog is open. The list had already
        // accepted it as printed, so the refusal can only come from the procedure, after the user
        // has confirmed.
        auto outra = conexao->openSecond();
        outra->execute("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        ui::testing::UserClick(*d.B_OK);
        return ui::mrNone;
    });
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*lista.b_Cancelar);
    // NVL turns a missing reason into "-", so none of "X", "Y" or "Z" may have been stored.
    EXPECT_EQ(ValorTexto("SELECT NVL(OBSERVACOES_LIVROS_FISCAIS, '-') FROM VELDA_MAT.NOTA_SAIDA "
                         "WHERE SEQUENCIAL_NOTA_SAIDA = 22"),
              "-");
    EXPECT_EQ(ValorTexto("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 78"), "F");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.LOG_VELDA").toInt(), 0);
    // The messages were not cleared between the attempts, so this holds for all three.
    EXPECT_FALSE(dialogs.Texts().contains("Cancelamento Concluído!"));
}

// Needs the note in "G", which is set first. Undoing removes the order's notes together with their
// product lines and puts the order back to "A".
TEST_F(NotaFaturadaCancela, UndoDeletesTheOrdersNotesAndApprovesItAgain) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 22");
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(22, false);
    // Stops the test here if the button is disabled, since the click would then prove nothing.
    ASSERT_TRUE(lista.B_Desfazer->Enabled());
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*lista.B_Desfazer);
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja desfazer faturamento?", "Processamento Concluído!"}));
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtConfirmation);
    conexao->rollback();  // committed
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 78").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 22").toInt(), 0);
    EXPECT_EQ(ValorTexto("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 78"), "A");
    // The list on its last row, with the quantity and total set again.
    EXPECT_EQ(NotaAtual(), 23);
    // Of notes 21 to 24, three are left once 22 is deleted.
    EXPECT_EQ(lista.L_Quantidade->Caption(), "3");
    EXPECT_EQ(lista.L_Total->Caption(), "1.000,00");
}

TEST_F(NotaFaturadaCancela, UndoAnsweredNoKeepsTheNotes) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 22");
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(22, false);
    dialogs.Answer(ui::mrNo);
    ui::testing::UserClick(*lista.B_Desfazer);
    // The order still has its one note, so the question is asked before anything is deleted.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 78").toInt(), 1);
}

}  // namespace
