/*
 * Supplies the table of one continuous form and passes it to the shared routine, which does the
 * printing. Ombrela() builds it once and keeps it, since the printing code holds only a reference.
 * Beyond its positions, the form differs by switches: it has no CIF clause and no amount in words,
 * and its tax lines move down with the additional data.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Ombrela.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Continuo.h"

namespace {

const TFormaNevascoContinua& Ombrela() {
    static const TFormaNevascoContinua t = [] {
        TFormaNevascoContinua f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaNevascoOmbrela");
        // 24 body lines on rows 28-51, the carry line on 52; a further sheet brings the total on 28 and holds 23.
        f.corpo = {24, 23, 28, 29, 51};
        f.xx = {3, 104};
        f.numero = {{1, 147}, {81, 147}};
        f.natureza = {9, 2};
        f.estiloNatureza = textprint::comp20;
        f.colunaCfop = 48;
        f.linhaCliente = 13;
        f.linhaEndereco = 16;
        // linhaExtenso is not set in this table and keeps its 0, which leaves out the amount in
        // words.
        f.linhaCidade = 19;
        // Four titles, one a row; the form's second set of columns is never reached.
        f.primeiraParcela = 22;
        f.ultimaParcela = 25;
        f.colunasParcela = {22, 34, 63};
        f.colunasItem = {1, 10, 53, 64, 70, 75, 79, 88, 110, 132, 136};
        f.colunaPedacos = 10;
        f.clausulaCif = false;
        f.linhaTotais1 = 53;
        f.colunasTotais1 = {18, 45, 80, 110, 145};
        f.linhaTotais2 = 56;
        // The first column is one to the right of that in the row above, so the two lists, and the
        // two asterisk loops below, are kept apart.
        f.colunasTotais2 = {19, 45, 80, 110, 145};
        f.linhaTransportadora1 = 60;
        f.colunasTransportadora1 = {3, 92, 98, 133};
        f.linhaTransportadora2 = 62;
        f.colunasTransportadora2 = {3, 80, 119, 133};
        f.linhaVolumes = 65;
        f.colunasVolumes = {11, 23, 117, 145};
        f.linhaProdutor = 68;
        f.linhaAdicional = 70;
        f.linhaTributos = 71;
        f.colunasTributos = {3, 10, 26, 44, 60};
        // Both blocks start in column 3, with the additional data on row 70 and the tax lines on
        // 71. A second row of additional data would be overprinted if the tax lines did not move
        // down.
        f.tributosAposAdicionais = true;
        f.linhaNcm = 73;
        f.colunasNcm = {3};
        f.ultimaLinhaBlocos = 83;
        // The first row below the blocks' limit of 83, so full lower blocks do not reach the stub.
        f.stubCliente = {84, 2};
        f.stubValor = {84, 68};
        const QString a = QStringLiteral("********");
        for (int coluna : {18, 45, 80, 110, 145}) f.asteriscos.push_back({{53, coluna}, a});
        for (int coluna : {19, 45, 80, 110, 145}) f.asteriscos.push_back({{56, coluna}, a});
        f.asteriscos.insert(f.asteriscos.end(), {{{60, 2}, a}, {{60, 92}, QStringLiteral("*")}, {{60, 98}, a}, {{60, 133}, a},
                                                 {{62, 3}, a}, {{62, 80}, a}, {{62, 119}, QStringLiteral("**")}, {{62, 133}, a},
                                                 {{65, 5}, a}, {{65, 23}, a}, {{65, 117}, a}, {{65, 145}, a}});
        return f;
    }();
    return t;
}

}  // namespace

void ImprimeNotaAvulsaNevascoOmbrela(ui::Component* owner, textprint::TRDprint* rd) {
    ImprimeNotaAvulsaNevascoContinua(owner, rd, Ombrela());
}
