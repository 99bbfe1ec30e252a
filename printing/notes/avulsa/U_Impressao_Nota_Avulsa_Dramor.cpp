#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Dramor.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tolmar.h"

namespace {

// The wide form: 166 columns, plain text throughout, 14 item rows a sheet from line 20, no time of day,
// the rural property's description as the customer's address.
const avulsa::TFormaTolmar& Dramor() {
    static const avulsa::TFormaTolmar f = [] {
        avulsa::TFormaTolmar t;
        t.nome = QStringLiteral("ImprimeNotaAvulsaDramor");
        t.colunas = 166;
        t.linhaNumero = 4;
        t.colunaNumero = 86;
        t.linhaCanhoto = 63;
        t.colunaCanhoto = 86;
        t.propriedade = true;
        avulsa::TCasasTolmar c;
        c.cabecalho = {{{4, 60}, {9, 2}, {9, 30}, {12, 2}, {12, 62}, {12, 86}, {14, 2}, {14, 52}, {14, 73}, {14, 86},
                        {16, 2}, {16, 37}, {16, 56}, {16, 62}}};
        c.item = {1, 50, 54, 56, 64, 72, 83, 94};
        c.mascaraPeso = QStringLiteral("#####.0");
        c.rodape = {{{42, 8}, {42, 24}, {42, 50}, {42, 70}, {42, 82}, {44, 8}, {44, 24}, {44, 50}, {44, 70}, {44, 82},
                     {47, 4}, {47, 55}, {47, 59}, {47, 75}, {49, 4}, {49, 48}, {49, 70}, {49, 75},
                     {51, 10}, {51, 20}, {51, 67}, {51, 84}}};
        avulsa::CamposTolmar(t, c);
        // 14 rows on 20-33; a later sheet brings the amount forward on 20 and holds 13.
        t.corpo = {14, 13, 20, 21, 33, 0, 0, 1, true};
        // From line 33, or below the fourteenth row when it stands there.
        t.linhaCorpo = 33;
        t.linhaAdicionais = 54;
        t.colunaAdicionais = 1;
        return t;
    }();
    return f;
}

}  // namespace

void ImprimeNotaAvulsaDramor(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::ImprimeNotaAvulsaFamiliaTolmar(owner, rd, Dramor());
}
