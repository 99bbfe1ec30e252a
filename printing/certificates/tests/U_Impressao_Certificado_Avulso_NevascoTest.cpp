// The Nevasco certificate and guide: their edible and other forms, the observation on the first page and
// again on the last, "x" fill rows, continuation breaks and the block of every page.

#include "printing/certificates/tests/DuasFormasTeste.h"

namespace {

using namespace duasformas;

// Twenty (row, column) places that Bloco fills by position, so the order matters as much as the
// numbers. The third is the weight, and the eighteenth and nineteenth are the day and the month.
// The other three tables keep the same order.
const Lugares kCertificadoComestivel = {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37},
                                         {37, 106}, {39, 37}, {39, 106}, {41, 49}, {41, 106}, {43, 36},
                                         {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101},
                                         {50, 115}, {50, 150}}};
// The block starts a row higher than on the edible form, and its spacing is uneven: from row 42 it
// jumps to 45. That rules out deriving one table from the other by a fixed offset.
const Lugares kCertificadoOutros = {{{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37},
                                     {36, 106}, {38, 37}, {38, 106}, {40, 49}, {40, 106}, {42, 36},
                                     {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62}, {49, 101},
                                     {49, 115}, {49, 150}}};
// One row below the edible certificate at the start, but the copies and date rows follow a
// different spacing.
const Lugares kGuiaComestivel = {{{36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122}, {38, 37},
                                  {38, 107}, {40, 37}, {40, 107}, {42, 49}, {42, 107}, {44, 37},
                                  {44, 107}, {46, 49}, {46, 107}, {49, 104}, {51, 64}, {51, 101},
                                  {51, 115}, {51, 150}}};
// Starts on the same row as the edible certificate, yet with the guide's right-hand column, 107
// instead of 106.
const Lugares kGuiaOutros = {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 107},
                              {39, 37}, {39, 107}, {42, 49}, {42, 107}, {44, 36}, {44, 107}, {46, 49},
                              {46, 107}, {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}};

class Nevasco : public DuasFormas {
  protected:
    // Fixes the edible certificate's columns. The form for other products uses 78, 100 and 119 and
    // therefore calls ProdutosNa directly.
    static void ProdutosCertificado(FolhaEsperada& e, int linha, int primeiro, int n) {
        ProdutosNa(e, linha, primeiro, n, 8, 80, 103, 122);
    }
};

// Two full-looking lines with different letters, so a test can tell which of them landed on a
// page.
const QString kObs200 = Rep(120, 'A') + Rep(80, 'B');

// The area runs from row 16 to 33, which is 18 rows. On page one the observation reserves two of
// them, leaving 16 products. The remaining 17 products go on page two, where a single row is left
// for the observation's repeat, so its second line needs a third page.
TEST_F(Nevasco, EdibleCertificateThirtyThreeProductsObservationAgainOnTheLastPage) {
    Configura("ex_impressao_certificado_sanitario_nevasco", "");
    Produtos(33, 1);
    ImprimeDigitando(kCertificado, kObs200, "certificado_nevasco.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 57);
    EXPECT_EQ(t.formato.colunas, 155);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    EXPECT_TRUE(tela->RDprint1->OpcoesPreview.Preview);
    ASSERT_EQ(t.paginas.size(), 3u);
    FolhaEsperada p1;
    ProdutosCertificado(p1, 16, 1, 16);
    p1.Poe({32, 8, Rep(120, 'A')});
    p1.Poe({33, 8, Rep(80, 'B')});
    p1.Poe(Bloco(kCertificadoComestivel, Peso(16), Quantidade(16)));
    p1.Confere(t.paginas[0]);
    FolhaEsperada p2;
    ProdutosCertificado(p2, 16, 17, 17);
    // Only the first line fits after 17 products; the repeat is split between pages rather than
    // moved whole.
    p2.Poe({33, 8, Rep(120, 'A')});
    p2.Poe(Bloco(kCertificadoComestivel, Peso(17), Quantidade(17)));
    p2.Confere(t.paginas[1]);
    FolhaEsperada p3;
    // Even without products the fill comes first, down to row 31, so the observation's line stays
    // at the foot of the area. It starts on 32, the row where a two-line observation begins.
    Preenchimento(p3, 16, 31, 8);
    p3.Poe({32, 8, Rep(80, 'B')});
    p3.Poe(Bloco(kCertificadoComestivel, "0,000", "0,00"));
    p3.Confere(t.paginas[2]);
    // The running total is back at zero after the last block, so a second print starts clean.
    EXPECT_DOUBLE_EQ(tela->Total_Peso, 0);
}

// Here R is the area's 18 rows and K the observation's two. Sixteen products close the page
// exactly, and the observation must not be repeated on a second one.
TEST_F(Nevasco, ExactlyRMinusKProductsOnePageWithoutFill) {
    Configura("ex_impressao_certificado_sanitario_nevasco", "");
    Produtos(16, 1);
    ImprimeDigitando(kCertificado, kObs200);
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 1u);
    FolhaEsperada p;
    ProdutosCertificado(p, 16, 1, 16);
    p.Poe({32, 8, Rep(120, 'A')});
    p.Poe({33, 8, Rep(80, 'B')});
    p.Poe(Bloco(kCertificadoComestivel, Peso(16), Quantidade(16)));
    p.Confere(t.paginas[0]);
}

// k from the observation's length, seen as the fill rows above it on a one-product page (rows 17 to L,
// L = 33 - k) and the lines below.
TEST_F(Nevasco, ObservationLinesByLength) {
    Configura("ex_impressao_certificado_sanitario_nevasco", "");
    Produtos(1, 1);
    // k is the number of observation rows expected and linhas their exact text; the two are kept
    // apart so that a wrong count and a wrong split show separately.
    struct Caso {
        const char* nome;
        QString memo;
        int k;
        QStringList linhas;
    };
    // The break case: "AB", a break, "CD", 115 letters and "F" are 121 characters, and 122 with
    // the break as two blanks, so 120 go on the first line and "EF" on the second. In the last
    // case the cut falls between the two blanks; both are dropped, leaving 119 letters and "B".
    const Caso casos[] = {
        {"empty", QString(), 0, {}},
        {"1", "A", 1, {"A"}},
        {"120", Rep(120, 'A'), 1, {Rep(120, 'A')}},
        {"121", Rep(120, 'A') + "B", 2, {Rep(120, 'A'), "B"}},
        {"960", Rep(960, 'C'), 8, QStringList(8, Rep(120, 'C'))},
        {"a line break counts two and prints as blanks", "AB\nCD" + Rep(115, 'E') + "F", 2,
         {"AB  CD" + Rep(114, 'E'), "EF"}},
        {"blanks at the ends of a piece drop, not carried on", Rep(119, 'A') + "  B", 2, {Rep(119, 'A'), "B"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImprimeDigitando(kCertificado, c.memo);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        FolhaEsperada p;
        ProdutosCertificado(p, 16, 1, 1);
        // L is the last fill row. With k = 0 it is 33 and the fill takes the rest of the area;
        // with k = 8 it is 25 and the text starts on 26.
        const int L = 33 - c.k;
        Preenchimento(p, 17, L, 8);
        for (int i = 0; i < c.linhas.size(); ++i) p.Poe({L + 1 + i, 8, c.linhas[i]});
        p.Poe(Bloco(kCertificadoComestivel, Peso(1), Quantidade(1)));
        p.Confere(t.paginas[0]);
    }
}

// Beyond the form's eight lines: the page keeps them and the rest goes on after continuation breaks.
TEST_F(Nevasco, LongObservationPrintsEveryCharacterAndEnds) {
    Configura("ex_impressao_certificado_sanitario_nevasco", "");
    Produtos(1, 1);
    QString memo;
    // A running alphabet makes a lost or repeated piece visible, since 120 is not a multiple of 26
    // and neighbouring lines start with different letters. The capitals also keep the memo apart
    // from the small "x" of the fill.
    for (int i = 0; i < 2000; ++i) memo += QChar('a' + i % 26).toUpper();
    ImprimeDigitando(kCertificado, memo);
    const textprint::Trabalho& t = Trabalho();
    // 2000 characters are 17 lines of up to 120. With eight lines a page that makes 8, 8 and 1, so
    // the second page continues at character 960 and the third holds the last 80 from 1920.
    ASSERT_EQ(t.paginas.size(), 3u);
    // k = 8: fill rows 17 to 25 on the first page, 16 to 25 on the next, the lines from row 26.
    EXPECT_EQ(t.paginas[0].TextoEm(25, 8), Rep(120, 'x'));
    EXPECT_EQ(t.paginas[0].TextoEm(26, 8), memo.left(120));
    EXPECT_EQ(t.paginas[1].TextoEm(16, 8), Rep(120, 'x'));
    EXPECT_EQ(t.paginas[1].TextoEm(26, 8), memo.mid(960, 120));
    EXPECT_EQ(t.paginas[2].TextoEm(26, 8), memo.mid(1920));
    // Puts the printed pieces together again and compares them with the memo, so a character lost
    // at a page break would show even though the checks above look at single lines.
    EXPECT_EQ(TextoImpresso(t, 8, 16, 33), memo);
    // The last page has no product of its own, so its weight is zero.
    EXPECT_EQ(Chamada(t.paginas[2], 35, 80), Dir("0,000", 15));
}

// Only 1 selects the edible form; a null flag is treated as 0 and gives the other one.
TEST_F(Nevasco, FormByTheEdibleFlag) {
    Configura("ex_impressao_certificado_sanitario_nevasco", "");
    struct Caso {
        const char* nome;
        const char* comestivel;
        bool formaComestivel;
    };
    for (const Caso& c : {Caso{"1", "1", true}, Caso{"0", "0", false}, Caso{"null", "NULL", false}}) {
        SCOPED_TRACE(c.nome);
        Produtos(2, 1);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET COMESTIVEL = %1").arg(QString::fromLatin1(c.comestivel)));
        conexao->commit();
        ImprimeDigitando(kCertificado);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        FolhaEsperada p;
        if (c.formaComestivel) {
            ProdutosCertificado(p, 16, 1, 2);
            Preenchimento(p, 18, 33, 8);
            p.Poe(Bloco(kCertificadoComestivel, Peso(2), Quantidade(2)));
        } else {
            // This form begins lower, on row 19, and ends on 32, so its area has 14 rows against
            // 18 on the edible form.
            ProdutosNa(p, 19, 1, 2, 8, 78, 100, 119);
            Preenchimento(p, 21, 32, 8);
            p.Poe(Bloco(kCertificadoOutros, Peso(2), Quantidade(2)));
        }
        p.Confere(t.paginas[0]);
    }
}

// The third argument leaves the products unregistered. They exist as items, but the check doesn't
// find them, so neither document opens the printer.
TEST_F(Nevasco, NoRegisteredProductNothingPrinted) {
    Configura("ex_impressao_certificado_sanitario_nevasco", "ex_impressao_guia_transito_nevasco");
    Produtos(3, 1, false);
    for (int documento : {kCertificado, kGuia}) {
        // Forgets the first round's message, otherwise the second round would find two texts.
        dialogs.ClearCalls();
        ImprimeDigitando(documento);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Não há produtos para imprimir!"});
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_TRUE(trabalhos.empty());
        EXPECT_FALSE(tela->RDprint1->Aberto());
    }
}

// Each case changes one typed value and states the one block cell it should affect. The page is
// then compared whole, so a side effect on another cell fails too.
TEST_F(Nevasco, BlockItemsAsTyped) {
    Configura("ex_impressao_certificado_sanitario_nevasco", "ex_impressao_guia_transito_nevasco");
    Produtos(1, 1);
    struct Caso {
        const char* nome;
        int documento;
        Tipos tipos;
        Valores valores;
    };
    // Starts from series "1" and degree "0" and applies the case's single change. The lambda below
    // does the same for the expected block, starting from its default values.
    auto tipos = [](auto muda) {
        Tipos t;
        t.serie = QStringLiteral("1");
        t.grau1 = QStringLiteral("0");
        muda(t);
        return t;
    };
    auto valores = [](auto muda) {
        Valores v;
        muda(v);
        return v;
    };
    // The guide replaces the series only when it is exactly "1"; "01" goes through as typed. A
    // field of blanks counts as empty for the S.I.F., and without a transport the plate takes its
    // place, prefixed with "ROD: ".
    const Caso casos[] = {
        {"the guide prints 3 for 1", kGuia, tipos([](Tipos&) {}), valores([](Valores& v) { v.serie = "3"; })},
        {"the guide prints 01 as typed", kGuia, tipos([](Tipos& t) { t.serie = "01"; }),
         valores([](Valores& v) { v.serie = "01"; })},
        {"the certificate prints 1", kCertificado, tipos([](Tipos&) {}), valores([](Valores&) {})},
        {"degrees typed", kCertificado, tipos([](Tipos& t) { t.grau1 = "5"; }),
         valores([](Valores& v) { v.graus = "5 GRAUS"; })},
        {"a blank S.I.F. prints the report's", kCertificado, tipos([](Tipos& t) { t.sif = "   "; }),
         valores([](Valores& v) { v.sif = "SIF - 1234"; })},
        {"no transport: the plate", kCertificado,
         tipos([](Tipos& t) {
             t.meio.clear();
             t.placa = "ABC1234";
         }),
         valores([](Valores& v) { v.transporte = "ROD: ABC1234"; })},
        {"seal time 00:00 prints nothing", kCertificado, tipos([](Tipos& t) { t.hora = QTime(0, 0); }),
         valores([](Valores& v) { v.hora.clear(); })},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImprimeDigitando(c.documento, c.tipos);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        FolhaEsperada p;
        // The documents differ in their first row and in their place table: the guide's area is 17
        // to 34, the certificate's 16 to 33.
        if (c.documento == kGuia) {
            ProdutosNa(p, 17, 1, 1, 8, 80, 103, 122);
            Preenchimento(p, 18, 34, 8);
            p.Poe(Bloco(kGuiaComestivel, Peso(1), Quantidade(1), c.valores));
        } else {
            ProdutosCertificado(p, 16, 1, 1);
            Preenchimento(p, 17, 33, 8);
            p.Poe(Bloco(kCertificadoComestivel, Peso(1), Quantidade(1), c.valores));
        }
        p.Confere(t.paginas[0]);
    }
}

TEST_F(Nevasco, MarchPrintsWithoutItsAccent) {
    Configura("ex_impressao_certificado_sanitario_nevasco", "");
    // Replaces the clock before printing; with no issue date typed, the block takes its date from
    // here.
    RelogioLocal = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 0)); };
    Produtos(1, 1);
    ImprimeDigitando(kCertificado);
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 1u);
    // The call still carries the accented month. The accent is lost only when the text is
    // converted for paper, which the loop below checks.
    EXPECT_EQ(Chamada(t.paginas[0], 50, 115), "Março");
    EXPECT_EQ(Chamada(t.paginas[0], 50, 101), "05");
    // Stays false if no printed piece starts at row 50, column 115, so a missing month fails as
    // well as an accented one.
    bool papel = false;
    for (const textprint::Trecho& tr : t.paginas[0].Impressos())
        if (tr.linha == 50 && tr.coluna == 115) papel = textprint::Translitera(tr.texto) == "Marco";
    EXPECT_TRUE(papel);
}

TEST_F(Nevasco, GuideFormsAndTheirPages) {
    Configura("", "ex_impressao_guia_transito_nevasco");
    // Edible: 18 rows from 17; other products: 17 rows from 17, the block a row higher.
    struct Caso {
        // N is the number of product rows on a page, so N + 1 products always leave exactly one
        // for page two.
        int comestivel, N;
        const Lugares* lugares;
    };
    for (const Caso& c : {Caso{1, 18, &kGuiaComestivel}, Caso{0, 17, &kGuiaOutros}}) {
        SCOPED_TRACE(c.comestivel);
        Produtos(c.N + 1, c.comestivel);
        Tipos d;
        d.serie = "1";
        d.grau1 = "0";
        ImprimeDigitando(kGuia, d);
        const textprint::Trabalho& t = Trabalho();
        EXPECT_EQ(t.formato.linhas, 57);
        EXPECT_EQ(t.formato.colunas, 155);
        ASSERT_EQ(t.paginas.size(), 2u);
        Valores v;
        // The typed series "1" prints as "3" on a guide, on both of its pages.
        v.serie = "3";
        FolhaEsperada p1;
        ProdutosNa(p1, 17, 1, c.N, 8, 80, 103, 122);
        p1.Poe(Bloco(*c.lugares, Peso(c.N), Quantidade(c.N), v));
        p1.Confere(t.paginas[0]);
        FolhaEsperada p2;
        ProdutosNa(p2, 17, c.N + 1, 1, 8, 80, 103, 122);
        // The area's last row is 17 + N - 1: 34 for the edible form and 33 for the other.
        Preenchimento(p2, 18, 17 + c.N - 1, 8);
        p2.Poe(Bloco(*c.lugares, Peso(1), Quantidade(1), v));
        p2.Confere(t.paginas[1]);
    }
}

// The product check of each member, with its statement's tag.
TEST_F(Nevasco, ProductCheckTagOfEachMember) {
    // A case fills one of the two names and leaves the other empty; documento has to match the one
    // that is filled.
    struct Caso {
        const char* certificado;
        const char* guia;
        int documento;
        const char* primeiraLinha;
    };
    // The expected text is the statement's whole first line, down to the trailing blank. Some
    // members carry a numbered tag in it and others none, although the condition they check is the
    // same.
    const Caso casos[] = {
        {"ex_impressao_certificado_sanitario_nevasco", "", kCertificado,
         "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
        {"", "ex_impressao_guia_transito_nevasco", kGuia, "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
        {"ex_ImpressaoCertificadoSanitarioNevascoTorbel", "", kCertificado,
         "SELECT /*PRG#8276*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
        {"", "ex_ImpressaoGuiaTransitoNevascoTorbel", kGuia,
         "SELECT /*PRG#8275*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
        {"ex_impressao_certificado_sanitario_sanvite", "", kCertificado,
         "SELECT /*PRG#8156*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
        {"", "ex_impressao_guia_transito_ostrel", kGuia, "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
        {"", "ex_impressao_guia_transito_torbel", kGuia, "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
    };
    Produtos(1, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.certificado) + c.guia);
        Configura(c.certificado, c.guia);
        QStringList consultas;
        // Collects the statements sent during the print and keeps those with the check's column,
        // so the report's own queries don't disturb the count.
        const int escuta = conexao->addStatementListener([&consultas](const QString& sql) {
            if (sql.contains(QLatin1String("NVL(PROD.COMESTIVEL,0) COMESTIVEL"))) consultas << sql;
        });
        ImprimeDigitando(c.documento);
        // The listener holds a reference to this round's list, so it must be removed before the
        // list goes out of scope.
        conexao->removeStatementListener(escuta);
        // The check runs once per print; the assertion also protects the access to the first
        // element below.
        ASSERT_EQ(consultas.size(), 1);
        EXPECT_EQ(consultas[0].split(QLatin1Char('\n')).first().toStdString(), c.primeiraLinha);
        EXPECT_TRUE(consultas[0].contains(QLatin1String("NOTA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA")));
        // A page is printed as well, so the check found the registered product for this member.
        EXPECT_EQ(Trabalho().paginas.size(), 1u);
    }
}

}  // namespace
