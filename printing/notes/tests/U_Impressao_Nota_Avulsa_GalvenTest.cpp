// Galven's stand-alone form cell by cell: header, titles two a row, 14 item lines a sheet carried over,
// description and ICMS-group pieces, the totals block, the note's own number, and the one committed
// update per printed note.

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Galven.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

#include "core/U_Biblioteca.h"

EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_galven, ImprimeNotaAvulsaGalven)

namespace {

class GalvenAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        relogio_ = RelogioLocal;
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9)); };
        Sql("UPDATE VELDA_FIN.CLIENTE SET RAZAO_SOCIAL = 'MERCADO BOM LTDA', ENDERECO = 'RUA DAS FLORES', NUMERO = '120', "
            "BAIRRO = 'CENTRO', CIDADE = 'CAMPO GRANDE', CEP = '79000-000', UF = 'MS', INSCRICAO_ESTADUAL = '283001234' "
            "WHERE CODIGO_CLIENTE = 1001");
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0");
        Nota(501, 4321, "N");
        conexao->commit();
    }
    void TearDown() override {
        RelogioLocal = relogio_;
        NotaAvulsaImpressaoTeste::TearDown();
    }
    void Galven(std::initializer_list<int> notas) { Imprime("ex_impressao_nota_avulsa_galven", notas); }
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
    // The item row as the form places it: code right in 8 at 1, the description at 10, the rest.
    static std::vector<CelulaNota> LinhaItem(int linha, const QString& codigo, const QString& descricao, const QString& total) {
        return {{linha, 1, QString(8 - codigo.size(), QLatin1Char(' ')) + codigo},
                {linha, 10, descricao},
                {linha, 67, "000"},
                {linha, 74, "KG"},
                {linha, 84, "  1,00"},
                {linha, 95, "        1,00"},
                {linha, 115, QString(14 - total.size(), QLatin1Char(' ')) + total},
                {linha, 132, "  12%"}};
    }
    // Items 1..n by their codes as texts, the order the form lists them in: 1, 10, 11 ... 2, 3 ...
    static QStringList OrdemDosCodigos(int n) {
        QStringList codigos;
        for (int i = 1; i <= n; ++i) codigos << QString::number(i);
        std::sort(codigos.begin(), codigos.end());
        return codigos;
    }
    std::function<QDateTime()> relogio_;
};

TEST_F(GalvenAvulsa, FifteenProductsCarryTheFirstFourteenOverToASecondSheet) {
    Itens(501, 15);
    Titulo(9001, 501, "4321-1", 100, 10);
    Galven({501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 66);
    EXPECT_EQ(trabalhos[0].formato.colunas, 140);
    EXPECT_EQ(setups, 0);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Print).empty());
    ASSERT_EQ(Folhas(), 2u);

    const textprint::Pagina& p1 = Folha(0);
    ConfereNota(p1, {{2, 90, "X"},
                     {3, 124, "4321"},
                     {7, 2, "VENDA DE PRODUCAO DO ESTA"},
                     {7, 47, "5101"},
                     {10, 2, "MERCADO BOM LTDA"},
                     {10, 90, "11.222.333/0001-81"},
                     {10, 125, "02/03/2026"},
                     {12, 2, "RUA DAS FLORES 120"},
                     {12, 65, "CENTRO"},
                     {12, 104, "79000-000"},
                     {12, 125, "02/03/2026"},
                     {14, 2, "CAMPO GRANDE"},
                     {14, 84, "MS"},
                     {14, 90, "283001234"},
                     {14, 126, "14:05:09"},
                     {17, 2, "4321-1"},
                     {17, 24, "10/04/2026"},
                     {17, 44, "               100,00"}});
    const QStringList ordem = OrdemDosCodigos(15);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        ConfereNota(p1, LinhaItem(21 + i, ordem[i], "PRODUTO " + ordem[i], "1,00"));
    }
    // The carry line two rows below the last item, the blocks struck out, the number at the foot.
    ConfereNota(p1, {{36, 28, "A TRANSPORTAR....    14,00"},
                     {42, 14, "******"},
                     {44, 123, "******"},
                     {47, 6, "****************"},
                     {47, 87, "********"},
                     {49, 114, "*********"},
                     {51, 28, "*****"},
                     {51, 127, "*******"},
                     {63, 124, "4321"}});
    EXPECT_TRUE(p1.TextoEm(42, 114).isEmpty());
    EXPECT_TRUE(p1.TextoEm(35, 1).isEmpty());

    const textprint::Pagina& p2 = Folha(1);
    // The header again, the nature cut to 30; the titles only on the first sheet.
    ConfereNota(p2, {{3, 124, "4321"},
                     {7, 2, "VENDA DE PRODUCAO DO ESTABELEC"},
                     {10, 2, "MERCADO BOM LTDA"},
                     {14, 126, "14:05:09"},
                     {20, 10, "DE TRANSPORTE .....  14,00"}});
    EXPECT_TRUE(p2.TextoEm(17, 2).isEmpty());
    ConfereNota(p2, LinhaItem(21, ordem[14], "PRODUTO " + ordem[14], "1,00"));
    EXPECT_TRUE(p2.TextoEm(22, 1).isEmpty());
    ConfereNota(p2, {{42, 114, "               100,00"},
                     {44, 114, "               100,00"},
                     {44, 10, "           0,00"},
                     {42, 72, "0,00"},
                     {63, 124, "4321"}});
    EXPECT_TRUE(p2.TextoEm(42, 14).isEmpty());
}

TEST_F(GalvenAvulsa, FourteenLinesStayOnOneSheet) {
    Itens(501, 14);
    Galven({501});
    ASSERT_EQ(Folhas(), 1u);
    for (int linha = 1; linha <= 66; ++linha)
        EXPECT_FALSE(Folha(0).Texto(linha).contains("TRANSPORT")) << linha;
    ConfereNota(Folha(0), LinhaItem(34, OrdemDosCodigos(14)[13], "PRODUTO " + OrdemDosCodigos(14)[13], "1,00"));
    ConfereNota(Folha(0), {{42, 114, "               100,00"}});
}

TEST_F(GalvenAvulsa, LongDescriptionsAndIcmsGroupTextsTakeTheirRows) {
    // 230 characters: four rows of 50, the last 30 dropped.
    QString longa;
    for (int i = 0; i < 23; ++i) longa += QStringLiteral("ABCDEFGHI%1").arg(i % 10);
    Item(50101, 501, "1", longa, 1, 1);
    Item(50102, 501, "2", "COSTELA", 1, 1);
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET ICMS = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 50102");
    // A group text of 60 characters for the note's product 2.
    Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (25700, 'CARNES')");
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS) "
        "VALUES (25700, '2', 'COSTELA', 25700)");
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', 'CO')");
    const QString grupo = QString(55, QLatin1Char('G')) + QStringLiteral("HIJKL");
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (25700, 'CO', 10, '000', '%1')")
            .arg(grupo));
    Galven({501});
    ASSERT_EQ(Folhas(), 1u);
    const textprint::Pagina& p = Folha(0);
    ConfereNota(p, {{21, 10, longa.left(50)}, {22, 10, longa.mid(50, 50)}, {23, 10, longa.mid(100, 50)}, {24, 10, longa.mid(150, 50)}});
    // The next product on the row after the last piece; its null rate is a bare "%" in 5.
    ConfereNota(p, {{25, 10, "COSTELA"}, {25, 132, "    %"}});
    // The group text last, after an empty row, in pieces of 55 and the rest, compressed.
    EXPECT_TRUE(p.Texto(26).trimmed().isEmpty());
    ConfereNota(p, {{27, 7, grupo.left(55)}, {28, 7, "HIJKL"}});
    EXPECT_TRUE(p.Estilos(27).contains(QLatin1Char('7')));
}

TEST_F(GalvenAvulsa, TenTitlesPrintEightTwoARowInDateOrder) {
    Itens(501, 1);
    // Entered out of order; as texts "01/06" would come first.
    const char* vencimentos[] = {"05/05/2026", "10/04/2026", "01/06/2026", "20/03/2026", "15/04/2026",
                                 "02/05/2026", "30/04/2026", "12/03/2026", "25/05/2026", "08/04/2026"};
    for (int k = 0; k < 10; ++k) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "NUMERO_TITULO, DATA_VENCIMENTO, VALOR, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 1, 1001, '4321-%2', "
                           "TO_DATE('%3', 'DD/MM/YYYY'), %4, 501)")
                .arg(9100 + k)
                .arg(k + 1)
                .arg(QLatin1String(vencimentos[k]))
                .arg(10 + k));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 501)")
                .arg(9100 + k));
    }
    Galven({501});
    const textprint::Pagina& p = Folha(0);
    // Number, due date and value of each title in date order, the odd ones on the left.
    struct Esperado {
        const char *numero, *vencimento, *valor;
    };
    const Esperado esperados[] = {{"4321-8", "12/03/2026", "17,00"}, {"4321-4", "20/03/2026", "13,00"},
                                  {"4321-10", "08/04/2026", "19,00"}, {"4321-2", "10/04/2026", "11,00"},
                                  {"4321-5", "15/04/2026", "14,00"}, {"4321-7", "30/04/2026", "16,00"},
                                  {"4321-6", "02/05/2026", "15,00"}, {"4321-1", "05/05/2026", "10,00"}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const int linha = 17 + k / 2;
        const bool direita = k % 2 == 1;
        EXPECT_EQ(p.TextoEm(linha, direita ? 70 : 2), esperados[k].numero);
        EXPECT_EQ(p.TextoEm(linha, direita ? 89 : 24), esperados[k].vencimento);
        EXPECT_EQ(TextoColocado(p, linha, direita ? 108 : 44), QString(21 - int(qstrlen(esperados[k].valor)), ' ') + esperados[k].valor);
    }
    // The ninth and tenth do not reach the items.
    for (int coluna : {2, 24, 70, 89}) EXPECT_TRUE(p.TextoEm(21, coluna).isEmpty()) << coluna;
    EXPECT_EQ(p.TextoEm(21, 10), "PRODUTO 1");
}

TEST_F(GalvenAvulsa, EachPrintedNoteIsMarkedByItsOwnCommittedUpdate) {
    Nota(502, 1234567, "I");
    Itens(501, 1);
    Itens(502, 20);
    Titulo(9001, 501, "4321-1", 100);
    struct Caso {
        const char* controla;
        const char* estado501;
        const char* estado502;
    };
    for (const Caso& c : {Caso{"0", "I/4321/1", "I/1234567/1"}, Caso{"1", "I/4321/U", "I/1234567/U"}}) {
        SCOPED_TRACE(c.controla);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(QLatin1String(c.controla)));
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SERIE = '1', SITUACAO = DECODE(SEQUENCIAL_NOTA_SAIDA, 501, 'N', 'I')");
        trabalhos.clear();
        Galven({501, 502});
        ASSERT_EQ(trabalhos.size(), 1u);
        // One sheet for 501, two for 502 (20 items), the stored numbers whatever the switch.
        ASSERT_EQ(Folhas(), 3u);
        EXPECT_EQ(Folha(0).TextoEm(3, 124), "4321");
        for (size_t f : {1u, 2u}) {
            EXPECT_EQ(Folha(f).TextoEm(3, 124), "234567");
            EXPECT_EQ(Folha(f).TextoEm(63, 124), "234567");
        }
        // The second note starts afresh: its carried total counts its own 14 lines alone.
        EXPECT_EQ(Folha(1).TextoEm(36, 28), "A TRANSPORTAR....    14,00");
        EXPECT_EQ(Estado(501), c.estado501);
        // A note printed before is written again.
        EXPECT_EQ(Estado(502), c.estado502);
        EXPECT_FALSE(conexao->inTransaction());
        // Titles and the sequence are not touched.
        EXPECT_EQ(NumeroTitulo(9001), "4321-1");
        EXPECT_EQ(Sequencia(), 100);
    }
}

TEST_F(GalvenAvulsa, AnEmptySelectionOpensAndClosesTheJobWithNothingOnIt) {
    Galven({});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_LE(Folhas(), 1u);
    if (Folhas() == 1u) {
        EXPECT_EQ(Folha(0).UltimaLinha(), 0);
    }
    EXPECT_EQ(Estado(501), "N/4321/1");
}

}  // namespace
