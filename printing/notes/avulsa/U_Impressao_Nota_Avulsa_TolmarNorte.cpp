/*
 * Describes one form of the Tolmar family as a set of rows and columns and hands it to the
 * family's shared print routine. The description is built on first use and kept until the program
 * ends, so every run works from the same constant layout.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_TolmarNorte.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tolmar.h"

namespace {

// The wide form: 166 columns, plain text throughout, 11 item rows a sheet from line 22.
const avulsa::TFormaTolmar& TolmarNorte() {
    // The lambda runs once, on the first call; later calls return a reference to the same object,
    // which stays valid after the call.
    static const avulsa::TFormaTolmar f = [] {
        avulsa::TFormaTolmar t;
        t.nome = QStringLiteral("ImprimeNotaAvulsaTolmarNorte");
        t.colunas = 166;
        t.linhaNumero = 2;
        t.colunaNumero = 88;
        t.linhaCanhoto = 61;
        t.colunaCanhoto = 86;
        t.linhaHora = 14;
        t.colunaHora = 86;
        avulsa::TCasasTolmar c;
        // Entries are matched by their place in the list, so one added or removed in the middle
        // shifts every entry behind it.
        c.cabecalho = {{{2, 61}, {7, 2}, {7, 31}, {10, 2}, {10, 62}, {10, 86}, {12, 2}, {12, 53}, {12, 73}, {12, 86},
                        {14, 2}, {14, 37}, {14, 57}, {14, 62}}};
        c.item = {1, 51, 55, 57, 65, 72, 83, 94};
        c.rodape = {{{40, 14}, {40, 30}, {40, 55}, {40, 70}, {40, 82}, {42, 14}, {42, 30}, {42, 55}, {42, 70}, {42, 82},
                     {45, 4}, {45, 57}, {45, 59}, {45, 75}, {47, 4}, {47, 48}, {47, 70}, {47, 75},
                     {49, 10}, {49, 20}, {49, 67}, {49, 84}}};
        avulsa::CamposTolmar(t, c);
        // 11 rows on 22-32; a later sheet brings the amount forward on 22 and holds 10.
        t.corpo = {11, 10, 22, 23, 32, 0, 0, 1, true};
        t.linhaCorpo = 34;
        t.linhaAdicionais = 53;
        t.colunaAdicionais = 2;
        return t;
    }();
    return f;
}

}  // namespace

void ImprimeNotaAvulsaTolmarNorte(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::ImprimeNotaAvulsaFamiliaTolmar(owner, rd, TolmarNorte());
}
