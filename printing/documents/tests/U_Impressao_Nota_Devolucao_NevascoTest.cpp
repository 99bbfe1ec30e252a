// Nevasco's return notes: the Ulvena and Resqua plant forms and the plain form, chosen by the company of
// the return the screen shows; the stored number, the discount lines of the returned notes, the rural
// property, the referenced outgoing notes at the foot, the line limit of the run and the write-back.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <functional>
#include <set>

#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Nevasco.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

using Rotina = std::function<void(ui::Component*, textprint::TRDprint*)>;

// Unlike the Ombrela fixture, this one sets no shown return and no company. A test that needs the
// dispatch to choose sets ID_DEVOLUCAO_CLIENTE and calls Empresa; otherwise
// ImprimeNotaDevolucaoNevasco prints its own plain form.
class Nevasco : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        // The forms print the server's time, so a fixed clock is what makes the "14:05:09" cells
        // repeatable.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(14, 5, 9)));
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5012, DATA_EMISSAO = DATE '2024-03-01'");
        conexao->commit();
    }
    // Makes no check on the number of jobs, because several tests expect the routine to throw and
    // leave none.
    void Imprime(const Rotina& rotina, std::initializer_list<int> devolucoes) {
        DevolucaoTeste::Imprime(rotina, devolucoes);
    }
    // Discounts belong to outgoing note 500; a return prints them because it refers to that note.
    // QString::arg writes the doubles with a decimal point whatever the locale, as the SQL needs.
    void Desconto(int id, const char* tipo, double percentual, double valor) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                "TIPO, PERCENTUAL, VALOR) VALUES (%1, 500, '%2', %3, %4)")
                .arg(id)
                .arg(QLatin1String(tipo))
                .arg(percentual)
                .arg(valor));
    }
    // The company of the returned outgoing note, which the dispatch reads.
    void Empresa(int empresa) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = %1 WHERE SEQUENCIAL_NOTA_SAIDA = 500")
                .arg(empresa));
    }
    // `quantas` further outgoing notes 5013... referred to by return `id`.
    void MaisNotas(int id, int quantas) {
        for (int i = 1; i <= quantas; ++i) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, DATA_EMISSAO) VALUES "
                               "(%1, 1, %2, 1001, 1, 'I', DATE '2024-03-%3')")
                    .arg(id * 10 + i)
                    .arg(5012 + i)
                    .arg(i + 1, 2, 10, QLatin1Char('0')));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                               "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2, %3)")
                    .arg(id * 10 + i)
                    .arg(id)
                    .arg(id * 10 + i));
        }
    }
    // The incoming note's key is the return's key plus 100. The text lands inside a quoted
    // literal, so it must hold no apostrophe.
    void Observacao(int id, const QString& texto) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET OBSERVACOES = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(texto)
                .arg(id + 100));
    }
    // Sets the number the form prints and writes back. A return left without this call ends up
    // with its key plus 1000, 8002 for return 7002, as the line limit test relies on.
    void NumeroNota(int id, qlonglong numero) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(numero)
                .arg(id + 100));
    }
    // Gives the first row from de to ate, both included, whose text at the column starts with
    // comeco. Rows count from 1, so 0 means not found and can be tested as false.
    int Linha(const textprint::Pagina& p, int coluna, const QString& comeco, int de, int ate) {
        for (int l = de; l <= ate; ++l)
            if (p.TextoEm(l, coluna).startsWith(comeco)) return l;
        return 0;
    }
};

// The dispatcher is called, not the Ulvena routine, so this covers the choice by company as well
// as the full layout. The shown return must be set, or the plain form would come out.
TEST_F(Nevasco, TheUlvenaFormOfCompanyFourThroughTheDispatcher) {
    Empresa(4);
    Devolucao(7001);
    NumeroNota(7001, 123);
    Observacao(7001, "DEVOLUCAO POR AVARIA");
    // With note 500 the return now refers to seven notes, two more than the block on this form
    // holds.
    MaisNotas(7001, 6);
    // The product's key is 390, but the code printed on the form is 123.
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    // Two pieces at 10,00 weighing 3,500: the KG unit makes the weight count, so the row shows 3,5
    // x 10,00 = 35,00 and not 20,00.
    Item(7001, 1, 390, 2, 10, 3.5);
    // The types behave differently: CO and PR print a label and the percentage, SF the percentage
    // alone, and ES takes no row. A value of 0, as in PR, leaves the amount blank.
    Desconto(1, "CO", 2.5, 40);
    Desconto(2, "PR", 5, 0);
    Desconto(3, "SF", 2.5, 0);
    Desconto(4, "ES", 3, 9);  // never printed
    tela.setProperty("ID_DEVOLUCAO_CLIENTE", 7001.0);
    // The plant form prints the selection, then the call ends quietly.
    EXPECT_THROW(Imprime(ImprimeNotaDevolucaoNevasco, {7001}), rtl::EAbort);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 96);
    EXPECT_EQ(t.formato.colunas, 150);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    NadaForaDaPagina(t);
    const textprint::Pagina& p = Folha(0);
    // The product takes row 22 and the discounts rows 23 to 25. Row 26 separates them from the
    // observation on row 27. The totals are those of the note: 210,00 stands against a single row
    // of 35,00.
    ConfereCelulas(p, {{3, 100, "XX"},
                       {3, 120, "000123"},
                       {8, 5, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
                       {8, 48, "1202"},
                       {11, 5, "77 - BOA CARNE"},
                       {11, 92, "12.345.678/0001-95"},
                       {11, 123, "02/03/2026"},
                       {13, 5, "RUA DAS FLORES 100"},
                       {13, 81, "CENTRO"},
                       {13, 104, "80010000"},
                       {13, 123, "03/03/2026"},
                       {15, 5, "CURITIBA"},
                       {15, 61, "41 3333-4444"},
                       {15, 83, "PR"},
                       {15, 92, "9012345678"},
                       {15, 123, "14:05:09"},
                       // The kilogram product, valued by weight.
                       {22, 10, "123"},
                       {22, 16, "COSTELA BOVINA CONGELADA EM CAIXA"},
                       {22, 72, "002"},
                       {22, 78, "000"},
                       {22, 82, "KG"},
                       {22, 93, "3,500"},
                       {22, 109, "10,00"},
                       {22, 127, "35,00"},
                       {22, 134, "12,0"},
                       // Three discounts, a blank row, the incoming note's observation.
                       {26, 16, ""},
                       {27, 16, "DEVOLUCAO POR AVARIA"},
                       {43, 21, "210,00"},
                       {43, 46, "25,20"},
                       {43, 75, "0,00"},
                       {43, 101, "0,00"},
                       {43, 126, "210,00"},
                       {45, 21, "5,00"},
                       {45, 46, "0,00"},
                       {45, 75, "0,00"},
                       {45, 101, "0,00"},
                       {45, 126, "215,00"},
                       {48, 5, "TRANSPORTES RAPIDO SUL"},
                       {48, 89, "1"},
                       {48, 92, "AAA1234"},
                       {48, 120, "99888777000166"},
                       {50, 5, "AV. BRASIL 2000"},
                       {50, 74, "LONDRINA"},
                       {50, 102, "PR"},
                       {50, 120, "1122334455"},
                       {52, 11, "2"},
                       {52, 32, "CAIXA"},
                       {52, 100, "1.234,500"},
                       {52, 120, "1.200,000"},
                       {55, 5, "ENTRADA DEVOLUCAO REFERENTE A:"},
                       {66, 118, "000123"},
                       // The second list: the product only, the discount rows left blank.
                       {72, 13, "123"},
                       {72, 17, "COSTELA BOVINA CONGELADA EM CAIXA"},
                       {72, 103, "3,500"},
                       {72, 113, "10,00"},
                       {72, 127, "35,00"}});
    // The style string counts from 0, so column 120 is read at 119.
    EXPECT_EQ(p.Estilos(3).mid(119, 1), "E");
    EXPECT_EQ(p.Estilos(66).mid(117, 1), "E");
    EXPECT_EQ(p.Estilos(48).mid(91, 1), "2");
    // The rows are searched for because the test does not fix the order of the discounts. The
    // three searches look for different beginnings, so finding them all proves that rows 23 to 25
    // hold one each.
    const int co = Linha(p, 16, "DESCONTO CONCEDIDO", 23, 25);
    const int pr = Linha(p, 16, "DESCONTO PROMOCIONAL", 23, 25);
    const int sf = Linha(p, 16, "2.50%", 23, 25);
    ASSERT_TRUE(co && pr && sf);
    EXPECT_EQ(p.TextoEm(co, 16), "DESCONTO CONCEDIDO.......:  2.50%");
    // The amount is right-aligned in ten columns, 122 to 131; the PR row must have the same
    // columns blank.
    EXPECT_EQ(p.Texto(co).mid(121, 10), "     40,00");
    EXPECT_EQ(p.TextoEm(pr, 16), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(p.Texto(pr).mid(121, 10).trimmed(), "");
    EXPECT_EQ(p.TextoEm(sf, 16), "2.50%");
    // The second list starts on row 72 and keeps the row spacing of the first, so the three
    // discounts leave rows 73 to 75 empty.
    for (int l = 73; l <= 75; ++l) EXPECT_EQ(p.Texto(l).trimmed(), "") << l;
    // Of the seven referenced notes the block holds five.
    std::set<QString> notas;
    for (int l = 56; l <= 60; ++l) {
        EXPECT_TRUE(p.TextoEm(l, 5).startsWith("NOTA FISCAL Nro. 50")) << l;
        notas.insert(p.TextoEm(l, 5));
    }
    EXPECT_EQ(notas.size(), 5u);
    EXPECT_EQ(p.Texto(61).trimmed(), "");
    EXPECT_EQ(Estado(7001), "I/123");
}

// No shown return is set, so calling ImprimeNotaDevolucaoNevasco here gives the plain form. Both
// cases print the same return, with the same 3,5 x 10,00 = 35,00 product.
TEST_F(Nevasco, TheResquaAndThePlainFormsAtTheirPositions) {
    Devolucao(7001);
    NumeroNota(7001, 123);
    Observacao(7001, "DEVOLUCAO POR AVARIA");
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    Item(7001, 1, 390, 2, 10, 3.5);
    Desconto(1, "CO", 2.5, 40);
    struct Caso {
        const char* nome;
        Rotina rotina;
        int linhas, colunas;
        // The order counts: entries 0 and 2 are also used for the style checks at the end of the
        // loop. Entry 2 is the text of the operation in both cases.
        std::vector<Celula> celulas;
        // The discount amount is checked apart from the cells, with its leading blanks, to prove
        // that it is right-aligned in ten columns.
        int linhaDesconto, colunaDesconto;
        const char* estiloNatureza;  // "." plain, "7" comp17
    };
    // Resqua prints the left and right halves of a band on neighbouring rows, such as the name on
    // 10 and the tax id on 11, where the plain form keeps both on 16. Both leave one empty row
    // between the discount and the observation: 22 and 24 on Resqua, 34 and 36 on the plain form.
    const std::vector<Caso> casos = {
        {"resqua",
         ImprimeNotaDevolucaoNevascoResqua,
         96,
         150,
         {{2, 85, "XX"},           {2, 120, "000123"},        {7, 5, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
          {7, 47, "1202"},         {10, 5, "77 - BOA CARNE"}, {11, 88, "12.345.678/0001-95"},
          {11, 123, "02/03/2026"}, {12, 5, "RUA DAS FLORES 100"}, {13, 81, "CENTRO"},
          {13, 103, "80010000"},   {13, 123, "03/03/2026"},   {14, 5, "CURITIBA"},
          {15, 61, "41 3333-4444"}, {15, 81, "PR"},           {15, 92, "9012345678"},
          {15, 123, "14:05:09"},   {21, 10, "123"},           {21, 16, "COSTELA BOVINA CONGELADA EM CAIXA"},
          {21, 76, "002"},         {21, 83, "000"},           {21, 87, "KG"},
          {21, 93, "3,500"},       {21, 105, "10,00"},        {21, 123, "35,00"},
          {21, 133, "12,0"},       {22, 16, "DESCONTO CONCEDIDO.......:  2.50%"},
          {24, 16, "DEVOLUCAO POR AVARIA"},
          {39, 21, "210,00"},      {39, 46, "25,20"},         {39, 75, "0,00"},
          {39, 101, "0,00"},       {39, 126, "210,00"},       {41, 21, "5,00"},
          {41, 126, "215,00"},     {44, 5, "TRANSPORTES RAPIDO SUL"}, {45, 89, "1"},
          {45, 91, "AAA1234"},     {45, 120, "99888777000166"}, {46, 5, "AV. BRASIL 2000"},
          {47, 74, "LONDRINA"},    {47, 102, "PR"},           {47, 120, "1122334455"},
          {48, 11, "2"},           {48, 32, "CAIXA"},         {49, 100, "1.234,500"},
          {49, 120, "1.200,000"},  {51, 5, "ENTRADA DEVOLUCAO REFERENTE A:"},
          {52, 5, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"}, {66, 118, "000123"},
          // No second list of the items.
          {72, 13, ""}},
         22,
         118,
         "."},
        {"plano",
         ImprimeNotaDevolucaoNevasco,
         86,
         160,
         {{4, 117, "000123"},      {6, 116, "XX"},            {12, 1, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
          {12, 51, "1202"},        {16, 1, "77 - BOA CARNE"}, {16, 96, "12.345.678/0001-95"},
          {16, 140, "02/03/2026"}, {19, 1, "RUA DAS FLORES 100"}, {19, 83, "CENTRO"},
          {19, 112, "80010000"},   {19, 140, "03/03/2026"},   {21, 1, "CURITIBA"},
          {21, 61, "41 3333-4444"}, {21, 89, "PR"},           {21, 96, "9012345678"},
          {21, 140, "14:05:09"},   {33, 5, "123"},            {33, 11, "COSTELA BOVINA CONGELADA EM CAIXA"},
          {33, 64, "002"},         {33, 69, "02013"},         {33, 76, "000"},
          {33, 84, "KG"},          {33, 99, "3,500"},         {33, 118, "10,00"},
          {33, 140, "35,00"},      {33, 148, "12,0"},         {34, 11, "DESCONTO CONCEDIDO.......:  2.50%"},
          {36, 11, "DEVOLUCAO POR AVARIA"},
          {56, 19, "210,00"},      {56, 50, "25,20"},         {56, 85, "0,00"},
          {56, 115, "0,00"},       {56, 145, "210,00"},       {59, 19, "5,00"},
          {59, 54, "0,00"},        {59, 85, "0,00"},          {59, 115, "0,00"},
          {59, 145, "215,00"},     {63, 2, "TRANSPORTES RAPIDO SUL"}, {63, 95, "1"},
          {63, 100, "AAA1234"},    {63, 126, "99888777000166"}, {65, 2, "AV. BRASIL 2000"},
          {65, 90, "LONDRINA"},    {65, 120, "PR"},           {65, 126, "1122334455"},
          {68, 11, "2"},           {68, 20, "CAIXA"},         {68, 120, "1.234,500"},
          {68, 146, "1.200,000"},  {72, 2, "ENTRADA DEVOLUCAO REFERENTE A:"},
          {73, 2, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"}},
         34,
         135,
         "7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        trabalhos.clear();
        Imprime(c.rotina, {7001});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].formato.linhas, c.linhas);
        EXPECT_EQ(trabalhos[0].formato.colunas, c.colunas);
        ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
        NadaForaDaPagina(trabalhos[0]);
        const textprint::Pagina& p = Folha(0);
        ConfereCelulas(p, c.celulas);
        EXPECT_EQ(p.Texto(c.linhaDesconto).mid(c.colunaDesconto - 1, 10), "     40,00");
        // Entry 0 is the "XX" box for Resqua, in plain style, but the number for the plain form,
        // in style E. The first letter of the case name picks the expected mark.
        EXPECT_EQ(p.Estilos(c.celulas[0].linha).mid(c.celulas[0].coluna - 1, 1), c.nome[0] == 'r' ? "." : "E");
        EXPECT_EQ(p.Estilos(c.celulas[2].linha).mid(c.celulas[2].coluna - 1, 1), c.estiloNatureza);
    }
}

// The return has ten notes, more than any of the three blocks holds: five on Ulvena, nine on
// Resqua and six on the plain form. The row after the block must stay empty, so the surplus is
// dropped and does not run on into the form.
TEST_F(Nevasco, TheReferencedNotesBlockOfEachForm) {
    struct Caso {
        const char* nome;
        Rotina rotina;
        int linha, coluna, notas;
    };
    // Every case takes two new returns, so nothing written by an earlier form affects the next.
    int id = 7001;
    for (const Caso& c : {Caso{"ulvena", ImprimeNotaDevolucaoNevascoUlvena, 55, 5, 5},
                          Caso{"resqua", ImprimeNotaDevolucaoNevascoResqua, 51, 5, 9},
                          Caso{"plano", ImprimeNotaDevolucaoNevasco, 72, 2, 6}}) {
        SCOPED_TRACE(c.nome);
        trabalhos.clear();
        // The ids change from case to case, so the earlier selection is removed; the count of two
        // sheets below relies on it.
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Devolucao(id);
        ItensDeDez(id, 1);
        // Nine added to note 500 make ten.
        MaisNotas(id, 9);  // ten notes
        Devolucao(id + 1);
        // A new return refers to note 500 from the start, so the link has to be taken away to get
        // one without notes.
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = %1").arg(id + 1));
        Imprime(c.rotina, {id, id + 1});
        ASSERT_EQ(trabalhos.size(), 1u);
        ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
        const textprint::Pagina& p = Folha(0);
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), "ENTRADA DEVOLUCAO REFERENTE A:");
        // The pattern checks the number and the date format but not which note stands where, as
        // the order is not part of the test.
        for (int l = c.linha + 1; l <= c.linha + c.notas; ++l)
            EXPECT_TRUE(p.TextoEm(l, c.coluna).contains(QRegularExpression(
                "^NOTA FISCAL Nro\\. 50[0-9][0-9] EMITIDA EM: [0-9][0-9]/03/2024$")))
                << l << " " << p.TextoEm(l, c.coluna).toStdString();
        EXPECT_EQ(p.TextoEm(c.linha + c.notas + 1, c.coluna), "");
        // A return without referenced notes has no heading.
        EXPECT_EQ(Folha(1).TextoEm(c.linha, c.coluna), "");
        id += 2;
    }
}

// The first sheet is for return 7001, but the screen shows 7002, and the company of the note 7002
// refers to decides for the whole selection. ImprimeNotaDevolucaoNevasco leaves its own form for
// companies 4 and 5. The Continuo routine sends 4 to the form with "XX" at 3/100 and everything
// else tested to the one at 2/85.
TEST_F(Nevasco, TheShownReturnsCompanyChoosesTheForm) {
    struct Caso {
        const char* nome;
        Rotina rotina;
        int empresa;  // 0: the return refers to no outgoing note
        // True where the dispatcher hands over to a plant form and then aborts. Continuo's 2/85
        // form ends normally, while the same position reached from ImprimeNotaDevolucaoNevasco for
        // company 5 ends in EAbort.
        bool abortada;
        int linha, coluna;  // the "XX" box of the form printed
    };
    const std::vector<Caso> casos = {
        {"nevasco 4", ImprimeNotaDevolucaoNevasco, 4, true, 3, 100},
        {"nevasco 5", ImprimeNotaDevolucaoNevasco, 5, true, 2, 85},
        {"nevasco 6", ImprimeNotaDevolucaoNevasco, 6, false, 6, 116},
        {"nevasco sem notas", ImprimeNotaDevolucaoNevasco, 0, false, 6, 116},
        {"continuo 4", ImprimeNotaDevolucaoNevascoContinuo, 4, false, 3, 100},
        {"continuo 6", ImprimeNotaDevolucaoNevascoContinuo, 6, false, 2, 85},
        {"continuo sem notas", ImprimeNotaDevolucaoNevascoContinuo, 0, false, 2, 85},
    };
    Devolucao(7001);
    ItensDeDez(7001, 1);
    Devolucao(7002, "", "G", "", 1);
    ItensDeDez(7002, 1);
    // The property holds a double, as the other tests set it too, and names the second return of
    // the selection rather than the first.
    tela.setProperty("ID_DEVOLUCAO_CLIENTE", 7002.0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        trabalhos.clear();
        // Puts both returns in the same state before each case, since a run may have changed it.
        Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'");
        // The link is inserted with the same key 7002 each time, so the old one must go first. For
        // company 0 nothing is put back and the return refers to no note.
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = 7002");
        if (c.empresa > 0) {
            Sql("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, "
                "SEQUENCIAL_NOTA_SAIDA) VALUES (7002, 7002, 500)");
            Empresa(c.empresa);
        }
        // The abort comes after printing, so the job is checked in the same way on both branches.
        if (c.abortada)
            EXPECT_THROW(Imprime(c.rotina, {7001, 7002}), rtl::EAbort);
        else
            EXPECT_NO_THROW(Imprime(c.rotina, {7001, 7002}));
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        ASSERT_EQ(trabalhos.size(), 1u);
        // The whole selection on the one form.
        ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
        for (const textprint::Pagina& p : trabalhos[0].paginas) EXPECT_EQ(p.TextoEm(c.linha, c.coluna), "XX");
        NadaForaDaPagina(trabalhos[0]);
    }
}

// Without a shown return Continuo has nothing to choose by, so it warns and aborts before it
// prints. The Ombrela routine shows the same message but goes on to print. Estado gives state and
// number with "-" for what is missing, so "-/-" means that nothing was written back.
TEST_F(Nevasco, ContinuoWithoutAShownReturnWarnsAndPrintsNothing) {
    Devolucao(7001);
    ItensDeDez(7001, 1);
    EXPECT_THROW(Imprime(ImprimeNotaDevolucaoNevascoContinuo, {7001}), rtl::EAbort);
    ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageBox).size(), 1u);
    const ui::DialogCall m = dialogs.CallsOf(ui::DialogKind::MessageBox)[0];
    EXPECT_EQ(m.text, "Nota Fiscal não encontrada para impressão.");
    EXPECT_EQ(m.caption, ".:: Advertência ::.");
    EXPECT_EQ(m.flags, unsigned(ui::MB_OK | ui::MB_ICONWARNING));
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(7001), "-/-");
}

// Each form is tried at its limit and above it: 20 lines for Ulvena and the plain form, 17 for
// Resqua. On Ulvena 19 products and 122 characters make 20 lines, while one character more starts
// a second piece and makes 21.
TEST_F(Nevasco, TheLineLimitOfEachFormStopsTheWholeRun) {
    struct Caso {
        const char* nome;
        Rotina rotina;
        int produtos;
        int observacao;  // characters of the incoming note's observation
        bool imprime;
        // The row follows from the first item row: Ulvena starts at 22, 19 products end on 40, 41
        // is blank and the observation is on 42. That blank row does not count towards the limit.
        int linhaObservacao, colunaObservacao;
    };
    // Lines are item rows plus observation pieces (122 on the plant forms, 141 on the plain one).
    const std::vector<Caso> casos = {
        {"ulvena 20", ImprimeNotaDevolucaoNevascoUlvena, 19, 122, true, 42, 16},
        {"ulvena 21", ImprimeNotaDevolucaoNevascoUlvena, 19, 123, false, 0, 0},
        {"resqua 17", ImprimeNotaDevolucaoNevascoResqua, 16, 100, true, 38, 16},
        {"resqua 18", ImprimeNotaDevolucaoNevascoResqua, 18, 0, false, 0, 0},
        {"plano 20", ImprimeNotaDevolucaoNevasco, 19, 141, true, 53, 11},
        {"plano 21", ImprimeNotaDevolucaoNevasco, 20, 1, false, 0, 0},
    };
    int id = 7001;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        trabalhos.clear();
        dialogs.ClearCalls();
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Devolucao(id);  // a return that fits, printed first
        ItensDeDez(id, 1);
        // The return under test comes second, so a refusal has to undo the sheet of the one before
        // it.
        Devolucao(id + 1);
        ItensDeDez(id + 1, c.produtos);
        // A length of 0 leaves the note without an observation, so the products alone exceed the
        // limit.
        if (c.observacao) Observacao(id + 1, QString(c.observacao, QLatin1Char('A')));
        if (c.imprime) {
            EXPECT_NO_THROW(Imprime(c.rotina, {id, id + 1}));
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            ASSERT_EQ(trabalhos.size(), 1u);
            ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
            const textprint::Pagina& p = Folha(1);
            EXPECT_EQ(p.Texto(c.linhaObservacao - 1).trimmed(), "");
            EXPECT_TRUE(p.TextoEm(c.linhaObservacao, c.colunaObservacao).startsWith("AAAA"));
            NadaForaDaPagina(trabalhos[0]);
            // No number was set here, so the expected one is the key plus 1000, for example 8002
            // for return 7002.
            EXPECT_EQ(Estado(id + 1), QStringLiteral("I/%1").arg(id + 1 + 1000));
        } else {
            // One return over the limit stops the whole run: no job comes out, the printer
            // component is closed, and even the return that would have fitted stays without state
            // and number.
            EXPECT_THROW(Imprime(c.rotina, {id, id + 1}), rtl::EAbort);
            ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 1u);
            EXPECT_EQ(dialogs.LastMessage()->text, "A nota possui mais itens que o permitido!");
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
            EXPECT_TRUE(trabalhos.empty());
            EXPECT_FALSE(rd.Aberto());
            EXPECT_EQ(Estado(id), "-/-");
            EXPECT_EQ(Estado(id + 1), "-/-");
        }
        // Fresh returns for the next case, because the printed ones now carry a state and a
        // number.
        id += 2;
    }
}

// Covers three things on the Ulvena form: a number longer than six digits is printed whole and not
// cut, a customer abroad gets only the punctuation of the tax id, and a rural property replaces
// the customer's address.
TEST_F(Nevasco, TheNumberTheTaxIdAndTheRuralProperty) {
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE, ENDERECO, BAIRRO, "
        "CIDADE, CEP, UF, INSCRICAO_PRODUTOR) VALUES (21500, 1001, 'ESTRADA DO CAMPO KM 5', NULL, 'PALMEIRA', "
        "'84130000', 'PR', 'PR-778899')");
    // The state EX marks the customers as foreign. It also empties the state and postal code
    // printed from the customer, but not those that come from the property.
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'EX'");
    Devolucao(7001);
    NumeroNota(7001, 1234567);
    ItensDeDez(7001, 1);
    struct Caso {
        QVariant propriedade;
        std::vector<Celula> celulas;
    };
    // With the property set, street, city, postal code, state and registration come from it, while
    // the tax id still follows the customer and stays "../-".
    for (const Caso& c : {Caso{21500.0,
                               {{3, 120, "1234567"},
                                {66, 118, "1234567"},
                                {11, 92, "../-"},
                                {13, 5, "ESTRADA DO CAMPO KM 5"},
                                {13, 81, "0"},
                                {13, 104, "84130000"},
                                {15, 5, "PALMEIRA"},
                                {15, 83, "PR"},
                                {15, 92, "PR-778899"}}},
                          // A customer abroad without property: no tax id, registration, state nor code.
                          Caso{QVariant(),
                               {{11, 92, "../-"}, {13, 5, "RUA DAS FLORES 100"}, {13, 104, ""}, {15, 83, ""},
                                {15, 92, ""}}}}) {
        SCOPED_TRACE(c.propriedade.toString().toStdString());
        // The empty value of the second case also removes the property the first case left on the
        // screen.
        tela.setProperty("ID_PROPRIEDADE_RURAL", c.propriedade);
        trabalhos.clear();
        Imprime(ImprimeNotaDevolucaoNevascoUlvena, {7001});
        ASSERT_EQ(trabalhos.size(), 1u);
        ConfereCelulas(Folha(0), c.celulas);
    }
}

TEST_F(Nevasco, TheWriteBackFollowsTheReturnsOwnStateAndNeverLowersTheSequence) {
    struct Caso {
        QString situacao;
        int sequencia;
        QString estado;
        int depois;
    };
    int id = 7001;
    for (const Caso& c : {Caso{"", 500, "I/123", 500}, Caso{"", 100, "I/123", 123}, Caso{"I", 100, "I/-", 100},
                          Caso{"C", 100, "C/-", 100}}) {
        // The explicit Rotina gives both functions one type, which the initializer list needs.
        for (const Rotina& r : {Rotina(ImprimeNotaDevolucaoNevascoResqua), Rotina(ImprimeNotaDevolucaoNevasco)}) {
            // The sequence is set before each run because the run before may have raised it.
            Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1").arg(c.sequencia));
            trabalhos.clear();
            Devolucao(id, c.situacao);
            NumeroNota(id, 123);
            ItensDeDez(id, 1);
            Imprime(r, {id});
            ASSERT_EQ(trabalhos.size(), 1u);
            EXPECT_EQ(Estado(id), c.estado);
            EXPECT_EQ(Sequencia(), c.depois);
            // The routine must close the transaction of its write-back itself; the test does not
            // commit between printing and this check.
            EXPECT_FALSE(Data_Base().InTransaction());
            Sql("DELETE FROM VELDA.CLAUSULA_IN");
            // Ends whatever the DELETE and the test's own statements left open, so the next pass
            // does not start inside a transaction.
            conexao->commit();
            // Each form needs a return of its own, since the first run would change the state the
            // second is meant to start from.
            ++id;
        }
    }
}

}  // namespace
