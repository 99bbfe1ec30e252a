// The Tolmar, TolmarNorte and Dramor order-based certificates printed from the host's certificate
// screen on its second printer: the band of twelve item rows, the page break, the observation chunks,
// the plant's sender rule, one certificate per note and Dramor's observation block.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// What a closing block prints for the demo list's first order.
struct Bloco {
    // Weight and quantity have no default and must be set for each page. An empty empresa28 stands
    // for a block without the company name at row 28, as on all pages but the one that breaks in
    // TolmarNorte.
    QString notas = "5001", peso, qtde, remetente = "FRIGORIFICO NEVASCO", consig = "MERCADO BOM",
            embarcador = "FRIGORIFICO NEVASCO", transporte = "Rodoviario -  PLACA: ABC1D23", destino = "CURITIBA - PR",
            dia = "10", mes = "Abril", ano = "26", empresa28, lacre = "L-55";
    // TolmarNorte prints the total quantity at 96, one column left of its own item quantities,
    // which stay at 97.
    int colunaQtde = 97;
};
// Used for the three layouts, with the differences carried by the Bloco passed in. A test that
// reuses one Bloco for two pages must set weight and quantity again before the second call.
void Fecha(Folha& e, const Bloco& b) {
    e.Poe(24, 22, b.notas);
    e.Poe(24, 52, "1");
    e.Poe(24, 76, Dir(b.peso, 15));
    e.Poe(24, b.colunaQtde, Dir(b.qtde, 10));
    e.Poe(24, 116, "-12 GRAUS");
    e.Poe(26, 86, b.remetente);
    e.Poe(27, 86, b.consig);
    e.Poe(28, 86, b.embarcador);
    e.Poe(28, 30, b.empresa28);
    e.Poe(29, 29, b.transporte);
    e.Poe(29, 86, b.destino);
    e.Poe(30, 30, "07:30:00");
    e.Poe(30, 86, b.lacre);
    e.Poe(31, 61, "03");
    e.Poe(34, 76, b.dia, '.');
    e.Poe(34, 86, b.mes, '.');
    e.Poe(34, 126, b.ano, '.');
}
// Products primeiro.. of 10,500 kg and one box from the row given.
void Itens(Folha& e, int linha, int primeiro, int n) {
    // Tolmar, TolmarNorte and Dramor share these four columns, so the columns are fixed here.
    // Twelve items fill the band, rows 11 to 22, and weigh 126,000.
    for (int i = 0; i < n; ++i) {
        e.Poe(linha + i, 9, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
        e.Poe(linha + i, 76, Dir("10,500", 15));
        e.Poe(linha + i, 97, Dir("1,00", 10));
        e.Poe(linha + i, 110, "CAIXA");
    }
}
QString Repete(char c, int n) { return QString(n, QLatin1Char(c)); }

class TolmarPedido : public Pedidos {
  protected:
    // The base fixture is set up first because the statements below change rows it has created.
    void SetUp() override {
        Pedidos::SetUp();
        // The item lines of the notes as the per-note reports read them.
        Sql("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA) VALUES (26401, 'TRUCK BAU', "
            "'ABC1D23')");
        // Ties the vehicle to the shipment, which gives the per-note layouts their transport text,
        // "TRUCK BAU - ABC1D23 PLACA: ABC1D23".
        Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_VEICULO = 26401 WHERE SEQUENCIAL_ROMANEIO = 700");
        conexao->commit();
        // The server's date is set apart from the 10 April that the other layouts print, so "05"
        // and "Março" on a certificate can come just from the server clock.
        conexao->setServerClock(QDateTime(QDate(2026, 3, 5), QTime(14, 0)));
    }
    // Prepares an order for TolmarNorte and Dramor, which read the items of the notes. Tolmar's
    // tests call Produtos directly.
    void ProdutosNota(int ordem, int n, int primeiro = 1) {
        Produtos(ordem, n, 1, primeiro);
        // The two updates have no WHERE and so touch the rows of earlier calls as well. That does
        // no harm because they give the same values, but they must come after Produtos, or the new
        // rows would be missed.
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 1, PESO = 10.5");
        Sql("UPDATE VELDA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO");
        conexao->commit();
    }
    // With ambos true the selection is left as the screen opens it, with both orders in the
    // report.
    void Imprime1(const char* nome, const QString& obs = QString(), bool ambos = false) {
        Configura(QString::fromLatin1(nome));
        Abre();
        if (!ambos) SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime();
        ASSERT_EQ(trabalhos.size(), 1u);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
};

// The band holds 12 items, so the break comes before the 13th and the first page totals 12 times
// 10.5, or 126,000. On page 2 a row of 73 asterisks follows the last item.
TEST_F(TolmarPedido, ThirteenItemsBreakBeforeTheThirteenthWithEachPagesTotals) {
    Produtos(1, 13);
    Imprime1("ex_impressao_certificado_sanitario_tolmar");
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1;
    Itens(p1, 11, 1, 12);
    Bloco b1;
    b1.peso = "126,000";
    b1.qtde = "12,00";
    Fecha(p1, b1);
    // The continuation mark stands on row 22, beside the twelfth item, not in the closing block.
    p1.Poe(22, 124, "CONTINUA...");
    p1.Confere(Paginas()[0], true);
    Folha p2;
    Itens(p2, 11, 13, 1);
    p2.Poe(12, 9, Repete('*', 73), '.');
    Bloco b2;
    b2.peso = "10,500";
    b2.qtde = "1,00";
    Fecha(p2, b2);
    p2.Confere(Paginas()[1]);
    // The job came from the screen's other printer; this one must have none.
    EXPECT_TRUE(tela->RDprint1->UltimoTrabalho() == nullptr);
    Png(*tela, "TF_CertificadoInspecao_Tolmar.png");
}

// A band exactly full must not open a second page: the asterisk row is dropped for lack of space
// and no continuation mark is expected.
TEST_F(TolmarPedido, TwelveItemsWithoutObservationCloseOnTheSamePage) {
    Produtos(1, 12);
    Imprime1("ex_impressao_certificado_sanitario_tolmar");
    ASSERT_EQ(Paginas().size(), 1u);
    Folha p;
    Itens(p, 11, 1, 12);
    Bloco b;
    b.peso = "126,000";
    b.qtde = "12,00";
    Fecha(p, b);
    p.Confere(Paginas()[0]);
}

TEST_F(TolmarPedido, TheObservationPrintsInChunksOf126) {
    struct Caso {
        QString obs;
        QStringList linhas;
    };
    // 126 + 126 + 48 = 300 characters, so two full chunks and a short one, which is not padded.
    const QString t300 = Repete('A', 126) + Repete('B', 126) + Repete('C', 48);
    const std::vector<Caso> casos = {
        {t300, {Repete('A', 126), Repete('B', 126), Repete('C', 48)}},
        {"Z", {"Z"}},
        // Chunks cut from the text as typed, counted on the trimmed one: 125 letters after three blanks
        // give one chunk, and its last two letters fall outside it.
        {"   " + Repete('D', 125), {Repete('D', 123)}},
        // Past 378 characters nothing prints.
        {Repete('E', 400), {Repete('E', 126), Repete('E', 126), Repete('E', 126)}},
    };
    Produtos(1, 1);
    // The products are created once, and each round configures and opens the screen again. In the
    // case with blanks, the first 126 characters typed are three blanks and 123 letters, and the
    // 123 letters are what prints. Of the 400 characters, the last 22 are lost.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.obs.toStdString());
        Imprime1("ex_impressao_certificado_sanitario_tolmar", c.obs);
        ASSERT_EQ(Paginas().size(), 1u);
        Folha p;
        Itens(p, 11, 1, 1);
        p.Poe(12, 9, Repete('*', 73), '.');
        // With one item on row 11 and the asterisks on 12, the chunks take rows 13 to 15 at most.
        for (int i = 0; i < c.linhas.size(); ++i) p.Poe(13 + i, 9, c.linhas[i]);
        Bloco b;
        b.peso = "10,500";
        b.qtde = "1,00";
        Fecha(p, b);
        p.Confere(Paginas()[0]);
    }
}

// When company 1 is named ARRAVINDA, the sender comes from the row of company 3 and the shipper
// becomes "FRIGORIFICO TOLMAR LTDA", a name this test puts in no table.
TEST_F(TolmarPedido, TheArravindaSenderPrintsCompanyThreeUnlessTheTransferIsTicked) {
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAZAO_SOCIAL = 'ARRAVINDA' WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'TOLMAR ALIMENTOS SA')");
    conexao->commit();
    Produtos(1, 1);
    Imprime1("ex_impressao_certificado_sanitario_tolmar");
    Folha p;
    Itens(p, 11, 1, 1);
    p.Poe(12, 9, Repete('*', 73), '.');
    Bloco b;
    b.peso = "10,500";
    b.qtde = "1,00";
    b.remetente = "TOLMAR ALIMENTOS SA";
    b.embarcador = "FRIGORIFICO TOLMAR LTDA";
    Fecha(p, b);
    p.Confere(Paginas()[0]);

    // On the same screen, ticking the box makes the typed transfer sender and shipper win over the
    // company rule. The other values of b must stay as they were.
    ui::testing::UserClick(*tela->CheckBox2);
    ui::testing::UserType(*tela->edtRemetente, "REMETENTE DIGITADO");
    ui::testing::UserType(*tela->edtEmbarcador, "EMBARCADOR DIGITADO");
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    Folha t;
    Itens(t, 11, 1, 1);
    t.Poe(12, 9, Repete('*', 73), '.');
    b.remetente = "REMETENTE DIGITADO";
    b.embarcador = "EMBARCADOR DIGITADO";
    Fecha(t, b);
    t.Confere(Paginas()[0]);
}

// Nevasco and Quissa refuse to print without products; this layout prints a page with zero totals.
// The fields that come from the orders are empty, while series, degrees, seal time, copies and
// date still print.
TEST_F(TolmarPedido, AnEmptyReportPrintsOneClosingBlockAndNoAsteriskRow) {
    Produtos(1, 1);
    Configura("ex_impressao_certificado_sanitario_tolmar");
    Abre();
    tela->DBGrid2->SelectedRows.Clear();
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha p;
    Bloco b;
    b.notas = b.remetente = b.consig = b.embarcador = b.transporte = b.destino = b.lacre = QString();
    b.peso = "0,000";
    b.qtde = "0,00";
    Fecha(p, b);
    p.Confere(Paginas()[0]);
}

// ---- TolmarNorte -------------------------------------------------------------------------------------

TEST_F(TolmarPedido, NorteSelectionHoldsExactlyTheOrdersSelectedInTheList) {
    // Both orders have items, so a selection that kept the wrong one would show up as "PRODUTO 02"
    // on the certificate.
    ProdutosNota(1, 1);
    ProdutosNota(2, 1, 2);
    Configura("ex_impressao_certificado_sanitario_tolmarnorte");
    Abre();
    // A selection left with another order is rewritten from the list.
    tela->ExecutaExportacao = [this](const QString& nome) {
        // Put in right before the routine, the stray 802 can be removed by nothing but the routine
        // itself.
        Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 802)");
        Rotinas().at(nome)(&variavel);
    };
    SoPrimeiro();
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    // The count of one and the maximum of 801 together prove that the single row left is the
    // selected order.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 1);
    EXPECT_EQ(Valor("SELECT MAX(NUMERO) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 801);
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList itens;
    for (const auto& c : Paginas()[0].chamadas)
        if (c.coluna == 9) itens << c.texto;
    EXPECT_EQ(itens, QStringList({"PRODUTO 01", QString(73, QLatin1Char('*'))}));

    // With nothing selected the stray row is inserted again, and a count of 0 shows that the
    // selection is emptied too, not just replaced.
    tela->DBGrid2->SelectedRows.Clear();
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 0);
    // Column 110 holds the unit of an item row, so no call there means that no item was printed.
    for (const auto& c : Paginas()[0].chamadas) EXPECT_NE(c.coluna, 110) << c.texto.toStdString();
}

// The page turns with the note, although three items leave room in the band. Product 06 prints 1 x
// 2 boxes and 50 percent of 10.5, or 5,250. The second page therefore totals 10.5 + 10.5 + 5.25 =
// 26,250 and 1 + 1 + 2 = 4,00.
TEST_F(TolmarPedido, NorteTwoNotesOfThreeItemsPrintOneCertificateEach) {
    ProdutosNota(1, 3);
    ProdutosNota(2, 3, 4);
    // A composed product: its own description, two boxes per unit, half the weight.
    Sql("INSERT INTO VELDA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE, PERCENTUAL) "
        "VALUES (206, 'PRODUTO 06 COMPOSTO', 2, 50)");
    conexao->commit();
    Imprime1("ex_impressao_certificado_sanitario_tolmarnorte", QString(), true);
    ASSERT_EQ(Paginas().size(), 2u);
    Bloco b;
    b.colunaQtde = 96;
    // Consignee and destination are judged over the whole selection, so both pages print this word
    // even though each covers one note. The note number does follow the page.
    b.consig = b.destino = "DIVERSOS";
    b.transporte = "TRUCK BAU - ABC1D23 PLACA: ABC1D23";
    Folha p1;
    Itens(p1, 11, 1, 3);
    b.peso = "31,500";
    b.qtde = "3,00";
    Fecha(p1, b);
    p1.Confere(Paginas()[0]);
    Folha p2;
    Itens(p2, 11, 4, 2);
    p2.Poe(13, 9, "PRODUTO 06 COMPOSTO");
    p2.Poe(13, 76, Dir("5,250", 15));
    p2.Poe(13, 97, Dir("2,00", 10));
    p2.Poe(13, 110, "CAIXA");
    // The asterisk row comes after the last item of the print; page 1, which ends at a note
    // change, has none.
    p2.Poe(14, 9, Repete('*', 73), '.');
    b.notas = "5002";
    b.peso = "26,250";
    b.qtde = "4,00";
    Fecha(p2, b);
    p2.Confere(Paginas()[1]);
    Png(*tela, "TF_CertificadoInspecao_TolmarNorte.png");
}

// Twelve items leave no row for the observation, so the page breaks with the continuation mark and
// the company name. Page 2 starts with the text on row 11, without asterisks and with zero totals.
TEST_F(TolmarPedido, NorteAFullBandBreaksWithTheCompanyAtRow28Column30) {
    ProdutosNota(1, 12);
    Imprime1("ex_impressao_certificado_sanitario_tolmarnorte", "OBS");
    ASSERT_EQ(Paginas().size(), 2u);
    Bloco b;
    b.colunaQtde = 96;
    b.transporte = "TRUCK BAU - ABC1D23 PLACA: ABC1D23";
    b.peso = "126,000";
    b.qtde = "12,00";
    b.empresa28 = "FRIGORIFICO NEVASCO";
    Folha p1;
    Itens(p1, 11, 1, 12);
    Fecha(p1, b);
    p1.Poe(22, 124, "CONTINUA...");
    p1.Confere(Paginas()[0], true);
    Folha p2;
    p2.Poe(11, 9, "OBS");
    b.peso = "0,000";
    b.qtde = "0,00";
    // The company name belongs to the break alone; the final block must not carry it.
    b.empresa28 = QString();
    Fecha(p2, b);
    p2.Confere(Paginas()[1]);
}

// ---- Dramor ------------------------------------------------------------------------------------------

// 150 characters: "Obs:" and the text take two lines after the asterisk row, three in all.
const QString kObs3 = Repete('A', 150);
// The prefix counts in the 126 characters of a line: 4 + 122.
QString ObsLinha1() { return "Obs:" + Repete('A', 122); }
// The 28 letters left of the 150 are padded with 98 X to reach 126.
QString ObsLinha2() { return Repete('A', 28) + Repete('X', 98); }

TEST_F(TolmarPedido, DramorNineItemsAndAThreeLineObservationFillRows20To22) {
    ProdutosNota(1, 9);
    Imprime1("ex_impressao_certificado_sanitario_dramor", kObs3);
    ASSERT_EQ(Paginas().size(), 1u);
    Folha p;
    Itens(p, 11, 1, 9);
    p.Poe(20, 9, Repete('*', 126));
    p.Poe(21, 9, ObsLinha1());
    p.Poe(22, 9, ObsLinha2());
    Bloco b;
    b.transporte = "TRUCK BAU - ABC1D23 PLACA: ABC1D23";
    b.peso = "94,500";
    b.qtde = "9,00";
    b.dia = "05";
    b.mes = "Março";
    Fecha(p, b);
    p.Confere(Paginas()[0]);
    Png(*tela, "TF_CertificadoInspecao_Dramor.png");
}

TEST_F(TolmarPedido, DramorTwoItemsPrintTheObservationAndXLinesToRow22) {
    ProdutosNota(1, 2);
    Imprime1("ex_impressao_certificado_sanitario_dramor", kObs3);
    Folha p;
    Itens(p, 11, 1, 2);
    p.Poe(13, 9, Repete('*', 126));
    p.Poe(14, 9, ObsLinha1());
    p.Poe(15, 9, ObsLinha2());
    // The text ends at row 15, and the seven rows left in the band are closed with full lines of
    // X.
    for (int l = 16; l <= 22; ++l) p.Poe(l, 9, Repete('X', 126));
    Bloco b;
    b.transporte = "TRUCK BAU - ABC1D23 PLACA: ABC1D23";
    b.peso = "21,000";
    b.qtde = "2,00";
    // No issue date typed: the database server's date.
    b.dia = "05";
    b.mes = "Março";
    Fecha(p, b);
    p.Confere(Paginas()[0]);
}

// With no text there are no X lines either: the rows below the asterisks, 14 to 22, stay blank.
TEST_F(TolmarPedido, DramorWithoutObservationClosesTheListWithAsterisks) {
    ProdutosNota(1, 2);
    Imprime1("ex_impressao_certificado_sanitario_dramor");
    Folha p;
    Itens(p, 11, 1, 2);
    p.Poe(13, 9, Repete('*', 126));
    Bloco b;
    b.transporte = "TRUCK BAU - ABC1D23 PLACA: ABC1D23";
    b.peso = "21,000";
    b.qtde = "2,00";
    b.dia = "05";
    b.mes = "Março";
    Fecha(p, b);
    p.Confere(Paginas()[0]);
}

// The typed "NOTA" wins over the observation stored on order 802, so "DO PEDIDO" appears on
// neither page. The asterisks follow each note's own last item, at row 14 after three items and 13
// after two, and the X lines fill what is left.
TEST_F(TolmarPedido, DramorEachNoteClosesItsObservationAfterItsOwnLastItemCount) {
    ProdutosNota(1, 3);
    ProdutosNota(2, 2, 4);
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'DO PEDIDO' WHERE SEQUENCIAL_PEDIDO = 802");
    conexao->commit();
    Imprime1("ex_impressao_certificado_sanitario_dramor", "NOTA", true);
    ASSERT_EQ(Paginas().size(), 2u);
    Bloco b;
    b.transporte = "TRUCK BAU - ABC1D23 PLACA: ABC1D23";
    b.consig = b.destino = "DIVERSOS";
    b.dia = "05";
    b.mes = "Março";
    Folha p1;
    Itens(p1, 11, 1, 3);
    p1.Poe(14, 9, Repete('*', 126));
    p1.Poe(15, 9, "Obs:NOTA" + Repete('X', 118));
    for (int l = 16; l <= 22; ++l) p1.Poe(l, 9, Repete('X', 126));
    b.peso = "31,500";
    b.qtde = "3,00";
    Fecha(p1, b);
    p1.Confere(Paginas()[0]);
    // The buffer is rebuilt from the row of the block's last item, before the next note's rows.
    Folha p2;
    Itens(p2, 11, 4, 2);
    p2.Poe(13, 9, Repete('*', 126));
    p2.Poe(14, 9, "Obs:NOTA" + Repete('X', 118));
    for (int l = 15; l <= 22; ++l) p2.Poe(l, 9, Repete('X', 126));
    b.notas = "5002";
    b.peso = "21,000";
    b.qtde = "2,00";
    Fecha(p2, b);
    p2.Confere(Paginas()[1]);
}

// Unlike Tolmar with the transfer ticked, the company rule beats what was typed for sender and
// shipper here. The typed consignee is still used, so just those two fields are overridden.
TEST_F(TolmarPedido, DramorTheArravindaSenderIgnoresTheTypedSenderAndShipper) {
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAZAO_SOCIAL = 'ARRAVINDA' WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'TOLMAR ALIMENTOS SA')");
    conexao->commit();
    ProdutosNota(1, 1);
    Configura("ex_impressao_certificado_sanitario_dramor");
    Abre();
    SoPrimeiro();
    ui::testing::UserType(*tela->edit_remetente, "REMETENTE DIGITADO");
    ui::testing::UserType(*tela->edit_embarcador, "EMBARCADOR DIGITADO");
    ui::testing::UserType(*tela->edit_consignatario, "CONSIGNATARIO DIGITADO");
    // A typed issue date takes precedence over the server's 5 March, hence "01" and "Fevereiro"
    // below.
    tela->edit_data_emissao->SetDate(QDate(2026, 2, 1));
    Imprime();
    ASSERT_EQ(trabalhos.size(), 1u);
    Folha p;
    Itens(p, 11, 1, 1);
    p.Poe(12, 9, Repete('*', 126));
    Bloco b;
    b.transporte = "TRUCK BAU - ABC1D23 PLACA: ABC1D23";
    b.peso = "10,500";
    b.qtde = "1,00";
    b.remetente = "TOLMAR ALIMENTOS SA";
    b.embarcador = "FRIGORIFICO TOLMAR LTDA";
    b.consig = "CONSIGNATARIO DIGITADO";
    b.dia = "01";
    b.mes = "Fevereiro";
    Fecha(p, b);
    p.Confere(Paginas()[0]);
}

}  // namespace
}  // namespace pedido
