/*
 * Supplies the row and column table of one continuous form and hands it to the shared routine,
 * which does the printing. Borvala() builds the table on its first call, and the entry point
 * passes the same one on for each run. What sets the form apart lies in the values alone, such as
 * six installment rows, no IPI column and the note number once more on the last sheet.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Borvala.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Continuo.h"

namespace {

const TFormaNevascoContinua& Borvala() {
    // A function-local static, so the reference that the printing code keeps stays valid for the
    // whole run.
    static const TFormaNevascoContinua t = [] {
        TFormaNevascoContinua f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaNevascoBorvala");
        // 24 body lines on rows 27-50 and the carry line on 51, clear of the asterisks of row 52; a further
        // sheet brings the total on 27 and holds 23.
        f.corpo = {24, 23, 27, 28, 50};
        f.xx = {2, 102};
        f.numero = {{3, 147}, {83, 147}};
        f.natureza = {9, 3};
        f.colunaCfop = 55;
        f.linhaCliente = 12;
        f.linhaEndereco = 14;
        f.linhaCidade = 16;
        f.linhaExtenso = 19;
        f.primeiraParcela = 19;
        f.ultimaParcela = 24;
        f.colunasParcela = {107, 130, 149};
        // The closing 0 holds the place of IPI, which this form does not print; the list is read
        // by index, so it must keep its eleven entries.
        f.colunasItem = {2, 14, 61, 71, 79, 89, 100, 120, 140, 153, 0};
        f.colunaPedacos = 14;
        f.linhaTotais1 = 52;
        f.linhaTotais2 = 54;
        f.colunasTotais1 = f.colunasTotais2 = {19, 50, 85, 115, 145};
        f.linhaTransportadora1 = 58;
        f.colunasTransportadora1 = {3, 99, 107, 133};
        f.linhaTransportadora2 = 60;
        f.colunasTransportadora2 = {3, 96, 127, 130};
        f.linhaVolumes = 62;
        f.colunasVolumes = {11, 23, 125, 149};
        f.linhaProdutor = 64;
        f.produtor9 = true;
        f.linhaAdicional = 66;
        f.linhaTributos = 69;
        f.colunasTributos = {3, 12, 26, 46, 65};
        // Three tax lines from row 69 fill 69 to 71 and push the first NCM entry down to 72.
        f.linhaNcm = 71;
        f.colunasNcm = {3};
        f.ultimaLinhaBlocos = 83;
        f.stubCliente = {84, 40};
        f.stubValor = {84, 108};
        // On the row of the first tax line, but well to the right of its last column, 65.
        f.numeroUltima = {69, 108};
        const QString a = QStringLiteral("********");
        for (int linha : {52, 54})
            for (int coluna : {19, 50, 85, 115, 145}) f.asteriscos.push_back({{linha, coluna}, a});
        f.asteriscos.insert(f.asteriscos.end(), {{{58, 3}, a}, {{58, 99}, QStringLiteral("*")}, {{58, 107}, a}, {{58, 133}, a},
                                                 {{60, 3}, a}, {{60, 96}, a}, {{60, 126}, QStringLiteral("**")}, {{60, 133}, a},
                                                 {{62, 11}, a}, {{62, 23}, a}, {{62, 125}, a}, {{62, 149}, a}});
        return f;
    }();
    return t;
}

}  // namespace

void ImprimeNotaAvulsaNevascoBorvala(ui::Component* owner, textprint::TRDprint* rd) {
    ImprimeNotaAvulsaNevascoContinua(owner, rd, Borvala());
}
