// The full-page order-based guides and certificates (Nevasco, Nevasco Ombrela, Nevasco Torbel and
// Ostrel guides, Sanvite and Orlisa certificates) printed from the host's certificate screen: the edible
// or inedible copy, the product area with its strike-out rows, the observation at its foot, the closing
// block of every page with that page's totals and the lots written back after the last block.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// Links the configured export name to the routine that prints it. Prepara hands the screen a
// callback that looks names up here, and the empty-report test walks the whole map, so a layout
// added here is covered by that test at once. An unknown name makes at() throw.
const std::map<QString, Rotina>& Proprias() {
    static const std::map<QString, Rotina> r = {
        {"ex_impressao_guia_transito_nevasco", ImprimeGuiaTransitoPedidoNevasco},
        {"ex_impressao_guia_transito_nevasco_ombrela", ImprimeGuiaTransitoPedidoNevascoOmbrela},
        {"ex_ImpressaoGuiaTransitoNevascoTorbel", ImprimeGuiaTransitoPedidoNevascoTorbel},
        {"ex_impressao_guia_transito_ostrel", ImprimeGuiaTransitoPedidoOstrel},
        {"ex_impressao_certificado_sanitario_sanvite", ImprimeCertificadoSanitarioPedidoSanvite},
        {"ex_impressao_certificado_sanitario_orlisa", ImprimeCertificadoSanitarioPedidoOrlisa},
    };
    return r;
}

// A place on the page as printed row and column; the tables below are made of these.
struct P {
    int linha, coluna;
};
// The closing block's places as the layout tables give them (printed columns): notes, series, weight,
// quantity, temperature, embarkation, sender, brand, consignee, origin, shipper, vehicle, destination,
// seal time, seal number, copies, city, day, month, year.
struct Lugares {
    // The tables fill this struct by position, so the order of the members is part of their
    // meaning: moving or inserting one shifts the places after it in each table without a compile
    // error.
    P notas, serie, peso, qtde, graus, embarque, remetente, marca, consig, origem, embarcador, veiculo,
        destino, hora, lacre, vias, cidade, dia, mes, ano;
};
// Columns shifted by the layout's offset.
Lugares Desloca(Lugares l, int d) {
    // The table arrives by value, so the caller's copy keeps its columns. Rows are never touched.
    // A member added to Lugares has to be added to this list as well, or it stays unshifted on the
    // layouts that use an offset.
    for (P* p : {&l.notas, &l.serie,  &l.peso,   &l.qtde,       &l.graus,   &l.embarque, &l.remetente,
                 &l.marca, &l.consig, &l.origem, &l.embarcador, &l.veiculo, &l.destino,  &l.hora,
                 &l.lacre, &l.vias,   &l.cidade, &l.dia,        &l.mes,     &l.ano})
        p->coluna += d;
    return l;
}

// The block starts at row 36, one blank row below a product area that ends at row 34.
const Lugares kNevascoComestivel = {{36, 30},  {36, 60},  {36, 80},  {36, 103}, {36, 122},
                                    {38, 37},  {38, 107}, {40, 37},  {40, 107}, {42, 49},
                                    {42, 107}, {44, 37},  {44, 107}, {47, 49},  {47, 107},
                                    {49, 104}, {51, 64},  {51, 101}, {51, 115}, {51, 150}};
// This copy's area ends a row earlier, at 33, and the block starts at 35. Most rows move up by
// one, but origin and shipper stay on row 42, so the table can't be derived from the edible one by
// a fixed shift.
const Lugares kNevascoNaoComestivel = {{35, 30},  {35, 60},  {35, 80},  {35, 103}, {35, 122},
                                       {37, 37},  {37, 107}, {39, 37},  {39, 107}, {42, 49},
                                       {42, 107}, {44, 36},  {44, 107}, {46, 49},  {46, 107},
                                       {48, 104}, {50, 64},  {50, 101}, {50, 115}, {50, 150}};
// The two copies differ in the vehicle's column alone, 34 on the edible and 37 on the inedible
// one, hence the parameter instead of two tables.
Lugares Ombrela(int veiculo) {
    return {{29, 30},  {29, 60},  {29, 85}, {29, 106}, {29, 132},     {33, 37},  {33, 107},
            {35, 37},  {35, 107}, {37, 40}, {37, 107}, {39, veiculo}, {39, 107}, {41, 49},
            {41, 107}, {43, 85},  {47, 64}, {47, 101}, {47, 117},     {47, 150}};
}
// One table serves both copies of this guide; what differs between them is the year's column,
// which a case sets through Valores::colunaAno.
const Lugares kTorbel = {{35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 106},
                         {39, 37},  {39, 106}, {41, 49}, {41, 106}, {43, 36},  {43, 106}, {45, 49},
                         {45, 106}, {47, 99},  {50, 64}, {50, 101}, {50, 115}, {50, 150}};
// Written with the form's columns and moved 7 to the left: the notes at 25 print at 18, the weight
// at 75 prints at 68, the same column as the weights in the product rows.
const Lugares kOstrel = Desloca(
    {{33, 25}, {33, 48}, {33, 75}, {33, 93}, {33, 122}, {36, 29}, {36, 90}, {38, 29}, {38, 90}, {40, 39},
     {40, 90}, {42, 32}, {42, 90}, {44, 49}, {44, 90},  {46, 88}, {49, 40}, {49, 80}, {49, 90}, {49, 130}},
    -7);
// Moved 4 to the right, so the weight at 80 prints at 84 and the quantity at 103 prints at 107,
// under the columns of the product rows.
const Lugares kSanviteComestivel =
    Desloca({{35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 106},
             {39, 37},  {39, 106}, {41, 49}, {41, 106}, {43, 36},  {43, 106}, {45, 49},
             {45, 106}, {47, 99},  {49, 53}, {49, 92},  {49, 108}, {49, 142}},
            4);
// The same offset on different columns: weight 78 becomes 82 and quantity 100 becomes 104, which
// is why this copy's product rows need their own Colunas too.
const Lugares kSanviteNaoComestivel =
    Desloca({{34, 30},  {34, 60},  {34, 78}, {34, 100}, {34, 120}, {36, 37},  {36, 106},
             {38, 37},  {38, 106}, {40, 49}, {40, 106}, {42, 36},  {42, 106}, {45, 49},
             {45, 106}, {47, 95},  {49, 62}, {49, 101}, {49, 115}, {49, 150}},
            4);
// Vehicle and seal time share row 44, at columns 36 and 49. A single plate, "ROD: ABC1D23", is 12
// characters long and ends at column 47; the text with two plates would run over the time.
const Lugares kOrlisaComestivel = {{37, 30},  {37, 60},  {37, 80}, {37, 103}, {37, 122}, {40, 37},  {40, 106},
                                   {41, 37},  {41, 110}, {43, 49}, {43, 110}, {44, 36},  {44, 106}, {44, 49},
                                   {45, 106}, {47, 88},  {53, 64}, {53, 101}, {53, 115}, {53, 150}};
// The temperature stands on row 39 instead of on the first row of the block, at column 120 behind
// the sender at 106. A sender of 23 characters reaches column 128, so the two overlap and the page
// can only be compared with overlapping allowed.
const Lugares kOrlisaNaoComestivel = {{36, 30},  {36, 60},  {36, 78},  {36, 100}, {39, 120},
                                      {39, 37},  {39, 106}, {41, 37},  {41, 106}, {43, 49},
                                      {43, 106}, {45, 36},  {45, 106}, {45, 49},  {47, 110},
                                      {50, 88},  {53, 52},  {53, 86},  {53, 105}, {53, 140}};

// The first order's vehicle with both plates, as most layouts print it; kPlaca is the same vehicle
// for the layouts that print the first plate alone.
const QString kPlacas = "ROD: ABC1D23/XYZ9K87";
const QString kPlaca = "ROD: ABC1D23";

// What a block prints of the fixture's first order where a case changes it.
struct Valores {
    // The defaults suit the layouts that print today's day, "10", and both plates. Layouts that
    // take the issue date override the day with "08".
    QString remetente = "FRIGORIFICO NEVASCO", embarcador = "FRIGORIFICO NEVASCO", veiculo = kPlacas,
            dia = "10", ano = "2026";
    int colunaAno = 0;  // 0: the place's
};

// Adds the twenty cells of one closing block to the expected page. The weight and quantity are the
// totals of that page, not of the order, so a test with several pages calls this once for each
// page with different totals.
void Bloco(Folha& e, const Lugares& l, const QString& peso, const QString& qtde, const Valores& v) {
    auto poe = [&e](P p, const QString& t) { e.Poe(p.linha, p.coluna, t); };
    poe(l.notas, "5001");
    poe(l.serie, "1");
    poe(l.peso, Dir(peso, 15));
    poe(l.qtde, Dir(qtde, 10));
    poe(l.graus, "-12 GRAUS");
    poe(l.embarque, "CHAPECO - SC");
    poe(l.remetente, v.remetente);
    poe(l.marca, "NEVASCO");
    poe(l.consig, "MERCADO BOM");
    poe(l.origem, "ABATEDOURO NEVASCO");
    poe(l.embarcador, v.embarcador);
    poe(l.veiculo, v.veiculo);
    poe(l.destino, "CURITIBA - PR");
    poe(l.hora, "07:30:00");
    poe(l.lacre, "L-55");
    poe(l.vias, "03");
    // The city is right-aligned in 30 columns: from column 64 it ends at 93, clear of the day at
    // 101.
    poe(l.cidade, Dir("CHAPECO - SC", 30));
    poe(l.dia, v.dia);
    poe(l.mes, "Abril");
    // Only the year can leave its place: a non-zero colunaAno, for example 148 in place of 150,
    // replaces the table's column while the row stays.
    poe({l.ano.linha, v.colunaAno ? v.colunaAno : l.ano.coluna}, v.ano);
}

// Columns of a product row: d the description, p the weight, q the quantity and n the word
// "CAIXA". Weight and quantity use the same widths as in the block, so equal columns line the
// totals up below them.
struct Colunas {
    int d, p, q, n;
};
// Products primeiro.. of 10,500 kg and one box from the row given.
void Linhas(Folha& e, int linha, int primeiro, int n, Colunas c) {
    // The numbering goes on from primeiro, so a second page continues where the first stopped:
    // with primeiro 13 its first row reads "PRODUTO 13". Numbers below ten get a leading zero.
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, c.d, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, c.p, Dir("10,500", 15));
        e.Poe(linha + i, c.q, Dir("1,00", 10));
        e.Poe(linha + i, c.n, "CAIXA");
    }
}
// Both ends are included, and nothing is placed when de is greater than ate, which is the case of
// an area filled to its last row by products.
void Riscadas(Folha& e, int de, int ate, int coluna, int largura) {
    for (int l = de; l <= ate; ++l) e.Poe(l, coluna, QString(largura, QLatin1Char('x')));
}
// Weight of n products at 10,500 each with three decimals and a decimal comma: 14 give "147,000".
// QString::number writes a point whatever the locale, so the replacement is always needed. The
// results stay below a thousand, 18 products being the most a page holds here.
QString Peso(int n) {
    return QString::number(n * 10.5, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}
QString Qtde(int n) {
    return QStringLiteral("%1,00").arg(n);
}

// Prints one layout through the real screen and compares the captured pages. Data comes first
// (Reinicia where a table of cases is run, then ImprimeDados, Observacao and Produtos), then
// Prepara opens the screen on a layout, SoPrimeiro and the typed values follow, and ImprimeAgora
// leaves the job in trabalhos.
class PaginaInteira : public Pedidos {
  protected:
    // Configura takes the certificate's name first and the guide's second; the one not under test
    // is left out. The kind is remembered so that ImprimeAgora chooses the matching document.
    void Prepara(const QString& nome, bool guia) {
        if (guia)
            Configura(QString(), nome);
        else
            Configura(nome);
        Abre();
        // Set after Abre, because the callback belongs to the opened screen. The screen passes the
        // configured name and the routine found under it runs on the fixture's variavel.
        tela->ExecutaExportacao = [this](const QString& n) { Proprias().at(n)(&variavel); };
        guia_ = guia;
    }
    // Relies on the kind stored by Prepara; called without it, it would ask for the certificate.
    void ImprimeAgora() {
        Imprime(guia_ ? TF_CertificadoInspecao::kGuiaTransito
                      : TF_CertificadoInspecao::kCertificadoSanitario);
    }
    // Orders are addressed by their sequential number: 801 is the first order of the fixture and
    // 802 the second. The text is the one stored with the order, as opposed to the one typed into
    // Memo1.
    void Observacao(int pedido, const QString& texto) {
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '%1' WHERE SEQUENCIAL_PEDIDO = %2")
                .arg(texto)
                .arg(pedido));
        conexao->commit();
    }
    // Sets the flag on all rows of the parameters, so it needs rows to exist and has to come after
    // Reinicia, which empties that table and sets it up again.
    void ImprimeDados(int valor) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = %1").arg(valor));
        conexao->commit();
    }
    // at(0) throws when nothing was printed, so the tests assert the number of jobs before they
    // read a page.
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
    // Nothing a layout places falls off its page.
    void NadaFora() {
        for (const textprint::Pagina& p : Paginas()) EXPECT_TRUE(p.ForaDaPagina().empty());
    }
    // A case of a table starts on the fixture's rows alone.
    void Reinicia() {
        // googletest runs TearDown and SetUp only around a whole test, so a loop over cases has to
        // call them itself. The tables are emptied between the two; whatever a case had inserted,
        // configured or opened is gone afterwards and must be prepared again.
        TearDown();
        for (const char* t :
             {"VELDA.USUARIO_EMPRESA", "VELDA_FIS.EMPRESA", "VELDA_VEN.PARAMETROS", "VELDA_FIN.CLIENTE",
              "VELDA_VEN.ROMANEIO", "VELDA_VEN.PEDIDO", "VELDA_MAT.NOTA_SAIDA", "VELDA_VEN.PRODUTO",
              "VELDA_VEN.ITEM_SAIDA_PRODUTO", "VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE", "VELDA_VEN.ITEM_PEDIDO",
              "VELDA_VEN.ITEM_PEDIDO_LOTE", "VELDA_PCP.LOTE_ENTRADA"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        conexao->commit();
        SetUp();
    }
    bool guia_ = false;
};

// One order, a few products, no observation: the copy the products choose, strike-out rows down to the
// area's last row, one block.
struct CasoPagina {
    const char* nome;
    bool guia;
    // 1 is an edible product and 0 an inedible one. A null QVariant stands for a product without
    // the mark, which is expected to choose the inedible copy just as 0 does.
    QVariant comestivel;
    int produtos;
    int primeira, ultima;  // of the product area
    Colunas colunas;
    // Strike-out rows start at the description's column and run to the layout's width, 120 or 131
    // characters.
    int colunaRiscada, largura;
    Lugares bloco;
    Valores valores;
    // Passed on to Confere for the one form whose own places collide; the other cases keep the
    // strict comparison.
    bool sobrepoe = false;  // the form's own cells overlap (kept as laid out)
    int imprimeDados = 0;   // the company's IMPRIME_DADOS_CERTIFICADO
};

// Runs each layout in both copies on a single page. The blocks and columns come from the tables
// above, so a failure shows the case by layout name and edible mark, while a null mark leaves the
// second part of the trace empty.
TEST_F(PaginaInteira, FewProductsFillTheAreaWithStrikeOutRowsAndOneBlock) {
    // One set of values for each layout, changed from the defaults only where that layout prints
    // something else: the day, the sender or a single plate.
    Valores nevasco;
    Valores ombrela;
    ombrela.veiculo = kPlaca;
    Valores ostrel;
    ostrel.dia = "08";  // DATA_EMISSAO of the first row
    Valores sanvite;    // today without the company's data
    Valores orlisa;
    orlisa.remetente = "FRIGORIFICO ORLISA LTDA";
    orlisa.veiculo = kPlaca;
    orlisa.dia = "08";
    const CasoPagina casos[] = {
        {"ex_impressao_guia_transito_nevasco",
         true,
         1,
         5,
         17,
         34,
         {8, 80, 103, 122},
         8,
         120,
         kNevascoComestivel,
         nevasco},
        {"ex_impressao_guia_transito_nevasco",
         true,
         0,
         3,
         17,
         33,
         {8, 80, 103, 122},
         8,
         120,
         kNevascoNaoComestivel,
         nevasco},
        {"ex_impressao_guia_transito_nevasco",
         true,
         QVariant(),
         3,
         17,
         33,
         {8, 80, 103, 122},
         8,
         120,
         kNevascoNaoComestivel,
         nevasco},
        {"ex_impressao_guia_transito_nevasco_ombrela",
         true,
         1,
         5,
         17,
         28,
         {8, 85, 106, 130},
         8,
         120,
         Ombrela(34),
         ombrela},
        {"ex_impressao_guia_transito_nevasco_ombrela",
         true,
         0,
         5,
         17,
         28,
         {8, 85, 106, 130},
         8,
         120,
         Ombrela(37),
         ombrela},
        {"ex_ImpressaoGuiaTransitoNevascoTorbel",
         true,
         1,
         5,
         16,
         33,
         {8, 80, 103, 122},
         8,
         120,
         kTorbel,
         nevasco},
        {"ex_ImpressaoGuiaTransitoNevascoTorbel",
         true,
         0,
         5,
         16,
         33,
         {8, 80, 103, 122},
         8,
         120,
         kTorbel,
         nevasco},
        {"ex_impressao_guia_transito_ostrel", true, 1, 5, 17, 30, {1, 68, 86, 108}, 1, 131, kOstrel, ostrel},
        {"ex_impressao_guia_transito_ostrel", true, 0, 5, 17, 30, {1, 68, 86, 108}, 1, 131, kOstrel, ostrel},
        {"ex_impressao_guia_transito_ostrel",
         true,
         1,
         5,
         17,
         30,
         {1, 68, 86, 108},
         1,
         131,
         kOstrel,
         ostrel,
         false,
         1},
        {"ex_impressao_certificado_sanitario_sanvite",
         false,
         1,
         3,
         18,
         33,
         {12, 84, 107, 126},
         12,
         120,
         kSanviteComestivel,
         sanvite},
        {"ex_impressao_certificado_sanitario_sanvite",
         false,
         0,
         3,
         18,
         31,
         {12, 82, 104, 123},
         12,
         120,
         kSanviteNaoComestivel,
         sanvite},
        {"ex_impressao_certificado_sanitario_orlisa",
         false,
         1,
         5,
         20,
         35,
         {8, 80, 103, 122},
         8,
         120,
         kOrlisaComestivel,
         orlisa},
        // The sender runs into the temperature on this copy's form.
        {"ex_impressao_certificado_sanitario_orlisa",
         false,
         0,
         3,
         24,
         34,
         {8, 78, 100, 119},
         8,
         120,
         kOrlisaNaoComestivel,
         orlisa,
         true},
    };
    for (const CasoPagina& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.comestivel.toString().toStdString());
        Reinicia();
        // The order matters: Reinicia drops the previous case's rows, the flag and products go in
        // next, and only then does Prepara open the screen that reads them.
        ImprimeDados(c.imprimeDados);
        Produtos(1, c.produtos, c.comestivel);
        Prepara(QString::fromLatin1(c.nome), c.guia);
        SoPrimeiro();
        ImprimeAgora();
        ASSERT_EQ(trabalhos.size(), 1u);
        ASSERT_EQ(Paginas().size(), 1u);
        Folha e;
        Linhas(e, c.primeira, 1, c.produtos, c.colunas);
        // Products and strike-out rows together cover the area without a gap: with 5 products from
        // row 17 in an area ending at 34, rows 17 to 21 hold products and 22 to 34 are struck out.
        Riscadas(e, c.primeira + c.produtos, c.ultima, c.colunaRiscada, c.largura);
        Bloco(e, c.bloco, Peso(c.produtos), Qtde(c.produtos), c.valores);
        e.Confere(Paginas()[0], c.sobrepoe);
        NadaFora();
        // This certificate's block goes down to row 53 and its year starts at column 150, beyond a
        // page of 44 rows and 136 columns, so the job needs a format of its own.
        if (QString::fromLatin1(c.nome).contains("orlisa")) {
            EXPECT_EQ(trabalhos[0].formato,
                      (textprint::Formato{57, 155, textprint::Oito, textprint::S20cpp}));
        }
        // The block's last row is 49, exactly the number of rows of this format; one row less
        // would push the city and the date off the page.
        if (QString::fromLatin1(c.nome).contains("ostrel")) {
            EXPECT_EQ(trabalhos[0].formato,
                      (textprint::Formato{49, 136, textprint::Oito, textprint::S17cpp}));
        }
    }
    Png(*tela, "TF_CertificadoInspecao_PaginaInteira.png");
}

// Product 1 is inedible and product 2 edible, within the same order. One edible product is enough
// to choose the edible copy, recognised by its area ending at row 34 and the block starting at 36,
// and both products are listed and totalled on it.
TEST_F(PaginaInteira, AnOrderWithBothKindsPrintsTheEdibleCopy) {
    Produtos(1, 1, 0);
    Produtos(1, 1, 1, 2);
    Prepara("ex_impressao_guia_transito_nevasco", true);
    SoPrimeiro();
    ImprimeAgora();
    ASSERT_EQ(trabalhos.size(), 1u);
    Folha e;
    Linhas(e, 17, 1, 2, {8, 80, 103, 122});
    Riscadas(e, 19, 34, 8, 120);
    Bloco(e, kNevascoComestivel, Peso(2), Qtde(2), Valores());
    e.Confere(Paginas()[0]);
}

TEST_F(PaginaInteira, AnEmptyReportTellsTheClerkAndLeavesPageAndLotsAlone) {
    // The recorded dialog texts pile up over the whole test, since Reinicia doesn't clear them;
    // the counter therefore grows with each layout instead of being compared with one.
    int mensagens = 0;
    for (const auto& [nome, rotina] : Proprias()) {
        SCOPED_TRACE(nome.toStdString());
        Reinicia();
        Prepara(nome, nome.contains("guia"));
        SoPrimeiro();
        // The answer is queued before the print because the message box appears while the print is
        // still running.
        dialogs.Answer(ui::mrOk);
        ImprimeAgora();
        EXPECT_TRUE(trabalhos.empty());
        // One message a print.
        ASSERT_EQ(dialogs.Texts().size(), ++mensagens);
        EXPECT_EQ(dialogs.Texts().back(), QStringLiteral("Não há produtos para imprimir!"));
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(
            Valor("SELECT COUNT(*) FROM VELDA_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL").toInt(),
            0);
        // The certificate with its own format must leave the printer component on 44 rows, 136
        // columns and the usual pitch when there is nothing to print; otherwise its larger page
        // would stay set for whatever is printed next.
        if (nome.contains("orlisa")) {
            EXPECT_EQ(tela->RDprint1->TamanhoQteLinhas, 44);
            EXPECT_EQ(tela->RDprint1->TamanhoQteColunas, 136);
            EXPECT_EQ(tela->RDprint1->TamanhoQteLPP, textprint::Seis);
            EXPECT_EQ(tela->RDprint1->FonteTamanhoPadrao, textprint::S17cpp);
        }
    }
}

// 130 characters: pieces of 120 and 10.
const QString kObs130 = QString(120, QLatin1Char('A')) + QString(10, QLatin1Char('B'));
// Puts pieces that are already cut on consecutive rows. The cutting at 120 or 131 characters is
// left to the caller, so the expected text doesn't depend on the same calculation as the print.
void Pecas(Folha& e, int linha, int coluna, const QStringList& pecas) {
    for (int i = 0; i < pecas.size(); ++i) e.Poe(linha + i, coluna, pecas[i]);
}

// The area runs from row 17 to 28, which is 12 rows. Both sides of that limit are tried: 12
// products leave no strike-out row and must not open an empty second page, 13 leave a single
// product on page two.
TEST_F(PaginaInteira, OmbrelaTwelveProductsFillOnePageTheThirteenthOpensTheNext) {
    for (int n : {12, 13}) {
        SCOPED_TRACE(n);
        Reinicia();
        Produtos(1, n);
        Prepara("ex_impressao_guia_transito_nevasco_ombrela", true);
        SoPrimeiro();
        ImprimeAgora();
        ASSERT_EQ(trabalhos.size(), 1u);
        // 12 products give 12 - 11 = 1 page and 13 give 2.
        ASSERT_EQ(Paginas().size(), size_t(n - 11));
        Valores v;
        v.veiculo = kPlaca;
        Folha p1;
        Linhas(p1, 17, 1, 12, {8, 85, 106, 130});
        Bloco(p1, Ombrela(34), Peso(12), Qtde(12), v);
        p1.Confere(Paginas()[0]);
        if (n == 13) {
            Folha p2;
            Linhas(p2, 17, 13, 1, {8, 85, 106, 130});
            Riscadas(p2, 18, 28, 8, 120);
            Bloco(p2, Ombrela(34), Peso(1), Qtde(1), v);
            p2.Confere(Paginas()[1]);
        }
    }
}

// The typed observation of two pieces is kept at rows 32 and 33, the end of this copy's area, on
// both pages. That leaves rows 17 to 31 for 15 products; the remaining 5 go to page two, where
// strike-out rows fill 22 to 31 between them and the text.
TEST_F(PaginaInteira, NevascoInedibleObservationAtTheFootOfTheFirstAndTheLastPage) {
    Produtos(1, 20, 0);
    Prepara("ex_impressao_guia_transito_nevasco", true);
    SoPrimeiro();
    // Typed after Prepara, which opens the screen that owns the memo.
    tela->Memo1->SetText(kObs130);
    ImprimeAgora();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    const QStringList pecas = {QString(120, QLatin1Char('A')), QString(10, QLatin1Char('B'))};
    Folha p1;
    Linhas(p1, 17, 1, 15, {8, 80, 103, 122});
    Pecas(p1, 32, 8, pecas);
    Bloco(p1, kNevascoNaoComestivel, Peso(15), Qtde(15), Valores());
    p1.Confere(Paginas()[0]);
    Folha p2;
    Linhas(p2, 17, 16, 5, {8, 80, 103, 122});
    Riscadas(p2, 22, 31, 8, 120);
    Pecas(p2, 32, 8, pecas);
    Bloco(p2, kNevascoNaoComestivel, Peso(5), Qtde(5), Valores());
    p2.Confere(Paginas()[1]);
    NadaFora();
}

// The area has 14 rows, 17 to 30, and the observation of 200 characters needs two. Page one keeps
// 12 products above both pieces. Page two gets the other 13 on rows 17 to 29, which leaves one row
// for the first piece, so the second piece opens a third page.
TEST_F(PaginaInteira, OstrelThreePagesWhenTheObservationDoesNotFitBelowTheLastProducts) {
    const QString obs = QString(131, QLatin1Char('C')) + QString(69, QLatin1Char('D'));
    Observacao(801, obs);
    Produtos(1, 25);
    Prepara("ex_impressao_guia_transito_ostrel", true);
    SoPrimeiro();
    ImprimeAgora();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 3u);
    const Colunas colunas{1, 68, 86, 108};
    Valores v;
    v.dia = "08";
    Folha p1;
    Linhas(p1, 17, 1, 12, colunas);
    Pecas(p1, 29, 1, {QString(131, QLatin1Char('C')), QString(69, QLatin1Char('D'))});
    Bloco(p1, kOstrel, Peso(12), Qtde(12), v);
    p1.Confere(Paginas()[0]);
    Folha p2;
    Linhas(p2, 17, 13, 13, colunas);
    p2.Poe(30, 1, QString(131, QLatin1Char('C')));
    Bloco(p2, kOstrel, Peso(13), Qtde(13), v);
    p2.Confere(Paginas()[1]);
    Folha p3;
    // No product is left for this page: the area is struck out from its first row, the remaining
    // piece stands on row 29 and the block's totals are zero.
    Riscadas(p3, 17, 28, 1, 131);
    p3.Poe(29, 1, QString(69, QLatin1Char('D')));
    Bloco(p3, kOstrel, "0,000", "0,00", v);
    p3.Confere(Paginas()[2]);
    EXPECT_EQ(Paginas()[2].Linhas(), 49);
    NadaFora();
}

// Two pieces at rows 34 and 35 leave 14 rows from 20 on, so 20 products split into 14 and 6. The
// day on page one depends on the company's flag, "10" for today or "08" for the issue date.
TEST_F(PaginaInteira, OrlisaDatesTheFirstPageTodayUnlessTheCompanyPrintsItsData) {
    const QString obs = QString(120, QLatin1Char('E')) + QString(80, QLatin1Char('F'));
    const QStringList pecas = {QString(120, QLatin1Char('E')), QString(80, QLatin1Char('F'))};
    struct {
        int flag;
        QString diaPagina1;
    } casos[] = {{0, "10"}, {1, "08"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.flag);
        Reinicia();
        ImprimeDados(c.flag);
        Observacao(801, obs);
        Produtos(1, 20);
        Prepara("ex_impressao_certificado_sanitario_orlisa", false);
        SoPrimeiro();
        ImprimeAgora();
        ASSERT_EQ(trabalhos.size(), 1u);
        ASSERT_EQ(Paginas().size(), 2u);
        Valores v;
        v.remetente = "FRIGORIFICO ORLISA LTDA";
        v.veiculo = kPlaca;
        v.dia = c.diaPagina1;
        Folha p1;
        Linhas(p1, 20, 1, 14, {8, 80, 103, 122});
        Pecas(p1, 34, 8, pecas);
        Bloco(p1, kOrlisaComestivel, Peso(14), Qtde(14), v);
        p1.Confere(Paginas()[0]);
        // The last page carries the issue date with either value of the flag, so only this page's
        // expectation is fixed.
        v.dia = "08";
        Folha p2;
        Linhas(p2, 20, 15, 6, {8, 80, 103, 122});
        Riscadas(p2, 26, 33, 8, 120);
        Pecas(p2, 34, 8, pecas);
        Bloco(p2, kOrlisaComestivel, Peso(6), Qtde(6), v);
        p2.Confere(Paginas()[1]);
        NadaFora();
        // Every report row marked its order's product.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'C' AND "
                        "NUMERO_DOCUMENTO = 4711")
                      .toInt(),
                  20);
    }
}

// With 18 products the area's size decides the page count: 18 rows hold them all, while the 17
// rows of the inedible copy with the first layout send the last one to page two. The final block
// is the one compared, with the year at 148 on edible copies and at 150 on inedible ones.
TEST_F(PaginaInteira, NevascoFinalEdibleYearMovesLeftWhenTheCompanyPrintsItsData) {
    struct {
        const char* nome;
        QVariant comestivel;
        Lugares lugares;
        int colunaAno;
        Valores v;
    } casos[] = {
        {"ex_impressao_guia_transito_nevasco", 1, kNevascoComestivel, 148, Valores()},
        {"ex_impressao_guia_transito_nevasco", 0, kNevascoNaoComestivel, 150, Valores()},
        {"ex_ImpressaoGuiaTransitoNevascoTorbel", 1, kTorbel, 148, Valores()},
        {"ex_ImpressaoGuiaTransitoNevascoTorbel", 0, kTorbel, 150, Valores()},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.comestivel.toString().toStdString());
        Reinicia();
        ImprimeDados(1);
        Produtos(1, 18, c.comestivel);
        Prepara(QString::fromLatin1(c.nome), true);
        SoPrimeiro();
        ImprimeAgora();
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& ultima = Paginas().back();
        Folha e;
        // The first row and the height of the area depend on the layout and the copy: 16 and 18
        // rows for the second guide in both copies, 17 with 18 or 17 rows for the first.
        const int primeira = QString::fromLatin1(c.nome).contains("Torbel") ? 16 : 17;
        const int area =
            c.comestivel.toInt() == 1 || QString::fromLatin1(c.nome).contains("Torbel") ? 18 : 17;
        // On a single page the products run from 1 to 18; on a second page only number 18 is left,
        // on the area's first row.
        Linhas(e, primeira, Paginas().size() == 1 ? 1 : 18, Paginas().size() == 1 ? 18 : 1,
               {8, 80, 103, 122});
        if (Paginas().size() > 1) Riscadas(e, primeira + 1, primeira + area - 1, 8, 120);
        c.v.colunaAno = c.colunaAno;
        const int n = Paginas().size() == 1 ? 18 : 1;
        Bloco(e, c.lugares, Peso(n), Qtde(n), c.v);
        e.Confere(ultima);
    }
}

// The text has 8 x 120 + 40 = 1000 characters, nine pieces. Eight of them take rows 27 to 34 and
// leave exactly ten rows for the ten products. The ninth goes to a second page without products,
// and the job must end there.
TEST_F(PaginaInteira, ALongObservationGoesOnEightPiecesAPageAndEnds) {
    Produtos(1, 10);
    Prepara("ex_impressao_guia_transito_nevasco", true);
    SoPrimeiro();
    QString obs;
    for (int i = 0; i < 9; ++i) obs += QString(i < 8 ? 120 : 40, QLatin1Char(char('A' + i)));
    tela->Memo1->SetText(obs);
    ImprimeAgora();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Linhas(p1, 17, 1, 10, {8, 80, 103, 122});
    for (int i = 0; i < 8; ++i) p1.Poe(27 + i, 8, QString(120, QLatin1Char(char('A' + i))));
    Bloco(p1, kNevascoComestivel, Peso(10), Qtde(10), Valores());
    p1.Confere(Paginas()[0]);
    Folha p2;
    Riscadas(p2, 17, 26, 8, 120);
    // The leftover piece starts at row 27, where the eight stood on page one, and not at the foot
    // of the area; the rows below it stay blank.
    p2.Poe(27, 8, QString(40, QLatin1Char('I')));
    Bloco(p2, kNevascoComestivel, "0,000", "0,00", Valores());
    p2.Confere(Paginas()[1]);
}

// SoPrimeiro is left out so that both orders are printed, products 1 to 3 of the first and 4 and 5
// of the second, on rows 17 to 21. Only order 802 has an observation, in pieces of 120 and 30, and
// it takes rows 33 and 34 with strike-out rows from 22 to 32 above it.
TEST_F(PaginaInteira, TheLastOrdersObservationTakesTheBottomRowsWhenTheFirstHadNone) {
    const QString obs = QString(120, QLatin1Char('A')) + QString(30, QLatin1Char('B'));
    Observacao(802, obs);
    Produtos(1, 3);
    Produtos(2, 2, 1, 4);
    Prepara("ex_impressao_guia_transito_nevasco", true);
    ImprimeAgora();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList riscadas, pecas;
    // Looks at the placed texts one by one instead of comparing the page: only those at column 8
    // down to row 34, the area's end, are sorted into strike-out rows and pieces, each piece noted
    // as its row and length.
    for (const textprint::Pagina::Chamada& ch : Paginas()[0].chamadas) {
        if (ch.coluna != 8 || ch.linha > 34) continue;
        if (ch.texto == QString(120, QLatin1Char('x'))) riscadas << QString::number(ch.linha);
        if (ch.texto.startsWith(QLatin1Char('A')) || ch.texto.startsWith(QLatin1Char('B')))
            pecas << QStringLiteral("%1 %2").arg(ch.linha).arg(ch.texto.size());
    }
    EXPECT_EQ(riscadas, QStringList({"22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"}));
    EXPECT_EQ(pecas, QStringList({"33 120", "34 30"}));
}

// The expected list names each lot with the document type and number written to it: G for a guide,
// C for a certificate, and blank when it was left alone. With six products the guides write to lot
// 101 only and the certificates to 101 through 106.
TEST_F(PaginaInteira, TheGuidesMarkOnlyTheFirstRowsProductTheCertificatesEveryRow) {
    struct {
        const char* nome;
        bool guia;
        QStringList lotes;
    } casos[] = {
        {"ex_ImpressaoGuiaTransitoNevascoTorbel",
         true,
         {"101:G 4711", "102: ", "103: ", "104: ", "105: ", "106: ", "9001: "}},
        {"ex_impressao_guia_transito_ostrel",
         true,
         {"101:G 4711", "102: ", "103: ", "104: ", "105: ", "106: ", "9001: "}},
        {"ex_impressao_certificado_sanitario_sanvite",
         false,
         {"101:C 4711", "102:C 4711", "103:C 4711", "104:C 4711", "105:C 4711", "106:C 4711", "9001: "}},
        {"ex_impressao_certificado_sanitario_orlisa",
         false,
         {"101:C 4711", "102:C 4711", "103:C 4711", "104:C 4711", "105:C 4711", "106:C 4711", "9001: "}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        Produtos(1, 6);
        // A lot of another plant on the first product is left alone.
        Lote(1, 101, 9001, "9999");
        conexao->commit();
        Prepara(QString::fromLatin1(c.nome), c.guia);
        SoPrimeiro();
        ImprimeAgora();
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Lotes(), c.lotes);
    }
}

// The statements a print runs: the variant query of the first row's order, with the edible copy first,
// and the write-back blocks, run once the last block has gone out, with each layout's change tags.
TEST_F(PaginaInteira, TheStatementsCarryTheirTagsAndTheWriteBackFollowsTheLastBlock) {
    struct {
        const char* nome;
        bool guia;
        QString variante;        // the variant query's first line
        int execucoes;           // write-back blocks run for six report rows
        QString select, update;  // the block's loop SELECT and UPDATE lines
    } casos[] = {
        {"ex_ImpressaoGuiaTransitoNevascoTorbel", true,
         "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ", 1,
         "FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA",
         "   UPDATE /*PRG# 8273*/ VELDA_PCP.LOTE_ENTRADA"},
        {"ex_impressao_guia_transito_nevasco", true, "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ", 1,
         "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA", "   UPDATE VELDA_PCP.LOTE_ENTRADA"},
        {"ex_impressao_certificado_sanitario_sanvite", false,
         "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ", 6,
         "FOR REG IN (SELECT /*PRG# 8159*/ LE.ID_LOTE_ENTRADA", "   UPDATE VELDA_PCP.LOTE_ENTRADA"},
        {"ex_impressao_certificado_sanitario_orlisa", false,
         "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ", 6,
         "FOR REG IN (SELECT /*PRG# 8165*/ LE.ID_LOTE_ENTRADA", "   UPDATE VELDA_PCP.LOTE_ENTRADA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        Produtos(1, 6);
        Prepara(QString::fromLatin1(c.nome), c.guia);
        SoPrimeiro();
        QStringList variantes, blocos;
        std::vector<size_t> impressasAntes;  // texts placed on the job when each block was run
        // The listener sees the statements while the print runs and sorts out two kinds: the query
        // that chooses the copy and the anonymous blocks that write to the lots. It refers to
        // variables of this iteration, so it has to be removed before they go out of scope.
        const int escuta = conexao->addStatementListener([&](const QString& sql) {
            if (sql.contains(QLatin1String("NVL(PROD.COMESTIVEL,0)"))) variantes << sql;
            if (sql.contains(QLatin1String("VELDA_PCP.LOTE_ENTRADA")) &&
                sql.startsWith(QLatin1String("BEGIN"))) {
                blocos << sql;
                // Counts the texts on the job in progress at the moment a block is run; without a
                // current job the count is zero and the comparison further down fails.
                size_t n = 0;
                if (const textprint::Trabalho* t = tela->RDprint1->TrabalhoAtual())
                    for (const textprint::Pagina& p : t->paginas) n += p.chamadas.size();
                impressasAntes.push_back(n);
            }
        });
        ImprimeAgora();
        conexao->removeStatementListener(escuta);
        ASSERT_EQ(trabalhos.size(), 1u);
        ASSERT_EQ(variantes.size(), 1);
        const QStringList linhas = variantes[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(linhas.first(), c.variante);
        // The descending order puts 1 before 0, which is how an order with both kinds comes to the
        // edible copy when the first row is read.
        EXPECT_EQ(linhas.last(), "ORDER BY 1 DESC");
        ASSERT_EQ(blocos.size(), c.execucoes);
        size_t total = 0;
        for (const textprint::Pagina& p : trabalhos[0].paginas) total += p.chamadas.size();
        for (int i = 0; i < blocos.size(); ++i) {
            EXPECT_TRUE(blocos[i].split(QLatin1Char('\n')).contains(c.select));
            EXPECT_TRUE(blocos[i].split(QLatin1Char('\n')).contains(c.update));
            // The count taken at each block must equal that of the finished job, so nothing may be
            // placed after the first write-back, even when six of them follow one another.
            EXPECT_EQ(impressasAntes[size_t(i)], total);
        }
    }
}

// The text at a place of a page, "" when nothing is there.
QString Em(const textprint::Pagina& p, P lugar) {
    for (const textprint::Pagina::Chamada& c : p.chamadas)
        if (c.linha == lugar.linha && c.coluna == lugar.coluna) return c.texto;
    return QString();
}

TEST_F(PaginaInteira, TheBlockTakesTheTypedDataAsTyped) {
    Produtos(1, 1);
    Prepara("ex_impressao_guia_transito_ostrel", true);
    SoPrimeiro();
    ui::testing::UserType(*tela->edit_notas, "NF 77");
    // Blanks alone: the block prints them, the start value is the report's.
    ui::testing::UserType(*tela->edit_consignatario, "   ");
    // Switches to the transfer split, whose own edits then supply boarding place, sender, origin
    // and shipper; they are left empty on purpose.
    ui::testing::UserClick(*tela->CheckBox2);
    ui::testing::UserType(*tela->edtMarca, "MARCA T");
    // Midnight counts as no time given, so the field has to print nothing rather than "00:00:00".
    tela->edHoraLacre->SetTime(QTime(0, 0));
    tela->edVias->SetValue(1);
    tela->edGrau1->SetText("0");
    // A date apart from both today and the issue date, so day, month and year can only come from
    // this edit.
    tela->edit_data_emissao->SetDate(QDate(2026, 5, 3));
    ImprimeAgora();
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = Paginas()[0];
    EXPECT_EQ(Em(p, kOstrel.notas), "NF 77");
    EXPECT_EQ(Em(p, kOstrel.consig), "   ");
    EXPECT_EQ(Em(p, kOstrel.marca), "MARCA T");
    // The transfer split's empty edits print empty, not the report's.
    EXPECT_EQ(Em(p, kOstrel.embarque), "");
    EXPECT_EQ(Em(p, kOstrel.remetente), "");
    EXPECT_EQ(Em(p, kOstrel.origem), "");
    EXPECT_EQ(Em(p, kOstrel.embarcador), "");
    // No seal time and degrees "0" print nothing; one copy prints two digits.
    EXPECT_EQ(Em(p, kOstrel.hora), "");
    EXPECT_EQ(Em(p, kOstrel.graus), "");
    EXPECT_EQ(Em(p, kOstrel.vias), "01");
    EXPECT_EQ(Em(p, kOstrel.dia), "03");
    EXPECT_EQ(Em(p, kOstrel.mes), "Maio");
    EXPECT_EQ(Em(p, kOstrel.ano), "2026");
}

// With the establishment set to NULL the origin falls back to a SIF number. The typed 777 wins on
// two of the layouts, while the third keeps the 1234 of the data.
TEST_F(PaginaInteira, WithoutAnOriginEstablishmentTheTypedSifComesFirstExceptOnOrlisa) {
    struct {
        const char* nome;
        bool guia;
        P lugar;
        QString origem;
    } casos[] = {
        {"ex_impressao_guia_transito_nevasco", true, kNevascoComestivel.origem, "SIF - 777"},
        {"ex_impressao_certificado_sanitario_sanvite", false, kSanviteComestivel.origem, "SIF - 777"},
        {"ex_impressao_certificado_sanitario_orlisa", false, kOrlisaComestivel.origem, "SIF - 1234"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        Sql("UPDATE VELDA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
        conexao->commit();
        Produtos(1, 1);
        Prepara(QString::fromLatin1(c.nome), c.guia);
        SoPrimeiro();
        tela->EdtSIF->SetText("777");
        ImprimeAgora();
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Em(Paginas()[0], c.lugar), c.origem);
    }
}

// The fixed firm name is expected only when three things meet: company 2, the inedible copy and no
// transfer split. With the split the shipper typed there prints, and on the edible copy the one
// from the ordinary edit.
TEST_F(PaginaInteira, SanviteInedibleShipperOfCompanyTwoIsTheLayoutsFirm) {
    struct {
        QVariant comestivel;
        bool transferencia;
        QString embarcador;
    } casos[] = {
        {0, false, "SANVITE CARNES DO OESTE LTDA"},
        {0, true, "EMBARCADOR DIGITADO"},
        {1, false, "OUTRO EMBARCADOR"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comestivel.toString().toStdString() + (c.transferencia ? " split" : ""));
        Reinicia();
        Produtos(1, 2, c.comestivel);
        Prepara("ex_impressao_certificado_sanitario_sanvite", false);
        SoPrimeiro();
        ui::testing::UserType(*tela->edit_embarcador, "OUTRO EMBARCADOR");
        if (c.transferencia) {
            ui::testing::UserClick(*tela->CheckBox2);
            ui::testing::UserType(*tela->edtEmbarcador, "EMBARCADOR DIGITADO");
        }
        // The host's report of a company 2 note.
        tela->ExecutaExportacao = [this](const QString& nome) {
            tela->Q_Relatorio->Close();
            QString sql = tela->Q_Relatorio->SQL().Text();
            // The search text must match the statement down to its line break and indentation;
            // when it isn't found, replace changes nothing and the report keeps the fixture's
            // company.
            sql.replace(QStringLiteral("EMP.CODIGO_EMPRESA,\n                       EMP.CIDADE"),
                        QStringLiteral("2 CODIGO_EMPRESA,\n                       EMP.CIDADE"));
            tela->Q_Relatorio->SQL().SetText(sql);
            tela->Q_Relatorio->Open();
            Proprias().at(nome)(&variavel);
        };
        ImprimeAgora();
        ASSERT_EQ(trabalhos.size(), 1u);
        const P lugar =
            c.comestivel.toInt() == 1 ? kSanviteComestivel.embarcador : kSanviteNaoComestivel.embarcador;
        QString impresso;
        for (const textprint::Pagina::Chamada& ch : Paginas()[0].chamadas)
            if (ch.linha == lugar.linha && ch.coluna == lugar.coluna) impresso = ch.texto;
        EXPECT_EQ(impresso, c.embarcador);
    }
}

// One product and one page are enough, as only the day is read: "10", today, without the flag and
// "08", the issue date, with it.
TEST_F(PaginaInteira, SanviteDatesWithTheIssueDateOnlyWhenTheCompanyPrintsItsData) {
    for (const auto& [flag, dia] : {std::pair{0, "10"}, std::pair{1, "08"}}) {
        SCOPED_TRACE(flag);
        Reinicia();
        ImprimeDados(flag);
        Produtos(1, 1);
        Prepara("ex_impressao_certificado_sanitario_sanvite", false);
        SoPrimeiro();
        ImprimeAgora();
        ASSERT_EQ(trabalhos.size(), 1u);
        QString impresso;
        for (const textprint::Pagina::Chamada& ch : Paginas()[0].chamadas)
            if (ch.linha == kSanviteComestivel.dia.linha && ch.coluna == kSanviteComestivel.dia.coluna)
                impresso = ch.texto;
        EXPECT_EQ(impresso, QString::fromLatin1(dia));
    }
}

// A failure in the middle of a print must not leave lots marked. The certificates write one block
// for each report row, but only after the last closing block, so an error at the first row comes
// before any write.
TEST_F(PaginaInteira, AReportWithoutTheDescriptionStopsAtTheFirstRowAndMarksNoLot) {
    Produtos(1, 2);
    Prepara("ex_impressao_certificado_sanitario_sanvite", false);
    SoPrimeiro();
    tela->ExecutaExportacao = [this](const QString& nome) {
        tela->Q_Relatorio->Close();
        QString sql = tela->Q_Relatorio->SQL().Text();
        // Takes the description column out of the report's statement, so the query still opens and
        // the failure comes only when the routine reads that field.
        sql.replace(QStringLiteral("NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO) DESCRICAO,"), QString());
        tela->Q_Relatorio->SQL().SetText(sql);
        tela->Q_Relatorio->Open();
        Proprias().at(nome)(&variavel);
    };
    ui::testing::UserChooseItem(*tela->rgTipoDocumento, TF_CertificadoInspecao::kCertificadoSanitario);
    // The screen's method is called directly, so that the exception reaches the assertion in the
    // test.
    EXPECT_ANY_THROW(tela->Imprime());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL").toInt(),
              0);
}

}  // namespace
}  // namespace pedido
