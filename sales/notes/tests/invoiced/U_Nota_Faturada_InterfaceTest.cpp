// Invoiced-notes list: the statements the configured print layouts read (the note header, its lines,
// its receivables and its ICMS lines).

#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

// The tests open the list form's own query objects, so a change to their statements or to a column
// alias shows up here.
class NotaFaturadaInterface : public NotaFaturadaTeste {
  protected:
    // Opens one of the list's statements for note 21 under the parameter name it takes.
    data::Query& Abre(data::Query& q, const QString& parametro = QStringLiteral("SEQUENCIAL_NOTA_SAIDA")) {
        // Closing first makes the call work whether or not the query is already open, and Open
        // then runs the statement with note 21 bound.
        q.Close();
        q.ParamByName(parametro)->SetAsInteger(21);
        q.Open();
        return q;
    }
};

TEST_F(NotaFaturadaInterface, TheLinesOfANoteAreItsProductsTheOrdersDiscountsAndTheSeal) {
    // Order 77 is the one note 21 bills, and its percentage is what makes the discount line
    // appear.
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 5 WHERE SEQUENCIAL_PEDIDO = 77");
    TF_Nota_Faturada& lista = Lista(123, 1);
    data::Query& q = Abre(lista.Q_Item_Nota_Frig);
    struct Linha {
        QVariant produto;
        QString descricao;
        double total;
    };
    // The rows are copied out because the query holds one current row, while the checks below
    // compare rows by position.
    std::vector<Linha> linhas;
    for (; !q.Eof(); q.Next()) {
        linhas.push_back({q.FieldByName("CODIGO_PRODUTO")->Value(), q.FieldByName("DESCRICAO")->AsString(),
                          q.FieldByName("TOTAL_ITEM")->AsFloat()});
        // Note 21 travels CIF: freight type 1 on every line.
        EXPECT_EQ(q.FieldByName("TIPO_FRETE")->AsInteger(), 1);
    }
    // One product, the discount and the seal make three rows; stopping here on any other count
    // keeps the indexing below within range.
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].produto.toInt(), 101);
    EXPECT_EQ(linhas[0].descricao, "TRASEIRO C/ OSSO");
    EXPECT_EQ(linhas[1].descricao, "DESCONTO PROMOCIONAL.....:  5%");
    EXPECT_DOUBLE_EQ(linhas[1].total, 50);  // 5% of the note's 1.000,00 of products
    // The discount line has no product at all, which is why produto is kept as a QVariant: read as
    // an integer, a null would look like product 0.
    EXPECT_FALSE(linhas[1].produto.isValid());
    EXPECT_EQ(linhas[2].descricao, "NUMERO DO LACRE..........:  L-778");
    // The loop left the query past its last row, so it goes back to the product line before more
    // fields are read.
    q.First();
    EXPECT_EQ(q.FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString(), "KG");
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO_LIQUIDO")->AsFloat(), 950.5);
    EXPECT_TRUE(q.FieldByName("OBSERVACAO_CORPO")->IsNull());
}

TEST_F(NotaFaturadaInterface, TheBodyObservationFollowsTheSealInSlicesOf130CharactersAsObservationLines) {
    // The text has 130 + 12 = 142 characters, so it needs two slices, and the change of letter
    // falls exactly on the cut.
    const QString texto = QString(130, QLatin1Char('A')) + QStringLiteral("FIM DO TEXTO");
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 21")
            .arg(texto));
    TF_Nota_Faturada& lista = Lista(123, 1);
    data::Query& q = Abre(lista.Q_Item_Nota_Frig);
    QStringList descricoes, observacoes;
    for (; !q.Eof(); q.Next()) {
        descricoes << q.FieldByName("DESCRICAO")->AsString();
        observacoes << q.FieldByName("OBSERVACAO_CORPO")->AsString();
    }
    // The rows are the product, the seal and two slices; this test sets no promotional discount,
    // so the seal moves up to index 1.
    ASSERT_EQ(observacoes.size(), 4);
    EXPECT_EQ(descricoes[1], "NUMERO DO LACRE..........:  L-778");
    EXPECT_EQ(observacoes[1], "");
    // The slices are observation rows: no product, no description, the text in OBSERVACAO_CORPO.
    EXPECT_EQ(observacoes[2], QString(130, QLatin1Char('A')));
    EXPECT_EQ(observacoes[3], "FIM DO TEXTO");
    EXPECT_EQ(descricoes[2], "");
    EXPECT_EQ(descricoes[3], "");
}

TEST_F(NotaFaturadaInterface, TheReceivablesOfANoteAreItsOrdersTitlesOfThisNoteOrOfNone) {
    // A title of the same order billed on another note stays out.
    Titulo(503, "77-3", 50, 0, 77, 22);
    TF_Nota_Faturada& lista = Lista(123, 1);
    // This statement names its parameter in lower case, unlike the default that Abre uses for the
    // others.
    data::Query& q = Abre(lista.Q_Fatura, QStringLiteral("sequencial_nota_saida"));
    QStringList titulos;
    for (; !q.Eof(); q.Next()) titulos << q.FieldByName("numero_titulo")->AsString();
    // The whole list is compared, so the order of the titles counts as well as which ones are
    // present.
    EXPECT_EQ(titulos, (QStringList{"77-1", "77-2"}));
}

TEST_F(NotaFaturadaInterface, TheHeaderGivesTheCityNamesAndTheOrderCategoryAndTheIcmsLinesTheirNature) {
    Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (9, 9, 'CAMPO GRANDE', 'MS')");
    Sql("UPDATE VELDA_VEN.ENTIDADE SET CODIGO_CIDADE = 9 WHERE ID_ENTIDADE = 1");
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
        "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (1, 21, 5101, 1, 1, 1000, 12, 120, 'VENDA INTERNA DE CARNE BOVINA')");
    // This second line has the same nature and base but tax type 11. The checks below still expect
    // a base of 1000 and a CONTADOR of 1, so it must not be added to the first line.
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO) "
        "VALUES (2, 21, 5101, 11, 1, 1000)");
    TF_Nota_Faturada& lista = Lista(123, 1);
    data::Query& n = lista.Q_Imprime_Nota;
    n.Close();
    // The condition is appended with AND, so sql_impressao has to end inside its WHERE clause;
    // adding an ORDER BY or GROUP BY at its end would break this.
    n.SQL().SetText(lista.sql_impressao + " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = 21");
    n.Open();
    EXPECT_EQ(n.FieldByName("CIDADE_CLIENTE")->AsString(), "CAMPO GRANDE");
    EXPECT_EQ(n.FieldByName("CATEGORIA_PEDIDO_NOTA")->AsInteger(), 1);
    data::Query& r = Abre(lista.Q_Resumo);
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), "5101");
    EXPECT_DOUBLE_EQ(r.FieldByName("BASE_CALCULO")->AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(r.FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 120);
    // The observation is cut to its first 20 characters, so "VENDA INTERNA DE CARNE BOVINA" stops
    // after "CAR".
    EXPECT_EQ(r.FieldByName("OBSERVACAO")->AsString(), "VENDA INTERNA DE CAR");
    EXPECT_EQ(r.FieldByName("CONTADOR")->AsInteger(), 1);
}

}  // namespace
