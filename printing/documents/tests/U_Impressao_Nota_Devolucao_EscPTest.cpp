// One whole return-note job as the dot-matrix printer receives it: Tessalo's form with one item, the
// bytes of the .prn file written by hand from its layout (reset, 8 lines per inch, an 86-line form, elite
// condensed; each text at its absolute position, the expanded number and the compressed plate between
// their codes; one form feed).

#include <gtest/gtest.h>

#include <QFile>

#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Tessalo.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

QByteArray B(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int x : bytes) b += char(x);
    return b;
}

// ESC $ n1 n2: absolute position in 1/60 inch; a column of a 20 cpi page is 3/60 inch wide.
QByteArray Em(int coluna, const char* texto) {
    const int pos = (coluna - 1) * 3;
    return B({0x1B, '$', pos & 0xFF, pos >> 8}) + QByteArray(texto);
}

const QByteArray kElite20 = B({0x12, 0x1B, 'M', 0x0F});
const QByteArray kElite12 = B({0x12, 0x1B, 'M'});

class EscPDevolucao : public DevolucaoTeste {};

TEST_F(EscPDevolucao, TessalosJobByteForByte) {
    Devolucao(7001);
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 123");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5012, DATA_EMISSAO = DATE '2024-03-01'");
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    Item(7001, 1, 390, 2, 10, 3.5);
    Imprime(ImprimeNotaDevolucaoTessalo, {7001});

    QByteArray prn;
    for (const QString& arquivo : rd.ArquivosGerados())
        if (arquivo.endsWith(".prn")) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            prn = f.readAll();
        }
    ASSERT_FALSE(prn.isEmpty());

    // Rows are reached with CR LF from row 1.
    int linha = 1;
    const auto ate = [&linha](int destino) {
        QByteArray b;
        for (; linha < destino; ++linha) b += "\r\n";
        return b;
    };
    QByteArray esperado = B({0x1B, '@', 0x1B, '0', 0x1B, 'C', 86}) + kElite20;
    esperado += ate(6) + Em(113, "") + B({0x1B, 'W', 1}) + "000123" + B({0x1B, 'W', 0});
    esperado += ate(14) + Em(12, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE") + Em(56, "1202");
    esperado += ate(18) + Em(12, "77 - BOA CARNE") + Em(101, "12.345.678/0001-95") + Em(140, "02/03/2026");
    esperado += ate(20) + Em(12, "RUA DAS FLORES 100") + Em(83, "CENTRO") + Em(112, "80010000") +
                Em(140, "03/03/2026");
    esperado += ate(23) + Em(12, "CURITIBA") + Em(65, "41 3333-4444") + Em(91, "PR") + Em(98, "9012345678");
    // The item: code, description, quantity "00#.###", tax situation, unit, weight, values (weight x value
    // for a product sold by the kilogram), rate "#0.0"; the padding blanks print nothing.
    esperado += ate(29) + Em(16, "123") + Em(22, "COSTELA BOVINA CONGELADA EM CAIXA") + Em(77, "002") +
                Em(85, "000") + Em(91, "KG") + Em(98, "3,500") + Em(114, "10,00") + Em(138, "35,00") +
                Em(147, "12,0");
    esperado += ate(57) + Em(23, "210,00") + Em(52, "25,20") + Em(83, "0,00") + Em(111, "0,00") +
                Em(141, "210,00");
    esperado += ate(59) + Em(23, "5,00") + Em(52, "0,00") + Em(83, "0,00") + Em(111, "0,00") +
                Em(141, "215,00");
    esperado += ate(63) + Em(12, "TRANSPORTES RAPIDO SUL") + Em(93, "1") + Em(100, "") + kElite12 + "AAA1234" +
                kElite20 + Em(126, "99888777000166");
    esperado += ate(65) + Em(12, "AV. BRASIL 2000") + Em(85, "LONDRINA") + Em(118, "PR") + Em(124, "1122334455");
    esperado += ate(68) + Em(15, "2") + Em(38, "CAIXA") + Em(120, "1.234,500") + Em(141, "1.200,000");
    esperado += ate(72) + Em(12, "ENTRADA DEVOLUCAO REFERENTE A:");
    esperado += ate(73) + Em(12, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024");
    esperado += "\r\n\f";
    EXPECT_EQ(prn.toHex(' '), esperado.toHex(' '));
}

}  // namespace
