// Kestra's stand-alone form: the observation block's pieces, six titles with the payment condition, the
// product and service areas with their discounts, the item order, the number on every sheet, and its own
// write-back once printed from the preview.

#include "platform/textprint/Preview.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Kestra.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_kestra, ImprimeNotaAvulsaKestra)

namespace {

inline textprint::TFonte EstiloEm(const textprint::Pagina& p, int linha, int coluna) {
    textprint::TFonte f;
    for (const auto& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna) f = c.fonte;
    return f;
}

class KestraAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        textprint::DefineObservador([this](const textprint::TRDprint& rd, const textprint::Trabalho& t) {
            trabalhos.push_back(t);
            tags.push_back(rd.Tag);
            botoes.push_back(rd.OpcoesPreview.BotaoImprimir);
        });
        preview = true;
        Nota(821, 123, "N");
        Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (26201, 1, '30/60/90 DIAS')");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 26201 WHERE SEQUENCIAL_NOTA_SAIDA = 821");
        conexao->commit();
    }
    void Linha(int chave, const char* tipo, const QString& descricao, double valor) {
        hostdb::Binds b{{QStringLiteral("D"), descricao}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                                        "SEQUENCIAL_NOTA_SAIDA, TIPO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                                        "CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ICMS) "
                                        "VALUES (%1, 821, '%2', '%3', :D, 'UN', '000', 1, %4, %4, 12)")
                             .arg(chave)
                             .arg(QLatin1String(tipo))
                             .arg(chave)
                             .arg(valor),
                         b);
    }
    void Desconto(int chave, const char* tipo, double percentual, double valor) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                           "PERCENTUAL, VALOR) VALUES (%1, 821, '%2', %3, %4)")
                .arg(chave)
                .arg(QLatin1String(tipo))
                .arg(percentual)
                .arg(valor));
    }
    void Kestra() {
        dialogs.AnswerPrint();
        Imprime("ex_impressao_nota_avulsa_kestra", {821});
    }
    void ImprimeDoPreview() {
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview& j) { j.Imprime(); });
    }
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
    std::vector<int> tags;
};

TEST_F(KestraAvulsa, TheObservationBlockAndTheTitles) {
    Linha(1, "P", "PICANHA", 10);
    struct Caso {
        int tamanho;
        std::vector<int> pedacos;  // characters on rows 70, 71, ...
    };
    for (const Caso& c : {Caso{48, {48}}, Caso{49, {45, 4}}, Caso{100, {45, 45, 10}}}) {
        SCOPED_TRACE(c.tamanho);
        QString texto;
        for (int i = 0; i < c.tamanho; ++i) texto += QLatin1Char('A' + i % 26);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 821").arg(texto));
        trabalhos.clear();
        Kestra();
        const textprint::Pagina& p = Folha(0);
        int inicio = 0;
        for (size_t k = 0; k < c.pedacos.size(); ++k) {
            EXPECT_EQ(p.TextoEm(70 + int(k), 7), texto.mid(inicio, c.pedacos[k])) << k;
            EXPECT_EQ(EstiloEm(p, 70 + int(k), 7).Contem(textprint::comp12), c.pedacos.size() > 1) << k;
            inicio += c.pedacos[k];
        }
        EXPECT_TRUE(p.TextoEm(70 + int(c.pedacos.size()), 7).isEmpty());
    }
    // Without titles neither the condition nor a title.
    EXPECT_TRUE(Folha(0).TextoEm(21, 1).isEmpty());

    // Eight titles: six print, with the payment condition.
    for (int k = 1; k <= 8; ++k) Titulo(26200 + k, 821, QStringLiteral("X-%1").arg(k), 10 * k, k);
    trabalhos.clear();
    Kestra();
    ConfereNota(Folha(0), {{21, 1, "Condicao.:30/60/90 DIAS"},
                           {21, 28, "01/04/2026"},
                           {21, 36, "        10,00"},
                           {22, 28, "02/04/2026"},
                           {21, 51, "03/04/2026"},
                           {22, 59, "        40,00"},
                           {21, 74, "05/04/2026"},
                           {22, 74, "06/04/2026"},
                           {22, 82, "        60,00"}});
    EXPECT_TRUE(Folha(0).TextoEm(23, 28).isEmpty());
}

TEST_F(KestraAvulsa, ProductsServicesAndDiscountsInTheirAreas) {
    // Items 9 and 10 in the order of their keys; services after the products, from row 42.
    Linha(9, "P", "ITEM NOVE", 10);
    Linha(10, "P", "ITEM DEZ", 20);
    Linha(11, "S", "MONTAGEM", 50);
    Desconto(26201, "CO", 1.5, 3);
    Kestra();
    const textprint::Pagina& p = Folha(0);
    ConfereNota(p, {{26, 8, "ITEM NOVE                             "},
                    {27, 8, "ITEM DEZ                              "},
                    {26, 1, "     9"},
                    {26, 84, "     10,00"},
                    {42, 5, "MONTAGEM                              "},
                    {42, 74, "     50,00"},
                    // One row below the service row after the service (43): row 44.
                    {44, 8, "DESCONTO CONCEDIDO                    "},
                    {44, 65, "     1,50%"},
                    {44, 74, "      3,00"},
                    {53, 84, "     50,00"},
                    {58, 82, "30,00"}});
    // The product area's row of the discount stays empty.
    EXPECT_TRUE(p.TextoEm(28, 8).isEmpty());

    // Without services the discount takes its row in the product area.
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE TIPO = 'S'");
    trabalhos.clear();
    Kestra();
    ConfereNota(Folha(0), {{28, 8, "DESCONTO CONCEDIDO"}, {28, 74, "     1,50%"}, {28, 84, "      3,00"}});
    EXPECT_TRUE(Folha(0).TextoEm(53, 84).isEmpty());
}

TEST_F(KestraAvulsa, TwelveProductLinesLetTheServicesInAndTheCarriedTotalLeavesTheDiscountsOut) {
    for (int i = 1; i <= 14; ++i) Linha(i, "P", QStringLiteral("PRODUTO %1").arg(i), 1);
    Linha(20, "S", "MONTAGEM", 50);
    Linha(21, "S", "REVISAO", 25);
    Desconto(26201, "PR", 10, 5);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1234567 WHERE SEQUENCIAL_NOTA_SAIDA = 821");
    impressora.Tag = 7;
    Kestra();
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    EXPECT_EQ(p1.TextoEm(37, 8).trimmed(), "PRODUTO 12");
    // The discount counts as the last service-query row: it waits while products remain.
    ConfereNota(p1, {{3, 86, "1234567"},
                     {42, 5, "MONTAGEM                              "},
                     {43, 5, "REVISAO                               "},
                     {38, 28, "A TRANSPORTAR....    12,00"},
                     {44, 28, "A TRANSPORTAR....    75,00"},
                     {48, 86, "******"},
                     {58, 8, "******"},
                     {84, 87, "1234567"}});
    const textprint::Pagina& p2 = Folha(1);
    ConfereNota(p2, {{3, 86, "1234567"},
                     {26, 2, "DE TRANSPORTE ..... 12,00"},
                     {27, 8, "PRODUTO 13                            "},
                     {28, 8, "PRODUTO 14                            "},
                     {42, 2, "DE TRANSPORTE ..... 75,00"},
                     {44, 8, "DESCONTO PROMOCIONAL                  "},
                     {58, 82, "14,00"},
                     {84, 87, "1234567"}});
    // The job was closed with Tag 0.
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0], 0);

    // A discount passed before a sheet change adds nothing to the carried product total.
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    Linha(1, "P", "PICANHA", 10);
    for (int i = 1; i <= 16; ++i) Linha(20 + i, "S", QStringLiteral("SERVICO %1").arg(i), 1);
    trabalhos.clear();
    Kestra();
    ASSERT_EQ(Folhas(), 2u);
    ConfereNota(Folha(0), {{26, 8, "PICANHA                               "}, {28, 28, "A TRANSPORTAR....    10,00"},
                           {54, 5, "SERVICO 13                            "}});
    ConfereNota(Folha(1), {{26, 2, "DE TRANSPORTE ..... 10,00"}, {43, 5, "SERVICO 14                            "}});
}

TEST_F(KestraAvulsa, OnlyANotePrintedFromThePreviewIsWritten) {
    Linha(1, "P", "PICANHA", 10);
    Titulo(26201, 821, "X-1", 10);
    Titulo(26202, 821, "777", 10, 2);
    conexao->commit();
    dialogs.CancelPrint();
    Imprime("ex_impressao_nota_avulsa_kestra", {821});
    EXPECT_TRUE(trabalhos.empty());

    // Only looked at.
    Kestra();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(botoes[0], textprint::Ativo);
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(Estado(821), "N/123/1");
    EXPECT_EQ(NumeroTitulo(26201), "X-1");

    ImprimeDoPreview();
    Kestra();
    EXPECT_EQ(Estado(821), "I/123/1");
    EXPECT_EQ(NumeroTitulo(26201), "123-1");
    EXPECT_EQ(NumeroTitulo(26202), "123");
    EXPECT_EQ(Sequencia(), 100);

    // Printed again: nothing written.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'Y-1' WHERE SEQUENCIAL_TITULO_RECEBER = 26201");
    Kestra();
    EXPECT_EQ(NumeroTitulo(26201), "Y-1");
}

TEST_F(KestraAvulsa, TheCategorysIcmsGroupTextThenTheObservationsByNatureOfOperation) {
    Linha(1, "P", "PICANHA", 10);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'NAO IMPRESSA' WHERE SEQUENCIAL_NOTA_SAIDA = 821");
    // The category's group text, whatever the items' groups, in place of the additional data.
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACAO) "
        "VALUES (26299, 'XX', 10, 'ICMS DIFERIDO')");
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
        "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (26299, 821, 1, 5101, 10, 12, 1.2)");
    const QString natureza = QString(46, QLatin1Char('N')) + QStringLiteral("FIM.");
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, OBSERVACAO) "
                       "VALUES (5101, 1, '%1')").arg(natureza));
    Sql("INSERT INTO VELDA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, OBSERVACAO) "
        "VALUES (5102, 1, 'OUTRA NATUREZA')");
    Kestra();
    ConfereNota(Folha(0), {{70, 7, "ICMS DIFERIDO"}, {71, 7, QString(46, QLatin1Char('N'))}, {72, 7, "FIM."}});
    EXPECT_TRUE(Folha(0).TextoEm(73, 7).isEmpty());
}

}  // namespace
