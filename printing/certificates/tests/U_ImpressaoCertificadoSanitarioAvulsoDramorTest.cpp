// Dramor's stand-alone certificate and guide printed from the host's stand-alone certificate screen.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// Each test seeds products with Digitados, opens and fills the form with AbreAvulsa, prints with
// ImprimeAvulsa and compares the captured pages with a Folha built cell by cell. The order
// matters: the rows must be committed before the form opens, and avulsa must exist before
// ImprimeAvulsa clicks on it.
class DramorAvulso : public Pedidos {
  protected:
    // n typed products of 10,5 kg and one box ("PRODUTO 01"..), described by their invoicing description.
    void Digitados(int n) {
        // Product i gets key 500 + i and a two-digit name, so i = 3 gives 503 and "PRODUTO 03".
        // DESCRICAO is a bare 'X', which would show up at once if the layout printed the wrong
        // description.
        for (int i = 1; i <= n; ++i) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                               "DESCRICAO_FATURAMENTO) VALUES (%1, %1, 'X', 'PRODUTO %2')")
                    .arg(500 + i)
                    .arg(i, 2, 10, QLatin1Char('0')));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.TEMP_CERTIFICADO_AVULSA (ID_TEMP_CERTIFICADO_AVULSA, "
                               "SEQUENCIAL_PRODUTO, PESO, VOLUME, NATUREZA) VALUES (%1, %2, 10.5, 1, 'CAIXA')")
                    .arg(i)
                    .arg(500 + i));
        }
        conexao->commit();
    }
    TF_CertificadoInspecaoAvulsa& AbreAvulsa(const QString& memo) {
        // Both routine names are configured together, so a test can print either document from the
        // same form.
        Configura("ex_impressao_certificado_sanitario_avulso_dramor", "ex_impressao_guia_transito_avulso_dramor");
        avulsa = std::make_unique<TF_CertificadoInspecaoAvulsa>(nullptr, &Data_Base());
        variavelAvulsa = avulsa.get();
        // The export hook looks the routine up by name and hands it the address of variavelAvulsa,
        // not the form itself. That variable therefore has to point at the live form before
        // anything is printed.
        avulsa->ExecutaExportacao = [this](const QString& nome) { RotinasAvulsas().at(nome)(&variavelAvulsa); };
        avulsa->ShowForm();
        TF_CertificadoInspecaoAvulsa& f = *avulsa;
        ui::testing::UserType(*f.Edit8, "5001");
        ui::testing::UserType(*f.Edit9, "1");
        ui::testing::UserType(*f.Edit10, "-12");
        ui::testing::UserType(*f.Edit11, "GRAUS");
        ui::testing::UserType(*f.Edit12, "CHAPECO - SC");
        ui::testing::UserType(*f.Edit13, "FRIGORIFICO DRAMOR");
        ui::testing::UserType(*f.Edit2, "MERCADO BOM");
        ui::testing::UserType(*f.Edit14, "S.I.F. 4321");
        ui::testing::UserType(*f.Edit15, "DRAMOR EMBARQUES");
        ui::testing::UserType(*f.Edit3, "RODOVIARIO");
        ui::testing::UserType(*f.Edit4, "CURITIBA - PR");
        ui::testing::UserType(*f.Edit5, "07:30");
        ui::testing::UserType(*f.Edit6, "L-55");
        ui::testing::UserType(*f.Edit7, "3");
        // The memo is set whole, with its outer spaces, because one test depends on the layout
        // trimming them.
        f.Memo1->SetText(memo);
        return f;
    }
    // documento is the index in the radio group: 1 prints the certificate and 0 the guide.
    // Clearing trabalhos first makes the count of one refer to this click alone. A failed ASSERT
    // leaves this helper but not the calling test, which goes on to Paginas().
    void ImprimeAvulsa(int documento) {
        ui::testing::UserChooseItem(*avulsa->rgTipoDocumento, documento);
        trabalhos.clear();
        ui::testing::UserClick(*avulsa->B_Imprime);
        ASSERT_EQ(trabalhos.size(), 1u);
    }
    // The reference points into trabalhos, so it must not be kept across another ImprimeAvulsa,
    // which clears that list.
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }

    // Expects n products from row linha on, numbered from primeiro. The columns cd, cp, cq and cn
    // take description, weight, volume and nature; largq is the width of the volume, 10 on the
    // certificate and 9 on the guide.
    static void Itens(Folha& e, int linha, int primeiro, int n, int cd, int cp, int cq, int largq, int cn) {
        for (int i = 0; i < n; ++i) {
            e.Poe(linha + i, cd, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
            e.Poe(linha + i, cp, Dir("10,500", 15));
            e.Poe(linha + i, cq, Dir("1,00", largq));
            e.Poe(linha + i, cn, "CAIXA");
        }
    }
    // The fixed cells around the certificate's item band, repeated on each page. peso and volume
    // are that page's own totals, not the document's. destinoAoPe adds the destination to the date
    // row, as expected on a page that continues.
    static void BlocoCertificado(Folha& e, const QString& peso, const QString& volume, bool destinoAoPe = false) {
        e.Poe(24, 22, "5001").Poe(24, 52, "1").Poe(24, 76, Dir(peso, 15)).Poe(24, 97, Dir(volume, 10));
        e.Poe(24, 116, "-12 GRAUS").Poe(26, 86, "FRIGORIFICO DRAMOR").Poe(27, 86, "MERCADO BOM");
        e.Poe(28, 86, "DRAMOR EMBARQUES").Poe(28, 36, "S.I.F. 4321").Poe(29, 29, "RODOVIARIO");
        e.Poe(29, 86, "CURITIBA - PR").Poe(30, 30, "07:30").Poe(30, 86, "L-55 / S.I.F. 4321").Poe(31, 61, "3");
        if (destinoAoPe) e.Poe(34, 84, "CURITIBA - PR");
        e.Poe(34, 76, "10", '.').Poe(34, 86, "Abril", '.').Poe(34, 126, "26", '.');
    }
    // The guide's counterpart, with its own positions: the volume total is 9 wide instead of 10,
    // the year has four digits, and the place of origin appears twice, in row 29 and beside the
    // date.
    static void BlocoGuia(Folha& e, const QString& peso, const QString& volume, bool cidade = true) {
        e.Poe(27, 18, "5001").Poe(27, 58, "1").Poe(27, 76, Dir(peso, 15)).Poe(27, 96, Dir(volume, 9));
        e.Poe(27, 122, "-12 GRAUS").Poe(29, 28, "CHAPECO - SC").Poe(29, 84, "FRIGORIFICO DRAMOR");
        e.Poe(31, 28, "CARIMBO OFICIAL").Poe(31, 84, "MERCADO BOM").Poe(32, 35, "S.I.F. 4321");
        e.Poe(32, 86, "DRAMOR EMBARQUES").Poe(34, 33, "RODOVIARIO").Poe(34, 84, "CURITIBA - PR");
        e.Poe(35, 35, "07:30").Poe(35, 84, "L-55 / S.I.F. 4321").Poe(37, 74, "3");
        if (cidade) e.Poe(39, 72, "CHAPECO - SC");
        e.Poe(39, 98, "10", '.').Poe(39, 110, "Abril", '.').Poe(39, 128, "2026", '.');
    }
    // 126 is the full width of a band line. A smaller n gives the filling behind a text: after the
    // 18 characters of "MANTER REFRIGERADO" come 126 - 18 = 108 X's.
    static QString X(int n = 126) { return QString(n, QLatin1Char('X')); }
};

// With no products and no memo a page still comes out: zero totals, no asterisk row, and all
// twelve band rows, 11 to 22, crossed out.
TEST_F(DramorAvulso, CertificateWithoutItemsFillsTheBandWithXLinesFromRow11) {
    AbreAvulsa(QString());
    Png(*avulsa, "TF_CertificadoInspecaoAvulsa.png");
    ImprimeAvulsa(1);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha e;
    for (int l = 11; l <= 22; ++l) e.Poe(l, 9, X());
    BlocoCertificado(e, "0,000", "0,00");
    e.Confere(Paginas()[0]);
}

// Two items take rows 11 and 12, so the asterisks fall on 13, the observation on 14 and the X
// lines on 15 to 22. The totals are 2 x 10,5 = 21,000 and 2,00.
TEST_F(DramorAvulso, CertificateItemsAsteriskRowObservationAndXLines) {
    Digitados(2);
    AbreAvulsa(QStringLiteral("  MANTER REFRIGERADO  "));
    ImprimeAvulsa(1);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha e;
    Itens(e, 11, 1, 2, 9, 76, 97, 10, 110);
    e.Poe(13, 9, QString(73, QLatin1Char('*')), '.');
    // The memo was given with two spaces on either side; they are gone here, and the X's start
    // right after the last letter.
    e.Poe(14, 9, "MANTER REFRIGERADO" + X(126 - 18));
    for (int l = 15; l <= 22; ++l) e.Poe(l, 9, X());
    BlocoCertificado(e, "21,000", "2,00");
    e.Confere(Paginas()[0]);
}

// Twelve items use up rows 11 to 22 exactly, leaving no row for the asterisks or the observation.
// The memo alone forces the second page, which opens with it in row 11 and has no asterisk row.
TEST_F(DramorAvulso, TwelveCertificateItemsContinueAndStartPageTwoWithTheObservation) {
    Digitados(12);
    AbreAvulsa(QStringLiteral("MANTER REFRIGERADO"));
    ImprimeAvulsa(1);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 11, 1, 12, 9, 76, 97, 10, 110);
    BlocoCertificado(p1, "126,000", "12,00", true);
    p1.Poe(22, 124, "CONTINUA...");
    // The destination the break adds runs into the month, as the form has it.
    p1.Confere(Paginas()[0], true);
    Folha p2;
    p2.Poe(11, 9, "MANTER REFRIGERADO" + X(126 - 18));
    for (int l = 12; l <= 22; ++l) p2.Poe(l, 9, X());
    // Totals start again on each page, so a page holding no item shows zeros although page one had
    // 126,000.
    BlocoCertificado(p2, "0,000", "0,00");
    p2.Confere(Paginas()[1]);
}

// The guide's band starts at row 12. "OBS:" counts towards the 126 characters, so 15 letters and
// spaces of memo plus the 4 of the prefix leave 107 X's.
TEST_F(DramorAvulso, GuidePrefixesTheObservationAndFillsDownToRow25) {
    Digitados(2);
    AbreAvulsa(QStringLiteral("CARNE RESFRIADA"));
    ImprimeAvulsa(0);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha e;
    Itens(e, 12, 1, 2, 5, 76, 96, 9, 115);
    e.Poe(14, 5, QString(74, QLatin1Char('*')), '.');
    e.Poe(15, 5, "OBS:CARNE RESFRIADA" + X(126 - 19));
    for (int l = 16; l <= 25; ++l) e.Poe(l, 5, X());
    BlocoGuia(e, "21,000", "2,00");
    e.Confere(Paginas()[0]);
}

// Items may use rows 12 to 26, one row beyond the last X line, so 15 fit and the sixteenth moves
// on. Page one totals 15 x 10,5 = 157,500 and page two 10,500. An empty memo leaves row 14 as
// plain X's, without "OBS:".
TEST_F(DramorAvulso, GuideWithoutObservationHasNoPrefixAndBreaksPagesWithoutContinua) {
    Digitados(16);
    AbreAvulsa(QString());
    ImprimeAvulsa(0);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 12, 1, 15, 5, 76, 96, 9, 115);
    BlocoGuia(p1, "157,500", "15,00");
    p1.Confere(Paginas()[0]);
    Folha p2;
    Itens(p2, 12, 16, 1, 5, 76, 96, 9, 115);
    p2.Poe(13, 5, QString(74, QLatin1Char('*')), '.');
    for (int l = 14; l <= 25; ++l) p2.Poe(l, 5, X());
    BlocoGuia(p2, "10,500", "1,00");
    p2.Confere(Paginas()[1]);
}

TEST_F(DramorAvulso, TheItemDescriptionIsTheCompositionsElseTheCertificatesElseTheInvoicings) {
    Digitados(3);
    Sql("INSERT INTO VELDA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO) VALUES (501, 'COMPOSTO')");
    // Product 501 gets this description as well as its composition, and 502 this one as well as
    // the invoicing one, so each step of the precedence is tried against a lower one that is also
    // filled. 503 keeps the last resort.
    Sql("UPDATE VELDA_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = 'CERTIFICADO' WHERE SEQUENCIAL_PRODUTO IN (501, 502)");
    conexao->commit();
    AbreAvulsa(QString());
    ImprimeAvulsa(1);
    QStringList descricoes;
    // Column 9 also carries the asterisks and the X lines; with three items in rows 11 to 13,
    // those start at row 14 and the row limit keeps them out.
    for (const textprint::Pagina::Chamada& c : Paginas()[0].chamadas)
        if (c.coluna == 9 && c.linha <= 13) descricoes << c.texto;
    EXPECT_EQ(descricoes, QStringList({"COMPOSTO", "CERTIFICADO", "PRODUTO 03"}));
}

}  // namespace
}  // namespace pedido
