// The Pedralva form, printed from the invoiced-notes list's "&Nota Fiscal" button through the configured
// name: the page cell by cell, the form numbers under the sequence lock, the write-back, the item limit,
// preview and reprints.

#include <QDir>
#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaPedralva.h"
#include "sales/notes/invoiced/U_Numero_Nota.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_ImpressaoNotaSaidaPedralva, ImprimeNotaSaidaPedralva)

namespace {

// Loading list 125 of the "FRIG" company (no seal): note 101 (stored number 7001) of the foreign
// customer 1002 with two products and the receivables "987-1" and "987-2", note 102 (7002) of customer
// 1001. The company's last form number is 1233.
class Pedralva : public NotaFaturadaTeste {
  protected:
    void SetUp() override {
        NotaFaturadaTeste::SetUp();
        textprint::DefinePastaSaida(QDir(ui::testing::OutputDir()).filePath("pedralva"));
        textprint::DefineSetup([this](textprint::TRDprint& rd) {
            ++setups;
            rd.OpcoesPreview.Preview = preview;
            return confirmaSetup;
        });
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        textprint::DefineObservador([this](const textprint::TRDprint& rd, const textprint::Trabalho& t) {
            trabalhos.push_back(t);
            botoes.push_back(rd.OpcoesPreview.BotaoImprimir);
        });
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0, IMPRIME_NOTA_SAIDA = 'ex_ImpressaoNotaSaidaPedralva'");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DISTRIBUIR) VALUES (125, 1, 'N')");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) "
            "VALUES (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO COM NOME LONGO')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ENDERECO, BAIRRO, "
            "CODIGO_CIDADE, ATIVA) VALUES (3, 502, 'IMPORTADORA DEL SUR', 'AV. COLON 1200', 'CENTRO', 9001, 1)");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (9001, 9001, 'ASUNCION', 'EX')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, UF, TIPO_PESSOA) "
            "VALUES (1002, 3, 'IMPORTADORA DEL SUR SA', 'EX', 'E')");
        Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '11222333000181', INSCRICAO_ESTADUAL = '283001234' "
            "WHERE CODIGO_CLIENTE = 1001");
        Pedido(201, 125, 1, 1);
        Nota(101, 201, 125, 1, "G", 7001, 500);
        Pedido(202, 125, 1, 1);
        Nota(102, 202, 125, 1, "G", 7002, 80);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 1002 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        Item(11, 101, 301, 2, 10, 5.5);
        Item(12, 101, 302, 1, 4.5, 100);
        Item(13, 102, 301, 1, 8, 10);
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = 5101, ALIQUOTA_ICMS = 12, "
            "CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102)");
        Titulo(601, "987-1", 300, 0, 201, 101);
        Titulo(602, "987-2", 200, 0, 201, 101);
        conexao->commit();
    }
    void TearDown() override {
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        textprint::DefineSetup({});
        textprint::DefinePastaSaida(QString());
        NotaFaturadaTeste::TearDown();
    }
    // Products 401, 402 ... on a note, 1 kg of 1,00 each.
    void Produtos(int nota, int quantos) {
        for (int i = 0; i < quantos; ++i) Item(100 + nota * 20 + i, nota, 401 + i, 1, 1, 1);
    }
    // The list of loading list 125 with the notes selected in that order, printed.
    TF_Nota_Faturada& Imprime(std::initializer_list<int> notas) {
        conexao->commit();
        TF_Nota_Faturada& lista = Lista(125, 1);
        for (int n : notas) Clica(n);
        ui::testing::UserClick(*lista.b_imprime_nota);
        return lista;
    }
    QString Estado(int nota) {
        return ValorTexto(QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || SERIE || '/' || ESPECIE "
                                         "FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                              .arg(nota));
    }
    int Sequencia() {
        return Valor("SELECT SEQUENCIA_NOTA FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt();
    }
    QString Titulo(int chave) {
        return ValorTexto(
            QStringLiteral("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                .arg(chave));
    }
    using NotaFaturadaTeste::Titulo;

    std::vector<textprint::Trabalho> trabalhos;
    std::vector<textprint::TBotaoImprimir> botoes;
    int setups = 0;
    bool preview = false;
    bool confirmaSetup = true;
};

struct Celula {
    int linha, coluna;
    QString texto;
};

void ConfereCelulas(const textprint::Pagina& p, const std::vector<Celula>& celulas) {
    for (const Celula& c : celulas)
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
}

TEST_F(Pedralva, TheSelectedNotesPrintInNumberOrderOneJobEachAndAreWrittenBackWithTheirFormNumbers) {
    Imprime({102, 101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(setups, 2);
    ASSERT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(botoes[0], textprint::Ativo);

    // Note 101 (stored 7001) comes first and takes 1233 + 1.
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.colunas, 160);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    ConfereCelulas(p, {
                          {4, 96, "XX"},
                          {4, 128, "001234"},
                          {9, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                          {9, 52, "5.101"},
                          {12, 1, "502 - IMPORTADORA DEL SUR"},
                          {12, 96, "00.000.000/0000-00"},
                          {12, 138, "02/03/2026"},
                          {14, 1, "AV. COLON 1200"},
                          {14, 83, "CENTRO"},
                          {14, 138, "02/03/2026"},
                          {16, 1, "ASUNCION"},
                          {16, 96, "ISENTO"},
                          // The receivables as the update stores them, 10 blanks apart.
                          {18, 1, "1234-1  01/04/2026  300,00"},
                          {18, 37, "1234-2  01/04/2026  200,00"},
                          // Products from row 22: code, description, unit, weight, price, total, ICMS rate.
                          {22, 3, "301"},
                          {22, 9, "TRASEIRO C/ OSSO"},
                          {22, 84, "000"},
                          {22, 93, "KG"},
                          {22, 99, "10,00"},
                          {22, 114, "5,50"},
                          {22, 132, "55,00"},
                          {22, 145, "12,0"},
                          {23, 3, "302"},
                          {23, 100, "4,50"},
                          {23, 112, "100,00"},
                          {23, 131, "450,00"},
                          {41, 85, "0,00"},
                          {41, 115, "0,00"},
                          {41, 140, "500,00"},
                          {43, 19, "0,00"},
                          {43, 140, "500,00"},
                          {46, 2, "O PROPRIO"},
                          {46, 73, "2"},
                          {51, 23, "Pedido No. - 201"},
                      });
    EXPECT_EQ(p.Estilos(4).mid(127, 1), "E");
    EXPECT_EQ(p.Estilos(9).left(1), "7");
    // Without volumes row 50 column 11 stays empty.
    EXPECT_EQ(p.TextoEm(50, 11), "");
    // Nothing between the items and the totals.
    for (int linha = 24; linha < 41; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;

    // Note 102 takes the next number.
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(4, 128), "001235");
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(12, 96), "11.222.333/0001-81");
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(16, 96), "283001234");

    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Estado(102), "I/1235/1/NF");
    EXPECT_EQ(Titulo(601), "1234-1");
    EXPECT_EQ(Titulo(602), "1234-2");
    EXPECT_EQ(Sequencia(), 1235);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Pedralva, ReceivablesPastColumn146GoOnTheNextRow) {
    // Five receivables that still add up to the order's value.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 270 WHERE SEQUENCIAL_TITULO_RECEBER = 601");
    for (int i = 3; i <= 5; ++i) Titulo(600 + i, QStringLiteral("987-%1").arg(i), 10, 0, 201, 101);
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    ConfereCelulas(p, {{18, 1, "1234-1  01/04/2026  270,00"},
                       {18, 37, "1234-2  01/04/2026  200,00"},
                       {18, 73, "1234-3  01/04/2026  10,00"},
                       {18, 108, "1234-4  01/04/2026  10,00"},
                       {19, 1, "1234-5  01/04/2026  10,00"}});
}

TEST_F(Pedralva, ThirteenCountedRowsPrintFourteenAreRefusedAndTheNoteBeforeStaysUpdated) {
    // Note 102: 11 more products (12), the order's promotional discount and the CIF clause.
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 5 WHERE SEQUENCIAL_PEDIDO = 202");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 25 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Produtos(102, 10);
    Imprime({101, 102});
    // 11 products, the discount and the clause: 13 rows.
    ASSERT_EQ(trabalhos.size(), 2u);
    const textprint::Pagina& p = trabalhos[1].paginas[0];
    ConfereCelulas(p, {{33, 9, "DESCONTO PROMOCIONAL.....:  5%"},
                       {33, 141, "4,00"},
                       {34, 11, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 25,00"},
                       {43, 19, "25,00"}});
    EXPECT_EQ(Estado(102), "I/1235/1/NF");

    // A twelfth product: the note is refused and nothing of it printed or written; 101 keeps its update.
    trabalhos.clear();
    dialogs.ClearCalls();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7001 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
    Item(999, 102, 499, 1, 1, 1);
    conexao->commit();
    F_Nota_Faturada->Close();
    Imprime({101, 102});
    ASSERT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 128), "001234");
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_EQ(Sequencia(), 1234);
    // The refused note's lock was released: no transaction is left open.
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Pedralva, APreviewOrAReprintWritesNothingAndReleasesTheLock) {
    // Preview: the number is shown, nothing written.
    preview = true;
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(botoes[0], textprint::Inativo);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 128), "001234");
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(18, 1), "1234-1  01/04/2026  300,00");
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Titulo(601), "987-1");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_FALSE(conexao->inTransaction());

    // A note already printed prints the number the run assigns and is not written again.
    preview = false;
    trabalhos.clear();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    F_Nota_Faturada->Close();
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 128), "001234");
    EXPECT_EQ(Estado(101), "I/7001/1/NF");
    EXPECT_EQ(Titulo(601), "987-1");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Pedralva, APreviewWithTypedNumbersKeepsTheNumberForTheNextRun) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1");
    dialogs.OnModal("TF_Numero_Nota", [](ui::Form& f) {
        auto& d = static_cast<TF_Numero_Nota&>(f);
        d.CurrencyEdit1->SetText(QStringLiteral("7003"));
        ui::testing::UserClick(*d.B_OK);
        return ui::mrNone;
    });
    preview = true;
    TF_Nota_Faturada& lista = Imprime({101, 102});
    ASSERT_EQ(trabalhos.size(), 2u);
    // Both notes show the typed number: it advances only after an update.
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 128), "007003");
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(4, 128), "007003");
    EXPECT_EQ(lista.numero_nota_inicial, 7003);
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_EQ(Sequencia(), 1233);
}

TEST_F(Pedralva, ACancelledSetupOrAnUnknownNamePrintsAndWritesNothing) {
    confirmaSetup = false;
    Imprime({101});
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Sequencia(), 1233);

    confirmaSetup = true;
    setups = 0;
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_NOTA_SAIDA = 'ex_ImpressaoNotaSaidaPedralvaNova'");
    F_Nota_Faturada->Close();
    Imprime({101});
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível executar a impressão da(s) nota(s)!"});
    EXPECT_EQ(setups, 0);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
}

}  // namespace
