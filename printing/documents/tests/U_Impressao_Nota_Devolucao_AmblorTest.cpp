// Amblor's return-note form: the screen's print dialog first; the stored number ("000000", expanded) at
// the head and foot of every sheet; products (a kilogram product with its quantity in the description)
// and the discounts of the returned notes over sheets of 17 rows, 16 after the brought-forward line, each
// sheet marked "Folha NN / NN" with the real sheet count; the carrier's tax id by its entity's kind; the
// referenced notes; the write-back after the pages.

#include <gtest/gtest.h>

#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Amblor.h"
#include "printing/documents/tests/DevolucaoTeste.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A cell's text and the style code of its first character ('.' plain, 'E' expanded, '7' comp17, '2' comp12).
struct CelulaEstilo {
    int linha, coluna;
    QString texto;
    char estilo = '.';
};

void Confere(const textprint::Pagina& p, const std::vector<CelulaEstilo>& celulas) {
    for (const CelulaEstilo& c : celulas) {
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(p.Estilos(c.linha).mid(c.coluna - 1, 1), QString(QLatin1Char(c.estilo)))
                << "style (" << c.linha << "," << c.coluna << ")";
        }
    }
}

class Amblor : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5012, DATA_EMISSAO = DATE '2024-03-01'");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, RAZAO_SOCIAL, CPF_CNPJ, UF, "
            "TIPO_ENTIDADE) VALUES (62, 78, 'RAPIDO SUL', 'TRANSPORTES RAPIDO SUL', '99888777000166', 'PR', 'J')");
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 62");
        conexao->commit();
    }
    // Return 7001 (stored number 123).
    void Retorno(const QString& observacao = QString()) {
        Devolucao(7001, QString(), "G", observacao);
        Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 123");
    }
    void Desconto(int id, const char* tipo, double percentual, double valor) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                "TIPO, PERCENTUAL, VALOR) VALUES (%1, 500, '%2', %3, %4)")
                .arg(id)
                .arg(QLatin1String(tipo))
                .arg(percentual)
                .arg(valor));
    }
    // A confirmed print of return 7001: one job, nothing outside the form.
    const textprint::Trabalho& Imprime() {
        dialogs.AnswerPrint();
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoAmblor, {7001});
        EXPECT_EQ(trabalhos.size(), 1u);
        NadaForaDaPagina(trabalhos.at(0));
        return trabalhos.at(0);
    }
};

TEST_F(Amblor, ThePageOfOneReturn) {
    Retorno("MERCADORIA AVARIADA\r\nNO TRANSPORTE");
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    Item(7001, 1, 390, 2, 10, 3.5);
    Produto(391, 124, "CARNE MOIDA");
    Item(7001, 2, 391, 0, 10);  // quantity 0: no quantity printed
    Desconto(1, "CO", 2.5, 40);
    Desconto(2, "ES", 3, 9);  // never printed
    const textprint::Trabalho& t = Imprime();
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    Confere(t.paginas[0],
            {{3, 119, "XX"},
             {3, 144, "000123", 'E'},
             {8, 1, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE", '7'},
             {8, 56, "1202"},
             {11, 1, "77 - BOA CARNE"},
             {11, 104, "12.345.678/0001-95"},
             {11, 146, "02/03/2026"},
             {13, 1, "RUA DAS FLORES 100"},
             {13, 80, "CENTRO"},
             {13, 124, "80010000"},
             {13, 146, "03/03/2026"},
             {15, 1, "CURITIBA"},
             {15, 66, "41 3333-4444"},
             {15, 97, "PR"},
             {15, 106, "9012345678"},
             // Kilograms: the quantity in the description, the weight at 55 and 91, valued by weight.
             {19, 6, "123"},
             {19, 14, "COSTELA BOVINA CONGELADA EM CAIXA - 002"},
             {19, 62, "3,500"},
             {19, 77, "000"},
             {19, 85, "KG"},
             {19, 94, ""},
             {19, 98, "3,500"},
             {19, 111, "10,00"},
             {19, 131, "35,00"},
             {19, 140, "12,0"},
             // Another unit with quantity 0: neither quantity nor the weight at 91.
             {20, 6, "124"},
             {20, 14, "CARNE MOIDA"},
             {20, 85, "UN"},
             {20, 91, ""},
             {20, 94, ""},
             {20, 132, "0,00"},
             // The discount after the products.
             {21, 14, "DESCONTO CONCEDIDO.......:  2.50%"},
             {21, 131, "40,00"},
             {22, 14, ""},
             {37, 1, "MERCADORIA AVARIADA NO TRANSPORTE"},
             {42, 12, "210,00"},
             {42, 44, "25,20"},
             {42, 80, "0,00"},
             {42, 110, "0,00"},
             {42, 138, "210,00"},
             {44, 12, "0,00"},
             {44, 44, "0,00"},
             {44, 80, "0,00"},
             {44, 110, "0,00"},
             {44, 138, "215,00"},
             {47, 1, "TRANSPORTES RAPIDO SUL"},
             {47, 94, "1"},
             {47, 102, "AAA1234", '2'},
             {47, 128, "99.888.777/0001-66"},
             {49, 1, "AV. BRASIL 2000"},
             {49, 82, "LONDRINA"},
             {49, 120, "PR"},
             {49, 128, "1122334455"},
             {51, 5, "2"},
             {51, 20, "CAIXA"},
             {51, 116, "1234,50"},
             {51, 142, "1200,00"},
             {54, 23, "ENTRADA DEVOLUCAO REFERENTE A:"},
             {55, 23, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"},
             {59, 2, ""},  // one sheet: no mark
             {63, 40, "Cliente: 77 - BOA CARNE"},
             {63, 105, "Valor Total: 215,00"},
             {63, 144, "000123", 'E'}});
    // Written back after the pages: the stored number, the sequence never lowered.
    EXPECT_EQ(Estado(7001), "I/123");
    EXPECT_EQ(Sequencia(), 1233);
}

TEST_F(Amblor, ACancelledDialogPrintsAndStoresNothing) {
    Retorno();
    ItensDeDez(7001, 1);
    dialogs.CancelPrint();
    DevolucaoTeste::Imprime(ImprimeNotaDevolucaoAmblor, {7001});
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(7001), "-/-");
}

// Sheets of 17 rows, 16 after the brought-forward line; the marks count the sheets really printed.
TEST_F(Amblor, SheetsAndTheirMarks) {
    struct Caso {
        int itens;
        std::vector<int> linhasPorFolha;  // item rows of each sheet
    };
    for (const Caso& c : {Caso{17, {17}}, Caso{18, {17, 1}}, Caso{33, {17, 16}}, Caso{34, {17, 16, 1}}}) {
        SCOPED_TRACE(c.itens);
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE");
        Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.ITEM_ENTRADA");
        trabalhos.clear();
        Retorno();
        ItensDeDez(7001, c.itens);
        const textprint::Trabalho& t = Imprime();
        const int folhas = int(c.linhasPorFolha.size());
        ASSERT_EQ(int(t.paginas.size()), folhas);
        const auto F = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        double total = 0;
        for (int f = 0; f < folhas; ++f) {
            const textprint::Pagina& p = t.paginas[size_t(f)];
            const bool ultima = f == folhas - 1;
            int linha = 19;
            if (f > 0) {
                EXPECT_EQ(p.TextoEm(19, 10), "DE TRANSPORTE .....  " + rtl::FormatFloat("###,##0.00", total));
                EXPECT_EQ(p.TextoEm(11, 148), "02/03/2026");
                linha = 20;
            } else {
                EXPECT_EQ(p.TextoEm(11, 146), "02/03/2026");
            }
            for (int i = 0; i < c.linhasPorFolha[size_t(f)]; ++i, ++linha) {
                EXPECT_EQ(p.TextoEm(linha, 131), "10,00") << "sheet " << f + 1 << " row " << linha;
                total += 10;
            }
            EXPECT_EQ(p.TextoEm(linha, 131), "") << "sheet " << f + 1;
            if (!ultima) {
                EXPECT_EQ(p.TextoEm(linha, 28), "A TRANSPORTAR....    " + rtl::FormatFloat("##,###,##0.00", total));
                EXPECT_EQ(p.TextoEm(59, 2), "Folha " + F(f + 1) + " / " + F(folhas) + " - Continua...");
                EXPECT_EQ(p.TextoEm(42, 12), "******");
                EXPECT_EQ(p.TextoEm(39, 12), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
            } else {
                EXPECT_EQ(p.TextoEm(59, 2), folhas > 1 ? "Folha " + F(folhas) + " / " + F(folhas) : QString());
                EXPECT_EQ(p.TextoEm(42, 138), "210,00");
            }
            EXPECT_EQ(p.TextoEm(63, 40), "Cliente: 77 - BOA CARNE");
            EXPECT_EQ(p.TextoEm(63, 144), "000123");
        }
    }
}

// The carrier's tax id by its entity's kind; one without digits prints nothing and the run goes on.
TEST_F(Amblor, TheCarriersTaxId) {
    struct Caso {
        const char* tipo;
        const char* cgc;
        QString impresso;
    };
    int id = 7001;
    for (const Caso& c : {Caso{"J", "99888777000166", "99.888.777/0001-66"},
                          Caso{"F", "12345678901", "123.456.789-01"},
                          Caso{"J", "ISENTO", ""},
                          Caso{"F", "", ""},
                          Caso{"J", ".", "."},
                          Caso{"E", "AB-1234", "AB-1234"}}) {
        SCOPED_TRACE(c.cgc);
        Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET TIPO_ENTIDADE = '%1' WHERE ID_ENTIDADE = 62")
                .arg(QLatin1String(c.tipo)));
        Sql(QStringLiteral("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '%1'").arg(QLatin1String(c.cgc)));
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Devolucao(id);
        ItensDeDez(id, 1);
        trabalhos.clear();
        dialogs.AnswerPrint();
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoAmblor, {id});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Folha(0).TextoEm(47, 128), c.impresso);
        EXPECT_EQ(Estado(id), QStringLiteral("I/%1").arg(id + 1000));
        id += 2;
    }
}

// The rural property chosen on the screen replaces the customer's address, a missing field reading "0";
// a customer abroad without property prints no postal code, state nor registration.
TEST_F(Amblor, TheRuralPropertyAndACustomerAbroad) {
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE, ENDERECO, BAIRRO, "
        "CIDADE, CEP, UF, INSCRICAO_PRODUTOR) VALUES (23400, 1001, 'ESTRADA DO CAMPO KM 5', NULL, 'PALMEIRA', "
        "'84130000', 'PR', 'PR-778899')");
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'EX'");
    Retorno();
    ItensDeDez(7001, 1);
    struct Caso {
        QVariant propriedade;
        std::vector<CelulaEstilo> celulas;
    };
    for (const Caso& c : {Caso{23400.0,
                               {{13, 1, "ESTRADA DO CAMPO KM 5"},
                                {13, 80, "0"},
                                {13, 124, "84130000"},
                                {15, 1, "PALMEIRA"},
                                {15, 97, "PR"},
                                {15, 106, "PR-778899"}}},
                          Caso{QVariant(),
                               {{13, 1, "RUA DAS FLORES 100"},
                                {13, 80, "CENTRO"},
                                {13, 124, ""},
                                {15, 97, ""},
                                {15, 106, ""}}}}) {
        SCOPED_TRACE(c.propriedade.toString().toStdString());
        tela.setProperty("ID_PROPRIEDADE_RURAL", c.propriedade);
        trabalhos.clear();
        Confere(Imprime().paginas.at(0), c.celulas);
    }
}

// The write-back follows the incoming note's state: printed or cancelled notes write nothing.
TEST_F(Amblor, ReturnsOfPrintedOrCancelledIncomingNotesWriteNothing) {
    int id = 7001;
    for (const char* s : {"I", "C"}) {
        SCOPED_TRACE(s);
        trabalhos.clear();
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Devolucao(id, QString(), QLatin1String(s));
        ItensDeDez(id, 1);
        dialogs.AnswerPrint();
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoAmblor, {id});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Folha(0).TextoEm(3, 144), QStringLiteral("00%1").arg(id + 1000));
        EXPECT_EQ(Estado(id), "-/-");
        id += 2;
    }
}

// Two returns of one call: each starts on its own sheet with its own number, marks and carried total.
TEST_F(Amblor, TwoReturnsEachOnTheirOwnSheets) {
    Devolucao(7001);
    ItensDeDez(7001, 18);
    Devolucao(7003);
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 7103");
    ItensDeDez(7003, 2);
    dialogs.AnswerPrint();
    DevolucaoTeste::Imprime(ImprimeNotaDevolucaoAmblor, {7001, 7003});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    NadaForaDaPagina(t);
    ASSERT_EQ(t.paginas.size(), 3u);
    EXPECT_EQ(t.paginas[1].TextoEm(59, 2), "Folha 02 / 02");
    EXPECT_EQ(t.paginas[2].TextoEm(3, 144), "008003");
    EXPECT_EQ(t.paginas[2].TextoEm(19, 10), "");  // nothing carried from the first return
    EXPECT_EQ(t.paginas[2].TextoEm(19, 131), "10,00");
    EXPECT_EQ(t.paginas[2].TextoEm(20, 131), "10,00");
    EXPECT_EQ(t.paginas[2].TextoEm(21, 131), "");
    EXPECT_EQ(t.paginas[2].TextoEm(59, 2), "");
    EXPECT_EQ(t.paginas[2].TextoEm(42, 138), "20,00");
    EXPECT_EQ(Estado(7001), "I/8001");
    EXPECT_EQ(Estado(7003), "I/8003");
}

}  // namespace
